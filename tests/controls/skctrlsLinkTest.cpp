/*
 * Checks fields that store the number of a card in another register but show a readable text for
 * it, against a fake registry server. The fixture connects, stores three cards in opphenk and
 * answers GETP with a handler that logs the request, so a test can compare both the shown text and
 * what was asked for. Loading a value leads to a display text, while typing leads to a search
 * whose single remaining hit becomes the stored number. Edits end up in the capturing change list
 * and are compared there as saved bytes.
 */
#include "controls/skctrlsLink.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "controls/FieldTestSupport.h"
#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "session/SessionTestFixture.h"
#include "session/VuDerovuSock.h"
#include "support/FakeCodec.h"

using fieldtest::SaveRecord;
using fieldtest::TCapturingMuutokset;

namespace {

// Link fields against the fake registry server: display texts through
// GETP, choices through the owner's search.
class LinkFieldTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    FStore->Put("opphenk", 1, {{1, "Virtanen"}, {2, "Aino"}});
    FStore->Put("opphenk", 2, {{1, "Korhonen"}, {2, "Eino"}});
    FStore->Put("opphenk", 3, {{1, "Koskinen"}, {2, "Aino"}});
    // Logs register, format and number, then answers with a fixed text that does not come from the
    // stored cards. Number 1 gets "Virtanen Aino" and other numbers an empty text, which is how
    // tests reach the "#5" and "#7" fallbacks.
    FServer.SetHandler("GETP", [this](const TFakeRequest& req, TFakeRegistryServer&) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
      Getp << QStringLiteral("%1|%2|%3").arg(p.TextAt(0), p.TextAt(1)).arg(p.IntAt(2));
      const QString text = p.IntAt(2) == 1 ? QStringLiteral("Virtanen Aino") : QString();
      fakeserver::TFakeParams r;
      r.Int(0).Text(text);
      return TFakeReply::Of(r.Build());
    });
    Kanta = std::make_unique<TKanta>("oppilas", 0, 0);
    M.SetKantaNimi(Kanta.get(), Kanta->Nimi());
    M.SetKortti(8);
    form.SetBounds(10, 10, 500, 300);
  }
  void TearDown() override {
    if (form.Visible()) form.Hide();
    Application->ProcessMessages();
    // The timeout is set through the class and not through one connection, so the 300 ms of the
    // silent server test would otherwise carry over into later tests.
    TSelkarConnectionBase::SetRequestTimeoutMs(TSelkarConnectionBase::DefaultRequestTimeoutMs);
    sessiontest::TSessionFixture::TearDown();
  }
  template <class T>
  T* Field(int kentta) {
    auto* f = new T(&form);
    f->SetParent(&form);
    f->SetBounds(10, 10, 250, f->Height());
    f->SetKentta(kentta);
    f->SetCaption(QStringLiteral("Opiskelija"));
    f->SetMuutokset(&M);
    f->SetLinkKanta(QStringLiteral("opphenk"));
    f->SetLinkMuoto(QStringLiteral("K1&\" \"&K2"));
    return f;
  }
  QStringList Getp;
  std::unique_ptr<TKanta> Kanta;
  TCapturingMuutokset M;
  // Declared last and so destroyed first, while the change list and the register handed to its
  // fields still exist.
  TForm form;
};

TEST_F(LinkFieldTest, StoredCardShowsTheServersDisplayText) {
  auto* f = Field<TQuorLinkBox>(30);
  f->SetData(IntToVarRaw(1));
  TNumComboBox* c = f->Combo(0);
  EXPECT_EQ(c->Text(), QStringLiteral("Virtanen Aino"));
  EXPECT_EQ(f->GetDataLink(), 1);
  // One load makes one GETP request. The log is compared here, before GetLinkText(5) below looks
  // up another number.
  EXPECT_EQ(Getp, QStringList({"opphenk|K1&\" \"&K2|1"}));
  EXPECT_EQ(M.Count(), 0) << "showing records nothing";
  EXPECT_EQ(f->GetLinkText(5), QStringLiteral("#5")) << "an empty display text";

  // An empty value and a stored 0 both mean that nothing is chosen. The one item left in the combo
  // is the one for card 1, loaded first.
  f->SetData(QByteArray());
  EXPECT_EQ(c->AbsIndex(), -1);
  f->SetData(IntToVarRaw(0));
  EXPECT_EQ(c->AbsIndex(), -1);
  EXPECT_EQ(c->Items()->Count(), 1) << "no item added for 0";
}

TEST_F(LinkFieldTest, TypingSearchesTheLinkedRegisterThroughTheOwner) {
  auto* f = Field<TQuorLinkBox>(30);
  QStringList asked;
  // The owner does the search: it gets the typed filter along with a ready register name and
  // search condition, and fills Lista from the server.
  f->SetOnGetList([&](const QString& Filter, const QString& K, const QString&, const QString& Haku, int32_t,
                      TPikaHakuOsumat& Lista) {
    asked << Filter;
    SelkarTalk()->HaeHaku(K, Haku, QStringLiteral("#K1"), Lista);
  });
  TNumComboBox* c = f->Combo(0);
  form.Show();
  // The form must be visible for the combo to take the focus, and the focus messages are handled
  // before the first key is sent.
  c->SetFocus();
  Application->ProcessMessages();
  SendKey(c, 'K');
  QStringList items;
  for (int i = 0; i < c->Items()->Count(); ++i) items << c->Items()->Strings(i);
  EXPECT_EQ(items, QStringList({"Korhonen", "Koskinen"}));
  // "ko" still matches both Korhonen and Koskinen. "kor" leaves one, so the combo completes the
  // text and card 2 is recorded for field 30 of card 8, with an empty old value because nothing
  // was loaded.
  SendKey(c, 'O');
  SendKey(c, 'R');
  EXPECT_EQ(c->Text(), QStringLiteral("Korhonen"));
  EXPECT_EQ(asked, QStringList({"k", "ko", "kor"}));
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 8, 30, IntToVarRaw(2), ""));
  EXPECT_TRUE(f->RolList().empty()) << "no value list is kept between filterings";
}

TEST_F(LinkFieldTest, SilentServerEndsInATimeoutErrorNotAHang) {
  // Replaces the fixture's GETP handler with one that sends no reply at all, so the load can end
  // only through the timeout.
  FServer.SetHandler("GETP", [](const TFakeRequest&, TFakeRegistryServer&) {
    TFakeReply r;
    r.Silent = true;
    return r;
  });
  // Shortened after SetUp has connected, so the connection itself was made with the normal limit.
  // The error has to come out of SetData.
  TSelkarConnectionBase::SetRequestTimeoutMs(300);
  auto* f = Field<TQuorLinkBox>(30);
  try {
    f->SetData(IntToVarRaw(1));
    FAIL() << "no error";
  } catch (const ESelkarConnectionException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("timed out"))) << e.Message().toStdString();
  }
}

TEST_F(LinkFieldTest, NameListCapsAndOtherRecords) {
  auto* f = Field<TQuorNimiListaBox>(31);
  // With 151 names the offered list is cut to the first 100. Asking for number 140, which lies
  // beyond the cut, adds it as entry 101. With 150 names nothing is cut, so the limit for cutting
  // is higher than the length after it.
  for (int i = 1; i <= 151; ++i) f->OrigList.push_back({i, QStringLiteral("n%1").arg(i)});
  f->FilterOrigList(QString(), -1);
  EXPECT_EQ(f->RolList().size(), 100u);
  f->FilterOrigList(QString(), 140);
  ASSERT_EQ(f->RolList().size(), 101u);
  EXPECT_EQ(f->RolList().back().Numero, 140) << "the chosen one last";
  f->OrigList.resize(150);
  f->FilterOrigList(QString(), -1);
  EXPECT_EQ(f->RolList().size(), 150u);
  // The stored row values as the field holds them.
  f->SetData(IntToVarRaw(7));
  ASSERT_EQ(f->AllLinesData().size(), 1);
  EXPECT_EQ(f->AllLinesData().at(0), f->GetLineData(0));

  auto* k = Field<TQuorKurssiLinkBox>(32);
  k->OnLinkBoxGetWithParseri = [](TObject*, const QString&, const QString&, int32_t n) {
    return QStringLiteral("kurssi %1").arg(n);
  };
  // Numbers from 1000000 up stand for other records and bypass the parser callback: they show a
  // fixed text until OnGetMuuSuorNimi is given. 999999 is still an ordinary course and goes to the
  // callback.
  k->SetData(IntToVarRaw(1000000));
  EXPECT_EQ(k->Combo(0)->Text(), QStringLiteral("(muu suoritus)"));
  k->OnGetMuuSuorNimi = [](TObject*, const QString&, const QString&, int32_t) { return QStringLiteral("Muu"); };
  k->SetData(IntToVarRaw(1000000));
  EXPECT_EQ(k->Combo(0)->Text(), QStringLiteral("Muu"));
  k->SetData(IntToVarRaw(999999));
  EXPECT_EQ(k->Combo(0)->Text(), QStringLiteral("kurssi 999999"));

  // The ending ".tul" is cut from the register name, and a name without it is kept as it is.
  k->SetLinkKanta(QStringLiteral("kurssit.tul"));
  EXPECT_EQ(k->KantaNimi(), QStringLiteral("kurssit"));
  k->SetLinkKanta(QStringLiteral("kurssit"));
  EXPECT_EQ(k->KantaNimi(), QStringLiteral("kurssit"));
}

TEST_F(LinkFieldTest, F3GoesToTheOwnerAndTheComboSeesKeyZero) {
  auto* f = Field<TQuorLinkBox>(30);
  int f3 = 0;
  f->OnLinkBoxKeyDown = [&](TObject*, TVirtualKey& k, TShiftState) {
    EXPECT_EQ(k, VK_F3) << "the owner's handler tests for F3";
    ++f3;
  };
  TVirtualKey key = VK_F3;
  // The owner's handler sees the key first, still as VK_F3. The field zeroes it afterwards, since
  // the handler here leaves it unchanged, and so the combo does not act on it too.
  f->HandleKeyUp(f->Combo(0), key, {});
  EXPECT_EQ(f3, 1);
  EXPECT_EQ(key, 0);
}

TEST_F(LinkFieldTest, BankAccountTypedIntoABicFieldPicksTheOperatorAtOnce) {
  QString line;
  FServer.SetHandler("HAE ", [&line](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    line = p.TextAt(0) + QStringLiteral("|") + p.TextAt(1);
    // One hit: a count of 1, then a length-prefixed entry holding the card number 7 and its name.
    const QByteArray hits = fakeserver::Int32Le(1) + fakeserver::Len32(fakeserver::Int32Le(7) + "Nordea");
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(hits)}));
  });
  auto* f = Field<TQuorBICLinkBox>(34);
  f->SetLinkKanta(QStringLiteral("elaskuoper"));
  TNumComboBox* c = f->Combo(0);
  // The whole account number is put in at once and a single key-up follows, so the search must
  // start from the text and not from a count of keys.
  c->SetText(QStringLiteral("FI2112345600000785"));
  TVirtualKey k = '5';
  f->HandleKeyUp(c, k, {});
  EXPECT_EQ(line, QStringLiteral("elaskuoper|K1=%B0% AND K2=\"NDEAFIHH\""));
  EXPECT_EQ(f->GetDataLink(), 7);
  // The name in the hit is not what is shown. The field asks for the display text of card 7, gets
  // an empty one from the fixture's handler and falls back to the number.
  EXPECT_EQ(c->Text(), QStringLiteral("#7")) << "shown by its display text";
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 8, 34, IntToVarRaw(7), ""));
}

TEST_F(LinkFieldTest, CourseLinkBelowOtherRecordsAsksTheServer) {
  auto* k = Field<TQuorKurssiLinkBox>(35);
  // With no parser callback set, a number below 1000000 is looked up with one GETP, as in a plain
  // link field.
  k->SetData(IntToVarRaw(1));
  EXPECT_EQ(k->Combo(0)->Text(), QStringLiteral("Virtanen Aino"));
  EXPECT_EQ(Getp.size(), 1);
}

TEST_F(LinkFieldTest, FreeNameListOffersTheWholeListWithTheTypedNameFirst) {
  auto* f = Field<TQuorFreeNimiListaBox>(36);
  f->OrigList = {{1, "Aalto"}, {2, "Berg"}, {3, "Ek"}};
  TNumComboBox* c = f->Combo(0);
  c->SetText(QStringLiteral("Berg"));
  // The text equals a listed name, so the list is not narrowed: Berg moves to the front and Aalto
  // and Ek keep their order.
  f->RolFilter(c->Text(), c, 0);
  QStringList items;
  for (int i = 0; i < c->Items()->Count(); ++i) items << c->Items()->Strings(i);
  EXPECT_EQ(items, QStringList({"Berg", "Aalto", "Ek"}));
  EXPECT_EQ(c->Text(), QStringLiteral("Berg"));
  // Drops the chosen item first, so that the next text counts as typed and not as a pick from the
  // list. It matches no name, which leaves the list empty.
  c->SetItemIndex(-1);
  c->SetText(QStringLiteral("Uusi nimi"));
  f->RolFilter(c->Text(), c, 0);
  EXPECT_EQ(c->Items()->Count(), 0);
  EXPECT_EQ(f->GetData(), QByteArray("Uusi nimi")) << "free text stays";
}

TEST_F(LinkFieldTest, FreeLinkKeepsTypedText) {
  auto* f = Field<TQuorFreeLinkBox>(33);
  // A stored value that is text and not a card number is shown as it stands, and typed text is
  // likewise read back as plain bytes.
  f->SetData(StrToRaw(QStringLiteral("Joku muu")));
  EXPECT_EQ(f->Combo(0)->Text(), QStringLiteral("Joku muu"));
  f->Combo(0)->SetText(QStringLiteral("Vapaa teksti"));
  TVirtualKey k = 'I';
  f->HandleKeyUp(f->Combo(0), k, {});
  EXPECT_EQ(f->GetData(), QByteArray("Vapaa teksti"));
}

}  // namespace

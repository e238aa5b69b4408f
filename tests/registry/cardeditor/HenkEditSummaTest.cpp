// Summary and help fields of the card editor, and the control budget.
#include <gtest/gtest.h>

#include "controls/SpeechBubbleCtrl.h"
#include "controls/memoform.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsSumma.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "support/FakeCodec.h"

using namespace henkedittest;

// Runs the card editor against a fake server and store, checking what it asks for, what its
// summaries show, where the help bubble lands and how many controls it may create. A test puts a
// register and card values in place, shows the register with Nayta and picks a card with SetIndex,
// which triggers the fetches. The request log is cleared just before the step under test, so that
// the counts cover that step alone. Expected messages and dialogs are scripted before the call
// that raises them.
class HenkEditSummaTest : public THenkEditFixture {
 protected:
  // Ten summary fields over fields 1 and 12 of card 1, one of them a help
  // summary, and a link field.
  TKanta* KymmenenSummaa() {
    std::vector<TFakeAsettelu> summat;
    for (int i = 0; i < 10; ++i) {
      TFakeAsettelu a = Alu(1000001 + i, QStringLiteral("Tiedot"), QString(), 300, 8 + i * 44, 200, 40);
      a.Nimi = QStringLiteral("Summa %1").arg(i + 1);
      // Index 9 is the help summary; the other nine share three expressions by remainder. Indexes
      // 0, 3 and 6 get K12, indexes 1, 4 and 7 get K1&K12, and 2, 5 and 8 get the condition. The
      // request counts in the tests below depend on this split.
      a.LinkMuoto = i == 9   ? QStringLiteral("\"S4HELPOhje\"")
                    : i % 3 == 0 ? QStringLiteral("K12")
                    : i % 3 == 1 ? QStringLiteral("K1&K12")
                                 : QStringLiteral("K12=\"x\"");
      summat.push_back(a);
    }
    TFakeKentta linkki = Maar(2, -1, QStringLiteral("Opettaja"));
    linkki.LinkKanta = QStringLiteral("OptHenk");
    linkki.LinkMuoto = QStringLiteral("K2&K3");
    TKanta* k = Rekisteri(QStringLiteral("kymmenen"),
                          {Maar(1, 0, QStringLiteral("Nimi")), linkki, Maar(12, 0, QStringLiteral("Luokka"))},
                          {QStringLiteral("Tiedot")},
                          {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                           Alu(2, QStringLiteral("Tiedot"), QStringLiteral("lnk"), 8, 56),
                           Alu(12, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 104)},
                          summat);
    // Field 2 holds a single byte, not a name. The text the link shows has to come from the server
    // through its K2&K3 request.
    Store().Put(QStringLiteral("kymmenen"), 1, {{1, "Eka"}, {2, QByteArray(1, '\x05')}, {12, "x"}});
    return k;
  }
  // The expressions of the GETP requests of the last batch.
  QStringList ErassaKysytyt() const {
    QStringList out;
    for (const TFakeRequest& r : FServer.Requests()) {
      // Requests with fewer than two parts are passed over, so a batch of one is not seen here.
      // Each later batch clears the list, which leaves the last one.
      if (r.Fields.size() < 2) continue;
      out.clear();
      // The first five bytes of each part are cut off before its parameters are parsed; the
      // parameter at index 1 is the expression.
      for (const QByteArray& f : r.Fields) out << fakeserver::ParseParams(f.mid(5)).TextAt(1);
    }
    return out;
  }
  static QString Teksti(TCaptionControl* c) {
    auto* s = dynamic_cast<TQuorSumma*>(c);
    return s && s->Teksti(0) ? s->Teksti(0)->Caption() : QStringLiteral("<none>");
  }
};

TEST_F(HenkEditSummaTest, TenSummariesAndALinkArriveInOneBatchAfterTheCard) {
  Nayta(KymmenenSummaa());
  // Showing the register may talk to the server as well; only the exchanges made by choosing the
  // card are to be counted.
  FServer.ClearRequests();
  Edit->SetIndex(1);
  EXPECT_EQ(Vaihdot(), QStringList({"CARD", "BATCH"}));
  const QStringList kysytyt = ErassaKysytyt();
  EXPECT_EQ(kysytyt.count(QStringLiteral("K2&K3")), 1) << "the link text";
  EXPECT_EQ(kysytyt.size(), 10) << "nine summaries and the link; the help summary asks nothing";
  EXPECT_EQ(Teksti(C(1000001)), QStringLiteral("x"));
  EXPECT_EQ(Teksti(C(1000002)), QStringLiteral("Eka x"));
  EXPECT_EQ(Teksti(C(1000010)), QStringLiteral("Ohje"));
  EXPECT_EQ(C(2)->GetLineText(0), QStringLiteral("Opettaja Demo"));
}

// After a save every value and condition summary is fetched again in one
// exchange, or those whose code holds the given part; help summaries never.
TEST_F(HenkEditSummaTest, UpdateSummatAsksInOneExchange) {
  Nayta(KymmenenSummaa());
  Edit->SetIndex(1);
  // An empty part selects all nine. "K1&" occurs only in the three K1&K12 summaries, while "K12"
  // occurs in all three kinds, so it finds nine again. The link is not among them, which is why
  // the count is nine here and ten when the card is opened.
  for (const auto& [osa, lkm] : {std::pair{QString(), 9}, std::pair{QStringLiteral("K1&"), 3},
                                 std::pair{QStringLiteral("K12"), 9}, std::pair{QStringLiteral("K99"), 0}}) {
    SCOPED_TRACE(osa.toStdString());
    FServer.ClearRequests();
    Edit->UpdateSummat(osa);
    // When nothing matches, not even an empty batch may be sent, so there is no first request to
    // look at.
    if (lkm == 0) {
      EXPECT_TRUE(FServer.Requests().empty());
      continue;
    }
    ASSERT_EQ(FServer.Requests().size(), 1u);
    EXPECT_EQ(static_cast<int>(FServer.Requests()[0].Fields.size()), lkm);
    EXPECT_EQ(Edit->ReqQueue(), nullptr) << "the batch is gone afterwards";
  }
  EXPECT_EQ(Teksti(C(1000002)), QStringLiteral("Eka x"));
}

TEST_F(HenkEditSummaTest, ADecimalReplyGetsTwoDecimalsAndZeroStaysAsItCame) {
  // A fee typed with one decimal.
  Store().PutField(QStringLiteral("OppHenk"), 1, 1425, "1234,5");
  Nayta(QStringLiteral("OppHenk"));
  // Card 1 gains a decimal, from 1234,5 to 1234,50, and card 2 keeps 0,0. Card 3 comes last in the
  // same editor, so its empty value also shows that the text of card 2 does not linger.
  for (const auto& [kortti, odotettu] : {std::pair{1, QStringLiteral("1234,50")}, std::pair{2, QStringLiteral("0,0")},
                                         std::pair{3, QString()}}) {
    SCOPED_TRACE(kortti);
    Edit->SetIndex(kortti);
    EXPECT_EQ(Teksti(C(1000002)), odotettu);
    auto* s = dynamic_cast<TQuorSumma*>(C(1000002));
    EXPECT_EQ(s->Teksti(0)->Hint(), odotettu) << "also the row's hint";
  }
}

TEST_F(HenkEditSummaTest, AWrappingSummaryJoinsItsFieldsWithBlanks) {
  TFakeAsettelu a = Alu(1000001, QStringLiteral("Tiedot"), QString(), 8, 56, 200, 40);
  // The ampersand inside the quotes is text and must not split the expression: the parts are K1,
  // "a&b" and K12.
  a.LinkMuoto = QStringLiteral("K1&\"a&b\"&K12");
  a.Rivita = true;
  Nayta(Rekisteri(QStringLiteral("rivita"), {Maar(1, 0, QStringLiteral("Nimi")), Maar(12, 0, QStringLiteral("Luokka"))},
                  {QStringLiteral("Tiedot")}, {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)}, {a}));
  Store().Put(QStringLiteral("rivita"), 1, {{1, "Eka"}, {12, "x"}});
  FServer.ClearRequests();
  Edit->SetIndex(1);
  const auto reqs = FServer.RequestsFor("GETP");
  // Counted by request name, because ErassaKysytyt skips a batch with one part.
  ASSERT_EQ(reqs.size(), 1u) << "a batch of one";
  const auto p = fakeserver::ParseParams(reqs[0].Payload);
  EXPECT_EQ(p.TextAt(1), QStringLiteral("\"\"+K1+\" \"+\"a&b\"+\" \"+K12"));
  EXPECT_TRUE(p.BoolAt(5)) << "multi-row values joined";
  EXPECT_EQ(Teksti(C(1000001)), QStringLiteral("Eka a&b x"));
}

// ---------------------------------------------------------------------------
// The help bubble

TEST_F(HenkEditSummaTest, AskingForHelpTwiceShowsAndHidesTheBubbleAnotherFieldMovesIt) {
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  TCaptionControl* nimi = C(2);
  TCaptionControl* hetu = C(5);
  Edit->NaytaOhje(nimi);
  // The same bubble object serves every field in this test, so the pointer is taken once and
  // followed through the moves.
  TSpeechBubbleControl* b = Edit->KenttaOhje();
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->Visible());
  EXPECT_EQ(b->ParentControl(), nimi);
  EXPECT_EQ(b->Parent(), nimi->Parent());
  EXPECT_EQ(b->Text(), nimi->OhjeTeksti());
  Edit->NaytaOhje(hetu);
  EXPECT_EQ(b->ParentControl(), hetu);
  EXPECT_EQ(b->Text(), QStringLiteral("Muodossa ppkkvvXnnnT."));
  EXPECT_TRUE(b->Visible());
  // The second request for the same field hides the bubble and also clears its ParentControl. The
  // next request for that field therefore shows it again.
  Edit->NaytaOhje(hetu);
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(b->ParentControl(), nullptr);
  Edit->NaytaOhje(hetu);
  EXPECT_TRUE(b->Visible());
  Edit->PiilotaOhje();
  EXPECT_FALSE(b->Visible());
}

// Above when there is room, else below, to the left, to the right, and
// centred when nothing fits.
TEST_F(HenkEditSummaTest, TheBubbleFindsTheFirstPlaceThatFits) {
  const QString pitka = QStringLiteral("Tämä ohje on niin pitkä, että se vie tilaa usealta riviltä ja pakottaa kuplan "
                                       "etsimään paikkaa, johon se mahtuu kokonaan.");
  const QString lyhyt = QStringLiteral("Lyhyt ohje");
  struct Tapaus {
    int Left, Top, Width;
    int EditH;
    QString Ohje;
    TBubbleDirection Suunta;
  };
  // The direction names the side of the bubble that faces the field, so bdBottom means the bubble
  // is above it. An editor height of 60 rules out above and below. The field at 460 then leaves
  // room on its left, the one ending at 308 only on its right, and the one from 8 to 688 on
  // neither side.
  const Tapaus tapaukset[] = {
      {8, 300, 200, 480, pitka, bdBottom},
      {8, 0, 200, 480, pitka, bdTop},
      {460, 0, 200, 60, lyhyt, bdRight},
      {8, 0, 300, 60, lyhyt, bdLeft},
      {8, 0, 680, 60, pitka, bdNone},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1,%2 w %3 in %4").arg(t.Left).arg(t.Top).arg(t.Width).arg(t.EditH).toStdString());
    TFakeAsettelu a = Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), t.Left, t.Top, t.Width);
    a.OhjeTeksti = t.Ohje;
    // The previous case may have left the editor 60 high; each card is laid out at full height
    // first.
    Edit->SetHeight(480);
    Rekisteri(QStringLiteral("kupla"), {Maar(1, 0, QStringLiteral("Kenttä"))}, {QStringLiteral("Tiedot")}, {a});
    // Every case registers the same name with another layout, so the fields are recreated before
    // the register is shown.
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("kupla")));
    Nayta(QStringLiteral("kupla"));
    // Shrunk only after the card is built, since the place is chosen when help is asked for.
    Edit->SetHeight(t.EditH);
    TCaptionControl* c = C(1);
    Edit->NaytaOhje(c);
    TSpeechBubbleControl* b = Edit->KenttaOhje();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->BubbleDirection(), t.Suunta);
    // One scroll bar thickness is taken off both the height and the width to get the area the
    // bubble is centred in.
    const int palkki = GetSystemMetrics(SM_CYHSCROLL);
    const int ah = Edit->ActiveScrollBox()->Height() - palkki;
    const int aw = Edit->ActiveScrollBox()->Width() - palkki;
    switch (t.Suunta) {
      case bdBottom: EXPECT_EQ(b->Top() + b->Height(), c->Top()); break;
      case bdTop: EXPECT_EQ(b->Top(), c->Top() + c->Height()); break;
      case bdRight: EXPECT_EQ(b->Left() + b->Width(), c->Left()); break;
      case bdLeft: EXPECT_EQ(b->Left(), c->Left() + c->Width()); break;
      case bdNone:
        EXPECT_EQ(b->Left(), (aw - b->Width()) / 2);
        EXPECT_EQ(b->Top(), (ah - b->Height()) / 2);
        break;
    }
    EXPECT_LE(b->Width(), aw);
    // Hidden between cases, so that each one starts with no bubble showing.
    Edit->PiilotaOhje();
  }
}

TEST_F(HenkEditSummaTest, InLayoutModeTheHelpRequestEditsTheHelpText) {
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetEditMode(true);
  TCaptionControl* c = C(2);
  // The dialog opens inside NaytaOhje, so its answer is scripted first. OK stores the new text in
  // the field; the cancelled dialog further down leaves it as it was.
  Script.ExpectModal(QStringLiteral("Sukunimi"), [](TCustomForm& f) {
    auto& m = dynamic_cast<TMemoFrm&>(f);
    EXPECT_EQ(m.Teksti(), QStringLiteral("Sukunimi niin kuin se on väestörekisterissä."));
    m.SetTeksti(QStringLiteral("Uusi ohje"));
    return mrOk;
  });
  Edit->NaytaOhje(c);
  EXPECT_EQ(c->OhjeTeksti(), QStringLiteral("Uusi ohje"));
  EXPECT_EQ(Edit->KenttaOhje(), nullptr) << "no bubble in layout mode";
  Script.ExpectModal(QStringLiteral("Sukunimi"), mrCancel);
  Edit->NaytaOhje(c);
  EXPECT_EQ(c->OhjeTeksti(), QStringLiteral("Uusi ohje"));
}

// ---------------------------------------------------------------------------
// The control budget

TEST_F(HenkEditSummaTest, ALowControlBudgetLeavesTheRestOutAndTheCardStillWorks) {
  // The count is shared by all editors, so the budget is set relative to what already exists: with
  // 3 controls alive it would be 8, leaving five for this card.
  const int32_t ennen = THenkEdit::KontrolliLkm();
  FTalk->Settings().KenttaBudjetti = ennen + 5;
  Script.ExpectMessage(QStringLiteral("Näytettävien kenttien maksimimäärä ylitetty"), mrOk);
  Nayta(QStringLiteral("OppHenk"));
  EXPECT_EQ(Edit->CapControls().size(), 5u);
  EXPECT_EQ(THenkEdit::KontrolliLkm(), ennen + 5);
  EXPECT_FALSE(C(1000001)) << "the summaries are skipped too";
  Edit->SetIndex(1);
  EXPECT_EQ(C(2)->GetLineText(0), QStringLiteral("Aalto"));
  dynamic_cast<TQuorEdit*>(C(2))->Edit(0)->SetText(QStringLiteral("Aalto-Berg"));
  EXPECT_TRUE(Edit->IsChanged());
  EXPECT_TRUE(Edit->FindControl(5)) << "made before the budget ran out";
  EXPECT_FALSE(Edit->FindControl(6));
  // A rebuild frees the controls first: the same five again, told again.
  Script.ExpectMessage(QStringLiteral("Näytettävien kenttien maksimimäärä ylitetty"), mrOk);
  // The name typed above left the card changed; that is dropped before the rebuild.
  Edit->ClearMuutokset();
  Edit->UpdateFields();
  // Had the old five still been counted during the rebuild, the budget would have been used up and
  // no control made.
  EXPECT_EQ(Edit->CapControls().size(), 5u);
  // Zero means no limit: all sixty controls are made and no message is scripted.
  FTalk->Settings().KenttaBudjetti = 0;
  Edit->ShowFields();
  EXPECT_EQ(Edit->CapControls().size(), 60u) << "fifty-six fields and four summaries";
  delete Edit;
  // Cleared so that nothing reaches the deleted editor through this pointer.
  Edit = nullptr;
  EXPECT_EQ(THenkEdit::KontrolliLkm(), ennen) << "a freed editor gives its controls back";
}

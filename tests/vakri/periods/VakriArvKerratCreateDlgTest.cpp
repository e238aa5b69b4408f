/*
 * Drives the dialog that creates assessment times, mostly through the grid's LuoUusiJJarj, against
 * a fake server. A test first queues a script that fills in date rows and clicks a button, and
 * then makes the call that opens the dialog. Saving sends a JARC request for the system, repeated
 * under another name while the name is refused, and then a JAKC request for each period. The tests
 * compare the recorded payloads with bytes built by the small helpers below.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "Utils/murto.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsEdit.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "support/FakeCardStore.h"
#include "support/RealInput.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/periods/VakriArvKerratCreateDlg.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

QByteArray Le16(int V) {
  QByteArray b(2, '\0');
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(V), b.data());
  return b;
}
QByteArray Le32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
// Puts the length in bytes, as two bytes with the lowest first, in front of the text: "0" becomes
// 01 00 30.
QByteArray T16(const QByteArray& S) { return Le16(static_cast<int>(S.size())) + S; }
// Whole days since 30.12.1899.
int32_t Paiva(int Y, int M, int D) { return static_cast<int32_t>(QDate(1899, 12, 30).daysTo(QDate(Y, M, D))); }
// Both ends are included and each day takes two bytes, so 10 to 16 August gives 14 bytes. Two
// bytes hold day numbers up to 65535, and the dates of 2026 are near 46000.
QByteArray Paivat(int32_t Alku, int32_t Loppu) {
  QByteArray b;
  for (int32_t d = Alku; d <= Loppu; ++d) b += Le16(d);
  return b;
}

// Sets up a server that can create systems: the JARC handler builds a card from a template taken
// from the demo school, and names listed in FVarattu are refused.
class ArvKerratTest : public VakriNakymaPalvelinTest {
 protected:
  TVakriIkkunaPalvelut FPalvelut;
  // Takes FPalvelut in its initializer, so it has to be declared after it.
  TVakriPalvelutScope FPalvelutScope{FPalvelut};

  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    FKoulu->SetOpetustyoViikot(MakeMurto(38, 1, false));
    // A new system is made as a card of its own, pushed before the answer.
    TJaksoJarj* malli = static_cast<TJaksoJarj*>(FKoulu->JaksoJarjestelmat()->Items(0));
    // Splits an existing system's card into numbered fields, to serve as the template for new
    // ones.
    ASSERT_TRUE(FakeVakriParseCard(FServer.Card(FDemo.KouluId, malli->Idx()), FMalli));
    ASSERT_EQ(FMalli[11], malli->Nimi().toUtf8()) << "names go as they are";
    // Two fields of the model are left out, so that the new system's card does not carry the
    // model's values for them.
    FMalli.erase(105);
    FMalli.erase(13);
    FServer.SetHandler("JARC", [this](const TFakeVakriRequest& R, TFakeVakriServer&) {
      // The name starts at byte 6, after a four-byte number and its own two-byte length.
      const QByteArray nimi = R.Payload.mid(6, qFromLittleEndian<uint16_t>(R.Payload.constData() + 4));
      if (FVarattu.contains(nimi)) return TFakeVakriReply::Of("#ERROR Samanniminen jaksojärjestelmä");
      // Works on a copy, so the template stays unchanged for the next request.
      auto kentat = FMalli;
      kentat[11] = nimi;
      const QByteArray kortti = fakeserver::BuildRecordCard(static_cast<int32_t>(FUusiIdx), kentat);
      FServer.PutCard(FDemo.KouluId, FUusiIdx, kortti);
      const QByteArray tietue = QByteArray("Y") + kortti;
      TFakeVakriReply r = TFakeVakriReply::Of("ok");
      // The change message goes out before the "ok", so the school can already hold the new system
      // when the caller gets its answer. It carries the school's id and the record's length ahead
      // of the record.
      r.MessagesBefore << QByteArray("CHG") + Le32(FDemo.KouluId) + Le32(static_cast<uint32_t>(tietue.size())) +
                              tietue;
      return r;
    });
    // Periods are accepted by default; a test that wants refusals replaces this reply.
    FServer.SetReply("JAKC", "ok");
  }
  void TearDown() override {
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  static void Kirjoita(TQuorPvmEdit* K, int Rivi, const QString& Teksti) { K->Edit(Rivi)->SetText(Teksti); }
  // Fills the rows (start, end) and clicks Tallenna, or Peruuta.
  void Tayta(std::vector<std::pair<QString, QString>> Rivit, bool Tallenna = true) {
    FScript.ExpectModal(QStringLiteral("Uusien arviointikertojen luominen"),
                        [this, Rivit, Tallenna](TCustomForm& F) {
                          auto& d = dynamic_cast<TArvKerratCreateDialog&>(F);
                          // Read before any typing and again after it, so a test can tell whether
                          // the rows themselves switched the button on.
                          FTallennaAlussa = d.Tallenna->Enabled();
                          for (size_t i = 0; i < Rivit.size(); ++i) {
                            Kirjoita(d.Alkavat(), static_cast<int>(i), Rivit[i].first);
                            Kirjoita(d.Paattyvat(), static_cast<int>(i), Rivit[i].second);
                          }
                          FTallennaLopussa = d.Tallenna->Enabled();
                          (Tallenna ? d.Tallenna : d.Peruuta)->Click();
                          // A refused save leaves the dialog open: cancel it.
                          if (d.ModalResult() == mrNone) d.Peruuta->Click();
                          return d.ModalResult();
                        });
  }
  std::vector<QByteArray> Pyynnot(const char* Komento) {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor(Komento)) v.push_back(r.Payload);
    return v;
  }
  // The payload expected for a new system: index 0, the name and three texts of "0".
  static QByteArray Jarc(const QByteArray& Nimi) { return Le32(0) + T16(Nimi) + T16("0") + T16("0") + T16("0"); }

  std::map<int32_t, QByteArray> FMalli;
  QList<QByteArray> FVarattu;
  uint32_t FUusiIdx = 77001;
  // The two flags start out opposite to what the first test expects, so it fails if the script
  // never ran.
  bool FTallennaAlussa = true;
  bool FTallennaLopussa = false;
};

TEST_F(ArvKerratTest, FourAssessmentTimesMakeASystemUnderTheFirstFreeNameAndItsPeriods) {
  // Takes the first name the dialog would try, which forces a second JARC request with " (2)"
  // added after another space.
  FVarattu << "Arviointikertoja: 4";
  TResTiedotCtrl grid;
  grid.SetKoulu(FKoulu);
  Tayta({{"10.8.2026", "16.8.2026"},
         {"17.8.2026", "30.9.2026"},
         {"1.10.2026", "5.10.2026"},
         {"6.10.2026", "6.10.2026"}});
  TJaksoJarj* jj = grid.LuoUusiJJarj();
  EXPECT_FALSE(FTallennaAlussa) << "nothing to save before a row is typed";
  EXPECT_TRUE(FTallennaLopussa);
  ASSERT_NE(jj, nullptr);
  EXPECT_EQ(jj->Idx(), FUusiIdx);
  EXPECT_EQ(jj->Nimi(), QStringLiteral("Arviointikertoja: 4  (2)"));
  EXPECT_EQ(Pyynnot("JARC"), (std::vector<QByteArray>{Jarc("Arviointikertoja: 4"), Jarc("Arviointikertoja: 4  (2)")}));
  // 38 teaching weeks over four times: 19/2 each; weekends kept.
  const QByteArray pituus = Le32(2 * 65536 + 19);
  const std::vector<QByteArray> odotetut = {
      Le32(FUusiIdx) + Le32(0) + T16("1") + T16(Paivat(Paiva(2026, 8, 10), Paiva(2026, 8, 16))) + pituus + T16(""),
      Le32(FUusiIdx) + Le32(0) + T16("2") + T16(Paivat(Paiva(2026, 8, 17), Paiva(2026, 9, 30))) + pituus + T16(""),
      Le32(FUusiIdx) + Le32(0) + T16("3") + T16(Paivat(Paiva(2026, 10, 1), Paiva(2026, 10, 5))) + pituus + T16(""),
      Le32(FUusiIdx) + Le32(0) + T16("4") + T16(Paivat(Paiva(2026, 10, 6), Paiva(2026, 10, 6))) + pituus + T16(""),
  };
  // Compares order as well as content: the periods must be sent one by one in row order, named 1
  // to 4, under the new system's index.
  EXPECT_EQ(Pyynnot("JAKC"), odotetut);
}

TEST_F(ArvKerratTest, WithoutStoredTeachingWeeksThePeriodsShareTheDefault38) {
  // A stored value of zero counts as not set, so the lengths must come from the default of 38
  // weeks.
  FKoulu->SetOpetustyoViikot(MurtoZero());
  FScript.ExpectModal(QStringLiteral("Uusien arviointikertojen luominen"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TArvKerratCreateDialog&>(F);
    const char* rivit[4][2] = {{"10.8.2026", "16.8.2026"},
                               {"17.8.2026", "30.9.2026"},
                               {"1.10.2026", "5.10.2026"},
                               {"6.10.2026", "6.10.2026"}};
    // Typed into each field as a person types, then Tallenna clicked.
    for (int i = 0; i < 4; ++i)
      for (int sarake = 0; sarake < 2; ++sarake) {
        QWidget* w = (sarake == 0 ? d.Alkavat() : d.Paattyvat())->Edit(i)->Widget();
        realinput::Click(w, w->rect().center());
        QTest::keyClicks(w, QString::fromLatin1(rivit[i][sarake]));
      }
    // Lets the typed keys take effect first, since the click below needs Tallenna to be enabled by
    // them.
    Application->ProcessMessages();
    realinput::Click(d.Tallenna->Widget(), d.Tallenna->Widget()->rect().center());
    Application->ProcessMessages();
    if (d.ModalResult() == mrNone) d.Peruuta->Click();
    return d.ModalResult();
  });
  TResTiedotCtrl grid;
  grid.SetKoulu(FKoulu);
  ASSERT_NE(grid.LuoUusiJJarj(), nullptr);
  const std::vector<QByteArray> jaksot = Pyynnot("JAKC");
  ASSERT_EQ(jaksot.size(), 4u);
  // 38 weeks over four times, not 0 (which would make each an exam week).
  for (const QByteArray& j : jaksot) EXPECT_TRUE(j.endsWith(Le32(2 * 65536 + 19) + T16(""))) << j.toHex().toStdString();
}

TEST_F(ArvKerratTest, TheRangesOfAnExistingSystemReturnItWithoutARequest) {
  TJaksoJarj* jj = nullptr;
  for (int i = 0; i < FKoulu->JaksoJarjestelmat()->Count() && !jj; ++i) {
    auto* j = static_cast<TJaksoJarj*>(FKoulu->JaksoJarjestelmat()->Items(i));
    // The dialog has six rows, so only a system with one to six periods can be typed in
    // completely.
    if (j->Jaksot()->Count() > 0 && j->Jaksot()->Count() <= 6) jj = j;
  }
  ASSERT_NE(jj, nullptr);
  std::vector<std::pair<QString, QString>> rivit;
  for (int k = 1; k <= jj->Jaksot()->Count(); ++k)
    rivit.emplace_back(FormatDateTime(QStringLiteral("d.m.yyyy"), jj->JaksoAlkaa(k)),
                       FormatDateTime(QStringLiteral("d.m.yyyy"), jj->JaksoLoppuu(k)));

  Tayta(rivit);
  TResTiedotCtrl grid;
  grid.SetKoulu(FKoulu);
  // The very same object is expected, not a new system with equal dates.
  EXPECT_EQ(grid.LuoUusiJJarj(), jj);
  EXPECT_TRUE(Pyynnot("JARC").empty());
  EXPECT_TRUE(Pyynnot("JAKC").empty());
}

TEST_F(ArvKerratTest, CancelAndInvalidRangesSendNothing) {
  TResTiedotCtrl grid;
  grid.SetKoulu(FKoulu);
  // The row is a valid one, so it is the click on Peruuta alone that keeps the requests from being
  // sent.
  Tayta({{"10.8.2026", "16.8.2026"}}, false);
  EXPECT_EQ(grid.LuoUusiJJarj(), nullptr);
  // Ranges that touch, run backwards or miss a date leave Tallenna off.
  const std::vector<std::vector<std::pair<QString, QString>>> tapaukset = {
      {{"10.8.2026", "16.8.2026"}, {"16.8.2026", "20.8.2026"}},
      {{"16.8.2026", "10.8.2026"}},
      {{"10.8.2026", ""}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.size());
    // The script still clicks the disabled Tallenna. The click leaves the dialog open, and the
    // script then cancels it, which gives the null result.
    Tayta(t);
    EXPECT_EQ(grid.LuoUusiJJarj(), nullptr);
    EXPECT_FALSE(FTallennaLopussa);
  }
  EXPECT_TRUE(Pyynnot("JARC").empty());
  EXPECT_TRUE(Pyynnot("JAKC").empty());
}

TEST_F(ArvKerratTest, TheDialogLaysOutItsRowsAndHelpAt96Dpi) {
  TArvKerratCreateDialog d;
  d.SetKoulu(FKoulu);
  FScript.ExpectModal(QStringLiteral("Uusien arviointikertojen luominen"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TArvKerratCreateDialog&>(F);
    TBitmap b;
    d.PaintTo(b);
    EXPECT_FALSE(d.Nimi()->Visible());
    EXPECT_FALSE(d.Viikonloppu->Visible());
    EXPECT_EQ(d.Alkavat()->Lines(), 6);
    EXPECT_EQ(d.Paattyvat()->Lines(), 6);
    EXPECT_EQ(d.Paattyvat()->Left(), d.Alkavat()->Left() + d.Alkavat()->Width() + 5);
    EXPECT_EQ(d.Ohje()->Top(), d.Alkavat()->Top() + d.Alkavat()->Height() + 3);
    EXPECT_EQ(d.Tallenna->Top(), d.Tausta->Top() + d.Tausta->Height() + 6);
    EXPECT_EQ(d.ClientHeight(), d.Tallenna->Top() + d.Tallenna->Height() + 6);
    // Tab goes start 1, end 1, start 2; Shift+Tab back to end 1.
    d.Alkavat()->FocusRivi(1);
    Application->ProcessMessages();
    EXPECT_EQ(d.ActiveControl(), d.Alkavat()->Edit(0));
    SendKey(d.Alkavat()->Edit(0), VK_TAB);
    EXPECT_EQ(d.ActiveControl(), d.Paattyvat()->Edit(0));
    SendKey(d.Paattyvat()->Edit(0), VK_TAB);
    EXPECT_EQ(d.ActiveControl(), d.Alkavat()->Edit(1));
    // From the second start date, Shift+Tab goes to the end date of the row above, not to the
    // field above in the same column.
    SendKey(d.Alkavat()->Edit(1), VK_TAB, TShiftState{ssShift});
    EXPECT_EQ(d.ActiveControl(), d.Paattyvat()->Edit(0));
    return static_cast<int>(mrCancel);
  });
  EXPECT_EQ(d.ShowModal(), mrCancel);
}

// Covers the two failures that differ in outcome: refused periods still return the system, while a
// system refused under every name returns null and leaves the dialog open for another try.
TEST_F(ArvKerratTest, RefusedPeriodsAndAllNamesRefusedAreReported) {
  TResTiedotCtrl grid;
  grid.SetKoulu(FKoulu);
  // Every period refused: the system is returned but the user is told.
  FServer.SetReply("JAKC", "#ERROR ei");
  QString teksti;
  // Queues the answer to a message box with the given title and keeps its text. It is called from
  // within the dialog's own script, since the box opens on top of the dialog.
  auto viesti = [this, &teksti](const QString& Otsikko) {
    FScript.ExpectModal(Otsikko, [&teksti](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      teksti = r.Viesti->Text();
      r.Ok->Click();
      return r.ModalResult();
    });
  };
  FScript.ExpectModal(QStringLiteral("Uusien arviointikertojen luominen"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TArvKerratCreateDialog&>(F);
    Kirjoita(d.Alkavat(), 0, QStringLiteral("10.8.2026"));
    Kirjoita(d.Paattyvat(), 0, QStringLiteral("16.8.2026"));
    Kirjoita(d.Alkavat(), 1, QStringLiteral("17.8.2026"));
    Kirjoita(d.Paattyvat(), 1, QStringLiteral("30.9.2026"));
    // Has to be queued before the click, because the click does not return until the message has
    // been answered.
    viesti(QStringLiteral("Virheitä jaksojen luonnissa"));
    d.Tallenna->Click();
    return d.ModalResult();
  });
  EXPECT_NE(grid.LuoUusiJJarj(), nullptr);
  // One message covers both refused periods and gives their number.
  EXPECT_TRUE(teksti.contains(QStringLiteral("(2 kpl)"))) << teksti.toStdString();
  EXPECT_EQ(Pyynnot("JAKC").size(), 2u);

  // All ten names taken: a message, and the dialog stays open.
  for (int i = 1; i <= 10; ++i)
    FVarattu << (i == 1 ? QByteArray("Arviointikertoja: 1") : QByteArray("Arviointikertoja: 1  (") +
                                                                  QByteArray::number(i) + ")");
  // The names now taken are the plain one and those numbered (2) to (10), which is every name the
  // dialog tries for a single row.
  FScript.ExpectModal(QStringLiteral("Uusien arviointikertojen luominen"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TArvKerratCreateDialog&>(F);
    Kirjoita(d.Alkavat(), 0, QStringLiteral("1.12.2026"));
    Kirjoita(d.Paattyvat(), 0, QStringLiteral("4.12.2026"));
    viesti(QStringLiteral("Jaksojärjestelmän tallennus"));
    d.Tallenna->Click();
    // Checked before Peruuta is clicked, as that click sets a result and would hide whether the
    // failed save had closed the dialog.
    EXPECT_EQ(d.ModalResult(), mrNone);
    d.Peruuta->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(grid.LuoUusiJJarj(), nullptr);
  EXPECT_EQ(teksti, QStringLiteral("Samanniminen jaksojärjestelmä on jo olemassa."));
  // One request comes from the first save, whose name was free, and ten from the refused names.
  EXPECT_EQ(Pyynnot("JARC").size(), 1u + 10u);
}

}  // namespace

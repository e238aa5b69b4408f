// The period-system wizard: which callback each option and page calls with
// what, the date-field rules, the messages of the save step, the series of
// periods, and renders of both modes.
#include "vakri/periods/VakriJaksoCreateDlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "Utils/murto.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"

namespace jaksocreatetest {

// A school kept in memory, with a system of one long period and a week system of three
// Monday-to-Friday weeks. The handlers capture this and the destructor deletes K, so an object
// must stay where it was built and must not be copied.
struct Koulu {
  explicit Koulu(bool Lukuvuosi = true) {
    K->SetIdx(1);
    // Hands out the ids 100, 101, 102 and so on, clear of the school's own id 1.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    const auto ma = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    // With false only the week system is made and JJ stays null, which leaves the wizard no system
    // to offer for copying.
    if (Lukuvuosi) {
      JJ = K->CreateJaksoJarj(QStringLiteral("Lukuvuosi"));
      K->CreateJakso(JJ, QStringLiteral("Syksy"), ma, ma + 120)->SetLaskennallinenPituus(MakeMurto(17, 1, true));
      JJ->ClearTempTiedot();
    }
    VV = K->CreateJaksoJarj(QStringLiteral("Viikot"));
    // The weeks run 10 to 14, 17 to 21 and 24 to 28 August 2026, so the weekends belong to no
    // period.
    for (int i = 0; i < 3; ++i) K->CreateJakso(VV, QStringLiteral("V%1").arg(i), ma + 7 * i, ma + 7 * i + 4);
    VV->ClearTempTiedot();
    K->HandleChanges();
  }
  // The tests declare the school before the dialog, so the dialog is destroyed first and K
  // outlives it.
  ~Koulu() { delete K; }
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 100;
  TJaksoJarj* JJ = nullptr;
  TJaksoJarj* VV = nullptr;
};

// One call of the system save callback. The fields stand in the order of the callback's arguments,
// because the record is filled by position.
struct JJarjKutsu {
  QString Nimi;
  // Pyhat and Loput are true when the matching box is unchecked: clearing Viikonloppu in the
  // school data test gives L as true.
  bool Viikko = false, Pyhat = false, Loput = false;
  int32_t Alkaa = 0, Loppuu = 0;
  TJaksoJarj* Kopio = nullptr;
};
// One call of the period save callback, also filled by position. Pituus holds the length as the
// dialog passed it, before the callback may replace it.
struct JaksoKutsu {
  QString Nimi;
  int32_t Alkaa = 0, Loppuu = 0;
  bool Viikko = false;
  TMurtoLuku Pituus = 0;
};

int32_t Pvm(int Y, int M, int D) { return static_cast<int32_t>(EncodeDate(Y, M, D)); }

// Writes the first edit of the field only. Tests of the rules for leaving a field call OnEditExit
// themselves afterwards.
void Kirjoita(TQuorEdit* K, const QString& T) { K->Edit(0)->SetText(T); }

// Each test configures a dialog with one of the two helpers, queues what the user does as
// ExpectModal handlers, and then calls ShowModal, which runs them. The callbacks write to the
// vectors below, and the test compares these once the dialog has closed.
class JaksoCreateTest : public ::testing::Test {
 protected:
  void SetUp() override { SetInteractionService(&script); }
  void TearDown() override {
    // The service is a member of the fixture, so it is taken out of use before the fixture goes.
    // After that, Done fails the test if a queued dialog was not shown.
    SetInteractionService(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // A system-mode dialog whose callbacks record their calls.
  void Jarjestelma(TJaksoCreateDialog& d, TVakriKoulu* K, bool Tulos = true) {
    d.SetKoulu(K);
    d.SetWizardType(wtNewJJarj);
    d.SetCaption(QStringLiteral("Uuden jaksojärjestelmän luominen"));
    // The call is recorded before Tulos is returned, so a refused save is counted as well. Passing
    // false plays the part of a name that is already taken.
    d.OnJaksoJarjTallennaClick = [this, Tulos](const QString& N, bool V, bool P, bool L, int32_t A, int32_t E,
                                               TJaksoJarj* Ko) {
      jjarj.push_back({N, V, P, L, A, E, Ko});
      return Tulos;
    };
    // Packs the call into one string with a suffix for each flag that is true: P false, L true and
    // S true give "name/L/S".
    d.OnKoulunTiedotistaClick = [this](const QString& N, bool P, bool L, bool S) {
      tiedot.push_back(N + (P ? "/P" : "") + (L ? "/L" : "") + (S ? "/S" : ""));
      return true;
    };
  }
  void Jakso(TJaksoCreateDialog& d, TVakriKoulu* K) {
    d.SetKoulu(K);
    d.SetWizardType(wtNewJakso);
    d.SetCaption(QStringLiteral("Uuden jakson luominen"));
    // Pit works in both directions. An empty length comes back as 6/1, which the dialog offers for
    // the next period, while a length already given, such as the -1 of an exam week, is left
    // alone.
    d.OnJaksoTallennaClick = [this](const QString& N, const QString&, int32_t A, int32_t E, bool, bool, bool V,
                                    TMurtoLuku& Pit) {
      jaksot.push_back({N, A, E, V, Pit});
      if (Pit == MurtoEmpty()) Pit = MakeMurto(6, 1, true);
      return true;
    };
  }
  // Queues the message box that the next click should raise, so it has to be called before that
  // click. The box opens inside the click, and its text is checked before Ok closes it.
  void Varoitus(const QString& Teksti) {
    script.ExpectModal(QStringLiteral("Jaksojärjestelmän tallennus"), [Teksti](TCustomForm& f) {
      auto& r = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(r.Viesti->Text(), Teksti);
      r.Ok->Click();
      return r.ModalResult();
    });
  }
  TInteractionScript script;
  std::vector<JJarjKutsu> jjarj;
  std::vector<JaksoKutsu> jaksot;
  QStringList tiedot;
};

// The default option asks for nothing but a name: the first save fails on the missing name, the
// second goes through.
TEST_F(JaksoCreateTest, OnlyASystemNeedsANameAndIgnoresTheDisabledDates) {
  Koulu s;
  TJaksoCreateDialog d;
  Jarjestelma(d, s.K);
  // The handler runs inside ShowModal below. The inner d is the same dialog as the outer one,
  // reached through the form it is given.
  script.ExpectModal(QStringLiteral("Uuden jaksojärjestelmän luominen"), [this](TCustomForm& f) {
    auto& d = dynamic_cast<TJaksoCreateDialog&>(f);
    EXPECT_TRUE(d.EiMitaan->Checked());
    EXPECT_EQ(d.KoulunTiedotN->Caption(), QStringLiteral("Tuo jaksot Selkarista (nykyinen lukuvuosi)"));
    EXPECT_EQ(d.KoulunTiedotS->Caption(), QStringLiteral("Tuo jaksot Selkarista (seuraava lukuvuosi)"));
    EXPECT_EQ(d.Valinnat->ActivePage(), d.ViikotTab);
    EXPECT_FALSE(d.JaksoTab->TabVisible());
    EXPECT_TRUE(d.JJarjTab->TabVisible()) << "a system that is no week system can be copied";
    EXPECT_EQ(d.JJarjCombo->Count(), 1);
    EXPECT_FALSE(d.Alk()->Enabled());
    EXPECT_FALSE(d.Viikot()->Visible());
    // A start without an end would stop a weekly system, as the next test shows. Here the field is
    // disabled, so the save must not complain about it.
    Kirjoita(d.Alk(), QStringLiteral("1.9.2026"));
    Varoitus(QStringLiteral("Nimi on pakollinen tieto."));
    d.Tallenna->Click();
    EXPECT_TRUE(jjarj.empty());
    d.SetJaksoNimi(QStringLiteral("Uusi"));
    // Saves through the action instead of the button, so that both ways are covered.
    d.Save->Execute();
    return d.ModalResult();
  });
  EXPECT_EQ(d.ShowModal(), mrOk);
  ASSERT_EQ(jjarj.size(), 1u);
  EXPECT_EQ(jjarj[0].Nimi, QStringLiteral("Uusi"));
  EXPECT_FALSE(jjarj[0].Viikko);
  EXPECT_EQ(jjarj[0].Kopio, nullptr);
  EXPECT_FALSE(jjarj[0].Pyhat) << "holidays are removed by default";
  EXPECT_FALSE(jjarj[0].Loput);
}

TEST_F(JaksoCreateTest, WeeklySystemsNeedBothDatesAndCopiesASourceSystem) {
  Koulu s;
  TJaksoCreateDialog d;
  Jarjestelma(d, s.K);
  script.ExpectModal(QString(), [this, &s](TCustomForm& f) {
    auto& d = dynamic_cast<TJaksoCreateDialog&>(f);
    d.SetJaksoNimi(QStringLiteral("Viikot 2"));
    d.ViikkoJJarj->SetChecked(true);
    EXPECT_TRUE(d.Alk()->Enabled());
    // Only the start is filled in, so the save must ask for both dates and call no callback.
    Kirjoita(d.Alk(), QStringLiteral("6.8.2025"));
    d.OnEditExit(d.Alk());
    Varoitus(QStringLiteral("Täytä Jaksot alkavat ja Jaksot päättyvät kentät."));
    d.Tallenna->Click();
    // The copy page picks the weekly option; without a choice it says so.
    d.Valinnat->SetActivePage(d.JJarjTab);
    // The test runs the page-change handler itself, since the visibility and the chosen option
    // checked below depend on it.
    d.ValinnatChange(nullptr);
    EXPECT_TRUE(d.JJarjCombo->Visible());
    EXPECT_FALSE(d.Alk()->Visible());
    EXPECT_TRUE(d.ViikkoJJarj->Checked());
    EXPECT_EQ(d.JaksoAlkaa(), 0) << "no dates from the copy page";
    d.JJarjCombo->SetItemIndex(-1);
    Varoitus(QStringLiteral("Valitse jaksojärjestelmä, jonka mukaan viikkojaksojärjestelmä luodaan."));
    d.Tallenna->Click();
    // Index 0 is the only entry, the year system; the week system is not offered as a source.
    d.JJarjCombo->SetItemIndex(0);
    EXPECT_EQ(d.KopioitavaJJarj(), s.JJ);
    d.Tallenna->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(d.ShowModal(), mrOk);
  ASSERT_EQ(jjarj.size(), 1u);
  EXPECT_TRUE(jjarj[0].Viikko);
  EXPECT_EQ(jjarj[0].Kopio, s.JJ);
  // The start typed on the first page, 6.8.2025, must not leak into a save made from the copy
  // page.
  EXPECT_EQ(jjarj[0].Alkaa, 0);
}

// When the callback returns false the dialog shows the message, keeps the typed name and leaves
// ModalResult at mrNone, so the user can try another name or cancel.
TEST_F(JaksoCreateTest, ARefusedSystemNameIsReportedAndTheDialogStays) {
  Koulu s;
  TJaksoCreateDialog d;
  Jarjestelma(d, s.K, false);
  script.ExpectModal(QString(), [this](TCustomForm& f) {
    auto& d = dynamic_cast<TJaksoCreateDialog&>(f);
    d.SetJaksoNimi(QStringLiteral("Lukuvuosi"));
    Varoitus(QStringLiteral("Samanniminen jaksojärjestelmä on jo olemassa."));
    d.Tallenna->Click();
    EXPECT_EQ(d.ModalResult(), mrNone);
    EXPECT_EQ(d.JaksoNimi(), QStringLiteral("Lukuvuosi"));
    d.Peruuta->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  // The one record is the refused call; cancelling adds none.
  EXPECT_EQ(jjarj.size(), 1u);
}

TEST_F(JaksoCreateTest, SchoolDataOptionsEnableTheBoxesButNotTheDates) {
  Koulu s(false);
  TJaksoCreateDialog d;
  Jarjestelma(d, s.K);
  script.ExpectModal(QString(), [](TCustomForm& f) {
    auto& d = dynamic_cast<TJaksoCreateDialog&>(f);
    EXPECT_FALSE(d.JJarjTab->TabVisible()) << "only week systems: nothing to copy";
    EXPECT_FALSE(d.Viikonloppu->Enabled());
    d.KoulunTiedotS->SetChecked(true);
    EXPECT_TRUE(d.Viikonloppu->Enabled());
    EXPECT_TRUE(d.Arkipyhat->Enabled());
    EXPECT_FALSE(d.Alk()->Enabled());
    // Clearing the box turns the L flag on, while the untouched holiday box leaves P off.
    d.Viikonloppu->SetChecked(false);
    d.SetJaksoNimi(QStringLiteral("Rekisteristä"));
    d.Tallenna->Click();
    return d.ModalResult();
  });
  // Taking the periods from the school data ends with mrYes and its own callback, where a system
  // saved by the wizard ends with mrOk.
  EXPECT_EQ(d.ShowModal(), mrYes);
  EXPECT_EQ(tiedot, QStringList{QStringLiteral("Rekisteristä/L/S")});
  EXPECT_TRUE(jjarj.empty());
}

TEST_F(JaksoCreateTest, DateFieldsDropAnEndOnOrBeforeTheStart) {
  Koulu s;
  TJaksoCreateDialog d;
  Jakso(d, s.K);
  struct Tapaus {
    const char* Alk;
    const char* Lop;
    int32_t Alkaa, Loppuu;
  };
  // An end on the start day is dropped just like an earlier one. Six digits without dots are read
  // as day, month and two-digit year, so "010926" is 1.9.2026. An unreadable start counts as 0 and
  // puts no limit on the end.
  const Tapaus tapaukset[] = {
      {"1.9.2026", "30.9.2026", Pvm(2026, 9, 1), Pvm(2026, 9, 30)},
      {"1.9.2026", "1.9.2026", Pvm(2026, 9, 1), 0},
      {"010926", "31.8.2026", Pvm(2026, 9, 1), 0},
      {"ei pvm", "2.9.2026", 0, Pvm(2026, 9, 2)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Lop);
    // Without clearing, the dates of the previous case would take part in the comparison when the
    // start is left.
    d.TyhjennaKentat();
    Kirjoita(d.Alk(), QString::fromUtf8(t.Alk));
    d.OnEditExit(d.Alk());
    Kirjoita(d.Lop(), QString::fromUtf8(t.Lop));
    d.OnEditExit(d.Lop());
    EXPECT_EQ(d.JaksoAlkaa(), t.Alkaa);
    EXPECT_EQ(d.JaksoLoppuu(), t.Loppuu);
  }
  // A start on or after the end is dropped when the start is left.
  Kirjoita(d.Alk(), QStringLiteral("3.9.2026"));
  // The end is still 2.9.2026 from the last case, so a start of 3.9.2026 comes after it. This time
  // the field being left is the start, and it is the one emptied.
  d.OnEditExit(d.Alk());
  EXPECT_EQ(d.JaksoAlkaa(), 0);
  EXPECT_EQ(d.Alk()->Text(), QString());
}

TEST_F(JaksoCreateTest, PeriodsAreMadeOneAfterAnotherWithTheLengthPreset) {
  Koulu s;
  TJaksoCreateDialog d;
  Jakso(d, s.K);
  // Starts with no length preset, so the first save passes an empty length and the callback fills
  // in 6/1.
  d.SetDefaultViikkoja(MurtoEmpty());
  script.ExpectModal(QStringLiteral("Uuden jakson luominen"), [this](TCustomForm& f) {
    auto& d = dynamic_cast<TJaksoCreateDialog&>(f);
    EXPECT_EQ(d.Valinnat->ActivePage(), d.JaksoTab);
    EXPECT_FALSE(d.JJarjTab->TabVisible());
    EXPECT_FALSE(d.EiMitaan->Visible());
    EXPECT_TRUE(d.Viikot()->Visible());
    d.SetJaksoNimi(QStringLiteral("1"));
    Kirjoita(d.Alk(), QStringLiteral("1.9.2026"));
    Kirjoita(d.Lop(), QStringLiteral("30.9.2026"));
    d.Tallenna->Click();
    EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog waits for the next period";
    EXPECT_EQ(d.JaksoNimi(), QString());
    EXPECT_EQ(d.JaksoViikkoja(), MakeMurto(6, 1, true)) << "the callback's length is offered next";
    // An exam week passes -1 whatever the length field holds.
    d.SetJaksoNimi(QStringLiteral("Koeviikko"));
    d.Koeviikko->SetChecked(true);
    EXPECT_FALSE(d.Viikot()->Enabled());
    d.Tallenna->Click();
    // The weekly page: no name needed, and the series ends.
    d.Valinnat->SetActivePage(d.ViikotTab);
    d.ValinnatChange(nullptr);
    // The disabled name field is why the third call arrives with an empty name.
    EXPECT_FALSE(d.Nimi()->Enabled());
    Kirjoita(d.Alk(), QStringLiteral("5.10.2026"));
    Kirjoita(d.Lop(), QStringLiteral("16.10.2026"));
    d.Tallenna->Click();
    return d.ModalResult();
  });
  // The two single periods left the dialog open; only the weekly save closed it with mrOk, after
  // three calls in all.
  EXPECT_EQ(d.ShowModal(), mrOk);
  ASSERT_EQ(jaksot.size(), 3u);
  EXPECT_EQ(jaksot[0].Nimi, QStringLiteral("1"));
  EXPECT_EQ(jaksot[0].Alkaa, Pvm(2026, 9, 1));
  EXPECT_EQ(jaksot[0].Loppuu, Pvm(2026, 9, 30));
  EXPECT_FALSE(jaksot[0].Viikko);
  EXPECT_EQ(jaksot[1].Pituus, MakeMurto(-1, 1, false));
  EXPECT_TRUE(jaksot[2].Viikko);
  EXPECT_EQ(jaksot[2].Nimi, QString());
  EXPECT_EQ(jaksot[2].Alkaa, Pvm(2026, 10, 5));
}

TEST_F(JaksoCreateTest, BothModesRenderTheirFieldsAt96Dpi) {
  Koulu s;
  // The images go to the folder named by the environment variable, or to the temporary test folder
  // when it is not set.
  const QString kansio = qEnvironmentVariable("SELKAR_TEST_KUVAT", testsupport::TempDir());
  // Mode 0 is the system wizard and mode 1 the period wizard, each with a new dialog on the same
  // school.
  for (int moodi = 0; moodi < 2; ++moodi) {
    SCOPED_TRACE(moodi);
    TJaksoCreateDialog d;
    if (moodi == 0)
      Jarjestelma(d, s.K);
    else
      Jakso(d, s.K);
    script.ExpectModal(QString(), [&kansio, moodi](TCustomForm& f) {
      auto& d = dynamic_cast<TJaksoCreateDialog&>(f);
      if (moodi == 0) d.ViikkoJJarj->SetChecked(true);
      EXPECT_EQ(d.ClientWidth(), 305);
      EXPECT_EQ(d.Alk()->Width(), 120);
      // Fields 120 wide whose left edges are 125 apart leave a gap of 5 pixels between the dates.
      EXPECT_EQ(d.Lop()->Left() - d.Alk()->Left(), 125);
      EXPECT_EQ(d.Arkipyhat->Top() - d.Viikonloppu->Top(), 21);
      EXPECT_GE(d.Valinnat->Top(), d.Nimi()->Top() + d.Nimi()->Height());
      TBitmap b;
      d.PaintTo(b);
      QImage kuva = b.ToImage();
      kuva.save(kansio + QStringLiteral("/jaksocreate%1.png").arg(moodi));
      // The tab sheet's fields lie inside the dialog and are drawn.
      EXPECT_EQ(kuva.width(), 305);
      int tummia = 0;
      // Scans one pixel row, 12 pixels below the top of the save button, and counts the dark
      // pixels. More than five are taken as proof that captions were painted.
      for (int x = 0; x < kuva.width(); ++x) tummia += kuva.pixelColor(x, d.AlaPanel->Top() + d.Tallenna->Top() + 12).lightness() < 80;
      EXPECT_GT(tummia, 5) << "button captions";
      return static_cast<int>(mrCancel);
    });
    d.ShowModal();
  }
}

}  // namespace jaksocreatetest

/*
 * Drives the tray dialog through its controls and checks what it shows, accepts and hands back
 * through its getters. The fixture builds one dialog per test on a prepared school, and
 * SetTarjotin either fills it from a tray or, with null, empties it for a new one. Some tests save
 * without showing the dialog, by clicking its button and reading the modal result. Others open it
 * with ShowModal, and for these a handler has to be queued in FScript first, because it runs while
 * the dialog is open and must close it.
 */
#include "vakri/trays/VakriTarjotinCreateDlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/SimpleCapCtrls.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/RealInput.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"

class VakriTarjotinCreateDlgTest : public TarjotinPalvelinTesti {
 protected:
  // The base fixture goes first because the dialog is given the school K() that it sets up. The
  // name is filled in because a save without one is refused, which would hide the check a test is
  // after.
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    Dlg = std::make_unique<TTarjotinCreateDlg>();
    Dlg->SetKoulu(K());
    Dlg->SetTarjotin(nullptr);
    Dlg->EditNimi->Edit()->SetText(QStringLiteral("Syksy"));
  }
  // The dialog is destroyed before the base fixture is taken down, since it was handed that
  // fixture's school.
  void TearDown() override {
    Dlg.reset();
    TarjotinPalvelinTesti::TearDown();
  }
  // A day of September 2026 in the raw form the date fields take, so Pvm(5) is 5 September.
  static QByteArray Pvm(int Paiva) { return DateToPvmRaw(EncodeDate(2026, 9, Paiva)); }
  // Saves with the scripted message, if any, and returns the modal result.
  int Tallenna(const QString& Virhe = QString()) {
    // Zero stands for a dialog that stayed open. Without this reset, the mrOk of an earlier save
    // would still be there after a refused one.
    Dlg->SetModalResult(0);
    TTarjotinKysymys k;
    // The answer is queued before the click because the message box opens inside it. The script
    // writes the text shown into k, which is compared afterwards.
    if (!Virhe.isEmpty()) TarjotinVastaa(FScript, QStringLiteral("Tarjottimen tallennus"), TTarjotinNappi::Ok, -1, &k);
    Dlg->Tallenna->Click();
    if (!Virhe.isEmpty()) {
      EXPECT_EQ(k.Viesti, Virhe);
    }
    return Dlg->ModalResult();
  }
  std::unique_ptr<TTarjotinCreateDlg> Dlg;
};

// The enrolment window of both pages: open from the start to the end, a
// day without a time (or 24.00) open to its end, a time without a date not
// set at all.
TEST_F(VakriTarjotinCreateDlgTest, TheEnrolmentWindowChecksOfBothPages) {
  // A day of 0 leaves the date field empty. Times are minutes from midnight as text: "480" is
  // 8.00, "1440" is 24.00, and "" is no time.
  struct Tapaus {
    const char* Nimi;
    int AlkPv;
    const char* AlkKlo;
    int LopPv;
    const char* LopKlo;
    bool Ok;
  } tapaukset[] = {
      {"end day without time", 1, "480", 1, "", true},
      {"same minute", 1, "480", 1, "480", false},
      {"end before start", 2, "", 1, "600", false},
      {"end at 24.00", 1, "480", 1, "1440", true},
      {"only a start", 1, "480", 0, "", true},
      {"only an end", 0, "", 1, "480", true},
      {"a time without a date", 0, "600", 1, "480", true},
  };
  const TDateTime syys1 = EncodeDate(2026, 9, 1);
  for (const bool muut : {false, true}) {
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(t.Nimi)).arg(muut).toStdString());
      // Emptying the dialog keeps the dates and times of the previous case out of this one. It
      // empties the name too, so the name is typed again.
      Dlg->SetTarjotin(nullptr);
      Dlg->EditNimi->Edit()->SetText(QStringLiteral("Syksy"));
      TQuorPvmEdit* alk = muut ? Dlg->FEditIlmAlkaaMuut : Dlg->FEditIlmAlkaa;
      TQuorPvmEdit* lop = muut ? Dlg->FEditIlmLoppuuMuut : Dlg->FEditIlmLoppuu;
      TQuorKloEdit* alkKlo = muut ? Dlg->FEditIlmAlkaaKloMuut : Dlg->FEditIlmAlkaaKlo;
      TQuorKloEdit* lopKlo = muut ? Dlg->FEditilmLoppuuKloMuut : Dlg->FEditilmLoppuuKlo;
      if (t.AlkPv) alk->SetData(Pvm(t.AlkPv));
      if (t.LopPv) lop->SetData(Pvm(t.LopPv));
      alkKlo->SetData(QByteArray(t.AlkKlo));
      lopKlo->SetData(QByteArray(t.LopKlo));
      const QString viesti =
          muut ? QStringLiteral("Muiden koulujen ilmoittautumisen päättymisaika on sama tai aikaisempi kuin alkamisaika.")
               : QStringLiteral("Ilmoittautumisen päättymisaika on sama tai aikaisempi kuin alkamisaika.");
      EXPECT_EQ(Tallenna(t.Ok ? QString() : viesti), t.Ok ? mrOk : 0);
      // A refused save also brings forward the page that holds the faulty window. This matters for
      // the second page, whose fields could otherwise be hidden behind the first.
      if (!t.Ok) {
        EXPECT_EQ(Dlg->TarjTab->ActivePage(), muut ? Dlg->TarjTabMuut : Dlg->TarjTabHoplo);
      }
      const TDateTime a = muut ? Dlg->AlkaaMuut() : Dlg->Alkaa();
      if (!t.AlkPv) {
        EXPECT_EQ(a, 0.0);
      }
      // 480 of the day's 1440 minutes is a third of a day, so the start is the date plus 0.333.
      if (t.AlkPv == 1 && QByteArray(t.AlkKlo) == "480") {
        EXPECT_DOUBLE_EQ(a, syys1 + 480.0 / 1440);
      }
    }
  }
}

// A stored time without a date comes back as it was from the untouched
// dialog; changed or cleared, it is no value, as a time typed without a
// date is.
TEST_F(VakriTarjotinCreateDlgTest, AStoredTimeWithoutADateSurvivesAnUntouchedDialog) {
  TTarjotin* t = K()->CreateTarjotin(QStringLiteral("Kevät"));
  // A TDateTime keeps the day in its whole part and the time in its fraction. 10.0 / 24 is
  // therefore 10.00 with no date, which the time field shows as 600 minutes.
  t->SetIlmAlkaa(10.0 / 24);
  t->SetIlmLoppuuMuut(16.5 / 24);
  Dlg->SetTarjotin(t);
  EXPECT_EQ(Dlg->FEditIlmAlkaaKlo->GetData(), QByteArray("600"));
  EXPECT_DOUBLE_EQ(Dlg->Alkaa(), 10.0 / 24);
  EXPECT_DOUBLE_EQ(Dlg->LoppuuMuut(), 16.5 / 24);
  EXPECT_EQ(Tallenna(QString()), mrOk);
  Dlg->FEditIlmAlkaaKlo->SetData(QByteArray("660"));
  EXPECT_EQ(Dlg->Alkaa(), 0.0);
  // The stored minutes are put back before the dialog is emptied, and typed again after it. The
  // same "600" that matched the old tray must now count as a time without a date, giving 0.
  Dlg->FEditIlmAlkaaKlo->SetData(QByteArray("600"));
  Dlg->SetTarjotin(nullptr);
  Dlg->FEditIlmAlkaaKlo->SetData(QByteArray("600"));
  EXPECT_EQ(Dlg->Alkaa(), 0.0) << "a new tray keeps nothing of the last one";
}

TEST_F(VakriTarjotinCreateDlgTest, ANameIsRequired) {
  Dlg->EditNimi->Edit()->SetText(QString());
  EXPECT_EQ(Tallenna(QStringLiteral("Anna tarjottimelle nimi.")), 0);
}

TEST_F(VakriTarjotinCreateDlgTest, FilledFromATrayAndReadBack) {
  TTarjotin* t = K()->CreateTarjotin(QStringLiteral("Kevät"));
  t->SetKuvaus(QStringLiteral("Kuvaus"));
  t->SetLuokkaHaku(QStringLiteral("1A,1B"));
  t->SetIlmAlkaa(EncodeDate(2026, 9, 1) + 8.0 / 24);
  // An end date without a time is read back as the bare date. That it lasts to the end of the day
  // matters to the window check, not to the value returned.
  t->SetIlmLoppuu(EncodeDate(2026, 9, 5));
  t->SetMaxValintoja(4);
  t->SetMaxValintojaVvt(MakeMurto(7, 2, true));
  t->SetMaxTuplia(1);
  // Hidden, yet marked to be shown always: the dialog must keep the second setting while its check
  // box is disabled, not clear it.
  t->SetNakyyHoplossa(false);
  t->SetNaytaHoplossaAina(true);
  t->SetTunnusMuut(QStringLiteral("KEV"));
  Dlg->SetTarjotin(t);
  EXPECT_EQ(Dlg->Nimi(), QStringLiteral("Kevät"));
  EXPECT_EQ(Dlg->Haku(), QStringLiteral("1A,1B"));
  EXPECT_DOUBLE_EQ(Dlg->Alkaa(), EncodeDate(2026, 9, 1) + 8.0 / 24);
  EXPECT_DOUBLE_EQ(Dlg->Loppuu(), EncodeDate(2026, 9, 5));
  EXPECT_EQ(Dlg->MaxVal(), 4);
  EXPECT_TRUE(MurtoEquals(Dlg->MaxValVvt(), MakeMurto(7, 2, true)));
  EXPECT_EQ(Dlg->MaxTupla(), 1);
  EXPECT_EQ(Dlg->MaxValMuut(), 0);
  EXPECT_TRUE(MurtoIsZero(Dlg->MaxValVvtMuut()));
  EXPECT_EQ(Dlg->TunnusMuut(), QStringLiteral("KEV"));
  // Shown on the front page only while shown at all.
  EXPECT_TRUE(Dlg->ShowTarjotinAina());
  EXPECT_FALSE(Dlg->chkNaytaHoplossaAina->Enabled());
  Dlg->chkNakyyHoplossa->SetChecked(true);
  EXPECT_TRUE(Dlg->chkNaytaHoplossaAina->Enabled());

  // A study-unit tray: both allowances ticked and off, the limits empty and off.
  t->SetOpintojaksoTarjotin(true);
  // The tray is loaded again because the dialog takes the study-unit setting from it here. Further
  // down, unticking the box frees the controls without another load.
  Dlg->SetTarjotin(t);
  EXPECT_TRUE(Dlg->chkSalliTuplat->Checked());
  EXPECT_TRUE(Dlg->chkAllowSameCourse->Checked());
  EXPECT_FALSE(Dlg->chkSalliTuplat->Enabled());
  EXPECT_FALSE(Dlg->chkAllowSameCourse->Enabled());
  for (TQuorEdit* f : std::initializer_list<TQuorEdit*>{Dlg->FEditMaxVal, Dlg->FEditMaxValVvt, Dlg->FEditMaxValMuut,
                                                         Dlg->FEditMaxValVvtMuut}) {
    EXPECT_TRUE(f->GetData().isEmpty());
    EXPECT_FALSE(f->EnabledStatus());
  }
  Dlg->chkOpintojaksoTarjotin->SetChecked(false);
  EXPECT_TRUE(Dlg->chkSalliTuplat->Enabled());
  EXPECT_TRUE(Dlg->FEditMaxVal->EnabledStatus());
}

TEST_F(VakriTarjotinCreateDlgTest, TheClassFilterFromTheList) {
  // Old text in the filter, so that an empty result shows the choice replaced it.
  Dlg->EditHakuWrite->Edit()->SetText(QStringLiteral("vanha"));
  for (const bool kaikki : {false, true}) {
    SCOPED_TRACE(kaikki);
    FScript.ExpectModal(QStringLiteral("Hae"), [&](TCustomForm& f) {
      auto& h = dynamic_cast<THaeForm&>(f);
      EXPECT_EQ(h.Tag(), 7);
      EXPECT_EQ(h.HaeTabs->ActivePage(), h.SivuLuokat);
      EXPECT_FALSE(h.SivuOpiskelijat->TabVisible());
      if (kaikki)
        h.AktCtrl()->ValitseKaikki();
      else
        h.AktCtrl()->PoistaValinnat();
      h.AktCtrl()->SetKorostettuRivi(0);
      h.btnOK->Click();
      return f.ModalResult();
    });
    Dlg->ValitseMenuWrite->Click();
    // One class: all of them gives "*", which empties the filter.
    EXPECT_EQ(Dlg->Haku(), QString());
  }
  EXPECT_EQ(Dlg->HakuVainLuku(), QString());
}

// Without right 19 the dialog opens read-only: only the cancel button
// works, and Ctrl+S does not save.
TEST_F(VakriTarjotinCreateDlgTest, WithoutTheRightOnlyCancelWorks) {
  // The right is withdrawn after SetUp has built and filled the dialog, so the read-only state has
  // to come from opening it.
  FOikeudet[19] = false;
  FScript.ExpectModal(QStringLiteral("Uusi tarjotin"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TTarjotinCreateDlg&>(f);
    EXPECT_FALSE(d.Tallenna->Enabled());
    EXPECT_FALSE(d.EditNimi->Enabled());
    EXPECT_FALSE(d.chkNakyyHoplossa->Enabled());
    EXPECT_TRUE(d.TarjTab->Enabled());
    EXPECT_TRUE(d.Peruuta->Enabled());
    EXPECT_FALSE(d.Save->Execute());
    // Calling the handler directly goes past the disabled button and action, so the handler itself
    // must refuse to save. The modal result of 0 shows that the dialog is still open.
    d.TallennaClick(nullptr);
    EXPECT_EQ(d.ModalResult(), 0);
    d.Peruuta->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(Dlg->ShowModal(), mrNo);
}

// The grouping window keeps one dialog: each time it opens, what a person
// types goes into the name field, also after Tallenna was clicked.
TEST_F(VakriTarjotinCreateDlgTest, TypingGoesIntoTheNameFieldEachTimeTheDialogOpens) {
  for (const char* nimi : {"Syksy", "Kevat"}) {
    SCOPED_TRACE(nimi);
    // Empties the name field, which holds "Syksy" from SetUp on the first round and from the first
    // save on the second.
    Dlg->SetTarjotin(nullptr);
    FScript.ExpectModal(QStringLiteral("Uusi tarjotin"), [nimi](TCustomForm& f) {
      auto& d = dynamic_cast<TTarjotinCreateDlg&>(f);
      // Pending events are handled first so that the window is shown and has its focus before keys
      // arrive.
      Application->ProcessMessages();
      QWindow* ikkuna = realinput::WindowOf(d.Widget());
      // The keys are sent to the window, not to the name field, so they land wherever the focus
      // is. That is what is being tested.
      for (const char* c = nimi; *c; ++c) QTest::keyClick(ikkuna, *c);
      QWidget* nappi = d.Tallenna->Widget();
      // A real mouse press, unlike Click(), can move the focus to the button as a person's would.
      // The second round then starts from that state.
      realinput::Click(nappi, nappi->rect().center());
      return d.ModalResult();
    });
    EXPECT_EQ(Dlg->ShowModal(), mrOk);
    EXPECT_EQ(Dlg->Nimi(), QString::fromLatin1(nimi));
  }
}

// Rendered at 96 dpi on both pages: the check boxes 20 pixels apart, the
// field rows 40 apart, the other page's rows level with the first's, the
// bubble under the identifier field.
TEST_F(VakriTarjotinCreateDlgTest, RendersBothPages) {
  for (const bool muut : {false, true}) {
    SCOPED_TRACE(muut);
    QImage kuva;
    FScript.ExpectModal(QStringLiteral("Uusi tarjotin"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TTarjotinCreateDlg&>(f);
      d.TarjTab->SetActivePage(muut ? d.TarjTabMuut : d.TarjTabHoplo);
      Application->ProcessMessages();
      // The picture is taken while the dialog is open and examined after it has closed.
      kuva = f.Widget()->grab().toImage();
      EXPECT_EQ(d.chkOpintojaksoTarjotin->Top(), 4);
      // Seven check boxes from 4 down put the last at 124. The first field row follows at 152 and
      // the limit two rows lower at 232.
      EXPECT_EQ(d.chkAllowSameCourse->Top(), 4 + 6 * 20);
      EXPECT_EQ(d.FEditIlmAlkaa->Top(), 4 + 7 * 20 + 8);
      EXPECT_EQ(d.FEditMaxVal->Top(), d.FEditIlmAlkaa->Top() + 80);
      EXPECT_EQ(d.FEditIlmAlkaaMuut->Top(), d.FEditIlmAlkaa->Top());
      EXPECT_EQ(d.FEditTunnusMuut->Top(), 28);
      EXPECT_EQ(d.FOhje->Top(), d.FEditTunnusMuut->Top() + d.FEditTunnusMuut->Height());
      EXPECT_LE(d.FOhje->Width(), d.TarjTab->Width() - 20);
      const int w = d.TarjTab->Width() - 16;
      // The time field starts 6 pixels right of the middle: with w at 400 it is 194 wide and
      // starts at 206.
      EXPECT_EQ(d.FEditIlmAlkaaKlo->Left(), w - (w / 2 - 6));
      EXPECT_EQ(d.EditHakuRead->Left() + d.EditHakuRead->Width(), d.EditNimi->Left() + d.EditNimi->Width());
      // The fields end inside the page.
      EXPECT_LE(d.FEditMaxVal->Top() + d.FEditMaxVal->Height(), d.TarjTabHoplo->ClientHeight());
      d.Peruuta->Click();
      return d.ModalResult();
    });
    Dlg->ShowModal();
    // Stops the test here if the handler never took a picture, as the pixel read below needs one.
    ASSERT_FALSE(kuva.isNull());
    EXPECT_TRUE(kuva.save(TarjotinKuvaPolku(muut ? QStringLiteral("tarjotin_muut.png") : QStringLiteral("tarjotin_hoplo.png"))));
    // A light grey near the corner shows that the background was painted and not left black.
    EXPECT_GT(qGray(kuva.pixel(2, 2)), 150);
  }
}

#include "vakri/exchange/VakriSelkarseenTunnitForm.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/Forms.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "controls/LargeFonts.h"
#include "support/TestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

class SelkarseenTunnitDlgTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    UnohdaTyomaaraSiirronArvot();
    SetInteractionService(&FScript);
    ASSERT_GT(FKoulu->Opettajat()->Count(), 1);
  }
  void TearDown() override {
    SetInteractionService(nullptr);
    UnohdaTyomaaraSiirronArvot();
    VakriNakymaPalvelinTest::TearDown();
  }
  // The dialog shown modally with two teachers, the first checked; Toiminto
  // runs while it is open.
  int Nayta(TSelkarseenTunnitDlg& D, const std::function<void(TSelkarseenTunnitDlg&)>& Toiminto) {
    D.SetKoulu(FKoulu);
    if (D.Lista()->Oliot()->Count() == 0) {
      D.LisaaOpettaja(VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), 0), true);
      D.LisaaOpettaja(VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), 1), false);
    }
    FScript.ExpectModal(QStringLiteral("Opettajien työmäärät Selkariin"), [Toiminto](TCustomForm& F) {
      auto& d = dynamic_cast<TSelkarseenTunnitDlg&>(F);
      Toiminto(d);
      return d.ModalResult() ? d.ModalResult() : static_cast<int>(mrCancel);
    });
    const int tulos = D.ShowModal();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    return tulos;
  }
  static QString Pvm(int32_t Paiva) { return FormatDateTime(QStringLiteral("dd.mm.yyyy"), Paiva); }
};

// A school without stored settings opens in the work plan with the first
// way and both boxes off; the block goes to the server only when changed.
TEST_F(SelkarseenTunnitDlgTest, SettingsStartEmptyAndAreSentOnlyWhenChanged) {
  FKoulu->SetTunnitSelkarseenMenuStr(QByteArray());
  TSelkarseenTunnitDlg d;
  Nayta(d, [](TSelkarseenTunnitDlg& f) {
    EXPECT_TRUE(f.SiirraKaikki->Checked());
    EXPECT_EQ(f.SiirtoTapaCombo->ItemIndex(), 0);
    EXPECT_FALSE(f.TulArkisto->Checked());
    EXPECT_FALSE(f.HuomVainSijoitetut->Checked());
    // Without the registry's right 121 there are no archive copies.
    EXPECT_FALSE(f.TulArkisto->Enabled());
    EXPECT_FALSE(f.TallennaTulArkistoon());
    EXPECT_EQ(f.SiirtoTapa(), stPaivitaTaiUusi);
  });
  // The stored block of the unchanged options differs from the empty text:
  // it is sent once, with mode 17.
  const auto pyynnot = FServer.RequestsFor("ASE3");
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(pyynnot[0].Payload.at(0)), 17);
  FServer.ClearRequests();
  FKoulu->SetTunnitSelkarseenMenuStr(d.SiirtoAsetukset());
  Nayta(d, [](TSelkarseenTunnitDlg&) {});
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
}

// Stored settings: a missing field leaves the archive boxes checked; each
// kind shows its own identifier, way and boxes.
TEST_F(SelkarseenTunnitDlgTest, EachKindKeepsItsOwnChoices) {
  FKoulu->SetTunnitSelkarseenMenuStr(PackLen16("2") + PackLen16("0") + PackLen16("0") + PackLen16("1"));
  TSelkarseenTunnitDlg d;
  Nayta(d, [](TSelkarseenTunnitDlg& f) {
    EXPECT_EQ(f.SiirtoTapaCombo->ItemIndex(), 2);
    EXPECT_EQ(f.SiirtoTapa(), stKaikkiUusina);
    f.Tunniste->SetText(QStringLiteral("2026-09"));
    f.SiirraAikavalilta->SetChecked(true);
    EXPECT_EQ(f.Tunniste->Text(), QString());
    EXPECT_EQ(f.SiirtoTapaCombo->ItemIndex(), 1);
    EXPECT_TRUE(f.OptiotAikavalilta.TulArkisto);
    EXPECT_TRUE(f.HuomVainSijoitetut->Checked());
    EXPECT_TRUE(f.HuomVainSijoitetut->Enabled());
    EXPECT_FALSE(f.Voimassaolo->Enabled());
    EXPECT_TRUE(f.AikavaliTausta->Visible());
    f.Tunniste->SetText(QStringLiteral("kevät"));
    f.SiirraKaikki->SetChecked(true);
    EXPECT_EQ(f.Tunniste->Text(), QStringLiteral("2026-09"));
    EXPECT_EQ(f.SiirtoTapaCombo->ItemIndex(), 2);
    EXPECT_FALSE(f.HuomVainSijoitetut->Enabled());
  });
}

// "T+1" is tomorrow or, outside the school's dates, an empty edit and a
// notice; an end before the start refuses the transfer and the preview.
TEST_F(SelkarseenTunnitDlgTest, DatesAreCheckedAndAReversedRangeRefused) {
  TSelkarseenTunnitDlg d;
  const int32_t eka = static_cast<int32_t>(std::floor(FKoulu->EkaPaiva()));
  const int32_t vika = static_cast<int32_t>(std::floor(FKoulu->VikaPaiva()));
  const int32_t huomenna = static_cast<int32_t>(Date()) + 1;
  Nayta(d, [&](TSelkarseenTunnitDlg& f) {
    f.Voimassaolo->SetText(QStringLiteral("T+1"));
    if (huomenna < eka || huomenna > vika) FScript.ExpectModal(QStringLiteral("Huomautus"), mrOk);
    f.TarkistaPvmKentta(f.Voimassaolo, true);
    EXPECT_EQ(f.Voimassaolo->Text(), huomenna < eka || huomenna > vika ? QString() : Pvm(huomenna));
    f.Voimassaolo->SetText(Pvm(eka + 1));
    f.TarkistaPvmKentta(f.Voimassaolo, true);
    EXPECT_EQ(f.PalkkaKausiPvm(), eka + 1);
    EXPECT_FALSE(f.Siirra->Enabled()) << "no identifier yet";
    f.Tunniste->SetText(QStringLiteral("2026-09"));
    EXPECT_TRUE(f.Siirra->Enabled());
    EXPECT_TRUE(f.Esikatselu->Enabled());
    f.SiirraAikavalilta->SetChecked(true);
    // The date range has its own identifier, empty so far.
    EXPECT_EQ(f.Tunniste->Text(), QString());
    f.Tunniste->SetText(QStringLiteral("jakso 1"));
    f.SiirraAlk->SetText(Pvm(eka + 10));
    f.SiirraLop->SetText(Pvm(eka + 5));
    EXPECT_TRUE(f.Siirra->Enabled());
    FScript.ExpectModal(QStringLiteral("Tarkista tiedot"), mrOk);
    f.Siirra->Click();
    EXPECT_EQ(f.ModalResult(), 0);
    FScript.ExpectModal(QStringLiteral("Tarkista tiedot"), mrOk);
    f.Esikatselu->Click();
    f.SiirraLop->SetText(Pvm(eka + 20));
    EXPECT_EQ(f.PalkkaKausiPvmString(), FormatDateTime(QStringLiteral("dd.mm."), eka + 10) + QStringLiteral(" - ") +
                                            Pvm(eka + 20));
    EXPECT_EQ(f.ValitutOliot().size(), 1u);
    f.Siirra->Click();
    EXPECT_EQ(f.ModalResult(), static_cast<int>(mrYes));
  });
}

// "Kaikki" and "Tyhjää" check every teacher or none; leaving a date edit
// normalises its date.
TEST_F(SelkarseenTunnitDlgTest, TheListButtonsAndLeavingADateEdit) {
  TSelkarseenTunnitDlg d;
  const int32_t eka = static_cast<int32_t>(std::floor(FKoulu->EkaPaiva()));
  Nayta(d, [&](TSelkarseenTunnitDlg& f) {
    f.Kaikki->Click();
    EXPECT_EQ(f.ValitutOliot().size(), 2u);
    f.Tyhjaa->Click();
    EXPECT_TRUE(f.ValitutOliot().empty());
    EXPECT_FALSE(f.Esikatselu->Enabled()) << "no teacher checked";
    const QDate pv = QDate(1899, 12, 30).addDays(eka + 3);
    for (TEdit* e : {f.Voimassaolo, f.SiirraAlk, f.SiirraLop}) {
      e->SetText(QStringLiteral(" %1.%2.%3 ").arg(pv.day()).arg(pv.month()).arg(pv.year()));
      ASSERT_TRUE(e->OnExit);
      e->OnExit(e);
      EXPECT_EQ(e->Text(), Pvm(eka + 3));
    }
  });
}

// Fetching the latest period with no earlier card of the kind says so and
// changes nothing.
TEST_F(SelkarseenTunnitDlgTest, FetchingWithoutEarlierPeriodsChangesNothing) {
  TSelkarseenTunnitDlg d;
  Nayta(d, [this](TSelkarseenTunnitDlg& f) {
    f.Tunniste->SetText(QStringLiteral("vanha"));
    EXPECT_EQ(f.Tunniste->PopupMenu(), f.HaePopupMenu);
    EXPECT_EQ(f.Voimassaolo->PopupMenu(), f.PvmPopupMenu);
    // Without a registry session nothing is asked.
    f.PopupHaeClick();
    EXPECT_EQ(f.Tunniste->Text(), QStringLiteral("vanha"));
    EXPECT_EQ(f.MenuHae->Caption(), QStringLiteral("Hae viimeisimmän palkkakauden tiedot Selkarista"));
    EXPECT_EQ(FScript.Done(), true);
  });
}

// The preview prints the checked teachers' hour division through the print
// dialog; the dialog stays open.
TEST_F(SelkarseenTunnitDlgTest, ThePreviewGoesThroughThePrintDialog) {
  TSelkarseenTunnitDlg d;
  const int32_t eka = static_cast<int32_t>(std::floor(FKoulu->EkaPaiva()));
  Nayta(d, [&](TSelkarseenTunnitDlg& f) {
    f.Voimassaolo->SetText(Pvm(eka + 1));
    ASSERT_TRUE(f.Esikatselu->Enabled());
    // The print dialog offers the printout alone, checked: the teachers
    // are the ones checked here, not chosen again there.
    QStringList rivit;
    bool rastitettu = false;
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& F) {
      auto& p = dynamic_cast<TTulostusValintaForm&>(F);
      for (int i = 0; i < p.Lista->Count(); ++i) rivit << p.Lista->Items()->Strings(i);
      rastitettu = p.Lista->Count() > 0 && p.Lista->Checked(0);
      return static_cast<int>(mrCancel);
    });
    f.Esikatselu->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(rivit, QStringList{QStringLiteral("Tuloste")});
    EXPECT_TRUE(rastitettu);
    EXPECT_EQ(f.ModalResult(), 0);
  });
}

// The dialog at 96 dpi in the date-range kind.
TEST_F(SelkarseenTunnitDlgTest, RenderedDialog) {
  TSelkarseenTunnitDlg d;
  Nayta(d, [this](TSelkarseenTunnitDlg& f) {
    f.SiirraAikavalilta->SetChecked(true);
    Application->ProcessMessages();
    const QImage kuva = f.Widget()->grab().toImage();
    ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("tyomaarat_selkarseen.png"))));
    EXPECT_EQ(f.AseTausta->Top(), f.Tausta->Top() + f.Tausta->Height() + 8);
    EXPECT_EQ(f.OpeTausta->Top(), f.AseTausta->Top() + f.AseTausta->Height() + 8);
    EXPECT_LE(f.OpeTausta->Top() + f.OpeTausta->Height(), f.Siirra->Top());
    EXPECT_EQ(f.Siirra->Top() + f.Siirra->Height() + 8, f.ClientHeight());
    EXPECT_LT(f.Esikatselu->Left(), f.Paluu->Left());
    // The first teacher comes checked, the second not.
    EXPECT_EQ(f.ValitutOliot(), std::vector<TOpettaja*>{VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), 0)});
  });
}

// The teacher list is the working-time grid: a check column first, the
// teachers' columns after it; a click in a row's check box checks that
// teacher, and the transfer becomes possible.
TEST_F(SelkarseenTunnitDlgTest, ClickingATeachersCheckBoxChecksIt) {
  TSelkarseenTunnitDlg d;
  d.SetKoulu(FKoulu);
  auto* eka = VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), 0);
  auto* toka = VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), 1);
  d.LisaaOpettaja(eka, false);
  d.LisaaOpettaja(toka, false);
  d.SetBounds(0, 0, ScaleByDpi(576), ScaleByDpi(575));
  d.Show();
  Application->ProcessMessages();
  TNaytaOptTyoaikaTiedotCtrl* g = d.Lista();
  ASSERT_GT(g->SarakeCount(), 2) << "working-time columns";
  EXPECT_EQ(g->Sarake(0)->Caption(), QStringLiteral("Valinta"));
  d.Voimassaolo->SetText(Pvm(static_cast<int32_t>(std::floor(FKoulu->EkaPaiva())) + 1));
  d.Tunniste->SetText(QStringLiteral("2026-09"));
  EXPECT_FALSE(d.Siirra->Enabled()) << "no teacher checked";
  // The check box of the second teacher's row, where a person clicks it.
  QWidget* w = g->Widget();
  int x0 = -1, x1 = -1, y = -1;
  for (int i = 0; i < w->width(); ++i)
    if (g->SarakeAt(i) == g->Sarake(0)) {
      if (x0 < 0) x0 = i;
      x1 = i;
    }
  const int x = x0 < 0 ? -1 : (x0 + x1) / 2;
  for (int j = 0; j < w->height() && y < 0; ++j)
    if (g->OlioAt(j) == static_cast<TObject*>(toka)) y = j + g->Rivikorkeus() / 2;
  ASSERT_GE(x, 0);
  ASSERT_GE(y, 0);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, y));
  Application->ProcessMessages();
  EXPECT_EQ(d.ValitutOliot(), std::vector<TOpettaja*>{toka});
  EXPECT_TRUE(d.Siirra->Enabled());
  EXPECT_TRUE(d.Esikatselu->Enabled());
  d.Close();
}

}  // namespace

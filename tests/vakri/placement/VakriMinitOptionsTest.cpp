// The visible-resources dialog of the mini timetables over the demo school:
// its ticks follow the mini window, and ticking changes what it shows.
#include "vakri/placement/VakriMinitOptions.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/SafeStringList.h"
#include "controls/TabCtrls.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/placement/MiniSijTestSupport.h"
#include "vakri/placement/VakriMinitForm.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

class MinitOptionsTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    // A strip closed by an earlier test would reopen where it was.
    UnohdaMiniIkkunanPaikka();
    Hakija = std::make_unique<TVakriHakija>();
    Hakija->SetKoulu(FKoulu);
    SetVakriHakija(Hakija.get());
    for (int i = 0; i < FKoulu->Jaksot()->Count() && !Jakso; ++i) {
      auto* j = VakriOlioAs<TJakso>(FKoulu->Jaksot(), i);
      if (!j->Paivat().empty()) Jakso = j;
    }
    Mini = new TMiniForm(nullptr);
    Mini->SetKoulu(FKoulu);
    Mini->SetBounds(0, 600, 1200, 270);
    Mini->VaihdaJakso(Jakso);
    Mini->Init();
    Mini->Show();
    Mini->KokoMuutosLoppui();
    Hakija->HandleAfterChange(nullptr);
    Mini->PaivitaRuutu(-1);
  }
  void TearDown() override {
    if (Mini) {
      Mini->Hide();
      delete Mini;
    }
    SetVakriHakija(nullptr);
    Hakija.reset();
    VakriNakymaPalvelinTest::TearDown();
  }
  TMinitOptions* Avaa() {
    Mini->ValitseNakyvat->Click();
    return Mini->OptionsForm();
  }
  static int Rastit(TMinitOptions* d, int Laji) {
    TNaytaTiedotCtrl* l = d->Lista(Laji);
    return l && l->CheckLista() ? l->CheckLista()->Count() : -1;
  }
  static TColor TabVari(TMinitOptions* d, int Laji) {
    TColor c = clBlack;
    TFontStyles s;
    d->OptionsTab->OnGetTabFont()(c, s, Laji);
    return c;
  }
  int Kaikkia(int Laji) const {
    return KoulunTyyppiLista(FKoulu, static_cast<uint8_t>(MiniLajinTyyppi(Laji)))->Count();
  }

  std::unique_ptr<TVakriHakija> Hakija;
  TJakso* Jakso = nullptr;
  TMiniForm* Mini = nullptr;
};

TEST_F(MinitOptionsTest, OpensAboveTheMiniWindowWithItsTicks) {
  ASSERT_NE(Jakso, nullptr);
  TMinitOptions* d = Avaa();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Visible());
  EXPECT_EQ(d->Tag(), 7);
  EXPECT_EQ(d->FormStyle(), fsStayOnTop);
  EXPECT_EQ(d->Caption(), QStringLiteral("Näkyvät resurssit"));
  EXPECT_EQ(d->Koulu(), FKoulu);
  EXPECT_EQ(d->Jakso(), Jakso);
  EXPECT_EQ(d->Top(), std::max(0, Mini->Top() - d->Height()));
  EXPECT_EQ(d->Left() + d->Width(), Mini->Left() + Mini->Width());
  const QString tabit[] = {QStringLiteral("Luokat"), QStringLiteral("Opettajat"), QStringLiteral("Opetustilat"),
                           QStringLiteral("Henkilökunta"), QStringLiteral("Muut resurssit")};
  for (int i = 0; i < TMinitOptions::Lajeja; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d->Tab(i)->Caption(), tabit[i]);
    ASSERT_NE(d->Lista(i), nullptr);
    EXPECT_EQ(d->Lista(i)->NakyvaLista()->Count(), Kaikkia(i));
    EXPECT_TRUE(d->Lista(i)->OverrideOikeudet());
    EXPECT_GE(d->Width(), d->Lista(i)->SarakeWidth() + 35);
  }
  // Shown kinds without restriction: everything ticked; hidden ones nothing, their tab grey.
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(Rastit(d, i), Kaikkia(i)) << i;
    EXPECT_EQ(TabVari(d, i), clBlack) << i;
  }
  for (int i : {3, 4}) {
    EXPECT_EQ(Rastit(d, i), 0) << i;
    EXPECT_EQ(TabVari(d, i), RGB(128, 128, 128)) << i;
  }
  // The command is off while the dialog is open.
  Mini->PopMenuPopup(Mini->PopMenu());
  EXPECT_FALSE(Mini->ValitseNakyvat->Enabled());

  // Closing only hides it; the command opens the same dialog again.
  d->Sulje->Click();
  Application->ProcessMessages();
  EXPECT_FALSE(d->Visible());
  Mini->PopMenuPopup(Mini->PopMenu());
  EXPECT_TRUE(Mini->ValitseNakyvat->Enabled());
  EXPECT_EQ(Avaa(), d);
  EXPECT_TRUE(d->Visible());

  d->OptionsTab->SetActivePageIndex(1);
  d->OptionsTabChange(nullptr);
  const QImage kuva = d->Widget()->grab().toImage();
  EXPECT_TRUE(kuva.save(minitest::KuvaPolku(QStringLiteral("minitoptions.png"))));
  EXPECT_EQ(d->Kaikki->Left(), 3);
  EXPECT_EQ(d->Tyhjaa->Left(), 95);
  EXPECT_EQ(d->Sulje->Left() + d->Sulje->Width(), d->ClientWidth() - 3);
  EXPECT_EQ(d->ButtonPanel->Height(), 30);
  EXPECT_EQ(d->ButtonPanel->Top() + d->ButtonPanel->Height(), d->ClientHeight());
}

TEST_F(MinitOptionsTest, TicksApplyAtOnceAndFollowTheMiniWindow) {
  ASSERT_NE(Jakso, nullptr);
  TMinitOptions* d = Avaa();
  ASSERT_NE(d, nullptr);

  // "Poista valinnat" on the teachers: unticked, the kind item off, its grid gone.
  d->OptionsTab->SetActivePageIndex(1);
  d->OptionsTabChange(nullptr);
  ASSERT_NE(Mini->MiniCtrl(1), nullptr);
  d->Tyhjaa->Click();
  EXPECT_EQ(Rastit(d, 1), 0);
  EXPECT_FALSE(Mini->OpettajatMenu->Checked());
  EXPECT_EQ(Mini->MiniCtrl(1), nullptr);
  EXPECT_EQ(TabVari(d, 1), RGB(128, 128, 128));

  // "Valitse kaikki" on a hidden kind: all ticked, the item on, the grid with all of them.
  const int staff = Kaikkia(3) > 0 ? 3 : 4;
  ASSERT_GT(Kaikkia(staff), 0);
  d->OptionsTab->SetActivePageIndex(staff);
  d->OptionsTabChange(nullptr);
  d->Kaikki->Click();
  EXPECT_EQ(Rastit(d, staff), Kaikkia(staff));
  EXPECT_TRUE(Mini->NaytaMenu(staff)->Checked());
  ASSERT_NE(Mini->MiniCtrl(staff), nullptr);
  EXPECT_EQ(static_cast<int>(Mini->MiniCtrl(staff)->Lukkarit().size()), Kaikkia(staff));

  // Two rooms ticked: the mini window shows those two.
  ASSERT_GE(Kaikkia(2), 3);
  d->OptionsTab->SetActivePageIndex(2);
  d->OptionsTabChange(nullptr);
  TSafeTList kaksi;
  TSafeTList* huoneet = d->Lista(2)->NakyvaLista();
  kaksi.Add(huoneet->Items(0));
  kaksi.Add(huoneet->Items(2));
  d->Lista(2)->SetCheckLista(&kaksi);
  d->Lista(2)->OnCheckClick(d->Lista(2));
  EXPECT_TRUE(Mini->NaytaHne()->SameList(kaksi));
  ASSERT_NE(Mini->MiniCtrl(2), nullptr);
  EXPECT_EQ(Mini->MiniCtrl(2)->Lukkarit().size(), 2u);
  EXPECT_TRUE(Mini->HuoneetMenu->Checked());

  // Changes made in the mini window reach the open dialog at once.
  Mini->LuokatMenu->Click();
  EXPECT_EQ(Rastit(d, 0), 0);
  Mini->LuokatMenu->Click();
  EXPECT_EQ(Rastit(d, 0), Kaikkia(0));
  Mini->NaytaKaikkiClick(nullptr);
  EXPECT_EQ(Rastit(d, 2), Kaikkia(2)) << "the restriction is gone";
  // A model change refills them too.
  d->Lista(2)->SetCheckLista(&kaksi);
  d->Lista(2)->OnCheckClick(d->Lista(2));
  Mini->MiniBeforeChange(nullptr);
  Mini->MiniAfterChange(nullptr);
  EXPECT_EQ(Rastit(d, 2), 2);

  // Nothing to do: nothing changes.
  d->OptionsTab->SetActivePageIndex(staff);
  d->Kaikki->Click();
  EXPECT_EQ(Rastit(d, staff), Kaikkia(staff));
}

}  // namespace

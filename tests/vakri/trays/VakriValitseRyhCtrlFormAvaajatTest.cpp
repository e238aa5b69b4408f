// The list window's openers of work-time types and of bars: each shows its
// rows in its display grid, and a kept window is reused for the next target.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

// The first call makes the window and the second, with false as its last argument, points the same
// window at another teacher.
TEST(TyoaikalajiAvaaja, ListsTheTeachersWorkTimeTypesAndReusesTheWindow) {
  KetjuKoulu S;
  auto* ope0 = static_cast<TOpettaja*>(S.Ope[0]);
  auto* ope1 = static_cast<TOpettaja*>(S.Ope[1]);
  TTALaji* opetus = S.K->CreateTALaji(QStringLiteral("Opetus"));
  ASSERT_TRUE(opetus->ChangeOpettaja(ope0));
  TTALaji* muu = S.K->CreateTALaji(QStringLiteral("Muu työ"));
  ASSERT_TRUE(muu->ChangeOpettaja(ope0));
  // Has the same name as the first type but belongs to the other teacher, so a listing that went
  // by name would show one row too many.
  TTALaji* toisen = S.K->CreateTALaji(QStringLiteral("Opetus"));
  ASSERT_TRUE(toisen->ChangeOpettaja(ope1));
  S.K->HandleChanges();
  ASSERT_TRUE(ope0->TALajit());
  // Confirms that the model has linked the types to the teacher before the window is asked to list
  // them.
  ASSERT_EQ(ope0->TALajit()->Count(), 2);

  TForm* ikkuna = nullptr;
  // The pointer is passed by reference: null goes in and the new window comes out.
  NaytaTyoaikalajit(ikkuna, S.K, ope0, true);
  ASSERT_TRUE(ikkuna);
  // The test frees the window. This is sound only as long as the opener keeps the same window,
  // which is checked after the second call.
  std::unique_ptr<TForm> omistus(ikkuna);
  auto* f = dynamic_cast<TCustomRyhCtrlForm*>(ikkuna);
  ASSERT_TRUE(f);
  EXPECT_TRUE(dynamic_cast<TNaytaTALajiTiedotCtrl*>(f->Lista()));
  EXPECT_EQ(f->Caption(), QStringLiteral("Työaikalajit: ") + ope0->Caption());
  ASSERT_EQ(f->Oliot()->Count(), 2);
  // Only membership is checked, so the order of the rows is left open here.
  EXPECT_GE(f->Oliot()->IndexOf(VakriItem(opetus)), 0);
  EXPECT_GE(f->Oliot()->IndexOf(VakriItem(muu)), 0);

  // The kept window follows the next teacher.
  TForm* sama = ikkuna;
  NaytaTyoaikalajit(ikkuna, S.K, ope1, false);
  EXPECT_EQ(ikkuna, sama);
  EXPECT_EQ(f->Kohde(), ope1);
  ASSERT_EQ(f->Oliot()->Count(), 1);
  EXPECT_EQ(f->Oliot()->Items(0), VakriItem(toisen));
}


TEST(PalkkiAvaajat, AGroupsBarsAndABarsHoursOpenInTheBarGrids) {
  // Declared before the window owners, so the school outlives the windows that show it.
  KetjuKoulu S;
  TRyhma* g = S.Ryhmat[0];
  // Two separate bars of one group in different periods; the group's window must list both.
  TPalkki* a = S.Ketju({g}, SkMurto(2), S.J1);
  TPalkki* b = S.Ketju({g}, SkMurto(1), S.J2);
  S.K->HandleChanges();

  TForm* ikkuna = nullptr;
  NaytaRyhmanTunnit(ikkuna, S.K, g, naytaRyhmanPalkit, true);
  ASSERT_TRUE(ikkuna);
  std::unique_ptr<TForm> omistus(ikkuna);
  auto* f = dynamic_cast<TCustomRyhCtrlForm*>(ikkuna);
  ASSERT_TRUE(f);
  auto* grid = dynamic_cast<TNaytaRyhmanPalkitTiedotCtrl*>(f->Lista());
  ASSERT_TRUE(grid);
  EXPECT_FALSE(grid->IsMuutaTyota());
  EXPECT_TRUE(f->Caption().startsWith(QStringLiteral("Ryhmän tunnit")));
  EXPECT_GE(f->Oliot()->IndexOf(VakriItem(a)), 0);
  EXPECT_GE(f->Oliot()->IndexOf(VakriItem(b)), 0);
  // The bar info area follows the group and shows its first listed bar
  // while no row is chosen.
  ASSERT_NE(f->PalkkiInfoGrid(), nullptr);
  EXPECT_EQ(f->PalkkiInfoGrid()->ActiveRyhma(), g);
  ASSERT_GT(grid->Oliot()->Count(), 0);
  // The list stores untyped pointers, and dynamic_cast does not accept those, so the item is cast
  // to TObject first and to the bar class after that.
  EXPECT_EQ(f->PalkkiInfoGrid()->Palkki(), dynamic_cast<TPalkki*>(static_cast<TObject*>(grid->Oliot()->Items(0))));
  EXPECT_FALSE(f->PalkkiInfoGrid()->Varattu());

  TForm* kaikki = nullptr;
  NaytaRyhmanKaikkiTunnit(kaikki, S.K, a, QByteArray(), true);
  ASSERT_TRUE(kaikki);
  // Each opener has its own pointer and its own owner, so no window is freed twice.
  std::unique_ptr<TForm> omistus2(kaikki);
  auto* fk = dynamic_cast<TCustomRyhCtrlForm*>(kaikki);
  ASSERT_TRUE(fk);
  EXPECT_TRUE(dynamic_cast<TNaytaPalkitSijoitusTiedotCtrl*>(fk->Lista()));
  EXPECT_GE(fk->Oliot()->IndexOf(VakriItem(a)), 0);
  // A null bar only refreshes the open window: its caption, no rows.
  NaytaRyhmanKaikkiTunnit(kaikki, S.K, nullptr, QByteArray(), false);
  EXPECT_EQ(fk->Caption(), QStringLiteral("Ryhmän kaikki tunnit"));
  EXPECT_EQ(fk->Oliot()->Count(), 0);

  TForm* toistetut = nullptr;
  NaytaToistuvatSijoitukset(toistetut, S.K, a, QByteArray(), true);
  ASSERT_TRUE(toistetut);
  std::unique_ptr<TForm> omistus3(toistetut);
  auto* ft = dynamic_cast<TCustomRyhCtrlForm*>(toistetut);
  ASSERT_TRUE(ft);
  EXPECT_TRUE(dynamic_cast<TNaytaPalkitSijoitusTiedotCtrl*>(ft->Lista()));
  EXPECT_TRUE(ft->Caption().startsWith(QStringLiteral("Palkin toistuvat sijoitukset")));
}

}  // namespace

namespace {

// The bar grids count contact teaching in hours and other teaching in
// sessions, both with the unperiodised sum; each opener keeps its height.
TEST(PalkkiAvaajat, BarGridsShowDurationsByContactTeachingAtTheirHeights) {
  // The school is built anew in each round, so the teaching kind set in one round cannot affect
  // the other.
  for (const bool lahi : {true, false}) {
    SCOPED_TRACE(lahi);
    KetjuKoulu S;
    TRyhma* g = S.Ryhmat[0];
    TPalkki* a = S.Ketju({g}, SkMurto(2), S.J1);
    S.K->HandleChanges();
    // Set before the openers run, because the expected duration mode depends on it.
    a->SetIsLahiopetus(lahi);
    const TKestoMoodi odotettu = lahi ? TKestoMoodi{Tuntimaarat, JaksottamattaSumma}
                                      : TKestoMoodi{Opetustuokiot, JaksottamattaSumma};
    struct TAvaus {
      const char* Nimi;
      // Takes the pointer by reference, so that the opener can store the new window in the
      // caller's variable.
      std::function<void(TForm*&)> Avaa;
      int Korkeus;
    };
    // The lambdas hold references to the locals of this round and must not be kept beyond it.
    const TAvaus avaukset[] = {
        {"ryhmän tunnit", [&](TForm*& F) { NaytaRyhmanTunnit(F, S.K, g, naytaRyhmanPalkit, true); }, 450},
        {"kaikki tunnit", [&](TForm*& F) { NaytaRyhmanKaikkiTunnit(F, S.K, a, QByteArray(), true); }, 450},
        {"toistetut", [&](TForm*& F) { NaytaToistuvatSijoitukset(F, S.K, a, QByteArray(), true); }, 350},
    };
    for (const TAvaus& t : avaukset) {
      SCOPED_TRACE(t.Nimi);
      TForm* ikkuna = nullptr;
      t.Avaa(ikkuna);
      ASSERT_TRUE(ikkuna);
      std::unique_ptr<TForm> omistus(ikkuna);
      auto* f = dynamic_cast<TCustomRyhCtrlForm*>(ikkuna);
      ASSERT_TRUE(f);
      // The table holds unscaled heights; at 96 dpi 450 stays 450, and at a higher setting both
      // sides grow alike.
      EXPECT_EQ(f->Height(), ScaleByDpi(t.Korkeus));
      EXPECT_EQ(f->Lista()->Moodi(), ryhNormaali);
      EXPECT_EQ(f->Lista()->OwnerForm(), f);
      // The duration mode is compared only for the two windows of height 450; the list of repeated
      // placements, at 350, is left out.
      if (t.Korkeus == 450) {
        EXPECT_EQ(f->Lista()->KestoMode(), odotettu);
      }
    }
  }
}

// The entity grids' group-hours and work-time-type commands and the lesson
// editor's all-hours command open these list windows.
TEST(PalkkiAvaajat, TheGridsAndTheEditorOpenTheListWindows) {
  KetjuKoulu S;
  TRyhma* g = S.Ryhmat[0];
  TPalkki* a = S.Ketju({g}, SkMurto(2), S.J1);
  // A group of the other-work kind, without a course. It opens in the same grid class as an
  // ordinary group, and IsMuutaTyota tells the two apart.
  TRyhma* muu = S.K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("Kokoukset"), QString());
  auto* ope = static_cast<TOpettaja*>(S.Ope[0]);
  TTALaji* laji = S.K->CreateTALaji(QStringLiteral("Opetus"));
  ASSERT_TRUE(laji->ChangeOpettaja(ope));
  S.K->HandleChanges();
  TVakriIkkunaPalvelut palvelut;

  // Runs the same command on an ordinary group and on the other-work group, each with a window of
  // its own.
  for (TRyhma* r : {g, muu}) {
    SCOPED_TRACE(r->Caption().toStdString());
    TForm* ikkuna = nullptr;
    palvelut.AvaaRyhmanPalkit(ikkuna, S.K, r, true);
    std::unique_ptr<TForm> omistus(ikkuna);
    auto* f = dynamic_cast<TCustomRyhCtrlForm*>(ikkuna);
    ASSERT_TRUE(f);
    auto* grid = dynamic_cast<TNaytaRyhmanPalkitTiedotCtrl*>(f->Lista());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->IsMuutaTyota(), r == muu) << "other work has its own columns";
    EXPECT_EQ(f->Kohde(), r);
  }

  // A work-time type stands for its teacher.
  TForm* lajit = nullptr;
  // The type is passed in, but the window's target becomes the teacher, and the type is found
  // among the rows.
  palvelut.AvaaOpettajanTALajit(lajit, S.K, laji, true);
  std::unique_ptr<TForm> omistus2(lajit);
  auto* fl = dynamic_cast<TCustomRyhCtrlForm*>(lajit);
  ASSERT_TRUE(fl);
  EXPECT_TRUE(dynamic_cast<TNaytaTALajiTiedotCtrl*>(fl->Lista()));
  EXPECT_EQ(fl->Kohde(), ope);
  EXPECT_GE(fl->Oliot()->IndexOf(VakriItem(laji)), 0);

  // The editor's window is made on the first call and kept; shown even
  // though the editor never asks for a new one.
  TForm* kaikki = nullptr;
  // This command has no argument for asking for a new window, so the null pointer alone makes it
  // create one.
  palvelut.AvaaKaikkiPalkit(kaikki, S.K, a, QByteArray());
  std::unique_ptr<TForm> omistus3(kaikki);
  auto* fk = dynamic_cast<TCustomRyhCtrlForm*>(kaikki);
  ASSERT_TRUE(fk);
  EXPECT_TRUE(fk->Visible());
  EXPECT_TRUE(dynamic_cast<TNaytaPalkitSijoitusTiedotCtrl*>(fk->Lista()));
  EXPECT_GE(fk->Oliot()->IndexOf(VakriItem(a)), 0);
  TForm* sama = kaikki;
  // Passing a null bar must neither close nor replace the window, since omistus3 still owns it.
  palvelut.AvaaKaikkiPalkit(kaikki, S.K, nullptr, QByteArray());
  EXPECT_EQ(kaikki, sama);
  EXPECT_EQ(fk->Oliot()->Count(), 0) << "nothing edited: the open window is emptied";
}

}  // namespace

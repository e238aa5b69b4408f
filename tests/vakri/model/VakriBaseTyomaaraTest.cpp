#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"

namespace {

struct TyomaaraKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  TyomaaraKoulu() {
    K->SetIdx(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  }
  ~TyomaaraKoulu() { delete K; }
};

TEST(VakriBaseTyomaara, MinutesOfPlacedAndUnplacedBars) {
  TyomaaraKoulu f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  TJakso* syksy = f.K->CreateJakso(jj, QStringLiteral("1"), 45000, 45133);
  syksy->SetLaskennallinenPituus(MakeMurto(19, 1, true));
  TJakso* vuosi = f.K->CreateJakso(jj, QStringLiteral("2"), 45000, 45266);
  vuosi->SetLaskennallinenPituus(MakeMurto(38, 1, true));
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  TPalkki* p = g->CreatePalkki();
  p->SetIsLahiopetus(false);
  p->SetVvt(MakeMurto(3, 4, true));
  p->SetJakso(syksy);
  p->SetPaiva(1);
  for (int i = 0; i < 17; ++i) p->Paivat.push_back(45004 + 7 * i);

  f.K->SetLaskeExactTyomaaraPaivat(false);
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(p, false, nullptr, false), 855.0);
  f.K->SetLaskeExactTyomaaraPaivat(true);
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(p, false, nullptr, false), 765.0);

  // Unplaced and unperiodised contact teaching counts its hours once.
  TPalkki* l = g->CreatePalkki();
  l->SetIsLahiopetus(true);
  l->SetVvt(MakeMurto(5, 2, true));
  EXPECT_EQ(f.K->LaskePalkinTyomaaraPaivat(l, false, nullptr), MurtoOne());
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(l, false, nullptr, false), 150.0);
  // Negative hours without a period count only when asked.
  l->SetVvt(MakeMurto(-1, 1, true));
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(l, false, nullptr, false), 0.0);
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(l, false, nullptr, true), -60.0);

  EXPECT_EQ(f.K->LaskeJaksoChangeVvt(MakeMurto(2, 1, true), syksy, vuosi), MakeMurto(1, 1, true));
  EXPECT_EQ(f.K->LaskeJaksoChangeVvt(MakeMurto(2, 1, true), syksy, nullptr), MakeMurto(2, 1, true));
  EXPECT_EQ(f.K->LaskeJaksoChangeVvt(MakeMurto(2, 1, true), syksy, syksy), MakeMurto(2, 1, true));
}

TEST(VakriBaseTyomaara, SchoolDefaultsModesAndAccounts) {
  TyomaaraKoulu f;
  EXPECT_EQ(f.K->MinSijoitteluMinsPerVvtTaiOletus(), 45);
  EXPECT_EQ(f.K->OpetustyoViikotTaiOletus(), MakeMurto(38, 1, false));
  EXPECT_EQ(f.K->JaksotusKerroin(), MurtoOne());
  f.K->SetJaksotusKerroinRaw(1);
  EXPECT_EQ(f.K->JaksotusKerroin(), MurtoOne());
  f.K->SetJaksotusKerroinRaw(MakeMurto(1, 2, true));
  EXPECT_EQ(f.K->JaksotusKerroin(), MakeMurto(1, 2, true));

  f.K->SetTAMoodiOpetus(2);
  f.K->SetTAMoodiMuuTyo(4);
  for (uint8_t t : {vakrityyppi::Ryhma, vakrityyppi::Palkki, vakrityyppi::VirtuaaliPalkki, vakrityyppi::Kurssi})
    EXPECT_EQ(f.K->TAMoodi(t), 2) << int(t);
  for (uint8_t t : {vakrityyppi::Varaus, vakrityyppi::MuuTyoPalkki, vakrityyppi::MuuTehtava})
    EXPECT_EQ(f.K->TAMoodi(t), 4) << int(t);
  EXPECT_EQ(f.K->TAMoodiCaption(vakrityyppi::Palkki), TAMoodiNimi(2));

  EXPECT_TRUE(f.K->IsTALajiNimiOletus(QString()));
  EXPECT_TRUE(f.K->IsTALajiNimiOletus(f.K->TALajiCaption()));
  EXPECT_FALSE(f.K->IsTALajiNimiOletus(QStringLiteral("Muu")));

  // Counted course types without account identifiers: contact teaching only.
  TKurssiTyyppi* a = f.K->CreateKurssityyppi(QStringLiteral("A"));
  a->SetOpetusTyoKerroin(MurtoOne());
  std::unique_ptr<TSafeStringList> t = f.K->GetTiliTunnisteet();
  ASSERT_EQ(t->Count(), 1);
  EXPECT_EQ(t->Strings(0), QStringLiteral("Lähiopetus"));
}

TEST(VakriBaseTyomaara, PlacementHoursFromLessonsOrMinutes) {
  TyomaaraKoulu f;
  int32_t alkaa = 0, kesto = 90;
  EXPECT_EQ(f.K->LaskePalkinSijoitettavaVvt(nullptr, nullptr, alkaa, kesto), MakeMurto(3, 2, true));
  TPalkki* v = f.K->CreateVaraus(nullptr);
  EXPECT_EQ(f.K->LaskePalkinSijoitettavaVvt(v, nullptr, alkaa, kesto), MakeMurto(3, 2, true));
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"));
  TPalkki* p = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString())->CreatePalkki();
  EXPECT_EQ(f.K->LaskePalkinSijoitettavaVvt(p, nullptr, alkaa, kesto), MurtoZero());  // no default grid
}

TEST(VakriBaseTyomaara, WorkTimeTypesOfTeachers) {
  TyomaaraKoulu f;
  TResurssi* a = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("A"), QStringLiteral("A"), {}, {}, {}, {}, {});
  TResurssi* b = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("B"), QStringLiteral("B"), {}, {}, {}, {}, {});
  TTALaji* ta = f.K->CreateTALaji(QStringLiteral("Opetus"));
  ta->ChangeOpettaja(static_cast<TOpettaja*>(a));
  TTALaji* tb = f.K->CreateTALaji(QStringLiteral("Ohjaus"));
  tb->ChangeOpettaja(static_cast<TOpettaja*>(b));
  TVakriKoulu muu;
  b->CreateToisenKoulunTALaji(&muu, QStringLiteral("Muualla"));
  EXPECT_EQ(f.K->TALajitLista(false)->Count(), 2);
  std::unique_ptr<TSafeTList> kaikki = f.K->TALajitLista(true);
  EXPECT_EQ(kaikki->Count(), 3);
  for (int i = 1; i < kaikki->Count(); ++i)
    EXPECT_LE(f.K->CompareLongCaption(kaikki->Items(i - 1), kaikki->Items(i)), 0);
}

}  // namespace

// The lists beside the placement grid over the demo school: the bar list's
// columns from the stored layout, its popup states and row colours, the
// reservation list's rows and the missing-resources list's kinds.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>
#include <set>

#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijVaikeus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/views/VakriVarit.h"
#include "support/LogLevelScope.h"

namespace {

// A column-settings record: length 8, number, width, position.
QByteArray Tietue(int Nro, int Koko, int Paikka) {
  QByteArray r;
  for (int v : {8, Nro, Koko, Paikka}) {
    r += static_cast<char>(v & 0xFF);
    r += static_cast<char>((v >> 8) & 0xFF);
  }
  return r;
}

class PalkkiListaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    Vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
    K = Vienti->Koulu();
    Hakija = std::make_unique<TVakriHakija>();
    Hakija->SetKoulu(K);
    SetVakriHakija(Hakija.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([this](int32_t Nro) { return Oikeudet.count(Nro) > 0; });
    SetVakriUser(std::move(u));
    Luokka = VakriOlioAs<TRyhma>(K->Luokat(), 0);
    Jakso = K->DefaultJakso();
    form.SetBounds(0, 0, 900, 300);
  }
  void TearDown() override {
    if (Haku) Hakija->FreeHaku(&Kutsuja, Haku);
    SetVakriUser(nullptr);
    SetVakriHakija(nullptr);
    Hakija.reset();
    Vienti.reset();
  }
  std::unique_ptr<TCustomPalkkiLista> UusiLista() {
    auto l = std::make_unique<TCustomPalkkiLista>(&form);
    l->SetParent(&form);
    l->SetBounds(0, 0, 880, 280);
    l->SetKoulu(K);
    l->Init();
    return l;
  }
  // The class's chains still to place in the default period, as the
  // placement window adds them.
  void Tayta(TCustomPalkkiLista* L) {
    Haku = Hakija->AddSijVaikeusHaku(&Kutsuja, K, OlioIdx(Luokka), OlioIdx(K->DefaultGrid()), OlioIdx(Jakso),
                                     smSijoittamatta, true, true);
    L->SetSelectedJakso(Jakso);
    L->SetSijoitusJakso(Jakso);
    int rivi = 0;
    for (int i = 0; i < Haku->Tulokset()->Count(); ++i)
      L->AddOlio(static_cast<TObject*>(Haku->Tulokset()->Items(i)), rivi++);
    L->Clear(rivi);
    L->SetIndexLuokka(Luokka);
  }
  std::vector<int> Numerot(TCustomRyhCtrl* L) {
    std::vector<int> n;
    for (int i = 0; i < L->SarakeCount(); ++i) n.push_back(L->Sarake(i)->Nro());
    return n;
  }

  std::unique_ptr<TCliKantaExport> Vienti;
  TVakriKoulu* K = nullptr;
  std::unique_ptr<TVakriHakija> Hakija;
  TSijVaikeusHaku* Haku = nullptr;
  TObject Kutsuja;
  TRyhma* Luokka = nullptr;
  TJakso* Jakso = nullptr;
  std::set<int32_t> Oikeudet{13, 18, 19};
  TForm form;
};

TEST_F(PalkkiListaTest, StoredLayoutPicksColumnsWidthsAndOrder) {
  {
    std::unique_ptr<TCustomPalkkiLista> l = UusiLista();
    EXPECT_EQ(Numerot(l.get()), (std::vector<int>{900, 901, 902, 909, 903, 904, 905, 906, 907, 908, 910}));
    EXPECT_EQ(l->Sarake(0)->Width(), 50);
    EXPECT_NE(l->TuntiSarake(), nullptr);
    EXPECT_NE(l->SijoitettuSarake(), nullptr);
    EXPECT_EQ(l->NimiSarake(), l->Sarake(1));
  }
  // Teachers first at the stored width 0 (the default), the edge-lesson
  // column shown at 80, the difficulty and hours columns hidden.
  K->SetSijSarStr(Tietue(906, 0, 1) + Tietue(915, 80, 2) + Tietue(900, -1, 3) + Tietue(902, -1, 4));
  std::unique_ptr<TCustomPalkkiLista> l = UusiLista();
  const std::vector<int> n = Numerot(l.get());
  ASSERT_GE(n.size(), 3u);
  EXPECT_EQ(n[0], 906);
  EXPECT_EQ(n[1], 915);
  EXPECT_EQ(l->Sarake(0)->Width(), 100);
  EXPECT_EQ(l->Sarake(1)->Width(), 80);
  EXPECT_EQ(std::count(n.begin(), n.end(), 900), 0);
  EXPECT_EQ(l->TuntiSarake(), nullptr);
  // The name column is always there.
  EXPECT_EQ(std::count(n.begin(), n.end(), 901), 1);
}

TEST_F(PalkkiListaTest, PopupWithoutRowDisablesAndHidesTheCommands) {
  std::unique_ptr<TCustomPalkkiLista> l = UusiLista();
  Tayta(l.get());
  ASSERT_GT(l->Rivit()->Count(), 0);
  l->MenuPopup(l->MainMenu());
  EXPECT_FALSE(l->FNaytaOppilaatMenu->Enabled());
  for (TMenuItem* m : {l->FJaaKahteenMenu, l->FIrrotaTuntejaMenu, l->FMuutaKestoaMenu, l->FSiirraToiseenMenu,
                       l->FSiirraSeuraavaanMenu, l->FYhdistaMenu, l->FPoistaNegativeMenu, l->FOminaisuudetMenu})
    EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
  for (TMenuItem* m : {l->FSijoitaPositioonMenu, l->FNaytaPalkinJaksoMenu, l->FYhdistaTarjMenu,
                       l->FAvaaSelkarRekMenu, l->FAvaaSelkarArvRekMenu, l->FNaytaOpettajaMenu, l->FNaytaHuoneMenu,
                       l->FNaytaLuokkaMenu})
    EXPECT_FALSE(m->Visible()) << m->Caption().toStdString();

  // A chosen row: its commands follow the rights.
  l->SetSelectedOlio(static_cast<TObject*>(l->Rivit()->Items(0)));
  l->MenuPopup(l->MainMenu());
  EXPECT_TRUE(l->FNaytaOppilaatMenu->Enabled());
  EXPECT_TRUE(l->FOminaisuudetMenu->Enabled());
  EXPECT_TRUE(l->FMuutaKestoaMenu->Enabled());
  // A class is shown: its teachers and rooms, no class submenu; one
  // teacher makes the submenu a command of its own.
  EXPECT_FALSE(l->FNaytaLuokkaMenu->Visible());
  EXPECT_TRUE(l->FNaytaOpettajaMenu->Visible());
  EXPECT_EQ(l->FNaytaOpettajaMenu->Count(), 0);
  // The item names its teacher by index, found again when clicked.
  EXPECT_NE(K->FindOlio(static_cast<uint32_t>(l->FNaytaOpettajaMenu->Tag()), vakrityyppi::Opettaja), nullptr);
  Oikeudet = {};
  l->MenuPopup(l->MainMenu());
  EXPECT_FALSE(l->FOminaisuudetMenu->Enabled());
  EXPECT_FALSE(l->FMuutaKestoaMenu->Enabled());

  // Ctrl+V on a bar without a rotating-lesson position raises nothing.
  int kutsuja = 0;
  l->OnSijoitaPositioonClick = [&](TObject*) { ++kutsuja; };
  Oikeudet = {13};
  l->FSijoitaPositioonMenu->Click();
  EXPECT_EQ(kutsuja, 0);
  EXPECT_FALSE(l->FSijoitaPositioonMenu->Visible());
  // The row's bar gets a position: Ctrl+V typed on the list raises the
  // command although the last look hid it.
  TPalkki* p = l->KomennonPalkki();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->Ryhma(), nullptr);
  p->Ryhma()->SetKiertoTuntiPositio(K->CreateKiertoTuntiPositio(QStringLiteral("P1")));
  // A period of weeks: exam weeks take no rotating positions.
  const TMurtoLuku pituus = Jakso->LaskennallinenPituus();
  Jakso->SetLaskennallinenPituus(MurtoOne());
  ASSERT_FALSE(l->SijoitusJakso()->IsKoeViikko());
  form.Show();
  QTest::keyClick(l->Widget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(kutsuja, 1);
  EXPECT_TRUE(l->FSijoitaPositioonMenu->Visible());
  p->Ryhma()->SetKiertoTuntiPositio(nullptr);
  QTest::keyClick(l->Widget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(kutsuja, 1);
  Jakso->SetLaskennallinenPituus(pituus);
}

TEST_F(PalkkiListaTest, RowColoursAndSelectionByBar) {
  std::unique_ptr<TCustomPalkkiLista> l = UusiLista();
  Tayta(l.get());
  ASSERT_GT(l->Rivit()->Count(), 0);
  auto* k = static_cast<TPalkkiKetju*>(static_cast<TObject*>(l->Rivit()->Items(0)));
  EXPECT_EQ(l->GetTekstiVari(k), k->JarjLkm() == 0 ? VakriVarit().clRyhEiKohdeText : VakriVarit().clRyhText);
  TPalkkiKetju vieras;
  EXPECT_EQ(vieras.JarjLkm(), 0);
  EXPECT_EQ(l->GetTekstiVari(&vieras), VakriVarit().clRyhEiKohdeText);

  // The bars of the rows; a buffer of a row's bar selects that row, a
  // buffer of something else selects nothing.
  const std::vector<TPalkki*> palkit = l->RivienPalkit();
  ASSERT_EQ(static_cast<int>(palkit.size()), l->Rivit()->Count());
  QByteArray buf;
  const uint32_t idx = palkit.back()->Idx();
  buf.append(reinterpret_cast<const char*>(&idx), 4);
  const uint32_t luokka = Luokka->Idx();
  buf.append(reinterpret_cast<const char*>(&luokka), 4);
  l->SetValitutOliotBuffer(buf);
  ASSERT_EQ(l->ValitutOliot()->Count(), 1);
  EXPECT_EQ(static_cast<TPalkkiKetju*>(static_cast<TObject*>(l->ValitutOliot()->Items(0)))->OrigPalkki(),
            palkit.back());

  // The grid's placeable rows.
  EXPECT_FALSE(l->SijMahdollinen(k));
  l->FSijMahdollisuudet.push_back(k->OrigPalkki());
  EXPECT_TRUE(l->SijMahdollinen(k));
  l->SetSelectedOlio(k);
  EXPECT_TRUE(l->IsValittuRivi());
  l->ClearValittuRivi();
  EXPECT_FALSE(l->IsValittuRivi());
}

// A chain's name keeps the dots of its capitals: "ÄI…" is not drawn as
// "AI…", and nothing of the text is cut at the row's top.
TEST_F(PalkkiListaTest, ChainNamesDrawTheAccentsOfCapitals) {
  std::unique_ptr<TCustomPalkkiLista> l = UusiLista();
  Tayta(l.get());
  form.Show();
  TPalkkiKetju* ketju = nullptr;
  TRyhma* ryhma = nullptr;
  for (int i = 0; i < l->Rivit()->Count() && !ryhma; ++i) {
    auto* k = static_cast<TPalkkiKetju*>(static_cast<TObject*>(l->Rivit()->Items(i)));
    TPalkki* p = k->OrigPalkki();
    if (p && p->Ryhma() && p->Ryhma()->Lyhenne().startsWith(QStringLiteral("Ä"))) ketju = k, ryhma = p->Ryhma();
  }
  ASSERT_NE(ryhma, nullptr);
  TRyhSarake* nimi = l->NimiSarake();
  ASSERT_NE(nimi, nullptr);
  const auto solu = [&] {
    l->Invalidate();
    Application->ProcessMessages();
    const QImage kuva = l->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int alku = -1, loppu = -1;
    for (int y = 0; y < kuva.height(); ++y)
      if (l->OlioAt(y) == ketju) {
        if (alku < 0) alku = y;
        loppu = y;
      }
    return kuva.copy(QRect(nimi->Left() + 1, alku, nimi->Width() - 2, std::max(0, loppu - alku + 1)));
  };
  // The first line of the cell that has ink on it.
  const auto musteenYla = [](const QImage& Kuva) {
    for (int y = 0; y < Kuva.height(); ++y)
      for (int x = 0; x < Kuva.width(); ++x)
        if (qGray(Kuva.pixel(x, y)) < 128) return y;
    return -1;
  };
  const QString lyhenne = ryhma->Lyhenne();
  const QImage ae = solu();
  ryhma->SetLyhenne(QStringLiteral("A") + lyhenne.mid(1));
  const QImage a = solu();
  ryhma->SetLyhenne(lyhenne);
  ASSERT_FALSE(ae.isNull());
  ASSERT_EQ(a.size(), ae.size());
  ASSERT_GT(musteenYla(a), 0);
  EXPECT_LT(musteenYla(ae), musteenYla(a)) << "the dots of Ä stand above the letters";
  const QRgb tausta = ae.pixel(ae.width() - 1, 0);
  for (int x = 0; x < ae.width(); ++x) EXPECT_EQ(ae.pixel(x, 0), tausta) << x;
}

TEST_F(PalkkiListaTest, CatalogueOffersBothGroups) {
  std::unique_ptr<TCustomPalkkiLista> l = UusiLista();
  std::unique_ptr<TSafeStringList> c(l->ValittavatSarakkeet(QString()));
  ASSERT_EQ(c->Count(), 24 + 6);
  EXPECT_EQ(c->Strings(0), QStringLiteral("900,\"Sijoituksen vaikeus\",\"Sijoittelu\",\"\""));
  EXPECT_EQ(c->Strings(24), QStringLiteral("1400,\"Opettaja/opetustila puuttuu\",\"Resursseja puuttuu\",\"\""));
}

TEST_F(PalkkiListaTest, ReservationListRowsAndColumns) {
  TVarausLista l(&form);
  l.SetParent(&form);
  l.SetKoulu(K);
  {
    testsupport::TLogLevelScope taso(llNone);
    l.CreateSarakkeet(nullptr);
  }
  ASSERT_EQ(l.SarakeCount(), 4);
  EXPECT_EQ(l.Sarake(0)->Caption(), QStringLiteral("Lyh."));
  EXPECT_EQ(l.Sarake(3)->Caption(), QStringLiteral("Huomioi työmäärissä"));

  TSijoitusTyyppi* a = K->CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("KOK"));
  a->SetSalliVaraus(true);
  TSijoitusTyyppi* b = K->CreateSijoitustyyppi(QStringLiteral("Koulutus"), QStringLiteral("KOU"));
  b->SetSalliVaraus(false);
  l.PaivitaLista();
  ASSERT_GE(l.Rivit()->Count(), 2);
  // The reserved-placement type is listed though it does not allow
  // reservations itself.
  K->VarattuSijoitus()->SetSalliVaraus(false);
  l.PaivitaLista();
  EXPECT_GE(l.Rivit()->IndexOf(K->VarattuSijoitus()), 0);
  EXPECT_EQ(l.Rivit()->IndexOf(b), -1);
  l.SetSelectedOlio(a);
  l.PaivitaLista();
  EXPECT_EQ(l.SelectedOlio(), a);
  // A type that stops allowing reservations leaves, and so does the choice.
  a->SetSalliVaraus(false);
  l.PaivitaLista();
  EXPECT_EQ(l.Rivit()->IndexOf(a), -1);
  EXPECT_EQ(l.SelectedOlio(), nullptr);
}

TEST_F(PalkkiListaTest, MissingResourcesKindsAndPopup) {
  TTyhjatResLista l(&form);
  l.SetParent(&form);
  l.SetKoulu(K);
  l.Init();
  l.SetOlioTyyppi(2);
  ASSERT_NE(l.TyhResSarake(), nullptr);
  EXPECT_EQ(l.TyhResSarake()->Caption(), QStringLiteral("Opettaja puuttuu"));
  EXPECT_EQ(l.MainMenu()->Items()->Items(0), l.FOpettajaTyhjaMenu);
  EXPECT_TRUE(l.MainMenu()->Items()->Items(3)->IsLine());

  int haut = 0;
  QString otsikkoHaussa;
  l.OnHaeTyhjatClick = [&](TObject*) {
    ++haut;
    otsikkoHaussa = l.TyhResSarake()->Caption();
  };
  l.FOpetustilaTyhjaMenu->Click();
  EXPECT_EQ(haut, 1);
  EXPECT_EQ(l.OlioTyyppi(), 3);
  EXPECT_EQ(otsikkoHaussa, QStringLiteral("Opetustila puuttuu"));

  l.MenuPopup(l.MainMenu());
  EXPECT_TRUE(l.FOpetustilaTyhjaMenu->Checked());
  EXPECT_FALSE(l.FOpettajaTyhjaMenu->Checked());
  for (TMenuItem* m : {l.FMuutaKestoaMenu, l.FIrrotaTuntejaMenu, l.FSiirraToiseenMenu, l.FSiirraSeuraavaanMenu,
                       l.FYhdistaMenu, l.FPoistaNegativeMenu, l.FJaaKahteenMenu})
    EXPECT_FALSE(m->Visible());
}

// Rows that are not editable together disable the teacher timetable item;
// the next popup over one row has it enabled again.
TEST_F(PalkkiListaTest, MissingResourcesTeacherItemComesBackForTheNextRows) {
  TTyhjatResLista l(&form);
  l.SetParent(&form);
  l.SetBounds(0, 0, 880, 280);
  l.SetKoulu(K);
  l.Init();
  Tayta(&l);
  const bool vanha = TSijCtrl::MuokkaaVainIdenttisia;
  TSijCtrl::MuokkaaVainIdenttisia = true;
  TSafeTList* rivit = l.Rivit();
  ASSERT_GE(rivit->Count(), 2);
  auto rivi = [rivit](int i) { return static_cast<TObject*>(rivit->Items(i)); };
  auto crc = [&](int i) { return TCustomPalkkiLista::RivinKetju(rivi(i))->OrigPalkki()->Crc(); };
  int toinen = -1;
  for (int i = 1; i < rivit->Count(); ++i)
    if (crc(i) != crc(0)) toinen = i;
  ASSERT_GE(toinen, 0);
  // Two rows of differing selections chosen, the first under the command.
  l.SetSelectedOlio(rivi(0));
  l.ValitutOliot()->Clear();
  l.ValitutOliot()->Add(rivi(0));
  l.ValitutOliot()->Add(rivi(toinen));
  ASSERT_FALSE(l.IdenticalValinnat());
  l.MenuPopup(l.MainMenu());
  EXPECT_FALSE(l.FNaytaOpettajaMenu->Enabled());
  l.SetSelectedOlio(rivi(0));
  l.ValitutOliot()->Clear();
  l.ValitutOliot()->Add(rivi(0));
  l.MenuPopup(l.MainMenu());
  EXPECT_TRUE(l.FNaytaOpettajaMenu->Visible());
  EXPECT_TRUE(l.FNaytaOpettajaMenu->Enabled());
  TSijCtrl::MuokkaaVainIdenttisia = vanha;
}

}  // namespace

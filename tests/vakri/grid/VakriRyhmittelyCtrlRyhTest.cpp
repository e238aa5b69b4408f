// The grouping grid and its lego grid over a small school of two classes:
// hour columns and their sums, the lego slots, the menu's enabling, the
// combining drag and the grouping modes with the side panel's choice grid.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <memory>
#include <vector>

#include "platform/ComCtrls.h"
#include "support/VakriTestiPalvelut.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/grid/RyhCtrlTestSupport.h"
#include "Utils/Log.h"
#include "vakri/grid/VakriRyhmittelyCtrlLego.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "controls/CliGfxUtils.h"
#include "controls/OptionReq.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/model/VakriUser.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/views/VakriVarit.h"
#include "support/LogLevelScope.h"

using ryhctrltest::Pikseli;
using ryhctrltest::RenderDir;
using ryhctrltest::Rgb;

namespace {

class RyhTest : public ::testing::Test {
 protected:
  RyhTest() {
    FPalvelut.OnLuoApuValintaCtrl = LuoApuValintaCtrl;
    SetVakriUser(std::make_unique<TVakriUser>());
    VakriUser()->SetOnVakriSallittu([](int32_t) { return true; });
    form.SetBounds(0, 0, 900, 420);
    grid = new TRyhCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 560, 300);
    grid->SetKoulu(S.K);
    grid->SetMultiSelect(true);
    grid->SetDragEnabled(true);
    grid->CreateMenus();
    // The side panel's controls, as the grouping window gives them.
    paneeli = new TPanel(&form);
    paneeli->SetParent(&form);
    paneeli->SetBounds(600, 0, 280, 400);
    tabit = new TTabControl(&form);
    tabit->SetParent(paneeli);
    tabit->SetBounds(0, 20, 280, 300);
    toiminto = new TButton(&form);
    toiminto->SetParent(paneeli);
    optio = new TCheckBox(&form);
    optio->SetParent(paneeli);
    edit1 = new TEdit(&form);
    edit1->SetParent(paneeli);
    edit2 = new TEdit(&form);
    edit2->SetParent(paneeli);
    TRyhApuLista& a = grid->ApuLista();
    a.Paneeli = paneeli;
    a.KurCtrl = tabit;
    a.Toiminto = toiminto;
    a.Optio = optio;
    a.Edit1 = edit1;
    a.Edit2 = edit2;
    form.Show();
  }
  ~RyhTest() override {
    form.Hide();
    Application->ProcessMessages();
    SetVakriUser(nullptr);
  }
  testsupport::TVakriTestiPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};

  TPalkkiKetju* Lisaa(TPalkki* Head, TVakriBaseClass* Kohde = nullptr) {
    // Object indices as the server gives them (a click remembers its row by one).
    for (TPalkki* p = Head; p; p = p->KetjuNext)
      if (p->Idx() == 0) p->SetIdx(++seuraavaIdx);
    ketjut.push_back(UusiKetju(Head, Kohde));
    grid->AddOlio(ketjut.back().get());
    return ketjut.back().get();
  }
  int RiviY(int Rivi) const { return grid->PiirtoRect().Top + Rivi * grid->Rivikorkeus() + grid->Rivikorkeus() / 2; }
  void Paina(int Rivi, TMouseButton Nappi = mbLeft, int X = 20) {
    SendMouseDown(grid, Nappi, {}, X, RiviY(Rivi));
    SendMouseUp(grid, Nappi, {}, X, RiviY(Rivi));
  }
  TSafeTList* Valinta() { return grid->ApuLista().ValCtrl->ValitutOliot(); }

  KetjuKoulu S;
  TForm form;
  TRyhCtrl* grid = nullptr;
  TPanel* paneeli = nullptr;
  TTabControl* tabit = nullptr;
  TButton* toiminto = nullptr;
  TCheckBox* optio = nullptr;
  TEdit* edit1 = nullptr;
  TEdit* edit2 = nullptr;
  std::vector<std::unique_ptr<TPalkkiKetju>> ketjut;
  uint32_t seuraavaIdx = 50000;
};

TMurtoLuku M(int N, int D = 1) { return MakeMurto(N, D, true); }

// A chain row names the course and placement types of its pieces, in
// piece order, a piece without one giving an empty name.
TEST_F(RyhTest, TypeColumnsOfAChainRowJoinItsPiecesTypes) {
  TKurssiTyyppi lukio;
  lukio.SetNimi(QStringLiteral("Lukio"));
  TSijoitusTyyppi kokous;
  kokous.SetLyhenne(QStringLiteral("KOK"));
  TKurssiTyyppi* vanha = S.Ryhmat[0]->KurssiTyyppi();
  S.Ryhmat[0]->SetKurssiTyyppi(&lukio);
  TPalkkiKetju* k = Lisaa(S.Ketju({S.Ryhmat[0], S.Ryhmat[1]}, M(2), S.J1));
  ASSERT_EQ(k->PalkkiPalat()->Count(), 2);
  k->Pala(1)->SetPalkinSijoitusTyyppi(&kokous);
  TKurssiTyyppiSarake kurssiTyyppi;
  TSijoitusTyyppiSarake sijoitusTyyppi;
  const QString toinen = k->Pala(1)->KurssiTyyppi(nullptr, false) ? k->Pala(1)->KurssiTyyppi(nullptr, false)->Nimi() : QString();
  EXPECT_EQ(kurssiTyyppi.GetInfo(k), QStringLiteral("Lukio/") + toinen);
  EXPECT_TRUE(sijoitusTyyppi.GetInfo(k).endsWith(QStringLiteral("/KOK"))) << sijoitusTyyppi.GetInfo(k).toStdString();
  k->Pala(1)->SetPalkinSijoitusTyyppi(nullptr);
  S.Ryhmat[0]->SetKurssiTyyppi(vanha);
}

// In a choice grid of the grouping window an unchosen student who chose the
// group's course is marked; other students keep the column's colour.
TEST_F(RyhTest, TheGroupingChoiceGridMarksStudentsWhoChoseTheGroupsCourse) {
  LataaVarit(nullptr, true);
  TForm f;
  auto* v = new TValintaRyhCtrl(&f);
  v->SetParent(&f);
  v->SetBounds(0, 0, 300, 200);
  v->SetKoulu(S.K);
  auto* nimi = new ryhctrltest::TNimiSarake;
  v->AddSarake(nimi, QStringLiteral("Nimi"), 100);
  TRyhma* g = S.Ryhmat[0];
  ASSERT_NE(g->Kurssi(), nullptr);
  auto* valinnut = static_cast<TOppilas*>(S.Opp[20]);
  auto* muu = static_cast<TOppilas*>(S.Opp[21]);
  TSafeTList* valinnat = g->Kurssi()->Valinnat();
  const bool oli = valinnat->IndexOf(valinnut) >= 0;
  if (!oli) valinnat->Add(valinnut);
  valinnat->Remove(muu);
  v->AddOlio(valinnut);
  v->AddOlio(muu);
  v->SetSelectedAliOlio(g);
  const TColor tavallinen = nimi->TaustaVari(muu);
  EXPECT_EQ(nimi->TaustaVari(valinnut), VakriVarit().clRyhSijoittamatonValinta);
  EXPECT_NE(tavallinen, VakriVarit().clRyhSijoittamatonValinta);
  if (!oli) valinnat->Remove(valinnut);
}

TEST_F(RyhTest, HourSumsCountContactTeachingByTheShareOfCountedChains) {
  struct Tapaus {
    const char* Nimi;
    int Ketjuja;
    int Lahi;
    bool VainKohde;
    const char* Summa;
  };
  // Three chains of which two are contact teaching: 3 div 2 = 1 gives the
  // weekly sum with " h"; four of which two: 4 div 2 = 2 gives the hour
  // sum; when no chain counts the sum of all is in parentheses.
  const Tapaus tapaukset[] = {
      {"3 div 2", 3, 2, false, "6 h"},
      {"4 div 2", 4, 2, false, "8"},
      {"none counts", 4, 2, true, "(8)"},
      {"no contact", 2, 0, false, "4"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    grid->Clear();
    grid->TyhjaaSarakkeet();
    ketjut.clear();
    grid->SetHuomioiVainKohde(t.VainKohde);
    auto* s = new TTuntiSarake;
    grid->AddSarake(s, QStringLiteral("T"), 60);
    for (int i = 0; i < t.Ketjuja; ++i) {
      TPalkki* p = S.Ketju({S.Ryhmat[static_cast<size_t>(i % 4)]}, M(2));
      p->SetIsLahiopetus(i < t.Lahi);
      // Ordered by a teacher none of the chains has: no chain counts.
      Lisaa(p, t.VainKohde ? S.Ope[0] : nullptr);
    }
    QString summa;
    s->LaskeTuntiSumma(summa);
    EXPECT_EQ(summa, QString::fromUtf8(t.Summa));
    // Without a period a contact-teaching chain shows its value with " h".
    EXPECT_EQ(s->GetInfo(ketjut.front().get()), t.Lahi > 0 ? QStringLiteral("2 h") : QStringLiteral("2"));
  }
  // A chain without hours shows nothing, not "0".
  auto* s = new TJaksonTuntiSarake;
  grid->AddSarake(s, QStringLiteral("J"), 60);
  s->SetJakso(S.J1);
  EXPECT_EQ(s->GetInfo(ketjut.front().get()), QString());
  TPalkkiKetju* k = Lisaa(S.Ketju({S.Ryhmat[0], S.Ryhmat[1]}, M(3, 2), S.J1));
  EXPECT_EQ(s->GetInfo(k), QStringLiteral("1 1/2"));
  // Only a placed-hours column keeps a placement period.
  s->SetSijoitusJakso(S.J1);
  EXPECT_EQ(s->SijoitusJakso(), nullptr);
  TSijoitettuSarake sij;
  sij.SetSijoitusJakso(S.J1);
  EXPECT_EQ(sij.SijoitusJakso(), S.J1);
}

// The lesson editor as the grid sees it: open or not, and what it was
// handed last.
struct TEditoriPalvelut : testsupport::TVakriTestiPalvelut {
  bool Auki = false;
  int Avauksia = 0;
  std::vector<TObject*> Oliot;
  TJakso* Jakso = nullptr;
  TObject* Kohde = nullptr;
  bool EditoriAuki() override { return Auki; }
  void AvaaEditori(TRyhCtrl*, TSafeTList* L, TJakso* J, TObject* K) override {
    ++Avauksia;
    Oliot.clear();
    for (int i = 0; L && i < L->Count(); ++i) Oliot.push_back(static_cast<TObject*>(L->Items(i)));
    Jakso = J;
    Kohde = K;
  }
};

// "Ominaisuudet..." opens the lesson editor on the selected chain's bars of
// the period, and while the editor is open a click on another chain row
// hands it that chain.
TEST_F(RyhTest, TheLessonEditorFollowsTheClickedChainWhileItIsOpen) {
  TEditoriPalvelut editori;
  TVakriPalvelutScope scope{editori};
  grid->SetSelectedJakso(S.J1);
  auto* s = new TKetjuCaptionSarake;
  s->SetAllowSelect(true);
  grid->AddSarake(s, QStringLiteral("Palkit"), 200);
  TPalkkiKetju* eka = Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1), S.Ope[0]);
  TPalkkiKetju* toka = Lisaa(S.Ketju({S.Ryhmat[1]}, M(2), S.J1), S.Ope[0]);
  auto palkit = [](TPalkkiKetju* K) {
    std::vector<TObject*> v;
    for (TPalkki* p = K->OrigPalkki(); p; p = p->KetjuNext) v.push_back(p);
    return v;
  };
  // Closed editor: a click only selects.
  Paina(0);
  EXPECT_EQ(editori.Avauksia, 0);
  ASSERT_EQ(grid->SelectedOlio(), eka);
  grid->MenuPopup(nullptr);
  ASSERT_TRUE(grid->MenuOminaisuudet()->Visible());
  ASSERT_TRUE(grid->MenuOminaisuudet()->Enabled());
  grid->MenuOminaisuudet()->Click();
  ASSERT_EQ(editori.Avauksia, 1);
  EXPECT_EQ(editori.Oliot, palkit(eka));
  EXPECT_EQ(editori.Jakso, S.J1);
  EXPECT_EQ(editori.Kohde, S.Ope[0]);
  editori.Auki = true;
  Paina(1);
  ASSERT_GE(editori.Avauksia, 2);
  EXPECT_EQ(editori.Oliot, palkit(toka));
  EXPECT_EQ(grid->SelectedOlio(), toka);
}

// With the lesson editor open on identical lessons only, a Ctrl-press on
// another chain asks once per grid whether differing lessons may be edited
// together; only allowing it adds the chain.
TEST_F(RyhTest, WithTheEditorOpenACtrlPressAsksOnceWhetherDifferingLessonsMayBeEditedTogether) {
  TEditoriPalvelut editori;
  TVakriPalvelutScope scope{editori};
  const bool ennen = VainIdenttisetMassana();
  grid->SetSelectedJakso(S.J1);
  auto* s = new TKetjuCaptionSarake;
  s->SetAllowSelect(true);
  grid->AddSarake(s, QStringLiteral("Palkit"), 200);
  TPalkkiKetju* eka = Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1));
  TPalkkiKetju* toka = Lisaa(S.Ketju({S.Ryhmat[1]}, M(3), S.J1));
  auto ctrlPaina = [&](int Rivi) {
    SendMouseDown(grid, mbLeft, {ssCtrl}, 20, RiviY(Rivi));
    SendMouseUp(grid, mbLeft, {ssCtrl}, 20, RiviY(Rivi));
  };
  struct TTapaus {
    const char* Nimi;
    int Vaihtoehto;  // 0 identical only (the default), 1 differing allowed
    bool Lisatty;
  };
  for (const TTapaus& t : {TTapaus{"identical only", 0, false}, TTapaus{"differing allowed", 1, true}}) {
    SCOPED_TRACE(t.Nimi);
    VainIdenttisetMassana() = true;
    grid->SetHuomautaIfNotIdentical(true);
    TSafeTList alku;
    alku.Add(eka);
    grid->SetValitutOliot(&alku);
    editori.Auki = true;
    {
      TInteractionScript script;
      script.ExpectModal(QStringLiteral("Huomautus"), [&](TCustomForm& Form) {
        auto* r = dynamic_cast<TOptionRequForm*>(&Form);
        EXPECT_NE(r, nullptr);
        if (!r) return static_cast<int>(mrCancel);
        dynamic_cast<TRadioButton*>(r->Box(t.Vaihtoehto))->SetChecked(true);
        r->Ok->Click();
        return r->ModalResult();
      });
      ctrlPaina(1);
      EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
    }
    EXPECT_EQ(grid->ValitutOliot()->IndexOf(toka) >= 0, t.Lisatty);
    EXPECT_EQ(grid->ValitutOliot()->IndexOf(eka) >= 0, true);
    TInteractionScript hiljaa;
    ctrlPaina(1);
    EXPECT_TRUE(hiljaa.Log().isEmpty()) << "asked only once per grid";
  }
  VainIdenttisetMassana() = ennen;
}

// The pointer over the sum row shows the sum hint with the rows it counts:
// all rows, or those of the ordering class or resource by its short caption.
TEST_F(RyhTest, TheSumHintNamesTheCountedRowsByTheShortCaption) {
  grid->SetSelectedJakso(S.J1);
  auto* s = new TJaksonTuntiSarake;
  grid->AddSarake(s, QStringLiteral("Tunteja"), 100);
  s->SetJakso(S.J1);
  Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1));
  grid->SetShowSummat(true);
  auto* ope = static_cast<TOpettaja*>(S.Ope[0]);
  ope->SetNimi(QStringLiteral("Aalto"));
  ope->SetLyhenne(QStringLiteral("AAL"));
  ASSERT_NE(ope->Caption(), ope->LyhCaption());
  struct Tapaus {
    const char* Nimi;
    bool VainKohde;
    TRyhma* Luokka;
    TResurssi* Resurssi;
    QString Alue;
  };
  const Tapaus tapaukset[] = {
      {"all rows", false, nullptr, nullptr, QStringLiteral("Kaikki rivit")},
      {"ordering class", true, S.Lk7A, nullptr, QStringLiteral("7A")},
      {"ordering teacher", true, nullptr, ope, QStringLiteral("AAL")},
  };
  const TCursor osoitin = Screen->Cursor();
  int y = grid->PiirtoRect().Top + grid->RiviLkm() * grid->Rivikorkeus() + 2;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    grid->SetHuomioiVainKohde(t.VainKohde);
    grid->SetIndexMuuResurssi(t.Resurssi);
    grid->SetIndexLuokka(t.Luokka);
    // Each move lands on another pixel so that the grid reads it anew.
    SendMouseMove(grid, {}, 20, ++y);
    EXPECT_EQ(grid->Hint(), QStringLiteral("Jaksottaiset tuntimäärät<color=clGray> (") + t.Alue +
                                QStringLiteral(")</color>"));
  }
  // The sum row's help pointer is put back.
  Screen->SetCursor(osoitin);
}

TEST_F(RyhTest, LegoSlotWidthsAndTheStudentUnderThePointer) {
  TLuokka* iso = static_cast<TLuokka*>(S.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("9C"), QString()));
  for (int i = 0; i < 30; ++i) iso->AddOppResurssi(S.Res(vakrityyppi::Oppilas, QStringLiteral("X%1").arg(i)));
  TLuokka* tyhja =
      static_cast<TLuokka*>(S.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("9D"), QString()));
  struct Tapaus {
    TLuokka* Luokka;
    int Left;
    int Pyydetty;
    int Slot;
    int Leveys;
  };
  for (const Tapaus& t : {Tapaus{iso, 0, 100, 6, 181}, Tapaus{iso, 40, 100, 6, 180}, Tapaus{iso, 40, 300, 10, 300},
                          Tapaus{tyhja, 40, 100, 100, 100}, Tapaus{nullptr, 0, 3, 6, 7}}) {
    SCOPED_TRACE(t.Leveys);
    TLegoSarake l;
    l.SetLuokka(t.Luokka);
    l.SetLeft(t.Left);
    l.SetWidth(t.Pyydetty);
    EXPECT_EQ(l.LegoLeveys(), t.Slot);
    EXPECT_EQ(l.Width(), t.Leveys);
  }
  TLegoSarake l;
  l.SetLuokka(S.Lk7A);
  l.SetLeft(10);
  l.SetWidth(12 * 8);
  EXPECT_EQ(l.EtsiOppilas(0), S.Opp[0]);
  EXPECT_EQ(l.EtsiOppilas(8 * 11 + 7), S.Opp[11]);
  EXPECT_EQ(l.EtsiOppilas(8 * 12), nullptr);
  EXPECT_EQ(l.EtsiOppilas(-1), nullptr);
}

TEST_F(RyhTest, MenuEnablingOfCombiningAndDetaching) {
  grid->SetSelectedJakso(S.J1);
  TPalkkiKetju* yksi = Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1));
  TPalkkiKetju* kaksi = Lisaa(S.Ketju({S.Ryhmat[1], S.Ryhmat[2]}, M(2), S.J1));
  TPalkki* tarjotinPaa = S.Ketju({S.Ryhmat[3]}, M(2), S.J1);
  tarjotinPaa->SetTarjotin(S.K->CreateTarjotin(QStringLiteral("T")));
  TPalkkiKetju* tarjotin = Lisaa(tarjotinPaa);
  TPalkki* muu = S.Ketju({S.Ryhmat[0]}, M(2), S.J2);
  TPalkkiKetju* muuJakso = Lisaa(muu);
  TPalkkiKetju* toinenKoulu = Lisaa(S.Ketju({S.Ryhmat[1]}, M(2), S.J1));
  toinenKoulu->SetIsToisenKoulunKetju(true);
  TPalkkiKetju* muuTyo = Lisaa(S.Ketju({S.K->CreateMuuTyo(QStringLiteral("Kokous"))}, M(2), S.J1));
  struct Tapaus {
    const char* Nimi;
    TPalkkiKetju* Valittu;
    TPalkkiKetju* Korostettu;
    bool Yhdista;
    bool ErotaRyh;
  };
  const Tapaus tapaukset[] = {
      {"two chains", yksi, kaksi, true, false},
      {"same row", kaksi, kaksi, false, true},
      {"tray bar", yksi, tarjotin, false, false},
      {"no bar in the period", yksi, muuJakso, false, false},
      {"another school's chain", yksi, toinenKoulu, false, false},
      {"other work with teaching", yksi, muuTyo, false, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    grid->SetSelectedOlio(t.Valittu);
    grid->SetKorostettuRivi(grid->Oliot()->IndexOf(t.Korostettu));
    grid->MenuPopup(nullptr);
    EXPECT_EQ(grid->MenuYhdista()->Enabled(), t.Yhdista);
    EXPECT_EQ(grid->MenuErotaRyh()->Enabled(), t.ErotaRyh);
  }
  // One class: no detaching of classes.
  grid->SetSelectedOlio(yksi);
  grid->MenuPopup(nullptr);
  EXPECT_EQ(yksi->CachedLuokat()->Count() > 1, grid->MenuErotaLk()->Enabled());
  // Nothing selected: the grouping items hidden, "Valitse kaikki" shown.
  grid->SetSelectedOlio(nullptr);
  grid->SetValitutOliot(nullptr);
  grid->MenuPopup(nullptr);
  EXPECT_TRUE(grid->ValKaikki()->Visible());
  EXPECT_FALSE(grid->MenuYhdista()->Visible());
  EXPECT_FALSE(grid->MenuAvaaLuokka()->Visible());
  // Without the grouping right everything after the first item is disabled.
  VakriUser()->SetOnVakriSallittu([](int32_t Id) { return Id != 18; });
  grid->SetSelectedOlio(yksi);
  grid->SetKorostettuRivi(grid->Oliot()->IndexOf(kaksi));
  grid->MenuPopup(nullptr);
  EXPECT_FALSE(grid->MenuYhdista()->Enabled());
  (void)muu;
}

TEST_F(RyhTest, AGroupingSubmenuOfOneEntryIsADirectCommand) {
  grid->SetSelectedJakso(S.J1);
  // KU0.1's students are all of 7A: the class submenu holds one class.
  TPalkkiKetju* k = Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1));
  k->SetJarjKohde(S.Ope[0]);
  TPalkkiKetju* kaksi = Lisaa(S.Ketju({S.Ryhmat[2]}, M(2), S.J1));
  kaksi->SetJarjKohde(S.Ope[0]);
  TObject* lahettaja = nullptr;
  grid->OnAvaaRyhmittely = [&](TObject* Sender) { lahettaja = Sender; };
  grid->SetSelectedOlio(k);
  grid->MenuPopup(nullptr);
  TMenuItem* m = grid->MenuAvaaLuokka();
  ASSERT_TRUE(m->Visible());
  EXPECT_EQ(m->Count(), 0);
  EXPECT_EQ(S.K->FindOlio(static_cast<uint32_t>(m->Tag()), 0), S.Lk7A);
  m->Click();
  EXPECT_EQ(lahettaja, m);
  // Two classes: one item per class, sorted by caption.
  grid->SetSelectedOlio(kaksi);
  grid->MenuPopup(nullptr);
  ASSERT_EQ(m->Count(), 2);
  EXPECT_EQ(S.K->FindOlio(static_cast<uint32_t>(m->Items(0)->Tag()), 0), S.Lk7A);
  EXPECT_EQ(S.K->FindOlio(static_cast<uint32_t>(m->Items(1)->Tag()), 0), S.Lk7B);
  // The popup is not modal: a class deleted while it is open opens nothing.
  TMenuItem* ensimmainen = m->Items(0);
  TMenuItem* toinen = m->Items(1);
  const uint32_t lk7B = S.Lk7B->Idx();
  S.Lk7B->Vapauta();
  S.K->HandleChanges();
  S.Lk7B = nullptr;
  ASSERT_EQ(S.K->FindOlio(lk7B, 0), nullptr);
  lahettaja = nullptr;
  toinen->Click();
  EXPECT_EQ(lahettaja, nullptr);
  ensimmainen->Click();
  EXPECT_EQ(lahettaja, ensimmainen);
  // Ordered by a teacher: no teacher submenu; the chains' period items stay
  // hidden for chains of the grid's own period system and school.
  EXPECT_FALSE(grid->MenuAvaaOpettaja()->Visible());
  EXPECT_FALSE(grid->MenuVaihdaJJarj()->Visible());
  EXPECT_FALSE(grid->MenuVaihdaKoulu()->Visible());
}

// A chain of another period system: "Siirry palkin jaksolle" lists its
// periods by period system, then start date, then caption.
TEST_F(RyhTest, PeriodSubmenuOrdersThePeriodsBySystemThenStartDate) {
  grid->SetSelectedJakso(S.J1);
  // A second year-long period starts with period 1 of the other system.
  TJakso* toinen = S.K->CreateJakso(S.VuosiJJ, QStringLiteral("U"), S.J1->JaksoAlkaa(), S.J2->JaksoLoppuu());
  auto k = std::make_unique<TPalkkiKetju>();
  for (TJakso* j : {S.Vuosi, toinen, S.J2, S.J1}) {
    TPalkki* p = S.Ketju({S.Ryhmat[0]}, M(2), j);
    p->SetIdx(++seuraavaIdx);
    k->AddPalkki(p);
  }
  k->Jarjesta(nullptr, thVakriUser);
  k->UpdateCache();
  TPalkkiKetju* ketju = k.get();
  ketjut.push_back(std::move(k));
  grid->AddOlio(ketju);
  grid->SetSelectedOlio(ketju);
  grid->SetKorostettuRivi(0);
  grid->MenuPopup(nullptr);
  TMenuItem* m = grid->MenuVaihdaJJarj();
  ASSERT_TRUE(m->Visible());
  QStringList otsikot;
  for (int i = 0; i < m->Count(); ++i) otsikot << m->Items(i)->Caption();
  const bool jjEnsin = OlioIdx(S.JJ) < OlioIdx(S.VuosiJJ);
  const QStringList odotettu = jjEnsin ? QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("U"),
                                                     QStringLiteral("V")}
                                       : QStringList{QStringLiteral("U"), QStringLiteral("V"), QStringLiteral("1"),
                                                     QStringLiteral("2")};
  EXPECT_EQ(otsikot, odotettu);
}

TEST_F(RyhTest, UnplacedTotalsAreRedWhenTheFreeHoursFallShort) {
  grid->SetSelectedJakso(S.J1);
  grid->SetBounds(0, 0, 300, 200);
  auto* s = new TSijoittamattaSarake;
  grid->AddSarake(s, QStringLiteral("Sij."), 200);
  s->SetJakso(S.J1);
  for (int i = 0; i < 3; ++i) Lisaa(S.Ketju({S.Ryhmat[static_cast<size_t>(i)]}, M(2), S.J1));
  grid->SetShowSummat(true);
  auto punaisia = [&](int Vapaita) {
    s->SetVapaitaTunteja(Vapaita);
    s->SetSijoitusPositiot(4);
    grid->NollaaSarakeSummaRivit();
    TBitmap b;
    grid->PaintTo(b);
    const QImage kuva = b.ToImage();
    int n = 0;
    for (int y = grid->Height() - 40; y < grid->Height(); ++y)
      for (int x = 0; x < 200; ++x) {
        const QRgb c = kuva.pixel(x, y);
        n += qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110 ? 1 : 0;
      }
    kuva.save(RenderDir() + QStringLiteral("/sijoittamatta_%1.png").arg(Vapaita));
    return n;
  };
  EXPECT_GT(punaisia(2), 0);  // 2 free hours < 6 unplaced
  EXPECT_EQ(punaisia(9), 0);
  EXPECT_EQ(s->SummaRiviText(), QStringLiteral("6"));
}

TEST_F(RyhTest, DropOnAnotherChainHighlightsItAndFiresCombine) {
  grid->SetSelectedJakso(S.J1);
  grid->SetDragDropTila(dragNimi);
  auto* s = new TKetjuCaptionSarake;
  s->SetAllowSelect(true);
  grid->AddSarake(s, QStringLiteral("Palkit"), 200);
  grid->AddSarake(new TKetjuLkSarake, QStringLiteral("Lk"), 80);
  for (int i = 0; i < 3; ++i) Lisaa(S.Ketju({S.Ryhmat[static_cast<size_t>(i)]}, M(2), S.J1));
  int yhdista = 0;
  TObject* lahettaja = nullptr;
  grid->OnYhdista = [&](TObject* Sender) {
    ++yhdista;
    lahettaja = Sender;
  };
  Application->ProcessMessages();
  auto raahaa = [&](int Mista, int Mihin, int X) {
    SendMouseDown(grid, mbLeft, {}, 20, RiviY(Mista));
    SendMouseMove(grid, TShiftState{ssLeft}, 30, RiviY(Mista) + 4);
    SendMouseMove(grid, TShiftState{ssLeft}, X, RiviY(Mihin));
    SendMouseUp(grid, mbLeft, {}, X, RiviY(Mihin));
    Application->ProcessMessages();
  };
  raahaa(0, 2, 20);
  EXPECT_EQ(yhdista, 1);
  EXPECT_EQ(lahettaja, grid);
  EXPECT_EQ(grid->KorostettuRivi(), 2);
  EXPECT_EQ(grid->SelectedOlio(), grid->Oliot()->Items(0));
  // Outside a selectable column, on the selected row, or in another drag
  // state nothing happens.
  raahaa(1, 2, 230);
  EXPECT_EQ(yhdista, 1);
  raahaa(1, 1, 20);
  EXPECT_EQ(yhdista, 1);
  grid->SetDragDropTila(dragNone);
  raahaa(1, 2, 20);
  EXPECT_EQ(yhdista, 1);
  // The menu command tells itself apart from a drop by the drag state.
  grid->SetDragDropTila(dragNimi);
  TDragDropTila tila = dragNone;
  grid->OnYhdista = [&](TObject*) { tila = grid->DragDropTila(); };
  grid->MenuYhdista()->Click();
  EXPECT_EQ(tila, dragDisabled);
  EXPECT_EQ(grid->DragDropTila(), dragNimi);
}

TEST_F(RyhTest, DetachingClassesAsksForTwoAndListsThree) {
  grid->SetSelectedJakso(S.J1);
  auto* s = new TKetjuCaptionSarake;
  s->SetAllowSelect(true);
  grid->AddSarake(s, QStringLiteral("Palkit"), 200);
  // KU2.1 holds students of both classes.
  TPalkkiKetju* k = Lisaa(S.Ketju({S.Ryhmat[2]}, M(2), S.J1));
  grid->SetSelectedOlio(k);
  int erota = 0;
  TObject* lahettaja = grid;
  grid->OnErotaLuokkia = [&](TObject* Sender) {
    ++erota;
    lahettaja = Sender;
  };
  {
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("Irrotetaanko luokat 7A ja 7B?"), IDYES);
    grid->MenuErotaLk()->Click();
    EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  }
  EXPECT_EQ(erota, 1);
  EXPECT_EQ(lahettaja, nullptr);
  EXPECT_EQ(grid->Moodi(), ryhNormaali);
  TLuokka* lk3 = static_cast<TLuokka*>(S.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("8A"), QString()));
  TResurssi* uusi = S.Res(vakrityyppi::Oppilas, QStringLiteral("S99"));
  lk3->AddOppResurssi(uusi);
  static_cast<TOppilas*>(uusi)->SetMainRyhma(lk3);
  S.Ryhmat[2]->AddOppResurssi(uusi);
  S.K->HandleChanges();
  grid->MenuErotaLk()->Click();
  EXPECT_EQ(grid->Moodi(), ryhErotaLuokkia);
  ASSERT_NE(grid->ApuLista().ValCtrl, nullptr);
  EXPECT_EQ(grid->ApuLista().ValCtrl->Oliot()->Count(), 3);
  toiminto->Click();
  EXPECT_EQ(erota, 2);
  EXPECT_EQ(lahettaja, toiminto);
}

class RyhModiTest : public RyhTest {
 protected:
  void SetUp() override {
    grid->SetSelectedJakso(S.J1);
    auto* s = new TKetjuCaptionSarake;
    s->SetAllowSelect(true);
    grid->AddSarake(s, QStringLiteral("Palkit"), 200);
    muokattava = Lisaa(S.Ketju({S.Ryhmat[0], S.Ryhmat[1]}, M(2), S.J1));
    toinen = Lisaa(S.Ketju({S.Ryhmat[2]}, M(2), S.J1));
    kolmas = Lisaa(S.Ketju({S.Ryhmat[3]}, M(2), S.J1));
    grid->SetSelectedOlio(muokattava);
    grid->MenuMuutaVal()->Click();
    ASSERT_EQ(grid->Moodi(), ryhMuutaValintoja);
    ASSERT_NE(grid->ApuLista().ValCtrl, nullptr);
  }
  std::vector<TObject*> Valitut() {
    std::vector<TObject*> v;
    for (int i = 0; i < Valinta()->Count(); ++i) v.push_back(static_cast<TObject*>(Valinta()->Items(i)));
    return v;
  }
  TPalkkiKetju* muokattava = nullptr;
  TPalkkiKetju* toinen = nullptr;
  TPalkkiKetju* kolmas = nullptr;
};

TEST_F(RyhModiTest, ARowClickedTwiceAddsAndThenRemovesItsStudents) {
  EXPECT_EQ(tabit->Tabs()->Count(), 2);
  const int alussa = Valinta()->Count();
  EXPECT_EQ(alussa, 8);  // KU0.1's students
  Paina(1);
  // KU2.1 brings S08..S13 beyond KU0.1's S00..S07; only those in the list
  // (the group's students) are chosen.
  const int lisatty = Valinta()->Count();
  EXPECT_GE(lisatty, alussa);
  Paina(1);
  EXPECT_LE(Valinta()->Count(), alussa);
  // Another row in between adds both rows' students.
  Paina(1);
  Paina(2);
  const int molemmat = Valinta()->Count();
  EXPECT_GE(molemmat, lisatty);
  // A right click drops the row's students even when chosen one by one.
  Paina(2, mbRight);
  for (TObject* o : Valitut()) EXPECT_FALSE(kolmas->OrigPalkki()->OppilasExists(static_cast<TVakriBaseClass*>(o), true, thVakriUser, true));
}

// A right click drops the row's students and opens no menu in a choice
// mode; back in the normal mode it opens the column's own menu.
TEST_F(RyhModiTest, ARightClickOpensTheColumnsMenuOnlyOutsideTheChoiceModes) {
  ASSERT_NE(grid->MainMenu(), nullptr);
  int paaValikko = 0, omaValikko = 0;
  const TNotifyEvent vanha = grid->MainMenu()->OnPopup;
  grid->MainMenu()->OnPopup = [&](TObject* S) {
    ++paaValikko;
    if (vanha) vanha(S);
  };
  auto suljeAvoimet = [&] {
    for (TPopupMenu* m : {grid->MainMenu(), grid->Sarake(0)->Menu()})
      if (m && m->OpenMenu()) m->OpenMenu()->close();
  };
  Paina(0);
  ASSERT_FALSE(Valitut().empty());
  Paina(0, mbRight);
  EXPECT_TRUE(Valitut().empty()) << "the row's students are dropped";
  EXPECT_EQ(paaValikko, 0);
  EXPECT_EQ(grid->MainMenu()->OpenMenu(), nullptr);
  suljeAvoimet();
  // The normal mode: a column with a menu of its own opens that one.
  grid->Nollaa();
  ASSERT_EQ(grid->Moodi(), ryhNormaali);
  Paina(1, mbRight);
  EXPECT_EQ(paaValikko, 1) << "the column's default menu is the grid's";
  suljeAvoimet();
  TPopupMenu oma(&form);
  oma.Items()->Add(new TMenuItem(&oma));
  oma.OnPopup = [&](TObject*) { ++omaValikko; };
  grid->Sarake(0)->SetMenu(&oma);
  Paina(1, mbRight);
  EXPECT_EQ(omaValikko, 1);
  EXPECT_EQ(paaValikko, 1);
  suljeAvoimet();
  // A column without a menu leaves it to the grid's own.
  grid->Sarake(0)->SetMenu(nullptr);
  Paina(1, mbRight);
  EXPECT_EQ(paaValikko, 2);
  suljeAvoimet();
  grid->Sarake(0)->SetMenu(grid->MainMenu());
}

TEST_F(RyhModiTest, EachTabKeepsItsOwnChoice) {
  TCustomRyhCtrl* v = grid->ApuLista().ValCtrl;
  TSafeTList yksi;
  yksi.Add(v->Oliot()->Items(0));
  v->SetValitutOliot(&yksi);
  v->PaivitaValintalista(0);
  tabit->SetTabIndex(1);
  tabit->OnChange(tabit);
  EXPECT_EQ(Valinta()->Count(), 8);  // KU1.1's students
  tabit->SetTabIndex(0);
  tabit->OnChange(tabit);
  ASSERT_EQ(Valinta()->Count(), 1);
  EXPECT_EQ(Valinta()->Items(0), yksi.Items(0));
}

TEST_F(RyhModiTest, ALockedGroupTellsOncePerClickAndChangesNothing) {
  S.Ryhmat[0]->SetLukittu(true);
  const int ennen = Valinta()->Count();
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("lukittu"), IDOK);
  script.ExpectMessage(QStringLiteral("lukittu"), IDOK);
  Paina(1);
  Paina(2, mbRight);
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  EXPECT_EQ(Valinta()->Count(), ennen);
}

// The chain of an ended choice change is no longer consulted: a split
// started later is not blocked by that chain's locked group.
TEST_F(RyhModiTest, AnEndedChoiceChangeLeavesNoChainBehind) {
  S.Ryhmat[0]->SetLukittu(true);
  grid->Nollaa();
  EXPECT_EQ(grid->ApuLista().ModPalkki, nullptr);
  grid->SetSelectedOlio(toinen);
  grid->MenuJaaKahteen()->Click();
  ASSERT_EQ(grid->Moodi(), ryhJaaKahteen);
  TInteractionScript script;
  Paina(2);
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  EXPECT_GT(Valinta()->Count(), 0);
}

// A bar whose own attendee list is longer than its group: both split
// lists hold every attendee, the two from outside the group too.
TEST_F(RyhTest, SplitListsHoldEveryAttendeeOfABarsOwnList) {
  grid->SetSelectedJakso(S.J1);
  TPalkki* p = S.Ketju({S.Ryhmat[0]}, M(2), S.J1);
  std::unique_ptr<TSafeTList> ryhman(S.Ryhmat[0]->GetOppilaat());
  p->CreatePalkinOppilaat();
  // The two from outside first: a list equal to the group's is dropped.
  p->AddPalkinOppilas(S.Opp[22]);
  p->AddPalkinOppilas(S.Opp[23]);
  for (int i = 0; i < ryhman->Count(); ++i) p->AddPalkinOppilas(VakriOlioAs<TResurssi>(ryhman.get(), i));
  ASSERT_NE(p->OppResurssit(), nullptr);
  ASSERT_EQ(p->OppResurssit()->Count(), ryhman->Count() + 2);
  TPalkkiKetju* k = Lisaa(p);
  for (TMenuItem* (TRyhCtrl::*menu)() const : {&TRyhCtrl::MenuJaaKahteen, &TRyhCtrl::MenuJaaUseaan}) {
    grid->SetSelectedOlio(k);
    (grid->*menu)()->Click();
    TCustomRyhCtrl* v = grid->ApuLista().ValCtrl;
    ASSERT_NE(v, nullptr);
    SCOPED_TRACE(grid->Moodi() == ryhJaaKahteen ? "Jaa kahteen" : "Jaa useampaan");
    EXPECT_EQ(v->Oliot()->Count(), ryhman->Count() + 2);
    EXPECT_GE(v->Oliot()->IndexOf(static_cast<TObject*>(S.Opp[22])), 0);
    EXPECT_GE(v->Oliot()->IndexOf(static_cast<TObject*>(S.Opp[23])), 0);
    grid->Nollaa();
  }
}

TEST_F(RyhTest, RenderOfTheGroupingGridWithItsLegoGrid) {
  grid->SetSelectedJakso(S.J1);
  grid->SetBounds(0, 0, 420, 200);
  auto* lego = new TRyhLegoCtrl(&form);
  lego->SetParent(&form);
  lego->SetBounds(420, 0, 180 + 4, 200);
  lego->SetLeader(grid);
  lego->SetKoulu(S.K);
  int vasen = 0;
  for (TLuokka* lk : {S.Lk7A, S.Lk7B}) {
    auto* l = new TLegoSarake;
    l->SetLuokka(lk);
    l->SetLeft(vasen);
    lego->AddSarake(l, lk->Caption(), 0);
    l->SetWidth(12 * 7);
    vasen += l->Width();
  }
  grid->CreateSarakkeet();
  for (int i = 0; i < 4; ++i) Lisaa(S.Ketju({S.Ryhmat[static_cast<size_t>(i)]}, M(2), S.J1), S.Lk7A);
  grid->SetIndexLuokka(S.Lk7A);
  Application->ProcessMessages();
  TBitmap b;
  form.PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(RenderDir() + QStringLiteral("/ryhmittely_lego.png"));
  // Column 7A's slots are 7 pixels wide and KU0.1's students S00..S07
  // are in it: filled slots at the start of the first row, empty after S07.
  auto* l0 = static_cast<TLegoSarake*>(lego->Sarake(0));
  EXPECT_EQ(l0->LegoLeveys(), 7);
  EXPECT_EQ(l0->Width(), 12 * 7 + 1);
  const int y = lego->Top() + lego->PiirtoRect().Top + lego->Rivikorkeus() / 2;
  const int x0 = lego->Left() + 3;
  EXPECT_EQ(Pikseli(kuva, x0, y), Rgb(ScaleColor(VakriVarit().clRyhValinta, 100)) & 0xFFFFFF) << std::hex << Pikseli(kuva, x0, y);
  // Past S07 the ordering class's slots carry its shade.
  EXPECT_EQ(Pikseli(kuva, x0 + 7 * 9, y), Rgb(lego->Varit().RyhValittuLuokkaTausta));
  // Every slot shows the colour the exact rules give (the rows take a
  // shortcut through slot sets of groups and course choices).
  auto* l1 = static_cast<TLegoSarake*>(lego->Sarake(1));
  for (int r = 0; r < 4; ++r)
    for (TLegoSarake* l : {l0, l1})
      for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(QStringLiteral("row %1 slot %2 of %3").arg(r).arg(i).arg(l->Caption()).toStdString());
        auto* k = static_cast<TPalkkiKetju*>(grid->Oliot()->Items(r));
        TColor odotettu = l->SlotinVari(k, static_cast<TOppilas*>(l->Luokka()->OppResurssit()->Items(i)), false);
        if (odotettu == lego->Varit().RyhTausta) odotettu = clWhite;
        const int x = lego->Left() + std::max(l->Left() - 1, 0) + i * l->LegoLeveys() + l->LegoLeveys() / 2;
        const int yy = lego->Top() + lego->PiirtoRect().Top + r * lego->Rivikorkeus() + lego->Rivikorkeus() / 2;
        EXPECT_EQ(Pikseli(kuva, x, yy), Rgb(odotettu));
      }
  // The ordering class's header is darker than the other's (93 %).
  const uint32_t oma = static_cast<uint32_t>(ColorToRGB(lego->OnGetSarakeBrushColor(0)));
  const uint32_t muu = static_cast<uint32_t>(ColorToRGB(lego->OnGetSarakeBrushColor(1)));
  EXPECT_EQ(oma & 0xFF, (muu & 0xFF) * 93 / 100);
  EXPECT_EQ(lego->OnGetSarakeFontColor(1), lego->Varit().RyhEiKohdeText);
}

}  // namespace

namespace {

// Settings records of four little-endian int16: length 8, number, width, position.
QByteArray Tietue(int Nro, int Leveys, int Paikka) {
  QByteArray b;
  for (int v : {8, Nro, Leveys, Paikka}) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
  }
  return b;
}

std::vector<int> Numerot(TCustomRyhCtrl* G) {
  std::vector<int> v;
  for (int i = 0; i < G->SarakeCount(); ++i) v.push_back(G->Sarake(i)->Nro());
  return v;
}

TEST_F(RyhTest, CatalogueColumnsFollowTheSchoolsGroupingSettings) {
  struct Tapaus {
    const char* Nimi;
    QByteArray Asetukset;
    bool Jaksotus;
    std::vector<int> Sarakkeet;
  };
  const Tapaus tapaukset[] = {
      {"no records", {}, false, {1000, 1008, 1009, 1001, 1002, 1003, 1004, 1005, 1006, 1007}},
      {"periodisation view", {}, true, {1008, 1009, 1001, 1002, 1003, 1004, 1005, 1006, 1007}},
      {"hidden and moved", Tietue(1001, -1, 100) + Tietue(1007, -1, 100) + Tietue(1002, 0, 5), false,
       {1002, 1000, 1008, 1009, 1003, 1004, 1005, 1006, 1007}},
      {"school shown", Tietue(1012, 0, 100), false, {1000, 1008, 1009, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1012}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    grid->TyhjaaSarakkeet();
    S.K->SetRyhmitSarStr(t.Asetukset);
    grid->SetJaksotusKaynnissa(t.Jaksotus);
    grid->CreateSarakkeet();
    EXPECT_EQ(Numerot(grid), t.Sarakkeet);
    EXPECT_EQ(grid->SarakeBase(), 1000);
    EXPECT_EQ(grid->NimiSarake()->Nro(), 1007);
    EXPECT_EQ(grid->SortSarake()->Nro(), t.Sarakkeet.back());
  }
  // A stored width replaces the default; 0 keeps it.
  grid->TyhjaaSarakkeet();
  S.K->SetRyhmitSarStr(Tietue(1001, 77, 100));
  grid->SetJaksotusKaynnissa(false);
  grid->CreateSarakkeet();
  EXPECT_EQ(grid->Sarake(3)->Width(), 77);
  EXPECT_EQ(grid->Sarake(4)->Width(), 50);
}

TEST_F(RyhTest, ChooserListsTheFeatureColumnsOnlyWhenTheSchoolUsesThem) {
  auto rivit = [this] {
    std::unique_ptr<TSafeStringList> l(grid->ValittavatSarakkeet(QString()));
    QStringList v;
    for (int i = 0; i < l->Count(); ++i) v << l->Get(i);
    return v;
  };
  // The index column is offered only while the log writes.
  testsupport::TLogLevelScope taso(llNone);
  QStringList v = rivit();
  EXPECT_EQ(v.size(), 23);
  EXPECT_EQ(v.first(), QStringLiteral("1000,\"Tunteja\",\"Ryhmittely\",\"\""));
  EXPECT_TRUE(v.contains(QStringLiteral("1016,\"Kustannuspaikka\",\"Ryhmittely\",\"\"")));
  EXPECT_FALSE(v.join(QLatin1Char(' ')).contains(QStringLiteral("1022,")));
  EXPECT_FALSE(v.join(QLatin1Char(' ')).contains(QStringLiteral("1099,")));
  TLog::SetLevel(llError);
  v = rivit();
  EXPECT_EQ(v.last(), QStringLiteral("1099,\"Indeksi\",\"Indeksi\",\"\""));
}

// The catalogue's columns of the entity grids' classes, made by the
// timetabling windows' services: each shown by the school's settings under
// its number with its caption, hint and default width, and showing the
// row's values.
TEST_F(RyhTest, TheEntityColumnsOfTheCatalogueComeFromTheWindowsServices) {
  TVakriIkkunaPalvelut ikkunat;
  TVakriPalvelutScope asennus{ikkunat};
  const struct {
    int Nro;
    const char* Otsikko;
    const char* Vihje;
    int Leveys;
  } tapaukset[] = {
      {1051, "Yksikkö", "", 80},           {1016, "KP", "Kustannuspaikka", 40},
      {1017, "Tun1", "Laskentatunniste 1", 40}, {1018, "Tun2", "Laskentatunniste 2", 40},
      {1019, "Tun3", "Laskentatunniste 3", 40}, {1020, "Tilinro", "Tilinumero", 40},
      {1021, "Tunniste", "", 100},         {1022, "Kiertotuntipositio", "", 70},
  };
  QByteArray asetukset;
  for (const auto& t : tapaukset) asetukset += Tietue(t.Nro, 0, 100);
  S.K->SetRyhmitSarStr(asetukset);
  S.K->SetKiertoTuntiKaavioKaytossa(true);
  S.Ryhmat[0]->SetYksikko(QStringLiteral("Lukio"));
  TPalkki* p = S.Ketju({S.Ryhmat[0]}, M(2));
  TPalkkiKetju* ketju = Lisaa(p);
  grid->TyhjaaSarakkeet();
  grid->SetJaksotusKaynnissa(false);
  grid->CreateSarakkeet();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nro);
    TRyhSarake* sarake = nullptr;
    for (int i = 0; i < grid->SarakeCount(); ++i)
      if (grid->Sarake(i)->Nro() == t.Nro) sarake = grid->Sarake(i);
    ASSERT_NE(sarake, nullptr);
    EXPECT_EQ(sarake->Caption(), QString::fromUtf8(t.Otsikko));
    if (*t.Vihje) {
      EXPECT_EQ(sarake->Hint(), QString::fromUtf8(t.Vihje));
    }
    EXPECT_EQ(sarake->Width(), t.Leveys);
  }
  // The unit of the chain's group, in the unit column's cell.
  for (int i = 0; i < grid->SarakeCount(); ++i) {
    if (grid->Sarake(i)->Nro() == 1051) {
      EXPECT_EQ(grid->Sarake(i)->GetInfo(ketju), QStringLiteral("Lukio"));
    }
  }
  // Without rotating lessons the position column is not made; hidden ones
  // are not made at all.
  S.K->SetKiertoTuntiKaavioKaytossa(false);
  S.K->SetRyhmitSarStr(Tietue(1051, -1, 100) + Tietue(1016, 0, 100) + Tietue(1022, 0, 100));
  grid->TyhjaaSarakkeet();
  grid->CreateSarakkeet();
  const std::vector<int> numerot = Numerot(grid);
  EXPECT_EQ(std::count(numerot.begin(), numerot.end(), 1016), 1);
  EXPECT_EQ(std::count(numerot.begin(), numerot.end(), 1051), 0);
  EXPECT_EQ(std::count(numerot.begin(), numerot.end(), 1022), 0);
}

}  // namespace

namespace {

TEST_F(RyhTest, LegoSlotsToggleStudentsOfTheSelectedRowAndNameThemInHints) {
  grid->SetSelectedJakso(S.J1);
  auto* s = new TKetjuCaptionSarake;
  s->SetAllowSelect(true);
  grid->AddSarake(s, QStringLiteral("Palkit"), 200);
  grid->SetBounds(0, 0, 300, 200);
  auto* lego = new TRyhLegoCtrl(&form);
  lego->SetParent(&form);
  lego->SetBounds(300, 0, 200, 200);
  lego->SetKoulu(S.K);
  lego->SetLeader(grid);
  auto* l = new TLegoSarake;
  l->SetLuokka(S.Lk7A);
  lego->AddSarake(l, QStringLiteral("7A"), 0);
  l->SetWidth(12 * 8);
  TPalkkiKetju* k = Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1));
  Lisaa(S.Ketju({S.Ryhmat[3]}, M(2), S.J1));
  // The pointer over a slot tells the student to the window.
  TOppilas* tiedossa = nullptr;
  lego->OnLegoInfo = [&](TObject*, TOppilas* O, TPalkkiKetju*) { tiedossa = O; };
  const int y0 = lego->PiirtoRect().Top + lego->Rivikorkeus() / 2;
  SendMouseMove(lego, {}, 8 * 2 + 3, y0);
  EXPECT_EQ(tiedossa, S.Opp[2]);
  // S02 is in KU0.1 (the row's group); S11 only chose nothing of it.
  lego->SetKorostettuRivi(0);
  EXPECT_EQ(l->HintText(k), S.Opp[2]->LongCaption() + QStringLiteral("\r\n<color=clRyhValinta>KU0.1</color>"));
  SendMouseMove(lego, {}, 8 * 11 + 3, y0);
  EXPECT_EQ(l->HintText(k), S.Opp[11]->LongCaption());

  grid->SetSelectedOlio(k);
  grid->MenuJaaKahteen()->Click();
  ASSERT_EQ(grid->Moodi(), ryhJaaKahteen);
  TCustomRyhCtrl* v = grid->ApuLista().ValCtrl;
  ASSERT_NE(v, nullptr);
  EXPECT_NE(v->Header()->Images(), nullptr) << "the choice grid's header shows sort arrows";
  EXPECT_EQ(v->Oliot()->Count(), 8);
  auto klikkaa = [&](int Rivi, int Slot) {
    const int y = lego->PiirtoRect().Top + Rivi * lego->Rivikorkeus() + lego->Rivikorkeus() / 2;
    SendMouseDown(lego, mbLeft, {}, Slot * 8 + 3, y);
    SendMouseUp(lego, mbLeft, {}, Slot * 8 + 3, y);
  };
  klikkaa(0, 2);
  ASSERT_EQ(v->ValitutOliot()->Count(), 1);
  EXPECT_EQ(v->ValitutOliot()->Items(0), static_cast<TObject*>(S.Opp[2]));
  klikkaa(0, 2);
  EXPECT_EQ(v->ValitutOliot()->Count(), 0);
  // A slot of a student the list does not hold changes nothing.
  klikkaa(0, 11);
  EXPECT_EQ(v->ValitutOliot()->Count(), 0);
}

// A period's header picks the period shown and a class's lego header the
// class the chains are ordered by; other headers sort.
TEST_F(RyhTest, HeaderClicksOnPeriodAndLegoColumnsChooseThePeriodAndTheOrderingClass) {
  grid->SetSelectedJakso(S.J1);
  auto* nimi = new TKetjuCaptionSarake;
  nimi->SetAllowSelect(true);
  grid->AddSarake(nimi, QStringLiteral("Palkit"), 120);
  grid->SetNimiSarake(nimi);
  auto* j1 = new TJaksotusSarake;
  grid->AddSarake(j1, QStringLiteral("1"), 60);
  j1->SetJakso(S.J1);
  auto* j2 = new TJaksotusSarake;
  grid->AddSarake(j2, QStringLiteral("2"), 60);
  j2->SetJakso(S.J2);
  grid->SetBounds(0, 0, 300, 200);
  auto* lego = new TRyhLegoCtrl(&form);
  lego->SetParent(&form);
  lego->SetBounds(300, 0, 250, 200);
  lego->SetKoulu(S.K);
  lego->SetLeader(grid);
  auto* a = new TLegoSarake;
  a->SetLuokka(S.Lk7A);
  lego->AddSarake(a, QStringLiteral("7A"), 0);
  a->SetWidth(12 * 8);
  auto* b = new TLegoSarake;
  b->SetLuokka(S.Lk7B);
  lego->AddSarake(b, QStringLiteral("7B"), 0);
  b->SetWidth(12 * 8);
  Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1));
  Lisaa(S.Ketju({S.Ryhmat[3]}, M(2), S.J1));
  auto klikkaa = [](TCustomRyhCtrl* G, TRyhSarake* Sarake) {
    G->Repaint();
    Application->ProcessMessages();
    ASSERT_NE(Sarake->Otsikko(), nullptr);
    const int x = Sarake->Left() - G->ScrollPlus() + 5;
    SendMouseDown(G->Header(), mbLeft, {}, x, 10);
    SendMouseUp(G->Header(), mbLeft, {}, x, 10);
  };
  klikkaa(grid, j2);
  EXPECT_EQ(grid->SelectedJakso(), S.J2);
  EXPECT_EQ(grid->SortSarake(), nimi) << "a period's header does not sort";
  // The period already shown sorts as any column.
  klikkaa(grid, j2);
  EXPECT_EQ(grid->SortSarake(), j2);

  klikkaa(lego, b);
  EXPECT_EQ(grid->IndexLuokka(), S.Lk7B);
  klikkaa(lego, a);
  EXPECT_EQ(grid->IndexLuokka(), S.Lk7A);
  // With an ordering resource set, the class header leaves the order alone.
  grid->SetIndexMuuResurssi(S.Ope[0]);
  klikkaa(lego, b);
  EXPECT_EQ(grid->IndexLuokka(), nullptr);
  EXPECT_EQ(grid->IndexMuuResurssi(), S.Ope[0]);
}

// A row of the lego grid clicked in one operation is a first click again in
// the next: it adds the row's students.
TEST_F(RyhTest, ALegoRowClickedInAnEarlierOperationAddsItsStudentsInTheNext) {
  grid->SetSelectedJakso(S.J1);
  auto* s = new TKetjuCaptionSarake;
  s->SetAllowSelect(true);
  grid->AddSarake(s, QStringLiteral("Palkit"), 200);
  grid->SetBounds(0, 0, 300, 200);
  auto* lego = new TRyhLegoCtrl(&form);
  lego->SetParent(&form);
  lego->SetBounds(300, 0, 200, 200);
  lego->SetKoulu(S.K);
  lego->SetLeader(grid);
  auto* l = new TLegoSarake;
  l->SetLuokka(S.Lk7A);
  lego->AddSarake(l, QStringLiteral("7A"), 0);
  l->SetWidth(12 * 8);
  TPalkkiKetju* jaettava = Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1));  // S00..S07
  Lisaa(S.Ketju({S.Ryhmat[1]}, M(2), S.J1));                           // S03..S10
  // Row 1 at the slot of S11, whom the list does not hold: only the row counts.
  auto klikkaa = [&] {
    const int y = lego->PiirtoRect().Top + lego->Rivikorkeus() + lego->Rivikorkeus() / 2;
    SendMouseDown(lego, mbLeft, {}, 11 * 8 + 3, y);
    SendMouseUp(lego, mbLeft, {}, 11 * 8 + 3, y);
  };
  for (int kerta = 0; kerta < 2; ++kerta) {
    SCOPED_TRACE(kerta);
    grid->SetSelectedOlio(jaettava);
    grid->MenuJaaKahteen()->Click();
    ASSERT_EQ(grid->Moodi(), ryhJaaKahteen);
    TCustomRyhCtrl* v = grid->ApuLista().ValCtrl;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ValitutOliot()->Count(), 0);
    klikkaa();
    EXPECT_EQ(v->ValitutOliot()->Count(), 5);  // S03..S07
    grid->Nollaa();
  }
}

// A grouping grid that a leader repaints as its slave is told that no
// student is pointed at; the lego grid, a subclass, is not.
TEST_F(RyhTest, AGroupingGridRepaintedAsASlaveIsToldNoStudent) {
  auto* orja = new TRyhCtrl(&form);
  orja->SetParent(&form);
  orja->SetBounds(0, 300, 300, 100);
  orja->SetKoulu(S.K);
  orja->SetLeader(grid);
  auto* lego = new TRyhLegoCtrl(&form);
  lego->SetParent(&form);
  lego->SetBounds(300, 300, 200, 100);
  lego->SetKoulu(S.K);
  lego->SetLeader(grid);
  grid->AddSarake(new TKetjuCaptionSarake, QStringLiteral("Palkit"), 200);
  int orjalle = 0, legolle = 0;
  TObject* lahettaja = nullptr;
  bool tyhjat = false;
  orja->OnLegoInfo = [&](TObject* L, TOppilas* O, TPalkkiKetju* K) {
    ++orjalle;
    lahettaja = L;
    tyhjat = !O && !K;
  };
  lego->OnLegoInfo = [&](TObject*, TOppilas*, TPalkkiKetju*) { ++legolle; };
  TBitmap b;
  grid->PaintTo(b);
  EXPECT_GE(orjalle, 1);
  EXPECT_EQ(lahettaja, orja);
  EXPECT_TRUE(tyhjat) << "no student, no chain";
  EXPECT_EQ(legolle, 0);
  orjalle = 0;
  TBitmap c;
  orja->PaintTo(c);
  EXPECT_EQ(orjalle, 0) << "only as a slave of a repainting leader";
}

}  // namespace

// The placement window's print menu over the demo school: the rights that
// enable it, what each printout is handed, F6 following the last one, and
// the HTML export run from the menu with its folder question.
#include <QDir>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QFileInfo>
#include <map>

#include "SijFormTestSupport.h"
#include "controls/DirDialog.h"
#include "platform/CheckLst.h"
#include "platform/Menus.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "support/TestSupport.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/placement/VakriSijoitteluFormTulosteet.h"
#include "vakri/reports/VakriPrint.h"
#include "support/GlobalPrinterScope.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"

namespace {

using namespace sijformtest;

const char* const SijTulosteNimet[] = {
    "TulostaLukkari",   "TulostaSeinataulu",     "TulostaTuntiTaulukko", "TulostaTuntiLista", "TulostaRuokailijat",
    "TulostaTyhjatRes", "TulostaPaallekkaisyydet", "TulostaVapaat",      "TulostaHenkilomaarat",
    "TulostaOppKapasiteetit", "HtmlLukkarit",     "TeeIcalMnu",           "TeeIcalRUZEMnu"};

class SijTulosteetTest : public SijFormTest {
 protected:
  // The main screen makes the printer the reports measure on.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    SijFormTest::SetUp();
    Oikeudet(true, true);
  }
  void TearDown() override {
    UnohdaTulosteValinnat();
    SijFormTest::TearDown();
  }
  void Oikeudet(bool Kolme, bool Seitsemantoista) {
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([Kolme, Seitsemantoista](int32_t Nro) {
      return Nro == 3 ? Kolme : Nro == 17 ? Seitsemantoista : true;
    });
    SetVakriUser(std::move(u));
  }
  // Every kind records what it was handed.
  void Kirjaa() {
    FPalvelut.OnSijoitteluTulosteOn = [](TSijTuloste) { return true; };
    FPalvelut.OnSijoitteluTuloste = [this](const TSijTulostePyynto& P) { Pyynnot.push_back(P); };
  }
  TMenuItem* Kohta(const char* Nimi) const {
    return dynamic_cast<TMenuItem*>(W->FindComponent(QString::fromLatin1(Nimi)));
  }
  // The item holding F6, or null.
  TMenuItem* F6() const {
    TMenuItem* loydetty = nullptr;
    TMenuItem* menu = W->TulosteetMenu();
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Items(i)->ShortCut() == ::ShortCut(VK_F6, {})) {
        EXPECT_EQ(loydetty, nullptr) << "two items with F6";
        loydetty = menu->Items(i);
      }
    return loydetty;
  }

  std::vector<TSijTulostePyynto> Pyynnot;
};

// Without rights 3 and 17 every item is disabled; either one enables them.
TEST_F(SijTulosteetTest, TheItemsNeedRightThreeOrSeventeen) {
  Kirjaa();
  Avaa();
  for (auto [kolme, seitsemantoista] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    SCOPED_TRACE(std::to_string(kolme) + std::to_string(seitsemantoista));
    Oikeudet(kolme, seitsemantoista);
    W->TulosteetMenu()->Click();
    for (const char* nimi : SijTulosteNimet) {
      ASSERT_NE(Kohta(nimi), nullptr) << nimi;
      EXPECT_EQ(Kohta(nimi)->Enabled(), kolme || seitsemantoista) << nimi;
    }
  }
  // F6 without the right prints nothing, whatever the item's state.
  Oikeudet(false, false);
  W->TulostaLukkariClick(Kohta("TulostaLukkari"));
  EXPECT_TRUE(Pyynnot.empty());
  // The demo's grid has alternative start times; the RUZE switch is off.
  Oikeudet(true, false);
  W->TulosteetMenu()->Click();
  EXPECT_TRUE(Kohta("TulostaRuokailijat")->Visible());
  EXPECT_FALSE(Kohta("TeeIcalRUZEMnu")->Visible());
}

// A printout whose report this program lacks stays disabled.
TEST_F(SijTulosteetTest, AReportWithoutAFactoryStaysDisabled) {
  FPalvelut.OnSijoitteluTulosteOn = [](TSijTuloste L) { return L == TSijTuloste::Lukkari; };
  FPalvelut.OnSijoitteluTuloste = [this](const TSijTulostePyynto& P) { Pyynnot.push_back(P); };
  Avaa();
  W->TulosteetMenu()->Click();
  EXPECT_TRUE(Kohta("TulostaLukkari")->Enabled());
  EXPECT_FALSE(Kohta("TulostaTuntiTaulukko")->Enabled());
}

// Each printout gets the window's school, period, grid template and shown
// object with its layout; F6 moves to the printout chosen last, also when
// it fails, and the list's own printout leaves no item with F6.
TEST_F(SijTulosteetTest, EachPrintoutGetsItsSettingsAndF6FollowsTheLastOne) {
  Kirjaa();
  Avaa();
  EXPECT_EQ(F6(), Kohta("TulostaLukkari"));
  W->TulosteetMenu()->Click();

  Kohta("TulostaSeinataulu")->Click();
  ASSERT_EQ(Pyynnot.size(), 1u);
  const TSijTulostePyynto& s = Pyynnot[0];
  EXPECT_EQ(s.Laji, TSijTuloste::Seinataulu);
  EXPECT_EQ(s.Koulu, K);
  EXPECT_EQ(s.KutsuForm, W);
  EXPECT_EQ(s.Jakso, Syksy);
  EXPECT_EQ(s.Rastitettava, Luokka);
  EXPECT_EQ(s.Grid, K->DefaultGrid());
  EXPECT_EQ(s.PaivaPositiot, QStringLiteral("11,12,21,22,31,32,41"));
  EXPECT_EQ(s.PaiviaVierekkain, 2);
  EXPECT_EQ(s.PaiviaAlekkain, 3);
  EXPECT_EQ(s.PaivaMargin, 200);
  EXPECT_EQ(s.OlioitaPaperille, 4);
  EXPECT_EQ(s.Varit, static_cast<uint32_t>(stvEiVareja));
  EXPECT_EQ(F6(), Kohta("TulostaSeinataulu"));

  Kohta("TulostaLukkari")->Click();
  const TSijTulostePyynto& l = Pyynnot.back();
  EXPECT_EQ(l.Paivia, K->DefaultGrid()->Paivia());
  EXPECT_EQ(l.PaiviaVierekkain, l.Paivia);
  EXPECT_EQ(l.PaivaPositiot, QStringLiteral("11,12,13,14,15,16,17"));
  EXPECT_EQ(l.BottomMarg, 500);
  EXPECT_EQ(F6(), Kohta("TulostaLukkari"));

  Kohta("HtmlLukkarit")->Click();
  EXPECT_EQ(Pyynnot.back().Laji, TSijTuloste::HtmlLukkarit);
  EXPECT_EQ(Pyynnot.back().Rastitettava, nullptr);
  EXPECT_FALSE(Pyynnot.back().UpdateEnabled);
  EXPECT_TRUE(static_cast<bool>(Pyynnot.back().KysyTallennusPolku));

  FPalvelut.OnSijoitteluTuloste = [this](const TSijTulostePyynto& P) {
    if (P.Laji == TSijTuloste::ICalendar) throw Exception(QStringLiteral("levy täynnä"));
    Pyynnot.push_back(P);
  };
  EXPECT_THROW(Kohta("TeeIcalMnu")->Click(), Exception);
  EXPECT_EQ(F6(), Kohta("TeeIcalMnu"));

  // From the missing-resources list itself.
  W->TulostaTyhjatResClick(W);
  EXPECT_EQ(Pyynnot.back().Laji, TSijTuloste::TyhjatResLista);
  EXPECT_EQ(F6(), nullptr);
}

// The placement colour of the view settings and the teacher group colour:
// the timetable gets both, the wall chart the placement colour only.
TEST_F(SijTulosteetTest, TheViewColoursGoToTheTimetableAndTheWallChart) {
  Kirjaa();
  Avaa();
  for (const char* nimi : {"NaytaVariEi", "NaytaRyhmaVariEi"}) Kohta(nimi)->SetChecked(false);
  for (const char* nimi : {"NaytaVariKur", "NaytaRyhmaVariOpe"}) Kohta(nimi)->SetChecked(true);
  W->TulosteetMenu()->Click();
  Kohta("TulostaLukkari")->Click();
  Kohta("TulostaSeinataulu")->Click();
  Kohta("TulostaHenkilomaarat")->Click();
  ASSERT_EQ(Pyynnot.size(), 3u);
  EXPECT_EQ(Pyynnot[0].Varit, static_cast<uint32_t>(stvKurVari | stvOpeVari));
  EXPECT_EQ(Pyynnot[1].Varit, static_cast<uint32_t>(stvKurVari));
  EXPECT_EQ(Pyynnot[2].Varit, static_cast<uint32_t>(stvEiVareja));
}

// "HTML-työjärjestykset..." asks the print dialog, then the folder, writes
// the pages there and opens the index page; a cancelled folder question
// writes nothing.
TEST_F(SijTulosteetTest, TheHtmlExportAsksItsFolderAndOpensTheIndex) {
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  Avaa();
  W->TulosteetMenu()->Click();
  for (bool vahvista : {false, true}) {
    SCOPED_TRACE(vahvista);
    QString kansio = testsupport::NewTempFolder(QStringLiteral("sijhtml"));
    while (kansio.endsWith(QLatin1Char('/'))) kansio.chop(1);
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      EXPECT_TRUE(v.Caption().startsWith(QStringLiteral("HTML-työjärjestysten tulostus")));
      for (int i = 1; i < v.Lista->Count(); ++i) v.Lista->SetChecked(i, false);
      v.KirjoittimelleClick(v.Kirjoittimelle);
      return v.ModalResult();
    });
    FScript.ExpectModal(QStringLiteral("HTML-työjärjestysten tallennushakemisto"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TDirDialogForm&>(f);
      if (!vahvista) return static_cast<int>(mrCancel);
      d.SetPath(kansio);
      d.OkButtonClick(nullptr);
      return static_cast<int>(mrOk);
    });
    if (vahvista) FScript.ExpectShellOpen(QStringLiteral("/index.html"));
    Kohta("HtmlLukkarit")->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(QFileInfo::exists(kansio + QStringLiteral("/index.html")), vahvista);
    EXPECT_EQ(QDir(kansio).isEmpty(), !vahvista);
    if (vahvista) {
      EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("/Syyslukukausi/index.html")));
      EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("/Syyslukukausi/lk_7a.html")));
    }
  }
  EXPECT_EQ(F6(), Kohta("HtmlLukkarit"));
}

// F6 starts on the first printout at every showing of the window, not
// only at its first.
TEST_F(SijTulosteetTest, EveryShowingPutsF6OnTheFirstPrintout) {
  Kirjaa();
  Avaa();
  ASSERT_TRUE(syote::ValitseValikosta(W, QStringLiteral("Tulosteet"), QStringLiteral("Seinätaulu")));
  Application->ProcessMessages();
  ASSERT_EQ(Pyynnot.size(), 1u);
  EXPECT_EQ(F6(), Kohta("TulostaSeinataulu"));
  W->Hide();
  W->Show();
  Application->ProcessMessages();
  EXPECT_EQ(F6(), Kohta("TulostaLukkari"));
}

// "Tulosta valitut..." in the menu of the missing-resources list prints
// the rows chosen there with the list's own report, and no printout of
// the window's menu keeps F6.
TEST_F(SijTulosteetTest, TheMissingResourcesListPrintsItsChosenRows) {
  Kirjaa();
  Avaa();
  // Two of 7A's lessons placed.
  {
    std::vector<QString> ryhmat;
    TCustomPalkkiLista* pl = W->PalkkiLista();
    for (int i = 0; i < pl->Rivit()->Count() && ryhmat.size() < 2; ++i) {
      TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(static_cast<TObject*>(pl->Rivit()->Items(i)));
      if (k && k->OrigPalkki() && k->OrigPalkki()->Ryhma() &&
          k->OrigPalkki()->Ryhma()->Caption().startsWith(QStringLiteral("7A ")))
        ryhmat.push_back(k->OrigPalkki()->Ryhma()->Caption());
    }
    ASSERT_EQ(ryhmat.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(ValitseRivi(ryhmat[static_cast<size_t>(i)]), nullptr);
      Vedä(5 - i, 0);
    }
  }
  // One of them without its teacher.
  bool irti = false;
  for (int i = 0; i < K->Palkit()->Count() && !irti; ++i) {
    auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
    TSafeTList* r = p->MuutResurssit();
    if (!p->IsSijoitus() || p->Jakso() != Syksy || !r) continue;
    for (int j = r->Count() - 1; j >= 0; --j)
      if (VakriOlio(r->Items(j))->Tyyppi() == vakrityyppi::Opettaja) {
        r->Delete(j);
        irti = true;
      }
  }
  ASSERT_TRUE(irti);
  // A pushed change of the class makes the window look again.
  FServer.Push(QByteArray("CHG") + SijTavut32(K->KouluId()) +
               SijTavut32(static_cast<uint32_t>(FServer.Card(K->KouluId(), Luokka->Idx()).size() + 1)) +
               QByteArray("Y") + FServer.Card(K->KouluId(), Luokka->Idx()));
  for (int i = 0; i < 20; ++i) {
    Application->ProcessMessages();
    FTimer->UpdateNow();
  }
  auto* tabit = W->SijTabi->Widget()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(tabit, nullptr);
  ASSERT_GT(tabit->count(), 4);
  QTest::mouseClick(tabit, Qt::LeftButton, {}, tabit->tabRect(4).center());
  Application->ProcessMessages();
  ASSERT_EQ(W->SijTabi->TabIndex(), 4);
  TTyhjatResLista* l = W->TyhjatResLista();
  ASSERT_TRUE(l->Visible());
  ASSERT_GT(l->Rivit()->Count(), 0) << "the demo has placements without a teacher";
  // The first row: a click on it chooses it, a right click opens the menu.
  int y = 0;
  while (y < l->Height() && l->RiviAt(y) != 0) ++y;
  ASSERT_LT(y, l->Height());
  const QPoint kohta(l->Width() / 3, y + 2);
  realinput::Click(l->Widget(), kohta);
  Application->ProcessMessages();
  ASSERT_EQ(l->ValitutOliot()->Count(), 1);
  TObject* rivi = static_cast<TObject*>(l->ValitutOliot()->Items(0));
  QTest::mouseClick(realinput::WindowOf(l->Widget()), Qt::RightButton, {}, realinput::InWindow(l->Widget(), kohta));
  Application->ProcessMessages();
  ASSERT_TRUE(syote::KlikkaaValikossa(l->MainMenu()->OpenMenu(), QStringLiteral("Tulosta valitut...")));
  Application->ProcessMessages();
  ASSERT_EQ(Pyynnot.size(), 1u);
  EXPECT_EQ(Pyynnot[0].Laji, TSijTuloste::TyhjatResLista);
  EXPECT_EQ(Pyynnot[0].Jakso, Syksy);
  EXPECT_EQ(Pyynnot[0].TyhjatResTyyppi, W->TyhjatResTyyppi());
  ASSERT_NE(Pyynnot[0].ValitutOliot, nullptr);
  ASSERT_EQ(Pyynnot[0].ValitutOliot->Count(), 1);
  EXPECT_EQ(Pyynnot[0].ValitutOliot->Items(0), static_cast<void*>(rivi));
  EXPECT_EQ(F6(), nullptr);
}

}  // namespace

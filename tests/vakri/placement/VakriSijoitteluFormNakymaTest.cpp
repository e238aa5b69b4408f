// The placement window's view and settings menus against the fake
// timetabling server: every saved choice sends the school's 26-character
// menu-settings block, a window restores its menus from the block, a
// refused save is told; and the navigation commands: a period by date,
// select all and invert beside the lesson editor, grid templates.
#include <QFile>

#include "SijFormTestSupport.h"
#include "controls/kysyrivi.h"
#include "platform/ActnList.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "support/Restore.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/trays/VakriHaeForm.h"

namespace {

using namespace sijformtest;

// The block a window with the designed menus writes.
const QByteArray OletusLohko = "11001000001" "4000" "11" "00000" "0" "1" "00";

QByteArray Muutettu(std::initializer_list<std::pair<int, char>> Kohdat) {
  QByteArray s = OletusLohko;
  for (auto [kohta, merkki] : Kohdat) s[kohta - 1] = merkki;
  return s;
}

class SijFormNakyma : public SijFormMuutokset {
 protected:
  void SetUp() override {
    SijFormMuutokset::SetUp();
    AlustaAsetukset();
  }
  void TearDown() override {
    AlustaAsetukset();
    SijFormMuutokset::TearDown();
  }
  // Each login to a school shows the exam weeks again.
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
  TMenuItem* Item(const char* Nimi) const {
    auto* m = dynamic_cast<TMenuItem*>(W->FindComponent(QString::fromLatin1(Nimi)));
    EXPECT_NE(m, nullptr) << Nimi;
    return m;
  }
  bool Tarkka(const char* Nimi) const { return Item(Nimi)->Checked(); }
  // The blocks of the mode-4 settings requests so far.
  std::vector<QByteArray> Lohkot() {
    std::vector<QByteArray> out;
    for (const TFakeVakriRequest& r : Pyynnot("ASE3")) {
      EXPECT_EQ(r.SchoolId, K->KouluId());
      EXPECT_EQ(r.Payload.left(2), SijTavut16(4));
      out.push_back(r.Payload.mid(2));
    }
    return out;
  }
  static QByteArray Len16(const QByteArray& B) { return SijTavut16(static_cast<int>(B.size())) + B; }
  TJakso* Jakso(const QString& Nimi) const {
    for (int i = 0; i < K->Jaksot()->Count(); ++i)
      if (VakriOlio(K->Jaksot()->Items(i))->Caption() == Nimi) return VakriOlioAs<TJakso>(K->Jaksot(), i);
    return nullptr;
  }
};

// Each click sends one block with exactly the change of its position; the
// handlers' own effects are checked along the way.
TEST_F(SijFormNakyma, EveryToggleSendsTheWholeBlockOnce) {
  ASSERT_TRUE(K->SijMenuStr().isEmpty());
  Avaa();
  ASSERT_TRUE(Pyynnot("ASE3").empty()) << "showing saves nothing";
  EXPECT_EQ(W->MenuAsetukset(), OletusLohko);
  struct TRivi {
    const char* Item;
    QByteArray Lohko;
    std::function<void()> Tarkista;
  };
  TSijCtrl* g = W->Sijoittelu();
  const std::vector<TRivi> rivit = {
      {"NaytaOpe", Muutettu({{7, '1'}}), [&] { EXPECT_TRUE(g->NaytaOpe); }},
      {"NaytaOpe", OletusLohko, [&] { EXPECT_FALSE(g->NaytaOpe); }},
      {"NaytaHuone", Muutettu({{8, '1'}}), [&] { EXPECT_TRUE(g->NaytaHne); }},
      {"NaytaHuone", OletusLohko, nullptr},
      {"NaytaHenkilot", Muutettu({{25, '1'}}), [&] { EXPECT_TRUE(g->NaytaHlo); }},
      {"NaytaHenkilot", OletusLohko, nullptr},
      {"NaytaMuuRes", Muutettu({{19, '1'}}), [&] { EXPECT_TRUE(g->NaytaMuuRes); }},
      {"NaytaMuuRes", OletusLohko, nullptr},
      {"NaytaLk", Muutettu({{9, '1'}}), [&] { EXPECT_TRUE(g->NaytaLk); }},
      {"NaytaLk", OletusLohko, nullptr},
      {"VainOma", Muutettu({{10, '1'}}), [&] { EXPECT_TRUE(g->NaytaVainOma); }},
      {"VainOma", OletusLohko, nullptr},
      {"NaytaJarjNro", Muutettu({{21, '1'}}), [&] { EXPECT_TRUE(g->NaytaJarjNro); }},
      {"NaytaJarjNro", OletusLohko, [&] { EXPECT_FALSE(g->NaytaJarjNro); }},
      {"PiilotaMuutJJarj", Muutettu({{22, '1'}}), [&] { EXPECT_TRUE(g->PiilotaMuutJJarj); }},
      {"PiilotaMuutJJarj", OletusLohko, nullptr},
      {"PiilotaMuutKoulut", Muutettu({{18, '1'}}),
       [&] {
         EXPECT_TRUE(g->PiilotaMuutKoulut);
         EXPECT_TRUE(W->JaksoVal()->PiilotaMuutKoulut());
       }},
      {"PiilotaMuutKoulut", OletusLohko, [&] { EXPECT_FALSE(W->JaksoVal()->PiilotaMuutKoulut()); }},
      {"NaytaVariOpe", Muutettu({{15, '3'}}), [&] { EXPECT_EQ(VakriOptions().SijoitusVariLahde, 2); }},
      {"NaytaVariSij", Muutettu({{15, '2'}}), [&] { EXPECT_EQ(VakriOptions().SijoitusVariLahde, 33); }},
      {"NaytaVariEi", OletusLohko,
       [&] {
         EXPECT_EQ(VakriOptions().SijoitusVariLahde, 0);
         EXPECT_FALSE(Tarkka("NaytaVariSij"));
       }},
      {"NaytaRyhmaVariHlo", Muutettu({{14, '6'}}), [&] { EXPECT_EQ(VakriOptions().RyhmaVariLahde, 5); }},
      {"NaytaRyhmaVariKur", Muutettu({{14, '4'}}), [&] { EXPECT_EQ(VakriOptions().RyhmaVariLahde, 90); }},
      {"NaytaRyhmaVariEi", OletusLohko, [&] { EXPECT_EQ(VakriOptions().RyhmaVariLahde, 0); }},
      {"MenuPaallKysy", Muutettu({{13, '1'}}), [&] { EXPECT_FALSE(W->MenuPaallEi->Checked()); }},
      // Clicking the checked item swaps back.
      {"MenuPaallKysy", OletusLohko, [&] { EXPECT_TRUE(W->MenuPaallEi->Checked()); }},
      {"KestoTunnit", Muutettu({{23, '1'}}), [&] { EXPECT_TRUE(W->ValittuKestoMoodi().Contains(Tuntimaarat)); }},
      {"KestoVvt", Muutettu({{23, '2'}}), nullptr},
      {"KestoTuokio", OletusLohko, [&] { EXPECT_TRUE(W->ValittuKestoMoodi().Contains(Opetustuokiot)); }},
      {"VakriSamaJakso", Muutettu({{16, '0'}}), [&] { EXPECT_FALSE(W->VakriSamaJakso->Checked()); }},
      {"VakriSamaJakso", OletusLohko, [&] { EXPECT_TRUE(W->VakriSamaJakso->Checked()); }},
      {"NaytaInfoPaneeli", Muutettu({{24, '0'}}), [&] { EXPECT_FALSE(W->InfoPanel->Visible()); }},
      {"NaytaInfoPaneeli", OletusLohko, [&] { EXPECT_TRUE(W->InfoPanel->Visible()); }},
      {"Tark5", Muutettu({{11, '0'}, {12, '2'}}),
       [&] {
         EXPECT_EQ(g->SijMoodi(), smMinuutti);
         EXPECT_EQ(g->SijTarkkuus(), 5);
       }},
      {"Tark60", Muutettu({{11, '0'}, {12, '6'}}), [&] { EXPECT_EQ(g->SijTarkkuus(), 60); }},
      // Lesson accuracy on the grid template, then minutes by default.
      {"SijoitusMoodi", Muutettu({{12, '6'}}),
       [&] {
         EXPECT_EQ(g->SijMoodi(), smOppitunti);
         EXPECT_FALSE(W->Sijoittelu()->Grid()->CurrentMinuutitOletuksena());
       }},
      {"SijoitusMoodi", Muutettu({{11, '0'}, {12, '6'}}),
       [&] {
         EXPECT_EQ(g->SijMoodi(), smMinuutti);
         EXPECT_TRUE(W->Sijoittelu()->Grid()->CurrentMinuutitOletuksena());
       }},
  };
  size_t n = 0;
  for (const TRivi& r : rivit) {
    SCOPED_TRACE(std::string(r.Item) + " -> " + r.Lohko.toStdString());
    TMenuItem* m = Item(r.Item);
    ASSERT_TRUE(m->Enabled());
    m->Click();
    const std::vector<QByteArray> l = Lohkot();
    ASSERT_EQ(l.size(), ++n);
    EXPECT_EQ(l.back(), Len16(r.Lohko));
    EXPECT_EQ(W->MenuAsetukset(), r.Lohko);
    if (r.Tarkista) r.Tarkista();
  }
  // The fake stored the last block in the school card and pushed it back.
  Odota([&] { return K->SijMenuStr() == rivit.back().Lohko; });
}

// Restoring at the first show: short strings, odd accuracy codes, the
// colour kept as "0".
TEST_F(SijFormNakyma, TheWindowRestoresItsMenusFromTheSchoolsBlock) {
  struct TRivi {
    const char* Nimi;
    QByteArray Lohko;
    std::function<void()> Tarkista;
  };
  auto tarkkuudet = [this]() {
    QString s;
    for (TMenuItem* m : W->Tarkkuudet) s += m->Checked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  };
  const std::vector<TRivi> rivit = {
      {"fifteen characters", "000000000014000",
       [&] {
         EXPECT_TRUE(W->VakriSamaJakso->Checked());
         EXPECT_TRUE(W->NaytaInfoPaneeli->Checked());
         EXPECT_TRUE(W->PiilotaTuntikaavio->Checked());
         EXPECT_FALSE(W->Sijoittelu()->NaytaTuntikaavio());
         for (TMenuItem* m : {W->PiilotaMuutKoulut, W->NaytaMuuRes, W->NaytaJarjNro, W->PiilotaMuutJJarj,
                              W->NaytaHenkilot, W->MahdollisuudetVainValittu, W->KestoTunnit, W->KestoVvt})
           EXPECT_FALSE(m->Checked()) << m->Name().toStdString();
         EXPECT_TRUE(W->KestoTuokio->Checked());
         EXPECT_FALSE(W->FErotusJaksottamattomiin);
         EXPECT_FALSE(W->Mahdollisuudet->Checked());
         EXPECT_FALSE(W->Tayttoaste->Checked());
         EXPECT_TRUE(Tarkka("NaytaVariEi"));
         EXPECT_TRUE(Tarkka("NaytaRyhmaVariEi"));
         EXPECT_EQ(tarkkuudet(), QStringLiteral("000100"));
       }},
      {"accuracy 7", Muutettu({{12, '7'}}), [&] { EXPECT_EQ(tarkkuudet(), QStringLiteral("000000")); }},
      {"accuracy 0", Muutettu({{12, '0'}}), [&] { EXPECT_EQ(tarkkuudet(), QStringLiteral("000000")); }},
      {"accuracy x", Muutettu({{12, 'x'}}), [&] { EXPECT_EQ(tarkkuudet(), QStringLiteral("000100")); }},
      {"accuracy 1", Muutettu({{12, '1'}}),
       [&] {
         EXPECT_EQ(tarkkuudet(), QStringLiteral("100000"));
         EXPECT_EQ(W->Sijoittelu()->SijTarkkuus(), 2);
       }},
      {"colours", Muutettu({{14, '6'}, {15, '2'}}),
       [&] {
         EXPECT_TRUE(Tarkka("NaytaVariSij"));
         EXPECT_FALSE(Tarkka("NaytaVariEi"));
         EXPECT_TRUE(Tarkka("NaytaRyhmaVariHlo"));
         EXPECT_FALSE(Tarkka("NaytaRyhmaVariEi"));
         EXPECT_EQ(VakriOptions().SijoitusVariLahde, 33);
         EXPECT_EQ(VakriOptions().RyhmaVariLahde, 5);
       }},
      {"no colour", Muutettu({{15, '0'}}),
       [&] {
         EXPECT_TRUE(Tarkka("NaytaVariEi"));
         EXPECT_EQ(VakriOptions().SijoitusVariLahde, 0);
       }},
      {"every flag", "11111111111" "3131" "00" "11111" "2" "0" "11",
       [&] {
         for (TMenuItem* m : {W->NaytaAlaPaneeli, W->Mahdollisuudet, W->MahdollisuudetTop, W->SijMahdollisuudet,
                              W->Tayttoaste, W->NaytaPaallekkaisyydet, W->NaytaOpe, W->NaytaHuone, W->NaytaLk,
                              W->VainOma, W->MenuPaallKysy, W->PiilotaMuutKoulut, W->NaytaMuuRes, W->NaytaJarjNro,
                              W->PiilotaMuutJJarj, W->PiilotaTuntikaavio, W->KestoVvt, W->NaytaHenkilot,
                              W->MahdollisuudetVainValittu})
           EXPECT_TRUE(m->Checked()) << m->Name().toStdString();
         EXPECT_FALSE(W->MenuPaallEi->Checked());
         EXPECT_FALSE(W->VakriSamaJakso->Checked());
         EXPECT_FALSE(W->NaytaInfoPaneeli->Checked());
         EXPECT_FALSE(W->InfoPanel->Visible());
         EXPECT_TRUE(W->FErotusJaksottamattomiin);
         EXPECT_TRUE(Tarkka("NaytaVariKur"));
         EXPECT_TRUE(Tarkka("NaytaRyhmaVariMuu"));
         EXPECT_EQ(tarkkuudet(), QStringLiteral("001000"));
         // The grid takes the restored choices.
         TSijCtrl* g = W->Sijoittelu();
         EXPECT_TRUE(g->NaytaOpe && g->NaytaHne && g->NaytaLk && g->NaytaVainOma && g->PiilotaMuutKoulut &&
                     g->NaytaMuuRes && g->NaytaJarjNro && g->PiilotaMuutJJarj && g->NaytaHlo);
         EXPECT_TRUE(W->PalkkiLista()->KestoMode().Contains(JaksottamattaSumma));
         EXPECT_FALSE(W->PalkkiLista()->KestoMode().Contains(Opetustuokiot));
       }},
  };
  for (const TRivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    AlustaAsetukset();
    K->SetSijMenuStr(r.Lohko);
    Avaa();
    r.Tarkista();
    EXPECT_TRUE(Pyynnot("ASE3").empty()) << "restoring saves nothing";
    W->Hide();
    delete W;
    W = nullptr;
  }
}

// A block saved by one window is what the next window of the school opens
// with: the fake keeps it in the school card and pushes it back.
TEST_F(SijFormNakyma, ClosingAndReopeningKeepsTheChoices) {
  Avaa();
  for (const char* nimi : {"NaytaOpe", "KestoVvt", "NaytaVariHne", "PiilotaMuutJJarj"}) Item(nimi)->Click();
  const QByteArray odotettu = Muutettu({{7, '1'}, {15, '4'}, {22, '1'}, {23, '2'}});
  ASSERT_EQ(Lohkot().size(), 4u);
  EXPECT_EQ(Lohkot().back(), Len16(odotettu));
  Odota([&] { return K->SijMenuStr() == odotettu; });
  TSijForm* w = W;
  W = nullptr;
  w->Close();
  Application->ProcessMessages();
  AlustaAsetukset();
  Avaa();
  EXPECT_TRUE(W->NaytaOpe->Checked());
  EXPECT_TRUE(W->Sijoittelu()->NaytaOpe);
  EXPECT_TRUE(W->KestoVvt->Checked());
  EXPECT_TRUE(W->PiilotaMuutJJarj->Checked());
  EXPECT_TRUE(W->Sijoittelu()->PiilotaMuutJJarj);
  EXPECT_TRUE(Tarkka("NaytaVariHne"));
  EXPECT_EQ(VakriOptions().SijoitusVariLahde, 3);
  EXPECT_EQ(W->MenuAsetukset(), odotettu);
}

// A refused save is not told and the window keeps the choice; a user
// whose settings stay in this client's copy of the school is not told
// anything either.
TEST_F(SijFormNakyma, ARefusedSaveIsNotToldAndALocalStoreIsNoFailure) {
  Avaa();
  FServer.SetReply("ASE3", "Asetuksia ei voitu tallentaa");
  // The script fails on any dialog.
  W->NaytaOpe->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(W->NaytaOpe->Checked());
  EXPECT_TRUE(W->Sijoittelu()->NaytaOpe);
  EXPECT_TRUE(K->SijMenuStr().isEmpty());
  FServer.RemoveHandler("ASE3");

  // Without the right to change, the block is the school's only here.
  VakriUser()->SetOnVakriSallittu([](int32_t) { return false; });
  const size_t ennen = Pyynnot("ASE3").size();
  W->NaytaHuone->Click();
  EXPECT_EQ(Pyynnot("ASE3").size(), ennen);
  EXPECT_EQ(K->SijMenuStr(), Muutettu({{7, '1'}, {8, '1'}}));
}

// The grid tabs follow the Finnish order of the templates' captions:
// case aside, and Å before Ä.
TEST_F(SijFormNakyma, GridTabsInFinnishCaptionOrder) {
  Avaa();
  for (const char* n : {"\xc3\x84ijä", "beta", "\xc3\x85land", "Alfa"}) K->CreateSijGrid(QString::fromUtf8(n));
  W->PaivitaGridTabit();
  TStrings* tabs = W->GridTab->Tabs();
  QStringList omat;
  for (int i = 0; i < tabs->Count(); ++i)
    for (const char* n : {"\xc3\x84ijä", "beta", "\xc3\x85land", "Alfa"})
      if (tabs->Strings(i) == QString::fromUtf8(n)) omat << tabs->Strings(i);
  EXPECT_EQ(omat, (QStringList{QStringLiteral("Alfa"), QStringLiteral("beta"), QString::fromUtf8("\xc3\x85land"),
                               QString::fromUtf8("\xc3\x84ijä")}));
}

// Placement accuracy does nothing without a grid template or while a
// placement is dragged: no change, no save.
TEST_F(SijFormNakyma, SijoitusMoodiWaitsForAGridTemplate) {
  Avaa();
  const bool minuutit = W->Sijoittelu()->Grid()->CurrentMinuutitOletuksena();
  TSijGrid* grid = W->Sijoittelu()->Grid();
  // The window without a template: the tab index beyond the list.
  while (W->GridTab->Tabs()->Count() <= K->SijGrids()->Count()) W->GridTab->Tabs()->Add(QStringLiteral("x"));
  W->GridTab->SetTabIndex(W->GridTab->Tabs()->Count() - 1);
  W->GridTabChange(W->GridTab);
  ASSERT_EQ(W->Sijoittelu()->Grid(), nullptr);
  W->SijoitusMoodi->Click();
  EXPECT_EQ(grid->CurrentMinuutitOletuksena(), minuutit);
  EXPECT_TRUE(Pyynnot("ASE3").empty());
}

// A date of no period of the system is told and the period stays; a date
// of another period moves the window there; cancelling does nothing.
TEST_F(SijFormNakyma, APeriodByDate) {
  Avaa();
  TJakso* kevat = Jakso(QStringLiteral("Kevätlukukausi"));
  ASSERT_NE(kevat, nullptr);
  ASSERT_EQ(kevat->JaksoJarj(), Syksy->JaksoJarj());
  auto vastaaPvm = [this](const QString& Teksti) {
    FScript.ExpectModal(QStringLiteral("Anna päivämäärä"), [Teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Teksti);
      if (Teksti.isEmpty()) {
        q.Hylkaa->Click();
      } else {
        q.Ok->Click();
      }
      return q.ModalResult();
    });
  };
  TMenuItem* etsi = Item("EtsiPvm");
  ASSERT_TRUE(etsi->Enabled());
  vastaaPvm(QStringLiteral("1.1.1990"));
  QString viesti;
  Vastaa(QStringLiteral("Haku päivämäärällä"), true, &viesti);
  etsi->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(viesti, QStringLiteral("Päivämäärää ei löytynyt yhdeltäkään jaksolta."));
  EXPECT_EQ(W->SelectedJakso(), Syksy);

  vastaaPvm(QString());
  etsi->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(W->SelectedJakso(), Syksy);

  ASSERT_FALSE(kevat->Paivat().empty());
  const TDateTime paiva = kevat->Paivat()[kevat->Paivat().size() / 2];
  vastaaPvm(FormatDateTime(QStringLiteral("d.m.yyyy"), paiva));
  etsi->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(W->SelectedJakso(), kevat);
  EXPECT_EQ(W->JaksoVal()->Jakso(), kevat);
}

// Select all and invert: refused while the lesson editor is open, select
// all only while the editor edits identical lessons alone.
TEST_F(SijFormNakyma, SelectAllAndInvertBesideTheLessonEditor) {
  Avaa();
  TPalkki* b = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(b, nullptr);
  Vedä(5, 0);
  TSijCtrl* g = W->Sijoittelu();
  const int kaikki = static_cast<int>(g->GetKaikkiSijOliot(false)->Count());
  ASSERT_GT(kaikki, 0);
  // Ctrl+A through the window's shortcuts.
  ASSERT_TRUE(W->IsShortCut('A', {ssCtrl}));
  EXPECT_EQ(g->GetValitutOliotCount(), kaikki);
  W->ValitseKaanteinen->Execute();
  EXPECT_EQ(g->GetValitutOliotCount(), 0);

  TSafeTList l;
  l.Add(VakriItem(b));
  AvaaEditori(K, &l, W->PalkkiLista(), b->Idx(), Syksy, nullptr);
  ASSERT_NE(Editori(), nullptr);
  struct TPalauta {
    bool Vanha = TSijCtrl::MuokkaaVainIdenttisia;
    ~TPalauta() {
      TSijCtrl::MuokkaaVainIdenttisia = Vanha;
      delete Editori();
    }
  } palauta;
  TSijCtrl::MuokkaaVainIdenttisia = true;
  W->ValitseKaikki->Execute();
  EXPECT_EQ(g->GetValitutOliotCount(), 0);
  W->ValitseKaanteinen->Execute();
  EXPECT_EQ(g->GetValitutOliotCount(), 0);
  TSijCtrl::MuokkaaVainIdenttisia = false;
  W->ValitseKaikki->Execute();
  EXPECT_EQ(g->GetValitutOliotCount(), kaikki);
  W->ValitseKaanteinen->Execute();
  EXPECT_EQ(g->GetValitutOliotCount(), kaikki) << "invert stays refused in any mode";
}

// The info panel has its splitter at its left edge, which widens it and
// goes and comes with it; the missing-resources tab brings the panel in
// line with its menu item; the lower panel hides and comes back at its
// height with its splitter.
TEST_F(SijFormNakyma, TheInfoPanelItsSplitterAndTheLowerPanel) {
  Avaa();
  Application->ProcessMessages();
  TSplitter* s = W->InfoSplitter;
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Visible());
  EXPECT_EQ(s->Parent(), W->AlaPanel);
  EXPECT_EQ(s->Left() + s->Width(), W->InfoPanel->Left() - W->InfoPanel->Margins().Left());
  EXPECT_GT(s->Left(), W->SijTabi->Left() + W->SijTabi->Width() - 1);
  const int leveys = W->InfoPanel->Width();
  SendMouseDown(s, mbLeft, {}, 1, 20);
  SendMouseMove(s, {ssLeft}, -39, 20);
  SendMouseUp(s, mbLeft, {}, -39, 20);
  Application->ProcessMessages();
  EXPECT_EQ(W->InfoPanel->Width(), leveys + 40);
  EXPECT_EQ(s->Left() + s->Width(), W->InfoPanel->Left() - W->InfoPanel->Margins().Left());

  W->NaytaInfoPaneeli->Click();
  EXPECT_FALSE(W->InfoPanel->Visible());
  EXPECT_FALSE(s->Visible());
  W->NaytaInfoPaneeli->Click();
  EXPECT_TRUE(W->InfoPanel->Visible());
  EXPECT_TRUE(s->Visible());
  EXPECT_EQ(s->Left() + s->Width(), W->InfoPanel->Left() - W->InfoPanel->Margins().Left());

  // The item unchecked behind the panel's back: the tab of missing
  // resources follows the item, beside the buttons of the missing kinds.
  W->NaytaInfoPaneeli->SetChecked(false);
  bool sallittu = true;
  W->SijTabi->SetTabIndex(4);
  W->SijTabiChanging(W->SijTabi, sallittu);
  W->SijTabiChange(W->SijTabi);
  EXPECT_FALSE(W->InfoPanel->Visible());
  EXPECT_FALSE(s->Visible());
  EXPECT_TRUE(W->ResPuuttuuPanel->Visible());
  W->NaytaInfoPaneeli->SetChecked(true);
  W->SijTabiChange(W->SijTabi);
  EXPECT_TRUE(W->InfoPanel->Visible());
  EXPECT_EQ(s->Left() + s->Width(), W->InfoPanel->Left() - W->InfoPanel->Margins().Left());
  EXPECT_LE(W->ResPuuttuuPanel->Left() + W->ResPuuttuuPanel->Width(), s->Left());

  const int korkeus = W->AlaPanel->Height();
  W->NaytaAlaPaneeli->Click();
  EXPECT_FALSE(W->SijTabi->Visible());
  EXPECT_EQ(W->AlaSplitter(), nullptr);
  EXPECT_LT(W->AlaPanel->Height(), korkeus);
  W->NaytaAlaPaneeli->Click();
  EXPECT_TRUE(W->SijTabi->Visible());
  EXPECT_TRUE(W->NaytaAlaPaneeli->Checked());
  EXPECT_EQ(W->AlaPanel->Height(), korkeus);
  ASSERT_NE(W->AlaSplitter(), nullptr);
  EXPECT_EQ(W->AlaSplitter()->Top() + W->AlaSplitter()->Height(), W->AlaPanel->Top());
}

// Opening the menus enables and shows what applies; the name chooser reads
// the index of its dropped-down list.
TEST_F(SijFormNakyma, MenusOpenWithWhatApplies) {
  Avaa();
  W->NaytaAlaPaneeli->SetChecked(false);
  W->Nayta->Click();
  EXPECT_FALSE(W->NaytaInfoPaneeli->Enabled());
  W->NaytaAlaPaneeli->SetChecked(true);
  W->Nayta->Click();
  EXPECT_TRUE(W->NaytaInfoPaneeli->Enabled());
  W->AsetuksetMainMenu->Click();
  EXPECT_FALSE(W->MenuResVari->Visible()) << "a class is shown";
  W->LajiCombo->SetItemIndex(1);
  W->LajiComboClick(W->LajiCombo);
  ASSERT_EQ(W->Sijoittelu()->Naytettava()->Tyyppi(), vakrityyppi::Opettaja);
  W->AsetuksetMainMenu->Click();
  EXPECT_TRUE(W->MenuResVari->Visible());
  W->Lisatoiminnot->Click();
  EXPECT_TRUE(W->PopupMassaToiminnot->Enabled());
  FMuuttaa = false;
  W->Lisatoiminnot->Click();
  EXPECT_FALSE(W->PopupMassaToiminnot->Enabled());
  EXPECT_FALSE(W->PopupLukitse->Enabled());

  // The kind list -1 is the chooser's own; 6 and beyond give none.
  EXPECT_EQ(W->LajinOliot(-1), K->Opettajat());
  EXPECT_EQ(W->LajinOliot(6), nullptr);
  W->NimiCombo->SetItemIndex(1);
  W->NimiComboDropDown(W->NimiCombo);
  EXPECT_EQ(W->ValittuNimiOlio(), VakriOlio(K->Opettajat()->Items(1)));
}

// The window as it opens with a restored block, for a person to look at.
TEST_F(SijFormNakyma, RenderWithRestoredMenus) {
  K->SetSijMenuStr(Muutettu({{7, '1'}, {8, '1'}, {24, '0'}}));
  Avaa();
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  Vedä(2, 1);
  Application->ProcessMessages();
  TBitmap kuva;
  W->PaintTo(kuva);
  ASSERT_FALSE(kuva.ToImage().isNull());
  kuva.ToImage().save(testsupport::RenderPath(QStringLiteral("sijform_nakyma.png")));
  // The info panel is hidden: the lists reach the right edge of the lower
  // panel.
  EXPECT_FALSE(W->InfoPanel->Visible());
  EXPECT_EQ(W->SijTabi->Left() + W->SijTabi->Width(), W->AlaPanel->ClientWidth());
}

// The object search: OK shows the picked object of the picked kind; a
// closed search changes nothing.
TEST_F(SijFormNakyma, TheObjectSearchShowsThePick) {
  Avaa();
  struct TPoista {
    ~TPoista() { delete JaettuHaeForm(); }
  } poista;
  FScript.ExpectModal(QStringLiteral("Hae"), [](TCustomForm& f) {
    static_cast<THaeForm&>(f).btnSulje->Click();
    return f.ModalResult();
  });
  W->Hae->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), Luokka);
  EXPECT_EQ(W->LajiCombo->ItemIndex(), 0);

  FScript.ExpectModal(QStringLiteral("Hae"), [this](TCustomForm& f) {
    auto& h = static_cast<THaeForm&>(f);
    EXPECT_EQ(h.Tag(), 7);
    EXPECT_FALSE(h.MoniValinta());
    EXPECT_EQ(h.Nakyvat(), QStringLiteral("111111"));
    EXPECT_EQ(h.Hakurivi(), W->NimiCombo->Text());
    EXPECT_TRUE(h.HakuKohteet() && h.HakuKohteet()->Count() == 1);
    h.HaeTabs->SetActivePage(h.SivuOpettajat);
    h.HaeTabsChange(h.HaeTabs);
    h.AktCtrl()->SetKorostettuRivi(0);
    h.Enter->Execute();
    return f.ModalResult();
  });
  ASSERT_TRUE(W->IsShortCut(VK_F3, {}));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  TVakriBaseClass* valittu = JaettuHaeForm()->HakuRes();
  ASSERT_NE(valittu, nullptr);
  EXPECT_EQ(valittu->Tyyppi(), vakrityyppi::Opettaja);
  EXPECT_EQ(W->LajiCombo->ItemIndex(), 1);
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), valittu);
  EXPECT_EQ(W->JaksoVal()->Naytettava(), valittu);
  EXPECT_EQ(W->NimiCombo->Text(), valittu->LongCaption());
}

// A person opens the search on the shown class, clicks another class's
// row and presses "Hae": the window shows the clicked class.
TEST_F(SijFormNakyma, TheSearchShowsTheRowClickedOnItsOwnTab) {
  Avaa();
  struct TPoista {
    ~TPoista() { delete JaettuHaeForm(); }
  } poista;
  TVakriBaseClass* klikattu = nullptr;
  FScript.ExpectModal(QStringLiteral("Hae"), [&](TCustomForm& f) {
    auto& h = static_cast<THaeForm&>(f);
    Application->ProcessMessages();
    TCustomRyhCtrl* g = h.AktCtrl();
    EXPECT_EQ(h.HaeTabs->ActivePage(), h.SivuLuokat);
    for (int y = g->PiirtoRect().Top + g->Rivikorkeus() / 2; !klikattu && y < g->PiirtoRect().Bottom;
         y += g->Rivikorkeus())
      if (auto* o = dynamic_cast<TVakriBaseClass*>(g->OlioAt(y)); o && o != Luokka) {
        klikattu = o;
        realinput::Click(g->Widget(), QPoint(g->PiirtoRect().Left + 20, y));
      }
    EXPECT_NE(klikattu, nullptr);
    realinput::Click(h.btnOK->Widget(), QPoint(h.btnOK->Width() / 2, h.btnOK->Height() / 2));
    return f.ModalResult();
  });
  W->Hae->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_NE(klikattu, nullptr);
  EXPECT_EQ(JaettuHaeForm()->HakuRes(), klikattu);
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), klikattu);
  EXPECT_EQ(W->NimiCombo->Text(), klikattu->LongCaption());
}

// Going to a placement's period: a period, a menu item naming one by its
// index, or the selected placement's own; anything else stays.
TEST_F(SijFormNakyma, GoingToAPeriod) {
  Avaa();
  TJakso* kevat = Jakso(QStringLiteral("Kevätlukukausi"));
  ASSERT_NE(kevat, nullptr);
  TMenuItem m(nullptr);
  m.SetTag(static_cast<int>(Luokka->Idx()));
  W->PopupPalkinJaksoClick(&m);
  EXPECT_EQ(W->SelectedJakso(), Syksy) << "not a period";
  m.SetTag(static_cast<int>(Syksy->Idx()));
  W->PopupPalkinJaksoClick(&m);
  EXPECT_EQ(W->SelectedJakso(), Syksy);
  m.SetTag(0);
  W->PopupPalkinJaksoClick(&m);
  EXPECT_EQ(W->SelectedJakso(), Syksy) << "no placement selected";
  m.SetTag(static_cast<int>(kevat->Idx()));
  W->PopupPalkinJaksoClick(&m);
  EXPECT_EQ(W->SelectedJakso(), kevat);
  W->PopupPalkinJaksoClick(Syksy);
  EXPECT_EQ(W->SelectedJakso(), Syksy);

  // The selected placement's period, from another period's grid.
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  Vedä(5, 0);
  TPalkkiKetju* k = nullptr;
  for (const auto& o : W->Sijoittelu()->NykyinenLukkari()->Sijoitukset)
    if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Ketju() && s->Ketju()->SijPalkki()) k = s->Ketju();
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->SijPalkki()->Jakso(), Syksy);
  // The grid's own chains go with its period: a copy stands for a chain
  // chosen before the period changed.
  TPalkkiKetju valittu;
  valittu.Kloonaa(k);
  W->VaihdaJakso(kevat);
  W->Sijoittelu()->SetSelectedOlio(&valittu);
  m.SetTag(0);
  W->PopupPalkinJaksoClick(&m);
  EXPECT_EQ(W->SelectedJakso(), Syksy);
  // A tray period needs a tray elsewhere: this one has none.
  W->Sijoittelu()->SetSelectedOlio(&valittu);
  W->PopupTarjottimenJaksoClick(nullptr);
  EXPECT_EQ(W->SelectedJakso(), Syksy);
  W->Sijoittelu()->SetSelectedOlio(nullptr);
}

// "Tee varaus": the school's reservation type first with tag 1, then each
// type that allows reservations with its index (negated when it allows
// overlaps); a second build of the same length renames in place.
TEST_F(SijFormNakyma, TheReservationSubmenu) {
  Avaa();
  std::vector<TSijoitusTyyppi*> tyypit;
  for (int i = 0; i < K->SijoitusTyypit()->Count(); ++i)
    if (auto* t = VakriOlioAs<TSijoitusTyyppi>(K->SijoitusTyypit(), i); t->SalliVaraus()) tyypit.push_back(t);
  // Caption order is the school's, not the characters' codes.
  ASSERT_GE(tyypit.size(), 2u);
  tyypit[0]->SetNimi(QStringLiteral("Kokous"));
  tyypit[1]->SetNimi(QStringLiteral("ateria"));
  ASSERT_LT(K->CompareCaption(VakriItem(tyypit[1]), VakriItem(tyypit[0])), 0);
  W->TeeVarausMenu();
  std::vector<std::pair<QString, int>> odotetut;
  if (TSijoitusTyyppi* v = K->VarattuSijoitus()) odotetut.push_back({v->Nimi(), 1});
  std::stable_sort(tyypit.begin(), tyypit.end(),
                   [this](auto* a, auto* b) { return K->CompareCaption(VakriItem(a), VakriItem(b)) < 0; });
  for (TSijoitusTyyppi* t : tyypit)
    odotetut.push_back({t->Caption(), t->SalliPaallekkaisyydet() ? -static_cast<int>(t->Idx()) : static_cast<int>(t->Idx())});
  ASSERT_FALSE(tyypit.empty()) << "the demo school has reservation types";
  ASSERT_EQ(W->PopUpVaraus->Count(), static_cast<int>(odotetut.size()));
  for (int i = 0; i < W->PopUpVaraus->Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(W->PopUpVaraus->Items(i)->Caption(), odotetut[static_cast<size_t>(i)].first);
    EXPECT_EQ(W->PopUpVaraus->Items(i)->Tag(), odotetut[static_cast<size_t>(i)].second);
    EXPECT_TRUE(W->PopUpVaraus->Items(i)->OnClick);
  }
  TMenuItem* toinen = W->PopUpVaraus->Items(1);
  W->TeeVarausMenu();
  EXPECT_EQ(W->PopUpVaraus->Items(1), toinen);
}

// Keeping the period alike: the check follows in every placement window;
// switching it off moves nothing, switching it on brings the school's
// other windows to this window's period.
TEST_F(SijFormNakyma, KeepingThePeriodAlikeInEveryWindow) {
  Avaa();
  TJakso* kevat = Jakso(QStringLiteral("Kevätlukukausi"));
  ASSERT_NE(kevat, nullptr);
  auto* toinen = new TSijForm(nullptr);
  struct TSulje {
    TSijForm* F;
    ~TSulje() {
      F->Hide();
      delete F;
    }
  } sulje{toinen};
  toinen->SetWindowState(wsNormal);
  toinen->SetKoulu(K);
  toinen->SetNaytettavaJakso(Syksy->Idx());
  toinen->SetNaytettavaOlio(Luokka->Idx());
  toinen->SetNaytettavaTyyppi(0);
  toinen->SetBounds(0, 0, 1200, 800);
  toinen->Show();
  Application->ProcessMessages();
  ASSERT_EQ(toinen->SelectedJakso(), Syksy);

  W->VakriSamaJakso->Click();
  EXPECT_FALSE(W->VakriSamaJakso->Checked());
  EXPECT_FALSE(toinen->VakriSamaJakso->Checked());
  toinen->VaihdaJakso(kevat);
  W->VaihdaJaksoKaikille(Syksy);
  EXPECT_EQ(toinen->SelectedJakso(), kevat) << "apart while off";

  W->VakriSamaJakso->Click();
  EXPECT_TRUE(W->VakriSamaJakso->Checked());
  EXPECT_TRUE(toinen->VakriSamaJakso->Checked());
  EXPECT_EQ(toinen->SelectedJakso(), Syksy);
  EXPECT_EQ(W->SelectedJakso(), Syksy);
  EXPECT_EQ(Lohkot().size(), 2u);
}

}  // namespace

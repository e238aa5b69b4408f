// The search-line builder dialog, driven as a user drives it: buttons, the
// constant box, the tree, the prompts and the aids, with every modal
// question answered through the interaction script.
#include <gtest/gtest.h>

#include "record/kenttamaar.h"
#include "record/kouluntiedot.h"
#include "platform/DateTime.h"

#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "controls/HakuriviTestiKannat.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/PickCodePalvelut.h"
#include "controls/QuorTree.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/Tilakone.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsCombo.h"
#include "platform/Buttons.h"
#include "platform/Clipboard.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/search/HakuControl.h"
#include "registry/search/hakuform.h"
#include "support/KayttajanSyote.h"
#include "support/PuunSyote.h"
#include "support/TestSupport.h"

namespace {

using hakurivitesti::THakuriviTestiKannat;

class HakuruutuTest : public ::testing::Test {
 protected:
  // The fields placed on card pages: the first four on the first page.
  HakuruutuTest() {
    for (TKanta* k : {Kannat.Opp, Kannat.Koulu, Kannat.Kurssit}) {
      TKenttaList* kaikki = Kannat.Kentat.KaikkiKentat(k);
      for (int i = 0; i < kaikki->Count(); ++i) {
        auto a = std::make_unique<TAluKentta>();
        a->SetSivu(i < 4 ? QStringLiteral("Perustiedot") : QStringLiteral("Opinnot"));
        a->SetTop(20 * i);
        kaikki->Maaritys(i)->SetAluKentta(std::move(a));
      }
      Kannat.Kentat.FilterAlu(k);
    }
  }
  void TearDown() override { EXPECT_TRUE(Script.Done()) << Script.Report().toStdString(); }
  // A dialog of the students register in a screen type.
  template <class T = THakuRuutu>
  std::unique_ptr<T> Ruutu(TRuutuTyyppi Tyyppi, bool Jarjestys = false) {
    auto r = std::make_unique<T>(nullptr);
    r->SetKanta(Kannat.Opp);
    if (Jarjestys) r->SetJarjestysVisible(true);
    r->SetRuutuTyyppi(Tyyppi);
    return r;
  }
  // The node of the own tree with that caption.
  static TQuorNode* Solmu(TQuorTree* Puu, const QString& Teksti, TQuorNode* Alla = nullptr) {
    for (TQuorNode* n = Puu->Items()->First; n; n = n->Next)
      if (n->Caption() == Teksti && (!Alla || n->Parent() == Alla)) return n;
    return nullptr;
  }
  static QStringList Kentat(TQuorTree* Puu) {
    QStringList r;
    for (TQuorNode* n = Puu->Items()->First; n; n = n->Next)
      if (n->Data() > 0 && n->Parent() && n->Parent()->Data() == 0 && n->Parent()->Parent() &&
          n->Parent()->Parent()->Data() == -1000)
        r << n->Caption();
    return r;
  }
  // A one-line question answered with OK.
  void Vastaa(const QString& Kysymys, const QString& Teksti) {
    Script.ExpectModal(Kysymys, [Teksti](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      k.SetLineText(Teksti);
      k.Ok->Click();
      return k.ModalResult();
    });
  }
  void Vakio(TCustomHakuruutu& R, const QString& Teksti) {
    R.Vakio->SetText(Teksti);
    QChar k(u'\r');
    R.VakioKeyPress(R.Vakio, k);
  }

  TInteractionScript Script;
  THakuriviTestiKannat Kannat;
};

TEST_F(HakuruutuTest, OrderMarksGoIntoTheBoxesAndComeBackOnRead) {
  auto r = Ruutu<TAakkostusHakuruutu>(rtAakk);
  r->SetHakuRivi(QStringLiteral("-*K2"));
  EXPECT_FALSE(r->ReverseSort->Checked());
  EXPECT_TRUE(r->SattumaSort->Checked());
  EXPECT_EQ(r->Tilakone()->Hakurivi(), QStringLiteral("K2"));
  EXPECT_EQ(r->HakuRivi(), QStringLiteral("*K2"));
  // One box at a time.
  r->ReverseSort->SetChecked(true);
  r->ReverseSortClick(r->ReverseSort);
  EXPECT_FALSE(r->SattumaSort->Checked());
  EXPECT_EQ(r->HakuRivi(), QStringLiteral("-K2"));
  // Without the boxes every leading mark goes.
  auto h = Ruutu(rtAakk);
  h->SetHakuRivi(QStringLiteral("--K2"));
  EXPECT_EQ(h->HakuRivi(), QStringLiteral("K2"));
}

TEST_F(HakuruutuTest, TheOrderMarksOfTheBoxesGoInFrontOfALine) {
  auto r = Ruutu<TAakkostusHakuruutu>(rtAakk, true);
  struct TTapaus {
    bool Kaanteinen;
    bool Satunnainen;
    const char* Rivi;
    const char* Tulos;
  } tapaukset[] = {{false, false, "K2", "K2"},   {true, false, "K2", "-K2"},  {false, true, "K2", "*K2"},
                   {false, false, "-K2", "K2"},  {true, false, "-K2", "-K2"}, {false, false, "*K2", "K2"},
                   {false, true, "*K2", "*K2"},  {true, false, "*K2", "-K2"}, {false, false, "", ""},
                   {true, true, "", ""}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Rivi) + (t.Kaanteinen ? " reverse" : "") + (t.Satunnainen ? " random" : ""));
    r->ReverseSort->SetChecked(t.Kaanteinen);
    r->SattumaSort->SetChecked(t.Satunnainen);
    EXPECT_EQ(r->LisaaJarjestysMerkit(QString::fromUtf8(t.Rivi)), QString::fromUtf8(t.Tulos));
  }
  // Without the boxes a line keeps what it has.
  auto h = Ruutu(rtAakk);
  h->ReverseSort->SetChecked(true);
  EXPECT_EQ(h->LisaaJarjestysMerkit(QStringLiteral("*K2")), QStringLiteral("*K2"));
}

TEST_F(HakuruutuTest, ButtonsAddTheirPiecesAtTheCursor) {
  auto r = Ruutu(rtHaku);
  r->Tilakone()->AddKentta(31, 0);
  r->HaeKentat();
  ASSERT_TRUE(r->VertailuNappiPaneeli->Visible());
  r->PienYhta->Click();  // Tag 5
  EXPECT_EQ(r->Tilakone()->Hakurivi(), QStringLiteral("K31=<"));
  Vakio(*r, QStringLiteral("2"));
  EXPECT_TRUE(r->Ja->Visible());
  r->Ja->Click();
  r->Tilakone()->AddKentta(31, 0);
  r->HaeKentat();
  EXPECT_FALSE(r->Et->Visible()) << "no joining in a search";
  r->Miinus->Click();
  EXPECT_EQ(r->Tilakone()->Hakurivi(), QStringLiteral("K31=<2 AND K31_"));
  EXPECT_TRUE(r->HakuRiviAsText().endsWith(QStringLiteral("Pisteet-")));
  // Poista takes a constant back into the box.
  auto a = Ruutu(rtAakk);
  a->Tilakone()->AddKentta(31, 0);
  a->HaeKentat();
  a->Plus->Click();
  Vakio(*a, QStringLiteral("7"));
  a->Poista->Click();
  EXPECT_EQ(a->Vakio->Text(), QStringLiteral("7"));
  EXPECT_EQ(a->Tilakone()->Hakurivi(), QStringLiteral("K31+"));
}

TEST_F(HakuruutuTest, TheConstantBoxCodesByTheFieldCompared) {
  struct TTapaus {
    int32_t Kentta;
    const char* Kirjoitettu;
    const char* Koodi;
  };
  const TTapaus tapaukset[] = {
      {31, "12,5", "12.5"},          {31, "abc", "\"abc\""},
      {31, "", "0"},                 {2, "01.02.2024", "%D01.02.2024%"},
      {2, "1.2.2024", "\"1.2.2024\""}, {2, "a\"b", "\"a?b\""},
      {25, "1.2.2024", "%D1.2.2024%"}, {25, "huomenna", "\"huomenna\""},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kirjoitettu);
    auto r = Ruutu(rtHaku);
    r->Tilakone()->AddKentta(t.Kentta, 0);
    r->YhtaKuin->Click();
    Vakio(*r, QString::fromUtf8(t.Kirjoitettu));
    EXPECT_EQ(r->Tilakone()->Hakurivi(),
              QStringLiteral("K%1=").arg(t.Kentta) + QString::fromUtf8(t.Koodi));
    EXPECT_TRUE(r->Vakio->Text().isEmpty());
  }
  // A date after "+" at a date field is a number of days.
  auto r = Ruutu(rtAakk);
  r->Tilakone()->AddKentta(25, 0);
  r->Plus->Click();
  Vakio(*r, QStringLiteral("14"));
  EXPECT_EQ(r->Tilakone()->Hakurivi(), QStringLiteral("K25+14"));
}

// A constant typed in the box is taken alike by the Return key and by a
// mouse click on Enter, which moves the focus out of the box first.
TEST_F(HakuruutuTest, TheEnterButtonTakesTheTypedConstantAsTheReturnKeyDoes) {
  struct TTapaus {
    const char* Nimi;
    int32_t Kentta;
    const char* Kirjoitettu;
    bool Hiirella;
    const char* Rivi;
  };
  const TTapaus tapaukset[] = {
      {"number, Enter clicked", 31, "3", true, "K31>3"},
      {"number, Return", 31, "3", false, "K31>3"},
      {"text, Enter clicked", 2, "ABC1", true, "K2>\"ABC1\""},
      {"text, Return", 2, "ABC1", false, "K2>\"ABC1\""},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto r = Ruutu(rtHaku);
    r->SetCaption(QStringLiteral("Hakuruutu"));
    r->SetBounds(100, 100, 900, 700);
    r->Show();
    Application->ProcessMessages();
    r->Tilakone()->AddKentta(t.Kentta, 0);
    r->HaeKentat();
    syote::Klikkaa(r->SuurKuin);
    Application->ProcessMessages();
    ASSERT_TRUE(r->Vakio->Enabled());
    syote::Kirjoita(r->Vakio->Combo(0), QString::fromUtf8(t.Kirjoitettu));
    if (t.Hiirella)
      syote::Klikkaa(r->Enter);
    else
      syote::Nappain(r.get(), Qt::Key_Return);
    Application->ProcessMessages();
    EXPECT_EQ(r->Tilakone()->Hakurivi(), QString::fromUtf8(t.Rivi));
    EXPECT_TRUE(r->Vakio->Text().isEmpty());
    r->Hide();
  }
}

TEST_F(HakuruutuTest, OkChecksTheLineAndKeepsTheDialogOpenOnAFault) {
  auto r = Ruutu(rtHaku);
  r->Ok->Click();
  EXPECT_TRUE(r->ClickedOk()) << "the empty line is valid";
  struct TTapaus {
    const char* Rivi;
    bool Hyva;
  };
  const TTapaus tapaukset[] = {{"K2=\"x\"", true},  {"K2", false},           {"K2=\"x\" AND", false},
                               {"(K31=5", false},   {"K31=5) OR (K2=\"a\"", false}, {"(K31=5)", true}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    auto h = Ruutu(rtHaku);
    h->SetHakuRivi(QString::fromUtf8(t.Rivi));
    // A fault beeps and shows no message; the dialog stays open.
    const size_t piippaukset = Script.Beeps().size();
    h->Ok->Click();
    if (!t.Hyva) {
      EXPECT_GT(Script.Beeps().size(), piippaukset);
    }
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(h->ClickedOk(), t.Hyva);
  }
  EXPECT_FALSE(Script.Beeps().empty());
  // An expression is checked as an expression.
  auto a = Ruutu(rtAakk);
  a->SetHakuRivi(QStringLiteral("K2&K3"));
  a->Ok->Click();
  EXPECT_TRUE(a->ClickedOk());
  // The web-form variant takes any line when one field is asked.
  auto l = std::make_unique<TLomakeHakuruutu>(nullptr);
  l->SetKanta(Kannat.Opp);
  l->SetRuutuTyyppi(rtVainKentta);
  EXPECT_TRUE(l->TarkistaHakurivi(QStringLiteral("K2 AND AND"), 1, false));
}

// In a one-field-only dialog links are not followed: a link field clicked
// in the tree is the whole line, and OK takes it.
TEST_F(HakuruutuTest, ALoneLinkFieldIsAcceptedWhereLinksAreNotFollowed) {
  auto r = Ruutu(rtVainKentta);
  r->SetCaption(QStringLiteral("Hakuruutu"));
  r->SetBounds(100, 100, 900, 700);
  r->Show();
  Application->ProcessMessages();
  TQuorNode* n = Solmu(r->KenttaLista, QStringLiteral("Koulu"));
  ASSERT_NE(n, nullptr);
  QTest::mouseClick(r->KenttaLista->Widget(), Qt::LeftButton, Qt::NoModifier, syote::SolmunKohta(r->KenttaLista, n));
  Application->ProcessMessages();
  ASSERT_EQ(r->HakuRivi(), QStringLiteral("K7"));
  const size_t piippaukset = Script.Beeps().size();
  syote::Klikkaa(r->Ok);
  Application->ProcessMessages();
  EXPECT_TRUE(r->ClickedOk());
  EXPECT_EQ(Script.Beeps().size(), piippaukset);
  r->Hide();
}

// The web-form editor offers password (50) and option (53) fields only
// with ShowPasswdKnt on; the photo never, other fields and buttons always.
TEST_F(HakuruutuTest, TheWebFormEditorOffersPasswordAndOptionFieldsOnRequest) {
  auto l = std::make_unique<TLomakeHakuruutu>(nullptr);
  l->SetKanta(Kannat.Opp);
  struct TTapaus {
    int32_t Numero, Tyyppi;
    bool Pois, Paalla;
  } tapaukset[] = {{5, 50, false, true}, {6, 53, false, true}, {60007, 0, false, false}, {7, 8, true, true}, {2, 0, true, true}};
  for (const bool paalla : {false, true}) {
    l->SetShowPasswdKnt(paalla);
    for (const TTapaus& t : tapaukset) {
      SCOPED_TRACE(QStringLiteral("%1 type %2 %3").arg(t.Numero).arg(t.Tyyppi).arg(paalla).toStdString());
      TKenttaMaaritys m;
      m.SetNumero(t.Numero);
      m.SetTyyppi(t.Tyyppi);
      EXPECT_EQ(l->KenttaSallittu(&m), paalla ? t.Paalla : t.Pois);
    }
  }
}

TEST_F(HakuruutuTest, ScreenTypesShowTheirControlsAndConstants) {
  auto h = Ruutu(rtHaku);
  auto c = Ruutu<TCustomHakuruutu>(rtHaku);
  for (int32_t n : {19, 22, 28, 34}) {
    EXPECT_TRUE(h->Vakiot().Contains(n)) << n;
    EXPECT_FALSE(c->Vakiot().Contains(n)) << n;
  }
  for (int32_t n : {1, 12, 13, 17, 18, 50, 56}) EXPECT_TRUE(c->Vakiot().Contains(n)) << n;
  // The web service's users by their Finnish names under "Vakiot".
  TQuorNode* vakiot = Solmu(h->KenttaLista, QStringLiteral("Vakiot"));
  ASSERT_NE(vakiot, nullptr);
  EXPECT_NE(Solmu(h->KenttaLista, QStringLiteral("Hoploon kirjautunut opiskelija"), vakiot), nullptr);
  EXPECT_NE(Solmu(h->KenttaLista, QStringLiteral("Hoploon kirjautunut huoltaja"), vakiot), nullptr);
  EXPECT_TRUE(h->ArkistoPanel->Visible());
  EXPECT_TRUE(h->ValmHakuFrame->Visible());
  // Without a session nobody has all rights: no school box.
  EXPECT_FALSE(h->HautKoulustaGroupBox->Visible());
  auto a = Ruutu<TAakkostusHakuruutu>(rtAakk);
  EXPECT_FALSE(a->ArkistoPanel->Visible());
  EXPECT_TRUE(a->SattumaSort->Visible());
  EXPECT_EQ(a->HakuRiviPopup->Items()->Items(0)->Caption(), QStringLiteral("Kopioi järjestys leikepöydälle"));
  EXPECT_EQ(h->HakuRiviPopup->Items()->Items(3)->Caption(), QStringLiteral("Liitä haku leikepöydältä"));
  // The sort-order variant searches without the archive panel and shows
  // field 1.
  auto ah = Ruutu<TAakkostusHakuruutu>(rtHaku);
  EXPECT_FALSE(ah->ArkistoPanel->Visible());
  EXPECT_TRUE(Kentat(ah->KenttaLista).contains(QStringLiteral("Arkistoitu")));
  EXPECT_FALSE(Kentat(h->KenttaLista).contains(QStringLiteral("Arkistoitu")));
  // The line-break button only for printouts' other expressions.
  auto m = std::make_unique<THakuRuutu>(nullptr);
  m->SetKanta(Kannat.Opp);
  m->SetMoodi(hkTulostus);
  m->SetRuutuTyyppi(rtMuu);
  EXPECT_TRUE(m->CrLfBtn->Visible());
  m->CrLfBtn->Click();
  EXPECT_EQ(m->Tilakone()->Hakurivi(), QStringLiteral("\"#13#10\""));
  // Showing a dialog whose type was never set is a programming error.
  TCustomHakuruutu eiTyyppia(nullptr);
  EXPECT_THROW(eiTyyppia.OnShow(&eiTyyppia), EAssertionFailed);
}

TEST_F(HakuruutuTest, TheTreeOffersFieldsRowsAndFunctions) {
  auto r = Ruutu(rtHaku);
  TQuorNode* kurssit = Solmu(r->KenttaLista, QStringLiteral("Kurssit"));
  ASSERT_NE(kurssit, nullptr);
  TQuorNode* viimeinen = Solmu(r->KenttaLista, QStringLiteral("Viimeinen rivi"), kurssit);
  ASSERT_NE(viimeinen, nullptr);
  r->KenttaListaNodeClick(r->KenttaLista, viimeinen, mbLeft);
  EXPECT_EQ(r->Tilakone()->Hakurivi(), QStringLiteral("K40[10000]"));
  // "Valitse rivi": 0 asks again, Cancel adds nothing.
  auto v = Ruutu(rtHaku);
  TQuorNode* k2 = Solmu(v->KenttaLista, QStringLiteral("Kurssit"));
  Vastaa(QStringLiteral("Anna monirivisen kentän rivinumero"), QStringLiteral("0"));
  Vastaa(QStringLiteral("Anna monirivisen kentän rivinumero"), QStringLiteral("3"));
  v->KenttaListaNodeClick(v->KenttaLista, Solmu(v->KenttaLista, QStringLiteral("Valitse rivi"), k2), mbLeft);
  EXPECT_EQ(v->Tilakone()->Hakurivi(), QStringLiteral("K40[3]"));
  Script.ExpectModal(QString(), mrCancel);
  v->Tilakone()->Clear();
  v->HaeKentat();
  v->KenttaListaNodeClick(v->KenttaLista, Solmu(v->KenttaLista, QStringLiteral("Valitse rivi"), k2), mbLeft);
  EXPECT_EQ(v->Tilakone()->Hakurivi(), QString());
  // In a function value no "Kaikki rivit".
  auto f = Ruutu(rtFunktioMaar);
  EXPECT_EQ(Solmu(f->KenttaLista, QStringLiteral("Kaikki rivit")), nullptr);
  EXPECT_NE(Solmu(r->KenttaLista, QStringLiteral("Kaikki rivit")), nullptr);
  // After a field nothing may follow from the tree: the empty linked tree
  // is in front.
  auto e = Ruutu(rtHaku);
  e->KenttaListaNodeClick(e->KenttaLista, Solmu(e->KenttaLista, QStringLiteral("Sukunimi")), mbLeft);
  EXPECT_EQ(e->Tilakone()->Hakurivi(), QStringLiteral("K2"));
  EXPECT_EQ(e->LinkkiLista->Items()->NodeCount(), 0);
  // Through a link the linked register's fields, its field 1 included.
  auto l = Ruutu(rtHaku);
  l->KenttaListaNodeClick(l->KenttaLista, Solmu(l->KenttaLista, QStringLiteral("Koulu")), mbLeft);
  EXPECT_NE(Solmu(l->LinkkiLista, QStringLiteral("Koulun nimi")), nullptr);
  l->KenttaListaNodeClick(l->LinkkiLista, Solmu(l->LinkkiLista, QStringLiteral("Koulun nimi")), mbLeft);
  EXPECT_EQ(l->Tilakone()->Hakurivi(), QStringLiteral("K7^K2"));
}

TEST_F(HakuruutuTest, FunctionParametersAreAskedOneByOne) {
  auto r = Ruutu(rtHaku);
  Vastaa(QStringLiteral("Anna alkupäivä"), QStringLiteral("01.08.2024"));
  Vastaa(QStringLiteral("Anna loppupäivä"), QStringLiteral("31.07.2025"));
  QStringList p;
  ASSERT_TRUE(r->KysyParametrit(12, p));
  EXPECT_EQ(p, (QStringList{QString::number(static_cast<int32_t>(PvmTextToDate(QStringLiteral("01.08.2024")))),
                            QString::number(static_cast<int32_t>(PvmTextToDate(QStringLiteral("31.07.2025"))))}));
  // Function 12 is one the tree never offers; the average is offered.
  EXPECT_EQ(Solmu(r->KenttaLista, QStringLiteral("Kursseja välillä")), nullptr);
  TQuorNode* f = Solmu(r->KenttaLista, QStringLiteral("Keskiarvo"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Parent()->Caption(), QStringLiteral("Muut funktiot"));
  // Closing the average-method list without a choice adds nothing.
  Script.ExpectModal(QStringLiteral("Valitse keskiarvon laskentatapa"), mrCancel);
  r->KenttaListaNodeClick(r->KenttaLista, f, mbLeft);
  EXPECT_EQ(r->Tilakone()->Hakurivi(), QString());
  // A chosen method is added as the parameter.
  Script.ExpectModal(QStringLiteral("Valitse keskiarvon laskentatapa"), [](TCustomForm& F) {
    auto& p = dynamic_cast<TPickOne&>(F);
    p.ValLista()->ValLista()->SetItemIndex(1);
    p.Ok->Click();
    return p.ModalResult();
  });
  r->KenttaListaNodeClick(r->KenttaLista, f, mbLeft);
  EXPECT_EQ(r->Tilakone()->Hakurivi(), QStringLiteral("F3({2})"));
  // A function without parameters gets empty brackets at once.
  auto a = Ruutu(rtAakk);
  a->KenttaListaNodeClick(a->KenttaLista, Solmu(a->KenttaLista, QStringLiteral("Viimeisin kurssi")), mbLeft);
  EXPECT_EQ(a->Tilakone()->Hakurivi(), QStringLiteral("F20()"));
}

// The search button of the date and school-year prompts, used as a person
// uses it: a field picked in the auxiliary dialog stands in the line; a
// text typed over it afterwards is the answer, the pick is forgotten.
TEST_F(HakuruutuTest, ATextTypedOverAPickedFieldIsTheAnswer) {
  const int32_t lukuvuosi = KoulunLukuvuosi() > 0 ? KoulunLukuvuosi() : [] {
    int v = 0, kk = 0, pv = 0;
    DecodeDate(Date(), v, kk, pv);
    return kk >= 8 ? v : v - 1;
  }();
  const QString paiva = QString::number(static_cast<int32_t>(PvmTextToDate(QStringLiteral("01.08.2024"))));
  struct TTapaus {
    const char* Nimi;
    bool Vuosi;         // the school-year prompt, else the date prompt
    const char* Kentta; // picked with the search button
    QString Kirjoitettu;  // typed over the pick; empty: nothing typed
    QString Vastaus;
  };
  const TTapaus tapaukset[] = {
      {"date typed over a date field", false, "Syntymäaika", QStringLiteral("1.8.2024"), paiva},
      {"text typed over a date field", false, "Syntymäaika", QStringLiteral("K66"), QStringLiteral("K66")},
      {"date field kept", false, "Syntymäaika", QString(), QStringLiteral("K25")},
      {"year typed over a number field", true, "Pisteet", QString::number(lukuvuosi), QString::number(lukuvuosi)},
      {"number field kept", true, "Pisteet", QString(), QStringLiteral("K31")},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto r = Ruutu(rtHaku);
    const QString kysymys = t.Vuosi ? QStringLiteral("Valinnan lukuvuosi") : QStringLiteral("Anna päivämäärä");
    const QString kentta = QString::fromUtf8(t.Kentta);
    Script.ExpectModal(kysymys, [&t, kentta](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      syote::Klikkaa(k.OptionalBtn);
      Application->ProcessMessages();
      EXPECT_EQ(k.Rivi->Text(), kentta);
      if (!t.Kirjoitettu.isEmpty()) syote::Kirjoita(k.Rivi, t.Kirjoitettu);
      syote::Klikkaa(k.Ok);
      Application->ProcessMessages();
      return k.ModalResult();
    });
    Script.ExpectModal(QStringLiteral("Valitse vertailutietona käytettävä kenttä"), [kentta](TCustomForm& F) {
      auto& a = dynamic_cast<TCustomHakuruutu&>(F);
      TQuorNode* n = Solmu(a.KenttaLista, kentta);
      EXPECT_NE(n, nullptr);
      if (!n) return static_cast<int>(mrCancel);
      QTest::mouseClick(a.KenttaLista->Widget(), Qt::LeftButton, Qt::NoModifier, syote::SolmunKohta(a.KenttaLista, n));
      Application->ProcessMessages();
      syote::Klikkaa(a.Ok);
      Application->ProcessMessages();
      return a.ModalResult();
    });
    EXPECT_EQ(t.Vuosi ? r->KysyLukuvuosi() : r->KysyPaivamaara(3), t.Vastaus);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
}

TEST_F(HakuruutuTest, EachParameterLetterHasItsPrompt) {
  auto r = Ruutu(rtHaku);
  // A date of the third kind, answered as a date, is its day number.
  Vastaa(QStringLiteral("Anna päivämäärä"), QStringLiteral("1.8.2024"));
  EXPECT_EQ(r->KysyPaivamaara(3),
            QString::number(static_cast<int32_t>(PvmTextToDate(QStringLiteral("01.08.2024")))));
  // A text that is no date is kept as typed; cancelling answers nothing.
  Vastaa(QStringLiteral("Anna loppupäivä"), QStringLiteral("K66"));
  EXPECT_EQ(r->KysyPaivamaara(2), QStringLiteral("K66"));
  Script.ExpectModal(QStringLiteral("Anna alkupäivä"), mrCancel);
  EXPECT_EQ(r->KysyPaivamaara(1), QString());
  // A register that is not there asks nothing.
  EXPECT_EQ(r->KysyKortti(QStringLiteral("EiTallaista"), QString()), 0);
  // Lists closed without a choice answer 0.
  Script.ExpectModal(QStringLiteral("Valitse paluuarvon tyyppi"), mrCancel);
  EXPECT_EQ(r->KysyPaluuarvonTyyppi(), 0);
  Script.ExpectModal(QStringLiteral("Valitse laajuustyyppi"), [](TCustomForm& F) {
    auto& p = dynamic_cast<TPickOne&>(F);
    p.ValLista()->ValLista()->SetItemIndex(4);
    p.Ok->Click();
    return p.ModalResult();
  });
  EXPECT_EQ(r->KysyLaajuustyyppi(), 5);
  // The user-defined value of a list shows only with its constant field.
  r->SetVakiot(TVakiot{33});
  Script.ExpectModal(QStringLiteral("Valitse keskiarvon laskentatapa"), [](TCustomForm& F) {
    auto& p = dynamic_cast<TPickOne&>(F);
    EXPECT_TRUE(p.KayttajanMaarittelemaBtn->Visible());
    p.KayttajanMaarittelemaBtn->Click();
    return p.ModalResult();
  });
  EXPECT_EQ(r->KysyKeskiarvoTapa(), -1);
}

TEST_F(HakuruutuTest, RowAndReferenceNumberChoices) {
  auto r = Ruutu(rtHaku);
  EXPECT_EQ(r->MaaritaMultiRivi(-8), 10000);
  EXPECT_EQ(r->MaaritaMultiRivi(-9), 10002);
  EXPECT_EQ(r->MaaritaMultiRivi(-10), 10001);
  EXPECT_EQ(r->MaaritaMultiRivi(-1), 0);
  EXPECT_EQ(r->MaaritaMultiRivi(-4), 3);
  // The print forms of a reference number: the third, or No for the plain
  // number.
  Script.ExpectModal(QStringLiteral("Viitenumeron tulostusasu"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TOptionRequForm&>(F);
    dynamic_cast<TRadioButton*>(d.Box(2))->SetChecked(true);
    d.Yes->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(r->MaaritaMultiRivi(-11), 20001);
  Script.ExpectModal(QStringLiteral("Viitenumeron tulostusasu"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TOptionRequForm&>(F);
    d.No->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(r->MaaritaMultiRivi(-11), -1);
  r->SetKysyMultiRivi(true);
  Vastaa(QStringLiteral("Anna monirivisen kentän rivinumero"), QStringLiteral("2"));
  EXPECT_EQ(r->MaaritaMultiRivi(-1), 2);
}

TEST_F(HakuruutuTest, HistoryHoldsTenLinesAndSkipsTheLineBeingEdited) {
  auto r = Ruutu(rtHaku);
  r->SetHistoriaEnabled(true);
  for (int i = 1; i <= 12; ++i) r->AddRecentHaku(QStringLiteral("K31=%1").arg(i));
  EXPECT_EQ(r->RecentLista().size(), 10);
  EXPECT_EQ(r->RecentLista().first(), QStringLiteral("K31=3"));
  r->AddRecentHaku(QStringLiteral("K31=5"));
  EXPECT_EQ(r->RecentLista().last(), QStringLiteral("K31=5"));
  EXPECT_EQ(r->RecentLista().size(), 10);

  auto h = Ruutu(rtHaku);
  h->SetHistoriaEnabled(true);
  for (const char* l : {"K31=1", "K31=2", "K31=3"}) h->AddRecentHaku(QString::fromLatin1(l));
  TCloseAction a = caHide;
  h->OnClose(h.get(), a);
  EXPECT_EQ(h->RecentPos(), 3);
  EXPECT_TRUE(h->EdellinenMnu->Enabled());
  h->SetHakuRivi(QStringLiteral("K31=3"));
  h->EdellinenMnu->Click();
  EXPECT_EQ(h->HakuRivi(), QStringLiteral("K31=2"));
  h->SeuraavaMnu->Click();
  EXPECT_EQ(h->HakuRivi(), QStringLiteral("K31=3"));
}

TEST_F(HakuruutuTest, ClipboardCopiesAndPastesWithTheArchiveCondition) {
  auto r = Ruutu(rtHaku);
  r->SetHakuRivi(QStringLiteral("K31=5"));
  TMenuItem* kopioi = r->HakuRiviPopup->Items()->Items(0);
  TMenuItem* liita = r->HakuRiviPopup->Items()->Items(3);
  kopioi->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("K1=%B0% AND (K31=5)"));
  Clipboard()->SetAsText(QStringLiteral("K1=%B1% AND (K31=3)\r\n"));
  liita->Click();
  EXPECT_TRUE(r->VainArk->Checked());
  EXPECT_EQ(r->ArkMoodi(), 2);
  EXPECT_EQ(r->HakuRivi(), QStringLiteral("K31=3"));
  EXPECT_EQ(r->HakuRiviArk(), QStringLiteral("K1=%B1% AND (K31=3)"));
  Clipboard()->SetAsText(QStringLiteral("K1=%B0%"));
  liita->Click();
  EXPECT_EQ(r->HakuRivi(), QStringLiteral("K31=3"));
  // A faulty line is refused with a message and changes nothing.
  Script.ExpectModal(QStringLiteral("Hakurivin liittäminen epäonnistui!"), [](TCustomForm& F) {
    EXPECT_EQ(dynamic_cast<TOptionRequForm&>(F).Caption(), QStringLiteral("Hakurivin liittäminen epäonnistui!"));
    return mrOk;
  });
  Clipboard()->SetAsText(QStringLiteral("K31=5) OR (K2=\"a\""));
  liita->Click();
  EXPECT_EQ(r->HakuRivi(), QStringLiteral("K31=3"));
  // A sort order: the bare line, the mode left alone.
  auto a = Ruutu<TAakkostusHakuruutu>(rtAakk);
  a->SetHakuRivi(QStringLiteral("K2"));
  a->HakuRiviPopup->Items()->Items(0)->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("K2"));
  Clipboard()->SetAsText(QStringLiteral("K1=%B0% AND (K3)"));
  a->HakuRiviPopup->Items()->Items(3)->Click();
  EXPECT_EQ(a->HakuRivi(), QStringLiteral("K3"));
  EXPECT_EQ(a->ArkMoodi(), 0);
  // The readable text.
  r->HakuRiviPopup->Items()->Items(1)->Click();
  EXPECT_EQ(Clipboard()->AsText(), r->HakuRiviAsText());
}

// A wrapped line refused on paste, by the line's own menu: the archive
// mode of its prefix is not taken either, so OK searches with the mode
// the dialog had.
TEST_F(HakuruutuTest, ARefusedPasteLeavesTheArchiveModeForTheNextOk) {
  auto r = Ruutu(rtHaku);
  r->SetHakuRivi(QStringLiteral("K31=5"));
  const struct {
    const char* Teksti;
    bool VainArkisto;
  } tapaukset[] = {{"K1=%B1% AND (K31=5) OR (K2=\"a\")", false}, {"K1=%B1% AND (K31=3)", true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    Clipboard()->SetAsText(QString::fromUtf8(t.Teksti));
    Script.ExpectModal(QString(), [&](TCustomForm&) {
      EXPECT_TRUE(r->EiArk->Checked());
      if (!t.VainArkisto)
        Script.ExpectModal(QStringLiteral("Hakurivin liittäminen epäonnistui!"), [](TCustomForm&) { return mrOk; });
      QWidget* rivi = r->HakuRiviControl->Widget();
      QTest::mouseClick(rivi, Qt::RightButton, Qt::NoModifier, rivi->rect().center());
      Application->ProcessMessages();
      QMenu* m = r->HakuRiviPopup->OpenMenu();
      EXPECT_TRUE(m && syote::KlikkaaValikossa(m, QStringLiteral("Liitä haku leikepöydältä")));
      Application->ProcessMessages();
      EXPECT_EQ(r->VainArk->Checked(), t.VainArkisto);
      syote::Klikkaa(r->Ok);
      return r->ModalResult() != mrNone ? r->ModalResult() : static_cast<int>(mrCancel);
    });
    r->ShowModal();
    EXPECT_TRUE(r->ClickedOk());
    // What the register window adds to its search after OK.
    EXPECT_EQ(r->HakuRiviArk(), t.VainArkisto ? QStringLiteral("K1=%B1% AND (K31=3)") : QStringLiteral("K1=%B0% AND (K31=5)"));
    EXPECT_EQ(r->ArkMoodi(), t.VainArkisto ? 2 : 1);
  }
}

// The finder goes through the nodes as the tree shows them: the group of
// language-aware fields is made as the first such field is met, but shows
// below all the fields, and its nodes are found after them.
TEST_F(HakuruutuTest, TheFinderFollowsTheOrderTheTreeShows) {
  for (TKenttaList* l : {Kannat.Kentat.KaikkiKentat(Kannat.Opp), Kannat.Kentat.Kentat(Kannat.Opp)})
    for (int i = 0; i < l->Count(); ++i)
      if (l->Maaritys(i)->Numero() == 3) l->Maaritys(i)->SetLocaleMaar(QStringLiteral("3,91,92"));
  auto r = Ruutu(rtHaku);
  r->SetCaption(QStringLiteral("Hakuruutu"));
  r->SetBounds(100, 100, 900, 700);
  r->Show();
  Application->ProcessMessages();
  ASSERT_NE(Solmu(r->KenttaLista, QStringLiteral("Etunimet kieli huomioiden")), nullptr);
  Vastaa(QStringLiteral("Anna hakusana"), QStringLiteral("et"));
  ASSERT_TRUE(syote::ValitseValikosta(r.get(), QStringLiteral("Etsi"), QStringLiteral("Etsi kenttä")));
  Application->ProcessMessages();
  QStringList loydetyt;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      ASSERT_TRUE(syote::ValitseValikosta(r.get(), QStringLiteral("Etsi"), QStringLiteral("Etsi seuraava")));
      Application->ProcessMessages();
    }
    ASSERT_NE(r->KenttaLista->Selected(), nullptr);
    loydetyt << r->KenttaLista->Selected()->Caption();
  }
  EXPECT_EQ(loydetyt, (QStringList{"Etunimet", "Pisteet", "Etunimet kieli huomioiden"}));
  r->Hide();
}

TEST_F(HakuruutuTest, TheFinderFindsExactFirstThenByPart) {
  auto r = Ruutu(rtHaku);
  r->SetCaption(QStringLiteral("Hakuruutu"));
  r->Show();
  Application->ProcessMessages();
  // The branch of the field to be found closed by hand first: the find
  // opens it again.
  TQuorNode* kentat = r->KenttaLista->Items()->DataNode(-1000);
  ASSERT_NE(kentat, nullptr);
  kentat->CollapseNode(false, true);
  Vastaa(QStringLiteral("Anna hakusana"), QStringLiteral("sukunimi"));
  ASSERT_TRUE(syote::ValitseValikosta(r.get(), QStringLiteral("Etsi"), QStringLiteral("Etsi kenttä")));
  Application->ProcessMessages();
  TQuorNode* loydetty = r->KenttaLista->Selected();
  ASSERT_NE(loydetty, nullptr);
  EXPECT_EQ(loydetty->Caption(), QStringLiteral("Sukunimi"));
  for (TQuorNode* p = loydetty->Parent(); p && p->Parent(); p = p->Parent())
    EXPECT_TRUE(p->Collapsed()) << p->Caption().toStdString() << " shows its children";
  // The "Etsi" menu as it opens.
  r->EtsiMenuClick(r->EtsiMenu);
  EXPECT_TRUE(r->EtsiSeuraavaKenttaMnu->Enabled());
  // A click on a group node adds nothing and forgets where the find was.
  const QString ennen = r->HakuRivi();
  r->KenttaListaNodeClick(r->KenttaLista, kentat, mbLeft);
  EXPECT_EQ(r->HakuRivi(), ennen);
  r->EtsiMenuClick(r->EtsiMenu);
  EXPECT_FALSE(r->EtsiSeuraavaKenttaMnu->Enabled()) << "the next find starts afresh";
  r->Hide();
  Vastaa(QStringLiteral("Anna hakusana"), QStringLiteral("qqq"));
  Script.ExpectMessage(QStringLiteral("Hakusanalla ei löytynyt kenttiä."), mrOk);
  r->EtsikenttaMnu->Click();
}

// An empty word stands in every caption: the first field is found, and
// "Etsi seuraava" goes on to the next one, as it does for any word.
TEST_F(HakuruutuTest, AnEmptyWordFindsTheFirstField) {
  auto r = Ruutu(rtHaku);
  r->SetCaption(QStringLiteral("Hakuruutu"));
  r->Show();
  Application->ProcessMessages();
  std::vector<TQuorNode*> kentat;
  for (TQuorNode* n = r->KenttaLista->Items()->First; n; n = n->Next)
    if (n->Data() > 0) kentat.push_back(n);
  ASSERT_GE(kentat.size(), 2u);
  Vastaa(QStringLiteral("Anna hakusana"), QString());
  ASSERT_TRUE(syote::ValitseValikosta(r.get(), QStringLiteral("Etsi"), QStringLiteral("Etsi kenttä")));
  Application->ProcessMessages();
  EXPECT_EQ(r->KenttaLista->Selected(), kentat[0]);
  ASSERT_TRUE(syote::ValitseValikosta(r.get(), QStringLiteral("Etsi"), QStringLiteral("Etsi seuraava")));
  Application->ProcessMessages();
  EXPECT_EQ(r->KenttaLista->Selected(), kentat[1]);
  r->Hide();
}

// A click on any node forgets where the find was: also one that a
// fields-only dialog takes at once, and one whose row question is
// cancelled. The next "Etsi seuraava" is not offered.
TEST_F(HakuruutuTest, AnyClickOnANodeForgetsTheFind) {
  struct TTapaus {
    const char* Nimi;
    TRuutuTyyppi Tyyppi;
    const char* Solmu;  // the caption clicked, under "Kurssit" when Rivi
    bool Rivi;
  };
  const TTapaus tapaukset[] = {
      {"a field in a fields-only dialog", rtVainKentta, "Etunimet", false},
      {"a row choice whose question is cancelled", rtHaku, "Valitse rivi", true},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto r = Ruutu(t.Tyyppi);
    r->SetCaption(QStringLiteral("Hakuruutu"));
    r->SetBounds(100, 100, 900, 700);
    r->Show();
    Application->ProcessMessages();
    Vastaa(QStringLiteral("Anna hakusana"), QStringLiteral("sukunimi"));
    ASSERT_TRUE(syote::ValitseValikosta(r.get(), QStringLiteral("Etsi"), QStringLiteral("Etsi kenttä")));
    Application->ProcessMessages();
    ASSERT_NE(r->KenttaLista->Selected(), nullptr);
    r->EtsiMenuClick(r->EtsiMenu);
    ASSERT_TRUE(r->EtsiSeuraavaKenttaMnu->Enabled());
    TQuorNode* kurssit = t.Rivi ? Solmu(r->KenttaLista, QStringLiteral("Kurssit")) : nullptr;
    if (kurssit) kurssit->CollapseNode(true, false);
    TQuorNode* n = Solmu(r->KenttaLista, QString::fromUtf8(t.Solmu), kurssit);
    ASSERT_NE(n, nullptr);
    if (t.Rivi) Script.ExpectModal(QStringLiteral("Anna monirivisen kentän rivinumero"), mrCancel);
    QTest::mouseClick(r->KenttaLista->Widget(), Qt::LeftButton, Qt::NoModifier, syote::SolmunKohta(r->KenttaLista, n));
    Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    // A field taken is removed again, so that a field may stand at the
    // cursor and the finder is offered.
    if (!r->HakuRivi().isEmpty()) {
      QTest::mouseClick(r->Poista->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
      Application->ProcessMessages();
    }
    ASSERT_EQ(r->HakuRivi(), QString());
    r->EtsiMenuClick(r->EtsiMenu);
    ASSERT_TRUE(r->EtsikenttaMnu->Enabled());
    EXPECT_FALSE(r->EtsiSeuraavaKenttaMnu->Enabled()) << "the next find starts afresh";
    r->Hide();
  }
}

// A refresh rebuilds the linked tree: a find made there is forgotten with
// its nodes, while a find in the own tree, which stays, goes on.
TEST_F(HakuruutuTest, ARebuiltTreeTakesTheFindAlong) {
  struct TTapaus {
    const char* Sana;
    bool Linkki;  // found through the link field "Koulu"
    bool Jatkuu;
  };
  const TTapaus tapaukset[] = {{"koulun nimi", true, false}, {"sukunimi", false, true}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Sana);
    auto r = Ruutu(rtHaku);
    r->SetCaption(QStringLiteral("Hakuruutu"));
    r->SetBounds(100, 100, 900, 700);
    r->Show();
    Application->ProcessMessages();
    TQuorTree* puu = r->KenttaLista;
    if (t.Linkki) {
      TQuorNode* koulu = Solmu(r->KenttaLista, QStringLiteral("Koulu"));
      ASSERT_NE(koulu, nullptr);
      QTest::mouseClick(puu->Widget(), Qt::LeftButton, Qt::NoModifier, syote::SolmunKohta(puu, koulu));
      Application->ProcessMessages();
      ASSERT_NE(Solmu(r->LinkkiLista, QStringLiteral("Koulun nimi")), nullptr);
      puu = r->LinkkiLista;
    }
    Vastaa(QStringLiteral("Anna hakusana"), QString::fromUtf8(t.Sana));
    ASSERT_TRUE(syote::ValitseValikosta(r.get(), QStringLiteral("Etsi"), QStringLiteral("Etsi kenttä")));
    Application->ProcessMessages();
    ASSERT_NE(puu->Selected(), nullptr);
    // The register window sets the type again before each showing.
    r->SetRuutuTyyppi(rtHaku);
    Application->ProcessMessages();
    r->EtsiMenuClick(r->EtsiMenu);
    ASSERT_TRUE(r->EtsikenttaMnu->Enabled());
    EXPECT_EQ(r->EtsiSeuraavaKenttaMnu->Enabled(), t.Jatkuu);
    r->Hide();
  }
}
}  // namespace

namespace {

// The tree's menu at a node, right-clicked as a person does: "Avaa
// alemmat tasot" opens every level below it, "Sulje alemmat tasot" closes
// the levels below its children; the node's own children stay in view.
TEST_F(HakuruutuTest, TheTreeMenuOpensAndClosesTheLevelsBelowANode) {
  auto r = Ruutu(rtHaku);
  r->SetCaption(QStringLiteral("Hakuruutu"));
  r->Show();
  Application->ProcessMessages();
  TQuorTree* puu = r->KenttaLista;
  TQuorNode* kentat = puu->Items()->DataNode(-1000);
  TQuorNode* kurssit = Solmu(puu, QStringLiteral("Kurssit"));
  ASSERT_NE(kentat, nullptr);
  ASSERT_NE(kurssit, nullptr);
  TQuorNode* sivu = kurssit->Parent();
  ASSERT_TRUE(sivu && sivu->Parent() == kentat);
  ASSERT_FALSE(kurssit->Collapsed()) << "row choices start closed";
  ASSERT_TRUE(syote::PuunValikosta(puu, kentat, QStringLiteral("Avaa alemmat tasot")));
  EXPECT_TRUE(kentat->Collapsed());
  EXPECT_TRUE(sivu->Collapsed());
  EXPECT_TRUE(kurssit->Collapsed()) << "the row choices of a field two levels down show";
  ASSERT_TRUE(syote::PuunValikosta(puu, kentat, QStringLiteral("Sulje alemmat tasot")));
  EXPECT_TRUE(kentat->Collapsed()) << "the node's own children stay in view";
  EXPECT_FALSE(sivu->Collapsed());
  EXPECT_FALSE(kurssit->Collapsed());
  r->Hide();
}

// The dialog as a user sees it, in three screen types.
TEST_F(HakuruutuTest, RenderedDialogsKeepTheirLayout) {
  struct TTapaus {
    TRuutuTyyppi Tyyppi;
    const char* Tiedosto;
    const char* Rivi;
  };
  const TTapaus tapaukset[] = {{rtHaku, "hakuruutu-haku.png", "K31>=2 AND K2=\"Virtanen\""},
                               {rtAakk, "hakuruutu-aakk.png", "K2&K3"},
                               {rtFunktioMaar, "hakuruutu-funktio.png", "K31"}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Tiedosto);
    auto r = t.Tyyppi == rtAakk ? std::unique_ptr<TCustomHakuruutu>(Ruutu<TAakkostusHakuruutu>(t.Tyyppi))
                                : std::unique_ptr<TCustomHakuruutu>(Ruutu(t.Tyyppi));
    r->SetHakuRivi(QString::fromUtf8(t.Rivi));
    r->SetCaption(QStringLiteral("Hakuruutu"));
    r->Show();
    Application->ProcessMessages();
    const QImage kuva = r->Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QString::fromLatin1(t.Tiedosto)));
    // The width is the tree's, both button panels' and five gaps.
    EXPECT_EQ(r->ClientWidth(), r->KenttaPanel->Width() + r->VertailuNappiPaneeli->Width() +
                                    r->NappiPaneeli->Width() + 25);
    // The constant box and the line share their left edge and width, and
    // end 2 pixels short of the cursor buttons.
    EXPECT_EQ(r->Vakio->Left(), r->HakuRiviControl->Left());
    EXPECT_EQ(r->Vakio->Width(), r->HakuRiviControl->Width());
    EXPECT_EQ(r->Vakio->Left() + r->Vakio->Width() + 2, r->SiirtymaPanel->Left());
    EXPECT_EQ(r->HakuRiviControl->Top(), r->Vakio->Top() + r->Vakio->Height() + 2);
    // The caret is drawn red in the line.
    const QImage rivi = r->HakuRiviControl->Widget()->grab().toImage();
    bool punainen = false;
    for (int x = 0; x < rivi.width() && !punainen; ++x)
      for (int y = 0; y < rivi.height() && !punainen; ++y) {
        const QColor c = rivi.pixelColor(x, y);
        punainen = c.red() > 200 && c.green() < 60 && c.blue() < 60;
      }
    EXPECT_TRUE(punainen);
    EXPECT_EQ(r->ValmHakuFrame->Visible(), t.Tyyppi != rtFunktioMaar);
    EXPECT_EQ(r->VertailuNappiPaneeli->Visible(), false) << "a complete line takes no comparison";
    r->Hide();
  }
}

}  // namespace

namespace {

// The pick-one dialog's search button opens the builder on its register
// and searches with the accepted line.
TEST_F(HakuruutuTest, ThePickOneSearchButtonOpensTheBuilder) {
  THakuruutuPalvelut palvelut;
  TPickCodePalvelutAsennus asennus(&palvelut);
  QString rivi;
  Script.ExpectModal(QStringLiteral("THakuRuutu"), [](TCustomForm& F) {
    auto& r = dynamic_cast<THakuRuutu&>(F);
    EXPECT_EQ(r.RuutuTyyppi(), rtHaku);
    EXPECT_FALSE(r.ArkistoPanel->Visible()) << "the pick-one dialog adds the archive condition itself";
    r.SetHakuRivi(QStringLiteral("K31=5"));
    r.Ok->Click();
    return r.ModalResult();
  });
  EXPECT_TRUE(palvelut.RakennaHakurivi(QStringLiteral("OppHenk"), rivi, nullptr));
  EXPECT_EQ(rivi, QStringLiteral("K31=5"));
  Script.ExpectModal(QStringLiteral("THakuRuutu"), mrCancel);
  EXPECT_FALSE(palvelut.RakennaHakurivi(QStringLiteral("OppHenk"), rivi, nullptr));
  EXPECT_FALSE(palvelut.RakennaHakurivi(QStringLiteral("EiOle"), rivi, nullptr));

  // Through the dialog's button: the line reaches the dialog's search.
  TPickOne p(nullptr);
  p.SetKanta(QStringLiteral("OppHenk"));
  Script.ExpectModal(QStringLiteral("THakuRuutu"), [](TCustomForm& F) {
    auto& r = dynamic_cast<THakuRuutu&>(F);
    r.SetHakuRivi(QStringLiteral("K2=\"Aalto\""));
    r.Ok->Click();
    return r.ModalResult();
  });
  p.HakuBtn->Click();
  EXPECT_TRUE(Script.Done());

  // The dialog keeps its builder: the next press shows the line built last,
  // without the builder's menu, centred over the dialog.
  p.SetBounds(100, 80, 600, 500);
  THakuRuutu* eka = nullptr;
  Script.ExpectModal(QStringLiteral("THakuRuutu"), [&](TCustomForm& F) {
    auto& r = dynamic_cast<THakuRuutu&>(F);
    eka = &r;
    EXPECT_EQ(r.HakuRivi(), QStringLiteral("K2=\"Aalto\""));
    EXPECT_EQ(r.Menu(), nullptr);
    EXPECT_EQ(r.Left(), p.Left() + (p.Width() - r.Width()) / 2);
    EXPECT_EQ(r.Top(), p.Top() + (p.Height() - r.Height()) / 2);
    return static_cast<int>(mrCancel);
  });
  p.HakuBtn->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_NE(eka, nullptr);
  EXPECT_EQ(eka->Owner(), &p) << "it goes with the dialog";
}

// The grade model's dialogs reach the sort-line builder through the same
// services: the accepted line comes back, a cancel or an unknown register
// leaves it.
TEST_F(HakuruutuTest, TheSortLineBuilderIsOpenedThroughTheServices) {
  THakuruutuPalvelut palvelut;
  TPickCodePalvelutAsennus asennus(&palvelut);
  QString rivi = QStringLiteral("K3");
  Script.ExpectModal(QStringLiteral("TAakkostusHakuruutu"), [](TCustomForm& F) {
    auto& r = dynamic_cast<TAakkostusHakuruutu&>(F);
    EXPECT_EQ(r.RuutuTyyppi(), rtAakk);
    EXPECT_EQ(r.HakuRivi(), QStringLiteral("K3"));
    r.SetHakuRivi(QStringLiteral("K2"));
    r.Ok->Click();
    return r.ModalResult();
  });
  EXPECT_TRUE(PickCodePalvelut()->RakennaAakkostus(QStringLiteral("OppHenk"), rivi, nullptr));
  EXPECT_EQ(rivi, QStringLiteral("K2"));
  Script.ExpectModal(QStringLiteral("TAakkostusHakuruutu"), mrCancel);
  EXPECT_FALSE(palvelut.RakennaAakkostus(QStringLiteral("OppHenk"), rivi, nullptr));
  EXPECT_EQ(rivi, QStringLiteral("K2"));
  EXPECT_FALSE(palvelut.RakennaAakkostus(QStringLiteral("EiOle"), rivi, nullptr));
  // Titled by the caller; no default touched, none comes back.
  Script.ExpectModal(QStringLiteral("Luettelojärjestys"), [](TCustomForm& F) {
    auto& r = dynamic_cast<TAakkostusHakuruutu&>(F);
    EXPECT_EQ(r.Caption(), QStringLiteral("Luettelojärjestys"));
    r.SetHakuRivi(QStringLiteral("K3"));
    r.Ok->Click();
    return r.ModalResult();
  });
  QString oletus = QStringLiteral("vanha");
  EXPECT_TRUE(palvelut.KysyLuettelojarjestys(QStringLiteral("OppHenk"), QStringLiteral("Luettelojärjestys"), rivi,
                                             oletus, nullptr));
  EXPECT_EQ(rivi, QStringLiteral("K3"));
  EXPECT_EQ(oletus, QString());
  EXPECT_TRUE(Script.Done());
}

}  // namespace

// The search-line builder over the demo registers of the fake registry
// server: the definitions, card layouts, rights and user card come through
// a logged-in session, the lines are built by clicks in the dialog as it
// is shown modally, and each line is then searched on the server.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/Tilakone.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsLink.h"
#include "Utils/utils.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "registry/search/HakuControl.h"
#include "registry/search/ValKurssi.h"
#include "registry/search/hakuform.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryCommands.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

namespace {

// The tree the user sees: the linked register's while the cursor follows
// a link, else the line's own.
TQuorTree* Puu(TCustomHakuruutu& R) {
  return R.LinkkiLista->Items()->NodeCount() > 0 ? R.LinkkiLista : R.KenttaLista;
}
TQuorNode* Solmu(TQuorTree* Puu, const QString& Teksti, TQuorNode* Alla = nullptr) {
  for (TQuorNode* n = Puu->Items()->First; n; n = n->Next)
    if (n->Caption() == Teksti && (!Alla || n->Parent() == Alla)) return n;
  return nullptr;
}
QStringList Lapset(TQuorNode* Ryhma) {
  QStringList r;
  for (TQuorNode* c = Ryhma ? Ryhma->FirstChild() : nullptr; c; c = c->NextBrother()) r << c->Caption();
  return r;
}
// A click on the node with that caption (under the node captioned Alla
// when given) in the tree the user sees.
void Klikkaa(TCustomHakuruutu& R, const QString& Teksti, const QString& Alla = QString()) {
  TQuorTree* puu = Puu(R);
  TQuorNode* ylempi = Alla.isEmpty() ? nullptr : Solmu(puu, Alla);
  TQuorNode* n = Solmu(puu, Teksti, ylempi);
  ASSERT_NE(n, nullptr) << Teksti.toStdString();
  R.KenttaListaNodeClick(puu, n, mbLeft);
}
void Vakio(TCustomHakuruutu& R, const QString& Teksti) {
  R.Vakio->SetText(Teksti);
  QChar k(u'\r');
  R.VakioKeyPress(R.Vakio, k);
}

class HakuruutuDemoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { fakesearch::Install(FServer, Store()); }
  void SetUp() override {
    FVanhaLukuvuosi = KoulunLukuvuosi();
    TDemoRekisteriIstunto::SetUp();
  }

  void TearDown() override {
    Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    SetKoulunLukuvuosi(FVanhaLukuvuosi);
    TDemoRekisteriIstunto::TearDown();
  }

  // A user of group 7 whose rights on the students register are Oikeudet.
  void KayttajaOikeuksin(const QByteArray& Oikeudet) { TDemoRekisteriIstunto::KayttajaOikeuksin("opphenk", Oikeudet); }

  TKanta* Kanta(const char* Nimi) { return FKannat.FindRekByName(QString::fromLatin1(Nimi)); }

  template <class T = THakuRuutu>
  std::unique_ptr<T> Ruutu(const char* Kanta, TRuutuTyyppi Tyyppi) {
    auto r = std::make_unique<T>(nullptr);
    r->SetKanta(this->Kanta(Kanta));
    r->SetRuutuTyyppi(Tyyppi);
    return r;
  }

  int32_t FVanhaLukuvuosi = 0;
  TInteractionScript Script;
};


using TVaihe = std::function<void(TCustomHakuruutu&)>;

// A click on a tree node.
TVaihe Kl(const char* Teksti, const char* Alla = "") {
  return [=](TCustomHakuruutu& R) { Klikkaa(R, QString::fromUtf8(Teksti), QString::fromUtf8(Alla)); };
}
// A value typed into the constant box and entered.
TVaihe Va(const char* Teksti) {
  return [=](TCustomHakuruutu& R) { Vakio(R, QString::fromUtf8(Teksti)); };
}
// A button of the dialog.
TVaihe Na(TButton* TCustomHakuruutu::*Nappi) {
  return [=](TCustomHakuruutu& R) { (R.*Nappi)->Click(); };
}

QList<int32_t> Numerot(const TPikaHakuOsumat& Osumat) {
  QList<int32_t> r;
  for (const TPikaHakuOsuma& o : Osumat) r << o.Numero;
  return r;
}

// Searches and sort orders over the demo registers, built by clicks in the
// dialog shown modally: the line handed back after OK is the line built
// piece by piece, code and readable form, a fresh dialog reads the code
// back to the same text, and the server takes it as a search (a sort order
// as the order of a search of the first cards).
TEST_F(HakuruutuDemoTest, LinesBuiltByClicksComeBackWholeAndTheServerSearchesWithThem) {
  using H = TCustomHakuruutu;
  struct TRivi {
    const char* Kanta;
    TRuutuTyyppi Tyyppi;
    std::vector<TVaihe> Vaiheet;
    const char* Koodi;
    const char* Teksti;
    QList<int32_t> Osumat;
  };
  const TRivi rivit[] = {
      {"OppHenk", rtHaku, {Kl("Sukunimi"), Na(&H::YhtaKuin), Va("Aalto")}, "K2=\"Aalto\"", "Sukunimi=\"Aalto\"", {1}},
      {"OppHenk",
       rtHaku,
       {Kl("Etunimet"), Na(&H::YhtaKuin), Va("Carl"), Na(&H::Tai), Kl("Etunimet"), Na(&H::YhtaKuin), Va("Ville")},
       "K3=\"Carl\" OR K3=\"Ville\"",
       "Etunimet=\"Carl\" TAI Etunimet=\"Ville\"",
       {3, 4}},
      {"OppHenk",
       rtHaku,
       {Na(&H::SulkuA), Kl("Sukunimi"), Na(&H::YhtaKuin), Va("V*"), Na(&H::Tai), Kl("Sukunimi"), Na(&H::YhtaKuin),
        Va("B*"), Na(&H::SulkuK), Na(&H::Ja), Kl("Etunimet"), Na(&H::EriKuin), Va("")},
       "(K2=\"V*\" OR K2=\"B*\") AND K3<>\"\"",
       "(Sukunimi=\"V*\" TAI Sukunimi=\"B*\") JA Etunimet<>\"\"",
       {2, 4}},
      {"OppHenk", rtHaku, {Kl("Opiskelijanumero"), Na(&H::YhtaKuin), Va("1003")}, "K11=1003", "Opiskelijanumero=1003", {3}},
      {"Kurssit", rtHaku, {Kl("Koodi"), Na(&H::YhtaKuin), Va("MAT1")}, "K4=\"MAT1\"", "Koodi=\"MAT1\"", {3}},
      {"OppHenk", rtAakk, {Kl("Sukunimi"), Na(&H::Et), Kl("Etunimet")}, "K2&K3", "Sukunimi&Etunimet", {1, 2, 3, 4}},
      {"Kurssit", rtAakk, {Kl("Koodi"), Na(&H::Et), Kl("Kurssin nimi")}, "K4&K2", "Koodi&Kurssin nimi", {1, 3, 2, 4}},
  };
  for (const TRivi& t : rivit) {
    SCOPED_TRACE(t.Koodi);
    std::unique_ptr<TCustomHakuruutu> r;
    if (t.Tyyppi == rtAakk)
      r = Ruutu<TAakkostusHakuruutu>(t.Kanta, t.Tyyppi);
    else
      r = Ruutu(t.Kanta, t.Tyyppi);
    QString palat;
    QString palaTeksti;
    Script.ExpectModal(QString(), [&](TCustomForm& F) {
      auto& h = dynamic_cast<TCustomHakuruutu&>(F);
      for (const TVaihe& v : t.Vaiheet) v(h);
      palat = h.Tilakone()->Hakurivi();
      palaTeksti = h.HakuRiviControl->Palat().join(QString());
      h.Ok->Click();
      return h.ModalResult();
    });
    ASSERT_EQ(r->ShowModal(), mrOk);
    ASSERT_TRUE(r->ClickedOk());
    EXPECT_EQ(r->HakuRivi(), QString::fromUtf8(t.Koodi));
    EXPECT_EQ(r->HakuRivi(), palat);
    EXPECT_EQ(r->HakuRiviAsText(), QString::fromUtf8(t.Teksti));
    EXPECT_EQ(palaTeksti, QString::fromUtf8(t.Teksti));
    auto uusi = t.Tyyppi == rtAakk ? std::unique_ptr<TCustomHakuruutu>(Ruutu<TAakkostusHakuruutu>(t.Kanta, t.Tyyppi))
                                   : std::unique_ptr<TCustomHakuruutu>(Ruutu(t.Kanta, t.Tyyppi));
    uusi->SetHakuRivi(r->HakuRivi());
    EXPECT_EQ(uusi->HakuRiviAsText(), QString::fromUtf8(t.Teksti));

    TPikaHakuOsumat osumat;
    if (t.Tyyppi == rtAakk)
      FTalk->HaeHaku(QString::fromLatin1(t.Kanta), QStringLiteral("V1=\"1;2;3;4\""), r->HakuRivi(), osumat);
    else
      FTalk->HaeHaku(QString::fromLatin1(t.Kanta), r->HakuRiviArk(), QStringLiteral("K2"), osumat);
    EXPECT_EQ(Numerot(osumat), t.Osumat);
  }
}

// The sort-order dialog over the demo, by the mouse: a click on a saved
// sort order ("Valmiit luettelojärjestykset") loads it and enables the
// buttons that act on it.
TEST_F(HakuruutuDemoTest, AClickOnASavedSortOrderLoadsItAndEnablesItsButtons) {
  Kirjaudu(3);  // all rights
  auto r = Ruutu<TAakkostusHakuruutu>("OppHenk", rtAakk);
  Script.ExpectModal(QString(), [&](TCustomForm&) {
    TNumListBox* l = r->Valmiit;
    EXPECT_GE(l->Count(), 1);
    if (l->Count() < 1) return static_cast<int>(mrCancel);
    for (TButton* b : {r->ValmHakuMuuta, r->ValmHakuAsetukset, r->ValmHakuPoista})
      EXPECT_FALSE(b->Enabled()) << b->Name().toStdString() << " before a choice";
    realinput::Click(realinput::ListArea(l), realinput::TextOf(l, 0));
    EXPECT_EQ(l->ItemIndex(), 0);
    EXPECT_FALSE(r->Tilakone()->Hakurivi().isEmpty()) << "the sort order was not loaded";
    for (TButton* b : {r->ValmHakuMuuta, r->ValmHakuAsetukset, r->ValmHakuPoista})
      EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
    return static_cast<int>(mrCancel);
  });
  r->ShowModal();
}

// The demo's card layouts give the tree its pages, the sum fields of the
// layout its info group (values only, not check boxes or help texts), and
// the functions their groups; the sum of a linked register goes through the
// link field and the row clicked.
TEST_F(HakuruutuDemoTest, TheTreeShowsPagesSumFieldsAndFunctionsOfTheDemoRegisters) {
  Kirjaudu(3);  // all rights
  auto r = Ruutu<TAakkostusHakuruutu>("OppHenk", rtAakk);
  TQuorNode* juuri = Solmu(r->KenttaLista, QStringLiteral("Kentät"));
  ASSERT_NE(juuri, nullptr);
  EXPECT_EQ(Lapset(juuri), (QStringList{"Perustiedot", "Yhteystiedot", "Opinnot"}));
  EXPECT_EQ(Lapset(Solmu(r->KenttaLista, QStringLiteral("Yhteystiedot"))),
            (QStringList{"Sähköpostiosoite", "Puhelin", "Lukuvuosimaksu", "Osoite", "Postiosoite",
                         "Huoltajan henkilötunnus", "Huoltajan sukunimi", "Huoltajan etunimet",
                         "Huoltajan kutsumanimi", "Huoltajan tyyppi", "Huoltajan lähiosoite",
                         "Huoltajan postiosoite", "Huoltajan sähköposti", "Huoltajan kansalaisuus"}));
  EXPECT_EQ(Lapset(Solmu(r->KenttaLista, QStringLiteral("Infokentät"))),
            (QStringList{"Nimi ja kotikunta", "Maksu"}));
  EXPECT_EQ(Lapset(Solmu(r->KenttaLista, QStringLiteral("Muut funktiot"))),
            (QStringList{"Ikä päivänä", "Keskiarvo", "Kursseja lukuvuonna", "Kurssin arvosana", "Kurssin tieto",
                         "Opiskelijalajia", "Pisteet kursseittain", "Poissaolot välillä", "Viimeisin kurssi"}));
  // A multi-row number function offers the sum of its rows too.
  EXPECT_NE(Solmu(r->KenttaLista, QStringLiteral("Summa"), Solmu(r->KenttaLista, QStringLiteral("Pisteet kursseittain"))),
            nullptr);

  // Row choices start hidden under their field.
  EXPECT_FALSE(Solmu(r->KenttaLista, QStringLiteral("Kurssit"))->Collapsed());
  EXPECT_TRUE(Solmu(r->KenttaLista, QStringLiteral("Opinnot"))->Collapsed());
  r->SetCaption(QStringLiteral("Järjestys"));
  r->Show();
  Application->ProcessMessages();
  const QImage kuva = r->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("hakuruutu-demo-puu.png")));
  EXPECT_EQ(kuva.width(), r->ClientWidth());
  r->Hide();

  Klikkaa(*r, QStringLiteral("Maksu"));
  EXPECT_EQ(r->Tilakone()->Hakurivi(), QStringLiteral("K1425"));
  // Through the second row of the courses, the course register's sums.
  auto l = Ruutu<TAakkostusHakuruutu>("OppHenk", rtAakk);
  Klikkaa(*l, QStringLiteral("Rivi 2"), QStringLiteral("Kurssit"));
  EXPECT_EQ(l->Tilakone()->Hakurivi(), QStringLiteral("K40[2]"));
  ASSERT_NE(Solmu(l->LinkkiLista, QStringLiteral("Infokentät")), nullptr);
  Klikkaa(*l, QStringLiteral("Kurssi"), QStringLiteral("Infokentät"));
  EXPECT_EQ(l->Tilakone()->Hakurivi(), QStringLiteral("K40[2]^K3&K40[2]^K2"));
  // A search offers no sums.
  auto h = Ruutu("OppHenk", rtHaku);
  EXPECT_EQ(Solmu(h->KenttaLista, QStringLiteral("Infokentät")), nullptr);
}

// Field rights: without right 40 on the register only the fields of the
// user's read groups (the demo's layout lets group 1 read them) are offered,
// and the same goes for the sum fields; the study-record functions need
// rights 100 and 106.
TEST_F(HakuruutuDemoTest, TheTreeFollowsTheReadGroupsAndRights) {
  struct TTapaus {
    const char* Nimi;
    int32_t Kortti;  // a demo user, or 0 for a user of group 7
    QByteArray Oikeudet;
    bool Kentat;
    bool Suoritukset;
  };
  const TTapaus tapaukset[] = {
      {"demo user, group 1", 1, {}, true, false},
      {"group 7 without right 40", 0, QByteArray("\x01\x02\x03", 3), false, false},
      {"group 7 with right 40", 0, QByteArray("\x01\x02\x03\x28", 4), true, false},
      {"group 7 with the study rights", 0, QByteArray("\x01\x28\x64\x6a", 4), true, true},
      {"all rights", 3, {}, true, true},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (t.Kortti > 0)
      Kirjaudu(t.Kortti);
    else
      KayttajaOikeuksin(t.Oikeudet);
    auto r = Ruutu<TAakkostusHakuruutu>("OppHenk", rtAakk);
    EXPECT_EQ(Solmu(r->KenttaLista, QStringLiteral("Sukunimi")) != nullptr, t.Kentat);
    EXPECT_EQ(Solmu(r->KenttaLista, QStringLiteral("Perustiedot")) != nullptr, t.Kentat);
    EXPECT_EQ(Solmu(r->KenttaLista, QStringLiteral("Maksu")) != nullptr, t.Kentat);
    EXPECT_EQ(Solmu(r->KenttaLista, QStringLiteral("Kurssin arvosana")) != nullptr, t.Suoritukset);
    EXPECT_NE(Solmu(r->KenttaLista, QStringLiteral("Keskiarvo")), nullptr);
  }
}

// The student-kind picker starts at the user's default kind and an emptied
// box returns to it; the school box is for users with every right who are
// not bound to a school.
TEST_F(HakuruutuDemoTest, TheStudentKindDefaultsAndTheSchoolBoxFollowTheUser) {
  auto r = Ruutu("OppHenk", rtHaku);
  r->ShowValintaKentat(false);
  ASSERT_NE(r->OppLajiCombo(), nullptr);
  EXPECT_EQ(r->GetOppLaji(), 1);
  r->OppLajiCombo()->SetData(IntToVarRaw(2));
  EXPECT_EQ(r->GetOppLaji(), 2);
  r->OppLajiCombo()->SetData(QByteArray());
  r->OppLajiCombo()->OnLineExit(r->OppLajiCombo());
  EXPECT_EQ(r->GetOppLaji(), 1);
  EXPECT_FALSE(r->HautKoulustaGroupBox->Visible());

  Kirjaudu(3);
  EXPECT_TRUE(Ruutu("OppHenk", rtHaku)->HautKoulustaGroupBox->Visible());
  // The administrator bound to the demo school.
  std::map<int32_t, QByteArray> paa;
  for (const auto& [n, k] : Store().Cards(QStringLiteral("Passwd")))
    if (n == 3) paa = k;
  paa[100] = QByteArray(1, '\x01');
  Store().Put(QStringLiteral("Passwd"), 3, paa);
  Kirjaudu(3);
  EXPECT_FALSE(Ruutu("OppHenk", rtHaku)->HautKoulustaGroupBox->Visible());
}

// As the register window shows it: the pickers show their cards' texts,
// and the reverse-order box stays below them, inside the window.
TEST_F(HakuruutuDemoTest, ThePickersShowTheirTextsAboveTheReverseBox) {
  auto r = std::make_unique<THakuRuutu>(nullptr);
  r->SetJarjestysVisible(true);
  r->SetKanta(Kanta("OppHenk"));
  r->SetRuutuTyyppi(rtHaku);
  const int ennen = r->ClientHeight();
  r->ShowValintaKentat(false);
  TQuorLinkBox* laji = r->OppLajiCombo();
  TQuorLinkBox* koulu = r->KouluCombo();
  ASSERT_TRUE(laji && koulu);
  EXPECT_EQ(laji->Combo(0)->Text(), QStringLiteral("Nuorten lukio"));
  laji->SetData(IntToVarRaw(2));
  EXPECT_EQ(laji->Combo(0)->Text(), QStringLiteral("Aikuislukio"));
  ASSERT_TRUE(r->ReverseSort->Visible());
  EXPECT_GE(koulu->Top(), laji->Top() + laji->Height());
  EXPECT_GE(r->ReverseSort->Top(), koulu->Top() + koulu->Height());
  EXPECT_LE(r->ReverseSort->Top() + r->ReverseSort->Height(), r->InputPanel->ClientHeight());
  // The window grows only when the box needs the room.
  EXPECT_GE(r->ClientHeight(), ennen);
  EXPECT_EQ(r->Constraints().MinHeight(), r->Height());
}

// OK on an incomplete line keeps the dialog open and beeps; no message.
TEST_F(HakuruutuDemoTest, OkOnAnIncompleteLineBeepsAndStaysOpen) {
  using H = TCustomHakuruutu;
  struct {
    std::vector<TVaihe> Vaiheet;
    const char* Syy;
  } const tapaukset[] = {
      {{Kl("Sukunimi"), Na(&H::YhtaKuin)}, "Vertailun jäljestä puuttuu arvo"},
      {{Kl("Sukunimi")}, "Vertailu puuttuu"},
      {{Kl("Sukunimi"), Na(&H::YhtaKuin), Va("Aalto"), Na(&H::Ja)}, "Kenttä tai arvo puuttuu"},
      {{Na(&H::SulkuA), Kl("Sukunimi"), Na(&H::YhtaKuin), Va("Aalto")}, "Sulut eivät ole tasapainossa"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Syy);
    auto r = Ruutu("OppHenk", rtHaku);
    for (const TVaihe& v : t.Vaiheet) v(*r);
    // No message: a beep, and the dialog stays open.
    const size_t piippaukset = Script.Beeps().size();
    r->Ok->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_GT(Script.Beeps().size(), piippaukset);
    EXPECT_FALSE(r->ClickedOk());
    EXPECT_EQ(r->ModalResult(), mrNone);
  }
}

// A date that does not exist is refused with the date question's words and
// stays in the box; a real one goes into the line as a date.
TEST_F(HakuruutuDemoTest, ADateThatDoesNotExistIsRefused) {
  auto r = Ruutu("OppHenk", rtHaku);
  Klikkaa(*r, QStringLiteral("Syntymäaika"));
  r->YhtaKuin->Click();
  const QString ennen = r->Tilakone()->Hakurivi();
  Script.ExpectModal(QStringLiteral("Virheellinen päivämäärä"), [](TCustomForm& F) {
    EXPECT_TRUE(dynamic_cast<TOptionRequForm&>(F).Viesti->Text().startsWith(
        QStringLiteral("Antamasi päivämäärä oli väärän muotoinen.")));
    return static_cast<int>(mrOk);
  });
  Vakio(*r, QStringLiteral("31.2.2025"));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(r->Tilakone()->Hakurivi(), ennen);
  EXPECT_EQ(r->Vakio->Text(), QStringLiteral("31.2.2025"));
  Vakio(*r, QStringLiteral("28.2.2025"));
  EXPECT_EQ(r->Tilakone()->Hakurivi(), ennen + QStringLiteral("%D28.2.2025%"));
}

// The school year of a parameter stays within ten years of the current
// one, which the school information gives.
TEST_F(HakuruutuDemoTest, ASchoolYearIsAskedAgainWhenMoreThanTenYearsAway) {
  SetKoulunLukuvuosi(2024);
  for (const char* vuosi : {"2034", "2014", "0"}) {
    SCOPED_TRACE(vuosi);
    auto r = Ruutu("OppHenk", rtHaku);
    const QString v = QString::fromLatin1(vuosi);
    Script.ExpectModal(QStringLiteral("Valinnan lukuvuosi"), [](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      EXPECT_EQ(k.LineText(), QStringLiteral("2024"));
      k.SetLineText(QStringLiteral("2035"));
      k.Ok->Click();
      return k.ModalResult();
    });
    Script.ExpectModal(QStringLiteral("Valinnan lukuvuosi"), [](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      k.SetLineText(QStringLiteral("2013"));
      k.Ok->Click();
      return k.ModalResult();
    });
    Script.ExpectModal(QStringLiteral("Valinnan lukuvuosi"), [v](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      k.SetLineText(v);
      k.Ok->Click();
      return k.ModalResult();
    });
    QStringList p;
    ASSERT_TRUE(r->KysyParametrit(18, p));
    EXPECT_EQ(p, QStringList{v});
  }
}

// The course picker remembers its page in user setting 180; the server
// keeps it with the user's settings, so the next login opens the picker on
// the same page.
TEST_F(HakuruutuDemoTest, TheCoursePickersPageIsKeptOnTheServer) {
  TClientOikeudet* o = FTalk->Oikeudet();
  {
    TValitseKurssi v;
    v.SetOikeudet(o);
    Script.ExpectModal(QStringLiteral("Valitse kurssi"), [](TCustomForm& F) {
      auto& d = dynamic_cast<TValitseKurssi&>(F);
      d.Ctrl()->SetActivePageIndex(1);
      d.Hylkaa->Click();
      return d.ModalResult();
    });
    v.ShowModal();
  }
  ASSERT_TRUE(o->TallennaAsetukset());
  o->Asetukset()->SetAsetus(TValitseKurssi::AsetusSivu, QByteArray(), true);
  Kirjaudu(1);
  EXPECT_EQ(o->Asetus(TValitseKurssi::AsetusSivu, true).left(2), QByteArray::fromHex("0100"));
  TValitseKurssi v;
  v.SetOikeudet(o);
  Script.ExpectModal(QStringLiteral("Valitse kurssi"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TValitseKurssi&>(F);
    EXPECT_EQ(d.Ctrl()->ActivePageIndex(), 1);
    d.Close();
    return d.ModalResult();
  });
  v.ShowModal();
  EXPECT_EQ(v.Kurssi(), 0);
}

}  // namespace

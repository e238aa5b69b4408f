// Choices and grades on the study-record panel's tree: clicks cycle the
// choice year, the grades tab opens the grade-entry window, the course
// menu's choice entries, and what one save of the card sends.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryPkPohja.h"

using namespace arvpohjatest;

namespace {

class ArvPohjaValinnatTest : public ArvPohjaFixture {
 protected:
  static std::vector<int> Oikeudet() { return {1, 2, 3, 15, 100, 105, 106, 110, 111, 116}; }

  // A course of the shown curriculum with no record whose type can (or
  // cannot) be chosen.
  static int32_t Kurssi(TArvPohja* P, bool Valittava, int32_t Ohita = 0) {
    TOpsi* o = P->Opsi();
    TClientKurssiCacheBase* kc = o->KurssiCache();
    TKurssiTyypitCache* t = OhjelmanCachet()->KurssiTyypit();
    for (int32_t k = 3; k <= 32; ++k) {
      if (k == Ohita || !P->Puu()->Items()->DataNode(k) || !o->GetSuorArvPala(k).isEmpty()) continue;
      o->GetSuoritus(k);
      if (t->GetValittavissa(kc->KurssiTyyppi(k, o->OpsiSuoritus(), o)) == Valittava) return k;
    }
    return 0;
  }
  static void Klikkaa(TArvPohja* P, int32_t K, int Sivu, TMouseButton Nappi = mbLeft) {
    P->PageCtrl()->SetActivePage(P->Sivu(Sivu));
    TQuorNode* n = P->Puu()->Items()->DataNode(K);
    ASSERT_NE(n, nullptr) << K;
    P->PuuNodeClick(P->Puu(), n, Nappi);
  }
  // A person's left click on the course's box in the tree, the tab shown.
  static void Napauta(TArvPohja* P, int32_t K, int Sivu) {
    P->PageCtrl()->SetActivePage(P->Sivu(Sivu));
    TQuorTree* puu = P->Puu();
    TQuorNode* n = puu->Items()->DataNode(K);
    ASSERT_NE(n, nullptr) << K;
    puu->ShowNode(n);
    Application->ProcessMessages();
    const TPoint o = n->GetNodeOrigin();
    const QPoint kohta(o.X + puu->BorderWidth + std::min(8, n->NodeWidth() / 2),
                       o.Y + puu->BorderWidth - n->NodeHeight() / 2);
    QTest::mouseClick(puu->Widget(), Qt::LeftButton, Qt::NoModifier, kohta);
    Application->ProcessMessages();
  }
  // The course's record as stored in the panel's study-record card.
  static QByteArray Pala(TArvPohja* P, int32_t K) { return P->Opsi()->SuoritusKortti()->Get(K); }
  static void Aseta(TArvPohja* P, int32_t K, const QByteArray& Pala) {
    P->Opsi()->SuoritusKortti()->Add(K, Pala);
    P->Opsi()->BuildSuoritukset();
  }
  // The question box's next showing answered by Vastaa.
  void Kysymys(const QString& Otsikko, std::function<void(TOptionRequForm&)> Vastaa) {
    Script.ExpectModal(Otsikko, [Vastaa](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      Vastaa(o);
      return o.ModalResult();
    });
  }
};

// Clicks on the choices tab: six from unchosen give 2025..2030 and the
// seventh removes the choice, which leaves the course as it was; past five
// years ahead a choice is removed; an earlier year advances by one; without
// school years the click toggles.
TEST_F(ArvPohjaValinnatTest, ClicksCycleTheChoiceYear) {
  struct Case {
    const char* nimi;
    int32_t alku;
    bool ilmanVuotta;
    std::vector<int32_t> vuodet;
    bool muuttunut;
  } const cases[] = {
      {"unchosen", 0, false, {2025, 2026, 2027, 2028, 2029, 2030, 0}, false},
      {"beyond five years", 2031, false, {0}, true},
      {"an earlier year", 2020, false, {2021, 2022}, true},
      {"without school years", 0, true, {2025, 0, 2025}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TArvPohja* p = Avaa(Oikeudet());
    const int32_t k = Kurssi(p, true);
    ASSERT_GT(k, 0);
    if (c.alku) Aseta(p, k, fakedemoopsi::Suoritus(c.alku, 0, 0, 0, 0, 0, 0));
    p->ValintaMoodiMnu()->SetChecked(c.ilmanVuotta);
    for (int32_t v : c.vuodet) {
      Napauta(p, k, 0);
      EXPECT_EQ(p->Opsi()->GetValinta(k), v);
    }
    // The course set in place counts as loaded: only the clicks change it.
    EXPECT_EQ(p->Muutokset()->KenttaMuuttunut(k), c.muuttunut);
    EXPECT_EQ(p->IsChanged(), c.muuttunut);
    ASSERT_NE(p->Puu()->Items()->DataNode(k), nullptr) << "a course of the curriculum keeps its node";
    EXPECT_EQ(p->Puu()->Items()->DataNode(k)->Modified(), c.muuttunut);
    EXPECT_FALSE(p->henkedit()->EstaVapautus());
  }
  // A course whose type cannot be chosen stays as it is; so does any course
  // without the right to enter choices.
  TArvPohja* p = Avaa(Oikeudet());
  const int32_t pakollinen = Kurssi(p, false);
  ASSERT_GT(pakollinen, 0);
  Klikkaa(p, pakollinen, 0);
  EXPECT_EQ(p->Opsi()->GetValinta(pakollinen), 0);
  p = Avaa({1, 2, 3, 15, 100, 105});
  const int32_t k = Kurssi(p, true);
  Klikkaa(p, k, 0);
  EXPECT_EQ(p->Opsi()->GetValinta(k), 0);
  EXPECT_FALSE(p->IsChanged());
}

// A choice's bar: a coming year written as the school shows it, with the
// rank after a point; this year's choice has no text but is still painted
// chosen; a grade hides the choice.
TEST_F(ArvPohjaValinnatTest, TheChoiceOnTheBar) {
  struct Case {
    const char* nimi;
    TValTieto tapa;
    int32_t vuosi, sija, arvosana;
    const char* teksti;
    bool valittu;
  } const cases[] = {
      {"in brackets", vtSulut, 2027, 0, 0, "(2)", true},
      {"as a year", vtLukuvuosi, 2027, 0, 0, "2027", true},
      {"years ahead", vtOriginal, 2027, 0, 0, "2", true},
      {"in brackets with a rank", vtSulut, 2027, 3, 0, "(2).3", true},
      {"a year with a rank", vtLukuvuosi, 2027, 3, 0, "2027.3", true},
      {"ahead with a rank", vtOriginal, 2027, 3, 0, "2.3", true},
      {"this year", vtSulut, 2025, 0, 0, "", true},
      {"this year with a rank", vtOriginal, 2025, 3, 0, ".3", true},
      {"an earlier year", vtOriginal, 2023, 0, 0, "", true},
      {"graded", vtSulut, 2027, 0, 5, "8", false},
  };
  TArvPohja* p = Avaa(Oikeudet());
  const int32_t k = Kurssi(p, true);
  ASSERT_GT(k, 0);
  TBitmap kuva;
  kuva.SetWidth(500);
  kuva.SetHeight(40);
  TKurssiTietoTulostaja* t = p->KurssiTulostaja();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    p->SetValTieto(c.tapa);
    std::unique_ptr<TSuoritus> s = p->Opsi()->LuoSuoritus();
    s->SetArvPala(fakedemoopsi::Suoritus(c.vuosi, c.arvosana, 0, 0, 0, 0, 0));
    s->SetIndex(1);
    s->SetValSija(c.sija);
    Aseta(p, k, s->ArvPala());
    TQuorNode* n = p->Puu()->Items()->DataNode(k);
    ASSERT_NE(n, nullptr);
    p->Puu()->OnQueryNodePrint(p->Puu(), n, kuva.Canvas(), 0, 0, 500, 40);
    EXPECT_EQ(t->ArvTieto(), QString::fromLatin1(c.teksti));
    EXPECT_EQ(t->Valittu, c.valittu);
  }
  // With the grades hidden by the rights the choice shows.
  p = Avaa({1, 2, 3, 15, 100, 105, 110});
  p->SetValTieto(vtOriginal);
  Aseta(p, k, fakedemoopsi::Suoritus(2027, 5, 0, 0, 0, 0, 0));
  p->Puu()->OnQueryNodePrint(p->Puu(), p->Puu()->Items()->DataNode(k), kuva.Canvas(), 0, 0, 500, 40);
  EXPECT_EQ(p->KurssiTulostaja()->ArvTieto(), QStringLiteral("2"));
  EXPECT_TRUE(p->KurssiTulostaja()->Valittu);
}

// One save carries the panel's records with the card: two courses chosen
// are new fields with no old value; a course graded in the grade-entry
// window is a changed one, sent with the piece it started from.
TEST_F(ArvPohjaValinnatTest, ChoicesAndAGradeGoInOneSave) {
  TArvPohja* p = Avaa(Oikeudet());
  const int32_t a = Kurssi(p, true);
  const int32_t b = Kurssi(p, true, a);
  ASSERT_GT(b, 0);
  Klikkaa(p, a, 0);
  Klikkaa(p, b, 0);
  // Course 23 of the demo student is chosen for 2027; graded 9 here.
  const QByteArray vanha = Pala(p, 23);
  ASSERT_FALSE(vanha.isEmpty());
  bool avattu = false;
  Script.ExpectModal(QStringLiteral("Kurssisuoritukset"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TArvSyottoForm&>(F);
    avattu = true;
    EXPECT_EQ(f.Kurssi(), 23);
    EXPECT_EQ(f.OppKortti(), 1);
    TCaptionControl* arv = f.SuoritusTab()->HenkEdit()->FindControl(1);
    if (!arv) return mrCancel;
    arv->ChangeData(IntToVarRaw(Arvosana(9)));
    f.OkClick(&f);
    return f.ModalResult();
  });
  // The record holds no type or scope of its own: accepted as it is.
  Script.ExpectModal(QStringLiteral("Kurssin tyyppi ja/tai laajuus puuttuu"), [](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionRequForm&>(F);
    o.Yes->Click();
    return o.ModalResult();
  });
  Klikkaa(p, 23, 1);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_TRUE(avattu);
  EXPECT_EQ(p->Opsi()->GetArvosana(23), Arvosana(9));
  EXPECT_TRUE(p->Puu()->Items()->DataNode(23)->Modified());
  const std::vector<TFakeTallennettu> tallennetut = Tallenna();
  EXPECT_EQ(FServer.RequestsFor("SAVM").size(), 1u);
  const std::vector<TFakeTallennettu> suor = Rekisterista(tallennetut, QStringLiteral("OppSuor"));
  const QByteArray valittu = fakedemoopsi::Suoritus(2025, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(suor.size(), 3u);
  EXPECT_EQ(suor[0], (TFakeTallennettu{QStringLiteral("OppSuor"), 1, a, valittu, QByteArray()}));
  EXPECT_EQ(suor[1], (TFakeTallennettu{QStringLiteral("OppSuor"), 1, b, valittu, QByteArray()}));
  EXPECT_EQ(suor[2].Kentta, 23);
  EXPECT_EQ(suor[2].Vanha, vanha);
  EXPECT_NE(suor[2].Tieto, vanha);
  EXPECT_FALSE(p->IsChanged());
  EXPECT_FALSE(p->Puu()->Items()->DataNode(23)->Modified()) << "marks cleared after the save";
}

// A chosen course clicked on to another year is saved with the piece it
// was loaded with as its old value, so the server sees whether another
// user changed the course meanwhile.
TEST_F(ArvPohjaValinnatTest, AChangedChoiceSendsThePieceItStartedFrom) {
  TArvPohja* p = Avaa(Oikeudet());
  // Course 23 of the demo student is chosen for 2027.
  const QByteArray vanha = Pala(p, 23);
  ASSERT_EQ(p->Opsi()->GetValinta(23), 2027);
  Napauta(p, 23, 0);
  EXPECT_EQ(p->Opsi()->GetValinta(23), 2028);
  EXPECT_TRUE(p->Puu()->Items()->DataNode(23)->Modified());
  const QByteArray uusi = Pala(p, 23);
  const std::vector<TFakeTallennettu> suor = Rekisterista(Tallenna(), QStringLiteral("OppSuor"));
  ASSERT_EQ(suor.size(), 1u);
  EXPECT_EQ(suor[0], (TFakeTallennettu{QStringLiteral("OppSuor"), 1, 23, uusi, vanha}));
}

// On the grades tab an unchosen course that can be chosen is chosen by the
// click; one that cannot opens the grade-entry window; cancelling it
// records nothing; without the right to enter grades nothing opens.
TEST_F(ArvPohjaValinnatTest, TheGradesTabChoosesOrOpensTheWindow) {
  TArvPohja* p = Avaa(Oikeudet());
  const int32_t valittava = Kurssi(p, true);
  Klikkaa(p, valittava, 1);
  EXPECT_EQ(p->Opsi()->GetValinta(valittava), 2025);
  const int32_t pakollinen = Kurssi(p, false);
  bool avattu = false;
  Script.ExpectModal(QStringLiteral("Kurssisuoritukset"), [&](TCustomForm& F) {
    avattu = true;
    EXPECT_EQ(F.Caption().contains(QStringLiteral("Kurssisuoritukset")), true);
    EXPECT_TRUE(p->henkedit()->EstaVapautus()) << "the card stays locked while the window is open";
    auto& f = dynamic_cast<TArvSyottoForm&>(F);
    f.HylkaaClick(&f);
    return f.ModalResult();
  });
  Klikkaa(p, pakollinen, 1);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(avattu);
  EXPECT_TRUE(Pala(p, pakollinen).isEmpty());
  EXPECT_FALSE(p->Muutokset()->KenttaMuuttunut(pakollinen));
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
  // Grades seen but not entered: the tab is hidden and a click does nothing.
  p->ClearMuutokset();
  p = Avaa({1, 2, 3, 15, 100, 106});
  Klikkaa(p, Kurssi(p, false), 1);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The choice entries of the course menu: captions with the year, period
// and rank, the year submenu from the school year, and what is enabled.
TEST_F(ArvPohjaValinnatTest, TheCourseMenusChoiceEntries) {
  TArvPohja* p = Avaa(Oikeudet());
  struct Case {
    int32_t vuosi, jakso, arvosana, sija;
    const char* vuosiOtsikko;
    const char* jaksoOtsikko;
    const char* sijaOtsikko;
    bool vuosiKaytossa, jaksoKaytossa, sijaKaytossa, joukot;
  } const cases[] = {
      {2026, 3, 0, 2, "Valinnan lukuvuosi  [2026]", "Valinnan jakso  [3]", "Valinnan sija [2]", true, true, true,
       false},
      {0, 0, 0, 0, "Valinnan lukuvuosi", "Valinnan jakso", "Valinnan sija", true, false, false, true},
      {2026, 0, 5, 0, "Valinnan lukuvuosi", "Valinnan jakso", "Valinnan sija", false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vuosiOtsikko);
    p->AsetaValintaMenut(c.vuosi, c.jakso, c.arvosana, c.sija);
    EXPECT_EQ(p->ValVuosiItem()->Caption(), QString::fromUtf8(c.vuosiOtsikko));
    EXPECT_EQ(p->ValJaksoItem()->Caption(), QString::fromUtf8(c.jaksoOtsikko));
    EXPECT_EQ(p->ValSijaItem()->Caption(), QString::fromUtf8(c.sijaOtsikko));
    EXPECT_EQ(p->ValVuosiItem()->Enabled(), c.vuosiKaytossa);
    EXPECT_EQ(p->ValJaksoItem()->Enabled(), c.jaksoKaytossa);
    EXPECT_EQ(p->ValSijaItem()->Enabled(), c.sijaKaytossa);
    EXPECT_EQ(p->OletusValMenu()->Visible(), c.joukot);
    EXPECT_EQ(p->PoistaValMenu()->Visible(), c.joukot);
  }
  TMenuItem* v = p->ValVuosiItem();
  ASSERT_EQ(v->Count(), 7);
  EXPECT_EQ(v->Items(0)->Caption(), QStringLiteral("Poista valinta"));
  EXPECT_EQ(v->Items(1)->Caption(), QStringLiteral("2025-2026"));
  EXPECT_EQ(v->Items(6)->Caption(), QStringLiteral("2030-2031"));
  // Without right 116 the bulk removal is disabled.
  p = Avaa({1, 2, 3, 15, 100, 105, 106, 110, 111});
  p->AsetaValintaMenut(0, 0, 0, 0);
  EXPECT_TRUE(p->OletusValMenu()->Enabled());
  EXPECT_FALSE(p->PoistaValMenu()->Enabled());
}

// A person's right click on a course opens its menu at the panel's screen
// origin plus the node's origin, 25 to the right and 21 down: under the
// tabs above the tree that is at the clicked row, not a row below it.
TEST_F(ArvPohjaValinnatTest, TheCourseMenuOpensAtTheClickedRow) {
  TArvPohja* p = Avaa(Oikeudet());
  const int32_t k = Kurssi(p, true);
  ASSERT_GT(k, 0);
  p->PageCtrl()->SetActivePage(p->Sivu(0));
  TQuorTree* puu = p->Puu();
  TQuorNode* n = puu->Items()->DataNode(k);
  ASSERT_NE(n, nullptr);
  puu->ShowNode(n);
  Application->ProcessMessages();
  const TPoint o = n->GetNodeOrigin();
  QTest::mouseClick(puu->Widget(), Qt::RightButton, Qt::NoModifier,
                    QPoint(o.X + puu->BorderWidth + std::min(8, n->NodeWidth() / 2),
                           o.Y + puu->BorderWidth - n->NodeHeight() / 2));
  Application->ProcessMessages();
  ASSERT_NE(p->KurssiMenu()->OpenMenu(), nullptr) << "the right click opened the course menu";
  const TPoint paneeli = p->ClientToScreen(TPoint(0, 0));
  EXPECT_EQ(p->KurssiMenu()->PopupPoint(), TPoint(paneeli.X + o.X + 25, paneeli.Y + o.Y + 21));
  // The node's row on the screen: the menu's top edge lies on it.
  const TPoint rivinAlla = puu->ClientToScreen(o);
  EXPECT_GT(p->KurssiMenu()->PopupPoint().Y, rivinAlla.Y - n->NodeHeight());
  EXPECT_LE(p->KurssiMenu()->PopupPoint().Y, rivinAlla.Y + 2);
  p->KurssiMenu()->CloseMenu();
  Application->ProcessMessages();
}

// The course menu's entries carry hot keys, each letter once on its level,
// the first free letter of the caption: the key of "Hae opiskelijat,
// joilla..." pressed in the open menu opens its submenu.
TEST_F(ArvPohjaValinnatTest, TheCourseMenusHotKeysAreDistinctAndOpenTheirEntries) {
  TArvPohja* p = Avaa(Oikeudet());
  const int32_t k = Kurssi(p, true);
  ASSERT_GT(k, 0);
  p->PageCtrl()->SetActivePage(p->Sivu(0));
  TQuorTree* puu = p->Puu();
  TQuorNode* n = puu->Items()->DataNode(k);
  ASSERT_NE(n, nullptr);
  puu->ShowNode(n);
  Application->ProcessMessages();
  const TPoint o = n->GetNodeOrigin();
  QTest::mouseClick(puu->Widget(), Qt::RightButton, Qt::NoModifier,
                    QPoint(o.X + puu->BorderWidth + std::min(8, n->NodeWidth() / 2),
                           o.Y + puu->BorderWidth - n->NodeHeight() / 2));
  Application->ProcessMessages();
  QMenu* valikko = p->KurssiMenu()->OpenMenu();
  ASSERT_NE(valikko, nullptr) << "the right click opened the course menu";
  const auto avaimet = [](QMenu* M) {
    QStringList out;
    for (QAction* a : M->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QString t = a->text();
      const qsizetype i = t.indexOf(u'&');
      if (i < 0) continue;
      EXPECT_FALSE(out.contains(t.mid(i + 1, 1).toUpper())) << t.toStdString();
      out << t.mid(i + 1, 1).toUpper();
    }
    return out;
  };
  EXPECT_GE(avaimet(valikko).size(), 8);
  QAction* hae = nullptr;
  for (QAction* a : valikko->actions())
    if (a->text().remove(u'&') == QStringLiteral("Hae opiskelijat, joilla...")) hae = a;
  ASSERT_NE(hae, nullptr);
  EXPECT_EQ(hae->text(), QStringLiteral("&Hae opiskelijat, joilla..."));
  ASSERT_NE(hae->menu(), nullptr);
  QTest::keyClick(valikko, Qt::Key_H);
  for (int i = 0; i < 50 && !hae->menu()->isVisible(); ++i) QTest::qWait(10);
  EXPECT_TRUE(hae->menu()->isVisible()) << "the hot key opened the submenu";
  const QStringList alemmat = avaimet(hae->menu());
  EXPECT_EQ(alemmat.value(0), QStringLiteral("K")) << "kurssi valittu";
  EXPECT_EQ(alemmat.value(1), QStringLiteral("U")) << "kurssi arvioitu";
  if (QWidget* w = QApplication::activePopupWidget()) w->close();
  p->KurssiMenu()->CloseMenu();
  Application->ProcessMessages();
}

// The year, period and rank submenus act on the right-clicked course: a
// typed period is clamped to 0..52 and text that is no number is 0.
TEST_F(ArvPohjaValinnatTest, TheSubmenusSetYearPeriodAndRank) {
  TArvPohja* p = Avaa(Oikeudet());
  const int32_t k = Kurssi(p, true);
  Klikkaa(p, k, 0, mbRight);
  ASSERT_EQ(p->PopupNode(), p->Puu()->Items()->DataNode(k));
  if (p->KurssiMenu()->OpenMenu()) p->KurssiMenu()->CloseMenu();
  p->ValVuosiItem()->Items(3)->Click();
  EXPECT_EQ(p->Opsi()->GetValinta(k), 2027);
  struct Case {
    const char* teksti;
    int32_t jakso;
  } const cases[] = {{"60", 52}, {"abc", 0}, {"7", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.teksti);
    Script.ExpectModal(QStringLiteral("Anna jakson numero"), [&](TCustomForm& F) {
      auto& f = dynamic_cast<TKysyNimi&>(F);
      f.SetLineText(QString::fromUtf8(c.teksti));
      f.OkClick(&f);
      return f.ModalResult();
    });
    p->ValJaksoItem()->Items(6)->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(p->Opsi()->GetJakso(k), c.jakso);
  }
  p->ValJaksoItem()->Items(2)->Click();
  EXPECT_EQ(p->Opsi()->GetJakso(k), 2);
  p->ValSijaItem()->Items(4)->Click();
  p->Opsi()->GetSuoritus(k);
  EXPECT_EQ(p->Opsi()->OpsiSuoritus()->GetValSija(), 4);
  // The menu opened again offers the removal of the choice.
  Klikkaa(p, k, 0, mbRight);
  if (p->KurssiMenu()->OpenMenu()) p->KurssiMenu()->CloseMenu();
  ASSERT_TRUE(p->ValVuosiItem()->Items(0)->Enabled());
  p->ValVuosiItem()->Items(0)->Click();
  EXPECT_EQ(p->Opsi()->GetValinta(k), 0);
  EXPECT_TRUE(Pala(p, k).isEmpty()) << "period and rank go with the choice";
}

// Removing a choice that carries a demonstration and performance details
// asks which to keep, only those two boxes checked and enabled; No keeps
// both and drops the choice; Cancel changes nothing.
TEST_F(ArvPohjaValinnatTest, RemovingAChoiceAsksWhatToKeep) {
  TArvPohja* p = Avaa(Oikeudet());
  const int32_t k = Kurssi(p, true);
  TSuoritus s{TSuoritusLahteet{}};
  s.SetValinta(2030);
  s.SetNaytot(TLinkMulti::ToMulti({1}));
  s.SetLisatieto(QStringLiteral("Kesällä"));
  Aseta(p, k, s.ArvPala());
  struct Case {
    const char* nimi;
    bool peru;
  } const cases[] = {{"cancel", true}, {"no", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    Kysymys(QStringLiteral("Poistetaanko tiedot?"), [&](TOptionRequForm& F) {
      ASSERT_EQ(F.BoxCount(), 5);
      const bool odotettu[5] = {false, true, false, false, true};
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dynamic_cast<TCheckBox*>(F.Box(i))->Checked(), odotettu[i]) << i;
        EXPECT_EQ(F.Box(i)->Enabled(), odotettu[i]) << i;
      }
      (c.peru ? F.Cancel : F.No)->Click();
    });
    Klikkaa(p, k, 0);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TSuoritus nyt{TSuoritusLahteet{}};
    nyt.SetArvPala(Pala(p, k));
    EXPECT_EQ(nyt.GetValinta(), c.peru ? 2030 : 0);
    EXPECT_EQ(nyt.GetNaytot(false, false), TLinkMulti::ToMulti({1}));
    EXPECT_EQ(nyt.GetLisatieto(), QStringLiteral("Kesällä"));
  }
}

// The bulk entries walk from the right-clicked course: default choices for
// compulsory courses, every selectable subcourse, and removing all choices
// without grades.
TEST_F(ArvPohjaValinnatTest, BulkChoicesWalkFromTheClickedCourse) {
  TArvPohja* p = Avaa(Oikeudet());
  TOpsi* o = p->Opsi();
  TClientKurssiCacheBase* kc = o->KurssiCache();
  TKurssiTyypitCache* t = OhjelmanCachet()->KurssiTyypit();
  const int32_t juuri = o->RootKurssi();
  Klikkaa(p, juuri, 0, mbRight);
  if (p->KurssiMenu()->OpenMenu()) p->KurssiMenu()->CloseMenu();
  struct Case {
    const char* nimi;
    TMenuItem* item;
  } const cases[] = {{"defaults", p->OletusValMenu()}, {"subcourses", p->AliKurssiValMenu()},
                     {"remove all", p->PoistaValMenu()}};
  std::map<int32_t, QByteArray> alussa;
  for (TOpsiNode* n : o->OpsinKurssit(okKaikki)) alussa[n->Kurssi] = o->GetSuorArvPala(n->Kurssi);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    std::map<int32_t, QByteArray> ennen;
    for (TOpsiNode* n : o->OpsinKurssit(okKaikki)) ennen[n->Kurssi] = o->GetSuorArvPala(n->Kurssi);
    c.item->Click();
    for (const auto& [k, pala] : ennen) {
      SCOPED_TRACE(k);
      TSuoritus e{TSuoritusLahteet{}};
      e.SetArvPala(pala);
      o->GetSuoritus(k);
      const int32_t tyyppi = kc->KurssiTyyppi(k, o->OpsiSuoritus(), o);
      int32_t odotettu = e.GetValinta();
      const bool vapaa = e.GetArvosana() == 0 && e.GetValinta() == 0;
      if (c.item == p->OletusValMenu() && vapaa && t->GetPakollinen(tyyppi)) odotettu = 2025;
      if (c.item == p->AliKurssiValMenu() && vapaa && k != juuri && t->GetValittavissa(tyyppi)) odotettu = 2025;
      if (c.item == p->PoistaValMenu() && e.GetArvosana() == 0) odotettu = 0;
      EXPECT_EQ(o->GetValinta(k), odotettu);
      // The change set holds what differs from the loaded record.
      EXPECT_EQ(p->Muutokset()->KenttaMuuttunut(k), Pala(p, k) != alussa[k]);
    }
  }
  EXPECT_TRUE(p->IsChanged());
}

}  // namespace

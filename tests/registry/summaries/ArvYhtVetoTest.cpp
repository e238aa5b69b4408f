// The grade summary opened from the student register window: the request
// as the fake registry server receives it, the printout of its reply, the
// dialog's lists and checks, and the saved definitions in the report store.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <algorithm>

#include "controls/LargeFonts.h"
#include "controls/PickCode.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/SivutusTestSupport.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusSivutus.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "record/kouluntiedot.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/summaries/YhtVetoIkkunat.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoArviointikirjat.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/FakeRegistryYhtVeto.h"
#include "support/FakeRekRuutuHaut.h"
#include "support/GlobalPrinterScope.h"
#include "support/KayttajanSyote.h"
#include "support/PuunSyote.h"
#include "support/RealInput.h"
#include "support/Syote.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// The request's fields as the server reads them.
struct TAyhtKentat {
  int16_t Valinnat = 0;
  QByteArray Tapa;
  QByteArray Tyypit, Alku, Loppu;
  int32_t Kurssi = 0;
  QByteArray Koodit;
  int16_t Vuosi = 0;
  QByteArray Aakkostus, Henkilo;
  int16_t Ala = 0, Yla = 0, Tyhjat = 0;
  QByteArray Kurssit;
  int16_t KokoNimi = 0, Jakso = 0, Keskiarvo = 0, Koulu = 0, Laji = 0, Merkityt = 0, Yhdista = 0, Rajaus = 0;
  QByteArray Lyhyt;
  int16_t Lapset = 0, Vaaka = 0;
  char Varjo = 0, Allekirjoitus = 0, Sukupuolet = 0, Pyoristys = 0, Jaksot = 0;
  QByteArray Kortit;
  int16_t Eka = 0;
  bool Kokonainen = false;
};

TAyhtKentat AyhtLue(const QByteArray& P) {
  TAyhtKentat k;
  fakeserver::TFakeReader r{P};
  k.Valinnat = r.Small();
  while (r.Pos < P.size() && (std::isdigit(static_cast<unsigned char>(P[r.Pos])) || P[r.Pos] == '-'))
    k.Tapa += r.Byte();
  EXPECT_TRUE(r.Len16().isEmpty());
  k.Tyypit = r.Len16();
  k.Alku = r.Len16();
  k.Loppu = r.Len16();
  k.Kurssi = r.Int();
  k.Koodit = r.Len16();
  k.Vuosi = r.Small();
  k.Aakkostus = r.Len16();
  k.Henkilo = r.Len16();
  k.Ala = r.Small();
  k.Yla = r.Small();
  k.Tyhjat = r.Small();
  k.Kurssit = r.Len16();
  k.KokoNimi = r.Small();
  k.Jakso = r.Small();
  k.Keskiarvo = r.Small();
  k.Koulu = r.Small();
  k.Laji = r.Small();
  k.Merkityt = r.Small();
  k.Yhdista = r.Small();
  k.Rajaus = r.Small();
  k.Lyhyt = r.Len16();
  k.Lapset = r.Small();
  k.Vaaka = r.Small();
  k.Varjo = r.Byte();
  k.Allekirjoitus = r.Byte();
  k.Sukupuolet = r.Byte();
  k.Pyoristys = r.Byte();
  k.Jaksot = r.Byte();
  k.Kortit = r.Len32();
  k.Eka = r.Small();
  k.Kokonainen = r.AtEnd();
  return k;
}

QByteArray AyhtLuvut(std::initializer_list<int32_t> L) {
  QByteArray b;
  for (int32_t n : L) b += fakeserver::Int32Le(n);
  return b;
}

// Prints to an HTML file instead of asking.
class TAyhtTulostus : public TTulostusPalvelut {
 public:
  bool VastaaTulostusValintaan(TTulostusTauluSelkar& T) override {
    ++Kysytty;
    T.SetTulostusKohde(Kohde);
    if (Kohde != Hylkaa) T.SetTiedosto(Kansio.filePath(QStringLiteral("y%1.html").arg(Kysytty)));
    return true;
  }
  TTulostusKohde Kohde = HtmlTiedosto;
  int Kysytty = 0;
  QTemporaryDir Kansio;
  TTulostusPalvelutScope Scope{*this};
};

}  // namespace

class ArvYhtVetoTest : public TRekRuutuFixture {
 protected:
  TOppRekRuutu* Opp() { return Avaa<TOppRekRuutu>(QStringLiteral("OppHenk")); }
  // Students 1, 2 and 3 listed and marked.
  void KolmeMerkittya() {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->Clear();
    l->AddItem(QStringLiteral("Aalto Aino"), 1);
    l->AddItem(QStringLiteral("Berg Bertta"), 2);
    l->AddItem(QStringLiteral("Carlsson Carl"), 3);
    Napsauta({0, 1, 2});
  }
  // Opens a summary of class T as the register's menu does; each step runs
  // on the dialog as it shows, the last one closes it.
  template <class T>
  void AjaLuokka(TRekRuutu* R, const QString& Luokka, const QString& Otsikko,
                 std::vector<std::function<int(T&)>> Askeleet, bool Uusi) {
    for (auto& a : Askeleet)
      Script.ExpectModal(Otsikko, [a](TCustomForm& F) {
        auto* y = dynamic_cast<T*>(static_cast<TArvYhtForm&>(F).Master());
        EXPECT_NE(y, nullptr);
        return y ? a(*y) : static_cast<int>(mrCancel);
      });
    TRekAliIkkuna p;
    p.Luokka = Luokka;
    p.Uusi = Uusi;
    ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*R, p));
    EXPECT_TRUE(p.Ok);
  }
  void Aja(TRekRuutu* R, std::vector<std::function<int(TArvYhtVeto&)>> Askeleet, bool Uusi = true) {
    AjaLuokka<TArvYhtVeto>(R, QStringLiteral("TArvYhtVeto"), QStringLiteral("Arviointiyhteenveto"), std::move(Askeleet),
                           Uusi);
  }
  std::vector<TAyhtKentat> Lahetetyt() const {
    std::vector<TAyhtKentat> out;
    for (const TFakeRequest& r : FServer.RequestsFor("AYHT")) out.push_back(AyhtLue(r.Payload));
    return out;
  }
  static void Tyyppi(TCustomYhtVeto& Y, int Rivi) { Y.Form()->Tyypit->SetChecked(Rivi, true); }
  static int Laske(TCustomYhtVeto& Y) {
    Y.Form()->Laske->Click();
    return Y.Form()->ModalResult();
  }
  // The dialog as shown: the first course type, the arithmetic mean, Laske.
  void OdotaKeskiarvonLaskenta() {
    Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), [](TCustomForm& F) -> int {
      auto& Y = *static_cast<TArvYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
      Tyyppi(Y, 0);
      Y.SetValittuKeskiarvo(1);
      return Laske(Y);
    });
  }
};

// The request carries the dialog's choices: the cards of each card choice,
// the grade list (all ticked = none), the tab's method and bounds.
TEST_F(ArvYhtVetoTest, RequestFieldsFollowTheDialogsChoices) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  KolmeMerkittya();
  Ikkuna()->HaeHakuUudestaIkkunasta(QStringLiteral("K2=\"Aalto\""), QStringLiteral("Aalto"), QStringLiteral("K2"),
                                    0, 0, 0);
  KolmeMerkittya();
  const QString haku = Ikkuna()->LastHakuArk();
  ASSERT_FALSE(haku.isEmpty());
  QString aakkostus;
  int kaikki = 0;
  Aja(r, {
             [&](TArvYhtVeto& Y) {
               aakkostus = Y.Form()->Aakkostus();
               kaikki = Y.ArvLista()->Count();
               Y.Form()->HakuValinta->SetItemIndex(0);
               Tyyppi(Y, 0);
               return Laske(Y);
             },
             [](TArvYhtVeto& Y) {
               Y.Form()->HakuValinta->SetItemIndex(2);
               Y.ArvLista()->PopupMenu()->Items()->Items(0)->Click();
               return Laske(Y);
             },
             [](TArvYhtVeto& Y) {
               Y.Form()->HakuValinta->SetItemIndex(1);
               Y.ArvLista()->PopupMenu()->Items()->Items(2)->Click();
               Y.ArvLista()->SetChecked(1, true);
               return Laske(Y);
             },
             [](TArvYhtVeto&) { return static_cast<int>(mrCancel); },
         });
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 3u) << Script.Report().toStdString();
  ASSERT_GE(kaikki, 3);
  for (const TAyhtKentat& f : k) {
    EXPECT_TRUE(f.Kokonainen);
    EXPECT_EQ(f.Tapa, QByteArray("1"));
    EXPECT_EQ(f.Ala, -1);
    EXPECT_EQ(f.Yla, -1);
    EXPECT_EQ(f.Vuosi, YhtNykyinenLukuvuosi());
    EXPECT_EQ(f.Aakkostus, aakkostus.toLatin1());
    EXPECT_EQ(f.Valinnat & 16, 16) << "an average is always asked";
    EXPECT_EQ(f.Varjo, ' ');
    EXPECT_EQ(f.Tyypit.size(), 4);
    EXPECT_EQ(f.Kurssi, 0);
    EXPECT_TRUE(f.Kurssit.isEmpty());
  }
  // Choice 0: every non-archived card, no school or kind of a search.
  EXPECT_EQ(k[0].Kortit, QByteArray("K1=%B0%"));
  EXPECT_EQ(k[0].Koulu, 0);
  EXPECT_EQ(k[0].Merkityt, 0);
  EXPECT_TRUE(k[0].Koodit.isEmpty());
  // Choice 2: the marked cards; every grade ticked is no grade at all.
  EXPECT_EQ(k[1].Kortit, QByteArray("1,2,3"));
  EXPECT_EQ(k[1].Merkityt, 1);
  EXPECT_EQ(k[1].Koulu, 0);
  EXPECT_TRUE(k[1].Koodit.isEmpty());
  EXPECT_EQ(k[1].Yhdista, 1) << "shown, enabled by a tick, ticked";
  // Choice 1: the window's last search; one grade ticked.
  EXPECT_EQ(k[2].Kortit, haku.toLatin1());
  EXPECT_EQ(k[2].Koulu, Ikkuna()->LastHakuKoulu());
  EXPECT_EQ(k[2].Laji, Ikkuna()->LastHakuOppLaji());
  EXPECT_EQ(k[2].Merkityt, 0);
  EXPECT_EQ(k[2].Koodit.size(), 4);
  EXPECT_EQ(tulostus.Kysytty, 3);
}

// The course tab: the chosen course in fields 6 and 14, method "0", lower
// bound 0, no grade list or teacher; the child-course box counts.
TEST_F(ArvYhtVetoTest, CourseTabSendsTheChosenCourse) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  int32_t kurssi = 0;
  Aja(r, {[&](TArvYhtVeto& Y) {
            Y.Form()->SetActiveTab(1);
            Y.TabMuuttui();
            auto* p = Y.Form()->KurPaneeli();
            EXPECT_NE(p, nullptr);
            if (!p || p->KurssiLista.Rivit.empty()) return static_cast<int>(mrCancel);
            EXPECT_FALSE(Y.OpettajaKentta()->Visible());
            EXPECT_TRUE(Y.Form()->EiLapsiaChk->Enabled());
            p->SetActivePageIndex(0);
            p->KurssiLista.SetSelected(0, true);
            kurssi = p->KurssiLista.Rivit[0].Numero;
            Y.ArvLista()->SetChecked(0, true);
            Y.Form()->EiLapsiaChk->SetChecked(true);
            return Laske(Y);
          },
          [](TArvYhtVeto&) { return static_cast<int>(mrCancel); }});
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  EXPECT_EQ(k[0].Tapa, QByteArray("0"));
  EXPECT_EQ(k[0].Ala, 0);
  EXPECT_EQ(k[0].Kurssi, kurssi);
  EXPECT_EQ(k[0].Kurssit, AyhtLuvut({kurssi}));
  EXPECT_TRUE(k[0].Koodit.isEmpty());
  EXPECT_TRUE(k[0].Tyypit.isEmpty());
  EXPECT_TRUE(k[0].Henkilo.isEmpty());
  EXPECT_EQ(k[0].Lapset, 1);
  EXPECT_EQ(k[0].Eka, 0);
}

// The course tab as a person uses it: a click on a course's name in the
// course list chooses it, a Ctrl-click adds another, and "Laske" sends both.
TEST_F(ArvYhtVetoTest, CoursesClickedInTheCourseListAreSent) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  std::vector<int32_t> kurssit;
  Aja(r, {[&](TArvYhtVeto& Y) {
            Y.Form()->Show();
            Y.Form()->SetActiveTab(1);
            Y.TabMuuttui();
            auto* p = Y.Form()->KurPaneeli();
            EXPECT_NE(p, nullptr);
            TNumListBox* l = p ? p->KurssiListaBox() : nullptr;
            if (!l || l->Count() < 2) return static_cast<int>(mrCancel);
            Application->ProcessMessages();
            realinput::Click(realinput::ListArea(l), realinput::TextOf(l, 0));
            realinput::Click(realinput::ListArea(l), realinput::TextOf(l, 1), Qt::ControlModifier);
            EXPECT_TRUE(l->Selected(0));
            EXPECT_TRUE(l->Selected(1));
            kurssit = {l->GetNum(0), l->GetNum(1)};
            return Laske(Y);
          },
          [](TArvYhtVeto&) { return static_cast<int>(mrCancel); }});
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 1u) << "no course was chosen: " << Script.Report().toStdString();
  ASSERT_EQ(kurssit.size(), 2u);
  EXPECT_EQ(k[0].Kurssit, AyhtLuvut({kurssit[0], kurssit[1]}));
  EXPECT_EQ(k[0].Kurssi, -1) << "several courses chosen";
}

// The curriculum tree as a person uses it: field 14 holds the nodes in the
// order they were chosen. A Ctrl-click adds at the end or takes a chosen node
// away, a plain click starts over.
TEST_F(ArvYhtVetoTest, NodesClickedInTheCurriculumTreeAreSentInTheOrderChosen) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  QStringList valitut;
  Aja(r, {[&](TArvYhtVeto& Y) {
            Y.Form()->Show();
            Y.Form()->SetActiveTab(1);
            Y.TabMuuttui();
            auto* p = Y.Form()->KurPaneeli();
            EXPECT_NE(p, nullptr);
            if (!p) return static_cast<int>(mrCancel);
            p->SetActivePageIndex(1);
            p->OpsiPuu.Rivit = {{301, QStringLiteral("Aa"), false, 0},
                                {302, QStringLiteral("Bb"), false, 0},
                                {303, QStringLiteral("Cc"), false, 0}};
            p->PaivitaNakyma();
            Application->ProcessMessages();
            TQuorTree* puu = p->SivuPuu();
            const auto klikkaa = [&](int32_t Nro, Qt::KeyboardModifiers M) {
              TQuorNode* n = puu->Items()->DataNode(Nro);
              EXPECT_NE(n, nullptr) << Nro;
              if (!n) return;
              QTest::mouseClick(puu->Widget(), Qt::LeftButton, M, syote::SolmunKohta(puu, n));
              Application->ProcessMessages();
            };
            klikkaa(302, Qt::NoModifier);
            klikkaa(301, Qt::ControlModifier);
            klikkaa(303, Qt::NoModifier);
            klikkaa(301, Qt::ControlModifier);
            klikkaa(302, Qt::ControlModifier);
            klikkaa(301, Qt::ControlModifier);
            klikkaa(301, Qt::ControlModifier);
            valitut << p->ValKurssiStr();
            return Laske(Y);
          },
          [](TArvYhtVeto&) { return static_cast<int>(mrCancel); }});
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 1u) << "no node was chosen: " << Script.Report().toStdString();
  EXPECT_EQ(k[0].Kurssit, AyhtLuvut({303, 302, 301}));
  EXPECT_EQ(valitut, QStringList{QStringLiteral("Cc,Bb,Aa")});
}

// The demo server answers each summary kind with a table of its own: the
// choice summary with choices and study weeks, the absence summary with
// the absence classifications, not the grade table.
TEST_F(ArvYhtVetoTest, DemoTablesFollowTheSummaryKind) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Opp();
  struct {
    const char* Luokka;
    const char* Otsikko;
    const char* Sarake;
  } const tapaukset[] = {{"TValintaYhtVeto", "Valintayhteenveto", "Opintoviikot"},
                         {"TPoissaYhtVeto", "Tuntimerkintöjen yhteenveto", "Luvallinen"},
                         {"TArvYhtVeto", "Arviointiyhteenveto", "Keskiarvo"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Luokka);
    TAyhtTulostus tulostus;
    AjaLuokka<TCustomYhtVeto>(r, QString::fromUtf8(t.Luokka), QString::fromUtf8(t.Otsikko),
                              {[](TCustomYhtVeto& Y) {
                                 Tyyppi(Y, 0);
                                 return Laske(Y);
                               },
                               [](TCustomYhtVeto&) { return static_cast<int>(mrCancel); }},
                              true);
    QFile f(tulostus.Kansio.filePath(QStringLiteral("y1.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Script.Report().toStdString();
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QString::fromUtf8(t.Sarake))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Aalto Aino")));
    EXPECT_EQ(html.contains(QStringLiteral("Keskiarvo")),
              QByteArray(t.Luokka) == "TArvYhtVeto")
        << "the grade table only for the grade summary";
  }
}

// "Laske" without a course type says so and sends nothing; the dialog
// stays with its choices.
TEST_F(ArvYhtVetoTest, MissingCourseTypeKeepsTheDialogOpen) {
  TAyhtTulostus tulostus;
  auto* r = Opp();
  Aja(r, {[this](TArvYhtVeto& Y) {
    Script.ExpectMessage(QStringLiteral("Valitse kurssityypit, jotka haluat huomioida yhteenvedossa."), IDOK);
    for (int i = 0; i < Y.Form()->Tyypit->Count(); ++i) Y.Form()->Tyypit->SetChecked(i, false);
    Y.Form()->Laske->Click();
    EXPECT_EQ(Y.Form()->ModalResult(), mrNone);
    return static_cast<int>(mrCancel);
  }});
  EXPECT_TRUE(FServer.RequestsFor("AYHT").empty());
  EXPECT_EQ(tulostus.Kysytty, 0);
}

// The two check lists by the mouse, as a person uses them: a click on a
// course type's box ticks it; a click on grade 10's text ticks it (one
// line selected), Ctrl-clicks on 7, 8 and 9 select them with it, and a
// click on 8's box ticks the whole selection. "Laske" (clicked) sends them.
TEST_F(ArvYhtVetoTest, BoxesTickedByTheMouseGoIntoTheSummary) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  int32_t tyyppi = -1;
  std::vector<int32_t> arvosanat;
  Aja(r, {[&](TArvYhtVeto& Y) {
            TNumCheckListBox* tyypit = Y.Form()->Tyypit;
            TNumCheckListBox* arv = Y.ArvLista();
            // The dialog opens with nothing ticked.
            for (TNumCheckListBox* l : {tyypit, arv})
              for (int i = 0; i < l->Count(); ++i) l->SetChecked(i, false);
            EXPECT_GE(tyypit->Count(), 2);
            const int p = tyypit->Count() - 1;
            tyyppi = tyypit->GetNum(p);
            realinput::Click(realinput::ListArea(tyypit), realinput::BoxOf(tyypit, p));
            EXPECT_TRUE(tyypit->Checked(p)) << "a click on the box ticks it";
            auto rivi = [&](const char* Alku) {
              for (int i = 0; i < arv->Count(); ++i)
                if (arv->Items()->Get(i).startsWith(QLatin1String(Alku))) return i;
              return -1;
            };
            const int r10 = rivi("10 "), r7 = rivi("7 "), r8 = rivi("8 "), r9 = rivi("9 ");
            EXPECT_TRUE(r10 >= 0 && r7 >= 0 && r8 >= 0 && r9 >= 0);
            if (r10 < 0 || r7 < 0 || r8 < 0 || r9 < 0) return static_cast<int>(mrCancel);
            QWidget* alue = realinput::ListArea(arv);
            realinput::Click(alue, realinput::TextOf(arv, r10));
            EXPECT_TRUE(arv->Checked(r10)) << "a click on one line's text ticks it";
            for (int i : {r7, r8, r9}) realinput::Click(alue, realinput::TextOf(arv, i), Qt::ControlModifier);
            for (int i : {r7, r8, r9}) EXPECT_FALSE(arv->Checked(i)) << "Ctrl only selects";
            realinput::Click(alue, realinput::BoxOf(arv, r8));
            for (int i : {r10, r7, r8, r9}) {
              EXPECT_TRUE(arv->Checked(i)) << arv->Items()->Get(i).toStdString();
              EXPECT_TRUE(arv->Selected(i)) << "the selection stays";
              arvosanat.push_back(arv->GetNum(i));
            }
            std::sort(arvosanat.begin(), arvosanat.end());
            QWidget* laske = Y.Form()->Laske->Widget();
            realinput::Click(laske, laske->rect().center());
            return Y.Form()->ModalResult();
          },
          [](TArvYhtVeto&) { return static_cast<int>(mrCancel); }});
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  EXPECT_EQ(k[0].Tyypit, AyhtLuvut({tyyppi}));
  std::vector<int32_t> lahetetyt;
  for (int i = 0; i + 4 <= k[0].Koodit.size(); i += 4) lahetetyt.push_back(qFromLittleEndian<int32_t>(k[0].Koodit.constData() + i));
  std::sort(lahetetyt.begin(), lahetetyt.end());
  EXPECT_EQ(lahetetyt, arvosanat);
  EXPECT_EQ(tulostus.Kysytty, 1);
}

// The summary counts what was chosen: of the marked students only those
// with a ticked grade, and only the courses where they have one.
TEST_F(ArvYhtVetoTest, TheSummaryHoldsTheChosenStudentsWithTheTickedGrades) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  KolmeMerkittya();
  Aja(r, {[&](TArvYhtVeto& Y) {
            Y.Form()->HakuValinta->SetItemIndex(2);
            // The demo's courses are of type 1 ("Pakollinen"), the third
            // courses of type 4.
            TNumCheckListBox* tyypit = Y.Form()->Tyypit;
            for (int i = 0; i < tyypit->Count(); ++i) tyypit->SetChecked(i, tyypit->GetNum(i) == 1);
            TNumCheckListBox* arv = Y.ArvLista();
            for (int i = 0; i < arv->Count(); ++i) arv->SetChecked(i, false);
            QWidget* alue = realinput::ListArea(arv);
            for (const char* alku : {"4 ", "10 "})
              for (int i = 0; i < arv->Count(); ++i)
                if (arv->Items()->Get(i).startsWith(QLatin1String(alku))) realinput::Click(alue, realinput::BoxOf(arv, i));
            return Laske(Y);
          },
          [](TArvYhtVeto&) { return static_cast<int>(mrCancel); }});
  ASSERT_EQ(Lahetetyt().size(), 1u) << Script.Report().toStdString();
  const QByteArray koodit = Lahetetyt()[0].Koodit;
  EXPECT_TRUE(koodit == AyhtLuvut({1, 7}) || koodit == AyhtLuvut({7, 1})) << koodit.toHex().toStdString();
  QFile f(tulostus.Kansio.filePath(QStringLiteral("y1.html")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(f.readAll());
  // Aalto Aino has a 10 in OPO1, Berg Bertta a 4 in MAT2; Carlsson Carl
  // has no grade at all, and nobody's other grades count.
  for (const char* t : {"Aalto Aino", "Berg Bertta", "OPO1", "MAT2"})
    EXPECT_TRUE(html.contains(QString::fromUtf8(t))) << t << html.toStdString();
  for (const char* t : {"Carlsson Carl", "Virtanen Ville", "MAT1", "Heikkinen"})
    EXPECT_FALSE(html.contains(QString::fromUtf8(t))) << t;
}

// The rows of a printed summary's table, each a list of its cells' texts
// (empty cells too).
std::vector<QStringList> YhtVetoRivit(const QString& Html) {
  std::vector<QStringList> rivit;
  static const QRegularExpression tr(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                     QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression td(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                     QRegularExpression::DotMatchesEverythingOption);
  for (auto r = tr.globalMatch(Html); r.hasNext();) {
    QStringList solut;
    const QString sisalto = r.next().captured(1);
    for (auto c = td.globalMatch(sisalto); c.hasNext();) solut << c.next().captured(1).trimmed();
    if (!solut.isEmpty()) rivit.push_back(solut);
  }
  return rivit;
}

// The row of the table whose first non-empty cell is Alku, without its
// empty cells; empty when there is none.
QStringList YhtVetoRivi(const std::vector<QStringList>& Rivit, const QString& Alku) {
  for (const QStringList& r : Rivit) {
    QStringList l;
    for (const QString& s : r)
      if (!s.isEmpty()) l << s;
    if (!l.isEmpty() && l.first() == Alku) return l;
  }
  return {};
}

// The summaries of "Rekisteriruutuun haetut opiskelijat" count the
// students the window lists: the request carries the window's search as
// it was sent, and the table holds those students only, with what their
// study records and lesson marks hold (Aalto Aino's eight choices, seven
// of them graded with 2 study weeks each, and her four absences; Berg
// Bertta's four choices, three graded), not the demo's four students.
TEST_F(ArvYhtVetoTest, TheSummariesOfTheListedStudentsHoldThoseStudents) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Opp();
  Ikkuna()->HaeHakuUudestaIkkunasta(QStringLiteral("K2=\"Aalto\" OR K2=\"Berg\""), QStringLiteral("Kaksi"),
                                    QStringLiteral("K2"), 0, 0, 1);
  // The window lists what its search found (the fixture's search fills no
  // list of its own).
  TNumListBox* lista = Ikkuna()->NimiListaBox;
  lista->Clear();
  lista->AddItem(QStringLiteral("Aalto Aino"), 1);
  lista->AddItem(QStringLiteral("Berg Bertta"), 2);
  const QString haku = Ikkuna()->LastHakuArk();
  struct {
    const char* Luokka;
    const char* Otsikko;
    std::vector<std::pair<const char*, QStringList>> Rivit;
  } const tapaukset[] = {
      {"TValintaYhtVeto",
       "Valintayhteenveto",
       {{"Aalto Aino", {"Aalto Aino", "x", "x", "x", "x", "x", "x", "x", "x", "8", "14"}},
        {"Berg Bertta", {"Berg Bertta", "x", "x", "x", "x", "4", "6"}},
        {"Yhteensä", {"Yhteensä", "1", "2", "1", "1", "1", "1", "1", "2", "1", "1", "12", "20"}}}},
      {"TPoissaYhtVeto",
       "Tuntimerkintöjen yhteenveto",
       {{"Opiskelija", {"Opiskelija", "Luvallinen", "Luvaton", "Myöhästyminen", "Sairaus", "Yhteensä"}},
        {"Aalto Aino", {"Aalto Aino", "1", "1", "1", "1", "4"}},
        {"Berg Bertta", {"Berg Bertta", "0", "0", "0", "0", "0"}},
        {"Yhteensä", {"Yhteensä", "1", "1", "1", "1", "4"}}}},
      {"TTilastointi", "Tilastointi", {{"MAT1", {"MAT1", "2", "2"}}, {"Yhteensä", {"Yhteensä", "12", "10"}}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Luokka);
    TAyhtTulostus tulostus;
    FServer.ClearRequests();
    AjaLuokka<TCustomYhtVeto>(r, QString::fromUtf8(t.Luokka), QString::fromUtf8(t.Otsikko),
                              {[](TCustomYhtVeto& Y) {
                                 EXPECT_EQ(Y.Form()->HakuValinta->ItemIndex(), 1);
                                 TNumCheckListBox* tyypit = Y.Form()->Tyypit;
                                 for (int i = 0; i < tyypit->Count(); ++i) tyypit->SetChecked(i, true);
                                 if (auto* s = dynamic_cast<TTilastointi*>(&Y)) {
                                   for (const char* nimi : {"ValinnatChk", "SuorituksetChk"})
                                     if (auto* c = dynamic_cast<TCheckBox*>(Y.Form()->FindComponent(
                                             QString::fromLatin1(nimi))))
                                       realinput::Click(c->Widget(), QPoint(6, c->Widget()->height() / 2));
                                   (void)s;
                                 }
                                 return Laske(Y);
                               },
                               [](TCustomYhtVeto&) { return static_cast<int>(mrCancel); }},
                              true);
    const auto k = Lahetetyt();
    ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
    EXPECT_EQ(k[0].Kortit, haku.toLatin1());
    QFile f(tulostus.Kansio.filePath(QStringLiteral("y1.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    const std::vector<QStringList> rivit = YhtVetoRivit(html);
    for (const auto& [alku, odotettu] : t.Rivit)
      EXPECT_EQ(YhtVetoRivi(rivit, QString::fromUtf8(alku)), odotettu) << html.toStdString();
    for (const char* muu : {"Carlsson Carl", "Virtanen Ville"}) EXPECT_FALSE(html.contains(QString::fromUtf8(muu)));
  }
}

// The grade list as the dialog opens after login, with the program's grade
// scales loaded: each scale's grades together and by value (4 before 10),
// not as their texts sort.
TEST_F(ArvYhtVetoTest, TheGradeListRunsByValueWithinEachScale) {
  TOhjelmanCachet cachet(FTalk.get(), &FKannat);
  cachet.Luo();
  TOhjelmanCachetScope cachetScope(cachet);
  TArvosanaCacheScope arvosanaScope(cachet);
  auto* r = Opp();
  QStringList arvosanat;
  Aja(r, {[&](TArvYhtVeto& Y) {
    TNumCheckListBox* arv = Y.ArvLista();
    for (int i = 0; i < arv->Count(); ++i) arvosanat << arv->Items()->Get(i);
    return static_cast<int>(mrCancel);
  }});
  const QString numerot = QStringLiteral(" (Numeroarvosanat 4-10)");
  const QString hyv = QStringLiteral(" (Hyväksytty/hylätty)");
  QStringList odotettu;
  for (int a = 4; a <= 10; ++a) odotettu << QString::number(a) + numerot;
  odotettu << QStringLiteral("S") + hyv << QStringLiteral("H") + hyv;
  EXPECT_EQ(arvosanat, odotettu);
}

// The card choice and the option boxes by the mouse: without marked cards
// their choice takes no click; each shown option box stands below the one
// before and is ticked where it stands; with marked cards they are chosen.
TEST_F(ArvYhtVetoTest, TheCardChoiceAndTheOptionBoxesAnswerTheMouse) {
  auto* r = Opp();
  auto klikkaa = [](TControl* C, QPoint P) {
    realinput::Click(C->Widget(), P);
    Application->ProcessMessages();
  };
  auto valinta = [&](TRadioGroup* G, int I) {
    TControl* b = G->Buttons(I);
    klikkaa(b, QPoint(8, b->Height() / 2));
  };
  Aja(r, {[&](TArvYhtVeto& Y) {
    TArvYhtForm* f = Y.Form();
    EXPECT_EQ(f->HakuValinta->ItemIndex(), 1);
    EXPECT_FALSE(f->HakuValinta->Buttons(2)->Enabled());
    valinta(f->HakuValinta, 2);
    EXPECT_EQ(f->HakuValinta->ItemIndex(), 1) << "no marked cards to choose";
    valinta(f->HakuValinta, 0);
    EXPECT_EQ(f->HakuValinta->ItemIndex(), 0);
    int edellinen = -1, naytetyt = 0;
    for (TCheckBox* c : {f->KokoTunChk, f->PoistaTyhjat, f->YhdArvChk, f->EiLapsiaChk, f->HistoriaChk,
                         f->SukupuoletChk, f->TulostaValitutJaksotChk, f->VainAjallisestiEkaSuorChk}) {
      if (!c->Visible()) continue;
      ++naytetyt;
      EXPECT_GT(c->Top(), edellinen) << c->Name().toStdString();
      edellinen = c->Top();
      if (!c->Enabled()) continue;
      const bool ennen = c->Checked();
      klikkaa(c, QPoint(8, c->Height() / 2));
      EXPECT_NE(c->Checked(), ennen) << c->Name().toStdString();
    }
    EXPECT_GE(naytetyt, 3);
    return static_cast<int>(mrCancel);
  }});
  KolmeMerkittya();
  Aja(r, {[&](TArvYhtVeto& Y) {
    TArvYhtForm* f = Y.Form();
    EXPECT_TRUE(f->HakuValinta->Buttons(2)->Enabled());
    valinta(f->HakuValinta, 2);
    EXPECT_EQ(f->HakuValinta->ItemIndex(), 2);
    return static_cast<int>(mrCancel);
  }});
}

// Escape closes the dialog (cancelled): it has no button to
// cancel with; nothing is sent.
TEST_F(ArvYhtVetoTest, EscapeClosesTheDialog) {
  TAyhtTulostus tulostus;
  auto* r = Opp();
  int tulos = mrNone;
  Aja(r, {[&](TArvYhtVeto& Y) {
    TCustomForm* f = Y.Form();
    TWinControl* kohde = f->ActiveControl();
    EXPECT_NE(kohde, nullptr);
    realinput::Key(kohde ? kohde->Widget() : f->Widget(), Qt::Key_Escape);
    tulos = f->ModalResult();
    return tulos != mrNone ? tulos : static_cast<int>(mrCancel);
  }});
  EXPECT_EQ(tulos, mrCancel) << "Escape left the dialog open";
  EXPECT_TRUE(FServer.RequestsFor("AYHT").empty());
}

// What the dialog keeps in the user's settings (the course types, 100; the
// average kind, 101) is stored when it is closed by "Sulje" and not when it
// is cancelled with Escape: the next summary of another kind (a new one)
// shows the course types as they were stored.
TEST_F(ArvYhtVetoTest, EscapeCancelsWithoutStoringTheSettings) {
  auto* r = Opp();
  TKayttajaAsetukset* asetukset = FTalk->Oikeudet()->Asetukset();
  auto escape = [](TCustomForm& F) {
    TWinControl* kohde = F.ActiveControl();
    realinput::Key(kohde ? kohde->Widget() : F.Widget(), Qt::Key_Escape);
  };
  auto sulje = [](TCustomForm& F) { EXPECT_TRUE(syote::ValitseValikosta(&F, QStringLiteral("Toiminnot"), QStringLiteral("Sulje"))); };
  const struct {
    const char* Tapa;
    std::function<void(TCustomForm&)> Sulje;
    bool Tallentuu;
  } tapaukset[] = {{"Escape", escape, false}, {"Sulje", sulje, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tapa);
    asetukset->SetAsetusText(100, QString(), false);
    asetukset->SetAsetusText(101, QString(), false);
    int32_t tyyppi = 0;
    int tulos = mrNone;
    AjaLuokka<TValintaYhtVeto>(
        r, QStringLiteral("TValintaYhtVeto"), QStringLiteral("Valintayhteenveto"),
        {[&](TValintaYhtVeto& Y) {
          TNumCheckListBox* tyypit = Y.Form()->Tyypit;
          EXPECT_GE(tyypit->Count(), 1);
          if (tyypit->Count() < 1) return static_cast<int>(mrCancel);
          const int p = tyypit->Count() - 1;
          tyyppi = tyypit->GetNum(p);
          realinput::Click(realinput::ListArea(tyypit), realinput::BoxOf(tyypit, p));
          EXPECT_TRUE(tyypit->Checked(p));
          t.Sulje(*Y.Form());
          tulos = Y.Form()->ModalResult();
          return tulos != mrNone ? tulos : static_cast<int>(mrCancel);
        }},
        true);
    EXPECT_EQ(tulos, mrCancel) << "the dialog stayed open";
    EXPECT_EQ(asetukset->AsetusText(100, false), t.Tallentuu ? QString::number(tyyppi) : QString());
    Aja(r, {[&](TArvYhtVeto& Y) {
      TNumCheckListBox* tyypit = Y.Form()->Tyypit;
      for (int i = 0; i < tyypit->Count(); ++i)
        EXPECT_EQ(tyypit->Checked(i), t.Tallentuu && tyypit->GetNum(i) == tyyppi) << i;
      EXPECT_TRUE(syote::ValitseLuettelosta(Y.KaTapaCbo(), QStringLiteral("Geometrinen")));
      t.Sulje(*Y.Form());
      return Y.Form()->ModalResult() != mrNone ? Y.Form()->ModalResult() : static_cast<int>(mrCancel);
    }});
    EXPECT_EQ(asetukset->AsetusText(101, false), t.Tallentuu ? QStringLiteral("2") : QString());
  }
}

// The shading byte sits at its remembered position, a blank until the
// print dialog asks for shading; the flags follow it.
TEST_F(ArvYhtVetoTest, ShadingBytePositionIsRemembered) {
  auto* r = Opp();
  auto* y = static_cast<TArvYhtVeto*>(LuoYhtVeto(r->Form(), QStringLiteral("TArvYhtVeto")));
  y->SetRekRuutu(r->Form());
  y->AlustaForm();
  y->Form()->AllekirjoitusChk->SetChecked(true);
  const QByteArray q = y->RakennaKysely();
  const int pos = y->VarjotusPos();
  ASSERT_GT(pos, 0);
  EXPECT_EQ(q[pos - 1], ' ');
  EXPECT_EQ(q.mid(pos, 5), QByteArray("10000").left(4) + q.mid(pos + 4, 1));
  EXPECT_EQ(q.mid(pos, 4), QByteArray("1000"));
  QByteArray varjottu = q;
  varjottu[pos - 1] = '1';
  const TAyhtKentat a = AyhtLue(q), b = AyhtLue(varjottu);
  EXPECT_TRUE(b.Kokonainen);
  EXPECT_EQ(b.Varjo, '1');
  EXPECT_EQ(a.Kortit, b.Kortit);
  EXPECT_EQ(a.Allekirjoitus, '1');
}

// The printout: more than 20 columns turn the page and narrow the first
// column; a long course list is cut; the title carries the average kind;
// the printer's orientation is back after a run, a cancel and a failure.
TEST_F(ArvYhtVetoTest, PrintoutLayoutAndOrientation) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Opp();
  auto* y = static_cast<TArvYhtVeto*>(LuoYhtVeto(r->Form(), QStringLiteral("TArvYhtVeto")));
  y->SetRekRuutu(r->Form());
  y->AlustaForm();
  struct TTapaus {
    int Sarakkeita;
    TVirtualPrinterOrientation Suunta;
    int Eka;
  };
  for (const TTapaus& t : {TTapaus{21, vpoLandscape, 700}, TTapaus{20, vpoPortrait, 1500}}) {
    SCOPED_TRACE(t.Sarakkeita);
    GlobalPrinter->SetOrientation(vpoPortrait);
    QStringList rivi;
    for (int c = 0; c < t.Sarakkeita; ++c) rivi << QStringLiteral("S%1").arg(c);
    TServerGrid g;
    g.SetDataString(FakeTyopaivaGrid({rivi}));
    QTemporaryDir d;
    TTulostusTauluSelkar taulu(y->Form());
    taulu.SetTulostusKohde(HtmlTiedosto);
    taulu.SetTiedosto(d.filePath(QStringLiteral("t.html")));
    y->TulostaYhteenveto(&taulu, &g);
    EXPECT_EQ(GlobalPrinter->Orientation(), t.Suunta);
    ASSERT_NE(taulu.HeaderGrid(), nullptr);
    EXPECT_EQ(taulu.HeaderGrid()->GetColWidth(0), t.Eka);
    EXPECT_EQ(taulu.HeaderGrid()->ColCount(), t.Sarakkeita + 2);
  }
  GlobalPrinter->SetOrientation(vpoPortrait);

  // The title with the average kind.
  y->SetValittuKeskiarvo(3);
  EXPECT_TRUE(y->TulosteOtsikko().endsWith(QStringLiteral(", keskiarvo: painotettu"))) << y->TulosteOtsikko().toStdString();

  // Courses whose texts run past 300 characters.
  y->Form()->SetActiveTab(1);
  y->TabMuuttui();
  auto* p = y->Form()->KurPaneeli();
  ASSERT_NE(p, nullptr);
  p->SetActivePageIndex(0);
  p->KurssiLista.Rivit.clear();
  for (int i = 0; i < 7; ++i) {
    TOpsiKurssiRivi rivi;
    rivi.Numero = 100 + i;
    rivi.Teksti = QStringLiteral("Kurssi %1 ").arg(i) + QString(41, QLatin1Char('x'));
    p->KurssiLista.Rivit.push_back(rivi);
    p->KurssiLista.SetSelected(i, true);
  }
  ASSERT_GT(y->Form()->ValKurssit().size(), 300);
  TServerGrid g;
  g.SetDataString(FakeTyopaivaGrid({{QStringLiteral("A")}}));
  QTemporaryDir d;
  TTulostusTauluSelkar taulu(y->Form());
  taulu.SetTulostusKohde(HtmlTiedosto);
  taulu.SetTiedosto(d.filePath(QStringLiteral("k.html")));
  y->TulostaYhteenveto(&taulu, &g);
  TTulostusCell* solu = taulu.HeaderGrid()->FindCell(3, 1, 0);
  ASSERT_NE(solu, nullptr);
  EXPECT_TRUE(solu->Text().endsWith(QStringLiteral("... (7 kpl)"))) << solu->Text().toStdString();
  EXPECT_EQ(solu->Text().size(), 300 + QStringLiteral("... (7 kpl)").size());
}

TEST_F(ArvYhtVetoTest, OrientationComesBackOnEveryWayOut) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  TFakeYhtVeto& fake = FServer.State<TFakeYhtVeto>();
  {
    std::lock_guard<std::mutex> hold(fake.Mutex);
    QStringList otsikot;
    for (int c = 0; c < 25; ++c) otsikot << QStringLiteral("K%1").arg(c);
    fake.Vastaus = FakeTyopaivaGrid({otsikot});
    fake.VastausAsetettu = true;
  }
  GlobalPrinter->SetOrientation(vpoPortrait);
  auto* r = Opp();
  auto ok = [](TArvYhtVeto& Y) {
    Tyyppi(Y, 0);
    return Laske(Y);
  };
  Aja(r, {ok, [](TArvYhtVeto&) { return static_cast<int>(mrCancel); }});
  EXPECT_EQ(tulostus.Kysytty, 1);
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait) << "after a landscape run";
  tulostus.Kohde = Hylkaa;
  Aja(r, {ok, [](TArvYhtVeto&) { return static_cast<int>(mrCancel); }}, false);
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait) << "after a cancel";
  EXPECT_EQ(FServer.RequestsFor("AYHT").size(), 1u);
  tulostus.Kohde = HtmlTiedosto;
  {
    std::lock_guard<std::mutex> hold(fake.Mutex);
    fake.Virhe = true;
  }
  // The server's failure is said, not printed as an empty summary, and
  // the box shows with the pointer, not the hourglass.
  struct TKursoriSkripti : TInteractionScript {
    std::vector<TCursor> Kursorit;
    int Message(TMessageRequest& R) override {
      Kursorit.push_back(Screen->Cursor());
      return TInteractionScript::Message(R);
    }
  } skripti;
  skripti.ExpectModal(QStringLiteral("Arviointiyhteenveto"), [](TCustomForm& F) {
    auto* y = static_cast<TArvYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
    Tyyppi(*y, 0);
    return Laske(*y);
  });
  skripti.ExpectMessage(QStringLiteral("Yhteenvetoa ei voitu muodostaa."), IDOK);
  skripti.ExpectModal(QStringLiteral("Arviointiyhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArvYhtVeto");
  p.Uusi = false;
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  EXPECT_TRUE(skripti.Done()) << skripti.Report().toStdString();
  EXPECT_EQ(skripti.Kursorit, std::vector<TCursor>{crDefault});
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait) << "after a failure";
  EXPECT_EQ(FServer.RequestsFor("AYHT").size(), 2u);
  EXPECT_EQ(tulostus.Kysytty, 3);
}

// The same summary object comes back with its choices while the window
// keeps it; a new request makes a new one.
TEST_F(ArvYhtVetoTest, WindowKeepsItsSummary) {
  auto* r = Opp();
  TArvYhtVeto* eka = nullptr;
  Aja(r, {[&](TArvYhtVeto& Y) {
    eka = &Y;
    Y.Form()->OtsikkoMemo->SetText(QStringLiteral("Syksy"));
    return static_cast<int>(mrCancel);
  }});
  Aja(r, {[&](TArvYhtVeto& Y) {
        EXPECT_EQ(&Y, eka);
        EXPECT_EQ(Y.Form()->Otsikko(), QStringLiteral("Syksy"));
        return static_cast<int>(mrCancel);
      }},
      false);
  Aja(r, {[&](TArvYhtVeto& Y) {
    EXPECT_TRUE(Y.Form()->Otsikko().isEmpty());
    return static_cast<int>(mrCancel);
  }});
  int montako = 0;
  for (int i = 0; i < r->Form()->ComponentCount(); ++i)
    montako += dynamic_cast<TCustomYhtVeto*>(r->Form()->Components(i)) ? 1 : 0;
  EXPECT_EQ(montako, 1);
}

// Group ticking: a box ticked among three selected items ticks all three,
// again unticks them; an item outside the selection only becomes
// selected. "Valitse käänteisesti" with one item selected inverts all.
TEST_F(ArvYhtVetoTest, CodeListTicksTheSelectionTogether) {
  auto* r = Opp();
  auto* y = static_cast<TArvYhtVeto*>(LuoYhtVeto(r->Form(), QStringLiteral("TArvYhtVeto")));
  y->SetRekRuutu(r->Form());
  y->AlustaForm();
  TNumCheckListBox* l = y->ArvLista();
  ASSERT_GE(l->Count(), 5);
  for (int i = 0; i < l->Count(); ++i) l->SetChecked(i, false);
  auto valitse = [&](std::initializer_list<int> Rivit) {
    for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
    for (int i : Rivit) l->SetSelected(i, true);
    l->SetItemIndex(*Rivit.begin());
    for (int i : Rivit) l->SetSelected(i, true);
    y->KoodiListaClick(l);
  };
  auto ruksaa = [&](int Rivi) {
    l->SetItemIndex(Rivi);
    l->SetChecked(Rivi, !l->Checked(Rivi));
    y->KoodiListaClickCheck(l);
  };
  valitse({0, 1, 2});
  ruksaa(1);
  EXPECT_TRUE(l->Checked(0) && l->Checked(1) && l->Checked(2));
  EXPECT_FALSE(l->Checked(3));
  EXPECT_TRUE(y->Form()->YhdArvChk->Enabled());
  ruksaa(2);
  EXPECT_FALSE(l->Checked(0) || l->Checked(1) || l->Checked(2));
  ruksaa(4);
  EXPECT_FALSE(l->Checked(4)) << "outside the selection: only selected";
  EXPECT_TRUE(l->Selected(4));

  valitse({3});
  EXPECT_TRUE(l->Checked(3)) << "a click on one item ticks it";
  TCustomYhtVeto::ValintaValikkoToiminto(l, 2);
  for (int i = 0; i < l->Count(); ++i) EXPECT_EQ(l->Checked(i), i != 3) << i;
}

// Saved definitions through the report store: saved under a name (owned
// by the user's printout-settings school whatever the properties said),
// opened again, and a refused deletion reported with the definition kept.
TEST_F(ArvYhtVetoTest, DefinitionsAreSavedOpenedAndDeleted) {
  auto* r = Opp();
  const int32_t omistaja = FTalk->Oikeudet()->AsetusIdTulosteet();
  int32_t numero = 0;
  Aja(r, {[&](TArvYhtVeto& Y) {
    Y.Form()->OtsikkoMemo->SetText(QStringLiteral("Kevät\r\nLukio"));
    Tyyppi(Y, 1);
    Y.SetValittuKeskiarvo(2);
    Y.Yhteenveto()->SetKoulu(9);
    Y.Yhteenveto()->SetKaikkiKoulut(true);
    Script.ExpectModal(QStringLiteral("Yhteenvedon tallennus"), [](TCustomForm& F) {
      auto& f = static_cast<TPickOne&>(F);
      f.ValLista()->Rivi()->SetText(QStringLiteral("Kevään arvosanat"));
      f.Ok->Click();
      return f.ModalResult();
    });
    Y.Form()->TallennaAsMnu->Click();
    numero = Y.Yhteenveto()->Numero();
    EXPECT_TRUE(Y.Form()->Caption().endsWith(QStringLiteral("[Kevään arvosanat]"))) << Y.Form()->Caption().toStdString();
    EXPECT_TRUE(Y.Form()->TallennaMnu->Enabled());
    // Emptied, then opened again.
    Y.Form()->TyhjMnu->Click();
    EXPECT_TRUE(Y.Form()->Otsikko().isEmpty());
    Script.ExpectModal(QStringLiteral("Valitse avattava yhteenveto"), [numero](TCustomForm& F) {
      auto& f = static_cast<TPickOne&>(F);
      TNumListBox* l = f.ValLista()->ValLista();
      const int i = l->FindIndex(numero);
      EXPECT_GE(i, 0) << numero << " rows " << l->Count() << " " << (l->Count() ? l->Items()->Strings(0).toStdString() : "");
      l->SetItemIndex(i);
      l->Click();
      f.Ok->Click();
      return f.ModalResult();
    });
    Y.Form()->AvaaMnu->Click();
    EXPECT_EQ(Y.Form()->Otsikko(), QStringLiteral("Kevät\r\nLukio"));
    EXPECT_EQ(Y.ValittuKeskiarvo(), 2);
    EXPECT_TRUE(Y.Form()->Tyypit->Checked(1));
    return static_cast<int>(mrCancel);
  }});
  ASSERT_GT(numero, 0) << Script.Report().toStdString();
  const QString varasto = QStringLiteral("OppHenk.tul");
  EXPECT_EQ(Store().Field(varasto, numero, 3), QByteArray("arvyht"));
  EXPECT_EQ(Store().Field(varasto, numero, 15), IntToVarRaw(omistaja));
  EXPECT_TRUE(Store().Field(varasto, numero, 20).isEmpty()) << "a new definition is not offered to all schools";
  EXPECT_TRUE(Store().Field(varasto, numero, 100).contains("KESKIARV#\x02\r\n"));

  // A deletion the server refuses is reported, and the card stays.
  FSave->FailNextDelete("virhe");
  Aja(r, {[&](TArvYhtVeto& Y) {
            Script.ExpectModal(QStringLiteral("Yhteenvedon poisto"), [numero](TCustomForm& F) {
              auto& f = static_cast<TPickOne&>(F);
              TNumListBox* l = f.ValLista()->ValLista();
              l->SetItemIndex(l->FindIndex(numero));
              l->Click();
              f.Ok->Click();
              return f.ModalResult();
            });
            Script.ExpectMessage(QStringLiteral("Haluatko poistaa yhteenvedon Kevään arvosanat?"), IDYES);
            Script.ExpectMessage(QStringLiteral("Tulosteiden poistossa virheitä!"), IDOK);
            Y.Form()->PoistaMnu->Click();
            return static_cast<int>(mrCancel);
          }},
      false);
  EXPECT_EQ(Store().Field(varasto, numero, 3), QByteArray("arvyht"));
}

// "Tallenna nimellä" in a school chosen in "Arviointiyhteenvedot koulusta:":
// the new definition is filed under that school and listed there; with the
// box's empty choice under the user's printout-settings school.
TEST_F(ArvYhtVetoTest, ASummarySavedUnderANameIsFiledUnderTheChosenSchool) {
  // Right 134: the saved printouts of every school, so the pickers offer
  // the schools.
  FakeDemoSetRights(Store(), 1, {{"opphenk", QByteArray("\x86", 1)}});
  FTalk->Oikeudet()->ReadOikeudet();
  auto* r = Opp();
  const int32_t oma = FTalk->Oikeudet()->AsetusIdTulosteet();
  const struct {
    const char* Koulu;
    const char* Nimi;
    int32_t Omistaja;
  } tapaukset[] = {{"DLUK", "Lukion arvosanat", 2}, {"", "Kaikkien arvosanat", oma}};
  // The school picked from the owner box's list with the mouse.
  auto koulu = [](TNumComboBox* C, const char* Nimi) {
    if (!*Nimi) return;
    auto* c = qobject_cast<QComboBox*>(C->Widget());
    if (!c) c = C->Widget()->findChild<QComboBox*>();
    EXPECT_TRUE(c && testsupport::ValitseListasta(c, QString::fromLatin1(Nimi)));
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    int32_t numero = 0;
    bool listattu = false;
    Aja(r, {[&](TArvYhtVeto& Y) {
      Tyyppi(Y, 0);
      Script.ExpectModal(QStringLiteral("Yhteenvedon tallennus"), [&](TCustomForm& F) {
        auto& f = static_cast<TPickOne&>(F);
        EXPECT_TRUE(f.OmistajaGrp->Visible());
        EXPECT_EQ(f.OmistajaGrp->Caption(), QStringLiteral("Arviointiyhteenvedot koulusta:"));
        koulu(f.OmistajaCbo, t.Koulu);
        syote::Kirjoita(f.ValLista()->Rivi(), QString::fromUtf8(t.Nimi));
        syote::Klikkaa(f.Ok);
        return f.ModalResult();
      });
      EXPECT_TRUE(syote::ValitseValikosta(Y.Form(), QStringLiteral("Toiminnot"), QStringLiteral("Tallenna nimellä")));
      numero = Y.Yhteenveto()->Numero();
      Script.ExpectModal(QStringLiteral("Valitse avattava yhteenveto"), [&](TCustomForm& F) {
        auto& f = static_cast<TPickOne&>(F);
        koulu(f.OmistajaCbo, t.Koulu);
        listattu = f.ValLista()->ValLista()->FindIndex(numero) >= 0;
        return static_cast<int>(mrCancel);
      });
      EXPECT_TRUE(syote::ValitseValikosta(Y.Form(), QStringLiteral("Toiminnot"), QStringLiteral("Avaa")));
      return static_cast<int>(mrCancel);
    }});
    ASSERT_GT(numero, 0) << Script.Report().toStdString();
    EXPECT_EQ(Store().Field(QStringLiteral("OppHenk.tul"), numero, 15), IntToVarRaw(t.Omistaja));
    EXPECT_TRUE(listattu) << "not listed under the school it was saved in";
  }
}

// "Avaa" by the keyboard: a click on a saved summary in the picker's list
// and Enter there open it, as Enter in the name line does.
TEST_F(ArvYhtVetoTest, EnterInTheListOfSavedSummariesOpensTheChosenOne) {
  auto* r = Opp();
  Store().Put(QStringLiteral("OppHenk.tul"), 50,
              {{2, "Syksyn arvosanat"},
               {3, "arvyht"},
               {15, IntToVarRaw(FTalk->Oikeudet()->AsetusIdTulosteet())},
               {100, "OTSIKKOSTR#Syksy\r\n"}});
  int valinta = mrNone;
  Aja(r, {[&](TArvYhtVeto& Y) {
    Script.ExpectModal(QStringLiteral("Valitse avattava yhteenveto"), [&valinta](TCustomForm& F) {
      auto& f = static_cast<TPickOne&>(F);
      TNumListBox* l = f.ValLista()->ValLista();
      const int i = l->FindIndex(50);
      EXPECT_GE(i, 0);
      if (i < 0) return static_cast<int>(mrCancel);
      realinput::Click(realinput::ListArea(l), realinput::TextOf(l, i));
      realinput::Key(l->Widget(), Qt::Key_Return);
      valinta = f.ModalResult();
      return valinta != mrNone ? valinta : static_cast<int>(mrCancel);
    });
    EXPECT_TRUE(syote::ValitseValikosta(Y.Form(), QStringLiteral("Toiminnot"), QStringLiteral("Avaa")));
    EXPECT_EQ(Y.Form()->Caption(), QStringLiteral("Arviointiyhteenveto [Syksyn arvosanat]"));
    EXPECT_EQ(Y.Form()->Otsikko(), QStringLiteral("Syksy"));
    return static_cast<int>(mrCancel);
  }});
  EXPECT_EQ(valinta, mrOk) << "Enter in the list left the picker open";
}

// How it looks: the dialog at 96 dpi with its columns apart, and the
// fake's table printed to a PDF with the summary's header.
TEST_F(ArvYhtVetoTest, RenderedDialogAndPdfPrintout) {
  testsupport::TGlobalPrinterScope tulostin;
  {
    // The four students' table, so that the page stays one.
    TFakeYhtVeto& fake = FServer.State<TFakeYhtVeto>();
    std::lock_guard<std::mutex> hold(fake.Mutex);
    fake.Vastaus = FakeYhtVetoGrid();
    fake.VastausAsetettu = true;
  }
  auto* r = Opp();
  const QString pdf = testsupport::RenderPath(QStringLiteral("ArvYhtVeto.pdf"));
  QFile::remove(pdf);
  Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), [&](TCustomForm& F) -> int {
            auto& Y = *static_cast<TArvYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
            TArvYhtForm* f = Y.Form();
            f->Show();
            Application->ProcessMessages();
            QImage kuva = f->Widget()->grab().toImage();
            EXPECT_FALSE(kuva.isNull());
            kuva.save(testsupport::RenderPath(QStringLiteral("ArvYhtForm.png")));
            f->Hide();
            // Left column, middle column and options apart; all inside.
            auto oikea = [](TControl* C) { return C->Left() + C->Width(); };
            auto ala = [](TControl* C) { return C->Top() + C->Height(); };
            EXPECT_LT(oikea(f->HakuValinta), f->TyyppiFrame->Left());
            EXPECT_LT(oikea(f->TyyppiFrame), f->MuutGrp->Left());
            EXPECT_LE(oikea(f->MuutGrp), f->YhtTyyppi->Width());
            EXPECT_LE(ala(f->MuutGrp), f->MuutGrp->Parent()->Height());
            TControl* arv = Y.ArvLista()->Parent();
            EXPECT_LE(ala(f->HakuValinta), arv->Top());
            EXPECT_LE(ala(arv), Y.KaTapaCbo()->Parent()->Top());
            EXPECT_LE(ala(Y.KaTapaCbo()->Parent()), f->Laske->Top());
            EXPECT_LE(ala(f->VaakaGrp), f->Laske->Top());
            EXPECT_LE(ala(Y.OpettajaKentta()), f->MuutGrp->Height());
            EXPECT_GE(f->Tyypit->Count(), 1);
            f->OtsikkoMemo->SetText(QStringLiteral("Lukion kevät"));
            Tyyppi(Y, 0);
            Y.SetValittuKeskiarvo(1);
            return Laske(Y);
          });
  Script.ExpectModal(QString(), [](TCustomForm& P) {
    dynamic_cast<TTulostusValintaForm&>(P).SetTulostusKohde(PdfTiedosto);
    return static_cast<int>(mrOk);
  });
  Script.ExpectSaveFile(QString(), pdf);
  Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArvYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  QProcess pr;
  pr.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(pr.waitForFinished(60000));
  const QString sivu = QString::fromUtf8(pr.readAllStandardOutput());
  const QString teksti = sivu.simplified();
  for (const char* odotus : {"Arviointiyhteenveto, keskiarvo: aritmeettinen", "Lukion kevät", "Sivu 1 / 1",
                             "Aalto Aino", "Keskiarvo", "Virtanen Ville"})
    EXPECT_TRUE(teksti.contains(QString::fromUtf8(odotus))) << odotus << "\n" << teksti.toStdString();
  // The title is not wrapped within the four courses' columns while the
  // header has the page's width: it stands on one line.
  EXPECT_TRUE(sivu.contains(QStringLiteral("Arviointiyhteenveto, keskiarvo: aritmeettinen"))) << sivu.toStdString();
}

// In the preview the summary is one page, without a continuation page to
// its right, and its page line counts one page ("Sivu 1 / 1").
TEST_F(ArvYhtVetoTest, ThePreviewsPageLineCountsItsPages) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Opp();
  OdotaKeskiarvonLaskenta();
  Script.ExpectModal(QString(), [](TCustomForm& P) {
    dynamic_cast<TTulostusValintaForm&>(P).SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  int sivuja = -1;
  QList<int> sivuLuvut;
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm& F) {
    auto& e = dynamic_cast<TEsikatseluForm&>(F);
    sivuja = e.Tulostaja()->PageCount();
    for (int i = 0; i < e.Tulostaja()->Pages()->Count(); ++i)
      sivuLuvut << static_cast<TTulostusSivu*>(e.Tulostaja()->Pages()->Items(i))->KetjuSivuLkm();
    return static_cast<int>(mrCancel);
  });
  Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArvYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  EXPECT_EQ(sivuja, 1);
  EXPECT_EQ(sivuLuvut, QList<int>{1});
}

// In the preview the summary's table begins under its header by the
// screen margin, at the header's left edge and in its columns.
TEST_F(ArvYhtVetoTest, TheSummaryTableStandsUnderItsHeader) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Opp();
  OdotaKeskiarvonLaskenta();
  sivutustest::TPaaGridinAlku alku;
  sivutustest::EsikatseleJaMittaa(Script, alku);
  Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArvYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_GT(alku.HeaderinAla, 0);
  EXPECT_EQ(alku.Top, alku.HeaderinAla + 30);
  EXPECT_EQ(alku.Left, 0);
  EXPECT_EQ(alku.SarakeVasen, alku.HeaderSarakeVasen);
}

// A reply that is no table prints the summary's header alone, not a blank
// page: its title, the memo and the page line stand on the page.
TEST_F(ArvYhtVetoTest, AReplyWithoutATablePrintsTheHeader) {
  testsupport::TGlobalPrinterScope tulostin;
  TFakeYhtVeto& fake = FServer.State<TFakeYhtVeto>();
  {
    std::lock_guard<std::mutex> hold(fake.Mutex);
    fake.Vastaus = QByteArray("EI TAULUKKOA");
    fake.VastausAsetettu = true;
  }
  auto* r = Opp();
  const QString pdf = testsupport::RenderPath(QStringLiteral("ArvYhtVetoIlmanTaulukkoa.pdf"));
  QFile::remove(pdf);
  Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), [&](TCustomForm& F) -> int {
    auto& Y = *static_cast<TArvYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
    Y.Form()->OtsikkoMemo->SetText(QStringLiteral("Lukion kevät"));
    Tyyppi(Y, 0);
    return Laske(Y);
  });
  Script.ExpectModal(QString(), [](TCustomForm& P) {
    dynamic_cast<TTulostusValintaForm&>(P).SetTulostusKohde(PdfTiedosto);
    return static_cast<int>(mrOk);
  });
  Script.ExpectSaveFile(QString(), pdf);
  Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArvYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  ASSERT_TRUE(QFile::exists(pdf));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  QProcess pr;
  pr.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(pr.waitForFinished(60000));
  const QString teksti = QString::fromUtf8(pr.readAllStandardOutput()).simplified();
  for (const char* odotus : {"Arviointiyhteenveto", "Lukion kevät", "Sivu 1 / 1"})
    EXPECT_TRUE(teksti.contains(QString::fromUtf8(odotus))) << odotus << "\n" << teksti.toStdString();
}

// The behaviour summary: one tab, no course types asked, method 9, the
// rounded-average byte, the average kind in the title and the chosen grades.
TEST_F(ArvYhtVetoTest, BehaviourSummarySendsItsOwnChoices) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  QString otsikko;
  Script.ExpectModal(QStringLiteral("Käytösnumeroiden yhteenveto"), [&](TCustomForm& F) -> int {
    auto* y = dynamic_cast<TKaytosYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
    EXPECT_NE(y, nullptr);
    if (!y) return mrCancel;
    TArvYhtForm* f = y->Form();
    EXPECT_EQ(f->YhtTyyppi->Tabs()->Count(), 1);
    EXPECT_EQ(f->YhtTyyppi->Tabs()->Strings(0), QStringLiteral("Yhteenveto"));
    EXPECT_EQ(f->HakuValinta->Items()->Strings(2), QStringLiteral("Valitut"));
    EXPECT_FALSE(f->TyyppiFrame->Visible());
    EXPECT_FALSE(f->YhdArvChk->Enabled()) << "until a grade is ticked";
    for (int i = 0; i < f->Tyypit->Count(); ++i) f->Tyypit->SetChecked(i, false);
    TNumCheckListBox* l = y->ArvLista();
    EXPECT_GE(l->Count(), 2);
    l->SetItemIndex(1);
    l->SetSelected(1, true);
    y->KoodiListaClick(l);
    EXPECT_TRUE(l->Checked(1));
    EXPECT_TRUE(f->YhdArvChk->Enabled());
    y->SetValittuKeskiarvo(4);
    y->TulostaPyoristetty()->SetChecked(true);
    otsikko = y->TulosteOtsikko();
    return Laske(*y);
  });
  Script.ExpectModal(QStringLiteral("Käytösnumeroiden yhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TKaytosYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  EXPECT_TRUE(k[0].Kokonainen);
  EXPECT_EQ(k[0].Tapa, QByteArray("9"));
  EXPECT_EQ(k[0].Valinnat, 16);
  EXPECT_EQ(k[0].Keskiarvo, 4);
  EXPECT_EQ(k[0].Pyoristys, '1');
  EXPECT_EQ(k[0].Koodit.size(), 4);
  EXPECT_EQ(k[0].Yhdista, 1);
  EXPECT_EQ(k[0].Rajaus, 1);
  EXPECT_TRUE(otsikko.endsWith(QStringLiteral(", keskiarvo: opintoviikoin painotettu"))) << otsikko.toStdString();
  // The kind is remembered for the next new summary.
  EXPECT_EQ(FTalk->Oikeudet()->Asetukset()->AsetusText(101, false), QStringLiteral("4"));
}

// The behaviour summary counts the assessment books of the request and
// their students: a column per book with each student's grade there and
// the average of the grades, not the demo's table of four pupils.
TEST_F(ArvYhtVetoTest, TheBehaviourSummaryHoldsTheBooksStudentsAndTheirGrades) {
  testsupport::TGlobalPrinterScope tulostin;
  InstallFakeDemoArviointikirjat(FServer);
  TAyhtTulostus tulostus;
  auto* r = Opp();
  Script.ExpectModal(QStringLiteral("Käytösnumeroiden yhteenveto"), [&](TCustomForm& F) -> int {
    auto* y = dynamic_cast<TKaytosYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
    if (!y) return mrCancel;
    y->Form()->HakuValinta->SetItemIndex(0);
    return Laske(*y);
  });
  Script.ExpectModal(QStringLiteral("Käytösnumeroiden yhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TKaytosYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  QFile f(tulostus.Kansio.filePath(QStringLiteral("y1.html")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Script.Report().toStdString();
  const QString html = QString::fromUtf8(f.readAll());
  const std::vector<QStringList> rivit = YhtVetoRivit(html);
  // Book 1 grades students 1 and 2 with 10 and 6, book 2 students 2 to 4
  // with 9, 10 and 6.
  EXPECT_EQ(YhtVetoRivi(rivit, QStringLiteral("Oppilas")),
            (QStringList{QStringLiteral("Oppilas"), QStringLiteral("Matematiikka 1, 1A"), QStringLiteral("Historia 1, 2A"),
                         QStringLiteral("Keskiarvo")}))
      << html.toStdString();
  EXPECT_EQ(YhtVetoRivi(rivit, QStringLiteral("Aalto Aino")),
            (QStringList{QStringLiteral("Aalto Aino"), QStringLiteral("10"), QStringLiteral("10,00")}));
  EXPECT_EQ(YhtVetoRivi(rivit, QStringLiteral("Berg Bertta")),
            (QStringList{QStringLiteral("Berg Bertta"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("7,50")}));
  EXPECT_EQ(YhtVetoRivi(rivit, QStringLiteral("Carlsson Carl")),
            (QStringList{QStringLiteral("Carlsson Carl"), QStringLiteral("10"), QStringLiteral("10,00")}));
  EXPECT_EQ(YhtVetoRivi(rivit, QStringLiteral("Yhteensä")),
            (QStringList{QStringLiteral("Yhteensä"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("8,20")}));
  EXPECT_FALSE(html.contains(QStringLiteral("Käytös<"))) << "the demo's fixed table";
}

// The choice summary: the chosen school year as its negated start year,
// the period's number, method 5 and the choices' own option bits.
TEST_F(ArvYhtVetoTest, ChoiceSummarySendsTheYearAndPeriod) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  const int32_t vanhaVuosi = KoulunLukuvuosi();
  SetKoulunLukuvuosi(2024);
  struct TPalautus {
    int32_t V;
    ~TPalautus() { SetKoulunLukuvuosi(V); }
  } palautus{vanhaVuosi};
  QString otsikko;
  Script.ExpectModal(QStringLiteral("Valintayhteenveto"), [&](TCustomForm& F) -> int {
    auto* y = dynamic_cast<TValintaYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
    EXPECT_NE(y, nullptr);
    if (!y) return mrCancel;
    // Reading the school's card on the first showing set its own year.
    SetKoulunLukuvuosi(2024);
    EXPECT_EQ(y->VuosiCbo()->Items()->Strings(2), QStringLiteral("2026-2027"));
    EXPECT_FALSE(y->VuosiCbo()->Enabled());
    y->ValittuVuosiOpt()->SetChecked(true);
    EXPECT_TRUE(y->VuosiCbo()->Enabled());
    y->VuosiCbo()->SetItemIndex(2);
    y->ValittuJaksoOpt()->SetChecked(true);
    y->JaksoCbo()->SetItemIndex(2);
    y->Form()->TulostaValitutJaksotChk->SetChecked(true);
    Tyyppi(*y, 0);
    otsikko = y->TulosteOtsikko();
    return Laske(*y);
  });
  Script.ExpectModal(QStringLiteral("Valintayhteenveto"), [](TCustomForm& F) -> int {
    auto* y = static_cast<TValintaYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
    y->KaikkiVuosiOpt()->SetChecked(true);
    y->KaikkiJaksoOpt()->SetChecked(true);
    return Laske(*y);
  });
  Script.ExpectModal(QStringLiteral("Valintayhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TValintaYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 2u) << Script.Report().toStdString();
  EXPECT_TRUE(k[0].Kokonainen);
  EXPECT_EQ(k[0].Tapa, QByteArray("5"));
  EXPECT_EQ(k[0].Vuosi, -2026);
  EXPECT_EQ(k[0].Jakso, 3);
  EXPECT_EQ(k[0].Valinnat & 1, 1);
  EXPECT_EQ(k[0].Jaksot, '1');
  EXPECT_EQ(k[0].Alku, QByteArray()) << "no date limit here";
  EXPECT_EQ(k[1].Vuosi, 2024);
  EXPECT_EQ(k[1].Jakso, 0);
  EXPECT_TRUE(otsikko.endsWith(QStringLiteral(" lukuvuodelta 2026-2027 jakso 3"))) << otsikko.toStdString();
}

// A saved statistics definition opens with the sex boxes as stored, also
// "Miehet" alone without "Miehet + Naiset yhteensä".
TEST_F(ArvYhtVetoTest, AStatisticsDefinitionOpensWithItsOwnSexBreakdown) {
  auto* r = Opp();
  const struct {
    const char* Kuvaus;
    int Tilasto;
    bool Miehet, Naiset, Yhteensa;
  } tapaukset[] = {{"men alone", 1 | 32, true, false, false},
                   {"women and both", 1 | 64 | 128, false, true, true},
                   {"none stored: both", 1, false, false, true}};
  int32_t nro = 60;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    ++nro;
    Store().Put(QStringLiteral("OppHenk.tul"), nro,
                {{2, QByteArray("Tilasto ") + QByteArray::number(nro)},
                 {3, "tilasto"},
                 {15, IntToVarRaw(FTalk->Oikeudet()->AsetusIdTulosteet())},
                 {100, "TILASTO#" + QByteArray::number(t.Tilasto) + "\r\n"}});
    AjaLuokka<TTilastointi>(
        r, QStringLiteral("TTilastointi"), QStringLiteral("Tilastointi"),
        {[&](TTilastointi& T) {
          Script.ExpectModal(QStringLiteral("Valitse avattava tilasto"), [nro](TCustomForm& F) {
            auto& f = static_cast<TPickOne&>(F);
            TNumListBox* l = f.ValLista()->ValLista();
            const int i = l->FindIndex(nro);
            EXPECT_GE(i, 0);
            if (i < 0) return static_cast<int>(mrCancel);
            realinput::Click(realinput::ListArea(l), realinput::TextOf(l, i));
            realinput::Click(f.Ok->Widget(), f.Ok->Widget()->rect().center());
            return f.ModalResult();
          });
          EXPECT_TRUE(syote::ValitseValikosta(T.Form(), QStringLiteral("Toiminnot"), QStringLiteral("Avaa")));
          EXPECT_TRUE(T.ValinnatChk()->Checked());
          EXPECT_EQ(T.MiehetChk()->Checked(), t.Miehet);
          EXPECT_EQ(T.NaisetChk()->Checked(), t.Naiset);
          EXPECT_EQ(T.YhteensaChk()->Checked(), t.Yhteensa);
          return static_cast<int>(mrCancel);
        }},
        true);
  }
}

// The statistics page's labels and boxes stand one under the other
// without covering each other, all inside their frame.
TEST_F(ArvYhtVetoTest, StatisticsLabelsAndBoxesDoNotOverlap) {
  auto* r = Opp();
  AjaLuokka<TTilastointi>(
      r, QStringLiteral("TTilastointi"), QStringLiteral("Tilastointi"),
      {[](TTilastointi& T) {
        TWinControl* k = T.ValinnatChk()->Parent();
        std::vector<TControl*> c;
        for (int i = 0; i < k->ControlCount(); ++i) c.push_back(k->Controls(i));
        std::sort(c.begin(), c.end(), [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
        EXPECT_GE(c.size(), 15u);
        for (size_t i = 1; i < c.size(); ++i)
          EXPECT_GE(c[i]->Top(), c[i - 1]->Top() + c[i - 1]->Height())
              << c[i - 1]->Name().toStdString() << " / " << c[i]->Name().toStdString();
        if (!c.empty()) {
          EXPECT_LE(c.back()->Top() + c.back()->Height(), k->ClientHeight());
        }
        return static_cast<int>(mrCancel);
      }},
      true);
}

// The statistics printout: nothing to count says so and sends nothing;
// men, women or both stay ticked; method 7 and the counted bits.
TEST_F(ArvYhtVetoTest, StatisticsNeedSomethingToCount) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  QString otsikko, jaksolta;
  Script.ExpectModal(QStringLiteral("Tilastointi"), [](TCustomForm& F) -> int {
    auto* t = dynamic_cast<TTilastointi*>(static_cast<TArvYhtForm&>(F).Master());
    EXPECT_NE(t, nullptr);
    if (!t) return mrCancel;
    EXPECT_FALSE(t->Form()->AakkostusGrp->Visible());
    EXPECT_FALSE(t->Form()->SukupuoletChk->Visible());
    Tyyppi(*t, 0);
    return Laske(*t);
  });
  Script.ExpectMessage(QStringLiteral("Valitse myös tilastoon tulostettavat tiedot."), IDOK);
  Script.ExpectModal(QStringLiteral("Tilastointi"), [&](TCustomForm& F) -> int {
    auto* t = static_cast<TTilastointi*>(static_cast<TArvYhtForm&>(F).Master());
    // Unticking the last of the three ticks the total again.
    EXPECT_TRUE(t->YhteensaChk()->Checked());
    t->YhteensaChk()->SetChecked(!t->YhteensaChk()->Checked());
    EXPECT_TRUE(t->YhteensaChk()->Checked());
    t->NaisetChk()->SetChecked(!t->NaisetChk()->Checked());
    t->YhteensaChk()->SetChecked(!t->YhteensaChk()->Checked());
    EXPECT_FALSE(t->YhteensaChk()->Checked());
    t->NaisetChk()->SetChecked(!t->NaisetChk()->Checked());
    EXPECT_TRUE(t->YhteensaChk()->Checked());
    t->MiehetChk()->SetChecked(!t->MiehetChk()->Checked());
    t->ValinnatChk()->SetChecked(true);
    t->ValittuJaksoOpt()->SetChecked(true);
    t->JaksoCbo()->SetItemIndex(1);
    jaksolta = t->TulosteOtsikko();
    t->ValittuVuosiOpt()->SetChecked(true);
    otsikko = t->TulosteOtsikko();
    return Laske(*t);
  });
  Script.ExpectModal(QStringLiteral("Tilastointi"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TTilastointi");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  EXPECT_TRUE(k[0].Kokonainen);
  EXPECT_EQ(k[0].Tapa, QByteArray("7"));
  EXPECT_EQ(k[0].Valinnat, 1 + 32 + 128);
  EXPECT_EQ(k[0].Jakso, 2);
  EXPECT_TRUE(jaksolta.endsWith(QStringLiteral(", valinnat jaksolta 2"))) << jaksolta.toStdString();
  EXPECT_TRUE(otsikko.contains(QStringLiteral(", valinnat lukuvuodelta "))) << otsikko.toStdString();
  EXPECT_TRUE(otsikko.endsWith(QStringLiteral(" jakso 2"))) << otsikko.toStdString();
  EXPECT_EQ(tulostus.Kysytty, 1);
}

// ---------------------------------------------------------------------------
// The absence and lesson-mark summary

namespace {

int PoisLaske(TPoissaYhtVeto& Y) {
  Y.Form()->Laske->Click();
  return Y.Form()->ModalResult();
}

// The tab as the user switches it.
void PoisTab(TPoissaYhtVeto& Y, int Tab) {
  Y.Form()->SetActiveTab(Tab);
  Y.TabMuuttui();
}

// The grouping as the user picks it.
void PoisRyhmittely(TPoissaYhtVeto& Y, int Nro) {
  Y.OptioCbo()->SetItemIndex(Nro);
  Y.OptioCbo()->OnChange(Y.OptioCbo());
}

// A person field as the user fills it.
void PoisHenkilo(TQuorLinkBox* K, int32_t Kortti) {
  K->ChangeData(IntToVarRaw(Kortti));
  K->OnChange(K);
}

void PoisRajat(TPoissaYhtVeto& Y, const char* Ala, const char* Yla) {
  Y.MinEdit()->SetDataText(QString::fromLatin1(Ala));
  Y.MaxEdit()->SetDataText(QString::fromLatin1(Yla));
}

int PoisOikea(TControl* C) { return C->Left() + C->Width(); }
int PoisAla(TControl* C) { return C->Top() + C->Height(); }

// The dialog as shown saved to a PNG, and its groups checked: each inside
// the tab control and above "Laske", none over another, and each option
// box inside its group. Returns the number of groups shown.
size_t YhtRyhmatErillaan(TArvYhtForm* F, const QString& Kuva) {
  Application->ProcessMessages();
  const QImage kuva = F->Widget()->grab().toImage();
  EXPECT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(Kuva));
  auto erillaan = [](TControl* A, TControl* B) {
    return PoisOikea(A) <= B->Left() || PoisOikea(B) <= A->Left() || PoisAla(A) <= B->Top() || PoisAla(B) <= A->Top();
  };
  std::vector<TControl*> ryhmat;
  for (int i = 0; i < F->YhtTyyppi->ControlCount(); ++i)
    if (TControl* c = F->YhtTyyppi->Controls(i); c->Visible() && c != F->Laske) ryhmat.push_back(c);
  for (size_t i = 0; i < ryhmat.size(); ++i) {
    TControl* a = ryhmat[i];
    EXPECT_LE(PoisOikea(a), F->YhtTyyppi->Width()) << a->Name().toStdString();
    EXPECT_LE(PoisAla(a), F->Laske->Top()) << a->Name().toStdString();
    for (size_t j = i + 1; j < ryhmat.size(); ++j)
      EXPECT_TRUE(erillaan(a, ryhmat[j])) << a->Name().toStdString() << " / " << ryhmat[j]->Name().toStdString();
    if (auto* w = dynamic_cast<TWinControl*>(a))
      for (int k = 0; k < w->ControlCount(); ++k)
        if (TControl* c = w->Controls(k); c->Visible()) {
          EXPECT_LE(PoisAla(c), a->Height()) << a->Name().toStdString() << ": " << c->Name().toStdString();
          EXPECT_LE(PoisOikea(c), a->Width()) << a->Name().toStdString() << ": " << c->Name().toStdString();
        }
  }
  return ryhmat.size();
}

}  // namespace

class PoissaYhtVetoTest : public ArvYhtVetoTest {
 protected:
  void AjaPoissa(TRekRuutu* R, std::vector<std::function<int(TPoissaYhtVeto&)>> Askeleet, bool Uusi = true) {
    AjaLuokka<TPoissaYhtVeto>(R, QStringLiteral("TPoissaYhtVeto"), QStringLiteral("Tuntimerkintöjen yhteenveto"),
                              std::move(Askeleet), Uusi);
  }
  // A summary made and prepared without showing its dialog.
  TPoissaYhtVeto* Valmis() {
    auto* r = Opp();
    auto* y = static_cast<TPoissaYhtVeto*>(LuoYhtVeto(r->Form(), QStringLiteral("TPoissaYhtVeto")));
    y->SetRekRuutu(r->Form());
    y->AlustaForm();
    return y;
  }
};

// What each tab sends: the method, the limits (an empty or non-number limit
// is -1, tab 1 sends the framework's bounds), the lesson marks' grouping
// flag with hours, the visible list's ticks, the staff member negated and
// the short name; the date mode stays 1 whatever is chosen.
TEST_F(PoissaYhtVetoTest, EachTabSendsItsOwnFields) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  Store().Put(QStringLiteral("Henkilokunta"), 42, {{2, "Nieminen"}, {3, "Niina"}, {15, IntToVarRaw(1)}});
  auto* r = Opp();
  struct TTapaus {
    const char* Nimi;
    std::function<void(TPoissaYhtVeto&)> Valitse;
    QByteArray Tapa;
    int16_t Ala, Yla, Valinnat;
    QByteArray Koodit, Henkilo, Lyhyt;
    const char* Otsikko;  // how the title ends
  };
  int32_t kurssi = 0;
  const std::vector<TTapaus> tapaukset = {
      {"course types with both limits",
       [](TPoissaYhtVeto& Y) {
         Y.Form()->Tyypit->SetChecked(0, true);
         PoisRajat(Y, "5", "10");
         Y.HakuMoodi()->SetItemIndex(1);
       },
       "3", 5, 10, 0, {}, {}, {}, ", 5-10 poissaoloa"},
      {"empty and non-number limits",
       [](TPoissaYhtVeto& Y) {
         Y.Form()->Tyypit->SetChecked(0, true);
         Y.MinEdit()->SetDataText(QString());
         Y.MaxEdit()->Edit(0)->SetText(QStringLiteral("x"));
       },
       "3", -1, -1, 0, {}, {}, {}, ", 0-x poissaoloa"},
      {"chosen course: the framework's bounds, the limits still titled",
       [&kurssi](TPoissaYhtVeto& Y) {
         PoisRajat(Y, "5", "");
         PoisTab(Y, 1);
         auto* p = Y.Form()->KurPaneeli();
         EXPECT_FALSE(Y.MinMaxFrame()->Visible());
         if (!p || p->KurssiLista.Rivit.empty()) return;
         p->SetActivePageIndex(0);
         p->KurssiLista.SetSelected(0, true);
         kurssi = p->KurssiLista.Rivit[0].Numero;
       },
       "2", 0, -1, 0, {}, {}, {}, ", 5+ poissaoloa"},
      {"lesson marks by reason, hours, staff member 42",
       [](TPoissaYhtVeto& Y) {
         PoisTab(Y, 2);
         PoisRajat(Y, "3", "");
         PoisRyhmittely(Y, 4);
         EXPECT_TRUE(Y.MerkinnanSyyLista()->Visible());
         EXPECT_FALSE(Y.PoloTyyppiLista()->Visible());
         EXPECT_EQ(Y.PoloTyyppiFrame()->Caption(), QStringLiteral("Huomiotavat merkintöjen syyt"));
         EXPECT_EQ(Y.Form()->VaakaCbo->Items()->Strings(1), QStringLiteral("Syy"));
         Y.PoloTyyppiLista()->SetChecked(1, true);
         Y.MerkinnanSyyLista()->SetChecked(0, true);
         Y.MerkinnanSyyLista()->SetChecked(2, true);
         Y.TunnitChk()->SetChecked(true);
         EXPECT_EQ(Y.MinEdit()->Caption(), QStringLiteral("Vähintään oppituntia"));
         Y.TulLyhytnimiChk()->SetChecked(true);
         PoisHenkilo(Y.HenkiloKentta(), 42);
         EXPECT_FALSE(Y.OpettajaKentta()->Enabled()) << "one of teacher and staff member";
       },
       "8", 3, -1, 16 + 1024, AyhtLuvut({1, 3}), fakeserver::Int32Le(-42), "L4", ", Nieminen Niina, 3+ tuntimerkintää"},
      {"lesson marks by classification again: its ticks are sent",
       [](TPoissaYhtVeto& Y) {
         PoisRyhmittely(Y, 0);
         Y.TunnitChk()->SetChecked(false);
         EXPECT_EQ(Y.MinEdit()->Caption(), QStringLiteral("Vähintään kpl"));
         EXPECT_EQ(Y.Form()->VaakaCbo->Items()->Strings(1), QStringLiteral("Luokitukset"));
         PoisHenkilo(Y.HenkiloKentta(), 0);
         EXPECT_TRUE(Y.OpettajaKentta()->Enabled());
         PoisRajat(Y, "", "");
       },
       "8", -1, -1, 1, AyhtLuvut({2}), {}, "L4", "Tuntimerkintöjen yhteenveto"},
  };
  std::vector<std::function<int(TPoissaYhtVeto&)>> askeleet;
  std::vector<QString> otsikot;
  for (const TTapaus& t : tapaukset)
    askeleet.push_back([&t, &otsikot](TPoissaYhtVeto& Y) {
      t.Valitse(Y);
      otsikot.push_back(Y.TulosteOtsikko());
      return PoisLaske(Y);
    });
  askeleet.push_back([](TPoissaYhtVeto& Y) {
    EXPECT_EQ(Y.Form()->YhtTyyppi->TabIndex(), 2) << "the dialog comes back as it was left";
    return static_cast<int>(mrCancel);
  });
  AjaPoissa(r, askeleet);
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), tapaukset.size()) << Script.Report().toStdString();
  for (size_t i = 0; i < k.size(); ++i) {
    const TTapaus& t = tapaukset[i];
    SCOPED_TRACE(t.Nimi);
    EXPECT_TRUE(k[i].Kokonainen);
    EXPECT_EQ(k[i].Tapa, t.Tapa);
    EXPECT_EQ(k[i].Ala, t.Ala);
    EXPECT_EQ(k[i].Yla, t.Yla);
    EXPECT_EQ(k[i].Valinnat, t.Valinnat);
    EXPECT_EQ(k[i].Koodit, t.Koodit);
    EXPECT_EQ(k[i].Henkilo, t.Henkilo);
    EXPECT_EQ(k[i].Lyhyt, t.Lyhyt);
    EXPECT_EQ(k[i].Rajaus, 1);
    EXPECT_EQ(k[i].Keskiarvo, 0);
    EXPECT_TRUE(otsikot[i].endsWith(QString::fromUtf8(t.Otsikko))) << otsikot[i].toStdString();
  }
  EXPECT_EQ(k[0].Tyypit.size(), 4);
  EXPECT_EQ(k[2].Kurssi, kurssi);
  EXPECT_NE(kurssi, 0);
  EXPECT_TRUE(k[2].Alku.isEmpty() && k[2].Loppu.isEmpty()) << "no date limit on the course tab";
  EXPECT_EQ(tulostus.Kysytty, static_cast<int>(tapaukset.size()));
}

// The person fields: typing lists the register's cards that begin with the
// text (at most 20, shown by the field's display form); F3 opens the card
// picker on the field's register, and the chosen card is the field's value.
TEST_F(PoissaYhtVetoTest, PersonFieldsListTypedTextAndPickWithF3) {
  Store().Put(QStringLiteral("Henkilokunta"), 42, {{2, "Nieminen"}, {3, "Niina"}, {15, IntToVarRaw(1)}});
  TPoissaYhtVeto* y = Valmis();
  PoisTab(*y, 2);
  TQuorLinkBox* henkilo = y->HenkiloKentta();
  for (TQuorLinkBox* k : {y->OpettajaKentta(), henkilo}) {
    SCOPED_TRACE(k->Name().toStdString());
    ASSERT_TRUE(k->OnLinkBoxKeyDown);
    ASSERT_TRUE(k->OnGetList());
    EXPECT_EQ(k->PopupMenu(), y->Form()->PopMenu);
  }
  FServer.ClearRequests();
  TPikaHakuOsumat lista;
  henkilo->OnGetList()(QStringLiteral("Nie"), henkilo->Kanta(), henkilo->LinkMuoto(), QString(), 0, lista);
  const auto haut = FServer.RequestsFor("HAEC");
  ASSERT_EQ(haut.size(), 1u);
  const TFakeHaecPyynto a = FakeHaecPyynto(haut[0].Payload);
  EXPECT_EQ(a.Kanta.toLower(), QStringLiteral("henkilokunta"));
  EXPECT_EQ(a.Lauseke, QStringLiteral("#KNT#") + FieldListToExpression(QStringLiteral("K2&K3")));
  EXPECT_EQ(a.Arvo, QByteArray("Nie*"));
  EXPECT_EQ(a.MaxLkm, 20);
  EXPECT_FALSE(a.Arkisto);
  // No display form: nothing is asked.
  FServer.ClearRequests();
  henkilo->OnGetList()(QStringLiteral("Nie"), henkilo->Kanta(), QString(), QString(), 0, lista);
  EXPECT_TRUE(FServer.RequestsFor("HAEC").empty());

  // The picker opens centred over the dialog.
  TCustomForm* dialogi = y->Form();
  dialogi->SetBounds(120, 60, dialogi->Width(), dialogi->Height());
  Script.ExpectModal(QStringLiteral("Valitse kortti"), [dialogi](TCustomForm& F) {
    auto& p = static_cast<TPickOne&>(F);
    EXPECT_NEAR(p.Left() + p.Width() / 2, dialogi->Left() + dialogi->Width() / 2, 2);
    EXPECT_NEAR(p.Top() + p.Height() / 2, dialogi->Top() + dialogi->Height() / 2, 2);
    EXPECT_EQ(p.Kanta().toLower(), QStringLiteral("henkilokunta"));
    // The register's cards, no line of the caller's own.
    EXPECT_EQ(p.HakuRivi(), QStringLiteral("#KNT#K1=%B0%"));
    EXPECT_TRUE(p.OrigHakuRivi().isEmpty());
    TNumListBox* l = p.ValLista()->ValLista();
    const int i = l->FindIndex(42);
    EXPECT_GE(i, 0);
    l->SetItemIndex(i);
    p.Ok->Click();
    return p.ModalResult();
  });
  TVirtualKey f3 = VK_F3;
  henkilo->HandleKeyUp(henkilo, f3, TShiftState());
  EXPECT_EQ(VarRawToInt(henkilo->GetData()), 42);
  EXPECT_FALSE(y->OpettajaKentta()->Enabled()) << "a picked card is a change like a typed one";
}

// The limits in the title: both, the upper or the lower alone, on each
// tab with its unit word; "Tunnit" changes only the edits' captions.
TEST_F(PoissaYhtVetoTest, TitleEndsWithTheLimitsAndTheirUnit) {
  TPoissaYhtVeto* y = Valmis();
  const struct {
    int Tab;
    const char* Ala;
    const char* Yla;
    bool Tunnit;
    const char* Loppu;
  } tapaukset[] = {
      {0, "5", "10", false, "Tuntimerkintöjen yhteenveto, 5-10 poissaoloa"},
      {0, "", "10", false, "Tuntimerkintöjen yhteenveto, 0-10 poissaoloa"},
      {0, "5", "", false, "Tuntimerkintöjen yhteenveto, 5+ poissaoloa"},
      {0, "", "", false, "Tuntimerkintöjen yhteenveto"},
      {1, "5", "10", false, "Tuntimerkintöjen yhteenveto, 5-10 poissaoloa"},
      {2, "5", "10", true, "Tuntimerkintöjen yhteenveto, 5-10 tuntimerkintää"},
      {2, "", "7", false, "Tuntimerkintöjen yhteenveto, 0-7 tuntimerkintää"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Loppu);
    PoisTab(*y, t.Tab);
    y->TunnitChk()->SetChecked(t.Tunnit);
    PoisRajat(*y, t.Ala, t.Yla);
    EXPECT_EQ(y->TulosteOtsikko(), QString::fromUtf8(t.Loppu));
    const QString yksikko = t.Tab != 2 ? QString() : t.Tunnit ? QStringLiteral(" oppituntia") : QStringLiteral(" kpl");
    EXPECT_EQ(y->MaxEdit()->Caption(), QStringLiteral("Enintään") + yksikko);
    EXPECT_EQ(y->MinMaxFrame()->Caption(), t.Tab == 2 ? QStringLiteral("Näytä vain opiskelijat, joilla merkintöjä")
                                                      : QStringLiteral("Näytä vain opiskelijat joilla, poissaoloja"));
  }
}

// A definition keeps every choice of the page: saved under a name as
// "poisyht", emptied by "Tyhjää" (both lists unticked), opened again with
// the name in the caption and the reason list showing for its grouping.
TEST_F(PoissaYhtVetoTest, DefinitionRoundTripsThroughTheStore) {
  Store().Put(QStringLiteral("Henkilokunta"), 42, {{2, "Nieminen"}, {3, "Niina"}, {15, IntToVarRaw(1)}});
  auto* r = Opp();
  int32_t numero = 0;
  AjaPoissa(r, {[&](TPoissaYhtVeto& Y) {
    PoisTab(Y, 2);
    PoisRajat(Y, "2", "9");
    PoisRyhmittely(Y, 4);
    Y.PoloTyyppiLista()->SetChecked(3, true);
    Y.MerkinnanSyyLista()->SetChecked(1, true);
    Y.TunnitChk()->SetChecked(true);
    Y.TulLyhytnimiChk()->SetChecked(true);
    Y.HakuMoodi()->SetItemIndex(1);
    PoisHenkilo(Y.HenkiloKentta(), 42);
    Script.ExpectModal(QStringLiteral("Yhteenvedon tallennus"), [](TCustomForm& F) {
      auto& f = static_cast<TPickOne&>(F);
      f.ValLista()->Rivi()->SetText(QStringLiteral("Merkinnät syyn mukaan"));
      f.Ok->Click();
      return f.ModalResult();
    });
    Y.Form()->TallennaAsMnu->Click();
    numero = Y.Yhteenveto()->Numero();
    EXPECT_EQ(Y.Form()->Caption(), QStringLiteral("Tuntimerkintöjen yhteenveto [Merkinnät syyn mukaan]"));

    Y.Form()->TyhjMnu->Click();
    EXPECT_EQ(Y.Form()->Caption(), QStringLiteral("Tuntimerkintöjen yhteenveto"));
    for (TNumCheckListBox* l : {Y.PoloTyyppiLista(), Y.MerkinnanSyyLista()})
      for (int i = 0; i < l->Count(); ++i) EXPECT_FALSE(l->Checked(i)) << i;
    EXPECT_TRUE(Y.MinEdit()->Text().isEmpty());
    EXPECT_TRUE(Y.HenkiloKentta()->GetData().isEmpty());
    EXPECT_EQ(Y.OptioCbo()->ItemIndex(), 0);
    EXPECT_TRUE(Y.PoloTyyppiLista()->Visible());

    Script.ExpectModal(QStringLiteral("Valitse avattava yhteenveto"), [numero](TCustomForm& F) {
      auto& f = static_cast<TPickOne&>(F);
      TNumListBox* l = f.ValLista()->ValLista();
      l->SetItemIndex(l->FindIndex(numero));
      l->Click();
      f.Ok->Click();
      return f.ModalResult();
    });
    Y.Form()->AvaaMnu->Click();
    EXPECT_EQ(Y.Form()->Caption(), QStringLiteral("Tuntimerkintöjen yhteenveto [Merkinnät syyn mukaan]"));
    EXPECT_EQ(Y.Form()->YhtTyyppi->TabIndex(), 2);
    EXPECT_EQ(Y.MinEdit()->Text(), QStringLiteral("2"));
    EXPECT_EQ(Y.MaxEdit()->Text(), QStringLiteral("9"));
    EXPECT_EQ(Y.OptioCbo()->ItemIndex(), 4);
    EXPECT_TRUE(Y.MerkinnanSyyLista()->Visible());
    EXPECT_TRUE(Y.PoloTyyppiLista()->Checked(3));
    EXPECT_TRUE(Y.MerkinnanSyyLista()->Checked(1));
    EXPECT_TRUE(Y.TunnitChk()->Checked());
    EXPECT_TRUE(Y.TulLyhytnimiChk()->Checked());
    EXPECT_EQ(Y.HakuMoodi()->ItemIndex(), 1);
    EXPECT_EQ(VarRawToInt(Y.HenkiloKentta()->GetData()), 42);
    EXPECT_FALSE(Y.OpettajaKentta()->Enabled());
    EXPECT_TRUE(Y.HenkiloKentta()->Enabled());
    // A tab switched after opening shows the plain title.
    PoisTab(Y, 0);
    EXPECT_EQ(Y.Form()->Caption(), QStringLiteral("Tuntimerkintöjen yhteenveto"));
    return static_cast<int>(mrCancel);
  }});
  ASSERT_GT(numero, 0) << Script.Report().toStdString();
  const QString varasto = QStringLiteral("OppHenk.tul");
  EXPECT_EQ(Store().Field(varasto, numero, 3), QByteArray("poisyht"));
  const QByteArray teksti = Store().Field(varasto, numero, 100);
  for (const QByteArray& rivi : {QByteArray("VAHINTAAN#2\r\n"), QByteArray("ENINTAAN#9\r\n"), QByteArray("RAJAUS#\x02\r\n"),
                                 QByteArray("RYHM#\x04\r\n"), QByteArray("TUNNIT#1\r\n"), QByteArray("LYHNIM#1\r\n"),
                                 QByteArray("HENK#\x2a\r\n"),
                                 QByteArray("POLOTYYP#") + AyhtLuvut({4}) + "\r\n",
                                 QByteArray("MERKSYYT#") + AyhtLuvut({2}) + "\r\n", QByteArray("TYYP#2\r\n")})
    EXPECT_TRUE(teksti.contains(rivi)) << rivi.toStdString() << "\n" << teksti.toStdString();
}

// Opened for a course of the study-record panel: a saved definition opened,
// or the dialog emptied, keeps its own courses; the panel's course is not
// added to them nor the course page switched.
TEST_F(PoissaYhtVetoTest, ASavedDefinitionOpenedFromThePanelSendsItsOwnCourses) {
  testsupport::TGlobalPrinterScope tulostin;
  TAyhtTulostus tulostus;
  auto* r = Opp();
  const auto nayta = [&](int32_t Kurssi, std::function<int(TPoissaYhtVeto&)> Askel) {
    Script.ExpectModal(QStringLiteral("Tuntimerkintöjen yhteenveto"), [Askel](TCustomForm& F) {
      auto* y = dynamic_cast<TPoissaYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
      EXPECT_NE(y, nullptr);
      return y ? Askel(*y) : static_cast<int>(mrCancel);
    });
    std::unique_ptr<TCustomYhtVeto> y(LuoYhtVeto(nullptr, QStringLiteral("TPoissaYhtVeto")));
    y->SetRekRuutu(r->Form());
    y->SetTyyppi(ytKurssit);
    y->SetKurssiNum(Kurssi);
    y->ShowForm();
  };
  std::vector<int32_t> kurssit;
  nayta(0, [&](TPoissaYhtVeto& Y) {
    if (auto* p = Y.Form()->KurPaneeli())
      for (const auto& k : p->KurssiLista.Rivit) kurssit.push_back(k.Numero);
    return static_cast<int>(mrCancel);
  });
  ASSERT_GE(kurssit.size(), 2u);
  const int32_t paneelin = kurssit[0], tallennettu = kurssit[1];
  nayta(paneelin, [&](TPoissaYhtVeto& Y) {
    auto* p = Y.Form()->KurPaneeli();
    EXPECT_NE(p, nullptr);
    if (!p) return static_cast<int>(mrCancel);
    EXPECT_EQ(p->ValKurssi(), paneelin) << "the panel's course is chosen at first";
    p->SetActivePageIndex(0);
    for (size_t i = 0; i < p->KurssiLista.Rivit.size(); ++i)
      p->KurssiLista.SetSelected(static_cast<int>(i), p->KurssiLista.Rivit[i].Numero == tallennettu);
    p->PaivitaNakyma();
    Script.ExpectModal(QStringLiteral("Yhteenvedon tallennus"), [](TCustomForm& F) {
      auto& f = static_cast<TPickOne&>(F);
      f.ValLista()->Rivi()->SetText(QStringLiteral("Toinen kurssi"));
      f.Ok->Click();
      return f.ModalResult();
    });
    Y.Form()->TallennaAsMnu->Click();
    const int32_t numero = Y.Yhteenveto()->Numero();
    EXPECT_GT(numero, 0);
    Y.Form()->TyhjMnu->Click();
    EXPECT_TRUE(p->Valinta().ValitutNumerot().empty()) << "emptied, no course is chosen";
    Script.ExpectModal(QStringLiteral("Valitse avattava yhteenveto"), [numero](TCustomForm& F) {
      auto& f = static_cast<TPickOne&>(F);
      TNumListBox* l = f.ValLista()->ValLista();
      l->SetItemIndex(l->FindIndex(numero));
      l->Click();
      f.Ok->Click();
      return f.ModalResult();
    });
    Y.Form()->AvaaMnu->Click();
    EXPECT_EQ(p->ActivePageIndex(), 0) << "the course page stays";
    // Shown again after "Laske": closed then.
    Script.ExpectModal(QStringLiteral("Tuntimerkintöjen yhteenveto"), static_cast<int>(mrCancel));
    return PoisLaske(Y);
  });
  const auto k = Lahetetyt();
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  EXPECT_EQ(k[0].Kurssi, tallennettu);
  EXPECT_EQ(k[0].Kurssit, AyhtLuvut({tallennettu}));
}

// "Huomiotavat luokitukset" takes the selection popup but not the group
// ticking of the course types and grades: a click on a name only selects
// it (Ctrl adds to the selection for the popup), a click in its box ticks
// it alone.
TEST_F(PoissaYhtVetoTest, AClickOnAClassificationsNameSelectsItAndItsBoxTicksIt) {
  auto* r = Opp();
  AjaPoissa(r, {[&](TPoissaYhtVeto& Y) {
    PoisTab(Y, 2);
    TNumCheckListBox* l = Y.PoloTyyppiLista();
    EXPECT_TRUE(l->Visible());
    EXPECT_GE(l->Count(), 3);
    if (l->Count() < 3) return static_cast<int>(mrCancel);
    QWidget* alue = realinput::ListArea(l);
    realinput::Click(alue, realinput::TextOf(l, 0));
    realinput::Click(alue, realinput::TextOf(l, 1), Qt::ControlModifier);
    EXPECT_TRUE(l->Selected(0) && l->Selected(1));
    for (int i = 0; i < l->Count(); ++i) EXPECT_FALSE(l->Checked(i)) << "a click on a name ticked row " << i;
    realinput::Click(alue, realinput::BoxOf(l, 2));
    for (int i = 0; i < l->Count(); ++i) EXPECT_EQ(l->Checked(i), i == 2) << i;
    return static_cast<int>(mrCancel);
  }});
}

// How it looks: each tab's page at 96 dpi, its groups inside the dialog,
// apart from each other and above "Laske"; the date group under the
// options and the hours under the dates.
TEST_F(PoissaYhtVetoTest, RenderedDialogKeepsItsGroupsApart) {
  auto* r = Opp();
  AjaPoissa(r, {[&](TPoissaYhtVeto& Y) {
    TArvYhtForm* f = Y.Form();
    f->Show();
    for (int tab : {0, 2}) {
      SCOPED_TRACE(tab);
      PoisTab(Y, tab);
      if (tab == 2) PoisRyhmittely(Y, 4);
      EXPECT_EQ(YhtRyhmatErillaan(f, QStringLiteral("PoissaYhtForm%1.png").arg(tab)), tab == 2 ? 10u : 8u);
      EXPECT_EQ(Y.PvmGrp()->Top(), PoisAla(f->MuutGrp) + ScaleByDpi(4));
      // The lists filled from the server: four classifications, three reasons.
      EXPECT_EQ(Y.PoloTyyppiLista()->Count(), 4);
      EXPECT_EQ(Y.MerkinnanSyyLista()->Count(), 3);
    }
    EXPECT_TRUE(Y.TilastoFrame()->Visible());
    EXPECT_EQ(Y.TilastoFrame()->Top(), PoisAla(Y.PvmGrp()) + ScaleByDpi(4));
    EXPECT_FALSE(Y.HakuMoodi()->Visible());
    EXPECT_EQ(Y.AlkuEdit()->Top(), Y.HakuMoodi()->Top()) << "the dates move up into the mode's place";
    f->Hide();
    return static_cast<int>(mrCancel);
  }});
}

// The choice summary's and the statistics printout's dialogs the same way.
TEST_F(ArvYhtVetoTest, RenderedChoiceAndStatisticsDialogs) {
  auto* r = Opp();
  for (const char* luokka : {"TValintaYhtVeto", "TTilastointi"}) {
    SCOPED_TRACE(luokka);
    size_t ryhmia = 0;
    Script.ExpectModal(QString(), [&](TCustomForm& F) -> int {
      auto& f = static_cast<TArvYhtForm&>(F);
      f.Show();
      ryhmia = YhtRyhmatErillaan(&f, QString::fromLatin1(luokka) + QStringLiteral(".png"));
      f.Hide();
      return mrCancel;
    });
    TRekAliIkkuna p;
    p.Luokka = QString::fromLatin1(luokka);
    ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
    EXPECT_GE(ryhmia, 7u);
  }
}

// The behaviour summary has no course types: the options and the dates
// take the frame's place and the dialog is narrower by its width; no group
// lies over another or outside the tab control.
TEST_F(ArvYhtVetoTest, RenderedBehaviourDialogIsNarrowerByTheCourseTypes) {
  auto* r = Opp();
  int leveys = 0, vahin = 0, tyypit = 0, muutVasen = 0, tyypitVasen = 0;
  size_t ryhmia = 0;
  Script.ExpectModal(QStringLiteral("Käytösnumeroiden yhteenveto"), [&](TCustomForm& F) -> int {
    auto& f = static_cast<TArvYhtForm&>(F);
    f.Show();
    ryhmia = YhtRyhmatErillaan(&f, QStringLiteral("TKaytosYhtVeto.png"));
    leveys = f.ClientWidth();
    vahin = f.Constraints().MinWidth();
    tyypit = f.TyyppiFrame->Width();
    muutVasen = f.MuutGrp->Left();
    tyypitVasen = f.TyyppiFrame->Left();
    f.Hide();
    return mrCancel;
  });
  TArvYhtForm mittari;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TKaytosYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  EXPECT_GE(ryhmia, 7u);
  EXPECT_EQ(leveys, mittari.ClientWidth() - tyypit);
  EXPECT_EQ(vahin, mittari.Constraints().MinWidth() - tyypit);
  EXPECT_EQ(muutVasen, tyypitVasen);
}

// With a table of a column or two (one student's average) the preview's
// header still holds its title whole: the title may run into the header's
// last column, which takes the rest of the page and no more, so the
// summary stays one page.
TEST_F(ArvYhtVetoTest, ANarrowTablesPreviewHoldsItsTitleWhole) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Opp();
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  l->AddItem(QStringLiteral("Aalto Aino"), 1);
  Napsauta({0});
  Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), [](TCustomForm& F) -> int {
    auto& Y = *static_cast<TArvYhtVeto*>(static_cast<TArvYhtForm&>(F).Master());
    Y.Form()->HakuValinta->SetItemIndex(2);
    Tyyppi(Y, 0);
    Y.SetValittuKeskiarvo(1);
    return Laske(Y);
  });
  Script.ExpectModal(QString(), [](TCustomForm& P) {
    dynamic_cast<TTulostusValintaForm&>(P).SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  int sivuja = -1, tila = -1, tarve = -1, leveys = -1, sivunLeveys = -1;
  QString otsikko;
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm& F) {
    auto& e = dynamic_cast<TEsikatseluForm&>(F);
    TBitmap kuva;
    e.SetCurrentPage(1);
    e.PaperPaint(nullptr);
    kuva.Assign(*e.TmpBitMap());
    kuva.SaveToFile(testsupport::RenderPath(QStringLiteral("ArvYhtVetoKapeaEsikatselu.png")));
    sivuja = e.Tulostaja()->PageCount();
    auto* sivu = static_cast<TTulostusSivu*>(e.Tulostaja()->Pages()->Items(0));
    TTulostusGrid* h = sivu->HeaderGrid->Grid;
    TVirtualPrinter* vp = e.Tulostaja()->GetVPrinter();
    if (TTulostusCell* c = h->FindCell(1, 1, 0)) {
      otsikko = c->Text();
      vp->SetVirtualFont(c->Font());
      tila = vp->Convertmm2PrtPix(c->WidthColspanText() - 2 * h->HorizMargin());
      tarve = vp->TextWidth(c->Text());
    }
    leveys = h->Left() + h->DataWidth();
    sivunLeveys = vp->PageWidthmm();
    return static_cast<int>(mrCancel);
  });
  Script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), mrCancel);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArvYhtVeto");
  ASSERT_TRUE(AvaaYhtVetoAliIkkuna(*r, p));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(otsikko.startsWith(QStringLiteral("Arviointiyhteenveto"))) << otsikko.toStdString();
  EXPECT_GE(tila, tarve);
  EXPECT_LE(leveys, sivunLeveys);
  EXPECT_EQ(sivuja, 1);
}

// The base-data window's transfer, printouts and settings menus: enabling
// by rights and by the active tab, the settings each printout hands its
// report, F6 on the last printout and the assessment-rounds question.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QStringList>
#include <memory>
#include <set>

#include "PerustietoIkkunaTesti.h"
#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "support/Restore.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/reports/VakriPrint.h"
#include "session/SkCliTalk.h"
#include "vakri/basedata/PerustietoKomennot.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/mainwin/VakriPerustietoTulosteet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriPalvelut.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace perustietokomennottest {

using namespace perustietotesti;

// Writes an address as hexadecimal text, so a recorded call can be compared as a string. A null
// pointer gives "0", which is why the expected lists below contain entries such as "Jakso 0" and
// "Rastitettavat 0".
QString Osoitin(const void* P) { return QString::number(reinterpret_cast<quintptr>(P), 16); }

// One started report: its class and the settings in the order written.
struct TAloitettu {
  // The class name under which the report was requested, not the C++ type of the recorder.
  QString Luokka;
  QStringList Kutsut;
};

// Stands in for a report and prints nothing. Every setter it overrides, and Tulosta itself,
// appends one line of text to the log entry the constructor opened, so a test can compare values
// and order in one list comparison.
class TTallentavaTuloste : public TPerusTuloste {
 public:
  TTallentavaTuloste(std::vector<TAloitettu>& Loki, const QString& Luokka) : FLoki(Loki) {
    FLoki.push_back({Luokka, {}});
    // The entry is kept as an index because a later push_back may move the vector's elements and
    // would leave a reference dangling. The index holds as long as the log is not cleared while
    // this recorder is still being called.
    FIndeksi = FLoki.size() - 1;
  }
  void SetKoulu(TVakriKoulu* K) override { Kirjaa("Koulu " + Osoitin(K)); }
  void SetKutsuForm(TCustomForm* F) override { Kirjaa("KutsuForm " + Osoitin(F)); }
  void SetValitutOliot(TSafeTList* L) override { Kirjaa("ValitutOliot " + Osoitin(L)); }
  void SetRastitettavat(const TSafeTList* L) override { Kirjaa("Rastitettavat " + Osoitin(L)); }
  void SetJakso(TJakso* J) override { Kirjaa("Jakso " + Osoitin(J)); }
  void SetJaksoJarj(TJaksoJarj* J) override { Kirjaa("JaksoJarj " + Osoitin(J)); }
  void SetNaytettavaTyyppi(int T) override { Kirjaa("NaytettavaTyyppi " + QString::number(T)); }
  void SetGrid(TSijGrid* G) override { Kirjaa("Grid " + Osoitin(G)); }
  void SetPaivia(int P) override { Kirjaa("Paivia " + QString::number(P)); }
  void SetPaivaPositiot(const QString& P) override { Kirjaa("PaivaPositiot " + P); }
  void SetPaivaMargin(int M) override { Kirjaa("PaivaMargin " + QString::number(M)); }
  void SetBottomMarg(int M) override { Kirjaa("BottomMarg " + QString::number(M)); }
  void SetPaiviaVierekkain(int P) override { Kirjaa("PaiviaVierekkain " + QString::number(P)); }
  void SetPaiviaAlekkain(int P) override { Kirjaa("PaiviaAlekkain " + QString::number(P)); }
  void Tulosta() override { Kirjaa(QStringLiteral("Tulosta")); }

 private:
  void Kirjaa(const QString& S) { FLoki[FIndeksi].Kutsut << S; }
  std::vector<TAloitettu>& FLoki;
  size_t FIndeksi = 0;
};

// Every report class of the printouts menu.
const char* const KaikkiLuokat[] = {
    "TVakriOpetusRyhmatTuloste", "TVakriPaivakirjaTuloste", "TVakriLuokanTuntimaaratTuloste",
    "TVakriOppilaanTuntimaaratTuloste", "TVakriHneTuntimaaratTuloste", "TVakriHloTuntimaaratTuloste",
    "TVakriMuuResTuntimaaratTuloste", "TVakriRyhmienJaksotusTuloste", "TVakriKurssinJaksotusTuloste",
    "TVakriKurssienJaksotuksenKoosteTuloste", "TVakriProjektinJaksotusTuloste", "TVakriMuuTyoJaksotusTuloste",
    "TVakriVarauksenJaksotusTuloste", "TVakriRyhmanTunnitTuloste", "TVakriKurssinTunnitTuloste",
    "TVakriProjektinTunnitTuloste", "TVakriMuuTyoTunnitTuloste", "TVakriVarauksenTunnitTuloste",
    "TVakriTyosuunnitelmaTuloste", "TVakriJaksoTyosuunnitelmaTuloste", "TVakriLaskuTunnisteTuloste",
    "TVakriLaskuTunnistePerJaksoTuloste", "TVakriLaskutunnisteKoosteTuloste", "TVakriHneLaskutunnisteKoosteTuloste",
    "TVakriHloLaskutunnisteKoosteTuloste", "TVakriMuuLaskutunnisteKoosteTuloste", "TVakriTALajitTuloste",
    "TVakriTALajitKoosteTuloste", "TVakriTALajinTunnitTuloste", "TVakriTiliRaporttiTuloste",
    "TVakriTiliRaporttiOptTuloste", "TVakriTiliRaporttiKpKoosteTuloste", "TVakriTiliRaporttiOptKoosteTuloste",
    "TVakriTiliRaporttiLkKoosteTuloste", "TVakriOppValinnatTuloste", "TVakriJaksotusTuloste",
    "TVakriLukkariTuloste", "TVakriJakaumaTuloste"};

// The report classes (each report records its start, or the program's own
// reports) and two transfers, which record their runs; statistics have no
// window.
class TKomentoPalvelut final : public TVakriPalvelut {
 public:
  // Keeps references to the fixture's two logs, which must therefore outlive this object.
  TKomentoPalvelut(std::vector<TAloitettu>& Aloitetut, QStringList& Siirrot)
      : FAloitetut(Aloitetut), FSiirrot(Siirrot) {}
  // Names of the report classes that count as present. Both the query and the factory below
  // consult this set, so erasing a name disables the menu item and also makes creation return
  // null.
  std::set<QString> Luokat;
  // Selects between the two sources of reports: false gives recorders for the names in Luokat,
  // true gives the program's own reports and leaves Luokat unread.
  bool OhjelmanTulosteet = false;

  bool PerusTulosteOn(const QString& L) override {
    // Must follow the same switch as LuoPerusTuloste, otherwise the menu could offer a report that
    // the factory then refuses to create.
    return OhjelmanTulosteet ? PerustietoTulosteOn(L) : Luokat.count(L) > 0;
  }
  TPerusTuloste* LuoPerusTuloste(const QString& L) override {
    // release() hands the report over as a raw pointer, so this object keeps no ownership. The
    // recorder branch likewise returns a plain new object.
    if (OhjelmanTulosteet) return LuoPerustietoTuloste(L).release();
    return Luokat.count(L) > 0 ? new TTallentavaTuloste(FAloitetut, L) : nullptr;
  }
  bool PerusTietoSiirtoOn(TPerusTietoSiirto S) override {
    // These are the two transfers overridden below. Any other one is reported as absent.
    return S == TPerusTietoSiirto::Zuzoderuzid || S == TPerusTietoSiirto::TyomaaratSelkarseen;
  }
  void SiirraZuzoderuzid(TForm*, TVakriKoulu*, TForm*&) override { FSiirrot << QStringLiteral("Zuzoderuzid"); }
  void SiirraTyomaaratSelkarseen(TForm*, TVakriKoulu*, TSafeTList* Opettajat, TForm*&) override {
    // A null list is logged as -1, which keeps it apart from an empty selection, logged as 0.
    FSiirrot << QStringLiteral("Tyomaarat %1").arg(Opettajat ? Opettajat->Count() : -1);
  }

 private:
  std::vector<TAloitettu>& FAloitetut;
  QStringList& FSiirrot;
};

class PerustietoFormKomennotTest : public PerustietoIkkunaTest {
 protected:
  // Resets the settings, fills in the report classes and installs the rights check. The check
  // reads FOikeudet each time it is asked, so a test can assign a new set later and the next menu
  // update follows it.
  void EnnenIkkunaa() override {
    AlustaAsetukset();
    for (const char* l : KaikkiLuokat) FPalvelut.Luokat.insert(QString::fromLatin1(l));
    VakriUser()->SetOnVakriSallittu([this](int32_t Nro) { return FOikeudet.count(Nro) > 0; });
  }
  void TearDown() override {
    // The base class tears down first, while the services and the session pointer are still in
    // place. After that the session pointer and the settings are reset, so nothing carries over to
    // the next test.
    PerustietoIkkunaTest::TearDown();
    SetSelkarTalk(nullptr);
    AlustaAsetukset();
  }
  // Each login to a school shows the exam weeks again.
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
  // Looks a menu item up by its component name. A missing item is reported with its name, but the
  // null pointer is still returned, because EXPECT does not stop the test.
  TMenuItem* Kohta(const char* Nimi) {
    TMenuItem* m = f->KomentoItem(QString::fromLatin1(Nimi));
    EXPECT_NE(m, nullptr) << Nimi;
    return m;
  }
  // The list of the tab now active, so the result changes with every ValitseTabi. Null when no
  // edit panel is active.
  TResTiedotCtrl* Grid() const { return f->ActiveEdit() ? f->ActiveEdit()->ListaCtrl() : nullptr; }
  // Selects the first N rows of the active grid.
  void ValitseRivit(int N) {
    // Replaces the selection instead of adding to it, and N = 0 clears it. An ASSERT in a helper
    // leaves only the helper, so after a failure here the calling test runs on.
    TResTiedotCtrl* g = Grid();
    ASSERT_NE(g, nullptr);
    g->ValitutOliot()->Clear();
    // Rows come from the visible list, so filtered or hidden rows are not picked. With fewer than
    // N rows the loop stops early and the count check below fails.
    for (int i = 0; i < N && i < g->NakyvaLista()->Count(); ++i) g->ValitutOliot()->Add(g->NakyvaLista()->Items(i));
    ASSERT_EQ(g->ValitutOliot()->Count(), N);
  }
  // The printouts menu's visible items that are enabled.
  QStringList Kaytettavat() {
    // Runs the menu's opening handler first, since that is where visibility and enabling are
    // brought up to date with the tab, the rights and the selection. The names come back in menu
    // order, and the expected lists rely on that.
    f->TulosteetClick(nullptr);
    QStringList v;
    for (int i = 0; i < f->Tulosteet()->Count(); ++i) {
      TMenuItem* m = f->Tulosteet()->Items(i);
      if (m->Visible() && !m->IsLine() && m->Enabled()) v << m->Name();
    }
    return v;
  }
  // Like Kaytettavat, but keeps disabled items too. The two together tell a hidden item from one
  // that is shown but greyed out.
  QStringList Naytetyt() {
    f->TulosteetClick(nullptr);
    QStringList v;
    for (int i = 0; i < f->Tulosteet()->Count(); ++i) {
      TMenuItem* m = f->Tulosteet()->Items(i);
      if (m->Visible() && !m->IsLine()) v << m->Name();
    }
    return v;
  }
  // Finds the item that now carries F6, or null if none does. It does not run the opening handler,
  // so it shows the state the last tab change or printout left behind.
  TMenuItem* F6Item() const {
    for (int i = 0; i < f->Tulosteet()->Count(); ++i)
      if (f->Tulosteet()->Items(i)->ShortCut() == ::ShortCut(VK_F6, {})) return f->Tulosteet()->Items(i);
    return nullptr;
  }

  // The rights a test starts with. Tests that are about rights assign their own set, and the
  // others depend on these being enough to enable the items they click.
  std::set<int32_t> FOikeudet{1, 2, 3, 5, 6, 12, 14, 15, 16, 17, 23, 24};
  std::vector<TAloitettu> FAloitetut;
  QStringList FSiirrot;
  // Declared after the two logs it refers to and before the scope that installs it. Members are
  // destroyed in reverse order, so the scope ends first, then the services, then the logs.
  TKomentoPalvelut FPalvelut{FAloitetut, FSiirrot};
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
};

// Gives one set of rights at a time and lists which transfer items it enables. Right 1 covers what
// 5, 6 and 24 give separately: 5 opens two items, 6 opens four, and 24 adds mnuTyoajat to the
// shared MenuSiirrot.
TEST_F(PerustietoFormKomennotTest, TransferItemsFollowTheRights) {
  const char* nimet[] = {"MenuZuzoderuzid", "MenuTiedostosta", "MenuTeeCsv",  "MenuPoistaValintoja", "MenuSiirrot",
                         "mnuPkt",          "mnuMuuPkt",       "mnuAjat",     "mnuTyoajat"};
  struct Tapaus {
    const char* Nimi;
    std::set<int32_t> Oikeudet;
    // Written in the order of nimet, because the loop collects the enabled names in that order and
    // the lists are compared as they stand.
    QStringList Kaytossa;
  } tapaukset[] = {
      // The CSV windows are not here: those two stay disabled for everyone.
      {"right 1 against only right 24",
       {1},
       {"MenuZuzoderuzid", "MenuPoistaValintoja", "MenuSiirrot", "mnuPkt", "mnuMuuPkt", "mnuAjat", "mnuTyoajat"}},
      {"only right 24", {24}, {"MenuSiirrot", "mnuTyoajat"}},
      {"only right 25", {25}, {"MenuSiirrot", "mnuTyoajat"}},
      {"data in", {5}, {"MenuZuzoderuzid", "MenuPoistaValintoja"}},
      {"data out", {6}, {"MenuSiirrot", "mnuPkt", "mnuMuuPkt", "mnuAjat"}},
      {"read only", {2, 3}, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FOikeudet = t.Oikeudet;
    // Assigning FOikeudet changes nothing on the menu by itself. This call reads the rights again
    // and updates the items.
    f->SetSiirtoOikeudet();
    QStringList kaytossa;
    for (const char* n : nimet)
      if (Kohta(n)->Enabled()) kaytossa << QString::fromLatin1(n);
    EXPECT_EQ(kaytossa, t.Kaytossa);
  }
  EXPECT_FALSE(Kohta("MenuVanhastaVakrista")->Visible());
  EXPECT_EQ(f->Tiedonsiirrot()->Caption(), QStringLiteral("Tiedonsiirrot"));
  EXPECT_EQ(Kohta("MenuZuzoderuzid")->Caption(), QStringLiteral("Hae Selkarista..."));
}

// Each case fixes the tab, the selection and the rights, and compares the complete list of enabled
// printouts. An item enabled by mistake therefore fails the case just as a missing one does.
TEST_F(PerustietoFormKomennotTest, PrintoutsFollowTheActiveTabTheRightsAndTheSelection) {
  struct Tapaus {
    const char* Nimi;
    int Tabi;
    std::set<int32_t> Oikeudet;
    int Valittuja;
    QStringList Kaytossa;
  } tapaukset[] = {
      {"groups, nothing selected",
       TPerustietoForm::tiRyhmat,
       {3},
       0,
       {"mnuTulostaOpetusryhmat", "mnuTulostaPaivakirjat", "mnuTulostaRyhmienJaksotus"}},
      {"groups, a row selected",
       TPerustietoForm::tiRyhmat,
       {14},
       1,
       {"mnuTulostaOpetusryhmat", "mnuTulostaPaivakirjat", "mnuTulostaRyhmienJaksotus", "mnuTulostaRyhmanTunnit",
        "mnuTulostaJakauma", "mnuTulostaValitut"}},
      {"other tasks, nothing selected", TPerustietoForm::tiMuutTyot, {3}, 0, {"mnuTulostaMuuTyoJaksotus"}},
      {"other tasks, a row selected",
       TPerustietoForm::tiMuutTyot,
       {14},
       1,
       {"mnuTulostaMuuTyoJaksotus", "mnuTulostaMuuTyoTunnit", "mnuTulostaJakauma", "mnuTulostaValitut"}},
      {"other tasks, statistics right only", TPerustietoForm::tiMuutTyot, {23}, 1, {}},
      {"students, selections right only", TPerustietoForm::tiOppilaat, {15}, 1, {"mnuTulostaOppValinnat"}},
      {"rooms, grouping print right only", TPerustietoForm::tiHuoneet, {16}, 0, {"mnuTulostaJaksotus"}},
      {"rooms, print right",
       TPerustietoForm::tiHuoneet,
       {3},
       0,
       {"mnuTulostaResTuntimaarat", "mnuTulostaResTuntijakoKooste", "mnuTulostaJaksotus", "mnuTulostaLukkari"}},
      {"courses, print right",
       TPerustietoForm::tiKurssit,
       {3},
       1,
       {"mnuTulostaKurssienJaksotus", "mnuTulostaKurssienJaksotuksenKooste", "mnuTulostaKurssienTunnit",
        "mnuTulostaJakauma", "mnuTulostaValitut"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The tab comes first because ValitseRivit works on the active grid. The rights are set last,
    // and Kaytettavat then opens the menu with all three in place.
    ASSERT_TRUE(f->ValitseTabi(t.Tabi));
    ValitseRivit(t.Valittuja);
    FOikeudet = t.Oikeudet;
    EXPECT_EQ(Kaytettavat(), t.Kaytossa);
  }
}

// The same two menu items serve rooms, staff and other resources. The test checks that the caption
// and the started report class change with the tab, and that teachers do not get the hour-count
// item at all.
TEST_F(PerustietoFormKomennotTest, TheResourceItemsTakeTheirCaptionAndReportFromTheTab) {
  struct Tapaus {
    int Tabi;
    const char* Otsikko;
    const char* Luokka;
    const char* Kooste;
  } tapaukset[] = {
      {TPerustietoForm::tiHuoneet, "Opetustilan tuntimäärät", "TVakriHneTuntimaaratTuloste",
       "TVakriHneLaskutunnisteKoosteTuloste"},
      {TPerustietoForm::tiHenkilot, "Henkilökunnan tuntimäärät", "TVakriHloTuntimaaratTuloste",
       "TVakriHloLaskutunnisteKoosteTuloste"},
      {TPerustietoForm::tiMuut, "Muun resurssin tuntimäärät", "TVakriMuuResTuntimaaratTuloste",
       "TVakriMuuLaskutunnisteKoosteTuloste"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    // A tab that is hidden in this school cannot be selected, so its case is skipped rather than
    // failed.
    if (!f->Sivu(t.Tabi)->TabVisible()) continue;
    ASSERT_TRUE(f->ValitseTabi(t.Tabi));
    ValitseRivit(1);
    // Called for its effect, not its result: opening the menu is what gives the item the caption
    // of the current tab.
    Naytetyt();
    TMenuItem* m = Kohta("mnuTulostaResTuntimaarat");
    EXPECT_TRUE(m->Visible());
    EXPECT_EQ(m->Caption(), QString::fromUtf8(t.Otsikko));
    // Empties the log so that indexes 0 and 1 below mean the two printouts of this tab.
    FAloitetut.clear();
    m->Click();
    ASSERT_EQ(FAloitetut.size(), 1u);
    EXPECT_EQ(FAloitetut[0].Luokka, QString::fromLatin1(t.Luokka));
    // mid(2) leaves out the first two calls, the school and the calling window, which the next
    // test compares in full.
    EXPECT_EQ(FAloitetut[0].Kutsut.mid(2), (QStringList{"Rastitettavat " + Osoitin(Grid()->ValitutOliot()),
                                                          "JaksoJarj " + Osoitin(FKoulu->CurrentJaksoJarj()),
                                                          "Tulosta"}));
    Kohta("mnuTulostaResTuntijakoKooste")->Click();
    ASSERT_EQ(FAloitetut.size(), 2u);
    EXPECT_EQ(FAloitetut[1].Luokka, QString::fromLatin1(t.Kooste));
  }
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOpettajat));
  EXPECT_FALSE(Naytetyt().contains(QStringLiteral("mnuTulostaResTuntimaarat")));
  // The item's visibility must agree with the school's own setting, whichever way the demo school
  // has it.
  EXPECT_EQ(Naytetyt().contains(QStringLiteral("mnuTulostaOpettajanTALajit")), FKoulu->IsTALajitToimintoKaytossa());
}

// Starts printouts on several tabs and compares the recorded calls, order included. FAloitetut is
// never cleared here, so the index of each report is its place in the whole test: courses 0, other
// tasks 1, groups 2, teachers 3 and 4, timetable 5.
TEST_F(PerustietoFormKomennotTest, EachPrintoutHandsItsReportTheSettingsInOrder) {
  TJaksoJarj* nykyinen = FKoulu->CurrentJaksoJarj();
  // The period system used for calculation is fetched separately from the current one. The work
  // plan and the account report must get this one, while the course and other-task reports get the
  // current one.
  TJaksoJarj* laskenta = FKoulu->DefaultJaksoJarjLaskennassa(false);
  const QString koulu = "Koulu " + Osoitin(FKoulu);
  const QString ikkuna = "KutsuForm " + Osoitin(f);

  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiKurssit));
  ValitseRivit(2);
  // The pointer is taken from the active grid, so it has to be fetched again after every tab
  // change, as is done below.
  TSafeTList* valinta = Grid()->ValitutOliot();
  Kohta("mnuTulostaKurssienJaksotus")->Click();
  ASSERT_EQ(FAloitetut.size(), 1u);
  EXPECT_EQ(FAloitetut[0].Luokka, QStringLiteral("TVakriKurssinJaksotusTuloste"));
  EXPECT_EQ(FAloitetut[0].Kutsut,
            (QStringList{koulu, ikkuna, "Rastitettavat " + Osoitin(valinta),
                         "NaytettavaTyyppi " + QString::number(Grid()->PerusTyyppi()),
                         "JaksoJarj " + Osoitin(nykyinen), "Tulosta"}));

  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuutTyot));
  ValitseRivit(1);
  valinta = Grid()->ValitutOliot();
  f->TulosteetClick(nullptr);  // the menu opens
  Kohta("mnuTulostaMuuTyoTunnit")->Click();
  ASSERT_EQ(FAloitetut.size(), 2u);
  EXPECT_EQ(FAloitetut[1].Luokka, QStringLiteral("TVakriMuuTyoTunnitTuloste"));
  // "Rastitettavat 0" is a null list: the rows were already handed over as ValitutOliot, and
  // nothing is ticked separately.
  EXPECT_EQ(FAloitetut[1].Kutsut, (QStringList{koulu, ikkuna, "ValitutOliot " + Osoitin(valinta),
                                                "JaksoJarj " + Osoitin(nykyinen), "Rastitettavat 0", "Tulosta"}));
  // With nothing selected the groups report still gets the (empty) selection.
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiRyhmat));
  Kohta("mnuTulostaOpetusryhmat")->Click();
  ASSERT_EQ(FAloitetut.size(), 3u);
  EXPECT_EQ(FAloitetut[2].Kutsut, (QStringList{koulu, ikkuna, "ValitutOliot " + Osoitin(Grid()->ValitutOliot()),
                                                "Rastitettavat 0", "Jakso 0", "Tulosta"}));

  // The teachers' printouts: the typed selection is a list of its own.
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOpettajat));
  ValitseRivit(1);
  Kohta("mnuTulostaTyosuunnitelma")->Click();
  Kohta("mnuTulostaTiliraporttiKp")->Click();
  ASSERT_EQ(FAloitetut.size(), 5u);
  // Stops the test before entries 2 and 3 are read from a list that could be shorter.
  ASSERT_EQ(FAloitetut[3].Kutsut.size(), 5);
  EXPECT_TRUE(FAloitetut[3].Kutsut[2].startsWith(QStringLiteral("Rastitettavat ")));
  // Two checks are needed: the list must not be the grid's own, and it must not be null either.
  // Its address cannot be predicted, so only the prefix and these two exclusions are compared.
  EXPECT_NE(FAloitetut[3].Kutsut[2], "Rastitettavat " + Osoitin(Grid()->ValitutOliot()));
  EXPECT_NE(FAloitetut[3].Kutsut[2], QStringLiteral("Rastitettavat 0"));
  EXPECT_EQ(FAloitetut[3].Kutsut[3], "JaksoJarj " + Osoitin(laskenta));
  // The account report takes no selection, although a row is selected: its whole list is the
  // school, the window, the period system and the start.
  EXPECT_EQ(FAloitetut[4].Kutsut, (QStringList{koulu, ikkuna, "JaksoJarj " + Osoitin(laskenta), "Tulosta"}));

  // The timetable: the default grid's days side by side, two rows.
  TSijGrid* grid = FKoulu->DefaultGrid();
  // Runs only if the school has both a grid and a current period, since the timetable needs the
  // two of them.
  if (grid && FKoulu->CurrentJakso()) {
    Kohta("mnuTulostaLukkari")->Click();
    ASSERT_EQ(FAloitetut.size(), 6u);
    const QString paivia = QString::number(grid->Paivia());
    // The number of days appears twice, as the days to print and as the days side by side, and
    // both must come from the grid. The two rows and the margins are fixed values.
    EXPECT_EQ(FAloitetut[5].Kutsut,
              (QStringList{koulu, ikkuna, "Rastitettavat " + Osoitin(Grid()->ValitutOliot()),
                           "NaytettavaTyyppi " + QString::number(Grid()->PerusTyyppi()),
                           "Jakso " + Osoitin(FKoulu->CurrentJakso()), "Grid " + Osoitin(grid), "Paivia " + paivia,
                           "PaivaPositiot 11,12,13,14,15,16,17", "PaivaMargin 0", "BottomMarg 500",
                           "PaiviaVierekkain " + paivia, "PaiviaAlekkain 2", "Tulosta"}));
  }
}

// Takes away the default grid and then the current period, one at a time. Losing the first leaves
// the timetable available, losing the second disables it.
TEST_F(PerustietoFormKomennotTest, TheTimetableNeedsADefaultGridAndACurrentPeriod) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOpettajat));
  // Set after the tab is chosen. Kaytettavat opens the menu on each call, so these rights are in
  // force for all the checks below.
  FOikeudet = {1, 3, 17};
  TSijGrid* grid = FKoulu->DefaultGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(FKoulu->CurrentJakso(), nullptr);
  EXPECT_TRUE(Kaytettavat().contains(QStringLiteral("mnuTulostaLukkari")));
  // Without a stored default the first grid serves as the default.
  FKoulu->SetDefaultGrid(nullptr);
  EXPECT_TRUE(Kaytettavat().contains(QStringLiteral("mnuTulostaLukkari")));
  FKoulu->SetDefaultGrid(grid);
  // Without a current period the timetable cannot be printed.
  const uint32_t nyt = FKoulu->CurrJaksoIdx();
  TJakso* oletus = FKoulu->DefaultJakso();
  // Both the index and the default have to be cleared to leave the school without a current
  // period. The assertion after them proves that state before the menu is examined.
  FKoulu->SetCurrJaksoIdx(0);
  FKoulu->SetDefaultJakso(nullptr);
  ASSERT_EQ(FKoulu->CurrentJakso(), nullptr);
  EXPECT_FALSE(Kaytettavat().contains(QStringLiteral("mnuTulostaLukkari")));
  // Puts back the index and the default saved above, so the teardown meets the school as it was
  // loaded.
  FKoulu->SetCurrJaksoIdx(nyt);
  FKoulu->SetDefaultJakso(oletus);
}

TEST_F(PerustietoFormKomennotTest, AnItemWhoseReportClassIsMissingStaysDisabled) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiKurssit));
  // From here on the services answer that this class is absent. The other class of the same tab
  // stays in the set, which shows that the loss affects one item and not the whole tab.
  FPalvelut.Luokat.erase(QStringLiteral("TVakriKurssinJaksotusTuloste"));
  const QStringList v = Kaytettavat();
  EXPECT_FALSE(v.contains(QStringLiteral("mnuTulostaKurssienJaksotus")));
  EXPECT_TRUE(v.contains(QStringLiteral("mnuTulostaKurssienJaksotuksenKooste")));
  // Statistics have no window here.
  EXPECT_FALSE(v.contains(QStringLiteral("mnuTilasto")));
  // Visible but not enabled: a missing window greys the item out and does not remove it.
  EXPECT_TRUE(Naytetyt().contains(QStringLiteral("mnuTilasto")));
}

// Follows the F6 key as it moves: to the first item on a tab change, to the item last printed
// after a click, and to no item after a print that did not start from the menu.
TEST_F(PerustietoFormKomennotTest, F6RepeatsTheLastPrintoutUntilTheTabChanges) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiKurssit));
  // A tab change gives F6 to the first visible item.
  EXPECT_EQ(F6Item(), Kohta("mnuTulostaKurssienJaksotus"));
  Kohta("mnuTulostaKurssienJaksotuksenKooste")->Click();
  EXPECT_EQ(F6Item(), Kohta("mnuTulostaKurssienJaksotuksenKooste"));
  Kohta("mnuTulostaKurssienJaksotus")->Click();
  EXPECT_EQ(F6Item(), Kohta("mnuTulostaKurssienJaksotus"));
  FAloitetut.clear();
  // The key press is handed to the window directly. A true result means that it was handled, and
  // the new log entry proves that the printout really started.
  EXPECT_TRUE(f->IsShortCut(VK_F6, {}));
  ASSERT_EQ(FAloitetut.size(), 1u);
  EXPECT_EQ(FAloitetut[0].Luokka, QStringLiteral("TVakriKurssinJaksotusTuloste"));

  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiLuokat));
  EXPECT_EQ(F6Item(), Kohta("mnuTulostaTuntimaarat"));
  EXPECT_TRUE(f->IsShortCut(VK_F6, {}));
  // The log was cleared before the first F6, so the two entries are the two key presses: one on
  // the courses tab and one on the classes tab.
  ASSERT_EQ(FAloitetut.size(), 2u);
  EXPECT_EQ(FAloitetut[1].Luokka, QStringLiteral("TVakriLuokanTuntimaaratTuloste"));

  // Without the print rights the item is disabled and F6 prints nothing.
  FOikeudet = {1};
  // The item still carries F6 from the tab change, so it is the rights, looked up at the key
  // press, that stop the printout. The unchanged count confirms it.
  EXPECT_FALSE(f->IsShortCut(VK_F6, {}));
  EXPECT_EQ(FAloitetut.size(), 2u);

  // After Ctrl+P (a sender outside the menu) no item has F6.
  f->SetPrintShortCut(f);
  EXPECT_EQ(F6Item(), nullptr);
}

// Starts from the courses tab to show two things: the command moves to the teachers by itself, and
// without a session it ends in a message instead of a transfer.
TEST_F(PerustietoFormKomennotTest, WorkloadTransferNeedsARegistrySessionAndTakesTheTeachersSelection) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiKurssit));
  FScript.ExpectModal(QStringLiteral("Kirjaudu ensin Selkariin"), mrOk);
  Kohta("mnuTyoajat")->Click();
  // The tab has changed even though the transfer was refused, so the switch does not depend on the
  // session.
  EXPECT_EQ(f->ActiveTab(), TPerustietoForm::tiOpettajat);
  EXPECT_TRUE(FSiirrot.isEmpty());
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();

  auto selkar = std::make_unique<TVuDerovuTalk>(nullptr, false, ctOther);
  SetSelkarTalk(selkar.get());
  ValitseRivit(2);
  Kohta("mnuTyoajat")->Click();
  // The number is the count of the list handed to the transfer, here the two rows selected on the
  // teachers tab.
  EXPECT_EQ(FSiirrot, QStringList{QStringLiteral("Tyomaarat 2")});
  // Cleared before the local session object is destroyed at the end of the test, so the global
  // pointer never refers to a dead object.
  SetSelkarTalk(nullptr);
}

TEST_F(PerustietoFormKomennotTest, RegistryCommandsOfTheGroupsPanelSwitchToTheGroupsTabFirst) {
  // Without a registry session the groups panel says so after the switch.
  for (const char* nimi : {"MenuPoistaValintoja", "mnuPkt"}) {
    SCOPED_TRACE(nimi);
    ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiKurssit));
    // The message has to be scripted before the click, because the click does not return until the
    // dialog has been answered.
    FScript.ExpectModal(QStringLiteral("Kirjaudu ensin Selkariin"), mrOk);
    Kohta(nimi)->Click();
    EXPECT_EQ(f->ActiveTab(), TPerustietoForm::tiRyhmat);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
}

// The switch is usable when the school is shared, the user has right 1 and the tab is the
// teachers'. The second case meets all of this, and the others show that sharing alone, or sharing
// with right 1 on the courses tab, is not enough.
TEST_F(PerustietoFormKomennotTest, TheOtherSchoolsSwitchNeedsASharedSchool) {
  struct Tapaus {
    const char* Nimi;
    bool Jaettu;
    std::set<int32_t> Oikeudet;
    int Tabi;
    bool Kaytossa;
  } tapaukset[] = {
      {"not shared", false, {1}, TPerustietoForm::tiOpettajat, false},
      {"shared, right 1 on teachers", true, {1}, TPerustietoForm::tiOpettajat, true},
      {"shared, right 1 on courses", true, {1}, TPerustietoForm::tiKurssit, false},
      {"shared, no right 1 on rooms", true, {3}, TPerustietoForm::tiHuoneet, false},
  };
  // Kept so that the school's setting can be put back after the cases have changed it.
  const bool jaettu = FKoulu->JulkinenKaikkiKoulut();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FKoulu->ChangeJulkinenKaikkiKoulut(t.Jaettu);
    FOikeudet = t.Oikeudet;
    ASSERT_TRUE(f->ValitseTabi(t.Tabi));
    // The settings menu is brought up to date when it opens, so its handler runs after sharing,
    // rights and tab have been set for the case.
    f->AsetuksetMenuClick(nullptr);
    EXPECT_EQ(f->MenuLaskeMuutKoulut()->Enabled(), t.Kaytossa);
    if (!t.Jaettu) {
      // Without sharing the switch must also show as off, not merely greyed out.
      EXPECT_FALSE(f->MenuLaskeMuutKoulut()->Checked());
    }
  }
  FKoulu->ChangeJulkinenKaikkiKoulut(jaettu);
  // Colours first, the other-schools switch last.
  TMenuItem* a = f->AsetuksetMenu();
  EXPECT_EQ(a->Items(0)->Name(), QStringLiteral("VaritMenu"));
  EXPECT_EQ(a->Items(0)->Caption(), QStringLiteral("Värit..."));
  EXPECT_EQ(a->Items(a->Count() - 1), f->MenuLaskeMuutKoulut());
}

// Sets up the conditions under which the window asks about assessment rounds: a session to the
// registry, no assessment books on the groups, a course assessed twice and a school mode of 0.
// Each test then answers the question or removes one condition.
class ArviointiKerratTest : public PerustietoFormKomennotTest {
 protected:
  void SetUp() override {
    PerustietoFormKomennotTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only. Without this check the
    // lines below would run on a school that may not have been loaded.
    if (HasFatalFailure()) return;
    FSelkar = std::make_unique<TVuDerovuTalk>(nullptr, false, ctOther);
    SetSelkarTalk(FSelkar.get());
    // No assessment books in the registry; one course assessed twice a year.
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i)->SetArvKirjaKortti(0);
    ASSERT_GT(FKoulu->Kurssit()->Count(), 0);
    VakriOlioAs<TKurssi>(FKoulu->Kurssit(), 0)->SetArviointiKertoja(2);
    FKoulu->SetArviointiKerratMode(0);
    // Done last, so that the requests counted in a test are those the question itself caused.
    FServer.ClearRequests();
  }
  void TearDown() override {
    SetSelkarTalk(nullptr);
    // The flag is global and reached through a reference, so it is set back to true here. Left at
    // false, it would keep the question from being asked in a later test.
    KysyArviointiKerratKaytto() = true;
    PerustietoFormKomennotTest::TearDown();
  }
  // Answers the question with the radio choice Valinta (-1: closed).
  void Vastaa(int Valinta) {
    // Scripts one appearance of the question. The handler checks the three choices and the
    // preselected one, then either cancels or marks the chosen button and presses yes.
    FScript.ExpectModal(QStringLiteral("Otetaanko aineittaisten ryhmien arviointikerrat"), [Valinta](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_EQ(o.BoxCount(), 3);
      EXPECT_TRUE(dynamic_cast<TRadioButton*>(o.Box(2))->Checked()) << "asks later by default";
      if (Valinta < 0) return static_cast<int>(mrCancel);
      dynamic_cast<TRadioButton*>(o.Box(Valinta))->SetChecked(true);
      o.YesClick(nullptr);
      return static_cast<int>(mrOk);
    });
  }
  std::unique_ptr<TVuDerovuTalk> FSelkar;
};

// Two answers change the school and send one request, two leave it alone and stop the question for
// now. An empty Arvo marks the second kind and selects the branch below.
TEST_F(ArviointiKerratTest, TheAnswersSetTheSchoolsModeOrStopTheQuestion) {
  struct Tapaus {
    const char* Nimi;
    int Valinta;
    QByteArray Arvo;  // empty: nothing sent
  } tapaukset[] = {{"take it into use", 0, "1"}, {"do not", 1, "-1"}, {"ask later", 2, {}}, {"closed", -1, {}}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The flag, the mode and the request log are all reset, because the previous case may have
    // changed each of them.
    KysyArviointiKerratKaytto() = true;
    FKoulu->SetArviointiKerratMode(0);
    FServer.ClearRequests();
    Vastaa(t.Valinta);
    f->KysyArviointiKerrat();
    const auto muut = Pyynnot("MUUT");
    if (t.Arvo.isEmpty()) {
      EXPECT_TRUE(muut.empty());
      // False means that the question is put off for the rest of this login.
      EXPECT_FALSE(KysyArviointiKerratKaytto());
      // Not asked again until the next login to a school (no answer is
      // scripted), then asked again.
      f->KysyArviointiKerrat();
      EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
      // Resetting the settings is what a new login does, and it raises the flag again. The
      // question that follows is closed with -1, and the script check after the branch fails if it
      // never came up.
      AlustaAsetukset();
      Vastaa(-1);
      f->KysyArviointiKerrat();
    } else {
      ASSERT_EQ(muut.size(), 1u);
      // The request is the header for this school followed by item 16 with the new mode, "1" for
      // yes and "-1" for no.
      EXPECT_EQ(muut[0], Otsake(FKoulu->Idx()) + Item(16, t.Arvo));
      EXPECT_TRUE(KysyArviointiKerratKaytto());
    }
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
}

// The import is run from its menu item, and the question must follow without a direct call to
// KysyArviointiKerrat. The answer 0 takes the rounds into use, which accounts for the single
// request at the end.
TEST_F(ArviointiKerratTest, TheRegistryImportAsksAgainWhenTheConditionsNowHold) {
  Vastaa(0);
  Kohta("MenuZuzoderuzid")->Click();
  EXPECT_EQ(FSiirrot, QStringList{QStringLiteral("Zuzoderuzid")});
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_EQ(Pyynnot("MUUT").size(), 1u);
}

// Removes one condition at a time: the mode is already decided, no course is assessed twice, or
// there is no registry session. No answer is scripted, and no request may have been sent.
TEST_F(ArviointiKerratTest, NotAskedWhenTheModeIsSetOrNoCourseIsAssessedTwice) {
  FKoulu->SetArviointiKerratMode(-1);
  f->KysyArviointiKerrat();
  FKoulu->SetArviointiKerratMode(0);
  VakriOlioAs<TKurssi>(FKoulu->Kurssit(), 0)->SetArviointiKertoja(1);
  // Lowering the first course to 1 helps only if no other course still meets the condition, so the
  // call is made only when the school itself says there is none.
  if (!FKoulu->IsAineittaisiaKursseja()) f->KysyArviointiKerrat();
  // The course goes back to 2 after this, which leaves the absent session as the reason for not
  // asking.
  SetSelkarTalk(nullptr);
  VakriOlioAs<TKurssi>(FKoulu->Kurssit(), 0)->SetArviointiKertoja(2);
  f->KysyArviointiKerrat();
  EXPECT_TRUE(Pyynnot("MUUT").empty());
}

}  // namespace perustietokomennottest

namespace perustietokomennottest {

// The report classes that exist, installed as the program installs them.
class PerustietoTulosteetTest : public PerustietoFormKomennotTest {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  // The base version runs first, since it resets the settings and fills the class list. After it
  // the remembered print choices are forgotten, so each test meets the selection dialog in its
  // starting state, and the services are switched to the program's own reports.
  void EnnenIkkunaa() override {
    PerustietoFormKomennotTest::EnnenIkkunaa();
    UnohdaTulosteValinnat();
    FPalvelut.OhjelmanTulosteet = true;
  }
};

// Runs three teacher printouts through the real selection dialog into the preview. It checks that
// the row selected in the grid arrives ticked, that the preview has pages, and that F6 has moved
// to the item used.
TEST_F(PerustietoTulosteetTest, TheTeachersPrintoutsReachThePreviewWithTheSelectionChecked) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOpettajat));
  ValitseRivit(1);
  const char* nimet[] = {"mnuTulostaJaksotus", "mnuTulostaLukkari", "mnuTulostaTyosuunnitelma"};
  for (const char* nimi : nimet) {
    SCOPED_TRACE(nimi);
    f->TulosteetClick(nullptr);
    ASSERT_TRUE(Kohta(nimi)->Enabled());
    // Starts at -1 so that a dialog that never opened is told apart from one that opened with
    // nothing ticked, which gives 0.
    int rastit = -1;
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&rastit](TCustomForm& F) {
      auto& v = static_cast<TTulostusValintaForm&>(F);
      rastit = 0;
      for (int i = 0; i < v.Lista->Count(); ++i)
        if (v.Lista->Checked(i)) ++rastit;
      // Clicking the preview button sets the dialog's modal result, and returning that value
      // closes the dialog the way a user's click would.
      v.Esikatseluun->Click();
      return v.ModalResult();
    });
    Kohta(nimi)->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(rastit, 1) << "the selected teacher is checked";
    TEsikatseluForm* esikatselu = nullptr;
    // The preview is not returned by the menu command, so it is looked up among the open windows.
    // Hidden previews are passed over, and the last visible one is used.
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i)); e && e->Visible()) esikatselu = e;
    ASSERT_NE(esikatselu, nullptr);
    EXPECT_GT(esikatselu->Tulostaja()->Pages()->Count(), 0);
    esikatselu->Close();
    // Lets the closing finish before the next round, whose search would otherwise still meet this
    // preview.
    Application->ProcessMessages();
    EXPECT_EQ(F6Item(), Kohta(nimi));
  }
}

// The hour-count, tag and account printouts of the running program: each
// item prints the demo school's selected rows to the preview, and its first
// page looks like a page: the title at the top, the table below it and the
// right margin empty.
TEST_F(PerustietoTulosteetTest, TheHourAndAccountPrintoutsShowTheDemoSchoolInThePreview) {
  // One row for each printout: the tab to open, the menu item to click and the file name given to
  // the rendered page.
  struct TKohta {
    int Tabi;
    const char* Kohta;
    const char* Kuva;
  } kohdat[] = {
      {TPerustietoForm::tiOpettajat, "mnuTulostaTiliraporttiOptKooste", "tiliraportti_opettajat.png"},
      {TPerustietoForm::tiLuokat, "mnuTulostaTiliraporttiLkKooste", "tiliraportti_luokat.png"},
      {TPerustietoForm::tiOpettajat, "mnuTulostaTuntijakoKooste", "tunnistekooste_opettajat.png"},
      {TPerustietoForm::tiLuokat, "mnuTulostaTuntimaarat", "tuntimaarat_luokka.png"},
      {TPerustietoForm::tiHuoneet, "mnuTulostaResTuntimaarat", "tuntimaarat_huone.png"},
  };
  for (const TKohta& k : kohdat) {
    SCOPED_TRACE(k.Kohta);
    ASSERT_TRUE(f->ValitseTabi(k.Tabi));
    ValitseRivit(2);
    f->TulosteetClick(nullptr);
    TMenuItem* m = Kohta(k.Kohta);
    // Kohta returns null for an unknown name without stopping the test, so the pointer is checked
    // together with the enabling.
    ASSERT_TRUE(m && m->Enabled());
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& lomake) {
      auto& d = static_cast<TTulostusValintaForm&>(lomake);
      d.Esikatseluun->Click();
      return d.ModalResult();
    });
    m->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TEsikatseluForm* e = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* x = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i)); x && x->Visible()) e = x;
    ASSERT_NE(e, nullptr);
    TBitmap kuva;
    // Renders page 1 into kuva, on which the size and the dark pixels are then measured.
    EsikatseluSivunKuva(e, 1, QString::fromLatin1(k.Kuva), kuva);
    // A4 at 96 dpi.
    EXPECT_NEAR(kuva.Width(), 794, 3);
    EXPECT_NEAR(kuva.Height(), 1123, 3);
    // The areas are given in millimetres from the page's top left corner. The limits are low on
    // purpose: they tell printed content from an empty area and do not compare the exact look.
    EXPECT_GT(TummatPisteetMm(kuva, 7, 5, 150, 25), 100) << "the title";
    EXPECT_GT(TummatPisteetMm(kuva, 7, 25, 200, 120), 300) << "the table";
    // The strip from 205 mm to the page edge at 210 mm must hold no dark pixel at all, so a table
    // that runs too wide is caught here.
    EXPECT_EQ(TummatPisteetMm(kuva, 205, 0, 210, 297), 0) << "the right margin";
    e->Close();
    Application->ProcessMessages();
  }
}

// The same printouts written as PDF files: an A4 page whose title and table
// stand where the preview has them (read back through pdftoppm at 96 dpi).
TEST_F(PerustietoTulosteetTest, TheAccountPrintoutsWriteTheDemoSchoolAsAnA4Pdf) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  // The PDF can be checked only by turning it back into an image, so without the tool the test is
  // skipped and not failed.
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("tiliraportit"));
  struct TKohta {
    int Tabi;
    const char* Kohta;
    const char* Nimi;
  } kohdat[] = {
      {TPerustietoForm::tiOpettajat, "mnuTulostaTiliraporttiOptKooste", "opettajat"},
      {TPerustietoForm::tiLuokat, "mnuTulostaTiliraporttiLkKooste", "luokat"},
  };
  for (const TKohta& k : kohdat) {
    SCOPED_TRACE(k.Kohta);
    ASSERT_TRUE(f->ValitseTabi(k.Tabi));
    ValitseRivit(2);
    f->TulosteetClick(nullptr);
    const QString pdf = kansio + QLatin1Char('/') + QString::fromLatin1(k.Nimi) + QStringLiteral(".pdf");
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
      auto& d = static_cast<TTulostusValintaForm&>(lomake);
      // The file question appears while the selection dialog is still open, so its answer is
      // scripted inside this handler, just before the button that raises it.
      FScript.ExpectSaveFile(QString(), pdf);
      d.TulostusTapaTab->SetTabIndex(1);
      // The tab's change handler is called explicitly after the index is set, so the file settings
      // are in effect before the format is chosen.
      d.TulostusTapaTabChange(d.TulostusTapaTab);
      d.Tiedostomuoto->SetItemIndex(0);
      d.KirjoittimelleClick(d.Kirjoittimelle);
      return d.ModalResult();
    });
    Kohta(k.Kohta)->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    // Stops here if no file was written, since the conversion below would then fail for a less
    // obvious reason.
    ASSERT_TRUE(QFile::exists(pdf));
    const QString kuvaNimi = kansio + QLatin1Char('/') + QString::fromLatin1(k.Nimi);
    // Converts the first page at 96 dpi, the resolution of the preview test, so the same pixel
    // sizes and areas apply. With -singlefile the output name gets .png and no page number, which
    // is the name loaded below.
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                                           QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                           pdf, kuvaNimi}),
              0);
    TBitmap kuva;
    kuva.LoadFromFile(kuvaNimi + QStringLiteral(".png"));
    // Keeps a copy of the page among the rendered images under a name of its own, so it can be
    // looked at beside the preview's picture.
    kuva.SaveToFile(testsupport::RenderPath(QStringLiteral("tiliraportti_%1_pdf.png").arg(QString::fromLatin1(k.Nimi))));
    EXPECT_NEAR(kuva.Width(), 794, 3);
    EXPECT_NEAR(kuva.Height(), 1123, 3);
    EXPECT_GT(TummatPisteetMm(kuva, 7, 5, 150, 25), 100) << "the title";
    EXPECT_GT(TummatPisteetMm(kuva, 7, 25, 200, 120), 300) << "the table";
    // With two rows selected the table is short, so the area from 150 mm to 280 mm down the page
    // must be empty. Stray or repeated content further down would show here.
    EXPECT_EQ(TummatPisteetMm(kuva, 7, 150, 200, 280), 0) << "nothing under the table";
  }
}

}  // namespace perustietokomennottest

/*
 * Exercises the school basic-data window, TPerustietoForm, against a school model and a fake
 * server. The tests open windows through Avaa, drive them by tab switches, menu items, clicks,
 * keys or direct calls, and compare the panels with the lists in FKoulu and with the requests
 * FServer recorded. View switches and ask-again flags live in the school object, so several tests
 * open a second window to see what it inherits. A test that expects a dialog queues its answer in
 * FScript before the call that opens it. RekisterinTALajit swaps the program-wide registry session
 * for one on a fake server and puts the old one back when it goes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <memory>

#include "PerustiedotKysymykset.h"
#include "PerustietoIkkunaTesti.h"
#include "Utils/SafeStringList.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeWire.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/VakriKiertotuntiKaavioForm.h"
#include "vakri/basedata/VakriPerustietoListaPalkit.h"
#include "vakri/basedata/VakriPerustietoListaTyypit.h"
#include "vakri/basedata/VakriPerustietoListaTALajit.h"
#include "vakri/basedata/VakriPerustietoListaKurssit.h"
#include "vakri/basedata/VakriPerustietoListaMuuTyo.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/basedata/VakriPerustietoListaRes.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace perustietoformtest {

// Adds only counting and lookup helpers. The school, the fake server, the dialog script, the timer
// and Avaa are inherited from the base fixture.
class PerustietoFormTest : public perustietotesti::PerustietoIkkunaPohja {
 protected:
  // Counts the grid's visible list, not its full object list (Oliot), so rows hidden by a filter
  // would lower the result.
  static int Rivit(TCustomPerusTietoEdit* P) { return P->ListaCtrl()->NakyvaLista()->Count(); }
  // A school list can hold objects of more than one type, so an expected row count has to be taken
  // per type. A null list counts as 0, because the loop condition tests L before it asks for the
  // count.
  int Lkm(TSafeTList* L, int Tyyppi) const {
    int n = 0;
    for (int i = 0; L && i < L->Count(); ++i)
      if (VakriOlio(L->Items(i))->Tyyppi() == Tyyppi) ++n;
    return n;
  }
  // Saving the view switches goes out as an ASE3 request, so an empty result is how the tests show
  // that nothing was saved to the server.
  std::vector<TFakeVakriRequest> Ase3() const { return FServer.RequestsFor("ASE3"); }
};

TEST_F(PerustietoFormTest, OpensWithOneTabPerKindAndTheResourcePanelsListTheSchool) {
  TPerustietoForm* f = Avaa();
  EXPECT_TRUE(f->Caption().startsWith(QStringLiteral("Perustiedot")));
  EXPECT_EQ(f->Tag(), 7);
  const char* otsikot[] = {"Opiskelijat",    "Luokat",        "Opettajat",         "Opetustilat",
                           "Henkilökunta",   "Muut resurssit", "Kurssit",           "Ryhmät",
                           "Projektit",      "Muut tehtävät",  "Työaikalajit",      "Kurssityypit",
                           "Sijoitustyypit", "Jaksojärjestelmät", "Kiertotuntikaaviot", "Tuntien tiedot"};
  ASSERT_EQ(f->Tabi()->PageCount(), 16);
  // The captions are stored as UTF-8 and contain letters such as ä and ö, hence fromUtf8 and not a
  // Latin-1 conversion. The streamed index tells which tab failed.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f->Sivu(i)->Caption(), QString::fromUtf8(otsikot[i])) << i;

  // The resource tabs carry their panels; kinds whose panels are not built
  // yet have an empty tab; groups have their list.
  EXPECT_EQ(f->GetPerusTietoEdit(0), f->OppPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(1), f->LkPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(2), f->OptPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(3), f->HnePerus());
  EXPECT_EQ(f->GetPerusTietoEdit(5), f->MuuPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(7), f->RyhmaPerus());
  EXPECT_NE(dynamic_cast<TKurssiPerusTietoEdit*>(f->GetPerusTietoEdit(6)), nullptr);
  EXPECT_EQ(f->GetPerusTietoEdit(4), f->HloPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(8), f->ProjektiPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(11), f->KTyyppiPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(12), f->STyyppiPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(9), f->MuuTyoPerus());
  EXPECT_EQ(f->GetPerusTietoEdit(10), f->TALajiPerus());
  // The chart editor's position list is its tab's panel.
  ASSERT_NE(f->KiertoTuntikaavioPerus(), nullptr);
  EXPECT_EQ(f->GetPerusTietoEdit(14), f->KiertoTuntikaavioPerus()->PerusKaavio());
  // The pages run from 0 to 15, so 16 and -1 lie just outside at either end and must give null
  // instead of an out-of-range access.
  for (int i : {13, 15, 16, -1}) EXPECT_EQ(f->GetPerusTietoEdit(i), nullptr) << i;

  EXPECT_EQ(f->ActiveTab(), 0);
  EXPECT_EQ(f->ActiveEdit(), f->OppPerus());
  EXPECT_EQ(f->ActiveTyyppi(), 0);
  EXPECT_EQ(Rivit(f->OppPerus()), FKoulu->Oppilaat()->Count());
  EXPECT_NE(f->OppVvtHaku(), nullptr);

  // Classes and other resources are counted by type (11 and 4), teachers and rooms by the whole
  // list. The window opens on the students' tab, so the first round already leaves it, and the
  // weekly-hours query has to be gone from then on.
  struct {
    int Tabi;
    TCustomPerusTietoEdit* P;
    int Odotettu;
  } tabit[] = {{TPerustietoForm::tiLuokat, f->LkPerus(), Lkm(FKoulu->Luokat(), 11)},
               {TPerustietoForm::tiOpettajat, f->OptPerus(), FKoulu->Opettajat()->Count()},
               {TPerustietoForm::tiHuoneet, f->HnePerus(), FKoulu->Huoneet()->Count()},
               {TPerustietoForm::tiMuut, f->MuuPerus(), Lkm(FKoulu->MuutResurssit(), 4)}};
  for (const auto& t : tabit) {
    SCOPED_TRACE(t.Tabi);
    ASSERT_TRUE(f->ValitseTabi(t.Tabi));
    EXPECT_EQ(f->ActiveEdit(), t.P);
    // Guards against a hollow pass: with an empty school list, 0 rows would equal 0 expected.
    EXPECT_GT(t.Odotettu, 0);
    EXPECT_EQ(Rivit(t.P), t.Odotettu);
    // The students' weekly hours are held only while their tab is open.
    EXPECT_EQ(f->OppVvtHaku(), nullptr);
  }
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
}

// Another user's change reaches every panel of the window, not only the
// one in view: a deleted teacher and a renamed class leave the lists of
// the tabs behind the active one at once.
// A registry session on a fake registry server whose work-time type
// register lists the names given; the program-wide session is put back.
class RekisterinTALajit {
 public:
  // The current server facts are copied in the initialiser list, before Connect can change them.
  // The replies are set up before StartTcp, so the session finds them ready from its first
  // request.
  explicit RekisterinTALajit(const QList<QByteArray>& Nimet) : FVanhatTiedot(ServerFacts()) {
    TFakeCardStore::Install(FServer);
    FServer.SetReply("EVNT", "ok");
    FServer.SetHandler("HAE ", [this, Nimet](const TFakeRequest& req, TFakeRegistryServer&) {
      // Only the first parameter of a search is recorded, which lets a test check both what was
      // searched for and how many times.
      FHaettu << fakeserver::ParseParams(req.Payload).TextAt(0);
      QList<QPair<int32_t, QByteArray>> osumat;
      int nro = 0;
      // Hits are numbered from 1 in list order. Each value is one type byte, a 4-byte
      // little-endian length and the raw bytes: of "Sijaisuus" and "Opetus", the second becomes
      // hit 2 with length 6.
      for (const QByteArray& n : Nimet)
        osumat.push_back({++nro, QByteArray(1, static_cast<char>(ktStr)) +
                                     fakeserver::Int32Le(static_cast<int32_t>(n.size())) + n});
      return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(osumat))}));
    });
    FTalk = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    // Google Test's fatal assertions cannot be used in a constructor, so a failed connection is
    // recorded here and construction still runs on.
    EXPECT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.StartTcp(), pTCP), csOk);
    // SetSelkarTalk hands back the session it replaces. It is kept so that the destructor can
    // reinstall it.
    FVanha = SetSelkarTalk(FTalk.get());
  }
  // The order matters. The old session is put back before FTalk is destroyed, so the program-wide
  // pointer never refers to a deleted object. The server stops only once its client is gone, and
  // the saved facts are written back last, so that nothing in the teardown can overwrite them.
  ~RekisterinTALajit() {
    SetSelkarTalk(FVanha);
    FTalk.reset();
    FServer.Stop();
    ResetYhteysKatkesi();
    UpdateServerFacts([this](TServerFacts& f) { f = FVanhatTiedot; });
  }
  QStringList FHaettu;

 private:
  TServerFacts FVanhatTiedot;
  TFakeRegistryServer FServer;
  // Declared before FTalk because the session is given its address: members are destroyed in
  // reverse order, so this one outlives the session.
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FTalk;
  TVuDerovuTalk* FVanha = nullptr;
};

TEST_F(PerustietoFormTest, TheWorkTimeTypeNamesOfTheRegistryAreOfferedInANewWindow) {
  // Declared outside the block because the names are checked after the registry session and its
  // window are finished with.
  QStringList tarjotut;
  {
    // The session has to be in place before the window opens, and it stays until the window has
    // closed and the pending messages have run.
    RekisterinTALajit rekisteri({"Sijaisuus", "Opetus"});
    TPerustietoForm* f = Avaa(10);
    // Comparing the whole list proves there was exactly one search, not merely that this key was
    // among several.
    EXPECT_EQ(rekisteri.FHaettu, QStringList{QStringLiteral("tyoaikalajit")});
    for (const TPikaHakuOsuma& o : f->TALajiPerus()->NimiBox()->OrigList) tarjotut << o.Nimi;
    f->Close();
    Application->ProcessMessages();
  }
  EXPECT_TRUE(tarjotut.contains(QStringLiteral("Sijaisuus"))) << tarjotut.join(QLatin1Char('|')).toStdString();
  // The registry's names are added to the school's own, they do not replace them.
  EXPECT_TRUE(tarjotut.contains(FKoulu->TALajiCaption()));
  // Without a registry session the next window offers the school's own names only.
  TPerustietoForm* f = Avaa(10);
  QStringList omat;
  for (const TPikaHakuOsuma& o : f->TALajiPerus()->NimiBox()->OrigList) omat << o.Nimi;
  EXPECT_FALSE(omat.contains(QStringLiteral("Sijaisuus")));
}

TEST_F(PerustietoFormTest, PushedChangesReachThePanelsBehindTheActiveTab) {
  TPerustietoForm* f = Avaa();
  // Teachers and classes are each brought into view once and then left behind the students' tab.
  // No tab is switched after the push, so a panel that refreshed only on being shown would fail.
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOpettajat));
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiLuokat));
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOppilaat));
  TCustomRyhCtrl* opettajat = f->OptPerus()->ListaCtrl();
  ASSERT_GT(opettajat->Oliot()->Count(), 1);
  // The teacher last in view in its tab goes.
  TSafeTList valittu;
  valittu.Add(opettajat->Oliot()->Items(0));
  // Selecting the teacher that is about to be deleted lets the test check further down that the
  // selection drops it too.
  opettajat->SetValitutOliot(&valittu);
  auto* pois = static_cast<TVakriBaseClass*>(static_cast<TObject*>(opettajat->Oliot()->Items(0)));
  // The index is copied now because the object may no longer exist once the deletion has been
  // handled. From here on only the number is used.
  const uint32_t poisIdx = pois->Idx();
  const int ennen = FKoulu->Opettajat()->Count();
  TLuokka* lk = nullptr;
  // Takes the first entry that really is a TLuokka. The cast gives null for other kinds of object
  // in the list, and the loop then moves on.
  for (int i = 0; i < FKoulu->Luokat()->Count() && !lk; ++i) lk = dynamic_cast<TLuokka*>(VakriOlio(FKoulu->Luokat()->Items(i)));
  ASSERT_NE(lk, nullptr);
  const uint32_t lkIdx = lk->Idx();
  // The fake keeps cards as fields: the class card gets a new abbreviation.
  std::map<int32_t, QByteArray> kentat;
  // The whole card is read into its fields, field 10 is changed and the card is rebuilt, so the
  // other fields go back as they were read.
  ASSERT_TRUE(FakeVakriParseCard(FServer.Card(FKoulu->KouluId(), lkIdx), kentat));
  kentat[10] = QByteArrayLiteral("9Z");
  const QByteArray kortti = fakeserver::BuildRecordCard(static_cast<int32_t>(lkIdx), kentat);
  // The fake's stored cards are changed before the push is sent, so a client that reads a card
  // again gets the same state the push announces.
  FServer.WithSchool(FKoulu->KouluId(), [&](TFakeVakriSchool* s) {
    s->Cards.erase(poisIdx);
    s->Cards[lkIdx] = kortti;
  });
  // A deletion record is "D" and the compact form of the index. A change record is "Y" followed by
  // the complete new card.
  const QByteArray d = QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(poisIdx));
  const QByteArray y = QByteArray("Y") + kortti;
  // Each push is "CHG", the school id and the record length as 4-byte little-endian numbers, then
  // the record. The deletion is sent first and the rename second.
  for (const QByteArray& tietue : {d, y})
    FServer.Push(QByteArray("CHG") + fakeserver::Le32(FKoulu->KouluId()) +
                 fakeserver::Le32(static_cast<uint32_t>(tietue.size())) + tietue);
  // The push arrives asynchronously, so messages and the timer are pumped until the teacher count
  // has fallen by one. The limit of 200 rounds turns a lost push into a failed assertion instead
  // of a hang.
  for (int i = 0; i < 200 && FKoulu->Opettajat()->Count() != ennen - 1; ++i) {
    Application->ProcessMessages();
    FTimer->UpdateNow();
  }
  ASSERT_EQ(FKoulu->Opettajat()->Count(), ennen - 1);
  Application->ProcessMessages();

  EXPECT_EQ(Rivit(f->OptPerus()), FKoulu->Opettajat()->Count());
  for (int i = 0; i < opettajat->Oliot()->Count(); ++i)
    EXPECT_NE(static_cast<TVakriBaseClass*>(static_cast<TObject*>(opettajat->Oliot()->Items(i)))->Idx(), poisIdx);
  EXPECT_EQ(opettajat->ValitutOliot()->Count(), 0);
  // Stays false also when the class is missing from the panel, so the check covers both a lost row
  // and an old abbreviation.
  bool nimi = false;
  TCustomRyhCtrl* luokat = f->LkPerus()->ListaCtrl();
  for (int i = 0; i < luokat->Oliot()->Count(); ++i)
    if (auto* o = dynamic_cast<TLuokka*>(static_cast<TObject*>(luokat->Oliot()->Items(i))); o && o->Idx() == lkIdx)
      nimi = o->Lyhenne() == QStringLiteral("9Z");
  EXPECT_TRUE(nimi) << "the renamed class is listed by its new abbreviation";
}

// The string holds one byte per switch: lower panels, filter panels, other schools' counting. "0"
// turns a switch off and a missing byte leaves it on, so "10" gives on, off and, for the absent
// third byte, on.
TEST_F(PerustietoFormTest, TheMenuStringOfTheSchoolSetsTheViewSwitches) {
  struct {
    const char* Nimi;
    QByteArray Menu;
    bool Ala, Rajaus, MuutKoulut;
  } tapaukset[] = {
      {"empty", "", true, true, true},
      {"one byte 0: only the lower panels hidden", "0", false, true, true},
      {"filter panels off", "10", true, false, true},
      {"all off", "000", false, false, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Set before the window is opened, since the window takes its switches from the school as it
    // starts.
    FKoulu->SetPerusMenuStr(t.Menu);
    TPerustietoForm* f = Avaa();
    EXPECT_EQ(f->MenuSyotto()->Checked(), t.Ala);
    EXPECT_EQ(f->MenuRajaus()->Checked(), t.Rajaus);
    EXPECT_EQ(f->MenuLaskeMuutKoulut()->Checked(), t.MuutKoulut);
    for (int i : {0, 1, 2, 3, 5}) {
      TCustomPerusTietoEdit* p = f->GetPerusTietoEdit(i);
      ASSERT_NE(p->ToimintoPanel(), nullptr);
      EXPECT_EQ(p->ToimintoPanel()->Visible(), t.Ala) << i;
      EXPECT_EQ(p->FilterPanelVisible(), t.Rajaus) << i;
    }
    // The window is deleted so that the next row of the table is tested on one that starts fresh.
    delete f;
  }
  // Restoring the switches from the school sends nothing.
  EXPECT_TRUE(Ase3().empty());
}

// Chooses a main-menu item as a person does: opens the top-level menu,
// then triggers the item by its caption.
bool ValitseValikosta(TForm* F, const QString& Ylavalikko, const QString& Kohta) {
  // Returns false when there is no menu bar, when no caption matches or when the item is disabled.
  // Callers assert on the result, so a renamed or greyed item fails at the click and not in a
  // later check.
  QMenuBar* bar = F->Widget()->findChild<QMenuBar*>();
  if (!bar) return false;
  for (QAction* a : bar->actions()) {
    // QAction::text returns a copy, so removing the & mnemonic marks here leaves the action itself
    // unchanged. A top-level entry without a submenu is skipped.
    if (a->text().remove(QLatin1Char('&')) != Ylavalikko || !a->menu()) continue;
    // Triggering an action in code does not open its menu, so the signal is emitted by hand.
    // Handlers that enable or disable items on opening then run before isEnabled is read below.
    emit a->menu()->aboutToShow();
    // The item's text is cut at the first tab character, because Qt lets a shortcut text follow
    // the caption there. The comparison is with the bare caption.
    for (QAction* b : a->menu()->actions())
      if (b->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == Kohta && b->isEnabled()) {
        b->trigger();
        return true;
      }
  }
  return false;
}

TEST_F(PerustietoFormTest, TheLowerPanelSwitchAlsoHidesTheProjectsSplitter) {
  // An empty string means every switch starts on, so the first click hides the splitter, the
  // second shows it and the third hides it again.
  FKoulu->SetPerusMenuStr(QByteArray());
  TPerustietoForm* f = Avaa();
  TSplitter* jakaja = f->VaakaSplitter();
  ASSERT_NE(jakaja, nullptr);
  EXPECT_EQ(jakaja->Parent(), f->GetPerusTietoEdit(TPerustietoForm::tiProjektit));
  EXPECT_TRUE(jakaja->Visible());
  ASSERT_TRUE(ValitseValikosta(f, QStringLiteral("Näytä"), QStringLiteral("Alapaneeli")));
  EXPECT_FALSE(f->MenuSyotto()->Checked());
  EXPECT_FALSE(jakaja->Visible());
  ASSERT_TRUE(ValitseValikosta(f, QStringLiteral("Näytä"), QStringLiteral("Alapaneeli")));
  EXPECT_TRUE(jakaja->Visible());

  // A window opened with the lower panels off starts without the splitter.
  ASSERT_TRUE(ValitseValikosta(f, QStringLiteral("Näytä"), QStringLiteral("Alapaneeli")));
  // The first window is still open. The second learns that the panels are off from the school,
  // where the last click stored it.
  TPerustietoForm* g = Avaa();
  ASSERT_NE(g->VaakaSplitter(), nullptr);
  EXPECT_FALSE(g->VaakaSplitter()->Visible());
}

TEST_F(PerustietoFormTest, ThePeriodSystemsTabsListIsTheTabsPanelForKeysAndColumnMenus) {
  // Declared before the scope object that refers to it, so it is destroyed after it. Both are in
  // place before the window opens.
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  TPerustietoForm* f = Avaa(TPerustietoForm::tiJaksojarjestelmat);
  ASSERT_EQ(f->ActiveTab(), TPerustietoForm::tiJaksojarjestelmat);
  TCustomPerusTietoEdit* p = f->GetPerusTietoEdit(TPerustietoForm::tiJaksojarjestelmat);
  ASSERT_NE(p, nullptr);
  TResTiedotCtrl* grid = p->ListaCtrl();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->OwnerForm(), f);
  ASSERT_NE(grid->Header(), nullptr);
  EXPECT_NE(grid->Header()->PopupMenu(), nullptr);
  ASSERT_GT(grid->NakyvaLista()->Count(), 0);
  // The chart editor's positions get the same column menu.
  TCustomPerusTietoEdit* kaavio = f->GetPerusTietoEdit(TPerustietoForm::tiKiertoTuntiKaavio);
  ASSERT_TRUE(kaavio && kaavio->ListaCtrl() && kaavio->ListaCtrl()->Header());
  EXPECT_NE(kaavio->ListaCtrl()->Header()->PopupMenu(), nullptr);

  QWidget* w = grid->Widget();
  // The window is activated and the grid focused before the keys are sent, so the grid receives
  // them as it would from a user working in it.
  w->window()->activateWindow();
  w->setFocus();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A has to cover every visible row. The earlier check that the list is not empty keeps this
  // from passing as 0 equals 0.
  EXPECT_EQ(grid->ValitutOliot()->Count(), grid->NakyvaLista()->Count());
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_EQ(grid->ValitutOliot()->Count(), 0);
}

TEST_F(PerustietoFormTest, ASwitchIsSavedAsTheSchoolsMenuStringAndComesBackToANewWindow) {
  FKoulu->SetPerusMenuStr(QByteArray());
  TPerustietoForm* f = Avaa();
  f->MenuSyottoClick(nullptr);
  const auto ase3 = Ase3();
  // One click sends exactly one request. The expected payload is written as two literals because a
  // hex escape takes in every hex digit after it: joined, "\x00" and "011" would be read as one
  // escape. The explicit length of 7 is needed because the data contains zero bytes, which would
  // otherwise end the string.
  ASSERT_EQ(ase3.size(), 1u);
  // Mode 1, then the three bytes with a 16-bit length.
  EXPECT_EQ(ase3[0].Payload.toHex(' '), QByteArray("\x01\x00\x03\x00" "011", 7).toHex(' '));
  EXPECT_EQ(FKoulu->PerusMenuStr(), QByteArray("011"));
  EXPECT_FALSE(f->OppPerus()->ToimintoPanel()->Visible());

  TPerustietoForm* g = Avaa();
  EXPECT_FALSE(g->MenuSyotto()->Checked());
  EXPECT_TRUE(g->MenuRajaus()->Checked());
  // Still one request: opening a window reads the string back without saving it again.
  EXPECT_EQ(Ase3().size(), 1u);
}

TEST_F(PerustietoFormTest, TwoWindowsOfOneSchoolShareOneWorkloadQuery) {
  // The workload queries need a default period system for calculations, so the test stops here if
  // the school has none.
  ASSERT_NE(FKoulu->DefaultJaksoJarjLaskennassa(true), nullptr);
  struct {
    const char* Nimi;
    int Eka, Toka;
    // The query's types appear in the order in which the windows asked for them: teachers then
    // rooms gives "OH", rooms then teachers gives "HO". Both orders are run so that neither window
    // is tied to having created the query.
    const char* Tyypit;
  } tapaukset[] = {{"teachers first", TPerustietoForm::tiOpettajat, TPerustietoForm::tiHuoneet, "OH"},
                   {"rooms first", TPerustietoForm::tiHuoneet, TPerustietoForm::tiOpettajat, "HO"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TPerustietoForm* a = Avaa();
    TPerustietoForm* b = Avaa();
    // Both windows start on the students' tab, which does not need the workload query, so none
    // exists until a teacher or room tab is opened.
    EXPECT_EQ(a->TyomaaratHaku(), nullptr);
    ASSERT_TRUE(a->ValitseTabi(t.Eka));
    ASSERT_TRUE(b->ValitseTabi(t.Toka));
    a->PaivitaRuutu();
    ASSERT_NE(a->TyomaaratHaku(), nullptr);
    EXPECT_EQ(a->TyomaaratHaku(), b->TyomaaratHaku());
    EXPECT_EQ(a->TyomaaratHaku()->PaivitaTyypit(), QString::fromLatin1(t.Tyypit));
    // Kept for its address. After the second window is deleted the pointer is only compared with
    // the entries of the query list and never followed, as the query may be gone by then.
    TVakriHaku* haku = a->TyomaaratHaku();
    // Closing one window lets go only of its own registration.
    delete a;
    EXPECT_GE(FHakija->HakuLista()->IndexOf(haku), 0);
    EXPECT_EQ(b->TyomaaratHaku(), haku);
    // This was the last window using the query, so closing it must also take the query off the
    // list.
    delete b;
    EXPECT_LT(FHakija->HakuLista()->IndexOf(haku), 0);
  }
}

TEST_F(PerustietoFormTest, TheAskAgainFlagsLiveInTheSchoolForTheNextWindow) {
  TPerustietoForm* a = Avaa();
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(a->CheckVarmistaMuutos(i));
  a->SetCheckVarmistaMuutos(2, false);
  a->SetCheckVarmistaMuutos(4, false);
  // Saves to the school object only: the flags can be read from PerusRuntime afterwards, and no
  // ASE3 request goes out.
  a->SaveMenuAsetukset(false);
  // One byte for each of the kinds 1 to 3. Kind 2 was switched off, hence the 0 in the middle.
  // Kind 4 was switched off as well but has no byte, which is why the next window has it on again.
  EXPECT_EQ(FKoulu->PerusRuntime(), QByteArray("101"));
  EXPECT_TRUE(Ase3().empty());
  TPerustietoForm* b = Avaa();
  EXPECT_TRUE(b->CheckVarmistaMuutos(1));
  EXPECT_FALSE(b->CheckVarmistaMuutos(2));
  EXPECT_TRUE(b->CheckVarmistaMuutos(3));
  // The fourth is not kept.
  EXPECT_TRUE(b->CheckVarmistaMuutos(4));
}

TEST_F(PerustietoFormTest, TheCourseChangeQuestionsNameTheRegistryAndTheTimetablingModule) {
  TPerustietoForm* f = Avaa();
  const struct {
    int Moodi;
    const char* Otsikko;
  } kysymykset[] = {{1, "Varmista kurssin lyhenteen muutos"},
                    {2, "Varmista kurssin koodin muutos"},
                    {3, "Varmista kurssin opsin muutos"}};
  for (const auto& k : kysymykset) {
    SCOPED_TRACE(k.Moodi);
    // The answer is queued before the question is asked. The returned record is filled in when the
    // dialog opens, so Kysytty and Teksti have meaning only after VarmistaMuutos has returned.
    const auto vastaus = perustiedottest::Vastaa(FScript, QString::fromUtf8(k.Otsikko), 'N');
    f->VarmistaMuutos(k.Moodi, nullptr);
    ASSERT_TRUE(vastaus->Kysytty);
    EXPECT_TRUE(vastaus->Teksti.contains(QStringLiteral("tunnistamisessa Selkarin ja Vakrin välillä.")))
        << vastaus->Teksti.toStdString();
    EXPECT_TRUE(vastaus->Teksti.contains(QStringLiteral("Selkarin ")));
    for (const char* w : {"Ziziru", "Zuvuzur", "Zuzoderuzid", "Selkarsen"})
      EXPECT_FALSE(vastaus->Teksti.contains(QLatin1String(w))) << w;
  }
  // Kind 3 can be asked a second time because answering No does not switch its question off.
  const auto opsi = perustiedottest::Vastaa(FScript, QStringLiteral("Varmista kurssin opsin muutos"), 'N');
  f->VarmistaMuutos(3, nullptr);
  EXPECT_TRUE(opsi->Teksti.contains(QStringLiteral("jos Vakriin on siirretty opsikohtaiset kurssit")));
  EXPECT_TRUE(opsi->Teksti.contains(QStringLiteral("mistä Selkarin opsista kurssi on Vakriin siirretty.")));
}

TEST_F(PerustietoFormTest, TheActionsMenuFollowsTheActivePanelAndTheRight) {
  TPerustietoForm* f = Avaa(TPerustietoForm::tiOpettajat);
  ASSERT_EQ(f->ActiveTab(), TPerustietoForm::tiOpettajat);
  TResTiedotCtrl* grid = f->OptPerus()->ListaCtrl();
  // New and Copy need the action strip, so hiding the lower panels disables both even with a row
  // selected. Delete needs only a selection and the right to change data. Without that right all
  // three are off.
  struct {
    const char* Nimi;
    bool Oikeus, Valittu, Ala;
    bool Uusi, Kopioi, Poista;
  } tapaukset[] = {
      {"nothing selected", true, false, true, true, false, false},
      {"a row selected", true, true, true, true, true, true},
      {"lower panels hidden", true, true, false, false, false, true},
      {"no right to change data", false, true, true, false, false, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FSaaMuuttaa = t.Oikeus;
    TSafeTList valinta;
    if (t.Valittu) valinta.Add(FKoulu->Opettajat()->Items(0));
    // The selection is set in every round, also when it is empty, so that a row selected in an
    // earlier case is not carried over.
    grid->SetValitutOliot(&valinta);
    // The click flips the switch, so it is made only when the present state differs from the
    // wanted one. The state carries over from one case to the next.
    if (f->MenuSyotto()->Checked() != t.Ala) f->MenuSyottoClick(f);
    f->ToiminnotMenuClick(nullptr);
    EXPECT_EQ(f->piUusi()->Enabled(), t.Uusi);
    EXPECT_EQ(f->piKopioi()->Enabled(), t.Kopioi);
    EXPECT_EQ(f->piPoista()->Enabled(), t.Poista);
  }
  // Without a panel (the grid templates' tab) nothing is offered.
  FSaaMuuttaa = true;
  // The right to change data was given back just before this, so the missing panel is the only
  // thing left that can disable the items.
  f->Tabi()->SetActivePageIndex(TPerustietoForm::tiRungot);
  f->ToiminnotMenuClick(nullptr);
  EXPECT_FALSE(f->piUusi()->Enabled());
  EXPECT_FALSE(f->piPoista()->Enabled());
}

TEST_F(PerustietoFormTest, CopyAndSelectAllFollowTheActionStripsFocus) {
  TPerustietoForm* f = Avaa();
  // The stored state starts off and is applied at every refresh.
  EXPECT_FALSE(f->ActionStatus());
  EXPECT_FALSE(f->KopioiAction()->Enabled());
  f->MuutaActionListStatus(true);
  EXPECT_TRUE(f->KopioiAction()->Enabled());
  EXPECT_TRUE(f->SelAllAction()->Enabled());
  f->MuutaActionListStatus(false);
  EXPECT_FALSE(f->SelAllAction()->Enabled());
  // A refresh applies the stored state again. It must keep the action off here, not turn it back
  // on.
  f->OnAfterChange(nullptr);
  EXPECT_FALSE(f->KopioiAction()->Enabled());
}

// The copy and select-all keys belong to the edit fields while the focus
// is in the action strip and to the window again once it leaves.
TEST_F(PerustietoFormTest, CopyAndSelectAllComeBackWhenTheFocusLeavesTheActionStrip) {
  TPerustietoForm* f = Avaa(TPerustietoForm::tiOpettajat);
  TCustomPerusTietoEdit* p = f->OptPerus();
  // The focus follows clicks and keys only in an active window, so this has to come before the
  // first click.
  perustietotesti::Aktivoi(f);
  ASSERT_TRUE(p && p->UusiNappi() && p->UusiNappi()->Enabled());
  // Clicking New moves the focus into the action strip. The assertion after it confirms this, so
  // that the disabled actions are put down to the focus.
  syote::Klikkaa(p->UusiNappi());
  ASSERT_TRUE(p->ToimintoPanel()->ContainsControl(f->ActiveControl()));
  EXPECT_FALSE(f->KopioiAction()->Enabled());
  EXPECT_FALSE(f->SelAllAction()->Enabled());
  syote::Klikkaa(p->ListaCtrl());
  ASSERT_FALSE(p->ToimintoPanel()->ContainsControl(f->ActiveControl()));
  EXPECT_TRUE(f->KopioiAction()->Enabled());
  EXPECT_TRUE(f->SelAllAction()->Enabled());
  // Into a field of the strip and on between its fields: off throughout.
  syote::Klikkaa(p->FirstEdit()->RowControl(0));
  EXPECT_FALSE(f->KopioiAction()->Enabled());
  // Tab moves on to another control of the same strip. Leaving one field for the next must not
  // switch the window's actions on in passing.
  syote::Nappain(f, Qt::Key_Tab);
  ASSERT_TRUE(p->ToimintoPanel()->ContainsControl(f->ActiveControl()));
  EXPECT_FALSE(f->KopioiAction()->Enabled());
  EXPECT_FALSE(f->SelAllAction()->Enabled());
}

TEST_F(PerustietoFormTest, ADesktopOfAtMost1024x768StartsMaximised) {
  TPerustietoForm* f = Avaa();
  // Either dimension is enough: a desktop of 1920 by 768 starts maximised, while one of 1280 by
  // 1024 gets the 1200 by 800 window at the top left corner.
  const bool pieni = Screen->Width() <= 1024 || Screen->Height() <= 768;
  EXPECT_EQ(f->WindowState() == wsMaximized, pieni);
  if (!pieni) {
    EXPECT_EQ(f->Left(), 0);
    EXPECT_EQ(f->Top(), 0);
    EXPECT_EQ(f->Width(), 1200);
    EXPECT_EQ(f->Height(), 800);
  }
  // The minimum size holds in both cases, so it is checked outside the branch.
  EXPECT_EQ(f->Constraints().MinWidth(), 615);
  EXPECT_EQ(f->Constraints().MinHeight(), 400);
}

// Each resource tab at 96 dpi: the panel fills its tab, the action strip
// lies at the bottom with the edit group 470 wide, and the fields sit in
// their rows. Kept as PNGs in the render folder.
TEST_F(PerustietoFormTest, TheResourceTabsRenderWithTheirEditFieldsInPlace) {
  TPerustietoForm* f = Avaa();
  // On a small desktop the window opens maximised. It is returned to normal first so that the
  // fixed bounds take effect and the pixel positions below hold on any screen.
  f->SetWindowState(wsNormal);
  f->SetBounds(0, 0, 1200, 800);
  const QString dir = qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR")
                                                                       : testsupport::TempDir();
  QDir().mkpath(dir);
  struct {
    int Tabi;
    const char* Nimi;
  } tabit[] = {{TPerustietoForm::tiOppilaat, "opiskelijat"},
               {TPerustietoForm::tiLuokat, "luokat"},
               {TPerustietoForm::tiOpettajat, "opettajat"},
               {TPerustietoForm::tiHuoneet, "opetustilat"},
               {TPerustietoForm::tiMuut, "muut"}};
  for (const auto& t : tabit) {
    SCOPED_TRACE(t.Nimi);
    ASSERT_TRUE(f->ValitseTabi(t.Tabi));
    Application->ProcessMessages();
    TCustomPerusTietoEdit* p = f->GetPerusTietoEdit(t.Tabi);
    TTabSheet* sivu = f->Sivu(t.Tabi);
    EXPECT_EQ(p->Width(), sivu->ClientWidth());
    EXPECT_EQ(p->Height(), sivu->ClientHeight());
    EXPECT_EQ(p->ToimintoPanel()->Top() + p->ToimintoPanel()->Height(), p->ClientHeight());
    EXPECT_EQ(p->EditGroup()->Width(), 470);
    // The list has to end exactly where the action strip begins, with neither a gap nor an
    // overlap.
    EXPECT_EQ(p->ListaCtrl()->Top() + p->ListaCtrl()->Height(), p->ToimintoPanel()->Top());
    // The info panel fills the strip beside the edit panel, 3 pixels down.
    const TRect info = p->InfoPanel()->BoundsRect();
    EXPECT_EQ(info.Left, 590);
    EXPECT_EQ(info.Top, 3);
    EXPECT_EQ(info.Right, p->ToimintoPanel()->ClientWidth());
    EXPECT_EQ(info.Bottom, p->ToimintoPanel()->ClientHeight());

    TBitmap b;
    f->PaintTo(b);
    const QImage kuva = b.ToImage();
    kuva.save(dir + QStringLiteral("/perustiedot_") + QString::fromLatin1(t.Nimi) + QStringLiteral(".png"));
    ASSERT_FALSE(kuva.isNull());
    // The action strip is button-face grey where no control lies: just
    // right of the buttons, above the group's bottom.
    const TPoint piste = p->ToimintoPanel()->ClientToScreen(TPoint(4 + 470 + 6 + 100 + 4, 120));
    // The sample point is given in the strip's coordinates (x = 4 + 470 + 6 + 100 + 4 = 584, y =
    // 120). The picture is of the whole form, so the point is converted through screen coordinates
    // to the form's own.
    const TPoint ikkunassa = f->ScreenToClient(piste);
    // QImage keeps red in the high colour byte, while ColorToRGB gives it in the low one, so red
    // and blue are swapped before comparing: 0x112233 becomes 0x332211. The mask removes the alpha
    // byte from the pixel.
    EXPECT_EQ(kuva.pixel(ikkunassa.X, ikkunassa.Y) & 0xFFFFFF,
              static_cast<uint32_t>(ColorToRGB(clBtnFace) & 0xFF) << 16 |
                  (ColorToRGB(clBtnFace) & 0xFF00) | ((ColorToRGB(clBtnFace) >> 16) & 0xFF));
  }
  // The rows of the fields.
  EXPECT_EQ(f->OppPerus()->OppSukuNimiEdit()->Left(), 8);
  EXPECT_EQ(f->OppPerus()->OppSukuNimiEdit()->Top(), 18);
  EXPECT_EQ(f->OppPerus()->OppEtuNimiEdit()->Left(), 154);
  // The name fields are spaced 146 apart (8, 154, 300). The last field's width is written as right
  // edge minus left edge, 462 - 300 = 162, so it ends 8 short of the 470 wide edit group.
  EXPECT_EQ(f->OppPerus()->LkBox()->Left(), 300);
  EXPECT_EQ(f->OppPerus()->LkBox()->Width(), 462 - 300);
  EXPECT_EQ(f->OptPerus()->OptSukunimiEdit()->Left(), 144);
  EXPECT_EQ(f->OptPerus()->OptEtunimiEdit()->Left(), 290);
  EXPECT_EQ(f->HnePerus()->HneNimiEdit()->Left(), 144);
  EXPECT_EQ(f->HnePerus()->HneNimiEdit()->Width(), 462 - 144);
  EXPECT_EQ(f->LkPerus()->LkAsteEdit()->Top(), 58);
  EXPECT_EQ(f->LkPerus()->LkSeliteEdit()->Left(), 154);
  EXPECT_EQ(f->MuuPerus()->MuuResNimiEdit()->Left(), 144);
}

}  // namespace perustietoformtest

namespace perustietoformtest {

// ---- the panels' questions

TEST_F(PerustietoFormTest, RefusedDeletionsAreToldByTheGridsObjectType) {
  TPerustietoForm* f = Avaa();
  struct TCase {
    int Tyyppi;
    const char* Alku;
  };
  // Only the beginning of each message is compared, so the text after it can change without
  // breaking the test.
  for (const TCase& c : {TCase{50, "Kurssia ei voitu poistaa. Tarkista, että kurssin kaikki ryhmät on ensin poistettu."},
                         TCase{11, "Luokkaa ei voitu poistaa."},
                         TCase{86, "Kiertotuntikaaviota ei voitu poistaa. Tarkista, ettei kiertotuntikaavion"}}) {
    SCOPED_TRACE(c.Tyyppi);
    // The answer is tied to the dialog's title. A fresh one is queued for each type, since one
    // answer serves one dialog.
    const auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Virhe poistettessa"), 'O');
    f->ShowErrorMessage(c.Tyyppi);
    EXPECT_TRUE(k->Teksti.startsWith(QString::fromUtf8(c.Alku)));
    EXPECT_EQ(k->Ikoni, 32515);
  }
  // A refused teacher deletion shows nothing (the script holds no answer).
  f->ShowErrorMessage(vakrityyppi::Opettaja);
  // Every queued answer must have been used by now. The report in the failure text shows what the
  // script still holds.
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(PerustietoFormTest, OnlyYesWithTheBoxTickedStopsTheQuestionsOfThatKind) {
  TPerustietoForm* f = Avaa();
  // The last argument lists the check boxes to tick, here the first one. Ticking it together with
  // No shows that the tick alone changes nothing.
  auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Varmista kurssin lyhenteen muutos"), 'N', {0});
  EXPECT_EQ(f->VarmistaMuutos(1, nullptr), -1);
  EXPECT_TRUE(k->Teksti.contains(QStringLiteral("Haluatko varmasti vaihtaa kurssin lyhenteen?")));
  EXPECT_TRUE(f->CheckVarmistaMuutos(1)) << "No never stops the questions";
  k = perustiedottest::Vastaa(FScript, QStringLiteral("Varmista kurssin lyhenteen muutos"), 'Y', {0});
  // The results tell the cases apart: -1 for No, 1 for Yes with the box ticked, 0 for Yes without
  // it and 6 when the question is switched off and no dialog opens.
  EXPECT_EQ(f->VarmistaMuutos(1, nullptr), 1);
  EXPECT_EQ(f->VarmistaMuutos(1, nullptr), 6) << "not asked again";
  k = perustiedottest::Vastaa(FScript, QStringLiteral("Varmista kurssin koodin muutos"), 'Y');
  EXPECT_EQ(f->VarmistaMuutos(2, nullptr), 0) << "the code question is still asked";
  f->Close();
  // The new window has its own flags and takes them from the school, so kind 1 stays silent here
  // although it was switched off in the window now closed.
  TPerustietoForm* uusi = Avaa();
  EXPECT_EQ(uusi->VarmistaMuutos(1, nullptr), 6) << "kept for the school in a new window";
  EXPECT_TRUE(uusi->CheckVarmistaMuutos(4));
}

TEST_F(PerustietoFormTest, ABusyResourceOfAGroupIsAskedAboutOnceAndLeavesTheCountedList) {
  TPerustietoForm* f = Avaa();
  TRyhma* ryhma = nullptr;
  TResurssi* varattu = nullptr;
  // Fills both pointers by reference with a group and a teacher who is already busy at the group's
  // time. Nothing below makes sense without such a pair, so the test stops if none is found.
  ASSERT_TRUE(perustiedottest::VarattuOpettaja(FKoulu, ryhma, varattu));
  // The group's own teachers come as a list this test owns. Its first entry serves below as the
  // resource that is not in conflict.
  std::unique_ptr<TSafeTList> omat = ryhma->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
  TSafeTList tyhja;
  EXPECT_EQ(f->KysyPaallekkaisyys(ryhma, &tyhja), 6) << "an empty list asks nothing";
  struct TCase {
    char Nappi;
    int Tulos;
  };
  for (const TCase& c : {TCase{'C', -2}, TCase{'N', -1}, TCase{'Y', 0}}) {
    SCOPED_TRACE(c.Nappi);
    // Built anew for every answer, because the call removes the busy resource from the list it is
    // given.
    TSafeTList lista;
    lista.Add(VakriItem(varattu));
    lista.Add(omat->Items(0));
    const auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Resurssien tallennus"), c.Nappi);
    EXPECT_EQ(f->KysyPaallekkaisyys(ryhma, &lista), c.Tulos);
    EXPECT_TRUE(k->Teksti.contains(ryhma->Caption()));
    // The removal happens whatever the answer, Cancel and No included. Of the two entries, only
    // the group's own teacher remains, so the count is 1.
    EXPECT_EQ(lista.IndexOf(VakriItem(varattu)), -1) << "the busy one left the counted list";
    EXPECT_EQ(lista.Count(), 1);
  }
  // Switched off in this window: no question, the resources as entered.
  f->SetCheckVarmistaMuutos(4, false);
  TSafeTList lista;
  lista.Add(VakriItem(varattu));
  // The flag is looked at before the list: even with a busy teacher in it the result is 6, the
  // same as for an empty list. No answer is queued, so no dialog is expected.
  EXPECT_EQ(f->KysyPaallekkaisyys(ryhma, &lista), 6);
}

}  // namespace perustietoformtest

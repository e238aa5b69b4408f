/*
 * Drives a tabbed picker window for a school's classes, teachers, rooms, staff, students and
 * groups, and checks what a pick hands back. A test sets the tab mask and the wanted kind, lets
 * the window initialise, places a selection or highlight in the active grid and fires the pick;
 * the outcome is then read from the modal result, the first object, the result list and the text
 * line. Modal runs queue their handler in the script before showing the window. One fixture works
 * without a registry session, the other signs in to a fake registry server so that the student
 * grid can be narrowed.
 */
#include "vakri/trays/VakriHaeForm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "support/KayttajanSyote.h"
#include "support/VakriTestiPalvelut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/InfoGridTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"

class VakriHaeFormTest : public TarjotinPalvelinTesti {
 protected:
  // The base goes first because K() supplies the school given to the window. Init is left to the
  // test, which must choose the mask and kind before it.
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    Form = std::make_unique<THaeForm>();
    Form->SetKoulu(K());
  }
  // Destroys the window while the base fixture's school, which it was given, still exists.
  void TearDown() override {
    Form.reset();
    TarjotinPalvelinTesti::TearDown();
  }
  // The window as the caller leaves it before showing it.
  void Alusta(const QString& Nakyvat, uint8_t HakuLaji) {
    Form->SetNakyvat(Nakyvat);
    Form->SetHakuLaji(HakuLaji);
    Form->Init();
    // Calls the show handler directly, so most tests need no visible window.
    Form->FormShow();
  }
  std::unique_ptr<THaeForm> Form;
};

// Mask positions do not follow tab order: the first character governs teachers, the second
// classes, the sixth students and the seventh groups. A missing character counts as shown for the
// first six, so "01" hides just the teachers, while groups need an explicit 1.
TEST_F(VakriHaeFormTest, TheMaskShowsTheTabsOfItsKinds) {
  struct Tapaus {
    const char* Maski;
    std::vector<THaeLaji> Nakyvat;
  } tapaukset[] = {
      {"111111", {hlLuokat, hlOpettajat, hlHuoneet, hlHenkilot, hlMuut, hlOpiskelijat}},
      {"", {hlLuokat, hlOpettajat, hlHuoneet, hlHenkilot, hlMuut, hlOpiskelijat}},
      {"010001", {hlLuokat, hlOpiskelijat}},
      {"100000", {hlOpettajat}},
      {"0000001", {hlRyhmat}},
      {"01", {hlLuokat, hlHuoneet, hlHenkilot, hlMuut, hlOpiskelijat}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Maski);
    // A new window per mask, so no tab or grid from the previous case can satisfy the checks.
    Form = std::make_unique<THaeForm>();
    Form->SetKoulu(K());
    Alusta(QString::fromLatin1(t.Maski), 0);
    for (int l = hlLuokat; l <= hlRyhmat; ++l) {
      const bool nakyy = std::find(t.Nakyvat.begin(), t.Nakyvat.end(), l) != t.Nakyvat.end();
      EXPECT_EQ(Form->Sivu(static_cast<THaeLaji>(l))->TabVisible(), nakyy) << l;
      // A hidden tab has no grid at all, so callers of Ctrl must expect null for it.
      EXPECT_EQ(Form->Ctrl(static_cast<THaeLaji>(l)) != nullptr, nakyy) << l;
    }
    // HakuLaji 0 asks for classes; without them the first shown tab.
    EXPECT_EQ(Form->HaeTabs->ActivePage(), Form->Sivu(t.Nakyvat.front()));
  }
}

TEST_F(VakriHaeFormTest, TheTabOfHakuLajiWithItsListTagAndPreselection) {
  TSafeTList kohteet;
  kohteet.Add(VakriItem(FKoulut->Hne[1]));
  // Given before Init, so that the room is already selected when the window comes up.
  Form->SetHakuKohteet(&kohteet);
  Alusta(QStringLiteral("111111"), 2);
  EXPECT_EQ(Form->HaeTabs->ActivePage(), Form->SivuHuoneet);
  EXPECT_EQ(Form->HaeTabs->ActivePage()->Tag(), 2);
  EXPECT_EQ(Form->AktCtrl(), Form->Ctrl(hlHuoneet));
  EXPECT_EQ(Form->AktCtrl()->Oliot()->Count(), 3);
  ASSERT_EQ(Form->AktCtrl()->ValitutOliot()->Count(), 1);
  EXPECT_EQ(VakriOlio(Form->AktCtrl()->ValitutOliot()->Items(0)), FKoulut->Hne[1]);
  EXPECT_TRUE(Form->btnOK->Enabled());

  // Naytettavat replaces every tab's list.
  TSafeTList naytettavat;
  naytettavat.Add(VakriItem(FKoulut->Opp[3]));
  Form->SetNaytettavat(&naytettavat);
  // Drops the room from the first half, since the same window is initialised again with a student
  // list.
  Form->SetHakuKohteet(nullptr);
  Alusta(QStringLiteral("010001"), 5);
  EXPECT_EQ(Form->HaeTabs->ActivePage()->Tag(), 5);
  EXPECT_EQ(Form->AktCtrl()->Oliot()->Count(), 1);
  // The class tab holds the student too: the given list is taken as it is, without sorting its
  // objects by kind.
  EXPECT_EQ(Form->Ctrl(hlLuokat)->Oliot()->Count(), 1);
}

// The pick by the button (Sender the button) and by Enter or a double click
// (Sender the grid), on the teachers' tab of four rows: the names follow
// the grid's selection order, the first of it is HakuRes.
TEST_F(VakriHaeFormTest, ThePickedObjectsTheFirstAndTheNames) {
  // Tulos is the expected modal result, 0 meaning the window stays open. With no selection and no
  // highlight the two senders part: Enter leaves 0, the button closes with 1, an empty text and a
  // null HakuRes.
  struct Tapaus {
    const char* Nimi;
    std::vector<int> Valitut;
    int Korostettu;  // -1 none
    bool Gridista;
    bool Lyh;
    int Tulos;
    const char* Hakurivi;  // nullptr: the selected rows' names
  } tapaukset[] = {
      {"all by button", {0, 1, 2, 3}, -1, false, false, 1, "*"},
      {"all by Enter", {0, 1, 2, 3}, -1, true, false, 1, nullptr},
      {"some", {2, 0}, -1, false, false, 1, nullptr},
      {"short captions", {1}, -1, false, true, 1, "OPE1"},
      {"highlight only", {}, 3, true, false, 1, nullptr},
      {"nothing by Enter", {}, -1, true, false, 0, nullptr},
      {"nothing by button", {}, -1, false, false, 1, ""},
  };
  Alusta(QStringLiteral("100000"), 1);
  TNaytaTiedotCtrl* c = Form->AktCtrl();
  ASSERT_EQ(c->Oliot()->Count(), 4);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Selection and highlight both survive from the previous case in the shared grid, so both are
    // set afresh.
    c->PoistaValinnat();
    c->SetKorostettuRivi(t.Korostettu);
    TSafeTList valitut;
    for (int r : t.Valitut) valitut.Add(c->Oliot()->Items(r));
    c->SetValitutOliot(&valitut);
    Form->SetHaeLyhCap(t.Lyh);
    Form->SetHakurivi(QString());
    // The sender alone decides between the two paths: the same four selected rows give "*" from
    // the button but four names from the grid.
    Form->HaeBtnClick(t.Gridista ? static_cast<TObject*>(c) : Form->btnOK);
    EXPECT_EQ(Form->ModalResult(), t.Tulos);
    if (t.Tulos == 0) {
      // The case before this one left row 3 as the result, so null also shows that the old pick
      // was dropped.
      EXPECT_EQ(Form->HakuRes(), nullptr);
      continue;
    }
    // The highlighted row stands in for an empty selection, also as HakuRes.
    std::vector<TVakriBaseClass*> odotetut;
    if (t.Korostettu >= 0) odotetut.push_back(VakriOlio(c->Oliot()->Items(t.Korostettu)));
    // Read back from the grid instead of from t.Valitut, so {2, 0} is compared in whatever order
    // the grid keeps. In the highlight case the total must stay 1, so the click may not add that
    // row to the selection as well.
    for (int i = 0; i < c->ValitutOliot()->Count(); ++i) odotetut.push_back(VakriOlio(c->ValitutOliot()->Items(i)));
    ASSERT_EQ(Form->HakuTulokset()->Count(), static_cast<int>(odotetut.size()));
    EXPECT_EQ(Form->HakuRes(), odotetut.empty() ? nullptr : odotetut.front());
    QStringList nimet;
    for (TVakriBaseClass* o : odotetut) nimet << o->LongCaption();
    EXPECT_EQ(Form->Hakurivi(), t.Hakurivi ? QString::fromUtf8(t.Hakurivi) : nimet.join(QLatin1Char(',')));
    // Without this the 1 of a closing case would still stand when "nothing by Enter" expects 0.
    Form->SetModalResult(0);
  }
}

TEST_F(VakriHaeFormTest, AnEmptyTabKeepsTheWindowOpen) {
  TSafeTList tyhja;
  Form->SetNaytettavat(&tyhja);
  Alusta(QStringLiteral("0000001"), 10);
  ASSERT_EQ(Form->AktCtrl()->Oliot()->Count(), 0);
  EXPECT_FALSE(Form->btnOK->Enabled());
  // The handler is called directly although the button is disabled, so it has to refuse an empty
  // tab by itself. On a tab with rows the same click with nothing selected gives 1.
  Form->HaeBtnClick(Form->btnOK);
  EXPECT_EQ(Form->ModalResult(), 0);
}

TEST_F(VakriHaeFormTest, StudentsGiveTheirClassesOnceEach) {
  TRyhma* toinen = static_cast<TRyhma*>(K()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1B"), QString()));
  // Student 1 moves to 1B while 2 and 4 stay in 1A, giving three students but two classes.
  Opp(1)->SetMainRyhma(toinen);
  Form->SetHaeOppLk(true);
  Alusta(QStringLiteral("000001"), 5);
  TNaytaTiedotCtrl* c = Form->AktCtrl();
  TSafeTList valitut;
  for (int i : {1, 2, 4}) valitut.Add(VakriItem(Opp(i)));
  c->SetValitutOliot(&valitut);
  Form->HaeBtnClick(Form->btnOK);
  // Classes come in order of first appearance: student 1 gives 1B, student 2 gives 1A, and student
  // 4 repeats 1A and adds nothing.
  EXPECT_EQ(Form->Hakurivi(), QStringLiteral("1B,1A"));
  // The folding into classes touches the text alone; the result list still holds the students.
  EXPECT_EQ(Form->HakuTulokset()->Count(), 3);
  EXPECT_EQ(Form->HakuRes(), Opp(1));
}

TEST_F(VakriHaeFormTest, ShownModallyTheCloseButtonGivesSevenAndAPickOne) {
  Alusta(QStringLiteral("111111"), 1);
  // Queued before ShowModal, which does not return until the handler has closed the window.
  FScript.ExpectModal(QStringLiteral("Hae"), [](TCustomForm& f) {
    static_cast<THaeForm&>(f).btnSulje->Click();
    return f.ModalResult();
  });
  EXPECT_EQ(Form->ShowModal(), 7);
  FScript.ExpectModal(QStringLiteral("Hae"), [](TCustomForm& f) {
    auto& h = static_cast<THaeForm&>(f);
    // Highlights without selecting, so the Enter action has to take the highlighted row as the
    // pick.
    h.AktCtrl()->SetKorostettuRivi(0);
    h.Enter->Execute();
    return f.ModalResult();
  });
  EXPECT_EQ(Form->ShowModal(), 1);
  EXPECT_EQ(Form->HakuRes(), FKoulut->Ope[0]);
  EXPECT_EQ(Form->Hakurivi(), FKoulut->Ope[0]->LongCaption());
}

TEST_F(VakriHaeFormTest, TheSharedInstanceIsForgottenWhenDestroyed) {
  THaeForm* a = JaettuHaeForm();
  EXPECT_EQ(JaettuHaeForm(), a);
  delete a;
  // The shared pointer must have been cleared by the delete, or this would return a dead window.
  // The new address is not compared with the old one, as the allocator may reuse it.
  THaeForm* b = JaettuHaeForm();
  ASSERT_NE(b, nullptr);
  delete b;
}

// A kept window builds its columns anew at each use, from the layout the
// school then has: a layout of its own for the classes, naming the
// abbreviation only, leaves the other columns out.
TEST_F(VakriHaeFormTest, AKeptWindowBuildsItsColumnsFromTheSchoolsLayoutAtEachUse) {
  Alusta(QStringLiteral("111111"), 0);
  TNaytaTiedotCtrl* luokat = Form->Ctrl(hlLuokat);
  ASSERT_NE(luokat, nullptr);
  auto sarakkeet = [&] {
    QStringList c;
    for (int i = 0; i < luokat->SarakeCount(); ++i) c << luokat->Sarake(i)->Caption();
    return c;
  };
  // Guards the final check: the default layout has this column, so its absence later comes from
  // the new layout.
  ASSERT_TRUE(sarakkeet().contains(QStringLiteral("Erityisluokka"))) << sarakkeet().join(QLatin1Char(',')).toStdString();
  // The layout record: its length, the column, its width and its place.
  QByteArray oma;
  // Four 16-bit values, low byte first, make 8 bytes, which is what the leading 8 states. For
  // example 10200 is 0x27D8 and is stored as D8 27.
  for (int v : {8, 10200, 60, 100}) {
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    oma += static_cast<char>(u & 0xFF);
    oma += static_cast<char>(u >> 8);
  }
  K()->SetNaytaLktSarStr(oma);
  Alusta(QStringLiteral("111111"), 0);
  // The same pointer also means the lambda, which reads through luokat, still looks at a live
  // grid.
  EXPECT_EQ(Form->Ctrl(hlLuokat), luokat) << "the window keeps its grids";
  EXPECT_EQ(sarakkeet(), QStringList{QStringLiteral("Lyh.")});
}

// Rendered at 96 dpi on each of the seven tabs. Without a registry session
// no grid can be narrowed by a registry search: no search label, the tabs
// down to 4 pixels above the buttons.
TEST_F(VakriHaeFormTest, RendersTheSevenTabs) {
  // Gives the groups tab a row, as every tab is later required to have some.
  K()->CreateRyhma(vakrityyppi::Ryhma, Oma().Ku, QStringLiteral("MA1.1"), QString());
  K()->HandleChanges();
  // The groups tab is asked for with 10, not 6, so the kind numbers have a gap after the students.
  const struct {
    uint8_t HakuLaji;
    const char* Tiedosto;
  } tabit[] = {{0, "hae_luokat.png"}, {1, "hae_opettajat.png"}, {2, "hae_tilat.png"}, {3, "hae_henkilot.png"},
               {4, "hae_muut.png"},   {5, "hae_opiskelijat.png"}, {10, "hae_ryhmat.png"}};
  const int sb = GetSystemMetrics(SM_CXVSCROLL);
  for (const auto& t : tabit) {
    SCOPED_TRACE(t.Tiedosto);
    Form->SetNakyvat(QStringLiteral("1111111"));
    Form->SetHakuLaji(t.HakuLaji);
    Form->Init();
    QImage kuva;
    FScript.ExpectModal(QStringLiteral("Hae"), [&](TCustomForm& f) {
      auto& h = static_cast<THaeForm&>(f);
      // Lets pending layout and paint events run before the picture is taken.
      Application->ProcessMessages();
      kuva = f.Widget()->grab().toImage();
      EXPECT_GE(f.ClientWidth(), 400 + sb + 8);
      EXPECT_LE(f.ClientWidth(), 800 + sb + 8);
      EXPECT_EQ(h.AlaPaneeli->Top() + h.AlaPaneeli->Height(), f.ClientHeight());
      EXPECT_FALSE(h.SelkarHakuLbl->Visible());
      EXPECT_EQ(h.HaeTabs->Height(), h.AlaPaneeli->Top() - 4);
      // The grid fills its tab and has rows.
      EXPECT_GT(h.AktCtrl()->Width(), 380);
      EXPECT_GT(h.AktCtrl()->Oliot()->Count(), 0);
      h.btnSulje->Click();
      return f.ModalResult();
    });
    Form->ShowModal();
    // Still null if the handler never ran or the grab failed; reading a pixel below needs a real
    // image.
    ASSERT_FALSE(kuva.isNull());
    EXPECT_TRUE(kuva.save(TarjotinKuvaPolku(QString::fromLatin1(t.Tiedosto))));
    // The button panel's face below the tabs, at the left edge.
    EXPECT_GT(qGray(kuva.pixel(2, Form->AlaPaneeli->Top() + 2)), 150);
  }
}

// Each grid's header carries the sort arrows and the column chooser
// (text 192), which offers the families of the shown tabs and opens on the
// active tab's page; the chooser's pages follow the tabs' order.
TEST_F(VakriHaeFormTest, TheHeaderMenuOpensTheColumnChooserOnTheActiveTabsPage) {
  testsupport::TVakriTestiPalvelut palvelut;
  // Declared after palvelut, so the scope ends before the services it refers to.
  TVakriPalvelutScope scope{palvelut};
  QStringList perheet;
  int tabi = -1;
  // Takes the place of the chooser dialog: it notes the opening page and the distinct families in
  // order of appearance, then answers as if cancelled.
  palvelut.OnNaytaSarakeValitsin = [&](TSarakeValitsin& v) {
    tabi = v.AktiivinenTabi;
    perheet.clear();
    for (int i = 0; v.ValittavatLista && i < v.ValittavatLista->Count(); ++i) {
      // The third field names the family; shorter entries are passed over.
      const QStringList osat = SarakeKatalogiKentat(v.ValittavatLista->Strings(i));
      if (osat.size() > 2 && !perheet.contains(osat[2])) perheet << osat[2];
    }
    v.Ok = false;
  };
  const struct {
    const char* Maski;
    uint8_t HakuLaji;
    // The page counts shown tabs, not kinds: with "010001" students are kind 5 but page 1, right
    // after the classes.
    int Sivu;
    QStringList Perheet;
  } tapaukset[] = {
      {"111111", 0, 0, {"Luokat", "Opettajat", "Opetustilat", "Henkilökunta", "Muut resurssit", "Opiskelijat"}},
      {"111111", 2, 2, {"Luokat", "Opettajat", "Opetustilat", "Henkilökunta", "Muut resurssit", "Opiskelijat"}},
      {"010001", 5, 1, {"Luokat", "Opiskelijat"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE((QString::fromLatin1(t.Maski) + QString::number(t.HakuLaji)).toStdString());
    Form = std::make_unique<THaeForm>();
    Form->SetKoulu(K());
    Alusta(QString::fromLatin1(t.Maski), t.HakuLaji);
    THeaderControl* h = Form->AktCtrl()->Header();
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->Images(), nullptr);
    ASSERT_NE(h->PopupMenu(), nullptr);
    TMenuItem* valitse = nullptr;
    // The item is found by its tag, so a changed caption fails in the caption check and not as a
    // missing item.
    for (int i = 0; i < h->PopupMenu()->Items()->Count(); ++i)
      if (h->PopupMenu()->Items()->Items(i)->Tag() == 100) valitse = h->PopupMenu()->Items()->Items(i);
    ASSERT_NE(valitse, nullptr);
    EXPECT_EQ(valitse->Caption(), QStringLiteral("Valitse näkyvät sarakkeet..."));
    // Reset so that a click which opens no chooser cannot pass on the previous case's page.
    tabi = -1;
    valitse->Click();
    EXPECT_EQ(tabi, t.Sivu);
    EXPECT_EQ(perheet, t.Perheet);
  }
}

namespace {

// Each id is packed into a single byte, so ids must stay within 0 to 255; {15} becomes one byte
// 0x0F.
QByteArray HaeOikeudet(const QByteArray& Kanta, std::initializer_list<int> Idt) {
  QByteArray r;
  for (int id : Idt) r += static_cast<char>(id);
  return infogridtest::L16(Kanta) + infogridtest::L16(r);
}

}  // namespace

// The demo school's students with a registry session on the fake registry
// server, whose student cards carry a first name in field 2 and the
// student's identifier in field 40000.
class VakriHaeFormRekisteriTest : public infogridtest::InfoGridTest {
 protected:
  // Must stay above the scope: members are built in this order and destroyed in reverse.
  testsupport::TVakriTestiPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  void SetUp() override {
    InfoGridTest::SetUp();
    // A fatal assertion in the base returns from the base's SetUp alone, so the failure has to be
    // checked here.
    if (HasFatalFailure()) return;
    const int portti = FReg.StartTcp();
    FStore = &TFakeCardStore::Install(FReg);
    FReg.SetReply("EVNT", "ok");
    fakesearch::Install(FReg, *FStore);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "OppHenk"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FSelkar->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    SetSelkarTalk(FSelkar.get());
    SetClientKannat(&FKannat);
    // User card 12 links to group card 3, which carries the rights. Both must be stored before
    // ReadOikeudet fetches them for the logged user.
    FStore->Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({3})}});
    FStore->Put("groups", 3, {{1, "ryhma"}, {1000, HaeOikeudet("opphenk", {15})}});
    FSelkar->Oikeudet()->SetLoggedUser(12);
    FSelkar->Oikeudet()->ReadOikeudet();
    TSafeTList* opp = FKoulu->Oppilaat();
    for (int i = 0; i < opp->Count(); ++i) {
      auto* o = static_cast<TOppilas*>(opp->Items(i));
      if (o->SelkarKorttiNro() <= 0) continue;
      // The students at index 0 and 2 are named Aino and the rest Eino, so a search on field 2 has
      // exactly two hits.
      FStore->Put("OppHenk", o->SelkarKorttiNro(),
                  {{2, i == 0 || i == 2 ? "Aino" : "Eino"}, {40000, o->Tunnistus().toUtf8()}});
    }
    // Both hits need a card number, or the loop above would have skipped them and the search would
    // find fewer.
    ASSERT_GT(Oppilas(0)->SelkarKorttiNro(), 0);
    ASSERT_GT(Oppilas(2)->SelkarKorttiNro(), 0);
  }
  void TearDown() override {
    // The global pointers are cleared before the session they point to is destroyed.
    SetSelkarTalk(nullptr);
    SetClientKannat(nullptr);
    FSelkar.reset();
    FReg.Stop();
    // The setting is shared beyond this fixture, so it is put back to true for the tests that
    // follow.
    IlmoitaPuuttuvatKorttinumerot() = true;
    InfoGridTest::TearDown();
  }

  TFakeRegistryServer FReg;
  TFakeCardStore* FStore = nullptr;
  TClientKannat FKannat;
  // Declared after FKannat, whose address it holds, so it would also be destroyed first.
  std::unique_ptr<TVuDerovuTalk> FSelkar;
};

// The students tab can be narrowed: its label shows above the buttons, a
// click on it asks the registry query and leaves the students found; with
// the search active every row picked with the button gives their names,
// not "*".
TEST_F(VakriHaeFormRekisteriTest, TheRegistrySearchNarrowsTheStudentsAndAllOfThemGiveTheirNames) {
  auto h = std::make_unique<THaeForm>();
  h->SetKoulu(FKoulu);
  h->SetNakyvat(QStringLiteral("000001"));
  h->SetHakuLaji(5);
  h->Init();
  h->Show();
  ASSERT_NE(h->AktCtrl(), nullptr);
  ASSERT_TRUE(h->SelkarHakuLbl->Visible());
  EXPECT_EQ(h->SelkarHakuLbl->Caption(), QStringLiteral("Rajaa Selkarin haulla..."));
  EXPECT_EQ(h->SelkarHakuLbl->Top(), h->AlaPaneeli->Top() - 20);
  EXPECT_EQ(h->HaeTabs->Height(), h->SelkarHakuLbl->Top() - 3);
  // The baseline before narrowing: all rows picked by button still give "*".
  h->AktCtrl()->ValitseKaikki();
  h->btnOK->Click();
  EXPECT_EQ(h->Hakurivi(), QStringLiteral("*"));

  // Queued before the click below, as the query opens while the click is handled. K2 asks for
  // field 2, the first name.
  Kirjoita(QStringLiteral("Rajaa Selkarin haulla (") + FKannat.FindRekByName(QStringLiteral("OppHenk"))->RekisteriNimi() +
               QStringLiteral(")"),
           QStringLiteral("K2=\"Aino\""));
  // One warning is expected if at least one student lacks a card number, however many do, hence
  // the break.
  for (int i = 0; i < FKoulu->Oppilaat()->Count(); ++i)
    if (static_cast<TOppilas*>(FKoulu->Oppilaat()->Items(i))->SelkarKorttiNro() <= 0) {
      Vastaa(QStringLiteral("Varoitus"));
      break;
    }
  syote::Klikkaa(h->SelkarHakuLbl);
  // Every queued answer must have been used, so a query or warning that never appeared fails here.
  ASSERT_TRUE(FScript.Done()) << qPrintable(FScript.Report());
  TSafeTList* rivit = h->AktCtrl()->Oliot();
  ASSERT_EQ(rivit->Count(), 2);
  // The remaining rows keep the school's order: index 0 before index 2.
  EXPECT_EQ(static_cast<TObject*>(rivit->Items(0)), Oppilas(0));
  EXPECT_EQ(static_cast<TObject*>(rivit->Items(1)), Oppilas(2));
  EXPECT_NE(h->SelkarHakuLbl->Caption(), QStringLiteral("Rajaa Selkarin haulla..."));
  h->AktCtrl()->ValitseKaikki();
  h->btnOK->Click();
  EXPECT_EQ(h->Hakurivi(), Oppilas(0)->LongCaption() + QLatin1Char(',') + Oppilas(2)->LongCaption());
}

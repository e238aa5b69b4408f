/*
 * Tests the group grid TRyhmaTiedotCtrl by driving it as a user would and checking what comes out:
 * column numbers, cell texts, menu states, painted pixels and the bytes of the requests sent. The
 * fixture puts the grid on the base fixture's form over its school and sorts the school's groups
 * by whether they have students. A typical test stores a column layout in the school, has the grid
 * build its columns from it, selects groups, and then runs a menu item or paints to a bitmap.
 * Replies of FServer and answers to modal dialogs are queued before the action that needs them,
 * because the dialogs run inside that action. Request checks compare whole byte strings, so field
 * order and lengths count as well as values.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>

#include "InfoGridTestSupport.h"
#include "support/VakriTestiPalvelut.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "controls/PickCode.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "Utils/Locale.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"
#include "vakri/views/VakriVarit.h"

namespace ryhmagridtest {

using namespace ::infogridtest;

namespace {

// Builds one record of the column layout that SetRyhSarStr takes; records are simply joined. A
// positive Leveys is the stored width, 0 still shows the column, and a negative one hides it.
// Column 725 differs: there -150 gives a visible column 150 wide.
QByteArray RyhSarakeTietue(int Nro, int Leveys, int Paikka) { return I16(8) + I16(Nro) + I16(Leveys) + I16(Paikka); }

// Fixture with the grid under test in rg. The base fixture's own grid shares the form and is
// hidden. Tests that create groups or change rivit call SetNakyvaLista again before they rely on
// the rows.
class RyhmaTiedotTest : public InfoGridTest {
 protected:
  void SetUp() override {
    InfoGridTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // code below would go on with a form or school that may not exist.
    if (HasFatalFailure()) return;
    grid->SetVisible(false);
    rg = new TRyhmaTiedotCtrl(form.get());
    rg->SetParent(form.get());
    rg->SetBounds(0, 0, 880, 460);
    // School and base type are set before CreateSarakkeet, because the columns are built from the
    // layout the school keeps. CommandTextsWithTheirOwnDotsGetNoMore sets up its own grid in the
    // same order.
    rg->SetKoulu(FKoulu);
    rg->SetPerusTyyppi(10);
    rg->SetOwnerForm(form.get());
    rg->CreateSarakkeet(QString());
    // Runs before the group VAPAA is created, so that group ends up in neither vector. Tests that
    // use tyhjat[0] count on this: they need a group without students whose course does have
    // selections.
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
      auto* r = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i);
      if (r->Tyyppi() != vakrityyppi::Ryhma) continue;
      (r->OppCount(false) > 0 ? oppilailla : tyhjat).push_back(r);
    }
    // A group without students whose course has no selections either.
    irrallinen = FKoulu->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("VAPAA"), QString());
    NaytaRyhmat();
    // The tests index both vectors with 0 and 1, so two groups of each sort are the least that the
    // demo school must offer.
    ASSERT_GE(oppilailla.size(), 2u);
    ASSERT_GE(tyhjat.size(), 2u);
  }
  // The owner panel shows the teaching groups (the school's list also holds classes).
  void NaytaRyhmat() {
    // The list is rebuilt from nothing, so a repeated call picks up newly created groups without
    // doubling the old rows.
    rivit.Clear();
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
      if (VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i)->Tyyppi() == vakrityyppi::Ryhma) rivit.Add(FKoulu->Ryhmat()->Items(i));
    rg->SetNakyvaLista(&rivit);
  }
  // The selected groups in the grid's selection order.
  std::vector<TRyhma*> Valitut() const {
    // The list holds untyped pointers that were stored as TObject*. They must go back to exactly
    // that type before the dynamic_cast; casting straight from the untyped pointer to TRyhma*
    // would be wrong if the TObject part were not at the start of the object.
    std::vector<TRyhma*> v;
    for (int i = 0; i < rg->ValitutOliot()->Count(); ++i)
      v.push_back(dynamic_cast<TRyhma*>(static_cast<TObject*>(rg->ValitutOliot()->Items(i))));
    return v;
  }
  // Replaces the selection. The list is a local and gone on return, while later steps read the
  // selection back through ValitutOliot(). Each pointer is stored as TObject*, the type Valitut()
  // casts back to.
  void ValitseR(std::initializer_list<TRyhma*> Ryhmat) {
    TSafeTList l;
    for (TRyhma* r : Ryhmat) l.Add(static_cast<TObject*>(r));
    rg->SetValitutOliot(&l);
  }
  std::vector<int> Numerot() const {
    std::vector<int> v;
    for (int i = 0; i < rg->SarakeCount(); ++i) v.push_back(rg->Sarake(i)->Nro());
    return v;
  }
  // Returns null when the grid has no such column. Several tests use that as the proof that a
  // column is hidden or its feature is off.
  TRyhSarake* SarakeNro(int Nro) const {
    for (int i = 0; i < rg->SarakeCount(); ++i)
      if (rg->Sarake(i)->Nro() == Nro) return rg->Sarake(i);
    return nullptr;
  }
  // Calls the menu's opening handler directly. Enabled, Visible and Checked are worked out there,
  // so it has to run after a change of selection, group data or rights and before the item states
  // are read.
  void Popup() { rg->MenuPopup(rg->MainMenu()); }

  TRyhmaTiedotCtrl* rg = nullptr;
  TSafeTList rivit;
  TRyhma* irrallinen = nullptr;
  std::vector<TRyhma*> oppilailla, tyhjat;
};

// The change record of the class-wise switch, written apart from the
// client's builder: per group an object header and field 107's text.
QByteArray LuokittainTietue(const std::vector<TRyhma*>& Ryhmat, const QByteArray& Arvo) {
  // Per group: byte 1, the Idx, byte 107, one length byte and the text. "#CLASSWISE_ON" has length
  // 13 and "#CLASSWISE_OFF" 14; a single length byte allows 255 at most. The groups must come in
  // the order the grid sends them, which is why callers pass Valitut().
  QByteArray b;
  for (TRyhma* r : Ryhmat)
    b += QByteArray(1, '\x01') + U32(r->Idx()) + QByteArray(1, char(107)) + QByteArray(1, char(Arvo.size())) + Arvo;
  return b;
}

// F3 in a group's teacher cell opens the pick list centred over the window
// the grid is in, and the picked teacher goes into the cell's editor.
TEST_F(RyhmaTiedotTest, F3InATeacherCellOpensThePickListOverTheWindow) {
  // The form is moved away from the screen's origin, so a list centred on the form has its middle
  // near x = 200 + 450 = 650 and y = 150 + 250 = 400, which a list placed at the origin would
  // miss.
  form->SetBounds(200, 150, 900, 500);
  TBitmap b;
  rg->PaintTo(b);
  TRyhSarake* s = nullptr;
  for (int i = 0; i < rg->SarakeCount(); ++i)
    if (rg->Sarake(i)->Nro() == 705) s = rg->Sarake(i);
  ASSERT_NE(s, nullptr);
  // The middle of the teacher cell in the first visible row: half a column in from the column's
  // left edge and half a row below the top of the drawing area.
  const QPoint kohta(s->Left() + s->Width() / 2, rg->PiirtoRect().Top + rg->Rivikorkeus() / 2);
  realinput::Click(rg->Widget(), kohta);
  Application->ProcessMessages();
  auto* e = dynamic_cast<TComboSarakeEdit*>(rg->Edit());
  ASSERT_NE(e, nullptr);
  ASSERT_GT(e->Combo()->Items()->Count(), 1);
  form->Activate();
  Application->ProcessMessages();
  int vasen = -1, yla = -1, leveys = 0, korkeus = 0;
  bool omistaja = false;
  // Queued before the key press, since the dialog opens and closes within it. Position and size
  // are copied out because the dialog can be asked only inside the callback. The cast to a
  // reference throws if a form of another class opens, and mrCancel closes the list without a
  // choice.
  FScript.ExpectModal(QStringLiteral("Valitse listasta"), [&](TCustomForm& f) {
    auto& p = dynamic_cast<TPickOne&>(f);
    omistaja = p.ParentForm() == form.get();
    vasen = p.Left(), yla = p.Top(), leveys = p.Width(), korkeus = p.Height();
    return static_cast<int>(mrCancel);
  });
  realinput::Key(e->Combo()->Widget(), Qt::Key_F3);
  Application->ProcessMessages();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(omistaja);
  // Compares centre with centre. The tolerance of 2 pixels absorbs the rounding when odd sizes are
  // halved.
  EXPECT_NEAR(vasen + leveys / 2, form->Left() + form->Width() / 2, 2);
  EXPECT_NEAR(yla + korkeus / 2, form->Top() + form->Height() / 2, 2);
  // Ends the edit that the click started, so no open cell editor is left when the fixture is taken
  // down.
  rg->StopEdit(rg);
}

TEST_F(RyhmaTiedotTest, DefaultColumnsOrderAndBillingParts) {
  // The catalogue's order with the hidden-by-default columns left out
  // (the work mode 792 only while the school tracks work modes), for a
  // school that keeps no layout of its own.
  FKoulu->SetRyhSarStr(QByteArray());
  // Each change of the layout string in these tests is followed by a new CreateSarakkeet, and
  // columns are looked up again afterwards instead of reusing older pointers.
  rg->CreateSarakkeet(QString());
  const std::vector<int> oletus{700, 714, 701, 715, 702, 719, 703, 704, 705, 706, 728,
                                707, 708, 709, 710, 737, 713, 716, 717, 712, 711};
  EXPECT_EQ(Numerot(), oletus);
  ASSERT_NE(rg->NimiSarake(), nullptr);
  EXPECT_EQ(rg->NimiSarake()->Nro(), 700);
  EXPECT_EQ(rg->SarakeBase(), 700);
  EXPECT_EQ(rg->PerusTyyppi(), 10);
  EXPECT_TRUE(rg->MultiSelect());
  EXPECT_EQ(rg->SummaRiviMode(), srmRiviLkm);
  // None of 781 to 784 and 796 is among the default columns, so no billing part is set.
  EXPECT_EQ(rg->LaskutunnisteOsat(), 0);
  EXPECT_EQ(SarakeNro(701)->EditMode(), editText);
  EXPECT_EQ(SarakeNro(705)->EditMode(), editCombo);
  EXPECT_TRUE(SarakeNro(705)->OnOpenPicker != nullptr);
  EXPECT_TRUE(SarakeNro(704)->InfoSarake());

  // Osat is a bit mask with one bit per shown billing column. From the cases: 796 gives 2, 783
  // gives 18 - 2 = 16, 781 and 782 together give 12, and 784 gives 62 - 30 = 32.
  struct {
    const char* Nimi;
    QByteArray Asettelu;
    uint8_t Osat;
  } tapaukset[] = {
      {"cost centre", RyhSarakeTietue(796, 0, 100), 2},
      {"cost centre and code 3", RyhSarakeTietue(796, 0, 100) + RyhSarakeTietue(783, 0, 100), 18},
      {"codes 1 and 2", RyhSarakeTietue(781, 0, 100) + RyhSarakeTietue(782, 0, 100), 12},
      {"all but the account", RyhSarakeTietue(796, 0, 100) + RyhSarakeTietue(781, 0, 100) +
                                   RyhSarakeTietue(782, 0, 100) + RyhSarakeTietue(783, 0, 100),
       30},
      {"all five", RyhSarakeTietue(796, 0, 100) + RyhSarakeTietue(781, 0, 100) + RyhSarakeTietue(782, 0, 100) +
                       RyhSarakeTietue(783, 0, 100) + RyhSarakeTietue(784, 0, 100),
       62},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FKoulu->SetRyhSarStr(t.Asettelu);
    rg->CreateSarakkeet(QString());
    EXPECT_EQ(rg->LaskutunnisteOsat(), t.Osat);
    // Each case names 796 or 781, so one of them has to be there. This ties the mask to columns
    // that were really created.
    ASSERT_NE(SarakeNro(796) ? SarakeNro(796) : SarakeNro(781), nullptr);
  }
  // A stored width replaces the default; a negative one hides.
  FKoulu->SetRyhSarStr(RyhSarakeTietue(700, 120, 100) + RyhSarakeTietue(715, -40, 100));
  // The layout names only 700 and 715, yet 701 is looked up below and has its default width. A
  // default column that the layout leaves out therefore stays visible; hiding it takes a record
  // with a negative width.
  rg->CreateSarakkeet(QString());
  EXPECT_EQ(SarakeNro(700)->Width(), 120);
  EXPECT_EQ(SarakeNro(715), nullptr);
  // Without a stored width: the default 40, even under a wider caption.
  EXPECT_EQ(SarakeNro(701)->Width(), 40);
}

// First checks which columns exist for a layout and a school setting, then what they show for a
// group with values, for one without, and for a group whose own values override its course's.
TEST_F(RyhmaTiedotTest, ColumnsOfTheCatalogueShowTheGroupsValues) {
  // Every column the table offers, shown; the assessment columns need the feature.
  QByteArray kaikki;
  for (int n : {714, 751, 750, 720, 724, 708, 709, 718, 738, 733, 734, 717, 726, 784, 785, 735, 736, 786, 787, 723, 711,
                727, 725, 722})
    kaikki += RyhSarakeTietue(n, 0, 100);
  FKoulu->SetRyhSarStr(kaikki);
  // Whether 725 and 727 exist is settled when the columns are created, so the mode is set before
  // CreateSarakkeet. The layout names both, and with mode 0 neither appears.
  FKoulu->SetArviointiKerratMode(0);
  rg->CreateSarakkeet(QString());
  EXPECT_EQ(SarakeNro(727), nullptr) << "assessment times not in use";
  EXPECT_EQ(SarakeNro(725), nullptr);
  FKoulu->SetArviointiKerratMode(1);
  // This makes two records for 725, width 0 and then -150. The column ends up 150 wide, so the
  // later record sets the width, and the minus sign does not hide it.
  FKoulu->SetRyhSarStr(kaikki + RyhSarakeTietue(725, -150, 100));
  rg->CreateSarakkeet(QString());
  ASSERT_NE(SarakeNro(725), nullptr) << "created whatever the layout says";
  EXPECT_EQ(SarakeNro(725)->Width(), 150);
  EXPECT_TRUE(static_cast<TArviointiKerratSarake*>(SarakeNro(725))->OnCreateArvKerta != nullptr);
  EXPECT_TRUE(SarakeNro(751)->OnOpenPicker != nullptr) << "the unit picker";
  EXPECT_TRUE(SarakeNro(786)->OnOpenKysyPvm != nullptr);
  EXPECT_TRUE(SarakeNro(711)->Hint().contains(QStringLiteral(" 1234 ")));
  EXPECT_EQ(SarakeNro(711)->Hint().count(QStringLiteral("\r\n")), 3);
  for (int n : {738, 733, 734, 735, 736}) EXPECT_NE(SarakeNro(n), nullptr) << n;
  EXPECT_EQ(SarakeNro(736)->Hint(),
            QStringLiteral("Ilmoittautuminen päättyy (eHOPS)\r\n<color=clGray>Päivämäärä huomioidaan Hoplon eHOPS sivun "
                           "kautta kurssiin ilmoittautumisessa</color>"));
  EXPECT_TRUE(SarakeNro(735)->OnOpenKysyPvm != nullptr);

  TRyhma* g = oppilailla[0];
  TKurssi* c = g->Kurssi();
  // The course code, curriculum and assessment interval are set on the course below, so the test
  // cannot go on with a group that has none.
  ASSERT_NE(c, nullptr);
  c->SetKurssiKoodi(QStringLiteral("MAA01"));
  c->SetOpsi(QStringLiteral("OPS2021"));
  c->SetArviointiVali(MakeMurto(3, 1, true));
  // A period system with two periods, given to the course. Column 725 starts with the number of
  // periods, hence the "2  (" expected further down.
  TJaksoJarj* jj = FKoulu->CreateJaksoJarj(QStringLiteral("Arvioinnit"));
  FKoulu->CreateJakso(jj, QStringLiteral("A1"), 46000, 46010);
  FKoulu->CreateJakso(jj, QStringLiteral("A2"), 46020, 46030);
  c->SetArviointiKerrat(jj);
  g->SetYksikko(QStringLiteral("Lukio"));
  g->SetVoimassaoloAlk(46000);  // 9.12.2025
  NaytaRyhmat();

  // irrallinen covers the empty side: course code and assessment times come back as empty strings,
  // while the grade book column 711 gives a dash.
  struct {
    int Nro;
    TRyhma* Ryhma;
    const char* Teksti;
    bool Johdettu;  // the course's value, in the derived colour
  } const tapaukset[] = {
      {714, g, "MAA01", false},     {714, irrallinen, "", false}, {750, g, "OPS2021", false},
      {751, g, "Lukio", false},     {786, g, "09.12.2025", false}, {727, g, "3 h", true},
      {725, irrallinen, "", false}, {711, irrallinen, "-", false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nro);
    TRyhSarake* s = SarakeNro(t.Nro);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetInfo(t.Ryhma), QString::fromUtf8(t.Teksti));
    // The colour is compared only for a value taken from the course. A row with false says nothing
    // about its colour.
    if (t.Johdettu) {
      EXPECT_EQ(s->TekstiVari(t.Ryhma), VakriVarit().clRyhEiKohdeText);
    }
  }
  // The assessment times: the course's two, with their dates (and the
  // mismatch mark of the column's own check).
  EXPECT_TRUE(SarakeNro(725)->GetInfo(g).startsWith(QStringLiteral("2  ("))) << SarakeNro(725)->GetInfo(g).toStdString();
  // A group's own interval and period system replace the course's.
  g->SetArviointiVali(MakeMurto(5, 1, true));
  // The group's own system has one period, so the count goes from 2 to 1. Likewise the interval
  // goes from "3 h" to "5 h" and loses the derived colour, since the value is now the group's own.
  TJaksoJarj* oma = FKoulu->CreateJaksoJarj(QStringLiteral("Oma"));
  FKoulu->CreateJakso(oma, QStringLiteral("O1"), 46000, 46010);
  g->SetArviointiKerrat(oma);
  EXPECT_EQ(SarakeNro(727)->GetInfo(g), QStringLiteral("5 h"));
  EXPECT_NE(SarakeNro(727)->TekstiVari(g), VakriVarit().clRyhEiKohdeText);
  EXPECT_TRUE(SarakeNro(725)->GetStrSisalto(g).startsWith(QStringLiteral("1  (")));
}

// The rotating-lesson position column exists only while that feature is in
// use, whatever the layout says.
TEST_F(RyhmaTiedotTest, TheRotatingLessonColumnNeedsItsFeature) {
  FKoulu->SetRyhSarStr(RyhSarakeTietue(700, 0, 100) + RyhSarakeTietue(739, 0, 101));
  // The demo school's rotation diagrams turn the feature on: set aside.
  std::vector<void*> kaaviot;
  // Entries are taken from the front until the list is empty, so kaaviot keeps their order and
  // adding them back at the end restores it. The diagrams themselves must outlive their removal
  // from the list.
  TSafeTList* lista = FKoulu->KiertoTuntiKaaviot();
  while (lista->Count() > 0) {
    kaaviot.push_back(lista->Items(0));
    lista->Delete(0);
  }
  // Read only after the list is empty, because diagrams in it turn the feature on by themselves
  // and would mask the stored setting.
  const bool oli = FKoulu->KiertoTuntiKaavioKaytossa();
  for (bool kaytossa : {false, true}) {
    SCOPED_TRACE(kaytossa);
    FKoulu->SetKiertoTuntiKaavioKaytossa(kaytossa);
    rg->CreateSarakkeet(QString());
    EXPECT_EQ(SarakeNro(739) != nullptr, kaytossa);
  }
  FKoulu->SetKiertoTuntiKaavioKaytossa(oli);
  for (void* k : kaaviot) lista->Add(k);
}

// The server's texts of these commands carry their dots themselves.
TEST_F(RyhmaTiedotTest, CommandTextsWithTheirOwnDotsGetNoMore) {
  // A locale that knows five text ids, each with its three dots already in the text, and returns
  // an empty string for any other id.
  struct TTekstit : TBaseLocale {
    TTekstit() : TBaseLocale(1) {}
    QString GetText(int32_t Id, int32_t, int32_t) override {
      switch (Id) {
        case 3511: return QStringLiteral("Opiskelijat ryhmiin...");
        case 6563: return QStringLiteral("Ryhmän luokat...");
        case 3476: return QStringLiteral("Ryhmän resurssit...");
        case 3420: return QStringLiteral("Muuta ryhmän kestoa...");
        case 3475: return QStringLiteral("Muodosta arviointikirjat...");
        default: return QString();
      }
    }
  };
  // The locale is in force only while the grid is constructed, which is where the menu takes its
  // captions. A new grid is needed because rg got its captions in SetUp, and the reset straight
  // afterwards keeps these texts away from the rest of the test.
  SetGlobalLocale(std::make_unique<TTekstit>());
  auto* g = new TRyhmaTiedotCtrl(form.get());
  SetGlobalLocale(nullptr);
  g->SetParent(form.get());
  g->SetKoulu(FKoulu);
  g->SetPerusTyyppi(10);
  g->CreateSarakkeet(QString());
  QStringList l;
  for (int i = 0; i < g->MainMenu()->Items()->Count(); ++i) l << g->MainMenu()->Items()->Items(i)->Caption();
  for (const char* c : {"Opiskelijat ryhmiin...", "Ryhmän luokat...", "Ryhmän resurssit...", "Muuta ryhmän kestoa...",
                        "Muodosta arviointikirjat..."})
    EXPECT_TRUE(l.contains(QString::fromUtf8(c))) << c << " in " << l.join(QLatin1Char('|')).toStdString();
  // Looks for four dots at the end. Another three added to "Ryhmän luokat..." would make six,
  // which ends in four as well.
  for (const QString& c : l) EXPECT_FALSE(c.endsWith(QStringLiteral("....")));
  delete g;
}

TEST_F(RyhmaTiedotTest, MenuOrderAndTheLessonsWindowFollowingTheClickedGroup) {
  QStringList l;
  TMenuItem* juuri = rg->MainMenu()->Items();
  for (int i = 0; i < juuri->Count(); ++i) l << juuri->Items(i)->Caption();
  // Gives -1 when the caption is missing, which the next line turns into a failure. Items above
  // this one are not compared.
  const int eka = static_cast<int>(l.indexOf(QStringLiteral("Tyhjennä ryhmä")));
  ASSERT_GE(eka, 0);
  // Without a registry session the registry items are not made.
  const QStringList odotetut{QStringLiteral("Tyhjennä ryhmä"),
                             QStringLiteral("-"),
                             QStringLiteral("Luokittainen ryhmä"),
                             QStringLiteral("-"),
                             QStringLiteral("Opiskelijat ryhmiin..."),
                             QStringLiteral("Ryhmän luokat..."),
                             QStringLiteral("Ryhmän resurssit..."),
                             QStringLiteral("Ryhmän tunnit..."),
                             QStringLiteral("-"),
                             QStringLiteral("Opiskelijoiden läsnäolot tunneilla..."),
                             QStringLiteral("-"),
                             QStringLiteral("-"),
                             QStringLiteral("Muuta ryhmän kestoa..."),
                             QStringLiteral("-"),
                             QStringLiteral("Lisää opettajalle muuta työtä..."),
                             QStringLiteral("-"),
                             QStringLiteral("Muodosta arviointikirjat..."),
                             QStringLiteral("-"),
                             QStringLiteral("Poista valintoja Selkarista päivittämällä...")};
  // mid(eka) runs to the end of the menu, so an extra item after the last expected one fails too.
  // Separators have the caption "-" and are compared like the other items.
  EXPECT_EQ(l.mid(eka), odotetut);

  TForm* ikkuna = nullptr;  // the grid frees the windows it opened
  std::vector<std::pair<TRyhma*, bool>> avatut;
  std::vector<TJakso*> muuTyo;
  // The order of declarations matters: locals are destroyed in reverse, so the scope ends before
  // the services it refers to, and both go before the vectors that the callbacks write to.
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  // The window pointer comes in by reference. The first call creates the window and stores it
  // there; a later call finds it set and uses the same window, which is why KaikkiPalkitForm() can
  // be compared with ikkuna at the end.
  palvelut.OnAvaaRyhmanPalkit = [&](TForm*& Ikkuna, TVakriKoulu*, TRyhma* Ryhma, bool Nayta) {
    if (!Ikkuna) Ikkuna = new TForm;
    ikkuna = Ikkuna;
    Ikkuna->Show();
    avatut.emplace_back(Ryhma, Nayta);
  };
  palvelut.OnLisaaMuutaTyota = [&](TForm*&, TVakriKoulu*, TSafeTList*, TJakso* Jakso) {
    muuTyo.push_back(Jakso);
  };
  ValitseR({oppilailla[0]});
  Popup();
  EXPECT_TRUE(rg->AvaaKaikkiPalkitMenu()->Enabled());
  rg->AvaaKaikkiPalkitMenu()->Click();
  ValitseR({oppilailla[1]});
  // With the window open, a click in the grid passes on the newly selected group with false, where
  // the menu item passed true. With two groups selected the next click makes no call, so avatut
  // ends with two entries.
  rg->OnClick(rg);
  ValitseR({oppilailla[0], oppilailla[1]});
  rg->OnClick(rg);  // no one group: nothing to show
  rg->LisaaMuutaTyotaMenu()->Click();
  const std::vector<std::pair<TRyhma*, bool>> odotetutAvaukset{{oppilailla[0], true}, {oppilailla[1], false}};
  EXPECT_EQ(avatut, odotetutAvaukset);
  EXPECT_EQ(rg->KaikkiPalkitForm(), ikkuna);
  EXPECT_EQ(muuTyo, std::vector<TJakso*>{FKoulu->CurrentJakso()});
}

// The steps build on each other: rows, selection and item states carry over from one block to the
// next, and the changed lesson flag and edit right are put back after use.
TEST_F(RyhmaTiedotTest, MenuRules) {
  ASSERT_NE(rg->TyhjennaRyhma(), nullptr);
  Popup();
  EXPECT_FALSE(rg->TyhjennaRyhma()->Enabled()) << "nothing selected";
  EXPECT_FALSE(rg->LuokittainenRyhma()->Enabled());
  EXPECT_FALSE(rg->MuodostaArvKirjat()->Visible()) << "hidden without a registry session";
  EXPECT_TRUE(rg->PoistaValintoja()->Enabled());

  // 99 selected rows leave "Ryhmän resurssit..." on, 100 switch it off.
  for (int i = 0; i < 100; ++i)
    FKoulu->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("X%1").arg(i), QString());
  // The new groups reach the grid only through a new row list. With a hundred of them created,
  // both selection sizes can be filled.
  NaytaRyhmat();
  ASSERT_GE(rivit.Count(), 100);
  for (int n : {99, 100}) {
    SCOPED_TRACE(n);
    TSafeTList l;
    for (int i = 0; i < n; ++i) l.Add(rivit.Items(i));
    rg->SetValitutOliot(&l);
    // Confirms that the grid took exactly n rows; otherwise the limit between 99 and 100 would not
    // really be tested.
    ASSERT_EQ(rg->ValitutOliot()->Count(), n);
    Popup();
    EXPECT_EQ(rg->RyhmanResurssit()->Enabled(), n < 100);
  }

  // An empty group offers its classes, a group with students its students.
  ValitseR({tyhjat[0]});
  Popup();
  EXPECT_FALSE(rg->RyhmanLuokittaiset()->Visible()) << "its course has selections";
  ValitseR({irrallinen});
  Popup();
  EXPECT_TRUE(rg->RyhmanLuokittaiset()->Visible());
  EXPECT_FALSE(rg->RyhmanOpiskelijat()->Visible());
  EXPECT_TRUE(rg->RyhmanResurssit()->Enabled());
  ValitseR({oppilailla[0]});
  // The popup for irrallinen hid this item, so it is shown again by hand. The check below thus
  // proves that the popup leaves it visible for a group with students, not that it turns it back
  // on.
  rg->RyhmanOpiskelijat()->SetVisible(true);
  Popup();
  EXPECT_FALSE(rg->RyhmanLuokittaiset()->Visible());
  EXPECT_TRUE(rg->RyhmanOpiskelijat()->Visible());
  EXPECT_TRUE(rg->RyhmanOpiskelijat()->Enabled());
  EXPECT_TRUE(rg->TyhjennaRyhma()->Enabled());

  // Equal planned durations, one contact teaching and one not: no change.
  TRyhma* a = tyhjat[0];
  TRyhma* b = tyhjat[1];
  ValitseR({a, b});
  Popup();
  // The expected state is worked out from the demo data instead of being fixed: the item is on
  // only if both planned duration and contact teaching agree.
  const bool sama = MurtoEquals(a->RyhmanKesto(rkmSuunniteltu), b->RyhmanKesto(rkmSuunniteltu)) &&
                    a->IsLahiopetus() == b->IsLahiopetus();
  EXPECT_EQ(rg->MuutaKestoa()->Enabled(), sama);
  TPalkki* ap = VakriOlioAs<TPalkki>(a->Palkit(), 0);
  const bool vanha = ap->IsLahiopetus();
  // Makes the first lesson of a the opposite of b's first lesson, so the two groups differ
  // whatever the data held and the item must go off. Both groups need a lesson at index 0 for
  // this.
  ap->SetIsLahiopetus(!VakriOlioAs<TPalkki>(b->Palkit(), 0)->IsLahiopetus());
  Popup();
  EXPECT_FALSE(rg->MuutaKestoa()->Enabled());
  ap->SetIsLahiopetus(vanha);

  // Without right 12 the changing items are off.
  FSaaMuuttaa = false;
  Popup();
  EXPECT_FALSE(rg->TyhjennaRyhma()->Enabled());
  EXPECT_FALSE(rg->LuokittainenRyhma()->Enabled());
  EXPECT_FALSE(rg->RyhmanLuokittaiset()->Visible());
  FSaaMuuttaa = true;
}

TEST_F(RyhmaTiedotTest, DeletionVariantsSendTheirOption) {
  FServer.SetReply("DELO", "ok");
  // "Del" is sent unless the box for keeping the selections was shown and left ticked. A group
  // without students gets no box and sends "Del" directly; a ticked box sends an empty option.
  struct {
    const char* Nimi;
    TRyhma* Ryhma;
    bool Rasti;  // the state the box is left in
    QByteArray Optio;
    bool Laatikko;
  } tapaukset[] = {
      {"no students", tyhjat[0], false, "Del", false},
      {"students, box left ticked", oppilailla[0], true, "", true},
      {"students, box unticked", oppilailla[1], false, "Del", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    // Taken before the deletion, so the expected bytes can be built without reading a group that
    // may be gone once the server has answered "ok".
    const uint32_t idx = t.Ryhma->Idx();
    ValitseR({t.Ryhma});
    QString viesti;
    bool laatikko = false;
    // Runs inside PoistaOlioita. A form of another class is cancelled, and then viesti stays empty
    // and no request goes out, so the checks after the call fail.
    FScript.ExpectModal(QStringLiteral("Poistetaanko?"), [&](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      if (!r) return static_cast<int>(mrCancel);
      viesti = r->Viesti->Text();
      laatikko = r->BoxCount() == 1;
      if (laatikko) {
        auto* cb = dynamic_cast<TCheckBox*>(r->Box(0));
        EXPECT_TRUE(cb->Checked()) << "ticked at first";
        EXPECT_EQ(cb->Caption(), QStringLiteral("Säilytä valinnat  (suositus)"));
        cb->SetChecked(t.Rasti);
      }
      // Yes is clicked instead of returning a fixed result, so the answer comes from the dialog's
      // own button.
      r->Yes->Click();
      return r->ModalResult();
    });
    rg->PoistaOlioita();
    EXPECT_EQ(laatikko, t.Laatikko);
    EXPECT_TRUE(viesti.contains(QStringLiteral("Haluatko varmasti poistaa valitut ryhmät? (1 kpl)")))
        << viesti.toStdString();
    const auto delo = Pyynnot("DELO");
    ASSERT_EQ(delo.size(), 1u);
    // The group's Idx is sent as a list of one, followed by the option, whose field is written
    // even when the option is empty. The 10 is the same number SetUp passes to SetPerusTyyppi.
    EXPECT_EQ(delo[0], I16(10) + L32(U32(idx)) + L16(t.Optio));
  }
  // No sends nothing.
  FServer.ClearRequests();
  ValitseR({tyhjat[1]});
  Vastaa(QStringLiteral("Poistetaanko?"), false);
  rg->PoistaOlioita();
  EXPECT_TRUE(Pyynnot("DELO").empty());
}

TEST_F(RyhmaTiedotTest, ARefusedDeletionGoesToTheOwner) {
  FServer.SetReply("DELO", "Ryhmällä on arvosanoja");
  std::vector<int> tyypit;
  // The handler receives only a number, so the server's text is not checked here; what counts is a
  // single call with 10.
  rg->OnShowErrorMessage = [&](int T) { tyypit.push_back(T); };
  ValitseR({tyhjat[0]});
  Vastaa(QStringLiteral("Poistetaanko?"));
  rg->PoistaOlioita();
  EXPECT_EQ(tyypit, std::vector<int>{10});
}

TEST_F(RyhmaTiedotTest, ClearingSendsTheGroupsAndTellsARefusalOnce) {
  FServer.SetReply("RVA-", "ok");
  TRyhma* a = oppilailla[0];
  TRyhma* b = oppilailla[1];
  ValitseR({a, b});
  Vastaa(QStringLiteral("Varmista tyhjennys"), false);
  rg->TyhjennaRyhmaClick(nullptr);
  EXPECT_TRUE(Pyynnot("RVA-").empty()) << "No sends nothing";
  QString viesti;
  Vastaa(QStringLiteral("Varmista tyhjennys"), true, &viesti);
  rg->TyhjennaRyhmaClick(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Haluatko varmasti tyhjentää valitut ryhmät?"));
  // One request covers the whole selection: both Idx values sit in one field, a before b.
  // Comparing with a vector of one element also proves that the earlier No left nothing behind.
  const QByteArray odotettu = L16(U32(a->Idx()) + U32(b->Idx())) + U32(0) + L16("CLR") + QByteArray("1") + I16(0);
  EXPECT_EQ(Pyynnot("RVA-"), std::vector<QByteArray>{odotettu});

  FServer.ClearRequests();
  FServer.SetReply("RVA-", "Ryhmä on lukittu");
  // Two answers are queued in the order the dialogs come: first the confirmation, then the notice
  // that carries the server's text.
  Vastaa(QStringLiteral("Varmista tyhjennys"), true);
  QString syy;
  Vastaa(QStringLiteral("Toiminto estetty"), true, &syy);
  rg->TyhjennaRyhmaClick(nullptr);
  EXPECT_EQ(syy, QStringLiteral("Ryhmä on lukittu"));
}

TEST_F(RyhmaTiedotTest, ClassWiseOnAndOffSendOneChangeRecord) {
  FServer.SetReply("MUUT", "ok");
  TRyhma* a = tyhjat[0];
  TRyhma* b = oppilailla[0];
  // Both flags are cleared so that the start does not depend on the demo data: the item must be
  // unticked and the first click must switch the setting on.
  a->SetLuokittainen(false);
  b->SetLuokittainen(false);
  ValitseR({a, b});
  Popup();
  ASSERT_TRUE(rg->LuokittainenRyhma()->Enabled());
  EXPECT_FALSE(rg->LuokittainenRyhma()->Checked());
  QString viesti;
  Vastaa(QStringLiteral("Vahvista muutos"), true, &viesti);
  rg->LuokittainenRyhma()->Click();
  EXPECT_EQ(viesti, QStringLiteral("Haluatko varmasti merkitä valitut ryhmät luokittain opetettaviksi?"));
  // The expected record is built from Valitut() and not from a and b, because the groups are sent
  // in the grid's selection order.
  EXPECT_EQ(Pyynnot("MUUT"), std::vector<QByteArray>{LuokittainTietue(Valitut(), "#CLASSWISE_ON")});

  // The last selected group decides: class-wise, so the switch turns it off.
  FServer.ClearRequests();
  auto* viimeinen = dynamic_cast<TRyhma*>(rg->SelectedOlio());
  ASSERT_NE(viimeinen, nullptr);
  // Only this group's flag is set here, while the record checked below still covers both selected
  // groups.
  viimeinen->SetLuokittainen(true);
  Popup();
  EXPECT_TRUE(rg->LuokittainenRyhma()->Checked());
  Vastaa(QStringLiteral("Vahvista muutos"), true, &viesti);
  rg->LuokittainenRyhma()->Click();
  EXPECT_EQ(viesti, QStringLiteral("Haluatko varmasti poistaa valituilta ryhmiltä luokittain opetuksen?"));
  EXPECT_EQ(Pyynnot("MUUT"), std::vector<QByteArray>{LuokittainTietue(Valitut(), "#CLASSWISE_OFF")});
  // The expected record is built from the current selection, so a lost row would shorten both
  // sides of the comparison alike. The count rules that out.
  ASSERT_EQ(Valitut().size(), 2u);

  // A refusal is told once.
  FServer.ClearRequests();
  FServer.SetReply("MUUT", "Ei oikeutta");
  Popup();
  Vastaa(QStringLiteral("Vahvista muutos"), true);
  QString syy;
  Vastaa(QStringLiteral("Toiminto estetty"), true, &syy);
  rg->LuokittainenRyhma()->Click();
  EXPECT_EQ(syy, QStringLiteral("Ei oikeutta"));
  EXPECT_EQ(Pyynnot("MUUT").size(), 1u);
}

// The hint is forced only when the guard is on and there is no maximum for it to act on. A group
// with a maximum stays quiet, and so does one without a maximum while the guard is off.
TEST_F(RyhmaTiedotTest, TheMaximumGuardIsACheckFlagOfItsOwnKind) {
  TRyhSarake* esta = SarakeNro(737);
  ASSERT_NE(esta, nullptr);
  TRyhma* g = oppilailla[0];
  ASSERT_GT(g->MaxOppLkm(), 0);
  EXPECT_FALSE(esta->AlwaysShowHint(g));
  EXPECT_FALSE(esta->AlwaysShowHint(irrallinen)) << "nothing to guard, nothing asked";
  irrallinen->SetEstaMaxOppLkmYlitys(true);
  EXPECT_TRUE(esta->AlwaysShowHint(irrallinen)) << "asked, but no maximum set";
  EXPECT_TRUE(esta->HintText(irrallinen).contains(QStringLiteral("Ryhmälle ei ole asetettu maksimikokoa")));
}

TEST_F(RyhmaTiedotTest, TheGroupsCheckColumnsSendTheirFlagKinds) {
  // The edge-lesson column is shown only when the layout asks for it.
  FKoulu->SetRyhSarStr(RyhSarakeTietue(737, 0, 100) + RyhSarakeTietue(723, 0, 100));
  rg->CreateSarakkeet(QString());
  TRyhma* g = oppilailla[0];
  // Per column: how to read the flag from the group, and the kind number the request must carry.
  // The lambdas capture nothing, so they convert to plain function pointers.
  const struct {
    int Nro;
    bool (*Arvo)(TRyhma*);
    int Laji;
  } tapaukset[] = {{737, [](TRyhma* R) { return R->EstaMaxOppLkmYlitys(); }, 13},
                   {723, [](TRyhma* R) { return R->IsReunatunti(); }, 9}};
  FServer.SetReply("MCHK", "ok");
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nro);
    TRyhSarake* s = SarakeNro(t.Nro);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->EditMode(), editCheck);
    FServer.ClearRequests();
    // Read before the click, because the request carries the opposite value. If the guard of
    // column 737 is off, the bytes are the group's Idx, "1" and 13; if it is on, "0" takes the
    // place of "1".
    const bool oli = t.Arvo(g);
    ValitseR({g});
    // CheckClick is given only the column, so the row has to come from the grid's state. The index
    // is looked up in Oliot(), the grid's own order, which need not be that of rivit.
    rg->SetKorostettuRivi(rg->Oliot()->IndexOf(static_cast<TObject*>(g)));
    rg->CheckClick(s);
    EXPECT_EQ(Pyynnot("MCHK"),
              std::vector<QByteArray>{L32(U32(g->Idx())) + QByteArray(oli ? "0" : "1") + I16(t.Laji)});
  }
}

TEST_F(RyhmaTiedotTest, RenderOfTheDemoSchoolsGroups) {
  TBitmap bm;
  rg->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  // The picture is saved for looking at and is not compared with a stored one; the checks below
  // read single pixels instead.
  kuva.save(testsupport::RenderPath(QStringLiteral("ryhmat.png")));
  ASSERT_EQ(kuva.width(), 880);
  const int top = rg->PiirtoRect().Top;
  const int h = rg->Rivikorkeus();
  EXPECT_GT(top, 10);
  // Default widths at 96 dpi: group 50, course code 50, code 40.
  EXPECT_EQ(rg->Sarake(0)->Left(), 0);
  EXPECT_EQ(rg->Sarake(0)->Width(), 50);
  EXPECT_EQ(rg->Sarake(1)->Nro(), 714);
  EXPECT_EQ(rg->Sarake(1)->Left(), 50);
  EXPECT_EQ(rg->Sarake(1)->Width(), 50);
  EXPECT_EQ(rg->Sarake(2)->Left(), 100);
  EXPECT_EQ(rg->Sarake(2)->Width(), 40);
  // The first group's course code is written in its cell.
  {
    // Looks along the middle line of the first row. Column 1 covers x = 50 to 99, and 53 to 97
    // keeps its borders out, so a dark pixel there comes from the text.
    const int y = top + h / 2;
    int tumma = 255;
    for (int x = 53; x < 98; ++x) tumma = std::min(tumma, qGray(kuva.pixel(x, y)));
    EXPECT_LT(tumma, 180);
  }
  // The group name is drawn darker than its information-column background.
  const int y0 = top + h / 2;
  // The background is sampled at x = 48, near the right edge of the 50 pixel name column, and the
  // text is searched to the left of it. The name must be at least 61 grey steps darker, whatever
  // shade the background has.
  const int tausta = qGray(kuva.pixel(48, y0));
  int tummin = 255;
  for (int x = 3; x < 48; ++x) tummin = std::min(tummin, qGray(kuva.pixel(x, y0)));
  EXPECT_LT(tummin, tausta - 60);
  // A group without duration shows its "0" in red (scrolled to the first
  // such group: with their periods' lengths most demo groups have a duration).
  TRyhSarake* kesto = SarakeNro(715);
  ASSERT_NE(kesto, nullptr);
  auto* eka = static_cast<TObject*>(rg->Oliot()->Items(0));
  int nolla = -1;
  for (int i = 0; i < rg->Oliot()->Count() && nolla < 0; ++i)
    if (kesto->GetInfo(static_cast<TObject*>(rg->Oliot()->Items(i))) == QStringLiteral("0")) nolla = i;
  ASSERT_GE(nolla, 0);
  rg->UpdateScroll(nolla);
  TBitmap nollaBm;
  rg->PaintTo(nollaBm);
  const QImage nollaKuva = nollaBm.ToImage();
  // Scrolling need not bring the row to the top. Its place on screen is its index less the scroll
  // offset: index 40 at offset 35 would be drawn as row 5.
  const int rivi = nolla - rg->HissiPlus();
  ASSERT_GE(rivi, 0);
  int punaiset = 0;
  for (int x = kesto->Left() + 1; x < kesto->Left() + kesto->Width(); ++x)
    for (int yy = top + rivi * h; yy < top + (rivi + 1) * h; ++yy) {
      const QRgb p = nollaKuva.pixel(x, yy);
      if (qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110) ++punaiset;
    }
  EXPECT_GT(punaiset, 3);
  // Back to the top, since the last block expects the object of row 0 in the first drawn row. The
  // sum row check reads kuva, which was painted before any scrolling.
  rg->UpdateScroll(0);
  // The sum row: the row count under the name, the duration total under its column.
  // The sum row follows the last whole row (the scroll bar lies below it).
  const int summaY = top + ((rg->PiirtoRect().Bottom - top) / h - 1) * h + h / 2;
  // The division above drops the part row: with 385 pixels and rows of 20, 19 whole rows fit, the
  // sum row is number 18 counted from 0, and its middle lies 370 pixels below top.
  int summaTummin = 255;
  for (int x = 3; x < 48; ++x) summaTummin = std::min(summaTummin, qGray(kuva.pixel(x, summaY)));
  EXPECT_LT(summaTummin, 120);
  EXPECT_TRUE(rg->ShowSummat());

  // Wide enough for every default column: the types, hours and grade book at the right end.
  form->SetBounds(0, 0, 1700, 500);
  rg->SetBounds(0, 0, 1680, 460);
  TBitmap leveaBm;
  rg->PaintTo(leveaBm);
  const QImage levea = leveaBm.ToImage();
  levea.save(testsupport::RenderPath(QStringLiteral("ryhmat_kaikki.png")));
  TRyhSarake* viimeinen = rg->Sarake(rg->SarakeCount() - 1);
  ASSERT_EQ(viimeinen->Nro(), 711);
  // The last column must lie inside the picture, or the pixel reads below would go past its edge.
  ASSERT_LT(viimeinen->Left() + viimeinen->Width(), levea.width());
  EXPECT_EQ(viimeinen->GetInfo(eka), QStringLiteral("-"));
  int tummin711 = 255;
  for (int x = viimeinen->Left() + 1; x < viimeinen->Left() + viimeinen->Width() - 1; ++x)
    for (int y = top + 1; y < top + h - 1; ++y) tummin711 = std::min(tummin711, qGray(levea.pixel(x, y)));
  EXPECT_LT(tummin711, 160) << "the dash of a group without a grade book";
}

// The two groups differ in teachers and validity, so each colour rule has one row that triggers it
// and one that must not.
TEST_F(RyhmaTiedotTest, RenderOfTheInfoColumns) {
  // Name, classes, students, teacher, room, responsible teacher, project,
  // validity, cost centre and code 1, each at its stored width and place.
  const std::vector<std::pair<int, int>> asettelu{{700, 70}, {703, 60}, {704, 50}, {705, 90},  {706, 70}, {724, 70},
                                                  {732, 60}, {786, 80}, {787, 80}, {796, 60}, {781, 60}};
  // Default columns that a layout does not name still appear, so the rest of 700 to 799 gets
  // explicit hiding records. The eleven wanted columns take the places 100 to 110 in the order
  // listed.
  QByteArray b;
  for (size_t i = 0; i < asettelu.size(); ++i)
    b += RyhSarakeTietue(asettelu[i].first, asettelu[i].second, 100 + static_cast<int>(i));
  // Every other column of the family hidden.
  for (int n = 700; n < 800; ++n)
    if (std::none_of(asettelu.begin(), asettelu.end(), [n](const auto& a) { return a.first == n; }))
      b += RyhSarakeTietue(n, -50, 100);
  FKoulu->SetRyhSarStr(b);
  rg->CreateSarakkeet(QString());
  // The loop over asettelu uses its index for Sarake(i) as well, so a different count has to stop
  // the test here.
  ASSERT_EQ(rg->SarakeCount(), static_cast<int>(asettelu.size()));

  // One group whose lessons have two different teachers and whose validity
  // ends before it starts; one with one teacher and its validity in order.
  TRyhma* useita = oppilailla[0];
  TRyhma* yksi = oppilailla[1];
  TResurssi* ope1 = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 0);
  TResurssi* ope2 = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 1);
  // Both teachers are taken off each lesson before ope1 is added, so neither is left over from the
  // demo data and the two groups start out alike.
  for (TRyhma* r : {useita, yksi})
    for (int i = 0; i < r->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(r->Palkit(), i);
      p->DelResurssi(ope1);
      p->DelResurssi(ope2);
      p->AddResurssi(ope1);
    }
  // The extra lesson gives useita its second teacher. It also has no room, which the last check of
  // this test depends on.
  useita->CreatePalkki()->AddResurssi(ope2);
  useita->SetVoimassaoloAlk(46010);
  useita->SetVoimassaoloLop(46000);
  yksi->SetVoimassaoloAlk(46000);
  yksi->SetVoimassaoloLop(46010);
  rivit.Clear();
  rivit.Add(static_cast<TObject*>(useita));
  rivit.Add(static_cast<TObject*>(yksi));
  rg->SetNakyvaLista(&rivit);
  const int rU = rg->Oliot()->IndexOf(static_cast<TObject*>(useita));
  const int rY = rg->Oliot()->IndexOf(static_cast<TObject*>(yksi));
  // With two rows the indexes must be 0 and 1 in either order. A row that is not found gives -1,
  // and the sum could then be 0 at most.
  ASSERT_EQ(rU + rY, 1);

  TBitmap bm;
  rg->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("ryhmat_infosarakkeet.png")));
  int left = 0;
  for (size_t i = 0; i < asettelu.size(); ++i) {
    SCOPED_TRACE(asettelu[i].first);
    TRyhSarake* s = rg->Sarake(static_cast<int>(i));
    EXPECT_EQ(s->Nro(), asettelu[i].first);
    EXPECT_EQ(s->Left(), left);
    EXPECT_EQ(s->Width(), asettelu[i].second) << "96 dpi: design pixels as they stand";
    left += s->Width();
  }
  const int top = rg->PiirtoRect().Top, h = rg->Rivikorkeus();
  // The darkest channel maximum in a cell (ink of any colour is dark in at
  // least one channel only when it is black or grey), and red pixels.
  auto tummin = [&](TRyhSarake* S, int Rivi) {
    // Black scores 0, a grey of 128 scores 128 and pure red scores 255, so red text does not pass
    // for dark text. The margins of 2 and 1 pixels keep the cell borders out.
    int m = 255;
    for (int x = S->Left() + 2; x < S->Left() + S->Width() - 2; ++x)
      for (int y = top + Rivi * h + 1; y < top + (Rivi + 1) * h - 1; ++y) {
        const QRgb p = kuva.pixel(x, y);
        m = std::min(m, std::max({qRed(p), qGreen(p), qBlue(p)}));
      }
    return m;
  };
  auto punaisia = [&](TRyhSarake* S, int Rivi) {
    int n = 0;
    for (int x = S->Left() + 2; x < S->Left() + S->Width() - 2; ++x)
      for (int y = top + Rivi * h + 1; y < top + (Rivi + 1) * h - 1; ++y) {
        const QRgb p = kuva.pixel(x, y);
        if (qRed(p) > 170 && qGreen(p) < 100 && qBlue(p) < 100) ++n;
      }
    return n;
  };
  TRyhSarake* ope = SarakeNro(705);
  EXPECT_EQ(ope->GetInfo(useita), QStringLiteral("(useita)"));
  EXPECT_TRUE(ope->GetInfo(yksi).startsWith(ope1->LyhCaption())) << ope->GetInfo(yksi).toStdString();
  // The two limits put the darkest ink between 97 and 191: darker than an empty cell, yet clearly
  // lighter than the black name in the other row, which must be below 80.
  EXPECT_GT(tummin(ope, rU), 0x60) << "(useita) is grey";
  EXPECT_LT(tummin(ope, rU), 0xC0) << "(useita) is drawn";
  EXPECT_LT(tummin(ope, rY), 0x50) << "one teacher in black";
  for (int nro : {786, 787}) {
    SCOPED_TRACE(nro);
    EXPECT_GT(punaisia(SarakeNro(nro), rU), 5) << "end before start: red";
    EXPECT_EQ(punaisia(SarakeNro(nro), rY), 0);
    // An empty cell would have no red pixels either, so this dark text shows that the date is
    // really drawn.
    EXPECT_LT(tummin(SarakeNro(nro), rY), 0x50);
  }
  EXPECT_LT(tummin(SarakeNro(700), rU), 0x80) << "the name";
  // The new lesson has no room: the room column says some are empty.
  EXPECT_TRUE(SarakeNro(706)->GetInfo(useita).contains(QStringLiteral("(tyhjiä)")));
}

}  // namespace

}  // namespace ryhmagridtest

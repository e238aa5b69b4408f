// The course-selection window on the demo school: its options, the class
// search, the columns and pages, and what clicks send to the fake server.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriValinnat.h"
#include "support/TestSupport.h"
#include "support/VakriTestiPalvelut.h"
#include "support/TestiKieli.h"
#include "platform/Graphics.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaValinnat.h"
#include "vakri/basedata/VakriRyhmaOppLasnaolotForm.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/selections/VakriOppValintaCtrl.h"
#include "vakri/selections/VakriValinnatRunnerUtils.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/selections/VakriValintaForm.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/views/VakriNakymaPalvelin.h"

// The fixture adds the application's forms, the global searcher and scripted dialogs to the school
// and fake server of its base. A test usually opens the window with Avaa, narrows it with Hae,
// selects students with Valitse, queues dialog answers with Vastaa, clicks, and then compares what
// Kuormat or Lahetetyt found at the server.
class ValFormTest : public VakriNakymaPalvelinTest {
 protected:
  // The base must run first because FKoulu comes from it. A fatal assertion there only returns
  // from the base's SetUp, so the check stops this one from going on with a half-built school.
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    // A plain form is created before any TValForm, so the window under test is never the first
    // form of the application.
    Application->CreateForm([](TComponent* o) { return new TForm(o); });
    FHakija = std::make_unique<TVakriHakija>();
    FHakija->SetKoulu(FKoulu);
    SetVakriHakija(FHakija.get());
  }
  // Takes things down before what they depend on: the application goes while the searcher and the
  // dialog script still exist, and the global searcher pointer is cleared before FHakija destroys
  // the object it points to.
  void TearDown() override {
    Application.Reset();
    SetVakriHakija(nullptr);
    FHakija.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Muuta runs after the school and the size are set but before Show, so it can change what the
  // opening reads. The messages queued by showing are processed before returning, and FIkkuna then
  // makes Idx follow this window's rows. The form is created with the owner that CreateForm hands
  // over, so tests do not delete it.
  TValForm* Avaa(const std::function<void(TValForm*)>& Muuta = nullptr) {
    auto* f = static_cast<TValForm*>(Application->CreateForm([](TComponent* o) { return new TValForm(o); }));
    f->SetKoulu(FKoulu);
    f->SetBounds(0, 0, 1200, 800);
    f->SetWindowState(wsNormal);
    if (Muuta) Muuta(f);
    f->Show();
    Application->ProcessMessages();
    FIkkuna = f;
    return f;
  }
  // Character 13 is Enter. The key handler is called directly and the field does not get the
  // focus, which matters because the search treats a focused field differently; tests about focus
  // send real key events instead.
  void Hae(TValForm* F, const QString& Teksti) {
    F->NimiCombo->SetText(Teksti);
    QChar enter(13);
    F->NimiComboKeyPress(enter);
  }
  // Compares the whole caption, case included, and gives null when no class bears it.
  TRyhma* Luokka(const QString& Nimi) {
    for (int i = 0; i < FKoulu->Luokat()->Count(); ++i)
      if (auto* l = VakriOlioAs<TRyhma>(FKoulu->Luokat(), i); l->Caption() == Nimi) return l;
    return nullptr;
  }
  TRyhma* Ryhma(const QString& Nimi) {
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
      if (auto* g = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i); g && g->Caption() == Nimi) return g;
    return nullptr;
  }
  // Looks among the columns laid out now, so null also means that a filter, a tab or another page
  // keeps the object out. Tests call it again after a save or a search instead of holding on to an
  // old column pointer.
  TValintaSarake* Sarake(TValForm* F, TVakriBaseClass* Olio) {
    for (int i = 0; i < F->ValCtrl()->SarakeCount(); ++i)
      if (TValintaSarake* s = F->ValCtrl()->ValintaSarake(i); s && s->Olio() == Olio) return s;
    return nullptr;
  }
  // The earlier selection is cleared first, so exactly these students are selected afterwards.
  // VakriItem gives the pointer form that the lists store, the same one that the IndexOf lookups
  // need.
  void Valitse(TValForm* F, const std::vector<TOppilas*>& Oppilaat) {
    TSafeTList l;
    for (TOppilas* o : Oppilaat) l.Add(VakriItem(o));
    F->OppNimiCtrl()->PoistaValinnat();
    F->OppNimiCtrl()->AsetaValinta(&l);
  }
  // Answers the next question of that caption: Yes or No, the boxes ticked.
  void Vastaa(const QString& Otsikko, bool Kylla, bool Rasti = false, QString* Viesti = nullptr) {
    // Must be queued before the click that opens the dialog. The lambda copies its captures, and
    // with them the pointer Viesti, so the string it points to has to live until the dialog has
    // been answered.
    FScript.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      auto& r = dynamic_cast<TOptionRequForm&>(Form);
      if (Viesti) *Viesti = r.Viesti->Text();
      if (Rasti)
        if (auto* c = dynamic_cast<TCheckBox*>(r.Box(0))) c->SetChecked(true);
      // A dialog without a visible Yes button is a notice: it is closed with Ok and Kylla has no
      // effect.
      if (r.Yes && r.Yes->Visible())
        (Kylla ? r.Yes : r.No)->Click();
      else
        r.Ok->Click();
      return r.ModalResult();
    });
  }
  // U32, L16 and I16 build the expected payloads byte by byte, so that a test can compare a whole
  // request at once.
  static QByteArray U32(uint32_t v) { return CardinalToRaw(v); }
  // Puts a 16-bit length, low byte first, before the bytes. The length counts bytes and not items:
  // two student indices of four bytes each give 08 00 and then the eight bytes.
  static QByteArray L16(const QByteArray& b) {
    return QByteArray(1, static_cast<char>(b.size() & 0xFF)) + QByteArray(1, static_cast<char>((b.size() >> 8) & 0xFF)) + b;
  }
  // A 16-bit number with the low byte first: 4 becomes 04 00.
  static QByteArray I16(int v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF)); }
  // The students' indices in the order of the list's rows.
  QByteArray Idx(const std::vector<TOppilas*>& Opp) {
    // The window sends the students in row order, whatever order a test names them in, so the
    // expected indices are sorted by their place in the list. Before Avaa has run there are no
    // rows and the given order stays.
    std::vector<TOppilas*> v = Opp;
    if (FIkkuna) {
      TSafeTList* rivit = FIkkuna->OppNimiCtrl()->Oliot();
      std::stable_sort(v.begin(), v.end(), [rivit](TOppilas* a, TOppilas* b) {
        return rivit->IndexOf(VakriItem(a)) < rivit->IndexOf(VakriItem(b));
      });
    }
    QByteArray b;
    for (TOppilas* o : v) b += U32(o->Idx());
    return b;
  }
  // Gives one element for each recorded request, so comparing the whole vector also checks how
  // many were sent.
  std::vector<QByteArray> Kuormat(const QByteArray& Komento) {
    std::vector<QByteArray> r;
    for (const TFakeVakriRequest& q : FServer.RequestsFor(Komento)) r.push_back(q.Payload);
    return r;
  }
  // Sums the requests over the commands that TFakeVakriValinnat::Komennot lists; zero shows that a
  // click sent none of those.
  size_t Lahetetyt() {
    size_t n = 0;
    for (const QByteArray& k : TFakeVakriValinnat::Komennot()) n += FServer.RequestsFor(k).size();
    return n;
  }
  // A group of the upper-secondary demo and students of its first class:
  // two members and one outside it who has not chosen its course.
  struct TTilanne {
    // The pointers stay null when no group fits, so tests assert G before using the rest. Muu has
    // no choice in the course, while Valitsija has chosen the course but is not placed in the
    // group.
    TRyhma* G = nullptr;
    TRyhma* Lk = nullptr;
    std::vector<TOppilas*> Jasenet;
    TOppilas* Muu = nullptr;
    TOppilas* Valitsija = nullptr;
  };
  // Goes through the groups until one offers the whole cast. Each candidate is collected in u and
  // copied to t only when complete, so a partly filled situation is never returned.
  TTilanne Tilanne() {
    TTilanne t;
    for (int i = 0; i < FKoulu->Ryhmat()->Count() && !t.Muu; ++i) {
      auto* g = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i);
      // The group needs a course, at least two members, no lock and, if it has a maximum, more
      // than three free places. With a maximum of 20 a group of 16 passes and one of 17 does not,
      // so adding a few students raises no question about the size.
      if (!g || !g->Kurssi() || g->OppCount(false) < 2 || g->Lukittu() ||
          (g->MaxOppLkm() > 0 && g->OppCount(false) >= g->MaxOppLkm() - 3))
        continue;
      // The class comes from the group's first student, as the window is later narrowed to one
      // class and the members have to be among its rows.
      auto* eka = dynamic_cast<TOppilas*>(g->GetOppilas(0));
      if (!eka || !eka->MainRyhma()) continue;
      TTilanne u;
      u.G = g;
      u.Lk = eka->MainRyhma();
      for (int j = 0; j < u.Lk->OppCount(false); ++j) {
        auto* o = dynamic_cast<TOppilas*>(u.Lk->GetOppilas(j));
        if (!o) continue;
        // The state is the student's relation to this very group, so the three cases below exclude
        // each other.
        const TVakriValintaState s = g->OppilaanValinta(o);
        if (s == vsRyhmaValinta && u.Jasenet.size() < 2) u.Jasenet.push_back(o);
        // Having no choice in this group is not enough: a place in a sibling group of the same
        // course would bring up double choices, so such a student is passed over.
        if (s == vsEiValintaa && !g->Kurssi()->OppilaanRyhma(o) && !u.Muu) u.Muu = o;
        if (s == vsKurssiValinta && !u.Valitsija) u.Valitsija = o;
      }
      if (u.Jasenet.size() == 2 && u.Muu && u.Valitsija) t = u;
    }
    return t;
  }

  // The global set by SetVakriHakija is a bare pointer to this object, so the fixture has to keep
  // it alive while windows exist.
  std::unique_ptr<TVakriHakija> FHakija;
  // The window opened last by Avaa, not owned here.
  TValForm* FIkkuna = nullptr;
  // Built on FServer, which belongs to the base class and is therefore constructed before this
  // member.
  TFakeVakriValinnat FValinnat{FServer};
};

// SarakeLeveys is static, so no fixture is needed. The samples give a narrow text of 3 a width of
// 30, while 37 and 45 get 50 and 60, so the column is wider than its text and its width a multiple
// of ten.
TEST(ValFormLaskut, ColumnWidthFromTheHeaderText) {
  EXPECT_EQ(TValForm::SarakeLeveys(37), 50);
  EXPECT_EQ(TValForm::SarakeLeveys(3), 30);
  EXPECT_EQ(TValForm::SarakeLeveys(45), 60);
}

TEST_F(ValFormTest, HintsAreDrawnAsMarkup) {
  // Clearing the class first means that an HTML hint window found after Avaa was put in place by
  // opening the window.
  Application->SetHintWindowClass(nullptr);
  Avaa();
  EXPECT_NE(dynamic_cast<THtmlHintWindow*>(Application->HintWindow()), nullptr);
}

TEST_F(ValFormTest, OpensOnTheFirstClassWithItsGroupsAndStudents) {
  TValForm* f = Avaa();
  EXPECT_EQ(f->Caption().contains(QStringLiteral("Valinnat")), true) << f->Caption().toStdString();
  EXPECT_EQ(f->NimiCombo->Text(), QStringLiteral("1A"));
  ASSERT_EQ(f->LegoLuokat()->Count(), 1);
  TRyhma* lk = Luokka(QStringLiteral("1A"));
  EXPECT_EQ(f->OppNimiCtrl()->Oliot()->Count(), lk->OppCount(false));
  EXPECT_GT(f->ValCtrl()->SarakeCount(), 0);
  EXPECT_EQ(f->Tabi->Tabs()->Strings(0), QStringLiteral("Ryhmävalinnat"));
  EXPECT_EQ(f->Tabi->Tabs()->Strings(2), QStringLiteral("Opiskelijakohtaiset valinnat"));
  EXPECT_TRUE(f->ValJakso->Down());
  // The period button is down, yet a null period stands for no restriction to a single one.
  EXPECT_EQ(f->Jakso(), nullptr) << "all periods at first";
  EXPECT_EQ(f->F6Tuloste(), f->ValinnatTuloste);

  // The course tab lists courses (the first grade has none in the demo).
  Hae(f, QStringLiteral("2A"));
  // A tab is switched by setting its index and then calling TabiChange directly; the assertions
  // that follow read what that handler has set up.
  f->Tabi->SetTabIndex(1);
  f->TabiChange();
  EXPECT_EQ(f->ValintaMode(), vmKurssi);
  ASSERT_GT(f->ValCtrl()->SarakeCount(), 0);
  EXPECT_NE(f->ValCtrl()->ValintaSarake(0)->Kurssi(), nullptr);
  EXPECT_FALSE(f->PiilotaTaydet->Enabled());
  EXPECT_FALSE(f->KurssivantaKaytossa->Enabled());
  // The group tab's highlighted and sort columns do not outlive its tab.
  f->Tabi->SetTabIndex(0);
  f->TabiChange();
  // This column belongs to the group tab. It is made both the highlighted and the sort column, and
  // after the switch it is compared by address only, since the object may no longer exist then.
  TRyhSarake* viimeinen = f->ValCtrl()->Sarake(f->ValCtrl()->SarakeCount() - 1);
  f->OppNimiCtrl()->SetKorostettuSarake(viimeinen);
  f->OppNimiCtrl()->SetSortSarake(viimeinen);
  Hae(f, QStringLiteral("1A"));
  f->Tabi->SetTabIndex(1);
  f->TabiChange();
  EXPECT_EQ(f->OppNimiCtrl()->KorostettuSarake(), nullptr);
  EXPECT_NE(f->OppNimiCtrl()->SortSarake(), viimeinen);
  // Opens the column menu while no column is highlighted. Nothing is asserted; the point is that
  // the handler copes with that state.
  f->ValCtrl()->MenuPopup(nullptr);
  Hae(f, QStringLiteral("2A"));
  // The per-student tab.
  f->Tabi->SetTabIndex(2);
  f->TabiChange();
  EXPECT_TRUE(f->OppValinnat()->Visible());
  EXPECT_FALSE(f->ValPaneeli->Visible());
  EXPECT_FALSE(f->ValinnatTuloste->Enabled());
}

TEST_F(ValFormTest, ClassSearchPatternsAndTheirRuns) {
  TValForm* f = Avaa();
  // Each row is a start text, a direction and the text expected after one step. A pattern steps by
  // grade and keeps its star, a class name steps by class. Grades that the demo lacks are skipped,
  // so 7* goes back to 3*, and both kinds wrap round at the ends: 9C to 1A and 1A to 9C.
  struct T {
    const char* Alku;
    bool Seuraava;
    const char* Tulos;
  } tapaukset[] = {
      {"7*", true, "8*"}, {"7*", false, "3*"}, {"9*", true, "1*"}, {"9C", true, "1A"}, {"1A", false, "9C"},
  };
  for (const T& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Alku) + (t.Seuraava ? " >" : " <"));
    Hae(f, QString::fromLatin1(t.Alku));
    // The button passed as sender decides the direction. The cast gives both arms of the
    // conditional a common type.
    f->SeuraavaClick(t.Seuraava ? static_cast<TObject*>(f->Seuraava) : f->Edellinen);
    EXPECT_EQ(f->NimiCombo->Text(), QString::fromLatin1(t.Tulos));
  }
  Hae(f, QStringLiteral("7*"));
  EXPECT_EQ(f->LegoLuokat()->Count(), 3);
  // A name that matches nothing, the field not focused: the first class.
  Hae(f, QStringLiteral("X?"));
  EXPECT_EQ(f->NimiCombo->Text(), QStringLiteral("1A"));
  EXPECT_EQ(f->LegoLuokat()->Count(), 1);
}

TEST_F(ValFormTest, StarListsStudentsWithoutAClassFirstAndAsksForEveryStudent) {
  // The student gets index 9999 and is put in no class, so a listing gathered from the classes
  // alone would leave him out.
  auto* ilman = static_cast<TOppilas*>(FKoulu->CreateResurssi(vakrityyppi::Oppilas, 9999, QStringLiteral("#9999_Luokaton/Lauri"),
                                                              QStringLiteral("Luokaton"), QStringLiteral("Lauri"), QString(), {}, {}, {}));
  FKoulu->HandleChanges();
  TValForm* f = Avaa();
  Hae(f, QStringLiteral("*"));
  // There must be more rows than his, or being first would prove nothing.
  ASSERT_GT(f->OppNimiCtrl()->NakyvaLista()->Count(), 1);
  EXPECT_EQ(VakriOlio(f->OppNimiCtrl()->NakyvaLista()->Items(0)), ilman);
  EXPECT_EQ(f->LegoLuokat()->Count(), FKoulu->Luokat()->Count());
  auto* haku = dynamic_cast<TValinnatHaku*>(f->ValCtrl()->Haku());
  ASSERT_NE(haku, nullptr);
}

TEST_F(ValFormTest, ColumnsArePagedByTwoHundred) {
  TRyhma* lk = Luokka(QStringLiteral("1A"));
  auto* opp = dynamic_cast<TOppilas*>(lk->GetOppilas(0));
  // 450 groups of one course fill two pages of 200 and a third of 50.
  TKurssi* ku = FKoulu->CreateKurssi(0, QStringLiteral("SIVU"), QStringLiteral("Sivutus"), QStringLiteral("SIVU"));
  for (int i = 0; i < 450; ++i) {
    // The number is padded to three digits, S000 to S449, so that sorting by text gives the
    // numeric order. The captions checked on the first page depend on it.
    TRyhma* g = FKoulu->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QString());
    g->AddOppResurssi(opp);
  }
  FKoulu->HandleChanges();
  TValForm* f = Avaa();
  f->FilterEdit->SetText(QStringLiteral("S*"));
  // SetText alone is not relied on to apply the filter; the handler is called so that the columns
  // are rebuilt before they are counted.
  f->RajausMuuttui(false);
  const int sivut[] = {200, 200, 50};
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(s + 1);
    EXPECT_EQ(f->ValCtrl()->SarakeCount(), sivut[s]);
    EXPECT_EQ(f->SivuInfo->Caption(), QString::number(s + 1));
    EXPECT_TRUE(f->Sivuttaja->Visible());
    EXPECT_EQ(f->SeuraavaSivu->Enabled(), s < 2);
    EXPECT_EQ(f->EdellinenSivu->Enabled(), s > 0);
    // Steps forward from the first two pages only, so the loop ends on page 3 and the two clicks
    // after it lead back to page 1.
    if (s < 2) f->SivuClick(f->SeuraavaSivu);
  }
  // Back to the first page with the same filter.
  f->SivuClick(f->EdellinenSivu);
  f->SivuClick(f->EdellinenSivu);
  EXPECT_EQ(f->ValCtrl()->ValintaSarake(0)->Ryhma()->Caption(), QStringLiteral("S000"));
}

// Leaving a group filter starts the columns over from the first page, also
// when its text is the one in use; a press in the grid that takes the focus
// still goes to the column it was made on.
TEST_F(ValFormTest, LeavingAGroupFilterForTheGridStartsTheColumnsOver) {
  TRyhma* lk = Luokka(QStringLiteral("1A"));
  auto* opp = dynamic_cast<TOppilas*>(lk->GetOppilas(0));
  auto* toinen = dynamic_cast<TOppilas*>(lk->GetOppilas(1));
  TKurssi* ku = FKoulu->CreateKurssi(0, QStringLiteral("SIVU"), QStringLiteral("Sivutus"), QStringLiteral("SIVU"));
  // 250 groups make page 1 run from S000 to S199 and page 2 from S200 to S249, so the first column
  // tells which page is shown.
  for (int i = 0; i < 250; ++i) {
    TRyhma* g = FKoulu->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QString());
    g->AddOppResurssi(opp);
  }
  FKoulu->HandleChanges();
  TValForm* f = Avaa();
  QWidget* e = f->FilterEdit->Widget();
  e->setFocus();
  // The filter is typed through the widget because this test depends on the field really having
  // and losing the focus.
  QTest::keyClicks(e, QStringLiteral("S*"));
  QTest::keyClick(e, Qt::Key_Return);
  QTest::mouseClick(f->SeuraavaSivu->Widget(), Qt::LeftButton);
  ASSERT_EQ(f->SivuInfo->Caption(), QStringLiteral("2"));
  TValintaSarake* s = f->ValCtrl()->ValintaSarake(0);
  ASSERT_TRUE(s && s->Ryhma());
  // The group is fetched before the click, since the column s may not survive the rebuilding that
  // the click causes.
  TRyhma* g = s->Ryhma();
  ASSERT_EQ(g->Caption(), QStringLiteral("S200"));
  // The focus returns to the filter while page 2 is showing and the text is unchanged, so the
  // coming click has a field to leave.
  e->setFocus();
  ASSERT_TRUE(f->FilterEdit->Focused());
  TValCtrl* grid = f->ValCtrl();
  // Probes the grid pixel by pixel for the first one that belongs to the student's row, then goes
  // two pixels further to stay off the row's edge.
  int y = -1;
  for (int i = 0; i < grid->Height() && y < 0; ++i)
    if (grid->OlioAt(i) == toinen) y = i + 2;
  ASSERT_GE(y, 0);
  FServer.ClearRequests();
  // One press does two things: it takes the focus from the filter, which sets the columns back to
  // page 1, and it makes a choice. At that spot S200 is drawn before the press and another group
  // after it.
  QTest::mouseClick(grid->Widget(), Qt::LeftButton, {}, QPoint(s->Left() + s->Width() / 2, y));
  // The request has to carry S200, the group under the mouse when it was pressed. The payload is
  // the group, the length-prefixed students, a zero and the options.
  EXPECT_EQ(Kuormat("RVA+"), std::vector<QByteArray>{U32(g->Idx()) + L16(U32(toinen->Idx())) + U32(0) + I16(0)});
  EXPECT_FALSE(f->FilterEdit->Focused());
  EXPECT_EQ(f->SivuInfo->Caption(), QStringLiteral("1"));
  EXPECT_EQ(f->ValCtrl()->ValintaSarake(0)->Ryhma()->Caption(), QStringLiteral("S000"));
}

// Under "Vain sarakkeet, joissa valintoja" a group whose member was removed
// by a click in its column keeps its column though no student of the chosen
// class is left in it; a new search starts over and the group goes.
TEST_F(ValFormTest, AChangedGroupKeepsItsColumnUnderOnlyColumnsWithChoices) {
  TRyhma* lk = Luokka(QStringLiteral("1A"));
  ASSERT_NE(lk, nullptr);
  auto* opp = dynamic_cast<TOppilas*>(lk->GetOppilas(0));
  ASSERT_NE(opp, nullptr);
  // The new objects get indices, as the server would give them.
  uint32_t seuraava = 0xF00000;
  // The old handler is kept so that it can be put back when the test ends.
  auto vanha = FKoulu->OnZuvuzUrumerateClass;
  // The lambda holds a reference to the local counter, so it must not stay in the school after
  // this test has returned.
  FKoulu->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  // Restores the handler in its destructor, which also runs when an ASSERT returns early. Being
  // declared after the counter, it is destroyed first, so the handler never refers to a counter
  // that is gone.
  struct TPalauta {
    TVakriKoulu* K;
    decltype(vanha) Vanha;
    ~TPalauta() { K->OnZuvuzUrumerateClass = Vanha; }
  } palauta{FKoulu, vanha};
  TKurssi* ku = FKoulu->CreateKurssi(0, QStringLiteral("VAIN"), QStringLiteral("Vain valitut"), QStringLiteral("VAIN"));
  // The two groups differ only in having a student of the class: VAIN1 gets one and its column
  // shows, VAIN2 stays empty and shows that the restriction is really in force.
  TRyhma* g = FKoulu->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("VAIN1"), QString());
  TRyhma* tyhja = FKoulu->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("VAIN2"), QString());
  g->AddOppResurssi(opp);
  FKoulu->HandleChanges();
  TValForm* f = Avaa();
  // Click toggles the item, so it is clicked only when it is off.
  if (!f->mnuVainValitut->Checked()) f->mnuVainValitut->Click();
  ASSERT_TRUE(f->mnuVainValitut->Checked());
  Hae(f, lk->Caption());
  TValintaSarake* s = Sarake(f, g);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Sarake(f, tyhja), nullptr);
  TValCtrl* grid = f->ValCtrl();
  int y = -1;
  for (int i = 0; i < grid->Height() && y < 0; ++i)
    if (grid->OlioAt(i) == opp) y = i + 2;
  ASSERT_GE(y, 0);
  FServer.ClearRequests();
  f->FCheckIfMassaMuutos = false;
  // The student is a member of this group, so the click removes him and the request is RVA-
  // instead of RVA+.
  QTest::mouseClick(grid->Widget(), Qt::LeftButton, {}, QPoint(s->Left() + s->Width() / 2, y));
  ASSERT_EQ(Kuormat("RVA-").size(), 1u);
  // The server's change arrives: the group has no student of the class.
  g->DelOppResurssi(opp);
  // The test has made the change in the school by hand; processing it and refreshing the view
  // stand in for its arrival. The view then has to keep the column on the ground that the group
  // was changed here, as its members no longer justify it.
  FKoulu->HandleChanges();
  f->PaivitaNakyma();
  EXPECT_NE(Sarake(f, g), nullptr);
  EXPECT_EQ(Sarake(f, tyhja), nullptr);
  // A new search resets the changed groups.
  Hae(f, lk->Caption());
  EXPECT_EQ(Sarake(f, g), nullptr);
}

// A click on a header section of the student list sorts by that column
// and the header shows the sort arrow there.
TEST_F(ValFormTest, TheStudentListHeaderShowsTheSortArrow) {
  TValForm* f = Avaa();
  Hae(f, QStringLiteral("1A"));
  THeaderControl* h = f->OppNimiCtrl()->Header();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h->Images(), nullptr);
  // One image for each direction of sorting.
  EXPECT_EQ(h->Images()->Count(), 2);
  ASSERT_GT(h->Sections()->Count(), 0);
  THeaderSection* osa = h->Sections()->Items(0);
  QTest::mouseClick(h->Widget(), Qt::LeftButton, {}, QPoint(osa->Left() + osa->Width() / 2, h->Height() / 2));
  Application->ProcessMessages();
  // The section is fetched anew because sorting may have rebuilt the header's sections.
  osa = h->Sections()->Items(0);
  // An index of zero or more means that the section shows an image; -1 is the usual value for
  // none.
  EXPECT_GE(osa->ImageIndex(), 0);
  TBitmap b;
  f->PaintTo(b);
  b.ToImage().save(testsupport::RenderPath(QStringLiteral("valinnat_oppilaslista_lajittelu.png")));
}

TEST_F(ValFormTest, MenuSettingsAreReadAsFarAsTheStringReachesAndSavedUnderModeTwo) {
  // One character stands for one option, in the order asserted below: 0 for the teacher, then 1,
  // 1, 1 and 0. The string ends after five, so the options beyond it keep the state they were
  // designed with.
  FKoulu->SetValinnatMenuStr("01110");
  // The four run-time options in order: the period button 0, the full-group question 1, hiding
  // empty columns 0 and the mass-change question 1.
  FKoulu->SetValinnatRuntime("0101");
  TValForm* f = Avaa();
  EXPECT_FALSE(f->NaytaOpePalkissa->Checked());
  EXPECT_TRUE(f->NaytaRyhmaKokoPalkissa->Checked());
  EXPECT_TRUE(f->mnuLkAsteRyhmat->Checked());
  EXPECT_TRUE(f->mnuVainValinneet->Checked());
  EXPECT_FALSE(f->mnuVainValitut->Checked());
  EXPECT_TRUE(f->KurssivantaKaytossa->Checked()) << "beyond the string: the designed state";
  EXPECT_TRUE(f->NaytaTaulukko->Checked());
  EXPECT_FALSE(f->ValJakso->Down());
  EXPECT_TRUE(f->FCheckIfRyhmaTaynna);
  EXPECT_FALSE(f->PiilotaTyhjat->Checked());
  EXPECT_TRUE(f->FCheckIfMassaMuutos);

  FServer.ClearRequests();
  // This option was on, as it lay beyond the stored string. The click turns it off and causes the
  // save.
  f->KurssivantaKaytossa->Click();
  std::vector<QByteArray> ase;
  for (const TFakeVakriRequest& r : FServer.RequestsFor("ASE3")) ase.push_back(r.Payload);
  ASSERT_EQ(ase.size(), 1u);
  // The payload starts with the mode as a 16-bit number; the settings text is compared from the
  // fifth byte on. It now has 14 characters, the first five being the 01110 that was read, so
  // saving writes the options out in full even though the string read was short.
  EXPECT_EQ(ase[0].left(2), I16(2));
  EXPECT_EQ(ase[0].mid(4), QByteArray("01110000100010"));
  // A run-time option is not sent but kept in the school.
  FServer.ClearRequests();
  f->OptioClick(f->PiilotaTyhjat);
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
  // Only the third character has changed, 0101 to 0111, which is the option just clicked.
  EXPECT_EQ(FKoulu->ValinnatRuntime(), QByteArray("0111"));
  f->Close();
  Application->ProcessMessages();
  // The second window reads the value from the school, so the option outlives the window it was
  // set in.
  TValForm* g = Avaa();
  EXPECT_TRUE(g->PiilotaTyhjat->Checked());
}

TEST_F(ValFormTest, DurationModeFromTheGroupingWindowsSixteenthCharacter) {
  // The 16th character chooses the mode: 2 gives neither flag, 1 gives Tuntimaarat, and a string
  // of 15 characters has no such character and falls back to Opetustuokiot.
  struct T {
    QByteArray Ryh;
    bool Viikko;
    bool Tuokiot;
  } tapaukset[] = {{"0000000000000002", true, false}, {"000000000000000", false, true}, {"0000000000000001", false, false}};
  for (const T& t : tapaukset) {
    SCOPED_TRACE(t.Ryh.toStdString());
    // The string is set before Avaa, and each case opens a window of its own so that the mode is
    // worked out afresh.
    FKoulu->SetRyhmitMenuStr(t.Ryh);
    TValForm* f = Avaa();
    EXPECT_EQ(f->KestoMode().Contains(Opetustuokiot), t.Tuokiot);
    EXPECT_EQ(f->KestoMode().Contains(Tuntimaarat), !t.Viikko && !t.Tuokiot);
    f->Close();
    Application->ProcessMessages();
  }
}

// The students listed by the name filter after each way the list is made again.
TEST_F(ValFormTest, StudentNameFilterHoldsThroughRebuilds) {
  TValForm* f = Avaa();
  TRyhma* lk = Luokka(QStringLiteral("1A"));
  ASSERT_GT(lk->OppCount(false), 2);
  auto* eka = dynamic_cast<TOppilas*>(lk->GetOppilas(0));
  ASSERT_NE(eka, nullptr);
  // Three letters of a real name ensure at least one match. The loop below works out the expected
  // number on its own, from both names joined by a space and without regard to case.
  const QString osa = eka->Nimi().left(3);
  int osuvia = 0;
  for (int j = 0; j < lk->OppCount(false); ++j)
    if (auto* o = dynamic_cast<TOppilas*>(lk->GetOppilas(j));
        o && (o->Nimi() + u' ' + o->Nimi2()).toLower().contains(osa.toLower()))
      ++osuvia;
  // If the letters matched the whole class, the counts below would hold even with no filter
  // applied.
  ASSERT_LT(osuvia, lk->OppCount(false)) << "the filter leaves some students out";
  QWidget* nimet = f->NimiFilterEdit->Widget();
  nimet->setFocus();
  QTest::keyClicks(nimet, osa);
  QTest::keyClick(nimet, Qt::Key_Return);
  EXPECT_EQ(f->OppNimiCtrl()->NakyvaLista()->Count(), osuvia) << "Enter in the field";
  // Forces the refresh that otherwise follows a change in the school, without waiting for the
  // timer.
  FTimer->UpdateNow();
  EXPECT_EQ(f->OppNimiCtrl()->NakyvaLista()->Count(), osuvia) << "after a model change";
  QTest::mouseClick(f->TeeRajaus->Widget(), Qt::LeftButton);
  EXPECT_EQ(f->OppNimiCtrl()->NakyvaLista()->Count(), osuvia) << "after Ok on the group filters";
  f->FilterEdit->Widget()->setFocus();
  // This text concerns the columns, but applying it rebuilds the view, and the student rows must
  // stay filtered all the same.
  QTest::keyClicks(f->FilterEdit->Widget(), QStringLiteral("x"));
  QTest::keyClick(f->FilterEdit->Widget(), Qt::Key_Return);
  EXPECT_EQ(f->OppNimiCtrl()->NakyvaLista()->Count(), osuvia) << "after Enter in the group filter";
}

// A group's filter caption carries its named sub-groups once in parentheses.
TEST_F(ValFormTest, GroupFilterMatchesTheCaptionWithItsNamedSubGroups) {
  TKurssi* ku = FKoulu->CreateKurssi(0, QStringLiteral("LKR"), QStringLiteral("Luokittainen"), QStringLiteral("LKR"));
  TRyhma* g = FKoulu->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("LKR1"), QString());
  // The named sub-group gives the group a caption suffix, which the assertion below makes sure is
  // not empty.
  g->AddNimettyRyhma(Luokka(QStringLiteral("1A")), true);
  FKoulu->HandleChanges();
  ASSERT_FALSE(g->NimettyRyhmaCaption().isEmpty());
  TValForm* f = Avaa();
  ASSERT_NE(Sarake(f, g), nullptr);
  // The suffix is added once here. The text is typed inside double quotes, and the single
  // remaining column at the end shows that it picked out this group and no other.
  const QString koko = g->Caption() + g->NimettyRyhmaCaption();
  QWidget* e = f->FilterEdit->Widget();
  e->setFocus();
  QTest::keyClicks(e, u'"' + koko + u'"');
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_NE(Sarake(f, g), nullptr) << koko.toStdString();
  EXPECT_EQ(f->ValCtrl()->SarakeCount(), 1);
}

// An empty, focused name field takes the first class, as a text matched by
// nothing would.
TEST_F(ValFormTest, AnEmptyFocusedNameFieldTakesTheFirstClass) {
  TValForm* f = Avaa();
  Hae(f, QStringLiteral("2A"));
  ASSERT_EQ(f->LegoLuokat()->Count(), 1);
  ASSERT_EQ(VakriOlio(f->LegoLuokat()->Items(0)), Luokka(QStringLiteral("2A")));
  QWidget* w = f->NimiCombo->Widget();
  w->setFocus();
  // End puts the cursor after the text, so two Backspaces remove the two characters of 2A.
  QTest::keyClick(w, Qt::Key_End);
  QTest::keyClick(w, Qt::Key_Backspace);
  QTest::keyClick(w, Qt::Key_Backspace);
  ASSERT_TRUE(f->NimiCombo->Text().isEmpty());
  ASSERT_TRUE(f->NimiCombo->Focused());
  // Makes the view refresh while the field is empty and still focused, without Enter having been
  // pressed.
  FTimer->UpdateNow();
  ASSERT_EQ(f->LegoLuokat()->Count(), 1);
  EXPECT_EQ(VakriOlio(f->LegoLuokat()->Items(0)), Luokka(QStringLiteral("1A")));
  EXPECT_EQ(f->OppNimiCtrl()->NakyvaLista()->Count(), Luokka(QStringLiteral("1A"))->OppCount(false));
}

// The header hints name the periods of a group and of a course by their names.
TEST_F(ValFormTest, HeaderHintsNameThePeriods) {
  // Picks the period line out of a hint whose lines are parted by CR LF. The prefix is 11
  // characters long, so mid(11) leaves just the names; without such a line the result is empty and
  // the comparison fails.
  auto rivi = [](const QString& Hint) {
    for (const QString& r : Hint.split(QStringLiteral("\r\n")))
      if (r.startsWith(QStringLiteral("Jaksoissa: "))) return r.mid(11);
    return QString();
  };
  // Looks for a group whose period names differ from its JaksoCaption, as otherwise a hint showing
  // the caption would pass too.
  TRyhma* g = nullptr;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !g; ++i)
    if (auto* r = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i);
        r && r->Kurssi() && !r->JaksojenNimet(rjmKaikki).isEmpty() && r->JaksojenNimet(rjmKaikki) != r->JaksoCaption())
      g = r;
  ASSERT_NE(g, nullptr) << "the demo school has a group in a named period";
  // A column can be built on its own and asked for its hint, so no window is opened.
  TValintaSarake ryhma;
  ryhma.SetRyhma(g);
  EXPECT_EQ(rivi(ryhma.OtsikkoHint()), g->JaksojenNimet(rjmKaikki)) << g->JaksoCaption().toStdString();
  TValintaSarake kurssi;
  kurssi.SetKurssi(g->Kurssi());
  EXPECT_EQ(rivi(kurssi.OtsikkoHint()), g->Kurssi()->JaksojenNimet());
}

// A mass change over columns takes in the server's changes after each
// column: a later column's checks see what the earlier ones brought.
TEST_F(ValFormTest, AMassChangeReadsTheServersChangesAfterEachColumn) {
  TTilanne t = Tilanne();
  ASSERT_NE(t.G, nullptr);
  TValForm* f = Avaa();
  Hae(f, t.Lk->Caption());
  TValintaSarake* toinen = Sarake(f, t.G);
  ASSERT_NE(toinen, nullptr);
  // Another column where the student has no choice.
  TValintaSarake* eka = nullptr;
  // The first column must take the student without any question: another course, no lock, and room
  // left even after the addition. With a maximum of 20 a group of 18 passes and one of 19 does
  // not; a maximum of 0 means no limit.
  for (int i = 0; i < f->ValCtrl()->SarakeCount() && !eka; ++i) {
    TValintaSarake* s = f->ValCtrl()->ValintaSarake(i);
    TRyhma* g = s ? s->Ryhma() : nullptr;
    if (g && g != t.G && g->Kurssi() && g->Kurssi() != t.G->Kurssi() && !g->Lukittu() &&
        (g->MaxOppLkm() == 0 || g->OppCount(false) + 1 < g->MaxOppLkm()) && g->OppilaanValinta(t.Muu) == vsEiValintaa)
      eka = s;
  }
  ASSERT_NE(eka, nullptr);
  // The later group is full; the first save brings the news that one of
  // its members is gone, which leaves room.
  t.G->SetMaxOppLkm(t.G->OppCount(false));
  // The indices are copied out beforehand because the handler captures by value, and because this
  // student is deleted from the school before the last assertion.
  const uint32_t poistuva = t.Jasenet[0]->Idx();
  const uint32_t koulu = FKoulu->KouluId();
  const uint32_t ekaIdx = eka->Ryhma()->Idx();
  // Replaces the server's answer to RVA+. Only the request that names the first group brings the
  // news; the one for the second group gets a plain ok.
  FServer.SetHandler("RVA+", [=](const TFakeVakriRequest& r, TFakeVakriServer&) {
    TFakeVakriReply v = TFakeVakriReply::Of("ok");
    if (r.Body.contains(U32(ekaIdx))) {
      // A change record of D and the student's index in compact form. It is sent before the reply
      // as CHG, the school, the record's length and the record, so it is waiting when the first
      // save returns.
      const QByteArray tietue = QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(poistuva));
      v.MessagesBefore << QByteArray("CHG") + U32(koulu) + U32(static_cast<uint32_t>(tietue.size())) + tietue;
    }
    return v;
  });
  Valitse(f, {t.Muu});
  f->OppNimiCtrl()->SetKorostettuRivi(f->OppNimiCtrl()->Oliot()->IndexOf(VakriItem(t.Muu)));
  // The order of these two calls matters: the first column has to be saved first, since its reply
  // makes the room that the second one needs.
  eka->HandleValitut(false, true);
  toinen->HandleValitut(false, true);
  ASSERT_EQ(f->ValCtrl()->ValSarLista()->Count(), 2);
  // The list holds untyped pointers made from TObject*. The column is converted the same way,
  // because a pointer to a derived class need not have the same address as its base.
  ASSERT_EQ(f->ValCtrl()->ValSarLista()->Items(0), static_cast<void*>(static_cast<TObject*>(eka)));
  // A single answer is queued, for the save itself. If the deletion were not taken in between the
  // columns, the second group would still count as full and could not be saved on this answer
  // alone.
  Vastaa(QStringLiteral("Valintojen tallennus"), true);
  f->ValCtrl()->KaikilleKursseille();
  EXPECT_EQ(FServer.RequestsFor("RVA+").size(), 2u);
  EXPECT_EQ(FKoulu->FindOlio(poistuva, 0), nullptr);
}

TEST_F(ValFormTest, TheFilterPanelStaysWhileAFilterHoldsText) {
  TValForm* f = Avaa();
  // The button is released by hand and its handler called, as a click would do. With text in the
  // filter the handler presses the button again and leaves the panel open, so an active filter
  // cannot be hidden.
  f->FilterEdit->SetText(QStringLiteral("MA*"));
  f->RajausPainike->SetDown(false);
  f->RajausPainikeClick();
  EXPECT_TRUE(f->RajausPainike->Down());
  EXPECT_TRUE(f->RajausPaneeli->Visible());
  f->FilterEdit->SetText(QString());
  f->RajausPainike->SetDown(false);
  f->RajausPainikeClick();
  EXPECT_FALSE(f->RajausPaneeli->Visible());
  EXPECT_FALSE(f->RajausMenu->Checked());
}

TEST_F(ValFormTest, GroupTabClicksSendByTheSaveMode) {
  TTilanne t = Tilanne();
  ASSERT_NE(t.G, nullptr) << "the demo school has a group with members, a chooser and another student";
  TValForm* f = Avaa();
  Hae(f, t.Lk->Caption());
  TValintaSarake* s = Sarake(f, t.G);
  ASSERT_NE(s, nullptr);
  const uint32_t koulu = FKoulu->KouluId();
  (void)koulu;
  // Selecting several students brings up this confirmation as long as FCheckIfMassaMuutos is on.
  const QString massa = QStringLiteral("Vahvista valintojen tallennus");

  // Two members and one other: all three are added.
  std::vector<TOppilas*> kolme = {t.Jasenet[0], t.Jasenet[1], t.Muu};
  Valitse(f, kolme);
  QString viesti;
  Vastaa(massa, true, false, &viesti);
  f->ValintaSarakeClick(s);
  EXPECT_TRUE(viesti.contains(QStringLiteral("(3 kpl)"))) << viesti.toStdString();
  // The two who are already members are sent along with the third: one selected student outside
  // the group turns the click into an addition for the whole selection.
  EXPECT_EQ(Kuormat("RVA+"), std::vector<QByteArray>{U32(t.G->Idx()) + L16(Idx(kolme)) + U32(0) + I16(0)});
  EXPECT_EQ(Lahetetyt(), 1u);

  // All members: removed, the choice moved to the course as the menu says.
  FServer.ClearRequests();
  s = Sarake(f, t.G);
  ASSERT_NE(s, nullptr);
  Valitse(f, t.Jasenet);
  // No answer is queued for the steps that follow, so the mass-change question has to be off.
  f->FCheckIfMassaMuutos = false;
  // This option becomes the character before the options at the end of RVA-: 0 when it is off, as
  // here, and 1 in the test of two columns, where it is left alone.
  f->KurssivantaKaytossa->SetChecked(false);
  f->ValintaSarakeClick(s);
  // The layout differs from RVA+: the groups come first as a length-prefixed list, then a zero,
  // the students, the character for moving the choice to the course, and the options.
  EXPECT_EQ(Kuormat("RVA-"),
            std::vector<QByteArray>{L16(U32(t.G->Idx())) + U32(0) + L16(Idx(t.Jasenet)) + QByteArray("0") + I16(0)});

  // A course-only chooser among them: its course choice goes, by the group's index.
  FServer.ClearRequests();
  s = Sarake(f, t.G);
  ASSERT_NE(s, nullptr);
  TRyhma* g = s->Ryhma();
  std::vector<TOppilas*> kaksi = {t.Valitsija, t.Muu};
  // The earlier saves may have altered the student's state, so this part runs only while he still
  // has a course choice.
  if (g->OppilaanValinta(t.Valitsija) == vsKurssiValinta) {
    Valitse(f, kaksi);
    f->ValintaSarakeClick(s);
    // The index sent is the group's, although it is the course choice that is removed, and both
    // selected students are in the list.
    EXPECT_EQ(Kuormat("KVA-"), std::vector<QByteArray>{L16(U32(g->Idx())) + L16(Idx(kaksi))});
  }

  // Without right 4 nothing happens.
  FServer.ClearRequests();
  // Takes away the right to make changes. No dialog answer is queued either, so the click has to
  // end without asking or sending.
  FSaaMuuttaa = false;
  f->ValintaSarakeClick(Sarake(f, t.G));
  EXPECT_EQ(Lahetetyt(), 0u);
}

TEST_F(ValFormTest, DoubleChoiceQuestionAddsTheRemoveEarlierOptionAndTwoColumnsShareTheFirstsMode) {
  TTilanne t = Tilanne();
  ASSERT_NE(t.G, nullptr);
  // Another group of the course for the member to be added to.
  TRyhma* toinen = FKoulu->CreateRyhma(vakrityyppi::Ryhma, t.G->Kurssi(), QStringLiteral("TOINEN"), QString());
  // Gives the new group a student of the class that the window will be narrowed to.
  toinen->AddOppResurssi(t.Muu);
  FKoulu->HandleChanges();
  TValForm* f = Avaa();
  Hae(f, t.Lk->Caption());
  // With the mass-change question off, the dialog that appears can be put down to the double
  // choice.
  f->FCheckIfMassaMuutos = false;
  f->VarmistaTuplaValinnat->SetChecked(true);
  TValintaSarake* a = Sarake(f, t.G);
  TValintaSarake* b = Sarake(f, toinen);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The first member of G is also put into the other group: asked, the box
  // ticked, options 4.
  Valitse(f, {t.Jasenet[0]});
  QString viesti;
  Vastaa(QStringLiteral("Vahvista valintojen tallennus"), true, true, &viesti);
  f->ValintaSarakeClick(b);
  EXPECT_TRUE(viesti.contains(t.G->Kurssi()->Caption())) << viesti.toStdString();
  // The ticked box arrives as options 4. The request goes to the new group alone; removing the
  // earlier choice is left to the option and is not sent as a separate RVA-.
  EXPECT_EQ(Kuormat("RVA+"), std::vector<QByteArray>{U32(toinen->Idx()) + L16(Idx({t.Jasenet[0]})) + U32(0) + I16(4)});
  // The tick is remembered as the default for the next such question.
  EXPECT_TRUE(f->FTuplaCheckDefault);

  // Two selected columns: the mode found with the first (the member of G is
  // removed) goes for both.
  FServer.ClearRequests();
  // Turned off so that the second part meets no question.
  f->VarmistaTuplaValinnat->SetChecked(false);
  Valitse(f, {t.Jasenet[1]});
  a = Sarake(f, t.G);
  b = Sarake(f, toinen);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The first call starts the selection with a and the second adds b to it, which the count of 2
  // confirms.
  a->HandleValitut(false, false);
  b->HandleValitut(false, true);
  ASSERT_EQ(f->ValCtrl()->ValSarLista()->Count(), 2);
  f->ValintaSarakeClick(a);
  const QByteArray opp = L16(Idx({t.Jasenet[1]}));
  // This student was never put in the second group, yet that column also sends RVA-, because the
  // action is settled once, from the column clicked first.
  EXPECT_EQ(Kuormat("RVA-"), (std::vector<QByteArray>{L16(U32(t.G->Idx())) + U32(0) + opp + QByteArray("1") + I16(0),
                                                     L16(U32(toinen->Idx())) + U32(0) + opp + QByteArray("1") + I16(0)}));
  EXPECT_TRUE(Kuormat("RVA+").empty());
}

TEST_F(ValFormTest, LockedGroupsRefuseAndFullGroupsAsk) {
  TTilanne t = Tilanne();
  ASSERT_NE(t.G, nullptr);
  TValForm* f = Avaa();
  Hae(f, t.Lk->Caption());
  f->FCheckIfMassaMuutos = false;

  // Locked: refused with the locked-group message, nothing sent.
  t.G->SetLukittu(true);
  Valitse(f, {t.Muu});
  QString viesti;
  // This caption belongs to the notices; the questions in this test start with Vahvista. The
  // message is collected so that the reason for the refusal can be checked.
  Vastaa(QStringLiteral("Valintojen tallennus"), true, false, &viesti);
  f->ValintaSarakeClick(Sarake(f, t.G));
  EXPECT_TRUE(viesti.contains(QStringLiteral("on lukittu"))) << viesti.toStdString();
  EXPECT_EQ(Lahetetyt(), 0u);
  t.G->SetLukittu(false);

  // A maximum that the addition passes asks; No sends nothing, Yes with the
  // box silences the question until the school is loaded again.
  t.G->SetMaxOppLkm(t.G->OppCount(false));
  // The maximum equals the present size, so one more student passes it by one. Answering No must
  // leave the group as it was.
  Vastaa(QStringLiteral("Vahvista valintojen tallennus"), false, false, &viesti);
  f->ValintaSarakeClick(Sarake(f, t.G));
  EXPECT_TRUE(viesti.contains(QStringLiteral("maksimikoko"))) << viesti.toStdString();
  EXPECT_EQ(Lahetetyt(), 0u);
  // The same click again, this time with Yes and the box ticked.
  Vastaa(QStringLiteral("Vahvista valintojen tallennus"), true, true);
  f->ValintaSarakeClick(Sarake(f, t.G));
  EXPECT_EQ(Kuormat("RVA+").size(), 1u);
  EXPECT_FALSE(f->FCheckIfRyhmaTaynna);
  // The second run-time character belongs to this question. Its 0 shows that the silence is kept
  // in the school's settings and not just in the window.
  EXPECT_EQ(FKoulu->ValinnatRuntime().mid(1, 1), QByteArray("0"));
}

TEST_F(ValFormTest, CourseTabAddsOrRemovesTheCourseChoiceAndSkipsGroupMembers) {
  TTilanne t = Tilanne();
  ASSERT_NE(t.G, nullptr);
  TValForm* f = Avaa();
  Hae(f, t.Lk->Caption());
  f->Tabi->SetTabIndex(1);
  f->TabiChange();
  f->FCheckIfMassaMuutos = false;
  TKurssi* ku = t.G->Kurssi();
  ASSERT_NE(Sarake(f, ku), nullptr);
  // Every student in a group of the course: nothing.
  Valitse(f, t.Jasenet);
  // Both students already have a place in a group of the course, so a course choice would add
  // nothing and the click is ignored.
  f->ValintaSarakeClick(Sarake(f, ku));
  EXPECT_EQ(Lahetetyt(), 0u);
  // The first outside student has not chosen it: added.
  std::vector<TOppilas*> opp = {t.Jasenet[0], t.Muu};
  Valitse(f, opp);
  f->ValintaSarakeClick(Sarake(f, ku));
  // The member is passed over when the action is chosen, but the request still names the whole
  // selection. The index is the course's own, unlike in KVA- on the group tab.
  EXPECT_EQ(Kuormat("KVA+"), std::vector<QByteArray>{U32(ku->Idx()) + L16(Idx(opp))});
}

TEST_F(ValFormTest, RefusedChangesAreTold) {
  TTilanne t = Tilanne();
  ASSERT_NE(t.G, nullptr);
  TValForm* f = Avaa();
  Hae(f, t.Lk->Caption());
  f->FCheckIfMassaMuutos = false;
  Valitse(f, {t.Muu});
  // This Vastaa sets the fake server's reply to a command; the fixture's method of the same name
  // answers dialogs.
  FValinnat.Vastaa("RVA+", "#ERROR");
  QString viesti;
  Vastaa(QStringLiteral("Valintojen tallennus"), true, false, &viesti);
  f->ValintaSarakeClick(Sarake(f, t.G));
  EXPECT_TRUE(viesti.contains(t.G->Caption())) << viesti.toStdString();
}

// The refusal reads in the user's language: the catalogue's failed save,
// then the columns that stayed.
TEST_F(ValFormTest, RefusedChangesAreToldInTheUsersLanguage) {
  // Replaces the catalogue text number 3967 with a Swedish one, so the message shows whether the
  // window takes its wording from the catalogue.
  TTestiKieli ruotsi({{3967, QStringLiteral("Sparandet misslyckades")}});
  TTilanne t = Tilanne();
  ASSERT_NE(t.G, nullptr);
  TValForm* f = Avaa();
  Hae(f, t.Lk->Caption());
  f->FCheckIfMassaMuutos = false;
  Valitse(f, {t.Muu});
  FValinnat.Vastaa("RVA+", "#ERROR");
  QString viesti;
  Vastaa(QStringLiteral("Valintojen tallennus"), true, false, &viesti);
  f->ValintaSarakeClick(Sarake(f, t.G));
  // The whole message is compared: the catalogue text, a colon, a line break and the group that
  // could not be saved.
  EXPECT_EQ(viesti, QStringLiteral("Sparandet misslyckades:\r\n") + t.G->Caption());
}

TEST_F(ValFormTest, GroupSizeLimitsGoAsSchoolFieldsElevenAndTwelve) {
  TValForm* f = Avaa();
  f->Tabi->SetTabIndex(2);
  f->TabiChange();
  FServer.ClearRequests();
  f->OppValinnat()->MinKoko->SetText(QStringLiteral("5"));
  f->OppValinnat()->MaxKoko->SetText(QStringLiteral("25"));
  // Called directly, in place of leaving the fields, once both texts are set.
  f->RyhmaKokoMuuttui();
  // Each limit is sent as an item number, a length and the digits: 0b 01 "5" and 0c 02 "25", seven
  // bytes in all. The expected literal is cut into pieces because a hex escape in C++ goes on for
  // as long as hex digits follow, so \x01 written together with 5 would be read as one number.
  auto muut = FServer.RequestsFor("MUUT");
  ASSERT_FALSE(muut.empty());
  // Item 11 the minimum, item 12 the maximum, as decimal text.
  EXPECT_TRUE(muut.back().Payload.endsWith(QByteArray("\x0b\x01" "5" "\x0c\x02" "25", 7)));
  // The school takes them back through the change feed; the same limits
  // again send nothing.
  EXPECT_EQ(FKoulu->MinRyhmaKoko(), 5);
  EXPECT_EQ(FKoulu->MaxRyhmaKoko(), 25);
  FServer.ClearRequests();
  f->RyhmaKokoMuuttui();
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());
}

TEST_F(ValFormTest, RunnerTakesAVirtualPlacementsTrayBarAndAStudyUnitsChain) {
  TRyhma* g = nullptr;
  // Any group with at least one placement in its tray will do.
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !g; ++i)
    if (auto* r = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i); r && r->Palkit()->Count() > 0) g = r;
  ASSERT_NE(g, nullptr);
  TPalkki* p = VakriOlioAs<TPalkki>(g->Palkit(), 0);
  // The runner is given the bar and finds the group behind it by itself.
  TVakriRyhmaValinnatRunner r(p);
  ASSERT_EQ(r.Ryhmat()->Count(), 1);
  EXPECT_EQ(VakriOlio(r.Ryhmat()->Items(0)), g);
  EXPECT_FALSE(r.RyhmatLukittu());
  // The runner was made before the lock is set and still reports it, so the state is read from the
  // groups at each call and not stored.
  g->SetLukittu(true);
  EXPECT_TRUE(r.RyhmatLukittu());
  g->SetLukittu(false);
  // A null source gives an empty list instead of failing. The cast gives the bare nullptr the type
  // TObject*.
  TVakriRyhmaValinnatRunner tyhja(static_cast<TObject*>(nullptr));
  EXPECT_EQ(tyhja.Ryhmat()->Count(), 0);
}

TEST_F(ValFormTest, RenderedWindowShowsItsParts) {
  TValForm* f = Avaa();
  for (int tabi = 0; tabi < 3; ++tabi) {
    SCOPED_TRACE(tabi);
    f->Tabi->SetTabIndex(tabi);
    f->TabiChange();
    // Lets pending layout and painting finish before the picture is taken.
    Application->ProcessMessages();
    TBitmap b;
    f->PaintTo(b);
    const QImage kuva = b.ToImage();
    ASSERT_EQ(kuva.width(), f->Width());
    kuva.save(testsupport::RenderPath(QStringLiteral("valintaikkuna%1.png").arg(tabi)));
    // The top bar, the tabs below it and the student list at the right edge.
    EXPECT_EQ(f->YlaPanel->Top(), 0);
    EXPECT_EQ(f->YlaPanel->Height(), 30);
    EXPECT_EQ(f->Tabi->Top(), 30);
    // The right edge of the student panel is taken through screen coordinates into the form's own,
    // as the panel is nested in other controls. Up to six pixels are allowed for borders.
    const TPoint oikea = f->ScreenToClient(f->OppValPaneeli->ClientToScreen(TPoint(f->OppValPaneeli->Width(), 0)));
    EXPECT_LE(oikea.X, f->ClientWidth());
    EXPECT_GE(oikea.X, f->ClientWidth() - 6) << "at the tabs' right edge";
    // Member cells in the member colour: on the group tab only.
    const TPoint vasen = f->ScreenToClient(f->Pohja->ClientToScreen(TPoint(0, 0)));
    // The platform colour keeps red in the lowest byte, whereas QRgb keeps blue there. Each pixel
    // is therefore put together again with red lowest: red 11, green 22 and blue 33 in hex become
    // 332211.
    const uint32_t jasen = static_cast<uint32_t>(ColorToRGB(VakriVarit().clRyhValinta)) & 0xFFFFFFu;
    int jasenia = 0;
    // Looks at every second pixel in both directions, a quarter of the area, and leaves out the
    // width of the student panel at the right.
    for (int y = vasen.Y; y < vasen.Y + f->Pohja->Height() && y < kuva.height(); y += 2)
      for (int x = vasen.X; x < vasen.X + f->Pohja->Width() - f->OppValPaneeli->Width() && x < kuva.width(); x += 2) {
        const QRgb c = kuva.pixel(x, y);
        if (static_cast<uint32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16)) == jasen) ++jasenia;
      }
    if (tabi == 0) {
      // A hundred sampled hits stand for roughly four hundred pixels, too many to come from a
      // stray edge.
      EXPECT_GT(jasenia, 100);
    } else if (tabi == 2) {
      EXPECT_EQ(jasenia, 0) << "no student chosen: no item in the member colour";
    }
  }
}

// The attendance command of a group column opens the attendance window
// modally for the group and the selected student; closed, it is gone.
TEST_F(ValFormTest, TheAttendanceCommandOpensTheWindowModallyForTheSelectedStudent) {
  // Declared before the scope that refers to it, so it is destroyed after the scope has ended.
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope palvelutScope{palvelut};
  TTilanne t = Tilanne();
  ASSERT_NE(t.G, nullptr);
  TValForm* f = Avaa();
  Hae(f, t.Lk->Caption());
  TValintaSarake* s = Sarake(f, t.G);
  ASSERT_NE(s, nullptr);
  Valitse(f, {t.Jasenet[1]});
  // The menu command works on the highlighted column and the selected student, so both are set
  // before the menu is opened.
  f->OppNimiCtrl()->SetKorostettuSarake(s);
  bool nahty = false;
  FScript.ExpectModal(QStringLiteral("Opiskelijoiden läsnäolot tunneilla"), [&](TCustomForm& F) {
    auto* l = dynamic_cast<TRyhmaOppLasnaolotForm*>(&F);
    EXPECT_NE(l, nullptr);
    // The cast makes both returns of the lambda an int, which its deduced return type requires.
    if (!l) return static_cast<int>(mrCancel);
    // Shows that the checks in here really ran; without it a dialog that never opened would leave
    // them unnoticed.
    nahty = true;
    EXPECT_EQ(l->Ryhma(), t.G);
    EXPECT_EQ(l->Oppilas(), t.Jasenet[1]);
    EXPECT_EQ(l->Tag(), 7);
    EXPECT_EQ(l->ParentForm(), nullptr);
    l->Sulje->Click();
    return l->ModalResult();
  });
  // The handler brings the menu items up to date for the highlighted column, so it has to run
  // before the command's state is read.
  f->ValCtrl()->MenuPopup(nullptr);
  ASSERT_TRUE(f->ValCtrl()->mnuOppLasnaolot->Enabled());
  f->ValCtrl()->mnuOppLasnaolot->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(nahty);
  // The window is freed through the message queue after closing, so the messages are processed
  // before the open forms are searched for it.
  Application->ProcessMessages();
  for (int i = 0; i < Screen->FormCount(); ++i)
    EXPECT_EQ(dynamic_cast<TRyhmaOppLasnaolotForm*>(Screen->Forms(i)), nullptr) << "the closed window freed itself";
}

TEST_F(ValFormTest, F6BelongsToThePrintCommandUsedLast) {
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope palvelutScope{palvelut};
  std::vector<int> tulostetut;
  // The two print commands are replaced by entries in a list, 0 for the selections and 1 for the
  // per-student ones, so the order and number of printings can be compared.
  palvelut.OnValinnatTuloste = [&](TValForm*) { tulostetut.push_back(0); };
  palvelut.OnOppValinnatTuloste = [&](TValForm*) { tulostetut.push_back(1); };
  TValForm* f = Avaa();
  EXPECT_EQ(f->F6Tuloste(), f->ValinnatTuloste);
  EXPECT_EQ(f->ValinnatTuloste->ShortCut(), ShortCut(VK_F6, {}));
  f->mnuOpValTuloste->Click();
  EXPECT_EQ(f->F6Tuloste(), f->mnuOpValTuloste);
  EXPECT_EQ(f->mnuOpValTuloste->ShortCut(), ShortCut(VK_F6, {}));
  // The shortcut moves and is not copied: a value of 0 means none, so F6 has one owner at a time.
  EXPECT_EQ(f->ValinnatTuloste->ShortCut(), 0);
  // Does what F6 would do now. The menu click printed once and this prints the same kind again,
  // hence two entries of 1.
  f->TulostaClick(f->F6Tuloste());
  EXPECT_EQ(tulostetut, (std::vector<int>{1, 1}));
}

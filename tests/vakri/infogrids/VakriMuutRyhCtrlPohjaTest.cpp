/*
 * Runs the commands of the resource info grids and checks what leaves them: the exact bytes of the
 * requests recorded by FServer, the dialogs shown and the windows asked for. A test selects rows
 * with Valitse and queues its dialog answers with Vastaa or Kirjoita before it calls the command,
 * since the dialogs come up inside that call. Pyynnot then reads the requests back by their
 * four-letter name, and FServer.ClearRequests separates one step from the next. The card number
 * tests add a second fixture that installs a global talk object and takes it away again. The last
 * tests send real mouse and key events, so they also cover the way from a click or shortcut to the
 * command.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "EntityGridTestSupport.h"
#include "InfoGridTestSupport.h"
#include "Utils/Locale.h"
#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "platform/Menus.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuutRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlVarit.h"
#include "platform/Interaction.h"
#include "support/VakriTestiPalvelut.h"
#include "support/TestiKieli.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/views/VakriIkkunatCtrl.h"

using namespace infogridtest;

namespace {

class ResTiedotTest : public InfoGridTest {
 protected:
  // SetKorostettuRivi takes a row index, so the tests that highlight an object go through the
  // grid's own list to find it.
  int Rivi(TObject* O) const { return grid->Oliot()->IndexOf(O); }
};

// A fixed colour setting changes only in the administrators' diagnostic
// mode; outside it the grid tells that it is fixed.
TEST_F(ResTiedotTest, AFixedColourSettingChangesOnlyInTheDiagnosticMode) {
  TVakriVari lukittu;
  lukittu.FSelite = QStringLiteral("A lukittu");
  // The form owns the grid, yet the test deletes it by hand at the end: its only row points to
  // lukittu, a local that is gone when the test returns, while the form lives on.
  auto* v = new TYleisetVariTiedotCtrl(form.get());
  v->SetParent(form.get());
  v->LisaaRivi(&lukittu, -1);
  v->SetSelectedOlio(static_cast<TObject*>(v->Oliot()->Items(0)));
  int muutoksia = 0;
  // Counts the calls that get as far as changing a colour; a refused click must leave it at 0.
  v->OnChangeColor = [&](TObject*) { ++muutoksia; };
  {
    TInteractionScript script;
    // Outside the mode the click must raise this one dialog. The block ends the script's life
    // before the next script is made.
    script.ExpectModal(QStringLiteral("Vakrin värit"), [](TCustomForm&) { return static_cast<int>(mrOk); });
    v->MuutaVariClick(nullptr);
    EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  }
  EXPECT_EQ(muutoksia, 0);
  {
    // The mode lasts as long as this object, so only the second click runs in it. The script
    // expects no dialog this time, as the click should go straight to OnChangeColor.
    TDiagnostiikkaTila diagnostiikka;
    TInteractionScript script;
    v->MuutaVariClick(nullptr);
    EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  }
  EXPECT_EQ(muutoksia, 1);
  delete v;
}

TEST_F(ResTiedotTest, DeletionSendsTheSelectionOnceAndNothingWithoutOne) {
  grid->PoistaOlioita();
  EXPECT_TRUE(Pyynnot("DELO").empty()) << "nothing selected: no question, no request";

  TOppilas* a = Oppilas(0);
  TOppilas* b = Oppilas(2);
  // The indexes are copied before the deletion, because afterwards the students are looked up by
  // number and the pointers must not be followed any more.
  const uint32_t ia = a->Idx(), ib = b->Idx();
  Valitse({a, b});
  QString viesti;
  Vastaa(QStringLiteral("Poistetaanko?"), true, &viesti);
  grid->PoistaOlioita();
  EXPECT_TRUE(viesti.contains(QStringLiteral("(2 kpl)"))) << viesti.toStdString();
  const auto delo = Pyynnot("DELO");
  ASSERT_EQ(delo.size(), 1u);
  // Both indexes travel in one block in selection order, between the 16-bit values 1 and 0. The
  // leading 1 is the same number that FindOlio takes as its second argument below.
  EXPECT_EQ(delo[0], I16(1) + L32(U32(ia) + U32(ib)) + I16(0));
  EXPECT_EQ(FKoulu->FindOlio(ia, 1), nullptr) << "the pushed deletion is applied at once";
  EXPECT_EQ(FKoulu->FindOlio(ib, 1), nullptr);

  // Answering No sends nothing.
  Valitse({Oppilas(0)});
  Vastaa(QStringLiteral("Poistetaanko?"), false);
  // The accepted deletion above is still on record and would make the check for no request fail.
  FServer.ClearRequests();
  grid->PoistaOlioita();
  EXPECT_TRUE(Pyynnot("DELO").empty());
}

TEST_F(ResTiedotTest, ARefusedDeletionIsToldOnce) {
  // A reply that is plain text counts as a refusal, and the text is its reason.
  FServer.SetReply("DELO", "Opiskelijalla on arvosanoja");
  // Without an owner's handler the server's words are shown.
  Valitse({Oppilas(1)});
  Vastaa(QStringLiteral("Poistetaanko?"));
  QString viesti;
  // Two dialogs come one after the other here, the question and then the notice, so two answers
  // are queued before the command.
  Vastaa(QStringLiteral("Toiminto estetty"), true, &viesti);
  grid->PoistaOlioita();
  EXPECT_EQ(viesti, QStringLiteral("Opiskelijalla on arvosanoja"));
  // A refused deletion must leave the student in the school, as nothing is removed ahead of the
  // server's answer.
  EXPECT_NE(FKoulu->FindOlio(Oppilas(1)->Idx(), 1), nullptr);
  // With one, the owner words it and the grid stays quiet.
  std::vector<int> tyypit;
  grid->OnShowErrorMessage = [&](int T) { tyypit.push_back(T); };
  // Only the question gets an answer now; the refusal goes to the handler instead of a notice.
  Vastaa(QStringLiteral("Poistetaanko?"));
  grid->PoistaOlioita();
  // One call with the value 1 and no more: a vector is compared so that a second call would show
  // as well.
  EXPECT_EQ(tyypit, std::vector<int>{1});
}

// A refusal without the server's words is told in the catalogue's failed
// save, so it reads in the user's language.
TEST_F(ResTiedotTest, ARefusalWithoutAReasonIsToldInTheUsersLanguage) {
  // Gives catalogue text 3967 a wording of its own, so the message read below can only match if it
  // was taken from the catalogue.
  TTestiKieli ruotsi({{3967, QStringLiteral("Sparandet misslyckades")}});
  // This reply marks a failure but holds no words for the user, so it must not appear in the
  // notice as it stands.
  FServer.SetReply("DELO", "#ERROR");
  Valitse({Oppilas(1)});
  Vastaa(QStringLiteral("Poistetaanko?"));
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), true, &viesti);
  grid->PoistaOlioita();
  EXPECT_EQ(viesti, QStringLiteral("Sparandet misslyckades"));
}

TEST_F(ResTiedotTest, CheckClicksOnAnUnselectedRowAndOnTheSelection) {
  auto* kulj = new TKuljetuksessaSarake;
  grid->AddSarake(kulj, QStringLiteral("Kulj."), 40);
  TOppilas* a = Oppilas(0);
  TOppilas* b = Oppilas(1);
  TOppilas* c = Oppilas(3);
  // The values are read before any click, since the expected request holds the opposite of what
  // the row had at that moment.
  const bool cOli = c->KuljetusOppilas();
  const bool aOli = a->KuljetusOppilas();
  FServer.SetReply("MCHK", "ok");
  // A row outside the selection changes alone, without a question.
  Valitse({a, b});
  grid->SetKorostettuRivi(Rivi(c));
  grid->CheckClick(kulj);
  auto mchk = Pyynnot("MCHK");
  ASSERT_EQ(mchk.size(), 1u);
  // The request is the index block, one character for the new value and the 16-bit kind 4. If c
  // was not marked before, the character is "1".
  EXPECT_EQ(mchk[0], L32(U32(c->Idx())) + QByteArray(cOli ? "0" : "1") + I16(4));
  FServer.ClearRequests();
  // On the selection: asked once, every selected row gets the opposite of
  // the first one's value.
  grid->SetKorostettuRivi(Rivi(a));
  Vastaa(QStringLiteral("Vahvista muutos"), true);
  grid->CheckClick(kulj);
  mchk = Pyynnot("MCHK");
  ASSERT_EQ(mchk.size(), 1u);
  // The new value is worked out from a alone. If a is marked and b is not, both are sent "0",
  // which leaves b as it was.
  EXPECT_EQ(mchk[0], L32(U32(a->Idx()) + U32(b->Idx())) + QByteArray(aOli ? "0" : "1") + I16(4));
  FServer.ClearRequests();
  // No to the question: nothing goes.
  Vastaa(QStringLiteral("Vahvista muutos"), false);
  grid->CheckClick(kulj);
  EXPECT_TRUE(Pyynnot("MCHK").empty());
  // A refusal is told once.
  FServer.SetReply("MCHK", "Ei oikeutta");
  // With a single selected row no confirmation comes, so the only answer queued is the one for the
  // notice.
  Valitse({a});
  grid->SetKorostettuRivi(Rivi(a));
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), true, &viesti);
  grid->CheckClick(kulj);
  EXPECT_EQ(viesti, QStringLiteral("Ei oikeutta"));
  // The request did go out; the refusal is the server's and not a check made in the grid.
  EXPECT_EQ(Pyynnot("MCHK").size(), 1u);
  // A column of another class sends nothing.
  FServer.ClearRequests();
  for (int i = 0; i < grid->SarakeCount(); ++i)
    if (grid->Sarake(i)->Nro() == 101) grid->CheckClick(grid->Sarake(i));
  EXPECT_TRUE(Pyynnot("MCHK").empty());
}

TEST_F(ResTiedotTest, EveryCheckColumnClassSendsItsOwnFlagKind) {
  // The kind comes from the column's class alone, whatever the rows are.
  const struct {
    TRyhSarake* Sarake;
    // The number expected in the last two bytes of the request.
    int Laji;
  } tapaukset[] = {{new TLaskeLaajuusSarake, 2},          {new TTuntiOpettajaSarake, 3},
                   {new TKuljetuksessaSarake, 4},         {new TLuokanErityisLuokkaSarake, 5},
                   {new TSalliPaallekkaisyydetSarake, 6}, {new TKLasketaanHuojennuksiinSarake, 7},
                   {new TEstettyHoplossaSarake, 8},       {new TReunatuntiSarake, 9},
                   {new TSalliOpetusSarake, 10},          {new TSalliMuuTyoSarake, 11},
                   {new TSalliVarausSarake, 12},          {new TRyhmaEstaMaxOppLkmYlitysSarake, 13}};
  // All the columns are in the grid before the first click, so a kind taken from a neighbouring
  // column or from the column's position would be caught.
  for (const auto& t : tapaukset) grid->AddSarake(t.Sarake, QStringLiteral("R%1").arg(t.Laji), 30);
  FServer.SetReply("MCHK", "ok");
  TOppilas* a = Oppilas(0);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Laji);
    // Each round must see its own request only, or the count of one would fail from the second
    // column on.
    FServer.ClearRequests();
    // A row outside the selection: only it changes, nothing is asked.
    Valitse({Oppilas(1)});
    grid->SetKorostettuRivi(Rivi(a));
    grid->CheckClick(t.Sarake);
    const auto mchk = Pyynnot("MCHK");
    ASSERT_EQ(mchk.size(), 1u);
    const QByteArray idt = L32(U32(a->Idx()));
    EXPECT_TRUE(mchk[0].startsWith(idt)) << mchk[0].toHex().toStdString();
    // After the index block come one byte for the value and two for the kind. The value byte is
    // left unchecked, because it depends on what the student had before.
    EXPECT_EQ(mchk[0].size(), idt.size() + 1 + 2);
    EXPECT_EQ(mchk[0].right(2), I16(t.Laji));
  }
}

TEST_F(ResTiedotTest, RightClickOnTheHeaderPopsNothingAndWithoutASelectionOnlyTheFirstItemShows) {
  TBitmap b;
  grid->PaintTo(b);
  TPopupMenu* m = grid->MainMenu();
  ASSERT_NE(m, nullptr);
  int aukesi = 0;
  // The menu's own handler is kept and called from the counting one, so opening the menu still
  // does its normal work.
  auto oma = m->OnPopup;
  m->OnPopup = [&aukesi, oma](TObject* S) {
    ++aukesi;
    oma(S);
  };
  // A height of 2 falls on the header, above the rows.
  grid->SarakeRightClick(nullptr, nullptr, 20, 2);
  EXPECT_EQ(aukesi, 0);
  EXPECT_FALSE(m->AutoPopup());
  // Rows, nothing selected: every item but the first is hidden.
  const int y = grid->PiirtoRect().Top + 5;
  grid->SarakeRightClick(nullptr, nullptr, 20, y);
  m->CloseMenu();
  EXPECT_EQ(aukesi, 1);
  // The click on the header turned this off, so the click on a row has to turn it on again.
  EXPECT_TRUE(m->AutoPopup());
  EXPECT_TRUE(m->Items()->Items(0)->Visible());
  for (int i = 1; i < m->Items()->Count(); ++i) {
    TMenuItem* it = m->Items()->Items(i);
    EXPECT_FALSE(it->Visible()) << it->Caption().toStdString();
  }
  // With a selection they come back.
  Valitse({Oppilas(0)});
  grid->SarakeRightClick(nullptr, nullptr, 20, y);
  m->CloseMenu();
  // The right click must keep the selection, as the menu commands act on it.
  EXPECT_EQ(grid->ValitutOliot()->Count(), 1);
  EXPECT_TRUE(grid->PoistaMenu()->Visible());
  EXPECT_TRUE(grid->TyhjennaKurssiValinnat()->Visible());
}

class KorttiNroTest : public ResTiedotTest {
 protected:
  void SetUp() override {
    ResTiedotTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // lines below could use a grid that was never made.
    if (HasFatalFailure()) return;
    // The registers must exist before FindRekByName looks one of them up below.
    savetest::UseRegisters(FKannat, {"OppHenk", "Kurssit"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    SetSelkarTalk(FSelkar.get());
    grid->SetSelkarKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  }
  void TearDown() override {
    // The global pointer is cleared before the object it points to is destroyed, and the base
    // fixture is taken down last.
    SetSelkarTalk(nullptr);
    FSelkar.reset();
    ResTiedotTest::TearDown();
  }
  // The text field 25 of the one MUUT request, for the object Idx.
  QByteArray Kentta25(uint32_t Idx) {
    const auto muut = Pyynnot("MUUT");
    EXPECT_EQ(muut.size(), 1u);
    // "?" stands for a missing request or field. An empty result is something else: the field was
    // sent with no text, which is how a number is cleared.
    if (muut.size() != 1) return "?";
    const QByteArray& p = muut[0];
    EXPECT_TRUE(p.startsWith(QByteArray(1, '\1') + U32(Idx))) << p.toHex().toStdString();
    // The header takes five bytes, one for the value 1 and four for the index, so the search
    // starts after it and cannot hit an index byte. Then come the field number 25 (0x19), a length
    // byte and the text: "12,13" is sent as 0x19, 0x05 and five characters.
    const qsizetype at = p.indexOf(QByteArray(1, '\x19'), 5);
    if (at < 0) return "?";
    // The cast keeps a length above 127 from turning negative where char is signed.
    const int len = static_cast<uint8_t>(p[at + 1]);
    return p.mid(at + 2, len);
  }
  // Declared before FSelkar, which holds a pointer to it, so that it is destroyed after it.
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
};

TEST_F(KorttiNroTest, TheGroupGridAsksForTheGradeBookNumber) {
  // The grids build their menus when they are made, before an owner could
  // tell them the rows' type.
  savetest::UseRegisters(FKannat, {"OppHenk", "Kurssit", "PkHenk"});
  TClientKannat* vanhat = ClientKannat();
  // The global registers are swapped only while the constructor runs and are put back before the
  // first ASSERT, so a failure cannot leave them pointing into this fixture.
  SetClientKannat(&FKannat);
  TRyhmaTiedotCtrl ryhmat(form.get());
  SetClientKannat(vanhat);
  ASSERT_NE(ryhmat.MuutaSelkarKorttiNroMenu(), nullptr);
  EXPECT_EQ(ryhmat.MuutaSelkarKorttiNroMenu()->Caption(), QStringLiteral("Muuta arviointikirjan korttinumero..."));
  // Nobody has set a type on this grid; the constructor alone must have done it.
  EXPECT_EQ(ryhmat.PerusTyyppi(), vakrityyppi::Ryhma);
}

TEST_F(KorttiNroTest, ZeroClearsTheNumberAfterAQuestion) {
  TOppilas* a = Oppilas(0);
  const uint32_t idx = a->Idx();
  // The test needs a number other than 0 to start from, since entering the number a student
  // already has sends nothing.
  ASSERT_NE(a->SelkarKorttiNro(), 0);
  Valitse({a});
  // Both dialogs are prepared in the order they come: the number is typed first, then the clearing
  // is confirmed.
  Kirjoita(QStringLiteral("Anna korttinumero"), QStringLiteral("0"));
  Vastaa(QStringLiteral("Muuta Selkarin korttinumero"), true);
  grid->MuutaKorttiNroClick(nullptr);
  // The field is sent with zero length, not as the text "0".
  EXPECT_EQ(Kentta25(idx), QByteArray());
  // The same number again does nothing.
  FServer.ClearRequests();
  TOppilas* b = Oppilas(1);
  Valitse({b});
  Kirjoita(QStringLiteral("Anna korttinumero"), QString::number(b->SelkarKorttiNro()));
  grid->MuutaKorttiNroClick(nullptr);
  EXPECT_TRUE(Pyynnot("MUUT").empty());
}

TEST_F(KorttiNroTest, BadNumbersAndCourseListsSendNothing) {
  TKurssi* kurssi = static_cast<TKurssi*>(FKoulu->Kurssit()->Items(0));
  TSafeTList rivit;
  rivit.Add(Oppilas(0));
  rivit.Add(kurssi);
  // The list mixes a student and a course, so one grid can show both rules: a student takes one
  // number, a course also a list separated by commas.
  grid->SetNakyvaLista(&rivit);
  const struct {
    TObject* Olio;
    const char* Teksti;
  } tapaukset[] = {{Oppilas(0), "abc"}, {Oppilas(0), "-5"}, {kurssi, "12,x"}, {kurssi, "12,-3"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    Valitse({t.Olio});
    Kirjoita(QStringLiteral("Anna korttinumero"), QString::fromUtf8(t.Teksti));
    QString viesti;
    Vastaa(QStringLiteral("Toiminto estetty"), true, &viesti);
    grid->MuutaKorttiNroClick(nullptr);
    EXPECT_TRUE(viesti.startsWith(QStringLiteral("Syöttämäsi korttinumero on virheellinen."))) << viesti.toStdString();
    EXPECT_TRUE(Pyynnot("MUUT").empty());
  }
  // A list of positive numbers goes without a question.
  Valitse({kurssi});
  Kirjoita(QStringLiteral("Anna korttinumero"), QStringLiteral("12,13"));
  grid->MuutaKorttiNroClick(nullptr);
  EXPECT_EQ(Kentta25(kurssi->Idx()), QByteArray("12,13"));
}

TEST_F(KorttiNroTest, ARefusedNumberIsToldOnce) {
  FServer.SetReply("MUUT", "Kortti on lukittu");
  // A course is used because its list of numbers is sent without a question, which leaves the
  // refusal as the only message to answer.
  TKurssi* kurssi = static_cast<TKurssi*>(FKoulu->Kurssit()->Items(0));
  TSafeTList rivit;
  rivit.Add(kurssi);
  grid->SetNakyvaLista(&rivit);
  Valitse({kurssi});
  Kirjoita(QStringLiteral("Anna korttinumero"), QStringLiteral("21,22"));
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), true, &viesti);
  grid->MuutaKorttiNroClick(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Kortti on lukittu"));
  EXPECT_EQ(Pyynnot("MUUT").size(), 1u);
}

// The diagnostic index column only shows the number: a click in it must
// not select the row, while a click on the name beside it does.
TEST_F(ResTiedotTest, AClickInTheIndexColumnSelectsNoRow) {
  // Switched on before the grids create their columns, since the index columns belong to this
  // mode.
  TDiagnostiikkaTila diagnostiikka;
  struct TTapaus {
    const char* Nimi;
    // A factory rather than a finished grid, so that each grid exists only during its own round.
    std::function<TResTiedotCtrl*()> Luo;
    uint8_t Tyyppi;
    TSafeTList* Lista;
    // The number by which the index column is found; its place among the columns does not matter.
    int Nro;
  };
  TForm* f = form.get();
  const TTapaus tapaukset[] = {
      {"students", [f] { return new TOppTiedotCtrl(f); }, 1, FKoulu->Oppilaat(), 199},
      {"classes", [f] { return new TLkTiedotCtrl(f); }, 11, FKoulu->Luokat(), 299},
      {"rooms", [f] { return new THneTiedotCtrl(f); }, 3, FKoulu->Huoneet(), 499},
      {"other resources", [f] { return new TMuutResCtrl(f); }, 4, FKoulu->MuutResurssit(), 599},
      {"courses", [f] { return new TKurssiTiedotCtrl(f); }, 50, FKoulu->Kurssit(), 699},
      {"course types", [f] { return new TKurssiTyyppiTiedotCtrl(f); }, 90, FKoulu->KurssiTyypit(), 1299},
  };
  grid->SetVisible(false);
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Deleted at the end of the round, well before the form that owns it.
    std::unique_ptr<TResTiedotCtrl> g(t.Luo());
    g->SetParent(f);
    g->SetBounds(0, 0, 3000, 460);
    g->SetKoulu(FKoulu);
    g->SetPerusTyyppi(t.Tyyppi);
    g->CreateSarakkeet(QString());
    g->SetNakyvaLista(t.Lista);
    ASSERT_GT(g->Oliot()->Count(), 0);
    TBitmap b;
    g->PaintTo(b);
    TRyhSarake* idx = nullptr;
    for (int i = 0; i < g->SarakeCount(); ++i)
      if (g->Sarake(i)->Nro() == t.Nro) idx = g->Sarake(i);
    ASSERT_NE(idx, nullptr);
    ASSERT_NE(g->NimiSarake(), nullptr);
    // The middle of the first row, which exists because the list was just checked not to be empty.
    const int y = g->PiirtoRect().Top + g->Rivikorkeus() / 2;
    const int x = idx->Left() + idx->Width() / 2;
    // Press and release are both sent, so it makes no difference which of them would select the
    // row.
    SendMouseDown(g.get(), mbLeft, {}, x, y);
    SendMouseUp(g.get(), mbLeft, {}, x, y);
    EXPECT_EQ(g->ValitutOliot()->Count(), 0);
    const int xn = g->NimiSarake()->Left() + g->NimiSarake()->Width() / 2;
    SendMouseDown(g.get(), mbLeft, {}, xn, y);
    SendMouseUp(g.get(), mbLeft, {}, xn, y);
    // The same height as before and only another column: this shows that the first click missed
    // the selection because of its column and not because it fell outside the row.
    EXPECT_EQ(g->ValitutOliot()->Count(), 1);
  }
}


// A timetabling window that a grid sits in.
class AikatauluIkkuna : public TVakriPaaForm {
 public:
  // The overrides do nothing; what the test needs is the class, which sets this window apart from
  // a plain TForm.
  QString IkkunanNimi() const override { return QString(); }
  void ReleaseSubForms() override {}
};

// A grid of any rows with the commands that open the placement and
// grouping windows of the selected row.
class AvausGrid : public TResTiedotCtrl {
 public:
  explicit AvausGrid(TComponent* Owner) : TResTiedotCtrl(Owner) {
    // The qualified call runs the menu building of TCustomRyhCtrl itself, past an override in a
    // class between.
    TCustomRyhCtrl::CreateMenus();
    LuoNaytaMenut();
  }
};

// Ctrl+F12 and Ctrl+F11 open the placement and grouping windows beside the
// timetabling window the grid sits in: for a bar and for a bar chain their
// period and the chain to preselect, for a student the current period.
TEST_F(ResTiedotTest, PlacementAndGroupingOpenBesideTheGridsWindowForBarsChainsAndObjects) {
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  // One request to open a window, as the grid passed it on. Sijoittelu tells placement from
  // grouping.
  struct TAvaus {
    bool Sijoittelu = false;
    TForm* Ikkuna = nullptr;
    TVakriBaseClass* Jakso = nullptr;
    TVakriBaseClass* Olio = nullptr;
    TObject* Ketju = nullptr;
  };
  std::vector<TAvaus> avatut;
  palvelut.OnAvaaSijoittelu = [&](TForm*& I, TVakriKoulu*, TJakso* J, TVakriBaseClass* O, TObject* P, bool Korvaa) {
    EXPECT_FALSE(Korvaa);
    avatut.push_back({true, I, J, O, P});
  };
  palvelut.OnAvaaRyhmittely = [&](TForm*& I, TVakriKoulu*, TVakriBaseClass* J, TVakriBaseClass* O, TObject* P,
                                  bool Korvaa) {
    EXPECT_FALSE(Korvaa);
    avatut.push_back({false, I, J, O, P});
  };
  TPalkki* palkki = nullptr;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !palkki; ++i) {
    auto* r = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(i));
    for (int j = 0; j < r->Palkit()->Count() && !palkki; ++j) {
      auto* p = static_cast<TPalkki*>(r->Palkit()->Items(j));
      // The bar must have a period, because that period is the expected value later; the loops
      // stop at the first such bar.
      if (p->Jakso()) palkki = p;
    }
  }
  ASSERT_NE(palkki, nullptr);
  TJakso* muuJakso = nullptr;
  for (int i = 0; i < FKoulu->Jaksot()->Count(); ++i) {
    auto* j = static_cast<TJakso*>(FKoulu->Jaksot()->Items(i));
    // A period other than the current one, so the result for the chain cannot be right just by
    // falling back on the current period.
    if (j != FKoulu->CurrentJakso()) muuJakso = j;
  }
  ASSERT_NE(muuJakso, nullptr);
  TPalkkiKetju ketju;
  ketju.SetJakso(muuJakso);
  TOppilas* oppilas = Oppilas(0);

  AikatauluIkkuna ikkuna;
  ikkuna.SetBounds(40, 30, 600, 300);
  TForm tavallinen;
  tavallinen.SetBounds(40, 30, 600, 300);
  for (TForm* omistaja : {static_cast<TForm*>(&ikkuna), &tavallinen}) {
    SCOPED_TRACE(omistaja == &ikkuna ? "in a timetabling window" : "in another window");
    auto* g = new AvausGrid(omistaja);
    g->SetParent(omistaja);
    g->SetBounds(0, 0, 580, 280);
    g->SetOwnerForm(omistaja);
    g->SetKoulu(FKoulu);
    TSafeTList rivit;
    rivit.Add(palkki);
    rivit.Add(&ketju);
    rivit.Add(oppilas);
    g->SetNakyvaLista(&rivit);
    omistaja->Show();
    Application->ProcessMessages();
    // Only a timetabling window is handed over as the window to open beside; from another window
    // the grid passes null.
    TForm* odotettuIkkuna = omistaja == &ikkuna ? omistaja : nullptr;
    const struct {
      TObject* Rivi;
      TVakriBaseClass* Jakso;
      TVakriBaseClass* Olio;
      TObject* Ketju;
    } tapaukset[] = {{palkki, palkki->Jakso(), nullptr, palkki},
                     {&ketju, muuJakso, nullptr, &ketju},
                     {oppilas, FKoulu->CurrentJakso(), oppilas, nullptr}};
    for (const auto& t : tapaukset) {
      SCOPED_TRACE(g->Oliot()->IndexOf(t.Rivi));
      TSafeTList valittu;
      valittu.Add(t.Rivi);
      g->SetValitutOliot(&valittu);
      avatut.clear();
      // The order of the keys fixes the order of the records: index 0 is placement, index 1
      // grouping.
      QTest::keyClick(g->Widget(), Qt::Key_F12, Qt::ControlModifier);
      QTest::keyClick(g->Widget(), Qt::Key_F11, Qt::ControlModifier);
      Application->ProcessMessages();
      // Stops the test here if a call is missing, since the loop reads both records.
      ASSERT_EQ(avatut.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(avatut[i].Sijoittelu, i == 0);
        EXPECT_EQ(avatut[i].Ikkuna, odotettuIkkuna);
        EXPECT_EQ(avatut[i].Jakso, t.Jakso);
        EXPECT_EQ(avatut[i].Olio, t.Olio);
        EXPECT_EQ(avatut[i].Ketju, t.Ketju);
      }
    }
    // Two selected rows open nothing.
    g->SetValitutOliot(&rivit);
    avatut.clear();
    QTest::keyClick(g->Widget(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(avatut.empty());
    omistaja->Hide();
    // Deleted while rivit and the owner window still exist; the list ends with this round of the
    // loop.
    delete g;
  }
}

}  // namespace

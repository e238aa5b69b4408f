/*
 * Runs the room and class information grids against a school and checks their columns, menus,
 * questions, requests and drawing. Two fixtures build one grid, g, over a list of FKoulu; their
 * Asettelu stores a layout string in the school and then rebuilds the columns, because the grid
 * takes the layout from the school. Commands are driven through the grid's own menu, edit and
 * click paths, and what would reach the server is read back with Pyynnot by message name. The
 * registry fixture instead installs a session and a set of registers globally, creates its grids
 * after that, and puts the globals back in TearDown.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/RealInput.h"
#include "support/VakriTestiPalvelut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/views/VakriVarit.h"

using namespace infogridtest;

namespace {

// Builds g over the school's rooms with 3 as the first argument to Rakenna. SetUp stops when the
// base set-up has failed fatally, since FKoulu and g could not be relied on after that.
class HneTiedotTest : public EntityGridTest<THneTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    Rakenna(3, FKoulu->Huoneet());
  }
  // The order matters: CreateSarakkeet rebuilds the columns from the layout string stored in the
  // school, so storing the string afterwards would leave the former columns in place. An empty
  // string gives the default columns.
  void Asettelu(const QByteArray& Str) {
    FKoulu->SetHneSarStr(Str);
    g->CreateSarakkeet(QString());
  }
  THuone* Huone(int I) const { return static_cast<THuone*>(FKoulu->Huoneet()->Items(I)); }
};

// The counterpart of the room fixture for classes: the same steps with the class list, the class
// layout string and 11 as the first argument to Rakenna.
class LkTiedotTest : public EntityGridTest<TLkTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    Rakenna(11, FKoulu->Luokat());
  }
  void Asettelu(const QByteArray& Str) {
    FKoulu->SetLktSarStr(Str);
    g->CreateSarakkeet(QString());
  }
  TLuokka* Luokka(int I) const { return static_cast<TLuokka*>(FKoulu->Luokat()->Items(I)); }
};

TEST_F(HneTiedotTest, ColumnsFollowTheSchoolsLayout) {
  // Each case gives a layout, whether iCalendar export is on, the column numbers expected from
  // left to right, and the expected LaskutunnisteOsat. That last value is a bit mask: 496 alone
  // gives 2, and adding 481 and 482 gives 14, which is 2 + 4 + 8.
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    bool ICS;
    std::vector<int> Sarakkeet;
    uint8_t Osat;
  };
  // The column order when the layout says nothing. A layout record adds to this list or moves a
  // column in it. With 100 as its last argument, 404 lands at its usual place after 401, whereas 0
  // as the last argument brings 402 to the front.
  const std::vector<int> oletus{400, 401, 405, 406, 403, 497, 498, 495, 407, 402};
  const TTapaus tapaukset[] = {
      {"no layout", QByteArray(), false, oletus, 0},
      {"cost centre", SarakeTietue(496, 0, 100), false, {400, 401, 405, 406, 403, 496, 497, 498, 495, 407, 402}, 2},
      {"all billing parts", SarakeTietue(496, 0, 100) + SarakeTietue(481, 0, 100) + SarakeTietue(482, 0, 100), false,
       {400, 401, 405, 406, 403, 496, 481, 482, 497, 498, 495, 407, 402}, 14},
      {"description, moved card number", SarakeTietue(404, 0, 100) + SarakeTietue(402, 0, 0), false,
       {402, 400, 401, 404, 405, 406, 403, 497, 498, 495, 407}, 0},
      {"iCalendar listed but export off", SarakeTietue(450, 0, 100), false, oletus, 0},
      {"iCalendar export", SarakeTietue(450, 0, 100), true, {400, 401, 405, 406, 403, 497, 498, 495, 407, 402, 450}, 0},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The export setting has to be in place before the columns are rebuilt, because column 450
    // appears only when the layout lists it and export is on. With the same record and export off,
    // the default columns come out.
    FKoulu->SetJulkinenICSVienti(t.ICS);
    Asettelu(t.Asettelu);
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    ASSERT_NE(g->SortSarake(), nullptr);
    // The sort and name columns stay 400 and 401 in every case, even when 402 has been moved in
    // front of them, so neither follows from being leftmost.
    EXPECT_EQ(g->SortSarake()->Nro(), 400);
    ASSERT_NE(g->NimiSarake(), nullptr);
    EXPECT_EQ(g->NimiSarake()->Nro(), 401);
    EXPECT_EQ(g->LaskutunnisteOsat(), t.Osat);
    EXPECT_EQ(g->SarakeBase(), 400);
  }
  // The last case leaves export on and column 450 in the layout. Both are cleared so that the
  // property checks below run on the default columns.
  FKoulu->SetJulkinenICSVienti(false);
  Asettelu(QByteArray());
  EXPECT_EQ(SarakeNro(403)->InfoSarake(), true);
  EXPECT_EQ(SarakeNro(402)->InfoSarake(), true);
  // The edit mode decides what a cell offers: 405 is edited as text, 407 is a check box, 498 is a
  // colour, and 497 cannot be edited in its cell.
  EXPECT_EQ(SarakeNro(405)->EditMode(), editText);
  EXPECT_EQ(SarakeNro(407)->EditMode(), editCheck);
  EXPECT_EQ(SarakeNro(498)->EditMode(), editVari);
  EXPECT_EQ(SarakeNro(497)->EditMode(), editNone);
  EXPECT_EQ(SarakeNro(406)->Hint(), QStringLiteral("Käyttöasteen viikkotuntimaksimi"));
}

TEST_F(LkTiedotTest, ColumnsFollowTheSchoolsLayout) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    std::vector<int> Sarakkeet;
    // Number of the expected sort column. It is 200, except that showing the school column 290
    // moves the sorting there, while the name column remains 200.
    int Lajittelu;
    // The same bit mask as for rooms, with class column numbers: 296 gives 2 and 282 gives 8,
    // hence 10 for the two together.
    uint8_t Osat;
  };
  const TTapaus tapaukset[] = {
      {"no layout", QByteArray(), {200, 202, 201, 206, 203, 204, 205, 295}, 200, 0},
      {"school shown sorts by school", SarakeTietue(290, 0, 100), {290, 200, 202, 201, 206, 203, 204, 205, 295}, 290, 0},
      {"cost centre and code 2", SarakeTietue(296, 0, 100) + SarakeTietue(282, 0, 100),
       {200, 202, 201, 206, 203, 204, 205, 296, 282, 295}, 200, 10},
      {"explanation", SarakeTietue(207, 0, 100), {200, 207, 202, 201, 206, 203, 204, 205, 295}, 200, 0},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Asettelu(t.Asettelu);
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    ASSERT_NE(g->SortSarake(), nullptr);
    EXPECT_EQ(g->SortSarake()->Nro(), t.Lajittelu);
    ASSERT_NE(g->NimiSarake(), nullptr);
    EXPECT_EQ(g->NimiSarake()->Nro(), 200);
    EXPECT_EQ(g->LaskutunnisteOsat(), t.Osat);
  }
  Asettelu(QByteArray());
  // The student count and the special-class box do not take a selection, while column 202 between
  // them does.
  EXPECT_FALSE(SarakeNro(201)->AllowSelect());
  EXPECT_FALSE(SarakeNro(206)->AllowSelect());
  EXPECT_TRUE(SarakeNro(202)->AllowSelect());
  EXPECT_TRUE(g->ShowSummat());
  // Both count columns hidden: the sum row stays as the constructor set it.
  Asettelu(SarakeTietue(201, -50, 100) + SarakeTietue(206, -50, 100));
  // A record with -50 as its second argument takes the column out, so 201 and 206 are gone and the
  // other columns keep their order.
  EXPECT_EQ(Numerot(), (std::vector<int>{200, 202, 203, 204, 205, 295}));
  EXPECT_EQ(g->SummaRiviMode(), srmRiviLkm);
}

TEST_F(HneTiedotTest, MenuWithoutARegistrySession) {
  EXPECT_EQ(Menut(), (std::vector<QString>{QStringLiteral("Valitse kaikki"), QStringLiteral("Valitse käänteisesti"),
                                           QStringLiteral("Kopioi valitut leikepöydälle"),
                                           QStringLiteral("Tulosta valitut..."), QStringLiteral("Poista"),
                                           QStringLiteral("Näytä valitun ryhmittely..."),
                                           QStringLiteral("Näytä valitun työjärjestys..."),
                                           QStringLiteral("Muuta väriä...")}));
  // Without a session there is no register behind the grid, which is why the menu above has no
  // registry commands.
  EXPECT_EQ(g->SelkarKanta(), nullptr);
  // MenuPopup works out the enabled states from the current selection, so it has to run again
  // after each change of selection. With nothing selected the colour command is disabled, and one
  // selected room enables it.
  g->MenuPopup(g->MainMenu());
  EXPECT_FALSE(g->MuutaVariMenu()->Enabled());
  ValitseG({Huone(0)});
  g->MenuPopup(g->MainMenu());
  EXPECT_TRUE(g->MuutaVariMenu()->Enabled());
  EXPECT_TRUE(g->PoistaMenu()->Enabled());
}

TEST_F(LkTiedotTest, MenuWithoutARegistrySessionHasNoRegistryItems) {
  EXPECT_EQ(Menut(), (std::vector<QString>{QStringLiteral("Valitse kaikki"), QStringLiteral("Valitse käänteisesti"),
                                           QStringLiteral("Kopioi valitut leikepöydälle"),
                                           QStringLiteral("Tulosta valitut..."), QStringLiteral("Poista"),
                                           QStringLiteral("Näytä valitun ryhmittely..."),
                                           QStringLiteral("Näytä valitun työjärjestys..."),
                                           QStringLiteral("Lisää opettajalle muuta työtä...")}));
  EXPECT_FALSE(g->SelkarHakuEnabled());
  // The command for adding other work exists without a session too; it does not depend on a
  // register.
  EXPECT_NE(g->LisaaMuutaTyotaMenu(), nullptr);
}

// The class grid's command adds other work for the selected classes through
// the windows' services, as the other grids' command does.
TEST_F(LkTiedotTest, AddingOtherWorkGoesToTheServicesWithTheSelectedClasses) {
  // The services object is declared before the scope that installs it, so it is destroyed after
  // the scope has ended. The callback captures saadut by reference and runs inside Click, while
  // that vector is still alive.
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  std::vector<void*> saadut;
  palvelut.OnLisaaMuutaTyota = [&](TForm*&, TVakriKoulu*, TSafeTList* L, TJakso*) {
    for (int i = 0; i < L->Count(); ++i) saadut.push_back(L->Items(i));
  };
  TSafeTList v;
  v.Add(Luokka(0));
  v.Add(Luokka(1));
  g->SetValitutOliot(&v);
  g->MenuPopup(g->MainMenu());
  ASSERT_NE(g->LisaaMuutaTyotaMenu(), nullptr);
  // Visibility follows the school's setting, whichever way that is set. The click below is sent in
  // either case, so the hand-over of the selected classes is checked even when the item is hidden.
  EXPECT_EQ(g->LisaaMuutaTyotaMenu()->Visible(), FKoulu->IsMuutTehtavatToimintoKaytossa());
  g->LisaaMuutaTyotaMenu()->Click();
  // The pointers are compared in order: the service has to get the very class objects that were
  // selected, in selection order.
  EXPECT_EQ(saadut, (std::vector<void*>{Luokka(0), Luokka(1)}));
}

// Deleting rooms names the lesson chains they are marked on.
TEST_F(HneTiedotTest, DeletionTellsHowManyChainsUseTheRooms) {
  THuone* kaytossa = nullptr;
  THuone* vapaa = nullptr;
  // Selects the rooms one at a time, because MerkittyjaKetjuja answers for the whole selection.
  // The last room with a count above zero ends up in kaytossa and the last one with zero in vapaa;
  // either may stay null.
  for (int i = 0; i < FKoulu->Huoneet()->Count(); ++i) {
    ValitseG({Huone(i)});
    (g->MerkittyjaKetjuja() > 0 ? kaytossa : vapaa) = Huone(i);
  }
  ASSERT_NE(kaytossa, nullptr);
  ValitseG({kaytossa});
  const int n = g->MerkittyjaKetjuja();
  QString viesti;
  // The question is answered with false and its text is caught in viesti. Answering this way keeps
  // the room in the school, and the check at the end confirms that no DELO request went out.
  Vastaa(QStringLiteral("Poistetaanko?"), false, &viesti);
  g->PoistaOlioita();
  EXPECT_EQ(viesti, QStringLiteral("Valittuja resursseja on merkitty %1 ryhmään.\r\n\r\nHaluatko poistaa valitut "
                                   "resurssit? (1 kpl)")
                        .arg(n));
  // A room on no lesson gets the plain question.
  if (!vapaa) {
    vapaa = static_cast<THuone*>(FKoulu->CreateResurssi(vakrityyppi::Huone, 9999, QStringLiteral("H9999#VAR"),
                                                        QStringLiteral("Varasto"), QString(), QStringLiteral("VAR"),
                                                        {}, {}, {}));
    ASSERT_NE(vapaa, nullptr);
    // The new room was created after SetUp had given the grid its list, so the list is handed over
    // again before the room is selected.
    g->SetNakyvaLista(FKoulu->Huoneet());
  }
  ValitseG({vapaa});
  EXPECT_EQ(g->MerkittyjaKetjuja(), 0);
  Vastaa(QStringLiteral("Poistetaanko?"), false, &viesti);
  g->PoistaOlioita();
  EXPECT_EQ(viesti, QStringLiteral("Haluatko poistaa valitut tiedot? (1 kpl)"));
  EXPECT_TRUE(Pyynnot("DELO").empty());
}

// A room counts on every chain whose bars hold it, the later bars of a chain
// too, and each selected room on a chain counts once.
TEST_F(HneTiedotTest, DeletionCountsEveryRoomOnEveryBarOfAChain) {
  // Looks for the head of a chain that has at least one more bar. A chain of a single bar could
  // not show whether the later bars are counted.
  TPalkki* eka = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !eka; ++i) {
    auto* p = static_cast<TPalkki*>(FKoulu->Palkit()->Items(i));
    if (p->FirstPalkki() == p && p->KetjuNext) eka = p;
  }
  ASSERT_NE(eka, nullptr);
  // Creates a room that no lesson uses yet, so that the counts below come solely from the bars it
  // is added to here. Number 9991 gives the identifier H9991#X.
  auto uusi = [this](int Nro, const char* Lyh) {
    return static_cast<THuone*>(FKoulu->CreateResurssi(vakrityyppi::Huone, Nro, QStringLiteral("H%1#X").arg(Nro),
                                                       QString::fromLatin1(Lyh), QString(), QString::fromLatin1(Lyh),
                                                       {}, {}, {}));
  };
  THuone* a = uusi(9991, "XA");
  THuone* b = uusi(9992, "XB");
  ASSERT_TRUE(a && b);
  // Only on the chain's second bar, and both on its head.
  eka->KetjuNext->MuutResurssit()->Add(a);
  eka->MuutResurssit()->Add(b);
  eka->KetjuNext->MuutResurssit()->Add(b);
  g->SetNakyvaLista(FKoulu->Huoneet());
  // Room a is on the second bar only and still counts, giving 1. Room b is on both bars of the
  // chain but counts once, so a and b together give 2: not 3, as counting bars would, and not 1,
  // as counting distinct chains would.
  const struct {
    std::vector<TObject*> Valitut;
    int Lkm;
  } tapaukset[] = {{{a}, 1}, {{a, b}, 2}};
  for (const auto& t : tapaukset) {
    TSafeTList l;
    for (TObject* o : t.Valitut) l.Add(o);
    g->SetValitutOliot(&l);
    QString viesti;
    Vastaa(QStringLiteral("Poistetaanko?"), false, &viesti);
    g->PoistaOlioita();
    EXPECT_EQ(viesti, QStringLiteral("Valittuja resursseja on merkitty %1 ryhmään.\r\n\r\nHaluatko poistaa valitut "
                                     "resurssit? (%2 kpl)")
                          .arg(t.Lkm)
                          .arg(t.Valitut.size()));
  }
  EXPECT_TRUE(Pyynnot("DELO").empty());
}

TEST_F(LkTiedotTest, StudentCountColumn) {
  // Takes the first class with more than two students, so that the real count is clearly above
  // zero and can be told apart from a missing figure.
  TLuokka* lk = nullptr;
  for (int i = 0; i < FKoulu->Luokat()->Count() && !lk; ++i)
    if (Luokka(i)->OppCount(false) > 2) lk = Luokka(i);
  ASSERT_NE(lk, nullptr);
  TRyhSarake* s = SarakeNro(201);
  ASSERT_NE(s, nullptr);
  const int oikea = lk->OppCount(false);
  // Zero means that no manual figure is given: the cell then shows the real count in a dimmed
  // colour. With 20 students, a manual 21 shows as 21 in red with a hint naming the 20, and a
  // manual 20 shows in the normal text colour.
  lk->SetManualOppLkm(0);
  EXPECT_EQ(s->GetInfo(lk), QString::number(oikea));
  EXPECT_EQ(s->TekstiVari(lk), VakriVarit().clRyhEiKohdeText) << "a real count is not the class's own figure";
  // The hint is forced only when the two figures disagree, so it stays off here and comes on after
  // the manual count is raised by one.
  EXPECT_FALSE(s->AlwaysShowHint(lk));
  lk->SetManualOppLkm(oikea + 1);
  EXPECT_EQ(s->GetInfo(lk), QString::number(oikea + 1));
  EXPECT_EQ(s->TekstiVari(lk), clRed) << "the manual count differs from the real one";
  EXPECT_TRUE(s->AlwaysShowHint(lk));
  EXPECT_TRUE(s->HintText(lk).contains(
      QStringLiteral("Luokan opiskelijamäärä on syötetty käsin, vaikka luokalla on %1 opiskelijaa").arg(oikea)));
  lk->SetManualOppLkm(oikea);
  EXPECT_EQ(s->TekstiVari(lk), VakriVarit().clRyhText);
  lk->SetManualOppLkm(0);
}

TEST_F(LkTiedotTest, ACommaTypedIntoTheSchoolNameIsDropped) {
  Asettelu(SarakeTietue(290, 0, 100));
  TRyhSarake* s = SarakeNro(290);
  ASSERT_NE(s, nullptr);
  // Opens the cell editor on row 0 of the school column, which exists only because the layout
  // above asked for it.
  ASSERT_TRUE(g->StartEdit(s, 0));
  auto* e = dynamic_cast<TTextSarakeEdit*>(g->Edit());
  ASSERT_NE(e, nullptr);
  // The field is emptied first so that the result holds nothing but the typed characters. They are
  // sent one at a time because the comma is dropped as it is typed: nine characters go in and
  // eight remain.
  e->Edit()->SetText(QString());
  for (QChar c : QStringLiteral("Koulu, Oy")) SendChar(e->Edit(), c);
  EXPECT_EQ(e->Edit()->GetText(), QStringLiteral("Koulu Oy"));
  // The edit is closed before the layout is reset, because the reset removes column 290, on which
  // the edit is open.
  g->StopEdit(g);
  Asettelu(QByteArray());
}

TEST_F(LkTiedotTest, SpecialClassCheckSendsItsFlagKind) {
  TRyhSarake* s = SarakeNro(206);
  ASSERT_NE(s, nullptr);
  TLuokka* a = Luokka(0);
  // The reply is set before the click so that the request finds an answer waiting.
  FServer.SetReply("MCHK", "ok");
  ValitseG({a});
  // The class is both the selection and the highlighted row before CheckClick is called directly,
  // without a mouse press. The row is looked up with IndexOf, since the grid's order need not be
  // the school's.
  g->SetKorostettuRivi(g->Oliot()->IndexOf(a));
  const bool oli = a->ErityisLuokka();
  g->CheckClick(s);
  const auto mchk = Pyynnot("MCHK");
  ASSERT_EQ(mchk.size(), 1u);
  // The message carries the class's index, the new state rather than the old one, and a 16-bit 5.
  // For a class that is not special the state sent is "1"; for one that is, it is "0".
  EXPECT_EQ(mchk[0], L32(U32(a->Idx())) + QByteArray(oli ? "0" : "1") + I16(5));
}

// A press on a class's special-class box turns the flag over on the demo
// server, and the class shows it once the change comes back; a second
// press turns it back.
TEST_F(LkTiedotTest, APressOnTheSpecialClassBoxTurnsItOver) {
  TRyhSarake* s = SarakeNro(206);
  ASSERT_NE(s, nullptr);
  TBitmap b;
  // The grid is painted once before its column and row positions are read for the press.
  g->PaintTo(b);
  // Taken from the displayed rows and not from the school's list, because the press below hits
  // whatever the grid shows on its first row.
  auto* a = static_cast<TLuokka*>(g->Rivit()->Items(0));
  ASSERT_NE(a, nullptr);
  const bool oli = a->ErityisLuokka();
  const QPoint kohta(s->Left() + s->Width() / 2, g->PiirtoRect().Top + g->Rivikorkeus() / 2);
  // The first press has to reach the opposite of the starting state and the second the starting
  // state itself, so the class ends as it began.
  for (bool odotettu : {!oli, oli}) {
    SCOPED_TRACE(odotettu);
    realinput::Click(g->Widget(), kohta);
    // The flag changes only when the server's change has come back, so messages and the update
    // timer are run until it does. The limit of 200 rounds keeps a missing change from hanging the
    // test; the check after the loop then fails.
    for (int i = 0; i < 200 && a->ErityisLuokka() != odotettu; ++i) {
      Application->ProcessMessages();
      FTimer->UpdateNow();
    }
    EXPECT_EQ(a->ErityisLuokka(), odotettu);
  }
  // One request for each press: a press that sent its message twice would show up here even if the
  // flag ended up right.
  EXPECT_EQ(Pyynnot("MCHK").size(), 2u);
}

// The realised hours of a room are its total, with the hours realised in
// other schools; the header hint names what the hours are counted over.
TEST_F(HneTiedotTest, RealisedHoursAreTheTotalOverSchoolsAndTheHintNamesTheBasis) {
  TRyhSarake* tot = SarakeNro(403);
  ASSERT_NE(tot, nullptr);
  THuone* h = Huone(0);
  ASSERT_NE(h->Tuntimaara(), nullptr);
  // The two figures differ on purpose. The column has to show 150, which already includes the 90,
  // so neither 90 nor their sum of 240 would pass.
  h->Tuntimaara()->Toteutunut()->FYhteensa = 90;
  h->Tuntimaara()->ToteutunutYhteensa()->FYhteensa = 150;
  EXPECT_EQ(tot->GetIntSisalto(h), 150);
  TJaksoJarj* jj = FKoulu->DefaultJaksoJarjLaskennassa(true);
  ASSERT_NE(jj, nullptr);
  EXPECT_TRUE(tot->Hint().contains(QStringLiteral("Tuntimäärä lasketaan"))) << tot->Hint().toStdString();
}

TEST_F(HneTiedotTest, RenderOfTheDemoSchoolsRooms) {
  const QImage kuva = Piirra(QStringLiteral("opetustilat"));
  ASSERT_EQ(kuva.width(), 880);
  ASSERT_GT(g->Oliot()->Count(), 0);
  // The rows start at the top of the drawing area, below the header. Sampling at top + h / 2 hits
  // the middle of the first row, where the text is.
  const int top = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  EXPECT_GT(top, 10);
  // Abbreviation 50 then the name 150 at 96 dpi.
  EXPECT_EQ(g->Sarake(0)->Left(), 0);
  EXPECT_EQ(g->Sarake(0)->Width(), 50);
  EXPECT_EQ(g->Sarake(1)->Left(), 50);
  EXPECT_EQ(g->Sarake(1)->Width(), 150);
  const int y = top + h / 2;
  // The ranges stay inside the columns: 2 to 48 within the first, which spans 0 to 50, and 54 to
  // 190 within the second, which spans 50 to 200. Ink from a neighbour or a cell border is thus
  // not taken for text.
  EXPECT_TRUE(Mustetta(kuva, 2, 48, y)) << "the abbreviation";
  EXPECT_TRUE(Mustetta(kuva, 54, 190, y)) << "the name";
  // The realised-hours column is an information column: a faded background.
  TRyhSarake* tot = SarakeNro(403);
  ASSERT_NE(tot, nullptr);
  // Background is sampled near a cell's edge, one pixel below its top, away from the text. The
  // mask drops the alpha byte so that only the colour is compared. The name column, sampled at 50
  // + 148 = 198, serves as the white reference.
  EXPECT_NE(kuva.pixel(tot->Left() + 2, top + 1) & 0xFFFFFF, KuvanRgb(clWhite));
  EXPECT_EQ(kuva.pixel(g->Sarake(1)->Left() + 148, top + 1) & 0xFFFFFF, KuvanRgb(clWhite));
}

// The realised and shortfall hour columns of classes name what the hours
// are counted over; the target column does not.
TEST_F(LkTiedotTest, TheRealisedHourHintsNameTheBasisAndTheTargetsDoesNot) {
  ASSERT_NE(FKoulu->DefaultJaksoJarjLaskennassa(true), nullptr);
  // Pairs a column number with whether its hint has to name the basis. One loop covers both
  // outcomes, so a hint text added to every hour column would fail at 203.
  for (const auto& [nro, kanta] : {std::pair{203, false}, std::pair{204, true}, std::pair{205, true}}) {
    SCOPED_TRACE(nro);
    TRyhSarake* s = SarakeNro(nro);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Hint().contains(QStringLiteral("Tuntimäärä lasketaan")), kanta) << s->Hint().toStdString();
  }
}

TEST_F(LkTiedotTest, RenderOfTheDemoSchoolsClasses) {
  const QImage kuva = Piirra(QStringLiteral("luokat"));
  ASSERT_GT(g->Oliot()->Count(), 0);
  const int top = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  EXPECT_EQ(g->Sarake(0)->Width(), 80);
  EXPECT_TRUE(Mustetta(kuva, 2, 78, top + h / 2)) << "the abbreviation";
  // The student count sums at the bottom.
  TRyhSarake* lkm = SarakeNro(201);
  ASSERT_NE(lkm, nullptr);
  EXPECT_TRUE(g->ShowSummat());
  // Adds up the column's own integer values over the grid's objects. This shows that there is
  // something to sum; the drawn sum itself is not read from the picture.
  int rivit = 0;
  for (int i = 0; i < g->Oliot()->Count(); ++i) rivit += lkm->GetIntSisalto(static_cast<TObject*>(g->Oliot()->Items(i)));
  EXPECT_GT(rivit, 0);
}

// With a registry session the grids find their registers and offer the
// registry commands; the class grid still has no registry search.
class TilaRekisteriTest : public InfoGridTest {
 protected:
  // The registers are set up in FKannat before the session is made on top of it, and both are made
  // global before a test creates a grid. The former client registers are remembered so that
  // TearDown can restore them.
  void SetUp() override {
    InfoGridTest::SetUp();
    if (HasFatalFailure()) return;
    savetest::UseRegisters(FKannat, {"OppHenk", "HneHenk", "Lk", "Kurssit", "kalusto"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    SetSelkarTalk(FSelkar.get());
    FVanhatKannat = ClientKannat();
    SetClientKannat(&FKannat);
  }
  // Undoes SetUp in reverse. The global session pointer is cleared before FSelkar is destroyed, so
  // it never points at a dead session, and the base fixture is torn down last.
  void TearDown() override {
    SetClientKannat(FVanhatKannat);
    SetSelkarTalk(nullptr);
    FSelkar.reset();
    InfoGridTest::TearDown();
  }
  // Collects the captions from the fifth menu entry on, so that the lists compared start at
  // "Poista", and skips separators, whose caption is "-".
  static std::vector<QString> Kohdat(TResTiedotCtrl* G) {
    std::vector<QString> v;
    TMenuItem* juuri = G->MainMenu()->Items();
    for (int i = 4; i < juuri->Count(); ++i)
      if (juuri->Items(i)->Caption() != QLatin1String("-")) v.push_back(juuri->Items(i)->Caption());
    return v;
  }
  TClientKannat FKannat;
  TClientKannat* FVanhatKannat = nullptr;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
};

TEST_F(TilaRekisteriTest, RegistryRegistersAndCommands) {
  // The form owns the grids, so they are not deleted here. None of them has a school yet: the
  // registers and menu commands checked below are in place after construction alone.
  auto* hne = new THneTiedotCtrl(form.get());
  auto* lk = new TLkTiedotCtrl(form.get());
  auto* kur = new TKurssiTiedotCtrl(form.get());
  auto* muut = new TMuutResCtrl(form.get());
  const std::pair<TResTiedotCtrl*, const char*> kannat[] = {
      {hne, "HneHenk"}, {lk, "Lk"}, {kur, "Kurssit"}, {muut, "kalusto"}};
  for (const auto& [gr, nimi] : kannat) {
    SCOPED_TRACE(nimi);
    ASSERT_NE(gr->SelkarKanta(), nullptr);
    EXPECT_EQ(gr->SelkarKanta()->Nimi(), QString::fromLatin1(nimi));
  }
  const std::vector<QString> resurssit{QStringLiteral("Poista"),
                                       QStringLiteral("Rajaa Selkarin haulla..."),
                                       QStringLiteral("Tyhjää haku"),
                                       QStringLiteral("Avaa Selkarissa..."),
                                       QStringLiteral("Näytä valitun ryhmittely..."),
                                       QStringLiteral("Näytä valitun työjärjestys..."),
                                       QStringLiteral("Muuta laskentatunnistetta..."),
                                       QStringLiteral("Muuta Selkarin korttinumero..."),
                                       QStringLiteral("Muuta väriä...")};
  EXPECT_EQ(Kohdat(hne), resurssit);
  EXPECT_EQ(Kohdat(muut), resurssit);
  EXPECT_EQ(Kohdat(lk), (std::vector<QString>{QStringLiteral("Poista"),
                                              QStringLiteral("Avaa luokan opiskelijat Selkarissa..."),
                                              QStringLiteral("Näytä valitun ryhmittely..."),
                                              QStringLiteral("Näytä valitun työjärjestys..."),
                                              QStringLiteral("Muuta laskentatunnistetta..."),
                                              QStringLiteral("Lisää opettajalle muuta työtä...")}));
  EXPECT_FALSE(lk->SelkarHakuEnabled());
  // The display grid of classes names the same command from its register.
  auto* naytaLk = new TNaytaLkTiedotCtrl(form.get());
  ASSERT_NE(naytaLk->AvaaSelkarRek(), nullptr);
  EXPECT_EQ(naytaLk->AvaaSelkarRek()->Caption(), QStringLiteral("Avaa luokan opiskelijat Selkarissa..."));
  // Only the last two course commands are pinned down, so the list needs at least two entries
  // before it is indexed from the end; the check asks for three.
  const std::vector<QString> kurssit = Kohdat(kur);
  ASSERT_GE(kurssit.size(), 3u);
  EXPECT_EQ(kurssit[kurssit.size() - 2], QStringLiteral("Avaa kurssi Selkarissa..."));
  EXPECT_EQ(kurssit.back(), QStringLiteral("Muuta Selkarin korttinumero..."));
  // The billing item shows only while a billing part is shown.
  hne->SetKoulu(FKoulu);
  hne->SetPerusTyyppi(3);
  hne->CreateSarakkeet(QString());
  hne->MenuPopup(hne->MainMenu());
  EXPECT_FALSE(hne->MuutaLaskutunniste()->Visible());
  FKoulu->SetHneSarStr(SarakeTietue(481, 0, 100));
  hne->CreateSarakkeet(QString());
  // The first popup has hidden the item, so it is shown by hand before the second. What is checked
  // is that the popup leaves it visible once a billing column is displayed, where it hid it
  // before.
  hne->MuutaLaskutunniste()->SetVisible(true);
  hne->MenuPopup(hne->MainMenu());
  EXPECT_TRUE(hne->MuutaLaskutunniste()->Visible());
}

}  // namespace

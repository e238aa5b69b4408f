/*
 * Checks the links between the school's objects and their registry cards: the identity check,
 * registry columns, register filters for courses and bars, study record periods and the filter
 * label. SetUp puts cards in a fake store, connects a real session object to the fake server over
 * local TCP and publishes it through process-wide pointers, so a test has only to store cards and
 * call the code. Most tests then compare two things, the result and the requests the server
 * recorded. Recorded requests are cleared before a step whose traffic is counted, otherwise
 * earlier steps would be counted too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/OptionReq.h"
#include "support/VakriTestiPalvelut.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "vakri/infogrids/InfoGridTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/views/VakriSelkarTunnistus.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

using namespace infogridtest;

namespace {

// The expression expected in the identity request. Its value has three parts split by "<|>": field
// 40000, the hidden code V12 and a form generated from the card number and names. A card 57 with
// only the names Aalto and Aino gives "<|><|>#57_Aalto/Aino", so one reply is enough to try all
// three.
const char* const Lauseke = "K40000+\"<|>\"+V12+\"<|>#\"+V1+\"_\"+K2+\"/\"+K3";

// One entry of a group's rights: the register name, then a list holding the single right 15, the
// one searching needs. Entries for several registers are simply joined, as SetUp does.
QByteArray Oikeus(const QByteArray& Kanta) { return L16(Kanta) + L16(QByteArray(1, static_cast<char>(15))); }

// "#<card>_<surname>/<first name>": the surname and first name.
std::pair<QByteArray, QByteArray> Nimet(const TResurssi* R) {
  // With "#57_Aalto/Aino" the underscore is at 3 and the slash at 9, so the surname is the 5
  // characters from 4 on and the first name starts at 10.
  const QString t = R->Tunnistus();
  const int a = t.indexOf(QLatin1Char('_')), b = t.indexOf(QLatin1Char('/'));
  return {t.mid(a + 1, b - a - 1).toUtf8(), t.mid(b + 1).toUtf8()};
}

// The demo school with a registry session on the fake registry server; the
// user may search the student, course and grade-book registers.
class SelkarLinkitTest : public InfoGridTest {
 protected:
  // Declared before the scope object that takes a reference to it, so it is built first and
  // destroyed last.
  testsupport::TVakriTestiPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  void SetUp() override {
    InfoGridTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it must be asked here
    // before using a school that may not exist.
    if (HasFatalFailure()) return;
    const int portti = FReg.StartTcp();
    FStore = &TFakeCardStore::Install(FReg);
    FReg.SetReply("EVNT", "ok");
    fakesearch::Install(FReg, *FStore);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "OppHenk", "Kurssit", "PkHenk", "OppSuor"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    // The port comes from StartTcp, so the server has to be listening before this call.
    ASSERT_EQ(FSelkar->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    SetSelkarTalk(FSelkar.get());
    SetClientKannat(&FKannat);
    // The user's rights hang on a chain of cards: user 12 links in field 10 to group 3, whose
    // field 1000 lists the rights. Both cards must be stored before ReadOikeudet reads them below.
    FStore->Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({3})}});
    FStore->Put("groups", 3, {{1, "ryhma"}, {1000, Oikeus("opphenk") + Oikeus("kurssit") + Oikeus("pkhenk")}});
    FSelkar->Oikeudet()->SetLoggedUser(12);
    FSelkar->Oikeudet()->ReadOikeudet();
    // Connecting and reading the rights talk to the server as well; dropping those requests lets a
    // test expect an exact number of its own.
    FReg.ClearRequests();
  }
  void TearDown() override {
    // Both notice switches outlive a test, and ticking the box in a notice turns one off. Without
    // this the next test would wait for a notice that does not come.
    IlmoitaTunnistusVirheet() = true;
    IlmoitaPuuttuvatKorttinumerot() = true;
    // The published pointers are cleared before the session they point to is destroyed, and the
    // session goes before the server it is connected to.
    SetSelkarTalk(nullptr);
    SetClientKannat(nullptr);
    FSelkar.reset();
    FReg.Stop();
    InfoGridTest::TearDown();
  }
  // A student card whose field 40000 holds the student's own identifier.
  void Tunnettu(const TResurssi* R, std::map<int32_t, QByteArray> Kentat = {}) {
    // Overwrites a 40000 entry given by the caller, so a card made here matches its owner. Tests
    // that need a mismatch call Put directly.
    Kentat[40000] = R->Tunnistus().toUtf8();
    FStore->Put("OppHenk", R->SelkarKorttiNro(), Kentat);
  }
  // Copies the list so that EXPECT_EQ compares the objects and their order in one go. A null list
  // gives an empty vector.
  static std::vector<TObject*> Sisalto(const TSafeTList* L) {
    std::vector<TObject*> v;
    for (int i = 0; L && i < L->Count(); ++i) v.push_back(static_cast<TObject*>(L->Items(i)));
    return v;
  }

  TFakeRegistryServer FReg;
  TFakeCardStore* FStore = nullptr;
  TClientKannat FKannat;
  // Built with the address of FKannat and therefore declared after it, so that the registers
  // outlive the session even if SetUp stops halfway.
  std::unique_ptr<TVuDerovuTalk> FSelkar;
};

// Persons and returned cards are paired while both are walked in order. The cases are therefore
// placed so that a slip in the pairing shows up in a later person, not just in the one that caused
// it.
TEST_F(SelkarLinkitTest, TheIdentityCheckAsksTheCardsOnceAndMatchesTheRegistryIdentifierInOnePass) {
  for (int i = 0; i < 8; ++i) ASSERT_GT(Oppilas(i)->SelkarKorttiNro(), 0);
  // Two persons with one card number: each asks, the second has another identifier.
  Oppilas(7)->SetSelkarKorttiNro(Oppilas(6)->SelkarKorttiNro());
  // Student 8 is asked about but has no card, and so must appear neither in the request nor in the
  // result.
  Oppilas(8)->SetSelkarKorttiNro(0);
  struct TTapaus {
    const char* Nimi;
    int Oppilas;
    bool Tunnistettu;
  };
  const TTapaus tapaukset[] = {
      {"field 40000 holds the identifier", 0, true},
      {"empty field 40000, the hidden code matches", 1, true},
      {"neither: the generated form matches", 2, true},
      {"field 40000 holds another identifier", 3, false},
      {"field 40000 wins over a matching hidden code", 4, false},
      {"card unknown to the registry consumes no hit", 5, false},
      {"the next card is still matched", 6, true},
      {"a second person on the same card", 7, false},
  };
  Tunnettu(Oppilas(0));
  const int32_t n1 = Oppilas(1)->SelkarKorttiNro();
  // Leaves field 40000 empty and gives a surname that spoils the generated form, so only the
  // hidden code set on the next line can match.
  FStore->Put("OppHenk", n1, {{2, "x"}});
  FStore->SetConstant("OppHenk", n1, 12, Oppilas(1)->Tunnistus().toUtf8());
  const auto [suku, etu] = Nimet(Oppilas(2));
  // The names are cut from the student's own identifier, so "#", card number, "_", surname, "/"
  // and first name put together give that identifier back.
  FStore->Put("OppHenk", Oppilas(2)->SelkarKorttiNro(), {{2, suku}, {3, etu}});
  FStore->Put("OppHenk", Oppilas(3)->SelkarKorttiNro(), {{40000, "#1_Joku/Muu"}});
  // A filled field 40000 settles the matter even when it is wrong. The matching hidden code set
  // next would otherwise recognise the student.
  FStore->Put("OppHenk", Oppilas(4)->SelkarKorttiNro(), {{40000, "toinen"}});
  FStore->SetConstant("OppHenk", Oppilas(4)->SelkarKorttiNro(), 12, Oppilas(4)->Tunnistus().toUtf8());
  // Student 5 was given no card at all, so this one comes right after a gap in the reply. Student
  // 7 shares this card, which holds student 6's identifier, and so is refused.
  Tunnettu(Oppilas(6));

  TSafeTList kysytyt;
  for (int i = 0; i <= 8; ++i) kysytyt.Add(Oppilas(i));
  // The caller owns the returned list. The last argument is false here, and no notice is scripted
  // although several persons go unrecognised.
  std::unique_ptr<TSafeTList> tulos(TunnistaSelkarsessa(QStringLiteral("opphenk"), &kysytyt, false));
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(tulos->IndexOf(Oppilas(t.Oppilas)) >= 0, t.Tunnistettu);
  }
  // Students 0, 1, 2 and 6. The count also covers student 8, who is not in the table, and would
  // reveal a person added twice.
  EXPECT_EQ(tulos->Count(), 4);

  // One request: the expression and the card numbers of the persons with a
  // card, in order, the shared card twice.
  const auto pyynnot = FReg.RequestsFor("HMKL");
  ASSERT_EQ(pyynnot.size(), 1u);
  QByteArray numerot;
  // Stops before student 8, who has no card. Indexes 6 and 7 add the same number twice, as the
  // request keeps one entry for each person rather than for each card.
  for (int i = 0; i < 8; ++i) numerot += U32(static_cast<uint32_t>(Oppilas(i)->SelkarKorttiNro()));
  EXPECT_EQ(pyynnot[0].Payload,
            L16("opphenk") + L32(Lauseke) + L32(numerot) + QByteArray("0") + L32("") + U32(0));
}

TEST_F(SelkarLinkitTest, AClassAsksItsStudentsAndTheNoticesTellWhoWasNotRecognised) {
  auto* luokka = static_cast<TLuokka*>(Oppilas(0)->MainRyhma());
  ASSERT_NE(luokka, nullptr);
  std::unique_ptr<TSafeTList> opp(luokka->GetOppilaat());
  ASSERT_GE(opp->Count(), 3);
  // Only the first student of the class gets a card in the store; the rest are unknown to the
  // registry and make the result partial.
  Tunnettu(static_cast<TResurssi*>(opp->Items(0)));
  TSafeTList kysytyt;
  kysytyt.Add(luokka);

  QString viesti;
  // The answer is scripted before the call because the notice is modal and opens inside it. The
  // last argument ticks the box that turns this notice off.
  Vastaa(QStringLiteral("Virhe tunnistuksessa"), true, &viesti, true);
  std::unique_ptr<TSafeTList> tulos(TunnistaSelkarsessa(QStringLiteral("OppHenk"), &kysytyt, true));
  // The class was asked about, but the result holds the recognised student, not the class.
  EXPECT_EQ(Sisalto(tulos.get()), std::vector<TObject*>{static_cast<TObject*>(opp->Items(0))});
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Kaikkia valittuja henkilöitä ei tunnistettu")));
  // The number in brackets counts those left out: in a class of 20 with one recognised it reads
  // "(19 kpl)".
  EXPECT_TRUE(viesti.contains(QStringLiteral("(%1 kpl)").arg(opp->Count() - 1)));
  EXPECT_TRUE(viesti.contains(static_cast<TResurssi*>(opp->Items(1))->Caption()));
  EXPECT_FALSE(viesti.contains(Oppilas(0)->Tunnistus())) << "identifiers stay out of the notice";
  EXPECT_FALSE(IlmoitaTunnistusVirheet()) << "the box was ticked";
  // The partial notice is off now; the one for nobody recognised is not.
  tulos.reset(TunnistaSelkarsessa(QStringLiteral("OppHenk"), &kysytyt, true));
  EXPECT_EQ(tulos->Count(), 1);
  // Removing the one recognised card moves the class from partly recognised to not at all, which
  // has its own notice and its own switch.
  FStore->Remove("OppHenk", static_cast<TResurssi*>(opp->Items(0))->SelkarKorttiNro());
  Vastaa(QStringLiteral("Virhe tunnistuksessa"), true, &viesti);
  tulos.reset(TunnistaSelkarsessa(QStringLiteral("OppHenk"), &kysytyt, true));
  EXPECT_EQ(tulos->Count(), 0);
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Yhtään valittua henkilöä ei tunnistettu")));

  // Nobody with a card: nothing is asked, and the user is told.
  FReg.ClearRequests();
  TSafeTList ilmanKorttia;
  // The zero takes the only person asked about out of the request, which leaves no card numbers to
  // send.
  Oppilas(0)->SetSelkarKorttiNro(0);
  ilmanKorttia.Add(Oppilas(0));
  // Emptied so that the text compared below must come from the new notice and not from the one
  // before.
  viesti.clear();
  Vastaa(QStringLiteral("Virhe tunnistuksessa"), true, &viesti);
  tulos.reset(TunnistaSelkarsessa(QStringLiteral("OppHenk"), &ilmanKorttia, true));
  EXPECT_EQ(tulos->Count(), 0);
  EXPECT_EQ(viesti, QStringLiteral("Yhtään valittua henkilöä ei tunnistettu tai sinulla ei ole oikeutta nähdä heitä "
                                   "Selkarissa."));
  EXPECT_TRUE(FReg.Requests().empty());

  // Without a registry session nothing is asked and nobody is recognised.
  FReg.ClearRequests();
  // No answer is scripted for this call even though notices are asked for: without a session the
  // result is simply an empty list.
  SetSelkarTalk(nullptr);
  tulos.reset(TunnistaSelkarsessa(QStringLiteral("OppHenk"), &kysytyt, true));
  EXPECT_EQ(tulos->Count(), 0);
  EXPECT_TRUE(FReg.Requests().empty());
}

// Follows one column through its stages: the identity check picks the cards, one GETH fetches
// their values, the school keeps the results, and a changed card number makes them stale.
TEST_F(SelkarLinkitTest, ARegistryColumnFetchesTheValuesOfRecognisedCardsInOneRequest) {
  TSelkarSarakeHaku* s = FKoulu->CreateSelkarSarakeHaku(QStringLiteral("Kotikunta"));
  // The number is the key by which FindSelkarSarakeHaku finds this definition and its kept results
  // further down.
  s->SetNro(10150);
  s->SetHakuBase(100);
  s->SetHakuKanta(QStringLiteral("OppHenk"));
  s->SetHaku(QStringLiteral("K20"));
  TSafeTList* kaikki = FKoulu->Oppilaat();
  auto* ilman = Oppilas(1);
  // The two failures are set up apart: student 1 has no card number, while student 2 has a card
  // that belongs to someone else. Each must get its own error.
  ilman->SetSelkarKorttiNro(0);
  auto* tuntematon = Oppilas(2);
  std::vector<int32_t> kysyttavat;
  // Collects the card numbers in list order, which is the order the request must use. Every third
  // student lives in Espoo, so student 0 gets "Espoo" and student 4, with remainder 1, gets
  // "Helsinki".
  for (int i = 0; i < kaikki->Count(); ++i) {
    auto* o = static_cast<TOppilas*>(kaikki->Items(i));
    if (o == tuntematon || o->SelkarKorttiNro() <= 0) continue;
    Tunnettu(o, {{20, i % 3 == 0 ? "Espoo" : "Helsinki"}});
    kysyttavat.push_back(o->SelkarKorttiNro());
  }
  // The card does hold a value, so seeing "Vantaa" anywhere would mean that an unrecognised card
  // had been asked.
  FStore->Put("OppHenk", tuntematon->SelkarKorttiNro(), {{40000, "muu"}, {20, "Vantaa"}});
  FReg.ClearRequests();

  TVakriSelkarSarakeHakija h;
  h.SetSarakeHaku(s);
  h.Hae();
  const auto geth = FReg.RequestsFor("GETH");
  ASSERT_EQ(geth.size(), 1u);
  // The expected query is 18 zero bytes and then one record per card: a running number from 1, a
  // byte 4 and the card number. The running number counts the cards asked, not the students, so
  // skipped students leave no gap.
  QByteArray kysely(18, '\0');
  for (size_t i = 0; i < kysyttavat.size(); ++i)
    kysely += I16(static_cast<int>(i + 1)) + QByteArray(1, 4) + U32(static_cast<uint32_t>(kysyttavat[i]));
  EXPECT_EQ(geth[0].Payload, L32("OppHenk") + L16("K20") + L32("") + L32(kysely));

  EXPECT_EQ(h.Tulos(Oppilas(0)), QStringLiteral("Espoo"));
  EXPECT_EQ(h.Tulos(Oppilas(4)), QStringLiteral("Helsinki"));
  // A failure is returned as a code in place of the value, and Error gives the text that explains
  // it.
  EXPECT_EQ(h.Tulos(ilman), QStringLiteral("#ERROR_EI_KORTTINUMEROA"));
  EXPECT_TRUE(h.Error(ilman).contains(QStringLiteral("Selkarin korttinumeroa ei ole täytetty")));
  EXPECT_EQ(h.Tulos(tuntematon), QStringLiteral("#ERROR_EI_SELKARSESSA")) << "its value is never asked";
  EXPECT_TRUE(h.Error(tuntematon).contains(QStringLiteral("Korttinumeroa ei löytynyt")));
  EXPECT_TRUE(h.Error(Oppilas(0)).isEmpty());
  // A class: its students' values once each, sorted, errors left out.
  EXPECT_EQ(h.Tulos(Oppilas(0)->MainRyhma()), QStringLiteral("Espoo, Helsinki"));
  // The school keeps the values for the next fetcher.
  EXPECT_EQ(FKoulu->FindSelkarSarakeHaku(10150)->HakuTulokset().size(), static_cast<size_t>(kaikki->Count()));
  TVakriSelkarSarakeHakija uusi;
  uusi.SetSarakeHaku(s);
  // Hae has not been called on this fetcher, so the value can only come from the results kept by
  // the school.
  EXPECT_EQ(uusi.Tulos(Oppilas(0)), QStringLiteral("Espoo"));

  // A changed card number makes the values stale: the grid refetches.
  int paivitykset = 0;
  h.OnUpdateHaut = [&](TObject*) { ++paivitykset; };
  // The added 100000 gives a number different from the one the kept value was fetched with. Merely
  // asking for the value notices this and raises the event once.
  Oppilas(0)->SetSelkarKorttiNro(Oppilas(0)->SelkarKorttiNro() + 100000);
  h.Tulos(Oppilas(0));
  EXPECT_EQ(paivitykset, 1);

  // Without a registry session: no values and no request.
  FReg.ClearRequests();
  SetSelkarTalk(nullptr);
  TVakriSelkarSarakeHakija ilmanYhteytta;
  ilmanYhteytta.SetSarakeHaku(s);
  ilmanYhteytta.Hae();
  // Student 4 had the value "Helsinki" earlier in this test, so the empty answer shows that Hae
  // without a session leaves nothing to show.
  EXPECT_TRUE(ilmanYhteytta.Tulos(Oppilas(4)).isEmpty());
  EXPECT_TRUE(FReg.Requests().empty());
}

TEST_F(SelkarLinkitTest, F5InAGridFetchesItsRegistryColumnsAgain) {
  TSelkarSarakeHaku* s = FKoulu->CreateSelkarSarakeHaku(QStringLiteral("Kotikunta"));
  s->SetNro(10150);
  s->SetHakuBase(100);
  s->SetHakuKanta(QStringLiteral("OppHenk"));
  s->SetHaku(QStringLiteral("K20"));
  Tunnettu(Oppilas(0), {{20, "Espoo"}});
  TForm f;
  f.SetBounds(0, 0, 400, 300);
  auto* g = new TCustomRyhCtrl(&f);
  g->SetParent(&f);
  g->SetBounds(0, 0, 380, 260);
  g->SetKoulu(FKoulu);
  auto* sarake = new TSelkarHakuSarake(s);
  g->AddSarake(sarake, QStringLiteral("Kotikunta"), 100);
  g->AddOlio(Oppilas(0));
  f.Show();
  // The first fetch is made by hand and confirmed with an ASSERT, so that the later value can only
  // be the work of F5.
  sarake->Hakija()->Hae();
  ASSERT_EQ(sarake->GetInfo(Oppilas(0)), QStringLiteral("Espoo"));

  // Changes the card behind the grid's back. The column goes on holding "Espoo" until something
  // makes it fetch again.
  Tunnettu(Oppilas(0), {{20, "Turku"}});
  FReg.ClearRequests();
  SendKeyDown(g, VK_F5);
  EXPECT_EQ(FReg.RequestsFor("GETH").size(), 1u);
  EXPECT_EQ(sarake->GetInfo(Oppilas(0)), QStringLiteral("Turku"));
}

// A registry query column is an information column, except a chain's and
// those of the display grids and the grouping window's choice grids; a grid
// with a choice list of its own keeps it one.
TEST_F(SelkarLinkitTest, QueryColumnsAreInfoColumnsOutsideChainsDisplayAndGroupingChoiceGrids) {
  // One definition for base 100 and one for base 900. Each grid below must pick up only the one
  // that belongs to its own base.
  for (const auto& [nro, base] : {std::pair{-150, 100}, std::pair{-950, 900}}) {
    TSelkarSarakeHaku* s = FKoulu->CreateSelkarSarakeHaku(QStringLiteral("Kotikunta"));
    s->SetNro(nro);
    s->SetNimi(QStringLiteral("Kotikunta"));
    s->SetHakuBase(base);
    s->SetHakuKanta(QStringLiteral("OppHenk"));
    s->SetHaku(QStringLiteral("K20"));
  }
  // Builds a column string with a single record whose second number is the column's number,
  // linking it to the definition made above.
  auto tietue = [](int Nro) { return I16(8) + I16(Nro) + I16(80) + I16(1); };
  FKoulu->SetOppSarStr(tietue(-150));
  FKoulu->SetSijSarStr(tietue(-950));
  struct TTapaus {
    const char* Nimi;
    // A factory, because the grids are of different classes and each must be created on the fresh
    // form of its own round.
    std::function<TCustomRyhCtrl*(TForm*)> Luo;
    int Base;
    bool Valinnat;
    bool Info;
  };
  auto tavallinen = [](TForm* F) { return new TCustomRyhCtrl(F); };
  const TTapaus tapaukset[] = {
      {"a base-data grid", tavallinen, 100, false, true},
      {"a grid with a choice list", tavallinen, 100, true, true},
      {"a chain grid", tavallinen, 900, false, false},
      {"a display grid", [](TForm* F) { return new TNaytaTiedotCtrl(F); }, 100, false, false},
      {"a grouping choice grid", [](TForm* F) { return new TValintaRyhCtrl(F); }, 100, false, false},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TForm f;
    TCustomRyhCtrl* g = t.Luo(&f);
    g->SetParent(&f);
    g->SetBounds(0, 0, 380, 260);
    g->SetKoulu(FKoulu);
    g->SetSarakeBase(t.Base);
    g->SetValintaCtrl(t.Valinnat);
    const int ennen = g->SarakeCount();
    g->CreateSelkarHakuSarakkeet();
    // Exactly one new column: the definition made for the other base must stay out.
    ASSERT_EQ(g->SarakeCount(), ennen + 1);
    TRyhSarake* haku = nullptr;
    // The column is looked up by its number, as the grid may have other columns and the position
    // of the new one is not assumed.
    for (int i = 0; i < g->SarakeCount(); ++i)
      if (g->Sarake(i)->Nro() == (t.Base == 900 ? -950 : -150)) haku = g->Sarake(i);
    ASSERT_NE(haku, nullptr);
    EXPECT_EQ(haku->InfoSarake(), t.Info);
  }
}

TEST_F(SelkarLinkitTest, ACourseViewAsksTheRegisterToSearchWithPeruutaAsItsNoButton) {
  TVakriSelkarHaku haku;
  TKanta* kurssit = FKannat.FindRekByName(QStringLiteral("Kurssit"));
  TKanta* opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
  haku.SetSelkarKanta(kurssit);
  haku.SetHakuTyyppi(10);
  haku.SetTarkistettavat(FKoulu->Kurssit());
  int dialogit = 0;
  // Takes the place of the search line dialog. It is reached only after a register has been
  // chosen, so the counter tells whether the first question was accepted.
  FPalvelut.OnKysyHakurivi = [&](TKanta* Kanta, const QString&, const QString&, TVakriHakuDialogiTulos& T) {
    ++dialogit;
    EXPECT_EQ(Kanta, opp);
    T.Haku = QStringLiteral("K2=\"Aino\"");
    T.HakuNimi = T.Haku;
    T.HakuArk = QStringLiteral("K1=%B0% AND (K2=\"Aino\")");
    return true;
  };
  QStringList vaihtoehdot;
  // Scripts one answer to the register question: a negative number presses No, another picks the
  // radio button of that index and presses Yes. Valinta is captured by value because the handler
  // runs after this lambda has returned.
  auto kysymys = [&](int Valinta) {
    FScript.ExpectModal(QStringLiteral("Rajaa Selkarin haulla"), [&, Valinta](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_EQ(r.No->Caption(), QStringLiteral("Peruuta"));
      // The handler may run more than once, so the captions are collected afresh each time.
      vaihtoehdot.clear();
      for (int i = 0; i < r.BoxCount(); ++i) vaihtoehdot << r.Box(i)->Caption();
      if (Valinta < 0) {
        r.No->Click();
      } else {
        dynamic_cast<TRadioButton*>(r.Box(Valinta))->SetChecked(true);
        r.Yes->Click();
      }
      return r.ModalResult();
    });
  };
  // Cancelled: nothing asked, nothing searched.
  kysymys(-1);
  haku.Hae();
  // The order of the choices matters below: index 1 is the student register.
  EXPECT_EQ(vaihtoehdot, (QStringList{kurssit->RekisteriNimi(), opp->RekisteriNimi(),
                                      FKannat.FindRekByName(QStringLiteral("PkHenk"))->RekisteriNimi()}));
  EXPECT_EQ(dialogit, 0);
  EXPECT_TRUE(haku.SelkarHaku().isEmpty());
  EXPECT_TRUE(FReg.RequestsFor("HAE ").empty());

  // Students chosen: the courses pass through their students.
  TKurssi* kurssi = static_cast<TKurssi*>(FKoulu->Kurssit()->Items(0));
  std::unique_ptr<TSafeTList> kurssinOpp(kurssi->GetOppilaat(TKurssiValinnatMode{vmKurssiValinnat, vmRyhmaValinnat}));
  ASSERT_GT(kurssinOpp->Count(), 0);
  auto* aino = static_cast<TResurssi*>(kurssinOpp->Items(0));
  // Only this student of the course gets a matching card, so the others must drop out before the
  // search is sent.
  Tunnettu(aino, {{2, "Aino"}});
  kysymys(1);
  haku.Hae();
  EXPECT_EQ(dialogit, 1);
  EXPECT_EQ(haku.HaeKanta(), opp);
  EXPECT_EQ(haku.SelkarHakuTarkenne(), opp->RekisteriNimi());
  const auto haut = FReg.RequestsFor("HAE ");
  ASSERT_EQ(haut.size(), 1u);
  const auto p = fakeserver::ParseParams(haut[0].Payload);
  // The card numbers of the candidates come first and the dialog's archive line after them.
  // QString::arg replaces only the %1 here; %B0% is not a place marker and stays as it is.
  EXPECT_EQ(p.TextAt(1), QStringLiteral("((V1=\"%1\")) AND K1=%B0% AND (K2=\"Aino\")").arg(aino->SelkarKorttiNro()))
      << "only the recognised student's card";
  EXPECT_EQ(haku.HakuTulokset(), std::vector<int32_t>{aino->SelkarKorttiNro()});
  // A course has no card in the student register; it passes because one of its students was found.
  EXPECT_TRUE(haku.FindOlio(kurssi));
  EXPECT_TRUE(haku.FindOlio(aino));
  EXPECT_FALSE(haku.FindOlio(static_cast<TResurssi*>(kurssinOpp->Items(kurssinOpp->Count() - 1))));

  // The next filter offers the register chosen last.
  TVakriSelkarHaku toinen;
  toinen.SetSelkarKanta(kurssit);
  toinen.SetHakuTyyppi(10);
  FScript.ExpectModal(QStringLiteral("Rajaa Selkarin haulla"), [](TCustomForm& F) {
    auto& r = dynamic_cast<TOptionRequForm&>(F);
    EXPECT_TRUE(dynamic_cast<TRadioButton*>(r.Box(1))->Checked());
    r.No->Click();
    return r.ModalResult();
  });
  toinen.Hae();
}

// A filter that found Found in register Kanta.
class RajattuHaku : public TVakriSelkarHaku {
 public:
  // Makes the card number that the filter works out for an object visible to the test.
  int32_t Kortti(TObject* O) const { return KohteenKorttiNro(O); }
};

TEST_F(SelkarLinkitTest, BarsWithoutAGroupFailACourseFilterButPassAGradeBookFilter) {
  TPalkki* vapaa = FKoulu->CreatePalkki(nullptr);
  TPalkki* ryhman = nullptr;
  // Stops at the first bar whose group has a course, as both card numbers below are set through
  // that group.
  for (int i = 0; i < FKoulu->Palkit()->Count() && !ryhman; ++i) {
    auto* p = static_cast<TPalkki*>(FKoulu->Palkit()->Items(i));
    if (p->Ryhma() && p->Ryhma()->Kurssi()) ryhman = p;
  }
  ASSERT_NE(ryhman, nullptr);
  ryhman->Ryhma()->Kurssi()->SetSelkarKorttiNro(700);
  ryhman->Ryhma()->SetArvKirjaKortti(900);
  // Both cards satisfy the query K2="a", so the outcome for a bar depends on which card number it
  // is mapped to.
  FStore->Put("Kurssit", 700, {{2, "a"}});
  FStore->Put("PkHenk", 900, {{2, "a"}});
  struct TTapaus {
    const char* Rekisteri;
    TPalkki* Palkki;
    int32_t Kortti;
    bool Lapi;
  };
  // A bar without a group gets a negative number that no card has, and the number decides the
  // outcome: -100 fails in the course register, while -1 passes in the grade-book register.
  const TTapaus tapaukset[] = {
      {"Kurssit", vapaa, -100, false},
      {"Kurssit", ryhman, 700, true},
      {"PkHenk", vapaa, -1, true},
      {"PkHenk", ryhman, 900, true},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Rekisteri) + (t.Palkki == vapaa ? " without a group" : " of a group"));
    RajattuHaku haku;
    TKanta* kanta = FKannat.FindRekByName(QString::fromLatin1(t.Rekisteri));
    haku.SetSelkarKanta(kanta);
    haku.SetHakuTyyppi(30);
    haku.SetSelkarHaku(QStringLiteral("K2=\"a\""));  // no register question
    // The query line is still asked although a query was set beforehand, so the dialog has to be
    // answered in each round.
    FPalvelut.OnKysyHakurivi = [](TKanta*, const QString&, const QString&, TVakriHakuDialogiTulos& T) {
      T.Haku = T.HakuNimi = QStringLiteral("K2=\"a\"");
      T.HakuArk = QStringLiteral("K1=%B0% AND (K2=\"a\")");
      return true;
    };
    haku.Hae();
    EXPECT_EQ(haku.Kortti(t.Palkki), t.Kortti);
    EXPECT_EQ(haku.FindOlio(t.Palkki), t.Lapi);
  }
}

TEST_F(SelkarLinkitTest, StudyRecordPeriodsComeFromTheRecognisedStudentsRecordsOfTheCourse) {
  // Five students are needed, one for each case: a period, a grade only, no record, not
  // recognised, and a period again.
  TRyhma* ryhma = nullptr;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !ryhma; ++i) {
    auto* g = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(i));
    if (g->Kurssi() && g->OppCount(false) >= 5) ryhma = g;
  }
  ASSERT_NE(ryhma, nullptr);
  ryhma->Kurssi()->SetSelkarKorttiNro(700);
  std::unique_ptr<TSafeTList> opp(ryhma->GetOppilaat());
  auto o = [&](int i) { return static_cast<TResurssi*>(opp->Items(i)); };
  for (int i = 0; i < 5; ++i) Tunnettu(o(i));
  // Must come after the loop, which would otherwise put the right identifier back.
  FStore->Put("OppHenk", o(3)->SelkarKorttiNro(), {{40000, "muu"}});
  // A record with only item 15 (the period): a 32-bit header, then one byte.
  auto jakso = [](int J) { return QByteArray("\x00\x00\x80\x00\x00", 5) + QByteArray(1, static_cast<char>(J)); };
  // The second record, under 701, belongs to another course. Were it used, the period would be 4
  // instead of 2.
  FStore->Put("OppSuor", o(0)->SelkarKorttiNro(), {{700, jakso(2)}, {701, jakso(4)}});
  FStore->Put("OppSuor", o(1)->SelkarKorttiNro(), {{700, QByteArray("\x02\x05", 2)}});  // a grade, no period
  FStore->Put("OppSuor", o(3)->SelkarKorttiNro(), {{700, jakso(3)}});                  // not recognised
  FStore->Put("OppSuor", o(4)->SelkarKorttiNro(), {{700, jakso(1)}});
  // Students 0 and 4 remain, in the order of the group. A hit carries the student's Idx as its
  // number and the period as text in its name.
  const TPikaHakuOsumat tulos = HaeKurssinJaksotZuzoderuzid(ryhma);
  ASSERT_EQ(tulos.size(), 2u);
  EXPECT_EQ(tulos[0].Numero, static_cast<int32_t>(o(0)->Idx()));
  EXPECT_EQ(tulos[0].Nimi, QStringLiteral("2"));
  EXPECT_EQ(tulos[1].Numero, static_cast<int32_t>(o(4)->Idx()));
  EXPECT_EQ(tulos[1].Nimi, QStringLiteral("1"));

  ryhma->Kurssi()->SetSelkarKorttiNro(0);
  FReg.ClearRequests();
  EXPECT_TRUE(HaeKurssinJaksotZuzoderuzid(ryhma).empty());
  EXPECT_TRUE(FReg.Requests().empty()) << "no course card, nothing asked";
}

TEST_F(SelkarLinkitTest, TheFilterLabelShowsTheQueryInBoldOrTheCommand) {
  TLabel* l = new TLabel(form.get());
  l->SetParent(form.get());
  // The caption joins the register and the query with a colon, while the hint holds the query
  // alone.
  AsetaHakuLabel(l, QStringLiteral("K2=\"Aino\""), QStringLiteral("Opiskelijat"), true);
  EXPECT_EQ(l->Caption(), QStringLiteral("Opiskelijat: K2=\"Aino\""));
  EXPECT_EQ(l->Hint(), QStringLiteral("K2=\"Aino\""));
  EXPECT_TRUE(l->Font()->Style().Contains(fsBold));
  // Uses the same label again, so the hint and the bold style left by the first call must be
  // undone and not merely left unset.
  AsetaHakuLabel(l, QString(), QString(), true);
  EXPECT_EQ(l->Caption(), QStringLiteral("Rajaa Selkarin haulla..."));
  EXPECT_TRUE(l->Hint().isEmpty());
  EXPECT_FALSE(l->Font()->Style().Contains(fsBold));
  AsetaHakuLabel(l, QStringLiteral("x"), QString(), false);
  EXPECT_FALSE(l->Visible());
  EXPECT_EQ(l->Caption(), QStringLiteral("Rajaa Selkarin haulla...")) << "a hidden label keeps its text";
}

}  // namespace

/*
 * Tests the course grid and the course type grid on the demo school: the columns a layout string
 * gives, cell texts, choice lists, the commands that make groups or clear selections, and
 * painting. Each grid has a fixture that builds it over the school's own list, and Asettelu swaps
 * the layout and makes the columns again. Dialog answers are queued with Vastaa before the click
 * that opens the dialogs, and they are used in that order. The requests are then read with Pyynnot
 * and compared with bytes built by hand; ClearRequests between steps keeps earlier requests out of
 * the next comparison.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "support/RealInput.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/views/VakriVarit.h"

using namespace infogridtest;

namespace {

class KurssiTiedotTest : public EntityGridTest<TKurssiTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    Rakenna(50, FKoulu->Kurssit());
  }
  // Setting the string alone does not change the grid, since the columns are made from it in
  // CreateSarakkeet. Tests look their columns up again with SarakeNro afterwards.
  void Asettelu(const QByteArray& Str) {
    FKoulu->SetKurSarStr(Str);
    g->CreateSarakkeet(QString());
  }
  TKurssi* Kurssi(int I) const { return static_cast<TKurssi*>(FKoulu->Kurssit()->Items(I)); }
  // A course of the demo school whose selections are the first N students
  // and that has no groups.
  TKurssi* KurssiValinnoin(int N, const QString& Koodi) {
    // N must not exceed the number of students in the demo school, because the selections are its
    // first N students.
    TKurssi* k = FKoulu->CreateKurssi(0, Koodi, Koodi, Koodi);
    // The server's numbering: requests leave out objects of index 0.
    k->SetIdx(static_cast<uint32_t>(90000 + FKoulu->Kurssit()->Count()));
    for (int i = 0; i < N; ++i) k->Valinnat()->Add(FKoulu->Oppilaat()->Items(i));
    // The list is handed to the grid again after the new course exists, so that a test can select
    // that course in the grid.
    g->SetNakyvaLista(FKoulu->Kurssit());
    return k;
  }
  // Builds the expected request: the option, then the indexes of all the courses in one block,
  // then -1. The courses must be given in the order in which they are expected to be sent.
  static QByteArray Addr(const char* Optio, std::initializer_list<TKurssi*> Kurssit) {
    QByteArray idt;
    for (TKurssi* k : Kurssit) idt += U32(k->Idx());
    return L16(QByteArray(Optio)) + L16(idt) + I16(-1);
  }
};

class KurssiTyyppiTiedotTest : public EntityGridTest<TKurssiTyyppiTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    Rakenna(90, FKoulu->KurssiTyypit());
  }
  void Asettelu(const QByteArray& Str) {
    FKoulu->SetKurTypeSarStr(Str);
    g->CreateSarakkeet(QString());
  }
  TKurssiTyyppi* Tyyppi(int I) const { return static_cast<TKurssiTyyppi*>(FKoulu->KurssiTyypit()->Items(I)); }
};

TEST_F(KurssiTiedotTest, ColumnsFollowTheSchoolsLayout) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    bool Arvioinnit;
    std::vector<int> Sarakkeet;
    int Lajittelu;
  };
  // The default order is not numeric: 611 follows 602, 612 follows 606, and 610 stands last.
  const std::vector<int> oletus{600, 601, 602, 611, 603, 604, 605, 606, 612, 607, 608, 609, 613, 614, 610};
  // A layout record holds a number, a width and a position. Columns outside the default set take
  // fixed places when listed: 651 and 650 come before 604, and 615 comes before 610. In the last
  // case 625 is not in the layout at all, yet it is made after 628 and 627 because the assessment
  // feature is on.
  const TTapaus tapaukset[] = {
      {"no layout", QByteArray(), false, oletus, 605},
      {"grade level hidden: no sort column", SarakeTietue(605, -50, 100), false,
       {600, 601, 602, 611, 603, 604, 606, 612, 607, 608, 609, 613, 614, 610}, -1},
      {"unit, curriculum and other resources", SarakeTietue(651, 0, 100) + SarakeTietue(650, 0, 100) +
                                                    SarakeTietue(615, 0, 100),
       false, {600, 601, 602, 611, 603, 651, 650, 604, 605, 606, 612, 607, 608, 609, 613, 614, 615, 610}, 605},
      {"assessment times listed without the feature", SarakeTietue(625, 0, 100) + SarakeTietue(628, 0, 100), false,
       oletus, 605},
      {"assessment times hidden by the layout are still made", SarakeTietue(625, -150, 100), true,
       {600, 601, 602, 611, 603, 604, 605, 606, 612, 607, 608, 609, 613, 614, 625, 610}, 605},
      {"count and interval only when shown", SarakeTietue(628, 0, 100) + SarakeTietue(627, 0, 100), true,
       {600, 601, 602, 611, 603, 604, 605, 606, 612, 607, 608, 609, 613, 614, 628, 627, 625, 610}, 605},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The mode has to be set before Asettelu, because it takes part in choosing the columns while
    // they are made.
    FKoulu->SetArviointiKerratMode(t.Arvioinnit ? 1 : 0);
    Asettelu(t.Asettelu);
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    // -1 stands for a grid without a sort column, which is what hiding 605 leaves.
    EXPECT_EQ(g->SortSarake() ? g->SortSarake()->Nro() : -1, t.Lajittelu);
    ASSERT_NE(g->NimiSarake(), nullptr);
    EXPECT_EQ(g->NimiSarake()->Nro(), 600);
    EXPECT_EQ(g->LaskutunnisteOsat(), 0);
  }
  // The last case left the assessment mode on and a layout in place; both are reset so that the
  // checks below see the default columns.
  FKoulu->SetArviointiKerratMode(0);
  Asettelu(QByteArray());
  EXPECT_EQ(SarakeNro(602)->EditMode(), editCombo);
  EXPECT_TRUE(static_cast<bool>(SarakeNro(602)->OnOpenPicker));
  EXPECT_TRUE(SarakeNro(613)->MultiSelect());
  EXPECT_EQ(SarakeNro(613)->Hint(), QStringLiteral("Kurssin oletusopettaja"));
  EXPECT_TRUE(SarakeNro(608)->InfoSarake());
  EXPECT_EQ(SarakeNro(610)->Hint(), QStringLiteral("Rekisterikortin numero Selkarissa.\r\nJos numeroita on useampia, "
                                                   "on ensimmäinen oppiaine ja muut aineeseen kuuluvia kursseja."));
}

TEST_F(KurssiTyyppiTiedotTest, ColumnsFollowTheSchoolsLayout) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    std::vector<int> Sarakkeet;
    uint8_t Osat;
  };
  // 1231 and 1232 follow 1230. Hidden with width -100, it takes both along although their own
  // widths are 0. At position 0 it brings all three to the front, although 1232 asks for position
  // 5 and 1231 has no record.
  const TTapaus tapaukset[] = {
      {"no layout", QByteArray(), {1200, 1201, 1203, 1202, 1204, 1205, 1230, 1231, 1232, 1298}, 0},
      {"billing code 3", SarakeTietue(1283, 0, 100), {1200, 1201, 1203, 1202, 1204, 1205, 1283, 1230, 1231, 1232, 1298},
       16},
      {"permission columns hidden with their leader",
       SarakeTietue(1230, -100, 100) + SarakeTietue(1231, 0, 100) + SarakeTietue(1232, 0, 100),
       {1200, 1201, 1203, 1202, 1204, 1205, 1298}, 0},
      {"followers take the leader's position", SarakeTietue(1230, 0, 0) + SarakeTietue(1232, 120, 5),
       {1230, 1231, 1232, 1200, 1201, 1203, 1202, 1204, 1205, 1298}, 0},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Asettelu(t.Asettelu);
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    ASSERT_NE(g->SortSarake(), nullptr);
    EXPECT_EQ(g->SortSarake()->Nro(), 1200);
    EXPECT_EQ(g->NimiSarake(), g->SortSarake());
    EXPECT_EQ(g->LaskutunnisteOsat(), t.Osat);
  }
  // The follower's own width.
  EXPECT_EQ(SarakeNro(1232)->Width(), 120);
  // The default 100, also under a longer caption ("Salli muissa tehtävissä").
  EXPECT_EQ(SarakeNro(1231)->Width(), 100);
  EXPECT_EQ(SarakeNro(1203)->Hint(),
            QStringLiteral("Kerroin, jolla tunnin kesto lasketaan opetukseen.\r\nSyötä muodossa 0,22"));
}

TEST_F(KurssiTiedotTest, TeachingByClassAsksOnceForACourseWithoutStudents) {
  TKurssi* a = KurssiValinnoin(3, QStringLiteral("KA1"));
  TKurssi* b = KurssiValinnoin(0, QStringLiteral("KB1"));
  FServer.SetReply("ADDR", "ok");
  // Nothing selected: no question, nothing sent.
  g->OpetaLuokittainClick(nullptr);
  EXPECT_TRUE(Pyynnot("ADDR").empty());

  ValitseG({a, b});
  QString kysymys;
  // Both questions have the same title, so only the order of the answers tells them apart: the
  // first confirms the command, the second is asked because course b has no selections.
  Vastaa(QStringLiteral("Ryhmien lisääminen"), true, &kysymys);
  Vastaa(QStringLiteral("Ryhmien lisääminen"), true);
  g->OpetaLuokittainClick(nullptr);
  EXPECT_TRUE(kysymys.startsWith(QStringLiteral("Haluatko varmasti luoda valituista kursseista luokittaiset ryhmät "
                                                "valintojen perusteella?\r\n\r\nToiminto tekee luokittaiset ryhmät.")))
      << kysymys.toStdString();
  // Yes to the second question sends the option LPK.
  EXPECT_EQ(Pyynnot("ADDR"), std::vector<QByteArray>{Addr("LPK", {a, b})});
  FServer.ClearRequests();

  ValitseG({a, b});
  Vastaa(QStringLiteral("Ryhmien lisääminen"), true);
  QString toinen;
  Vastaa(QStringLiteral("Ryhmien lisääminen"), false, &toinen);
  g->OpetaLuokittainClick(nullptr);
  EXPECT_EQ(toinen, QStringLiteral("Haluatko luoda luokittaiset ryhmät kurssille, jolla ei ole yhtään valintaa?"));
  // No to the second question changes the option to LP, but course b stays in the index list. The
  // answer travels in the option and not in the choice of courses.
  EXPECT_EQ(Pyynnot("ADDR"), std::vector<QByteArray>{Addr("LP", {a, b})});
  FServer.ClearRequests();

  // Only the course without students and No: nothing to make groups of.
  ValitseG({b});
  Vastaa(QStringLiteral("Ryhmien lisääminen"), true);
  Vastaa(QStringLiteral("Ryhmien lisääminen"), false);
  QString viesti;
  // The third dialog is the notice: once the course without selections is declined, no course is
  // left and the command ends without a request.
  Vastaa(QStringLiteral("Ryhmien lisääminen"), true, &viesti);
  g->OpetaLuokittainClick(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Valituissa kursseissa ei ole yhtään kurssivalintaa. Ryhmiä ei luoda."));
  EXPECT_TRUE(Pyynnot("ADDR").empty());

  // No to the first question sends nothing.
  ValitseG({a});
  Vastaa(QStringLiteral("Ryhmien lisääminen"), false);
  g->OpetaLuokittainClick(nullptr);
  EXPECT_TRUE(Pyynnot("ADDR").empty());
}

TEST_F(KurssiTiedotTest, TeachingPerStudentCountsTheSelections) {
  TKurssi* a = KurssiValinnoin(3, QStringLiteral("KA2"));
  TKurssi* b = KurssiValinnoin(4, QStringLiteral("KB2"));
  FServer.SetReply("ADDR", "ok");
  ValitseG({a, b});
  // The count adds up the selections of the selected courses, 3 + 4 = 7, and the same number must
  // stand at the end of the question below.
  EXPECT_EQ(g->ValintojaYhteensa(), 7);
  QString kysymys;
  Vastaa(QStringLiteral("Ryhmien lisääminen"), true, &kysymys);
  g->OpetaOppilaittainClick(nullptr);
  EXPECT_EQ(kysymys, QStringLiteral("Haluatko varmasti luoda opiskelijakohtaiset ryhmät valintojen perusteella?\r\n\r\n"
                                    "Toiminto tekee jokaisesta kurssin valinneesta opiskelijasta oman ryhmänsä. "
                                    "(Lähinnä yksilöopetus)\r\n\r\nToiminto tekee uusia ryhmiä: 7 kpl"));
  EXPECT_EQ(Pyynnot("ADDR"), std::vector<QByteArray>{Addr("OP", {a, b})});
  FServer.ClearRequests();
  // Without selections only the message.
  TKurssi* tyhja = KurssiValinnoin(0, QStringLiteral("KC2"));
  ValitseG({tyhja});
  QString viesti;
  Vastaa(QStringLiteral("Ryhmien lisääminen"), true, &viesti);
  g->OpetaOppilaittainClick(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Valituissa kursseissa ei ole yhtään kurssivalintaa. Ryhmiä ei luoda."));
  EXPECT_TRUE(Pyynnot("ADDR").empty());
}

TEST_F(KurssiTiedotTest, OneGroupAndClassGroupsAndARefusalToldOnce) {
  TKurssi* a = KurssiValinnoin(2, QStringLiteral("KA3"));
  FServer.SetReply("ADDR", "ok");
  ValitseG({a});
  // Adding one group asks nothing, so no answer is queued here; the class groups ask once. The two
  // requests are compared together, which also checks their order.
  g->LisaaRyhmaClick(nullptr);
  Vastaa(QStringLiteral("Ryhmien lisääminen"), true);
  g->LisaaLkRyhmatClick(nullptr);
  EXPECT_EQ(Pyynnot("ADDR"), (std::vector<QByteArray>{Addr("TP", {a}), Addr("LPD", {a})}));
  FServer.ClearRequests();
  // A reply other than "ok" is shown to the user as the text of the notice. With one answer queued
  // and one request expected, neither a second notice nor a second try fits.
  FServer.SetReply("ADDR", "Kurssi on lukittu");
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), true, &viesti);
  g->LisaaRyhmaClick(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Kurssi on lukittu"));
  EXPECT_EQ(Pyynnot("ADDR").size(), 1u);
}

TEST_F(KurssiTiedotTest, ClearingCourseSelectionsSendsCLR) {
  TKurssi* a = KurssiValinnoin(2, QStringLiteral("KA4"));
  TKurssi* b = KurssiValinnoin(1, QStringLiteral("KB4"));
  FServer.SetReply("KVA-", "ok");
  ValitseG({a, b});
  QString kysymys;
  // The first round answers No and must send nothing; the second answers Yes and sends the
  // request.
  Vastaa(QStringLiteral("Varmista tyhjennys"), false, &kysymys);
  g->TyhjennaKurssiClick(nullptr);
  EXPECT_EQ(kysymys, QStringLiteral("Haluatko varmasti tyhjentää valittujen kurssien kurssivalinnat?"));
  EXPECT_TRUE(Pyynnot("KVA-").empty());
  Vastaa(QStringLiteral("Varmista tyhjennys"), true);
  g->TyhjennaKurssiClick(nullptr);
  // Here the block of indexes comes first and the option last, the other way round from the group
  // requests that Addr builds.
  EXPECT_EQ(Pyynnot("KVA-"), std::vector<QByteArray>{L16(U32(a->Idx()) + U32(b->Idx())) + L16(QByteArray("CLR"))});
  // A refusal is told once.
  FServer.ClearRequests();
  FServer.SetReply("KVA-", "Valinnat lukittu");
  Vastaa(QStringLiteral("Varmista tyhjennys"), true);
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), true, &viesti);
  g->TyhjennaKurssiClick(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Valinnat lukittu"));
  EXPECT_EQ(Pyynnot("KVA-").size(), 1u);
}

TEST_F(KurssiTiedotTest, GroupCommandsNeedASelectionAndTheRightToChange) {
  // A wrong count stops the test before the fixed positions up to 11 are read.
  ASSERT_EQ(Menut().size(), 12u) << "the grid's own four, then the course items";
  EXPECT_EQ(Menut()[4], QStringLiteral("Poista"));
  EXPECT_EQ(Menut()[5], QStringLiteral("Tyhjennä kurssivalinnat"));
  EXPECT_EQ(Menut()[10], QStringLiteral("Opiskelijat ryhmiin..."));
  EXPECT_EQ(Menut()[11], QStringLiteral("Hae kurssivalinnat rekisteristä..."));
  const std::vector<TMenuItem*> komennot{g->LisaaRyhma(),       g->LisaaLkRyhmat(),  g->OpetaLuokittain(),
                                         g->OpetaOppilaittain(), g->TyhjennaKurssi(), g->SijoitaRyhmaan()};
  // The Enabled states are worked out in MenuPopup, so it is called again after each change of
  // selection or rights before they are read.
  g->MenuPopup(g->MainMenu());
  for (TMenuItem* m : komennot) EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
  ValitseG({Kurssi(0)});
  g->MenuPopup(g->MainMenu());
  for (TMenuItem* m : komennot) EXPECT_TRUE(m->Enabled()) << m->Caption().toStdString();
  EXPECT_FALSE(g->HaeValinnat()->Enabled()) << "no registry connection";
  FSaaMuuttaa = false;
  g->MenuPopup(g->MainMenu());
  for (TMenuItem* m : komennot) EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
  FSaaMuuttaa = true;
}

// The grade-level choices are the classes' levels, each once: numbers in
// numeric order, then the rest in Finnish alphabetical order.
TEST_F(KurssiTiedotTest, GradeLevelChoicesSortAsNumbersThenAlphabetically) {
  // Seven levels give five choices: the second "10" and the empty level drop out. Plain text order
  // would put "10" before "9", and character codes would put "B" before "a".
  const QStringList asteet{QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("a"), QStringLiteral("9"),
                           QStringLiteral("10"), QStringLiteral("ä"), QString()};
  TSafeTList* luokat = FKoulu->Luokat();
  ASSERT_GE(luokat->Count(), asteet.size());
  // Every class is given a level, the ones past the list an empty one, so that no level of the
  // demo data gets into the choices.
  for (int i = 0; i < luokat->Count(); ++i)
    static_cast<TLuokka*>(luokat->Items(i))->SetLkAste(i < asteet.size() ? asteet[i] : QString());
  TRyhSarake* s = g->AddSarake(new TKurssiLkAsteSarake, QStringLiteral("Lk.aste"), 50);
  // The caller owns the list that GetVaihtoehdot returns, hence the unique_ptr.
  std::unique_ptr<TSafeStringList> v(s->GetVaihtoehdot());
  QStringList saadut;
  for (int i = 0; i < v->Count(); ++i) saadut << v->Strings(i);
  EXPECT_EQ(saadut, (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("a"), QStringLiteral("B"),
                                 QStringLiteral("ä")}));
}

// A lesson chain shows its groups' units each once, in alphabetical order
// whatever the order of its bars.
TEST_F(KurssiTiedotTest, AChainsUnitsStandInAlphabeticalOrder) {
  // Looks for the first bar that starts a chain, has a group and is followed by a bar of another
  // group. A chain with a single group would show one unit and prove nothing about order.
  TPalkki* head = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !head; ++i) {
    auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    if (p->KetjuPrev || !p->Ryhma()) continue;
    for (TPalkki* b = p->KetjuNext; b; b = b->KetjuNext)
      if (b->Ryhma() && b->Ryhma() != p->Ryhma()) head = p;
  }
  ASSERT_NE(head, nullptr) << "a chain of two groups";
  // Later bars' groups come first in the alphabet.
  QStringList yksikot{QStringLiteral("z")};
  head->Ryhma()->SetYksikko(QStringLiteral("z"));
  // The letters run downwards along the chain: the head has z, the next group y, then x. Joining
  // the units in bar order would give "z, y", while the column must show "y, z".
  char c = 'y';
  for (TPalkki* b = head->KetjuNext; b; b = b->KetjuNext)
    if (b->Ryhma() && b->Ryhma() != head->Ryhma()) {
      b->Ryhma()->SetYksikko(QString(QChar::fromLatin1(c)));
      yksikot << QString(QChar::fromLatin1(c--));
    }
  yksikot.sort();
  yksikot.removeDuplicates();
  TPalkkiKetju ketju;
  ketju.AddPalkki(head);
  ketju.Jarjesta(nullptr, thVakriUser);
  ketju.UpdateCache();
  TYksikkoSarake s;
  EXPECT_EQ(s.GetInfo(&ketju), yksikot.join(QStringLiteral(", ")));
  EXPECT_EQ(s.GetStrSisalto(&ketju), yksikot.join(QStringLiteral(", ")));
}

TEST_F(KurssiTiedotTest, DurationAndContactHourCells) {
  TKurssi* k = KurssiValinnoin(0, QStringLiteral("KD1"));
  TRyhSarake* kesto = SarakeNro(606);
  TRyhSarake* lahi = SarakeNro(612);
  ASSERT_NE(kesto, nullptr);
  ASSERT_NE(lahi, nullptr);
  // A duration of zero is still written out as "0" and drawn in red. Above zero the red goes away
  // and the value is shown as a mixed number: 3/2 becomes "1 1/2", and 5/2 contact hours become "2
  // 1/2 h".
  k->SetVvt(MurtoZero());
  EXPECT_EQ(kesto->GetInfo(k), QStringLiteral("0"));
  EXPECT_EQ(kesto->TekstiVari(k), clRed);
  k->SetVvt(MakeMurto(3, 2, true));
  EXPECT_EQ(kesto->GetInfo(k), QStringLiteral("1 1/2"));
  EXPECT_NE(kesto->TekstiVari(k), clRed);
  k->SetLahiopetus(MakeMurto(5, 2, true));
  EXPECT_EQ(lahi->GetInfo(k), QStringLiteral("2 1/2 h"));
}

// The three "Salli ..." boxes share one stored value on the server; a
// press on one turns that one over and leaves the other two.
TEST_F(KurssiTyyppiTiedotTest, APressOnAnAllowBoxTurnsOnlyThatOneOver) {
  // The grid is made wide so that the three boxes lie inside it and can be pressed. It is painted
  // once before any column position or row area is read for the clicks.
  form->SetBounds(0, 0, 1300, 500);
  g->SetBounds(0, 0, 1280, 460);
  TBitmap b;
  g->PaintTo(b);
  auto* t = static_cast<TKurssiTyyppi*>(g->Rivit()->Items(0));
  ASSERT_NE(t, nullptr);
  // The order of the three values matches columns 1230, 1231 and 1232, so nro - 1230 is the index
  // of the pressed box: 1231 turns over element 1.
  auto tila = [t] { return std::vector<bool>{t->SalliOpetus(), t->SalliMuuTyo(), t->SalliVaraus()}; };
  const std::vector<bool> ennen = tila();
  const int y = g->PiirtoRect().Top + g->Rivikorkeus() / 2;
  for (int nro : {1230, 1231, 1232}) {
    SCOPED_TRACE(nro);
    TRyhSarake* s = SarakeNro(nro);
    ASSERT_NE(s, nullptr);
    std::vector<bool> odotettu = ennen;
    odotettu[nro - 1230] = !odotettu[nro - 1230];
    // Each box is pressed twice, first to the turned state and then back to the initial one, so
    // the next column starts from the same values. Comparing all three values catches a press that
    // also changes a neighbour.
    for (const std::vector<bool>& kohde : {odotettu, ennen}) {
      realinput::Click(g->Widget(), QPoint(s->Left() + s->Width() / 2, y));
      // The new value does not have to be there right after the click, so messages and the timer
      // are run until it appears. The limit of 200 rounds keeps a press without effect from
      // hanging the test; the check below then fails.
      for (int i = 0; i < 200 && tila() != kohde; ++i) {
        Application->ProcessMessages();
        FTimer->UpdateNow();
      }
      EXPECT_EQ(tila(), kohde);
    }
  }
}

TEST_F(KurssiTyyppiTiedotTest, CoefficientCells) {
  TKurssiTyyppi* t = Tyyppi(0);
  TRyhSarake* s = SarakeNro(1203);
  ASSERT_NE(s, nullptr);
  struct TTapaus {
    TMurtoLuku Arvo;
    // An empty fraction shows "0" while a zero fraction shows nothing, so the two must not be
    // treated alike. 11/50 is exactly 0,22, and 1/3 stops at three decimals, with a decimal comma.
    const char* Teksti;
  } const tapaukset[] = {{MurtoEmpty(), "0"}, {MurtoZero(), ""}, {MakeMurto(11, 50, true), "0,22"},
                         {MakeMurto(1, 3, true), "0,333"}};
  for (const TTapaus& c : tapaukset) {
    t->SetOpetusTyoKerroin(c.Arvo);
    EXPECT_EQ(s->GetInfo(t), QString::fromUtf8(c.Teksti)) << c.Teksti;
  }
}

TEST_F(KurssiTyyppiTiedotTest, DeletionQuestionCountsReservationsAndGroups) {
  TKurssiTyyppi* kaytetty = nullptr;
  int varauksia = 0, ryhmia = 0;
  // Finds the first course type that some bar uses. The counters start again for each type and the
  // loop ends at the first hit, so afterwards they hold the numbers for the type in kaytetty.
  for (int i = 0; i < FKoulu->KurssiTyypit()->Count() && !kaytetty; ++i) {
    TKurssiTyyppi* t = Tyyppi(i);
    varauksia = ryhmia = 0;
    for (int j = 0; j < FKoulu->Palkit()->Count(); ++j) {
      auto* p = static_cast<TPalkki*>(FKoulu->Palkit()->Items(j));
      // The conditional picks which counter to raise: reservations go to one, all other bars to
      // the other. The two numbers must appear separately in the question.
      if (p->KurssiTyyppi(nullptr, false) == t) ++(p->IsVaraus() ? varauksia : ryhmia);
    }
    if (varauksia + ryhmia > 0) kaytetty = t;
  }
  ASSERT_NE(kaytetty, nullptr);
  ValitseG({kaytetty});
  QString viesti;
  // The answer is No, so the question's text can be checked and no deletion request may follow.
  Vastaa(QStringLiteral("Poistetaanko?"), false, &viesti);
  g->PoistaOlioita();
  EXPECT_EQ(viesti, QStringLiteral("Valittuja tyyppejä on käytetty %1 varauksessa ja %2 ryhmässä.\r\n\r\nHaluatko "
                                   "varmasti poistaa valitut sijoitustyypit? (1 kpl)")
                        .arg(varauksia)
                        .arg(ryhmia));
  EXPECT_TRUE(Pyynnot("DELO").empty());
}

TEST_F(KurssiTiedotTest, RenderOfTheDemoSchoolsCourses) {
  const QImage kuva = Piirra(QStringLiteral("kurssit"));
  ASSERT_GT(g->Oliot()->Count(), 0);
  const int top = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  // The first column ends at 50 and the second runs from 50 to 200. The ink is searched from 2 to
  // 48 and from 54 to 195, a few pixels inside the cells, to keep their edges out of the result.
  EXPECT_EQ(g->Sarake(0)->Width(), 50);
  EXPECT_EQ(g->Sarake(1)->Left(), 50);
  EXPECT_EQ(g->Sarake(1)->Width(), 150);
  EXPECT_TRUE(Mustetta(kuva, 2, 48, top + h / 2)) << "the abbreviation";
  EXPECT_TRUE(Mustetta(kuva, 54, 195, top + h / 2)) << "the name";
  EXPECT_TRUE(g->ShowSummat());
}

// The course's classes stand on the line of the neighbouring texts.
TEST_F(KurssiTiedotTest, TheClassesOfACourseStandOnTheLineOfTheName) {
  FKoulu->SetKurSarStr(SarakeTietue(600, 0, 100) + SarakeTietue(601, 0, 101) + SarakeTietue(604, 0, 102));
  g->CreateSarakkeet(QString());
  TRyhSarake* nimi = SarakeNro(601);
  TRyhSarake* luokat = SarakeNro(604);
  ASSERT_NE(nimi, nullptr);
  ASSERT_NE(luokat, nullptr);
  // Takes the first row whose classes cell has text, because an empty cell has no ink to compare
  // with the name.
  int rivi = -1;
  for (int i = 0; i < g->Oliot()->Count() && rivi < 0; ++i)
    if (!luokat->GetInfo(static_cast<TObject*>(g->Oliot()->Items(i))).isEmpty()) rivi = i;
  ASSERT_GE(rivi, 0);
  const QImage kuva = Piirra(QStringLiteral("kurssit_luokat"));
  const int top = g->PiirtoRect().Top + rivi * g->Rivikorkeus();
  // Returns the topmost pixel row of the cell that has ink, or -1 when there is none. The search
  // stays two pixels inside the column on both sides.
  auto ylin = [&](TRyhSarake* S) {
    for (int y = top; y < top + g->Rivikorkeus(); ++y)
      if (Mustetta(kuva, S->Left() + 2, S->Left() + S->Width() - 2, y)) return y;
    return -1;
  };
  // Needed before the comparison: two blank cells would both give -1 and count as standing on the
  // same line.
  ASSERT_GE(ylin(nimi), 0);
  EXPECT_EQ(ylin(luokat), ylin(nimi));
}

TEST_F(KurssiTyyppiTiedotTest, RenderOfTheDemoSchoolsCourseTypes) {
  const QImage kuva = Piirra(QStringLiteral("kurssityypit"));
  ASSERT_GT(g->Oliot()->Count(), 0);
  const int top = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  EXPECT_EQ(g->Sarake(0)->Width(), 150);
  EXPECT_TRUE(Mustetta(kuva, 2, 148, top + h / 2)) << "the type's name";
  // A type allowed nowhere is drawn faded.
  TKurssiTyyppi* t = Tyyppi(0);
  // The normal colour is read before the change. -1 must give another colour, and 0 must bring
  // back exactly this one.
  const TColor ennen = g->GetTekstiVari(t);
  t->SetVarausTyyppitAsByte(-1);
  EXPECT_NE(g->GetTekstiVari(t), ennen);
  t->SetVarausTyyppitAsByte(0);
  EXPECT_EQ(g->GetTekstiVari(t), ennen);
}

}  // namespace

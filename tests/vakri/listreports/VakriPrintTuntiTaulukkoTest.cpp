/*
 * Builds the hour table and the hour listing of teachers' lessons over small test schools and
 * reads the printed cells back. The grid tests follow one path: lessons are added to the school, a
 * helper creates a report and sets its period and object, the report is built, and its main grid
 * is compared before the report is closed. Settings have to be made before the build, because the
 * cells are filled there. The dialog test takes another path: a script answers the modal option
 * form while the report prints, and the choices and the stored options are compared afterwards.
 */
#include "vakri/listreports/VakriPrintTuntiTaulukko.h"

#include <gtest/gtest.h>

#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/listreports/TuntiRaporttiKoulu.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/reports/TulostusVakriSivu.h"

namespace {

class TuntiTaulukkoTest : public TuntiRaporttiTest {
 protected:
  // The table of teacher OPE0 in period J1 with the report's settings.
  TVakriTuntiTaulukkoTuloste* Taulukko(const std::function<void(TVakriTuntiTaulukkoTuloste&)>& Aseta = {}) {
    // The optional Aseta runs after the period and the teacher are set and before Rakenna, so what
    // it changes still reaches the cells. The caller closes the returned report once it has
    // finished reading the grid.
    auto* r = Valmista(new TVakriTuntiTaulukkoTuloste());
    r->SetJakso(S.J1);
    r->SivunOliot()->Add(VakriItem(S.Ope[0]));
    if (Aseta) Aseta(*r);
    Rakenna(r);
    return r;
  }
  // Column of the lesson Tunti (0-based) of day column Paiva when every day
  // is printed.
  static int Sarakkeessa(int Paiva, int Tunti) { return 1 + Paiva * 7 + Tunti; }
};

// With no weekday checked all five are printed. With some checked, those days move left into the
// first day blocks and the rest of the grid stays empty.
TEST_F(TuntiTaulukkoTest, EveryDayWithoutCheckedWeekdaysAndOnlyTheCheckedOnesOtherwise) {
  struct Tapaus {
    const char* Nimi;
    // Day columns count from 0 and the weekdays in Otsikot from 1, so the checked columns 1 and 3
    // give the headings of weekdays 2 and 4.
    std::vector<int> Paivat;  // checked day columns
    std::vector<int> Otsikot;  // weekdays heading the printed days, in order
  } tapaukset[] = {{"none checked", {}, {1, 2, 3, 4, 5}}, {"Tuesday and Thursday", {1, 3}, {2, 4}}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriTuntiTaulukkoTuloste* r = Taulukko([&](TVakriTuntiTaulukkoTuloste& R) {
      for (int d : t.Paivat) R.SetViikonPaiva(d, true);
    });
    TTulostusGrid* g = r->MainGrid();
    // The width is 36 columns in both cases: the row caption in column 0 and five blocks of seven.
    // Checking fewer days does not narrow the grid.
    EXPECT_EQ(g->ColCount(), 7 * 5 + 1) << "six lessons and a separator per grid day";
    for (size_t i = 0; i < t.Otsikot.size(); ++i) {
      // The block follows the order of printing and not the weekday: Thursday is the second
      // printed day, so its heading stands at 1 + 1 * 7 = 8.
      const int sarake = 1 + static_cast<int>(i) * 7;
      EXPECT_TRUE(Teksti(g, 0, sarake).startsWith(WeekdayName(t.Otsikot[i]))) << Teksti(g, 0, sarake).toStdString();
      // The heading spans the six lesson columns and leaves the seventh, the separator, outside.
      EXPECT_EQ(g->FindCell(0, sarake, 0)->Colspan(), 6);
      // Times are minutes from midnight: 480 is 8:00 and 525 is 8:45, the start and the end of the
      // first grid lesson on two lines.
      EXPECT_EQ(Teksti(g, 1, sarake), MinutesToText(480, QStringLiteral(":"), true) + QStringLiteral("\r\n") +
                                          MinutesToText(525, QStringLiteral(":"), true));
      EXPECT_EQ(g->FindCell(1, sarake, 0)->BorderBits(), 15);
    }
    // With two printed days this looks at column 15, the first of the third block. With five it
    // looks at column 36, one past the last, so it also relies on Teksti giving an empty text
    // where there is no cell.
    EXPECT_TRUE(Teksti(g, 0, 1 + static_cast<int>(t.Otsikot.size()) * 7).isEmpty()) << "unprinted days stay empty";
    r->Close();
  }
}

// 8:00-9:30 covers both 45-minute lessons; a lesson ending as a column
// starts does not reach it, and one starting as a column ends neither.
// A weekday heading carries the date only when the period has exactly one
// date on that weekday.
TEST_F(TuntiTaulukkoTest, AWeekdayHeadingNamesItsOnlyDate) {
  // The base day is a Monday, so ma + 2 and ma + 9 are both Wednesdays, a week apart. Wednesday
  // therefore has two dates and its heading must stay without one.
  const int32_t ma = static_cast<int32_t>(EncodeDate(2026, 8, 10));
  // Monday and Tuesday once, Wednesday twice, no Thursday or Friday.
  S.J1->SetPaivat(TPvmArray{ma, ma + 1, ma + 2, ma + 9});
  // The headings are written during the build, so the period has to have its dates before this
  // call.
  TVakriTuntiTaulukkoTuloste* r = Taulukko();
  TTulostusGrid* g = r->MainGrid();
  struct Tapaus {
    int Paiva;
    QString Odotettu;
  } tapaukset[] = {{0, WeekdayName(1) + QStringLiteral(" 10.08.")},
                   {1, WeekdayName(2) + QStringLiteral(" 11.08.")},
                   {2, WeekdayName(3)},
                   {3, WeekdayName(4)}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Paiva);
    // The day's heading sits in the column of its first lesson; for Wednesday, day 2, that is 1 +
    // 2 * 7 + 0 = 15.
    EXPECT_EQ(Teksti(g, 0, Sarakkeessa(t.Paiva, 0)), t.Odotettu);
    EXPECT_TRUE(g->FindCell(0, Sarakkeessa(t.Paiva, 0), 0)->Bold());
  }
  r->Close();
}

// Overlap is judged with open ends: touching at a boundary minute is not enough to show a lesson
// in a column.
TEST_F(TuntiTaulukkoTest, ALessonShowsInEveryGridLessonItOverlaps) {
  // The weekday argument counts from 1, so weekday 1 is day column 0. This lesson runs from 480 to
  // 570 and fills grid lessons 0 and 1; grid lesson 2 must stay empty although the lesson ends
  // where it may begin.
  TPalkki* pa = Tunti(S.Ryhmat[0], S.J1, 1, 480, 90, {S.Ope[0]});
  // Runs from 525 to 570 on Tuesday. Grid lesson 0 ends at 525 exactly, so it does not get this
  // lesson.
  TPalkki* pb = Tunti(S.Ryhmat[1], S.J1, 2, 525, 45, {S.Ope[0]});
  TVakriTuntiTaulukkoTuloste* r = Taulukko();
  TTulostusGrid* g = r->MainGrid();
  const QString a = pa->SingleLyhCaption(), b = pb->SingleLyhCaption();
  // An empty caption would make a filled cell look the same as an empty one, and the comparisons
  // below would prove nothing.
  ASSERT_FALSE(a.isEmpty());
  struct Tapaus {
    int Paiva, Tunti;
    QString Odotettu;
  } tapaukset[] = {{0, 0, a}, {0, 1, a}, {0, 2, QString()}, {1, 0, QString()}, {1, 1, b}, {1, 2, QString()}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("day %1 lesson %2").arg(t.Paiva).arg(t.Tunti).toStdString());
    EXPECT_EQ(Teksti(g, 2, Sarakkeessa(t.Paiva, t.Tunti)).trimmed(), t.Odotettu);
  }
  // Rows 0 and 1 hold the weekday and time headings, so the first object's row is 2. Its caption
  // is printed with a trailing blank.
  EXPECT_EQ(Teksti(g, 2, 0), r->RyhmanOtsikko(S.Ope[0]) + QStringLiteral(" "));
  EXPECT_EQ(g->FindCell(2, Sarakkeessa(0, 0), 0)->BorderBits(), 1 | 2 | 4 | 8) << "a one-line block is framed";
  r->Close();
}

// Asks the report for the cell text directly. No grid is built, so neither a period nor a printed
// object is needed.
TEST_F(TuntiTaulukkoTest, LessonTextLinesFollowTheChosenLines) {
  // The lesson has a teacher but no room, so a chosen room line has nothing to name.
  TPalkki* p = Tunti(S.Ryhmat[0], S.J1, 1, 480, 45, {S.Ope[0]});
  // An empty room line is kept as a blank below the group line, but when it is the only chosen
  // line the whole text becomes a plus sign.
  struct Tapaus {
    const char* Nimi;
    bool Ryh, Lkt, Ope, Hne;
    QString Odotettu;
  } tapaukset[] = {
      {"group only", true, false, false, false, p->SingleLyhCaption()},
      {"group and rooms: a blank keeps the room line", true, false, false, true,
       p->SingleLyhCaption() + QStringLiteral("\r\n ")},
      {"rooms only: nothing to show", false, false, false, true, QStringLiteral("+")},
      {"teachers only", false, false, true, false, p->SingleResLyhCaption(vakrityyppi::Opettaja, QStringLiteral("/"))},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Each case gets a new report and sets all four choices, so neither the defaults nor the case
    // before it can affect the text.
    auto* r = Valmista(new TVakriTuntiTaulukkoTuloste());
    r->SetTulostaRyh(t.Ryh);
    r->SetTulostaLkt(t.Lkt);
    r->SetTulostaOpe(t.Ope);
    r->SetTulostaHne(t.Hne);
    EXPECT_EQ(r->PalkinSoluTeksti(p, S.Ope[0]), t.Odotettu);
    r->Close();
  }
}

// With a colour source the cell takes the lesson's colour and a readable
// text colour; black (0) leaves the block's white.
TEST_F(TuntiTaulukkoTest, AColourSourceColoursTheLessonCell) {
  TPalkki* p = Tunti(S.Ryhmat[0], S.J1, 1, 480, 45, {S.Ope[0]});
  // A dark background expects white text, 0xFFFFFF, and a light one black text, 0. The last case
  // gives the colour 0, which counts as no colour at all.
  struct Tapaus {
    const char* Nimi;
    TColor Vari;
    TVirtualColor Tausta, Teksti;
  } tapaukset[] = {{"dark", clNavy, static_cast<TVirtualColor>(ColorToRGB(clNavy)), 0xFFFFFF},
                   {"light", clYellow, static_cast<TVirtualColor>(ColorToRGB(clYellow)), 0},
                   {"black", clBlack, 0xFFFFFF, 0}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Both arguments get the same colour, so the result does not depend on which of them the
    // report reads. The colour must be set before the build that copies it to the cell.
    S.Ope[0]->SetVarit(static_cast<int32_t>(t.Vari), static_cast<int32_t>(t.Vari));
    TVakriTuntiTaulukkoTuloste* r = Taulukko([](TVakriTuntiTaulukkoTuloste& R) {
      R.SetTulostusVarit(TTulostusVarit{OpeVari});
    });
    TTulostusCell* c = r->MainGrid()->FindCell(2, Sarakkeessa(0, 0), 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Text(), p->SingleLyhCaption()) << "the colour line is not printed";
    EXPECT_EQ(c->BackColor(), t.Tausta);
    EXPECT_EQ(c->Font()->Color(), t.Teksti);
    r->Close();
  }
}

// No lesson is added here, so the only printed teacher is an empty object.
TEST_F(TuntiTaulukkoTest, EmptyObjectsPrintAFramedRowOrNothing) {
  for (bool poista : {false, true}) {
    SCOPED_TRACE(poista);
    TVakriTuntiTaulukkoTuloste* r = Taulukko([&](TVakriTuntiTaulukkoTuloste& R) { R.SetHuomioiTyhjatRivit(poista); });
    TTulostusGrid* g = r->MainGrid();
    if (poista) {
      // The teacher was the only object, so leaving out empty rows leaves no cell at all in the
      // first object row.
      EXPECT_EQ(g->FindCell(2, 0, 0), nullptr);
    } else {
      EXPECT_EQ(Teksti(g, 2, 0), r->RyhmanOtsikko(S.Ope[0]) + QStringLiteral(" "));
      // Day 4, lesson 5 is column 1 + 4 * 7 + 5 = 34, the last lesson of the week, so the frame is
      // checked at the far end of the row. The pointer is tested first because the next line uses
      // it.
      ASSERT_NE(g->FindCell(2, Sarakkeessa(4, 5), 0), nullptr);
      EXPECT_EQ(g->FindCell(2, Sarakkeessa(4, 5), 0)->BorderBits(), 15);
    }
    r->Close();
  }
}

// Three unplaced lessons fill the two columns first, second, first.
TEST_F(TuntiTaulukkoTest, UnplacedLessonsAlternateBetweenTheTwoColumns) {
  // Weekday, start and length of 0 leave the lessons unplaced. Each has its own group, so they
  // stay three separate texts.
  for (int i = 0; i < 3; ++i) Tunti(S.Ryhmat[static_cast<size_t>(i)], S.J1, 0, 0, 0, {S.Ope[0]});
  TVakriTuntiTaulukkoTuloste* r = Taulukko([](TVakriTuntiTaulukkoTuloste& R) { R.SetMyosSijoittamattomat(true); });
  TTulostusGrid* g = r->MainGrid();
  // The five day blocks end at column 35. The two columns for unplaced lessons follow as 36 and
  // 37, which makes 38 columns.
  const int eka = 7 * 5 + 1;
  ASSERT_EQ(g->ColCount(), eka + 2);
  EXPECT_EQ(Teksti(g, 1, eka), QStringLiteral("-"));
  EXPECT_EQ(g->FindCell(1, eka, 0)->Colspan(), 2);
  // The first and third lessons go to the left column and the second to the right, giving two
  // lines and one.
  const QStringList a = Sarake(g, 2, eka), b = Sarake(g, 2, eka + 1);
  EXPECT_EQ(a.size(), 2) << a.join('|').toStdString();
  EXPECT_EQ(b.size(), 1) << b.join('|').toStdString();
  // Bit 2 of the left cell and bit 8 of the right cell are the edge between them, and both must be
  // off. The mask leaves the outer sides unchecked.
  EXPECT_EQ(g->FindCell(2, eka, 0)->BorderBits() & 2, 0) << "the two columns form one box";
  EXPECT_EQ(g->FindCell(2, eka + 1, 0)->BorderBits() & 8, 0);
  r->Close();
}

// The printed-hours choice holds for unplaced lessons as for placed ones.
TEST_F(TuntiTaulukkoTest, UnplacedLessonsFollowThePrintedHoursChoice) {
  // The using line only makes the base class's setter callable from the test; the report behaves
  // as its base does.
  struct TTaulukko : TVakriTuntiTaulukkoTuloste {
    using TVakriCustomTuloste::AsetaTulostettavatTunnit;
  };
  TPalkki* opetus = Tunti(S.Ryhmat[0], S.J1, 0, 0, 0, {S.Ope[0]});
  // A reservation has no group here. Its type is changed after creation but before the build,
  // where the choice of hours is applied.
  TPalkki* varaus = Tunti(nullptr, S.J1, 0, 0, 0, {S.Ope[0]});
  varaus->SetTyyppi(vakrityyppi::Varaus);
  struct Tapaus {
    const char* Nimi;
    int Tunnit;
    std::vector<TPalkki*> Odotetut;
  } tapaukset[] = {{"all", 0, {opetus, varaus}}, {"teaching only", 1, {opetus}}, {"reservations only", 5, {varaus}}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Taulukko creates the plain report type, so its steps are repeated here for the derived one,
    // again with every setting made before Rakenna.
    auto* r = Valmista(new TTaulukko());
    r->SetJakso(S.J1);
    r->SivunOliot()->Add(VakriItem(S.Ope[0]));
    r->SetMyosSijoittamattomat(true);
    r->AsetaTulostettavatTunnit(t.Tunnit);
    Rakenna(r);
    TTulostusGrid* g = r->MainGrid();
    const int eka = 7 * 5 + 1;
    // The column a lesson lands in depends on how many are printed, so both columns are joined and
    // compared without regard to order.
    const QStringList saadut = Sarake(g, 2, eka) + Sarake(g, 2, eka + 1);
    QStringList odotetut;
    // The expected text comes from the same report, so it is made with the same line choices as
    // the cell.
    for (TPalkki* p : t.Odotetut) odotetut << r->PalkinSoluTeksti(p, S.Ope[0]);
    EXPECT_EQ(saadut.size(), odotetut.size()) << saadut.join('|').toStdString();
    for (const QString& o : odotetut) EXPECT_TRUE(saadut.contains(o)) << o.toStdString();
    r->Close();
  }
}

TEST_F(TuntiTaulukkoTest, TheTitleNamesThePrintedObjects) {
  TVakriTuntiTaulukkoTuloste* r = Taulukko([](TVakriTuntiTaulukkoTuloste& R) { R.SetTulostettavaTyyppi(vakrityyppi::Opettaja); });
  EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 0, 0), QStringLiteral("Tuntitaulukko, opettajat"));
  r->Close();
}

// The dialog: the box of the chosen object tab is disabled, the boxes become
// the report's choices and keep their places in the school's option string.
class TuntiTaulukkoDialogiTest : public DemoRaporttiTest {
 protected:
  // Holds the answers to modal forms. A handler has to be registered before the form opens.
  TInteractionScript script;
};

TEST_F(TuntiTaulukkoDialogiTest, BoxesFollowTheTabAndKeepTheirOptionPositions) {
  auto* r = new TVakriTuntiTaulukkoTuloste();
  r->SetKoulu(Koulu());
  r->SetRastitettavat(static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(0)));
  r->SetJakso(Koulu()->DefaultJakso());
  // Declared outside the handler because it is filled while the form is open and read after
  // printing has ended. Positions that are not written stay blank.
  QByteArray kirjoitettu(VakriOptioPituus, ' ');
  // This only registers the handler; its body runs later, inside Tulosta.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    TTulostusVakriSivu& s = *VakriTulostusSivu(&f);
    for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i == 0);
    r->SetJakso(Koulu()->DefaultJakso());
    auto chk = [&s](const char* Nimi) { return s.Chk(QString::fromLatin1(Nimi)); };
    EXPECT_EQ(f.TulostettavatTab->TabIndex(), 1) << "the teachers' tab";
    EXPECT_FALSE(chk("VakriTuntiTaulukko_Opettajat")->Enabled());
    EXPECT_TRUE(chk("VakriTuntiTaulukko_Huoneet")->Enabled());
    EXPECT_TRUE(chk("VakriTuntiTaulukko_Luokat")->Enabled());

    // Stored settings fill the boxes; blanks give the defaults.
    QByteArray luettava(VakriOptioPituus, ' ');
    // Option positions count from 1 and the array from 0, so position 77 is index 76. The mark '1'
    // checks a box, '0' clears it and a blank leaves the default.
    for (int paikka : {77, 88, 92, 149}) luettava[paikka - 1] = '1';
    // Group names are on by default, so only a stored '0' can show that the option is really read.
    luettava[115 - 1] = '0';
    luettava[214 - 1] = OptioMerkki(6);
    r->LueOptiot(luettava);
    struct Laatikko {
      const char* Nimi;
      bool Paalla;
    } laatikot[] = {{"VakriTuntiTaulukko_VainOmaKoulu", false},        {"VakriTuntiTaulukko_MyosSijoittamattomat", true},
                    {"VakriTuntiTaulukko_Opettajat", false},          {"VakriTuntiTaulukko_Huoneet", true},
                    {"VakriTuntiTaulukko_PoistaTyhjat", false},       {"VakriTuntiTaulukko_Ryhmat", false},
                    {"VakriTuntiTaulukko_Luokat", false},             {"VakriTuntiTaulukko_SamatSarakeLeveydet", true},
                    {"VakriYleiset_Ke", true},                        {"VakriYleiset_Ma", false}};
    for (const Laatikko& l : laatikot) EXPECT_EQ(chk(l.Nimi)->Checked(), l.Paalla) << l.Nimi;
    EXPECT_EQ(s.NumCombo(QStringLiteral("VakriTuntiTaulukko_Vari"))->AbsIndex(), 6);
    // Reading blanks must undo the earlier reading: the group box returns to checked and the
    // Wednesday box to unchecked.
    luettava.fill(' ');
    r->LueOptiot(luettava);
    EXPECT_TRUE(chk("VakriTuntiTaulukko_Ryhmat")->Checked()) << "group names are on by default";
    EXPECT_FALSE(chk("VakriYleiset_Ke")->Checked());

    // The teachers' box is disabled, but code can still check it. The report must ignore it all
    // the same, as the choices read after printing show.
    chk("VakriTuntiTaulukko_Opettajat")->SetChecked(true);
    chk("VakriTuntiTaulukko_Huoneet")->SetChecked(true);
    chk("VakriTuntiTaulukko_VainOmaKoulu")->SetChecked(true);
    chk("VakriTuntiTaulukko_PoistaTyhjat")->SetChecked(true);
    chk("VakriYleiset_Ti")->SetChecked(true);
    s.NumCombo(QStringLiteral("VakriTuntiTaulukko_Vari"))->SetAbsIndex(4);
    // The options are saved while the form is still open and its boxes hold the values just set.
    r->TallennaOptiot(kirjoitettu);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  // The script is done only if the form was opened; otherwise none of the checks in the handler
  // would have run.
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  struct Paikka {
    int Nro;
    char Merkki;
  } paikat[] = {{73, '1'}, {77, '0'}, {87, '1'}, {88, '1'},  {89, '1'},  {90, '0'}, {91, '1'},
                {92, '0'}, {96, '0'}, {115, '1'}, {116, '0'}, {149, '0'}, {214, OptioMerkki(4)}};
  for (const Paikka& p : paikat) EXPECT_EQ(kirjoitettu.at(p.Nro - 1), p.Merkki) << "position " << p.Nro;
  // The report's choices: a checked but disabled box does not count.
  EXPECT_FALSE(r->TulostaOpe());
  EXPECT_TRUE(r->TulostaHne());
  EXPECT_TRUE(r->TulostaRyh());
  // The box means the own school only, so checking it turns the report's choice of other schools
  // off.
  EXPECT_FALSE(r->MuutKoulut());
  EXPECT_TRUE(r->HuomioiTyhjatRivit());
  EXPECT_TRUE(r->TulostusVarit().Contains(HneVari));
  // Entry 4 of the colour list becomes colour source 3 in the report, while the option string
  // keeps the list index 4.
  EXPECT_EQ(r->VariLahde(), 3);
  EXPECT_TRUE(r->PaivaTulostetaan(ViikonpaivaToIndex(2)));
  EXPECT_FALSE(r->PaivaTulostetaan(ViikonpaivaToIndex(1)));
  if (TEsikatseluForm* e = r->Taulu()->EsikatseluForm()) e->Close();
}

// ---------------------------------------------------------------------------
// The listing

class TuntiListaTest : public TuntiRaporttiTest {
 protected:
  // Works like Taulukko, but the period is a parameter because a listing can also cover a whole
  // year.
  TVakriTuntiListaTuloste* Lista(TJakso* Jakso, const std::function<void(TVakriTuntiListaTuloste&)>& Aseta = {}) {
    auto* r = Valmista(new TVakriTuntiListaTuloste());
    r->SetJakso(Jakso);
    r->SetTulostettavaTyyppi(vakrityyppi::Opettaja);
    r->SivunOliot()->Add(VakriItem(S.Ope[0]));
    if (Aseta) Aseta(*r);
    Rakenna(r);
    return r;
  }
};

TEST_F(TuntiListaTest, DatesGiveALinePerPeriodWithoutThemOneLine) {
  // The same lesson in both periods of the year.
  TPalkki* a = Tunti(S.Ryhmat[0], S.J1, 1, 480, 45, {S.Ope[0]});
  TPalkki* b = Tunti(S.Ryhmat[0], S.J2, 1, 480, 45, {S.Ope[0]});
  // Only identical lessons can share a line. If these differed, two lines without dates would be
  // correct and the test would say nothing.
  ASSERT_TRUE(a->IdenttinenPalkki(b));
  for (bool pvm : {false, true}) {
    SCOPED_TRACE(pvm);
    TVakriTuntiListaTuloste* r = Lista(S.Vuosi, [pvm](TVakriTuntiListaTuloste& R) { R.SetTulostaPvm(pvm); });
    TTulostusGrid* g = r->MainGrid();
    // The date column comes first when it is printed and moves the starting time from column 0 to
    // column 1.
    const int alkaa = pvm ? 1 : 0;
    const std::vector<int> rivit = Rivit(g, MinutesToText(480, QStringLiteral(":"), true), alkaa);
    EXPECT_EQ(rivit.size(), pvm ? 2u : 1u);
    // EXPECT does not stop the test, so the size is checked again before the two rows are indexed.
    if (pvm && rivit.size() == 2) {
      EXPECT_EQ(Teksti(g, 1, 0), QStringLiteral("Pvm"));
      EXPECT_NE(Teksti(g, rivit[0], 0), Teksti(g, rivit[1], 0)) << "each line its own dates";
    }
    r->Close();
  }
}

TEST_F(TuntiListaTest, WeekdayHeadingsOnlyForDaysWithLessons) {
  // Three Monday lessons in a row start at 480, 525 and 570; the one below is on Wednesday.
  // Tuesday has none and must get no heading.
  for (int i = 0; i < 3; ++i) Tunti(S.Ryhmat[static_cast<size_t>(i)], S.J1, 1, 480 + 45 * i, 45, {S.Ope[0]});
  Tunti(S.Ryhmat[3], S.J1, 3, 480, 45, {S.Ope[0]});
  TVakriTuntiListaTuloste* r = Lista(S.J1);
  TTulostusGrid* g = r->MainGrid();
  QStringList otsikot;
  std::vector<int> otsikkoRivit;
  // A weekday heading is recognised by its cell in column 0 spanning nine columns; the rows of
  // lessons and column captions do not count.
  for (int rv = 0; rv < g->RowCount(); ++rv)
    if (TTulostusCell* c = g->FindCell(rv, 0, 0); c && c->Colspan() == 9) {
      otsikot << c->Text();
      otsikkoRivit.push_back(rv);
      EXPECT_EQ(Teksti(g, rv + 1, 0), QStringLiteral("Alkaa")) << "the column headings follow";
    }
  ASSERT_EQ(otsikot.size(), 2) << otsikot.join('|').toStdString();
  EXPECT_TRUE(otsikot[0].startsWith(WeekdayName(1)));
  EXPECT_TRUE(otsikot[1].startsWith(WeekdayName(3)));
  // Between the two headings lie Monday's column captions and its lessons: the row numbers differ
  // by 5, and taking off the heading and the caption row leaves 3.
  EXPECT_EQ(otsikkoRivit[1] - otsikkoRivit[0] - 2, 3) << "Monday's three lines";
  EXPECT_FALSE(Sarake(g, 0, 8).contains(QStringLiteral("Koulu"))) << "no other school's line, no school column";
  r->Close();
}

TEST_F(TuntiListaTest, NotesRowsNameThePieceOnlyInAChainOfSeveral) {
  TPalkki* yksi = Tunti(S.Ryhmat[0], S.J1, 1, 480, 45, {S.Ope[0]});
  yksi->SetLisatietoja(QStringLiteral("Tuo kirja"));
  TVakriTuntiListaTuloste* r = Lista(S.J1);
  EXPECT_EQ(Rivit(r->MainGrid(), QStringLiteral("Tuo kirja")).size(), 1u) << "a single piece prints its notes alone";
  r->Close();
}

}  // namespace

// The group-row, tray-group and student info panels.
#include <gtest/gtest.h>

#include <memory>

#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/InfoTestit.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Checks the panels that describe a chain as a row of groups, as a tray group and from one
// student's side. The fixture loads the colour palette in its constructor, because many expected
// colours are read from VakriVarit(). Most tests wrap the bars with UusiKetju and give the panel a
// bare pointer to the result. The chain is declared before the panel, so it is destroyed after it.
// As the panels show their inputs through FillData, it is called again after each change.
struct RyhmatKoulu : KetjuKoulu {
  RyhmatKoulu() { LataaVarit(nullptr, true); }
  // Students Opp[From .. From + Lkm - 1] into the group.
  void Oppilaat(TRyhma* g, int From, int Lkm) {
    // There is no bounds check, so the caller must keep From + Lkm within Opp.
    for (int i = From; i < From + Lkm; ++i) g->AddOppResurssi(Opp[static_cast<size_t>(i)]);
  }
};

TEST(VakriInfoRyhmat, GroupRowMarksTheBarsThatDoNotConcernTheArrangedObject) {
  RyhmatKoulu f;
  TPalkki* head = f.Ketju({f.Ryhmat[0], f.Ryhmat[1], f.Ryhmat[2]}, SkMurto(2), f.J1);
  head->AddResurssi(f.Ope[0]);
  head->KetjuNext->AddResurssi(f.Ope[0]);
  head->KetjuNext->KetjuNext->AddResurssi(f.Ope[1]);
  head->AddResurssi(f.Huone[0]);
  auto ketju = UusiKetju(head, f.Ope[0]);
  // The first two bars have Ope[0] and the third has Ope[1], so two of the three concern the
  // arranged object. The stripe and column checks below rest on this split.
  ASSERT_EQ(ketju->JarjLkm(), 2);
  TRyhInfoPanel p;
  p.SetRaitavari(VakriVarit().clRyhEiKohdeText);
  p.SetKetju(ketju.get());
  p.SetJakso(f.J1);
  p.FillData();
  EXPECT_TRUE(p.ColHeader());
  EXPECT_EQ(p.ColCount(), 4);
  EXPECT_EQ(InfoRivi(p, 0).first(), QStringLiteral("Palkki:"));
  EXPECT_EQ(p.GetText(2, 1), f.Ope[0]->LyhCaption());
  EXPECT_EQ(p.GetText(3, 1), f.Huone[0]->LyhCaption());
  // Column 3 is the third bar, the one without Ope[0], and takes the stripe colour set above.
  // Column 2 does concern the object and stays at 0.
  EXPECT_EQ(p.GetRaitaVari(3), VakriVarit().clRyhEiKohdeText);
  EXPECT_EQ(p.GetRaitaVari(2), TColor(0));
  // Unplaced hours in the period: 2.
  EXPECT_EQ(InfoRivi(p, 5), (QStringList{"Sijoittamatta:", "2"}));
  // Another school's chain shows only the bars that concern the object.
  ketju->SetIsToisenKoulunKetju(true);
  p.FillData();
  EXPECT_EQ(p.ColCount(), 3);
  // The table now ends at column 2, and reading past it gives an empty text.
  EXPECT_TRUE(p.GetText(0, 3).isEmpty());
  // Nothing without a chain.
  p.SetKetju(nullptr);
  p.FillData();
  EXPECT_EQ(p.RowCount(), 0);
}

TEST(VakriInfoRyhmat, UnplacedLengthAndGroupSizesInTheirColours) {
  struct TTapaus {
    int Vvt;
    int Max, Oppilaita, Spekuloivia;
    QString Koko;
    TColor KokoVari, KestoVari;
  };
  // The size is members plus speculating students, with the latter repeated in brackets: 11 + 2
  // gives "13 (2)", red over a limit of 12, while 10 + 2 just fills it and is grey. A limit of 0
  // leaves the size uncoloured. The unplaced length is grey at 0, red below it and uncoloured
  // above it.
  const TTapaus tapaukset[] = {
      {0, 12, 12, 0, QStringLiteral("12"), clGray, clGray},
      {-1, 12, 11, 2, QStringLiteral("13 (2)"), clRed, clRed},
      {3, 12, 10, 2, QStringLiteral("12 (2)"), clGray, TColor(0)},
      {1, 0, 5, 0, QStringLiteral("5"), TColor(0), TColor(0)},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Koko.toStdString());
    RyhmatKoulu f;
    TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Kurssit[0], QStringLiteral("G"), QString());
    f.Oppilaat(g, 0, t.Oppilaita);
    // Speculating students are taken from index 20 up, clear of the members, who reach index 11 at
    // most. No student is thus in both lists.
    for (int i = 0; i < t.Spekuloivia; ++i) g->SpekulointiResurssit()->Add(VakriItem(f.Opp[static_cast<size_t>(20 + i)]));
    g->SetMaxOppLkm(t.Max);
    auto ketju = UusiKetju(f.Ketju({g}, SkMurto(t.Vvt), f.J1));
    TRyhInfoPanel p;
    p.SetKetju(ketju.get());
    p.SetJakso(f.J1);
    p.FillData();
    EXPECT_EQ(p.GetText(1, 1), t.Koko);
    EXPECT_EQ(p.CellColor(1, 1, 0), t.KokoVari);
    EXPECT_EQ(p.GetText(5, 1), QString::number(t.Vvt));
    EXPECT_EQ(p.CellColor(5, 1, 0), t.KestoVari);
  }
}

TEST(VakriInfoRyhmat, TrayGroupSumsTheStudentsOfTheWholeChain) {
  RyhmatKoulu f;
  TRyhma* a = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Kurssit[0], QStringLiteral("A"), QString());
  TRyhma* b = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Kurssit[1], QStringLiteral("B"), QString());
  f.Oppilaat(a, 0, 9);
  a->SpekulointiResurssit()->Add(VakriItem(f.Opp[20]));
  f.Oppilaat(b, 9, 12);
  TPalkki* head = f.Ketju({a, b}, SkMurto(3), f.J1);
  TTarjotinRyhInfoPanel p;
  // With neither school nor bar set, the fill leaves no rows at all.
  p.FillData();
  EXPECT_EQ(p.RowCount(), 0);
  p.SetKoulu(f.K);
  p.SetOrigPalkki(head);
  p.FillData();
  EXPECT_EQ(InfoRivi(p, 1), (QStringList{"Ryhmäkoot:", "10 (1)", "12"}));
  // The total adds up the group sizes: 9 + 1 + 12 = 22. Opp[20] speculates in A and is also the
  // last member of B (indexes 9 to 20), so the sum counts that student twice.
  EXPECT_EQ(InfoRivi(p, 6), (QStringList{"Opiskelijoita:", "22 (1)"}));
  EXPECT_EQ(p.GetText(5, 0), QStringLiteral("Tuntimäärä:"));
}

TEST(VakriInfoRyhmat, StudentsStudiesAndTheirColour) {
  RyhmatKoulu f;
  TResurssi* s = f.Opp[3];
  TRyhma* a = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Kurssit[0], QStringLiteral("A"), QString());
  TRyhma* b = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Kurssit[1], QStringLiteral("B"), QString());
  a->AddOppResurssi(s);
  b->AddOppResurssi(s);
  auto ketju = UusiKetju(f.Ketju({a, b}, SkMurto(2), f.J1));
  TOppInfoPanel p;
  p.SetKoulu(f.K);
  // The cast is unchecked and relies on the entries of Opp being TOppilas objects.
  p.SetOppilas(static_cast<TOppilas*>(s));
  p.SetKetju(ketju.get());
  p.FillData();
  EXPECT_EQ(p.GetText(0, 0), QStringLiteral("Opiskelija:"));
  EXPECT_EQ(p.GetText(0, 1), s->LkLongCaption() + QLatin1Char(' ') + s->Caption());
  // The student belongs to both groups of the chain, so their names are joined with a slash in
  // chain order.
  EXPECT_EQ(p.GetText(1, 1), QStringLiteral("A/B"));
  // ColorToRGB comes first because a TColor may be a system colour index, which has no colour
  // parts to scale. The expected value is worked out from the palette, so it follows a change in
  // the palette colour.
  EXPECT_EQ(p.CellColor(1, 1, 0), SkaalaaVari(ColorToRGB(VakriVarit().clRyhTuplaValinta), 93));
  EXPECT_EQ(p.GetText(3, 0), QStringLiteral("Tuntimäärä:"));

  // A student without a main class: the row-0 text begins with a blank.
  s->SetMainRyhma(nullptr);
  p.FillData();
  EXPECT_TRUE(p.GetText(0, 1).startsWith(QLatin1Char(' ')));

  // A student not in the chain: nothing studied, the unplaced colour.
  p.SetOppilas(static_cast<TOppilas*>(f.Opp[23]));
  p.FillData();
  EXPECT_EQ(p.GetText(1, 1), QString());
  EXPECT_EQ(p.CellColor(1, 1, 0), SkaalaaVari(ColorToRGB(VakriVarit().clRyhSijoittamatonValinta), 93));
  // A student no longer in the school leaves the table empty.
  p.SetOppilas(nullptr);
  p.FillData();
  EXPECT_EQ(p.RowCount(), 0);
}

}  // namespace

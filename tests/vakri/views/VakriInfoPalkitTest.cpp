// The bar-chain and group info panels.
#include <gtest/gtest.h>

#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/InfoTestit.h"
#include "vakri/views/VakriInfoPaneelit.h"

// Each test builds a small school in KetjuKoulu, hands a bar or group to an info panel, calls
// FillData and reads the resulting table back by row and column. Column 0 holds the labels and the
// values start at column 1. The setters supply only the inputs, so after a change FillData runs
// again before the cells are read. The expected texts mostly come from the model objects' own
// captions, while the colours are fixed numbers.
TEST(VakriInfoPalkit, ChainColumnsResourcesAndActiveGroup) {
  KetjuKoulu f;
  // The resources are spread unevenly on purpose: two teachers on the head, one room on the middle
  // bar. A swapped column or row would therefore show up in the checks below.
  TPalkki* head = f.Ketju({f.Ryhmat[0], f.Ryhmat[1], f.Ryhmat[2]}, SkMurto(1), f.J1);
  head->AddResurssi(f.Ope[0]);
  head->AddResurssi(f.Ope[1]);
  head->KetjuNext->AddResurssi(f.Huone[1]);
  TKurssiTyyppi* kt = f.K->CreateKurssityyppi(QStringLiteral("Lähi"));
  head->SetPalkinKurssiTyyppi(kt);
  f.K->HandleChanges();

  TPalkkiInfoPanel p;
  p.FillData();
  EXPECT_TRUE(p.ColHeader());
  // Labels without a bar.
  EXPECT_EQ(p.ColCount(), 1);
  EXPECT_EQ(p.GetText(5, 0), QStringLiteral("Kurssityypit:"));
  EXPECT_EQ(p.GetText(3, 0), QStringLiteral("Henkilökunta:"));

  // The middle bar describes its whole chain from the head.
  p.SetPalkki(head->KetjuNext);
  p.SetActiveRyhma(f.Ryhmat[2]);
  p.FillData();
  // The label column plus three bars, so the head is in column 1 and the last bar in column 3.
  EXPECT_EQ(p.ColCount(), 4);
  EXPECT_EQ(p.GetText(0, 1), head->SingleCaption());
  EXPECT_EQ(p.GetText(1, 1), QStringLiteral("%1, %2").arg(f.Ope[0]->LyhCaption(), f.Ope[1]->LyhCaption()));
  EXPECT_EQ(p.GetText(1, 2), QStringLiteral("-"));
  EXPECT_EQ(p.GetText(2, 2), f.Huone[1]->LyhCaption());
  EXPECT_EQ(p.GetText(3, 1), QStringLiteral("-"));
  EXPECT_EQ(p.GetText(5, 1), QStringLiteral("Lähi"));
  EXPECT_EQ(p.GetText(6, 1), QStringLiteral("-"));
  EXPECT_EQ(p.GetText(7, 1), QStringLiteral("8"));
  // The active group is in the third bar, which is table column 3. The expected 2 fits a count
  // that starts from 0 at the head and leaves out the label column.
  EXPECT_EQ(p.ActiveCol(), 2);

  // Only the bar itself; task types for reservations.
  p.SetVainOma(true);
  p.SetVarattu(true);
  p.FillData();
  EXPECT_EQ(p.ColCount(), 2);
  EXPECT_EQ(p.GetText(0, 1), head->KetjuNext->SingleCaption());
  EXPECT_EQ(p.GetText(5, 0), QStringLiteral("Tehtävän tyypit:"));
  // The active group is still Ryhmat[2], but the one bar shown holds Ryhmat[1], so no column
  // matches.
  EXPECT_EQ(p.ActiveCol(), -1);

  // A clone carries the inputs.
  std::unique_ptr<TCustomInfoPanel> k(p.Kloonaa(nullptr));
  auto* kp = dynamic_cast<TPalkkiInfoPanel*>(k.get());
  ASSERT_NE(kp, nullptr);
  EXPECT_EQ(kp->Palkki(), head->KetjuNext);
  EXPECT_TRUE(kp->VainOma());
  EXPECT_TRUE(kp->Varattu());
  EXPECT_EQ(kp->ActiveRyhma(), f.Ryhmat[2]);
}

TEST(VakriInfoPalkit, StudentCountsAndTheirColours) {
  struct Tapaus {
    int Max;
    int Oppilaita;
    QString Teksti;
    TColor Vari;
  };
  // The group holds 8 students; Oppilaita of them stay.
  const Tapaus tapaukset[] = {
      {0, 8, QStringLiteral("8"), 0},
      {8, 8, QStringLiteral("8"), 0x808080},
      {7, 8, QStringLiteral("8"), 0x0000FF},
      {0, 0, QStringLiteral("-"), 0},
      {0, 1, QString(), 0},
  };
  for (const Tapaus& c : tapaukset) {
    // Gives each case its own number in a failure message: 8, 808, 708, 0 and 1.
    SCOPED_TRACE(c.Max * 100 + c.Oppilaita);
    KetjuKoulu f;
    TRyhma* g = f.Ryhmat[0];
    g->SetMaxOppLkm(c.Max);
    // Students are removed from the end, so with one left it is the first, whose name is expected
    // below.
    while (g->OppResurssit()->Count() > c.Oppilaita)
      g->DelOppResurssi(static_cast<TResurssi*>(VakriOlio(g->OppResurssit()->Last())));
    TPalkki* p = f.Ketju({g, nullptr}, SkMurto(1), f.J1);
    f.K->HandleChanges();
    TPalkkiInfoPanel panel;
    panel.SetPalkki(p);
    panel.FillData();
    // A single student is shown by name instead of a count. The name exists only once the school
    // is built, so the table leaves that text empty.
    const QString odotettu =
        c.Oppilaita == 1 ? VakriOlio(g->OppResurssit()->Items(0))->LongCaption() : c.Teksti;
    EXPECT_EQ(panel.GetText(7, 1), odotettu);
    // With 8 students, a limit of 8 gives grey and a limit of 7 red, as TColor keeps red in the
    // lowest byte. A limit of 0 colours nothing.
    EXPECT_EQ(panel.CellColor(7, 1, 0), c.Vari);
    // A bar without a group.
    EXPECT_EQ(panel.GetText(7, 2), QStringLiteral("-"));
    EXPECT_EQ(panel.CellColor(7, 2, 0), TColor(0));
  }
}

TEST(VakriInfoPalkit, VirtualPlacementShownThroughItsTrayChain) {
  KetjuKoulu f;
  TPalkki* tarj = f.Ketju({f.Ryhmat[0], f.Ryhmat[3]}, SkMurto(1), f.J1);
  TPalkki* v = f.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->AddVirtualLink(tarj);
  KetjuKoulu::Aseta(v, f.J1, 1, 480, 75);
  f.K->HandleChanges();
  // The column checks mean something only if the bar really counts as a virtual placement, so the
  // test stops here otherwise.
  ASSERT_TRUE(v->IsVirtSijoitus());
  TPalkkiInfoPanel p;
  p.SetPalkki(v);
  p.FillData();
  // Labels plus the two bars of the linked chain; the virtual bar gets no column of its own.
  EXPECT_EQ(p.ColCount(), 3);
  EXPECT_EQ(p.GetText(0, 1), tarj->SingleCaption());
  EXPECT_EQ(p.GetText(0, 2), tarj->KetjuNext->SingleCaption());
}

TEST(VakriInfoPalkit, GroupPanelShowsDashesForMissingValues) {
  KetjuKoulu f;
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("ILMAN"), QString());
  f.K->HandleChanges();
  TRyhmaInfoPanel p;
  p.FillData();
  EXPECT_EQ(p.RowCount(), 0);
  p.SetRyhma(g);
  p.FillData();
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{QStringLiteral("Ryhmä:"), g->LongCaption()}));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(p.GetText(r, 1), QStringLiteral("-")) << r;
  // An empty group is a plain 0 here, whereas the bar panel shows a dash for it.
  EXPECT_EQ(p.GetText(5, 1), QStringLiteral("0"));

  // A full group is grey, one more red.
  TRyhma* h = f.Ryhmat[1];
  f.Kurssit[1]->SetKurssiKoodi(QStringLiteral("KU1"));
  h->SetMaxOppLkm(8);
  p.SetRyhma(h);
  p.FillData();
  EXPECT_EQ(p.GetText(5, 1), QStringLiteral("8"));
  EXPECT_EQ(p.CellColor(5, 1, 0), TColor(0x808080));
  h->SetMaxOppLkm(7);
  p.FillData();
  EXPECT_EQ(p.CellColor(5, 1, 0), TColor(0x0000FF));
  EXPECT_EQ(p.GetText(1, 1), QStringLiteral("KU1"));
}

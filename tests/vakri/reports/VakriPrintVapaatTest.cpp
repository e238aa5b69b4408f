/*
 * Exercises the printed table of free and busy lesson slots, from the single-slot decision up to
 * the pixels of the preview page. Some tests drive the report's build steps by hand through a
 * shared helper and read the finished grid cell by cell; others call the print entry point and
 * answer its choice dialog from a script. The school comes from the demo fixture, so expected
 * texts, periods and sizes are read from the model rather than written out. The grid checks tell a
 * free slot from a busy one by its font size of 5. Dialog handlers must be registered before
 * printing starts.
 */
#include "vakri/reports/VakriPrintVapaat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <memory>
#include <vector>

#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusCanvas.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "support/FakeVakriDemoKoulu.h"
#include "Utils/pvmutils.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace {

class VakriPrintVapaatTest : public DemoRaporttiTest {
 protected:
  // The period of the first teacher's placed bars.
  static TJakso* OpettajanJakso() {
    // Takes the first bar that is placed, has a period and lists teacher 0 among its teachers.
    // Without such a bar the school's default period is used, and the tests that need busy slots
    // would then fail.
    for (int i = 0; i < Koulu()->Palkit()->Count(); ++i) {
      auto* p = static_cast<TPalkki*>(Koulu()->Palkit()->Items(i));
      // The list is made for this bar and owned here, so it is released at the end of each round.
      std::unique_ptr<TSafeTList> o = p->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
      if (p->IsSijoitus() && p->Jakso() && o->IndexOf(Opettaja(0)) >= 0) return p->Jakso();
    }
    return Koulu()->DefaultJakso();
  }
  static TVakriBaseClass* Opettaja(int i) { return static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(i)); }
  // The table of the objects for the school's default period.
  TVakriVapaatResurssitTuloste* Rakenna(std::vector<TVakriBaseClass*> Oliot,
                                         const std::function<void(TVakriVapaatResurssitTuloste&)>& Aseta = {}) {
    // The caller receives a raw pointer and ends its use with Close(). The steps below follow a
    // fixed order: school, table, printer, objects and period, then collecting, paging and
    // building the grids.
    auto* r = new TVakriVapaatResurssitTuloste();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    for (TVakriBaseClass* o : Oliot) l.Add(o);
    r->SetRastitetut(&l);
    r->SetJakso(OpettajanJakso());
    // Runs after the defaults are set and before the rows are collected, so a test can override
    // the period or switch on options that affect the collecting. An empty function counts as
    // false and is skipped.
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    // Steps to the first page before its grids are made. EXPECT is used because ASSERT would need
    // a function returning void.
    EXPECT_TRUE(r->SeuraavaSivu());
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{});
    r->RakennaVapaatTaulukko();
    return r;
  }
  // A teacher whose row has no busy slot, nil when every one has some.
  TVakriBaseClass* TyhjaOpettaja() {
    // Prints the whole staff in one throwaway table and looks for a row without busy cells, so the
    // answer follows the same rules as the report under test.
    std::vector<TVakriBaseClass*> kaikki;
    for (int i = 0; i < Koulu()->Opettajat()->Count(); ++i)
      kaikki.push_back(static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(i)));
    auto* r = Rakenna(kaikki);
    TTulostusGrid* g = r->MainGrid();
    TVakriBaseClass* tyhja = nullptr;
    // Row 0 holds the day names, so teachers start at row 1. The search ends at the first free
    // row.
    for (int rivi = 1; rivi < g->RowCount() && !tyhja; ++rivi) {
      bool varattu = false;
      // Missing cells, such as those of the gap columns, count as free; a cell with a font size
      // other than 5 makes the row busy.
      for (int c = 1; c < g->ColCount(); ++c)
        if (TTulostusCell* s = g->FindCell(rivi, c, 0); s && s->Font()->Size() != 5) varattu = true;
      // A row is traced back to its teacher by the printed text, which is the caption after one
      // space. If two teachers shared a caption, the later one would be returned.
      if (!varattu)
        for (TVakriBaseClass* o : kaikki)
          if (g->FindCell(rivi, 0, 0)->Text() == QStringLiteral(" ") + o->Caption()) tyhja = o;
    }
    r->Close();
    return tyhja;
  }
  TInteractionScript script;
};

// An occupation of Monday 8:00-9:00 without any bar behind it.
TEST(VakriPrintVapaatSlot, BusyWhenCoveredFreeWhenOnlyTouched) {
  TSafeTList varaukset;
  auto* x = new TPaallekkaisyys();
  // Weekday 1 from minute 480 for 60 minutes, thus 8:00 to 9:00 or the range 480-540.
  x->SetPaiva(1);
  x->SetMinuutti(480);
  x->SetKesto(60);
  varaukset.Add(x);
  // The ends are exclusive: a lesson 540-600 begins just as the occupation 480-540 ends and stays
  // free, while 470-490 shares ten minutes with it and is busy. The same minutes on weekday 2 do
  // not collide.
  struct Tapaus {
    const char* Nimi;
    int Paiva, Alkaa, Loppuu;
    bool Vapaa;
  } tapaukset[] = {
      {"ends when the lesson starts", 1, 540, 600, true},
      {"starts when the lesson ends", 1, 420, 480, true},
      {"covers the lesson", 1, 490, 530, false},
      {"lies inside the lesson", 1, 450, 600, false},
      {"overlaps the start", 1, 470, 490, false},
      {"another weekday", 2, 480, 540, true},
  };
  // No school is set and the first argument below is null, so the answer rests on the list of
  // occupations alone.
  TVakriVapaatResurssitTuloste r;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Both outputs start with values that differ from the expected "+" and grey, so a call that
    // left them untouched would be noticed.
    QString teksti = QStringLiteral("x");
    TColor vari = clWhite;
    EXPECT_EQ(r.OnkoVapaa(nullptr, &varaukset, t.Paiva, t.Alkaa, t.Loppuu, teksti, vari), t.Vapaa);
    if (!t.Vapaa) {
      EXPECT_EQ(teksti, QStringLiteral("+")) << "no bar behind it";
      // 8421504 is 128 in each of the three colour channels, a middle grey.
      EXPECT_EQ(vari, static_cast<TColor>(8421504));
    }
  }
  // The test owns the occupation and frees it itself after the last query that reads it.
  delete x;
}

TEST_F(VakriPrintVapaatTest, TeacherRowsShowRoomsInBusySlots) {
  auto* r = Rakenna({Opettaja(0), Opettaja(1)});
  TTulostusGrid* g = r->MainGrid();
  ASSERT_NE(g, nullptr);
  TSijGrid* grid = Koulu()->DefaultGridTaiEka();
  const int L = grid->PaivaGrid()->RealTunnitCount();
  const int D = grid->Paivia();
  // One names column, then for each day its lessons and a gap column. With 8 lessons and 5 days
  // that is 9 * 5 + 1 = 46.
  EXPECT_EQ(g->ColCount(), (L + 1) * D + 1);
  // Row 0: day names over their lessons; then one row per teacher.
  ASSERT_NE(g->FindCell(0, 1, 0), nullptr);
  EXPECT_TRUE(g->FindCell(0, 1, 0)->Text().startsWith(QStringLiteral("Maanantai")));
  EXPECT_EQ(g->FindCell(0, 1, 0)->Colspan(), L);
  // Day one fills columns 1 to L and its gap is L + 1, so the second day's name starts at L + 2.
  ASSERT_NE(g->FindCell(0, 1 + (L + 1), 0), nullptr) << "a gap column before the second day";
  EXPECT_EQ(g->GetColWidth(L + 1), 200);
  EXPECT_EQ(g->FindCell(1, 0, 0)->Text(), QStringLiteral(" ") + Opettaja(0)->Caption());
  EXPECT_EQ(g->FindCell(2, 0, 0)->Text(), QStringLiteral(" ") + Opettaja(1)->Caption());
  int varattuja = 0, vapaita = 0;
  for (int c = 1; c < g->ColCount(); ++c) {
    TTulostusCell* s = g->FindCell(1, c, 0);
    // A gap column has no cell in a teacher row and belongs to neither count.
    if (!s) continue;
    if (s->Font()->Size() == 5) {
      ++vapaita;
      EXPECT_EQ(s->BackColor(), static_cast<TVirtualColor>(clWhite));
    } else {
      ++varattuja;
      EXPECT_FALSE(s->Text().isEmpty());
      EXPECT_NE(s->Text(), QStringLiteral("+")) << "the rooms of the occupying bars";
      EXPECT_EQ(s->BackColor(), 8421504u) << "no colour chosen: grey";
      EXPECT_EQ(s->Font()->Color(), static_cast<TVirtualColor>(clBlack)) << "grey 128 is not dark at limit 100";
    }
  }
  // Both kinds must occur; otherwise one branch of the loop would have checked nothing.
  EXPECT_GT(varattuja, 0);
  EXPECT_GT(vapaita, 0);
  r->Close();
}

TEST_F(VakriPrintVapaatTest, UsageRatesAndMarkers) {
  // A teacher without lessons beside two with lessons.
  TVakriBaseClass* tyhja = TyhjaOpettaja();
  std::vector<TVakriBaseClass*> oliot{Opettaja(0), Opettaja(1)};
  // Without an idle teacher the test still runs with two rows; the zero-row branch may then go
  // unused.
  if (tyhja) oliot.push_back(tyhja);
  auto* r = Rakenna(oliot, [](TVakriVapaatResurssitTuloste& x) { x.SetTulostaKayttoAsteet(true); });
  TTulostusGrid* g = r->MainGrid();
  // Usage rates add columns at the right end, so they are counted from the end: the percentage is
  // third from last and its marker second from last.
  const int kaytto = g->ColCount() - 3, merkki = g->ColCount() - 2;
  EXPECT_EQ(g->FindCell(0, kaytto, 0)->Text(), QStringLiteral("% "));
  std::vector<int> varatut;
  for (int rivi = 1; rivi <= static_cast<int>(oliot.size()); ++rivi) {
    int n = 0;
    // Stops before the percentage column, whose text would otherwise be counted as a busy slot.
    for (int c = 1; c < kaytto; ++c)
      if (TTulostusCell* s = g->FindCell(rivi, c, 0); s && s->Font()->Size() != 5) ++n;
    varatut.push_back(n);
    TTulostusCell* p = g->FindCell(rivi, kaytto, 0);
    ASSERT_NE(p, nullptr);
    if (n == 0) {
      EXPECT_EQ(p->Text(), QStringLiteral("-"));
      EXPECT_EQ(g->FindCell(rivi, merkki, 0), nullptr) << "no marker for a zero row";
    } else {
      EXPECT_NE(p->Text(), QStringLiteral("-"));
    }
  }
  // Zero rows are left out of both extremes. For busy counts 12, 7 and 0 the largest is 12 and the
  // smallest 7, not 0.
  int suurin = -1, pienin = 10000;
  for (int v : varatut)
    if (v > 0) {
      suurin = std::max(suurin, v);
      pienin = std::min(pienin, v);
    }
  for (int j = 0; j < static_cast<int>(varatut.size()); ++j) {
    TTulostusCell* m = g->FindCell(j + 1, merkki, 0);
    if (varatut[static_cast<size_t>(j)] == 0) continue;
    // At most two rows are busy here, so each is either the largest or the smallest: with 12 and 7
    // the first gets "+" and the second an en dash.
    if (suurin == pienin) {
      EXPECT_EQ(m, nullptr) << "equal counts get no marker";
    } else {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->Text(), varatut[static_cast<size_t>(j)] == suurin ? QStringLiteral("+") : QString(QChar(0x2013)));
    }
  }
  r->Close();
}

TEST_F(VakriPrintVapaatTest, OnlyRowsWithPlacementsAndChosenWeekdays) {
  TVakriBaseClass* tyhja = TyhjaOpettaja();
  if (!tyhja) GTEST_SKIP() << "every demo teacher teaches";
  // The idle teacher is given first, so finding the other one in row 1 shows that the idle row was
  // dropped and not merely moved.
  auto* r = Rakenna({tyhja, Opettaja(0)}, [](TVakriVapaatResurssitTuloste& x) {
    x.SetHuomioiTyhjatRivit(true);
    x.SetViikonPaiva(1, true);  // Tuesday only
  });
  TTulostusGrid* g = r->MainGrid();
  const int L = Koulu()->DefaultGridTaiEka()->PaivaGrid()->RealTunnitCount();
  // The names column, L lessons and the day's gap column.
  EXPECT_EQ(g->ColCount(), L + 2) << "one day";
  EXPECT_TRUE(g->FindCell(0, 1, 0)->Text().startsWith(QStringLiteral("Tiistai")));
  EXPECT_EQ(g->FindCell(1, 0, 0)->Text(), QStringLiteral(" ") + Opettaja(0)->Caption()) << "the empty row is left out";
  r->Close();
}

// The item picked in the colour box becomes the report's colouring (stored
// settings fill the box before the report's own choice could).
TEST_F(VakriPrintVapaatTest, TheColourBoxChoosesTheColouring) {
  // Built without the helper because the choice has to travel through Tulosta() and its dialog.
  auto* r = new TVakriVapaatResurssitTuloste();
  r->SetKoulu(Koulu());
  r->SetRastitettavat(Opettaja(0));
  r->SetJakso(OpettajanJakso());
  r->SetTulostusVarit(TTulostusVarit{OpeVari, HloVari});
  // The handler is registered before Tulosta() opens the dialog. It captures locals by reference,
  // which works because Tulosta() runs it before the test returns.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i == 0);
    r->SetJakso(OpettajanJakso());
    TNumComboBox* vari = VakriTulostusSivu(&f)->NumCombo(QStringLiteral("VakriVapaat_Vari"));
    // Picks another colouring than the two set above; the checks after printing expect KurVari in
    // and OpeVari out.
    vari->SetAbsIndex(2);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(r->TulostusVarit().Contains(KurVari));
  EXPECT_FALSE(r->TulostusVarit().Contains(OpeVari));
  if (TEsikatseluForm* e = r->Taulu()->EsikatseluForm()) e->Close();
}

// Two chosen periods, or one period with the periods by resource: the page
// names no period, and the table still holds the teacher under each period.
TEST_F(VakriPrintVapaatTest, ChosenPeriodsStayWhenTheHeaderNamesNone) {
  TJakso* eka = OpettajanJakso();
  ASSERT_NE(eka, nullptr);
  TJakso* toka = nullptr;
  // Any other period of the same period system will do as the second one; the test stops if there
  // is none.
  TSafeTList* jaksot = eka->JaksoJarj()->Jaksot();
  for (int i = 0; i < jaksot->Count() && !toka; ++i)
    if (jaksot->Items(i) != eka) toka = static_cast<TJakso*>(jaksot->Items(i));
  ASSERT_NE(toka, nullptr);
  struct Tapaus {
    const char* Nimi;
    bool Kaksi;
    int Ryhmittely;
  } tapaukset[] = {{"two periods", true, 0}, {"periods by resource", false, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    UnohdaTulosteValinnat();
    auto* r = new TVakriVapaatResurssitTuloste();
    r->SetKoulu(Koulu());
    r->SetRastitettavat(Opettaja(0));
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
      auto& f = static_cast<TTulostusValintaForm&>(lomake);
      for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i == 0);
      r->SetJakso(eka);
      // SetJakso() has already put the first period in the list, so this makes two; the other case
      // stays at one.
      if (t.Kaksi) r->TulJaksot()->Add(toka);
      VakriTulostusSivu(&f)->Combo(QStringLiteral("VakriVapaat_Ryhmittele"))->SetItemIndex(t.Ryhmittely);
      f.Esikatseluun->Click();
      return f.ModalResult();
    });
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(r->Jakso(), nullptr) << "the header names no period";
    EXPECT_EQ(r->TulJaksot()->Count(), t.Kaksi ? 2 : 1);
    TTulostusGrid* g = r->MainGrid();
    ASSERT_NE(g, nullptr);
    // Gathers the texts of the names column from top to bottom, heading row included, since period
    // names and teachers share that column.
    QStringList sarake;
    for (int rivi = 0; rivi < g->RowCount(); ++rivi)
      if (TTulostusCell* c = g->FindCell(rivi, 0, 0)) sarake << c->Text();
    if (t.Kaksi) {
      const QString ope = Opettaja(0)->Caption();
      EXPECT_TRUE(sarake.contains(eka->Caption())) << sarake.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(sarake.contains(toka->Caption())) << sarake.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(sarake.count(QStringLiteral(" ") + ope), 2) << sarake.join(QLatin1Char('|')).toStdString();
    } else {
      // The teacher's block holds a row for the period.
      bool rivi = false;
      // The inner t is a cell text and hides the case of the outer loop. Trimming drops the indent
      // before the comparison.
      for (const QString& t : sarake) rivi = rivi || t.trimmed() == eka->Caption();
      EXPECT_TRUE(rivi) << sarake.join(QLatin1Char('|')).toStdString();
    }
    if (TEsikatseluForm* e = r->Taulu()->EsikatseluForm()) e->Close();
  }
}

TEST_F(VakriPrintVapaatTest, PageInThePreview) {
  auto* r = new TVakriVapaatResurssitTuloste();
  r->SetKoulu(Koulu());
  r->SetRastitettavat(Opettaja(0));
  r->SetJakso(OpettajanJakso());
  TBitmap kuva;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [r](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i < 6);
    // The placement window hands its period over; the dialog lists none.
    r->SetJakso(OpettajanJakso());
    VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriVapaat_Kayttoaste"))->SetChecked(true);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  bool vapautettu = false;
  // Reports the release of the report, so the next lines can make sure it is still alive before
  // its table is used.
  r->OnVapautettu = [&vapautettu](TObject*) { vapautettu = true; };
  r->Tulosta();
  ASSERT_FALSE(vapautettu);
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr);
  EsikatseluSivunKuva(e, 1, QStringLiteral("vapaat.png"), kuva);
  e->Close();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_GT(kuva.Width(), 300);
  // Busy slots in grey (darker on shaded rows), right of the names.
  const double mm = 96 / 25.4;
  // The minima start at the picture's far edges, so the first grey pixel found replaces them.
  int vasen = kuva.Width(), ylin = kuva.Height(), lkm = 0;
  // A slot is a fill: a run of one grey, unlike the grey edge pixels of
  // smoothed text.
  auto harmaa = [&kuva](int x, int y) {
    // Accepts plain grey or its 90 % shade, then requires the next four pixels to the right to be
    // equal. Runs cut off by the picture's edge do not count.
    const TColor c = kuva.Pixel(x, y);
    if (c != static_cast<TColor>(8421504) && c != SkaalaaVari(static_cast<TColor>(8421504), 90)) return false;
    for (int i = 1; i < 5; ++i)
      if (x + i >= kuva.Width() || kuva.Pixel(x + i, y) != c) return false;
    return true;
  };
  for (int y = static_cast<int>(16 * mm); y < kuva.Height(); ++y)
    for (int x = 0; x < kuva.Width(); ++x)
      if (harmaa(x, y)) {
        ++lkm;
        vasen = std::min(vasen, x);
        ylin = std::min(ylin, y);
      }
  EXPECT_GT(lkm, 100);
  EXPECT_GT(vasen, 7 * mm + 10) << "right of the names column";
  // The first busy row sits under the day names.
  EXPECT_GT(ylin, 18 * mm);
  // Free slots of the first row are white; the shaded rows 93 % white.
  int varjo = 0;
  // Scans a strip eight pixels high, from just right of the names to the first busy slot. One
  // pixel of shaded white is enough.
  for (int x = static_cast<int>(7 * mm) + 2; x < vasen; ++x)
    for (int y = ylin; y < ylin + 8; ++y) varjo += kuva.Pixel(x, y) == SkaalaaVari(clWhite, 93) ? 1 : 0;
  EXPECT_GT(varjo, 0) << "the first data row is shaded";
}

}  // namespace

/*
 * Checks the lesson lists of teaching groups at three depths: the pieces that OlionTunnit returns,
 * the grids of a report built step by step, and whole runs from the choice form to the preview.
 * The fixture picks groups that have lessons, prints them and reads the cells back as text. Its
 * demo school is shared by the tests, so a test that changes a chain, a teacher, a bar's text or
 * the hours format puts it back in the destructor of a local struct. Pieces belong to the test
 * that asked for them. The last test stands apart, on a small school of its own.
 */
#include "vakri/listreports/VakriPrintTunnit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <memory>
#include <set>
#include <utility>
#include <tuple>
#include <vector>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace {

class VakriPrintTunnitTest : public DemoRaporttiTest {
 protected:
  static void SetUpTestSuite() {
    // Comes first, since the loop below needs the school that the base set-up makes.
    DemoRaporttiTest::SetUpTestSuite();
    // The demo periods carry no computed length: give them six weeks each
    // so that only a test's own exam week has none.
    TSafeTList* jjt = Koulu()->JaksoJarjestelmat();
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = static_cast<TJaksoJarj*>(jjt->Items(i));
      for (int k = 0; k < jj->Jaksot()->Count(); ++k) {
        auto* j = static_cast<TJakso*>(jj->Jaksot()->Items(k));
        // Only a zero length is filled in, so a period that already has one keeps it.
        if (MurtoIsZero(j->LaskennallinenPituus())) j->SetLaskennallinenPituus(MakeMurto(6, 1, false));
      }
    }
  }
  // Teaching groups that have lessons with workload, most first.
  static std::vector<TRyhma*> RyhmatTunneilla(int Lkm) {
    std::vector<TRyhma*> v;
    TSafeTList* r = Koulu()->Ryhmat();
    // Takes the groups in the order of Ryhmat() and stops at Lkm. Fewer come back when the school
    // has fewer, so a caller must check the size before indexing.
    for (int i = 0; i < r->Count() && static_cast<int>(v.size()) < Lkm; ++i) {
      auto* g = static_cast<TRyhma*>(r->Items(i));
      if (g->Tyyppi() != vakrityyppi::Ryhma || g->Palkit()->Count() == 0) continue;
      // A group qualifies by what a list with default settings gives for it, not by its bars
      // alone, as a bar may give no piece.
      TVakriRyhmanTunnitTuloste t;
      t.SetKoulu(Koulu());
      t.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
      t.AlustaJaksot();
      std::unique_ptr<TSafeTList> palat = t.OlionTunnit(g);
      if (palat->Count() > 0) v.push_back(g);
      for (int k = 0; k < palat->Count(); ++k) delete static_cast<TTuntiTulostusPala*>(palat->Items(k));
    }
    return v;
  }
  TVakriRyhmanTunnitTuloste* Rakenna(const std::vector<TRyhma*>& Ryhmat,
                                     const std::function<void(TVakriRyhmanTunnitTuloste&)>& Aseta = {}) {
    auto* r = new TVakriRyhmanTunnitTuloste();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    // An empty option text leaves the default columns. Aseta may then replace them, but only
    // before LuoPaaGrid lays the columns out.
    r->LueOptiot(QByteArray());
    for (TRyhma* g : Ryhmat) r->ValitutOliot()->Add(g);
    if (Aseta) Aseta(*r);
    r->LuoOtsikkoGrid();
    r->TulostaSivunOtsikko();
    r->LuoPaaGrid(TSpecialRules{LiftFooter});
    r->TulostaRunko();
    return r;
  }
  // Every cell's place and text.
  static std::vector<std::tuple<int, int, QString>> Tekstit(TTulostusGrid* g) {
    std::vector<std::tuple<int, int, QString>> v;
    // Cells() can hold items that are not plain cells, so IsCell() is asked before the cast. The
    // texts are copied with their places, which lets two grids be compared after one of them has
    // been rebuilt.
    for (int i = 0; i < g->Cells()->Count(); ++i)
      if (TCustomTulostusCell* c = g->CellItem(i); c->IsCell())
        v.emplace_back(c->RowNumber(), c->ColNumber(), static_cast<TTulostusCell*>(c)->Text());
    return v;
  }
  // The list still holds the deleted pointers afterwards, so this has to be the last use of its
  // items.
  static void Vapauta(TSafeTList* Palat) {
    for (int k = 0; k < Palat->Count(); ++k) delete static_cast<TTuntiTulostusPala*>(Palat->Items(k));
  }
  // Looks at the first column only, where the headings and the total's name stand; the same words
  // in another column do not count.
  static int Rivit(TTulostusGrid* g, const QString& t) {
    int n = 0;
    for (int r = 0; r < g->RowCount(); ++r)
      if (TTulostusCell* c = g->FindCell(r, 0, 0); c && c->Text() == t) ++n;
    return n;
  }
  // Answers the modal form that Tulosta() opens. The expected form is registered before Tulosta(),
  // and Done() then shows that it was opened and answered.
  TInteractionScript script;
};

TEST_F(VakriPrintTunnitTest, GrandTotalOnlyWithMoreThanOneGroup) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(2);
  ASSERT_EQ(ryhmat.size(), 2u);
  struct Tapaus {
    const char* Nimi;
    std::vector<TRyhma*> Ryhmat;
    int Yhteensa;
  } tapaukset[] = {{"one group", {ryhmat[0]}, 0}, {"two groups", ryhmat, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriRyhmanTunnitTuloste* r = Rakenna(t.Ryhmat);
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(Rivit(g, QStringLiteral("Yhteensä")), t.Yhteensa);
    for (TRyhma* x : t.Ryhmat) EXPECT_EQ(Rivit(g, r->OlionOtsikko(x)), 1) << "one heading per group";
    r->Close();
  }
}

TEST_F(VakriPrintTunnitTest, ColumnsFollowTheTicksAndTheStoredDefaults) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(1);
  ASSERT_EQ(ryhmat.size(), 1u);
  // Defaults when nothing is stored: teacher, room, course and placement
  // type, study weeks, hours, workload; period, date and weekday.
  TVakriRyhmanTunnitTuloste* r = Rakenna(ryhmat);
  TTulostusGrid* g = r->MainGrid();
  // The ten default columns and the lesson's name make 11, and the filler column is the twelfth.
  EXPECT_EQ(g->ColCount(), 11 + 1);
  r->Close();
  // One flag stands for the name; the columns beyond the end of the vector are not printed.
  r = Rakenna(ryhmat, [](TVakriRyhmanTunnitTuloste& x) { x.SetTulostettavatSarakkeet({true}); });
  EXPECT_EQ(r->MainGrid()->ColCount(), 2) << "names and the filler column";
  r->Close();
}

TEST_F(VakriPrintTunnitTest, ColumnChoiceAtItsOptionPositions) {
  TVakriRyhmanTunnitTuloste r;
  r.LueOptiot(QByteArray());
  // TallennaOptiot writes into a text that already has its length, so the buffer must reach past
  // position 158, the last one compared here.
  QByteArray o(241, ' ');
  r.TallennaOptiot(o);
  EXPECT_EQ(o.mid(149, 10), QByteArray("1100110111"));
  // A space means nothing is stored there, so that column keeps its default. Only positions 149
  // and 152 are changed: "1100110111" loses its first 1 and gains one at the fourth place, which
  // gives "0101110111".
  QByteArray muutettu(241, ' ');
  muutettu[149] = '0';
  muutettu[152] = '1';
  r.LueOptiot(muutettu);
  QByteArray takaisin(241, ' ');
  r.TallennaOptiot(takaisin);
  EXPECT_EQ(takaisin.mid(149, 10), QByteArray("0101110111"));
}

TEST_F(VakriPrintTunnitTest, HeaderStartsWithUnperiodisedWhenChosenFirst) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(1);
  ASSERT_EQ(ryhmat.size(), 1u);
  TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
  ASSERT_NE(jj, nullptr);
  ASSERT_GE(jj->Jaksot()->Count(), 2);
  TVakriRyhmanTunnitTuloste* r = Rakenna(ryhmat, [jj](TVakriRyhmanTunnitTuloste& x) {
    // A null entry stands for the unperiodised lessons. It is added first, so its word has to open
    // the period line, before the names of the periods.
    x.TulJaksot()->Add(nullptr);
    x.TulJaksot()->Add(jj->Jaksot()->Items(0));
    x.TulJaksot()->Add(jj->Jaksot()->Items(1));
    x.TulostaSivunOtsikko();
  });
  TTulostusCell* c = r->Taulu()->HeaderGrid()->FindCell(2, 0, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Text().startsWith(QStringLiteral("Jaksottamattomat, "))) << c->Text().toStdString();
  r->Close();
}

// Printed over a date range, the header's period line is the range's dates.
TEST_F(VakriPrintTunnitTest, HeaderOfADateRangeIsTheRangesDates) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(1);
  ASSERT_EQ(ryhmat.size(), 1u);
  TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
  ASSERT_NE(jj, nullptr);
  auto* r = new TVakriRyhmanTunnitTuloste();
  r->SetKoulu(Koulu());
  for (TRyhma* g : ryhmat) r->ValitutOliot()->Add(g);
  r->SetJaksoJarj(jj);
  // Registered before Tulosta(), because the form opens inside that call and the function here
  // plays the user.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    TTulostusVakriSivu* s = VakriTulostusSivu(&f);
    s->VakriYleiset_AikavaliAlk->SetDate(jj->Alkaa());
    s->VakriYleiset_AikavaliLop->SetDate(jj->Loppuu());
    s->VakriYleiset_JaksoTabit->SetActivePage(s->VakriYleiset_AikavaliTab);
    // Called by hand once the dates and the tab are set, so the handler runs with the date range
    // as the active choice.
    s->VakriYleiset_JaksoTabit->OnChange(s->VakriYleiset_JaksoTabit);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // A period system for the range exists only when the form's dates were taken into use, and the
  // header's text is compared with it.
  ASSERT_NE(r->AikavaliJaksoJarj(), nullptr);
  ASSERT_NE(r->Taulu(), nullptr);
  TTulostusCell* c = r->Taulu()->HeaderGrid()->FindCell(2, 0, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Text(), r->AikavaliJaksoJarj()->PvmCaption());
  // Without this, two empty texts would pass the comparison above.
  EXPECT_FALSE(c->Text().isEmpty());
  if (TEsikatseluForm* e = r->Taulu()->EsikatseluForm()) e->Close();
}

// A group whose bar is not first in its parallel chain lists the chain
// head's lessons, as the head's own group does.
TEST_F(VakriPrintTunnitTest, ABarFurtherDownItsChainListsTheHeadsLessons) {
  std::vector<TRyhma*> ryhmat = RyhmatTunneilla(6);
  ASSERT_GE(ryhmat.size(), 2u);
  // The pieces of a parallel chain carry its head as Emo, so the head is looked up even when the
  // group's own bar stands further down.
  TPalkki* emo = static_cast<TPalkki*>(ryhmat[0]->Palkit()->Items(0))->FirstPalkki();
  TPalkki* hanta = emo;
  while (hanta->KetjuNext) hanta = hanta->KetjuNext;
  TRyhma* toinen = nullptr;
  TPalkki* liitetty = nullptr;
  for (size_t i = 1; i < ryhmat.size() && !liitetty; ++i)
    for (int k = 0; k < ryhmat[i]->Palkit()->Count() && !liitetty; ++k) {
      auto* b = static_cast<TPalkki*>(ryhmat[i]->Palkit()->Items(k));
      // A bar with no neighbours can be joined and parted again without breaking another chain,
      // and it must not be the head itself. Setting liitetty ends both loops.
      if (!b->KetjuPrev && !b->KetjuNext && b->FirstPalkki() != emo) {
        toinen = ryhmat[i];
        liitetty = b;
      }
    }
  ASSERT_NE(liitetty, nullptr) << "a bar alone in its chain";
  // Both directions are linked, as the chain is walked forward to its tail and back to its head.
  // The new bar goes last, so emo stays the head.
  hanta->KetjuNext = liitetty;
  liitetty->KetjuPrev = hanta;
  struct Irrota {
    TPalkki* A;
    TPalkki* B;
    // hanta was the tail and liitetty stood alone, so null in both links is their former state.
    // The destructor also runs when an ASSERT leaves the test early.
    ~Irrota() {
      A->KetjuNext = nullptr;
      B->KetjuPrev = nullptr;
    }
  } irrota{hanta, liitetty};
  TVakriRyhmanTunnitTuloste t;
  t.SetKoulu(Koulu());
  t.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
  t.AlustaJaksot();
  std::unique_ptr<TSafeTList> omat = t.OlionTunnit(ryhmat[0]);
  std::unique_ptr<TSafeTList> palat = t.OlionTunnit(toinen);
  // The head's own group gives the number to compare with. It must be above zero, or the test
  // would pass with nothing listed on either side.
  int emonPalat = 0;
  for (int k = 0; k < omat->Count(); ++k) emonPalat += static_cast<TTuntiTulostusPala*>(omat->Items(k))->Emo == emo ? 1 : 0;
  ASSERT_GT(emonPalat, 0);
  int palatEmosta = 0;
  for (int k = 0; k < palat->Count(); ++k) {
    auto* p = static_cast<TTuntiTulostusPala*>(palat->Items(k));
    EXPECT_NE(p->Emo, liitetty) << "the bar is no chain head now";
    // The other group may have bars outside this chain; their pieces are not counted.
    if (p->Emo != emo) continue;
    ++palatEmosta;
    EXPECT_GT(p->Min, 0) << k;
  }
  EXPECT_EQ(palatEmosta, emonPalat) << "the head's lessons, once each";
  Vapauta(omat.get());
  Vapauta(palat.get());
}

TEST_F(VakriPrintTunnitTest, PerTeacherRowsCountEveryTeacher) {
  // A lesson of two teachers: the demo lessons have one, so a second joins
  // the first lesson for the test and leaves it at the end.
  TRyhma* ryhma = RyhmatTunneilla(1).at(0);
  TPalkki* palkki = static_cast<TPalkki*>(ryhma->Palkit()->Items(0))->FirstPalkki();
  TResurssi* toinen = nullptr;
  {
    std::unique_ptr<TSafeTList> opet = palkki->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
    // The test rests on a lesson with exactly one teacher, so that the one added below makes two.
    ASSERT_EQ(opet->Count(), 1);
    for (int i = 0; i < Koulu()->Opettajat()->Count() && !toinen; ++i)
      if (Koulu()->Opettajat()->Items(i) != opet->Items(0))
        toinen = static_cast<TResurssi*>(Koulu()->Opettajat()->Items(i));
  }
  ASSERT_NE(toinen, nullptr);
  palkki->AddResurssi(toinen);
  // Takes the added teacher off again at the end of the test, also after a failed ASSERT, since
  // later tests use the same school.
  struct Poista {
    TPalkki* P;
    TResurssi* R;
    ~Poista() { P->DelResurssi(R); }
  } poista{palkki, toinen};
  ASSERT_EQ(palkki->PalkinMuutResurssit(true, vakrityyppi::Opettaja)->Count(), 2);
  int rivitIlman = 0, rivitKanssa = 0;
  // The same group is listed with both settings, each time by a new report, so only the setting
  // can make the difference.
  for (bool opeRivit : {false, true}) {
    TVakriRyhmanTunnitTuloste t;
    t.SetKoulu(Koulu());
    t.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    t.SetTulostaOpettajakohtaisetRivit(opeRivit);
    t.AlustaJaksot();
    std::unique_ptr<TSafeTList> palat = t.OlionTunnit(ryhma);
    (opeRivit ? rivitKanssa : rivitIlman) = palat->Count();
    for (int k = 0; k < palat->Count(); ++k) delete static_cast<TTuntiTulostusPala*>(palat->Items(k));
  }
  // A lesson of two teachers gives one row without the setting and two with it. How many pieces
  // the lesson has depends on the demo data, so only the growth is checked.
  EXPECT_GT(rivitKanssa, rivitIlman);
}

TEST_F(VakriPrintTunnitTest, StartedFromTheBaseDataWindowToThePreview) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(3);
  ASSERT_FALSE(ryhmat.empty());
  auto* r = new TVakriRyhmanTunnitTuloste();
  r->SetKoulu(Koulu());
  for (TRyhma* g : ryhmat) r->ValitutOliot()->Add(g);
  r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    EXPECT_EQ(f.Lista->Count(), 15);
    // The first column cannot be unticked by the user.
    EXPECT_FALSE(f.Lista->ItemEnabled(0));
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(r->Caption(), QStringLiteral("Ryhmien tunnit")) << "an untouched title field keeps the caption";
  TEsikatseluForm* e = r->Taulu() ? r->Taulu()->EsikatseluForm() : nullptr;
  ASSERT_NE(e, nullptr);
  TBitmap kuva;
  // The picture is taken while the preview is still open; everything checked below is read from
  // the bitmap.
  EsikatseluSivunKuva(e, 1, QStringLiteral("ryhmantunnit.png"), kuva);
  e->Close();
  ASSERT_GT(kuva.Width(), 300);
  // Looks at the left half of the page only. The width turns from pixels into millimetres at 96 to
  // the inch: 794 pixels give 794 * 25.4 / 96 = 210 mm, so the limit is 105.
  EXPECT_GT(TummatPisteetMm(kuva, 7, 20, kuva.Width() * 25.4 / 96 / 2, 60), 100) << "text of the first group";
}

// Texts kept per value: each value asked again, in turn with the others,
// reads as formatted on its own, and a lesson's column texts are those of
// the same lesson formatted without them.
TEST_F(VakriPrintTunnitTest, KeptTextsReadAsFormattedEachTime) {
  TTuntiTekstit t;
  // The first round fills the kept texts and the second reads them back.
  for (int kierros = 0; kierros < 2; ++kierros) {
    SCOPED_TRACE(kierros);
    // 90 and 90.4 lie close together and each value comes with both flags, so a text kept under a
    // rounded value, or without its flag, would show up as a wrong one.
    for (double m : {0.0, 45.0, 90.0, 90.4, -30.0})
      for (bool nolla : {false, true}) EXPECT_EQ(t.Tunnit(m, nolla), MinuutitToStr(m, nolla)) << m << nolla;
    for (double x : {0.0, 0.5, 1.25, 2.0 / 3, -1.5}) EXPECT_EQ(t.Desimaali(x), FormatFloat(QStringLiteral("0.##"), x));
    // The last date lies 366 days after the first, so its span always ends in a later year, unlike
    // a span of neighbouring days. A span of one day reads as a single date.
    for (int32_t pvm : {45000, 45001, 45366}) {
      const QString oma = FormatDateTime(QStringLiteral("dd.mm.yyyy"), pvm);
      EXPECT_EQ(t.Paivays(pvm), oma);
      EXPECT_EQ(t.PaivaVali(pvm, pvm), oma);
      // A span shortened where both dates share the month or the year.
      EXPECT_EQ(t.PaivaVali(45000, pvm), pvm == 45000 ? oma : PvmRangeText(45000, pvm, QStringLiteral("dd.mm.yyyy")));
    }
  }

  TVakriRyhmanTunnitTuloste r;
  r.SetKoulu(Koulu());
  r.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
  r.AlustaJaksot();
  QSet<QString> kellot;
  int palaLkm = 0;
  for (TRyhma* g : RyhmatTunneilla(30)) {
    std::unique_ptr<TSafeTList> palat = r.OlionTunnit(g);
    for (int k = 0; k < palat->Count(); ++k) {
      auto* p = static_cast<TTuntiTulostusPala*>(palat->Items(k));
      ASSERT_NE(p->Tekstit, nullptr);
      // The same lesson without Tekstit, so its columns are formatted afresh. Each field that a
      // column reads has to be copied here, or the two sides differ for that reason alone.
      TTuntiTulostusPala oma;
      oma.Koulu = p->Koulu;
      oma.Emo = p->Emo;
      oma.Sij = p->Sij;
      oma.Ope = p->Ope;
      oma.Pvt = p->Pvt;
      oma.Min = p->Min;
      for (int s = 0; s < r.Sarakkeet().size(); ++s)
        EXPECT_EQ(r.SarakkeenTeksti(s, p), r.SarakkeenTeksti(s, &oma)) << r.Sarakkeet()[s].toStdString();
      kellot.insert(p->Kello());
      ++palaLkm;
    }
    Vapauta(palat.get());
  }
  // More pieces than different clock times means that some text was asked for again, so the kept
  // texts were really used.
  EXPECT_GT(palaLkm, kellot.size()) << "lessons share clock times";
  EXPECT_GT(kellot.size(), 2) << "and have several";
}

// The texts follow the hours format of the printout: printing again after
// the format changed prints what a new report prints.
TEST_F(VakriPrintTunnitTest, PrintingAgainFollowsAChangedHoursFormat) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(3);
  ASSERT_FALSE(ryhmat.empty());
  const bool desimaalit = KouluDisplayMinutesAsDesimal();
  // The hours format is set through a free function and not in the report, so it would stay
  // changed for the tests that follow.
  struct Palauta {
    bool Arvo;
    ~Palauta() { SetKouluDisplayMinutesAsDesimal(Arvo); }
  } palauta{desimaalit};
  TVakriRyhmanTunnitTuloste* r = Rakenna(ryhmat);
  // A copy of the texts, because the main grid is made again below.
  const auto ennen = Tekstit(r->MainGrid());
  SetKouluDisplayMinutesAsDesimal(!desimaalit);
  // The same report object prints its body again. Any text it kept from the first printing in the
  // old format would show up against the new report.
  r->LuoPaaGrid(TSpecialRules{LiftFooter});
  r->TulostaRunko();
  TVakriRyhmanTunnitTuloste* uusi = Rakenna(ryhmat);
  const auto jalkeen = Tekstit(uusi->MainGrid());
  // Makes sure that the format matters for these groups; otherwise the comparison below would
  // prove nothing.
  EXPECT_NE(ennen, jalkeen) << "the hours read differently";
  EXPECT_EQ(Tekstit(r->MainGrid()), jalkeen);
  uusi->Close();
  r->Close();
}

// A lesson of a period counts once, in its period, also when the
// unperiodised entry is printed with the periods: the list of both is the
// periods' lessons and the unperiodised ones, hours and totals alike.
TEST_F(VakriPrintTunnitTest, APeriodsLessonCountsOnceBesideTheUnperiodisedEntry) {
  TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
  ASSERT_NE(jj, nullptr);
  TRyhma* ryhma = nullptr;
  for (TRyhma* g : RyhmatTunneilla(30))
    for (int k = 0; k < g->Palkit()->Count() && !ryhma; ++k) {
      // The period is asked of the chain's head, whose lessons the list shows. A null period, or
      // one of another period system, does not qualify.
      TJakso* j = static_cast<TPalkki*>(g->Palkit()->Items(k))->FirstPalkki()->Jakso();
      if (j && jj->Jaksot()->IndexOf(j) >= 0) ryhma = g;
    }
  ASSERT_NE(ryhma, nullptr) << "a group with a lesson of a period";
  // The lesson rows (name and hours) and the group's total hours.
  struct TLista {
    // A multiset, so that two lessons with the same name and hours stay two rows. In a plain set a
    // lesson listed twice would go unnoticed.
    std::multiset<std::pair<QString, QString>> Rivit;
    QString Yhteensa;
  };
  // Prints the group with the chosen entries, null for the unperiodised ones, and reads the rows
  // back from the grid. All texts are copied before Close().
  auto lista = [&](bool Jaksottamattomat, bool Jaksot) {
    TVakriRyhmanTunnitTuloste* r = Rakenna({ryhma}, [&](TVakriRyhmanTunnitTuloste& x) {
      if (Jaksottamattomat) x.TulJaksot()->Add(nullptr);
      if (Jaksot)
        for (int i = 0; i < jj->Jaksot()->Count(); ++i) x.TulJaksot()->Add(jj->Jaksot()->Items(i));
    });
    TTulostusGrid* g = r->MainGrid();
    TLista l;
    int sarake = -1, otsikot = -1;
    // Finds the hours column by its title, since its place depends on the printed columns. The row
    // of the title also tells where the lessons begin.
    for (int rivi = 0; rivi < g->RowCount() && sarake < 0; ++rivi)
      for (int c = 0; c < g->ColCount(); ++c)
        if (TTulostusCell* x = g->FindCell(rivi, c, 0); x && x->Text() == QStringLiteral("Tuntimäärä")) {
          sarake = c;
          otsikot = rivi;
        }
    // (A list without lessons has no column titles either.)
    for (int rivi = otsikot + 1; sarake >= 0 && rivi < g->RowCount(); ++rivi) {
      TTulostusCell* nimi = g->FindCell(rivi, 0, 0);
      TTulostusCell* tunnit = g->FindCell(rivi, sarake, 0);
      if (!nimi || !tunnit) continue;
      // In the first column this border marks the total's row. It ends the reading, so nothing
      // below it is taken for a lesson.
      if (nimi->BorderBits() == 1) {
        l.Yhteensa = tunnit->Text();
        break;
      }
      // A heading spans several columns, while a lesson's name takes one.
      if (nimi->Colspan() == 1) l.Rivit.emplace(nimi->Text(), tunnit->Text());
    }
    r->Close();
    return l;
  };
  const TLista jaksot = lista(false, true);
  const TLista ilman = lista(true, false);
  const TLista molemmat = lista(true, true);
  ASSERT_FALSE(jaksot.Rivit.empty());
  // The expected list is the plain sum of the two separate ones: a period's lesson repeated under
  // the unperiodised entry would be one row too many.
  std::multiset<std::pair<QString, QString>> odotetut = jaksot.Rivit;
  odotetut.insert(ilman.Rivit.begin(), ilman.Rivit.end());
  EXPECT_EQ(molemmat.Rivit, odotetut);
  // The totals as minutes: "h:mm", or hours with decimals.
  auto minuutit = [](const QString& t) {
    // No total counts as zero, as when the group has no unperiodised lessons. "1:30" gives 1 * 60
    // + 30 = 90, and "1,5" gives 1.5 * 60 = 90.
    if (t.isEmpty()) return 0.0;
    if (t.contains(QLatin1Char(':'))) {
      const QStringList o = t.split(QLatin1Char(':'));
      return o[0].toDouble() * 60 + o[1].toDouble();
    }
    return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 60;
  };
  ASSERT_FALSE(jaksot.Yhteensa.isEmpty());
  // The totals are read from printed, rounded texts, so they may differ by up to a minute.
  EXPECT_NEAR(minuutit(molemmat.Yhteensa), minuutit(jaksot.Yhteensa) + minuutit(ilman.Yhteensa), 1.0)
      << molemmat.Yhteensa.toStdString() << " = " << jaksot.Yhteensa.toStdString() << " + "
      << ilman.Yhteensa.toStdString();
}

// A group's lessons come by caption, time, classes, teachers and rooms,
// and then by placement.
TEST_F(VakriPrintTunnitTest, LessonsComeInTheirOrder) {
  TVakriRyhmanTunnitTuloste r;
  r.SetKoulu(Koulu());
  r.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
  r.AlustaJaksot();
  // Tuples compare from the first part on, so the parts stand in the order in which they decide.
  // The placement's index comes last and parts lessons that are otherwise alike; without a
  // placement it is 0.
  auto avain = [&r](const TTuntiTulostusPala* p) {
    return std::make_tuple(p->Caption(), r.TuntiAikaAvain(p),
                           PalkinLuokatCaption(p->Emo, QStringLiteral(", "), false, nullptr, thVakriUser),
                           p->Resurssit(vakrityyppi::Opettaja, r.TulostaKokoNimi()),
                           p->Resurssit(vakrityyppi::Huone, false), p->Sij ? p->Sij->Idx() : 0u);
  };
  int ajatRatkaisevat = 0;
  for (TRyhma* g : RyhmatTunneilla(30)) {
    std::unique_ptr<TSafeTList> palat = r.OlionTunnit(g);
    for (int k = 1; k < palat->Count(); ++k) {
      const auto a = avain(static_cast<const TTuntiTulostusPala*>(palat->Items(k - 1)));
      const auto b = avain(static_cast<const TTuntiTulostusPala*>(palat->Items(k)));
      // Strictly less, so two neighbours with equal keys fail too: the order has to be settled for
      // every pair.
      EXPECT_LT(a, b) << g->Caption().toStdString() << " lesson " << k;
      // Counts the pairs where the caption is equal and the time differs. Without enough of them
      // the test would say nothing about ordering by time.
      if (std::get<0>(a) == std::get<0>(b) && std::get<1>(a) != std::get<1>(b)) ++ajatRatkaisevat;
    }
    Vapauta(palat.get());
  }
  EXPECT_GT(ajatRatkaisevat, 10) << "lessons of one caption ordered by their times";
}

// A lesson text wider than the limit fixes its column at the limit, also
// below lessons with short texts there.
TEST_F(VakriPrintTunnitTest, ALongLessonTextLimitsItsColumnBelowShortOnes) {
  TRyhma* ryhma = nullptr;
  TPalkki* palkki = nullptr;
  // Far wider than the limit, and the letter z places the lesson late among the captions, below
  // the short ones.
  const QString pitka(120, QLatin1Char('z'));
  for (TRyhma* g : RyhmatTunneilla(30)) {
    // At least two bars are needed, so that a short lesson can stand above the long one.
    if (g->Palkit()->Count() < 2) continue;
    ryhma = g;
    palkki = static_cast<TPalkki*>(g->Palkit()->Items(0))->FirstPalkki();
    break;
  }
  ASSERT_NE(palkki, nullptr);
  // Keeps the bar's former text and sets it back when the test ends.
  struct Palauta {
    TPalkki* P;
    QString Tunnus;
    ~Palauta() { P->SetTunnus(Tunnus); }
  } palauta{palkki, palkki->Tunnus()};
  palkki->SetTunnus(pitka);
  TVakriRyhmanTunnitTuloste* r = Rakenna({ryhma});
  TTulostusGrid* g = r->MainGrid();
  int lyhyet = 0, pitkat = 0;
  // Takes the column's title and the lesson names, leaving out headings that span columns. Short
  // texts are counted only until the first long one, so lyhyet tells what stood above it.
  for (int rivi = 0; rivi < g->RowCount(); ++rivi)
    if (TTulostusCell* c = g->FindCell(rivi, 0, 0); c && c->Colspan() == 1 && !c->Text().isEmpty()) {
      if (c->Text().contains(pitka)) ++pitkat;
      else if (pitkat == 0) ++lyhyet;
    }
  ASSERT_GT(pitkat, 0);
  ASSERT_GT(lyhyet, 1) << "the column's name and a short lesson come first";
  // The column no longer follows its contents but stays at the limit, even though the rows above
  // would have fitted in less.
  EXPECT_FALSE(g->Column(0)->AutoWidth());
  EXPECT_EQ(g->Column(0)->Width(), 10000);
  r->Close();
}

// A lesson row names the billing codes of its lesson, for a teacher's row
// and for the whole lesson alike.
TEST(TuntiTulostusPala, NamesTheBillingCodesOfItsLesson) {
  SijoitusKoulu S;
  TRyhma* g = S.Ryhmat[0];
  g->SetKustannusPaikka(QStringLiteral("KP77"));
  g->SetLaskutunniste1(QStringLiteral("T1"));
  TPalkki* p = S.Ketju({g}, SkMurto(1), S.J1);
  p->AddResurssi(S.Ope[0]);
  S.K->HandleChanges();
  auto* opettaja = dynamic_cast<TOpettaja*>(S.Ope[0]);
  ASSERT_NE(opettaja, nullptr);
  // A null Ope makes a row for the whole lesson. The codes come from the group and not from the
  // teacher, so both rows must give the same ones.
  for (TOpettaja* ope : {static_cast<TOpettaja*>(nullptr), opettaja}) {
    SCOPED_TRACE(ope ? "teacher's row" : "whole lesson");
    TTuntiTulostusPala pala;
    pala.Koulu = S.K;
    pala.Emo = p;
    pala.Sij = p;
    pala.Ope = ope;
    pala.Min = 75;
    // The codes are joined by no-break spaces, so splitting at an ordinary space would leave them
    // in one piece. The cost place comes first and the first billing code second; later parts are
    // not checked.
    const QStringList osat = pala.Laskutunniste().split(QChar(0x00A0));
    ASSERT_GE(osat.size(), 2);
    EXPECT_EQ(osat[0], QStringLiteral("KP77"));
    EXPECT_EQ(osat[1], QStringLiteral("T1"));
  }
}

}  // namespace

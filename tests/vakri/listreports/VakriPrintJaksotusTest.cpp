#include "vakri/listreports/VakriPrintJaksotus.h"
#include "vakri/listreports/VakriPrintJakauma.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>
#include <tuple>

#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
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
#include "session/libnokoutils.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriUser.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace {

class VakriPrintJaksotusTest : public DemoRaporttiTest {
 protected:
  static void SetUpTestSuite() {
    DemoRaporttiTest::SetUpTestSuite();
    // The demo periods carry no computed length: give them six weeks each
    // so that only a test's own exam week has none.
    TSafeTList* jjt = Koulu()->JaksoJarjestelmat();
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = static_cast<TJaksoJarj*>(jjt->Items(i));
      for (int k = 0; k < jj->Jaksot()->Count(); ++k) {
        auto* j = static_cast<TJakso*>(jj->Jaksot()->Items(k));
        if (MurtoIsZero(j->LaskennallinenPituus())) j->SetLaskennallinenPituus(MakeMurto(6, 1, false));
      }
    }
  }
  static TVakriBaseClass* Opettaja(int i) { return static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(i)); }
  // The periods of the school's default period system.
  static std::vector<TJakso*> Jaksot() {
    std::vector<TJakso*> v;
    TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
    if (!jj) return v;
    for (int i = 0; i < jj->Jaksot()->Count(); ++i) v.push_back(static_cast<TJakso*>(jj->Jaksot()->Items(i)));
    return v;
  }
  // The teacher with the most chains over the default periods.
  static TVakriBaseClass* KiireisinOpettaja() {
    TVakriBaseClass* paras = Opettaja(0);
    int eniten = -1;
    for (int i = 0; i < Koulu()->Opettajat()->Count(); ++i) {
      TVakriJaksotusTuloste r;
      r.SetKoulu(Koulu());
      for (TJakso* j : Jaksot()) r.TulJaksot()->Add(j);
      // The page's start takes the periods the chains are gathered from.
      r.TVakriCustomJaksotusTuloste::TulostaRunko();
      TSafeTList l;
      r.LisaaOlionKetjut(Opettaja(i), l, false);
      if (l.Count() > eniten) {
        eniten = l.Count();
        paras = Opettaja(i);
      }
      for (int k = 0; k < l.Count(); ++k) delete static_cast<TObject*>(l.Items(k));
    }
    return paras;
  }
  // The page of one object over the given periods, built as the page loop
  // builds it.
  TVakriJaksotusTuloste* Rakenna(TVakriBaseClass* Olio, const std::vector<TJakso*>& Jaksot,
                                 const std::function<void(TVakriJaksotusTuloste&)>& Aseta = {}) {
    return Rakenna(std::vector<TVakriBaseClass*>{Olio}, Jaksot, Aseta);
  }
  // The same for objects of one kind checked together (groups share a page).
  TVakriJaksotusTuloste* Rakenna(const std::vector<TVakriBaseClass*>& Oliot, const std::vector<TJakso*>& Jaksot,
                                 const std::function<void(TVakriJaksotusTuloste&)>& Aseta = {}) {
    auto* r = new TVakriJaksotusTuloste();
    r->SetKoulu(Oliot[0]->Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    for (TVakriBaseClass* o : Oliot) l.Add(o);
    r->SetRastitetut(&l);
    r->SetTulostettavaTyyppi(Oliot[0]->Tyyppi());
    for (TJakso* j : Jaksot) r->TulJaksot()->Add(j);
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    EXPECT_TRUE(r->SeuraavaSivu());
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{});
    r->LuoAlatunnisteGrid();
    r->TulostaSivunOtsikko();
    r->TulostaRunko();
    return r;
  }
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s->Text() : QString();
  }
  static int EtsiRivi(TTulostusGrid* g, const QString& t) {
    for (int r = 0; r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c)
        if (Teksti(g, r, c) == t) return r;
    return -1;
  }
  TInteractionScript script;
};

TEST_F(VakriPrintJaksotusTest, TotalColumnAndAverageOnlyWithSeveralPeriods) {
  const std::vector<TJakso*> kaikki = Jaksot();
  ASSERT_GE(kaikki.size(), 2u);
  TVakriBaseClass* ope = KiireisinOpettaja();
  struct Tapaus {
    const char* Nimi;
    std::vector<TJakso*> Jaksot;
  } tapaukset[] = {{"one period", {kaikki[0]}}, {"two periods", {kaikki[0], kaikki[1]}}, {"all periods", kaikki}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriJaksotusTuloste* r = Rakenna(ope, t.Jaksot);
    TTulostusGrid* g = r->MainGrid();
    const int n = static_cast<int>(t.Jaksot.size());
    if (g->RowCount() == 0) {
      r->Close();
      continue;  // nothing in these periods: the page is dropped
    }
    for (int i = 0; i < n; ++i) EXPECT_EQ(Teksti(g, 0, i), t.Jaksot[static_cast<size_t>(i)]->Caption());
    if (n == 1) {
      EXPECT_EQ(r->SarLkm(), 2) << "the period and the chain caption";
      EXPECT_EQ(Teksti(g, 0, 1), QStringLiteral("Palkki")) << "the information column follows directly";
      EXPECT_EQ(EtsiRivi(g, QStringLiteral("jaksossa (ka.)")), -1);
      EXPECT_EQ(EtsiRivi(g, QStringLiteral("Yht.")), -1);
    } else {
      EXPECT_EQ(Teksti(g, 0, n), QStringLiteral("Yht."));
      EXPECT_EQ(Teksti(g, 0, n + 1), QStringLiteral("Palkki"));
      EXPECT_GT(EtsiRivi(g, QStringLiteral("jaksossa (ka.)")), 0) << "positive weighted average";
    }
    EXPECT_EQ(g->ColCount(), r->SarLkm() + 1);
    EXPECT_EQ(EtsiRivi(g, QStringLiteral("Yhteensä")), -1) << "own chains only: the subtotal ends the page";
    // The row totals add up to the total slot; the subtotal shows the sums.
    double summa = 0;
    for (int i = 0; i < n; ++i) summa += r->Summat()[static_cast<size_t>(i)];
    if (n > 1) {
      EXPECT_NEAR(r->Summat()[static_cast<size_t>(n)], summa, 1e-6);
    }
    r->Close();
  }
}

TEST_F(VakriPrintJaksotusTest, ExamWeekPrintsGreyAndStaysOutOfTheRowTotal) {
  const std::vector<TJakso*> kaikki = Jaksot();
  ASSERT_GE(kaikki.size(), 2u);
  TVakriBaseClass* ope = KiireisinOpettaja();
  // A second period in which the teacher has lessons.
  TJakso* koe = nullptr;
  for (size_t k = 1; k < kaikki.size() && !koe; ++k) {
    TVakriJaksotusTuloste* x = Rakenna(ope, {kaikki[0], kaikki[k]});
    for (int rivi = 1; rivi < x->MainGrid()->RowCount() && !koe; ++rivi)
      if (TTulostusCell* c = x->MainGrid()->FindCell(rivi, 1, 0); c && c->BorderBits() == 15 && !c->Text().isEmpty())
        koe = kaikki[k];
    x->Close();
  }
  if (!koe) GTEST_SKIP() << "the teacher has lessons in one period only";
  const TMurtoLuku pituus = koe->LaskennallinenPituus();
  koe->SetLaskennallinenPituus(MurtoZero());
  for (bool huomioi : {false, true}) {
    SCOPED_TRACE(huomioi ? "exam weeks counted" : "exam weeks not counted");
    TVakriJaksotusTuloste* r = Rakenna(ope, {kaikki[0], koe}, [huomioi](TVakriJaksotusTuloste& x) {
      x.SetHuomioiKoeviikot(huomioi);
    });
    TTulostusGrid* g = r->MainGrid();
    int tarkistettu = 0;
    for (int rivi = 1; rivi < g->RowCount(); ++rivi) {
      TTulostusCell* a = g->FindCell(rivi, 0, 0);
      TTulostusCell* b = g->FindCell(rivi, 1, 0);
      TTulostusCell* y = g->FindCell(rivi, 2, 0);
      if (!a || !b || !y || b->Text().isEmpty() || !g->FindCell(rivi, 3, 0) || g->FindCell(rivi, 3, 0)->Text().isEmpty())
        continue;
      ++tarkistettu;
      EXPECT_EQ(b->Font()->Color() == ColorToRGB(clGrayText), !huomioi);
      const QString ilman = a->Text().isEmpty() ? QString() : a->Text();
      if (!huomioi) {
        EXPECT_EQ(y->Text(), ilman) << "row " << rivi;
      } else {
        EXPECT_NE(y->Text(), ilman) << "row " << rivi;
      }
    }
    if (tarkistettu == 0) ADD_FAILURE() << "no chain in the exam week";
    r->Close();
  }
  koe->SetLaskennallinenPituus(pituus);
}

TEST_F(VakriPrintJaksotusTest, RowInvalidOnTheQueryDatePrintsGreyAndAddsNothing) {
  const std::vector<TJakso*> kaikki = Jaksot();
  TVakriBaseClass* ope = KiireisinOpettaja();
  // Every other group valid only from 2009 on (the demo groups have no
  // range of their own); put back at the end.
  std::vector<TRyhma*> rajatut;
  for (int i = 0; i < Koulu()->Ryhmat()->Count(); i += 2) {
    auto* g = static_cast<TRyhma*>(Koulu()->Ryhmat()->Items(i));
    g->SetVoimassaoloAlk(39814);
    rajatut.push_back(g);
  }
  struct Palauta {
    std::vector<TRyhma*>& Ryhmat;
    ~Palauta() {
      for (TRyhma* g : Ryhmat) g->SetVoimassaoloAlk(0);
    }
  } palauta{rajatut};
  TVakriJaksotusTuloste* kaikkiVoimassa = Rakenna(ope, kaikki);
  const std::vector<double> ennen = kaikkiVoimassa->Summat();
  kaikkiVoimassa->Close();
  // A query date far before the school year: every chain with a validity
  // range is out; without a range a chain is always valid.
  TVakriJaksotusTuloste* r = Rakenna(ope, kaikki, [](TVakriJaksotusTuloste& x) { x.SetHakuPvm(1000); });
  TTulostusGrid* g = r->MainGrid();
  int harmaat = 0, mustat = 0;
  for (int rivi = 1; rivi < g->RowCount(); ++rivi) {
    TTulostusCell* c = g->FindCell(rivi, r->InfoSarake(2), 0);
    if (!c || c->BorderBits() == 0) continue;
    if (c->Font()->Color() == 10855845) ++harmaat;
    else ++mustat;
  }
  ASSERT_GT(harmaat, 0) << "rows of the limited groups";
  EXPECT_GT(mustat, 0) << "rows of the other groups";
  double a = 0, b = 0;
  for (double v : ennen) a += v;
  for (double v : r->Summat()) b += v;
  EXPECT_LT(b, a) << "grey rows add nothing";
  for (size_t i = 0; i < ennen.size(); ++i) EXPECT_LE(r->Summat()[i], ennen[i] + 1e-9);
  r->Close();
}

// Every total of the totals row is the sum of the cells printed above it:
// a period's total takes the rows valid on the query date, the "Yht."
// total every row total, grey rows included, and with them the exam week
// when exam weeks are counted.
TEST_F(VakriPrintJaksotusTest, EachTotalIsTheSumOfTheCellsAboveIt) {
  const std::vector<TJakso*> kaikki = Jaksot();
  ASSERT_GE(kaikki.size(), 2u);
  TVakriBaseClass* ope = KiireisinOpettaja();
  // Two periods with the teacher's lessons; the second may become the exam
  // week.
  std::vector<TJakso*> kaksi;
  {
    TVakriJaksotusTuloste* r = Rakenna(ope, kaikki);
    for (size_t k = 0; k < kaikki.size() && kaksi.size() < 2; ++k)
      if (r->Summat()[k] > 0) kaksi.push_back(kaikki[k]);
    r->Close();
  }
  ASSERT_EQ(kaksi.size(), 2u);
  TJakso* koe = kaksi[1];
  const TMurtoLuku pituus = koe->LaskennallinenPituus();
  // Every other group of the teacher's chains valid only from 2009 on: a
  // query date before it greys their rows. All put back at the end.
  std::vector<TRyhma*> rajatut;
  {
    TVakriJaksotusTuloste x;
    x.SetKoulu(Koulu());
    for (TJakso* j : kaksi) x.TulJaksot()->Add(j);
    x.TVakriCustomJaksotusTuloste::TulostaRunko();
    TSafeTList l;
    x.LisaaOlionKetjut(ope, l, false);
    std::vector<TRyhma*> ryhmat;
    for (int k = 0; k < l.Count(); ++k) {
      auto* ketju = static_cast<TPalkkiKetju*>(l.Items(k));
      if (TRyhma* g = ketju->Pala(0)->Ryhma(); g && std::find(ryhmat.begin(), ryhmat.end(), g) == ryhmat.end())
        ryhmat.push_back(g);
      delete ketju;
    }
    for (size_t i = 0; i < ryhmat.size(); i += 2) rajatut.push_back(ryhmat[i]);
  }
  for (TRyhma* g : rajatut) g->SetVoimassaoloAlk(39814);
  struct Palauta {
    std::vector<TRyhma*>& Ryhmat;
    TJakso* J;
    TMurtoLuku P;
    ~Palauta() {
      for (TRyhma* g : Ryhmat) g->SetVoimassaoloAlk(0);
      J->SetLaskennallinenPituus(P);
    }
  } palauta{rajatut, koe, pituus};
  struct Tapaus {
    const char* Nimi;
    bool Harmaat, Koeviikko, Huomioi;
  } tapaukset[] = {
      {"grey rows", true, false, false},
      {"exam week not counted", false, true, false},
      {"exam week counted", false, true, true},
      {"grey rows, exam week counted", true, true, true},
  };
  const int n = 2;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    koe->SetLaskennallinenPituus(t.Koeviikko ? MurtoZero() : pituus);
    TVakriJaksotusTuloste* r = Rakenna(ope, kaksi, [&t](TVakriJaksotusTuloste& x) {
      if (t.Harmaat) x.SetHakuPvm(1000);
      x.SetHuomioiKoeviikot(t.Huomioi);
    });
    TTulostusGrid* g = r->MainGrid();
    // The chain rows are bordered; the totals row under them is not.
    std::vector<double> odotettu(n + 1, 0.0);
    int harmaat = 0, mustat = 0, koeviikolla = 0, summaRivi = -1;
    for (int rivi = 1; rivi < g->RowCount() && summaRivi < 0; ++rivi) {
      TTulostusCell* y = g->FindCell(rivi, n, 0);
      if (!y) continue;
      if (y->BorderBits() == 0) {
        summaRivi = rivi;
        break;
      }
      const bool harmaa = y->Font()->Color() == 10855845;
      harmaat += harmaa;
      mustat += !harmaa;
      koeviikolla += !Teksti(g, rivi, 1).isEmpty();
      for (int i = 0; i < n; ++i)
        if (!harmaa) odotettu[static_cast<size_t>(i)] += StrToMinuutit(Teksti(g, rivi, i));
      odotettu[n] += StrToMinuutit(y->Text());
    }
    ASSERT_GT(summaRivi, 0) << "the totals row";
    EXPECT_EQ(harmaat > 0, t.Harmaat);
    ASSERT_GT(mustat, 0) << "rows valid on the query date";
    ASSERT_GT(koeviikolla, 0) << "lessons in the second period";
    ASSERT_GT(odotettu[n], 0);
    for (int i = 0; i <= n; ++i)
      EXPECT_EQ(Teksti(g, summaRivi, i), r->MuotoileKesto(odotettu[static_cast<size_t>(i)], r->TulostaKestoksi(), false))
          << "column " << i;
    r->Close();
  }
}

// With the unperiodised column printed too, a chain of a period has its
// hours in its period's column only: its row is the row printed without
// that column, total included; a chain without a period is in "-" alone.
TEST_F(VakriPrintJaksotusTest, AChainOfAPeriodIsNotInTheUnperiodisedColumn) {
  const std::vector<TJakso*> kaikki = Jaksot();
  TVakriBaseClass* ope = KiireisinOpettaja();
  std::vector<TJakso*> molemmat = {nullptr};
  molemmat.insert(molemmat.end(), kaikki.begin(), kaikki.end());
  // The chain rows from the first period column on.
  auto rivit = [&](const std::vector<TJakso*>& Jaksot, int Eka, QStringList* Jaksottamatta) {
    TVakriJaksotusTuloste* r = Rakenna(ope, Jaksot);
    TTulostusGrid* g = r->MainGrid();
    std::multiset<QStringList> l;
    for (int rivi = 1; rivi < g->RowCount(); ++rivi) {
      TTulostusCell* a = g->FindCell(rivi, 0, 0);
      if (!a || a->BorderBits() != 15) continue;
      QStringList t;
      for (int c = Eka; c < g->ColCount(); ++c) t << Teksti(g, rivi, c);
      if (Jaksottamatta) *Jaksottamatta << a->Text();
      l.insert(t);
    }
    r->Close();
    return l;
  };
  QStringList viiva;
  const std::multiset<QStringList> ilman = rivit(kaikki, 0, nullptr);
  const std::multiset<QStringList> kanssa = rivit(molemmat, 1, &viiva);
  ASSERT_FALSE(ilman.empty());
  std::multiset<QStringList> jaksoissa;
  for (const QStringList& t : kanssa) {
    bool jaksossa = false;
    for (size_t c = 0; c < kaikki.size(); ++c) jaksossa = jaksossa || !t[static_cast<int>(c)].isEmpty();
    if (jaksossa) jaksoissa.insert(t);
  }
  EXPECT_EQ(jaksoissa, ilman);
  EXPECT_EQ(viiva.count(QString()), static_cast<int>(ilman.size())) << viiva.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(VakriPrintJaksotusTest, FormatsByDurationKind) {
  TVakriJaksotusTuloste r;
  struct Tapaus {
    TTulostaKesto Kesto;
    bool Desimaali;
    double Arvo;
    bool Nolla;
    const char* Odotettu;
  } tapaukset[] = {
      {TTulostaKesto::OpTunnit, false, 90, false, "01:30"},  {TTulostaKesto::OpTunnit, true, 90, false, "1,5"},
      {TTulostaKesto::TyoTunnit, true, 100, false, "1,67"}, {TTulostaKesto::Vvt, false, 2.5, false, "2,5"},
      {TTulostaKesto::Ov, false, 1.0 / 3, false, "0,33"},   {TTulostaKesto::Vvt, false, 0, false, ""},
      {TTulostaKesto::Vvt, false, 0, true, "0"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Odotettu);
    r.SetTulostaTunnitDesimaalina(t.Desimaali);
    EXPECT_EQ(r.MuotoileKesto(t.Arvo, t.Kesto, t.Nolla), QString::fromUtf8(t.Odotettu));
  }
}

// Started as the base-data window starts it: the teachers' tab, nothing
// pre-checked, no period handed over; the user ticks the busiest teacher.
TEST_F(VakriPrintJaksotusTest, StartedThroughTheDialogPrintsThePage) {
  TVakriBaseClass* ope = KiireisinOpettaja();
  auto* r = new TVakriJaksotusTuloste();
  r->SetKoulu(Koulu());
  r->SetNaytettavaTyyppi(vakrityyppi::Opettaja);
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    int rastit = 0;
    for (int i = 0; i < f.Lista->Count(); ++i) {
      rastit += f.Lista->Checked(i) ? 1 : 0;
      f.Lista->SetChecked(i, f.Lista->Items()->Strings(i) == ope->Caption() ||
                                 f.Lista->Items()->Strings(i) == ope->LongCaption());
    }
    EXPECT_EQ(rastit, 0) << "nothing pre-checked";
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(r->Taulu(), nullptr);
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr) << "the page reached the preview";
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("jaksotus.png"), kuva);
  e->Close();
  ASSERT_GT(kuva.Width(), 300);
  const double leveys = kuva.Width() * 25.4 / 96;
  EXPECT_GT(TummatPisteetMm(kuva, 7, 25, leveys - 7, 80), 200) << "the table's text and borders";
}

// The working-time category summary comes on only while its box shows:
// hidden, as for a school without categories, a check leaves it off.
TEST_F(VakriPrintJaksotusTest, AHiddenCategoryBoxSwitchesNoSummaryOn) {
  auto* r = new TVakriJaksotusTuloste();
  r->SetKoulu(Koulu());
  r->SetNaytettavaTyyppi(vakrityyppi::Opettaja);
  std::vector<bool> tulos;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    TCheckBox* c = VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriYhteenveto_Talajit"));
    for (const bool nakyy : {true, false}) {
      c->SetVisible(nakyy);
      c->SetEnabled(true);
      c->SetChecked(true);
      r->LueValintaLomake();
      tulos.push_back(r->FYhtVetoTA);
    }
    return static_cast<int>(mrCancel);
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(tulos, (std::vector<bool>{true, false}));
}

// The other-work variant's dialog lists each other task once, and the task
// handed over from the window is the one checked row.
TEST_F(VakriPrintJaksotusTest, TheOtherWorkDialogListsEachTaskOnce) {
  // A task of the test's own, taken away at the end.
  TRyhma* tehtava = Koulu()->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("MT1"), QString());
  struct Poista {
    TRyhma* A;
    ~Poista() { A->Koulu()->PoistaRyhma(A); }
  } poista{tehtava};
  int tehtavia = 0;
  for (int i = 0; i < Koulu()->Ryhmat()->Count(); ++i)
    tehtavia += static_cast<TVakriBaseClass*>(Koulu()->Ryhmat()->Items(i))->Tyyppi() == vakrityyppi::MuuTehtava;
  auto* r = new TVakriMuuTyoJaksotusTuloste();
  r->SetKoulu(Koulu());
  r->SetRastitettavat(tehtava);
  QStringList rivit, rastitetut;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    for (int i = 0; i < f.Lista->Count(); ++i) {
      rivit << f.Lista->Items()->Strings(i);
      if (f.Lista->Checked(i)) rastitetut << f.Lista->Items()->Strings(i);
    }
    return static_cast<int>(mrCancel);
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(rivit.size(), tehtavia) << rivit.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(rastitetut.size(), 1) << rastitetut.join(QStringLiteral(" | ")).toStdString();
}

// The footer: the hours table first, then the working-time, tag, course-type
// and placement-type tables, two side by side per band; each calculator is
// emptied once printed.
TEST_F(VakriPrintJaksotusTest, FooterPrintsTheChosenTotalsTwoPerBand) {
  TVakriBaseClass* ope = KiireisinOpettaja();
  TVakriJaksotusTuloste* r = Rakenna(ope, Jaksot(), [](TVakriJaksotusTuloste& x) {
    x.FYhtVetoTM = x.FYhtVetoKP = x.FYhtVetoKT = true;
    x.FYhtVetoST = false;
  });
  ASSERT_GT(r->MainGrid()->RowCount(), 0);
  EXPECT_GT(r->TunnitYht(), 0) << "the body summed the minutes";
  EXPECT_GT(r->KPSummaLaskija()->Names()->Count(), 0) << "rows fed the tag totals";
  r->TulostaAlatunniste();
  TTulostusGrid* f = r->Taulu()->FooterGrid();
  EXPECT_EQ(Teksti(f, 0, 0), QStringLiteral("Tuntimäärät"));
  EXPECT_EQ(Teksti(f, 0, 5), QStringLiteral("Tunnisteet")) << "the second table beside the first";
  const int kt = EtsiRivi(f, QStringLiteral("Kurssityypit"));
  if (kt >= 0) {
    EXPECT_GT(kt, 0) << "the third table opens the next band";
    EXPECT_EQ(Teksti(f, kt, 0), QStringLiteral("Kurssityypit"));
  }
  EXPECT_EQ(EtsiRivi(f, QStringLiteral("Sijoitustyypit")), -1) << "not chosen";
  EXPECT_GE(EtsiRivi(f, QStringLiteral("viikossa (ka.)  ")), 1);
  EXPECT_EQ(r->KPSummaLaskija()->Names()->Count(), 0) << "cleared after printing";
  r->Close();
}

// Other schools: without a timetabling session or a shared school the
// switch adds nothing and the subtotal stays the last row.
TEST_F(VakriPrintJaksotusTest, OtherSchoolsOnlyWithTheirChains) {
  TVakriBaseClass* ope = KiireisinOpettaja();
  TVakriJaksotusTuloste* r = Rakenna(ope, Jaksot(), [](TVakriJaksotusTuloste& x) { x.SetTulostaMuutKoulut(true); });
  EXPECT_EQ(EtsiRivi(r->MainGrid(), QStringLiteral("Muista kouluista")), -1);
  EXPECT_EQ(EtsiRivi(r->MainGrid(), QStringLiteral("Yhteensä")), -1);
  r->Close();
}

// Places a chain by hand on the weekday of the period, 75 minutes from Alkaa.
void SijTestAsetaPaikalleen(TPalkki* Head, TJakso* Jakso, int Paiva, int Alkaa) {
  TPvmArray paivat;
  PvmArrayFilterWeekday(Jakso->Paivat(), paivat, Paiva);
  for (TPalkki* p = Head; p; p = p->KetjuNext) {
    p->SetJakso(Jakso);
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    p->SetMinuutteja(75);
    p->Paivat = paivat;
  }
}

// A second school built from the same data shares the teachers: with the
// other schools on, its chains of the report's periods follow under its
// name, among them the lessons of the school's own.
TEST_F(VakriPrintJaksotusTest, TheSamePersonInASharedSchoolAddsItsChains) {
  std::unique_ptr<TCliKantaExport> toinen = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Toinen"));
  TVakriKoulutManagerClient talk;
  TVakriClientKoulut* peili = talk.Mirror(0);
  TVakriKoulu* oma = Koulu();
  TVakriKoulu* muu = toinen->Koulu();
  const bool omaJulkinen = oma->JulkinenKaikkiKoulut();
  const TVakriFileVersion omaVersio = oma->Version();
  int n = 0;
  for (TVakriKoulu* k : {oma, muu}) {
    const QString nimi = QStringLiteral("k%1.vkr").arg(++n);
    peili->AddSchool({nimi, nimi, {}, QByteArray("1")}, false);
    peili->FindKouluByFilename(nimi)->SetKoulu(k);
    k->SetJulkinenKaikkiKoulut(true);
    TVakriFileVersion v;
    v.Id = nimi;
    v.Mode = vmActive;
    k->SetVersion(v);
  }
  SetVakriTalk(&talk);
  TVakriBaseClass* ope = KiireisinOpettaja();
  TVakriJaksotusTuloste* r = Rakenna(ope, Jaksot(), [](TVakriJaksotusTuloste& x) { x.SetTulostaMuutKoulut(true); });
  TTulostusGrid* g = r->MainGrid();
  const int muista = EtsiRivi(g, QStringLiteral("Muista kouluista"));
  const int palkki = r->InfoSarake(2);
  QStringList omat, muut;
  for (int rivi = 1; rivi < g->RowCount(); ++rivi)
    if (const QString t = Teksti(g, rivi, palkki); !t.isEmpty()) (muista < 0 || rivi < muista ? omat : muut) << t;
  EXPECT_GT(muista, 0);
  EXPECT_FALSE(omat.isEmpty());
  for (const QString& t : omat) EXPECT_TRUE(muut.contains(t)) << qPrintable(t);
  r->Close();
  SetVakriTalk(nullptr);
  for (int i = 1; i <= 2; ++i) peili->FindKouluByFilename(QStringLiteral("k%1.vkr").arg(i))->ExtractKoulu();
  oma->SetJulkinenKaikkiKoulut(omaJulkinen);
  oma->SetVersion(omaVersio);
}

// A small school of our own: a group's bars of one period are one row, and
// with per-teacher rows bars of different teachers are rows of their own.
class VakriPrintJaksotusOmaKouluTest : public VakriPrintJaksotusTest {
 protected:
  void SetUp() override {
    VakriPrintJaksotusTest::SetUp();
    S = std::make_unique<SijoitusKoulu>();
    S->Ope[0]->SetLyhenne(QStringLiteral("AA"));
    S->Ope[1]->SetLyhenne(QStringLiteral("BB"));
  }
  // A bar of the group in the period with the teacher, 75 minutes a week.
  TPalkki* Palkki(TRyhma* G, TJakso* J, TResurssi* Ope) {
    TPalkki* p = S->Ketju({G}, SkMurto(1), J);
    p->SetMinuutteja(75);
    p->AddResurssi(Ope);
    return p;
  }
  double Minuutit(std::initializer_list<TPalkki*> Palkit, TJakso* J) {
    double m = 0;
    for (TPalkki* p : Palkit) m += S->K->LaskePalkinTyomaaraMinuutit(p, true, J, false);
    return m;
  }
  // The rows whose chain caption holds the group's.
  static std::vector<int> Rivit(TTulostusGrid* g, int Sarake, const QString& Ryhma) {
    std::vector<int> v;
    for (int r = 1; r < g->RowCount(); ++r)
      if (Teksti(g, r, Sarake).contains(Ryhma)) v.push_back(r);
    return v;
  }
  std::unique_ptr<SijoitusKoulu> S;
};

TEST_F(VakriPrintJaksotusOmaKouluTest, AGroupsBarsOfOnePeriodAreOneRowWithTheirHoursSummed) {
  TRyhma* g = S->Ryhmat[0];
  TPalkki* a = Palkki(g, S->J1, S->Ope[0]);
  TPalkki* b = Palkki(g, S->J1, S->Ope[0]);
  TPalkki* c = Palkki(g, S->J1, S->Ope[0]);
  TPalkki* d = Palkki(g, S->J2, S->Ope[0]);
  S->K->HandleChanges();
  const double j1 = Minuutit({a, b, c}, S->J1);
  ASSERT_GT(j1, 0);
  TVakriJaksotusTuloste* r = Rakenna(S->Ope[0], {S->J1, S->J2});
  TTulostusGrid* gr = r->MainGrid();
  // Periods 1 and 2, the total, then the chain caption.
  const std::vector<int> rivit = Rivit(gr, 3, g->Caption());
  ASSERT_EQ(rivit.size(), 1u) << "one row for the group, over both periods";
  EXPECT_EQ(Teksti(gr, rivit[0], 0), r->MuotoileKesto(j1, TTulostaKesto::Default, true));
  EXPECT_EQ(Teksti(gr, rivit[0], 1), r->MuotoileKesto(Minuutit({d}, S->J2), TTulostaKesto::Default, true));
  EXPECT_NEAR(r->Summat()[0], j1, 1e-6);
  r->Close();
}

// With only the chosen period system printed, a lesson of another period
// system gives no row; without the choice it does.
TEST_F(VakriPrintJaksotusOmaKouluTest, OnlyTheChosenPeriodSystemLeavesOtherSystemsLessonsOut) {
  TRyhma* oma = S->Ryhmat[0];
  TRyhma* muu = S->Ryhmat[1];
  Palkki(oma, S->J1, S->Ope[0]);
  Palkki(muu, S->Vuosi, S->Ope[0]);
  S->K->HandleChanges();
  for (const bool vain : {false, true}) {
    SCOPED_TRACE(vain ? "only the chosen system" : "every system");
    TVakriJaksotusTuloste* r = Rakenna(S->Ope[0], {S->J1}, [&](TVakriJaksotusTuloste& x) {
      // Choosing the system empties the chosen periods.
      x.SetJaksoJarj(S->JJ);
      x.TulJaksot()->Add(S->J1);
      x.SetTulostaVainValittuJjarj(vain);
    });
    TTulostusGrid* gr = r->MainGrid();
    EXPECT_EQ(Rivit(gr, 1, oma->Caption()).size(), 1u);
    EXPECT_EQ(Rivit(gr, 1, muu->Caption()).size(), vain ? 0u : 1u);
    r->Close();
  }
}

// A class's page orders its chains by lead number: lead 2 before lead 10,
// though its group comes later by caption.
TEST_F(VakriPrintJaksotusOmaKouluTest, AClassPageOrdersChainsByLeadNumber) {
  auto* lk = static_cast<TLuokka*>(S->K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1A"), QString()));
  TRyhma* eka = S->Ryhmat[0];
  TRyhma* toka = S->Ryhmat[1];
  ASSERT_LT(eka->Caption(), toka->Caption());
  // A student in both groups belongs to the class.
  TOppilas* yhteinen = nullptr;
  for (int i = 0; i < eka->OppCount(false) && !yhteinen; ++i)
    for (int k = 0; k < toka->OppCount(false); ++k)
      if (eka->GetOppilas(i) == toka->GetOppilas(k)) yhteinen = eka->GetOppilas(i);
  ASSERT_NE(yhteinen, nullptr);
  yhteinen->SetMainRyhma(lk);
  TTarjotin* t = S->K->CreateTarjotin(QStringLiteral("Tarjotin"));
  t->SetJakso(S->J1);
  for (const auto& [g, ope, numero] : {std::tuple{eka, S->Ope[0], "10"}, std::tuple{toka, S->Ope[1], "2"}}) {
    TPalkki* p = Palkki(g, S->J1, ope);
    p->SetTarjotin(t);
    p->SetJohtoNumero(QString::fromLatin1(numero));
  }
  S->K->HandleChanges();
  TVakriJaksotusTuloste* r = Rakenna(lk, {S->J1});
  TTulostusGrid* gr = r->MainGrid();
  const std::vector<int> a = Rivit(gr, 1, eka->Caption()), b = Rivit(gr, 1, toka->Caption());
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_LT(b[0], a[0]) << "lead 2 first";
  r->Close();
}

TEST_F(VakriPrintJaksotusOmaKouluTest, PerTeacherRowsSplitAGroupByTeacherAndCountEveryRow) {
  TRyhma* g = S->Ryhmat[1];
  TPalkki* a = Palkki(g, S->J1, S->Ope[0]);
  TPalkki* b = Palkki(g, S->J1, S->Ope[1]);
  S->K->HandleChanges();
  const double kaikki = Minuutit({a, b}, S->J1);
  for (const bool paalla : {false, true}) {
    SCOPED_TRACE(paalla ? "per-teacher rows" : "one row");
    TVakriJaksotusTuloste* r = Rakenna(g, {S->J1}, [paalla](TVakriJaksotusTuloste& x) {
      x.FOpettajaKohtaisetRivit = paalla;
      x.SetTulostaOpettajat(true);
    });
    TTulostusGrid* gr = r->MainGrid();
    // The period column, the chain caption, the teachers.
    const std::vector<int> rivit = Rivit(gr, 1, g->Caption());
    ASSERT_EQ(rivit.size(), paalla ? 2u : 1u);
    const int ope = r->InfoSarake(8);
    ASSERT_GT(ope, 0);
    if (paalla) {
      // Each row names its own teacher.
      EXPECT_FALSE(Teksti(gr, rivit[0], ope).isEmpty());
      EXPECT_FALSE(Teksti(gr, rivit[1], ope).isEmpty());
      EXPECT_NE(Teksti(gr, rivit[0], ope), Teksti(gr, rivit[1], ope));
      EXPECT_EQ(Teksti(gr, rivit[0], 0), r->MuotoileKesto(Minuutit({a}, S->J1), TTulostaKesto::Default, true));
    } else {
      EXPECT_EQ(Teksti(gr, rivit[0], 0), r->MuotoileKesto(kaikki, TTulostaKesto::Default, true));
    }
    EXPECT_NEAR(r->Summat()[0], kaikki, 1e-6) << "both rows counted";
    r->Close();
  }
}

// A lesson of a group with a cost centre brings the column of billing
// codes, which shows the code.
TEST_F(VakriPrintJaksotusOmaKouluTest, ATaggedLessonBringsTheBillingCodeColumn) {
  TRyhma* g = S->Ryhmat[2];
  g->SetKustannusPaikka(QStringLiteral("KP77"));
  Palkki(g, S->J1, S->Ope[0]);
  S->K->HandleChanges();
  TVakriJaksotusTuloste* r = Rakenna(S->Ope[0], {S->J1}, [](TVakriJaksotusTuloste& x) {
    x.SetTulostaLaskutunnisteet(true);
  });
  TTulostusGrid* gr = r->MainGrid();
  int otsikko = -1, koodi = -1;
  for (int c = 0; c < gr->ColCount(); ++c) {
    if (Teksti(gr, 0, c) == QStringLiteral("Tunniste")) otsikko = c;
    for (int rivi = 1; rivi < gr->RowCount(); ++rivi)
      if (Teksti(gr, rivi, c).startsWith(QStringLiteral("KP77"))) koodi = c;
  }
  EXPECT_GE(otsikko, 0) << "the column is there";
  EXPECT_EQ(koodi, otsikko) << "and holds the lesson's code";
  r->Close();
}

// An information column comes only from the report's periods: a lesson of
// period 2 alone that carries a course type or a lead number brings no
// column to a page of period 1, whose lesson has none: neither on the
// teacher's page nor on the page the two groups share.
TEST_F(VakriPrintJaksotusOmaKouluTest, AnotherPeriodsLessonBringsNoInformationColumn) {
  struct Tapaus {
    const char* Nimi;
    std::function<void(TRyhma*, TPalkki*)> Merkitse;
    std::function<void(TVakriJaksotusTuloste&)> Aseta;
  } tapaukset[] = {
      {"course type",
       [this](TRyhma* g, TPalkki*) { g->Kurssi()->SetKurssiTyyppi(S->K->CreateKurssityyppi(QStringLiteral("Syventava"))); },
       [](TVakriJaksotusTuloste& x) { x.SetTulostaKurssiTyypit(true); }},
      {"lead number",
       [this](TRyhma*, TPalkki* p) {
         TTarjotin* t = S->K->CreateTarjotin(QStringLiteral("Tarjotin"));
         t->SetJakso(S->J2);
         p->SetTarjotin(t);
         p->SetJohtoNumero(QStringLiteral("7"));
       },
       [](TVakriJaksotusTuloste& x) { x.SetTulostaJohtonumerot(true); }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    S = std::make_unique<SijoitusKoulu>();
    TRyhma* oma = S->Ryhmat[0];
    TRyhma* muu = S->Ryhmat[1];
    Palkki(oma, S->J1, S->Ope[0]);
    t.Merkitse(muu, Palkki(muu, S->J2, S->Ope[0]));
    // A placement of period 2 is on none of period 1's days either.
    TPalkki* sij = Palkki(muu, S->J2, S->Ope[0]);
    t.Merkitse(muu, sij);
    SijTestAsetaPaikalleen(sij, S->J2, 2, 480);
    S->K->HandleChanges();
    const std::vector<TVakriBaseClass*> sivut[] = {{S->Ope[0]}, {oma, muu}};
    for (const std::vector<TVakriBaseClass*>& oliot : sivut) {
      SCOPED_TRACE(oliot.size() == 1 ? "the teacher" : "both groups");
      TVakriJaksotusTuloste* r = Rakenna(oliot, {S->J1}, t.Aseta);
      TTulostusGrid* gr = r->MainGrid();
      QStringList otsikot;
      for (int c = 0; c < gr->ColCount(); ++c) otsikot << Teksti(gr, 0, c);
      // The period, the chain caption and the grid's last, empty column.
      EXPECT_EQ(otsikot, QStringList({QStringLiteral("1"), QStringLiteral("Palkki"), QString()}));
      EXPECT_EQ(Rivit(gr, 1, oma->Caption()).size(), 1u);
      EXPECT_TRUE(Rivit(gr, 1, muu->Caption()).empty());
      r->Close();
    }
  }
}

// Placements come from the days of the report's periods, each once: one of
// period 1 and one of the year, whose Mondays fall in period 1 too, are
// rows of period 1 with their own hours; one of period 2 is none.
TEST_F(VakriPrintJaksotusOmaKouluTest, PlacementsOnThePeriodsDaysAreGatheredOnce) {
  TRyhma* j1 = S->Ryhmat[0];
  TRyhma* vuosi = S->Ryhmat[1];
  TRyhma* j2 = S->Ryhmat[2];
  const struct {
    TRyhma* Ryhma;
    TJakso* Jakso;
  } sijoitukset[] = {{j1, S->J1}, {vuosi, S->Vuosi}, {j2, S->J2}};
  std::vector<TPalkki*> palkit;
  for (const auto& s : sijoitukset) {
    TPalkki* p = Palkki(s.Ryhma, s.Jakso, S->Ope[0]);
    SijTestAsetaPaikalleen(p, s.Jakso, 1, 480);
    palkit.push_back(p);
  }
  S->K->HandleChanges();
  for (const bool vainSijoitukset : {false, true}) {
    SCOPED_TRACE(vainSijoitukset ? "placements only" : "every lesson");
    TVakriJaksotusTuloste* r = Rakenna(S->Ope[0], {S->J1}, [&](TVakriJaksotusTuloste& x) {
      x.SetTulostaVainSijoitukset(vainSijoitukset);
    });
    TTulostusGrid* gr = r->MainGrid();
    for (size_t i = 0; i < 2; ++i) {
      const std::vector<int> rivi = Rivit(gr, 1, sijoitukset[i].Ryhma->Caption());
      ASSERT_EQ(rivi.size(), 1u);
      const double m = Minuutit({palkit[i]}, S->J1);
      ASSERT_GT(m, 0);
      EXPECT_EQ(Teksti(gr, rivi[0], 0), r->MuotoileKesto(m, TTulostaKesto::Default, true));
    }
    EXPECT_TRUE(Rivit(gr, 1, j2->Caption()).empty());
    EXPECT_NEAR(r->Summat()[0], Minuutit({palkit[0], palkit[1]}, S->J1), 1e-6);
    r->Close();
  }
}

// The bars' checksums hold the file's id: which teacher column a class's
// lessons land in must not hang on it, so two copies of one file print
// the same hour distribution.
TEST_F(VakriPrintJaksotusTest, TheHourDistributionIsTheSameWhateverTheFilesId) {
  std::vector<QStringList> solut;
  for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    SCOPED_TRACE(id);
    SijoitusKoulu s;
    s.K->SetUniqueId(QByteArray(id));
    TRyhma* luokka = s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1A"), QString());
    for (TResurssi* o : s.Opp) o->SetMainRyhma(luokka);
    // One group's lessons of one period, each with a teacher of its own.
    for (size_t i = 0; i < s.Ope.size(); ++i) {
      TPalkki* p = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J1);
      p->SetMinuutteja(75);
      p->AddResurssi(s.Ope[i]);
    }
    s.K->HandleChanges();
    auto* r = new TVakriJakaumaTuloste();
    r->SetKoulu(s.K);
    r->SetJaksoJarj(s.JJ);
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList rivit, opet;
    rivit.Add(luokka);
    for (TResurssi* o : s.Ope) opet.Add(o);
    r->SetValitutRivit(&rivit);
    r->SetRastitetut(&opet);
    r->SetTulostettavaTyyppi(vakrityyppi::Opettaja);
    r->SetTulostaKestoksi(TTulostaKesto::Vvt);
    r->KeraaTulostettavat();
    ASSERT_TRUE(r->SeuraavaSivu());
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{});
    r->LuoAlatunnisteGrid();
    r->TulostaSivunOtsikko();
    r->TulostaRunko();
    QStringList l;
    TTulostusGrid* g = r->MainGrid();
    for (int rr = 0; rr < g->RowCount(); ++rr)
      for (int c = 0; c < g->ColCount(); ++c) l << Teksti(g, rr, c);
    r->Close();
    ASSERT_FALSE(l.join(QString()).isEmpty());
    if (!solut.empty()) {
      EXPECT_EQ(l, solut.front());
    }
    solut.push_back(l);
  }
}

// With working-time categories printed the lessons come by category before
// their captions: a later group of an earlier category comes first.
TEST_F(VakriPrintJaksotusOmaKouluTest, CategoriesOrderTheLessonsBeforeTheirCaptions) {
  const struct {
    TRyhma* Ryhma;
    const char* Laji;
  } ryhmat[] = {{S->Ryhmat[0], "Zeta"}, {S->Ryhmat[1], "Alfa"}};
  for (const auto& r : ryhmat) {
    TKurssiTyyppi* kt = S->K->CreateKurssityyppi(QString::fromLatin1(r.Laji));
    kt->SetTALaji(QString::fromLatin1(r.Laji));
    r.Ryhma->Kurssi()->SetKurssiTyyppi(kt);
    Palkki(r.Ryhma, S->J1, S->Ope[0]);
  }
  S->K->HandleChanges();
  for (const bool lajit : {false, true}) {
    SCOPED_TRACE(lajit ? "categories printed" : "no categories");
    TVakriJaksotusTuloste* r = Rakenna(S->Ope[0], {S->J1}, [lajit](TVakriJaksotusTuloste& x) {
      x.SetTulostaTALajit(lajit);
    });
    TTulostusGrid* gr = r->MainGrid();
    int zeta = -1, alfa = -1;
    for (int rivi = 1; rivi < gr->RowCount(); ++rivi)
      for (int c = 0; c < gr->ColCount(); ++c) {
        if (Teksti(gr, rivi, c).contains(S->Ryhmat[0]->Caption())) zeta = rivi;
        if (Teksti(gr, rivi, c).contains(S->Ryhmat[1]->Caption())) alfa = rivi;
      }
    ASSERT_GT(zeta, 0);
    ASSERT_GT(alfa, 0);
    if (lajit)
      EXPECT_LT(alfa, zeta);
    else
      EXPECT_LT(zeta, alfa);
    r->Close();
  }
}

}  // namespace

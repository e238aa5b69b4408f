// The lesson lists of reservations, courses and working-time categories,
// and the texts of one printed lesson.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Utils/pvmutils.h"
#include "vakri/listreports/A4RaporttiTesti.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/listreports/VakriPrintTunnit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/DemoRaporttiTesti.h"

namespace {

// The unique_ptr held by the callers frees only the list object, so the pieces are deleted here
// one by one through their own type; Clear() then leaves no invalid pointers in the list.
void VapautaPalat(TSafeTList* Palat) {
  for (int k = 0; k < Palat->Count(); ++k) delete static_cast<TTuntiTulostusPala*>(Palat->Items(k));
  Palat->Clear();
}

// Looks in every column and compares the whole text, so a word inside a longer text does not
// count. A place where FindCell gives null is passed over.
int Rivit(TTulostusGrid* g, const QString& t) {
  int n = 0;
  for (int r = 0; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c)
      if (TTulostusCell* x = g->FindCell(r, c, 0); x && x->Text() == t) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// On the demo school

class VakriPrintTunnitListatTest : public DemoRaporttiTest {
 protected:
  // The demo school as served, with its showcase.
  static void SetUpTestSuite() {
    // This static hides the one of DemoRaporttiTest, so the school has to be set here before any
    // test asks for Koulu(). release() hands the built school over to FVienti.
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
    LaskettavatTunnit();
  }
  // Takes a new report through the printing steps up to its body and returns it open; the caller
  // reads the cells and then ends it with Close(). The table and its printer come before the
  // grids, and the objects are selected before the body that lists them.
  template <class R>
  R* Rakenna(const std::vector<TVakriBaseClass*>& Oliot, const std::function<void(R&)>& Aseta = {}) {
    auto* r = new R();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    r->LueOptiot(QByteArray());
    for (TVakriBaseClass* o : Oliot) r->ValitutOliot()->Add(o);
    // Runs after LueOptiot, so that the defaults do not overwrite what a test sets, and before the
    // grids, so that the setting shapes them.
    if (Aseta) Aseta(*r);
    r->LuoOtsikkoGrid();
    r->TulostaSivunOtsikko();
    r->LuoPaaGrid(TSpecialRules{LiftFooter});
    r->TulostaRunko();
    return r;
  }
  // Gives null when no kind has exactly this name, so callers assert the result before using it.
  static TVakriBaseClass* Tyyppi(const QString& Nimi) {
    for (int i = 0; i < Koulu()->SijoitusTyypit()->Count(); ++i)
      if (auto* t = static_cast<TSijoitusTyyppi*>(Koulu()->SijoitusTyypit()->Items(i)); t->Nimi() == Nimi) return t;
    return nullptr;
  }
};

// The meeting kind: the teachers' meeting has eight teachers, the team
// meeting one; one row per teacher splits the first.
TEST_F(VakriPrintTunnitListatTest, ReservationRowsPerLessonOrPerTeacher) {
  TVakriBaseClass* kokous = Tyyppi(QStringLiteral("Kokous"));
  ASSERT_NE(kokous, nullptr);
  struct Tapaus {
    const char* Nimi;
    bool OpeRivit;
    int Rivit;
  } tapaukset[] = {{"one row per lesson", false, 2}, {"one row per teacher", true, 9}};
  // OlionTunnit is asked directly, with no table or printer. With a row per teacher the two
  // lessons give 8 + 1 = 9 pieces, otherwise 2.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriVarauksenTunnitTuloste r;
    r.SetKoulu(Koulu());
    r.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    r.SetTulostaOpettajakohtaisetRivit(t.OpeRivit);
    // Comes after the school, the period system and the row setting, and before OlionTunnit, which
    // needs the periods prepared.
    r.AlustaJaksot();
    std::unique_ptr<TSafeTList> palat = r.OlionTunnit(kokous);
    EXPECT_EQ(palat->Count(), t.Rivit);
    for (int i = 0; i < palat->Count(); ++i) {
      auto* p = static_cast<TTuntiTulostusPala*>(palat->Items(i));
      const QString opet = p->Resurssit(vakrityyppi::Opettaja, false);
      if (t.OpeRivit) {
        EXPECT_FALSE(opet.contains(QStringLiteral(", "))) << "a teacher row names its teacher only";
      }
      // Columns are asked by index, and each index has to stay tied to the same text of the piece.
      // An index past the end gives an empty text instead of failing.
      EXPECT_EQ(r.SarakkeenTeksti(0, p), p->Caption());
      EXPECT_EQ(r.SarakkeenTeksti(9, p), p->Tuntimaara());
      EXPECT_EQ(r.SarakkeenTeksti(13, p), p->Kello());
      EXPECT_EQ(r.SarakkeenTeksti(14, p), QString()) << "past the set";
    }
    VapautaPalat(palat.get());
  }
  // Supervision's only bar has a teacher; the remote teaching kind has no
  // bar and prints nothing, not even its title.
  TVakriBaseClass* eta = Tyyppi(QStringLiteral("Etäopetus"));
  ASSERT_NE(eta, nullptr);
  auto* r = Rakenna<TVakriVarauksenTunnitTuloste>({eta, kokous});
  EXPECT_EQ(Rivit(r->MainGrid(), QStringLiteral("Etäopetus")), 0);
  EXPECT_GE(Rivit(r->MainGrid(), QStringLiteral("Kokous")), 1);
  // Fourteen names make 0 to 13 the valid indexes, which is why 13 above is the last column with a
  // text and 14 gives none.
  EXPECT_EQ(r->Sarakkeet().size(), 14);
  r->Close();
}

// Courses print their groups under the course's name, with a total only
// after a course of several groups.
TEST_F(VakriPrintTunnitListatTest, CourseTotalOnlyAfterSeveralGroups) {
  TKurssi* yksi = nullptr;
  TKurssi* monta = nullptr;
  // Picks the first course of each sort from the demo data. A group counts only when OlionTunnit
  // gives it at least one piece: a course of three groups of which one has lessons has ryhmia == 1
  // and serves as the course of one group.
  for (int i = 0; i < Koulu()->Kurssit()->Count(); ++i) {
    auto* k = static_cast<TKurssi*>(Koulu()->Kurssit()->Items(i));
    int ryhmia = 0;
    for (int g = 0; g < Koulu()->Ryhmat()->Count(); ++g) {
      auto* r = static_cast<TRyhma*>(Koulu()->Ryhmat()->Items(g));
      if (r->Kurssi() != k) continue;
      TVakriKurssinTunnitTuloste t;
      t.SetKoulu(Koulu());
      t.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
      t.AlustaJaksot();
      std::unique_ptr<TSafeTList> palat = t.OlionTunnit(r);
      ryhmia += palat->Count() > 0;
      VapautaPalat(palat.get());
    }
    if (ryhmia == 1 && !yksi) yksi = k;
    if (ryhmia >= 2 && !monta) monta = k;
  }
  ASSERT_NE(yksi, nullptr);
  ASSERT_NE(monta, nullptr);
  struct Tapaus {
    const char* Nimi;
    std::vector<TVakriBaseClass*> Kurssit;
    // With both courses the count stays 1: yksi adds no total, monta adds its own, and no further
    // line sums the courses.
    int Yhteensa;
  } tapaukset[] = {{"one group", {yksi}, 0}, {"several groups", {monta}, 1}, {"both", {yksi, monta}, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* r = Rakenna<TVakriKurssinTunnitTuloste>(t.Kurssit);
    EXPECT_EQ(Rivit(r->MainGrid(), QStringLiteral("Yhteensä")), t.Yhteensa);
    for (TVakriBaseClass* k : t.Kurssit) EXPECT_EQ(Rivit(r->MainGrid(), k->LongCaption()), 1) << "the course's heading";
    EXPECT_EQ(r->Caption(), QStringLiteral("Kurssien tunnit"));
    r->Close();
  }
}

// ---------------------------------------------------------------------------
// Pieces and the category list on a small school of two six-week periods

struct TunnitKoulu : KetjuKoulu {
  TOpettaja* Ope0 = nullptr;
  TTALaji* Laji = nullptr;
  // Ope0 is put into the category here and Palkki() adds the same teacher to each bar, so the two
  // have to stay the same person. HandleChanges() comes last, after all the edits.
  TunnitKoulu() {
    K->SetDefaultJaksoJarj(JJ);
    K->SetTALaji(QStringLiteral("Opetus"));
    Ope0 = static_cast<TOpettaja*>(Ope[0]);
    Laji = K->CreateTALaji(QStringLiteral("Opetus"));
    Laji->ChangeOpettaja(Ope0);
    K->HandleChanges();
  }
  // Makes a chain of one bar for one group. A null Jakso gives a bar without a period. The teacher
  // is added before HandleChanges(), so that the change is handled before a test reads the bar's
  // measures.
  TPalkki* Palkki(TRyhma* Ryhma, int Vvt, TJakso* Jakso) {
    TPalkki* p = Ketju({Ryhma}, SkMurto(Vvt), Jakso);
    p->AddResurssi(Ope0);
    K->HandleChanges();
    return p;
  }
};

// The schools are locals of the tests, so a change made in one test does not reach the next.
class VakriPrintTunnitPalaTest : public TA4RaporttiTesti {
 protected:
  void SetUp() override {
    TA4RaporttiTesti::SetUp();
  }
};

TEST_F(VakriPrintTunnitPalaTest, StudyWeeksAndDatesFollowThePrintedSpan) {
  TunnitKoulu S;
  TPalkki* p = S.Palkki(S.Ryhmat[0], 2, S.J1);
  KetjuKoulu::Aseta(p, S.J1, 1, 480, 45);
  // Four dates make omat[2] an inner one, with dates on both sides that the narrow span has to
  // leave out.
  ASSERT_GE(p->Paivat.size(), 4u);
  const double vvt = MurtoToFloat(S.K->LaskePalkinVvt(p));
  ASSERT_GT(vvt, 0);
  const TPvmArray& omat = p->Paivat;
  const size_t n = omat.size();
  struct Tapaus {
    const char* Nimi;
    // Read as a span from the first to the last entry: {omat[2] - 1, omat[2] + 1} does not hold
    // omat[2] itself, yet that date counts.
    TPvmArray Pvt;
    // The share of the bar's measure that falls on printed dates, rounded to two decimals. A
    // measure of 1 over six dates, printed without the first, gives 1 * 5 / 6 = 0.83. With no date
    // in the span it is 0, and the text is then empty.
    double Ov;
    QString Pvm;
  } tapaukset[] = {
      {"all dates", omat, vvt,
       PvmRangeText(omat.front(), omat.back(), QStringLiteral("dd.mm.yyyy"))},
      {"all but the first", TPvmArray(omat.begin() + 1, omat.end()),
       RoundToDecimals(vvt * static_cast<double>(n - 1) / static_cast<double>(n), 2),
       PvmRangeText(omat[1], omat.back(), QStringLiteral("dd.mm.yyyy"))},
      {"a span around one date", {omat[2] - 1, omat[2] + 1}, RoundToDecimals(vvt / static_cast<double>(n), 2),
       FormatDateTime(QStringLiteral("dd.mm.yyyy"), omat[2])},
      {"no printed date", {}, 0, QString()},
      {"a span outside the dates", {omat.back() + 1, omat.back() + 3}, 0, QString()},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Filled by hand with the bar as both Emo and Sij. Tekstit is not set, so the texts are
    // formatted without kept ones.
    TTuntiTulostusPala pala;
    pala.Koulu = S.K;
    pala.Emo = p;
    pala.Sij = p;
    pala.Pvt = t.Pvt;
    pala.Min = 45;
    EXPECT_DOUBLE_EQ(pala.Ov(), t.Ov);
    EXPECT_EQ(pala.Opintoviikot().isEmpty(), t.Ov == 0);
    EXPECT_EQ(pala.Pvm(), t.Pvm);
    EXPECT_EQ(pala.Jakso(), S.J1->Caption());
    EXPECT_FALSE(pala.IsKoeViikko());
    EXPECT_EQ(pala.KoulunNimi(), QString()) << "the report's own school";
  }
}

TEST_F(VakriPrintTunnitPalaTest, WithoutPeriodNoPeriodDateOrExamWeek) {
  TunnitKoulu S;
  TPalkki* p = S.Palkki(S.Ryhmat[0], 2, nullptr);
  TTuntiTulostusPala pala;
  pala.Koulu = S.K;
  pala.Emo = p;
  pala.Sij = p;
  // Dates are given although the bar has no period: they must neither bring a date text nor cut
  // the measure down to a share.
  pala.Pvt = S.J1->Paivat();
  EXPECT_EQ(pala.Jakso(), QString());
  EXPECT_EQ(pala.Pvm(), QString());
  EXPECT_FALSE(pala.IsKoeViikko());
  EXPECT_DOUBLE_EQ(pala.Ov(), MurtoToFloat(S.K->LaskePalkinVvt(p))) << "the plain weekly-hour measure";
  // No hours print as nothing, never as zero; a bar outside the bound and
  // the unregulated modes has no workload of those modes.
  EXPECT_EQ(pala.Tuntimaara(), QString());
  // Set before the modes are compared, so that a zero workload comes from the mode and not from a
  // piece without hours.
  pala.Min = 90;
  const int moodi = p->TAMoodi(nullptr, false);
  // Picks whichever of modes 1 and 2 the bar does not have. Mode 1 goes with Sidottu() and mode 2
  // with Sitomaton(), while 0 asks for the workload without regard to mode.
  const int muu = moodi == 1 ? 2 : 1;
  EXPECT_EQ(pala.TyoMinuutit(muu), 0);
  EXPECT_EQ(muu == 1 ? pala.Sidottu() : pala.Sitomaton(), QString());
  EXPECT_EQ(pala.TyoMinuutit(moodi), pala.TyoMinuutit(0)) << "its own mode is all of it";
}

TEST_F(VakriPrintTunnitPalaTest, StudentsAndTeachersOfTheRow) {
  TunnitKoulu S;
  TPalkki* p = S.Palkki(S.Ryhmat[0], 2, S.J1);
  p->AddResurssi(S.Ope[1]);
  S.K->HandleChanges();
  TTuntiTulostusPala pala;
  pala.Koulu = S.K;
  pala.Emo = p;
  pala.Sij = p;
  const int opp = S.Ryhmat[0]->OppCount(false);
  EXPECT_EQ(pala.Oppilaita(), opp > 0 ? QString::number(opp) : QString());
  const QString kaikki = pala.Resurssit(vakrityyppi::Opettaja, false);
  EXPECT_TRUE(kaikki.contains(S.Ope[0]->Caption()) && kaikki.contains(S.Ope[1]->Caption())) << kaikki.toStdString();
  // Setting Ope narrows the teacher names to this one; without it the piece names both teachers of
  // the bar. The flag chooses between the short and the long caption.
  pala.Ope = static_cast<TOpettaja*>(S.Ope[1]);
  EXPECT_EQ(pala.Resurssit(vakrityyppi::Opettaja, false), S.Ope[1]->Caption());
  EXPECT_EQ(pala.Resurssit(vakrityyppi::Opettaja, true), S.Ope[1]->LongCaption());
  // A group without students prints no count.
  TRyhma* tyhja = S.K->CreateRyhma(vakrityyppi::Ryhma, S.Kurssit[0], QStringLiteral("Tyhjä"), QString());
  TPalkki* q = S.K->CreatePalkki(tyhja);
  TTuntiTulostusPala t;
  t.Koulu = S.K;
  t.Emo = q;
  t.Sij = q;
  EXPECT_EQ(t.Oppilaita(), QString());
}

class VakriPrintTALajinTunnitTest : public VakriPrintTunnitPalaTest {
 protected:
  // The same steps as in the demo school's reports. The periods are added after LueOptiot and
  // before the grids, as the target block depends on them.
  TVakriTALajinTunnitTuloste* Rakenna(TunnitKoulu& S, const std::vector<TJakso*>& Jaksot) {
    auto* r = new TVakriTALajinTunnitTuloste();
    r->SetKoulu(S.K);
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    r->SetJaksoJarj(S.JJ);
    r->LueOptiot(QByteArray());
    r->ValitutOliot()->Add(S.Laji);
    for (TJakso* j : Jaksot) r->TulJaksot()->Add(j);
    r->LuoOtsikkoGrid();
    r->TulostaSivunOtsikko();
    r->LuoPaaGrid(TSpecialRules{LiftFooter});
    r->TulostaRunko();
    return r;
  }
};

// The target block compares a year's target: printed for all periods,
// not for one; a category without target hours prints none.
TEST_F(VakriPrintTALajinTunnitTest, TargetBlockOnlyForTheWholeYear) {
  TunnitKoulu S;
  S.Palkki(S.Ryhmat[0], 2, S.J1);
  S.Palkki(S.Ryhmat[1], 1, S.J2);
  S.Laji->Tuntimaara()->TavoiteSellaan()->SetYhteensa(10 * 60 * 60);
  ASSERT_TRUE(S.Laji->IsTavoiteTunteja());
  struct Tapaus {
    const char* Nimi;
    std::vector<TJakso*> Jaksot;
    int Tavoite;
  } tapaukset[] = {{"every period", {S.J1, S.J2}, 1}, {"one period", {S.J1}, 0}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriTALajinTunnitTuloste* r = Rakenna(S, t.Jaksot);
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(Rivit(g, S.Laji->LongCaption()), 1) << "the category's title";
    EXPECT_EQ(Rivit(g, QStringLiteral("Tavoite")), t.Tavoite);
    EXPECT_EQ(Rivit(g, QStringLiteral("Vaje/ylitys")), t.Tavoite);
    EXPECT_EQ(Rivit(g, QStringLiteral("Yhteensä")), 0) << "no totals over categories";
    r->Close();
  }
  // Both periods are selected again, so the zero target alone takes the block away.
  S.Laji->Tuntimaara()->TavoiteSellaan()->SetYhteensa(0);
  TVakriTALajinTunnitTuloste* r = Rakenna(S, {S.J1, S.J2});
  EXPECT_EQ(Rivit(r->MainGrid(), QStringLiteral("Tavoite")), 0);
  r->Close();
}

}  // namespace

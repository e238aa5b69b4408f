// The hour-count base: a chain's hour division against the running totals,
// and the text order of its chains.
#include "vakri/listreports/VakriPrintTuntimaarat.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/listreports/TuntiRaporttiKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/TulostusVakriSivu.h"

namespace {

// Gives each test bar the same teacher, so a chain of that teacher can be divided into hours. JJ
// is made the default period system in the constructor, before a test can add bars of its own.
struct PerusKoulu : KetjuKoulu {
  TOpettaja* Ope0 = nullptr;
  PerusKoulu() {
    K->SetDefaultJaksoJarj(JJ);
    // The cast is unchecked, so the first entry of Ope must really be a teacher.
    Ope0 = static_cast<TOpettaja*>(Ope[0]);
  }
  // A null Jakso makes an unperiodised bar. The teacher is added before HandleChanges runs, so the
  // school handles its changes with the bar already complete.
  TPalkki* Palkki(TRyhma* Ryhma, int Vvt, TJakso* Jakso) {
    TPalkki* p = Ketju({Ryhma}, SkMurto(Vvt), Jakso);
    p->AddResurssi(Ope0);
    K->HandleChanges();
    return p;
  }
};

// One bar of group 0 goes through LaskeVuosiTuntimaara in each case. The returned division
// describes the chain itself, while the report's running totals take it only when it is valid,
// counted teaching; a relief is added to Huojennukset instead.
TEST(VakriPrintTuntimaaratTest, ChainDivisionsAndTheRunningTotals) {
  struct Tapaus {
    const char* Nimi;
    bool Huojennus, EiTyota, Vanhentunut;
  } tapaukset[] = {
      {"counted teaching", false, false, false},
      {"a relief feeds the reliefs only", true, false, false},
      {"no counted minutes: raw minutes only", false, true, false},
      {"not valid on the query date: its own division only", false, false, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A new school for each case, because the course type and the validity dates set below would
    // otherwise carry over to the next one.
    PerusKoulu S;
    TKurssiTyyppi* tyyppi = S.K->CreateKurssityyppi(QStringLiteral("T"));
    tyyppi->SetLasketaanHuojennuksiin(t.Huojennus);
    // With both coefficients empty the type yields no counted minutes: Yhteensa of the division is
    // 0, while Kontakti still holds the raw minutes M.
    if (t.EiTyota) {
      tyyppi->SetOheisTyoKerroin(MurtoEmpty());
      tyyppi->SetOpetusTyoKerroin(MurtoEmpty());
    }
    S.Kurssit[0]->SetKurssiTyyppi(tyyppi);
    if (t.Vanhentunut) {
      S.Ryhmat[0]->SetVoimassaoloAlk(SijoitusKoulu::Maanantai);
      S.Ryhmat[0]->SetVoimassaoloLop(SijoitusKoulu::Maanantai + 1);
    }
    TPalkki* p = S.Palkki(S.Ryhmat[0], 2, S.J1);
    // The expected value comes from the school's own bar computation, as whole minutes that
    // compare exactly with the division. It must be positive also in the case without counted
    // minutes, or the comparisons below would hold for an empty chain too.
    const int M = TuntimaaraMinuutit(S.K->LaskePalkinTyomaaraMinuutit(p, true, S.J1, false));
    ASSERT_GT(M, 0);
    TVakriCustomTuntimaaratTuloste r;
    r.SetKoulu(S.K);
    r.SetJaksoJarj(S.JJ);
    // Zero leaves the report without a query date. The expired group ends on Monday + 1, so a
    // query on Monday + 30 falls 29 days after its end.
    r.SetHakuPvm(t.Vanhentunut ? SijoitusKoulu::Maanantai + 30 : 0);
    r.AlustaJaksot();
    auto k = UusiKetju(p, S.Ope0);
    if (t.Vanhentunut) {
      ASSERT_FALSE(k->IsVoimassaoleva(r.HakuPvm()));
    }
    std::unique_ptr<TTuntimaaraJako> jako = r.LaskeVuosiTuntimaara(k.get());
    EXPECT_EQ(jako->Kontakti(), M);
    // The periodised amount follows the counted total when there is one. Without counted minutes
    // it shows the raw M, so it can be above Yhteensa, which is then 0.
    EXPECT_EQ(jako->Jaksotettu(), t.EiTyota ? M : jako->Yhteensa()) << "a periodised bar counts as periodised";
    // The test never places the bar, so the placed share stays at zero here and in the running
    // total below.
    EXPECT_EQ(jako->Sijoitettu(), 0);
    if (t.EiTyota) {
      EXPECT_EQ(jako->Yhteensa(), 0);
    }
    // For the relief this is false: Yhteensa and Jaksotettu of the report must stay 0 and
    // Huojennukset alone equals the division's total.
    const bool yhteensa = !t.Huojennus && !t.EiTyota && !t.Vanhentunut;
    EXPECT_EQ(r.Yhteensa()->Yhteensa(), yhteensa ? jako->Yhteensa() : 0);
    EXPECT_EQ(r.Jaksotettu()->Yhteensa(), yhteensa ? jako->Yhteensa() : 0);
    EXPECT_EQ(r.Sijoitettu()->Yhteensa(), 0);
    EXPECT_EQ(r.Huojennukset()->Yhteensa(), t.Huojennus ? jako->Yhteensa() : 0);
  }
}

// A bar's minutes in one entry of the period list, or over the list for a
// period system; with only the selected period system a bar counts only in
// its own entry, the unperiodised entry included.
TEST(VakriPrintTuntimaaratTest, ABarCountsInItsOwnEntryOfThePeriods) {
  PerusKoulu S;
  TPalkki* jaksossa = S.Palkki(S.Ryhmat[0], 2, S.J1);
  TPalkki* jaksoton = S.Palkki(S.Ryhmat[1], 2, nullptr);
  const double m1 = S.K->LaskePalkinTyomaaraMinuutit(jaksossa, true, S.J1, false);
  const double m0 = S.K->LaskePalkinTyomaaraMinuutit(jaksoton, true, nullptr, false);
  // Both amounts must differ from zero, since several cases below expect 0 and could not be told
  // from a bar that has no minutes.
  ASSERT_GT(m1, 0);
  ASSERT_GT(m0, 0);
  const struct {
    const char* Nimi;
    bool VainValittu;
    TPalkki* Palkki;
    // Null stands for the unperiodised entry, a period for its own entry and JJ for the list as a
    // whole.
    TVakriBaseClass* Kohta;
    double Odotettu;
  } tapaukset[] = {
      {"selected system: periodised bar, unperiodised entry", true, jaksossa, nullptr, 0},
      {"selected system: periodised bar, its period", true, jaksossa, S.J1, m1},
      {"selected system: periodised bar, another period", true, jaksossa, S.J2, 0},
      {"selected system: periodised bar, the system", true, jaksossa, S.JJ, m1},
      {"selected system: unperiodised bar, unperiodised entry", true, jaksoton, nullptr, m0},
      {"selected system: unperiodised bar, a period", true, jaksoton, S.J1, 0},
      {"any system: periodised bar, unperiodised entry", false, jaksossa, nullptr, 0},
      {"any system: periodised bar, the system", false, jaksossa, S.JJ, m1},
      {"any system: unperiodised bar, the system", false, jaksoton, S.JJ, m0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriCustomTuntimaaratTuloste r;
    r.SetKoulu(S.K);
    r.SetJaksoJarj(S.JJ);
    r.SetTulostaVainValittuJjarj(t.VainValittu);
    // Comes after the system is set, because the list is made from it: the null entry, J1 and J2
    // give the count of 3.
    r.AlustaJaksot();
    ASSERT_EQ(r.Jaksot()->Count(), 3) << "the unperiodised entry and both periods";
    EXPECT_DOUBLE_EQ(r.PalkinMinuutit(t.Palkki, t.Kohta), t.Odotettu);
  }
}

// Letters outside A to Z keep their code: "Ä" is 196 and "z" 122, so "Ä" sorts after it. "Äb"
// against "ä" gives -1 because 196 is below 228; if "Ä" were lowered too, the longer text would
// come last and the result would be 1. A text that is a prefix of the other sorts first.
TEST(VakriPrintTuntimaaratTest, OnlyAToZAreLoweredBeforeTheCodeUnitsDecide) {
  const struct {
    const char* A;
    const char* B;
    int Tulos;
  } tapaukset[] = {
      {"abc", "ABD", -1}, {"Zeta", "zeta", 0},  {"Ä", "z", 1},   {"Ä", "Zz", 1},
      {"ab", "abc", -1},  {"a/b", "a b", 1},     {"Äb", "ä", -1}, {"", "a", -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.A) + " vs " + t.B);
    const int v = VertaaTuntimaaraTekstit(QString::fromUtf8(t.A), QString::fromUtf8(t.B));
    // Only the sign counts: a result of -5 becomes 0 - 1 = -1 and one of 7 becomes 1 - 0 = 1.
    EXPECT_EQ((v > 0) - (v < 0), t.Tulos);
  }
}

// Adds nothing to the fixture; it only gives the header tests a suite name of their own.
class TuntimaaraOtsikkoTest : public TuntiRaporttiTest {};

TEST_F(TuntimaaraOtsikkoTest, TheTitleNamesThePayPeriodAndDateAndTheNextRowThePeriods) {
  const QString nimi = QStringLiteral("Tuntimäärät");
  struct Tapaus {
    const char* Nimi;
    QString Kausi;
    int32_t Pvm;
    bool Jarj;
    // Puts a null entry at the front of the chosen periods, which is how the report is told to
    // include the unperiodised hours.
    bool EiJaksoa;
    std::vector<TJakso*> Jaksot;
    QString Otsikko, JaksoRivi;
  };
  const Tapaus tapaukset[] = {
      {"bare caption, no periods, no system", QString(), 0, false, false, {}, nimi, QString()},
      {"pay period and query date", QStringLiteral("Syksy"), SijoitusKoulu::Maanantai, false, false, {},
       nimi + QStringLiteral(": Syksy, 09.09.2024"), QString()},
      {"the query date alone", QString(), SijoitusKoulu::Maanantai, false, false, {},
       nimi + QStringLiteral(", 09.09.2024"), QString()},
      {"no chosen periods: the system's long caption", QString(), 0, true, false, {}, nimi, S.JJ->LongCaption()},
      {"a run of periods is shortened", QString(), 0, true, false, {S.J1, S.J2}, nimi, QStringLiteral("1 - 2")},
      {"the unperiodised entry first", QString(), 0, true, true, {S.J2}, nimi,
       QStringLiteral("Jaksottamattomat, 2")},
      {"the unperiodised entry alone", QString(), 0, true, true, {}, nimi, QStringLiteral("Jaksottamattomat")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* r = Valmista(new TVakriCustomTuntimaaratTuloste());
    r->SetCaption(nimi);
    r->SetPalkkaKausi(t.Kausi);
    r->SetHakuPvm(t.Pvm);
    r->SetJaksoJarj(t.Jarj ? S.JJ : nullptr);
    // Emptied first so that the list holds just the case's entries. They are added in printing
    // order, the null entry before the periods.
    r->TulJaksot()->Clear();
    if (t.EiJaksoa) r->TulJaksot()->Add(nullptr);
    for (TJakso* j : t.Jaksot) r->TulJaksot()->Add(j);
    // The header grid has to exist before the title is written into it.
    r->LuoOtsikkoGrid();
    r->TulostaSivunOtsikko();
    TTulostusGrid* g = r->Taulu()->HeaderGrid();
    EXPECT_EQ(Teksti(g, 0, 0), t.Otsikko);
    EXPECT_EQ(Teksti(g, 2, 0), t.JaksoRivi);
    r->Close();
  }
}

TEST_F(TuntimaaraOtsikkoTest, ASummaryDisablesTheRowOptionsAndReadsOnlyEnabledOnes) {
  for (const bool kooste : {false, true}) {
    SCOPED_TRACE(kooste ? "summary" : "report");
    auto* r = Valmista(new TVakriCustomTuntimaaratTuloste());
    r->SetKoosteTuloste(kooste);
    TInteractionScript script;
    // The callback runs while TauluShowForm below has the dialog open, so it may use the loop's
    // locals by reference.
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& Lomake) -> int {
      TTulostusVakriSivu* s = VakriTulostusSivu(&static_cast<TTulostusValintaForm&>(Lomake));
      for (const char* n : {"VakriTuntimaarat_Tunnisteet", "VakriTuntimaarat_MuutKoulut", "VakriYhteenveto_Tunnisteet"}) {
        SCOPED_TRACE(n);
        TCheckBox* c = s->Chk(QString::fromLatin1(n));
        EXPECT_TRUE(c && c->Enabled()) << "always open";
      }
      for (const char* n : {"VakriTuntimaarat_KTyypit", "VakriTuntimaarat_Allekirjoitus", "VakriTuntimaarat_AMKMoodi",
                            "VakriTuntimaarat_Kontakti", "VakriYhteenveto_KTyypit", "VakriYhteenveto_STyypit"}) {
        SCOPED_TRACE(n);
        TCheckBox* c = s->Chk(QString::fromLatin1(n));
        // An ASSERT macro returns without a value and cannot be used in this callback, which
        // returns an int; hence the recorded failure and the jump to the next name.
        if (!c) {
          ADD_FAILURE() << "no box";
          continue;
        }
        EXPECT_EQ(c->Enabled(), !kooste);
        // Ticked even when disabled, so that the reading below has to tell an enabled box from one
        // that is merely checked.
        c->SetChecked(true);
      }
      return static_cast<int>(mrCancel);
    });
    r->TauluShowForm(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // Read explicitly, since the dialog was answered with cancel. For the report all six options
    // come out true; for the summary the first two are true and the other four false.
    r->LueValintaLomake();
    // Course types and contact hours read the box alone; signatures, the
    // header summaries and the course-type summary only an enabled box.
    EXPECT_TRUE(r->TulostaKurssiTyypit());
    EXPECT_TRUE(r->TulostaKontaktiTunnit());
    EXPECT_EQ(r->TulostaAllekirjoitus(), !kooste);
    EXPECT_EQ(r->AMKMoodi(), !kooste);
    EXPECT_EQ(r->YhteenvetoKurssiTyypit(), !kooste);
    EXPECT_EQ(r->YhteenvetoSijoitusTyypit(), !kooste);
    r->Close();
  }
}

}  // namespace

// Hours by account: the page of one accounting tag (by account or by
// teacher), the tag, teacher and class summaries, and the registry's
// names of the offered tags.
#include "vakri/listreports/VakriPrintTiliRaportit.h"
#include "vakri/listreports/A4RaporttiTesti.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusForm.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/TulostusVakriSivu.h"

namespace {

// 7A's students carry cost centre A, 7B's B; the other task "Kokoukset"
// is booked on A as a whole.
struct TiliKoulu : KetjuKoulu {
  TRyhma* Muu = nullptr;
  TOpettaja* Ope0 = nullptr;
  TOpettaja* Ope1 = nullptr;
  // Students 0 to 11 get cost centre A and billing code X, the rest B and an empty code. Groups
  // that cross that border are what give the shares such as 3/8 in the tests.
  TiliKoulu() {
    K->SetDefaultJaksoJarj(JJ);
    for (size_t i = 0; i < Opp.size(); ++i) {
      Opp[i]->SetKustannusPaikka(i < 12 ? QStringLiteral("A") : QStringLiteral("B"));
      Opp[i]->SetLaskutunniste2(i < 12 ? QStringLiteral("X") : QString());
    }
    Muu = K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("Kokoukset"), QString());
    Muu->SetKustannusPaikka(QStringLiteral("A"));
    Ope0 = static_cast<TOpettaja*>(Ope[0]);
    Ope1 = static_cast<TOpettaja*>(Ope[1]);
    K->HandleChanges();
  }
  // Gives the group a course type whose name and account code are both Tunnus. It leaves
  // HandleChanges to the next Palkki call, so book accounts before chains, as the tests do.
  void Tili(TRyhma* Ryhma, const char* Tunnus) {
    TKurssiTyyppi* kt = K->CreateKurssityyppi(QString::fromUtf8(Tunnus));
    kt->SetTiliTunnus(QString::fromUtf8(Tunnus));
    Ryhma->SetKurssiTyyppi(kt);
  }
  // A null Jakso makes the chain unperiodised. All teachers are added before the single
  // HandleChanges, so the changes are handled with the chain complete.
  TPalkki* Palkki(TRyhma* Ryhma, int Vvt, TJakso* Jakso, std::initializer_list<TResurssi*> Kenelle) {
    TPalkki* p = Ketju({Ryhma}, SkMurto(Vvt), Jakso);
    for (TResurssi* r : Kenelle) p->AddResurssi(r);
    K->HandleChanges();
    return p;
  }
  double Minuutit(TPalkki* p, TJakso* j) { return K->LaskePalkinTyomaaraMinuutit(p, true, j, false); }
};

class VakriPrintTiliRaportitTest : public TA4RaporttiTesti {
 protected:
  void SetUp() override {
    TA4RaporttiTesti::SetUp();
  }
  // The report with its print table, as the page loop starts it.
  template <class R>
  R* Uusi(TiliKoulu& S, const std::function<void(R&)>& Aseta = {}) {
    auto* r = new R();
    r->SetKoulu(S.K);
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    r->SetJaksoJarj(S.JJ);
    r->FMuutKoulut = false;
    // Comes before AlustaJaksot so that periods chosen in Aseta, such as a null entry in
    // TulJaksot, are in place when the periods are set up.
    if (Aseta) Aseta(*r);
    r->AlustaJaksot();
    return r;
  }
  // The first tag page of a tag report.
  template <class R>
  R* TagiSivu(TiliKoulu& S, const QStringList& Tagit, const std::function<void(R&)>& Aseta = {}) {
    // Aseta picks the tag part first, then the tags are added, and SeuraavaSivu moves on to the
    // first of them. With several tags just that first page would be printed.
    R* r = Uusi<R>(S, Aseta);
    for (const QString& t : Tagit) r->Laskutunnisteet()->Add(t);
    EXPECT_TRUE(r->SeuraavaSivu());
    r->LuoOtsikkoGrid();
    // Printed before KatkaiseTunniste: the tag page test expects the whole "A\t Hallinto" in the
    // header, while the students carry plain "A".
    r->TulostaSivunOtsikko();
    r->LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
    r->LuoAlatunnisteGrid();
    r->KatkaiseTunniste();
    r->TulostaRunko();
    return r;
  }
  // A summary's one page.
  template <class R>
  R* Kooste(TiliKoulu& S, const std::function<void(R&)>& Aseta) {
    // There is no page stepping here, so Aseta itself has to supply the tags or the collected
    // objects that become the rows.
    R* r = Uusi<R>(S, Aseta);
    r->LuoOtsikkoGrid();
    r->TulostaSivunOtsikko();
    r->LuoPaaGrid(TSpecialRules{LiftFooter});
    r->LuoAlatunnisteGrid();
    r->TulostaRunko();
    return r;
  }
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g ? g->FindCell(r, c, 0) : nullptr;
    return s ? s->Text() : QString();
  }
  static QStringList Rivi(TTulostusGrid* g, int r) {
    QStringList l;
    for (int c = 0; g && c < g->ColCount(); ++c) l << Teksti(g, r, c).trimmed();
    while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
  }
  // One text per row, so whole pages can be compared at once. A sum row with a blank first cell
  // starts with a bar, and a spacer row becomes an empty string.
  static QStringList Rivit(TTulostusGrid* g) {
    QStringList l;
    for (int r = 0; g && r < g->RowCount(); ++r) l << Rivi(g, r).join(QLatin1Char('|'));
    return l;
  }
  static QString Min(double m) { return MinuutitToStr(TuntimaaraMinuutit(m), true); }

  TInteractionScript script;
};

// Two teachers' chains on T100 must meet on one account row, while the two groups without an
// account meet on "Lähiopetus". The other task has its own block below and is added in the grand
// total, not in the accounts' sum.
TEST_F(VakriPrintTiliRaportitTest, ATagPageListsAccountsThenOtherTasksAndTheirTotals) {
  TiliKoulu S;
  S.Tili(S.Ryhmat[0], "T100");
  TPalkki* t100 = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope0});
  TPalkki* lahi = S.Palkki(S.Ryhmat[1], 1, S.J2, {S.Ope0});
  TPalkki* muu = S.Palkki(S.Muu, 1, S.J1, {S.Ope0});
  TPalkki* toinen = S.Palkki(S.Ryhmat[0], 1, S.J2, {S.Ope1});
  // Group 3 has three of its eight students on A.
  TPalkki* osa = S.Palkki(S.Ryhmat[3], 1, S.J1, {S.Ope1});
  auto* r = TagiSivu<TVakriTiliRaporttiTuloste>(S, {QStringLiteral("A\t Hallinto")},
                                                [](TVakriTiliRaporttiTuloste& x) {
                                                  x.SetLaskutunnisteOsat(TVakriLaskuTunnisteet{kp});
                                                });
  const double a1 = S.Minuutit(t100, S.J1), a2 = S.Minuutit(toinen, S.J2), l2 = S.Minuutit(lahi, S.J2);
  const double m1 = S.Minuutit(muu, S.J1);
  // The whole chain is converted to minutes first and the share taken after: a chain of 800
  // minutes would give tag A 300.
  const double g3 = TuntimaaraMinuutit(S.Minuutit(osa, S.J1)) * 3.0 / 8.0;
  const QStringList odotettu = {
      QStringLiteral("Erittely|1|2|Yhteensä"),
      QStringLiteral("Lähiopetus|%1|%2|%3").arg(Min(g3), Min(l2), Min(g3 + l2)),
      QStringLiteral("T100|%1|%2|%3").arg(Min(a1), Min(a2), Min(a1 + a2)),
      QStringLiteral("|%1|%2|%3").arg(Min(a1 + g3), Min(a2 + l2), Min(a1 + a2 + g3 + l2)),
      QString(),
      QStringLiteral("Muut tehtävät"),
  };
  const QStringList rivit = Rivit(r->MainGrid());
  // Nine rows: headings, two accounts, their sum, spacer, block title, Kokoukset, spacer, grand
  // total. Fatal, because the fixed indexes below would run past a shorter list.
  ASSERT_EQ(rivit.size(), 9) << rivit.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < odotettu.size(); ++i) EXPECT_EQ(rivit[i], odotettu[i]) << i;
  // A block of one row has no sum row; the spacer comes before the total.
  EXPECT_TRUE(rivit[6].contains(QStringLiteral("Kokoukset"))) << rivit[6].toStdString();
  // QString::arg fills both %1 places, so the row total must equal the period 1 figure; the task
  // has no hours in period 2.
  EXPECT_TRUE(rivit[6].endsWith(QStringLiteral("|%1|%2|%1").arg(Min(m1), Min(0)))) << rivit[6].toStdString();
  EXPECT_EQ(rivit[7], QString());
  EXPECT_EQ(rivit[8], QStringLiteral("Yhteensä|%1|%2|%3")
                          .arg(Min(a1 + g3 + m1), Min(a2 + l2), Min(a1 + a2 + g3 + l2 + m1)));
  // Zero cells are grey, the header shows the whole entry and the part.
  EXPECT_EQ(r->MainGrid()->FindCell(6, 2, 0)->Font()->Color(), ColorToRGB(clGrayText));
  EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 3, 0), QStringLiteral("A\t Hallinto"));
  EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 2, 1), QStringLiteral("Kustannuspaikka"));
  r->Close();
}

// The rows are teachers here: Ope0's teaching in period 1 and other task in period 2 share one
// row, with no separate block for other tasks. The total row adds both teachers by period.
TEST_F(VakriPrintTiliRaportitTest, ByTeacherEveryChainGoesOnTheTeachersRow) {
  TiliKoulu S;
  S.Tili(S.Ryhmat[0], "T100");
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope0});
  TPalkki* m = S.Palkki(S.Muu, 1, S.J2, {S.Ope0});
  TPalkki* b = S.Palkki(S.Ryhmat[1], 1, S.J2, {S.Ope1});
  auto* r = TagiSivu<TVakriTiliRaporttiOptTuloste>(S, {QStringLiteral("A")}, [](TVakriTiliRaporttiOptTuloste& x) {
    x.SetLaskutunnisteOsat(TVakriLaskuTunnisteet{kp});
  });
  const double a1 = S.Minuutit(a, S.J1), m2 = S.Minuutit(m, S.J2), b2 = S.Minuutit(b, S.J2);
  EXPECT_EQ(Rivit(r->MainGrid()),
            (QStringList{QStringLiteral("Opettaja|1|2|Yhteensä"),
                         QStringLiteral("%1|%2|%3|%4").arg(S.Ope0->LongCaption(), Min(a1), Min(m2), Min(a1 + m2)),
                         QStringLiteral("%1|%2|%3|%4").arg(S.Ope1->LongCaption(), Min(0), Min(b2), Min(b2)),
                         QStringLiteral("Yhteensä|%1|%2|%3").arg(Min(a1), Min(m2 + b2), Min(a1 + m2 + b2))}));
  r->Close();
}

// Where the unperiodised minutes go, and that the total counts them once.
TEST_F(VakriPrintTiliRaportitTest, TheUnperiodisedEntryHasItsColumnOrJoinsTheFirstPeriod) {
  // VainJaksoton chooses the null period alone; otherwise the unperiodised entry is shown beside
  // the school's periods. Jaksolle moves its minutes to the first period, which changes nothing
  // when no real period is chosen.
  struct Tapaus {
    const char* Nimi;
    bool VainJaksoton;
    bool Jaksolle;
    QStringList Otsikot;
  } tapaukset[] = {
      {"first period", false, true, {"1", "2", "Yhteensä"}},
      {"own column", false, false, {"Jaksottamatta", "1", "2", "Yhteensä"}},
      {"alone, into the first period", true, true, {"Jaksottamatta", "Yhteensä"}},
      {"alone", true, false, {"Jaksottamatta", "Yhteensä"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TiliKoulu S;
    TPalkki* u = S.Palkki(S.Ryhmat[1], 1, nullptr, {S.Ope0});
    TPalkki* p = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope0});
    auto* r = TagiSivu<TVakriTiliRaporttiTuloste>(S, {QStringLiteral("A")}, [&](TVakriTiliRaporttiTuloste& x) {
      x.SetLaskutunnisteOsat(TVakriLaskuTunnisteet{kp});
      x.FJaksottamattomatJaksolle = t.Jaksolle;
      if (t.VainJaksoton)
        x.TulJaksot()->Add(nullptr);
      else
        x.SetNaytaMyosJaksottamaton(true);
    });
    const double um = S.Minuutit(u, nullptr), pm = S.Minuutit(p, S.J1);
    // With zero minutes the checks below could pass even if the unperiodised chain were lost or
    // counted twice.
    ASSERT_GT(um, 0);
    QStringList otsikot = {QStringLiteral("Erittely")};
    for (const QString& o : t.Otsikot) otsikot << o;
    const QStringList rivi = Rivi(r->MainGrid(), 1);
    EXPECT_EQ(Rivi(r->MainGrid(), 0), otsikot);
    ASSERT_EQ(rivi.size(), otsikot.size());
    // The period 1 chain stays out altogether here, whatever Jaksolle says. With um = 60 the row
    // reads 60 and 60; a total of 120 would mean the minutes were counted twice.
    if (t.VainJaksoton) {
      EXPECT_EQ(rivi, (QStringList{QStringLiteral("Lähiopetus"), Min(um), Min(um)})) << "counted once";
    } else if (t.Jaksolle) {
      // With um = 60 and pm = 120 the columns hold 180, 0 and 180.
      EXPECT_EQ(rivi, (QStringList{QStringLiteral("Lähiopetus"), Min(um + pm), Min(0), Min(um + pm)}));
    } else {
      // With the same figures: 60, 120, 0 and 180.
      EXPECT_EQ(rivi, (QStringList{QStringLiteral("Lähiopetus"), Min(um), Min(pm), Min(0), Min(um + pm)}));
    }
    r->Close();
  }
}

// New accounts stand between contact teaching and other tasks in code-unit
// order; a block of one row has no sum row, two rows get the total at once.
TEST_F(VakriPrintTiliRaportitTest, TheTagSummaryOrdersItsAccountColumns) {
  for (const QStringList& tagit : {QStringList{QStringLiteral("A")}, QStringList{QStringLiteral("A"), QStringLiteral("B")}}) {
    SCOPED_TRACE(tagit.join(QLatin1Char(',')).toStdString());
    TiliKoulu S;
    // The accounts are not created in the order expected below. By code unit "B" and "T" come
    // before "a", so a200 is last, where a sort that ignores case would put it first.
    S.Tili(S.Ryhmat[0], "a200");
    S.Tili(S.Ryhmat[1], "T100");
    S.Tili(S.Ryhmat[3], "B300");
    TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, {S.Ope0});
    TPalkki* t = S.Palkki(S.Ryhmat[1], 1, S.J2, {S.Ope0});
    // Group 3: three students on A, five on B.
    TPalkki* b = S.Palkki(S.Ryhmat[3], 1, S.J1, {S.Ope1});
    TPalkki* m = S.Palkki(S.Muu, 1, S.J2, {S.Ope1});
    auto* r = Kooste<TVakriTiliRaporttiKpKoosteTuloste>(S, [&](TVakriTiliRaporttiKpKoosteTuloste& x) {
      x.SetLaskutunnisteOsat(TVakriLaskuTunnisteet{kp});
      for (const QString& g : tagit) x.Laskutunnisteet()->Add(g);
    });
    // Converts the whole chain before any share is taken, so bm * 3 / 8 and bm * 5 / 8 add up to
    // bm: 80 splits into 30 and 50.
    auto M = [&](TPalkki* p, TJakso* j) { return static_cast<double>(TuntimaaraMinuutit(S.Minuutit(p, j))); };
    const double am = M(a, S.J1), tm = M(t, S.J2), bm = M(b, S.J1), mm = M(m, S.J2);
    const QStringList rivit = Rivit(r->MainGrid());
    ASSERT_GE(rivit.size(), 2);
    EXPECT_EQ(rivit[0], QStringLiteral("Kustannuspaikka|Lähiopetus|B300|T100|a200|Muut tehtävät|Yhteensä"));
    EXPECT_EQ(rivit[1], QStringLiteral("A|%1|%2|%3|%4|%5|%6")
                            .arg(Min(0), Min(bm * 3 / 8), Min(tm), Min(am), Min(mm), Min(am + tm + bm * 3 / 8 + mm)));
    if (tagit.size() == 1) {
      EXPECT_EQ(rivit.size(), 2) << "one row: no total";
    } else {
      ASSERT_EQ(rivit.size(), 4);
      // The total repeats %2 since B's sole hours are five eighths of the B300 chain.
      EXPECT_EQ(rivit[2], QStringLiteral("B|%1|%2|%3|%4|%5|%2").arg(Min(0), Min(bm * 5 / 8), Min(0), Min(0), Min(0)));
      // Just the first two figures are compared: the 3/8 and 5/8 of B300 must come back to the
      // whole bm.
      EXPECT_TRUE(rivit[3].startsWith(QStringLiteral("Yhteensä|%1|%2|").arg(Min(0), Min(bm))))
          << rivit[3].toStdString();
    }
    r->Close();
  }
}

// The teacher summary counts a chain whole, the class summary by the
// class's share of the chain's students.
TEST_F(VakriPrintTiliRaportitTest, TheObjectSummariesWeighClassesByTheirStudents) {
  TiliKoulu S;
  S.Tili(S.Ryhmat[2], "T100");
  // Group 2: students 6..13, six of 7A and two of 7B.
  TPalkki* p = S.Palkki(S.Ryhmat[2], 2, S.J1, {S.Ope0});
  const double v = TuntimaaraMinuutit(S.Minuutit(p, S.J1));
  ASSERT_GT(v, 0);
  struct Tapaus {
    TVakriBaseClass* Olio;
    bool Luokka;
    // 6 of 8 students make 0.75 and 2 of 8 make 0.25; the teacher's row takes the chain whole.
    double Kerroin;
  } tapaukset[] = {{S.Ope0, false, 1.0}, {S.Lk7A, true, 0.75}, {S.Lk7B, true, 0.25}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Olio->LongCaption().toStdString());
    // Typed on the common base so that both reports can use it. KeraaTulostettavat runs before the
    // local list goes out of scope.
    auto aseta = [&](TVakriTiliRaporttiKoosteTuloste& x) {
      TSafeTList l;
      l.Add(t.Olio);
      x.SetRastitetut(&l);
      x.KeraaTulostettavat();
    };
    // The two branches give pointers to sibling classes, and the conditional operator needs one of
    // them cast to the base to find a common type.
    TVakriTiliRaporttiKoosteTuloste* r =
        t.Luokka ? static_cast<TVakriTiliRaporttiKoosteTuloste*>(
                       Kooste<TVakriTiliRaporttiLkKoosteTuloste>(S, [&](TVakriTiliRaporttiLkKoosteTuloste& x) { aseta(x); }))
                 : Kooste<TVakriTiliRaporttiOptKoosteTuloste>(S, [&](TVakriTiliRaporttiOptKoosteTuloste& x) { aseta(x); });
    EXPECT_EQ(Rivit(r->MainGrid()),
              (QStringList{QStringLiteral("%1|Lähiopetus|T100|Muut tehtävät|Yhteensä")
                               .arg(t.Luokka ? QStringLiteral("Luokka") : QStringLiteral("Opettaja")),
                           QStringLiteral("%1|%2|%3|%2|%3").arg(t.Olio->LongCaption(), Min(0), Min(v * t.Kerroin))}));
    r->Close();
  }
}

// The offered tags of the chosen part, with the registry's names where it
// knows them.
class TiliRaporttiNimetTest : public VakriPrintTiliRaportitTest {
 protected:
  // Stands up a registry server with cards and a search, connects a client to it and publishes
  // that client through SetSelkarTalk. The card store comes first because the search is installed
  // on it.
  void SetUp() override {
    VakriPrintTiliRaportitTest::SetUp();
    const int portti = FReg.StartTcp();
    FReg.SetReply("EVNT", "ok");
    FStore = &TFakeCardStore::Install(FReg);
    fakesearch::Install(FReg, *FStore);
    // Cost centres: field 1 passive, 2 name, 3 code; billing codes: 2 code,
    // 3 name, 6-8 the identifiers a code serves.
    FStore->Put("kustalueet", 1, {{2, "Hallinto"}, {3, "A"}});
    // Passive, so the search must skip it and B is offered without a name.
    FStore->Put("kustalueet", 2, {{1, "1"}, {2, "Vanha"}, {3, "B"}});
    FStore->Put("laskutunnisteet", 1, {{2, "X"}, {3, "Yleinen"}, {7, "1"}});
    // Same code X as card 1 but serving another identifier, field 6 instead of 7. The search of
    // tab index 2 asks for field 7 or a card with none of the three, so "Vain ykkonen" must not
    // appear.
    FStore->Put("laskutunnisteet", 2, {{2, "X"}, {3, "Vain ykkonen"}, {6, "1"}});
    savetest::UseRegisters(FKannat, {"kustalueet", "laskutunnisteet"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FSelkar->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    SetSelkarTalk(FSelkar.get());
  }
  void TearDown() override {
    // Unpublish before destroying, or the published pointer would be left dangling; the client
    // goes before the server it is connected to.
    SetSelkarTalk(nullptr);
    FSelkar.reset();
    FReg.Stop();
  }
  TFakeRegistryServer FReg;
  TFakeCardStore* FStore = nullptr;
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
};

TEST_F(TiliRaporttiNimetTest, TheNamesComeFromTheRegistersSearchOfTheChosenPart) {
  struct Tapaus {
    int Tabi;
    QStringList Rivit;
    const char* Haku;  // register|line|expression, empty: no search
  } tapaukset[] = {
      {0, {"A\t Hallinto", "B"}, "kustalueet|(K3=\"A\" OR K3=\"B\") AND #K1=%B0%|K3+\"<|>\"+K2"},
      {2, {"X\t Yleinen"},
       "laskutunnisteet|(K2=\"X\") AND ((K6=%B0% AND K7=%B0% AND K8=%B0%) OR K7=%B1%) AND #K1=%B0%|K2+\"<|>\"+K3"},
      {4, {}, ""},
  };
  TiliKoulu S;
  S.Palkki(S.Ryhmat[2], 2, S.J1, {S.Ope0});
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Tabi);
    auto* r = new TVakriTiliRaporttiTuloste();
    r->SetKoulu(S.K);
    r->SetJaksoJarj(S.JJ);
    // The handler runs inside Tulosta below, when the dialog opens, so it has to be registered
    // first.
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
      auto& f = static_cast<TTulostusValintaForm&>(lomake);
      // Drops the requests recorded so far, so the count below covers the tab change and the
      // refill; together they may make one search.
      FReg.ClearRequests();
      f.TulostettavatTab->SetTabIndex(t.Tabi);
      r->TaytaTulostettavat();
      QStringList rivit;
      for (int i = 0; i < f.Lista->Count(); ++i) {
        rivit << f.Lista->Items()->Strings(i);
        EXPECT_FALSE(f.Lista->Checked(i));
      }
      EXPECT_EQ(rivit, t.Rivit);
      EXPECT_EQ(f.OtsikkoTxt->Text(), QStringLiteral("Tiliraportti"));
      // Cancelled, so the report needs none of the printer and table setup that Uusi does.
      return static_cast<int>(mrCancel);
    });
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    const auto haut = FReg.RequestsFor("HAE ");
    if (QByteArray(t.Haku).isEmpty()) {
      EXPECT_TRUE(haut.empty());
      continue;
    }
    ASSERT_EQ(haut.size(), 1u);
    const auto p = fakeserver::ParseParams(haut[0].Payload);
    // Compared as one joined string, not split at the bars, because the field expression itself
    // contains "<|>".
    EXPECT_EQ(p.TextAt(0) + QLatin1Char('|') + p.TextAt(1) + QLatin1Char('|') + p.TextAt(2), QString::fromUtf8(t.Haku));
  }
}

}  // namespace

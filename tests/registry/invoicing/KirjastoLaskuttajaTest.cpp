// The library-loan invoicer against the fake registry server: which loans
// are due in a billing period, to whom they are billed, and the billed-on
// dates it writes onto the library cards (as the fake's save recording
// shows them) — only for invoices that were saved.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/invoicing/KirjastoLaskuttaja.h"
#include "registry/invoicing/LaskuFrm.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "registry/national/SiirtoTestSupport.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"

namespace {

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;
using fakeserver::FakeMulti;
using fakeserver::FakePvm;
using laskutest::TLaskunKentat;

const QString kKirjasto = QStringLiteral("kirjasto");

// A date of 2026 as the cards store it; 0 leaves it empty.
QByteArray KirjastoPvm(int M, int D) {
  return M == 0 ? QByteArray() : FakePvm(2026, static_cast<unsigned>(M), static_cast<unsigned>(D));
}

class KirjastoLaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryLaskutus(FServer); }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // A run over the library cards Kortit, the billing period starting on
  // that day of 2026 (month 0: left empty); the invoices it saved.
  std::vector<TLaskunKentat> Aja(const std::vector<int32_t>& Kortit, int M = 0, int D = 0) {
    const int32_t ennen = SuurinLasku();
    Isanta.Valitut = Kortit;
    TKirjastoLaskuttaja l;
    l.SetRekRuutu(&Isanta);
    l.SetLaskutusKanta(FKannat.FindRekByName(kKirjasto));
    l.LuoForm(nullptr);
    if (M > 0) l.EditLaskuAlkuPvm()->SetData(DateToPvmRaw(EncodeDate(2026, M, D)));
    l.OkClick();
    return Laskut(ennen);
  }
  // Expects the closing messages of a run: the zero-sum warning when there
  // were Nollia of them, then the count of the saved invoices or, when none
  // was saved, that nothing was made.
  void OdotaLoppu(bool Laskuja, int Nollia = 0) {
    if (Nollia > 0) Script.ExpectMessage(QString::number(Nollia) + QStringLiteral(" laskua ei tehty"), IDOK);
    if (Laskuja)
      OdotaYhteenveto();
    else
      Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
  }
  // The invoice whose person link (10 student, 55 teacher) is Kortti.
  static const TLaskunKentat* Laskulle(const std::vector<TLaskunKentat>& Laskut, int32_t Kentta, int32_t Kortti) {
    for (const TLaskunKentat& k : Laskut)
      if (const auto it = k.find(Kentta); it != k.end() && VarRawToInt(it->second) == Kortti) return &k;
    return nullptr;
  }
  QByteArray Kentta(int32_t Kortti, int32_t Nro) { return Store().Field(kKirjasto, Kortti, Nro); }

  // Today is 16 November 2026.
  siirtotest::TSiirtoKello Kello{EncodeDate(2026, 11, 16) + 0.4};
  const QByteArray Tanaan = KirjastoPvm(11, 16);
  laskutest::TIsanta Isanta;
};

// A class set's loans for a period starting 1 August and for none: a loan
// never billed is billed, one of another type never; one billed in January
// is billed again while out but not once returned before the period; one
// billed in the period is not; without a period start nothing billed
// before is billed again. The billed rows get today's date, the others keep
// theirs, in one save of field 210.
TEST_F(KirjastoLaskuttajaTest, TheDueRowsOfAClassSetAreBilledAndStamped) {
  const struct {
    const char* Kuvaus;
    int M, D;
    std::vector<std::pair<int32_t, double>> Laskut;  // student and sum
    QList<QByteArray> Pvmt;                            // field 210 afterwards
  } tapaukset[] = {
      {"period from 1 August",
       8,
       1,
       {{1, 10}, {4, 18}},
       {Tanaan, {}, KirjastoPvm(1, 10), Tanaan, KirjastoPvm(9, 1)}},
      {"no period start", 0, 0, {{1, 10}}, {Tanaan, {}, KirjastoPvm(1, 10), KirjastoPvm(1, 10), KirjastoPvm(9, 1)}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // Rows: never billed; another type; billed in January and returned in
    // May; billed in January and still out (no price of its own: the
    // item's 18); billed in September.
    Store().Put(kKirjasto, 11,
                {{2, "Luokkasarja"},
                 {28, "18,00"},
                 {173, Linkki(1)},
                 {200, LinkkiRivit({1, 2, 1, 1, 1})},
                 {201, LinkkiRivit({1, 2, 3, 4, 5})},
                 {203, FakeMulti({KirjastoPvm(8, 20), KirjastoPvm(8, 20), KirjastoPvm(1, 5), KirjastoPvm(1, 5),
                                  KirjastoPvm(8, 20)})},
                 {205, FakeMulti({{}, {}, KirjastoPvm(5, 1)})},
                 {209, FakeMulti({"10", "10", "10", {}, "10"})},
                 {210, FakeMulti({{}, {}, KirjastoPvm(1, 10), KirjastoPvm(1, 10), KirjastoPvm(9, 1)})}});
    FServer.ClearRequests();
    OdotaLoppu(true);
    const std::vector<TLaskunKentat> laskut = Aja({11}, t.M, t.D);
    ASSERT_EQ(laskut.size(), t.Laskut.size());
    for (const auto& [oppilas, summa] : t.Laskut) {
      SCOPED_TRACE(oppilas);
      const TLaskunKentat* k = Laskulle(laskut, 10, oppilas);
      ASSERT_TRUE(k);
      EXPECT_EQ(Summat(*k, 301), std::vector<double>{summa});
      EXPECT_EQ(Tekstit(*k, 302), QStringList{QStringLiteral("Luokkasarja")});
      EXPECT_EQ(TLinkMulti::ToArray(k->at(306)), TIntegerArray{1});
      EXPECT_DOUBLE_EQ(D(*k, 40), summa);
    }
    EXPECT_EQ(Kentta(11, 210), FakeMulti(t.Pvmt));
    // One save per saved invoice: the rows' dates and the card's billing date.
    const std::vector<laskutest::TTallennus> merkit = Tallennukset("kirjasto");
    ASSERT_EQ(merkit.size(), 2 * t.Laskut.size());
    for (size_t i = 0; i < merkit.size(); ++i) {
      const laskutest::TTallennus& m = merkit[i];
      EXPECT_EQ(m.Kortti, 11);
      EXPECT_EQ(m.Kentta, i % 2 == 0 ? 210 : 58);
      EXPECT_EQ(m.Vanha, QByteArray("IGNORE"));
    }
    EXPECT_EQ(Kentta(11, 58), Tanaan) << "the billed card is dated";
  }
}

// A single loan started 15 August and billed 1 September is not billed
// again in a period from 1 August, but in one from 1 October; one started
// after its last billing is billed; without a period start, a loan never
// billed is billed and one billed before only when it started after that.
TEST_F(KirjastoLaskuttajaTest, ASingleLoanIsBilledOncePerPeriod) {
  const struct {
    int AlkuM, AlkuD, LaskM, LaskD, KausiM, KausiD;
    bool Laskutetaan;
  } tapaukset[] = {
      {8, 15, 9, 1, 8, 1, false}, {8, 15, 9, 1, 10, 1, true}, {9, 5, 9, 1, 8, 1, true},
      {8, 15, 0, 0, 0, 0, true},  {8, 15, 9, 1, 0, 0, false}, {9, 5, 9, 1, 0, 0, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "lent " << t.AlkuD << "." << t.AlkuM << ", billed " << t.LaskD << "."
                                    << t.LaskM << ", period from " << t.KausiD << "." << t.KausiM);
    std::map<int32_t, QByteArray> kortti = {
        {2, "Kirja"}, {28, "25,00"}, {51, Linkki(1)}, {55, KirjastoPvm(t.AlkuM, t.AlkuD)}, {173, Linkki(1)}};
    if (t.LaskM > 0) kortti[58] = KirjastoPvm(t.LaskM, t.LaskD);
    Store().Put(kKirjasto, 21, kortti);
    const QByteArray ennen = Kentta(21, 58);
    FServer.ClearRequests();
    OdotaLoppu(t.Laskutetaan);
    const std::vector<TLaskunKentat> laskut = Aja({21}, t.KausiM, t.KausiD);
    if (!t.Laskutetaan) {
      EXPECT_TRUE(laskut.empty());
      EXPECT_EQ(Kentta(21, 58), ennen);
      EXPECT_TRUE(Tallennukset("kirjasto").empty());
      continue;
    }
    ASSERT_EQ(laskut.size(), 1u);
    const TLaskunKentat& k = laskut[0];
    EXPECT_EQ(VarRawToInt(k.at(10)), 1);
    EXPECT_EQ(Summat(k, 301), std::vector<double>{25});
    EXPECT_EQ(Tekstit(k, 302), QStringList{QStringLiteral("Kirja")});
    EXPECT_EQ(T(k, 15), QStringLiteral("Aalto Aino"));
    EXPECT_EQ(Kentta(21, 58), Tanaan);
    const std::vector<laskutest::TTallennus> merkit = Tallennukset("kirjasto");
    ASSERT_EQ(merkit.size(), 1u);
    EXPECT_EQ(merkit[0].Kortti, 21);
    EXPECT_EQ(merkit[0].Kentta, 58);
    EXPECT_EQ(merkit[0].Vanha, QByteArray("IGNORE"));
  }
}

// Who pays: a loan without a borrower and a teacher's loan with no price
// are not billed; a teacher's priced loan goes to the teacher, a loan of
// both to the student; a student's two loans on two cards make one
// invoice with two rows (one of 0) and both cards are stamped.
TEST_F(KirjastoLaskuttajaTest, LoansAreBilledToTheirBorrowers) {
  const struct {
    const char* Kuvaus;
    std::map<int32_t, std::map<int32_t, QByteArray>> Kortit;
    int32_t Kentta, Kortti;  // the invoice's person link, 0 when none
    std::vector<double> Rivit;
  } tapaukset[] = {
      {"no borrower", {{31, {{2, "Hylly"}, {28, "10"}}}}, 0, 0, {}},
      {"a teacher's loan with no price", {{31, {{2, "Opas"}, {50, Linkki(2)}}}}, 0, 0, {}},
      {"a teacher's loan", {{31, {{2, "Opas"}, {28, "20"}, {50, Linkki(2)}}}}, 55, 2, {20}},
      {"a student's and a teacher's loan", {{31, {{2, "Opas"}, {28, "20"}, {50, Linkki(2)}, {51, Linkki(3)}}}},
       10, 3, {20}},
      {"a student's two loans",
       {{31, {{2, "Ilmainen"}, {51, Linkki(3)}}}, {32, {{2, "Sanakirja"}, {28, "12,50"}, {51, Linkki(3)}}}},
       10, 3, {0, 12.5}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    std::vector<int32_t> kortit;
    for (const auto& [n, kentat] : t.Kortit) {
      Store().Put(kKirjasto, n, kentat);
      kortit.push_back(n);
    }
    OdotaLoppu(t.Kentta > 0);
    const std::vector<TLaskunKentat> laskut = Aja(kortit, 8, 1);
    const std::vector<TFakeLaskutus::TEsiTarkistus> tarkistukset = FServer.State<TFakeLaskutus>().EsiTarkistukset();
    ASSERT_FALSE(tarkistukset.empty());
    EXPECT_EQ(tarkistukset.back().Kortit, QList<int32_t>(kortit.begin(), kortit.end())) << "the library cards checked";
    if (t.Kentta == 0) {
      EXPECT_TRUE(laskut.empty());
      for (int32_t n : kortit) EXPECT_TRUE(Kentta(n, 58).isEmpty());
      continue;
    }
    ASSERT_EQ(laskut.size(), 1u);
    const TLaskunKentat& k = laskut[0];
    EXPECT_EQ(VarRawToInt(k.at(t.Kentta)), t.Kortti);
    EXPECT_FALSE(k.count(t.Kentta == 10 ? 55 : 10)) << "one person link";
    EXPECT_EQ(Summat(k, 301), t.Rivit);
    for (int32_t n : kortit) EXPECT_EQ(Kentta(n, 58), Tanaan) << n;
  }
}

// A borrower whose sum is 0, or whose invoice the server refuses, keeps
// their loans unbilled: neither a single loan nor a class-set row is
// stamped, and the next run bills them.
TEST_F(KirjastoLaskuttajaTest, OnlyTheLoansOfSavedInvoicesAreStamped) {
  {
    SCOPED_TRACE("sum 0");
    Store().Put(kKirjasto, 41, {{2, "Ilmainen"}, {51, Linkki(3)}});
    Store().Put(kKirjasto, 42,
                {{2, "Luokkasarja"},
                 {200, LinkkiRivit({1, 1})},
                 {201, LinkkiRivit({3, 4})},
                 {203, FakeMulti({KirjastoPvm(8, 20), KirjastoPvm(8, 20)})},
                 {209, FakeMulti({{}, "10"})}});
    OdotaLoppu(true, 1);
    const std::vector<TLaskunKentat> laskut = Aja({41, 42}, 8, 1);
    ASSERT_EQ(laskut.size(), 1u);
    EXPECT_EQ(VarRawToInt(laskut[0].at(10)), 4);
    EXPECT_TRUE(Kentta(41, 58).isEmpty());
    EXPECT_EQ(Kentta(42, 210), FakeMulti({{}, Tanaan}));
  }
  {
    SCOPED_TRACE("refused");
    Store().Put(kKirjasto, 43, {{2, "Kirja"}, {28, "15"}, {51, Linkki(1)}, {55, KirjastoPvm(9, 1)}});
    FServer.ClearRequests();
    FServer.State<TFakeSaveStore>().RefuseNextSave({QStringLiteral("Levy täynnä")});
    Script.ExpectMessage(QStringLiteral("Laskua ei voitu tallentaa:\nAalto Aino: Levy täynnä"), IDOK);
    OdotaLoppu(false);
    EXPECT_TRUE(Aja({43}, 8, 1).empty());
    EXPECT_TRUE(Kentta(43, 58).isEmpty());
    EXPECT_TRUE(Tallennukset("kirjasto").empty());
    OdotaLoppu(true);
    EXPECT_EQ(Aja({43}, 8, 1).size(), 1u);
    EXPECT_EQ(Kentta(43, 58), Tanaan);
  }
}

// The dialog: the general invoicer's, with the period's first day in place
// of its start and end.
TEST_F(KirjastoLaskuttajaTest, TheDialogAsksForThePeriodsFirstDay) {
  TKirjastoLaskuttaja l;
  l.SetRekRuutu(&Isanta);
  l.SetLaskutusKanta(FKannat.FindRekByName(kKirjasto));
  l.LuoForm(nullptr);
  ASSERT_TRUE(l.EditLaskuAlkuPvm());
  EXPECT_EQ(l.EditLaskuAlkuPvm()->Caption(), QStringLiteral("Laskutuskauden alkupvm."));
  EXPECT_FALSE(l.EditAlkuPvm()->Visible());
  EXPECT_FALSE(l.EditLoppuPvm()->Visible());
  EXPECT_TRUE(l.EditHinta()->Visible());
  EXPECT_FALSE(l.EditTallennaLasku()) << "nothing is written onto the borrower's card";
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    lf.TabCtrl->SetActivePage(lf.TabPerus);
    Application->ProcessMessages();
    const QImage kuva = lf.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("kirjastolasku-TabPerus.png")));
    TQuorPvmEdit* e = l.EditLaskuAlkuPvm();
    EXPECT_GE(e->Width(), ScaleByDpi(120));
    EXPECT_EQ(e->Left(), ScaleByDpi(8));
    // The date and its caption are drawn inside the dialog; the caption's
    // last letters too (its right end holds dark pixels, and the control's
    // last few columns none: nothing is cut at the edge).
    const TPoint p = e->ClientToScreen(TPoint{0, 0});
    const TPoint o = lf.ClientToScreen(TPoint{0, 0});
    EXPECT_LE(p.Y - o.Y + e->Height(), kuva.height());
    auto tummat = [&](int X0, int X1) {
      return laskutest::TummiaPikseleita(kuva, p.X - o.X + X0, p.Y - o.Y, X1 - X0, 14);
    };
    EXPECT_GT(tummat(0, 60), 10);
    EXPECT_GT(tummat(60, e->Width() - 4), 10);
    EXPECT_EQ(tummat(e->Width() - 4, e->Width()), 0) << "the caption is cut";
    return mrCancel;
  });
  l.ShowForm(nullptr);
}

}  // namespace

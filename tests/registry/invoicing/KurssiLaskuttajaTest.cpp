// The course-fee invoicer against the fake registry server: the prices of
// the billed courses, the sibling discount and the fee cap on the invoice
// cards it saves, the numbers by year and school, and the invoice links it
// writes into the study records (as the fake's save recording shows them).
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/invoicing/KurssiLaskuttaja.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeRegistrySave.h"

namespace {

using TKurssiKentat = std::map<int32_t, QByteArray>;
using fakedemoopsi::Suoritus;
using fakedemoopsi::SuoritusKohdat;
using fakeserver::FakePvm;

QByteArray KurssiTeksti(const char* T) { return StrToRaw(QString::fromUtf8(T)); }

class TKurssiIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
};

using laskutest::TTallennus;

class KurssiLaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeRegistryLaskutus(FServer);
    TFakeCardStore& s = Store();
    // Grade 8 (card 5) is billed, grade 4 (card 1) is not.
    s.PutField(QStringLiteral("Arvosana"), 5, 12, "1");
    const QString opp = QStringLiteral("OppHenk");
    s.Put(opp, 601, {{2, KurssiTeksti("Aalto")}, {3, KurssiTeksti("Aino")}, {20, KurssiTeksti("Koulutie 1")},
                     {21, KurssiTeksti("33100 TAMPERE")}, {15, TLinkMulti::ToMulti({1})}});
    s.Put(opp, 602, {{2, KurssiTeksti("Berg")}, {3, KurssiTeksti("Bertta")}, {20, KurssiTeksti("Kuja 2")},
                     {21, KurssiTeksti("00100 HELSINKI")}, {15, TLinkMulti::ToMulti({1})}});
    const QString kurssit = QStringLiteral("Kurssit");
    for (int32_t k = 71; k <= 76; ++k) s.Put(kurssit, k, {{2, QByteArray("Kurssi ") + QByteArray::number(k)}});
  }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    FCachet = std::make_unique<TOhjelmanCachet>(FTalk.get(), &FKannat);
    FCachet->Luo();
    FCachetScope = std::make_unique<TOhjelmanCachetScope>(*FCachet);
    FArvosanaScope = std::make_unique<TArvosanaCacheScope>(*FCachet);
    Isanta.Valitut = {601};
  }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    FArvosanaScope.reset();
    FCachetScope.reset();
    FCachet.reset();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // A completed course of grade 8 on 1 March 2025, with its study weeks
  // and course type.
  static QByteArray Suoritettu(int32_t Viikot, int32_t Tyyppi = 0) {
    return Suoritus(2025, 5, 2025, 3, 1, Viikot, Tyyppi);
  }
  // The invoicer with its dialog made and filled for the spring of 2025.
  std::unique_ptr<TKurssiLaskuttaja> Laskuttaja(const char* Hinta = "25") {
    auto l = std::make_unique<TKurssiLaskuttaja>();
    l->SetRekRuutu(&Isanta);
    l->SetLaskutusKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    l->LuoForm(nullptr);
    l->EditHinta()->SetDataText(QString::fromLatin1(Hinta));
    l->EditAlkuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 1, 1)));
    l->EditLoppuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 5, 31)));
    l->EditLaskuTyyppi()->SetData(IntToVarRaw(1));
    l->LaskuTyyppiChange(nullptr);
    return l;
  }

  siirtotest::TSiirtoKello Kello{EncodeDate(2025, 3, 14) + 0.4};
  siirtotest::TLukuvuosiTalteen Lukuvuosi;
  TKurssiIsanta Isanta;
  std::unique_ptr<TOhjelmanCachet> FCachet;
  std::unique_ptr<TOhjelmanCachetScope> FCachetScope;
  std::unique_ptr<TArvosanaCacheScope> FArvosanaScope;
};

// How a student's courses are priced: the student's own price of a course,
// the price per course times the study weeks of a course without one, a
// course type's duration tiers, a product with the sibling discount, and
// the fee class halving fee and cap, from which an earlier invoice of the
// type is taken off.
TEST_F(KurssiLaskuttajaTest, CoursesArePricedFromTheirSources) {
  TFakeCardStore& s = Store();
  const QString suor = QStringLiteral("OppSuor");
  const QString opp = QStringLiteral("OppHenk");
  struct {
    const char* Kuvaus;
    std::function<void()> Valmistele;
    double Veroton;
    std::vector<double> Rivit;
    QStringList Selitteet;
  } const tapaukset[] = {
      {"the student's own price, and study weeks times the price per course",
       [&] {
         // The student's own copy of course 71 prices it at 40.
         const QByteArray oma = fakeserver::BuildRecordCard(71, {{172, "40"}});
         s.Put(suor, 601,
               {{71, SuoritusKohdat({{0, QByteArray(1, 125)}, {1, QByteArray(1, 5)}, {2, FakePvm(2025, 3, 1)},
                                     {21, fakeserver::Int32Le(static_cast<int32_t>(oma.size())) + oma}})},
                {72, Suoritettu(2)}});
       },
       90, {40, 25}, {"Kurssi 71", "Kurssi 72, 2 ov"}},
      {"a course type's tier for an hour's course",
       [&] {
         s.Put(QStringLiteral("KurType"), 13,
               {{2, "Tanssi"}, {120, TDecimalMulti::ToMulti({45.0, 75.0})}, {121, TDecimalMulti::ToMulti({10.0, 15.0})}});
         s.Put(suor, 601,
               {{73, SuoritusKohdat({{0, QByteArray(1, 125)}, {1, QByteArray(1, 5)}, {2, FakePvm(2025, 3, 1)},
                                     {4, QByteArray(1, 13)}, {8, QByteArray(1, 1)}})}});
       },
       10, {10}, {"Kurssi 73, 45 min."}},
      {"a product that takes the sibling discount",
       [&] {
         s.PutField(opp, 601, 293, "10");
         s.Put(QStringLiteral("tnimike"), 60, {{2, "Soitto"}, {40, "50"}, {51, KurssiTeksti("kyllä")}});
         s.PutField(QStringLiteral("Kurssit"), 74, 173, IntToVarRaw(60));
         s.Put(suor, 601, {{74, Suoritettu(1)}});
       },
       45, {45}, {"Kurssi 74 (Sisaralennus 10%)"}},
      {"fee class 2 halves fee and cap, an earlier invoice is taken off the cap",
       [&] {
         s.PutField(opp, 601, 365, "2");
         s.PutField(opp, 601, 361, DateToPvmRaw(EncodeDate(2025, 1, 1)));
         s.PutField(QStringLiteral("KoulunTiedot"), 1, 454, "100");
         s.Put(QStringLiteral("Laskutus"), 880,
               {{2, DateToPvmRaw(EncodeDate(2025, 2, 1))}, {10, IntToVarRaw(601)}, {36, IntToVarRaw(1)}, {40, "20"}});
         s.PutField(opp, 601, 360, TLinkMulti::ToMulti({880}));
         s.PutField(QStringLiteral("Kurssit"), 75, 172, "150");
         s.Put(suor, 601, {{75, Suoritettu(1)}});
       },
       30, {150}, {"Kurssi 75"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    t.Valmistele();
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    l->EditVero()->SetDataText(QStringLiteral("25,5"));
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TKurssiKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 1u);
    const TKurssiKentat& k = laskut.front();
    EXPECT_DOUBLE_EQ(D(k, 40), t.Veroton);
    EXPECT_DOUBLE_EQ(D(k, 41), RoundToDecimals(t.Veroton * (25.5 + 100) / 100, 2));
    EXPECT_EQ(Summat(k, 301), t.Rivit);
    EXPECT_EQ(Tekstit(k, 302), t.Selitteet);
    EXPECT_EQ(VarRawToInt(k.at(10)), 601);
    EXPECT_EQ(T(k, 15), QStringLiteral("Aalto Aino"));
    // Back to a student with nothing to bill.
    for (const char* kanta : {"OppSuor"}) s.Put(QString::fromLatin1(kanta), 601, {});
    for (int32_t kentta : {293, 360, 361, 365}) s.PutField(opp, 601, kentta, QByteArray());
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 454, QByteArray());
  }
}

// The student's curriculum overrides a course's price; another course of
// the curriculum keeps the price per course.
TEST_F(KurssiLaskuttajaTest, TheCurriculumsOverrideGivesTheCoursesPrice) {
  TFakeCardStore& s = Store();
  InstallFakeDemoOpsi(s);
  const QByteArray ohitus = fakeserver::BuildRecordCard(3, {{172, "35"}});
  s.PutField(QStringLiteral("Opsi"), fakedemoopsi::OpsiKortti, 102, fakeserver::BuildRecordCard(0, {{3, ohitus}}));
  s.PutField(QStringLiteral("OppHenk"), 601, 1000, IntToVarRaw(fakedemoopsi::OpsiKortti));
  for (int32_t k : {3, 4}) s.Put(QStringLiteral("Kurssit"), k, {{2, QByteArray("Kurssi ") + QByteArray::number(k)}});
  s.Put(QStringLiteral("OppSuor"), 601, {{3, Suoritettu(1)}, {4, Suoritettu(1)}});
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TKurssiKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(Summat(laskut[0], 301), (std::vector<double>{35, 25}));
  EXPECT_EQ(Tekstit(laskut[0], 302), (QStringList{"Kurssi 3", "Kurssi 4, 1 ov"}));
}

// Courses without a price take the product of the student's study
// programme; the programme's fields are asked from the server once.
TEST_F(KurssiLaskuttajaTest, TheStudyProgrammesProductIsAskedOnce) {
  TFakeCardStore& s = Store();
  s.Put(QStringLiteral("koulohjelmat"), 5,
        {{2, "Musiikki"}, {60, TLinkMulti::ToMulti({61})}, {62, TLinkMulti::ToMulti({1})}});
  s.Put(QStringLiteral("tnimike"), 61, {{2, "Soitto"}, {40, "20"}});
  s.PutField(QStringLiteral("OppHenk"), 601, 228, IntToVarRaw(5));
  s.Put(QStringLiteral("OppSuor"), 601, {{72, Suoritettu(1)}, {73, Suoritettu(1)}, {74, Suoritettu(1)}});
  FServer.ClearRequests();
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TKurssiKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(Summat(laskut[0], 301), (std::vector<double>{20, 20, 20}));
  std::map<QString, int> kysytyt;
  for (const TFakeRequest& r : FServer.RequestsFor("GET ")) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(r.Payload);
    ++kysytyt[p.TextAt(0).toLower() + QLatin1Char(' ') + QString::number(p.IntAt(1)) + QLatin1Char(' ') +
              QString::number(p.IntAt(2))];
  }
  for (const char* kentta : {"koulohjelmat 5 60", "koulohjelmat 5 62", "opphenk 601 15"})
    EXPECT_EQ(kysytyt[QString::fromLatin1(kentta)], 1) << kentta;
}

// The fee-cap search: the student's invoices of the type since the billing
// date, their totals.
TEST_F(KurssiLaskuttajaTest, TheCapSearchAsksForTheStudentsInvoicesOfTheType) {
  TFakeCardStore& s = Store();
  s.PutField(QStringLiteral("KoulunTiedot"), 1, 454, "100");
  s.PutField(QStringLiteral("OppHenk"), 601, 361, DateToPvmRaw(EncodeDate(2025, 1, 1)));
  s.Put(QStringLiteral("OppSuor"), 601, {{71, Suoritettu(1)}});
  FServer.ClearRequests();
  auto l = Laskuttaja();
  OdotaYhteenveto();
  l->OkClick();
  QStringList haut;
  for (const TFakeRequest& r : FServer.RequestsFor("HAE ")) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(r.Payload);
    if (p.TextAt(2) == QLatin1String("K40")) haut << p.TextAt(0) + QLatin1Char('|') + p.TextAt(1);
  }
  EXPECT_EQ(haut, QStringList{QStringLiteral("laskutus|K10^V1=\"601\" AND K36^V1=\"1\" AND K2>=\"01.01.2025\"")});
}

// A course invoiced before is billed again only when the school says so;
// the numbers are the year's and the type's, six digits after the year:
// last year's greater number does not count.
TEST_F(KurssiLaskuttajaTest, AnInvoicedCourseAndTheYearsNumbers) {
  TFakeCardStore& s = Store();
  // A course of grade 8 already linked to invoice 77.
  s.Put(QStringLiteral("OppSuor"), 601,
        {{71, SuoritusKohdat({{0, QByteArray(1, 125)}, {1, QByteArray(1, 5)}, {2, FakePvm(2025, 3, 1)},
                              {3, fakeserver::Int32Le(1 | (1 << 16))}, {20, QByteArray(1, 77)}})}});
  s.PutField(QStringLiteral("Kurssit"), 71, 172, "30");
  // The type's greatest number this year so far, and last year's last.
  s.Put(QStringLiteral("Laskutus"), 870, {{10, IntToVarRaw(602)}, {25, "25000041"}, {26, "250000411"}, {36, IntToVarRaw(1)}});
  s.Put(QStringLiteral("Laskutus"), 869, {{10, IntToVarRaw(602)}, {25, "24000077"}, {26, "240000772"}, {36, IntToVarRaw(1)}});
  {
    SCOPED_TRACE("billed once");
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    Script.ExpectMessage(QStringLiteral("1 laskua ei tehty"), IDOK);
    Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
    l->OkClick();
    EXPECT_TRUE(Laskut(ennen).empty());
    EXPECT_TRUE(Tallennukset("OppSuor").empty()) << "the study records are not written back";
  }
  {
    SCOPED_TRACE("billed again");
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 486, "1");
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    ASSERT_TRUE(l->AutoNumerointi());
    EXPECT_TRUE(l->IgnoreVanhaLasku());
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TKurssiKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 1u);
    EXPECT_EQ(T(laskut.front(), 25), QStringLiteral("25000042"));
    EXPECT_FALSE(T(laskut.front(), 26).isEmpty());
    bool vuodenHaku = false;
    for (const TFakeRequest& r : FServer.RequestsFor("HAE "))
      vuodenHaku = vuodenHaku || fakeserver::ParseParams(r.Payload).TextAt(1).endsWith(QLatin1String(" AND K25>\"25000000\""));
    EXPECT_TRUE(vuodenHaku) << "the year's numbers searched above the year code and six zeros";
  }
}

// The invoice's card number goes into every billed study record with the
// old value "IGNORE"; a refused invoice and a student who gets no invoice
// leave the records as they were.
TEST_F(KurssiLaskuttajaTest, BilledCoursesCarryTheInvoice) {
  TFakeCardStore& s = Store();
  const QString suor = QStringLiteral("OppSuor");
  s.PutField(QStringLiteral("Kurssit"), 71, 172, "30");
  const QByteArray vanha71 = Suoritettu(1);
  const QByteArray vanha72 = Suoritettu(2);
  const QByteArray hylatty = Suoritus(2025, 1, 2025, 3, 1, 1, 0);
  s.Put(suor, 601, {{71, vanha71}, {72, vanha72}, {73, hylatty}});
  {
    SCOPED_TRACE("refused");
    FServer.ClearRequests();
    FServer.State<TFakeSaveStore>().RefuseNextSave({QStringLiteral("Levy täynnä")});
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    Script.ExpectMessage(QStringLiteral("Laskua ei voitu tallentaa:\nAalto Aino: Levy täynnä"), IDOK);
    Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
    l->OkClick();
    EXPECT_TRUE(Laskut(ennen).empty());
    EXPECT_TRUE(Tallennukset("OppSuor").empty());
    EXPECT_EQ(s.Field(suor, 601, 71), vanha71);
  }
  {
    SCOPED_TRACE("saved");
    FServer.ClearRequests();
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    OdotaYhteenveto();
    l->OkClick();
    ASSERT_EQ(Laskut(ennen).size(), 1u);
    const int32_t lasku = SuurinLasku();
    const std::vector<TTallennus> merkit = Tallennukset("OppSuor");
    ASSERT_EQ(merkit.size(), 2u) << "the failed course is no billed one";
    for (const TTallennus& m : merkit) {
      SCOPED_TRACE(m.Kentta);
      EXPECT_EQ(m.Kortti, 601);
      EXPECT_EQ(m.Vanha, QByteArray("IGNORE"));
    }
    EXPECT_EQ(merkit.at(0).Kentta, 71);
    EXPECT_EQ(merkit.at(1).Kentta, 72);
    const QByteArray linkki = lasku <= 254 ? QByteArray(1, static_cast<char>(lasku))
                                           : QByteArray(1, '\xFF') + fakeserver::Int32Le(lasku);
    EXPECT_EQ(s.Field(suor, 601, 71),
              SuoritusKohdat({{0, QByteArray(1, 125)}, {1, QByteArray(1, 5)}, {2, FakePvm(2025, 3, 1)},
                              {3, fakeserver::Int32Le(1 | (1 << 16))}, {20, linkki}}));
    EXPECT_EQ(s.Field(suor, 601, 73), hylatty);
    TLinkMulti laskut;
    laskut.SetData(s.Field(QStringLiteral("OppHenk"), 601, 360));
    EXPECT_EQ(laskut.FindRivi(lasku), 1) << "the student's invoice field";
  }
}

// The fee table's pick dates are invoices of their own; one whose rows come
// to nothing gets none, and its rows stay unbilled on the student's card.
TEST_F(KurssiLaskuttajaTest, ATableRoundOfNothingLeavesItsRowsUnbilled) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  const TDateTime maalis = EncodeDate(2025, 3, 1);
  s.PutField(opp, 601, 2030, TPvmMulti::ToMulti({maalis, maalis, maalis}));
  s.PutField(opp, 601, 2039,
             TPvmMulti::ToMulti({EncodeDate(2025, 1, 1), EncodeDate(2025, 2, 1), maalis}));
  s.PutField(opp, 601, 2033, TDecimalMulti::ToMulti({30.0, 0.0, 40.0}));
  s.PutField(opp, 601, 2034, TTextMulti::ToMulti({QStringLiteral("Tammi"), QStringLiteral("Helmi"),
                                                   QStringLiteral("Maalis")}));
  const int32_t ennen = SuurinLasku();
  // No price per course: a round of nothing does not take it either.
  auto l = Laskuttaja("0");
  l->EditRivitTaulukosta()->SetChecked(true);
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TKurssiKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 2u);
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[0].at(301)), (TDoubleArray{30.0}));
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[1].at(301)), (TDoubleArray{40.0}));
  const TDateTime tanaan = EncodeDate(2025, 3, 14);
  EXPECT_EQ(TPvmMulti::ToArray(s.Field(opp, 601, 2032)), (TDateTimeArray{tanaan, 0, tanaan}));
}

// The itemisation text: the memo leads it for one student only; the
// period in the invoice's language; the course count when only study
// weeks were billed.
TEST_F(KurssiLaskuttajaTest, TheMemoOnlyOnASingleStudentsInvoice) {
  TFakeCardStore& s = Store();
  struct {
    const char* Kuvaus;
    std::vector<int32_t> Valitut;
    QStringList Tekstit;
  } const tapaukset[] = {
      {"one student", {601}, {"Muistio\r\nKurssimaksut ajalta 01.01.2025 - 31.05.2025.\r\nYhteensä 2,0 kurssia."}},
      {"two students",
       {601, 602},
       {"Kurssimaksut ajalta 01.01.2025 - 31.05.2025.\r\nYhteensä 2,0 kurssia.",
        "Kurssimaksut ajalta 01.01.2025 - 31.05.2025.\r\nYhteensä 1,0 kurssia."}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    Isanta.Valitut = t.Valitut;
    s.Put(QStringLiteral("OppSuor"), 601, {{71, Suoritettu(2)}});
    s.Put(QStringLiteral("OppSuor"), 602, {{72, Suoritettu(1)}});
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    l->EditErittely()->SetDataText(QStringLiteral("Muistio"));
    OdotaYhteenveto();
    l->OkClick();
    QStringList tekstit;
    for (const TKurssiKentat& k : Laskut(ennen)) tekstit << T(k, 30);
    EXPECT_EQ(tekstit, t.Tekstit);
  }
}

// The dialog as the course-fee invoicer lays it out: no rows tab, the
// price preset, the VAT beside the price inside the group, the table box
// renamed.
TEST_F(KurssiLaskuttajaTest, TheDialogAsDrawn) {
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 455, "12,5");
  auto l = std::make_unique<TKurssiLaskuttaja>();
  l->SetRekRuutu(&Isanta);
  l->SetLaskutusKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  l->LuoForm(nullptr);
  EXPECT_EQ(l->EditHinta()->GetDataText(), QStringLiteral("12,5"));
  EXPECT_FALSE(l->EditTallennaLasku()->Visible());
  EXPECT_FALSE(l->EditMaksuSuunnitelma()->Visible());
  EXPECT_FALSE(l->EditAutoNrot()->Visible()) << "numbered by year and school";
  EXPECT_EQ(l->EditRivitTaulukosta()->Caption(), QStringLiteral("Huomioi myös maksutaulukko"));
  EXPECT_EQ(l->EditLaskuNro()->GetDataText(), QStringLiteral("automaattinen"));
  EXPECT_EQ(l->EditVero()->Left(), l->EditHinta()->Left() + l->EditHinta()->Width() + 7);
  EXPECT_EQ(l->EditVero()->Top(), l->EditHinta()->Top());
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    EXPECT_FALSE(lf.TabErittely->TabVisible());
    lf.TabCtrl->SetActivePage(lf.TabPerus);
    Application->ProcessMessages();
    const QImage kuva = lf.Widget()->grab().toImage();
    EXPECT_FALSE(kuva.isNull());
    kuva.save(testsupport::RenderPath(QStringLiteral("kurssilasku-TabPerus.png")));
    EXPECT_LE(l->EditVero()->Left() + l->EditVero()->Width(), lf.LaskuFrame->ClientWidth());
    // The VAT caption is drawn: dark pixels at its place.
    const TPoint p = l->EditVero()->ClientToScreen(TPoint{0, 0});
    const TPoint o = lf.ClientToScreen(TPoint{0, 0});
    bool teksti = false;
    for (int x = p.X - o.X; x < p.X - o.X + 60 && !teksti; ++x)
      for (int y = p.Y - o.Y; y < p.Y - o.Y + 14 && !teksti; ++y)
        teksti = kuva.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(teksti);
    return mrCancel;
  });
  l->ShowForm(nullptr);
}

// On opening, typing lands in the first field; Tab walks the fields row
// by row as they stand, past the numbers the invoicer gives itself, the
// price and VAT side by side and the invoice type beside the period.
TEST_F(KurssiLaskuttajaTest, TypingAndTabFollowTheFields) {
  auto l = std::make_unique<TKurssiLaskuttaja>();
  l->SetRekRuutu(&Isanta);
  l->SetLaskutusKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  l->LuoForm(nullptr);
  const std::vector<TWinControl*> jarjestys = {
      l->EditSaajanTili(), l->EditSaajanPankki(), l->EditEraPaiva(),  l->EditLaskLisa(),
      l->EditHinta(),      l->EditVero(),         l->EditErittely(),  l->EditAlkuPvm(),
      l->EditLoppuPvm(),   l->EditLaskuTyyppi(),  l->EditSaajanEOs()};
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    laskutest::Kirjoita(f, "FI12");
    EXPECT_EQ(l->EditSaajanTili()->GetDataText(), QStringLiteral("FI12"));
    EXPECT_EQ(laskutest::TabKierros(f, static_cast<int>(jarjestys.size()) - 1), jarjestys);
    return mrCancel;
  });
  l->ShowForm(nullptr);
}

}  // namespace

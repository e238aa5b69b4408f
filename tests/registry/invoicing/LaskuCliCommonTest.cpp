// The invoicing records: the payment plan and library loans read from a
// card, the row lists emptied for the next invoice, a product item's name
// and course prices read from the fake registry once per list.
#include <gtest/gtest.h>

#include "record/kanta.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryServer.h"

namespace {

QByteArray PlanRivit(std::initializer_list<QByteArray> Palat) {
  TCustomMulti m;
  for (const QByteArray& p : Palat) m.Add(p);
  return m.Data();
}

// Every member of the plan comes from its own field, in plan row order; a
// card without a plan empties what an earlier card left.
TEST(LaskuCliCommonTest, PaymentPlanAndLoansFromTheCard) {
  TRekKortti k;
  const QByteArray hinnat = PlanRivit({"45.5", "", "120"});
  k.Add(2033, hinnat);
  k.Add(2034, PlanRivit({"Syyslukukausi", "Kevätlukukausi"}));
  k.Add(2035, PlanRivit({IntToVarRaw(7), IntToVarRaw(8)}));
  k.Add(2115, PlanRivit({"", "1"}));
  k.Add(2251, PlanRivit({"3.25"}));
  TOppLaskuData d;
  d.Init(&k);
  EXPECT_EQ(d.Hinta.Count(), 3);
  EXPECT_DOUBLE_EQ(d.Hinta.GetRivi(1), 45.5);
  EXPECT_DOUBLE_EQ(d.Hinta.GetRivi(3), 120);
  EXPECT_EQ(d.Selite.GetRivi(2), QStringLiteral("Kevätlukukausi"));
  EXPECT_EQ(d.LaskuTyyppi.GetRivi(1), 7);
  EXPECT_EQ(d.LaskuTyyppi.GetRivi(2), 8);
  EXPECT_FALSE(d.AddSelite.GetRivi(1));
  EXPECT_TRUE(d.AddSelite.GetRivi(2));
  EXPECT_DOUBLE_EQ(d.OppKohtHinta.GetRivi(1), 3.25);
  EXPECT_EQ(d.Pvm1.Count(), 0);
  // Two decimals when written back.
  d.Hinta.Add(1.0 / 3);
  EXPECT_EQ(d.Hinta.Count(), 4);
  EXPECT_DOUBLE_EQ(d.Hinta.GetRivi(4), 0.33);

  TRekKortti tyhja;
  d.Init(&tyhja);
  for (const TBaseMulti* m : std::initializer_list<const TBaseMulti*>{
           &d.Pvm1, &d.Pvm2, &d.Hinta, &d.Selite, &d.LaskuTyyppi, &d.MaksuTyyppi, &d.Tilit, &d.PPvmt, &d.KPt, &d.Tun1,
           &d.Tun2, &d.Tun3, &d.Tuote, &d.AddSelite, &d.OppKohtKpl, &d.OppKohtAhinta, &d.OppKohtNimike,
           &d.OppKohtHinta})
    EXPECT_EQ(m->Count(), 0);

  TRekKortti laina;
  laina.Add(201, PlanRivit({IntToVarRaw(12)}));
  laina.Add(209, PlanRivit({"2.5"}));
  TKirjastoLaskuData l;
  l.Init(&laina);
  EXPECT_EQ(l.LainaajaOppMulti.GetRivi(1), 12);
  EXPECT_DOUBLE_EQ(l.LainaHintaMulti.GetRivi(1), 2.5);
  EXPECT_EQ(l.LainaTypeMulti.Count(), 0);
}

// The next invoice's rows are emptied; what the card is stays.
TEST(LaskuCliCommonTest, ClearRivitEmptiesOnlyTheRows) {
  TMaksuSuunnitelmaOppilas o;
  o.Kortti = 5;
  o.Laskut2.Add(900);
  o.Maksajat.Add(3);
  for (TBaseMulti* m : std::initializer_list<TBaseMulti*>{&o.EritTili, &o.EritKP, &o.EritTun1, &o.EritTun2,
                                                          &o.EritTun3, &o.EritTuote, &o.EritTyyppi})
    static_cast<TLinkMulti*>(m)->Add(1);
  for (TRahaMulti* m : {&o.EritHinta, &o.EritVeroHinta, &o.EritKpl, &o.EritAhinta}) m->Add(1.5);
  o.EritSelite.Add(QStringLiteral("rivi"));
  o.ClearRivit();
  for (const TBaseMulti* m : std::initializer_list<const TBaseMulti*>{
           &o.EritHinta, &o.EritVeroHinta, &o.EritSelite, &o.EritTili, &o.EritKP, &o.EritTun1, &o.EritTun2, &o.EritTun3,
           &o.EritTuote, &o.EritTyyppi, &o.EritKpl, &o.EritAhinta})
    EXPECT_EQ(m->Count(), 0);
  EXPECT_EQ(o.Kortti, 5);
  EXPECT_EQ(o.Laskut2.GetRivi(1), 900);
  EXPECT_EQ(o.Maksajat.GetRivi(1), 3);
}

TEST(LaskuCliCommonTest, ProductItemNameAndClear) {
  TTuoteNimike t;
  t.Kortti = 4;
  t.Nimi = QStringLiteral("Kurssimaksu");
  t.Hinta = 30;
  t.Tili = 2;
  t.Korollinen = true;
  EXPECT_EQ(t.GetNimi(), QStringLiteral("Kurssimaksu"));
  t.SeliteNimi = QStringLiteral("Kurssimaksu, syksy");
  EXPECT_EQ(t.GetNimi(), QStringLiteral("Kurssimaksu, syksy"));
  t.Clear();
  EXPECT_EQ(t.Kortti, 0);
  EXPECT_TRUE(t.Nimi.isEmpty());
  EXPECT_EQ(t.Hinta, 0);
  EXPECT_EQ(t.Tili, 0);
  EXPECT_FALSE(t.Korollinen);
  EXPECT_EQ(t.GetNimi(), QStringLiteral("Kurssimaksu, syksy"));
}

using KurssiListaTest = testsupport::TDemoRekisteriIstunto;

// Prices in either decimal notation, a blank as 0; each course is read
// once per list, and the list stays sorted by card number.
TEST_F(KurssiListaTest, CoursePricesAreReadOncePerList) {
  Store().Put(QStringLiteral("kurssit"), 9041,
              {{2, "Keramiikka"}, {172, "120,50"}, {190, "10"}, {191, "35.25"}, {193, "60"}});
  Store().Put(QStringLiteral("kurssit"), 9007, {{2, "Kuvataide"}, {172, "80"}});
  TKurssiLista l;
  FServer.ClearRequests();
  TKurssiData* k = l.GetKurssi(9041);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Numero, 9041);
  EXPECT_EQ(k->KurssiNimi, QStringLiteral("Keramiikka"));
  EXPECT_DOUBLE_EQ(k->PerusHinta, 120.5);
  EXPECT_DOUBLE_EQ(k->MuutHinta, 10);
  EXPECT_DOUBLE_EQ(k->MajoitusHinta, 35.25);
  EXPECT_DOUBLE_EQ(k->KokoHinta, 0);
  EXPECT_DOUBLE_EQ(k->PuoliHinta, 60);
  const size_t luettu = FServer.RequestsFor("GET ").size();
  EXPECT_EQ(luettu, 6u);
  EXPECT_EQ(l.GetKurssi(9007)->KurssiNimi, QStringLiteral("Kuvataide"));
  EXPECT_EQ(l.GetKurssi(9041), k);
  EXPECT_EQ(l.GetKurssi(9007)->PerusHinta, 80);
  EXPECT_EQ(FServer.RequestsFor("GET ").size(), 2 * luettu);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(static_cast<TKurssiData*>(l.Items(0))->Numero, 9007);
  // A new list reads again.
  TKurssiLista toinen;
  toinen.GetKurssi(9041);
  EXPECT_EQ(FServer.RequestsFor("GET ").size(), 3 * luettu);
}

}  // namespace

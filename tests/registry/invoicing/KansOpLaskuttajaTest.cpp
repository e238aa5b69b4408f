// The folk-high-school invoicer against the fake registry server: one
// invoice per billable course of the period, its rows booked to the
// school's accounts, and the invoice written into the study record.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/OhjelmanCachet.h"
#include "platform/ComCtrls.h"
#include "registry/invoicing/KansOpLaskuttaja.h"
#include "registry/invoicing/LaskuFrm.h"
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "registry/national/SiirtoTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryLaskutus.h"

namespace {

using fakedemoopsi::SuoritusKohdat;
using fakeserver::FakePvm;

class TKansOpIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
};

// Course types: 21 with accommodation, 22 without, 23 not billed.
constexpr int32_t kMajoitus = 21, kPaiva = 22, kEiLaskuteta = 23;

class KansOpLaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeRegistryLaskutus(FServer);
    TFakeCardStore& s = Store();
    // Grade 8 (card 5) counts in course invoicing, grade 4 (card 1) not.
    s.PutField(QStringLiteral("Arvosana"), 5, 12, "1");
    s.Put(QStringLiteral("KurType"), kMajoitus, {{2, "Sisäoppilaitos"}, {100, IntToVarRaw(1)}});
    s.Put(QStringLiteral("KurType"), kPaiva, {{2, "Päiväkurssi"}, {100, IntToVarRaw(2)}});
    s.Put(QStringLiteral("KurType"), kEiLaskuteta, {{2, "Maksuton"}});
    const QString kurssit = QStringLiteral("Kurssit");
    s.Put(kurssit, 81, {{2, "Kevätkurssi"}, {172, "100"}, {191, "50"}, {192, "30"}, {193, "20"}});
    s.Put(kurssit, 82, {{2, "Ilmainen"}});
    s.Put(kurssit, 83, {{2, "Ylläpito"}, {193, "40"}});
    s.Put(kurssit, 84, {{2, "Syyskurssi"}, {172, "100"}, {190, "25"}, {193, "20"}});
    // The accounts of the course fee, upkeep, accommodation and other fees.
    const QString koulu = QStringLiteral("KoulunTiedot");
    s.PutField(koulu, 1, 480, IntToVarRaw(11));
    s.PutField(koulu, 1, 481, IntToVarRaw(12));
    s.PutField(koulu, 1, 483, IntToVarRaw(13));
    s.PutField(koulu, 1, 484, IntToVarRaw(14));
    s.PutField(koulu, 1, 462, "5");
    s.Put(QStringLiteral("OppHenk"), 661, {{2, "Opisto"}, {3, "Olli"}});
  }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    FCachet = std::make_unique<TOhjelmanCachet>(FTalk.get(), &FKannat);
    FCachet->Luo();
    FCachetScope = std::make_unique<TOhjelmanCachetScope>(*FCachet);
    FArvosanaScope = std::make_unique<TArvosanaCacheScope>(*FCachet);
    Isanta.Valitut = {661};
  }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    FArvosanaScope.reset();
    FCachetScope.reset();
    FCachet.reset();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // A study record of grade Arvosana (card) on that day of 2025, of a type.
  static QByteArray Suoritus(int M, int D, int32_t Tyyppi, int32_t Arvosana = 5, int32_t Lasku = 0) {
    std::map<int32_t, QByteArray> kohdat = {{0, QByteArray(1, 125)},
                                            {1, QByteArray(1, static_cast<char>(Arvosana))},
                                            {2, FakePvm(2025, M, D)},
                                            {4, QByteArray(1, static_cast<char>(Tyyppi))}};
    if (Lasku > 0) kohdat[20] = QByteArray(1, static_cast<char>(Lasku));
    return SuoritusKohdat(kohdat);
  }
  // A run over the spring of 2025 (1 January to 31 May).
  std::vector<laskutest::TLaskunKentat> Aja(TKansOpLaskuttaja& L, const char* Vero = "0", const char* Lisa = "0") {
    const int32_t ennen = SuurinLasku();
    L.SetRekRuutu(&Isanta);
    L.SetLaskutusKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    L.LuoForm(nullptr);
    L.EditAlkuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 1, 1)));
    L.EditLoppuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 5, 31)));
    L.EditLaskuTyyppi()->SetData(IntToVarRaw(1));
    L.LaskuTyyppiChange(nullptr);
    L.EditVero()->SetDataText(QString::fromLatin1(Vero));
    L.EditLaskLisa()->SetDataText(QString::fromLatin1(Lisa));
    L.OkClick();
    return Laskut(ennen);
  }
  static std::vector<int32_t> Tilit(const laskutest::TLaskunKentat& K) {
    TLinkMulti m;
    if (const auto it = K.find(300); it != K.end()) m.SetData(it->second);
    std::vector<int32_t> out;
    for (int32_t r = 1; r <= m.Count(); ++r) out.push_back(m.GetRivi(r));
    return out;
  }
  int32_t Lasku(int32_t Kentta) {
    TCustomSuoritus s;
    s.SetArvPala(Store().Field(QStringLiteral("OppSuor"), 661, Kentta));
    return s.GetLasku();
  }

  siirtotest::TSiirtoKello Kello{EncodeDate(2025, 6, 2) + 0.4};
  siirtotest::TLukuvuosiTalteen Lukuvuosi;
  TKansOpIsanta Isanta;
  std::unique_ptr<TOhjelmanCachet> FCachet;
  std::unique_ptr<TOhjelmanCachetScope> FCachetScope;
  std::unique_ptr<TArvosanaCacheScope> FArvosanaScope;
};

// The rows of one course by its type: accommodation and full upkeep, or
// half upkeep; the course fee and other fees only when above 0; VAT and
// surcharge on the total with VAT.
TEST_F(KansOpLaskuttajaTest, ACoursesFeesGoToTheSchoolsAccounts) {
  const struct {
    const char* Kuvaus;
    int32_t Kurssi, Tyyppi;
    const char *Vero, *Lisa, *Nimi;
    std::vector<int32_t> Tilit;
    std::vector<double> Hinnat;
    double Veroton, Verollinen;
  } tapaukset[] = {
      {"with accommodation", 81, kMajoitus, "0", "0", "Kevätkurssi", {11, 13, 12}, {100, 50, 30}, 180, 180},
      {"without accommodation, VAT 24 and surcharge 2", 81, kPaiva, "24", "2", "Kevätkurssi", {11, 12}, {100, 20},
       120, 150.8},
      {"no course fee: the upkeep alone", 83, kPaiva, "0", "0", "Ylläpito", {12}, {40}, 40, 40},
      {"other fees", 84, kPaiva, "0", "0", "Syyskurssi", {11, 12, 14}, {100, 20, 25}, 145, 145},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    Store().Put(QStringLiteral("OppSuor"), 661, {{t.Kurssi, Suoritus(3, 1, t.Tyyppi)}});
    TKansOpLaskuttaja l;
    OdotaYhteenveto();
    const auto laskut = Aja(l, t.Vero, t.Lisa);
    ASSERT_EQ(laskut.size(), 1u);
    const auto& k = laskut[0];
    EXPECT_EQ(VarRawToInt(k.at(10)), 661);
    EXPECT_EQ(Tilit(k), t.Tilit);
    EXPECT_EQ(Summat(k, 301), t.Hinnat);
    EXPECT_EQ(Tekstit(k, 302), QStringList(static_cast<int>(t.Hinnat.size()), QString::fromUtf8(t.Nimi)));
    EXPECT_DOUBLE_EQ(D(k, 40), t.Veroton);
    EXPECT_DOUBLE_EQ(D(k, 41), t.Verollinen);
    // The number: the year's code and six digits; the reference made of it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^25\\d{6}$")).match(T(k, 25)).hasMatch()) << T(k, 25).toStdString();
    EXPECT_TRUE(T(k, 26).remove(u' ').startsWith(T(k, 25))) << T(k, 26).toStdString();
    EXPECT_EQ(Lasku(t.Kurssi), SuurinLasku());
  }
  // All prices 0: nothing written for the course, one warning.
  Store().Put(QStringLiteral("OppSuor"), 661, {{82, Suoritus(3, 1, kMajoitus)}});
  TKansOpLaskuttaja l;
  Script.ExpectMessage(QStringLiteral("1 laskua ei tehty"), IDOK);
  Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
  EXPECT_TRUE(Aja(l).empty());
  EXPECT_EQ(Lasku(82), 0);
}

// The period's first and last days are billed, a day outside not; a record
// already invoiced, of a grade that does not count or of a type without
// billing is left; two courses give two invoices and one save of the
// study records, and the summary counts the student once.
TEST_F(KansOpLaskuttajaTest, BillableRecordsOfThePeriodAreBilledOnce) {
  Store().Put(QStringLiteral("OppSuor"), 661,
              {{81, Suoritus(1, 1, kMajoitus)},
               {83, Suoritus(5, 31, kPaiva)},
               {84, Suoritus(6, 1, kPaiva)},
               {85, Suoritus(3, 1, kPaiva, 5, 7)},
               {86, Suoritus(3, 1, kPaiva, 1)},
               {87, Suoritus(3, 1, kEiLaskuteta)}});
  for (int32_t k = 85; k <= 87; ++k) Store().Put(QStringLiteral("Kurssit"), k, {{2, "Muu"}, {172, "60"}});
  TKansOpLaskuttaja l;
  FServer.ClearRequests();
  QString yhteenveto;
  OdotaYhteenveto(&yhteenveto);
  const auto laskut = Aja(l);
  ASSERT_EQ(laskut.size(), 2u);
  EXPECT_TRUE(yhteenveto.startsWith(QStringLiteral("1 lasku siirrettiin"))) << "the students counted: "
                                                                              << yhteenveto.toStdString();
  EXPECT_DOUBLE_EQ(D(laskut[0], 40), 180);
  EXPECT_DOUBLE_EQ(D(laskut[1], 40), 40);
  EXPECT_EQ(TLinkMulti::ToArray(laskut[1].at(100)), (TIntegerArray{83}));
  EXPECT_GT(Lasku(81), 0);
  EXPECT_EQ(Lasku(83), Lasku(81) + 1);
  EXPECT_EQ(Lasku(84), 0);
  EXPECT_EQ(Lasku(85), 7);
  EXPECT_EQ(Lasku(86), 0);
  EXPECT_EQ(Lasku(87), 0);
  int suorTallennuksia = 0;
  for (const TFakeRequest& r : FServer.RequestsFor("SAVM")) suorTallennuksia += r.Payload.contains("OppSuor");
  EXPECT_EQ(suorTallennuksia, 1);
  // A second run finds nothing more to bill.
  TKansOpLaskuttaja toinen;
  Script.ExpectMessage(QStringLiteral("1 laskua ei tehty"), IDOK);
  Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
  EXPECT_TRUE(Aja(toinen).empty());
}

// The dialog: no price, no table boxes; the family discount from the
// school's settings.
TEST_F(KansOpLaskuttajaTest, TheDialogShowsTheFamilyDiscount) {
  TKansOpLaskuttaja l;
  l.SetRekRuutu(&Isanta);
  l.LuoForm(nullptr);
  EXPECT_FALSE(l.EditHinta()->Visible());
  EXPECT_FALSE(l.EditRivitTaulukosta()->Visible());
  EXPECT_FALSE(l.EditMaksuTaulu()->Visible());
  EXPECT_EQ(l.EditPerheale()->Caption(), QStringLiteral("Perhealennus"));
  EXPECT_DOUBLE_EQ(laskuapu::Luku(l.EditPerheale()->GetDataText()), 5);
  // The billable course types, read once.
  ASSERT_EQ(l.Tyypit().size(), 2u);
  EXPECT_TRUE(l.Tyypit()[0].Majoitus);
  EXPECT_FALSE(l.Tyypit()[1].Majoitus);
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    lf.TabCtrl->SetActivePage(lf.TabPerus);
    Application->ProcessMessages();
    const QImage kuva = lf.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("kansoplasku-TabPerus.png")));
    // The discount's caption is drawn inside the group, below the period.
    EXPECT_GT(l.EditPerheale()->Top(), l.EditAlkuPvm()->Top());
    const TPoint p = l.EditPerheale()->ClientToScreen(TPoint{0, 0});
    const TPoint o = lf.ClientToScreen(TPoint{0, 0});
    EXPECT_LE(p.Y - o.Y + l.EditPerheale()->Height(), kuva.height());
    int tummia = 0;
    for (int x = p.X - o.X; x < p.X - o.X + 60; ++x)
      for (int y = p.Y - o.Y; y < p.Y - o.Y + 14; ++y) tummia += kuva.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(tummia, 10);
    return mrCancel;
  });
  l.ShowForm(nullptr);
}

}  // namespace

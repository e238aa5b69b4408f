// The general invoicer against the fake registry server: the invoice cards
// it saves (numbers, references, amounts, rows), the numbering searches as
// the server recorded them, the pre-check, a refused save, and the payer
// table's split.
#include <gtest/gtest.h>

#include <QComboBox>

#include <set>

#include <QFile>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/ExtCtrls.h"
#include "platform/ScrollBox.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/invoicing/YleinenLaskuttaja.h"
#include "registry/national/SiirtoTestSupport.h"
#include "session/ConnectionVariables.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeRegistrySave.h"
#include "support/Syote.h"
#include "support/RealInput.h"

namespace {

using TLaskuKentat = std::map<int32_t, QByteArray>;

// The register window as the invoicer sees it: its selected cards and the
// cards of its list.
class TLaskuIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  void IsantaAvaaRekisteri(const QString& Nimi, const QString&, const QString& Kortit) override {
    Avattu << Nimi + QLatin1Char(':') + Kortit;
  }
  TCustomForm* IsantaIkkuna() override { return Ikkuna; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
  QStringList Avattu;
  TCustomForm* Ikkuna = nullptr;
};

// The invoicer with what a test reads of it.
class TTestiLaskuttaja : public TYleinenLaskuttaja {
 public:
  using TLaskuttaja::FViiteNro;
  using TLaskuttaja::HaeLinkkiLista;
  using TLaskuttaja::LisaaVaroitus;
  using TLaskuttaja::MaaritaViiteNro;
};

QByteArray LaskuLinkki(int32_t Kortti) { return IntToVarRaw(Kortti); }
QByteArray LaskuTeksti(const char* T) { return StrToRaw(QString::fromUtf8(T)); }

class LaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeRegistryLaskutus(FServer);
    TFakeCardStore& s = Store();
    const QString opp = QStringLiteral("OppHenk");
    s.Put(opp, 501, {{2, LaskuTeksti("Aalto")}, {3, LaskuTeksti("Aino")}, {20, LaskuTeksti("Koulutie 1")}, {21, LaskuTeksti("33100 TAMPERE")}});
    s.Put(opp, 502, {{2, LaskuTeksti("Berg")}, {3, LaskuTeksti("Bertta")}, {20, LaskuTeksti("Kuja 2")}, {21, LaskuTeksti("00100 HELSINKI")}});
    s.Put(opp, 503, {{2, LaskuTeksti("Carlsson")}, {3, LaskuTeksti("Carl")}, {20, LaskuTeksti("Tie 3")}, {21, LaskuTeksti("02100 ESPOO")}});
  }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    Isanta.Valitut = {501, 502, 503};
  }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  TKanta* Kanta(const char* Nimi) { return FKannat.FindRekByName(QString::fromLatin1(Nimi)); }
  // The invoicer with its dialog made, over the student register.
  std::unique_ptr<TTestiLaskuttaja> Laskuttaja() {
    auto l = std::make_unique<TTestiLaskuttaja>();
    l->SetRekRuutu(&Isanta);
    l->SetLaskutusKanta(Kanta("OppHenk"));
    l->LuoForm(nullptr);
    return l;
  }
  // A run of the rows from the students' tables split by the payer table,
  // through to its summary.
  void MaksajaAjo() {
    auto l = Laskuttaja();
    l->EditRivitTaulukosta()->SetChecked(true);
    l->RivitTaulukostaClick(nullptr);
    l->EditMaksuTaulu()->SetChecked(true);
    OdotaYhteenveto();
    l->OkClick();
  }
  static QStringList Sarake(const std::vector<TLaskuKentat>& Kortit, int32_t Kentta) {
    QStringList out;
    for (const TLaskuKentat& k : Kortit) out << T(k, Kentta);
    return out;
  }
  // The search lines (and sort orders) the invoicer sent, on the invoices.
  QStringList LaskuHaut() {
    QStringList out;
    for (const TFakeRequest& r : FServer.RequestsFor("HAE ")) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(r.Payload);
      if (p.TextAt(0).compare(QStringLiteral("laskutus"), Qt::CaseInsensitive) == 0)
        out << p.TextAt(1) + QStringLiteral(" | ") + p.TextAt(2);
    }
    return out;
  }

  siirtotest::TSiirtoKello Kello{EncodeDate(2025, 3, 14) + 0.4};
  siirtotest::TSiirtoPalvelut Palvelut;
  TLaskuIsanta Isanta;
};

// Typed numbers count on from one invoice to the next, blanks dropped; a
// typed reference is the first invoice's and the next ones follow it; a
// number that is not all digits is the reference as it stands, without a
// check digit.
TEST_F(LaskuttajaTest, TypedNumbersAndReferencesCountOn) {
  struct {
    const char* Kuvaus;
    const char* Nro;
    const char* Viite;
    QStringList Numerot;
    QStringList Viitteet;
  } const tapaukset[] = {
      {"number 1, no reference", "1", "", {"1", "2", "3"}, {"13", "26", "39"}},
      {"a typed reference", "1 0", "1232", {"10", "11", "12"}, {"1232", "1245", "1258"}},
      {"a letter before the digits", "A7", "", {"A7", "A8", "A9"}, {"A7", "A8", "A9"}},
      {"a letter at the end", "12A", "", {"12A", "12A", "12A"}, {"12A", "12A", "12A"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    l->EditHinta()->SetDataText(QStringLiteral("50"));
    l->EditLaskuNro()->SetDataText(QString::fromLatin1(t.Nro));
    l->EditViite()->SetDataText(QString::fromLatin1(t.Viite));
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TLaskuKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 3u);
    EXPECT_EQ(Sarake(laskut, 25), t.Numerot);
    EXPECT_EQ(Sarake(laskut, 26), t.Viitteet);
  }
}

// The automatic choices picked from their list show "automaattinen" in the
// edits they fill and disable them: the number for "Lasku- ja viitenumero"
// and "Laskunumero", the reference for "Lasku- ja viitenumero" and
// "Viitenumero"; the other edit is emptied and can be typed in.
TEST_F(LaskuttajaTest, AutomaticChoicesShowInTheirEdits) {
  auto l = Laskuttaja();
  l->LaskuForm()->Show();
  l->EditLaskuTyyppi()->SetData(LaskuLinkki(1));
  l->LaskuTyyppiChange(nullptr);
  auto* valinta = qobject_cast<QComboBox*>(l->EditAutoNrot()->GetControl()->Widget());
  ASSERT_NE(valinta, nullptr);
  struct {
    const char* Valinta;
    bool Nro;
    bool Viite;
  } const tapaukset[] = {
      {"Lasku- ja viitenumero", true, true},
      {"Laskunumero", true, false},
      {"Viitenumero", false, true},
  };
  const QString automaattinen = QStringLiteral("automaattinen");
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Valinta);
    ASSERT_TRUE(testsupport::ValitseListasta(valinta, QString::fromUtf8(t.Valinta)));
    EXPECT_EQ(l->EditLaskuNro()->Text(), t.Nro ? automaattinen : QString());
    EXPECT_EQ(l->EditViite()->Text(), t.Viite ? automaattinen : QString());
    EXPECT_EQ(l->EditLaskuNro()->GetControl()->Enabled(), !t.Nro);
    EXPECT_EQ(l->EditViite()->GetControl()->Enabled(), !t.Viite);
  }
  l->LaskuForm()->Hide();
}

// The check digit of a reference: weights 7, 3, 1 from the right, groups
// of five from the right, leading zeros dropped (values checked by hand).
TEST_F(LaskuttajaTest, ReferencesGetTheirCheckDigit) {
  const std::pair<const char*, const char*> tapaukset[] = {
      {"123", "1232"},
      {"1234567", "123 45672"},
      {"12345678901234567", "123 45678 90123 45673"},
      {"1234567890123456789", "12345 67890 12345 67894"},
      {"0001", "13"},
  };
  auto l = Laskuttaja();
  for (const auto& [pohja, viite] : tapaukset) {
    SCOPED_TRACE(pohja);
    l->FViiteNro = QString::fromLatin1(pohja);
    EXPECT_EQ(l->MaaritaViiteNro(), QString::fromLatin1(viite));
  }
}

// With the numbers found by invoice type, the type's stored invoices give
// the next number and the reference base (the greatest valid reference);
// the searches are the type's, over every school when the type says so.
TEST_F(LaskuttajaTest, AutomaticNumbersFollowTheTypesStoredInvoices) {
  TFakeCardStore& s = Store();
  const QString laskutus = QStringLiteral("Laskutus");
  s.Put(laskutus, 11, {{25, "120"}, {26, "1232"}, {36, LaskuLinkki(1)}});
  s.Put(laskutus, 12, {{25, "118"}, {26, "1245"}, {36, LaskuLinkki(1)}});
  s.Put(laskutus, 13, {{25, "abc"}, {26, "9999"}, {36, LaskuLinkki(1)}});
  s.Put(laskutus, 14, {{25, "500"}, {26, "5005"}, {36, LaskuLinkki(2)}});
  s.Put(QStringLiteral("laskutyypit"), 2, {{2, "Muut"}});
  struct {
    const char* Kuvaus;
    const char* Kaikki;
    const char* Haku;
  } const tapaukset[] = {
      {"own school", "", "K1=%B0% AND K36^V1=\"1\""},
      {"every school", "kyllä", "#ALL#K1=%B0% AND K36^V1=\"1\""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    s.PutField(QStringLiteral("laskutyypit"), 1, 91, LaskuTeksti(t.Kaikki));
    const int32_t ennen = SuurinLasku();
    FServer.ClearRequests();
    Isanta.Valitut = {501, 502};
    auto l = Laskuttaja();
    l->EditHinta()->SetDataText(QStringLiteral("50"));
    l->EditLaskuTyyppi()->SetData(LaskuLinkki(1));
    l->LaskuTyyppiChange(nullptr);
    EXPECT_EQ(l->EditAutoNrot()->ComboStyle(), csDropDownList) << "the numbering is picked, not typed";
    l->EditAutoNrot()->SetData(LaskuLinkki(anLaskuJaViite));
    l->AutoNrotChange(nullptr);
    EXPECT_EQ(l->EditLaskuNro()->GetDataText(), QStringLiteral("automaattinen"));
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TLaskuKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 2u);
    EXPECT_EQ(Sarake(laskut, 25), (QStringList{"121", "122"}));
    EXPECT_EQ(Sarake(laskut, 26), (QStringList{"1258", "1261"}));
    const QString haku = QString::fromUtf8(t.Haku);
    // The reference first, the number then; the second invoice counts on.
    // The run's own numbers searched again at the end.
    EXPECT_EQ(LaskuHaut(), (QStringList{haku + " | K26", haku + " | K25", haku + " | K25", haku + " | K26"}));
    EXPECT_TRUE(l->TuplaNrot().isEmpty());
    // The next case starts from the stored invoices again: this run's go
    // to the archive.
    for (int32_t n = ennen + 1; n <= SuurinLasku(); ++n) s.PutField(laskutus, n, 1, "1");
  }
}

// Two runs at once: the other run's invoice 121 lands between this run's
// search and its end; the summary lists 121 as a duplicate.
TEST_F(LaskuttajaTest, ANumberAnotherRunTookIsListed) {
  TFakeCardStore& s = Store();
  const QString laskutus = QStringLiteral("Laskutus");
  s.Put(laskutus, 11, {{25, "120"}, {26, "1232"}, {36, LaskuLinkki(1)}});
  const TFakeHandler haku = FServer.Handler("HAE ");
  bool lisatty = false;
  FServer.SetHandler("HAE ", [&](const TFakeRequest& req, TFakeRegistryServer& server) {
    TFakeReply r = haku(req, server);
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    if (!lisatty && p.TextAt(2) == QLatin1String("K25")) {
      lisatty = true;
      s.Put(laskutus, 90, {{25, "121"}, {26, "9999"}, {36, LaskuLinkki(1)}});
    }
    return r;
  });
  Isanta.Valitut = {501};
  auto l = Laskuttaja();
  l->EditHinta()->SetDataText(QStringLiteral("50"));
  l->EditLaskuTyyppi()->SetData(LaskuLinkki(1));
  l->LaskuTyyppiChange(nullptr);
  l->EditAutoNrot()->SetData(LaskuLinkki(anLasku));
  l->AutoNrotChange(nullptr);
  Script.ExpectMessage(QStringLiteral("Sama laskunumero on myös toisella laskulla:\n121"), IDOK);
  OdotaYhteenveto();
  l->OkClick();
  EXPECT_EQ(l->TuplaNrot(), QStringList{"121"});
}

// Range numbering by the server's flag: the year code, the type's prefix
// and a counter from the greatest stored number of the range; a range
// used up gives empty numbers.
TEST_F(LaskuttajaTest, RangeNumbersComeFromTheYearAndTheTypesPrefix) {
  UpdateServerFacts([](TServerFacts& f) { f.SrvFeatureBit6 = true; });
  TFakeCardStore& s = Store();
  s.PutField(QStringLiteral("laskutyypit"), 1, 90, "3");
  struct {
    const char* Kuvaus;
    const char* Tallessa;
    QStringList Numerot;
  } const tapaukset[] = {
      {"an empty range", "", {"2530000001", "2530000002"}},
      {"numbers stored", "2530000041", {"2530000042", "2530000043"}},
      {"the range at its end", "2539999998", {"2539999999", ""}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // The fake answers "-K25" in falling card order: the stored number is
    // the newest card.
    if (*t.Tallessa) s.Put(QStringLiteral("Laskutus"), SuurinLasku() + 1, {{25, t.Tallessa}, {36, LaskuLinkki(1)}});
    const int32_t ennen = SuurinLasku();
    FServer.ClearRequests();
    Isanta.Valitut = {501, 502};
    auto l = Laskuttaja();
    l->EditHinta()->SetDataText(QStringLiteral("50"));
    l->EditLaskuTyyppi()->SetData(LaskuLinkki(1));
    l->LaskuTyyppiChange(nullptr);
    l->EditAutoNrot()->SetData(LaskuLinkki(anLasku));
    l->AutoNrotChange(nullptr);
    OdotaYhteenveto();
    l->OkClick();
    EXPECT_EQ(Sarake(Laskut(ennen), 25), t.Numerot);
    EXPECT_EQ(LaskuHaut().first(), QStringLiteral("#ALL#K25>=2530000001 AND K25=<2539999999 | -K25"));
  }
}

// One invoice per chosen card with the dialog's price: the card's fields
// as the invoicing register reads them; a negative price is a credit
// invoice; the invoices opened in the invoicing register when asked.
TEST_F(LaskuttajaTest, AGeneralRunSavesOneInvoicePerCard) {
  struct {
    const char* Kuvaus;
    const char* Hinta;
    const char* Vero;  // typed into "Veroprosentti", nullptr left as it opens
    double Veroton;
    double Verollinen;
    double Prosentti;
    bool Hyvitys;
  } const tapaukset[] = {
      {"a price, the VAT left empty", "50", nullptr, 50, 50, 0, false},
      {"a price with VAT", "50", "25,5", 50, 62.75, 25.5, false},
      {"a credit", "-20", "25,5", -20, -25.10, 25.5, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    const int32_t ennen = SuurinLasku();
    Isanta.Avattu.clear();
    auto l = Laskuttaja();
    l->EditHinta()->SetDataText(QString::fromLatin1(t.Hinta));
    if (t.Vero) l->EditVero()->SetDataText(QString::fromLatin1(t.Vero));
    l->EditErittely()->SetDataText(QStringLiteral("Syksyn retki"));
    l->EditSaajanTili()->SetDataText(QStringLiteral("FI21 1234 5600 0007 85"));
    if (t.Veroton < 0) Script.ExpectMessage(QStringLiteral("Laskutettava summa puuttuu"), IDYES);
    QString yhteenveto;
    OdotaYhteenveto(&yhteenveto, true);
    l->OkClick();
    EXPECT_TRUE(yhteenveto.contains(QStringLiteral("3 laskua siirrettiin"))) << yhteenveto.toStdString();
    const std::vector<TLaskuKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 3u);
    EXPECT_EQ(Sarake(laskut, 15), (QStringList{"Aalto Aino", "Berg Bertta", "Carlsson Carl"}));
    EXPECT_EQ(Sarake(laskut, 17), (QStringList{"33100 TAMPERE", "00100 HELSINKI", "02100 ESPOO"}));
    const TLaskuKentat& k = laskut.front();
    EXPECT_EQ(PvmRawToDate(k.at(2), false), EncodeDate(2025, 3, 14)) << "invoiced today";
    EXPECT_EQ(VarRawToInt(k.at(10)), 501) << "the student";
    EXPECT_EQ(PvmRawToDate(k.at(21), false), EncodeDate(2025, 3, 28)) << "due in 14 days";
    EXPECT_EQ(T(k, 9), QStringLiteral("FI21 1234 5600 0007 85"));
    EXPECT_EQ(T(k, 30), QStringLiteral("Syksyn retki"));
    EXPECT_EQ(T(k, 38), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(D(k, 40), t.Veroton);
    EXPECT_DOUBLE_EQ(D(k, 41), t.Verollinen);
    EXPECT_DOUBLE_EQ(D(k, 43), t.Prosentti);
    EXPECT_EQ(k.count(52) > 0, t.Hyvitys);
    ASSERT_EQ(Isanta.Avattu.size(), 1);
    EXPECT_EQ(Isanta.Avattu.front(),
              QStringLiteral("laskutus:%1,%2,%3").arg(ennen + 1).arg(ennen + 2).arg(ennen + 3));
  }
}

// The due date is today plus the school's days; only an empty field means 14.
TEST_F(LaskuttajaTest, TheDueDateFollowsTheSchoolsDays) {
  struct {
    QByteArray Paivia;
    int Paiva;  // of March 2025; today is the 14th
  } const tapaukset[] = {{QByteArray(), 28}, {"0", 14}, {"10", 24}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Paivia.toStdString());
    Store().PutField(QStringLiteral("KoulunTiedot"), 1, 459, t.Paivia);
    auto l = Laskuttaja();
    EXPECT_EQ(PvmRawToDate(l->EditEraPaiva()->GetData(), false), EncodeDate(2025, 3, t.Paiva));
  }
}

// The demo's Aalto Aino has a plan of course fees: a payment-plan run of
// "Kurssimaksut" bills the round that is due, and says so once.
TEST_F(LaskuttajaTest, TheDemoPlanMakesItsInvoice) {
  siirtotest::TSiirtoKello joulu{EncodeDate(2026, 12, 18) + 0.4};
  Isanta.Valitut = {1};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  l->EditLaskuTyyppi()->SetData(LaskuLinkki(1));
  l->EditSaajanTili()->SetDataText(QStringLiteral("FI21 1234 5600 0007 85"));
  SendKeyUp(l->EditMaksuSuunnitelma(), VK_RETURN);
  ASSERT_TRUE(l->HuomMaksuSuunnitelma());
  QString yhteenveto;
  OdotaYhteenveto(&yhteenveto);
  l->OkClick();
  EXPECT_EQ(yhteenveto, QStringLiteral("1 lasku siirrettiin laskutusrekisteriin."));
  const std::vector<TLaskuKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(VarRawToInt(laskut[0].at(10)), 1);
  EXPECT_DOUBLE_EQ(D(laskut[0], 40), 120);
  EXPECT_EQ(TTextMulti::ToArray(laskut[0].at(302)), (TStringArray{QStringLiteral("Syyslukukauden kurssimaksu")}));
}

// One invoice is told of in the singular.
TEST_F(LaskuttajaTest, OneInvoiceIsToldInTheSingular) {
  Isanta.Valitut = {501};
  auto l = Laskuttaja();
  l->EditHinta()->SetDataText(QStringLiteral("10"));
  l->EditSaajanTili()->SetDataText(QStringLiteral("FI21 1234 5600 0007 85"));
  QString yhteenveto;
  OdotaYhteenveto(&yhteenveto);
  l->OkClick();
  EXPECT_EQ(yhteenveto, QStringLiteral("1 lasku siirrettiin laskutusrekisteriin."));
}

// "Avaa Laskutus-rekisteri" is offered unchecked on the first run and as
// it was left on the later ones.
TEST_F(LaskuttajaTest, TheOpenRegisterBoxStartsUncheckedThenAsLeft) {
  Isanta.Valitut = {501};
  auto l = Laskuttaja();
  l->EditHinta()->SetDataText(QStringLiteral("10"));
  l->EditSaajanTili()->SetDataText(QStringLiteral("FI21 1234 5600 0007 85"));
  std::vector<bool> tarjottu;
  for (const bool jatettiin : {true, false, true}) {
    Script.ExpectModal(QStringLiteral("Laskujen siirto"), [&tarjottu, jatettiin](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      auto* ruutu = dynamic_cast<TCheckBox*>(d.Box(0));
      tarjottu.push_back(ruutu->Checked());
      ruutu->SetChecked(jatettiin);
      d.Ok->Click();
      return d.ModalResult();
    });
    l->OkClick();
  }
  EXPECT_EQ(tarjottu, (std::vector<bool>{false, true, false}));
}

// A run that made nothing says so also when the zero sums were told of.
TEST_F(LaskuttajaTest, ARunOfOnlyZeroSumsAlsoSaysNothingWasMade) {
  Store().PutField(QStringLiteral("OppHenk"), 502, 2030, TPvmMulti::ToMulti({EncodeDate(2025, 3, 1)}));
  Isanta.Valitut = {502};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  l->EditRivitTaulukosta()->SetChecked(true);
  l->RivitTaulukostaClick(nullptr);
  Script.ExpectMessage(QStringLiteral("1 laskua ei tehty koska hinnaksi olisi tullut nolla."), IDOK);
  Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu! Tarkista haetut / valitut kortit."), IDOK);
  l->OkClick();
  EXPECT_TRUE(Laskut(ennen).empty());
}

// A rows-tab row with a product item but no account takes the VAT of the
// product's account: without a VAT percent of the run the taxed total is
// the rows' taxed sum.
TEST_F(LaskuttajaTest, ARowsProductItemGivesItsVat) {
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  l->EditHinta()->SetDataText(QStringLiteral("100"));
  l->EditVero()->SetDataText(QStringLiteral("0"));
  l->EditSaajanTili()->SetDataText(QStringLiteral("FI21 1234 5600 0007 85"));
  l->EritSelite()->SetData(TTextMulti::ToMulti({QStringLiteral("Materiaali")}));
  l->EritVeroton()->SetData(TDecimalMulti::ToMulti({100}));
  l->EritTuote()->SetData(TLinkMulti::ToMulti({1}));
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TLaskuKentat> laskut = Laskut(ennen);
  ASSERT_FALSE(laskut.empty());
  EXPECT_DOUBLE_EQ(D(laskut.front(), 40), 100);
  EXPECT_DOUBLE_EQ(D(laskut.front(), 41), 125.5) << "the product's account at 25,5 %";
}

// The calculation identifiers picked on the rows tab go with their rows
// into fields 240 to 242; a column left empty sends nothing.
TEST_F(LaskuttajaTest, TheRowsCalculationIdentifiersReachTheInvoice) {
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  l->EditHinta()->SetDataText(QStringLiteral("30"));
  l->EditSaajanTili()->SetDataText(QStringLiteral("FI21 1234 5600 0007 85"));
  l->EritSelite()->SetData(TTextMulti::ToMulti({QStringLiteral("Kirja"), QStringLiteral("Retki")}));
  l->EritVeroton()->SetData(TDecimalMulti::ToMulti({10, 20}));
  l->EritTunniste(1)->SetData(TLinkMulti::ToMulti({7, 8}));
  l->EritTunniste(3)->SetData(TLinkMulti::ToMulti({0, 9}));
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TLaskuKentat> laskut = Laskut(ennen);
  ASSERT_FALSE(laskut.empty());
  for (const TLaskuKentat& k : laskut) {
    ASSERT_EQ(k.count(240), 1u);
    EXPECT_EQ(k.at(240), TLinkMulti::ToMulti({7, 8}));
    EXPECT_EQ(k.count(241), 0u);
    ASSERT_EQ(k.count(242), 1u);
    EXPECT_EQ(k.at(242), TLinkMulti::ToMulti({0, 9})) << "the second row's identifier";
    EXPECT_EQ(TTextMulti::ToArray(k.at(302)), (TStringArray{QStringLiteral("Kirja"), QStringLiteral("Retki")}));
  }
}

// The demo's accounts as a person types the rows: an untaxed amount, a
// product's, a taxed amount on the VAT-free account and one on the taxed
// account. The price counts each taxed amount back by its account's
// percent; the run then taxes the price and the surcharge by the dialog's
// percent, or, with the dialog's percent 0, sums the rows' own taxed
// amounts.
TEST_F(LaskuttajaTest, TheDemoAccountsCountTaxedRowsBack) {
  struct {
    const char* Vero;
    double Verollinen;
  } const tapaukset[] = {{"25,5", 367.09}, {"0", 326.30}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Vero);
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    TLaskuForm* d = l->LaskuForm();
    l->EditSaajanTili()->SetDataText(QStringLiteral("FI21 1234 5600 0007 85"));
    l->EditVero()->SetDataText(QString::fromLatin1(t.Vero));
    l->EditLaskLisa()->SetDataText(QStringLiteral("7"));
    l->EritSelite()->SetData(TTextMulti::ToMulti(
        {QStringLiteral("Rivi yksi"), QStringLiteral("Rivi kaksi"), QStringLiteral("Rivi kolme"), QStringLiteral("Rivi nelja")}));
    TCustomMulti verottomat, verolliset;
    for (const char* v : {"10", "50,00", "", ""}) verottomat.Add(QByteArray(v));
    for (const char* v : {"", "", "125,50", "125,50"}) verolliset.Add(QByteArray(v));
    l->EritVeroton()->SetData(verottomat.Data());
    l->EritVerollinen()->SetData(verolliset.Data());
    // Rows left empty stay in place: row 2 has no account, only the product.
    TCustomMulti tilit, tuotteet;
    for (int32_t v : {1, 0, 2, 1}) tilit.Add(v ? TLinkMulti().Encode(v) : QByteArray());
    for (int32_t v : {0, 1, 0, 0}) tuotteet.Add(v ? TLinkMulti().Encode(v) : QByteArray());
    l->EritTaTili()->SetData(tilit.Data());
    l->EritTuote()->SetData(tuotteet.Data());
    d->TabCtrl->SetActivePage(d->TabErittely);
    d->TabCtrl->SetActivePage(d->TabPerus);
    d->TabCtrlChange(d->TabCtrl);
    EXPECT_EQ(l->EditHinta()->GetDataText(), QStringLiteral("285,5")) << "10 + 50 + 125,50 + 125,50 / 1,255";
    Isanta.Valitut = {501};
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TLaskuKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 1u);
    EXPECT_DOUBLE_EQ(D(laskut.front(), 40), 292.5) << "the price and the surcharge";
    EXPECT_DOUBLE_EQ(D(laskut.front(), 41), t.Verollinen);
  }
}

// Leaving a row's product fills that row's empty amount and text from the
// product; the other rows' amounts stay as typed, empty ones empty.
TEST_F(LaskuttajaTest, AProductFillsOnlyItsOwnRow) {
  Store().Put(QStringLiteral("tnimike"), 61, {{2, LaskuTeksti("Soitto")}, {40, LaskuTeksti("50")}});
  auto l = Laskuttaja();
  l->EritSelite()->SetData(TTextMulti::ToMulti({QString(), QStringLiteral("Kirja"), QStringLiteral("Retki")}));
  TCustomMulti verottomat;
  verottomat.Add(QByteArray());
  verottomat.Add(QByteArray());
  verottomat.Add(TDecimalMulti().Encode(12.345));
  l->EritVeroton()->SetData(verottomat.Data());
  l->EritTuote()->SetData(TLinkMulti::ToMulti({61, 0, 0}));
  l->TuoteExit(l->EritTuote());
  TCustomMulti jalkeen;
  jalkeen.SetData(l->EritVeroton()->GetData());
  const TDecimalMulti luku;
  EXPECT_DOUBLE_EQ(luku.Decode(jalkeen.GetRivi(1)), 50);
  EXPECT_TRUE(jalkeen.GetRivi(2).isEmpty()) << jalkeen.GetRivi(2).toHex().toStdString();
  EXPECT_DOUBLE_EQ(luku.Decode(jalkeen.GetRivi(3)), 12.345);
  EXPECT_EQ(TTextMulti::ToArray(l->EritSelite()->GetData()),
            (TStringArray{QStringLiteral("Soitto"), QStringLiteral("Kirja"), QStringLiteral("Retki")}));
}

// A save the server refuses: that invoice is listed with the server's
// word, its student's plan rows stay unbilled, the others are saved and
// counted.
TEST_F(LaskuttajaTest, ARefusedSaveMarksNothingAndCountsNothing) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  for (int32_t n : {501, 502, 503})
    s.Put(opp, n,
          {{2, s.Field(opp, n, 2)}, {3, s.Field(opp, n, 3)}, {2030, TPvmMulti::ToMulti({EncodeDate(2025, 3, 1)})},
           {2033, TDecimalMulti::ToMulti({40.0})}, {2034, TTextMulti::ToMulti({QStringLiteral("Kevät")})},
           {2035, TLinkMulti::ToMulti({1})}});
  int tallennuksia = 0;
  // The saves: the first invoice, its student's marks, the second invoice.
  const TFakeHandler tallenna = FServer.Handler("SAVM");
  FServer.SetHandler("SAVM", [&](const TFakeRequest& req, TFakeRegistryServer& server) {
    if (++tallennuksia == 3) FServer.State<TFakeSaveStore>().RefuseNextSave({QStringLiteral("Levy täynnä")});
    return tallenna(req, server);
  });
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  l->EditRivitTaulukosta()->SetChecked(true);
  l->RivitTaulukostaClick(nullptr);
  QString yhteenveto;
  Script.ExpectMessage(QStringLiteral("Laskua ei voitu tallentaa:\nBerg Bertta: Levy täynnä"), IDOK);
  OdotaYhteenveto(&yhteenveto);
  l->OkClick();
  EXPECT_TRUE(yhteenveto.contains(QStringLiteral("2 laskua siirrettiin"))) << yhteenveto.toStdString();
  EXPECT_EQ(Laskut(ennen).size(), 2u);
  ASSERT_EQ(l->EpaonnistuneetLaskut().size(), 1);
  EXPECT_TRUE(l->EpaonnistuneetLaskut().front().startsWith(QStringLiteral("Berg Bertta: Levy täynnä")))
      << l->EpaonnistuneetLaskut().front().toStdString();
  EXPECT_FALSE(s.Field(opp, 501, 2032).isEmpty()) << "a saved invoice marks its row";
  EXPECT_TRUE(s.Field(opp, 502, 2032).isEmpty()) << "the refused one does not";
  EXPECT_FALSE(s.Field(opp, 503, 2032).isEmpty());
}

// Rows from the student's table: a product marked for the family discount
// takes the card's percent off and says so; a row whose payment type is
// not to be invoiced stays out; a zero total is skipped and counted.
TEST_F(LaskuttajaTest, RowsFromTheTableTakeTheFamilyDiscount) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  const TDateTime maalis = EncodeDate(2025, 3, 1);
  s.PutField(opp, 501, 293, "10");
  s.PutField(opp, 501, 2030, TPvmMulti::ToMulti({maalis, maalis}));
  s.PutField(opp, 501, 2033, TDecimalMulti::ToMulti({50.0, 30.0}));
  s.PutField(opp, 501, 2034, TTextMulti::ToMulti({QStringLiteral("Kevät"), QStringLiteral("Käteisellä")}));
  s.PutField(opp, 501, 2114, TLinkMulti::ToMulti({1, 0}));
  s.PutField(opp, 501, 2036, TLinkMulti::ToMulti({1, 2}));
  // A row of nothing: no price, no product.
  s.PutField(opp, 502, 2030, TPvmMulti::ToMulti({maalis}));
  Isanta.Valitut = {501, 502};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  l->EditRivitTaulukosta()->SetChecked(true);
  l->RivitTaulukostaClick(nullptr);
  Script.ExpectMessage(QStringLiteral("1 laskua ei tehty koska hinnaksi olisi tullut nolla."), IDOK);
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TLaskuKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  const TLaskuKentat& k = laskut.front();
  EXPECT_EQ(TDecimalMulti::ToArray(k.at(301)), (TDoubleArray{45.0}));
  EXPECT_EQ(TTextMulti::ToArray(k.at(302)), (TStringArray{QStringLiteral("Kevät (Sisaralennus 10%)")}));
  EXPECT_DOUBLE_EQ(D(k, 40), 45.0);
  // Only the taken row is marked billed, today.
  const TDateTimeArray merkit = TPvmMulti::ToArray(s.Field(opp, 501, 2032));
  ASSERT_GE(merkit.size(), 1u);
  EXPECT_EQ(merkit[0], EncodeDate(2025, 3, 14));
  EXPECT_TRUE(merkit.size() < 2 || merkit[1] == 0);
}

// A pick date whose rows come to nothing gets no invoice, and its rows stay
// unbilled when a later pick date of the same student is invoiced.
TEST_F(LaskuttajaTest, ASkippedPickDatesRowsStayUnbilled) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  const TDateTime maalis = EncodeDate(2025, 3, 1);
  s.PutField(opp, 501, 2030, TPvmMulti::ToMulti({maalis, maalis}));
  s.PutField(opp, 501, 2039, TPvmMulti::ToMulti({EncodeDate(2025, 2, 1), maalis}));
  s.PutField(opp, 501, 2033, TDecimalMulti::ToMulti({0.0, 40.0}));
  s.PutField(opp, 501, 2034, TTextMulti::ToMulti({QStringLiteral("Helmikuu"), QStringLiteral("Maaliskuu")}));
  s.PutField(opp, 501, 2032, QByteArray());
  Isanta.Valitut = {501};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  l->EditRivitTaulukosta()->SetChecked(true);
  l->RivitTaulukostaClick(nullptr);
  Script.ExpectMessage(QStringLiteral("1 laskua ei tehty koska hinnaksi olisi tullut nolla."), IDOK);
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TLaskuKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(TDecimalMulti::ToArray(laskut.front().at(301)), (TDoubleArray{40.0}));
  EXPECT_EQ(TPvmMulti::ToArray(s.Field(opp, 501, 2032)), (TDateTimeArray{0, EncodeDate(2025, 3, 14)}));
}

// Swedish texts by number while it lives, in a program that had no text
// lookup before.
class TRuotsiksi {
 public:
  explicit TRuotsiksi(std::map<int32_t, QString> Tekstit) {
    EXPECT_EQ(GlobalLocale(), nullptr);
    SetGlobalLocale(std::make_unique<TTaulu>(std::move(Tekstit)));
  }
  ~TRuotsiksi() { SetGlobalLocale(nullptr); }

 private:
  class TTaulu : public TBaseLocale {
   public:
    explicit TTaulu(std::map<int32_t, QString> T) : TBaseLocale(1), FTekstit(std::move(T)) {}
    QString GetText(int32_t Id, int32_t Kieli, int32_t) override {
      const auto it = FTekstit.find(Id);
      return Kieli == 2 && it != FTekstit.end() ? it->second : QString();
    }

   private:
    std::map<int32_t, QString> FTekstit;
  };
};

// The family discount's note on a row is in the student's own language.
TEST_F(LaskuttajaTest, TheFamilyDiscountNoteIsInTheStudentsLanguage) {
  TRuotsiksi ruotsi({{4247, QStringLiteral("Syskonrabatt")}});
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  s.SetLink(opp, 43, QStringLiteral("kielet"));
  s.Put(QStringLiteral("kielet"), 1, {{2, LaskuTeksti("suomi")}, {3, "fi"}});
  s.Put(QStringLiteral("kielet"), 2, {{2, LaskuTeksti("ruotsi")}, {3, "sv"}});
  const struct {
    int32_t Kieli;
    const char* Selite;
  } tapaukset[] = {{1, "Kevät (Sisaralennus 10%)"}, {2, "Kevät (Syskonrabatt 10%)"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Selite);
    s.PutField(opp, 501, 43, LaskuLinkki(t.Kieli));
    s.PutField(opp, 501, 293, "10");
    s.PutField(opp, 501, 2030, TPvmMulti::ToMulti({EncodeDate(2025, 3, 1)}));
    s.PutField(opp, 501, 2032, QByteArray());
    s.PutField(opp, 501, 2033, TDecimalMulti::ToMulti({50.0}));
    s.PutField(opp, 501, 2034, TTextMulti::ToMulti({QStringLiteral("Kevät")}));
    s.PutField(opp, 501, 2114, TLinkMulti::ToMulti({1}));
    Isanta.Valitut = {501};
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    l->EditRivitTaulukosta()->SetChecked(true);
    l->RivitTaulukostaClick(nullptr);
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TLaskuKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 1u);
    EXPECT_EQ(TTextMulti::ToArray(laskut.front().at(302)), (TStringArray{QString::fromUtf8(t.Selite)}));
  }
}

// The payer table: shares 30 and 50 of one invoice type go to their
// payers, the student's own invoice takes the rest; a payer two students
// name gets one invoice with both. Each invoice is queued for the invoice
// field of the students it carries, from the first student's stored value.
TEST_F(LaskuttajaTest, PayersShareTheStudentsRows) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  const TDateTime maalis = EncodeDate(2025, 3, 1);
  for (int32_t n : {501, 502}) {
    s.PutField(opp, n, 2030, TPvmMulti::ToMulti({maalis}));
    s.PutField(opp, n, 2033, TDecimalMulti::ToMulti({100.0}));
    s.PutField(opp, n, 2034, TTextMulti::ToMulti({QStringLiteral("Lukukausimaksu")}));
    s.PutField(opp, n, 2035, TLinkMulti::ToMulti({1}));
  }
  s.PutField(opp, 501, 8003, TLinkMulti::ToMulti({1, 2}));
  s.PutField(opp, 501, 8002, TIntegerMulti::ToMulti({30, 50}));
  s.PutField(opp, 501, 8000, TLinkMulti::ToMulti({1, 1}));
  s.PutField(opp, 502, 8003, TLinkMulti::ToMulti({1}));
  s.PutField(opp, 502, 8002, TIntegerMulti::ToMulti({0}));
  s.PutField(opp, 502, 8000, TLinkMulti::ToMulti({1}));
  Isanta.Valitut = {501, 502};
  const int32_t ennen = SuurinLasku();
  FServer.ClearRequests();
  MaksajaAjo();
  QList<int32_t> haetut;
  for (const TFakeRequest& r : FServer.RequestsFor("GET ")) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(r.Payload);
    if (p.IntAt(2) == 360) haetut << p.IntAt(1);
  }
  EXPECT_EQ(haetut, QList<int32_t>{501});
  const std::vector<TLaskuKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 3u) << "payer 1 (both students), payer 2, the student's own share";
  EXPECT_EQ(Sarake(laskut, 15), (QStringList{"Yritys Oy", "Kunta", "Aalto Aino"}));
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[0].at(301)), (TDoubleArray{30.0, 100.0}));
  EXPECT_EQ(TLinkMulti::ToArray(laskut[0].at(80)), (TIntegerArray{501, 502}));
  EXPECT_EQ(VarRawToInt(laskut[0].at(57)), 1) << "a partner payer";
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[1].at(301)), (TDoubleArray{50.0}));
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[2].at(301)), (TDoubleArray{20.0}));
  EXPECT_EQ(VarRawToInt(laskut[2].at(10)), 501) << "the student's own invoice links the student";
  EXPECT_EQ(TTextMulti::ToArray(laskut[0].at(302)).front(), QStringLiteral("Lukukausimaksu (Aalto Aino)"));
  // The students' cards list the invoices that carry them.
  EXPECT_EQ(TLinkMulti::ToArray(s.Field(opp, 501, 360)), (TIntegerArray{ennen + 1, ennen + 2, ennen + 3}));
  EXPECT_EQ(TLinkMulti::ToArray(s.Field(opp, 502, 360)), (TIntegerArray{ennen + 1}));
}

// A student of the payer-table run with nothing due yet gets no invoice and
// keeps its card as it was: no save rewrites its invoice links.
TEST_F(LaskuttajaTest, APayerRunLeavesTheCardOfAStudentWithNothingDueAlone) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  const struct {
    int32_t Kortti;
    TDateTime Laskutetaan;
  } opiskelijat[] = {{501, EncodeDate(2025, 3, 1)}, {503, EncodeDate(2025, 9, 1)}};
  for (const auto& o : opiskelijat) {
    s.PutField(opp, o.Kortti, 2030, TPvmMulti::ToMulti({o.Laskutetaan}));
    s.PutField(opp, o.Kortti, 2033, TDecimalMulti::ToMulti({100.0}));
    s.PutField(opp, o.Kortti, 2034, TTextMulti::ToMulti({QStringLiteral("Lukukausimaksu")}));
    s.PutField(opp, o.Kortti, 2035, TLinkMulti::ToMulti({1}));
    s.PutField(opp, o.Kortti, 8003, TLinkMulti::ToMulti({1}));
    s.PutField(opp, o.Kortti, 8002, TIntegerMulti::ToMulti({50}));
    s.PutField(opp, o.Kortti, 8000, TLinkMulti::ToMulti({1}));
  }
  s.PutField(opp, 503, 360, TLinkMulti::ToMulti({7}));
  Isanta.Valitut = {501, 503};
  const int32_t ennen = SuurinLasku();
  MaksajaAjo();
  EXPECT_EQ(Laskut(ennen).size(), 2u) << "the payer's half and the student's own half of 501's row";
  std::set<int32_t> tallennetut;
  for (const TTallennus& t : Tallennukset("OppHenk")) tallennetut.insert(t.Kortti);
  EXPECT_TRUE(tallennetut.count(501));
  EXPECT_FALSE(tallennetut.count(503)) << "nothing was billed for 503";
  EXPECT_EQ(TLinkMulti::ToArray(s.Field(opp, 503, 360)), (TIntegerArray{7}));
}

// The pre-check: its findings are shown before the question, which stands
// on the register window; No saves nothing and keeps the dialog open; the
// request carries the type and the period.
TEST_F(LaskuttajaTest, ThePreCheckFindingsComeBeforeTheQuestion) {
  TForm ikkuna(nullptr);
  ikkuna.SetBounds(10, 10, 500, 360);  // off the screen's centre
  Isanta.Ikkuna = &ikkuna;
  auto vastaa = [&ikkuna](bool Kylla) {
    return [&ikkuna, Kylla](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(d.Viesti->Text(), QStringLiteral("Muodostetaanko laskut huomautuksista huolimatta?"));
      laskutest::KeskellaIkkunaa(d, ikkuna);
      (Kylla ? d.Yes : d.No)->Click();
      return d.ModalResult();
    };
  };
  TFakeLaskutus& f = FServer.State<TFakeLaskutus>();
  f.SetEsiTarkistus(fakelaskutus::EsiTarkistusHavainnot({{"Nimi", "Puute"}, {"Berg Bertta", "Osoite puuttuu"}}));
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  l->EditHinta()->SetDataText(QStringLiteral("50"));
  l->EditLaskuTyyppi()->SetData(LaskuLinkki(1));
  l->EditAlkuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 1, 1)));
  Script.ExpectModal(QStringLiteral("Puutteet tiedoissa"), vastaa(false));
  l->OkClick();
  EXPECT_TRUE(Laskut(ennen).empty());
  EXPECT_TRUE(l->LeaveOpen());
  const auto pyynnot = f.EsiTarkistukset();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].Kortit, (QList<int32_t>{501, 502, 503}));
  EXPECT_EQ(pyynnot[0].Parametrit, SmallIntToRaw(1) + SmallIntToRaw(3) + DateToPvmRaw(EncodeDate(2025, 1, 1)) +
                                       SmallIntToRaw(0));

  Script.ExpectModal(QStringLiteral("Puutteet tiedoissa"), vastaa(true));
  OdotaYhteenveto();
  l->OkClick();
  EXPECT_EQ(Laskut(ennen).size(), 3u);
  EXPECT_FALSE(l->LeaveOpen());
}

// The dialog: with no selected cards the window's list is invoiced and the
// choice is fixed; "Tallenna Laskutus-kenttään" only for the registers
// whose persons keep their invoices.
// A link box's choices come from the server's link cache: the box's
// format as the server's concatenation expression, the typed text as a
// prefix, at most 100 hits.
TEST_F(LaskuttajaTest, ALinkBoxAsksItsChoicesByItsFormat) {
  Store().Put(QStringLiteral("tatilit"), 7, {{20, LaskuTeksti("Nordea")}, {21, LaskuTeksti("1")}, {2, LaskuTeksti("Tili")}});
  Store().Put(QStringLiteral("laskutyypit"), 7, {{6, LaskuTeksti("Norm")}, {2, LaskuTeksti("Lasku")}});
  auto l = Laskuttaja();
  struct {
    TQuorLinkBox* Box;
    const char* Kanta;
    const char* Lauseke;
  } const tapaukset[] = {
      {l->EditTaTili(), "tatilit", R"(""+K20+" "+K21+" "+K22+" "+K2)"},
      {l->EditLaskuTyyppi(), "laskutyypit", R"(""+K6+" "+K2)"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kanta);
    FServer.ClearRequests();
    TPikaHakuOsumat osumat;
    l->HaeLinkkiLista(QStringLiteral("Nor"), t.Box->Kanta(), t.Box->LinkMuoto(), QString(), 0, osumat);
    const auto haut = FServer.RequestsFor("HAEC");
    ASSERT_EQ(haut.size(), 1u);
    fakeserver::TFakeReader r{haut[0].Payload};
    EXPECT_EQ(QString::fromLatin1(r.Len32()), QString::fromLatin1(t.Kanta));
    EXPECT_EQ(QString::fromLatin1(r.Len16()), QString::fromLatin1(t.Lauseke));
    EXPECT_EQ(QString::fromLatin1(r.Len16()), QStringLiteral("Nor*"));
    r.Int();
    EXPECT_EQ(r.Int(), 100);
    ASSERT_FALSE(osumat.empty());
    EXPECT_EQ(osumat[0].Numero, 7);
  }
}

// Leaving the rows tab sums its rows into the price: a row without its
// untaxed amount gives its taxed one less its account's VAT. A price typed
// over the sum stays.
TEST_F(LaskuttajaTest, TheRowsTabSumsIntoThePrice) {
  Store().Put(QStringLiteral("tatilit"), 7, {{2, LaskuTeksti("Myynti")}, {30, LaskuTeksti("24")}});
  struct {
    const char* Nimi;
    const char* Kirjoitettu;  // typed into the price first, nullptr none
    QString Hinta;
  } const tapaukset[] = {
      {"the rows' sum", nullptr, QStringLiteral("120")},
      {"a typed price stays", "50", QStringLiteral("50")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto l = Laskuttaja();
    TLaskuForm* d = l->LaskuForm();
    l->EritSelite()->SetData(TTextMulti::ToMulti({QStringLiteral("Kurssi"), QStringLiteral("Kirja")}));
    l->EritVeroton()->SetData(TDecimalMulti::ToMulti({0, 20}));
    l->EritVerollinen()->SetData(TDecimalMulti::ToMulti({124, 0}));
    l->EritTaTili()->SetData(TLinkMulti::ToMulti({7, 0}));
    if (t.Kirjoitettu) {
      l->EditHinta()->SetDataText(QString::fromLatin1(t.Kirjoitettu));
      l->HintaExit(l->EditHinta());
    }
    d->TabCtrl->SetActivePage(d->TabPerus);
    d->TabCtrlChange(d->TabCtrl);
    EXPECT_EQ(l->EditHinta()->GetDataText(), t.Hinta);
  }
  // A sum that is no whole cent is written and kept as it is.
  auto l = Laskuttaja();
  TLaskuForm* d = l->LaskuForm();
  l->EritSelite()->SetData(TTextMulti::ToMulti({QStringLiteral("Kurssi")}));
  l->EritVerollinen()->SetData(TDecimalMulti::ToMulti({10}));
  l->EritTaTili()->SetData(TLinkMulti::ToMulti({7}));
  d->TabCtrl->SetActivePage(d->TabPerus);
  d->TabCtrlChange(d->TabCtrl);
  const double hinta = l->EditHinta()->GetDataText().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  EXPECT_NEAR(hinta, 10 / 1.24, 1e-9) << l->EditHinta()->GetDataText().toStdString();
  // Left untouched, the price goes on following the rows.
  l->HintaExit(l->EditHinta());
  l->EritVerollinen()->SetData(TDecimalMulti::ToMulti({20}));
  d->TabCtrlChange(d->TabCtrl);
  EXPECT_NEAR(l->EditHinta()->GetDataText().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 20 / 1.24, 1e-9);
  // An account's percent with decimals counts as it stands.
  Store().Put(QStringLiteral("tatilit"), 8, {{2, LaskuTeksti("Palvelut")}, {30, LaskuTeksti("25,5")}});
  auto m = Laskuttaja();
  TLaskuForm* e = m->LaskuForm();
  m->EritSelite()->SetData(TTextMulti::ToMulti({QStringLiteral("Retki")}));
  m->EritVerollinen()->SetData(TDecimalMulti::ToMulti({125.5}));
  m->EritTaTili()->SetData(TLinkMulti::ToMulti({8}));
  e->TabCtrl->SetActivePage(e->TabPerus);
  e->TabCtrlChange(e->TabCtrl);
  EXPECT_NEAR(m->EditHinta()->GetDataText().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 100, 1e-9)
      << m->EditHinta()->GetDataText().toStdString();
}

TEST_F(LaskuttajaTest, TheDialogFollowsTheWindowAndTheRegister) {
  Isanta.Valitut.clear();
  for (int32_t n : {502, 503}) Isanta.Lista->AddItem(QString::number(n), n);
  {
    auto l = Laskuttaja();
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TLaskuForm&>(f);
      EXPECT_EQ(d.LaskuOppilaat->ItemIndex(), 1);
      EXPECT_FALSE(d.LaskuOppilaat->Enabled());
      EXPECT_EQ(d.LaskuOppilaat->Items()->Strings(1), QStringLiteral("Rekisteriruutuun haetut"));
      l->EditHinta()->SetDataText(QStringLiteral("10"));
      d.Kopioi->SetChecked(true);
      d.Ok->Click();
      return mrCancel;
    });
    OdotaYhteenveto();
    const int32_t ennen = SuurinLasku();
    l->ShowForm(nullptr);
    EXPECT_EQ(Sarake(Laskut(ennen), 15), (QStringList{"Berg Bertta", "Carlsson Carl"}));
    EXPECT_EQ(l->EditHinta()->GetDataText(), QStringLiteral("10")) << "copied values stay";
    EXPECT_NE(l->EditTallennaLasku(), nullptr);
  }
  for (const char* kanta : {"OptHenk", "Henkilokunta"}) {
    SCOPED_TRACE(kanta);
    auto l = std::make_unique<TTestiLaskuttaja>();
    l->SetRekRuutu(&Isanta);
    l->SetLaskutusKanta(Kanta(kanta));
    l->LuoForm(nullptr);
    EXPECT_EQ(l->EditTallennaLasku(), nullptr);
    EXPECT_EQ(l->EditMaksuSuunnitelma(), nullptr);
  }
}

// The dialog's bottom row by the mouse: "Kopioi tiedot" ticks where it
// stands, "Muodosta laskut" runs and, with the box ticked, the dialog stays;
// "Sulje" closes it.
TEST_F(LaskuttajaTest, TheBottomRowAnswersTheMouse) {
  auto l = Laskuttaja();
  bool auki = false;
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TLaskuForm&>(f);
    auto klikkaa = [](TControl* C, QPoint P) {
      realinput::Click(C->Widget(), P);
      Application->ProcessMessages();
    };
    EXPECT_LT(d.Ok->Left(), d.Sulje->Left());
    EXPECT_EQ(d.Ok->Parent(), d.BtnPnl);
    klikkaa(d.Kopioi, QPoint(8, d.Kopioi->Height() / 2));
    EXPECT_TRUE(d.Kopioi->Checked());
    l->EditHinta()->SetDataText(QStringLiteral("10"));
    klikkaa(d.Ok, d.Ok->Widget()->rect().center());
    auki = d.ModalResult() == mrNone;
    klikkaa(d.Sulje, d.Sulje->Widget()->rect().center());
    return static_cast<int>(d.ModalResult() != mrNone ? d.ModalResult() : mrCancel);
  });
  OdotaYhteenveto();
  const int32_t ennen = SuurinLasku();
  l->ShowForm(nullptr);
  EXPECT_TRUE(auki) << "a ticked copy box keeps the dialog";
  EXPECT_FALSE(l->LaskuForm()->Visible());
  EXPECT_FALSE(Laskut(ennen).empty());
}

// The dialog as drawn at 96 dpi: the base page's two groups with their
// fields where the invoicer puts them, the rows tab with its columns; each
// page kept as a picture.
TEST_F(LaskuttajaTest, TheDialogsPagesAsDrawn) {
  auto l = Laskuttaja();
  TLaskuForm* d = l->LaskuForm();
  ASSERT_NE(d, nullptr);
  const struct {
    TCaptionControl* Kontrolli;
    TWinControl* Ryhma;
    QRect Paikka;
  } paikat[] = {
      {l->EditSaajanTili(), d->LaskuFrame, QRect(8, 20, 180, 0)},
      {l->EditLaskuNro(), d->LaskuFrame, QRect(8, 60, 180, 0)},
      {l->EditHinta(), d->LaskuFrame, QRect(286, 100, 87, 0)},
      {l->EditLaskuTyyppi(), d->LisaFrame, QRect(8, 60, 180, 0)},
      {l->EritSelite(), d->ErittelyBox, QRect(6, 8, 160, 0)},
      {l->EritVeroton(), d->ErittelyBox, QRect(170, 8, 55, 0)},
  };
  for (const auto& p : paikat) {
    SCOPED_TRACE(p.Kontrolli->Caption().toStdString());
    EXPECT_EQ(p.Kontrolli->Parent(), p.Ryhma);
    EXPECT_EQ(QRect(p.Kontrolli->Left(), p.Kontrolli->Top(), p.Kontrolli->Width(), 0), p.Paikka);
  }
  EXPECT_EQ(l->EritVeroton()->Leader(), l->EritSelite()) << "the row columns follow the text column";
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    EXPECT_EQ(lf.Caption(), QStringLiteral("Laskutus"));
    EXPECT_EQ(lf.TabErittely->Caption(), QStringLiteral("Laskurivit"));
    EXPECT_EQ(lf.Ok->Caption(), QStringLiteral("Muodosta laskut"));
    // The bottom row keeps the same margin at both ends.
    EXPECT_EQ(lf.BtnPnl->ClientWidth() - (lf.Sulje->Left() + lf.Sulje->Width()), lf.Kopioi->Left());
    EXPECT_GT(lf.Sulje->Left(), lf.Ok->Left() + lf.Ok->Width());
    for (TTabSheet* sivu : {lf.TabPerus, lf.TabErittely}) {
      lf.TabCtrl->SetActivePage(sivu);
      Application->ProcessMessages();
      const QImage kuva = lf.Widget()->grab().toImage();
      EXPECT_FALSE(kuva.isNull());
      kuva.save(testsupport::RenderPath(QStringLiteral("laskutus-%1.png").arg(sivu->Name())));
      // The first field's caption is drawn: dark pixels at its place.
      TCaptionControl* c = sivu == lf.TabPerus ? l->EditSaajanTili() : l->EritSelite();
      const TPoint p = c->ClientToScreen(TPoint{0, 0});
      const TPoint o = lf.ClientToScreen(TPoint{0, 0});
      bool teksti = false;
      for (int x = p.X - o.X; x < p.X - o.X + 60 && !teksti; ++x)
        for (int y = p.Y - o.Y; y < p.Y - o.Y + 14 && !teksti; ++y)
          teksti = kuva.pixelColor(x, y).lightness() < 100;
      EXPECT_TRUE(teksti) << sivu->Name().toStdString();
    }
    return mrCancel;
  });
  l->ShowForm(nullptr);
}

// Enter on "Huomioi maksusuunnitelma" toggles it as Space and the mouse do:
// with an invoice type the plan is taken and the rows tab goes; without one
// the type is asked, and a cancelled question leaves the plan off. Other
// keys do nothing.
TEST_F(LaskuttajaTest, EnterTogglesThePaymentPlan) {
  auto l = Laskuttaja();
  TCheckBox* box = l->EditMaksuSuunnitelma();
  ASSERT_NE(box, nullptr);
  struct TTapaus {
    const char* Nimi;
    int32_t Tyyppi;  // the type box's card, 0 empty; -1 left as it is
    TVirtualKey Nappain;
    bool Kysytaan;  // the type picker comes (and is cancelled)
    bool Paalla;
  };
  const TTapaus tapaukset[] = {
      {"Enter with a type", 1, VK_RETURN, false, true},
      {"another key", -1, VK_TAB, false, true},
      {"Enter again", -1, VK_RETURN, false, false},
      {"Enter without a type", 0, VK_RETURN, true, false},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (t.Tyyppi >= 0) l->EditLaskuTyyppi()->SetData(t.Tyyppi ? IntToVarRaw(t.Tyyppi) : QByteArray());
    if (t.Kysytaan) Script.ExpectModal(QStringLiteral("Valitse laskutyyppi"), static_cast<int>(mrCancel));
    SendKeyUp(box, t.Nappain);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(box->Checked(), t.Paalla);
    EXPECT_EQ(l->HuomMaksuSuunnitelma(), t.Paalla);
    EXPECT_EQ(l->LaskuForm()->TabErittely->TabVisible(), !t.Paalla) << "the rows tab only without the plan";
    EXPECT_EQ(l->EditRivitTaulukosta()->Enabled(), !t.Paalla);
  }
}

// The run's warnings show as the server's error list: a name and a card
// number a line; none, nothing shown.
TEST_F(LaskuttajaTest, WarningsShowAsANameAndCardList) {
  auto l = Laskuttaja();
  l->NaytaVaroitukset();
  EXPECT_TRUE(Palvelut.Listat.empty());
  l->LisaaVaroitus(QStringLiteral("Berg Bertta,502"));
  l->LisaaVaroitus(QStringLiteral("\"Öhman, Åke\",7001"));
  l->NaytaVaroitukset();
  ASSERT_EQ(Palvelut.Listat.size(), 1u);
  const auto& lista = Palvelut.Listat[0];
  EXPECT_TRUE(lista.Otsikko.contains(QStringLiteral("Virheet laskuja muodostettaessa"))) << lista.Otsikko.toStdString();
  EXPECT_TRUE(lista.Otsikko.contains(QStringLiteral("Nimi|Korttinumero"))) << lista.Otsikko.toStdString();
  ASSERT_EQ(lista.Rivit.size(), 2u);
  EXPECT_EQ(lista.Rivit[0], (QStringList{QStringLiteral("Berg Bertta"), QStringLiteral("502")}));
  EXPECT_EQ(lista.Rivit[1], (QStringList{QStringLiteral("Öhman, Åke"), QStringLiteral("7001")}));
}

// F3 in a row's product box: the pick-one dialog of the product items; the
// chosen item's text goes into that row.
TEST_F(LaskuttajaTest, F3PicksALinkIntoTheFocusedRow) {
  auto l = Laskuttaja();
  TQuorLinkBox* tuote = l->EritTuote();
  ASSERT_TRUE(tuote->OnLinkBoxKeyDown);
  QString valittu;
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    lf.TabCtrl->SetActivePage(lf.TabErittely);
    Application->ProcessMessages();
    tuote->RowControl(1)->SetFocus();
    Script.ExpectModal(QStringLiteral("Valitse kortti"), [&](TCustomForm& form) {
      auto& p = static_cast<TPickOne&>(form);
      EXPECT_EQ(p.Kanta(), QStringLiteral("tnimike"));
      TNumListBox* lista = p.ValLista()->ValLista();
      EXPECT_GT(lista->Count(), 0);
      lista->SetItemIndex(0);
      valittu = lista->Items()->Get(0).trimmed();
      EXPECT_EQ(lista->GetNum(0), 1);
      p.Ok->Click();
      return p.ModalResult();
    });
    TVirtualKey k = VK_F3;
    tuote->OnLinkBoxKeyDown(tuote, k, TShiftState());
    EXPECT_FALSE(valittu.isEmpty());
    TLinkMulti rivit;
    rivit.SetData(tuote->GetData());
    EXPECT_EQ(rivit.GetRivi(2), 1) << "the chosen card in the focused row";
    EXPECT_EQ(rivit.GetRivi(1), 0) << "only the focused row";
    return mrCancel;
  });
  l->ShowForm(nullptr);
}

// On opening, typing lands in the first field, and Tab walks the fields
// row by row as they stand; then on to the "Lisätiedot" group. Reopened after
// "Sulje", typing again lands in the first field.
TEST_F(LaskuttajaTest, TypingAndTabFollowTheFields) {
  auto l = Laskuttaja();
  const std::vector<TWinControl*> jarjestys = {
      l->EditSaajanTili(), l->EditSaajanPankki(), l->EditLaskuNro(), l->EditViite(),    l->EditEraPaiva(),
      l->EditLaskLisa(),   l->EditVero(),         l->EditHinta(),    l->EditErittely(), l->EditAlkuPvm(),
      l->EditLoppuPvm(),   l->EditSaajanEOs()};
  for (int kerta = 1; kerta <= 2; ++kerta) {
    SCOPED_TRACE(kerta);
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TLaskuForm&>(f);
      laskutest::Kirjoita(f, "FI12");
      EXPECT_EQ(l->EditSaajanTili()->GetDataText(), kerta == 1 ? QStringLiteral("FI12") : QStringLiteral("FI12FI12"));
      EXPECT_EQ(laskutest::TabKierros(f, static_cast<int>(jarjestys.size()) - 1), jarjestys);
      if (kerta == 1) realinput::Click(d.Sulje->Widget(), d.Sulje->Widget()->rect().center());
      return static_cast<int>(d.ModalResult() != mrNone ? d.ModalResult() : mrCancel);
    });
    l->ShowForm(nullptr);
  }
}

// The number fields of the first page keep the dialog's keys: Ctrl+A
// selects what is there, so the next digits replace it, and Esc closes the
// dialog as from the other fields.
TEST_F(LaskuttajaTest, NumberFieldsTakeCtrlAAndLeaveEscToTheDialog) {
  for (int i = 0; i < 3; ++i) {
    auto l = Laskuttaja();
    TQuorNumEdit* kentta = i == 0 ? l->EditLaskLisa() : i == 1 ? l->EditVero() : l->EditHinta();
    SCOPED_TRACE(kentta->Caption().toStdString());
    kentta->SetDataText(QStringLiteral("25,5"));
    bool suljettu = false;
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
      TWinControl* rivi = kentta->RowControl(0);
      realinput::Click(rivi->Widget(), rivi->Widget()->rect().center());
      Application->ProcessMessages();
      QTest::keyClick(f.Widget()->windowHandle(), Qt::Key_End);
      QTest::keyClick(f.Widget()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
      laskutest::Kirjoita(f, "10");
      EXPECT_EQ(kentta->GetDataText(), QStringLiteral("10"));
      QTest::keyClick(f.Widget()->windowHandle(), Qt::Key_Escape);
      Application->ProcessMessages();
      suljettu = f.ModalResult() != mrNone;
      return static_cast<int>(suljettu ? f.ModalResult() : mrCancel);
    });
    l->ShowForm(nullptr);
    EXPECT_TRUE(suljettu) << "Esc closed the dialog";
  }
}

// In the rows tab Tab walks along a row, Selite to Tuotenimike, then on
// to the next row's Selite; Shift+Tab walks back. What is typed after a
// Tab lands in the same row's next field.
TEST_F(LaskuttajaTest, TabWalksTheRowsTabRowByRow) {
  auto l = Laskuttaja();
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TLaskuForm&>(f);
    d.TabCtrl->SetActivePage(d.TabErittely);
    Application->ProcessMessages();
    std::vector<TCaptionControl*> sarakkeet;
    for (int i = 0; i < d.ErittelyBox->ControlCount(); ++i)
      if (auto* cc = dynamic_cast<TCaptionControl*>(d.ErittelyBox->Controls(i)); cc && cc->Multiple())
        sarakkeet.push_back(cc);
    std::stable_sort(sarakkeet.begin(), sarakkeet.end(),
                     [](const TCaptionControl* a, const TCaptionControl* b) { return a->Left() < b->Left(); });
    EXPECT_EQ(sarakkeet.size(), 10u) << "Selite to Tuotenimike";
    // The focus as (column, row).
    auto paikka = [&]() -> std::pair<int, int> {
      for (size_t i = 0; i < sarakkeet.size(); ++i)
        for (int r = 1; r <= sarakkeet[i]->Lines(); ++r)
          if (sarakkeet[i]->RowControl(r - 1) == f.ActiveControl()) return {static_cast<int>(i), r};
      return {-1, 0};
    };
    TWinControl* eka = l->EritSelite()->RowControl(0);
    realinput::Click(eka->Widget(), eka->Widget()->rect().center());
    Application->ProcessMessages();
    laskutest::Kirjoita(f, "Rivi");
    std::vector<std::pair<int, int>> kuljettu{paikka()};
    for (size_t i = 0; i < sarakkeet.size(); ++i) {
      QTest::keyClick(f.Widget()->windowHandle(), Qt::Key_Tab);
      Application->ProcessMessages();
      kuljettu.push_back(paikka());
      if (i == 0) laskutest::Kirjoita(f, "10");
    }
    std::vector<std::pair<int, int>> odotettu;
    for (int i = 0; i < static_cast<int>(sarakkeet.size()); ++i) odotettu.push_back({i, 1});
    odotettu.push_back({0, 2});
    EXPECT_EQ(kuljettu, odotettu);
    QTest::keyClick(f.Widget()->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    Application->ProcessMessages();
    EXPECT_EQ(paikka(), std::make_pair(static_cast<int>(sarakkeet.size()) - 1, 1)) << "Shift+Tab goes back a field";
    EXPECT_EQ(TTextMulti::ToArray(l->EritSelite()->GetData()), TStringArray{QStringLiteral("Rivi")});
    TRahaMulti verottomat;
    verottomat.SetData(l->EritVeroton()->GetData());
    EXPECT_DOUBLE_EQ(verottomat.GetRivi(1), 10) << "the amount typed after Tab is the first row's";
    return static_cast<int>(mrCancel);
  });
  l->ShowForm(nullptr);
}

// The interest box of a row, reached by Tab along the row, shows that it
// has the focus as the dialog's other check boxes do; the next Tab takes
// the mark on with the focus.
TEST_F(LaskuttajaTest, TheRowsInterestBoxReachedByTabShowsTheFocus) {
  auto l = Laskuttaja();
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TLaskuForm&>(f);
    d.TabCtrl->SetActivePage(d.TabErittely);
    Application->ProcessMessages();
    TWinControl* ruksi = l->EritKorollinen()->RowControl(0);
    auto kuva = [ruksi] { return ruksi->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    TWinControl* eka = l->EritSelite()->RowControl(0);
    realinput::Click(eka->Widget(), eka->Widget()->rect().center());
    Application->ProcessMessages();
    const QImage ilman = kuva();
    for (int i = 0; i < 10 && f.ActiveControl() != ruksi; ++i) {
      QTest::keyClick(f.Widget()->windowHandle(), Qt::Key_Tab);
      Application->ProcessMessages();
    }
    EXPECT_EQ(f.ActiveControl(), ruksi) << "Tab reaches the row's box";
    if (f.ActiveControl() != ruksi) return static_cast<int>(mrCancel);
    const QImage merkitty = kuva();
    f.Widget()->grab().save(testsupport::RenderPath(QStringLiteral("laskutus-korollinen-fokus.png")));
    EXPECT_NE(merkitty, ilman) << "no focus mark";
    // The mark is a frame round the caption, right of the box.
    int kehys = 0;
    for (int y = 0; y < merkitty.height(); ++y)
      for (int x = ruksi->Height(); x < merkitty.width(); ++x) kehys += merkitty.pixel(x, y) != ilman.pixel(x, y);
    EXPECT_GT(kehys, 40) << "no frame round the caption";
    QTest::keyClick(f.Widget()->windowHandle(), Qt::Key_Tab);
    Application->ProcessMessages();
    EXPECT_NE(f.ActiveControl(), ruksi);
    EXPECT_EQ(kuva(), ilman) << "the mark stays behind";
    return static_cast<int>(mrCancel);
  });
  l->ShowForm(nullptr);
}

}  // namespace


// The apprenticeship invoicers against the fake registry server: the
// recipient read from the cards the billed card links to, the payer from
// its office, the students' rounds, the student table of a workplace
// instruction or a procurement contract, and the invoice cards saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <QImage>
#include <algorithm>
#include <functional>
#include <map>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/HankintaSopimusLaskuttaja.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "registry/invoicing/OpsoLaskuttaja.h"
#include "registry/national/SiirtoTestSupport.h"
#include "session/muutos.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoOppisopimus.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeRegistryOppisopimus.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/TestSupport.h"

namespace {

using TOpsoKentat = std::map<int32_t, QByteArray>;
using fakeserver::Int32Le;

// Stands in for the register window an invoicer bills from. A test writes Valitut directly and the
// invoicer asks for the selection through IsantaValitut, while a card choice made by the invoicer
// is ignored. The fixture owns it and invoicers get only its address, so it must outlive them;
// they are locals of the test body and go first.
class TOpsoIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
};

// The literals are UTF-8 and hold letters such as ä and ö, so they are decoded as UTF-8 before
// being turned into a card field's bytes. Expected bytes are built with StrToRaw too, which keeps
// both sides of a comparison in one encoding.
QByteArray OpsoTeksti(const char* T) { return StrToRaw(QString::fromUtf8(T)); }

// Both plan dates lie before the fixture's clock, 14 March 2025, so a plan row dated with either
// of them is already due when a test runs.
const TDateTime kHelmi = EncodeDate(2025, 2, 1);
const TDateTime kMaalis = EncodeDate(2025, 3, 1);

// Seeds the store, fixes the clock and gives the tests one way to build an invoicer. The usual
// course is to write the cards, set the selection, take the highest invoice number, build the
// invoicer, script the dialogs, press OK and read the invoices above that number. The dialogs have
// to be scripted before OkClick, because they open and are answered inside that call.
class OpsoLaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  // The seeded texts differ from field to field, so an invoice shows which field of which card it
  // was filled from. Tests add or overwrite cards on top of these, and OpsoDemoTest replaces the
  // whole set with the demo's own.
  void AsennaPalvelimelle() override {
    InstallFakeRegistryLaskutus(FServer);
    fakeoppisopimus::AsennaRekisterit(FServer);
    TFakeCardStore& s = Store();
    // The apprenticeship office pays: the school with its bank.
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 2, OpsoTeksti("Oppisopimuskeskus"));
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 20, OpsoTeksti("Keskuskatu 1"));
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 21, OpsoTeksti("33100 TAMPERE"));
    // Field 42 links the school to bank card 1. The payer's account on an invoice, field 11, is
    // expected to be that card's field 4, "FI11 1111 IBAN", and not its field 2.
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 42, Int32Le(1));
    s.Put(QStringLiteral("pankit"), 1, {{2, OpsoTeksti("FI11 1111")}, {3, OpsoTeksti("Nordea")}, {4, OpsoTeksti("FI11 1111 IBAN")}});
    // Fields 2 and 4 of a bank card differ on purpose: the payer's account comes from field 4 of
    // card 1, while a contract whose company has no account of its own takes field 2 of this card,
    // "FI22 2222".
    s.Put(QStringLiteral("pankit"), 2, {{2, OpsoTeksti("FI22 2222")}, {3, OpsoTeksti("OP")}, {4, OpsoTeksti("FI22 IBAN")}});
    const QString opp = QStringLiteral("OppHenk");
    // Card 901 has an address, an account in 565 and a bank in 8341, so it needs no fallback.
    // Field 40 holds another form of the name, used when a search line is changed, and field 15
    // links the card to office 1, which becomes the payer.
    s.Put(opp, 901,
          {{2, OpsoTeksti("Aalto")}, {3, OpsoTeksti("Aino")}, {20, OpsoTeksti("Koulutie 1")}, {21, OpsoTeksti("33100 TAMPERE")},
           {565, OpsoTeksti("FI90 0901")}, {8341, OpsoTeksti("Aktia")}, {40, OpsoTeksti("Aino A.")}, {15, TLinkMulti::ToMulti({1})}});
    // No address of her own: the second address; no account: no bank.
    s.Put(opp, 902,
          {{2, OpsoTeksti("Berg")}, {3, OpsoTeksti("Bertta")}, {30, OpsoTeksti("Toinen tie 2")}, {31, OpsoTeksti("00100 HELSINKI")},
           {8341, OpsoTeksti("Handelsbanken")}, {40, OpsoTeksti("Bertta B.")}, {15, TLinkMulti::ToMulti({1})}});
    // Card 903 has both a first address and a text in field 30, "Ei tämä", so an invoice that took
    // the second address although the first exists would show it.
    s.Put(opp, 903,
          {{2, OpsoTeksti("Carlsson")}, {3, OpsoTeksti("Carl")}, {20, OpsoTeksti("Tie 3")}, {21, OpsoTeksti("02100 ESPOO")},
           {30, OpsoTeksti("Ei tämä")}, {565, OpsoTeksti("FI90 0903")}, {8341, OpsoTeksti("POP")}, {40, OpsoTeksti("Carl C.")},
           {15, TLinkMulti::ToMulti({1})}});
    // Partner companies: one with its own account, one through its bank.
    s.Put(QStringLiteral("yhtkumppanit"), 11,
          {{2, OpsoTeksti("Rakennus Oy")}, {5, OpsoTeksti("Vanha katu 5")}, {6, OpsoTeksti("40100 JYVÄSKYLÄ")},
           {8, OpsoTeksti("Varaosoite 8")}, {9, OpsoTeksti("40200 JYVÄSKYLÄ")}, {10, OpsoTeksti("Uusi katu 10")},
           {13, OpsoTeksti("Sopimuskatu 13")}, {40, OpsoTeksti("1234567-8")}, {43, OpsoTeksti("FI43 4343")},
           {44, OpsoTeksti("Säästöpankki")}, {50, OpsoTeksti("FI50 5050")}, {51, OpsoTeksti("S-Pankki")}});
    // Company 12 has no account, only a link in field 42 to bank card 2. Its field 5 holds
    // "2345678-9", which a workplace instruction reads as the business id and a procurement
    // contract reads as the street line.
    s.Put(QStringLiteral("yhtkumppanit"), 12,
          {{2, OpsoTeksti("Kone Ky")}, {5, OpsoTeksti("2345678-9")}, {6, OpsoTeksti("90100 OULU")}, {8, OpsoTeksti("Konetie 8")},
           {9, OpsoTeksti("90100 OULU")}, {42, Int32Le(2)}});
    // Workplaces: one whose company has an account, one without.
    s.Put(QStringLiteral("tyossaopp"), 21, {{2, OpsoTeksti("Työmaa A")}, {16, Int32Le(11)}});
    // Workplace 22 belongs to company 12, which has no account, so the workplace's own bank and
    // account in fields 130 and 131 are the ones expected on its invoice.
    s.Put(QStringLiteral("tyossaopp"), 22,
          {{2, OpsoTeksti("Työmaa B")}, {16, Int32Le(12)}, {130, OpsoTeksti("Työpaikan pankki")}, {131, OpsoTeksti("FI13 1313")}});
  }
  // The selection starts empty, so a student test has to name its cards itself; the current card
  // alone bills nobody.
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    Isanta.Valitut = {};
  }
  // A scripted dialog that never opened fails the test here. This is how a test proves that a
  // message was really shown without checking it in its own body.
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }

  // Two due rounds of invoice type 1, priced Hinnat.
  void Suunnitelma(int32_t Kortti, std::vector<double> Hinnat) {
    // The plan is a set of parallel columns: row 1 of the dates, prices, texts and types belongs
    // together, and so does row 2. Hinnat therefore needs two prices. The billed dates in field
    // 2032 are left alone, so a card that has been billed must have them cleared before its rows
    // are due again.
    TFakeCardStore& s = Store();
    const QString opp = QStringLiteral("OppHenk");
    s.PutField(opp, Kortti, 2030, TPvmMulti::ToMulti({kHelmi, kMaalis}));
    s.PutField(opp, Kortti, 2039, TPvmMulti::ToMulti({kHelmi, kMaalis}));
    s.PutField(opp, Kortti, 2033, TDecimalMulti::ToMulti(Hinnat));
    s.PutField(opp, Kortti, 2034, TTextMulti::ToMulti({QStringLiteral("Helmikuu"), QStringLiteral("Maaliskuu")}));
    // Both rows are of invoice type 1, the type that Maksusuunnitelma picks in the dialog. A row
    // of another type is not gathered, as the training compensation test shows with its type 2
    // rows.
    s.PutField(opp, Kortti, 2035, TLinkMulti::ToMulti({1, 1}));
  }

  template <class T>
  std::unique_ptr<T> Laskuttaja(const char* Kanta, int32_t Kortti) {
    // The window, the register and the card are set before the dialog is created, so its fields
    // show the card's data as soon as this returns. The selection must be in place before the call
    // too, since the number of selected students decides whether the recipient fields or the
    // search lines are shown.
    auto l = std::make_unique<T>();
    l->SetRekRuutu(&Isanta);
    l->SetLaskutusKanta(FKannat.FindRekByName(QString::fromLatin1(Kanta)));
    l->SetKortti(Kortti);
    l->LuoForm(nullptr);
    return l;
  }
  // A person's click on a check box's box.
  static void Rasti(TCheckBox* Box) {
    auto* w = qobject_cast<QCheckBox*>(Box->Widget());
    // A failed assertion here leaves only this helper, not the calling test. A caller that depends
    // on the tick has to check the result itself.
    ASSERT_NE(w, nullptr);
    QStyleOptionButton o;
    o.initFrom(w);
    // The style is asked where it draws the box within the widget, because the place and size
    // depend on the style and the click has to land on the box itself. Clicking, unlike setting
    // the state from code, takes the same way as a user's tick.
    const QRect ruutu = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, ruutu.center());
    QApplication::processEvents();
  }
  // The payment plan observed for invoice type 1.
  static void Maksusuunnitelma(TCustomOpsoLaskuttaja& L) {
    // The type is chosen before the plan is switched on, so the plan is observed for type 1 from
    // the start. When the invoicer already has its card and shows a student table, tests set the
    // card again after this to have the table filled from the plan.
    L.EditLaskuTyyppi()->SetData(IntToVarRaw(1));
    L.SetHuomMaksuSuunnitelma(true);
  }

  // A missing field and an empty one both give an empty text here. Where the difference matters,
  // tests look at the recorded changes through Laskukortit or at the count of the field.
  static QStringList Sarake(const std::vector<TOpsoKentat>& Laskut, int32_t Kentta) {
    QStringList out;
    for (const TOpsoKentat& k : Laskut) out << T(k, Kentta);
    return out;
  }

  // The fields of every invoice card saved after the first Alku recorded
  // changes, in the order written (a card starts with its date, field 2).
  std::vector<std::vector<laskutest::TTallennus>> Laskukortit(size_t Alku) {
    // The log covers the whole session, so Alku is the number of changes taken just before the
    // run; everything from there on belongs to it.
    const std::vector<laskutest::TTallennus> t = Tallennukset("Laskutus");
    std::vector<std::vector<laskutest::TTallennus>> out;
    for (size_t i = Alku; i < t.size(); ++i) {
      // Field 2 opens a new card, and the test for an empty result opens one when the first change
      // is some other field. Changes to fields 2, 5, 6, 2, 5 become two cards, {2, 5, 6} and {2,
      // 5}.
      if (t[i].Kentta == 2 || out.empty()) out.emplace_back();
      out.back().push_back(t[i]);
    }
    return out;
  }
  // The card's fields are those of Jarjestys, in that order.
  static void JarjestyksessaVain(const std::vector<laskutest::TTallennus>& Kortti, const TIntegerArray& Jarjestys) {
    // The expected list is Jarjestys reduced to the fields that were written. With the order {2,
    // 5, 6, 40}, a card of {2, 6} passes, {6, 2} fails for its order and {2, 99} fails because 99
    // is not in the list. A field left out is no failure, so tests check the required ones
    // separately.
    TIntegerArray kirjatut, odotetut;
    for (const auto& k : Kortti) kirjatut.push_back(k.Kentta);
    for (int32_t f : Jarjestys)
      if (std::find(kirjatut.begin(), kirjatut.end(), f) != kirjatut.end()) odotetut.push_back(f);
    EXPECT_EQ(kirjatut, odotetut);
  }
  // The pointer leads into Kortti and holds only while that vector lives unchanged. Null means
  // that the field was not sent at all, which differs from being sent empty.
  static const laskutest::TTallennus* Kentta(const std::vector<laskutest::TTallennus>& Kortti, int32_t Nro) {
    for (const auto& k : Kortti)
      if (k.Kentta == Nro) return &k;
    return nullptr;
  }

  // The run's day is fixed to 14 March 2025, 09:36. Billed dates are expected as that day without
  // the time, and the default budget period as its year.
  siirtotest::TSiirtoKello Kello{EncodeDate(2025, 3, 14) + 0.4};
  TOpsoIsanta Isanta;
};

// These four lists give the order in which each kind of invoicer writes a card's fields;
// JarjestyksessaVain compares against them. They say what may be written and in which order, not
// what must be. In this one, for contracts billed to payers, 11 comes before 10, unlike numeric
// order.
const TIntegerArray kSopimuksenKentat{2,  5,  6,  7,  8,  9,  11, 10, 12,  13,  15,  16,  17,  21,  23,
                                      24, 25, 26, 47, 36, 38, 40, 41, 45,  57,  59,  61,  80,  81,  82,
                                      85, 30, 301, 305, 302, 300, 304, 306, 240, 241, 242, 307, 308};
// The order for training compensations, which unlike the contract list above has 52, 90 and 150
// but no 10, 13 or 47.
const TIntegerArray kKorvauksenKentat{2,  5,  6,  7,  8,  9,  11, 12, 15, 16, 17, 21,  23,  24,  25,  26,  36,  38,  40, 41,
                                      52, 80, 81, 82, 85, 90, 30, 150, 301, 305, 302, 300, 304, 306, 240, 241, 242, 307, 308};
// The order for invoices made from student cards; here field 30 is the very last one, after the
// row columns of the 300 series.
const TIntegerArray kOppilaanKentat{2,  5,  6,  7,  8,  9,  11, 12, 15, 16, 17, 21, 23, 24, 25,  26,  27,  35,  36,  38,  39, 40,
                                    41, 43, 45, 52, 61, 80, 81, 82, 85, 300, 301, 302, 240, 241, 242, 304, 305, 306, 307, 308, 30};
// The order for the single invoice of a student table. It has no fields of the 300 series, and 30
// and 85 close the card.
const TIntegerArray kTaulukonKentat{2,  5,  6,  7,  8,  9,  11, 12, 13, 15, 16, 17, 21, 23, 24,
                                    25, 26, 27, 36, 38, 40, 41, 45, 61, 80, 81, 82, 30, 85};

// Students billed by their own cards: every selected student gets one
// invoice per due round with the recipient read from that student's card
// and the one payer of the dialog.
TEST_F(OpsoLaskuttajaTest, EveryStudentAndRoundGetsItsOwnRecipient) {
  // The cases show two ways to the recipient. With several students the search lines apply to
  // everyone, so Berg, who has no first address, gets empty address lines. Alone, her card goes
  // through the fallbacks and gives the second address. Her bank stays empty in both, although
  // field 8341 names one, because she has no account.
  struct {
    const char* Kuvaus;
    std::vector<int32_t> Valitut;
    QStringList Nimet, Lahi, Posti, Pankit, Tilit;
    std::vector<double> Summat;
  } const tapaukset[] = {
      {"three students, two rounds each",
       {901, 902, 903},
       {"Aalto Aino", "Aalto Aino", "Berg Bertta", "Berg Bertta", "Carlsson Carl", "Carlsson Carl"},
       {"Koulutie 1", "Koulutie 1", "", "", "Tie 3", "Tie 3"},
       {"33100 TAMPERE", "33100 TAMPERE", "", "", "02100 ESPOO", "02100 ESPOO"},
       {"Aktia", "Aktia", "", "", "POP", "POP"},
       {"FI90 0901", "FI90 0901", "", "", "FI90 0903", "FI90 0903"},
       {100, 150, 200, 250, 300, 350}},
      {"one student: the second address, no bank without an account",
       {902},
       {"Berg Bertta", "Berg Bertta"},
       {"Toinen tie 2", "Toinen tie 2"},
       {"00100 HELSINKI", "00100 HELSINKI"},
       {"", ""},
       {"", ""},
       {200, 250}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // The first case bills all three cards, so the plans are written again and the invoice links
    // and billed dates are cleared for each case. Otherwise Berg's rows would already be billed
    // when her own case starts, and the later count of two links would not hold.
    Suunnitelma(901, {100, 150});
    Suunnitelma(902, {200, 250});
    Suunnitelma(903, {300, 350});
    for (int32_t n : {901, 902, 903})
      for (int32_t k : {360, 2032}) Store().PutField(QStringLiteral("OppHenk"), n, k, QByteArray());
    Isanta.Valitut = t.Valitut;
    // Invoices and recorded changes pile up over the cases, so both marks are taken just before
    // the run to tell its results from the earlier ones.
    const int32_t ennen = SuurinLasku();
    const size_t kirjattu = Tallennukset("Laskutus").size();
    auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", t.Valitut.front());
    Maksusuunnitelma(*l);
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TOpsoKentat> laskut = Laskut(ennen);
    // Stopping here on a wrong count keeps the loops below from indexing past the expected lists.
    ASSERT_EQ(laskut.size(), t.Nimet.size());
    // The recipient's and payer's texts are sent with "IGNORE" also when
    // empty, so that an empty one empties the card's.
    const auto kortit = Laskukortit(kirjattu);
    ASSERT_EQ(kortit.size(), laskut.size());
    for (size_t i = 0; i < kortit.size(); ++i) {
      SCOPED_TRACE(i);
      JarjestyksessaVain(kortit[i], kOppilaanKentat);
      const QStringList odotetut{t.Nimet[i], t.Lahi[i], t.Posti[i], t.Pankit[i], t.Tilit[i]};
      int j = 0;
      for (int32_t f : {5, 6, 7, 8, 9, 11, 15, 16, 17}) {
        SCOPED_TRACE(f);
        const laskutest::TTallennus* k = Kentta(kortit[i], f);
        ASSERT_NE(k, nullptr);
        // The first five numbers, 5 to 9, pair with the five expected texts. From field 11 on j
        // stays at 5, so only the field's presence and its old-value marker are checked there; the
        // payer's texts are compared further down.
        if (j < odotetut.size()) {
          EXPECT_EQ(k->Tieto, StrToRaw(odotetut[j++]));
        }
        EXPECT_EQ(k->Vanha, MuutosIgnore);
      }
    }
    EXPECT_EQ(Sarake(laskut, 5), t.Nimet);
    EXPECT_EQ(Sarake(laskut, 6), t.Lahi);
    EXPECT_EQ(Sarake(laskut, 7), t.Posti);
    EXPECT_EQ(Sarake(laskut, 8), t.Pankit);
    EXPECT_EQ(Sarake(laskut, 9), t.Tilit);
    for (size_t i = 0; i < laskut.size(); ++i) {
      EXPECT_EQ(T(laskut[i], 15), QStringLiteral("Oppisopimuskeskus"));
      EXPECT_EQ(T(laskut[i], 11), QStringLiteral("FI11 1111 IBAN"));
      EXPECT_DOUBLE_EQ(D(laskut[i], 40), t.Summat[i]);
      // Each student has two invoices in a row, so the invoice index halved gives the student:
      // invoices 2 and 3 both belong to Valitut[1].
      EXPECT_EQ(TLinkMulti::ToArray(laskut[i].at(80)).front(), t.Valitut[i / 2]);
      EXPECT_EQ(TDecimalMulti::ToArray(laskut[i].at(301)), (TDoubleArray{t.Summat[i]}));
    }
    // Each student's card carries its two invoices and both rounds billed.
    for (size_t i = 0; i < t.Valitut.size(); ++i) {
      const int32_t n = t.Valitut[i];
      const TIntegerArray linkit = TLinkMulti::ToArray(Store().Field(QStringLiteral("OppHenk"), n, 360));
      EXPECT_EQ(linkit.size(), 2u);
      // Both plan rows carry the day of the run, one date per row, and the clock's time of day is
      // dropped.
      EXPECT_EQ(TPvmMulti::ToArray(Store().Field(QStringLiteral("OppHenk"), n, 2032)),
                (TDateTimeArray{EncodeDate(2025, 3, 14), EncodeDate(2025, 3, 14)}));
    }
  }
}

// A round is every due row of one pick date: rows sharing a pick date go on
// one invoice, a later pick date on the next.
TEST_F(OpsoLaskuttajaTest, RowsSharingAPickDateAreOneRound) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  // Three rows over two dates make two rounds. February's 100 and 150 go on the first invoice with
  // the sum 250, and March's 200 goes on the second.
  s.PutField(opp, 901, 2030, TPvmMulti::ToMulti({kHelmi, kHelmi, kMaalis}));
  s.PutField(opp, 901, 2039, TPvmMulti::ToMulti({kHelmi, kHelmi, kMaalis}));
  s.PutField(opp, 901, 2033, TDecimalMulti::ToMulti({100.0, 150.0, 200.0}));
  s.PutField(opp, 901, 2034, TTextMulti::ToMulti({QStringLiteral("Opetus"), QStringLiteral("Materiaali"),
                                                  QStringLiteral("Maaliskuu")}));
  s.PutField(opp, 901, 2035, TLinkMulti::ToMulti({1, 1, 1}));
  Isanta.Valitut = {901};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  Maksusuunnitelma(*l);
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TOpsoKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 2u);
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[0].at(301)), (TDoubleArray{100, 150}));
  EXPECT_EQ(TTextMulti::ToArray(laskut[0].at(302)), (TStringArray{"Opetus", "Materiaali"}));
  EXPECT_DOUBLE_EQ(D(laskut[0], 40), 250);
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[1].at(301)), (TDoubleArray{200}));
  // The round brackets ask for three copies of the date, one for each plan row. Rows that share an
  // invoice are still marked one by one.
  EXPECT_EQ(TPvmMulti::ToArray(s.Field(opp, 901, 2032)), (TDateTimeArray(3, EncodeDate(2025, 3, 14))));
}

// Several students: the recipient comes from the search lines, and a line
// the user changed applies to every student.
TEST_F(OpsoLaskuttajaTest, AChangedRecipientLineAppliesToEveryStudent) {
  Suunnitelma(901, {100, 150});
  Suunnitelma(903, {300, 350});
  Isanta.Valitut = {901, 903};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  // Two selected students hide the single recipient field and show the search line in its place.
  // The line "K2&K3" joins fields 2 and 3 of a student card, giving "Aalto Aino"; changed to "K40"
  // it reads field 40, giving "Aino A." for 901 and "Carl C." for 903.
  EXPECT_FALSE(l->EditSaaja()->Visible());
  EXPECT_EQ(l->EditAutoNrot()->ComboStyle(), csDropDownList) << "the numbering is picked, not typed";
  EXPECT_TRUE(l->EditSaajaHaku()->Visible());
  EXPECT_EQ(TCustomOpsoLaskuttaja::HakuRivi(l->EditSaajaHaku()), QStringLiteral("K2&K3"));
  TCustomOpsoLaskuttaja::SetHakuRivi(l->EditSaajaHaku(), QStringLiteral("K40"));
  Maksusuunnitelma(*l);
  OdotaYhteenveto();
  l->OkClick();
  EXPECT_EQ(Sarake(Laskut(ennen), 5), (QStringList{"Aino A.", "Aino A.", "Carl C.", "Carl C."}));
}

// A round with nothing to bill without VAT writes no invoice; it is
// counted, unless the user agreed to zero sums.
TEST_F(OpsoLaskuttajaTest, ARoundWithoutAnUntaxedSumWritesNothing) {
  // Only a price with VAT is typed, so the sum without VAT is 0 and the invoicer asks first.
  // Answering no ends the run with no invoice and no closing message, so the summary is scripted
  // only for yes. The agreed invoice then carries 0 in field 40 and 50 in field 41.
  for (const bool salli : {false, true}) {
    SCOPED_TRACE(salli ? "zero sums allowed" : "zero sums refused");
    Isanta.Valitut = {901};
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
    l->EditVerollinenHinta()->SetDataText(QStringLiteral("50"));
    Script.ExpectMessage(QStringLiteral("Laskutettava summa puuttuu"), salli ? IDYES : IDNO);
    if (salli) OdotaYhteenveto();
    l->OkClick();
    const std::vector<TOpsoKentat> laskut = Laskut(ennen);
    if (!salli) {
      EXPECT_TRUE(laskut.empty());
      continue;
    }
    ASSERT_EQ(laskut.size(), 1u);
    EXPECT_DOUBLE_EQ(D(laskut[0], 40), 0);
    EXPECT_DOUBLE_EQ(D(laskut[0], 41), 50);
  }
  // Refused outright: no question when a price is typed, and the round
  // whose untaxed sum is 0 is a warning.
  Suunnitelma(901, {0, 0});
  Store().PutField(QStringLiteral("OppHenk"), 901, 2032, QByteArray());
  Isanta.Valitut = {901};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  Maksusuunnitelma(*l);
  // Both rounds are priced 0, so two invoices are skipped, and as nothing else was made the second
  // message follows. VaroLkm counts the skipped rounds, not the students: one student gives 2.
  Script.ExpectMessage(QStringLiteral("2 laskua ei tehty"), IDOK);
  Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
  l->OkClick();
  EXPECT_TRUE(Laskut(ennen).empty());
  EXPECT_EQ(l->VaroLkm(), 2);
}

// A skipped zero round leaves its rows unbilled: the student's card marks
// only the rows of the round that was invoiced.
TEST_F(OpsoLaskuttajaTest, ASkippedRoundsRowsStayUnbilled) {
  // February costs nothing and March 150, so one round is skipped and the other billed in the same
  // run. The warning about the skipped one comes before the closing message.
  Suunnitelma(901, {0, 150});
  Store().PutField(QStringLiteral("OppHenk"), 901, 2032, QByteArray());
  Isanta.Valitut = {901};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  Maksusuunnitelma(*l);
  Script.ExpectMessage(QStringLiteral("1 laskua ei tehty"), IDOK);
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TOpsoKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[0].at(301)), (TDoubleArray{150}));
  // The billed dates keep one row per plan row. The leading 0 holds the skipped February row's
  // place, so that March's date stays on row 2.
  EXPECT_EQ(TPvmMulti::ToArray(Store().Field(QStringLiteral("OppHenk"), 901, 2032)),
            (TDateTimeArray{0, EncodeDate(2025, 3, 14)}));
}

// Agreeing to zero sums holds for that run: the next run on the same
// invoicer, not asked, counts its zero round as a warning.
TEST_F(OpsoLaskuttajaTest, AgreeingToZeroSumsHoldsForOneRun) {
  Isanta.Valitut = {901};
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  l->EditVerollinenHinta()->SetDataText(QStringLiteral("50"));
  Script.ExpectMessage(QStringLiteral("Laskutettava summa puuttuu"), IDYES);
  OdotaYhteenveto();
  l->OkClick();
  // The plan is written only after the first run, which billed a typed price. The card is then set
  // again and the typed price emptied, leaving the two zero rounds as the only thing to bill. No
  // question is scripted for this run, so the earlier yes must not be what lets it through.
  Suunnitelma(901, {0, 0});
  Store().PutField(QStringLiteral("OppHenk"), 901, 2032, QByteArray());
  const int32_t ennen = SuurinLasku();
  l->SetKortti(901);
  l->EditVerollinenHinta()->SetDataText(QString());
  Maksusuunnitelma(*l);
  Script.ExpectMessage(QStringLiteral("2 laskua ei tehty"), IDOK);
  Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
  l->OkClick();
  EXPECT_TRUE(Laskut(ennen).empty());
  EXPECT_EQ(l->VaroLkm(), 2);
}

// An invoicer kept open into the next day dates its invoices with the day
// of the run.
TEST_F(OpsoLaskuttajaTest, TheInvoiceDateIsTheDayOfTheRun) {
  Isanta.Valitut = {901};
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  // The clock moves only after the invoicer and its dialog exist. A date taken when they were
  // created would be 14 March, so the 15th on the invoice proves that it was read during the run.
  SetNowFunction([] { return EncodeDate(2025, 3, 15) + 0.1; });
  const int32_t ennen = SuurinLasku();
  l->EditHinta()->SetDataText(QStringLiteral("40"));
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TOpsoKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(PvmRawToDate(laskut[0].at(2), false), EncodeDate(2025, 3, 15));
}

// The students are the window's selected cards: with none selected the
// current card is not billed either.
TEST_F(OpsoLaskuttajaTest, NothingSelectedBillsNobody) {
  // The invoicer does have card 901 and a price is typed, so the empty selection is the only
  // reason for the refusal. The card also has to stay without a billed date.
  Isanta.Valitut = {};
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  const int32_t ennen = SuurinLasku();
  l->EditHinta()->SetDataText(QStringLiteral("40"));
  Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu! Tarkista haetut / valitut kortit."), IDOK);
  l->OkClick();
  EXPECT_TRUE(Laskut(ennen).empty());
  EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), 901, 2032).isEmpty());
}

// A second card set on the same invoicer after a run shows that card's
// recipient and payer, and its invoice goes to it.
TEST_F(OpsoLaskuttajaTest, TheNextCardShowsItsOwnRecipient) {
  Isanta.Valitut = {901};
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  EXPECT_EQ(l->EditSaaja()->GetDataText(), QStringLiteral("Aalto Aino"));
  EXPECT_EQ(l->EditMaksaja()->GetDataText(), QStringLiteral("Oppisopimuskeskus"));
  l->EditHinta()->SetDataText(QStringLiteral("40"));
  OdotaYhteenveto();
  l->OkClick();
  EXPECT_EQ(l->Kortti(), 901) << "the student run keeps its last card";
  // Emptying field 15 cuts Berg's link to the office. Her payer must then come up empty both in
  // the dialog and on the invoice, and not stay as the one shown for the first card.
  Store().PutField(QStringLiteral("OppHenk"), 902, 15, QByteArray());
  // The selection changes before the card does, because setting the card fills the recipient
  // fields for the students selected at that moment.
  Isanta.Valitut = {902};
  l->SetKortti(902);
  EXPECT_EQ(l->EditSaaja()->GetDataText(), QStringLiteral("Berg Bertta"));
  EXPECT_EQ(l->EditSaajaLahi()->GetDataText(), QStringLiteral("Toinen tie 2"));
  EXPECT_EQ(l->EditMaksaja()->GetDataText(), QString()) << "her card links to no office";
  const int32_t ennen = SuurinLasku();
  l->EditHinta()->SetDataText(QStringLiteral("40"));
  OdotaYhteenveto();
  l->OkClick();
  ASSERT_EQ(Laskut(ennen).size(), 1u);
  EXPECT_EQ(T(Laskut(ennen)[0], 5), QStringLiteral("Berg Bertta"));
  EXPECT_EQ(T(Laskut(ennen)[0], 15), QString());
}

// The workplace instruction's invoice after a run that kept nothing: the
// next contract's recipient, not the previous one's.
TEST_F(OpsoLaskuttajaTest, TheNextContractAfterARunShowsItsOwnRecipient) {
  TFakeCardStore& s = Store();
  // The recipient is found through two links: field 60 leads to workplace 21, and that card's
  // field 16 to company 11, "Rakennus Oy". Card 32 goes through workplace 22 to company 12, so the
  // two cards share no recipient data.
  s.Put(QStringLiteral("tyossaohj"), 31, {{2, OpsoTeksti("Ohjaus 1")}, {60, Int32Le(21)}, {15, TLinkMulti::ToMulti({1})}, {203, TLinkMulti::ToMulti({901})}});
  s.Put(QStringLiteral("tyossaohj"), 32, {{2, OpsoTeksti("Ohjaus 2")}, {60, Int32Le(22)}, {15, TLinkMulti::ToMulti({1})}});
  auto l = Laskuttaja<TTyossaOhjOpsoLaskuttaja>("tyossaohj", 31);
  EXPECT_EQ(l->EditSaaja()->GetDataText(), QStringLiteral("Rakennus Oy"));
  l->EditVerollinenHinta()->SetDataText(QStringLiteral("10"));
  Script.ExpectMessage(QStringLiteral("Lasku siirrettiin laskutusrekisteriin."), IDOK);
  l->OkClick();
  // A run that reached its end without keeping the data lets go of its card and leaves -1, so a
  // new card has to be set before the next run.
  EXPECT_EQ(l->Kortti(), -1);
  l->SetKortti(32);
  EXPECT_EQ(l->EditSaaja()->GetDataText(), QStringLiteral("Kone Ky"));
  EXPECT_EQ(l->EditSaajanTili()->GetDataText(), QStringLiteral("FI13 1313"));
  const int32_t ennen = SuurinLasku();
  l->EditVerollinenHinta()->SetDataText(QStringLiteral("10"));
  Script.ExpectMessage(QStringLiteral("Lasku siirrettiin laskutusrekisteriin."), IDOK);
  l->OkClick();
  ASSERT_EQ(Laskut(ennen).size(), 1u);
  EXPECT_EQ(T(Laskut(ennen)[0], 5), QStringLiteral("Kone Ky"));
}

// The recipient of a workplace instruction and of a procurement contract,
// each with its fallbacks, on the one invoice of the billed card.
TEST_F(OpsoLaskuttajaTest, TheBilledCardsRecipient) {
  TFakeCardStore& s = Store();
  s.Put(QStringLiteral("tyossaohj"), 31, {{60, Int32Le(21)}, {15, TLinkMulti::ToMulti({1})}});
  s.Put(QStringLiteral("tyossaohj"), 32, {{60, Int32Le(22)}, {15, TLinkMulti::ToMulti({1})}});
  // Contract 41 has a text in field 1961 as well, yet the invoice's reference is expected to be
  // its field 2, "HS-41".
  s.Put(QStringLiteral("hankintasop"), 41, {{2, OpsoTeksti("HS-41")}, {16, Int32Le(11)}, {15, TLinkMulti::ToMulti({1})}, {1961, OpsoTeksti("viite")}});
  s.Put(QStringLiteral("hankintasop"), 42, {{2, OpsoTeksti("HS-42")}, {16, Int32Le(12)}, {15, TLinkMulti::ToMulti({1})}});
  // The same company gives different fields to the two registers. From company 11 a workplace
  // instruction takes street 10, post 9, bank 51, account 50 and id 5; a contract takes 13, 6, 44,
  // 43 and 40. Company 12 lacks several of these, so the instruction falls back to street 8 and
  // the contract to field 5, and the contract's id stays empty.
  struct {
    const char* Kanta;
    int32_t Kortti;
    QString Nimi, Lahi, Posti, Pankki, Tili, YTunnus, Viite;
  } const tapaukset[] = {
      {"tyossaohj", 31, "Rakennus Oy", "Uusi katu 10", "40200 JYVÄSKYLÄ", "S-Pankki", "FI50 5050", "Vanha katu 5", ""},
      // The company has no account: the workplace's own bank and account.
      {"tyossaohj", 32, "Kone Ky", "Konetie 8", "90100 OULU", "Työpaikan pankki", "FI13 1313", "2345678-9", ""},
      {"hankintasop", 41, "Rakennus Oy", "Sopimuskatu 13", "40100 JYVÄSKYLÄ", "Säästöpankki", "FI43 4343", "1234567-8", "HS-41"},
      // The company has no account: its bank card's name and account.
      {"hankintasop", 42, "Kone Ky", "2345678-9", "90100 OULU", "OP", "FI22 2222", "", "HS-42"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kortti);
    const int32_t ennen = SuurinLasku();
    std::unique_ptr<TMultiOppOpsoLaskuttaja> l;
    // The register's name is known only at run time while the invoicer is a template argument,
    // hence the branch. Both kinds are held through their common base, which is enough for the
    // calls made here.
    if (QByteArray(t.Kanta) == "tyossaohj")
      l = Laskuttaja<TTyossaOhjOpsoLaskuttaja>(t.Kanta, t.Kortti);
    else
      l = Laskuttaja<THankintaSopOpsoLaskuttaja>(t.Kanta, t.Kortti);
    EXPECT_EQ(l->EditSaajaYTunnus()->GetDataText(), t.YTunnus);
    l->EditVerollinenHinta()->SetDataText(QStringLiteral("124"));
    Script.ExpectMessage(QStringLiteral("Lasku siirrettiin laskutusrekisteriin."), IDOK);
    l->OkClick();
    const std::vector<TOpsoKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 1u);
    const TOpsoKentat& k = laskut[0];
    EXPECT_EQ(T(k, 5), t.Nimi);
    EXPECT_EQ(T(k, 6), t.Lahi);
    EXPECT_EQ(T(k, 7), t.Posti);
    EXPECT_EQ(T(k, 8), t.Pankki);
    EXPECT_EQ(T(k, 9), t.Tili);
    EXPECT_EQ(T(k, 13), t.YTunnus);
    EXPECT_EQ(T(k, 15), QStringLiteral("Oppisopimuskeskus"));
    EXPECT_EQ(T(k, 27), t.Viite);
    EXPECT_DOUBLE_EQ(D(k, 41), 124);
    // With only a price including VAT, the sum without VAT is not written at all. The field is
    // counted because D gives 0 for a missing field just as for a stored 0.
    EXPECT_EQ(k.count(40), 0u);
    // The invoice is linked from the billed card.
    EXPECT_EQ(TLinkMulti::ToArray(s.Field(QString::fromLatin1(t.Kanta), t.Kortti, 200)),
              (TIntegerArray{SuurinLasku()}));
  }
}

// The student table: a card linking no student shows the plain recipient
// fields (and a contract's own price), one student too, two switch to the
// search lines; a row without a student is not billed.
TEST_F(OpsoLaskuttajaTest, TheStudentTable) {
  TFakeCardStore& s = Store();
  // A contract links its students in field 70 and a workplace instruction in 203. Both contracts
  // have the price 880 in field 149, but it is offered only on card 41, which links no student;
  // card 43 has one, and its price field stays empty.
  s.Put(QStringLiteral("hankintasop"), 41, {{16, Int32Le(11)}, {149, OpsoTeksti("880")}});
  s.Put(QStringLiteral("hankintasop"), 43, {{16, Int32Le(11)}, {149, OpsoTeksti("880")}, {70, TLinkMulti::ToMulti({901})}});
  s.Put(QStringLiteral("tyossaohj"), 31, {{60, Int32Le(21)}});
  s.Put(QStringLiteral("tyossaohj"), 33, {{60, Int32Le(21)}, {203, TLinkMulti::ToMulti({901, 903})}});
  struct {
    const char* Kanta;
    int32_t Kortti;
    int Opiskelijoita;
    bool Haut;
    QString Verollinen;
  } const tapaukset[] = {
      {"hankintasop", 41, 0, false, "880"}, {"hankintasop", 43, 1, false, ""},
      {"tyossaohj", 31, 0, false, ""},      {"tyossaohj", 33, 2, true, ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kortti);
    std::unique_ptr<TMultiOppOpsoLaskuttaja> l;
    if (QByteArray(t.Kanta) == "tyossaohj")
      l = Laskuttaja<TTyossaOhjOpsoLaskuttaja>(t.Kanta, t.Kortti);
    else
      l = Laskuttaja<THankintaSopOpsoLaskuttaja>(t.Kanta, t.Kortti);
    EXPECT_EQ(l->OpiskelijaLkm(), t.Opiskelijoita);
    EXPECT_EQ(TLinkMulti::ToArray(l->EditOppMulti()->GetData()).size(), static_cast<size_t>(t.Opiskelijoita));
    EXPECT_EQ(l->EditSaaja()->Visible(), !t.Haut);
    EXPECT_EQ(l->EditSaajanTili()->Visible(), !t.Haut);
    EXPECT_EQ(l->EditSaajaHaku()->Visible(), t.Haut);
    EXPECT_EQ(l->EditSaajaPankkiHaku()->Visible(), t.Haut);
    EXPECT_EQ(l->EditVerollinenHinta()->GetDataText(), t.Verollinen);
  }
  // Rows: a student, a row whose student was removed, the typed price on
  // top with the plan off.
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TTyossaOhjOpsoLaskuttaja>("tyossaohj", 33);
  // A link of 0 is a row whose student was removed. The row's prices, 50 and 62, go with it, so
  // the invoice has only the first row: 100 without VAT and 124 with it.
  l->EditOppMulti()->SetData(TLinkMulti::ToMulti({901, 0}));
  l->EditVerotonHintaMulti()->SetData(TDecimalMulti::ToMulti({100.0, 50.0}));
  l->EditVerollinenHintaMulti()->SetData(TDecimalMulti::ToMulti({124.0, 62.0}));
  l->EditVerollinenHinta()->SetDataText(QStringLiteral("10"));
  l->EditLaskLisa()->SetDataText(QStringLiteral("5"));
  Script.ExpectMessage(QStringLiteral("Lasku siirrettiin laskutusrekisteriin."), IDOK);
  l->OkClick();
  const std::vector<TOpsoKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  const TOpsoKentat& k = laskut[0];
  EXPECT_EQ(TLinkMulti::ToArray(k.at(80)), (TIntegerArray{901}));
  EXPECT_EQ(TDecimalMulti::ToArray(k.at(81)), (TDoubleArray{100.0}));
  EXPECT_EQ(TDecimalMulti::ToArray(k.at(82)), (TDoubleArray{124.0}));
  EXPECT_DOUBLE_EQ(D(k, 40), 100);
  // The typed price and the surcharge are added to the sum with VAT only: 124 + 10 + 5 = 139. The
  // sum without VAT stays at the row's 100, and the surcharge is also stored by itself in field
  // 85.
  EXPECT_DOUBLE_EQ(D(k, 41), 124 + 10 + 5);
  EXPECT_DOUBLE_EQ(D(k, 85), 5);
}

// With the payment plan on, a student taken off the invoice's rows keeps
// the plan rows unbilled; the student the invoice carries has its round
// marked.
TEST_F(OpsoLaskuttajaTest, AStudentTakenOffTheInvoiceStaysUnbilled) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  s.Put(QStringLiteral("tyossaohj"), 33, {{60, Int32Le(21)}, {203, TLinkMulti::ToMulti({901, 903})}});
  Suunnitelma(901, {100, 150});
  Suunnitelma(903, {300, 350});
  for (int32_t n : {901, 903}) s.PutField(opp, n, 2032, QByteArray());
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TTyossaOhjOpsoLaskuttaja>("tyossaohj", 33);
  Maksusuunnitelma(*l);
  // The card is set a second time now that the plan is on, and this fills the table from the
  // students' plans. Each student gets the first due round, 100 and 300, and not the later 150 and
  // 350.
  l->SetKortti(33);
  ASSERT_EQ(TLinkMulti::ToArray(l->EditOppMulti()->GetData()), (TIntegerArray{901, 903}));
  EXPECT_EQ(TDecimalMulti::ToArray(l->EditVerotonHintaMulti()->GetData()), (TDoubleArray{100, 300}));
  l->EditOppMulti()->SetData(TLinkMulti::ToMulti({901, 0}));
  Script.ExpectMessage(QStringLiteral("Lasku siirrettiin laskutusrekisteriin."), IDOK);
  l->OkClick();
  const std::vector<TOpsoKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(TLinkMulti::ToArray(laskut[0].at(80)), (TIntegerArray{901}));
  // One date and not two: the invoice carried only the first round of student 901, so the March
  // row remains to be billed later.
  EXPECT_EQ(TPvmMulti::ToArray(s.Field(opp, 901, 2032)), (TDateTimeArray{EncodeDate(2025, 3, 14)}));
  EXPECT_TRUE(TPvmMulti::ToArray(s.Field(opp, 903, 2032)).empty()) << "no invoice carries student 903";
}

// Without any price the run does not start and says nothing; a price of 0
// is refused with its message.
TEST_F(OpsoLaskuttajaTest, NoPriceNoInvoice) {
  Store().Put(QStringLiteral("tyossaohj"), 31, {{60, Int32Le(21)}});
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TTyossaOhjOpsoLaskuttaja>("tyossaohj", 31);
  // No dialog is scripted for this click, because without a price the run ends before any message.
  // TarkistaTiedot gives the same answer when asked directly.
  l->OkClick();
  EXPECT_TRUE(Laskut(ennen).empty());
  EXPECT_FALSE(l->TarkistaTiedot());
  // A price on a row without a student: data, but nothing to bill.
  l->EditVerotonHintaMulti()->SetData(TDecimalMulti::ToMulti({50.0}));
  // TarkistaTiedot looks only at whether anything was entered, so the lone price of 50 passes. The
  // run then drops the row for having no student, which leaves a sum of 0 and brings up the
  // refusal.
  EXPECT_TRUE(l->TarkistaTiedot());
  Script.ExpectMessage(QStringLiteral("Laskua ei tehty koska summaksi olisi tullut nolla."), IDOK);
  l->OkClick();
  EXPECT_TRUE(Laskut(ennen).empty());
  // A refused run keeps its card, so the user can correct the data and press OK again. A run that
  // finished without keeping the data would have left -1.
  EXPECT_EQ(l->Kortti(), 31) << "nothing ran to its end";
}

// "Säilytä tiedot": the recipient, the payer and the numbers stay for the
// next invoice of the card; the type, account, memo and prices go.
TEST_F(OpsoLaskuttajaTest, KeepingTheData) {
  Store().Put(QStringLiteral("tyossaohj"), 33, {{60, Int32Le(21)}, {15, TLinkMulti::ToMulti({1})}, {203, TLinkMulti::ToMulti({901})}});
  auto l = Laskuttaja<TTyossaOhjOpsoLaskuttaja>("tyossaohj", 33);
  // The box has to be ticked before OK, as the run decides at its end what to clear. With it the
  // invoicer stays on card 33 instead of dropping to -1, and the invoice number moves on from 7001
  // to 7002.
  l->LaskuForm()->Kopioi->SetChecked(true);
  l->EditLaskuNro()->SetDataText(QStringLiteral("7001"));
  l->EditErittely()->SetDataText(QStringLiteral("Muistio"));
  l->EditTaTili()->SetData(IntToVarRaw(1));
  l->EditVerotonHintaMulti()->SetData(TDecimalMulti::ToMulti({100.0}));
  l->EditVerollinenHinta()->SetDataText(QStringLiteral("10"));
  Script.ExpectMessage(QStringLiteral("Lasku siirrettiin laskutusrekisteriin."), IDOK);
  l->OkClick();
  EXPECT_EQ(l->Kortti(), 33);
  EXPECT_EQ(l->EditSaaja()->GetDataText(), QStringLiteral("Rakennus Oy"));
  EXPECT_EQ(l->EditMaksaja()->GetDataText(), QStringLiteral("Oppisopimuskeskus"));
  EXPECT_EQ(l->EditLaskuNro()->GetDataText(), QStringLiteral("7002")) << "the next number";
  EXPECT_TRUE(l->EditErittely()->GetDataText().isEmpty());
  EXPECT_EQ(l->EditTaTili()->GetDataLink(), 0);
  EXPECT_TRUE(l->EditVerollinenHinta()->GetDataText().isEmpty());
  EXPECT_FALSE(TBaseMulti::IsFilled(l->EditVerotonHintaMulti()->GetData()));
}

// The itemisation text and the default price of a student card.
TEST_F(OpsoLaskuttajaTest, TheTextAndTheDefaultPrice) {
  // The text consists of the memo, the VAT line and the surcharge line, joined by line breaks with
  // empty parts left out. A VAT of "0" counts as empty, so "Muistio" with "0" gives the memo
  // alone, without a trailing break.
  struct {
    const char* Muistio;
    const char* Vero;
    const char* Lisa;
    QString Teksti;
  } const tekstit[] = {
      {"", "", "", ""},
      {"Muistio", "0", "", "Muistio"},
      {"", "24", "5", "Vero (%):24\r\nLaskutuslisä:5"},
      {"Muistio", "24", "", "Muistio\r\nVero (%):24"},
  };
  Isanta.Valitut = {901};
  auto l = Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 901);
  for (const auto& t : tekstit) {
    l->EditErittely()->SetDataText(QString::fromUtf8(t.Muistio));
    l->EditVero()->SetDataText(QString::fromLatin1(t.Vero));
    l->EditLaskLisa()->SetDataText(QString::fromLatin1(t.Lisa));
    // ErittelyTeksti works from values already read from the dialog, so LueForm must come between
    // typing and asking. All three fields are set in every case, which leaves nothing behind from
    // the one before.
    l->LueForm();
    EXPECT_EQ(l->ErittelyTeksti(), t.Teksti) << t.Vero;
  }
  const QString opp = QStringLiteral("OppHenk");
  // The price is a sum of counts times unit prices. The first case is 10 × 30,5 = 305, and the
  // second 2 × 10 + 1 × 0,25 + 3 × 1 = 23,25. In the third the rows replace the plain fields: 2 ×
  // 10 + 1 × 5,5 + 1 × 4 = 29,5. A count of 0 leaves the price empty instead of showing 0,00.
  struct {
    std::vector<std::pair<int32_t, QByteArray>> Kentat;
    QString Hinta;
  } const hinnat[] = {
      {{{2002, "10"}, {2005, "30,5"}}, FormatFloat(QStringLiteral("0.00"), 305.0)},
      {{{2002, "2"}, {2005, "10"}, {2003, "1"}, {2006, "0,25"}, {2008, "3"}, {2057, "1"}},
       FormatFloat(QStringLiteral("0.00"), 23.25)},
      // Rows win over the plain counts.
      {{{2002, "10"}, {2005, "30,5"}, {2120, TDecimalMulti::ToMulti({2.0, 1.0})}, {2123, TDecimalMulti::ToMulti({10.0, 5.5})},
        {2125, TDecimalMulti::ToMulti({1.0})}, {2127, TDecimalMulti::ToMulti({4.0})}},
       FormatFloat(QStringLiteral("0.00"), 29.5)},
      {{{2002, "0"}, {2005, "30,5"}}, QString()},
  };
  for (const auto& h : hinnat) {
    SCOPED_TRACE(h.Hinta.toStdString());
    // The cases share card 902, so all the price fields are emptied first; otherwise the rows of
    // the third case would still win in the fourth. The card is set after the new values are
    // stored, which is when the default price is worked out.
    for (int32_t k : {2002, 2003, 2004, 2005, 2006, 2008, 2056, 2057, 2120, 2121, 2122, 2123, 2124, 2125, 2126, 2127})
      Store().PutField(opp, 902, k, QByteArray());
    for (const auto& [k, v] : h.Kentat) Store().PutField(opp, 902, k, v);
    Isanta.Valitut = {902};
    l->SetKortti(902);
    EXPECT_EQ(l->EditHinta()->GetDataText(), h.Hinta);
    EXPECT_EQ(l->EditBudjettiKausi()->GetDataText(), QStringLiteral("2025"));
  }
}

// The apprenticeship dialog as drawn at 96 dpi: the student table under
// the prices, the two check boxes on the button panel.
TEST_F(OpsoLaskuttajaTest, TheDialogAsDrawn) {
  // The positions below are plain pixels and hold only at this scale, so the test stops here on
  // any other.
  ASSERT_EQ(ScaleByDpi(100), 100) << "drawn at 96 dpi";
  // Two students are linked so that the search lines are shown, as the position table expects;
  // with one student the plain recipient field would be there.
  Store().Put(QStringLiteral("hankintasop"), 43, {{16, Int32Le(11)}, {15, TLinkMulti::ToMulti({1})}, {70, TLinkMulti::ToMulti({901, 903})}});
  auto l = Laskuttaja<THankintaSopOpsoLaskuttaja>("hankintasop", 43);
  TLaskuForm* f = l->LaskuForm();
  EXPECT_EQ(f->ClientWidth(), 480);
  EXPECT_EQ(f->ClientHeight(), 530);
  EXPECT_EQ(f->BtnPnl->Height(), 68);
  EXPECT_FALSE(f->LaskuOppilaat->Visible());
  EXPECT_FALSE(f->TabLisa->TabVisible());
  EXPECT_FALSE(f->TabErittely->TabVisible());
  ASSERT_NE(l->EditMaksuSuunnitelma(), nullptr);
  EXPECT_EQ(l->EditMaksuSuunnitelma()->Parent(), f->BtnPnl);
  EXPECT_EQ(f->Kopioi->Top(), 33);
  EXPECT_EQ(f->Kopioi->Caption(), QStringLiteral("Säilytä tiedot"));
  EXPECT_FALSE(l->EditHinta()->Visible());
  // The tax fields share the surcharge's row over the table's price
  // columns; the table starts a row lower, so "Viite" keeps its place.
  const struct {
    TCaptionControl* C;
    int Left, Top, Width;
  } paikat[] = {
      {l->EditSaajaHaku(), 8, 20, 160},        {l->EditSaajaYTunnus(), 320, 60, 120},
      {l->EditMaksaja(), 8, 100, 160},         {l->EditBudjettiKausi(), 320, 140, 120},
      {l->EditTaTili(), 8, 180, 255},          {l->EditLaskuTyyppi(), 268, 180, 172},
      {l->EditLaskuNro(), 174, 260, 88},       {l->EditViite(), 268, 260, 172},
      {l->EditLaskLisa(), 174, 300, 88},       {l->EditVero(), 268, 300, 88},
      {l->EditVerollinenHinta(), 362, 300, 78}, {l->EditOppMulti(), 8, 344, 255},
      {l->EditVerotonHintaMulti(), 268, 344, 88}, {l->EditVerollinenHintaMulti(), 362, 344, 78},
  };
  for (const auto& p : paikat) {
    SCOPED_TRACE(p.C->Caption().toStdString());
    EXPECT_TRUE(p.C->Visible());
    EXPECT_EQ(p.C->Left(), p.Left);
    EXPECT_EQ(p.C->Top(), p.Top);
    EXPECT_EQ(p.C->Width(), p.Width);
  }
  // The function runs only when ShowForm at the end of the test opens the dialog. It uses the
  // test's locals by reference, which works because the dialog is shown and closed before the test
  // returns.
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& d) {
    auto& lf = dynamic_cast<TLaskuForm&>(d);
    // Pending layout and paint events are handled first, so the picture and the positions are
    // those of the finished dialog.
    Application->ProcessMessages();
    const QImage kuva = lf.Widget()->grab().toImage();
    EXPECT_FALSE(kuva.isNull());
    kuva.save(testsupport::RenderPath(QStringLiteral("oppisopimuslasku-TabPerus.png")));
    // The dialog's own corner on the screen. Taking it away from a control's screen position gives
    // a point within the dialog, which is what both the picture and the search for a child widget
    // need.
    const TPoint o = lf.ClientToScreen(TPoint{0, 0});
    std::vector<TControl*> nakyvat;
    for (int i = 0; i < lf.LaskuFrame->ControlCount(); ++i)
      if (TControl* c = lf.LaskuFrame->Controls(i); c && c->Visible()) nakyvat.push_back(c);
    // The group's child a point of the dialog reaches.
    const auto osuma = [&](TControl* c, int x, int y) -> TControl* {
      const TPoint p = c->ClientToScreen(TPoint{x, y});
      // The search returns the innermost widget at the point, such as the edit inside a captioned
      // field, so the loop climbs to the control placed directly on the frame. If the point
      // reaches nothing of the frame, the result is null and the comparison fails.
      TControl* k = TControl::FromWidget(lf.Widget()->childAt(p.X - o.X, p.Y - o.Y));
      while (k && k->Parent() != lf.LaskuFrame) k = k->Parent();
      return k;
    };
    for (size_t i = 0; i < nakyvat.size(); ++i) {
      TControl* c = nakyvat[i];
      SCOPED_TRACE(c->Name().toStdString());
      const QRect r(c->Left(), c->Top(), c->Width(), c->Height());
      // A QRect's right edge is its last pixel, one less than left plus width. A control at 8 with
      // width 160 gives 167, so 1 is added before comparing with the frame's width; the bottom
      // edge works the same way.
      EXPECT_LE(r.right() + 1, lf.LaskuFrame->ClientWidth());
      EXPECT_LE(r.bottom() + 1, lf.LaskuFrame->ClientHeight());
      for (size_t j = i + 1; j < nakyvat.size(); ++j)
        EXPECT_FALSE(r.intersects(QRect(nakyvat[j]->Left(), nakyvat[j]->Top(), nakyvat[j]->Width(), nakyvat[j]->Height())))
            << "overlaps " << nakyvat[j]->Name().toStdString();
      // Its caption and its box answer the mouse.
      EXPECT_EQ(osuma(c, 4, 4), c);
      // A point near the lower edge falls on the field's box, while the one before it, near the
      // top left corner, falls on the caption. Another control lying over either part would be
      // returned instead.
      EXPECT_EQ(osuma(c, c->Width() / 2, c->Height() - 5), c);
    }
    // The captions are drawn: dark pixels where each begins, against the
    // blank strip of the same height just right of the shortest one.
    const auto tummia = [&](TControl* c, int x0, int leveys) {
      // Counts dark pixels in a strip 14 high from the control's top, where its caption is drawn,
      // starting x0 from its left edge.
      const TPoint p = c->ClientToScreen(TPoint{0, 0});
      int n = 0;
      for (int x = p.X - o.X + x0; x < p.X - o.X + x0 + leveys; ++x)
        for (int y = p.Y - o.Y; y < p.Y - o.Y + 14; ++y) n += kuva.pixelColor(x, y).lightness() < 100;
      return n;
    };
    for (TControl* c : std::initializer_list<TControl*>{l->EditOppMulti(), l->EditViite(), l->EditLaskLisa()}) {
      SCOPED_TRACE(c->Name().toStdString());
      EXPECT_GT(tummia(c, 0, 24), 10);
    }
    // The caption "Viite" is short, so the strip from 60 to 160 of the control's width must be
    // blank. This also shows that the count above is not met by background alone.
    EXPECT_EQ(tummia(l->EditViite(), 60, 100), 0) << "nothing drawn over the reference's caption";
    // Closing with cancel ends the dialog without billing, so no message needs to be scripted.
    return mrCancel;
  });
  l->ShowForm(nullptr);
}

// A procurement contract billed to the payers of its students' plans:
// every row split 50/50 between one company and each student makes three
// invoices, all to the contract's office; a payer whose rows come to
// nothing still gets its invoice, without the sums.
TEST_F(OpsoLaskuttajaTest, AContractIsBilledToItsStudentsPayers) {
  // Half of each plan row goes to the company and half to the student. Prices of 100 and 100 give
  // the company the rows {50, 50} and each student {50}; with 0 for the second student they become
  // {50, 0}, {50} and {0}. Omat is the student named in field 10, where 0 stands for the company's
  // invoice, which names none.
  struct {
    const char* Kuvaus;
    double Toinen;
    QStringList Maksajat;
    std::vector<std::vector<double>> Rivit;
    std::vector<int32_t> Omat;
  } const tapaukset[] = {
      {"both students pay", 100, {"Rakennus Oy", "Aalto Aino", "Berg Bertta"}, {{50, 50}, {50}, {50}}, {0, 901, 902}},
      {"the second student's share is 0", 0, {"Rakennus Oy", "Aalto Aino", "Berg Bertta"}, {{50, 0}, {50}, {0}},
       {0, 901, 902}},
  };
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // The contract is put anew for each case, because its links in field 200 are expected to match
    // the invoices of this case alone.
    s.Put(QStringLiteral("hankintasop"), 51,
          {{2, OpsoTeksti("HS-51")}, {15, TLinkMulti::ToMulti({1})}, {65, Int32Le(11)}, {70, TLinkMulti::ToMulti({901, 902})}});
    for (int32_t n : {901, 902}) {
      for (int32_t k : {360, 2032}) s.PutField(opp, n, k, QByteArray());
      s.PutField(opp, n, 2030, TPvmMulti::ToMulti({kHelmi}));
      s.PutField(opp, n, 2033, TDecimalMulti::ToMulti({n == 901 ? 100.0 : t.Toinen}));
      s.PutField(opp, n, 2034, TTextMulti::ToMulti({QStringLiteral("Jakso")}));
      s.PutField(opp, n, 2035, TLinkMulti::ToMulti({1}));
      // Field 8003 names the paying company, card 11, and 8002 its share of 50 percent. The rest
      // is not given anywhere; it falls to the student.
      s.PutField(opp, n, 8003, TLinkMulti::ToMulti({11}));
      s.PutField(opp, n, 8002, TIntegerMulti::ToMulti({50}));
      s.PutField(opp, n, 8000, TLinkMulti::ToMulti({1}));
    }
    const int32_t ennen = SuurinLasku();
    const size_t kirjattu = Tallennukset("Laskutus").size();
    auto l = Laskuttaja<THankintaSopimusLaskuttaja>("hankintasop", 51);
    Maksusuunnitelma(*l);
    // Setting the card again with the plan on brings in the payers of the students' plans. The
    // first of them, the company, is already shown in the dialog before the run.
    l->SetKortti(51);
    EXPECT_EQ(l->EditMaksaja()->GetDataText(), QStringLiteral("Rakennus Oy"));
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TOpsoKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), static_cast<size_t>(t.Maksajat.size()));
    EXPECT_EQ(Sarake(laskut, 15), t.Maksajat);
    for (size_t i = 0; i < laskut.size(); ++i) {
      const TOpsoKentat& k = laskut[i];
      EXPECT_EQ(T(k, 5), QStringLiteral("Oppisopimuskeskus"));
      EXPECT_EQ(T(k, 9), QStringLiteral("FI11 1111 IBAN"));
      EXPECT_EQ(T(k, 47), QStringLiteral("HS-51"));
      EXPECT_EQ(VarRawToInt(k.count(57) ? k.at(57) : QByteArray()), 11);
      EXPECT_EQ(VarRawToInt(k.count(59) ? k.at(59) : QByteArray()), 51);
      EXPECT_EQ(TDecimalMulti::ToArray(k.at(301)), t.Rivit[i]);
      EXPECT_EQ(k.count(10) ? VarRawToInt(k.at(10)) : 0, t.Omat[i]) << "only a student's own share names the student";
      // The sums are expected unless all the rows are 0: {50, 0} still has both field 40 and 41,
      // while {0} has neither. The invoice itself is made in both cases.
      const bool summa = t.Rivit[i] != std::vector<double>(t.Rivit[i].size(), 0.0);
      EXPECT_EQ(k.count(40) + k.count(41), summa ? 2u : 0u) << i;
    }
    for (const auto& k : Laskukortit(kirjattu)) JarjestyksessaVain(k, kSopimuksenKentat);
    // The company's invoice carries both students.
    EXPECT_EQ(TLinkMulti::ToArray(laskut[0].at(80)), (TIntegerArray{901, 902}));
    // Each student's card: the invoices that carry it and the billed date.
    const TIntegerArray linkit901 = TLinkMulti::ToArray(s.Field(opp, 901, 360));
    // Student 901 is on the company's invoice, the first one made, and on the student's own, the
    // second. The third belongs to 902 and must not be linked here.
    EXPECT_EQ(linkit901, (TIntegerArray{ennen + 1, ennen + 2}));
    EXPECT_EQ(TPvmMulti::ToArray(s.Field(opp, 901, 2032)), (TDateTimeArray{EncodeDate(2025, 3, 14)}));
    EXPECT_EQ(TLinkMulti::ToArray(s.Field(QStringLiteral("hankintasop"), 51, 200)).size(), laskut.size());
    EXPECT_EQ(l->Kortti(), -1);
  }
}

// Training compensations: one invoice per employer (the student's field
// 9215, else 1950), rows named by the student, rounds summed per student;
// a student without an employer is left out without a word.
TEST_F(OpsoLaskuttajaTest, TrainingCompensationsGoToEachEmployer) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  s.Put(QStringLiteral("tyossaopp"), 21,
        {{2, OpsoTeksti("Työmaa A")}, {8, OpsoTeksti("Työkatu 8")}, {9, OpsoTeksti("33200 TAMPERE")},
         {7, Int32Le(1)}, {130, OpsoTeksti("Nordea")}, {132, OpsoTeksti("ei tämä")}});
  // Workplace 22 has no bank link in field 7, so its own account in 132 is used. Workplace 21
  // above has both, and there the account of the linked bank card wins over the text in 132.
  s.Put(QStringLiteral("tyossaopp"), 22, {{2, OpsoTeksti("Työmaa B")}, {132, OpsoTeksti("FI32 3232")}});
  s.Put(opp, 904, {{2, OpsoTeksti("Dahl")}, {3, OpsoTeksti("Daniel")}, {1950, Int32Le(22)}});
  s.Put(opp, 905, {{2, OpsoTeksti("Eskola")}, {3, OpsoTeksti("Esko")}});
  // Students 901 to 903 have their employer in field 9215. Student 904 has one only in 1950, which
  // is the fallback, and 905 has neither.
  for (int32_t n : {901, 902, 903}) s.PutField(opp, n, 9215, Int32Le(21));
  for (int32_t n : {901, 902, 903, 904, 905}) {
    s.PutField(opp, n, 2030, TPvmMulti::ToMulti({kHelmi, kMaalis}));
    s.PutField(opp, n, 2039, TPvmMulti::ToMulti({kHelmi, n == 901 ? kMaalis : kHelmi}));
    // The first row costs 10, 20, 30 and so on by student, and the second always 1. Only 901 has
    // type 1 on the second row, so only there is it billed: 10 + 1 = 11, against 20 and 30 for the
    // next two, and 61 in all for the first employer.
    s.PutField(opp, n, 2033, TDecimalMulti::ToMulti({10.0 * (n - 900), 1.0}));
    s.PutField(opp, n, 2034, TTextMulti::ToMulti({QStringLiteral("Korvaus  "), QStringLiteral("Lisä")}));
    s.PutField(opp, n, 2035, TLinkMulti::ToMulti({1, n == 901 ? 1 : 2}));
  }
  // Student 905, who has no employer, stands in the middle of the selection, so leaving one out
  // must not disturb the rows or order of those after it.
  Isanta.Valitut = {901, 902, 905, 903, 904};
  const int32_t ennen = SuurinLasku();
  const size_t kirjattu = Tallennukset("Laskutus").size();
  auto l = Laskuttaja<TKoulutuskorvausLaskuttaja>("OppHenk", 901);
  EXPECT_FALSE(l->EditSaaja()->Visible());
  EXPECT_FALSE(l->EditSaajaHaku()->Visible());
  EXPECT_EQ(l->EditMaksaja()->Top(), 20) << "the payer's row first";
  Maksusuunnitelma(*l);
  OdotaYhteenveto();
  l->OkClick();
  EXPECT_EQ(l->IlmanTyonantajaa(), QStringList{QStringLiteral("Eskola Esko")});
  const std::vector<TOpsoKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 2u);
  const TOpsoKentat& a = laskut[0];
  EXPECT_EQ(T(a, 5), QStringLiteral("Työmaa A"));
  EXPECT_EQ(T(a, 6), QStringLiteral("Työkatu 8"));
  EXPECT_EQ(T(a, 8), QStringLiteral("Nordea"));
  EXPECT_EQ(T(a, 9), QStringLiteral("FI11 1111 IBAN")) << "the account of the linked bank card";
  EXPECT_EQ(T(a, 15), QStringLiteral("Oppisopimuskeskus"));
  EXPECT_EQ(TLinkMulti::ToArray(a.at(80)), (TIntegerArray{901, 902, 903}));
  EXPECT_EQ(TDecimalMulti::ToArray(a.at(81)), (TDoubleArray{11, 20, 30})) << "the student's two rounds in one row";
  // The text column has a row for each billed plan row, while the student columns 80 and 81 have
  // one per student. That makes four texts for three students, and the trailing blanks of "Korvaus
  // " are gone.
  EXPECT_EQ(TTextMulti::ToArray(a.at(302)),
            (TStringArray{"Aalto Aino Korvaus", "Aalto Aino Lisä", "Berg Bertta Korvaus", "Carlsson Carl Korvaus"}));
  EXPECT_DOUBLE_EQ(D(a, 40), 61);
  const TOpsoKentat& b = laskut[1];
  EXPECT_EQ(T(b, 5), QStringLiteral("Työmaa B"));
  EXPECT_EQ(T(b, 9), QStringLiteral("FI32 3232"));
  EXPECT_EQ(TLinkMulti::ToArray(b.at(80)), (TIntegerArray{904}));
  // The texts go with "IGNORE" also when empty: the second employer has no
  // address or bank, and the dialog gives no contact text.
  const auto kortit = Laskukortit(kirjattu);
  ASSERT_EQ(kortit.size(), 2u);
  for (const auto& k : kortit) JarjestyksessaVain(k, kKorvauksenKentat);
  for (int32_t f : {6, 7, 8, 90}) {
    SCOPED_TRACE(f);
    const laskutest::TTallennus* t = Kentta(kortit[1], f);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Tieto.isEmpty());
    EXPECT_EQ(t->Vanha, MuutosIgnore);
  }
  // The employer's invoice twice on the student of two rounds; nothing on
  // the student left out.
  EXPECT_EQ(TLinkMulti::ToArray(s.Field(opp, 901, 360)), (TIntegerArray{ennen + 1, ennen + 1}));
  EXPECT_EQ(TLinkMulti::ToArray(s.Field(opp, 904, 360)), (TIntegerArray{ennen + 2}));
  EXPECT_TRUE(s.Field(opp, 905, 360).isEmpty());
  EXPECT_TRUE(s.Field(opp, 905, 2032).isEmpty());
}

// An employer whose rows come to nothing still gets its invoice, without
// the sums; the run is no refusal.
TEST_F(OpsoLaskuttajaTest, AnEmployerWhoseRowsComeToNothingStillGetsItsInvoice) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  s.Put(QStringLiteral("tyossaopp"), 22, {{2, OpsoTeksti("Työmaa B")}, {132, OpsoTeksti("FI32 3232")}});
  s.Put(opp, 904, {{2, OpsoTeksti("Dahl")}, {3, OpsoTeksti("Daniel")}, {1950, Int32Le(22)}});
  s.PutField(opp, 904, 2030, TPvmMulti::ToMulti({kHelmi, kMaalis}));
  s.PutField(opp, 904, 2039, TPvmMulti::ToMulti({kHelmi, kMaalis}));
  // The two rounds cancel out, 10 - 10 = 0. A student's own invoice with a zero sum would be
  // skipped, but for an employer the rows are still delivered and just the sum fields are left
  // out.
  s.PutField(opp, 904, 2033, TDecimalMulti::ToMulti({10.0, -10.0}));
  s.PutField(opp, 904, 2034, TTextMulti::ToMulti({QStringLiteral("Korvaus"), QStringLiteral("Hyvitys")}));
  s.PutField(opp, 904, 2035, TLinkMulti::ToMulti({1, 1}));
  Isanta.Valitut = {904};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TKoulutuskorvausLaskuttaja>("OppHenk", 904);
  Maksusuunnitelma(*l);
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TOpsoKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(T(laskut[0], 5), QStringLiteral("Työmaa B"));
  EXPECT_EQ(TDecimalMulti::ToArray(laskut[0].at(301)), (TDoubleArray{10, -10}));
  for (int32_t f : {40, 41, 52}) EXPECT_EQ(laskut[0].count(f), 0u) << f;
  // Once per round on the student's card.
  EXPECT_EQ(TLinkMulti::ToArray(s.Field(opp, 904, 360)), (TIntegerArray{ennen + 1, ennen + 1}));
}

// The employer's row text is the student's surname, a blank, the first
// name, a blank and the plan's text, trimmed as a whole.
TEST_F(OpsoLaskuttajaTest, AnEmployerRowsTextIsTheStudentsNameAndThePlansText) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  s.Put(QStringLiteral("tyossaopp"), 22, {{2, OpsoTeksti("Työmaa B")}, {132, OpsoTeksti("FI32 3232")}});
  const struct {
    int32_t Kortti;
    const char* Suku;
    const char* Etu;
    const char* Teksti;
  } opiskelijat[] = {
      {906, "Forsman", "", "Korvaus"},
      {907, "", "", "  Korvaus  "},
      {908, "Dahl", "Daniel", "Korvaus  "},
  };
  // The selection is filled in the order of the table, and the invoice's rows are expected in that
  // same order.
  Isanta.Valitut.clear();
  for (const auto& o : opiskelijat) {
    s.Put(opp, o.Kortti, {{2, OpsoTeksti(o.Suku)}, {3, OpsoTeksti(o.Etu)}, {1950, Int32Le(22)}});
    s.PutField(opp, o.Kortti, 2030, TPvmMulti::ToMulti({kHelmi}));
    s.PutField(opp, o.Kortti, 2033, TDecimalMulti::ToMulti({10.0}));
    s.PutField(opp, o.Kortti, 2034, TTextMulti::ToMulti({QString::fromUtf8(o.Teksti)}));
    s.PutField(opp, o.Kortti, 2035, TLinkMulti::ToMulti({1}));
    Isanta.Valitut.push_back(o.Kortti);
  }
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja<TKoulutuskorvausLaskuttaja>("OppHenk", 906);
  Maksusuunnitelma(*l);
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TOpsoKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  // Only the ends are trimmed. With no first name both joining blanks remain, which gives "Forsman
  // Korvaus" with two of them. With no name at all they stand at the start and disappear together
  // with the plan text's own blanks.
  EXPECT_EQ(TTextMulti::ToArray(laskut[0].at(302)), (TStringArray{"Forsman  Korvaus", "Korvaus", "Dahl Daniel Korvaus"}));
}

// The demo as a newcomer meets it: the workplace instruction, the
// procurement contract and its apprentices bill from their own cards.
class OpsoDemoTest : public OpsoLaskuttajaTest {
 protected:
  // The base class's version is not called, so none of the cards seeded for the other tests are
  // here and the results come from the demo data alone.
  void AsennaPalvelimelle() override {
    InstallFakeRegistryLaskutus(FServer);
    InstallFakeDemoTyopaivat(FServer);
    InstallFakeDemoOppisopimus(FServer);
  }
  // Builds the name as the default search line "K2&K3" does, surname first, so the expected texts
  // follow the demo cards without repeating them.
  QString Nimi(int32_t Kortti) {
    return RawToStr(Store().Field(QStringLiteral("OppHenk"), Kortti, 2)) + QLatin1Char(' ') +
           RawToStr(Store().Field(QStringLiteral("OppHenk"), Kortti, 3));
  }
  // The apprentices' plan rounds, due by the demo's date.
  siirtotest::TSiirtoKello FJoulu{EncodeDate(2026, 12, 18) + 0.4};
};

TEST_F(OpsoDemoTest, TheDemoCardsMakeInvoices) {
  const QString koulu = RawToStr(Store().Field(QStringLiteral("KoulunTiedot"), 1, 2));
  const QString opp = QStringLiteral("OppHenk");
  // The four apprentice cards are copied before anything is billed. Each case puts them back,
  // because billing adds links and billed dates that would leave the next case fewer rounds to
  // bill.
  std::map<int32_t, TOpsoKentat> alussa;
  for (int32_t n = 21; n <= 24; ++n) Store().CardFields(opp, n, alussa[n]);
  // The sums tie together. The contract's single invoice of 1350 covers the three students' first
  // rounds, and the payment plan case splits the same amount among the payers: 450 + 225 + 225 +
  // 450 = 1350.
  struct {
    const char* Kuvaus;
    // The invoicers are made through functions, so that each is created only in its own case,
    // after the cards are restored and the selection is set.
    std::function<std::unique_ptr<TCustomOpsoLaskuttaja>()> Luo;
    bool Suunnitelma;
    std::vector<int32_t> Valitut;
    QStringList Saajat, Maksajat, Tilit;
    std::vector<double> Verottomat;
  } const tapaukset[] = {
      {"workplace instruction: one invoice to the builder for both students",
       [this] { return Laskuttaja<TTyossaOhjOpsoLaskuttaja>("tyossaohj", 1); }, false, {},
       {"Rakennus Demo Oy"}, {koulu}, {"FI50 5000 0500 0050 50"}, {0}},
      {"procurement contract: one invoice of the three students' first rounds",
       [this] { return Laskuttaja<THankintaSopOpsoLaskuttaja>("hankintasop", 1); }, true, {},
       {"Rakennus Demo Oy"}, {koulu}, {"FI43 4300 0012 3456 78"}, {1350}},
      {"payment plan: the machine shop's half and each student's own share",
       [this] { return Laskuttaja<THankintaSopimusLaskuttaja>("hankintasop", 1); }, true, {},
       {koulu, koulu, koulu, koulu}, {"Konepaja Demo Ky", Nimi(21), Nimi(22), Nimi(23)},
       {"FI21 1234 5600 0007 85", "FI21 1234 5600 0007 85", "FI21 1234 5600 0007 85", "FI21 1234 5600 0007 85"},
       {450, 225, 225, 450}},
      {"training compensation: one invoice per employer, both rounds",
       [this] { return Laskuttaja<TKoulutuskorvausLaskuttaja>("OppHenk", 21); }, true, {21, 22, 23, 24},
       {QStringLiteral("Rakennustyömaa Keskusta"), "Konepaja"}, {koulu, koulu},
       {"FI13 1300 0013 1313 13", "FI79 5000 0120 3456 78"}, {1800, 900}},
      {"a student: one invoice per round",
       [this] { return Laskuttaja<TOppHenkOpsoLaskuttaja>("OppHenk", 21); }, true, {21},
       {Nimi(21), Nimi(21)}, {koulu, koulu}, {"FI90 0000 0021 2121 21", "FI90 0000 0021 2121 21"}, {450, 450}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    for (const auto& [n, k] : alussa) Store().Put(opp, n, k);
    Isanta.Valitut = t.Valitut;
    const int32_t ennen = SuurinLasku();
    const size_t kirjattu = Tallennukset("Laskutus").size();
    std::unique_ptr<TCustomOpsoLaskuttaja> l = t.Luo();
    if (t.Suunnitelma) {
      // The plan ticked as the user ticks it: the students' rounds are
      // gathered for it.
      l->EditLaskuTyyppi()->SetData(IntToVarRaw(2));
      // The box is clicked with the mouse so that the dialog's own reaction gathers the rounds,
      // without setting the card again as the other tests do. The check after it stops the test if
      // the click did not take.
      Rasti(l->EditMaksuSuunnitelma());
      ASSERT_TRUE(l->HuomMaksuSuunnitelma());
    } else {
      // This is a price with VAT, so the invoice has no sum without it; D then gives 0, which is
      // the figure expected for the workplace instruction.
      l->EditVerollinenHinta()->SetDataText(QStringLiteral("300"));
    }
    // A student table makes one invoice and ends with a plain message. The invoicer that bills a
    // contract to its payers has the table too, but may make several invoices and closes with the
    // summary, so it has to be excluded here.
    if (dynamic_cast<TMultiOppOpsoLaskuttaja*>(l.get()) && !dynamic_cast<THankintaSopimusLaskuttaja*>(l.get())) {
      Script.ExpectMessage(QStringLiteral("Lasku siirrettiin laskutusrekisteriin."), IDOK);
    } else {
      OdotaYhteenveto();
    }
    l->OkClick();
    // Checked in every case, so that a dialog left unanswered is reported under its own case and
    // not only at the end of the test.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const std::vector<TOpsoKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), static_cast<size_t>(t.Saajat.size()));
    EXPECT_EQ(Sarake(laskut, 5), t.Saajat);
    EXPECT_EQ(Sarake(laskut, 15), t.Maksajat);
    EXPECT_EQ(Sarake(laskut, 9), t.Tilit);
    for (size_t i = 0; i < laskut.size(); ++i) EXPECT_DOUBLE_EQ(D(laskut[i], 40), t.Verottomat[i]) << i;
    const TIntegerArray* jarjestys = nullptr;
    // The contract billed to payers is also a student table invoicer, so it must be asked for
    // first; in the opposite order it would be compared with the table's field order.
    if (dynamic_cast<THankintaSopimusLaskuttaja*>(l.get()))
      jarjestys = &kSopimuksenKentat;
    else if (dynamic_cast<TKoulutuskorvausLaskuttaja*>(l.get()))
      jarjestys = &kKorvauksenKentat;
    else if (dynamic_cast<TMultiOppOpsoLaskuttaja*>(l.get()))
      jarjestys = &kTaulukonKentat;
    else
      jarjestys = &kOppilaanKentat;
    if (jarjestys)
      for (const auto& k : Laskukortit(kirjattu)) JarjestyksessaVain(k, *jarjestys);
  }
}

}  // namespace

// The morning and afternoon activity invoicer against the fake registry
// server: the fee chain of a pupil's card, two invoices for two payers, an
// interruption exempting the morning, the zero-fee list and the user's
// decision, the Swedish texts.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/IPToimintaLaskuttaja.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/invoicing/LaskuFrm.h"
#include "registry/national/SiirtoTestSupport.h"
#include "session/ServerRequestClasses.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryLaskutus.h"

namespace {

using TIPKentat = std::map<int32_t, QByteArray>;

// Turns a UTF-8 literal into the card's raw text form, which matters for names with letters such
// as ä.
QByteArray IPTeksti(const char* T) { return StrToRaw(QString::fromUtf8(T)); }

// Besides the selection, this host can offer a window, on which the invoicer's question is
// centred.
class TIPIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  TCustomForm* IsantaIkkuna() override { return Ikkuna; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
  // Null unless a test sets it; the window stays the test's own.
  TCustomForm* Ikkuna = nullptr;
};

class IPToimintaLaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeRegistryLaskutus(FServer);
    TFakeCardStore& s = Store();
    const QString opp = QStringLiteral("OppHenk");
    // The activities and their payers.
    s.SetLink(opp, 1404, QStringLiteral("iptoiminnat"));
    // Field 1404 is the morning activity and 1414 the afternoon one, both linked to the same
    // register. Fields 1478 and 8457 link the payers.
    s.SetLink(opp, 1414, QStringLiteral("iptoiminnat"));
    s.SetLink(opp, 1478, QStringLiteral("yhtkumppanit"));
    s.SetLink(opp, 8457, QStringLiteral("yhtkumppanit"));
    // An activity may name a product through field 173. The two activities stored here have none,
    // so their rows carry the activity's own name.
    s.SetLink(QStringLiteral("iptoiminnat"), 173, QStringLiteral("tnimike"));
    // Field 3 is the activity's price, 80 for the morning and 100 for the afternoon; it is billed
    // when neither the card nor the dialog gives a price.
    s.Put(QStringLiteral("iptoiminnat"), 1, {{2, "Aamukerho"}, {3, "80"}, {4, "Aamukerho"}});
    s.Put(QStringLiteral("iptoiminnat"), 2, {{2, "Iltapäiväkerho"}, {3, "100"}, {4, IPTeksti("Iltapäiväkerho")}});
    s.SetLink(opp, 43, QStringLiteral("kielet"));
    // A pupil whose field 43 links to this language gets the itemisation text in Swedish.
    s.Put(QStringLiteral("kielet"), 902, {{2, "ruotsi"}, {3, "sv"}});
    s.Put(QStringLiteral("yhtkumppanit"), 91, {{2, "Seurakunta"}, {80, "S1"}});
    s.Put(QStringLiteral("yhtkumppanit"), 92, {{2, "Kunta"}, {80, "K1"}});
    // The plain pupil: school 1 in field 15 and both fee classes 1, which leave the price whole.
    s.Put(opp, 621, {{2, IPTeksti("Aalto")}, {3, IPTeksti("Aino")}, {20, IPTeksti("Koulutie 1")},
                     {21, IPTeksti("33100 TAMPERE")}, {15, TLinkMulti::ToMulti({1})}, {1422, "1"}, {1423, "1"}});
  }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    Isanta.Valitut = {621};
  }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // Builds an invoicer for August 2025. The edits are created by LuoForm, so they are filled after
  // it. The price is written even when empty, so that the dialog offers none unless the case gives
  // one.
  std::unique_ptr<TIPToimintaLaskuttaja> Laskuttaja(const char* Hinta = "") {
    auto l = std::make_unique<TIPToimintaLaskuttaja>();
    l->SetRekRuutu(&Isanta);
    l->LuoForm(nullptr);
    l->EditHinta()->SetDataText(QString::fromLatin1(Hinta));
    l->EditAlkuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 8, 1)));
    l->EditLoppuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 8, 31)));
    return l;
  }
  // Joins each row's text and price, such as "Aamukerho=80", so that one comparison covers both
  // and their order. Rows are numbered from 1 and counted by the texts. A missing field gives no
  // rows, and QString::number writes 54.0 as "54".
  static QStringList Rivit(const TIPKentat& K) {
    TTextMulti selite;
    TRahaMulti hinta;
    if (K.count(302)) selite.SetData(K.at(302));
    if (K.count(301)) hinta.SetData(K.at(301));
    QStringList out;
    for (int32_t r = 1; r <= selite.Count(); ++r) out << selite.GetRivi(r) + QLatin1Char('=') + QString::number(hinta.GetRivi(r));
    return out;
  }

  // Sets the clock to 14 August 2025, inside the period that is billed.
  siirtotest::TSiirtoKello Kello{EncodeDate(2025, 8, 14) + 0.4};
  // Collects the lists shown to the user, so that a test can read their headings and rows.
  siirtotest::TSiirtoPalvelut Palvelut;
  TIPIsanta Isanta;
};

// What a pupil's card bills: the combined price through both fee classes
// and the discount; two activities of two payers on two invoices; one
// invoice when the morning has no price; an interruption exempting the
// morning; the dialog's price when the card names none; Swedish texts.
TEST_F(IPToimintaLaskuttajaTest, APupilsCardMakesItsInvoices) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  // Each case gives the fields that differ from a plain card and the rows of each expected
  // invoice. In the first, 120 is halved by fee class 2 to 60, class 1 leaves it, and the 10 per
  // cent discount makes it 54. In the interruption case the break from 1 June to 1 September
  // covers all of August, so the morning's 80 is dropped and the afternoon is billed in full.
  struct {
    const char* Kuvaus;
    TIPKentat Kentat;
    const char* Hinta;
    // One inner list per invoice, so the outer size is also the expected number of invoices.
    std::vector<QStringList> Laskut;
    // Left empty, the text is not checked. In the Swedish case only this text changes language;
    // the row keeps its Finnish name.
    QString Teksti;
  } const tapaukset[] = {
      {"the combined price through the chain",
       {{1440, "120"}, {1422, "2"}, {1423, "1"}, {1424, "10"}},
       "",
       {{"Iltapäivätoiminta=54"}},
       "Iltapäivätoiminnan lasku ajalta 01.08.2025 - 31.08.2025."},
      {"two payers, two invoices",
       {{1404, IntToVarRaw(1)}, {1414, IntToVarRaw(2)}, {1478, IntToVarRaw(91)}, {8457, IntToVarRaw(92)}},
       "",
       {{"Aamukerho=80"}, {"Iltapäiväkerho=100"}},
       {}},
      {"two payers, no morning price",
       {{1414, IntToVarRaw(2)}, {1478, IntToVarRaw(91)}, {8457, IntToVarRaw(92)}},
       "",
       {{"Iltapäiväkerho=100"}},
       {}},
      {"the morning interrupted over the summer",
       {{1404, IntToVarRaw(1)}, {1414, IntToVarRaw(2)}, {1447, DateToPvmRaw(EncodeDate(2025, 6, 1))},
        {1448, DateToPvmRaw(EncodeDate(2025, 9, 1))}},
       "",
       {{"Iltapäiväkerho=100"}},
       {}},
      {"the dialog's price", {}, "70", {{"Iltapäivätoiminta=70"}}, {}},
      {"in Swedish",
       {{1440, "50"}, {43, IntToVarRaw(902)}},
       "",
       {{"Iltapäivätoiminta=50"}},
       "Eftermiddagsverksamhetens faktura under tiden 01.08.2025 - 31.08.2025."},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    TIPKentat kortti = {{2, IPTeksti("Aalto")}, {3, IPTeksti("Aino")}, {15, TLinkMulti::ToMulti({1})},
                        {1422, "1"}, {1423, "1"}};
    // Assignment lets a case replace a field of the plain card, as the first one does with fee
    // class 2; insert would keep the old value.
    for (const auto& [k, v] : t.Kentat) kortti[k] = v;
    // The card is stored as a whole each round. The combined price 120 of the first case must not
    // remain when the second bills the activities' own prices.
    s.Put(opp, 621, kortti);
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja(t.Hinta);
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TIPKentat> laskut = Laskut(ennen);
    // Must stop the test on a mismatch, because the loop indexes the expected rows by the saved
    // invoices.
    ASSERT_EQ(laskut.size(), t.Laskut.size());
    for (size_t i = 0; i < laskut.size(); ++i) {
      EXPECT_EQ(Rivit(laskut[i]), t.Laskut[i]);
      // Holds for every invoice, so when the fee is split between two payers both invoices still
      // point to the same pupil. A missing field makes at() throw, which fails the test.
      EXPECT_EQ(VarRawToInt(laskut[i].at(10)), 621);
      EXPECT_EQ(VarRawToInt(laskut[i].at(150)), 1) << "the pupil's school";
    }
    if (!t.Teksti.isEmpty()) {
      EXPECT_EQ(T(laskut.front(), 30), t.Teksti);
    }
  }
}

// The product's name is asked in the default language also for a Swedish
// pupil, and a morning row without a product keeps the afternoon's product
// on the afternoon's row.
TEST_F(IPToimintaLaskuttajaTest, ProductRowsStayLevelWithTheTexts) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  // Unlike activities 1 and 2, this one names a product, so its row should read Välipala and not
  // Kerho.
  s.Put(QStringLiteral("iptoiminnat"), 3, {{2, "Kerho"}, {3, "90"}, {173, "5"}});
  s.Put(QStringLiteral("tnimike"), 5, {{2, IPTeksti("Välipala")}});
  s.Put(opp, 621, {{2, IPTeksti("Berg")}, {3, IPTeksti("Bertta")}, {15, TLinkMulti::ToMulti({1})}, {1422, "1"},
                   {1423, "1"}, {43, IntToVarRaw(902)}, {1404, IntToVarRaw(1)}, {1414, IntToVarRaw(3)}});
  // Drops the requests made so far, so that the ones examined below come from this billing run.
  FServer.ClearRequests();
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja();
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TIPKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 1u);
  EXPECT_EQ(Rivit(laskut[0]), (QStringList{"Aamukerho=80", "Välipala=90"}));
  // The morning row holds 0 as a placeholder. Without it product 5 would move up to the first row
  // and be tied to Aamukerho.
  EXPECT_EQ(TLinkMulti::ToArray(laskut[0].at(306)), (TIntegerArray{0, 5}));
  QList<int> kielet;
  for (const TFakeRequest& r : FServer.RequestsFor("GETP")) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(r.Payload);
    // Keeps just the requests for the product's name; other reads of the same kind are passed
    // over.
    if (p.TextAt(0).compare(QStringLiteral("tnimike"), Qt::CaseInsensitive) != 0 || p.TextAt(1) != QStringLiteral("L2"))
      continue;
    TServerParamHandler tiedot;
    tiedot.ParseQuery(r.UserInfo);
    kielet << tiedot.GetInt();
  }
  // Comparing the whole list checks two things: the name was asked once, and with language 0
  // although the pupil's language is Swedish.
  EXPECT_EQ(kielet, QList<int>{0});
}

// Pupils whose fee would be 0 are listed; the others are saved only when
// the user says so, asked on the register window.
TEST_F(IPToimintaLaskuttajaTest, ZeroFeePupilsAreListedAndTheUserDecides) {
  TForm ikkuna(nullptr);
  ikkuna.SetBounds(10, 10, 500, 360);  // off the screen's centre
  Isanta.Ikkuna = &ikkuna;
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  // Pupil 621 has fee class 1 from the common card and pays the full 100. Pupil 622 has the same
  // price but no fee classes, which brings the fee to 0.
  s.PutField(opp, 621, 1440, "100");
  s.Put(opp, 622, {{2, IPTeksti("Berg")}, {3, IPTeksti("Bertta")}, {1440, "100"}});  // fee class 1 empty
  Isanta.Valitut = {621, 622};
  // The refusal goes first: it saves nothing, so the second round starts from the same cards.
  for (const bool kylla : {false, true}) {
    SCOPED_TRACE(kylla ? "yes" : "no");
    // The lists gather over the rounds, and each round expects exactly one.
    Palvelut.Listat.clear();
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja();
    // Presses the real button and returns the result it set, so the button's own wiring is tested
    // too. The question is also checked to be centred on the register window.
    Script.ExpectModal(QStringLiteral("Aamu- ja iltapäivätoiminnan laskut"), [&ikkuna, kylla](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_TRUE(d.Viesti->Text().startsWith(QStringLiteral("Muodostetaanko laskut virheistä huolimatta?")));
      laskutest::KeskellaIkkunaa(d, ikkuna);
      (kylla ? d.Yes : d.No)->Click();
      return d.ModalResult();
    });
    // The summary comes only after a yes. Expecting it after a no would leave the script
    // unfinished and fail in TearDown.
    if (kylla) OdotaYhteenveto();
    l->OkClick();
    ASSERT_EQ(Palvelut.Listat.size(), 1u);
    EXPECT_TRUE(Palvelut.Listat[0].Otsikko.contains(QStringLiteral("Oppilaan nimi|Oppilaan korttinumero")))
        << Palvelut.Listat[0].Otsikko.toStdString();
    ASSERT_EQ(Palvelut.Listat[0].Rivit.size(), 1u);
    EXPECT_EQ(Palvelut.Listat[0].Rivit[0], (QStringList{QStringLiteral("Berg Bertta"), QStringLiteral("622")}));
    // Pupil 622 gets no invoice with either answer; a yes saves just the one for 621.
    EXPECT_EQ(Laskut(ennen).size(), kylla ? 1u : 0u);
  }
}

// The dialog: no rows tab, the price at its place, the itemisation text
// following the period and not editable.
TEST_F(IPToimintaLaskuttajaTest, TheDialogFollowsThePeriod) {
  auto l = Laskuttaja();
  EXPECT_FALSE(l->LaskuForm()->TabErittely->TabVisible());
  EXPECT_EQ(l->EditHinta()->Left(), 286);
  EXPECT_EQ(l->EditHinta()->Top(), 100);
  EXPECT_FALSE(l->EditErittely()->EnabledStatus());
  l->EditLoppuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 12, 19)));
  // Setting the data does not by itself stand for the user leaving the field, so the exit handler
  // is called by hand. The text must then show the new end date and keep the start date set by
  // Laskuttaja.
  l->EditLoppuPvm()->OnLineExit(l->EditLoppuPvm());
  EXPECT_EQ(l->EditErittely()->GetDataText(), QStringLiteral("Iltapäivätoiminnan lasku ajalta 01.08.2025 - 19.12.2025."));
  // As drawn: the itemisation text shows in its memo, greyed but readable.
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    lf.TabCtrl->SetActivePage(lf.TabPerus);
    Application->ProcessMessages();
    const QImage kuva = lf.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("iptoimintalasku-TabPerus.png")));
    TQuorMemo* m = l->EditErittely();
    // Both corners are taken in screen coordinates, and their difference places the memo in the
    // picture of the form.
    const TPoint p = m->ClientToScreen(TPoint{0, 0});
    const TPoint o = lf.ClientToScreen(TPoint{0, 0});
    EXPECT_LE(p.Y - o.Y + m->Height(), kuva.height());
    // Counts dark pixels in a strip 20 high that starts 16 below the memo's top and stops short of
    // its right edge. More than 20 are required, so a stray dot does not pass for text.
    EXPECT_GT(laskutest::TummiaPikseleita(kuva, p.X - o.X, p.Y - o.Y + 16, m->Width() - 20, 20, 200), 20)
        << "the memo's text is drawn";
    // Cancels, so showing the dialog makes no invoices.
    return mrCancel;
  });
  l->ShowForm(nullptr);
}

}  // namespace

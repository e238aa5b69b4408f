// The matriculation examination fee invoicer against the fake registry
// server: the term's registrations of each student billed with the base,
// participation, retake, private-student and exemption fees, priced from
// the school's products or the fees typed, one invoice per student.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "platform/ComCtrls.h"
#include "registry/invoicing/LaskuFrm.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "registry/invoicing/YtlLaskuttaja.h"
#include "registry/national/SiirtoTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeRegistryOppLisa.h"

namespace {

using TYtlKentat = std::map<int32_t, QByteArray>;

class TYtlIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
};

// A student's registrations: term, subject ("yoaine" card), exemption fee,
// left out.
struct TIlmoittautuminen {
  const char* Kerta;
  int32_t Aine;
  const char* Erivapaus;
  bool Pois;
};

class YtlLaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryLaskutus(FServer); }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  void Opiskelija(int32_t Kortti, const std::vector<TIlmoittautuminen>& Ilmot, TYtlKentat Muut = {}) {
    QList<QByteArray> kerrat, erivapaudet, pois;
    QList<int32_t> aineet;
    for (const TIlmoittautuminen& i : Ilmot) {
      kerrat << QByteArray(i.Kerta);
      aineet << i.Aine;
      erivapaudet << QByteArray(i.Erivapaus);
      pois << QByteArray(i.Pois ? "1" : "");
    }
    Muut[2] = "Ylppä";
    Muut[3] = "Ylli";
    Muut[393] = fakeopplisa::LinkkiRivit(aineet);
    Muut[395] = fakeserver::FakeMulti(kerrat);
    Muut[12096] = fakeserver::FakeMulti(erivapaudet);
    Muut[12490] = fakeserver::FakeMulti(pois);
    Store().Put(QStringLiteral("OppHenk"), Kortti, Muut);
  }
  // A product item of the school's field Kentta with that price.
  void Tuote(int32_t Kentta, int32_t Tuote, const char* Hinta) {
    Store().Put(QStringLiteral("tnimike"), Tuote, {{2, "YTL-tuote"}, {40, Hinta}});
    Store().PutField(QStringLiteral("KoulunTiedot"), 1, Kentta, IntToVarRaw(Tuote));
  }
  // A run over the students with the term and fees typed.
  std::vector<laskutest::TLaskunKentat> Aja(TYtlLaskuttaja& L, const QString& Kerta, const char* Perus,
                                            const char* Koe, bool Laskuja = true, bool EiMuodostettu = true) {
    const int32_t ennen = SuurinLasku();
    L.SetRekRuutu(&Isanta);
    L.LuoForm(nullptr);
    L.EditKirjAika()->SetDataText(Kerta);
    L.EditPerusMaksu()->SetDataText(QString::fromLatin1(Perus));
    L.EditKoeMaksu()->SetDataText(QString::fromLatin1(Koe));
    L.EditLaskLisa()->SetDataText(QStringLiteral("5"));
    L.EditVero()->SetDataText(QStringLiteral("0"));
    if (Laskuja)
      OdotaYhteenveto();
    else if (EiMuodostettu)
      Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
    L.OkClick();
    return Laskut(ennen);
  }
  static std::vector<int32_t> Tuotteet(const laskutest::TLaskunKentat& K) {
    TLinkMulti m;
    if (const auto it = K.find(306); it != K.end()) m.SetData(it->second);
    std::vector<int32_t> out;
    for (int32_t r = 1; r <= m.Count(); ++r) out.push_back(m.GetRivi(r));
    return out;
  }

  siirtotest::TSiirtoKello Kello{EncodeDate(2026, 2, 14) + 0.4};
  TYtlIsanta Isanta;
};

// The term's registrations, however the term is typed: the base fee once,
// a row per counted subject; left-out and other-term registrations give no
// row and do not count.
TEST_F(YtlLaskuttajaTest, TheTermsSubjectsAreBilledWithTheBaseFee) {
  Opiskelija(651, {{"2026K", 1, "", false}, {"2026K", 2, "", false}, {"2026K", 3, "", false}});
  Opiskelija(652, {{"2026K", 1, "", false}, {"2026K", 2, "", true}, {"2025S", 3, "", false}});
  const struct {
    const char* Kuvaus;
    const char* Kerta;
    int32_t Kortti;
    QStringList Selitteet;
    std::vector<double> Summat;
    double Yhteensa;
    const char* Erittely;
  } tapaukset[] = {
      {"three subjects", "2026K", 651,
       {"YTL perusmaksu 2026K", "EA Englanti, pitkä", "M Matematiikka, pitkä", "BI Biologia"}, {14, 24, 24, 24}, 91,
       "Ylioppilaskirjoitukset 2026K, perusmaksu ja 3 koetta."},
      {"season letter first", "K2026", 651,
       {"YTL perusmaksu 2026K", "EA Englanti, pitkä", "M Matematiikka, pitkä", "BI Biologia"}, {14, 24, 24, 24}, 91,
       "Ylioppilaskirjoitukset 2026K, perusmaksu ja 3 koetta."},
      {"a two-digit year and the old letter", "26v", 651,
       {"YTL perusmaksu 2026K", "EA Englanti, pitkä", "M Matematiikka, pitkä", "BI Biologia"}, {14, 24, 24, 24}, 91,
       "Ylioppilaskirjoitukset 2026K, perusmaksu ja 3 koetta."},
      {"one left out, one of another term", "2026K", 652, {"YTL perusmaksu 2026K", "EA Englanti, pitkä"}, {14, 24},
       43, "Ylioppilaskirjoitukset 2026K, perusmaksu ja 1 koetta."},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    Isanta.Valitut = {t.Kortti};
    TYtlLaskuttaja l;
    const auto laskut = Aja(l, QString::fromLatin1(t.Kerta), "14", "24");
    ASSERT_EQ(laskut.size(), 1u);
    const auto& k = laskut[0];
    EXPECT_EQ(VarRawToInt(k.at(10)), t.Kortti);
    EXPECT_EQ(Tekstit(k, 302), t.Selitteet);
    EXPECT_EQ(Summat(k, 301), t.Summat);
    EXPECT_DOUBLE_EQ(D(k, 40), t.Yhteensa);
    EXPECT_EQ(T(k, 30), QString::fromUtf8(t.Erittely));
    EXPECT_EQ(T(k, 35), QStringLiteral("YTL"));
  }
}

// The school's products price the rows and go with them; the participation
// row is written at 0 without a product; exemption and private-student fees
// add their rows, the private student's note ends the itemisation.
TEST_F(YtlLaskuttajaTest, ProductsAndTheStudentsOwnFeesGiveTheirRows) {
  Tuote(495, 11, "30,00");
  Tuote(498, 12, "7,50");
  Tuote(212, 13, "40");
  Tuote(213, 14, "10");
  Opiskelija(653, {{"2026K", 1, "12,25", false}, {"2026S", 2, "", false}},
             {{416, "1"}, {417, "1"}, {9371, "kyllä"}});
  Isanta.Valitut = {653};
  TYtlLaskuttaja l;
  const auto laskut = Aja(l, QStringLiteral("2026K"), "14", "24");
  ASSERT_EQ(laskut.size(), 1u);
  const auto& k = laskut[0];
  EXPECT_EQ(Tekstit(k, 302),
            (QStringList{"YTL perusmaksu 2026K", "Yksityisoppilaan perusmaksu 2026K", "YTL osallistumismaksu 2026K",
                         "YTL uusimismaksu 2026K", "EA Englanti, pitkä", "Yksityisoppilaan koemaksu EA Englanti, pitkä",
                         "Erivapausmaksu EA Englanti, pitkä"}));
  // The base fee has no product: the typed 14 with the default product (none).
  EXPECT_EQ(Summat(k, 301), (std::vector<double>{14, 40, 0, 7.5, 30, 10, 12.25}));
  // The exemption row has no product (a last empty link row is not stored).
  EXPECT_EQ(Tuotteet(k), (std::vector<int32_t>{0, 13, 0, 12, 11, 14}));
  EXPECT_DOUBLE_EQ(D(k, 40), 5 + 14 + 40 + 7.5 + 30 + 10 + 12.25);
  EXPECT_EQ(T(k, 30), QStringLiteral("Ylioppilaskirjoitukset 2026K, perusmaksu ja 1 koetta. "
                                     "Lisäksi yksityisopiskelijan maksut oppilaitokselle."));
}

// A student with nothing to bill in the term gets no invoice; the dialog's
// checks stop the run before anything is asked of the server.
TEST_F(YtlLaskuttajaTest, NothingToBillAndMissingFees) {
  Opiskelija(654, {{"2025S", 1, "", false}, {"2026K", 2, "", true}});
  Isanta.Valitut = {654};
  {
    TYtlLaskuttaja l;
    // The zero-sum warning, then that nothing was made.
    Script.ExpectMessage(QStringLiteral("1 laskua ei tehty"), IDOK);
    Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
    EXPECT_TRUE(Aja(l, QStringLiteral("2026K"), "14", "24", false, false).empty());
  }
  const struct {
    const char* Kerta;
    const char* Koe;
    const char* Viesti;
  } puutteet[] = {{"", "24", "Kirjoitusaika puuttuu."}, {"2026X", "24", "Kirjoitusaika puuttuu."},
                  {"2026K", "0", "Koemaksu puuttuu."}};
  for (const auto& p : puutteet) {
    SCOPED_TRACE(p.Viesti);
    TYtlLaskuttaja l;
    l.SetRekRuutu(&Isanta);
    l.LuoForm(nullptr);
    l.EditKirjAika()->SetDataText(QString::fromLatin1(p.Kerta));
    l.EditKoeMaksu()->SetDataText(QString::fromLatin1(p.Koe));
    FServer.ClearRequests();
    Script.ExpectMessage(QStringLiteral("Laskua ei muodostettu"), IDOK);
    l.OkClick();
    EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  }
}

// The dialog: the school's defaults, the examination fee 24 when the
// school has none, the period moved up, the memo and the rows tab hidden.
TEST_F(YtlLaskuttajaTest, TheDialogTakesTheSchoolsDefaults) {
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 209, "2026K");
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 210, "14");
  TYtlLaskuttaja l;
  l.SetRekRuutu(&Isanta);
  l.LuoForm(nullptr);
  EXPECT_EQ(l.EditKirjAika()->GetDataText(), QStringLiteral("2026K"));
  EXPECT_EQ(l.EditPerusMaksu()->GetDataText(), QStringLiteral("14"));
  EXPECT_EQ(l.EditKoeMaksu()->GetDataText(), QStringLiteral("24"));
  EXPECT_EQ(l.EditKirjAika()->Caption(), QStringLiteral("YTL kirjoitusaika"));
  EXPECT_FALSE(l.EditErittely()->Visible());
  EXPECT_FALSE(l.LaskuForm()->TabErittely->TabVisible());
  EXPECT_LT(l.EditAlkuPvm()->Top(), l.EditKirjAika()->Top());
  EXPECT_LT(l.EditKirjAika()->Left() + l.EditKirjAika()->Width(), l.EditPerusMaksu()->Left());
  EXPECT_LT(l.EditPerusMaksu()->Left() + l.EditPerusMaksu()->Width(), l.EditKoeMaksu()->Left());
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    lf.TabCtrl->SetActivePage(lf.TabPerus);
    Application->ProcessMessages();
    const QImage kuva = lf.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("ytllasku-TabPerus.png")));
    EXPECT_LE(l.EditKoeMaksu()->Left() + l.EditKoeMaksu()->Width(), lf.LaskuFrame->ClientWidth());
    // The term's caption is drawn: dark pixels at its place, the top of the
    // captioned edit.
    const TPoint p = l.EditKirjAika()->ClientToScreen(TPoint{0, 0});
    const TPoint o = lf.ClientToScreen(TPoint{0, 0});
    int tummia = 0;
    for (int x = p.X - o.X; x < p.X - o.X + 60; ++x)
      for (int y = p.Y - o.Y; y < p.Y - o.Y + 14; ++y) tummia += kuva.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(tummia, 10);
    return mrCancel;
  });
  l.ShowForm(nullptr);
}

}  // namespace

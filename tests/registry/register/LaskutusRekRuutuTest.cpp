// The invoicing registers: each export item hands the selected invoices to
// the export with its own type, the reference-payment file lists the
// invoices it touched (always from "Laskutus") and counts its payments,
// and the account summary prints the server's grid, or nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "platform/Menus.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "registry/invoicing/LaskuSiirto.h"
#include "registry/invoicing/ViiteMaksut.h"
#include "registry/register/LaskutusRekRuutu.h"
#include "support/GlobalPrinterScope.h"
#include "VarmistusTestSupport.h"

using namespace varmistustest;

namespace {

// What the invoicing objects were handed.
struct TLaskutusKirjaus {
  // One call of TeeLaskut: the cards' bytes as they were handed over, the type number, and the
  // owner form read at the time of the call.
  struct TSiirto {
    QByteArray Kortit;
    int32_t Tyyppi = 0;
    TCustomForm* Omistaja = nullptr;
  };
  std::vector<TSiirto> Siirrot;
  QStringList Luetut;
  // The register the payments object held when Lue ran, and below it the invoice numbers that Save
  // is to answer; a test fills Maksetut before the click.
  TKanta* MaksuKanta = nullptr;
  TIntegerArray Maksetut;
};

class TKirjaavaSiirto : public TLaskuSiirto {
 public:
  // The record is held by reference, so what was noted outlives this object and the test can read
  // it after the click.
  explicit TKirjaavaSiirto(TLaskutusKirjaus& K) : FK(K) {}
  void TeeLaskut(const QByteArray& Kortit, int32_t Tyyppi) override {
    FK.Siirrot.push_back({Kortit, Tyyppi, OwnerForm()});
  }
  TLaskutusKirjaus& FK;
};

class TKirjaavatMaksut : public TViiteMaksut {
 public:
  explicit TKirjaavatMaksut(TLaskutusKirjaus& K) : FK(K) {}
  void Lue(const QString& Tiedosto) override {
    FK.Luetut << Tiedosto;
    FK.MaksuKanta = LaskutusKanta();
  }
  // Answers the preset numbers whatever was read; their count is what the message is expected to
  // tell.
  TIntegerArray Save() override { return FK.Maksetut; }
  TLaskutusKirjaus& FK;
};

// The window class takes no record of its own, so its factory methods reach the running test's
// record through this pointer. It must be set before an export or payment item is clicked.
TLaskutusKirjaus* Kirjaus = nullptr;

// Only the two factory methods are replaced; the menus and their handlers are those of the real
// window.
class TTestiLaskutus : public TLaskutusRekRuutu {
 protected:
  std::unique_ptr<TLaskuSiirto> LuoLaskuSiirto() override { return std::make_unique<TKirjaavaSiirto>(*Kirjaus); }
  std::unique_ptr<TViiteMaksut> LuoViiteMaksut() override { return std::make_unique<TKirjaavatMaksut>(*Kirjaus); }
};

class LaskutusRekRuutuTest : public TVarmistusFixture {
 protected:
  void SetUp() override {
    TVarmistusFixture::SetUp();
    Kirjaus = &K;
  }
  void TearDown() override {
    // The base goes first: the pointer still leads to a live record while the base tears down.
    TVarmistusFixture::TearDown();
    Kirjaus = nullptr;
  }
  // The card numbers of the name list, in the order of its rows.
  QList<int32_t> Rivit() const {
    QList<int32_t> r;
    TNumListBox* l = W->IsantaNimiLista();
    for (int i = 0; i < l->Count(); ++i) r << l->GetNum(i);
    return r;
  }
  TLaskutusKirjaus K;
};

// Every item sends the selected invoices with its own type: Finvoice,
// third in the menu, is type 2.
TEST_F(LaskutusRekRuutuTest, EachExportItemSendsItsOwnType) {
  auto* r = Ikkuna<TTestiLaskutus>(QStringLiteral("Laskutus"));
  Valitse({3, 1});
  const struct {
    const char* Otsikko;
    int32_t Tyyppi;
  } odotetut[] = {{"Tee Taloushallinto-siirto", 1}, {"Tee Reskontra-siirto", 3},      {"Tee Finvoice-siirto", 2},
                  {"Tee Kirjanpito-siirto", 4},     {"Tee Myyntireskontra-siirto", 5}, {"Tee Kuntatalous-siirto", 6},
                  {"Tee Perintä-siirto", 7}};
  ASSERT_NE(r->FSiirtoMenu, nullptr);
  const QStringList siirrot = Otsikot(r->FSiirtoMenu);
  const int alku = static_cast<int>(siirrot.indexOf(QStringLiteral("Tee Taloushallinto-siirto")));
  // Greater than zero rather than not negative: a missing item gives -1, and the next line reads
  // the row before this one.
  ASSERT_GT(alku, 0);
  EXPECT_EQ(siirrot[alku - 1], QStringLiteral("-"));
  // The seven exports stand in one run, so what follows from alku + 7 must be just a separator and
  // the payment item.
  EXPECT_EQ(siirrot.mid(alku + 7), (QStringList{QStringLiteral("-"), QStringLiteral("Lue viitemaksut")}));
  EXPECT_EQ(r->FFinVoice, r->FSiirtoMenut[2]);
  // One index serves three lists: the expected rows, the captions from alku on and FSiirtoMenut.
  // Index 2, for example, is Finvoice with type 2.
  for (size_t i = 0; i < std::size(odotetut); ++i) {
    SCOPED_TRACE(odotetut[i].Otsikko);
    EXPECT_EQ(siirrot[alku + static_cast<int>(i)], QString::fromUtf8(odotetut[i].Otsikko));
    // Emptied before each click, so that a size of 1 means this click made exactly one call.
    K.Siirrot.clear();
    r->FSiirtoMenut[i]->Click();
    ASSERT_EQ(K.Siirrot.size(), 1u);
    EXPECT_EQ(K.Siirrot[0].Tyyppi, odotetut[i].Tyyppi);
    EXPECT_EQ(K.Siirrot[0].Kortit, W->ValitutString());
    EXPECT_EQ(K.Siirrot[0].Omistaja, W);
  }
  // Two selected cards make 8 bytes, four for each.
  EXPECT_EQ(W->ValitutString().size(), 8);
  // The summary stands in the print menu.
  EXPECT_EQ(Item(W->TulostusMenu, QStringLiteral("Tiliyhteenveto")), r->FYleislaskutusSummaMenu);
}

// The payments are counted in any case; the touched invoices replace the
// list, read from "Laskutus" also in the maker's own invoicing register.
TEST_F(LaskutusRekRuutuTest, AReferencePaymentFileListsTheInvoicesItTouched) {
  Rekisteri(QStringLiteral("QUORLASKUTUS"), {henkedittest::Maar(2, 0, QStringLiteral("Asiakas"))}, {QStringLiteral("Lasku")},
            {henkedittest::Alu(2, QStringLiteral("Lasku"), QStringLiteral("txt"), 8, 8)});
  // This register is given card 7 only, so row 3 in the last case can't come from here.
  Store().Put(QStringLiteral("QUORLASKUTUS"), 7, {{2, "Oma asiakas"}});
  const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("viitteet")) + QStringLiteral("/viitteet.txt");
  testsupport::WriteFile(tiedosto, QByteArray("3 viitemaksua"));
  const struct {
    const char* Nimi;
    const char* Kanta;
    TIntegerArray Maksetut;
    QString Viesti;
    QList<int32_t> Rivit;
  } tapaukset[] = {
      {"nothing matched", "Laskutus", {}, QStringLiteral("Luettu 0 maksua."), {1, 2, 3, 4}},
      {"two invoices", "Laskutus", {4, 2}, QStringLiteral("Luettu 2 maksua."), {4, 2}},
      {"the maker's register", "QUORLASKUTUS", {3}, QStringLiteral("Luettu 1 maksua."), {3}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* r = Ikkuna<TTestiLaskutus>(QString::fromLatin1(t.Kanta));
    // The maker's register holds other cards, so the starting rows are fixed only for "Laskutus".
    if (QLatin1String(t.Kanta) == QLatin1String("Laskutus")) {
      ASSERT_EQ(Rivit(), (QList<int32_t>{1, 2, 3, 4}));
    }
    const QList<int32_t> ennen = Rivit();
    // Assigned in place: the address stays the same, so Kirjaus still points to the record. The
    // reset must come before Maksetut is filled.
    K = TLaskutusKirjaus();
    K.Maksetut = t.Maksetut;
    // Cleared after the window has opened and loaded its list, so the NUMR requests counted below
    // come from the click.
    FServer.ClearRequests();
    // The answers are queued before the click, because the file dialog and the message come up
    // while it runs.
    Script.ExpectOpenFile(QString(), {tiedosto});
    Script.ExpectMessage(t.Viesti, IDOK);
    r->FLueViitemaksutMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Tiedosto luettu"));
    EXPECT_TRUE(Script.LastFile().Filter.isEmpty());
    EXPECT_EQ(K.Luetut, QStringList{tiedosto});
    // The payments object gets the window's own register, even where the rows are then fetched
    // from "Laskutus".
    EXPECT_EQ(K.MaksuKanta, r->Kanta());
    const auto numr = FServer.RequestsFor("NUMR");
    EXPECT_EQ(numr.size(), t.Maksetut.empty() ? 0u : 1u);
    if (t.Maksetut.empty()) {
      EXPECT_EQ(Rivit(), ennen);
    } else {
      // Both lists are sorted as copies: which invoices are listed matters here, not their order.
      QList<int32_t> rivit = Rivit(), odotetut = t.Rivit;
      std::sort(rivit.begin(), rivit.end());
      std::sort(odotetut.begin(), odotetut.end());
      EXPECT_EQ(rivit, odotetut);
      ASSERT_FALSE(numr.empty());
      EXPECT_TRUE(numr[0].Payload.contains("Laskutus"));
      // The comparison is case-sensitive, so "QUORLASKUTUS" would not satisfy the check for
      // "Laskutus" above; the two checks are independent.
      EXPECT_FALSE(numr[0].Payload.contains("QUORLASKUTUS"));
      EXPECT_EQ(W->HakuLkm->Caption().contains(QString::number(t.Rivit.size())), true) << W->HakuLkm->Caption().toStdString();
    }
    Sulje();
  }
  // A cancelled dialog or a file that is gone reads nothing and says nothing.
  auto* r = Ikkuna<TTestiLaskutus>(QStringLiteral("Laskutus"));
  K = TLaskutusKirjaus();
  // An empty list of files stands for the cancelled dialog. No message is scripted for either
  // click.
  Script.ExpectOpenFile(QString(), {});
  r->FLueViitemaksutMenu->Click();
  Script.ExpectOpenFile(QString(), {tiedosto + QStringLiteral(".poistettu")});
  r->FLueViitemaksutMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(K.Luetut.isEmpty());
}

// The account summary: an empty reply shows nothing; a cancelled print
// dialog prints nothing; either way the printer's orientation is back.
class LaskutusSummaTest : public LaskutusRekRuutuTest {
 protected:
  // Stands in for the print dialog. It notes what the table holds at that moment, then chooses an
  // HTML file as the target, or with Peruuta leaves the target unset.
  struct TVastaus : TTulostusPalvelut {
    explicit TVastaus(LaskutusSummaTest& T) : FT(T) {}
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      // Counted before the Peruuta branch, so a cancelled dialog counts as shown.
      ++FT.Dialogit;
      // Must be read here: by the time the click returns, the orientation has been put back.
      FT.SuuntaDialogissa = GlobalPrinter->GetOrientation();
      FT.Tilasto = t.Tilasto();
      FT.Nimi = t.TulosteNimi();
      if (FT.Peruuta) return true;
      t.SetTulostusKohde(HtmlTiedosto);
      t.SetTiedosto(FT.Tiedosto);
      return true;
    }
    LaskutusSummaTest& FT;
    TTulostusPalvelutScope FScope{*this};
  };
  void SetUp() override {
    LaskutusRekRuutuTest::SetUp();
    Tiedosto = testsupport::NewTempFolder(QStringLiteral("tiliyhteenveto")) + QStringLiteral("/summa.html");
    R = Ikkuna<TLaskutusRekRuutu>(QStringLiteral("Laskutus"));
    // Landscape differs from the portrait expected in the dialog, so both the change and the
    // return can be seen.
    GlobalPrinter->SetOrientation(vpoLandscape);
  }
  // An empty array is an empty reply; nullopt leaves the reply to the fake server, whose grid the
  // last case prints. The state is shared, hence the lock.
  void Myls(std::optional<QByteArray> Vastaus) {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().MylsVastaus = std::move(Vastaus);
  }
  testsupport::TGlobalPrinterScope FTulostin;
  TLaskutusRekRuutu* R = nullptr;
  QString Tiedosto;
  int Dialogit = 0;
  TVirtualPrinterOrientation SuuntaDialogissa = vpoLandscape;
  bool Tilasto = false;
  QString Nimi;
  bool Peruuta = false;
  // Declared last, so the fields it writes to are constructed before it and destroyed after it.
  TVastaus FVastaus{*this};
};

TEST_F(LaskutusSummaTest, TheSummaryIsPrintedOnlyWithAReplyAndATarget) {
  Valitse({2, 4});
  const struct {
    const char* Nimi;
    std::optional<QByteArray> Vastaus;
    bool Peruuta;
    int Dialogit;
    bool Tulostettu;
  } tapaukset[] = {
      {"an empty reply", QByteArray(), false, 0, false},
      {"a cancelled print dialog", std::nullopt, true, 1, false},
      {"printed to a file", std::nullopt, false, 1, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Removed in each round, so that the file's existence tells of this round's click alone.
    QFile::remove(Tiedosto);
    Myls(t.Vastaus);
    Peruuta = t.Peruuta;
    Dialogit = 0;
    SuuntaDialogissa = vpoLandscape;
    R->FYleislaskutusSummaMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Dialogit, t.Dialogit);
    EXPECT_EQ(QFile::exists(Tiedosto), t.Tulostettu);
    EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoLandscape) << "the orientation is put back";
    if (t.Dialogit > 0) {
      EXPECT_EQ(SuuntaDialogissa, vpoPortrait);
      EXPECT_TRUE(Tilasto);
      EXPECT_EQ(Nimi, QStringLiteral("Tiliyhteenveto"));
    }
  }
  // Reads the file of the last case, the only one that prints; with another case last there would
  // be no file here.
  const QString html = QString::fromUtf8(Lue(Tiedosto));
  EXPECT_TRUE(html.contains(QStringLiteral("Lasku 2"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("60,00")));
  std::lock_guard<std::mutex> hold(Tila().Mutex);
  // Three clicks made three requests: the server is asked also when the reply is empty or the
  // dialog is cancelled.
  ASSERT_EQ(Tila().MylsKortit.size(), 3);
  EXPECT_EQ(Tila().MylsKortit.back(), (QList<int32_t>{2, 4}));
}

// A reply that is no grid is told as the error's class and message, and
// the orientation is back.
TEST_F(LaskutusSummaTest, ABrokenReplyIsToldAsItsError) {
  Valitse({1});
  // The length is given because the text ends in a zero byte: without it the array would stop
  // after 5 bytes instead of 6.
  Myls(QByteArray("GRID\x05\x00", 6));
  Script.ExpectMessage(QStringLiteral("ESrvGridVirhe "), IDOK);
  R->FYleislaskutusSummaMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(QFile::exists(Tiedosto));
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoLandscape);
}

}  // namespace

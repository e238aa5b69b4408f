// The report editor's printer on the registry printout: what the shared
// dialog shows for a definition, where the printout goes, and that the
// printer's settings and the cursor come back on every way out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "client/reporteditor/TulostusTauluSelkar.h"
#include "platform/CheckLst.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"

namespace {

QByteArray Kortit(const TIntegerArray& Nrot) {
  QByteArray b;
  for (int32_t n : Nrot)
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((n >> (8 * i)) & 0xff));
  return b;
}

class TallentavaTulostaja : public TSelkarTulostusEditoriTulostaja {
 public:
  using TSelkarTulostusEditoriTulostaja::TSelkarTulostusEditoriTulostaja;
  std::vector<TTulostusKohde> Kentat;

 protected:
  void AsetaLahetysKentat(TTulostusKohde Kohde, const TPikaHakuOsumat&) override { Kentat.push_back(Kohde); }
};

class EditoriTulostajaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    if (!GlobalPrinter) CreateGlobalPrinter();
    GlobalPrinter->SetOrientation(vpoPortrait);
    FTuloste.TulosteNimi = QStringLiteral("Oppilaskortti");
    FTuloste.Landscape = true;
    FTuloste.Tayta = [this](TTulostusEditoriTulostaja& t, int) {
      FKortitTulostettaessa = t.TulostettavatKortit();
      FSuuntaTulostettaessa = GlobalPrinter->GetOrientation();
      TTulostusGrid* g = t.Taulu()->CreateGrid({tgAll});
      t.Taulu()->SetMainGrid(g);
      g->SetLeft(1000);
      g->SetTop(1000);
      for (size_t i = 0; i < FKortitTulostettaessa.size(); ++i)
        t.Taulu()->AddSolu(static_cast<int>(i), 0, QStringLiteral("Kortti %1").arg(FKortitTulostettaessa[i]));
    };
  }
  void TearDown() override { VapautaEditoriTulostusForm(); }

  QTemporaryDir FDir;
  TTulosteFile FTuloste;
  TIntegerArray FKortitTulostettaessa;
  TVirtualPrinterOrientation FSuuntaTulostettaessa = vpoPortrait;
};

TEST_F(EditoriTulostajaTest, DefinitionPrintsCheckedCardsToPdfAndRestoresPrinter) {
  const QString pdf = FDir.path() + QStringLiteral("/kortit.pdf");
  TInteractionScript script;
  QStringList rivit;
  script.ExpectModal(QString(), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TTulostusValintaForm&>(f);
    for (int i = 0; i < d.Lista->Items()->Count(); ++i) rivit << d.Lista->Items()->Strings(i);
    d.Lista->SetChecked(0, false);  // the user unchecks the first card
    d.SetTulostusKohde(PdfTiedosto);
    return mrOk;
  });
  script.ExpectSaveFile(QString(), pdf);
  const TCursor ennen = Screen->Cursor();

  TTulostusTauluSelkar taulu;
  TSelkarTulostusEditoriTulostaja t(nullptr, &taulu);
  t.SetTulosteKortti(FTuloste);
  t.NimiLista = [] {
    return TNimiLista{{{11, QStringLiteral("Aho Aino"), true}, {12, QStringLiteral("Berg Bo"), true}}, 0};
  };
  {
    TTulostusAsetustenPalautus palautus(true);
    t.Tulosta();
  }
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Aho Aino"), QStringLiteral("Berg Bo")}));
  EXPECT_EQ(FKortitTulostettaessa, (TIntegerArray{12}));
  EXPECT_EQ(FSuuntaTulostettaessa, vpoLandscape);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait);
  EXPECT_EQ(Screen->Cursor(), ennen);
}

TEST_F(EditoriTulostajaTest, PreSearchShowsOneLineAndListDefinitionGetsNoMailTabs) {
  struct Tapaus {
    bool EsiHaku;
    bool Luettelo;
  };
  for (const Tapaus c : {Tapaus{true, false}, Tapaus{false, true}, Tapaus{false, false}}) {
    SCOPED_TRACE(testing::Message() << "esihaku " << c.EsiHaku << " luettelo " << c.Luettelo);
    FTuloste.EsiHakuOn = c.EsiHaku;
    FTuloste.LuetteloTuloste = c.Luettelo;
    FTuloste.SalliSuomiFiViesti = true;
    TInteractionScript script;
    QStringList rivit;
    bool tarkastettu = false;
    script.ExpectModal(QString(), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TTulostusValintaForm&>(f);
      for (int i = 0; i < d.Lista->Items()->Count(); ++i) rivit << d.Lista->Items()->Strings(i);
      tarkastettu = d.Lista->Items()->Count() > 0 && d.Lista->Checked(0);
      return mrCancel;  // nothing is printed
    });
    TTulostusTauluSelkar taulu;
    TallentavaTulostaja t(nullptr, &taulu);
    t.SetTulosteKortti(FTuloste);
    t.NimiLista = [] { return TNimiLista{{{5, QStringLiteral("Aho Aino"), true}}, 0}; };
    t.SahkopostiVastaanottajaValinnat = [] { return TPikaHakuOsumat{{12, QStringLiteral("Sähköposti")}}; };
    t.SuomiFiVastaanottajaValinnat = [] { return TPikaHakuOsumat{{12, QStringLiteral("Opiskelija")}}; };
    FKortitTulostettaessa.clear();
    t.Tulosta();
    EXPECT_TRUE(FKortitTulostettaessa.empty());
    EXPECT_EQ(rivit, QStringList{c.EsiHaku ? QStringLiteral("Tuloste") : QStringLiteral("Aho Aino")});
    EXPECT_TRUE(tarkastettu);
    const std::vector<TTulostusKohde> odotetut =
        c.Luettelo ? std::vector<TTulostusKohde>{} : std::vector<TTulostusKohde>{SMTPPdf, SuomiFiPdf};
    EXPECT_EQ(t.Kentat, odotetut);
    VapautaEditoriTulostusForm();
  }
}

TEST_F(EditoriTulostajaTest, FailedPrintRestoresOrientationAndCursor) {
  FTuloste.Tayta = [](TTulostusEditoriTulostaja&, int) { throw std::runtime_error("layout failed"); };
  TInteractionScript script;
  script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
    return mrOk;
  });
  const TCursor ennen = Screen->Cursor();
  EXPECT_THROW(TulostaKorttienTuloste(nullptr, nullptr, FTuloste, Kortit({3, 4}), 0), std::runtime_error);
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait);
  EXPECT_EQ(Screen->Cursor(), ennen);

  // Another kind than a report-editor printout prints nothing.
  FTuloste.Laji = QStringLiteral("csv");
  TulostaKorttienTuloste(nullptr, nullptr, FTuloste, Kortit({3}), 0);
}

}  // namespace

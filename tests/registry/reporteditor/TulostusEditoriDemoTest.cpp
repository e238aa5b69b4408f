// The demo's certificate printed as a user prints it: three students to a
// PDF (its texts and pages read back by pdftotext) and to the preview (a
// page rendered at 96 dpi and looked at); a definition that cannot be read
// writes nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <memory>
#include <mutex>

#include "controls/Juppari.h"
#include "platform/CheckLst.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoHaut.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeRegistryPrntArvot.h"
#include "support/FakeSearchLines.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace editoridemotest {

using fakeopplisa::Linkki;

QByteArray PunainenJpeg() {
  QByteArray jpeg;
  QImage kuva(40, 40, QImage::Format_RGB32);
  kuva.fill(QColor(200, 0, 0));
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  kuva.save(&b, "JPEG", 95);
  return jpeg;
}

class TulostusEditoriDemoTest : public sessiontest::TSessionFixture {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    Connect(false);
    InstallFakeRegistryPrnt(FServer);
    fakesearch::Install(FServer, *FStore);
    savetest::UseRegisters(FKannat, {"OppHenk", "Kuvat", "koulut", "OppHenk.tul"});
    GlobalPrinter->SetOrientation(vpoPortrait);
    FStore->Put("Kuvat", 1, {{2, "Koulun logo"}, {1000, PunainenJpeg()}});
    // As in the demo: the home municipality is a link to "kunnat" (field
    // 60), field 8 the class link.
    FStore->SetLink("OppHenk", 60, "kunnat");
    FStore->Put("kunnat", 3, {{2, "Espoo"}, {3, "049"}});
    FStore->Put("kunnat", 4, {{2, "Vantaa"}, {3, "092"}});
    FStore->Put("OppHenk", 5, {{2, "Aalto"}, {3, "Aino"}, {8, Linkki(2)}, {11, "1005"}, {60, Linkki(3)}});
    FStore->Put("OppHenk", 6, {{2, "Berg"}, {3, "Bertta"}, {8, Linkki(2)}, {11, "1006"}});
    FStore->Put("OppHenk", 7, {{2, "Carlsson"}, {3, "Carl"}, {8, Linkki(3)}, {11, "1007"}, {60, Linkki(4)}});
    Maaritys(FakeDemoPaattotodistus());
    FServer.State<TFakePrntState>().Vastaaja = FakeTulosteVastaaja(*FStore);
  }
  void TearDown() override {
    VapautaEditoriTulostusForm();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  void Maaritys(const QString& Teksti) {
    FStore->Put("OppHenk.tul", 2, {{2, "Päättötodistus"}, {3, "tuledit"}, {100, Teksti.toUtf8()}});
  }
  TKanta* Kanta() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }
  // Prints the definition for the three students to Kohde.
  // Sitten adds what the target asks after the dialog.
  void Tulosta(TTulostusKohde Kohde, const std::function<void()>& Sitten) {
    Script.ExpectModal(QString(), [Kohde](TCustomForm& f) {
      auto& d = dynamic_cast<TTulostusValintaForm&>(f);
      d.SetTulostusKohde(Kohde);
      return static_cast<int>(mrOk);
    });
    Sitten();
    std::unique_ptr<TRekKortti> k = HaeTulosteKortti(FKannat.FindRekByName(QStringLiteral("OppHenk.tul")), 2);
    ASSERT_TRUE(k);
    TulostaKorttienTuloste(nullptr, Kanta(), *k, Kortit({5, 6, 7}), 0);
  }
  static QByteArray Kortit(const TIntegerArray& Nrot) {
    QByteArray b;
    for (int32_t n : Nrot)
      for (int i = 0; i < 4; ++i) b.append(static_cast<char>((n >> (8 * i)) & 0xff));
    return b;
  }

  TInteractionScript Script;
};

TEST_F(TulostusEditoriDemoTest, ThreeStudentsToAPdfOfThreePages) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  const QString pdf = testsupport::NewTempFolder(QStringLiteral("paattotodistus")) + QStringLiteral("/todistus.pdf");
  Tulosta(PdfTiedosto, [&] { Script.ExpectSaveFile(QString(), pdf); });
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
  const QStringList sivut = teksti.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_EQ(sivut.size(), 3) << teksti.toStdString();
  const char* const odotetut[3][4] = {{"Aalto", "Aino", "Espoo", "1005"},
                                      {"Berg", "Bertta", "-", "1006"},
                                      {"Carlsson", "Carl", "Vantaa", "1007"}};
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(s + 1);
    for (const char* t : {"PÄÄTTÖTODISTUS", "Päättötodistus", "Sukunimi", "Opiskelijanumero",
                          "Todistus on annettu Demolukiossa."})
      EXPECT_TRUE(sivut[s].contains(QString::fromUtf8(t))) << t << "\n" << sivut[s].toStdString();
    for (const char* t : odotetut[s]) EXPECT_TRUE(sivut[s].contains(QString::fromUtf8(t))) << t;
  }
  EXPECT_FALSE(sivut[1].contains(QStringLiteral("Aalto")));
}

TEST_F(TulostusEditoriDemoTest, ADefinitionThatCannotBeReadWritesNothing) {
  Maaritys(FakeDemoPaattotodistus() + QStringLiteral("\r\n  ALIGN X"));
  std::unique_ptr<TRekKortti> k = HaeTulosteKortti(FKannat.FindRekByName(QStringLiteral("OppHenk.tul")), 2);
  ASSERT_TRUE(k);
  try {
    TulostaKorttienTuloste(nullptr, Kanta(), *k, Kortit({5}), 0);
    ADD_FAILURE() << "no error";
  } catch (const ETulosteMaaritysVirhe& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Päättötodistus"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("ALIGN X"))) << e.Message().toStdString();
  }
  std::lock_guard<std::mutex> hold(FServer.State<TFakePrntState>().Mutex);
  EXPECT_TRUE(FServer.State<TFakePrntState>().Pyynnot.empty());
}

// The definition turns the printer to landscape and paper 9: all comes
// back but the paper, which stays the definition's, when the server refuses the
// request.
TEST_F(TulostusEditoriDemoTest, PrinterAndCursorComeBackWhenTheServerRefuses) {
  Maaritys(QStringLiteral("PAPERSIZE 1123,794,Landscape,9\r\n") + FakeDemoPaattotodistus().section(u'\n', 1));
  GlobalPrinter->SetPaperSize(8, 0, 0);
  FServer.State<TFakePrntState>().Hylkaa = 1;
  const TCursor ennen = Screen->Cursor();
  try {
    Tulosta(Kirjoitin, [] {});
  } catch (const std::exception&) {
    // The refusal reaches the caller; the settings must still be back.
  }
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait);
  // The grading print gives back only the orientation: the definition's
  // paper stays chosen.
  EXPECT_EQ(GlobalPrinter->GetPaperSize(), 9);
  EXPECT_EQ(Screen->Cursor(), ennen);
  EXPECT_FALSE(VuzirVisible());
  std::lock_guard<std::mutex> hold(FServer.State<TFakePrntState>().Mutex);
  EXPECT_EQ(FServer.State<TFakePrntState>().Pyynnot.size(), 1u);
}

// A list area drawn one row high with no footer, printed for more cards
// than its pages hold at once: every card's row stands on one page whole,
// so that pdftotext finds each student number once; a row that does not fit
// moves whole to the next page.
TEST_F(TulostusEditoriDemoTest, AShortListAreaPrintsEveryRowOnce) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  TIntegerArray kortit;
  for (int32_t n = 20; n < 60; ++n) {
    FStore->Put("OppHenk", n, {{2, QByteArray("Oppilas")}, {11, QByteArray::number(900000 + n)}});
    kortit.push_back(n);
  }
  Maaritys(QStringList{QStringLiteral("PAPERSIZE 794,1123,Portrait"), QStringLiteral("GRID 60,100,674,20"),
                       QStringLiteral("  GRIDPROP LIST"), QStringLiteral("  CELLWIDTHS 200,474"),
                       QStringLiteral("  ROWHEIGHTS 20"), QStringLiteral("  CELL 0,0"), QStringLiteral("    DATA K11"),
                       QStringLiteral("  CELL 0,1"), QStringLiteral("    DATA K2")}
               .join(QStringLiteral("\r\n")));
  const QString pdf = testsupport::NewTempFolder(QStringLiteral("luettelo")) + QStringLiteral("/luettelo.pdf");
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(PdfTiedosto);
    return static_cast<int>(mrOk);
  });
  Script.ExpectSaveFile(QString(), pdf);
  std::unique_ptr<TRekKortti> k = HaeTulosteKortti(FKannat.FindRekByName(QStringLiteral("OppHenk.tul")), 2);
  ASSERT_TRUE(k);
  TulostaKorttienTuloste(nullptr, Kanta(), *k, Kortit(kortit), 0);
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
  for (int32_t n : kortit) EXPECT_EQ(teksti.count(QString::number(900000 + n)), 1) << n << "\n" << teksti.toStdString();
}

TEST_F(TulostusEditoriDemoTest, APreviewPageAsItLooks) {
  std::vector<QImage> sivut;
  Tulosta(Esikatselu, [&] { Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&sivut](TCustomForm& f) {
    auto& e = dynamic_cast<TEsikatseluForm&>(f);
    for (int s = 1; s <= e.Tulostaja()->PageCount(); ++s) {
      e.SetCurrentPage(s);
      e.UpdateTuloste();
      TBitmap b;
      b.Assign(*e.TmpBitMap());
      sivut.push_back(b.Image().convertToFormat(QImage::Format_RGB32));
    }
    return static_cast<int>(mrCancel);
  }); });
  ASSERT_EQ(sivut.size(), 3u);
  const QImage& kuva = sivut[0];
  if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR"))
    kuva.save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("Paattotodistus.png")));
  // An A4 page at 96 dpi.
  EXPECT_NEAR(kuva.width(), 794, 4);
  EXPECT_NEAR(kuva.height(), 1123, 4);
  // The logo: red at the header's left, 60 px from the page's edges.
  const auto punainen = [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; };
  int punaisia = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) punaisia += punainen(kuva.pixel(x, y));
  EXPECT_GT(punaisia, 40 * 40) << "the logo";
  // The student number's own background and the page's white.
  bool harmaa = false;
  for (int y = 150; y < 500 && !harmaa; ++y)
    for (int x = 300; x < 700 && !harmaa; ++x) harmaa = kuva.pixel(x, y) == qRgb(0xF0, 0xF0, 0xF0);
  EXPECT_TRUE(harmaa);
  EXPECT_EQ(kuva.pixel(780, 1110), qRgb(255, 255, 255));
  // Each rule under a value stands apart from the text below it: the two
  // pixel rows under a rule are white where the next value begins.
  const auto tumma = [](QRgb c) { return qGray(c) < 128; };
  int saannot = 0;
  for (int y = 150; y < 300; ++y) {
    int n = 0;
    for (int x = 300; x < 700; ++x) n += tumma(kuva.pixel(x, y));
    if (n < 350) continue;
    ++saannot;
    int alla = y + 1;
    while (alla < 300) {
      int m = 0;
      for (int x = 300; x < 700; ++x) m += tumma(kuva.pixel(x, alla));
      if (m < 350) break;
      ++alla;
    }
    for (int yy = alla; yy < alla + 2; ++yy)
      for (int x = 258; x < 420; ++x) EXPECT_FALSE(tumma(kuva.pixel(x, yy))) << x << "," << yy;
    y = alla;
  }
  EXPECT_GE(saannot, 3);
}

}  // namespace editoridemotest

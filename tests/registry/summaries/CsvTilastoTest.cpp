// CSV statistics: the stored definition and its line reader, the CSV file
// (separators, quotes, the sum row, values a spreadsheet must split again,
// UTF-8 with its byte-order mark, written whole or not at all), ".til"
// files (as written, older Windows-1252 files, another register's file,
// names made free in the store) and the window's request to the server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/kysyrivi.h"
#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/SrvGrid.h"
#include "print/TulostusForm.h"
#include "print/VirtPrinter.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/search/TulProp.h"
#include "registry/search/hakuform.h"
#include "registry/summaries/csvtilastointi.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryArkisto.h"
#include "session/VuzirHook.h"
#include "support/FakeRegistryCsvTilasto.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryTulostus.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"

using namespace csvtilastointi;

namespace csvtilastotest {

// A grid as the window holds it after the computation.
std::unique_ptr<TServerGrid> Ruudukko(const std::vector<QStringList>& Rivit) {
  auto g = std::make_unique<TServerGrid>();
  g->SetDataString(FakeCsvGrid(Rivit));
  return g;
}

TCsvMaaritys Esimerkki() {
  TCsvMaaritys m;
  m.Lisaa(QStringLiteral("Pojat"), QStringLiteral("K6=1"));
  // A name outside Windows-1252.
  m.Lisaa(QStringLiteral("Tytöt ≥ 2"), QStringLiteral("K6=2 AND K8=\"1A\""));
  m.Haku = QStringLiteral("K15=1");
  m.HakuArk = 2;
  m.Rivitys = QStringLiteral("K8");
  m.RivitysNimi = QStringLiteral("Luokka");
  m.Erotin = QStringLiteral("xTABx");
  m.Lainaus = false;
  m.Summa = true;
  return m;
}

QStringList Tilastot(const TCsvMaaritys& M) {
  QStringList out;
  for (const auto& t : M.Tilastot) out << t->FHeader + QLatin1Char('=') + t->FCode;
  return out;
}

}  // namespace csvtilastotest

using namespace csvtilastotest;

TEST(CsvTilastoMaaritysTest, TheStoredTextAndItsReaderKeepEveryValue) {
  TCsvMaaritys m = Esimerkki();
  // The statistics' bytes may hold a line break: the reader must not end
  // the line there.
  m.Lisaa(QStringLiteral("Rivit"), QStringLiteral("K2=\"a\"\r\nHAKU#K3=1"));
  const QByteArray teksti = MaaritysTeksti(m);
  // The statistics' bytes: name with a 16-bit length, line with a 32-bit one.
  const auto len32 = [](const QByteArray& b) { return fakeserver::Int32Le(static_cast<int32_t>(b.size())) + b; };
  const QByteArray data = fakeserver::Len16("Pojat") + len32("K6=1") +
                          fakeserver::Len16(QStringLiteral("Tytöt ≥ 2").toUtf8()) + len32("K6=2 AND K8=\"1A\"") +
                          fakeserver::Len16("Rivit") + len32("K2=\"a\"\r\nHAKU#K3=1");
  EXPECT_EQ(teksti, "DATA#" + data + "\r\nHAKU#K15=1\r\nHAKUARK#2\r\nRIVITYS#K8\r\nRIVITYSNIM#Luokka\r\nEROTIN#xTABx"
                                     "\r\nLAINAUS#0\r\nSUMMA#1");
  TCsvMaaritys luettu;
  LueMaaritysTeksti(teksti, luettu);
  EXPECT_EQ(Tilastot(luettu), Tilastot(m));
  EXPECT_EQ(luettu.Haku, m.Haku);
  EXPECT_EQ(luettu.HakuArk, 2);
  EXPECT_EQ(luettu.RivitysNimi, QStringLiteral("Luokka"));
  EXPECT_EQ(luettu.Erotin, QStringLiteral("xTABx"));
  EXPECT_FALSE(luettu.Lainaus);
  EXPECT_TRUE(luettu.Summa);
  // An unreadable archive mode is 1; a statistic cut short is dropped.
  TCsvMaaritys vajaa;
  LueMaaritysTeksti("HAKUARK#x\r\nDATA#" + data.left(data.size() - 3), vajaa);
  EXPECT_EQ(vajaa.HakuArk, 1);
  EXPECT_EQ(Tilastot(vajaa), QStringList({"Pojat=K6=1", "Tytöt ≥ 2=K6=2 AND K8=\"1A\""}));
}

// Statistics' bytes that end before a length, or whose length runs past
// their end, give no statistic (and the lines around them stay readable):
// no length is read from bytes that are not there.
TEST(CsvTilastoMaaritysTest, StatisticsBytesTooShortForTheirLengthsGiveNoStatistic) {
  const QByteArray pojat = fakeserver::Len16("Pojat") + fakeserver::Int32Le(4) + "K6=1";
  const QByteArray cases[] = {
      QByteArray(),
      QByteArray("\x05", 1),
      QByteArray("\x05\x00", 2),
      QByteArray("\x01\x00" "a", 3),
      QByteArray("\x01\x00" "a\x04\x00\x00", 6),
      QByteArray("\x01\x00" "a\x04\x00\x00\x00" "K6", 9),
      QByteArray("\x01\x00" "a\xff\xff\xff\xff" "K6=1", 11),
      QByteArray("\xff\xff" "Pojat", 7),
  };
  for (const QByteArray& tavut : cases) {
    SCOPED_TRACE(tavut.toHex().toStdString());
    TCsvMaaritys m;
    LueDataTavut(tavut, m);
    EXPECT_TRUE(m.Tilastot.empty());
    // A statistic that can be read keeps its place before the short one.
    TCsvMaaritys edella;
    LueDataTavut(pojat + tavut, edella);
    EXPECT_EQ(Tilastot(edella), QStringList({"Pojat=K6=1"}));
    TCsvMaaritys luettu;
    LueMaaritysTeksti("DATA#" + tavut + "\r\nHAKUARK#3", luettu);
    EXPECT_TRUE(luettu.Tilastot.empty());
    EXPECT_EQ(luettu.HakuArk, 3);
  }
  EXPECT_TRUE(MaaritysRivit(QByteArray()).empty());
  EXPECT_TRUE(MaaritysRivit(QByteArray("D")).empty());
  const auto rivit = MaaritysRivit(QByteArray("DATA#"));
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0].first, "DATA#");
  EXPECT_EQ(rivit[0].second, QByteArray());
}

TEST(CsvTilastoTiedostoTest, SeparatorsQuotesAndTheSumRow) {
  const auto g = Ruudukko({{"Luokka", "Pojat", "Tytöt"}, {"1A", "3", "4"}, {"1B", "2", "5"}, {"2A", "1", "0"},
                           {"Yht.", "6", "9"}});
  struct Case {
    const char* erotin;
    bool lainaus, summa;
    QStringList rivit;
  } cases[] = {
      {";", false, false, {"Luokka;Pojat;Tytöt", "1A;3;4", "1B;2;5", "2A;1;0"}},
      {";", false, true, {"Luokka;Pojat;Tytöt", "1A;3;4", "1B;2;5", "2A;1;0", "Yht.;6;9"}},
      {"TAB", true, false, {"\"Luokka\"\t\"Pojat\"\t\"Tytöt\"", "\"1A\"\t\"3\"\t\"4\"", "\"1B\"\t\"2\"\t\"5\"",
                            "\"2A\"\t\"1\"\t\"0\""}},
      {"xTABx", false, false, {"Luokka\tPojat\tTytöt", "1A\t3\t4", "1B\t2\t5", "2A\t1\t0"}},
      {"", false, false, {"Luokka,Pojat,Tytöt", "1A,3,4", "1B,2,5", "2A,1,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.erotin);
    const QByteArray b = CsvSisalto(*g, QString::fromLatin1(c.erotin), c.lainaus, c.summa);
    ASSERT_TRUE(b.startsWith("\xEF\xBB\xBF"));
    QStringList rivit = QString::fromUtf8(b.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(rivit.takeLast(), QString()) << "every line ends in CR LF";
    EXPECT_EQ(rivit, c.rivit);
  }
}

// Values holding the separator, quotes and line breaks come back as the
// same cells through python3's csv module; the file is valid UTF-8.
TEST(CsvTilastoTiedostoTest, ASpreadsheetSplitsTheRowsIntoTheSameCells) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 not installed";
  const std::vector<QStringList> solut = {{"Koulu; \"Itä\"", "Pojat", "Tytöt"},
                                          {"Rivi\r\nkaksi", "3", "4"},
                                          {"Å, ä; ö", "\"", ""},
                                          {"Yht.", "3", "4"}};
  const auto g = Ruudukko(solut);
  for (const char* erotin : {";", ",", "TAB"})
    for (bool lainaus : {false, true}) {
      SCOPED_TRACE(std::string(erotin) + (lainaus ? " quoted" : ""));
      const QString polku = testsupport::TempDir() + QStringLiteral("python.csv");
      testsupport::WriteFile(polku, CsvSisalto(*g, QString::fromLatin1(erotin), lainaus, true));
      QProcess p;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
      p.setProcessEnvironment(env);
      p.start(python, {QStringLiteral("-c"),
                       QStringLiteral("import csv,json,sys\n"
                                      "f=open(sys.argv[1],encoding='utf-8-sig',newline='')\n"
                                      "print(json.dumps(list(csv.reader(f,delimiter=sys.argv[2])),ensure_ascii=False))"),
                       polku, QString::fromLatin1(erotin) == QLatin1String("TAB") ? QStringLiteral("\t")
                                                                                  : QString::fromLatin1(erotin)});
      ASSERT_TRUE(p.waitForFinished(30000));
      const QString json = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
      QStringList rivit;
      for (const QStringList& r : solut) {
        QStringList s;
        for (QString x : r)
          s << QLatin1Char('"') + x.replace(QLatin1String("\""), QLatin1String("\\\""))
                                       .replace(QLatin1String("\r"), QLatin1String("\\r"))
                                       .replace(QLatin1String("\n"), QLatin1String("\\n")) +
                   QLatin1Char('"');
        rivit << QLatin1Char('[') + s.join(QStringLiteral(", ")) + QLatin1Char(']');
      }
      EXPECT_EQ(json, QLatin1Char('[') + rivit.join(QStringLiteral(", ")) + QLatin1Char(']'));
      QProcess iconv;
      iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                            QStringLiteral("UTF-8"), polku});
      ASSERT_TRUE(iconv.waitForFinished(30000));
      EXPECT_EQ(iconv.exitCode(), 0);
    }
}

// The ".til" file as written (values as UTF-8 text) and read back; an older
// file of Windows-1252 bytes reads to the same values.
TEST(CsvTilastoTiedostoTest, TilFilesWrittenAndReadAlsoFromOlderBytes) {
  const QByteArray teksti = MaaritysTeksti(Esimerkki());
  const QByteArray til = TilSisalto(QStringLiteral("OppHenk"), QStringLiteral("Sukupuolet ä"), teksti);
  const QByteArray odotettu = QByteArray("\xEF\xBB\xBF") +
                              QStringLiteral("VADEZAD6_CSVDATA\r\nDATABASE OppHenk\r\nNAME Sukupuolet ä\r\n"
                                             "DATA K6=1\r\nALIAS Pojat\r\nDATA K6=2 AND K8=\"1A\"\r\nALIAS Tytöt ≥ 2\r\n"
                                             "SEARCH K15=1\r\nSEARCHARCHIVE 2\r\nGROUPBY K8\r\nGROUPALIAS Luokka\r\n"
                                             "SEPARATOR xTABx\r\nQUOTES 0\r\nSUMROW 1\r\n")
                                  .toUtf8();
  EXPECT_EQ(til, odotettu);
  const std::optional<TTilTiedosto> t = LueTil(til);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Kanta, QStringLiteral("OppHenk"));
  ASSERT_GE(t->Rivit.size(), 2u);
  EXPECT_EQ(t->Rivit[0], std::make_pair(QStringLiteral("NAME"), QStringLiteral("Sukupuolet ä")));
  // Older files: Windows-1252 bytes, no byte-order mark.
  const QByteArray vanha = QByteArray("VADEZAD6_CSVDATA\r\nDATABASE OppHenk\r\nNAME Sukupuolet \xE4\r\n"
                                      "GROUPALIAS Ty\xF6paikka\r\nSEARCH K2=\"\xC5*\"\r\n");
  const std::optional<TTilTiedosto> v = LueTil(vanha);
  ASSERT_TRUE(v);
  const std::vector<std::pair<QString, QString>> rivit = {{"NAME", "Sukupuolet ä"},
                                                          {"GROUPALIAS", "Työpaikka"},
                                                          {"SEARCH", "K2=\"Å*\""}};
  EXPECT_EQ(v->Rivit, rivit);
  EXPECT_FALSE(LueTil("VADEZAD6_TULOSTE\r\nDATABASE OppHenk\r\n"));
}

namespace csvtilastotest {

class CsvTilastoTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "OptHenk", "Passwd", "groups"});
    TFakeRegisterMaker::Install(FServer);
    InstallFakeRegistryTulostus(FServer);
    FCsvt = &InstallFakeRegistryCsvTilasto(FServer);
    FStore->Put("groups", 5, {{2, "Opettajat"}});
    FStore->Put("Passwd", 12, {{10, TLinkMulti::ToMulti({5})}, {100, IntToVarRaw(4)}, {104, IntToVarRaw(3)}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    FTalk->Oikeudet()->ReadOikeudet();
    FIkkuna = std::make_unique<TCSVTilastoForm>();
    FIkkuna->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    FKansio = testsupport::NewTempFolder(QStringLiteral("csv"));
  }
  void TearDown() override {
    FIkkuna.reset();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  // The window's definition: two statistics by class.
  void Maarita() {
    FIkkuna->SetHaku(QStringLiteral("K15=1"));
    FIkkuna->SetHakuArk(1);
    FIkkuna->SetRivitys(QStringLiteral("K8"), QStringLiteral("Luokka"));
    FIkkuna->LisaaTilasto(QStringLiteral("Pojat"), QStringLiteral("K6=1"));
    FIkkuna->LisaaTilasto(QStringLiteral("Tytöt"), QStringLiteral("K6=2"));
  }
  // The stored CSV definitions' names.
  QStringList Tallennetut() {
    QStringList nimet;
    for (const auto& [nro, kortti] : FStore->Cards(QStringLiteral("OppHenk.tul"))) {
      const auto k = kortti.find(3);
      if (nro > 0 && k != kortti.end() && k->second == "csv") nimet << QString::fromUtf8(kortti.at(2));
    }
    return nimet;
  }

  TScreenPixelsScope FDpi{96};
  TInteractionScript Script;
  TFakeCsvTilasto* FCsvt = nullptr;
  std::unique_ptr<TCSVTilastoForm> FIkkuna;
  QString FKansio;
};

// A progress indicator that counts its showings; installed for a scope.
struct TCsvEdistyminen : TVuzirIndicator {
  TCsvEdistyminen() : Vanha(SetVuzir(this)) {}
  ~TCsvEdistyminen() override { SetVuzir(Vanha); }
  bool Visible() const override { return Nakyva; }
  int32_t Prosentti() const override { return 0; }
  void ShowForm(TObject*) override {
    Nakyva = true;
    ++Naytetty;
  }
  void HideForm() override { Nakyva = false; }
  void SetProsentti(int32_t) override {}
  TVuzirIndicator* Vanha = nullptr;
  bool Nakyva = false;
  int Naytetty = 0;
};

}  // namespace csvtilastotest

// The request as the server reads it, then the file; the grouping name and
// "Yht." written into the result.
TEST_F(CsvTilastoTest, TheComputationIsAskedOnceAndWrittenAsCsv) {
  Maarita();
  const QString polku = FKansio + QStringLiteral("Tilasto.csv");
  {
    // The progress indicator shows while the server counts.
    TCsvEdistyminen edistyminen;
    ASSERT_TRUE(FIkkuna->Laske());
    EXPECT_EQ(edistyminen.Naytetty, 1);
    EXPECT_FALSE(edistyminen.Nakyva);
  }
  ASSERT_EQ(FCsvt->Pyynnot.size(), 1u);
  const TFakeCsvTilasto::TPyynto& p = FCsvt->Pyynnot[0];
  EXPECT_TRUE(p.Ok);
  EXPECT_EQ(p.Koulu, 4);
  EXPECT_EQ(p.Kanta, "OppHenk");
  EXPECT_EQ(p.Haku, "K1=%B0% AND (K15=1)");
  EXPECT_EQ(p.Rivitys, "K8");
  EXPECT_EQ(p.Data, DataTavut(FIkkuna->Maaritys()));
  EXPECT_EQ(p.Lukumaara, 2);
  // Nothing changed: no second request.
  ASSERT_TRUE(FIkkuna->KirjoitaCsv(polku));
  Script.ExpectSaveFile(QString(), polku);
  // Only a failure is told: a written file asks nothing more.
  FIkkuna->TiedostoonBtn->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(FCsvt->Pyynnot.size(), 1u);
  EXPECT_EQ(testsupport::ReadAll(polku), QByteArray("\xEF\xBB\xBF") +
                                             QStringLiteral("\"Luokka\";\"Pojat\";\"Tytöt\"\r\n\"1A\";\"3\";\"4\"\r\n"
                                                            "\"1B\";\"2\";\"5\"\r\n\"2A\";\"1\";\"0\"\r\n")
                                                 .toUtf8());
  FIkkuna->TallennaSummaChk->SetChecked(true);
  ASSERT_TRUE(FIkkuna->KirjoitaCsv(polku));
  EXPECT_TRUE(testsupport::ReadAll(polku).endsWith("\"Yht.\";\"6\";\"9\"\r\n"));
}

// A save the server refuses is said, and the changes stay unsaved: the
// question before "Tyhjää" comes again, and its "Yes" whose save fails
// again keeps the definition instead of emptying it.
TEST_F(CsvTilastoTest, ARefusedSaveIsSaidAndKeepsTheChanges) {
  TFakeSaveStore& tallennus = TFakeSaveStore::Install(FServer);
  Maarita();
  FIkkuna->SetNimi(QStringLiteral("Luokittain"));
  FIkkuna->TallennaClick(nullptr);
  ASSERT_GT(FIkkuna->KorttiNro(), 0);
  ASSERT_TRUE(FIkkuna->TallennaMenu->Enabled());
  FIkkuna->LisaaTilasto(QStringLiteral("Muut"), QStringLiteral("K6=3"));
  tallennus.RefuseNextSave({QStringLiteral("Tallennus estetty")});
  Script.ExpectMessage(QStringLiteral("Tallentaminen epäonnistui!"), IDOK);
  FIkkuna->TallennaMenu->Click();
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Tallennus epäonnistui!"));
  EXPECT_TRUE(FIkkuna->Muuttunut());

  tallennus.RefuseNextSave({QStringLiteral("Tallennus estetty")});
  Script.ExpectMessage(QStringLiteral("Tallennetaanko tilastoon tehdyt muutokset?"), IDYES);
  Script.ExpectMessage(QStringLiteral("Tallentaminen epäonnistui!"), IDOK);
  FIkkuna->TyhjaaMenu->Click();
  EXPECT_EQ(FIkkuna->Maaritys().Tilastot.size(), 3u) << "not emptied";
  EXPECT_EQ(FIkkuna->Caption(), QStringLiteral("CSV-tilastointi [Luokittain]"));
  EXPECT_TRUE(FIkkuna->Muuttunut());
}

// "Lisää" and "Muuta" ask the statistic's line with the search history on
// (the card search does not); "Muuta" takes an emptied name as it is.
TEST_F(CsvTilastoTest, AddAndChangeAskTheLineWithTheHistoryOn) {
  Maarita();
  std::vector<bool> historiat;
  const auto nimi = [this](const QString& Vastaus) {
    Script.ExpectModal(QString(), [Vastaus](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Vastaus);
      q.Ok->Click();
      return q.ModalResult();
    });
  };
  const auto haku = [this, &historiat](const QString& Rivi) {
    Script.ExpectModal(QStringLiteral("Määritä tilaston hakuehto"), [Rivi, &historiat](TCustomForm& f) {
      auto& h = dynamic_cast<TCustomHakuruutu&>(f);
      historiat.push_back(h.HistoriaEnabled());
      h.SetHakuRivi(Rivi);
      h.Ok->Click();
      return h.ModalResult();
    });
  };
  nimi(QStringLiteral("Muut"));
  haku(QStringLiteral("V1=3"));
  FIkkuna->LisaaBtn->Click();
  ASSERT_EQ(FIkkuna->Maaritys().Tilastot.size(), 3u);
  EXPECT_EQ(FIkkuna->Maaritys().Tilastot[2]->FHeader, QStringLiteral("Muut"));
  FIkkuna->TilastoListBox->SetItemIndex(0);
  FIkkuna->PaivitaTila();
  nimi(QString());
  haku(QStringLiteral("V1=1"));
  FIkkuna->MuutaBtn->Click();
  EXPECT_EQ(FIkkuna->Maaritys().Tilastot[0]->FHeader, QString());
  EXPECT_EQ(FIkkuna->Maaritys().Tilastot[0]->FCode, QStringLiteral("V1=1"));
  EXPECT_EQ(historiat, (std::vector<bool>{true, true}));
  Script.ExpectModal(QStringLiteral("Esihaun määritys"), [&historiat](TCustomForm& f) {
    historiat.push_back(dynamic_cast<TCustomHakuruutu&>(f).HistoriaEnabled());
    return static_cast<int>(mrCancel);
  });
  FIkkuna->HakuEditClick(nullptr);
  EXPECT_EQ(historiat.back(), false);
}

// A refused computation or a failed write leaves an older file as it was
// and no half-written one beside it.
TEST_F(CsvTilastoTest, ARefusedComputationOrFailedWriteLeavesTheOlderFile) {
  Maarita();
  const QString polku = FKansio + QStringLiteral("Tilasto.csv");
  testsupport::WriteFile(polku, "vanha");
  FCsvt->Hylkaa = true;
  Script.ExpectMessage(QStringLiteral("Tilastoa ei voitu laskea."), IDOK);
  FIkkuna->TiedostoonBtnClick(nullptr);
  EXPECT_EQ(testsupport::ReadAll(polku), "vanha");
  FCsvt->Hylkaa = false;
  ASSERT_TRUE(FIkkuna->Laske());
  // A file cannot be made where a file stands in for the folder.
  testsupport::WriteFile(FKansio + QStringLiteral("kansio"), "ei kansio");
  Script.ExpectMessage(QStringLiteral("Tiedostoa ei voitu avata.\r\nTarkista, ettei tiedosto ole avoinna muissa "
                                      "ohjelmissa."),
                       IDOK);
  EXPECT_FALSE(FIkkuna->KirjoitaCsv(FKansio + QStringLiteral("kansio/Tilasto.csv")));
  EXPECT_EQ(testsupport::ReadAll(polku), "vanha");
  QStringList tiedostot = QDir(FKansio).entryList(QDir::Files);
  tiedostot.sort();
  EXPECT_EQ(tiedostot, QStringList({"Tilasto.csv", "kansio"})) << "no temporary file left";
}

// Importing one file three times stores x, x (2), x (3); a name with a
// double quote is searched with the one-character wildcard; another
// register's file is refused with its name.
TEST_F(CsvTilastoTest, ImportedDefinitionsGetFreeNamesAndStayInTheirRegister) {
  const QString polku = FKansio + QStringLiteral("x.til");
  testsupport::WriteFile(polku, TilSisalto(QStringLiteral("OppHenk"), QStringLiteral("x"),
                                           MaaritysTeksti(Esimerkki())));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(FIkkuna->TuoTil(polku));
  EXPECT_EQ(Tallennetut(), QStringList({"x", "x (2)", "x (3)"}));
  EXPECT_EQ(Tilastot(FIkkuna->Maaritys()), Tilastot(Esimerkki()));
  EXPECT_EQ(FIkkuna->Maaritys().RivitysNimi, QStringLiteral("Luokka"));
  EXPECT_EQ(FIkkuna->Caption(), QStringLiteral("CSV-tilastointi [x (3)]"));
  EXPECT_FALSE(FIkkuna->Muuttunut()) << "saved as it was read";

  const QString lainaus = FKansio + QStringLiteral("lainaus.til");
  testsupport::WriteFile(lainaus, QByteArray("VADEZAD6_CSVDATA\r\nDATABASE OppHenk\r\nNAME Luokat \"A\"\r\n"));
  FServer.ClearRequests();
  ASSERT_TRUE(FIkkuna->TuoTil(lainaus));
  bool haettu = false;
  for (const auto& r : FServer.RequestsFor("HAE "))
    if (fakeserver::DecodeText(fakeserver::ParseParams(r.Payload).RawAt(1)).contains(QLatin1String("K2=\"Luokat ?A?\"")))
      haettu = true;
  EXPECT_TRUE(haettu);
  EXPECT_TRUE(Tallennetut().contains(QStringLiteral("Luokat \"A\"")));

  const QString muu = FKansio + QStringLiteral("muu.til");
  testsupport::WriteFile(muu, TilSisalto(QStringLiteral("OptHenk"), QStringLiteral("y"), MaaritysTeksti(Esimerkki())));
  Script.ExpectMessage(QStringLiteral("Tilaston voi ottaa käyttöön vain siinä rekisterissä, jossa se on luotu (Opettajat)."),
                       IDOK);
  EXPECT_FALSE(FIkkuna->TuoTil(muu));
  EXPECT_EQ(Tallennetut().size(), 4);
}

// A statistic whose search line was typed on two lines, and a search line
// of two lines, come back whole from a ".til" file: the file keeps one
// value a line.
TEST_F(CsvTilastoTest, SearchLinesOfSeveralLinesComeBackWholeFromAFile) {
  TCsvMaaritys m = Esimerkki();
  m.Lisaa(QStringLiteral("Kaksi riviä"), QStringLiteral("K6=1\r\nAND K8=\"1A\""));
  m.Haku = QStringLiteral("K15=1\r\nOR K15=2");
  const QByteArray til = TilSisalto(QStringLiteral("OppHenk"), QStringLiteral("rivit"), MaaritysTeksti(m));
  EXPECT_TRUE(til.contains("\r\nDATA K6=1#13#10AND K8=\"1A\"\r\nALIAS Kaksi riviä\r\n"));
  EXPECT_TRUE(til.contains("\r\nSEARCH K15=1#13#10OR K15=2\r\n"));
  const QString polku = FKansio + QStringLiteral("rivit.til");
  testsupport::WriteFile(polku, til);
  ASSERT_TRUE(FIkkuna->TuoTil(polku));
  EXPECT_EQ(Tilastot(FIkkuna->Maaritys()), Tilastot(m));
  EXPECT_EQ(FIkkuna->Maaritys().Haku, m.Haku);
  EXPECT_EQ(FIkkuna->Maaritys().RivitysNimi, QStringLiteral("Luokka")) << "the lines after it are read as before";
  EXPECT_EQ(Tallennetut(), QStringList({"rivit"}));
}

// "Asetukset" ▸ "Ominaisuudet": the properties a user gives are the
// definition's; a cancel keeps the old ones.
TEST_F(CsvTilastoTest, PropertiesGiveTheDefinitionsSchoolsAndOwners) {
  Maarita();
  const bool alussa = FIkkuna->KaikkiKoulut();
  Script.ExpectModal(QStringLiteral("TulostePropForm"), [](TCustomForm& F) {
    auto& p = dynamic_cast<TTulostePropForm&>(F);
    p.TulKaikkiKoulut->SetChecked(true);
    return static_cast<int>(mrCancel);
  });
  FIkkuna->OminaisuudetMenu->Click();
  EXPECT_EQ(FIkkuna->KaikkiKoulut(), alussa);
  const uint32_t ennen = FIkkuna->LaskeCrc();
  Script.ExpectModal(QStringLiteral("TulostePropForm"), [](TCustomForm& F) {
    auto& p = dynamic_cast<TTulostePropForm&>(F);
    p.TulKaikkiKoulut->SetChecked(true);
    p.Ok->Click();
    return static_cast<int>(mrOk);
  });
  FIkkuna->OminaisuudetMenu->Click();
  EXPECT_TRUE(FIkkuna->KaikkiKoulut());
  EXPECT_NE(FIkkuna->LaskeCrc(), ennen) << "a changed property is an unsaved change";
}

// The window as a user sees it: its frames and buttons in place, the
// statistics listed by number, the outputs enabled once there is something
// to count by.
TEST_F(CsvTilastoTest, TheWindowLaysOutItsDefinition) {
  EXPECT_FALSE(FIkkuna->TiedostoonBtn->Enabled());
  Maarita();
  QImage kuva;
  Script.ExpectModal(QStringLiteral("CSV-tilastointi"), [&](TCustomForm& f) {
    kuva = f.Widget()->grab().toImage();
    return static_cast<int>(mrCancel);
  });
  FIkkuna->ShowModal();
  EXPECT_EQ(FIkkuna->TilastoListBox->Items()->Strings(1), QStringLiteral("2. Tytöt"));
  EXPECT_EQ(FIkkuna->RivitysEdit->Text(), QStringLiteral("Luokka"));
  for (TButton* b : {FIkkuna->TiedostoonBtn, FIkkuna->TulosteBtn, FIkkuna->KokoTulosteBtn}) EXPECT_TRUE(b->Enabled());
  EXPECT_FALSE(FIkkuna->MuutaBtn->Enabled()) << "nothing selected";
  const QRect pinta(0, 0, FIkkuna->ClientWidth(), FIkkuna->ClientHeight());
  for (TControl* c : std::initializer_list<TControl*>{FIkkuna->TilastoGroupBox, FIkkuna->TiedostoonGroupBox,
                                                      FIkkuna->TiedostoonBtn, FIkkuna->SuljeBtn}) {
    EXPECT_TRUE(pinta.contains(QRect(c->Left(), c->Top(), c->Width(), c->Height()))) << c->Name().toStdString();
  }
  EXPECT_LE(FIkkuna->TiedostoonGroupBox->Top() + FIkkuna->TiedostoonGroupBox->Height(), FIkkuna->TiedostoonBtn->Top());
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(QStringLiteral("CSVTilastoForm.png")));
}

namespace csvtilastotest {

// The grid the fake answers: a header row, groups "R1".. with two counts
// each, and the sum row.
std::vector<QStringList> Ryhmat(int Lkm) {
  std::vector<QStringList> rivit = {{"", "Pojat", "Tytöt"}};
  int pojat = 0, tytot = 0;
  for (int i = 1; i <= Lkm; ++i) {
    rivit.push_back({QStringLiteral("R%1").arg(i), QString::number(i % 7), QString::number(i % 5)});
    pojat += i % 7;
    tytot += i % 5;
  }
  rivit.push_back({"", QString::number(pojat), QString::number(tytot)});
  return rivit;
}

// A PDF's pages as pdftotext reads them, each as its non-empty lines with
// runs of blanks made one.
std::vector<QStringList> PdfSivut(const QString& Pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000));
  std::vector<QStringList> sivut;
  for (const QString& sivu : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'))) {
    QStringList rivit;
    for (const QString& l : sivu.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty()) rivit << l.simplified();
    if (!rivit.isEmpty()) sivut.push_back(rivit);
  }
  return sivut;
}

}  // namespace csvtilastotest

// "Yhteenveto": one row per statistic with its total from the sum row,
// computed once while nothing changes and again after a change; a refused
// computation shows no list.
TEST_F(CsvTilastoTest, TheSummaryListGivesEachStatisticsTotal) {
  testsupport::TGlobalPrinterScope tulostin;
  TViestiListaKaappaus lista;
  Maarita();
  FIkkuna->TulosteBtnClick(nullptr);
  EXPECT_EQ(lista.Listoja, 1);
  EXPECT_EQ(lista.Otsikko, QStringLiteral("Yhteenveto"));
  EXPECT_EQ(lista.Rivit, QStringList({"Tieto\tLkm", "Pojat\t6", "Tytöt\t9"}));
  FIkkuna->TulosteBtnClick(nullptr);
  EXPECT_EQ(lista.Listoja, 2);
  EXPECT_EQ(FCsvt->Pyynnot.size(), 1u) << "nothing changed, nothing asked again";

  FIkkuna->LisaaTilasto(QStringLiteral("Muut"), QStringLiteral("K6=3"));
  FCsvt->Rivit = {{"", "Pojat", "Tytöt", "Muut"}, {"1A", "3", "4", "1"}, {"", "3", "4", "1"}};
  FIkkuna->TulosteBtnClick(nullptr);
  ASSERT_EQ(FCsvt->Pyynnot.size(), 2u);
  EXPECT_EQ(FCsvt->Pyynnot[1].Lukumaara, 3);
  EXPECT_EQ(lista.Rivit, QStringList({"Tieto\tLkm", "Pojat\t3", "Tytöt\t4", "Muut\t1"}));

  FIkkuna->LisaaTilasto(QStringLiteral("Kaikki"), QStringLiteral("K6>0"));
  FCsvt->Hylkaa = true;
  Script.ExpectMessage(QStringLiteral("Tilastoa ei voitu laskea."), IDOK);
  FIkkuna->TulosteBtnClick(nullptr);
  EXPECT_EQ(lista.Listoja, 3) << "no list of a refused computation";
}

// "Tuloste" to a PDF: the header row, every group in order across the
// pages, the sum row once at the end when asked; a cancelled print dialog
// or a refused computation prints nothing.
TEST_F(CsvTilastoTest, ThePrintoutHoldsEveryGroupAcrossItsPages) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  testsupport::TGlobalPrinterScope tulostin;
  GlobalPrinter->SetOrientation(vpoPortrait);
  const struct {
    int Ryhmia;
    bool Summa;
    bool Sivuja;  // more than one page
  } tapaukset[] = {{3, false, false}, {3, true, false}, {150, true, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Ryhmia << (t.Summa ? " with the sum row" : ""));
    FCsvt->Rivit = Ryhmat(t.Ryhmia);
    FIkkuna = std::make_unique<TCSVTilastoForm>();
    FIkkuna->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    Maarita();
    FIkkuna->TallennaSummaChk->SetChecked(t.Summa);
    const QString pdf = testsupport::RenderPath(QStringLiteral("CsvTilasto-%1-%2.pdf").arg(t.Ryhmia).arg(t.Summa));
    QFile::remove(pdf);
    Script.ExpectModal(QString(), [](TCustomForm& f) {
      dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(PdfTiedosto);
      return static_cast<int>(mrOk);
    });
    Script.ExpectSaveFile(QString(), pdf);
    FIkkuna->KokoTulosteBtnClick(nullptr);
    ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait) << "the orientation is put back";
    const std::vector<QStringList> sivut = PdfSivut(pdf);
    ASSERT_FALSE(sivut.empty());
    EXPECT_EQ(sivut.size() > 1, t.Sivuja) << sivut.size();
    QStringList odotetut = {QStringLiteral("Luokka Pojat Tytöt")};
    const std::vector<QStringList> rivit = Ryhmat(t.Ryhmia);
    for (size_t r = 1; r + 1 < rivit.size(); ++r) odotetut << rivit[r].join(QLatin1Char(' '));
    if (t.Summa) odotetut << QStringLiteral("Yht. ") + rivit.back().mid(1).join(QLatin1Char(' '));
    QStringList kaikki;
    for (const QStringList& s : sivut) kaikki += s;
    QStringList taulukko;
    for (const QString& l : kaikki)
      if (l.startsWith(QLatin1Char('R')) || l.startsWith(QLatin1String("Luokka")) || l.startsWith(QLatin1String("Yht.")))
        taulukko << l;
    EXPECT_EQ(taulukko, odotetut) << kaikki.join(QLatin1Char('\n')).toStdString();
    if (t.Summa) {
      EXPECT_TRUE(sivut.back().join(QLatin1Char('\n')).contains(odotetut.last()));
    }
  }

  const size_t pyyntoja = FCsvt->Pyynnot.size();
  Script.ExpectModal(QString(), static_cast<int>(mrCancel));
  FIkkuna->KokoTulosteBtnClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(FCsvt->Pyynnot.size(), pyyntoja);
  FIkkuna->LisaaTilasto(QStringLiteral("x"), QStringLiteral("K6=9"));
  FCsvt->Hylkaa = true;
  Script.ExpectMessage(QStringLiteral("Tilastoa ei voitu laskea."), IDOK);
  FIkkuna->KokoTulosteBtnClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

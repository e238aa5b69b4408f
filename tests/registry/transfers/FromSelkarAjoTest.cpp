// The export run against the fake registry server: batches of card values,
// the file written whole or not at all, the preview and its save, query
// exports and the file-name placeholders.
#include <gtest/gtest.h>

#include <QDir>

#include "registry/transfers/FromSelkarTestSupport.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"

using namespace fromselkartesti;

namespace {

// Drives the export wizard through a whole run against the fake server and checks both ends: the
// requests that arrived and the bytes on disk. A test sets up a transfer, puts cards into it,
// installs a responder and then calls Aja, which does the fetching and writing before it returns.
// Dialogs the run will open have to be scripted before that call. The server's state is shared
// with the code under test, so these helpers reach it under its mutex.
class FromSelkarAjoTest : public TFromSelkarFixture {
 protected:
  TFakePrntState& Prnt() { return FServer.State<TFakePrntState>(); }
  void VastaaPrnt(TFakePrntVastaaja V) {
    std::lock_guard<std::mutex> hold(Prnt().Mutex);
    Prnt().Vastaaja = std::move(V);
  }
  // Returns a copy made under the lock, so a test can walk the requests afterwards without holding
  // the mutex.
  std::vector<TFakePrntPyynto> Pyynnot() {
    std::lock_guard<std::mutex> hold(Prnt().Mutex);
    return Prnt().Pyynnot;
  }
  // Cards First .. First + Lkm - 1 in the export order.
  void Kortit(int32_t Ensimmainen, int Lkm) {
    // Replaces the card list directly, past the wizard's search and sorting, so the order is
    // exactly the one given. Kortit(11, 5) gives cards 11 to 15 labelled k0 to k4; the labels are
    // list texts and do not come from the server.
    S().RekKortit().clear();
    for (int i = 0; i < Lkm; ++i) S().RekKortit().push_back({Ensimmainen + i, QStringLiteral("k%1").arg(i)});
  }
  // Jumps to the transfer step without walking the earlier ones; NaytaVaihe then performs the
  // transfer. With a file name the rows go to that file and the wizard moves on to Tallennus. With
  // an empty name they are shown in the list as a preview and the step stays at Tiedonsiirto.
  void Aja(const QString& Tiedosto) {
    S().SetTiedosto(Tiedosto);
    S().SetVaihe(TFromSiirtoVaihe::Tiedonsiirto);
    L->NaytaVaihe();
  }
  // Answers for rows 1 and 2, the numbers the run gives to its first two columns with an
  // expression. A transfer with one such column leaves the second value unused, so the same
  // responder serves both kinds of test.
  static TFakeKorttiArvot Nimet() {
    return [](int32_t Kortti) {
      return QList<QPair<int32_t, QString>>{{1, QStringLiteral("Nimi %1").arg(Kortti)},
                                             {2, QStringLiteral("Kunta %1").arg(Kortti)}};
    };
  }
  // File names are appended straight to this, so the path must end in a separator. Googletest
  // builds a new fixture for each test, which gives each one its own folder.
  QString Kansio = testsupport::NewTempFolder("ajo");
};

// The 450 cards split into batches of 200: 1001-1200, 1201-1400 and 1401-1450. The rows must come
// out in card order across the batch borders.
TEST_F(FromSelkarAjoTest, FourHundredFiftyCardsInThreeRequestsAndCardOrder) {
  UusiSiirto(3, {{"Nimi", 0, "K2"}, {"Kunta", 0, "K60^K2"}});
  // These two columns have no expression, so they are not asked from the server. The text column
  // writes its text and the plain one its own name, which is why every row ends in "vakio;ilman".
  auto vakio = std::make_unique<TFrTekstiKentta>(Opp);
  vakio->SetNimi(QStringLiteral("vakio"));
  S().AddKentta(std::move(vakio));
  auto tyhja = std::make_unique<TFrKentta>(Opp);
  tyhja->SetNimi(QStringLiteral("ilman"));
  S().AddKentta(std::move(tyhja));
  Kortit(1001, 450);
  VastaaPrnt(FakeKorttiDataVastaaja(Nimet()));
  Aja(Kansio + "siirto.txt");

  const auto p = Pyynnot();
  ASSERT_EQ(p.size(), 3u);
  const int koot[] = {200, 200, 50};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i].Kortit.size(), koot[i]);
    // The first card of batch i is 1001 + 200 * i, so the third starts at 1401.
    EXPECT_EQ(p[i].Kortit.front(), 1001 + 200 * static_cast<int>(i));
    EXPECT_TRUE(p[i].Luettelo);
    EXPECT_EQ(p[i].TulosteKortti, 0);
    EXPECT_EQ(p[i].Kanta, QStringLiteral("OppHenk"));
    ASSERT_EQ(p[i].Gridit.size(), 1u);
    EXPECT_EQ(p[i].Gridit[0].Idx, 7);
    EXPECT_EQ(p[i].Gridit[0].Tyyppi, 0);
    const QList<TFakeTulSolu> solut = FakeTulSolut(p[i].Gridit[0].Data);
    ASSERT_EQ(solut.size(), 2) << "only the columns with an expression";
    EXPECT_EQ(solut[0].Rivi, 1);
    EXPECT_EQ(solut[0].Tieto, QStringLiteral("K2"));
    EXPECT_EQ(solut[1].Rivi, 2);
    EXPECT_EQ(solut[1].Tieto, QStringLiteral("K60^K2"));
  }
  const QList<QByteArray> rivit = testsupport::ReadAll(Kansio + "siirto.txt").split('\n');
  // Splitting at the line feed leaves the carriage return on each row and one empty piece after
  // the last line break: 450 rows give 451 pieces. Row 449 is card 1001 + 449 = 1450.
  ASSERT_EQ(rivit.size(), 451);
  EXPECT_EQ(rivit[0], QByteArray("Nimi 1001;Kunta 1001;vakio;ilman\r"));
  EXPECT_EQ(rivit[449], QByteArray("Nimi 1450;Kunta 1450;vakio;ilman\r"));
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Tallennus);
  EXPECT_TRUE(L->Ohje->Text().startsWith(QStringLiteral("Tiedot on tallennettu tiedostoon ") + Kansio + "siirto.txt\r\n"
                                                                                                     "Jos tarvitset"));
  EXPECT_EQ(L->Ohje->Height(), 64);
}

TEST_F(FromSelkarAjoTest, CardsTheReplyLeftOutAreNamedAndNotWritten) {
  UusiSiirto(3, {{"Nimi", 0, "K2"}});
  Kortit(11, 5);
  // The second argument makes the reply leave out two cards, here the last two of 11-15. The run
  // must notice the gap itself, warn with the card numbers and still write the three rows it got,
  // with no blank lines for the missing ones.
  VastaaPrnt(FakeKorttiDataVastaaja(Nimet(), 2));
  Kysymys(QStringLiteral("Tiedonsiirto Selkarista"),
          QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä.\r\n14, 15"), 'o', IDI_WARNING);
  Aja(Kansio + "osa.txt");
  EXPECT_EQ(testsupport::ReadAll(Kansio + "osa.txt"), QByteArray("Nimi 11\r\nNimi 12\r\nNimi 13\r\n"));
  EXPECT_EQ(L->PuuttuvatKortit(), (TIntegerArray{14, 15}));
}

TEST_F(FromSelkarAjoTest, AFailedRunLeavesNoFileAndTheOlderOneAsItWas) {
  UusiSiirto(0, {{"Nimi", 0, "K2"}});
  Kortit(1, 300);
  VastaaPrnt(FakeKorttiDataVastaaja(Nimet()));
  testsupport::WriteFile(Kansio + "vanha.txt", "vanha");
  {
    std::lock_guard<std::mutex> hold(Prnt().Mutex);
    // Lets one request through and refuses the next. The failure thus comes when cards 1-200 have
    // already been received, the case where a half-written file could be left behind.
    Prnt().Hylkaa = 1;
    Prnt().HylkaaJalkeen = 1;
    Prnt().HylkaysTeksti = QStringLiteral("Palvelin kiireinen");
  }
  // The second batch is refused: the message names it.
  Kysymys(QStringLiteral("Virhe tallennuksessa"),
          QStringLiteral("Siirtotiedostoa ei voi luoda.\r\nPalvelin kiireinen\r\n201-300 / 300"), 'o', IDI_ERROR);
  Aja(Kansio + "vanha.txt");
  EXPECT_EQ(testsupport::ReadAll(Kansio + "vanha.txt"), QByteArray("vanha"));
  // Hidden files are listed too, so a temporary file left by the failed run would show up even
  // under a dotted name.
  EXPECT_EQ(QDir(Kansio).entryList(QDir::Files | QDir::Hidden), QStringList{"vanha.txt"});
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Kortit);

  // A file that cannot be made: the same step back.
  ASSERT_TRUE(QDir().mkpath(Kansio + "kansio.txt"));
  Kysymys(QStringLiteral("Virhe tallennuksessa"), QStringLiteral("Siirtotiedostoa ei voi luoda."), 'o', IDI_ERROR);
  Aja(Kansio + "kansio.txt");
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Kortit);
  EXPECT_TRUE(QFileInfo(Kansio + "kansio.txt").isDir());
}

TEST_F(FromSelkarAjoTest, AFailedPreviewLeavesOnlyTheCardsInTheList) {
  UusiSiirto(0, {{"Nimi", 0, "K2"}});
  Kortit(1, 300);
  S().SetVaihe(TFromSiirtoVaihe::Kortit);
  L->NaytaVaihe();
  // The preview writes its rows into the same list that shows the cards. This copy is what the
  // list must return to when the second batch is refused after 200 rows have been received.
  const QStringList kortit = Lista();
  ASSERT_EQ(kortit.size(), 300);
  VastaaPrnt(FakeKorttiDataVastaaja(Nimet()));
  {
    std::lock_guard<std::mutex> hold(Prnt().Mutex);
    Prnt().Hylkaa = 1;
    Prnt().HylkaaJalkeen = 1;
    Prnt().HylkaysTeksti = QStringLiteral("Palvelin kiireinen");
  }
  Kysymys(QStringLiteral("Virhe tallennuksessa"),
          QStringLiteral("Siirtotiedostoa ei voi luoda.\r\nPalvelin kiireinen\r\n201-300 / 300"), 'o', IDI_ERROR);
  L->Seuraava->Click();
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Kortit);
  EXPECT_EQ(Lista(), kortit);
  // Each line is numbered by its card, as "Poista" deletes by that number.
  std::vector<int32_t> numerot, odotetut;
  // The texts alone would not reveal wrong numbers behind the rows. Cards 1-300 must be back as
  // the numbers, in order.
  for (int i = 0; i < L->SaverList->Count(); ++i) numerot.push_back(L->SaverList->GetNum(i));
  for (int32_t k = 1; k <= 300; ++k) odotetut.push_back(k);
  EXPECT_EQ(numerot, odotetut);
  EXPECT_EQ(L->Seuraava->Caption(), QStringLiteral("Seuraava"));
}

// The file of a direct run is the yardstick, so the test pins that both routes agree and not what
// the bytes are. The letters Ä, Å and Ö make the character set matter, and the values are shorter
// than their columns, as "Öö" in a width of 4.
TEST_F(FromSelkarAjoTest, APreviewSavesTheWritersBytesUnchanged) {
  const struct {
    const char* Nimi;
    int32_t Tyyppi;
    int32_t Merkit;
  } tapaukset[] = {{"own file in utf-8", 0, 3}, {"fixed width in ms-dos", 2, 1}, {"separated in 7-bit", 3, 2}};
  VastaaPrnt(FakeKorttiDataVastaaja([](int32_t Kortti) {
    return QList<QPair<int32_t, QString>>{{1, QStringLiteral("Äijälä Åke %1").arg(Kortti)}, {2, QStringLiteral("Öö")}};
  }));
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A new form for each case keeps the step, list and settings of the previous one out. The
    // responder lives in the server and is installed just once.
    L = std::make_unique<TFromSelkarForm>(nullptr);
    L->SetKanta(Opp);
    UusiSiirto(t.Tyyppi, {{"Nimi", 20, "K2"}, {"Kunta", 4, "K60^K2"}});
    S().SetMerkkisarja(t.Merkit);
    Kortit(1, 3);
    const QString suora = Kansio + t.Nimi + "-suora.txt";
    Aja(suora);
    ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Tallennus);

    Aja(QString());
    EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Tiedonsiirto);
    EXPECT_GT(L->SaverList->Count(), 2);
    EXPECT_EQ(L->Seuraava->Caption(), QStringLiteral("Tallenna"));
    const QString tallennettu = Kansio + t.Nimi + "-esikatselu.txt";
    Script.ExpectSaveFile(QString(), tallennettu);
    L->Seuraava->Click();
    EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Tallennus);
    // Compared as hex so that a difference in encoding or line ends is readable in the failure
    // message.
    EXPECT_EQ(testsupport::Hex(testsupport::ReadAll(tallennettu)), testsupport::Hex(testsupport::ReadAll(suora)));
  }
}

TEST_F(FromSelkarAjoTest, APreviewSavedAfterADefinitionExportGetsNoTdsDialog) {
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03\x20", 4));
  L->Show();
  Valitse(100001);
  Script.ExpectSaveFile(QStringLiteral("Tallenna tiedonsiirron määritykset"), Kansio + "maaritys.tds");
  Script.ExpectMessage(QStringLiteral("maaritys.tds"), IDOK);
  L->VieTiedonsiirto->Click();
  ASSERT_EQ(Script.LastFile().DefaultExt, QStringLiteral("tds"));

  UusiSiirto(3, {{"Nimi", 0, "K2"}});
  Kortit(1, 2);
  VastaaPrnt(FakeKorttiDataVastaaja(Nimet()));
  Aja(QString());
  ASSERT_EQ(L->Seuraava->Caption(), QStringLiteral("Tallenna"));
  // The name has no extension on purpose: a default of "tds" left over from the definition export
  // would turn it into esikatselu.tds. The title and filter of that export must be gone as well.
  Script.ExpectSaveFile(QString(), Kansio + "esikatselu");
  L->Seuraava->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_NE(Script.LastFile().Title, QStringLiteral("Tallenna tiedonsiirron määritykset"));
  EXPECT_TRUE(Script.LastFile().Filter.isEmpty()) << Script.LastFile().Filter.toStdString();
  EXPECT_TRUE(Script.LastFile().DefaultExt.isEmpty());
  EXPECT_EQ(testsupport::ReadAll(Kansio + "esikatselu"), QByteArray("Nimi 1\r\nNimi 2\r\n"));
  EXPECT_FALSE(QFileInfo::exists(Kansio + "esikatselu.tds"));
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Tallennus);
}

TEST_F(FromSelkarAjoTest, ASuppliedDefinitionPreviewsAndTheSaveCloses) {
  L->SetValitut({2, 1});
  L->Show();
  Valitse(1);
  // Two clicks are enough, because a supplied definition skips the settings: Alku, Kentat, Kortit.
  // No file is set, so the third "Seuraava" below leads to a preview.
  L->Seuraava->Click();
  L->Seuraava->Click();
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Kortit);
  L->LisaaTxt->Click();
  L->Seuraava->Click();
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Tiedonsiirto);
  // The demo server's own card values.
  EXPECT_EQ(Lista(), (QStringList{"\"Sukunimi\";\"Etunimet\";\"Kotikunta\"", "\"Aalto\";\"Aino\";\"Espoo\"",
                                  "\"Berg\";\"Bertta\";\"Vantaa\""}));
  // The count is of cards: the list has three lines, but the heading line is not counted.
  EXPECT_EQ(L->Ohje->Text(), QStringLiteral("Tiedonsiirron tuloksena on 2 riviä. Voit tallentaa nämä valitsemalla "
                                            "\"Tallenna\""));
  Script.ExpectSaveFile(QString(), Kansio + "csv.txt");
  L->Seuraava->Click();
  // The save closes the wizard with no message after the save dialog.
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(testsupport::ReadAll(Kansio + "csv.txt"),
            QByteArray("\"Sukunimi\";\"Etunimet\";\"Kotikunta\"\r\n\"Aalto\";\"Aino\";\"Espoo\"\r\n\"Berg\";\"Bertta\";"
                       "\"Vantaa\"\r\n"));
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Loppu);
  EXPECT_FALSE(L->Visible());
}

// Adds what query definitions need: storing a query card and decoding the QUER requests the server
// received. A query stored as card n is chosen in the list as 200000 + n, so card 2 is 200002.
class FromSelkarKyselyTest : public FromSelkarAjoTest {
 protected:
  // One query card of "querys" with these lines.
  void Kysely(int32_t Numero, const QString& Teksti) {
    Kortti(QStringLiteral("querys"), Numero, {{2, "Kysely"}, {3, "OppHenk"}, {100, Teksti.toUtf8()}});
  }
  struct TQuer {
    QString Kysely, Haku, Nimi;
    int32_t Instanssi = 0, Kortti = 0;
  };
  QList<TQuer> Kyselyt() {
    QList<TQuer> r;
    for (const TFakeRequest& q : FServer.RequestsFor("QUER")) {
      // The fields must be read in the order they were sent. The integer between the search and
      // the instance is not checked, but it has to be read, or the values after it would be taken
      // from the wrong place.
      fakeserver::TFakeReader in{q.Payload};
      TQuer t;
      t.Kysely = QString::fromUtf8(in.Len32());
      t.Haku = QString::fromUtf8(in.Len32());
      in.Int();
      t.Instanssi = in.Int();
      t.Nimi = QString::fromUtf8(in.Len32());
      t.Kortti = in.Int();
      r << t;
    }
    return r;
  }
};

TEST_F(FromSelkarKyselyTest, AQueryAsksUntilTheServerHasFinished) {
  // The wizard handles the comment, #OUTPUT, #CHARSET and #PASS lines itself; #SEARCH and the
  // SELECT line go to the server. #CHARSET UTF8 shows as the byte order mark at the start of the
  // file, once, although three requests were made.
  Kysely(2, "// ohje\r\n#OUTPUT " + Kansio + "kysely.txt\r\n#CHARSET UTF8\r\n#SEARCH K1=%B0%\r\nSELECT K2\r\n#PASS x");
  L->Show();
  Valitse(200002);
  L->Seuraava->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Tallennus) << "a query with its own search skips the cards";
  EXPECT_EQ(testsupport::ReadAll(Kansio + "kysely.txt"), QByteArray("\xEF\xBB\xBFrivi1\r\nrivi2\r\nrivi3\r\n"));
  const auto q = Kyselyt();
  ASSERT_EQ(q.size(), 3);
  EXPECT_EQ(q[0].Kysely, QStringLiteral("#SEARCH K1=%B0%\r\nSELECT K2"));
  EXPECT_EQ(q[0].Nimi, QStringLiteral("Kysely"));
  EXPECT_EQ(q[0].Instanssi, 0);
  EXPECT_EQ(q[0].Kortti, 2);
  // The follow-up requests repeat neither the query, its name nor its card. They carry on by the
  // instance number, 0 in the first request and then 2 and 3.
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(q[i].Kysely, QString());
    EXPECT_EQ(q[i].Haku, QString());
    EXPECT_EQ(q[i].Nimi, QString());
    EXPECT_EQ(q[i].Kortti, 0);
    EXPECT_EQ(q[i].Instanssi, i + 1);
  }
  EXPECT_EQ(L->Ohje->Text(), QStringLiteral("Tiedot on tallennettu tiedostoon ") + Kansio + "kysely.txt");
  EXPECT_FALSE(L->Seuraava->Visible());
}

TEST_F(FromSelkarKyselyTest, AQueryWithErrorsSaysSoAndCloses) {
  {
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // With no chunks to give, the fake server's answer is one the wizard reports as an error in
    // the query. The output file must not be created even empty.
    s.QueryChunks.clear();
  }
  Kysely(2, "#OUTPUT " + Kansio + "virhe.txt\r\n#SEARCH x\r\nSELECT");
  L->Show();
  Valitse(200002);
  Kysymys(QStringLiteral("Virhe tiedonsiirrossa"),
          QStringLiteral("Virhe tiedonsiirron määrittelyssä. Tarkista SelkarQuery-kyselyn määritykset."), 'o',
          IDI_WARNING);
  L->Seuraava->Click();
  EXPECT_FALSE(L->Visible());
  EXPECT_FALSE(QFile::exists(Kansio + "virhe.txt"));
}

TEST_F(FromSelkarKyselyTest, ANameWithoutAFolderIsAskedFirst) {
  // A bare file name does not say where to write, so the save dialog comes before the run and
  // takes its default extension from the name. The chosen path replaces the one in the transfer.
  Kysely(2, "#OUTPUT kysely.csv\r\n#SEARCH x\r\nSELECT");
  L->Show();
  Valitse(200002);
  Script.ExpectSaveFile(QString(), Kansio + "valittu.csv");
  L->Seuraava->Click();
  EXPECT_EQ(Script.LastFile().DefaultExt, QStringLiteral("csv"));
  EXPECT_TRUE(Script.LastFile().OverwritePrompt);
  EXPECT_EQ(testsupport::ReadAll(Kansio + "valittu.csv"), QByteArray("rivi1\r\nrivi2\r\nrivi3\r\n"));
  EXPECT_EQ(S().Tiedosto(), Kansio + "valittu.csv");
}

// The values, the clock included, are passed in, so the results are fixed. The slash of
// "Demo/koulu" is dropped, as it would split the path, and $USERPROFILE followed by a slash does
// not double it. A format given once holds for the same placeholder elsewhere in the name:
// "$DATE(yyyy)_$DATE" gives 2026 twice. Parentheses that do not follow a placeholder stay as text.
TEST(FromSelkarTiedostoNimiTest, Placeholders) {
  TTiedostoNimiArvot a;
  a.KouluId = QStringLiteral("00990");
  a.Koulu = QStringLiteral("Demo/koulu");
  a.Nyt = EncodeDate(2026, 5, 14) + EncodeTime(9, 30, 5, 0);
  a.Dokumentit = QStringLiteral("/home/u/Documents/");
  const struct {
    const char* Nimi;
    const char* Tulos;
  } tapaukset[] = {
      {"/x/$SCHOOL_$DATE(yyyymmdd).txt", "/x/Demokoulu_20260514.txt"},
      {"$DATE.txt", "14.05.2026.txt"},
      {"$SCHOOLID-$SCHOOL", "00990-Demokoulu"},
      {"$TIME", "09.30.05"},
      {"$TIME(hhnn)", "0930"},
      {"$USERPROFILE/a.txt", "/home/u/Documents/a.txt"},
      {"$DATE(yyyy)_$DATE", "2026_2026"},
      {"a(b)$DATE", "a(b)14.05.2026"},
      {"ei paikkoja", "ei paikkoja"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(KorvaaTiedostoNimi(QString::fromUtf8(t.Nimi), a), QString::fromUtf8(t.Tulos));
  }
}

TEST_F(FromSelkarAjoTest, TheSchoolOfTheNameComesFromTheSchoolInformation) {
  S().SetTiedosto(Kansio + "$SCHOOLID_$SCHOOL_$DATE(yyyymmdd).txt");
  // Asking for the name also writes the result back to the transfer, so the placeholders are gone
  // after this call and the next check depends on its order.
  EXPECT_EQ(L->TiedostoNimi(), Kansio + "00990_Demokoulu_20260514.txt");
  EXPECT_EQ(S().Tiedosto(), Kansio + "00990_Demokoulu_20260514.txt") << "kept for a definition saved later";
}

}  // namespace

// Report definitions in the register's report store and in local ".tul"
// files, against the fake registry server: the store made on demand, the
// card's bytes, copies and owners, the visibility of the name search, free
// names on import, refused imports, saves and deletes, and the files byte
// for byte, checked by glibc's iconv too.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <map>
#include <memory>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/tulfile.h"
#include "registry/summaries/TulosteVarasto.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryArkisto.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryTulostus.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::Int32Le;

// This is already in the writer's own form, so tests can compare it with what is written back. Its
// ä and ö have the same bytes in Latin-1 and Windows-1252, which lets toLatin1 build the expected
// file contents.
const QString kTeksti = QStringLiteral(
    "Papersize 794,1123,Portrait,9\r\n"
    "Search 1,\r\n"
    "SearchOrder \r\n"
    "SearchSplit \r\n"
    "Header clone\r\n"
    "Header clone\r\n"
    "Header clone\r\n"
    "Footer clone\r\n"
    "Footer clone\r\n"
    "Footer clone\r\n"
    "Grid 20,20,200,40\r\n"
    " Font \"Arial\",10,,clWindowText\r\n"
    " RowHeights 20,20\r\n"
    " CellWidths 100,100\r\n"
    "  Cell 0,0\r\n"
    "    Text \"Päättötodistus\"\r\n"
    "  Cell 1,1\r\n"
    "    Data K2&K3\r\n");

// A multi value of text rows as the card holds it, built by hand.
QByteArray Rivit(std::initializer_list<QByteArray> Rivit) {
  // First the number of rows, then each row after its own length, both in 16 bits. The single row
  // "A" thus takes five bytes, and a row may hold any bytes, a number as well as a text.
  QByteArray b = fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QByteArray& r : Rivit) b += fakeserver::Int16Le(static_cast<int>(r.size())) + r;
  return b;
}

// A small picture in the given format.
QByteArray Kuva(const char* Muoto) {
  // The picture is plain in colour and 16 wide by 8 high, so a test can know it again by its width
  // after it has been read.
  QImage kuva(16, 8, QImage::Format_RGB32);
  kuva.fill(QColor(0, 90, 200));
  QByteArray tavut;
  QBuffer b(&tavut);
  b.open(QIODevice::WriteOnly);
  kuva.save(&b, Muoto);
  return tavut;
}

// The fields are put in a map by number, so comparisons don't depend on the order in which the
// card holds them. If a number came twice, the later value would stand.
std::map<int32_t, QByteArray> Kentat(const QByteArray& Kortti) {
  std::map<int32_t, QByteArray> m;
  for (const auto& [n, tieto] : fakeserver::ParseCardFields(Kortti)) m[n] = tieto;
  return m;
}

// One save as the server received it: the register's name, the card's number, which is -1 for a
// new card, and the fields sent.
struct TKirjoitus {
  QString Kanta;
  int32_t Kortti = 0;
  std::map<int32_t, QByteArray> Kentat;
};

QByteArray LueTiedosto(const QString& Nimi) {
  QFile f(Nimi);
  // A file that can't be opened gives the same empty bytes as an empty file, so compare the result
  // with a text that isn't empty.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// glibc's iconv over the bytes: its output, empty when it fails.
QByteArray Iconv(const QString& Mista, const QByteArray& Tavut) {
  QProcess p;
  p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), Mista, QStringLiteral("-t"), QStringLiteral("UTF-8")});
  // Without the program the mark "<no iconv>" comes back, and a nonzero exit code gives "<iconv
  // failed>". Neither equals an expected text, so the comparison fails and shows the reason.
  if (!p.waitForStarted()) return "<no iconv>";
  p.write(Tavut);
  // Closing the channel tells iconv that its input has ended. Otherwise it would go on waiting for
  // more, and waitForFinished would run to its time limit.
  p.closeWriteChannel();
  p.waitForFinished();
  return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray("<iconv failed>");
}

// Each test works through a real document against the fake server and then looks at both ends: the
// requests the server got and the cards in its store. Kirjoitukset and Haut turn the recorded
// requests into values that can be compared.
class TulosteVarastoTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    GlobalPrinter->SetOrientation(vpoPortrait);
    Connect(false);
    // OppHenk.tul is left out of the list on purpose of the first save, which has to make it.
    // Tests that need the store to exist call UseRegisters again with it in the list.
    savetest::UseRegisters(FKannat, {"OppHenk", "OptHenk", "Passwd", "groups", "Kuvat"});
    FMaker = &TFakeRegisterMaker::Install(FServer);
    InstallFakeRegistryTulostus(FServer);
    FSave = &FServer.State<TFakeSaveStore>();
    // The group gets its card before Kayttaja makes the user a member of it and reads the rights.
    FStore->Put("groups", 5, {{2, "Opettajat"}});
    Kayttaja(3, 4);
    FKansio = testsupport::NewTempFolder(QStringLiteral("tulostevarasto"));
  }

  // The logged user: printout settings of school Asetus, own school Koulu,
  // member of group 5.
  void Kayttaja(int32_t Asetus, int32_t Koulu) {
    // The card must be in the store before the rights are read, since they come from it. A test
    // may call this again in the middle to go on as a user of other schools, still under the same
    // card 12.
    FStore->Put("Passwd", 12,
                {{10, TLinkMulti::ToMulti({5})}, {100, IntToVarRaw(Koulu)}, {104, IntToVarRaw(Asetus)}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    FTalk->Oikeudet()->ReadOikeudet();
  }

  // Looked up anew at each call, because some tests change the register list after SetUp.
  TKanta* OppHenk() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }

  // A document that hasn't been saved: it has a register, a definition and a name but no card
  // number, so its first save makes a new card. The name is set separately as the definition text
  // doesn't hold it.
  std::unique_ptr<tulfile::TTulosteFile> Uusi(const QString& Nimi, const QString& Teksti = kTeksti) {
    auto d = std::make_unique<tulfile::TTulosteFile>();
    d->SetKanta(OppHenk());
    d->LueMaaritys(Teksti);
    d->SetFileName(Nimi);
    return d;
  }

  std::vector<TKirjoitus> Kirjoitukset() const {
    std::vector<TKirjoitus> out;
    // Saves are returned in the order they were sent, so index 1 is the second save of the test.
    // The reader moves forward through the payload, and the three reads must keep the order of the
    // request.
    for (const TFakeRequest& r : FServer.RequestsFor("SAVK")) {
      fakeserver::TFakeReader lukija{r.Payload};
      TKirjoitus k;
      k.Kanta = fakeserver::DecodeText(lukija.Len32());
      k.Kortti = lukija.Int();
      k.Kentat = Kentat(lukija.Len32());
      out.push_back(k);
    }
    return out;
  }

  // The searches of the report store.
  QStringList Haut() const {
    QStringList out;
    for (const TFakeRequest& r : FServer.RequestsFor("HAE ")) {
      // Searches of other registers are passed over, so a count of the result counts the searches
      // for report names alone. Each is given as "register|search".
      const auto p = fakeserver::ParseParams(r.Payload);
      if (p.TextAt(0).endsWith(QLatin1String(".tul"))) out << p.TextAt(0) + QLatin1Char('|') + p.TextAt(1);
    }
    return out;
  }

  QString Kirjoita(const QString& Nimi, const QByteArray& Tavut) {
    // The name is joined to the folder as it is, so FKansio has to end in a separator.
    const QString polku = FKansio + Nimi;
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed when f goes out of scope, so its bytes are written out before a test
    // opens it by the returned path.
    f.write(Tavut);
    return polku;
  }

  TScreenPixelsScope FDpi{96};
  testsupport::TGlobalPrinterScope FTulostin;
  TFakeRegisterMaker* FMaker = nullptr;
  TFakeSaveStore* FSave = nullptr;
  QString FKansio;
};

TEST_F(TulosteVarastoTest, AFirstSaveMakesTheStoreAndWritesTheCardsFields) {
  auto d = Uusi(QStringLiteral("Päättötodistus"));
  // Types, the signing flag and the chain are set as well, because each has a field of its own on
  // the card beside the definition text.
  d->TulTypeMulti()->AddText(QStringLiteral("Todistus"));
  d->SetSalliAllekirjoitus(true);
  d->KetjuTulosteet()->Add(300);
  ASSERT_TRUE(d->SaveTuloste(false));

  // "CREK": the name and the file name, index size 10.
  const auto crek = FServer.RequestsFor("CREK");
  ASSERT_EQ(crek.size(), 1u);
  fakeserver::TFakeReader r{crek[0].Payload};
  EXPECT_EQ(r.Len16(), "OppHenk.tul");
  EXPECT_EQ(r.Len16(), "OppHenk.tul");
  EXPECT_EQ(r.Int(), 10);

  const auto kirjoitukset = Kirjoitukset();
  ASSERT_EQ(kirjoitukset.size(), 1u);
  EXPECT_EQ(kirjoitukset[0].Kanta, QStringLiteral("OppHenk.tul"));
  // The document had no number yet, so the save asks for a new card with -1. The number the server
  // gave is checked further down.
  EXPECT_EQ(kirjoitukset[0].Kortti, -1);
  // Numbers take as few bytes as they need: owner 3 is the byte 03, and 300 = 1 * 256 + 44 is 2C
  // 01, low byte first. The whole map is compared, so a field too many fails as well, for example
  // 20 to 22, which have nothing to say here.
  const std::map<int32_t, QByteArray> odotetut = {
      {2, "P\xC3\xA4\xC3\xA4tt\xC3\xB6todistus"},
      {3, "TulEdit"},
      {15, QByteArray("\x03", 1)},
      {25, Rivit({QByteArray("\x2C\x01", 2)})},
      {26, "1"},
      {70, Rivit({"Todistus"})},
      {100, d->MaaritysTeksti().toUtf8()},
  };
  EXPECT_EQ(kirjoitukset[0].Kentat, odotetut);
  EXPECT_TRUE(d->MaaritysTeksti().contains(QStringLiteral("\r\nEnableSigning on\r\n")));
  EXPECT_EQ(d->TulosteNumero(), 1);
  // The owner wasn't set by the test. The save took it from the school of the user's printout
  // settings, 3, and not from the own school, 4.
  EXPECT_EQ(d->Omistaja(), 3);

  // Saved again by a user of another school: the owner stays; a group
  // brings its archive flag with it, and without a group neither is written.
  Kayttaja(8, 8);
  // The user is now of school 8, and the document keeps its number, so these saves write to card 1
  // again. The second of them takes the group away but leaves the archive flag on in the document.
  d->SetOikeusVainRyhma(300);
  d->SetEiRyhmaaTulArk(true);
  ASSERT_TRUE(d->SaveTuloste(false));
  d->SetOikeusVainRyhma(0);
  ASSERT_TRUE(d->SaveTuloste(false));
  const auto toiset = Kirjoitukset();
  ASSERT_EQ(toiset.size(), 3u);
  EXPECT_EQ(toiset[1].Kortti, 1);
  // The owner is still 3 and hasn't become 8: a definition that already has its card isn't given
  // to whoever saves it.
  EXPECT_EQ(toiset[1].Kentat.at(15), QByteArray("\x03", 1));
  EXPECT_EQ(toiset[1].Kentat.at(21), QByteArray("\x2C\x01", 2));
  EXPECT_EQ(toiset[1].Kentat.at(22), "1");
  // The flag is still true in the document at this save, but it has a meaning only together with a
  // group, so neither field is sent.
  EXPECT_EQ(toiset[2].Kentat.count(21), 0u);
  EXPECT_EQ(toiset[2].Kentat.count(22), 0u);
  // The store was made by the first save, and the two later ones found it.
  EXPECT_EQ(FServer.RequestsFor("CREK").size(), 1u);

  // Loaded back: the same text and the store's settings.
  tulfile::TTulosteFile l;
  l.SetKanta(OppHenk());
  // LoadTuloste reads the card whose number is set, so the register and the number have to come
  // first.
  l.SetTulosteNumero(1);
  l.LoadTuloste();
  EXPECT_EQ(l.FileName(), QStringLiteral("Päättötodistus"));
  EXPECT_EQ(l.MaaritysTeksti(), d->MaaritysTeksti());
  EXPECT_EQ(l.Omistaja(), 3);
  EXPECT_TRUE(l.EiRyhmaaTulArk() == false && l.OikeusVainRyhma() == 0);
  EXPECT_TRUE(l.SalliAllekirjoitus());
  // The chain holds one value, and it is found at row 1: rows count from one.
  EXPECT_EQ(l.KetjuTulosteet()->GetRivi(1), 300);
  EXPECT_EQ(TTextMulti::ToPilkkurivi(l.TulosteTyypit()), QStringLiteral("\"Todistus\""));
  // The group's archive flag went with the group.
  d->SetEiRyhmaaTulArk(false);
  // The loaded document has the flag false because the last save left it out. With d brought to
  // the same state, the checksums agree across a save and a load, which is how a document just
  // opened shows no unsaved changes.
  EXPECT_EQ(l.CountCrc(), d->CountCrc());
  // The card the printing side gets: as saved, nothing sent.
  const size_t pyynnot = FServer.Requests().size();
  TRekKortti kortti;
  l.SaveTulosteToRekKortti(&kortti);
  // Building the card gives the same fields as the last save sent, without the group and its flag.
  EXPECT_EQ(Kentat(kortti.Data()), toiset[2].Kentat);
  EXPECT_EQ(FServer.Requests().size(), pyynnot);

  // A definition without a name is not saved and says nothing.
  auto nimeton = Uusi(QString());
  // No message is scripted here, and the count of saves stays at three: the missing name stops the
  // save before anything is sent.
  EXPECT_FALSE(nimeton->SaveTuloste(false));
  EXPECT_EQ(Kirjoitukset().size(), 3u);
}

TEST_F(TulosteVarastoTest, ACopyOfAnAllSchoolsDefinitionIsTheSaversOwnAndSaysSoOnce) {
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Tulosteelta poistettu näkyminen kaikille kouluille"), mrOk);
  auto d = Uusi(QStringLiteral("Kopio"));
  // Owner 9 is another school than the user's 3, and the document has no card yet. Together with
  // the all-schools flag this makes it a copy of a definition that others share.
  d->SetOmistaja(9);
  d->SetOikeusKaikkiKoulut(true);
  ASSERT_TRUE(d->SaveTuloste(false));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(script.LastMessage().Caption.contains(QStringLiteral("Huomautus")));
  const auto k = Kirjoitukset();
  ASSERT_EQ(k.size(), 1u);
  // The new card belongs to the user's settings school, and field 20, the all-schools flag, isn't
  // sent at all. The document's own flag is off afterwards too, so it agrees with its card.
  EXPECT_EQ(k[0].Kentat.at(15), QByteArray("\x03", 1));
  EXPECT_EQ(k[0].Kentat.count(20), 0u);
  EXPECT_FALSE(d->OikeusKaikkiKoulut());
  // Saved again it is no copy: no message.
  ASSERT_TRUE(d->SaveTuloste(false));
  EXPECT_TRUE(script.Done());
}

TEST_F(TulosteVarastoTest, ImportsTakeAFreeNameAmongTheDefinitionsTheUserSees) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups", "Kuvat"});
  Kayttaja(3, 4);
  // Same names that do not count: another kind, and a definition of
  // another school not offered to all.
  FStore->Put("OppHenk.tul", 1, {{2, "Kortti"}, {3, "List"}, {15, "\x03"}});
  FStore->Put("OppHenk.tul", 2, {{2, "Kortti"}, {3, "TulEdit"}, {15, "\x09"}});
  // The file begins with a mark line, the register and the name, and the definition follows. The
  // register is written in another case than OppHenk and must still be accepted.
  const QString tiedosto = Kirjoita(QStringLiteral("kortti.tul"), "VADEZAD6_TULOSTE\r\nDATABASE oppHENK\r\nKortti\r\n" +
                                                                      kTeksti.toLatin1() + "\r\nTulTypes \"A\"\r\n");
  QStringList nimet;
  for (int i = 0; i < 3; ++i) {
    tulfile::TTulosteFile d;
    d.SetKanta(OppHenk());
    ASSERT_TRUE(d.LoadTulosteTiedostosta(tiedosto));
    nimet << d.FileName();
    // An import is saved at once under a new number. The store already has cards 1 and 2, so the
    // three imports get 3, 4 and 5.
    EXPECT_EQ(d.TulosteNumero(), 3 + i);
    // The TulTypes line of the file doesn't become part of the definition. Its value goes to field
    // 70, which is checked on the last card below.
    EXPECT_EQ(d.MaaritysTeksti(), kTeksti);
  }
  EXPECT_EQ(nimet, (QStringList{QStringLiteral("Kortti"), QStringLiteral("Kortti (2)"), QStringLiteral("Kortti (3)")}));
  EXPECT_EQ(FStore->Field("OppHenk.tul", 5, 2), "Kortti (3)");
  EXPECT_EQ(FStore->Field("OppHenk.tul", 5, 70), Rivit({"A"}));
  EXPECT_TRUE(FServer.RequestsFor("CREK").empty());
  // The name search as sent: the user's visibility around the kind's.
  const QString nakyvyys = QStringLiteral("OppHenk.tul|#ALL#((K20=%B1% OR K15^V1=3) AND (K21^V1=0 OR K21^V1=5)) AND ");
  const QStringList haut = Haut();
  // Each import asks for names until one is free. The first needs one search, the second two and
  // the third three, 1 + 2 + 3 = 6, and the last one asks for "Kortti (3)".
  EXPECT_EQ(haut.size(), 6);
  // The values in the search are the logged user's: settings school 3 and group 5. value() gives
  // an empty text for a missing index, so a short list fails the comparison without stopping the
  // test run.
  EXPECT_EQ(haut.value(0), nakyvyys + QStringLiteral("(K2=\"Kortti\" AND K3=\"tuledit\")"));
  EXPECT_EQ(haut.value(5), nakyvyys + QStringLiteral("(K2=\"Kortti (3)\" AND K3=\"tuledit\")"));

  // A name with double quotes reaches the search as wildcards: one search,
  // no hits, the name kept.
  FServer.ClearRequests();
  const QString lainaus = Kirjoita(QStringLiteral("lainaus.tul"),
                                   "VADEZAD6_TULOSTE\r\nDATABASE OppHenk\r\nKortti\" OR K2<>\"\r\n" + kTeksti.toLatin1());
  tulfile::TTulosteFile d;
  d.SetKanta(OppHenk());
  ASSERT_TRUE(d.LoadTulosteTiedostosta(lainaus));
  EXPECT_EQ(d.FileName(), QStringLiteral("Kortti\" OR K2<>\""));
  // A quote in the name would end the quoted value in the search, and the rest would be read as a
  // condition. Each of the two quotes becomes a question mark in the search, while the document
  // keeps them in its name.
  EXPECT_EQ(Haut(), QStringList{nakyvyys + QStringLiteral("(K2=\"Kortti? OR K2<>?\" AND K3=\"tuledit\")")});
}

TEST_F(TulosteVarastoTest, TheFreeNameSearchEndsAlsoWhenEveryNameIsTaken) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups"});
  int haut = 0;
  // The handler answers each search with one hit, whatever name is asked, so no name is ever free.
  // It counts into haut by reference.
  FServer.SetHandler("HAE ", [&haut](const TFakeRequest&, TFakeRegistryServer&) {
    ++haut;
    return TFakeReply::Of(
        fakeserver::BuildParams(200, {fakeserver::RawParam(Int32Le(1) + Int32Le(5) + Int32Le(1) + "x")}));
  });
  // The plain "x" is the first search and "x (2)" the second, so the thousandth is "x (1000)".
  // There the search gives up and returns that name although it too was found taken, since
  // otherwise it would never end.
  EXPECT_EQ(VapaaTulosteNimi(FKannat.FindRekByName(QStringLiteral("OppHenk.tul")), TTulosteLaji::TulEdit,
                             QStringLiteral("x")),
            QStringLiteral("x (1000)"));
  EXPECT_EQ(haut, 1000);
}

TEST_F(TulosteVarastoTest, AFileThatCannotBeTakenIsRefusedAndChangesNothing) {
  auto d = Uusi(QStringLiteral("Ennallaan"));
  // The text before the refused imports, which each case is compared with afterwards.
  const QString ennen = d->MaaritysTeksti();
  struct Tapaus {
    const char* Nimi;
    QString Tiedosto;
    QString Viesti;
  };
  // The files go wrong one step later each time: no file, a wrong mark, an end before the name,
  // and then registers other than the document's. Some of the texts are just a part of the
  // message.
  const std::vector<Tapaus> tapaukset = {
      {"missing", FKansio + QStringLiteral("eiole.tul"), QStringLiteral("eiole.tul ei löydy!!")},
      {"wrong first line", Kirjoita(QStringLiteral("v.tul"), "VADEZAD6_HAKU\r\nDATABASE OppHenk\r\nx\r\n"),
       QStringLiteral("Tiedosto ei ole Selkarin tuloste tai se on viallinen!")},
      {"cut before the name", Kirjoita(QStringLiteral("c.tul"), "VADEZAD6_TULOSTE\r\nDATABASE OppHenk\r\n"),
       QStringLiteral("Tiedosto ei ole Selkarin tuloste")},
      {"another register", Kirjoita(QStringLiteral("o.tul"), "VADEZAD6_TULOSTE\r\nDATABASE OptHenk\r\nx\r\n"),
       // A register of the list is named in the user's language.
       QStringLiteral("jossa se on luotu (Opettajat).")},
      {"an unknown register", Kirjoita(QStringLiteral("u.tul"), "VADEZAD6_TULOSTE\r\nDATABASE Muu\r\nx\r\n"),
       QStringLiteral("jossa se on luotu (Muu).")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TInteractionScript script;
    script.ExpectMessage(t.Viesti, mrOk);
    // The same document goes through the cases, so a change left by one refusal would also show in
    // the next.
    EXPECT_FALSE(d->LoadTulosteTiedostosta(t.Tiedosto));
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Tiedostoa ei voi avata."));
    EXPECT_EQ(d->FileName(), QStringLiteral("Ennallaan"));
    EXPECT_EQ(d->MaaritysTeksti(), ennen);
  }
  // Refusal comes before the server is asked to store anything: no card is saved and no store is
  // made.
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  EXPECT_TRUE(FServer.RequestsFor("CREK").empty());
}

TEST_F(TulosteVarastoTest, ARefusedSaveOrDeleteIsSaidAndChangesNothing) {
  auto d = Uusi(QStringLiteral("Hylätty"));
  d->SetOmistaja(9);
  d->SetOikeusKaikkiKoulut(true);
  // The refusal holds for one save. The same document is saved again further down and goes
  // through.
  FSave->RefuseNextSave({QStringLiteral("Tallennus estetty")});
  {
    TInteractionScript script;
    // This is the sole message expected. The one about all schools mustn't come here, as nothing
    // has been taken away yet.
    script.ExpectMessage(QStringLiteral("Tulosteen tallentaminen epäonnistui!"), mrOk);
    EXPECT_FALSE(d->SaveTuloste(false));
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_EQ(d->TulosteNumero(), 0);
  // The owner and the all-schools flag change for a copy only when the card has been saved. After
  // the refusal the document still has 9 and the flag, and so the next save can treat it as a copy
  // again.
  EXPECT_EQ(d->Omistaja(), 9);
  EXPECT_TRUE(d->OikeusKaikkiKoulut());
  EXPECT_EQ(FStore->Count("OppHenk.tul"), 0);

  // Saved after all, then a delete the server refuses.
  {
    TInteractionScript script;
    // Now the message about all schools comes, because the refused save left the flag as it was.
    script.ExpectMessage(QStringLiteral("näkyminen kaikille kouluille"), mrOk);
    ASSERT_TRUE(d->SaveTuloste(false));
  }
  FSave->FailNextDelete("Tuloste on käytössä");
  {
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("Tulosteiden poistossa virheitä!"), mrOk);
    EXPECT_FALSE(d->PoistaTuloste());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_EQ(FStore->Count("OppHenk.tul"), 1);
  // The number is kept when the delete fails, so the document still points to its card and the
  // delete can be tried again.
  EXPECT_EQ(d->TulosteNumero(), 1);
  // A delete that goes: the card goes, the document stays.
  EXPECT_TRUE(d->PoistaTuloste());
  EXPECT_EQ(FStore->Count("OppHenk.tul"), 0);
  EXPECT_EQ(d->Grids().size(), 1u);
  const auto delk = FServer.RequestsFor("DELK");
  // Both attempts reached the server, the refused one and the one that went through; the second is
  // read below.
  ASSERT_EQ(delk.size(), 2u);
  fakeserver::TFakeReader r{delk[1].Payload};
  EXPECT_EQ(r.Len16(), "OppHenk.tul");
  EXPECT_EQ(r.Byte(), '0');
  // The cards to delete are sent as a run of 32-bit numbers, here the single number 1.
  EXPECT_EQ(r.Len32(), Int32Le(1));
}

TEST_F(TulosteVarastoTest, ReadOnlyIsADefinitionOfAnotherSchool) {
  struct Tapaus {
    int32_t Omistaja, Asetus, Koulu;
    bool VainLuku;
  };
  // With settings school 3 and own school 4, the owners 3 and 4 may be edited and 7 may not. Owner
  // -1 means that there is none yet, but 0 counts as another school. In the last case the user's
  // own school is 0, and then even owner 7 is open.
  for (const Tapaus& t : {Tapaus{-1, 3, 4, false}, Tapaus{3, 3, 4, false}, Tapaus{4, 3, 4, false},
                          Tapaus{7, 3, 4, true}, Tapaus{0, 3, 4, true}, Tapaus{7, 3, 0, false}}) {
    SCOPED_TRACE(testing::Message() << t.Omistaja << " " << t.Asetus << " " << t.Koulu);
    // The rights are read again for each case, since the schools compared with the owner come from
    // the user's card.
    Kayttaja(t.Asetus, t.Koulu);
    tulfile::TTulosteFile d;
    d.SetOmistaja(t.Omistaja);
    EXPECT_EQ(d.ReadOnly(), t.VainLuku);
  }
}

TEST_F(TulosteVarastoTest, LocalFilesByteForByteInTheirCharacterSet) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups", "Kuvat"});
  Kayttaja(3, 4);
  const QByteArray teksti1252 = kTeksti.toLatin1();
  FStore->Put("OppHenk.tul", 7,
              {{2, "P\xC3\xA4\xC3\xA4tt\xC3\xB6todistus"}, {3, "TulEdit"}, {15, "\x03"}, {70, Rivit({"Todistus", "Kortti"})},
               {100, kTeksti.toUtf8()}});
  // The Cyrillic name doesn't fit Windows-1252, while the definition is the same as on card 7. The
  // name alone thus decides that the whole file is written in UTF-8.
  const QString kyrillinen = QStringLiteral("Свидетельство");
  FStore->Put("OppHenk.tul", 8, {{2, kyrillinen.toUtf8()}, {3, "TulEdit"}, {15, "\x03"}, {100, kTeksti.toUtf8()}});

  tulfile::TTulosteFile d;
  d.SetKanta(OppHenk());
  const QString ansi = FKansio + QStringLiteral("ansi.tul");
  // An older file of the name is replaced whole.
  Kirjoita(QStringLiteral("ansi.tul"), "vanha");
  // The card to write is given by its number. The document itself has only its register set, so
  // the file can't come from what the document holds.
  ASSERT_TRUE(d.SaveTulosteTiedostoon(7, ansi));
  // A hex escape goes on as long as hex digits follow, and here the next letter, t, ends it. A
  // letter from a to f after an escape would need the literal to be split.
  const QByteArray odotettu = "VADEZAD6_TULOSTE\r\nDATABASE OppHenk\r\nP\xE4\xE4tt\xF6todistus\r\n" + teksti1252 +
                              "\r\nTulTypes \"Todistus\",\"Kortti\"\r\n";
  EXPECT_EQ(LueTiedosto(ansi), odotettu);
  EXPECT_EQ(Iconv(QStringLiteral("WINDOWS-1252"), LueTiedosto(ansi)),
            QStringLiteral("VADEZAD6_TULOSTE\r\nDATABASE OppHenk\r\nPäättötodistus\r\n%1\r\nTulTypes "
                           "\"Todistus\",\"Kortti\"\r\n")
                .arg(kTeksti)
                .toUtf8());

  const QString utf = FKansio + QStringLiteral("utf.tul");
  // Card 8 has no types, so this file has no TulTypes line, just the empty line after the
  // definition.
  ASSERT_TRUE(d.SaveTulosteTiedostoon(8, utf));
  const QByteArray tavut = LueTiedosto(utf);
  const QByteArray runko = "VADEZAD6_TULOSTE\r\nDATABASE OppHenk\r\n" + kyrillinen.toUtf8() + "\r\n" +
                           kTeksti.toUtf8() + "\r\n";
  EXPECT_EQ(tavut, "\xEF\xBB\xBF" + runko);
  // The three bytes of the byte order mark are cut off first, because iconv would pass them on as
  // a character of the text.
  EXPECT_EQ(Iconv(QStringLiteral("UTF-8"), tavut.mid(3)), runko);
  // Two files and no more: whatever the writer uses on the way to the final name, it doesn't leave
  // behind.
  EXPECT_EQ(QDir(FKansio).entryList(QDir::Files), (QStringList{QStringLiteral("ansi.tul"), QStringLiteral("utf.tul")}));

  // Imported back: the same text under a free name.
  tulfile::TTulosteFile tuotu;
  tuotu.SetKanta(OppHenk());
  ASSERT_TRUE(tuotu.LoadTulosteTiedostosta(utf));
  // Card 8 has the same name and is visible to the user, so the import gets the next free one and
  // is saved as card 9.
  EXPECT_EQ(tuotu.FileName(), kyrillinen + QStringLiteral(" (2)"));
  EXPECT_EQ(FStore->Field("OppHenk.tul", 9, 100), kTeksti.toUtf8());

  // A file that cannot be put in place: said, and nothing is left.
  ASSERT_TRUE(QDir().mkpath(FKansio + QStringLiteral("varattu.tul")));
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("kirjoitus epäonnistui"), mrOk);
  EXPECT_FALSE(d.SaveTulosteTiedostoon(7, FKansio + QStringLiteral("varattu.tul")));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // The listing takes files alone, so the folder varattu.tul doesn't appear, but a half-written
  // file would.
  EXPECT_EQ(QDir(FKansio).entryList(QDir::Files), (QStringList{QStringLiteral("ansi.tul"), QStringLiteral("utf.tul")}));
  // A card or store that is not there writes nothing.
  EXPECT_FALSE(d.SaveTulosteTiedostoon(99, FKansio + QStringLiteral("ei.tul")));
  EXPECT_FALSE(QFile::exists(FKansio + QStringLiteral("ei.tul")));
}

// Pictures of a definition come from the pictures register. One that is
// there but does not read as a JPEG stays in the definition without an
// image, so that saving the definition again does not drop it.
TEST_F(TulosteVarastoTest, PicturesOfTheRegisterStayInTheDefinitionEvenWhenTheyDoNotShow) {
  // Both cards hold a picture in the same field, one as JPEG and one as PNG. No card has the name
  // "Puuttuu", so the three Image lines below cover a picture that shows, one that doesn't read
  // and one that isn't there.
  FStore->Put("Kuvat", 7, {{2, "Logo"}, {1000, Kuva("JPEG")}});
  FStore->Put("Kuvat", 8, {{2, "Vaakuna"}, {1000, Kuva("PNG")}});
  const QString kuvat = QStringLiteral(
      "Grid 20,20,200,40\r\n"
      " Image \"Logo\",0,0,16,8\r\n"
      " Image \"Vaakuna\",20,0,36,8\r\n"
      " Image \"Puuttuu\",40,0,56,8\r\n"
      " Font \"Arial\",10,,clWindowText\r\n");
  QString teksti = kTeksti;
  // The Image lines belong between the grid's place and its font, which is where the writer puts
  // them. The assert after this fails if kTeksti no longer has these two lines next to each other,
  // as the test would otherwise run without pictures.
  teksti.replace(QStringLiteral("Grid 20,20,200,40\r\n Font \"Arial\",10,,clWindowText\r\n"), kuvat);
  ASSERT_NE(teksti, kTeksti);
  auto d = Uusi(QStringLiteral("Kuvallinen"), teksti);
  ASSERT_EQ(d->Grids().size(), 1u);
  const auto& k = d->Grids()[0]->Kuvat();
  // Three Image lines were read and two pictures are kept: the name that wasn't found is dropped
  // during the reading.
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0]->ImageName, QStringLiteral("Logo"));
  // The image is asserted before its width is read through it. The width 16 shows that the bytes
  // of the register's card were really decoded.
  ASSERT_TRUE(k[0]->Image);
  EXPECT_EQ(k[0]->Image->Width(), 16);
  EXPECT_EQ(k[1]->ImageName, QStringLiteral("Vaakuna"));
  // The PNG gives no image, but its name and rectangle remain, and these are all that its line
  // needs when the definition is written.
  EXPECT_FALSE(k[1]->Image);
  EXPECT_EQ(k[1]->ImageRect, TRect(20, 0, 36, 8));
  // Written again: the missing picture is gone, the other two are there.
  QString odotettu = teksti;
  odotettu.remove(QStringLiteral(" Image \"Puuttuu\",40,0,56,8\r\n"));
  EXPECT_EQ(d->MaaritysTeksti(), odotettu);
}

}  // namespace

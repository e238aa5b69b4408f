// List reports against the fake registry server: the stored card and the
// ".ltul" file byte for byte (glibc's iconv reads the file), store -> file
// -> store, lines that cannot be read, imports under a free name and the
// ones refused, the checksum of unsaved changes, and the printer's layout
// of the server's values with the requests it sends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <QProcess>
#include <map>
#include <memory>
#include <mutex>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "platform/Interaction.h"
#include "platform/Printers.h"
#include "platform/StringList.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "controls/QuorTree.h"
#include "platform/Controls.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "registry/register/RekRuutu.h"
#include "registry/summaries/ListTlst.h"
#include "registry/summaries/listatul.h"
#include "registry/summaries/LuetFileUtils.h"
#include "session/SessionTestFixture.h"
#include "support/RealInput.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryArkisto.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeRegistryPrntArvot.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryTilasto.h"
#include "support/FakeRegistryTulostus.h"
#include "support/GlobalPrinterScope.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace luettelotulostetest {

// The definition the tests build, as the store holds it, written by hand.
const QString kOppilaslista = QStringLiteral(
    "Title 'Oppilaat\\nKevät 2027'\r\n"
    "Font Header,'Arial',18,BU\r\n"
    "Field 'Sukunimi','K2'\r\n"
    "Field 'Etunimet','K3'\r\n"
    "Field 'Luokka','K8^K2'\r\n"
    "Stat 'Pojat','K5=\"1\"'\r\n"
    "Stat 'Tytöt','K5=\"2\"'\r\n"
    "Font List,'DejaVu Sans',10,\r\n"
    "Set 'Header',false\r\n"
    "Set 'ValiHeader',true\r\n"
    "Set 'Numerointi',true\r\n"
    "Set 'Numerointi1',10\r\n"
    "Set 'Numerointi2',5\r\n"
    "Set 'Rivivali',15\r\n"
    "Set 'Marginaali',2\r\n"
    "Set 'Tekstikoko',true\r\n"
    "Set 'Varjostus',true\r\n"
    "Set 'AutoDate',false\r\n"
    "Set 'SivuNrot',false\r\n"
    "\r\n"
    "Orientation Portrait\r\n");

// A file that can't be opened gives the same empty array as an empty file, so a comparison with
// the expected bytes fails on a missing file as well.
QByteArray LueTavut(const QString& Nimi) {
  QFile f(Nimi);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// glibc's iconv over the bytes: true when it reads them as UTF-8.
bool IconvUtf8(const QByteArray& Tavut) {
  // Given no file name, iconv reads its standard input, so the bytes are written to the process
  // instead of going through a temporary file.
  QProcess p;
  p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                    QStringLiteral("UTF-8")});
  // A machine without the iconv program also answers false here, so a failed check can mean that
  // the tool is absent and not that the bytes are bad.
  if (!p.waitForStarted()) return false;
  p.write(Tavut);
  // Closing the channel gives iconv its end of input. Without it iconv would keep waiting for more
  // bytes and waitForFinished would run into its time limit.
  p.closeWriteChannel();
  p.waitForFinished();
  // iconv ends with a non-zero code when it meets a sequence that is not valid in the source
  // encoding, so zero means that the whole input was read.
  return p.exitCode() == 0;
}

// The base of the list report tests: a fake server with the register OppHenk, user 12 in group 5,
// a temporary folder and one report object, FLista. Expected dialogs are queued in Script before
// the call that opens them, and what was saved is read back from the server's requests through
// Kirjoitukset.
class LuetteloTulosteTest : public sessiontest::TSessionFixture {
 protected:
  // Connect comes before the rest because the registers, the store and the rights all belong to
  // the session. The user's and the group's cards must be in the store before ReadOikeudet, which
  // takes the rights from them.
  void SetUp() override {
    GlobalPrinter->SetOrientation(vpoPortrait);
    Connect(false);
    // "OppHenk.tul" is left out on purpose. A test that saves or lists reports calls UseRegisters
    // again with it and then SetKanta again, so that FLista holds the register found in the new
    // set.
    savetest::UseRegisters(FKannat, {"OppHenk", "OptHenk", "Passwd", "groups", "Kuvat"});
    TFakeRegisterMaker::Install(FServer);
    InstallFakeRegistryTulostus(FServer);
    InstallFakeRegistryPrnt(FServer);
    InstallFakeRegistryTilasto(FServer);
    FStore->Put("groups", 5, {{2, "Opettajat"}});
    // Field 10 links the user to group 5. Of the two numbers 4 and 3 in fields 100 and 104, the
    // tests expect 3 as the owner in field 15 of a saved report.
    FStore->Put("Passwd", 12, {{10, TLinkMulti::ToMulti({5})}, {100, IntToVarRaw(4)}, {104, IntToVarRaw(3)}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    FTalk->Oikeudet()->ReadOikeudet();
    FKansio = testsupport::NewTempFolder(QStringLiteral("luettelotuloste"));
    FLista.SetKanta(OppHenk());
  }
  // Script.Done is checked here for all the tests, so a dialog or message that was expected but
  // did not come fails the test even if the test itself doesn't ask.
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }

  // Looked up by name at each call instead of being stored, so the answer follows the latest
  // UseRegisters.
  TKanta* OppHenk() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }

  // The definition of kOppilaslista, built as the window builds it.
  static void Rakenna(TListaTulostaja& L) {
    // Sets what differs from a fresh list. The title font, the sizes and the row spacing of 15
    // that kOppilaslista shows come from the defaults, so a changed default breaks the comparison
    // of the texts too. The two title lines end up in one Title line, joined by a backslash and an
    // n.
    TTulostusLista& l = L.TulLista();
    l.Header = QStringList{QStringLiteral("Oppilaat"), QStringLiteral("Kevät 2027")};
    TTulostusLista::AddData(&l.DataLista, QStringLiteral("Sukunimi"), QStringLiteral("K2"));
    TTulostusLista::AddData(&l.DataLista, QStringLiteral("Etunimet"), QStringLiteral("K3"));
    TTulostusLista::AddData(&l.DataLista, QStringLiteral("Luokka"), QStringLiteral("K8^K2"));
    // The condition has double quotes inside because single quotes delimit the parts of a
    // definition line. Written as Stat 'Pojat','K5="1"' it can be split again without loss.
    TTulostusLista::AddData(&l.TilastoLista, QStringLiteral("Pojat"), QStringLiteral("K5=\"1\""));
    TTulostusLista::AddData(&l.TilastoLista, QStringLiteral("Tytöt"), QStringLiteral("K5=\"2\""));
    l.Font.SetName(QStringLiteral("DejaVu Sans"));
    l.Otsikot = true;
    l.Numerointi = true;
    // Numerointi1 is the step and Numerointi2 the first number: with 10 and 5 the rows are
    // numbered 5, 15, 25.
    l.Numerointi1 = 10;
    l.Numerointi2 = 5;
    l.Marginaali = 2;
    l.Pienenna = true;
    l.Varjostus = true;
  }

  // Gives the fields of each card sent to be saved, in the order of sending, so back() is the
  // latest save. The register is not looked at: a write to any register counts, which matters
  // where a test compares the size.
  std::vector<std::map<int32_t, QByteArray>> Kirjoitukset() const {
    std::vector<std::map<int32_t, QByteArray>> out;
    for (const TFakeRequest& r : FServer.RequestsFor("SAVK")) {
      // The payload is read strictly in order: the register's name, the card number, then the
      // card's data. The first two reads are there to move the reader on, and their values are
      // dropped.
      fakeserver::TFakeReader lukija{r.Payload};
      lukija.Len32();
      lukija.Int();
      std::map<int32_t, QByteArray> m;
      for (const auto& [n, tieto] : fakeserver::ParseCardFields(lukija.Len32())) m[n] = tieto;
      out.push_back(m);
    }
    return out;
  }

  // The name is joined to FKansio as it is, so the folder must end in a slash. The file is closed
  // when f goes out of scope, before the caller uses the path.
  QString Kirjoita(const QString& Nimi, const QByteArray& Tavut) {
    const QString polku = FKansio + Nimi;
    QFile f(polku);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and can't
    // be used in a function that returns one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Tavut);
    return polku;
  }

  // Puts a saved report straight into the store, owned by 3 and so the user's to delete. The kind
  // is "list" here while a save writes "List"; the picker in the delete test offers these cards as
  // well, so the case of the word must not matter when reports are listed.
  void Luettelo(int32_t Nro, const QString& Nimi, const QString& Teksti = kOppilaslista) {
    FStore->Put("OppHenk.tul", Nro, {{2, Nimi.toUtf8()}, {3, "list"}, {15, IntToVarRaw(3)}, {100, Teksti.toUtf8()}});
  }

  // Members are destroyed from the last to the first, so FLista goes before the script, the
  // printer scope and the screen resolution it was used with. The fixed 96 dpi is what makes pixel
  // sizes in the tests the same on any screen.
  TScreenPixelsScope FDpi{96};
  testsupport::TGlobalPrinterScope FTulostin;
  TInteractionScript Script;
  QString FKansio;
  TListaTulostaja FLista;
};

// One definition goes round the whole way: object to card, card to file, card to a new object and
// file to a new card. The text is compared at each stage, so a setting lost in either direction
// shows up.
TEST_F(LuetteloTulosteTest, TheStoredCardAndTheFileByteForByteAndBackAgain) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups"});
  FLista.SetKanta(OppHenk());
  Rakenna(FLista);
  FLista.LuetFile().FileName = QStringLiteral("Oppilaslista");
  ASSERT_TRUE(FLista.Tallenna());
  const auto k = Kirjoitukset();
  // Exactly one write, because the store is already among the registers. If it were missing, the
  // field definitions would be saved as card 0 first and this would be two.
  ASSERT_EQ(k.size(), 1u);
  const std::map<int32_t, QByteArray> odotetut = {
      {2, "Oppilaslista"}, {3, "List"}, {15, QByteArray("\x03", 1)}, {100, kOppilaslista.toUtf8()}};
  EXPECT_EQ(k[0], odotetut);
  const int32_t nro = FLista.Tuloste();
  // The number comes back from the save of a new report. The later steps write the file and load
  // the report by it, so going on without it would make no sense.
  ASSERT_GT(nro, 0);
  // Saved twice: the same text, over the same card.
  ASSERT_TRUE(FLista.Tallenna());
  ASSERT_EQ(Kirjoitukset().size(), 2u);
  EXPECT_EQ(Kirjoitukset()[1].at(100), k[0].at(100));

  const QString polku = FKansio + QStringLiteral("Oppilaslista.ltul");
  ASSERT_TRUE(FLista.KirjoitaTiedostoon(nro, polku));
  const QByteArray tiedosto = LueTavut(polku);
  // The file is a byte order mark of three bytes, a line with the file's kind, the register, the
  // report's name, the definition as stored and one more line break.
  EXPECT_EQ(tiedosto, QByteArray("\xEF\xBB\xBF") +
                          (QStringLiteral("VADEZAD6_LUETTELOTULOSTE\r\nDATABASE OppHenk\r\nOppilaslista\r\n") +
                           kOppilaslista + QStringLiteral("\r\n"))
                              .toUtf8());
  // The first three bytes are the byte order mark, so iconv is given the text alone.
  EXPECT_TRUE(IconvUtf8(tiedosto.mid(3)));
  // Nothing left beside it under a temporary name.
  EXPECT_EQ(QDir(FKansio).entryList(QDir::Files), QStringList{QStringLiteral("Oppilaslista.ltul")});
  // A file that cannot be written leaves none.
  EXPECT_FALSE(FLista.KirjoitaTiedostoon(nro, polku + QStringLiteral("/ole.ltul")));
  // The refused path treats the finished file as a folder, which fails whatever rights the user of
  // the machine has. The file that stood there must come through unchanged.
  EXPECT_EQ(LueTavut(polku), tiedosto);

  // Loaded back: the same definition.
  TListaTulostaja l;
  l.SetKanta(OppHenk());
  l.LoadTuloste(nro);
  // A second object is loaded by number, so equal checksums mean that nothing the checksum covers
  // was lost between the store and the object.
  EXPECT_EQ(l.CountCrc(), FLista.CountCrc());
  EXPECT_EQ(l.TulLista().Header, FLista.TulLista().Header);
  ASSERT_EQ(l.TulLista().TilastoLista.size(), 2u);
  EXPECT_EQ(l.TulLista().TilastoLista[1]->Code, QStringLiteral("K5=\"2\""));
  // The font line ends in a comma with nothing after it. The empty last part must be read as no
  // style at all and not as an unreadable line.
  EXPECT_TRUE(l.TulLista().Font.Style().Empty());

  // And imported from the file: a second report under a free name, equal.
  ASSERT_TRUE(l.AvaaTiedostosta(polku));
  // The name in the file is held by the card saved above, so the import takes the next free form
  // of it and leaves the first report alone.
  EXPECT_EQ(l.LuetFile().FileName, QStringLiteral("Oppilaslista (2)"));
  EXPECT_EQ(Kirjoitukset().back().at(100), k[0].at(100));
}

// A landscape report stays landscape when saved again or imported, whatever
// way the shared printer stands.
TEST_F(LuetteloTulosteTest, SavingAndImportingKeepTheReportsOwnOrientation) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups"});
  QString vaaka = kOppilaslista;
  vaaka.replace(QStringLiteral("Orientation Portrait"), QStringLiteral("Orientation Landscape"));
  // Makes sure that the replacement found its text. Otherwise the test would run with a portrait
  // report and prove nothing.
  ASSERT_NE(vaaka, kOppilaslista);
  // The printer stands the opposite way to the report, so an orientation taken from the printer
  // would turn up as Portrait in the saved text.
  GlobalPrinter->SetOrientation(vpoPortrait);

  // Saved again.
  Luettelo(7, QStringLiteral("Vaaka"), vaaka);
  FLista.SetKanta(OppHenk());
  FLista.LoadTuloste(7);
  ASSERT_EQ(FLista.TulOrientation, vpoLandscape);
  ASSERT_TRUE(FLista.Tallenna());
  ASSERT_FALSE(Kirjoitukset().empty());
  EXPECT_EQ(Kirjoitukset().back().at(100), vaaka.toUtf8());

  // Imported from a file.
  const QString polku = Kirjoita(QStringLiteral("vaaka.ltul"),
                                 QByteArray("VADEZAD6_LUETTELOTULOSTE\r\nDATABASE OppHenk\r\nTuotu\r\n") + vaaka.toUtf8() + "\r\n");
  // This file has no byte order mark, while the one written by KirjoitaTiedostoon has, so the two
  // imports together show that both kinds are accepted.
  TListaTulostaja l;
  l.SetKanta(OppHenk());
  ASSERT_TRUE(l.AvaaTiedostosta(polku));
  EXPECT_EQ(l.TulOrientation, vpoLandscape);
  EXPECT_EQ(Kirjoitukset().back().at(100), vaaka.toUtf8());
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait) << "the printer is not turned";
}

// Three lines are spoiled, each in its own way: a font size and a margin that are no numbers, and
// a field line with too many parts. The loading must go on past all three.
TEST_F(LuetteloTulosteTest, LinesThatCannotBeReadAreSkippedAndTheRestLoads) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups"});
  FLista.SetKanta(OppHenk());
  QString teksti = kOppilaslista;
  // The size "iso" makes the whole font line void, not just the size: the name DejaVu Sans and the
  // bold are dropped with it and the default Arial stays.
  teksti.replace(QStringLiteral("Font List,'DejaVu Sans',10,"), QStringLiteral("Font List,'DejaVu Sans',iso,B"));
  teksti.replace(QStringLiteral("Set 'Marginaali',2"), QStringLiteral("Set 'Marginaali',kaksi"));
  // Seven parts, one more than a line may have: Field, Etu, K3, a, b, c and d.
  teksti.replace(QStringLiteral("Field 'Etunimet','K3'"), QStringLiteral("Field 'Etu','K3',a,b,c,d"));
  Luettelo(7, QStringLiteral("Viallinen"), teksti);
  FLista.LoadTuloste(7);
  const TTulostusLista& l = FLista.TulLista();
  // Three columns were defined and the middle one is lost, so Luokka moves up to index 1.
  ASSERT_EQ(l.DataLista.size(), 2u);
  EXPECT_EQ(l.DataLista[1]->Header, QStringLiteral("Luokka"));
  EXPECT_EQ(l.Font.Name(), QStringLiteral("Arial"));
  // The default margin, 1, since "kaksi" could not be read. The numbering checked next shows that
  // another setting in the same text still got through.
  EXPECT_EQ(l.Marginaali, 1);
  EXPECT_EQ(l.Numerointi2, 5);
  EXPECT_TRUE(l.Varjostus);
  EXPECT_EQ(l.Header.size(), 2);

  // The tokenizer, as the stored text is read.
  struct TTapaus {
    const char* Rivi;
    QStringList Odotettu;
  };
  // The answer has six parts, filled up with empty strings. Blanks and commas part the words
  // outside single quotes and belong to the text inside them, as in 'a, b'. With a quote left open
  // the text runs to the end of the line and loses its last character: 'auki gives auk.
  const TTapaus tapaukset[] = {
      {"Font Header,'Times New Roman',18,BU", {"Font", "Header", "Times New Roman", "18", "BU", ""}},
      {"Font List,'Arial',10,", {"Font", "List", "Arial", "10", "", ""}},
      {"Field 'a, b','K2'", {"Field", "a, b", "K2", "", "", ""}},
      {"Title ''", {"Title", "", "", "", "", ""}},
      {"Title 'auki", {"Title", "auk", "", "", "", ""}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    const auto osat = luetfileutils::PilkoMaaritysRivi(QString::fromUtf8(t.Rivi));
    ASSERT_TRUE(osat);
    EXPECT_EQ(*osat, t.Odotettu);
  }
  // Seven words don't fit into the six parts, and the answer is then no value at all instead of a
  // shortened list. This is what drops the overlong Field line above.
  EXPECT_FALSE(luetfileutils::PilkoMaaritysRivi(QStringLiteral("a b c d e f g")));
}

// The cases run on one store and one object, and the number of writes is taken just before the
// refusals. An import that succeeds must therefore come before that point.
TEST_F(LuetteloTulosteTest, ImportsTakeAFreeNameAndRefuseWhatIsNotTheirs) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "OptHenk", "Passwd", "groups"});
  FLista.SetKanta(OppHenk());
  Luettelo(1, QStringLiteral("Oppilaslista"));
  Luettelo(2, QStringLiteral("Oppilaslista (2)"));
  // Starts with the line break that ends the name line, so a test can put any name, even an empty
  // one, directly in front of it.
  const QByteArray runko = (QStringLiteral("\r\n") + kOppilaslista + QStringLiteral("\r\n")).toUtf8();
  const QString oma = Kirjoita(QStringLiteral("oma.ltul"),
                               "VADEZAD6_LUETTELOTULOSTE\r\nDATABASE OppHenk\r\nOppilaslista" + runko);
  ASSERT_TRUE(FLista.AvaaTiedostosta(oma));
  // Both the plain name and the one with (2) are taken by the cards above, so the search goes on
  // to (3).
  EXPECT_EQ(Kirjoitukset().back().at(2), "Oppilaslista (3)");

  // A name holding a double quote: its searches end, the name is kept whole.
  const QString lainaus = Kirjoita(QStringLiteral("lainaus.ltul"),
                                   "VADEZAD6_LUETTELOTULOSTE\r\nDATABASE OppHenk\r\nLista \"A\"" + runko);
  ASSERT_TRUE(FLista.AvaaTiedostosta(lainaus));
  EXPECT_EQ(Kirjoitukset().back().at(2), "Lista \"A\"");

  // Refused: the store is not touched; each message stands as its text
  // number gives it, under "Tiedostoa ei voi avata.".
  const size_t ennen = Kirjoitukset().size();
  // The right kind of file with another register in its second line.
  const QString toinen = Kirjoita(QStringLiteral("toinen.ltul"),
                                  "VADEZAD6_LUETTELOTULOSTE\r\nDATABASE OptHenk\r\nOpettajat" + runko);
  // The right register, but the first line names another kind of file. Both lines are thus
  // checked.
  const QString roska = Kirjoita(QStringLiteral("roska.ltul"), "VADEZAD6_TULOSTE\r\nDATABASE OppHenk\r\nX" + runko);
  // The expected text is a part of the message, and it has to be queued before the import that
  // shows it. The whole text is compared afterwards through LastMessage where it matters.
  Script.ExpectMessage(QStringLiteral("vain siinä rekisterissä, jossa se on luotu (Opettajat)"), IDOK);
  EXPECT_FALSE(FLista.AvaaTiedostosta(toinen));
  Script.ExpectMessage(QStringLiteral("Tiedosto ei ole"), IDOK);
  EXPECT_FALSE(FLista.AvaaTiedostosta(roska));
  EXPECT_EQ(Script.LastMessage().Text, QStringLiteral("Tiedosto ei ole Selkarin tuloste tai se on viallinen!"));
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Tiedostoa ei voi avata."));
  // A blank name line: nothing could be stored under it, so it is refused
  // rather than answered as imported.
  for (const QByteArray& nimi : {QByteArray(), QByteArray("   ")}) {
    // The same file is written again for both names, the empty one and the one of three blanks, so
    // the name has to be judged without its blanks.
    const QString tyhja = Kirjoita(QStringLiteral("tyhja.ltul"),
                                   "VADEZAD6_LUETTELOTULOSTE\r\nDATABASE OppHenk\r\n" + nimi + runko);
    Script.ExpectMessage(QStringLiteral("Tiedosto ei ole Selkarin tuloste tai se on viallinen!"), IDOK);
    EXPECT_FALSE(FLista.AvaaTiedostosta(tyhja)) << nimi.size();
  }
  Script.ExpectMessage(QStringLiteral("ei löydy"), IDOK);
  EXPECT_FALSE(FLista.AvaaTiedostosta(FKansio + QStringLiteral("puuttuu.ltul")));
  EXPECT_EQ(Script.LastMessage().Text,
            QStringLiteral("Tiedostoa %1 ei löydy!!").arg(FKansio + QStringLiteral("puuttuu.ltul")));
  EXPECT_EQ(Kirjoitukset().size(), ennen);
  // A refused import leaves FLista with an empty definition. A caller can't expect the report it
  // held earlier to be there still.
  EXPECT_TRUE(FLista.TulLista().DataLista.empty());
}

// The checksum decides whether the window asks about unsaved changes, so it must be the same for
// equal definitions and differ for a changed one.
TEST_F(LuetteloTulosteTest, OnlyARealChangeChangesTheChecksum) {
  TListaTulostaja perus;
  Rakenna(perus);
  const uint32_t alku = perus.CountCrc();
  // Counting twice gives the same number: counting must not change what it counts.
  EXPECT_EQ(perus.CountCrc(), alku);
  struct TMuutos {
    const char* Nimi;
    std::function<void(TTulostusLista&)> Tee;
  };
  const TMuutos muutokset[] = {
      {"italic", [](TTulostusLista& l) { l.Font.SetStyle(TVirtualFontStyles{vfsItalic}); }},
      {"headings", [](TTulostusLista& l) { l.Otsikot = false; }},
      {"column code", [](TTulostusLista& l) { l.DataLista[0]->Code = QStringLiteral("K4"); }},
  };
  for (const TMuutos& m : muutokset) {
    SCOPED_TRACE(m.Nimi);
    // A new object for each case, so that one change can't hide behind another or cancel it.
    TListaTulostaja t;
    Rakenna(t);
    m.Tee(t.TulLista());
    EXPECT_NE(t.CountCrc(), alku);
  }
  // Built separately in the same way, so the number may depend on the contents but not on the
  // object.
  TListaTulostaja sama;
  Rakenna(sama);
  EXPECT_EQ(sama.CountCrc(), alku);
}

// The question is made by a static method from two lists of names, the reports that can be deleted
// and those that can only be read, and the title comes back in the last argument. It can be tested
// without a dialog.
TEST_F(LuetteloTulosteTest, TheDeleteQuestionListsTenNamesThenDots) {
  for (int n : {10, 11}) {
    SCOPED_TRACE(n);
    QStringList nimet;
    for (int i = 1; i <= n; ++i) nimet << QStringLiteral("Lista %1").arg(i);
    QString otsikko;
    const QString k = TListaTulostaja::PoistoKysymys(nimet, {}, otsikko);
    EXPECT_EQ(otsikko, QStringLiteral("Tulosteiden poistaminen"));
    EXPECT_TRUE(k.startsWith(QStringLiteral("Haluatko varmasti poistaa kaikki valitsemasi %1 tulostetta?").arg(n)));
    // The tenth name is listed in both rounds. With 11 reports the eleventh is replaced by the
    // dots, while the count in the first sentence still says 11.
    EXPECT_TRUE(k.contains(QStringLiteral("\r\n - Lista 10")));
    EXPECT_FALSE(k.contains(QStringLiteral("Lista 11")));
    EXPECT_EQ(k.endsWith(QStringLiteral("\r\n...")), n == 11);
  }
  QString otsikko;
  // As soon as one report can only be read, the text turns to those: "Toisen" is named and the
  // deletable "Oma" is not, under another title.
  EXPECT_EQ(TListaTulostaja::PoistoKysymys({QStringLiteral("Oma")}, {QStringLiteral("Toisen")}, otsikko),
            QStringLiteral("Sinulla on vain lukuoikeus osaan valittuista tulosteista:\r\nToisen\r\nHaluatko jatkaa?"));
  EXPECT_EQ(otsikko, QStringLiteral("Kaikkia tulosteita ei voi poistaa"));
}

// Deleting saved list reports: chosen in the picker, asked in the question
// dialog (warning icon, No the default; No deletes nothing), or refused in
// the message dialog with the error icon when every choice is another
// school's.
TEST_F(LuetteloTulosteTest, DeletingAsksInTheQuestionDialogWithNoAsItsDefault) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "OptHenk", "Passwd", "groups"});
  FLista.SetKanta(OppHenk());
  Luettelo(1, QStringLiteral("Lista A"));
  Luettelo(2, QStringLiteral("Lista B"));
  // Another school's, offered to all schools: listed, but read-only.
  FStore->Put("OppHenk.tul", 3,
              {{2, "Toisen koulun"}, {3, "list"}, {15, IntToVarRaw(7)}, {20, "1"}, {100, kOppilaslista.toUtf8()}});
  // The picker's rows chosen by their card numbers.
  auto valitse = [this](std::vector<int32_t> Numerot) {
    // This only queues the handler, which runs later when Poista opens the picker. By then valitse
    // has returned, so the numbers are captured as a copy.
    Script.ExpectModal(QStringLiteral("Tulosteen poisto"), [Numerot](TCustomForm& Form) {
      auto& p = dynamic_cast<TPickOne&>(Form);
      TNumListBox* l = p.ValLista()->ValLista();
      size_t loytyi = 0;
      // Goes through the rows that are offered instead of selecting blindly, and the count after
      // the loop fails the test if one of the wanted cards was not in the list. SelectItem takes
      // the card number and not the row.
      for (int i = 0; i < l->Count(); ++i)
        if (std::find(Numerot.begin(), Numerot.end(), l->GetNum(i)) != Numerot.end()) {
          l->SelectItem(l->GetNum(i));
          ++loytyi;
        }
      EXPECT_EQ(loytyi, Numerot.size());
      p.Ok->Click();
      return p.ModalResult();
    });
  };
  // What the dialog showed, copied out in the handler so that the test can check it after Poista
  // has returned.
  struct TKysymys {
    QString Teksti;
    int Ikoni = 0;
    bool EiOletus = false;
  };
  auto vastaa = [this](const QString& Otsikko, bool Kylla, TKysymys& K) {
    Script.ExpectModal(Otsikko, [Kylla, &K](TCustomForm& Form) {
      auto& d = dynamic_cast<TOptionRequForm&>(Form);
      K.Teksti = d.Viesti->Text();
      K.Ikoni = d.Icon();
      // The default button is one bit of the dialog's mode. The button pressed next depends on the
      // kind of dialog: a question has Yes and No, while a plain refusal has no visible Yes and is
      // closed with Ok, whatever answer the test asked for.
      K.EiOletus = (d.ReqMode() & rqNoDefault) != 0;
      (d.Yes->Visible() ? (Kylla ? d.Yes : d.No) : d.Ok)->Click();
      return d.ModalResult();
    });
  };

  TKysymys k;
  // Queued in the order in which they open: the picker first, then the question about what was
  // picked.
  valitse({1, 2});
  vastaa(QStringLiteral("Tulosteiden poistaminen"), false, k);
  FLista.Poista();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(k.Teksti, QStringLiteral("Haluatko varmasti poistaa kaikki valitsemasi 2 tulostetta?\r\n - Lista A\r\n"
                                     " - Lista B"));
  EXPECT_EQ(k.Ikoni, IDI_WARNING);
  EXPECT_TRUE(k.EiOletus);
  EXPECT_TRUE(FServer.RequestsFor("DELK").empty());

  // One own report and one that belongs to another school. A Yes here means going on with the part
  // that can be deleted, so card 1 goes and card 3 stays.
  valitse({1, 3});
  vastaa(QStringLiteral("Kaikkia tulosteita ei voi poistaa"), true, k);
  FLista.Poista();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(k.Teksti, QStringLiteral("Sinulla on vain lukuoikeus osaan valittuista tulosteista:\r\nToisen koulun\r\n"
                                     "Haluatko jatkaa?"));
  EXPECT_EQ(k.Ikoni, IDI_WARNING);
  // The count covers the whole test. The first round was answered No and sent nothing, so this one
  // is the deletion of card 1.
  EXPECT_EQ(FServer.RequestsFor("DELK").size(), 1u);
  EXPECT_TRUE(FStore->Field("OppHenk.tul", 1, 2).isEmpty());
  EXPECT_FALSE(FStore->Field("OppHenk.tul", 3, 2).isEmpty());

  // Nothing that can be deleted is left among the choices, so this is a message and not a
  // question, and the number of deletions stays at one.
  valitse({3});
  vastaa(QStringLiteral("Tulosteita ei voi poistaa"), true, k);
  FLista.Poista();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(k.Teksti, QStringLiteral("Sinulla on vain lukuoikeus valittuihin tulosteisiin."));
  EXPECT_EQ(k.Ikoni, IDI_ERROR);
  EXPECT_EQ(FServer.RequestsFor("DELK").size(), 1u);
}

// ---- the printer

class TTestiListaRuutu : public TCustomRekRuutu {
 public:
  // Filled by the test and handed out as the list of names the report is printed from. A row has a
  // card number, a name and its check mark.
  TNimiLista Nimet;
  TNimiLista NimiLista() const override { return Nimet; }
};

// Adds the printing side: Vastaa sets the values the fake server answers with, and
// EsikatseltuLista takes a report through the print dialogs to a picture of its first page.
class ListaTulostajaTest : public LuetteloTulosteTest {
 protected:
  // The server's values: per card, (column, kind, text); "RLF" continues
  // the card on the next row.
  struct TArvo {
    // Columns count from 0 in the order of the report's fields. Kind 1 is formatted as a number,
    // where both 3.5 and 3,5 come out as 3,50, and kind 0 is printed as it is.
    int Sarake;
    int Laji;
    QString Teksti;
  };
  void Vastaa(const std::vector<std::vector<TArvo>>& Kortit) {
    // The cards are captured as a copy, because the reply is put together when the request arrives
    // and the caller's list may be gone by then.
    FServer.State<TFakePrntState>().Vastaaja = [Kortit](const TFakePrntPyynto&) {
      QList<QByteArray> kentat;
      for (const auto& kortti : Kortit) {
        for (const TArvo& a : kortti)
          kentat.append(a.Teksti == QLatin1String("RLF") ? FakeTulosteMerkki("CRLF")
                                                         : FakeTulosteArvo(0, a.Sarake, a.Teksti, 0, a.Laji));
        // Closes the card. Without this mark the values of the next card would not be told apart
        // from this one's.
        kentat.append(FakeTulosteMerkki("CARD"));
      }
      TFakePrntTulos t;
      // 7 is the index under which the report asks for its values, as the check of the sent
      // request shows, so the reply carries the same one.
      t.Gridit.push_back({7, FakeTulVastausKortti(kentat)});
      return std::vector<TFakePrntTulos>{t};
    };
  }
  static QString Teksti(TTulostusGrid* G, int R, int S) {
    TTulostusCell* c = G->FindCell(R, S, 0);
    // The substitute text keeps a missing cell apart from an empty one, and a failed comparison
    // says which it was.
    return c ? c->Text() : QStringLiteral("<none>");
  }
  TTulostusTauluSelkar FTaulu;

  // A list as the list window makes it by default (title Arial 20 bold,
  // Arial 10, shrunk to the page), of the first Sarakkeita columns, the
  // server's values of four students, laid out in the preview: its first
  // page as drawn.
  QImage EsikatseltuLista(TListaTulostaja& L, int Sarakkeita) {
    // The columns are added to what the report already has, so a second call on the same object
    // needs ClearTulLista first.
    TTulostusLista& l = L.TulLista();
    l.Header = QStringList{QStringLiteral("Testiluettelo")};
    l.HeaderFont.SetName(QStringLiteral("Arial"));
    l.HeaderFont.SetSize(20);
    l.HeaderFont.SetStyle(TVirtualFontStyles{vfsBold});
    l.Font.SetName(QStringLiteral("Arial"));
    l.Font.SetSize(10);
    l.Otsikot = true;
    l.Rivivali = 15;
    l.Marginaali = 1;
    l.Pienenna = true;
    l.Varjostus = true;
    const char* const otsikot[] = {"Sukunimi",    "Etunimet",  "Kutsumanimi",      "Henkilötunnus",
                                   "Syntymäaika", "Sukupuoli", "Opiskelijanumero", "Luokka->Luokan nimi"};
    for (int i = 0; i < Sarakkeita; ++i)
      TTulostusLista::AddData(&l.DataLista, QString::fromUtf8(otsikot[i]), QStringLiteral("K%1").arg(i + 2));
    const char* const nimet[][2] = {
        {"Aalto", "Aino"}, {"Koivisto", "Aleksi Juhani"}, {"Mäkelä", "Venla Maria"}, {"Virtanen", "Ville Petteri"}};
    std::vector<std::vector<TArvo>> kortit;
    for (const auto& n : nimet) {
      std::vector<TArvo> k{{0, 0, QString::fromUtf8(n[0])}, {1, 0, QString::fromUtf8(n[1])}};
      // Filler for the columns after the two names. With two columns the loop does nothing.
      for (int i = 2; i < Sarakkeita; ++i) k.push_back({i, 0, QStringLiteral("Arvo %1").arg(i)});
      kortit.push_back(k);
    }
    Vastaa(kortit);
    TTestiListaRuutu ruutu;
    for (int i = 0; i < 4; ++i) ruutu.Nimet.Rivit.push_back({100 + i, QStringLiteral("Oppilas %1").arg(i), true});
    // The list window is a local here while the report lives on in the test, so it is taken away
    // again after the printing. Otherwise the report would keep a pointer to a destroyed object.
    L.SetRekRuutu(&ruutu);
    QImage sivu;
    // Two dialogs follow each other: the choice of the target, which is set to the preview, and
    // the preview itself.
    Script.ExpectModal(QString(), [](TCustomForm& f) {
      dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
      return static_cast<int>(mrOk);
    });
    Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&sivu](TCustomForm& f) {
      auto& e = dynamic_cast<TEsikatseluForm&>(f);
      e.SetCurrentPage(1);
      e.UpdateTuloste();
      // The page is copied while the preview is open, as the picture is used after the window has
      // closed. The 32-bit format lets the tests compare pixels with qRgb values directly.
      TBitmap b;
      b.Assign(*e.TmpBitMap());
      sivu = b.Image().convertToFormat(QImage::Format_RGB32);
      return static_cast<int>(mrCancel);
    });
    L.Tulosta(true);
    L.SetRekRuutu(nullptr);
    // Still a null image if the preview did not open, which is why the callers check for that
    // before they look at pixels.
    return sivu;
  }
};

TEST_F(ListaTulostajaTest, AThreeColumnListWithTwoCountsAsSentAndLaidOut) {
  Rakenna(FLista);
  FLista.LuetFile().FileName = QStringLiteral("Oppilaslista");
  FLista.LuetFile().TulosteNumero = 4;
  // The three cards cover the cases of the layout: a value of three lines, numbers with a point
  // and with a comma, a value for column 9 that the report does not have, and a row break inside a
  // card.
  Vastaa({{{0, 0, "Aalto"}, {1, 0, "Aino\r\nMaria\r\nKaisa"}, {2, 0, "1A"}},
          {{0, 0, "Berg"}, {1, 1, "3.5"}, {2, 1, "7"}, {9, 0, "ohi"}},
          {{0, 0, "Carlsson"}, {1, 1, "3,5"}, {0, 0, "RLF"}, {2, 0, "2B"}}});
  // The answers to the two counts in the order of the report: 2 for Pojat and 1 for Tytöt.
  FServer.State<TFakeTilastoState>().Vastaukset = {2, 1};
  // Lays out directly for the given cards, past the dialogs and the list window that Tulosta goes
  // through.
  FLista.Asettele(FTaulu, {5, 6, 7});

  {
    auto& s = FServer.State<TFakePrntState>();
    // The fake server fills this list, so it is read under the server's own lock. The block around
    // it lets the lock go before the next part.
    std::lock_guard<std::mutex> hold(s.Mutex);
    ASSERT_EQ(s.Pyynnot.size(), 1u);
    const TFakePrntPyynto& p = s.Pyynnot[0];
    EXPECT_TRUE(p.Luettelo);
    EXPECT_EQ(p.TulosteKortti, 4);
    EXPECT_EQ(p.TulosteNimi, QStringLiteral("Oppilaslista"));
    EXPECT_EQ(p.Kanta, QStringLiteral("OppHenk"));
    EXPECT_EQ(p.Kortit, (QList<int32_t>{5, 6, 7}));
    ASSERT_EQ(p.Gridit.size(), 1u);
    EXPECT_EQ(p.Gridit[0].Idx, 7);
    EXPECT_EQ(p.Gridit[0].Tyyppi, 0);
    const QList<TFakeTulSolu> solut = FakeTulSolut(p.Gridit[0].Data);
    // One cell for each column of the report, all in row 0, with the columns counted from 0. The
    // conditions and the texts stay empty.
    ASSERT_EQ(solut.size(), 3);
    const char* koodit[] = {"K2", "K3", "K8^K2"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(solut[i].Rivi, 0);
      EXPECT_EQ(solut[i].Sarake, i);
      EXPECT_EQ(solut[i].Tieto, QLatin1String(koodit[i]));
      EXPECT_TRUE(solut[i].Ehto.isEmpty() && solut[i].Teksti.isEmpty());
    }
  }
  {
    auto& s = FServer.State<TFakeTilastoState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // One request for each count line. The raw bytes below start with the length 7 of OppHenk, and
    // 6 is the length of the condition K5="2" with its quotes.
    ASSERT_EQ(s.Pyynnot.size(), 2u);
    // The name, the condition, then the card of the asked numbers.
    EXPECT_TRUE(s.Pyynnot[1].Raaka.startsWith(fakeserver::Int32Le(7) + "OppHenk" + fakeserver::Int16Le(6) +
                                              "K5=\"2\""))
        << s.Pyynnot[1].Raaka.toHex().toStdString();
    EXPECT_EQ(s.Pyynnot[1].HakuRivi, QStringLiteral("K5=\"2\""));
    EXPECT_EQ(s.Pyynnot[0].Kortit, (QList<int32_t>{5, 6, 7}));
  }

  TTulostusGrid* m = FTaulu.MainGrid();
  ASSERT_TRUE(m);
  // Numbers from 5 in steps of 10; the three-line value pushes the next
  // card three rows down; the server's row break one row.
  EXPECT_EQ(Teksti(m, 0, 1), QStringLiteral("5"));
  // Column 0 of the grid is the margin and column 1 the row number, so the server's column 0 is
  // printed in column 2. Three fields thus give the five columns checked below.
  EXPECT_EQ(Teksti(m, 0, 2), QStringLiteral("Aalto"));
  EXPECT_EQ(Teksti(m, 2, 3), QStringLiteral("Kaisa"));
  EXPECT_EQ(Teksti(m, 3, 1), QStringLiteral("15"));
  EXPECT_EQ(Teksti(m, 3, 2), QStringLiteral("Berg"));
  // Berg's 3.5 and Carlsson's 3,5 end up alike, with a comma and two decimals, while the whole
  // number 7 gets no decimals.
  EXPECT_EQ(Teksti(m, 3, 3), QStringLiteral("3,50"));
  EXPECT_EQ(Teksti(m, 3, 4), QStringLiteral("7"));
  EXPECT_EQ(Teksti(m, 4, 1), QStringLiteral("25"));
  EXPECT_EQ(Teksti(m, 4, 3), QStringLiteral("3,50"));
  // Carlsson starts on row 4 and the break sends the last value to row 5, still in its own column.
  EXPECT_EQ(Teksti(m, 5, 4), QStringLiteral("2B"));
  // The value for a tenth column went nowhere.
  EXPECT_EQ(m->ColCount(), 5);
  // The second card is shaded, the first and third not.
  EXPECT_FALSE(m->FindCell(0, 2, 0)->BackColor() == 0xFFEBCC && !m->FindCell(0, 2, 0)->Transparent());
  // The colour is written with blue first: 0xFFEBCC is the same light blue that the picture tests
  // look for as red CC, green EB and blue FF.
  EXPECT_EQ(m->FindCell(3, 2, 0)->BackColor(), 0xFFEBCC);
  EXPECT_TRUE(m->FindCell(4, 2, 0)->Transparent());
  // A page may break at row 3, where the second card begins, so that a card can stay whole.
  EXPECT_TRUE(m->FindCell(3, 1, 0)->SuggestPageBreak());
  // A margin of 2 cm in every grid.
  for (int i = 0; i < FTaulu.Grids()->Count(); ++i) EXPECT_EQ(FTaulu.GridItem(i)->Column(0)->Width(), 1625);
  // The counts on the last page.
  EXPECT_EQ(Teksti(FTaulu.FooterGrid(), 0, 1), QStringLiteral("Pojat: "));
  EXPECT_EQ(Teksti(FTaulu.FooterGrid(), 0, 2), QStringLiteral("2"));
  EXPECT_EQ(Teksti(FTaulu.FooterGrid(), 1, 2), QStringLiteral("1"));
  // Headings under the two title lines: "Nro" and the columns.
  TTulostusGrid* h = FTaulu.HeaderItem(0);
  // The title ends in a line break here, where no date row follows it. With the date switched on,
  // the next test expects it without one.
  EXPECT_EQ(Teksti(h, 1, 1), QStringLiteral("Oppilaat\r\nKevät 2027\r\n"));
  EXPECT_EQ(Teksti(h, 2, 1), QStringLiteral("Nro"));
  EXPECT_EQ(Teksti(h, 2, 4), QStringLiteral("Luokka"));
  // The row of the column headings in the header grid: the title is in row 1 as there are no page
  // numbers, and with no date row the headings come straight after it.
  EXPECT_EQ(FTaulu.LuetteloHeaderRivi(), 2);
  EXPECT_GT(m->DefaultRowHeight(), 0);
}

TEST_F(ListaTulostajaTest, HeaderRowsClipboardRowsAndAnEmptyReply) {
  struct TTapaus {
    const char* Nimi;
    bool Otsikot;
    bool Paivays;
    bool Sivut;
    TTulostusKohde Kohde;
  };
  // The second case turns the headings off but leaves the date and the page numbers on, and prints
  // to the clipboard. It shows which rows are kept as places even when they have no text.
  const TTapaus tapaukset[] = {{"all", true, true, true, Esikatselu}, {"no headings", false, true, true, Leikekirja}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TListaTulostaja l;
    l.SetKanta(OppHenk());
    Rakenna(l);
    l.TulLista().Otsikot = t.Otsikot;
    l.TulLista().AutoDate = t.Paivays;
    l.TulLista().Sivunumerointi = t.Sivut;
    TTulostusTauluSelkar taulu;
    taulu.SetTulostusKohde(t.Kohde);
    // No cards are given and no reply is set, so what is laid out comes from the report itself.
    l.Asettele(taulu, {});
    TTulostusGrid* h = taulu.HeaderItem(0);
    // Title row 2 (page numbers in row 1), date row 3, headings row 4.
    EXPECT_EQ(taulu.LuetteloHeaderRivi(), 4);
    // Without headings the page number, the date and the column headings are all left out,
    // although the date and the page numbers are still asked for. Their rows remain: the title
    // stays in row 2.
    EXPECT_EQ(h->FindCell(1, 1, 0) != nullptr, t.Otsikot);
    EXPECT_EQ(h->FindCell(3, 1, 0) != nullptr, t.Otsikot);
    EXPECT_EQ(h->FindCell(4, 2, 0) != nullptr, t.Otsikot);
    EXPECT_EQ(Teksti(h, 2, 1), QStringLiteral("Oppilaat\r\nKevät 2027"));
    // The page numbers are marks in the text at this point, since the number of pages is not known
    // while the header is laid out.
    if (t.Otsikot) {
      EXPECT_TRUE(Teksti(h, 1, 1).endsWith(QStringLiteral("###PageNum###/###PageCount###")));
    }
    // A row height is set for paper and the preview. For the clipboard it stays 0.
    EXPECT_EQ(taulu.MainGrid()->DefaultRowHeight() == 0, t.Kohde == Leikekirja);
    // No card: one row with the first number.
    EXPECT_EQ(Teksti(taulu.MainGrid(), 0, 1), QStringLiteral("5"));
    EXPECT_EQ(taulu.MainGrid()->FindCell(1, 1, 0), nullptr);
  }
}


TEST_F(ListaTulostajaTest, APrintedListPageAsItLooks) {
  Rakenna(FLista);
  FLista.LuetFile().FileName = QStringLiteral("Oppilaslista");
  FLista.TulLista().AutoDate = true;
  FLista.TulLista().Sivunumerointi = true;
  std::vector<std::vector<TArvo>> kortit;
  for (int i = 0; i < 30; ++i)
    kortit.push_back({{0, 0, QStringLiteral("Sukunimi %1").arg(i)}, {1, 0, QStringLiteral("Etunimi")}, {2, 0, "1A"}});
  Vastaa(kortit);
  TTestiListaRuutu ruutu;
  // The card numbers run from 100 to 129 and all are checked, so the request must hold thirty
  // cards beginning with 100.
  for (int i = 0; i < 30; ++i) ruutu.Nimet.Rivit.push_back({100 + i, QStringLiteral("Oppilas %1").arg(i), true});
  FLista.SetRekRuutu(&ruutu);
  QImage sivu;
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&sivu](TCustomForm& f) {
    auto& e = dynamic_cast<TEsikatseluForm&>(f);
    e.SetCurrentPage(1);
    e.UpdateTuloste();
    TBitmap b;
    b.Assign(*e.TmpBitMap());
    sivu = b.Image().convertToFormat(QImage::Format_RGB32);
    return static_cast<int>(mrCancel);
  });
  FLista.Tulosta(true);
  // The list window is a local of this test and FLista is not, so the pointer is cleared before
  // the test ends.
  FLista.SetRekRuutu(nullptr);
  ASSERT_FALSE(sivu.isNull());
  sivu.save(testsupport::RenderPath(QStringLiteral("Luettelo.png")));
  // An upright A4 page is 210 mm wide, which at 96 dpi is 210 / 25.4 * 96, or about 794 pixels.
  EXPECT_NEAR(sivu.width(), 794, 4);
  // The checked cards were asked; every other card shaded light blue.
  {
    auto& s = FServer.State<TFakePrntState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    ASSERT_EQ(s.Pyynnot.size(), 1u);
    EXPECT_EQ(s.Pyynnot[0].Kortit.size(), 30);
    EXPECT_EQ(s.Pyynnot[0].Kortit.front(), 100);
  }
  // Counts the shaded pixels down one line of the page, at x = 200. Text that crosses the line
  // takes some of them away, so the limit is a rough one and not an exact count.
  int varjo = 0;
  for (int y = 0; y < sivu.height(); ++y) varjo += sivu.pixel(200, y) == qRgb(0xCC, 0xEB, 0xFF);
  EXPECT_GT(varjo, 100);
}

// Dark pixels count as ink. The light blue of the shaded rows has a grey value of about 227, well
// over 128, so the shading is not taken for text.
bool Muste(QRgb c) { return qGray(c) < 128; }

// A two-word first name fits its column on one line in the preview: the
// column was measured on the device the preview draws on, so its text is
// not wrapped and cut by the row's height. In the shaded row of the second
// student the first names stand on the same line as the surname.
TEST_F(ListaTulostajaTest, AWideNameStaysOnOneLineInThePreview) {
  const QImage sivu = EsikatseltuLista(FLista, 8);
  ASSERT_FALSE(sivu.isNull());
  sivu.save(testsupport::RenderPath(QStringLiteral("Luettelo-nimet.png")));
  const QRgb varjo = qRgb(0xCC, 0xEB, 0xFF);
  int yla = -1, ala = -1;
  // Looks for the first shaded band from the top: yla becomes its first line and ala the first
  // line below it, which also ends the search.
  for (int y = 0; y < sivu.height() && ala < 0; ++y) {
    int varjoja = 0;
    for (int x = 0; x < sivu.width(); ++x) varjoja += sivu.pixel(x, y) == varjo ? 1 : 0;
    // A third of the width is enough, because the margins and the letters are not shaded. A few
    // pixels of the same colour elsewhere don't make a band.
    const bool varjossa = varjoja > sivu.width() / 3;
    if (varjossa && yla < 0) yla = y;
    if (!varjossa && yla >= 0) ala = y;
  }
  ASSERT_GT(yla, 0) << "the second student's shaded row";
  // The ink's columns from the left: the surname, a gap, the first names.
  std::vector<int> ylin(sivu.width(), -1);
  // For each column of pixels the topmost ink inside the band, or -1 where there is none.
  for (int x = 0; x < sivu.width(); ++x)
    for (int y = yla; y < ala && ylin[x] < 0; ++y)
      if (Muste(sivu.pixel(x, y))) ylin[x] = y;
  std::vector<std::pair<int, int>> ajot;  // first x and the topmost ink of each run
  // Starts above the limit of six, so the first column with ink opens a run. Without that the use
  // of ajot.back() below would meet an empty list.
  int aukko = 99;
  for (int x = 0; x < sivu.width(); ++x) {
    if (ylin[x] < 0) {
      ++aukko;
      continue;
    }
    // Six or more blank columns end a run. Smaller gaps, such as those between letters, stay
    // inside it, so a run stands for a whole value and not for a letter.
    if (aukko >= 6) ajot.push_back({x, ylin[x]});
    ajot.back().second = std::min(ajot.back().second, ylin[x]);
    aukko = 0;
  }
  // This list has no row numbers, so the first run from the left is the surname and the second the
  // first names.
  ASSERT_GE(ajot.size(), 2u);
  // Both begin with a capital, so on the same line their tops are level but for a pixel. A wrapped
  // name would start higher than the surname beside it.
  EXPECT_NEAR(ajot[1].second, ajot[0].second, 1) << "the first names wrapped above the surname's line";
  EXPECT_LE(ajot[0].second - yla, (ala - yla) / 2) << "the surname stands in the row";
}

// The title takes the page's width when the list is narrower than it: with
// two columns it is drawn as wide as with eight, where the columns are
// wider than the title.
TEST_F(ListaTulostajaTest, ANarrowListsTitleIsDrawnWhole) {
  // The distance from the leftmost to the rightmost ink in the top 60 lines, where the title is. A
  // blank strip gives a negative number, which the check against 100 catches before two empty
  // pictures could pass as equal.
  const auto leveys = [](const QImage& Sivu) {
    int vasen = Sivu.width(), oikea = -1;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < Sivu.width(); ++x)
        if (Muste(Sivu.pixel(x, y))) {
          vasen = std::min(vasen, x);
          oikea = std::max(oikea, x);
        }
    return oikea - vasen;
  };
  const QImage kapea = EsikatseltuLista(FLista, 2);
  kapea.save(testsupport::RenderPath(QStringLiteral("Luettelo-otsikko.png")));
  // The same object is used again, and the eight columns would otherwise be added after the two it
  // already has.
  FLista.ClearTulLista();
  const QImage levea = EsikatseltuLista(FLista, 8);
  ASSERT_GT(leveys(levea), 100);
  EXPECT_EQ(leveys(kapea), leveys(levea));
}

}  // namespace luettelotulostetest

// ---- the window

namespace luettelotulostetest {

// Adds the report window with a list window of three names behind it, two of them checked. The
// registers and the field definitions are reached through global pointers, which SetUp sets and
// TearDown clears.
class LuetteloIkkunaTest : public LuetteloTulosteTest {
 protected:
  void SetUp() override {
    LuetteloTulosteTest::SetUp();
    savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups"});
    // The group's card is replaced by one that holds rights, and the rights were already read in
    // the base SetUp, so they have to be read again.
    FStore->Put("groups", 5, {{2, "Opettajat"}, {1000, FakeRegistryTulostusOikeudet("opphenk", {11, 12, 13, 40})}});
    FTalk->Oikeudet()->ReadOikeudet();
    SetClientKannat(&FKannat);
    SetSelkarKentat(&FKentat);
    // Builds the register's field definitions: card 0 holds in its field 1 a nested card, where
    // the number is the field's and the value its definition. It must be in the store before the
    // window asks for the fields.
    TRekKorttiBase maar;
    for (const auto& [n, nimi] : {std::pair{2, "Sukunimi"}, std::pair{3, "Etunimet"}}) {
      TKenttaMaaritys m;
      m.SetNimi(QString::fromLatin1(nimi));
      maar.Add(n, m.Maaritys());
    }
    FStore->Put("OppHenk", 0, {{1, maar.Data()}});
    FRek = std::make_unique<TRekRuutu>(nullptr);
    FRek->SetRekNimi(QStringLiteral("OppHenk"));
    FRuutu = std::make_unique<TTestiListaRuutu>();
    // The list window must know its register before it is given to the report window below.
    FRuutu->SetRekisteri(FRek.get());
    for (int32_t n : {5, 6, 7})
      FRuutu->Nimet.Rivit.push_back({n, QStringLiteral("Oppilas %1").arg(n), n != 6});
    FIkkuna = std::make_unique<TLuetteloTul>();
    FIkkuna->SetRekRuutu(FRuutu.get());
  }
  // Undone in the opposite order to SetUp. The report window points to the list window and that
  // one to the register, so each goes before what it points to. The global pointers are cleared
  // while the fixture's members they refer to still exist.
  void TearDown() override {
    FIkkuna.reset();
    FRuutu->SetRekisteri(nullptr);
    FRuutu.reset();
    FRek.reset();
    SetSelkarKentat(nullptr);
    SetClientKannat(nullptr);
    LuetteloTulosteTest::TearDown();
  }
  std::unique_ptr<TRekRuutu> FRek;
  std::unique_ptr<TTestiListaRuutu> FRuutu;
  std::unique_ptr<TLuetteloTul> FIkkuna;
  TSelkarKentat FKentat;
};

TEST_F(LuetteloIkkunaTest, TheWindowAsItLooksAndItsUnsavedChanges) {
  TLuetteloTul& w = *FIkkuna;
  w.Show();
  EXPECT_EQ(w.Caption(), QStringLiteral("Luettelotulostus"));
  EXPECT_EQ(w.ClientWidth(), 724);
  // The groups side by side, none over another, all inside the window.
  const TWinControl* ryhmat[] = {w.FOtsikkoBox, w.FTulTiedotBox, w.FAsetuksetBox, w.FTulMuotBox};
  // The limits are checked for each group against the window, and the three lines after the loop
  // check the neighbours against each other, so a group that has grown is noticed in either way.
  for (const TWinControl* r : ryhmat) {
    EXPECT_LE(r->Left() + r->Width(), w.ClientWidth());
    EXPECT_LE(r->Top() + r->Height(), w.ClientHeight());
  }
  EXPECT_LE(w.FOtsikkoBox->Top() + w.FOtsikkoBox->Height(), w.FTulTiedotBox->Top());
  EXPECT_LE(w.FAsetuksetBox->Top() + w.FAsetuksetBox->Height(), w.FTulMuotBox->Top());
  EXPECT_LE(w.FOtsikkoBox->Left() + w.FOtsikkoBox->Width(), w.FKentat->Left());
  EXPECT_EQ(w.FOtsikkoFontti->Left(), 8);
  EXPECT_EQ(w.FOtsikkoKoko->Left(), 145);
  EXPECT_EQ(w.FOtsikkoFontti->Top(), 132);
  const QImage kuva = w.Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(QStringLiteral("LuetteloTul.png")));
  EXPECT_EQ(kuva.width(), 724);

  // Defaults are no change; the list font's italic box is.
  EXPECT_TRUE(w.CheckMuutosTallennus());
  // No message was expected for the check just above, so a question there would already have
  // failed the test.
  w.FTulKursivCheck->SetChecked(true);
  // Answering No drops the change and lets the clearing go on. The box is then unchecked, and the
  // cleared state counts as unchanged, so the second check asks nothing.
  Script.ExpectMessage(QStringLiteral("Tallennetaanko luettelotulosteeseen tehdyt muutokset?"), IDNO);
  w.TyhjennaClick();
  EXPECT_FALSE(w.FTulKursivCheck->Checked());
  EXPECT_TRUE(w.CheckMuutosTallennus());
  w.Close();
}

// The handlers for leaving an edit are called directly, without moving the focus, so each
// correction is tested apart from the keyboard.
TEST_F(LuetteloIkkunaTest, EditsAreCorrectedAsTheyAreLeftAndTitlesLoseTheirQuotes) {
  TLuetteloTul& w = *FIkkuna;
  struct TTapaus {
    TEdit* Edit;
    const char* Annettu;
    const char* Jalkeen;
    std::function<void()> Poistu;
  };
  // The title size is held between 8 and 100: 120 becomes 100 and 5 becomes 8. A margin of -2
  // becomes 2, and a row spacing that is no number becomes 1.
  const TTapaus tapaukset[] = {
      {w.FOtsikkoKoko, "120", "100", [&w] { w.AsetaOtsikkoFontti(); }},
      {w.FOtsikkoKoko, "5", "8", [&w] { w.AsetaOtsikkoFontti(); }},
      {w.FMarginaaliEdit, "-2", "2", [&w] { w.MarginaaliExit(); }},
      {w.FRiviValiEdit, "x", "1", [&w] { w.RiviValiExit(); }},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Annettu);
    t.Edit->SetText(QString::fromLatin1(t.Annettu));
    t.Poistu();
    EXPECT_EQ(t.Edit->Text(), QString::fromLatin1(t.Jalkeen));
  }
  // Read back without leaving the edit: the default spacing.
  w.FRiviValiEdit->SetText(QStringLiteral("x"));
  // Single quotes delimit the parts of a definition line, so one inside the title would end it
  // early. They are turned into double quotes when the window is read.
  w.FHeaderTextMemo->Lines()->Add(QStringLiteral("Luokan 'A' oppilaat"));
  w.LueKontrollit();
  EXPECT_EQ(w.ListaTulostaja()->TulLista().Rivivali, 15);
  EXPECT_EQ(w.ListaTulostaja()->TulLista().Header, QStringList{QStringLiteral("Luokan \"A\" oppilaat")});
  // Puts the definition text together from the list, which LueKontrollit has just filled from the
  // window. The order matters: before the reading the title would be the old one.
  w.ListaTulostaja()->KokoaMaaritys();
  EXPECT_EQ(w.ListaTulostaja()->LuetFile().Header, QStringLiteral("Title 'Luokan \"A\" oppilaat'"));

  // A field of the tree, and one reached through a link field: columns
  // with the field's code and the chain.
  TQuorNodes* nodet = w.FKentat->Items();
  // The tree is emptied first, so the nodes made here are the ones there are and the captions
  // don't depend on the register.
  nodet->Clear();
  TQuorNode* ryhma = nodet->AddNode(nullptr, QStringLiteral("Perustiedot"), Child);
  ryhma->SetData(0);
  TQuorNode* suku = nodet->AddNode(ryhma, QStringLiteral("Sukunimi"), Child);
  suku->SetData(2);
  TQuorNode* luokka = nodet->AddNode(ryhma, QStringLiteral("Luokka"), Child);
  luokka->SetData(8);
  TQuorNode* nimi = nodet->AddNode(luokka, QStringLiteral("Nimi"), Child);
  nimi->SetData(2);
  // Four nodes are chosen but two columns come of it. The page node has number 0 and is no field,
  // and Luokka is a link with fields of its own under it, so it isn't added itself.
  for (TQuorNode* n : {ryhma, suku, luokka, nimi}) w.KenttaValittu(n);
  const auto& sarakkeet = w.ListaTulostaja()->TulLista().DataLista;
  ASSERT_EQ(sarakkeet.size(), 2u);
  EXPECT_EQ(sarakkeet[0]->Code, QStringLiteral("K2"));
  // The caption and the code are gathered along the way down from the link field: Luokka (8) and
  // Nimi (2) give Luokka->Nimi and K8^K2. The page above them is in neither.
  EXPECT_EQ(sarakkeet[1]->Header, QStringLiteral("Luokka->Nimi"));
  EXPECT_EQ(sarakkeet[1]->Code, QStringLiteral("K8^K2"));
  EXPECT_EQ(w.FTulKentat->Items()->Get(1), QStringLiteral("Luokka->Nimi"));
}

// A field double-clicked in the tree of fields is one column: the first
// click adds it, the second press is the double click.
TEST_F(LuetteloIkkunaTest, ADoubleClickedFieldIsAddedOnce) {
  TLuetteloTul& w = *FIkkuna;
  w.Show();
  TQuorNodes* nodet = w.FKentat->Items();
  nodet->Clear();
  TQuorNode* ryhma = nodet->AddNode(nullptr, QStringLiteral("Perustiedot"), Child);
  ryhma->SetData(0);
  TQuorNode* suku = nodet->AddNode(ryhma, QStringLiteral("Sukunimi"), Child);
  suku->SetData(2);
  ryhma->CollapseNode(true, false);
  // The tree is painted and waiting events are handled before the search, so that the nodes are
  // where the user would see them.
  w.FKentat->PaintNow();
  Application->ProcessMessages();
  // The point of the field's caption, as the tree finds it.
  QPoint kohta(-1, -1);
  // Tries the points one by one until the tree names the wanted node. The border is taken off
  // because NodeAtXY counts from inside it, while the click is given in the widget's own
  // coordinates. Three pixels more bring the click off the very edge.
  for (int y = 0; y < w.FKentat->Height() && kohta.x() < 0; ++y)
    for (int x = 0; x < w.FKentat->Width() && kohta.x() < 0; ++x)
      if (w.FKentat->NodeAtXY(x - w.FKentat->BorderWidth, y - w.FKentat->BorderWidth) == suku) kohta = QPoint(x + 3, y + 3);
  ASSERT_GE(kohta.x(), 0) << "the field is not shown";
  realinput::DoubleClick(w.FKentat->Widget(), kohta);
  // A double click also brings the first press, so adding the field on both events would give two
  // columns.
  ASSERT_EQ(w.ListaTulostaja()->TulLista().DataLista.size(), 1u);
  EXPECT_EQ(w.FTulKentat->Count(), 1);
  EXPECT_EQ(w.FTulKentat->Items()->Get(0), QStringLiteral("Sukunimi"));
  w.Close();
}

// Escape closes the window, shown modally as the register window shows
// it, as its close box does.
TEST_F(LuetteloIkkunaTest, EscapeClosesTheWindow) {
  TLuetteloTul& w = *FIkkuna;
  int tulos = mrNone;
  Script.ExpectModal(QStringLiteral("Luettelotulostus"), [&](TCustomForm& F) {
    // The key goes to the control that has the focus, as it would from the keyboard, and to the
    // window itself if none has it.
    TWinControl* kohde = F.ActiveControl();
    realinput::Key(kohde ? kohde->Widget() : F.Widget(), Qt::Key_Escape);
    tulos = F.ModalResult();
    // If Escape did nothing, the window is closed anyway, so that a failure is reported by the
    // check below and the test does not hang in ShowModal.
    return tulos != mrNone ? tulos : static_cast<int>(mrCancel);
  });
  w.ShowModal();
  EXPECT_EQ(tulos, mrCancel) << "Escape left the window open";
}

TEST_F(LuetteloIkkunaTest, DroppedFilesOfLongPathsAndCapitalEndingsAreImported) {
  TLuetteloTul& w = *FIkkuna;
  w.Show();
  // A path of over 300 characters.
  QString kansio = FKansio;
  while (kansio.size() < 280) kansio += QStringLiteral("hyvin_pitka_kansion_nimi_") + QString::number(kansio.size()) + u'/';
  ASSERT_TRUE(QDir().mkpath(kansio));
  const QByteArray runko = (QStringLiteral("\r\n") + kOppilaslista + QStringLiteral("\r\n")).toUtf8();
  const QString pitka = kansio + QStringLiteral("Oppilaslista.LTUL");
  testsupport::WriteFile(pitka, "VADEZAD6_LUETTELOTULOSTE\r\nDATABASE OppHenk\r\nPitkä polku" + runko);
  // The folder grows by whole pieces, so its length depends on where the temporary folder is. This
  // check makes sure that the path really is as long as the test needs.
  ASSERT_GE(pitka.size(), 300);
  // The contents are those of a proper report, so it can be turned down for its ending alone.
  const QString muu = Kirjoita(QStringLiteral("muu.txt"), "VADEZAD6_LUETTELOTULOSTE\r\nDATABASE OppHenk\r\nMuu" + runko);
  SendDropFiles(&w, {pitka, muu}, 10, 10);
  // Two files were dropped and one card was written. The capital ending LTUL is accepted like the
  // small one.
  ASSERT_EQ(Kirjoitukset().size(), 1u);
  EXPECT_EQ(Kirjoitukset()[0].at(2), "Pitkä polku");
  EXPECT_TRUE(w.Caption().endsWith(QStringLiteral("[Pitkä polku]"))) << w.Caption().toStdString();
  EXPECT_EQ(w.FTulKentat->Count(), 3);
  w.Close();
}


// "Kopioi tiedostoon...": several reports go into the chosen folder under
// their own names, whatever name was typed; one goes into the typed file.
// Renaming to the same name or to blanks changes nothing.
TEST_F(LuetteloIkkunaTest, ExportedReportsTakeTheirOwnNamesAndARenameNeedsANewName) {
  TLuetteloTul& w = *FIkkuna;
  Luettelo(1, QStringLiteral("Lista A"));
  Luettelo(2, QStringLiteral("Lista B"));
  // The colon and the slash can't stay in the name of a file. They are left out when the file is
  // named after the report, so this one becomes "Lista C 9B.ltul".
  Luettelo(3, QStringLiteral("Lista C: 9/B"));
  w.Show();
  auto valitse = [this](std::vector<int32_t> Numerot) {
    Script.ExpectModal(QStringLiteral("Valitse kopioitava tuloste"), [Numerot](TCustomForm& Form) {
      auto& p = dynamic_cast<TPickOne&>(Form);
      TNumListBox* l = p.ValLista()->ValLista();
      for (int i = 0; i < l->Count(); ++i)
        if (std::find(Numerot.begin(), Numerot.end(), l->GetNum(i)) != Numerot.end()) {
          // Each wanted row is first clicked as a user would do it, with its handler run.
          // SelectItem then marks all of them, so that the last click is not the only one left.
          l->SetItemIndex(i);
          l->OnClick(l);
        }
      for (int32_t n : Numerot) l->SelectItem(n);
      p.Ok->Click();
      return p.ModalResult();
    });
  };
  const QString kolme = FKansio + QStringLiteral("kolme/");
  ASSERT_TRUE(QDir().mkpath(kolme));
  valitse({1, 2, 3});
  // With several reports the folder of this path is used and the typed name is not: no
  // kirjoitettu.ltul may appear among the files.
  Script.ExpectSaveFile(QStringLiteral("Kopioi tuloste tiedostoon"), kolme + QStringLiteral("kirjoitettu.ltul"));
  w.TiedostoonClick();
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  QStringList tiedostot = QDir(kolme).entryList(QDir::Files);
  // Sorted here so that the comparison doesn't depend on the order in which the folder lists its
  // files.
  tiedostot.sort();
  EXPECT_EQ(tiedostot, (QStringList{QStringLiteral("Lista A.ltul"), QStringLiteral("Lista B.ltul"),
                                    QStringLiteral("Lista C 9B.ltul")}));
  EXPECT_TRUE(LueTavut(kolme + QStringLiteral("Lista B.ltul"))
                  .startsWith("\xEF\xBB\xBFVADEZAD6_LUETTELOTULOSTE\r\nDATABASE OppHenk\r\nLista B\r\n"));

  const QString yksi = FKansio + QStringLiteral("yksi/");
  ASSERT_TRUE(QDir().mkpath(yksi));
  valitse({2});
  Script.ExpectSaveFile(QStringLiteral("Kopioi tuloste tiedostoon"), yksi + QStringLiteral("oma.ltul"));
  w.TiedostoonClick();
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  // With one report the typed name decides. The report's own name, Lista B, is still found inside
  // the file.
  EXPECT_EQ(QDir(yksi).entryList(QDir::Files), QStringList{QStringLiteral("oma.ltul")});
  EXPECT_TRUE(LueTavut(yksi + QStringLiteral("oma.ltul")).contains("\r\nLista B\r\n"));

  // The name is set directly in the object, so the window has to be told to show it. The caption
  // taken here is what the renames below must leave alone.
  w.ListaTulostaja()->LuetFile().FileName = QStringLiteral("Lista A");
  w.NaytaTulosteenNimi();
  const QString otsikko = w.Caption();
  // The last one differs from the present name by blanks at the end, so the blanks must go before
  // the names are compared.
  for (const char* annettu : {"Lista A", "   ", "Lista A  "}) {
    SCOPED_TRACE(annettu);
    Script.ExpectInput(QStringLiteral("Nimeä tuloste uudelleen"), QString::fromLatin1(annettu));
    w.MuutaNimiClick();
    EXPECT_EQ(w.ListaTulostaja()->LuetFile().FileName, QStringLiteral("Lista A"));
    EXPECT_EQ(w.Caption(), otsikko);
  }
  Script.ExpectInput(QStringLiteral("Nimeä tuloste uudelleen"), QStringLiteral("Lista D  "));
  w.MuutaNimiClick();
  EXPECT_EQ(w.ListaTulostaja()->LuetFile().FileName, QStringLiteral("Lista D"));
  // The new name is taken without its blanks, and the star shows that the report now differs from
  // what is stored. An imported report is shown without a star.
  EXPECT_TRUE(w.Caption().endsWith(QStringLiteral("[Lista D]*"))) << w.Caption().toStdString();
  w.Close();
}

// "Kirjoitin": the dialog opens on the printer in use with the report's
// orientation; the choice turns the report, and another printer is
// measured afresh.
TEST_F(LuetteloIkkunaTest, ThePrinterSettingsTurnTheReportAndMeasureAnotherPrinterAfresh) {
  // Two printers that write to files, with different resolutions, so that the resolution tells
  // which of them was measured. The global printer is freed and made anew because the one at hand
  // was made for the earlier printer.
  auto* tulostin = new TPrinter();
  tulostin->AddFilePrinter(QStringLiteral("Kanslia"), FKansio + QStringLiteral("a.pdf"), 300);
  tulostin->AddFilePrinter(QStringLiteral("Opettajat"), FKansio + QStringLiteral("b.pdf"), 600);
  SetPrinter(tulostin);
  FreeGlobalPrinter();
  CreateGlobalPrinter();
  ASSERT_TRUE(GlobalPrinter->PrinterExists);
  // 600 is the resolution of Opettajat, so the printer added last is the one in use when the
  // dialog opens.
  ASSERT_EQ(GlobalPrinter->PaperResolution(), 600);
  TLuetteloTul& w = *FIkkuna;
  // The report and the printer stand different ways, so the dialog shows whose orientation it was
  // given.
  w.ListaTulostaja()->TulOrientation = vpoPortrait;
  GlobalPrinter->SetOrientation(vpoLandscape);

  // Cancelled: the printer keeps the report's orientation.
  Script.ExpectPrint(true, [](TPrintRequest& r) {
    EXPECT_EQ(r.PrinterName, QStringLiteral("Opettajat"));
    EXPECT_FALSE(r.Landscape);
    return false;
  });
  w.PrtAsetuksetClick();
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait);
  EXPECT_EQ(w.ListaTulostaja()->TulOrientation, vpoPortrait);

  // Returning true accepts what the handler put into the request: the other printer and the paper
  // turned.
  Script.ExpectPrint(true, [](TPrintRequest& r) {
    r.PrinterName = QStringLiteral("Kanslia");
    r.Landscape = true;
    return true;
  });
  w.PrtAsetuksetClick();
  EXPECT_EQ(Printer()->Printers()->Strings(Printer()->PrinterIndex()), QStringLiteral("Kanslia"));
  EXPECT_EQ(w.ListaTulostaja()->TulOrientation, vpoLandscape);
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoLandscape) << "the printer keeps it";
  // 300 belongs to Kanslia. A global printer that kept the old 600 would lay out the report in the
  // wrong scale.
  EXPECT_EQ(GlobalPrinter->PaperResolution(), 300);

  // The global printer goes first, as it was made for the printers of this test. A new one is made
  // at the end, so the rest of the fixture finds a global printer as it did before.
  FreeGlobalPrinter();
  SetPrinter(nullptr);
  CreateGlobalPrinter();
}

// Without a printer "Kirjoitin" does nothing: no dialog, no message, the
// report keeps its orientation.
TEST_F(LuetteloIkkunaTest, ThePrinterSettingsWithoutAPrinterDoNothing) {
  ASSERT_TRUE(GlobalPrinter);
  // The test has a meaning only on a machine where no printer is found, so this is a condition and
  // not a result.
  ASSERT_FALSE(GlobalPrinter->PrinterExists);
  TLuetteloTul& w = *FIkkuna;
  w.Show();
  w.ListaTulostaja()->TulOrientation = vpoLandscape;
  ASSERT_TRUE(syote::ValitseValikosta(&w, QStringLiteral("Asetukset"), QStringLiteral("Kirjoitin")));
  // Handles whatever the menu choice left waiting, so that a dialog opened later would still be
  // seen in the log.
  Application->ProcessMessages();
  EXPECT_TRUE(Script.Log().isEmpty()) << Script.Log().join(u'\n').toStdString();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(w.ListaTulostaja()->TulOrientation, vpoLandscape);
  w.Close();
}

// A title size typed over with no number and not yet left: choosing
// "Tallenna nimellä" stops at the conversion error; nothing is asked or saved.
TEST_F(LuetteloIkkunaTest, ATitleSizeThatIsNoNumberStopsTheActionWithTheConversionError) {
  TLuetteloTul& w = *FIkkuna;
  w.Show();
  // The text is typed and the focus stays in the edit, so the handler that corrects the size has
  // not run when the menu is used.
  syote::Kirjoita(w.FOtsikkoKoko, QStringLiteral("x"));
  ASSERT_EQ(w.FOtsikkoKoko->Text(), QStringLiteral("x"));
  Script.ExpectMessage(QStringLiteral("'x' is not a valid integer value"), IDOK);
  ASSERT_TRUE(syote::ValitseValikosta(&w, QStringLiteral("Toiminnot"), QStringLiteral("Tallenna nimellä")));
  Application->ProcessMessages();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // The conversion error came before the question about the name, so nothing reached the server.
  // Had that question opened, it would have been a dialog the script does not expect.
  EXPECT_TRUE(Kirjoitukset().empty());
  EXPECT_EQ(w.FOtsikkoKoko->Text(), QStringLiteral("x")) << "the edit was not left";
  w.Close();
}

TEST_F(LuetteloIkkunaTest, TheRegisterWindowKeepsOneListWindowAndPrintsItsNameList) {
  // The register window is made with the list window as its owner, and the report window is later
  // found among the components of the same list window.
  TRekRuutu ohjain(FRuutu.get());
  ohjain.SetRekNimi(QStringLiteral("OppHenk"));
  TRekAliIkkuna muu;
  muu.Luokka = QStringLiteral("TJakaumaForm");
  // A request for another kind of window is answered with false and opens nothing, so it is left
  // for others to handle.
  EXPECT_FALSE(AvaaLuetteloTulostus(ohjain, muu));
  // The name list in the window's sort order: one column, printed at once.
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    // The printing is cancelled in its first dialog: the test is about the column the window was
    // given and not about a page.
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Hylkaa);
    return static_cast<int>(mrCancel);
  });
  TRekAliIkkuna nimet;
  nimet.Luokka = QStringLiteral("TLuetteloTul");
  nimet.HakuRivi = QStringLiteral("K2&K3");
  nimet.Caption = QStringLiteral("Sukunimi, Etunimet");
  // With this tag the report is printed straight away and its window stays hidden. The request
  // further down leaves it out, and there the window is shown.
  nimet.Tag = 1;
  ASSERT_TRUE(AvaaLuetteloTulostus(ohjain, nimet));
  // Collects the report windows the list window owns. It is asked again after the second opening,
  // to see that no other one was made.
  auto pidetyt = [&] {
    std::vector<TLuetteloTul*> l;
    for (int i = 0; i < FRuutu->ComponentCount(); ++i)
      if (auto* w = dynamic_cast<TLuetteloTul*>(FRuutu->Components(i))) l.push_back(w);
    return l;
  };
  ASSERT_EQ(pidetyt().size(), 1u);
  TLuetteloTul* w = pidetyt()[0];
  ASSERT_EQ(w->ListaTulostaja()->TulLista().DataLista.size(), 1u);
  EXPECT_EQ(w->ListaTulostaja()->TulLista().DataLista[0]->Code, QStringLiteral("K2&K3"));
  EXPECT_EQ(w->FTulKentat->Items()->Get(0), QStringLiteral("Sukunimi, Etunimet"));
  EXPECT_FALSE(w->Visible());
  // "Luettelotulostus" shows the same window again, one of the register
  // window's own: while it is up the window menu offers the window.
  EXPECT_EQ(FRuutu->PopupForms(), (std::vector<TCustomForm*>{w}));
  // While the report window is shown modally, the list window must count it among its own open
  // windows. This can be checked only from inside the handler.
  Script.ExpectModal(QStringLiteral("LuetteloTul"), [this](TCustomForm&) {
    EXPECT_TRUE(FRuutu->EnabledPopupForms());
    return static_cast<int>(mrCancel);
  });
  TRekAliIkkuna avaa;
  avaa.Luokka = QStringLiteral("TLuetteloTul");
  ASSERT_TRUE(AvaaLuetteloTulostus(ohjain, avaa));
  EXPECT_EQ(pidetyt().size(), 1u);
  // The column made for the name list is still there, so it was the same window with its contents
  // that came up again.
  EXPECT_EQ(w->FTulKentat->Count(), 1);
}

}  // namespace luettelotulostetest

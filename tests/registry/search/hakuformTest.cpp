/*
 * Checks how a THaku record is saved, read, marked, deleted and carried through files, by looking
 * at both the requests sent and the cards left on a fake server. Saved data goes from H into a
 * SAVK request, which Tallennettu decodes, and into FStore, from which Kortti reads a card back.
 * Tests that put cards in FStore first call HakuRekisteri, which lists the registers and binds H;
 * those that call H.Init directly cover a register that does not exist yet. Expected message boxes
 * are queued in Script, and TearDown fails the test if one is left over.
 */
#include "registry/search/hakuform.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Interaction.h"
#include "record/multi.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryArkisto.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

namespace {

using TKentat = std::map<int32_t, QByteArray>;

class TallennettuHakuTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    Tekija = &TFakeRegisterMaker::Install(FServer);
    fakesearch::Install(FServer, *FStore);
    // The current register list is remembered before it is replaced by the fixture's own, so that
    // TearDown can put it back.
    FEdKannat = ClientKannat();
    SetClientKannat(&FKannat);
    FTalk->Oikeudet()->SetAsetusIdHaut(1);
  }
  void TearDown() override {
    // Restored first, so the client's list no longer points to FKannat when the fixture is taken
    // down. The base class goes last because the steps before it still use the fixture.
    SetClientKannat(FEdKannat);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  // The register list with the saved-search register, and H bound to it.
  void HakuRekisteri() {
    savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.hku", "Kurssit.hku"});
    H.Init(QStringLiteral("OppHenk"));
  }
  // Reads the card straight from the store, past H, so it shows what was really written. A field
  // the card lacks is missing from the map, which the tests check with count().
  TKentat Kortti(int32_t Numero) {
    TKentat r;
    for (const auto& f : fakeserver::ParseCardFields(FStore->CardBytes(QStringLiteral("OppHenk.hku"), Numero)))
      r[f.first] = f.second;
    return r;
  }
  // The card of the last "SAVK" and the number it was sent under.
  TKentat Tallennettu(int32_t* Numero = nullptr) {
    const auto r = FServer.RequestsFor("SAVK");
    // With no save sent the result is empty and *Numero keeps the value the caller gave it.
    if (r.empty()) return {};
    // The reader moves forward with each read, so the order here is the order in the request:
    // register name, card number, then the card's fields.
    fakeserver::TFakeReader l{r.back().Payload};
    EXPECT_EQ(fakeserver::DecodeText(l.Len32()), QStringLiteral("OppHenk.hku"));
    const int32_t n = l.Int();
    if (Numero) *Numero = n;
    TKentat k;
    for (const auto& f : fakeserver::ParseCardFields(l.Len32())) k[f.first] = f.second;
    return k;
  }
  // Writes the bytes as given into a new temporary folder, so files of the same name from
  // different calls do not meet.
  QString Tiedosto(const char* Nimi, const QByteArray& Sisalto) {
    const QString t = testsupport::NewTempFolder(QStringLiteral("hku")) + QString::fromLatin1(Nimi);
    testsupport::WriteFile(t, Sisalto);
    return t;
  }

  TFakeRegisterMaker* Tekija = nullptr;
  TClientKannat* FEdKannat = nullptr;
  TInteractionScript Script;
  THaku H;
};

TEST_F(TallennettuHakuTest, SavingMakesTheRegisterAndASecondSaveOverwrites) {
  H.Init(QStringLiteral("OppHenk"));
  // The register is not there yet, so H has nothing to bind to; the first Save has to make it.
  EXPECT_EQ(H.HakuKanta(), nullptr);
  H.Clear();
  H.Nimi = QStringLiteral("Äidinkieli");
  H.SetHakuRivi(QStringLiteral("K2=\"Ö\""));
  EXPECT_EQ(H.Save(), 1);
  EXPECT_EQ(Tekija->Made(), QStringList{"OppHenk.hku"});
  const auto crek = FServer.RequestsFor("CREK");
  ASSERT_EQ(crek.size(), 1u);
  fakeserver::TFakeReader c{crek[0].Payload};
  EXPECT_EQ(fakeserver::DecodeText(c.Len16()), QStringLiteral("OppHenk.hku"));
  EXPECT_EQ(fakeserver::DecodeText(c.Len16()), QStringLiteral("OppHenk.hku"));
  EXPECT_EQ(c.Int(), 10);
  int32_t numero = 0;
  // Texts as UTF-8, the school as a one-byte link, no default, group or info.
  EXPECT_EQ(Tallennettu(&numero), (TKentat{{2, QStringLiteral("Äidinkieli").toUtf8()},
                                           {3, QStringLiteral("K2=\"Ö\"").toUtf8()},
                                           {15, QByteArray("\x01")},
                                           {50, "1"},
                                           {52, "1"}}));
  // A new record is sent under -1, and Save returns the number the card got. The second save goes
  // out under that number, 1, and so replaces the card.
  EXPECT_EQ(numero, -1);
  EXPECT_EQ(H.ExOletus(), 0);
  H.Nimi = QStringLiteral("Toinen");
  H.Tyyppi = THakuTyyppi::Luettelo;
  H.KaikkiKoulut = true;
  // Needs two bytes as a link: 300 = 1 * 256 + 44, sent low byte first as 2c 01.
  H.Ryhma = 300;
  H.NakyyHoplossa = true;
  H.SetArkistoMoodi(2);
  H.SetHakuTyypit(TTextMulti::ToMulti({QStringLiteral("a")}));
  EXPECT_EQ(H.Save(), 1);
  EXPECT_EQ(Tallennettu(&numero), (TKentat{{2, "Toinen"},
                                           {3, QStringLiteral("K2=\"Ö\"").toUtf8()},
                                           {15, QByteArray("\x01")},
                                           {20, "1"},
                                           {21, QByteArray("\x2c\x01", 2)},
                                           {50, "2"},
                                           {51, "1"},
                                           {52, "2"},
                                           {70, TTextMulti::ToMulti({QStringLiteral("a")})}}));
  EXPECT_EQ(numero, 1);
  // Still one card, and the register was made only once, although Save ran twice.
  EXPECT_EQ(FStore->Count(QStringLiteral("OppHenk.hku")), 1);
  EXPECT_EQ(Tekija->Made().size(), 1);
}

TEST_F(TallennettuHakuTest, ARegisterThatCannotBeMadeSavesNothing) {
  // Must be set before Save, which is what tries to make the register.
  Tekija->Refuse(true);
  Script.ExpectMessage(QStringLiteral("Haun tallentaminen epäonnistui!"), IDOK);
  H.Init(QStringLiteral("OppHenk"));
  H.Clear();
  H.Nimi = QStringLiteral("Haku");
  // A failed save returns -1, and the empty SAVK list shows that it stops before sending the card.
  EXPECT_EQ(H.Save(), -1);
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Tallennus epäonnistui!"));
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
}

TEST_F(TallennettuHakuTest, SavingKeepsTheFieldsTheRecordDoesNotHold) {
  HakuRekisteri();
  FStore->Put("OppHenk.hku", 4, {{1, "1"}, {2, "Vanha"}, {3, "K1=1"}, {15, "\x01"}, {50, "1"}, {99, "muu"}});
  H.Read(4);
  H.Nimi = QStringLiteral("Uusi");
  EXPECT_EQ(H.Save(), 4);
  // Field 99, which H does not know, survives because the save builds on the stored card. Field 52
  // was not on the card and is added with the default mode 1.
  EXPECT_EQ(Kortti(4), (TKentat{{1, "1"}, {2, "Uusi"}, {3, "K1=1"}, {15, "\x01"}, {50, "1"}, {52, "1"}, {99, "muu"}}));
}

TEST_F(TallennettuHakuTest, TheDefaultMarkMovesWithinASchoolAndKind) {
  HakuRekisteri();
  // Card 1 is the default of school 1 and kind "1". Card 3 differs from it in kind and card 5 in
  // school, so both must keep their marks when card 2 takes over.
  FStore->Put("OppHenk.hku", 1, {{2, "A"}, {10, "1"}, {15, "\x01"}, {50, "1"}});
  // Has no field 50 and still takes the mark from card 1, so a card without a kind counts among
  // the "1" cards here.
  FStore->Put("OppHenk.hku", 2, {{2, "B"}, {15, "\x01"}});
  FStore->Put("OppHenk.hku", 3, {{2, "C"}, {10, "1"}, {15, "\x01"}, {50, "2"}});
  FStore->Put("OppHenk.hku", 5, {{2, "D"}, {10, "1"}, {15, "\x02"}, {50, "1"}});
  H.Read(2);
  EXPECT_FALSE(H.ReadOnly);
  H.SetOletus(true);
  // ExOletus gives the number of the card that held the mark before. The cards change at once,
  // without a Save.
  EXPECT_EQ(H.ExOletus(), 1);
  EXPECT_TRUE(H.Oletus());
  EXPECT_EQ(Kortti(1).count(10), 0u);
  EXPECT_EQ(Kortti(2).at(10), QByteArray("1"));
  EXPECT_EQ(Kortti(3).at(10), QByteArray("1"));
  EXPECT_EQ(Kortti(5).at(10), QByteArray("1"));
  // Another school's item is read-only and shows no default mark.
  H.Read(5);
  EXPECT_TRUE(H.ReadOnly);
  EXPECT_FALSE(H.Oletus());
  EXPECT_EQ(H.Koulu, 2);
  // Removing the mark takes it from the school's default, the item itself;
  // the record's own card is written by the next save.
  H.Read(2);
  H.SetOletus(false);
  EXPECT_EQ(H.ExOletus(), 2);
  EXPECT_FALSE(H.Oletus());
  EXPECT_EQ(Kortti(2).count(10), 0u);
  // The save must not bring the removed mark back from the record, and it must keep the rest of
  // the card, such as the name.
  H.Save();
  EXPECT_EQ(Kortti(2).count(10), 0u);
  EXPECT_EQ(Kortti(2).at(2), QByteArray("B"));
}

TEST_F(TallennettuHakuTest, TheInfoMarkIsOnePerSchool) {
  HakuRekisteri();
  // The cards in this test are of kind "2", so H is set to that kind before reading them.
  H.Tyyppi = THakuTyyppi::Luettelo;
  FStore->Put("OppHenk.hku", 3, {{2, "C"}, {15, "\x01"}, {50, "2"}, {53, "1"}});
  FStore->Put("OppHenk.hku", 6, {{2, "E"}, {15, "\x02"}, {50, "2"}, {53, "1"}});
  FStore->Put("OppHenk.hku", 7, {{2, "F"}, {15, "\x01"}, {50, "2"}});
  H.Read(7);
  H.SetInfoTieto(true);
  // Card 3 loses the mark because it shares school 1 with card 7; card 6 belongs to school 2 and
  // keeps its own.
  EXPECT_EQ(Kortti(3).count(53), 0u);
  EXPECT_EQ(Kortti(6).at(53), QByteArray("1"));
  EXPECT_EQ(Kortti(7).at(53), QByteArray("1"));
  H.SetInfoTieto(false);
  EXPECT_EQ(Kortti(7).count(53), 0u);
}

TEST_F(TallennettuHakuTest, ArchiveModesAndLines) {
  HakuRekisteri();
  // Only 0, 1 and 2 are modes. A number outside them, text that is no number and an empty field
  // all read as 1.
  const struct {
    const char* Arvo;
    int32_t Moodi;
  } tapaukset[] = {{"7", 1}, {"x", 1}, {"", 1}, {"0", 0}, {"2", 2}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Arvo);
    FStore->Put("OppHenk.hku", 8, {{2, "G"}, {3, "K1=1"}, {15, "\x01"}, {52, t.Arvo}});
    H.Read(8);
    EXPECT_EQ(H.ArkistoMoodi(), t.Moodi);
  }
  H.SetArkistoMoodi(3);
  EXPECT_EQ(H.ArkistoMoodi(), 1);
  H.SetArkistoMoodi(0);
  // Setting the line H already holds, K1=1 from the card, keeps mode 0. A different line sets the
  // mode back to 1, so a caller who changes both must set the mode after the line.
  H.SetHakuRivi(QStringLiteral("K1=1"));
  EXPECT_EQ(H.ArkistoMoodi(), 0);
  H.SetHakuRivi(QStringLiteral("K1=2"));
  EXPECT_EQ(H.ArkistoMoodi(), 1);
}

TEST_F(TallennettuHakuTest, ClearSendsNothingAndDeleteRemovesTheCard) {
  HakuRekisteri();
  FStore->Put("OppHenk.hku", 3, {{2, "C"}, {15, "\x01"}, {50, "2"}, {53, "1"}});
  H.Tyyppi = THakuTyyppi::Luettelo;
  H.Read(3);
  EXPECT_TRUE(H.InfoTieto());
  // Counted just before Clear, so a single request from it would show as a difference.
  const size_t ennen = FServer.Requests().size();
  H.Clear();
  EXPECT_EQ(FServer.Requests().size(), ennen);
  EXPECT_EQ(H.HakuNumero, -1);
  EXPECT_EQ(H.Koulu, 1);
  EXPECT_EQ(H.Ryhma, -1);
  // Clear dropped the card number, so the record is read again to give Delete a card to remove.
  H.Read(3);
  H.Delete();
  EXPECT_EQ(FServer.RequestsFor("DELK").size(), 1u);
  EXPECT_TRUE(FStore->CardBytes(QStringLiteral("OppHenk.hku"), 3).isEmpty());
  EXPECT_EQ(H.HakuNumero, -1);
  EXPECT_TRUE(H.Nimi.isEmpty());
}

TEST_F(TallennettuHakuTest, FilesByteForByte) {
  HakuRekisteri();
  // The first line depends on the kind, and SEARCHTYPES is written only when there are types. Text
  // that fits the eight-bit encoding is written in it, so Ä is the one byte c4; the Ω does not
  // fit, so that whole file becomes UTF-8 with a byte order mark.
  const struct {
    const char* Nimi;
    THakuTyyppi Tyyppi;
    const char* Rivi;
    QStringList Tyypit;
    QByteArray Tiedosto;
  } tapaukset[] = {
      {"Pojat", THakuTyyppi::Haku, "K5=\"9C\"", {},
       "VADEZAD6_HAKU\r\nDATABASE OppHenk.hku\r\nPojat\r\nSEARCH K5=\"9C\"\r\n"},
      {"Äidit", THakuTyyppi::Luettelo, "K2&K3", {"a", "Bb"},
       "VADEZAD6_AAKKOSTUS\r\nDATABASE OppHenk.hku\r\n\xc4idit\r\nSEARCH K2&K3\r\nSEARCHTYPES \"a\",\"Bb\"\r\n"},
      {"Ωmega", THakuTyyppi::Haku, "K1=1", {},
       "\xef\xbb\xbfVADEZAD6_HAKU\r\nDATABASE OppHenk.hku\r\n\xce\xa9mega\r\nSEARCH K1=1\r\n"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    H.Clear();
    H.Tyyppi = t.Tyyppi;
    H.Nimi = QString::fromUtf8(t.Nimi);
    H.SetHakuRivi(QString::fromUtf8(t.Rivi));
    TStringArray tyypit;
    for (const QString& s : t.Tyypit) tyypit.push_back(s);
    H.SetHakuTyypit(TTextMulti::ToMulti(tyypit));
    const QString nimi = testsupport::NewTempFolder(QStringLiteral("hku")) + QStringLiteral("haku.hku");
    // The file already exists with other content, so appending to it instead of replacing it would
    // fail the comparison.
    testsupport::WriteFile(nimi, "vanha sisältö joka korvataan");
    H.SaveToFile(nimi);
    // Compared as hex so that a failure shows line ends and the byte order mark, which plain text
    // would hide.
    EXPECT_EQ(testsupport::Hex(testsupport::ReadAll(nimi)), testsupport::Hex(t.Tiedosto));
  }
}

TEST_F(TallennettuHakuTest, LoadingAFileStoresANewItemUnderAFreeName) {
  HakuRekisteri();
  FStore->Put("OppHenk.hku", 1, {{2, "Pojat"}, {15, "\x01"}, {50, "1"}});
  FStore->Put("OppHenk.hku", 2, {{2, "Pojat (2)"}, {15, "\x01"}, {50, "1"}});
  // The register name is in capitals and must still match. The two SEARCHTYPES lines are joined to
  // a, Bb, c: bB is dropped as a repeat of Bb apart from case, and c is accepted without quotes.
  const QString t = Tiedosto("pojat.hku", "VADEZAD6_HAKU\r\nDATABASE OPPHENK.HKU\r\nPojat\r\nSEARCH K5=\"9C\"\r\n"
                                          "SEARCHTYPES \"a\",\"Bb\"\r\nSEARCHTYPES \"bB\",c\r\n");
  H.Clear();
  // Loading stores the item by itself; no Save follows.
  H.LoadFromFile(t);
  EXPECT_EQ(H.Nimi, QStringLiteral("Pojat (3)"));
  EXPECT_EQ(H.HakuNumero, 3);
  EXPECT_EQ(Kortti(3), (TKentat{{2, "Pojat (3)"},
                                {3, "K5=\"9C\""},
                                {15, "\x01"},
                                {50, "1"},
                                {52, "1"},
                                {70, TTextMulti::ToMulti({QStringLiteral("a"), QStringLiteral("Bb"),
                                                          QStringLiteral("c")})}}));
  // One search for each name tried: Pojat and Pojat (2) are taken, Pojat (3) is free.
  EXPECT_EQ(FServer.RequestsFor("HAE ").size(), 3u);

  // A UTF-8 file gives its name back as it was written.
  H.Clear();
  H.Nimi = QStringLiteral("Ωmega");
  H.SetHakuRivi(QStringLiteral("K1=1"));
  const QString u = testsupport::NewTempFolder(QStringLiteral("hku")) + QStringLiteral("omega.hku");
  H.SaveToFile(u);
  // Saving to a file put no card in the register, so the name is still free and comes back without
  // a number.
  H.LoadFromFile(u);
  EXPECT_EQ(H.Nimi, QStringLiteral("Ωmega"));
  EXPECT_EQ(Kortti(H.HakuNumero).at(2), QStringLiteral("Ωmega").toUtf8());
}

TEST_F(TallennettuHakuTest, FaultyFilesStoreNothing) {
  HakuRekisteri();
  // Each file breaks one rule, and most are refused with the general message. A file from another
  // register gets a message naming that register, and one without the DATABASE word is refused
  // silently. The binary case gives its length, since the text would otherwise end at its first
  // zero byte.
  const struct {
    const char* Nimi;
    QByteArray Sisalto;
    THakuTyyppi Tyyppi;
    const char* Viesti;  // empty: no message
  } tapaukset[] = {
      {"wrong first line", "VADEZAD6_HAKUX\r\nDATABASE OppHenk.hku\r\nA\r\nSEARCH K1=1\r\n", THakuTyyppi::Haku,
       "Tiedosto ei ole Selkarin haku tai se on viallinen!"},
      {"a sort order", "VADEZAD6_AAKKOSTUS\r\nDATABASE OppHenk.hku\r\nA\r\nSEARCH K2\r\n", THakuTyyppi::Haku,
       "Tiedosto ei ole Selkarin haku tai se on viallinen!"},
      {"another register", "VADEZAD6_HAKU\r\nDATABASE Kurssit.hku\r\nA\r\nSEARCH K1=1\r\n", THakuTyyppi::Haku,
       "Haun voi ottaa käyttöön vain siinä rekisterissä, jossa se on luotu (Kurssit.hku)."},
      {"no database line", "VADEZAD6_HAKU\r\nOppHenk.hku\r\nA\r\nSEARCH K1=1\r\n", THakuTyyppi::Haku, ""},
      {"cut after the register", "VADEZAD6_HAKU\r\nDATABASE OppHenk.hku\r\n", THakuTyyppi::Haku,
       "Tiedosto ei ole Selkarin haku tai se on viallinen!"},
      {"no search line", "VADEZAD6_HAKU\r\nDATABASE OppHenk.hku\r\nA\r\n", THakuTyyppi::Haku,
       "Tiedosto ei ole Selkarin haku tai se on viallinen!"},
      {"binary", QByteArray("\x00\x01\x02\xff\xfe VADEZAD6_HAKU\x00\r\n\x80\x81", 22), THakuTyyppi::Haku,
       "Tiedosto ei ole Selkarin haku tai se on viallinen!"},
      {"empty", QByteArray(), THakuTyyppi::Luettelo, "Tiedosto ei ole Selkarin haku tai se on viallinen!"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (*t.Viesti) Script.ExpectMessage(QString::fromUtf8(t.Viesti), IDOK);
    H.Tyyppi = t.Tyyppi;
    H.LoadFromFile(Tiedosto("tiedosto.hku", t.Sisalto));
    // Checked in each round as well as in TearDown, so a message that did not come is reported
    // under the file that should have caused it.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    if (*t.Viesti) {
      EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Tiedostoa ei voi avata."));
    }
  }
  // Checked after the loop for all the files together, both as requests sent and as cards stored.
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  EXPECT_EQ(FStore->Count(QStringLiteral("OppHenk.hku")), 0);
}

}  // namespace

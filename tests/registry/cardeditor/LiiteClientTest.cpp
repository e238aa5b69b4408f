// The attachment rows, their list and the attachment client against the
// fake registry server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "record/kenttamaar.h"
#include "registry/cardeditor/LiitteetCommon.h"
#include "registry/cardeditor/LiitteetUtils.h"
#include "registry/cardeditor/LiiteTestSupport.h"
#include "support/TestSupport.h"


namespace liiteclienttest {

// The names come in the list's current order, so comparing the result checks the sorting as well
// as the contents.
QStringList Tiedostot(const TAttachmentClient& c) {
  QStringList l;
  for (int i = 0; i < c.LiiteList()->Count(); ++i) l << c.LiiteList()->Item(i)->LocalFile();
  return l;
}

// The file is closed before the path is returned, so the data is written out when the code under
// test opens it. Truncate keeps nothing of an earlier file of the same name.
QString Kirjoita(const QString& Nimi, const QByteArray& Data) {
  const QString polku = QDir(testsupport::TempDir()).filePath(Nimi);
  QFile f(polku);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(Data);
  f.close();
  return polku;
}

}  // namespace liiteclienttest


TEST(LiiteItem, ReadsEachRowShape) {
  // Pvm and Klo are the two halves of the row's time, Local and Server the two names, and Tila the
  // signature state as text. An empty Tila means the row ended before it.
  struct Tapaus {
    const char* Nimi;
    QByteArray Rivi;
    QString Pvm, Klo, Local, Server, Tila;
    int32_t Koko, Kortti;
    bool Hoplo;
  };
  // The fourth argument of Rivi goes with how far the row reaches: 3 ends after the date, 7 has
  // every part. Without a local name of its own the row gets what follows the second underscore,
  // so opphenk_5_my_file v2.pdf gives my_file v2.pdf. The time keeps five characters: 14:05:59
  // becomes 14:05, and 12:3045 with no blank becomes 12:30 with an empty date.
  const Tapaus tapaukset[] = {
      {"every part", liitetest::Rivi("opphenk_5_a.pdf", 1234, "3.9.2026 14:05:59", 7, 77, '1', 2, "Todistus.pdf"), "3.9.2026",
       "14:05", "Todistus.pdf", "opphenk_5_a.pdf", "2", 1234, 77, true},
      {"ends after the date", liitetest::Rivi("opphenk_5_my_file v2.pdf", 10, "1.1.2026 08:00", 3), "1.1.2026", "08:00",
       "my_file v2.pdf", "opphenk_5_my_file v2.pdf", "", 10, 0, false},
      {"one blank after the separator", liitetest::Rivi("kurssit_2_ kuva.png", 1, "1.1.2026 08:00", 3), "1.1.2026", "08:00",
       "kuva.png", "kurssit_2_ kuva.png", "", 1, 0, false},
      {"no separator", liitetest::Rivi("liite.txt", 5, "2.2.2026 09:09", 4, 12), "2.2.2026", "09:09", "liite.txt", "liite.txt",
       "", 5, 12, false},
      {"no blank in the time", liitetest::Rivi("a_1_b", 0, "12:3045", 3), "", "12:30", "b", "a_1_b", "", 0, 0, false},
      {"card number cut short", liitetest::Rivi("a_1_b", 0, "1.1.2026 10:00", 3) + QByteArray("\x07\x00\x00", 3), "1.1.2026",
       "10:00", "b", "a_1_b", "", 0, 0, false},
      {"utf-8 name", liitetest::Rivi("opphenk_1_\xc3\xa4iti.pdf", 3, "1.1.2026 10:00", 6, 4, '0', 0), "1.1.2026", "10:00",
       QString::fromUtf8("äiti.pdf"), QString::fromUtf8("opphenk_1_äiti.pdf"), "0", 3, 4, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // No choice list is given, so the signature state stays the bare number, such as 2.
    TLiiteItem item(nullptr);
    item.Init(42, t.Rivi);
    EXPECT_EQ(item.Omistaja(), 42);
    EXPECT_EQ(item.Pvm(), t.Pvm);
    EXPECT_EQ(item.Klo(), t.Klo);
    EXPECT_EQ(item.LocalFile(), t.Local);
    EXPECT_EQ(item.ServerFile(), t.Server);
    EXPECT_EQ(item.AllekirjoitusTila(), t.Tila);
    EXPECT_EQ(item.Koko(), t.Koko);
    EXPECT_EQ(item.LiiteKortti(), t.Kortti);
    EXPECT_EQ(item.NakyyHoplossa(), t.Hoplo);
  }
}

TEST(LiiteItem, ARowCutInsideItsRequiredPartsRaisesAndSignatureTextsComeFromTheChoiceList) {
  TLiiteItem item(nullptr);
  // This row ends right after its date, so a cut at any length falls inside the required parts.
  const QByteArray ok = liitetest::Rivi("a_1_b.pdf", 5, "1.1.2026 10:00", 3);
  // Even one missing byte at the end raises. A part after the date is treated more mildly: the
  // card number cut to three bytes in the test above reads as 0.
  for (int n : {0, 1, 4, 15, static_cast<int>(ok.size()) - 1}) {
    SCOPED_TRACE(n);
    EXPECT_THROW(item.Init(1, ok.left(n)), Exception);
  }
  TKenttaMaaritys tila;
  // The states count from one: 2 gives the second line, and 3, past the end of the list, gives an
  // empty text and no error.
  tila.RolStringFromMemo(QStringLiteral("Allekirjoittamatta\r\nAllekirjoitettu"));
  TLiiteItem kuvattu(&tila);
  kuvattu.Init(1, liitetest::Rivi("a_1_b.pdf", 5, "1.1.2026 10:00", 6, 3, '1', 2));
  EXPECT_EQ(kuvattu.AllekirjoitusTila(), QStringLiteral("Allekirjoitettu"));
  // The same item is filled again, so this also shows that the text of the previous row does not
  // linger.
  kuvattu.Init(1, liitetest::Rivi("a_1_b.pdf", 5, "1.1.2026 10:00", 6, 3, '1', 3));
  EXPECT_EQ(kuvattu.AllekirjoitusTila(), QString());
  kuvattu.Clear();
  EXPECT_EQ(kuvattu.ServerFile(), QString());
  EXPECT_EQ(kuvattu.Koko(), 0);
}

TEST(AttachmentUtils, ServerNamesAreLowerCaseAndClean) {
  struct Tapaus {
    QString Kanta;
    int32_t Kortti;
    QString Tiedosto, Odotettu;
  };
  // The register's name is turned to lower case, but the file's own name keeps its case, as in
  // kuva.JPG. Characters that file names cannot hold everywhere are dropped and not replaced, path
  // separators among them, so the result remains a single name. Card 0 is written out like the
  // others.
  const Tapaus tapaukset[] = {
      {"OppHenk", 5, "Todistus.pdf", "opphenk_5_Todistus.pdf"},
      {"OPPHENK", 12345, "Kopio: kuva?.JPG", "opphenk_12345_Kopio kuva.JPG"},
      {"Kurssit", 0, "a<b>|c*\"d~e\\f/g.txt", "kurssit_0_abcdefg.txt"},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(TAttachmentUtils::GetFilename(t.Kanta, t.Kortti, t.Tiedosto), t.Odotettu);
}

TEST(AttachmentUtils, ProgramsAndScriptsAreKnownByNameAndByContent) {
  // The last extension decides, in either case and after either kind of path separator. A dot or a
  // blank at the end does not hide it, so "x.exe." counts as a program.
  for (const char* n : {"x.exe", "x.sh", "X.EXE", "a/b/run.bat", "c:\\t\\x.ps1", "x.exe.", "x.exe ", "kuva.jpg.js",
                        "launch.desktop", "x.py"})
    EXPECT_TRUE(LiiteOnOhjelma(QString::fromUtf8(n))) << n;
  // An extension in the middle, as in x.exe.pdf, does not count, nor does a bare name without a
  // dot.
  for (const char* n : {"todistus.pdf", "kuva.jpg", "exe", "x.exe.pdf", "noextension", "taulukko.xlsx", "sh.txt"})
    EXPECT_FALSE(LiiteOnOhjelma(QString::fromUtf8(n))) << n;
  // The harmless names are deliberate: the answer must come from the opening bytes, here the #! of
  // a script.
  EXPECT_TRUE(LiiteSisaltoOnOhjelma(liiteclienttest::Kirjoita("kirje.pdf", "#!/bin/sh\nrm -rf ~\n")));
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape.
  EXPECT_TRUE(LiiteSisaltoOnOhjelma(liiteclienttest::Kirjoita("kuva.jpg", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(60, '\0'))));
  // The length is given because the fourth byte is zero, which would end a plain C string.
  EXPECT_TRUE(LiiteSisaltoOnOhjelma(liiteclienttest::Kirjoita("doc.txt", QByteArray("MZ\x90\x00", 4) + QByteArray(60, '\0'))));
  EXPECT_FALSE(LiiteSisaltoOnOhjelma(liiteclienttest::Kirjoita("kirje.txt", "Hei, liitteen\nsisalto.\n")));
}

TEST(AttachmentUtils, TemporaryCopiesGoWhenAsked) {
  // The copy exists on the disk as soon as its name is returned, and the name goes on the list
  // that LiiteKopiot shows.
  const QString a = UusiLiiteKopio(QStringLiteral(".pdf"));
  const QString b = UusiLiiteKopio(QStringLiteral(".txt"));
  ASSERT_FALSE(a.isEmpty());
  EXPECT_TRUE(QFileInfo(a).fileName().startsWith(QLatin1String("sq6")));
  EXPECT_TRUE(a.endsWith(QLatin1String(".pdf")));
  EXPECT_NE(a, b);
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_TRUE(LiiteKopiot().contains(b));
  // Both the files and the list must go: names left behind would be tried again on the next call.
  PoistaLiiteKopiot();
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_FALSE(QFile::exists(b));
  EXPECT_TRUE(LiiteKopiot().isEmpty());
}

// ---------------------------------------------------------------------------
// Against the fake registry server

class LiiteClient : public liitetest::TLiiteFixture {};

TEST_F(LiiteClient, ListsSortsAndSkipsUnreadableRows) {
  TAttachmentClient c;
  c.SetKantaNimi(QStringLiteral("kurssit"));
  c.SetKortti(2);
  c.HaeLiitteet();
  EXPECT_EQ(c.LiiteCount(), 0);
  ASSERT_EQ(Pyynnot("DOCS").size(), 1u);
  // The request is the register's name with its length in front, then the card number as four
  // bytes.
  EXPECT_EQ(Pyynnot("DOCS")[0], fakeserver::Len16("kurssit") + fakeserver::Int32Le(2));

  // Added neither in time order nor in size order, so a list that was not sorted would show. The
  // row of card 3 is the newest of all and must still stay out.
  Liite("kurssit_2_b.pdf", QByteArray(300, 'b'), "3.9.2026 08:00");
  Liite("kurssit_2_a.pdf", QByteArray(100, 'a'), "3.9.2026 14:30");
  Liite("kurssit_2_c.pdf", QByteArray(200, 'c'), "28.8.2026 23:59");
  Liite("kurssit_3_muu.pdf", "x", "1.1.2027 00:00");
  c.HaeLiitteet();
  // Newest first by default.
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"a.pdf", "b.pdf", "c.pdf"}));
  EXPECT_FALSE(c.LiiteList()->ReverseOrder());
  c.SetSortOrder(2);
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"c.pdf", "b.pdf", "a.pdf"}));
  // Order 1 changes nothing: the rows stay as they were, and SortStyle still answers 2.
  c.SetSortOrder(1);
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"c.pdf", "b.pdf", "a.pdf"}));
  EXPECT_EQ(c.LiiteList()->SortStyle(), 2);
  c.LiiteList()->ChangeOrder();
  EXPECT_TRUE(c.LiiteList()->ReverseOrder());
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"c.pdf", "b.pdf", "a.pdf"}));  // no sort by itself
  // The turned direction takes effect with this sort: sizes 100, 200 and 300 give a, c, b.
  c.SetSortOrder(3);
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"a.pdf", "c.pdf", "b.pdf"}));
  c.SetSortOrder(0);
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"c.pdf", "b.pdf", "a.pdf"}));

  // Equal rows keep the server's order; a broken row goes silently.
  Area().AttachmentList = liitetest::Listaus(2, {liitetest::Rivi("k_2_eka", 1, "1.1.2026 10:00", 3), QByteArray("\x05\x00" "ab", 4),
                                      liitetest::Rivi("k_2_toka", 1, "1.1.2026 10:00", 3), liitetest::Rivi("k_2_kolmas", 1, "1.1.2026 10:00", 3)});
  // A row cut this short makes TLiiteItem::Init raise. Here the row is left out, and the ones
  // around it must still be listed.
  c.HaeLiitteet();
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"eka", "toka", "kolmas"}));
  // All three sizes are 1, so the rows keep their order only if the sort is stable.
  c.SetSortOrder(3);
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"eka", "toka", "kolmas"}));
}

TEST_F(LiiteClient, APersonsOtherCardsAreListedWhenTheirSwitchSaysYes) {
  // Cards 1, 2 and 3 are one person; card 4 has no valid identity code.
  const QByteArray hetu = "131052-308T";
  // Field 5 holds the identity code that ties the three cards together.
  for (int32_t k : {1, 2, 3}) Store().Put(QStringLiteral("OppHenk"), k, {{2, "Aalto"}, {5, hetu}});
  Store().Put(QStringLiteral("OppHenk"), 4, {{2, "Virtanen"}, {5, "131052-3080"}});
  // The switch answers yes for card 2 alone and comes back empty otherwise, so the attachment of
  // card 3 has to stay out of the list.
  FServer.SetHandler("GETP", [](const TFakeRequest& r, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(r.Payload);
    const QString arvo = p.TextAt(1) == QLatin1String("K15^K821") && p.IntAt(2) == 2 ? QStringLiteral("Kyllä")
                                                                                      : QString();
    fakeserver::TFakeParams vastaus;
    vastaus.Int(0).Text(arvo);
    return TFakeReply::Of(vastaus.Build());
  });
  Liite("opphenk_1_oma.pdf", "1", "1.1.2026 10:00");
  Liite("opphenk_2_toinen.pdf", "2", "2.1.2026 10:00");
  Liite("opphenk_3_kolmas.pdf", "3", "3.1.2026 10:00");
  Liite("opphenk_4_neljas.pdf", "4", "4.1.2026 10:00");

  TAttachmentClient c;
  c.SetKantaNimi(QStringLiteral("opphenk"));
  c.SetKortti(1);
  c.HaeLiitteet();
  // Newest first: the demo's two attachments of card 1, then the test's.
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({QStringLiteral("Erityisen tuen päätös.txt"),
                                                        QStringLiteral("Päättötodistus.pdf"), "toinen.pdf", "oma.pdf"}));
  // Omistaja is the card the list was fetched for, also on the row that came from card 2.
  for (int i = 0; i < c.LiiteCount(); ++i) EXPECT_EQ(c.LiiteList()->Item(i)->Omistaja(), 1);
  ASSERT_EQ(Pyynnot("HAEC").size(), 1u);
  EXPECT_TRUE(Pyynnot("HAEC")[0].contains(hetu));
  // The own card is never asked about or listed twice.
  EXPECT_EQ(Pyynnot("DOCS").size(), 2u);
  // The switch is asked for cards 2 and 3. Attachments are then listed for card 1 and for card 2,
  // which said yes, hence two DOCS requests as well.
  EXPECT_EQ(Pyynnot("GETP").size(), 2u);

  // The counts below concern the next fetch, so the requests made so far are dropped.
  FServer.ClearRequests();
  c.SetKortti(4);
  c.HaeLiitteet();
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"neljas.pdf"}));
  // Without a valid code there is nothing to search by, so no search may be sent.
  EXPECT_TRUE(Pyynnot("HAEC").empty());

  // Other registers never look for the person.
  FServer.ClearRequests();
  c.SetKantaNimi(QStringLiteral("opettajat"));
  c.SetKortti(1);
  c.HaeLiitteet();
  // The card itself is not read either, since its identity code would have no use here.
  EXPECT_TRUE(Pyynnot("GET ").empty());
  EXPECT_TRUE(Pyynnot("HAEC").empty());
}

TEST_F(LiiteClient, UploadWritesPiecesOfAtMost32000BytesUnderTheCleanLowerCaseName) {
  // The size is chosen to give two full pieces and a shorter last one: 32000 + 32000 + 6000 =
  // 70000.
  QByteArray data(70000, '\0');
  for (int i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  const QString polku = liiteclienttest::Kirjoita(QStringLiteral("Todistus?.pdf"), data);
  TAttachmentClient c;
  c.SetKantaNimi(QStringLiteral("OppHenk"));
  c.SetKortti(5);
  const QString nimi = c.UploadAttachment(polku);
  // The returned name carries the docs/ folder, the same path under which the fake server keeps
  // the file.
  EXPECT_EQ(nimi, QStringLiteral("docs/opphenk_5_Todistus.pdf"));
  ASSERT_EQ(Pyynnot("OPEN").size(), 1u);
  EXPECT_TRUE(Pyynnot("OPEN")[0].startsWith(fakeserver::Len16("$(SELKARDOCS)opphenk_5_Todistus.pdf")));
  std::vector<int> palat;
  // Six bytes of each payload are not file data and are taken off before the sizes are compared.
  for (const QByteArray& p : Pyynnot("WRIT")) palat.push_back(static_cast<int>(p.size()) - 6);
  EXPECT_EQ(palat, (std::vector<int>{32000, 32000, 6000}));
  EXPECT_EQ(Area().Get("docs/opphenk_5_Todistus.pdf"), data);
  // One close and no open handle: the upload must let go of the server's file when it is done.
  EXPECT_EQ(Pyynnot("CLSF").size(), 1u);
  EXPECT_EQ(Area().OpenHandleCount(), 0);
  EXPECT_EQ(c.LiiteCount(), 0);  // the caller lists again
}

TEST_F(LiiteClient, AnEmptyFileOrARefusedOpenUploadsNothing) {
  TAttachmentClient c;
  c.SetKantaNimi(QStringLiteral("OppHenk"));
  c.SetKortti(5);
  // An empty result is the sign that nothing was uploaded. An empty file must not leave an empty
  // attachment on the server either.
  EXPECT_EQ(c.UploadAttachment(liiteclienttest::Kirjoita(QStringLiteral("tyhja.txt"), QByteArray())), QString());
  EXPECT_TRUE(Pyynnot("WRIT").empty());
  EXPECT_FALSE(Area().Has("docs/opphenk_5_tyhja.txt"));

  FServer.ClearRequests();
  Area().RefuseOpenOf = "kielletty";
  EXPECT_EQ(c.UploadAttachment(liiteclienttest::Kirjoita(QStringLiteral("kielletty.txt"), "sisalto")), QString());
  EXPECT_TRUE(Pyynnot("WRIT").empty());
  EXPECT_FALSE(Area().Has("docs/opphenk_5_kielletty.txt"));

  // A local file that does not exist ends the same way as a refusal, with an empty name and
  // nothing on the server.
  EXPECT_EQ(c.UploadAttachment(QDir(testsupport::TempDir()).filePath(QStringLiteral("puuttuu.txt"))), QString());
  EXPECT_FALSE(Area().Has("docs/opphenk_5_puuttuu.txt"));
}

TEST_F(LiiteClient, DeleteRemovesTheRowOnlyWhenTheServerDid) {
  Liite("opphenk_7_a.pdf", "a", "1.1.2026 10:00");
  Liite("opphenk_7_b.pdf", "b", "2.1.2026 10:00");
  TAttachmentClient c;
  c.SetKantaNimi(QStringLiteral("opphenk"));
  c.SetKortti(7);
  c.HaeLiitteet();
  // The newest row comes first, so index 0 in the delete below is b.pdf.
  ASSERT_EQ(liiteclienttest::Tiedostot(c), QStringList({"b.pdf", "a.pdf"}));
  EXPECT_TRUE(c.DeleteAttachment(0));
  EXPECT_EQ(Pyynnot("DOCP").back(), fakeserver::Len16("opphenk_7_b.pdf") + fakeserver::Int32Le(0) +
                                        fakeserver::Len16(QByteArray()));
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"a.pdf"}));
  EXPECT_FALSE(Area().Has("docs/opphenk_7_b.pdf"));
  // Gone on the server meanwhile: refused, the row stays.
  Area().Files.erase("docs/opphenk_7_a.pdf");
  // The answer of the server decides: the row goes from the list only after a delete that
  // succeeded.
  EXPECT_FALSE(c.DeleteAttachment(0));
  EXPECT_EQ(liiteclienttest::Tiedostot(c), QStringList({"a.pdf"}));
  // One row is left, so index 5 is past the end and must be refused without an exception.
  EXPECT_FALSE(c.DeleteAttachment(5));
}

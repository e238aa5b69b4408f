/*
 * Puts two attachments into the server's file area and writes a matching card for each into
 * "liitteet". One running number ties the file to its card, and the area's next free number is set
 * after the last one used. The group's rights come last, through the card store alone.
 */
#include "support/FakeDemoLiitteet.h"

#include <algorithm>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryServer.h"


void InstallFakeDemoLiitteet(TFakeRegistryServer& server) {
  InstallFakeRegistryFiles(server);
  TFakeFileArea& area = server.State<TFakeFileArea>();
  struct Liite {
    const char* Nimi;
    QByteArray Data;
    const char* Aika;
    bool Hoplo;
  };
  const Liite liitteet[] = {
      {"opphenk_1_Päättötodistus.pdf",
       "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
       "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n",
       "12.6.2026 09:41", true},
      {"opphenk_1_Erityisen tuen päätös.txt",
       "Erityisen tuen päätös\r\nOppilas: Aino Aalto\r\nVoimassa lukuvuoden 2026-2027.\r\n", "20.8.2026 13:05",
       false},
  };
  TFakeCardStore& store = server.State<TFakeCardStore>();
  {
    // Held until the next free card number is set, so that whoever takes the same lock sees the
    // files, cards and number together.
    std::lock_guard<std::mutex> hold(area.Mutex);
    int32_t kortti = 0;
    for (const Liite& l : liitteet) {
      const QByteArray nimi = fakeserver::Latin1Tavut(l.Nimi);
      TFakeServerFile& f = area.Files[QByteArray(kFakeDocsFolder) + nimi];
      f.Data = l.Data;
      f.Kortti = f.LiiteKortti = ++kortti;
      f.Aika = l.Aika;
      f.Hoplo = l.Hoplo;
      // Cuts the name after its second underscore: "opphenk_1_Päättötodistus.pdf" leaves
      // "Päättötodistus.pdf". The full name stays the key in the file area.
      f.Lahde = nimi.mid(nimi.indexOf('_', nimi.indexOf('_') + 1) + 1);
      // Each attachment's card: its name, size in kilobytes and whether
      // the web service shows it.
      std::map<int32_t, QByteArray> liite = {
          {2, f.Lahde}, {4, QByteArray::number(std::max<qsizetype>(1, (f.Data.size() + 512) / 1024))}};
      // Field 5 is left out, not stored as "0", when the flag is off.
      if (l.Hoplo) liite[5] = "1";
      store.Put(QStringLiteral("liitteet"), kortti, liite);
    }
    // Attachments added while the demo runs get cards of their own.
    area.NextLiiteKortti = kortti + 1;
  }
  // Access to attachments (150), adding (151) and deleting (152) them.
  FakeDemoSetRights(store, 1, {{"opphenk", QByteArray("\x96\x97\x98", 3)}});
}

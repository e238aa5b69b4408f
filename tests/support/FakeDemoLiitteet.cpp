#include "support/FakeDemoLiitteet.h"

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryServer.h"

namespace {

// Adds rights to one register's section of a group's rights record (the
// section is made when missing).
QByteArray LisaaOikeudet(const QByteArray& tietue, const QByteArray& kanta, const QByteArray& lisa) {
  QByteArray out;
  bool loytyi = false;
  fakeserver::TFakeReader r{tietue};
  while (!r.AtEnd()) {
    const QByteArray nimi = r.Len16();
    QByteArray oikeudet = r.Len16();
    if (!r.Ok) break;
    if (nimi.toLower() == kanta) {
      oikeudet += lisa;
      loytyi = true;
    }
    out += fakeserver::Len16(nimi) + fakeserver::Len16(oikeudet);
  }
  if (!loytyi) out += fakeserver::Len16(kanta) + fakeserver::Len16(lisa);
  return out;
}

}  // namespace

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
  {
    std::lock_guard<std::mutex> hold(area.Mutex);
    for (const Liite& l : liitteet) {
      const QByteArray nimi = QString::fromUtf8(l.Nimi).toLatin1();
      TFakeServerFile& f = area.Files[QByteArray(kFakeDocsFolder) + nimi];
      f.Data = l.Data;
      f.Kortti = 1;
      f.Aika = l.Aika;
      f.Hoplo = l.Hoplo;
      f.Lahde = nimi.mid(nimi.indexOf('_', nimi.indexOf('_') + 1) + 1);
    }
  }
  // Access to attachments (150), adding (151) and deleting (152) them.
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const QString ryhmat = QStringLiteral("groups");
  store.PutField(ryhmat, 1, 1000, LisaaOikeudet(store.Field(ryhmat, 1, 1000), "opphenk", QByteArray("\x96\x97\x98", 3)));
}

#include "support/FakeRegistryKurssiSiirto.h"

#include <QStringList>
#include <algorithm>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

namespace {

using TKsCard = std::map<int32_t, QByteArray>;

QByteArray KsField(const TKsCard& card, int32_t n) {
  const auto f = card.find(n);
  return f == card.end() ? QByteArray() : f->second;
}

QString KsText(const QByteArray& b) { return fakeserver::DecodeText(b); }

// The identifier the timetable knows a student by.
QString KsTunniste(const TFakeCardStore& store, int32_t nro) {
  TKsCard card;
  if (!store.CardFields(QStringLiteral("opphenk"), nro, card)) return QString();
  QString t = KsText(KsField(card, 40000));
  if (t.isEmpty()) t = KsText(store.Constant(QStringLiteral("opphenk"), nro, 12));
  if (t.isEmpty()) {
    t = QStringLiteral("#%1_%2/%3").arg(nro).arg(KsText(KsField(card, 2)), KsText(KsField(card, 3)));
    t.remove(u',');
    t.replace(u' ', u'_');
  }
  return t;
}

QString KsLainattu(const QString& s) { return u'"' + s + u'"'; }

TFakeReply KsSiirto(const TFakeRequest& req, TFakeRegistryServer& server) {
  TFakeKurssiSiirto& tila = server.State<TFakeKurssiSiirto>();
  TFakeCardStore& store = server.State<TFakeCardStore>();
  fakeserver::TFakeReader r{req.Payload};
  r.Small();  // options
  r.Small();  // school year
  const QList<int32_t> oppilaat = fakeserver::Int32s(r.Len32());
  r.Byte();   // transfer type
  r.Len16();  // shared class
  r.Small();  // curriculum
  const QString haku = KsText(r.Len16());
  QString viestit;
  QByteArray lisa;
  std::optional<QByteArray> sisalto;
  {
    std::lock_guard<std::mutex> hold(tila.Mutex);
    if (tila.Epaonnistu || !r.AtEnd()) return TFakeReply::Of("ERROR");
    viestit = tila.Viestit;
    lisa = tila.LisaRivit;
    sisalto = tila.Sisalto;
  }
  if (sisalto) return TFakeReply::Of(fakeserver::Len32(*sisalto + lisa) + fakeserver::Len32(fakeserver::Utf8OrLatin1(viestit)));
  QByteArray rivit;
  for (const auto& [nro, kortti] : store.Cards(QStringLiteral("kurssit"))) {
    if (nro <= 0) continue;
    QStringList valitsijat;
    const QStringList valinnat = KsText(KsField(kortti, FakeKurssiValitsijat)).split(u',', Qt::SkipEmptyParts);
    for (int32_t o : oppilaat)
      if (o > 0 && valinnat.contains(QString::number(o))) valitsijat << KsTunniste(store, o);
    if (haku.isEmpty() ? valitsijat.isEmpty() : !fakesearch::LineMatches(store, QStringLiteral("kurssit"), haku, nro, kortti))
      continue;
    QByteArray laajuus = KsField(kortti, 3);
    if (laajuus.isEmpty()) laajuus = "1";
    const QString tyyppi = KsText(fakesearch::Evaluate(store, QStringLiteral("kurssit"), nro, QStringLiteral("K7^K2")));
    const QStringList osat = {QStringLiteral("6"),     QString::number(nro),        KsText(laajuus),
                              QStringLiteral("-2"),    valitsijat.join(u','),       KsText(KsField(kortti, 4)),
                              KsText(KsField(kortti, 2)), QString(),               KsText(KsField(kortti, 4)),
                              tyyppi};
    QStringList lainatut;
    for (const QString& o : osat) lainatut << KsLainattu(o);
    rivit += fakeserver::Utf8OrLatin1(lainatut.join(u',')) + "\r\n";
  }
  rivit += lisa;
  return TFakeReply::Of(fakeserver::Len32(rivit) + fakeserver::Len32(fakeserver::Utf8OrLatin1(viestit)));
}

// A repeating link field of one card: one row.
QByteArray KsLinkit(std::initializer_list<int32_t> nrot) {
  QByteArray m = fakeserver::Int16Le(static_cast<int>(nrot.size()));
  for (int32_t n : nrot) m += fakeserver::Int16Le(1) + QByteArray(1, static_cast<char>(n));
  return m;
}

// Adds fields to a card without dropping the ones it has.
void KsLisaa(TFakeCardStore& store, const QString& kanta, int32_t nro, const TKsCard& lisat) {
  TKsCard kortti;
  store.CardFields(kanta, nro, kortti);
  for (const auto& [k, v] : lisat) kortti[k] = v;
  store.Put(kanta, nro, kortti);
}

}  // namespace

void InstallFakeRegistryKurssiSiirto(TFakeRegistryServer& server) {
  server.State<TFakeKurssiSiirto>();
  server.SetHandler("2KUR", KsSiirto);
}

void InstallFakeDemoZuzoderuzid(TFakeRegistryServer& server) {
  InstallFakeRegistryKurssiSiirto(server);
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const QByteArray tili8030 = "\x01", tili8031 = "\x02";
  store.Put(QStringLiteral("tilikp"), 1, {{3, "4100"}});
  store.Put(QStringLiteral("tilitun"), 1, {{2, "OPETUS"}});
  store.Put(QStringLiteral("tilitun"), 2, {{2, "PERUS"}});
  // The classes' accounting tags.
  for (int32_t n = 1; n <= 4; ++n)
    KsLisaa(store, QStringLiteral("lk"), n, {{557, KsLinkit({1})}, {8030, tili8030}, {8031, tili8031}});
  store.SetLink(QStringLiteral("lk"), 557, QStringLiteral("tilikp"));
  for (const char* kanta : {"lk", "opthenk", "hnehenk", "kalusto", "henkilokunta"}) {
    store.SetLink(QString::fromLatin1(kanta), 8030, QStringLiteral("tilitun"));
    store.SetLink(QString::fromLatin1(kanta), 8031, QStringLiteral("tilitun"));
  }
  // Teachers: hours a week, an own room, resources.
  for (int32_t t = 1; t <= 3; ++t) {
    KsLisaa(store, QStringLiteral("opthenk"), t,
            {{615, t == 3 ? "700" : "24"}, {745, QByteArray(1, static_cast<char>(t == 3 ? 3 : 1))},
             {116, t == 2 ? KsLinkit({1, 2}) : QByteArray()}});
  }
  // Course choices of the four first students and a few others.
  const struct {
    int32_t Kurssi;
    const char* Valitsijat;
  } valinnat[] = {{3, "1,2,3,4,5,6"}, {4, "1,2,8"}, {13, "3,4,9,10"}, {15, "2,11"}, {24, "1,4,12"}};
  for (const auto& v : valinnat) KsLisaa(store, QStringLiteral("kurssit"), v.Kurssi, {{FakeKurssiValitsijat, v.Valitsijat}});
}

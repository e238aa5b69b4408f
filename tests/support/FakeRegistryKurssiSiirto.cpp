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

// A student who is not archived (field 1 empty or 0).
bool KsKirjoilla(const TKsCard& card) { return fakesearch::LinkNumber(KsField(card, 1)) == 0; }

// Untis's import files for type "U": "GPU002.TXT" (a lesson per course and
// class of its choosers: number, four empty counts, class, the teacher's
// abbreviation (the course's teacher, else the class teacher), the course's
// abbreviation) and "GPU015.TXT" (a choice per chooser: "opp" + card
// number, lesson, abbreviation), each after its "#FILE " line. The choosers are the students sent, or every
// student on the register when none were sent.
QByteArray KsUntis(const TFakeCardStore& store, const QList<int32_t>& oppilaat) {
  QByteArray tunnit = "#FILE GPU002.TXT\r\n", valinnat = "#FILE GPU015.TXT\r\n";
  int32_t tunti = 0;
  for (const auto& [nro, kortti] : store.Cards(QStringLiteral("kurssit"))) {
    if (nro <= 0) continue;
    QList<int32_t> valitsijat;
    for (const QString& v : KsText(KsField(kortti, FakeKurssiValitsijat)).split(u',', Qt::SkipEmptyParts)) {
      const int32_t o = v.trimmed().toInt();
      TKsCard opp;
      if (o <= 0 || (!oppilaat.isEmpty() && !oppilaat.contains(o))) continue;
      if (store.CardFields(QStringLiteral("opphenk"), o, opp) && KsKirjoilla(opp)) valitsijat << o;
    }
    if (valitsijat.isEmpty()) continue;
    ++tunti;
    // The course's abbreviation (else its code, else its name) is Untis's
    // subject; its teacher's abbreviation the lesson's teacher.
    QString aine = KsText(KsField(kortti, 3));
    if (aine.isEmpty()) aine = KsText(KsField(kortti, 4));
    if (aine.isEmpty()) aine = KsText(KsField(kortti, 2));
    const int32_t kurssinOpe = fakesearch::LinkNumber(KsField(kortti, 12));
    // The classes of the choosers in order of first appearance, each with
    // its card.
    QList<QPair<QString, int32_t>> luokat;
    for (int32_t o : valitsijat) {
      TKsCard opp;
      store.CardFields(QStringLiteral("opphenk"), o, opp);
      const QString luokka = KsText(fakesearch::Evaluate(store, QStringLiteral("opphenk"), o, QStringLiteral("K8^K2")));
      if (std::none_of(luokat.begin(), luokat.end(), [&](const auto& l) { return l.first == luokka; }))
        luokat.append({luokka, fakesearch::LinkNumber(KsField(opp, 8))});
      valinnat += fakeserver::Utf8OrLatin1(QStringLiteral("\"opp%1\",%2,\"%3\"").arg(o).arg(tunti).arg(aine)) + "\r\n";
    }
    for (const auto& [luokka, luokkaNro] : luokat) {
      TKsCard lk;
      int32_t ope = kurssinOpe;
      if (ope <= 0 && luokkaNro > 0 && store.CardFields(QStringLiteral("lk"), luokkaNro, lk))
        ope = fakesearch::LinkNumber(KsField(lk, 12));
      const QString lyh = ope > 0 ? KsText(store.Constant(QStringLiteral("opthenk"), ope, 13)) : QString();
      tunnit += fakeserver::Utf8OrLatin1(
                    QStringLiteral("%1,,,,\"%2\",\"%3\",\"%4\"").arg(tunti).arg(luokka, lyh, aine)) +
                "\r\n";
    }
  }
  return tunnit + valinnat;
}

TFakeReply KsSiirto(const TFakeRequest& req, TFakeRegistryServer& server) {
  TFakeKurssiSiirto& tila = server.State<TFakeKurssiSiirto>();
  TFakeCardStore& store = server.State<TFakeCardStore>();
  fakeserver::TFakeReader r{req.Payload};
  // Bit 0: the choices by the grade each student moves to next year.
  const bool ensiVuosi = (r.Small() & 1) != 0;
  r.Small();  // school year
  const QByteArray oppilasLohko = r.Len32();
  const QList<int32_t> oppilaat = fakeserver::Int32s(oppilasLohko);
  const char tyyppi = r.Byte();  // transfer type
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
  if (tyyppi == 'U')
    return TFakeReply::Of(fakeserver::Len32(KsUntis(store, oppilaat) + lisa) +
                          fakeserver::Len32(fakeserver::Utf8OrLatin1(viestit)));
  QByteArray rivit;
  for (const auto& [nro, kortti] : store.Cards(QStringLiteral("kurssit"))) {
    if (nro <= 0) continue;
    // The choosers by grade level, in the order the grades first come.
    QList<QPair<QString, QStringList>> asteittain;
    const QStringList valinnat = KsText(KsField(kortti, FakeKurssiValitsijat)).split(u',', Qt::SkipEmptyParts);
    QList<int32_t> ketka;
    if (oppilasLohko.isEmpty()) {
      for (const QString& v : valinnat) {
        TKsCard opp;
        const int32_t o = v.trimmed().toInt();
        if (o > 0 && store.CardFields(QStringLiteral("opphenk"), o, opp) && KsKirjoilla(opp)) ketka << o;
      }
    } else {
      for (int32_t o : oppilaat)
        if (o > 0 && valinnat.contains(QString::number(o))) ketka << o;
    }
    for (int32_t o : ketka) {
      TKsCard opp;
      store.CardFields(QStringLiteral("opphenk"), o, opp);
      const int32_t vk = fakesearch::LinkNumber(KsField(opp, 9));
      const QString aste = vk > 0 ? QString::number(vk + (ensiVuosi ? 1 : 0)) : QStringLiteral("-2");
      auto it = std::find_if(asteittain.begin(), asteittain.end(), [&](const auto& a) { return a.first == aste; });
      if (it == asteittain.end()) it = asteittain.insert(asteittain.end(), {aste, {}});
      it->second << KsTunniste(store, o);
    }
    if (haku.isEmpty() ? asteittain.isEmpty() : !fakesearch::LineMatches(store, QStringLiteral("kurssit"), haku, nro, kortti))
      continue;
    if (asteittain.isEmpty()) asteittain.append({QStringLiteral("-2"), {}});
    // The extent: the card's scope (a fraction), else field 3 as it stands.
    QString laajuus;
    if (const QByteArray m = KsField(kortti, 21); m.size() == 4) {
      const uint32_t v = static_cast<uint8_t>(m[0]) | (static_cast<uint8_t>(m[1]) << 8) |
                         (static_cast<uint32_t>(static_cast<uint8_t>(m[2])) << 16) |
                         (static_cast<uint32_t>(static_cast<uint8_t>(m[3])) << 24);
      const uint32_t osoittaja = v & 0xFFFF, nimittaja = v >> 16;
      if (nimittaja > 0) laajuus = QString::number(static_cast<double>(osoittaja) / nimittaja).replace(u'.', u',');
    }
    if (laajuus.isEmpty()) laajuus = KsText(KsField(kortti, 3));
    if (laajuus.isEmpty()) laajuus = QStringLiteral("1");
    const QString tyyppi = KsText(fakesearch::Evaluate(store, QStringLiteral("kurssit"), nro, QStringLiteral("K7^K2")));
    for (const auto& [aste, valitsijat] : asteittain) {
      const QStringList osat = {QStringLiteral("6"),        QString::number(nro),  laajuus,
                                aste,                       valitsijat.join(u','), KsText(KsField(kortti, 4)),
                                KsText(KsField(kortti, 2)), QString(),             KsText(KsField(kortti, 4)),
                                tyyppi};
      QStringList lainatut;
      for (const QString& o : osat) lainatut << KsLainattu(o);
      rivit += fakeserver::Utf8OrLatin1(lainatut.join(u',')) + "\r\n";
    }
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

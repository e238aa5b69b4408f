/*
 * Answers card searches from the card store kept in the server's state, and reads and writes user
 * settings packed into one field of a user's card. HAEC filters the cards, evaluates an expression
 * for each and sorts the matches, while NUMR looks up listed numbers and keeps their order. The
 * settings functions share a pair of helpers that unpack the field into sections and pack it
 * again, so changing one setting rewrites the whole field.
 */
#include "support/FakeRekRuutuHaut.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

using fakeserver::Int16Le;
using fakeserver::Int32Le;
using fakeserver::ReadInt16Le;

namespace {

// Sections of the settings string: a 16-bit length and the name, then a
// 16-bit length and the body; a body is entries of a 16-bit id and a value
// behind a 16-bit length.
struct TOsio {
  QByteArray Nimi;
  std::vector<std::pair<int16_t, QByteArray>> Arvot;
};

// Reads one length and its bytes and leaves p behind them. A negative length counts as zero, so p
// never moves back and the loops in Osiot come to an end. A length past the end gives the bytes
// there are and puts p beyond the data, which also ends the loop.
QByteArray Ota(const QByteArray& d, qsizetype& p) {
  const int n = ReadInt16Le(d, p);
  p += 2;
  const QByteArray b = d.mid(p, std::max(0, n));
  p += std::max(0, n);
  return b;
}

std::vector<TOsio> Osiot(const QByteArray& d) {
  std::vector<TOsio> out;
  qsizetype p = 0;
  while (p + 2 <= d.size()) {
    TOsio o;
    o.Nimi = Ota(d, p);
    const QByteArray runko = Ota(d, p);
    qsizetype q = 0;
    while (q + 2 <= runko.size()) {
      const int16_t id = ReadInt16Le(runko, q);
      q += 2;
      o.Arvot.emplace_back(id, Ota(runko, q));
    }
    out.push_back(o);
  }
  return out;
}

// The reverse of Osiot, keeping the order of sections and entries. Section "ab" with the one entry
// 1 = "x" has a body of 2 + 2 + 1 = 5 bytes and takes 2 + 2 + 2 + 5 = 11 in all. Names, values and
// bodies must stay within 32767 bytes to fit a signed 16-bit length.
QByteArray Pakkaa(const std::vector<TOsio>& Osiot) {
  QByteArray d;
  for (const TOsio& o : Osiot) {
    QByteArray runko;
    for (const auto& [id, arvo] : o.Arvot) runko += Int16Le(id) + Int16Le(static_cast<int>(arvo.size())) + arvo;
    d += Int16Le(static_cast<int>(o.Nimi.size())) + o.Nimi + Int16Le(static_cast<int>(runko.size())) + runko;
  }
  return d;
}

// Only the exact text "1" in field 1 marks a card as archived; a missing field or another value
// does not.
bool Arkistoitu(const std::map<int32_t, QByteArray>& Kortti) {
  const auto f = Kortti.find(1);
  return f != Kortti.end() && f->second == "1";
}

}  // namespace

TFakeHaecPyynto FakeHaecPyynto(const QByteArray& Payload) {
  fakeserver::TFakeReader r{Payload};
  TFakeHaecPyynto a;
  a.Kanta = fakeserver::DecodeText(r.Len32());
  a.Lauseke = fakeserver::DecodeText(r.Len16());
  a.Arvo = r.Len16();
  a.Valittu = r.Int();
  a.MaxLkm = r.Int();
  a.Arkisto = r.Flag();
  // Reads whose result is dropped still move the reader on. Leaving one out would shift
  // ArkistoMode, Filtteri or both to the wrong bytes.
  r.Len16();
  a.ArkistoMode = r.Small();
  r.Small();
  r.Len16();
  r.Int();
  r.Int();
  r.Int();
  r.Len16();
  a.Filtteri = fakeserver::DecodeText(r.Len16());
  return a;
}

void InstallFakeRekRuutuHaut(TFakeRegistryServer& Server) {
  TFakeCardStore* s = &Server.State<TFakeCardStore>();
  Server.SetHandler("HAEC", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeHaecPyynto a = FakeHaecPyynto(req.Payload);
    QString alku = fakeserver::DecodeText(a.Arvo);
    // One closing star is dropped, so "vir*" and "vir" find the same cards. An empty beginning
    // matches any text.
    if (alku.endsWith(QLatin1Char('*'))) alku.chop(1);
    QList<QPair<int32_t, QByteArray>> osumat;
    for (const auto& [nro, kortti] : s->Cards(a.Kanta)) {
      if (nro <= 0) continue;
      const bool ark = Arkistoitu(kortti);
      // Mode 0 leaves archived cards out, mode 2 takes only archived ones, and other values take
      // both.
      if ((a.ArkistoMode == 0 && ark) || (a.ArkistoMode == 2 && !ark)) continue;
      // This overload gets no store, so the filter can test the card's number and its own fields,
      // but cannot follow a link to another card's fields.
      if (!a.Filtteri.isEmpty() && !fakesearch::LineMatches(a.Filtteri, nro, kortti)) continue;
      // The expression as the server shows it: paths through links, "&"
      // joined by a blank.
      const QByteArray teksti = fakesearch::Evaluate(*s, a.Kanta, nro, a.Lauseke);
      if (!fakeserver::DecodeText(teksti).startsWith(alku, Qt::CaseInsensitive)) continue;
      osumat.append({nro, teksti});
      // The limit counts cards that passed all the tests; zero or less means no limit.
      if (a.MaxLkm > 0 && osumat.size() >= a.MaxLkm) break;
    }
    // The choice list comes in the order of its expression, as Finnish
    // sorts it (the hits taken are the first cards that match).
    QCollator jarjestys{QLocale(QLocale::Finnish, QLocale::Finland)};
    jarjestys.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so texts that compare equal, such as "Anna" and "anna", keep the order in which the
    // cards were found.
    std::stable_sort(osumat.begin(), osumat.end(), [&](const auto& x, const auto& y) {
      return jarjestys.compare(fakeserver::DecodeText(x.second), fakeserver::DecodeText(y.second)) < 0;
    });
    return TFakeReply::Of(fakeserver::HitReply(osumat));
  });
  // Card numbers separated by commas, semicolons or blanks; a row per
  // existing card in the asked order. When the client sorts the rows
  // itself, a row is the expression's values as typed values (each a type
  // byte, 0 for text, and its bytes behind a 32-bit length).
  Server.SetHandler("NUMR", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    const QString kanta = fakeserver::DecodeText(r.Len16());
    const QString rivi = fakeserver::DecodeText(r.Len16());
    QString lauseke = fakeserver::DecodeText(r.Len16());
    const bool lajittelee = r.Flag();
    if (lauseke.isEmpty()) lauseke = QStringLiteral("K2");
    static const QRegularExpression kentta(QStringLiteral("K(\\d+)"));
    QStringList osat;
    // Only the K fields are picked out, in their order: "K2&K3" gives K2 and K3, evaluated below
    // as K2+" "+K3. With no K field at all, V1 is used.
    for (auto it = kentta.globalMatch(lauseke); it.hasNext();) osat << QStringLiteral("K") + it.next().captured(1);
    const QString arvio = osat.isEmpty() ? QStringLiteral("V1") : osat.join(QStringLiteral("+\" \"+"));
    QList<QPair<int32_t, QByteArray>> osumat;
    for (const QString& t : rivi.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts)) {
      bool ok = false;
      const int32_t nro = t.toInt(&ok);
      QByteArray arvo;
      // This evaluation also decides whether the number gets a row, even when its text is replaced
      // below. A number asked twice gives two rows.
      if (!ok || nro <= 0 || !s->Evaluate(kanta, nro, arvio, arvo)) continue;
      if (lajittelee) {
        arvo.clear();
        for (const QString& osa : osat.isEmpty() ? QStringList{QStringLiteral("V1")} : osat) {
          QByteArray a;
          s->Evaluate(kanta, nro, osa, a);
          // The type byte is built with an explicit size, since appending "\0" as a C string would
          // add nothing. A five-byte value takes 1 + 4 + 5 = 10 bytes, and an empty one still
          // takes 5, so the fields keep their places.
          arvo += QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(a.size())) + a;
        }
      }
      osumat.append({nro, arvo});
    }
    return TFakeReply::Of(fakeserver::HitReply(osumat));
  });
}

// The section name is lowered before comparing, so ".HKU" finds ".hku". A setting stored as empty
// looks the same as an absent one.
QByteArray FakeKayttajaAsetus(const TFakeCardStore& Store, int32_t Kayttaja, const QString& Osio, int16_t Id) {
  const QByteArray nimi = Osio.toLower().toUtf8();
  for (const TOsio& o : Osiot(Store.Field(QStringLiteral("Passwd"), Kayttaja, 1001)))
    if (o.Nimi == nimi)
      for (const auto& [id, arvo] : o.Arvot)
        if (id == Id) return arvo;
  return {};
}

void AsetaFakeKayttajaAsetus(TFakeCardStore& Store, int32_t Kayttaja, const QString& Osio, int16_t Id,
                             const QByteArray& Arvo) {
  std::vector<TOsio> osiot = Osiot(Store.Field(QStringLiteral("Passwd"), Kayttaja, 1001));
  const QByteArray nimi = Osio.toLower().toUtf8();
  auto o = std::find_if(osiot.begin(), osiot.end(), [&nimi](const TOsio& x) { return x.Nimi == nimi; });
  // The insert may move the vector's elements, so o is taken anew from its result.
  if (o == osiot.end()) o = osiot.insert(osiot.end(), TOsio{nimi, {}});
  auto a = std::find_if(o->Arvot.begin(), o->Arvot.end(), [Id](const auto& x) { return x.first == Id; });
  if (a == o->Arvot.end())
    o->Arvot.emplace_back(Id, Arvo);
  else
    a->second = Arvo;
  // The user's present fields are copied first, so the card handed to Put carries them along with
  // the new field 1001. When no card has that number, it carries field 1001 alone.
  std::map<int32_t, QByteArray> kortti;
  for (const auto& [nro, k] : Store.Cards(QStringLiteral("Passwd")))
    if (nro == Kayttaja) kortti = k;
  kortti[1001] = Pakkaa(osiot);
  Store.Put(QStringLiteral("Passwd"), Kayttaja, kortti);
}

#include "support/FakeRegistryOpinnot.h"

#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <set>

#include "support/FakeCardStore.h"
#include "support/FakeSearchLines.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace fakeregistryopinnot {

// A stored fraction: 4 bytes |w| = D * 65536 + |N| (signed), or the 8-byte
// value with N in bits 0..30 and D in bits 32..62.
QString Murto(const QByteArray& b) {
  int64_t n = 0, d = 1;
  if (b.size() == 4) {
    const int32_t w = fakeserver::ReadInt32Le(b, 0);
    const int64_t a = w < 0 ? -static_cast<int64_t>(w) : w;
    n = a & 0xFFFF;
    d = a >> 16;
    if (w < 0) n = -n;
  } else if (b.size() == 8) {
    int64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[i]);
    const int64_t a = v < 0 ? -v : v;
    n = a & 0x7FFFFFFF;
    d = (a >> 32) & 0x7FFFFFFF;
    if (v < 0) n = -n;
  } else {
    return b.isEmpty() ? QString() : QString::fromLatin1(b);
  }
  if (d <= 1) return QString::number(n);
  return QStringLiteral("%1/%2").arg(n).arg(d);
}

QString Osa(const TFakeCardStore& s, int32_t nro, const QString& osa) {
  static const QRegularExpression kentta(QStringLiteral("^([KN])(\\d+)(\\^V1)?$"));
  const QString p = osa.trimmed();
  if (p.size() >= 2 && p.startsWith('"') && p.endsWith('"')) return p.mid(1, p.size() - 2);
  const auto m = kentta.match(p);
  if (!m.hasMatch()) return {};
  const int32_t n = m.captured(2).toInt();
  const QByteArray arvo = s.Field(QStringLiteral("Kurssit"), nro, n);
  if (m.capturedLength(3) > 0) {
    const int32_t linkki = fakesearch::LinkNumber(arvo);
    return linkki > 0 ? QString::number(linkki) : QString();
  }
  if (n == 5 || n == 21 || n == 24 || n == 39) return Murto(arvo);
  return fakeserver::DecodeText(arvo);
}

// The parts of an expression between "&" signs outside quotes.
QStringList Osat(const QString& Lauseke) {
  QStringList osat;
  QString osa;
  bool lainaus = false;
  for (const QChar ch : Lauseke) {
    if (ch == '"') lainaus = !lainaus;
    if (ch == '&' && !lainaus) {
      osat << osa;
      osa.clear();
    } else {
      osa += ch;
    }
  }
  osat << osa;
  return osat;
}

}  // namespace fakeregistryopinnot

void InstallFakeRegistryOpinnotKomennot(TFakeRegistryServer& Server) {
  using namespace fakeregistryopinnot;
  TFakeCardStore* s = &Server.State<TFakeCardStore>();
  Server.SetHandler("KCAC", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    QString lauseke = fakeserver::DecodeText(r.Len16());
    r.Len32();  // the curriculum's definition
    const QByteArray lista = r.Len32();
    if (lauseke.startsWith(QLatin1String("#OPT16"))) lauseke = lauseke.mid(6);
    const QStringList osat = Osat(lauseke);
    std::set<int32_t> kurssit;
    for (const auto& c : s->Cards(QStringLiteral("Kurssit"))) kurssit.insert(c.first);
    QByteArray vastaus;
    for (qsizetype i = 0; i + 4 <= lista.size(); i += 4) {
      const int32_t nro = fakeserver::ReadInt32Le(lista, i);
      if (!kurssit.count(nro)) continue;
      QStringList arvot;
      for (const QString& o : osat) arvot << Osa(*s, nro, o);
      const QString teksti = Murto(s->Field(QStringLiteral("Kurssit"), nro, 5)) + QStringLiteral(" , ") +
                             QString::number(fakesearch::LinkNumber(s->Field(QStringLiteral("Kurssit"), nro, 7))) +
                             QStringLiteral(" , ") + arvot.join(QLatin1Char(' '));
      vastaus += fakeserver::Int32Le(nro) + fakeserver::Len16(teksti.toUtf8()) + fakeserver::Len16(QByteArray());
    }
    return TFakeReply::Of(vastaus);
  });
  // The recomputation of a student's calculated grades: the fake keeps no
  // grade rules, so the study-record card comes back as it was sent.
  Server.SetHandler("LASP", [](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    const QByteArray kortti = r.Len32();
    r.Len32();  // the curriculum's definition
    return TFakeReply::Of(kortti);
  });
  // Every grade card of "Arvosana" as one card: field n holds card n.
  Server.SetHandler("ARVL", [s](const TFakeRequest&, TFakeRegistryServer&) {
    std::map<int32_t, QByteArray> kentat;
    // The grade cards; card 0 holds the register's definitions.
    for (const auto& c : s->Cards(QStringLiteral("Arvosana")))
      if (c.first > 0) kentat[c.first] = s->CardBytes(QStringLiteral("Arvosana"), c.first);
    return TFakeReply::Of(fakeserver::BuildRecordCard(0, kentat));
  });
}

void InstallFakeRegistryOpinnot(TFakeRegistryServer& Server) {
  using namespace fakeregistryopinnot;
  InstallFakeRegistryOpinnotKomennot(Server);
  TFakeCardStore* s = &Server.State<TFakeCardStore>();
  // A search whose display expression joins parts with "&": each hit shows
  // the value of every part ("Kn", "Vn" and quoted texts), as typed items
  // when the client sorts (parameter 5), else joined. Other searches answer
  // as the card store does.
  Server.SetHandler("HAE ", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    const QString kanta = fakeserver::DecodeText(p.RawAt(0));
    const QString aakkostus = fakeserver::DecodeText(p.RawAt(2));
    auto osumat = s->Search(kanta, fakeserver::DecodeText(p.RawAt(1)), QStringLiteral("V1"), p.IntAt(3));
    const QStringList osat = Osat(aakkostus);
    for (auto& o : osumat) {
      QByteArray teksti;
      for (const QString& x : osat) {
        QByteArray arvo;
        s->Evaluate(kanta, o.first, x, arvo);
        if (p.BoolAt(5))
          teksti += QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(arvo.size())) + arvo;
        else
          teksti += (teksti.isEmpty() ? QByteArray() : QByteArray(" ")) + arvo;
      }
      o.second = teksti;
    }
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(osumat))}));
  });
}

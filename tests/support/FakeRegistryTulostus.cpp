#include "support/FakeRegistryTulostus.h"

#include <QRegularExpression>
#include <QStringList>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

namespace fakeregistrytulostus {

// "&" joins with a blank: the server's text expressions turn it into a
// quoted blank between two plus signs.
QString Lauseke(const QString& Aakkostus) {
  QString out;
  bool lainaus = false;
  for (QChar c : Aakkostus) {
    if (c == QLatin1Char('"')) lainaus = !lainaus;
    if (c == QLatin1Char('&') && !lainaus)
      out += QStringLiteral("+\" \"+");
    else
      out += c;
  }
  return out;
}

// A comparison outside quoted texts: the line is a condition.
bool Ehto(const QString& Rivi) {
  bool lainaus = false;
  for (QChar c : Rivi) {
    if (c == QLatin1Char('"')) lainaus = !lainaus;
    if (!lainaus && (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>'))) return true;
  }
  return false;
}

QByteArray Int32(int32_t v) {
  QByteArray b;
  for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace fakeregistrytulostus

using namespace fakeregistrytulostus;
using fakeserver::TFakeParams;
using fakeserver::TFakeReader;

QByteArray FakeRegistryTulostusOikeudet(const QByteArray& Kanta, std::initializer_list<int> Oikeudet) {
  QByteArray oikeudet;
  for (int o : Oikeudet) oikeudet += static_cast<char>(o);
  return fakeserver::Len16(Kanta) + fakeserver::Len16(oikeudet);
}

void InstallFakeRegistryGetp(TFakeRegistryServer& Server) {
  TFakeCardStore* s = &Server.State<TFakeCardStore>();
  // Alone or inside a batch; a card that exists only on the client comes
  // as its bytes (card number -100). A lone field answers its type code
  // (1 a number), anything else 0.
  Server.SetHandler("GETP", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = fakeserver::ParseParams(req.Payload);
    const QString kanta = p.TextAt(0);
    const QString lauseke = p.TextAt(1);
    QByteArray arvo;
    if (!p.RawAt(4).isEmpty())
      s->EvaluateCard(kanta, p.RawAt(4), Lauseke(lauseke), arvo);
    else if (Ehto(lauseke))
      arvo = s->Meets(kanta, p.IntAt(2), lauseke) ? "1" : "0";
    else if (lauseke.contains(QLatin1Char('^')) || lauseke.startsWith(QLatin1Char('L')))
      arvo = fakesearch::Evaluate(*s, kanta, p.IntAt(2), lauseke);  // through links, or a language field
    else
      s->Evaluate(kanta, p.IntAt(2), Lauseke(lauseke), arvo);
    static const QRegularExpression kentta(QStringLiteral("^K(\\d+)$"));
    const auto m = kentta.match(lauseke.trimmed());
    TFakeParams r;
    r.Int(m.hasMatch() ? s->FieldType(kanta, m.captured(1).toInt()) : 0).Text(fakeserver::DecodeText(arvo));
    return TFakeReply::Of(r.Build());
  });
}

void InstallFakeRegistryTulostus(TFakeRegistryServer& Server) {
  TFakeCardStore* s = &Server.State<TFakeCardStore>();
  InstallFakeRegistryGetp(Server);
  // Searches of the printout definitions (".tul"): the cards the line
  // selects, shown as the sort order's expression. Other registers search
  // as the card store does.
  Server.SetHandler("HAE ", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = fakeserver::ParseParams(req.Payload);
    const QString kanta = QString::fromLatin1(p.RawAt(0));
    const QString rivi = QString::fromLatin1(p.RawAt(1));
    const QString aakkostus = QString::fromLatin1(p.RawAt(2));
    QList<QPair<int32_t, QByteArray>> osumat;
    if (!kanta.endsWith(QLatin1String(".tul"), Qt::CaseInsensitive)) {
      osumat = s->Search(kanta, rivi, aakkostus, p.IntAt(3));
    } else {
      // The kind words compare without case ("tuledit" finds "TulEdit"):
      // a kind reads as a prefix, which the wider search compares so.
      static const QRegularExpression laji(QStringLiteral("K3=\"([^\"*]*)\""));
      QString ehto = fakeserver::DecodeText(p.RawAt(1));
      ehto.replace(laji, QStringLiteral("K3=\"\\1*\""));
      for (const auto& [nro, kentat] : s->Cards(kanta)) {
        if (!fakesearch::LineMatches(*s, kanta, ehto, nro, kentat)) continue;
        QByteArray naytetty;
        s->Evaluate(kanta, nro, Lauseke(aakkostus), naytetty);
        osumat.append({nro, naytetty});
      }
    }
    // A client-sorted search gets each text as one typed text item (type 0,
    // 32-bit length).
    if (p.BoolAt(5))
      for (auto& o : osumat) o.second = QByteArray(1, '\0') + Int32(static_cast<int32_t>(o.second.size())) + o.second;
    QByteArray rivit = Int32(static_cast<int32_t>(osumat.size()));
    for (const auto& [nro, teksti] : osumat) {
      const QByteArray r = Int32(nro) + teksti;
      rivit += Int32(static_cast<int32_t>(r.size())) + r;
    }
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(rivit)}));
  });
  // The asked cards in the asked order; a row per existing card.
  Server.SetHandler("NUMR", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeReader r{req.Payload};
    const QString kanta = QString::fromLatin1(r.Len16());
    const QStringList numerot = QString::fromLatin1(r.Len16()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString lauseke = Lauseke(fakeserver::DecodeText(r.Len16()));
    QByteArray rivit;
    int n = 0;
    for (const QString& nro : numerot) {
      QByteArray arvo;
      if (!s->Evaluate(kanta, nro.toInt(), lauseke, arvo)) continue;
      const QByteArray rivi = Int32(nro.toInt()) + arvo;
      rivit += Int32(static_cast<int32_t>(rivi.size())) + rivi;
      ++n;
    }
    return TFakeReply::Of(Int32(n) + rivit);
  });
}

#include "support/FakeCardStore.h"

#include <QRegularExpression>
#include <algorithm>

#include "support/FakeRegistryServer.h"

namespace fakeserver {

namespace {

QByteArray Int16Le(int v) {
  QByteArray out(2, '\0');
  out[0] = static_cast<char>(v & 0xFF);
  out[1] = static_cast<char>((v >> 8) & 0xFF);
  return out;
}

int16_t ReadInt16Le(const QByteArray& d, qsizetype at) {
  if (at < 0 || at + 2 > d.size()) return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(d[at]) | (static_cast<uint8_t>(d[at + 1]) << 8));
}

// Sequential reader of a command payload.
struct TReader {
  const QByteArray& d;
  qsizetype pos = 0;
  int32_t Int() {
    const int32_t v = ReadInt32Le(d, pos);
    pos += 4;
    return v;
  }
  int16_t Small() {
    const int16_t v = ReadInt16Le(d, pos);
    pos += 2;
    return v;
  }
  QByteArray Len16() {
    const int n = std::max<int>(0, Small());
    const QByteArray v = d.mid(pos, n);
    pos += n;
    return v;
  }
  QByteArray Len32() {
    const int n = std::max(0, Int());
    const QByteArray v = d.mid(pos, n);
    pos += n;
    return v;
  }
  char Byte() { return pos < d.size() ? d[pos++] : '\0'; }
};

QString Latin(const QByteArray& b) { return QString::fromLatin1(b); }

}  // namespace

QByteArray BuildRecordCard(int32_t number, const std::map<int32_t, QByteArray>& fields) {
  QByteArray card(18, '\0');
  card.replace(14, 4, Int32Le(number));
  for (const auto& [n, data] : fields) {
    if (data.isEmpty()) continue;
    if (n > 32767) {
      card += Int16Le(-1) + Int32Le(n);
    } else {
      card += Int16Le(n);
    }
    if (data.size() < 255) {
      card += static_cast<char>(data.size());
    } else {
      card += static_cast<char>(0xFF);
      card += Int32Le(static_cast<int32_t>(data.size()));
    }
    card += data;
  }
  return card;
}

int32_t TFakeParams::Int(int i) const { return i < Values.size() ? ReadInt32Le(Values[i].Data, 0) : 0; }
QByteArray TFakeParams::Raw(int i) const { return i < Values.size() ? Values[i].Data : QByteArray(); }

TFakeParams ParseParams(const QByteArray& bytes) {
  TFakeParams p;
  TReader r{bytes};
  p.Code = r.Int();
  p.Info = r.Len32();
  if (r.pos + 4 > bytes.size()) return p;
  const int32_t n = r.Int();
  for (int32_t i = 0; i < n && r.pos < bytes.size(); ++i) {
    TFakeParam v;
    v.Type = r.Int();
    v.Data = r.Len32();
    p.Values.append(v);
  }
  return p;
}

QByteArray BuildParams(int32_t code, const QList<TFakeParam>& values, const QByteArray& info) {
  QByteArray out = Int32Le(code) + Len32(info);
  if (values.isEmpty()) return out;
  out += Int32Le(static_cast<int32_t>(values.size()));
  for (const TFakeParam& v : values) out += Int32Le(v.Type) + Len32(v.Data);
  return out;
}

TFakeParam RawParam(const QByteArray& data) { return {3, data}; }
TFakeParam IntParam(int32_t value) { return {1, Int32Le(value)}; }

QByteArray HitReply(const QList<QPair<int32_t, QByteArray>>& rows) {
  QByteArray out = Int32Le(static_cast<int32_t>(rows.size()));
  for (const auto& r : rows) out += Len32(Int32Le(r.first) + r.second);
  return out;
}

}  // namespace fakeserver

using namespace fakeserver;

void TFakeCardStore::Put(const QString& kanta, int32_t number, const std::map<int32_t, QByteArray>& fields) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRegisters[kanta.toLower()][number] = fields;
}

void TFakeCardStore::Remove(const QString& kanta, int32_t number) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRegisters[kanta.toLower()].erase(number);
}

void TFakeCardStore::Clear() {
  std::lock_guard<std::mutex> hold(FMutex);
  FRegisters.clear();
}

QByteArray TFakeCardStore::CardBytes(const QString& kanta, int32_t number) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  if (r == FRegisters.end()) return {};
  const auto c = r->second.find(number);
  return c == r->second.end() ? QByteArray() : BuildRecordCard(number, c->second);
}

QByteArray TFakeCardStore::Field(const QString& kanta, int32_t number, int32_t field) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  if (r == FRegisters.end()) return {};
  const auto c = r->second.find(number);
  if (c == r->second.end()) return {};
  const auto f = c->second.find(field);
  return f == c->second.end() ? QByteArray() : f->second;
}

int TFakeCardStore::Count(const QString& kanta) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  return r == FRegisters.end() ? 0 : static_cast<int>(r->second.size());
}

bool TFakeCardStore::Matches(const TCard& card, int32_t number, const QString& condition) const {
  static const QRegularExpression eq(QStringLiteral("^K(\\d+)=\"(.*)\"$"));
  static const QRegularExpression ne(QStringLiteral("^K(\\d+)<>\"\"$"));
  static const QRegularExpression v1(QStringLiteral("^V1=\"([0-9;]*)\"$"));
  QString c = condition.trimmed();
  while (c.startsWith('(') && c.endsWith(')')) c = c.mid(1, c.size() - 2).trimmed();
  if (c.isEmpty()) return true;
  auto field = [&card](int n) {
    const auto f = card.find(n);
    return f == card.end() ? QByteArray() : f->second;
  };
  if (const auto m = eq.match(c); m.hasMatch()) return Latin(field(m.captured(1).toInt())) == m.captured(2);
  if (const auto m = ne.match(c); m.hasMatch()) return !field(m.captured(1).toInt()).isEmpty();
  if (const auto m = v1.match(c); m.hasMatch())
    return m.captured(1).split(';', Qt::SkipEmptyParts).contains(QString::number(number));
  return false;
}

QList<QPair<int32_t, QByteArray>> TFakeCardStore::Search(const QString& kanta, const QString& hakuRivi,
                                                         const QString& aakkostus, int32_t maxLkm) const {
  QString line = hakuRivi;
  if (line.startsWith(QLatin1String("#ALL#"))) line = line.mid(5);
  const QStringList conditions = line.split(QStringLiteral(" AND "), Qt::SkipEmptyParts);

  static const QRegularExpression kField(QStringLiteral("K(\\d+)"));
  int shown = 1;
  bool byNumber = aakkostus.contains(QLatin1String("V1"));
  auto it = kField.globalMatch(aakkostus);
  while (it.hasNext()) {
    shown = it.next().captured(1).toInt();
    byNumber = false;
  }

  QList<QPair<int32_t, QByteArray>> hits;
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  if (r == FRegisters.end()) return hits;
  for (const auto& [number, card] : r->second) {
    if (number <= 0) continue;
    const bool all = std::all_of(conditions.begin(), conditions.end(),
                                 [&](const QString& c) { return Matches(card, number, c); });
    if (!all) continue;
    QByteArray text = QByteArray::number(number);
    if (!byNumber) {
      const auto f = card.find(shown);
      text = f == card.end() ? QByteArray() : f->second;
    }
    hits.append({number, text});
  }
  if (aakkostus.startsWith('-')) std::reverse(hits.begin(), hits.end());
  if (maxLkm > 0 && hits.size() > maxLkm) hits.resize(maxLkm);
  return hits;
}

TFakeCardStore& TFakeCardStore::Install(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  TFakeCardStore* s = &store;

  server.SetHandler("CARD", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TReader r{req.Payload};
    const QString kanta = Latin(r.Len32());
    const QByteArray numbers = r.Len32();
    if (numbers.size() == 4) {
      const int32_t n = ReadInt32Le(numbers, 0);
      return TFakeReply::Of(Int32Le(n) + Len32(s->CardBytes(kanta, n)));
    }
    QByteArray out;
    for (qsizetype i = 0; i + 4 <= numbers.size(); i += 4) {
      const int32_t n = ReadInt32Le(numbers, i);
      out += Int32Le(n) + Len32(s->CardBytes(kanta, n));
    }
    return TFakeReply::Of(out);
  });

  server.SetHandler("GET ", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = ParseParams(req.Payload);
    const QByteArray value = s->Field(Latin(p.Raw(0)), p.Int(1), p.Int(2));
    return TFakeReply::Of(BuildParams(200, {RawParam(value)}));
  });

  server.SetHandler("HAE ", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = ParseParams(req.Payload);
    if (p.Raw(1).contains("#FAIL#")) return TFakeReply::Of(BuildParams(500, {}, "search failed"));
    const auto hits = s->Search(Latin(p.Raw(0)), Latin(p.Raw(1)), Latin(p.Raw(2)), p.Int(3));
    return TFakeReply::Of(BuildParams(200, {RawParam(HitReply(hits))}));
  });

  server.SetHandler("HAEC", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TReader r{req.Payload};
    const QString kanta = Latin(r.Len32());
    const QString aakkostus = Latin(r.Len16());
    const QByteArray arvo = r.Len16();
    r.Int();  // selected card
    const int32_t maxLkm = r.Int();
    auto hits = s->Search(kanta, QString(), aakkostus);
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [&](const auto& h) { return !h.second.toLower().startsWith(arvo.toLower()); }),
               hits.end());
    if (maxLkm > 0 && hits.size() > maxLkm) hits.resize(maxLkm);
    return TFakeReply::Of(HitReply(hits));
  });

  server.SetHandler("NUMR", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TReader r{req.Payload};
    const QString kanta = Latin(r.Len16());
    const QString rivi = Latin(r.Len16());
    const QString aakkostus = Latin(r.Len16());
    const QString line = QStringLiteral("V1=\"%1\"").arg(rivi);
    return TFakeReply::Of(HitReply(s->Search(kanta, line, aakkostus)));
  });

  server.SetHandler("KOUL", [s](const TFakeRequest&, TFakeRegistryServer&) {
    QByteArray out;
    for (const auto& hit : s->Search(QStringLiteral("koulut"), QString(), QStringLiteral("K1")))
      out += Int16Le(static_cast<int>(4 + hit.second.size())) + Int32Le(hit.first) + hit.second;
    return TFakeReply::Of(out);
  });
  return store;
}

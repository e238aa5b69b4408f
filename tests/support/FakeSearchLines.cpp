#include "support/FakeSearchLines.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace fakesearch {

namespace {

using TFsCard = std::map<int32_t, QByteArray>;

QByteArray FsField(const TFsCard& card, int n) {
  const auto f = card.find(n);
  return f == card.end() ? QByteArray() : f->second;
}

// A text multi value (a 16-bit row count, then a 16-bit length and the
// bytes of each row, little-endian) as its rows; none when the bytes are
// not exactly one.
QList<QByteArray> FsMultiRows(const QByteArray& v) {
  auto u16 = [&v](qsizetype i) { return static_cast<uint8_t>(v[i]) | (static_cast<uint8_t>(v[i + 1]) << 8); };
  if (v.size() < 4) return {};
  const int n = u16(0);
  QList<QByteArray> rows;
  qsizetype i = 2;
  for (int r = 0; r < n; ++r) {
    if (i + 2 > v.size()) return {};
    const int len = u16(i);
    if (i + 2 + len > v.size()) return {};
    rows.append(v.mid(i + 2, len));
    i += 2 + len;
  }
  return i == v.size() ? rows : QList<QByteArray>();
}

bool FsFalse(const QByteArray& v) {
  if (v.isEmpty() || v == "0") return true;
  return std::all_of(v.begin(), v.end(), [](char c) { return c == '\0'; });
}

bool FsCondition(const QString& text, int32_t number, const TFsCard& card) {
  // "#K1=..." inside a line reads as "K1=...".
  const QString condition = text.startsWith('#') ? text.mid(1) : text;
  static const QRegularExpression field(QStringLiteral("^[KL](\\d+)(\\^V1)?(=|<>)(.*)$"));
  static const QRegularExpression v1(QStringLiteral("^V1=\"([0-9;]*)\"$"));
  if (const auto m = v1.match(condition); m.hasMatch())
    return m.captured(1).split(';', Qt::SkipEmptyParts).contains(QString::number(number));
  const auto m = field.match(condition);
  if (!m.hasMatch()) return false;
  const QByteArray value = FsField(card, m.captured(1).toInt());
  const bool link = !m.captured(2).isEmpty();
  const bool equal = m.captured(3) == QLatin1String("=");
  const QString wanted = m.captured(4);
  bool same = false;
  if (link) {
    bool ok = false;
    const int32_t target = wanted.toInt(&ok);
    // A link is a compact integer: one byte, two or four (little-endian).
    int32_t linkki = 0;
    if (value.size() == 1) linkki = static_cast<uint8_t>(value[0]);
    else if (value.size() == 2) linkki = static_cast<int16_t>(static_cast<uint8_t>(value[0]) | (static_cast<uint8_t>(value[1]) << 8));
    else if (value.size() >= 4) linkki = fakeserver::ReadInt32Le(value, 0);
    same = ok && linkki == target;
  } else if (wanted == QLatin1String("%B0%")) {
    same = FsFalse(value);
  } else if (wanted == QLatin1String("%B1%")) {
    same = !FsFalse(value);
  } else if (wanted.size() >= 2 && wanted.startsWith('"') && wanted.endsWith('"')) {
    // A trailing "*" matches every text that begins with the rest.
    const QString teksti = wanted.mid(1, wanted.size() - 2);
    const QList<QByteArray> rows = FsMultiRows(value);
    if (!rows.isEmpty())
      same = std::any_of(rows.begin(), rows.end(), [&teksti](const QByteArray& r) { return QString::fromUtf8(r) == teksti; });
    else if (teksti.endsWith('*'))
      same = QString::fromLatin1(value).startsWith(teksti.chopped(1), Qt::CaseInsensitive);
    else
      same = QString::fromLatin1(value) == teksti;
  } else {
    same = QString::fromLatin1(value) == wanted;
  }
  return equal ? same : !same;
}

// A small recursive reader of AND / OR / brackets over the conditions.
class TFsParser {
 public:
  TFsParser(const QString& line, int32_t number, const TFsCard& card) : FLine(line), FNumber(number), FCard(card) {}

  bool Parse() {
    const bool r = Or();
    SkipBlanks();
    return r && FPos >= FLine.size();
  }

 private:
  void SkipBlanks() {
    while (FPos < FLine.size() && FLine.at(FPos).isSpace()) ++FPos;
  }
  bool Word(const QString& w) {
    SkipBlanks();
    if (FLine.mid(FPos, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
    const qsizetype end = FPos + w.size();
    if (end < FLine.size() && !FLine.at(end).isSpace() && FLine.at(end) != '(') return false;
    FPos = end;
    return true;
  }
  bool Or() {
    bool r = And();
    while (Word(QStringLiteral("OR")) || Word(QStringLiteral("TAI"))) r = And() || r;
    return r;
  }
  bool And() {
    bool r = Factor();
    while (Word(QStringLiteral("AND")) || Word(QStringLiteral("JA"))) r = Factor() && r;
    return r;
  }
  bool Factor() {
    SkipBlanks();
    if (FPos < FLine.size() && FLine.at(FPos) == '(') {
      ++FPos;
      SkipBlanks();
      // "()" is an empty condition: it holds.
      if (FPos < FLine.size() && FLine.at(FPos) == ')') {
        ++FPos;
        return true;
      }
      const bool r = Or();
      SkipBlanks();
      if (FPos < FLine.size() && FLine.at(FPos) == ')') ++FPos;
      return r;
    }
    const qsizetype start = FPos;
    bool quoted = false;
    while (FPos < FLine.size()) {
      const QChar c = FLine.at(FPos);
      if (c == '"') quoted = !quoted;
      if (!quoted && (c.isSpace() || c == ')')) break;
      ++FPos;
    }
    return FsCondition(FLine.mid(start, FPos - start), FNumber, FCard);
  }

  const QString& FLine;
  qsizetype FPos = 0;
  int32_t FNumber;
  const TFsCard& FCard;
};

QString FsStripPrefixes(QString line) {
  for (bool again = true; again;) {
    again = false;
    for (const char* p : {"#ALL#", "#TUL#", "#TUH#", "#KNT#"}) {
      if (line.startsWith(QLatin1String(p))) {
        line.remove(0, 5);
        again = true;
      }
    }
  }
  // A "#" left before the first condition is dropped too.
  if (line.startsWith('#')) line.remove(0, 1);
  return line.trimmed();
}

// The display values: one item per "&" term group, "+" joins within one.
QList<QByteArray> FsDisplay(const QString& expression, int32_t number, const TFsCard& card) {
  QString e = expression;
  while (!e.isEmpty() && (e.front() == '-' || e.front() == '*' || e.front() == '#')) e.remove(0, 1);
  if (e.isEmpty()) return {QByteArray::number(number)};
  QList<QByteArray> items{QByteArray()};
  qsizetype i = 0;
  static const QRegularExpression term(QStringLiteral("^[KL](\\d+)$"));
  while (i <= e.size()) {
    // One term up to the next "&" or "+" outside quotes.
    qsizetype j = i;
    bool quoted = false;
    while (j < e.size() && (quoted || (e.at(j) != '&' && e.at(j) != '+'))) {
      if (e.at(j) == '"') quoted = !quoted;
      ++j;
    }
    const QString t = e.mid(i, j - i).trimmed();
    QByteArray& out = items.back();
    if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"'))
      out += t.mid(1, t.size() - 2).toLatin1();
    else if (t == QLatin1String("V1"))
      out += QByteArray::number(number);
    else if (const auto m = term.match(t); m.hasMatch())
      out += FsMultiRows(FsField(card, m.captured(1).toInt())).isEmpty()
                 ? FsField(card, m.captured(1).toInt())
                 : FsMultiRows(FsField(card, m.captured(1).toInt())).join('|');
    if (j < e.size() && e.at(j) == '&') items.append(QByteArray());
    i = j + 1;
  }
  return items;
}

}  // namespace

QList<QByteArray> MultiRows(const QByteArray& value) { return FsMultiRows(value); }

bool LineMatches(const QString& line, int32_t number, const TFsCard& card) {
  const QString l = FsStripPrefixes(line);
  if (l.isEmpty()) return true;
  return TFsParser(l, number, card).Parse();
}

QList<QPair<int32_t, QByteArray>> Search(const TFakeCardStore& store, const QString& kanta, const QString& line,
                                         const QString& aakkostus, int32_t maxLkm) {
  QList<QPair<int32_t, QByteArray>> hits;
  for (const auto& [number, card] : store.Cards(kanta)) {
    if (number <= 0 || !LineMatches(line, number, card)) continue;
    hits.append({number, FsDisplay(aakkostus, number, card).join(' ')});
  }
  if (aakkostus.startsWith('-')) std::reverse(hits.begin(), hits.end());
  if (maxLkm > 0 && hits.size() > maxLkm) hits.resize(maxLkm);
  return hits;
}

void Install(TFakeRegistryServer& server, TFakeCardStore& store) {
  TFakeCardStore* s = &store;
  server.SetHandler("HAE ", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    const QString line = fakeserver::DecodeText(p.RawAt(1));
    if (line.contains(QLatin1String("#FAIL#")))
      return TFakeReply::Of(fakeserver::BuildParams(500, {}, "search failed"));
    const QString kanta = fakeserver::DecodeText(p.RawAt(0));
    const QString aakkostus = fakeserver::DecodeText(p.RawAt(2));
    auto hits = Search(*s, kanta, line, aakkostus, p.IntAt(3));
    if (p.BoolAt(5)) {
      // Client-sorted: the values as typed text items (type 0, 32-bit
      // length), one per "&" group.
      const auto cards = s->Cards(kanta);
      for (auto& h : hits) {
        const auto c = std::find_if(cards.begin(), cards.end(), [&h](const auto& x) { return x.first == h.first; });
        QByteArray value;
        for (const QByteArray& item : FsDisplay(aakkostus, h.first, c->second))
          value += QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(item.size())) + item;
        h.second = value;
      }
    }
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(hits))}));
  });
}

}  // namespace fakesearch

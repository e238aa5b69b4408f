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

// A packed date (15 bits of year, 4 of month, 5 of day) as "dd.mm.yyyy";
// empty for anything else.
QByteArray FsDate(const QByteArray& v) {
  if (v.size() != 3) return {};
  const uint32_t b = (static_cast<uint8_t>(v[0]) << 16) | (static_cast<uint8_t>(v[1]) << 8) | static_cast<uint8_t>(v[2]);
  const uint32_t y = b >> 9, m = (b >> 5) & 0xF, d = b & 0x1F;
  if (m == 0 || d == 0) return {};
  return QByteArray::number(d).rightJustified(2, '0') + '.' + QByteArray::number(m).rightJustified(2, '0') + '.' +
         QByteArray::number(y).rightJustified(4, '0');
}

// "dd.mm.yyyy" as yyyymmdd; 0 for anything else.
int64_t FsPaiva(const QString& Teksti) {
  static const QRegularExpression muoto(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
  const QRegularExpressionMatch m = muoto.match(Teksti);
  if (!m.hasMatch()) return 0;
  return m.captured(3).toLongLong() * 10000 + m.captured(2).toLongLong() * 100 + m.captured(1).toLongLong();
}

// Where a path starts: the store and register give links and constants;
// without a store only a link's own number can be read.
struct TFsWhere {
  const TFakeCardStore* Store = nullptr;
  QString Kanta;
  // Values as the server shows them by their fields' types (dates, codes,
  // choices), not as stored.
  bool Shown = false;
};

struct TFsStep {
  QChar Kind;
  int32_t N = 0;
  int32_t Index = 0;  // the [i] of a repeating field; 0 for none
};

// "K8^K15[1]^K2" as its steps; false when a step is not K, L, V or N with
// a number.
bool FsSteps(const QString& path, QList<TFsStep>& steps) {
  static const QRegularExpression step(QStringLiteral("^([KLVN])(\\d+)(?:\\[(\\d+)\\])?$"));
  steps.clear();
  for (const QString& part : path.split('^')) {
    const auto m = step.match(part.trimmed());
    if (!m.hasMatch()) return false;
    steps.append({m.captured(1).at(0), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt()});
  }
  return !steps.isEmpty();
}

// A link is a compact integer: one byte, two or four (little-endian).
int32_t FsLinkNumber(const QByteArray& value) {
  if (value.size() == 1) return static_cast<uint8_t>(value[0]);
  if (value.size() == 2) return static_cast<int16_t>(static_cast<uint8_t>(value[0]) | (static_cast<uint8_t>(value[1]) << 8));
  if (value.size() >= 4) return fakeserver::ReadInt32Le(value, 0);
  return 0;
}

// Row i (from 1) of a repeating field; a plain value is its own row 1.
QByteArray FsRow(const QByteArray& value, int32_t index) {
  const QList<QByteArray> rows = FsMultiRows(value);
  if (rows.isEmpty()) return index == 1 ? value : QByteArray();
  return index <= rows.size() ? rows.at(index - 1) : QByteArray();
}

// The values a path gives for one card: a repeating field without an index
// gives its rows; a link that leads nowhere gives nothing.
QList<QByteArray> FsPathValues(const TFsWhere& where, int32_t number, const TFsCard& card, const QList<TFsStep>& steps) {
  QString kanta = where.Kanta;
  int32_t nro = number;
  TFsCard current = card;
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const TFsStep& s = steps.at(i);
    if (i == steps.size() - 1) {
      if (s.Kind == 'V') {
        if (s.N == 1) return {QByteArray::number(nro)};
        return {where.Store ? where.Store->Constant(kanta, nro, s.N) : QByteArray()};
      }
      if (s.Kind == 'N') {
        const QByteArray vakio = where.Store ? where.Store->Constant(kanta, nro, -s.N) : QByteArray();
        if (!vakio.isEmpty() || !current.count(s.N)) return {vakio};
        // A number field of the card, each row as its decimal text: typed
        // digits as they stand, a compact integer as its value.
        QList<QByteArray> luvut;
        const QList<QByteArray> rows = FsMultiRows(FsField(current, s.N));
        for (const QByteArray& r : rows.isEmpty() ? QList<QByteArray>{FsField(current, s.N)} : rows) {
          bool numero = false;
          r.trimmed().toLongLong(&numero);
          luvut << (numero ? r.trimmed() : QByteArray::number(FsLinkNumber(r)));
        }
        return luvut;
      }
      const QByteArray value = FsField(current, s.N);
      if (where.Store && where.Store->IsDateField(kanta, s.N)) return {FsDate(value)};
      // Identity codes the server always shows as their text; the other
      // defined kinds when asked to.
      const int32_t tyyppi = where.Store ? where.Store->FieldType(kanta, s.N) : 0;
      if (tyyppi != 0 && (where.Shown || tyyppi == 3 || tyyppi == 13)) {
        if (s.Index > 0) return {where.Store->ShownValue(kanta, s.N, FsRow(value, s.Index))};
        const QList<QByteArray> rivit = tyyppi == -2 || tyyppi >= 10 ? FsMultiRows(value) : QList<QByteArray>{};
        if (rivit.isEmpty()) return {where.Store->ShownValue(kanta, s.N, value)};
        QList<QByteArray> out;
        for (const QByteArray& r : rivit) out << where.Store->ShownValue(kanta, s.N, r);
        return out;
      }
      if (s.Index > 0) return {FsRow(value, s.Index)};
      const QList<QByteArray> rows = FsMultiRows(value);
      return rows.isEmpty() ? QList<QByteArray>{value} : rows;
    }
    if (s.Kind != 'K' && s.Kind != 'L') return {};
    const QByteArray value = s.Index > 0 ? FsRow(FsField(current, s.N), s.Index) : FsField(current, s.N);
    const int32_t target = FsLinkNumber(value);
    // "K12^V1": the number the link holds, wherever it leads (0 for none);
    // every row's of a repeating link without an index.
    if (i == steps.size() - 2 && steps.at(i + 1).Kind == 'V' && steps.at(i + 1).N == 1) {
      const QList<QByteArray> rivit = s.Index > 0 ? QList<QByteArray>{} : FsMultiRows(value);
      if (rivit.isEmpty()) return {QByteArray::number(target)};
      QList<QByteArray> out;
      for (const QByteArray& r : rivit) out << QByteArray::number(FsLinkNumber(r));
      return out;
    }
    if (!where.Store || target <= 0) return {};
    const QString to = where.Store->LinkTarget(kanta, s.N);
    if (to.isEmpty() || !where.Store->CardFields(to, target, current)) return {};
    kanta = to;
    nro = target;
  }
  return {};
}

// "?" stands for any one character and "*" for any run, case ignored.
bool FsWildcard(const QString& value, const QString& pattern) {
  QString re;
  for (const QChar c : pattern)
    re += c == '?' ? QStringLiteral(".") : c == '*' ? QStringLiteral(".*") : QRegularExpression::escape(QString(c));
  return QRegularExpression(QRegularExpression::anchoredPattern(re),
                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
      .match(value)
      .hasMatch();
}

bool FsSameText(const QByteArray& value, const QString& text) {
  if (text.contains('?') || (text.contains('*') && !text.endsWith('*')))
    return FsWildcard(QString::fromLatin1(value), text) || FsWildcard(QString::fromUtf8(value), text);
  if (text.endsWith('*')) {
    const QString alku = text.chopped(1);
    return QString::fromLatin1(value).startsWith(alku, Qt::CaseInsensitive) ||
           QString::fromUtf8(value).startsWith(alku, Qt::CaseInsensitive);
  }
  return QString::fromLatin1(value) == text || QString::fromUtf8(value) == text;
}

QList<QByteArray> FsDisplay(const TFsWhere& where, const QString& expression, int32_t number, const TFsCard& card);

bool FsCondition(const TFsWhere& where, const QString& text, int32_t number, const TFsCard& card) {
  // "#K1=..." inside a line reads as "K1=...".
  const QString condition = text.startsWith('#') ? text.mid(1) : text;
  // "V1>n": the cards numbered above n.
  static const QRegularExpression yli(QStringLiteral("^V1>(-?\\d+)$"));
  if (const auto m = yli.match(condition); m.hasMatch()) return number > m.captured(1).toInt();
  // The operator is the first "=", "<>" or an order ("<", "<=", "=<",
  // ">", ">=", "=>"); a path holds none.
  const qsizetype op = condition.indexOf(QRegularExpression(QStringLiteral("=|<|>")));
  if (op <= 0) return false;
  const QString kaksi = condition.mid(op, 2);
  const bool ne = kaksi == QLatin1String("<>");
  const bool le = kaksi == QLatin1String("<=") || kaksi == QLatin1String("=<");
  const bool ge = kaksi == QLatin1String(">=") || kaksi == QLatin1String("=>");
  const bool lt = !ne && !le && condition.at(op) == '<';
  const bool gt = !ge && condition.at(op) == '>';
  const bool equal = !ne && !le && !ge && !lt && !gt;
  const QString path = condition.left(op);
  QString wanted = condition.mid(op + ((ne || le || ge) ? 2 : 1));
  // "V4^K100": the field of the user's school (the demo's first), blanks
  // ignored on both sides.
  static const QRegularExpression koulunKentta(QStringLiteral("^V4\\^K(\\d+)$"));
  if (const auto km = koulunKentta.match(wanted); km.hasMatch() && where.Store) {
    const QString koulun =
        QString::fromUtf8(where.Store->Field(QStringLiteral("kouluntiedot"), 1, km.captured(1).toInt())).remove(' ');
    QList<TFsStep> kSteps;
    if (!FsSteps(path, kSteps)) return false;
    const QList<QByteArray> arvot = FsPathValues(where, number, card, kSteps);
    const bool sama = std::any_of(arvot.begin(), arvot.end(),
                                  [&](const QByteArray& v) { return QString::fromUtf8(v).remove(' ') == koulun; });
    return ne ? !sama : sama;
  }
  // "%D20.09.2025%": a date; packed dates of the card compare by day.
  static const QRegularExpression paiva(QStringLiteral("^%D(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})%$"));
  if (const auto pm = paiva.match(wanted); pm.hasMatch()) {
    const int raja = pm.captured(3).toInt() * 10000 + pm.captured(2).toInt() * 100 + pm.captured(1).toInt();
    QList<TFsStep> pSteps;
    if (!FsSteps(path, pSteps)) return false;
    const QList<QByteArray> arvot = FsPathValues(where, number, card, pSteps);
    return std::any_of(arvot.begin(), arvot.end(), [&](const QByteArray& v) {
      const QByteArray t = v.size() == 3 ? FsDate(v) : v;
      const QList<QByteArray> osat = t.split('.');
      if (osat.size() != 3) return false;
      const int x = osat[2].toInt() * 10000 + osat[1].toInt() * 100 + osat[0].toInt();
      return le ? x <= raja : ge ? x >= raja : lt ? x < raja : gt ? x > raja : ne ? x != raja : x == raja;
    });
  }
  // A display expression ("L2&L10") compares as the text it shows.
  const bool lauseke = path.contains('&') || path.contains('+');
  QList<TFsStep> steps;
  if (!lauseke && !FsSteps(path, steps)) return false;
  const bool quoted = wanted.size() >= 2 && wanted.startsWith('"') && wanted.endsWith('"');
  if (lauseke && !equal && !ne) return false;
  if (le || ge || lt || gt) {
    // Numbers compare as numbers, other texts as texts.
    const QString raja = quoted ? wanted.mid(1, wanted.size() - 2) : wanted;
    bool rajaNumero = false;
    const double r = raja.toDouble(&rajaNumero);
    const QList<QByteArray> arvot = FsPathValues(where, number, card, steps);
    return std::any_of(arvot.begin(), arvot.end(), [&](const QByteArray& v) {
      const QString t = QString::fromUtf8(v).trimmed();
      bool numero = false;
      const double x = t.toDouble(&numero);
      // Dates ("dd.mm.yyyy") compare as dates.
      const int64_t dt = FsPaiva(t), dr = FsPaiva(raja);
      const int c = dt > 0 && dr > 0          ? (dt < dr ? -1 : dt > dr ? 1 : 0)
                    : numero && rajaNumero ? (x < r ? -1 : x > r ? 1 : 0)
                                           : t.compare(raja);
      return le ? c <= 0 : ge ? c >= 0 : lt ? c < 0 : c > 0;
    });
  }
  bool same = false;
  if (!lauseke && steps.size() == 1 && steps.front().Kind == 'V' && steps.front().N == 1) {
    // V1="1;2;3" (or "1,2,3") lists card numbers; V1=12 is one.
    const QString lista = quoted ? wanted.mid(1, wanted.size() - 2) : wanted;
    same = lista.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts).contains(QString::number(number));
    return equal ? same : !same;
  }
  QList<QByteArray> values = lauseke ? QList<QByteArray>{FsDisplay(where, path, number, card).join(' ')}
                                     : FsPathValues(where, number, card, steps);
  // A quoted text compares with the value as shown too: a choice by its
  // text ("K6=\"Nainen\""), a date or an identity code as written.
  if (!lauseke && quoted && where.Store && !where.Shown) {
    TFsWhere shown = where;
    shown.Shown = true;
    for (const QByteArray& v : FsPathValues(shown, number, card, steps))
      if (!values.contains(v)) values << v;
  }
  if (wanted == QLatin1String("%B0%") || wanted == QLatin1String("%B1%")) {
    const bool tosi = std::any_of(values.begin(), values.end(), [](const QByteArray& v) { return !FsFalse(v); });
    same = wanted == QLatin1String("%B1%") ? tosi : !tosi;
  } else {
    const QString teksti = quoted ? wanted.mid(1, wanted.size() - 2) : wanted;
    if (values.isEmpty())
      same = teksti.isEmpty();
    else if (!quoted)
      same = std::any_of(values.begin(), values.end(), [&teksti](const QByteArray& v) { return QString::fromLatin1(v) == teksti; });
    else
      same = std::any_of(values.begin(), values.end(), [&teksti](const QByteArray& v) { return FsSameText(v, teksti); });
    // "a;b" quoted lists texts: any one of them matches.
    if (!same && quoted && teksti.contains(';'))
      for (const QString& osa : teksti.split(';', Qt::SkipEmptyParts))
        same = same || std::any_of(values.begin(), values.end(), [&osa](const QByteArray& v) { return FsSameText(v, osa); });
  }
  return equal ? same : !same;
}

// A small recursive reader of AND / OR / brackets over the conditions.
class TFsParser {
 public:
  TFsParser(const TFsWhere& where, const QString& line, int32_t number, const TFsCard& card)
      : FWhere(where), FLine(line), FNumber(number), FCard(card) {}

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
    return FsCondition(FWhere, FLine.mid(start, FPos - start), FNumber, FCard);
  }

  const TFsWhere& FWhere;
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
// A term is a literal in double quotes or a path; a repeating field
// shows its rows joined by "|".
QList<QByteArray> FsDisplay(const TFsWhere& where, const QString& expression, int32_t number, const TFsCard& card) {
  // A context prefix ("#KNT#K2&K3") is no part of the value.
  QString e = FsStripPrefixes(expression);
  while (!e.isEmpty() && (e.front() == '-' || e.front() == '*' || e.front() == '#')) e.remove(0, 1);
  if (e.isEmpty()) return {QByteArray::number(number)};
  QList<QByteArray> items{QByteArray()};
  qsizetype i = 0;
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
    QList<TFsStep> steps;
    if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"'))
      out += fakeserver::Utf8OrLatin1(t.mid(1, t.size() - 2));
    else if (FsSteps(t, steps))
      out += FsPathValues(where, number, card, steps).join('|');
    if (j < e.size() && e.at(j) == '&') items.append(QByteArray());
    i = j + 1;
  }
  return items;
}

// The "&" groups of a display expression, as FsDisplay splits them.
QStringList FsGroups(const QString& expression) {
  QString e = FsStripPrefixes(expression);
  while (!e.isEmpty() && (e.front() == '-' || e.front() == '*' || e.front() == '#')) e.remove(0, 1);
  QStringList groups{QString()};
  bool quoted = false;
  for (const QChar c : e) {
    if (c == '"') quoted = !quoted;
    if (c == '&' && !quoted) groups.append(QString());
    else groups.back() += c;
  }
  return groups;
}

// The type codes of a client-sorted reply's items, one per "&" group: a
// group that is one path ending in a number field is a number (1), the
// rest texts (0).
QList<char> FsTyypit(const TFsWhere& where, const QString& expression) {
  QString e = FsStripPrefixes(expression);
  while (!e.isEmpty() && (e.front() == '-' || e.front() == '*' || e.front() == '#')) e.remove(0, 1);
  QList<char> tyypit;
  for (const QString& ryhma : e.split('&')) {
    QList<TFsStep> steps;
    char tyyppi = 0;
    if (where.Store && !ryhma.contains('+') && FsSteps(ryhma.trimmed(), steps)) {
      QString kanta = where.Kanta;
      for (qsizetype i = 0; i + 1 < steps.size() && !kanta.isEmpty(); ++i) kanta = where.Store->LinkTarget(kanta, steps[i].N);
      const TFsStep& viimeinen = steps.back();
      if (!kanta.isEmpty() && (viimeinen.Kind == 'K' || viimeinen.Kind == 'L') &&
          where.Store->IsNumberField(kanta, viimeinen.N))
        tyyppi = 1;
    }
    tyypit.append(tyyppi);
  }
  return tyypit;
}

}  // namespace

QList<QByteArray> MultiRows(const QByteArray& value) { return FsMultiRows(value); }

QList<char> ItemTypes(const TFakeCardStore& store, const QString& kanta, const QString& expression) {
  return FsTyypit(TFsWhere{&store, kanta}, expression);
}

QByteArray TypedItems(const TFakeCardStore& store, const QString& kanta, int32_t number, const QString& expression,
                      bool skipEmpty) {
  TFsCard card;
  store.CardFields(kanta, number, card);
  const QList<char> tyypit = FsTyypit(TFsWhere{&store, kanta}, expression);
  // A field of the date family (identity codes included) or a fraction,
  // named alone, comes in its stored form under its type code; the rest as
  // the text the server shows.
  static const QRegularExpression yksi(QStringLiteral("^K(\\d+)$"));
  const QStringList groups = FsGroups(expression);
  const QList<QByteArray> raw = FsDisplay(TFsWhere{&store, kanta}, expression, number, card);
  const QList<QByteArray> items = FsDisplay(TFsWhere{&store, kanta, true}, expression, number, card);
  QByteArray value;
  for (qsizetype i = 0; i < items.size(); ++i) {
    char type = i < tyypit.size() ? tyypit[i] : '\0';
    QByteArray item = items[i];
    if (const auto m = yksi.match(groups.value(i).trimmed()); m.hasMatch() && i < raw.size()) {
      const int32_t t = store.FieldType(kanta, m.captured(1).toInt());
      if (t == 3 || t == 4 || t == 5 || t == 13 || t == 14 || t == 15) {
        type = static_cast<char>(t);
        item = raw[i];
      }
    }
    if (!skipEmpty || !item.isEmpty())
      value += QByteArray(1, type) + fakeserver::Int32Le(static_cast<int32_t>(item.size())) + item;
  }
  return value;
}

bool LineMatches(const QString& line, int32_t number, const TFsCard& card) {
  const QString l = FsStripPrefixes(line);
  if (l.isEmpty()) return true;
  return TFsParser(TFsWhere{}, l, number, card).Parse();
}

bool LineMatches(const TFakeCardStore& store, const QString& kanta, const QString& line, int32_t number,
                 const TFsCard& card) {
  const QString l = FsStripPrefixes(line);
  if (l.isEmpty()) return true;
  return TFsParser(TFsWhere{&store, kanta}, l, number, card).Parse();
}

QByteArray Evaluate(const TFakeCardStore& store, const QString& kanta, int32_t number, const QString& expression) {
  TFsCard card;
  if (!store.CardFields(kanta, number, card)) return {};
  // An empty part leaves no blank behind.
  QList<QByteArray> osat = FsDisplay(TFsWhere{&store, kanta}, expression, number, card);
  osat.removeAll(QByteArray());
  return osat.join(' ');
}

bool EvaluateValue(const TFakeCardStore& store, const QString& kanta, int32_t number, const QString& expression,
                   QByteArray& value) {
  if (!expression.contains(QLatin1Char('&')) && !expression.contains(QLatin1Char('^')))
    return store.Evaluate(kanta, number, expression, value);
  value.clear();
  TFsCard card;
  if (!store.CardFields(kanta, number, card)) return false;
  value = EvaluateShown(store, kanta, number, expression);
  return true;
}

QByteArray EvaluateShown(const TFakeCardStore& store, const QString& kanta, int32_t number, const QString& expression) {
  TFsCard card;
  if (!store.CardFields(kanta, number, card)) return {};
  QList<QByteArray> osat = FsDisplay(TFsWhere{&store, kanta, true}, expression, number, card);
  osat.removeAll(QByteArray());
  return osat.join(' ');
}

QByteArray EvaluateCard(const TFakeCardStore& store, const QString& kanta, int32_t number, const TFsCard& card,
                        const QString& expression) {
  QList<QByteArray> osat = FsDisplay(TFsWhere{&store, kanta}, expression, number, card);
  osat.removeAll(QByteArray());
  return osat.join(' ');
}

namespace {

// A sort expression of the form "#K6" asks each card's value as the
// server shows it (a choice's text, a date, an identity code), as the
// value queries of the distributions do; a context prefix ("#KNT#") is
// no such form.
bool FsNaytetty(const QString& aakkostus) {
  if (!aakkostus.startsWith('#')) return false;
  for (const char* p : {"#ALL#", "#TUL#", "#TUH#", "#KNT#"})
    if (aakkostus.startsWith(QLatin1String(p))) return false;
  return true;
}

}  // namespace

QList<QPair<int32_t, QByteArray>> Search(const TFakeCardStore& store, const QString& kanta, const QString& line,
                                         const QString& aakkostus, int32_t maxLkm) {
  const bool naytetty = FsNaytetty(aakkostus);
  QList<QPair<int32_t, QByteArray>> hits;
  for (const auto& [number, card] : store.Cards(kanta)) {
    if (number <= 0 || !LineMatches(store, kanta, line, number, card)) continue;
    hits.append({number, FsDisplay(TFsWhere{&store, kanta, naytetty}, aakkostus, number, card).join(' ')});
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
      // Client-sorted: the values as typed items (type code, 32-bit
      // length), one per "&" group.
      for (auto& h : hits) h.second = TypedItems(*s, kanta, h.first, aakkostus);
    }
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(hits))}));
  });
}

int32_t LinkNumber(const QByteArray& value) { return FsLinkNumber(value); }

}  // namespace fakesearch

/*
 * Keeps registers of cards in memory and answers the fake registry server's requests from them.
 * Install puts handlers on the server that take a request apart, ask the store and pack the reply.
 * Search and Meets test cards through Matches, which settles the simple conditions itself and
 * hands the rest to fakesearch, which in turn is given the store. One plain mutex guards the maps
 * and the public methods lock it themselves, so code that holds it must not call them. Register
 * names are lower-cased on every access.
 */
#include "support/FakeCardStore.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "support/FakeRegistryServer.h"
#include "support/FakeDemoHaut.h"
#include "support/FakeSearchLines.h"

namespace fakeserver {

namespace {

QString Latin(const QByteArray& b) { return QString::fromLatin1(b); }

}  // namespace

// Writes an 18-byte header with the card number at offset 14, then each field as number, length
// and data: field 2 holding "abc" adds 02 00 03 and the three letters, 24 bytes in all. Empty
// fields are left out, so a reader cannot tell them from missing ones.
QByteArray BuildRecordCard(int32_t number, const std::map<int32_t, QByteArray>& fields) {
  QByteArray card(18, '\0');
  card.replace(14, 4, Int32Le(number));
  for (const auto& [n, data] : fields) {
    if (data.isEmpty()) continue;
    // A number too large for a signed 16-bit integer is written as -1 followed by 32 bits: 40000
    // becomes FF FF 40 9C 00 00.
    if (n > 32767) {
      card += Int16Le(-1) + Int32Le(n);
    } else {
      card += Int16Le(n);
    }
    // The length byte 255 announces a 32-bit length, so data of exactly 255 bytes already needs
    // the long form.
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

// The row count, then each row as a block whose length covers the card number too: the text "ab"
// makes a block of 6 bytes.
QByteArray HitReply(const QList<QPair<int32_t, QByteArray>>& rows) {
  QByteArray out = Int32Le(static_cast<int32_t>(rows.size()));
  for (const auto& r : rows) out += Len32(Int32Le(r.first) + r.second);
  return out;
}

}  // namespace fakeserver

using namespace fakeserver;

// Replaces the whole card: a field that is not in the new map is gone. An unknown register is made
// on the way.
void TFakeCardStore::Put(const QString& kanta, int32_t number, const std::map<int32_t, QByteArray>& fields) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRegisters[kanta.toLower()][number] = fields;
}

// Makes the register and the card when they are missing, and leaves the card's other fields as
// they were.
void TFakeCardStore::PutField(const QString& kanta, int32_t number, int32_t field, const QByteArray& value) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRegisters[kanta.toLower()][number][field] = value;
}

void TFakeCardStore::Remove(const QString& kanta, int32_t number) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRegisters[kanta.toLower()].erase(number);
}

// Only the cards go; the links, constants and the date and number marks stay.
void TFakeCardStore::Clear() {
  std::lock_guard<std::mutex> hold(FMutex);
  FRegisters.clear();
}

// Empty when the register or the card is missing. A card without fields still gives its 18-byte
// header, so an empty result means that there is no such card, and the HMKL handler relies on
// that.
QByteArray TFakeCardStore::CardBytes(const QString& kanta, int32_t number) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  if (r == FRegisters.end()) return {};
  const auto c = r->second.find(number);
  return c == r->second.end() ? QByteArray() : BuildRecordCard(number, c->second);
}

// A missing register, card or field and a field stored empty all give the same empty result.
QByteArray TFakeCardStore::Field(const QString& kanta, int32_t number, int32_t field) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  if (r == FRegisters.end()) return {};
  const auto c = r->second.find(number);
  if (c == r->second.end()) return {};
  const auto f = c->second.find(field);
  return f == c->second.end() ? QByteArray() : f->second;
}

// Counts the cards as stored, card 0 with the field definitions among them, although Search never
// returns that one.
int TFakeCardStore::Count(const QString& kanta) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  return r == FRegisters.end() ? 0 : static_cast<int>(r->second.size());
}

// Returns a copy, so the caller can go through the cards without the lock and may call the store
// meanwhile.
std::vector<std::pair<int32_t, std::map<int32_t, QByteArray>>> TFakeCardStore::Cards(const QString& kanta) const {
  std::lock_guard<std::mutex> hold(FMutex);
  std::vector<std::pair<int32_t, std::map<int32_t, QByteArray>>> out;
  const auto r = FRegisters.find(kanta.toLower());
  if (r != FRegisters.end()) out.assign(r->second.begin(), r->second.end());
  return out;
}

// Looks at the card it is given and takes no lock itself. It must be called without the lock,
// since fakesearch may read other cards from the store.
bool TFakeCardStore::Matches(const QString& kanta, const TCard& card, int32_t number, const QString& condition) const {
  static const QRegularExpression eq(QStringLiteral("^K(\\d+)=\"(.*)\"$"));
  static const QRegularExpression ne(QStringLiteral("^K(\\d+)<>\"\"$"));
  static const QRegularExpression v1(QStringLiteral("^V1=\"([0-9;]*)\"$"));
  // Splitting (K1="a" AND K2="b") leaves one bracket at the start of the first part and one at the
  // end of the second; neither part has a pair, so the counting loops take them off.
  QString c = condition.trimmed();
  while (c.startsWith('(') && c.endsWith(')')) c = c.mid(1, c.size() - 2).trimmed();
  // A bracket the split at " AND " left unbalanced at either end.
  while (c.startsWith('(') && c.count('(') > c.count(')')) c = c.mid(1).trimmed();
  while (c.endsWith(')') && c.count(')') > c.count('(')) c.chop(1);
  if (c.isEmpty()) return true;
  // A missing field reads as empty: K5="" holds for a card without field 5, and K5<>"" does not.
  auto field = [&card](int n) {
    const auto f = card.find(n);
    return f == card.end() ? QByteArray() : f->second;
  };
  // Only a value without wildcards is compared whole here; one with '*' or '?' goes on to
  // fakesearch.
  if (const auto m = eq.match(c); m.hasMatch() && !m.captured(2).contains('*') && !m.captured(2).contains('?'))
    return Latin(field(m.captured(1).toInt())) == m.captured(2);
  if (const auto m = ne.match(c); m.hasMatch()) return !field(m.captured(1).toInt()).isEmpty();
  // V1="3;7" holds for cards 3 and 7; an empty list holds for none.
  if (const auto m = v1.match(c); m.hasMatch())
    return m.captured(1).split(';', Qt::SkipEmptyParts).contains(QString::number(number));
  // Yes/no fields (%B0%, %B1%), texts that begin with ("text*") and paths
  // through links ("K8^K2=...").
  return fakesearch::LineMatches(*this, kanta, c, number, card);
}

QList<QPair<int32_t, QByteArray>> TFakeCardStore::Search(const QString& kanta, const QString& hakuRivi,
                                                         const QString& aakkostus, int32_t maxLkm) const {
  // Output templates of items ("<|>"): the wider search evaluates them.
  if (aakkostus.contains(QLatin1String("<|>"))) return fakesearch::Search(*this, kanta, hakuRivi, aakkostus, maxLkm);
  QString line = hakuRivi;
  // The prefixes are taken off in this order, so a line may carry both, #ALL# first.
  if (line.startsWith(QLatin1String("#ALL#"))) line = line.mid(5);
  // "#KNT#": the whole register, without the count limit.
  if (line.startsWith(QLatin1String("#KNT#"))) line = line.mid(5);
  // An empty line gives no conditions and so finds every card above 0; the HAEC and KOUL handlers
  // search that way.
  const QStringList conditions = line.split(QStringLiteral(" AND "), Qt::SkipEmptyParts);

  // "L<n>" is field n in the user's language: the fake holds one.
  static const QRegularExpression kField(QStringLiteral("[KL](\\d+)"));
  // Field 1 is shown when the expression names neither a field nor V1.
  int shown = 1;
  bool byNumber = aakkostus.contains(QLatin1String("V1"));
  auto it = kField.globalMatch(aakkostus);
  // The last field named wins, and any field overrides V1: "-K4" shows field 4, "V1" alone the
  // card number.
  while (it.hasNext()) {
    shown = it.next().captured(1).toInt();
    byNumber = false;
  }

  // "Kn^Km" through a known link field: field m of the linked card.
  static const QRegularExpression polku(QStringLiteral("^#?K(\\d+)\\^K(\\d+)$"));
  // "K8^K2" captures link field 8 and shown field 2. With a '-' in front it does not match here
  // and is evaluated as an expression instead.
  const auto pm = polku.match(aakkostus);

  // "Kn^V1": the card number the link field holds, as text.
  static const QRegularExpression linkinNumero(QStringLiteral("^-?#?K(\\d+)\\^V1$"));
  const auto lm = linkinNumero.match(aakkostus);

  // An expression of several parts ("K2&K3", "K2+\" \"+K3") shows them all,
  // as the server does.
  static const QRegularExpression osat(QStringLiteral("[&+^]"));
  const bool lauseke = !pm.hasMatch() && !lm.hasMatch() && aakkostus.contains(osat);

  QList<QPair<int32_t, QByteArray>> hits;
  // The cards are matched without the lock: a condition may read linked
  // cards.
  TRegister kortit;
  // The linked register is copied under the same lock as the searched one, so both show the store
  // at one moment.
  TRegister kohteet;
  QString linkki;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    const auto r = FRegisters.find(kanta.toLower());
    if (r == FRegisters.end()) return hits;
    kortit = r->second;
    if (pm.hasMatch()) {
      const auto l = FLinks.find({kanta.toLower(), pm.captured(1).toInt()});
      if (l != FLinks.end()) linkki = l->second;
      if (const auto t = FRegisters.find(linkki); t != FRegisters.end()) kohteet = t->second;
    }
  }
  for (const auto& [number, card] : kortit) {
    // Card 0 holds the field definitions and is no hit.
    if (number <= 0) continue;
    const bool all = std::all_of(conditions.begin(), conditions.end(),
                                 [&](const QString& c) { return Matches(kanta, card, number, c); });
    if (!all) continue;
    if (lauseke) {
      hits.append({number, fakesearch::Evaluate(*this, kanta, number, aakkostus)});
      continue;
    }
    QByteArray text = QByteArray::number(number);
    if (lm.hasMatch()) {
      const auto f = card.find(lm.captured(1).toInt());
      const QByteArray v = f == card.end() ? QByteArray() : f->second;
      // The length tells the form: one byte, two bytes low byte first, or the first four bytes of
      // anything longer. 2C 01 gives 44 + 256 = 300; an empty or three-byte value gives 0.
      const int32_t n = v.size() == 1   ? static_cast<uint8_t>(v[0])
                        : v.size() == 2 ? (static_cast<uint8_t>(v[0]) | (static_cast<uint8_t>(v[1]) << 8))
                        : v.size() >= 4 ? ReadInt32Le(v, 0)
                                        : 0;
      text = QByteArray::number(n);
    } else if (!linkki.isEmpty()) {
      const auto f = card.find(pm.captured(1).toInt());
      // Compact link values (1 or 2 bytes) as the client writes them.
      const QByteArray lv = f == card.end() ? QByteArray() : f->second;
      const int32_t kohde = lv.size() == 1   ? static_cast<uint8_t>(lv[0])
                            : lv.size() == 2 ? (static_cast<uint8_t>(lv[0]) | (static_cast<uint8_t>(lv[1]) << 8))
                                             : ReadInt32Le(lv, 0);
      // A link to a card or field that does not exist leaves the text empty, but the hit itself
      // stays.
      text.clear();
      if (const auto c = kohteet.find(kohde); c != kohteet.end())
        if (const auto k = c->second.find(pm.captured(2).toInt()); k != c->second.end()) text = k->second;
    } else if (!byNumber) {
      const auto f = card.find(shown);
      text = f == card.end() ? QByteArray() : f->second;
    }
    hits.append({number, text});
  }
  // A leading '-' turns the order round before the limit cuts: hits 1, 2, 3 with a limit of 2
  // leave 3 and 2. A limit of 0 or less means none.
  if (aakkostus.startsWith('-')) std::reverse(hits.begin(), hits.end());
  if (maxLkm > 0 && hits.size() > maxLkm) hits.resize(maxLkm);
  return hits;
}

// The value that V<n> has for this card in Evaluate. One set for V1 is not used there, since V1
// gives the card number.
void TFakeCardStore::SetConstant(const QString& kanta, int32_t number, int32_t v, const QByteArray& value) {
  std::lock_guard<std::mutex> hold(FMutex);
  FConstants[{kanta.toLower(), number, v}] = value;
}

bool TFakeCardStore::Evaluate(const QString& kanta, int32_t number, const QString& expression,
                              QByteArray& value) const {
  // Cleared before the card is looked for, so a failed call leaves nothing of the caller's old
  // value. An expression that yields no text still returns true.
  value.clear();
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  if (r == FRegisters.end()) return false;
  const auto c = r->second.find(number);
  if (c == r->second.end()) return false;
  // Runs under the lock taken above, because it reads the constants.
  EvaluateLocked(kanta, number, c->second, expression, value);
  return true;
}

bool TFakeCardStore::EvaluateCard(const QString& kanta, const QByteArray& cardBytes, const QString& expression,
                                  QByteArray& value) const {
  value.clear();
  // The card comes as bytes and need not be in the store; anything shorter than the header is
  // refused, since the number is read at offset 14.
  if (cardBytes.size() < 18) return false;
  TCard card;
  for (const auto& [n, data] : ParseCardFields(cardBytes)) card[n] = data;
  std::lock_guard<std::mutex> hold(FMutex);
  EvaluateLocked(kanta, ReadInt32Le(cardBytes, 14), card, expression, value);
  return true;
}

// The caller must hold the mutex, and the result is appended to value, not put in its place. With
// field 2 "Abc" on card 7, K2+", "+V1 gives "Abc, 7".
void TFakeCardStore::EvaluateLocked(const QString& kanta, int32_t number, const TCard& card,
                                    const QString& expression, QByteArray& value) const {
  // Split at "+" outside quotes.
  QStringList parts;
  QString part;
  bool quoted = false;
  for (const QChar ch : expression) {
    // The quotes stay in the part, so that the loop below knows it as a text; a '+' between them
    // does not split.
    if (ch == '"') quoted = !quoted;
    if (ch == '+' && !quoted) {
      parts << part;
      part.clear();
    } else {
      part += ch;
    }
  }
  parts << part;
  // N<n>: a number field's value as its decimal text; L<n>: a localised
  // field, which here has one language: its text as stored.
  static const QRegularExpression kv(QStringLiteral("^([KVNL])(\\d+)$"));
  for (QString p : parts) {
    p = p.trimmed();
    if (p.size() >= 2 && p.startsWith('"') && p.endsWith('"')) {
      value += Utf8OrLatin1(p.mid(1, p.size() - 2));
      continue;
    }
    const auto m = kv.match(p);
    // A part of any other form adds nothing and is no error.
    if (!m.hasMatch()) continue;
    const int32_t n = m.captured(2).toInt();
    if (m.captured(1) == QLatin1String("K") || m.captured(1) == QLatin1String("L")) {
      const auto f = card.find(n);
      if (f != card.end()) value += f->second;
    } else if (m.captured(1) == QLatin1String("N")) {
      // Typed digits as they stand, a compact integer (1, 2 or 4 bytes) as
      // its decimal text.
      const auto f = card.find(n);
      const QByteArray v = f == card.end() ? QByteArray() : f->second;
      bool luku = false;
      // Digits are tried before the binary forms: the single byte 0x35 is the text "5" and gives
      // 5, not 53. A value that is neither digits nor 1, 2 or 4 bytes long adds nothing.
      v.trimmed().toLongLong(&luku);
      if (luku)
        value += v.trimmed();
      else if (v.size() == 1)
        value += QByteArray::number(static_cast<uint8_t>(v[0]));
      else if (v.size() == 2)
        value += QByteArray::number(ReadInt16Le(v, 0));
      else if (v.size() == 4)
        value += QByteArray::number(ReadInt32Le(v, 0));
    } else if (n == 1) {
      // Only V gets this far, K, L and N being handled above.
      value += QByteArray::number(number);
    } else if (const auto k = FConstants.find({kanta.toLower(), number, n}); k != FConstants.end()) {
      value += k->second;
    }
  }
}

bool TFakeCardStore::Meets(const QString& kanta, int32_t number, const QString& condition) const {
  const QStringList conditions = condition.split(QStringLiteral(" AND "), Qt::SkipEmptyParts);
  TCard kortti;
  // A missing card meets no condition, not even an empty one. The copy is made under the lock and
  // the lock let go before Matches runs.
  if (!CardFields(kanta, number, kortti)) return false;
  return std::all_of(conditions.begin(), conditions.end(),
                     [&](const QString& p) { return Matches(kanta, kortti, number, p); });
}

int32_t TFakeCardStore::FieldType(const QString& kanta, int32_t field) const {
  // Card 0 field 1 holds the definitions as a card of its own; a
  // definition starts with its 16-bit type code.
  const QByteArray definitions = Field(kanta, 0, 1);
  // 0 is the answer for a register without definitions, a field not among them and a definition
  // too short to hold a type.
  if (definitions.size() < 18) return 0;
  for (const auto& [n, data] : ParseCardFields(definitions))
    if (n == field) return data.size() >= 2 ? ReadInt16Le(data, 0) : 0;
  return 0;
}

namespace {

int32_t CompactNumber(const QByteArray& v) {
  // One byte is unsigned and two are signed: FF gives 255, FF FF gives -1. Other lengths give 0.
  if (v.size() == 1) return static_cast<uint8_t>(v[0]);
  if (v.size() == 2) return ReadInt16Le(v, 0);
  if (v.size() == 4) return ReadInt32Le(v, 0);
  return 0;
}

// 24 bits big-endian: the year shifted by 9, the month by 5, the day.
bool PackedDate(const QByteArray& v, int& y, int& m, int& d) {
  if (v.size() < 3) return false;
  // 15 March 2007 is 2007 * 512 + 3 * 32 + 15 = 1027695, stored as 0F AE 6F.
  const uint32_t b = (static_cast<uint8_t>(v[0]) << 16) | (static_cast<uint8_t>(v[1]) << 8) | static_cast<uint8_t>(v[2]);
  y = static_cast<int>(b >> 9);
  m = static_cast<int>((b >> 5) & 0xF);
  d = static_cast<int>(b & 0x1F);
  // Only a zero month or day is refused; the upper ends are not checked.
  return m > 0 && d > 0;
}

QByteArray Digits2(int n) { return QByteArray::number(n % 100).rightJustified(2, '0'); }

// One value of the single type Tyyppi as its text.
QByteArray ShownSingle(int32_t tyyppi, const QStringList& valinnat, const QByteArray& v) {
  // An empty value stays empty for every type; type -1 would otherwise show it as "0".
  if (v.isEmpty()) return v;
  int y = 0, m = 0, d = 0;
  switch (tyyppi) {
    case 2: {
      // The value is the choice's place counted from 1: 2 among "a" and "b" shows "b". A number
      // outside the list or a value over two bytes is returned as it is.
      const int32_t n = v.size() <= 2 ? CompactNumber(v) : 0;
      return n >= 1 && n <= valinnat.size() ? Utf8OrLatin1(valinnat.at(n - 1)) : v;
    }
    case 3:
      // A reformed code is stored whole; else the packed birth date and
      // the tail.
      if (v.size() > 10 || !PackedDate(v, y, m, d)) return v;
      // 0F AE 6F followed by "1234" gives "150307A1234"; years before 2000 get '-' in place of
      // 'A', and a value under 7 bytes shows XXXX as its tail.
      return Digits2(d) + Digits2(m) + Digits2(y) + (y < 2000 ? "-" : "A") + (v.size() >= 7 ? v.mid(3) : "XXXX");
    case 4:
      if (v.size() != 3 || !PackedDate(v, y, m, d)) return v;
      return Digits2(d) + '.' + Digits2(m) + '.' + QByteArray::number(y).rightJustified(4, '0');
    case 5: {
      if (v.size() != 4) return v;
      const int n = ReadInt16Le(v, 0), nim = ReadInt16Le(v, 2);
      // A zero denominator is answered here, before the division below.
      if (nim == 0) return "0";
      if (nim == 1) return QByteArray::number(n);
      // Whole part and rest: 7 and 2 show as "3 1/2", 4 and 2 as "2", 1 and 2 as "1/2". For -7 and
      // 2 the sign stays on the whole part, "-3 1/2", which is why the rest is made positive.
      const int w = n / nim, r = std::abs(n % nim);
      if (w == 0) return QByteArray::number(n) + '/' + QByteArray::number(nim);
      return r == 0 ? QByteArray::number(w)
                    : QByteArray::number(w) + ' ' + QByteArray::number(r) + '/' + QByteArray::number(std::abs(nim));
    }
    case -1:
      return QByteArray::number(CompactNumber(v));
    default:
      return v;
  }
}

}  // namespace

QByteArray TFakeCardStore::ShownValue(const QString& kanta, int32_t field, const QByteArray& value) const {
  const QByteArray definitions = Field(kanta, 0, 1);
  // Without definitions, or without one for this field, the value comes back unchanged.
  if (definitions.size() < 18 || value.isEmpty()) return value;
  for (const auto& [n, d] : ParseCardFields(definitions)) {
    if (n != field || d.size() < 6) continue;
    const int32_t tyyppi = ReadInt16Le(d, 0);
    // Type, the name and the link register with 16-bit lengths, then the
    // choices: their bytes' length, a count and each choice.
    QStringList valinnat;
    // alku and rol are the offsets of the link register and of the choices. With a name of 3 bytes
    // and no link register they are 7 and 9, the count stands at 11 and the first choice at 13.
    const qsizetype alku = 4 + static_cast<uint16_t>(ReadInt16Le(d, 2));
    const qsizetype rol = alku + 2 + static_cast<uint16_t>(ReadInt16Le(d, alku));
    // A block shorter than 2 bytes cannot hold the count and means no choices.
    if (ReadInt16Le(d, rol) >= 2) {
      const int lkm = ReadInt16Le(d, rol + 2);
      qsizetype i = rol + 4;
      // The loop also ends with the data, so a count larger than the choices present reads no
      // length past the end.
      for (int k = 0; k < lkm && i + 2 <= d.size(); ++k) {
        const int len = static_cast<uint16_t>(ReadInt16Le(d, i));
        valinnat << DecodeText(d.mid(i + 2, len));
        i += 2 + len;
      }
    }
    // Types 10 to 18 are the many-row forms of 0 to 8, and -2 that of -1: type 14 shows each row
    // as a type 4 date, joined by '|'.
    if (tyyppi == -2 || (tyyppi >= 10 && tyyppi <= 18)) {
      const QList<QByteArray> rivit = fakesearch::MultiRows(value);
      const int32_t yksi = tyyppi == -2 ? -1 : tyyppi - 10;
      if (rivit.isEmpty()) return ShownSingle(yksi, valinnat, value);
      QList<QByteArray> out;
      for (const QByteArray& r : rivit) out << ShownSingle(yksi, valinnat, r);
      return out.join('|');
    }
    return ShownSingle(tyyppi, valinnat, value);
  }
  return value;
}

void TFakeCardStore::SetLink(const QString& kanta, int32_t field, const QString& target) {
  std::lock_guard<std::mutex> hold(FMutex);
  // The target is lower-cased too, so Search can look it up among the registers as it stands.
  FLinks[{kanta.toLower(), field}] = target.toLower();
}

void TFakeCardStore::SetDateField(const QString& kanta, int32_t field) {
  std::lock_guard<std::mutex> hold(FMutex);
  FDateFields[{kanta.toLower(), field}] = true;
}

bool TFakeCardStore::IsDateField(const QString& kanta, int32_t field) const {
  std::lock_guard<std::mutex> hold(FMutex);
  // The presence of the key decides; the stored value is not read.
  return FDateFields.count({kanta.toLower(), field}) > 0;
}

void TFakeCardStore::SetNumberField(const QString& kanta, int32_t field) {
  std::lock_guard<std::mutex> hold(FMutex);
  FNumberFields[{kanta.toLower(), field}] = true;
}

bool TFakeCardStore::IsNumberField(const QString& kanta, int32_t field) const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FNumberFields.count({kanta.toLower(), field}) > 0;
}

// The target comes back in lower case, whatever spelling SetLink was given; it is empty for a
// field without a link.
QString TFakeCardStore::LinkTarget(const QString& kanta, int32_t field) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto l = FLinks.find({kanta.toLower(), field});
  return l == FLinks.end() ? QString() : l->second;
}

// Gives only what SetConstant stored: V1 is not turned into the card number here, as it is in an
// expression.
QByteArray TFakeCardStore::Constant(const QString& kanta, int32_t number, int32_t v) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto k = FConstants.find({kanta.toLower(), number, v});
  return k == FConstants.end() ? QByteArray() : k->second;
}

bool TFakeCardStore::CardFields(const QString& kanta, int32_t number, std::map<int32_t, QByteArray>& fields) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto r = FRegisters.find(kanta.toLower());
  if (r == FRegisters.end()) return false;
  const auto c = r->second.find(number);
  if (c == r->second.end()) return false;
  // The caller's map is replaced whole, and left untouched when the card is not found.
  fields = c->second;
  return true;
}

TFakeCardStore& TFakeCardStore::Install(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  // The handlers keep this bare pointer, so the store must live as long as the server may call
  // them. Cards put in after Install are seen as well, since each request reads the store anew.
  TFakeCardStore* s = &store;

  server.SetHandler("CARD", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeReader r{req.Payload};
    const QString kanta = Latin(r.Len32());
    const QByteArray numbers = r.Len32();
    if (numbers.size() == 4) {
      const int32_t n = ReadInt32Le(numbers, 0);
      return TFakeReply::Of(Int32Le(n) + Len32(s->CardBytes(kanta, n)));
    }
    QByteArray out;
    // Each asked number is answered, a missing card with an empty block after its number; leftover
    // bytes that do not fill a number are ignored.
    for (qsizetype i = 0; i + 4 <= numbers.size(); i += 4) {
      const int32_t n = ReadInt32Le(numbers, i);
      out += Int32Le(n) + Len32(s->CardBytes(kanta, n));
    }
    return TFakeReply::Of(out);
  });

  // The register's card count: the highest card number in use.
  server.SetHandler("KANC", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeReader r{req.Payload};
    const QString kanta = DecodeText(r.Len16());
    // An empty or unknown register answers 0, and card 0 does not raise the figure.
    int32_t suurin = 0;
    for (const auto& c : s->Cards(kanta)) suurin = std::max(suurin, c.first);
    return TFakeReply::Of(Int32Le(suurin));
  });

  server.SetHandler("GET ", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = ParseParams(req.Payload);
    const QByteArray value = s->Field(Latin(p.RawAt(0)), p.IntAt(1), p.IntAt(2));
    return TFakeReply::Of(BuildParams(200, {RawParam(value)}));
  });

  server.SetHandler("HAE ", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = ParseParams(req.Payload);
    // A search line containing #FAIL# gets status 500 before anything is searched, which lets a
    // test see the client handle a failed search.
    if (p.RawAt(1).contains("#FAIL#")) return TFakeReply::Of(BuildParams(500, {}, "search failed"));
    // Saved searches and saved printouts: the whole line language.
    if (Latin(p.RawAt(0)).endsWith(QLatin1String(".hku"), Qt::CaseInsensitive) ||
        Latin(p.RawAt(0)).endsWith(QLatin1String(".tul"), Qt::CaseInsensitive))
      return TFakeReply::Of(BuildParams(200, {RawParam(FakeHkuHakuVastaus(*s, Latin(p.RawAt(0)), DecodeText(p.RawAt(1)),
                                                                          DecodeText(p.RawAt(2)), p.IntAt(3),
                                                                          p.BoolAt(5)))}));
    auto hits = s->Search(Latin(p.RawAt(0)), Latin(p.RawAt(1)), Latin(p.RawAt(2)), p.IntAt(3));
    // A client-sorted search gets each text as one typed text item (type 0,
    // 32-bit length); an expression with a number field gets a typed item
    // per "&" group (an empty one left out, as the joined text leaves it),
    // the number's a number.
    if (p.BoolAt(5)) {
      const QString kanta = Latin(p.RawAt(0)), aakkostus = Latin(p.RawAt(2));
      const QList<char> tyypit = fakesearch::ItemTypes(*s, kanta, aakkostus);
      // Separate items are sent only when there is a number among several groups; otherwise the
      // whole text becomes one item, marked 1 for a number and 0 for text.
      const bool luku = tyypit.contains('\1');
      for (auto& h : hits)
        h.second = luku && tyypit.size() > 1
                       ? fakesearch::TypedItems(*s, kanta, h.first, aakkostus, true)
                       : QByteArray(1, luku ? '\1' : '\0') + Int32Le(static_cast<int32_t>(h.second.size())) + h.second;
    }
    return TFakeReply::Of(BuildParams(200, {RawParam(HitReply(hits))}));
  });

  server.SetHandler("HAEC", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeReader r{req.Payload};
    const QString kanta = Latin(r.Len32());
    const QString aakkostus = Latin(r.Len16());
    QByteArray arvo = r.Len16();
    if (arvo.endsWith('*')) arvo.chop(1);  // the typed beginning
    r.Int();  // selected card
    const int32_t maxLkm = r.Int();
    // Searched without a limit, because the limit must count only the hits that begin with the
    // typed text; it is applied after the others are removed.
    auto hits = s->Search(kanta, QString(), aakkostus);
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [&](const auto& h) { return !h.second.toLower().startsWith(arvo.toLower()); }),
               hits.end());
    if (maxLkm > 0 && hits.size() > maxLkm) hits.resize(maxLkm);
    return TFakeReply::Of(HitReply(hits));
  });

  server.SetHandler("NUMR", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeReader r{req.Payload};
    const QString kanta = Latin(r.Len16());
    const QString rivi = Latin(r.Len16());
    const QString aakkostus = Latin(r.Len16());
    // The asked numbers go in as a V1 condition, so "3;7" finds cards 3 and 7.
    const QString line = QStringLiteral("V1=\"%1\"").arg(rivi);
    return TFakeReply::Of(HitReply(s->Search(kanta, line, aakkostus)));
  });

  // The asked cards as consecutive 32-bit numbers; a hit per existing card
  // in the asked order, the expression's value as its text.
  server.SetHandler("HMKL", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeReader r{req.Payload};
    const QString kanta = DecodeText(r.Len16());
    const QString lauseke = DecodeText(r.Len32());
    const QByteArray numerot = r.Len32();
    r.Flag();
    r.Len32();
    r.Int();
    QList<QPair<int32_t, QByteArray>> hits;
    // A number asked twice is answered twice.
    for (qsizetype i = 0; i + 4 <= numerot.size(); i += 4) {
      const int32_t n = ReadInt32Le(numerot, i);
      // Through links ("K9^K2"), each field's value shown by its type (a
      // choice's text, a date, an identity code).
      if (s->CardBytes(kanta, n).isEmpty()) continue;
      hits.append({n, fakesearch::EvaluateShown(*s, kanta, n, lauseke)});
    }
    return TFakeReply::Of(HitReply(hits));
  });

  // A query card whose fields hold card numbers; the answer card's field i
  // holds the expression's value for the card of field i, as a search's
  // hit shows it (links followed, "&" parts joined).
  server.SetHandler("GETH", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeReader r{req.Payload};
    const QString kanta = DecodeText(r.Len32());
    const QString lauseke = DecodeText(r.Len16());
    // Not used, but it must be read to get to the query card behind it.
    r.Len32();  // curriculum
    const QByteArray kysely = r.Len32();
    std::map<int32_t, QByteArray> vastaus;
    for (const auto& [kentta, data] : ParseCardFields(kysely)) {
      QByteArray arvo;
      // Only a four-byte value is taken as a card number. A field without an answer is left out of
      // the reply, as is one whose answer is empty.
      if (data.size() == 4 && fakesearch::HitText(*s, kanta, ReadInt32Le(data, 0), lauseke, arvo))
        vastaus[kentta] = arvo;
    }
    return TFakeReply::Of(BuildRecordCard(0, vastaus));
  });

  server.SetHandler("KOUL", [s](const TFakeRequest&, TFakeRegistryServer&) {
    // Unlike HitReply there is no count in front, and each row's 16-bit length covers the card
    // number and the name: "Aa" gives 6.
    QByteArray out;
    // The schools by name (field 2, field 1 being the archive flag).
    for (const auto& hit : s->Search(QStringLiteral("koulut"), QString(), QStringLiteral("K2")))
      out += Int16Le(static_cast<int>(4 + hit.second.size())) + Int32Le(hit.first) + hit.second;
    return TFakeReply::Of(out);
  });
  return store;
}

/*
 * Keeps request parameters as an ordered list of items and converts them from and to text.
 * ParseString cuts a query string at its separators and percent-decodes the pieces, while
 * ParseMultiPart runs a recursive MIME parser over a form body; both hand what they find to Add,
 * which chooses the place of a new item. Lookups compare lower-cased keys from the front, so among
 * repeated keys the first one answers. BuildQueryString goes the other way through the percent
 * encoder. Parsing adds to what the list already holds and does not clear it first.
 */
#include "config/HoploParams.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <QStringList>

#include "Utils/Collation.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

// Works on UTF-8 bytes, not characters, so one letter may give several escapes: "a é" with
// SpaceAsPlus becomes "a+%C3%A9".
QString PercentEncodeUtf8(const QString& S, const char* Unreserved, bool SpaceAsPlus) {
  static const char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = S.toUtf8();
  QString out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    // The unsigned value keeps bytes from 0x80 up positive; a negative one would index kHex out of
    // range below.
    const auto b = static_cast<uint8_t>(ch);
    // strchr also finds the terminating zero of Unreserved, so byte 0 is excluded before the
    // search and comes out as "%00".
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
        (b != 0 && std::strchr(Unreserved, ch) != nullptr)) {
      out += QLatin1Char(static_cast<char>(b));
    } else if (b == ' ' && SpaceAsPlus) {
      out += QLatin1Char('+');
    } else {
      out += QLatin1Char('%');
      out += QLatin1Char(kHex[b >> 4]);
      out += QLatin1Char(kHex[b & 15]);
    }
  }
  return out;
}

// The flag is passed on inverted: true turns SpaceAsPlus off, so "a b" gives "a%20b" instead of
// "a+b".
QString UrlEncodeUtf8(const QString& S, bool AlternativeSpaceEncoding) {
  return PercentEncodeUtf8(S, "!*-._~", !AlternativeSpaceEncoding);
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Collects raw bytes first and converts them to text only after the loop, because one character
// may be spread over several "%XX" groups.
QString UrlDecodeText(const QString& S) {
  const QByteArray src = StrToRaw(S);
  QByteArray out;
  out.reserve(src.size());
  for (qsizetype i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (c == '%') {
      // Two characters follow; anything but two hex digits gives 0.
      const int hi = i + 1 < src.size() ? HexDigit(src[i + 1]) : -1;
      const int lo = i + 2 < src.size() ? HexDigit(src[i + 2]) : -1;
      out += (hi >= 0 && lo >= 0) ? static_cast<char>(hi * 16 + lo) : '\0';
      // Skips the two characters just read, or fewer at the end of the text: "%41" gives "A",
      // while a final "%4" gives one zero byte and moves on by one.
      i += std::min<qsizetype>(2, src.size() - 1 - i);
    } else if (c == '+') {
      out += ' ';
    } else {
      out += c;
    }
  }
  QString text = RawToStr(out);
  // Done on the decoded text, so a no-break space that arrived as "%C2%A0" is replaced as well.
  text.replace(QChar(0x00A0), QLatin1Char(' '));
  return text;
}

// ---------------------------------------------------------------------------

TParamItem::TParamItem(const QString& key, const QString& value) : FKey(key), FLowKey(key.toLower()) {
  // Going through SetValue sets the break flag together with the value.
  SetValue(value);
}

// The only place that writes FValue, which keeps FContainsBreaks true to it; ValueNoBreaks relies
// on the flag to skip its scan.
void TParamItem::SetValue(const QString& value) {
  FValue = value;
  FContainsBreaks = value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

QString TParamItem::ValueNoBreaks() const {
  if (!FContainsBreaks) return FValue;
  QString s = FValue;
  s.remove(QLatin1Char('\r'));
  s.remove(QLatin1Char('\n'));
  return s;
}

TParamList::TParamList() { FItemList.reserve(10); }

TParamList::~TParamList() = default;

// Every access by index comes through this check, so a bad index raises instead of reading past
// the vector.
const TParamItem& TParamList::Item(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return *FItemList[static_cast<size_t>(index)];
}

// Never replaces: an existing key simply gets another item. In a sorted list the binary search
// presumes that the items are already in order, so sorting is best switched on while the list is
// empty.
void TParamList::Add(const QString& key, const QString& value) {
  auto item = std::make_unique<TParamItem>(key, value);
  if (!FSorted) {
    FItemList.push_back(std::move(item));
    return;
  }
  // After every item that compares equal or lower.
  const auto pos = std::upper_bound(FItemList.begin(), FItemList.end(), item,
                                    [](const std::unique_ptr<TParamItem>& a, const std::unique_ptr<TParamItem>& b) {
                                      int c = CompareTextFi(a->Key(), b->Key());
                                      // Equal keys are ordered by value, so a=2 goes between a=1
                                      // and a=3.
                                      if (c == 0) c = CompareTextFi(a->Value(), b->Value());
                                      return c < 0;
                                    });
  FItemList.insert(pos, std::move(item));
}

// Changes only the first item with this key and leaves further ones alone. A missing key is added
// in lower case, whereas Add keeps the spelling it is given.
void TParamList::SetItem(const QString& key, const QString& value) {
  const int i = IndexOf(key);
  if (i >= 0)
    FItemList[static_cast<size_t>(i)]->SetValue(value);
  else
    Add(key.toLower(), value);
}

// Removes all items with this key, not just the first; an unknown key changes nothing.
void TParamList::Delete(const QString& key) {
  const QString low = key.toLower();
  std::erase_if(FItemList, [&](const std::unique_ptr<TParamItem>& p) { return p->LowKey() == low; });
}

void TParamList::Clear() { FItemList.clear(); }

int TParamList::IndexOf(const QString& key) const {
  const QString low = key.toLower();
  for (int i = 0; i < Count(); ++i)
    if (FItemList[static_cast<size_t>(i)]->LowKey() == low) return i;
  return -1;
}

// An empty result may mean a missing key or an empty value; TryGetItem tells the two apart.
QString TParamList::GetItemNoBreaks(const QString& key) const {
  const int i = IndexOf(key);
  return i < 0 ? QString() : Item(i).ValueNoBreaks();
}

QString TParamList::GetItemWithBreaks(const QString& key) const {
  const int i = IndexOf(key);
  return i < 0 ? QString() : Item(i).Value();
}

// The value is overwritten even on failure, with an empty string, so a default placed there by the
// caller does not survive.
bool TParamList::TryGetItem(const QString& key, QString& value) const {
  const int i = IndexOf(key);
  value = i < 0 ? QString() : Item(i).ValueNoBreaks();
  return i >= 0;
}

QString TParamList::GetByIndex(int index) const { return Item(index).ValueNoBreaks(); }

QString TParamList::GetKeyByIndex(int index) const { return Item(index).Key(); }

void TParamList::ItemByIndex(int index, QString& key, QString& value) const {
  const TParamItem& item = Item(index);
  key = item.Key();
  value = item.Value();
}

// Takes the first key that starts with the prefix and returns the rest in its original case:
// prefix "btn_" and key "Btn_Save" give "Save". A key equal to the prefix gives an empty string,
// just as no match does.
QString TParamList::GetKeySuffix(const QString& keyPrefix) const {
  const QString low = keyPrefix.toLower();
  for (const auto& p : FItemList)
    if (p->LowKey().startsWith(low)) return p->Key().mid(low.size());
  return QString();
}

// Walks the source from the back, so a and b arrive in an unsorted list as b, a. Without
// duplicates this lets the first of several equal source keys win: for x=1, x=2 the value 2 is set
// first and then overwritten by 1.
void TParamList::Append(const TParamList& source, bool allowDuplicates) {
  for (int i = source.Count() - 1; i >= 0; --i) {
    const TParamItem& item = source.Item(i);
    if (allowDuplicates)
      Add(item.Key(), item.Value());
    else
      SetItem(item.Key(), item.Value());
  }
}

TStringArray TParamList::CollectStrings(const QString& key) const {
  const QString low = key.toLower();
  TStringArray out;
  for (const auto& p : FItemList)
    if (p->LowKey() == low) out.push_back(p->ValueNoBreaks());
  return out;
}

// Gives one number per matching item, in list order; text that is not a number becomes
// defaultValue rather than being left out.
TIntegerArray TParamList::CollectIntegers(const QString& key, int32_t defaultValue) const {
  TIntegerArray out;
  for (const QString& s : CollectStrings(key)) out.push_back(StrToIntDef(s, defaultValue));
  return out;
}

// Splits before decoding, so an encoded "%26" or "%3D" stays part of its key or value.
// "a=1&b&=x&a=2" adds a=1, b with an empty value and a second a=2; "=x" has no key and is skipped.
void TParamList::ParseString(const QString& source) {
  if (source.isEmpty()) return;
  const QStringList pieces = source.split(QLatin1Char('&'));
  for (const QString& piece : pieces) {
    const qsizetype eq = piece.indexOf(QLatin1Char('='));
    const QString key = eq < 0 ? piece : piece.left(eq);
    // Only the first "=" separates, so "a=b=c" gives the value "b=c".
    const QString value = eq < 0 ? QString() : piece.mid(eq + 1);
    if (key.isEmpty()) continue;
    Add(UrlDecodeText(key), UrlDecodeText(value));
  }
}

// Writes the lower-cased keys, in list order. The space option applies to values only; a blank in
// a key is always written as "+".
QString TParamList::BuildQueryString(bool alternativeSpaceEncoding) const {
  QString out;
  for (const auto& p : FItemList) {
    if (!out.isEmpty()) out += QLatin1Char('&');
    out += UrlEncodeUtf8(p->LowKey(), false) + QLatin1Char('=') + UrlEncodeUtf8(p->Value(), alternativeSpaceEncoding);
  }
  return out;
}

// The order and the spelling of the keys come from paramKeys, not from the list. All items of a
// key are written together, an unknown key writes nothing, and a key named twice is written twice.
QString TParamList::BuildQueryString(const TStringArray& paramKeys, bool alternativeSpaceEncoding) const {
  QString out;
  for (const QString& key : paramKeys) {
    const QString low = key.toLower();
    for (const auto& p : FItemList) {
      if (p->LowKey() != low) continue;
      if (!out.isEmpty()) out += QLatin1Char('&');
      out += UrlEncodeUtf8(key, false) + QLatin1Char('=') + UrlEncodeUtf8(p->Value(), alternativeSpaceEncoding);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Multipart bodies.

namespace {

enum class TMimeKind { mkText, mkMultipart, mkMessage, mkOther };

struct TMimeHeader {
  TMimeKind Kind = TMimeKind::mkOther;
  QString MediaType;
  QString Boundary;
  QString Charset;
  QString Name;
};

using TMimeParamEvent = std::function<void(const QString& name, const QString& value)>;

// "type; a=1; b="x;y"": hands every parameter after the first ";" to
// OnParam and returns the trimmed text before it.
QString ParseHeaderValue(QStringView s, const TMimeParamEvent& onParam) {
  const qsizetype firstSemi = s.indexOf(QLatin1Char(';'));
  const QString head = s.left(firstSemi < 0 ? s.size() : firstSemi).trimmed().toString();
  if (firstSemi < 0) return head;
  const QStringView params = s.mid(firstSemi + 1);
  qsizetype pos = 0;
  while (pos < params.size()) {
    const qsizetype eq = params.indexOf(QLatin1Char('='), pos);
    const qsizetype semi = params.indexOf(QLatin1Char(';'), pos);
    if (eq < 0) break;
    // In "x; flag; a=1" the next "=" belongs to a later parameter, so "flag" is passed over
    // without a call to onParam.
    if (semi >= 0 && semi < eq) {  // a parameter without "="
      pos = semi + 1;
      continue;
    }
    const QString name = params.mid(pos, eq - pos).trimmed().toString();
    const qsizetype start = eq + 1;
    QString value;
    // A quote right after "=" protects semicolons up to the next quote. Without a closing quote
    // the rest of the text is the value.
    if (start < params.size() && params[start] == QLatin1Char('"')) {
      const qsizetype close = params.indexOf(QLatin1Char('"'), start + 1);
      if (close < 0) {
        value = params.mid(start + 1).toString();
        pos = params.size();
      } else {
        value = params.mid(start + 1, close - start - 1).toString();
        // Text between the closing quote and the next ";" is dropped.
        const qsizetype next = params.indexOf(QLatin1Char(';'), close + 1);
        pos = next < 0 ? params.size() : next + 1;
      }
    } else {
      const qsizetype next = params.indexOf(QLatin1Char(';'), start);
      value = params.mid(start, (next < 0 ? params.size() : next) - start).toString();
      pos = next < 0 ? params.size() : next + 1;
    }
    onParam(name, value.trimmed());
  }
  return head;
}

TMimeHeader ParseContentType(QStringView value) {
  TMimeHeader h;
  // The kind is known only after the media type, so collect first.
  std::vector<std::pair<QString, QString>> params;
  h.MediaType = ParseHeaderValue(value, [&](const QString& n, const QString& v) { params.emplace_back(n, v); });
  // The part before "/" alone decides the kind, so any "multipart/..." type is cut into parts. An
  // unknown or missing type stays mkOther.
  const QString major = h.MediaType.section(QLatin1Char('/'), 0, 0).trimmed();
  if (major.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
    h.Kind = TMimeKind::mkText;
  else if (major.compare(QLatin1String("multipart"), Qt::CaseInsensitive) == 0)
    h.Kind = TMimeKind::mkMultipart;
  else if (major.compare(QLatin1String("message"), Qt::CaseInsensitive) == 0)
    h.Kind = TMimeKind::mkMessage;
  for (const auto& param : params) {
    // Named references, not a structured binding: older compilers cannot
    // capture a binding in a lambda.
    const QString& n = param.first;
    const QString& v = param.second;
    const auto is = [&n](const char* s) { return n.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    // Each kind keeps only the parameters it uses: a "name" on a multipart type is ignored, as is
    // a "boundary" on a text type.
    switch (h.Kind) {
      case TMimeKind::mkText:
        if (is("charset")) h.Charset = v;
        if (is("name")) h.Name = v;
        break;
      case TMimeKind::mkMultipart:
        if (is("boundary")) h.Boundary = v;
        break;
      case TMimeKind::mkOther:
        if (is("name")) h.Name = v;
        break;
      case TMimeKind::mkMessage:
        break;
    }
  }
  return h;
}

using TMimePartEvent = std::function<void(const QString& body, const QString& mediaType, const QString& charset,
                                          const QString& fieldName, const QString& fileName)>;

// Two methods call each other. ParseBody cuts a body at its boundary and gives each piece to
// ParsePart, which reads the headers and either descends again or reports a leaf part to FOnPart.
// They pass views into the source text, which must outlive the parse; only what reaches the
// callback is copied.
class TMimeParser {
 public:
  explicit TMimeParser(TMimePartEvent onPart) : FOnPart(std::move(onPart)) {}

  void ParseBody(QStringView body, const QString& boundary, int depth) {
    // An empty boundary would cut at every "--"; nesting is bounded so that
    // a hostile body cannot exhaust the stack.
    if (boundary.isEmpty() || depth > kMaxDepth) return;
    const QString delim = QStringLiteral("--") + boundary;
    // Later delimiters include the line break before them, so that break does not end up in the
    // part's content. The first one is searched without it, as it may open the body.
    const QString nextDelim = QStringLiteral("\r\n") + delim;
    qsizetype p = body.indexOf(delim);
    if (p < 0) return;
    p += delim.size();
    // A delimiter followed by "--" closes the body, and whatever comes after it is ignored.
    while (p < body.size() && !body.mid(p).startsWith(QLatin1String("--"))) {
      if (body.mid(p).startsWith(QLatin1String("\r\n"))) p += 2;
      const qsizetype next = body.indexOf(nextDelim, p);
      // Without a further delimiter the last part runs to the end of the body, so a cut-off body
      // still yields it.
      const qsizetype end = next < 0 ? body.size() : next;
      ParsePart(body.mid(p, end - p), depth);
      if (next < 0) break;
      p = next + nextDelim.size();
    }
  }

  void ParsePart(QStringView part, int depth) {
    // Needed besides the check in ParseBody, because nested messages come straight back here
    // without passing through it.
    if (depth > kMaxDepth) return;
    TMimeHeader type;
    bool hasType = false;
    QString fieldName;
    QString dispositionFile;
    qsizetype pos = 0;
    // Stands for "no body" until the blank line after the headers is found.
    qsizetype bodyStart = part.size();
    while (pos < part.size()) {
      const qsizetype lineEnd = part.indexOf(QLatin1String("\r\n"), pos);
      const QStringView line = part.mid(pos, (lineEnd < 0 ? part.size() : lineEnd) - pos);
      // pos is before the end here, so an empty line means that a line break was found and lineEnd
      // is not negative.
      if (line.isEmpty()) {
        bodyStart = lineEnd + 2;
        break;
      }
      const qsizetype colon = line.indexOf(QLatin1Char(':'));
      if (colon >= 0) {
        const QStringView name = line.left(colon).trimmed();
        const QStringView value = line.mid(colon + 1).trimmed();
        if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0) {
          type = ParseContentType(value);
          hasType = true;
        } else if (name.compare(QLatin1String("Content-Disposition"), Qt::CaseInsensitive) == 0) {
          ParseHeaderValue(value, [&](const QString& n, const QString& v) {
            if (n.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) fieldName = v;
            if (n.compare(QLatin1String("filename"), Qt::CaseInsensitive) == 0) dispositionFile = v;
          });
        }
      }
      if (lineEnd < 0) break;
      pos = lineEnd + 2;
    }
    if (!hasType) type = TMimeHeader();
    const QStringView body = bodyStart < part.size() ? part.mid(bodyStart) : QStringView();
    // A name given in Content-Type wins over the file name in Content-Disposition.
    const QString fileName = type.Name.isEmpty() ? dispositionFile : type.Name;
    switch (type.Kind) {
      case TMimeKind::mkMultipart:
        // The enclosing part's field name is not handed down; nested parts are reported under
        // their own.
        ParseBody(body, type.Boundary, depth + 1);
        break;
      case TMimeKind::mkMessage:
        ParsePart(body, depth + 1);
        break;
      default:
        FOnPart(body.toString(), type.MediaType, type.Charset, fieldName, fileName);
        break;
    }
  }

 private:
  static constexpr int kMaxDepth = 32;
  TMimePartEvent FOnPart;
};

}  // namespace

// Field contents are stored as they stand, without percent-decoding. A part with name "doc" and
// file name "a.txt" adds two items, doc with the content and Filename with "a.txt"; a part without
// a field name adds none.
void TParamList::ParseMultiPart(const QString& source, const QString& contentType) {
  if (source.isEmpty()) return;
  const TMimeHeader h = ParseContentType(contentType);
  TMimeParser parser([this](const QString& body, const QString&, const QString&, const QString& fieldName,
                            const QString& fileName) {
    if (fieldName.isEmpty()) return;
    Add(fieldName, body);
    if (!fileName.isEmpty()) Add(QStringLiteral("Filename"), fileName);
  });
  // Any other content type passes an empty boundary, at which ParseBody returns at once, so
  // nothing is added.
  parser.ParseBody(source, h.Kind == TMimeKind::mkMultipart ? h.Boundary : QString(), 0);
}

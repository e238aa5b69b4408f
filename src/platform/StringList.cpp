/*
 * Implements a list of text lines with attached objects, its conversions to and from single texts,
 * and loading and saving with detection of the encoding. The base class works through virtual
 * primitives such as Get, Insert and Delete, so the same code serves other containers; the
 * vector-backed list overrides many of them for its own storage, sorting and ownership. Loading
 * goes from stream to bytes to decoded text to lines, and saving runs the other way with the
 * encoding remembered from loading. Bulk changes are bracketed by BeginUpdate and EndUpdate, whose
 * counter folds the notifications into one pair. A sorted list depends on its items staying
 * ordered by CompareStrings, since lookups use binary search.
 */
#include "platform/StringList.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <numeric>

#include "platform/CodePages.h"
#include "platform/Exceptions.h"
#include "platform/StrUtils.h"
#include "platform/Streams.h"

namespace {

const char* const SListIndexError = "List index out of bounds (%1)";
const char* const SDuplicateString = "String list does not allow duplicates";
const char* const SSortedListError = "Operation not allowed on sorted list";

bool IsBlankChar(QChar c) { return c.unicode() >= 1 && c.unicode() <= 0x20; }

}  // namespace

// ---------------------------------------------------------------- TStrings

TStrings::TStrings() = default;
TStrings::~TStrings() = default;

void TStrings::Error(const QString& pattern, int data) const {
  // A pattern without %1 is thrown as it stands, because QString::arg warns when it finds no place
  // marker. This function does not return, and callers rely on that.
  throw EStringListError(pattern.contains(QLatin1String("%1")) ? QString(pattern).arg(data) : pattern);
}

void TStrings::Put(int index, const QString& s) {
  // Fetched before Delete, which removes the object together with its line.
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(index, s, object);
}

// By default a list has no objects: reading gives null and writing is dropped. A list that stores
// them overrides both.
TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int index, const QString& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

int TStrings::Add(const QString& s) {
  const int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const QString& s, TObject* object) {
  const int index = Add(s);
  // Uses the index Add returned, as an overriding Add may put the line somewhere other than the
  // end.
  PutObject(index, object);
  return index;
}

void TStrings::AddStrings(const TStrings& strings) {
  // BeginUpdate and EndUpdate must stay paired even when an add raises, hence the catch and
  // rethrow. A missed EndUpdate would leave the counter above 0 and silence the list's
  // notifications from then on.
  BeginUpdate();
  try {
    // Read once before adding, so a list added to itself doesn't chase its own growing end.
    const int n = strings.Count();
    for (int i = 0; i < n; ++i) AddObject(strings.Get(i), strings.GetObject(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::AddStrings(const QStringList& strings) {
  BeginUpdate();
  try {
    for (const QString& s : strings) Add(s);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Takes over lines and objects but, unlike Assign, not the separator settings. Source must be a
// different list, as Clear runs before it is read.
void TStrings::SetStrings(const TStrings& source) {
  BeginUpdate();
  try {
    Clear();
    AddStrings(source);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Exchange(int index1, int index2) {
  BeginUpdate();
  try {
    // Line and object of index1 are held aside, since the next steps overwrite them with those of
    // index2.
    TObject* o = GetObject(index1);
    const QString s = Get(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s);
    PutObject(index2, o);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  BeginUpdate();
  try {
    const QString s = Get(curIndex);
    TObject* o = GetObject(curIndex);
    // Detaches the object first, because Delete frees it in a list that owns its objects.
    PutObject(curIndex, nullptr);
    Delete(curIndex);
    // newIndex refers to the list after the removal: moving 0 to 2 in a, b, c leaves b, c and
    // inserts a at 2, giving b, c, a.
    InsertObject(newIndex, s, o);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Scans from the front and compares through the virtual CompareStrings, so a subclass's case rule
// applies here too.
int TStrings::IndexOf(const QString& s) const {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(const QString& name) const {
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    const QString s = Get(i);
    const qsizetype p = s.indexOf(FNameValueSeparator);
    // The name ends at the first separator, so with '=' the line a=b=c has the name a. Lines
    // without a separator are skipped, even when an empty name is looked for.
    if (p >= 0 && CompareStrings(s.left(p), name) == 0) return i;
  }
  return -1;
}

// Compares pointers; null finds the first line without an object.
int TStrings::IndexOfObject(const TObject* object) const {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

// Compares the exact text, whatever case rule the list uses, and ignores the objects.
bool TStrings::Equals(const TStrings& strings) const {
  const int n = Count();
  if (n != strings.Count()) return false;
  for (int i = 0; i < n; ++i)
    if (Get(i) != strings.Get(i)) return false;
  return true;
}

void TStrings::Assign(const TPersistent& source) {
  if (const auto* src = dynamic_cast<const TStrings*>(&source)) {
    // Clear would otherwise empty the source before it is copied.
    if (src == this) return;
    BeginUpdate();
    try {
      Clear();
      FNameValueSeparator = src->FNameValueSeparator;
      FDelimiter = src->FDelimiter;
      FQuoteChar = src->FQuoteChar;
      FStrictDelimiter = src->FStrictDelimiter;
      FLineBreak = src->FLineBreak;
      // Copies object pointers, not the objects. Adding goes through AddObject, so a sorted target
      // puts the lines in its own order.
      AddStrings(*src);
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
    return;
  }
  TPersistent::Assign(source);
}

QString TStrings::Names(int index) const {
  const QString s = Get(index);
  const qsizetype p = s.indexOf(FNameValueSeparator);
  return p >= 0 ? s.left(p) : QString();
}

// A missing name and a name with an empty value both give "".
QString TStrings::Values(const QString& name) const {
  const int i = IndexOfName(name);
  return i >= 0 ? ValueFromIndex(i) : QString();
}

void TStrings::SetValues(const QString& name, const QString& value) {
  int i = IndexOfName(name);
  if (!value.isEmpty()) {
    // The new line is added empty and then filled by the same Put that replaces an existing one.
    // An empty value removes the line instead.
    if (i < 0) i = Add(QString());
    Put(i, name + FNameValueSeparator + value);
  } else if (i >= 0) {
    Delete(i);
  }
}

QString TStrings::ValueFromIndex(int index) const {
  // Accepts the -1 of a failed lookup; an index past the end is left to Get.
  if (index < 0) return QString();
  const QString s = Get(index);
  const qsizetype p = s.indexOf(FNameValueSeparator);
  return p >= 0 ? s.mid(p + 1) : QString();
}

void TStrings::SetValueFromIndex(int index, const QString& value) {
  if (!value.isEmpty()) {
    // A line added this way has no name, so with '=' it becomes =value.
    if (index < 0) index = Add(QString());
    Put(index, Names(index) + FNameValueSeparator + value);
  } else if (index >= 0) {
    Delete(index);
  }
}

QString TStrings::DelimitedText() const {
  const int n = Count();
  const bool quoting = !FQuoteChar.isNull();
  // One empty line is written as two quotes, so that it reads back as one line and not as an empty
  // list. Without a quote character the two cases look the same.
  if (n == 1 && Get(0).isEmpty()) return quoting ? QString(2, FQuoteChar) : QString();
  QString result;
  for (int i = 0; i < n; ++i) {
    QString s = Get(i);
    if (quoting) {
      bool needsQuotes = false;
      for (QChar c : s) {
        // Blanks need quotes only while they separate items too. The lines a b and c give "a b",c
        // normally and a b,c in strict mode.
        if (c == FQuoteChar || c == FDelimiter || (!FStrictDelimiter && IsBlankChar(c))) {
          needsQuotes = true;
          break;
        }
      }
      if (needsQuotes) s = AnsiQuotedStr(s, FQuoteChar);
    }
    if (i > 0) result += FDelimiter;
    result += s;
  }
  return result;
}

void TStrings::SetDelimitedText(const QString& value) {
  BeginUpdate();
  try {
    Clear();
    const qsizetype n = value.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
      // In strict mode blanks belong to the items, so nothing is skipped.
      if (!FStrictDelimiter)
        while (p < n && IsBlankChar(value[p])) ++p;
    };
    skipBlanks();
    while (p < n) {
      QString s;
      if (!FQuoteChar.isNull() && value[p] == FQuoteChar) {
        QString rest = value.mid(p);
        s = AnsiExtractQuotedStr(rest, FQuoteChar);
        // rest is what follows the closing quote, so its length gives the new position. For
        // "a,b",c n is 7 and rest is ,c, so p becomes 5.
        p = n - rest.size();
      } else {
        // Outside strict mode a blank ends an item as the delimiter does: a b,c gives the three
        // items a, b and c.
        const qsizetype start = p;
        while (p < n && value[p] != FDelimiter && (FStrictDelimiter || value[p].unicode() > 0x20)) ++p;
        s = value.mid(start, p - start);
      }
      Add(s);
      skipBlanks();
      if (p < n && value[p] == FDelimiter) {
        // The loop would stop before seeing the item after a last delimiter: a, gives a and an
        // empty line. Two delimiters in a row need no special case, because the next round reads
        // an empty item between them.
        if (p + 1 == n) Add(QString());  // a trailing delimiter ends with an empty item
        ++p;
        skipBlanks();
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

namespace {
// The standard comma settings while it lives; the list's own ones afterwards.
class TCommaSettings {
 public:
  // The initialisers read the list's settings before the body replaces them; the destructor puts
  // them back, also when parsing raises.
  explicit TCommaSettings(TStrings& list)
      : FList(list), FDelimiter(list.Delimiter()), FQuoteChar(list.QuoteChar()), FStrict(list.StrictDelimiter()) {
    list.SetDelimiter(QLatin1Char(','));
    list.SetQuoteChar(QLatin1Char('"'));
    list.SetStrictDelimiter(false);
  }
  ~TCommaSettings() {
    FList.SetDelimiter(FDelimiter);
    FList.SetQuoteChar(FQuoteChar);
    FList.SetStrictDelimiter(FStrict);
  }
  // A copy would restore the settings a second time, possibly over newer ones.
  TCommaSettings(const TCommaSettings&) = delete;
  TCommaSettings& operator=(const TCommaSettings&) = delete;

 private:
  TStrings& FList;
  QChar FDelimiter;
  QChar FQuoteChar;
  bool FStrict;
};
}  // namespace

// Although const, this changes the list's settings for the length of the call, so two threads must
// not call it on one list at the same time.
QString TStrings::CommaText() const {
  // The comma form always uses the standard settings.
  TCommaSettings comma(const_cast<TStrings&>(*this));
  return DelimitedText();
}

void TStrings::SetCommaText(const QString& value) {
  TCommaSettings comma(*this);
  SetDelimitedText(value);
}

// Puts a break after the last line as well. SetText adds no line for a final break, so the text
// reads back to the same lines.
QString TStrings::Text() const {
  QString result;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    result += Get(i);
    result += FLineBreak;
  }
  return result;
}

void TStrings::SetText(const QString& value) {
  // The lines go in together: a list that takes many at once (a list
  // box) does so in one insertion.
  QStringList lines;
  const qsizetype n = value.size();
  qsizetype p = 0;
  if (FLineBreak == QLatin1String("\r\n") || FLineBreak.isEmpty()) {
    while (p < n) {
      const qsizetype start = p;
      while (p < n && value[p] != QLatin1Char('\r') && value[p] != QLatin1Char('\n')) ++p;
      lines.append(value.mid(start, p - start));
      // CR is tested before LF, so CR LF counts as one break while a lone CR or LF also ends a
      // line. LF CR counts as two and gives an empty line between.
      if (p < n && value[p] == QLatin1Char('\r')) ++p;
      if (p < n && value[p] == QLatin1Char('\n')) ++p;
    }
  } else {
    while (p < n) {
      // A custom break is matched exactly, so CR or LF characters outside it stay within the
      // lines.
      qsizetype e = value.indexOf(FLineBreak, p);
      if (e < 0) e = n;
      lines.append(value.mid(p, e - p));
      p = e < n ? e + FLineBreak.size() : n;
    }
  }
  BeginUpdate();
  try {
    Clear();
    AddStrings(lines);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

QStringList TStrings::ToStringList() const {
  QStringList result;
  const int n = Count();
  result.reserve(n);
  for (int i = 0; i < n; ++i) result.append(Get(i));
  return result;
}

void TStrings::BeginUpdate() {
  // Called while the counter is still 0, because the list's notification is suppressed above that.
  // EndUpdate counts down first for the same reason.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // A surplus EndUpdate is ignored, so the counter can't become negative and upset the next pair.
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const QString& a, const QString& b) const { return AnsiCompareText(a, b); }

void TStrings::LoadFromBytes(const QByteArray& bytes, const TTextEncoding* encoding) {
  TTextEncoding enc = TTextEncoding::Ansi;
  qsizetype skip = 0;
  bool bom = false;
  // A byte order mark is looked at first, then the caller's encoding, and only without either is
  // the content examined.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    enc = TTextEncoding::UTF8, skip = 3, bom = true;
  } else if (bytes.startsWith("\xFF\xFE")) {
    enc = TTextEncoding::Unicode, skip = 2, bom = true;
  } else if (encoding) {
    enc = *encoding;
  } else {
    // Plain ASCII stays ANSI; other text that decodes as UTF-8 is UTF-8.
    bool ascii = true;
    for (char c : bytes)
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
        break;
      }
    if (!ascii) {
      QStringDecoder dec(QStringDecoder::Utf8);
      const QString probe = dec.decode(bytes);
      // ANSI text with letters above 127 seldom forms valid UTF-8: the byte E4 followed by an
      // ASCII letter is an error, so such text stays ANSI.
      if (!dec.hasError()) enc = TTextEncoding::UTF8;
    }
  }
  // The caller's encoding wins over a mark that contradicts it. The mark's bytes are then decoded
  // as part of the text, since skip goes back to 0.
  if (encoding && *encoding != enc && bom) enc = *encoding, skip = 0, bom = false;
  const QByteArray body = bytes.mid(skip);
  QString text;
  switch (enc) {
    case TTextEncoding::Ansi:
      text = CodePageToUnicode(CP_ACP, body);
      break;
    case TTextEncoding::UTF8:
      text = QString::fromUtf8(body);
      break;
    case TTextEncoding::Unicode: {
      QStringDecoder dec(QStringDecoder::Utf16LE);
      text = dec.decode(body);
      break;
    }
  }
  // Remembered for the save functions that take no encoding, so a file goes back in the form it
  // came in. UTF-16 is marked for writing with a mark even if it was read without one.
  FEncoding = enc;
  FWriteBOM = bom || enc == TTextEncoding::Unicode;
  SetText(text);
}

// FWriteBOM applies to the two Unicode forms; ANSI output has no mark whatever the flag says.
QByteArray TStrings::SaveToBytes(TTextEncoding encoding) const {
  const QString text = Text();
  switch (encoding) {
    case TTextEncoding::Ansi:
      return UnicodeToCodePage(CP_ACP, text);
    case TTextEncoding::UTF8:
      return (FWriteBOM ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    case TTextEncoding::Unicode: {
      QByteArray out = FWriteBOM ? QByteArray("\xFF\xFE") : QByteArray();
      for (QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
      }
      return out;
    }
  }
  return QByteArray();
}

void TStrings::LoadFromFile(const QString& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStrings::LoadFromFile(const QString& fileName, TTextEncoding encoding) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream, encoding);
}

void TStrings::SaveToFile(const QString& fileName) const { SaveToFile(fileName, FEncoding); }

void TStrings::SaveToFile(const QString& fileName, TTextEncoding encoding) const {
  // Opening with fmCreate empties an existing file before the lines are converted.
  TFileStream stream(fileName, fmCreate);
  SaveToStream(stream, encoding);
}

void TStrings::LoadFromStream(TStream& stream) {
  // Reads from the current position to the end, so a caller can consume a header first: size 100
  // at position 20 loads 80 bytes. The clamp below turns a position past the end into an empty
  // load.
  const int64_t size = stream.Size() - stream.Position();
  QByteArray bytes(static_cast<qsizetype>(std::max<int64_t>(size, 0)), '\0');
  if (!bytes.isEmpty()) stream.ReadBuffer(bytes.data(), bytes.size());
  LoadFromBytes(bytes, nullptr);
}

void TStrings::LoadFromStream(TStream& stream, TTextEncoding encoding) {
  const int64_t size = stream.Size() - stream.Position();
  QByteArray bytes(static_cast<qsizetype>(std::max<int64_t>(size, 0)), '\0');
  if (!bytes.isEmpty()) stream.ReadBuffer(bytes.data(), bytes.size());
  LoadFromBytes(bytes, &encoding);
}

void TStrings::SaveToStream(TStream& stream) const { SaveToStream(stream, FEncoding); }

void TStrings::SaveToStream(TStream& stream, TTextEncoding encoding) const {
  const QByteArray bytes = SaveToBytes(encoding);
  if (!bytes.isEmpty()) stream.WriteBuffer(bytes.constData(), bytes.size());
}

// ------------------------------------------------------------- TStringList

TStringList::TStringList() = default;
TStringList::TStringList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}

TStringList::~TStringList() {
  // The handlers go first, so that freeing the objects can't call them on a list that is being
  // destroyed.
  OnChange = nullptr;
  OnChanging = nullptr;
  if (FOwnsObjects)
    for (Item& item : FList) delete item.FObject;
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) Error(QString::fromLatin1(SListIndexError), index);
}

QString TStringList::Get(int index) const {
  CheckIndex(index);
  return FList[static_cast<size_t>(index)].FString;
}

void TStringList::Put(int index, const QString& s) {
  // Writing a line in place could break the order that Find depends on, so a sorted list refuses
  // it.
  if (FSorted) Error(QString::fromLatin1(SSortedListError), 0);
  CheckIndex(index);
  Changing();
  FList[static_cast<size_t>(index)].FString = s;
  Changed();
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return FList[static_cast<size_t>(index)].FObject;
}

// Allowed on a sorted list, as objects don't affect the order. The old pointer is overwritten
// without being freed even if the list owns its objects; Move needs this to carry an object over.
void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  Changing();
  FList[static_cast<size_t>(index)].FObject = object;
  Changed();
}

void TStringList::Insert(int index, const QString& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const QString& s, TObject* object) {
  if (FSorted) Error(QString::fromLatin1(SSortedListError), 0);
  // An index equal to Count is valid and appends.
  if (index < 0 || index > Count()) Error(QString::fromLatin1(SListIndexError), index);
  InsertItem(index, s, object);
}

// Does no checks of its own: the index must lie in 0 to Count and, on a sorted list, keep the
// order. AddObject calls it directly because Find has already given the right place.
void TStringList::InsertItem(int index, const QString& s, TObject* object) {
  Changing();
  FList.insert(FList.begin() + index, Item{s, object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* object = FList[static_cast<size_t>(index)].FObject;
  FList.erase(FList.begin() + index);
  // Freed after its entry is gone, so a destructor that looks at the list doesn't meet its own
  // object there.
  if (FOwnsObjects) delete object;
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list sends no notifications.
  if (FList.empty()) return;
  Changing();
  // The items move to a local vector first, so the list is already empty while the objects are
  // destroyed.
  std::vector<Item> old;
  old.swap(FList);
  if (FOwnsObjects)
    for (Item& item : old) delete item.FObject;
  Changed();
}

int TStringList::Add(const QString& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const QString& s, TObject* object) {
  int index = Count();
  // Find sets index to the insertion place even when it returns false. An unsorted list skips it,
  // appends at Count and doesn't check for duplicates.
  if (FSorted && Find(s, index)) {
    switch (FDuplicates) {
      case dupIgnore:
        // The object passed in is not stored in this case, so it stays with the caller.
        return index;
      case dupError:
        // Error throws, so control doesn't run on into dupAccept.
        Error(QString::fromLatin1(SDuplicateString), 0);
      case dupAccept:
        break;
    }
  }
  InsertItem(index, s, object);
  return index;
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  // Swaps text and object together, so ownership isn't affected.
  std::swap(FList[static_cast<size_t>(index1)], FList[static_cast<size_t>(index2)]);
  Changed();
}

int TStringList::IndexOf(const QString& s) const {
  if (!FSorted) return TStrings::IndexOf(s);
  int index = 0;
  return Find(s, index) ? index : -1;
}

// Binary search that needs items ordered by CompareStrings. When the text is absent, index is
// where it would have to be inserted.
bool TStringList::Find(const QString& s, int& index) const {
  bool found = false;
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareStrings(FList[static_cast<size_t>(mid)].FString, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // With unique items the hit itself is the answer: lo = mid lies above hi and ends the
        // loop. With dupAccept the search goes on to the left, so in a, b, b, c looking for b hits
        // 1, then goes past 0 and ends with index 1, the first b.
        if (FDuplicates != dupAccept) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](TStringList* list, int a, int b) {
    return list->CompareStrings(list->FList[static_cast<size_t>(a)].FString,
                                list->FList[static_cast<size_t>(b)].FString);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
  if (FList.size() < 2) return;
  Changing();
  // Sort a permutation while the list stays put, so that Compare sees
  // stable indices, then apply it.
  std::vector<int> order(FList.size());
  std::iota(order.begin(), order.end(), 0);
  try {
    // The stable sort keeps lines that compare equal in their former order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(this, a, b) < 0; });
  } catch (...) {
    // Balances the Changing above. Only the index vector was being reordered, so the list still
    // has its old order.
    Changed();
    throw;
  }
  std::vector<Item> sorted;
  sorted.reserve(FList.size());
  // order holds old indexes: for c, a, b it is 1, 2, 0, which collects a, b, c. Each index occurs
  // once, so no item is moved from twice.
  for (int i : order) sorted.push_back(std::move(FList[static_cast<size_t>(i)]));
  FList.swap(sorted);
  Changed();
}

void TStringList::SetSorted(bool value) {
  if (FSorted == value) return;
  // Sorting comes before the flag is set, so if it raises the list isn't marked as sorted.
  // Switching the flag off leaves the lines as they are.
  if (value) Sort();
  FSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (FCaseSensitive == value) return;
  FCaseSensitive = value;
  // The comparison has just changed, and binary search would miss lines still arranged by the old
  // one.
  if (FSorted) Sort();
}

int TStringList::CompareStrings(const QString& a, const QString& b) const {
  return FCaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::SetUpdateState(bool updating) {
  if (updating)
    Changing();
  else
    Changed();
}

void TStringList::Changed() {
  // Silent during an update; EndUpdate calls this through SetUpdateState when the counter is back
  // at 0, so a whole block reports one change.
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

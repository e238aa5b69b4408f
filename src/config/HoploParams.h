// Ordered key/value parameter lists of HTTP requests: keys match without
// regard to letter case, several items may share a key, the list can keep
// itself sorted; URL query strings and multipart form bodies are parsed
// into items and items are written back as a percent-encoded query string.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"

// Percent-encoding of the UTF-8 bytes of S: ASCII letters, digits and the
// characters of Unreserved stay, a blank becomes "+" when SpaceAsPlus, every
// other byte "%XX" with upper-case digits.
QString PercentEncodeUtf8(const QString& S, const char* Unreserved, bool SpaceAsPlus);
// Form and query encoding: letters, digits and ! * - . _ ~
// stay, a blank becomes "+" (or "%20" with AlternativeSpaceEncoding),
// every other byte "%XX" with upper-case digits.
QString UrlEncodeUtf8(const QString& S, bool AlternativeSpaceEncoding);
// The inverse: "%XX" is one byte (0 when XX is not hexadecimal), "+" a
// blank; the bytes read as UTF-8 when valid, else as Windows-1252; a
// no-break space becomes a blank.
QString UrlDecodeText(const QString& S);

class TParamItem : public TObject {
 public:
  TParamItem(const QString& key, const QString& value);

  const QString& Key() const { return FKey; }
  const QString& LowKey() const { return FLowKey; }
  const QString& Value() const { return FValue; }
  void SetValue(const QString& value);
  bool ContainsBreaks() const { return FContainsBreaks; }
  // The value without any CR or LF.
  QString ValueNoBreaks() const;

 private:
  QString FKey;
  QString FLowKey;
  QString FValue;
  bool FContainsBreaks = false;
};

class TParamList : public TObject {
 public:
  TParamList();
  ~TParamList() override;
  TParamList(const TParamList&) = delete;
  TParamList& operator=(const TParamList&) = delete;

  void Add(const QString& key, const QString& value);
  void SetItem(const QString& key, const QString& value);
  void Delete(const QString& key);
  void Clear();
  int Count() const { return static_cast<int>(FItemList.size()); }
  // True: later additions go to their sorted place (key, then value, both
  // without regard to case); existing items are not re-ordered.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool value) { FSorted = value; }

  QString GetItemNoBreaks(const QString& key) const;
  QString GetItemWithBreaks(const QString& key) const;
  bool TryGetItem(const QString& key, QString& value) const;
  int IndexOf(const QString& key) const;
  bool Exists(const QString& key) const { return IndexOf(key) != -1; }
  // A bad index raises EListError.
  QString GetByIndex(int index) const;
  QString GetKeyByIndex(int index) const;
  void ItemByIndex(int index, QString& key, QString& value) const;
  QString GetKeySuffix(const QString& keyPrefix) const;
  void Append(const TParamList& source, bool allowDuplicates);
  TStringArray CollectStrings(const QString& key) const;
  TIntegerArray CollectIntegers(const QString& key, int32_t defaultValue) const;

  void ParseString(const QString& source);
  void ParseMultiPart(const QString& source, const QString& contentType);
  QString BuildQueryString(bool alternativeSpaceEncoding = false) const;
  QString BuildQueryString(const TStringArray& paramKeys, bool alternativeSpaceEncoding = false) const;

 private:
  const TParamItem& Item(int index) const;

  std::vector<std::unique_ptr<TParamItem>> FItemList;
  bool FSorted = false;
};

// String lists shaped like the original run-time library: TStrings with the
// text forms (Text, CommaText, DelimitedText, Names/Values) and TStringList
// with sorting, duplicates and attached objects.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Streams.h"

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStrings : public TPersistent {
 public:
  TStrings();
  ~TStrings() override;
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;

  virtual int Count() const = 0;
  // The string at Index; raises EStringListError when out of bounds.
  virtual QString Get(int index) const = 0;
  virtual void Put(int index, const QString& s);
  virtual TObject* GetObject(int index) const;
  virtual void PutObject(int index, TObject* object);
  virtual void Insert(int index, const QString& s) = 0;
  virtual void InsertObject(int index, const QString& s, TObject* object);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual int Add(const QString& s);
  virtual int AddObject(const QString& s, TObject* object);
  void Append(const QString& s) { Add(s); }
  virtual void AddStrings(const TStrings& strings);
  virtual void AddStrings(const QStringList& strings);
  // Clears the list and adds the strings of Source.
  void SetStrings(const TStrings& source);
  virtual void Exchange(int index1, int index2);
  virtual void Move(int curIndex, int newIndex);
  virtual int IndexOf(const QString& s) const;
  int IndexOfName(const QString& name) const;
  int IndexOfObject(const TObject* object) const;
  bool Equals(const TStrings& strings) const;

  // Copies strings, objects and the text settings of another TStrings.
  void Assign(const TPersistent& source) override;

  QString Strings(int index) const { return Get(index); }
  void SetStrings(int index, const QString& s) { Put(index, s); }
  QString operator[](int index) const { return Get(index); }
  TObject* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* object) { PutObject(index, object); }

  // Name=Value lines. Names(i) is "" for a line without the separator.
  QString Names(int index) const;
  QString Values(const QString& name) const;
  // Sets or adds "Name=Value"; an empty Value deletes the line.
  void SetValues(const QString& name, const QString& value);
  QString ValueFromIndex(int index) const;
  void SetValueFromIndex(int index, const QString& value);
  QChar NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(QChar c) { FNameValueSeparator = c; }

  // Items separated by Delimiter; items holding blanks (unless
  // StrictDelimiter), the delimiter or QuoteChar are quoted with QuoteChar.
  QString DelimitedText() const;
  void SetDelimitedText(const QString& value);
  QChar Delimiter() const { return FDelimiter; }
  void SetDelimiter(QChar c) { FDelimiter = c; }
  QChar QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(QChar c) { FQuoteChar = c; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool value) { FStrictDelimiter = value; }
  // DelimitedText with ',', '"' and blanks splitting.
  QString CommaText() const;
  void SetCommaText(const QString& value);

  // Every line followed by LineBreak. Setting splits at CR LF, LF or CR
  // (at LineBreak when it is not CR LF).
  QString Text() const;
  void SetText(const QString& value);
  const QString& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const QString& value) { FLineBreak = value; }

  QStringList ToStringList() const;

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // Loading detects a byte-order mark (UTF-8, UTF-16); without one, text that
  // is valid UTF-8 reads as UTF-8, anything else as the ANSI code page.
  // Saving uses the encoding that was loaded (ANSI for a new list).
  void LoadFromFile(const QString& fileName);
  void LoadFromFile(const QString& fileName, TTextEncoding encoding);
  void SaveToFile(const QString& fileName) const;
  void SaveToFile(const QString& fileName, TTextEncoding encoding) const;
  void LoadFromStream(TStream& stream);
  void LoadFromStream(TStream& stream, TTextEncoding encoding);
  void SaveToStream(TStream& stream) const;
  void SaveToStream(TStream& stream, TTextEncoding encoding) const;
  TTextEncoding Encoding() const { return FEncoding; }
  // Whether saving writes a byte-order mark (not for ANSI).
  bool WriteBOM() const { return FWriteBOM; }
  void SetWriteBOM(bool value) { FWriteBOM = value; }

 protected:
  // <0, 0, >0; without case in the user's locale here.
  virtual int CompareStrings(const QString& a, const QString& b) const;
  // Called when the update count goes from 0 to 1 (true) and back (false).
  virtual void SetUpdateState(bool updating);
  [[noreturn]] void Error(const QString& pattern, int data) const;

  void LoadFromBytes(const QByteArray& bytes, const TTextEncoding* encoding);
  QByteArray SaveToBytes(TTextEncoding encoding) const;

 private:
  int FUpdateCount = 0;
  QChar FNameValueSeparator = QLatin1Char('=');
  QChar FDelimiter = QLatin1Char(',');
  QChar FQuoteChar = QLatin1Char('"');
  bool FStrictDelimiter = false;
  QString FLineBreak = QStringLiteral("\r\n");
  TTextEncoding FEncoding = TTextEncoding::Ansi;
  bool FWriteBOM = true;
};

class TStringList;
using TStringListSortCompare = std::function<int(TStringList* list, int index1, int index2)>;

class TStringList : public TStrings {
 public:
  TStringList();
  explicit TStringList(bool ownsObjects);
  ~TStringList() override;

  int Count() const override { return static_cast<int>(FList.size()); }
  QString Get(int index) const override;
  void Put(int index, const QString& s) override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* object) override;
  void Insert(int index, const QString& s) override;
  void InsertObject(int index, const QString& s, TObject* object) override;
  void Delete(int index) override;
  void Clear() override;
  int Add(const QString& s) override;
  int AddObject(const QString& s, TObject* object) override;
  void Exchange(int index1, int index2) override;
  int IndexOf(const QString& s) const override;

  // Binary search of a sorted list: true when found; Index is the match (the
  // first one when duplicates are accepted) or where S would be inserted.
  virtual bool Find(const QString& s, int& index) const;
  virtual void Sort();
  // Sorts with Compare, which gets the list and two indices.
  virtual void CustomSort(const TStringListSortCompare& compare);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates value) { FDuplicates = value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value);
  // Objects are deleted with their lines and the list.
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool value) { FOwnsObjects = value; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  int CompareStrings(const QString& a, const QString& b) const override;
  void SetUpdateState(bool updating) override;
  virtual void Changed();
  virtual void Changing();

 private:
  struct Item {
    QString FString;
    TObject* FObject = nullptr;
  };
  void CheckIndex(int index) const;
  void InsertItem(int index, const QString& s, TObject* object);

  std::vector<Item> FList;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
};

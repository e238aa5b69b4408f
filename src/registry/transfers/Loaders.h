// Import loaders: each reads one source (a fixed-width or separated-values
// text file, an XML document, a transfer file, lines held in memory) and
// hands it on as the line stream of the family's own transfer file: a
// "SIIRTOHEADER" section naming the fields, then one "SIIRTO" section per
// record. The import engine reads every source through that one stream.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"

class TQuorFileReader;
class TRekKortti;
class TLoaderKentta;
class TToKentta;
class TSafeXmlParser;

// The engine's incoming fields, in the order of the stream's header.
using TToKenttaLista = std::vector<std::unique_ptr<TToKentta>>;

class TCustomLoader : public TObject {
 public:
  TCustomLoader();
  ~TCustomLoader() override;
  TCustomLoader(const TCustomLoader&) = delete;
  TCustomLoader& operator=(const TCustomLoader&) = delete;

  // The next raw line of the source, decoded.
  virtual QString ReadSourceRivi();
  virtual void Close();
  // No more output lines.
  virtual bool EndOfFile();
  // The next output line.
  virtual QString GetRivi();
  // Configures the loader from its definition card (fields 11, 20, 100).
  virtual void Init(TRekKortti* LoaderKortti);
  // Starts again from the first source line; a missing or unreadable file
  // raises TQuorFileException and leaves no reader.
  virtual void Open();
  // Parses the field-definition text.
  virtual void SetMaaritys(const QString& Data);
  virtual bool IsSiirtoKentta(TLoaderKentta* Kentta);
  // Makes the engine's incoming fields match the loader's after a record.
  virtual void UpdateSiirtoKentat(TToKenttaLista& Kentat);

  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& Value) { FFileName = Value; }
  TSiirtoCharSet CharSet() const { return FCharSet; }
  void SetCharSet(TSiirtoCharSet Value) { FCharSet = Value; }
  const TNotifyEvent& OnError() const { return FOnError; }
  void SetOnError(TNotifyEvent Value) { FOnError = std::move(Value); }
  const QString& Error() const { return FError; }

  // The character set of a definition card's code (field 20).
  static TSiirtoCharSet CharSetKoodista(int32_t Koodi);

 protected:
  std::unique_ptr<TQuorFileReader> FReader;
  QString FFileName;
  TSiirtoCharSet FCharSet = csOEM;
  TNotifyEvent FOnError;
  QString FError;
};

class TCustomTxtLoader : public TCustomLoader {
 public:
  TCustomTxtLoader();
  ~TCustomTxtLoader() override;

  // The field at position Idx from 1 on; nullptr for 0 and outside the
  // fields.
  TLoaderKentta* LoaderKenttaOfIndex(int32_t Idx) const;
  const std::vector<std::unique_ptr<TLoaderKentta>>& Kentat() const { return FKentat; }

 protected:
  std::vector<std::unique_ptr<TLoaderKentta>> FKentat;
};

// Fixed-width text: every field is a range of character positions.
class TVakioLoader : public TCustomTxtLoader {
 public:
  TVakioLoader();
  ~TVakioLoader() override;

  void Close() override;
  bool EndOfFile() override;
  QString GetRivi() override;
  void SetMaaritys(const QString& Data) override;

 protected:
  // Turns one source line into the queued values.
  virtual void HandleRivi(const QString& Rivi);
  // Reads the next record into the queue.
  virtual void ReadRivi();
  virtual std::unique_ptr<TLoaderKentta> CreateKentta();
  virtual void AddTableTag(const QString& Tag);

  // Queued output lines: the header's field names or the record's values.
  QStringList FHunkData;
  qsizetype FHunkAlku = 0;  // the first line of FHunkData not handed out yet
  // The pending section line; empty when none.
  QString FHunkNimi;
  QStringList FTableTagit;
  std::vector<int32_t> FTableRivit;

  bool HunkTyhja() const { return FHunkAlku >= FHunkData.size(); }
  void TyhjennaHunk();
};

// Separated values.
class TErotinLoader : public TVakioLoader {
 public:
  TErotinLoader();

  void Init(TRekKortti* LoaderKortti) override;
  const QString& Erotin() const { return FErotin; }
  // "#TAB" is a tab; empty is a comma. Only the first character separates.
  void SetErotin(const QString& Value);

  // The items of a separated line: quotes open an item only at its start
  // and close it only before a separator or the line end; a doubled quote
  // inside a quoted item is one quote. Items enclosed in double quotes, or
  // else in single quotes, lose them.
  static QStringList JaaRivi(const QString& Rivi, QChar Erotin);

 protected:
  void HandleRivi(const QString& Rivi) override;
  std::unique_ptr<TLoaderKentta> CreateKentta() override;

  QString FErotin = QStringLiteral(",");
};

// Lines held in memory (the transfer inside one register).
class TFromMemoryLoader : public TCustomLoader {
 public:
  TFromMemoryLoader();
  ~TFromMemoryLoader() override;

  QString ReadSourceRivi() override;
  void Close() override {}
  bool EndOfFile() override;
  void Open() override;
  // Takes the lines unless the loader already has some.
  void InitMemory(const QStringList& SiirtoData);

 private:
  QStringList FSiirtoData;
  bool FOnData = false;
  int32_t FSiirtoLine = 0;
  int32_t FSiirtoLength = -1;
};

// ---------------------------------------------------------------------------
// Field definitions: "columns,name,keywords,remaps", one a line.

class TLoaderKentta : public TObject {
 public:
  TLoaderKentta();
  ~TLoaderKentta() override;

  virtual bool IsValid() const;
  // Reads the column item.
  virtual void SetSarakkeet(const QString& Maar);

  // Parses a definition line; true when the field is usable.
  bool SetMaaritys(const QString& Maar);
  void SetHandler(const QString& Maar);
  void SetRemap(const QString& Maar);
  // The conversion keywords in order, then the first matching remap.
  void ApplyHandlers(QString& Value) const;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& Value) { FNimi = Value; }
  bool Raw() const { return FRaw; }
  TCustomLoader* Loader() const { return FLoader; }
  void SetLoader(TCustomLoader* Value) { FLoader = Value; }
  bool RowTag() const { return FRowTag; }
  bool TableTag() const { return FTableTag; }
  int32_t ForceRow() const { return FForceRow; }
  int32_t RiviNro() const { return FRiviNro; }
  void SetRiviNro(int32_t Value) { FRiviNro = Value; }
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value) { FIndex = Value; }
  bool MergeTag() const { return FMergeTag; }
  const QStringList& Remap() const { return FRemap; }
  const QStringList& Handlers() const { return FHandlers; }

 protected:
  friend class TXmlLoader;
  friend class TRestJsonLoader;

  QString FNimi;
  bool FRaw = false;
  TCustomLoader* FLoader = nullptr;
  bool FRowTag = false;
  bool FTableTag = false;
  int32_t FForceRow = 0;
  int32_t FRiviNro = 0;
  int32_t FIndex = 0;
  bool FMergeTag = false;
  QStringList FRemap;
  QStringList FHandlers;
};

// Characters Alku..Alku + Pituus - 1 of a line (1-based).
class TVakioKentta : public TLoaderKentta {
 public:
  bool IsValid() const override;
  void SetSarakkeet(const QString& Maar) override;
  QString GetPalaData(const QString& Rivi) const;

  int32_t Alku() const { return FAlku; }
  int32_t Pituus() const { return FPituus; }

 private:
  int32_t FAlku = 0;
  int32_t FPituus = 0;
};

// Items of a separated line joined by blanks ("2+3").
class TErotinKentta : public TLoaderKentta {
 public:
  static constexpr int32_t kMaxSarakkeet = 100;

  bool IsValid() const override;
  void SetSarakkeet(const QString& Maar) override;
  QString GetPalaData(const QStringList& Osat) const;

  const std::vector<int32_t>& Sarakkeet() const { return FSarakkeet; }

 private:
  int32_t FSarCount = 0;
  std::vector<int32_t> FSarakkeet;
};

// The transfer-file writers: one record per registry card into a text file,
// or into a list of lines for a preview. The family's own sectioned file
// (current and older edition), fixed-width and separated-values files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"

class TFrKentta;
class TQuorFileWriter;
class TSafeStringList;

class TCustomSaver : public TObject {
 public:
  TCustomSaver();
  ~TCustomSaver() override;
  TCustomSaver(const TCustomSaver&) = delete;
  TCustomSaver& operator=(const TCustomSaver&) = delete;

  // Stores the value of column Index of the current record; an index
  // outside the columns raises EListError.
  void Add(int32_t Index, const QString& Tieto);
  // Writes the current record, opening the writer first.
  virtual void Flush();
  // Puts the finished file in place of an older one of its name. The file
  // is written under a temporary name: a writer freed without Sulje (a run
  // that failed or was cancelled) leaves no file and the older one as it
  // was. Raises TQuorFileException when the file cannot be completed.
  void Sulje();

  const QString& Filename() const { return FFilename; }
  void SetFilename(const QString& Value) { FFilename = Value; }
  const QString& Erotin() const { return FErotin; }
  void SetErotin(const QString& Value) { FErotin = Value; }
  // The columns (not owned) in file order; the record gets one empty value
  // per column.
  const std::vector<TFrKentta*>& Kentat() const { return FKentat; }
  void SetKentat(const std::vector<TFrKentta*>& Value);
  bool Lainausmerkit() const { return FLainausmerkit; }
  void SetLainausmerkit(bool Value) { FLainausmerkit = Value; }
  bool Kenttanimet() const { return FKenttanimet; }
  void SetKenttanimet(bool Value) { FKenttanimet = Value; }
  TSiirtoCharSet Merkkisarja() const { return FMerkkisarja; }
  void SetMerkkisarja(TSiirtoCharSet Value) { FMerkkisarja = Value; }
  const QString& Sender() const { return FSender; }
  void SetSender(const QString& Value) { FSender = Value; }
  const QString& SiirtoRek() const { return FSiirtoRek; }
  // Only the older edition keeps the source register.
  virtual void SetSiirtoRek(const QString& Value);
  // The caller's list that receives the lines when there is no file name.
  TSafeStringList* TulosLista() const { return FTulosLista; }
  void SetTulosLista(TSafeStringList* Value) { FTulosLista = Value; }
  bool IsOpen() const { return FOpen; }

 protected:
  // Removes line breaks from a value.
  virtual void PuhdistaTieto(QString& Tieto);
  // The value of column Index as it goes into the line.
  virtual QByteArray GetRiviTieto(int32_t Index);
  // The header, written when the writer opens.
  virtual void KirjoitaOtsikko();

  void Avaa();
  void KirjoitaRivi(const QByteArray& Rivi);
  // A text in the writer's character set.
  QByteArray Koodaa(const QString& Teksti) const;

  QString FSender;
  std::vector<TFrKentta*> FKentat;
  // The values of the current record: with csUtf as text, otherwise one
  // character per byte of the encoded value.
  std::vector<QString> FRiviTiedot;
  bool FLainausmerkit = false;
  QString FErotin;
  bool FOpen = false;
  QString FFilename;
  TSiirtoCharSet FMerkkisarja = csAnsi;
  QString FSiirtoRek;
  TSafeStringList* FTulosLista = nullptr;
  std::unique_ptr<TQuorFileWriter> FWriter;
  bool FKenttanimet = false;
};

// Fixed width: every column with a length occupies exactly that many bytes
// (characters in UTF-8); no separator, no name line.
class TVakioSaver : public TCustomSaver {};

// Separated values. A value holding a double quote or the separator is
// quoted with its quotes doubled, so that any reader can split the line.
class TErotinSaver : public TCustomSaver {
 protected:
  QByteArray GetRiviTieto(int32_t Index) override;
  void KirjoitaOtsikko() override;

 private:
  QByteArray Lainaa(const QByteArray& Arvo) const;
};

// The family's own sectioned transfer file, current edition.
class TSelkar4Saver : public TCustomSaver {
 public:
  void Flush() override;

 protected:
  void PuhdistaTieto(QString& Tieto) override;
  void KirjoitaOtsikko() override;
};

// The older edition: line breaks become blanks, vertical tabs stay, and the
// source register is written in its own section.
class TSelkar3Saver : public TSelkar4Saver {
 public:
  void SetSiirtoRek(const QString& Value) override { FSiirtoRek = Value; }

 protected:
  void PuhdistaTieto(QString& Tieto) override;
};

// The XML loader: one element marks a record; fields take the text of
// elements by name anywhere inside it. A repeated element makes a copy of
// its field, table elements keep the copies of one row together, and force
// groups move sibling fields to a new row together.
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "registry/transfers/Loaders.h"

class TXmlKentta : public TLoaderKentta {
 public:
  TXmlKentta() { FRiviNro = 1; }

  void SetSarakkeet(const QString& Maar) override;
  bool IsValid() const override;
  int32_t IndexOfTag(const QString& XmlTagi) const { return static_cast<int32_t>(FXmlTagit.indexOf(XmlTagi)); }
  // The slots joined by blanks, the place markers removed, converted.
  QString GetPalaData(const QStringList& Paikat) const;
  const QStringList& XmlTagit() const { return FXmlTagit; }
  // A copy's definition: the field's paths, name, keywords and remaps.
  void KopioiOsat(const TXmlKentta& L);

 protected:
  friend class TXmlLoader;
  QStringList FXmlTagit;
};

class TXmlLoader : public TVakioLoader {
 public:
  TXmlLoader();
  ~TXmlLoader() override;

  void Close() override;
  bool EndOfFile() override;
  void Init(TRekKortti* LoaderKortti) override;
  // A document that declares a document type (and with it entities) is
  // refused before anything in it is expanded.
  void Open() override;
  void SetMaaritys(const QString& Data) override;
  bool IsSiirtoKentta(TLoaderKentta* Kentta) override;
  void UpdateSiirtoKentat(TToKenttaLista& Kentat) override;

 protected:
  void HandleRivi(const QString& Rivi) override;
  void ReadRivi() override;
  std::unique_ptr<TLoaderKentta> CreateKentta() override;
  void AddTableTag(const QString& Tag) override;

 private:
  int32_t KopioiKentta(int32_t Index);
  bool Tallenna(int32_t Paikka, int32_t Slotti, const QString& Arvo);
  void Sijoita(const QString& Nimi, const QString& Arvo, int32_t Taulu, int32_t TauluRivi);
  TXmlKentta* XmlKentta(int32_t Paikka) const { return static_cast<TXmlKentta*>(FKentat[Paikka].get()); }

  std::unique_ptr<TSafeXmlParser> FXmlParser;
  bool FEOF = true;
  QString FRiviTag;
  std::vector<int32_t> FKopioKentat;
  int32_t FKenttaLkm = 0;
  // Per field position, its slots for the current record.
  std::vector<QStringList> FRawHunkData;
};

// The REST/JSON loader: a JSON document fetched by the registry server
// from a web service (or read from a file where a fetch was saved), its
// records found by a path of member names joined by "->". Arrays inside a
// record make field copies, table rows or merged values, as repeated
// elements do in XML. Also a plain JSON fetcher for other transfers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "registry/transfers/XmlLoader.h"

class TRestJsonKentta : public TXmlKentta {
 public:
  // Paths keep their letter case.
  void SetSarakkeet(const QString& Maar) override;
};

class TRestJsonLoader : public TVakioLoader {
 public:
  using TJson = nlohmann::ordered_json;

  TRestJsonLoader();
  ~TRestJsonLoader() override;

  bool Login(const QString& KantaNimi, const QString& Username, const QString& Password);
  // The number of records, or -1 after a failure or a cancelled question.
  int32_t FetchJSONData(const QString& KantaNimi, const QByteArray& ParamNimet, const QByteArray& ParamDatat);
  // Name=value texts sent as the request's payload.
  int32_t FetchJSONData(const QString& KantaNimi, const QStringList& Params);
  void FreeObjects();
  void AddHeader(const QString& Key, const QString& Value);
  void AddCustomNode(const QString& Name, const QString& Value);
  // The question handler of the parameter parser: the answer becomes a
  // text constant.
  bool AskUserValue(QString& Value, bool SaveDefault, const QString& Cap, const QString& Info, int Tyyppi);
  bool ParseHakuDatat(const QString& KantaNimi, const QByteArray& Nimet, QByteArray& Datat);

  void Open() override;
  void Close() override;
  bool EndOfFile() override;
  void Init(TRekKortti* LoaderKortti) override;
  void SetMaaritys(const QString& Data) override;
  bool IsSiirtoKentta(TLoaderKentta* Kentta) override;
  void UpdateSiirtoKentat(TToKenttaLista& Kentat) override;

  const QString& FullData() const { return FFullData; }
  // Nullptr while nothing is open.
  TJson* BaseObject() const { return FBaseObject.get(); }
  bool LoginRequired() const { return FLoginRequired; }
  const QString& Username() const { return FUserName; }
  // The stored password: shown masked, never logged.
  const QString& Password() const { return FPassword; }
  const QString& ServiceURL() const { return FServiceURL; }
  void SetServiceURL(const QString& Value) { FServiceURL = Value; }
  const QByteArray& ParamsData() const { return FParamsData; }
  const QByteArray& ParamsValuesData() const { return FParamsValuesData; }
  const QString& Ticket() const { return FTicket; }
  void SetTicket(const QString& Value) { FTicket = Value; }
  const QStringList& Headers() const { return FHeaders; }
  void SetError(const QString& Value) { FError = Value; }

 protected:
  void HandleRivi(const QString& Rivi) override;
  void ReadRivi() override;
  std::unique_ptr<TLoaderKentta> CreateKentta() override;

 private:
  void Virhe(const QString& Teksti);
  void VastausVirhe(int32_t Koodi, const QString& Teksti);
  QString HeaderRivit() const;
  void KuljePolku(const TJson& Arvo, int32_t Kentta, int32_t Slotti, const QString& Polku);
  void Sijoita(const TJson& Arvo, int32_t Kentta, int32_t Slotti);
  bool Tallenna(int32_t Paikka, int32_t Slotti, const QString& Arvo);
  int32_t KopioiKentta(int32_t Index);
  TRestJsonKentta* JsonKentta(int32_t Paikka) const { return static_cast<TRestJsonKentta*>(FKentat[Paikka].get()); }

  QString FFullData;
  std::unique_ptr<TJson> FBaseObject;
  // Inside FBaseObject; nullptr when the document is one record.
  TJson* FListaObject = nullptr;
  bool FLoginRequired = false;
  QString FUserName;
  QString FPassword;
  QString FTicketServiceURL;
  QString FAuthURL;
  QString FServiceURL;
  QByteArray FParamsData;
  QByteArray FParamsValuesData;
  bool FUsePost = false;
  QString FTicket;
  QString FRiviTag;
  int32_t FObjectIdx = 0;
  int32_t FObjectCount = 0;
  int32_t FKenttaLkm = 0;
  bool FPoistaYlimKentat = false;
  std::vector<QStringList> FRawHunkData;
  QStringList FHeaders;
  // The walk's state for the record being read.
  bool FMerge = false;
  int32_t FMergeKohde = -1;
  int32_t FTaulu = -1;
  int32_t FTauluRivi = 0;
};

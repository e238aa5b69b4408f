// The matriculation examination's results and preliminary task points
// brought into the registry: the file goes to the registry server, first
// as a trial and again for real when the user saves; the server's JSON
// answer is shown as a printable summary and its unused lines as errors.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "registry/national/siirto.h"

class TRawStringList;
class TSafeStringList;

// The results file's text through "IMPT".
class TYOArvosanaSiirto : public TCustomSiirto {
 public:
  TYOArvosanaSiirto();
  ~TYOArvosanaSiirto() override;

  QString GetOhje() override;
  void Hae() override;
  void Siirra() override;
  // The arguments are ignored: the real import.
  void Save(const QString& Tiedosto, bool KysyTallennus) override;
  void Tulosta() override;

  // Sends the file's lines and reads the answer; the number of students.
  int32_t TuoArvosanat(bool Simuloi);
  // The summary rows of a "success" list (nullptr: none); the number of
  // students.
  int32_t LueOnnistuneet(const nlohmann::ordered_json* Lista);
  void LueHerjat(const nlohmann::ordered_json* Lista);
  void HerjatVirheListaan();

  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& Value) { FFileName = Value; }
  bool Tallennettu() const { return FTallennettu; }
  const TRawStringList& TulostusLista() const { return *FTulostusLista; }
  const TIntegerArray& TulostusHighLightRivit() const { return FTulostusHighLightRivit; }

 private:
  QString FFileName;
  std::unique_ptr<TSafeStringList> FFileData;
  std::unique_ptr<TRawStringList> FHerjat;
  bool FTallennettu = false;
  std::unique_ptr<TRawStringList> FTulostusLista;
  TIntegerArray FTulostusHighLightRivit;
};

// The points file's bytes through "YTLA".
class TYoKoePisteetSiirto : public TCustomSiirto {
 public:
  TYoKoePisteetSiirto();
  ~TYoKoePisteetSiirto() override;

  QString GetOhje() override;
  void Hae() override;
  void Siirra() override;
  // The arguments are ignored: the real transfer, once per dialog.
  void Save(const QString& Tiedosto, bool KysyTallennus) override;
  void Tulosta() override;

  // Reads the answer of a trial run.
  void KasitteleVastaus(const QString& Vastaus);
  QByteArray TulosRivi(const nlohmann::ordered_json& Olio) const;
  void HerjatVirheListaan();

  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& Value) { FFileName = Value; }
  bool Tallennettu() const { return FTallennettu; }
  const QString& Koe() const { return FKoe; }
  const QString& Osa() const { return FOsa; }
  int32_t KouluNumero() const { return FKouluNumero; }
  const TRawStringList& TulostusLista() const { return *FTulostusLista; }

 private:
  QByteArray FJsonData;
  QString FFileName;
  bool FTallennettu = false;
  QString FKoe;
  QString FOsa;
  int32_t FKouluNumero = 0;
  std::unique_ptr<TRawStringList> FTulostusLista;
  std::unique_ptr<TRawStringList> FHerjat;
};

// The field catalogue: per register the field and function definitions,
// the fields placed on the card form, sums, pages, check rules and the
// built-in constants, built on first use from the register's definition
// card and its form-layout card (register name + ".knt").
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "platform/Component.h"
#include "record/kenttamaar.h"

class TKanta;
class TCustomKanta;
class TSelkarKentat;

enum THakuKentat { hkRekisteri, hkTulostus, hkLomake };
enum TAsetteluRowType { artUnknown, artPage, artRule, artField, artSum };

// A check rule: a search-line condition and the message shown when a card
// meets it.
class TSaantoMaaritys : public TObject {
 public:
  QByteArray Maaritys() const;
  void SetMaaritys(const QByteArray& Value);
  // The message with each CR LF as one blank.
  QString Nimi() const;
  const QString& Koodi() const { return FKoodi; }
  void SetKoodi(const QString& v) { FKoodi = v; }
  const QString& Ohje() const { return FOhje; }
  void SetOhje(const QString& v) { FOhje = v; }

 private:
  QString FKoodi;
  QString FOhje;
};

// Owns its rules.
class TSelkarSaantoList : public TSafeTList {
 public:
  ~TSelkarSaantoList() override;
  void Clear() override;
  TSaantoMaaritys* Saanto(int Index) const { return static_cast<TSaantoMaaritys*>(Items(Index)); }
  QString GetSaanto(int Index) const;
  QString GetOhje(int Index) const;
  QByteArray SaannotStr() const;
};

class TRekisteriMaaritys : public TObject {
 public:
  QString Nimi;
  QString KantaNimi;
  QString ParentNimi;
};

// One register's definitions and form layout.
class TSelkarKenttaList : public TPersistent {
 public:
  TSelkarKenttaList(TKanta* UKanta, std::unique_ptr<TKenttaList> UKentat, std::unique_ptr<TKenttaList> UFunktiot,
                    TSelkarKentat* UOwner = nullptr);
  ~TSelkarKenttaList() override;

  TKenttaMaaritys* EtsiKentta(int32_t Numero) const;
  TKenttaMaaritys* EtsiFunktio(int32_t Numero) const;

  // Form layout.
  void ClearAlu();
  void FilterAlu();
  void LueAlu();
  void WriteAlu();
  TKanta* FindAluKanta(bool CreateIfMissing) const;
  // The layout register for a write (made when missing); raises when the
  // server makes none.
  TKanta* KirjoitettavaAluKanta() const;
  std::unique_ptr<TRawStringList> GetAsettelut();
  std::unique_ptr<TRawStringList> GetAsettelutSingle(const QString& Sivu);
  void SetAsettelut(const TRawStringList& Kentat);
  void SetAsettelutSingle(const TRawStringList& Kentat);
  static TAsetteluRowType GetRowType(const QByteArray& RowData);

  TSafeStringList* Pages() const { return FPages.get(); }
  TSelkarSaantoList* Rules() const { return FRules.get(); }
  bool SotuLoytyy() const { return FSotuLoytyy; }
  bool Utf8Mode() const { return FUtf8Mode; }
  void SetUtf8Mode(bool v) { FUtf8Mode = v; }
  int32_t AsetusIndex() const;

  int32_t Count = 0;
  int32_t FunktioCount = 0;
  TKanta* Kanta = nullptr;
  std::unique_ptr<TKenttaList> Funktiot;
  std::unique_ptr<TKenttaList> Kentat;
  std::unique_ptr<TSafeObjectList> Summat;
  std::unique_ptr<TKenttaList> KayttoKentat;
  std::unique_ptr<TKenttaList> SuositellutKentat;

 private:
  void JarjestaAlu();
  QByteArray FieldRow(const TKenttaMaaritys* M, bool WithGroups) const;
  static QByteArray SumRow(const TSummaKentta* S, bool WithGroups);
  void ReloadAlu();

  TSelkarKentat* FOwner = nullptr;
  std::unique_ptr<TSafeStringList> FPages;
  bool FSotuLoytyy = false;
  int32_t FEtsittavaNum = 0;
  std::unique_ptr<TSelkarSaantoList> FRules;
  bool FUtf8Mode = false;
};

class TSelkarKentat : public TObject {
 public:
  TSelkarKentat();
  ~TSelkarKentat() override;

  // Optional: every operation then holds it under its own name.
  void SetLock(std::unique_ptr<TThreadLock> Lock) { FLock = std::move(Lock); }
  int32_t AsetusIndex() const { return FAsetusIndex; }
  void SetAsetusIndex(int32_t v) { FAsetusIndex = v; }
  int32_t KouluIndex() const { return FKouluIndex; }
  void SetKouluIndex(int32_t v) { FKouluIndex = v; }
  bool Utf8Mode() const { return FUtf8Mode; }
  void SetUtf8Mode(bool v) { FUtf8Mode = v; }
  int ListaCount() const { return static_cast<int>(FListat.size()); }

  // The register's list, built on first use; nullptr for no register.
  TSelkarKenttaList* ValitseKanta(TKanta* Kanta);

  TKenttaList* KaikkiKentat(TKanta* Kanta);
  TKenttaList* Kentat(TKanta* Kanta);
  TKenttaList* Suositellut(TKanta* Kanta);
  TKenttaList* Funktiot(TKanta* Kanta);
  TSafeObjectList* Summat(TKanta* Kanta);
  TSafeStringList* Sivut(TKanta* Kanta);
  TSelkarSaantoList* Saannot(TKanta* Kanta);
  TKenttaMaaritys* Kentta(TKanta* Kanta, int32_t Numero);
  TKenttaMaaritys* Funktio(TKanta* Kanta, int32_t Numero);
  int32_t KentanTyyppi(TKanta* Kanta, int32_t Numero);
  std::unique_ptr<TSafeIntList> KaikkiKentatByLeader(TKanta* Kanta, int32_t Leader);
  bool KentanLukuoikeusRyhmilla(TKanta* Kanta, int32_t KenttaNum, const TIntegerArray& Ryhmat);
  TKenttaMaaritys* NimiToKentta(TKanta* Kanta, const QString& Nimi, int32_t LangID = -1);
  QString NimiToHakuKentta(TKanta* Kanta, const QString& Nimi);
  std::unique_ptr<TVakioMaaritys> Vakio(TKanta* Kanta, int32_t Numero, int32_t Kieli = -1);
  // A temporary list sorted by name; the caller frees it.
  std::unique_ptr<TKenttaList> Vakiot(TKanta* Kanta, THakuKentat Moodi);
  TKenttaMaaritys* EtsiSotuKentta(TKanta* Kanta, const TKenttaMaaritys* KMaar);
  bool SotuLoytyy(TKanta* Kanta);
  TKenttaMaaritys* EtsiLinkKentta(TKanta* Kanta, const QString& LinkKanta);
  TKenttaMaaritys* EtsiOppLinkKentta(TKanta* Kanta);

  void ClearAlu(TKanta* Kanta);
  void FilterAlu(TKanta* Kanta);
  void WriteAlu(TKanta* Kanta);
  void UpdateAsettelu();
  void Recreate(TKanta* Kanta);

 private:
  class Hold;
  TSelkarKenttaList* Valitse(TKanta* Kanta);
  // Under the lock named Nimi: what Hae gives from the catalogue of Kanta,
  // nullptr without one.
  template <class F>
  auto ValitseJa(TKanta* Kanta, const char* Nimi, F Hae);

  std::unique_ptr<TThreadLock> FLock;
  std::vector<std::unique_ptr<TSelkarKenttaList>> FListat;
  int32_t FValKanta = -1;
  int32_t FAsetusIndex = 1;
  int32_t FKouluIndex = 1;
  bool FUtf8Mode = false;
};

// Field 1046 of the person registers, field 1047 of OppHenk.
bool IsAvainkoodiKentta(int32_t Kentta, const TCustomKanta* Kanta);

// The program-wide catalogue (owned by the main screen); tests set and reset it.
TSelkarKentat* SelkarKentat();
void SetSelkarKentat(TSelkarKentat* Value);

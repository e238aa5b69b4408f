// Change sets: the edits of registry cards collected field by field (new
// value and the value the edit started from) and serialised into one save
// request. Sending is left to a subclass.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Object.h"

class TCustomKanta;
class TSafeStringList;
class TVrkKentat;

// The old value that tells the server not to compare.
inline const QByteArray MuutosIgnore = QByteArrayLiteral("IGNORE");

class TMuutos : public TObject {
 public:
  QByteArray Tieto;
  QByteArray OldTieto;
  TCustomKanta* Kanta = nullptr;
  int32_t Kentta = 0;
  int32_t Kortti = 0;
  int32_t IgnoreRivit = 0;
  TIntegerArray DependKentat;
  bool LastRivi = false;

  virtual QString GetKantaNimi() const;
  // The value as sent: a row-append change of a multi value is wrapped in
  // "#ADD#" (or "#ADD2#" for the last row) with its dependent fields.
  virtual QByteArray SaveTieto() const;
};

// Key entries of the server's multi-row, uniqueness and option handling.
class TAvainTieto : public TMuutos {
 public:
  QString GetKantaNimi() const override { return {}; }
  QByteArray SaveTieto() const override { return Tieto; }
};

// The entries in the order they were added; owns them.
class TMuutosList {
 public:
  TMuutosList() = default;
  ~TMuutosList();
  TMuutosList(const TMuutosList&) = delete;
  TMuutosList& operator=(const TMuutosList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TMuutos* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  TMuutos* operator[](int Index) const { return Items(Index); }
  void Add(std::unique_ptr<TMuutos> Item) { FItems.push_back(std::move(Item)); }
  void Delete(int Index) { FItems.erase(FItems.begin() + Index); }
  void Clear();

 private:
  std::vector<std::unique_ptr<TMuutos>> FItems;
};

class TCustomMuutokset : public TObject {
 public:
  // Marker codes of special entries and option records.
  static constexpr int32_t KorttiTuplaTarkistus = 1;
  static constexpr int32_t KorttiOptio = 2;
  static constexpr int32_t KorttiMultiAvain = 3;
  static constexpr int32_t KorttiMultiLoppu = 4;
  static constexpr int32_t KorttiUniikki = 5;
  static constexpr int32_t KorttiAakkLuokka = 6;
  static constexpr int32_t KorttiRollBack = 100;
  static constexpr int32_t KorttiTarkistusSaanto = 101;
  static constexpr int32_t KorttiMuuttaja = 110;

  TCustomMuutokset();
  explicit TCustomMuutokset(const QString& HoploRollbackInfo);
  ~TCustomMuutokset() override;

  // Asked for every entry while saving; false leaves it out.
  virtual bool MuutosSallittu(TMuutos* Muutos, int32_t Kortti);
  virtual int32_t LahetaMuutokset(const QByteArray& Data) = 0;
  // Builds the save request and hands it to LahetaMuutokset.
  virtual int32_t Save(bool TarkistaTuplat);

  void AddMuutos(int32_t Kentta, const QByteArray& Tieto, const QByteArray& OldTieto, int32_t IgnoreRivit = 0,
                 const TIntegerArray& DependKentat = {}, bool LastRivi = false);
  void AddNewMuutos(int32_t Kentta, const QByteArray& Tieto, const QByteArray& OldTieto, int32_t IgnoreRivit = 0,
                    const TIntegerArray& DependKentat = {}, bool LastRivi = false);
  void RemoveMuutos(int32_t Kentta);
  bool KenttaMuuttunut(int32_t Kentta) const;
  QByteArray GetMuutos(int32_t Kentta, int32_t Kortti) const;

  // Typed changes; the one-value forms send "IGNORE" as the old value.
  void AddMuutosText(int32_t Kentta, const QString& Tieto, const QString& OldTieto);
  void AddMuutosInt(int32_t Kentta, int32_t Tieto);
  void AddMuutosInt(int32_t Kentta, int32_t Tieto, int32_t OldTieto);
  void AddMuutosDecimal(int32_t Kentta, double Tieto);
  void AddMuutosDecimal(int32_t Kentta, double Tieto, double OldTieto);
  void AddMuutosBoolean(int32_t Kentta, bool Tieto);
  void AddMuutosBoolean(int32_t Kentta, bool Tieto, bool OldTieto);
  void AddMuutosLink(int32_t Kentta, int32_t Tieto);
  void AddMuutosLink(int32_t Kentta, int32_t Tieto, int32_t OldTieto);
  void AddMuutosPvm(int32_t Kentta, TDateTime Tieto);
  void AddMuutosPvm(int32_t Kentta, TDateTime Tieto, TDateTime OldTieto);
  void AddMuutosHetu(int32_t Kentta, const QString& Tieto);
  void AddMuutosKlo(int32_t Kentta, TDateTime Tieto);
  void AddMuutosMurto(int32_t Kentta, TMurtoLuku Tieto);
  void AddNewMuutosText(int32_t Kentta, const QString& Tieto);
  void AddNewMuutosInt(int32_t Kentta, int32_t Tieto);
  void AddNewMuutosDecimal(int32_t Kentta, double Tieto);
  void AddNewMuutosBoolean(int32_t Kentta, bool Tieto);
  void AddNewMuutosLink(int32_t Kentta, int32_t Tieto);
  void AddNewMuutosPvm(int32_t Kentta, TDateTime Tieto);
  void AddNewMuutosHetu(int32_t Kentta, const QString& Tieto);
  void AddNewMuutosKlo(int32_t Kentta, TDateTime Tieto);
  void AddNewMuutosMurto(int32_t Kentta, TMurtoLuku Tieto);

  // Special entries: never merged.
  void AddMultiAvain(int32_t AvainKentta, const QByteArray& AvainTieto);
  void AddMultiAvainLink(int32_t AvainKentta, int32_t AvainTieto);
  void AddMultiAvainPvm(int32_t AvainKentta, TDateTime AvainTieto);
  void AddMultiAvainText(int32_t AvainKentta, const QString& AvainTieto);
  void EndMultiMuutos();
  void AddUniikkiAvain(int32_t UniikkiKentta, int32_t Mode);
  void RemoveUniikkiAvain(int32_t UniikkiKentta);
  void AddAAKKLuokkaAvain();
  void AddTarkistusSaanto(const QString& HakuRivi, const QString& Ilmoitus, int32_t Kieli);
  void AddMuuttajaAvain(int32_t KouluIdx, int32_t MuuttajaTyyppiIdx, int32_t MuuttajaIdx);

  int32_t Kortti() const { return FKortit.front(); }
  void SetKortti(int32_t Value);
  void AddKortti(int32_t Num);
  const TIntegerArray& Kortit() const { return FKortit; }
  int32_t Count() const { return FMuutosLista->Count(); }
  void Clear();
  void CopyTo(TCustomMuutokset* MainMuutokset);

  bool Multiple() const { return FMultiple; }
  void SetMultiple(bool Value) { FMultiple = Value; }
  const QString& CustomRollBackMuuttaja() const { return FCustomRollBackMuuttaja; }
  void SetCustomRollBackMuuttaja(const QString& Value) { FCustomRollBackMuuttaja = Value; }
  int32_t MuuttajaID() const { return FMuuttajaID; }
  void SetMuuttajaID(int32_t Value) { FMuuttajaID = Value; }
  int32_t MuuttajaTyyppi() const { return FMuuttajaTyyppi; }
  void SetMuuttajaTyyppi(int32_t Value) { FMuuttajaTyyppi = Value; }
  int32_t MuuttajaKoulu() const { return FMuuttajaKoulu; }
  void SetMuuttajaKoulu(int32_t Value) { FMuuttajaKoulu = Value; }
  int32_t MuuttajaKieli() const { return FMuuttajaKieli; }
  void SetMuuttajaKieli(int32_t Value) { FMuuttajaKieli = Value; }
  bool KaikkiTaiEiMitaan() const { return FKaikkiTaiEiMitaan; }
  void SetKaikkiTaiEiMitaan(bool Value) { FKaikkiTaiEiMitaan = Value; }
  bool VrkTallennus() const { return FVrkTallennus; }
  void SetVrkTallennus(bool Value);
  // Sets the flag without creating the field list.
  void SetVrkPaivitys(bool Value) { FVrkTallennus = Value; }
  TVrkKentat* VrkKentat() const { return FVrkKentat.get(); }
  TMuutosList* MuutosLista() const { return FMuutosLista.get(); }
  TSafeStringList* Viestit() const { return FViestit.get(); }
  TCustomKanta* CurrentKanta() const { return FKanta; }
  const QString& KantaNimi() const { return FKantaNimi; }

 protected:
  // Index of the first entry of the field on the current card and register.
  int FindMuutos(int32_t Kentta, int32_t Kortti) const;
  void AddSpecial(std::unique_ptr<TMuutos> M, int32_t Kortti, int32_t Kentta, const QByteArray& Tieto,
                  const QByteArray& OldTieto);

  TIntegerArray FKortit;
  bool FMultiple = false;
  QString FCustomRollBackMuuttaja;
  int32_t FMuuttajaID = 0;
  int32_t FMuuttajaTyyppi = 0;
  int32_t FMuuttajaKoulu = 0;
  int32_t FMuuttajaKieli = 0;
  bool FKaikkiTaiEiMitaan = false;
  bool FVrkTallennus = false;
  std::unique_ptr<TVrkKentat> FVrkKentat;
  std::unique_ptr<TMuutosList> FMuutosLista;
  std::unique_ptr<TSafeStringList> FViestit;
  TCustomKanta* FKanta = nullptr;
  QString FKantaNimi;
};

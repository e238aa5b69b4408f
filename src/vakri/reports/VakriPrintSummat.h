// Totals of the table reports: a calculator is a small table of named rows
// and typed value columns; the column decides which row a value belongs to
// and whether it sums or averages. TPrintSummaTulostaja writes one into a
// print grid.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Object.h"
#include "vakri/model/VakriBaseFwd.h"

class TTulostusGrid;
class TVakriBaseClass;
class TCustomSummaLaskija;

// Scoped: the platform's transparency mode already names tmAuto.
enum class TTulostusMoodi { tmAuto, tmDesimal, tmMinutes, tmProcent, tmMinutesInDesimal };

// Asks the report for the object whose page is printed.
using TVakriGetOlioEvent = std::function<TVakriBaseClass*(TObject* Sender)>;

class TCustomSummaColumn : public TObject {
 public:
  TCustomSummaColumn() = default;
  ~TCustomSummaColumn() override = default;
  TCustomSummaColumn(const TCustomSummaColumn&) = delete;
  TCustomSummaColumn& operator=(const TCustomSummaColumn&) = delete;

  // --- virtual operations in slot order
  virtual void Clear();
  // The row name the value went to (empty when it went nowhere).
  virtual QString Add(TObject* Olio, double Summa);
  virtual QString Add(const QString& Nimi, double Summa);
  virtual QString AddMurto(TObject* Olio, TMurtoLuku Summa);
  virtual QString AddMurto(const QString& Nimi, TMurtoLuku Summa);

  virtual double Summa(int Index) const;
  double Summa(const QString& Nimi) const;
  virtual double Yhteensa() const;

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  const QString& Tunniste() const { return FTunniste; }
  void SetTunniste(const QString& Value) { FTunniste = Value; }
  TCustomSummaLaskija* Laskija() const { return FLaskija; }
  TTulostusMoodi TulostusMoodi() const { return FTulostusMoodi; }
  void SetTulostusMoodi(TTulostusMoodi Value) { FTulostusMoodi = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  int Count() const { return static_cast<int>(FSummat.size()); }

 protected:
  friend class TCustomSummaLaskija;
  void LisaaSumma(const QString& Nimi, double Summa);
  void LisaaPainotettu(const QString& Nimi, double Summa, double Jakaja);
  // Adds when the name is set or the calculator keeps empty names.
  QString LisaaNimelle(const QString& Nimi, double Summa);
  void VarmistaRivi(int Index);
  int RivinIndeksi(const QString& Nimi);
  TVakriBaseClass* Tulostettava() const;

  std::vector<double> FSummat;
  std::vector<double> FJakajat;
  QString FCaption;
  QString FTunniste;
  TCustomSummaLaskija* FLaskija = nullptr;
  TTulostusMoodi FTulostusMoodi = TTulostusMoodi::tmAuto;
  bool FVisible = true;
};

class TCustomDesimalSummaColumn : public TCustomSummaColumn {
 public:
  TCustomDesimalSummaColumn() { FTulostusMoodi = TTulostusMoodi::tmDesimal; }
};

class TCustomMinutesSummaColumn : public TCustomSummaColumn {
 public:
  TCustomMinutesSummaColumn() { FTulostusMoodi = TTulostusMoodi::tmMinutes; }
};

class TCustomProcentSummaColumn : public TCustomSummaColumn {
 public:
  TCustomProcentSummaColumn() { FTulostusMoodi = TTulostusMoodi::tmProcent; }
};

// Rows by course type or placement type.
class TCustomTyyppiSummaColumn : public TCustomSummaColumn {
 public:
  explicit TCustomTyyppiSummaColumn(TVakriTyypitykset Tyyppi) : FTyyppi(Tyyppi) {}
  using TCustomSummaColumn::Add;
  QString Add(TObject* Olio, double Summa) override;
  TVakriTyypitykset Tyyppi() const { return FTyyppi; }

 protected:
  TVakriTyypitykset FTyyppi;
};

class TKurssiTyyppiSummaColumn : public TCustomTyyppiSummaColumn {
 public:
  TKurssiTyyppiSummaColumn() : TCustomTyyppiSummaColumn(ktKurssityyppi) {}
};

class TKurssiTyyppiDesimalSummaColumn : public TKurssiTyyppiSummaColumn {
 public:
  TKurssiTyyppiDesimalSummaColumn() { FTulostusMoodi = TTulostusMoodi::tmDesimal; }
};

class TSijTyyppiSummaColumn : public TCustomTyyppiSummaColumn {
 public:
  TSijTyyppiSummaColumn() : TCustomTyyppiSummaColumn(ktSijoitustyyppi) {}
};

class TSijTyyppiDesimalSummaColumn : public TSijTyyppiSummaColumn {
 public:
  TSijTyyppiDesimalSummaColumn() { FTulostusMoodi = TTulostusMoodi::tmDesimal; }
};

// Rows by billing identifier; a value is split by the identifiers' shares.
class TLaskuTunnisteSummaColumn : public TCustomSummaColumn {
 public:
  using TCustomSummaColumn::Add;
  QString Add(TObject* Olio, double Summa) override;
};

class TLaskuTunnisteDesimalSummaColumn : public TLaskuTunnisteSummaColumn {
 public:
  TLaskuTunnisteDesimalSummaColumn() { FTulostusMoodi = TTulostusMoodi::tmDesimal; }
};

// Weighted values; a row prints its weighted average, the total the plain
// mean of the rows.
class TKeskiarvoSummaColumn : public TCustomSummaColumn {
 public:
  using TCustomSummaColumn::Add;
  QString Add(TObject* Olio, double Summa, double Jakaja);
  QString Add(const QString& Nimi, double Summa, double Jakaja);
  double Summa(int Index) const override;
  using TCustomSummaColumn::Summa;
  double Yhteensa() const override;
};

// Rows by working-time category.
class TTALajiSummaColumn : public TCustomSummaColumn {
 public:
  using TCustomSummaColumn::Add;
  QString Add(TObject* Olio, double Summa) override;
};

class TTALajiDesimalSummaColumn : public TTALajiSummaColumn {
 public:
  TTALajiDesimalSummaColumn() { FTulostusMoodi = TTulostusMoodi::tmDesimal; }
};

// Only categories with target hours (shortfall and excess columns).
class TTALajiYliTunnitSummaColumn : public TTALajiSummaColumn {
 public:
  using TCustomSummaColumn::Add;
  QString Add(TObject* Olio, double Summa) override;
};

class TCustomSummaLaskija : public TObject {
 public:
  TCustomSummaLaskija();
  ~TCustomSummaLaskija() override;
  TCustomSummaLaskija(const TCustomSummaLaskija&) = delete;
  TCustomSummaLaskija& operator=(const TCustomSummaLaskija&) = delete;

  // Negative when A sorts first.
  virtual int VertaaNimia(const QString& A, const QString& B) const;

  // The calculator owns the column from here on; Index -1 appends.
  TCustomSummaColumn* CreateColumn(TCustomSummaColumn* Col, const QString& Caption, const QString& Tunniste,
                                   int Index);
  TCustomSummaColumn* CreateColumn(TCustomSummaColumn* Col, const QString& Caption, int Index);
  void CreateProcentColumn(int JaettavaCol, int JakajaCol);
  TCustomSummaColumn* GetColumn(int Index) const;
  TCustomSummaColumn* ColumnByCaption(const QString& Caption) const;
  TCustomSummaColumn* ColumnByTunniste(const QString& Tunniste) const;
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  void AddOlio(TObject* Olio);
  double RowSumma(int Rivi) const;
  double ColSumma(int Sarake) const;
  double YhteensaSumma() const;
  void Sort();
  void Clear();
  int HaeRivi(const QString& Nimi) const;
  int RivinIndeksi(const QString& Nimi);

  const TSafeStringList* Names() const { return FNames.get(); }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  const QString& YhteensaCaption() const { return FYhteensaCaption; }
  void SetYhteensaCaption(const QString& Value) { FYhteensaCaption = Value; }
  const QString& DefaultName() const { return FDefaultName; }
  void SetDefaultName(const QString& Value) { FDefaultName = Value; }
  TTulostusMoodi TulostusMoodi() const { return FTulostusMoodi; }
  void SetTulostusMoodi(TTulostusMoodi Value) { FTulostusMoodi = Value; }
  bool TulostaYhteensa() const { return FTulostaYhteensa; }
  void SetTulostaYhteensa(bool Value) { FTulostaYhteensa = Value; }
  bool TulostaVainYhteensa() const { return FTulostaVainYhteensa; }
  void SetTulostaVainYhteensa(bool Value) { FTulostaVainYhteensa = Value; }
  bool HuomioiTyhjat() const { return FHuomioiTyhjat; }
  void SetHuomioiTyhjat(bool Value) { FHuomioiTyhjat = Value; }
  bool TulostaProsentit() const { return FTulostaProsentit; }
  void SetTulostaProsentit(bool Value) { FTulostaProsentit = Value; }
  int ProsentitJaettavaColumn() const { return FProsentitJaettavaColumn; }
  void SetProsentitJaettavaColumn(int Value) { FProsentitJaettavaColumn = Value; }
  int ProsentitJakajaColumn() const { return FProsentitJakajaColumn; }
  void SetProsentitJakajaColumn(int Value) { FProsentitJakajaColumn = Value; }
  // The percentage column's printed place counted from the names column,
  // hidden columns before it left out; -1 without one.
  int ProsentitColumn() const;
  int Desimaalit() const { return FDesimaalit; }
  void SetDesimaalit(int Value) { FDesimaalit = Value; }

  TVakriGetOlioEvent OnGetTulostettava;

 protected:
  std::unique_ptr<TSafeStringList> FNames;
  std::vector<std::unique_ptr<TCustomSummaColumn>> FColumns;
  QString FCaption;
  QString FYhteensaCaption;
  QString FDefaultName;
  TTulostusMoodi FTulostusMoodi = TTulostusMoodi::tmDesimal;
  bool FTulostaYhteensa = true;
  bool FTulostaVainYhteensa = false;
  bool FHuomioiTyhjat = false;
  bool FTulostaProsentit = false;
  int FProsentitJaettavaColumn = 0;
  int FProsentitJakajaColumn = -1;
  int FProsentitColumn = -1;
  int FDesimaalit = 2;

 private:
  // The rows by their case-folded names: names that compare equal fold
  // alike, so a lookup compares only the rows of one fold instead of every
  // row. Rows from FIndeksoidut on are not in it yet.
  mutable std::unordered_map<QString, std::vector<int>> FRivitTaitettuina;
  mutable int FIndeksoidut = 0;
  // The last name found and its row's text: a report adds to one row for
  // each of its bars in turn.
  mutable QString FViimeNimi;
  mutable QString FViimeRivi;
  mutable int FViimeIndeksi = -1;
  void UnohdaRivihakemisto();
};

class TSimpleSummaLaskija : public TCustomSummaLaskija {
 public:
  TSimpleSummaLaskija();
  QString Add(TObject* Olio, double Summa);
  QString Add(const QString& Nimi, double Summa);
  double Summa(int Index) const;
  double Summa(const QString& Nimi) const;
  double Yhteensa() const;
};

class TKeskiarvoSummaLaskija : public TCustomSummaLaskija {
 public:
  TKeskiarvoSummaLaskija();
  QString Add(TObject* Olio, double Summa, double Jakaja);
  QString Add(const QString& Nimi, double Summa, double Jakaja);
  double Summa(int Index) const;
  double Summa(const QString& Nimi) const;
  double Yhteensa() const;
  TKeskiarvoSummaColumn* GetColumn(int Index) const;
};

// Minutes by account; the contact-teaching row first.
class TTiliSummaLaskija : public TCustomSummaLaskija {
 public:
  TTiliSummaLaskija();
  int VertaaNimia(const QString& A, const QString& B) const override;

 private:
  QString FLahiopetus_Loc;
};

// Writes one calculator as a table into a print grid.
class TPrintSummaTulostaja : public TObject {
 public:
  // True when a table was written; Laskija is nil afterwards.
  bool Tulosta(int ACol, int ARow);
  QString MuotoileArvo(double Arvo, TTulostusMoodi Moodi) const;

  int Row() const { return FRow; }
  int Col() const { return FCol; }
  TTulostusGrid* Grid() const { return FGrid; }
  void SetGrid(TTulostusGrid* Value) { FGrid = Value; }
  TCustomSummaLaskija* Laskija() const { return FLaskija; }
  void SetLaskija(TCustomSummaLaskija* Value) { FLaskija = Value; }
  bool Varjosta() const { return FVarjosta; }
  void SetVarjosta(bool Value) { FVarjosta = Value; }

 private:
  int FRow = -1;
  int FCol = -1;
  TTulostusGrid* FGrid = nullptr;
  TCustomSummaLaskija* FLaskija = nullptr;
  bool FVarjosta = false;
};

// Typed field values: one field of a search hit as a text, number, time,
// date, identity code or fraction, single or multi-row, chained into the
// value list of one hit. Values compare (truth values 1/0, row by row for
// multi-row operands) and calculate in their family's own terms.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/Object.h"

// Models field values as an abstract base with text, number, date and fraction families, where a
// family class holds the shared rules and its single and multi-row subclasses hold the data. The
// public comparisons and calculations take the right operand and return a new value, while the
// virtual per-row Do operations leave their outcome in NumTulos and its companions on the object
// they are called on. Evaluation therefore changes working fields and read positions, so a value
// cannot serve two evaluations at the same time. Multi-row reads are sequential and must be
// rewound before starting again. Each value owns its successor, so a list is held through its
// first value.
class TSafeStringList;
class TKentta;

using TKenttaLaskuTaiVertailu = void (TKentta::*)(TKentta* Vasen, TKentta* Oikea);
using TKenttaMakeFunc = std::unique_ptr<TKentta> (TKentta::*)();

// Codes of the typed value list.
enum TKenttaTyyppiKoodi : uint8_t {
  // Each multi-row code is its single code plus 10: text 0 and 10, number 1 and 11, time 101 and
  // 111. The codes identify types in stored lists, so renumbering one changes how existing data is
  // read.
  ktStr = 0,
  ktNum = 1,
  ktSotu = 3,
  ktPvm = 4,
  ktMurto = 5,
  ktMultiStr = 10,
  ktMultiNum = 11,
  ktMultiSotu = 13,
  ktMultiPvm = 14,
  ktMultiMurto = 15,
  ktKlo = 101,
  ktMultiKlo = 111,
};

// Copying is deleted because the successor has a single owner and a copy through the base would
// lose the real class. Use Clone() to duplicate a value.
class TKentta : public TObject {
 public:
  // Must stay virtual, since values of every family are owned and destroyed through
  // std::unique_ptr<TKentta>.
  ~TKentta() override;
  TKentta(const TKentta&) = delete;
  TKentta& operator=(const TKentta&) = delete;

  // Working fields of the current evaluation and the value itself.
  int32_t Kursori = 3;
  // Multi-row classes report this as their RiviCount(); single values answer 1 without reading it.
  int32_t RiviLkm = 0;
  double NumTulos = 0;
  QString StrTulos;
  QByteArray MultiTulos;
  int32_t MultiCount = 0;
  // Points to one of the Do operations. Calling a virtual method through a member pointer still
  // dispatches on the object, so &TKentta::DoPlus runs the time version on a TNumKloKentta. It
  // starts as null and must be set before it is called.
  TKenttaLaskuTaiVertailu LaskuTaiVertailu = nullptr;
  // Holds a parameterless, non-const maker; MakeNormal, MakeMulti and the two MakeVrt methods all
  // fit. Clone and CreateSingle are const and do not.
  TKenttaMakeFunc MakeResult = nullptr;
  double NumArvo = 0;
  QString StrArvo;
  QByteArray RawStrArvo;

  bool ReverseHaku() const { return FReverseHaku; }
  void SetReverseHaku(bool Value) { FReverseHaku = Value; }
  // Borrowed pointer, null at the end of the chain. This value stays the owner, so the caller must
  // not delete it.
  TKentta* NextString() const { return FNextString.get(); }
  // Takes ownership; a previous successor is released, not freed.
  void SetNextString(TKentta* Kentta);
  // release() gives up ownership without deleting. The rest of the chain must already have another
  // owner, or be fetched with NextString() first, because afterwards this value no longer knows
  // it.
  void ClearNext() { (void)FNextString.release(); }
  // A clone of this value with a clone of Oikea at the end of its chain.
  std::unique_ptr<TKentta> AddNextString(const TKentta* Oikea) const;

  virtual bool IsMulti() const { return false; }
  virtual uint8_t TyyppiKoodi() const = 0;
  // The numbers match TKenttaTyyppiKoodi, but the result type may differ from the value's own
  // TyyppiKoodi(): a time has code 101 and reports 1, the number type.
  virtual int32_t TulosTyyppi() const = 0;

  // Reading; a multi-row value gives its next row on each call.
  virtual QString GetPala() = 0;
  virtual QByteArray GetRawPala() = 0;
  virtual double GetNumPala() = 0;
  // Goes through GetPala(), so on a multi-row value it uses up a row like any other read.
  virtual QString Str() { return GetPala(); }
  // Needed before a second pass over a multi-row value, because reads continue from where the
  // previous one stopped.
  void Rewind();
  double Num();
  int32_t Int();
  virtual int32_t Osoittaja();
  // Anything that is not a fraction counts as having denominator 1, so a numerator of 3 stands for
  // 3/1. Only the fraction family replaces this.
  virtual int32_t Nimittaja() { return 1; }
  virtual int32_t RiviCount() const { return 1; }
  int32_t RiviCountRecursive() const;
  QString LongPala();
  QString StrMulti(const QString& MultiErotin, const QString& TyhjaRivi);
  QString LongStr(const QString& MultiErotin, const QString& TyhjaRivi);
  std::unique_ptr<TSafeStringList> MultiLongStr();
  QByteArray CliSortStr(bool LongFormat);
  QByteArray CliSortLongStr(bool LongFormat);
  std::unique_ptr<TKentta> ConvToSingle(int32_t RiviNro);

  virtual void Let(const QByteArray& Data) = 0;
  virtual std::unique_ptr<TKentta> Clone() const = 0;
  // The family version is inherited unless a subclass must keep its own kind; times and identity
  // codes override it for that reason.
  virtual std::unique_ptr<TKentta> CreateSingle() const = 0;
  // Multi-row classes return RawStrArvo as it is, since they already hold multi-value bytes;
  // single classes must build them.
  virtual QByteArray SingleArvoToMultiData() = 0;

  // Comparisons: new truth values owned by the caller.
  std::unique_ptr<TKentta> YhtaKuin(TKentta* Oikea);
  std::unique_ptr<TKentta> WildYhtaKuin(TKentta* Oikea);
  std::unique_ptr<TKentta> EriKuin(TKentta* Oikea);
  std::unique_ptr<TKentta> PienKuin(TKentta* Oikea);
  std::unique_ptr<TKentta> SuurKuin(TKentta* Oikea);
  std::unique_ptr<TKentta> PienYhtaKuin(TKentta* Oikea);
  std::unique_ptr<TKentta> SuurYhtaKuin(TKentta* Oikea);
  bool YhtaKuinBool(TKentta* Oikea);
  bool SuurKuinBoolean(TKentta* Oikea);
  // Greater in alphabetical order; ties go to the chains' next values.
  bool SuurKuinAakkostus(TKentta* Oikea);
  virtual bool Bool();
  virtual void NotOper();
  virtual void MakeOrTulos();
  QString DebugTulos();

  // Calculations: new values of this value's family owned by the caller.
  std::unique_ptr<TKentta> Plus(TKentta* Oikea);
  // The only virtual one of the four operators, because the date family leaves its own type here:
  // two dates give a day count, not a date.
  virtual std::unique_ptr<TKentta> Miinus(TKentta* Oikea);
  std::unique_ptr<TKentta> Kertaa(TKentta* Oikea);
  std::unique_ptr<TKentta> Jaettuna(TKentta* Oikea);
  virtual std::unique_ptr<TKentta> MoniRiviSumma();
  // Changes this value in place, unlike the calculations above, which return a new one. StrArvo is
  // left untouched here.
  virtual void IncBy1() { NumArvo += 1; }

  // Per-row operations: set NumTulos (and StrTulos) of this value.
  virtual void DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) = 0;
  // Alphabetical equality falls back to the ordinary one, as DoAakkSuurKuin does for order. Only
  // the text family has separate versions, and the virtual call still reaches a subclass's own
  // DoYhtaKuin.
  virtual void DoAakkYhtaKuin(TKentta* Vasen, TKentta* Oikea) { DoYhtaKuin(Vasen, Oikea); }
  virtual void DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) = 0;
  virtual void DoEriKuin(TKentta* Vasen, TKentta* Oikea) = 0;
  virtual void DoPienKuin(TKentta* Vasen, TKentta* Oikea) = 0;
  virtual void DoSuurKuin(TKentta* Vasen, TKentta* Oikea) = 0;
  virtual void DoAakkSuurKuin(TKentta* Vasen, TKentta* Oikea) { DoSuurKuin(Vasen, Oikea); }
  virtual void DoPienYhtaKuin(TKentta* Vasen, TKentta* Oikea) = 0;
  virtual void DoSuurYhtaKuin(TKentta* Vasen, TKentta* Oikea) = 0;
  virtual void DoPlus(TKentta* Vasen, TKentta* Oikea) = 0;
  virtual void DoMiinus(TKentta* Vasen, TKentta* Oikea);
  virtual void DoKerto(TKentta* Vasen, TKentta* Oikea);
  virtual void DoJako(TKentta* Vasen, TKentta* Oikea);

  // Evaluation framework.
  std::unique_ptr<TKentta> DoLaskuFunc(TKentta* Oikea);
  std::unique_ptr<TKentta> DoVertailuFunc(TKentta* Oikea);
  std::unique_ptr<TKentta> DoSingle(TKentta* Oikea);
  // Both sides are read through their own cursors, so a value used as both operands needs a copy
  // for the right side. With rows 1, 2, 3, 4 a shared cursor would pair 1 with 2 instead of 1 with
  // 1.
  std::unique_ptr<TKentta> DoMulti(TKentta* Oikea);
  std::unique_ptr<TKentta> DoVrtSingle(TKentta* Oikea);
  std::unique_ptr<TKentta> DoVrtMulti(TKentta* Oikea);
  virtual std::unique_ptr<TKentta> MakeNormal() = 0;
  virtual std::unique_ptr<TKentta> MakeMulti() = 0;
  // Each family encodes its own row result, because what makes up a result differs: a fraction,
  // for instance, needs NimittajaTulos besides NumTulos.
  virtual QByteArray TulosToMulti() = 0;
  // Not virtual, unlike MakeNormal and MakeMulti: a comparison gives a truth value whatever the
  // operands' family, while a calculation result belongs to the family.
  std::unique_ptr<TKentta> MakeVrtNormal();
  std::unique_ptr<TKentta> MakeVrtMulti();

 protected:
  // Has to be spelled out, because declaring the deleted copy constructor suppresses the implicit
  // default one that the derived classes need.
  TKentta() = default;
  std::unique_ptr<TKentta> Vertaa(TKenttaLaskuTaiVertailu Op, TKentta* Oikea);
  std::unique_ptr<TKentta> Laske(TKenttaLaskuTaiVertailu Op, TKentta* Oikea);
  void CloneChainTo(TKentta* Kopio) const;
  // Kopio with a clone of this value's successors.
  template <class T>
  std::unique_ptr<TKentta> WithChain(std::unique_ptr<T> Kopio) const {
    // Must come before the return, which moves Kopio away and converts it to a pointer to the
    // base.
    CloneChainTo(Kopio.get());
    return Kopio;
  }
  // Rewinds both sides and empties the row results; gives the right operand
  // to read (a copy when it is this value itself, kept in Kopio).
  TKentta* AloitaMulti(TKentta* Oikea, std::unique_ptr<TKentta>& Kopio);
  // Truth is stored as a plain number, so a comparison result is read from the same field as a
  // calculated one.
  void SetTulos(bool Value) { NumTulos = Value ? 1 : 0; }

  bool FReverseHaku = false;
  // Sole owner of the next value. A value can therefore sit in only one chain, and sharing it
  // means cloning.
  std::unique_ptr<TKentta> FNextString;
};

// Text family.
class TGenStrKentta : public TKentta {
 public:
  // Inherited by both text classes, so multi-row text also reports 0, while multi-row numbers,
  // dates and fractions report their own multi codes.
  int32_t TulosTyyppi() const override { return 0; }
  void DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoAakkYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoEriKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPienKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoSuurKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoAakkSuurKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPienYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoSuurYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPlus(TKentta* Vasen, TKentta* Oikea) override;
  std::unique_ptr<TKentta> CreateSingle() const override;
  std::unique_ptr<TKentta> MakeNormal() override;
  std::unique_ptr<TKentta> MakeMulti() override;
  QByteArray TulosToMulti() override;
};

class TStrKentta : public TGenStrKentta {
 public:
  explicit TStrKentta(const QString& Data = QString());
  uint8_t TyyppiKoodi() const override { return ktStr; }
  // Has no read position: repeated calls give the same text, unlike the multi-row version.
  QString GetPala() override { return StrArvo; }
  QByteArray GetRawPala() override;
  double GetNumPala() override;
  int32_t Osoittaja() override;
  void Let(const QByteArray& Data) override;
  // Not virtual, so it is reachable only through a TStrKentta. The argument's type picks the
  // overload: QString is stored directly, while bytes go to the virtual version.
  void Let(const QString& Data) { StrArvo = Data; }
  std::unique_ptr<TKentta> Clone() const override;
  QByteArray SingleArvoToMultiData() override;
  // Subtraction, multiplication and division are overridden in each text class instead of the
  // family, because the multi-row class answers with empty rows. DoPlus is shared.
  void DoMiinus(TKentta* Vasen, TKentta* Oikea) override;
  void DoKerto(TKentta* Vasen, TKentta* Oikea) override;
  void DoJako(TKentta* Vasen, TKentta* Oikea) override;
};

// Rows of every multi-row class: the multi-value bytes of a card field.
class TMultiStrKentta : public TGenStrKentta {
 public:
  explicit TMultiStrKentta(const QByteArray& Data = QByteArray());
  bool IsMulti() const override { return true; }
  uint8_t TyyppiKoodi() const override { return ktMultiStr; }
  // A stored count, not worked out from the bytes on request. Anything that changes RawStrArvo
  // must keep RiviLkm in step with it.
  int32_t RiviCount() const override { return RiviLkm; }
  QString GetPala() override;
  QByteArray GetRawPala() override;
  double GetNumPala() override;
  void Let(const QByteArray& Data) override;
  std::unique_ptr<TKentta> Clone() const override;
  QByteArray SingleArvoToMultiData() override { return RawStrArvo; }
  // Text rows hold no numbers to calculate with: every row is empty.
  void DoMiinus(TKentta* Vasen, TKentta* Oikea) override;
  void DoKerto(TKentta* Vasen, TKentta* Oikea) override;
  void DoJako(TKentta* Vasen, TKentta* Oikea) override;
  // Every row equal to Tieto (case-sensitive) becomes UusiTieto.
  void Replace(const QString& Tieto, const QString& UusiTieto);
};

// Number family (times included).
class TGenNumKentta : public TKentta {
 public:
  // Times inherit this, so a single time reports number as its result type.
  int32_t TulosTyyppi() const override { return 1; }
  void DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoEriKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPienKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoSuurKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPienYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoSuurYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPlus(TKentta* Vasen, TKentta* Oikea) override;
  void DoMiinus(TKentta* Vasen, TKentta* Oikea) override;
  void DoKerto(TKentta* Vasen, TKentta* Oikea) override;
  void DoJako(TKentta* Vasen, TKentta* Oikea) override;
  void IncBy1() override;
  std::unique_ptr<TKentta> CreateSingle() const override;
  std::unique_ptr<TKentta> MakeNormal() override;
  std::unique_ptr<TKentta> MakeMulti() override;
  QByteArray TulosToMulti() override;
};

class TNumKentta : public TGenNumKentta {
 public:
  explicit TNumKentta(double Data = 0, const QString& StrData = QString());
  uint8_t TyyppiKoodi() const override { return ktNum; }
  QString GetPala() override;
  QByteArray GetRawPala() override;
  // Returns the stored number without parsing StrArvo, so every Let must leave NumArvo correct.
  double GetNumPala() override { return NumArvo; }
  bool Bool() override;
  void Let(const QByteArray& Data) override;
  // This and the text overload are virtual so that a time can take in its data differently. A
  // virtual call made from TNumKentta's constructor would still run TNumKentta's version, not the
  // time's.
  virtual void Let(double Data);
  virtual void Let(const QString& Data);
  void Let(double Data, const QString& StrData);
  std::unique_ptr<TKentta> Clone() const override;
  QByteArray SingleArvoToMultiData() override;
};

class TMultiNumKentta : public TGenNumKentta {
 public:
  explicit TMultiNumKentta(const QByteArray& Data = QByteArray());
  bool IsMulti() const override { return true; }
  uint8_t TyyppiKoodi() const override { return ktMultiNum; }
  int32_t TulosTyyppi() const override { return 11; }
  int32_t RiviCount() const override { return RiviLkm; }
  QString GetPala() override;
  QByteArray GetRawPala() override;
  double GetNumPala() override;
  void Let(const QByteArray& Data) override;
  std::unique_ptr<TKentta> Clone() const override;
  QByteArray SingleArvoToMultiData() override { return RawStrArvo; }
  // Multi-row numbers, and multi-row times by inheritance, are the only classes here that replace
  // NotOper and MakeOrTulos; the others use the base versions.
  void NotOper() override;
  void MakeOrTulos() override;
};

// A time of day as hours.minutes (1.30 is 1 h 30 min).
class TNumKloKentta : public TNumKentta {
 public:
  explicit TNumKloKentta(double Data = 0, const QString& StrData = QString());
  uint8_t TyyppiKoodi() const override { return ktKlo; }
  // Looks redundant but is needed: declaring the other Let overloads here hides every inherited
  // one. Without this line a QByteArray passed to a TNumKloKentta could be converted implicitly to
  // QString and end up in the text overload. The two-argument Let remains hidden.
  void Let(const QByteArray& Data) override { TNumKentta::Let(Data); }
  void Let(double Data) override;
  void Let(const QString& Data) override;
  std::unique_ptr<TKentta> Clone() const override;
  std::unique_ptr<TKentta> CreateSingle() const override;
  std::unique_ptr<TKentta> MakeNormal() override;
  void DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  // The decimal arithmetic of the family does not suit hours.minutes: 1.30 + 0.45 would give 1.75,
  // although 1 h 30 min and 45 min make 2 h 15 min. Hence all four operations are replaced.
  void DoPlus(TKentta* Vasen, TKentta* Oikea) override;
  void DoMiinus(TKentta* Vasen, TKentta* Oikea) override;
  void DoKerto(TKentta* Vasen, TKentta* Oikea) override;
  void DoJako(TKentta* Vasen, TKentta* Oikea) override;
};

// Declares no Do operations of its own, so the plain number versions apply to its rows. Its
// GetNumPala puts the rows on a decimal scale for them: 1.30 and 0.45 are read as 1.5 and 0.75.
class TMultiNumKloKentta : public TMultiNumKentta {
 public:
  explicit TMultiNumKloKentta(const QByteArray& Data = QByteArray()) : TMultiNumKentta(Data) {}
  uint8_t TyyppiKoodi() const override { return ktMultiKlo; }
  // Rows read as decimal hours: 1.30 gives 1.5.
  double GetNumPala() override;
  std::unique_ptr<TKentta> Clone() const override;
  std::unique_ptr<TKentta> CreateSingle() const override;
};

// Date family (identity codes included).
class TGenPvmKentta : public TKentta {
 public:
  int32_t TulosTyyppi() const override { return 4; }
  // A date has no numerator, so with the base denominator of 1 it reads as 0/1 wherever a fraction
  // is asked for.
  int32_t Osoittaja() override { return 0; }
  void DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoEriKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPienKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoSuurKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPienYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoSuurYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPlus(TKentta* Vasen, TKentta* Oikea) override;
  void DoMiinus(TKentta* Vasen, TKentta* Oikea) override;
  void DoKerto(TKentta* Vasen, TKentta* Oikea) override;
  void DoJako(TKentta* Vasen, TKentta* Oikea) override;
  // A date minus a date gives the whole days between them.
  std::unique_ptr<TKentta> Miinus(TKentta* Oikea) override;
  std::unique_ptr<TKentta> CreateSingle() const override;
  std::unique_ptr<TKentta> MakeNormal() override;
  std::unique_ptr<TKentta> MakeMulti() override;
  QByteArray TulosToMulti() override;
};

class TPvmKentta : public TGenPvmKentta {
 public:
  TPvmKentta() = default;
  explicit TPvmKentta(TDateTime Data);
  // Bytes and text have separately named factories, because QByteArray can convert implicitly to
  // QString and the two forms are parsed differently.
  static std::unique_ptr<TPvmKentta> CreateBin(const QByteArray& Data);
  static std::unique_ptr<TPvmKentta> CreateText(const QString& Data);
  uint8_t TyyppiKoodi() const override { return ktPvm; }
  QString GetPala() override;
  QByteArray GetRawPala() override;
  double GetNumPala() override;
  // Calls the virtual GetRawPala(), so on a TSotuKentta it returns the bytes of the identity code,
  // not those of a date.
  QByteArray Bin() { return GetRawPala(); }
  void Let(const QByteArray& Data) override;
  void Let(TDateTime Data);
  std::unique_ptr<TKentta> Clone() const override;
  QByteArray SingleArvoToMultiData() override;
};

class TMultiPvmKentta : public TGenPvmKentta {
 public:
  explicit TMultiPvmKentta(const QByteArray& Data = QByteArray());
  bool IsMulti() const override { return true; }
  uint8_t TyyppiKoodi() const override { return ktMultiPvm; }
  int32_t TulosTyyppi() const override { return 14; }
  int32_t RiviCount() const override { return RiviLkm; }
  QString GetPala() override;
  QByteArray GetRawPala() override;
  double GetNumPala() override;
  void Let(const QByteArray& Data) override;
  std::unique_ptr<TKentta> Clone() const override;
  QByteArray SingleArvoToMultiData() override { return RawStrArvo; }
};

// Being a date, an identity code takes part in ordering and calculation through the date family.
// MakeNormal is not overridden, so calculation results are made by the date family too.
class TSotuKentta : public TPvmKentta {
 public:
  explicit TSotuKentta(const QByteArray& Data = QByteArray());
  uint8_t TyyppiKoodi() const override { return ktSotu; }
  int32_t TulosTyyppi() const override { return 3; }
  QString GetPala() override;
  QByteArray GetRawPala() override { return RawStrArvo; }
  // Hides the inherited Let(TDateTime), so through a TSotuKentta only the byte form can be
  // assigned.
  void Let(const QByteArray& Data) override;
  std::unique_ptr<TKentta> Clone() const override;
  std::unique_ptr<TKentta> CreateSingle() const override;
  QByteArray SingleArvoToMultiData() override;
  // Only equality and inequality have their own rules for identity codes; wildcard, less-than and
  // greater-than tests come from the date family. The two must be changed together to stay
  // opposites.
  void DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoEriKuin(TKentta* Vasen, TKentta* Oikea) override;
};

class TMultiSotuKentta : public TMultiPvmKentta {
 public:
  explicit TMultiSotuKentta(const QByteArray& Data = QByteArray()) : TMultiPvmKentta(Data) {}
  uint8_t TyyppiKoodi() const override { return ktMultiSotu; }
  int32_t TulosTyyppi() const override { return 13; }
  QString GetPala() override;
  double GetNumPala() override;
  std::unique_ptr<TKentta> Clone() const override;
  std::unique_ptr<TKentta> CreateSingle() const override;
  // Multi-row codes derive from multi-row dates, not from TSotuKentta, so the identity code rules
  // for equality have to be declared again here.
  void DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoEriKuin(TKentta* Vasen, TKentta* Oikea) override;
};

// Fraction family.
class TGenMurtoKentta : public TKentta {
 public:
  // Denominator of the value itself, given out by Nimittaja(). It starts at 1 so that a new
  // fraction never has a zero divisor.
  int32_t NimittajaArvo = 1;
  // Denominator of the current result and meaningful only together with NumTulos. Reducing has to
  // change both, as from 6/8 to 3/4.
  int32_t NimittajaTulos = 1;

  int32_t TulosTyyppi() const override { return 5; }
  int32_t Nimittaja() override { return NimittajaArvo; }
  void DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoEriKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPienKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoSuurKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPienYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoSuurYhtaKuin(TKentta* Vasen, TKentta* Oikea) override;
  void DoPlus(TKentta* Vasen, TKentta* Oikea) override;
  void DoMiinus(TKentta* Vasen, TKentta* Oikea) override;
  void DoKerto(TKentta* Vasen, TKentta* Oikea) override;
  void DoJako(TKentta* Vasen, TKentta* Oikea) override;
  // Reduces the current result (NumTulos / NimittajaTulos).
  void Supista();
  std::unique_ptr<TKentta> CreateSingle() const override;
  std::unique_ptr<TKentta> MakeNormal() override;
  std::unique_ptr<TKentta> MakeMulti() override;
  QByteArray TulosToMulti() override;

 protected:
  void MurtoVertaa(TKentta* Oikea, int Tapa);
  void MurtoLaske(TKentta* Oikea, int Tapa);
};

class TSingleMurtoKentta : public TGenMurtoKentta {
 public:
  TSingleMurtoKentta();
  TSingleMurtoKentta(int32_t Os, int32_t Nim);
  static std::unique_ptr<TSingleMurtoKentta> CreateBin(const QByteArray& Data);
  static std::unique_ptr<TSingleMurtoKentta> CreateText(const QString& Data);
  uint8_t TyyppiKoodi() const override { return ktMurto; }
  QString GetPala() override;
  // Returns the stored bytes, while Bin() is a separate method here. In TPvmKentta the two are the
  // same call.
  QByteArray GetRawPala() override { return RawStrArvo; }
  double GetNumPala() override;
  // Fractions are the only values here whose Str() is not simply GetPala(), so the two calls are
  // not interchangeable for them.
  QString Str() override;
  QByteArray Bin() const;
  void Let(const QByteArray& Data) override;
  std::unique_ptr<TKentta> Clone() const override;
  QByteArray SingleArvoToMultiData() override;
};

class TMultiMurtoKentta : public TGenMurtoKentta {
 public:
  explicit TMultiMurtoKentta(const QByteArray& Data = QByteArray());
  bool IsMulti() const override { return true; }
  uint8_t TyyppiKoodi() const override { return ktMultiMurto; }
  int32_t TulosTyyppi() const override { return 15; }
  int32_t RiviCount() const override { return RiviLkm; }
  QString GetPala() override;
  QByteArray GetRawPala() override;
  double GetNumPala() override;
  void Let(const QByteArray& Data) override;
  std::unique_ptr<TKentta> Clone() const override;
  QByteArray SingleArvoToMultiData() override { return RawStrArvo; }
  // The only override of the row sum: adding fractions has to carry a denominator along, as 1/2 +
  // 1/3 = 5/6 shows, which a single number field cannot do exactly.
  std::unique_ptr<TKentta> MoniRiviSumma() override;
};

// A chain of values from a typed value list (type code, 2- or 4-byte length,
// data); items of unknown type are skipped. Nullptr when nothing was read.
std::unique_ptr<TKentta> KenttaChainFromRaw(const QByteArray& Data, bool LongFormat);

// One search hit as card number and display text.
struct TPikaHakuOsuma {
  // Starts at zero, so a hit that has not been filled in yet still has a defined number.
  int32_t Numero = 0;
  QString Nimi;
};
using TPikaHakuOsumat = std::vector<TPikaHakuOsuma>;

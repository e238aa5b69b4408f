// Column classes of the entity grids: names and identifiers, the student
// columns, billing parts, check flags and the colour column.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"

// ---- names and identifiers

class TCaptionSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TCaptionSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TLyhenneSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TLyhenneSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TKorttinumeroSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKorttinumeroSarake)
  TKorttinumeroSarake();
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

// ---- students

class TOppLkSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TOppLkSarake)
  TLuokkaSarake LuokkaSarake() const override { return lsOpiskelijan; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

// Forward declarations are enough here because the store below holds plain pointers to these
// classes. Code that reads through the pointers needs the full model header.
class TVakriBaseClass;
class TVakriKoulu;

// A list column's matches per student, kept while the school's change count
// stays: a repaint without model changes scans none of the school's lists.
struct TOppLuetteloVarasto {
  // A fresh store has a null school and so belongs to none. Its empty hash must not be read as "no
  // student has matches" until it has been filled for a school.
  const TVakriKoulu* Koulu = nullptr;
  uint32_t Muutokset = 0;
  uint64_t Sukupolvi = 0;
  // Keys and list items are plain pointers that the containers neither own nor delete, so they
  // must not be followed once the model has freed the objects. QHash::value() gives an empty list
  // for an absent key too, so a student with no matches can be told from one not yet stored only
  // with contains() or find().
  QHash<const TObject*, QList<TVakriBaseClass*>> Rivit;
};

class TOppRyhmatSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TOppRyhmatSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;

 private:
  // Held by value, so the matches go when the column goes. TOppValinnatSarake has a store of its
  // own, and the two columns' lists for the same student never mix.
  TOppLuetteloVarasto FVarasto;
};

class TOppValinnatSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TOppValinnatSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;

 private:
  TOppLuetteloVarasto FVarasto;
};

// Base of the numeric choice columns. The three subclasses below replace just the number in
// GetDecSisalto and inherit GetInfo and the course choice flag, so a change to either of those
// reaches them too.
class TOppValKaikkiSarake : public TDecNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TOppValKaikkiSarake)
  TOppValKaikkiSarake();
  double GetDecSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  bool MyosKurssiValinnat() const { return FMyosKurssiValinnat; }
  void SetMyosKurssiValinnat(bool Value) { FMyosKurssiValinnat = Value; }

 private:
  // Off until a caller turns it on. The setter only stores the value, so a grid already on screen
  // is not refreshed by it.
  bool FMyosKurssiValinnat = false;
};

class TOppKurssiValKaikkiSarake : public TOppValKaikkiSarake {
 public:
  RYH_SARAKE_KOPIO(TOppKurssiValKaikkiSarake)
  double GetDecSisalto(TObject* Olio) override;
};

class TOppValSijoittamattaSarake : public TOppValKaikkiSarake {
 public:
  RYH_SARAKE_KOPIO(TOppValSijoittamattaSarake)
  double GetDecSisalto(TObject* Olio) override;
};

class TOppValSijoitettuSarake : public TOppValKaikkiSarake {
 public:
  RYH_SARAKE_KOPIO(TOppValSijoitettuSarake)
  double GetDecSisalto(TObject* Olio) override;
};

class TSukupuoliSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TSukupuoliSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TSafeStringList* GetVaihtoehdot() override;
};

class TKouluNimiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKouluNimiSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  // No comma is typed into a school's name.
  bool HyvaksyMerkki(QChar C) override;
};

// Differs from its base in text colour alone. The content, the editing and the ban on commas are
// inherited.
class TOppKouluNimiSarake : public TKouluNimiSarake {
 public:
  RYH_SARAKE_KOPIO(TOppKouluNimiSarake)
  TColor TekstiVari(TObject* Olio) override;
};

class TICSFileNameSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TICSFileNameSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
};

// ---- billing parts

class TLaskutunnisteSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TLaskutunnisteSarake)
  bool MassaMuokattava() const override { return true; }
  // 1 cost centre, 2-4 billing codes 1-3, 5 account number.
  explicit TLaskutunnisteSarake(int Osa);
  int Osa() const { return FOsa; }
  // 0 for the cost centre, else the billing code's number.
  int Numero() const { return FOsa - 1; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  // Printing goes through the virtual HintText, so a subclass that changes the hint changes the
  // printed text as well.
  QString GetPrintInfo(TObject* Olio) override { return HintText(Olio); }
  TColor TekstiVari(TObject* Olio) override;
  QString GetEditTieto() override;

 private:
  // Fixed by the constructor and has no setter. Numero() is one less: part 1 gives 0, parts 2-4
  // give codes 1-3, and the account number, part 5, gives 4, which is not a billing code.
  int FOsa;
};

// This class and the four after it only bind a part number, which lets a grid create the column
// without arguments. The number passed must agree with the list at the TLaskutunnisteSarake
// constructor.
class TKustannusPaikkaSarake : public TLaskutunnisteSarake {
 public:
  RYH_SARAKE_KOPIO(TKustannusPaikkaSarake)
  TKustannusPaikkaSarake() : TLaskutunnisteSarake(1) {}
};
class TLaskutunniste1Sarake : public TLaskutunnisteSarake {
 public:
  RYH_SARAKE_KOPIO(TLaskutunniste1Sarake)
  TLaskutunniste1Sarake() : TLaskutunnisteSarake(2) {}
};
class TLaskutunniste2Sarake : public TLaskutunnisteSarake {
 public:
  RYH_SARAKE_KOPIO(TLaskutunniste2Sarake)
  TLaskutunniste2Sarake() : TLaskutunnisteSarake(3) {}
};
class TLaskutunniste3Sarake : public TLaskutunnisteSarake {
 public:
  RYH_SARAKE_KOPIO(TLaskutunniste3Sarake)
  TLaskutunniste3Sarake() : TLaskutunnisteSarake(4) {}
};
class TTiliNumeroSarake : public TLaskutunnisteSarake {
 public:
  RYH_SARAKE_KOPIO(TTiliNumeroSarake)
  TTiliNumeroSarake() : TLaskutunnisteSarake(5) {}
};

// ---- colour

class TVariSarake : public TRyhSarake {
 public:
  RYH_SARAKE_KOPIO(TVariSarake)
  TVariSarake();
  int GetIntSisalto(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  TColor TaustaVari(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetPrintInfo(TObject* Olio) override;
  int InfoWidth(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
};

// A colour swatch with a text of its own: this class gives no text, the
// subclasses do. A white swatch leaves the cell as the grid painted it.
class TVariStrSarake : public TVariSarake {
 public:
  RYH_SARAKE_KOPIO(TVariStrSarake)
  // "###Color###", the colour and the text, or the text alone when the
  // swatch is white.
  QString GetPrintInfo(TObject* Olio) override;
  // Overridden along with GetPrintInfo, so the rule for a white swatch has to be kept the same on
  // screen and in print.
  void PaintOlio(TObject* Olio) override;
};

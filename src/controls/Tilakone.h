// Search lines as typed pieces: the piece of every token of the line (its
// code text and its readable text), the state machine that parses, edits
// and checks a line at a cursor, and the routines on lines that many
// windows use. The tokeniser is the session's (session/RiviParseri.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"

class TKanta;
class TSummaKentta;

// ---------------------------------------------------------------------------
// Pieces

// One token of a parsed line. The kind (Tyyppi) indexes the state table.
class TTilakonepala : public TObject {
 public:
  explicit TTilakonepala(const QString& Tieto);

  virtual bool FunktioPala() const { return false; }
  // The code text: the token without its repeat index, then the index.
  virtual QString Koodi() const;
  // The choice list of the field the piece names, in the user's language.
  virtual QByteArray RolString() const { return QByteArray(); }
  // The readable text in the language Kieli.
  virtual QString Text() const;
  virtual int32_t Tyyppi() const { return 0; }
  // The field type the piece yields; -100 when not known.
  int32_t KenttaTyyppi() const;

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  TKanta* LinkKanta() const { return FLinkKanta; }
  void SetLinkKanta(TKanta* Value) { FLinkKanta = Value; }
  int32_t KenttaNumero() const { return FKenttaNumero; }
  void SetKenttaNumero(int32_t Value) { FKenttaNumero = Value; }
  const QString& Tieto() const { return FTieto; }
  // Repeat index: 1.. a row, 10000 the last, 10001 the sum, 10002 the row
  // count, 20000 and 20001 footnote forms; 0 none.
  int32_t RiviNro() const { return FRiviNro; }
  void SetRiviNro(int32_t Value) { FRiviNro = Value; }
  // -1 the user's language, 1 Finnish, 2 Swedish, 3 English, 4 German.
  int32_t Kieli() const { return FKieli; }
  void SetKieli(int32_t Value) { FKieli = Value; }

  // A parameter's type (a letter, or "<register,expression>").
  QString ParamTyyppi;

 protected:
  TKanta* FKanta = nullptr;
  TKanta* FLinkKanta = nullptr;
  QString FTieto;
  int32_t FKenttaNumero = 0;
  int32_t FRiviNro = 0;
  int32_t FKieli = -1;
};

// Kind 2: a K, L or N reference to a field.
class TTKPKentta : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  QByteArray RolString() const override;
  QString Text() const override;
  int32_t Tyyppi() const override { return 2; }
};

// Kind 1: a link field while links are followed.
class TTKPLinkki : public TTKPKentta {
 public:
  using TTKPKentta::TTKPKentta;
  QString Text() const override;
  int32_t Tyyppi() const override { return 1; }
};

// Kind 3: a function that stays in its register.
class TTKPFunktio : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  bool FunktioPala() const override { return true; }
  QByteArray RolString() const override;
  QString Text() const override;
  int32_t Tyyppi() const override { return 3; }
};

// Kind 4: a function that leads into another register.
class TTKPLinkkiFunktio : public TTKPFunktio {
 public:
  using TTKPFunktio::TTKPFunktio;
  int32_t Tyyppi() const override { return 4; }
};

// Kind 5: a number, quoted text or percent constant.
class TTKPVakio : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  QString Text() const override;
  int32_t Tyyppi() const override { return 5; }
};

// Kind 5: a cell of the report grid the line belongs to, @[column,row].
class TTKPRistiviittaus : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  int32_t Tyyppi() const override { return 5; }
};

// Kind 6: + _ * / &.
class TTKPLasku : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  QString Text() const override;
  int32_t Tyyppi() const override { return 6; }
};

// Kind 7: a comparison.
class TTKPVertailu : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  int32_t Tyyppi() const override { return 7; }
};

// Kind 8: a connective; its code carries the blanks around it (" AND ").
class TTKPAndOr : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  QString Text() const override;
  int32_t Tyyppi() const override { return 8; }
};

// Kinds 9 and 10: brackets outside function calls.
class TTKPSulkuAuki : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  int32_t Tyyppi() const override { return 9; }
};

class TTKPSulkuKiinni : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  int32_t Tyyppi() const override { return 10; }
};

// Kind 11: a function parameter, code "{value}".
class TTKPParametri : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  bool FunktioPala() const override { return true; }
  QString Koodi() const override;
  QString Text() const override;
  int32_t Tyyppi() const override { return 11; }

 private:
  QString ParametrinTeksti(const QString& Tyyppi, const QString& Arvo) const;
  QString AliriviTekstina(const QString& Arvo) const;
};

// Kinds 12 and 13: the brackets of a function call.
class TTKPFunSulkuAuki : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  bool FunktioPala() const override { return true; }
  int32_t Tyyppi() const override { return 12; }
};

class TTKPFunSulkuKiinni : public TTilakonepala {
 public:
  using TTilakonepala::TTilakonepala;
  bool FunktioPala() const override { return true; }
  QString Text() const override;
  int32_t Tyyppi() const override { return 13; }
};

// Kind 14: a built-in constant field (V n).
class TTKPVakioKentta : public TTKPKentta {
 public:
  using TTKPKentta::TTKPKentta;
  QByteArray RolString() const override;
  QString Text() const override;
  int32_t Tyyppi() const override { return 14; }
};

// Kind 15: a constant field that leads into another register.
class TTKPVakioLinkki : public TTKPVakioKentta {
 public:
  using TTKPVakioKentta::TTKPVakioKentta;
  QString Text() const override;
  int32_t Tyyppi() const override { return 15; }
};

// ---------------------------------------------------------------------------
// The state machine

enum THakuRuutuTyypit { Iso = 0, Pieni = 1 };

// What a machine mirrors its pieces into: the search-line control, one
// item per piece, its caret at the machine's cursor.
class TCustomHakuControl {
 public:
  virtual ~TCustomHakuControl() = default;
  // Inserts an item at the caret and moves the caret past it.
  virtual void Add(const QString& Txt) = 0;
  // Appends "," to the item left of the caret.
  virtual void AddPilkku() = 0;
  // Removes the item left of the caret.
  virtual void Delete() = 0;
  virtual int32_t Kursori() const = 0;
  virtual void SetKursori(int32_t Value) = 0;
  // Paints the items again.
  virtual void PaivitaRivi() = 0;
};

class TTilakone : public TObject {
 public:
  TTilakone();
  ~TTilakone() override;
  TTilakone(const TTilakone&) = delete;
  TTilakone& operator=(const TTilakone&) = delete;

  // The code form; writing parses a line into pieces, replacing the old.
  QString Hakurivi() const { return GetHakurivi(); }
  void SetHakurivi(const QString& Value);
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  int32_t Kursori() const { return FKursori; }
  // Ignored outside 0 .. piece count.
  void SetKursori(int32_t Value);
  TCustomHakuControl* Rivi() const { return FRiviControl; }
  void SetRivi(TCustomHakuControl* Value) { FRiviControl = Value; }
  int32_t Kieli() const { return FKieli; }
  void SetKieli(int32_t Value) { FKieli = Value; }
  bool FollowLinks() const { return FFollowLinks; }
  void SetFollowLinks(bool Value) { FFollowLinks = Value; }
  int32_t Tila() const { return FTila; }

  int32_t Count() const { return static_cast<int32_t>(FPalat.size()); }
  TTilakonepala* Pala(int32_t Index) const { return FPalat[static_cast<size_t>(Index)].get(); }

  // Adding at the cursor.
  // 5 constant, 6 operator, 7 comparison, 8 connective, 9 "(", 10 ")",
  // 12 function "(", 13 function ")"; other kinds add nothing.
  void Add(const QString& Tieto, int32_t Tyyppi);
  void AddKentta(int32_t Numero, int32_t RiviNro, const QString& KoodiAlku = QStringLiteral("K"));
  void AddFunktio(int32_t Numero, int32_t RiviNro);
  void AddVakio(int32_t Numero, int32_t RiviNro);
  void AddParametri(int32_t Mones, const QString& Tieto);
  void AddParametrit(const QStringList& Params);
  void AddSumma(int32_t Numero, TKanta* LknKanta, int32_t LnkKnt, int32_t LnkRiviNro);
  void AddRistiviittaus(int32_t Col, int32_t Row);

  // Removes the piece left of the cursor; at the end of a function call
  // the whole call.
  void Delete();
  void Clear();
  void MoveLeft();
  void MoveRight();
  void MoveFirst();
  void MoveLast();

  // Whether the whole line is a complete condition (Iso) or expression
  // (Pieni); on failure the cursor stands before the first piece not
  // allowed (or at the end of an incomplete line) and, unless Silent, the
  // beep sounds. Brackets are not counted: see TarkistaSulut.
  bool TarkistaRivi(THakuRuutuTyypit Tyyppi, bool Silent);
  // Whether the brackets of the code form balance outside quoted texts.
  bool TarkistaSulut() const;
  bool TilaSallittu(int32_t Tyyppi) const;
  // Replays the pieces left of the cursor from state 1.
  bool UpdateTila();
  void UpdateRivi();

  QString GetHakurivi() const;
  QString HakuriviAsText() const;

  bool IsHaku() const;
  bool SisFunktio() const;
  bool SisLasku() const;
  TTilakonepala* GetEdPala() const;
  TTilakonepala* GetNykPala() const;
  TTilakonepala* GetNykFunktio() const;
  TKanta* GetNykKanta() const;
  bool OnkoLinkki() const;
  QByteArray GetNykRol() const;
  int32_t GetNykRiviNro() const;
  QString GetNykStr() const;
  int32_t GetKenttaTyyppi() const;
  static QString GetParamTyyppi(int32_t Mones, const QString& Params);

 private:
  // Inserts at the cursor (after "," on the control's previous item when
  // Pilkku), shows it, moves the cursor past it and refreshes.
  void Lisaa(std::unique_ptr<TTilakonepala> Pala, bool Pilkku = false);
  void LisaaRiville(TTilakonepala* Pala);
  void LisaaRivillePilkku();
  // A reference token (V, F, L, N, K or ^...) as its piece; false for any
  // other token.
  bool LisaaViittaus(QString Pala);
  // An operator, a bracket or a constant (a cross reference only when
  // Ristiviittaus); other tokens add nothing.
  void LisaaLaskuTaiVakio(const QString& Pala, bool Ristiviittaus);
  // A reference piece: the link class when it leads into Linkki.
  template <class TLinkkiPala, class TPala>
  void LisaaViittausPala(const QString& Koodi, TKanta* Kanta, TKanta* Linkki, int32_t Numero, int32_t RiviNro);
  // The field or function piece of the left operand of the nearest
  // comparison left of the cursor; nil when there is none.
  TTilakonepala* VertailunOperandi() const;
  // The state after the first Asti pieces; false with Virhe the index of
  // the first piece not allowed.
  bool Toista(int32_t Asti, int32_t& Virhe);

  int32_t FKursori = 0;
  std::vector<std::unique_ptr<TTilakonepala>> FPalat;
  TCustomHakuControl* FRiviControl = nullptr;
  int32_t FKieli = -1;
  int32_t FTila = 1;
  TKanta* FKanta = nullptr;
  int32_t FunSulkuja = 0;
  int32_t FunParamCount = 0;
  int32_t FParamSulkuja = 0;
  bool FFollowLinks = true;
  bool FJasennys = false;
};

// ---------------------------------------------------------------------------
// Routines on lines

// The number between the first "[" and the first "]" of a reference token
// (0 when missing or not a number); the brackets and what is between them
// are removed from the token.
int32_t ErotaRiviNro(QString& Token);
// The integer after the leading non-digits; -1 when the rest is not one.
int32_t KoodinNumero(const QString& Token);
// "[Viimeinen]", "[Summa]", "[Rivilukumäärä]", ")" , "(" or "[n]"; empty
// for 0 or less.
QString RiviNroTeksti(int32_t RiviNro);
QString LisaaRiviNroTeksti(const QString& Nimi, int32_t RiviNro);
// Every reference of the line through link field KenttaNro.
QString LinkitaHakurivi(int32_t KenttaNro, const QString& Hakurivi);
// The tokens beginning with "K", except one right after another such token.
QStringList KenttaViittaukset(const QString& Hakurivi);
int32_t KenttaViittauksiaLkm(const QString& Hakurivi);

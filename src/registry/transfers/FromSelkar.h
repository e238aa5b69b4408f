// Exporting cards of one register into a transfer file: the exported
// columns and their saved definitions (the registers "savers", "ownsavers"
// and "querys" and ".tds" files), the transfer object and the wizard window
// that builds or loads a definition, picks the columns and the cards, runs
// the export and saves the definition for later use.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "record/kentat.h"

class TBitBtn;
class TButton;
class TCheckBox;
class TCustomSaver;
class TEdit;
class TGroupBox;
class THakuRuutu;
class TKanta;
class TLabel;
class TMemo;
class TMenuItem;
class TNumListBox;
class TOpenDialog;
class TPopupMenu;
class TRadioGroup;
class TSafeStringList;
class TSaveDialog;
class TFromSelkarForm;

// The register of that name in the program's register list; nullptr when
// there is none.
TKanta* SiirtoRekisteri(const QString& Nimi);

// ---------------------------------------------------------------------------
// Columns

// A data column: an expression of the search-line language evaluated per
// card, with an optional fixed length and conversion keyword.
class TFrKentta : public TObject {
 public:
  // Kanta: the register whose search-line checker tidies expressions (none:
  // expressions are kept as given).
  explicit TFrKentta(TKanta* Kanta = nullptr);
  ~TFrKentta() override;

  // The list caption.
  virtual QString Nimi() const;
  void SetNimi(const QString& Value) { FNimi = Value; }
  const QString& RawNimi() const { return FNimi; }
  int32_t Pituus() const { return FPituus; }
  void SetPituus(int32_t Value);
  const QString& Tyhjaa() const { return FTyhjaa; }
  const QString& Maaritys() const { return FMaaritys; }
  // Splits off a conversion keyword found in the value and keeps what the
  // checker accepts of the rest.
  void SetMaaritys(const QString& Value);
  const QString& Handler() const { return FHandler; }
  // "SPCn" and "DELBGNn" only with a positive n; others as they stand.
  void SetHandler(const QString& Value);
  TKanta* Kanta() const { return FKanta; }

  // The definition line of the column.
  virtual QString SaveMaaritys() const;
  // The value in the column's form: converted, then filled with blanks and
  // cut on the right to a positive length.
  QString HandleData(const QString& Data) const;

 protected:
  QString FNimi;
  int32_t FPituus = 0;
  QString FMaaritys;
  QString FTyhjaa;
  QString FHandler;
  TKanta* FKanta = nullptr;
};

// A constant text column: the text is its name.
class TFrTekstiKentta : public TFrKentta {
 public:
  using TFrKentta::TFrKentta;
  QString Nimi() const override;
  QString SaveMaaritys() const override;
};

// The columns of a definition text, one line per column; lines of no known
// form are skipped. Kanta as for TFrKentta.
std::vector<std::unique_ptr<TFrKentta>> LueMaaritysRivit(const QString& Teksti, TKanta* Kanta);

// ---------------------------------------------------------------------------
// Definitions carried between installations (".tds")

class TOwnSaver : public TObject {
 public:
  QString Nimi;
  QString KantaNimi;
  // The file type plus 1 and the character set plus 1, as on the card.
  int32_t Tyyppi = 1;
  QString Erotin;
  int32_t KouluIdx = 0;
  bool Lainausmerkit = false;
  bool Kenttanimet = false;
  int32_t Merkkisarja = 1;
  QString FileName;
  QString Maaritys;

  // Writes the file whole (UTF-8 with its mark, CR LF lines), replacing an
  // older one only when complete; raises TQuorFileException.
  void TallennaTiedostoon(const QString& Tiedosto) const;
};

// The error text of a ".tds" file for the register Kanta; empty when the
// file is acceptable.
QString TarkistaMaaritysTiedosto(const QString& Tiedosto, TKanta* Kanta);
// A definition read from an acceptable file; nullptr after showing the
// check's error text.
std::unique_ptr<TOwnSaver> LueMaaritysTiedosto(const QString& Tiedosto, TKanta* Kanta);
// Stores the definition as a new card of "ownsavers"; false when that
// register is missing or the server refused the card.
bool TallennaKantaan(const TOwnSaver& Saver);

// ---------------------------------------------------------------------------
// The transfer object

enum TFromSiirtoTyyppi { fstUusi, fstQuor, fstOwn, fstOwnQuery, fstQuorQuery };
enum class TFromSiirtoVaihe { Alku, Maaritykset, Kentat, Kortit, Tiedonsiirto, Tallennus, Loppu };

// What a query definition's text gives: the query, its output file and
// character set, and whether it chooses its cards itself ("#SEARCH").
struct TQueryMaaritys {
  QString Kysely;
  QString Tiedosto;
  TSiirtoCharSet Merkkisarja = csAnsi;
  bool OmaHaku = false;
};
TQueryMaaritys LueQueryMaaritys(const QString& Teksti);

class TCustomFromSiirto : public TObject {
 public:
  TCustomFromSiirto();
  ~TCustomFromSiirto() override;
  TCustomFromSiirto(const TCustomFromSiirto&) = delete;
  TCustomFromSiirto& operator=(const TCustomFromSiirto&) = delete;

  // Frees the columns; no type, no file, separator or card search line,
  // character set 0.
  void Clear();
  // Nullptr outside the columns.
  TFrKentta* GetKenttaOfIndex(int32_t Idx) const;
  void DeleteKenttaOfIndex(int32_t Idx);
  void AddKentta(std::unique_ptr<TFrKentta> Kentta);
  void MoveKentta(int32_t From, int32_t To);
  // Whether the step may be left forward, after telling the user why not.
  bool TarkistaVaihe();
  void NextVaihe();
  void PreviousVaihe();
  // The cards of a register search (replacing the list).
  void HaeSiirtoKortit(const QString& Kanta, const QString& Aakkostus, const QString& Haku);
  void SetSiirtoKortit(const QString& Kanta, const QString& Aakkostus, const TIntegerArray& SiirtoKortit);
  // Removes the first card of that number.
  void DeleteSiirtoKortti(int32_t Idx);
  // False when the user cancels.
  bool TallennaMaaritykset();
  void LueMaaritysKortti();
  // The definition lines of the columns joined with CR LF.
  QString MaaritysTeksti() const;
  // The columns of a definition text appended, the loaded text rebuilt.
  void LueMaaritysTeksti(const QString& Teksti);

  const QString& KantaNimi() const { return FKantaNimi; }
  void SetKantaNimi(const QString& Value) { FKantaNimi = Value; }
  const QString& Tiedosto() const { return FTiedosto; }
  void SetTiedosto(const QString& Value) { FTiedosto = Value; }
  int32_t Tyyppi() const { return FTyyppi; }
  // Type 0 also sets UTF-8, type 1 MS-DOS.
  void SetTyyppi(int32_t Value);
  int32_t Merkkisarja() const { return FMSarja; }
  void SetMerkkisarja(int32_t Value) { FMSarja = Value; }
  const QString& Erotinmerkki() const { return FErotin; }
  void SetErotinmerkki(const QString& Value) { FErotin = Value; }
  bool Lainausmerkit() const { return FLainaus; }
  void SetLainausmerkit(bool Value) { FLainaus = Value; }
  bool Kenttanimet() const { return FKntNimet; }
  void SetKenttanimet(bool Value) { FKntNimet = Value; }
  const std::vector<std::unique_ptr<TFrKentta>>& SiirtoKentat() const { return FSiirtoKentat; }
  // The columns as the writers take them.
  std::vector<TFrKentta*> KenttaLista() const;
  int32_t KenttaLkm() const { return static_cast<int32_t>(FSiirtoKentat.size()); }
  TFromSiirtoVaihe Vaihe() const { return FVaihe; }
  void SetVaihe(TFromSiirtoVaihe Value) { FVaihe = Value; }
  int32_t Kortti() const { return FKortti; }
  // A list number: the kind and card of a definition (see AbsKortti).
  void SetKortti(int32_t Value);
  // The list number: 0 new, 1..99999 "savers", 100000 + card "ownsavers",
  // 200000 + card "querys", 300000 + card a query of "savers".
  int32_t AbsKortti() const;
  TFromSiirtoTyyppi SiirtoTyyppi() const { return FSiirtoTyyppi; }
  QString Ohje() const;
  const TPikaHakuOsumat& RekKortit() const { return FKortit; }
  TPikaHakuOsumat& RekKortit() { return FKortit; }
  const QString& RekKorttiHaku() const { return FRekKorttiHaku; }
  bool PQSiirto() const { return FSiirtoTyyppi == fstOwnQuery || FSiirtoTyyppi == fstQuorQuery; }
  bool ReadOnly() const { return FSiirtoTyyppi == fstQuor || FSiirtoTyyppi == fstQuorQuery; }
  const QString& QueryText() const { return FQueryText; }
  TSiirtoCharSet QueryMerkkiSarja() const { return FQueryMerkkiSarja; }
  void SetQueryMerkkiSarja(TSiirtoCharSet Value) { FQueryMerkkiSarja = Value; }
  const QString& Nimi() const { return FNimi; }
  const QString& VanhaMaaritys() const { return FVanhaMaaritys; }
  bool DoKorttiRead() const { return FDoKorttiRead; }
  TFromSelkarForm* Parent() const { return FParent; }
  void SetParent(TFromSelkarForm* Value) { FParent = Value; }
  // The register the columns' expressions belong to.
  TKanta* Kanta() const;

 private:
  int32_t FTyyppi = -1;
  QString FTiedosto;
  TFromSiirtoTyyppi FSiirtoTyyppi = fstUusi;
  int32_t FMSarja = 0;
  QString FErotin;
  bool FLainaus = false;
  std::vector<std::unique_ptr<TFrKentta>> FSiirtoKentat;
  QString FNimi;
  TFromSiirtoVaihe FVaihe = TFromSiirtoVaihe::Alku;
  int32_t FKortti = -1;
  QString FKantaNimi;
  TPikaHakuOsumat FKortit;
  bool FDoKorttiRead = false;
  QString FVanhaMaaritys;
  TFromSelkarForm* FParent = nullptr;
  bool FKntNimet = false;
  QString FQueryText;
  TSiirtoCharSet FQueryMerkkiSarja = csAnsi;
  QString FRekKorttiHaku;
};

// ---------------------------------------------------------------------------
// The wizard

// The file-name placeholders "$SCHOOLID", "$SCHOOL", "$DATE" (with an
// optional "(format)" right after it), "$TIME" and "$USERPROFILE" (the
// documents folder), replaced in that order.
struct TTiedostoNimiArvot {
  QString KouluId;
  QString Koulu;
  TDateTime Nyt = 0;
  QString Dokumentit;
};
QString KorvaaTiedostoNimi(const QString& Nimi, const TTiedostoNimiArvot& Arvot);

class TFromSelkarForm : public TForm {
 public:
  explicit TFromSelkarForm(TComponent* AOwner = nullptr);
  ~TFromSelkarForm() override;

  TGroupBox* FromSelkarFrame = nullptr;
  TNumListBox* SaverList = nullptr;
  TRadioGroup* MSarjaFrame = nullptr;
  TRadioGroup* TyyppiFrame = nullptr;
  TMemo* Ohje = nullptr;
  TButton* LisaaDat = nullptr;
  TButton* LisaaTxt = nullptr;
  TButton* Poista = nullptr;
  TBitBtn* MoveNextBtn = nullptr;
  TBitBtn* MovePrevBtn = nullptr;
  TBitBtn* MoveFirstBtn = nullptr;
  TBitBtn* MoveLastBtn = nullptr;
  TGroupBox* AsetuksetGrp = nullptr;
  TLabel* TiedostoLbl = nullptr;
  TEdit* TiedostoEdit = nullptr;
  TButton* TiedostoBtn = nullptr;
  TCheckBox* TiedostoonChk = nullptr;
  TButton* TuoTiedonsiirto = nullptr;
  TButton* VieTiedonsiirto = nullptr;
  TButton* MuutaBtn = nullptr;
  TButton* Seuraava = nullptr;
  TButton* Hylkaa = nullptr;
  TButton* Edellinen = nullptr;
  TSaveDialog* SaveDialog = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TPopupMenu* PopupMnu = nullptr;
  TMenuItem* DelspcMnu = nullptr;
  TMenuItem* SpcMnu = nullptr;
  TMenuItem* DelbgnMnu = nullptr;
  TMenuItem* Strip1Mnu = nullptr;
  TMenuItem* Strip2Mnu = nullptr;
  TMenuItem* Strip3Mnu = nullptr;
  TMenuItem* DateMnu = nullptr;
  TMenuItem* Date1Mnu = nullptr;
  TMenuItem* Date2Mnu = nullptr;
  TMenuItem* Date3Mnu = nullptr;
  TMenuItem* TyhjaaMnu = nullptr;

  // Displays and steps; the in-register transfer overrides some of them.
  virtual void FormShow();
  virtual void SeuraavaClick(TObject* Sender);
  virtual void NaytaAlku();
  virtual void NaytaMaaritykset();
  virtual void NaytaKentat();
  virtual void NaytaKortit();
  virtual void NaytaTiedonsiirto();
  virtual void NaytaTallennus();
  virtual void NaytaVaihe();

  void EdellinenClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void SaverListClick(TObject* Sender);
  void PoistaClick(TObject* Sender);
  void TyyppiFrameClick(TObject* Sender);
  void MSarjaFrameClick(TObject* Sender);
  void TiedostoBtnClick(TObject* Sender);
  void TiedostoonChkClick(TObject* Sender);
  void EroEditChange(TObject* Sender);
  void LainausChkClick(TObject* Sender);
  void KntNimetChkClick(TObject* Sender);
  void TuoTiedonsiirtoClick(TObject* Sender);
  void VieTiedonsiirtoClick(TObject* Sender);
  void TallennaMaarityksetClick(TObject* Sender);

  // Columns and cards.
  void LisaaDatClick(TObject* Sender);
  void LisaaTxtClick(TObject* Sender);
  void MuutaBtnClick(TObject* Sender);
  void MaaritaTietoKentta(TFrKentta* Kentta);
  void MaaritaTekstiKentta(TFrTekstiKentta* Kentta);
  bool KysyPituus(TFrKentta* Kentta);
  void DelspcMnuClick(TObject* Sender);
  void SiirraYlos(TObject* Sender);
  void SiirraAlas(TObject* Sender);
  void SiirraKentta(int32_t From, int32_t To);
  void HaeKortitClick(TObject* Sender);
  void ValitutKortitClick(TObject* Sender);

  // The run.
  // Runs a transfer definition through the caller's writer; true when a
  // write failed (the user has been told, the wizard stepped back).
  bool SuoritaSiirto(TCustomSaver* Saver);
  void SuoritaKysely();
  void TallennaEsikatselu(TObject* Sender);

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  // Reading replaces the placeholders of the transfer's file name and keeps
  // the result as its file name.
  QString TiedostoNimi();
  void SetTiedostoNimi(const QString& Value);
  const TIntegerArray& Valitut() const { return FValitut; }
  void SetValitut(const TIntegerArray& Value) { FValitut = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value) { FSelected = Value; }
  TSafeStringList* SiirtoData() const { return FSiirtoData.get(); }
  TCustomFromSiirto* Siirto() const { return FFromSelkar.get(); }
  TLabel* EroLabel() const { return FEroLabel; }
  TEdit* EroEdit() const { return FEroEdit; }
  TCheckBox* LainausChk() const { return FLainausChk; }
  TCheckBox* KntNimetChk() const { return FKntNimetChk; }
  // Cards that a batch's reply left out, by card number (the last run).
  const TIntegerArray& PuuttuvatKortit() const { return FPuuttuvat; }
  // Whether the in-register transfer window shows Edellinen (only in
  // Kortit, Tiedonsiirto and Tallennus).
  bool RekisterinSisainen() const { return FRekisterinSisainen; }
  // Leaving the settings step: the file name from the file box, or none (a
  // preview); a name whose folder does not exist goes to the desktop.
  void TarkistaTiedostoAsetus();
  // After the settings step refused to go on: the focus to the choice that
  // is missing (the separator, else the type), where the user puts it right.
  void KohdistaPuuttuvaan(bool Erotin);
  // The values of the file-name placeholders now.
  TTiedostoNimiArvot TiedostoNimiArvot() const;

 protected:
  // Changes made by the program itself run no handlers.
  struct TAsetus {
    explicit TAsetus(bool& Lippu) : FLippu(Lippu), FVanha(Lippu) { FLippu = true; }
    ~TAsetus() { FLippu = FVanha; }
    TAsetus(const TAsetus&) = delete;
    TAsetus& operator=(const TAsetus&) = delete;
    bool& FLippu;
    bool FVanha;
  };

  void DoShow() override;
  void ListaKentat();
  void ListaKortit();
  void PaivitaKenttaNapit();
  void NaytaEroAsetukset(bool Erotin);
  void LisaaMaaritykset(const QString& Rekisteri, int32_t Pohja);
  void PoistaOmaMaaritys(int32_t Numero);
  // The save dialog of the run; false when cancelled.
  bool KysyTallennusNimi(const QString& Ehdotus, const QString& Oletuspaate, QString& Valittu);

  bool FRekisterinSisainen = false;
  bool FAsettaa = false;

 private:
  TLabel* FEroLabel = nullptr;
  TEdit* FEroEdit = nullptr;
  TCheckBox* FLainausChk = nullptr;
  TCheckBox* FKntNimetChk = nullptr;
  TKanta* FKanta = nullptr;
  std::unique_ptr<THakuRuutu> FHakuRuutu;
  std::unique_ptr<TSafeStringList> FSiirtoData;
  std::unique_ptr<TCustomFromSiirto> FFromSelkar;
  QString FKorttiHaku;
  TIntegerArray FValitut;
  bool FSelected = true;
  TIntegerArray FPuuttuvat;
};


// Opens the wizard modally on the register with the register window's
// selected cards; Keskelle is the window it is centred over.
void AvaaFromSelkarForm(TKanta* Kanta, const TIntegerArray& Valitut, TCustomForm* Keskelle);

// Distributions: a saved statistics definition of one register (which cards,
// which field is counted or averaged, by which grouping fields, in which
// order), the window that edits, computes and prints it, and the four table
// builders that lay the counts, percentages or averages out.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/TulostusAlign.h"
#include "platform/Forms.h"
#include "registry/register/RekRuutuPalvelut.h"

class TButton;
class TCheckBox;
class TCustomRekRuutu;
class TEdit;
class TGroupBox;
class TKanta;
class TListBox;
class TMainMenu;
class TMemo;
class TMenuItem;
class TRadioGroup;
class TRekRuutu;
class TTulostusCell;
class TTulostusGrid;
class TTulostusTauluSelkar;
struct TRekAliIkkuna;

// One field of a distribution.
class TJakaumaKentta {
 public:
  QString FAlias;
  QString Nimi;
  int32_t Tyyppi = 0;
  QString Haku;
  // The caption, else the name.
  QString Alias() const { return FAlias.isEmpty() ? Nimi : FAlias; }
  void SetAlias(const QString& Value) { FAlias = Value; }
  void Tyhjaa();
};

// The grouping fields in the user's order.
class TJakaumaKenttaList {
 public:
  int Count() const { return static_cast<int>(FKentat.size()); }
  TJakaumaKentta* Items(int i) const { return FKentat[static_cast<size_t>(i)].get(); }
  void Add(std::unique_ptr<TJakaumaKentta> K) { FKentat.push_back(std::move(K)); }
  void Poista(int Index);
  void Tyhjaa() { FKentat.clear(); }
  void Vaihda(int A, int B);

 private:
  std::vector<std::unique_ptr<TJakaumaKentta>> FKentat;
};

class TJakauma {
 public:
  TJakauma() { Tyhjaa(); }
  TJakauma(const TJakauma&) = delete;
  TJakauma& operator=(const TJakauma&) = delete;

  QString Nimi;
  int32_t Numero = -1;
  TKanta* Kanta = nullptr;
  int32_t HakuMuoto = 0;
  int32_t LaskuMuoto = 0;
  int32_t Jarjestys = 2;
  bool NollatPois = true;
  bool RiviNumerointi = true;
  bool VertOtsikot = false;
  QString Otsikko;
  TJakaumaKentta Tilastoiva;
  TJakaumaKenttaList Ryhmittelevat;
  int32_t Koulu = 0;
  bool KaikkiKoulut = false;
  int32_t OikeusRyhmalla = -1;

  void Tyhjaa();
  TJakaumaKentta* RyhmittelevaOfIndex(int Index) const {
    return Index >= 0 && Index < Ryhmittelevat.Count() ? Ryhmittelevat.Items(Index) : nullptr;
  }
  // The definition text, every line ended by CR LF.
  QString KirjoitaMaaritys() const;
  // Fills the definition from a stored text (the reader does not reset).
  void LueTeksti(const QString& Teksti);
  bool LueMaaritys();
  // False when nothing was stored. A new definition belongs to the user's
  // printout-settings school, or to UusiKoulu when one is given (the school it
  // was saved in) and the user may write there.
  bool Tallenna(int32_t UusiKoulu = 0);
  bool Poista();
  bool ReadOnly() const;
  // The report store of Kanta, made with its name field when missing.
  TKanta* LuoTulosteKanta() const;
};

// The printout of one distribution.
class TJakaumaTuloste {
 public:
  TJakaumaTuloste();
  ~TJakaumaTuloste();
  TJakaumaTuloste(const TJakaumaTuloste&) = delete;
  TJakaumaTuloste& operator=(const TJakaumaTuloste&) = delete;

  TTulostusTauluSelkar* Taulu() const { return FTaulu.get(); }
  int Siirto() const { return FSiirto; }
  // The print dialog, then the grids; no printout when it was cancelled.
  void CreateTaulu(TCustomForm* KutsuForm, const QString& Otsikko);
  // The grids of the printout (header with title and date, main grid).
  void Alusta(std::unique_ptr<TTulostusTauluSelkar> Taulu, const QString& Otsikko);
  void AddHeader(const QString& Header, int Row, int Col);
  TTulostusCell* AddCell(int Row, int Col, const QString& Cap, uint8_t BBits, THorizAlign HAlign, TVertAlign VAlign,
                         bool Vertical);
  void Print();

 private:
  std::unique_ptr<TTulostusTauluSelkar> FTaulu;
  int FSiirto = 0;
  bool FSuuntaTallessa = false;
};

namespace jakaumat {

// Most grouping fields a computation takes.
inline constexpr int MaxRyhmittelevat = 20;

// The value lists' way: distinct values ignoring letter case, the first
// spelling kept, in ascending text order.
QStringList ErillisetArvot(const QStringList& Arvot);
// A value list reordered by the field's type (numbers, dates, fractions,
// else text) and reversed for the order Ö..A (3).
QStringList Aakkosta(const QStringList& Lista, int32_t Tyyppi, int32_t Jarjestys);
// The indexes 0..n-1 reordered by the numbers: 0 ascending, 1 descending,
// equal numbers keeping their order.
std::vector<int> JarjestaArray(std::vector<double>& Luvut, int32_t Jarjestys);

}  // namespace jakaumat

class TJakaumaForm : public TForm {
 public:
  explicit TJakaumaForm(TComponent* AOwner = nullptr);
  ~TJakaumaForm() override;

  TButton* Laske = nullptr;
  TRadioGroup* HakuValinta = nullptr;
  TRadioGroup* Laskettavat = nullptr;
  TRadioGroup* Jarjestys = nullptr;
  TGroupBox* OtsikkoGrp = nullptr;
  TMemo* OtsikkoMemo = nullptr;
  TGroupBox* TilastoivaGrp = nullptr;
  TEdit* EditDepended = nullptr;
  TButton* MuutaTilBtn = nullptr;
  TGroupBox* RyhmittelevaGrp = nullptr;
  TListBox* LBIndepended = nullptr;
  TButton* BtnLisaa = nullptr;
  TButton* MuutaRyhBtn = nullptr;
  TButton* BtnPoista = nullptr;
  TButton* BtnUp = nullptr;
  TButton* BtnDown = nullptr;
  TButton* TyhjaaBtn = nullptr;
  TGroupBox* AsetuksetGrp = nullptr;
  TCheckBox* ChNollaRivi = nullptr;
  TCheckBox* RiviNrotChk = nullptr;
  TCheckBox* SarPystyynChk = nullptr;
  TMainMenu* JakaumatMnu = nullptr;
  TMenuItem* ToiminnotMnu = nullptr;
  TMenuItem* TyhjaaMnu = nullptr;
  TMenuItem* AvaaMnu = nullptr;
  TMenuItem* TallennaMnu = nullptr;
  TMenuItem* TallennaAsMnu = nullptr;
  TMenuItem* PoistaMnu = nullptr;
  TMenuItem* SuljeMnu = nullptr;
  TMenuItem* AsetuksetMnu = nullptr;
  TMenuItem* AsetuksetJakaumaMnu = nullptr;

  TJakauma& Jakauma() { return FJakauma; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value);
  TCustomRekRuutu* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(TCustomRekRuutu* Value);
  void SetTilastoiva(int32_t Knt, const QString& Aakkostus);

  void LaskeClick();
  void HakuValintaClick(TObject* Sender);
  void LaskettavatClick(TObject* Sender);
  void JarjestysClick(TObject* Sender);
  // The title is taken over when the memo is left.
  void OtsikkoMemoExit(TObject* Sender);
  void TyhjaaMnuClick();
  void AvaaMnuClick();
  void TallennaMnuClick();
  void TallennaAsMnuClick();
  void PoistaMnuClick();
  void AsetuksetJakaumaMnuClick();
  void MaaritaKenttaClick(bool Tilastoiva);
  void MuutaTilClick();
  void MuutaRyhClick();
  void PoistaRyhClick();
  void SiirraRyh(bool Ylos);
  void PaivitaValikot();
  // The window shows the definition.
  void NaytaMaaritys();

  // ---- one computation: the value lists are the work lists' distinct
  // values; each builder lays the table out into Tuloste and prints it.
  std::vector<QStringList> FArrWork;
  std::vector<QStringList> FOtsikot;
  std::vector<double> FKeskiarvot;
  void AsetaTaulukot(std::vector<QStringList> Work);
  void VapautaTaulukot();
  void TulostaJakauma(TJakaumaTuloste& Tuloste);
  void TulostaRyhmitelty(TJakaumaTuloste& Tuloste);
  void TulostaKeskiarvot(TJakaumaTuloste& Tuloste);
  void TulostaKeskiarvotRyhmitelty(TJakaumaTuloste& Tuloste);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  QString RiviTeksti(int Numero, const QString& Arvo) const;
  QString LaskuTeksti() const;
  bool TallennusSallittu(int32_t Kortti);
  bool KysyAlias(QString& Teksti);
  void TyhjennaNaytto();
  // The values of one field for the computation's cards, in reply order.
  QStringList HaeArvot(const QString& Haku, int32_t Tyyppi, const QByteArray& Kortit, QStringList* Numerot);
  // Builds the table of counts or averages with grouping: blocks over the
  // value combinations of positions from Eka on.
  void RyhmiteltyTaulu(TJakaumaTuloste& Tuloste, bool Keskiarvot);

  TJakauma FJakauma;
  TKanta* FKanta = nullptr;
  TCustomRekRuutu* FRekRuutu = nullptr;
  QString FYhtCap;
  bool FTaytetty = false;
};

// Opens the distribution window of the controller's register window, kept
// by that window ("TJakaumaForm"; Tag the field, HakuRivi its path); false
// for any other request.
bool AvaaJakaumaIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);
// The kept distribution window's menus follow a rights refresh of its
// register window; it never keeps the window from closing.
bool JakaumaTapahtuma(TRekRuutu& Rekisteri, TRekAliTapahtuma Tapahtuma);

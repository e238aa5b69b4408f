// CSV statistics: named search lines counted by the registry server per
// value of a grouping field, written as a CSV file for a spreadsheet, shown
// as a summary list or printed; definitions kept in the register's report
// store and copied to and from local ".til" files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Forms.h"
#include "platform/Object.h"

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TListBox;
class TMainMenu;
class TMenuItem;
class TKanta;
class TRekRuutu;
class TServerGrid;
struct TRekAliIkkuna;

namespace csvtilastointi {

// One counted statistic: its column header and its search line.
class TDataTietue : public TObject {
 public:
  TDataTietue(const QString& Otsikko, const QString& Koodi) : FHeader(Otsikko), FCode(Koodi) {}
  QString FHeader;
  QString FCode;
};

// What a definition holds besides its name and store data.
struct TCsvMaaritys {
  std::vector<std::unique_ptr<TDataTietue>> Tilastot;
  QString Haku;
  int32_t HakuArk = 1;
  QString Rivitys;
  QString RivitysNimi;
  QString Erotin = QStringLiteral(";");
  bool Lainaus = true;
  bool Summa = false;

  void Lisaa(const QString& Otsikko, const QString& Koodi) {
    Tilastot.push_back(std::make_unique<TDataTietue>(Otsikko, Koodi));
  }
};

// The statistics as the server and the store take them: per statistic its
// name with a 16-bit length, its line with a 32-bit length.
QByteArray DataTavut(const TCsvMaaritys& M);
// Back; a value cut short gives the statistics that could be read.
void LueDataTavut(const QByteArray& Tavut, TCsvMaaritys& M);
// The stored definition text ("DATA#", "HAKU#", ... lines, CR LF).
QByteArray MaaritysTeksti(const TCsvMaaritys& M);
// Fills M from a stored text; unknown keys are ignored.
void LueMaaritysTeksti(const QByteArray& Teksti, TCsvMaaritys& M);
// The stored text's lines as key and value bytes, in order. A line ends
// only at a CR LF that a known key follows: the statistics' bytes may hold
// line breaks.
std::vector<std::pair<QByteArray, QByteArray>> MaaritysRivit(const QByteArray& Teksti);

// The separator as written: a tab for a text holding "TAB", a comma for an
// empty one.
QString CsvErotin(const QString& Erotin);
// The CSV file's bytes: the byte-order mark, rows 0 to the last but one
// (and the sum row when Summa), CR LF line ends. With Lainaus every value
// is quoted; any value holding the separator, a quote or a line break is
// quoted anyway, its quotes doubled, so that the rows can be split again.
QByteArray CsvSisalto(const TServerGrid& Grid, const QString& Erotin, bool Lainaus, bool Summa);

// A ".til" file of the stored definition Teksti: UTF-8 with a byte-order
// mark, every value as UTF-8 text.
QByteArray TilSisalto(const QString& KantaNimi, const QString& Nimi, const QByteArray& Teksti);
// A ".til" file read: the register it names (empty when its second line
// does not) and its further lines as key (upper case) and value. A line
// that is not valid UTF-8 reads as Windows-1252. Nothing when the first
// line is not "VADEZAD6_CSVDATA".
struct TTilTiedosto {
  QString Kanta;
  std::vector<std::pair<QString, QString>> Rivit;
};
std::optional<TTilTiedosto> LueTil(const QByteArray& Sisalto);

}  // namespace csvtilastointi

class TCSVTilastoForm : public TForm {
 public:
  explicit TCSVTilastoForm(TComponent* AOwner = nullptr);
  ~TCSVTilastoForm() override;

  TGroupBox* TilastoGroupBox = nullptr;
  TLabel* TilastoLabel = nullptr;
  TListBox* TilastoListBox = nullptr;
  TButton* LisaaBtn = nullptr;
  TButton* MuutaBtn = nullptr;
  TButton* PoistaBtn = nullptr;
  TButton* TilastoUpBtn = nullptr;
  TButton* TilastoDownBtn = nullptr;
  TLabel* HakuLabel = nullptr;
  TEdit* HakuEdit = nullptr;
  TLabel* RivitysLabel = nullptr;
  TEdit* RivitysEdit = nullptr;
  TButton* btnMuutaNimi = nullptr;
  TGroupBox* TiedostoonGroupBox = nullptr;
  TLabel* ErotinLabel = nullptr;
  TEdit* ErotinEdit = nullptr;
  TCheckBox* LainausmerkitCheck = nullptr;
  TCheckBox* TallennaSummaChk = nullptr;
  TButton* TiedostoonBtn = nullptr;
  TButton* TulosteBtn = nullptr;
  TButton* KokoTulosteBtn = nullptr;
  TButton* SuljeBtn = nullptr;
  TMainMenu* PaaMenu = nullptr;
  TMenuItem* TyhjaaMenu = nullptr;
  TMenuItem* AvaaMenu = nullptr;
  TMenuItem* TallennaMenu = nullptr;
  TMenuItem* TallennaNimellaMenu = nullptr;
  TMenuItem* KopioiTiedostostaMenu = nullptr;
  TMenuItem* KopioiTiedostoonMenu = nullptr;
  TMenuItem* PoistaMenu = nullptr;
  TMenuItem* SuljeMenu = nullptr;
  TMenuItem* OminaisuudetMenu = nullptr;

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  const QString& Haku() const { return FMaar.Haku; }
  void SetHaku(const QString& Value);
  int32_t HakuArk() const { return FMaar.HakuArk; }
  void SetHakuArk(int32_t Value) { FMaar.HakuArk = Value; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& Value);
  int32_t KorttiNro() const { return FKortti; }
  bool KaikkiKoulut() const { return FKaikkiKoulut; }
  int32_t OmistajaRyhma() const { return FRyhma; }
  int32_t Omistaja() const { return FOmistaja; }
  csvtilastointi::TCsvMaaritys& Maaritys() { return FMaar; }
  TServerGrid* Tulos() const { return FGrid.get(); }
  // The grouping line and its name.
  void SetRivitys(const QString& Rivi, const QString& Nimi);
  // Appends a statistic (the list shows it).
  void LisaaTilasto(const QString& Otsikko, const QString& Koodi);

  uint32_t LaskeCrc();
  void NollaaCRC() { FTallennettuCrc = LaskeCrc(); }
  bool Muuttunut() { return LaskeCrc() != FTallennettuCrc; }

  // The statistics computed again when something changed since the last
  // time; false when the server refused.
  bool Laske();
  // The CSV file to Polku; false (and a message) when it cannot be written.
  bool KirjoitaCsv(const QString& Polku);

  void FormShow(TObject* Sender);
  void LisaaBtnClick(TObject* Sender);
  void MuutaBtnClick(TObject* Sender);
  void PoistaBtnClick(TObject* Sender);
  void SiirraClick(bool Ylos);
  void HakuEditClick(TObject* Sender);
  void RivitysEditClick(TObject* Sender);
  void MuutaNimiClick(TObject* Sender);
  void TiedostoonBtnClick(TObject* Sender);
  void TulosteBtnClick(TObject* Sender);
  void KokoTulosteBtnClick(TObject* Sender);
  void TyhjaaClick(TObject* Sender);
  void AvaaClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void TallennaNimellaClick(TObject* Sender);
  void KopioiTiedostoonClick(TObject* Sender);
  void KopioiTiedostostaClick(TObject* Sender);
  // Reads a ".til" file into a new stored definition; false with a
  // message when it cannot be taken.
  bool TuoTil(const QString& Polku);
  void PoistaMenuClick(TObject* Sender);
  void OminaisuudetClick(TObject* Sender);
  void PaivitaTila();

 private:
  void Tyhjenna();
  // The output settings as the controls show them.
  void LueAsetukset();
  bool KysyTallennus();
  // False (with a message when the server did not write it) when the
  // definition was not saved.
  bool Tallenna();
  bool TallennaNimella();
  void LueKortti(int32_t Kortti);
  void NaytaTilastot();
  bool KysyNimi(QString& Nimi);
  // Historia: the dialog's search history on (the statistics' own lines).
  bool KysyHaku(const QString& Otsikko, bool Aakkostus, QString& Rivi, int32_t& Ark, QString& Teksti,
                bool Historia = false);
  void LuoKontrollit();

  TKanta* FKanta = nullptr;
  csvtilastointi::TCsvMaaritys FMaar;
  QString FNimi;
  int32_t FKortti = 0;
  int32_t FOmistaja = 0;
  int32_t FRyhma = 0;
  bool FKaikkiKoulut = false;
  uint32_t FTallennettuCrc = 0;
  bool FMuutos = true;
  std::unique_ptr<TServerGrid> FGrid;
};

// Opens the kept CSV statistics window of the register window (made on
// first use); false for any other class.
bool AvaaCSVTilasto(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);

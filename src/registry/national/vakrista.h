// The transfer from the timetabling module or Untis: each teacher and
// student of the file is matched with one registry card, each teaching
// group becomes an assessment book ("PkHenk" with its rows in "PkSuor"),
// and the students' school days get their start and end times.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "record/kentat.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TOpenDialog;
class TGroupBox;
class THunkFile;
class TKanta;
class TLabel;
class TMessageList;
class TMuutokset;
class TQuorPvmEdit;
class TRekKortti;
class TSafeStringList;
class TVakristaForm;

// The invoicing records have the same names: these live in the module's
// namespace.
namespace vakrista {
struct TKurssiData {
  int32_t Numero = 0;
  QString Nimi;
  int32_t LuokkaAste = -1;
};
using TKurssiLista = std::vector<TKurssiData>;
}  // namespace vakrista

class TOppData : public TObject {
 public:
  TOppData();
  ~TOppData() override;
  int32_t Kortti = 0;
  int32_t LuokkaAste = -1;
  std::unique_ptr<TRekKortti> SuorKortti;
};

class TVakriRemapItem : public TObject {
 public:
  QString Nimi;
  int32_t Numero = 0;
  int32_t Kortti = 0;
  std::vector<int32_t> Alkaa;
  std::vector<int32_t> Paattyy;
};

// Matches one kind of block (teachers or students) with the cards of one
// register by the texts of a sort order.
class TVakriRemap : public TObject {
 public:
  TVakriRemap(TVakristaForm* Form, const QString& Kanta, const QString& Tunnistus, const QString& AlterTunn,
              int32_t MultiTunnKentta, const QString& RemapAihe);
  ~TVakriRemap() override;

  // Sets FNimi and FNumero from the block's lines.
  virtual void LueHunk(const TSafeStringList& HunkData) = 0;
  // The identified item, or nullptr when no card or several cards fit (an
  // error line has then been added to the window's list).
  TVakriRemapItem* Add(const TSafeStringList& HunkData);
  int32_t EtsiNumero(int32_t Num) const;
  QString Nimi(int32_t KNum) const;
  const QString& Tunnistus() const { return FTunnistus; }
  const std::vector<std::unique_ptr<TVakriRemapItem>>& Items() const { return FItems; }

 protected:
  void HaeKoulunLyhenteet();

  std::vector<std::unique_ptr<TVakriRemapItem>> FItems;
  QString FTunnistus;
  QString FAlterTunn;
  int32_t FMultiTunnKentta = 0;
  bool FAlter = false;
  TPikaHakuOsumat FNimiLista;
  TPikaHakuOsumat FAlterLista;
  bool FHaettu = false;
  QString FKanta;
  QString FNimi;
  int32_t FNumero = 0;
  QString FRemapAihe;
  TVakristaForm* FVakristaForm = nullptr;

 private:
  void Indeksoi();
  // Upper-cased texts to the positions of their hits.
  QHash<QString, std::vector<int>> FNimet;
  QHash<QString, std::vector<int>> FAlterNimet;
  QHash<int32_t, int> FNumerot;
  QHash<int32_t, QString> FAlterKortilla;
};

class TOpettajaRemap : public TVakriRemap {
 public:
  explicit TOpettajaRemap(TVakristaForm* Form);
  void LueHunk(const TSafeStringList& HunkData) override;
};

class TOppilasRemap : public TVakriRemap {
 public:
  explicit TOppilasRemap(TVakristaForm* Form);
  void LueHunk(const TSafeStringList& HunkData) override;
};

class TOpettajaLyhenneRemap : public TVakriRemap {
 public:
  explicit TOpettajaLyhenneRemap(TVakristaForm* Form);
  void LueHunk(const TSafeStringList& HunkData) override;
};

class TOppilasKorttiNroRemap : public TVakriRemap {
 public:
  explicit TOppilasKorttiNroRemap(TVakristaForm* Form);
  void LueHunk(const TSafeStringList& HunkData) override;
};

class TVakristaForm : public TForm {
 public:
  explicit TVakristaForm(TComponent* AOwner = nullptr);
  ~TVakristaForm() override;

  TButton* Lue = nullptr;
  TGroupBox* AsetusFrame = nullptr;
  TLabel* TiedostoLabel = nullptr;
  TEdit* VakriTiedosto = nullptr;
  TButton* Valitse = nullptr;
  TLabel* ErotinLabel = nullptr;
  TEdit* RyhmaErotin = nullptr;
  TCheckBox* VainOptio = nullptr;
  TEdit* VainLuokka = nullptr;
  TCheckBox* PaitsiOptio = nullptr;
  TEdit* PaitsiLuokka = nullptr;
  TCheckBox* TarkkaTunnistus = nullptr;
  TLabel* SiirrettavatLbl = nullptr;
  TComboBox* SiirrettavatCbo = nullptr;
  TButton* Paluu = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TQuorPvmEdit* FPvmAlku = nullptr;
  TQuorPvmEdit* FPvmLoppu = nullptr;

  bool Untis() const { return FUntis; }
  void SetUntis(bool Value) { FUntis = Value; }
  int32_t EnsimmainenPk() const { return FEkaPk; }
  bool Ajossa() const { return FAjossa; }

  void FormShow(TObject* Sender);
  void EnableOptions(TObject* Sender);
  void ValitseClick(TObject* Sender);
  void LueClick(TObject* Sender);
  void PaluuClick(TObject* Sender);
  void AddError(const QByteArray& MkiVirhe);
  int32_t ShowErrors();

  // The run's results, for the caller and for tests.
  TVakriRemap* Opettajat() const { return FOpettajat.get(); }
  TVakriRemap* Oppilaat() const { return FOppilaat.get(); }
  // Course card of abbreviation S for the students of FOppDataList.
  int32_t TunnistaKurssi(const QString& S);

 private:
  void ValmisteleSiirto();
  void LueSiirtotiedosto();
  std::vector<int32_t> NumerotKorteiksi(const QString& Rivi, const TVakriRemap& Remap) const;
  void LueKouluaika(const TSafeStringList& HunkData);
  void HaeKurssit();
  void HaeOppilasTiedot();
  void TeeArviointikirja(const TSafeStringList& HunkData);
  void TallennaKouluajat();
  void UusiVirheLista();
  bool Kysy(const QString& Teksti);
  // A save that failed, with the server's messages, for the list shown at
  // the end of the run.
  void TallennusVirhe(const QString& Mika, const TMuutokset& Muutokset);

  std::unique_ptr<THunkFile> FVakriFile;
  std::unique_ptr<TVakriRemap> FOpettajat;
  std::unique_ptr<TVakriRemap> FOppilaat;
  vakrista::TKurssiLista FKurssit;
  bool FHaettu = false;
  std::vector<int32_t> FPkOpettaja;
  std::vector<int32_t> FPkOppilaat;
  std::vector<TOppData*> FOppDataList;
  std::vector<std::unique_ptr<TOppData>> FOppDataCacheList;
  QHash<int32_t, TOppData*> FOppDataIndeksi;
  QString FErotin;
  bool FArvaa = false;
  std::unique_ptr<TMessageList> FVirheLista;
  QString FVainFilter;
  QString FPaitsiFilter;
  bool FTunnistusDone = false;
  int32_t FEkaPk = 0;
  TVakriRemapItem* FViimeisinOppilas = nullptr;
  QByteArray FTunnitAlkaa;
  QByteArray FTunnitPaattyy;
  bool FUntis = false;
  bool FSiirraAjat = false;
  bool FSiirraPkt = false;
  bool FNaytetty = false;
  bool FAjossa = false;
  QStringList FTallennusVirheet;
};

// Shows the window over Ikkuna (Untis mode or not) without waiting for it.
// When it closes it frees itself, and Suljettu hears the number of the first
// book it made, 0 when none.
TVakristaForm* AvaaVakristaForm(TCustomForm* Ikkuna, bool Untis, std::function<void(int32_t)> Suljettu);

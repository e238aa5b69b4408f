// The CSV import and export of the base-data window: one dialog for both
// directions. The import checks each line's field count, lists the faulty
// lines, shows the summary and sends the records; the export writes the
// chosen kind's lines in ANSI or UTF-8.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"

class TButton;
class TGroupBox;
class TMessageList;
class TRadioButton;
class TSafeStringListCRLFBuffer;
class TSimpleCCComboBox;
class TSimpleCCEdit;
class TVakriKoulu;

enum TCsvSiirtoSuunta { CsvTuo, CsvVie };

class TCsvForm : public TForm {
 public:
  explicit TCsvForm(TComponent* AOwner = nullptr);
  ~TCsvForm() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TSafeStringListCRLFBuffer* CsvBuf() const { return FCsvBuf.get(); }
  TMessageList* Viestit() const { return FViestit.get(); }
  TMessageList* Virheet() const { return FVirheet.get(); }
  TCsvSiirtoSuunta SiirtoSuunta() const { return FSiirtoSuunta; }
  void SetSiirtoSuunta(TCsvSiirtoSuunta Value) { FSiirtoSuunta = Value; }
  // The window's object type code.
  int32_t SiirtoTyyppi() const { return FSiirtoTyyppi; }
  void SetSiirtoTyyppi(int32_t Value) { FSiirtoTyyppi = Value; }
  const QByteArray& ValitutBuffer() const { return FValitutBuffer; }
  void SetValitutBuffer(const QByteArray& Value) { FValitutBuffer = Value; }
  QString TiedostoPolku() const;
  // The record type of the chosen item; 0 for none.
  int32_t ValittuTyyppi() const;

  // Reads the file into CsvBuf; false when the run ends here (the user
  // was told, or chose not to go on).
  bool LueTiedosto();
  // Writes the export's lines; false when the file could not be written.
  bool KirjoitaTiedosto();
  void NaytaViestit();

  TGroupBox* Siirrettavat = nullptr;
  TRadioButton* Kaikki = nullptr;
  TRadioButton* Valitut = nullptr;
  TGroupBox* Asetukset = nullptr;
  TSimpleCCEdit* Polku = nullptr;
  TButton* btnSelaa = nullptr;
  TSimpleCCComboBox* TyyppiValinta = nullptr;
  TGroupBox* SiirronTyyppi = nullptr;
  TRadioButton* SiirraZuvuzur = nullptr;
  TRadioButton* SiirraErotin = nullptr;
  TGroupBox* Merkkisarja = nullptr;
  TRadioButton* Ansi = nullptr;
  TRadioButton* UTF8 = nullptr;
  TButton* Siirra = nullptr;
  TButton* Paluu = nullptr;

  // Fills the types and lays out the boxes for the direction (on show).
  void FormShow();
  void TyyppiValintaChange();
  void SiirraOptioClick();
  void btnSelaaClick();
  void SiirraClick();
  // Enter in the path moves on to the type; Enter in the type transfers.
  void PolkuKeyPress(TObject* Sender, QChar& Key);
  void TyyppiValintaKeyPress(TObject* Sender, QChar& Key);

 protected:
  void DoShow() override;

 private:
  TVakriKoulu* FKoulu = nullptr;
  std::unique_ptr<TSafeStringListCRLFBuffer> FCsvBuf;
  std::unique_ptr<TMessageList> FVirheet;
  std::unique_ptr<TMessageList> FViestit;
  TCsvSiirtoSuunta FSiirtoSuunta = CsvTuo;
  int32_t FSiirtoTyyppi = 0;
  QByteArray FValitutBuffer;
};

// The base-data window's runs; Tyyppi is the active list's object type
// code (0 none), Valitut its selected objects as int32 object indices.
void HaeCsvTiedostosta(TForm* Owner, TVakriKoulu* Koulu, int32_t Tyyppi);
void TeeCsvTiedosto(TForm* Owner, TVakriKoulu* Koulu, int32_t Tyyppi, const QByteArray& Valitut);

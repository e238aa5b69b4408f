// The transfer to the timetabling module or to Untis: the registry server
// builds the content ("2KUR"); the window collects the options, shows the
// server's messages and saves what came back, whole or split into the
// files that its "#FILE " lines name.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class THenkEditIsanta;
class TRadioGroup;

class Tvakrienform : public TForm {
 public:
  explicit Tvakrienform(TComponent* AOwner = nullptr);

  TButton* SiirtoNappi = nullptr;
  TButton* PaluuNappi = nullptr;
  TGroupBox* RyhmaFrame = nullptr;
  TCheckBox* SplitBox = nullptr;
  TCheckBox* EiKurNro = nullptr;
  TCheckBox* VanhatVal = nullptr;
  TCheckBox* KutsNimet = nullptr;
  TCheckBox* VainYksiLuokka = nullptr;
  TGroupBox* TiedostoFrame = nullptr;
  TEdit* FileEdit = nullptr;
  TRadioGroup* LuokkaFrame = nullptr;
  TRadioGroup* OppFrame = nullptr;
  TCheckBox* Vakri7 = nullptr;

  // The register window whose name list gives the "Rekisteriruutuun
  // haetut" students.
  THenkEditIsanta* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(THenkEditIsanta* Value) { FRekRuutu = Value; }
  bool Untis() const { return FUntis; }
  void SetUntis(bool Value) { FUntis = Value; }
  const QString& YhteinenLuokka() const { return FYhteinenLuokka; }
  bool Siirretty() const { return FSiirretty; }

  void FormShow(TObject* Sender);
  void VainYksiLuokkaClick(TObject* Sender);
  void SiirtoNappiClick(TObject* Sender);
  void PaluuNappiClick(TObject* Sender);

  // Writes Sisalto to Tiedosto unchanged; false (after the message) when
  // it cannot be written.
  bool TallennaTiedosto(const QByteArray& Sisalto, const QString& Tiedosto);
  // Splits Sisalto at its "#FILE " lines into files of Kansio; false
  // (after the message) at the first failure.
  bool TallennaUntisTiedostot(const QByteArray& Sisalto, const QString& Kansio);

 private:
  THenkEditIsanta* FRekRuutu = nullptr;
  bool FUntis = false;
  bool FNaytetty = false;
  bool FSiirretty = false;
  QString FYhteinenLuokka;
};

// Opens the window modally over Ikkuna and frees it; true when a transfer
// ran.
bool AvaaVakrienForm(TCustomForm* Ikkuna, THenkEditIsanta* RekRuutu, bool Untis);

// A "#FILE " name the server gave: a plain file name, without a folder, a
// parent reference or a drive; anything else would write outside the folder.
bool ZuvuzurTiedostoNimiOk(const QString& Nimi);

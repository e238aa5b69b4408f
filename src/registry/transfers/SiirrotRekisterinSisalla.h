// The transfer inside one register: the chosen fields of the chosen cards
// written into memory in the family's own transfer format by the export
// wizard, then read back into the same cards by the import wizard, each
// record found by its card number.
#pragma once

#include <QStringList>
#include <memory>

#include "Utils/utils.h"
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/FromSelkar.h"

class TCaptionControl;

class TRekisterinSisainenSiirto {
 public:
  // Caller is the register window, Valitut its chosen cards, Ctrl the card
  // editor's field control or nullptr. True when the import side was
  // shown: the caller then reloads its card (a cancelled export changed
  // nothing).
  static bool Init(TCustomForm* Caller, TKanta* Kanta, TCaptionControl* Ctrl, const TIntegerArray& Valitut);
};

class TFromRekisterinSisallaForm : public TFromSelkarForm {
 public:
  explicit TFromRekisterinSisallaForm(TComponent* AOwner = nullptr);

  void FormShow() override;
  void NaytaKentat() override;
  void SeuraavaClick(TObject* Sender) override;
  // The card number, then the field control's field.
  void LisaaOletusKentat();
  // False when the run failed (the user has been told).
  bool KirjoitaMuistiin();

  TCaptionControl* Control() const { return FControl; }
  void SetControl(TCaptionControl* Value) { FControl = Value; }

 private:
  TCaptionControl* FControl = nullptr;
};

class TToRekisterinSisallaForm : public TToSelkarForm {
 public:
  explicit TToRekisterinSisallaForm(TComponent* AOwner = nullptr);

  void Aloita() override;
  void NaytaVaihe(bool Nayta) override;
  void AlustaAsetukset() override;
  void AlustaKentat() override;
  void AlustaTiedot() override;

  // The lines to import; the memory loader takes them when the settings
  // are first shown.
  void SetSiirtoData(const QStringList& Value) { FSiirtoData = Value; }

 protected:
  void PaivitaLukumaarat() override;

 private:
  QStringList FSiirtoData;
};

// The pick-one dialogs: one entry from the cards of a register found by a
// search line, from the saved printouts or searches of a kind, or from a
// plain list of texts; in save mode the name to save under. The list with
// its typing line is the search list of the search subsystem.
// TPickOneTuloste adds a filter of printout types; TLinkPicker opens a
// dialog on a register for link fields and hands back the chosen card.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "controls/TulTyypit.h"
#include "platform/Forms.h"
#include "record/kentat.h"

class TGroupBox;
class TNumComboBox;
class TNumCheckListBox;
class TPanel;
class TCheckBox;
class TButton;
class TBitBtn;
class TMemo;
class TSplitter;
class TPopupMenu;
class TValLista;

enum TPickOneCaller {
  PCLuettelo,
  PCEditori,
  PCKaikki,
  PCLista,
  PCJakauma,
  PCArvYhteenveto,
  PCValYhteenveto,
  PCPoisYhteenveto,
  PCTilastointi,
  PCVakri,
  PCKaytosYhteenveto,
  PCCSVTilasto
};

class TPickOne : public TForm {
 public:
  explicit TPickOne(TComponent* AOwner = nullptr);
  ~TPickOne() override;

  TGroupBox* OmistajaGrp = nullptr;
  TNumComboBox* OmistajaCbo = nullptr;
  TPanel* MainPnl = nullptr;
  TPanel* PohjaPnl = nullptr;
  TCheckBox* FTulEditCheck = nullptr;
  TCheckBox* FLuetTulCheck = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;
  TButton* HakuBtn = nullptr;
  TBitBtn* KayttajanMaarittelemaBtn = nullptr;
  TPanel* TekstiPnl = nullptr;
  TMemo* TekstiMemo = nullptr;

  TPickOneCaller Caller() const { return FCaller; }
  void SetCaller(TPickOneCaller Value);
  const QString& Kanta() const { return FKanta; }
  virtual void SetKanta(const QString& Value);
  const QString& HakuAakkostus() const { return FHakuAakkostus; }
  virtual void SetHakuAakkostus(const QString& Value);
  const QString& HakuRivi() const { return FHakuRivi; }
  virtual void SetHakuRivi(const QString& Value);
  const QString& OrigHakuRivi() const { return FOrigHakuRivi; }
  void SetOrigHakuRivi(const QString& Value) { FOrigHakuRivi = Value; }
  // The list shows these texts instead of hits; the numbers are indexes.
  void SetLista(const TStrings* Value);
  QString ListaFilter() const;
  void SetListaFilter(const QString& Value);
  bool UseListaFilter() const;
  void SetUseListaFilter(bool Value);
  bool UseFilter() const;
  void SetUseFilter(bool Value);
  bool SaveMode() const;
  void SetSaveMode(bool Value);
  bool Poisto() const { return FPoisto; }
  void SetPoisto(bool Value) { FPoisto = Value; }
  QString FileOwner() const;
  void SetFileOwner(const QString& Value);
  // The dialog becomes a popup of the form and is centred over it.
  TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TCustomForm* Value);
  // The widest the dialog may grow to fit its rows; 0: never grows.
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value) { FMaxWidth = Value; }
  const QString& ChosenText() const { return FChosenText; }
  void SetChosenText(const QString& Value) { FChosenText = Value; }
  const QString& CustomInfo() const { return FCustomInfo; }
  void SetCustomInfo(const QString& Value);

  int32_t Result() const { return FResult; }
  // The number of the row picked in the list, also when rows share a text.
  int32_t PickedRow() const { return FPickedRow; }
  const QString& ResultString() const { return FResultString; }
  const QString& FileResult() const { return FFileResult; }
  TPikaHakuOsumat FileResults() const;
  // The numbers of the rows selected for deletion, 4 bytes each.
  const QByteArray& ResultBin() const { return FResultBin; }
  bool KayttajanMaar() const { return FKayttajanMaar; }
  TValLista* ValLista() const { return FValLista; }

  // Refills the list with the line for the chosen owner school.
  virtual void HaeHaku(const QString& Line);

  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void KayttajanMaarittelemaBtnClick(TObject* Sender);
  void FCheckClick(TObject* Sender);
  void OmistajaCboChange(TObject* Sender);
  void HakuBtnClick(TObject* Sender);
  // Searches with a line that the search-line builder gave: combined with
  // OrigHakuRivi and limited to cards not in the archive.
  void HaeRakennettuRivi(const QString& Rivi);

 protected:
  virtual void FormCreate();
  void DoShow() override;
  virtual void FormResize(TObject* Sender);
  void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
  void FormDestroy(TObject* Sender);
  // Attaches or detaches the check boxes' click handlers.
  void KytkeChecks(bool Paalle);
  void LueOmistaja();

  int32_t FHaluttuKoulu = 0;
  bool FHakuMuuttui = true;

 private:
  TPickOneCaller FCaller = PCKaikki;
  QString FKanta;
  QString FHakuAakkostus;
  // Not archived, stored without a search until the caller sets its own.
  QString FHakuRivi = QStringLiteral("K1=%B0%");
  QString FOrigHakuRivi;
  bool FPoisto = false;
  TCustomForm* FParentForm = nullptr;
  int FMaxWidth = 0;
  QString FChosenText;
  QString FCustomInfo;
  int32_t FResult = -1;
  int32_t FPickedRow = -1;
  QString FResultString;
  QString FFileResult;
  QByteArray FResultBin;
  bool FKayttajanMaar = false;
  TValLista* FValLista = nullptr;
  TSafeStringList FLista;
};


class TPickOneTuloste : public TPickOne {
 public:
  explicit TPickOneTuloste(TComponent* AOwner = nullptr);
  ~TPickOneTuloste() override;

  TGroupBox* TyyppiGrp = nullptr;
  TNumCheckListBox* TyyppiLista = nullptr;

  void SetKanta(const QString& Value) override;
  void SetHakuAakkostus(const QString& Value) override;
  void SetHakuRivi(const QString& Value) override;
  void HaeHaku(const QString& Line) override;

  // The checked types, each identifier with a 16-bit length in front;
  // writing presets the types to check.
  QByteArray ValitutTyypit() const;
  void SetValitutTyypit(const QByteArray& Value) { FValitutTyypit = Value; }
  const std::vector<TTulType>& Tyypit() const { return FTyypit.Tyypit(); }
  // Runs the search with the checked types.
  void SuodataTyypit();

 protected:
  void FormResize(TObject* Sender) override;

 private:
  // The type filter beside the list (the additions of this dialog to the
  // inherited form set-up).
  void LuoTyyppiLista();
  bool TulosteCaller() const;

  TTulTyypit FTyypit;
  QByteArray FValitutTyypit;
  TSplitter* FSplitter = nullptr;
  TPopupMenu* FTyyppiMenu = nullptr;
};

// Opens a pick-one dialog on a register and hands back the chosen card;
// one picker serves one Pick.
class TLinkPicker {
 public:
  TLinkPicker();
  ~TLinkPicker();
  TLinkPicker(const TLinkPicker&) = delete;
  TLinkPicker& operator=(const TLinkPicker&) = delete;

  TPickOne* PickForm() const { return FPickForm; }

  QString Caption;
  QString KantaNimi;
  QString HakuAakk;
  QString HakuRivi;
  int ListPosition = 0;
  bool MultiSelection = false;
  void SetCaller(TPickOneCaller Value);
  void SetCustomInfo(const QString& Value);

  int32_t PickIndex() const { return FPickIndex; }
  const QString& PickText() const { return FPickText; }
  const QByteArray& PickSelection() const { return FPickSelection; }
  bool KayttajanMaarittelema() const { return FKayttajanMaarittelema; }

  void Pick();

 private:
  TPickOne* FPickForm = nullptr;
  int32_t FPickIndex = -1;
  QString FPickText;
  QByteArray FPickSelection;
  bool FKayttajanMaarittelema = false;
};

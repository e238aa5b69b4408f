// The small register window: one card of a register controller in a card
// editor of its own, over another window, with save, save and close and
// leave, a field search, printing and the card's attachments. The
// controller makes the window, hands itself over, lets the window prepare
// its editor, loads its card and shows the window modally; when the window
// closes the controller's OnReturn tells whether anything was saved.
#pragma once

#include <QString>
#include <cstdint>

#include "registry/register/RekRuutu.h"

class TButton;
class TLiiteForm;
class TMainMenu;
class TMenuItem;

// A controller that its caller reads after the small window has closed and
// disposes of itself (the student sub-register, decision and course-override
// views); the window frees every other controller when it closes.
class TMiniRekKutsujanOhjain {
 public:
  virtual ~TMiniRekKutsujanOhjain() = default;
};

class TCustomMiniRekRuutu : public TCustomRekRuutu {
 public:
  explicit TCustomMiniRekRuutu(TComponent* Owner = nullptr);
  ~TCustomMiniRekRuutu() override;

  bool IsantaPieni() const override { return true; }
  // The card the window shows: the controller's card, else the one set.
  virtual int32_t NykKortti() const;
  void SetNykKortti(int32_t Value) { FNykKortti = Value; }

  // Stores the controller; the window frees it when it closes unless its
  // caller keeps it.
  void SetRekisteri(TRekRuutu* Value);
  bool FreeRekisteri() const;
  bool Saved() const { return FSaved; }

  // Binds the card editor to the window's change handler and the
  // controller's register, builds its fields and loads the empty card.
  THenkEdit* InitHenkEdit() override;
  // Empties the window for a new card; false when the user cancelled or
  // the save failed.
  bool Clear() override;
  // The window counts as saved and finished.
  void PoistaMuutokset();

  // 0 not saved (a check failed, cancelled or the server refused), -2 the
  // user chose not to save, otherwise the server's result.
  int32_t TallennaKortti(bool Kysy);
  int32_t TallennaJaPaivita(bool Kysy);

  TButton* TallennaJaPoistuBtn = nullptr;
  TButton* TallennaBtn = nullptr;
  TButton* Hylkaa = nullptr;
  TMainMenu* MainMenu = nullptr;
  TMenuItem* MainMnu = nullptr;
  TMenuItem* TulMnu = nullptr;
  TMenuItem* LiitteetMnu = nullptr;
  TLiiteForm* LiiteForm() const { return FMiniLiiteForm; }

  void TallennaBtnClick(TObject* Sender);
  void TallennaJaPoistuBtnClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void TulMnuClick(TObject* Sender);
  void MiniEtsiClick(TObject* Sender);
  void LiitteetMnuClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  void MiniFormCreate();
  void MiniFormShow();
  void MiniFormClose(TCloseAction& Action);
  void MiniHenkEditChange(TObject* Sender);
  // Whether the attachments are offered for the editor's register.
  bool LiitteetSallittu() const;
  // Ties the attachments window to the card and counts its attachments
  // into the menu caption.
  void ValmisteleLiitteet();
  // The leaving question; false when the user stays.
  bool KysyPoistuminen();

  int32_t FNykKortti = 0;
  bool FSaved = false;
  TLiiteForm* FMiniLiiteForm = nullptr;
};

// A controller of one card in the small register window, used as a base:
// choosing a card takes no edit lock, never starts a group change, and the
// controller keeps no window settings.
class TMiniRekRuutu : public TRekRuutu {
 public:
  ~TMiniRekRuutu() override;
  // Opens card KorttiNum (decimal text; 0 when no number) of the register
  // modally in a window of its own; the window frees the controller when
  // it closes. The modal result.
  static int Nayta(const QString& RekNimi, const QString& Caption, const QString& KorttiNum);

  TCustomMiniRekRuutu* MiniForm() const { return FMiniForm; }
  void SetIndex(int32_t Value) override;
  void EnabloiOikeudet(TObject* Sender) override;
  void WriteAsetukset() override {}
  void VapautaKortti(int32_t) override {}

 protected:
  TMiniRekRuutu() = default;
  // The register, its change set and the window with its card editor, then
  // CreateSpecialControls; the caller sets the caption.
  void LuoMini(const QString& RekNimi);

  TCustomMiniRekRuutu* FMiniForm = nullptr;
};

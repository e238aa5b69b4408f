// Register windows (full and small) and the register controller. Only what
// the controls and the main screen use of them so far; the windows' own
// behaviour grows here with the register window.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/enhctrls.h"
#include "platform/Component.h"
#include "platform/Forms.h"
#include "record/kentat.h"
#include "registry/search/RekRuutuUtils.h"

class TKanta;
class THenkEdit;
class TNumCheckListBox;
class TRekRuutu;

// One line of a register window's name list: card, text, selection.
struct TNimiListaRivi {
  int32_t Numero = 0;
  QString Teksti;
  bool Valittu = false;
};
// A register window's name list and its current line (-1 none).
struct TNimiLista {
  std::vector<TNimiListaRivi> Rivit;
  int ItemIndex = -1;
};

class TCustomRekRuutu : public TForm, public TKorttiIkkuna {
 public:
  explicit TCustomRekRuutu(TComponent* Owner = nullptr);
  ~TCustomRekRuutu() override;

  TRekRuutu* Rekisteri() const { return FRekisteri; }
  void SetRekisteri(TRekRuutu* Value) { FRekisteri = Value; }
  bool ForceClose() const { return FForceClose; }
  void SetForceClose(bool Value) { FForceClose = Value; }
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  bool OnKorttiEditori() const override { return FHenkEdit != nullptr; }

  // One idle tick of the window (the main screen's timer counts them).
  virtual void IncTimer();
  // Cards deleted elsewhere: the window drops them from its lists.
  virtual void KorttiPoistoEvent(const TIntegerArray& Kortit);
  // Rebuilds the window's open-windows menu.
  virtual void LuoAukiMenu();

  // The register of the window's controller (nil without one).
  TKanta* RekKanta() const;
  // The window's name list; the window's list control gives it once built.
  virtual TNimiLista NimiLista() const { return {}; }
  // The printout types last checked in the printout picker.
  QByteArray FValitutTulTyypit;

  int32_t ChangeAjastin() const { return FChangeAjastin; }
  // Listeners of KorttiPoistoEvent and LuoAukiMenu until the window is built.
  std::function<void(TCustomRekRuutu* Sender, const TIntegerArray& Kortit)> OnKorttiPoisto;
  std::function<void(TCustomRekRuutu* Sender)> OnLuoAukiMenu;

  // The controller; owned by the window's opener.
  TRekRuutu* FRekisteri = nullptr;
  bool FForceClose = false;
  // The card editor; nil while the window has none.
  THenkEdit* FHenkEdit = nullptr;

 protected:
  int32_t FChangeAjastin = 0;
};

// The small register window (a card shown inside another window).
class TCustomMiniRekRuutu : public TCustomRekRuutu {
 public:
  explicit TCustomMiniRekRuutu(TComponent* Owner = nullptr);
  // The card its card editor shows (0 none).
  virtual int32_t NykKortti() const { return FNykKortti; }
  void SetNykKortti(int32_t Value) { FNykKortti = Value; }

 protected:
  int32_t FNykKortti = 0;
};

// The register controller: one per register window.
class TRekRuutu : public TPersistent {
 public:
  explicit TRekRuutu(TCustomRekRuutu* Form = nullptr);
  ~TRekRuutu() override;

  TCustomRekRuutu* Form() const { return FForm; }
  void SetForm(TCustomRekRuutu* Value);
  const QString& RekNimi() const { return FRekNimi; }
  void SetRekNimi(const QString& Value) { FRekNimi = Value.toUpper(); }
  int32_t Index() const { return FIndex; }

  // Saves the window's settings; called when the controller is freed.
  virtual void WriteAsetukset();

  TCustomRekRuutu* FForm = nullptr;
  THenkEdit* FHenkEdit = nullptr;
  QString FRekNimi;
  int32_t FIndex = 0;
};

// The plain controller: its window shows the register's shown name and
// card count until the register has a full window of its own.
class TSimpleRekRuutu : public TRekRuutu {
 public:
  // Counts the register's cards through the registry session and shows the
  // window (owned by the application; the window owns the controller).
  TSimpleRekRuutu(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat, uint8_t AAvaaja);
  ~TSimpleRekRuutu() override;

  const QString& RekRuutuCaption() const { return FRekRuutuCaption; }
  const QByteArray& Avattavat() const { return FAvattavat; }
  uint8_t Avaaja() const { return FAvaaja; }
  int32_t KorttiLkm() const { return FKorttiLkm; }
  // The window's line: caption and card count.
  QString InfoText() const;

 private:
  QString FRekRuutuCaption;
  QByteArray FAvattavat;
  uint8_t FAvaaja = 0;
  int32_t FKorttiLkm = 0;
};

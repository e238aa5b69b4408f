// Menu builders of the timetabling windows: the group-naming submenu, the
// lists of naming choices and the column-header popup menu of a grid.
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Menus.h"
#include "platform/Object.h"

class TAction;
class TVakriKoulu;

// "Ryhmän nimenä...": the user's group-naming format (not sent to the
// server) and the school's "identifier first" flag (a change of field 14).
class TRyhmaNimiMenu : public TMenuItem {
 public:
  explicit TRyhmaNimiMenu(TComponent* AOwner = nullptr);
  ~TRyhmaNimiMenu() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  const TNotifyEvent& OnRyhmaNimiChange() const { return FOnRyhmaNimiChange; }
  void SetOnRyhmaNimiChange(TNotifyEvent Value) { FOnRyhmaNimiChange = std::move(Value); }

  void LuoValinnat(const QStringList& Valinnat);
  void PaivitaValinnat();
  void ValintaClick(TObject* Sender);
  void TunnusEteenClick(TObject* Sender);

  const std::vector<TMenuItem*>& RyhmaNimiMenut() const { return FRyhmaNimiMenut; }
  TMenuItem* RyhmaTunnusEteenMenu() const { return FRyhmaTunnusEteenMenu; }

 private:
  TVakriKoulu* FKoulu = nullptr;
  std::vector<TMenuItem*> FRyhmaNimiMenut;
  TMenuItem* FRyhmaTunnusEteenMenu = nullptr;
  TNotifyEvent FOnRyhmaNimiChange;
};

// The nine group-naming choices and the four class-naming choices, in
// format order (format = position + 1).
QStringList RyhmaNimiVaihtoehdot();
QStringList LuokkaNimiVaihtoehdot();
// A naming submenu for the school appended to Menu (after a separator when
// Menu has items); Menu, Action and OnChange may be unset.
TMenuItem* LisaaRyhmaNimiMenu(TVakriKoulu* Koulu, TMenuItem* Menu, TAction* Action, TNotifyEvent OnChange);
// The column-header popup menu (the caller owns it); items only for the
// handlers given; with a main menu, its "Näytä" menu gets the column
// chooser once.
TPopupMenu* LuoSarakeMenu(TNotifyEvent ValitseSarakkeet, TNotifyEvent PalautaLeveydet, TNotifyEvent Piilota,
                          TNotifyEvent Rajaa, TMainMenu* Paavalikko);

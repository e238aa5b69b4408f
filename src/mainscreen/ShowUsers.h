// The users connected to the registry server, refreshed every 10 seconds;
// an administrator can send a message to chosen users or disconnect them.
#pragma once

#include <QString>

#include "platform/Forms.h"
#include "platform/DateTime.h"

class TMenuItem;
class TNumListBox;
class TPopupMenu;
class TTimer;

class TUserListForm : public TForm {
 public:
  explicit TUserListForm(TComponent* AOwner = nullptr);
  ~TUserListForm() override;

  TNumListBox* UserList = nullptr;
  TTimer* UserListTimer = nullptr;
  TPopupMenu* KickPopup = nullptr;
  TMenuItem* RefreshList = nullptr;
  TMenuItem* SendMessage = nullptr;
  TMenuItem* KickUser = nullptr;

  bool MessagesAllowed() const { return FMessagesAllowed; }
  bool KickAllowed() const { return FKickAllowed; }

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void UserListClick(TObject* Sender);
  void UserListTimerTimer(TObject* Sender);
  void SendMessageClick(TObject* Sender);
  void KickUserClick(TObject* Sender);

  void PaivitaKayttajat();
  void TaytaKayttajaLista(const QString& Vastaus);

 private:
  bool FMessagesAllowed = false;
  bool FKickAllowed = false;
  QString FEdUserMd5;
};

// The idle time of a row: whole days with "d ", then "h:mm" when more
// than a minute is left; empty when LastActive is 0 or less than a
// minute has passed.
QString KayttajanTaukoTeksti(TDateTime Nyt, TDateTime LastActive);

// The one window; nullptr before the first use.
TUserListForm* UserListForm();
// Creates the window on first use, shows, restores and raises it, centred
// on the calling form.
void NaytaKayttajat(TCustomForm* Kutsuja);

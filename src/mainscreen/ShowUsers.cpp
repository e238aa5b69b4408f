/*
 * Shows the connected users in a list and lets the selected ones be sent a message or
 * disconnected. NaytaKayttajat builds the one window on first use, and showing it starts the timer
 * and makes the first fetch. Replies from HaeKayttajat, whether to a fetch or to a disconnect, end
 * in TaytaKayttajaLista, which compares a digest, reads the JSON and only then refills the rows. A
 * row carries the user's id, and the menu commands work on the ids of the selected rows. Closing
 * hides the window and stops the timer, so the same window is shown again next time.
 */
#include "mainscreen/ShowUsers.h"

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <vector>

#include "Utils/Digests.h"
#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "platform/Threads.h"
#include "platform/Timers.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Returned by reference, so that the destructor and NaytaKayttajat can set the pointer as well as
// read it.
TUserListForm*& ShowUsersIkkuna() {
  static TUserListForm* ikkuna = nullptr;
  return ikkuna;
}

// Counts every uncertain case as no right: no session, no rights object, or a lookup that throws.
// The menu commands then stay disabled and the error does not reach the window.
bool ShowUsersOikeus(int32_t Id) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !talk->Oikeudet()) return false;
  try {
    return talk->Oikeudet()->YleisetOikeusSallittu(Id);
  } catch (const Exception&) {
    return false;
  }
}

// ISO-8601 local time ("2026-12-14T21:05:33.120"); 0 when unreadable.
TDateTime ShowUsersAika(const QString& Teksti) {
  const QDateTime t = QDateTime::fromString(Teksti, Qt::ISODateWithMs);
  return t.isValid() ? QDateTimeToDateTime(t) : 0.0;
}

// One row as parsed, collected before the list is touched. A row with an empty Id is still shown,
// but the menu commands pass over it.
struct TShowUsersRivi {
  QString Teksti;
  int32_t Nro = 0;  // position in the server's list
  QString Id;
};

}  // namespace

QString KayttajanTaukoTeksti(TDateTime Nyt, TDateTime LastActive) {
  if (LastActive == 0.0) return QString();
  // The difference is in days: 2.5 gives "2d " with 0.5 left, so "2d 12:00", and 65 minutes give
  // "1:05". A LastActive later than Nyt makes d negative, which passes neither test and gives an
  // empty text.
  double d = Nyt - LastActive;
  QString s;
  if (d > 1) {
    const int64_t paivat = static_cast<int64_t>(d);
    s = QString::number(paivat) + QStringLiteral("d ");
    d -= static_cast<double>(paivat);
  }
  if (d > 1.0 / 1440) s += FormatDateTime(QStringLiteral("h:mm"), d);
  return s;
}

TUserListForm::TUserListForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("UserListForm"));
  SetCaption(QStringLiteral("Käyttäjät"));
  SetClientSize(420, 460);

  UserList = new TNumListBox(this);
  UserList->SetName(QStringLiteral("UserList"));
  UserList->SetBounds(8, 8, 404, 444);
  UserList->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  UserList->SetMultiSelect(true);
  UserList->SetParent(this);
  UserList->OnClick = [this](TObject* s) { UserListClick(s); };
  // The row's menu is for the row under the pointer: a right click on a row
  // not chosen chooses it alone first, so its commands are enabled.
  UserList->OnMouseDown = [this](TObject* s, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbRight) return;
    const int rivi = UserList->ItemAtPos(TPoint(X, Y), true);
    // A row that is already selected keeps the whole selection, so a command from the menu can
    // work on several users at once.
    if (rivi < 0 || UserList->Selected(rivi)) return;
    UserList->ClearSelection();
    UserList->SetItemIndex(rivi);
    UserList->SetSelected(rivi, true);
    UserListClick(s);
  };

  UserListTimer = new TTimer(this);
  // Created stopped: FormShow starts it and FormClose stops it, so a hidden window does not ask
  // the server for anything.
  UserListTimer->SetEnabled(false);
  UserListTimer->SetInterval(10000);
  UserListTimer->OnTimer = [this](TObject* s) { UserListTimerTimer(s); };

  KickPopup = new TPopupMenu(this);
  KickPopup->SetName(QStringLiteral("KickPopup"));
  RefreshList = new TMenuItem(KickPopup);
  RefreshList->SetName(QStringLiteral("RefreshList"));
  RefreshList->OnClick = [this](TObject* s) { UserListTimerTimer(s); };
  KickPopup->Items()->Add(RefreshList);
  SendMessage = new TMenuItem(KickPopup);
  SendMessage->SetName(QStringLiteral("SendMessage"));
  SendMessage->OnClick = [this](TObject* s) { SendMessageClick(s); };
  KickPopup->Items()->Add(SendMessage);
  auto* erotin = new TMenuItem(KickPopup);
  erotin->SetCaption(QStringLiteral("-"));
  KickPopup->Items()->Add(erotin);
  KickUser = new TMenuItem(KickPopup);
  KickUser->SetName(QStringLiteral("KickUser"));
  KickUser->OnClick = [this](TObject* s) { KickUserClick(s); };
  KickPopup->Items()->Add(KickUser);

  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  // The window has no button of its own: Esc closes it as the close box
  // does, also where the window manager draws none.
  SetKeyPreview(true);
  OnKeyDown = [this](TObject*, TVirtualKey& Key, TShiftState Shift) {
    if (Key != VK_ESCAPE || !Shift.Empty()) return;
    // The key is consumed before Close, which goes through FormClose like any other closing.
    Key = 0;
    Close();
  };
}

TUserListForm::~TUserListForm() {
  // Compared with this first, so that only the window held in the slot empties it. After that
  // NaytaKayttajat builds a new one.
  if (ShowUsersIkkuna() == this) ShowUsersIkkuna() = nullptr;
}

void TUserListForm::FormShow(TObject*) {
  UserListTimer->SetEnabled(true);
  UserList->SetPopupMenu(KickPopup);
  RefreshList->SetCaption(LocText(6958, QStringLiteral("Päivitä")));
  SendMessage->SetCaption(LocText(165, QStringLiteral("Lähetä viesti")));
  KickUser->SetCaption(LocText(6380, QStringLiteral("Katkaise yhteys")));
  SendMessage->SetEnabled(false);
  KickUser->SetEnabled(false);
  // The rights are read again at every showing, because the window outlives its closing and would
  // otherwise keep the answers of its first showing.
  FMessagesAllowed = ShowUsersOikeus(6);
  FKickAllowed = ShowUsersOikeus(8);
  PaivitaKayttajat();
}

void TUserListForm::FormClose(TObject*, TCloseAction& Action) {
  UserListTimer->SetEnabled(false);
  Action = caHide;
}

void TUserListForm::PaivitaKayttajat() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  QString vastaus;
  try {
    vastaus = talk->HaeKayttajat(QString());
  } catch (const Exception&) {
    // The next tick asks again.
    return;
  }
  TaytaKayttajaLista(vastaus);
}

void TUserListForm::TaytaKayttajaLista(const QString& Vastaus) {
  if (Vastaus.isEmpty()) return;
  // An unchanged reply ends here, so the selection and the scroll position survive a refresh that
  // brings nothing new.
  const QString md5 = Md5HexOfText(Vastaus);
  if (md5 == FEdUserMd5) return;

  // Read the whole reply first: a broken one leaves the list as it was.
  std::vector<TShowUsersRivi> rivit;
  try {
    const nlohmann::json j = nlohmann::json::parse(Vastaus.toStdString());
    // A missing "users" throws and is caught below, while a value that is not an array returns
    // here. Either way the old rows and the old digest stay.
    const nlohmann::json& users = j.at("users");
    if (!users.is_array()) return;
    TVuDerovuTalk* talk = SelkarTalk();
    const QString omaId = talk ? talk->ClientId() : QString();
    const TDateTime nyt = Now();
    auto teksti = [](const nlohmann::json& o, const char* avain) {
      const auto i = o.find(avain);
      return i != o.end() && i->is_string() ? QString::fromStdString(i->get<std::string>()) : QString();
    };
    int32_t nro = -1;
    for (const nlohmann::json& u : users) {
      // Counted before the type check, so a skipped element still uses up its number and Nro stays
      // the position in the server's list: with a broken element at 1, the rows get 0 and 2.
      ++nro;
      if (!u.is_object()) continue;
      const QString id = teksti(u, "id");
      const QString tauko = KayttajanTaukoTeksti(nyt, ShowUsersAika(teksti(u, "lastActive")));
      // The asterisk marks this program's own connection. An empty id is tested first, since
      // without a session omaId is empty too and would match it.
      const QString malli = !id.isEmpty() && id == omaId ? QStringLiteral("%s [%s]*  %s")
                                                          : QStringLiteral("%s [%s]  %s");
      rivit.push_back({Format(malli, {teksti(u, "name"), teksti(u, "IP"), tauko}), nro, id});
    }
  } catch (const std::exception&) {
    return;
  }

  // Stored only after the whole reply has been read. Stored earlier, a reply that failed to parse
  // would count as already shown when it came again.
  FEdUserMd5 = md5;
  const int ylin = UserList->TopIndex();
  UserList->SetEnabled(false);
  UserList->Clear();
  for (const TShowUsersRivi& r : rivit) UserList->AddItem(r.Teksti, r.Nro, r.Id);
  UserList->SetTopIndex(ylin);
  UserList->SetEnabled(true);
  SetCaption(Format(LocText(5697, QStringLiteral("Selkarin käyttäjät (%d)")), {UserList->Count()}));
}

void TUserListForm::UserListTimerTimer(TObject*) {
  // A pending choice is never swept away under the user.
  for (int i = 0; i < UserList->Count(); ++i)
    if (UserList->Selected(i)) return;
  PaivitaKayttajat();
}

void TUserListForm::UserListClick(TObject*) {
  if (!FMessagesAllowed && !FKickAllowed) return;
  bool tunnisteita = false;
  // One selected row with an id is enough, so the loop stops at the first. Each command then also
  // needs its own right.
  for (int i = 0; i < UserList->Count() && !tunnisteita; ++i)
    if (UserList->Selected(i) && !UserList->GetTunniste(i)->StrTunniste.isEmpty()) tunnisteita = true;
  KickUser->SetEnabled(tunnisteita && FKickAllowed);
  SendMessage->SetEnabled(tunnisteita && FMessagesAllowed);
}

void TUserListForm::SendMessageClick(TObject*) {
  QString viesti;
  if (!AskText(LocText(5729, QStringLiteral("Lähetettävä viesti")), viesti, this)) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  // The selection is read after the dialog has closed. A timer tick in between leaves a list with
  // a selected row alone, so these are still the rows the user chose.
  for (int i = 0; i < UserList->Count(); ++i) {
    if (!UserList->Selected(i)) continue;
    const QString id = UserList->GetTunniste(i)->StrTunniste;
    if (id.isEmpty()) continue;
    try {
      talk->LahetaViesti(viesti, id);
    } catch (const Exception&) {
      // Not reported; the others still get theirs.
    }
  }
}

void TUserListForm::KickUserClick(TObject*) {
  TCursorScope tiimalasi;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  QString viimeinen;
  for (int i = 0; i < UserList->Count(); ++i) {
    if (!UserList->Selected(i)) continue;
    const QString id = UserList->GetTunniste(i)->StrTunniste;
    if (id.isEmpty()) continue;
    try {
      // Asking with an id disconnects that user and returns a user list. Only the last reply is
      // kept, and a failure of the last request clears it, which leads to a fresh fetch below.
      viimeinen = talk->HaeKayttajat(id);
    } catch (const Exception&) {
      viimeinen.clear();
    }
  }
  // The server needs a moment to drop the clients.
  Sleep(500);
  if (!viimeinen.isEmpty())
    TaytaKayttajaLista(viimeinen);
  else
    PaivitaKayttajat();
}

TUserListForm* UserListForm() { return ShowUsersIkkuna(); }

void NaytaKayttajat(TCustomForm* Kutsuja) {
  TUserListForm*& f = ShowUsersIkkuna();
  if (!f) f = new TUserListForm(Application);
  // Showing runs FormShow, which fetches the list. A window already open is only restored and
  // raised.
  if (!f->Visible()) f->Show();
  if (f->WindowState() == wsMinimized) f->SetWindowState(wsNormal);
  f->BringToFront();
  CenterForm(f, Kutsuja);
}

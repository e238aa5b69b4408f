/*
 * Builds the naming submenu and the column-header popup of the timetabling windows and carries out
 * the submenu's clicks. LisaaRyhmaNimiMenu fills a TRyhmaNimiMenu from RyhmaNimiVaihtoehdot; a
 * choice keeps its format number in its Tag, which ValintaClick hands to the user object.
 * PaivitaValinnat goes the other way, from the stored format to the checked item. The column popup
 * shares no state with this and uses Tag 100 to recognise a chooser already placed in the main
 * menu.
 */
#include "vakri/views/VakriMenuUtils.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/ActnList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"

TRyhmaNimiMenu::TRyhmaNimiMenu(TComponent* AOwner) : TMenuItem(AOwner) {
  SetCaption(LocText(2815, QStringLiteral("Ryhmän nimenä...")));
  // The checks are set when this item is clicked, not when it is built, so a format changed in the
  // meantime is picked up.
  OnClick = [this](TObject*) { PaivitaValinnat(); };
}

TRyhmaNimiMenu::~TRyhmaNimiMenu() = default;

// Meant to run once per menu: another call would append a further set of items, while
// FRyhmaNimiMenut would follow only the new ones.
void TRyhmaNimiMenu::LuoValinnat(const QStringList& Valinnat) {
  FRyhmaNimiMenut.assign(static_cast<size_t>(Valinnat.size()), nullptr);
  for (int i = 0; i < Valinnat.size(); ++i) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Valinnat[i]);
    // Formats count from 1 and positions from 0: the fourth choice, i = 3, gets Tag 4.
    m->SetTag(i + 1);
    m->SetRadioItem(true);
    m->OnClick = [this](TObject* Sender) { ValintaClick(Sender); };
    Add(m);
    FRyhmaNimiMenut[static_cast<size_t>(i)] = m;
  }
  auto* viiva = new TMenuItem(this);
  viiva->SetCaption(QStringLiteral("-"));
  Add(viiva);
  FRyhmaTunnusEteenMenu = new TMenuItem(this);
  FRyhmaTunnusEteenMenu->SetCaption(LocText(8604, QStringLiteral("Ryhmätunnus kurssin nimen edessä")));
  FRyhmaTunnusEteenMenu->SetAutoCheck(true);
  FRyhmaTunnusEteenMenu->OnClick = [this](TObject* Sender) { TunnusEteenClick(Sender); };
  Add(FRyhmaTunnusEteenMenu);
}

// Serves two kinds of sender: an action moves the user on from the current format, while a menu
// item sets the format in its Tag. Without a user nothing happens, and the change handler is not
// called either.
void TRyhmaNimiMenu::ValintaClick(TObject* Sender) {
  TVakriUser* user = VakriUser();
  if (!user) return;
  if (dynamic_cast<TBasicAction*>(Sender))
    user->IncRyhmaFormat();
  else if (auto* m = dynamic_cast<TMenuItem*>(Sender))
    user->SetUserRyhmaFormat(static_cast<uint8_t>(m->Tag()));
  if (FOnRyhmaNimiChange) FOnRyhmaNimiChange(this);
  VakriUpdateNow();
}

// The user's own format wins over the school's; the school's counts only when there is no user.
// Format 4 checks index 3, and a format outside the list, such as 0 (index -1), falls back to the
// first choice.
void TRyhmaNimiMenu::PaivitaValinnat() {
  int indeksi;
  if (VakriUser())
    indeksi = VakriUser()->UserRyhmaFormat() - 1;
  else
    indeksi = FKoulu ? FKoulu->RyhmaNimiFormat() - 1 : 0;
  if (indeksi >= 0 && indeksi < static_cast<int>(FRyhmaNimiMenut.size()))
    FRyhmaNimiMenut[static_cast<size_t>(indeksi)]->SetChecked(true);
  else if (!FRyhmaNimiMenut.empty())
    FRyhmaNimiMenut[0]->SetChecked(true);
  // The item is null until LuoValinnat has run; without a school it is shown unchecked.
  if (FRyhmaTunnusEteenMenu) FRyhmaTunnusEteenMenu->SetChecked(FKoulu && FKoulu->RyhmatunnusEteen());
}

void TRyhmaNimiMenu::TunnusEteenClick(TObject* /*Sender*/) {
  if (!FKoulu) return;
  TVakriMuutos m;
  m.SetMuutosIdx(FKoulu->Idx());
  // Checked is read as the new state, so the item's auto-check must have switched it before this
  // handler runs. Off is sent as an empty text, not as "0".
  m.AddMuutosText(14, FRyhmaTunnusEteenMenu->Checked() ? QStringLiteral("1") : QString());
  if (m.MuutosBuf().isEmpty()) return;
  if (TVakriKoulutManagerClient* talk = VakriTalk()) talk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf());
  if (FOnRyhmaNimiChange) FOnRyhmaNimiChange(this);
  VakriUpdateNow();
}

// The order is part of the format: putting a choice in the middle would give later ones new
// numbers and change what already stored formats mean.
QStringList RyhmaNimiVaihtoehdot() {
  QStringList l;
  l << (LocText(221, QStringLiteral("Kurssin lyhenne")));
  l << (LocText(44, QStringLiteral("Kurssin nimi")));
  l << (LocText(3529, QStringLiteral("Kurssin koodi")));
  l << (LocText(2814, QStringLiteral("Kurssin lyhenne + nimi")));
  l << (LocText(6513, QStringLiteral("Kurssin koodi + nimi")));
  l << (LocText(6514, QStringLiteral("Kurssin koodi + lyhenne")));
  l << (LocText(8393, QStringLiteral("Kurssin koodi + lyhenne + nimi")));
  l << (LocText(8886, QStringLiteral("Kurssin nimi + lyhenne")));
  l << (LocText(8887, QStringLiteral("Kurssin nimi + koodi")));
  return l;
}

// Positions carry meaning here too: "Luokan koulu + lyhenne" is third, so its format is 3.
QStringList LuokkaNimiVaihtoehdot() {
  QStringList l;
  l << (LocText(3581, QStringLiteral("Luokan lyhenne")));
  l << (LocText(6515, QStringLiteral("Luokan lyhenne + selite")));
  l << (LocText(6516, QStringLiteral("Luokan koulu + lyhenne")));
  l << (LocText(6517, QStringLiteral("Luokan koulu + lyhenne + selite")));
  return l;
}

// The submenu is made without an owner. When Menu is null it is not attached anywhere, and the
// returned pointer is the caller's way to place or free it.
TMenuItem* LisaaRyhmaNimiMenu(TVakriKoulu* Koulu, TMenuItem* Menu, TAction* Action, TNotifyEvent OnChange) {
  const QStringList valinnat = RyhmaNimiVaihtoehdot();
  auto* menu = new TRyhmaNimiMenu(nullptr);
  menu->SetKoulu(Koulu);
  menu->LuoValinnat(valinnat);
  // The action keeps a plain pointer to the submenu, so the submenu must live as long as the
  // action can be executed.
  if (Action) Action->OnExecute = [menu](TObject* Sender) { menu->ValintaClick(Sender); };
  if (OnChange) menu->SetOnRyhmaNimiChange(std::move(OnChange));
  if (Menu) {
    if (Menu->Count() > 0) {
      auto* viiva = new TMenuItem(Menu);
      viiva->SetCaption(QStringLiteral("-"));
      Menu->Add(viiva);
    }
    Menu->Add(menu);
  }
  return menu;
}

namespace vakrimenuutils {

TMenuItem* Kohta(TComponent* Omistaja, const QString& Otsikko, TNotifyEvent OnClick, int Tag) {
  auto* m = new TMenuItem(Omistaja);
  m->SetCaption(Otsikko);
  m->OnClick = std::move(OnClick);
  m->SetTag(Tag);
  return m;
}

}  // namespace vakrimenuutils

TPopupMenu* LuoSarakeMenu(TNotifyEvent ValitseSarakkeet, TNotifyEvent PalautaLeveydet, TNotifyEvent Piilota,
                          TNotifyEvent Rajaa, TMainMenu* Paavalikko) {
  auto* popup = new TPopupMenu(nullptr);
  TMenuItem* juuri = popup->Items();
  const auto viiva = [&] { juuri->Add(vakrimenuutils::Kohta(popup, QStringLiteral("-"), nullptr, 0)); };
  if (Rajaa)
    juuri->Add(vakrimenuutils::Kohta(popup, LocText(8888, QStringLiteral("Rajaa sarakkeen sisällön mukaan")) + QStringLiteral("..."),
                     Rajaa, 101));
  viiva();
  if (PalautaLeveydet)
    juuri->Add(vakrimenuutils::Kohta(popup, LocText(8298, QStringLiteral("Palauta oletussarakeleveydet")), PalautaLeveydet, 102));
  viiva();
  if (ValitseSarakkeet) {
    const QString otsikko = LocText(192, QStringLiteral("Valitse näkyvät sarakkeet")) + QStringLiteral("...");
    // The handler is passed as a copy because the main menu's item below needs it again.
    juuri->Add(vakrimenuutils::Kohta(popup, otsikko, ValitseSarakkeet, 100));
    if (Paavalikko) {
      const QString nayta = LocText(18, QStringLiteral("Näytä"));
      TMenuItem* naytaMenu = nullptr;
      TMenuItem* paa = Paavalikko->Items();
      // Captions are compared without their hotkey marks, against the text in the current
      // language; the first match ends the search.
      for (int i = 0; i < paa->Count() && !naytaMenu; ++i)
        if (StripHotkey(paa->Items(i)->Caption()) == nayta) naytaMenu = paa->Items(i);
      if (!naytaMenu) {
        naytaMenu = new TMenuItem(popup);
        naytaMenu->SetCaption(nayta);
        paa->Add(naytaMenu);
      }
      // Only the last item is tested. A menu of three items grows to five, separator and chooser,
      // and the next call finds Tag 100 at the end and adds nothing. The chooser must therefore
      // stay last.
      if (naytaMenu->Count() == 0 || naytaMenu->Items(naytaMenu->Count() - 1)->Tag() != 100) {
        if (naytaMenu->Count() > 0) naytaMenu->Add(vakrimenuutils::Kohta(popup, QStringLiteral("-"), nullptr, 0));
        naytaMenu->Add(vakrimenuutils::Kohta(popup, otsikko, ValitseSarakkeet, 100));
      }
    }
  }
  viiva();
  if (Piilota) juuri->Add(vakrimenuutils::Kohta(popup, LocText(191, QStringLiteral("Piilota")), Piilota, 104));
  return popup;
}

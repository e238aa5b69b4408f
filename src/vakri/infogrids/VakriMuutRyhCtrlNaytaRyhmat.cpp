/*
 * Fills two display grids: groups to choose from, and the students of one group or course. The
 * student grid's own commands change nothing here; each item carries a tag and goes through
 * MenuClick to the owner's OnMenuClick. Which items show depends on whether FOlio is a TRyhma and
 * on the selection, and the move targets come from the list last given to SetMenuRyhmat.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaRyhmat.h"

#include "Utils/Locale.h"
#include "platform/Menus.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"

// ---- groups

TNaytaRyhmaTiedotCtrl::TNaytaRyhmaTiedotCtrl(TComponent* AOwner) : TNaytaTiedotCtrl(AOwner) {
  // A tick changes the group's checked state on the server, as in the
  // editable grids.
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  CreateMenus();
  SetKuvaus(LocText(6827, QStringLiteral("Ryhmät")));
}

void TNaytaRyhmaTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  // Cleared first, so the name column stays null if column 700 is not added below.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // The editable group grid's choice decides which of these show.
  if (TRyhSarake* s = LisaaSarake(new TCaptionSarake, 700, LocText(6979, QStringLiteral("Ryhmä")), 50))
    SetNimiSarake(s);
  LisaaSarake(new TKurssiKoodiSarake, 714, LocText(3488, QStringLiteral("Kurssikoodi")), 50);
  LisaaSarake(new TRyhmaLkSarake, 703, LocText(15, QStringLiteral("Luokat")), 70);
  LisaaSarake(new TRyhmaOppLkmSarake, 704, LocText(91, QStringLiteral("Opiskelijoita")), 50);
  NaytaValitseSarake();
}

// ---- the students of a group

TNaytaRyhmanOppTiedotCtrl::TNaytaRyhmanOppTiedotCtrl(TComponent* AOwner)
    : TNaytaOppTiedotCtrl(AOwner), FMenuRyhmat(std::make_unique<TSafeTList>()) {
  NaytaVvtSarakkeet = false;
  SetSelkarHakuEnabled(false);
  // The base made its own menus while it was being built.
  LuoRyhmanMenut();
}

TNaytaRyhmanOppTiedotCtrl::~TNaytaRyhmanOppTiedotCtrl() = default;

// Reached only by calls made after the base is built: in the base constructor, virtual dispatch
// stops at the base's own version. Hence the shared LuoRyhmanMenut.
void TNaytaRyhmanOppTiedotCtrl::CreateMenus() {
  TNaytaOppTiedotCtrl::CreateMenus();
  LuoRyhmanMenut();
}

void TNaytaRyhmanOppTiedotCtrl::LuoRyhmanMenut() {
  auto klikki = [this](TObject* Sender) { MenuClick(Sender); };
  FPoistaKurMenu = UusiMenu(LocText(3464, QStringLiteral("Tyhjennä kurssivalinnat")), klikki);
  FPoistaKurMenu->SetTag(-1);
  FPoistaRyhMenu = UusiMenu(LocText(3451, QStringLiteral("Poista ryhmävalinta")), klikki);
  FPoistaRyhMenu->SetTag(0);
  UusiViiva();
  // No handler: this item is only the parent of the submenu that MenuPopup fills.
  FRyhmatMenu = UusiMenu(LocText(3450, QStringLiteral("Siirrä toiseen ryhmään")), nullptr);
}

void TNaytaRyhmanOppTiedotCtrl::MenuClick(TObject* Sender) {
  if (OnMenuClick) OnMenuClick(Sender);
}

void TNaytaRyhmanOppTiedotCtrl::SetMenuRyhmat(const TSafeTList* Lista) {
  // A null Lista just leaves the list empty.
  FMenuRyhmat->Clear();
  for (int i = 0; Lista && i < Lista->Count(); ++i) FMenuRyhmat->Add(Lista->Items(i));
}

TRyhma* TNaytaRyhmanOppTiedotCtrl::AktiivinenRyhma() { return dynamic_cast<TRyhma*>(FOlio.get()); }

int TNaytaRyhmanOppTiedotCtrl::GetSelkarValinnanJakso(TObject* Olio) {
  auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
  if (!o) return 0;
  // The student's Idx is matched against Numero, and the period is parsed from Nimi. No match and
  // non-numeric text both give 0.
  for (const TPikaHakuOsuma& h : FSelkarValinnanJakso)
    if (h.Numero == static_cast<int32_t>(o->Idx())) return h.Nimi.toInt();
  return 0;
}

void TNaytaRyhmanOppTiedotCtrl::MenuPopup(TObject* Sender) {
  TNaytaOppTiedotCtrl::MenuPopup(Sender);
  auto* ryhma = dynamic_cast<TRyhma*>(FOlio.get());
  const bool valittuja = ValitutOliot()->Count() > 0;
  if (FPoistaKurMenu) FPoistaKurMenu->SetVisible(!ryhma && valittuja);
  if (FPoistaRyhMenu) FPoistaRyhMenu->SetVisible(ryhma && valittuja);
  if (!FRyhmatMenu) return;
  FRyhmatMenu->SetVisible(ryhma && valittuja);
  if (!ryhma) return;
  // Emptied before refilling, or the targets of earlier popups would pile up.
  FRyhmatMenu->Clear();
  for (int i = 0; i < FMenuRyhmat->Count(); ++i) {
    auto* g = static_cast<TRyhma*>(FMenuRyhmat->Items(i));
    auto* m = new TMenuItem(FRyhmatMenu);
    const QString luokat = g->LkCaption();
    m->SetCaption(luokat.isEmpty() ? g->Caption() : g->Caption() + QStringLiteral(" (") + luokat + QStringLiteral(")"));
    // Shifted by one because 0 and -1 are taken: the group at i = 2 gets tag 3. The current group
    // is disabled rather than left out, so tags keep matching list positions.
    m->SetTag(i + 1);
    m->SetEnabled(g != ryhma);
    m->OnClick = [this](TObject* S) { MenuClick(S); };
    FRyhmatMenu->Add(m);
  }
}

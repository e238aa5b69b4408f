// The placement window's commands on placed lessons from the grid's popup
// menu (item states, show-timetable submenus, delete, mass operations,
// properties), the students window that follows the chosen lesson, the
// display toggles, the lower panel and the colour commands.
#include <QByteArray>
#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/MiniForm.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/placement/VakriValitsePalkitDlg.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriVariForm.h"
#include "vakri/views/VakriVarit.h"

namespace sijpopup {

// The chains of a grid selection (GetValitutSijOliot with chains).
std::vector<TPalkkiKetju*> Ketjut(const TSafeTList* Lista) {
  std::vector<TPalkkiKetju*> v;
  // A null list gives an empty vector and null entries are dropped, so callers can use each
  // returned chain without testing it.
  for (int i = 0; Lista && i < Lista->Count(); ++i)
    if (auto* k = static_cast<TPalkkiKetju*>(Lista->Items(i))) v.push_back(k);
  return v;
}

// The comparison is by period pointer. A missing bar or a missing period gives false, so a chain
// with no placed bar counts as not being on the chosen period.
bool JaksollaPalkki(const TPalkki* P, const TJakso* Jakso) { return P && Jakso && P->Jakso() == Jakso; }

// The rows of a list grid that are bars.
void PalkkiRivit(const TSafeTList* Rivit, TSafeTList& Palkit) {
  for (int i = 0; Rivit && i < Rivit->Count(); ++i) {
    auto* o = static_cast<TObject*>(Rivit->Items(i));
    TPalkki* p = dynamic_cast<TPalkki*>(o);
    // A row that is not itself a bar may stand for a chain. The chain's placed bar is taken first
    // and its original bar only when nothing is placed; a row that is neither adds nothing.
    if (!p)
      if (TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(o)) p = k->SijPalkki() ? k->SijPalkki() : k->OrigPalkki();
    // Two rows can lead to the same bar, for instance the bar itself and its chain. It is added
    // once, so the result may be shorter than the list of rows.
    if (p && Palkit.IndexOf(VakriItem(p)) < 0) Palkit.Add(VakriItem(p));
  }
}

}  // namespace sijpopup

// ---- binding

TMenuItem* TSijForm::PopupItem(const char* Nimi) const {
  // Gives null both when no component has the name and when the component found is not a menu
  // item.
  return dynamic_cast<TMenuItem*>(FindComponent(QString::fromLatin1(Nimi)));
}

void TSijForm::SidoPopupKomennot() {
  // Binds one handler by the item's component name and enables the item. A name not found in the
  // menu is passed over, so the remaining bindings still take place. The stored handler keeps a
  // bare pointer to this form.
  auto sido = [this](const char* Nimi, void (TSijForm::*Kasittelija)(TObject*)) {
    TMenuItem* m = PopupItem(Nimi);
    if (!m) return;
    // Having an OnClick also decides visibility later: PaivitaPopupValikko keeps an item hidden if
    // it has neither a command nor a submenu.
    m->OnClick = [this, Kasittelija](TObject* S) { (this->*Kasittelija)(S); };
    m->SetEnabled(true);
  };
  sido("PopupPoista", &TSijForm::PopupPoistaClick);
  sido("PopupOminaisuudet", &TSijForm::PopupSijOminaisuudetClick);
  sido("PopupOppilaat", &TSijForm::PopupOppilaatClick);
  sido("PopupKoulunOppilaat", &TSijForm::PopupKoulunOppilaatClick);
  sido("Mahdollisuudet", &TSijForm::MahdollisuudetClick);
  sido("MahdollisuudetTop", &TSijForm::MahdollisuudetTopClick);
  sido("MahdollisuudetVainValittu", &TSijForm::MahdollisuudetVainValittuClick);
  sido("SijMahdollisuudet", &TSijForm::SijMahdollisuudetClick);
  sido("Tayttoaste", &TSijForm::TayttoasteClick);
  sido("NaytaPaallekkaisyydet", &TSijForm::NaytaPaallekkaisyydetClick);
  sido("PiilotaTuntikaavio", &TSijForm::PiilotaTuntikaavioClick);
  sido("NaytaAlaPaneeli", &TSijForm::ShowHidePalkkiListaClick);
  sido("MenuResVari", &TSijForm::MenuResVariClick);
  sido("VaritMenu", &TSijForm::VaritMenuClick);
}

// An open students window follows the grid.
void TSijForm::SijoitteluAfterMouseDown(TObject*) { PopupOppilaatClick(nullptr); }

// Handlers already set on the grid and the lists are copied and called from inside the new ones.
// Run this once for each grid: a second run would wrap the wrappers and refresh the students
// window twice for one click.
void TSijForm::SidoPopupTapahtumat() {
  if (FSijoittelu) {
    FSijoittelu->OnAvaaEditori = [this](TObject* S) { PopupSijOminaisuudetClick(S); };
    FSijoittelu->OnDblClick = [this](TObject* S) { SijoitteluDblClick(S); };
    // Delete in the grid deletes as the popup item does, whatever the
    // modifiers.
    auto nappain = FSijoittelu->OnKeyDown;
    // The key is set to zero before the delete command runs and the earlier handler is not called,
    // so Delete has one meaning here. Other keys go on to the earlier handler, if there was one.
    FSijoittelu->OnKeyDown = [this, nappain](TObject* S, TVirtualKey& Key, TShiftState Shift) {
      if (Key == VK_DELETE) {
        Key = 0;
        PopupPoistaClick(S);
        return;
      }
      if (nappain) nappain(S, Key, Shift);
    };
    TNotifyEvent jalkeen = FSijoittelu->OnAfterMouseDown;
    // The earlier handler runs first, so the students window is refreshed from the state the grid
    // has after it.
    FSijoittelu->OnAfterMouseDown = [this, jalkeen](TObject* S) {
      if (jalkeen) jalkeen(S);
      SijoitteluAfterMouseDown(S);
    };
  }
  // Both lists get the same handlers, and a list that does not exist is skipped. The handlers find
  // out from the current tab which of the two lists is meant.
  for (TCustomPalkkiLista* l : {FPalkkiLista, static_cast<TCustomPalkkiLista*>(FTyhjatResLista)}) {
    if (!l) continue;
    TNotifyEvent valinta = l->OnSelect;
    // A sender that is not a menu item makes PopupListaOppilaatClick refresh a visible students
    // window without opening a new one, so moving through the rows does not bring up windows.
    l->OnSelect = [this, valinta](TObject* S) {
      if (valinta) valinta(S);
      PopupListaOppilaatClick(S);
    };
    l->OnOminaisuudetClick = [this](TObject* S) { PopupOminaisuudetClick(S); };
    l->OnAvaaNaytaOppilaatClick = [this](TObject* S) { PopupListaOppilaatClick(S); };
    l->OnAvaaLukkariClick = [this](TObject* S) { AvaaLukkariClick(S); };
  }
  // Kept as the height that ShowHidePalkkiListaClick gives back to the panel, until hiding the
  // panel records a newer one.
  FSijTabHeight = AlaPanel->Height();
}

// ---- preparing the popup

void TSijForm::TaytaNaytaLukkariMenut() {
  TMenuItem* ope = PopupItem("PopupOpettaja");
  TMenuItem* hne = PopupItem("PopupHuone");
  TMenuItem* lk = PopupItem("PopupLuokka");
  // The three menus are first brought back to empty, hidden and without a command. The early
  // return below then leaves no entries from a chain that was under the mouse earlier.
  for (TMenuItem* m : {ope, hne, lk}) {
    m->Clear();
    m->SetVisible(false);
    m->OnClick = nullptr;
    m->SetTag(0);
  }
  TPalkkiKetju* k = FSijoittelu ? FSijoittelu->MousePosSijoitus() : nullptr;
  TVakriBaseClass* naytettava = FSijoittelu ? FSijoittelu->Naytettava() : nullptr;
  // With no chain under the mouse, a chain of another school or nothing shown in the grid, the
  // three submenus stay hidden.
  if (!k || k->IsToisenKoulunKetju() || !naytettava) return;
  const uint8_t tyyppi = naytettava->Tyyppi();
  auto alkio = [this](TMenuItem* Menu, const QString& Caption, TVakriBaseClass* Olio) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Caption);
    // The popup is not modal and pushed changes go on arriving: keep the
    // object's index, not the object.
    m->SetTag(static_cast<intptr_t>(Olio->Idx()));
    m->OnClick = [this](TObject* S) { AvaaLukkariClick(S); };
    Menu->Add(m);
  };
  // The type now shown in the grid gets no submenu of its own: while a class timetable is open,
  // only teachers and rooms are offered. The same test guards the two other types below.
  if (tyyppi != vakrityyppi::Luokka) {
    std::vector<TVakriBaseClass*> luokat;
    for (int i = 0; i < k->Count(); ++i) {
      // The list is owned here and freed on each round, while the objects in it are gathered for
      // later use. A class that takes part in several pieces of the chain is gathered once.
      std::unique_ptr<TSafeTList> l = k->Pala(i)->LkList(true);
      for (int j = 0; l && j < l->Count(); ++j) {
        TVakriBaseClass* o = VakriOlio(l->Items(j));
        if (o && std::find(luokat.begin(), luokat.end(), o) == luokat.end()) luokat.push_back(o);
      }
    }
    TVakriKoulu* koulu = FKoulu;
    // The school's own caption comparison gives the order; without a school the plain captions are
    // compared.
    std::stable_sort(luokat.begin(), luokat.end(), [koulu](TVakriBaseClass* a, TVakriBaseClass* b) {
      return koulu ? koulu->CompareCaption(a, b) < 0 : a->Caption() < b->Caption();
    });
    for (TVakriBaseClass* o : luokat) alkio(lk, o->LongCaption(), o);
  }
  // Entries are made per piece and carry the piece's caption, so they are not merged as classes
  // are. A teacher of two pieces in the chain appears twice, once under each piece, and the
  // submenu then stays a submenu.
  auto resurssit = [&](TMenuItem* Menu, uint8_t Tyyppi) {
    for (int i = 0; i < k->Count(); ++i) {
      TPalkki* pala = k->Pala(i);
      TSafeTList* l = pala->MuutResurssit();
      for (int j = 0; l && j < l->Count(); ++j) {
        TVakriBaseClass* o = VakriOlio(l->Items(j));
        if (o && o->Tyyppi() == Tyyppi) alkio(Menu, pala->SingleCaption() + QStringLiteral(": ") + o->LongCaption(), o);
      }
    }
  };
  if (tyyppi != vakrityyppi::Opettaja) resurssit(ope, vakrityyppi::Opettaja);
  if (tyyppi != vakrityyppi::Huone) resurssit(hne, vakrityyppi::Huone);
  for (TMenuItem* m : {ope, hne, lk}) {
    // A menu is shown only if it got entries. With two or more of them the parent has no command
    // and just opens its submenu; with exactly one, the parent takes over that entry's tag and
    // command. The tag must be copied before Clear removes the entry.
    m->SetVisible(m->Count() > 0);
    if (m->Count() != 1) continue;
    // One choice: the item is the command itself.
    m->SetTag(m->Items(0)->Tag());
    m->OnClick = [this](TObject* S) { AvaaLukkariClick(S); };
    m->Clear();
  }
}

// Works from the sender's tag alone, so submenu entries and a parent that took over its single
// entry can share it. A sender that is not a menu item, or an index no longer found, does nothing.
void TSijForm::AvaaLukkariClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // The object is found again: it may have gone while the menu was open.
  TVakriBaseClass* olio = m && FKoulu ? FKoulu->FindOlio(static_cast<uint32_t>(m->Tag()), 0) : nullptr;
  if (!olio) return;
  TForm* ikkuna = this;
  AvaaSijoittelu(ikkuna, FKoulu, SelectedJakso(), olio, nullptr, false);
}

// Works out the state of the popup items from the grid's selection, the chosen period and the
// user's rights. The delete, properties and double-click commands call it too and then read
// Enabled, so a condition changed here also changes what the Delete key and a double click may do.
void TSijForm::PaivitaPopupValikko() {
  TMenuItem* juuri = LukkariPopup->Items();
  TJakso* jakso = SelectedJakso();
  TVakriBaseClass* naytettava = FSijoittelu ? FSijoittelu->Naytettava() : nullptr;
  // Without a period or a shown object nothing below could be judged, so the top-level items are
  // disabled and their visibility is left as it was.
  if (!jakso || !naytettava) {
    for (int i = 0; i < juuri->Count(); ++i) juuri->Items(i)->SetEnabled(false);
    return;
  }
  std::unique_ptr<TSafeTList> valitut = FSijoittelu->GetValitutSijOliot(true);
  const std::vector<TPalkkiKetju*> s = sijpopup::Ketjut(valitut.get());
  const int n = static_cast<int>(s.size());
  TPalkkiKetju* f = n > 0 ? s.front() : nullptr;
  TPalkkiKetju* hiiri = FSijoittelu->MousePosSijoitus();
  const bool vieras = hiiri && hiiri->IsToisenKoulunKetju();
  const bool oma = FSijoittelu->KayttajanOma;
  // The condition gets the chain's placed bar, which may be null, so it must test for that. An
  // empty selection gives true; this is why the commands relying on it also require n above zero
  // or a pressed chain.
  auto kaikki = [&s](auto Ehto) {
    for (TPalkkiKetju* k : s)
      if (!Ehto(k->SijPalkki())) return false;
    return true;
  };
  const bool jaksolla = kaikki([jakso](TPalkki* p) { return sijpopup::JaksollaPalkki(p, jakso); });
  // One unlocked bar on the period is enough. With three chosen bars of which one is locked,
  // delete stays available and PopupPoistaClick leaves out the locked one and reports it.
  bool poistettavia = false;
  for (TPalkkiKetju* k : s)
    if (sijpopup::JaksollaPalkki(k->SijPalkki(), jakso) && !k->SijPalkki()->Lukittu()) poistettavia = true;
  // True when each chosen chain has an unlocked placed bar and neighbouring bars do not belong to
  // different period systems. The comparison is skipped while the previous system is null. With
  // Tarjottimet false, bars that lie in a tray are refused as well.
  auto siirrettava = [&](bool Tarjottimet) {
    TJaksoJarj* jj = nullptr;
    for (TPalkkiKetju* k : s) {
      TPalkki* p = k->SijPalkki();
      if (!p || p->Lukittu() || (!Tarjottimet && p->FirstTarjotinPalkinPalkki())) return false;
      TJaksoJarj* oma = p->Jakso() ? p->Jakso()->JaksoJarj() : nullptr;
      if (jj && oma != jj) return false;
      jj = oma;
    }
    return true;
  };
  const bool kayttajan = kaikki([](TPalkki* p) { return p && p->IsUserMade(QStringLiteral("###")); });
  bool samaAika = false;
  // Merging takes exactly two chains. Both must have a placed bar, agree on IsMuutaTyota, have
  // equal Vvt values and be placed at the same time.
  if (n == 2) {
    TPalkki* a = s[0]->SijPalkki();
    TPalkki* b = s[1]->SijPalkki();
    samaAika = a && b && a->IsMuutaTyota() == b->IsMuutaTyota() && MurtoEquals(a->Vvt(), b->Vvt()) &&
               a->SamaSijoitusAika(b, b->Paivat);
  }
  // A single chain trivially agrees with itself and an empty selection does not qualify. For more,
  // comparing each with the one before is enough, as equality carries along the row: if the first
  // equals the second and the second the third, all three are equal. A missing bar or group gives
  // false.
  bool samatOpp = n == 1;
  if (n > 1) {
    samatOpp = true;
    for (int i = 1; i < n && samatOpp; ++i) {
      TPalkki* a = s[i - 1]->SijPalkki();
      TPalkki* b = s[i]->SijPalkki();
      samatOpp = a && b && a->Ryhma() && b->Ryhma() && a->Ryhma()->OppBuf() == b->Ryhma()->OppBuf();
    }
  }
  // These two differ only in whether the bar lies in a tray. A selection that mixes both kinds
  // satisfies neither, so the commands into a tray and out of a tray are then both disabled.
  const bool tavallinen =
      kaikki([](TPalkki* p) { return p && !p->Lukittu() && !p->IsVaraus() && !p->FirstTarjotinPalkinPalkki(); });
  const bool tarjottimessa =
      kaikki([](TPalkki* p) { return p && !p->Lukittu() && !p->IsVaraus() && p->FirstTarjotinPalkinPalkki(); });
  // The search ends at the first tray on the chosen period. If there is none, both tray commands
  // are hidden, not just disabled.
  bool tarjotinJaksolla = false;
  for (int i = 0; FKoulu->Tarjottimet() && i < FKoulu->Tarjottimet()->Count() && !tarjotinJaksolla; ++i)
    tarjotinJaksolla = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), i)->Jakso() == jakso;
  // Properties can be opened for differing placements while the question about them is still to be
  // asked, since PopupSijOminaisuudetClick asks it after this check. Once it has been asked,
  // differing placements pass only if editing is not limited to identical ones.
  const bool identtinen = FHuomautaIfNotIdentical || !TSijCtrl::MuokkaaVainIdenttisia || FSijoittelu->IdenticalValinnat();
  const bool r13 = Sallittu(13), r18 = Sallittu(18), r19 = Sallittu(19), r30 = Sallittu(30);

  auto aseta = [this](const char* Nimi, bool Enabled) {
    if (TMenuItem* m = PopupItem(Nimi)) m->SetEnabled(Enabled);
  };
  // Items without a command (and without a submenu) stay out of the menu.
  auto nakyy = [this](const char* Nimi, bool Visible) {
    if (TMenuItem* m = PopupItem(Nimi)) m->SetVisible(Visible && (m->OnClick || m->Count() > 0));
  };
  aseta("PopupOminaisuudet", !vieras && (r13 || oma) && identtinen && n > 0);
  // Besides the general right, a user may delete in an own timetable, but then every chosen bar
  // must be user-made. One foreign bar in the selection disables the command for such a user.
  aseta("PopupPoista", !vieras && (r13 || (oma && kayttajan)) && poistettavia && n > 0);
  // Needs a highlighted area in the grid, and the weekday that was pressed must occur among the
  // period's dates. A period that has no Fridays therefore gives no reservation on a Friday.
  PopUpVaraus->SetEnabled((r13 || oma) && !FSijoittelu->Korostus()->Empty() &&
                          PvmArrayHasWeekday(jakso->Paivat(), FSijoittelu->MouseDownPaiva()));
  aseta("PopupOppilaat", !vieras && n == 1);
  // The two students items take turns: a chain of another school shows this one and hides the
  // ordinary one, so the menu never offers both.
  nakyy("PopupKoulunOppilaat", vieras);
  nakyy("PopupOppilaat", !vieras);
  TPalkki* fSij = f ? f->SijPalkki() : nullptr;
  // Shown for a single chain whose placed bar lies on another period than the chosen one. On the
  // same period the item would lead nowhere new.
  nakyy("PopupPalkinJakso", !vieras && n == 1 && fSij && fSij->Jakso() != jakso);
  nakyy("PopupPalkinGrid", !vieras && n == 1 && fSij && fSij->Grid() && fSij->Grid() != FSijoittelu->Grid());
  nakyy("PopupTarjottimenJakso",
        !vieras && n == 1 && sijpopup::JaksollaPalkki(fSij, jakso) && f->TarjotinToisessaJaksossa());
  VakriPaallekkaisyydet->SetEnabled(r13);
  TPalkkiKetju* painettu = FSijoittelu->MouseDownSijoitus();
  if (TMenuItem* m = PopupItem("PopUpLukittu")) {
    m->SetEnabled(!vieras && r13 && painettu && jaksolla);
    // The check mark follows the chain that was pressed, not the whole selection, while enabling
    // also requires the whole selection to be on the chosen period.
    m->SetChecked(painettu && painettu->SijPalkki() && painettu->SijPalkki()->Lukittu());
  }
  TSijGridTunti* tunti = FSijoittelu->MouseMoveTunti();
  aseta("PopupRuokatunti", !vieras && r13 && tunti && tunti->AltTunti());
  // Bars in a tray may go along here, whereas the move to another period below refuses them. A
  // second period system must exist, or there is nowhere to move to.
  aseta("PopUpSiirraViikoille", !vieras && r13 && FKoulu->JaksoJarjestelmat()->Count() > 1 && n > 0 && siirrettava(true));
  const bool toiseen = !vieras && (r13 || r18 || (oma && kayttajan && r30)) && n > 0 && jaksolla && siirrettava(false);
  // If the period's system has no other period, the two move items are hidden. Where others exist
  // they stay visible and are disabled when the selection cannot be moved.
  const bool monta = jakso->JaksoJarj() && jakso->JaksoJarj()->Jaksot()->Count() > 1;
  aseta("PopupSiirraToiseen", toiseen);
  nakyy("PopupSiirraToiseen", monta);
  aseta("PopupSiirraSeuraavaan", toiseen && jakso->NextJakso(true));
  nakyy("PopupSiirraSeuraavaan", monta);
  // An item still without its command stays disabled.
  if (TMenuItem* m = PopupItem("PopUpKopio")) m->SetEnabled(r13 && static_cast<bool>(m->OnClick));
  aseta("PopupToista", !vieras && r13 && n > 0);
  const bool muokattava = !vieras && (r13 || r18) && jaksolla && tavallinen;
  aseta("PopupYhdista", muokattava && n == 2 && samaAika);
  // The test for one chain comes before f is read, because f is null with an empty selection. The
  // order of the conditions matters here and on the next line.
  aseta("PopupErotaRyh", muokattava && n == 1 && f->PalkkiPalat()->Count() > 1);
  aseta("PopupErotaLk", muokattava && n == 1 && f->CachedLuokat()->Count() > 1);
  aseta("PopupJaaKahteen", muokattava && n > 0 && samatOpp);
  const bool tarjotin = !vieras && n > 0 && tarjotinJaksolla && r19;
  nakyy("PopupTarjottimeen", tarjotin);
  nakyy("PopupTarjottimesta", tarjotin);
  aseta("PopupTarjottimeen", tarjotin && tavallinen && jaksolla);
  aseta("PopupTarjottimesta", tarjotin && tarjottimessa && jaksolla);
  nakyy("PopupVaihdaKoulu", vieras);
  // The registry commands: a registry session, the register known and
  // open to the user, and registry cards behind the selection.
  auto selkar = [&](const char* Nimi, const char* Kanta, bool ArvKirja) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientKannat* kannat = ClientKannat();
    TKanta* kanta = kannat ? kannat->FindRekByName(QString::fromLatin1(Kanta)) : nullptr;
    nakyy(Nimi, !vieras && n > 0 && talk && kanta && talk->Oikeudet() && talk->Oikeudet()->KannanAvausSallittu(kanta) &&
                    !ValittujenKorttiNrot(ArvKirja).isEmpty());
  };
  selkar("PopupAvaaSelkarsessa", "Kurssit", false);
  selkar("PopupAvaaArvSelkarsessa", "PkHenk", true);
}

// ---- delete

void TSijForm::PopupPoistaClick(TObject*) {
  // Nothing is deleted in the middle of a resize. The menu state is worked out afresh next,
  // because the Delete key comes here without the popup having been opened, so Enabled could still
  // describe an earlier selection.
  if (!FSijoittelu || !FKoulu || FSijoittelu->ResizeKaynnissa()) return;
  PaivitaPopupValikko();
  TMenuItem* poista = PopupItem("PopupPoista");
  if (!poista || !poista->Enabled()) {
    MessageBeep(MB_OK);
    return;
  }
  // The placed bars by index: the silent mode's start refreshes the grid's
  // state, the school's bars stay.
  std::vector<uint32_t> indeksit;
  // Chosen chains that cannot be deleted are counted, beginning with those that have no placed
  // bar. The number decides between the single and the plural question and is told to the user.
  int eiPoistettavia = 0;
  {
    std::unique_ptr<TSafeTList> valitut = FSijoittelu->GetValitutSijOliot(true);
    for (TPalkkiKetju* k : sijpopup::Ketjut(valitut.get())) {
      if (k->SijPalkki())
        indeksit.push_back(k->SijPalkki()->Idx());
      else
        ++eiPoistettavia;
    }
  }
  FSijoittelu->ClearPaallekkaisyydet();
  // Clears the grid's temporary state on every way out, also when the user says no. It is declared
  // before the silent mode object, so it is destroyed after it: the silent mode ends first and the
  // grid is cleaned up last.
  struct TPoistonLoppu {
    TSijCtrl* G;
    ~TPoistonLoppu() {
      G->ClearTempVariables();
      G->KeskeytaMuokkaus();
    }
  } loppu{FSijoittelu};
  TVakriHiljaa hiljaa;
  TJakso* jakso = SelectedJakso();
  TSijGrid* grid = FSijoittelu->Grid();
  TSafeTList poistettavat;
  int ulkona = 0;
  // Each index is looked up again, and a bar that has gone, is locked or is not on the chosen
  // period is counted as left out. What remains in poistettavat is deletable when the questions
  // below are asked.
  for (uint32_t idx : indeksit) {
    TPalkki* p = FKoulu->FindPalkki(idx);
    if (!p || p->Lukittu() || !sijpopup::JaksollaPalkki(p, jakso)) {
      ++eiPoistettavia;
      continue;
    }
    poistettavat.Add(VakriItem(p));
    // Counts bars that reach over either edge of the grid. In a grid from 8 to 16, a bar from 15
    // to 17 counts, but one ending exactly at 16 does not.
    if (grid && (p->SijoitusAlkaa() < grid->TunnitAlkaa() || p->SijoitusLoppuu() > grid->TunnitLoppuu())) ++ulkona;
  }
  // Student-specific placement has its own way of deleting. It gets the filtered list, and none of
  // the questions below are asked in this method.
  if (FSijoittelu->OppKohtainenSijoittelu()) {
    PoistaOppilaskohtaiset(&poistettavat);
    return;
  }
  // Applies when exactly one deletable bar is left, even if others were chosen and left out. Any
  // result but 7 ends the command here, before the confirmation.
  if (poistettavat.Count() == 1 && IrrotaTuntikaaviosta(VakriOlioAs<TPalkki>(&poistettavat, 0)) != 7) return;
  if (poistettavat.Count() == 0) {
    ShowOptionMessage(LocText(8848, QStringLiteral("Jaksolta ei löytynyt yhtään sijoitusta, jonka olisi voinut poistaa.")),
                      LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, 32516, this);
    return;
  }
  TVakriLoginOptions& asetukset = VakriOptions();
  // This is a notice and does not stop the delete; the actual question still follows. The user can
  // switch it off through the check box.
  if (ulkona > 0 && asetukset.NaytaPoistoHuomautus) {
    TStringList ruudut;
    ruudut.Add(LocText(9959, QStringLiteral("Älä näytä tätä ilmoitusta enää jatkossa")));
    const QString viesti =
        ulkona == 1
            ? LocText(11717, QStringLiteral("Huomaa, että olet poistamassa sijoitusta, joka on osittain tuntipohjan "
                                            "ulkopuolella!"))
            : Format(LocText(11718, QStringLiteral("Huomaa, että olet poistamassa sijoituksia, jotka ovat osittain "
                                                   "tuntipohjan ulkopuolella! (%d kpl)")),
                     {ulkona});
    const int r = ShowOptionMessage(viesti, LocText(5515, QStringLiteral("Huomautus")), &ruudut, 0, false, 32515, this);
    VakriKysyJatkossa(asetukset.NaytaPoistoHuomautus, r);
  }
  // An empty list has already returned, so a sum of one means a single chosen bar that can be
  // deleted. With one deletable and two left out the sum is three, and the plural question is
  // asked with a note about the two.
  if (poistettavat.Count() + eiPoistettavia == 1) {
    if (asetukset.KysyYksittainenPoisto) {
      TStringList ruudut;
      ruudut.Add(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
      const int r = OptionRequest(LocText(9485, QStringLiteral("Haluatko poistaa valitun sijoituksen?")),
                                  LocText(3163, QStringLiteral("Sijoitusten poisto?")), &ruudut, 0, rqYesNo, false,
                                  32514, this);
      // A refusal returns before the check box is looked at, so saying no never switches the
      // question off for later.
      if (r < 0) return;
      VakriKysyJatkossa(asetukset.KysyYksittainenPoisto, r);
    }
  } else {
    // Unlike the single question, this one is given no check box and is asked each time. The first
    // number is that of the bars to be deleted, the second that of the bars left out.
    QString viesti = Format(LocText(3123, QStringLiteral("Haluatko poistaa valitut sijoitukset? (%d kpl)")),
                            {poistettavat.Count()});
    if (eiPoistettavia > 0)
      viesti += QStringLiteral("\r\n\r\n") +
                Format(LocText(3122, QStringLiteral("Kaikkia valittuja sijoituksia ei voida poistaa. (%d kpl)")),
                       {eiPoistettavia});
    if (OptionRequest(viesti, LocText(3163, QStringLiteral("Sijoitusten poisto?")), nullptr, 0, rqYesNo | rqNoDefault,
                      false, 32514, this) < 0)
      return;
  }
  // Chooses where PoistaSijoitukset is to search. The grid's placement mode is tested first, so
  // PiilotaMuutJJarj has a say only when the mode is not smJaksottamatta.
  TSijoittamattomatMoodi etsinta = EtsiKaikiltaJaksoilta;
  if (FSijoittelu->SijoitteluMoodi() == smJaksottamatta)
    etsinta = EtsiJaksottamattomista;
  else if (PiilotaMuutJJarj->Checked())
    etsinta = EtsiValitultaJaksolta;
  PoistaSijoitukset(FKoulu, &poistettavat, etsinta, true);
}

// ---- mass operations

void TSijForm::MassaToimintoTallenna(TObject* Sender) {
  auto* dlg = dynamic_cast<TValitsePalkitDlg*>(Sender);
  TCustomRyhCtrl* lista = dlg ? dlg->Lista() : nullptr;
  if (!lista || !FKoulu || lista->ValitutOliot()->Count() == 0) return;
  TSafeTList rivit;
  sijpopup::PalkkiRivit(lista->ValitutOliot(), rivit);
  const int n = lista->ValitutOliot()->Count();
  switch (dlg->Toiminto()) {
    case 0:
      AvaaEditori(FKoulu, lista->ValitutOliot(), lista, 0, nullptr, nullptr);
      break;
    case 1: {
      // Silent mode covers both the question and the delete. The braces of the case end it, also
      // on the return after a refusal.
      TVakriHiljaa hiljaa;
      if (OptionRequest(Format(LocText(8849, QStringLiteral("Haluatko varmasti poistaa valitut sijoitukset? (%d kpl)")),
                               {n}),
                        LocText(3163, QStringLiteral("Sijoitusten poisto?")), nullptr, 0, rqYesNo | rqNoDefault, false,
                        32514, dlg) < 0)
        return;
      TSijoittamattomatMoodi etsinta = EtsiKaikiltaJaksoilta;
      // The dialog may be saved while the form has no grid, so the grid is tested here. The scope
      // then depends on the menu setting alone.
      if (FSijoittelu && FSijoittelu->SijoitteluMoodi() == smJaksottamatta)
        etsinta = EtsiJaksottamattomista;
      else if (PiilotaMuutJJarj->Checked())
        etsinta = EtsiValitultaJaksolta;
      PoistaSijoitukset(FKoulu, &rivit, etsinta, false);
      break;
    }
    case 2:
    // Locking and unlocking share the code: operation 2 sends 1 to the server and operation 3
    // sends 0. Only the question differs.
    case 3: {
      const bool lukitse = dlg->Toiminto() == 2;
      TVakriHiljaa hiljaa;
      const QString viesti =
          lukitse ? LocText(8850, QStringLiteral("Haluatko varmasti lukita valitut sijoitukset? (%d kpl)"))
                  : LocText(8851, QStringLiteral("Haluatko varmasti poistaa lukituksen valituilta sijoituksilta? (%d kpl)"));
      if (OptionRequest(Format(viesti, {n}), LocText(8852, QStringLiteral("Sijoitusten lukitseminen?")), nullptr, 0,
                        rqYesNo | rqNoDefault, false, 32514, dlg) < 0)
        return;
      TVakriClientTalk* talk = VakriTalk();
      const bool ok = talk && talk->LukitseOliot(FKoulu->KouluId(), OlioListaIdxBuf(&rivit), lukitse ? 1 : 0);
      // The update is fetched whether or not the server accepted the change, and the refusal is
      // shown after it. No connection counts as a refusal too.
      VakriUpdateNow();
      if (!ok) NaytaPalvelimenKielto();
      break;
    }
    default:
      break;
  }
}

// ---- properties

void TSijForm::PopupSijOminaisuudetClick(TObject*) {
  if (!FSijoittelu) return;
  PaivitaPopupValikko();
  TMenuItem* ominaisuudet = PopupItem("PopupOminaisuudet");
  if (!ominaisuudet || !ominaisuudet->Enabled()) {
    // Also with nothing chosen: an empty request empties an open editor, so
    // that it no longer shows the placements left behind.
    TObject* rivi = SijTabi->TabIndex() <= 2 && FPalkkiLista ? FPalkkiLista->SelectedOlio() : nullptr;
    AvaaEditori(FKoulu, rivi, FSijoittelu, 0, SelectedJakso(), nullptr);
    return;
  }
  // The question on how to edit differing placements is asked once, then the flag is cleared.
  // MuokkaaVainIdenttisia is read again after the question, as the answer may have changed it; if
  // the limit still holds, the selection is narrowed to identical placements.
  if (TSijCtrl::MuokkaaVainIdenttisia && !FSijoittelu->IdenticalValinnat()) {
    if (FHuomautaIfNotIdentical) TSijCtrl::KysyMassamuokkausTapa(FHuomautaIfNotIdentical);
    FHuomautaIfNotIdentical = false;
    if (TSijCtrl::MuokkaaVainIdenttisia) FSijoittelu->SelectIdenticalValinnat();
  }
  // The selection must be read after the narrowing above, otherwise the editor would get the
  // placements that were just left out.
  std::unique_ptr<TSafeTList> valitut = FSijoittelu->GetValitutSijOliot(true);
  AvaaEditori(FKoulu, valitut.get(), FSijoittelu, 0, SelectedJakso(), nullptr);
}

// Differs from the menu command when properties are not available: it just returns, so a double
// click on an empty spot does not empty an open editor.
void TSijForm::SijoitteluDblClick(TObject*) {
  if (!FSijoittelu) return;
  PaivitaPopupValikko();
  TMenuItem* ominaisuudet = PopupItem("PopupOminaisuudet");
  if (!ominaisuudet || !ominaisuudet->Enabled()) return;
  std::unique_ptr<TSafeTList> valitut = FSijoittelu->GetValitutSijOliot(true);
  AvaaEditori(FKoulu, valitut.get(), FSijoittelu, 0, SelectedJakso(), nullptr);
}

void TSijForm::PopupOminaisuudetClick(TObject* Sender) {
  const bool tyhjat = SijTabi->TabIndex() == 4;
  TCustomPalkkiLista* lista = tyhjat ? static_cast<TCustomPalkkiLista*>(FTyhjatResLista) : FPalkkiLista;
  if (!lista || !FSijoittelu) return;
  TSafeTList* valitut = lista->ValitutOliot();
  // With fewer than two rows chosen, a menu command moves the selection to the highlighted row,
  // since the click may have been on another row than the selected one. Other senders use the
  // highlighted row only if nothing is selected. A choice of several rows is left alone.
  if (valitut->Count() < 2) {
    TObject* korostettu = lista->KorostettuOlio();
    if (dynamic_cast<TMenuItem*>(Sender)) {
      if (korostettu) lista->SetSelectedOlio(korostettu);
    } else if (valitut->Count() == 0 && korostettu) {
      lista->SetSelectedOlio(korostettu);
    }
  }
  if (valitut->Count() == 0) return;
  if (tyhjat) {
    TyhjatResListaClick(lista);
    // Only the first chosen row is looked at. If its original bar leads to a bar still lacking a
    // resource of the type shown in the list, that bar's index goes to the editor; otherwise zero
    // does.
    auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(valitut->Items(0)));
    uint32_t moodi = 0;
    if (TPalkki* b = k && k->OrigPalkki() ? k->OrigPalkki()->ResurssiTayttamatta(static_cast<uint8_t>(FTyhjatResTyyppi), nullptr)
                                          : nullptr)
      moodi = b->Idx();
    // Placements chosen in the grid go before the rows of the list. If they differ while only
    // identical ones may be edited, the list is emptied and the editor gets an empty request, not
    // a part of the selection.
    std::unique_ptr<TSafeTList> grid = FSijoittelu->GetValitutSijOliot(true);
    if (grid->Count() > 0) {
      if (TSijCtrl::MuokkaaVainIdenttisia && !FSijoittelu->IdenticalValinnat()) grid->Clear();
      AvaaEditori(FKoulu, grid.get(), FSijoittelu, moodi, SelectedJakso(), nullptr);
    } else {
      AvaaEditori(FKoulu, valitut, lista, moodi, lista->SelectedJakso(), nullptr);
    }
    return;
  }
  // In the ordinary list a differing choice is neither asked about nor narrowed under this limit;
  // nothing opens.
  if (TSijCtrl::MuokkaaVainIdenttisia && !lista->IdenticalValinnat()) return;
  AvaaEditori(FKoulu, valitut, lista, 0, lista->SelectedJakso(), nullptr);
}

// ---- students windows

void TSijForm::PopupOppilaatClick(TObject* Sender) {
  const bool menusta = dynamic_cast<TMenuItem*>(Sender) != nullptr;
  // The students window may have been closed and destroyed since it was last used. The pointer is
  // looked up among the screen's forms and cleared before Visible is called through it.
  if (FRyhmanOppilaatFormi && !(Screen && Screen->HasForm(FRyhmanOppilaatFormi))) FRyhmanOppilaatFormi = nullptr;
  // Only a menu command may open the window. Calls from mouse clicks go on just when it is already
  // visible, and refresh it.
  if (!menusta && !(FRyhmanOppilaatFormi && FRyhmanOppilaatFormi->Visible())) return;
  if (!FSijoittelu) return;
  // The bar whose overlaps are being shown goes before the chain under the mouse. If neither
  // exists, the window keeps its present contents.
  TPalkki* olio = FSijoittelu->PaallekkaisPalkki();
  if (!olio)
    if (TPalkkiKetju* k = FSijoittelu->MousePosSijoitus()) olio = k->OrigPalkki();
  if (!olio) return;
  NaytaSijoituksenOpiskelijat(FRyhmanOppilaatFormi, FKoulu, olio, naytaKetjunOpp, menusta);
}

void TSijForm::PopupListaOppilaatClick(TObject* Sender) {
  const bool menusta = dynamic_cast<TMenuItem*>(Sender) != nullptr;
  if (FRyhmanOppilaatFormi && !(Screen && Screen->HasForm(FRyhmanOppilaatFormi))) FRyhmanOppilaatFormi = nullptr;
  if (!menusta && !(FRyhmanOppilaatFormi && FRyhmanOppilaatFormi->Visible())) return;
  if (!FSijoittelu) return;
  TPalkki* olio = FSijoittelu->PaallekkaisPalkki();
  // Without a bar chosen for overlaps, the row comes from the list of the current tab: the
  // selected row first, then the highlighted one. A row with no chain behind it leaves the window
  // as it is.
  if (!olio) {
    TCustomPalkkiLista* lista =
        SijTabi->TabIndex() == 4 ? static_cast<TCustomPalkkiLista*>(FTyhjatResLista) : FPalkkiLista;
    TObject* rivi = lista ? lista->SelectedOlio() : nullptr;
    if (!rivi && lista) rivi = lista->KorostettuOlio();
    if (TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(rivi)) olio = k->OrigPalkki();
  }
  if (!olio) return;
  NaytaSijoituksenOpiskelijat(FRyhmanOppilaatFormi, FKoulu, olio, naytaKetjunOpp, menusta);
}

void TSijForm::PopupKoulunOppilaatClick(TObject* Sender) {
  const bool menusta = dynamic_cast<TMenuItem*>(Sender) != nullptr;
  if (FRyhmanOppilaatFormi && !(Screen && Screen->HasForm(FRyhmanOppilaatFormi))) FRyhmanOppilaatFormi = nullptr;
  if (!menusta && !(FRyhmanOppilaatFormi && FRyhmanOppilaatFormi->Visible())) return;
  TSafeTList palat;
  if (TPalkkiKetju* k = FSijoittelu ? FSijoittelu->MousePosSijoitus() : nullptr)
    for (int i = 0; i < k->JarjLkm() && i < k->Count(); ++i) palat.Add(VakriItem(k->Pala(i)));
  NaytaSijoituksenOpiskelijat(FRyhmanOppilaatFormi, FKoulu, &palat, naytaPalkkienOpp, menusta);
}

// ---- display toggles

void TSijForm::NaytaToggle(TObject*) {
  if (FSijoittelu) FSijoittelu->PaivitaRuutu(false);
  TallennaMenuAsetukset();
}

void TSijForm::MahdollisuudetClick(TObject* Sender) {
  Mahdollisuudet->SetChecked(!Mahdollisuudet->Checked());
  // The two refinements can be used only while the main toggle is on. Their own check marks are
  // kept, so they are as before when it is turned on again.
  MahdollisuudetTop->SetEnabled(Mahdollisuudet->Checked());
  MahdollisuudetVainValittu->SetEnabled(Mahdollisuudet->Checked());
  if (FSijoittelu) FSijoittelu->NaytaMahdollisuudet = Mahdollisuudet->Checked();
  NaytaToggle(Sender);
}

void TSijForm::MahdollisuudetTopClick(TObject* Sender) {
  MahdollisuudetTop->SetChecked(!MahdollisuudetTop->Checked());
  if (FSijoittelu) FSijoittelu->NaytaMahdollisuudetTop = MahdollisuudetTop->Checked();
  NaytaToggle(Sender);
}

void TSijForm::MahdollisuudetVainValittuClick(TObject* Sender) {
  MahdollisuudetVainValittu->SetChecked(!MahdollisuudetVainValittu->Checked());
  if (FSijoittelu) FSijoittelu->NaytaMahdollisuudetVainValittu = MahdollisuudetVainValittu->Checked();
  NaytaToggle(Sender);
}

void TSijForm::SijMahdollisuudetClick(TObject*) {
  SijMahdollisuudet->SetChecked(!SijMahdollisuudet->Checked());
  // The accessor rebuilds and repaints what it needs.
  if (FSijoittelu) FSijoittelu->SetNaytaSijMahdollisuudet(SijMahdollisuudet->Checked());
  TallennaMenuAsetukset();
}

void TSijForm::TayttoasteClick(TObject* Sender) {
  Tayttoaste->SetChecked(!Tayttoaste->Checked());
  if (FSijoittelu) FSijoittelu->NaytaTayttoaste = Tayttoaste->Checked();
  NaytaToggle(Sender);
}

void TSijForm::NaytaPaallekkaisyydetClick(TObject* Sender) {
  NaytaPaallekkaisyydet->SetChecked(!NaytaPaallekkaisyydet->Checked());
  if (FSijoittelu) {
    FSijoittelu->NaytaValitunPaallekkaisyydet = NaytaPaallekkaisyydet->Checked();
    // Turning the display off also drops the chosen bar. The bar is then read back from the grid
    // and announced, so listeners get null when the display is off.
    FSijoittelu->SetPaallekkaisPalkki(NaytaPaallekkaisyydet->Checked() ? FSijoittelu->PaallekkaisPalkki() : nullptr);
    IlmoitaPaallekkaisPalkki(FSijoittelu->PaallekkaisPalkki());
  }
  NaytaToggle(Sender);
}

void TSijForm::PiilotaTuntikaavioClick(TObject* Sender) {
  // Not in the middle of a drag.
  if (FSijoittelu && FSijoittelu->MouseDownSijoitus()) return;
  PiilotaTuntikaavio->SetChecked(!PiilotaTuntikaavio->Checked());
  // The item says hide while the grid and the small windows take show, so the value is reversed:
  // checked gives false. The small windows of the same school are changed along with the grid.
  const bool nayta = !PiilotaTuntikaavio->Checked();
  if (FSijoittelu) FSijoittelu->SetNaytaTuntikaavio(nayta);
  for (TMiniForm* mini : FindMiniIkkunat(FKoulu)) mini->SetNaytaTuntikaavio(nayta);
  NaytaToggle(Sender);
}

// ---- the lower panel

void TSijForm::ShowHidePalkkiListaClick(TObject* Sender) {
  if (SijTabi->Visible()) {
    // Both heights must be stored before anything is hidden or shrunk, otherwise the narrow
    // strip's height would be brought back at the next show.
    FSijTabHeight = AlaPanel->Height();
    FPalkkiListaHeight = FPalkkiLista ? FPalkkiLista->Height() : 0;
    SijTabi->SetVisible(false);
    TSplitter* s = FSplitter;
    // The field is cleared before the delete, so code that runs during the destruction does not
    // meet a half-destroyed splitter through it. The show branch also relies on null to know that
    // a new one is needed.
    FSplitter = nullptr;
    delete s;
    AlaPanel->SetHeight(ScaleByDpi(7));
  } else {
    // The remembered height is used if there is one, with a default scaled to the screen
    // otherwise. The tabs are made visible before the list is filled.
    AlaPanel->SetHeight(FSijTabHeight > 0 ? FSijTabHeight : ScaleByDpi(185));
    SijTabi->SetVisible(true);
    TaytaPalkkiLista();
    if (!FSplitter) {
      FSplitter = AddHorizSplitter(this, AlaPanel);
      // As thin as the one made at the first show.
      FSplitter->SetHeight(3);
      FSplitter->OnMoved = [this](TObject*) { Resize(); };
    }
  }
  NaytaAlaPaneeli->SetChecked(SijTabi->Visible());
  // The form passes itself as the sender when the call is its own and not the user's. The setting
  // is then not saved and the layout is not run from here.
  if (Sender != this) {
    TallennaMenuAsetukset();
    Resize();
  }
}

// ---- colours

void TSijForm::MenuResVariClick(TObject*) {
  TVakriBaseClass* kohde = FSijoittelu ? FSijoittelu->Naytettava() : nullptr;
  auto* res = dynamic_cast<TCustomResurssi*>(kohde);
  // Colours can be set only for a resource. The first choice of LajiCombo, an object of another
  // kind or a missing school ends the command before the dialog is made.
  if (LajiCombo->ItemIndex() == 0 || !res || !FKoulu) return;
  TColorDialog dlg(this);
  dlg.SetOptions(TColorDialogOptions{cdFullOpen});
  const TColor oletus = VakriVarit().clSijoitusTausta;
  // The dialog starts from the resource's own colour if one is defined, else from the default
  // placement background. The default is also offered among the custom colours, so the user can
  // pick it again.
  dlg.SetColor(res->VaritMaaritelty() ? static_cast<TColor>(res->GetVari(1, oletus)) : oletus);
  dlg.SetCustomColors({QStringLiteral("ColorA=") + ColorToHexText(oletus)});
  // Silent mode starts before the modal dialog and lasts to the end of the method, cancelling
  // included. The resource is thus held through the dialog and still used for the request after
  // it.
  TVakriHiljaa hiljaa;
  if (!dlg.Execute()) return;
  TVakriClientTalk* talk = VakriTalk();
  QByteArray vastaus;
  const bool ok = talk && talk->SetVarit(FKoulu->KouluId(), res->Idx(), 0, dlg.Color(), oletus, &vastaus);
  VakriUpdateNow();
  if (!ok) NaytaPalvelimenKielto();
}

void TSijForm::VaritMenuClick(TObject*) {
  // The form is made without an owner and shown without waiting, so the method returns while it is
  // open. No pointer is kept, and each call makes a new form.
  auto* f = new TVariForm(nullptr);
  f->SetTag(7);
  f->SetKoulu(FKoulu);
  CenterForm(f, this);
  f->Show();
}

void TSijForm::TaytaPalkinJaksoMenu() {
  TMenuItem* juuri = PopupItem("PopupPalkinJakso");
  if (!juuri) return;
  juuri->Clear();
  juuri->SetTag(0);
  // The parent starts as a direct command and stays one on the early returns below: with no grid,
  // a selection of other than one chain, or fewer than two periods.
  juuri->OnClick = [this](TObject* S) { PopupPalkinJaksoClick(S); };
  if (!FSijoittelu) return;
  const std::vector<TPalkkiKetju*> ketjut = sijpopup::Ketjut(FSijoittelu->GetValitutSijOliot(true).get());
  if (ketjut.size() != 1 || !ketjut[0]) return;
  std::unique_ptr<TSafeTList> palkit = ketjut[0]->JaksoPalkit();
  std::vector<TJakso*> jaksot;
  for (int i = 0; palkit && i < palkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(palkit.get(), i);
    // Each period is taken once, in the order of the bars. Bars on periods A, B and A give two
    // entries; bars that are all on A give one, which needs no submenu.
    if (p && p->Jakso() && std::find(jaksot.begin(), jaksot.end(), p->Jakso()) == jaksot.end())
      jaksot.push_back(p->Jakso());
  }
  if (jaksot.size() < 2) return;
  for (TJakso* j : jaksot) {
    auto* m = new TMenuItem(this);
    m->SetCaption(j->LongCaption() + QStringLiteral(" : ") + j->PvmCaption());
    m->SetTag(static_cast<int>(j->Idx()));
    m->OnClick = [this](TObject* S) { PopupPalkinJaksoClick(S); };
    juuri->Add(m);
  }
  // The parent only opens the submenu now.
  juuri->OnClick = nullptr;
}

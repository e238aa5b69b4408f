// The web-form editor's editing commands: the popups of the form page,
// sections and items; adding, placing, moving, resizing, deleting,
// copying, cutting and pasting; text and link editing. Each ends by laying
// the form out again, which rewrites the definition.
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "controls/askoptionsfrm.h"
#include "controls/kysyrivi.h"
#include "controls/memoform.h"
#include "controls/mover.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kenttanum.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/hakuform.h"
#include "registry/webforms/LomakeEditori.h"
#include "registry/webforms/LomakeLuokat.h"
#include "registry/webforms/LomakeOminaisuudet.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"

namespace {

const QString kKomentoCrLf = QStringLiteral("\r\n");

// Owner does more than own the row: ValikonOsio reads it back to learn which section a clicked row
// belongs to. Section menus therefore pass the section and the shared item menu passes the editor.
// A caption of "-" makes a separator, which has no handler.
TMenuItem* KomentoRivi(TComponent* Owner, TMenuItem* Parent, const QString& Teksti, TNotifyEvent Toiminto) {
  auto* m = new TMenuItem(Owner);
  m->SetCaption(Teksti);
  m->OnClick = std::move(Toiminto);
  Parent->Add(m);
  return m;
}

// Gives -1 when the item is not in the list. ItemMoved also calls this after taking the dragged
// item out, so there the index is the one valid in the shortened list.
int32_t KomentoIndeksi(const std::vector<TLomakeFloater*>& Items, const TLomakeFloater* Item) {
  const auto i = std::find(Items.begin(), Items.end(), Item);
  return i == Items.end() ? -1 : static_cast<int32_t>(i - Items.begin());
}

}  // namespace

// ---------------------------------------------------------------------------
// Popups and wiring

void TLomakeEditori::RakennaOsionValikko(TLomakeSection* Section) {
  TPopupMenu* m = Section->Menu();
  TMenuItem* juuri = m->Items();
  // Emptying the menu first lets it be built again for the same section without doubling its rows.
  juuri->Clear();
  KomentoRivi(Section, juuri, LocText(2660, QStringLiteral("Lisää kenttä")), [this](TObject* S) { AddFieldClick(S); });
  KomentoRivi(Section, juuri, LocText(2658, QStringLiteral("Lisää tietoa")), [this](TObject* S) { AddDataClick(S); });
  KomentoRivi(Section, juuri, LocText(2659, QStringLiteral("Lisää ohje")), [this](TObject* S) { AddTextClick(S); });
  KomentoRivi(Section, juuri, LocText(2657, QStringLiteral("Lisää URL")), [this](TObject* S) { AddUrlClick(S); });
  KomentoRivi(Section, juuri, QStringLiteral("-"), nullptr);
  KomentoRivi(Section, juuri, LocText(2667, QStringLiteral("Lisää osio")), [this](TObject* S) { AddSection(S); });
  KomentoRivi(Section, juuri, QStringLiteral("-"), nullptr);
  KomentoRivi(Section, juuri, LocText(2669, QStringLiteral("Leikkaa")), [this](TObject* S) { CutClick(S); });
  KomentoRivi(Section, juuri, LocText(52, QStringLiteral("Kopioi")), [this](TObject* S) { CopyClick(S); });
  KomentoRivi(Section, juuri, LocText(106, QStringLiteral("Liitä")), [this](TObject* S) { PasteClick(S); });
  m->OnPopup = [this](TObject* S) { PopupAvattu(S); };
  // A click on the section itself moves the focus to the page's scroll box through FokusoiSivu.
  Section->OnClick = [this](TObject*) { FokusoiSivu(); };
}

void TLomakeEditori::CreateFloaterPopup() {
  // One menu serves all items, so it is built once. Which item a command means is known only from
  // FLastPopupComponent, set each time the menu opens.
  if (FFloaterPopup) return;
  FFloaterPopup = new TPopupMenu(this);
  TMenuItem* juuri = FFloaterPopup->Items();
  KomentoRivi(this, juuri, LocText(2669, QStringLiteral("Leikkaa")), [this](TObject* S) { CutClick(S); });
  KomentoRivi(this, juuri, LocText(52, QStringLiteral("Kopioi")), [this](TObject* S) { CopyClick(S); });
  KomentoRivi(this, juuri, QStringLiteral("-"), nullptr);
  // Kept in a field because SetLastPopup shows or hides this row for the item the menu is opened
  // on.
  FHandleContentMnu =
      KomentoRivi(this, juuri, LocText(2645, QStringLiteral("Muokkaa URL")), [this](TObject* S) { EditLink(S); });
  FFloaterPopup->OnPopup = [this](TObject* S) { PopupAvattu(S); };
  for (int i = 0; i < juuri->Count(); ++i) juuri->Items(i)->SetEnabled(FEnabloitu && FKanta);
}

// Runs when either kind of menu opens, before a row can be chosen. It records the target and the
// point which the row handlers read afterwards.
void TLomakeEditori::PopupAvattu(TObject* Sender) {
  auto* m = dynamic_cast<TPopupMenu*>(Sender);
  if (!m) return;
  // A popup of a field control belongs to its item.
  TComponent* c = m->PopupComponent();
  if (auto* ala = dynamic_cast<TCaptionControl*>(c)) c = dynamic_cast<TLomakeFloater*>(ala->Parent());
  // A component that is neither a section nor an item is stored as null, and the copy, cut and
  // link commands then do nothing.
  SetLastPopup(dynamic_cast<TCustomLomakeControl*>(c), m->PopupPoint());
}

// The point is in screen coordinates; FindAddPaikka converts it to the section's own. A point of
// -1 means that no place was pointed at.
void TLomakeEditori::SetLastPopup(TCustomLomakeControl* Component, TPoint P) {
  FLastPopupX = P.X;
  FLastPopupY = P.Y;
  FLastPopupComponent = Component;
  // The row is null until the first item has been hooked, as section menus can open before that.
  // It is visible only for a text item whose text holds a link.
  if (FHandleContentMnu) {
    auto* teksti = dynamic_cast<TLomakeTextFloater*>(Component);
    FHandleContentMnu->SetVisible(teksti && HasHelpLink(teksti->Teksti()));
  }
}

// Ties a section or an item to the editor's commands. It is also run again on an existing item
// after its search or text has changed, so each step must bear repeating; assigning a handler
// simply replaces the former one.
void TLomakeEditori::HookItem(TCustomLomakeControl* Control) {
  if (!Control) return;
  Control->OnClose = [this](TObject* S) { DeleteItem(S); };
  if (auto* s = dynamic_cast<TLomakeSection*>(Control)) {
    s->OnEdit = [this](TObject* S) { EditSectionProperties(S); };
    s->OnMoveUp = [this](TObject* S) { MoveSectionUp(S); };
    s->OnMoveDown = [this](TObject* S) { MoveSectionDown(S); };
  } else if (auto* item = dynamic_cast<TLomakeFloater*>(Control)) {
    item->OnEdit = [this](TObject* S) { EditItemProperties(S); };
    item->OnControlMoved = [this](TObject* S) { ItemMoved(S); };
    item->OnControlResize = [this](TObject* S) { ItemResized(S); };
    // Must come before the two SetPopupMenu calls, since FFloaterPopup is null until the first
    // item is hooked.
    CreateFloaterPopup();
    item->SetPopupMenu(FFloaterPopup);
    // The inner control gets the same menu, so a right click on the content works like one on the
    // frame. PopupAvattu then climbs from the control to its item.
    if (item->SubControl()) item->SubControl()->SetPopupMenu(FFloaterPopup);
    item->Init(false);
  }
  Control->FinishParse();
}

// ---------------------------------------------------------------------------
// Where a new item goes

void TLomakeEditori::FindAddPaikka(TObject* Sender) {
  // The result is left in FAddPaikka for InsertItem: -1 means last, on a line of its own, and 0 or
  // more is the index to insert at, on an existing line. It stays -1 when no section is current or
  // no spot fits.
  FAddPaikka = -1;
  if (!FNykSection) return;
  // A menu row uses the point where the menu was opened, because the mouse has moved to the row
  // since then. Other senders use the mouse as it is now.
  const TPoint ruutu = dynamic_cast<TMenuItem*>(Sender) ? TPoint(FLastPopupX, FLastPopupY) : Mouse->CursorPos();
  if (ruutu.X == -1 || ruutu.Y == -1) return;
  // The point is in the section's coordinates and the items' bounds in
  // those of its item area, 20 pixels in: the users know the feel of it.
  const TPoint p = FNykSection->ScreenToClient(ruutu);
  const std::vector<TLomakeFloater*>& items = FNykSection->Items();
  for (size_t i = 0; i < items.size(); ++i) {
    const TLomakeFloater* item = items[i];
    // Tested for the first item only: a point above it is above the whole list.
    if (i == 0 && item->Top() > p.Y) {
      FAddPaikka = 0;
      break;
    }
    // The last match wins, which gives the place after the nearest item on the left in that row.
    // With items spanning 0-100, 120-200 and 220-300 in one row, a click at X 210 matches the
    // first two and gives 2.
    if (p.Y >= item->Top() && p.Y < item->Top() + item->Height() && item->Left() + item->Width() < p.X)
      FAddPaikka = static_cast<int32_t>(i) + 1;
  }
  // A place after the last item is turned into -1, so the new item starts a line of its own
  // instead of continuing the last row.
  if (FAddPaikka == static_cast<int32_t>(items.size())) FAddPaikka = -1;
}

void TLomakeEditori::InsertItem(TLomakeFloater* Item) {
  if (!FNykSection || !Item) return;
  // With -2 the item is appended and its line flag is left as it came. FindAddPaikka does not give
  // this value.
  if (FAddPaikka == -2) {
    FNykSection->LisaaItem(Item);
  } else if (FAddPaikka < 0) {
    FNykSection->LisaaItem(Item);
    Item->SetFirstOnLine(true);
  } else {
    // FAddPaikka must be a valid index of the current section's list, so a place found for one
    // section must not be used after FNykSection changes.
    FNykSection->LisaaItem(Item, FAddPaikka);
    Item->SetFirstOnLine(false);
    // The next pasted item follows this one, so that several keep their order.
    ++FAddPaikka;
  }
}

// The section a section menu's entry belongs to becomes current.
void TLomakeEditori::ValikonOsio(TObject* Sender) {
  // Rows of the shared item menu are owned by the editor, and other senders are not menu rows; in
  // both cases FNykSection stays as it was.
  if (auto* m = dynamic_cast<TMenuItem*>(Sender))
    if (auto* s = dynamic_cast<TLomakeSection*>(m->Owner())) FNykSection = s;
}

// ---------------------------------------------------------------------------
// Adding

void TLomakeEditori::AddSection(TObject*) {
  if (!FKanta || !FEnabloitu) return;
  // The scope object is made before the dialog opens and lasts until the method returns, so it
  // covers the whole modal wait. The other commands that open dialogs do the same.
  TEstaVapautusScope lukko(FHenkEdit);
  QString nimi;
  if (AskText(LocText(2673, QStringLiteral("Uusi osio")), nimi, GetParentForm(this))) {
    // A new section is made by handing the parser a statement, as if it had been read from a
    // definition. Fields, data, texts and links are added in the same way.
    ParseSection(QStringLiteral("Section ") + nimi, 0);
    SetInitDone(true);
    Asettele();
    if (FMaarScrollBox) FMaarScrollBox->VertScrollBar()->SetPosition(100000);
  }
  NotifyChange();
}

void TLomakeEditori::AddFieldClick(TObject* Sender) {
  if (!FKanta || !FEnabloitu) return;
  ValikonOsio(Sender);
  if (!FNykSection) return;
  // The place is found before the dialog opens. For a sender other than a menu row it comes from
  // the mouse, which the user will move while choosing.
  FindAddPaikka(Sender);
  TEstaVapautusScope lukko(FHenkEdit);
  // Created on first use and then reused, so the caption, database and type are set once, while
  // the settings below are renewed at each opening.
  if (!FLomakeFieldHakija) {
    FLomakeFieldHakija = new TLomakeHakuruutu(this);
    FLomakeFieldHakija->SetCaption(LocText(2675, QStringLiteral("Kentän lisääminen lomakkeelle")));
    FLomakeFieldHakija->SetKanta(FKanta);
    FLomakeFieldHakija->SetRuutuTyyppi(rtVainKentta);
  }
  FLomakeFieldHakija->SetPosition(poOwnerFormCenter);
  // Kept with the editor, centred over the form it now opens on.
  FLomakeFieldHakija->SetPopupParent(GetParentForm(this));
  FLomakeFieldHakija->SetShowPasswdKnt(FKantaNro == 28);
  // Clears the choice left from the previous opening, as the dialog is reused.
  FLomakeFieldHakija->SetHakuRivi(QString());
  FLomakeFieldHakija->ShowModal();
  if (!FLomakeFieldHakija->ClickedOk()) return;
  const QString rivi = FLomakeFieldHakija->HakuRivi();
  // A row that gives only blank text counts as no choice, and nothing is added.
  if (Trim(KannanHakuriviAsText(FKanta, rivi)).isEmpty()) return;
  // A false result means that the field is already on the form. The user is told so and the layout
  // is left untouched.
  if (!ParseField(QStringLiteral("Field ") + rivi, 0)) {
    ShowMessageBox(LocText(2655, QStringLiteral("Valitsemasi kenttä löytyy jo lomakkeelta. Kenttä voi olla lomakkeessa "
                                                "vain kertaalleen.")),
                   LocText(2654, QStringLiteral("Kenttää ei voi lisätä")), MB_OK | MB_ICONWARNING);
    return;
  }
  ArrangeItems();
}

// Separate from the field search dialog, because this one is set up for another mode and type. It
// serves both adding a data item and redefining one, so the caller must set the search row each
// time.
TLomakeHakuruutu* TLomakeEditori::DataHakija() {
  if (!FLomakeDataHakija) {
    FLomakeDataHakija = new TLomakeHakuruutu(this);
    FLomakeDataHakija->SetCaption(LocText(2674, QStringLiteral("Tiedon määritys lomakkeelle")));
    FLomakeDataHakija->SetMoodi(hkLomake);
    FLomakeDataHakija->SetKanta(FKanta);
    FLomakeDataHakija->SetRuutuTyyppi(rtMuu);
  }
  FLomakeDataHakija->SetPosition(poOwnerFormCenter);
  FLomakeDataHakija->SetPopupParent(GetParentForm(this));
  return FLomakeDataHakija;
}

void TLomakeEditori::AddDataClick(TObject* Sender) {
  if (!FKanta || !FEnabloitu) return;
  // A click on a data item's content redefines its search.
  TLomakeDataFloater* data = nullptr;
  if (auto* c = dynamic_cast<TControl*>(Sender)) {
    // Climbs from the clicked control to the nearest data item around it. A menu row is not a
    // control, so it never gets here and always means adding.
    for (TControl* p = c; p && !data; p = p->Parent()) data = dynamic_cast<TLomakeDataFloater*>(p);
    // Only a click on the item's content control itself redefines it. From any other control
    // inside the item the command adds a new one.
    if (data && data->SubControl() != Sender) data = nullptr;
  }
  if (!data) {
    ValikonOsio(Sender);
    if (!FNykSection) return;
    FindAddPaikka(Sender);
  }
  TEstaVapautusScope lukko(FHenkEdit);
  TLomakeHakuruutu* h = DataHakija();
  // Redefining starts from the item's present search, adding from an empty one.
  h->SetHakuRivi(data ? data->Data() : QString());
  h->ShowModal();
  if (!h->ClickedOk()) return;
  const QString rivi = h->HakuRivi();
  if (Trim(KannanHakuriviAsText(FKanta, rivi)).isEmpty()) return;
  if (data) {
    data->SetData(rivi);
    // SubControl cannot be null here, since it was found equal to the clicked control. Item and
    // control each get the row, so both must be set together.
    data->SubControl()->SetDataText(rivi);
    ArrangeItems();
    HookItem(data);
    return;
  }
  ParseData(QStringLiteral("Data ") + rivi, 0);
  ArrangeItems();
}

void TLomakeEditori::AddTextClick(TObject* Sender) {
  if (!FKanta || !FEnabloitu) return;
  ValikonOsio(Sender);
  if (!FNykSection) return;
  FindAddPaikka(Sender);
  TEstaVapautusScope lukko(FHenkEdit);
  TMemoFrm m(DialoginOmistaja());
  m.SetCaption(LocText(5826, QStringLiteral("Uusi ohje")));
  m.SetPosition(poOwnerFormCenter);
  // Anything but OK leaves the form as it was.
  if (m.ShowModal() != mrOk) return;
  // Line breaks as typed; the statement stores them coded.
  ParseText(QStringLiteral("Text ") + lomake::RivinvaihdotKoodiksi(m.Teksti()), 0);
  ArrangeItems();
}

void TLomakeEditori::AddUrlClick(TObject* Sender) {
  if (!FKanta || !FEnabloitu) return;
  ValikonOsio(Sender);
  if (!FNykSection) return;
  FindAddPaikka(Sender);
  TEstaVapautusScope lukko(FHenkEdit);
  QString osoite = QStringLiteral("http://");
  // Cancelling either of the two questions adds nothing.
  if (!AskText(LocText(2672, QStringLiteral("Syötä linkin HTTP-osoite")), osoite, GetParentForm(this))) return;
  QString teksti;
  if (!AskText(LocText(2671, QStringLiteral("Syötä linkin teksti")), teksti, GetParentForm(this))) return;
  // Quotes delimit both parts in the URL statement, so one inside the address or the text would
  // end the part too early.
  osoite.remove(QLatin1Char('"'));
  teksti.remove(QLatin1Char('"'));
  // Both values go into one arg call, which replaces the markers in a single pass. With two
  // chained calls an address containing "%2F" would have its "%2" taken for the second marker.
  ParseURL(QStringLiteral("URL \"%1\",\"%2\"").arg(osoite, teksti), 0);
  ArrangeItems();
}

// ---------------------------------------------------------------------------
// Moving and resizing

void TLomakeEditori::RajoitaMover(TObject*) {
  // Only the right and the bottom edge size an item.
  if (FMover && FMover->Siirto() != 2 && FMover->Siirto() != 4) FMover->SetSiirto(0);
}

void TLomakeEditori::ItemMoved(TObject* Sender) {
  auto* item = dynamic_cast<TLomakeFloater*>(Sender);
  TLomakeSection* s = item ? item->Section() : nullptr;
  // An item that is in no section has no neighbours to be placed among.
  if (!s) return;
  // The new corner in the section's coordinates, against the others'
  // bounds in those of the item area.
  const TPoint p(item->Left() + s->Tausta()->Left(), item->Top() + s->Tausta()->Top());
  const std::vector<TLomakeFloater*>& items = s->Items();
  // Both start true and are refuted item by item. If the dragged item is alone in its section both
  // stay true, and it is put first.
  bool kaikkiAlla = true, kaikkiYlla = true;
  TLomakeFloater* kohde = nullptr;
  TLomakeFloater* edeltaja = nullptr;
  for (TLomakeFloater* o : items) {
    if (o == item) continue;
    if (!(p.Y < o->Top())) kaikkiAlla = false;
    if (!(p.Y >= o->Top() + o->Height())) kaikkiYlla = false;
    if (o->Top() <= p.Y && p.Y < o->Top() + o->Height()) {
      if (o->Left() <= p.X && p.X < o->Left() + o->Width()) {
        // The first item under the corner becomes the target, while among the items to the left in
        // the row the last one in list order is kept.
        if (!kohde) kohde = o;
      } else if (o->Left() + o->Width() < p.X) {
        edeltaja = o;
      }
    }
  }
  // The item's place and its follower are read before IrrotaItem, since taking the item out shifts
  // the list.
  const int32_t oma = KomentoIndeksi(items, item);
  TLomakeFloater* seuraava = oma + 1 < static_cast<int32_t>(items.size()) ? items[oma + 1] : nullptr;
  const bool rivinAlku = item->FirstOnLine();
  if (kohde) {
    s->IrrotaItem(item);
    // The target's index is looked up after the removal, which puts the item just before the
    // target whether it came from above or below.
    s->LisaaItem(item, KomentoIndeksi(s->Items(), kohde));
    // If the moved item began a line, its follower now begins it. For a row A, B, C with A dropped
    // on C, B becomes the line start, the list turns into B, A, C and A takes C's flag, so the row
    // holds. This must come before the next line, as the follower and the target can be the same
    // item.
    if (seuraava && !seuraava->FirstOnLine()) seuraava->SetFirstOnLine(rivinAlku);
    item->SetFirstOnLine(kohde->FirstOnLine());
  } else if (edeltaja) {
    s->IrrotaItem(item);
    // One past the left neighbour, again counted in the list without the moved item.
    s->LisaaItem(item, KomentoIndeksi(s->Items(), edeltaja) + 1);
    if (rivinAlku && seuraava) seuraava->SetFirstOnLine(true);
    // The item joins its left neighbour's row, so it must not start a line.
    item->SetFirstOnLine(false);
  } else if (kaikkiAlla || kaikkiYlla) {
    s->IrrotaItem(item);
    // Above all others the item goes first, below all others last; in both cases it gets a line of
    // its own.
    s->LisaaItem(item, kaikkiAlla ? 0 : -1);
    if (rivinAlku && seuraava) seuraava->SetFirstOnLine(true);
    item->SetFirstOnLine(true);
  } else {
    // Between rows: back where the drag started.
    item->SetBounds(FMover->OrigX(), FMover->OrigY(), item->Width(), item->Height());
    // The order and the line flags are untouched on this path, so there is nothing to lay out
    // again.
    return;
  }
  ArrangeItems();
}

void TLomakeEditori::ItemResized(TObject* Sender) {
  auto* item = dynamic_cast<TLomakeFloater*>(Sender);
  if (!item) return;
  // An item with an inner control has its width set to what WidthInColumns gives, not left at the
  // exact pixel where the drag ended.
  if (item->SubControl()) item->SetWidth(item->WidthInColumns(0));
  item->Init(false);
  ArrangeItems();
}

// Swaps the section with its neighbour in FSections, whose order is the order on the form. With
// sections A, B, C, moving C by -1 gives A, C, B. A sender not in the list is ignored.
void TLomakeEditori::SiirraOsio(TObject* Sender, int Suunta) {
  const auto i = std::find(FSections.begin(), FSections.end(), Sender);
  if (i == FSections.end()) return;
  const auto j = i + Suunta;
  if (j < FSections.begin() || j >= FSections.end()) return;
  std::iter_swap(i, j);
  ArrangeItems();
}

void TLomakeEditori::MoveSectionUp(TObject* Sender) { SiirraOsio(Sender, -1); }
void TLomakeEditori::MoveSectionDown(TObject* Sender) { SiirraOsio(Sender, 1); }

// ---------------------------------------------------------------------------
// Deleting

void TLomakeEditori::DeleteItem(TObject* Sender) {
  auto* c = dynamic_cast<TCustomLomakeControl*>(Sender);
  if (!c || !FEnabloitu) return;
  QString kysymys, otsikko;
  if (auto* s = dynamic_cast<TLomakeSection*>(c)) {
    kysymys = Format(LocText(2652, QStringLiteral("Haluatko poistaa %s-osion kokonaan lomakkeelta?")), {s->Nimi()});
    otsikko = LocText(2653, QStringLiteral("Osion poisto"));
  } else if (auto* item = dynamic_cast<TLomakeFloater*>(c); item && dynamic_cast<TLomakeFieldFloater*>(item)) {
    kysymys = Format(LocText(2650, QStringLiteral("Haluatko poistaa %s-kentän lomakkeelta kokonaan?")),
                     {item->SubControl() ? item->SubControl()->Caption() : item->OrigNimi()});
    otsikko = LocText(2651, QStringLiteral("Kentän poisto"));
  } else {
    // Data, texts and links share this general question, as only sections and fields are named in
    // theirs.
    kysymys = LocText(2648, QStringLiteral("Haluatko poistaa valitsemasi tiedon lomakkeelta kokonaan?"));
    otsikko = LocText(2649, QStringLiteral("Tiedon poisto"));
  }
  if (ShowMessageBox(kysymys, otsikko, MB_YESNO | MB_ICONWARNING) != IDYES) return;
  Poista(c);
}

// Removes without asking: DeleteItem has asked already, and CutClick relies on the clipboard copy.
void TLomakeEditori::Poista(TCustomLomakeControl* Control) {
  if (auto* s = dynamic_cast<TLomakeSection*>(Control)) {
    const auto i = std::find(FSections.begin(), FSections.end(), s);
    // A section that has left the list is not handled again, so it cannot enter FGarbage twice.
    // The Section() test below does the same for items.
    if (i == FSections.end()) return;
    FSections.erase(i);
    if (FNykSection == s) FNykSection = nullptr;
  } else if (auto* item = dynamic_cast<TLomakeFloater*>(Control)) {
    if (!item->Section()) return;
    item->SetControlMover(nullptr);
    item->Section()->IrrotaItem(item);
  } else {
    return;
  }
  // The control leaves the form here, so the commands must no longer find it as their target.
  if (FLastPopupComponent == Control) FLastPopupComponent = nullptr;
  if (FNykCtrl == Control) FNykCtrl = nullptr;
  Control->SetParent(nullptr);
  // Not deleted at once: the removal can come from the control's own OnClose, so the control may
  // still be running the call that led here.
  FGarbage.push_back(Control);
  ArrangeItems();
}

// ---------------------------------------------------------------------------
// The clipboard

void TLomakeEditori::CopyClick(TObject*) {
  TCustomLomakeControl* c = FLastPopupComponent;
  if (!c) return;
  // The marker comes first, then the definition of the section or item. For a section its items'
  // definitions follow in list order.
  QString teksti = ClipboardMarker() + c->Maaritys();
  if (auto* s = dynamic_cast<TLomakeSection*>(c))
    for (TLomakeFloater* item : s->Items()) teksti += item->Maaritys();
  Clipboard()->SetAsText(teksti);
}

void TLomakeEditori::CutClick(TObject* Sender) {
  TCustomLomakeControl* c = FLastPopupComponent;
  if (!c || !FEnabloitu) return;
  // Copying must come first, because CopyClick reads FLastPopupComponent and Poista clears it.
  CopyClick(Sender);
  Poista(c);
}

void TLomakeEditori::PasteClick(TObject* Sender) {
  if (!FKanta || !FEnabloitu) return;
  // Unless the menu was opened on a section this becomes null, and then no place is looked up
  // either.
  FNykSection = dynamic_cast<TLomakeSection*>(FLastPopupComponent);
  FNykCtrl = nullptr;
  if (FNykSection) FindAddPaikka(Sender);
  PasteText(Clipboard()->AsText());
}

void TLomakeEditori::PasteSection(TObject* Sender) {
  // With no target and no point, PasteClick runs with no current section, whatever menu was opened
  // last.
  FLastPopupComponent = nullptr;
  FLastPopupX = FLastPopupY = -1;
  PasteClick(Sender);
}

// ---------------------------------------------------------------------------
// Text and links

TLomakeTextFloater* TLomakeEditori::PopupTeksti(TObject* Sender) {
  // A click on the memo of a text item focuses its control and makes the
  // item the one the commands act on.
  if (auto* memo = dynamic_cast<TControl*>(Sender); memo && !dynamic_cast<TMenuItem*>(Sender)) {
    // The search stops at the nearest caption control, even when that does not belong to a text
    // item; then the earlier popup target stays in force.
    for (TControl* p = memo->Parent(); p; p = p->Parent()) {
      if (auto* c = dynamic_cast<TCaptionControl*>(p)) {
        if (c->CanFocus()) c->SetFocus();
        if (auto* t = dynamic_cast<TLomakeTextFloater*>(c->Parent())) FLastPopupComponent = t;
        break;
      }
    }
  }
  return dynamic_cast<TLomakeTextFloater*>(FLastPopupComponent);
}

// The text is changed first, then the item is hooked again, and the layout comes last, when the
// item is in its final state.
void TLomakeEditori::VaihdaOhje(TLomakeTextFloater* Item, const QString& Teksti) {
  Item->VaihdaTeksti(Teksti);
  HookItem(Item);
  ArrangeItems();
}

void TLomakeEditori::EditTextContent(TObject* Sender) {
  TLomakeTextFloater* t = PopupTeksti(Sender);
  if (!t || !FEnabloitu) return;
  TEstaVapautusScope lukko(FHenkEdit);
  TMemoFrm m(Screen->ActiveForm() ? static_cast<TComponent*>(Screen->ActiveForm()) : this);
  m.SetWordWrap(false);
  m.SetCaption(LocText(5919, QStringLiteral("Muokkaa sisältöä")));
  m.SetTeksti(t->Teksti());
  m.SetPosition(poOwnerFormCenter);
  // The answer is stored so that the cursor is restored after a cancel too.
  const bool ok = m.ShowModal() == mrOk;
  Screen->SetCursor(crDefault);
  if (ok) VaihdaOhje(t, m.Teksti());
}

void TLomakeEditori::EditLink(TObject*) {
  auto* t = dynamic_cast<TLomakeTextFloater*>(FLastPopupComponent);
  if (!t || !FEnabloitu) return;
  QString teksti = t->Teksti();
  QStringList linkit = ExtractHelpLinks(teksti);
  // With no links in the text there is nothing to edit; the menu row is hidden then as well.
  if (linkit.isEmpty()) return;
  int valittu = 0;
  TEstaVapautusScope lukko(FHenkEdit);
  // A single link is edited directly, and a choice is asked only when there are several. The rows
  // are added in the order of linkit, so the chosen row number is also the link's index.
  if (linkit.size() > 1) {
    TStrings* lista = new TStringList;
    for (const QString& l : linkit) {
      QString osoite, nimi;
      SplitHelpLink(l, osoite, nimi);
      lista->Add(nimi + QLatin1Char('|') + osoite);
    }
    valittu = KysyVaihtoehto(LocText(2644, QStringLiteral("Valitse muokattava")), QString(), lista, GetParentForm(this), true);
    if (valittu < 0) return;
  }
  QString osoite, nimi;
  SplitHelpLink(linkit[valittu], osoite, nimi);
  AskText(LocText(2672, QStringLiteral("Syötä linkin HTTP-osoite")), osoite, GetParentForm(this));
  AskText(LocText(2671, QStringLiteral("Syötä linkin teksti")), nimi, GetParentForm(this));
  osoite.remove(QLatin1Char('"'));
  nimi.remove(QLatin1Char('"'));
  // Name first, then address, while SplitHelpLink gives the address first. The other links stay as
  // they were, in their places, for RestoreHelpLinks to put back into the text.
  linkit[valittu] = nimi + QLatin1Char('|') + osoite;
  VaihdaOhje(t, RestoreHelpLinks(teksti, linkit));
}

// ---------------------------------------------------------------------------
// Focus and the mouse wheel

void TLomakeEditori::FokusoiSivu() {
  // Focuses the first of the two boxes that exists and can take the focus.
  for (TScrollBox* b : {FMaarScrollBox, FEhdotScrollBox})
    if (b && b->CanFocus()) {
      b->SetFocus();
      return;
    }
}

void TLomakeEditori::Rullaa(TScrollBox* Box, int WheelDelta, bool& Handled) {
  if (!Box) return;
  TControlScrollBar* bar = Box->VertScrollBar();
  // The step is two increments, and at least 2 even if the increment is 0, so the wheel always
  // asks for a move. With an increment of 8, a wheel turn up from position 100 gives 84 and one
  // down gives 116.
  const int askel = 2 * std::max(1, bar->Increment());
  bar->SetPosition(bar->Position() + (WheelDelta > 0 ? -askel : askel));
  // Set only when there was a box to scroll; otherwise the caller's value stays.
  Handled = true;
}

// ---------------------------------------------------------------------------
// Properties

namespace {

// A decision's field may be carried over to the student register when it
// has a counterpart there, for users with the right to do so.
bool OmToimeenpano(TKanta* Kanta, int32_t FieldNum) {
  if (!Kanta || Kanta->Nimi().compare(QLatin1String("opppaatokset"), Qt::CaseInsensitive) != 0) return false;
  // A field without a counterpart gives 0 or less.
  if (LomakeToPaatosKentta(FieldNum) <= 0) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // Without a connection or its rights the answer is no.
  return o && o->KannanOikeusSallittu(Kanta, 8);
}

}  // namespace

void TLomakeEditori::EditItemProperties(TObject* Sender) {
  auto* item = dynamic_cast<TLomakeFloater*>(Sender);
  if (!item || !FKanta || !FEnabloitu) return;
  // The rest runs in three steps: the dialog is filled from the item, shown, and read back only
  // after OK. Until then the item is not changed, so a cancel needs no undoing.
  TEstaVapautusScope lukko(FHenkEdit);
  TLomakeFieldProperties d(DialoginOmistaja());
  d.SetPosition(poOwnerFormCenter);
  d.SetKanta(FKanta);
  d.SetFloater(item);
  d.SetCaption(LocText(2662, QStringLiteral("Tiedon ominaisuudet")));
  d.SetReadEhto(item->ReadEhto());
  d.SetWriteEhto(item->WriteEhto());
  d.SetToimeenpanoEhto(item->ToimeenpanoEhto());
  auto* kentta = dynamic_cast<TLomakeFieldFloater*>(item);
  auto* data = dynamic_cast<TLomakeDataFloater*>(item);
  auto* teksti = dynamic_cast<TLomakeTextFloater*>(item);
  TSelkarKentat* kentat = SelkarKentat();
  // Stays null for data and text items and when the field definitions are not at hand; the choice
  // list is then not offered.
  TKenttaMaaritys* m = kentta && kentat ? kentat->Kentta(FKanta, item->FieldNum()) : nullptr;
  // These record which special part of the dialog was filled, so that the same part is read back
  // after OK. At most one becomes true.
  bool linkki = false, valinta = false, numero = false;
  if (kentta) {
    TClientKannat* kannat = ClientKannat();
    TKanta* link = kannat && !item->LinkKanta().isEmpty() ? kannat->FindRekByName(item->LinkKanta()) : nullptr;
    d.SetLinkKanta(link);
    d.SetNimi(item->Nimi());
    d.SetBooleanKentta(item->Tyyppi() == 6 || item->Tyyppi() == 16);
    d.DenyMoniriviAdd->SetVisible(item->Multi());
    d.DenyMoniriviAdd->SetChecked(item->DenyMoniriviAdd());
    if (link) {
      linkki = true;
      d.ValintaFrame->SetVisible(true);
      d.SetFilterField(item->FilterField());
      d.SetFilterValue(item->FilterValue());
      d.SetFilterOper(item->FilterOperator());
      d.SetLinkMuoto(item->LinkMuoto());
    } else if ((item->Tyyppi() == 2 || item->Tyyppi() == 12) && m) {
      valinta = true;
      d.ValintaFrame->SetVisible(true);
      for (TControl* c : std::initializer_list<TControl*>{d.EhtoGrp, d.KenttaLbl, d.LinkMuotoLbl, d.LinkMuotoPnl,
                                                          d.OperCombo, d.ValintaKentta})
        c->SetVisible(false);
      d.ValintaFilter()->SetVisible(true);
      TClientKannat* k = ClientKannat();
      // Falls back to language 1 when the client has none set.
      const int32_t kieli = k && k->Kieli() > 0 ? k->Kieli() : 1;
      const QString& liput = item->FilterValue();
      for (int32_t i = 1; i <= m->RolCount(); ++i) {
        // Hidden options get no row, so row numbers and option numbers can differ; AddItem is
        // therefore given the option number as well.
        if (m->RolPiilotettuSS(i)) continue;
        const int rivi = d.ValintaFilter()->AddItem(m->Rol(i, kieli), i);
        // Options count from 1 and the flag string from 0. An option beyond the end of the string
        // is checked: with "101" and four options, 1, 3 and 4 are checked and 2 is not. An empty
        // string checks them all.
        d.ValintaFilter()->SetChecked(rivi, i > liput.size() || liput[i - 1] == QLatin1Char('1'));
      }
      d.SetFilterValue(liput);
    } else if (item->Tyyppi() == 1 || item->Tyyppi() == 11) {
      numero = true;
      d.ShowSliderTab();
      d.SetUseSlider(item->UseSlider());
      d.SetSliderMin(item->SliderMin());
      d.SetSliderMax(item->SliderMax());
    }
    d.SetOletusarvo(item->Oletusarvo());
    d.OletusHeti->SetChecked(item->DefaultMode() == 1);
    d.OletusPakotaChk->SetChecked(item->DefaultMode() == 2);
    // The click handler is called directly, so that its effects match the box from the moment the
    // dialog opens.
    d.OletusPakotaChkClick(d.OletusPakotaChk);
    d.Kopioitava->SetChecked(item->CopyMode() == 1);
    d.SetPakollinen(item->Pakollinen());
    d.SetOhjeTeksti(item->OhjeTeksti());
    d.ShowOhjeTab();
    d.ToimeenpanoFrame->SetVisible(OmToimeenpano(FKanta, item->FieldNum()));
    if (IsMultiKenttaTyyppi(item->Tyyppi())) {
      d.SetMultiDefaults(item->MultilineDefaults);
      d.SetMaxRows(item->MaxRows());
    }
  } else {
    d.ToimeenpanoFrame->SetVisible(false);
  }
  d.SetMerkkiLkm(item->MerkkiLkm());
  if (teksti || data) {
    d.Boldaa->SetVisible(true);
    d.Boldaa->SetChecked(item->Bold());
    d.MuutosFrame->SetVisible(false);
    d.HideOletusMaaritys();
    d.PakollinenChk->SetVisible(false);
    d.Kopioitava->SetVisible(false);
    d.NimiLabel->SetVisible(data != nullptr);
    d.NimiEdit->SetVisible(data != nullptr);
    if (data) d.SetNimi(item->Nimi());
  }
  d.NoPrint->SetVisible(teksti != nullptr);
  if (teksti) d.NoPrint->SetChecked(item->NoPrint());
  if ((data || kentta) && item->Tyyppi() != 6 && item->Tyyppi() != 16) {
    if (data) d.ShowMerkkiLkmRajaus();
    if (dynamic_cast<TQuorMemo*>(item->SubControl())) {
      d.ShowMerkkajaMax();
      d.SetMerkkejaMax(item->MerkkejaMax());
    }
  }
  d.Boldaa->SetTop(d.MerkkiLkmChk->Top() + ScaleByDpi(21));
  if (d.ShowModal() != mrOk) return;

  if (kentta || data) {
    const QString nimi = d.Nimi();
    // A name counts as the item's own only if it differs from the original one; otherwise the own
    // name is cleared. The control's caption shows both, so "Puh" given to "Puhelin" reads "Puh
    // Puhelin".
    if (!nimi.isEmpty() && nimi != item->OrigNimi()) {
      item->SyotaNimi(nimi);
      if (item->SubControl()) item->SubControl()->SetCaption(Format(QStringLiteral("%s %s"), {item->Nimi(), item->OrigNimi()}));
    } else {
      item->SetNimi(QString());
      if (item->SubControl()) item->SubControl()->SetCaption(item->OrigNimi());
    }
  }
  if (kentta) {
    if (item->Multi()) item->SetDenyMoniriviAdd(d.DenyMoniriviAdd->Checked());
    if (linkki) {
      item->SetFilterField(d.FilterField());
      item->SetFilterValue(d.FilterValue());
      item->SetFilterOperator(d.FilterOper());
      // An empty format keeps the earlier one.
      if (!d.LinkMuoto().isEmpty()) item->SetLinkMuoto(d.LinkMuoto());
    } else if (valinta) {
      item->SetFilterValue(d.FilterValue());
    } else if (numero) {
      // The slider needs a real range. With 0 and 10 it is used; with 5 and 5 it is turned off and
      // both limits are stored as 0.
      const bool liuku = d.UseSlider() && d.SliderMin() < d.SliderMax();
      item->SetUseSlider(liuku);
      item->SetSliderMin(liuku ? d.SliderMin() : 0);
      item->SetSliderMax(liuku ? d.SliderMax() : 0);
    }
    item->SetOletusarvo(d.Oletusarvo());
    // Stored as 2 for the forced default, 1 for the immediate one and 0 for neither. If both boxes
    // are checked, the forced one wins.
    item->SetDefaultMode(d.OletusPakotaChk->Checked() ? 2 : d.OletusHeti->Checked() ? 1 : 0);
    item->SetCopyMode(d.Kopioitava->Checked() ? 1 : 0);
    item->SetPakollinen(d.Pakollinen());
    item->SyotaOhjeTeksti(d.OhjeTeksti());
    if (IsMultiKenttaTyyppi(item->Tyyppi())) {
      item->MultilineDefaults = d.MultiDefaults();
      item->SetMaxRows(d.MaxRows());
    }
  }
  item->FinishParse();
  item->SetMerkkiLkm(d.MerkkiLkm());
  item->SetMerkkejaMax(d.MerkkejaMax());
  if (teksti || data) item->SetBold(d.Boldaa->Checked());
  if (teksti) item->SetNoPrint(d.NoPrint->Checked());
  item->SetReadEhto(d.ReadEhto());
  item->SetWriteEhto(d.WriteEhto());
  item->SetToimeenpanoEhto(d.ToimeenpanoEhto());
  // Run after all the properties are in place and before the layout, as when an item is resized.
  item->Init(false);
  ArrangeItems();
}

void TLomakeEditori::EditSectionProperties(TObject* Sender) {
  auto* s = dynamic_cast<TLomakeSection*>(Sender);
  if (!s || !FKanta || !FEnabloitu) return;
  TEstaVapautusScope lukko(FHenkEdit);
  TLomakeFieldProperties d(DialoginOmistaja());
  d.SetPosition(poOwnerFormCenter);
  d.SetKanta(FKanta);
  // The dialog is the one used for items; the parts that do not concern a section are hidden
  // below.
  d.SetFloater(s);
  d.SetCaption(LocText(2661, QStringLiteral("Lomakkeen osion ominaisuudet")));
  d.SetReadEhto(s->ReadEhto());
  d.SetWriteEhto(s->WriteEhto());
  d.SetNimi(s->Nimi());
  d.HideOletusMaaritys();
  d.PakollinenChk->SetVisible(false);
  d.Kopioitava->SetVisible(false);
  d.ToimeenpanoFrame->SetVisible(false);
  if (d.ShowModal() != mrOk) return;
  s->SetReadEhto(d.ReadEhto());
  s->SetWriteEhto(d.WriteEhto());
  // The name is stored as given, with no original name to compare it with as items have.
  s->SetNimi(d.Nimi());
  s->Invalidate();
  ArrangeItems();
}

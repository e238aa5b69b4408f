/*
 * Holds a form definition as sections and items on one tab page and as conditions, check rules and
 * attachment rights on another, and keeps the text they write in step with them. A loaded text is
 * parsed into these objects, laid out and written back as FMaaritys, and FAlkuperainen is the text
 * it is compared with to tell whether there is an edit. User edits mostly change a stored value
 * and then call ArrangeItems, which lays out again, rebuilds the text and reports to the card
 * editor. The pages may be built after a definition was read, so the layout code tests for missing
 * controls and CreatePages catches up at its end.
 */
#include "registry/webforms/LomakeEditori.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "controls/KokoNapit.h"
#include "controls/LargeFonts.h"
#include "controls/mover.h"
#include "platform/Buttons.h"
#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/LomakkeetCommon.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/hakuform.h"
#include "registry/webforms/KasittelysaantoRuutu.h"
#include "registry/webforms/LomakeLuokat.h"

namespace {

// The same number is used to record a change and to read the definition out of a card being
// cloned, so the two stay in agreement.
constexpr int32_t MaaritysKentta = 1001;

}  // namespace

// Creates no pages or size buttons: those wait for CreatePages and Enabloi, which need things that
// are set after construction, such as OnMinMax and the parent.
TLomakeEditori::TLomakeEditori(TComponent* Owner)
    : TPanel(Owner), FSaannot(std::make_unique<TSelkarSaantoList>()), FMover(std::make_unique<TControlMover>()) {
  SetBevelOuter(bvLowered);
  SetShowCaption(false);
  FMover->SetAllowMove(true);
  FMover->SetAllowResize(true);
  FMover->OnRestrict = [this](TObject* S) { RajoitaMover(S); };
  FBigBmp = std::make_unique<TBitmap>();
  FBigBmp->LoadFromResourceName(QStringLiteral("UPRIGHT"));
  FSmallBmp = std::make_unique<TBitmap>();
  FSmallBmp->LoadFromResourceName(QStringLiteral("DOWNLEFT"));
}

TLomakeEditori::~TLomakeEditori() { ClearItems(); }

// The pointers are nulled after the delete, so a repeated call does nothing.
void TLomakeEditori::VapautaHakijat() {
  delete FLomakeFieldHakija;
  FLomakeFieldHakija = nullptr;
  delete FLomakeDataHakija;
  FLomakeDataHakija = nullptr;
}

// Empties the contents without rebuilding FMaaritys or reporting anything; callers do that through
// ArrangeItems, BuildMaaritys or NotifyChange. The current section, current item and popup
// component are forgotten first, because they may point to objects deleted below. An emptied
// attachment right means forbidden, not free.
void TLomakeEditori::ClearItems() {
  FNykSection = nullptr;
  FNykCtrl = nullptr;
  FLastPopupComponent = nullptr;
  FAddPaikka = -1;
  // The mover must let go of its control before the sections and removed items are deleted, or it
  // would hold a dangling pointer.
  if (FMover) FMover->SetControl(nullptr);
  for (TLomakeSection* s : FSections) delete s;
  FSections.clear();
  for (TCustomLomakeControl* c : FGarbage) delete c;
  FGarbage.clear();
  FSaannot->Clear();
  FLomakeEhto.clear();
  FLomakeEhtoUusi.clear();
  FLiiteLukuEhto.clear();
  FLiiteMuutosEhto.clear();
  FLiiteLukuEhdollinen.clear();
  FLiiteMuutosEhdollinen.clear();
  FIncludesData = false;
  FLastCmd.clear();
}

namespace {

TGroupBox* EditoriRyhma(TWinControl* Parent, const QString& Otsikko, int Left, int Top, int Width, int Height) {
  auto* g = new TGroupBox(Parent);
  g->SetParent(Parent);
  g->SetCaption(Otsikko);
  g->SetBounds(Left, Top, Width, Height);
  return g;
}

TEdit* EhtoEdit(TGroupBox* Ryhma) {
  auto* e = new TEdit(Ryhma);
  e->SetParent(Ryhma);
  e->SetReadOnly(true);
  e->SetBounds(ScaleByDpi(6), ScaleByDpi(18), Ryhma->Width() - ScaleByDpi(12), ScaleByDpi(21));
  e->SetAnchors(TAnchors{akLeft, akTop, akRight});
  return e;
}

}  // namespace

// Builds both tab pages once; a second call returns at once. The groups of the conditions page are
// stacked by a running y, each placed below the height of the one before.
void TLomakeEditori::CreatePages() {
  if (FSivut) return;
  FSivut = new TPageControl(this);
  FSivut->SetParent(this);
  FSivut->SetAlign(alClient);
  FMaarTabi = new TTabSheet(FSivut);
  FMaarTabi->SetName(QStringLiteral("Maar"));
  FMaarTabi->SetPageControl(FSivut);
  FMaarTabi->SetCaption(LocText(2668, QStringLiteral("Lomakkeen määritys")));
  FMaarPanel = new TPanel(FMaarTabi);
  FMaarPanel->SetParent(FMaarTabi);
  FMaarPanel->SetAlign(alClient);
  FMaarPanel->SetBevelOuter(bvNone);
  FMaarPanel->SetShowCaption(false);
  FMaarPanel->SetParentBackground(false);
  FMaarPanel->SetColor(lomake::PohjaVari);
  FMaarScrollBox = new TScrollBox(FMaarPanel);
  FMaarScrollBox->SetParent(FMaarPanel);
  FMaarScrollBox->SetAlign(alClient);
  FMaarScrollBox->SetBorderStyle(bsNone);
  FMaarScrollBox->SetParentColor(true);
  FMaarScrollBox->VertScrollBar()->SetTracking(true);
  FMaarScrollBox->HorzScrollBar()->SetTracking(true);
  FLomakePopup = new TPopupMenu(this);
  for (const auto& [teksti, toiminto] : std::initializer_list<std::pair<QString, TNotifyEvent>>{
           {LocText(2667, QStringLiteral("Lisää osio")), [this](TObject* S) { AddSection(S); }},
           {LocText(5226, QStringLiteral("Liitä leikepöydältä")), [this](TObject* S) { PasteSection(S); }}}) {
    auto* m = new TMenuItem(FLomakePopup);
    m->SetCaption(teksti);
    m->OnClick = toiminto;
    FLomakePopup->Items()->Add(m);
  }
  FMaarScrollBox->SetPopupMenu(FLomakePopup);

  FEhdotTabi = new TTabSheet(FSivut);
  FEhdotTabi->SetName(QStringLiteral("Ehdot"));
  FEhdotTabi->SetPageControl(FSivut);
  FEhdotTabi->SetCaption(LocText(2666, QStringLiteral("Ehdot ja tarkistussäännöt")));
  FEhdotScrollBox = new TScrollBox(FEhdotTabi);
  FEhdotScrollBox->SetParent(FEhdotTabi);
  FEhdotScrollBox->SetAlign(alClient);
  FEhdotScrollBox->SetBorderStyle(bsNone);
  FEhdotScrollBox->SetColor(clWhite);
  FEhdotScrollBox->VertScrollBar()->SetTracking(true);
  FEhdotScrollBox->HorzScrollBar()->SetTracking(true);
  for (TControl* c : std::initializer_list<TControl*>{FMaarPanel, FMaarScrollBox, FEhdotScrollBox})
    c->OnClick = [this](TObject*) { FokusoiSivu(); };
  // The box is captured by value because the lambda outlives this loop; each wheel handler thus
  // scrolls its own box.
  for (TScrollBox* b : {FMaarScrollBox, FEhdotScrollBox})
    b->OnMouseWheel = [this, b](TObject*, TShiftState, int Delta, TPoint, bool& Handled) { Rullaa(b, Delta, Handled); };
  const int vasen = ScaleByDpi(6), leveys = ScaleByDpi(700), vali = ScaleByDpi(4);
  int y = ScaleByDpi(4);
  FLomakeEhtoGroup = EditoriRyhma(FEhdotScrollBox, LocText(2670, QStringLiteral("Ehto lomakkeen näkymiselle")), vasen, y,
                                  leveys, ScaleByDpi(46));
  FLomakeEhtoEdit = EhtoEdit(FLomakeEhtoGroup);
  FLomakeEhtoEdit->OnClick = [this](TObject* S) { EditLomakeEhto(S); };
  y += FLomakeEhtoGroup->Height() + vali;
  FLomakeEhtoUusiGroup =
      EditoriRyhma(FEhdotScrollBox, LocText(9861, QStringLiteral("Ehto lomakkeen näkymiselle uutta korttia luodessa")),
                   vasen, y, leveys, ScaleByDpi(46));
  FLomakeEhtoUusiEdit = EhtoEdit(FLomakeEhtoUusiGroup);
  FLomakeEhtoUusiEdit->OnClick = [this](TObject* S) { EditLomakeEhto(S); };
  y += FLomakeEhtoUusiGroup->Height() + vali;
  FSaannotGroup = EditoriRyhma(FEhdotScrollBox, LocText(2665, QStringLiteral("Lomakkeen tarkistussäännöt")), vasen, y,
                               leveys, ScaleByDpi(246));
  FSaannotFrame = new TKasittelySaantoFrame(this);
  FSaannotFrame->SetParent(FSaannotGroup);
  FSaannotFrame->SetBounds(ScaleByDpi(6), ScaleByDpi(18), FSaannotGroup->Width() - ScaleByDpi(12),
                           FSaannotGroup->Height() - ScaleByDpi(18) - ScaleByDpi(4));
  FSaannotFrame->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  // The frame edits the editor's own rule list in place, so its change event only has to rebuild
  // the text and report it; nothing is copied back.
  FSaannotFrame->SetKanta(FKanta);
  FSaannotFrame->SetKasittelySaannot(FSaannot.get());
  FSaannotFrame->OnSaannotChange = [this](TObject*) { NotifyChange(); };
  y += FSaannotGroup->Height() + vali;
  FLiitteetGroup = EditoriRyhma(FEhdotScrollBox, LocText(5390, QStringLiteral("Liitetiedostot")), vasen, y, leveys,
                                ScaleByDpi(124));
  // Half the group less the margins. With unscaled numbers a width of 700 gives 341: the left box
  // spans 6 to 347 and the right one 353 to 694, which leaves 6 on both sides and between them.
  const int puoli = FLiitteetGroup->Width() / 2 - ScaleByDpi(9);
  FLiitteetReadGroup =
      EditoriRyhma(FLiitteetGroup, LocText(10883, QStringLiteral("Liitetiedostojen näkeminen Hoplossa")), ScaleByDpi(6),
                   ScaleByDpi(18), puoli, ScaleByDpi(100));
  FLiitteetWriteGroup =
      EditoriRyhma(FLiitteetGroup, LocText(10884, QStringLiteral("Liitetiedostojen muuttaminen Hoplossa")),
                   ScaleByDpi(6) + puoli + ScaleByDpi(6), ScaleByDpi(18), puoli, ScaleByDpi(100));
  const QString valinnat[3] = {LocText(2726, QStringLiteral("Ei rajoituksia")), LocText(2723, QStringLiteral("Kielletty")),
                               LocText(2725, QStringLiteral("Vain, jos ehto toteutuu"))};
  for (int r = 0; r < 2; ++r) {
    TGroupBox* ryhma = r == 0 ? FLiitteetReadGroup : FLiitteetWriteGroup;
    TRadioButton** opt = r == 0 ? FLukuOpt : FMuutosOpt;
    const int tunnus = r + 1;
    const int radioLeveys = ryhma->Width() - ScaleByDpi(16);
    int ry = ScaleByDpi(18);
    for (int i = 0; i < 3; ++i) {
      opt[i] = new TRadioButton(ryhma);
      opt[i]->SetParent(ryhma);
      opt[i]->SetCaption(valinnat[i]);
      opt[i]->SetBounds(ScaleByDpi(8), ry, radioLeveys, ScaleByDpi(17));
      // The sign tells whether a click needs a condition and the size tells which right it
      // concerns. The reading radios get -1, -1, 1 and the changing radios -2, -2, 2; the
      // condition panel below carries the positive tag, so pressing it acts like the third radio.
      opt[i]->SetTag(i == 2 ? tunnus : -tunnus);
      // A radio clicks only when its state changes; the mouse-up also comes
      // on a radio that is already chosen, so "Vain, jos ehto toteutuu"
      // reopens its condition. The click serves the keyboard.
      opt[i]->OnMouseDown = [this](TObject* S, TMouseButton, TShiftState, int, int) { FLiiteHiiri = S; };
      // During a mouse press this click is skipped, as the mouse-up that follows does the work;
      // otherwise one press would open the condition dialog twice.
      opt[i]->OnClick = [this](TObject* S) {
        if (S != FLiiteHiiri) LiiteClick(S);
      };
      opt[i]->OnMouseUp = [this](TObject* S, TMouseButton, TShiftState, int, int) { LiiteMouseUp(S); };
      ry += opt[i]->Height() + ScaleByDpi(2);
    }
    auto* pnl = new TPanel(ryhma);
    pnl->SetParent(ryhma);
    pnl->SetBounds(ScaleByDpi(8 + 16), ry, radioLeveys - ScaleByDpi(16), ScaleByDpi(21));
    pnl->SetParentBackground(false);
    pnl->SetColor(clWhite);
    pnl->SetBevelInner(bvRaised);
    pnl->SetBevelOuter(bvLowered);
    pnl->SetAlignment(taLeftJustify);
    pnl->SetVisible(false);
    pnl->SetTag(tunnus);
    pnl->OnMouseUp = [this](TObject* S, TMouseButton, TShiftState, int, int) { LiiteMouseUp(S); };
    (r == 0 ? FLukuEhtoPnl : FMuutosEhtoPnl) = pnl;
  }
  FSivut->SetActivePage(FMaarTabi);
  // Sections read before the pages existed have had no scroll box to stand in. The calls below
  // likewise apply the register number, the enabled state and the layout that were set earlier.
  // Asettele is used rather than ArrangeItems, so building the pages is not reported as an edit.
  for (TLomakeSection* s : FSections) s->SetParent(FMaarScrollBox);
  SetKantaNro(FKantaNro);
  Enabloi(FEnabloitu);
  ResizeSpecialControls();
  Asettele();
}

void TLomakeEditori::Clear() {
  ClearItems();
  ArrangeItems();
  Enabloi(FEnabloitu);
}

void TLomakeEditori::Enabloi(bool Value) {
  // Retried on each call until both the handler and a parent are there, since the buttons are
  // placed on the parent and not on the editor itself.
  if (!FMaxBtn && OnMinMax && Parent()) {
    const TNotifyEvent painettu = [this](TObject* Sender) { MinMaxClick(Sender); };
    FMaxBtn = LuoKokoNappi(this, Parent(), *FBigBmp, painettu);
    FMinBtn = LuoKokoNappi(this, Parent(), *FSmallBmp, painettu);
    ResizeSpecialControls();
  }
  FEnabloitu = Value;
  SetEnabled(FKanta != nullptr);
  for (TLomakeSection* s : FSections) s->Enabled(Value);
  for (TWinControl* c : std::initializer_list<TWinControl*>{
           FLomakeEhtoGroup, FLomakeEhtoEdit, FLomakeEhtoUusiGroup, FLomakeEhtoUusiEdit, FSaannotGroup, FSaannotFrame,
           FLiitteetGroup, FLiitteetReadGroup, FLiitteetWriteGroup, FLukuOpt[0], FLukuOpt[1], FLukuOpt[2], FMuutosOpt[0],
           FMuutosOpt[1], FMuutosOpt[2]})
    if (c) c->SetEnabled(Value);
  // Either menu may not have been made yet, hence the null test.
  for (TPopupMenu* p : {FLomakePopup, FFloaterPopup})
    if (p)
      for (int i = 0; i < p->Items()->Count(); ++i) p->Items()->Items(i)->SetEnabled(Value);
}

void TLomakeEditori::SetKanta(TKanta* Value) {
  // Setting the same register again must keep the present contents, because a real change ends in
  // Clear.
  if (Value == FKanta) return;
  // Set before Clear runs, since the layout uses the register to put conditions into words.
  FKanta = Value;
  if (FSaannotFrame) FSaannotFrame->SetKanta(Value);
  // The choosers are bound to the register.
  VapautaHakijat();
  Clear();
}

void TLomakeEditori::SetKantaNro(int32_t Value) {
  FKantaNro = Value;
  // These form registers keep no attachments.
  if (FLiitteetGroup) FLiitteetGroup->SetVisible(Value != 10 && Value != 23 && Value != 34);
}

// Shared by loading and editing. ParseMaaritys takes its input from FAlkuperainen, so the new text
// is lent to that field and the former value put back at the end. With A saved and B passed in,
// FMaaritys ends as B in the editor's own form while FAlkuperainen is A again. Without a register
// the text is not parsed and the editor is left empty.
void TLomakeEditori::LueTeksti(const QString& Teksti) {
  const QString tallennettu = FAlkuperainen;
  FAlkuperainen = Teksti;
  if (FKanta)
    ParseMaaritys();
  else
    ClearItems();
  Asettele();
  BuildMaaritys();
  FAlkuperainen = tallennettu;
}

void TLomakeEditori::SetInitDone(bool Value) {
  FInitDone = Value;
  for (TLomakeSection* s : FSections) s->SetInitDone(Value);
}

void TLomakeEditori::SetMaaritys(const QString& Value) {
  // Must come before the text is read and be undone after it, so that the new sections appear
  // together; the second call reaches the sections just made.
  SetInitDone(false);
  TCursorScope odota(crHourGlass);
  LueTeksti(Value);
  SetInitDone(true);
  // The writer's own form of the text is the saved state; the card editor
  // hears that it is unchanged, also after a clear it heard of as an edit.
  FAlkuperainen = FMaaritys;
  IlmoitaMuutos();
}

// Leaves FAlkuperainen alone, so a text whose rewritten form differs from the saved one counts as
// an edit that GetChanges will record.
void TLomakeEditori::ChangeMaaritys(const QString& Value) {
  LueTeksti(Value);
  NotifyChange();
}

void TLomakeEditori::NotifyChange() {
  BuildMaaritys();
  IlmoitaMuutos();
}

void TLomakeEditori::GetChanges(TCustomMuutokset* Muutokset) {
  if (!Muutokset || !IsChanged()) return;
  Muutokset->AddMuutos(MaaritysKentta, StrToRaw(FMaaritys), StrToRaw(FAlkuperainen));
  // The recorded text becomes the saved state, so a second call without further edits adds
  // nothing. The card editor is not notified here.
  FAlkuperainen = FMaaritys;
}

// The order matters: SetMaaritys makes the copied text the saved state and reports it as
// unchanged, so the saved text can be emptied only afterwards, followed by a second report.
void TLomakeEditori::KloonaaKortista(TRekKortti* VanhaKortti) {
  if (!VanhaKortti) return;
  const QString maaritys = RawToStr(VanhaKortti->Get(MaaritysKentta));
  Clear();
  SetMaaritys(maaritys);
  // The copied definition is all a change of the new card.
  FAlkuperainen.clear();
  IlmoitaMuutos();
}

bool TLomakeEditori::Big() const { return FMaxBtn && FMaxBtn->Tag() == 1; }

bool TLomakeEditori::Small() const { return FMinBtn && FMinBtn->Tag() == 1; }

void TLomakeEditori::SetBig(bool Value) {
  if (!FMaxBtn || Value == Big()) return;
  // Returning to normal goes through the opposite button: leaving the enlarged state is a click on
  // the shrink button.
  if (!Value) {
    MinMaxClick(FMinBtn);
    return;
  }
  // Coming from the shrunk state, a click on the enlarge button would only go back to normal.
  // Clearing the shrink button's tag first makes the one click below enlarge directly.
  FMinBtn->SetTag(0);
  FMinBtn->SetEnabled(true);
  MinMaxClick(FMaxBtn);
}

void TLomakeEditori::SetSmall(bool Value) {
  if (!FMinBtn || Value == Small()) return;
  if (!Value) {
    MinMaxClick(FMaxBtn);
    return;
  }
  // The mirror of SetBig: the enlarged state is wiped first, so that the click shrinks instead of
  // returning to normal.
  FMaxBtn->SetTag(0);
  FMaxBtn->SetEnabled(true);
  MinMaxClick(FMinBtn);
}

void TLomakeEditori::MinMaxClick(TObject* Sender) {
  // Runs before OnMinMax so that the listener already finds the new state in Big and Small when it
  // lays out the window.
  KokoNappiPainettu(Sender, FMaxBtn, FMinBtn);
  if (OnMinMax) OnMinMax(this);
  Enabloi(FEnabloitu);
}

void TLomakeEditori::ResizeSpecialControls() {
  if (!FMaxBtn || !FMinBtn) return;
  const int koko = ScaleByDpi(20);
  // The buttons are siblings of the editor, so their top is the editor's own Top and not 0. With
  // unscaled numbers an editor 800 wide has the enlarge button at 782 and the shrink button at
  // 762.
  FMaxBtn->SetBounds(Width() - ScaleByDpi(18), Top(), koko, koko);
  FMinBtn->SetBounds(FMaxBtn->Left() - koko, Top(), koko, koko);
}

void TLomakeEditori::Resize() {
  TPanel::Resize();
  ResizeSpecialControls();
}

// ---------------------------------------------------------------------------
// Layout

void TLomakeEditori::ArrangeItems() {
  // The layout comes first because it calls Maaritys on each section; the text is rebuilt and
  // reported after that.
  Asettele();
  NotifyChange();
}

// Places everything from the present contents and can be called at any time, with or without
// pages. It runs in two passes: the first places items and finds the widest row, the second gives
// all sections that common width.
void TLomakeEditori::Asettele() {
  // Child positions count from the scrolled origin, so the box is scrolled to zero while they are
  // set and put back at the end; otherwise the contents would shift by the scroll offset.
  TPoint vieritys;
  if (FMaarScrollBox) {
    vieritys = TPoint(FMaarScrollBox->HorzScrollBar()->Position(), FMaarScrollBox->VertScrollBar()->Position());
    FMaarScrollBox->HorzScrollBar()->SetPosition(0);
    FMaarScrollBox->VertScrollBar()->SetPosition(0);
  }
  constexpr int32_t vali = lomake::SarakeVali;
  int32_t y = 5;
  int32_t leveys = lomake::SarakeAlueenReuna;
  for (TLomakeSection* s : FSections) {
    if (FMaarScrollBox && s->Parent() != FMaarScrollBox) s->SetParent(FMaarScrollBox);
    s->SetTop(y);
    s->SetLeft(5);
    int32_t riviYla = 0, x = 0, riviMax = 0;
    const std::vector<TLomakeFloater*>& items = s->Items();
    for (size_t j = 0; j < items.size(); ++j) {
      TLomakeFloater* item = items[j];
      // The first item opens a row whatever its own flag says. A new row starts below the tallest
      // item of the row before: with heights 50 and 70 in the first row, the second starts at vali
      // + 70 + vali.
      if (j == 0 || item->FirstOnLine()) {
        riviYla += riviMax + vali;
        x = 0;
        riviMax = 0;
      }
      item->SetBounds(x, riviYla, item->Width(), item->Height());
      riviMax = std::max(riviMax, item->Height());
      // The width is settled before x moves on, so the next item starts beside the final width and
      // not the one it had on entry.
      item->SetWidth(item->WidthInColumns(0));
      x += item->Width() + vali;
      if (x > leveys) leveys = x + 20;
    }
    // An empty section and one with a low row still get 90: contents ending at 30 would give 70
    // and are raised to 90, while contents ending at 100 give 140.
    s->SetHeight(std::max(riviYla + riviMax + 40, 90));
    s->Invalidate();
    y = s->Top() + s->Height() + 20;
  }
  // Keeps a margin to the right of the widest row. If a row pushes x to 900 and no other goes
  // further, the width becomes 920 above and 940 here.
  leveys = std::max(leveys + 20, 700);
  for (TLomakeSection* s : FSections) {
    s->SetWidth(leveys);
    s->UpdateControls();
    s->Maaritys();
  }
  if (FMaarScrollBox) {
    FMaarScrollBox->HorzScrollBar()->SetPosition(vieritys.X);
    FMaarScrollBox->VertScrollBar()->SetPosition(vieritys.Y);
  }
  if (FLomakeEhtoEdit) {
    // Only the wording is shown; the stored search line stays as it is. Without a register it
    // cannot be put into words and the box is left blank.
    FLomakeEhtoEdit->SetText(FKanta && !FLomakeEhto.isEmpty() ? KannanHakuriviAsText(FKanta, FLomakeEhto) : QString());
    FLomakeEhtoUusiEdit->SetText(FKanta && !FLomakeEhtoUusi.isEmpty() ? KannanHakuriviAsText(FKanta, FLomakeEhtoUusi)
                                                                      : QString());
    AsetaLiite(true);
    AsetaLiite(false);
  }
  if (FSaannotFrame) FSaannotFrame->UpdateEhdot();
}

// ---------------------------------------------------------------------------
// Conditions and attachment rights

void TLomakeEditori::EditLomakeEhto(TObject* Sender) {
  if (!FKanta || !FEnabloitu) return;
  // Both boxes share this handler; a sender other than the new-card box means the general
  // condition.
  const bool uusi = Sender == FLomakeEhtoUusiEdit;
  TEstaVapautusScope lukko(FHenkEdit);
  THakuRuutu r(DialoginOmistaja());
  r.SetCaption((uusi ? FLomakeEhtoUusiGroup : FLomakeEhtoGroup)->Caption());
  r.SetKanta(FKanta);
  r.SetRuutuTyyppi(rtHaku);
  r.SetHakuRivi(uusi ? FLomakeEhtoUusi : FLomakeEhto);
  r.SetPosition(poOwnerFormCenter);
  r.ShowModal();
  // Cancelling leaves the condition as it was and reports no edit. Confirming an emptied search
  // line removes the condition.
  if (!r.ClickedOk()) return;
  (uusi ? FLomakeEhtoUusi : FLomakeEhto) = r.HakuRivi();
  ArrangeItems();
}

void TLomakeEditori::AsetaLiite(bool Luku) {
  TRadioButton* const* opt = Luku ? FLukuOpt : FMuutosOpt;
  TPanel* pnl = Luku ? FLukuEhtoPnl : FMuutosEhtoPnl;
  const QString& arvo = Luku ? FLiiteLukuEhto : FLiiteMuutosEhto;
  // Radio 0 is free, 1 forbidden and 2 conditional: "X" gives 0, an empty value gives 1 and any
  // other text is taken as a condition and gives 2.
  const int valinta = arvo.isEmpty() ? 1 : arvo == QLatin1String("X") ? 0 : 2;
  // A condition read or chosen stays the stored one while another radio is chosen.
  if (valinta == 2) (Luku ? FLiiteLukuEhdollinen : FLiiteMuutosEhdollinen) = arvo;
  // Tested only after the condition was remembered above, so a definition read before the pages
  // exist does not lose it.
  if (!opt[0]) return;
  // Setting a radio can fire its click. While the flag is up LiiteClick ignores that, so showing a
  // stored condition neither opens the dialog nor starts another layout.
  FAsettaaLiitteita = true;
  for (int i = 0; i < 3; ++i) opt[i]->SetChecked(i == valinta);
  pnl->SetCaption(valinta == 2 && FKanta ? KannanHakuriviAsText(FKanta, arvo) : QString());
  pnl->SetVisible(!pnl->Caption().isEmpty());
  FAsettaaLiitteita = false;
}

void TLomakeEditori::LiiteMouseUp(TObject* Sender) {
  // Cleared before the tests below can return; a leftover value would make the click handler
  // ignore a later keyboard choice of the same radio.
  FLiiteHiiri = nullptr;
  auto* c = dynamic_cast<TControl*>(Sender);
  if (!c || !FEnabloitu || !FKanta) return;
  if (TWinControl* ryhma = c->Parent(); ryhma && ryhma->CanFocus()) ryhma->SetFocus();
  LiiteClick(Sender);
}

void TLomakeEditori::LiiteClick(TObject* Sender) {
  auto* c = dynamic_cast<TControl*>(Sender);
  if (!c || !FEnabloitu || !FKanta || FAsettaaLiitteita) return;
  // Tags 1 and -1 belong to the reading right, 2 and -2 to the changing right. A negative tag is a
  // choice without a condition.
  const int tunnus = static_cast<int>(c->Tag());
  const bool luku = tunnus == 1 || tunnus == -1;
  QString& arvo = luku ? FLiiteLukuEhto : FLiiteMuutosEhto;
  QString& ehto = luku ? FLiiteLukuEhdollinen : FLiiteMuutosEhdollinen;
  TRadioButton* const* opt = luku ? FLukuOpt : FMuutosOpt;
  if (tunnus < 0) {
    // Only the right itself is overwritten. The remembered condition stays, so choosing the third
    // radio again opens the dialog with it.
    arvo = Sender == opt[0] ? QStringLiteral("X") : QString();
  } else {
    TEstaVapautusScope lukko(FHenkEdit);
    TLomakeHakuruutu r(DialoginOmistaja());
    r.SetCaption(luku ? LocText(10885, QStringLiteral("Ehto liitetiedostojen näkymiselle"))
                      : LocText(10886, QStringLiteral("Ehto liitetiedostojen muokkaamiselle")));
    r.SetKanta(FKanta);
    r.SetRuutuTyyppi(rtHaku);
    r.SetHakuRivi(ehto);
    r.SetPosition(poOwnerFormCenter);
    r.ShowModal();
    // Cancelling keeps the remembered condition, which is still taken into use below. Going from
    // free to conditional and cancelling therefore brings back the earlier condition, or forbids
    // the right if there was none.
    if (r.ClickedOk()) ehto = r.HakuRivi();
    // A conditional right without a condition is no right.
    arvo = ehto;
  }
  // Also sets the radios again from the stored value: after a cancelled dialog with no condition
  // the mark moves from the third radio to the forbidden one.
  ArrangeItems();
}

TComponent* TLomakeEditori::DialoginOmistaja() {
  // The platform centres a dialog over the form that owns it.
  TCustomForm* f = GetParentForm(this);
  return f ? static_cast<TComponent*>(f) : this;
}

void TLomakeEditori::IlmoitaMuutos() {
  // Called also when the text equals the saved one, as the card editor has to hear that an earlier
  // edit is gone.
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(this, IsChanged());
}


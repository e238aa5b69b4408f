/*
 * Builds a small modal window round one card editor and the controller that drives it for a
 * register. LuoMini creates the window, ties the two to each other and only then prepares the
 * editor, which takes its register from the controller. Edits reach MiniHenkEditChange, which
 * turns the save buttons on, and the enabled state of TallennaBtn then serves as the "unsaved
 * changes" flag for printing, discarding and closing. Saving runs from TallennaJaPaivita through
 * TallennaKortti into the controller. FSaved remembers a save for the modal result, and closing
 * also decides whether the controller is deleted.
 */
#include "registry/register/MiniRek.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/LiiteFrm.h"
#include "registry/cardeditor/LiitteetCommon.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

TMenuItem* MiniItem(TComponent* Owner, TMenuItem* Isa, const QString& Nimi, const QString& Teksti) {
  auto* m = new TMenuItem(Owner);
  m->SetName(Nimi);
  m->SetCaption(Teksti);
  Isa->Add(m);
  return m;
}

// Positions are in unscaled units and scaled here. The row at 336 with height 25 ends at 361, 4
// units above the bottom of the 365-unit client area.
TButton* MiniNappi(TCustomForm* Form, const QString& Nimi, int Left, const QString& Teksti, TAnchors Ankkurit) {
  auto* b = new TButton(Form);
  b->SetName(Nimi);
  b->SetCaption(Teksti);
  b->SetBounds(ScaleByDpi(Left), ScaleByDpi(336), ScaleByDpi(120), ScaleByDpi(25));
  b->SetAnchors(Ankkurit);
  b->SetParent(Form);
  return b;
}

}  // namespace

TCustomMiniRekRuutu::TCustomMiniRekRuutu(TComponent* Owner) : TCustomRekRuutu(Owner, false) { MiniFormCreate(); }

// The attachments window is created with Application as its owner, so it would outlive this window
// if it were not released here. While the program is ending it is left to that owner.
TCustomMiniRekRuutu::~TCustomMiniRekRuutu() {
  if (FMiniLiiteForm && !Application->Terminated()) FMiniLiiteForm->Release();
  FMiniLiiteForm = nullptr;
}

void TCustomMiniRekRuutu::MiniFormCreate() {
  SetCaption(QStringLiteral("Pieni rekisteriruutu"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  // The ini's program-wide font, before the children take their parent's.
  ApplyDefaultFont(this);
  // Must come before the controls: the editor's size is counted from the client area. At scale 1
  // the editor is 560 - 8 = 552 wide and 365 - 36 = 329 high, so it ends at 332, just above the
  // buttons.
  SetClientSize(ScaleByDpi(560), ScaleByDpi(365));

  MainMenu = new TMainMenu(this);
  MainMenu->SetName(QStringLiteral("MainMenu"));
  TMenuItem* juuri = MainMenu->Items();
  MainMnu = MiniItem(this, juuri, QStringLiteral("MainMnu"), QStringLiteral("Toiminnot"));
  // Stays hidden until MiniFormShow finds a visible item under it.
  MainMnu->SetVisible(false);
  TulMnu = MiniItem(this, MainMnu, QStringLiteral("TulMnu"), QStringLiteral("Tulosta"));
  TulMnu->SetVisible(false);
  TulMnu->OnClick = [this](TObject* s) { TulMnuClick(s); };
  EtsiMnu = MiniItem(this, juuri, QStringLiteral("EtsiMnu"), QStringLiteral("Etsi"));
  EtsiNimiMnu = MiniItem(this, EtsiMnu, QStringLiteral("EtsiNimiMnu"), QStringLiteral("Etsi nimellä"));
  EtsiNimiMnu->SetShortCut(::ShortCut('F', {ssCtrl}));
  EtsiNimiMnu->OnClick = [this](TObject* s) { MiniEtsiClick(s); };
  EtsiSeurMnu = MiniItem(this, EtsiMnu, QStringLiteral("EtsiSeurMnu"), QStringLiteral("Etsi seuraava"));
  EtsiSeurMnu->SetShortCut(::ShortCut('N', {ssCtrl}));
  EtsiSeurMnu->SetEnabled(false);
  EtsiSeurMnu->OnClick = [this](TObject* s) { MiniEtsiClick(s); };
  LiitteetMnu = MiniItem(this, juuri, QStringLiteral("LiitteetMnu"), QStringLiteral("Liitetiedostot"));
  LiitteetMnu->SetVisible(false);
  LiitteetMnu->SetEnabled(false);
  LiitteetMnu->OnClick = [this](TObject* s) { LiitteetMnuClick(s); };
  SetMenu(MainMenu);

  TallennaJaPoistuBtn = MiniNappi(this, QStringLiteral("TallennaJaPoistuBtn"), 8, QStringLiteral("Tallenna ja sulje"),
                                  TAnchors{akLeft, akBottom});
  TallennaJaPoistuBtn->SetEnabled(false);
  TallennaJaPoistuBtn->OnClick = [this](TObject* s) { TallennaJaPoistuBtnClick(s); };
  TallennaBtn =
      MiniNappi(this, QStringLiteral("TallennaBtn"), 131, QStringLiteral("Tallenna"), TAnchors{akLeft, akBottom});
  TallennaBtn->SetEnabled(false);
  TallennaBtn->OnClick = [this](TObject* s) { TallennaBtnClick(s); };
  Hylkaa = MiniNappi(this, QStringLiteral("Hylkaa"), 436, QStringLiteral("Hylkää"), TAnchors{akRight, akBottom});
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  // Makes Esc work as this button, so it follows the same question about unsaved changes.
  Hylkaa->SetCancel(true);

  auto* editori = new TRekisteriHenkEdit(this);
  editori->SetName(QStringLiteral("HenkEdit"));
  editori->SetParent(this);
  editori->SetBounds(ScaleByDpi(3), ScaleByDpi(3), ClientWidth() - ScaleByDpi(8), ClientHeight() - ScaleByDpi(36));
  editori->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  editori->SetRekRuutu(this);
  FHenkEdit = editori;
  FSaved = false;
  FReadOnly = false;
  OnClose = [this](TObject*, TCloseAction& Action) { MiniFormClose(Action); };
}

// The controller's card wins when it has a positive number; for a new card, or with no controller,
// the window's own FNykKortti is used.
int32_t TCustomMiniRekRuutu::NykKortti() const {
  return FRekisteri && FRekisteri->Index() > 0 ? FRekisteri->Index() : FNykKortti;
}

// Keeps the link two-way: the controller is given this window as its form, unless it already has
// it. A null value only cuts the window's side.
void TCustomMiniRekRuutu::SetRekisteri(TRekRuutu* Value) {
  FRekisteri = Value;
  if (Value && Value->Form() != this) Value->SetForm(this);
}

// Tells who deletes the controller: the window does, unless it is a TMiniRekKutsujanOhjain, which
// is left to its caller.
bool TCustomMiniRekRuutu::FreeRekisteri() const {
  return FRekisteri && !dynamic_cast<TMiniRekKutsujanOhjain*>(FRekisteri);
}

// SetRekisteri has to be called first, or the editor gets no register for ShowFields to work with.
// The editor starts at index 0, with no stored card open.
THenkEdit* TCustomMiniRekRuutu::InitHenkEdit() {
  if (!FHenkEdit) return nullptr;
  FHenkEdit->OnKenttaChange = [this](TObject* Sender, bool) { MiniHenkEditChange(Sender); };
  if (FRekisteri) FHenkEdit->SetKanta(FRekisteri->Kanta());
  FHenkEdit->ShowFields();
  FHenkEdit->SetIndex(0);
  return FHenkEdit;
}

// A change may sit in the editor's fields or in the controller's special controls, so both are
// asked. When both are back to unchanged, the buttons go off again.
void TCustomMiniRekRuutu::MiniHenkEditChange(TObject* Sender) {
  const bool muutettu = (FHenkEdit && FHenkEdit->IsChanged()) || (FRekisteri && FRekisteri->CheckSpecialMuutettu());
  TallennaBtn->SetEnabled(muutettu);
  TallennaJaPoistuBtn->SetEnabled(muutettu);
  if (FRekisteri) FRekisteri->KorttiChanged(Sender ? Sender : FHenkEdit, muutettu);
}

// Returns 0 when nothing was saved (a check failed, the user cancelled or the save was refused),
// -2 when the user chose not to save, and otherwise the result of SaveMuutokset, where a positive
// value is the card's number. The checks run before the question, and GetChanges must run before
// the save, since it collects the edits to be sent.
int32_t TCustomMiniRekRuutu::TallennaKortti(bool Kysy) {
  if (!FRekisteri || !FHenkEdit) return 0;
  if (!FRekisteri->CheckKasittelysaannot()) return 0;
  if (!FRekisteri->CheckPakolliset()) return 0;
  if (!FHenkEdit->CheckPakolliset()) return 0;
  if (Kysy) {
    const int32_t v = ShowMessageBox(LocText(5157, QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?")),
                                     LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (v == IDCANCEL) return 0;
    if (v == IDNO) return -2;
  }
  FRekisteri->GetChanges();
  TMuutokset* m = FRekisteri->Muutokset();
  int32_t tulos = 0;
  {
    TCursorScope odota;
    tulos = FRekisteri->SaveMuutokset();
  }
  if (m) {
    // A refused save tells why; the edits stay in the editor.
    if (tulos == 0) m->NaytaViestit();
    m->Clear();
  }
  return tulos;
}

// Passes on TallennaKortti's 0 and -2 untouched, leaving the buttons as they were, so the edits
// still count as unsaved.
int32_t TCustomMiniRekRuutu::TallennaJaPaivita(bool Kysy) {
  const int32_t tulos = TallennaKortti(Kysy);
  if (tulos == 0 || tulos == -2) return tulos;
  FSaved = true;
  // A positive result opens that card again: a new card at index 0 saved as 57 continues as card
  // 57. Any other result keeps the index and only clears the pending changes.
  if (tulos > 0)
    FRekisteri->SetIndex(tulos);
  else
    FRekisteri->ClearMuutokset();
  // Done after the reload, so that a change event raised by it cannot leave the buttons on.
  TallennaBtn->SetEnabled(false);
  TallennaJaPoistuBtn->SetEnabled(false);
  return tulos;
}

void TCustomMiniRekRuutu::TallennaBtnClick(TObject*) {
  TallennaJaPaivita(false);
  // A first save may have given the card its number, so the attachments window is pointed at the
  // card again.
  if (LiitteetMnu->Visible() && FHenkEdit && FHenkEdit->Index() != -1) {
    LiitteetMnu->SetEnabled(true);
    ValmisteleLiitteet();
  }
}

void TCustomMiniRekRuutu::TallennaJaPoistuBtnClick(TObject*) {
  const int32_t tulos = TallennaJaPaivita(false);
  if (tulos == 0 || tulos == -2) return;
  // A modal result closes the window.
  SetModalResult(mrOk);
}

// True means leave without saving; a negative answer from the request means stay.
bool TCustomMiniRekRuutu::KysyPoistuminen() {
  return OptionRequest(LocText(2433, QStringLiteral("Haluatko poistua tallentamatta muutoksia?")),
                       LocText(4457, QStringLiteral("Tallennus")), nullptr, 0, rqYesNo, false, IDI_QUESTION,
                       this) >= 0;
}

void TCustomMiniRekRuutu::HylkaaClick(TObject*) {
  if (TallennaBtn->Enabled() && !KysyPoistuminen()) return;
  // The flag goes off before the window closes; otherwise MiniFormClose would ask the same
  // question again when an earlier save makes the result mrOk.
  TallennaBtn->SetEnabled(false);
  SetModalResult(FSaved ? mrOk : mrAbort);
}

void TCustomMiniRekRuutu::TulMnuClick(TObject*) {
  if (TallennaBtn->Enabled()) TallennaJaPaivita(true);
  // A card without a positive number is not printed. A new card saved just above has its number by
  // now, as the save moved the controller to it.
  if (FRekisteri && FRekisteri->Index() > 0) RekRuutuPalvelut().TulostaMiniKortti(this);
}

void TCustomMiniRekRuutu::MiniEtsiClick(TObject* Sender) { EtsiNimiMnuClick(Sender); }

// Three conditions must all hold: the session allows attachments, the user has right 150 on the
// controller's register, and the editor's register is one of the three listed. The names are
// compared in lower case, so the register's own spelling does not matter.
bool TCustomMiniRekRuutu::LiitteetSallittu() const {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || talk->GetSalliLiitteet() == assDisabled) return false;
  TClientOikeudet* o = talk->Oikeudet();
  TKanta* kanta = FRekisteri ? FRekisteri->Kanta() : nullptr;
  if (!o || !kanta || !o->KannanOikeusSallittu(kanta, 150)) return false;
  const QString nimi = FHenkEdit && FHenkEdit->Kanta() ? FHenkEdit->Kanta()->Nimi().toLower() : QString();
  return nimi == QLatin1String("suornaytot") || nimi == QLatin1String("suortopit") ||
         nimi == QLatin1String("suorhyvluvut");
}

// Creates the attachments window on first use and then keeps it, so register and card are set anew
// each time. The menu shows the count, as in "Liitetiedostot (3)", or 0 when there is no
// attachment client.
void TCustomMiniRekRuutu::ValmisteleLiitteet() {
  if (!FMiniLiiteForm) FMiniLiiteForm = new TLiiteForm(Application);
  FMiniLiiteForm->SetRekRuutu(this);
  FMiniLiiteForm->SetKantaNimi(FHenkEdit && FHenkEdit->Kanta() ? FHenkEdit->Kanta()->Nimi() : QString());
  FMiniLiiteForm->SetKortti(FHenkEdit ? FHenkEdit->Index() : 0);
  const int32_t lkm = FMiniLiiteForm->LiiteClient() ? FMiniLiiteForm->LiiteClient()->LiiteCount() : 0;
  LiitteetMnu->SetCaption(Format(QStringLiteral("%s (%d)"), {LocText(5390, QStringLiteral("Liitetiedostot")), lkm}));
}

void TCustomMiniRekRuutu::LiitteetMnuClick(TObject*) {
  if (!FMiniLiiteForm) ValmisteleLiitteet();
  CenterForm(FMiniLiiteForm, this);
  FMiniLiiteForm->SetOtsikko(Caption());
  FMiniLiiteForm->ShowModal();
  // Attachments may have been added or removed in the window, so the count in the menu is fetched
  // again.
  ValmisteleLiitteet();
}

void TCustomMiniRekRuutu::DoShow() {
  // Runs before the inherited part, so texts, menus and position are ready when an OnShow handler
  // is called.
  MiniFormShow();
  TForm::DoShow();
}

// Replaces the constructor's fixed texts with those of the language in use, at each showing, and
// decides which menus are seen.
void TCustomMiniRekRuutu::MiniFormShow() {
  MainMnu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  TulMnu->SetCaption(LocText(20, QStringLiteral("Tulosta")));
  TallennaBtn->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  TallennaJaPoistuBtn->SetCaption(LocText(3809, QStringLiteral("Tallenna ja poistu")));
  Hylkaa->SetCaption(LocText(4237, QStringLiteral("Poistu")));
  EtsiMnu->SetCaption(LocText(37, QStringLiteral("Etsi")));
  EtsiNimiMnu->SetCaption(LocText(5947, QStringLiteral("Etsi kenttä")));
  EtsiSeurMnu->SetCaption(LocText(63, QStringLiteral("Etsi seuraava")));
  if (LiitteetSallittu()) {
    LiitteetMnu->SetVisible(true);
    LiitteetMnu->SetCaption(LocText(5390, QStringLiteral("Liitetiedostot")));
    if (FHenkEdit && FHenkEdit->Index() != -1) {
      LiitteetMnu->SetEnabled(true);
      ValmisteleLiitteet();
    }
  }
  // With a parent, the window is centred over it in screen coordinates: a parent 1000 wide and a
  // window 560 wide give (1000 - 560) / 2 = 220 from the left.
  if (TWinControl* isa = Parent()) {
    const TPoint p = isa->ClientToScreen(TPoint{(isa->Width() - Width()) / 2, (isa->Height() - Height()) / 2});
    SetBounds(p.X, p.Y, Width(), Height());
  }
  bool nakyva = false;
  for (int i = 0; i < MainMnu->Count(); ++i) nakyva = nakyva || MainMnu->Items(i)->Visible();
  MainMnu->SetVisible(nakyva);
}

// The question comes only when changes are unsaved, the editor is not at index 0 and the result is
// not already mrAbort. Answering "stay" sets caNone, which keeps the window open and everything in
// it as it was.
void TCustomMiniRekRuutu::MiniFormClose(TCloseAction& Action) {
  if (TallennaBtn->Enabled() && FHenkEdit && FHenkEdit->Index() != 0 && ModalResult() != mrAbort &&
      !KysyPoistuminen()) {
    Action = caNone;
    return;
  }
  // One save during the window's life is enough for mrOk, even if later edits were dropped.
  SetModalResult(FSaved ? mrOk : mrAbort);
  // The pointer is kept because OnReturn runs the caller's code, which may give the window another
  // controller; only the one that was closed here is deleted.
  TRekRuutu* r = FRekisteri;
  if (r && r->OnReturn) r->OnReturn(r, FSaved);
  Action = caHide;
  if (r && FreeRekisteri() && FRekisteri == r) delete r;
}

bool TCustomMiniRekRuutu::Clear() {
  // Cancelling or a failed save gives 0 and stops the clearing. Answering "No" gives -2, which
  // goes on and drops the edits.
  if (FHenkEdit && FHenkEdit->Index() != 0 && TallennaBtn->Enabled() && TallennaKortti(true) == 0) return false;
  if (FRekisteri) {
    if (TMuutokset* m = FRekisteri->Muutokset()) {
      m->Clear();
      m->SetKortti(0);
    }
    FRekisteri->SetIndex(0);
  }
  return true;
}

// Ends the window as if after a save: the result is mrOk, and with TallennaBtn off MiniFormClose
// does not ask about changes.
void TCustomMiniRekRuutu::PoistaMuutokset() {
  FSaved = true;
  SetModalResult(mrOk);
  TallennaBtn->SetEnabled(false);
}

// ---------------------------------------------------------------------------
// The small window's controller

TMiniRekRuutu::~TMiniRekRuutu() {
  // A view its caller keeps outlives its window's closing: the window goes
  // with the view.
  // (The window, when it went first, has let go of FForm.)
  if (FMiniForm && FForm == FMiniForm) {
    // Cut first, so the window no longer points at a controller that is being destroyed. Release
    // is used instead of delete because this may run inside the window's own close handler.
    FMiniForm->FRekisteri = nullptr;
    if (!Application->Terminated()) FMiniForm->Release();
    FForm = nullptr;
  }
}

// The order matters: the register is looked up before the change list and the editor take it, and
// the special controls come last, when both window and editor exist. An unknown register name
// leaves FKanta null.
void TMiniRekRuutu::LuoMini(const QString& RekNimi) {
  FHenkEditHeight = 100;
  SetRekNimi(RekNimi);
  TClientKannat* kannat = ClientKannat();
  FKanta = kannat ? kannat->FindRekByName(RekNimi) : nullptr;
  FMuutokset = std::make_unique<TWorkThreadMuutokset>();
  FMuutokset->SetKanta(FKanta);
  FMiniForm = new TCustomMiniRekRuutu(Application);
  FMiniForm->SetRekisteri(this);
  FHenkEdit = FMiniForm->InitHenkEdit();
  CreateSpecialControls();
}

// Shows one card and returns the window's modal result. The card number comes as text: " 42 "
// opens card 42, while an empty or non-numeric text gives index 0.
int TMiniRekRuutu::Nayta(const QString& RekNimi, const QString& Caption, const QString& KorttiNum) {
  auto* r = new TMiniRekRuutu();
  r->LuoMini(RekNimi);
  TCustomMiniRekRuutu* f = r->FMiniForm;
  f->SetCaption(Caption + QStringLiteral(" / ") + f->Caption());
  bool ok = false;
  const int32_t kortti = KorttiNum.trimmed().toInt(&ok);
  r->SetIndex(ok ? kortti : 0);
  // Closing frees the controller (the window's rule for plain views).
  const int tulos = f->ShowModal();
  // When closing has already deleted the controller, its destructor has cleared the window's
  // pointer and the test fails, so it is not deleted twice.
  if (f->Rekisteri() == r) delete r;
  return tulos;
}

void TMiniRekRuutu::SetIndex(int32_t Value) {
  if (FForm) RemoveIlmo(FForm);
  FIndex = Value;
  if (FHenkEdit) {
    // Group editing is turned off before the card changes, since the editor now holds a single
    // card.
    FHenkEdit->SetRyhmaMuutos(false);
    FHenkEdit->SetIndex(Value);
  }
  // The null sender only makes sure the rights are being listened to; SetIndex on the editor has
  // just dealt with the fields.
  EnabloiOikeudet(nullptr);
}

// Works in two ways: a call with a null sender only sets up the listener, while a rights change
// comes back here with a sender and refreshes the editor's fields.
void TMiniRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // Created once, at the first call that finds a session with rights; without one, a later call
  // tries again.
  if (!FOikeusNotify && o) {
    FOikeusNotify = o->CreateNotify();
    FOikeusNotify->OnChange = [this](TObject* S) { EnabloiOikeudet(S); };
  }
  if (Sender && FHenkEdit) FHenkEdit->UpdateFields();
}

/*
 * Keeps a curriculum tree on screen in step with the data behind it for two hosts. TRekOpsiEdit
 * reads fields 100, 101 and 102 of a card into remembered values, builds the tree from them, and
 * records edits in its own change set against those values; after a save the remembered values are
 * taken from the tree again. TArvPohjaOpsiEdit works on a curriculum object handed to it, writes
 * the tree back into that object and calls OnChange. There FUlkopuolinenOpsi says who owns the
 * object, and so whether it is released or freed.
 */
#include "registry/grades/RekOpsiEdit.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/KokoNapit.h"
#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/Zlib.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace opsiedit {

namespace {

// The definition byte string of a curriculum card's three fields.
QByteArray KortinMaaritys(const QByteArray& Rakenne, int32_t MuidenEmo, const QByteArray& Over) {
  // Each byte string follows its own length, so an empty one still leaves a readable place: a
  // structure of 12 bytes with no overrides gives 12, the 12 bytes, the parent number and 0.
  // TArvPohjaOpsiEdit::GetPuuMaaritys writes the same layout.
  return IntToRaw(static_cast<int32_t>(Rakenne.size())) + Rakenne + IntToRaw(MuidenEmo) +
         IntToRaw(static_cast<int32_t>(Over.size())) + Over;
}

// The program caches' own session goes first, the general one is the fallback. The result can be
// null, which SetIndex checks.
TVuDerovuTalk* KortinSessio() {
  TOhjelmanCachet* c = OhjelmanCachet();
  return c && c->Talk() ? c->Talk() : SelkarTalk();
}

}  // namespace

TRekOpsiEdit::TRekOpsiEdit(TComponent* AOwner) : TOpsiEdit(AOwner), FMuutokset(std::make_unique<TMuutokset>()) {
  if (TKanta* opsi = TOpsi::OhjelmanKanta(TKnownKanta::Opsi)) FMuutokset->SetKanta(opsi);
  // FReadOnly starts as false, so this call takes the changing branch of SetReadOnly and really
  // sets the colours and the dragging rights.
  SetReadOnly(true);
  FBigBmp = std::make_unique<TBitmap>();
  FBigBmp->LoadFromResourceName(QStringLiteral("UPRIGHT"));
  FSmallBmp = std::make_unique<TBitmap>();
  FSmallBmp->LoadFromResourceName(QStringLiteral("DOWNLEFT"));
  // Nothing can be edited until SetIndex gets a card number other than 0.
  SetEnabled(false);
  if (Tabi()) Tabi()->SetEnabled(false);
}

// The size buttons sit on the parent but are owned by the editor: they go
// with it, and a parent freed first frees them once as its children.
TRekOpsiEdit::~TRekOpsiEdit() = default;

// Runs after each change of the change set, also when it became empty, so that the card editor can
// take its changed state back.
void TRekOpsiEdit::IlmoitaMuutos() {
  if (FHenkEdit) FHenkEdit->KenttaMuuttui(this, IsChanged());
}

bool TRekOpsiEdit::IsChanged() const { return FMuutokset->Count() > 0; }

void TRekOpsiEdit::TyhjennaTallennetut() {
  FOrigRakenne.clear();
  FOrigMuidenEmo = 0;
  FOrigMuidenEmoRaw.clear();
  FOrigOver.clear();
}

// Gives the old value of field 101 for a change. The bytes read from the server are used while
// they still decode to the remembered number; otherwise the number is packed anew.
QByteArray TRekOpsiEdit::Muistettu101() const {
  return VarRawToInt(FOrigMuidenEmoRaw) == FOrigMuidenEmo ? FOrigMuidenEmoRaw : IntToVarRaw(FOrigMuidenEmo);
}

// Without a structure the whole definition is empty, even if a parent or overrides are remembered.
void TRekOpsiEdit::MaaritysTallennetuista() {
  SetMaaritys(FOrigRakenne.isEmpty() ? QByteArray() : KortinMaaritys(FOrigRakenne, FOrigMuidenEmo, FOrigOver));
}

void TRekOpsiEdit::SetIndex(int32_t Value) {
  // Overrides are dropped from the course cache only when a saved card is left for another index.
  // This must come before FIndex changes, as the test needs the old number.
  if (FIndex > 0 && Value != FIndex && Opsi())
    if (TClientKurssiCacheBase* k = Opsi()->KurssiCache()) k->ClearOverrides(Opsi());
  FIndex = Value;
  SetEnabled(Value != 0);
  if (Tabi()) Tabi()->SetEnabled(Value != 0);
  TyhjennaTallennetut();
  // A new card (-1) reads nothing: it is enabled, but its remembered values stay empty.
  if (Value > 0) {
    if (TVuDerovuTalk* talk = KortinSessio()) {
      const QString kanta = QStringLiteral("Opsi");
      FOrigRakenne = talk->GetField(kanta, Value, 100);
      FOrigMuidenEmoRaw = talk->GetField(kanta, Value, 101);
      FOrigMuidenEmo = VarRawToInt(FOrigMuidenEmoRaw);
      FOrigOver = talk->GetField(kanta, Value, 102);
    }
  }
  // What was recorded for the card shown before is not this card's: the
  // host saves a card before it shows another.
  FMuutokset->Clear();
  FMuutokset->SetKortti(Value);
  // Needs the remembered values read above. The report after it says "no changes", because the
  // change set has just been emptied.
  MaaritysTallennetuista();
  IlmoitaMuutos();
}

// Records the tree as changes of the three fields, each with its remembered value as the old one.
// Structure and parent come from the editor, the overrides from the curriculum object.
void TRekOpsiEdit::PuuOpsiin() {
  if (FIndex == 0) return;
  // The curriculum object stays as loaded: course overrides are edited on
  // the saved structure only.
  const QByteArray rakenne = QuorTree()->Items()->ReturnDataTree();
  const int32_t emo = MuidenEmo();
  // An unchanged parent keeps the form the server holds: no change.
  const QByteArray emoRaw = emo == FOrigMuidenEmo ? Muistettu101() : IntToVarRaw(emo);
  const QByteArray over = Opsi() ? Opsi()->OverrideKortit() : QByteArray();
  FMuutokset->AddMuutos(100, rakenne, FOrigRakenne);
  FMuutokset->AddMuutos(101, emoRaw, Muistettu101());
  FMuutokset->AddMuutos(102, over, FOrigOver);
  if (FHenkEdit) FHenkEdit->ChangeFieldData(101, emoRaw);
  IlmoitaMuutos();
  // A new card takes the recorded values as its remembered ones at once. A saved card keeps its
  // old ones until ClearMuutokset, so repeated edits are still compared with what was read.
  if (FIndex == -1) {
    FOrigRakenne = rakenne;
    FOrigMuidenEmo = emo;
    FOrigMuidenEmoRaw = emoRaw;
    FOrigOver = over;
  }
  PaivitaSiirtoNapit(QuorTree()->Selected());
}

// The tree is recorded only after the base has accepted the definition; a refusal leaves the
// change set as it was.
bool TRekOpsiEdit::CheckOpsiMaaritys() {
  if (!TOpsiEdit::CheckOpsiMaaritys()) return false;
  PuuOpsiin();
  return true;
}

// Empties the change set and makes the tree's present content the remembered values. The tree is
// disabled while it is read.
void TRekOpsiEdit::ClearMuutokset() {
  FMuutokset->Clear();
  QuorTree()->SetEnabled(false);
  FOrigRakenne = QuorTree()->Items()->ReturnDataTree();
  const int32_t emo = MuidenEmo();
  // Compares with the old remembered number, so it must run before that number is replaced. An
  // unchanged parent keeps its bytes unless there are none yet.
  if (emo != FOrigMuidenEmo || FOrigMuidenEmoRaw.isEmpty()) FOrigMuidenEmoRaw = IntToVarRaw(emo);
  FOrigMuidenEmo = emo;
  FOrigOver = Opsi() ? Opsi()->OverrideKortit() : QByteArray();
  QuorTree()->SetEnabled(true);
}

void TRekOpsiEdit::GetChanges(TCustomMuutokset* MainMuutokset) {
  if (MainMuutokset && !MainMuutokset->Multiple()) FMuutokset->CopyTo(MainMuutokset);
}

// The remembered values serve here only as a carrier: they take the other card's fields, feed the
// tree and the changes, and are then emptied. The changes get empty old values, since nothing of
// this is stored for the new card.
void TRekOpsiEdit::KloonaaKortti(TCustomRekKortti* VanhaKortti) {
  if (!VanhaKortti) return;
  FOrigRakenne = VanhaKortti->Get(100);
  FOrigMuidenEmoRaw = VanhaKortti->Get(101);
  FOrigMuidenEmo = VarRawToInt(FOrigMuidenEmoRaw);
  FOrigOver = VanhaKortti->Get(102);
  MaaritysTallennetuista();
  FMuutokset->AddMuutos(100, FOrigRakenne, QByteArray());
  FMuutokset->AddMuutos(101, IntToVarRaw(FOrigMuidenEmo), QByteArray());
  FMuutokset->AddMuutos(102, FOrigOver, QByteArray());
  TyhjennaTallennetut();
  // Courses now in the tree leave the hits.
  if (Tabi() && !Kurssihaku().isEmpty()) Tabi()->SetKurssihaku(Kurssihaku());
  IlmoitaMuutos();
}

// ClearMuutokset must come first, because it fills the remembered values from which the definition
// is packed.
void TRekOpsiEdit::RefreshOpsi() {
  ClearMuutokset();
  if (Opsi()) Opsi()->SetMaaritys(KortinMaaritys(FOrigRakenne, FOrigMuidenEmo, FOrigOver));
}

// The host may not release the card while the base's window is open, so the hold is set before the
// call and lifted after it.
void TRekOpsiEdit::MuutaKurssinTietoja(TObject* Sender) {
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
  TOpsiEdit::MuutaKurssinTietoja(Sender);
  // The window is modal here: once it has closed the card may go again.
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
}

void TRekOpsiEdit::KurssiOverrideSuljettu(TObject* Sender, bool Ok) {
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
  TOpsiEdit::KurssiOverrideSuljettu(Sender, Ok);
}

// Colours and rights change only when the value does, with the controls disabled meanwhile. The
// move buttons are refreshed on each call, also for an unchanged value.
void TRekOpsiEdit::SetReadOnly(bool Value) {
  if (Value != FReadOnly) {
    FReadOnly = Value;
    TQuorTree* puu = QuorTree();
    TQuorTree* sivuPuu = Tabi() ? Tabi()->SivuPuu() : nullptr;
    TNumListBox* lista = Tabi() ? Tabi()->KurssiListaBox() : nullptr;
    puu->SetEnabled(false);
    if (sivuPuu) sivuPuu->SetEnabled(false);
    if (lista) lista->SetEnabled(false);
    const TColor vari = Value ? LukuVari : clWhite;
    puu->SetTaustavari(vari);
    if (sivuPuu) sivuPuu->SetTaustavari(vari);
    if (lista) lista->SetColor(vari);
    // Going writable leaves dragging and course changes to the host.
    if (Value) {
      SetAllowDragging(false);
      SetAllowKurssiChange(false);
    }
    puu->SetEnabled(true);
    if (sivuPuu) sivuPuu->SetEnabled(true);
    if (lista) lista->SetEnabled(true);
    puu->Invalidate();
  }
  PaivitaSiirtoNapit(nullptr);
}

// Before the buttons exist both Small and Big are false, which means the normal size.
bool TRekOpsiEdit::Small() const { return FMinBtn && FMinBtn->Tag() == 1; }

bool TRekOpsiEdit::Big() const { return FMaxBtn && FMaxBtn->Tag() == 1; }

// The buttons are made once, by the first call that has both a handler and a parent. Later calls
// only swap the handler; a call made before there is a parent must be repeated to get the buttons.
void TRekOpsiEdit::SetOnMinMax(const TNotifyEvent& Value) {
  FOnMinMax = Value;
  if (FMaxBtn || !FOnMinMax || !Parent()) return;
  // Goes through MinMaxClick, which looks up FOnMinMax at the click, so a handler swapped later
  // also works with these buttons.
  const TNotifyEvent painettu = [this](TObject* Sender) { MinMaxClick(Sender); };
  FMaxBtn = LuoKokoNappi(this, Parent(), *FBigBmp, painettu);
  FMinBtn = LuoKokoNappi(this, Parent(), *FSmallBmp, painettu);
  ResizeSpecialControls();
}

// Without scaling, an editor at left 10 with width 300 gets the enlarge button at 292 and the
// shrink button at 272, side by side at the top right corner.
void TRekOpsiEdit::ResizeSpecialControls() {
  if (!FMaxBtn || !FMinBtn) return;
  const int koko = ScaleByDpi(20);
  FMaxBtn->SetBounds(Left() + Width() - ScaleByDpi(18), Top(), koko, koko);
  FMinBtn->SetBounds(FMaxBtn->Left() - koko, Top(), koko, koko);
}

void TRekOpsiEdit::MinMaxClick(TObject* Sender) {
  KokoNappiPainettu(Sender, FMaxBtn, FMinBtn);
  if (FOnMinMax) FOnMinMax(this);
}

TArvPohjaOpsiEdit::TArvPohjaOpsiEdit(TComponent* AOwner) : TOpsiEdit(AOwner) {
  // The base made its menu before this class existed.
  PiilotaKurssiKohdat();
}

TArvPohjaOpsiEdit::~TArvPohjaOpsiEdit() {
  // The base's destructor would free the panel's curriculum.
  if (FUlkopuolinenOpsi) (void)FOpsi.release();
}

void TArvPohjaOpsiEdit::PiilotaKurssiKohdat() {
  if (KurMenu1()) KurMenu1()->SetVisible(false);
  if (KurMenu2()) KurMenu2()->SetVisible(false);
  SetAllowDragging(true);
}

// The base makes the menu anew, so the course entries must be hidden after each build.
void TArvPohjaOpsiEdit::LuoPopupMenu() {
  TOpsiEdit::LuoPopupMenu();
  PiilotaKurssiKohdat();
}

void TArvPohjaOpsiEdit::VapautaOpsi() {
  if (FUlkopuolinenOpsi) {
    (void)FOpsi.release();
    return;
  }
  TOpsiEdit::VapautaOpsi();
}

// Ignored on purpose of ownership: the curriculum here comes through SetOpsi, and a definition
// must not replace it.
void TArvPohjaOpsiEdit::SetMaaritys(const QByteArray& Value) { (void)Value; }

// Adopts the first curriculum given. A later call, or one with null, keeps the held one and only
// rebuilds the tree and the baseline from it.
void TArvPohjaOpsiEdit::SetOpsi(TOpsi* Value) {
  SetKurssiTeksti(QString());
  if (!FUlkopuolinenOpsi && Value) {
    TOpsiEdit::VapautaOpsi();
    // From here on FOpsi holds an object it does not own. Each path that lets it go must test this
    // flag and use release, or the panel's object would be freed.
    FUlkopuolinenOpsi = true;
    FOpsi.reset(Value);
    FOpsi->BuildSuoritukset();
  }
  if (!FOpsi) return;
  FOpsi->OverHuomautus = QStringLiteral(" ") + LocText(5755, QStringLiteral("(muutettu)"));
  FOpsi->BuildTree(QuorTree());
  // GetPuuMaaritys reads the tree, so the baseline for RakenneMuuttunut can be taken only after
  // BuildTree.
  FOrigPuuMaaritys = GetPuuMaaritys();
  FOrigOpsiPublic = FOpsi->OpsiNumero() > 0;
  Asettele();
}

QByteArray TArvPohjaOpsiEdit::GetPuuMaaritys() const {
  const QByteArray rakenne = QuorTree()->Items()->ReturnDataTree();
  const QByteArray over = FOpsi && FOpsi->OpsiRekKortti ? FOpsi->OpsiRekKortti->Get(102) : QByteArray();
  return IntToRaw(static_cast<int32_t>(rakenne.size())) + rakenne + IntToRaw(MuidenEmo()) +
         IntToRaw(static_cast<int32_t>(over.size())) + over;
}

bool TArvPohjaOpsiEdit::RakenneMuuttunut() const { return FOpsi && GetPuuMaaritys() != FOrigPuuMaaritys; }

// Writes the tree into the curriculum but holds the parent and the overrides over the SetRakenne
// call and puts them back, so only the structure is replaced. OnChange runs only if the structure
// then differs from before.
void TArvPohjaOpsiEdit::PuuOpsiin() {
  if (FOpsi) {
    const QByteArray ennen = FOpsi->Rakenne();
    const int32_t emo = FOpsi->MuidenEmo();
    const QByteArray overridet = FOpsi->OverrideKortit();
    FOpsi->SetRakenne(QuorTree()->Items()->ReturnDataTree());
    FOpsi->SetMuidenEmo(emo);
    FOpsi->SetOverrideKortit(overridet);
    if (FOpsi->SuoritusKortti()) FOpsi->BuildSuoritukset();
    if (FOpsi->Rakenne() != ennen && OnChange) OnChange(this);
  }
  PaivitaSiirtoNapit(QuorTree()->Selected());
}

// A parent change is not seen by the structure comparison in PuuOpsiin, so it is reported here.
void TArvPohjaOpsiEdit::VaihdaMuidenEmo(TObject* Sender) {
  TOpsiEdit::VaihdaMuidenEmo(Sender);
  if (OnChange) OnChange(this);
}

void TArvPohjaOpsiEdit::ClearMuutokset() {
  // The checksum needs the curriculum and is therefore taken before the object is let go. A
  // checksum of 0 stays 0.
  FOldCrc = FOpsi && FOldCrc != 0 ? ZCrc32(FOpsi->Rakenne()) : 0;
  // The panel's curriculum goes back to the panel; one of our own is freed.
  if (FUlkopuolinenOpsi)
    (void)FOpsi.release();
  else
    TOpsiEdit::VapautaOpsi();
  // Lets the next SetOpsi adopt a new curriculum.
  FUlkopuolinenOpsi = false;
  PaivitaSiirtoNapit(nullptr);
}

// The order matters: the override is refreshed first, then the study records are built, and the
// tree is drawn from both.
void TArvPohjaOpsiEdit::RebuildTree(int32_t Kurssi) {
  if (!FOpsi) return;
  if (Kurssi > 0) FOpsi->RefreshOpsiOverride(Kurssi);
  FOpsi->BuildSuoritukset();
  FOpsi->BuildTree(QuorTree());
}

// Changes one caption without rebuilding the tree; a course that is not in the tree only causes a
// repaint.
void TArvPohjaOpsiEdit::UpdateKurssi(int32_t Kurssi, TSuoritus* Suoritus) {
  if (!FOpsi) return;
  TQuorNode* n = QuorTree()->Items()->DataNode(Kurssi);
  if (n) n->SetCaption(FOpsi->PuunKurssiNimi(Kurssi, Suoritus, false));
  QuorTree()->Invalidate();
}

}  // namespace opsiedit

#include "registry/webforms/LomakeEditori.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/Clipboard.h"
#include "platform/StdCtrls.h"
#include "record/LomakkeetCommon.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/webforms/LomakeLuokat.h"

namespace {

constexpr int32_t MaaritysKentta = 1001;

}  // namespace

TLomakeEditori::TLomakeEditori(TComponent* Owner) : TPanel(Owner), FSaannot(std::make_unique<TSelkarSaantoList>()) {
  SetBevelOuter(bvLowered);
  SetShowCaption(false);
}

TLomakeEditori::~TLomakeEditori() { ClearItems(); }

void TLomakeEditori::ClearItems() {
  FNykSection = nullptr;
  FNykCtrl = nullptr;
  for (TLomakeSection* s : FSections) delete s;
  FSections.clear();
  for (TCustomLomakeControl* c : FGarbage) delete c;
  FGarbage.clear();
  FSaannot->Clear();
  FLomakeEhto.clear();
  FLomakeEhtoUusi.clear();
  FLiiteLukuEhto.clear();
  FLiiteMuutosEhto.clear();
  FIncludesData = false;
  FLastCmd.clear();
}

void TLomakeEditori::CreatePages() {
  if (FMemo) return;
  FYlaosa = new TPanel(this);
  FYlaosa->SetParent(this);
  FYlaosa->SetBevelOuter(bvNone);
  FYlaosa->SetShowCaption(false);
  FYlaosa->SetHeight(ScaleByDpi(25));
  FYlaosa->SetAlign(alTop);
  FOtsikko = new TLabel(FYlaosa);
  FOtsikko->SetParent(FYlaosa);
  FOtsikko->SetBounds(ScaleByDpi(6), ScaleByDpi(5), ScaleByDpi(300), ScaleByDpi(16));
  FIsoBtn = new TSpeedButton(FYlaosa);
  FIsoBtn->SetParent(FYlaosa);
  FIsoBtn->SetCaption(QStringLiteral("\u25B2"));
  FIsoBtn->SetFlat(true);
  FIsoBtn->OnClick = [this](TObject*) { SetBig(!FBig); };
  FPieniBtn = new TSpeedButton(FYlaosa);
  FPieniBtn->SetParent(FYlaosa);
  FPieniBtn->SetCaption(QStringLiteral("\u25BC"));
  FPieniBtn->SetFlat(true);
  FPieniBtn->OnClick = [this](TObject*) { SetSmall(!FSmall); };
  FMemo = new TMemo(this);
  FMemo->SetParent(this);
  FMemo->SetAlign(alClient);
  FMemo->SetScrollBars(ssBoth);
  FMemo->SetWordWrap(false);
  FMemo->OnChange = [this](TObject* S) { MemoChange(S); };
  Enabloi(FEnabloitu);
  PaivitaOtsikko();
  ResizeSpecialControls();
}

void TLomakeEditori::AddSection(TObject*) {
  // The sections are the editor pages' own; the text form has none to add.
}

void TLomakeEditori::PasteSection(TObject*) {
  if (!FEnabloitu || !FKanta) return;
  if (PasteText(Clipboard()->AsText())) NotifyChange();
}

void TLomakeEditori::Clear() {
  ClearItems();
  NotifyChange();
}

void TLomakeEditori::Enabloi(bool Value) {
  FEnabloitu = Value;
  if (FMemo) FMemo->SetReadOnly(!Value);
}

void TLomakeEditori::SetKanta(TKanta* Value) {
  if (Value == FKanta) return;
  FKanta = Value;
  Clear();
  PaivitaOtsikko();
}

void TLomakeEditori::SetKantaNro(int32_t Value) {
  FKantaNro = Value;
  PaivitaOtsikko();
}

void TLomakeEditori::LueTeksti(const QString& Teksti) {
  const QString tallennettu = FAlkuperainen;
  FAlkuperainen = Teksti;
  if (FKanta)
    ParseMaaritys();
  else
    ClearItems();
  BuildMaaritys();
  FAlkuperainen = tallennettu;
}

void TLomakeEditori::SetMaaritys(const QString& Value) {
  LueTeksti(Value);
  // The writer's own form of the text is the saved state.
  FAlkuperainen = FMaaritys;
  NaytaMaaritys();
}

void TLomakeEditori::ChangeMaaritys(const QString& Value) {
  LueTeksti(Value);
  NaytaMaaritys();
  NotifyChange();
}

void TLomakeEditori::NotifyChange() {
  BuildMaaritys();
  IlmoitaMuutos();
}

void TLomakeEditori::GetChanges(TCustomMuutokset* Muutokset) {
  if (!Muutokset || !IsChanged()) return;
  Muutokset->AddMuutos(MaaritysKentta, StrToRaw(FMaaritys), StrToRaw(FAlkuperainen));
  FAlkuperainen = FMaaritys;
}

void TLomakeEditori::KloonaaKortista(TRekKortti* VanhaKortti) {
  if (!VanhaKortti) return;
  const QString maaritys = RawToStr(VanhaKortti->Get(MaaritysKentta));
  Clear();
  SetMaaritys(maaritys);
  // The copied definition is all a change of the new card.
  FAlkuperainen.clear();
  IlmoitaMuutos();
}

void TLomakeEditori::SetBig(bool Value) {
  if (Value == FBig && !(Value && FSmall)) return;
  FBig = Value;
  if (Value) FSmall = false;
  if (OnMinMax) OnMinMax(this);
}

void TLomakeEditori::SetSmall(bool Value) {
  if (Value == FSmall && !(Value && FBig)) return;
  FSmall = Value;
  if (Value) FBig = false;
  if (OnMinMax) OnMinMax(this);
}

void TLomakeEditori::ResizeSpecialControls() {
  if (!FYlaosa) return;
  const int koko = ScaleByDpi(21);
  const int w = FYlaosa->ClientWidth();
  FPieniBtn->SetBounds(w - koko - ScaleByDpi(2), ScaleByDpi(2), koko, koko);
  FIsoBtn->SetBounds(w - 2 * koko - ScaleByDpi(4), ScaleByDpi(2), koko, koko);
  FIsoBtn->SetDown(FBig);
  FPieniBtn->SetDown(FSmall);
  FMemo->SetVisible(!FSmall);
}

void TLomakeEditori::Resize() {
  TPanel::Resize();
  ResizeSpecialControls();
}

void TLomakeEditori::NaytaMaaritys() {
  if (!FMemo) return;
  FNayttaa = true;
  FMemo->SetText(FMaaritys);
  FNayttaa = false;
}

void TLomakeEditori::MemoChange(TObject*) {
  if (FNayttaa || !FMemo || !FEnabloitu) return;
  // The text typed is read as the definition; the memo keeps what was typed.
  LueTeksti(FMemo->GetText());
  IlmoitaMuutos();
}

void TLomakeEditori::IlmoitaMuutos() {
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(FHenkEdit, IsChanged());
}

void TLomakeEditori::PaivitaOtsikko() {
  if (!FOtsikko) return;
  TLomakeKantaMaaritys* m = FKanta ? LomakeKannat().GetLomakeKantaMaaritys(FKantaNro) : nullptr;
  TClientKannat* kannat = ClientKannat();
  const int32_t kieli = kannat && kannat->Kieli() > 0 ? kannat->Kieli() : 1;
  FOtsikko->SetCaption(m ? m->Caption(kieli) : QString());
}

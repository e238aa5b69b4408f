// The course and course-type registers' controllers: the rule page or the
// course-type page under the card editor, and the parent-course cycle
// check before a course card is saved.
#include "registry/register/OpsiRekRuutu.h"

#include <algorithm>
#include <set>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/eteneste.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

// ---------------------------------------------------------------------------
// Courses

TKurssiRekRuutu::TKurssiRekRuutu() { FHenkEditHeight = 55; }

void TKurssiRekRuutu::KloonaaLisatiedot(int32_t, TRekKortti* VanhaKortti) {
  if (FEtenEdit) FEtenEdit->KloonaaKortti(VanhaKortti);
}

void TKurssiRekRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  if (FEtenEdit) FEtenEdit->SetIndex(Value);
}

int32_t TKurssiRekRuutu::HenkEditHeight() const {
  if (!FEtenEdit || !FForm) return FHenkEditHeight;
  return std::max(0, FForm->ClientHeight() - FEtenEdit->Height() - ScaleByDpi(5));
}

bool TKurssiRekRuutu::CheckPakolliset() {
  if (!TRekRuutu::CheckPakolliset()) return false;
  // A new card (index -1) has no number a chain could come back to.
  if (!FHenkEdit || FIndex <= 0 || !FHenkEdit->FindControl(EmoKentta)) return true;
  return TarkistaEmoKurssi(VarRawToInt(FHenkEdit->GetFieldData(EmoKentta)));
}

bool TKurssiRekRuutu::TarkistaEmoKurssi(int32_t Emo) {
  TVuDerovuTalk* talk = SelkarTalk();
  std::set<int32_t> kaydyt{FIndex};
  for (int32_t emo = Emo; emo > 0;) {
    if (kaydyt.count(emo)) {
      OptionRequest(LocText(5212, QStringLiteral("Valitsemasi emokurssi muodostaa kehän muiden samaan haaraan "
                                                 "kuuluvien kurssien kanssa!")),
                    LocText(5211, QStringLiteral("Virheellinen emokurssi")), nullptr, 0, rqOk, false, IDI_WARNING,
                    FForm);
      return false;
    }
    kaydyt.insert(emo);
    if (!talk) break;
    emo = VarRawToInt(talk->GetField(QStringLiteral("kurssit"), emo, EmoKentta));
  }
  return true;
}

bool TKurssiRekRuutu::CheckSpecialMuutettu() { return FEtenEdit && FEtenEdit->IsChanged(); }

void TKurssiRekRuutu::ClearMuutokset() {
  TRekRuutu::ClearMuutokset();
  if (FEtenEdit) FEtenEdit->ClearMuutokset();
}

void TKurssiRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  FHeightInPix = true;
  FEtenEdit = new TEtenEdit(FForm);
  FEtenEdit->SetName(QStringLiteral("EtenEdit"));
  FEtenEdit->SetKanta(FKanta);
  FEtenEdit->SetParent(FForm);
  const int h = ScaleByDpi(220);
  FEtenEdit->SetBounds(ScaleByDpi(3), FForm->ClientHeight() - h, ScaleByDpi(550), h);
  FEtenEdit->SetAnchors({akLeft, akBottom});
  FEtenEdit->Sethenkedit(FHenkEdit);
  FEtenEdit->OnMinMax = [this](TObject*) {
    if (FForm) FForm->FormResize();
  };
  FEtenEdit->Init();
  LuoCopyToSuorMenu();
  LuoAutomaattiHaut(4);
  LuoVakriSiirtoMenu();
  LuoSiirtoMenu();
  if (FSiirtoMenu) {
    UusiErotin(FSiirtoMenu);
    FEPerusteMnu = UusiItem(FSiirtoMenu, 10288, QStringLiteral("Hae ePerusteista"),
                            [this](TObject* S) { EPerusteMnuClick(S); });
    TSelkarKentat* kentat = SelkarKentat();
    FEPerusteMnu->SetVisible(kentat && FKanta && kentat->Kentta(FKanta, EPerusteKentta));
  }
}

void TKurssiRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FCopyToSuorMenu) FCopyToSuorMenu->SetEnabled(FIndex != 0 && Oikeus(8));
  // Card 1 is the product family's own course: its rules are not edited.
  if (FEtenEdit) FEtenEdit->SetReadOnly(FIndex == 0 || FIndex == 1 || IsReadOnly());
  if (FEPerusteMnu) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    FEPerusteMnu->SetEnabled(FHenkEdit && FHenkEdit->FindControl(EPerusteKentta) && o && FKanta &&
                             o->KannanOikeusSallittu(FKanta->Nimi(), 31));
  }
}

void TKurssiRekRuutu::GetChanges() {
  TRekRuutu::GetChanges();
  if (FEtenEdit && FMuutokset) FEtenEdit->GetChanges(FMuutokset.get());
}

void TKurssiRekRuutu::KorttiChanged(TObject*, bool) {}

void TKurssiRekRuutu::ResizeSpecialControls() {
  if (!FEtenEdit || !FHenkEdit || !FForm) return;
  const int ch = FForm->ClientHeight();
  if (FEtenEdit->Big()) {
    const int h = ScaleByDpi(220);
    FEtenEdit->SetBounds(FEtenEdit->Left(), ch - h, FHenkEdit->Width(), h);
  } else {
    const int h = ScaleByDpi(25);
    FEtenEdit->SetBounds(FEtenEdit->Left(), ch - h, FHenkEdit->Width(), h);
  }
  FHenkEdit->SetHeight(HenkEditHeight());
  FEtenEdit->ResizeSpecialControls();
}

int32_t TKurssiRekRuutu::SaveMuutokset() { return FMuutokset ? FMuutokset->Save(false) : 0; }

void TKurssiRekRuutu::EPerusteMnuClick(TObject*) {
  if (!ClearRekRuutu()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TFromEPerusteForm");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  AvaaAliIkkuna(p);
}

// ---------------------------------------------------------------------------
// Course types

TKurTypeRekRuutu::TKurTypeRekRuutu() { FHenkEditHeight = 50; }

void TKurTypeRekRuutu::KloonaaLisatiedot(int32_t, TRekKortti* VanhaKortti) {
  if (FKurssiTieto) FKurssiTieto->KloonaaKortti(VanhaKortti);
}

void TKurTypeRekRuutu::SetIndex(int32_t Value) {
  TSimpleRekRuutu::SetIndex(Value);
  if (FKurssiTieto) FKurssiTieto->SetIndex(Value);
  UpdateSpecialControls();
}

bool TKurTypeRekRuutu::CheckSpecialMuutettu() { return FKurssiTieto && FKurssiTieto->IsChanged(); }

void TKurTypeRekRuutu::ClearMuutokset() {
  TSimpleRekRuutu::ClearMuutokset();
  if (FKurssiTieto) FKurssiTieto->ClearMuutokset();
}

void TKurTypeRekRuutu::CreateSpecialControls() {
  TSimpleRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  FKurssiTieto = new TKurssiTieto(FForm);
  FKurssiTieto->SetName(QStringLiteral("KurssiTieto"));
  FKurssiTieto->SetKanta(FKanta);
  FKurssiTieto->SetParent(FForm);
  FKurssiTieto->SetBounds(ScaleByDpi(3), ScaleByDpi(255), ScaleByDpi(550), ScaleByDpi(240));
  FKurssiTieto->Sethenkedit(FHenkEdit);
  UpdateSpecialControls();
}

void TKurTypeRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TSimpleRekRuutu::EnabloiOikeudet(Sender);
  if (FKurssiTieto) FKurssiTieto->SetEnabled(!IsReadOnly() && Oikeus(28));
}

void TKurTypeRekRuutu::GetChanges() {
  TSimpleRekRuutu::GetChanges();
  if (FKurssiTieto && FMuutokset) FKurssiTieto->GetChanges(FMuutokset.get());
}

void TKurTypeRekRuutu::KorttiChanged(TObject*, bool) {}

void TKurTypeRekRuutu::ResizeSpecialControls() {
  if (!FKurssiTieto || !FForm) return;
  const int top = FHenkEdit ? FHenkEdit->Top() + FHenkEdit->Height() + ScaleByDpi(5) : FKurssiTieto->Top();
  FKurssiTieto->SetBounds(FKurssiTieto->Left(), top, FHenkEdit ? FHenkEdit->Width() : FKurssiTieto->Width(),
                          std::max(0, FForm->ClientHeight() - top));
  FKurssiTieto->ResizeSpecialControls();
}

int32_t TKurTypeRekRuutu::SaveMuutokset() { return FMuutokset ? FMuutokset->Save(false) : 0; }

void TKurTypeRekRuutu::UpdateSpecialControls() {}

/*
 * Edits a course card as deviations laid over the course's own values. ReadNewData keeps the plain
 * values in FOrigKortti and merges the override card into what the editor shows; SaveMuutokset
 * compares the edits with those plain values and updates the override card in memory. The override
 * card therefore has to be handed in before the card is read. The clear button drops the
 * deviations, and CheckPakolliset refuses a parent course that would close a loop.
 */
#include "registry/register/KurssiOverride.h"

#include <set>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/CliArv.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

TKurssiOverrideRuutu::TKurssiOverrideRuutu(const QString& RekNimi, const QString& Caption) {
  // Has to come first, since the lines below use FMiniForm.
  LuoMini(RekNimi);
  FMiniForm->SetCaption(Caption);
  FMiniForm->SetHeight(ScaleByDpi(600));
  FMiniForm->SetWidth(ScaleByDpi(800));
  FModalResult = mrNone;
  if (FHenkEdit) {
    // Both hooks capture this object, which is why the destructor takes them off again.
    FHenkEdit->OnReadNewData = [this](TObject* S, TRekKortti* K) { ReadNewData(S, K); };
    FHenkEdit->OnCheckEnabledSpecial = [this](TCaptionControl* C) { return CheckEnabled(C); };
  }
  if (FKanta) {
    FOrigKortti = FKanta->RekKorttiCreate();
    FOpsiOrigKortti = FKanta->RekKorttiCreate();
  }
  if (FHenkEdit) FHenkEdit->UpdateOhjeet();
}

TKurssiOverrideRuutu::~TKurssiOverrideRuutu() {
  if (FHenkEdit && FForm) {
    FHenkEdit->OnReadNewData = nullptr;
    FHenkEdit->OnCheckEnabledSpecial = nullptr;
  }
}

void TKurssiOverrideRuutu::SetIndex(int32_t Value) {
  TMiniRekRuutu::SetIndex(Value);
  // Highlighting follows the base class's change of card, so it applies to the card now shown.
  if (FHenkEdit) FHenkEdit->HighLightFields(FOppMuutokset.get());
}

void TKurssiOverrideRuutu::CreateSpecialControls() {
  TButton* tallenna = FMiniForm->TallennaBtn;
  FTyhjaaBtn = new TButton(FMiniForm);
  FTyhjaaBtn->SetParent(FMiniForm);
  // Sits 2 pixels to the right of the save button at the same size: with Left 10 and Width 75 it
  // starts at 87.
  FTyhjaaBtn->SetBounds(tallenna->Left() + tallenna->Width() + 2, tallenna->Top(), tallenna->Width(),
                        tallenna->Height());
  FTyhjaaBtn->SetAnchors(TAnchors{akLeft, akBottom});
  FTyhjaaBtn->SetCaption(LocText(5374, QStringLiteral("Poista muutokset")));
  FTyhjaaBtn->SetVisible(true);
  // Nothing to clear until an override card with data is handed in.
  FTyhjaaBtn->SetEnabled(false);
  FTyhjaaBtn->OnClick = [this](TObject* S) { TyhjaaBtnClick(S); };
}

void TKurssiOverrideRuutu::SetOverrideKortti(std::unique_ptr<TRekKortti> Value) {
  FOverrideKortti = std::move(Value);
  // Takes ownership of the card. Null and an empty card both leave nothing to clear, so the button
  // stays disabled.
  if (FTyhjaaBtn) FTyhjaaBtn->SetEnabled(FOverrideKortti && !FOverrideKortti->Empty());
}

void TKurssiOverrideRuutu::SetOppMuutokset(std::unique_ptr<TKenttaList> Value) { FOppMuutokset = std::move(Value); }

void TKurssiOverrideRuutu::ReadNewData(TObject*, TRekKortti* Kortti) {
  if (!Kortti || !FOrigKortti) return;
  // The copy must be taken before the override is merged into Kortti; otherwise SaveMuutokset
  // would compare the edits with already overridden values. FOpsiOrigKortti changes just this
  // comparison base, not the card shown.
  FOrigKortti->SetData(Kortti->Data());
  if (FOverrideKortti && !FOverrideKortti->Empty()) Kortti->Merge(FOverrideKortti.get());
  if (FOpsiOrigKortti && !FOpsiOrigKortti->Empty()) FOrigKortti->Merge(FOpsiOrigKortti.get());
}

bool TKurssiOverrideRuutu::KenttaMuokattavissa(int32_t Kentta, bool FeatureBit6) {
  switch (Kentta) {
    case 1: case 8: case 10: case 14: case 15: case 45: case 60: case 61: case 62: case 64: case 65: case 160:
    case 162: case 470:
      return false;
    default:
      break;
  }
  // Both ends belong to the closed range: 60000 and 999999 are refused, while 59999 and 1000000
  // are open. Field 50 is closed only when the feature bit is set.
  if (Kentta >= 60000 && Kentta <= 999999) return false;
  return !(Kentta == 50 && FeatureBit6);
}

bool TKurssiOverrideRuutu::CheckEnabled(TCaptionControl* Control) {
  if (!Control) return true;
  if (KenttaMuokattavissa(Control->Kentta(), ServerFacts().SrvFeatureBit6)) return true;
  // The hint is set only on refusal and tells the user where the field can be edited.
  Control->SetHint(LocText(5375, QStringLiteral("Kentän tietoja voi muokata ainoastaan Kurssit-rekisterissä")));
  return false;
}

int32_t TKurssiOverrideRuutu::SaveMuutokset() {
  TMuutosList* lista = FMuutokset ? FMuutokset->MuutosLista() : nullptr;
  // Returns -1 here as well as after a full pass, so the result does not tell whether something
  // was stored.
  if (!lista) return -1;
  for (int i = 0; i < lista->Count(); ++i) {
    TMuutos* m = lista->Items(i);
    if (!m || m->Kentta <= 0) continue;
    // With a plain value "A", an edit to "B" is stored as a deviation, and a later edit back to
    // "A" takes the other branch. Without FOrigKortti every change counts as a deviation.
    const bool sama = FOrigKortti && FOrigKortti->Get(m->Kentta) == m->Tieto;
    if (!sama) {
      // The override card is created at the first real deviation, so a course without one keeps a
      // null pointer.
      if (!FOverrideKortti && FKanta) FOverrideKortti = FKanta->RekKorttiCreate();
      if (FOverrideKortti) FOverrideKortti->Add(m->Kentta, m->Tieto);
    } else if (FOverrideKortti) {
      // Back to the course's own value: the deviation goes.
      FOverrideKortti->Add(m->Kentta, QByteArray());
    }
    // Field 900 holds the parent course, so changing it in either direction asks FOpsi for a
    // rebuild.
    if (m->Kentta == 900 && FOpsi) FOpsi->DoRebuild = true;
  }
  return -1;
}

void TKurssiOverrideRuutu::ShowForm(TCustomForm* ParentForm) {
  CenterForm(FMiniForm, ParentForm);
  FModalResult = FMiniForm->ShowModal();
}

void TKurssiOverrideRuutu::DisableClear() {
  if (FTyhjaaBtn) FTyhjaaBtn->SetEnabled(false);
}

void TKurssiOverrideRuutu::TyhjaaBtnClick(TObject*) {
  if (ShowMessageBox(LocText(5752, QStringLiteral("Haluatko palauttaa kurssiin tehdyt muutokset vastaamaan yleisiä "
                                                  "määrityksiä?")),
                     LocText(5751, QStringLiteral("Muutosten palautus")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Pending changes and both of the editor's cards go back to the plain data together, so the
  // cleared values do not linger as edits.
  if (FHenkEdit) {
    FHenkEdit->Muutokset()->Clear();
    if (FOrigKortti) {
      FHenkEdit->kortti()->SetData(FOrigKortti->Data());
      FHenkEdit->NykKortti()->SetData(FOrigKortti->Data());
    }
  }
  if (FMuutokset) FMuutokset->Clear();
  FMiniForm->PoistaMuutokset();
  // Null again, so the next deviation starts from a new card.
  FOverrideKortti.reset();
}

int32_t TKurssiOverrideRuutu::SeuraavaEmo(int32_t Kurssi) {
  // A given FOpsi answers for the parent; otherwise field 900 is asked from the server. Without a
  // connection the result is 0, which ends the walk in CheckPakolliset.
  if (FOpsi) return FOpsi->GetEmoKurssi(Kurssi, nullptr, {}, {});
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? VarRawToInt(talk->GetField(QStringLiteral("kurssit"), Kurssi, 900)) : 0;
}

bool TKurssiOverrideRuutu::CheckPakolliset() {
  if (!TMiniRekRuutu::CheckPakolliset()) return false;
  // There is no loop to look for without a parent field or a numbered card.
  if (!FHenkEdit || !FHenkEdit->FindControl(900) || FIndex <= 0) return true;
  int32_t emo = VarRawToInt(FHenkEdit->GetFieldData(900));
  if (emo <= 0) return true;
  // Starts with the card itself. If course 5 picks parent 8, whose parent is 12, whose parent is
  // 5, the walk meets 5 again and refuses. Remembering every course visited also ends the walk on
  // a loop further up that does not contain this card.
  std::set<int32_t> kaydyt{FIndex};
  while (emo > 0) {
    if (kaydyt.count(emo)) {
      OptionRequest(LocText(5212, QStringLiteral("Valitsemasi emokurssi muodostaa kehän muiden samaan haaraan "
                                                 "kuuluvien kurssien kanssa!")),
                    LocText(5211, QStringLiteral("Virheellinen emokurssi")), nullptr, 0, rqOk, false, IDI_WARNING,
                    FMiniForm);
      return false;
    }
    kaydyt.insert(emo);
    emo = SeuraavaEmo(emo);
  }
  return true;
}

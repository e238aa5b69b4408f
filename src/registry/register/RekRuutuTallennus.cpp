// The register window's card leaving and saving, the idle count and cards
// deleted elsewhere.
#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

// The card editor shows no card now: nothing to save, no number.
void KorttiPois(TCustomRekRuutu* R) {
  if (R->Save) R->Save->SetEnabled(false);
  if (R->SaveMnu) R->SaveMnu->SetEnabled(false);
  if (R->KorttiNumCaption) R->KorttiNumCaption->SetCaption(QString());
}

}  // namespace

bool TCustomRekRuutu::Tallenna() {
  if (!FRekisteri || !FHenkEdit) return false;
  // Nothing to save: done.
  if (FRekisteri->Index() == 0 || (!FHenkEdit->IsChanged() && !FRekisteri->CheckSpecialMuutettu())) return true;
  if (!FRekisteri->CheckKasittelysaannot()) return false;
  if (!FRekisteri->CheckPakolliset()) return false;
  if (!FHenkEdit->CheckPakolliset()) return false;
  int32_t tulos = 0;
  {
    TCursorScope odota;
    FRekisteri->GetChanges();
    tulos = FRekisteri->SaveMuutokset();
  }
  TMuutokset* m = FRekisteri->Muutokset();
  if (tulos == 0) {
    if (m) {
      m->NaytaViestit();
      m->Clear();
    }
    return false;
  }
  FRekisteri->ClearMuutokset();
  if (m) m->Clear();
  if (Save) Save->SetEnabled(false);
  if (SaveMnu) SaveMnu->SetEnabled(false);
  if (tulos > 0 && tulos != FRekisteri->Index()) {
    if (HaeRivi(LastHaku) > 0) ValitseKortti(tulos);
  }
  return true;
}

int32_t TCustomRekRuutu::SaveMuutokset(bool Confirm) {
  if (!FRekisteri || !FHenkEdit) return 0;
  if (Confirm) {
    const int32_t v = ShowMessageBox(LocText(5157, QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?")),
                                     LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (v == IDCANCEL) return 0;
    if (v == IDNO) {
      // The edits are dropped: nothing is sent.
      FRekisteri->ClearMuutokset();
      if (Save) Save->SetEnabled(false);
      if (SaveMnu) SaveMnu->SetEnabled(false);
      return FRekisteri->Index() != 0 ? FRekisteri->Index() : 1;
    }
  }
  if (!Tallenna()) return 0;
  return FRekisteri->Index() != 0 ? FRekisteri->Index() : 1;
}

bool TCustomRekRuutu::Clear() {
  const bool muutettu = (Save && Save->Enabled()) || (FHenkEdit && FHenkEdit->IsChanged());
  if (FHenkEdit && FHenkEdit->Index() != 0 && muutettu && SaveMuutokset(true) == 0) return false;
  if (FRekisteri && !FRekisteri->Clear()) return false;
  if (FRekisteri && FRekisteri->Index() != 0) FRekisteri->SetIndex(0);
  KorttiPois(this);
  if (NimiListaBox) TyhjennaValinta();
  return true;
}

void TCustomRekRuutu::IncTimer() { ++FChangeAjastin; }

void TCustomRekRuutu::KorttiPoistoEvent(const TIntegerArray& Kortit) {
  if (NimiListaBox && FRekisteri) {
    TVuDerovuTalk* talk = SelkarTalk();
    bool osui = false;
    bool tyhjenna = false;
    for (int32_t k : Kortit) {
      const int i = NimiListaBox->FindIndex(k);
      if (i < 0) continue;
      // The shown card's row goes only while the session is connected.
      if (k == FRekisteri->Index() && !(talk && talk->IsConnected())) continue;
      if (k == FRekisteri->Index()) tyhjenna = true;
      NimiListaBox->DelItem(i);
      osui = true;
    }
    if (tyhjenna) {
      FRekisteri->SetIndex(0);
      KorttiPois(this);
    }
    if (osui) {
      KeraaValitut();
      UpdateLkm();
    }
  }
  if (OnKorttiPoisto) OnKorttiPoisto(this, Kortit);
}

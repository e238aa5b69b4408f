#include "client/register/RekRuutu.h"

#include "client/controls/enhctrls.h"
#include "record/hakuosumat.h"

TCustomRekRuutu::TCustomRekRuutu(TComponent* Owner) : TForm(Owner) {}

TCustomRekRuutu::~TCustomRekRuutu() {
  if (FRekisteri && FRekisteri->FForm == this) FRekisteri->FForm = nullptr;
}

void TCustomRekRuutu::IncTimer() { ++FChangeAjastin; }

void TCustomRekRuutu::KorttiPoistoEvent(const TIntegerArray& Kortit) {
  if (OnKorttiPoisto) OnKorttiPoisto(this, Kortit);
}

void TCustomRekRuutu::LuoAukiMenu() {
  if (OnLuoAukiMenu) OnLuoAukiMenu(this);
}

TCustomMiniRekRuutu::TCustomMiniRekRuutu(TComponent* Owner) : TCustomRekRuutu(Owner) {}

TRekRuutu::TRekRuutu(TCustomRekRuutu* Form) { SetForm(Form); }

TRekRuutu::~TRekRuutu() {
  if (FForm && FForm->FRekisteri == this) FForm->FRekisteri = nullptr;
}

void TRekRuutu::SetForm(TCustomRekRuutu* Value) {
  FForm = Value;
  if (FForm) {
    FForm->FRekisteri = this;
    FHenkEdit = FForm->FHenkEdit;
  }
}

// The settings are written once the window keeps any.
void TRekRuutu::WriteAsetukset() {}

void TaytaNumCheckListBox(TPikaHakuOsumat& Lista, TNumCheckListBox* Box) {
  const bool enabled = Box->Enabled();
  Box->SetEnabled(false);
  Box->Items()->BeginUpdate();
  try {
    for (const TPikaHakuOsuma& o : Lista) Box->AddItem(o.Nimi, o.Numero);
  } catch (...) {
    Box->Items()->EndUpdate();
    Box->SetEnabled(enabled);
    throw;
  }
  Box->Items()->EndUpdate();
  Box->SetEnabled(enabled);
  for (TPikaHakuOsuma& o : Lista) o.Nimi.clear();
}

void LyhennaOsumaTekstit(TPikaHakuOsumat& Lista, const QString& Separator) {
  for (TPikaHakuOsuma& o : Lista) {
    const qsizetype p = Separator.isEmpty() ? -1 : o.Nimi.indexOf(Separator);
    if (p < 0) {
      o.Nimi = o.Nimi.trimmed();
      continue;
    }
    QString alku = o.Nimi.left(p).trimmed();
    if (alku.isEmpty()) alku = o.Nimi.mid(p + Separator.size()).trimmed();
    o.Nimi = alku;
  }
  TKenttaSortUtils::Sort(Lista);
}

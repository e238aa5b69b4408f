// What the hosts of the card editor call around loading and saving: the
// required-field check, cloning a card, moving along the host's name list,
// re-reading one field, finding a field by its caption and marking fields.
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsSumma.h"
#include "controls/enhctrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/henkedit.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// The control can take the focus: its form is shown and lets it.
bool VoiKohdistaa(TCaptionControl* C) {
  TCustomForm* f = FindParentForm(C);
  return f && f->Visible() && C->CanFocus();
}

}  // namespace

// ---------------------------------------------------------------------------
// Required fields

bool THenkEdit::CheckPakolliset() {
  // True means every required field passed. The runner hands controls to CheckPakollinen, and a
  // non-null LastControl afterwards is taken as the field that failed, so only one missing field
  // is reported per call.
  THenkEditRunner runner(this);
  runner.OnControl = [this](TCaptionControl* c, TWinControl* s) { return CheckPakollinen(c, s); };
  runner.Run();
  TCaptionControl* c = runner.LastControl();
  if (!c) return true;
  ShowMessageBox(Format(LocText(5931, QStringLiteral("Kenttää %s ei ole täytetty.")), {c->Caption()}),
                 LocText(5930, QStringLiteral("Pakollinen tieto puuttuu!")), MB_OK);
  // The page is turned before the focus test below, because a control on a page that is not
  // showing cannot take the focus.
  if (TTabSheet* sivu = KontrollinSivu(c); sivu && sivu->PageControl() == this) {
    SetActivePage(sivu);
    SivuVaihtui();
  }
  // Focus goes only to a field the user could fill in now. Any other field gets the attention
  // colour instead, so it can still be found.
  if (VoiKohdistaa(c) && c->EnabledCheck(0) && c->ReadEnabled() && c->WriteEnabled(KantaNimi()))
    c->SetFocus();
  else
    c->SetPaintAttentionColor(true);
  return false;
}

// Returns true when the field is acceptable: not required, filled in, or excused. The excuses
// apply only while FIndex is negative; with FIndex 0 or above an empty required field always
// fails.
bool THenkEdit::CheckPakollinen(TCaptionControl* FControl, TWinControl*) {
  if (!FControl->Pakollinen() || !FControl->GetData().isEmpty()) return true;
  if (FIndex < 0) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    if (FKanta && FControl->Kentta() == FKanta->IndexKentta() && o && o->KouluIdx() > 0) return true;
    if (FKanta && FKanta->Nimi().compare(QLatin1String("opppaatokset"), Qt::CaseInsensitive) == 0 &&
        (FControl->Kentta() == 2 || FControl->Kentta() == 6) &&
        FControl->Text() == LocText(8535, QStringLiteral("- automaattinen -")))
      return true;
  }
  return false;
}

// A parent that calls itself a small host decides alone, even when FRekRuutu is set. With neither
// host the answer is false, so the card counts as editable.
bool THenkEdit::ReadOnly() {
  if (auto* pieni = dynamic_cast<THenkEditIsanta*>(Parent()); pieni && pieni->IsantaPieni())
    return pieni->IsantaReadOnly();
  return FRekRuutu && FRekRuutu->IsantaReadOnly();
}

// ---------------------------------------------------------------------------
// Cloning

void THenkEdit::KloonaaKortista(TRekKortti* VanhaKortti, bool FullCopy) {
  // The source data goes into FInKortti while FNykKortti is emptied, and TaytaKentat then fills
  // the fields from that state. A null source gives empty data. FCloneMode is 1 for a full copy
  // and 2 otherwise, and is nonzero only while the fields are being filled.
  FReportChange = true;
  // FInKortti is used on the next line, so SetKanta is relied on to have created it.
  if (!FInKortti) SetKanta(FKanta);
  FInKortti->SetData(VanhaKortti ? VanhaKortti->Data() : QByteArray());
  FNykKortti->Clear();
  FCloneMode = FullCopy ? 1 : 2;
  try {
    TaytaKentat();
  } catch (...) {
    // The mode is cleared on the error path too; otherwise a later ordinary fill would run as a
    // clone.
    FCloneMode = 0;
    throw;
  }
  FCloneMode = 0;
  if (FInKortti->kortti() == 1 && KantaNimi().toUpper() == QLatin1String("KURSSIT")) LukitseKortti();
  if (OnKenttaChange) OnKenttaChange(this, IsChanged());
}

// ---------------------------------------------------------------------------
// Pages and navigation

void THenkEdit::ChangeTab(int TabNr) {
  if (TabNr == TabIndex()) return;
  SetTabIndex(TabNr);
  SivuVaihtui();
}

// In the ArvSyottoEditori case the page argument is ignored and one control anywhere is enough.
// Otherwise a null page contains nothing.
bool THenkEdit::ContainControls(TWinControl* Sivu) {
  if (ArvSyottoEditori()) return !FCapControls.empty();
  return std::any_of(FCapControls.begin(), FCapControls.end(),
                     [Sivu](TCaptionControl* c) { return Sivu && c->Parent() == Sivu; });
}

void THenkEdit::VaihdaKorttia(int SiirtoSuunta) { VaihdaKorttia(SiirtoSuunta, KeyboardShiftState()); }

// Directions are 1 first, 2 previous, 3 next and 4 last. With nothing selected, 4 goes to the last
// row and any other value to the first.
void THenkEdit::VaihdaKorttia(int SiirtoSuunta, TShiftState Shift) {
  TNumListBox* lista = FRekRuutu ? FRekRuutu->IsantaNimiLista() : nullptr;
  if (!lista) return;
  const int nyk = lista->ItemIndex();
  // A multi-select list can have a current row while no row is selected, so both are checked.
  const bool eiValintaa = nyk < 0 || (lista->MultiSelect() && lista->SelCount() == 0);
  int kohde;
  if (eiValintaa) {
    kohde = SiirtoSuunta == 4 ? lista->Count() - 1 : 0;
  } else {
    switch (SiirtoSuunta) {
      case 1: kohde = 0; break;
      case 2: kohde = nyk - 1; break;
      case 3: kohde = nyk + 1; break;
      case 4: kohde = lista->Count() - 1; break;
      default: return;
    }
  }
  // This stops a step past either end, and also covers an empty list, where the target is 0 or -1.
  if (kohde < 0 || kohde >= lista->Count()) return;
  const bool shift = Shift.Contains(ssShift);
  if (!shift && !Shift.Contains(ssCtrl) && nyk >= 0 && lista->MultiSelect()) lista->SetSelected(nyk, false);
  if (shift) {
    const int alku = std::max(nyk, 0);
    // Marks only the rows strictly between the ends. From row 2 to row 6 it selects 3, 4 and 5; a
    // single step selects none here. The target itself is left to ValitseKortti.
    for (int i = std::min(alku, kohde) + 1; i < std::max(alku, kohde); ++i) lista->SetSelected(i, true);
  }
  FRekRuutu->ValitseKortti(lista->GetNum(kohde));
}

void THenkEdit::UpdateField(int32_t Kentta) {
  TCaptionControl* c = FindControl(Kentta);
  if (!c) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  c->SetData(talk->GetField(KantaNimi(), FIndex, Kentta));
}

// ---------------------------------------------------------------------------
// Finding fields by caption

int THenkEdit::EtsiKentta(const QString& Teksti, int Alku, bool Tarkka) {
  // Teksti must already be in lower case, since only the caption is lowered here. After an exact
  // hit that index is skipped, so a follow-up search can move on to other captions. This must be
  // read before both search fields are overwritten below.
  const int ohita = FExactMatch ? FLastSearchPoint : -1;
  int loytyi = -1;
  for (int i = std::max(Alku, 0); i < static_cast<int>(FCapControls.size()) && loytyi < 0; ++i) {
    if (i == ohita) continue;
    TCaptionControl* c = FCapControls[static_cast<size_t>(i)];
    const QString otsikko = c->Caption().toLower();
    // The access condition belongs to the partial match alone; an exact match also accepts a field
    // the user can neither read nor write.
    if (Tarkka ? otsikko == Teksti
               : otsikko.contains(Teksti) && (c->ReadEnabled() || c->WriteEnabled(KantaNimi())))
      loytyi = i;
  }
  FExactMatch = Tarkka && loytyi >= 0;
  FLastSearchPoint = loytyi;
  return loytyi;
}

bool THenkEdit::FindField(const QString& FieldCaption, bool FromBegin, bool AlwaysExact) {
  if (FCapControls.empty()) {
    FLastSearchPoint = -1;
    return false;
  }
  // The previous hit loses its colour first. The bound is checked because the index is kept
  // between calls while the list of controls may have become shorter.
  if (FLastSearchPoint >= 0 && FLastSearchPoint < static_cast<int>(FCapControls.size()))
    FCapControls[static_cast<size_t>(FLastSearchPoint)]->SetPaintAttentionColor(false);
  const QString teksti = FieldCaption.trimmed().toLower();
  if (teksti.isEmpty()) {
    FLastSearchPoint = -1;
    return false;
  }
  if (AlwaysExact) {
    EtsiKentta(teksti, 0, true);
  } else if (FromBegin) {
    if (EtsiKentta(teksti, 0, true) < 0) EtsiKentta(teksti, 0, false);
  } else if (FExactMatch) {
    EtsiKentta(teksti, 0, false);
  } else {
    // Continues after the last hit: from 4 the search starts at 5. It does not wrap; a miss stores
    // -1, so the next call starts at 0 again.
    EtsiKentta(teksti, FLastSearchPoint + 1, false);
  }
  if (FLastSearchPoint < 0) return false;
  TCaptionControl* c = FCapControls[static_cast<size_t>(FLastSearchPoint)];
  if (TTabSheet* sivu = KontrollinSivu(c); sivu && sivu->PageControl() == this) {
    SetActivePage(sivu);
    SivuVaihtui();
    c->SetPaintAttentionColor(true);
    // A field that cannot be edited in place is scrolled into view instead of focused.
    if (c->Readonly() || FIndex == 0 || !c->EnabledCheck(0) || c->Multiple() || !VoiKohdistaa(c)) {
      if (auto* sb = dynamic_cast<TScrollBox*>(c->Parent())) {
        const int top = c->Top();
        const int left = c->Left();
        // Top is measured from the visible edge, so adding it to the position brings the field to
        // that edge: position 100 and top 250 give 350.
        if (sb->VertScrollBar()->IsScrollBarVisible() && top != 0)
          sb->VertScrollBar()->SetPosition(sb->VertScrollBar()->Position() + top);
        if (sb->HorzScrollBar()->IsScrollBarVisible() && left != 0)
          sb->HorzScrollBar()->SetPosition(sb->HorzScrollBar()->Position() + left);
      }
    } else {
      c->SetFocus();
    }
  }
  return true;
}

void THenkEdit::HighLightFields(TKenttaList* Kentat) {
  if (!Kentat) return;
  for (int i = 0; i < Kentat->Count(); ++i)
    if (TCaptionControl* c = FindControl(Kentat->Maaritys(i)->Numero())) {
      c->SetPaintAttentionColor(true);
      c->ResetAttentionColor = false;
    }
}

void THenkEdit::HandleKentta(TKenttaMaaritys& Maar) {
  // The flag is written both ways: outside edit mode it is cleared even for a definition whose
  // Aihe contains "/hide".
  Maar.SetPiilota(FEditMode && Maar.Aihe().contains(QStringLiteral("/hide")));
}

// The field-layout editor's placing, removing and moving of fields and the
// rules of tables led by a leader field: the catalogue's checks and the
// card editor's layout kept in step, and the drag from the catalogue.
#include <algorithm>
#include <vector>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/cardeditor/KntEditTaulukko.h"

namespace {

// Sum fields are numbered from here on; register fields below.
constexpr int32_t kSijoitusSummaAlku = 1000000;

}  // namespace

// Returns true when the placing may go on. Without a card editor there is no page to compare with,
// so nothing is asked. Otherwise the table rule gets the active page's caption, and a leader that
// is not yet in the layout is appended to the editor's UusiKenttaBuffer. KenttaPuuCheck relies on
// that: it empties the buffer before the call and places what it holds afterwards.
bool TKenttaEditori::VarmistaTaiLisaaLeader(TKenttaMaaritys* KntMaar) {
  if (!FHenkEdit) return true;
  TWinControl* sivu = FHenkEdit->FindActivePage();
  return TaulukonLeaderMukaan(FKentat, KntMaar, FHenkEdit->UusiKenttaBuffer(), sivu ? sivu->Caption() : QString());
}

// The node is found through the definition's index in FKentat. A missing list or an unknown
// definition gives -1, and then no node is touched.
void TKenttaEditori::KenttaLisatty(TKenttaMaaritys* Kentta) {
  const int i = FKentat && Kentta ? FKentat->IndexOf(Kentta) : -1;
  if (auto* n = dynamic_cast<TChkQuorNode*>(i >= 0 ? KenttaSolmu(i) : nullptr)) n->SetChkState(cbChecked);
  KenttaPuu->Invalidate();
}

// The node already has its new state here, while AluKentta tells whether the field is in the
// layout. Unchecked and placed means removal, unchecked and unplaced only drops the field from the
// buffer, and checked and unplaced means placing. Checked and already placed changes no field.
void TKenttaEditori::KenttaPuuCheck(TObject* Sender) {
  auto* solmu = dynamic_cast<TChkQuorNode*>(Sender);
  if (!solmu || !FKentat || !FHenkEdit || solmu->Data() < 0 || solmu->Data() >= FKentat->Count()) return;
  TKenttaMaaritys* m = FKentat->Maaritys(solmu->Data());
  // Every node of a definition with that number, as the catalogue lists it.
  auto solmutPois = [this](int32_t Numero) {
    for (int i = 0; i < FKentat->Count(); ++i)
      if (FKentat->Maaritys(i)->Numero() == Numero)
        if (auto* n = dynamic_cast<TChkQuorNode*>(KenttaSolmu(i))) n->SetChkState(cbUnchecked);
  };
  auto vanhoistaPois = [this](int32_t Numero) {
    for (auto i = FPoistoKentat.begin(); i != FPoistoKentat.end(); ++i)
      if ((*i)->Numero() == Numero) {
        // The erased iterator can't be advanced, so the search ends here and one call removes at
        // most one entry.
        FPoistoKentat.erase(i);
        return;
      }
  };
  std::vector<TObject*>& puskuri = FHenkEdit->UusiKenttaBuffer();
  if (solmu->ChkState() != cbChecked && m->AluKentta()) {
    // Any answer but yes checks the node again and returns before a control or definition has been
    // touched.
    if (m->IsLeader() &&
        ShowMessageBox(LocText(5864, QStringLiteral("Määräävän kentän poistaminen poistaa myös kaikki muut ryhmään "
                                                    "kuuluvat kentät.\r\nHaluatko jatkaa?")),
                       LocText(5863, QStringLiteral("Määräävän kentän poisto")), MB_YESNO) != IDYES) {
      solmu->SetChkState(cbChecked);
      KenttaPuu->Invalidate();
      return;
    }
    // The highlighted control may be one of those removed below, so the highlight is cleared and
    // the pointer dropped while the control still exists.
    if (FKorostettavaControl) {
      FKorostettavaControl->SetPaintAttentionColor(false);
      FKorostettavaControl = nullptr;
    }
    if (TCaptionControl* c = FHenkEdit->FindControl(m->Numero())) {
      // The members come as a finished vector, gathered while the leader's control is still there,
      // so removing them here doesn't disturb the walk that found them. The number is read first
      // because j is not to be used after its removal.
      for (TCaptionControl* j : TaulukonMuutKontrollit(FHenkEdit, c, m->Numero())) {
        const int32_t n = j->Kentta();
        solmutPois(n);
        // A retired member leaves the layout too: it is no longer offered
        // for removal when the window closes.
        vanhoistaPois(n);
        // Deselecting comes before the removal, so that FSelectedControl isn't left pointing at a
        // control that has gone.
        if (FSelectedControl == j) ValitseControl(nullptr);
        if (TKenttaMaaritys* jm = KenttaNumerolla(FKentat, n))
          FHenkEdit->DeleteControl(jm, nullptr);
        else
          FHenkEdit->VapautaKontrolli(j);
      }
      if (FSelectedControl == c) ValitseControl(nullptr);
    }
    vanhoistaPois(m->Numero());
    // Also without a control the definition leaves the layout.
    FHenkEdit->DeleteControl(m, nullptr);
  } else if (solmu->ChkState() != cbChecked) {
    FHenkEdit->DeleteFromBuffer(m);
  } else if (!m->AluKentta()) {
    // A drag may have left a field in the buffer. Without this it would be placed together with
    // the checked one.
    puskuri.clear();
    if (!VarmistaTaiLisaaLeader(m)) {
      solmu->SetChkState(cbUnchecked);
      KenttaPuu->SetSelected(solmu);
      KenttaPuu->Invalidate();
      return;
    }
    puskuri.push_back(m);
    // A leader the check brought in is placed first; each placing checks
    // its node (KenttaLisatty).
    const std::vector<TObject*> lisattavat = puskuri;
    // The loop runs over a copy, so changes to the buffer during a placing can't upset it. The
    // buffer is emptied on failure too, or the next placing would find these fields in it, and the
    // exception still reaches the caller.
    try {
      for (TObject* o : lisattavat)
        if (auto* k = dynamic_cast<TKenttaMaaritys*>(o)) FHenkEdit->AddNewControl(k, -1, -1);
    } catch (...) {
      puskuri.clear();
      throw;
    }
    puskuri.clear();
  }
  KenttaPuu->Invalidate();
  FHenkEdit->SetTabOrders();
}

bool TKenttaEditori::KenttaSiirretty(std::vector<TCaptionControl*>& Lista, TScrollBox* Sivu, const QString& Orig) {
  return SiirraKentatSivulle(FHenkEdit, FKentat, FSummat, Lista, Sivu, Orig);
}

void TKenttaEditori::ControlsVapautettu(TObject*) {
  if (!FHenkEdit || !FKentat) return;
  // The controls of the current page are about to go: their entries are
  // unchecked and their definitions leave the layout, so that the
  // catalogue filled again below shows them unplaced.
  for (TCaptionControl* c : FHenkEdit->SivunControls(FHenkEdit->ActiveScrollBox())) {
    // A sum field has no catalogue node. Its number leads to its index in FSummat, and that index
    // is the item number by which the row is found.
    if (c->Kentta() >= kSijoitusSummaAlku) {
      for (size_t i = 0; i < FSummat.size(); ++i)
        if (FSummat[i]->Numero() == c->Kentta()) {
          const int e = SummaLista->FindIndex(static_cast<int32_t>(i));
          if (e >= 0) SummaLista->SetChecked(e, false);
        }
      continue;
    }
    for (int i = 0; i < FKentat->Count(); ++i) {
      TKenttaMaaritys* m = FKentat->Maaritys(i);
      if (m->Numero() != c->Kentta()) continue;
      if (auto* n = dynamic_cast<TChkQuorNode*>(KenttaSolmu(i))) n->SetChkState(cbUnchecked);
      m->SetAluMaaritys(QByteArray());
    }
    if (FSelectedControl == c) ValitseControl(nullptr);
    if (FKorostettavaControl == c) FKorostettavaControl = nullptr;
  }
  // This must follow the loop above: the test for a missing AluKentta picks out the definitions
  // which that loop has just taken from the layout.
  FPoistoKentat.erase(std::remove_if(FPoistoKentat.begin(), FPoistoKentat.end(),
                                     [](TKenttaMaaritys* m) { return !m->AluKentta(); }),
                      FPoistoKentat.end());
  TyhjennaSuodattimet();
  // Brings layout and catalogue into agreement: a checked node without a layout object is placed,
  // an unchecked one with a layout object is removed. Fields of the current page are by now
  // unchecked and without one, so neither branch takes them.
  for (int i = 0; i < FKentat->Count(); ++i) {
    auto* n = dynamic_cast<TChkQuorNode*>(KenttaSolmu(i));
    if (!n) continue;
    TKenttaMaaritys* m = FKentat->Maaritys(i);
    if (n->ChkState() == cbChecked && !m->AluKentta())
      FHenkEdit->AddNewControl(m, -1, -1);
    else if (n->ChkState() != cbChecked && m->AluKentta())
      FHenkEdit->DeleteControl(m, nullptr);
  }
  // Heading rows carry the item number -1 and fail the range test. The rest are indices into
  // FSummat.
  for (int e = 0; e < SummaLista->Count(); ++e) {
    const int32_t i = SummaLista->GetNum(e);
    if (i >= 0 && i < static_cast<int32_t>(FSummat.size()) && !SummaLista->Checked(e))
      FHenkEdit->DeleteControl(nullptr, FSummat[static_cast<size_t>(i)]);
  }
  KenttaPuu->Invalidate();
}

void TKenttaEditori::SelectAllActExecute(TObject*) {
  if (!FHenkEdit) return;
  TWinControl* sivu = FHenkEdit->FindActivePage();
  auto* sb = sivu && sivu->ControlCount() > 0 ? dynamic_cast<TScrollBox*>(sivu->Controls(0)) : nullptr;
  if (!sb) return;
  const std::vector<TCaptionControl*> lista = FHenkEdit->SortedControls(sb);
  FHenkEdit->ValitseSiirtoon(lista);
  // The number 0 is below the range of register fields, so the call just empties both usage lists.
  if (lista.empty()) {
    ValitseControl(nullptr);
    PaivitaKentanKayttoTiedot(0);
    return;
  }
  // The last one becomes the selection, as if it had been clicked.
  HenkEditKenttaClick(lista.back());
}

// Only a childless, unchecked node can be dragged, as a checked field is already placed. The press
// point is kept so that later moves can be measured from it.
void TKenttaEditori::KenttaPuuMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  auto* n = dynamic_cast<TChkQuorNode*>(KenttaPuu->NodeAtXY(X - KenttaPuu->BorderWidth, Y - KenttaPuu->BorderWidth));
  FDragNode = n && n->ChildCount() == 0 && n->ChkState() != cbChecked ? n : nullptr;
  FDragNodeX = X;
  FDragNodeY = Y;
}

void TKenttaEditori::KenttaPuuMouseMove(TObject*, TShiftState, int X, int Y) {
  if (!FDragNode || KenttaPuu->Dragging() || !FHenkEdit || !FKentat) return;
  // Leaving the pressed node cancels the drag until the next press, even if the pointer comes
  // back.
  if (KenttaPuu->NodeAtXY(X - KenttaPuu->BorderWidth, Y - KenttaPuu->BorderWidth) != FDragNode) {
    FDragNode = nullptr;
    return;
  }
  if (!KenttaRaahausAlkaa(FDragNodeX, FDragNodeY, X, Y)) return;
  const int i = FDragNode->Data();
  if (i < 0 || i >= FKentat->Count()) return;
  TKenttaMaaritys* m = FKentat->Maaritys(i);
  if (m->AluKentta()) return;
  std::vector<TObject*>& puskuri = FHenkEdit->UusiKenttaBuffer();
  // The buffer carries the dragged definition, so it must hold this one alone before the drag
  // begins.
  puskuri.clear();
  puskuri.push_back(m);
  KenttaPuu->BeginDrag(true);
}

void TKenttaEditori::KenttaPuuMouseUp(TObject*, TMouseButton, TShiftState, int, int) { FDragNode = nullptr; }

// The study-record panel's course search on its tree, one course's removal
// from the course menu, the copy of another student's study records when a
// card is cloned, and the states the register controller asks.
#include <QByteArray>
#include <QString>
#include <vector>

#include "controls/QuorTree.h"
#include "platform/ComCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "registry/gradescreens/PoissaoloEdit.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/OpsiEdit.h"
#include "registry/grades/RekOpsiEdit.h"

// Searches the courses by page: the option tree on the first two tabs is walked here, the third
// tab passes the call on to FOpsiEdit, and other tabs answer -1. FEtsittava is the state shared
// with the tree's painting: an earlier hit is set back to -1 and repainted before a new search,
// and the callback stores the found node's number before it shows the node and repaints. Cloning
// replaces the card's data first and then records every field as a change, so that the refresh at
// its end works from both.
int32_t TArvPohja::EtsiKurssi(const QString& Kurssi, int32_t Lahtien, bool ExactNimi) {
  if (FEtsittava > 0) {
    FEtsittava = -1;
    PaivitaPuu();
  }
  const int sivu = FPageCtrl ? FPageCtrl->ActivePageIndex() : -1;
  if (sivu < 0 || sivu > 2) return -1;
  if (Small()) MaxButtonClick(nullptr);
  if (sivu == 2) return FOpsiEdit ? FOpsiEdit->EtsiKurssi(Kurssi, Lahtien, ExactNimi) : -1;
  if (Kurssi.isEmpty() || !FOpsi || !FPuu) return -1;
  // The tree's own list order, as its nodes were made.
  std::vector<TQuorNode*> nodet;
  TQuorNodes* items = FPuu->Items();
  for (TQuorNode* n = items->NextDataNode(nullptr); n; n = items->NextDataNode(n)) nodet.push_back(n);
  return opsiedit::EtsiKurssiSolmuista(nodet, items, Kurssi, Lahtien, ExactNimi, [this](TQuorNode* F) {
    for (TQuorNode* e = F->Parent(); e; e = e->Parent()) e->CollapseNode(true, false);
    FEtsittava = F->Data();
    FPuu->ShowNode(F);
    PaivitaPuu();
  });
}

void TArvPohja::PoistaKurssinSuoritusClick(TObject*) {
  // The node's number goes over negated, so node 4711 asks for -4711; without a popup node nothing
  // happens.
  if (FPopupNode) PoistaSuoritukset(-FPopupNode->Data());
}

void TArvPohja::KloonaaKortista(TRekKortti* VanhaKortti) {
  TCustomRekKortti* kortti = FOpsi ? FOpsi->SuoritusKortti() : nullptr;
  if (!VanhaKortti || !kortti) return;
  SetIndex(FIndex);
  const QByteArray data = VanhaKortti->Data();
  // SetData takes over the other student's whole card, so this card's own number is kept aside
  // here and put back right after it.
  const int32_t nro = kortti->kortti();
  kortti->SetData(data);
  kortti->Setkortti(nro);
  if (TClientKannat* kannat = ClientKannat()) FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  // Every field is new on the copy, field 1 too.
  TRekKorttiBase kopio;
  kopio.SetData(data);
  std::vector<std::pair<int32_t, QByteArray>> kentat;
  QByteArray d;
  for (int32_t k = kopio.GetFirst(d); k > 0; k = kopio.GetNext(d)) kentat.emplace_back(k, d);
  // The changes are recorded in rising field order, whatever order the card gives its fields in;
  // each has an empty old value.
  std::sort(kentat.begin(), kentat.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  for (const auto& [k, tieto] : kentat) FMuutokset->AddMuutos(k, tieto, QByteArray());
  OpsiChanged(nullptr);
  AnnounceChange();
  TaytaInfoPaneeli(false);
}

void TArvPohja::KloonaaHoploMerkinnatKortista(TRekKortti* VanhaKortti) {
  if (FPoloEdit) FPoloEdit->KloonaaKortista(VanhaKortti);
}

void TArvPohja::SetMultipleKortteja(bool Value) {
  FMultipleKortteja = Value;
  // The flag is stored first, so the page change handler already runs with the new value;
  // switching the flag off does not run it.
  if (Value && FPageCtrl) PageCtrlChange(nullptr);
}

bool TArvPohja::HoploMerkinnatVisible() const {
  // The page count is tested before FSivut[3] is touched, so a panel with fewer pages answers
  // false.
  return FPageCtrl && FPageCtrl->PageCount() > 3 && FSivut[3]->TabVisible();
}

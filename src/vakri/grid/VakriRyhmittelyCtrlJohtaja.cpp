// Leader and slave grids, the memory of a model change (objects as
// indices), the period, the sub-object, the shared query, identical
// lessons, the duration factor and the side panel of the grouping modes.
#include <unordered_set>

#include "controls/LargeFonts.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriPiirto.h"


namespace {

// The cast is unchecked, so the list must hold TObject pointers. Where a narrower type is needed,
// dynamic_cast tells a chain from a bar.
TObject* JohtajaOlio(const TSafeTList* Lista, int I) { return static_cast<TObject*>(Lista->Items(I)); }

// The chain's bar in the period, nullptr when it has none or cannot tell.
TPalkki* JaksonPalkki(const TPalkkiKetju* Ketju, const TJakso* Jakso) {
  // A throwing chain counts as one without a bar in that period, so loops over many rows go on to
  // their next choice instead of abandoning the whole pass.
  try {
    return Ketju->JaksoPalkki(Jakso, false);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The comparison key of a selected lesson: the chain's original bar or the
// head of the bar's chain, a virtual placement replaced by its tray bar.
TPalkki* VertailuAvain(TObject* Olio, bool Ketjut) {
  // Stays nullptr for an object of the wrong kind, and the comparing methods then treat the lesson
  // as different from the others.
  TPalkki* p = nullptr;
  if (Ketjut) {
    if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) p = k->OrigPalkki();
  } else if (auto* b = dynamic_cast<TPalkki*>(Olio)) {
    p = b->FirstPalkki();
  }
  if (p && p->IsVirtSijoitus()) p = p->VirtualLink;
  // A Crc of 0 is taken as not yet calculated. It is filled in here because the callers compare
  // Crc values straight away.
  if (p && p->Crc() == 0) p->LaskeCrc();
  return p;
}

bool PalkkiTaiKetju(TObject* Olio) { return dynamic_cast<TPalkki*>(Olio) || dynamic_cast<TPalkkiKetju*>(Olio); }

}  // namespace

// ---- model changes

bool TCustomRyhCtrl::KetjuRivit() const {
  // The first row decides for the whole list, so rows are expected to be all chains or all plain
  // objects. An empty list answers false.
  TSafeTList* r = Rivit();
  return r->Count() > 0 && dynamic_cast<TPalkkiKetju*>(JohtajaOlio(r, 0)) != nullptr;
}

// Turns an object into an index that outlives the object itself; 0 means nothing can be
// remembered. A chain is known by its bar in the selected period, or by its original bar when it
// has none there. EtsiIdx must try the same bars in the same order, or the chain is not found
// again.
uint32_t TCustomRyhCtrl::MuistaIdx(TObject* Olio) const {
  if (!Olio) return 0;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    try {
      if (TPalkki* p = k->JaksoPalkki(SelectedJakso(), false)) return p->Idx();
      return OlioIdx(k->OrigPalkki());
    } catch (const std::exception&) {
      return 0;
    }
  }
  return OlioIdx(dynamic_cast<TVakriBaseClass*>(Olio));
}

// The way back from MuistaIdx. The index must still lead to an object of the school and that
// object must also be on a row, so something that exists but has left the list gives nullptr.
TObject* TCustomRyhCtrl::EtsiIdx(uint32_t Idx) const {
  TVakriKoulu* k = LeaderCtrl()->FKoulu ? LeaderCtrl()->FKoulu : FKoulu;
  if (Idx == 0 || !k) return nullptr;
  TVakriBaseClass* o = k->FindOlio(Idx, 0);
  if (!o) return nullptr;
  TSafeTList* rivit = Rivit();
  if (KetjuRivit()) {
    for (int i = 0; i < rivit->Count(); ++i) {
      auto* ketju = dynamic_cast<TPalkkiKetju*>(JohtajaOlio(rivit, i));
      if (!ketju) continue;
      TPalkki* p = JaksonPalkki(ketju, SelectedJakso());
      if (!p) p = ketju->OrigPalkki();
      if (p && p->Idx() == Idx) return ketju;
    }
    return nullptr;
  }
  return rivit->IndexOf(o) >= 0 ? o : nullptr;
}

// Writes one entry per selected object into the leader's memory, in selection order. The mode
// records which bar the index came from: the selected period's, the one found without a period, or
// the original. HandleAfterChange matches an entry only against bars of the same mode.
void TCustomRyhCtrl::PaivitaJemma() {
  TCustomRyhCtrl* l = LeaderCtrl();
  l->FValitutJemma.clear();
  TSafeTList* v = l->FValitutOliot.get();
  l->FValitutJemma.reserve(static_cast<size_t>(v->Count()));
  for (int i = 0; i < v->Count(); ++i) {
    TObject* o = JohtajaOlio(v, i);
    TValittuJemma j;
    if (auto* k = dynamic_cast<TPalkkiKetju*>(o)) {
      if (TPalkki* p = JaksonPalkki(k, SelectedJakso())) {
        j = {jmKetjuSelectedJakso, p->Idx()};
      } else if (TPalkki* q = JaksonPalkki(k, nullptr)) {
        j = {jmKetjuJaksottamattomat, q->Idx()};
      } else {
        j = {jmKetjuOrigPalkki, OlioIdx(k->OrigPalkki())};
      }
    } else {
      j = {jmVakriOlio, OlioIdx(dynamic_cast<TVakriBaseClass*>(o))};
    }
    l->FValitutJemma.push_back(j);
  }
}

// A slave passes the call on, because the selection and the remembered indices are kept in the
// leader. Must run while the old objects still exist, since their indices are read here.
void TCustomRyhCtrl::HandleBeforeChange(TObject*) {
  TCustomRyhCtrl* l = LeaderCtrl();
  if (l != this) {
    l->HandleBeforeChange(this);
    return;
  }
  if (EditVisible(nullptr) && FEdit->EditOlio()) FEditOlioIdx = MuistaIdx(FEdit->EditOlio());
  // An editor whose object has no index could not be reattached after the change, so it is closed
  // now.
  if (!EditVisible(nullptr) || FEditOlioIdx == 0) {
    FEditOlioIdx = 0;
    StopEdit(this);
  }
  FSelectedIdx = MuistaIdx(SelectedOlio());
  if (FSelectedIdx == 0 && SelectedOlio()) {
    // Forgotten: the selection may hold replaced objects after the change.
    FValitutOliot->Clear();
  }
  // A pressed object that cannot be remembered is dropped at once; one with an index keeps its
  // pointer only until HandleAfterChange looks it up anew.
  FMouseDownIdx = MuistaIdx(FMouseDownOlio);
  if (FMouseDownIdx == 0) FMouseDownOlio = nullptr;
  FEdMouseDownIdx = MuistaIdx(FEdMouseDownOlio);
  if (FEdMouseDownIdx == 0) FEdMouseDownOlio = nullptr;
  // Comes after the possible clearing of the selection above, so a forgotten selection leaves no
  // entries behind.
  PaivitaJemma();
}

void TCustomRyhCtrl::HandleAfterChange(TObject*) {
  TCustomRyhCtrl* l = LeaderCtrl();
  if (l != this) {
    l->HandleAfterChange(this);
    return;
  }
  // The destructor empties the memory on each way out, early returns included. The next round
  // relies on this: an empty memory together with a filled selection is how it recognises a list
  // that was refilled by its owner.
  struct TTyhjenna {
    TCustomRyhCtrl* C;
    ~TTyhjenna() {
      C->FValitutJemma.clear();
      C->FSelectedIdx = 0;
    }
  } tyhjenna{this};
  // Read before the selection is cleared, to be compared at the end with the new state.
  const bool oliValittu = FValitutOliot->Count() > 0 || FSelectedIdx != 0;
  TObject* valittu = EtsiIdx(FSelectedIdx);
  TSafeTList* rivit = Rivit();
  // A list its owner refilled within the change round has brought its
  // selection back already and used up what was remembered: keep it.
  if (FSelectedIdx == 0 && FValitutJemma.empty() && FValitutOliot->Count() > 0) {
    // Runs backwards, so that deleting an entry does not shift the ones still to be checked.
    for (int i = FValitutOliot->Count() - 1; i >= 0; --i)
      if (rivit->IndexOf(FValitutOliot->Items(i)) < 0) FValitutOliot->Delete(i);
    NollaaSarakeSummaRivit();
    if (FValitutOliot->Count() == 0) PaintRivit(true);
    return;
  }
  // The old objects may be gone: only indices are trusted from here on.
  FValitutOliot->Clear();
  // Both pointers are emptied first and set again below only when their index still leads to a
  // row.
  FMouseDownOlio = FEdMouseDownOlio = nullptr;
  if (rivit->Count() == 0) {
    if (EditVisible(nullptr)) StopEdit(this);
    NollaaSarakeSummaRivit();
    if (oliValittu) PaintRivit(true);
    return;
  }
  if (EditVisible(nullptr) && FEditOlioIdx != 0) {
    TObject* e = EtsiIdx(FEditOlioIdx);
    if (e)
      FEdit->SetEditOlio(e);
    else
      StopEdit(this);
  }
  if (FMouseDownIdx) FMouseDownOlio = EtsiIdx(FMouseDownIdx);
  if (FEdMouseDownIdx) FEdMouseDownOlio = EtsiIdx(FEdMouseDownIdx);
  // A single selection comes back through FSelectedIdx, two or more through the remembered
  // entries. With one entry only this branch runs; with three only the next one does.
  if (FSelectedIdx != 0 && FValitutJemma.size() < 2) {
    if (valittu && Valittavissa(valittu) && FValitutOliot->IndexOf(valittu) < 0) FValitutOliot->Add(valittu);
  }
  if (FValitutJemma.size() >= 2) {
    // Two remembered entries can lead to the same object, and this set lets it into the selection
    // just once.
    std::unordered_set<const void*> valitut;
    auto valitse = [&](TObject* o) {
      if (o && Valittavissa(o) && valitut.insert(o).second) FValitutOliot->Add(o);
    };
    if (KetjuRivit()) {
      // One pass over the rows gives each key's first chain.
      std::unordered_map<uint64_t, TObject*> avaimet;
      // Mode in the upper 32 bits, index in the lower: a mode of value 1 with index 5 gives
      // 4294967301. The same index remembered under two modes therefore stays two separate keys.
      auto avain = [](TJemmaMode m, uint32_t i) { return (static_cast<uint64_t>(m) << 32) | i; };
      for (int i = 0; i < rivit->Count(); ++i) {
        auto* k = dynamic_cast<TPalkkiKetju*>(JohtajaOlio(rivit, i));
        if (!k) continue;
        // The keys mirror the three modes of PaivitaJemma. emplace keeps an existing key, so the
        // topmost row wins when several chains share a bar.
        if (TPalkki* p = JaksonPalkki(k, SelectedJakso())) avaimet.emplace(avain(jmKetjuSelectedJakso, p->Idx()), k);
        if (TPalkki* p = JaksonPalkki(k, nullptr)) avaimet.emplace(avain(jmKetjuJaksottamattomat, p->Idx()), k);
        if (k->OrigPalkki()) avaimet.emplace(avain(jmKetjuOrigPalkki, k->OrigPalkki()->Idx()), k);
      }
      for (const TValittuJemma& j : FValitutJemma) {
        if (j.Idx == 0 || j.Mode == jmVakriOlio) continue;
        const auto it = avaimet.find(avain(j.Mode, j.Idx));
        if (it != avaimet.end()) valitse(it->second);
      }
    } else {
      TVakriKoulu* k = FKoulu;
      // The rows go into a hash set so that a large selection does not search the whole list once
      // per entry.
      std::unordered_set<const void*> riviJoukko;
      riviJoukko.reserve(static_cast<size_t>(rivit->Count()));
      for (int i = 0; i < rivit->Count(); ++i) riviJoukko.insert(rivit->Items(i));
      for (const TValittuJemma& j : FValitutJemma) {
        TObject* o = k ? k->FindOlio(j.Idx, 0) : nullptr;
        if (o && riviJoukko.count(o)) valitse(o);
      }
    }
  }
  NollaaSarakeSummaRivit();
  const bool nytValittu = FValitutOliot->Count() > 0;
  // Asked for only when the grid went from having a selection to having none, or the other way.
  // Going from three selected objects to two does not call it.
  if (oliValittu != nytValittu) PaintRivit(true);
}

// ---- period and period system

void TCustomRyhCtrl::SetSelectedJJarj(TJaksoJarj* Value) {
  if (FSelectedJJarj == Value) return;
  // Stored before the event is raised, so a handler that reads the grid already sees the new
  // system.
  FSelectedJJarj = Value;
  if (OnJJarjChange) OnJJarjChange(Value);
}

// Setting nullptr clears the period but keeps the period system chosen earlier. A slave hands the
// value to its leader as well. The columns are updated even when the value is unchanged; the event
// is raised only on a real change.
void TCustomRyhCtrl::SetSelectedJakso(TJakso* Value) {
  const bool muuttui = Value != FSelectedJakso;
  if (muuttui) {
    FSelectedJakso = Value;
    if (Value) SetSelectedJJarj(Value->JaksoJarj());
    if (FLeader) FLeader->SetSelectedJakso(Value);
  }
  AsetaSarakkeidenJakso(muuttui);
  if (muuttui && OnJaksoChange) OnJaksoChange(Value);
  TVakriPalvelut& palvelut = VakriPalvelut();
  // Only a grid without a leader informs the open editor, so one change made through a slave is
  // not reported twice.
  if (FLeader || !palvelut.EditoriAuki()) return;
  TObject* o = SelectedOlio();
  std::unique_ptr<TSafeTList> palkit;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(o)) {
    // The bar list belongs to this method and is freed when it returns, so the pointer given to
    // the editor is valid only during the call.
    palkit = k->JaksoPalkit(Value, true);
    palvelut.EditoriJaksoVaihtui(FKoulu, palkit.get(), this, Value, k->JarjKohde());
  } else {
    palvelut.EditoriJaksoVaihtui(FKoulu, nullptr, this, Value, o);
  }
}

// ---- sub-object

void TCustomRyhCtrl::SetSelectedAliOlio(TObject* Value) {
  FSelectedAliOlio = Value;
  if (OnSetSelectedAliOlio) OnSetSelectedAliOlio(Value);
}

// The sub-object may be a single object or a list of them: none counts as 0, a list as its length
// and anything else as 1.
int TCustomRyhCtrl::SelectedAliOlioCount() const {
  if (!FSelectedAliOlio) return 0;
  if (auto* l = dynamic_cast<TSafeTList*>(FSelectedAliOlio)) return l->Count();
  return 1;
}

TVakriBaseClass* TCustomRyhCtrl::GetSelectedAliOlio(TObject* Olio) {
  // A handler decides alone when one is set. Otherwise the row's position in FOliot picks the
  // entry, so row 2 gets entry 2 of the list. A single sub-object is the same for all rows.
  if (OnGetSelectedAliOlio) return OnGetSelectedAliOlio(Olio);
  return GetSelectedAliOlio(FOliot->IndexOf(Olio));
}

TVakriBaseClass* TCustomRyhCtrl::GetSelectedAliOlio(int Index) const {
  if (!FSelectedAliOlio) return nullptr;
  if (auto* l = dynamic_cast<TSafeTList*>(FSelectedAliOlio))
    return Index >= 0 && Index < l->Count() ? dynamic_cast<TVakriBaseClass*>(JohtajaOlio(l, Index)) : nullptr;
  return dynamic_cast<TVakriBaseClass*>(FSelectedAliOlio);
}

// ---- shared query

void TCustomRyhCtrl::AddHaku(TVakriHaku* UusiHaku) {
  // Taking the query already held calls FreeHaku once and leaves FHaku in place. A different query
  // first releases the old one through ClearHaku.
  if (FHaku && FHaku == UusiHaku) {
    if (FHaku->Hakija()) FHaku->Hakija()->FreeHaku(this, FHaku);
    return;
  }
  ClearHaku();
  FHaku = UusiHaku;
}

void TCustomRyhCtrl::ClearHaku() {
  if (FHaku && FHaku->Hakija()) FHaku->Hakija()->FreeHaku(this, FHaku);
  FHaku = nullptr;
}

// ---- identical lessons

bool TCustomRyhCtrl::IdenticalValinnat() {
  // Neighbours are compared in pairs, which is enough because equality of Crc carries along the
  // row. Selections of at most one object, or whose first object is no lesson, count as identical;
  // a missing key makes the answer false.
  TSafeTList* v = ValitutOliot();
  if (v->Count() <= 1 || !PalkkiTaiKetju(JohtajaOlio(v, 0))) return true;
  const bool ketjut = KetjuRivit();
  TPalkki* ed = VertailuAvain(JohtajaOlio(v, 0), ketjut);
  for (int i = 1; i < v->Count(); ++i) {
    TPalkki* p = VertailuAvain(JohtajaOlio(v, i), ketjut);
    if (!ed || !p || ed->Crc() != p->Crc()) return false;
    ed = p;
  }
  return true;
}

// Unlike the overload without a list, an empty or non-lesson selection answers false here, with
// the list left empty. Matches are gathered against the first object: Crc values 7, 7 and 9 give a
// list of two and the answer false.
bool TCustomRyhCtrl::IdenticalValinnat(TSafeTList* Lista) {
  Lista->Clear();
  TSafeTList* v = ValitutOliot();
  if (v->Count() == 0 || !PalkkiTaiKetju(JohtajaOlio(v, 0))) return false;
  const bool ketjut = KetjuRivit();
  TPalkki* eka = VertailuAvain(JohtajaOlio(v, 0), ketjut);
  if (!eka) return false;
  Lista->Add(JohtajaOlio(v, 0));
  bool kaikki = true;
  for (int i = 1; i < v->Count(); ++i) {
    TPalkki* p = VertailuAvain(JohtajaOlio(v, i), ketjut);
    if (p && p->Crc() == eka->Crc())
      Lista->Add(JohtajaOlio(v, i));
    else
      kaikki = false;
  }
  return kaikki;
}

// Narrows the selection to the lessons that match its first one. The return value is not needed,
// as the list alone says what stays selected.
void TCustomRyhCtrl::SelectIdenticalValinnat() {
  TSafeTList lista;
  IdenticalValinnat(&lista);
  SetValitutOliot(&lista);
}

// ---- duration factor

TMurtoLuku TCustomRyhCtrl::GetJaksottamattaKerroin() const {
  // Tuntimaarat is tested first and wins when both modes are on; with neither the factor starts
  // from one. Opetustuokiot then divides the result, so 36 with a school factor of 2 becomes 18.
  if (!FSelectedJJarj) return MurtoOne();
  const TKestoMoodi m = KestoMode();
  TMurtoLuku k = MurtoOne();
  if (m.Contains(Tuntimaarat))
    k = FSelectedJJarj->LaskennallinenPituus();
  else if (m.Contains(JaksottamattaSumma))
    k = FSelectedJJarj->JaksottamattaKerroin();
  if (m.Contains(Opetustuokiot) && FKoulu) k = MurtoDiv(k, FKoulu->JaksotusKerroin());
  return k;
}

// ---- side panel of the grouping modes

void TCustomRyhCtrl::NaytaApuPaneeli(TRyhMoodi RyhMoodi, const QString& PaaOtsikko, const QString& ToimintoOtsikko,
                                     const QString& OptioOtsikko, TVakriBaseClass* Olio) {
  TCustomRyhCtrl* l = LeaderCtrl();
  TRyhApuLista& a = l->FApuLista;
  l->FMoodi = RyhMoodi;
  // The previous choice grid is deleted and its pointer cleared before any return, so an unlisted
  // mode simply closes it.
  delete a.ValCtrl;
  a.ValCtrl = nullptr;
  switch (RyhMoodi) {
    case ryhJaaKahteen:
    case ryhMuutaValintoja:
    case ryhJaaUseaan:
    case ryhErotaLuokkia:
    case ryhErotaRyhmia: break;
    default: return;
  }
  TCustomRyhCtrl* val = VakriPalvelut().LuoApuValintaCtrl(this, RyhMoodi, Olio);
  if (!val) return;
  a.ValCtrl = val;
  if (THeaderControl* h = val->Header()) h->SetImages(CreateSortImageList(val));
  if (a.KurCtrl) val->SetParent(a.KurCtrl);
  const int raja = ScaleByDpi(380);
  int leveys = val->SarakeWidth();
  // A grid wider than the limit is first set to the limit plus a scroll bar, then its columns are
  // fitted to that width. The width is read again because the sizes below depend on the fitted
  // columns.
  if (leveys > raja) {
    val->SetWidth(raja + GetSystemMetrics(SM_CYHSCROLL));
    val->OptimoiSarakeLeveys();  // fitted to the panel
    leveys = val->SarakeWidth();
  }
  val->SetAlign(alClient);
  if (OnApuPaneeliNaytetty) OnApuPaneeliNaytetty(this);
  // The room is taken from the first slave when there is one, otherwise from the leader itself.
  TCustomRyhCtrl* kapea = l->FSlaves->Count() > 0 ? static_cast<TCustomRyhCtrl*>(l->FSlaves->Items(0)) : l;
  kapea->SetWidth(kapea->Width() - leveys);
  if (a.Paneeli)
    a.Paneeli->SetWidth(std::max(leveys + GetSystemMetrics(SM_CYHSCROLL) + ScaleByDpi(12), ScaleByDpi(150)));
  if (a.Toiminto) a.Toiminto->SetCaption(ToimintoOtsikko);
  if (a.Optio) {
    a.Optio->SetEnabled(true);
    a.Optio->Font()->SetStyle({});
    a.Optio->SetCaption(OptioOtsikko);
    a.Optio->SetVisible(!OptioOtsikko.isEmpty());
  }
  // The bottom panel holds two button heights when the option is visible. With an unscaled height
  // of 25 it becomes 60, otherwise 35.
  const int napinKorkeus = a.Toiminto ? a.Toiminto->Height() : 0;
  if (a.AlaPaneeli)
    a.AlaPaneeli->SetHeight(a.Optio && a.Optio->Visible() ? 2 * napinKorkeus + ScaleByDpi(10)
                                                           : napinKorkeus + ScaleByDpi(10));
  if (a.Otsikko) a.Otsikko->SetCaption(PaaOtsikko);
  a.OrigOtsikko = PaaOtsikko;
  if (val->CanFocus()) val->SetFocus();
  // The buttons are placed last because their position depends on the panel's final height: 60
  // high with a 25 high button gives a top of 32.
  if (a.AlaPaneeli)
    for (TButton* b : {a.Toiminto, a.Hylkaa})
      if (b) b->SetTop(a.AlaPaneeli->Height() - b->Height() - 3);
}

// Both fields are emptied whether the option was switched on or off, so text from an earlier
// choice does not linger in a hidden field.
void TCustomRyhCtrl::ApuOptioClick(TObject*) {
  TRyhApuLista& a = ApuLista();
  const bool nakyy = a.Optio && a.Optio->Checked();
  for (TEdit* e : {a.Edit1, a.Edit2})
    if (e) {
      e->SetVisible(nakyy);
      e->SetText(QString());
    }
  if (Visible() && a.Edit2 && a.Edit2->CanFocus()) a.Edit2->SetFocus();
}

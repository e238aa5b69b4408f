/*
 * Connects two list panels to their grids and gathers the objects that the panels show. In both
 * classes HaeUudetTiedot empties the UudetTiedot list, refills it from the school model and
 * returns the new count, so a missing school, period or chart gives zero rows instead of stale
 * ones. The placement panel keeps a reference to its period and leaves refreshing to its owner.
 * The chart panel keeps just the chart's index, looks the chart up when it is needed and refreshes
 * itself when that index changes.
 */
#include "vakri/basedata/VakriPerustietoListaPalkit.h"

#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/model/VakriBase.h"

namespace {
constexpr int PpTyyppiKaavio = 86;
constexpr int PpTyyppiPositio = 87;
constexpr int PpTyyppiSijoitus = 30;
}  // namespace

// ---- placements of a period

TPalkkiPerustietoEdit::TPalkkiPerustietoEdit(TComponent* AOwner) : TCaptionPerusTietoEdit(AOwner) { Alusta(); }

TResTiedotCtrl* TPalkkiPerustietoEdit::LuoListaCtrl() {
  auto* g = new TNaytaPalkitTiedotCtrl(Owner());
  g->SetPerusTyyppi(PpTyyppiSijoitus);
  g->OnSelkarHaku = [this](TObject*) { PaivitaHakuLabel(); };
  g->SetValintaCtrl(true);
  g->SetExtendedSelect(false);
  g->SetCheckEnabled(false);
  return g;
}

TNaytaPalkitTiedotCtrl* TPalkkiPerustietoEdit::Grid() const {
  return static_cast<TNaytaPalkitTiedotCtrl*>(ListaCtrl());
}

void TPalkkiPerustietoEdit::CreateSarakkeet(const QString& Nakyvat) {
  TCustomPerusTietoEdit::CreateSarakkeet(Nakyvat);
  // A grid that already has columns is left alone, so a repeated call adds neither a second set of
  // columns nor a second filter panel.
  if (!Grid() || Grid()->SarakeCount() > 0) return;
  Grid()->CreateNaytaSarakkeet();
  if (ShowFilter()) CreateFilterPanel();
}

void TPalkkiPerustietoEdit::SetJakso(TJakso* Value) {
  FJakso = Value;
  if (ListaCtrl()) ListaCtrl()->SetSelectedJJarj(Value ? Value->JaksoJarj() : nullptr);
}

void TPalkkiPerustietoEdit::SetCheckEnabled(bool Value) {
  FCheckEnabled = Value;
  if (Grid()) Grid()->SetCheckEnabled(Value);
  if (!FCheckSarake) return;
  // The width changes only when it crosses zero: a column the user has dragged to 40 keeps that
  // width when checks are enabled again, while one hidden at 0 gets 21 scaled to the display.
  if (Value && FCheckSarake->Width() < 1)
    FCheckSarake->SetWidth(ScaleByDpi(21));
  else if (!Value && FCheckSarake->Width() > 0)
    FCheckSarake->SetWidth(0);
  if (ListaCtrl()) ListaCtrl()->Invalidate();
}

uint32_t TPalkkiPerustietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  uudet->Clear();
  if (!Koulu() || !FJakso || FJakso->Paivat().empty()) return 0;
  TSafeTList sijoitukset;
  // With FMyosMuutJJarj set, null goes in place of the period, and the period then limits the
  // search through its days alone.
  Koulu()->GetSijoitukset(nullptr, &sijoitukset, FJakso->Paivat(), 0, nullptr, true,
                          FMyosMuutJJarj ? nullptr : FJakso.get(), true, 0, thVakriUser);
  for (int i = 0; i < sijoitukset.Count(); ++i) {
    auto* o = static_cast<TObject*>(sijoitukset.Items(i));
    // Without an OnFilter handler no row is dropped; with one, the returned count covers the kept
    // rows only.
    if (OnFilter && !OnFilter(o)) continue;
    uudet->Add(sijoitukset.Items(i));
  }
  return static_cast<uint32_t>(uudet->Count());
}

// ---- positions of a rotation chart

TKiertoTuntiKaavioPerustietoEdit::TKiertoTuntiKaavioPerustietoEdit(TComponent* AOwner)
    : TCaptionPerusTietoEdit(AOwner) {
  Alusta();
  if (!ListaCtrl()) return;
  ListaCtrl()->OnCheckChanges = [this](TObject* S) { return ListaCheckChanges(S); };
  // The base already routes the grid's click to the panel's OnClick; the
  // list click goes before it.
  TNotifyEvent vanha = ListaCtrl()->OnClick;
  // The earlier handler is held by value because this assignment replaces it; reading OnClick
  // inside the lambda instead would make the lambda call itself.
  ListaCtrl()->OnClick = [this, vanha](TObject* Sender) {
    ListaClick(Sender);
    if (vanha) vanha(Sender);
  };
}

bool TKiertoTuntiKaavioPerustietoEdit::ListaCheckChanges(TObject*) {
  return OnListCheckChanges ? OnListCheckChanges(this) : false;
}

void TKiertoTuntiKaavioPerustietoEdit::ListaClick(TObject*) {
  if (OnListClick) OnListClick(this);
}

TResTiedotCtrl* TKiertoTuntiKaavioPerustietoEdit::LuoListaCtrl() {
  auto* g = new TKiertoTuntiKaavioCtrl(Owner());
  g->SetPerusTyyppi(PpTyyppiPositio);
  g->OnEdit = [this](TCustomRyhCtrl* Sender, TObject* Olio, TRyhSarake* Sarake, const QString& Data,
                     const QString& OrigData) {
    // The qualified name switches off virtual dispatch, so an override of TallennaSolu in a
    // derived class is not reached from this grid.
    return TCustomPerusTietoEdit::TallennaSolu(Sender, Olio, Sarake, Data, OrigData);
  };
  return g;
}

TKiertoTuntiKaavioCtrl* TKiertoTuntiKaavioPerustietoEdit::Grid() const {
  return static_cast<TKiertoTuntiKaavioCtrl*>(ListaCtrl());
}

TKiertoTuntiKaavio* TKiertoTuntiKaavioPerustietoEdit::Kaavio() const {
  if (!Koulu() || FKaavioIdx == 0) return nullptr;
  // The cast gives null when the index belongs to an object of another type, so callers have one
  // null case to handle.
  return dynamic_cast<TKiertoTuntiKaavio*>(Koulu()->FindOlio(FKaavioIdx, PpTyyppiKaavio));
}

void TKiertoTuntiKaavioPerustietoEdit::SetKaavio(TKiertoTuntiKaavio* Value) {
  const uint32_t idx = Value ? Value->Idx() : 0;
  // Charts are compared by index, not by address: a new object with index 5 leaves the rows as
  // they are while 5 is shown.
  if (idx == FKaavioIdx) return;
  FKaavioIdx = idx;
  Paivita();
}

uint32_t TKiertoTuntiKaavioPerustietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  uudet->Clear();
  if (TKiertoTuntiKaavio* k = Kaavio())
    for (int i = 0; i < k->Positiot()->Count(); ++i) uudet->Add(k->Positiot()->Items(i));
  return static_cast<uint32_t>(uudet->Count());
}

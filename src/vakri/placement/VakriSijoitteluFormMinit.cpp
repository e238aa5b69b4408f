// The placement window's links to the mini-timetables strip of its school
// and to the timetables of other schools that share its resources.
#include <algorithm>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/placement/VakriMinitForm.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"

void TSijForm::LuoMiniLinkit() {
  // The button sits at the right end of the lower tabs' row.
  AvaaMini = new TSpeedButton(this);
  AvaaMini->SetName(QStringLiteral("AvaaMini"));
  AvaaMini->SetParent(SijTabi);
  AvaaMini->SetFlat(true);
  // Placed by hand from the right and bottom edges: in a client area of 800 by 30 at a scale of 1,
  // the left edge is 800 - 41 - 2 = 757 and the top 30 - 20 - 1 = 9. The anchors set next keep
  // these distances when the tabs are resized.
  AvaaMini->SetBounds(SijTabi->ClientWidth() - ScaleByDpi(41) - ScaleByDpi(2),
                      SijTabi->ClientHeight() - ScaleByDpi(20) - ScaleByDpi(1), ScaleByDpi(41), ScaleByDpi(20));
  AvaaMini->SetAnchors(TAnchors{akRight, akBottom});
  {
    TBitmap b;
    b.LoadFromResourceName(QStringLiteral("PIENOISTYOJARJ"));
    AvaaMini->SetGlyph(b);
  }
  AvaaMini->SetHint(LocText(3161, QStringLiteral("Avaa pienoistyöjärjestykset")));
  AvaaMini->SetShowHint(true);
  AvaaMini->OnClick = [this](TObject* S) { AvaaMiniClick(S); };
  OnActivate = [this](TObject* S) { FormActivate(S); };
}

// ---- the mini-timetables strip

bool TSijForm::IsMiniRuutuOpen() const { return !FindMiniIkkunat(FKoulu).empty(); }

// The menu command and the button are switched together, so that neither offers a strip the other
// refuses.
void TSijForm::ChangeMiniRuutuState(bool State) {
  // Without a period there is nothing for the strip to show.
  if (!FSijoittelu || !FSijoittelu->Jakso()) State = false;
  if (UusiMenu()) UusiMenu()->PienoisJarjEnabled(State);
  if (AvaaMini) AvaaMini->SetEnabled(State);
}

void TSijForm::AvaaMiniClick(TObject* Sender) {
  (void)Sender;
  // A school has one strip at a time; while it is open the button does nothing.
  if (IsMiniRuutuOpen() || !FKoulu) return;
  auto* mini = static_cast<TMiniForm*>(Application->CreateForm([](TComponent* o) { return new TMiniForm(o); }));
  mini->SetTag(VakriIkkunaTag);
  const TRect alue = Screen->MonitorFromWindow(this).WorkareaRect;
  const int korkeus = ScaleByDpi(270);
  mini->SetKoulu(FKoulu);
  mini->SetGrid(FGrid);
  // The period comes from the period selector when there is one, otherwise from the window's own
  // selection. School, grid and period are all given before Init is called.
  mini->VaihdaJakso(FJaksoVal ? FJaksoVal->Jakso() : SelectedJakso());
  if (FSijoittelu) {
    mini->SetNaytaTuntikaavio(FSijoittelu->NaytaTuntikaavio());
    mini->SetPiilotaMuutKoulut(FSijoittelu->PiilotaMuutKoulut);
  }
  mini->Init();
  // The strip's height is the whole window's, title bar and menu included.
  mini->SetFrameBounds(alue.Left, alue.Bottom - korkeus, alue.Width(), korkeus);
  if (FSijoittelu) mini->SetPaalPalkki(FSijoittelu->PaallekkaisPalkki());
  mini->Show();
  KeepWindowsAboveForm(mini);
}

// Brings the school's open strips in line with this window when it becomes active: overlap bar,
// grid, period and the window they serve.
void TSijForm::FormActivate(TObject* Sender) {
  (void)Sender;
  if (!FSijoittelu) return;
  std::vector<TMiniForm*> minit = FindMiniIkkunat(FKoulu);
  for (auto it = minit.rbegin(); it != minit.rend(); ++it) {
    TMiniForm* mini = *it;
    // An unchanged bar would only refresh every small timetable again.
    if (mini->PaalPalkki() != FSijoittelu->PaallekkaisPalkki()) mini->SetPaalPalkki(FSijoittelu->PaallekkaisPalkki());
    mini->SetGrid(FGrid);
    // The period is handed over only when it differs, for the same reason as the bar above.
    if (mini->Jakso() != FSijoittelu->Jakso()) mini->VaihdaJakso(FSijoittelu->Jakso());
    mini->SetActiveForm(this);
  }
}

// The caller's variables are filled in place. Without a placement grid, PaalPalkki and
// NaytaTuntiKaavio keep the values the caller gave them.
void TSijForm::UusiMenuAvaaPienoisJarj(TForm*& Formi, TJakso*& Jakso, TPalkki*& PaalPalkki, bool& NaytaTuntiKaavio) {
  Formi = this;
  Jakso = FJaksoVal ? FJaksoVal->Jakso() : SelectedJakso();
  if (FSijoittelu) {
    PaalPalkki = FSijoittelu->PaallekkaisPalkki();
    NaytaTuntiKaavio = FSijoittelu->NaytaTuntikaavio();
  }
}

void TSijForm::SuljeIkkuna(TObject* Sender) {
  (void)Sender;
  Close();
}

// ---- other schools

TMenuItem* TSijForm::PopupVaihdaKoulu() const {
  return dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("PopupVaihdaKoulu")));
}

// Rebuilds the "change school" item for the chain under the mouse. Old subitems, handler and tag
// are cleared first, so an early return leaves a hidden item without a command.
void TSijForm::TeeVaihdaKouluMenu() {
  TMenuItem* item = PopupVaihdaKoulu();
  if (!item) return;
  item->Clear();
  item->OnClick = nullptr;
  item->SetTag(0);
  item->SetVisible(false);
  TPalkkiKetju* k = FSijoittelu ? FSijoittelu->MousePosSijoitus() : nullptr;
  if (!k || !k->IsToisenKoulunKetju()) return;
  // The periods of the chain's bars in the grid's period and of those of
  // other period systems overlapping it, each once, by first date; a bar
  // without a period stands for "none".
  std::vector<TJakso*> jaksot;
  std::unique_ptr<TSafeTList> palkit = k->JaksoPalkit(FSijoittelu->Jakso(), true);
  for (int i = 0; i < palkit->Count(); ++i) {
    TJakso* j = VakriOlioAs<TPalkki>(palkit.get(), i)->Jakso();
    // Also null is searched for and added once, so all bars without a period share one entry.
    if (std::find(jaksot.begin(), jaksot.end(), j) == jaksot.end()) jaksot.push_back(j);
  }
  // A missing period counts as date 0 and so comes before later dates; periods that begin on the
  // same day keep the order in which they were found.
  std::stable_sort(jaksot.begin(), jaksot.end(), [](const TJakso* A, const TJakso* B) {
    return (A ? A->JaksoAlkaa() : 0) < (B ? B->JaksoAlkaa() : 0);
  });
  if (jaksot.empty()) return;
  item->SetVisible(true);
  const auto klikki = [this](TObject* S) { PopupVaihdaKouluClick(S); };
  // With one period the item itself is the command; with several it only opens a submenu with one
  // entry per period. In both cases the tag carries the period's index to PopupVaihdaKouluClick.
  if (jaksot.size() == 1) {
    item->SetTag(static_cast<intptr_t>(OlioIdx(jaksot.front())));
    item->OnClick = klikki;
    return;
  }
  for (TJakso* j : jaksot) {
    auto* m = new TMenuItem(this);
    m->SetCaption(j ? j->Caption() : LocText(80, QStringLiteral("Jaksottamatta")));
    m->SetTag(static_cast<intptr_t>(OlioIdx(j)));
    m->OnClick = klikki;
    item->Add(m);
  }
}

void TSijForm::PopupVaihdaKouluClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  const auto T = static_cast<uint32_t>(m ? m->Tag() : 0);
  TPalkkiKetju* k = FSijoittelu ? FSijoittelu->MousePosSijoitus() : nullptr;
  // The period "none" has no timetable to move to.
  if (!k || T == 0 || !k->IsToisenKoulunKetju()) return;
  // The placed bar decides the school; the original bar is used only when the chain has no placed
  // one.
  TPalkki* sijoitettu = k->SijPalkki() ? k->SijPalkki() : k->OrigPalkki();
  TVakriKoulu* S = sijoitettu ? sijoitettu->Koulu() : nullptr;
  if (!S || S == FKoulu) return;
  // The index in the tag is looked up in the other school, not in this one. Both the period and
  // the object below may be null when nothing matches.
  auto* P = dynamic_cast<TJakso*>(S->FindOlio(T, vakrityyppi::Jakso));
  TVakriBaseClass* o = FindNaytettavaOlio(S, k->OrigPalkki());
  VakriPalvelut().VaihdaKoulu(this, S, P, o, k);
}

// Finds the other school's period by date, since its periods are objects of its own: the one that
// FindJakso gives for the first day of the period shown here.
TJakso* TSijForm::FindJaksoOlio(TVakriKoulu* EtsiKoulu) const {
  if (!EtsiKoulu) return nullptr;
  TJakso* D = FSijoittelu ? FSijoittelu->Jakso()
                          : (FKoulu ? dynamic_cast<TJakso*>(FKoulu->FindOlio(FNaytettavaJakso, vakrityyppi::Jakso))
                                    : nullptr);
  if (!D) return nullptr;
  const int32_t alku = D->JaksoAlkaa();
  // A week period is first sought among the other school's week systems, so that a week answers to
  // a week. If none has the date, the default system below is tried.
  if (D->JaksoJarj() && D->JaksoJarj()->IsViikkoJJarj()) {
    TSafeTList* jj = EtsiKoulu->JaksoJarjestelmat();
    for (int i = 0; jj && i < jj->Count(); ++i) {
      auto* j = VakriOlioAs<TJaksoJarj>(jj, i);
      if (!j->IsViikkoJJarj()) continue;
      if (TJakso* loytyi = j->FindJakso(alku)) return loytyi;
    }
  }
  TJaksoJarj* oletus = EtsiKoulu->DefaultJaksoJarj();
  return oletus ? oletus->FindJakso(alku) : nullptr;
}

// Finds the shown object's counterpart in another school by its identifiers, tried in order; the
// first acceptable match is returned.
TVakriBaseClass* TSijForm::FindNaytettavaOlio(TVakriKoulu* EtsiKoulu, TPalkki* EtsiPalkki) const {
  if (!EtsiKoulu) return nullptr;
  TVakriBaseClass* O = FSijoittelu ? FSijoittelu->Naytettava()
                                   : (FKoulu ? FKoulu->FindOlio(FNaytettavaOlio, 0) : nullptr);
  if (!O) return nullptr;
  const bool luokka = O->Tyyppi() == vakrityyppi::Luokka;
  // A weakly identified resource has no identifier and finds nothing.
  TResTunnisteet tunnisteet;
  O->FindTunnisteet(tunnisteet);
  for (const QString& t : tunnisteet) {
    TResurssi* r = EtsiKoulu->FindResurssi(t, 0);
    if (!r) continue;
    const bool oppilas = r->Tyyppi() == vakrityyppi::Oppilas;
    // When a class is shown here, a pupil found by the identifier counts only if that pupil takes
    // part in the given bar. Without a bar this test is left out.
    if (luokka && oppilas && EtsiPalkki && !EtsiPalkki->OppilasExists(r, true, thVakriUser, true)) continue;
    // For a class the pupil's main group is wanted; a pupil without one is returned as such.
    if (luokka && oppilas && r->MainRyhma()) return r->MainRyhma();
    return r;
  }
  return nullptr;
}

// The index forms of the two searches above, for callers that keep indexes and not objects.
uint32_t TSijForm::FindJakso(TVakriKoulu* Koulu) const { return OlioIdx(FindJaksoOlio(Koulu)); }

uint32_t TSijForm::FindNaytettava(TVakriKoulu* Koulu, TPalkki* Palkki) const {
  return OlioIdx(FindNaytettavaOlio(Koulu, Palkki));
}

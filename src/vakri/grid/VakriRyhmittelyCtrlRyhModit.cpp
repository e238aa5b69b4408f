// The grouping modes of the grouping grid: detaching classes and groups,
// splitting students into groups and changing choices, with the side
// panel's choice list, its per-tab choices and the lock of groups.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/ComCtrls.h"
#include "platform/Fonts.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlLego.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/model/VakriBase.h"

namespace {

// These methods run the grid's split, detach and choice modes. Each command reads the selected
// chain, then either asks a yes/no question or opens the help panel, fills its choice grid and
// hooks the action button to an event. In the student modes, clicks on chain rows add or remove
// that row's students in the choice grid, and PaivitaValintalista then brings the stored choice of
// the current tab up to date. The panel is reached through ApuLista, and the click handlers take
// it from the leader grid, so a click in a led grid works on the same choice. NaytaApuPaneeli has
// to run before the panel's controls are filled.
TPalkkiKetju* ModKetju(TObject* Olio) { return dynamic_cast<TPalkkiKetju*>(Olio); }

bool ModKysyKylla(const QString& Teksti, const QString& Otsikko) {
  return MessageBox(Teksti, Otsikko, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The pattern's "%s" marks filled in order.
QString ModTayta(QString Kuvio, const QString& A, const QString& B) {
  // Each pass replaces the first mark still left, so A goes in before B: "Irrotetaanko luokat %s
  // ja %s?" with 7A and 7B becomes "Irrotetaanko luokat 7A ja 7B?". A pattern with fewer marks is
  // not an error; the values left over are dropped.
  for (const QString* arvo : {&A, &B}) {
    const qsizetype i = Kuvio.indexOf(QStringLiteral("%s"));
    if (i >= 0) Kuvio.replace(i, 2, *arvo);
  }
  return Kuvio;
}

// Without a tab control the whole choice counts as tab 0. With one, the index is passed on
// unchecked, so callers that use it to pick a piece test its range first.
int ModTabIndeksi(const TRyhApuLista& A) { return A.KurCtrl ? A.KurCtrl->TabIndex() : 0; }

// Adds the objects of Lista to the choice grid's selection (Pois: removes).
void ModMuutaValintaa(TCustomRyhCtrl* V, TSafeTList* Lista, bool Pois) {
  // The new selection is built in a copy and set once. Objects that are not rows of V are skipped:
  // with rows A, B, C and A selected, adding the list A, B, D gives A, B, and removing that same
  // list gives an empty selection. A null Lista keeps the selection as it was.
  TSafeTList uusi;
  for (int i = 0; i < V->ValitutOliot()->Count(); ++i) uusi.Add(V->ValitutOliot()->Items(i));
  for (int i = 0; Lista && i < Lista->Count(); ++i) {
    void* o = Lista->Items(i);
    if (V->Oliot()->IndexOf(o) < 0) continue;
    if (Pois)
      uusi.Remove(o);
    else if (uusi.IndexOf(o) < 0)
      uusi.Add(o);
  }
  V->SetValitutOliot(&uusi);
}

}  // namespace

// The tab index doubles as the index of the chain's piece, so tab 1 means Pala(1). The result is
// nullptr without a tab control, a chosen tab or a selected chain, and also when the chain has
// fewer pieces than the index asks for.
TPalkki* TRyhCtrl::AktiivinenTabPalkki() {
  TRyhCtrl* l = LeaderCtrl();
  TRyhApuLista& a = l->ApuLista();
  TPalkkiKetju* k = ModKetju(l->SelectedOlio());
  if (!a.KurCtrl || a.KurCtrl->TabIndex() < 0 || !k) return nullptr;
  const int i = a.KurCtrl->TabIndex();
  return i < k->PalkkiPalat()->Count() ? k->Pala(i) : nullptr;
}

bool TRyhCtrl::CheckIfLukittu(int Index) {
  TRyhApuLista& a = ApuLista();
  // Index -2 means the current tab and is the only value that shows the warning. Any other index
  // is a silent query, and one outside the chain's pieces answers false.
  const int i = Index == -2 ? ModTabIndeksi(a) : Index;
  TPalkkiKetju* k = ModKetju(a.ModPalkki);
  if (i < 0 || !k || i >= k->PalkkiPalat()->Count()) return false;
  TRyhma* g = k->Pala(i)->Ryhma();
  if (!g || !g->Lukittu()) return false;
  if (Index == -2)
    MessageBox(LocText(3278, QStringLiteral("Valintaa ei voida muuttaa, koska ryhmä on lukittu.")),
               LocText(3272, QStringLiteral("Valintojen muuttaminen")), MB_OK | MB_ICONWARNING);
  return true;
}

// A choice mode starts with no row clicked in the chain grid or in the
// grids it leads (each keeps its own last click).
void TRyhCtrl::NollaaEdKampat() {
  TRyhCtrl* l = LeaderCtrl();
  // A remembered row from an earlier mode would make the first click on that row count as the
  // second one, and so remove students instead of adding them.
  l->FEdKampa = 0;
  for (int i = 0; i < l->Slaves()->Count(); ++i)
    if (auto* r = dynamic_cast<TRyhCtrl*>(static_cast<TCustomRyhCtrl*>(l->Slaves()->Items(i)))) r->FEdKampa = 0;
}

// ---- commands

void TRyhCtrl::ErotaLuokkiaClick(TObject*) {
  TPalkkiKetju* k = ModKetju(SelectedOlio());
  if (!k || !k->OrigPalkki()) return;
  std::unique_ptr<TSafeTList> luokat = k->OrigPalkki()->LkList(false);
  const int n = luokat ? luokat->Count() : 0;
  // Exactly two classes can be detached in only one way, so a yes/no question is enough and the
  // event is fired with a null Sender. Any other count opens the panel for picking the classes.
  if (n == 2) {
    auto* a = static_cast<TVakriBaseClass*>(luokat->Items(0));
    auto* b = static_cast<TVakriBaseClass*>(luokat->Items(1));
    if (ModKysyKylla(ModTayta(LocText(3262, QStringLiteral("Irrotetaanko luokat %s ja %s?")), a->Caption(), b->Caption()),
                  LocText(3261, QStringLiteral("Luokkien irrottaminen"))) &&
        OnErotaLuokkia)
      OnErotaLuokkia(nullptr);
    return;
  }
  NaytaApuPaneeli(ryhErotaLuokkia, LocText(3287, QStringLiteral("Irrotettavat luokat")), LocText(10, QStringLiteral("Ok")),
                  LocText(3286, QStringLiteral("Yhdistä irrotetut")), nullptr);
  TRyhApuLista& a = ApuLista();
  // The handler is tested at the click, not here, so the window may set or clear OnErotaLuokkia
  // while the panel is open.
  if (a.Toiminto) a.Toiminto->OnClick = [this](TObject* S) { if (OnErotaLuokkia) OnErotaLuokkia(S); };
  if (a.ValCtrl)
    for (int i = 0; i < n; ++i) a.ValCtrl->AddOlio(static_cast<TObject*>(luokat->Items(i)));
}

void TRyhCtrl::ErotaRyhmiaClick(TObject*) {
  TPalkkiKetju* k = ModKetju(SelectedOlio());
  TPalkki* p = JaksoPalkki(k);
  if (!p) return;
  // With two pieces a question naming both groups replaces the panel. A chain with a single bar
  // has no KetjuNext, so toka is null and nothing happens.
  if (k->PalkkiPalat()->Count() < 3) {
    TPalkki* eka = k->OrigPalkki() ? k->OrigPalkki()->FirstPalkki() : nullptr;
    TPalkki* toka = eka ? eka->KetjuNext : nullptr;
    if (!eka || !toka) return;
    if (ModKysyKylla(ModTayta(LocText(3282, QStringLiteral("Irrotetaanko ryhmät %s ja %s?")), eka->SingleCaption(),
                              toka->SingleCaption()),
                  LocText(3281, QStringLiteral("Ryhmien irrottaminen"))) &&
        OnErotaRyhmia)
      OnErotaRyhmia(nullptr);
    return;
  }
  NaytaApuPaneeli(ryhErotaRyhmia, LocText(3283, QStringLiteral("Irrotettavat ryhmät")), LocText(10, QStringLiteral("Ok")),
                  LocText(3286, QStringLiteral("Yhdistä irrotetut")), nullptr);
  TRyhApuLista& a = ApuLista();
  if (a.Toiminto) a.Toiminto->OnClick = [this](TObject* S) { if (OnErotaRyhmia) OnErotaRyhmia(S); };
  // The choice grid lists the bars themselves, starting from the period's bar and following
  // KetjuNext, so the chosen objects are TPalkki and not groups.
  if (a.ValCtrl)
    for (TPalkki* q = p; q; q = q->KetjuNext) a.ValCtrl->AddOlio(q);
}

void TRyhCtrl::JaaKahteenClick(TObject*) {
  TPalkkiKetju* k = ModKetju(SelectedOlio());
  if (!k) return;
  // The bar is handed to the panel only when a single chain is selected; with several selected the
  // panel gets nullptr.
  TPalkki* ali = ValitutOliot()->Count() == 1 ? k->OrigPalkki() : nullptr;
  NaytaApuPaneeli(ryhJaaKahteen, LocText(3285, QStringLiteral("Irrotettavat opiskelijat")),
                  LocText(10, QStringLiteral("Ok")), LocText(3284, QStringLiteral("Nimeä ryhmät")), ali);
  TRyhApuLista& a = ApuLista();
  if (a.Optio) {
    a.Optio->SetChecked(false);
    a.Optio->OnClick = [this](TObject* S) { ApuOptioClick(S); };
  }
  // Both name fields are emptied as well as hidden, so that text typed in an earlier use of the
  // panel cannot carry over.
  for (TEdit* e : {a.Edit1, a.Edit2})
    if (e) {
      e->SetText(QString());
      e->SetVisible(false);
    }
  NollaaEdKampat();
  if (a.Toiminto) a.Toiminto->OnClick = [this](TObject* S) { if (OnJaaKahteenRyhmaan) OnJaaKahteenRyhmaan(S); };
  TCustomRyhCtrl* v = a.ValCtrl;
  if (!v) return;
  v->SetSummaRiviMode(srmValintaLkm);
  v->OnSelect = [this](TObject* S) { ValintaMuuttui(S); };
  TPalkki* eka = k->OrigPalkki() ? k->OrigPalkki()->FirstPalkki() : nullptr;
  // Counted as read: the bar's own attendees when it has them.
  for (TPalkki* p = eka; p; p = p->KetjuNext)
    for (int i = 0; i < p->OppCount(false, true); ++i)
      if (TOppilas* o = p->GetOppilas(i); o && v->Oliot()->IndexOf(o) < 0) v->AddOlio(o);
  if (a.Optio) {
    // When the first bar counts no attendees of its own but its group has named groups, naming is
    // forced: the box is ticked, ApuOptioClick is run for it, and the box is then disabled and
    // shown in bold. Otherwise the user is free to tick it.
    const bool nimetyt = eka && eka->OppCount(false, false) == 0 && eka->Ryhma() &&
                         eka->Ryhma()->NimetytRyhmat()->Count() > 0;
    if (nimetyt) {
      a.Optio->SetChecked(true);
      ApuOptioClick(a.Optio);
    }
    a.Optio->SetEnabled(!nimetyt);
    a.Optio->Font()->SetStyle(nimetyt ? TFontStyles{fsBold} : TFontStyles{});
  }
}

void TRyhCtrl::JaaUseaanClick(TObject*) {
  TPalkkiKetju* k = ModKetju(SelectedOlio());
  if (!k) return;
  // This works like JaaKahteenClick, but naming is on from the start and no OnSelect handler is
  // set. The IndexOf test below keeps a student who attends several bars of the chain down to one
  // row.
  TPalkki* ali = ValitutOliot()->Count() == 1 ? k->OrigPalkki() : nullptr;
  NaytaApuPaneeli(ryhJaaUseaan, LocText(7653, QStringLiteral("Nimeä irrotettavien opiskelijoiden ryhmät")),
                  LocText(10, QStringLiteral("Ok")), LocText(3284, QStringLiteral("Nimeä ryhmät")), ali);
  TRyhApuLista& a = ApuLista();
  if (a.Optio) a.Optio->SetChecked(true);
  NollaaEdKampat();
  if (a.Toiminto) a.Toiminto->OnClick = [this](TObject* S) { if (OnJaaUseaanRyhmaan) OnJaaUseaanRyhmaan(S); };
  TCustomRyhCtrl* v = a.ValCtrl;
  if (!v) return;
  TPalkki* eka = k->OrigPalkki() ? k->OrigPalkki()->FirstPalkki() : nullptr;
  for (TPalkki* p = eka; p; p = p->KetjuNext)
    for (int i = 0; i < p->OppCount(false, true); ++i)
      if (TOppilas* o = p->GetOppilas(i); o && v->Oliot()->IndexOf(o) < 0) v->AddOlio(o);
}

void TRyhCtrl::MuutaValintojaClick(TObject*) {
  TPalkkiKetju* k = ModKetju(SelectedOlio());
  if (!k) return;
  TRyhApuLista& a = ApuLista();
  // CheckIfLukittu and MuutaValTabChange read the chain from ModPalkki, not from the selection, so
  // it has to be set before either of them can work.
  a.ModPalkki = k;
  TSafeTList* valinta = ValitutOliot();
  // The search covers the bars of each group in all selected chains and stops at the first bar
  // with a student list of its own. One such lesson is enough to ask, since changing the choices
  // discards those lists.
  bool kysy = false;
  for (int i = 0; i < valinta->Count() && !kysy; ++i) {
    TPalkkiKetju* kk = ModKetju(static_cast<TObject*>(valinta->Items(i)));
    for (int j = 0; kk && j < kk->PalkkiPalat()->Count() && !kysy; ++j) {
      TRyhma* g = kk->Pala(j)->Ryhma();
      for (int n = 0; g && g->Palkit() && n < g->Palkit()->Count() && !kysy; ++n) {
        TPalkki* p = VakriOlioAs<TPalkki>(g->Palkit(), n);
        kysy = p && p->OppResurssit() && p->OppResurssit()->Count() > 0;
      }
    }
  }
  // The line break marks are replaced after LocText, so a translated text that carries them is
  // handled in the same way as the default.
  if (kysy && MessageBox(LocText(10188, QStringLiteral("Valittujen ryhmien opiskelijalista eroaa jonkin oppitunnin "
                                                        "osalta.#13#10Jos teet ryhmien valintoihin muutoksia, "
                                                        "tuntikohtaiset muutokset poistuvat.#13#10Haluatko muuttaa "
                                                        "valintoja?"))
                             .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
                         LocText(9271, QStringLiteral("Varmistus")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  NaytaApuPaneeli(ryhMuutaValintoja, LocText(3280, QStringLiteral("Valintojen syöttö")), LocText(10, QStringLiteral("Ok")),
                  k->IsMuutaTyota() ? QString() : LocText(3279, QStringLiteral("Siirrä poistettu valinta kurssiin")),
                  nullptr);
  if (a.Optio) {
    a.Optio->SetChecked(!k->IsMuutaTyota());
    // JaaKahteenClick may have left ApuOptioClick on this shared box. It is detached because here
    // the tick only tells whether a removed choice moves to the course.
    a.Optio->OnClick = nullptr;
  }
  for (TEdit* e : {a.Edit1, a.Edit2})
    if (e) {
      e->SetVisible(false);
      e->SetText(QString());
    }
  if (a.KurCtrl) a.KurCtrl->OnChange = [this](TObject* S) { MuutaValTabChange(S); };
  if (a.Toiminto) a.Toiminto->OnClick = [this](TObject* S) { if (OnMuutaValintoja) OnMuutaValintoja(S); };
  NollaaEdKampat();
  TCustomRyhCtrl* v = a.ValCtrl;
  if (!v) return;
  v->SetSummaRiviMode(srmRiviLkm);
  v->OnSelect = [this](TObject* S) { ValintaMuuttui(S); };
  v->SetActivePalkkiIdx(k->OrigPalkki() ? static_cast<int>(k->OrigPalkki()->Idx()) : 0);
  if (a.KurCtrl) a.KurCtrl->Tabs()->Clear();
  // One stored list and one tab are added per piece, in the same order, because the tab index is
  // later used for both. A piece without a group still gets an empty list, which keeps the two in
  // step. Tab captions join the groups at the same position: chains with groups A1, A2 and B1 give
  // the tabs "A1, B1" and "A2".
  for (int i = 0; i < k->PalkkiPalat()->Count(); ++i) {
    TRyhma* g = k->Pala(i)->Ryhma();
    if (TRawStringList* listat = v->ValintaListat()) listat->Add(g ? g->OppBuf() : QByteArray());
    QStringList nimet;
    for (int j = 0; j < valinta->Count(); ++j) {
      TPalkkiKetju* kk = ModKetju(static_cast<TObject*>(valinta->Items(j)));
      if (kk && i < kk->PalkkiPalat()->Count() && kk->Pala(i)->Ryhma()) nimet << kk->Pala(i)->Ryhma()->Caption();
    }
    if (a.KurCtrl) a.KurCtrl->Tabs()->Add(nimet.join(QStringLiteral(", ")));
  }
  if (a.KurCtrl) a.KurCtrl->SetTabIndex(0);
  // The direct call fills the choice grid for the first tab, and does so even when there is no tab
  // control.
  MuutaValTabChange(a.KurCtrl);
}

void TRyhCtrl::MuutaValTabChange(TObject*) {
  TRyhApuLista& a = ApuLista();
  TPalkkiKetju* k = ModKetju(a.ModPalkki);
  TCustomRyhCtrl* v = a.ValCtrl;
  const int tab = ModTabIndeksi(a);
  if (!k || !v || tab < 0 || tab >= k->PalkkiPalat()->Count()) return;
  TRyhma* g = k->Pala(tab)->Ryhma();
  v->SetSelectedAliOlio(g);
  SetSelectedAliOlio(g);
  // Students of the classes shown as lego columns first, in slot order.
  std::vector<TObject*> rivit;
  auto lisaa = [&rivit](TObject* O) {
    if (O && std::find(rivit.begin(), rivit.end(), O) == rivit.end()) rivit.push_back(O);
  };
  TCustomRyhCtrl* johtaja = TCustomRyhCtrl::LeaderCtrl();
  std::vector<TCustomRyhCtrl*> ruudukot{johtaja};
  for (int i = 0; i < johtaja->Slaves()->Count(); ++i)
    ruudukot.push_back(static_cast<TCustomRyhCtrl*>(johtaja->Slaves()->Items(i)));
  for (TCustomRyhCtrl* r : ruudukot)
    for (int i = 0; i < r->SarakeCount(); ++i) {
      auto* l = dynamic_cast<TLegoSarake*>(r->Sarake(i));
      // Led grids are searched too, since the lego columns may be in any of them. Columns without
      // a class and classes of another school are passed over.
      if (!l || !l->Luokka() || l->Luokka()->Koulu() != FKoulu) continue;
      for (int j = 0; j < l->Luokka()->OppResurssit()->Count(); ++j)
        lisaa(static_cast<TObject*>(l->Luokka()->OppResurssit()->Items(j)));
    }
  if (g)
    if (TSafeTList* opp = g->GetOppilaat()) {
      for (int i = 0; i < opp->Count(); ++i) lisaa(static_cast<TObject*>(opp->Items(i)));
      // The list belongs to the caller and is deleted here; the students in it do not.
      delete opp;
    }
  v->Clear(static_cast<int>(rivit.size()), false);
  for (size_t i = 0; i < rivit.size(); ++i) v->AddOlio(rivit[i], static_cast<int>(i));
  // The rows must be in place before the stored choice is restored, because only students found
  // among them are selected. The list is owned here through unique_ptr.
  std::unique_ptr<TSafeTList> tallessa(v->ValintaOlioLista(tab));
  TSafeTList valitut;
  for (int i = 0; tallessa && i < tallessa->Count(); ++i)
    if (v->Oliot()->IndexOf(tallessa->Items(i)) >= 0) valitut.Add(tallessa->Items(i));
  v->SetValitutOliot(&valitut);
  v->RyhmaLukittuMode(g && g->Lukittu());
  v->PaivitaValintalista(tab);
  PaintRivit(true);
}

void TRyhCtrl::ValintaMuuttui(TObject*) {
  TRyhApuLista& a = ApuLista();
  // The handler sits on the shared choice grid and may still be attached when another mode is
  // open, so the mode is tested before the stored choice is touched.
  if (Moodi() != ryhJaaKahteen && Moodi() != ryhMuutaValintoja) return;
  if (a.ValCtrl) a.ValCtrl->PaivitaValintalista(ModTabIndeksi(a));
  TCustomRyhCtrl::LeaderCtrl()->PaintRivit(true);
}

// ---- clicks in a mode

void TRyhCtrl::SarakeClick(TRyhSarake*, TObject* Olio, int, int) {
  const TRyhMoodi m = Moodi();
  if (m != ryhJaaKahteen && m != ryhJaaUseaan && m != ryhMuutaValintoja) return;
  TRyhCtrl* l = LeaderCtrl();
  TPalkkiKetju* k = ModKetju(Olio);
  // A click on the chain being edited is meant for single students, so it only allows lego clicks.
  // A click on any other chain handles all of its students together. The lock test comes last, so
  // its warning is not shown for clicks on the edited row.
  const bool valittuRivi = k && k == l->SelectedOlio();
  SetSalliLegoClick(valittuRivi);
  if (!k || valittuRivi || l->CheckIfLukittu(-2)) return;
  TRyhApuLista& a = l->ApuLista();
  TCustomRyhCtrl* v = a.ValCtrl;
  if (!v || !k->OrigPalkki()) return;
  const uint32_t idx = k->OrigPalkki()->Idx();
  std::unique_ptr<TSafeTList> opp = k->OrigPalkki()->PalkinOppResurssit(false, nullptr);
  // Clicks on one row alternate. With idx 41 the first click stores 41 and adds the students, the
  // second resets to 0 and removes them, and the third adds them again. An idx of 0 is never taken
  // as a repeat, as 0 stands for no row clicked.
  if (idx != 0 && idx == FEdKampa) {
    FEdKampa = 0;
    ModMuutaValintaa(v, opp.get(), true);
  } else {
    FEdKampa = idx;
    ModMuutaValintaa(v, opp.get(), false);
  }
  v->PaivitaValintalista(ModTabIndeksi(a));
  l->PaintRivit(true);
}

// The right release after a right press on the rows. In a choice mode the
// press has dropped the row's students and no menu follows (its commands
// would start another operation over the open one); otherwise a column
// with a menu of its own opens that one, else the grid's menu opens (the
// window may have given the grid one, as to the lego grid).
bool TRyhCtrl::DoContextPopup(TPoint MousePos) {
  // A popup asked for from the keyboard arrives as (-1, -1) and goes to the base, as does any
  // point outside the row area. MousePos is in screen coordinates, so it is converted for the test
  // but given to Popup as it is.
  const bool rivit = !(MousePos.X == -1 && MousePos.Y == -1) && PiirtoRect().Contains(ScreenToClient(MousePos));
  if (!rivit) return TCustomRyhCtrl::DoContextPopup(MousePos);
  const TRyhMoodi m = Moodi();
  if (m == ryhJaaKahteen || m == ryhJaaUseaan || m == ryhMuutaValintoja) return true;
  auto* s = dynamic_cast<TRyhSarake*>(KorostettuSarake());
  TPopupMenu* menu = s ? s->Menu() : nullptr;
  if (!menu || menu == PopupMenu()) return TCustomRyhCtrl::DoContextPopup(MousePos);
  // The component is set before the menu opens, so its handlers can tell which grid it was opened
  // for.
  menu->SetPopupComponent(this);
  menu->Popup(MousePos.X, MousePos.Y);
  return true;
}

void TRyhCtrl::SarakeRightClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) {
  const TRyhMoodi m = Moodi();
  if (m != ryhJaaKahteen && m != ryhJaaUseaan && m != ryhMuutaValintoja) {
    TCustomRyhCtrl::SarakeRightClick(Sarake, Olio, X, Y);
    return;
  }
  TPalkkiKetju* k = ModKetju(Olio);
  TRyhCtrl* l = LeaderCtrl();
  // Unlike the left click, this also acts on the edited chain's own row, and it never adds:
  // repeated right clicks leave the students removed.
  if (!k || l->CheckIfLukittu(-2)) return;
  TCustomRyhCtrl* v = l->ApuLista().ValCtrl;
  if (!v || !k->OrigPalkki()) return;
  std::unique_ptr<TSafeTList> opp = k->OrigPalkki()->PalkinOppResurssit(false, nullptr);
  ModMuutaValintaa(v, opp.get(), true);
  // The tab's stored choice follows at once: a tab change or the action
  // right after a right click works from what is shown.
  v->PaivitaValintalista(ModTabIndeksi(l->ApuLista()));
  l->PaintRivit(true);
}

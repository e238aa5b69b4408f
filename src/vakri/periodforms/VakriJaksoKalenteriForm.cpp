/*
 * Builds a stay-on-top window that draws one mini timetable per chosen period and keeps three
 * things in step: the timetable control, a check list in a side panel, and FJaksot, the list of
 * periods now drawn. A new period or system enters through SetJakso or SetJaksoJarj, is filtered
 * by NaytettavatJaksot and reaches the timetables through PaivitaJaksot. Clicks leave through
 * callbacks that the owner sets. Around a data change EnnenMuutoksia stores object indices and
 * MuutostenJalkeen turns them back into objects, so the two have to run as a pair.
 */
#include "vakri/periodforms/VakriJaksoKalenteriForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/LargeFonts.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/Timers.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaJaksot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/placement/VakriSijoitteluCtrlKalenteri.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPiirto.h"

namespace {

// Type codes given to FindOlio and FindOliot when stored indices are turned back into a period
// system or a period.
constexpr int JkTyyppiJaksoJarj = 60;
constexpr int JkTyyppiJakso = 61;
// Sizing settles this long before the mini timetables rebuild.
constexpr unsigned JkResizeViive = 150;

// Compares the stored items themselves, in order, so the same periods in another order count as
// different. A null list on either side also counts as different, even when both are null.
bool JkSamat(const TSafeTList* A, const TSafeTList* B) {
  if (!A || !B || A->Count() != B->Count()) return false;
  for (int i = 0; i < A->Count(); ++i)
    if (A->Items(i) != B->Items(i)) return false;
  return true;
}

// Replaces the target's contents; a null source just leaves the target empty.
void JkKopioi(TSafeTList* Kohde, const TSafeTList* Lahde) {
  Kohde->Clear();
  for (int i = 0; Lahde && i < Lahde->Count(); ++i) Kohde->Add(Lahde->Items(i));
}

// The item gets its name here but no caption: AsetaOtsikot fills the captions in, and does so
// again at each showing. A zero shortcut means none.
TMenuItem* JkItem(TComponent* Owner, TMenuItem* Isanta, const QString& Nimi, TNotifyEvent OnClick,
                  TShortCut Pikanappain = 0) {
  auto* m = new TMenuItem(Owner);
  m->SetName(Nimi);
  if (OnClick) m->OnClick = std::move(OnClick);
  if (Pikanappain) m->SetShortCut(Pikanappain);
  Isanta->Add(m);
  return m;
}

void JkErotin(TComponent* Owner, TMenuItem* Isanta) {
  auto* m = new TMenuItem(Owner);
  m->SetCaption(QStringLiteral("-"));
  Isanta->Add(m);
}

}  // namespace

TJaksoKalententeriForm::TJaksoKalententeriForm(TComponent* AOwner)
    : TJaksoKalenteriNakyma(AOwner), FJaksot(std::make_unique<TSafeTList>()) {
  SetTag(7);
  SetName(QStringLiteral("JaksoKalententeriForm"));
  SetCaption(QStringLiteral("Kalenterinäkymä"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBorderStyle(bsSizeToolWin);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetFormStyle(fsStayOnTop);
  SetClientSize(ScaleByDpi(700), ScaleByDpi(480));

  ValintaPanel = new TPanel(this);
  ValintaPanel->SetName(QStringLiteral("ValintaPanel"));
  ValintaPanel->SetParent(this);
  ValintaPanel->SetAlign(alLeft);
  ValintaPanel->SetWidth(ScaleByDpi(140));
  ValintaPanel->SetBevelOuter(bvNone);
  ValintaPanel->SetShowCaption(false);
  // The panel and its splitter start hidden and appear through MenuValitseClick. The check list
  // inside works all the same, because its rows and checks also serve as state for the view.
  ValintaPanel->SetVisible(false);

  Splitter = new TSplitter(this);
  Splitter->SetName(QStringLiteral("Splitter"));
  Splitter->SetParent(this);
  Splitter->SetAlign(alLeft);
  Splitter->SetWidth(ScaleByDpi(5));
  Splitter->SetBeveled(true);
  Splitter->SetVisible(false);
  Splitter->OnMoved = [this](TObject*) { PaivitaRuutu(); };

  ToimintoPanel = new TPanel(this);
  ToimintoPanel->SetName(QStringLiteral("ToimintoPanel"));
  ToimintoPanel->SetParent(this);
  ToimintoPanel->SetAlign(alClient);
  ToimintoPanel->SetBevelOuter(bvNone);
  ToimintoPanel->SetShowCaption(false);

  MainMenu = new TMainMenu(this);
  TMenuItem* juuri = MainMenu->Items();
  MenuToiminnot = JkItem(this, juuri, QStringLiteral("MenuToiminnot"), nullptr);
  MenuSulje = JkItem(this, MenuToiminnot, QStringLiteral("MenuSulje"), [this](TObject*) { Close(); });
  MenuNayta = JkItem(this, juuri, QStringLiteral("MenuNayta"), [this](TObject* S) { MenuNaytaClick(S); });
  MenuValitse = JkItem(this, MenuNayta, QStringLiteral("MenuValitse"), [this](TObject* S) { MenuValitseClick(S); },
                       ::ShortCut('J', {ssCtrl}));
  MenuValitse->SetAutoCheck(true);
  JkErotin(this, MenuNayta);
  MenuKoeViikot = JkItem(this, MenuNayta, QStringLiteral("MenuKoeViikot"),
                         [this](TObject* S) { MenuKoeViikotClick(S); });
  MenuKoeViikot->SetAutoCheck(true);
  JkErotin(this, MenuNayta);
  MenuPrevNext = JkItem(this, MenuNayta, QStringLiteral("MenuPrevNext"), nullptr);
  // The item's Tag carries the number of neighbours on each side, which MenuPrevNextClick reads
  // back; 0 stands for all periods. Group index 1 ties these to the "other number" item below, so
  // checking one clears the rest.
  auto radio = [this](const char* Nimi, int Tag) {
    TMenuItem* m = JkItem(this, MenuPrevNext, QString::fromLatin1(Nimi), [this](TObject* S) { MenuPrevNextClick(S); });
    m->SetTag(Tag);
    m->SetRadioItem(true);
    m->SetGroupIndex(1);
    return m;
  };
  MenuPois = radio("MenuPois", 0);
  MenuPrevNext2 = radio("MenuPrevNext2", 2);
  MenuPrevNext5 = radio("MenuPrevNext5", 5);
  MenuPrevNext10 = radio("MenuPrevNext10", 10);
  MenuPois->SetChecked(true);
  JkErotin(this, MenuPrevNext);
  MenuPrevNextMuu = JkItem(this, MenuPrevNext, QStringLiteral("MenuPrevNextMuu"),
                           [this](TObject* S) { MenuPrevNextMuuClick(S); });
  MenuPrevNextMuu->SetRadioItem(true);
  MenuPrevNextMuu->SetGroupIndex(1);
  MenuEtsi = JkItem(this, juuri, QStringLiteral("MenuEtsi"), [this](TObject* S) { MenuEtsiClick(S); });
  AloitaEtsi = JkItem(this, MenuEtsi, QStringLiteral("AloitaEtsi"), [this](TObject* S) { AloitaEtsiClick(S); },
                      ::ShortCut('F', {ssCtrl}));
  Etsiseuraava = JkItem(this, MenuEtsi, QStringLiteral("Etsiseuraava"),
                        [this](TObject* S) { EtsiseuraavaClick(S); }, ::ShortCut('N', {ssCtrl}));
  JkErotin(this, MenuEtsi);
  EtsiPvm = JkItem(this, MenuEtsi, QStringLiteral("EtsiPvm"), [this](TObject* S) { EtsiPvmClick(S); },
                   ::ShortCut('D', {ssCtrl}));
  SetMenu(MainMenu);
  AsetaOtsikot();

  // Created without an owner, as is FLista below, so the destructor has to delete both.
  FMini = new TMiniKalenteriSijCtrl(nullptr);
  FMini->SetParent(ToimintoPanel);
  FMini->SetAlign(alClient);
  FMini->SetNaytaSijMahdollisuudet(false);
  FMini->NaytaTayttoaste = false;
  FMini->NaytaLyhytNimiFormat = true;
  FMini->NaytaVainOma = true;
  // A click may land where there is no timetable, or on one without a period; neither is reported.
  // The view does not change its own period here, it just tells the owner.
  FMini->OnClick = [this](TObject*) {
    TSijLukkariData* l = FMini->MouseDownLukkari();
    if (l && l->Jakso() && OnJaksoClick) OnJaksoClick(l->Jakso());
  };
  FMini->OnDblClick = [this](TObject*) {
    TSijLukkariData* l = FMini->MouseDownLukkari();
    if (l && l->Jakso() && OnJaksoDblClick) OnJaksoDblClick(l->Jakso());
  };
  FMini->OnKeyDownEvent = [this](TObject*) {
    if (FMini->SelectedJakso() && OnJaksoClick) OnJaksoClick(FMini->SelectedJakso());
  };

  FLista = new TNaytaJaksoTiedotCtrl(nullptr);
  FLista->SetParent(ValintaPanel);
  FLista->SetAlign(alClient);
  FLista->SetCheckEnabled(true);
  FLista->CreateNaytaSarakkeet();
  if (THeaderControl* h = FLista->Header()) h->SetImages(CreateSortImageList(FLista));
  FLista->SetOverrideOikeudet(true);
  // The checked periods become the drawn ones. PaivitaJaksot returns early when the set is
  // unchanged.
  FLista->OnCheckClick = [this](TObject*) {
    PaivitaJaksot(FLista->CheckLista());
    FMini->Etsi();
  };

  // The registration is keyed by this window and is given back in the destructor with the same
  // key.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { EnnenMuutoksia(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { MuutostenJalkeen(S); };
  }

  FResizeAjastin = new TTimer(this);
  FResizeAjastin->SetEnabled(false);
  FResizeAjastin->SetInterval(JkResizeViive);
  FResizeAjastin->OnTimer = [this](TObject* S) { ResizeValmis(S); };
}

// The members are cleared before the controls are deleted, so that a Resize or PaivitaRuutu call
// during the deletion meets null and does nothing with them.
TJaksoKalententeriForm::~TJaksoKalententeriForm() {
  TMiniKalenteriSijCtrl* m = FMini;
  TNaytaJaksoTiedotCtrl* l = FLista;
  FMini = nullptr;
  FLista = nullptr;
  delete m;
  delete l;
  if (FUpdateOlio)
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
}

TJaksoKalenteriNakyma* LuoJaksoKalenteriNakyma(TComponent* Owner) { return new TJaksoKalententeriForm(Owner); }

void TJaksoKalententeriForm::AsetaOtsikot() {
  MenuToiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  MenuSulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  MenuNayta->SetCaption(LocText(18, QStringLiteral("Näytä")));
  MenuValitse->SetCaption(LocText(6489, QStringLiteral("Jaksovalinta")));
  MenuKoeViikot->SetCaption(QStringLiteral("Koeviikot"));
  MenuPrevNext->SetCaption(LocText(8208, QStringLiteral("Aiempia ja tulevia jaksoja")));
  MenuPois->SetCaption(LocText(8209, QStringLiteral("Pois päältä")));
  MenuPrevNext2->SetCaption(QStringLiteral("2"));
  MenuPrevNext5->SetCaption(QStringLiteral("5"));
  MenuPrevNext10->SetCaption(QStringLiteral("10"));
  MenuPrevNextMuu->SetCaption(LocText(8210, QStringLiteral("Muu lukumäärä")) + QStringLiteral("..."));
  MenuEtsi->SetCaption(LocText(37, QStringLiteral("Etsi")));
  AloitaEtsi->SetCaption(LocText(184, QStringLiteral("Etsi hakusanalla")) + QStringLiteral("..."));
  Etsiseuraava->SetCaption(LocText(63, QStringLiteral("Etsi seuraava")));
  EtsiPvm->SetCaption(LocText(6920, QStringLiteral("Etsi päivämäärällä")) + QStringLiteral("..."));
}

void TJaksoKalententeriForm::DoShow() {
  AsetaOtsikot();
  TJaksoKalenteriNakyma::DoShow();
  PaivitaRuutu();
  if (FMini->CanFocus()) FMini->SetFocus();
}

// The grid comes last because Grid() falls back to the default of the school that was just set.
void TJaksoKalententeriForm::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  FMini->SetKoulu(Value);
  FLista->SetKoulu(Value);
  FMini->SetGrid(Grid());
}

TSijGrid* TJaksoKalententeriForm::Grid() const {
  if (FGrid) return FGrid;
  return FKoulu ? FKoulu->DefaultGrid() : nullptr;
}

// A null value returns the view to the school's default grid, since the control is given Grid()
// and not Value.
void TJaksoKalententeriForm::SetGrid(TSijGrid* Value) {
  if (Value == FGrid) return;
  FGrid = Value;
  FMini->SetGrid(Grid());
  FMini->PaivitaRuutu(true);
}

void TJaksoKalententeriForm::SetMiniPiilotaMuutKoulut(bool Value) { FMini->PiilotaMuutKoulut = Value; }

QByteArray TJaksoKalententeriForm::ValitutOliotBuf() const { return FMini->GetValitutOliotBuf(); }

// Keeps the system's own order. A period whose calculated length is not positive counts as an exam
// week and is left out while the setting is off. Without a system the list is empty.
std::unique_ptr<TSafeTList> TJaksoKalententeriForm::NaytettavatJaksot() {
  auto l = std::make_unique<TSafeTList>();
  if (FJaksoJarj) {
    const bool koeviikot = NaytaKoeviikot();
    TSafeTList* jaksot = FJaksoJarj->Jaksot();
    for (int i = 0; i < jaksot->Count(); ++i) {
      auto* j = dynamic_cast<TJakso*>(VakriOlio(jaksot->Items(i)));
      if (j && (koeviikot || MurtoIsPositive(j->LaskennallinenPituus()))) l->Add(jaksot->Items(i));
    }
  }
  // Remembers which setting the latest list was built with; SetJakso compares it with the current
  // one to notice a change made elsewhere.
  FTempNaytaKoeviikot = NaytaKoeviikot();
  return l;
}

// The single way to change what is drawn outside a data change. Equal lists return early, which
// spares a full rebuild. Null always passes and empties the view. The list is copied, so callers
// may pass a temporary one.
void TJaksoKalententeriForm::PaivitaJaksot(const TSafeTList* Lista) {
  if (Lista && JkSamat(Lista, FJaksot.get())) return;
  JkKopioi(FJaksot.get(), Lista);
  FMini->AddJaksot(FJaksot.get());
  PaivitaRuutu();
}

void TJaksoKalententeriForm::ValitseLista(const TSafeTList* Lista) {
  FValitutTemp = OlioListaIdxBuf(Lista);
}

// Null means the filtered periods of the current system. When the rows already match, nothing
// happens, so a narrower set drawn by NaytaViereisetJaksot stays. When they differ, the rows are
// replaced, the checks are restored from the indices in FValitutTemp, and all the rows are drawn.
void TJaksoKalententeriForm::PaivitaLista(const TSafeTList* Lista) {
  if (!FJaksoJarj) return;
  std::unique_ptr<TSafeTList> oma;
  const TSafeTList* m = Lista;
  if (!m) {
    oma = NaytettavatJaksot();
    m = oma.get();
  }
  if (!JkSamat(m, FLista->Oliot())) {
    FLista->SetNakyvaLista(m);
    if (FKoulu) {
      std::unique_ptr<TSafeTList> valitut(FKoulu->FindOliot(FValitutTemp, JkTyyppiJakso));
      FLista->SetCheckLista(valitut.get());
    }
    PaivitaJaksot(m);
  }
}

// Does nothing while the window is hidden; DoShow calls it again, so setters used before showing
// still take effect.
void TJaksoKalententeriForm::PaivitaRuutu() {
  if (!Visible() || !FMini) return;
  const QString jj = FJaksoJarj ? FJaksoJarj->Caption() : QString();
  const QString olio = FNaytettava ? FNaytettava->LongCaption() : QString();
  SetCaption(QStringLiteral(" ") + LocText(6491, QStringLiteral("Kalenterinäkymä")) + QStringLiteral("  |  ") + jj +
             QStringLiteral("  |  ") + olio);
  // The bar is handed on when overlaps are to be shown, and also, whatever that setting says, when
  // the bar has no period yet.
  TPalkki* paal = (FNaytaPaallekkaisyydet || (FPaalPalkki && !FPaalPalkki->Jakso())) ? FPaalPalkki.get() : nullptr;
  FMini->SetNaytettava(FNaytettava);
  FMini->PiilotaMuutKoulut = FPiilotaMuutKoulut;
  FMini->SetPaallekkaisPalkki(paal);
  FMini->UpdateHaku();
  FMini->PaivitaRuutu(true);
  // Without a bar the user's own selection stays: the owner window reads it.
  if (paal) {
    // The old selection is cleared first, so that the bar ends up as the one selected object.
    FMini->TyhjaaValinnat(true);
    FMini->SetValitutOliot(OlioIdxBuf(paal), true);
  }
  FMini->Invalidate();
}

// Takes n periods on both sides of P and moves the window inwards at the ends. With 10 periods and
// n = 2, P at index 4 gives 2 to 6. Without a period, or with n = 0, the drawn set is left as it
// is.
void TJaksoKalententeriForm::NaytaViereisetJaksot(TJakso* P) {
  const int n = FPrevNextLkm;
  if (!P || n <= 0) return;
  std::unique_ptr<TSafeTList> l = NaytettavatJaksot();
  const int count = l->Count();
  if (count == 0) return;
  const int i = l->IndexOf(VakriItem(P));
  int eka = i - n;
  int vajaus = 0;
  // What is missing at the start is added at the end: P at index 0 with n = 2 gives eka -2, so
  // vajaus is 2, eka becomes 0 and vika 0 + 2 + 2 = 4, five periods in all.
  if (eka < 0) {
    vajaus = -eka;
    eka = 0;
  }
  int vika = i + n + vajaus;
  // The same at the other end: P at index 9 of 10 with n = 2 gives eka 7 and vika 11, so yli is 2
  // and the window becomes 5 to 9. eka moves back only when that does not take it below 0.
  if (vika > count - 1) {
    const int yli = vika - (count - 1);
    if (eka - yli >= 0) eka -= yli;
    vika = count - 1;
  }
  TSafeTList uudet;
  // With a school the periods are put in order by start date as they are added; without one they
  // keep the system's order.
  if (FKoulu) uudet.SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::SortCompareJaksonAlkupvm));
  for (int k = eka; k <= vika; ++k) {
    if (FKoulu)
      uudet.SortAdd(l->Items(k));
    else
      uudet.Add(l->Items(k));
  }
  PaivitaJaksot(&uudet);
  FLista->SetCheckLista(&uudet);
  FLista->Invalidate();
}

// The neighbours are worked out even when the period is unchanged, so that picking the same period
// again restores them. The rest runs just for a new period.
void TJaksoKalententeriForm::SetJakso(TJakso* Value) {
  NaytaViereisetJaksot(Value);
  if (Value != FJakso) {
    FJakso = Value;
    if (Value) SetJaksoJarj(Value->JaksoJarj());
    PaivitaLista(nullptr);
    FMini->SetSelectedJakso(Value);
    FMini->SetKorostaTanaan(FJaksoJarj && FJaksoJarj->IsViikkoJJarj());
    FMini->Invalidate();
  }
  // Rebuilds the lists when the exam-week setting was changed elsewhere, for instance in the
  // choice dialog, after the latest list was made.
  if (FTempNaytaKoeviikot != NaytaKoeviikot()) KoeViikot(false);
}

void TJaksoKalententeriForm::SetJaksoJarj(TJaksoJarj* Value) {
  if (Value == FJaksoJarj) return;
  FJaksoJarj = Value;
  if (Value) {
    std::unique_ptr<TSafeTList> l = NaytettavatJaksot();
    PaivitaJaksot(l.get());
    PaivitaLista(l.get());
    ValitseLista(l.get());
  } else {
    PaivitaJaksot(nullptr);
    PaivitaLista(nullptr);
  }
}

// From the menu, the item's check mark is written to the shared setting first, because
// NaytettavatJaksot reads the setting and not the menu.
void TJaksoKalententeriForm::KoeViikot(bool Valikosta) {
  if (Valikosta) SetNaytaKoeviikot(MenuKoeViikot->Checked());
  std::unique_ptr<TSafeTList> l = NaytettavatJaksot();
  PaivitaJaksot(l.get());
  PaivitaLista(l.get());
  ValitseLista(l.get());
}

void TJaksoKalententeriForm::MenuKoeViikotClick(TObject*) { KoeViikot(true); }

// Brings the exam-week item up to date as the menu opens: hidden for a system without such weeks,
// and checked by the shared setting, which other windows can change too.
void TJaksoKalententeriForm::MenuNaytaClick(TObject*) {
  MenuKoeViikot->SetVisible(FJaksoJarj && FJaksoJarj->IsKoeViikkoja());
  MenuKoeViikot->SetChecked(NaytaKoeviikot());
}

void TJaksoKalententeriForm::MenuPrevNextClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m) return;
  m->SetChecked(true);
  FPrevNextLkm = static_cast<int32_t>(m->Tag());
  // Zero brings back all periods of the system; another number narrows the view around the current
  // period.
  if (FPrevNextLkm == 0) {
    std::unique_ptr<TSafeTList> l = NaytettavatJaksot();
    PaivitaJaksot(l.get());
    ValitseLista(l.get());
  } else {
    NaytaViereisetJaksot(FJakso);
  }
}

// Asks again for text that is not a number and for -1. An empty answer, 0 or a lower negative
// number leaves the old choice in force. An answer of 4 shows up to 9 periods: four before, the
// current one and four after.
void TJaksoKalententeriForm::MenuPrevNextMuuClick(TObject*) {
  QString vastaus;
  int luku = 0;
  for (;;) {
    if (!AskText(LocText(8211, QStringLiteral("Montako edellistä ja seuraavaa jaksoa näytetään?")), vastaus, this))
      return;
    if (vastaus.trimmed().isEmpty()) {
      luku = 0;
      break;
    }
    bool ok = false;
    luku = vastaus.trimmed().toInt(&ok);
    if (ok && luku != -1) break;
  }
  if (luku <= 0) return;
  MenuPrevNextMuu->SetChecked(true);
  FPrevNextLkm = luku;
  NaytaViereisetJaksot(FJakso);
}

void TJaksoKalententeriForm::MenuValitseClick(TObject*) {
  const bool nakyy = MenuValitse->Checked();
  ValintaPanel->SetVisible(nakyy);
  Splitter->SetVisible(nakyy);
  // Both controls are aligned to the left, so the splitter is placed at the panel's right edge to
  // come after it.
  if (nakyy) Splitter->SetLeft(ValintaPanel->Left() + ValintaPanel->Width());
  FMini->PaivitaRuutu(false);
}

void TJaksoKalententeriForm::MenuEtsiClick(TObject*) { Etsiseuraava->SetEnabled(!FMini->Etsittava().isEmpty()); }

void TJaksoKalententeriForm::AloitaEtsiClick(TObject* Sender) {
  FMini->AloitaEtsi();
  if (OnEtsiClick) OnEtsiClick(Sender);
}

void TJaksoKalententeriForm::EtsiseuraavaClick(TObject*) {
  FMini->EtsiSeuraava();
  if (OnJaksoClick) OnJaksoClick(FMini->SelectedJakso());
}

// An empty or unreadable date ends the search quietly. Trunc drops the time of day, leaving the
// day number that EtsiJakso takes. A hit moves the view first and then tells the owner.
void TJaksoKalententeriForm::EtsiPvmClick(TObject*) {
  QString teksti;
  if (!AskDate(LocText(5964, QStringLiteral("Anna päivämäärä")), teksti, this) || teksti.trimmed().isEmpty()) return;
  TDateTime pvm = 0;
  if (!TryStrToDate(teksti.trimmed(), pvm)) return;
  TJakso* j = FMini->EtsiJakso(Trunc(pvm));
  if (j) {
    SetJakso(j);
    if (OnJaksoClick) OnJaksoClick(FMini->SelectedJakso());
    return;
  }
  VakriMessageBox(LocText(6921, QStringLiteral("Päivämäärää ei löytynyt yhdeltäkään jaksolta.")),
                  LocText(6922, QStringLiteral("Haku päivämäärällä")), MB_OK | MB_ICONINFORMATION);
}

// Runs before the data changes, while the objects still exist, and stores their indices. The rows,
// the drawn periods and the checked ones are kept apart because they can be three different sets.
void TJaksoKalententeriForm::EnnenMuutoksia(TObject*) {
  FJJarjIdx = OlioIdx(FJaksoJarj);
  FJaksoIdx = OlioIdx(FJakso);
  FNaytettavaIdx = OlioIdx(FNaytettava);
  FPaalPalkkiIdx = OlioIdx(FPaalPalkki);
  FValitutTemp = OlioListaIdxBuf(FLista->CheckLista());
  FJaksotTemp = OlioListaIdxBuf(FJaksot.get());
  FRivitTemp = OlioListaIdxBuf(FLista->Oliot());
}

// Looks the stored indices up in the changed data. An object that is no longer there becomes null
// or drops out of its list. Without a school the references stay as they are and the lists are
// emptied.
void TJaksoKalententeriForm::MuutostenJalkeen(TObject*) {
  FMini->SetGrid(Grid());
  if (FKoulu) {
    FJaksoJarj = FJJarjIdx ? dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(FJJarjIdx, JkTyyppiJaksoJarj)) : nullptr;
    FJakso = FJaksoIdx ? dynamic_cast<TJakso*>(FKoulu->FindOlio(FJaksoIdx, JkTyyppiJakso)) : nullptr;
    FNaytettava = FNaytettavaIdx ? FKoulu->FindOlio(FNaytettavaIdx, 0) : nullptr;
    FPaalPalkki = FPaalPalkkiIdx ? dynamic_cast<TPalkki*>(FKoulu->FindOlio(FPaalPalkkiIdx, 0)) : nullptr;
  }
  // The old lists may hold freed periods: they are rebuilt from the indices
  // of the periods still there, so that a shown subset survives the change.
  std::unique_ptr<TSafeTList> jaksot(FKoulu ? FKoulu->FindOliot(FJaksotTemp, JkTyyppiJakso) : new TSafeTList());
  std::unique_ptr<TSafeTList> rivit(FKoulu ? FKoulu->FindOliot(FRivitTemp, JkTyyppiJakso) : new TSafeTList());
  std::unique_ptr<TSafeTList> valitut(FKoulu ? FKoulu->FindOliot(FValitutTemp, JkTyyppiJakso) : new TSafeTList());
  JkKopioi(FJaksot.get(), jaksot.get());
  FMini->AddJaksot(FJaksot.get());
  FLista->SetNakyvaLista(rivit.get());
  FLista->SetCheckLista(valitut.get());
  // If the system gained or lost periods, the rows now differ and PaivitaLista rebuilds them and
  // draws them all; if not, the drawn subset stays. It reads FValitutTemp, which is why the
  // buffers are cleared at the end.
  if (FJaksoJarj)
    PaivitaLista(nullptr);
  else
    PaivitaJaksot(nullptr);
  PaivitaRuutu();
  FValitutTemp.clear();
  FJaksotTemp.clear();
  FRivitTemp.clear();
  FPaalPalkkiIdx = 0;
}

void TJaksoKalententeriForm::Resize() {
  TJaksoKalenteriNakyma::Resize();
  if (FMini) {
    FMini->SetResizeKesken(true);
    // Turning the timer off and on starts its 150 ms again, so a stream of size events gives one
    // rebuild after the last of them.
    FResizeAjastin->SetEnabled(false);
    FResizeAjastin->SetEnabled(true);
  }
  if (OnNakymaResize) OnNakymaResize(this);
}

// The timer would repeat by itself, so it is stopped first. The resize flag has to be lifted
// before the repaint.
void TJaksoKalententeriForm::ResizeValmis(TObject*) {
  FResizeAjastin->SetEnabled(false);
  if (!FMini) return;
  FMini->SetResizeKesken(false);
  FMini->PaivitaRuutu(false);
}

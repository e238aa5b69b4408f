/*
 * Runs the dialog in which placements are picked for one of several mass operations, one tab per
 * operation, with a single list panel and option row that move to whichever tab is active. The
 * setters for school, duration mode and operation digits only store their value, so they reach the
 * tabs and the list only if called before the first show, when DoShow builds both. Tab changes,
 * the hide option and update events lead to Paivita, which refreshes the list and then sets the
 * action button by the selection. That button raises OnTallenna or, with no handler, ends the
 * dialog with mrYes.
 */
#include "vakri/placement/VakriValitsePalkitDlg.h"
#include "vakri/views/VakriPalvelut.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriPiirto.h"

namespace {

// The operations of the tabs: tab caption and action button caption.
struct TValitsePalkitToiminto {
  int TabTeksti;
  const char* Tab;
  int NappiTeksti;
  const char* Nappi;
};
// The row index is the operation number: it becomes a tab's Tag, comes back from Toiminto() and is
// what Suodata switches on. Reordering the rows would break Suodata and the test for operation 0
// in DoShow.
const TValitsePalkitToiminto ValitsePalkitToiminnot[] = {
    {10525, "Valitse muokattavat sijoitukset", 10524, "Muokkaa valittujen sijoitusten tietoja"},
    {8896, "Valitse poistettavat sijoitukset", 8893, "Poista valitut sijoitukset"},
    {8897, "Valitse lukittavat sijoitukset", 8894, "Lukitse valitut sijoitukset"},
    {8898, "Valitse sijoitukset, joiden lukitus poistetaan", 8895, "Poista lukitus valituilta sijoituksilta"},
};
constexpr int ValitsePalkitToimintoja = static_cast<int>(std::size(ValitsePalkitToiminnot));

}  // namespace

bool& ValitsePalkitPiilotaMuut() {
  static bool piilota = true;
  return piilota;
}

// Builds the fixed controls only. The tabs and the list panel wait for DoShow, because they depend
// on values set after construction; the captions given here are replaced there by LocText ones.
TValitsePalkitDlg::TValitsePalkitDlg(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Poista sijoituksia"));
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  Constraints().SetMinWidth(500);
  Constraints().SetMinHeight(200);

  ToimintoPanel = new TPanel(this);
  ToimintoPanel->SetParent(this);
  ToimintoPanel->SetAlign(alBottom);
  ToimintoPanel->SetHeight(ScaleByDpi(36));
  ToimintoPanel->SetBevelOuter(bvNone);
  ToimintoPanel->SetShowCaption(false);
  OK = new TButton(this);
  OK->SetParent(ToimintoPanel);
  OK->SetBounds(ScaleByDpi(6), ScaleByDpi(6), ScaleByDpi(260), ScaleByDpi(25));
  OK->SetEnabled(false);
  OK->OnClick = [this](TObject* S) { OKClick(S); };
  Peruuta = new TButton(this);
  Peruuta->SetParent(ToimintoPanel);
  Peruuta->SetBounds(ToimintoPanel->Width() - ScaleByDpi(96), ScaleByDpi(6), ScaleByDpi(90), ScaleByDpi(25));
  Peruuta->SetAnchors(TAnchors{akTop, akRight});
  Peruuta->SetCaption(QStringLiteral("Poistu"));
  Peruuta->OnClick = [this](TObject* S) { PeruutaClick(S); };

  Tabi = new TPageControl(this);
  Tabi->SetParent(this);
  Tabi->SetAlign(alClient);
  Tabi->OnChange = [this](TObject* S) { TabiChange(S); };

  // Parented to the form for now; TabiChange moves it onto the active sheet, so one option row
  // serves the tabs in turn.
  OptioPanel = new TPanel(this);
  OptioPanel->SetParent(this);
  OptioPanel->SetAlign(alBottom);
  OptioPanel->SetHeight(ScaleByDpi(32));
  OptioPanel->SetBevelOuter(bvNone);
  OptioPanel->SetShowCaption(false);
  Kaikki = new TButton(this);
  Kaikki->SetParent(OptioPanel);
  Kaikki->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ScaleByDpi(120), ScaleByDpi(25));
  Kaikki->SetCaption(QStringLiteral("Valitse kaikki"));
  Kaikki->OnClick = [this](TObject* S) { KaikkiClick(S); };
  Tyhjaa = new TButton(this);
  Tyhjaa->SetParent(OptioPanel);
  Tyhjaa->SetBounds(ScaleByDpi(128), ScaleByDpi(4), ScaleByDpi(120), ScaleByDpi(25));
  Tyhjaa->SetCaption(QStringLiteral("Poista valinnat"));
  Tyhjaa->OnClick = [this](TObject* S) { TyhjaaClick(S); };

  MainMenu1 = new TMainMenu(this);
  // Makes an item owned by the form and appends it to the given parent item. A null handler suits
  // an item that only opens a submenu.
  auto kohta = [this](TMenuItem* Ylempi, const QString& Caption, TNotifyEvent OnClick) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Caption);
    m->OnClick = std::move(OnClick);
    Ylempi->Add(m);
    return m;
  };
  ToiminnotMenu = kohta(MainMenu1->Items(), QStringLiteral("Toiminnot"), nullptr);
  SuljeMenu = kohta(ToiminnotMenu, QStringLiteral("Sulje"), [this](TObject* S) { PeruutaClick(S); });
  AsetuksetMenu = kohta(MainMenu1->Items(), QStringLiteral("Asetukset"), nullptr);
  PiilotaMuutJJarj = kohta(AsetuksetMenu, QStringLiteral("Piilota muihin jaksojärjestelmiin sijoitetut"),
                           [this](TObject* S) { PiilotaMuutJJarjClick(S); });
  // The item flips its own check mark on a click, so PiilotaMuutJJarjClick can read Checked() as
  // the new value.
  PiilotaMuutJJarj->SetAutoCheck(true);
  MenuEtsi = kohta(MainMenu1->Items(), QStringLiteral("Etsi"), [this](TObject* S) { MenuEtsiClick(S); });
  AloitaEtsi = kohta(MenuEtsi, QStringLiteral("Etsi hakusanalla..."), [this](TObject* S) { AloitaEtsiClick(S); });
  AloitaEtsi->SetShortCut(::ShortCut('F', {ssCtrl}));
  Etsiseuraava = kohta(MenuEtsi, QStringLiteral("Etsi seuraava"), [this](TObject* S) { AloitaEtsiClick(S); });
  Etsiseuraava->SetShortCut(::ShortCut('N', {ssCtrl}));
  SetMenu(MainMenu1);
}

TValitsePalkitDlg::~TValitsePalkitDlg() {
  // The owner may free an open chooser without closing it.
  PalautaIdenttiset();
  if (FPalkkiPerus) {
    TWinControl* p = FPalkkiPerus->Paneeli();
    // The panel pointer is fetched before this reset, since the list object that answers Paneeli()
    // is gone afterwards. The filter and click callbacks given to that object capture this form,
    // so it has to go while the form's members still exist.
    FPalkkiPerus.reset();
    delete p;
  }
  FSarakeMenu.reset();
  if (FUpdate)
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  FUpdate = nullptr;
}

// With a period captioned "J1" the title ends in "  (J1)"; with null the plain title stands.
// Before the first show only the title and FJakso change, and DoShow hands FJakso to the list
// later.
void TValitsePalkitDlg::SetJakso(TJakso* Value) {
  FJakso = Value;
  QString otsikko = LocText(8891, QStringLiteral("Jakson sijoitusten massatoiminnot"));
  if (Value) otsikko = QStringLiteral("%1  (%2)").arg(otsikko, Value->Caption());
  SetCaption(otsikko);
  if (FPalkkiPerus) {
    FPalkkiPerus->SetJakso(Value);
    Paivita();
  }
}

// Gives -1 when no sheet is active, which makes Suodata reject every object.
int TValitsePalkitDlg::Toiminto() const {
  TTabSheet* t = Tabi->ActivePage();
  return t ? static_cast<int>(t->Tag()) : -1;
}

TCustomRyhCtrl* TValitsePalkitDlg::Lista() const { return FPalkkiPerus ? FPalkkiPerus->Lista() : nullptr; }

// The setup below runs at the first show only, guarded by FNaytetty. Its order counts: the list
// panel needs a sheet as parent, and a sheet must be active before Toiminto() is asked.
void TValitsePalkitDlg::DoShow() {
  TForm::DoShow();
  if (FNaytetty) return;
  FNaytetty = true;
  // 1. captions
  OK->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Peruuta->SetCaption(LocText(4, QStringLiteral("Sulje")));
  Kaikki->SetCaption(LocText(23, QStringLiteral("Valitse kaikki")));
  Tyhjaa->SetCaption(LocText(3590, QStringLiteral("Poista valinnat")));
  ToiminnotMenu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  AsetuksetMenu->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  SuljeMenu->SetCaption(LocText(4, QStringLiteral("Sulje")));
  PiilotaMuutJJarj->SetCaption(LocText(8892, QStringLiteral("Piilota muihin jaksojärjestelmiin sijoitetut")));
  PiilotaMuutJJarj->SetChecked(ValitsePalkitPiilotaMuut());
  MenuEtsi->SetCaption(LocText(37, QStringLiteral("Etsi")));
  AloitaEtsi->SetCaption(LocText(3745, QStringLiteral("Etsi hakusanalla")) + QStringLiteral("..."));
  Etsiseuraava->SetCaption(LocText(3744, QStringLiteral("Etsi seuraava")));
  // 2. keeping in step with the server's changes
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdate = t->AddUpdateOlio(this);
    FUpdate->OnBeforeChange = [this](TObject* S) { HandleBeforeChange(S); };
    FUpdate->OnAfterChange = [this](TObject* S) { HandleAfterChange(S); };
  }
  // 3. one tab per operation digit
  if (FToiminnot.isEmpty()) FToiminnot = QStringLiteral("123");
  TTabSheet* eka = nullptr;
  for (const QChar c : FToiminnot) {
    // Each character is one operation: "123" makes the tabs for deleting, locking and unlocking. A
    // character that is not a digit counts as 0, and digits from 4 up are skipped.
    const int nro = c.isDigit() ? c.digitValue() : 0;
    if (nro < 0 || nro >= ValitsePalkitToimintoja) continue;
    auto* t = new TTabSheet(this);
    t->SetPageControl(Tabi);
    t->SetTag(nro);
    t->SetCaption(LocText(ValitsePalkitToiminnot[nro].TabTeksti, QString::fromUtf8(ValitsePalkitToiminnot[nro].Tab)));
    if (!eka) eka = t;
  }
  if (eka) Tabi->SetActivePage(eka);
  // 4. the list panel
  FPalkkiPerus.reset(VakriPalvelut().LuoValitsePalkitLista(this));
  if (FPalkkiPerus) {
    TWinControl* p = FPalkkiPerus->Paneeli();
    // With no usable operation digit there is no sheet, and the page control itself becomes the
    // parent.
    p->SetParent(eka ? static_cast<TWinControl*>(eka) : static_cast<TWinControl*>(Tabi));
    p->SetAlign(alClient);
    FPalkkiPerus->SetKoulu(FKoulu);
    FPalkkiPerus->SetJakso(FJakso);
    FPalkkiPerus->SetMyosMuutJJarj(!ValitsePalkitPiilotaMuut());
    FPalkkiPerus->SetShowFilter(true);
    // Suodata reads the active tab each time it is called, so changing tabs needs a refresh but no
    // new filter.
    FPalkkiPerus->SetOnFilter([this](TObject* Olio) { return Suodata(Olio); });
    FPalkkiPerus->SetOnClick([this](TObject*) { PaivitaNappi(); });
    if (TCustomRyhCtrl* g = Lista()) {
      g->SetKestoMode(FKestoMode);
      g->SetOwnerForm(this);
    }
    // Comes after SetShowFilter, because the filter row is made together with the columns.
    FPalkkiPerus->CreateSarakkeet();
    if (TCustomRyhCtrl* g = Lista(); g && g->Header()) {
      TValitsePalkitLista* lista = FPalkkiPerus.get();
      FSarakeMenu.reset(LuoSarakeMenu(nullptr, nullptr, nullptr, [lista](TObject*) { lista->StartFilter(); }, nullptr));
      g->Header()->SetPopupMenu(FSarakeMenu.get());
      g->Header()->SetImages(CreateSortImageList(g));
    }
  }
  // 5. size by the columns
  int leveys = 0;
  if (TCustomRyhCtrl* g = Lista())
    for (int i = 0; i < g->SarakeCount(); ++i) leveys += g->Sarake(i)->Width();
  leveys += GetSystemMetrics(SM_CYHSCROLL) + 2;
  if (TCustomForm* aktiivinen = Screen->ActiveForm(); aktiivinen && aktiivinen != this)
    leveys = std::min(leveys, aktiivinen->Width() - ScaleByDpi(50));
  // The lower limit is applied last and so wins over the active form's width. At a scale of 1 with
  // an active form 800 wide, a sum of 900 is cut to 750, while a sum of 400 is raised to 600.
  leveys = std::max(leveys, ScaleByDpi(600));
  SetClientSize(leveys, ScaleByDpi(600));
  if (TCustomRyhCtrl* g = Lista()) g->AutoSizeSarakeLeveys(2);
  // 6. the editing chooser lets the editor take differing lessons together
  if (Toiminto() == 0) {
    // The old value is saved only while the flag is down, so that the switched-off value is never
    // stored as the one to give back.
    if (!FIdenttisetOtettu) MuokkaaVainIdenttisiaTemp = TSijCtrl::MuokkaaVainIdenttisia;
    FIdenttisetOtettu = true;
    TSijCtrl::MuokkaaVainIdenttisia = false;
  }
  // 7.
  TabiChange(this);
  TCustomForm* aktiivinen = Screen->ActiveForm();
  CenterForm(this, aktiivinen != this ? aktiivinen : nullptr);
}

void TValitsePalkitDlg::DoClose(TCloseAction& Action) {
  PalautaIdenttiset();
  TForm::DoClose(Action);
}

// Called from both DoClose and the destructor. Clearing the flag first makes the second call do
// nothing, so it cannot overwrite a value set in between.
void TValitsePalkitDlg::PalautaIdenttiset() {
  if (!FIdenttisetOtettu) return;
  FIdenttisetOtettu = false;
  TSijCtrl::MuokkaaVainIdenttisia = MuokkaaVainIdenttisiaTemp;
}

// Null and objects that are not TPalkki fail the cast and are not listed. Operations 0 to 2 work
// on unlocked bars and 3 on locked ones.
bool TValitsePalkitDlg::Suodata(TObject* Olio) const {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!p) return false;
  switch (Toiminto()) {
    case 0:
    case 1:
    case 2: return !p->Lukittu();
    case 3: return p->Lukittu();
    default: return false;
  }
}

void TValitsePalkitDlg::TabiChange(TObject*) {
  TTabSheet* t = Tabi->ActivePage();
  if (!t) return;
  OptioPanel->SetParent(t);
  OptioPanel->SetAlign(alBottom);
  if (FPalkkiPerus) {
    FPalkkiPerus->Paneeli()->SetParent(t);
    FPalkkiPerus->Paneeli()->SetAlign(alClient);
  }
  const int nro = Toiminto();
  if (nro >= 0 && nro < ValitsePalkitToimintoja)
    OK->SetCaption(LocText(ValitsePalkitToiminnot[nro].NappiTeksti, QString::fromUtf8(ValitsePalkitToiminnot[nro].Nappi)));
  Paivita();
}

// The button comes after the list, because its state is read from the grid's selection.
void TValitsePalkitDlg::Paivita() {
  if (FPalkkiPerus) FPalkkiPerus->Paivita();
  PaivitaNappi();
}

void TValitsePalkitDlg::PaivitaNappi() {
  TCustomRyhCtrl* g = Lista();
  OK->SetEnabled(g && g->ValitutOliot()->Count() > 0);
}

void TValitsePalkitDlg::KaikkiClick(TObject*) {
  if (TCustomRyhCtrl* g = Lista()) g->ValitseKaikki();
  PaivitaNappi();
}

void TValitsePalkitDlg::TyhjaaClick(TObject*) {
  if (TCustomRyhCtrl* g = Lista()) g->PoistaValinnat();
  PaivitaNappi();
}

// The sense is inverted on the way: the option hides other period systems, while the list is told
// whether to include them.
void TValitsePalkitDlg::PiilotaMuutJJarjClick(TObject*) {
  ValitsePalkitPiilotaMuut() = PiilotaMuutJJarj->Checked();
  if (FPalkkiPerus) FPalkkiPerus->SetMyosMuutJJarj(!ValitsePalkitPiilotaMuut());
  Paivita();
}

void TValitsePalkitDlg::MenuEtsiClick(TObject*) {
  TCustomRyhCtrl* g = Lista();
  Etsiseuraava->SetEnabled(g && !g->Etsittava().isEmpty());
}

void TValitsePalkitDlg::AloitaEtsiClick(TObject* Sender) {
  TCustomRyhCtrl* g = Lista();
  if (!g) return;
  if (Sender == Etsiseuraava)
    g->EtsiNext();
  else
    g->Etsi();
  PaivitaNappi();
}

void TValitsePalkitDlg::OKClick(TObject*) {
  if (OnTallenna)
    OnTallenna(this);
  else
    SetModalResult(mrYes);
}

void TValitsePalkitDlg::PeruutaClick(TObject*) { Close(); }

void TValitsePalkitDlg::HandleBeforeChange(TObject* Sender) {
  // Only the period's index is carried across the change; HandleAfterChange looks the period up
  // again by it instead of relying on the old pointer.
  FJaksoIdx = OlioIdx(FJakso);
  if (TCustomRyhCtrl* g = Lista()) g->HandleBeforeChange(Sender);
}

void TValitsePalkitDlg::HandleAfterChange(TObject* Sender) {
  FJakso = FKoulu ? dynamic_cast<TJakso*>(FKoulu->FindOlio(FJaksoIdx, vakrityyppi::Jakso)) : nullptr;
  if (FPalkkiPerus) FPalkkiPerus->SetJakso(FJakso);
  // The period was not found again, or no school is set: the dialog ends with mrNo, which the
  // caller can tell from the mrYes of the action button.
  if (!FJakso) {
    SetModalResult(mrNo);
    Close();
    return;
  }
  Paivita();
  if (TCustomRyhCtrl* g = Lista()) g->HandleAfterChange(Sender);
  // Paivita has set the button already, but the grid's own handler has run since then, so the
  // selection is read once more.
  PaivitaNappi();
}

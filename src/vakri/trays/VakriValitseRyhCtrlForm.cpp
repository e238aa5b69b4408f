/*
 * Hosts one grid in a window that either shows what belongs to a target, such as a bar, group or
 * tray, or lets the user pick rows and confirm them. Paivita is the centre: it collects rows into
 * FOliot by the kind in FNaytettava, copies them to the grid and refreshes the info panel. The
 * target is held both as objects and as object indices, so HandleAfterChange can find it again
 * after a model change. SetLista builds the columns at once, so the grid's school, mode and
 * sub-object must be set before it. TarkistaValinnat decides whether OK may close the window.
 */
#include "vakri/trays/VakriValitseRyhCtrlForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/Interaction.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/editor/VakriEditoriForm.h"


namespace {

// Form tags read by DoClose: with 7 a closed non-modal window is freed, with 77 it is hidden and
// can be shown again, provided it has a popup parent.
constexpr int ListaTagVapauta = 7;
constexpr int ListaTagKayta = 77;

TPalkki* AsPalkki(TObject* O) { return dynamic_cast<TPalkki*>(O); }

// The bar whose members are shown: a virtual placement stands for its
// linked bar.
TPalkki* TodellinenPalkki(TPalkki* P) { return P && P->IsVirtSijoitus() ? P->VirtualLink : P; }

// Tells a choice grid from a display grid, which changes titles in HaeOpiskelijat. A null grid
// counts as a display grid.
bool ValintaGrid(TCustomRyhCtrl* L) { return dynamic_cast<TValintaRyhCtrl*>(L) != nullptr; }

QString KaksiOsaa(const QString& A, const QString& B) { return QStringLiteral("%1:  %2").arg(A, B); }

}  // namespace

// ===========================================================================
// Creation
// ===========================================================================

TCustomRyhCtrlForm::TCustomRyhCtrlForm(TComponent* AOwner)
    : TForm(AOwner), FKohteet(std::make_unique<TSafeTList>()), FOliot(std::make_unique<TSafeTList>()) {
  SetName(QStringLiteral("CustomRyhCtrlForm"));
  SetCaption(QStringLiteral("Valitse.."));
  SetTag(ListaTagVapauta);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(355), ScaleByDpi(416));

  MainMenu1 = new TMainMenu(this);
  MenuToiminnot = new TMenuItem(this);
  MenuToiminnot->OnClick = [this](TObject* S) { MenuToiminnotClick(S); };
  MenuOK = new TMenuItem(this);
  MenuOK->OnClick = [this](TObject* S) { OKClick(S); };
  N1 = new TMenuItem(this);
  N1->SetCaption(QStringLiteral("-"));
  MenuPeruuta = new TMenuItem(this);
  MenuPeruuta->OnClick = [this](TObject* S) { PeruutaClick(S); };
  MenuToiminnot->Add(MenuOK);
  MenuToiminnot->Add(N1);
  MenuToiminnot->Add(MenuPeruuta);
  MainMenu1->Items()->Add(MenuToiminnot);
  SetMenu(MainMenu1);

  AlaPaneeli = new TPanel(this);
  AlaPaneeli->SetName(QStringLiteral("AlaPaneeli"));
  AlaPaneeli->SetCaption(QString());
  AlaPaneeli->SetHeight(ScaleByDpi(34));
  AlaPaneeli->SetAlign(alBottom);
  AlaPaneeli->SetParent(this);
  OK = new TButton(this);
  OK->SetName(QStringLiteral("OK"));
  OK->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(95), ScaleByDpi(25));
  OK->SetParent(AlaPaneeli);
  OK->OnClick = [this](TObject* S) { OKClick(S); };
  Peruuta = new TButton(this);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  // The offset 103 is the button's width of 95 plus a margin of 8, so it ends as far from the
  // right edge as OK starts from the left. The right anchor keeps that distance when the window is
  // resized.
  Peruuta->SetBounds(AlaPaneeli->ClientWidth() - ScaleByDpi(103), ScaleByDpi(4), ScaleByDpi(95), ScaleByDpi(25));
  Peruuta->SetAnchors(TAnchors{akTop, akRight});
  Peruuta->SetParent(AlaPaneeli);
  Peruuta->OnClick = [this](TObject* S) { PeruutaClick(S); };

  RyhmaJakoPanel = new TPanel(this);
  RyhmaJakoPanel->SetName(QStringLiteral("RyhmaJakoPanel"));
  RyhmaJakoPanel->SetCaption(QString());
  RyhmaJakoPanel->SetHeight(ScaleByDpi(42));
  RyhmaJakoPanel->SetAlign(alBottom);
  RyhmaJakoPanel->SetVisible(false);
  RyhmaJakoPanel->SetParent(this);
  RyhmaJakoKopioi = new TLabel(this);
  RyhmaJakoKopioi->SetName(QStringLiteral("RyhmaJakoKopioi"));
  RyhmaJakoKopioi->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(220), ScaleByDpi(14));
  RyhmaJakoKopioi->Font()->SetColor(clBlue);
  RyhmaJakoKopioi->Font()->SetStyle(TFontStyles{fsUnderline});
  RyhmaJakoKopioi->SetCursor(crHandPoint);
  RyhmaJakoKopioi->SetParent(RyhmaJakoPanel);
  RyhmaJakoKopioi->OnClick = [this](TObject* S) { RyhmaJakoKopioiClick(S); };
  RyhmaJakoNumeroi = new TCheckBox(this);
  RyhmaJakoNumeroi->SetName(QStringLiteral("RyhmaJakoNumeroi"));
  RyhmaJakoNumeroi->SetBounds(ScaleByDpi(8), ScaleByDpi(21), ScaleByDpi(200), ScaleByDpi(17));
  RyhmaJakoNumeroi->SetParent(RyhmaJakoPanel);
  RyhmaJakoNumeroi->OnClick = [this](TObject* S) { RyhmaJakoNumeroiClick(S); };
  const int oikea = RyhmaJakoPanel->ClientWidth();
  RyhmaTunnus1 = new TEdit(this);
  RyhmaTunnus1->SetName(QStringLiteral("RyhmaTunnus1"));
  // The offset is the width 35 plus a margin of 8.
  RyhmaTunnus1->SetBounds(oikea - ScaleByDpi(43), ScaleByDpi(18), ScaleByDpi(35), ScaleByDpi(21));
  RyhmaTunnus1->SetAnchors(TAnchors{akTop, akRight});
  RyhmaTunnus1->SetShowHint(true);
  RyhmaTunnus1->SetVisible(false);
  RyhmaTunnus1->SetParent(RyhmaJakoPanel);
  RyhmaTunnus2 = new TEdit(this);
  RyhmaTunnus2->SetName(QStringLiteral("RyhmaTunnus2"));
  // This field stands to the left of RyhmaTunnus1: it ends 47 units from the right edge (82 - 35)
  // and the other starts at 43, which leaves a gap of 4.
  RyhmaTunnus2->SetBounds(oikea - ScaleByDpi(82), ScaleByDpi(18), ScaleByDpi(35), ScaleByDpi(21));
  RyhmaTunnus2->SetAnchors(TAnchors{akTop, akRight});
  RyhmaTunnus2->SetShowHint(true);
  RyhmaTunnus2->SetVisible(false);
  RyhmaTunnus2->SetParent(RyhmaJakoPanel);

  InfoPaneeli = new TPanel(this);
  InfoPaneeli->SetName(QStringLiteral("InfoPaneeli"));
  InfoPaneeli->SetCaption(QString());
  InfoPaneeli->SetHeight(ScaleByDpi(160));
  InfoPaneeli->SetAlign(alBottom);
  InfoPaneeli->SetVisible(false);
  InfoPaneeli->SetParent(this);
  Splitter1 = new TSplitter(this);
  Splitter1->SetName(QStringLiteral("Splitter1"));
  Splitter1->SetAlign(alBottom);
  Splitter1->SetCursor(crVSplit);
  Splitter1->SetVisible(false);
  Splitter1->SetParent(this);

  FilterPanel = new TPanel(this);
  FilterPanel->SetName(QStringLiteral("FilterPanel"));
  FilterPanel->SetCaption(QString());
  FilterPanel->SetHeight(ScaleByDpi(40));
  FilterPanel->SetAlign(alTop);
  FilterPanel->SetParent(this);
  FilterTxt = new TLabel(this);
  FilterTxt->SetName(QStringLiteral("FilterTxt"));
  FilterTxt->SetBounds(ScaleByDpi(8), ScaleByDpi(2), ScaleByDpi(300), ScaleByDpi(14));
  FilterTxt->SetParent(FilterPanel);
  Filter = new TNumComboBox(this);
  Filter->SetName(QStringLiteral("Filter"));
  Filter->SetBounds(ScaleByDpi(8), ScaleByDpi(16), ScaleByDpi(200), ScaleByDpi(21));
  Filter->SetDropDownCount(15);
  Filter->SetParent(FilterPanel);
  Filter->OnChange = [this](TObject* S) { FilterChange(S); };

  TyoPaneeli = new TPanel(this);
  TyoPaneeli->SetName(QStringLiteral("TyoPaneeli"));
  TyoPaneeli->SetCaption(QString());
  TyoPaneeli->SetBevelOuter(bvNone);
  TyoPaneeli->SetAlign(alClient);
  TyoPaneeli->SetParent(this);

  // FormCreate
  FInitDone = false;
  // Without an update timer the window still works but gets no word of model changes, and
  // FUpdateOlio stays unset. The handlers capture this window, so the registration has to be
  // undone in the destructor.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { HandleBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { HandleAfterChange(S); };
  }
  FilterPanel->SetVisible(false);
  FilterTxt->SetCaption(LocText(3019, QStringLiteral("Rajaa näkymä ryhmän mukaan")));
  RyhmaJakoKopioi->SetCaption(LocText(10208, QStringLiteral("Kopioi jo olemassaoleva ryhmäjako")) + QStringLiteral("..."));
  RyhmaJakoNumeroi->SetCaption(LocText(3284, QStringLiteral("Nimeä ryhmät")));
  RyhmaTunnus1->SetHint(LocText(3221, QStringLiteral("Ei valitut")));
  RyhmaTunnus2->SetHint(LocText(4364, QStringLiteral("Valitut")));
  Constraints().SetMinWidth(ScaleByDpi(220));
  Constraints().SetMinHeight(ScaleByDpi(150));
  // This replaces the height that followed from the client size set at the top. The width is
  // settled later, in LuoSarakkeet.
  SetHeight(ScaleByDpi(550));
}

TCustomRyhCtrlForm::~TCustomRyhCtrlForm() {
  // The registration goes first, so that no change handler can run on a window whose lists are
  // already freed.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
  // The area paints the panel: the area goes first.
  delete FInfoArea;
  FInfoArea = nullptr;
  delete FPalkkiInfoGrid;
  FPalkkiInfoGrid = nullptr;
  FOliot.reset();
  // The window frees the grid it was given through SetLista, so the caller must not delete it as
  // well.
  delete FLista;
  FLista = nullptr;
  FSarakeMenu.reset();
  FKohteet.reset();
  // The popup parent may have been closed before this window, so it is raised only if Screen still
  // lists it.
  if (TCustomForm* p = PopupParent(); p && Screen && Screen->HasForm(p)) p->BringToFront();
}

// ===========================================================================
// Properties
// ===========================================================================

void TCustomRyhCtrlForm::SetKohde(TVakriBaseClass* Value) {
  // The index is stored beside the object because a model change may replace or remove the object.
  // Index 0 stands for no target.
  FKohde = Value;
  FKohdeIdx = Value ? Value->Idx() : 0;
}

void TCustomRyhCtrlForm::AddKohteet(const TSafeTList* Lista) {
  // The window's list is emptied before Lista is read, so passing the window's own target list
  // would lose its contents. The entries are copied, and the caller keeps its list. A null Lista
  // just clears the targets.
  FKohteet->Clear();
  FKohteetIdx.clear();
  if (!Lista) return;
  for (int i = 0; i < Lista->Count(); ++i) FKohteet->Add(Lista->Items(i));
  FKohteetIdx = OlioListaIdxBuf(FKohteet.get());
}

void TCustomRyhCtrlForm::TyhjaaKohteet() {
  SetKohde(nullptr);
  FKohteet->Clear();
  FKohteetIdx.clear();
}

void TCustomRyhCtrlForm::SetParentForm(TCustomForm* Value) {
  // With a parent the window is hidden on closing and can be reused; with null it is freed, as the
  // tag tells DoClose.
  SetPopupMode(pmExplicit);
  SetPopupParent(Value);
  SetTag(Value ? ListaTagKayta : ListaTagVapauta);
}

TCustomForm* TCustomRyhCtrlForm::ChangeParentForm() {
  // Turns a reusable window into one that is freed at its next non-modal close, while the popup
  // parent itself stays as it was.
  SetTag(ListaTagVapauta);
  return PopupParent();
}

void TCustomRyhCtrlForm::SetLista(TCustomRyhCtrl* Value) {
  FLista = Value;
  if (!Value) return;
  Value->SetParent(TyoPaneeli);
  Value->SetAlign(alClient);
  if (Value->Header()) {
    Value->Header()->SetImages(CreateSortImageList(Value));
    TNotifyEvent valitse;
    // The handler stays empty for a grid without a column choice, so the header menu is created
    // without that function. What the grid shows must therefore be decided before SetLista is
    // called.
    if (!SarakeValinnat().isEmpty()) valitse = [this](TObject* S) { ValitseSarakkeetMenuClick(S); };
    FSarakeMenu.reset(LuoSarakeMenu(valitse, nullptr, nullptr, nullptr, MainMenu1));
    Value->Header()->SetPopupMenu(FSarakeMenu.get());
  }
  // The columns are built at once, and a choice grid's column code reads its school, mode and
  // sub-object, so these must be set on the grid before it is handed over.
  LuoSarakkeet();
}

QString TCustomRyhCtrlForm::SarakeValinnat() const {
  // An empty result means that the columns cannot be chosen. Just the display grids that list
  // students have a key, and SetLista, the menu handler and ValitseNakyvat all rely on this one
  // answer.
  if (!dynamic_cast<TNaytaTiedotCtrl*>(FLista)) return QString();
  switch (FNaytettava) {
    case naytaKetjunOpp:
    case naytaRyhmanOpp:
    case naytaPalkkienOpp:
    case naytaPalkinPuuttuvat:
    case naytaKetjunPuuttuvat:
    case naytaTarjPuuttuvat: return QStringLiteral("S");
    default: return QString();
  }
}

void TCustomRyhCtrlForm::LuoSarakkeet() {
  if (!FLista) return;
  // The type of the grid decides which builder runs. The group column is left out for the three
  // kinds that list missing students; the range test needs those kinds to be neighbours in the
  // enumeration.
  if (auto* n = dynamic_cast<TNaytaTiedotCtrl*>(FLista)) {
    n->CreateNaytaSarakkeet();
    if (dynamic_cast<TNaytaOppTiedotCtrl*>(n) && (FNaytettava < naytaPalkinPuuttuvat || FNaytettava > naytaTarjPuuttuvat))
      n->NaytaRyhmaSarake();
  } else if (auto* v = dynamic_cast<TValintaRyhCtrl*>(FLista)) {
    v->CreateValintaSarakkeet();
  } else if (auto* r = dynamic_cast<TResTiedotCtrl*>(FLista)) {
    r->CreateSarakkeet(QString());
  }
  // The width the columns need, plus room for a scroll bar and 2 units of slack.
  const int leveys = FLista->SarakeWidth() + GetSystemMetrics(SM_CYHSCROLL) + ScaleByDpi(2);
  int raja = leveys;
  // Not capped by its own width: a rebuild after a column choice in this
  // window would shrink it by 50 at every choice.
  if (TCustomForm* a = Screen ? Screen->ActiveForm() : nullptr; a && a != this)
    raja = std::min(leveys, a->Width() - ScaleByDpi(50));
  // The lower limit wins over the cap. At 96 dpi, columns needing 900 beside an active window of
  // 800 give 750, while an active window of 500 gives a cap of 450 and so a width of 600.
  SetClientWidth(std::max(ScaleByDpi(600), raja));
  FLista->OptimoiSarakeLeveys();
  FLista->PaintRivit(false);
}

void TCustomRyhCtrlForm::ValitseSarakkeetMenuClick(TObject*) {
  const QString avain = SarakeValinnat();
  if (avain.isEmpty() || !FLista) return;
  // The columns are rebuilt only if the choice reports a change; a false result leaves the grid as
  // it is.
  if (FLista->ValitseNakyvat(0, avain)) LuoSarakkeet();
}

// ===========================================================================
// Show, close and the buttons
// ===========================================================================

void TCustomRyhCtrlForm::DoShow() {
  FormShow();
  TForm::DoShow();
}

void TCustomRyhCtrlForm::FormShow() {
  if (Caption().isEmpty()) SetCaption(LocText(3022, QStringLiteral("Valitse...")));
  OK->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  MenuOK->SetCaption(OK->Caption());
  Peruuta->SetCaption(LocText(4, QStringLiteral("Sulje")));
  MenuPeruuta->SetCaption(Peruuta->Caption());
  MenuToiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  // The OK and close buttons belong to modal use. A non-modal window hides them, and
  // MenuToiminnotClick then hides the OK menu item too.
  AlaPaneeli->SetVisible(Modal());
  // Called directly to bring the two name fields in line with the check box; it also empties them,
  // so names typed during an earlier showing do not return.
  RyhmaJakoNumeroiClick(this);
  if (!PopupParent()) SetFormStyle(fsStayOnTop);
  Paivita(false);
  // Scrolling to the selection and centring happen at the first showing only, so a window that was
  // hidden and shown again keeps its place.
  if (!FInitDone) {
    if (FLista) FLista->UpdateScrollByValitutOliot();
    CenterForm(this, PopupParent() ? PopupParent() : (Screen ? Screen->ActiveForm() : nullptr));
  }
  FInitDone = true;
}

void TCustomRyhCtrlForm::DoClose(TCloseAction& Action) {
  // A window that belongs to the editor keeps its targets when closed. Others drop them, so a
  // reused window needs its target set again before the next showing.
  const bool editori = PopupParent() && PopupParent() == Editori();
  if (!editori) {
    TyhjaaKohteet();
    if (FLista && Editori()) Editori()->CheckParentCtrl(FLista);
  }
  // A modal window keeps the action it was given. A non-modal one is hidden if it has a popup
  // parent and a tag other than 7, and is freed in the other cases.
  if (!Modal()) Action = PopupParent() && Tag() != ListaTagVapauta ? caHide : caFree;
  TForm::DoClose(Action);
}

void TCustomRyhCtrlForm::PeruutaClick(TObject*) {
  if (Modal())
    SetModalResult(mrNo);
  else
    Close();
}

void TCustomRyhCtrlForm::OKClick(TObject*) {
  // If the check fails, no modal result is set and the window stays open for the user to correct
  // the selection.
  if (TarkistaValinnat()) SetModalResult(mrYes);
}

void TCustomRyhCtrlForm::MenuToiminnotClick(TObject*) {
  // The menu item is matched to the button each time the menu opens, so code that enables or
  // disables OK need not touch the menu.
  MenuOK->SetVisible(AlaPaneeli->Visible());
  MenuOK->SetEnabled(OK->Enabled());
}

// ===========================================================================
// Rows
// ===========================================================================

void TCustomRyhCtrlForm::AsetaJarjestys(int32_t (TVakriKoulu::*Compare)(void*, void*) const) {
  // The list is emptied before its comparison changes, because rows placed by the old order would
  // not fit the new one. The collecting methods call this before they add rows.
  FOliot->Clear();
  if (FKoulu) FOliot->SetOnSortCompare(FKoulu->SortCompare(Compare));
}

void TCustomRyhCtrlForm::Paivita(bool Nayta) {
  // With several targets the grid receives the target list itself, otherwise the single target.
  // Code that reads SelectedAliOlio therefore has to test the type and not assume a bar.
  if (FLista) FLista->SetSelectedAliOlio(FKohteet->Count() > 0 ? static_cast<TObject*>(FKohteet.get()) : FKohde);
  FOliot->Clear();
  const bool palkki = AsPalkki(FKohde) != nullptr;
  bool ok = true;
  // The rows are sorted once when collected (thousands of missing students).
  FOliot->SetSortDeferred(true);
  switch (FNaytettava) {
    case naytaKetjunOpp:
    case naytaRyhmanOpp:
    case naytaPalkkienOpp: HaeOpiskelijat(); break;
    case naytaRyhmanPalkit:
    case naytaMuuTyoPalkit: HaeRyhmanPalkit(); break;
    case naytaKetjunRyh:
      // The collector uses the bar without a null test, so it may run only when the target is a
      // bar. Any other target counts as nothing to show.
      if (palkki) HaeKetjunRyhmat();
      ok = palkki;
      break;
    case naytaKetjunLk:
      if (palkki) HaeLuokat();
      ok = palkki;
      break;
    case naytaPalkinPuuttuvat:
    case naytaKetjunPuuttuvat:
    case naytaTarjPuuttuvat: HaePuuttuvat(); break;
    case naytaPalkinToistetut: HaeToistuvat(); break;
    case naytaPalkinKaikkiTunnit: HaeRyhmanKaikkiTunnit(); break;
    case naytaOpettajanTALajit: HaeTyoaikalajit(); break;
    default: ok = false;
  }
  // Sorting is switched back on before TaytaLista reads the rows, so that they are in order by
  // then.
  FOliot->SetSortDeferred(false);
  // A free-standing window with nothing to show closes itself, for example after its bar was
  // deleted. One with a popup parent stays and shows an empty grid, since ok matters only without
  // a parent.
  if (!ok && !PopupParent()) {
    Close();
    // Also when asked while it is being shown.
    if (Visible()) Hide();
    return;
  }
  // The grid is filled before the info panel is refreshed, because the panel takes its bar from
  // the grid's rows.
  TaytaLista();
  PaivitaPalkkiInfo(true);
  if (Nayta && !Visible()) Show();
}

void TCustomRyhCtrlForm::TaytaLista() {
  if (!FLista) return;
  FLista->SetIndexLuokka(nullptr);
  // Rows 0 to Count - 1 are set first, and Clear is then given the new count: with 25 objects,
  // rows 0 to 24 are written and Clear gets 25.
  for (int i = 0; i < FOliot->Count(); ++i) FLista->AddOlio(static_cast<TObject*>(VakriOlio(FOliot->Items(i))), i);
  FLista->Clear(FOliot->Count(), false);
  // A selection prepared in advance can be applied only once the rows exist. The buffer is then
  // emptied, so a later refresh does not bring the old selection back over the user's own.
  if (!FValitutBuffer.isEmpty()) FLista->SetValitutOliotBuffer(FValitutBuffer);
  FValitutBuffer.clear();
  FLista->Sort();
  FLista->PaintRivit(false);
}

void TCustomRyhCtrlForm::HaeOpiskelijat() {
  AsetaJarjestys(&TVakriKoulu::CompareCaptionIdx);
  QString otsikko = ValintaGrid(FLista) ? LocText(3285, QStringLiteral("Irrotettavat opiskelijat"))
                                        : LocText(3023, QStringLiteral("Ryhmän opiskelijat"));
  // The plain title is set before the bar is looked up, so the window has a proper caption even if
  // there is no bar and the method returns.
  SetCaption(otsikko);
  TPalkki* palkki = TodellinenPalkki(AsPalkki(FKohde));
  if (!palkki) return;
  QString nimi;
  if (FNaytettava == naytaKetjunOpp) {
    nimi = palkki->LongCaption();
  } else if (FNaytettava == naytaPalkkienOpp) {
    QStringList osat;
    for (int i = 0; i < FKohteet->Count(); ++i)
      if (TPalkki* p = AsPalkki(VakriOlio(FKohteet->Items(i)))) osat << p->SingleCaption();
    nimi = osat.join(QLatin1Char('/'));
  } else {
    nimi = palkki->SingleCaption();
  }
  // A bar of another school gets that school's description after its name, as in "name  (school)".
  // A choice grid with several targets replaces the whole name a step later.
  if (palkki->Koulu() && palkki->Koulu() != FKoulu) nimi = QStringLiteral("%1  (%2)").arg(nimi, palkki->Koulu()->Kuvaus());
  if (ValintaGrid(FLista) && FKohteet->Count() > 1) nimi = QStringLiteral("(useita)");
  SetCaption(KaksiOsaa(otsikko, nimi));

  // The filter is read anew at each collection and its patterns are freed at the end, so
  // FiltteriHyvaksyy is valid for this loop between the two points.
  LuoFiltterit();
  std::vector<TPalkki*> palkit;
  if (FNaytettava == naytaPalkkienOpp) {
    for (int i = 0; i < FKohteet->Count(); ++i)
      if (TPalkki* p = AsPalkki(VakriOlio(FKohteet->Items(i)))) palkit.push_back(p);
  } else if (FNaytettava == naytaRyhmanOpp) {
    palkit.push_back(palkki);
  } else {
    // For the chain kind the walk starts at the first bar, so the students are the same whichever
    // bar of the chain is the target.
    for (TPalkki* p = palkki->FirstPalkki(); p; p = p->KetjuNext) palkit.push_back(p);
  }
  // Just student resources pass. A student object of another school is replaced by the one with
  // the same Tunnistus in this window's school, and is dropped if there is none. A student met in
  // two bars becomes one row.
  auto lisaa = [this](TVakriBaseClass* o) {
    auto* r = dynamic_cast<TResurssi*>(o);
    if (!r || r->Tyyppi() != vakrityyppi::Oppilas) return;
    if (FKoulu && r->Koulu() && r->Koulu() != FKoulu) {
      r = FKoulu->FindResurssi(r->Tunnistus(), vakrityyppi::Oppilas);
      if (!r) return;
    }
    FOliot->SortAddUnique(VakriItem(r));
  };
  for (TPalkki* p : palkit) {
    if (!FiltteriHyvaksyy(p)) continue;
    // A bar with a group gives its members. One without a group has its other resources searched
    // instead, and the type test in lisaa leaves just the students among them.
    if (p->Ryhma()) {
      const int n = p->OppCount(true, true);
      for (int i = 0; i < n; ++i) lisaa(p->GetOppilas(i));
    } else {
      for (int i = 0; i < p->MuutResurssit()->Count(); ++i) lisaa(VakriOlio(p->MuutResurssit()->Items(i)));
    }
  }
  FFiltterit.reset();
}

void TCustomRyhCtrlForm::LisaaRyhmanPalkki(TPalkki* Palkki) {
  FOliot->SortAddUnique(VakriItem(Palkki));
  // Virtual placements are added only for a bar that is in a tray or whose Vvt is zero; for other
  // bars the bar itself is the only row. Placements are fetched from the first bar of the chain,
  // and repeats are absorbed by the unique insert.
  if (!Palkki->IsTarjottimessa() && !MurtoIsZero(Palkki->Vvt())) return;
  std::unique_ptr<TSafeTList> v = Palkki->FirstPalkki()->HaeVirtuaaliSijoitukset();
  for (int i = 0; v && i < v->Count(); ++i) FOliot->SortAddUnique(v->Items(i));
}

void TCustomRyhCtrlForm::HaeRyhmanPalkit() {
  AsetaJarjestys(&TVakriKoulu::CompareRyhmanPalkit);
  QString otsikko = FNaytettava == naytaRyhmanPalkit ? LocText(9580, QStringLiteral("Ryhmän tunnit"))
                                                      : LocText(9561, QStringLiteral("Muun työn palkit"));
  auto* g = dynamic_cast<TRyhma*>(FKohde.get());
  // A target that is not a group leaves the plain title and an empty list.
  if (g) {
    otsikko = KaksiOsaa(otsikko, g->Caption());
    const QString lk = g->LkCaptionSort();
    if (!lk.isEmpty()) otsikko += QStringLiteral("  (") + lk + QStringLiteral(")");
  }
  SetCaption(otsikko);
  for (int i = 0; g && i < g->Palkit()->Count(); ++i) LisaaRyhmanPalkki(VakriOlioAs<TPalkki>(g->Palkit(), i));
}

void TCustomRyhCtrlForm::HaeRyhmanKaikkiTunnit() {
  AsetaJarjestys(&TVakriKoulu::CompareRyhmanPalkit);
  SetCaption(LocText(9562, QStringLiteral("Ryhmän kaikki tunnit")));
  TPalkki* palkki = TodellinenPalkki(AsPalkki(FKohde));
  if (!palkki || !palkki->Ryhma()) return;
  SetCaption(KaksiOsaa(Caption(), palkki->Caption()));
  TRyhma* g = palkki->Ryhma();
  // A CrcSimple of 0 is taken as not yet computed. Both sides are computed before they are
  // compared; otherwise two bars still at 0 would count as equal.
  if (palkki->CrcSimple() == 0) palkki->LaskeCrc();
  for (int i = 0; i < g->Palkit()->Count(); ++i) {
    TPalkki* p = VakriOlioAs<TPalkki>(g->Palkit(), i);
    if (p->CrcSimple() == 0) p->LaskeCrc();
    if (p->CrcSimple() == palkki->CrcSimple()) LisaaRyhmanPalkki(p);
  }
}

void TCustomRyhCtrlForm::HaeKetjunRyhmat() {
  AsetaJarjestys(&TVakriKoulu::CompareIdx);
  TPalkki* palkki = AsPalkki(FKohde);
  SetCaption(KaksiOsaa(LocText(3283, QStringLiteral("Irrotettavat ryhmät")), palkki->FirstPalkki()->Caption()));
  // The rows are the bars of the chain, one for each group that can be detached, not the group
  // objects.
  for (TPalkki* p = palkki->FirstPalkki(); p; p = p->KetjuNext) FOliot->SortAddUnique(VakriItem(p));
}

void TCustomRyhCtrlForm::HaeLuokat() {
  AsetaJarjestys(&TVakriKoulu::CompareIdx);
  TPalkki* palkki = AsPalkki(FKohde);
  SetCaption(KaksiOsaa(LocText(3287, QStringLiteral("Irrotettavat luokat")), palkki->Caption()));
  // As in HaeKetjunRyhmat, the target must be a bar; Paivita checks that before calling.
  std::unique_ptr<TSafeTList> lk = palkki->LkList(false);
  for (int i = 0; lk && i < lk->Count(); ++i) FOliot->SortAddUnique(lk->Items(i));
}

void TCustomRyhCtrlForm::HaePuuttuvat() {
  AsetaJarjestys(&TVakriKoulu::CompareCaptionIdx);
  static const int numerot[] = {8491, 8492, 8493};
  static const char* const oletukset[] = {"Ryhmästä puuttuvat", "Palkista puuttuvat", "Tarjottimesta puuttuvat"};
  // The kind is turned into an index from 0 to 2 for both tables. This needs the three kinds to be
  // consecutive and in the order of the texts, and the method must not be called for other kinds.
  const int m = FNaytettava - naytaPalkinPuuttuvat;
  SetCaption(LocText(numerot[m], QString::fromUtf8(oletukset[m])));
  if (!FKohde || !FKoulu) return;
  auto* tarjotin = dynamic_cast<TTarjotin*>(FKohde.get());
  TPalkki* palkki = AsPalkki(FKohde);
  if (FNaytettava == naytaPalkinPuuttuvat && palkki)
    SetCaption(KaksiOsaa(Caption(), palkki->SingleCaption()));
  else if (FNaytettava == naytaKetjunPuuttuvat && palkki)
    SetCaption(KaksiOsaa(Caption(), palkki->LongCaption()));
  else if (tarjotin)
    SetCaption(KaksiOsaa(Caption(), tarjotin->LongCaption()));
  std::vector<TPalkki*> palkit;
  if (FNaytettava == naytaTarjPuuttuvat) {
    std::unique_ptr<TSafeTList> t = tarjotin ? tarjotin->GetTarjotinPalkit() : nullptr;
    for (int i = 0; t && i < t->Count(); ++i)
      if (TPalkki* p = AsPalkki(VakriOlio(t->Items(i)))) palkit.push_back(p);
  } else if (palkki) {
    // For the chain kind, too, just the target bar is listed. What sets it apart is koko, which is
    // true for it and is passed on to OppilasExists.
    palkit.push_back(palkki);
  }
  QString haku;
  // The class search comes from the target tray, or else from the tray of the chain's first bar.
  // If there is no tray the text stays empty and the students are not limited by class.
  if (tarjotin)
    haku = tarjotin->LuokkaHaku();
  else if (!palkit.empty() && palkit.front()->FirstPalkki()->Tarjotin())
    haku = palkit.front()->FirstPalkki()->Tarjotin()->LuokkaHaku();
  std::unique_ptr<TSafeStringList> kuviot;
  ParseSearchPatterns(haku, kuviot, true);
  const bool koko = FNaytettava != naytaPalkinPuuttuvat;
  TSafeTList* oppilaat = FKoulu->Oppilaat();
  for (int i = 0; i < oppilaat->Count(); ++i) {
    auto* o = dynamic_cast<TResurssi*>(VakriOlio(oppilaat->Items(i)));
    if (!o || o->Deleted() != dsAktiivinen) continue;
    // One matching pattern is enough: with 7A and 8B a student of 8B passes on the second and one
    // of 9C is skipped. When patterns exist, a student without a main group matches none and is
    // left out.
    if (kuviot && kuviot->Count() > 0) {
      bool sopii = false;
      if (TRyhma* lk = o->MainRyhma())
        for (int j = 0; j < kuviot->Count() && !sopii; ++j) sopii = WildcardMatch(lk->Caption(), kuviot->Strings(j));
      if (!sopii) continue;
    }
    // The search stops at the first bar that has the student, so in a tray a student is missing
    // only when none of its bars has them.
    bool mukana = false;
    for (size_t j = 0; j < palkit.size() && !mukana; ++j) mukana = palkit[j]->OppilasExists(o, koko, thVakriUser, true);
    if (!mukana) FOliot->SortAddUnique(VakriItem(o));
  }
}

void TCustomRyhCtrlForm::HaeToistuvat() {
  AsetaJarjestys(&TVakriKoulu::CompareIdx);
  SetCaption(LocText(8855, QStringLiteral("Palkin toistuvat sijoitukset")));
  TPalkki* palkki = AsPalkki(FKohde);
  if (!palkki || !FKoulu) return;
  SetCaption(KaksiOsaa(Caption(), palkki->Caption()));
  // The list of repeated placements may be null, which the loop treats as empty.
  std::unique_ptr<TSafeTList> l = FKoulu->GetToistetutSijoitukset(palkki, QString());
  for (int i = 0; l && i < l->Count(); ++i) FOliot->SortAddUnique(l->Items(i));
}

void TCustomRyhCtrlForm::HaeTyoaikalajit() {
  AsetaJarjestys(&TVakriKoulu::CompareCaptionIdx);
  SetCaption(LocText(10962, QStringLiteral("Työaikalajit")));
  auto* r = dynamic_cast<TResurssi*>(FKohde.get());
  // A target that is not a resource leaves the general title and no rows. TALajit may also be null
  // for a resource, so it is tested before the loop.
  if (!r) return;
  SetCaption(Caption() + QStringLiteral(": ") + r->Caption());
  for (int i = 0; r->TALajit() && i < r->TALajit()->Count(); ++i) FOliot->SortAddUnique(r->TALajit()->Items(i));
}

// ===========================================================================
// Group filter
// ===========================================================================

void TCustomRyhCtrlForm::ShowFilter(TObject* Olio) {
  TPalkki* palkki = AsPalkki(Olio);
  // Callers may pass a bar or a whole chain, and a chain is represented by its OrigPalkki. Any
  // other object leaves no candidates, so the panel ends up hidden.
  if (!palkki)
    if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) palkki = k->OrigPalkki();
  std::vector<TPalkki*> ehdokkaat;
  if (palkki) {
    TPalkki* eka = palkki->IsVirtSijoitus() ? palkki->VirtualLink : palkki->FirstPalkki();
    for (TPalkki* p = eka; p; p = p->KetjuNext) ehdokkaat.push_back(p);
  }
  TVakriKoulu* k = palkki ? palkki->Koulu() : FKoulu;
  std::stable_sort(ehdokkaat.begin(), ehdokkaat.end(), [k](TPalkki* a, TPalkki* b) {
    return k ? k->ComparePalkkiSingleCaption(VakriItem(a), VakriItem(b)) < 0 : a->SingleCaption() < b->SingleCaption();
  });
  Filter->Clear();
  // Each item carries its bar's object index, which LuoFiltterit reads back with GetNum to find
  // the exact bar even if two bars have the same caption.
  for (TPalkki* p : ehdokkaat) Filter->AddItem(p->SingleCaption(), static_cast<int32_t>(p->Idx()));
  // With one bar or none there is nothing to narrow down. Hiding the panel also turns filtering
  // off, since LuoFiltterit and FiltteriHyvaksyy both test its visibility.
  FilterPanel->SetVisible(Filter->Count() > 1);
}

// The targets and the filter's bars live in the grid's school, which for a
// bar of another school is not the window's.
TVakriKoulu* TCustomRyhCtrlForm::KohteenKoulu() const { return FLista && FLista->Koulu() ? FLista->Koulu() : FKoulu; }

void TCustomRyhCtrlForm::LuoFiltterit() {
  FFilterOlio = nullptr;
  FFiltterit.reset();
  if (!FilterPanel->Visible()) return;
  const int i = Filter->ItemIndex();
  // A chosen list item means exactly one bar. Typed text has no item index and is read as patterns
  // below, as is the text of an item whose bar is no longer found.
  if (TVakriKoulu* k = KohteenKoulu(); i >= 0 && k) {
    FFilterOlio = k->FindOlio(static_cast<uint32_t>(Filter->GetNum(i)), 0);
    if (FFilterOlio) return;
  }
  ParseSearchPatterns(Filter->Text(), FFiltterit, true);
}

bool TCustomRyhCtrlForm::FiltteriHyvaksyy(TPalkki* Palkki) const {
  // The tests run from strongest to weakest: a hidden panel accepts the bar, a chosen bar accepts
  // just itself, an empty pattern list accepts the bar, and otherwise one matching pattern is
  // enough.
  if (!FilterPanel->Visible()) return true;
  if (FFilterOlio) return Palkki == FFilterOlio;
  if (!FFiltterit || FFiltterit->Count() == 0) return true;
  for (int i = 0; i < FFiltterit->Count(); ++i)
    if (WildcardMatch(Palkki->SingleCaption(), FFiltterit->Strings(i))) return true;
  return false;
}

void TCustomRyhCtrlForm::FilterChange(TObject*) { Paivita(false); }

// ===========================================================================
// Bar info area
// ===========================================================================

void TCustomRyhCtrlForm::NaytaInfoAlue() {
  InfoPaneeli->SetVisible(true);
  Splitter1->SetVisible(true);
  // Placing the splitter just above the panel keeps it on the panel's upper edge, where dragging
  // it resizes the info area.
  Splitter1->SetTop(InfoPaneeli->Top() - 1);
  // The area and its panel are made once, and later calls only show and refresh them. The panel is
  // handed to the area for painting but is still deleted by this window.
  if (!FInfoArea) {
    FInfoArea = new TInfoCtrl(this);
    FInfoArea->SetParent(InfoPaneeli);
    FInfoArea->SetAlign(alClient);
    FInfoArea->CreateInfoArea(LocText(3018, QStringLiteral("Palkin ryhmien tiedot")));
    FPalkkiInfoGrid = new TPalkkiInfoPanel();
    FPalkkiInfoGrid->SetKoulu(FKoulu);
    FPalkkiInfoGrid->SetActiveRyhma(dynamic_cast<TRyhma*>(FKohde.get()));
    FPalkkiInfoGrid->SetPalkki(dynamic_cast<TPalkki*>(FKohde.get()));
    FPalkkiInfoGrid->SetVainOma(false);
    FPalkkiInfoGrid->SetCaption(LocText(3018, QStringLiteral("Palkin ryhmien tiedot")));
    FInfoArea->InfoArea(0)->SetPanel(FPalkkiInfoGrid);
  }
  // The handlers go to the grid present at this moment, so SetLista has to be called before this
  // if the panel is to follow the mouse and the selection.
  if (FLista) {
    FLista->OnRyhMouseMove = [this](TObject* S) { ListaMuuttui(S); };
    FLista->OnSelect = [this](TObject* S) { ListaMuuttui(S); };
  }
  FInfoArea->SetEditablePanels(false);
  FInfoArea->ReKalusta();
  PaivitaPalkkiInfo(false);
}

void TCustomRyhCtrlForm::ListaMuuttui(TObject*) { PaivitaPalkkiInfo(false); }

void TCustomRyhCtrlForm::PaivitaPalkkiInfo(bool Vierita) {
  if (!FPalkkiInfoGrid || !FInfoArea) return;
  auto palkki = [](TObject* O) { return dynamic_cast<TPalkki*>(O); };
  auto* ryhma = dynamic_cast<TRyhma*>(FKohde.get());
  TPalkki* p = nullptr;
  // The first selected row comes first, then the highlighted one; rows that are not bars count as
  // nothing. Failing both, the bar already in the panel stays if it belongs to the target group,
  // and otherwise the grid's first row is taken. This keeps the panel from jumping when the
  // highlight is lost.
  if (FLista) {
    TSafeTList* valitut = FLista->ValitutOliot();
    if (valitut && valitut->Count() > 0) p = palkki(static_cast<TObject*>(valitut->Items(0)));
    if (!p) p = palkki(FLista->KorostettuOlio());
    TPalkki* nyt = FPalkkiInfoGrid->Palkki();
    const bool ryhmanPalkki = ryhma && nyt && ryhma->Palkit() && ryhma->Palkit()->IndexOf(nyt) >= 0;
    if (!p && !ryhmanPalkki && FLista->Oliot()->Count() > 0) p = palkki(static_cast<TObject*>(FLista->Oliot()->Items(0)));
    if (!p && ryhmanPalkki) p = nyt;
  }
  FPalkkiInfoGrid->SetVarattu(FKohde && FKohde->Tyyppi() == vakrityyppi::MuuTehtava);
  FPalkkiInfoGrid->SetActiveRyhma(ryhma);
  FPalkkiInfoGrid->SetPalkki(p);
  FPalkkiInfoGrid->FillData();
  FPalkkiInfoGrid->Print();
  // Only a full refresh scrolls and repaints the area. Mouse moves and selection changes pass
  // false and leave the scroll setting alone.
  if (Vierita) {
    FPalkkiInfoGrid->SetAutoScroll(true);
    FInfoArea->RePaintInfot(false);
  }
}

// ===========================================================================
// Model changes
// ===========================================================================

void TCustomRyhCtrlForm::HandleBeforeChange(TObject* Sender) {
  // The indices are taken just before the change, while the objects are still valid, because
  // HandleAfterChange has nothing else to find them by.
  FKohdeIdx = FKohde ? FKohde->Idx() : 0;
  FKohteetIdx = OlioListaIdxBuf(FKohteet.get());
  if (FLista) FLista->HandleBeforeChange(Sender);
}

void TCustomRyhCtrlForm::HandleAfterChange(TObject*) {
  // An object deleted by the change counts as gone.
  TVakriKoulu* koulu = KohteenKoulu();
  // Index 0 skips the lookup and leaves no target. An object that is found but is no longer active
  // is dropped in the next step.
  FKohde = koulu && FKohdeIdx ? koulu->FindOlio(FKohdeIdx, 0) : nullptr;
  if (FKohde && FKohde->Deleted() != dsAktiivinen) FKohde = nullptr;
  FKohteet->Clear();
  // The target list is rebuilt from the saved indices, so objects that have vanished or been
  // deleted fall out and the window goes on with the rest.
  if (koulu && !FKohteetIdx.isEmpty()) {
    std::unique_ptr<TSafeTList> l(koulu->FindOliot(FKohteetIdx, 0));
    for (int i = 0; l && i < l->Count(); ++i)
      if (VakriOlio(l->Items(i))->Deleted() == dsAktiivinen) FKohteet->Add(l->Items(i));
  }
  // The rows are collected again from the new target, which also refills the grid. If no valid
  // target is left, this may close the window.
  Paivita(false);
  PaivitaPalkkiInfo(false);
}

// ===========================================================================
// Naming the two groups, copying a split, the check of "Tallenna"
// ===========================================================================

void TCustomRyhCtrlForm::RyhmaJakoNumeroiClick(TObject*) {
  // Both names are emptied at each toggle, so hidden fields do not keep old text. Focus moves only
  // in a visible window, since FormShow also calls this.
  const bool nimea = RyhmaJakoNumeroi->Checked();
  RyhmaTunnus1->SetVisible(nimea);
  RyhmaTunnus2->SetVisible(nimea);
  RyhmaTunnus1->SetText(QString());
  RyhmaTunnus2->SetText(QString());
  if (Visible() && RyhmaTunnus2->CanFocus()) RyhmaTunnus2->SetFocus();
}

void TCustomRyhCtrlForm::RyhmaJakoKopioiClick(TObject*) {
  if (!FLista || !FKoulu) return;
  TSafeTList rivit;
  // The groups offered in the dialog are gathered from the students shown in this window's grid.
  for (int i = 0; i < FLista->Oliot()->Count(); ++i) rivit.Add(FLista->Oliot()->Items(i));
  TSafeTList ryhmat;
  FKoulu->GetRyhmat(&rivit, &ryhmat, nullptr, false, false);
  // Clicks in the dialog change this window's selection at once through ValitseRyhmienOpiskelijat,
  // so the old selection is saved before it opens and put back if the dialog ends with mrNo.
  const QByteArray tallessa = OlioListaIdxBuf(FLista->ValitutOliot());
  auto hae = std::make_unique<THaeForm>(nullptr);
  hae->SetTag(ListaTagVapauta);
  hae->SetKoulu(FKoulu);
  hae->SetMoniValinta(true);
  hae->SetHakuLaji(10);
  hae->SetNakyvat(QStringLiteral("0000001"));
  hae->SetCaption(LocText(10209, QStringLiteral("Valitse ryhmät, joiden ryhmäjako kopioidaan")));
  hae->btnOK->SetCaption(LocText(10, QStringLiteral("Ok")));
  hae->btnSulje->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  hae->SetNaytettavat(&ryhmat);
  hae->OnListaClick = [this](TObject* S) { ValitseRyhmienOpiskelijat(S); };
  hae->SetParentForm(this);
  hae->Init();
  int x = Left() + ScaleByDpi(100);
  int y = Top() + ScaleByDpi(100);
  if (Screen) {
    const TRect alue = Screen->MonitorFromWindow(this).WorkareaRect;
    // The dialog opens 100 units in from this window but is kept inside the work area. If the
    // right edge is at 1920 and the dialog is 600 wide, a wanted x of 1500 becomes 1320. The left
    // and top edges win if the dialog is larger than the area.
    x = std::max(alue.Left, std::min(x, alue.Right - hae->Width()));
    y = std::max(alue.Top, std::min(y, alue.Bottom - hae->Height()));
  }
  hae->SetBounds(x, y, hae->Width(), hae->Height());
  hae->SetPosition(poDesigned);
  if (hae->ShowModal() == mrNo) {
    FLista->SetValitutOliotBuffer(tallessa);
    FLista->PaintRivit(false);
  }
}

void TCustomRyhCtrlForm::ValitseRyhmienOpiskelijat(TObject* Sender) {
  auto* grid = dynamic_cast<TCustomRyhCtrl*>(Sender);
  if (!grid || !FLista) return;
  // The new selection is the union of the members of the groups chosen in the dialog. It replaces
  // the grid's selection, so unselecting a group there also removes its students here.
  TSafeTList valitut;
  for (int i = 0; i < grid->ValitutOliot()->Count(); ++i) {
    auto* g = dynamic_cast<TRyhma*>(static_cast<TObject*>(grid->ValitutOliot()->Items(i)));
    if (!g) continue;
    const int n = g->OppCount(false);
    for (int j = 0; j < n; ++j) {
      TOppilas* o = g->GetOppilas(j);
      // Group members who have no row in this window are skipped, and a student in two chosen
      // groups is added once.
      if (o && FLista->Oliot()->IndexOf(o) >= 0 && valitut.IndexOf(o) < 0) valitut.Add(o);
    }
  }
  FLista->SetValitutOliot(&valitut);
  FLista->PaintRivit(false);
}

bool TCustomRyhCtrlForm::TarkistaValinnat() {
  // A display grid has nothing to confirm and passes at once.
  auto* v = dynamic_cast<TValintaRyhCtrl*>(FLista);
  if (!v) return true;
  QString virhe;
  const int valittu = v->ValitutOliot()->Count();
  switch (v->Moodi()) {
    case ryhJaaKahteen:
      // With the split panel hidden, this mode has no conditions to check.
      if (!RyhmaJakoPanel->Visible()) break;
      if (RyhmaJakoNumeroi->Enabled()) {
        if (valittu == 0) virhe = LocText(3202, QStringLiteral("Valitse ensin irrotettavat opiskelijat."));
      } else if (RyhmaJakoNumeroi->Checked() && RyhmaTunnus1->Text() == RyhmaTunnus2->Text()) {
        ShowOptionMessage(LocText(3204, QStringLiteral("Nimeä ryhmät ennen jakamista.")),
                          LocText(3203, QStringLiteral("Ryhmien jakaminen")), nullptr, 0, false, IDI_INFORMATION,
                          this);
        if (RyhmaTunnus2->CanFocus()) {
          RyhmaTunnus2->SetFocus();
          RyhmaTunnus2->SelectAll();
        }
        return false;
      }
      break;
    case ryhErotaLuokkia:
      if (valittu == 0) virhe = LocText(6914, QStringLiteral("Valitse ensin irrotettavat luokat."));
      break;
    case ryhErotaRyhmia:
      if (valittu == 0) virhe = LocText(6913, QStringLiteral("Valitse ensin irrotettavat ryhmät."));
      break;
    default: break;
  }
  // The cases above leave virhe empty when nothing is wrong, and so do modes without a case of
  // their own. Otherwise the text is shown and false keeps the window open.
  if (virhe.isEmpty()) return true;
  ShowOptionMessage(virhe, LocText(3203, QStringLiteral("Ryhmien jakaminen")), nullptr, 0, false, IDI_INFORMATION,
                    this);
  return false;
}

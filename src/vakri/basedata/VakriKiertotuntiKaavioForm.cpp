/*
 * Edits a school's charts: a tab per chart with the list of its positions above, and below it a
 * tab per lesson template whose grid shows the lessons of the selected position. Saves, additions
 * and deletions go to the server as commands; VakriUpdateNow then brings the result in, and
 * OnBeforeChange and OnAfterChange carry the selection across by id, since objects may be replaced
 * meanwhile. Unsaved edits live in the name field and in the visible grid's working copy of the
 * position. PaivitaRuutu is the common refresh, and the handlers rely on the selection fields
 * being set before they call it.
 */
#include "vakri/basedata/VakriKiertotuntiKaavioForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "vakri/model/SortUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/basedata/VakriPerustietoListaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriSijoitteluCtrlKalenteri.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"

using TKkSijCtrl = vakrisijoittelu::TKiertoTuntiKaavioCtrl;

namespace {

// The values are those of the Windows stock icons IDI_QUESTION, IDI_EXCLAMATION and IDI_ASTERISK.
constexpr int KkIkoniKysymys = 32514;
constexpr int KkIkoniVaroitus = 32515;
constexpr int KkIkoniInfo = 32516;

// The single right behind the editing buttons; PaivitaPainikkeet asks for it anew on each refresh.
bool KkSaaMuuttaa() { return VakriOikeus(12); }

// Gives null both for a missing panel and for a panel whose table is of another type, so callers
// that may run before a template is chosen test the result.
TKkSijCtrl* KkGrid(TSijCtrlPanel* P) { return P ? dynamic_cast<TKkSijCtrl*>(P->Taulu()) : nullptr; }

// Yes/No with No the default, as every question of the editor asks.
bool KkKysy(const QString& Teksti, const QString& Otsikko) {
  // The answer is the index of the chosen button: 0 is Yes, and whatever else comes back counts as
  // No.
  return OptionRequest(Teksti, Otsikko, nullptr, 0, rqYesNo | rqNoDefault, false, KkIkoniKysymys,
                       Screen->ActiveForm()) == 0;
}

void KkVaroita(const QString& Teksti, const QString& Otsikko) {
  ShowOptionMessage(Teksti, Otsikko, nullptr, 0, false, KkIkoniVaroitus, Screen->ActiveForm());
}

// The hint that ends the three refusal messages: chart not deleted, position not deleted, position
// not changed.
QString KkTarkista() {
  return LocText(30703, QStringLiteral("Tarkista, ettei kiertotuntikaavion positioita ole merkitty yhdellekkään ryhmälle."));
}

}  // namespace

// Builds the controls by hand, outer panels before the ones inside them. The captions given here
// are only defaults: FormShow replaces those of the buttons, the edit group and the menu items
// with the localized texts.
TKiertotuntikaavioForm::TKiertotuntikaavioForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("KiertotuntikaavioForm"));
  SetBorderStyle(bsNone);
  SetClientSize(ScaleByDpi(800), ScaleByDpi(560));

  AlaPalkki = LuoPohjaPaneeli(this, this, alBottom);
  AlaPalkki->SetHeight(ScaleByDpi(135));
  EditGroup = LuoKontrolli<TGroupBox>(this, AlaPalkki);
  EditGroup->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ScaleByDpi(462), ScaleByDpi(126));
  EditGroup->SetCaption(QStringLiteral("Tietojen syöttö / muokkaus"));
  // Only Top is scaled inside the helper; Vasen and Leveys must come in already scaled, because
  // oikea is computed from the real bounds of EditGroup and scaling it again would push the
  // buttons too far right. A missing bitmap leaves a button with text only.
  auto nappi = [this](TWinControl* Isanta, int Vasen, int Top, int Leveys, const char* Kuva, const char* Teksti,
                      TNotifyEvent Click) {
    auto* b = LuoKontrolli<TBitBtn>(this, Isanta);
    b->SetBounds(Vasen, ScaleByDpi(Top), Leveys, ScaleByDpi(25));
    b->SetMargin(10);
    if (BitmapResourceExists(QString::fromLatin1(Kuva))) b->SetGlyph(*LoadBitmapResource(QString::fromLatin1(Kuva)));
    b->SetCaption(QString::fromUtf8(Teksti));
    b->OnClick = std::move(Click);
    return b;
  };
  const int oikea = EditGroup->Left() + EditGroup->Width() + ScaleByDpi(8);
  UusiKaavio = nappi(AlaPalkki, oikea, 10, ScaleByDpi(164), "UUSI", "Uusi kiertotuntikaavio",
                     [this](TObject* S) { UusiKaavioClick(S); });
  PoistaKaavio = nappi(AlaPalkki, oikea, 42, ScaleByDpi(164), "POISTA", "Poista kiertotuntikaavio",
                       [this](TObject* S) { PoistaKaavioClick(S); });
  TallennaKaavio = nappi(AlaPalkki, oikea, 74, ScaleByDpi(164), "TALLENNA", "Tallenna kiertotuntikaavio",
                         [this](TObject* S) { TallennaKaavioClick(S); });
  // Nothing can have changed yet; PaivitaPainikkeet and CheckIfMuutettu enable it later.
  TallennaKaavio->SetEnabled(false);

  KaavioTab = LuoKontrolli<TTabControl>(this, this, alClient);
  // Holds the place until the first refresh: PaivitaKaaviot overwrites tab 0 with the first
  // chart's caption, or deletes it if the school has no charts. The template tab "Pohja" below is
  // treated the same way by PaivitaGridit.
  KaavioTab->Tabs()->Add(QStringLiteral("Kaavio"));
  KaavioTab->OnChange = [this](TObject* S) { KaavioTabChange(S); };
  KaavioTab->OnChanging = [this](TObject* S, bool& A) { KaavioTabChanging(S, A); };
  KaavioFrame = LuoPohjaPaneeli(this, KaavioTab, alClient);
  KaavioPanel = LuoPohjaPaneeli(this, KaavioFrame, alTop);
  KaavioPanel->SetHeight(ScaleByDpi(180));
  KaavioPanel->Constraints().SetMinHeight(ScaleByDpi(100));
  KaavioPainikkeet = LuoPohjaPaneeli(this, KaavioPanel, alRight);
  KaavioPainikkeet->SetWidth(ScaleByDpi(138));
  KaavioTausta = LuoPohjaPaneeli(this, KaavioPanel, alClient);
  const int pv = ScaleByDpi(6), pl = ScaleByDpi(126);
  UusiPositio = nappi(KaavioPainikkeet, pv, 10, pl, "UUSI", "Uusi positio", [this](TObject* S) { UusiPositioClick(S); });
  PoistaPositio =
      nappi(KaavioPainikkeet, pv, 42, pl, "POISTA", "Poista positio", [this](TObject* S) { PoistaPositioClick(S); });
  TallennaPositio = nappi(KaavioPainikkeet, pv, 74, pl, "TALLENNA", "Tallenna positio",
                          [this](TObject* S) { TallennaPositioClick(S); });
  TallennaPositio->SetEnabled(false);
  Splitter1 = LuoKontrolli<TSplitter>(this, KaavioFrame, alTop);
  // Controls aligned to the top are stacked by their Top, so the splitter is placed at the lower
  // edge of KaavioPanel to land beneath it and resize it.
  Splitter1->SetTop(KaavioPanel->Top() + KaavioPanel->Height());
  Splitter1->SetHeight(2);
  GridPanel = LuoPohjaPaneeli(this, KaavioFrame, alClient);
  GridTab = LuoKontrolli<TTabControl>(this, GridPanel, alClient);
  GridTab->Tabs()->Add(QStringLiteral("Pohja"));
  GridTab->OnChange = [this](TObject* S) { GridTabChange(S); };
  GridTab->OnChanging = [this](TObject* S, bool& A) { GridTabChanging(S, A); };
  GridTausta = LuoPohjaPaneeli(this, GridTab, alClient);

  PopupMenu = new TPopupMenu(this);
  PopupMenu->OnPopup = [this](TObject* S) { PopupMenuPopup(S); };
  MenuVaihtoehtoinen = new TMenuItem(this);
  MenuVaihtoehtoinen->SetCaption(QStringLiteral("Vaihtoehtoinen alkamisaika"));
  MenuVaihtoehtoinen->OnClick = [this](TObject* S) { MenuVaihtoehtoinenClick(S); };
  PopupMenu->Items()->Add(MenuVaihtoehtoinen);
  auto* viiva = new TMenuItem(this);
  viiva->SetCaption(QStringLiteral("-"));
  PopupMenu->Items()->Add(viiva);
  MenuTyhjaaTunnit = new TMenuItem(this);
  MenuTyhjaaTunnit->SetCaption(QStringLiteral("Tyhjää position tunnit"));
  MenuTyhjaaTunnit->OnClick = [this](TObject* S) { MenuTyhjaaTunnitClick(S); };
  PopupMenu->Items()->Add(MenuTyhjaaTunnit);

  // FormCreate
  FPerusKaavio = new TKiertoTuntiKaavioPerustietoEdit(this);
  FPerusKaavio->SetParent(KaavioTausta);
  FPerusKaavio->SetAlign(alClient);
  FPerusKaavio->OnListClick = [this](TObject* S) { KaavioListaClick(S); };
  // The list asks through this before it lets go of a position; the result tells whether there
  // were unsaved lessons, not whether they were saved.
  FPerusKaavio->OnListCheckChanges = [this](TObject* S) { return KaavioListaCheckChanges(S); };
  FKaavioNimi = new TQuorEdit(this);
  FKaavioNimi->SetParent(EditGroup);
  FKaavioNimi->EnableControl(false);
  FKaavioNimi->PaintDisableCaption = true;
  FKaavioNimi->OnChange = [this](TObject* S) { CheckIfMuutettu(S); };
  FGridit = std::make_unique<TSafeTList>();
  // Without an update timer the form gets no change callbacks, and its object pointers are then
  // not renewed after an update.
  if (TVakriUpdateTimer* ajastin = VakriUpdateTimer()) {
    FUpdateOlio = ajastin->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { OnBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { OnAfterChange(S); };
  }
}

// The registration is keyed by the form and goes first, so that the timer keeps no callbacks into
// a form being destroyed.
TKiertotuntikaavioForm::~TKiertotuntikaavioForm() {
  if (VakriUpdateTimer()) VakriUpdateTimer()->FreeUpdateOlio(this);
  // The template panels go with the form (they are its components); the
  // list only forgets them.
  FGridit->Clear();
}

void TKiertotuntikaavioForm::DoShow() {
  FormShow();
  TForm::DoShow();
}

// Runs at each showing, before the base class's DoShow. The texts are fetched here and not in the
// constructor, and the last call, having a non-null sender, does a full refresh.
void TKiertotuntikaavioForm::FormShow() {
  UusiKaavio->SetCaption(LocText(30633, QStringLiteral("Uusi kiertotuntikaavio")));
  PoistaKaavio->SetCaption(LocText(30634, QStringLiteral("Poista kiertotuntikaavio")));
  TallennaKaavio->SetCaption(LocText(30635, QStringLiteral("Tallenna kiertotuntikaavio")));
  UusiPositio->SetCaption(LocText(30636, QStringLiteral("Uusi positio")));
  PoistaPositio->SetCaption(LocText(30637, QStringLiteral("Poista positio")));
  TallennaPositio->SetCaption(LocText(30638, QStringLiteral("Tallenna positio")));
  EditGroup->SetCaption(LocText(3365, QStringLiteral("Tietojen syöttö/muokkaus")));
  FKaavioNimi->SetCaption(LocText(30639, QStringLiteral("Kiertotuntikaavion nimi")));
  MenuTyhjaaTunnit->SetCaption(LocText(30640, QStringLiteral("Tyhjää position tunnit")));
  MenuVaihtoehtoinen->SetCaption(LocText(3802, QStringLiteral("Vaihtoehtoinen alkamisaika")));
  // Leaves equal margins: unscaled, the field starts at 8 and is 462 - 16 = 446 wide, so it ends
  // at 454, 8 short of the group's edge. The anchors come after the bounds so that they hold these
  // margins.
  FKaavioNimi->SetBounds(ScaleByDpi(8), ScaleByDpi(20), EditGroup->Width() - ScaleByDpi(16), ScaleByDpi(36));
  FKaavioNimi->SetAnchors({akLeft, akTop, akRight});
  KaavioTabChange(this);
}

// The school is handed to the list before the refresh, which fills it. A null school is allowed:
// there is then no selected chart, the tabs are removed and PaivitaGridit stops early.
void TKiertotuntikaavioForm::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  FPerusKaavio->SetKoulu(Value);
  // The list needs its columns before it can hold rows.
  if (Value && FPerusKaavio->RealSarakkeetCount() == 0) FPerusKaavio->CreateSarakkeet();
  PaivitaRuutu();
}

// The tab index is used directly as an index into the school's chart list, so the tabs must stay
// in list order. Gives null with no school, no tab chosen (-1) or an index past the end of the
// list.
TKiertoTuntiKaavio* TKiertotuntikaavioForm::SelectedKaavio() const {
  TSafeTList* kaaviot = FKoulu ? FKoulu->KiertoTuntiKaaviot() : nullptr;
  const int i = KaavioTab->TabIndex();
  if (!kaaviot || i < 0 || i >= kaaviot->Count()) return nullptr;
  return static_cast<TKiertoTuntiKaavio*>(kaaviot->Items(i));
}

// The list's own selection, not a copy: it changes as rows are selected, and it is null while the
// list has no grid.
TSafeTList* TKiertotuntikaavioForm::ValitutPositiot() const {
  return FPerusKaavio->Grid() ? FPerusKaavio->Grid()->ValitutOliot() : nullptr;
}

// Only a single selected row counts. With two rows selected this is null, so lessons cannot be
// edited or saved, though PoistaPositioClick still deletes both.
TKiertoTuntiPositio* TKiertotuntikaavioForm::SelectedPositio() const {
  TSafeTList* v = ValitutPositiot();
  return v && v->Count() == 1 ? dynamic_cast<TKiertoTuntiPositio*>(static_cast<TObject*>(v->Items(0))) : nullptr;
}

vakrisijoittelu::TKiertoTuntiKaavioCtrl* TKiertotuntikaavioForm::NakyvaGrid() const { return KkGrid(FGridPanel); }

// The working copy belongs to the template grid now on show, so it changes with FGridPanel and is
// null when no template is visible.
TKiertoTuntiPositio* TKiertotuntikaavioForm::MuutosPositio() const {
  TKkSijCtrl* g = NakyvaGrid();
  return g ? g->MuutosPositio() : nullptr;
}

// Compares checksums of the lessons in the working copy and in the stored position, so what counts
// is the present content and not whether the grid was clicked. False unless exactly one position
// is selected and a template is visible.
bool TKiertotuntikaavioForm::PositioMuuttunut() const {
  TKiertoTuntiPositio* m = MuutosPositio();
  return m && FSelectedPositio && m->TunnitCrc() != FSelectedPositio->TunnitCrc();
}

bool TKiertotuntikaavioForm::KaavioMuuttunut() { return FSelectedKaavio && FKaavioNimi->DataChanged(); }

// The order matters. PaivitaKaaviot settles the selected chart and position, PaivitaGridit passes
// them to the grids and picks the visible one, and PaivitaPainikkeet reads the working copy from
// that grid.
void TKiertotuntikaavioForm::PaivitaRuutu() {
  PaivitaKaaviot();
  PaivitaGridit();
  PaivitaPainikkeet();
}

// Brings the tabs in line with the school's charts, reusing tabs by position and trimming the
// surplus from the end.
void TKiertotuntikaavioForm::PaivitaKaaviot() {
  TSafeTList* kaaviot = FKoulu ? FKoulu->KiertoTuntiKaaviot() : nullptr;
  const int n = kaaviot ? kaaviot->Count() : 0;
  TStrings* tabit = KaavioTab->Tabs();
  for (int i = 0; i < n; ++i) {
    const QString otsikko = static_cast<TKiertoTuntiKaavio*>(kaaviot->Items(i))->Caption();
    if (i < tabit->Count())
      tabit->SetStrings(i, otsikko);
    else
      tabit->Add(otsikko);
  }
  // Non-zero only during a change from the feed. The tab follows the id, not the place: with ids
  // 7, 9, 12 and tab 1 open, deleting 7 leaves 9, 12, so 9 is found at 0 and the tab moves from 1
  // to 0. If the open chart itself is gone, the first tab is taken.
  if (FSelectedKaavioIdx != 0) {
    int valittu = 0;
    for (int i = 0; i < n; ++i)
      if (static_cast<TKiertoTuntiKaavio*>(kaaviot->Items(i))->Idx() == FSelectedKaavioIdx) valittu = i;
    KaavioTab->SetTabIndex(valittu);
    FSelectedKaavioIdx = 0;
  }
  while (tabit->Count() > n) tabit->Delete(tabit->Count() - 1);
  // The null sender stops KaavioTabChange from calling PaivitaRuutu, which would lead back here
  // without end.
  KaavioTabChange(nullptr);
}

// Takes up the chart of the current tab. The list is reloaded only when the chart object differs
// from the remembered one; setting FSelectedKaavio to null beforehand, as TallennaKaavioClick
// does, forces the reload.
void TKiertotuntikaavioForm::KaavioTabChange(TObject* Sender) {
  TKiertoTuntiKaavio* k = SelectedKaavio();
  if (k != FSelectedKaavio) {
    FSelectedKaavio = k;
    FPerusKaavio->SetKaavio(k);
  }
  // Read after the list may have got a new chart, since the selection comes from the list's rows.
  FSelectedPositio = SelectedPositio();
  FKaavioNimi->SetDataText(k ? k->Caption() : QString());
  if (Sender) PaivitaRuutu();
}

// Offers unsaved work for saving before the tab moves, lessons first and then the name. The change
// of tab is never refused, and a null sender skips the questions.
void TKiertotuntikaavioForm::KaavioTabChanging(TObject* Sender, bool& AllowChange) {
  AllowChange = true;
  if (!Sender) return;
  KaavioListaCheckChanges(Sender);
  if (KaavioMuuttunut()) {
    // The tab index has not moved yet, so this is still the chart being left.
    TKiertoTuntiKaavio* k = SelectedKaavio();
    if (KkKysy(LocText(30644, QStringLiteral("Haluatko tallentaa kiertotuntikaavion muutokset? (%s)"))
                   .replace(QStringLiteral("%s"), k ? k->Caption() : QString()),
               LocText(36, QStringLiteral("Tallennetaanko?"))))
      TallennaKaavioClick(Sender);
  }
}

// Gives each template a panel and a tab, matched by their place in the sorted order. Panels are
// reused: with two panels and three templates one is created, with three panels and one template
// the last two are deleted.
void TKiertotuntikaavioForm::PaivitaGridit() {
  FGridPanel = nullptr;
  if (!FKoulu) return;
  // Reached at the first showing and also when an update removed the chosen template, as
  // OnAfterChange then leaves the field null.
  if (!FSelectedGrid) FSelectedGrid = FKoulu->DefaultGrid();
  GridTab->SetVisible(FKoulu->KiertoTuntiKaaviot() && FKoulu->KiertoTuntiKaaviot()->Count() > 0);
  std::vector<TSijGrid*> pohjat;
  TSafeTList* gridit = FKoulu->SijGrids();
  for (int i = 0; gridit && i < gridit->Count(); ++i) pohjat.push_back(static_cast<TSijGrid*>(gridit->Items(i)));
  // The sort is stable, so templates that compare equal keep the school's order and do not swap
  // tabs between refreshes.
  std::stable_sort(pohjat.begin(), pohjat.end(),
                   [this](TSijGrid* A, TSijGrid* B) { return FKoulu->CompareCaption(A, B) < 0; });
  TStrings* tabit = GridTab->Tabs();
  int nakyva = -1;
  for (size_t i = 0; i < pohjat.size(); ++i) {
    TSijGrid* pohja = pohjat[i];
    TSijCtrlPanel* p = nullptr;
    if (static_cast<int>(i) < FGridit->Count()) {
      p = static_cast<TSijCtrlPanel*>(FGridit->Items(static_cast<int>(i)));
    } else {
      p = new TSijCtrlPanel(this);
      p->SetParent(GridTausta);
      p->SetAlign(alClient);
      p->SetKoulu(FKoulu);
      auto* g = new TKkSijCtrl(this);
      p->CreateTaulu(g);
      g->SetAlign(alClient);
      g->OnMouseDownEvent = [this](TObject* S) { GridClick(S); };
      g->NaytaAlt = false;
      FGridit->Add(p);
    }
    TKkSijCtrl* g = KkGrid(p);
    // A reused panel may have shown another template before, so template, chart and position are
    // set again on each pass.
    g->SetGrid(pohja);
    g->SetNaytettava(pohja);
    g->SetKaavio(FSelectedKaavio);
    g->SetPositio(FSelectedPositio);
    g->SetPopupMenu(PopupMenu);
    if (static_cast<int>(i) < tabit->Count())
      tabit->SetStrings(static_cast<int>(i), pohja->Caption());
    else
      tabit->Add(pohja->Caption());
    const bool nakyy = pohja == FSelectedGrid;
    p->SetVisible(nakyy);
    if (nakyy) {
      FGridPanel = p;
      nakyva = static_cast<int>(i);
    }
  }
  while (FGridit->Count() > static_cast<int>(pohjat.size())) {
    auto* p = static_cast<TSijCtrlPanel*>(FGridit->Items(FGridit->Count() - 1));
    // Taken off the list before it is deleted, so the list never holds a dead panel.
    FGridit->Delete(FGridit->Count() - 1);
    delete p;
  }
  while (tabit->Count() > static_cast<int>(pohjat.size())) tabit->Delete(tabit->Count() - 1);
  if (nakyva >= 0 && nakyva < tabit->Count() && nakyva != GridTab->TabIndex()) GridTab->SetTabIndex(nakyva);
  if (TKkSijCtrl* g = NakyvaGrid()) g->Invalidate();
}

// Deleting needs at least one selected position, saving exactly one, as PositioMuuttunut is false
// without FSelectedPositio.
void TKiertotuntikaavioForm::PaivitaPainikkeet() {
  const bool oikeus = KkSaaMuuttaa();
  const bool kaavio = FSelectedKaavio != nullptr;
  TSafeTList* v = ValitutPositiot();
  const bool positioita = v && v->Count() > 0;
  UusiKaavio->SetEnabled(oikeus);
  PoistaKaavio->SetEnabled(kaavio && oikeus);
  TallennaKaavio->SetEnabled(kaavio && oikeus && KaavioMuuttunut());
  FKaavioNimi->EnableControl(kaavio && oikeus);
  UusiPositio->SetEnabled(kaavio && oikeus);
  PoistaPositio->SetEnabled(positioita && oikeus);
  TallennaPositio->SetEnabled(positioita && oikeus && PositioMuuttunut());
}

// Follows the name as it is typed, without the full refresh that would put the stored name back in
// the field.
void TKiertotuntikaavioForm::CheckIfMuutettu(TObject*) {
  TallennaKaavio->SetEnabled(FSelectedKaavio && FKaavioNimi->DataChanged());
}

// A click in the grid may have altered the working copy, which decides whether the position can be
// saved.
void TKiertotuntikaavioForm::GridClick(TObject*) { PaivitaPainikkeet(); }

// Moves to the template that holds the position's lessons. A position without a template keeps the
// current one on show, so its first lessons can be put there.
void TKiertotuntikaavioForm::KaavioListaClick(TObject*) {
  FSelectedPositio = SelectedPositio();
  if (FSelectedPositio && FSelectedPositio->Grid() && FSelectedPositio->Grid() != FSelectedGrid)
    FSelectedGrid = FSelectedPositio->Grid();
  PaivitaRuutu();
}

// Returns true whenever there were unsaved lessons, whether the answer was Yes or No.
bool TKiertotuntikaavioForm::KaavioListaCheckChanges(TObject*) {
  if (!PositioMuuttunut()) return false;
  // Lives until the function returns, so it covers both the question and the save.
  TVakriHiljaa hiljaa;
  if (KkKysy(LocText(30643, QStringLiteral("Haluatko tallentaa position muutokset? (%s)"))
                 .replace(QStringLiteral("%s"), FSelectedPositio->Caption()),
             LocText(36, QStringLiteral("Tallennetaanko?"))))
    TallennaPositioClick(this);
  return true;
}

// A position's lessons must all lie in one template, so leaving the tab is refused while it has
// any. The working copy is asked before the stored position: once its lessons are emptied in the
// grid the tab can change, even though the stored ones have not been saved away yet.
void TKiertotuntikaavioForm::GridTabChanging(TObject* Sender, bool& AllowChange) {
  TKiertoTuntiPositio* p = MuutosPositio() ? MuutosPositio() : FSelectedPositio;
  AllowChange = !p || p->Count() == 0;
  if (!AllowChange && Sender)
    ShowOptionMessage(
        LocText(30641, QStringLiteral("Yhden kiertotuntikaavion position tunnit voivat olla vain yhdessä tuntipohjassa.")) +
            QStringLiteral(" ") +
            LocText(30642, QStringLiteral("Poista ensin position tunnit nykyisestä tuntipohjasta ennenkuin voit "
                                          "vaihtaa toiseen tuntipohjaan.")),
        LocText(5515, QStringLiteral("Huomautus")), nullptr, 0, false, KkIkoniInfo, Screen->ActiveForm());
}

// Tabs and FGridit are filled in the same sorted order, so one index serves both. FSelectedGrid
// must be set before PaivitaRuutu, or PaivitaGridit would bring the former template back.
void TKiertotuntikaavioForm::GridTabChange(TObject*) {
  const int i = GridTab->TabIndex();
  if (i < 0 || i >= FGridit->Count()) return;
  if (FGridPanel) FGridPanel->SetVisible(false);
  FGridPanel = static_cast<TSijCtrlPanel*>(FGridit->Items(i));
  FSelectedGrid = KkGrid(FGridPanel)->Grid();
  FGridPanel->SetVisible(true);
  KkGrid(FGridPanel)->ClearMuutosPositioTunnit();
  PaivitaRuutu();
}

// Fits the menu to the cell under the mouse. The alternative time is offered only if the position
// has a lesson in that cell and the cell's lesson has an alternative; the check mark tells that
// the position uses it.
void TKiertotuntikaavioForm::PopupMenuPopup(TObject*) {
  TKkSijCtrl* g = NakyvaGrid();
  const int32_t paiva = g ? g->MouseDownPaiva() : 0;
  TSijGridTunti* tunti = g ? g->MouseDownTunti() : nullptr;
  TKiertoTuntiPositio* m = MuutosPositio();
  MenuTyhjaaTunnit->SetVisible(m && m->Count() > 0);
  TKiertoTuntiPositioTunti* pt = m && tunti ? m->FindTunti(paiva, tunti) : nullptr;
  // The cell may hold the lesson at its alternative time.
  if (m && tunti && !pt && tunti->AltTunti()) pt = m->FindTunti(paiva, tunti->AltTunti());
  MenuVaihtoehtoinen->SetVisible(pt && tunti->AltTunti());
  MenuVaihtoehtoinen->SetChecked(pt && pt->Tunti() == tunti->AltTunti());
}

void TKiertotuntikaavioForm::MenuTyhjaaTunnitClick(TObject*) {
  TKkSijCtrl* g = NakyvaGrid();
  if (!g) return;
  g->ClearMuutosPositioTunnit();
  PaivitaRuutu();
}

void TKiertotuntikaavioForm::MenuVaihtoehtoinenClick(TObject*) {
  TKkSijCtrl* g = NakyvaGrid();
  if (!g) return;
  g->ChangeMuutosVaihtoehtoinenAika();
  PaivitaRuutu();
}

// Asks until the name is neither blank nor taken, or the user cancels. Blanks are trimmed only for
// the test; the name is sent as typed.
void TKiertotuntikaavioForm::UusiKaavioClick(TObject*) {
  if (!FKoulu) return;
  QString nimi;
  for (;;) {
    nimi.clear();
    if (!AskText(LocText(30648, QStringLiteral("Anna kiertotuntikaavion nimi")), nimi, Screen->ActiveForm())) return;
    if (nimi.trimmed().isEmpty()) continue;
    if (!FKoulu->CheckUusiKiertoTuntiKaavioNimi(nimi, nullptr)) {
      ShowIconMessage(LocText(30647, QStringLiteral("Samanniminen kiertotuntikaavio on jo olemassa.")),
                      LocText(128, QStringLiteral("Virhe tiedoissa")), KkIkoniVaroitus, Screen->ActiveForm());
      continue;
    }
    break;
  }
  if (TVakriKoulutManagerClient* talk = VakriTalk()) talk->AddKiertoTuntiKaavio(FKoulu->KouluId(), nimi);
  VakriUpdateNow();
  // The new chart is found by its caption, ignoring case. If the server added nothing, no tab
  // matches and the selection stays as it was.
  for (int i = 0; i < KaavioTab->Tabs()->Count(); ++i)
    if (KaavioTab->Tabs()->Strings(i).compare(nimi, Qt::CaseInsensitive) == 0) {
      KaavioTab->SetTabIndex(i);
      KaavioTabChange(this);
      break;
    }
}

void TKiertotuntikaavioForm::PoistaKaavioClick(TObject*) {
  if (!FSelectedKaavio || !FKoulu) return;
  if (!KkKysy(LocText(30645, QStringLiteral("Haluatko varmasti poistaa kiertotuntikaavion? (%s)"))
                  .replace(QStringLiteral("%s"), FSelectedKaavio->Caption()),
              LocText(141, QStringLiteral("Poistetaanko?"))))
    return;
  // A missing server connection ends in the same warning as a refusal. The 86 is the kind by which
  // OnAfterChange also looks up charts; positions go with 87.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (talk && talk->PoistaOlioita(FKoulu->KouluId(), 86, OlioIdxBuf(FSelectedKaavio), QString())) {
    VakriUpdateNow();
    return;
  }
  KkVaroita(LocText(30696, QStringLiteral("Kiertotuntikaaviota ei voitu poistaa.")) + QStringLiteral(" ") + KkTarkista(),
            LocText(30697, QStringLiteral("Kiertotuntikaavion poistaminen")));
}

void TKiertotuntikaavioForm::TallennaKaavioClick(TObject*) {
  if (!FSelectedKaavio || !KaavioMuuttunut() || !FKoulu) return;
  const QString nimi = FKaavioNimi->GetDataText();
  // A name of blanks is none, as for a new chart: nobody could tell it.
  if (nimi.trimmed().isEmpty()) {
    ShowIconMessage(LocText(3679, QStringLiteral("Nimi on pakollinen tieto.")),
                    LocText(128, QStringLiteral("Virhe tiedoissa")), KkIkoniVaroitus, Screen->ActiveForm());
    return;
  }
  // The chart being renamed is passed along with the name; a new chart has none and passes null.
  if (!FKoulu->CheckUusiKiertoTuntiKaavioNimi(nimi, FSelectedKaavio)) {
    ShowIconMessage(LocText(30647, QStringLiteral("Samanniminen kiertotuntikaavio on jo olemassa.")),
                    LocText(128, QStringLiteral("Virhe tiedoissa")), KkIkoniVaroitus, Screen->ActiveForm());
    return;
  }
  TVakriMuutos m;
  m.SetMuutosIdx(FSelectedKaavio->Idx());
  m.AddMuutosText(247, nimi);
  if (!m.MuutosBuf().isEmpty())
    if (TVakriKoulutManagerClient* talk = VakriTalk()) {
      talk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf());
      VakriUpdateNow();
    }
  // Forgetting the chart makes KaavioTabChange see a difference and load the list again.
  FSelectedKaavio = nullptr;
  KaavioTabChange(this);
}

void TKiertotuntikaavioForm::UusiPositioClick(TObject*) {
  if (!FSelectedKaavio || !FKoulu) return;
  // Unsaved lessons are offered for saving while the old position is still selected; the selection
  // is cleared only after that.
  KaavioListaCheckChanges(this);
  if (TKiertoTuntiKaavioCtrl* lista = FPerusKaavio->Grid()) {
    lista->SetValitutOliot(nullptr);
    lista->Invalidate();
  }
  KaavioListaClick(nullptr);
  QString nimi;
  for (;;) {
    nimi.clear();
    if (!AskText(LocText(30649, QStringLiteral("Anna kiertotuntikaavion position nimi")), nimi, Screen->ActiveForm()))
      return;
    if (nimi.trimmed().isEmpty()) continue;
    if (FSelectedKaavio->FindPositio(nimi)) {
      KkVaroita(LocText(30650, QStringLiteral("Kiertotuntikaaviolla on jo samanniminen positio olemassa.")),
                LocText(128, QStringLiteral("Virhe tiedoissa")));
      continue;
    }
    break;
  }
  TKiertoTuntiKaavio* kaavio = FSelectedKaavio;
  if (TVakriKoulutManagerClient* talk = VakriTalk())
    talk->AddKiertoTuntiPositio(FKoulu->KouluId(), static_cast<int32_t>(kaavio->Idx()), nimi);
  VakriUpdateNow();
  // The feed may have replaced the chart object.
  kaavio = FSelectedKaavio;
  if (TKiertoTuntiPositio* uusi = kaavio ? kaavio->FindPositio(nimi) : nullptr) {
    // The row must be selected before PaivitaRuutu, as the refresh reads FSelectedPositio back
    // from the list and would otherwise lose the new position.
    if (TKiertoTuntiKaavioCtrl* lista = FPerusKaavio->Grid()) lista->SetSelectedOlio(uusi);
    FSelectedPositio = uusi;
    PaivitaRuutu();
  }
}

void TKiertotuntikaavioForm::PoistaPositioClick(TObject*) {
  TSafeTList* v = ValitutPositiot();
  if (!v || v->Count() == 0 || !FKoulu) return;
  if (!KkKysy(LocText(30646, QStringLiteral("Haluatko varmasti poistaa valitut positiot? (%d kpl)"))
                  .replace(QStringLiteral("%d"), QString::number(v->Count())),
              LocText(141, QStringLiteral("Poistetaanko?"))))
    return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (talk && talk->PoistaOlioita(FKoulu->KouluId(), 87, OlioListaIdxBuf(v), QString())) {
    VakriUpdateNow();
    return;
  }
  KkVaroita(LocText(30698, QStringLiteral("Positiota ei voitu poistaa.")) + QStringLiteral(" ") + KkTarkista(),
            LocText(30699, QStringLiteral("Position poistaminen")));
}

// Sends the whole set of lessons from the working copy, not the single changes.
void TKiertotuntikaavioForm::TallennaPositioClick(TObject*) {
  TKiertoTuntiPositio* m = MuutosPositio();
  if (!FSelectedPositio || !m || !PositioMuuttunut() || !FKoulu) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (talk && talk->ChangeKiertoTuntiPositionTunnit(FKoulu->KouluId(), FSelectedPositio->Idx(), m->Tunnit())) {
    VakriUpdateNow();
    return;
  }
  KkVaroita(LocText(30700, QStringLiteral("Positiota ei voitu muuttaa.")) + QStringLiteral(" ") + KkTarkista(),
            LocText(30701, QStringLiteral("Position muuttaminen")));
  // The unsaved lessons are dropped: the grid shows the stored ones again.
  if (TKkSijCtrl* g = NakyvaGrid()) {
    g->SetPositio(nullptr);
    g->SetPositio(SelectedPositio());
  }
  PaivitaRuutu();
}

// Goes by the buttons, so the rights and change tests of PaivitaPainikkeet apply here too. The
// name goes first, and its save refreshes the buttons before the second test.
void TKiertotuntikaavioForm::TallennaClick() {
  if (TallennaKaavio->Enabled()) TallennaKaavioClick(this);
  if (TallennaPositio->Enabled()) TallennaPositioClick(this);
}

// Keeps ids in place of the pointers, which may not outlive the update. The template id is taken
// from the visible grid and is 0 when none is shown.
void TKiertotuntikaavioForm::OnBeforeChange(TObject*) {
  FPerusKaavio->HandleBeforeChange();
  FSelectedKaavioIdx = OlioIdx(FSelectedKaavio);
  FSelectedPositioIdx = OlioIdx(FSelectedPositio);
  TKkSijCtrl* g = NakyvaGrid();
  FSelectedGridIdx = g ? OlioIdx(g->Grid()) : 0;
}

// The list renews its own objects first, then the ids are turned back into pointers. An object
// that is gone becomes null, and the refresh falls back to the first chart or the default
// template.
void TKiertotuntikaavioForm::OnAfterChange(TObject*) {
  FPerusKaavio->HandleAfterChange();
  if (FPerusKaavio->Grid()) FPerusKaavio->Grid()->HandleAfterChange(this);
  FSelectedKaavio = FKoulu ? dynamic_cast<TKiertoTuntiKaavio*>(FKoulu->FindOlio(FSelectedKaavioIdx, 86)) : nullptr;
  FSelectedPositio = FKoulu ? dynamic_cast<TKiertoTuntiPositio*>(FKoulu->FindOlio(FSelectedPositioIdx, 87)) : nullptr;
  FSelectedGrid = FKoulu ? dynamic_cast<TSijGrid*>(FKoulu->FindOlio(FSelectedGridIdx, 81)) : nullptr;
  // The template controls still point at the old objects: give them the
  // new ones before anything repaints.
  for (int i = 0; i < FGridit->Count(); ++i) {
    TKkSijCtrl* g = KkGrid(static_cast<TSijCtrlPanel*>(FGridit->Items(i)));
    g->SetKaavio(FSelectedKaavio);
  }
  PaivitaRuutu();
  // Cleared only after the refresh, because PaivitaKaaviot needs the chart id to find the tab; a
  // leftover id would pull later refreshes back to the old chart.
  FSelectedKaavioIdx = FSelectedPositioIdx = FSelectedGridIdx = 0;
}

/*
 * Edits a school's placement grids: a tab and table panel per grid, and below them pages for the
 * grid's settings, the selected lesson and the minute settings. The fields of a page are bound to
 * its change list, which enables the save button and makes KysyTallennus ask before the page or
 * grid is left. Saving checks the fields, sends them through VakriTalk and calls VakriUpdateNow.
 * Updates may renew the model objects, so HandleBeforeChange keeps indices from which
 * HandleAfterChange finds them again. The school must be set before Kalusta builds the controls.
 */
#include "vakri/basedata/VakriGrids.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Imaging.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "session/muutos.h"
#include "vakri/basedata/VakriGridWiz.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int GridsIkoniVirhe = 32513;
constexpr int GridsIkoniKysymys = 32514;
constexpr int GridsIkoniVaroitus = 32515;
constexpr int GridsIkoniInfo = 32516;
// Pages of the setting page control.
constexpr int GridsSivuAsetukset = 0;
// These values must follow the order in which Kalusta adds the sheets, since they are compared
// with ActivePageIndex.
constexpr int GridsSivuTunnit = 1;
constexpr int GridsSivuMinuutit = 2;

bool GridsOikeus() { return VakriOikeus(12); }

// An integer field's value, Tyhja when empty or not a number.
int32_t GridsLuku(TCaptionControl* Kentta, int32_t Tyhja) {
  bool ok = false;
  const int32_t v = Kentta->GetDataText().trimmed().toInt(&ok);
  return ok ? v : Tyhja;
}

bool GridsRastittu(TCaptionControl* Kentta) { return Kentta->GetDataText() == QStringLiteral("1"); }

// The rows of a multi-row number field; an empty or non-numeric row reads
// 0, empty rows at the end are no rows.
std::vector<int32_t> GridsRivit(TCaptionControl* Kentta) {
  // Rows are numbered from 1. Rows "45", "", "75", "" give 45, 0, 75: the last blank row is
  // dropped, while the one in the middle keeps its place so that durations and pauses still pair
  // up by row.
  TCustomMulti m;
  m.SetData(Kentta->GetData());
  int n = m.Count();
  while (n > 0 && RawToStr(m.GetRivi(n)).trimmed().isEmpty()) --n;
  std::vector<int32_t> v;
  for (int i = 1; i <= n; ++i) {
    bool ok = false;
    const int32_t x = RawToStr(m.GetRivi(i)).trimmed().toInt(&ok);
    v.push_back(ok ? x : 0);
  }
  return v;
}

void GridsAsetaRivit(TCaptionControl* Kentta, const TIntegerArray& Arvot) {
  TCustomMulti m;
  for (int32_t x : Arvot) m.AddText(QString::number(x));
  Kentta->SetData(m.Data());
}

// Appends the values one after another in their raw unsigned form; a -1 travels as 4294967295.
QByteArray GridsIntBuf(const std::vector<int32_t>& v) {
  QByteArray b;
  for (int32_t x : v) b += CardinalToRaw(static_cast<uint32_t>(x));
  return b;
}

// Shows the user the reply to the latest request, so it has to be called before another request
// replaces that reply.
void GridsHylatty() {
  if (TVakriKoulutManagerClient* talk = VakriTalk()) TCustomPerusTietoEdit::IlmoitaHylatty(talk->ViimeisinVastaus());
}

}  // namespace

TGrids::TGrids(TComponent* AOwner) : TCustomControl(AOwner) {}

// The panels are deleted here, last one first, and FTaulu is cleared because it points at a table
// in one of them. The update object is registered under this editor and is taken off the timer,
// whose handlers capture this.
TGrids::~TGrids() {
  for (size_t i = FPanelit.size(); i > 0; --i) delete FPanelit[i - 1];
  FPanelit.clear();
  FTaulu = nullptr;
  if (FUpdate)
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
}

void TGrids::Resize() {
  TCustomControl::Resize();
  if (FTaulu) FTaulu->PaivitaRuutu(false);
}

// ---- building

void TGrids::Kalusta() {
  // Builds the editor once; further calls do nothing. FKoulu is read here for the first grid to
  // show, so it must already be set.
  if (FKalustettu) return;
  FKalustettu = true;
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdate = t->AddUpdateOlio(this);
    FUpdate->OnBeforeChange = [this](TObject* S) { HandleBeforeChange(S); };
    FUpdate->OnAfterChange = [this](TObject* S) { HandleAfterChange(S); };
  }
  // The change lists have to exist before LuoKentat, which hands their raw pointers to the fields.
  FTuntiMuutokset = std::make_unique<TMuutokset>();
  FMinuteMuutokset = std::make_unique<TMuutokset>();
  FAsetusMuutokset = std::make_unique<TMuutokset>();
  FGrid = nullptr;

  FAlaPanel = new TPanel(this);
  FAlaPanel->SetParent(this);
  FAlaPanel->SetAlign(alBottom);
  FAlaPanel->SetBevelOuter(bvNone);
  FAlaPanel->SetShowCaption(false);
  FAlaPanel->SetHeight(ScaleByDpi(195));
  FGridTab = new TTabControl(this);
  FGridTab->SetParent(this);
  FGridTab->SetAlign(alClient);
  // Both tab rows ask KysyTallennus before they change, so neither a grid nor a page is left with
  // unsaved edits unless the user saves or drops them.
  FGridTab->OnChanging = [this](TObject*, bool& Allow) { Allow = KysyTallennus(); };
  FGridTab->OnChange = [this](TObject*) { GridTabChange(); };
  FTabCtrl = new TPageControl(this);
  FTabCtrl->SetParent(FAlaPanel);
  FTabCtrl->SetAlign(alClient);
  FTabCtrl->OnChanging = [this](TObject*, bool& Allow) { Allow = KysyTallennus(); };
  FTabCtrl->OnChange = [this](TObject*) { SiirraSetupBox(); };
  auto sivu = [this](int Teksti, const char* Oletus, TPanel*& Paneeli) {
    auto* t = new TTabSheet(this);
    t->SetPageControl(FTabCtrl);
    t->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    Paneeli = new TPanel(this);
    Paneeli->SetParent(t);
    Paneeli->SetAlign(alClient);
    Paneeli->SetBevelOuter(bvNone);
    Paneeli->SetShowCaption(false);
    Paneeli->SetParentBackground(false);
    return t;
  };
  FTabYleiset = sivu(3789, "Sijoituspohjan asetukset", FYleisetPanel);
  FTabGrid = sivu(11706, "Tuntipositioiden asetukset", FGridPanel);
  FTabMinutes = sivu(3788, "Minuuttitarkkuuden asetukset", FMinutesPanel);
  FTabCtrl->SetActivePage(FTabYleiset);

  // The panels come first, so that the state and day buttons set below can read the day count from
  // FTaulu.
  FGrid = FKoulu ? FKoulu->DefaultGridTaiEka() : nullptr;
  PaivitaPohjat();
  LuoKentat();
  NaytaMinuutit();
  NaytaAsetukset();
  AsetaTilat(false);
  PaivitaRuutu();
}

// Binds a field to the change list of its page. The list only tells whether something was edited:
// the save methods read the values from the fields themselves. The numbers need to differ only
// within one list, as 210 is used both on the minute page and on the settings page.
void TGrids::SidoKentta(TCaptionControl* C, TMuutokset* Muutokset, int Kentta) {
  C->SetKentta(Kentta);
  C->SetMuutokset(Muutokset);
  C->OnChange = [this](TObject* S) { KenttaMuuttui(S); };
}

void TGrids::LuoKentat() {
  auto nappi = [this](TWinControl* Parent, const char* Kuva, const QString& Teksti, TNotifyEvent Click) {
    auto* b = new TBitBtn(this);
    b->SetParent(Parent);
    b->SetMargin(10);
    b->SetLayout(blGlyphLeft);
    // A button without its bitmap resource is still made, with its caption alone.
    if (BitmapResourceExists(QString::fromLatin1(Kuva))) b->SetGlyph(*LoadBitmapResource(QString::fromLatin1(Kuva)));
    b->SetCaption(Teksti);
    b->OnClick = std::move(Click);
    return b;
  };
  auto laatikko = [this](TWinControl* Parent, const QString& Otsikko) {
    auto* g = new TGroupBox(this);
    g->SetParent(Parent);
    g->SetCaption(Otsikko);
    return g;
  };
  // Unscaled, the columns start at 8 and 8 + 140 + 6 = 154 and the rows at 8, 50 and 92. The
  // lesson box becomes 154 + 140 + 10 = 304 wide, and the buttons beside it start at 310. The
  // other two pages reuse these positions and the box width.
  const int vali = ScaleByDpi(6), leveys = ScaleByDpi(140), korkeus = ScaleByDpi(36);

  // The lesson page.
  FEditBox = laatikko(FGridPanel, QString());
  FEditBox->SetAlign(alLeft);
  FEditAlkaa = new TQuorKloEdit(this);
  FEditLoppuu = new TQuorKloEdit(this);
  FEditAltAlkaa = new TQuorKloEdit(this);
  FEditAltLoppuu = new TQuorKloEdit(this);
  FEditVVT = new TQuorTextMurto(this);
  // Zero must be allowed for the start times, as a lesson may begin at midnight.
  FEditAlkaa->SetAllowZero(true);
  FEditAltAlkaa->SetAllowZero(true);
  struct TTuntiKentta {
    TCaptionControl* K;
    int Teksti;
    const char* Oletus;
    int Kentta, Vasen, Top;
  };
  const int x1 = ScaleByDpi(8), x2 = x1 + leveys + vali, y1 = ScaleByDpi(8), y2 = y1 + korkeus + vali,
            y3 = y2 + korkeus + vali;
  const TTuntiKentta tunnit[] = {{FEditAlkaa, 85, "Alkaa", 1, x1, y1},
                                 {FEditLoppuu, 3782, "Loppuu", 2, x2, y1},
                                 {FEditAltAlkaa, 8176, "Vaihtoehtoinen alkaa", 4, x1, y2},
                                 {FEditAltLoppuu, 8177, "Vaihtoehtoinen loppuu", 5, x2, y2},
                                 {FEditVVT, 3781, "Vuosiviikkotunteja", 3, x1, y3}};
  // The tab order follows the table: start, end, the alternative pair, then the lesson's value.
  int jarjestys = 0;
  for (const TTuntiKentta& t : tunnit) {
    t.K->SetParent(FEditBox);
    t.K->SetCaption(LocText(t.Teksti, QString::fromUtf8(t.Oletus)));
    t.K->SetBounds(t.Vasen, t.Top, leveys, korkeus);
    t.K->SetTabOrder(jarjestys++);
    SidoKentta(t.K, FTuntiMuutokset.get(), t.Kentta);
  }
  FEditBox->SetWidth(x2 + leveys + ScaleByDpi(10));
  const int napinVasen = FEditBox->Width() + vali;
  FTuntiNew = nappi(FGridPanel, "UUSI", LocText(3785, QStringLiteral("Uusi tunti")), [this](TObject* S) { TuntiNewClick(S); });
  FTuntiDel = nappi(FGridPanel, "POISTA", LocText(3784, QStringLiteral("Poista tunti")), [this](TObject* S) { TuntiDelClick(S); });
  FTuntiSave = nappi(FGridPanel, "TALLENNA", LocText(3783, QStringLiteral("Tallenna tunti")), [this](TObject* S) { TuntiSaveClick(S); });
  FTuntiNew->SetBounds(napinVasen, vali, ScaleByDpi(110), ScaleByDpi(25));
  FTuntiDel->SetBounds(napinVasen, vali + ScaleByDpi(30), ScaleByDpi(110), ScaleByDpi(25));
  FTuntiSave->SetBounds(napinVasen, vali + ScaleByDpi(60), ScaleByDpi(110), ScaleByDpi(25));
  FTuntiDel->SetEnabled(false);
  FTuntiSave->SetEnabled(false);

  // The minute page.
  FMinutesBox = laatikko(FMinutesPanel, QString());
  FMinutesBox->SetAlign(alLeft);
  FMinutesBox->SetWidth(FEditBox->Width());
  FMinutesVVT = new TQuorNumEdit(this);
  FMinutesVVT->SetParent(FMinutesBox);
  FMinutesVVT->SetCaption(LocText(3775, QStringLiteral("Vuosiviikkotunnin kesto (min)")));
  FMinutesVVT->SetBounds(x1, y1, leveys, korkeus);
  FMinutesVVT->SetTabOrder(0);
  SidoKentta(FMinutesVVT, FMinuteMuutokset.get(), 210);
  FMinutesMin = new TQuorNumEdit(this);
  FMinutesPause = new TQuorNumEdit(this);
  // Durations and pauses are parallel lists of up to four rows; row n of one belongs to row n of
  // the other.
  for (TQuorNumEdit* k : {FMinutesMin, FMinutesPause}) {
    k->SetParent(FMinutesBox);
    k->SetMaxLines(4);
    k->SetMultiple(true);
    k->SetLines(4);
  }
  FMinutesMin->SetCaption(LocText(3777, QStringLiteral("Tunnin kesto vähintään (min)")));
  FMinutesMin->SetBounds(x1, y2, leveys, FMinutesMin->Height());
  FMinutesMin->SetTabOrder(1);
  SidoKentta(FMinutesMin, FMinuteMuutokset.get(), 200);
  FMinutesPause->SetCaption(LocText(3776, QStringLiteral("Tauon kesto (min)")));
  FMinutesPause->SetBounds(x2, y2, leveys, FMinutesPause->Height());
  FMinutesPause->SetTabOrder(2);
  // The pause rows follow the duration rows.
  FMinutesPause->SetLeader(FMinutesMin);
  SidoKentta(FMinutesPause, FMinuteMuutokset.get(), 202);
  FMinutesSave = nappi(FMinutesPanel, "TALLENNA", LocText(1, QStringLiteral("Tallenna")), [this](TObject* S) { MinutesSaveClick(S); });
  FMinutesSave->SetBounds(napinVasen, vali, ScaleByDpi(110), ScaleByDpi(25));
  FMinutesSave->SetEnabled(false);

  // The settings page.
  FYleisetBox = laatikko(FYleisetPanel, QString());
  FYleisetBox->SetAlign(alLeft);
  FYleisetBox->SetWidth(FEditBox->Width());
  FYleisetBox->SetParentColor(true);
  const int boksi = FYleisetBox->Width();
  FNimi = new TQuorEdit(this);
  FNimi->SetParent(FYleisetBox);
  FNimi->SetCaption(LocText(11704, QStringLiteral("Sijoituspohjan nimi")));
  FNimi->SetBounds(x1, y1, boksi - ScaleByDpi(18), korkeus);
  FNimi->SetTabOrder(0);
  SidoKentta(FNimi, FAsetusMuutokset.get(), 500);
  auto ruutu = [&](int Teksti, const char* Oletus, int Top, int Kentta, int Tab) {
    auto* c = new TQuorCheckBox(this);
    c->SetParent(FYleisetBox);
    c->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    c->SetBounds(x1, Top, boksi - ScaleByDpi(20), ScaleByDpi(20));
    c->SetTabOrder(Tab);
    SidoKentta(c, FAsetusMuutokset.get(), Kentta);
    return c;
  };
  FOletus = ruutu(3646, "Käytä oletuksena", FNimi->Top() + FNimi->Height() + vali, 210, 1);
  FMinuteOletus = ruutu(3774, "Minuuttisijoittelu oletuksena käytössä", FOletus->Top() + ScaleByDpi(22), 211, 2);
  FTuntiNumerot = ruutu(9971, "Näytä tuntinumerot, ei kellonaikoja", FMinuteOletus->Top() + ScaleByDpi(22), 501, 3);
  FTuntiNrotAlk = new TQuorNumEdit(this);
  FTuntiNrotAlk->SetParent(FYleisetBox);
  FTuntiNrotAlk->SetCaption(LocText(3757, QStringLiteral("Ensimmäisen tunnin numero")));
  FTuntiNrotAlk->SetBounds(x1, FTuntiNumerot->Top() + FTuntiNumerot->Height(), ScaleByDpi(160), korkeus);
  FTuntiNrotAlk->SetTabOrder(4);
  SidoKentta(FTuntiNrotAlk, FAsetusMuutokset.get(), 503);
  FAsetusSave = nappi(FYleisetPanel, "TALLENNA", LocText(1, QStringLiteral("Tallenna")), [this](TObject* S) { AsetusSaveClick(S); });
  FAsetusSave->SetBounds(napinVasen, vali, ScaleByDpi(110), ScaleByDpi(25));
  FAsetusSave->SetEnabled(false);

  // The actions box, on the settings page first.
  FSetupBox = laatikko(FYleisetPanel, LocText(12, QStringLiteral("Toiminnot")));
  FSetupBox->SetAlign(alRight);
  FSetupBox->SetWidth(ScaleByDpi(150));
  const int napinLeveys = FSetupBox->Width() - ScaleByDpi(16);
  FApuri = nappi(FSetupBox, "UUSI", LocText(3779, QStringLiteral("Luo sijoituspohja")), [this](TObject* S) { ApuriClick(S); });
  FApuri->SetBounds(ScaleByDpi(8), ScaleByDpi(18), napinLeveys, ScaleByDpi(25));
  FPoista = nappi(FSetupBox, "POISTA", LocText(3778, QStringLiteral("Poista sijoituspohja")), [this](TObject* S) { PoistaClick(S); });
  FPoista->SetBounds(ScaleByDpi(8), ScaleByDpi(48), napinLeveys, ScaleByDpi(25));
  FPaivaBox = laatikko(FSetupBox, LocText(3780, QStringLiteral("Päivien lukumäärä")));
  FPaivaBox->SetBounds(ScaleByDpi(2), FSetupBox->Height() - ScaleByDpi(52), FSetupBox->Width() - ScaleByDpi(4), ScaleByDpi(50));
  FPaivaBox->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  // Both day buttons run PaivaClick, which tells them apart by Sender.
  FPoistaPaiva = nappi(FPaivaBox, "VAHENNYS", QString(), [this](TObject* S) { PaivaClick(S); });
  FPoistaPaiva->SetBounds(ScaleByDpi(8), ScaleByDpi(18), ScaleByDpi(54), ScaleByDpi(25));
  FPoistaPaiva->SetHint(LocText(6861, QStringLiteral("Vähennä päivien lukumäärää")));
  FPoistaPaiva->SetShowHint(true);
  FLisaaPaiva = nappi(FPaivaBox, "LISAYS", QString(), [this](TObject* S) { PaivaClick(S); });
  FLisaaPaiva->SetBounds(FPaivaBox->Width() - ScaleByDpi(8) - ScaleByDpi(54), ScaleByDpi(18), ScaleByDpi(54),
                         ScaleByDpi(25));
  FLisaaPaiva->SetAnchors(TAnchors{akTop, akRight});
  FLisaaPaiva->SetHint(LocText(6862, QStringLiteral("Lisää päivien lukumäärää")));
  FLisaaPaiva->SetShowHint(true);
}

// There is a single actions box for the three pages, moved by changing its parent to the panel of
// the active page. A page that is neither the lesson nor the minute page counts as the settings
// page.
void TGrids::SiirraSetupBox() {
  if (!FSetupBox || !FTabCtrl) return;
  TTabSheet* s = FTabCtrl->ActivePage();
  TPanel* p = s == FTabGrid ? FGridPanel : (s == FTabMinutes ? FMinutesPanel : FYleisetPanel);
  FSetupBox->SetParent(p);
}

// ---- the grid tabs

bool TGrids::PaivitaPohjat() {
  // Brings tabs and panels in line with the school's grids. Panels are reused by position and not
  // by grid, so after a rename or a deletion panel 2 may show another grid than before; that is
  // why each pass sets the grid of every panel again. Returns whether a grid is selected.
  std::vector<TSijGrid*> gridit;
  TSafeTList* l = FKoulu ? FKoulu->SijGrids() : nullptr;
  for (int i = 0; l && i < l->Count(); ++i) gridit.push_back(VakriOlioAs<TSijGrid>(l, i));
  // The school's own caption order (Finnish letters, Å before Ä and Ö).
  std::stable_sort(gridit.begin(), gridit.end(), [this](TSijGrid* a, TSijGrid* b) {
    return FKoulu->CompareCaption(VakriItem(a), VakriItem(b)) < 0;
  });
  TSijGrid* oletus = FKoulu ? FKoulu->DefaultGridTaiEka() : nullptr;
  TStrings* tabit = FGridTab->Tabs();
  int muistettu = 0;
  for (size_t i = 0; i < gridit.size(); ++i) {
    TSijGrid* g = gridit[i];
    QString teksti = g->Caption();
    if (g == oletus) teksti += QStringLiteral(" ") + LocText(3648, QStringLiteral("(oletus)"));
    // A panel is made only when there are more grids than panels, so its table keeps its handler
    // and settings over updates.
    if (i >= FPanelit.size()) {
      auto* p = new TSijCtrlPanel(this);
      p->SetParent(FGridTab);
      p->SetAlign(alClient);
      p->SetKoulu(FKoulu);
      auto* t = new TBasicSijCtrl(this);
      t->OnMouseDownEvent = [this](TObject* S) { TauluMouseDown(S); };
      t->NaytaAlt = true;
      t->SetKorostusPaiva(-1);
      p->CreateTaulu(t);
      FPanelit.push_back(p);
    }
    if (static_cast<int>(i) < tabit->Count())
      tabit->SetStrings(static_cast<int>(i), teksti);
    else
      tabit->Add(teksti);
    TSijCtrlPanel* p = FPanelit[i];
    p->Taulu()->SetGrid(g);
    p->Taulu()->SetNaytettava(g);
    // A lone grid is shown and selected even if FGrid pointed elsewhere or was null. With several
    // grids, only the one equal to FGrid is made visible.
    const bool nakyva = g == FGrid || gridit.size() == 1;
    p->SetVisible(nakyva);
    if (nakyva) {
      FTaulu = p->Taulu();
      FGrid = g;
      muistettu = static_cast<int>(i);
    }
  }
  // Surplus panels go from the end. FTaulu is cleared before its panel is deleted, or later
  // redraws would use a deleted table.
  while (FPanelit.size() > gridit.size()) {
    TSijCtrlPanel* p = FPanelit.back();
    FPanelit.pop_back();
    if (FTaulu == p->Taulu()) FTaulu = nullptr;
    delete p;
  }
  while (tabit->Count() > static_cast<int>(gridit.size())) tabit->Delete(tabit->Count() - 1);
  if (muistettu < tabit->Count()) FGridTab->SetTabIndex(muistettu);
  return FGrid != nullptr;
}

// Moves the selection to the grid of the new tab. The old panel is hidden through FTaulu, so this
// must happen before FTaulu is replaced. The selected lesson belongs to the old grid and is
// dropped, and the settings are read again from the new one.
void TGrids::GridTabChange() {
  const int i = FGridTab->TabIndex();
  if (i < 0 || i >= static_cast<int>(FPanelit.size())) {
    FTaulu = nullptr;
    FGrid = nullptr;
  } else {
    if (FTaulu)
      if (TSijCtrlPanel* vanha = SijPanel(FTaulu)) vanha->SetVisible(false);
    FPanelit[static_cast<size_t>(i)]->SetVisible(true);
    FTaulu = FPanelit[static_cast<size_t>(i)]->Taulu();
    FGrid = FTaulu->Grid();
  }
  TyhjennaTunti(false, false);
  AsetaTilat(false);
  NaytaAsetukset();
  PaivitaRuutu();
}

int TGrids::NakyvatPaivat() const { return FTaulu ? FTaulu->Paivia() : 0; }

// ---- window services

bool TGrids::CreateNewIfEmpty() {
  // Returns true when the creation dialog was opened, also if the user cancelled it. TuntiNewClick
  // stops on true, so adding a lesson has to be started again after the grid is made.
  if (FTaulu && SijPanel(FTaulu) && SijPanel(FTaulu)->Visible()) return false;
  ApuriClick(this);
  return true;
}

void TGrids::PaivitaRuutu() {
  // Nothing is drawn while the page holding the editor is hidden; the page switch in LiitaGridit
  // calls this again when it is shown.
  if (Parent() && !Parent()->Visible()) return;
  if (FTaulu) FTaulu->PaivitaRuutu(false);
  AsetaPaivaNapit();
}

// Saves one page, the first whose save button is enabled, in the order settings, lesson, minutes.
// The result is true also when the save was refused, so KysyTallennus looks at the change lists
// instead.
bool TGrids::TallennaClick() {
  if (FAsetusSave && FAsetusSave->Enabled())
    AsetusSaveClick(this);
  else if (FTuntiSave && FTuntiSave->Enabled())
    TuntiSaveClick(this);
  else if (FMinutesSave && FMinutesSave->Enabled())
    MinutesSaveClick(this);
  return true;
}

// Returns true, after telling the user, when no grid is selected. The save, day and delete
// commands start with this check and use FGrid without another one.
bool TGrids::PohjaPuuttuu() {
  if (FGrid) return false;
  ShowIconMessage(LocText(3765, QStringLiteral("Sijoituspohjaa ei löytynyt. Luo sijoituspohja ennen asetusten "
                                               "muuttamista.")),
                  LocText(3764, QStringLiteral("Asetuksia ei voitu tallentaa.")), GridsIkoniInfo, GetParentForm(this));
  return true;
}

// ---- states

TMuutokset* TGrids::SivunMuutokset(int Sivu) const {
  switch (Sivu) {
    case GridsSivuAsetukset: return FAsetusMuutokset.get();
    case GridsSivuTunnit: return FTuntiMuutokset.get();
    default: return FMinuteMuutokset.get();
  }
}

// Also false before Kalusta, when the lists do not exist yet.
bool TGrids::Muutoksia(int Sivu) const {
  TMuutokset* m = SivunMuutokset(Sivu);
  return m && m->Count() > 0;
}

// Drops the selected lesson, its highlight and the field contents. EiPiirtoa leaves the redraw to
// the caller, as TauluMouseDown draws at its end. MyosAsetukset empties the two other pages too,
// for when the last grid has gone. The change lists are not touched here; AsetaTilat or the Nayta
// methods clear them.
void TGrids::TyhjennaTunti(bool EiPiirtoa, bool MyosAsetukset) {
  FTunti = nullptr;
  FTuntiIdx = 0;
  if (FTaulu) {
    FTaulu->SetKorostettuTunti(nullptr);
    if (!EiPiirtoa) FTaulu->PaivitaRuutu(false);
  }
  if (!FEditAlkaa) return;
  for (TCaptionControl* k : std::initializer_list<TCaptionControl*>{FEditAlkaa, FEditLoppuu, FEditVVT, FEditAltAlkaa,
                                                                     FEditAltLoppuu})
    k->SetData(QByteArray());
  if (MyosAsetukset)
    for (TCaptionControl* k : std::initializer_list<TCaptionControl*>{FNimi, FOletus, FMinuteOletus, FTuntiNumerot,
                                                                       FTuntiNrotAlk, FMinutesMin, FMinutesPause,
                                                                       FMinutesVVT})
      k->SetData(QByteArray());
}

// Sets which controls can be used from three things: the user's right, a selected grid, and
// Valittu, which says that a lesson can be edited. FUusiTuntiKesken keeps the lesson fields open
// for a lesson that does not exist yet.
void TGrids::AsetaTilat(bool Valittu) {
  if (!FEditAlkaa) return;
  const bool oikeus = GridsOikeus();
  const bool e = Valittu && oikeus;
  const bool g = FGrid && oikeus;
  // With no lesson selected or being added, leftover lesson edits have no target. They are cleared
  // before the save button is set from the list on the next line.
  if (!e && !FUusiTuntiKesken) FTuntiMuutokset->Clear();
  FTuntiSave->SetEnabled(Muutoksia(GridsSivuTunnit));
  FTuntiDel->SetEnabled(FTunti && oikeus);
  for (TCaptionControl* k : std::initializer_list<TCaptionControl*>{FEditAlkaa, FEditLoppuu, FEditVVT, FEditAltAlkaa,
                                                                     FEditAltLoppuu})
    k->EnableControl(e || FUusiTuntiKesken);
  FPoista->SetEnabled(g);
  for (TCaptionControl* k : std::initializer_list<TCaptionControl*>{FNimi, FMinutesMin, FMinutesPause, FMinutesVVT,
                                                                     FMinuteOletus, FTuntiNumerot})
    k->EnableControl(g);
  // A grid keeps 1 to 7 days: at 7 only removing is possible, at 1 only adding.
  const int paivat = NakyvatPaivat();
  FLisaaPaiva->SetEnabled(g && paivat < 7);
  FPoistaPaiva->SetEnabled(g && paivat > 1);
  // The default mark cannot be taken off the default grid; it moves when another grid is marked
  // and saved.
  FOletus->EnableControl(g && FKoulu && FGrid != FKoulu->DefaultGridTaiEka());
  FTuntiNrotAlk->EnableControl(g && GridsRastittu(FTuntiNumerot));
  FTuntiNew->SetEnabled(oikeus);
  FApuri->SetEnabled(oikeus);
}

// Repeats the day button rules after a redraw or a change of days. Without a table the day count
// is 0, which turns the remove button off as well.
void TGrids::AsetaPaivaNapit() {
  if (!FLisaaPaiva) return;
  const bool oikeus = GridsOikeus();
  const bool nakyva = FTaulu && SijPanel(FTaulu) && SijPanel(FTaulu)->Visible();
  const int paivat = NakyvatPaivat();
  FLisaaPaiva->SetEnabled(nakyva && paivat < 7 && oikeus);
  FPoistaPaiva->SetEnabled(paivat > 1 && oikeus);
}

void TGrids::KenttaMuuttui(TObject*) {
  // Can be called while LuoKentat is still running. FAsetusSave is made after the fields and
  // buttons used below, so its presence shows that they exist.
  if (!FTabCtrl || !FAsetusSave) return;
  switch (FTabCtrl->ActivePageIndex()) {
    case GridsSivuAsetukset: FAsetusSave->SetEnabled(Muutoksia(GridsSivuAsetukset)); break;
    case GridsSivuTunnit: FTuntiSave->SetEnabled(Muutoksia(GridsSivuTunnit)); break;
    case GridsSivuMinuutit: FMinutesSave->SetEnabled(Muutoksia(GridsSivuMinuutit)); break;
    default: break;
  }
  FTuntiNrotAlk->EnableControl(GridsRastittu(FTuntiNumerot));
}

// Returns true when the page or selection may change. It asks about the active page only, but the
// answer requires all three change lists to be empty. A save refused by a check, or a cancelled
// question, leaves its changes in the list and so blocks the move.
bool TGrids::KysyTallennus() {
  if (!FTabCtrl) return true;
  const int sivu = FTabCtrl->ActivePageIndex();
  if (Muutoksia(sivu)) {
    QString kysymys;
    if (sivu == GridsSivuAsetukset)
      kysymys = LocText(11707, QStringLiteral("Tallennetaanko sijoituspohjaan tehdyt muutokset?"));
    else if (sivu == GridsSivuTunnit)
      kysymys = LocText(3761, QStringLiteral("Tallennetaanko tuntiin tehdyt muutokset?"));
    else
      kysymys = LocText(11708, QStringLiteral("Tallennetaanko minuuttitarkkuuden asetuksiin tehdyt muutokset?"));
    const int vastaus = OptionRequest(kysymys, LocText(36, QStringLiteral("Tallennetaanko?")), nullptr, 0,
                                      rqYesNoCancel, false, GridsIkoniKysymys, GetParentForm(this));
    // 0 or more is yes and -1 is no. No reads the stored values back, which also clears the change
    // list; any other answer does neither.
    if (vastaus >= 0) {
      TallennaClick();
    } else if (vastaus == -1) {
      if (sivu == GridsSivuAsetukset)
        NaytaAsetukset();
      else if (sivu == GridsSivuTunnit)
        NaytaTunti();
      else
        NaytaMinuutit();
    }
    // The save button was enabled by the edits and has to follow the list after a save or a reset.
    KenttaMuuttui(nullptr);
  }
  return !Muutoksia(GridsSivuAsetukset) && !Muutoksia(GridsSivuTunnit) && !Muutoksia(GridsSivuMinuutit);
}

// ---- lessons

void TGrids::TauluMouseDown(TObject* Sender) {
  auto* t = dynamic_cast<TSijCtrl*>(Sender);
  if (!t) return;
  TSijGridTunti* osuma = t->MouseDownTunti();
  // A click beside the lessons asks only on the lesson page, since on the other pages it does not
  // lead away from their edits.
  if (FTabCtrl->ActivePage() == FTabGrid || osuma)
    if (!KysyTallennus()) return;
  TyhjennaTunti(true, false);
  FTunti = osuma;
  FTuntiIdx = OlioIdx(osuma);
  t->SetKorostettuTunti(osuma);
  if (osuma) {
    if (FTabCtrl->ActivePage() != FTabGrid) {
      FTabCtrl->SetActivePage(FTabGrid);
      SiirraSetupBox();
    }
    // The fields are filled first, as this clears the lesson's change list from which AsetaTilat
    // then sets the save button.
    NaytaTunti();
    AsetaTilat(true);
  } else {
    AsetaTilat(false);
  }
  t->PaintPaivat()->PiirraKaikki();
  t->PaivitaRuutu(false);
}

// Shows the stored values of FTunti and ends any unfinished new lesson, so unsaved edits are lost.
// With no lesson selected the fields stay empty. The alternative times come from a separate lesson
// object that hangs on the main one and may be missing.
void TGrids::NaytaTunti() {
  FUusiTuntiKesken = false;
  if (!FEditAlkaa) return;
  FTuntiMuutokset->Clear();
  for (TCaptionControl* k : std::initializer_list<TCaptionControl*>{FEditAlkaa, FEditLoppuu, FEditVVT, FEditAltAlkaa,
                                                                     FEditAltLoppuu})
    k->SetData(QByteArray());
  if (!FTunti) return;
  FEditAlkaa->SetData(IntToRawStr(FTunti->Alkaa()));
  FEditLoppuu->SetData(IntToRawStr(FTunti->Loppuu()));
  FEditVVT->SetData(MurtoToRaw(FTunti->Vvt()));
  if (TSijGridTunti* alt = FTunti->AltTunti()) {
    FEditAltAlkaa->SetData(IntToRawStr(alt->Alkaa()));
    FEditAltLoppuu->SetData(IntToRawStr(alt->Loppuu()));
  }
}

void TGrids::TuntiNewClick(TObject*) {
  if (CreateNewIfEmpty()) return;
  // FTunti becomes null here, which is how TuntiSaveClick knows that the lesson is to be added and
  // not changed.
  TyhjennaTunti(false, false);
  FUusiTuntiKesken = true;
  AsetaTilat(true);
  // Only the lesson value is filled in, from the grid or as one when there is no grid; the user
  // gives the times.
  FEditVVT->SetData(MurtoToRaw(FGrid ? FGrid->Vvt() : MurtoOne()));
  FEditAlkaa->SetData(QByteArray());
  if (FEditAlkaa->CanFocus()) FEditAlkaa->FocusRivi(1);
  FUusiTuntiKesken = true;
}

// Returns "ok" or the text to show to the user, so callers compare with that exact word. Start,
// end and lesson value are required, and the end must be later than the start.
QString TGrids::TarkistaTunti() {
  if (!FGrid)
    return LocText(3765, QStringLiteral("Sijoituspohjaa ei löytynyt. Luo sijoituspohja ennen asetusten muuttamista."));
  if (FEditAlkaa->GetData().isEmpty() || FEditLoppuu->GetData().isEmpty() || FEditVVT->GetData().isEmpty())
    return LocText(3773, QStringLiteral("Kaikkia tarvittavia kenttiä ei ole täytetty"));
  const int32_t alkaa = GridsLuku(FEditAlkaa, -1), loppuu = GridsLuku(FEditLoppuu, -1);
  const int32_t altAlkaa = GridsLuku(FEditAltAlkaa, -1), altLoppuu = GridsLuku(FEditAltLoppuu, -1);
  const QString virheelliset = LocText(3772, QStringLiteral("Kellonajat virheellisiä"));
  if (alkaa < 0 || alkaa >= loppuu) return virheelliset;
  // An empty time reads as -1, so an empty pair sums to -2 and is skipped as not given. With 540
  // and an empty end the sum is 539, and the pair fails because 540 is not before -1.
  if (altAlkaa + altLoppuu > 0 && (altAlkaa < 0 || altAlkaa >= altLoppuu)) return virheelliset;
  TSijGridPaiva* pohja = FGrid->PaivaGrid();
  // The edited lesson goes along with its new times; for a new lesson it is null.
  if (pohja && pohja->CheckTuntiPaallekkaisyys(alkaa, loppuu, FTunti))
    return LocText(3758, QStringLiteral("Tarkista alkamis- ja päättymisajat. Oppitunnit eivät voi mennä päällekkäin."));
  return QStringLiteral("ok");
}

// Saves in up to two requests: first the lesson's own times and value, then its alternative times.
// A request is sent only if something differs from the stored lesson. A new lesson takes both
// pairs in one request.
void TGrids::TuntiSaveClick(TObject*) {
  if (PohjaPuuttuu()) return;
  const QString tulos = TarkistaTunti();
  if (tulos != QStringLiteral("ok")) {
    ShowIconMessage(tulos, LocText(4241, QStringLiteral("Puuttuvia tietoja")), GridsIkoniVaroitus, GetParentForm(this));
    return;
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return;
  // Empty times now read as 0 and not -1, so an empty alternative pair becomes 0 and 0. That fails
  // altAlkaa < altLoppuu below and means no alternative.
  const int32_t alkaa = GridsLuku(FEditAlkaa, 0), loppuu = GridsLuku(FEditLoppuu, 0);
  const int32_t altAlkaa = GridsLuku(FEditAltAlkaa, 0), altLoppuu = GridsLuku(FEditAltLoppuu, 0);
  const uint32_t pohja = OlioIdx(FGrid->PaivaGrid());
  TMurtoLuku vvt = RawToMurto(FEditVVT->GetData());
  if (MurtoIsZero(vvt)) vvt = MurtoOne();
  const uint32_t koulu = FKoulu->KouluId();
  {
    // One rebuild when the section ends, also after an exception.
    struct TLopuksi {
      TGrids* G;
      ~TLopuksi() {
        // Silent mode ends first. The fields are then read back from the stored lesson, which
        // clears the change list, and after that the save button and the other states are set from
        // it.
        VakriSetSilentMode(false);
        G->NaytaTunti();
        G->KenttaMuuttui(nullptr);
        G->AsetaTilat(G->Tunti() != nullptr);
      }
    } lopuksi{this};
    VakriSetSilentMode(true);
    // Every import may renew the objects: they are found again by index.
    const uint32_t gridIdx = OlioIdx(FGrid);
    // Fetches the changes and looks up grid and lesson again by index. FTunti can be null
    // afterwards, if the grid or the lesson is no longer found.
    auto uudelleen = [this, gridIdx](uint32_t TuntiIdx) {
      VakriUpdateNow();
      FGrid = FKoulu->FindGrid(gridIdx);
      FTunti = FGrid ? dynamic_cast<TSijGridTunti*>(FKoulu->FindOlio(TuntiIdx, vakrityyppi::SijGridTunti)) : nullptr;
      FTuntiIdx = OlioIdx(FTunti);
    };
    bool valmis = false;
    if (alkaa < loppuu) {
      if (!FTunti) {
        if (talk->AddSijGridTunti(koulu, pohja, alkaa, loppuu, altAlkaa, altLoppuu, vvt, 0))
          uudelleen(0);
        else
          GridsHylatty();
        // The index of an added lesson is not known here, so it is looked up by its start and end
        // times.
        FTunti = FGrid ? FGrid->HaeTunti(0, alkaa, loppuu) : nullptr;
        FTuntiIdx = OlioIdx(FTunti);
        // The alternative times went with the same request, so the second step must be skipped.
        valmis = true;
      } else if (alkaa != FTunti->Alkaa() || loppuu != FTunti->Loppuu() || !MurtoEquals(vvt, FTunti->Vvt())) {
        if (talk->ChangeSijGridTunti(koulu, FTunti->Idx(), alkaa, loppuu, 1, vvt, 0))
          uudelleen(FTunti->Idx());
        else
          GridsHylatty();
      }
    }
    // FTunti is tested again because the update after the first request may have left it null.
    if (!valmis && FTunti) {
      const uint32_t tunti = FTunti->Idx();
      TSijGridTunti* alt = FTunti->AltTunti();
      // Three cases: times given without an alternative add one, tied to the main lesson by its
      // index; times given with one change it if times or value differ; no times remove it. The
      // alternative gets the same lesson value as the main lesson, so changing only that value can
      // lead to two requests.
      if (altAlkaa < altLoppuu) {
        if (!alt) {
          if (talk->AddSijGridTunti(koulu, pohja, 0, 0, altAlkaa, altLoppuu, vvt, tunti))
            uudelleen(tunti);
          else
            GridsHylatty();
        } else if (altAlkaa != alt->Alkaa() || altLoppuu != alt->Loppuu() || !MurtoEquals(vvt, alt->Vvt())) {
          if (talk->ChangeSijGridTunti(koulu, alt->Idx(), altAlkaa, altLoppuu, 1, vvt, tunti))
            uudelleen(tunti);
          else
            GridsHylatty();
        }
      } else if (alt) {
        if (talk->PoistaOlioita(koulu, vakrityyppi::SijGridTunti, CardinalToRaw(alt->Idx()), QString()))
          uudelleen(tunti);
        else
          GridsHylatty();
      }
    }
  }
}

void TGrids::TuntiDelClick(TObject*) {
  if (!FTunti || !FKoulu) return;
  const QString kysymys =
      Format(LocText(3760, QStringLiteral("Haluatko varmasti poistaa tunnin?  (%s - %s)")),
             {MinutesToText(FTunti->Alkaa(), QStringLiteral(":"), true), MinutesToText(FTunti->Loppuu(), QStringLiteral(":"), true)});
  if (OptionRequest(kysymys, LocText(3759, QStringLiteral("Tunnin poistaminen")), nullptr, 0, rqYesNo, false,
                    GridsIkoniKysymys, GetParentForm(this)) < 0)
    return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  // The alternative is deleted in the same request as its lesson, listed ahead of it, so that it
  // is not left without a main lesson.
  QByteArray lista;
  if (TSijGridTunti* alt = FTunti->AltTunti()) lista += CardinalToRaw(alt->Idx());
  lista += CardinalToRaw(FTunti->Idx());
  if (talk->PoistaOlioita(FKoulu->KouluId(), vakrityyppi::SijGridTunti, lista, QString())) {
    VakriUpdateNow();
    TyhjennaTunti(false, false);
    AsetaTilat(false);
  }
}

// ---- settings

void TGrids::NaytaAsetukset() {
  if (!FNimi) return;
  // Cleared even without a grid, so that the page does not count as edited.
  FAsetusMuutokset->Clear();
  if (!FGrid) return;
  for (TCaptionControl* k :
       std::initializer_list<TCaptionControl*>{FNimi, FOletus, FMinuteOletus, FTuntiNumerot, FTuntiNrotAlk})
    k->SetData(QByteArray());
  // A grid named "default", in any letter case, is shown with an empty name field.
  if (FGrid->Nimi().toLower() != QStringLiteral("default")) FNimi->SetDataText(FGrid->Nimi());
  if (FKoulu && FGrid == FKoulu->DefaultGridTaiEka()) {
    FOletus->SetDataText(QStringLiteral("1"));
    FOletus->EnableControl(false);
  } else {
    FOletus->EnableControl(true);
  }
  // A negative first number means that clock times are shown. The number field then holds a
  // disabled 1, ready as the suggestion when the box is ticked.
  if (FGrid->TuntiNumerotAlkaa() >= 0) {
    FTuntiNumerot->SetDataText(QStringLiteral("1"));
    FTuntiNrotAlk->SetDataText(QString::number(FGrid->TuntiNumerotAlkaa()));
    FTuntiNrotAlk->EnableControl(true);
  } else {
    FTuntiNrotAlk->SetDataText(QStringLiteral("1"));
    FTuntiNrotAlk->EnableControl(false);
  }
  if (FGrid->MinuutitOletuksena()) FMinuteOletus->SetDataText(QStringLiteral("1"));
}

void TGrids::AsetusSaveClick(TObject*) {
  if (PohjaPuuttuu()) return;
  const QString nimi = FNimi->GetDataText();
  const int32_t oletus = GridsRastittu(FOletus) ? 1 : 0;
  const int32_t minOletus = GridsRastittu(FMinuteOletus) ? 1 : 0;
  // The counterpart of NaytaAsetukset: -1 when lesson numbers are off, otherwise the typed number,
  // with 0 accepted. A ticked box with an empty or negative number gives 1.
  int32_t nro = -1;
  if (GridsRastittu(FTuntiNumerot)) {
    nro = GridsLuku(FTuntiNrotAlk, -1);
    if (nro < 0) nro = 1;
  }
  // The grid itself goes along with the name, so the check can tell it from the others; the
  // creation dialog has no grid yet and passes null.
  if (FKoulu && !FKoulu->CheckUusiGridNimi(nimi, FGrid)) {
    ShowIconMessage(LocText(11705, QStringLiteral("Samanniminen sijoituspohja on jo olemassa.")),
                    LocText(128, QStringLiteral("Virhe tiedoissa")), GridsIkoniVaroitus, GetParentForm(this));
    return;
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  // Only a successful save reads the settings back. After a failure the fields and the change list
  // stay, so the user can try again and KysyTallennus still blocks leaving.
  if (talk && talk->ChangeSijGrid(FKoulu->KouluId(), FGrid->Idx(), nimi, QByteArray(), oletus, minOletus, nro)) {
    VakriUpdateNow();
    NaytaAsetukset();
    KenttaMuuttui(nullptr);
  } else {
    ShowIconMessage(LocText(3768, QStringLiteral("Tietojen tallentaminen ei onnistunut.")),
                    LocText(228, QStringLiteral("Virhe tallennuksessa")), GridsIkoniVirhe, GetParentForm(this));
  }
}

// ---- the minute table

void TGrids::NaytaMinuutit() {
  // These values belong to the school and not to the grid, so they are the same whichever grid tab
  // is open. They are still filled only when a grid is selected.
  if (!FMinutesMin) return;
  FMinuteMuutokset->Clear();
  if (!FGrid || !FKoulu) return;
  for (TCaptionControl* k : std::initializer_list<TCaptionControl*>{FMinutesMin, FMinutesPause, FMinutesVVT})
    k->SetData(QByteArray());
  if (!FKoulu->MinSijoitteluKestoArray().empty()) GridsAsetaRivit(FMinutesMin, FKoulu->MinSijoitteluKestoArray());
  if (!FKoulu->MinSijoitteluPauseArray().empty()) GridsAsetaRivit(FMinutesPause, FKoulu->MinSijoitteluPauseArray());
  FMinutesVVT->SetDataText(QString::number(FKoulu->MinSijoitteluMinsPerVvt()));
}

// Checks the rows and, only if all pass, leaves them sorted in FKestoArray and FPauseArray for
// MinutesSaveClick. Both lists need the same number of rows, so a pause left blank on the last row
// fails.
bool TGrids::TarkistaMinuutit() {
  std::vector<int32_t> kestot = GridsRivit(FMinutesMin);
  std::vector<int32_t> tauot = GridsRivit(FMinutesPause);
  if (kestot.size() != tauot.size()) return false;
  for (size_t i = 0; i < kestot.size(); ++i) {
    const int32_t k = kestot[i], t = tauot[i];
    // A duration is at most 1440 and longer than its pause, so 45 with 10 passes and 45 with 45
    // fails. -1 is accepted only in both fields of a row. A blank row between others reads as 0
    // and 0 and fails, as the pause is not shorter.
    if (k > 1440 || (t != -1 && t >= k) || (k == -1 && t >= 0) || (t == -1 && k >= 0)) return false;
  }
  // Each pause moves with its duration.
  for (size_t i = 0; i + 1 < kestot.size(); ++i) {
    size_t pienin = i;
    for (size_t j = i + 1; j < kestot.size(); ++j)
      if (kestot[j] < kestot[pienin]) pienin = j;
    std::swap(kestot[i], kestot[pienin]);
    std::swap(tauot[i], tauot[pienin]);
  }
  FKestoArray = std::move(kestot);
  FPauseArray = std::move(tauot);
  return true;
}

void TGrids::MinutesSaveClick(TObject*) {
  if (PohjaPuuttuu()) return;
  if (!TarkistaMinuutit()) {
    ShowIconMessage(LocText(3769, QStringLiteral("Tietoja ei voitu tallentaa. Tarkista määritykset.")),
                    LocText(128, QStringLiteral("Virhe tiedoissa")), GridsIkoniVaroitus, GetParentForm(this));
    return;
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  // Sends the arrays that TarkistaMinuutit has just stored, not the rows as typed. An empty minute
  // count goes as 0.
  if (talk && talk->ChangeMinSijoitteluAsetukset(FKoulu->KouluId(), GridsIntBuf(FKestoArray), GridsIntBuf(FPauseArray),
                                                 GridsLuku(FMinutesVVT, 0))) {
    VakriUpdateNow();
    NaytaMinuutit();
    KenttaMuuttui(nullptr);
  } else {
    ShowIconMessage(LocText(3768, QStringLiteral("Tietojen tallentaminen ei onnistunut.")),
                    LocText(228, QStringLiteral("Virhe tallennuksessa")), GridsIkoniVirhe, GetParentForm(this));
  }
}

// ---- days, creation, deletion

void TGrids::PaivaClick(TObject* Sender) {
  if (PohjaPuuttuu()) return;
  // A click on the add button means one day more than the table shows, any other sender one less.
  const int n = NakyvatPaivat() + (Sender == FLisaaPaiva ? 1 : -1);
  if (n < 1 || n > 7 || !FKoulu) return;
  QByteArray paivat;
  // The new week is n copies of the same day grid, so going from 5 to 6 days sends its index six
  // times. The days differ in number only, not in lessons.
  for (int i = 0; i < n; ++i) paivat += CardinalToRaw(OlioIdx(FGrid->PaivaGrid()));
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  // The name is sent unchanged. The three -2 values lie outside what the settings page sends,
  // which is 0 or 1 for the marks and -1 or more for the lesson number.
  if (!talk->ChangeSijGrid(FKoulu->KouluId(), FGrid->Idx(), FGrid->Nimi(), paivat, -2, -2, -2)) GridsHylatty();
  VakriUpdateNow();
  AsetaPaivaNapit();
}

// Runs the creation dialog and sends its values, which the dialog has already checked. Reached
// from the button and, when there is no grid, from CreateNewIfEmpty.
void TGrids::ApuriClick(TObject*) {
  auto dlg = std::make_unique<TGridWizForm>(nullptr);
  dlg->SetKoulu(FKoulu);
  dlg->SetTag(7);
  TCustomForm* aktiivinen = Screen->ActiveForm();
  CenterForm(dlg.get(), aktiivinen);
  if (dlg->ShowModal() == mrOk && FKoulu) {
    TVakriKoulutManagerClient* talk = VakriTalk();
    if (talk && talk->AddSijGrid(FKoulu->KouluId(), dlg->Nimi(), dlg->Paivia(), dlg->Tunteja(), dlg->Alkaa(),
                                 dlg->TuntiKesto(), dlg->TaukoKesto(), dlg->TuntiVvt())) {
      // The update has to come first, so that the school's list holds the new grid. The last grid
      // of the list is then taken as the new one and selected, in place of the one shown before.
      VakriUpdateNow();
      TSafeTList* l = FKoulu->SijGrids();
      if (l && l->Count() > 0) {
        FGrid = VakriOlioAs<TSijGrid>(l, l->Count() - 1);
        FGridIdx = OlioIdx(FGrid);
        PaivitaPohjat();
      }
    } else if (talk) {
      GridsHylatty();
    }
    // Runs after a refused request too: the lesson is dropped and the pages show the stored values
    // of the grid now selected.
    TyhjennaTunti(false, false);
    NaytaAsetukset();
    NaytaTunti();
    AsetaTilat(false);
  }
}

void TGrids::PoistaClick(TObject*) {
  if (PohjaPuuttuu()) return;
  // The caption is part of the question, so the user sees which grid would go.
  const QString kysymys = LocText(3771, QStringLiteral("Haluatko varmasti poistaa sijoituspohjan?")) +
                          QStringLiteral("  (") + FGrid->Caption() + QStringLiteral(")");
  if (OptionRequest(kysymys, LocText(3770, QStringLiteral("Sijoituspohjan poisto")), nullptr, 0, rqYesNo, false,
                    GridsIkoniKysymys, GetParentForm(this)) < 0)
    return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return;
  if (!talk->PoistaOlioita(FKoulu->KouluId(), vakrityyppi::SijGrid, CardinalToRaw(FGrid->Idx()), QString()))
    GridsHylatty();
  // The update leads to HandleAfterChange, which selects the default or first grid when the
  // deleted one is no longer found. The calls below then show that grid without a selected lesson.
  VakriUpdateNow();
  TyhjennaTunti(false, false);
  NaytaAsetukset();
  NaytaTunti();
  AsetaTilat(false);
}

// ---- the change feed

void TGrids::HandleBeforeChange(TObject*) {
  // The table may show objects that the update replaces, so Resize and PaivitaRuutu must not reach
  // it until PaivitaPohjat has set it again. The indices outlive the objects and are taken while
  // the pointers are still usable.
  FTaulu = nullptr;
  FGridIdx = OlioIdx(FGrid);
  FTuntiIdx = OlioIdx(FTunti);
}

void TGrids::HandleAfterChange(TObject*) {
  if (!FKoulu || !FGridTab) return;
  // Index 0 means that no grid was selected before the update. A grid that has gone gives way to
  // the default or first one.
  if (FGridIdx) {
    FGrid = FKoulu->FindGrid(FGridIdx);
    if (!FGrid) FGrid = FKoulu->DefaultGridTaiEka();
  }
  if (FGrid && FTuntiIdx) {
    FTunti = dynamic_cast<TSijGridTunti*>(FKoulu->FindOlio(FTuntiIdx, vakrityyppi::SijGridTunti));
    // If the selection moved to another grid, a lesson of the old one must not stay selected.
    if (FTunti && FTunti->Grid() != FGrid) FTunti = nullptr;
  }
  const bool pohja = PaivitaPohjat();
  if (pohja) {
    if (FTaulu) FTaulu->SetKorostettuTunti(FTunti);
    // A lesson that is still there keeps its fields as they are, so an update from elsewhere does
    // not wipe what the user is typing.
    if (FTunti) {
      PaivitaRuutu();
      return;
    }
  } else {
    // No grid is left: the fields of all pages are emptied.
    TyhjennaTunti(false, true);
  }
  AsetaTilat(false);
  PaivitaRuutu();
}

// ---- on the base-data window

TGrids* LiitaGridit(TComponent* Ikkuna, TTabSheet* Sivu, TPageControl* Sivut, TVakriKoulu* Koulu) {
  // Puts the editor on a page of an existing window and hooks it into the page switch and the Save
  // action. Returns null without a page or page control; Ikkuna is used unchecked and becomes the
  // owner, so the caller must not delete the result.
  if (!Sivu || !Sivut) return nullptr;
  auto* g = new TGrids(Ikkuna);
  g->SetParent(Sivu);
  g->SetAlign(alClient);
  // The school goes in before Kalusta, which picks the first grid and fills the fields from it.
  g->SetKoulu(Koulu);
  g->Kalusta();
  // The page switch opens the creation dialog when there is no grid.
  TNotifyEvent vaihto = Sivut->OnChange;
  Sivut->OnChange = [g, Sivu, Sivut, vaihto](TObject* S) {
    // The earlier handler is kept and runs first, so the window's own page switching still works.
    if (vaihto) vaihto(S);
    if (Sivut->ActivePage() == Sivu) {
      g->CreateNewIfEmpty();
      g->PaivitaRuutu();
    }
  };
  // The window's save key saves the editor's page while it is shown.
  if (auto* tallenna = dynamic_cast<TAction*>(Ikkuna->FindComponent(QStringLiteral("Save")))) {
    TNotifyEvent vanha = tallenna->OnExecute;
    tallenna->OnExecute = [g, Sivu, Sivut, vanha](TObject* S) {
      // On the editor's page the window's own save handler is not run; on the other pages it runs
      // as before.
      if (Sivut->ActivePage() == Sivu)
        g->TallennaClick();
      else if (vanha)
        vanha(S);
    };
  }
  return g;
}

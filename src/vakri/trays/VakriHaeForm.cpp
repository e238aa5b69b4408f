/*
 * Runs a pick window with one grid per kind of object on tabs and turns the selection into a
 * result list, a first object and a line of names. A caller sets the school, mask, kind and
 * options, calls Init to create or refresh the grids, and then shows the form, which opens the
 * starting tab. FAktCtrl, the grid of the active tab, links the parts: HaeTabsChange sets it, and
 * the search, column and pick handlers work on it and allow for null. Settings and results last
 * until they are overwritten, also between uses of a kept form.
 */
#include "vakri/trays/VakriHaeForm.h"

#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

THaeForm*& HaeFormJaettu() {
  static THaeForm* form = nullptr;
  return form;
}

// The kinds in the order of the mask's positions.
const THaeLaji kMaskinLajit[7] = {hlOpettajat, hlLuokat, hlHuoneet, hlHenkilot, hlMuut, hlOpiskelijat, hlRyhmat};

TSafeTList* KoulunLista(TVakriKoulu* K, THaeLaji Laji) {
  if (!K) return nullptr;
  switch (Laji) {
    case hlLuokat: return K->Luokat();
    case hlOpettajat: return K->Opettajat();
    case hlHuoneet: return K->Huoneet();
    case hlHenkilot: return K->Henkilokunta();
    case hlMuut: return K->MuutResurssit();
    case hlOpiskelijat: return K->Oppilaat();
    case hlRyhmat: return K->Ryhmat();
  }
  return nullptr;
}

// Values 0 to 5 match THaeLaji, but groups are 10 here and 6 in the enum, so a plain cast would
// not do. Any other value, such as 7, falls back to classes.
THaeLaji LajiHakuLajista(uint8_t HakuLaji) {
  switch (HakuLaji) {
    case 1: return hlOpettajat;
    case 2: return hlHuoneet;
    case 3: return hlHenkilot;
    case 4: return hlMuut;
    case 5: return hlOpiskelijat;
    case 10: return hlRyhmat;
    default: return hlLuokat;
  }
}

}  // namespace

// The form has no owner, so it lives until someone deletes it. It comes back with the last user's
// school, mask, lists and flags, so set what matters before each Init.
THaeForm* JaettuHaeForm() {
  if (!HaeFormJaettu()) HaeFormJaettu() = new THaeForm(nullptr);
  return HaeFormJaettu();
}

THaeForm::THaeForm(TComponent* AOwner) : TForm(AOwner), FHakuTulokset(std::make_unique<TSafeTList>()) {
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(400), ScaleByDpi(550));

  AlaPaneeli = new TPanel(this);
  AlaPaneeli->SetName(QStringLiteral("AlaPaneeli"));
  AlaPaneeli->SetParent(this);
  AlaPaneeli->SetBevelOuter(bvNone);
  AlaPaneeli->SetCaption(QString());
  AlaPaneeli->SetHeight(ScaleByDpi(41));
  AlaPaneeli->SetAlign(alBottom);

  btnOK = new TButton(this);
  btnOK->SetName(QStringLiteral("btnOK"));
  btnOK->SetParent(AlaPaneeli);
  btnOK->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  btnOK->SetDefault(true);
  btnOK->OnClick = [this](TObject* s) { HaeBtnClick(s); };

  btnSulje = new TButton(this);
  btnSulje->SetName(QStringLiteral("btnSulje"));
  btnSulje->SetParent(AlaPaneeli);
  btnSulje->SetBounds(ScaleByDpi(317), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  btnSulje->SetAnchors(TAnchors{akRight, akTop});
  btnSulje->OnClick = [this](TObject* s) { btnSuljeClick(s); };

  SelkarHakuLbl = new TLabel(this);
  SelkarHakuLbl->SetName(QStringLiteral("SelkarHakuLbl"));
  SelkarHakuLbl->SetParent(this);
  SelkarHakuLbl->SetLeft(ScaleByDpi(8));
  SelkarHakuLbl->SetAnchors(TAnchors{akLeft, akBottom});
  SelkarHakuLbl->SetCaption(QStringLiteral("Rajaa Selkarin haulla..."));
  SelkarHakuLbl->OnClick = [this](TObject* s) { SelkarHakuLblClick(s); };

  HaeTabs = new TPageControl(this);
  HaeTabs->SetName(QStringLiteral("HaeTabs"));
  HaeTabs->SetParent(this);
  HaeTabs->SetBounds(0, 0, ClientWidth(), ScaleByDpi(480));
  HaeTabs->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  HaeTabs->OnChange = [this](TObject* s) { HaeTabsChange(s); };
  auto sivu = [this](const char* Nimi, int Tag) {
    auto* s = new TTabSheet(this);
    s->SetName(QString::fromLatin1(Nimi));
    s->SetPageControl(HaeTabs);
    s->SetTag(Tag);
    return s;
  };
  SivuLuokat = sivu("SivuLuokat", 0);
  SivuOpettajat = sivu("SivuOpettajat", 1);
  SivuHuoneet = sivu("SivuHuoneet", 2);
  SivuHenkilot = sivu("SivuHenkilot", 3);
  SivuMuut = sivu("SivuMuut", 4);
  SivuOpiskelijat = sivu("SivuOpiskelijat", 5);
  SivuRyhmat = sivu("SivuRyhmat", 0);

  MainMenu = new TMainMenu(this);
  auto item = [this](TMenuItem* Parent, const QString& Caption, TNotifyEvent OnClick, TShortCut Pikanappain = 0) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Caption);
    if (Pikanappain) m->SetShortCut(Pikanappain);
    m->OnClick = std::move(OnClick);
    Parent->Add(m);
    return m;
  };
  ToiminnotMenu = item(MainMenu->Items(), LocText(12, QStringLiteral("Toiminnot")), nullptr);
  HaeMenu = item(ToiminnotMenu, LocText(14, QStringLiteral("Hae")), [this](TObject* s) { HaeBtnClick(s); });
  SuljeMenu = item(ToiminnotMenu, LocText(4, QStringLiteral("Sulje")), [this](TObject* s) { btnSuljeClick(s); });
  EtsiMenu = item(MainMenu->Items(), QStringLiteral("Etsi"), [this](TObject* s) { EtsiMenuClick(s); });
  EtsiHakusanallaMenu = item(
      EtsiMenu, QStringLiteral("Etsi hakusanalla..."),
      [this](TObject*) {
        if (FAktCtrl) FAktCtrl->Etsi();
      },
      ShortCut(static_cast<TVirtualKey>('F'), TShiftState{ssCtrl}));
  EtsiSeuraavaMenu = item(
      EtsiMenu, QStringLiteral("Etsi seuraava"),
      [this](TObject*) {
        if (FAktCtrl) FAktCtrl->EtsiNext();
      },
      ShortCut(static_cast<TVirtualKey>('N'), TShiftState{ssCtrl}));
  SetMenu(MainMenu);

  ActionList1 = new TActionList(this);
  Enter = new TAction(this);
  Enter->SetName(QStringLiteral("Enter"));
  Enter->SetShortCut(ShortCut(VK_RETURN, TShiftState{}));
  Enter->SetActionList(ActionList1);
  // Passes the grid as the sender, so Enter takes HaeBtnClick's double-click path, where the
  // highlighted row can stand in for an empty selection.
  Enter->OnExecute = [this](TObject*) { HaeBtnClick(FAktCtrl); };

  SetCaption(LocText(14, QStringLiteral("Hae")));
  btnOK->SetCaption(LocText(14, QStringLiteral("Hae")));
  btnSulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  Constraints().SetMinWidth(ScaleByDpi(200));
  Constraints().SetMinHeight(ScaleByDpi(200));
  SetHeight(ScaleByDpi(550));
}

// Clears the shared slot only when this is the shared instance; another THaeForm must leave it
// alone. The two lists belong to the callers, so they are dropped and not deleted.
THaeForm::~THaeForm() {
  if (HaeFormJaettu() == this) HaeFormJaettu() = nullptr;
  FNaytettavat = nullptr;
  FKohteet = nullptr;
}

void THaeForm::SetParentForm(TCustomForm* Value) {
  SetPopupMode(pmExplicit);
  SetPopupParent(Value);
}

TTabSheet* THaeForm::Sivu(THaeLaji Laji) const {
  switch (Laji) {
    case hlLuokat: return SivuLuokat;
    case hlOpettajat: return SivuOpettajat;
    case hlHuoneet: return SivuHuoneet;
    case hlHenkilot: return SivuHenkilot;
    case hlMuut: return SivuMuut;
    case hlOpiskelijat: return SivuOpiskelijat;
    case hlRyhmat: return SivuRyhmat;
  }
  return nullptr;
}

// Run it after the setters and before the form is shown: FormShow relies on the tab visibility
// decided here. Grids are created once per kind and kept, while the school, the list and
// multi-selection are set again on each call.
void THaeForm::Init() {
  // 1. A position holding "1" shows its kind; past the end of the mask the
  // six resource and class kinds show and groups do not.
  bool naytetaan[7] = {};
  // With the mask "0100" classes show, while teachers, rooms and staff do not. Positions 4 and 5,
  // other resources and students, lie past the end and show; position 6 is groups and stays
  // hidden.
  for (int i = 0; i < 7; ++i)
    naytetaan[kMaskinLajit[i]] = i < FNakyvat.size() ? FNakyvat[i] == QLatin1Char('1') : kMaskinLajit[i] != hlRyhmat;
  // 2.
  for (const THaeLaji laji : kMaskinLajit) {
    TTabSheet* s = Sivu(laji);
    // A grid made earlier stays in FCtrls when its kind is hidden, which is why RakennaSarakkeet
    // tests TabVisible as well as the pointer.
    if (!naytetaan[laji]) {
      s->SetTabVisible(false);
      continue;
    }
    TNaytaTiedotCtrl*& c = FCtrls[laji];
    if (!c) {
      c = LuoHaeTiedotCtrl(this, laji);
      c->SetParent(s);
      c->SetAlign(alClient);
      c->SetOwnerForm(this);
      c->OnDblClick = [this](TObject* s) { HaeBtnClick(s); };
      c->OnClick = [this](TObject* s) {
        if (OnListaClick) OnListaClick(s);
      };
      // A registry search changes the rows and the label: the tab is laid
      // out again.
      if (laji != hlRyhmat) c->OnSelkarHaku = [this](TObject*) { HaeTabsChange(HaeTabs); };
      // Totals are decided when the grid is created, so NaytaSummat has to be set before the Init
      // that first makes it. The teachers' grid is left out.
      if (laji != hlOpettajat) {
        c->SetShowSummat(FNaytaSummat);
        if (FNaytaSummat) c->SetSummaRiviMode(srmRiviLkm);
      }
      if (THeaderControl* h = c->Header()) {
        h->SetImages(CreateSortImageList(c));
        if (laji != hlRyhmat) {
          FSarakeMenut[laji].reset(
              LuoSarakeMenu([this](TObject* s) { ValitseSarakkeetMenuClick(s); }, nullptr, nullptr, nullptr, nullptr));
          h->SetPopupMenu(FSarakeMenut[laji].get());
        }
      }
    }
    c->SetKoulu(FKoulu);
    // A list from the caller replaces the school's list in each shown grid, whatever its kind, so
    // the mask has to fit its contents.
    c->SetNakyvaLista(FNaytettavat ? FNaytettavat : KoulunLista(FKoulu, laji));
    c->SetMultiSelect(FMoniValinta);
    s->SetTabVisible(true);
  }
  // 3. Built at every use: a kept window follows the school's column layout
  // as it now is, also after another file was opened.
  RakennaSarakkeet();
}

// Works in two passes: the first builds the columns and finds the widest shown grid, the second
// fits the columns once the window has its final width.
void THaeForm::RakennaSarakkeet() {
  int leveys = 0;
  for (const THaeLaji laji : kMaskinLajit) {
    TNaytaTiedotCtrl* c = FCtrls[laji];
    if (!c || !Sivu(laji)->TabVisible()) continue;
    c->CreateNaytaSarakkeet();
    c->SetCursor(crDefault);
    leveys = std::max(leveys, c->SarakeWidth());
  }
  // At a scale of 1, a widest grid of 950 gives 800 and one of 300 gives 400; the scroll bar and 8
  // more are then added.
  leveys = std::clamp(leveys, ScaleByDpi(400), ScaleByDpi(800));
  SetClientWidth(leveys + GetSystemMetrics(SM_CXVSCROLL) + ScaleByDpi(8));
  for (const THaeLaji laji : kMaskinLajit)
    if (FCtrls[laji] && Sivu(laji)->TabVisible()) FCtrls[laji]->OptimoiSarakeLeveys();
  if (FAktCtrl) FAktCtrl->Invalidate();
}

void THaeForm::DoShow() {
  FormShow();
  TForm::DoShow();
}

void THaeForm::FormShow() {
  SivuLuokat->SetCaption(LocText(15, QStringLiteral("Luokat")));
  SivuOpettajat->SetCaption(LocText(6, QStringLiteral("Opettajat")));
  SivuHuoneet->SetCaption(LocText(19, QStringLiteral("Opetustilat")));
  SivuHenkilot->SetCaption(LocText(41, QStringLiteral("Henkilökunta")));
  SivuMuut->SetCaption(LocText(40, QStringLiteral("Muut resurssit")));
  SivuOpiskelijat->SetCaption(LocText(9, QStringLiteral("Opiskelijat")));
  SivuRyhmat->SetCaption(LocText(29, QStringLiteral("Ryhmät")));
  EtsiMenu->SetCaption(LocText(37, QStringLiteral("Etsi")));
  EtsiHakusanallaMenu->SetCaption(LocText(3745, QStringLiteral("Etsi hakusanalla")) + QStringLiteral("..."));
  EtsiSeuraavaMenu->SetCaption(LocText(3744, QStringLiteral("Etsi seuraava")));
  TTabSheet* s = Sivu(LajiHakuLajista(FHakuLaji));
  // A hidden kind leaves the first shown tab active.
  if (!s->TabVisible())
    for (const THaeLaji laji : kMaskinLajit)
      if (Sivu(laji)->TabVisible()) {
        s = Sivu(laji);
        break;
      }
  HaeTabs->SetActivePage(s);
  // Called directly because the preselection below needs FAktCtrl to point at the grid of the page
  // just activated.
  HaeTabsChange(HaeTabs);
  if (FAktCtrl && FKohteet && FKohteet->Count() > 0) {
    FAktCtrl->SetValitutOliot(FKohteet);
    FAktCtrl->UpdateScrollByValitutOliot();
  }
}

void THaeForm::HaeTabsChange(TObject*) {
  FAktCtrl = nullptr;
  for (const THaeLaji laji : kMaskinLajit)
    if (FCtrls[laji] && Sivu(laji) == HaeTabs->ActivePage()) FAktCtrl = FCtrls[laji];
  // The label comes first because its visibility decides the height. With the panel's top at 500,
  // a visible label goes to 480 and the tabs end at 477; without it they end at 496.
  AsetaHakuLabel();
  if (SelkarHakuLbl->Visible()) {
    SelkarHakuLbl->SetTop(AlaPaneeli->Top() - 20);
    HaeTabs->SetHeight(SelkarHakuLbl->Top() - 3);
  } else {
    HaeTabs->SetHeight(AlaPaneeli->Top() - 4);
  }
  btnOK->SetEnabled(FAktCtrl && FAktCtrl->Oliot()->Count() > 0);
}

// Shown on the tabs whose grid can be narrowed by a registry search (never
// on the groups tab).
void THaeForm::AsetaHakuLabel() {
  const bool ryhmat = HaeTabs->ActivePage() == SivuRyhmat;
  if (!FAktCtrl || ryhmat) {
    SelkarHakuLbl->SetVisible(false);
    return;
  }
  ::AsetaHakuLabel(SelkarHakuLbl, FAktCtrl->SelkarHakuAsText(), FAktCtrl->SelkarHakuTarkenne(),
                   FAktCtrl->SelkarHakuEnabled());
}

// Sender decides the path: the active grid means a double click or Enter, anything else the button
// or the menu. From the button an empty selection still ends with 1, leaving HakuRes null and
// Hakurivi empty, so callers must expect that.
void THaeForm::HaeBtnClick(TObject* Sender) {
  if (!FAktCtrl) return;
  // 1.
  SetModalResult(1);
  FHakuTulokset->CopyFrom(*FAktCtrl->ValitutOliot());
  // 2. Nothing to pick from: the window stays open.
  if (FAktCtrl->Oliot()->Count() == 0) {
    SetModalResult(0);
    return;
  }
  // 3.
  FHakurivi.clear();
  FHakuRes = FHakuTulokset->Count() > 0 ? VakriOlio(FHakuTulokset->Items(0)) : nullptr;
  if (Sender == FAktCtrl) {
    // 4. Double click or Enter: the highlighted row stands in for an
    // empty selection, also as the first result.
    if (FHakuTulokset->Count() == 0) {
      TObject* korostettu = FAktCtrl->KorostettuOlio();
      if (!korostettu) {
        SetModalResult(0);
        return;
      }
      FHakuTulokset->Add(korostettu);
      FHakuRes = VakriOlio(FHakuTulokset->Items(0));
    }
  } else if (FHakuTulokset->Count() == FAktCtrl->Oliot()->Count() && FAktCtrl->SelkarHaku().isEmpty()) {
    // 5.
    FHakurivi = QStringLiteral("*");
    // Reached when the whole grid is selected and no registry search is set; the result list and
    // HakuRes still hold the objects. With a search set, the names are spelled out even if all
    // rows are selected.
    return;
  }
  // 6.
  std::vector<TVakriBaseClass*> nimetyt;
  // With FHaeOppLk the line names the students' main groups, each once and in order of first
  // appearance: three students from 7A, 7B and 7A give two names. The result list still holds the
  // students.
  if (FHaeOppLk && FAktCtrl == FCtrls[hlOpiskelijat]) {
    for (int i = 0; i < FHakuTulokset->Count(); ++i) {
      auto* r = dynamic_cast<TResurssi*>(VakriOlio(FHakuTulokset->Items(i)));
      TVakriBaseClass* lk = r ? r->MainRyhma() : nullptr;
      if (lk && std::find(nimetyt.begin(), nimetyt.end(), lk) == nimetyt.end()) nimetyt.push_back(lk);
    }
  } else {
    for (int i = 0; i < FHakuTulokset->Count(); ++i) nimetyt.push_back(VakriOlio(FHakuTulokset->Items(i)));
  }
  QStringList nimet;
  for (TVakriBaseClass* o : nimetyt)
    if (o) nimet << (FHaeLyhCap ? o->LyhCaption() : o->LongCaption());
  FHakurivi = nimet.join(QLatin1Char(','));
}

// The results of an earlier pick stay in place, so callers must look at the modal result before
// reading them.
void THaeForm::btnSuljeClick(TObject*) { SetModalResult(7); }

// Gives the column chooser one letter per shown kind. Groups have no letter, so with only the
// groups tab visible the method ends at the empty check.
void THaeForm::ValitseSarakkeetMenuClick(TObject*) {
  if (!FAktCtrl) return;
  QString kirjaimet;
  const struct {
    THaeLaji Laji;
    char Kirjain;
  } lajit[] = {{hlOpettajat, 'O'}, {hlHuoneet, 'H'}, {hlHenkilot, 'E'},
               {hlMuut, 'M'},      {hlOpiskelijat, 'S'}, {hlLuokat, 'L'}};
  for (const auto& l : lajit)
    if (FCtrls[l.Laji] && Sivu(l.Laji)->TabVisible()) kirjaimet += QLatin1Char(l.Kirjain);
  if (kirjaimet.isEmpty()) return;
  // The chooser's pages follow the tabs' order: the active tab's place
  // among the visible ones.
  int aktTabi = 0;
  // Hidden pages are not counted: with classes hidden and rooms active, only teachers come before,
  // so the index is 1.
  for (int i = 0; i < HaeTabs->PageCount() && HaeTabs->Pages(i) != HaeTabs->ActivePage(); ++i)
    if (HaeTabs->Pages(i)->TabVisible()) ++aktTabi;
  if (FAktCtrl->ValitseNakyvat(aktTabi, kirjaimet)) RakennaSarakkeet();
}

void THaeForm::EtsiMenuClick(TObject*) {
  EtsiSeuraavaMenu->SetEnabled(FAktCtrl && !FAktCtrl->Etsittava().isEmpty());
}

// When a search changes the rows, the OnSelkarHaku handler attached in Init lays the tab out
// again.
void THaeForm::SelkarHakuLblClick(TObject*) {
  if (FAktCtrl) FAktCtrl->HaeZuzoderuzid();
}

/*
 * Shows one course's division into groups: the students who chose the course on the left, a tab
 * per group on the right, and buttons and menus that move students between them. SetKurssi builds
 * the pages through LuoSivu; page 0 of FCtrlList is the course and page n is the group on tab n -
 * 1 of TabCtrl. TabCtrlChange keeps FAktSivu and FAktPalkit in step with the active tab, and
 * AsetaNapit derives the button states from the selections. A user's change goes as a command to
 * the server client and is followed by VakriUpdateNow, without the click handlers touching the
 * lists themselves. The lists are refreshed by HandleBeforeChange and HandleAfterChange, which
 * FormShow registers and FormClose removes.
 */
#include "vakri/basedata/VakriJaaRyhmiin.h"

#include <algorithm>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/basedata/VakriRyhmaOppLasnaolotForm.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaRyhmat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriSelkarTunnistus.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

constexpr int JrIkoniKysymys = 32514;
constexpr int JrIkoniVaroitus = 32515;

// Without a logged-in user there is no right to change, so the move buttons stay disabled.
bool JrSaaMuuttaa() { return VakriUser() && VakriUser()->Sallittu(12); }

// Koko is the width for a panel aligned left or right and the height for the others: alRight with
// 34 gives a 34 wide strip. A height of 0 is not set at all, which suits alClient and alNone
// panels whose size comes from elsewhere.
TPanel* JrPaneeli(TWinControl* Parent, TComponent* Owner, TAlign Align, int Koko) {
  auto* p = new TPanel(Owner);
  p->SetParent(Parent);
  if (Align == alLeft || Align == alRight)
    p->SetWidth(Koko);
  else if (Koko > 0)
    p->SetHeight(Koko);
  p->SetAlign(Align);
  p->SetBevelOuter(bvNone);
  p->SetCaption(QString());
  return p;
}

// Turns list items into objects and drops the ones that resolve to null, so callers can use the
// pointers unchecked. A null list gives an empty vector.
std::vector<TVakriBaseClass*> JrOliot(const TSafeTList* Lista) {
  std::vector<TVakriBaseClass*> v;
  for (int i = 0; Lista && i < Lista->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(Lista->Items(i))) v.push_back(o);
  return v;
}

}  // namespace

// ---- pages

TSivuCtrl::TSivuCtrl(TVakriKoulu* Koulu) : FKoulu(Koulu) {}

// FSarakeMenu is a member and is therefore destroyed after this body: the header that has it as
// its popup menu goes first.
TSivuCtrl::~TSivuCtrl() {
  // The sheet owns the grid.
  delete FTab;
}

// Null for the course page and for a page whose object is gone. Callers use that null to tell the
// course page from a group page.
TRyhma* TSivuCtrl::Ryhma() const { return FIsRyhma ? dynamic_cast<TRyhma*>(FOlio.get()) : nullptr; }

// Runs once per page, when LuoSivu has to create it; a reused page keeps its sheet, grid and menu.
// The column menu is made only when Formi is the group division window, because its command is a
// method of that window.
void TSivuCtrl::LuoTabi(const QString& Nimi, TPageControl* PC, TForm* Formi) {
  FTab = new TTabSheet(PC);
  FTab->SetPageControl(PC);
  FTab->SetCaption(Nimi);
  FListaCtrl = new TNaytaRyhmanOppTiedotCtrl(FTab);
  FListaCtrl->SetParent(FTab);
  FListaCtrl->SetKoulu(FKoulu);
  FListaCtrl->NaytaPaallekkaisyysSarake = true;
  if (auto* jako = dynamic_cast<TJaaRyhmiinForm*>(Formi))
    FListaCtrl->NaytaSelkarValinnanJaksoSarake = !jako->SelkarValinnanJakso().empty();
  FListaCtrl->SetShowSummat(true);
  FListaCtrl->SetAlign(alClient);
  FListaCtrl->SetMultiSelect(true);
  if (THeaderControl* h = FListaCtrl->Header()) {
    h->SetImages(CreateSortImageList(FListaCtrl));
    if (auto* jako = dynamic_cast<TJaaRyhmiinForm*>(Formi)) {
      FSarakeMenu.reset(LuoSarakeMenu([jako](TObject* S) { jako->ValitseSarakkeetMenuClick(S); }, nullptr, nullptr,
                                      nullptr, nullptr));
      h->SetPopupMenu(FSarakeMenu.get());
    }
  }
}

// Does nothing before LuoTabi has made the grid.
void TSivuCtrl::SetPaallekkaisyys(TSafeTList* Palkit, int ValLkm) {
  if (!FListaCtrl) return;
  FListaCtrl->SetPaalPalkit(Palkit);
  FListaCtrl->SetPaintOverLkm(ValLkm);
}

// ---- the window

TJaaRyhmiinForm::TJaaRyhmiinForm(TComponent* AOwner) : TForm(AOwner), FAktPalkit(std::make_unique<TSafeTList>()) {
  // The captions set here are first values; FormShow replaces most of them with localised texts.
  // Pages are not made here but in SetKurssi.
  SetCaption(QStringLiteral("Ryhmäjako"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);
  SetBorderIcons({biSystemMenu, biMaximize});
  Constraints().SetMinWidth(350);
  Constraints().SetMinHeight(200);

  BottomPanel = JrPaneeli(this, this, alBottom, 35);
  btnUusiRyhma = new TButton(this);
  btnUusiRyhma->SetParent(BottomPanel);
  btnUusiRyhma->SetBounds(4, 5, 95, 25);
  btnUusiRyhma->SetCaption(QStringLiteral("Lisää ryhmä"));
  btnUusiRyhma->OnClick = [this](TObject* S) { btnUusiRyhmaClick(S); };
  btnPoistaRyhma = new TButton(this);
  btnPoistaRyhma->SetParent(BottomPanel);
  btnPoistaRyhma->SetBounds(105, 5, 95, 25);
  btnPoistaRyhma->SetCaption(QStringLiteral("Poista ryhmä"));
  btnPoistaRyhma->OnClick = [this](TObject* S) { btnPoistaRyhmaClick(S); };
  btnSulje = new TButton(this);
  btnSulje->SetParent(BottomPanel);
  btnSulje->SetCaption(QStringLiteral("&Sulje"));
  btnSulje->OnClick = [this](TObject* S) { btnSuljeClick(S); };

  TopPanel = JrPaneeli(this, this, alClient, 0);
  VasenPanel = JrPaneeli(TopPanel, this, alLeft, 345);
  MidPanel = JrPaneeli(VasenPanel, this, alRight, 34);
  btnRyhmaan = new TBitBtn(this);
  btnRyhmaan->SetParent(MidPanel);
  btnRyhmaan->SetBounds(5, 0, 25, 40);
  btnRyhmasta = new TBitBtn(this);
  btnRyhmasta->SetParent(MidPanel);
  btnRyhmasta->SetBounds(5, 44, 25, 40);
  for (TBitBtn* b : {btnRyhmaan, btnRyhmasta}) {
    b->Font()->SetName(QStringLiteral("Arial"));
    b->Font()->SetStyle({fsBold});
    b->OnClick = [this](TObject* S) { RyhmaBtnClick(S); };
  }
  SijCtrl = new TPageControl(this);
  SijCtrl->SetParent(VasenPanel);
  SijCtrl->SetAlign(alClient);
  SelkarHakuPanel = JrPaneeli(TopPanel, this, alBottom, 18);
  SelkarHakuLbl = new TLabel(this);
  SelkarHakuLbl->SetParent(SelkarHakuPanel);
  SelkarHakuLbl->SetLeft(4);
  SelkarHakuLbl->SetCaption(QStringLiteral("Rajaa Selkarin haulla..."));
  SelkarHakuLbl->Font()->SetColor(clBlue);
  SelkarHakuLbl->Font()->SetStyle({fsUnderline});
  SelkarHakuLbl->SetCursor(crHandPoint);
  SelkarHakuLbl->SetShowHint(true);
  // The course page is looked up at the click, since SetKurssi can replace it or leave none.
  SelkarHakuLbl->OnClick = [this](TObject*) {
    if (FKurSivu && FKurSivu->ListaCtrl()) FKurSivu->ListaCtrl()->HaeZuzoderuzid();
  };
  TabCtrl = new TPageControl(this);
  TabCtrl->SetParent(TopPanel);
  TabCtrl->SetAlign(alClient);
  TabCtrl->OnChange = [this](TObject* S) { TabCtrlChange(S); };
  // This panel has no alignment: FormResize lays it over TabCtrl while it is visible, and
  // SetKurssi shows it only when the course has no groups.
  OhjePanel = JrPaneeli(TopPanel, this, alNone, 0);
  OhjePanel->SetColor(clHighlight);
  OhjePanel->SetParentBackground(false);
  OhjePanel->SetVisible(false);

  MainMenu = new TMainMenu(this);
  MenuToiminnot = new TMenuItem(this);
  MenuToiminnot->SetCaption(QStringLiteral("Toiminnot"));
  MainMenu->Items()->Add(MenuToiminnot);
  MenuSulje = new TMenuItem(this);
  MenuSulje->SetCaption(QStringLiteral("Sulje"));
  MenuSulje->OnClick = [this](TObject* S) { btnSuljeClick(S); };
  MenuToiminnot->Add(MenuSulje);
  MenuLisaToiminnot = new TMenuItem(this);
  MenuLisaToiminnot->SetCaption(QStringLiteral("Lisätoiminnot"));
  MenuLisaToiminnot->OnClick = [this](TObject* S) { MenuLisaToiminnotClick(S); };
  MainMenu->Items()->Add(MenuLisaToiminnot);
  MenuUusiRyhma = new TMenuItem(this);
  MenuUusiRyhma->SetCaption(QStringLiteral("Lisää ryhmä"));
  MenuUusiRyhma->OnClick = [this](TObject* S) { btnUusiRyhmaClick(S); };
  MenuLisaToiminnot->Add(MenuUusiRyhma);
  MenuPoistaRyhma = new TMenuItem(this);
  MenuPoistaRyhma->SetCaption(QStringLiteral("Poista ryhmä"));
  MenuPoistaRyhma->OnClick = [this](TObject* S) { btnPoistaRyhmaClick(S); };
  MenuLisaToiminnot->Add(MenuPoistaRyhma);
  SetMenu(MainMenu);

  // FormCreate
  FSplitter = AddSplitter(TopPanel, VasenPanel);
  if (FSplitter) FSplitter->OnMoved = [this](TObject*) { FormResize(); };
  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(OhjePanel);
  FOhje->SetBubbleDirection(bdBottom);
  FOhje->SetText(LocText(8192, QStringLiteral("Tämä osio on tyhjä, koska kurssista ei ole muodostettu yhtään ryhmää.")));
  FOhje->SetIcon(32516);
  FOhje->SetAutoHeight(true);
  FOhje->Font()->SetColor(clRed);
  FOhje->Font()->SetSize(9);
  TBitmap nuoli;
  nuoli.LoadFromResourceName(QStringLiteral("NUOLIEDELLINEN"));
  btnRyhmasta->SetGlyph(nuoli);
  nuoli.LoadFromResourceName(QStringLiteral("NUOLISEURAAVA"));
  btnRyhmaan->SetGlyph(nuoli);
  SetWidth(ScaleByDpi(730));
  SetHeight(ScaleByDpi(600));
  // Placed only after the window has its size, because the position is counted from the panel's
  // right edge. With a panel 730 wide the button spans 619 to 726, and the right anchor keeps that
  // gap of 4 from then on.
  btnSulje->SetBounds(BottomPanel->Width() - 111, 5, 107, 25);
  btnSulje->SetAnchors({akRight, akTop});
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject*, TCloseAction& A) { FormClose(A); };
  OnResize = [this](TObject*) { FormResize(); };
}

TJaaRyhmiinForm::~TJaaRyhmiinForm() {
  if (VakriUpdateTimer()) VakriUpdateTimer()->FreeUpdateOlio(this);
  delete FOppLasnaolotForm;
  FOppLasnaolotForm = nullptr;
  // The pages are destroyed here, while the page controls that hold their sheets and the
  // FAktPalkit list handed to the course grid still exist. The two raw page pointers point into
  // FCtrlList, so they are cleared first.
  FAktSivu = nullptr;
  FKurSivu = nullptr;
  FCtrlList.clear();
}

int TJaaRyhmiinForm::SivuCount() const { return static_cast<int>(FCtrlList.size()); }

// An index out of range gives null instead of failing. LuoSivu reads that as a page to create, and
// TabCtrlChange as no active group.
TSivuCtrl* TJaaRyhmiinForm::Sivu(int Index) const {
  return Index >= 0 && Index < SivuCount() ? FCtrlList[static_cast<size_t>(Index)].get() : nullptr;
}

// Fills page Nro with a course or a group, reusing the page when it exists. A new page goes to the
// end of FCtrlList, so pages must be asked for in the order 0, 1, 2 for Nro to match its place.
// The count in the caption is of choices for a course and of students for a group, as in
// "Valinneet  (24)"; a null object gives 0 and an empty list.
TSivuCtrl* TJaaRyhmiinForm::LuoSivu(const QString& Nimi, TVakriBaseClass* Olio, TPageControl* PC, int Nro) {
  auto* kurssi = dynamic_cast<TKurssi*>(Olio);
  auto* ryhma = dynamic_cast<TRyhma*>(Olio);
  const int lkm = kurssi ? kurssi->Valinnat()->Count() : (ryhma ? ryhma->OppCount(false) : 0);
  const QString teksti = QStringLiteral("%1  (%2)").arg(Nimi).arg(lkm);
  TSivuCtrl* s = Sivu(Nro);
  if (s) {
    // A reused page drops the bars of its former object before it is given the new one.
    s->SetPaallekkaisyys(nullptr, 0);
    s->Tabi()->SetCaption(teksti);
  } else {
    FCtrlList.push_back(std::make_unique<TSivuCtrl>(FKoulu));
    s = FCtrlList.back().get();
    s->LuoTabi(teksti, PC, this);
    s->ListaCtrl()->OnClick = [this](TObject* S) { AsetaNapit(S); };
    s->ListaCtrl()->OnAvaaOppLasnaolot = [this](TObject* S) { AvaaLasnaolot(S); };
  }
  s->SetOlio(Olio);
  s->SetIsRyhma(ryhma != nullptr);
  TNaytaRyhmanOppTiedotCtrl* g = s->ListaCtrl();
  g->SetSelkarValinnanJakso(FSelkarValinnanJakso);
  g->NaytaSelkarValinnanJaksoSarake = !FSelkarValinnanJakso.empty();
  g->SetKoulu(Olio ? Olio->Koulu() : FKoulu);
  g->SetOlio(Olio);
  g->SetSelkarHakuEnabled(kurssi != nullptr);
  if (kurssi) {
    // Set only for a real course, so FKurSivu stays null after SetKurssi(nullptr) even though page
    // 0 exists.
    FKurSivu = s;
    g->OnSelkarHaku = [this](TObject*) { AsetaNapit(nullptr); };
  }
  if (ryhma) s->SetPaallekkaisyys(ryhma->Palkit(), 1);
  TSafeTList oppilaat;
  if (ryhma)
    for (int i = 0; i < ryhma->OppCount(false); ++i) oppilaat.Add(VakriItem(ryhma->GetOppilas(i)));
  else if (kurssi)
    oppilaat.CopyFrom(*kurssi->Valinnat());
  g->SetNakyvaLista(&oppilaat);
  return s;
}

// Rebuilds the window for a course, or empties it for null. Existing pages are refilled in place,
// missing ones are added and the surplus at the end is destroyed, so going from five groups to
// three removes pages 4 and 5. The active tab is restored by position, not by group.
void TJaaRyhmiinForm::SetKurssi(TKurssi* Value) {
  const int tabi = TabCtrl->ActivePageIndex();
  // Cleared before anything else because the pages they point to may be destroyed below.
  FAktSivu = nullptr;
  FKurSivu = nullptr;
  FKurssi = Value;
  if (!FKoulu && Value) FKoulu = Value->Koulu();
  // Must come before LuoSivu, which reads the periods to decide whether a grid shows their column.
  HaeValinnanJaksot();
  SetCaption(LocText(3700, QStringLiteral("Ryhmäjako")) + QStringLiteral(": ") + (Value ? Value->Caption() : QString()));
  LuoSivu(LocText(3701, QStringLiteral("Valinneet")), Value, SijCtrl, 0);
  std::vector<TRyhma*> ryhmat;
  for (int i = 0; Value && i < Value->Ryhmat()->Count(); ++i)
    if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(Value->Ryhmat()->Items(i)))) ryhmat.push_back(r);
  // Orders by RyhmaTunnus and, when those are equal, by LkCaption. This order fixes both the page
  // numbers and the order of the groups in the grids' menus, and SiirtoClick reads a menu tag as a
  // page number, so the two must not be sorted separately.
  std::stable_sort(ryhmat.begin(), ryhmat.end(), [](TRyhma* a, TRyhma* b) {
    const int32_t c = CompareStrOrdinal(a->RyhmaTunnus(), b->RyhmaTunnus());
    return c != 0 ? c < 0 : CompareStrOrdinal(a->LkCaption(), b->LkCaption()) < 0;
  });
  TSafeTList lajiteltu;
  for (TRyhma* r : ryhmat) lajiteltu.Add(VakriItem(r));
  for (size_t i = 0; i < ryhmat.size(); ++i) LuoSivu(ryhmat[i]->Caption(), ryhmat[i], TabCtrl, static_cast<int>(i) + 1);
  // The upper limit is included because page 0, the course, comes on top of the groups: three
  // groups make pages 0 to 3.
  for (int i = 0; i <= static_cast<int>(ryhmat.size()); ++i) {
    TNaytaRyhmanOppTiedotCtrl* g = Sivu(i)->ListaCtrl();
    g->SetMenuRyhmat(&lajiteltu);
    g->OnMenuClick = [this](TObject* S) { SiirtoClick(S); };
    // Once the window has been shown, a page added later gets its columns here. Before that
    // AsetaSarakkeet creates them for all pages at once.
    if (FInitDone && g->SarakeCount() == 0) {
      g->CreateNaytaSarakkeet();
      g->OptimoiSarakeLeveys();
    }
  }
  while (SivuCount() > static_cast<int>(ryhmat.size()) + 1) FCtrlList.pop_back();
  if (!ryhmat.empty()) FAktSivu = Sivu(1);
  OhjePanel->SetVisible(FAktSivu == nullptr);
  TabCtrl->SetEnabled(FAktSivu != nullptr);
  if (tabi >= 0 && tabi < TabCtrl->PageCount()) TabCtrl->SetActivePageIndex(tabi);
  // A null Sender leaves out the repaint, which PaivitaSivut does right after.
  TabCtrlChange(nullptr);
  PaivitaSivut();
  FormResize();
}

// A group without a page leaves the active tab as it is. The search starts from 1 because page 0
// is the course, and TabCtrlChange is called here so that FAktSivu and FAktPalkit follow the new
// index.
void TJaaRyhmiinForm::ValitseSivu(TRyhma* Ryhma) {
  for (int i = 1; i < SivuCount(); ++i)
    if (Sivu(i)->Olio() == Ryhma) {
      TabCtrl->SetActivePageIndex(i - 1);
      TabCtrlChange(TabCtrl);
      return;
    }
}

// Refreshes captions, overlaps and student lists without adding or removing pages. It is enough
// when the course still has the same groups; otherwise SetKurssi is needed.
void TJaaRyhmiinForm::PaivitaSivut() {
  for (int i = 0; i < SivuCount(); ++i) {
    TSivuCtrl* s = Sivu(i);
    TSafeTList oppilaat;
    if (TRyhma* r = s->Ryhma()) {
      // A group that no longer belongs to the shown course keeps its page untouched.
      if (r->Kurssi() != FKurssi) continue;
      s->Tabi()->SetCaption(r->LyhCaption() + QStringLiteral(" (") + QString::number(r->OppCount(false)) +
                            QStringLiteral(")"));
      s->SetPaallekkaisyys(r->Palkit(), 1);
      for (int k = 0; k < r->OppCount(false); ++k) oppilaat.Add(VakriItem(r->GetOppilas(k)));
    } else if (FKurssi) {
      s->Tabi()->SetCaption(LocText(3701, QStringLiteral("Valinneet")) + QStringLiteral(" (") +
                            QString::number(FKurssi->Valinnat()->Count()) + QStringLiteral(")"));
      oppilaat.CopyFrom(*FKurssi->Valinnat());
    }
    s->ListaCtrl()->SetNakyvaLista(&oppilaat);
  }
  HaeValinnanJaksot();
  for (TSivuCtrl* s : {FKurSivu, FAktSivu})
    if (s) s->ListaCtrl()->SetSelkarValinnanJakso(FSelkarValinnanJakso);
  if (FKurSivu) FKurSivu->ListaCtrl()->Invalidate();
  if (FAktSivu) FAktSivu->ListaCtrl()->Invalidate();
  AsetaNapit(nullptr);
}

// Makes the active tab's page FAktSivu and carries the column widths and the sort over from the
// page that was active before. It must also be called after code sets the tab index. A null Sender
// means that the caller takes care of the repaint.
void TJaaRyhmiinForm::TabCtrlChange(TObject* Sender) {
  const int p = TabCtrl->ActivePageIndex();
  TSivuCtrl* vanha = FAktSivu;
  // The list is emptied and refilled, never replaced, so the course grid is given the same list
  // object each time. Without an active group it stays empty.
  FAktPalkit->Clear();
  if (p < 0 || !Sivu(p + 1)) {
    FAktSivu = nullptr;
  } else {
    TSivuCtrl* uusi = Sivu(p + 1);
    TNaytaRyhmanOppTiedotCtrl* v = vanha ? vanha->ListaCtrl() : nullptr;
    TNaytaRyhmanOppTiedotCtrl* u = uusi->ListaCtrl();
    // Columns are matched by position, which makes sense only when both grids have the same number
    // of them.
    if (v && vanha != uusi && v->SarakeCount() == u->SarakeCount()) {
      int sortSarake = -1;
      for (int i = 0; i < v->SarakeCount(); ++i) {
        u->Sarake(i)->SetWidth(v->Sarake(i)->Width());
        if (v->Sarake(i) == v->SortSarake()) sortSarake = i;
      }
      // The group grids keep one sort: same column, same direction.
      const bool suunta = u->SortReverse() != v->SortReverse();
      // The direction was compared before this point, because after SetSortReverse the two grids
      // would no longer differ and a changed direction would not lead to a new sort.
      if (sortSarake >= 0) u->SetSortSarake(u->Sarake(sortSarake));
      u->SetSortReverse(v->SortReverse());
      if (suunta || sortSarake >= 0) u->Sort();
    }
    FAktSivu = uusi;
    if (TRyhma* r = uusi->Ryhma()) FAktPalkit->CopyFrom(*r->Palkit());
  }
  // The course page is checked against the bars of the active group, while each group page is
  // checked against its own group's bars.
  if (FKurSivu) FKurSivu->SetPaallekkaisyys(FAktPalkit.get(), 0);
  if (Sender) {
    if (FKurSivu) FKurSivu->ListaCtrl()->Invalidate();
    if (FAktSivu) FAktSivu->ListaCtrl()->Invalidate();
  }
  AsetaNapit(nullptr);
}

// Recomputes the buttons from the current pages and selections; the Sender is not used. Moving
// into a group needs a selection on the course page and an active group as the target, while
// moving out needs a selection on the group page. The button for removing a group is enabled only
// when the group is empty.
void TJaaRyhmiinForm::AsetaNapit(TObject*) {
  const bool oikeus = JrSaaMuuttaa();
  btnRyhmasta->SetEnabled(FAktSivu && oikeus && FAktSivu->ListaCtrl()->ValitutOliot()->Count() > 0);
  btnRyhmaan->SetEnabled(FKurSivu && oikeus && FKurSivu->ListaCtrl()->ValitutOliot()->Count() > 0 && FAktSivu);
  btnPoistaRyhma->SetEnabled(FAktSivu && FAktSivu->Ryhma() && FAktSivu->Ryhma()->OppCount(false) == 0);
  btnUusiRyhma->SetEnabled(true);
  if (FKurSivu) {
    SelkarHakuPanel->SetVisible(true);
    TNaytaRyhmanOppTiedotCtrl* g = FKurSivu->ListaCtrl();
    AsetaHakuLabel(SelkarHakuLbl, g->SelkarHakuAsText(), g->SelkarHakuTarkenne(), g->SelkarHakuEnabled());
  } else {
    SelkarHakuPanel->SetVisible(false);
  }
  // A selection change ends up here, so an open attendance window follows the selected student.
  PaivitaLasnaolot();
}

// Shows the latest answer of the server client, so it must be called right after the refused
// command, before another one is sent.
void TJaaRyhmiinForm::Hylatty() {
  if (TVakriKoulutManagerClient* talk = VakriTalk()) TCustomPerusTietoEdit::IlmoitaHylatty(talk->ViimeisinVastaus());
}

// Serves both arrow buttons: btnRyhmasta removes the active group's selected students from it, the
// other button adds the course page's selected students to it. The update is requested after a
// refusal too, so the lists show the server's state again.
void TJaaRyhmiinForm::RyhmaBtnClick(TObject* Sender) {
  TSivuCtrl* lahde = Sender == btnRyhmasta ? FAktSivu : FKurSivu;
  TRyhma* ryhma = FAktSivu ? FAktSivu->Ryhma() : nullptr;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!lahde || !ryhma || !talk || !FKoulu) return;
  TSafeTList* valitut = lahde->ListaCtrl()->ValitutOliot();
  const QByteArray opp = OlioListaIdxBuf(valitut);
  if (opp.isEmpty()) return;
  if (!TarkistaRyhmaLukittu(ryhma) || !VahvistaLuokittaisenRyhmanMuutos(ryhma)) return;
  if (Sender == btnRyhmasta) {
    if (!talk->DelRyhmaValintoja(FKoulu->KouluId(), ryhma->Idx(), opp, true, 0)) Hylatty();
    VakriUpdateNow();
    return;
  }
  // The checks need the group as it would be after the addition, with each student once. With 18
  // in the group and 5 selected, 2 of them already members, the size checked is 21, not 23.
  std::vector<TVakriBaseClass*> uusi;
  for (int i = 0; i < ryhma->OppCount(false); ++i) uusi.push_back(ryhma->GetOppilas(i));
  for (TVakriBaseClass* o : JrOliot(valitut))
    if (std::find(uusi.begin(), uusi.end(), o) == uusi.end()) uusi.push_back(o);
  if (!TarkistaRyhmanMaksimikoko(ryhma, static_cast<int32_t>(uusi.size()), -1) || !TarkistaRyhmaValinnat(ryhma, uusi))
    return;
  if (!talk->AddRyhmaValintoja(FKoulu->KouluId(), ryhma->Idx(), opp, 0)) Hylatty();
  VakriUpdateNow();
}

// Carries out a command of the grids' menu by the item's tag: -1 clears the course choices of the
// students selected on the course page, 0 removes the selected students from the active group, and
// a larger number moves them from the active group to the group on that page.
void TJaaRyhmiinForm::SiirtoClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!item || !FAktSivu || !talk || !FKoulu || !FKurssi) return;
  const int tag = item->Tag();
  TSivuCtrl* lahde = FAktSivu;
  TRyhma* kohde = nullptr;
  TRyhma* lahto = nullptr;
  // A result below 0 counts as a refusal, here and in the other questions of the window.
  if (tag == -1) {
    if (OptionRequest(Format(LocText(3699, QStringLiteral("Haluatko varmasti tyhjentää kurssin (%s) valinnat "
                                                          "valituilta opiskelijoilta?")),
                             {FKurssi->Caption()}),
                      LocText(3698, QStringLiteral("Varmista tyhjennys")), nullptr, 0, rqYesNo | rqNoDefault, false,
                      JrIkoniKysymys, Screen->ActiveForm()) < 0)
      return;
    // This command works on the course page's selection, although the other tags use the active
    // group's.
    lahde = FKurSivu;
  } else if (tag == 0) {
    kohde = FAktSivu->Ryhma();
  } else {
    // A tag without a group page behind it ends the command before anything is sent.
    kohde = Sivu(tag) ? Sivu(tag)->Ryhma() : nullptr;
    lahto = FAktSivu->Ryhma();
    if (!kohde) return;
  }
  if (!lahde) return;
  TSafeTList* valitut = lahde->ListaCtrl()->ValitutOliot();
  const QByteArray opp = OlioListaIdxBuf(valitut);
  if (opp.isEmpty()) return;
  // For a removal the group checked is the one the students leave, for a move the one they enter.
  // The group left in a move is checked further down, before the first command is sent.
  if (kohde && !TarkistaRyhmaLukittu(kohde)) return;
  if (kohde && !VahvistaLuokittaisenRyhmanMuutos(kohde)) {
    VakriUpdateNow();
    return;
  }
  const uint32_t koulu = FKoulu->KouluId();
  if (tag == 0) {
    if (!talk->DelRyhmaValintoja(koulu, kohde->Idx(), opp, true, 0)) Hylatty();
  } else if (tag == -1) {
    if (!talk->DelKurssiValintoja(koulu, FKurssi->Idx(), opp)) Hylatty();
  } else if (lahto) {
    if (!TarkistaRyhmaLukittu(lahto) || !VahvistaLuokittaisenRyhmanMuutos(lahto)) return;
    std::vector<TVakriBaseClass*> uusi;
    for (int i = 0; i < kohde->OppCount(false); ++i) uusi.push_back(kohde->GetOppilas(i));
    for (TVakriBaseClass* o : JrOliot(valitut))
      if (std::find(uusi.begin(), uusi.end(), o) == uusi.end()) uusi.push_back(o);
    if (!TarkistaRyhmanMaksimikoko(kohde, static_cast<int32_t>(uusi.size()), -1) ||
        !TarkistaRyhmaValinnat(kohde, uusi))
      return;
    // A move is two commands, removal first, and the second can be refused after the first has
    // succeeded.
    if (!talk->DelRyhmaValintoja(koulu, lahto->Idx(), opp, true, 0)) {
      Hylatty();
    } else if (!talk->AddRyhmaValintoja(koulu, kohde->Idx(), opp, 0)) {
      // The students must not lose their group: they go back where they were.
      const QByteArray syy = talk->ViimeisinVastaus();
      // The reason was copied before this call, because the call is a new command with an answer
      // of its own, and the user should see why the move was refused.
      talk->AddRyhmaValintoja(koulu, lahto->Idx(), opp, 0);
      TCustomPerusTietoEdit::IlmoitaHylatty(syy);
    }
  }
  VakriUpdateNow();
}

// The menu items copy the buttons' states when the menu opens, so the rules stay in AsetaNapit
// alone.
void TJaaRyhmiinForm::MenuLisaToiminnotClick(TObject*) {
  MenuPoistaRyhma->SetEnabled(btnPoistaRyhma->Enabled());
  MenuUusiRyhma->SetEnabled(btnUusiRyhma->Enabled());
}

// Only sends the command. The page for the new group appears when HandleAfterChange notices that
// the course's groups have changed and calls SetKurssi.
void TJaaRyhmiinForm::btnUusiRyhmaClick(TObject*) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!FKurssi || !talk || !FKoulu) return;
  if (OptionRequest(Format(LocText(8187, QStringLiteral("Haluatko luoda uuden ryhmän kurssille %s?")),
                           {FKurssi->Caption()}),
                    LocText(8188, QStringLiteral("Luo uusi ryhmä")), nullptr, 0, rqYesNo, false, JrIkoniKysymys,
                    Screen->ActiveForm()) < 0)
    return;
  if (talk->AddRyhmia(FKoulu->KouluId(), QStringLiteral("TP"), OlioIdxBuf(FKurssi), -1))
    VakriUpdateNow();
  else
    Hylatty();
}

void TJaaRyhmiinForm::btnPoistaRyhmaClick(TObject*) {
  TRyhma* r = FAktSivu ? FAktSivu->Ryhma() : nullptr;
  TVakriKoulutManagerClient* talk = VakriTalk();
  // Tested again here although the button is disabled for a group with students, because the group
  // may have gained some since the button state was set.
  if (!r || r->OppCount(false) > 0 || !talk || !FKoulu) return;
  QString viesti = Format(LocText(8189, QStringLiteral("Haluatko varmasti poistaa ryhmän %s?")), {r->Caption()});
  int ikoni = JrIkoniKysymys;
  // Scheduled or placed lessons do not prevent the removal; they add a warning before the question
  // and change the icon.
  if (r->IsRyhmanPalkkejaJaksotettu() || r->IsRyhmanPalkkejaSijoitettu()) {
    viesti = LocText(8190, QStringLiteral("Ryhmän tunteja on jo jaksotettu ja/tai sijoitettu työjärjestykseen.")) +
             QStringLiteral("\r\n") + viesti;
    ikoni = JrIkoniVaroitus;
  }
  if (OptionRequest(viesti, LocText(141, QStringLiteral("Poistetaanko?")), nullptr, 0, rqYesNo | rqNoDefault, false,
                    ikoni, Screen->ActiveForm()) < 0)
    return;
  if (talk->PoistaOlioita(FKoulu->KouluId(), vakrityyppi::Ryhma, OlioIdxBuf(r), QString()))
    VakriUpdateNow();
  else
    Hylatty();
}

void TJaaRyhmiinForm::ValitseSarakkeetMenuClick(TObject*) {
  // The choice is made in the course page's grid, but AsetaSarakkeet then recreates the columns on
  // every page.
  if (FKurSivu && FKurSivu->ListaCtrl()->ValitseNakyvat(0, QStringLiteral("S"))) AsetaSarakkeet();
}

void TJaaRyhmiinForm::btnSuljeClick(TObject*) {
  SetModalResult(mrOk);
  Close();
}

// ---- change feed

QByteArray TJaaRyhmiinForm::KurssinRyhmat() const {
  // Gives the course's groups as a byte string that can be compared before and after a change.
  // Sorting makes it independent of the list order, so only an added or removed group alters it.
  // Each index takes four bytes, lowest first: indexes 258 and 3 become 03 00 00 00 02 01 00 00.
  // Without a course the result is empty.
  std::vector<uint32_t> v;
  for (int i = 0; FKurssi && i < FKurssi->Ryhmat()->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(FKurssi->Ryhmat()->Items(i))) v.push_back(o->Idx());
  std::sort(v.begin(), v.end());
  QByteArray b;
  for (uint32_t x : v) {
    QByteArray y(4, '\0');
    for (int k = 0; k < 4; ++k) y[k] = static_cast<char>((x >> (8 * k)) & 0xff);
    b += y;
  }
  return b;
}

// Stores the course's index and group set while the objects are still valid, since the change may
// free them.
void TJaaRyhmiinForm::HandleBeforeChange(TObject* Sender) {
  FTempKurRyhmat = KurssinRyhmat();
  FKurssiIdx = FKurssi ? FKurssi->Idx() : 0;
  if (FKurSivu) FKurSivu->ListaCtrl()->HandleBeforeChange(Sender);
  if (FAktSivu) FAktSivu->ListaCtrl()->HandleBeforeChange(Sender);
}

void TJaaRyhmiinForm::HandleAfterChange(TObject*) {
  // The import may have freed the course: found again by its index.
  if (FKurssiIdx)
    FKurssi = FKoulu ? dynamic_cast<TKurssi*>(FKoulu->FindOlio(FKurssiIdx, vakrityyppi::Kurssi)) : nullptr;
  // From here on 0 stands for no stored course, the same value HandleBeforeChange stores when none
  // is shown.
  FKurssiIdx = 0;
  // Compared only after the course has been found again, because KurssinRyhmat reads it through
  // FKurssi. A course that had groups and has disappeared gives an empty string, which differs, so
  // SetKurssi(nullptr) empties the window.
  if (KurssinRyhmat() != FTempKurRyhmat)
    SetKurssi(FKurssi);
  else
    PaivitaSivut();
  FTempKurRyhmat.clear();
  FormResize();
}

// ---- attendance

void TJaaRyhmiinForm::AvaaLasnaolot(TObject*) {
  if (!FAktSivu || !FAktSivu->Ryhma()) return;
  TSafeTList* valitut = FAktSivu->ListaCtrl()->ValitutOliot();
  // A student is passed only when exactly one is selected; with none or several it is null and the
  // window is opened for the group alone.
  TOppilas* o = valitut->Count() == 1 ? dynamic_cast<TOppilas*>(VakriOlio(valitut->Items(0))) : nullptr;
  AvaaOppilasLasnaolot(FOppLasnaolotForm, FKoulu, FAktSivu->Ryhma(), o, false);
}

// Refreshes the attendance window only while it is visible, so selecting a student never opens it.
void TJaaRyhmiinForm::PaivitaLasnaolot() {
  if (FOppLasnaolotForm && FOppLasnaolotForm->Visible()) AvaaLasnaolot(nullptr);
}

// ---- showing and layout

void TJaaRyhmiinForm::AsetaSarakkeet() {
  for (int i = 0; i < SivuCount(); ++i) Sivu(i)->ListaCtrl()->CreateNaytaSarakkeet();
  // The window is widened only before its first showing has finished, so choosing columns later
  // does not undo a size the user has set. With columns 350 wide, a middle panel of 34 and no
  // scaling, the wanted width is 2 * (350 + 17) + 34 = 768, below the limit of 900. A window
  // already wider than that is left alone.
  if (!FInitDone && FKurSivu) {
    const int raja = ScaleByDpi(FSelkarValinnanJakso.empty() ? 900 : 1000);
    const int haluttu =
        std::min(raja, 2 * (FKurSivu->ListaCtrl()->SarakeWidth() + ScaleByDpi(17)) + MidPanel->Width());
    if (ClientWidth() < haluttu) SetClientWidth(haluttu);
  }
  if (FKurSivu) FKurSivu->ListaCtrl()->OptimoiSarakeLeveys();
  if (FAktSivu) FAktSivu->ListaCtrl()->OptimoiSarakeLeveys();
  FormResize();
  if (TabCtrl->PageCount() > 0 && TabCtrl->ActivePageIndex() < 0) {
    TabCtrl->SetActivePageIndex(0);
    TabCtrlChange(nullptr);
  }
}

void TJaaRyhmiinForm::FormShow() {
  // FUpdate guards against registering twice when the window is shown again without having been
  // closed; FormClose sets it back to null.
  if (VakriUpdateTimer() && !FUpdate) {
    FUpdate = VakriUpdateTimer()->AddUpdateOlio(this);
    FUpdate->OnBeforeChange = [this](TObject* S) { HandleBeforeChange(S); };
    FUpdate->OnAfterChange = [this](TObject* S) { HandleAfterChange(S); };
  }
  btnSulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  MenuSulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  btnUusiRyhma->SetCaption(LocText(3548, QStringLiteral("Lisää ryhmä")));
  MenuUusiRyhma->SetCaption(LocText(3548, QStringLiteral("Lisää ryhmä")));
  btnPoistaRyhma->SetCaption(LocText(8191, QStringLiteral("Poista ryhmä")));
  MenuPoistaRyhma->SetCaption(LocText(8191, QStringLiteral("Poista ryhmä")));
  MenuToiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  MenuLisaToiminnot->SetCaption(LocText(97, QStringLiteral("Lisätoiminnot")));
  AsetaNapit(nullptr);
  AsetaSarakkeet();
  CenterForm(this, Screen->ActiveForm());
  // Set last, because AsetaSarakkeet above still needs to see the first showing in order to widen
  // the window.
  FInitDone = true;
}

// Closing stops the change feed and removes the attendance window, but the pages stay. The record
// periods are forgotten, so they are asked for again the next time they are needed.
void TJaaRyhmiinForm::FormClose(TCloseAction&) {
  if (VakriUpdateTimer()) VakriUpdateTimer()->FreeUpdateOlio(this);
  FUpdate = nullptr;
  delete FOppLasnaolotForm;
  FOppLasnaolotForm = nullptr;
  FSelkarValinnanJakso.clear();
  FSelkarValinnanJaksoInitDone = false;
}

void TJaaRyhmiinForm::HaeValinnanJaksot() {
  if (FSelkarValinnanJaksoInitDone) return;
  // Marked as done before the conditions are tested, so an empty result also counts and repeated
  // refreshes do not ask again until the window is closed.
  FSelkarValinnanJaksoInitDone = true;
  // A course without a registry card has no record periods to ask.
  if (!FKurssi || FKurssi->SelkarKorttiNro() <= 0) return;
  // A handler in OnHaeValinnanJaksot takes the place of the ordinary query when one is set.
  FSelkarValinnanJakso = OnHaeValinnanJaksot ? OnHaeValinnanJaksot(FKurssi) : HaeSelkarValinnanJaksot(FKurssi);
}

void TJaaRyhmiinForm::FormResize() {
  // Splits the space outside the middle panel in half and gives the left side its half plus the
  // middle panel, less 5. At a width of 730 with a middle panel of 34 this is 348 + 34 - 5 = 377.
  VasenPanel->SetWidth((Width() - MidPanel->Width()) / 2 + MidPanel->Width() - 5);
  btnRyhmaan->SetTop(VasenPanel->Height() / 3);
  btnRyhmasta->SetTop(btnRyhmaan->Top() + btnRyhmaan->Height() + 4);
  if (!OhjePanel->Visible()) return;
  OhjePanel->SetBounds(TabCtrl->Left() + 5, TabCtrl->Top() + 6, TabCtrl->Width() - 10, TabCtrl->Height() - 11);
  OhjePanel->BringToFront();
  // The bubble is at most 250 wide and leaves 30 free, but never goes below 10: a panel of 200
  // gives 170, and one of 20 gives 10 instead of a negative width.
  const int leveys = std::min(250, OhjePanel->Width() - 30);
  FOhje->SetWidth(std::max(leveys, 10));
  FOhje->SetLeft((OhjePanel->Width() - FOhje->Width()) / 2);
  FOhje->SetTop((OhjePanel->Height() - FOhje->Height()) / 3);
}

/*
 * Builds the panel that edits one report cell and keeps its controls and the cell in step.
 * SetCell() takes a cell, fits the tabs to it and calls UpdateControl(), which copies the cell's
 * values into the controls. The other way, the controls' handlers write a changed value to the
 * cell and call Muutos(), which tells the grid which part changed. FNaytetaan is set while values
 * are being shown, and the memo's OnChange is taken off, so that showing is not mistaken for
 * editing. SisaltoTabChange() must follow a change of content tab made in code, as it moves the
 * cell's Index() along.
 */
#include "registry/reporteditor/TulEditPaneeli.h"

#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/AlgnCtrl.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLookup.h"
#include "platform/Buttons.h"
#include "platform/CheckLst.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "registry/reporteditor/tulfile.h"

namespace {

int Sp(int N) { return ScaleByDpi(N); }

// A whole number, or Oletus when the text is none.
int Kokonaisluku(const QString& Teksti, int Oletus) { return StrToIntDef(Teksti.trimmed(), Oletus); }

// Zero means the setting is off, so it is shown as an empty field.
QString LukuTai(int Arvo) { return Arvo > 0 ? QString::number(Arvo) : QString(); }

// A field of the font row: leaving it, or Enter (the key is swallowed),
// runs Valmis (the size field applies its size, the font list shows the
// cell's font again).
template <class Kentta>
class TValmisKentta : public Kentta {
 public:
  using Kentta::Kentta;
  std::function<void()> Valmis;
  void ControlKeyPress(TObject* Sender, QChar& Key) override {
    if (Key == QChar(13)) {
      Key = QChar(0);
      if (Valmis) Valmis();
      return;
    }
    Kentta::ControlKeyPress(Sender, Key);
  }
  void ControlExit(TObject* Sender) override {
    // The base class finishes its own exit first, since Valmis may then rewrite the field's text.
    Kentta::ControlExit(Sender);
    if (Valmis) Valmis();
  }
};

// Takes unscaled coordinates and scales them here, so a caller must not pass scaled ones. Parent
// is also the owner, which frees the control.
template <typename T>
T* Luo(TWinControl* Parent, int L, int T_, int W, int H) {
  auto* c = new T(Parent);
  c->SetParent(Parent);
  c->SetBounds(Sp(L), Sp(T_), Sp(W), Sp(H));
  return c;
}

TLabel* Otsake(TWinControl* Parent, const QString& Teksti, int L, int T_) {
  auto* l = Luo<TLabel>(Parent, L, T_, 150, 13);
  l->SetAutoSize(true);
  l->SetCaption(Teksti);
  return l;
}

TCheckBox* Ruutu(TWinControl* Parent, const QString& Teksti, int L, int T_, int W) {
  auto* c = Luo<TCheckBox>(Parent, L, T_, W, 17);
  c->SetCaption(Teksti);
  return c;
}

TSpeedButton* Pikanappi(TWinControl* Parent, const char* Kuva, int L, int T_) {
  auto* b = Luo<TSpeedButton>(Parent, L, T_, 22, 22);
  b->Glyph()->LoadFromResourceName(QString::fromLatin1(Kuva));
  return b;
}

TComboBox* Lista(TWinControl* Parent, int L, int T_, int W) {
  auto* c = Luo<TComboBox>(Parent, L, T_, W, 21);
  c->SetStyle(csDropDownList);
  return c;
}

TMenuItem* Kohta(TPopupMenu* Menu, const QString& Teksti, const TNotifyEvent& Klikkaus) {
  auto* m = new TMenuItem(Menu);
  m->SetCaption(Teksti);
  m->OnClick = Klikkaus;
  Menu->Items()->Add(m);
  return m;
}

}  // namespace

TTulEditPaneeli::TTulEditPaneeli(TComponent* AOwner, TControl* LisaaRyhma) : TTabControl(AOwner) {
  if (LisaaRyhma)
    if (auto* w = dynamic_cast<TWinControl*>(AOwner)) SetParent(w);
  // The size has to be set before Rakenna(), which lays the controls out from Width().
  SetBounds(0, 0, LisaaRyhma ? LisaaRyhma->Width() : ScaleByDpi(232, 1, 0.985f), Sp(523));
  Rakenna(LisaaRyhma);
}

TTulEditPaneeli::~TTulEditPaneeli() {
  // The dialogs are this panel's components and go with it; nothing of the
  // cell is touched any more.
  FCell = nullptr;
  OnChange = nullptr;
}

void TTulEditPaneeli::Rakenna(TControl*) {
  // Turned back to unscaled units, because Luo() scales everything it is given; using Width()
  // directly would scale twice.
  const int w = UnscaleByDpi(Width(), 0);
  Tabs()->Add(LocText(4934, QStringLiteral("Solun sisältö")));
  SetTabIndex(0);
  OnChange = [this](TObject* s) { SisaltoTabChange(s); };

  FEhtoLbl = Otsake(this, LocText(4945, QStringLiteral("Tulostusehto")), 3, 31);
  FEhto = Luo<TMemo>(this, 3, 46, w - 6, 37);
  FEhto->SetReadOnly(true);
  FEhto->SetCursor(crArrow);
  FEhto->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FEhto->OnClick = [this](TObject* s) { EhtoClick(s); };
  FEhtoPopUp = new TPopupMenu(this);
  FEhto->SetPopupMenu(FEhtoPopUp);

  const int oikea = 3 + (w - 6);
  auto nappi = [this, oikea](int Monesko, const QString& Teksti) {
    // Monesko counts from the right edge in steps of 44: with w = 232, oikea is 229 and the
    // buttons start at 187, 143, 99 and 55.
    auto* b = Luo<TButton>(this, oikea - 42 - Monesko * 44, 23, 42, 20);
    b->SetCaption(Teksti);
    b->SetAnchors(TAnchors{akTop, akRight});
    return b;
  };
  FDelSisalto = nappi(0, LocText(4944, QStringLiteral("Poista")));
  FMoveSisalto = nappi(1, LocText(4923, QStringLiteral("Siirrä")));
  FCopySisalto = nappi(2, LocText(52, QStringLiteral("Kopioi")));
  FAddSisalto = nappi(3, LocText(5138, QStringLiteral("Uusi")));
  FDelSisalto->OnClick = [this](TObject* s) { DelSisaltoClick(s); };
  FMoveSisalto->OnClick = [this](TObject* s) { MoveSisaltoClick(s); };
  FCopySisalto->OnClick = [this](TObject* s) { CopySisaltoClick(s); };
  FAddSisalto->OnClick = [this](TObject* s) { AddSisaltoClick(s); };
  FSiirraEhtoPopup = new TPopupMenu(this);

  // The content-kind tabs and what lies on them.
  FKenttaTab = Luo<TTabControl>(this, 3, 87, w - 6, 310);
  FKenttaTab->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FKenttaTab->Tabs()->Add(LocText(21, QStringLiteral("Teksti")));
  FKenttaTab->Tabs()->Add(LocText(4933, QStringLiteral("Tieto")));
  FKenttaTab->SetTabIndex(0);
  FKenttaTab->OnChanging = [](TObject*, bool& Salli) { Salli = true; };
  FKenttaTab->OnChange = [this](TObject* s) { KenttaTabChange(s); };
  TTabControl* k = FKenttaTab;
  const int kw = w - 6;

  FTeksti = Luo<TMemo>(k, 4, 25, kw - 8, 37);
  FTeksti->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FTeksti->OnChange = [this](TObject* s) { TekstiChange(s); };
  FTeksti->OnClick = [this](TObject* s) { TekstiClick(s); };
  FTeksti->OnKeyPress = [](TObject*, QChar&) {};
  FKenttaPopUp = new TPopupMenu(this);
  FTeksti->SetPopupMenu(FKenttaPopUp);

  FMoniRivi = Ruutu(k, LocText(4941, QStringLiteral("Tarvittaessa monirivinen")), 4, 65, kw - 8);
  // The pattern of most handlers here: Hiljaa() is asked first, as the code after it uses FCell
  // without a test of its own, and an unchanged value returns before Muutos(), so the grid hears
  // of real changes alone.
  FMoniRivi->OnClick = [this](TObject*) {
    if (Hiljaa() || FCell->TarvMonirivi() == FMoniRivi->Checked()) return;
    FCell->SetTarvMonirivi(FMoniRivi->Checked());
    Muutos(cpMultirow);
  };
  FNoColspanChk = Ruutu(k, LocText(7559, QStringLiteral("Rivitä")), 4, 83, 201);
  FNoColspanChk->OnClick = [this](TObject*) {
    if (Hiljaa() || FCell->NoColspan() == FNoColspanChk->Checked()) return;
    FCell->SetNoColspan(FNoColspanChk->Checked());
    Muutos(cpNoColspan);
    // Wrapping lines needs room for them.
    if (FNoColspanChk->Checked() && !FMoniRivi->Checked()) FMoniRivi->SetChecked(true);
  };

  FLeikkaus = Ruutu(k, LocText(20, QStringLiteral("Tulosta")), 4, 103, 60);
  FLeikkausPit = Luo<TEdit>(k, 66, 101, 40, 21);
  FMerkkiaLbl = Otsake(k, LocText(4939, QStringLiteral("merkkiä.")), 110, 104);
  FLeikkaus2 = Ruutu(k, LocText(4940, QStringLiteral("Alkaen merkistä")), 4, 126, 105);
  FLeikkausAlku = Luo<TEdit>(k, 111, 124, 40, 21);
  FPisteViivaa = Ruutu(k, LocText(4932, QStringLiteral("Pisteviivaa, väli:")), 4, 149, 105);
  FPisteStep = Luo<TEdit>(k, 111, 147, 40, 21);
  FLeikkausPit->SetEnabled(false);
  FLeikkausAlku->SetEnabled(false);
  FPisteStep->SetEnabled(false);
  // Shared by the check box and the number field, because either can change the length. The
  // handlers capture it by copy, since this local is gone once Rakenna() returns. An unticked box
  // or text that is no number gives 0, which means no limit on the length.
  auto pituus = [this] {
    const int v = FLeikkaus->Checked() ? Kokonaisluku(FLeikkausPit->Text(), 0) : 0;
    if (Hiljaa() || FCell->MidPituus() == v) return;
    FCell->SetMidPituus(v);
    Muutos(cpLength);
  };
  FLeikkaus->OnClick = [this, pituus](TObject*) {
    FLeikkausPit->SetEnabled(FLeikkaus->Checked());
    pituus();
  };
  FLeikkausPit->OnChange = [pituus](TObject*) { pituus(); };
  auto alku = [this] {
    const int v = FLeikkaus2->Checked() ? Kokonaisluku(FLeikkausAlku->Text(), 0) : 0;
    if (Hiljaa() || FCell->MidAlku() == v) return;
    FCell->SetMidAlku(v);
    Muutos(cpFrom);
  };
  FLeikkaus2->OnClick = [this, alku](TObject*) {
    FLeikkausAlku->SetEnabled(FLeikkaus2->Checked());
    alku();
  };
  FLeikkausAlku->OnChange = [alku](TObject*) { alku(); };
  // Spacing n is stored as n + 1: a leader of spacing 0 is still a leader.
  auto vali = [this] {
    // A ticked box with "3" stores 4, a ticked box with an empty field stores 1, and an unticked
    // box stores 0. PaivitaLuku() takes the one off again.
    const int v = FPisteViivaa->Checked() ? Kokonaisluku(FPisteStep->Text(), 0) + 1 : 0;
    if (Hiljaa() || FCell->Pisteviiva() == v) return;
    FCell->SetPisteviiva(v);
    Muutos(cpSpacing);
  };
  FPisteViivaa->OnClick = [this, vali](TObject*) {
    FPisteStep->SetEnabled(FPisteViivaa->Checked());
    vali();
  };
  FPisteStep->OnChange = [vali](TObject*) { vali(); };

  const int puoli = kw / 2;
  FKirjoitusasuLbl = Otsake(k, LocText(4918, QStringLiteral("Kirjoitusasu")), 4, 171);
  FKirjoitusAsuCbo = Lista(k, 4, 185, puoli - 8);
  FKirjoitusAsuCbo->OnSelect = [this](TObject*) {
    const int v = FKirjoitusAsuCbo->ItemIndex();
    if (Hiljaa() || v < 0 || FCell->KirjoitusAsu() == v) return;
    FCell->SetKirjoitusAsu(v);
    Muutos(cpSpelling);
  };
  FOrientationLbl = Otsake(k, LocText(4919, QStringLiteral("Tekstin suunta")), puoli + 2, 171);
  FOrientationCbo = Lista(k, puoli + 2, 185, kw - puoli - 8);
  FOrientationCbo->OnSelect = [this](TObject*) {
    const int i = FOrientationCbo->ItemIndex();
    // Item 0 is the vertical direction, so the order in which TaytaListat() adds the two items
    // matters.
    if (Hiljaa() || i < 0 || FCell->Vert() == (i == 0)) return;
    FCell->SetVert(i == 0);
    Muutos(cpDirection);
    // The alignment control shows a vertical cell turned, so a new direction needs the whole panel
    // shown again.
    UpdateControl(true);
  };

  auto* fontti = new TValmisKentta<TQuorLookUp>(k);
  fontti->SetParent(k);
  fontti->SetCaption(LocText(5806, QStringLiteral("Fontti")));
  fontti->SetBounds(Sp(4), Sp(208), Sp(kw - 32), Sp(38));
  // An empty name is ignored by OnChange below, so leaving the emptied field brings back the name
  // the cell still has.
  fontti->Valmis = [this] {
    if (FCell && !FNaytetaan) NaytaFontti();
  };
  fontti->OnChange = [this](TObject*) {
    const QString nimi = FFontNameCombo->Text();
    if (Hiljaa() || nimi.isEmpty() || FCell->Font()->Name() == nimi) return;
    FCell->Font()->SetName(nimi);
    Muutos(cpFontName);
  };
  FFontNameCombo = fontti;
  FFontColorBtn = Pikanappi(k, "COLORS", kw - 26, 224);
  FFontColorBtn->OnClick = [this](TObject*) { ValitseVari(false); };

  auto* koko = new TValmisKentta<TQuorEdit>(k);
  koko->SetParent(k);
  koko->SetCaption(LocText(61, QStringLiteral("Koko")));
  koko->SetBounds(Sp(4), Sp(246), Sp(72), Sp(38));
  // There is no OnChange for the size: it is applied on leaving or Enter, so typing 12 does not
  // pass through size 1.
  koko->Valmis = [this] { AsetaFonttiKoko(); };
  FFontSizeEdit = koko;
  FBold = Pikanappi(k, "BOLD", 4, 284);
  FItalic = Pikanappi(k, "ITALIC", 28, 284);
  FUnderline = Pikanappi(k, "UNDERLINE", 52, 284);
  const std::pair<TSpeedButton*, int> tyylit[] = {{FBold, 10}, {FItalic, 11}, {FUnderline, 12}};
  for (const auto& [b, ryhma] : tyylit) {
    // Each button has a group of its own and may be up, so the three toggle independently; in one
    // shared group, pressing one would release the others.
    b->SetGroupIndex(ryhma);
    b->SetAllowAllUp(true);
    b->OnClick = [this](TObject*) {
      if (Hiljaa()) return;
      // The style is put together from all three buttons each time, so the one handler serves them
      // all and none needs to know which was pressed.
      TFontStyles s;
      if (FBold->Down()) s.Include(fsBold);
      if (FItalic->Down()) s.Include(fsItalic);
      if (FUnderline->Down()) s.Include(fsUnderline);
      if (FCell->Font()->Style() == s) return;
      FCell->Font()->SetStyle(s);
      Muutos(cpFontStyle);
    };
  }
  FBorderLbl = Otsake(k, LocText(4943, QStringLiteral("Asettelu ja reunaviivat")), 80, 248);
  FBorderPanel = Luo<TBorderPanel>(k, 80, 262, kw - 80 - 30, 44);
  FBorderPanel->SetCaption(LocText(4942, QStringLiteral("Asettelu")));
  FBorderPanel->AlignControl()->SetCaption(LocText(4942, QStringLiteral("Asettelu")));
  FBorderPanel->OnClick = [this](TObject*) { AsetaAsettelu(); };
  FBackgroundColorBtn = Pikanappi(k, "COLORS", kw - 26, 262);
  FBackgroundColorBtn->OnClick = [this](TObject*) { ValitseVari(true); };

  // Under the kind tabs: what study-record and course cells add.
  FTyyppiLabel = Otsake(this, LocText(4963, QStringLiteral("Tulostuvat kurssityypit")), 3, 401);
  FSamaKurType = Ruutu(this, LocText(4931, QStringLiteral("Sama kuin ed. solu")), 130, 399, w - 133);
  FSamaKurType->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FSamaKurType->OnClick = [this](TObject*) {
    if (Hiljaa()) return;
    // The ticks are dropped whichever way the box was clicked, so the cell's own list starts empty
    // when it is enabled again.
    for (int i = 0; i < FTyyppiLista->Items()->Count(); ++i) FTyyppiLista->SetChecked(i, false);
    FTyyppiLista->SetEnabled(!FSamaKurType->Checked());
    TyypitMuuttui();
  };
  FTyyppiLista = Luo<TNumCheckListBox>(this, 3, 416, w - 6, 100);
  FTyyppiLista->SetMultiSelect(true);
  FTyyppiLista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FTyyppiLista->OnClick = [this](TObject* s) {
    FTyyppiLista->ListaClick(s);
    TyypitMuuttui();
  };
  FTyyppiLista->OnClickCheck = [this](TObject*) { TyypitMuuttui(); };
  FListaPopUp = new TPopupMenu(this);
  TMenuItem* valitse = Kohta(FListaPopUp, LocText(265, QStringLiteral("Valitse listasta")),
                             [this](TObject* s) { ValitseListastaClick(s); });
  valitse->SetShortCut(ShortCut(VK_F3, TShiftState()));
  FTyyppiLista->SetPopupMenu(FListaPopUp);
  FLisaEhto = Lista(this, 3, 518, w - 6);
  FLisaEhto->OnSelect = [this](TObject*) {
    const int v = FLisaEhto->ItemIndex();
    if (Hiljaa() || v < 0 || FCell->SuorKasittely() == v) return;
    FCell->SetSuorKasittely(v);
    Muutos(cpExtCondition);
  };
  FSivunVaihto = Ruutu(this, LocText(4938, QStringLiteral("Suositeltava sivuvaihto")), 3, 541, w - 6);
  FSivunVaihto->OnClick = [this](TObject*) {
    if (Hiljaa() || FCell->SivunVaihto() == FSivunVaihto->Checked()) return;
    FCell->SetSivunVaihto(FSivunVaihto->Checked());
    Muutos(cpPageBreak);
  };
  FTulostaHistoria = Ruutu(this, LocText(9800, QStringLiteral("Tulosta suoritushistoria")), 3, 560, w - 6);
  FTulostaHistoria->OnClick = [this](TObject*) {
    if (Hiljaa() || FCell->TulostaHistoria() == FTulostaHistoria->Checked()) return;
    FCell->SetTulostaHistoria(FTulostaHistoria->Checked());
    Muutos(cpHistory);
  };
  // Hidden until UpdateControl() shows them for the grids they belong to.
  for (TControl* c : std::initializer_list<TControl*>{FTyyppiLabel, FSamaKurType, FTyyppiLista, FLisaEhto,
                                                      FSivunVaihto, FTulostaHistoria})
    c->SetVisible(false);
}

void TTulEditPaneeli::Resize() { TTabControl::Resize(); }

// Null without a cell or a grid, so callers have to test the result.
tulfile::TTulosteFile* TTulEditPaneeli::Dokumentti() const {
  return FCell && FCell->Grid() ? FCell->Grid()->TulFile() : nullptr;
}

void TTulEditPaneeli::Muutos(TModCellPart Osa) {
  // Osa names the one part that changed. The cell itself must already hold the new value, as it is
  // passed along as the source.
  if (FCell && FCell->Grid()) FCell->Grid()->UpdateSelection(FCell, Osa);
}

// ---------------------------------------------------------------------------
// The cell shown

void TTulEditPaneeli::KiinnitaLaji(TTulEditCell* Solu) {
  // Runs when the panel leaves a cell and makes it hold either text or definitions, going by the
  // kind tab then showing. Turning the tabs alone changes nothing in the cell until this point.
  const int tab = FKenttaTab->TabIndex();
  // An empty text does not drop the definitions: looking at the text tab of a data cell and moving
  // on leaves its data in place.
  if (tab == 0 && !Solu->Text().isEmpty()) {
    Solu->SetMaaritys(QString());
    Solu->SetLkmMaaritys(QString());
    Solu->SetSummaMaaritys(QString());
    Solu->SetMaaritysText(QString());
    Solu->SetKaMaaritys(QString());
    Solu->SetRistiviittausMaaritys(QString());
  } else if (tab > 0 && !Solu->IsEmptyMaaritys()) {
    Solu->Content()->SetText(QString());
  }
  // Indexed by the kind tab, so the order must match the tabs made in SetCell() and the switch in
  // UpdateControl().
  static const TCellTyyppi lajit[] = {TCellTyyppi::clTeksti, TCellTyyppi::clKentta, TCellTyyppi::clLkm,
                                      TCellTyyppi::clSumma, TCellTyyppi::clKeskiarvo,
                                      TCellTyyppi::clRistiviittaus};
  // A cell without definitions is a text cell whatever tab is showing. With definitions and tab 0,
  // neither branch applies and the kind stays as it was.
  if (Solu->IsEmptyMaaritys())
    Solu->SetTyyppi(TCellTyyppi::clTeksti);
  else if (tab >= 1 && tab <= 5)
    Solu->SetTyyppi(lajit[tab]);
}

// Null hides the panel. The old cell is still read and written here, so it must be alive: a cell
// about to be deleted has to be let go with SetCell(nullptr) first.
void TTulEditPaneeli::SetCell(TTulEditCell* Value) {
  if (FCell) {
    // Has to come before FCell and the tabs change, because it reads the kind tab as it stood for
    // the old cell.
    KiinnitaLaji(FCell);
    // A selection is kept in one grid at a time; moving to a cell of another grid clears the old
    // one. With a null Value the selection is left alone.
    if (Value && FCell->Grid() && Value->Grid() != FCell->Grid()) FCell->Grid()->SetSelectedCell(nullptr);
  }
  FCell = Value;
  Clear();
  if (!FCell) {
    SetVisible(false);
    return;
  }
  tulfile::TTulosteFile* doc = Dokumentti();
  // Cells of the grid GetFooter(2) returns get all six kinds, the others just text and data. The
  // tabs are trimmed or added to match, so going from such a cell to another removes four.
  FViimeinenHeader = doc && FCell->Grid() == doc->GetFooter(2);
  while (Tabs()->Count() > 1) Tabs()->Delete(Tabs()->Count() - 1);
  if (Tabs()->Count() == 0) Tabs()->Add(LocText(4934, QStringLiteral("Solun sisältö")));
  // The first tab keeps its caption and the rest are numbered from 2: three contents give the
  // caption, "2" and "3".
  for (size_t i = 1; i < FCell->Contents().size(); ++i) Tabs()->Add(QString::number(i + 1));
  static const std::pair<int, const char16_t*> lajit[] = {{21, u"Teksti"}, {4933, u"Tieto"}, {4927, u"Lkm"},
                                                          {254, u"Summa"}, {4911, u"Ka"},    {9880, u"Ref"}};
  const int tabeja = FViimeinenHeader ? 6 : 2;
  while (FKenttaTab->Tabs()->Count() > tabeja) FKenttaTab->Tabs()->Delete(FKenttaTab->Tabs()->Count() - 1);
  for (int i = FKenttaTab->Tabs()->Count(); i < tabeja; ++i)
    FKenttaTab->Tabs()->Add(LocText(lajit[i].first, QString::fromUtf16(lajit[i].second)));
  SetVisible(true);
  // An empty cell takes the default font when it is opened, so text typed into it starts from that
  // font.
  if (FCell->IsEmpty()) FCell->Content()->Font()->Assign(*FCell->DefaultFont());
  TTulEditGrid* g = FCell->Grid();
  // UpdateControl() reads these flags to choose which controls to show, so they must be set before
  // it is called.
  FSuoritusCell = dynamic_cast<TTulSuoritusGrid*>(g) != nullptr;
  FPkCell = dynamic_cast<TTulPkGrid*>(g) != nullptr;
  FPoissaoloCell = dynamic_cast<TTulPoissaoloGrid*>(g) != nullptr;
  FOpsiKurssiCell = dynamic_cast<TTulOpsiKurssiGrid*>(g) != nullptr;
  // Tabs() has at least one tab by now, which keeps the upper bound from falling below 0.
  SetTabIndex(std::clamp(FCell->Index(), 0, Tabs()->Count() - 1));
  UpdateControl(false);
}

void TTulEditPaneeli::Clear() {
  // The handler is off while the memo is emptied. SetCell() has already put the new cell in FCell,
  // and the empty text must not reach it as an edit.
  const TNotifyEvent muutos = FTeksti->OnChange;
  FTeksti->OnChange = nullptr;
  FTeksti->SetText(QString());
  FTeksti->OnChange = muutos;
  FEhto->SetText(QString());
}

// Each list is filled once, when it is found empty. The position of an item is the value stored in
// the cell, so items must not be reordered; the blank first item stands for 0.
void TTulEditPaneeli::TaytaListat() {
  if (FKirjoitusAsuCbo->Items()->Count() == 0) {
    FKirjoitusAsuCbo->Items()->Add(QString());
    FKirjoitusAsuCbo->Items()->Add(LocText(4916, QStringLiteral("SUURAAKKOSIN")));
    FKirjoitusAsuCbo->Items()->Add(LocText(4915, QStringLiteral("kaikki pienellä")));
    FKirjoitusAsuCbo->Items()->Add(LocText(4914, QStringLiteral("Iso alkukirjain")));
    FKirjoitusAsuCbo->Items()->Add(LocText(4913, QStringLiteral("Isot Alkukirjaimet")));
  }
  if (FOrientationCbo->Items()->Count() == 0) {
    FOrientationCbo->Items()->Add(LocText(4917, QStringLiteral("Pystyyn")));
    FOrientationCbo->Items()->Add(LocText(4910, QStringLiteral("Vaakaan")));
  }
}

// FNaytetaan stays true from here to the last line. Any return added in between would leave it
// set, and AsetaFonttiKoko(), for one, would then ignore the user's edits.
void TTulEditPaneeli::UpdateControl(bool isTabChange) {
  if (Application->Terminated() || !FCell) return;
  FNaytetaan = true;
  int h = ScaleByDpi(600);
  if (Parent()) h = std::max(h, Parent()->ClientHeight());
  int tab = 0;
  switch (FCell->Tyyppi()) {
    case TCellTyyppi::clKentta: tab = 1; break;
    case TCellTyyppi::clLkm: tab = 2; break;
    case TCellTyyppi::clSumma: tab = 3; break;
    case TCellTyyppi::clKeskiarvo: tab = 4; break;
    case TCellTyyppi::clRistiviittaus: tab = 5; break;
    default: break;
  }
  // A kind whose tab this grid lacks falls on the last one: a clSumma cell wants tab 3, but with
  // two tabs it is shown on tab 1. NaytaTeksti() reads the tab index, so it must follow.
  FKenttaTab->SetTabIndex(std::min(tab, FKenttaTab->Tabs()->Count() - 1));
  // The memo refreshed as a kind-tab change refreshes it, which raises no
  // change event here: a text cell's memo takes the focus too.
  NaytaTeksti();
  if (FKenttaTab->TabIndex() == 0 && FTeksti->CanFocus()) FTeksti->SetFocus();
  // A line break is kept in the text as the characters #13#10 and turned into a real one for the
  // memo.
  FEhto->SetText(QString(FCell->EhtoText()).replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")));
  FMoniRivi->SetChecked(FCell->TarvMonirivi());
  FNoColspanChk->SetChecked(FCell->NoColspan());
  PaivitaLuku();
  RakennaKenttaPopup();
  RakennaEhtoPopup();

  const bool kurssit = FSuoritusCell || FOpsiKurssiCell;
  for (TControl* c : std::initializer_list<TControl*>{FTyyppiLabel, FTyyppiLista, FSamaKurType, FLisaEhto,
                                                      FSivunVaihto})
    c->SetVisible(kurssit);
  // Course cells show this list too, but can use it only in a study-record grid.
  FLisaEhto->SetEnabled(FSuoritusCell);
  FTulostaHistoria->SetVisible(FSuoritusCell);
  if (kurssit) {
    SetHeight(h - Top() - Sp(2));
    // The list takes the height left after the rows below it, 90 units with the history box and 72
    // without. At 100 % scaling, a panel 600 high with the label at 401 and 13 high gives a list
    // of 122 or 140. The controls below are then placed one under another, so their order here
    // matters.
    const int lista = Height() + FTyyppiLabel->Height() - FTyyppiLabel->Top() - Sp(FSuoritusCell ? 90 : 72);
    FTyyppiLista->SetHeight(std::max(Sp(20), lista));
    FLisaEhto->SetTop(FTyyppiLista->Top() + FTyyppiLista->Height() + Sp(2));
    FSivunVaihto->SetTop(FLisaEhto->Top() + FLisaEhto->Height() + Sp(2));
    TaytaTyypit();
    FSivunVaihto->SetChecked(FCell->SivunVaihto());
    if (FLisaEhto->Items()->Count() == 0) {
      FLisaEhto->Items()->Add(LocText(4930, QStringLiteral("Ei lisäehtoa")));
      FLisaEhto->Items()->Add(LocText(4929, QStringLiteral("Tulosta, jos jokin lapsikurssi tulostuu")));
      FLisaEhto->Items()->Add(LocText(4928, QStringLiteral("Tulosta, jos emokurssi ei tulostu")));
    }
    if (!isTabChange) FLisaEhto->SetItemIndex(std::clamp(FCell->SuorKasittely(), 0, 2));
    if (FSuoritusCell) {
      FTulostaHistoria->SetTop(FSivunVaihto->Top() + FSivunVaihto->Height() + Sp(2));
      FTulostaHistoria->SetChecked(FCell->TulostaHistoria());
    }
  } else {
    // Leaves 400 units, just enough for the kind tabs, which end at 87 + 310 = 397.
    SetHeight(Sp(523 - 123));
  }
  TaytaListat();
  // Values outside 1 to 4 show no selection, including 0, whose list item is blank anyway.
  FKirjoitusAsuCbo->SetItemIndex(FCell->KirjoitusAsu() >= 1 && FCell->KirjoitusAsu() <= 4 ? FCell->KirjoitusAsu() : -1);
  FOrientationCbo->SetItemIndex(FCell->Vert() ? 0 : 1);
  NaytaFontti();
  FBold->SetDown(FCell->Font()->Style().Contains(fsBold));
  FItalic->SetDown(FCell->Font()->Style().Contains(fsItalic));
  FUnderline->SetDown(FCell->Font()->Style().Contains(fsUnderline));
  TAlignControl* a = FBorderPanel->AlignControl();
  a->SetBorderBits(FCell->BorderBits());
  // The text's left end is at the bottom of a vertical cell: haLeft is shown as vaBottom and
  // haRight as vaTop, while vaTop is shown as haLeft and vaBottom as haRight. AsetaAsettelu() does
  // the exact reverse, so change both together.
  if (FCell->Vert()) {
    // A vertical cell's alignments are shown turned.
    a->SetVertAlign(FCell->HorizAlign() == haLeft ? vaBottom : FCell->HorizAlign() == haCenter ? vaCenter : vaTop);
    a->SetHorizAlign(FCell->VertAlign() == vaTop ? haLeft : FCell->VertAlign() == vaCenter ? haCenter : haRight);
  } else {
    a->SetHorizAlign(FCell->HorizAlign());
    a->SetVertAlign(FCell->VertAlign());
  }
  a->Font()->SetColor(FCell->Font()->Color());
  a->SetColor(FCell->BackgroundColor());
  // Only the text kind can be typed into; definitions are shown in the memo but not edited by
  // keyboard.
  FTeksti->SetReadOnly(FKenttaTab->TabIndex() != 0);
  FTeksti->SetCursor(FKenttaTab->TabIndex() != 0 ? crArrow : crDefault);
  FNaytetaan = false;
}

void TTulEditPaneeli::PaivitaLuku() {
  // Relies on the caller having set FNaytetaan, since these calls touch controls whose handlers
  // write to the cell.
  FLeikkausPit->SetText(LukuTai(FCell->MidPituus()));
  FLeikkausAlku->SetText(LukuTai(FCell->MidAlku()));
  // A stored 4 shows "3", a stored 1 shows "0" with the box ticked, and a stored 0 shows an empty
  // field with the box unticked.
  FPisteStep->SetText(FCell->Pisteviiva() > 0 ? QString::number(FCell->Pisteviiva() - 1) : QString());
  FLeikkaus->SetChecked(FCell->MidPituus() > 0);
  FLeikkaus2->SetChecked(FCell->MidAlku() > 0);
  FPisteViivaa->SetChecked(FCell->Pisteviiva() > 0);
  FLeikkausPit->SetEnabled(FLeikkaus->Checked());
  FLeikkausAlku->SetEnabled(FLeikkaus2->Checked());
  FPisteStep->SetEnabled(FPisteViivaa->Checked());
}

void TTulEditPaneeli::NaytaFontti() {
  // The old value is put back at the end, as this runs both inside UpdateControl(), where the flag
  // must stay true, and from the font field, where it was false.
  const bool oli = FNaytetaan;
  FNaytetaan = true;
  FFontNameCombo->SetText(FCell->Font()->Name());
  FFontSizeEdit->SetText(QString::number(FCell->Font()->Size()));
  FNaytetaan = oli;
}

void TTulEditPaneeli::NaytaTeksti() {
  const int tab = FKenttaTab->TabIndex();
  QString t;
  switch (tab) {
    case 0: t = FCell->Text(); break;
    case 1: t = FCell->MaaritysText(); break;
    case 2: t = FCell->LkmMaaritysText(); break;
    case 3: t = FCell->SummaMaaritysText(); break;
    case 4: t = FCell->KaMaaritysText(); break;
    case 5: t = FCell->RistiviittausMaaritysText(); break;
    default: break;
  }
  // KenttaTabChange() comes here without FNaytetaan set, so the handler has to be off: otherwise
  // showing another kind would write its text back and change the cell's kind.
  const TNotifyEvent muutos = FTeksti->OnChange;
  FTeksti->OnChange = nullptr;
  FTeksti->SetText(t.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")));
  FTeksti->OnChange = muutos;
}

// Shows what the cell holds for the chosen kind without changing the cell. The kind changes when
// the memo's text does, or when KiinnitaLaji() runs.
void TTulEditPaneeli::KenttaTabChange(TObject*) {
  if (!FCell) return;
  NaytaTeksti();
  if (FKenttaTab->TabIndex() == 0 && FTeksti->CanFocus()) FTeksti->SetFocus();
  RakennaKenttaPopup();
  FTeksti->SetReadOnly(FKenttaTab->TabIndex() != 0);
  FTeksti->SetCursor(FKenttaTab->TabIndex() != 0 ? crArrow : crDefault);
}

// The tab decides which part of the cell gets the text, and the cell's kind follows at once. Tabs
// 1 to 5 have a read-only memo, so a change there comes from code, not from typing. Text is
// reported as cpText, the other kinds as cpData.
void TTulEditPaneeli::TekstiChange(TObject*) {
  if (Hiljaa()) return;
  const QString t = FTeksti->Text();
  switch (FKenttaTab->TabIndex()) {
    case 0:
      FCell->SetText(t);
      FCell->SetTyyppi(TCellTyyppi::clTeksti);
      Muutos(cpText);
      return;
    case 1:
      FCell->SetMaaritysText(t);
      FCell->SetTyyppi(TCellTyyppi::clKentta);
      break;
    case 2:
      FCell->SetLkmMaaritysText(t);
      FCell->SetTyyppi(TCellTyyppi::clLkm);
      break;
    case 3:
      FCell->SetSummaMaaritysText(t);
      FCell->SetTyyppi(TCellTyyppi::clSumma);
      break;
    case 4:
      FCell->SetKaMaaritysText(t);
      FCell->SetTyyppi(TCellTyyppi::clKeskiarvo);
      break;
    case 5:
      FCell->SetRistiviittausMaaritysText(t);
      FCell->SetTyyppi(TCellTyyppi::clRistiviittaus);
      break;
    default: return;
  }
  Muutos(cpData);
}

void TTulEditPaneeli::SisaltoTabChange(TObject*) {
  if (!FCell) return;
  // Contents() must not be empty here, or the upper bound would be -1; DelSisaltoClick() keeps
  // this by always leaving one content.
  FCell->SetIndex(std::clamp(TabIndex(), 0, static_cast<int>(FCell->Contents().size()) - 1));
  UpdateControl(true);
  // Shown again and fitted to the content now current.
  FCell->SetText(FCell->Text());
}

void TTulEditPaneeli::LooseFocus() {
  // Taking the focus away makes the field being edited run its exit, so a font size typed but not
  // yet applied reaches the cell.
  if (Visible() && FKenttaTab->CanFocus()) FKenttaTab->SetFocus();
}

void TTulEditPaneeli::ResetPrinter() {
  // The names offered are those of the measuring printer, with the screen's fonts standing in when
  // there is no printer.
  const QStringList fontit = MittaavaTulostin()->PrinterExists ? PrinterFonts() : ScreenFonts();
  TStringList lista;
  for (const QString& f : fontit) lista.Add(f);
  FFontNameCombo->SetStrings(&lista);
}

// ---------------------------------------------------------------------------
// Content buttons

void TTulEditPaneeli::AddSisaltoClick(TObject*) {
  if (!FCell) return;
  FCell->AddNewContent();
  Tabs()->Add(QString::number(Tabs()->Count() + 1));
  // The new tab is the last one, and SisaltoTabChange() turns its number into the cell's content
  // index and shows that content.
  SetTabIndex(Tabs()->Count() - 1);
  SisaltoTabChange(this);
}

void TTulEditPaneeli::CopySisaltoClick(TObject*) {
  if (!FCell) return;
  FCell->CloneCurrentContent();
  Tabs()->Add(QString::number(Tabs()->Count() + 1));
  SetTabIndex(Tabs()->Count() - 1);
  SisaltoTabChange(this);
}

void TTulEditPaneeli::DelSisaltoClick(TObject*) {
  if (!FCell) return;
  // Brings the cell's index in line with the tab first, so that the content deleted is the one on
  // view.
  SisaltoTabChange(this);
  auto& sisallot = FCell->Contents();
  const int vanha = FCell->Index();
  sisallot.erase(sisallot.begin() + vanha);
  // A cell keeps at least one content. Deleting the last one puts a new empty one in its place,
  // and the single tab stays.
  if (sisallot.empty()) {
    sisallot.push_back(std::make_unique<TCellContent>(FCell));
    FCell->SetIndex(0);
    SetTabIndex(0);
  } else {
    // The last tab goes whichever content was deleted, since captions are just positions: without
    // the second of three, the former third is shown under "2".
    Tabs()->Delete(Tabs()->Count() - 1);
    // The content that moved into the gap is shown, or the new last one: of three, deleting index
    // 1 gives 1 and deleting index 2 also gives 1.
    const int uusi = std::min(vanha, static_cast<int>(sisallot.size()) - 1);
    FCell->SetIndex(uusi);
    SetTabIndex(uusi);
  }
  SisaltoTabChange(this);
}

void TTulEditPaneeli::MoveSisaltoClick(TObject*) {
  // With fewer than two contents there is nowhere to move to, and the menu would be empty.
  if (!FCell || FCell->Contents().size() < 2) return;
  FSiirraEhtoPopup->Items()->Clear();
  for (int i = 0; i < Tabs()->Count(); ++i) {
    if (i == TabIndex()) continue;
    TMenuItem* m = Kohta(FSiirraEhtoPopup, Tabs()->Get(i), [this](TObject* s) { SiirraKohteeseen(s); });
    // The tag carries the target position to SiirraKohteeseen(). The menu is rebuilt on each
    // click, as the tabs may have changed since.
    m->SetTag(i);
  }
  const TPoint p = FMoveSisalto->ClientToScreen(TPoint(Sp(10), Sp(10)));
  FSiirraEhtoPopup->Popup(p.X, p.Y);
}

void TTulEditPaneeli::SiirraKohteeseen(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FCell) return;
  const int kohde = m->Tag();
  const int nyt = TabIndex();
  auto& sisallot = FCell->Contents();
  // The positions come from a menu item and the tab control, so both are checked against the
  // contents before they are used as indexes.
  if (kohde < 0 || kohde >= static_cast<int>(sisallot.size()) || nyt < 0 || nyt >= static_cast<int>(sisallot.size()))
    return;
  const QString kysymys = Format(LocText(4922, QStringLiteral("Siirretäänkö: %s -> %s ?")),
                                 {Tabs()->Get(nyt), Tabs()->Get(kohde)});
  if (ShowMessageBox(kysymys, LocText(4921, QStringLiteral("Solunsisällön siirto")), MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  std::unique_ptr<TCellContent> siirrettava = std::move(sisallot[static_cast<size_t>(nyt)]);
  sisallot.erase(sisallot.begin() + nyt);
  // kohde is the final position and needs no correction for the removal. Moving A from 0 to 2 in
  // A, B, C leaves B, C and then gives B, C, A; moving C from 2 to 0 gives C, A, B.
  sisallot.insert(sisallot.begin() + kohde, std::move(siirrettava));
  SetTabIndex(kohde);
  SisaltoTabChange(this);
}

// ---------------------------------------------------------------------------
// Font, layout and colours

void TTulEditPaneeli::AsetaFonttiKoko() {
  if (!FCell || FNaytetaan) return;
  // Text that is no whole number becomes 10, and the field is rewritten to show the size really
  // used: "12 " gives 12, "abc" gives 10.
  const int koko = Kokonaisluku(FFontSizeEdit->Text(), 10);
  FNaytetaan = true;
  FFontSizeEdit->SetText(QString::number(koko));
  FNaytetaan = false;
  if (FCell->Font()->Size() == koko) return;
  FCell->Font()->SetSize(koko);
  Muutos(cpFontSize);
}

void TTulEditPaneeli::AsetaAsettelu() {
  if (Hiljaa()) return;
  TAlignControl* a = FBorderPanel->AlignControl();
  // Borders and alignment are compared and reported separately, so a click that changes one does
  // not pass the other on to the grid.
  if (FCell->BorderBits() != a->BorderBits()) {
    FCell->SetBorderBits(a->BorderBits());
    Muutos(cpBorder);
  }
  THorizAlign vaaka = a->HorizAlign();
  TVertAlign pysty = a->VertAlign();
  // A vertical cell with haLeft was shown as vaBottom, and vaBottom is read back as haLeft here.
  // If the two mappings differed, each click would turn the alignment further.
  if (FCell->Vert()) {
    // Turned back: the control shows a vertical cell turned.
    pysty = a->HorizAlign() == haLeft ? vaTop : a->HorizAlign() == haCenter ? vaCenter : vaBottom;
    vaaka = a->VertAlign() == vaTop ? haRight : a->VertAlign() == vaCenter ? haCenter : haLeft;
  }
  if (FCell->HorizAlign() == vaaka && FCell->VertAlign() == pysty) return;
  FCell->SetHorizAlign(vaaka);
  FCell->SetVertAlign(pysty);
  Muutos(cpAlign);
}

void TTulEditPaneeli::ValitseVari(bool Tausta) {
  if (!FCell) return;
  TColorDialog d(this);
  d.SetColor(Tausta ? FCell->BackgroundColor() : FCell->Font()->Color());
  // Cancelling leaves the cell and the preview as they were.
  if (!d.Execute()) return;
  if (Tausta) {
    FCell->SetBackgroundColor(d.Color());
    // The alignment control doubles as a preview of the cell's colours, so it is updated here
    // without showing the whole panel again.
    FBorderPanel->AlignControl()->SetColor(d.Color());
    Muutos(cpBackGroundColor);
  } else {
    FCell->Font()->SetColor(d.Color());
    FBorderPanel->AlignControl()->Font()->SetColor(d.Color());
    Muutos(cpFontColor);
  }
}

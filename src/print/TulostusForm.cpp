/*
 * Builds and runs a dialog that asks what to print, where to send it and with which settings, and
 * leaves the answer in the form's target, copy count and controls for whoever opened it. Each
 * showing renews the texts, the printer list and the state of the controls. The event handlers
 * change one piece of state and then call PaivitaKontrollit, which works out from the tab, the
 * file format and the ticked rows what is shown and enabled. The closing buttons turn the same tab
 * and format into a target. The list's key, check and click handlers share two flags and a
 * remembered selection, and count on a fixed order of events. Option pages and search objects may
 * be absent, and the code then goes on without them.
 */
#include "print/TulostusForm.h"

#include <algorithm>
#include <utility>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusYoSivu.h"

namespace {

// The shared pointer lives in a function-local static and is handed out by reference, so the
// getter, the setter and the destructor work on one variable. It is null until a form is set.
TTulostusValintaForm*& JaettuLomake() {
  static TTulostusValintaForm* f = nullptr;
  return f;
}

// A whole number in an edit; Oletus when the text is none.
int Luku(const TEdit* Edit, int Oletus) {
  // Trimming lets " 3 " read as 3. Empty text, "2,5" and a number too large for an int leave ok
  // false and give Oletus.
  bool ok = false;
  const int n = Edit->Text().trimmed().toInt(&ok);
  return ok ? n : Oletus;
}

// The control is both owned by and placed in Parent, so it is freed with it. The bounds are given
// in design units and scaled here, so callers must pass unscaled numbers.
template <class T>
T* Luo(TWinControl* Parent, const char* Nimi, int Left, int Top, int Width, int Height) {
  auto* c = new T(Parent);
  c->SetName(QString::fromLatin1(Nimi));
  c->SetParent(Parent);
  c->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(Width), ScaleByDpi(Height));
  return c;
}

// A drop-down list gets its style before its parent, so that its window is
// made once as a list and not first as an editable box.
TComboBox* LuoLomakeLista(TWinControl* Parent, const char* Nimi, int Left, int Top, int Width, int Height) {
  auto* c = new TComboBox(Parent);
  c->SetName(QString::fromLatin1(Nimi));
  c->SetStyle(csDropDownList);
  c->SetParent(Parent);
  c->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(Width), ScaleByDpi(Height));
  return c;
}

}  // namespace

TTulostusSelkarHaku::~TTulostusSelkarHaku() = default;

TTulostusValintaForm* TulostusValintaForm() { return JaettuLomake(); }
// Stores the pointer and takes no ownership: a form set earlier is not freed, and the new one must
// still be destroyed by its owner.
void SetTulostusValintaForm(TTulostusValintaForm* Form) { JaettuLomake() = Form; }

TTulostusValintaForm::TTulostusValintaForm(TComponent* Owner) : TForm(Owner) {
  SetName(QStringLiteral("TulostusValintaForm"));
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  // FormCreate uses the controls that Rakenna makes, so this order is fixed.
  Rakenna();
  FormCreate();
}

TTulostusValintaForm::~TTulostusValintaForm() {
  // Cleared only when it points at this form, so destroying another instance leaves the shared one
  // reachable.
  if (JaettuLomake() == this) JaettuLomake() = nullptr;
}

// The controls of the design; the code places the rest at run time.
void TTulostusValintaForm::Rakenna() {
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);
  SetClientSize(ScaleByDpi(512), ScaleByDpi(330));

  OtsikkoPanel = Luo<TPanel>(this, "OtsikkoPanel", 0, 0, 512, 30);
  OtsikkoPanel->SetVisible(false);
  OtsikkoLbl = Luo<TLabel>(OtsikkoPanel, "OtsikkoLbl", 8, 8, 110, 15);
  OtsikkoTxt = Luo<TEdit>(OtsikkoPanel, "OtsikkoTxt", 120, 4, 384, 21);

  TulostettavatTab = Luo<TTabControl>(this, "TulostettavatTab", 5, 5, 237, 320);
  TulostettavatTab->SetMultiLine(true);
  TulostettavatTab->Tabs()->Add(QStringLiteral("Tulostettavat kortit"));
  TulostettavatTab->SetTabIndex(0);
  // The button row and the search row dock to the bottom and the list takes the rest through
  // alClient, so hiding the search row gives its height back to the list.
  TulostettavatPainikkeet = new TPanel(TulostettavatTab);
  TulostettavatPainikkeet->SetName(QStringLiteral("TulostettavatPainikkeet"));
  TulostettavatPainikkeet->SetParent(TulostettavatTab);
  TulostettavatPainikkeet->SetHeight(ScaleByDpi(33));
  TulostettavatPainikkeet->SetAlign(alBottom);
  TulostettavatPainikkeet->SetBevelOuter(bvNone);
  Kaikki = Luo<TButton>(TulostettavatPainikkeet, "Kaikki", 4, 4, 80, 25);
  Tyhjaa = Luo<TButton>(TulostettavatPainikkeet, "Tyhjaa", 90, 4, 80, 25);
  TulostettavatHaku = new TPanel(TulostettavatTab);
  TulostettavatHaku->SetName(QStringLiteral("TulostettavatHaku"));
  TulostettavatHaku->SetParent(TulostettavatTab);
  TulostettavatHaku->SetHeight(ScaleByDpi(22));
  TulostettavatHaku->SetAlign(alBottom);
  TulostettavatHaku->SetBevelOuter(bvNone);
  TulostettavatHaku->SetVisible(false);
  SelkarHaku = Luo<TLabel>(TulostettavatHaku, "SelkarHaku", 4, 4, 220, 15);
  Lista = new TCheckListBox(TulostettavatTab);
  Lista->SetName(QStringLiteral("Lista"));
  Lista->SetParent(TulostettavatTab);
  Lista->SetAlign(alClient);
  SelkarHakuPopupMenu = new TPopupMenu(this);
  VakriRajaaHaulla = new TMenuItem(this);
  VakriTyhjaaHaku = new TMenuItem(this);
  SelkarHakuPopupMenu->Items()->Add(VakriRajaaHaulla);
  SelkarHakuPopupMenu->Items()->Add(VakriTyhjaaHaku);
  Lista->SetPopupMenu(SelkarHakuPopupMenu);

  TulostusTapaTab = Luo<TTabControl>(this, "TulostusTapaTab", 247, 8, 260, 287);
  // The tab bar is laid out once for the three.
  TulostusTapaTab->Tabs()->BeginUpdate();
  // The order matters: other methods test the index, 0 for the printer, 1 for a file and 2 for the
  // clipboard. Tabs added behind these get their target from TulostusTapaKohde.
  for (const char* t : {"Kirjoittimelle", "Tiedostoon", "Leikepöydälle"})
    TulostusTapaTab->Tabs()->Add(QString::fromUtf8(t));
  TulostusTapaTab->Tabs()->EndUpdate();
  TulostusTapaTab->SetTabIndex(0);
  KirjoitinLabel = Luo<TLabel>(TulostusTapaTab, "KirjoitinLabel", 8, 26, 120, 15);
  Kirjoittimet = LuoLomakeLista(TulostusTapaTab, "Kirjoittimet", 8, 42, 160, 21);
  TulAsetukset = Luo<TButton>(TulostusTapaTab, "TulAsetukset", 172, 40, 76, 25);
  Tiedostomuoto = Luo<TRadioGroup>(TulostusTapaTab, "Tiedostomuoto", 8, 24, 240, 42);
  Tiedostomuoto->SetColumns(3);
  // The index is what the rest of the code reads: 0 is PDF, 1 is HTML and 2 is text.
  for (const char* t : {"PDF", "HTML", "Teksti"}) Tiedostomuoto->Items()->Add(QString::fromUtf8(t));
  Tiedostomuoto->SetItemIndex(0);
  ThumbFrame = Luo<TGroupBox>(TulostusTapaTab, "ThumbFrame", 8, 70, 240, 76);
  ThXLabel = Luo<TLabel>(ThumbFrame, "ThXLabel", 8, 18, 170, 15);
  ThXCount = Luo<TEdit>(ThumbFrame, "ThXCount", 190, 15, 40, 21);
  ThXCount->SetText(QStringLiteral("1"));
  ThYLabel = Luo<TLabel>(ThumbFrame, "ThYLabel", 8, 40, 170, 15);
  ThYCount = Luo<TEdit>(ThumbFrame, "ThYCount", 190, 37, 40, 21);
  ThYCount->SetText(QStringLiteral("1"));
  ThScale = Luo<TCheckBox>(ThumbFrame, "ThScale", 8, 58, 225, 17);
  // Both counts start at 1, where there is nothing to scale. The box is enabled once either count
  // goes above 1.
  ThScale->SetEnabled(false);
  FontFrame = Luo<TGroupBox>(TulostusTapaTab, "FontFrame", 8, 148, 240, 44);
  FontNimi = Luo<TLabel>(FontFrame, "FontNimi", 8, 20, 150, 15);
  ValitseFont = Luo<TButton>(FontFrame, "ValitseFont", 162, 14, 70, 25);
  AsetuksetGrp = Luo<TGroupBox>(TulostusTapaTab, "AsetuksetGrp", 8, 194, 240, 84);
  KopioLkmLbl = Luo<TLabel>(AsetuksetGrp, "KopioLkmLbl", 8, 18, 170, 15);
  KopioLkmEdit = Luo<TEdit>(AsetuksetGrp, "KopioLkmEdit", 190, 15, 40, 21);
  KopioLkmEdit->SetText(QStringLiteral("1"));
  VarjostusChk = Luo<TCheckBox>(AsetuksetGrp, "VarjostusChk", 8, 38, 225, 17);
  VarjostusChk->SetChecked(true);
  SplitFiles = Luo<TCheckBox>(AsetuksetGrp, "SplitFiles", 8, 56, 225, 17);
  // Starts on the same row as the shading box; PaivitaKontrollit gives each visible box a row of
  // its own.
  StretchFiles = Luo<TCheckBox>(AsetuksetGrp, "StretchFiles", 8, 38, 225, 17);
  StretchFiles->SetChecked(true);
  // Shares its place with the thumbnail group. The two never show together: this one is for the
  // clipboard and text files, the other for the printer and PDF.
  LeikeAsetukset = Luo<TGroupBox>(TulostusTapaTab, "LeikeAsetukset", 8, 70, 240, 130);
  LeikeVakiomittainen = Luo<TRadioButton>(LeikeAsetukset, "LeikeVakiomittainen", 8, 18, 225, 17);
  LeikeVakiomittainen->SetChecked(true);
  LeikeErotinmerkki = Luo<TRadioButton>(LeikeAsetukset, "LeikeErotinmerkki", 8, 38, 225, 17);
  LeikeGrp = Luo<TGroupBox>(LeikeAsetukset, "LeikeGrp", 8, 58, 225, 66);
  LeikeGrp->SetVisible(false);
  LeikeErotinLbl = Luo<TLabel>(LeikeGrp, "LeikeErotinLbl", 8, 18, 100, 15);
  LeikeErotin = Luo<TComboBox>(LeikeGrp, "LeikeErotin", 120, 14, 90, 21);
  // Item 0 stands for the tab character. ErotinMerkki tests its index and not its text, which
  // would give "<" as the separator.
  for (const char* t : {"<TAB>", ",", ";"}) LeikeErotin->Items()->Add(QString::fromLatin1(t));
  LeikeErotin->SetItemIndex(0);
  LeikeLainausmerkki = Luo<TCheckBox>(LeikeGrp, "LeikeLainausmerkki", 8, 42, 210, 17);
  SMTPGrp = Luo<TGroupBox>(TulostusTapaTab, "SMTPGrp", 8, 24, 240, 256);
  SMTPGrp->SetVisible(false);

  Kirjoittimelle = Luo<TButton>(this, "Kirjoittimelle", 247, 300, 82, 25);
  // Printing and preview stay off until PaivitaKontrollit finds a ticked row or is told that ticks
  // are not needed.
  Kirjoittimelle->SetEnabled(false);
  Kirjoittimelle->SetDefault(true);
  Esikatseluun = Luo<TButton>(this, "Esikatseluun", 336, 300, 82, 25);
  Esikatseluun->SetEnabled(false);
  Paluu = Luo<TButton>(this, "Paluu", 425, 300, 82, 25);
  Paluu->SetCancel(true);
  for (TControl* c : {static_cast<TControl*>(Kirjoittimelle), static_cast<TControl*>(Esikatseluun),
                      static_cast<TControl*>(Paluu)})
    c->SetAnchors(TAnchors{akRight, akBottom});

  // Starts on the same bounds as the target tab. AsetaKoko moves it above that tab when the option
  // pages are in use.
  VakriPage = Luo<TPageControl>(this, "VakriPage", 247, 8, 260, 287);
  VakriLukkariAsetukset = Luo<TPanel>(this, "VakriLukkariAsetukset", 0, 0, 10, 10);
  VakriLukkariAsetukset->SetVisible(false);

  // The handlers are attached after the start values are set, so setting a tab, an item or a tick
  // above cannot call into a half-built form.
  Kaikki->OnClick = [this](TObject* s) { KaikkiClick(s); };
  Tyhjaa->OnClick = [this](TObject* s) { TyhjaaClick(s); };
  Lista->OnClick = [this](TObject* s) { ListaClick(s); };
  Lista->OnClickCheck = [this](TObject* s) { ListaClickCheck(s); };
  Lista->OnKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) { ListaKeyDown(s, k, sh); };
  Lista->OnKeyPress = [this](TObject* s, QChar& k) { ListaKeyPress(s, k); };
  // A key that moved nothing (the last line's Down, Tab away) leaves its
  // click to ignore unused: it must not take the next click of the mouse.
  Lista->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    FCheck = false;
    FNappainKlikki = false;
  };
  SelkarHaku->OnClick = [this](TObject* s) { SelkarHakuClick(s); };
  VakriRajaaHaulla->OnClick = [this](TObject* s) { SelkarHakuClick(s); };
  VakriTyhjaaHaku->OnClick = [this](TObject* s) { VakriTyhjaaHakuClick(s); };
  SelkarHakuPopupMenu->OnPopup = [this](TObject* s) { SelkarHakuPopupMenuPopup(s); };
  TulostusTapaTab->OnChange = [this](TObject* s) { TulostusTapaTabChange(s); };
  TulostusTapaTab->OnChanging = [this](TObject* s, bool& a) { TulostusTapaTabChanging(s, a); };
  // The format decides which groups show just as the tab does, so both run the same handler.
  Tiedostomuoto->OnClick = [this](TObject* s) { TulostusTapaTabChange(s); };
  TulostettavatTab->OnChange = [this](TObject* s) { TulostettavatTabChange(s); };
  Kirjoittimet->OnChange = [this](TObject* s) { KirjoittimetChange(s); };
  TulAsetukset->OnClick = [this](TObject* s) { TulAsetuksetClick(s); };
  ValitseFont->OnClick = [this](TObject* s) { ValitseFontClick(s); };
  // Both count fields share one handler, because the controls it updates depend on the two counts
  // together.
  ThXCount->OnKeyUp = [this](TObject* s, TVirtualKey&, TShiftState) { ThXCountKeyUp(s); };
  ThYCount->OnKeyUp = [this](TObject* s, TVirtualKey&, TShiftState) { ThXCountKeyUp(s); };
  LeikeVakiomittainen->OnClick = [this](TObject* s) { LeikeValintaClick(s); };
  LeikeErotinmerkki->OnClick = [this](TObject* s) { LeikeValintaClick(s); };
  Kirjoittimelle->OnClick = [this](TObject* s) { KirjoittimelleClick(s); };
  Esikatseluun->OnClick = [this](TObject* s) { EsikatseluunClick(s); };
  Paluu->OnClick = [this](TObject* s) { PaluuClick(s); };
}

void TTulostusValintaForm::FormCreate() {
  ApplyDefaultFont(this);
  FFontFrameVisible = true;
  FTulostusFont = std::make_unique<TVirtualFont>();
  FTulostusFont->SetName(QStringLiteral("Arial"));
  FTulostusFont->SetSize(8);
  SetClientSize(ScaleByDpi(512), ScaleByDpi(330));
  // With no scaling this is 330 - 8 - 2 = 320, the same height Rakenna gave the tab.
  TulostettavatTab->SetHeight(ClientHeight() - TulostusTapaTab->Top() - 2);
  TulostettavatTab->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  TulostusTapaTab->SetAnchors(TAnchors{akTop, akRight, akBottom});
  FVakriTulosteTyyppi = 0;
  FHTMLTyojarj = false;
  FICalendar = false;
  Lista->SetMultiSelect(true);
  // Holds the rows that were selected after the last handled click or space. ListaClickCheck needs
  // them, since a click on a box can itself change the selection.
  FCheckedTemp = std::make_unique<TSafeIntList>();
  Constraints().SetMaxWidth(ScaleByDpi(800));
  Constraints().SetMaxHeight(ScaleByDpi(800));
  // At least 499 x 355 with the window's frame; our sizes are the client's,
  // and that window leaves 492 x 322 of it.
  Constraints().SetMinWidth(ScaleByDpi(492));
  Constraints().SetMinHeight(ScaleByDpi(322));
  FRastitusEiKaytossa = false;
  // Left visible here; FormShow hides it unless FVakriMode is set.
  VakriPage->SetVisible(true);
  FDefaultJJarjIdx = 0;
  OtsikkoPanel->SetAlign(alTop);
  NaytaFontti();
}

void TTulostusValintaForm::DoShow() {
  // The form's own preparation comes first, so the base class's part of showing meets finished
  // texts and visibility.
  FormShow();
  TForm::DoShow();
}

void TTulostusValintaForm::DoClose(TCloseAction& Action) {
  FormClose();
  TForm::DoClose(Action);
}

// Runs at every showing and not once at build, so the texts are fetched again each time. Tabs 0 to
// 2 and format item 2 are renamed by index and must exist by then.
void TTulostusValintaForm::AsetaTekstit() {
  Paluu->SetCaption(LocText(34, QStringLiteral("Paluu")));
  Esikatseluun->SetCaption(LocText(4904, QStringLiteral("Esikatselu")));
  Kirjoittimelle->SetCaption(LocText(20, QStringLiteral("Tulosta")));
  KirjoitinLabel->SetCaption(LocText(4905, QStringLiteral("Kirjoitin")));
  TulAsetukset->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  AsetuksetGrp->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  TulostusTapaTab->Tabs()->BeginUpdate();
  TulostusTapaTab->Tabs()->SetStrings(0, LocText(4903, QStringLiteral("Kirjoittimelle")));
  TulostusTapaTab->Tabs()->SetStrings(1, LocText(4902, QStringLiteral("Tiedostoon")));
  TulostusTapaTab->Tabs()->SetStrings(2, LocText(4901, QStringLiteral("Leikepöydälle")));
  TulostusTapaTab->Tabs()->EndUpdate();
  // Captions given through SetCustomThumbLoc are kept; without this test the next showing would
  // overwrite them.
  if (!FCustomThumbLoc) {
    ThumbFrame->SetCaption(LocText(4897, QStringLiteral("Miniatyyritulostus")));
    ThXLabel->SetCaption(LocText(4896, QStringLiteral("Sivuja sivusuunnassa")));
    ThYLabel->SetCaption(LocText(4895, QStringLiteral("Sivuja pystysuunnassa")));
  }
  ThScale->SetCaption(LocText(4894, QStringLiteral("Pienennä tulostetta vastaavasti")));
  Kaikki->SetCaption(LocText(30, QStringLiteral("Kaikki")));
  Tyhjaa->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  FontFrame->SetCaption(LocText(4892, QStringLiteral("Tulosteen fontti")));
  ValitseFont->SetCaption(LocText(53, QStringLiteral("Muuta")));
  SplitFiles->SetCaption(LocText(4891, QStringLiteral("Muodosta tarvittaessa useampi tiedosto")));
  StretchFiles->SetCaption(LocText(9949, QStringLiteral("Levennä tulostetta tarvittaessa")));
  VarjostusChk->SetCaption(LocText(264, QStringLiteral("Joka toisen rivin varjostus")));
  KopioLkmLbl->SetCaption(LocText(4857, QStringLiteral("Kopioiden määrä")));
  Tiedostomuoto->SetCaption(LocText(4851, QStringLiteral("Tiedostomuoto")));
  // Only the third item is a word to translate. The first two are format names and keep the text
  // from Rakenna.
  Tiedostomuoto->Items()->SetStrings(2, LocText(21, QStringLiteral("Teksti")));
  OtsikkoLbl->SetCaption(LocText(467, QStringLiteral("Tulosteen otsikko")));
  LeikeAsetukset->SetCaption(LocText(8339, QStringLiteral("Tekstitulostus")));
  LeikeVakiomittainen->SetCaption(LocText(4409, QStringLiteral("Vakiomittainen tekstitiedosto")));
  LeikeErotinmerkki->SetCaption(LocText(4408, QStringLiteral("Erotinmerkein eroteltu tekstitiedosto")));
  LeikeLainausmerkki->SetCaption(LocText(4379, QStringLiteral("Lainausmerkit tietojen ympärillä")));
  LeikeErotinLbl->SetCaption(LocText(4407, QStringLiteral("Erotinmerkki")));
  VakriRajaaHaulla->SetCaption(LocText(6554, QStringLiteral("Rajaa Selkarin haulla")) + QStringLiteral("..."));
  VakriTyhjaaHaku->SetCaption(LocText(6555, QStringLiteral("Tyhjää haku")));
}

void TTulostusValintaForm::FormShow() {
  // Reset at each showing, so a form closed without a choice reports Hylkaa and not the target of
  // the showing before.
  FTulostusKohde = Hylkaa;
  AsetaTekstit();
  QString otsikko = FHTMLTyojarj ? LocText(4879, QStringLiteral("HTML-työjärjestysten tulostus"))
                    : FICalendar ? LocText(4849, QStringLiteral("iCalendar-tiedostojen luonti"))
                                 : LocText(247, QStringLiteral("Tulostus"));
  // With a name the caption reads like "Tulostus: name"; without one it is the bare heading.
  if (!FTulosteNimi.isEmpty()) otsikko += QStringLiteral(": ") + FTulosteNimi;
  SetCaption(otsikko);
  // Only a lone tab of printout type 0 gets the standard caption, so captions given by a caller
  // for other types stay.
  if (TulostettavatTab->Tabs()->Count() == 1 && FVakriTulosteTyyppi == 0)
    TulostettavatTab->Tabs()->SetStrings(0, LocText(4899, QStringLiteral("Tulostettavat kortit")));
  if (!FVakriMode) VakriPage->SetVisible(false);
  // LuoVakriSivut makes the four sheets together, so the first one answers for all.
  if (VakriSivu1) {
    VakriSivu1->SetCaption(LocText(4861, QStringLiteral("Tulostettavat tiedot")));
    VakriSivu2->SetCaption(LocText(4853, QStringLiteral("Lisäasetukset")));
    VakriSivu4->SetCaption(LocText(8123, QStringLiteral("Viikonpäivät")));
    VakriSivu3->SetCaption(LocText(4850, QStringLiteral("Jaksovalinnat")));
  }
  if (FVakriSivu) FVakriSivu->AsetaTekstit();
  // The options' texts are known only now.
  if (FVakriMode && VakriPage->Visible()) MahdutaVakriSivut();
  if (FYoSivu) FYoSivu->AsetaTekstit();
  // Must follow AsetaTekstit, which gives Kirjoittimelle the print caption; this call changes it
  // to send or save where the tab asks for it.
  PaivitaKontrollit();
  NaytaFontti();
  ShowSelected();
  TaytaKirjoittimet();
}

// Also false when there is no global printer object, so a caller may use GlobalPrinter after a
// true answer.
bool TTulostusValintaForm::KirjoitinOlemassa() const { return GlobalPrinter && GlobalPrinter->PrinterExists; }

void TTulostusValintaForm::TaytaKirjoittimet() {
  if (KirjoitinOlemassa()) {
    TStrings* lista = Printer()->Printers();
    if (Kirjoittimet->Items()->Count() != lista->Count()) Kirjoittimet->Items()->Assign(*lista);
    // Set after the list is filled, since filling it can lose the selected row.
    Kirjoittimet->SetItemIndex(Printer()->PrinterIndex());
    Kirjoittimet->SetEnabled(true);
    TulAsetukset->SetEnabled(true);
  } else {
    Kirjoittimet->SetEnabled(false);
    TulAsetukset->SetEnabled(false);
  }
}

void TTulostusValintaForm::FormClose() {
  // The title row belongs to one showing. Hiding it also moves the tab controls back up, so the
  // next user of the form starts from the plain layout.
  SetOtsikkoPanelVisible(false);
  // Tabs added behind the three (e-mail, national e-message) go with the
  // showing; each owner adds them again.
  SMTPFormClose();
}

// Fixes the copy count along with the target. The field is read at this moment, so "3" gives 3 and
// "abc" gives 1 for the targets listed, while every other target gets 1 whatever the field says.
void TTulostusValintaForm::SetTulostusKohde(TTulostusKohde Value) {
  FTulostusKohde = Value;
  switch (Value) {
    case Esikatselu:
    case TulArkisto:
    case Kirjoitin:
    case PdfTiedosto:
    case PdfSelain:
      // A count below one would print nothing: read it as one.
      FKopioLkm = std::max(1, Luku(KopioLkmEdit, 1));
      break;
    default:
      FKopioLkm = 1;
  }
}

// A modal window, or one with an explicit popup parent of its own, becomes this form's popup
// parent, which keeps the form above it. For any other window, and for null, the link is removed
// and only the pointer is remembered.
void TTulostusValintaForm::SetParentForm(TCustomForm* Value) {
  FParentForm = Value;
  if (Value && (Value->PopupMode() == pmExplicit || Value->Modal())) {
    SetPopupParent(Value);
    SetPopupMode(pmExplicit);
  } else {
    SetPopupParent(nullptr);
    SetPopupMode(pmNone);
  }
}

// The flag alone does not show the frame: PaivitaKontrollit combines it with the tab and the
// format. The setters below work in the same way.
void TTulostusValintaForm::SetFontFrameVisible(bool Value) {
  FFontFrameVisible = Value;
  PaivitaKontrollit();
}

void TTulostusValintaForm::SetVarjostusChkVisible(bool Value) {
  FVarjostusChkVisible = Value;
  PaivitaKontrollit();
}

void TTulostusValintaForm::SetStretchFilesVisible(bool Value) {
  FStretchFilesVisible = Value;
  PaivitaKontrollit();
}

// With this set, the buttons no longer wait for a ticked row.
void TTulostusValintaForm::SetRastitusEiKaytossa(bool Value) {
  FRastitusEiKaytossa = Value;
  PaivitaKontrollit();
}

void TTulostusValintaForm::SetOtsikkoPanelVisible(bool Value) {
  if (Value == OtsikkoPanel->Visible()) return;
  OtsikkoPanel->SetVisible(Value);
  // With no scaling and a panel 30 high, showing the title row puts the three tab controls at 32
  // and hiding it puts them at 2.
  const int top = ScaleByDpi(2) + (Value ? OtsikkoPanel->Height() : 0);
  TulostettavatTab->SetTop(top);
  TulostusTapaTab->SetTop(top);
  VakriPage->SetTop(top);
}

// Counts that are no number read as 1, above 50 as 50, and below 1 as 1.
int TTulostusValintaForm::ThumbXCount() const { return std::clamp(Luku(ThXCount, 1), 1, 50); }
int TTulostusValintaForm::ThumbYCount() const { return std::clamp(Luku(ThYCount, 1), 1, 50); }

// The value is written as given and limited only when read back: 80 stays in the field but
// ThumbXCount returns 50. The scale box then follows the counts as read.
void TTulostusValintaForm::SetThumbXCount(int Value) {
  ThXCount->SetText(QString::number(Value));
  ThScale->SetEnabled(!FThumbScaleDisabled && (ThumbXCount() > 1 || ThumbYCount() > 1));
}

void TTulostusValintaForm::SetThumbYCount(int Value) {
  ThYCount->SetText(QString::number(Value));
  ThScale->SetEnabled(!FThumbScaleDisabled && (ThumbXCount() > 1 || ThumbYCount() > 1));
}

bool TTulostusValintaForm::ThumbScale() const { return ThScale->Checked(); }
void TTulostusValintaForm::SetThumbScale(bool Value) { ThScale->SetChecked(Value); }

// The flag protects these captions from AsetaTekstit at later showings. ScaleDisabled keeps the
// scale box off even when a count is above 1.
void TTulostusValintaForm::SetCustomThumbLoc(const QString& Cap, const QString& X, const QString& Y,
                                             bool ScaleDisabled) {
  ThumbFrame->SetCaption(Cap);
  ThXLabel->SetCaption(X);
  ThYLabel->SetCaption(Y);
  FCustomThumbLoc = true;
  FThumbScaleDisabled = ScaleDisabled;
  if (ScaleDisabled) ThScale->SetEnabled(false);
}

void TTulostusValintaForm::NollaaAsetukset() {
  ThScale->SetChecked(false);
  ThXCount->SetText(QStringLiteral("1"));
  ThYCount->SetText(QStringLiteral("1"));
}

// Returns to the printer, PDF and a single file, so a choice made for one printout does not carry
// over to the next.
void TTulostusValintaForm::TulosteVaihtunut() {
  TulostusTapaTab->SetTabIndex(0);
  Tiedostomuoto->SetItemIndex(0);
  SplitFiles->SetChecked(false);
}

// A null character means that no separator is in use. One is given only when the separator option
// is chosen and the output is the clipboard or a text file. For a typed text the first character
// counts, so ";x" gives ";", and an empty text gives a tab.
QChar TTulostusValintaForm::ErotinMerkki() const {
  const int tab = TulostusTapaTab->TabIndex();
  if (LeikeErotinmerkki->Checked() && (tab == 2 || (tab == 1 && Tiedostomuoto->ItemIndex() == 2))) {
    if (LeikeErotin->ItemIndex() == 0) return QLatin1Char('\t');
    const QString t = LeikeErotin->Text();
    return t.isEmpty() ? QLatin1Char('\t') : t.at(0);
  }
  return QChar(0);
}

void TTulostusValintaForm::Clear() {
  Lista->Clear();
  ListaNumerot.clear();
}

void TTulostusValintaForm::ClearTabs() {
  TulostettavatTab->Tabs()->Clear();
  // These entries are found by tab index, so they must go when the tabs go.
  FVakriSelkarTabHaut.clear();
}

// Adds one entry for each tab, null included, so that entry and tab keep the same index. A number
// outside 0 to 6, such as -1, or a call before LuoSelkarHakijat has filled the list, gives null: a
// tab without a search. The entry only borrows the object, which FVakriSelkarHakijat owns.
void TTulostusValintaForm::AddNewTab(const QString& Caption, int HakuNro) {
  TulostettavatTab->Tabs()->Add(Caption);
  TTulostusSelkarHaku* h = nullptr;
  if (HakuNro >= 0 && HakuNro <= 6 && HakuNro < static_cast<int>(FVakriSelkarHakijat.size()))
    h = FVakriSelkarHakijat[HakuNro].get();
  FVakriSelkarTabHaut.push_back(h);
}

// Null when no tab is chosen, when the tab has no search, and for the tab made in Rakenna, which
// has no entry here.
TTulostusSelkarHaku* TTulostusValintaForm::VakriSelkarHaku() const {
  const int i = TulostettavatTab->TabIndex();
  return i >= 0 && i < static_cast<int>(FVakriSelkarTabHaut.size()) ? FVakriSelkarTabHaut[i] : nullptr;
}

void TTulostusValintaForm::LuoSelkarHakijat() {
  if (!FVakriSelkarHakijat.empty()) return;
  // Collected aside and stored only if at least one search was made. Null results keep their
  // place, because the position in the list is the search number.
  std::vector<std::unique_ptr<TTulostusSelkarHaku>> hakijat;
  bool yksikin = false;
  for (int i = 0; i < 7; ++i) {
    hakijat.push_back(TulostusPalvelut().LuoSelkarHaku(i));
    yksikin = yksikin || hakijat.back();
  }
  // Asked again on the next build while the services make none.
  if (yksikin) FVakriSelkarHakijat = std::move(hakijat);
}

// Scrolls only when no ticked row is in view. With a client height of 160 and rows of 16, ten rows
// show: if the list stands at row 0 and the first tick is on row 25, row 25 becomes the top. A
// tick on row 4 would leave the list where it is.
void TTulostusValintaForm::ShowSelected() {
  const int n = Lista->Count();
  int eka = -1;
  for (int i = 0; i < n && eka < 0; ++i)
    if (Lista->Checked(i)) eka = i;
  if (eka < 0) return;
  // At least 1, since the next line divides by it.
  const int korkeus = std::max(1, Lista->ItemHeight());
  const int nakyvat = std::max(1, Lista->ClientHeight() / korkeus);
  const int ylin = Lista->TopIndex();
  for (int i = ylin; i < std::min(n, ylin + nakyvat); ++i)
    if (Lista->Checked(i)) return;
  Lista->SetTopIndex(eka);
}

// Works everything out from the present state and remembers nothing, so it can be called after any
// change. The order inside matters: some later lines read back the visibility that earlier ones
// have set.
void TTulostusValintaForm::PaivitaKontrollit() {
  const bool erikois = FHTMLTyojarj || FICalendar;
  const int tab = TulostusTapaTab->TabIndex();
  const QString tabTeksti = TulostusTapaTab->Tabs()->Count() > tab && tab >= 0 ? TulostusTapaTab->Tabs()->Strings(tab) : QString();
  const bool p = tab == 0 && !erikois;
  const bool f = tab == 1 && !erikois;
  const bool e = TulostusTapaKohde(tab) == SMTPPdf;
  const bool n = TulostusTapaKohde(tab) == SuomiFiPdf;
  const int muoto = Tiedostomuoto->ItemIndex();
  LeikeAsetukset->SetVisible(!erikois && (tab == 2 || (f && muoto == 2)));
  KirjoitinLabel->SetVisible(p);
  Tiedostomuoto->SetVisible(f);
  ThumbFrame->SetVisible(p || (f && muoto == 0));
  // Copies go with the printer and PDF, just as the thumbnail group does. For HTML and text
  // SetTulostusKohde uses one copy anyway.
  KopioLkmEdit->SetEnabled(ThumbFrame->Visible());
  // The option page can ask for the settings group on every tab, also where the tab itself would
  // hide it.
  const bool aina = FVakriSivu && FVakriSivu->AsetuksetAina();
  AsetuksetGrp->SetVisible(p || f || aina);
  SplitFiles->SetVisible(f || aina);
  FontFrame->SetVisible(FFontFrameVisible && (p || (f && muoto == 0)));
  VarjostusChk->SetVisible(FVarjostusChkVisible && AsetuksetGrp->Visible());
  StretchFiles->SetVisible(FStretchFilesVisible && tab == 1);
  // Stretching is offered for a PDF with one page to the sheet. ThXCountKeyUp repeats this test
  // while the counts are typed, so the two must agree.
  StretchFiles->SetEnabled(tab == 1 && muoto == 0 && ThumbXCount() <= 1 && ThumbYCount() <= 1);
  // The boxes shown in the settings group one under another: the shading
  // and the stretch box may both show for a statistics printout. Three
  // rows still end at the tab's bottom edge.
  int rivi = 38;
  for (TCheckBox* c : {VarjostusChk, SplitFiles, StretchFiles}) {
    if (!c->Visible()) continue;
    c->SetTop(ScaleByDpi(rivi));
    rivi += 17;
  }
  // Two boxes stand at 38 and 55 and leave rivi at 72, so the height stays 84. Three leave it at
  // 89 and give 93, and from the group's top of 194 that ends at 287, the height of the tab.
  AsetuksetGrp->SetHeight(ScaleByDpi(std::max(84, rivi + 4)));
  KopioLkmLbl->SetVisible(!FICalendar && !e);
  KopioLkmEdit->SetVisible(!FICalendar && !e);
  SMTPGrp->SetVisible(e || n);
  Esikatseluun->SetVisible(!e && !n && !erikois);
  if (e || n)
    Kirjoittimelle->SetCaption(LocText(4238, QStringLiteral("Lähetä")));
  else if (p)
    Kirjoittimelle->SetCaption(LocText(20, QStringLiteral("Tulosta")));
  else
    Kirjoittimelle->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  // Ready when one row is ticked, or at once when ticks are not used. The loop stops at the first
  // tick.
  bool valmis = FRastitusEiKaytossa;
  for (int i = 0; i < Lista->Count() && !valmis; ++i) valmis = Lista->Checked(i);
  // There is no preview for the clipboard. The other button needs a printer only when the printer
  // tab is chosen, so files can be saved without one.
  Esikatseluun->SetEnabled(valmis && (p || f));
  Kirjoittimelle->SetEnabled(valmis && (!p || KirjoitinOlemassa()));
  VarjostusChk->SetEnabled(p || (f && muoto != 2));
  Kirjoittimet->SetVisible(p);
  TulAsetukset->SetVisible(p);
  // On the file tab the format choice takes the top, so the group goes below it. On the clipboard
  // tab it moves up to that place, unless the option page keeps the settings group visible.
  if (LeikeAsetukset->Visible())
    LeikeAsetukset->SetTop(AsetuksetGrp->Visible() ? ThumbFrame->Top() : Tiedostomuoto->Top());
  TTulostusSelkarHaku* haku = VakriSelkarHaku();
  TulostettavatHaku->SetVisible(haku != nullptr);
  if (haku) haku->AsetaHakuLabel(SelkarHaku);
  (void)tabTeksti;
  PaivitaSMTPKontrollit();
}

void TTulostusValintaForm::NaytaFontti() {
  FontNimi->SetCaption(FTulostusFont->Name() + QStringLiteral(", ") + LocText(4807, QStringLiteral("koko:")) +
                       QString::number(FTulostusFont->Size()));
  // The title field is the printout's title: list reports print it as
  // their caption, so the font's name must not land there.
}

void TTulostusValintaForm::ValitseFontClick(TObject*) {
  TFontRequest r;
  r.Name = FTulostusFont->Name();
  r.Size = FTulostusFont->Size();
  r.Color = FTulostusFont->Color();
  // A cancelled dialog leaves the font as it was.
  if (!Interaction().Font(r)) return;
  FTulostusFont->SetName(r.Name);
  FTulostusFont->SetSize(r.Size);
  FTulostusFont->SetColor(r.Color);
  // Starts empty, so a style that was not chosen in the dialog is taken off the font.
  TVirtualFontStyles s;
  if (r.Bold) s.Include(vfsBold);
  if (r.Italic) s.Include(vfsItalic);
  if (r.Underline) s.Include(vfsUnderline);
  FTulostusFont->SetStyle(s);
  NaytaFontti();
}

void TTulostusValintaForm::KirjoittimetChange(TObject*) {
  if (!KirjoitinOlemassa()) return;
  const int i = Kirjoittimet->ItemIndex();
  // No choice, or the same printer again, changes nothing and keeps what GlobalPrinter holds.
  if (i < 0 || i == Printer()->PrinterIndex()) return;
  Printer()->SetPrinterIndex(i);
  GlobalPrinter->Clear();
}

void TTulostusValintaForm::TulAsetuksetClick(TObject*) {
  const int ennen = Printer()->PrinterIndex();
  TPrintRequest r;
  if (ennen >= 0 && ennen < Printer()->Printers()->Count()) r.PrinterName = Printer()->Printers()->Strings(ennen);
  if (Interaction().Print(r, true) && !r.PrinterName.isEmpty()) {
    // The dialog gives back a name, so it is looked up in the list. An unknown name gives -1 and
    // the printer stays as it was.
    const int uusi = Printer()->Printers()->IndexOf(r.PrinterName);
    if (uusi >= 0 && uusi != ennen) {
      Printer()->SetPrinterIndex(uusi);
      Kirjoittimet->SetItemIndex(uusi);
      if (GlobalPrinter) GlobalPrinter->Clear();
    }
  }
  Printer()->Refresh();
}

// Updates only the two controls that depend on the counts, so typing does not recompute the whole
// form.
void TTulostusValintaForm::ThXCountKeyUp(TObject*) {
  ThScale->SetEnabled(!FThumbScaleDisabled && (ThumbXCount() > 1 || ThumbYCount() > 1));
  StretchFiles->SetEnabled(TulostusTapaTab->TabIndex() == 1 && Tiedostomuoto->ItemIndex() == 0 && ThumbXCount() <= 1 &&
                           ThumbYCount() <= 1);
}

void TTulostusValintaForm::LeikeValintaClick(TObject*) { LeikeGrp->SetVisible(LeikeErotinmerkki->Checked()); }

void TTulostusValintaForm::TulostusTapaTabChange(TObject*) {
  // Comes first, so that PaivitaKontrollit sees whatever this call changes.
  SMTPTabChange();
  PaivitaKontrollit();
}

void TTulostusValintaForm::TulostusTapaTabChanging(TObject*, bool& AllowChange) {
  // In these modes the tab is locked, as KirjoittimelleClick sets the target by the mode and not
  // by the tab.
  AllowChange = !(FVakriMode && (FHTMLTyojarj || FICalendar));
}

void TTulostusValintaForm::TulostettavatTabChange(TObject*) {
  if (OnPaivitaTulostettavat) OnPaivitaTulostettavat(this);
  if (OnTulostettavatAiheChange) OnTulostettavatAiheChange(this);
  // Updated after both callbacks, so while they run it still names the tab that was left and
  // TabIndex names the new one.
  FPrevTabIndex = TulostettavatTab->TabIndex();
  PaivitaKontrollit();
}

// Rows that are disabled or in the grayed third state are not changed by the user's clicks; the
// handlers below ask this before they set a tick.
bool TTulostusValintaForm::Kaytettavissa(int Index) const {
  return Lista->ItemEnabled(Index) && Lista->State(Index) != cbGrayed;
}

void TTulostusValintaForm::KaikkiClick(TObject*) {
  for (int i = 0; i < Lista->Count(); ++i) Lista->SetChecked(i, true);
  PaivitaKontrollit();
}

void TTulostusValintaForm::TyhjaaClick(TObject*) {
  // Disabled and grayed rows keep their state.
  for (int i = 0; i < Lista->Count(); ++i)
    if (Kaytettavissa(i)) Lista->SetChecked(i, false);
  PaivitaKontrollit();
}

// Space ticks the current card, or sets the selected cards together as a
// box click among them does: all unticked when all were ticked, else all
// ticked.
void TTulostusValintaForm::ListaKeyPress(TObject*, QChar& Key) {
  if (Key != QLatin1Char(' ')) return;
  // Ours, not the list's: its own toggle takes the current card alone.
  Key = QChar(0);
  // Space moves nothing, so no click follows to be ignored.
  FCheck = false;
  FNappainKlikki = false;
  // Either all the selected rows, when there are several, or the current row alone. It stays empty
  // when the list has no current row, and then no tick changes.
  std::vector<int> rivit;
  if (Lista->SelCount() > 1) {
    for (int i = 0; i < Lista->Count(); ++i)
      if (Lista->Selected(i)) rivit.push_back(i);
  } else if (Lista->ItemIndex() >= 0) {
    rivit.push_back(Lista->ItemIndex());
  }
  // Rows that cannot be changed are left out of both the test and the setting. With rows 2, 3 and
  // 5 selected and 2 and 3 ticked, the first space ticks all three and the next unticks them.
  bool kaikki = true;
  for (int i : rivit)
    if (Kaytettavissa(i)) kaikki = kaikki && Lista->Checked(i);
  for (int i : rivit)
    if (Kaytettavissa(i)) Lista->SetChecked(i, !kaikki);
  // No click follows a space, so the remembered selection is renewed here.
  FCheckedTemp->Clear();
  for (int i = 0; i < Lista->Count(); ++i)
    if (Lista->Selected(i)) FCheckedTemp->AddInt(i);
  PaivitaKontrollit();
}

// Moving in the list with a key raises a click just as the mouse does. The flags let ListaClick
// tell the two apart: FCheck makes it return at once, FNappainKlikki lets it remember the
// selection without ticking.
void TTulostusValintaForm::ListaKeyDown(TObject*, TVirtualKey&, TShiftState) {
  if (Lista->SelCount() < 2)
    FCheck = true;
  else
    // The key's click remembers a selection of several, but moving off it
    // ticks nothing either.
    FNappainKlikki = true;
}

// Runs when the list has already toggled the clicked box, and before ListaClick. It must leave the
// ticks and the selection so that both handlers together change each box once.
void TTulostusValintaForm::ListaClickCheck(TObject*) {
  const int i = Lista->ItemIndex();
  // One remembered item: the box's own toggle stands, and the click that
  // follows must not toggle it back; the buttons still follow the box.
  if (FCheckedTemp->Count() == 1) {
    FCheck = true;
  } else if (i >= 0 && Kaytettavissa(i)) {
    // Takes back the list's own toggle. What happens next depends on whether the row belongs to
    // the remembered selection.
    Lista->SetChecked(i, !Lista->Checked(i));
    if (FCheckedTemp->FindInt(i) < 0) {
      // A row outside the remembered selection becomes the only selected one, and the ListaClick
      // that follows then toggles it.
      Lista->ClearSelection();
      Lista->SetSelected(i, true);
    } else {
      // Tested after the toggle was taken back, so it sees the ticks as they were before the
      // click. With rows 1, 2 and 4 remembered and 4 unticked, a click on the box of 4 ticks all
      // three, and a second click unticks them.
      bool kaikki = true;
      for (int k = 0; k < FCheckedTemp->Count(); ++k) kaikki = kaikki && Lista->Checked(FCheckedTemp->GetInt(k));
      for (int k = 0; k < FCheckedTemp->Count(); ++k) {
        const int j = FCheckedTemp->GetInt(k);
        if (j < 0 || j >= Lista->Count()) continue;
        // Selecting the rows again keeps the group together, and with several selected ListaClick
        // changes no ticks.
        Lista->SetSelected(j, true);
        if (Kaytettavissa(j)) Lista->SetChecked(j, !kaikki);
      }
    }
  }
  if (i >= 0) PaivitaKontrollit();
}

void TTulostusValintaForm::ListaClick(TObject*) {
  // The flag counts for one click only: it is cleared here, and the remembered selection stays as
  // it was.
  if (FCheck) {
    FCheck = false;
    return;
  }
  // The flag stands first in the condition, so it is read and cleared even when several rows are
  // selected. A plain click on a single row toggles its tick, also when it lands on the text and
  // not on the box.
  if (!std::exchange(FNappainKlikki, false) && Lista->SelCount() == 1) {
    const int i = Lista->ItemIndex();
    if (i >= 0 && Lista->Selected(i) && Kaytettavissa(i)) Lista->SetChecked(i, !Lista->Checked(i));
  }
  FCheckedTemp->Clear();
  for (int i = 0; i < Lista->Count(); ++i)
    if (Lista->Selected(i)) FCheckedTemp->AddInt(i);
  PaivitaKontrollit();
}

void TTulostusValintaForm::SelkarHakuClick(TObject*) {
  if (TTulostusSelkarHaku* h = VakriSelkarHaku()) {
    // The old search is kept for comparison, so the owner is told only when the search really
    // changed.
    const QString ennen = h->SelkarHaku();
    h->TyhjaaTarkistettavat();
    h->Hae();
    if (h->SelkarHaku() != ennen && OnTulostettavatAiheChange) OnTulostettavatAiheChange(this);
  }
  PaivitaKontrollit();
}

void TTulostusValintaForm::VakriTyhjaaHakuClick(TObject*) {
  TTulostusSelkarHaku* h = VakriSelkarHaku();
  // With nothing to clear, the owner is not told of a change.
  if (h && !h->SelkarHaku().isEmpty()) {
    h->Clear();
    if (OnTulostettavatAiheChange) OnTulostettavatAiheChange(this);
  }
  PaivitaKontrollit();
}

void TTulostusValintaForm::SelkarHakuPopupMenuPopup(TObject*) {
  TTulostusSelkarHaku* h = VakriSelkarHaku();
  VakriRajaaHaulla->SetVisible(h != nullptr);
  VakriTyhjaaHaku->SetVisible(h != nullptr);
  VakriTyhjaaHaku->SetEnabled(h && !h->SelkarHaku().isEmpty());
}

// The target and copy count are stored first, while the fields still hold what the user entered.
// The modal result ends a modal showing; a form shown without one has no such loop and must be
// closed here.
void TTulostusValintaForm::Valitse(TTulostusKohde Kohde) {
  SetTulostusKohde(Kohde);
  SetModalResult(mrOk);
  if (!Modal()) Close();
}

void TTulostusValintaForm::KirjoittimelleClick(TObject* Sender) {
  // The owner takes over the current ticks before the form closes.
  if (OnPaivitaTulostettavat) OnPaivitaTulostettavat(Sender);
  TTulostusKohde k = Kirjoitin;
  switch (TulostusTapaTab->TabIndex()) {
    case 1:
      k = Tiedostomuoto->ItemIndex() == 1 ? HtmlTiedosto : Tiedostomuoto->ItemIndex() == 2 ? TxtTiedosto : PdfTiedosto;
      break;
    case 2:
      k = Leikekirja;
      break;
    default:
      // A tab behind the first three brings its own target. A tab that has none keeps Kirjoitin.
      if (TulostusTapaKohde(TulostusTapaTab->TabIndex()) != Hylkaa) k = TulostusTapaKohde(TulostusTapaTab->TabIndex());
      break;
  }
  // These modes override the tab. When both are set, the HTML folder wins, because it is set last.
  if (FICalendar) k = RawData;
  if (FHTMLTyojarj) k = HtmlKansio;
  Valitse(k);
}

void TTulostusValintaForm::EsikatseluunClick(TObject* Sender) {
  if (OnPaivitaTulostettavat) OnPaivitaTulostettavat(Sender);
  TTulostusKohde k = Esikatselu;
  // Uses the same format indexes as KirjoittimelleClick but with the browser targets.
  // SetTulostusKohde reads the copy count for PdfSelain and uses 1 for the other two.
  if (TulostusTapaTab->TabIndex() == 1)
    k = Tiedostomuoto->ItemIndex() == 1 ? HtmlSelain : Tiedostomuoto->ItemIndex() == 2 ? TxtSelain : PdfSelain;
  Valitse(k);
}

void TTulostusValintaForm::PaluuClick(TObject*) {
  // Sets no target, so the Hylkaa from FormShow stands.
  SetModalResult(mrCancel);
  if (!Modal()) Close();
}

// The extra height the title row needs, with the same gap of 2 that SetOtsikkoPanelVisible uses:
// 32 for a row of 30 with no scaling, and 0 when it is hidden.
int TTulostusValintaForm::OtsikkoSiirto() const {
  return OtsikkoPanel->Visible() ? OtsikkoPanel->Height() + ScaleByDpi(2) : 0;
}

void TTulostusValintaForm::AsetaKoko() {
  int w = ScaleByDpi(492), h = ScaleByDpi(322);
  if (VakriPage->Visible()) {
    w = ScaleByDpi(600);
    h = ScaleByDpi(FVakriSivu ? FVakriSivu->Korkeus() : 610);
  }
  h += OtsikkoSiirto();
  // The old minimum is lifted first; otherwise it would stop the window from shrinking to a
  // smaller layout.
  Constraints().SetMinWidth(0);
  Constraints().SetMinHeight(0);
  SetClientSize(w, h);
  // The layout is built from the bottom up: this button, the target tab above it, and the option
  // pages in what remains. With a client height of 610 and no scaling the button's top is 580, the
  // tab's 288, and pages starting at 5 get a height of 281.
  Paluu->SetBounds(ClientWidth() - ScaleByDpi(5) - Paluu->Width(), ClientHeight() - ScaleByDpi(5) - Paluu->Height(),
                   Paluu->Width(), Paluu->Height());
  const int tth = ScaleByDpi(287);
  TulostusTapaTab->SetBounds(TulostusTapaTab->Left(), Paluu->Top() - ScaleByDpi(5) - tth, TulostusTapaTab->Width(), tth);
  // With option pages the target tab keeps its height and the pages above it stretch with the
  // window. Without them the tab is anchored to the top as well and stretches itself.
  TulostusTapaTab->SetAnchors(TAnchors{akRight, akBottom});
  TulostettavatTab->SetHeight(ClientHeight() - ScaleByDpi(3) - TulostettavatTab->Top());
  if (VakriPage->Visible()) {
    VakriPage->SetBounds(TulostusTapaTab->Left(), TulostettavatTab->Top(), TulostusTapaTab->Width(),
                         TulostusTapaTab->Top() - ScaleByDpi(2) - TulostettavatTab->Top());
    VakriPage->SetAnchors(TAnchors{akTop, akRight, akBottom});
  } else {
    TulostusTapaTab->SetAnchors(TAnchors{akTop, akRight, akBottom});
  }
  if (VakriPage->Visible()) MahdutaVakriSivut();
  // The size reached here becomes the smallest allowed, so the user can enlarge the window but not
  // cut off the layout.
  Constraints().SetMinWidth(Width());
  Constraints().SetMinHeight(Height());
}

namespace {

// How much wider the boxes of the control and its children want their
// parents to be, each box made as wide as its text.
int BoksienLisaleveys(TWinControl* W, TBitmap& Mitta) {
  // Starts at 0, so boxes that fit with room to spare never ask for a narrower parent.
  int lisa = 0;
  for (int i = 0; i < W->ControlCount(); ++i) {
    TControl* c = W->Controls(i);
    // A sheet of an inner page control counts by its tab: it may not be
    // shown yet.
    auto* sivu = dynamic_cast<TTabSheet*>(c);
    if (sivu ? !sivu->TabVisible() : !c->Visible()) continue;
    if (dynamic_cast<TCustomCheckBox*>(c) || dynamic_cast<TRadioButton*>(c)) {
      Mitta.Canvas()->Font()->Assign(*c->Font());
      // Measured in the box's own font and without the hotkey mark, which is not drawn as text.
      const int leveys = Mitta.Canvas()->TextWidth(StripHotkey(c->Caption())) + ScaleByDpi(24);
      // A box is never made narrower than its text needs. With Left 8, a parent 225 wide and a
      // needed width of 254, the box becomes 254 and asks for 8 + 254 + 4 - 225 = 41 more, with no
      // scaling.
      c->SetWidth(std::max(leveys, std::min(c->Width(), W->ClientWidth() - c->Left())));
      lisa = std::max(lisa, c->Left() + leveys + ScaleByDpi(4) - W->ClientWidth());
    } else if (auto* w = dynamic_cast<TWinControl*>(c)) {
      // The largest need is taken and not the sum, because one widening of the window serves all
      // nested panels.
      lisa = std::max(lisa, BoksienLisaleveys(w, Mitta));
    }
  }
  return lisa;
}

}  // namespace

// The options come in this platform's fonts, which are wider than the
// design's, and some sheets hold more panels than their design height: the
// window grows so that every option of every sheet shows whole, the extra
// width going to the options' column.
void TTulostusValintaForm::MahdutaVakriSivut() {
  TBitmap mitta;
  int lisaW = 0, lisaH = 0;
  // Only the shown sheet is laid out: each is shown in turn to be measured.
  TTabSheet* nakyva = VakriPage->ActivePage();
  for (TTabSheet* s : {VakriSivu1, VakriSivu2, VakriSivu3, VakriSivu4}) {
    if (!s || !s->TabVisible()) continue;
    VakriPage->SetActivePage(s);
    const int sivunKorkeus = s->ClientHeight();
    int korkeus = 0;
    // Adds up the stacked panels. A control that fills the rest of the sheet is left out, as it
    // adapts to any height. Panels of 120, 200 and 90 on a sheet of 350 ask for 60 more.
    for (int i = 0; i < s->ControlCount(); ++i)
      if (TControl* c = s->Controls(i); c->Visible() && c->Align() != alClient) korkeus += c->Height();
    lisaH = std::max(lisaH, korkeus - sivunKorkeus);
    lisaW = std::max(lisaW, BoksienLisaleveys(s, mitta));
  }
  // Put back before the early return, so the user's sheet stays the active one also when nothing
  // has to grow.
  VakriPage->SetActivePage(nakyva);
  if (lisaW <= 0 && lisaH <= 0) return;
  lisaW = std::max(lisaW, 0);
  lisaH = std::max(lisaH, 0);
  // These are taken before the window grows, because the anchors move and stretch the controls
  // when it does.
  const int vasen = TulostusTapaTab->Left();
  const int oikea = ClientWidth() - vasen - TulostusTapaTab->Width();
  const int lista = TulostettavatTab->Width();
  SetClientSize(ClientWidth() + lisaW, ClientHeight() + lisaH);
  // The list is anchored on both sides and has grown with the window. It gets its old width back,
  // so that the whole gain goes to the column on the right.
  TulostettavatTab->SetWidth(lista);
  TulostusTapaTab->SetBounds(vasen, TulostusTapaTab->Top(), ClientWidth() - oikea - vasen, TulostusTapaTab->Height());
  VakriPage->SetBounds(vasen, VakriPage->Top(), TulostusTapaTab->Width(), VakriPage->Height());
  Constraints().SetMinWidth(Width());
  Constraints().SetMinHeight(Height());
}

// Takes ownership and destroys the page set before. Null is allowed and leaves the form without
// option pages, which the other methods test for.
void TTulostusValintaForm::SetVakriSivu(std::unique_ptr<TTulostusVakriSivuRajapinta> Sivu) {
  FVakriSivu = std::move(Sivu);
}

void TTulostusValintaForm::KalustaVakri(const QByteArray& RastitettavatBuffer, int Tyyppi) {
  if (FVakriSivu) FVakriSivu->KalustaVakri(RastitettavatBuffer, Tyyppi);
}

// Returns 0 when there is no option page.
unsigned TTulostusValintaForm::CurrentJJarjIdx() { return FVakriSivu ? FVakriSivu->CurrentJJarjIdx() : 0; }

// Made at the first call and owned by the form, so the returned pointer must not be deleted.
// FormShow gives it texts only if it has been made.
TTulostusYoSivu* TTulostusValintaForm::Yo() {
  if (!FYoSivu) FYoSivu = std::make_unique<TTulostusYoSivu>(this);
  return FYoSivu.get();
}

void TTulostusValintaForm::LuoVakriSivut() {
  // The sheets are made once; later calls do nothing.
  if (VakriSivu1) return;
  // The home of the panels no sheet shows: it has no parent, so that what
  // lives there gets no widgets (the dialog's costliest part) until a
  // sheet takes it.
  PageControl1 = new TPanel(this);
  PageControl1->SetName(QStringLiteral("PageControl1"));
  PageControl1->SetVisible(false);
  PageControl1->SetBounds(0, 0, ScaleByDpi(260), ScaleByDpi(600));
  auto sivu = [this](const char* Nimi) {
    auto* s = new TTabSheet(this);
    s->SetName(QString::fromLatin1(Nimi));
    s->SetParent(VakriPage);
    return s;
  };
  // Shown in this order; the third sheet holds the weekdays.
  VakriSivu1 = sivu("VakriSivu1");
  VakriSivu2 = sivu("VakriSivu2");
  VakriSivu4 = sivu("VakriSivu4");
  VakriSivu3 = sivu("VakriSivu3");
  for (TTabSheet* s : {VakriSivu1, VakriSivu2, VakriSivu4, VakriSivu3}) s->SetPageControl(VakriPage);
}

void TTulostusValintaForm::ShowAsetuksetTabi(TPanel* Kohde, TTabSheet* AParent, bool Alkuun) {
  const TAlign ennen = Kohde->Align();
  // The panel is freed from its old docking first, so the moves below are not undone by it.
  Kohde->SetAlign(alCustom);
  Kohde->SetParent(AParent);
  Kohde->SetVisible(true);
  // Panels docked to the top stack by their Top value, so -1000 puts this one before the others
  // and 1000 after them once alTop is set. The tab order is set to match.
  Kohde->SetTop(Alkuun ? -1000 : 1000);
  Kohde->SetTabOrder(Alkuun ? 0 : 100);
  // A panel that filled its old parent also fills the new one; any other is docked to the top.
  if (ennen != alClient) Kohde->SetAlign(alTop);
  else Kohde->SetAlign(alClient);
}

TTulostusVakriSivuRajapinta::~TTulostusVakriSivuRajapinta() = default;

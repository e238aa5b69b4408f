/*
 * Builds and runs the settings window of one Vakri file: a tree on the left picks one of twelve
 * stacked page panels on the right. The constructor creates the controls while FKoulu is still
 * null, AvaaVakriAsetukset then sets FKoulu, and the first show fills the lists, loads the values
 * and opens the first page. Handlers that react to changes test FInitDone, so loading values does
 * not count as editing. OkClick gathers the controls' values, sends them to the server in several
 * calls and closes the window only when they were accepted. The destructor runs FormClose, which
 * drops the update registration and the colour grids.
 */
#include "vakri/views/VakriCliAsetuksetForm.h"

#include <QDate>
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/salaista.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "session/CliTalk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriUser.h"
#include "session/ClientSettings.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VariTiedotCtrl.h"

namespace vakriasetukset {

// Positions and sizes in the builders below are plain design units, scaled once here. The helpers
// scale their own arguments, so a value that is already scaled, such as another control's Width(),
// must go straight to SetBounds or SetLeft instead.
int AseDp(int v) { return ScaleByDpi(v); }

// With w left at 0 the label keeps its automatic width. A positive w turns that off and fixes the
// width, which a text shortened to fit needs: SrvFileName would otherwise grow with its caption.
// The owner o frees the label, and the parent p shows it.
TLabel* Lbl(TComponent* o, TWinControl* p, const QString& t, int x, int y, int w = 0) {
  auto* l = new TLabel(o);
  l->SetCaption(t);
  l->SetLeft(AseDp(x));
  l->SetTop(AseDp(y));
  if (w > 0) {
    l->SetAutoSize(false);
    l->SetWidth(AseDp(w));
  }
  l->SetParent(p);
  return l;
}

TCheckBox* Chk(TComponent* o, TWinControl* p, const QString& t, int x, int y, int w) {
  auto* c = new TCheckBox(o);
  c->SetCaption(t);
  c->SetBounds(AseDp(x), AseDp(y), AseDp(w), AseDp(19));
  c->SetParent(p);
  return c;
}

TEdit* Edt(TComponent* o, TWinControl* p, int x, int y, int w) {
  auto* e = new TEdit(o);
  e->SetBounds(AseDp(x), AseDp(y), AseDp(w), AseDp(23));
  e->SetParent(p);
  return e;
}

// Items of this combo are added with a number of their own, and AbsIndex reads and sets that
// number, not the row. In RyhmaNumerointi the second row has the number 3, so rows can be
// reordered without changing what is stored.
TNumComboBox* Cmb(TComponent* o, TWinControl* p, int x, int y, int w) {
  auto* c = new TNumComboBox(o);
  c->SetStyle(csDropDownList);
  c->SetBounds(AseDp(x), AseDp(y), AseDp(w), AseDp(23));
  c->SetParent(p);
  return c;
}

TGroupBox* Grp(TComponent* o, TWinControl* p, const QString& t, int x, int y, int w, int h) {
  auto* g = new TGroupBox(o);
  g->SetCaption(t);
  g->SetBounds(AseDp(x), AseDp(y), AseDp(w), AseDp(h));
  g->SetParent(p);
  return g;
}

// The panel gets no place of its own; callers align it or set its bounds afterwards.
TPanel* Pnl(TComponent* o, TWinControl* p) {
  auto* s = new TPanel(o);
  s->SetCaption(QString());
  s->SetBevelOuter(bvNone);
  s->SetParent(p);
  return s;
}

TButton* Btn(TComponent* o, TWinControl* p, const QString& t, int x, int y, int w) {
  auto* b = new TButton(o);
  b->SetCaption(t);
  b->SetBounds(AseDp(x), AseDp(y), AseDp(w), AseDp(25));
  b->SetParent(p);
  return b;
}

// A null control is skipped, so the rights check can name controls without testing each one first.
void Enable(TControl* c, bool e) {
  if (c) c->SetEnabled(e);
}

// Nothing chosen is -1 and becomes 0 here. Cast to an unsigned index as it is, -1 would turn into
// 4294967295.
int ComboNum(const TNumComboBox* c) {
  const int32_t n = c->AbsIndex();
  return n < 0 ? 0 : n;
}

// Limits the number before the cast, so that 300 becomes 255; a bare cast would wrap it to 44.
uint8_t Tavu(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace vakriasetukset

using namespace vakriasetukset;

// ---------------------------------------------------------------------------

TVakriAsetuksetForm::TVakriAsetuksetForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("VakriAsetuksetForm"));
  SetCaption(LocText(239, QStringLiteral("Yleiset asetukset")));
  SetBorderStyle(bsSizeable);
  SetClientSize(AseDp(730), AseDp(600));
  SetKeyPreview(true);

  AlaPanel = Pnl(this, this);
  AlaPanel->SetName(QStringLiteral("AlaPanel"));
  AlaPanel->SetHeight(AseDp(40));
  AlaPanel->SetAlign(alBottom);
  Ok = Btn(this, AlaPanel, LocText(1, QStringLiteral("Tallenna")), 10, 8, 90);
  Ok->SetName(QStringLiteral("Ok"));
  Ok->OnClick = [this](TObject* s) { OkClick(s); };
  Peruuta = Btn(this, AlaPanel, LocText(2, QStringLiteral("Peruuta")), 630, 8, 90);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  Peruuta->SetAnchors(TAnchors{akRight, akTop});
  Peruuta->OnClick = [this](TObject* s) { PeruutaClick(s); };
  Peruuta->SetCancel(true);

  Puu = new TTreeView(this);
  Puu->SetName(QStringLiteral("Puu"));
  // Wide enough for the deepest entries ("Henkilöiden oikeudet tiedostoon
  // Hoplossa"), with the page panel keeping its minimum width.
  Puu->SetWidth(AseDp(272));
  Puu->SetAlign(alLeft);
  Puu->SetParent(this);
  Puu->OnChange = [this](TObject* s, TTreeNode* n) { PuuChange(s, n); };
  Splitter1 = new TSplitter(this);
  // Left-aligned controls are ordered by their Left, so this value only has to be greater than the
  // tree's for the splitter to land on the tree's right side. Its final place comes from the
  // alignment.
  Splitter1->SetLeft(AseDp(251));
  Splitter1->SetAlign(alLeft);
  Splitter1->SetParent(this);
  Splitter1->OnMoved = [this](TObject* x) { FormResize(x); };
  Tausta = Pnl(this, this);
  Tausta->SetName(QStringLiteral("Tausta"));
  Tausta->SetAlign(alClient);
  Tausta->Constraints().SetMinWidth(AseDp(360));

  Toiminnot = new TActionList(this);
  Save = new TAction(this);
  // Ctrl+S runs the same OkClick as the button, so it also closes the window when the save
  // succeeds.
  Save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  Save->OnExecute = [this](TObject* s) { OkClick(s); };
  Save->SetActionList(Toiminnot);

  CDialog = new TColorDialog(this);
  FCheckedTulTemp = std::make_unique<TSafeIntList>();
  FCheckedModTemp = std::make_unique<TSafeIntList>();
  // FKoulu is still null here. The page builders must therefore not read the file's data; whatever
  // depends on it is created or filled in FormShow.
  LuoSivut();
}

// The handlers given to the update timer capture this, so they have to be dropped before the
// object goes. In this class DoClose only settles the modal result, which leaves the cleanup to
// the destructor.
TVakriAsetuksetForm::~TVakriAsetuksetForm() { FormClose(); }

// The index in Sivut is the page number that PuuChange computes and NaytaSivu shows. The panels
// have to exist before the builders below run, since these put their groups on them.
void TVakriAsetuksetForm::LuoSivut() {
  for (int i = 0; i < 12; ++i) {
    Sivut[i] = Pnl(this, Tausta);
    Sivut[i]->SetName(QStringLiteral("Sivu%1").arg(i));
    Sivut[i]->SetAlign(alClient);
    Sivut[i]->SetVisible(i == 0);
  }
  // The heading of page 0 starts empty: PuuChange writes the name of the selected branch into it
  // when a node has no page of its own.
  Ohje1 = Lbl(this, Sivut[0], QString(), 16, 16, 420);
  Ohje1->Font()->SetSize(12);
  Ohje2 = Lbl(this, Sivut[0], LocText(11583, QStringLiteral("Ole hyvä ja valitse asetus vasemmalta.")), 16, 48, 420);
  LuoSivu1();
  LuoSivu2();
  LuoSivu3();
  LuoSivu4();
  LuoHoploSivut();
  LuoToimintoSivut();
  LuoSivu10ja11();
}

// Page 1. The vertical places given here are a start only: LataaArvot stacks the groups again once
// it knows whether the iCalendar fields are shown, and FormResize sets the final height of the
// version panel and places the bubble with the file facts.
void TVakriAsetuksetForm::LuoSivu1() {
  TPanel* s = Sivut[1];
  YlaPanel = Pnl(this, s);
  YlaPanel->SetBounds(AseDp(8), AseDp(8), AseDp(440), AseDp(56));
  YlaPanel->SetAnchors(TAnchors{akLeft, akTop, akRight});
  TyojarjNimiLbl = Lbl(this, YlaPanel, LocText(3874, QStringLiteral("Vakri-tiedoston nimi")), 2, 4);
  TyojarjNimi = Edt(this, YlaPanel, 2, 22, 430);
  TyojarjNimi->SetAnchors(TAnchors{akLeft, akTop, akRight});

  LukAseFrame = Grp(this, s, LocText(3868, QStringLiteral("Tiedoston näkyminen")), 8, 66, 440, 150);
  LukAseFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  JulkinenVakri = Chk(this, LukAseFrame, LocText(3883, QStringLiteral("Julkinen kaikille Vakri-käyttäjille")), 10, 20, 420);
  JulkinenHoplo = Chk(this, LukAseFrame, LocText(3882, QStringLiteral("Julkinen Hoplossa")), 10, 42, 420);
  JulkinenKaikkiKoulut = Chk(this, LukAseFrame,
                             LocText(3881, QStringLiteral("Julkinen yli yksikkö- ja oppilaitosrajojen")), 10, 64, 420);
  JulkinenICal = Chk(this, LukAseFrame,
                     LocText(8653, QStringLiteral("Tiedosto mukana ajastetussa iCalendar viennissä")), 10, 86, 420);
  ICalFolderLbl = Lbl(this, LukAseFrame, LocText(8878, QStringLiteral("Kansion tunnus:")), 28, 112);
  ICalFolder = Edt(this, LukAseFrame, 130, 108, 200);
  for (TCheckBox* c : {JulkinenVakri, JulkinenHoplo, JulkinenKaikkiKoulut, JulkinenICal})
    c->OnClick = [this](TObject* x) { CheckControlEnabled(x); };

  HideAseFrame = Grp(this, s, LocText(10512, QStringLiteral("Työjärjestyksen piilotus päivämäärästä alkaen")), 8, 222,
                     440, 70);
  // The group stays empty for now. Its date fields take their left edges from controls of page 2,
  // which are built later, so FormShow adds them.
  HideAseFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});

  VersioPanel = Pnl(this, s);
  VersioPanel->SetBounds(AseDp(8), AseDp(298), AseDp(440), AseDp(110));
  VersioPanel->SetAnchors(TAnchors{akLeft, akTop, akRight});
  // Puts a caption above a read-only field at the same x. TaytaVersio fills these fields, and
  // OkClick does not read them back.
  auto versioEdit = [this](int nro, const char* teksti, int x, int w) {
    Lbl(this, VersioPanel, LocText(nro, QString::fromUtf8(teksti)), x, 2);
    TEdit* e = Edt(this, VersioPanel, x, 20, w);
    e->SetReadOnly(true);
    return e;
  };
  VersioLuotu = versioEdit(30991, "Version luotiaika", 0, 130);
  VersioNumero = versioEdit(30992, "Versio", 136, 70);
  VersioTila = versioEdit(30993, "Tila", 212, 80);
  VersioSelite = versioEdit(89, "Selite", 298, 140);

  FileNamePanel = Pnl(this, s);
  // The panel is measured and moved into the FFileInfo bubble in FormShow; until then it sits at
  // the page's top-left corner.
  FileNamePanel->SetBounds(0, 0, AseDp(420), AseDp(96));
  SrvFileNameLbl = Lbl(this, FileNamePanel, LocText(3851, QStringLiteral("Tiedoston nimi palvelimella")) + ":", 4, 2);
  SrvFileName = Lbl(this, FileNamePanel, QString(), 200, 2, 210);
  // The caption can be shortened to fit, so the full name is offered as a hint.
  SrvFileName->SetShowHint(true);
  FileSizeLbl = Lbl(this, FileNamePanel, LocText(6475, QStringLiteral("Tiedoston koko:")), 4, 20);
  FileSize = Lbl(this, FileNamePanel, QString(), 200, 20);
  FileModLbl = Lbl(this, FileNamePanel, LocText(6476, QStringLiteral("Tiedoston muokkauspäivä:")), 4, 38);
  FileMod = Lbl(this, FileNamePanel, QString(), 200, 38);
  FileCreLbl = Lbl(this, FileNamePanel, LocText(6477, QStringLiteral("Tiedoston luomispäivä:")), 4, 56);
  FileCre = Lbl(this, FileNamePanel, QString(), 200, 56);
  JulkisetLbl = Lbl(this, FileNamePanel, LocText(9642, QStringLiteral("Tiedoston kanssa julkisia")) + ":", 4, 74);
  Julkiset = Lbl(this, FileNamePanel, QString(), 200, 74);
}

// Page 2. RyhmaErotin and RyhmaNumerointi also serve as column guides for the hide-date fields of
// page 1, so moving or resizing them moves those fields too.
void TVakriAsetuksetForm::LuoSivu2() {
  TPanel* s = Sivut[2];
  SijAseFrame = Grp(this, s, LocText(200, QStringLiteral("Muut asetukset")), 8, 8, 440, 330);
  SijAseFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  TGroupBox* g = SijAseFrame;
  Lbl(this, g, LocText(3870, QStringLiteral("Ryhmien erotinmerkki")), 10, 20);
  RyhmaErotin = Edt(this, g, 10, 38, 200);
  Lbl(this, g, LocText(6473, QStringLiteral("Ryhmien numerointi")), 226, 20);
  RyhmaNumerointi = Cmb(this, g, 226, 38, 200);
  Lbl(this, g, LocText(3871, QStringLiteral("Näytä ryhmän nimessä")), 10, 68);
  RyhmanNimenMuoto = Cmb(this, g, 10, 86, 200);
  Lbl(this, g, LocText(6474, QStringLiteral("Näytä listoissa luokan nimenä")), 226, 68);
  LuokanNimenMuoto = Cmb(this, g, 226, 86, 200);
  chkSortCaptions = Chk(this, g, LocText(3865, QStringLiteral("Listaukset nimen mukaan, ei lyhenteen")), 10, 120, 420);
  chkPrintKuvaus = Chk(this, g, LocText(8497, QStringLiteral("Näytä Vakri-tiedoston nimi tulosteissa")), 10, 142, 420);
  Lbl(this, g, LocText(3880, QStringLiteral("Yksittäiskäytön salasana")), 10, 172);
  SingleSalasana = Edt(this, g, 10, 190, 200);
  SingleSalasana->SetPasswordChar(QLatin1Char('*'));
  chkAskInLogin = Chk(this, g, LocText(7582, QStringLiteral("Kysy salasana aina kirjautumisen yhteydessä")), 10, 220,
                      420);
}

void TVakriAsetuksetForm::LuoSivu3() {
  TPanel* s = Sivut[3];
  CalcAseFrame = Grp(this, s, LocText(8183, QStringLiteral("Tuntimäärälaskennan asetukset")), 8, 8, 440, 150);
  CalcAseFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  TGroupBox* g = CalcAseFrame;
  Lbl(this, g, LocText(8184, QStringLiteral("Laske sijoitusten tuntimäärät")), 10, 20);
  LaskeSijTuntimaarat = Cmb(this, g, 10, 38, 416);
  chkMinAsDesim = Chk(this, g, LocText(6864, QStringLiteral("Näytä tuntimäärän minuuttiosa desimaaleina")), 10, 66, 420);
  chkViikkoAlkaa = Chk(this, g, LocText(6860, QStringLiteral("Viikko alkaa sunnuntaista")), 10, 86, 420);
  // Fraction fields take only what a fraction is made of and drop on exit
  // what they cannot read, so an unreadable text is never saved as 0.
  auto murto = [this, g](const QString& Otsikko, int X) {
    auto* e = new TQuorTextMurto(this);
    e->SetParent(g);
    e->PaintDisableCaption = true;
    e->SetCaption(Otsikko);
    e->SetBounds(AseDp(X), AseDp(106), AseDp(200), AseDp(36));
    return e;
  };
  FJaksotusKerroin = murto(LocText(3766, QStringLiteral("Jaksotuskerroin")), 10);
  FOpetusTyoViikot = murto(LocText(8178, QStringLiteral("Opetustyöviikot")), 226);

  TyoAseFrame = Grp(this, s,
                    LocText(10513, QStringLiteral("Työmäärälaskennan asetukset (Lähinnä ammatillinen koulutus)")), 8,
                    164, 440, 120);
  TyoAseFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  g = TyoAseFrame;
  Lbl(this, g, LocText(10519, QStringLiteral("Laske työmäärät")), 10, 20);
  LaskeTyomaarat = Cmb(this, g, 10, 38, 416);
  LaskeTyomaarat->OnChange = [this](TObject* x) { LaskeTyomaaratChange(x); };
  AikavaliPanel = Pnl(this, g);
  // This panel and JJarjPanel take the same rectangle, and LaskeTyomaaratChange shows one of them
  // at a time. Their contents come from LuoTyomaaraKontrollit.
  AikavaliPanel->SetBounds(AseDp(10), AseDp(64), AseDp(416), AseDp(26));
  JJarjPanel = Pnl(this, g);
  JJarjPanel->SetBounds(AseDp(10), AseDp(64), AseDp(416), AseDp(26));
  chkHuomioiVarattu = Chk(this, g, LocText(3866, QStringLiteral("Huomioi \"Varattu\" työmäärissä")), 10, 94, 420);

  TALajiFrame = Grp(this, s,
                    LocText(11625, QStringLiteral("Työaikalajien asetukset (Lähinnä ammatillinen koulutus)")), 8, 290,
                    440, 120);
  TALajiFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  g = TALajiFrame;
  Lbl(this, g, LocText(11628, QStringLiteral("Työaikalajin nimi oletuksena")), 10, 20);
  TALajiNimi = Edt(this, g, 10, 38, 416);
  Lbl(this, g, LocText(11614, QStringLiteral("Opetuksen työn luonne oletuksena")), 10, 66);
  TAMoodiOpetus = Cmb(this, g, 10, 84, 200);
  Lbl(this, g, LocText(11615, QStringLiteral("Tehtävien työn luonne oletuksena")), 226, 66);
  TAMoodiMuuTyo = Cmb(this, g, 226, 84, 200);
  TAMoodiOpetus->OnChange = [this](TObject* x) { LaskeTyomaaratChange(x); };
  TAMoodiMuuTyo->OnChange = [this](TObject* x) { LaskeTyomaaratChange(x); };
}

// Page 4 holds the feature switches. Two of them also govern fields on page 3: TALajiToiminto the
// type name, TAMoodiSeuranta the two work modes. That is why their clicks go to
// CheckControlEnabled.
void TVakriAsetuksetForm::LuoSivu4() {
  TPanel* s = Sivut[4];
  AineittainFrame = Grp(this, s, LocText(9709, QStringLiteral("Arviointikerrat")), 8, 8, 440, 70);
  AineittainFrame->SetName(QStringLiteral("AineittainFrame"));
  AineittainFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  TGroupBox* g = AineittainFrame;
  ArvKerratToiminto = Chk(this, g,
                          LocText(9723, QStringLiteral("Aineittaisten ryhmien arviointikerrat -toiminto käytössä")), 10,
                          20, 420);
  ArvKerratToimintoOhje =
      Lbl(this, g, LocText(9724, QStringLiteral("(vain peruskoulut, joilla Vakrissa aineet kurssien sijaan)")), 28, 42);
  ArvKerratToimintoOhje->SetName(QStringLiteral("ArvKerratToimintoOhje"));
  TyomaaraFrame = Grp(this, s, LocText(10196, QStringLiteral("Opettajien työmäärät")), 8, 84, 440, 100);
  TyomaaraFrame->SetName(QStringLiteral("TyomaaraFrame"));
  TyomaaraFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  g = TyomaaraFrame;
  TALajiToiminto = Chk(this, g, LocText(11634, QStringLiteral("Työaikalajit -toiminto käytössä")), 10, 20, 420);
  TAMoodiSeuranta = Chk(this, g, LocText(11587, QStringLiteral("Sidotun- ja sitomattoman työn seuranta käytössä")), 10,
                        44, 420);
  TAMoodiSeurantaOhje =
      Lbl(this, g, LocText(11588, QStringLiteral("(vain oppilaitokset, joilla käytössä vuosityöaika)")), 28, 66);
  TAMoodiSeurantaOhje->SetName(QStringLiteral("TAMoodiSeurantaOhje"));
  TALajiToiminto->OnClick = [this](TObject* x) { CheckControlEnabled(x); };
  TAMoodiSeuranta->OnClick = [this](TObject* x) { CheckControlEnabled(x); };
  KiertotuntikaavioFrame = Grp(this, s, LocText(30632, QStringLiteral("Kiertotuntikaaviot")), 8, 190, 440, 70);
  KiertotuntikaavioFrame->SetName(QStringLiteral("KiertotuntikaavioFrame"));
  KiertotuntikaavioFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  g = KiertotuntikaavioFrame;
  KiertotuntikaavioToiminto = Chk(this, g, LocText(30661, QStringLiteral("Kiertotuntikaaviot -toiminto käytössä")), 10,
                                  20, 420);
  Lbl(this, g,
      LocText(30662,
              QStringLiteral("(Oppilaitokset, joilla opetus järjestetään kiertotuntikaavion mukaisesti)")),
      28, 42);
}

// The colour page gets only its frame and bottom panel here; FormShow puts the two grids into the
// frame. The bottom panel holds the button that restores the default colours, and PuuChange shows
// it for the general colours only.
void TVakriAsetuksetForm::LuoSivu10ja11() {
  LisatiedotGroup = Grp(this, Sivut[10], LocText(11013, QStringLiteral("Työjärjestyksen ohjeet ja tiedot")), 8, 8,
                        440, 400);
  LisatiedotGroup->SetAlign(alClient);
  LisatiedotMemo = new TMemo(this);
  LisatiedotMemo->SetAlign(alClient);
  LisatiedotMemo->SetParent(LisatiedotGroup);

  VaritFrame = Grp(this, Sivut[11], QString(), 8, 8, 440, 400);
  VaritFrame->SetAlign(alClient);
  VariAlaPanel = Pnl(this, VaritFrame);
  VariAlaPanel->SetHeight(AseDp(36));
  VariAlaPanel->SetAlign(alBottom);
  PalautaVarit = Btn(this, VariAlaPanel, LocText(3000, QStringLiteral("Palauta Vakrin oletusvärit")), 4, 6, 200);
  PalautaVarit->OnClick = [this](TObject* x) { PalautaVaritClick(x); };
}

// ---------------------------------------------------------------------------
// Show

void TVakriAsetuksetForm::DoShow() {
  // FormShow adds controls, registers for updates and creates the grids, so a second run would
  // double them. FShown limits it to the first show.
  if (!FShown) {
    FShown = true;
    FormShow(this);
  }
  TForm::DoShow();
}

void TVakriAsetuksetForm::FormShow(TObject*) {
  // Keeps CheckControlEnabled, TarkistaOikeudet and the login password question quiet while values
  // are loaded. It also stops AikavaliChange from showing its message about a corrected range.
  FInitDone = false;
  // The update object is registered under this, and FormClose removes it with the same key. The
  // two handlers form a pair: the first remembers the selected colour rows, the second rebuilds
  // the rows and selects them again.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    TUpdateOlio* u = t->AddUpdateOlio(this);
    u->OnBeforeChange = [this](TObject*) { KouluBeforeChange(); };
    u->OnAfterChange = [this](TObject*) { KouluAfterChange(); };
  }
  auto kupla = [this](TWinControl* p, TBubbleDirection d) {
    auto* b = new TSpeechBubbleControl(this);
    b->SetParent(p);
    b->SetIcon(IDI_INFORMATION);
    b->SetBubbleDirection(d);
    b->SetAutoHeight(true);
    return b;
  };
  FOhje = kupla(KopioiAseFrame, bdTop);
  FFileInfo = kupla(Sivut[1], bdBottom);
  FFileInfo->SetAutoHeight(false);
  // The panel follows the bubble's size once inside it.
  const int faktaKorkeus = FileNamePanel->Height();
  // The panel's own height is read before AddPanel, because afterwards it would depend on the
  // bubble. Without scaling the bubble gets 96 + 10 + 10 = 116 plus its BubbleSize. Automatic
  // height is off, as it would replace this sum.
  FFileInfo->SetHeight(faktaKorkeus + AseDp(10) + FFileInfo->BubbleSize() + 10);
  FFileInfo->AddPanel(FileNamePanel);
  FHoploModInfo = kupla(HoploModYlaPanel, bdBottom);
  FHoploModInfo->SetAlign(alTop);
  FHoploTulInfo = kupla(HoploTulYlaPanel, bdBottom);
  FHoploTulInfo->SetAlign(alTop);
  FDraftInfo = kupla(VersioPanel, bdTop);
  FDraftInfo->SetText(LocText(30990, QStringLiteral("Tiedosto on luonnos -tilassa. Luonnokset eivät heijastu "
                                                    "aktiivisiin tiedostoihin tai Hoploon. Luonnoksiin heijastuu "
                                                    "aktiiviset tiedostot, mutta eivät toiset luonnokset.")));

  SekoitaTyojarj->SetVisible(VakriHostVakriAdminMode());
  SiivoaTyojarj->SetHint(LocText(9980, QStringLiteral("Toiminto pienentää Vakri-tiedoston kokoa poistamalla "
                                                       "tietokannasta tarpeettomat tiedot, joita ei enää käytetä "
                                                       "tiedostossa.")));
  SiivoaTyojarj->SetShowHint(true);

  // The tree.
  Puu->Clear();
  auto lisaa = [this](TTreeNode* isa, int nro, const QString& teksti) { return Puu->AddChild(isa, LocText(nro, teksti)); };
  AsetuksetNode = lisaa(nullptr, 11, QStringLiteral("Asetukset"));
  YleAsetuksetNode = lisaa(AsetuksetNode, 239, QStringLiteral("Yleiset asetukset"));
  // The order of these children matters: PuuChange adds the child's index to 1, so the four
  // entries open pages 1 to 4. A new entry in between needs its page panel at the matching number.
  TTreeNode* eka = lisaa(YleAsetuksetNode, 11584, QStringLiteral("Tiedoston tiedot ja näkyminen"));
  lisaa(YleAsetuksetNode, 200, QStringLiteral("Muut asetukset"));
  lisaa(YleAsetuksetNode, 11585, QStringLiteral("Tunti- ja työmäärälaskennan asetukset"));
  lisaa(YleAsetuksetNode, 11586, QStringLiteral("Ota käyttöön Vakri toimintoja"));
  HoploNode = lisaa(AsetuksetNode, 8877, QStringLiteral("Hoplon asetukset"));
  // The first two children open pages 5 and 6. The third has children and so shows page 0, while
  // those two children share page 7.
  lisaa(HoploNode, 8876, QStringLiteral("Yleiset asetukset Hoplossa"));
  lisaa(HoploNode, 8496, QStringLiteral("Tiedoston muokkaus Hoplossa"));
  HoploHloOikNode = lisaa(HoploNode, 9643, QStringLiteral("Henkilöiden oikeudet tiedostoon Hoplossa"));
  lisaa(HoploHloOikNode, 9644, QStringLiteral("Muokkaus Hoplossa"));
  lisaa(HoploHloOikNode, 9645, QStringLiteral("Tulostus Hoplossa"));
  VaritNode = lisaa(nullptr, 122, QStringLiteral("Värit"));
  lisaa(VaritNode, 3263, QStringLiteral("Vakrin värit"));
  // The same order is repeated in the tyypit table of PuuChange, where index 0 stands for the
  // general colours added just above. The child with index 3, for instance, is type 5 in both
  // places.
  for (uint8_t tyyppi : {2, 3, 5, 4, 90, 33}) Puu->AddChild(VaritNode, OlioTyyppiCaption(tyyppi, true));
  ToiminnotNode = lisaa(nullptr, 12, QStringLiteral("Toiminnot"));
  lisaa(ToiminnotNode, 3854, QStringLiteral("Työjärjestyksen kopiointi"));
  lisaa(ToiminnotNode, 9334, QStringLiteral("Tiedoston poisto ja ylläpito"));
  LisatiedotNode = lisaa(nullptr, 4177, QStringLiteral("Lisätietoja"));

  // Has to come after FDraftInfo is created, since TaytaVersio sets its visibility without testing
  // for null.
  TaytaVersio();

  // Hide dates.
  // Captioned date fields: an emptied one is no hide date.
  auto hidePvm = [this](const QString& Otsikko, TControl* Sarake, int Leveys) {
    auto* e = new TQuorPvmEdit(this);
    e->SetParent(HideAseFrame);
    e->PaintDisableCaption = true;
    e->SetCaption(Otsikko);
    e->SetBounds(Sarake->Left(), AseDp(20), Leveys, AseDp(36));
    return e;
  };
  // The two fields line up with the columns of page 2. With the frame at its unscaled width of
  // 440, the second one starts at 226 and gets 440 - 10 - 226 = 204.
  FLukkariHidePvmEdit = hidePvm(LocText(10517, QStringLiteral("Opettajilta")), RyhmaErotin, RyhmaErotin->Width());
  FLukkariHidePvmOppEdit =
      hidePvm(LocText(10518, QStringLiteral("Opiskelijoilta ja huoltajilta")), RyhmaNumerointi,
              HideAseFrame->Width() - AseDp(10) - RyhmaNumerointi->Left());

  // Copy modes and the lists of choices.
  KopiointiModeCombo->Clear();
  KopiointiModeCombo->AddItem(QString(), -1);
  KopiointiModeCombo->AddItem(LocText(7584, QStringLiteral("Tee identtinen kopio")), 0);
  KopiointiModeCombo->AddItem(LocText(7585, QStringLiteral("Tee tyhjä kopio")), 1);
  KopiointiModeCombo->AddItem(LocText(7586, QStringLiteral("Tyhjää osa tiedoista...")), 2);
  KopiointiModeCombo->SetAbsIndex(FKopiointiMode);
  KopiointiOptioChange(this);
  // The numbers 0 and 1 are what LaskeTyomaaratChange and OkClick test, 1 meaning the date range.
  // The items have to be here before LuoTyomaaraKontrollit selects one of them.
  LaskeTyomaarat->Clear();
  LaskeTyomaarat->AddItem(LocText(10483, QStringLiteral("Jaksojärjestelmästä")), 0);
  LaskeTyomaarat->AddItem(LocText(4013, QStringLiteral("Aikaväliltä")), 1);
  for (TNumComboBox* c : {TAMoodiOpetus, TAMoodiMuuTyo}) {
    c->Clear();
    for (int m : {1, 2, 4}) c->AddItem(TAMoodiNimi(m), m);
  }

  // Colour grids.
  FResVaritLista = UusiVariTiedotLista(nullptr, vllResurssit);
  FYleVaritLista = UusiVariTiedotLista(nullptr, vllYleiset);
  for (TVariTiedotLista* l : {FResVaritLista, FYleVaritLista}) {
    l->Kontrolli()->SetAlign(alClient);
    l->Kontrolli()->SetParent(VaritFrame);
    l->SetVariKoulu(FKoulu);
    l->OnChangeColor = [this](TObject* x) { VariListaChangeColor(x); };
  }
  FYleVarit.clear();

  // The lists of choices come before the values, because LataaArvot selects items by number in
  // lists that must already hold them.
  TaytaRyhmanNimenMuoto();
  TaytaLuokanNimenMuoto();
  LuoHoploKontrollit();
  LuoTyomaaraKontrollit();
  PaivitaJulkisetInfo();
  LataaArvot();
  TaytaTiedostonTiedot();
  LataaToimintoKuvat();

  chkAskInLogin->SetEnabled(FKoulu && !FKoulu->FilePassword().isEmpty());
  // The handler is attached after LataaArvot has set the check mark, so opening a file whose mark
  // is already on does not ask for the password.
  chkAskInLogin->OnClick = [this](TObject* x) { chkAskInLoginClick(x); };
  SingleSalasana->OnChange = [this](TObject* x) { CheckControlEnabled(x); };
  NollaaPkViittaus->OnMouseUp = [this](TObject* x, TMouseButton, TShiftState, int, int) { NollaaPkViittausMouseUp(x); };

  Puu->FullExpand();
  // Selecting the first leaf leads to PuuChange, which opens page 1.
  Puu->SetSelected(eka);

  // Must be set before the next call, which returns at once while it is false. This first real
  // pass brings the dependent controls and the user's rights into effect, and the resize after it
  // settles heights that the loading changed.
  FInitDone = true;
  CheckControlEnabled(this);
  FormResize(this);
}

// The version panel is shown for a draft and for a file that has a version number. Without a file
// an empty version is used, so the fields are cleared.
void TVakriAsetuksetForm::TaytaVersio() {
  const TVakriFileVersion v = FKoulu ? FKoulu->Version() : TVakriFileVersion();
  VersioPanel->SetVisible(v.Mode == vmDraft || !v.Number.isEmpty());
  QString luotu;
  // A creation time of 0 leaves the field empty. The parts are padded with zeros: day 5 and month
  // 3 give 05.03., and 8 hours 7 minutes 9 seconds give 08:07:09.
  if (v.CreatedAt > 0) {
    int y = 0, m = 0, d = 0, hh = 0, nn = 0, ss = 0, ms = 0;
    DecodeDate(v.CreatedAt, y, m, d);
    DecodeTime(v.CreatedAt, hh, nn, ss, ms);
    luotu = QStringLiteral("%1.%2.%3 %4:%5:%6")
                .arg(d, 2, 10, QLatin1Char('0'))
                .arg(m, 2, 10, QLatin1Char('0'))
                .arg(y, 4, 10, QLatin1Char('0'))
                .arg(hh, 2, 10, QLatin1Char('0'))
                .arg(nn, 2, 10, QLatin1Char('0'))
                .arg(ss, 2, 10, QLatin1Char('0'));
  }
  VersioLuotu->SetText(luotu);
  VersioNumero->SetText(v.Number);
  VersioTila->SetText(v.Mode == vmDraft    ? LocText(30994, QStringLiteral("Luonnos"))
                      : v.Mode == vmActive ? LocText(30995, QStringLiteral("Aktiivinen"))
                                           : QString());
  VersioSelite->SetText(v.Info);
  FDraftInfo->SetVisible(v.Mode == vmDraft);
  // The name can be edited only in the active version, the same condition under which OkClick
  // sends a new name.
  TyojarjNimi->SetEnabled(v.Mode == vmActive);
}

void TVakriAsetuksetForm::TaytaRyhmanNimenMuoto() {
  RyhmanNimenMuoto->Clear();
  const QStringList v = RyhmaNimiVaihtoehdot();
  // Numbering starts from 1 because 0 is the stored value for no choice made; LataaArvot replaces
  // that 0 with a default.
  for (int i = 0; i < v.size(); ++i) RyhmanNimenMuoto->AddItem(v[i], i + 1);
}

void TVakriAsetuksetForm::TaytaLuokanNimenMuoto() {
  LuokanNimenMuoto->Clear();
  const QStringList v = LuokkaNimiVaihtoehdot();
  for (int i = 0; i < v.size(); ++i) LuokanNimenMuoto->AddItem(v[i], i + 1);
}

void TVakriAsetuksetForm::LuoTyomaaraKontrollit() {
  FDefaultJJarjLaskennassa = Cmb(this, JJarjPanel, 0, 0, 416);
  // The two date fields share the width of the combo above. Unscaled, 416 / 2 - 8 gives 200 for
  // each; the second starts at 416 - 200 = 216 and the dash stands at 206, in the gap between
  // them.
  const int puoli = LaskeTyomaarat->Width() / 2 - AseDp(8);
  AikavaliAlk = new TDateTimePicker(this);
  AikavaliAlk->SetFormat(QStringLiteral("dd.MM.yyyy"));
  AikavaliAlk->SetBounds(0, 0, puoli, AseDp(23));
  AikavaliAlk->SetParent(AikavaliPanel);
  AikavaliViiva = Lbl(this, AikavaliPanel, QStringLiteral("-"), 0, 4);
  AikavaliViiva->SetLeft(puoli + AseDp(6));
  AikavaliLop = new TDateTimePicker(this);
  AikavaliLop->SetFormat(QStringLiteral("dd.MM.yyyy"));
  AikavaliLop->SetBounds(LaskeTyomaarat->Width() - puoli, 0, puoli, AseDp(23));
  AikavaliLop->SetParent(AikavaliPanel);
  // The range is checked when the user leaves a field, so a half-typed date is not corrected under
  // the cursor.
  AikavaliAlk->OnExit = [this](TObject* x) { AikavaliChange(x); };
  AikavaliLop->OnExit = [this](TObject* x) { AikavaliChange(x); };

  TSafeTList* jarj = FKoulu ? FKoulu->JaksoJarjestelmat() : nullptr;
  // Settings for the work plan need at least one period system and a known first day, because the
  // range is held between the file's first and last day.
  if (jarj && jarj->Count() > 0 && FKoulu->EkaPaiva() > 0) {
    for (int i = 0; i < jarj->Count(); ++i) {
      auto* j = VakriOlio(jarj->Items(i));
      FDefaultJJarjLaskennassa->AddItem(j->Caption(), static_cast<int32_t>(j->Idx()));
    }
    bool vaakaan = false, varjosta = false;
    QString fontti, params;
    int32_t koko = 0, alk = 0, lop = 0;
    uint32_t jIdx = 0;
    FKoulu->FindTulosteAsetukset("tyosuunnitelma", vaakaan, varjosta, fontti, koko, jIdx, alk, lop, params);
    // The first character of params tells the mode: 1 for the date range, anything else, also an
    // empty text, for the period system. OkClick writes it back as the first character of 1100 or
    // 0100.
    LaskeTyomaarat->SetAbsIndex(params.startsWith(QLatin1Char('1')) ? 1 : 0);
    // The stored period system may no longer be found. The file's default is used then, and if
    // there is none either, -1 leaves the combo without a choice.
    TVakriBaseClass* valittu = FKoulu->FindOlio(jIdx, 60);
    if (!valittu) valittu = FKoulu->DefaultJaksoJarj();
    FDefaultJJarjLaskennassa->SetAbsIndex(valittu ? static_cast<int32_t>(valittu->Idx()) : -1);
    AikavaliAlk->SetDateTime(alk);
    AikavaliLop->SetDateTime(lop);
    // Stored dates of 0 are turned into the file's first and last day here. FInitDone is still
    // false, so the correction stays silent.
    AikavaliChange(this);
    LaskeTyomaaratChange(this);
  } else {
    // Disabling the combo also has an effect on saving: OkClick leaves the stored work-plan
    // settings alone when it is not enabled.
    LaskeTyomaarat->SetEnabled(false);
    FDefaultJJarjLaskennassa->SetEnabled(false);
    JJarjPanel->SetVisible(true);
    AikavaliPanel->SetVisible(false);
  }
}

void TVakriAsetuksetForm::LataaArvot() {
  if (!FKoulu) return;
  TVakriKoulu* k = FKoulu;
  LaskeSijTuntimaarat->Clear();
  LaskeSijTuntimaarat->AddItem(LocText(8185, QStringLiteral("Sijoitusten lukumäärän mukaan")), 1);
  LaskeSijTuntimaarat->AddItem(LocText(8186, QStringLiteral("Jakson viikkomäärän mukaan")), 0);
  LaskeSijTuntimaarat->SetAbsIndex(k->LaskeExactTyomaaraPaivat() ? 1 : 0);
  RyhmaNumerointi->Clear();
  RyhmaNumerointi->AddItem(QStringLiteral("1, 2, 3 ..."), 0);
  RyhmaNumerointi->AddItem(QStringLiteral("01, 02, 03 ..."), 3);
  RyhmaNumerointi->AddItem(QStringLiteral("A, B, C ..."), 1);
  RyhmaNumerointi->AddItem(QStringLiteral("a, b, c ..."), 2);
  RyhmaNumerointi->AddItem(LocText(8503, QStringLiteral("[Luokan nimi]")), 4);
  // A stored number above 4 has no item in the list and is shown as 0.
  RyhmaNumerointi->SetAbsIndex(k->RyhmaNumerointi() <= 4 ? k->RyhmaNumerointi() : 0);

  JulkinenVakri->SetChecked(k->JulkinenVakri());
  JulkinenHoplo->SetChecked(k->JulkinenHoplo());
  JulkinenKaikkiKoulut->SetChecked(k->JulkinenKaikkiKoulut());
  JulkinenICal->SetChecked(k->JulkinenICSVienti());
  ICalFolder->SetText(k->JulkinenICSFolder());
  FLukkariHidePvmEdit->SetData(DateToPvmRaw(k->LukkariHidePvm()));
  FLukkariHidePvmOppEdit->SetData(DateToPvmRaw(k->LukkariHidePvmOpp()));
  chkSortCaptions->SetChecked(k->SortResCaptionsByName());
  // Format 0 means that none has been chosen. The older long-caption setting then decides: 2 when
  // it is on, 1 when it is off.
  RyhmanNimenMuoto->SetAbsIndex(k->RyhmaNimiFormat() != 0 ? k->RyhmaNimiFormat() : (k->UseLongCaptions() ? 2 : 1));
  LuokanNimenMuoto->SetAbsIndex(k->LuokkaNimiFormat() != 0 ? k->LuokkaNimiFormat() : 1);
  chkAskInLogin->SetChecked(k->AskFilePasswdInLogin());
  chkPrintKuvaus->SetChecked(k->TulostaKuvaus());
  chkMinAsDesim->SetChecked(k->DisplayMinutesAsDesimal());
  // Sunday is day 7 in the stored value; OkClick turns the mark back into 7 or 1.
  chkViikkoAlkaa->SetChecked(k->WeekStartDay() == 7);
  // Without a default grid the coefficient is shown as 1/1 in a disabled field. OkClick saves the
  // coefficient from an enabled field only, so this 1/1 is not written to the file.
  if (k->DefaultGrid()) {
    FJaksotusKerroin->SetData(MurtoToRaw(k->JaksotusKerroin()));
  } else {
    FJaksotusKerroin->SetData(MurtoToRaw(MakeMurto(1, 1, false)));
    FJaksotusKerroin->SetEnabled(false);
  }
  FOpetusTyoViikot->SetData(MurtoToRaw(k->OpetustyoViikot()));
  chkHuomioiVarattu->SetChecked(k->HuomioiVarattu());
  TALajiNimi->SetText(k->TALajiCaption());
  TAMoodiOpetus->SetAbsIndex(k->TAMoodiOpetus());
  TAMoodiMuuTyo->SetAbsIndex(k->TAMoodiMuuTyo());
  ArvKerratToiminto->SetChecked(k->IsArviointiKerratToimintoKaytossa());
  TALajiToiminto->SetChecked(k->IsTALajitToimintoKaytossa());
  TAMoodiSeuranta->SetChecked(k->IsTAMoodiSeurantaKaytossa());
  KiertotuntikaavioToiminto->SetChecked(k->IsKiertoTuntiKaavioToimintoKaytossa());
  // Hoplo pages.
  NaytaLisatiedotHoplossa->SetChecked(k->HoploNaytaSijoitustenLisatiedot());
  NaytaLuokatHoplossa->SetChecked(k->HoploNaytaSijoitustenLuokat());
  SalliTulosteetHoplossa->SetChecked(k->HoploSalliTulosteet());
  NaytaMuistiinpanotHoplossa->SetChecked(k->HoploNaytaSijoitustenMuistiinpanot());
  SalliRyhmienSijoitteluHoplossa->SetChecked(k->HoploSalliRyhmienSijoittelu());
  SalliVaraustenSijoitteluHoplossa->SetChecked(k->HoploSalliVaraustenSijoittelu());
  SalliOminaisuudetHoplossa->SetChecked(k->HoploSalliOminaisuudet());
  SalliJaksottamattomatHoplossa->SetChecked(k->HoploSalliJaksottamattomat());
  SalliMenneetHoplossa->SetChecked(k->HoploSalliMenneidenMuokkaus());
  SalliTehtavienSijoitteluHoplossa->SetChecked(k->HoploSalliTehtavienSijoittelu());
  EstaRyhmaMaxOppLkmYlitysHoplossa->SetChecked(k->HoploEstaRyhmaMaxOppLkmYlitys());

  // Features: each only while nothing depends on it yet.
  ArvKerratToiminto->SetEnabled(!k->IsArviointiKirjoja());
  TALajiToiminto->SetEnabled(k->TALajit()->Count() == 0 && !k->GetSarInfo(std::vector<int32_t>{1900, 1901}));
  KiertotuntikaavioToiminto->SetEnabled(k->KiertoTuntiKaaviot()->Count() == 0);

  TyojarjNimi->SetText(k->Kuvaus());
  // The password is kept in enciphered form. Running SalaaSalasana on it gives the readable text,
  // and OkClick runs the same routine on the field's text before sending it.
  SingleSalasana->SetText(RawToStr(SalaaSalasana(k->FilePassword())));
  RyhmaErotin->SetText(k->RyhmaErotin());
  LisatiedotMemo->SetText(k->Lisatiedot());

  // When there is no connection or the question fails, the iCalendar controls stay hidden and the
  // rest of the window opens normally.
  bool ics = false;
  try {
    if (TVakriKoulutManagerClient* talk = VakriTalk()) ics = talk->GetICSVientiKaytossa();
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("TVakriAsetuksetForm.FormShow"), e);
  }
  JulkinenICal->SetVisible(ics);
  ICalFolder->SetVisible(ics);
  ICalFolderLbl->SetVisible(ics);
  // The group ends just below its last visible control, and the two boxes below move with it.
  // Unscaled, the height is 108 + 23 + 14 = 145 with iCalendar and 64 + 19 + 12 = 95 without, so
  // the hide-date group starts at 66 + 145 + 6 = 217 or at 66 + 95 + 6 = 167.
  LukAseFrame->SetHeight(ics ? ICalFolder->Top() + ICalFolder->Height() + AseDp(14)
                             : JulkinenKaikkiKoulut->Top() + JulkinenKaikkiKoulut->Height() + AseDp(12));
  HideAseFrame->SetTop(LukAseFrame->Top() + LukAseFrame->Height() + AseDp(6));
  VersioPanel->SetTop(HideAseFrame->Top() + HideAseFrame->Height() + AseDp(6));

  const bool taysi = VakriUser() && VakriUser()->Sallittu(1);
  PoistaTyojarj->SetEnabled(taysi);
  SiivoaTyojarj->SetVisible(taysi);
}

// Asks the server for the file's size and times. A failure is logged and only hides those rows;
// the file name is still shown, because it comes from FKoulu and not from this answer.
void TVakriAsetuksetForm::TaytaTiedostonTiedot() {
  QString nimi, koko, luotu, muokattu;
  bool ok = false;
  try {
    if (TVakriKoulutManagerClient* talk = VakriTalk(); talk && FKoulu)
      ok = talk->GetFileTiedot(FKoulu->KouluId(), nimi, koko, luotu, muokattu);
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("TVakriAsetuksetForm.GetFileTiedot"), e);
  }
  FSrvFileNameFull = FKoulu ? FKoulu->SrvFileName() : QString();
  SrvFileName->SetHint(FSrvFileNameFull);
  LyhennaTiedostonNimi();
  const bool nimella = ok && !nimi.isEmpty();
  FileSize->SetCaption(koko);
  FileMod->SetCaption(muokattu);
  FileCre->SetCaption(luotu);
  for (TControl* c : {static_cast<TControl*>(FileSizeLbl), static_cast<TControl*>(FileSize),
                      static_cast<TControl*>(FileModLbl), static_cast<TControl*>(FileMod)})
    c->SetVisible(nimella);
  // The creation time is left out when it equals the modification time, since it would repeat the
  // row above.
  const bool luotuNakyy = nimella && luotu != muokattu;
  FileCreLbl->SetVisible(luotuNakyy);
  FileCre->SetVisible(luotuNakyy);
}

void TVakriAsetuksetForm::LyhennaTiedostonNimi() {
  // Unscaled, a panel of 420 leaves 420 - 200 - 10 = 210 for the name; a very narrow panel still
  // gives it 20. The text is cut from the stored full name on each call, so it grows back when the
  // window is widened.
  const int leveys = std::max(AseDp(20), FileNamePanel->Width() - SrvFileName->Left() - AseDp(10));
  SrvFileName->SetWidth(leveys);
  SrvFileName->SetCaption(EllipsisText(SrvFileName->Canvas(), FSrvFileNameFull, leveys, true, 1));
}

// ---------------------------------------------------------------------------
// Pages

void TVakriAsetuksetForm::PuuChange(TObject*, TTreeNode* Node) {
  if (!Node || !Node->Enabled()) return;
  int sivu = 0;
  TTreeNode* isa = Node->Parent();
  // This test has to come first. The node for personal rights is the third child under the Hoplo
  // node, and the rule for that node's children would send it to 5 + 2 = page 7; having children,
  // it shows its name on page 0 instead.
  if (Node->HasChildren() || Node == AsetuksetNode) {
    Ohje1->SetCaption(Node->Text());
  } else if (isa == YleAsetuksetNode) {
    sivu = 1 + Node->Index();
  } else if (isa == HoploNode) {
    sivu = 5 + Node->Index();
  } else if (isa == HoploHloOikNode) {
    sivu = 7;
    // Both leaves use the same page, and the index tells which of the two rights it is to show: 0
    // for editing, 1 for printing.
    NaytaHloOikeudet(Node->Index());
  } else if (isa == ToiminnotNode) {
    sivu = 8 + Node->Index();
  } else if (Node == LisatiedotNode) {
    sivu = 10;
  } else if (isa == VaritNode) {
    // Indexed by the child's place under the colour node, in the order FormShow added them. The
    // clamp keeps the index inside the table's seven entries.
    static const int32_t tyypit[] = {0, 2, 3, 5, 4, 90, 33};
    const int i = std::clamp(Node->Index(), 0, 6);
    FActiveVariTyyppi = tyypit[i];
    // Visibility has to be set before the calls below, because AktiivinenVariLista tells the grids
    // apart by it.
    FResVaritLista->Kontrolli()->SetVisible(FActiveVariTyyppi > 0);
    FYleVaritLista->Kontrolli()->SetVisible(FActiveVariTyyppi == 0);
    PaivitaVariLista();
    AktiivinenVariLista()->OptimoiSarakkeet();
    AktiivinenVariLista()->Kontrolli()->Invalidate();
    VaritFrame->SetCaption(Node->Text());
    VariAlaPanel->SetVisible(FActiveVariTyyppi == 0);
    sivu = 11;
  } else {
    Ohje1->SetCaption(Node->Text());
  }
  NaytaSivu(sivu);
}

void TVakriAsetuksetForm::NaytaSivu(int Sivu) {
  for (int i = 0; i < 12; ++i) {
    // A page panel found under another parent is brought back to the background panel, so that it
    // is shown and aligned there again.
    if (Sivut[i]->Parent() != Tausta) Sivut[i]->SetParent(Tausta);
    Sivut[i]->SetVisible(i == Sivu);
  }
  FormResize(this);
}

void TVakriAsetuksetForm::Resize() {
  TForm::Resize();
  FormResize(this);
}

void TVakriAsetuksetForm::FormResize(TObject*) {
  // Resizing can happen before the first show, when the bubbles and grids do not exist yet.
  // FFileInfo is the first one needed here, so it serves as the test.
  if (!FFileInfo) return;
  FFileInfo->SetBounds(YlaPanel->Left(), Sivut[1]->ClientHeight() - FFileInfo->Height() - AseDp(4), YlaPanel->Width(),
                       FFileInfo->Height());
  // The name is shortened only after the panel has its new width, because the room for it is
  // computed from that width.
  FileNamePanel->SetWidth(std::max(AseDp(100), FFileInfo->Width() - AseDp(20)));
  LyhennaTiedostonNimi();
  if (FOhje)
    FOhje->SetBounds(KopiointiModeCombo->Left(), KopiointiModeCombo->Top() + KopiointiModeCombo->Height() + AseDp(7),
                     KopiointiModeCombo->Width(), FOhje->Height());
  if (FHoploModInfo) HoploModYlaPanel->SetHeight(FHoploModInfo->Height());
  if (FHoploTulInfo) HoploTulYlaPanel->SetHeight(FHoploTulInfo->Height());
  if (FDraftInfo) {
    // The draft bubble spans the version fields, from the left edge of the first to the right edge
    // of the last. When it is hidden, the panel ends where the bubble would start: unscaled 20 +
    // 23 + 4 = 47.
    FDraftInfo->SetBounds(VersioLuotu->Left(), VersioLuotu->Top() + VersioLuotu->Height() + AseDp(4),
                          VersioSelite->Left() + VersioSelite->Width() - VersioLuotu->Left(), FDraftInfo->Height());
    VersioPanel->SetHeight(FDraftInfo->Visible() ? FDraftInfo->Top() + FDraftInfo->Height() : FDraftInfo->Top());
  }
  for (TVariTiedotLista* l : {FResVaritLista, FYleVaritLista})
    if (l) l->OptimoiSarakkeet();
}

// ---------------------------------------------------------------------------
// Dependent controls and rights

void TVakriAsetuksetForm::CheckControlEnabled(TObject*) {
  // Works in two steps: first the controls are enabled by what they depend on, then
  // TarkistaOikeudet takes away what the user may not change. In the reverse order, the first step
  // would give disabled fields back. The sender is not used, so any control can share this
  // handler.
  if (!FInitDone) return;
  chkAskInLogin->SetEnabled(!SingleSalasana->Text().isEmpty());
  AsetaHoploKaytossa(true);
  ICalFolder->SetEnabled(JulkinenICal->Checked());
  ICalFolderLbl->SetEnabled(JulkinenICal->Checked());
  TALajiNimi->SetEnabled(TALajiToiminto->Checked());
  TAMoodiSeuranta->SetEnabled(TALajiToiminto->Checked());
  TAMoodiOpetus->SetEnabled(TAMoodiSeuranta->Checked());
  TAMoodiMuuTyo->SetEnabled(TAMoodiSeuranta->Checked());
  TarkistaOikeudet();
}

void TVakriAsetuksetForm::TarkistaOikeudet() {
  if (!FInitDone) return;
  TVakriUser* u = VakriUser();
  // Without a user no right is granted.
  auto sallittu = [u](int32_t id) { return u != nullptr && u->Sallittu(id); };
  // Rights 26 to 28 only turn controls off here. Turning them on is left to CheckControlEnabled
  // and the loading code, so this method has to follow whatever enables one of these controls.
  if (!sallittu(26)) {
    // The work-time type name and the two work modes are general settings
    // too: their boxes, enabled by the feature boxes above them, would let
    // a user without the right change them while those boxes are disabled.
    for (TControl* c : std::initializer_list<TControl*>{
             TyojarjNimi, JulkinenVakri, JulkinenHoplo, JulkinenKaikkiKoulut, FLukkariHidePvmEdit,
             FLukkariHidePvmOppEdit, JulkinenICal, ICalFolder, ICalFolderLbl, FJaksotusKerroin, FOpetusTyoViikot,
             chkHuomioiVarattu, chkMinAsDesim, chkViikkoAlkaa, LaskeTyomaarat, LaskeSijTuntimaarat, AikavaliAlk,
             AikavaliLop, FDefaultJJarjLaskennassa, SingleSalasana, chkAskInLogin, chkPrintKuvaus, chkSortCaptions,
             LuokanNimenMuoto, RyhmanNimenMuoto, RyhmaErotin, RyhmaNumerointi, ArvKerratToiminto,
             KiertotuntikaavioToiminto, TALajiToiminto, TAMoodiSeuranta, TALajiNimi, TAMoodiOpetus, TAMoodiMuuTyo})
      Enable(c, false);
  }
  if (!sallittu(27)) AsetaHoploKaytossa(false);
  if (!sallittu(28)) {
    Enable(UusiNimiEdit, false);
    Enable(KopiointiModeCombo, false);
    Enable(KopioiTyoJarj, false);
    if (FOhje) FOhje->SetVisible(false);
  }
  PoistaTyojarj->SetEnabled(sallittu(29));
  LisatiedotMemo->SetEnabled(sallittu(1));
}

// ---------------------------------------------------------------------------
// Work-plan range

void TVakriAsetuksetForm::LaskeTyomaaratChange(TObject*) {
  // Anything but 1, also an empty choice, shows the period system panel.
  const bool aikavali = LaskeTyomaarat->AbsIndex() == 1;
  JJarjPanel->SetVisible(!aikavali);
  AikavaliPanel->SetVisible(aikavali);
}

void TVakriAsetuksetForm::AikavaliChange(TObject*) {
  // Corrects the range in a fixed order: missing dates first, then a reversed range, then dates
  // outside the file. A date outside is replaced by the file's own end, not by the nearest one:
  // for a file covering days 100 to 200, a range of 210 to 220 becomes 100 to 200. A reversed 150
  // to 120 becomes 150 to 150 without a message.
  if (!FKoulu) return;
  const int eka = static_cast<int>(FKoulu->EkaPaiva());
  const int vika = static_cast<int>(FKoulu->VikaPaiva());
  int alk = static_cast<int>(AikavaliAlk->Date());
  int lop = static_cast<int>(AikavaliLop->Date());
  if (alk == 0) alk = eka;
  if (lop == 0) lop = vika;
  if (lop < alk) lop = alk;
  bool siirretty = false;
  if (alk < eka || alk > vika) {
    alk = eka;
    siirretty = true;
  }
  if (lop < eka || lop > vika) {
    lop = vika;
    siirretty = true;
  }
  // The message is shown only for dates outside the file, after loading, and when the file has
  // real first and last days to quote.
  if (FInitDone && siirretty && eka > 0 && vika > 0) {
    const QString sallittu = AikavaliCaption(QStringLiteral("dd.mm. - dd.mm.yyyy"), eka, vika, QStringLiteral(" - "));
    ShowOptionMessage(
        LocText(10520, QStringLiteral("Annettu aikaväli tulee osua tiedoston ensimmäisen ja viimeisen jakson välille.")) +
            QStringLiteral("\r\n\r\n") + Format(LocText(10521, QStringLiteral("Sallittu aikaväli: %s")), {sallittu}),
        LocText(5515, QStringLiteral("Huomautus")), nullptr, 0, false, IDI_WARNING, this);
  }
  // Both dates are written back even when they were fine, so a missing date shows the day that was
  // used in its place.
  AikavaliAlk->SetDateTime(alk);
  AikavaliLop->SetDateTime(lop);
}

// ---------------------------------------------------------------------------
// Shared files

void TVakriAsetuksetForm::PaivitaJulkisetInfo() {
  // The labels start hidden and come back only when at least one file is found, so the early
  // returns below leave nothing stale on the screen.
  JulkisetLbl->SetVisible(false);
  Julkiset->SetVisible(false);
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!FKoulu || !FKoulu->JulkinenKaikkiKoulut() || !talk) return;
  QString vihje = FormatMarkup(QStringLiteral("<h2> </h2>"),
                               LocText(9553, QStringLiteral("Tiedoston kanssa julkiset työjärjestykset")) + ":");
  int lkm = 0;
  // Whatever is acquired here has to be released on both ways out: after the loop, and in the
  // catch block, which then passes the exception on.
  TVakriClientKoulut* peili = talk->Acquire(QStringLiteral("TVakriAsetuksetForm.PaivitaJulkisetInfo"));
  try {
    if (TSafeTList* lista = peili ? peili->HaeSallitutKoulutLista(FKoulu, false) : nullptr) {
      for (int i = 0; i < lista->Count(); ++i) {
        auto* e = static_cast<TVakriClientTalkKoulu*>(lista->Items(i));
        TVakriKoulu* k = e ? e->Koulu() : nullptr;
        // Counts other files that are also shared across schools and cover the same time as this
        // one. The file itself is left out.
        if (!k || k == FKoulu || !k->JulkinenKaikkiKoulut() || !FKoulu->SamaanAikaan(k)) continue;
        vihje += QStringLiteral("<br>") + k->Kuvaus() +
                 FormatMarkup(QStringLiteral("<color=clGray> </color>"), QStringLiteral("  (%1)").arg(k->AsiakasNro()));
        ++lkm;
      }
      // The list goes back to the mirror it came from while the mirror is still held.
      peili->ReleaseKoulutLista(lista);
    }
  } catch (...) {
    talk->Release(peili);
    throw;
  }
  talk->Release(peili);
  if (lkm == 0) return;
  vihje += QStringLiteral("<br>");
  AddInfoItem(vihje, LocText(9554, QStringLiteral("Tiedostoilla on yhteisiä resursseja samalle ajanjaksolle")),
              QString(), QStringLiteral("<color=clMaroon> </color>"));
  Julkiset->SetCaption(QStringLiteral("%1 %2").arg(lkm).arg(LocText(4568, QStringLiteral("kpl"))));
  for (TLabel* l : {JulkisetLbl, Julkiset}) {
    l->SetHint(vihje);
    l->SetShowHint(true);
    l->SetVisible(true);
  }
}

// ---------------------------------------------------------------------------
// Colours

void TVakriAsetuksetForm::PaivitaVariLista() {
  // Refills the grid of the active page, writing rows from 0 upwards and then passing TyhjaaRivit
  // the first index not written. After 5 rooms that is 5, whatever the previous list held; a type
  // with no list gives 0.
  if (!FKoulu || !FResVaritLista) return;
  if (FActiveVariTyyppi > 0) {
    TSafeTList* lista = nullptr;
    switch (FActiveVariTyyppi) {
      case 2: lista = FKoulu->Opettajat(); break;
      case 3: lista = FKoulu->Huoneet(); break;
      case 4: lista = FKoulu->MuutResurssit(); break;
      case 5: lista = FKoulu->Henkilokunta(); break;
      case 33: lista = FKoulu->SijoitusTyypit(); break;
      case 90: lista = FKoulu->KurssiTyypit(); break;
      default: break;
    }
    int n = 0;
    if (lista)
      for (int i = 0; i < lista->Count(); ++i) FResVaritLista->LisaaRivi(lista->Items(i), n++);
    FResVaritLista->TyhjaaRivit(n);
  } else {
    // FYleVarit owns the colour objects, while the grid is given plain pointers to them. The
    // objects must therefore live as long as the rows that refer to them.
    LuoVariLista(FKoulu, FYleVarit);
    int n = 0;
    for (const auto& v : FYleVarit) FYleVaritLista->LisaaRivi(v.get(), n++);
    FYleVaritLista->TyhjaaRivit(n);
  }
}

TVariTiedotLista* TVakriAsetuksetForm::AktiivinenVariLista() const {
  // Before a colour page has been opened both grids count as visible, and the resource grid is
  // returned. The result is null when neither grid exists.
  if (FResVaritLista && FResVaritLista->Kontrolli()->Visible()) return FResVaritLista;
  return FYleVaritLista;
}

void TVakriAsetuksetForm::VariListaChangeColor(TObject* Sender) {
  auto* lista = dynamic_cast<TVariTiedotLista*>(Sender);
  if (!lista) lista = AktiivinenVariLista();
  const auto valitut = lista ? lista->ValitutRivit() : std::vector<void*>();
  if (valitut.empty()) return;
  // An update while the dialog is open would rebuild the rows collected
  // above; the change waits until the colour has been given.
  TVakriHiljaa hiljaa;
  // Only the starting colour: this window's dialog keeps the user's own
  // custom colours.
  CDialog->SetOptions(TColorDialogOptions{cdFullOpen});
  CDialog->SetColor(lista->MuutettavaColor());
  if (!CDialog->Execute()) return;
  // Remembered before the change, because KouluAfterChange rebuilds the rows and then selects
  // again what this buffer names.
  FValitutVaritBuffer = lista->ValitutOliotBuffer();
  bool muutettu = false;
  // The rows hold untyped pointers, and which grid they came from is what tells their type:
  // TVakriVari for the general colours, TVakriBaseClass for the others. The casts must match what
  // PaivitaVariLista put into each grid.
  if (lista == FYleVaritLista) {
    std::vector<TVakriVari*> varit;
    for (void* o : valitut) varit.push_back(static_cast<TVakriVari*>(o));
    muutettu = MuutaVarit(FKoulu, varit, CDialog->Color());
  } else {
    std::vector<TVakriBaseClass*> oliot;
    for (void* o : valitut) oliot.push_back(static_cast<TVakriBaseClass*>(o));
    muutettu = MuutaVarit(FKoulu, oliot, CDialog->Color());
  }
  if (muutettu) KouluAfterChange();
}

void TVakriAsetuksetForm::PalautaVaritClick(TObject*) {
  if (PalautaOletusVarit(FKoulu)) KouluAfterChange();
}

// Runs before an update changes the file; KouluAfterChange uses the stored selection once the rows
// have been rebuilt.
void TVakriAsetuksetForm::KouluBeforeChange() {
  if (TVariTiedotLista* l = AktiivinenVariLista()) FValitutVaritBuffer = l->ValitutOliotBuffer();
}

void TVakriAsetuksetForm::KouluAfterChange() {
  PaivitaVariLista();
  if (TVariTiedotLista* l = AktiivinenVariLista()) l->SetValitutOliotBuffer(FValitutVaritBuffer);
}

// ---------------------------------------------------------------------------
// Password

QByteArray TVakriAsetuksetForm::SalaaSalasana(const QByteArray& Salasana) {
  // An empty password stays empty, which the rest of the window reads as no password set.
  if (Salasana.isEmpty()) return Salasana;
  QByteArray b = Salasana;
  TCryptaaja c;
  // Each call starts from the same state. The routine is used in both directions, and a second
  // pass can undo the first only when both start alike.
  c.Reset();
  c.Salaa(b);
  return b;
}

void TVakriAsetuksetForm::chkAskInLoginClick(TObject*) {
  // Reacts to a mark the user sets, not to one removed. Clearing the mark further down may come
  // back here and ends at this test.
  if (!FInitDone || !chkAskInLogin->Checked()) return;
  const int tulos = KysyTiedostonSalasana(SalaaSalasana(StrToRaw(SingleSalasana->Text())), this);
  // The result 1 keeps the mark. A wrong password, -1, gives a message and clears it; any other
  // result clears it without a message.
  if (tulos == -1)
    ShowMessageBox(LocText(5689, QStringLiteral("Syöttämäsi salasana on väärin.")),
                   LocText(5688, QStringLiteral("Väärä salasana")), MB_OK | MB_ICONINFORMATION);
  if (tulos != 1) chkAskInLogin->SetChecked(false);
}

// ---------------------------------------------------------------------------
// Save

QString TVakriAsetuksetForm::AsetusTeksti() const {
  // The place in this text is the meaning, so existing places must stay where they are. Most hold
  // 0 or 1, place 6 holds a digit from 0 to 4, and place 3 is left at 0. With only JulkinenHoplo
  // on and numbering 3, the text is 0100003 followed by twenty zeros.
  QString t(27, QLatin1Char('0'));
  auto aseta = [&t](int i, bool b) {
    if (b) t[i] = QLatin1Char('1');
  };
  aseta(0, JulkinenVakri->Checked());
  aseta(1, JulkinenHoplo->Checked());
  aseta(2, JulkinenKaikkiKoulut->Checked());
  aseta(4, chkHuomioiVarattu->Checked());
  aseta(5, chkSortCaptions->Checked());
  const int32_t num = RyhmaNumerointi->AbsIndex();
  // With no numbering chosen the number is -1 and the place keeps its 0.
  if (num >= 0 && num <= 4) t[6] = QChar(QLatin1Char('0').unicode() + num);
  aseta(7, chkMinAsDesim->Checked());
  aseta(8, chkAskInLogin->Checked());
  aseta(9, LaskeSijTuntimaarat->AbsIndex() == 1);
  aseta(10, chkPrintKuvaus->Checked());
  aseta(11, SalliRyhmienSijoitteluHoplossa->Checked());
  aseta(12, SalliVaraustenSijoitteluHoplossa->Checked());
  aseta(13, SalliOminaisuudetHoplossa->Checked());
  aseta(14, SalliJaksottamattomatHoplossa->Checked());
  aseta(15, SalliMenneetHoplossa->Checked());
  aseta(16, JulkinenICal->Checked());
  aseta(17, NaytaLisatiedotHoplossa->Checked());
  aseta(18, SalliTehtavienSijoitteluHoplossa->Checked());
  aseta(19, NaytaLuokatHoplossa->Checked());
  aseta(20, SalliTulosteetHoplossa->Checked());
  aseta(21, ArvKerratToiminto->Checked());
  aseta(22, NaytaMuistiinpanotHoplossa->Checked());
  aseta(23, TALajiToiminto->Checked());
  aseta(24, TAMoodiSeuranta->Checked());
  aseta(25, EstaRyhmaMaxOppLkmYlitysHoplossa->Checked());
  aseta(26, KiertotuntikaavioToiminto->Checked());
  return t;
}

void TVakriAsetuksetForm::OkClick(TObject*) {
  if (!FKoulu) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  TVakriUpdateTimer* ajastin = VakriUpdateTimer();
  const QString asetukset = AsetusTeksti();
  const QString nimi = TyojarjNimi->Text().trimmed();
  const QString lisatiedot = LisatiedotMemo->Text();
  const QString erotin = RyhmaErotin->Text();
  const QByteArray salasana = SalaaSalasana(StrToRaw(SingleSalasana->Text()));
  QString taLaji = TALajiNimi->Text();
  // The default name is not stored.
  if (taLaji == TALajiNimiCaption(QString())) taLaji.clear();
  const QByteArray hidePvm = FLukkariHidePvmEdit->GetData();
  const QByteArray hidePvmOpp = FLukkariHidePvmOppEdit->GetData();
  const int32_t viikkoAlkaa = chkViikkoAlkaa->Checked() ? 7 : 1;

  // Paired with the call that ends silent mode after the try block; the catch leads there as well,
  // so a failed save does not leave it on.
  if (ajastin) ajastin->SetSilentMode(true);
  // The server answers "ok" to what it took; anything else ("error",
  // "#ERROR ...", nothing over a lost connection) was not saved, and the
  // window stays open with the user's changes.
  bool tallennettu = true;
  bool virhe = false;
  try {
    if (!talk) throw Exception(LocText(3817, QStringLiteral("Yhteys palvelimelle katkesi")));
    // The &= form runs the call on its right even when an earlier one was refused. One refused
    // part thus does not keep the others from being sent, but it does keep the window open.
    tallennettu &= talk->ChangeAsetukset(
        FKoulu->KouluId(), asetukset, lisatiedot, salasana, erotin, hidePvm, hidePvmOpp,
        Tavu(ComboNum(LuokanNimenMuoto)), Tavu(ComboNum(RyhmanNimenMuoto)), Tavu(ComboNum(FRyhmanNimenMuotoHoplossa)),
        Tavu(ComboNum(FSijoitustenVariHoplossa)), Tavu(ComboNum(FTarjottimenVariHoplossa)), taLaji,
        Tavu(ComboNum(TAMoodiOpetus)), Tavu(ComboNum(TAMoodiMuuTyo)), ICalFolder->Text());
    // An emptied name field renames nothing: a file without a name could
    // not be told from the others.
    if (FKoulu->Version().Mode == vmActive && nimi != FKoulu->Kuvaus() && !nimi.isEmpty() && TarkistaNimi(nimi, 0))
      tallennettu &= talk->ChangeKouluNimi(FKoulu->KouluId(), nimi);
    VakriUpdateNow();

    // Collects the settings that changed. Any of the blocks below may be the first to run, so each
    // one sets the index itself before adding its entry.
    TVakriMuutos m;
    const uint32_t kouluIdx = FKoulu->Idx();
    if (FDefaultJJarjHoplossaMuutettu) {
      m.SetMuutosIdx(kouluIdx);
      TVakriBaseClass* j = FKoulu->FindOlio(static_cast<uint32_t>(ComboNum(FDefaultJJarjHoplossa)), 60);
      // When the chosen number finds no object, an empty value is sent for this setting.
      m.AddMuutos(15, j ? OlioIdxBuf(j) : QByteArray());
    }
    // An emptied or unreadable fraction keeps the stored value.
    const QByteArray kerroin = FJaksotusKerroin->GetData();
    // Three conditions guard the stored coefficient: the field is in use, the user changed it, and
    // its text could be read.
    if (FJaksotusKerroin->Enabled() && FJaksotusKerroin->DataChanged() && !kerroin.isEmpty()) {
      m.SetMuutosIdx(kouluIdx);
      m.AddMuutos(221, MurtoToRaw(MurtoFromRaw(kerroin)));
    }
    if (viikkoAlkaa != FKoulu->WeekStartDay()) {
      m.SetMuutosIdx(kouluIdx);
      m.AddMuutos(224, QByteArray::number(viikkoAlkaa));
    }
    const QByteArray viikot = FOpetusTyoViikot->GetData();
    if (FOpetusTyoViikot->DataChanged() && !viikot.isEmpty()) {
      m.SetMuutosIdx(kouluIdx);
      m.AddMuutos(13, MurtoToRaw(MurtoFromRaw(viikot)));
    }
    // With no changes gathered, this call to the server is left out.
    if (!m.MuutosBuf().isEmpty()) {
      tallennettu &= talk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf());
      VakriUpdateNow();
    }
    tallennettu &= TallennaHloOikeudet(SalliTulostusHoplossa, true);
    tallennettu &= TallennaHloOikeudet(SalliMuokkausHoplossa, false);

    // The combo is disabled when the file has no period systems or the user lacks the right to
    // general settings; the stored work-plan settings are left as they are in both cases.
    if (LaskeTyomaarat->Enabled()) {
      bool vaakaan = false, varjosta = false;
      QString fontti, params;
      int32_t koko = 0, alk = 0, lop = 0;
      uint32_t jIdx = 0;
      // Read again because the call below sends the whole record: orientation, shading, font and
      // size are not edited in this window and have to be passed on unchanged.
      FKoulu->FindTulosteAsetukset("tyosuunnitelma", vaakaan, varjosta, fontti, koko, jIdx, alk, lop, params);
      const QString uudetParams = LaskeTyomaarat->AbsIndex() == 1 ? QStringLiteral("1100") : QStringLiteral("0100");
      // No choice, -1, is stored as index 0.
      const uint32_t uusiIdx = static_cast<uint32_t>(std::max(0, FDefaultJJarjLaskennassa->AbsIndex()));
      const int32_t uusiAlk = static_cast<int32_t>(AikavaliAlk->Date());
      const int32_t uusiLop = static_cast<int32_t>(AikavaliLop->Date());
      if (uusiIdx != jIdx || uusiAlk != alk || uusiLop != lop || uudetParams != params) {
        const bool ok = talk->ChangeTulosteAsetukset(FKoulu, "tyosuunnitelma", vaakaan, varjosta, fontti, koko,
                                                     uusiIdx, uusiAlk, uusiLop, StrToRaw(uudetParams));
        // Without the change right the session keeps them unsent.
        if (VakriUser() && VakriUser()->SallittuChange() && !VakriSettings().SupportMode) tallennettu &= ok;
        VakriUpdateNow();
      }
    }
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriAsetuksetForm.OkClick"), e);
    virhe = true;
    tallennettu = false;
  }
  if (TVakriUser* u = VakriUser()) u->SetUserRyhmaFormat(FKoulu->RyhmaNimiFormat());
  SetKouluWeekStartDay(viikkoAlkaa);
  SetKouluDisplayMinutesAsDesimal(chkMinAsDesim->Checked());
  if (ajastin) ajastin->SetSilentMode(false);
  if (!tallennettu) {
    // Number 32 tells of an exception, 31 of a call that was answered with a refusal. Returning
    // here keeps the window and the user's input.
    NaytaPaivitysVirhe(virhe ? 32 : 31, this);
    return;
  }
  Close();
}

void TVakriAsetuksetForm::PeruutaClick(TObject*) {
  SetModalResult(mrCancel);
  Close();
}

void TVakriAsetuksetForm::DoClose(TCloseAction& action) {
  TForm::DoClose(action);
  // A close that set no result, such as the one after a successful save, is given mrCancel. A
  // modal window needs a result other than 0 for its loop to end.
  if (ModalResult() == 0) SetModalResult(mrCancel);
}

void TVakriAsetuksetForm::FormClose() {
  // Uses the same key that FormShow registered with. From here on, no update reaches this window's
  // handlers.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  // The grids have no owner.
  if (FResVaritLista) delete FResVaritLista->Kontrolli();
  // The pointer is cleared at once because FormResize and AktiivinenVariLista test it before using
  // the grid.
  FResVaritLista = nullptr;
  if (FYleVaritLista) delete FYleVaritLista->Kontrolli();
  FYleVaritLista = nullptr;
  // Cleared after the grid is gone, since the grid's rows point to these objects.
  FYleVarit.clear();
}

// ---------------------------------------------------------------------------

int AvaaVakriAsetukset(TVakriKoulu* Koulu, TCustomForm* Kutsuja) {
  // Without a file there is nothing to edit, and 0 is returned without creating a window.
  if (!Koulu) return 0;
  auto f = std::make_unique<TVakriAsetuksetForm>(Application);
  // Has to be set before ShowModal, whose first show reads the file. The window is destroyed when
  // this function returns, so the caller gets only the modal result.
  f->FKoulu = Koulu;
  f->SetPosition(poOwnerFormCenter);
  if (Kutsuja) f->SetPopupParent(Kutsuja);
  return f->ShowModal();
}

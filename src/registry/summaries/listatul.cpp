/*
 * Builds and runs the window where a printed list is put together: title, columns, counts, fonts
 * and page settings. FLista holds the report, its file data and the printing. Most settings are
 * collected from the controls only when LueKontrollit runs, while columns and counts change
 * FLista's lists at once, beside the list box rows that show them. LueKontrollit therefore comes
 * before the checksum comparison, saving and printing, and NaytaTuloste goes the other way after a
 * report is opened. FLista's TulosteCRC keeps the checksum of the last settled state, and
 * CheckMuutosTallennus compares against it before the report is replaced. The window hides when
 * closed, so one instance serves repeated openings.
 */
#include "registry/summaries/listatul.h"

#include <QtEndian>
#include <algorithm>

#include <QFileInfo>

#include "Utils/DesktopServices.h"
#include "Utils/utils.h"
#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/PickCode.h"
#include "controls/QuorTree.h"
#include "controls/kysyrivi.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/TulProp.h"
#include "registry/search/hakuform.h"
#include "registry/summaries/KenttaPuu.h"
#include "registry/summaries/ListTlst.h"
#include "registry/summaries/TulosteVarasto.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The layout numbers of the constructor are design sizes; each passes through here once on its way
// to SetBounds, so a control placed past this helper would not follow the screen's scaling.
int Lsp(int N) { return ScaleByDpi(N); }

// The form becomes the owner of the control and Parent only the place where it shows, so controls
// inside a group box still belong to the form and nothing here deletes them. The name is read as
// Latin-1, so it must stay within that character set.
template <typename T>
T* LuoLt(TLuetteloTul* Form, TWinControl* Parent, const char* Nimi, int L, int T_, int W, int H) {
  auto* c = new T(Form);
  c->SetName(QString::fromLatin1(Nimi));
  c->SetBounds(Lsp(L), Lsp(T_), Lsp(W), Lsp(H));
  c->SetParent(Parent);
  return c;
}

// The 120 by 13 size is only a start: with AutoSize on, the label takes its width from the caption
// that DoShow sets later.
TLabel* LtLabel(TLuetteloTul* F, TWinControl* P, const char* Nimi, int L, int T_) {
  auto* l = LuoLt<TLabel>(F, P, Nimi, L, T_, 120, 13);
  l->SetAutoSize(true);
  return l;
}

TCheckBox* LtCheck(TLuetteloTul* F, TWinControl* P, const char* Nimi, int L, int T_, int W) {
  return LuoLt<TCheckBox>(F, P, Nimi, L, T_, W, 17);
}

// The action is copied into the handler, so a temporary lambda may be passed. The lambdas capture
// the form, which also owns the item. An empty action leaves OnClick unset.
TMenuItem* LtMenu(TLuetteloTul* F, TMenuItem* Isa, std::function<void()> Toiminto) {
  auto* m = new TMenuItem(F);
  if (Toiminto) m->OnClick = [Toiminto](TObject*) { Toiminto(); };
  Isa->Add(m);
  return m;
}

// Reads a whole number and gives Oletus for empty text, other characters or a value too large for
// an int. With Oletus 10, " 12 " gives 12, while "12,5" and "abc" give 10.
int LtLuku(const QString& Teksti, int Oletus) {
  bool ok = false;
  const int n = Teksti.trimmed().toInt(&ok);
  return ok ? n : Oletus;
}

// Makes the screen font's style set. The print fonts use the separate vfs values, so
// AsetaOtsikkoFontti builds that set on its own.
TFontStyles LtTyyli(bool B, bool I, bool U) {
  TFontStyles s;
  if (B) s.Include(fsBold);
  if (I) s.Include(fsItalic);
  if (U) s.Include(fsUnderline);
  return s;
}

// Pairs of a caption and a pattern split by bars. Filter index 1 in both file dialogs means the
// first pair, the one for *.ltul.
const QString kLtulSuodatin = QStringLiteral("Selkar Q6 luettelotulosteet (*.ltul)|*.ltul|Kaikki tiedostot (*.*)|*.*");

}  // namespace

// Creates the controls and ties them to their handlers; apart from the arrow buttons and the
// window's own title, captions wait for DoShow. FLista is made in the initializer list because the
// font setup and Oletusarvot at the end already write to it.
TLuetteloTul::TLuetteloTul(TComponent* AOwner) : TForm(AOwner), FLista(std::make_unique<TListaTulostaja>()) {
  SetName(QStringLiteral("LuetteloTul"));
  SetBorderStyle(bsDialog);
  SetClientWidth(Lsp(724));
  SetClientHeight(Lsp(520));
  SetCaption(QStringLiteral("Luettelotulostus"));

  // The title.
  FOtsikkoBox = LuoLt<TGroupBox>(this, this, "FOtsikkoBox", 8, 6, 336, 166);
  FHeaderTextMemo = LuoLt<TMemo>(this, FOtsikkoBox, "FHeaderTextMemo", 8, 18, 320, 48);
  FLihavCheck = LtCheck(this, FOtsikkoBox, "FLihavCheck", 8, 72, 100);
  FKursivCheck = LtCheck(this, FOtsikkoBox, "FKursivCheck", 112, 72, 100);
  FAllevCheck = LtCheck(this, FOtsikkoBox, "FAllevCheck", 216, 72, 110);
  FMultiHeaderCheck = LtCheck(this, FOtsikkoBox, "FMultiHeaderCheck", 8, 92, 318);
  FOtsikkoFonttiLbl = LtLabel(this, FOtsikkoBox, "FOtsikkoFonttiLbl", 8, 116);
  FOtsikkoKokoLbl = LtLabel(this, FOtsikkoBox, "FOtsikkoKokoLbl", 145, 116);
  FOtsikkoFontti = LuoLt<TComboBox>(this, FOtsikkoBox, "FOtsikkoFontti", 8, 132, 129, 21);
  FOtsikkoKoko = LuoLt<TEdit>(this, FOtsikkoBox, "FOtsikkoKoko", 145, 132, 40, 21);
  for (TCheckBox* c : {FLihavCheck, FKursivCheck, FAllevCheck}) c->OnClick = [this](TObject*) { AsetaOtsikkoFontti(); };

  // The columns and the counts.
  FTulTiedotBox = LuoLt<TGroupBox>(this, this, "FTulTiedotBox", 8, 176, 336, 336);
  FLuetteloLbl = LtLabel(this, FTulTiedotBox, "FLuetteloLbl", 8, 18);
  FTulKentat = LuoLt<TListBox>(this, FTulTiedotBox, "FTulKentat", 8, 34, 256, 150);
  // Columns can be selected several at a time, so their methods go through Selected row by row.
  // The count list keeps a single selection and its methods use ItemIndex.
  FTulKentat->SetMultiSelect(true);
  FTulHakijaButton = LuoLt<TButton>(this, FTulTiedotBox, "FTulHakijaButton", 270, 34, 58, 23);
  FTulMuutaButton = LuoLt<TButton>(this, FTulTiedotBox, "FTulMuutaButton", 270, 60, 58, 23);
  FTulPoistaButton = LuoLt<TButton>(this, FTulTiedotBox, "FTulPoistaButton", 270, 86, 58, 23);
  FTulMoveUpButton = LuoLt<TButton>(this, FTulTiedotBox, "FTulMoveUpButton", 270, 118, 27, 23);
  FTulMoveDownButton = LuoLt<TButton>(this, FTulTiedotBox, "FTulMoveDownButton", 301, 118, 27, 23);
  FTilastoLbl = LtLabel(this, FTulTiedotBox, "FTilastoLbl", 8, 194);
  FTilListBox = LuoLt<TListBox>(this, FTulTiedotBox, "FTilListBox", 8, 210, 256, 116);
  FTilLisaaButton = LuoLt<TButton>(this, FTulTiedotBox, "FTilLisaaButton", 270, 210, 58, 23);
  FTilMuutaButton = LuoLt<TButton>(this, FTulTiedotBox, "FTilMuutaButton", 270, 236, 58, 23);
  FTilPoistaButton = LuoLt<TButton>(this, FTulTiedotBox, "FTilPoistaButton", 270, 262, 58, 23);
  FTilMoveUpButton = LuoLt<TButton>(this, FTulTiedotBox, "FTilMoveUpButton", 270, 294, 27, 23);
  FTilMoveDownButton = LuoLt<TButton>(this, FTulTiedotBox, "FTilMoveDownButton", 301, 294, 27, 23);
  for (TButton* b : {FTulMoveUpButton, FTilMoveUpButton}) b->SetCaption(QStringLiteral("\u25B2"));
  for (TButton* b : {FTulMoveDownButton, FTilMoveDownButton}) b->SetCaption(QStringLiteral("\u25BC"));
  FTulHakijaButton->OnClick = [this](TObject*) { LisaaSarake(); };
  FTulMuutaButton->OnClick = [this](TObject*) { MuutaSarake(); };
  FTulPoistaButton->OnClick = [this](TObject*) { PoistaSarakkeet(); };
  FTulMoveUpButton->OnClick = [this](TObject*) { SiirraSarakkeet(true); };
  FTulMoveDownButton->OnClick = [this](TObject*) { SiirraSarakkeet(false); };
  FTilLisaaButton->OnClick = [this](TObject*) { LisaaTilasto(); };
  FTilMuutaButton->OnClick = [this](TObject*) { MuutaTilasto(); };
  FTilPoistaButton->OnClick = [this](TObject*) { PoistaTilasto(); };
  FTilMoveUpButton->OnClick = [this](TObject*) { SiirraTilasto(true); };
  FTilMoveDownButton->OnClick = [this](TObject*) { SiirraTilasto(false); };
  // The selection can change by mouse or by keyboard, and the buttons depend on it, so both events
  // refresh them.
  for (TListBox* l : {FTulKentat, FTilListBox}) {
    l->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { PaivitaNapit(); };
    l->OnKeyUp = [this](TObject*, TVirtualKey&, TShiftState) { PaivitaNapit(); };
  }

  // The register's fields.
  FKentat = LuoLt<TQuorTree>(this, this, "FKentat", 352, 12, 364, 194);
  FKentat->OnNodeClick = [this](TObject*, TQuorNode* N, TMouseButton) { KenttaValittu(N); };

  // The settings.
  FAsetuksetBox = LuoLt<TGroupBox>(this, this, "FAsetuksetBox", 352, 212, 364, 162);
  FMarginaaliLabel = LtLabel(this, FAsetuksetBox, "FMarginaaliLabel", 8, 22);
  FMarginaaliEdit = LuoLt<TEdit>(this, FAsetuksetBox, "FMarginaaliEdit", 90, 18, 40, 21);
  FMarginaaliLabel2 = LtLabel(this, FAsetuksetBox, "FMarginaaliLabel2", 136, 22);
  FRivivaliLabel = LtLabel(this, FAsetuksetBox, "FRivivaliLabel", 8, 48);
  FRiviValiEdit = LuoLt<TEdit>(this, FAsetuksetBox, "FRiviValiEdit", 90, 44, 40, 21);
  FRivivaliLabel2 = LtLabel(this, FAsetuksetBox, "FRivivaliLabel2", 136, 48);
  FNumerointiCheck = LtCheck(this, FAsetuksetBox, "FNumerointiCheck", 8, 74, 90);
  FNumerointiEdit1 = LuoLt<TEdit>(this, FAsetuksetBox, "FNumerointiEdit1", 100, 70, 36, 21);
  FNumerointiLabel1 = LtLabel(this, FAsetuksetBox, "FNumerointiLabel1", 142, 74);
  FNumerointiEdit2 = LuoLt<TEdit>(this, FAsetuksetBox, "FNumerointiEdit2", 196, 70, 36, 21);
  FNumerointiLabel2 = LtLabel(this, FAsetuksetBox, "FNumerointiLabel2", 238, 74);
  ChkVarjostus = LtCheck(this, FAsetuksetBox, "ChkVarjostus", 8, 98, 200);
  SivuNrotChk = LtCheck(this, FAsetuksetBox, "SivuNrotChk", 212, 98, 146);
  FTulOtsikotCheck = LtCheck(this, FAsetuksetBox, "FTulOtsikotCheck", 8, 118, 200);
  AutoPvmChk = LtCheck(this, FAsetuksetBox, "AutoPvmChk", 8, 138, 348);
  // The interval and the first number can be edited only while numbering is on. NaytaTuloste and
  // Oletusarvot set the same state themselves when they fill the check box.
  FNumerointiCheck->OnClick = [this](TObject*) {
    FNumerointiEdit1->SetEnabled(FNumerointiCheck->Checked());
    FNumerointiEdit2->SetEnabled(FNumerointiCheck->Checked());
  };
  FMarginaaliEdit->OnExit = [this](TObject*) { MarginaaliExit(); };
  FRiviValiEdit->OnExit = [this](TObject*) { RiviValiExit(); };

  // The list font.
  FTulMuotBox = LuoLt<TGroupBox>(this, this, "FTulMuotBox", 352, 380, 364, 100);
  FListaFonttiLbl = LtLabel(this, FTulMuotBox, "FListaFonttiLbl", 8, 16);
  FListaKokoLbl = LtLabel(this, FTulMuotBox, "FListaKokoLbl", 145, 16);
  FListaFontti = LuoLt<TComboBox>(this, FTulMuotBox, "FListaFontti", 8, 32, 129, 21);
  FListaKoko = LuoLt<TEdit>(this, FTulMuotBox, "FListaKoko", 145, 32, 40, 21);
  FTulLihavCheck = LtCheck(this, FTulMuotBox, "FTulLihavCheck", 8, 58, 90);
  FTulKursivCheck = LtCheck(this, FTulMuotBox, "FTulKursivCheck", 100, 58, 90);
  FTulAllevCheck = LtCheck(this, FTulMuotBox, "FTulAllevCheck", 8, 76, 110);
  ChkPienennaFont = LtCheck(this, FTulMuotBox, "ChkPienennaFont", 196, 34, 160);
  FTulostaButton = LuoLt<TButton>(this, this, "FTulostaButton", 640, 488, 76, 25);
  FTulostaButton->OnClick = [this](TObject*) { TulostaClick(); };

  // Font names: the printer's when there is one.
  QStringList fontit = GlobalPrinter && GlobalPrinter->PrinterExists ? PrinterFonts() : ScreenFonts();
  // Sorted once without regard to case; both font boxes then get the same list.
  fontit.sort(Qt::CaseInsensitive);
  for (TComboBox* c : {FOtsikkoFontti, FListaFontti}) {
    c->Items()->Clear();
    for (const QString& f : fontit) c->Items()->Add(f);
  }
  // A font name takes effect as soon as it changes, but a size only on leaving the field or on
  // Enter. AsetaOtsikkoFontti writes the limited size back into the field, so running it at each
  // key would turn the "1" of a half-typed "12" into 8.
  FOtsikkoFontti->OnChange = [this](TObject*) { AsetaOtsikkoFontti(); };
  FOtsikkoKoko->OnExit = [this](TObject*) { AsetaOtsikkoFontti(); };
  FOtsikkoKoko->OnKeyDown = [this](TObject*, TVirtualKey& K, TShiftState) {
    if (K == VK_RETURN) AsetaOtsikkoFontti();
  };
  FListaFontti->OnChange = [this](TObject*) { AsetaListaFontti(); };
  FListaKoko->OnExit = [this](TObject*) { AsetaListaFontti(); };
  FListaKoko->OnKeyDown = [this](TObject*, TVirtualKey& K, TShiftState) {
    if (K == VK_RETURN) AsetaListaFontti();
  };

  // The menus.
  FPaaMenu = new TMainMenu(this);
  FLuettuloMenu = new TMenuItem(this);
  FPaaMenu->Items()->Add(FLuettuloMenu);
  FTyhjenna = LtMenu(this, FLuettuloMenu, [this] { TyhjennaClick(); });
  FAvaa = LtMenu(this, FLuettuloMenu, [this] { AvaaClick(); });
  FTallenna = LtMenu(this, FLuettuloMenu, [this] { TallennaClick(); });
  FTallennaAs = LtMenu(this, FLuettuloMenu, [this] { TallennaAsClick(); });
  MnuTiedostosta = LtMenu(this, FLuettuloMenu, [this] { TiedostostaClick(); });
  MnuTiedostoon = LtMenu(this, FLuettuloMenu, [this] { TiedostoonClick(); });
  FPoista = LtMenu(this, FLuettuloMenu, [this] { PoistaClick(); });
  FPaluu = LtMenu(this, FLuettuloMenu, [this] { Close(); });
  EditMnu = new TMenuItem(this);
  FPaaMenu->Items()->Add(EditMnu);
  MuutaNimiMnu = LtMenu(this, EditMnu, [this] { MuutaNimiClick(); });
  FAsetukset1 = new TMenuItem(this);
  FPaaMenu->Items()->Add(FAsetukset1);
  FPrtAsetukset = LtMenu(this, FAsetukset1, [this] { PrtAsetuksetClick(); });
  TulPropMenu = LtMenu(this, FAsetukset1, [this] { TulPropClick(); });
  SetMenu(FPaaMenu);
  // Files can be dropped only while EnabloiOikeudet has switched DragAcceptFiles on, which needs
  // the saving right.
  OnDropFiles = [this](TObject*, const QStringList& Tiedostot) { TuoTiedostot(Tiedostot); };

  FLista->TulLista().HeaderFont.SetName(QStringLiteral("Arial"));
  FOtsikkoFontti->SetText(QStringLiteral("Arial"));
  FOtsikkoKoko->SetText(QStringLiteral("20"));
  FListaFontti->SetText(FLista->TulLista().Font.Name());
  FListaKoko->SetText(QStringLiteral("10"));
  // Must stay last: it writes to nearly all the controls made above, reads them back into FLista
  // and takes the checksum, so that a new window counts as unchanged.
  Oletusarvot();
}

TLuetteloTul::~TLuetteloTul() = default;

// The old nodes are cleared first, so setting another register window does not mix two field
// trees. Null is accepted and leaves FKanta null, after which Oikeus refuses everything. FLista is
// not told here; DoShow and TulostusNimiListasta hand the register on to it.
void TLuetteloTul::SetRekRuutu(TCustomRekRuutu* Value) {
  FRekRuutu = Value;
  FKanta = Value ? Value->RekKanta() : nullptr;
  Screen->PushCursor(crHourGlass);
  FKentat->Items()->Clear();
  TaytaKenttaPuu(FKanta, FKentat, nullptr, 2);
  Screen->PopCursor();
}

// Answers no when there is no session, no rights object or no register, so the guarded commands
// stay disabled until all three exist. In this window right 11 governs saving and copying to and
// from files, 12 deleting and 13 the report's properties.
bool TLuetteloTul::Oikeus(int Id) const {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  return o && FKanta && o->KannanOikeusSallittu(FKanta, Id);
}

// Runs at every showing. The caption is first set back to the plain title, and NaytaTulosteenNimi
// adds the report name after that; the other way round the name would be lost. Each LocText call
// carries a text number and the Finnish wording.
void TLuetteloTul::DoShow() {
  SetCaption(LocText(5786, QStringLiteral("Luettelotulostus")));
  FOtsikkoBox->SetCaption(LocText(5804, QStringLiteral("Luettelon otsikko")));
  const QString lihav = LocText(5803, QStringLiteral("Lihavoitu"));
  const QString kursiv = LocText(5802, QStringLiteral("Kursivoitu"));
  const QString allev = LocText(5801, QStringLiteral("Alleviivattu"));
  FLihavCheck->SetCaption(lihav);
  FKursivCheck->SetCaption(kursiv);
  FAllevCheck->SetCaption(allev);
  FTulLihavCheck->SetCaption(lihav);
  FTulKursivCheck->SetCaption(kursiv);
  FTulAllevCheck->SetCaption(allev);
  FMultiHeaderCheck->SetCaption(LocText(5788, QStringLiteral("Tulosta otsikko joka sivulle")));
  AutoPvmChk->SetCaption(LocText(5780, QStringLiteral("Nykyinen päivämäärä ja kellonaika")));
  SivuNrotChk->SetCaption(LocText(5779, QStringLiteral("Tulosta sivunumerot")));
  FTulTiedotBox->SetCaption(LocText(5805, QStringLiteral("Tulostettavat tiedot")));
  FLuetteloLbl->SetCaption(LocText(5789, QStringLiteral("Luetteloon valitut sarakkeet")));
  FTilastoLbl->SetCaption(LocText(5800, QStringLiteral("Laskettavat tilastolukumäärät")));
  for (TButton* b : {FTulHakijaButton, FTilLisaaButton}) b->SetCaption(LocText(25, QStringLiteral("Lisää")));
  for (TButton* b : {FTulMuutaButton, FTilMuutaButton}) b->SetCaption(LocText(53, QStringLiteral("Muuta")));
  for (TButton* b : {FTulPoistaButton, FTilPoistaButton}) b->SetCaption(LocText(3, QStringLiteral("Poista")));
  FAsetuksetBox->SetCaption(LocText(5799, QStringLiteral("Tulostusasetukset")));
  FMarginaaliLabel->SetCaption(LocText(5797, QStringLiteral("Marginaali")));
  FMarginaaliLabel2->SetCaption(LocText(5796, QStringLiteral("cm.")));
  FRivivaliLabel->SetCaption(LocText(5795, QStringLiteral("Riviväli")));
  FRivivaliLabel2->SetCaption(LocText(5794, QStringLiteral("pistettä.")));
  FNumerointiCheck->SetCaption(LocText(5793, QStringLiteral("Numerointi")));
  FNumerointiLabel1->SetCaption(LocText(5792, QStringLiteral("välein")));
  FNumerointiLabel2->SetCaption(LocText(5791, QStringLiteral("alkaen.")));
  ChkVarjostus->SetCaption(LocText(264, QStringLiteral("Joka toisen rivin varjostus")));
  FTulOtsikotCheck->SetCaption(LocText(5782, QStringLiteral("Tulosta sarakeotsikot")));
  FTulMuotBox->SetCaption(LocText(5790, QStringLiteral("Luettelon muotoilu")));
  ChkPienennaFont->SetCaption(LocText(5781, QStringLiteral("Pienennä tarvittaessa")));
  FTulostaButton->SetCaption(LocText(20, QStringLiteral("Tulosta")));
  const QString fontti = LocText(5806, QStringLiteral("Fontti"));
  const QString koko = LocText(61, QStringLiteral("Koko"));
  FOtsikkoFonttiLbl->SetCaption(fontti);
  FOtsikkoKokoLbl->SetCaption(koko);
  FListaFonttiLbl->SetCaption(fontti);
  FListaKokoLbl->SetCaption(koko);
  FLuettuloMenu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  FTyhjenna->SetCaption(LocText(145, QStringLiteral("Tyhjennä")));
  FAvaa->SetCaption(LocText(246, QStringLiteral("Avaa")));
  FTallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  FTallennaAs->SetCaption(LocText(245, QStringLiteral("Tallenna nimellä")));
  MnuTiedostosta->SetCaption(LocText(262, QStringLiteral("Kopioi tiedostosta...")));
  MnuTiedostoon->SetCaption(LocText(261, QStringLiteral("Kopioi tiedostoon...")));
  FPoista->SetCaption(LocText(3, QStringLiteral("Poista")));
  FPaluu->SetCaption(LocText(34, QStringLiteral("Paluu")));
  EditMnu->SetCaption(LocText(4985, QStringLiteral("Muokkaa")));
  MuutaNimiMnu->SetCaption(LocText(4961, QStringLiteral("Nimeä tuloste uudelleen")));
  FAsetukset1->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  FPrtAsetukset->SetCaption(LocText(5787, QStringLiteral("Kirjoitin")));
  TulPropMenu->SetCaption(LocText(5785, QStringLiteral("Tulosteen ominaisuudet..")));
  // FLista works with this window's own list boxes and register. They are handed over before the
  // calls below that ask FLista for the report's name and whether it may be saved.
  FLista->SetListat(FTulKentat, FTilListBox);
  FLista->SetKanta(FKanta);
  FLista->SetRekRuutu(FRekRuutu);
  NaytaTulosteenNimi();
  EnabloiOikeudet(this);
  PaivitaNapit();
  if (!GlobalPrinter) CreateGlobalPrinter();
  // The printer object is shared, so its orientation is remembered at showing and DoClose puts it
  // back. Without a printer object portrait is remembered.
  FMuistettu = GlobalPrinter ? GlobalPrinter->GetOrientation() : vpoPortrait;
  TForm::DoShow();
}

// Hiding instead of freeing keeps the window, with its report and unsaved edits, for the next
// AvaaLuetteloTulostus. The shared printer gets back the orientation that was remembered, since
// PrtAsetuksetClick may have turned it.
void TLuetteloTul::DoClose(TCloseAction& Action) {
  if (GlobalPrinter) GlobalPrinter->SetOrientation(FMuistettu);
  Action = caHide;
  TForm::DoClose(Action);
}

// Plain saving needs the right, a report name and FLista's consent; saving under a new name needs
// only the right. A new unnamed report thus has FTallenna disabled and FTallennaAs enabled, and
// CheckMuutosTallennus relies on that difference. Call this again whenever the report or its name
// changes.
void TLuetteloTul::EnabloiOikeudet(TObject*) {
  if (Application && Application->Terminated()) return;
  const bool tallennus = Oikeus(11);
  FTallenna->SetEnabled(tallennus && !FLista->LuetFile().FileName.isEmpty() && FLista->SaveSallittu(FLista->Tuloste()));
  FTallennaAs->SetEnabled(tallennus);
  MnuTiedostosta->SetEnabled(tallennus);
  MnuTiedostoon->SetEnabled(tallennus);
  FPoista->SetEnabled(Oikeus(12));
  MuutaNimiMnu->SetEnabled(tallennus && !FLista->LuetFile().FileName.isEmpty());
  TulPropMenu->SetEnabled(Oikeus(13));
  DragAcceptFiles(tallennus);
}

// Sets the controls of an empty report: Arial 20 bold for the title, Arial 10 for the list, margin
// 1, line spacing 15. The columns and counts are not touched here, so callers that want an empty
// report call ClearTulLista first.
void TLuetteloTul::Oletusarvot() {
  FHeaderTextMemo->Lines()->Clear();
  FOtsikkoFontti->SetText(QStringLiteral("Arial"));
  FOtsikkoKoko->SetText(QStringLiteral("20"));
  FLihavCheck->SetChecked(true);
  FKursivCheck->SetChecked(false);
  FAllevCheck->SetChecked(false);
  FListaFontti->SetText(QStringLiteral("Arial"));
  FListaKoko->SetText(QStringLiteral("10"));
  FTulLihavCheck->SetChecked(false);
  FTulKursivCheck->SetChecked(false);
  FTulAllevCheck->SetChecked(false);
  FMarginaaliEdit->SetText(QStringLiteral("1"));
  FRiviValiEdit->SetText(QStringLiteral("15"));
  FNumerointiCheck->SetChecked(false);
  FNumerointiEdit1->SetText(QStringLiteral("1"));
  FNumerointiEdit2->SetText(QStringLiteral("1"));
  FNumerointiEdit1->SetEnabled(false);
  FNumerointiEdit2->SetEnabled(false);
  FTulOtsikotCheck->SetChecked(true);
  FMultiHeaderCheck->SetChecked(false);
  ChkVarjostus->SetChecked(true);
  ChkPienennaFont->SetChecked(true);
  AutoPvmChk->SetChecked(false);
  SivuNrotChk->SetChecked(false);
  // The order matters. This puts the font choices on the title memo, and LueKontrollit then takes
  // the title font's name and style from the memo; the other way round it would read the previous
  // font.
  AsetaOtsikkoFontti();
  LueKontrollit();
  // The checksum comes after the controls have been read, so that the defaults themselves do not
  // count as a change.
  FLista->TulosteCRC = FLista->CountCrc();
}

// Copies the controls into FLista's report. The columns and counts are left out because their own
// methods keep them current. Call it before comparing checksums, saving or printing, as some
// controls, such as the title memo, have no handler that passes their value on.
void TLuetteloTul::LueKontrollit() {
  TTulostusLista& l = FLista->TulLista();
  QStringList otsikko;
  for (int i = 0; i < FHeaderTextMemo->Lines()->Count(); ++i) {
    QString r = FHeaderTextMemo->Lines()->Get(i);
    // Apostrophes in the title become double quotes in the report, so 'A' is kept as "A". The memo
    // itself still shows what was typed until NaytaTuloste fills it again.
    otsikko << r.replace(QLatin1Char('\''), QLatin1Char('"'));
  }
  l.Header = otsikko;
  // The title's font name and style come from the memo, where AsetaOtsikkoFontti has already put
  // the choices, and not from the combo box and check boxes.
  const TFont* mf = FHeaderTextMemo->Font();
  l.HeaderFont.SetName(mf->Name());
  // Left uncorrected (the edit still focused), a size that is no number
  // stops the action rather than printing or saving a guess.
  l.HeaderFont.SetSize(StrToInt(FOtsikkoKoko->Text()));
  TVirtualFontStyles hs;
  if (mf->Style().Contains(fsBold)) hs.Include(vfsBold);
  if (mf->Style().Contains(fsItalic)) hs.Include(vfsItalic);
  if (mf->Style().Contains(fsUnderline)) hs.Include(vfsUnderline);
  l.HeaderFont.SetStyle(hs);
  l.Font.SetName(FListaFontti->Text());
  l.Font.SetSize(LtLuku(FListaKoko->Text(), 10));
  TVirtualFontStyles ls;
  if (FTulLihavCheck->Checked()) ls.Include(vfsBold);
  if (FTulKursivCheck->Checked()) ls.Include(vfsItalic);
  if (FTulAllevCheck->Checked()) ls.Include(vfsUnderline);
  l.Font.SetStyle(ls);
  l.MultiHeader = FMultiHeaderCheck->Checked();
  l.Otsikot = FTulOtsikotCheck->Checked();
  l.Varjostus = ChkVarjostus->Checked();
  l.Pienenna = ChkPienennaFont->Checked();
  l.Numerointi = FNumerointiCheck->Checked();
  l.AutoDate = AutoPvmChk->Checked();
  l.Sivunumerointi = SivuNrotChk->Checked();
  // Text that is no number gives what Oletusarvot shows, here 15, 1, 1 and 1, so an empty field
  // does not stop the action the way a faulty title size does.
  l.Rivivali = LtLuku(FRiviValiEdit->Text(), 15);
  l.Marginaali = LtLuku(FMarginaaliEdit->Text(), 1);
  l.Numerointi1 = LtLuku(FNumerointiEdit1->Text(), 1);
  l.Numerointi2 = LtLuku(FNumerointiEdit2->Text(), 1);
}

// The counterpart of LueKontrollit: fills the controls from FLista's report after it has been
// opened. The two list boxes are rebuilt in the order of DataLista and TilastoLista, because the
// editing methods use a row's number as the index into the list.
void TLuetteloTul::NaytaTuloste() {
  const TTulostusLista& l = FLista->TulLista();
  FNumerointiCheck->SetChecked(l.Numerointi);
  FNumerointiEdit1->SetEnabled(l.Numerointi);
  FNumerointiEdit2->SetEnabled(l.Numerointi);
  FRiviValiEdit->SetText(QString::number(l.Rivivali));
  FMarginaaliEdit->SetText(QString::number(l.Marginaali));
  FNumerointiEdit1->SetText(QString::number(l.Numerointi1));
  FNumerointiEdit2->SetText(QString::number(l.Numerointi2));
  FHeaderTextMemo->Lines()->Clear();
  for (const QString& r : l.Header) FHeaderTextMemo->Lines()->Add(r);
  FOtsikkoFontti->SetText(l.HeaderFont.Name());
  FOtsikkoKoko->SetText(QString::number(l.HeaderFont.Size()));
  FLihavCheck->SetChecked(l.HeaderFont.Style().Contains(vfsBold));
  FKursivCheck->SetChecked(l.HeaderFont.Style().Contains(vfsItalic));
  FAllevCheck->SetChecked(l.HeaderFont.Style().Contains(vfsUnderline));
  FMultiHeaderCheck->SetChecked(l.MultiHeader);
  // Must follow the font name, size and style boxes, as it reads them and writes the result back
  // to the report. A stored title size of 6 is therefore shown, and from then on kept, as 8.
  AsetaOtsikkoFontti();
  AutoPvmChk->SetChecked(l.AutoDate);
  SivuNrotChk->SetChecked(l.Sivunumerointi);
  FTulKentat->Clear();
  for (const auto& d : l.DataLista) FTulKentat->Items()->Add(d->Header);
  FListaFontti->SetText(l.Font.Name());
  FListaKoko->SetText(QString::number(l.Font.Size()));
  FTulLihavCheck->SetChecked(l.Font.Style().Contains(vfsBold));
  FTulKursivCheck->SetChecked(l.Font.Style().Contains(vfsItalic));
  FTulAllevCheck->SetChecked(l.Font.Style().Contains(vfsUnderline));
  FTulOtsikotCheck->SetChecked(l.Otsikot);
  ChkVarjostus->SetChecked(l.Varjostus);
  ChkPienennaFont->SetChecked(l.Pienenna);
  FTilListBox->Clear();
  for (const auto& d : l.TilastoLista) FTilListBox->Items()->Add(d->Header);
  // Taken after the title size may have been limited above, so that merely opening a report does
  // not lead to a question about saving it.
  FLista->TulosteCRC = FLista->CountCrc();
  PaivitaNapit();
}

// Replaces the bracketed name at the end of the caption, and may be called any number of times
// without piling names up. "Luettelotulostus [A]" has its bracket at 17 and the space before it at
// 16, so the first 16 characters stay and the current name is added. An asterisk left by
// MuutaNimiClick goes with the old name. A report without a name gets no brackets.
void TLuetteloTul::NaytaTulosteenNimi() {
  QString c = Caption();
  const qsizetype hakasulku = c.indexOf(QLatin1Char('['));
  if (hakasulku > 1) {
    const qsizetype tyhja = c.lastIndexOf(QLatin1Char(' '), hakasulku);
    c = c.left(tyhja >= 0 ? tyhja : hakasulku);
  }
  const TLuetTulFile& f = FLista->LuetFile();
  if (!f.FileName.isEmpty()) {
    QString nimi = f.FileName;
    if (f.ReadOnly()) nimi += QStringLiteral(" - ") + LocText(5784, QStringLiteral("Vain lukuoikeus"));
    c += QStringLiteral(" [") + nimi + QLatin1Char(']');
  }
  SetCaption(c);
}

// Keeps two fonts in step: the memo's, which previews the title, and the report's HeaderFont,
// which is printed. The size is limited to 8 to 100 and written back to the field: "6" becomes 8,
// "200" becomes 100, and "abc" returns to the memo's current size. An empty font name leaves the
// name as it is.
void TLuetteloTul::AsetaOtsikkoFontti() {
  TFont* mf = FHeaderTextMemo->Font();
  if (!FOtsikkoFontti->Text().isEmpty()) mf->SetName(FOtsikkoFontti->Text());
  const int koko = std::clamp(LtLuku(FOtsikkoKoko->Text(), mf->Size()), 8, 100);
  FOtsikkoKoko->SetText(QString::number(koko));
  mf->SetSize(koko);
  mf->SetStyle(LtTyyli(FLihavCheck->Checked(), FKursivCheck->Checked(), FAllevCheck->Checked()));
  TVirtualFont& h = FLista->TulLista().HeaderFont;
  h.SetName(mf->Name());
  h.SetSize(koko);
  TVirtualFontStyles s;
  if (FLihavCheck->Checked()) s.Include(vfsBold);
  if (FKursivCheck->Checked()) s.Include(vfsItalic);
  if (FAllevCheck->Checked()) s.Include(vfsUnderline);
  h.SetStyle(s);
}

// The same limits for the list font, which has no preview. Its bold, italic and underline boxes
// have no handler and reach the report only through LueKontrollit.
void TLuetteloTul::AsetaListaFontti() {
  TVirtualFont& f = FLista->TulLista().Font;
  f.SetName(FListaFontti->Text());
  const int koko = std::clamp(LtLuku(FListaKoko->Text(), f.Size()), 8, 100);
  f.SetSize(koko);
  FListaKoko->SetText(QString::number(koko));
}

// Whole numbers only, without sign: "-3" becomes 3, while "2,5" cannot be read and becomes 1. The
// field is rewritten so that it shows the value in use.
void TLuetteloTul::MarginaaliExit() {
  const int n = std::abs(LtLuku(FMarginaaliEdit->Text(), 1));
  FLista->TulLista().Marginaali = n;
  FMarginaaliEdit->SetText(QString::number(n));
}

void TLuetteloTul::RiviValiExit() {
  const int n = std::abs(LtLuku(FRiviValiEdit->Text(), 1));
  FLista->TulLista().Rivivali = n;
  FRiviValiEdit->SetText(QString::number(n));
}

// Asks about unsaved changes before the report is replaced. False means the user chose Cancel, and
// the caller must then leave the report alone. Without the saving right there is nothing to offer,
// so it returns true without asking.
bool TLuetteloTul::CheckMuutosTallennus() {
  if (!Oikeus(11)) return true;
  // The comparison below sees only what is in FLista, so the controls have to be read first;
  // otherwise a title just typed would not be noticed.
  LueKontrollit();
  if (FLista->CountCrc() == FLista->TulosteCRC) return true;
  const int v = ShowMessageBox(LocText(5778, QStringLiteral("Tallennetaanko luettelotulosteeseen tehdyt muutokset?")),
                               LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL);
  if (v == IDCANCEL) return false;
  if (v == IDYES) {
    // The menu item's state decides which way to save, so it is brought up to date first. A report
    // without a name has FTallenna disabled and goes through TallennaAsClick, which asks for one.
    EnabloiOikeudet(this);
    if (FTallenna->Enabled())
      TallennaClick();
    else
      TallennaAsClick();
  }
  return true;
}

// The lists are emptied before Oletusarvot, which takes the checksum; done after it, the emptying
// could look like a change by the user. The file data is cleared before the caption is drawn, so
// the old name disappears from it.
void TLuetteloTul::TyhjennaClick() {
  if (!CheckMuutosTallennus()) return;
  FLista->ClearTulLista();
  FLista->LuetFile().Clear(true);
  Oletusarvot();
  NaytaTulosteenNimi();
  EnabloiOikeudet(this);
  PaivitaNapit();
}

// When nothing is opened the controls keep the present report; only the rights are worked out
// again.
void TLuetteloTul::AvaaClick() {
  if (!CheckMuutosTallennus()) return;
  if (FLista->Avaa()) {
    NaytaTuloste();
    NaytaTulosteenNimi();
  }
  EnabloiOikeudet(this);
}

void TLuetteloTul::TallennaClick() {
  // A menu command can arrive while an edit field still has the focus and its OnExit has not run,
  // so the controls are read here as well.
  LueKontrollit();
  FLista->TulosteCRC = FLista->CountCrc();
  FLista->Tallenna();
  NaytaTulosteenNimi();
}

void TLuetteloTul::TallennaAsClick() {
  LueKontrollit();
  // A cancelled or failed saving returns before the checksum is renewed, so the changes still
  // count as unsaved.
  if (!FLista->TallennaAs()) return;
  FTallenna->SetEnabled(true);
  FLista->TulosteCRC = FLista->CountCrc();
  NaytaTulosteenNimi();
  // Settles the state of FTallenna by the full rule, now that the report has its new name.
  EnabloiOikeudet(this);
}

void TLuetteloTul::PoistaClick() {
  FLista->Poista();
  NaytaTulosteenNimi();
  EnabloiOikeudet(this);
}

// Takes the dropped files ending in .ltul, in either letter case, and ignores the others. The
// question about unsaved changes comes once for the whole drop, and not at all when no file
// qualifies. The window is redrawn after each file that opens, so the last of them stays on
// display.
void TLuetteloTul::TuoTiedostot(const QStringList& Tiedostot) {
  QStringList ltul;
  for (const QString& t : Tiedostot)
    if (t.endsWith(QStringLiteral(".ltul"), Qt::CaseInsensitive)) ltul << t;
  if (ltul.isEmpty() || !CheckMuutosTallennus()) return;
  for (const QString& t : ltul) {
    if (FLista->AvaaTiedostosta(t)) {
      NaytaTulosteenNimi();
      NaytaTuloste();
    }
    EnabloiOikeudet(this);
  }
}

void TLuetteloTul::TiedostostaClick() {
  // Asked before the file dialog, so that Cancel ends the command before any file has been chosen.
  if (!CheckMuutosTallennus()) return;
  TOpenDialog d(this);
  d.SetTitle(LocText(4980, QStringLiteral("Kopioi tuloste tiedostosta")));
  d.SetOptions(TOpenOptions{ofHideReadOnly, ofNoChangeDir, ofAllowMultiSelect, ofPathMustExist, ofFileMustExist});
  d.SetFilter(LocText(8932, kLtulSuodatin));
  d.SetFilterIndex(1);
  d.SetDefaultExt(QStringLiteral("ltul"));
  if (!d.Execute()) return;
  // Falls back to the single file name when the dialog gives no list of files, so the loop below
  // serves both cases.
  const QStringList tiedostot = d.Files().isEmpty() ? QStringList{d.FileName()} : d.Files();
  for (const QString& t : tiedostot) {
    if (FLista->AvaaTiedostosta(t)) {
      NaytaTulosteenNimi();
      NaytaTuloste();
    }
    EnabloiOikeudet(this);
  }
}

// Copies reports chosen from the register's report store into .ltul files. The choice goes on as
// report numbers, so the window's own report and its unsaved edits are not what is offered here.
void TLuetteloTul::TiedostoonClick() {
  TPickOne p(Application);
  p.SetMaxWidth(Width() / 3 * 2);
  p.SetCaption(LocText(4978, QStringLiteral("Valitse kopioitava tuloste")));
  p.SetKanta(TulosteVarastonNimi(FKanta));
  p.SetCaller(PCLuettelo);
  p.SetHakuAakkostus(QStringLiteral("K2"));
  p.SetHakuRivi(QString());
  p.SetSaveMode(true);
  p.SetPoisto(true);
  p.SetParentForm(this);
  CenterForm(&p, this);
  p.ShowModal();
  // An empty name or a negative number means that nothing was chosen.
  if (p.FileResult().isEmpty() || p.Result() < 0) return;
  // The chosen reports: several by the bytes of the choice, else the one.
  TIntegerArray numerot;
  const QByteArray bin = p.ResultBin();
  // The choice is a row of 32-bit little-endian numbers: the eight bytes 05 00 00 00 09 00 00 00
  // give reports 5 and 9. Fewer than four bytes at the end are ignored.
  for (qsizetype i = 0; i + 4 <= bin.size(); i += 4) numerot.push_back(qFromLittleEndian<int32_t>(bin.constData() + i));
  if (numerot.empty()) numerot.push_back(p.Result());
  TSaveDialog d(this);
  d.SetTitle(LocText(4977, QStringLiteral("Kopioi tuloste tiedostoon")));
  d.SetOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofPathMustExist});
  // A report name may hold characters that a file name cannot, so it is cleaned before it is
  // suggested.
  d.SetFileName(RemoveInvalidFileNameChars(p.FileResult()) + QStringLiteral(".ltul"));
  d.SetFilter(LocText(8932, kLtulSuodatin));
  d.SetFilterIndex(1);
  d.SetDefaultExt(QStringLiteral("ltul"));
  if (!d.Execute()) return;
  if (numerot.size() == 1) {
    const QFileInfo fi(d.FileName());
    // The user may have changed the suggested name, so it is cleaned again. Only the last part
    // goes through the cleaning, as the folder's separators must survive it.
    FLista->KirjoitaTiedostoon(numerot[0], fi.absolutePath() + QLatin1Char('/') + RemoveInvalidFileNameChars(fi.fileName()));
    return;
  }
  // With several reports the dialog serves only to choose the folder; the typed file name is
  // dropped and each file is named after its report.
  const QString kansio = QFileInfo(d.FileName()).absolutePath() + QLatin1Char('/');
  // A separate file record is used to look up the names, so the data of the report open in the
  // window is not disturbed.
  TLuetTulFile f;
  f.Kanta = FKanta;
  for (int32_t n : numerot) {
    f.TulosteNumero = n;
    // A report whose data cannot be fetched is skipped and the rest are still copied.
    if (!f.RestoreFile(false)) continue;
    FLista->KirjoitaTiedostoon(n, kansio + RemoveInvalidFileNameChars(f.FileName) + QStringLiteral(".ltul"));
  }
}

// Changes the name in memory only; storing it takes a save. Spaces at the end are cut off, and an
// empty or unchanged name ends the command without effect.
void TLuetteloTul::MuutaNimiClick() {
  QString nimi = FLista->LuetFile().FileName;
  if (!InputQuery(LocText(4961, QStringLiteral("Nimeä tuloste uudelleen")),
                  LocText(4961, QStringLiteral("Nimeä tuloste uudelleen")), nimi))
    return;
  while (!nimi.isEmpty() && nimi.back().isSpace()) nimi.chop(1);
  if (nimi.isEmpty() || nimi == FLista->LuetFile().FileName) return;
  FLista->LuetFile().FileName = nimi;
  NaytaTulosteenNimi();
  // The asterisk marks a name not yet saved. It must be added after NaytaTulosteenNimi, which cuts
  // everything from the bracket on and so also removes the mark the next time it runs.
  SetCaption(Caption() + QLatin1Char('*'));
}

// Fills the properties dialog from the open report's file data and copies the answers back only
// after OK. They stay in memory; nothing is saved here. InitForm runs before the values are set,
// so that the report's own values are the last ones written.
void TLuetteloTul::TulPropClick() {
  TTulostePropForm f(this);
  f.SetStyle(TListaProp);
  f.InitForm(EtsiTulosteVarasto(FKanta));
  TLuetTulFile& l = FLista->LuetFile();
  f.TulKaikkiKoulut->SetChecked(l.OikeusKaikkiKoulut);
  f.SetOmistajaRyhma(l.OikeusVainRyhma);
  f.SetOmistajaKoulu(l.Omistaja);
  f.SetTulosteTyypit(l.TulosteTyypit);
  f.EnabloiOikeudet(FKanta ? FKanta->Nimi() : QString());
  CenterForm(&f, this);
  f.ShowModal();
  if (!f.OkClicked()) return;
  l.OikeusKaikkiKoulut = f.TulKaikkiKoulut->Checked();
  l.OikeusVainRyhma = f.OmistajaRyhma();
  l.Omistaja = f.OmistajaKoulu();
  l.TulosteTyypit = f.TulosteTyypit();
}

void TLuetteloTul::PrtAsetuksetClick() {
  if (!GlobalPrinter) CreateGlobalPrinter();
  // Without a printer there are no settings to choose.
  if (!GlobalPrinter || !GlobalPrinter->PrinterExists) return;
  // The dialog starts from the report's orientation, and what the user leaves there is read back
  // as the report's own below. The printer stays turned that way until DoClose restores it.
  GlobalPrinter->SetOrientation(FLista->TulOrientation);
  const int ennen = Printer()->PrinterIndex();
  TPrinterSetupDialog d(this);
  d.Execute();
  // Another printer measures otherwise: its measures are taken afresh.
  if (Printer()->PrinterIndex() != ennen) GlobalPrinter->Clear();
  FLista->TulOrientation = GlobalPrinter->GetOrientation();
}

void TLuetteloTul::TulostaClick() {
  if (!GlobalPrinter) CreateGlobalPrinter();
  if (GlobalPrinter) {
    GlobalPrinter->SaveOrientation();
    GlobalPrinter->SetOrientation(FLista->TulOrientation);
  }
  // Restores the printer when the method ends, whichever way it ends. It stands before
  // LueKontrollit because a title size that is no number stops the printing there, and the
  // orientation must still come back. The report's orientation is read before the restore, which
  // would otherwise overwrite a turn made in the print dialog.
  struct TPalautus {
    TListaTulostaja* L;
    ~TPalautus() {
      if (!GlobalPrinter) return;
      // A turn in the print dialog is the report's own.
      if (GlobalPrinter->GetOrientation() != L->TulOrientation) L->TulOrientation = GlobalPrinter->GetOrientation();
      GlobalPrinter->RestoreOrientation();
    }
  } palautus{FLista.get()};
  LueKontrollit();
  FLista->Tulosta(false);
}

// Prints a one-column list without showing this window: Nimi is the column's header and Aakk its
// code. As DoShow does not run on this path, the list boxes, register and printer are set up here
// in the same way. Cancel in the question about unsaved changes ends it before anything is
// cleared.
void TLuetteloTul::TulostusNimiListasta(const QString& Aakk, const QString& Nimi) {
  if (!CheckMuutosTallennus()) return;
  FLista->ClearTulLista();
  FLista->LuetFile().Clear(true);
  Oletusarvot();
  NaytaTulosteenNimi();
  FLista->SetListat(FTulKentat, FTilListBox);
  FLista->SetKanta(FKanta);
  FLista->SetRekRuutu(FRekRuutu);
  if (!GlobalPrinter) CreateGlobalPrinter();
  FMuistettu = GlobalPrinter ? GlobalPrinter->GetOrientation() : vpoPortrait;
  TTulostusLista::AddData(&FLista->TulLista().DataLista, Nimi, Aakk);
  FTulKentat->Items()->Add(Nimi);
  TulostaClick();
  // Brings the default settings back and takes the checksum with the temporary column in the list,
  // so the next opening does not offer to save this list.
  Oletusarvot();
  Close();
}

// ---- columns and counts

void TLuetteloTul::KenttaValittu(TQuorNode* Node) {
  // Only a field at the end of a branch becomes a column; a node with children or with number 0 is
  // a heading and a click on it adds nothing.
  if (!Node || Node->FirstChild() || Node->Data() == 0) return;
  QString otsikko = Node->Caption();
  QString koodi = QStringLiteral("K") + QString::number(Node->Data());
  // Walks up to the first parent numbered 0, putting each step in front. Field 12 "Nimi" under
  // field 7 "Osoite" gives the header "Osoite->Nimi" and the code "K7^K12".
  for (TQuorNode* isa = Node->Parent(); isa && isa->Data() != 0; isa = isa->Parent()) {
    otsikko = isa->Caption() + QStringLiteral("->") + otsikko;
    koodi = QStringLiteral("K") + QString::number(isa->Data()) + QLatin1Char('^') + koodi;
  }
  // The column and its row are added together at the end, which keeps a row's number equal to the
  // column's index. The editing methods depend on this.
  TTulostusLista::AddData(&FLista->TulLista().DataLista, otsikko, koodi);
  FTulKentat->Items()->Add(otsikko);
}

// Rivi goes in as the line to start from and comes back edited, with its readable form in Teksti.
// On Cancel both stay as they were. Aakkostus selects the dialog type used for columns; counts use
// the search type.
bool TLuetteloTul::Hakuruutu(const QString& Otsikko, bool Aakkostus, QString& Rivi, QString& Teksti) {
  THakuRuutu r(this);
  r.SetCaption(Otsikko);
  r.SetMenuVisible(false);
  r.SetKanta(FKanta);
  r.SetRuutuTyyppi(Aakkostus ? rtAakk : rtHaku);
  r.SetHakuRivi(Rivi);
  CenterForm(&r, this);
  r.ShowModal();
  if (!r.ClickedOk()) return false;
  Rivi = r.HakuRivi();
  Teksti = r.HakuRiviAsText();
  return true;
}

// False leaves Nimi untouched. An empty answer that was accepted returns true, and the callers
// then use the search dialog's text as the name.
bool TLuetteloTul::KysyNimi(QString& Nimi) {
  TKysyNimi k(this);
  k.SetQuestion(LocText(144, QStringLiteral("Anna nimi")));
  k.SetLineText(Nimi);
  CenterForm(&k, this);
  k.ShowModal();
  if (!k.Result()) return false;
  Nimi = k.LineText();
  return true;
}

// The new column takes the readable text of its line as header; MuutaSarake can give it another
// name later.
void TLuetteloTul::LisaaSarake() {
  QString rivi, teksti;
  if (!Hakuruutu(LocText(5783, QStringLiteral("Tiedon lisääminen tulosteeseen")), true, rivi, teksti)) return;
  TTulostusLista::AddData(&FLista->TulLista().DataLista, teksti, rivi);
  FTulKentat->Items()->Add(teksti);
}

// Works on exactly one selected column and gives up as soon as it finds a second. Both dialogs
// come before the first write, so cancelling the second also drops the name given in the first.
void TLuetteloTul::MuutaSarake() {
  int i = -1;
  for (int k = 0; k < FTulKentat->Count(); ++k)
    if (FTulKentat->Selected(k)) {
      if (i >= 0) return;
      i = k;
    }
  auto& lista = FLista->TulLista().DataLista;
  if (i < 0 || i >= static_cast<int>(lista.size())) return;
  QString nimi = lista[static_cast<size_t>(i)]->Header;
  if (!KysyNimi(nimi)) return;
  QString rivi = lista[static_cast<size_t>(i)]->Code, teksti;
  if (!Hakuruutu(LocText(5783, QStringLiteral("Tiedon lisääminen tulosteeseen")), true, rivi, teksti)) return;
  if (nimi.isEmpty()) nimi = teksti;
  lista[static_cast<size_t>(i)]->Header = nimi;
  lista[static_cast<size_t>(i)]->Code = rivi;
  FTulKentat->Items()->Put(i, nimi);
  // Selects the row again after its text has been replaced, so the user can go on with the same
  // column.
  FTulKentat->SetSelected(i, true);
}

// Goes from the last row to the first, because each removal shifts the rows after it. With rows 1
// and 3 selected, 3 goes first and 1 still means the same column. Columns are removed by index, as
// two may carry the same header.
void TLuetteloTul::PoistaSarakkeet() {
  auto& lista = FLista->TulLista().DataLista;
  for (int i = FTulKentat->Count() - 1; i >= 0; --i)
    if (FTulKentat->Selected(i)) {
      TTulostusLista::RemoveData(&lista, QString(), i);
      FTulKentat->Items()->Delete(i);
    }
  FTulKentat->ClearSelection();
  // Nothing is selected any more, so the buttons that need a selected column are switched off.
  for (TButton* b : {FTulMuutaButton, FTulPoistaButton, FTulMoveUpButton, FTulMoveDownButton}) b->SetEnabled(false);
}

void TLuetteloTul::SiirraSarakkeet(bool Ylos) {
  auto& lista = FLista->TulLista().DataLista;
  // The smaller of the two counts, so that no index runs past the rows or the columns.
  const int n = std::min(FTulKentat->Count(), static_cast<int>(lista.size()));
  // Swaps the columns and their texts and moves the selection from a to b, so the rows the user
  // chose stay selected and can be moved again.
  auto vaihda = [&](int a, int b) {
    std::swap(lista[static_cast<size_t>(a)], lista[static_cast<size_t>(b)]);
    const QString ta = FTulKentat->Items()->Get(a);
    FTulKentat->Items()->Put(a, FTulKentat->Items()->Get(b));
    FTulKentat->Items()->Put(b, ta);
    FTulKentat->SetSelected(a, false);
    FTulKentat->SetSelected(b, true);
  };
  // Moving up goes from the top. With rows 1 and 2 of A B C D selected, the first swap gives B A C
  // D and the second B C A D, so the selected rows keep their order.
  if (Ylos) {
    for (int i = 0; i < n; ++i)
      if (FTulKentat->Selected(i)) {
        // A selected first row has nowhere to go, and then no row moves. Without this stop the
        // rows behind it would close up against it and the spacing of the selection would change.
        if (i == 0) break;
        vaihda(i, i - 1);
      }
  } else {
    // Moving down goes from the end, so a row moved to i + 1 lands where the loop has already been
    // and is not moved twice.
    for (int i = n - 1; i >= 0; --i)
      if (FTulKentat->Selected(i)) {
        if (i == n - 1) break;
        vaihda(i, i + 1);
      }
  }
}

// Asks for the name first and the condition second; Cancel in either adds nothing. An empty name
// is replaced by the condition's readable text.
void TLuetteloTul::LisaaTilasto() {
  QString nimi;
  if (!KysyNimi(nimi)) return;
  QString rivi, teksti;
  if (!Hakuruutu(LocText(5798, QStringLiteral("Määritä tilaston hakuehto")), false, rivi, teksti)) return;
  if (nimi.isEmpty()) nimi = teksti;
  TTulostusLista::AddData(&FLista->TulLista().TilastoLista, nimi, rivi);
  FTilListBox->Items()->Add(nimi);
}

// Both answers are collected before the count is changed, so Cancel in either dialog leaves it
// whole. An ItemIndex of -1, no selection, ends the method before any question.
void TLuetteloTul::MuutaTilasto() {
  const int i = FTilListBox->ItemIndex();
  auto& lista = FLista->TulLista().TilastoLista;
  if (i < 0 || i >= static_cast<int>(lista.size())) return;
  QString nimi = lista[static_cast<size_t>(i)]->Header;
  if (!KysyNimi(nimi)) return;
  QString rivi = lista[static_cast<size_t>(i)]->Code, teksti;
  if (!Hakuruutu(LocText(5798, QStringLiteral("Määritä tilaston hakuehto")), false, rivi, teksti)) return;
  if (nimi.isEmpty()) nimi = teksti;
  lista[static_cast<size_t>(i)]->Header = nimi;
  lista[static_cast<size_t>(i)]->Code = rivi;
  FTilListBox->Items()->Put(i, nimi);
  FTilListBox->SetItemIndex(i);
}

void TLuetteloTul::PoistaTilasto() {
  // The selected entry itself goes, also when its caption occurs twice.
  const int i = FTilListBox->ItemIndex();
  if (i < 0) return;
  // The empty name goes with an index, as in PoistaSarakkeet. The list entry and the row are
  // removed together, so the following rows still match their counts.
  TTulostusLista::RemoveData(&FLista->TulLista().TilastoLista, QString(), i);
  FTilListBox->Items()->Delete(i);
  PaivitaNapit();
}

// Swaps the selected count with its neighbour, and the selection follows it. In a list of three,
// moving row 2 down gives 3 and is refused. Having no selection needs its own test: -1 moved down
// would give the valid row 0.
void TLuetteloTul::SiirraTilasto(bool Ylos) {
  const int i = FTilListBox->ItemIndex();
  auto& lista = FLista->TulLista().TilastoLista;
  const int j = Ylos ? i - 1 : i + 1;
  if (i < 0 || j < 0 || j >= static_cast<int>(lista.size()) || j >= FTilListBox->Count()) return;
  std::swap(lista[static_cast<size_t>(i)], lista[static_cast<size_t>(j)]);
  const QString t = FTilListBox->Items()->Get(i);
  FTilListBox->Items()->Put(i, FTilListBox->Items()->Get(j));
  FTilListBox->Items()->Put(j, t);
  FTilListBox->SetItemIndex(j);
}

// Changing a column needs exactly one selected row, while removing and moving accept several. The
// count buttons need only a current row. The Lisää buttons are not touched, as adding needs no
// selection.
void TLuetteloTul::PaivitaNapit() {
  int valittu = 0;
  for (int i = 0; i < FTulKentat->Count(); ++i) valittu += FTulKentat->Selected(i) ? 1 : 0;
  FTulMuutaButton->SetEnabled(valittu == 1);
  for (TButton* b : {FTulPoistaButton, FTulMoveUpButton, FTulMoveDownButton}) b->SetEnabled(valittu > 0);
  const bool tilasto = FTilListBox->ItemIndex() >= 0;
  for (TButton* b : {FTilMuutaButton, FTilPoistaButton, FTilMoveUpButton, FTilMoveDownButton}) b->SetEnabled(tilasto);
}

// ---- opening from the register window

bool AvaaLuetteloTulostus(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) {
  // False tells the caller that the request is for another window class; nothing has been done to
  // it then.
  if (Pyynto.Luokka != QLatin1String("TLuetteloTul")) return false;
  TCustomRekRuutu* ruutu = Rekisteri.Form();
  if (!ruutu) return false;
  // The register window is asked for an instance kept from earlier. Only a newly made one is given
  // the register and added to the register window's forms, so the field tree is not filled again
  // at each opening.
  TLuetteloTul* ikkuna = ruutu->PidettyIkkuna<TLuetteloTul>();
  if (!ikkuna) {
    ikkuna = new TLuetteloTul(ruutu);
    ikkuna->SetRekRuutu(ruutu);
    ruutu->AddPopupForm(ikkuna);
  }
  // Tag 1 asks for direct printing: the request's search line becomes the column's code and its
  // caption the header. Other values open the window for editing and wait here until it closes.
  if (Pyynto.Tag == 1) {
    ikkuna->TulostusNimiListasta(Pyynto.HakuRivi, Pyynto.Caption);
  } else {
    CenterForm(ikkuna, ruutu);
    ikkuna->ShowModal();
  }
  // Means that the request was handled, not that something was printed; it is set also when the
  // user closes the window without printing.
  Pyynto.Ok = true;
  return true;
}

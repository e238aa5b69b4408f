/*
 * Lets the user edit two sets of rules held in one record: barriers to progress on the first tab
 * and grade calculation on the second. LueSaannot unpacks the record's fields into rule objects
 * and list rows, OnSelect copies the selected rule to the controls, and OnEdit writes the controls
 * back to that rule. KirjaaJaIlmoita then repacks both sets, hands them to FMuutokset with the old
 * values and tells the owning editor. Row i of a list box must stay rule i of its vector. The
 * controls other than the tab strip are created at the first tab change, so a null
 * FEtenEsteListBox means they are not there yet.
 */
#include "registry/gradescreens/eteneste.h"

#include <algorithm>

#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/PickCode.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"
#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"

namespace {

// A rule's field number is a base plus its Peruste. Grade basis 7, for example, keeps its rules in
// field 2007 and its flags in field 2107. The two Lkm values bound the loops over these fields, so
// they must exceed the largest Peruste in the matching table.
constexpr int EsteKentat = 1000;
constexpr int ArvKentat = 2000;
constexpr int KumoaKentat = 2100;
constexpr int TotEhtoKentta = 2200;
constexpr int EsteLkm = 8;
constexpr int ArvLkm = 9;

// One basis a rule can have. ValintaNro and Valinta give the text in the drop-down, TekstiNro and
// Teksti the format for the rule's row in the list box. Peruste is part of the field number, so
// changing it would move stored rules to another basis, while reordering the rows changes the
// display alone.
struct TEtenPeruste {
  int32_t Peruste;
  int ValintaNro;
  const char* Valinta;
  int TekstiNro;
  const char* Teksti;
};

// In the order the basis list shows them.
const TEtenPeruste kEstePerusteet[] = {
    {0, 6075, "n kpl hylättyjä", 6066, "%d kpl hylättyjä,"},
    {1, 6074, "n kpl peräkkäisiä hylättyjä", 6065, "%d kpl peräkkäisiä hylättyjä,"},
    {2, 6073, "n kpl ajallisesti peräkkäisiä hylättyjä", 6064, "%d kpl ajallisesti peräkkäisiä hylättyjä,"},
    {3, 6053, "viimeinen arvosteltu kurssi hylätty", 6050, "viimeinen arvosteltu kurssi hylätty,"},
    {4, 6052, "ajallisesti viimeinen arvosteltu kurssi hylätty", 6049,
     "ajallisesti viimeinen arvosteltu kurssi hylätty,"},
    {5, 6051, "viimeinen kurssi hylätty", 6048, "viimeinen kurssi hylätty,"},
    {6, 6036, "hylättyjä enemmän kuin hyväksyttyjä", 6035, "hylättyjä enemmän kuin hyväksyttyjä,"},
    {7, 6062, "nn% arvostelluista kursseista hylätty", 6034, "%d%s arvostelluista kursseista hylätty"},
};

// Bases 7 and 8 stand next to 2 because all three count study units, so a row's position here is
// not its Peruste. Look rows up by number, as EtenPeruste does.
const TEtenPeruste kArvPerusteet[] = {
    {0, 6070, "vähintään n kpl suoritettuja kursseja", 6058, "vähintään %d kpl suoritettuja kursseja,"},
    {1, 6069, "kaikki kurssit suoritettu", 6057, "kaikki kurssit suoritettu,"},
    {2, 6068, "vähintään n opintoviikkoa", 6056, "vähintään %s opintoviikkoa,"},
    {7, 6072, "vähintään n opintopistettä", 6071, "vähintään %s opintopistettä,"},
    {8, 10439, "vähintään %s osaamispistettä", 10439, "vähintään %s osaamispistettä,"},
    {3, 6055, "kaikki valitut kurssit suoritettu", 6054, "kaikki valitut kurssit suoritettu,"},
    {4, 6047, "nn% valituista kursseista suoritettu", 6045, "%d%s valituista kursseista suoritettu,"},
    {5, 6046, "nn% kaikista kursseista suoritettu", 6044, "%d%s kaikista kursseista suoritettu,"},
    {6, 6039, "nn% arvostelluista kursseista suoritettu", 6037, "%d%s arvostelluista kursseista suoritettu,"},
};

// Tab 0 searches the barrier table, other values the grade table. The same number means different
// things in the two, so the tab must be right. A rule with no basis yet gives null, and
// SaantoTeksti then leaves out the basis part of the text.
const TEtenPeruste* EtenPeruste(int Tab, int32_t Peruste) {
  if (Tab == 0) {
    for (const TEtenPeruste& p : kEstePerusteet)
      if (p.Peruste == Peruste) return &p;
  } else {
    for (const TEtenPeruste& p : kArvPerusteet)
      if (p.Peruste == Peruste) return &p;
  }
  return nullptr;
}

// Grade bases whose count is an amount of study units (a packed fraction).
bool EtenMurtoPeruste(int32_t Peruste) { return Peruste == 2 || Peruste == 7 || Peruste == 8; }

// Decides whether a barrier rule goes into the record. The bases that need a number are dropped
// while it is zero: basis 0 with kpl 0 stays in the list on screen but is not written, whereas
// basis 3 is written with any kpl.
bool EtenEsteSailyy(const TEtenEditMaaritys& M, int32_t Peruste) {
  const bool lkm = Peruste == 0 || Peruste == 1 || Peruste == 2 || Peruste == 7;
  return !lkm || M.kpl > 0;
}

// The same test for grade rules. Bases 1 and 3 speak of all courses and need no number; the others
// need a positive kpl.
bool EtenArvSailyy(const TEtenEditMaaritys& M, int32_t Peruste) {
  return Peruste == 1 || Peruste == 3 || M.kpl > 0;
}

// Packs a rule into eight bytes, the count first and then the course type. LueSaannot reads them
// back at offsets 0 and 4, so the two must change together.
QByteArray EtenTietue(int32_t Kpl, int32_t Tyyppi) { return IntToRaw(Kpl) + IntToRaw(Tyyppi); }

// A radio button as wide as its caption with its mark.
int EtenRadionLeveys(TRadioButton* R) {
  // The temporary bitmap supplies a canvas for measuring text in the button's own font; the added
  // 24 scaled pixels leave room for the mark.
  TBitmap b;
  b.Canvas()->Font()->Assign(*R->Font());
  return b.Canvas()->TextWidth(R->Caption()) + ScaleByDpi(24);
}

}  // namespace

// Creates just the tab strip and the data the other methods expect to find.
TEtenEdit::TEtenEdit(TComponent* Owner) : TPanel(Owner), FMuutokset(std::make_unique<TMuutokset>()) {
  SetCaption(QString());
  SetBevelOuter(bvNone);
  // KirjaaSaannot assigns to these lists by index when it commits, so they need one entry per
  // basis even before a record has been read.
  for (int i = 0; i < EsteLkm; ++i) FEtenEsteVanhat << QByteArray();
  for (int i = 0; i < ArvLkm; ++i) {
    FArvosanaVanhat << QByteArray();
    FKumoaVanhat << QByteArray();
  }
  // FActiveList points at one of the two member vectors from here on, so it is never null and can
  // be compared with &FArvosanaLista to tell which tab is in use.
  FActiveList = &FEtenEsteLista;
  // The tab texts end in "..." by themselves ("a barrier arises when..."):
  // the rules below finish the sentence; nothing is cut.
  FEsteCap = LocText(6082, QStringLiteral("Etenemiseste, kun..."));
  FLaskCap = LocText(6081, QStringLiteral("Laske arvosana, kun..."));
  FEtenCap = LocText(6080, QStringLiteral("Etenemisesteet"));
  FArvCap = LocText(6033, QStringLiteral("Arvosanan laskenta"));
  FBig = std::make_unique<TBitmap>();
  FBig->LoadFromResourceName(QStringLiteral("BIG"));
  FSmall = std::make_unique<TBitmap>();
  FSmall->LoadFromResourceName(QStringLiteral("SMALL"));
  FTabs = new TTabControl(this);
  FTabs->SetName(QStringLiteral("EtenTabs"));
  FTabs->SetParent(this);
  FTabs->SetAlign(alClient);
  FTabs->OnChange = [this](TObject* S) { OnTabChange(S); };
}

TEtenEdit::~TEtenEdit() = default;

void TEtenEdit::SetKanta(TKanta* Value) {
  FKanta = Value;
  FMuutokset->SetKanta(Value);
}

int TEtenEdit::TabIndex() const { return FTabs->TabIndex(); }

// Runs the tab change itself, so the controls are refilled even if setting the index raises no
// event.
void TEtenEdit::SetTabIndex(int Value) {
  FTabs->SetTabIndex(Value);
  OnTabChange(FTabs);
}

// The headings come first because PaivitaOtsikot adds the two tabs, and an index can be selected
// only once they exist. On the first call the resize returns at once; OnTabChange creates the
// controls and lays them out itself.
void TEtenEdit::Init() {
  PaivitaOtsikot();
  if (FTabs->TabIndex() < 0) FTabs->SetTabIndex(0);
  ResizeSpecialControls();
  OnTabChange(this);
}

// Called from OnTabChange while FEtenEsteListBox is null, so it runs once per panel. The panel
// owns the controls; their parent is the tab control, or the group box for the type choices.
void TEtenEdit::LuoKontrollit() {
  TWinControl* p = FTabs;
  FEtenEditTitle = new TLabel(this);
  FEtenEditTitle->SetParent(p);
  TFontStyles lihava = FEtenEditTitle->Font()->Style();
  lihava.Include(fsBold);
  FEtenEditTitle->Font()->SetStyle(lihava);
  // Both list boxes get the same click handler and, later, the same bounds. OnTabChange shows one
  // and hides the other.
  auto lista = [this, p](const QString& Nimi) {
    auto* l = new TListBox(this);
    l->SetName(Nimi);
    l->SetParent(p);
    l->OnClick = [this](TObject* S) { OnSelect(S); };
    return l;
  };
  FEtenEsteListBox = lista(QStringLiteral("EtenEsteListBox"));
  FArvosanaListBox = lista(QStringLiteral("ArvosanaListBox"));
  FPerusteCaption = new TLabel(this);
  FPerusteCaption->SetParent(p);
  FPerusteCaption->SetCaption(LocText(6076, QStringLiteral("Peruste")));
  FPerusteKentta = new TNumComboBox(this);
  FPerusteKentta->SetParent(p);
  FPerusteKentta->SetStyle(csDropDownList);
  FPerusteKentta->SetDropDownCount(10);
  FPerusteKentta->OnChange = [this](TObject* S) { OnEdit(S); };
  FKplKentta = new TQuorTextMurto(this);
  FKplKentta->SetParent(p);
  FKplKentta->SetCaption(LocText(6079, QStringLiteral("Kpl")));
  FKplKentta->OnChange = [this](TObject* S) { OnEdit(S); };
  FTyypitGroup = new TGroupBox(this);
  FTyypitGroup->SetParent(p);
  FTyypitGroup->SetCaption(LocText(148, QStringLiteral("Kurssityypit")));
  auto radio = [this](TWinControl* Isa, const QString& Teksti) {
    auto* r = new TRadioButton(this);
    r->SetParent(Isa);
    r->SetCaption(Teksti);
    r->OnClick = [this](TObject* S) { OnEdit(S); };
    return r;
  };
  FKaikkiRButton = radio(FTyypitGroup, LocText(30, QStringLiteral("Kaikki")));
  FHuomRButton = radio(FTyypitGroup, LocText(6043, QStringLiteral("Huomioitavat")));
  FValRButton = radio(FTyypitGroup, LocText(6078, QStringLiteral("Valittu tyyppi")));
  FTyyppiKentta = new TQuorLinkBox(this);
  FTyyppiKentta->SetParent(FTyypitGroup);
  FTyyppiKentta->SetCaption(LocText(6077, QStringLiteral("Valitse tyyppi")));
  FTyyppiKentta->SetLinkKanta(QStringLiteral("KURTYPE"));
  FTyyppiKentta->SetLinkMuoto(QStringLiteral("L2"));
  FTyyppiKentta->OnChange = [this](TObject* S) { OnEdit(S); };
  FTyyppiKentta->SetOnGetList([this](const QString& Filter, const QString& Kanta, const QString& Muoto,
                                     const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista) {
    HaeTyyppiLista(Filter, Kanta, Muoto, Haku, Valittu, Lista);
  });
  FTyyppiKentta->OnLinkBoxKeyDown = [this](TObject* S, TVirtualKey& Key, TShiftState Shift) {
    LinkBoxKeyDown(S, Key, Shift);
  };
  FKumoaCheck = new TCheckBox(this);
  FKumoaCheck->SetParent(p);
  FKumoaCheck->SetCaption(LocText(6042, QStringLiteral("Kumoaa etenemisesteet")));
  FKumoaCheck->OnClick = [this](TObject* S) { OnEdit(S); };
  FYksiTotRButton = radio(p, LocText(6041, QStringLiteral("Yhden ehdon toteuduttava")));
  FKaikkiTotRButton = radio(p, LocText(6040, QStringLiteral("Kaikkien ehtojen toteuduttava")));
  FLisaaButton = new TButton(this);
  FLisaaButton->SetParent(p);
  FLisaaButton->SetCaption(LocText(25, QStringLiteral("Lisää")));
  FLisaaButton->OnClick = [this](TObject* S) { OnLisaaClick(S); };
  FPoistaButton = new TButton(this);
  FPoistaButton->SetParent(p);
  FPoistaButton->SetCaption(LocText(3, QStringLiteral("Poista")));
  FPoistaButton->OnClick = [this](TObject* S) { OnPoistaClick(S); };
  // The type choices sit in a group of their own: they are one radio set,
  // the two condition choices another.
  int j = 0;
  for (TWinControl* c : std::initializer_list<TWinControl*>{
           FEtenEsteListBox, FArvosanaListBox, FPerusteKentta, FKplKentta, FTyypitGroup, FKumoaCheck,
           FYksiTotRButton, FKaikkiTotRButton, FLisaaButton, FPoistaButton})
    c->SetTabOrder(j++);
  // Tab order counts within a parent, so numbering starts again from zero for the controls inside
  // the group box.
  j = 0;
  for (TWinControl* c : std::initializer_list<TWinControl*>{FKaikkiRButton, FHuomRButton, FValRButton, FTyyppiKentta})
    c->SetTabOrder(j++);
}

// The left half holds the list, the basis and the buttons; the right holds the count and the type
// group. At a scale of 1 and a width of 600, the list is 300 wide, the count starts at 4 + 300 + 8
// = 312, the group at 312 + 40 + 8 = 360, and the group is 600 - 4 - 360 = 236 wide.
void TEtenEdit::ResizeSpecialControls() {
  if (!FEtenEsteListBox) return;
  const int w = ClientWidth();
  const int listaW = w / 2;
  FEtenEditTitle->SetBounds(w / 2 + Left(), ScaleByDpi(3), std::max(0, w / 2 - ScaleByDpi(28)), ScaleByDpi(20));
  for (TListBox* l : {FEtenEsteListBox, FArvosanaListBox})
    l->SetBounds(ScaleByDpi(4), ScaleByDpi(26), listaW, ScaleByDpi(80));
  const int listaAla = FEtenEsteListBox->Top() + FEtenEsteListBox->Height();
  FPerusteCaption->SetBounds(ScaleByDpi(4), listaAla + ScaleByDpi(4), listaW, FPerusteCaption->Height());
  FPerusteKentta->SetBounds(ScaleByDpi(4), FPerusteCaption->Top() + FPerusteCaption->Height() + ScaleByDpi(2), listaW,
                            FPerusteKentta->Height());
  // Two buttons and the gap of 4 fill the list's width: for a list of 300 each is 148, the second
  // starts at 156 and ends at 304, level with the list's right edge.
  const int nappiW = listaW / 2 - ScaleByDpi(2);
  const int nappiY = FPerusteKentta->Top() + FPerusteKentta->Height() + ScaleByDpi(4);
  FLisaaButton->SetBounds(ScaleByDpi(4), nappiY, nappiW, ScaleByDpi(24));
  FPoistaButton->SetBounds(FLisaaButton->Left() + nappiW + ScaleByDpi(4), nappiY, nappiW, ScaleByDpi(24));
  const int radioY = nappiY + ScaleByDpi(24) + ScaleByDpi(4);
  const int radioW = EtenRadionLeveys(FYksiTotRButton);
  FYksiTotRButton->SetBounds(ScaleByDpi(4), radioY, radioW, ScaleByDpi(17));
  FKaikkiTotRButton->SetBounds(FYksiTotRButton->Left() + radioW + ScaleByDpi(2), radioY,
                               EtenRadionLeveys(FKaikkiTotRButton), ScaleByDpi(17));
  const int kplX = FEtenEsteListBox->Left() + listaW + ScaleByDpi(8);
  FKplKentta->SetBounds(kplX, FEtenEsteListBox->Top(), ScaleByDpi(40), FKplKentta->Height());
  const int ryhmaX = kplX + ScaleByDpi(40) + ScaleByDpi(8);
  // The lower bound keeps the group from getting a negative width when the panel is very narrow.
  FTyypitGroup->SetBounds(ryhmaX, FEtenEsteListBox->Top(), std::max(ScaleByDpi(40), w - ScaleByDpi(4) - ryhmaX),
                          ScaleByDpi(125));
  const int rw = FTyypitGroup->Width() - ScaleByDpi(22);
  FKaikkiRButton->SetBounds(ScaleByDpi(10), ScaleByDpi(17), rw, ScaleByDpi(17));
  FHuomRButton->SetBounds(ScaleByDpi(10), ScaleByDpi(37), rw, ScaleByDpi(17));
  FValRButton->SetBounds(ScaleByDpi(10), ScaleByDpi(57), rw, ScaleByDpi(17));
  FTyyppiKentta->SetBounds(ScaleByDpi(10), ScaleByDpi(80), rw, FTyyppiKentta->Height());
  FKumoaCheck->SetBounds(ryhmaX, FTyypitGroup->Top() + FTyypitGroup->Height() + ScaleByDpi(4), FTyypitGroup->Width(),
                         ScaleByDpi(17));
  if (FMinMaxBtn) FMinMaxBtn->SetBounds(w - ScaleByDpi(20), 0, ScaleByDpi(20), ScaleByDpi(20));
}

// Follows FActiveList, not the tab index, so the result is out of step with the tab until
// OnTabChange has moved the pointer. Null means the controls have not been created.
TListBox* TEtenEdit::AktiivinenListBox() const {
  if (!FEtenEsteListBox) return nullptr;
  return FActiveList == &FArvosanaLista ? FArvosanaListBox : FEtenEsteListBox;
}

TEtenEdit::TSaannot* TEtenEdit::AktiivinenLista() { return FActiveList; }

// Rebuilds the basis choices for the tab and then lets OnSelect fill in the rule selected there.
void TEtenEdit::OnTabChange(TObject*) {
  if (!FEtenEsteListBox) LuoKontrollit();
  // Clearing the controls can raise their change events. FTaytetaan makes OnEdit ignore them, and
  // with FSelected null no rule can be overwritten by the blank values.
  FTaytetaan = true;
  FSelected = nullptr;
  FKplKentta->SetData(QByteArray());
  for (TRadioButton* r : {FKaikkiRButton, FHuomRButton, FValRButton}) r->SetChecked(false);
  FTyyppiKentta->SetData(QByteArray());
  FPerusteKentta->Clear();
  const bool arv = FTabs->TabIndex() == 1;
  if (arv) {
    for (const TEtenPeruste& p : kArvPerusteet) {
      const QString t = LocText(p.ValintaNro, QString::fromUtf8(p.Valinta));
      // The choice text of basis 8 contains a %s placeholder, unlike the others, so it is filled
      // with the letter n: "vähintään n osaamispistettä".
      FPerusteKentta->AddItem(p.Peruste == 8 ? Format(t, {QStringLiteral("n")}) : t, p.Peruste);
    }
  } else {
    for (const TEtenPeruste& p : kEstePerusteet)
      FPerusteKentta->AddItem(LocText(p.ValintaNro, QString::fromUtf8(p.Valinta)), p.Peruste);
  }
  FPerusteKentta->SetItemIndex(-1);
  FTaytetaan = false;
  FActiveList = arv ? &FArvosanaLista : &FEtenEsteLista;
  FEtenEsteListBox->SetVisible(!arv);
  FArvosanaListBox->SetVisible(arv);
  // The size button appears only if OnMinMax has been assigned by the time of a tab change, and it
  // is created once.
  if (!FMinMaxBtn && OnMinMax) {
    FMinMaxBtn = new TBitBtn(this);
    FMinMaxBtn->SetName(QStringLiteral("MinMaxBtn"));
    FMinMaxBtn->SetParent(FTabs);
    FMinMaxBtn->SetGlyph(FIso ? *FSmall : *FBig);
    // Tag holds the state the next click will ask for: 1 to enlarge, 0 to shrink back.
    FMinMaxBtn->SetTag(FIso ? 0 : 1);
    FMinMaxBtn->OnClick = [this](TObject* S) { OnMinMaxClick(S); };
  }
  ResizeSpecialControls();
  OnSelect(this);
}

// Copies the selected rule into the controls, or blanks them when no row is selected. It is also
// called directly after the list or its selection changes in code.
void TEtenEdit::OnSelect(TObject*) {
  FSelected = nullptr;
  if (!FEtenEsteListBox) return;
  TListBox* lb = AktiivinenListBox();
  TEtenEditMaaritys* m = nullptr;
  const int i = lb->ItemIndex();
  // The row index is checked against the vector, because the list box and the vector are cleared
  // and filled in separate steps.
  if (i >= 0 && i < static_cast<int>(FActiveList->size())) m = (*FActiveList)[static_cast<size_t>(i)].get();
  const bool arv = FActiveList == &FArvosanaLista;
  FTaytetaan = true;
  if (m) {
    // For study units kpl is a packed fraction and goes to the control as raw bytes. For the other
    // bases it is a plain integer, so it is typed into the first edit box as digits, with zero or
    // less shown as blank.
    if (arv && EtenMurtoPeruste(m->peruste))
      FKplKentta->SetData(IntToRaw(m->kpl));
    else {
      FKplKentta->SetData(QByteArray());
      if (TEdit* e = FKplKentta->Edit(0)) e->SetText(m->kpl <= 0 ? QString() : QString::number(m->kpl));
    }
    // Course type -1 means all types, -2 those to be taken into account, and a positive value is
    // the number of one type.
    FKaikkiRButton->SetChecked(m->tyyppi == -1);
    FHuomRButton->SetChecked(m->tyyppi == -2);
    FValRButton->SetChecked(m->tyyppi > 0);
    FTyyppiKentta->SetData(m->tyyppi < 0 ? QByteArray() : IntToVarRaw(m->tyyppi));
    FKumoaCheck->SetChecked(arv && m->kumoaa);
    // Selects by Peruste, not by row: on the grade tab basis 7 is the fourth row.
    FPerusteKentta->SetAbsIndex(m->peruste);
  } else {
    FKplKentta->SetData(QByteArray());
    FTyyppiKentta->SetData(QByteArray());
    for (TRadioButton* r : {FKaikkiRButton, FHuomRButton, FValRButton}) r->SetChecked(false);
    FKumoaCheck->SetChecked(false);
    FPerusteKentta->SetItemIndex(-1);
  }
  // The one-or-all condition belongs to the whole grade set, so it is shown whether or not a rule
  // is selected. On the barrier tab neither button is checked.
  if (arv) {
    const bool kaikki = FTotEhto == "1";
    FKaikkiTotRButton->SetChecked(kaikki);
    FYksiTotRButton->SetChecked(!kaikki);
  } else {
    FYksiTotRButton->SetChecked(false);
    FKaikkiTotRButton->SetChecked(false);
  }
  FTaytetaan = false;
  // Set only after the controls are filled, so until then no event can write half-loaded values
  // into the rule.
  FSelected = m;
  PaivitaTilat();
}

// Shared by all the editing controls: whichever one changed, the whole rule is read again from the
// controls. Changes made by code under FTaytetaan and edits in a read-only panel are ignored.
void TEtenEdit::OnEdit(TObject* Sender) {
  if (FTaytetaan || !FEtenEsteListBox || FReadOnly) return;
  TListBox* lb = AktiivinenListBox();
  if (!lb || !lb->Visible()) return;
  const bool arv = FActiveList == &FArvosanaLista;
  if (TEtenEditMaaritys* m = FSelected) {
    const int32_t peruste = FPerusteKentta->AbsIndex();
    const QByteArray d = FKplKentta->GetData();
    int32_t kpl = 0;
    if (d.size() == 4) {
      if (arv && EtenMurtoPeruste(peruste)) {
        kpl = RawToInt(d);
      } else {
        // The control returns a fraction with the numerator in the low 16 bits and the denominator
        // in the high 16. Typing 3 as 3/1 gives 0x00010003, which becomes 3; 7/2 is cut to 3, and
        // a zero denominator gives 0. Study units skip this step and keep the packed form.
        const int32_t w = RawToInt(d);
        const auto osoittaja = static_cast<int16_t>(w & 0xFFFF);
        const auto nimittaja = static_cast<int16_t>((w >> 16) & 0xFFFF);
        kpl = nimittaja != 0 ? osoittaja / nimittaja : 0;
      }
    }
    // Bases 4 to 6 of the grade tab are percentages, so an entry of 150 is stored as 100.
    if (arv && (peruste == 4 || peruste == 5 || peruste == 6) && kpl > 100) kpl = 100;
    // Type -1 is also the result while "one type" is checked but no type has been picked, so the
    // row reads as all types until the link box has a value.
    int32_t tyyppi = -1;
    if (FValRButton->Checked() && !FTyyppiKentta->GetData().isEmpty())
      tyyppi = VarRawToInt(FTyyppiKentta->GetData());
    else if (FHuomRButton->Checked())
      tyyppi = -2;
    // A type left in the link box would contradict the choice of all or considered types. Clearing
    // it can raise OnChange, and the guard keeps that from entering this method again.
    if (tyyppi < 0 && !FTyyppiKentta->GetData().isEmpty()) {
      FTaytetaan = true;
      FTyyppiKentta->SetData(QByteArray());
      FTaytetaan = false;
    }
    m->kpl = kpl;
    m->tyyppi = tyyppi;
    m->kumoaa = FKumoaCheck->Checked();
    m->peruste = peruste;
    const int i = lb->ItemIndex();
    // A rule without a basis keeps its placeholder row. The row is selected again after its text
    // is replaced, since PaivitaTilat enables the controls by the list's ItemIndex.
    if (m->peruste >= 0 && i >= 0 && i < lb->Count()) {
      lb->Items()->SetStrings(i, SaantoTeksti(m->kpl, m->tyyppi, m->peruste, -1));
      lb->SetItemIndex(i);
    }
  }
  // The condition is touched only when one of its own buttons was clicked, so editing a rule
  // leaves the value read from the record as it was. All conditions is stored as "1", one
  // condition as an empty value.
  if (Sender == FYksiTotRButton || Sender == FKaikkiTotRButton)
    FTotEhto = FKaikkiTotRButton->Checked() ? QByteArray("1") : QByteArray();
  KirjaaJaIlmoita();
  PaivitaTilat();
}

void TEtenEdit::OnLisaaClick(TObject*) {
  // SetIndex turns this setting off again when it moves to a record.
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
  TListBox* lb = AktiivinenListBox();
  if (!lb || FReadOnly) return;
  // The rule and its row are both added at the end, which keeps their indexes equal. OnSelect then
  // makes the new rule the one OnEdit writes to.
  auto m = std::make_unique<TEtenEditMaaritys>();
  FActiveList->push_back(std::move(m));
  lb->Items()->Add(LocText(6067, QStringLiteral("Tyhjä")));
  lb->SetItemIndex(lb->Count() - 1);
  OnSelect(this);
  KirjaaJaIlmoita();
}

void TEtenEdit::OnPoistaClick(TObject*) {
  TListBox* lb = AktiivinenListBox();
  if (!lb || FReadOnly) return;
  const int i = lb->ItemIndex();
  if (i < 0 || i >= static_cast<int>(FActiveList->size())) return;
  FActiveList->erase(FActiveList->begin() + i);
  lb->Items()->Delete(i);
  // The erase above destroyed the rule this pointed to, so it must be cleared before anything can
  // use it.
  FSelected = nullptr;
  // Selects the row that moved into the gap, or the new last one. Deleting index 2 of three rows
  // selects min(2, 1) = 1; deleting the only row leaves -1.
  lb->SetItemIndex(lb->Count() == 0 ? -1 : std::min(i, lb->Count() - 1));
  OnSelect(this);
  KirjaaJaIlmoita();
}

void TEtenEdit::OnMinMaxClick(TObject*) {
  if (!FMinMaxBtn) return;
  SetBig(FMinMaxBtn->Tag() != 0);
}

// FIso is kept even without a button, so that a button created later starts with the right
// picture. The handler is called once the state and the button agree.
void TEtenEdit::SetBig(bool Value) {
  FIso = Value;
  if (FMinMaxBtn) {
    FMinMaxBtn->SetGlyph(Value ? *FSmall : *FBig);
    FMinMaxBtn->SetTag(Value ? 0 : 1);
  }
  BringToFront();
  if (OnMinMax) OnMinMax(this);
  PaivitaTilat();
}

// Builds a list row from two parts, the basis with its number and the course type. A negative Tab
// means the tab now showing; LueSaannot passes 0 or 1 because it fills both lists whichever is
// visible.
QString TEtenEdit::SaantoTeksti(int32_t Kpl, int32_t Tyyppi, int32_t Peruste, int Tab) {
  if (Tab < 0) Tab = FTabs->TabIndex() == 1 ? 1 : 0;
  QString s;
  if (const TEtenPeruste* p = EtenPeruste(Tab, Peruste)) {
    const QString t = LocText(p->TekstiNro, QString::fromUtf8(p->Teksti));
    // Percentage texts take the number and then the percent sign as a second argument. The barrier
    // text has no closing comma of its own, so one is added: basis 7 with 25 and type -1 reads
    // "25% arvostelluista kursseista hylätty, kaikki kurssityypit" in the built-in Finnish.
    const bool prosentti = (Tab == 1 && Peruste >= 4 && Peruste <= 6) || (Tab == 0 && Peruste == 7);
    if (Tab == 1 && EtenMurtoPeruste(Peruste)) {
      // Below 65536 the high half holds no positive denominator, so the value is shown as zero
      // instead of being unpacked. 65541 is 0x00010005, that is 5/1.
      const TMurtoLuku m = Kpl < 65536 ? MurtoZero() : RawToMurto(IntToRaw(Kpl));
      s = Format(t, {MurtoToStr(m)});
    } else if (prosentti) {
      s = Format(t, {Kpl, QStringLiteral("%")});
      if (Tab == 0) s += QStringLiteral(", ");
    } else if (t.contains(QLatin1String("%d"))) {
      s = Format(t, {Kpl});
    } else {
      s = t;
    }
  }
  if (Tyyppi == -2) {
    s += LocText(6038, QStringLiteral("huomioitavat kurssityypit"));
  } else if (Tyyppi == -1) {
    s += LocText(6061, QStringLiteral("kaikki kurssityypit"));
  } else {
    // The name of a single type is looked up through the session. With no session or an empty
    // answer the row says "kurssityyppi?" instead.
    TVuDerovuTalk* talk = SelkarTalk();
    const QString nimi =
        talk ? talk->GetWithParseri(QStringLiteral("kurtype"), QStringLiteral("L2"), Tyyppi, nullptr, 0).toLower()
             : QString();
    s += nimi.isEmpty() ? LocText(6059, QStringLiteral("kurssityyppi?"))
                        : Format(LocText(6060, QStringLiteral("kurssityyppi %s")), {nimi});
  }
  return s;
}

// FSelected points into these vectors, so it is dropped before their rules are destroyed.
void TEtenEdit::VapautaSaannot() {
  FSelected = nullptr;
  FEtenEsteLista.clear();
  FArvosanaLista.clear();
}

// Reads both rule sets from the card held by FHenkEdit and makes the values read the new old
// values. Rules come out grouped by basis, which can differ from the order they were added in.
// With Kloonaa, the fields are also recorded as changes from an empty value.
void TEtenEdit::LueSaannot(bool Kloonaa) {
  if (!FEtenEsteListBox) return;
  VapautaSaannot();
  FEtenEsteListBox->Clear();
  FArvosanaListBox->Clear();
  FEtenEsteVanhat.clear();
  FArvosanaVanhat.clear();
  FKumoaVanhat.clear();
  TRekKortti* k = FHenkEdit ? FHenkEdit->kortti() : nullptr;
  // Without an editor or a card the fields read as empty, which leaves both lists empty.
  auto lue = [k](int32_t Kentta) { return k ? k->Get(Kentta) : QByteArray(); };
  for (int b = 0; b < EsteLkm; ++b) {
    const QByteArray v = lue(EsteKentat + b);
    if (Kloonaa) FMuutokset->AddMuutos(EsteKentat + b, v, QByteArray());
    FEtenEsteVanhat << v;
    // Takes whole eight-byte records only: a 20-byte value gives two rules, and the last four
    // bytes are ignored.
    for (qsizetype r = 0; r + 8 <= v.size(); r += 8) {
      auto m = std::make_unique<TEtenEditMaaritys>();
      m->kpl = RawToInt(v.mid(r, 4));
      m->tyyppi = RawToInt(v.mid(r + 4, 4));
      m->peruste = b;
      FEtenEsteListBox->Items()->Add(SaantoTeksti(m->kpl, m->tyyppi, m->peruste, 0));
      FEtenEsteLista.push_back(std::move(m));
    }
  }
  for (int b = 0; b < ArvLkm; ++b) {
    const QByteArray v = lue(ArvKentat + b);
    const QByteArray liput = lue(KumoaKentat + b);
    if (Kloonaa) {
      FMuutokset->AddMuutos(ArvKentat + b, v, QByteArray());
      FMuutokset->AddMuutos(KumoaKentat + b, liput, QByteArray());
    }
    FArvosanaVanhat << v;
    FKumoaVanhat << liput;
    for (qsizetype r = 0; r + 8 <= v.size(); r += 8) {
      auto m = std::make_unique<TEtenEditMaaritys>();
      m->kpl = RawToInt(v.mid(r, 4));
      m->tyyppi = RawToInt(v.mid(r + 4, 4));
      m->peruste = b;
      // Flags are stored one character per rule, in the order of the rules: the record at offset
      // 16 uses character 2. A flag string that is too short means the remaining rules do not
      // cancel barriers.
      const qsizetype i = r / 8;
      m->kumoaa = i < liput.size() && liput.at(i) == '1';
      FArvosanaListBox->Items()->Add(SaantoTeksti(m->kpl, m->tyyppi, m->peruste, 1));
      FArvosanaLista.push_back(std::move(m));
    }
  }
  FTotEhto = lue(TotEhtoKentta);
  if (Kloonaa) FMuutokset->AddMuutos(TotEhtoKentta, FTotEhto, QByteArray());
  FTotEhtoVanha = FTotEhto;
}

// Packs the rules back into their fields. Without Commit the values go to FMuutokset along with
// the old ones; with Commit they become the old values and nothing is recorded. A rule whose basis
// matches no field is left out.
void TEtenEdit::KirjaaSaannot(bool Commit) {
  for (int b = 0; b < EsteLkm; ++b) {
    QByteArray v;
    for (const auto& m : FEtenEsteLista)
      if (m->peruste == b && EtenEsteSailyy(*m, b)) v += EtenTietue(m->kpl, m->tyyppi);
    if (Commit)
      FEtenEsteVanhat[b] = v;
    else
      FMuutokset->AddMuutos(EsteKentat + b, v, FEtenEsteVanhat.value(b));
  }
  for (int b = 0; b < ArvLkm; ++b) {
    QByteArray v, liput;
    for (const auto& m : FArvosanaLista) {
      if (m->peruste != b || !EtenArvSailyy(*m, b)) continue;
      // For study units 65536 is the fraction 0/1, so it and anything smaller are stored as a
      // plain 0; 65541, or 5/1, is kept.
      const int32_t kpl = EtenMurtoPeruste(b) && m->kpl <= 65536 ? 0 : m->kpl;
      v += EtenTietue(kpl, m->tyyppi);
      // Added in the same pass as the record, so a skipped rule leaves out both and the positions
      // still match.
      liput += m->kumoaa ? '1' : '0';
    }
    if (Commit) {
      FArvosanaVanhat[b] = v;
      FKumoaVanhat[b] = liput;
    } else {
      FMuutokset->AddMuutos(ArvKentat + b, v, FArvosanaVanhat.value(b));
      FMuutokset->AddMuutos(KumoaKentat + b, liput, FKumoaVanhat.value(b));
    }
  }
  if (Commit)
    FTotEhtoVanha = FTotEhto;
  else
    FMuutokset->AddMuutos(TotEhtoKentta, FTotEhto, FTotEhtoVanha);
}

// The fields are recorded before the editor is told, because IsChanged looks at the number of
// entries in FMuutokset.
void TEtenEdit::KirjaaJaIlmoita() {
  KirjaaSaannot(false);
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(this, IsChanged());
  PaivitaOtsikot();
}

void TEtenEdit::PaivitaOtsikot() {
  // Adds the number of rules to the heading, as in "Etenemiseste, kun... (3)", and leaves it off
  // at zero. Rules still being filled in are counted too.
  auto otsikko = [](const QString& Cap, size_t Lkm) {
    return Lkm == 0 ? Cap : Cap + QStringLiteral(" (") + QString::number(Lkm) + QLatin1Char(')');
  };
  const QString t0 = otsikko(FEsteCap, FEtenEsteLista.size());
  const QString t1 = otsikko(FLaskCap, FArvosanaLista.size());
  TStrings* tabs = FTabs->Tabs();
  // The selected tab is remembered and put back if changing the headings moved it. Headings are
  // replaced only when their text differs.
  const int valittu = FTabs->TabIndex();
  if (tabs->Count() < 1) tabs->Add(t0);
  if (tabs->Count() < 2) tabs->Add(t1);
  if (tabs->Strings(0) != t0) tabs->SetStrings(0, t0);
  if (tabs->Strings(1) != t1) tabs->SetStrings(1, t1);
  if (valittu >= 0 && FTabs->TabIndex() != valittu) FTabs->SetTabIndex(valittu);
}

// Enables the controls from the current state alone, so it can be called after any change. Editing
// a rule needs a selected row and a panel that is not read-only.
void TEtenEdit::PaivitaTilat() {
  if (!FEtenEsteListBox) return;
  const bool arv = FActiveList == &FArvosanaLista;
  TListBox* lb = AktiivinenListBox();
  const bool muokkaus = !FReadOnly && lb->ItemIndex() >= 0;
  FEtenEsteListBox->SetEnabled(FEtenEsteListBox->Count() > 0);
  FArvosanaListBox->SetEnabled(FArvosanaListBox->Count() > 0);
  QString otsikko = arv ? FArvCap : FEtenCap;
  if (FReadOnly && FIndex > 0)
    otsikko += QStringLiteral(" - ") + LocText(6032, QStringLiteral("muuttaminen estetty"));
  FEtenEditTitle->SetCaption(otsikko);
  FEtenEditTitle->SetEnabled(!FReadOnly);
  for (TControl* c : std::initializer_list<TControl*>{FKplKentta, FKaikkiRButton, FHuomRButton, FValRButton,
                                                      FPerusteCaption, FPerusteKentta, FPoistaButton})
    c->SetEnabled(muokkaus);
  // The link box also needs "one type" to be checked, and the cancel box the grade tab; the
  // condition buttons need at least one grade rule.
  FTyyppiKentta->SetEnabled(muokkaus && FValRButton->Checked());
  FKumoaCheck->SetEnabled(muokkaus && arv);
  const bool ehdot = arv && !FReadOnly && !FArvosanaLista.empty();
  FYksiTotRButton->SetEnabled(ehdot);
  FKaikkiTotRButton->SetEnabled(ehdot);
  FLisaaButton->SetEnabled(!FReadOnly);
}

void TEtenEdit::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  PaivitaTilat();
}

// Moves the panel to another record. The rules come from FHenkEdit's card, not from Value, so the
// editor must already hold the right card when this is called.
void TEtenEdit::SetIndex(int32_t Value) {
  FIndex = Value;
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
  FMuutokset->Clear();
  FMuutokset->SetKortti(Value);
  if (FTabs->TabIndex() < 0 || FTabs->TabIndex() > 1) FTabs->SetTabIndex(0);
  if (FEtenEsteListBox) {
    // The old selection is removed first, because OnTabChange calls OnSelect while the previous
    // record's rules are still in the vectors.
    FEtenEsteListBox->SetItemIndex(-1);
    FArvosanaListBox->SetItemIndex(-1);
  }
  // Must come before LueSaannot, which does nothing until the controls exist.
  OnTabChange(this);
  LueSaannot(false);
  OnSelect(this);
  KirjaaJaIlmoita();
}

bool TEtenEdit::IsChanged() const { return FMuutokset->Count() > 0; }

// Packs the rules once more before copying, so the caller gets the current state; a null target is
// skipped.
void TEtenEdit::GetChanges(TCustomMuutokset* Muutokset) {
  KirjaaSaannot(false);
  if (Muutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(Muutokset);
}

// Takes the current rules as the new old values, so later edits are compared with them.
void TEtenEdit::ClearMuutokset() {
  FMuutokset->Clear();
  KirjaaSaannot(true);
}

void TEtenEdit::KloonaaKortti(TRekKortti*) {
  LueSaannot(true);
  KirjaaJaIlmoita();
}

// Adds an asterisk to the typed text, so "mat" is searched as "mat*". With no display format or no
// session, Lista is left as it was.
void TEtenEdit::HaeTyyppiLista(const QString& Filter, const QString& Kanta, const QString& Muoto,
                               const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista) {
  if (Muoto.isEmpty()) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  talk->HaeLinkCache(Kanta, FieldListToExpression(Muoto), Filter + QStringLiteral("*"), Valittu, 20, false, Lista,
                     false, -1, Haku);
}

// F3 in the type box opens a picker on the same register and in the same format as the box. Other
// keys pass through untouched.
void TEtenEdit::LinkBoxKeyDown(TObject*, TVirtualKey& Key, TShiftState) {
  if (Key != VK_F3 || !FTyyppiKentta) return;
  TLinkPicker picker;
  if (TPickOne* f = picker.PickForm(); f && GetParentForm(this)) CenterForm(f, GetParentForm(this));
  picker.Caption = LocText(6063, QStringLiteral("Valitse kurssityyppi"));
  picker.KantaNimi = FTyyppiKentta->Kanta();
  picker.HakuAakk = FTyyppiKentta->LinkMuoto();
  picker.Pick();
  if (picker.PickIndex() <= 0) return;
  // Trailing spaces are cut so that they alone do not make the picked text differ from the box.
  // The text is put in through ChangeText, and only when it is new.
  QString t = picker.PickText();
  while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  auto* combo = dynamic_cast<TNumComboBox*>(FTyyppiKentta->GetControl());
  if (combo && t != combo->Text()) combo->ChangeText(t);
}

/*
 * Lets the user pick, order and extend the columns of a list, one tab for each column group.
 * NaytaSarakeValitsinDialogi sets the inputs and runs the dialog; the pages are built from the
 * catalogue when it is first shown. FItems owns the column items and the list rows hold bare
 * pointers to them, so a row must go before its item does. Ticks and order stay in the list boxes
 * until saving packs them into a buffer for the caller. Registry-query columns go to the server at
 * once, even if the dialog is then cancelled, and ForceUpdate reports that.
 */
#include "vakri/trays/ZizirUaytaForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/TabCtrls.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/CheckLst.h"
#include "platform/Graphics.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"

namespace {

bool Oikeus22() {
  return VakriOikeus(22);
}

// Writes the low byte first, whatever the machine's byte order: 12 becomes 0C 00 and -1 becomes FF
// FF. Only values that fit in 16 bits with a sign survive.
QByteArray Int16Raw(int V) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(V));
  return QByteArray(1, static_cast<char>(u & 0xFF)) + QByteArray(1, static_cast<char>(u >> 8));
}

// A display-variant family whose own settings are empty reads the base
// family's.
int AsetusNro(TVakriKoulu* Koulu, int Nro) {
  // For example, 10105 belongs to family 10100; if that family has no settings, 105 is returned,
  // and -10105 gives -105. A family with settings, or one not in the list, keeps its number.
  const int a = std::abs(Nro);
  const int perhe = a / 100 * 100;
  for (int v : {10100, 10200, 10300, 10400, 10500, 10800})
    if (perhe == v && Koulu->SarakeStr(v).isEmpty()) return Nro < 0 ? Nro + 10000 : Nro - 10000;
  return Nro;
}

// The family of a column number (its magnitude's hundred).
int Perhe(int Nro) { return std::abs(Nro) / 100 * 100; }

// No connection or no rights object counts as no right.
bool KannassaOikeus(const QString& Kanta, int32_t Oikeus) {
  TClientTalkBase* talk = SelkarTalk();
  return talk && talk->Oikeudet() && talk->Oikeudet()->KannanOikeusSallittu(Kanta, Oikeus);
}

// The object type of the registry-query columns.
constexpr int32_t SelkarSarakeHakuTyyppi = 85;

}  // namespace

// Works on the family alone, so neither sign nor the last two digits matter: -1907 is looked up as
// 1900 and gives "opthenk". Families outside the table get no register, and MenuPopup then hides
// the query commands.
QString SarakePerheenKanta(int Nro) {
  switch (Perhe(Nro)) {
    case 100:
    case 10100: return QStringLiteral("opphenk");
    case 300:
    case 1900:
    case 10300: return QStringLiteral("opthenk");
    case 400:
    case 10400: return QStringLiteral("hnehenk");
    case 500:
    case 10500: return QStringLiteral("kalusto");
    case 600:
    case 700:
    case 900:
    case 1000:
    case 1500: return QStringLiteral("kurssit");
    case 1800:
    case 10800: return QStringLiteral("henkilokunta");
    default: return QString();
  }
}

// Overwrites the item's name too, so callers that want to keep another name must set it again
// afterwards. A null query leaves the item as it was.
void TSarakeItem::SetSarHaku(TSelkarSarakeHaku* Haku) {
  if (!Haku) return;
  Nimi = Haku->Nimi();
  Kanta = Haku->HakuKanta();
  this->Haku = Haku->Haku();
  // Without a connection the readable form of the query can't be made, so the row tells that
  // instead. Name, register and query are already stored by then.
  if (!SelkarTalk()) {
    FHakuSelvana = LocText(10990, QStringLiteral("Ei yhteyttä Selkariin"));
    return;
  }
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(Kanta) : nullptr;
  // An unknown register falls back to the raw query text.
  FHakuSelvana = kanta ? KannanHakuriviAsText(kanta, this->Haku) : this->Haku;
  // The register is named in front only when the query reads from another one than its
  // SelkarKanta, which happens with course columns. Case is ignored because register names are
  // written in varying case.
  if (kanta && Kanta.compare(Haku->SelkarKanta(), Qt::CaseInsensitive) != 0)
    FHakuSelvana = QStringLiteral("%1: %2").arg(kanta->LokalisoituRekisteriNimi(-1), FHakuSelvana);
}

// Builds just the frame, the menus and the buttons. The catalogue isn't known yet at this point,
// so the pages wait for FormShow.
TNaytaForm::TNaytaForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(LocText(192, QStringLiteral("Valitse näkyvät sarakkeet")));
  SetBounds(0, 0, ScaleByDpi(420), ScaleByDpi(480));
  SarakeGroup = new TGroupBox(this);
  SarakeGroup->SetParent(this);
  SarakeGroup->SetCaption(LocText(3410, QStringLiteral("Näytettävät sarakkeet")));
  SarakeGroup->SetAlign(alClient);
  SivuCtrl = new TQuorPageControl(this);
  SivuCtrl->SetParent(SarakeGroup);
  SivuCtrl->SetAlign(alClient);
  SivuCtrl->OnChange = [this](TObject* S) { SivuCtrlChange(S); };
  // TabVari gives clNone for a page with something shown, and the tab then keeps the colour it
  // came with.
  SivuCtrl->SetOnGetTabFont([this](TColor& Color, TFontStyles&, int TabIndex) {
    if (TabVari(TabIndex) != clNone) Color = TabVari(TabIndex);
  });

  // The same commands are made twice, once for the popup and once for the main menu, as an item
  // can sit in one menu only. Both copies call the same handlers, so MenuPopup has to keep them in
  // step.
  auto valikko = [this](const QString& Teksti, TNotifyEvent Click) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Teksti);
    m->OnClick = std::move(Click);
    return m;
  };
  const QString uusi = LocText(10983, QStringLiteral("Lisää sarake Selkarin hakijalla")) + QStringLiteral("...");
  const QString muokkaa = LocText(10984, QStringLiteral("Muokkaa saraketta")) + QStringLiteral("...");
  const QString poista = LocText(10985, QStringLiteral("Poista sarake"));
  PopupMenu = new TPopupMenu(this);
  PopupNewSarake = valikko(uusi, [this](TObject* S) { NewSarakeClick(S); });
  PopupModSarake = valikko(muokkaa, [this](TObject* S) { ModSarakeClick(S); });
  PopupDelSarake = valikko(poista, [this](TObject* S) { DelSarakeClick(S); });
  for (TMenuItem* m : {PopupNewSarake, PopupModSarake, PopupDelSarake}) PopupMenu->Items()->Add(m);
  PopupMenu->OnPopup = [this](TObject* S) { MenuPopup(S); };
  MainMenu = new TMainMenu(this);
  // Opening this menu runs the same refresh as the popup, so its commands match the row selected
  // at that moment.
  MenuToiminnot = valikko(LocText(12, QStringLiteral("Toiminnot")), [this](TObject* S) { MenuPopup(S); });
  MenuNewSarake = valikko(uusi, [this](TObject* S) { NewSarakeClick(S); });
  MenuModSarake = valikko(muokkaa, [this](TObject* S) { ModSarakeClick(S); });
  MenuDelSarake = valikko(poista, [this](TObject* S) { DelSarakeClick(S); });
  MenuTallenna = valikko(LocText(1, QStringLiteral("Tallenna")), [this](TObject* S) { TallennaClick(S); });
  MenuSulje = valikko(LocText(4, QStringLiteral("Sulje")), [this](TObject* S) { PoistuClick(S); });
  for (TMenuItem* m : {MenuNewSarake, MenuModSarake, MenuDelSarake}) MenuToiminnot->Add(m);
  MenuToiminnot->Add(valikko(QStringLiteral("-"), nullptr));
  MenuToiminnot->Add(MenuTallenna);
  MenuToiminnot->Add(valikko(QStringLiteral("-"), nullptr));
  MenuToiminnot->Add(MenuSulje);
  MainMenu->Items()->Add(MenuToiminnot);
  SetMenu(MainMenu);
  auto* ala = new TPanel(this);
  ala->SetParent(this);
  ala->SetAlign(alBottom);
  ala->SetHeight(ScaleByDpi(36));
  ala->SetBevelOuter(bvNone);
  Tallenna = new TButton(this);
  Tallenna->SetParent(ala);
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Tallenna->SetBounds(ScaleByDpi(8), ScaleByDpi(6), ScaleByDpi(90), ScaleByDpi(25));
  Tallenna->OnClick = [this](TObject* S) { TallennaClick(S); };
  Sulje = new TButton(this);
  Sulje->SetParent(ala);
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  Sulje->SetBounds(ScaleByDpi(104), ScaleByDpi(6), ScaleByDpi(90), ScaleByDpi(25));
  Sulje->OnClick = [this](TObject* S) { PoistuClick(S); };
  Sulje->SetCancel(true);
  UpAndDownArea = new TPanel(this);
  UpAndDownArea->SetParent(this);
  UpAndDownArea->SetAlign(alRight);
  UpAndDownArea->SetWidth(ScaleByDpi(34));
  UpAndDownArea->SetBevelOuter(bvNone);
  struct TNappi {
    // Points to the form's own field, so that the loop below can store each new button where the
    // other methods look for it.
    TButton** Kohde;
    const char* Kuva;
    int Nro;
    const char* Vihje;
  };
  const TNappi napit[] = {{&btnUp, "NUOLIYLOS", 3409, "Siirrä saraketta ylöspäin"},
                          {&btnDown, "NUOLIALAS", 3408, "Siirrä saraketta alaspäin"},
                          {&btnFirst, "NUOLIEKA", 3407, "Siirrä sarake ensimmäiseksi"},
                          {&btnLast, "NUOLIVIMPPA", 3406, "Siirrä sarake viimeiseksi"}};
  int y = ScaleByDpi(24);
  for (const TNappi& n : napit) {
    auto* b = new TBitBtn(this);
    b->SetParent(UpAndDownArea);
    TBitmap kuva;
    kuva.LoadFromResourceName(QString::fromLatin1(n.Kuva));
    b->SetGlyph(kuva);
    b->SetHint(LocText(n.Nro, QString::fromUtf8(n.Vihje)));
    b->SetShowHint(true);
    b->SetBounds(ScaleByDpi(4), y, ScaleByDpi(26), ScaleByDpi(26));
    // All four buttons share the handler, which tells them apart by Sender.
    b->OnClick = [this](TObject* S) { MoveBtnsClick(S); };
    y += ScaleByDpi(30);
    *n.Kohde = b;
  }
  Constraints().SetMinWidth(ScaleByDpi(300));
  Constraints().SetMinHeight(ScaleByDpi(400));
}

TNaytaForm::~TNaytaForm() = default;

void TNaytaForm::SetParentForm(TCustomForm* Value) {
  FParentForm = Value;
  // In explicit mode the window stays above the given parent instead of one picked from the active
  // form.
  SetPopupMode(pmExplicit);
  SetPopupParent(Value);
}

// The pointer is borrowed from FItems and is valid while the item stays there.
TSarakeItem* TNaytaForm::Item(int Sivu, int Rivi) const {
  return static_cast<TSarakeItem*>(Lista(Sivu)->Items()->Objects(Rivi));
}

// Columns that the user can't hide. Two of them depend on a setting of the school, so without a
// school they can be hidden like the rest.
bool TNaytaForm::AinaNakyva(int Nro) const {
  switch (Nro) {
    case 901:
    case 1007:
    case 1400:
    case 10101:
    case 10200:
    case 10301:
    case 10401:
    case 10501:
    case 10801: return true;
    case 625:
    case 725: return FKoulu && FKoulu->IsArviointiKerratToimintoKaytossa();
    default: return false;
  }
}

void TNaytaForm::DoShow() {
  TForm::DoShow();
  // DoShow can run more than once in a form's life; the guard in FormShow keeps the pages from
  // being added again.
  FormShow();
}

void TNaytaForm::FormShow() {
  // The flag is set only once there is a catalogue, so showing the form without one doesn't block
  // a later build.
  if (FRakennettu || !FValittavatLista) return;
  FRakennettu = true;
  TTabSheet* sivu = nullptr;
  std::vector<std::vector<TSarakeItem*>> sivut;
  for (int i = 0; i < FValittavatLista->Count(); ++i) {
    // Captions may hold quotes (registry query names): they come doubled.
    const QStringList osat = SarakeKatalogiKentat(FValittavatLista->Strings(i));
    // A line may have fewer than four fields, and the missing ones read as empty. The fields are
    // number, name, page caption and help text.
    auto osa = [&osat](int I) { return I < osat.size() ? osat.at(I) : QString(); };
    auto item = std::make_unique<TSarakeItem>();
    bool ok = false;
    item->Nro = osa(0).toInt(&ok);
    // An unreadable number becomes -1, which lies outside the query columns' range below -99.
    if (!ok) item->Nro = -1;
    item->Nimi = osa(1);
    item->Ohje = osa(3);
    if (FKoulu && item->Nro < -99)
      if (TSelkarSarakeHaku* h = FKoulu->FindSelkarSarakeHaku(item->Nro)) {
        // SetSarHaku replaces the name with the query's own, so the catalogue's name is kept aside
        // and put back unless it is empty.
        const QString nimi = item->Nimi;
        item->SetSarHaku(h);
        if (!nimi.isEmpty()) item->Nimi = nimi;
      }
    // Not listed: shown with the default width at the end; a hidden one
    // (stored or by default) keeps its negative width and stays unticked.
    int32_t koko = 0, paikka = 100;
    if (FKoulu) FKoulu->GetSarInfo(AsetusNro(FKoulu, item->Nro), koko, paikka);
    item->Leveys = koko;
    item->Paikka = paikka;
    const QString ryhma = osa(2);
    // A page starts when the group text changes from the previous line, so lines of one page must
    // stand together. Groups A, A, B, A give three pages, the last with the caption A again.
    if (!sivu || (sivu->Caption() != ryhma && !sivu->Caption().isEmpty())) {
      if (!sivu || !sivu->Caption().isEmpty()) {
        sivu = new TTabSheet(this);
        sivu->SetPageControl(SivuCtrl);
        auto* v = new TValChkList(this);
        v->SetParent(sivu);
        v->SetAlign(alClient);
        v->SetSelectOnClick(false);
        v->AllButton()->SetCaption(LocText(30, QStringLiteral("Kaikki")));
        v->NoneButton()->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
        TCheckListBox* l = v->Lista();
        l->SetStyle(lbOwnerDrawFixed);
        l->SetItemHeight(ScaleByDpi(16));
        // The list is captured because the draw handler must know which page's list it is drawing.
        l->OnDrawItem = [this, l](TWinControl*, int I, const TRect& R, TOwnerDrawState St) { PiirraItem(l, I, R, St); };
        // The user's tick and the two buttons' ticks alike.
        l->OnClickCheck = [this, l](TObject*) { SarakeChkListCheck(l); };
        v->OnCheck = [this, l](TObject*) { SarakeChkListCheck(l); };
        v->OnClick = [this](TObject* S) { SarakeChkListClick(S); };
        l->SetPopupMenu(PopupMenu);
        // The two lists of controls and sivut grow together, so one index means the same page in
        // all three, and in SivuCtrl as well.
        FListContainer.push_back(l);
        FValinnat.push_back(v);
        sivut.emplace_back();
      }
      sivu->SetCaption(ryhma);
    }
    sivut.back().push_back(item.get());
    // Moving the unique_ptr doesn't move the item itself, so the bare pointer stored just above
    // stays valid.
    FItems.push_back(std::move(item));
  }
  for (size_t s = 0; s < sivut.size(); ++s) {
    // Columns that share a place, such as all the unlisted ones at 100, must keep their catalogue
    // order, hence the stable sort.
    std::stable_sort(sivut[s].begin(), sivut[s].end(),
                     [](const TSarakeItem* A, const TSarakeItem* B) { return A->Paikka < B->Paikka; });
    TCheckListBox* l = FListContainer[s];
    for (TSarakeItem* it : sivut[s]) {
      const int r = l->Items()->AddObject(it->Nimi, it);
      // A width of 0 still counts as shown; only a negative one leaves the row unticked.
      l->SetChecked(r, it->Leveys >= 0);
    }
  }
  if (FAktTabi >= 0 && FAktTabi < SivuCtrl->PageCount()) SivuCtrl->SetActivePageIndex(FAktTabi);
  CenterForm(this, Screen ? Screen->ActiveForm() : nullptr);
  // Run when all the rows are in: it greys the columns that can't be hidden and locks the boxes if
  // the user lacks the right.
  for (TCheckListBox* l : FListContainer) SarakeChkListCheck(l);
  PaivitaNapit();
}

void TNaytaForm::PiirraItem(TCheckListBox* Lista, int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* c = Lista->Canvas();
  if (!c || Index < 0 || Index >= Lista->Items()->Count()) return;
  const bool valittu = State.Contains(odSelected);
  c->Brush()->SetColor(valittu ? clHighlight : clWhite);
  c->FillRect(Rect);
  c->Font()->SetSize(8);
  c->Font()->SetColor(valittu ? clWhite : clBlack);
  const QString nimi = Lista->Items()->Strings(Index);
  c->TextOut(Rect.Left + 2, Rect.Top + 1, nimi);
  int x = Rect.Left + 2 + c->TextWidth(nimi);
  auto* it = static_cast<TSarakeItem*>(Lista->Items()->Objects(Index));
  // A row without an item still gets its name, drawn above.
  if (!it) return;
  c->Font()->SetSize(7);
  c->Font()->SetColor(valittu ? clWhite : clGray);
  // The query and the help text follow the name on the same line, each starting where the previous
  // text ended. Empty ones leave no gap.
  for (const QString& lisa : {it->HakuSelvana(), it->Ohje}) {
    if (lisa.isEmpty()) continue;
    x += ScaleByDpi(6);
    c->TextOut(x, Rect.Top + 2, lisa);
    x += c->TextWidth(lisa);
  }
}

TCheckListBox* TNaytaForm::NykyinenLista() const {
  const int i = SivuCtrl->ActivePageIndex();
  // An active page without a list gives nullptr just as having no active page does, so callers
  // need a single test.
  return i >= 0 && i < ListaCount() ? Lista(i) : nullptr;
}

void TNaytaForm::PaivitaNapit() {
  const bool oikeus = Oikeus22();
  TCheckListBox* l = NykyinenLista();
  const bool valittu = l && l->ItemIndex() >= 0;
  // Moving needs a selected row as well as the right, while saving needs the right alone.
  for (TButton* b : {btnUp, btnDown, btnFirst, btnLast}) b->SetEnabled(valittu && oikeus);
  Tallenna->SetEnabled(oikeus);
  MenuTallenna->SetEnabled(oikeus);
}

void TNaytaForm::SarakeChkListCheck(TObject* Sender) {
  auto* l = dynamic_cast<TCheckListBox*>(Sender);
  // A sender that isn't a check list means the list of the current page.
  if (!l) l = NykyinenLista();
  if (!l) return;
  const bool oikeus = Oikeus22();
  for (int i = 0; i < l->Items()->Count(); ++i) {
    auto* it = static_cast<TSarakeItem*>(l->Items()->Objects(i));
    // Runs after each tick, so a column that can't be hidden turns grey again at once. A grey box
    // on any other column becomes an ordinary tick, so grey keeps its single meaning.
    if (AinaNakyva(it->Nro))
      l->SetState(i, cbGrayed);
    else if (l->State(i) == cbGrayed)
      l->SetState(i, cbChecked);
    l->SetItemEnabled(i, oikeus);
  }
  for (TValChkList* v : FValinnat)
    if (v->Lista() == l) {
      v->AllButton()->SetEnabled(oikeus);
      v->NoneButton()->SetEnabled(oikeus);
    }
  l->Invalidate();
  // The tab colours depend on whether a page has anything ticked, so the tabs are redrawn along
  // with the list.
  SivuCtrl->Invalidate();
}

void TNaytaForm::SarakeChkListClick(TObject*) { PaivitaNapit(); }

void TNaytaForm::SivuCtrlChange(TObject*) { PaivitaNapit(); }

void TNaytaForm::MoveBtnsClick(TObject* Sender) {
  TCheckListBox* l = NykyinenLista();
  if (!l || l->ItemIndex() < 0) return;
  const int vanha = l->ItemIndex();
  const int viimeinen = l->Items()->Count() - 1;
  int uusi = vanha;
  if (Sender == btnUp) uusi = vanha - 1;
  if (Sender == btnDown) uusi = vanha + 1;
  if (Sender == btnFirst) uusi = 0;
  if (Sender == btnLast) uusi = viimeinen;
  // Up from the first row gives -1 and down from the last gives one too many; both are dropped
  // here, as is a move to the row's own place.
  if (uusi < 0 || uusi > viimeinen || uusi == vanha) return;
  // State, lock, text and object are taken before the delete, because the inserted row starts
  // without them.
  const TCheckBoxState tila = l->State(vanha);
  const bool kaytossa = l->ItemEnabled(vanha);
  const QString teksti = l->Items()->Strings(vanha);
  TObject* olio = l->Items()->Objects(vanha);
  l->Items()->Delete(vanha);
  // The target index needs no correction after the delete. Moving A last in A, B, C leaves B, C,
  // and inserting at 2 gives B, C, A.
  l->Items()->InsertObject(uusi, teksti, olio);
  l->SetState(uusi, tila);
  l->SetItemEnabled(uusi, kaytossa);
  l->SetItemIndex(uusi);
}

void TNaytaForm::PrepareTallennus() {
  // Cleared first, so saving twice doesn't double the contents.
  FSaveBuffer.clear();
  bool eka = true;
  for (TCheckListBox* l : FListContainer) {
    if (l->Items()->Count() == 0) continue;
    // The break goes between pages that have rows, never before the first. Its leading 12 is the
    // length of the text after it.
    if (!eka) FSaveBuffer += Int16Raw(12) + QByteArray("SARAKE_BREAK");
    eka = false;
    for (int i = 0; i < l->Items()->Count(); ++i) {
      auto* it = static_cast<TSarakeItem*>(l->Items()->Objects(i));
      // Grey counts as shown, and the extra test covers a forced column whatever its box says.
      const bool nakyy = l->State(i) != cbUnchecked || AinaNakyva(it->Nro);
      // Hidden columns are written as -1, so their old width is lost. A column that was hidden and
      // is now ticked has a negative width, which becomes 0, the same as for unlisted columns.
      const int leveys = !nakyy ? -1 : std::max(it->Leveys, 0);
      // Four 16-bit words per row, the last being its place on its own page. Column 105 with width
      // 40 in the second row gives 8, 105, 40, 1.
      FSaveBuffer += Int16Raw(8) + Int16Raw(it->Nro) + Int16Raw(leveys) + Int16Raw(i);
    }
  }
}

void TNaytaForm::TallennaClick(TObject*) {
  // The buffer has to be ready before the modal result ends the dialog, as the caller reads it
  // right after that.
  PrepareTallennus();
  SetModalResult(mrOk);
}

void TNaytaForm::PoistuClick(TObject*) { SetModalResult(mrCancel); }

// ===========================================================================
// Registry-query columns
// ===========================================================================

TSarakeItem* TNaytaForm::ValittuItem() const {
  TCheckListBox* l = NykyinenLista();
  if (!l || l->ItemIndex() < 0) return nullptr;
  return static_cast<TSarakeItem*>(l->Items()->Objects(l->ItemIndex()));
}

QString TNaytaForm::SivunKanta() const {
  TCheckListBox* l = NykyinenLista();
  if (!l || l->Items()->Count() == 0) return QString();
  // The first row speaks for the whole page, so a page is expected to hold columns of one
  // register. An empty page has none.
  return SarakePerheenKanta(static_cast<TSarakeItem*>(l->Items()->Objects(0))->Nro);
}

TColor TNaytaForm::TabVari(int Sivu) const {
  if (Sivu < 0 || Sivu >= ListaCount()) return clNone;
  TCheckListBox* l = Lista(Sivu);
  // One shown column is enough for the normal colour; the grey at the end is for pages where
  // everything is hidden or that have no rows.
  for (int i = 0; i < l->Items()->Count(); ++i)
    if (l->State(i) != cbUnchecked || AinaNakyva(static_cast<TSarakeItem*>(l->Items()->Objects(i))->Nro)) return clNone;
  return TColor(8421504);
}

void TNaytaForm::MenuPopup(TObject*) {
  const QString kanta = SivunKanta();
  const bool nakyy = !kanta.isEmpty();
  // Adding needs a connection, the right to the page's register and the right to change columns.
  // Without them the command is visible but disabled.
  const bool uusi = nakyy && SelkarTalk() && KannassaOikeus(kanta, 15) && Oikeus22();
  TSarakeItem* it = ValittuItem();
  // Built-in columns have numbers above this limit, so they can't be edited or deleted from the
  // menu.
  const bool haku = it && it->Nro < -99;
  for (TMenuItem* m : {PopupNewSarake, MenuNewSarake}) {
    m->SetVisible(nakyy);
    m->SetEnabled(uusi);
  }
  for (TMenuItem* m : {PopupModSarake, MenuModSarake, PopupDelSarake, MenuDelSarake}) {
    m->SetVisible(nakyy);
    m->SetEnabled(haku);
  }
}

bool TNaytaForm::KysyHakurivi(TKanta* Kanta, QString& Haku) {
  // The registry's search-line dialog in its sort-order mode.
  if (!VakriPalvelut().KysySarakeHakurivi(Kanta, Haku, LocText(10986, QStringLiteral("Valitse sarakkeessa näytettävä tieto")),
                                          this))
    return false;
  // A blank query is treated like cancelling, so no empty column gets created.
  return !Haku.trimmed().isEmpty();
}

bool TNaytaForm::KysyNimi(QString& Nimi) {
  // Asks again until the name has something besides spaces; only cancelling gets out without one.
  for (;;) {
    if (!AskText(LocText(10987, QStringLiteral("Anna sarakkeen nimi")), Nimi, this)) return false;
    if (!Nimi.trimmed().isEmpty()) break;
  }
  // Double quotes become apostrophes, so Group "A" is stored as Group 'A'.
  Nimi.replace(QLatin1Char('"'), QLatin1Char('\''));
  return true;
}

void TNaytaForm::LisaaItem(TCheckListBox* Lista, std::unique_ptr<TSarakeItem> Item, bool Valittu) {
  // The row takes the bare pointer before the item is moved into FItems, since Item is empty after
  // the move.
  const int r = Lista->Items()->AddObject(Item->Nimi, Item.get());
  Lista->SetChecked(r, Valittu);
  FItems.push_back(std::move(Item));
}

void TNaytaForm::NewSarakeClick(TObject*) {
  TCheckListBox* l = NykyinenLista();
  const QString sivunKanta = SivunKanta();
  TClientKannat* kannat = ClientKannat();
  if (!l || sivunKanta.isEmpty() || !kannat || !FKoulu) return;
  // Taken from the page's first row and sent to the server, so the new column belongs to the same
  // family as its neighbours.
  const int perhe = Perhe(static_cast<TSarakeItem*>(l->Items()->Objects(0))->Nro);
  TKanta* kanta = kannat->FindRekByName(sivunKanta);
  if (!kanta) return;
  if (kanta->Nimi().compare(QLatin1String("Kurssit"), Qt::CaseInsensitive) == 0) {
    // A course column may show data of another register.
    QStringList nimet = {QStringLiteral("Kurssit"), QStringLiteral("OptHenk"), QStringLiteral("OppHenk"),
                         QStringLiteral("Henkilokunta"), QStringLiteral("HneHenk"), QStringLiteral("kalusto")};
    if (perhe == 700 || perhe == 900 || perhe == 1000 || perhe == 1500) nimet << QStringLiteral("PkHenk");
    std::vector<TKanta*> ehdokkaat;
    TStringList tekstit;
    // Offers only registers that exist on this connection and that the user may read. Both lists
    // grow together, so the chosen position fits either.
    for (const QString& n : nimet)
      if (TKanta* k = kannat->FindRekByName(n); k && KannassaOikeus(n, 15)) {
        ehdokkaat.push_back(k);
        tekstit.Add(k->LokalisoituRekisteriNimi(-1));
      }
    if (ehdokkaat.empty()) return;
    if (ehdokkaat.size() > 1) {
      const int r = OptionRadioRequest(
          LocText(10989, QStringLiteral("Valitse minkä rekisterin tiedon haluat näyttää sarakkeessa.")),
          LocText(10983, QStringLiteral("Lisää sarake Selkarin hakijalla")), &tekstit, 1, rqYesNo | 32, 32514, this);
      if (r <= 0) return;
      // The answer has one bit per choice and the lowest set bit wins: 4 gives position 2, the
      // third register. The bound keeps i inside the list even if no bit matches.
      int i = 0;
      while (i + 1 < static_cast<int>(ehdokkaat.size()) && !(r & (1 << i))) ++i;
      kanta = ehdokkaat[static_cast<size_t>(i)];
    } else {
      kanta = ehdokkaat.front();
    }
  }
  QString haku;
  if (!KysyHakurivi(kanta, haku)) return;
  // The readable form of the query is offered as a ready name for the user to accept or change.
  QString nimi = KannanHakuriviAsText(kanta, haku);
  if (!KysyNimi(nimi)) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  const int32_t nro = talk->AddSelkarSarakeHaku(FKoulu->KouluId(), nimi, perhe, kanta->Nimi().toLower(), haku, 0);
  // Query columns are numbered below -99, so anything else means that the server didn't create
  // one.
  if (nro >= -99) {
    NaytaPalvelimenKielto();
    return;
  }
  // The new query is looked up in the school's model right after this, so the updates must be
  // taken in first.
  VakriUpdateNow();
  if (TSelkarSarakeHaku* h = FKoulu->FindSelkarSarakeHaku(nro)) {
    auto it = std::make_unique<TSarakeItem>();
    it->Nro = nro;
    it->SetSarHaku(h);
    // SetSarHaku has just set the name from the query; the one the user accepted is put back.
    it->Nimi = nimi;
    LisaaItem(l, std::move(it), true);
    FForceUpdate = true;
    // Gives the new row the same locks as the others and redraws the tab, which may have been
    // grey.
    SarakeChkListCheck(l);
  }
}

void TNaytaForm::ModSarakeClick(TObject*) {
  TSarakeItem* it = ValittuItem();
  TCheckListBox* l = NykyinenLista();
  if (!it || it->Nro >= 0 || !FKoulu || !l) return;
  TSelkarSarakeHaku* h = FKoulu->FindSelkarSarakeHaku(it->Nro);
  if (!h) return;
  TClientKannat* kannat = SelkarTalk() ? ClientKannat() : nullptr;
  TKanta* kanta = kannat ? kannat->FindRekByName(it->Kanta) : nullptr;
  QString haku = it->Haku;
  if (!KysyHakurivi(kanta, haku)) return;
  QString nimi = it->Nimi;
  if (!KysyNimi(nimi)) return;
  // Nothing changed, so the server is not called and no forced update is asked for.
  if (haku == it->Haku && nimi == it->Nimi) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  // Passing the existing number makes this a change of that query, where NewSarakeClick passes 0
  // to create one.
  const int32_t nro = talk->AddSelkarSarakeHaku(FKoulu->KouluId(), nimi, 0, QString(), haku, it->Nro);
  if (nro >= -99) {
    NaytaPalvelimenKielto();
    return;
  }
  VakriUpdateNow();
  if (TSelkarSarakeHaku* uusi = FKoulu->FindSelkarSarakeHaku(nro)) it->SetSarHaku(uusi);
  it->Nimi = nimi;
  l->Items()->SetStrings(l->ItemIndex(), nimi);
  FForceUpdate = true;
}

void TNaytaForm::DelSarakeClick(TObject*) {
  TSarakeItem* it = ValittuItem();
  TCheckListBox* l = NykyinenLista();
  if (!it || it->Nro >= 0 || !FKoulu || !l) return;
  TSelkarSarakeHaku* h = FKoulu->FindSelkarSarakeHaku(it->Nro);
  if (!h) return;
  const int r = OptionRequest(
      Format(LocText(10988, QStringLiteral("Haluatko varmasti poistaa sarakkeen \"%s\" ?")), {h->Nimi()}),
      LocText(9271, QStringLiteral("Varmistus")), nullptr, 0, rqYesNo, false, 32514, this);
  if (r < 0) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  // The server is asked first, and the row stays in the list if it refuses.
  if (!talk->PoistaOlioita(FKoulu->KouluId(), SelkarSarakeHakuTyyppi, OlioIdxBuf(h), QString())) {
    NaytaPalvelimenKielto();
    return;
  }
  VakriUpdateNow();
  const int rivi = l->ItemIndex();
  // The row goes before the item it points to. The erase below destroys the item, and neither it
  // nor h may be used after that.
  l->Items()->Delete(rivi);
  FItems.erase(std::remove_if(FItems.begin(), FItems.end(), [it](const auto& p) { return p.get() == it; }),
               FItems.end());
  FForceUpdate = true;
  // The deleted row was the selected one, so the move buttons have to be looked at again.
  PaivitaNapit();
}

void NaytaSarakeValitsinDialogi(TSarakeValitsin& V) {
  auto f = std::make_unique<TNaytaForm>(nullptr);
  if (V.ParentForm) f->SetParentForm(V.ParentForm);
  f->SetTag(7);
  // All the inputs must be set before ShowModal, because the pages are built from them when the
  // form shows.
  f->SetValittavatLista(V.ValittavatLista);
  f->SetNakyvatLista(V.NakyvatLista);
  f->SetAktiivinenTabi(V.AktiivinenTabi);
  f->SetKoulu(V.Koulu);
  V.Ok = f->ShowModal() == mrOk;
  // Read after cancelling too, since query columns may have been changed on the server by then.
  // SaveBuffer has contents only if the user saved.
  V.ForceUpdate = f->ForceUpdate();
  V.SaveBuffer = f->SaveBuffer();
}


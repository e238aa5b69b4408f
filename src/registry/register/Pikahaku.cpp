/*
 * Runs the quick search dialog, which finds cards either by number or personal identity code or by
 * a name typed ahead. The list control does not talk to the server itself: it passes the typed
 * filter to a callback, which the form answers with a server query. Both ways of searching end in
 * the same method, which hands the hits to the register window and closes the dialog. The database
 * and the register window must be set before the dialog is first shown, because the list is built
 * then from the database's settings. The last part is the window's command that opens the dialog
 * modally.
 */
#include "registry/register/Pikahaku.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuTaytot.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/hakuform.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The server is asked for one hit more than is shown: the last one only
// tells that there are more.
constexpr int32_t kNaytetaan = 40;

}  // namespace

// ---------------------------------------------------------------------------
// The typed-ahead list

TPikaHakuLista::TPikaHakuLista(TComponent* AOwner) : TCustomControl(AOwner) {
  FEdit = new TEdit(this);
  FEdit->SetName(QStringLiteral("PikaEdit"));
  FEdit->SetParent(this);
  // Key down and key up work as a pair: the first notes the text, the second searches if it has
  // changed since.
  FEdit->OnKeyDown = [this](TObject*, TVirtualKey& Key, TShiftState) { EditKeyDown(Key); };
  FEdit->OnKeyUp = [this](TObject*, TVirtualKey&, TShiftState) { EditKeyUp(); };
  FEdit->OnKeyPress = [this](TObject*, QChar& Key) {
    if (Key != QChar(13)) return;
    // Zeroing the key marks Enter as handled. The whole current hit list is delivered, not only a
    // selected row.
    Key = QChar(0);
    if (OnSelect) OnSelect(this, FHakuLista);
  };
  FLista = new TNumListBox(this);
  FLista->SetName(QStringLiteral("PikaLista"));
  FLista->SetParent(this);
  FLista->SetMultiSelect(true);
  // Entering the list with no current row picks the first one, so the arrow keys and Enter have a
  // row to start from.
  FLista->OnEnter = [this](TObject*) {
    if (FLista->Count() > 0 && FLista->ItemIndex() < 0) {
      FLista->SetItemIndex(0);
      FLista->SetSelected(0, true);
    }
  };
  FLista->OnKeyDown = [this](TObject*, TVirtualKey& Key, TShiftState) { ListaKeyDown(Key); };
  FLista->OnClick = [this](TObject*) { ListaClick(); };
  FLista->OnDblClick = [this](TObject*) {
    if (OnSelect) OnSelect(this, FHakuLista);
  };
  FArkistoGrp = new TRadioGroup(this);
  FArkistoGrp->SetName(QStringLiteral("ArkistoGrp"));
  FArkistoGrp->SetParent(this);
  FArkistoGrp->SetColumns(3);
  FArkistoGrp->SetCaption(QString());
  FArkistoGrp->OnClick = [this](TObject*) { ArkistoClick(); };
  SetBounds(0, 0, ScaleByDpi(400), ScaleByDpi(220));
  Asettele();
}

void TPikaHakuLista::SetLinkMuoto(const QString& Value) {
  // The form is never left empty, since HaePikaLista answers an empty one with no query at all.
  FLinkMuoto = Value.isEmpty() ? QStringLiteral("K2") : Value;
}

int32_t TPikaHakuLista::ArkistoMode() const { return FArkistoGrp->ItemIndex(); }

void TPikaHakuLista::SetArkistoMode(int32_t Value) {
  // The choices are added on the first call only, and they must exist before an index can be set.
  // Their order fixes the mode numbers: 0 leaves the archive out, 1 includes it and 2 searches it
  // alone.
  if (FArkistoGrp->Items()->Count() == 0) {
    FArkistoGrp->Items()->Add(LocText(260, QStringLiteral("Älä hae arkistosta")));
    FArkistoGrp->Items()->Add(LocText(259, QStringLiteral("Hae myös arkistosta")));
    FArkistoGrp->Items()->Add(LocText(258, QStringLiteral("Hae vain arkistosta")));
  }
  // The mode is stored before the button is set. Should setting the index raise a click,
  // ArkistoClick then sees no change and starts no search.
  FArkMode = Value;
  FArkistoGrp->SetItemIndex(Value);
}

void TPikaHakuLista::Refresh() { Hae(); }

void TPikaHakuLista::Hae() {
  FLista->Clear();
  // The asterisk turns the typed text into a prefix search: "Vir" is sent as "Vir*", and an empty
  // field as "*" alone. The callback fills FHakuLista by reference.
  if (FGetListEvent) FGetListEvent(FEdit->Text() + QStringLiteral("*"), FLinkKanta, FLinkMuoto, QString(), 0, FHakuLista);
  // The list box is filled from a copy, so nothing done to the argument can alter the stored hits
  // that are later handed to OnSelect.
  TPikaHakuOsumat kopio = FHakuLista;
  TaytaNumListBox(kopio, FLista, true);
}

void TPikaHakuLista::Resize() {
  TCustomControl::Resize();
  Asettele();
}

void TPikaHakuLista::Asettele() {
  // A resize can arrive before the constructor has created all three children.
  if (!FEdit || !FLista || !FArkistoGrp) return;
  const int w = Width();
  FEdit->SetBounds(0, 0, w, FEdit->Height());
  FArkistoGrp->SetBounds(0, Height() - ScaleByDpi(35), w, ScaleByDpi(32));
  const int top = FEdit->Top() + FEdit->Height() + ScaleByDpi(1);
  // The list gets what is left between the edit and the archive choice. Unscaled, with height 220
  // and an edit 21 high, the choice starts at 185 and the list at 22, so the list is 185 - 6 - 22
  // = 157 high. The clamp keeps a very low control from giving a negative height.
  FLista->SetBounds(0, top, w, std::max(0, FArkistoGrp->Top() - ScaleByDpi(6) - top));
}

void TPikaHakuLista::EditKeyDown(TVirtualKey& Key) {
  FDownTeksti = FEdit->Text();
  // Down moves from the edit into the list. The key is zeroed so that the edit does not act on it
  // too.
  if (Key == VK_DOWN) {
    Key = 0;
    if (FLista->CanFocus()) FLista->SetFocus();
  }
}

void TPikaHakuLista::EditKeyUp() {
  // Keys that leave the text alone, such as arrows or Shift, cause no server query.
  if (FEdit->Text() != FDownTeksti) Hae();
}

void TPikaHakuLista::ListaKeyDown(TVirtualKey& Key) {
  const int i = FLista->ItemIndex();
  int uusi = i;
  if ((Key == VK_LEFT || Key == VK_UP) && i > 0) uusi = i - 1;
  // With no current row the index is -1, so Down goes to row 0 if the list has rows. In an empty
  // list -1 is not below -1, and nothing moves.
  if ((Key == VK_RIGHT || Key == VK_DOWN) && i < FLista->Count() - 1) uusi = i + 1;
  if (uusi != i) {
    // The list allows multiple selection, so the other rows are deselected explicitly to leave
    // just the new one.
    for (int j = 0; j < FLista->Count(); ++j) FLista->SetSelected(j, j == uusi);
    FLista->SetItemIndex(uusi);
  }
  if (Key == VK_RETURN && FLista->ItemIndex() >= 0) ListaClick();
  // Every key is swallowed, not only those handled above, so the list box's own handling cannot
  // move the selection a second time.
  Key = 0;
}

void TPikaHakuLista::ListaClick() {
  const int i = FLista->ItemIndex();
  if (i < 0) return;
  // Putting the row's text in the edit starts no new search, because searches start from the
  // edit's key up and not from a text change.
  FEdit->SetText(FLista->Items()->Strings(i));
  ValitutOsumat(FHakuLista, FLista);
}

void TPikaHakuLista::ArkistoClick() {
  // A click on the choice already in force is ignored, which saves a query.
  if (FArkistoGrp->ItemIndex() == FArkMode) return;
  FArkMode = FArkistoGrp->ItemIndex();
  Hae();
}

// ---------------------------------------------------------------------------
// The form

TPikaHakuForm::TPikaHakuForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Pikahaku"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);
  SetClientSize(ScaleByDpi(510), ScaleByDpi(313));
  HakuFrame1 = new TGroupBox(this);
  HakuFrame1->SetName(QStringLiteral("HakuFrame1"));
  HakuFrame1->SetParent(this);
  HakuFrame1->SetCaption(QStringLiteral("Haku korttinumeron tai henkilötunnuksen perusteella"));
  HakuFrame1->SetBounds(ScaleByDpi(6), ScaleByDpi(4), ScaleByDpi(497), ScaleByDpi(46));
  HakuFrame1->SetAnchors(TAnchors{akLeft, akTop, akRight});
  Numerorivi = new TEdit(this);
  Numerorivi->SetName(QStringLiteral("Numerorivi"));
  Numerorivi->SetParent(HakuFrame1);
  Numerorivi->SetBounds(ScaleByDpi(8), ScaleByDpi(16), ScaleByDpi(401), ScaleByDpi(21));
  Numerorivi->OnKeyPress = [this](TObject* s, QChar& k) { NumeroriviKeyPress(s, k); };
  HaeNum = new TButton(this);
  HaeNum->SetName(QStringLiteral("HaeNum"));
  HaeNum->SetParent(HakuFrame1);
  HaeNum->SetCaption(QStringLiteral("Hae"));
  HaeNum->SetBounds(ScaleByDpi(416), ScaleByDpi(16), ScaleByDpi(73), ScaleByDpi(21));
  HaeNum->OnClick = [this](TObject* s) { HaeNumClick(s); };
  HakuFrame2 = new TGroupBox(this);
  HakuFrame2->SetName(QStringLiteral("HakuFrame2"));
  HakuFrame2->SetParent(this);
  HakuFrame2->SetCaption(QStringLiteral("Haku nimen perusteella"));
  HakuFrame2->SetBounds(ScaleByDpi(6), ScaleByDpi(56), ScaleByDpi(497), ScaleByDpi(249));
  HakuFrame2->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  auto nappi = [this](const QString& Nimi, int Top, const QString& Teksti) {
    auto* b = new TButton(this);
    b->SetName(Nimi);
    b->SetParent(HakuFrame2);
    b->SetCaption(Teksti);
    b->SetBounds(ScaleByDpi(416), ScaleByDpi(Top), ScaleByDpi(73), ScaleByDpi(25));
    return b;
  };
  HaeNimi = nappi(QStringLiteral("HaeNimi"), 16, QStringLiteral("Hae"));
  HaeNimi->OnClick = [this](TObject* s) { HaeNimiClick(s); };
  Asetukset = nappi(QStringLiteral("Asetukset"), 118, QStringLiteral("Asetukset"));
  Asetukset->OnClick = [this](TObject* s) { AsetuksetClick(s); };
  Sulje = nappi(QStringLiteral("Sulje"), 220, QStringLiteral("Sulje"));
  Sulje->OnClick = [this](TObject* s) { SuljeClick(s); };
  // The program-wide font.
  ApplyDefaultFont(this);
  OnShow = [this](TObject*) { FormShow(); };
}

void TPikaHakuForm::FormShow() {
  // The list's pointer doubles as the mark that the set-up is done, so showing the form again
  // changes nothing. It also means a database set after the first showing does not reach the list.
  if (FPikaLista) return;
  SetCaption(LocText(5153, QStringLiteral("Pikahaku")));
  HakuFrame1->SetCaption(LocText(4493, QStringLiteral("Haku kortin numeron tai henkilötunnuksen perusteella")));
  FHakuCap = LocText(4492, QStringLiteral("Haku luettelojärjestyksen perusteella"));
  HakuFrame2->SetCaption(FHakuCap);
  HaeNum->SetCaption(LocText(14, QStringLiteral("Hae")));
  HaeNimi->SetCaption(LocText(14, QStringLiteral("Hae")));
  Asetukset->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));

  FPikaLista = new TPikaHakuLista(this);
  FPikaLista->SetName(QStringLiteral("PikaHakuLista"));
  FPikaLista->SetParent(HakuFrame2);
  // The list borrows the number field's left, top and width. The two lie in different group boxes,
  // but positions are relative to the parent, so the columns line up. The height leaves 2 units at
  // the bottom.
  FPikaLista->SetBounds(Numerorivi->Left(), Numerorivi->Top(), Numerorivi->Width(),
                        HakuFrame2->Height() - ScaleByDpi(2) - Numerorivi->Top());
  if (FKanta) {
    FPikaLista->SetLinkKanta(FKanta->Nimi());
    QString muoto = FKanta->PikaAakkostus();
    // The listing form is chosen in three steps: the quick search's own saved one, then the
    // school's ordering, with school index 0 if there are no rights data, and last the list's
    // built-in default if that is empty too.
    if (muoto.isEmpty()) {
      TVuDerovuTalk* talk = SelkarTalk();
      TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
      muoto = FKanta->Aakkostus(o ? o->KouluIdx() : 0);
    }
    FPikaLista->SetLinkMuoto(muoto);
  }
  {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    TClientKannat* kannat = ClientKannat();
    // Without the school record base the archive setting keeps the value it had.
    if (kannat && kannat->FindRekByName(QStringLiteral("KoulunTiedot"))) {
      TClientKoulunTiedot tiedot(kannat, o ? o->KouluIdx() : 0);
      FPikaHakuArk = tiedot.PikaHakuArk();
    }
  }
  // The school's setting can only start the list in mode 0 or 1; mode 2, the archive alone, comes
  // from the user's choice.
  FPikaLista->SetArkistoMode(FPikaHakuArk ? 1 : 0);
  // No search is made on opening: the list stays empty until the text or the archive choice
  // changes or the settings dialog is accepted.
  FPikaLista->SetOnGetList([this](const QString& Filter, const QString& K, const QString& Muoto, const QString& Haku,
                                  int32_t Valittu, TPikaHakuOsumat& Lista) {
    HaePikaLista(Filter, K, Muoto, Haku, Valittu, Lista);
  });
  FPikaLista->OnSelect = [this](TObject* s, const TPikaHakuOsumat& o) { NaytaPikaHaunOsumat(s, o); };
  FPikaLista->Edit()->SetTabOrder(0);
  if (FPikaLista->Edit()->CanFocus()) FPikaLista->Edit()->SetFocus();
  // With key preview the form sees Esc before the focused control does, so it closes the dialog
  // from any field.
  SetKeyPreview(true);
  OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TPikaHakuForm::HaeNumClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  TPikaHakuOsumat osumat;
  {
    // The wait cursor lasts only for this block, so it is gone before the hits are shown. The
    // register's own ordering goes along with the query, or an empty string when there is no
    // register.
    TCursorScope odota;
    talk->HaeNumRivi(FKanta->Nimi(), Numerorivi->Text(),
                     FRekRuutu && FRekRuutu->Rekisteri() ? FRekRuutu->Rekisteri()->Aakkostus() : QString(), osumat,
                     false);
  }
  // A number that finds nothing leaves the dialog open with the typed text in place for another
  // try.
  if (!osumat.empty()) NaytaPikaHaunOsumat(this, osumat);
}

void TPikaHakuForm::NumeroriviKeyPress(TObject* Sender, QChar& Key) {
  if (Key != QChar(13)) return;
  Key = QChar(0);
  HaeNumClick(Sender);
}

void TPikaHakuForm::HaeNimiClick(TObject*) {
  // The button makes no new query; it delivers the hits the list already holds, and does nothing
  // if there are none.
  if (FPikaLista && !FPikaLista->HakuLista().empty()) NaytaPikaHaunOsumat(this, FPikaLista->HakuLista());
}

void TPikaHakuForm::AsetuksetClick(TObject*) {
  if (!FPikaLista) return;
  auto* d = new TAakkostusHakuruutu(Application);
  d->SetKanta(FKanta);
  d->SetJarjestysVisible(false);
  d->SetRuutuTyyppi(rtAakk);
  d->SetHakuRivi(FPikaLista->LinkMuoto());
  CenterForm(d, this);
  d->ShowModal();
  // Only an accepted dialog changes the form in use, and the list is then searched again with it.
  if (d->ClickedOk()) {
    FPikaLista->SetLinkMuoto(d->HakuRivi());
    FPikaLista->Refresh();
  }
  // A default marked or unmarked in the dialog counts even when cancelled.
  const QString oletus = d->OletusAakkostus();
  // An empty answer means the default was not touched. A single hyphen means it was removed: an
  // empty string is saved, and the next quick search falls back to the school's ordering.
  if (!oletus.isEmpty() && FKanta) FKanta->SavePikaAakkostus(oletus == QLatin1String("-") ? QString() : oletus);
  d->Release();
}

void TPikaHakuForm::SuljeClick(TObject*) { Close(); }

void TPikaHakuForm::FormKeyPress(TObject*, QChar& Key) {
  if (Key != QChar(27)) return;
  Key = QChar(0);
  Close();
}

void TPikaHakuForm::HaePikaLista(const QString& Filter, const QString& K, const QString& Muoto, const QString& Haku,
                                 int32_t Valittu, TPikaHakuOsumat& Lista) {
  if (Muoto.isEmpty()) return;
  TVuDerovuTalk* talk = SelkarTalk();
  // Without a connection both the hit list and the caption stay as they were.
  if (!talk) return;
  talk->HaeLinkCache(K, FieldListToExpression(Muoto), Filter, Valittu, kNaytetaan + 1, FPikaHakuArk, Lista, false,
                     FPikaLista ? FPikaLista->ArkistoMode() : 0, Haku);
  QString lkm = QString::number(Lista.size());
  // If 41 hits come back, the list is cut to 40 and the caption ends in "(40+)". Exactly 40 hits
  // stay whole and give "(40)".
  if (Lista.size() > static_cast<size_t>(kNaytetaan)) {
    Lista.resize(kNaytetaan);
    lkm = QString::number(kNaytetaan) + QLatin1Char('+');
  }
  // The caption is built each time from the stored base text, so the counts do not pile up.
  HakuFrame2->SetCaption(FHakuCap + QStringLiteral(" (") + lkm + QLatin1Char(')'));
}

void TPikaHakuForm::NaytaPikaHaunOsumat(TObject*, const TPikaHakuOsumat& Osumat) {
  if (Osumat.empty()) {
    MessageBeep(0);
    return;
  }
  // The hits usually arrive as a reference to the list control's own data. The copy stays
  // unchanged if anything called below alters that list.
  const TPikaHakuOsumat osumat = Osumat;
  if (FRekRuutu) {
    FRekRuutu->NumHakuToHaku(osumat, FPikaLista ? FPikaLista->LinkMuoto() : QString());
    // A single hit is also opened as a card; several are only left in the register window's list
    // for the user to choose from.
    if (osumat.size() == 1) FRekRuutu->ValitseKortti(osumat[0].Numero);
  }
  Close();
}

// ---------------------------------------------------------------------------
// The register window's command

void TCustomRekRuutu::PikahakuClick(TObject*) {
  // The quick search fills the name list anew: the shown card is left first.
  if (!Clear()) return;
  if (LuetteloTab && LuetteloTab->TabIndex() != 0) {
    // The search results belong to the first tab. The change handler is called explicitly after
    // the index is set, so the contents follow the tab.
    LuetteloTab->SetTabIndex(0);
    LuetteloTabChange(LuetteloTab);
  }
  auto* f = new TPikaHakuForm(Application);
  f->SetKanta(RekKanta());
  f->SetRekRuutu(this);
  // The pointer is valid only while the dialog runs and is cleared straight after, before the form
  // is released.
  FPikaHakuForm = f;
  CenterForm(f, this);
  f->ShowModal();
  FPikaHakuForm = nullptr;
  UpdateLkm();
  // If the program is shutting down, the form is left to Application, which owns it.
  if (!Application->Terminated()) f->Release();
}

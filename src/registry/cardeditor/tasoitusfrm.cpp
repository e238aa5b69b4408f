/*
 * Moves selected items between two numbered lists, either for a modal chooser or for transferring
 * students' study records between two books. The base window builds the controls and leads double
 * clicks, keys and arrow buttons into one virtual SiirraValitut, which ends in PaivitaTila to
 * refresh counts, layout and the save button. Each subclass constructor calls Alusta, because the
 * virtual AlustaLomake would not reach an override from the base constructor. The chooser hands
 * one list back to its caller, while the book window notes each move in the change sets of both
 * sides and writes nothing until Hyvaksy.
 */
#include "registry/cardeditor/tasoitusfrm.h"

#include <QCollator>
#include <algorithm>
#include <vector>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

// The list's items in order.
TPikaHakuOsumat ListanRivit(TNumListBox* Lista) {
  TPikaHakuOsumat out;
  for (int i = 0; i < Lista->Count(); ++i) out.push_back({Lista->GetNum(i), Lista->Items()->Strings(i)});
  return out;
}

// Refills a list sorted by text.
void Jarjesta(TNumListBox* Lista) {
  // The rows are taken out first, since the list is their only holder and is cleared before it is
  // refilled.
  TPikaHakuOsumat rivit = ListanRivit(Lista);
  QCollator c;
  // Names are compared by the locale's collation rules, and the stable sort keeps rows with equal
  // names in their earlier order.
  std::stable_sort(rivit.begin(), rivit.end(),
                   [&](const TPikaHakuOsuma& a, const TPikaHakuOsuma& b) { return c.compare(a.Nimi, b.Nimi) < 0; });
  Lista->Clear();
  for (const TPikaHakuOsuma& r : rivit) Lista->AddItem(r.Nimi, r.Numero);
}

// Gives null both when the registers are not available and when none has this name; callers must
// test for it.
TKanta* Rekisteri(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

// Never returns null: when the register is not found the card is still made, only without a
// register.
std::unique_ptr<TRekKortti> UusiKortti(const QString& Kanta) {
  auto k = std::make_unique<TRekKortti>();
  if (TKanta* kanta = Rekisteri(Kanta)) k->SetKanta(kanta);
  return k;
}

// A text of a sorted-fields reply: at most 255 bytes, UTF-8 when valid,
// trailing blanks removed.
QString VastausTeksti(const QByteArray& Tavut) {
  QString s = RawToStr(Tavut.left(255));
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// The window

TTasoitusForm::TTasoitusForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Ryhmien tasoitus"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(471), ScaleByDpi(329));
  Constraints().SetMinWidth(ScaleByDpi(400));
  Constraints().SetMinHeight(ScaleByDpi(250));

  ListaPopup = new TPopupMenu(this);
  // The three items share one handler, which tells them apart by Tag: 1 selects all, 2 inverts, 3
  // clears.
  auto item = [this](const QString& Nimi, int Tag, const QString& Teksti) {
    auto* m = new TMenuItem(this);
    m->SetName(Nimi);
    m->SetTag(Tag);
    m->SetCaption(Teksti);
    m->OnClick = [this](TObject* s) { ValKaikkiMnuClick(s); };
    ListaPopup->Items()->Add(m);
    return m;
  };
  ValKaikkiMnu = item(QStringLiteral("ValKaikkiMnu"), 1, QStringLiteral("Valitse kaikki"));
  ValKaantMenu = item(QStringLiteral("ValKaantMenu"), 2, QStringLiteral("Valitse käänteisesti"));
  PoistaValMenu = item(QStringLiteral("PoistaValMenu"), 3, QStringLiteral("Poista valinnat"));

  auto paneeli = [this](const QString& Nimi) {
    auto* p = new TPanel(this);
    p->SetName(Nimi);
    p->SetCaption(QString());
    p->SetHeight(ScaleByDpi(21));
    p->SetParent(this);
    return p;
  };
  Otsikko1 = paneeli(QStringLiteral("Otsikko1"));
  Otsikko2 = paneeli(QStringLiteral("Otsikko2"));
  auto lista = [this](const QString& Nimi) {
    auto* l = new TNumListBox(this);
    l->SetName(Nimi);
    l->SetMultiSelect(true);
    // Both lists use the same menu, so the handler has to ask the menu which list it was opened
    // on.
    l->SetPopupMenu(ListaPopup);
    l->SetParent(this);
    return l;
  };
  Lista1 = lista(QStringLiteral("Lista1"));
  Lista1->OnDblClick = [this](TObject* s) { Lista1DblClick(s); };
  Lista1->OnKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) { Lista1KeyDown(s, k, sh); };
  Lista2 = lista(QStringLiteral("Lista2"));
  Lista2->OnDblClick = [this](TObject* s) { Lista2DblClick(s); };
  Lista2->OnKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) { Lista2KeyDown(s, k, sh); };
  auto nuoli = [this](const QString& Nimi) {
    auto* b = new TBitBtn(this);
    b->SetName(Nimi);
    b->SetCaption(QString());
    // The arrows are left out of the tab order; from the keyboard the move is made inside the
    // lists.
    b->SetTabStop(false);
    b->SetBounds(0, 0, ScaleByDpi(25), ScaleByDpi(40));
    b->SetParent(this);
    // One handler serves both arrows and takes the direction from the button that sent the click.
    b->OnClick = [this](TObject* s) { SiirraClick(s); };
    return b;
  };
  Siirra1 = nuoli(QStringLiteral("Siirra1"));
  Siirra2 = nuoli(QStringLiteral("Siirra2"));
  auto nappi = [this](const QString& Nimi, const QString& Teksti) {
    auto* b = new TButton(this);
    b->SetName(Nimi);
    b->SetCaption(Teksti);
    b->SetBounds(0, 0, ScaleByDpi(81), ScaleByDpi(25));
    b->SetParent(this);
    return b;
  };
  Tallenna = nappi(QStringLiteral("Tallenna"), QStringLiteral("Tallenna"));
  Tallenna->OnClick = [this](TObject* s) { TallennaClick(s); };
  Hylkaa = nappi(QStringLiteral("Hylkaa"), QStringLiteral("Hylkää"));
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  Hylkaa->SetCancel(true);
  auto lkm = [this](const QString& Nimi) {
    auto* l = new TLabel(this);
    l->SetName(Nimi);
    l->SetCaption(QStringLiteral("Lkm: 0"));
    l->SetParent(this);
    return l;
  };
  Lkm1 = lkm(QStringLiteral("Lkm1"));
  Lkm2 = lkm(QStringLiteral("Lkm2"));
}

TTasoitusForm::~TTasoitusForm() { VapautaLomake(); }

void TTasoitusForm::Alusta() {
  // The flag is set before the virtual call, so AlustaLomake runs once even if Alusta is called
  // again.
  if (FAlustettu) return;
  FAlustettu = true;
  AlustaLomake();
  FormResize();
}

void TTasoitusForm::AlustaLomake() {
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  ValKaikkiMnu->SetCaption(LocText(23, QStringLiteral("Valitse kaikki")));
  ValKaantMenu->SetCaption(LocText(92, QStringLiteral("Valitse käänteisesti")));
  PoistaValMenu->SetCaption(LocText(98, QStringLiteral("Poista valinnat")));
  // An empty result is refused by default; a caller that accepts one must call SetSalliTyhja after
  // construction.
  FTyhjaSallittu = false;
  TBitmap kuva;
  kuva.LoadFromResourceName(QStringLiteral("NUOLISEURAAVA"));
  Siirra1->SetGlyph(kuva);
  kuva.LoadFromResourceName(QStringLiteral("NUOLIEDELLINEN"));
  Siirra2->SetGlyph(kuva);
}

void TTasoitusForm::Clear() {
  Lista1->Clear();
  Lista2->Clear();
  PaivitaTila();
}

// Siirra1 moves to the right, towards Lista2; any other sender moves to the left.
void TTasoitusForm::SiirraClick(TObject* Sender) { SiirraValitut(Sender == Siirra1); }

// Goes through the button's own click, so that SiirraClick sees the button as Sender and gets the
// direction from it.
void TTasoitusForm::Lista1DblClick(TObject*) { Siirra1->Click(); }

void TTasoitusForm::Lista2DblClick(TObject*) { Siirra2->Click(); }

void TTasoitusForm::Lista1KeyDown(TObject*, TVirtualKey& Key, TShiftState) {
  if (Key == 13 || Key == 32) Siirra1->Click();
}

void TTasoitusForm::Lista2KeyDown(TObject*, TVirtualKey& Key, TShiftState) {
  if (Key == 13 || Key == 32) Siirra2->Click();
}

void TTasoitusForm::ValKaikkiMnuClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // The popup component tells which list is meant; anything but the two lists is ignored.
  auto* l = dynamic_cast<TNumListBox*>(ListaPopup->PopupComponent());
  if (!m || (l != Lista1 && l != Lista2) || !l) return;
  for (int i = 0; i < l->Count(); ++i) {
    switch (m->Tag()) {
      case 1: l->SetSelected(i, true); break;
      // With rows selected as yes, no, yes the result is no, yes, no.
      case 2: l->SetSelected(i, !l->Selected(i)); break;
      case 3: l->SetSelected(i, false); break;
      default: break;
    }
  }
}

void TTasoitusForm::PaivitaTila() {
  const QString lkm = LocText(3994, QStringLiteral("Lkm:"));
  Lkm1->SetCaption(lkm + QLatin1Char(' ') + QString::number(Lista1->Count()));
  Lkm2->SetCaption(lkm + QLatin1Char(' ') + QString::number(Lista2->Count()));
  // New counts change the width of the labels, which are centred by width, so the layout is done
  // again.
  FormResize();
}

void TTasoitusForm::Resize() {
  TForm::Resize();
  FormResize();
}

void TTasoitusForm::FormResize() {
  // Lkm2 is the last control the constructor makes. While it is null, some control used below may
  // be missing, and a resize during construction ends here.
  if (!Lkm2) return;
  const int m = ScaleByDpi(5);
  const int w = ClientWidth(), h = ClientHeight();
  // Four margins and the arrow column are taken off and the rest is halved. At 96 dpi a client
  // width of 471 gives (471 - 25 - 20) / 2 = 213: Lista1 covers 5 to 218, the arrows 223 to 248
  // and Lista2 253 to 466, which leaves a margin of 5.
  const int listaW = (w - Siirra1->Width() - 4 * m) / 2;
  const int listaTop = Otsikko1->Height();
  // The button row and a margin on each side of it are kept free: a height of 329 gives 294, with
  // the buttons from 299 to 324.
  const int listaBottom = h - 2 * m - Tallenna->Height();
  Lista1->SetBounds(m, listaTop, listaW, listaBottom - listaTop);
  Lista2->SetBounds(Lista1->Left() + Lista1->Width() + Siirra1->Width() + 2 * m, listaTop, listaW,
                    listaBottom - listaTop);
  Otsikko1->SetBounds(Lista1->Left(), 0, Lista1->Width(), Otsikko1->Height());
  Otsikko2->SetBounds(Lista2->Left(), 0, Lista2->Width(), Otsikko2->Height());
  // The lower arrow is centred in the window and the upper one placed above it, so Siirra2 must
  // get its bounds before Siirra1 reads them.
  Siirra2->SetBounds(Lista1->Left() + Lista1->Width() + m, (h - Siirra2->Height()) / 2, Siirra2->Width(),
                     Siirra2->Height());
  Siirra1->SetBounds(Siirra2->Left(), Siirra2->Top() - m - Siirra1->Height(), Siirra1->Width(), Siirra1->Height());
  const int napit = listaBottom + m;
  Tallenna->SetBounds(Lista1->Left(), napit, Tallenna->Width(), Tallenna->Height());
  Hylkaa->SetBounds(Lista2->Left() + Lista2->Width() - Hylkaa->Width(), napit, Hylkaa->Width(), Hylkaa->Height());
  Lkm1->SetTop(napit + m);
  Lkm2->SetTop(napit + m);
  const int v1 = Tallenna->Left() + Tallenna->Width(), o1 = Lista1->Left() + Lista1->Width();
  // Centred between the save button and the list's right edge: with a gap from 86 to 218, a label
  // 40 wide starts at 86 + (132 - 40) / 2 = 132. The right-hand label mirrors this beside Hylkaa.
  Lkm1->SetLeft(v1 + (o1 - v1 - Lkm1->Width()) / 2);
  const int v2 = Lista2->Left(), o2 = Hylkaa->Left();
  Lkm2->SetLeft(v2 + (o2 - v2 - Lkm2->Width()) / 2);
}

// ---------------------------------------------------------------------------
// The chooser

TSimpleTasoittaja::TSimpleTasoittaja(TComponent* AOwner) : TTasoitusForm(AOwner) {
  Alusta();
}

void TSimpleTasoittaja::SetSalliTyhja(bool Value) {
  FTyhjaSallittu = Value;
  PaivitaTila();
}

bool TSimpleTasoittaja::KysySiirrettavat(TPikaHakuOsumat& SiirtoLista, bool Aakkosta, bool Kaanteinen,
                                         int DefaultList, const TPikaHakuOsumat& ValitutLista) {
  // Rows are added to what the lists already hold, so a window used again needs Clear first.
  FAakkosta = Aakkosta;
  // Any DefaultList other than 1 or 2 leaves both pointers null, and neither input is shown. The
  // two are set together, which is why oletus is used untested in the second loop.
  TNumListBox* oletus = DefaultList == 1 ? Lista1 : DefaultList == 2 ? Lista2 : nullptr;
  TNumListBox* toinen = DefaultList == 1 ? Lista2 : DefaultList == 2 ? Lista1 : nullptr;
  if (oletus)
    for (const TPikaHakuOsuma& o : SiirtoLista) oletus->AddItem(o.Nimi, o.Numero);
  if (toinen)
    for (const TPikaHakuOsuma& o : ValitutLista) {
      toinen->AddItem(o.Nimi, o.Numero);
      // An item given in both inputs is kept only on the chosen side: items 3, 5, 8 with 5 chosen
      // show 3, 8 in the default list and 5 in the other.
      const int i = oletus->FindIndex(o.Numero);
      if (i >= 0) oletus->DelItem(i);
    }
  if (Aakkosta) {
    Jarjesta(Lista1);
    Jarjesta(Lista2);
  }
  // Set before PaivitaTila, which uses it to pick the list whose count decides whether saving is
  // enabled.
  FValittavaLista = Kaanteinen ? 2 : 1;
  PaivitaTila();
  // On any other result the caller's SiirtoLista is left as it was given.
  if (ShowModal() != mrOk) return false;
  SiirtoLista = ListanRivit(Kaanteinen ? Lista2 : Lista1);
  return true;
}

void TSimpleTasoittaja::SiirraValitut(bool Oikealle) {
  TNumListBox* lahde = Oikealle ? Lista1 : Lista2;
  TNumListBox* kohde = Oikealle ? Lista2 : Lista1;
  // The index does not advance after a deletion, because the next row drops into the same place.
  // With A, B, C and the first two selected, i stays 0 twice and C remains.
  for (int i = 0; i < lahde->Count();) {
    if (!lahde->Selected(i)) {
      ++i;
      continue;
    }
    kohde->AddItem(lahde->Items()->Strings(i), lahde->GetNum(i));
    lahde->DelItem(i);
  }
  // Only the receiving list needs sorting; taking rows out keeps the source in order.
  if (FAakkosta) Jarjesta(kohde);
  TTasoitusForm::SiirraValitut(Oikealle);
}

void TSimpleTasoittaja::Hyvaksy() { SetModalResult(mrOk); }

// Replaces the base's Close with a modal result, which ends ShowModal and makes KysySiirrettavat
// return false.
void TSimpleTasoittaja::Peru() { SetModalResult(mrCancel); }

void TSimpleTasoittaja::PaivitaTila() {
  TTasoitusForm::PaivitaTila();
  // Only the list that will be returned counts; the other may be empty.
  TNumListBox* l = FValittavaLista == 2 ? Lista2 : Lista1;
  Tallenna->SetEnabled(FTyhjaSallittu || l->Count() > 0);
}

// ---------------------------------------------------------------------------
// Assessment books

TTasoTiedot::TTasoTiedot()
    : RekKortti(UusiKortti(QStringLiteral("PkHenk"))),
      SuorKortti(UusiKortti(QStringLiteral("PkSuor"))),
      Muutokset(std::make_unique<TMuutokset>()) {}

// Defined here because the header only forward-declares the card and change-set types, and their
// unique_ptr members need complete types to be destroyed.
TTasoTiedot::~TTasoTiedot() = default;

// Updates both sides' cards, change sets and move notes, but adds the row only to this list; the
// caller removes it from the source list.
void TTasoTiedot::Siirra(int32_t Num, const QString& Nimi, TTasoTiedot* Sorsa) {
  // Read first, since the source's field is emptied further down.
  const QByteArray tieto = Sorsa->SuorKortti->Get(Num);
  Lista->AddItem(Nimi, Num);
  // The new value comes before the old one: this side goes from empty to the record, the source
  // from the record to empty.
  Muutokset->AddMuutos(Num, tieto, QByteArray());
  Sorsa->Muutokset->AddMuutos(Num, QByteArray(), tieto);
  // The cards in memory follow the move, so that a later move back finds the record on the side
  // where the student now is.
  SuorKortti->Add(Num, tieto);
  Sorsa->SuorKortti->Add(Num, QByteArray());
  // A move back cancels the earlier one, as in the change sets.
  auto kirjaa = [Num](std::map<int32_t, bool>& Siirrot, bool Tuli) {
    // If student 17 goes right, the right side notes true and the left false. When 17 comes back,
    // each side meets the opposite note and erases it, leaving both maps empty.
    auto i = Siirrot.find(Num);
    if (i != Siirrot.end() && i->second != Tuli)
      Siirrot.erase(i);
    else
      Siirrot[Num] = Tuli;
  };
  kirjaa(Siirrot, true);
  kirjaa(Sorsa->Siirrot, false);
}

TPkTasoittaja::TPkTasoittaja(TComponent* AOwner) : TTasoitusForm(AOwner) {
  Alusta();
}

// The base destructor calls VapautaLomake too, but by then this class's override is out of reach,
// so the sides are released here.
TPkTasoittaja::~TPkTasoittaja() { VapautaLomake(); }

void TPkTasoittaja::AlustaLomake() {
  TTasoitusForm::AlustaLomake();
  SetCaption(LocText(3995, QStringLiteral("Opiskelijoiden siirto kahden arviointikirjan välillä")));
  for (int i = 0; i < 2; ++i) {
    FKortit[i] = std::make_unique<TTasoTiedot>();
    // Each side borrows the base window's list and heading, which must exist before this runs;
    // side 0 is the left one.
    FKortit[i]->Lista = i == 0 ? Lista1 : Lista2;
    FKortit[i]->Otsikko = i == 0 ? Otsikko1 : Otsikko2;
  }
}

void TPkTasoittaja::VapautaLomake() {
  FKortit[0].reset();
  FKortit[1].reset();
}

void TPkTasoittaja::Add(int Idx, int32_t kortti) {
  if (Idx < 0 || Idx > 1) throw ERangeError(QStringLiteral("Range check error"));
  TTasoTiedot* t = FKortit[Idx].get();
  t->Numero = kortti;
  t->Muutokset->SetKanta(Rekisteri(QStringLiteral("PkSuor")));
  t->Muutokset->SetKortti(kortti);
  // The change set and the notes start empty, so they describe only the moves made after this
  // load.
  t->Muutokset->Clear();
  t->Siirrot.clear();
  t->Lista->Clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (t->SuorKortti->Read(kortti) && talk) {
    std::vector<int32_t> opiskelijat;
    QByteArray tieto;
    // The field numbers of the study-record card are the student numbers; a number of 0 or less
    // ends the walk.
    for (int32_t k = t->SuorKortti->GetFirst(tieto); k > 0; k = t->SuorKortti->GetNext(tieto))
      opiskelijat.push_back(k);
    TRekKortti kysely;
    // The query card has the students as fields 1, 2, 3 and so on, and the reply refers to them by
    // that position, not by student number.
    for (size_t i = 0; i < opiskelijat.size(); ++i) kysely.Add(static_cast<int32_t>(i) + 1, IntToRaw(opiskelijat[i]));
    TKanta* opp = Rekisteri(QStringLiteral("OppHenk"));
    // The students' register supplies the sort line. Without one the result is "K2&K3&N6".
    QString aakkostus = opp ? opp->Aakkostus() : QString();
    if (aakkostus.isEmpty()) aakkostus = QStringLiteral("K2&K3");
    aakkostus += QStringLiteral("&N6");
    // An empty book sends no request; its empty reply then fails the header-size test below.
    const QByteArray vastaus = opiskelijat.empty()
                                   ? QByteArray()
                                   : talk->GetSortedFields(QStringLiteral("OppHenk"), aakkostus, kysely.Data());
    if (vastaus.size() >= TRekKorttiBase::HeaderSize) {
      TRekKorttiBase v;
      v.SetData(vastaus);
      for (int32_t k = v.GetFirst(tieto); k > 0; k = v.GetNext(tieto)) {
        if (tieto.size() <= 3) continue;
        // The first four bytes hold the position in the query and the rest is the text to show.
        // Position 2 means opiskelijat[1]; shorter records and positions outside the query are
        // skipped. The list follows the order of the reply.
        const int32_t paikka = RawToInt(tieto.left(4));
        if (paikka < 1 || paikka > static_cast<int32_t>(opiskelijat.size())) continue;
        t->Lista->AddItem(VastausTeksti(tieto.mid(4)), opiskelijat[static_cast<size_t>(paikka) - 1]);
      }
    }
  }
  QString otsikko;
  if (t->RekKortti->Read(kortti)) {
    otsikko = RawToStr(t->RekKortti->Get(2));
    // The second part is joined with a dot only when it is there: "MA" and "2" give "MA.2", "MA"
    // alone stays "MA".
    const QString lisa = RawToStr(t->RekKortti->Get(103));
    if (!lisa.isEmpty()) otsikko += QLatin1Char('.') + lisa;
  }
  t->Otsikko->SetCaption(otsikko);
  PaivitaTila();
}

void TPkTasoittaja::SiirraValitut(bool Oikealle) {
  TTasoTiedot* lahde = FKortit[Oikealle ? 0 : 1].get();
  TTasoTiedot* kohde = FKortit[Oikealle ? 1 : 0].get();
  TNumListBox* l = lahde->Lista;
  // Two passes: the first moves the records while the row numbers stay fixed, the second deletes
  // the rows still selected. Students already on the other side were deselected, so their rows
  // stay.
  for (int i = 0; i < l->Count(); ++i) {
    if (!l->Selected(i)) continue;
    const int32_t num = l->GetNum(i);
    if (kohde->Lista->FindIndex(num) >= 0) {
      // Already in the other book: only the selection goes.
      l->SetSelected(i, false);
      continue;
    }
    kohde->Siirra(num, l->Items()->Strings(i), lahde);
  }
  // Goes from the end, so a deletion does not shift the rows still to be looked at.
  for (int i = l->Count() - 1; i >= 0; --i)
    if (l->Selected(i)) l->DelItem(i);
  TTasoitusForm::SiirraValitut(Oikealle);
}

void TPkTasoittaja::PaivitaTila() {
  TTasoitusForm::PaivitaTila();
  // The sides are tested because they exist only after AlustaLomake; one pending change on either
  // side is enough to allow saving.
  const int n = (FKortit[0] ? FKortit[0]->Muutokset->Count() : 0) + (FKortit[1] ? FKortit[1]->Muutokset->Count() : 0);
  Tallenna->SetEnabled(n > 0);
}

void TPkTasoittaja::Hyvaksy() {
  // When every move goes one way the receiving book is saved first: a
  // failure of the second save then leaves a student in both books, never
  // in neither.
  auto vainSaapuvia = [](const TTasoTiedot* t, bool Saapuvia) {
    // The test for emptiness is needed because all_of is true for an empty range, and a side
    // without moves must not count as one-way.
    return !t->Siirrot.empty() && std::all_of(t->Siirrot.begin(), t->Siirrot.end(),
                                              [Saapuvia](const auto& s) { return s.second == Saapuvia; });
  };
  int jarjestys[2] = {0, 1};
  // With every move going right, side 1 only receives and side 0 only gives, so the order becomes
  // 1, 0. Moves to the left only, or both ways, keep 0, 1.
  if (vainSaapuvia(FKortit[1].get(), true) && vainSaapuvia(FKortit[0].get(), false)) std::swap(jarjestys[0], jarjestys[1]);
  for (int idx : jarjestys) {
    TTasoTiedot* t = FKortit[idx].get();
    // A side with nothing pending is skipped, so saving again after a failure sends only what is
    // still unsaved.
    if (t->Muutokset->Count() == 0) continue;
    const int32_t tulos = t->Muutokset->Save(false);
    if (tulos == 0) {
      // The book's moves stay pending and the window open, so that the
      // user can save again.
      t->Muutokset->NaytaViestit();
      ShowMessageBox(LocText(3768, QStringLiteral("Tietojen tallentaminen ei onnistunut.")) + QStringLiteral("\r\n") +
                         t->Otsikko->Caption(),
                     LocText(228, QStringLiteral("Virhe tallennuksessa")), MB_OK | MB_ICONERROR);
      PaivitaTila();
      return;
    }
    // Each side is emptied right after its own save, so a failure on the next side does not leave
    // this one pending.
    t->Muutokset->Clear();
    t->Muutokset->SetKortti(t->Numero);
    t->Siirrot.clear();
  }
  PaivitaTila();
  // Reached only when neither side failed.
  Close();
}

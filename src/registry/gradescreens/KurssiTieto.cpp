/*
 * Lets the user choose how courses of one course type are drawn, and draws those course bars. The
 * choice is field 2000 of the card: a display mode followed by layout bytes. TKurssiTieto holds
 * both with a change set, and its sample area paints one bar beside each mode's radio button
 * through a painter the two share. A click on a button or sample records a new mode; the edit icon
 * opens the parts dialog, which returns new layout bytes. SetIndex must load a card first, since
 * with index 0 edits are ignored.
 */
#include "registry/gradescreens/KurssiTieto.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Graphics.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/muutos.h"

namespace {

// Left and Top are 96-dpi pixels, scaled when the buttons are created. Position does not follow
// the mode number everywhere: mode 14 stands above mode 13.
struct TKurssiTietoPaikka {
  int32_t Tila;
  int Left;
  int Top;
};

// Where each mode's radio button stands in the sample area, in mode order.
const TKurssiTietoPaikka kKurssiTietoPaikat[18] = {
    {1, 5, 15},    {2, 5, 40},    {3, 5, 65},    {4, 5, 90},    {5, 5, 115},   {6, 5, 140},
    {7, 260, 15},  {8, 260, 40},  {9, 260, 65},  {10, 260, 90}, {11, 260, 115}, {12, 260, 140},
    {13, 5, 190},  {14, 5, 165},  {15, 260, 165}, {16, 5, 215}, {17, 5, 240},   {18, 5, 265},
};

// A mode outside the 16-bit range becomes 0 instead of wrapping to another number: 40000 gives 0.
QByteArray KurssiTietoTila(int32_t Tila) {
  const int32_t t = Tila < -32768 || Tila > 32767 ? 0 : Tila;
  return SmallIntToRaw(t);
}

// The part numbers 1 to 10 are those stored in the layout bytes and used by OsanTeksti in the
// painter; the two switches must stay in step.
QString KurssiTietoOsanNimi(int32_t Laji) {
  switch (Laji) {
    case 1: return LocText(7, QStringLiteral("Nimi"));
    case 2: return LocText(4501, QStringLiteral("Arv"));
    case 3: return LocText(4499, QStringLiteral("Laajuus"));
    case 4: return LocText(51, QStringLiteral("Tyyppi"));
    case 5: return LocText(35, QStringLiteral("Pvm"));
    case 6: return LocText(4935, QStringLiteral("Poissaoloja"));
    case 7: return LocText(64, QStringLiteral("Tunteja"));
    case 8: return LocText(8, QStringLiteral("Opettaja"));
    case 9: return LocText(9865, QStringLiteral("Suos. Lk-aste"));
    case 10: return LocText(130, QStringLiteral("Koodi"));
    default: return QString();
  }
}

TKurssiTyypitCache* KurssiTietoTyypit() {
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiTyypit() : nullptr;
}

}  // namespace

TKurssiTieto::TKurssiTieto(TComponent* Owner)
    : TPanel(Owner),
      FMuutokset(std::make_unique<TMuutokset>()),
      FTulostaja(std::make_unique<TKurssiTietoTulostaja>()) {
  SetCaption(QString());
  SetBevelOuter(bvRaised);
  // The samples show each part's own name as its text. SetTiedot takes the teacher before the
  // date, hence 8 ahead of 5 in the arguments.
  FTulostaja->SetTiedot(KurssiTietoOsanNimi(1), KurssiTietoOsanNimi(2), KurssiTietoOsanNimi(3),
                        KurssiTietoOsanNimi(4), KurssiTietoOsanNimi(8), KurssiTietoOsanNimi(5),
                        KurssiTietoOsanNimi(6), KurssiTietoOsanNimi(7), KurssiTietoOsanNimi(9),
                        KurssiTietoOsanNimi(10));
}

TKurssiTieto::~TKurssiTieto() = default;

void TKurssiTieto::SetKanta(TKanta* Value) {
  FKanta = Value;
  FMuutokset->SetKanta(Value);
}

void TKurssiTieto::ResizeSpecialControls() {
  // The controls are built on the first call only; later calls just place them again. Until then
  // the pointers are null, which is why other methods test FKurssiTietoPalat.
  if (!FCtrlGroup) {
    FCtrlGroup = new TGroupBox(this);
    FCtrlGroup->SetParent(this);
    FCtrlGroup->SetCaption(
        LocText(4500, QStringLiteral("Kurssityypin kurssille näytettävät tiedot opiskelijarekisterissä")));
    FScrollBox = new TScrollBox(this);
    FScrollBox->SetParent(FCtrlGroup);
    FScrollBox->SetAutoScroll(true);
    FScrollBox->SetBorderStyle(bsNone);
    FKurssiTietoPalat = new TKurssiTietoPalat(this);
    FKurssiTietoPalat->SetParent(FScrollBox);
    FKurssiTietoPalat->Tulostaja = FTulostaja.get();
    FKurssiTietoPalat->SetOnEditIconClick([this](TObject* S) { MuokkaaMuotoa(S); });
    FKurssiTietoPalat->OnClick = [this](TObject* S) { PalatClick(S); };
    FKurssiTietoPalat->SetBounds(0, 0, ScaleByDpi(500), ScaleByDpi(290));
    // Buttons are added in mode order, so a button's place in FCtrlList plus one is its mode;
    // TulTilaClick relies on this. Each mode up to 18 needs an entry in the position table,
    // because p is used without a test.
    for (int32_t tila = 1; tila <= 18; ++tila) {
      const TKurssiTietoPaikka* p = nullptr;
      for (const TKurssiTietoPaikka& x : kKurssiTietoPaikat)
        if (x.Tila == tila) p = &x;
      auto* r = new TRadioButton(this);
      r->SetParent(FKurssiTietoPalat);
      r->SetTag(tila);
      r->SetCaption(QString());
      r->SetBounds(ScaleByDpi(p->Left), ScaleByDpi(p->Top), ScaleByDpi(20), ScaleByDpi(17));
      // Set before OnClick is attached, so building the buttons records no change.
      r->SetChecked(tila == FValittuTyyppi);
      r->OnClick = [this](TObject* S) { TulTilaClick(S); };
      FCtrlList.push_back(r);
    }
  }
  FCtrlGroup->SetBounds(ScaleByDpi(8), ScaleByDpi(5), std::max(0, Width() - Left() - ScaleByDpi(17)),
                        std::max(0, Height() - ScaleByDpi(20)));
  // The box is scrolled back to its start because the sample area is placed at 0, 0 again below.
  FScrollBox->HorzScrollBar()->SetPosition(0);
  FScrollBox->VertScrollBar()->SetPosition(0);
  FScrollBox->SetBounds(ScaleByDpi(7), ScaleByDpi(15), std::max(0, FCtrlGroup->Width() - ScaleByDpi(14)),
                        std::max(0, FCtrlGroup->Height() - ScaleByDpi(22)));
  FScrollBox->SetVisible(true);
  // Back to the base size; the sample area's Paint widens it again if the bar of mode 18 needs
  // more room.
  FKurssiTietoPalat->SetBounds(0, 0, ScaleByDpi(500), ScaleByDpi(290));
}

void TKurssiTieto::SetIndex(int32_t Value) {
  FIndex = Value;
  FMuutokset->Clear();
  FMuutokset->SetKortti(Value);
  FTulostaja->SetKurssiTyyppi(Value);
  // Splits field 2000 into the mode and the layout bytes, the form in which ValitseTulTila joins
  // them again. Without a card editor the field counts as empty.
  JaaTulostusTapa(FHenkEdit ? FHenkEdit->GetFieldData(2000) : QByteArray(), FValittuTyyppi, FMuotoData);
  for (TRadioButton* r : FCtrlList) {
    // Checking from code would run the click: keep the change set clean.
    auto klik = std::move(r->OnClick);
    r->SetChecked(r->Tag() == FValittuTyyppi);
    r->OnClick = std::move(klik);
  }
  if (FKurssiTietoPalat) FKurssiTietoPalat->Invalidate();
}

void TKurssiTieto::Paint() {
  TPanel::Paint();
  if (FKurssiTietoPalat) FKurssiTietoPalat->Invalidate();
}

bool TKurssiTieto::IsChanged() const { return FMuutokset->Count() > 0; }

// The changes are copied, not moved: the panel keeps its own set until ClearMuutokset or SetIndex
// empties it.
void TKurssiTieto::GetChanges(TCustomMuutokset* Muutokset) {
  if (Muutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(Muutokset);
}

void TKurssiTieto::ClearMuutokset() {
  FMuutokset->Clear();
  // The chosen mode is taken from the checked button; if none is checked, it stays as it was.
  for (TRadioButton* r : FCtrlList)
    if (r->Checked()) FValittuTyyppi = r->Tag();
}

void TKurssiTieto::AnnounceChange() {
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(this, IsChanged());
}

void TKurssiTieto::KloonaaKortti(TRekKortti*) {
  // SetIndex empties the change set, so it must come before the field is added. The whole field is
  // then recorded although the user changed nothing, with MuutosIgnore in the place of the old
  // value.
  SetIndex(FIndex);
  FMuutokset->AddMuutos(2000, KurssiTietoTila(FValittuTyyppi) + FMuotoData, MuutosIgnore);
}

void TKurssiTieto::TulTilaClick(TObject* Sender) {
  auto* r = dynamic_cast<TRadioButton*>(Sender);
  // With no card loaded a click must not leave a mark, so all buttons are unchecked, their
  // handlers taken off meanwhile to keep this from calling itself.
  if (FIndex == 0) {
    for (TRadioButton* x : FCtrlList) {
      auto klik = std::move(x->OnClick);
      x->SetChecked(false);
      x->OnClick = std::move(klik);
    }
    return;
  }
  const auto i = std::find(FCtrlList.begin(), FCtrlList.end(), r);
  // A sender that is not one of the buttons, or a button that is not checked, changes nothing.
  if (i == FCtrlList.end() || !r->Checked()) return;
  ValitseTulTila(static_cast<int32_t>(i - FCtrlList.begin()) + 1);
}

void TKurssiTieto::PalatClick(TObject*) {
  if (FIndex == 0 || !FKurssiTietoPalat) return;
  // The cursor is in this panel's coordinates but the buttons are in the sample area's, so the
  // scroll position is subtracted and the limits include the offset between them. At 96 dpi mode
  // 1, at 5, 15 and 17 high, answers to x 25 to 205 and y 34 to 53; scrolled down by 30, to y 4 to
  // 23.
  const TPoint p = ScreenToClient(Mouse->CursorPos());
  const int dx = FScrollBox ? FScrollBox->HorzScrollBar()->Position() : 0;
  const int dy = FScrollBox ? FScrollBox->VertScrollBar()->Position() : 0;
  for (TRadioButton* r : FCtrlList) {
    const int x1 = r->Left() + ScaleByDpi(20) - dx, x2 = r->Left() + ScaleByDpi(200) - dx;
    const int y1 = r->Top() + ScaleByDpi(19) - dy, y2 = r->Top() + r->Height() + ScaleByDpi(21) - dy;
    if (p.X >= x1 && p.X <= x2 && p.Y >= y1 && p.Y <= y2) {
      // Checking the button runs its click handler, which records the mode through TulTilaClick.
      r->SetChecked(true);
      return;
    }
  }
}

void TKurssiTieto::ValitseTulTila(int32_t Tila) {
  if (FIndex == 0) return;
  FValittuTyyppi = Tila;
  TKurssiTyypitCache* t = KurssiTietoTyypit();
  // The old value comes from the course type cache, put together like the new one; without the
  // cache it is empty.
  const QByteArray vanha = t ? KurssiTietoTila(t->GetTulTila(FIndex)) + t->GetTulMuoto(FIndex) : QByteArray();
  FMuutokset->AddMuutos(2000, KurssiTietoTila(Tila) + FMuotoData, vanha);
  AnnounceChange();
}

void TKurssiTieto::MuokkaaMuotoa(TObject*) {
  if (FIndex == 0) return;
  auto f = std::make_unique<TKurssiTietoChkForm>(nullptr);
  f->SetParentForm(dynamic_cast<TCustomForm*>(Parent()));
  f->SetQuestion(LocText(10928, QStringLiteral("Valitse näkyvät osat")));
  f->SetDataRivi(FMuotoData);
  f->ShowModal();
  if (f->Result()) {
    // The new layout must be stored before ValitseTulTila, which is called with the unchanged mode
    // just to record the field with these bytes. The painter gets them too, so that the samples
    // follow.
    FMuotoData = f->DataRivi();
    FTulostaja->SetTulMuoto(FMuotoData);
    ValitseTulTila(FValittuTyyppi);
    Invalidate();
    if (FKurssiTietoPalat) FKurssiTietoPalat->Invalidate();
  }
}

// ---------------------------------------------------------------------------
// The sample area

TKurssiTietoPalat::TKurssiTietoPalat(TComponent* Owner) : TCustomControl(Owner) {}

void TKurssiTietoPalat::SetOnEditIconClick(TNotifyEvent Value) {
  FOnEditIconClick = std::move(Value);
  // The icon is created once and stays hidden until Paint has found the button of mode 18 and
  // placed it there. Its handler reads FOnEditIconClick at the click, so a later call can replace
  // the event.
  if (!FEditIcon) {
    FEditIcon = new TImage(this);
    FEditIcon->SetParent(this);
    TBitmap b;
    b.LoadFromResourceName(QStringLiteral("EDIT"));
    FEditIcon->Picture()->Bitmap()->Assign(b);
    FEditIcon->SetTransparent(true);
    FEditIcon->SetBounds(0, 0, ScaleByDpi(12), ScaleByDpi(12));
    FEditIcon->SetHint(LocText(10929, QStringLiteral("Muokkaa näkymää")));
    FEditIcon->SetShowHint(true);
    FEditIcon->SetCursor(crHandPoint);
    FEditIcon->SetVisible(false);
  }
  FEditIcon->OnClick = [this](TObject* S) {
    if (FOnEditIconClick) FOnEditIconClick(S);
  };
}

void TKurssiTietoPalat::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  if (!Tulostaja) return;
  // The canvas is lent for this paint only. Handing back null at the end also makes the next
  // SetCanvas measure the text height again, as it skips a canvas it already has.
  Tulostaja->SetCanvas(c);
  const int ikoni = FEditIcon ? FEditIcon->Width() : ScaleByDpi(12);
  int vanhaTila = Tulostaja->TulMoodi();
  for (int i = 0; i < ControlCount(); ++i) {
    auto* r = dynamic_cast<TRadioButton*>(Controls(i));
    if (!r) continue;
    // The one painter draws every sample: each button's tag becomes its mode, which rebuilds the
    // layout, and the earlier mode is put back after the loop.
    Tulostaja->SetTulMoodi(r->Tag());
    Tulostaja->Tulosta(r->Left() + r->Width() + ikoni, r->Top() + 1, Width());
    if (r->Tag() == 18) {
      const int leveys = Tulostaja->NodeLeveys(ScaleByDpi(500));
      // A bar longer than 500 gets 50 more pixels of room: 600 gives 650 at 96 dpi. The width is
      // set only when it differs, so a repaint caused by the resize does not resize again.
      const int uusi = leveys > ScaleByDpi(500) ? leveys + ScaleByDpi(50) : ScaleByDpi(500);
      if (uusi != Width()) {
        SetWidth(uusi);
        if (auto* s = dynamic_cast<TScrollingWinControl*>(Parent())) s->UpdateScrollBars();
      }
      if (FEditIcon) {
        FEditIcon->SetBounds(r->Left() + r->Width(), r->Top() + ScaleByDpi(4), FEditIcon->Width(),
                             FEditIcon->Height());
        FEditIcon->SetVisible(true);
      }
    }
  }
  Tulostaja->SetTulMoodi(vanhaTila);
  Tulostaja->SetCanvas(nullptr);
}

// ---------------------------------------------------------------------------
// The parts dialog

TKurssiTietoChkForm::TKurssiTietoChkForm(TComponent* Owner) : TKysyNimi(Owner) {
  FLista = new TNumCheckListBox(this);
  FLista->SetParent(this);
  FLista->SetBounds(0, 0, ScaleByDpi(350), ScaleByDpi(300));
  FLista->OnClickCheck = [this](TObject* S) { ListaClickCheck(S); };
  for (int32_t laji = 1; laji <= 10; ++laji) FLista->AddItem(KurssiTietoOsanNimi(laji), laji);
  Ok->SetAnchors({akLeft, akBottom});
  Hylkaa->SetAnchors({akRight, akBottom});
  SetClientWidth(FLista->Width());
  SetClientHeight(FLista->Height() + Ok->Height() + ScaleByDpi(10));
  // Anchored once the window has the list's size: anchored before, the
  // window's own resize would stretch the list over the buttons.
  FLista->SetBounds(0, 0, ScaleByDpi(350), ScaleByDpi(300));
  FLista->SetAnchors({akLeft, akTop, akRight, akBottom});
  // The base dialog's text row and its text panel are not needed here; the list takes their place,
  // while the base's Ok and Hylkaa buttons stay in use.
  Rivi->SetVisible(false);
  if (TekstiPnl) TekstiPnl->SetVisible(false);
  Ok->SetTop(FLista->Height() + ScaleByDpi(5));
  Hylkaa->SetTop(Ok->Top());
  Ok->SetLeft(ScaleByDpi(8));
  Hylkaa->SetLeft(ClientWidth() - Hylkaa->Width() - ScaleByDpi(8));
  const int w = ScaleByDpi(25);
  const int vali = Hylkaa->Left() - (Ok->Left() + Ok->Width());
  // Centres the two arrow buttons between Ok and Hylkaa: with a gap of 150 and buttons of 25, the
  // first starts (150 - 50) / 2 = 50 after Ok.
  const int x = Ok->Left() + Ok->Width() + (vali - 2 * w) / 2;
  auto nappi = [this](const char* Kuva, int X) {
    auto* b = new TBitBtn(this);
    b->SetParent(this);
    b->Glyph()->LoadFromResourceName(QString::fromLatin1(Kuva));
    b->SetBounds(X, Ok->Top(), ScaleByDpi(25), Ok->Height() - ScaleByDpi(5));
    b->SetAnchors({akBottom});
    // Both arrows share one handler, which tells them apart by the sender.
    b->OnClick = [this](TObject* S) { SiirraClick(S); };
    return b;
  };
  FBtnUp = nappi("YLOS", x);
  FBtnDown = nappi("ALAS", x + w);
}

void TKurssiTietoChkForm::PaivitaRivi(int32_t Laji, int32_t Leveys, bool Valittu) {
  // The row is deleted and put back at the same place, since its text and key both carry the
  // width. Part 2 with width 60 reads "Arv, maksimileveys 60" under the key "60"; a width below 10
  // leaves the bare name, an empty key and no check mark.
  int paikka = FLista->FindIndex(Laji);
  if (paikka >= 0) FLista->DelItem(paikka);
  QString teksti = KurssiTietoOsanNimi(Laji);
  QString avain;
  if (Leveys >= 10) {
    teksti += QStringLiteral(", ") + LocText(10930, QStringLiteral("maksimileveys")) + QLatin1Char(' ') +
              QString::number(Leveys);
    avain = QString::number(Leveys);
  }
  paikka = FLista->AddItem(teksti, Laji, avain, nullptr, paikka);
  FLista->SetChecked(paikka, Leveys >= 10 && Valittu);
  FLista->SetItemIndex(paikka);
}

void TKurssiTietoChkForm::SetDataRivi(const QByteArray& Value) {
  TPalkkiData d;
  // The bytes are parsed as the layout of mode 18, and each part found there gets its row checked
  // with its width.
  d.Init(18, Value);
  for (const TPalkkiOsaData& o : d.Osat) PaivitaRivi(o.Tyyppi, o.Pituus, true);
}

QByteArray TKurssiTietoChkForm::DataRivi() const {
  // Builds the number of parts, then 4, the part number and the width for each, in list order.
  // Name at 160 and grade at 60 give 2, 4, 1, 160, 4, 2, 60. Rows unchecked or without a positive
  // width are left out, and with no rows left the result is empty.
  QByteArray osat;
  int lkm = 0;
  for (int i = 0; i < FLista->Count(); ++i) {
    if (!FLista->Checked(i)) continue;
    bool ok = false;
    const int leveys = FLista->GetStrTunniste(i).toInt(&ok);
    if (!ok || leveys <= 0) continue;
    osat += SmallIntToRaw(4) + SmallIntToRaw(FLista->GetNum(i)) + SmallIntToRaw(leveys);
    ++lkm;
  }
  return lkm > 0 ? SmallIntToRaw(lkm) + osat : QByteArray();
}

void TKurssiTietoChkForm::ListaClickCheck(TObject*) {
  const int i = FLista->ItemIndex();
  if (i < 0) return;
  const int32_t laji = FLista->GetNum(i);
  const bool valittu = FLista->Checked(i);
  int32_t leveys = 0;
  if (valittu) {
    // The suggested width is 160 for the name and 60 for the other parts.
    QString vastaus = laji == 1 ? QStringLiteral("160") : QStringLiteral("60");
    QByteArray optiot;
    if (AskTextOptions(QString(), vastaus, optiot, this,
                       LocText(10932, QStringLiteral("Anna tiedolle maksimileveys (10-200)")), false, nullptr, 0,
                       QString(), -1, true)) {
      bool ok = false;
      leveys = vastaus.trimmed().toInt(&ok);
      // A width outside 10 to 200, or text that is no number, becomes 0, as does a cancelled
      // question; PaivitaRivi then takes the check mark off again. Answering 250 thus leaves the
      // part unchosen.
      if (!ok || leveys < 10 || leveys > 200) leveys = 0;
    }
  }
  PaivitaRivi(laji, leveys, valittu);
}

void TKurssiTietoChkForm::SiirraClick(TObject* Sender) {
  const int i = FLista->ItemIndex();
  if (i < 0) return;
  const int kohde = Sender == FBtnUp ? i - 1 : i + 1;
  // The first row cannot go up nor the last one down.
  if (kohde < 0 || kohde >= FLista->Count()) return;
  const int32_t laji = FLista->GetNum(i);
  const QString teksti = FLista->Items()->Strings(i);
  const QString avain = FLista->GetStrTunniste(i);
  const bool valittu = FLista->Checked(i);
  // Everything about the row is read before this deletion. The target needs no correction for the
  // shorter list: moving row 3 down deletes it, old row 4 becomes 3, and inserting at 4 lands just
  // after it.
  FLista->DelItem(i);
  FLista->AddItem(teksti, laji, avain, nullptr, kohde);
  const int j = FLista->FindIndex(laji);
  FLista->SetChecked(j, valittu);
  FLista->SetItemIndex(j);
}

// ---------------------------------------------------------------------------
// The course bar painter

namespace {

std::unique_ptr<TBitmap> PalkkiKuva(const char* Nimi) {
  auto b = std::make_unique<TBitmap>();
  b->LoadFromResourceName(QString::fromLatin1(Nimi));
  b->SetTransparent(true);
  return b;
}

TKurssiTyypitCache* PalkinTyypit() {
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiTyypit() : nullptr;
}

}  // namespace

TKurssiTietoTulostaja::TKurssiTietoTulostaja() : FKyna(PalkkiKuva("PENCIL")) {
  // Rows follow the order of the tilat array in Tulosta and columns its state values 0, 1 and 2;
  // changing either order needs the same change there.
  static const char* const kuvat[3][3] = {{"PAPER", "PAPEROK", "PAPERFAIL"},
                                          {"GEAR", "GEAROK", "GEARFAIL"},
                                          {"MAGNIFIER", "MAGNIFIEROK", "MAGNIFIERFAIL"}};
  for (size_t laji = 0; laji < 3; ++laji)
    for (size_t tila = 0; tila < 3; ++tila) FTilaKuvat[laji][tila] = PalkkiKuva(kuvat[laji][tila]);
}

TKurssiTietoTulostaja::~TKurssiTietoTulostaja() = default;

void TKurssiTietoTulostaja::SetTiedot(const QString& Nimi, const QString& Arv, const QString& Ov,
                                      const QString& Tyyppi, const QString& Ope, const QString& Pvm,
                                      const QString& Poissa, const QString& Tuntim, const QString& SuosLkAste,
                                      const QString& Koodi) {
  FNimiTieto = Nimi;
  FArvTieto = Arv;
  FOvTieto = Ov;
  FTyyppiTieto = Tyyppi;
  FOpettajaTieto = Ope;
  FPvmTieto = Pvm;
  FPoissaTieto = Poissa;
  FTuntimTieto = Tuntim;
  FSuositeltuLkAsteTieto = SuosLkAste;
  FKoodiTieto = Koodi;
}

void TKurssiTietoTulostaja::SetCanvas(TCanvas* Value) {
  if (Value == FCanvas) return;
  FCanvas = Value;
  // A Windows text height holds the accents' room; here it is added.
  FNodeKorkeus =
      FCanvas ? FCanvas->TextHeight(QStringLiteral("0")) + AccentRoom(*FCanvas->Font()) + ScaleByDpi(6) : 19;
}

// Takes both mode and layout from the course type cache, replacing those set earlier. Without the
// cache the mode is 0, which AlustaPalkki draws as mode 1.
void TKurssiTietoTulostaja::SetKurssiTyyppi(int32_t Value) {
  FKurssiTyyppi = Value;
  TKurssiTyypitCache* t = PalkinTyypit();
  FTulMoodi = t ? t->GetTulTila(Value) : 0;
  FTulMuoto = t ? t->GetTulMuoto(Value) : QByteArray();
  AlustaPalkki();
}

void TKurssiTietoTulostaja::SetTulMoodi(int32_t Value) {
  FTulMoodi = Value;
  AlustaPalkki();
}

void TKurssiTietoTulostaja::SetTulMuoto(const QByteArray& Value) {
  FTulMuoto = Value;
  AlustaPalkki();
}

void TKurssiTietoTulostaja::AlustaPalkki() {
  // The stored mode is left alone and only a local copy is corrected: 0 or less is laid out as 1,
  // anything above 18 as 2, and so is 7 when Vertical. Vertical is read here, so it must be set
  // before the setter that leads here.
  int32_t moodi = FTulMoodi;
  if (moodi <= 0) moodi = 1;
  if (moodi > 18 || (moodi == 7 && Vertical)) moodi = 2;
  FPalkkiData.PalkinPituus = PalkinPituusTilassa(moodi, Vertical);
  FPalkkiData.Init(moodi, FTulMuoto);
}

int TKurssiTietoTulostaja::NodeLeveys(int MaxLeveys) const {
  // In this one case the bar fills the width offered; otherwise the argument plays no part and the
  // layout's own length counts, scaled.
  if (Vertical && FTulMoodi == 16) return MaxLeveys;
  return ScaleByDpi(FPalkkiData.PalkinPituus);
}

QString TKurssiTietoTulostaja::OsanTeksti(int32_t Laji) const {
  switch (Laji) {
    case 1: return FNimiTieto;
    case 2: return FArvTieto;
    case 3: return FOvTieto;
    case 4: return FTyyppiTieto;
    case 5: return FPvmTieto;
    case 6: return FPoissaTieto;
    case 7: return FTuntimTieto;
    case 8: return FOpettajaTieto;
    case 9: return FSuositeltuLkAsteTieto;
    case 10: return FKoodiTieto;
    default: return QString();
  }
}

void TKurssiTietoTulostaja::Tulosta(int X1, int Y1, int MaxWidth) {
  TCanvas* c = FCanvas;
  if (!c) return;
  const bool tila16 = FTulMoodi == 16;
  // MaxWidth serves as the right edge itself, not as a length from X1, and only for a vertical bar
  // of mode 16 when it is over 200.
  const int R = Vertical && tila16 && MaxWidth > 200 ? MaxWidth : X1 + ScaleByDpi(FPalkkiData.PalkinPituus);
  const int B = Y1 + FNodeKorkeus;

  // Chosen wins over graded; both draw the bar pressed.
  TKurssiTyypitCache* t = PalkinTyypit();
  TColor tausta = clSilver, teksti = clBlack;
  const bool painettu = Valittu || Arvosteltu;
  if (Valittu && t) {
    tausta = t->GetValVari1(FKurssiTyyppi);
    teksti = t->GetValVari2(FKurssiTyyppi);
  } else if (Arvosteltu && t) {
    tausta = t->GetArvVari1(FKurssiTyyppi);
    teksti = t->GetArvVari2(FKurssiTyyppi);
  } else if (FKurssiTyyppi > 0 && t) {
    tausta = t->GetVari1(FKurssiTyyppi);
    teksti = t->GetVari2(FKurssiTyyppi);
  }
  TFontStyles tyyli = c->Font()->Style();
  if (ArvAnnettu)
    tyyli.Include(fsUnderline);
  else
    tyyli.Exclude(fsUnderline);
  // Set before the parts are laid out, as their text widths are measured with this font.
  c->Font()->SetStyle(tyyli);
  c->Font()->SetColor(teksti);

  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(tausta);
  c->FillRect(TRect(X1 + 1, Y1 + 1, R - 1, B - 1));
  if (painettu)
    Draw3DSunkenBox(c, X1 + 1, Y1 + 1, R - 1, B, tausta);
  else
    Draw3DBox(c, X1 + 1, Y1 + 1, R - 1, B, tausta);

  // The layout for this bar: a lone grade part without a grade names the
  // course; mode 16 without a teacher drops the teacher's part.
  std::vector<TPalkkiOsaData>& osat = FPalkkiData.Osat;
  if (osat.size() == 1 && osat[0].Tyyppi == 2 && FArvTieto.isEmpty())
    osat[0].Tyyppi = 1;
  else if (tila16 && FOpettajaTieto.isEmpty() && !osat.empty())
    osat.pop_back();

  c->Pen()->SetColor(clBtnShadow);
  // Parts are placed from the right edge leftwards, so x is the right edge of the part in hand and
  // the first part gets whatever is left.
  int x = R - 1;
  int kuvatAlkaa = x;
  const int ylaTeksti = Y1 + ScaleByDpi(3);
  // The accents of capitals (the dots of "Äidinkieli") rise above the
  // text's top, where the clip would take them.
  const int aksentit = AccentRoom(*c->Font());
  for (int i = static_cast<int>(osat.size()) - 1; i >= 0; --i) {
    const TPalkkiOsaData& o = osat[static_cast<size_t>(i)];
    const QString s = OsanTeksti(o.Tyyppi);
    const int tw = c->TextWidth(s);
    // The text plus 4 pixels, at least 20 and otherwise no more than the part's maximum. At 96 dpi
    // and a maximum of 60, a text of 70 gets 60 and one of 8 gets 20.
    int w = tw + ScaleByDpi(4);
    if (w < ScaleByDpi(20))
      w = ScaleByDpi(20);
    else
      w = std::min(w, ScaleByDpi(o.Pituus));
    const int vasen = i == 0 ? X1 + ScaleByDpi(2) : x - w;
    // Name and type start at the left, as does a text that fills its part; others are centred. In
    // a 20 wide part starting at 100, an 8 wide text starts at 106.
    int tx = o.Tyyppi == 1 || o.Tyyppi == 4 || tw >= w ? vasen + ScaleByDpi(2) : vasen + (w - tw) / 2;
    int ty = ylaTeksti + aksentit;
    if (painettu) {
      ++tx;
      ++ty;
    }
    // A clear brush keeps the text from painting over the bar's background.
    c->Brush()->SetStyle(bsClear);
    c->TextRect(TRect(vasen + ScaleByDpi(2), ylaTeksti, x - ScaleByDpi(2), B - ScaleByDpi(2)), tx, ty, s);
    if (i < static_cast<int>(osat.size()) - 1) {
      c->MoveTo(x, Y1 + ScaleByDpi(2));
      c->LineTo(x, B);
    }
    // The first part's right edge, from which the icons run left over the end of its text.
    if (i == 0) kuvatAlkaa = x;
    x -= w;
  }

  // State icons right to left from the name part's right edge.
  std::vector<TBitmap*> kuvat;
  if (KurMuutoksia) kuvat.push_back(FKyna.get());
  const int32_t tilat[3] = {AmmNaytto, Tyossaop, HyvLuku};
  // A state outside 0 to 2 gives no icon, so a negative value can stand for none.
  for (size_t laji = 0; laji < 3; ++laji)
    if (tilat[laji] >= 0 && tilat[laji] <= 2) kuvat.push_back(FTilaKuvat[laji][static_cast<size_t>(tilat[laji])].get());
  x = kuvatAlkaa;
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(tausta);
  for (TBitmap* k : kuvat) {
    // The margin centres the icon in height: a node height of 25 and an icon of 16 give 4 + 1 = 5,
    // and the icon then takes 21 pixels in all, its margin on the left.
    const int m = (FNodeKorkeus - k->Height()) / 2 + 1;
    // Clears the course text under the icon, whose picture is transparent.
    c->FillRect(TRect(x - k->Width() - m, Y1 + m, x, B - m));
    x -= k->Width() + m;
    c->Draw(x + m, Y1 + m, k);
  }
  if (!kuvat.empty()) {
    c->Pen()->SetColor(clBtnShadow);
    c->MoveTo(x, Y1 + ScaleByDpi(2));
    c->LineTo(x, B - ScaleByDpi(2));
    x -= ScaleByDpi(2);
  }

  if (HighLight) {
    const TColor vanha = c->Brush()->Color();
    const TColor kaanteinen = InvertColor(tausta);
    // Five nested frames, from 2 pixels outside the bar to 2 inside, so a highlighted bar draws
    // beyond its own bounds. The inverted colour makes the outermost and innermost stand out from
    // the bar. The highlight takes the place of the frame for a given grade.
    const std::pair<int, TColor> kehykset[] = {
        {-2, kaanteinen}, {-1, clBlack}, {0, clWhite}, {1, clBlack}, {2, kaanteinen}};
    for (const auto& [d, vari] : kehykset) {
      c->Brush()->SetColor(vari);
      c->FrameRect(TRect(X1 + d, Y1 + d, R - d, B - d));
    }
    c->Brush()->SetColor(vanha);
  } else if (ArvAnnettu) {
    auto kehys = [c](TColor Vari, int L, int T, int Rr, int Bb) {
      c->Pen()->SetColor(Vari);
      // The first point is repeated at the end to close the frame.
      c->Polyline({TPoint(L, T), TPoint(Rr, T), TPoint(Rr, Bb), TPoint(L, Bb), TPoint(L, T)});
    };
    kehys(clGray, X1, Y1 + 1, R, B);
    kehys(clBlack, X1 + 1, Y1 + 2, R - 1, B - 1);
    kehys(clGray, X1 + 2, Y1 + 3, R - 2, B - 2);
  }
}

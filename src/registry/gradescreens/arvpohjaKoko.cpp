// The study-record panel's three sizes (normal, enlarged over the card
// editor, shrunk to its tab row), the previous and next student while
// enlarged, and the small state kept in the user's settings.
#include <QString>
#include <memory>

#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/arvpohja.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Keeps the panel's size in the tags of two buttons: FMaxButton at 1 means enlarged, FMinButton at
// 1 shrunk, neither normal. Each click moves one step between these states, so going from one
// extreme to the other takes two, which SetBig and SetSmall see to. The click handlers set the tag
// before they call OnMinMax, so whoever resizes the panel can ask Big() and Small(). The previous
// and next buttons use their tags for the direction instead, and the name label is placed from
// their position.
TBitBtn* KokoNappi(TComponent* Owner, TWinControl* Parent, const TBitmap& Kuva, int Tag) {
  auto* b = new TBitBtn(Owner);
  b->SetParent(Parent);
  b->SetBounds(0, 0, ScaleByDpi(20), ScaleByDpi(20));
  // Anchored to the top right corner, so the button follows the right edge as its parent is
  // resized.
  b->SetAnchors(TAnchors{akTop, akRight});
  b->SetGlyph(Kuva);
  b->SetTabStop(false);
  b->SetTag(Tag);
  return b;
}

std::unique_ptr<TBitmap> KokoKuva(const char* Nimi) {
  auto b = std::make_unique<TBitmap>();
  b->LoadFromResourceName(QString::fromLatin1(Nimi));
  return b;
}

}  // namespace

// Made once the window handles the panel's resizing.
void TArvPohja::LuoKokoNapit() {
  FUpRight = KokoKuva("UPRIGHT");
  FDownLeft = KokoKuva("DOWNLEFT");
  FPrevious = KokoKuva("NUOLIEDELLINEN");
  FNext = KokoKuva("NUOLISEURAAVA");
  FMaxButton = KokoNappi(this, FPageCtrl, *FUpRight, 0);
  // Placed from the right edge inwards: this button first, then FMinButton to the left of it,
  // which needs its position.
  FMaxButton->SetLeft(FPageCtrl->Width() - FMaxButton->Width() - ScaleByDpi(5));
  FMaxButton->OnClick = [this](TObject* S) { MaxButtonClick(S); };
  FMinButton = KokoNappi(this, FPageCtrl, *FDownLeft, 0);
  FMinButton->SetLeft(FMaxButton->Left() - FMinButton->Width());
  FMinButton->OnClick = [this](TObject* S) { MinButtonClick(S); };
  FOppNimiLabel = new TLabel(this);
  FOppNimiLabel->SetParent(FPageCtrl);
  FOppNimiLabel->SetCaption(QString());
  FOppNimiLabel->SetAutoSize(true);
  FOppNimiLabel->SetVisible(false);
  FOppNimiLabel->SetBounds(0, ScaleByDpi(4), 0, ScaleByDpi(10));
  FOppNimiLabel->SetAnchors(TAnchors{akTop, akRight});
  // These two sit on the panel itself and not on the page control, so MaxButtonClick converts
  // coordinates when it places them. They stay hidden until the panel is enlarged.
  FPrevButton = KokoNappi(this, this, *FPrevious, 2);
  FNextButton = KokoNappi(this, this, *FNext, 3);
  for (TBitBtn* b : {FPrevButton, FNextButton}) {
    b->SetTop(ScaleByDpi(2));
    b->SetVisible(false);
    b->OnClick = [this](TObject* S) { SiirtoButtonClick(S); };
  }
}

// Without the size buttons (no window handles the resizing) the panel has
// only its normal size.
bool TArvPohja::Big() const { return FMaxButton && FMaxButton->Tag() == 1; }

bool TArvPohja::Small() const { return FMinButton && FMinButton->Tag() == 1; }

void TArvPohja::SetBig(bool Value) {
  // Asking a shrunk panel not to be big changes nothing, as Big() is already false.
  if (!FMaxButton || Value == Big()) return;
  if (Value) {
    // The first click only brings a shrunk panel back to normal; the second enlarges it.
    if (Small()) MaxButtonClick(this);
    MaxButtonClick(this);
  } else {
    MinButtonClick(this);
  }
}

void TArvPohja::SetSmall(bool Value) {
  if (!FMinButton || Value == Small()) return;
  if (Value) {
    // The mirror of SetBig: an enlarged panel returns to normal first and is then shrunk.
    if (Big()) MinButtonClick(this);
    MinButtonClick(this);
  } else {
    MaxButtonClick(this);
  }
}

// The register window's name list position of the shown card: -1 none.
void TArvPohja::PaivitaSiirtoNapit() {
  if (!FPrevButton || !FNextButton) return;
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  TNumListBox* lista = isanta ? isanta->IsantaNimiLista() : nullptr;
  const int p = FIndex > 0 && lista ? lista->ItemIndex() : -1;
  // In a list of 10, position 0 disables the previous button and position 9 the next one. With no
  // card shown the position is -1, so next is enabled if the list has any row.
  FPrevButton->SetEnabled(p > 0);
  FNextButton->SetEnabled(lista && p < lista->Count() - 1);
}

void TArvPohja::MaxButtonClick(TObject*) {
  if (!FMaxButton) return;
  if (Small()) {
    // From the shrunk size this click goes no further than normal, and the shrink button becomes
    // usable again.
    FMinButton->SetTag(0);
    FMinButton->SetEnabled(true);
  } else {
    // Page-control coordinates moved onto the panel.
    FNextButton->SetLeft(FPageCtrl->Left() + FMinButton->Left() - FNextButton->Width() - ScaleByDpi(10));
    // Depends on the next button's place, which is set just before.
    FPrevButton->SetLeft(FNextButton->Left() - FPrevButton->Width());
    FNextButton->SetVisible(true);
    FPrevButton->SetVisible(true);
    FOppNimiLabel->SetVisible(true);
    FNextButton->BringToFront();
    FPrevButton->BringToFront();
    THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
    TNumListBox* lista = isanta ? isanta->IsantaNimiLista() : nullptr;
    const int p = FHenkEdit && FHenkEdit->Index() > 0 && lista ? lista->ItemIndex() : -1;
    // Enlarged without a shown card there would be nothing to see, so this acts as a press of the
    // next button.
    if (p == -1)
      SiirtoButtonClick(FNextButton);
    else
      PaivitaSiirtoNapit();
    // Must come after the label is made visible, since a hidden label is skipped, and after the
    // previous button is placed, since the label is set beside it.
    PaivitaNimiLabel();
    FMaxButton->SetTag(1);
    FMaxButton->SetEnabled(false);
  }
  BringToFront();
  if (OnMinMax) OnMinMax(this);
}

void TArvPohja::MinButtonClick(TObject*) {
  if (!FMinButton) return;
  if (Big()) {
    // Leaving the enlarged size hides what belongs to it alone; the panel is then normal, not
    // shrunk.
    FOppNimiLabel->SetVisible(false);
    FPrevButton->SetVisible(false);
    FNextButton->SetVisible(false);
    FMaxButton->SetTag(0);
    FMaxButton->SetEnabled(true);
  } else {
    FMinButton->SetTag(1);
    FMinButton->SetEnabled(false);
  }
  BringToFront();
  if (OnMinMax) OnMinMax(this);
}

void TArvPohja::SiirtoButtonClick(TObject* Sender) {
  auto* b = dynamic_cast<TBitBtn*>(Sender);
  if (!b || !FHenkEdit) return;
  // The tag is the direction given when the button was made: 2 for previous, 3 for next.
  FHenkEdit->VaihdaKorttia(static_cast<int>(b->Tag()));
}

void TArvPohja::PaivitaNimiLabel() {
  if (!FOppNimiLabel || !FOppNimiLabel->Visible()) return;
  // The caption goes first because the label sizes itself and its width is needed next. With the
  // previous button at 500, the page control at 0, a gap of 5 and a label 120 wide, the left edge
  // is 375.
  FOppNimiLabel->SetCaption(OppilaanNimi(false));
  FOppNimiLabel->SetLeft(FPrevButton->Left() - FPageCtrl->Left() - ScaleByDpi(5) - FOppNimiLabel->Width());
  FOppNimiLabel->BringToFront();
}

void TArvPohja::ReadAsetukset() {
  ++AsetuksiaLuettu;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o || !o->Asetukset() || !FMinButton) return;
  o->Asetukset()->SetKantaNimi(QStringLiteral("ArvPohja"));
  // Only the tag: the button's enabled state stays as it is.
  FMinButton->SetTag(StrToIntDef(o->Asetukset()->AsetusText(1, false).trimmed(), 0));
}

void TArvPohja::WriteAsetukset() {
  ++AsetuksiaKirjoitettu;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o || !o->Asetukset() || !FMinButton) return;
  o->Asetukset()->SetKantaNimi(QStringLiteral("ArvPohja"));
  // Stores whether the panel is shrunk, 1 or 0; the enlarged state is not kept. The settings group
  // is selected first, as in reading.
  o->Asetukset()->SetAsetusText(1, QString::number(FMinButton->Tag()), false);
}

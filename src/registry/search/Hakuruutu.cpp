/*
 * Builds a dialog in which a typed search line is echoed below the edit field as readable text.
 * Typing and a change of register both lead to PaivitaSelvana, which reads the line back trimmed
 * and rewrites the label. HakuRivi returns that same trimmed text, so the label explains exactly
 * what the caller receives.
 */
#include "registry/search/Hakuruutu.h"

#include "Utils/Locale.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "platform/StdCtrls.h"

TCustomHakuruutu::TCustomHakuruutu(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(460), ScaleByDpi(130));
  RiviEdit = new TEdit(this);
  RiviEdit->SetParent(this);
  RiviEdit->SetBounds(ScaleByDpi(8), ScaleByDpi(12), ScaleByDpi(444), ScaleByDpi(21));
  RiviEdit->OnChange = [this](TObject*) { PaivitaSelvana(); };
  SelvanaLabel = new TLabel(this);
  SelvanaLabel->SetParent(this);
  SelvanaLabel->SetBounds(ScaleByDpi(8), ScaleByDpi(42), ScaleByDpi(444), ScaleByDpi(32));
  SelvanaLabel->SetWordWrap(true);
  Ok = new TButton(this);
  Ok->SetParent(this);
  Ok->SetBounds(ScaleByDpi(288), ScaleByDpi(96), ScaleByDpi(80), ScaleByDpi(25));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Ok->SetDefault(true);
  Ok->OnClick = [this](TObject*) {
    FClickOk = true;
    SetModalResult(mrOk);
  };
  Peruuta = new TButton(this);
  Peruuta->SetParent(this);
  Peruuta->SetBounds(ScaleByDpi(372), ScaleByDpi(96), ScaleByDpi(80), ScaleByDpi(25));
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  Peruuta->SetCancel(true);
  Peruuta->OnClick = [this](TObject*) {
    FClickOk = false;
    SetModalResult(mrCancel);
  };
  SetActiveControl(RiviEdit);
}

TCustomHakuruutu::~TCustomHakuruutu() = default;

// The readable form depends on the register, so the label is rewritten here even though the line
// is the same.
void TCustomHakuruutu::SetKanta(TKanta* Value) {
  FKanta = Value;
  PaivitaSelvana();
}

QString TCustomHakuruutu::HakuRivi() const { return RiviEdit->Text().trimmed(); }

void TCustomHakuruutu::SetHakuRivi(const QString& Value) { RiviEdit->SetText(Value); }

// Without a register the line is shown as typed.
QString TCustomHakuruutu::HakuRiviAsText() const {
  return FKanta ? KannanHakuriviAsText(FKanta, HakuRivi()) : HakuRivi();
}

void TCustomHakuruutu::PaivitaSelvana() { SelvanaLabel->SetCaption(HakuRiviAsText()); }

TAakkostusHakuruutu::TAakkostusHakuruutu(TComponent* AOwner) : TCustomHakuruutu(AOwner) {
  // Called during construction, this virtual call does not reach an override in a class derived
  // from this one.
  SetRuutuTyyppi(rtAakk);
}

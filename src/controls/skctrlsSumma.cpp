/*
 * Implements read-only display fields: a clickable text line, and sums shown as text, as a help
 * box or as a check box. ShowRowData turns stored data into what is seen; a sum asks OnGetSumma
 * for its text by search code and passes the answer to the virtual FillLineText. Sums return their
 * old data from GetLineData, so the computed text is kept apart from the stored value. UpdateSumma
 * refreshes a sum when its search code contains a given piece. Constructors pass false up the
 * chain so that rows are made once, by the class being built.
 */
#include "controls/skctrlsSumma.h"

#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

namespace {

// The card editor writes a help text as a search code in this form.
const QString SkSummaHelpPrefix = QStringLiteral("\"S4HELP");

}  // namespace

// ---------------------------------------------------------------------------
// TQuorHakuRivi

TQuorHakuRivi::TQuorHakuRivi(TComponent* AOwner) : TQuorHakuRivi(AOwner, true) {}

// A derived class passes false and calls CreateRows in its own constructor. During this
// constructor virtual calls do not reach the derived class, so rows made here would be of the
// wrong kind.
TQuorHakuRivi::TQuorHakuRivi(TComponent* AOwner, bool MakeRows) : TCaptionControl(AOwner) {
  if (MakeRows) CreateRows();
}

TStaticText* TQuorHakuRivi::Teksti(int Index) const { return dynamic_cast<TStaticText*>(RowControl(Index)); }

void TQuorHakuRivi::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* t = new TStaticText(this);
  SetupRowControl(t, N);
  t->SetCursor(crHandPoint);
  t->SetBounds(0, t->Top(), Width(), ScaleByDpi(17));
  t->SetColor(LightenColor(clBtnFace, -10));
  t->SetAutoSize(false);
  t->SetBorderStyle(sbsNone);
  t->SetShowAccelChar(false);
  t->OnClick = [this](TObject* s) { ControlChange(s); };
}

void TQuorHakuRivi::ShowRowData(int, const QByteArray& Data) {
  QString text = RawToStr(Data);
  // The decoder gets the field as Sender, not the row. The decoded text is then the only form
  // kept, so GetLineData returns what is shown and not the original bytes.
  if (OnDecode()) text = OnDecode()(this, text);
  if (TStaticText* t = Teksti(0)) t->SetCaption(text);
  Invalidate();
}

// Clicks on the text arrive here from the row and go on with the field as Sender.
void TQuorHakuRivi::ControlChange(TObject*) {
  if (OnClick) OnClick(this);
}

QByteArray TQuorHakuRivi::GetLineData(int) {
  TStaticText* t = Teksti(0);
  return t ? StrToRaw(t->Caption()) : QByteArray();
}

QString TQuorHakuRivi::GetLineText(int Index) {
  TStaticText* t = Teksti(Index);
  return t ? t->Caption() : QString();
}

void TQuorHakuRivi::SetControlFontStyle(TFontStyles Style) {
  TCaptionControl::SetControlFontStyle(Style);
  for (TWinControl* r : FCtrl)
    if (r) r->Font()->SetStyle(Style);
}

void TQuorHakuRivi::Paint() {
  TCaptionControl::Paint();
  for (TWinControl* r : FCtrl)
    if (r) r->Invalidate();
}

// ---------------------------------------------------------------------------
// TQuorSumma

TQuorSumma::TQuorSumma(TComponent* AOwner) : TQuorSumma(AOwner, true) {}
TQuorSumma::TQuorSumma(TComponent* AOwner, bool MakeRows) : TQuorHakuRivi(AOwner, false) {
  if (MakeRows) CreateRows();
}

void TQuorSumma::CreateRowControl(int N) {
  TQuorHakuRivi::CreateRowControl(N);
  // N counts from 1 and RowControl from 0, so the row just made for N = 1 is RowControl(0).
  TWinControl* t = RowControl(N - 1);
  t->SetCursor(crDefault);
  t->SetColor(clSilver);
  t->SetShowHint(true);
  // Removes the click handler set by TQuorHakuRivi, so a click on a sum does not fire OnClick.
  t->OnClick = nullptr;
}

TColor TQuorSumma::RowColor() { return clSilver; }

void TQuorSumma::ShowRowData(int Row, const QByteArray& Data) {
  // With a handler set, Data is ignored and the text is computed from the search code. Without
  // one, the stored data is shown as it is.
  const QString text = OnGetSumma ? OnGetSumma(this, GetHakukoodi()) : RawToStr(Data);
  FillLineText(Row, text);
}

void TQuorSumma::FillLineText(int Nro, const QString& RDataText) {
  if (TStaticText* t = Teksti(Nro)) {
    t->SetCaption(RDataText);
    // The hint repeats the text, so a sum too long for its row can still be read in full.
    t->SetHint(RDataText);
  }
  Invalidate();
}

// Returns the stored value, not the sum on screen, which RowData gives.
QByteArray TQuorSumma::GetLineData(int) { return GetOldData(); }

QByteArray TQuorSumma::RowData(int Row) {
  TStaticText* t = Teksti(Row);
  return t ? StrToRaw(t->Caption()) : QByteArray();
}

QString TQuorSumma::GetHakukoodi() { return Hakukoodi; }

void TQuorSumma::UpdateSumma(const QString& HakuRiviPala) {
  // An empty piece refreshes any sum. Otherwise the code must contain it, with case counting:
  // piece "K12" matches "V1K12" but not "V1k12". The old data is passed in again unchanged.
  if (HakuRiviPala.isEmpty() || GetHakukoodi().contains(HakuRiviPala)) ChangeData(GetOldData());
}

void TQuorSumma::ControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCaptionControl::ControlMouseDown(Sender, Button, Shift, X, Y);
  BringToFront();
}

void TQuorSumma::Paint() {
  TQuorHakuRivi::Paint();
  for (TWinControl* r : FCtrl)
    if (r) r->Invalidate();
}

// ---------------------------------------------------------------------------
// TQuorOhjeSumma

TQuorOhjeSumma::TQuorOhjeSumma(TComponent* AOwner) : TQuorSumma(AOwner, false) { CreateRows(); }

void TQuorOhjeSumma::CreateRowControl(int N) {
  // The base makes the static text and gives it the plain sum look, so the help box settings must
  // come after it.
  TQuorSumma::CreateRowControl(N);
  TStaticText* t = Teksti(N - 1);
  t->SetBorderStyle(sbsSingle);
  t->SetBevelKind(bkFlat);
  t->SetBevelInner(bvSpace);
  t->SetBevelOuter(bvSpace);
  t->SetColor(clInfoBk);
  t->SetHeight(ScaleByDpi(100));
  t->SetShowAccelChar(false);
  t->SetShowHint(true);
}

TColor TQuorOhjeSumma::RowColor() { return clInfoBk; }

void TQuorOhjeSumma::WriteCaption(const QString& Value) {
  TCaptionControl::WriteCaption(Value);
  // The label height is set to zero after the base has stored the caption, and the rows are then
  // arranged to use the freed space.
  SetLabelHeight(0);
  ArrangeRows();
}

void TQuorOhjeSumma::ShowRowData(int Row, const QByteArray& Data) {
  // The data is both the help text and the base of the search code. OnGetSumma is not asked here.
  Hakukoodi = RawToStr(Data);
  if (TStaticText* t = Teksti(Row)) {
    t->SetCaption(Hakukoodi);
    t->SetHint(Hakukoodi);
  }
  Invalidate();
}

// Returns the text in its quoted help form. Plain abc becomes "S4HELPabc" with both quotes added;
// "abc" in quotes loses its first quote to the prefix and keeps its last; a text already in the
// form is returned as it is.
QString TQuorOhjeSumma::GetHakukoodi() {
  if (!Hakukoodi.startsWith(QLatin1Char('"'))) return SkSummaHelpPrefix + Hakukoodi + QStringLiteral("\"");
  if (!Hakukoodi.startsWith(SkSummaHelpPrefix)) return SkSummaHelpPrefix + Hakukoodi.mid(1);
  return Hakukoodi;
}

void TQuorOhjeSumma::UpdateSumma(const QString& HakuRiviPala) {
  if (Hakukoodi.startsWith(SkSummaHelpPrefix)) {
    // Drops the seven characters of the prefix and the closing quote: "S4HELPabc" has 11
    // characters with its quotes, so 3 are taken from position 7, giving abc. The base call below
    // still compares with the full form, because GetHakukoodi adds the prefix again.
    Hakukoodi = Hakukoodi.mid(7, Hakukoodi.size() - 8);
    SetData(StrToRaw(Hakukoodi));
  }
  TQuorSumma::UpdateSumma(HakuRiviPala);
}

// The argument is ignored: the help box is enabled whenever the layout is not being edited.
void TQuorOhjeSumma::EnableControl(bool) { TCaptionControl::EnableControl(!InLayoutEdit()); }

// Puts the box back at its original height on the form and leaves the help text alone.
void TQuorOhjeSumma::Clear() {
  if (Top() != OrigTop()) SetTop(OrigTop());
}

// ---------------------------------------------------------------------------
// TQuorChkSumma

TQuorChkSumma::TQuorChkSumma(TComponent* AOwner) : TQuorSumma(AOwner, false) { CreateRows(); }

skctrls::TCustomCheckBox* TQuorChkSumma::Box(int Index) const {
  return dynamic_cast<skctrls::TCustomCheckBox*>(RowControl(Index));
}

void TQuorChkSumma::CreateRowControl(int N) {
  // Skips the CreateRowControl of TQuorSumma on purpose of type: that one would make a static
  // text, and this row is a check box.
  TCaptionControl::CreateRowControl(N);
  auto* b = new skctrls::TCustomCheckBox(this);
  SetupRowControl(b, N);
  b->SetBounds(0, b->Top(), Width(), ScaleByDpi(17));
  b->SetColor(clSilver);
  b->SetEnabled(false);
  TPanel* p = b->Tausta();
  // Mouse events reach the box's background panel, so they are passed on from there with the field
  // as Sender. The coordinates stay relative to the panel.
  p->OnMouseDown = [this](TObject*, TMouseButton bt, TShiftState sh, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, bt, sh, x, y);
  };
  p->OnMouseMove = [this](TObject*, TShiftState sh, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, sh, x, y);
  };
  p->OnMouseUp = [this](TObject*, TMouseButton bt, TShiftState sh, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, bt, sh, x, y);
  };
  // The box is enabled with its field; a click puts the computed mark
  // back, so the user cannot change it.
  b->OnClick = [b](TObject*) {
    // Tag holds the computed state, written by FillLineText, and is what the mark is compared with
    // after a click.
    const bool want = b->Tag() > 0;
    if (b->Checked() != want) b->SetChecked(want);
  };
}

void TQuorChkSumma::FillLineText(int Nro, const QString& RDataText) {
  skctrls::TCustomCheckBox* b = Box(Nro);
  if (!b) return;
  // The 1-based place of the first "1", or 0 if there is none: "0010" gives 3 and a mark, "000"
  // gives 0 and no mark.
  const int p = static_cast<int>(RDataText.indexOf(QLatin1Char('1'))) + 1;
  // Tag must be set before the mark, since the click handler puts the box back to whatever Tag
  // says.
  b->SetTag(p);
  b->SetChecked(p > 0);
  Invalidate();
}

QByteArray TQuorChkSumma::GetLineData(int) { return GetOldData(); }

void TQuorChkSumma::ArrangeRows() {
  // The field has one fixed height, with the box at its top left corner and no room for a label.
  if (Height() != ScaleByDpi(17)) SetHeight(ScaleByDpi(17));
  if (skctrls::TCustomCheckBox* b = Box(0)) b->SetBounds(0, 0, Width(), b->Height());
}

void TQuorChkSumma::WriteCaption(const QString& Value) {
  StoreCaption(Value);
  SetLabelHeight(0);
  // The box shows the caption itself, so the field's own label is given no height.
  for (TWinControl* r : FCtrl)
    if (auto* b = dynamic_cast<skctrls::TCustomCheckBox*>(r)) b->SetCaption(Value);
  Invalidate();
}

bool TQuorChkSumma::Checked() const {
  skctrls::TCustomCheckBox* b = Box(0);
  return b && b->Checked();
}

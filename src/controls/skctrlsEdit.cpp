#include "controls/skctrlsEdit.h"

#include <cmath>

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/OptionReq.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"

namespace {

QString SkEditTodayText() {
  int y = 0, m = 0, d = 0;
  DecodeDate(GetNow(), y, m, d);
  // Dots whatever the locale's date separator.
  return QString::asprintf("%02d.%02d.%04d", d, m, y);
}

QString SkEditNormalizedPvm(const QString& Text) {
  return NormalizePvmText(ExpandTodayShortcut(Text.trimmed()));
}

int SkEditSign(int r, bool Ascending) { return Ascending ? r : -r; }

}  // namespace

// ---------------------------------------------------------------------------
// TQuorEdit

TQuorEdit::TQuorEdit(TComponent* AOwner) : TCaptionControl(AOwner) { CreateRows(); }

TEdit* TQuorEdit::Edit(int Index) const { return dynamic_cast<TEdit*>(RowControl(Index)); }

void TQuorEdit::SetFocus() {
  TCaptionControl::SetFocus();
  TEdit* e = Edit(0);
  if (e && e->Enabled() && e->Visible()) e->SetFocus();
}

void TQuorEdit::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* e = new TEdit(this);
  e->SetHeight(EditRowHeight());
  SetupRowControl(e, N);
  StyleRowControl(e);
  e->OnChange = [this](TObject* s) { ControlChange(s); };
}

void TQuorEdit::ShowRowData(int Row, const QByteArray& Data) {
  if (TEdit* e = Edit(Row)) e->SetText(OpenData(Data));
}

void TQuorEdit::ControlExit(TObject* Sender) {
  EnsureSpareRows();
  TCaptionControl::ControlExit(Sender);
}

bool TQuorEdit::TodayShortcut(TObject* Sender, TVirtualKey Key, TShiftState Shift, bool WholeText) {
  if (Key != 84 || Shift != TShiftState{ssCtrl}) return false;
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return true;
  const QString today = SkEditTodayText();
  if (WholeText) {
    e->SetText(today);
  } else if (e->SelLength() > 0) {
    e->SetSelText(today);
  } else {
    const int at = e->SelStart();
    QString t = e->Text();
    t.insert(at, today);
    e->SetText(t);
    e->SetSelStart(at + static_cast<int>(today.size()));
  }
  return true;
}

void TQuorEdit::ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) {
  if (TodayShortcut(Sender, Key, Shift, false)) return;
  TCaptionControl::ControlKeyDown(Sender, Key, Shift);
}

void TQuorEdit::ControlKeyPress(TObject* Sender, QChar& Key) {
  if (OnKeyPress) OnKeyPress(Sender, Key);
}

bool TQuorEdit::RowFilled(int Row) { return !RowData(Row).isEmpty(); }

QString TQuorEdit::RowText(int Row) const {
  TEdit* e = Edit(Row);
  if (!e) return {};
  return TextTrimRight ? TrimRight(e->Text()) : e->Text();
}

QByteArray TQuorEdit::RowData(int Row) { return StrToRaw(RowText(Row)); }

QString TQuorEdit::ReadText() { return RowText(0); }

void TQuorEdit::WriteText(const QString& Value) {
  if (TEdit* e = Edit(0)) e->SetText(Value);
}

void TQuorEdit::StyleRowControl(TControl* RowControl) {
  auto* e = dynamic_cast<TEdit*>(RowControl);
  if (!e) return;
  e->SetBevelKind(Control3D() ? bkNone : bkFlat);
  e->SetBorderStyle(Control3D() ? bsSingle : bsNone);
}

void TQuorEdit::HighlightRow(TControl* RowControl, bool Highlight) {
  RowControl->SetColor(HighlightRowColor(RowControl, Highlight));
}

void TQuorEdit::RowMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (Sender == this) {
    TCaptionControl::RowMouseMove(Sender, Shift, X, Y);
    return;
  }
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  if (e->Enabled())
    UpdateHint(e, e->Text());
  else
    UpdateHint(this, e->Text());
}

QByteArray TQuorEdit::GetLineData(int Index) { return RowData(Index); }
QString TQuorEdit::GetLineText(int Index) { return RowText(Index); }

void TQuorEdit::SetControlFontStyle(TFontStyles Style) {
  for (int i = 0; i < static_cast<int>(FCtrl.size()); ++i)
    if (FCtrl[static_cast<size_t>(i)]) FCtrl[static_cast<size_t>(i)]->Font()->SetStyle(Style);
}

int TQuorEdit::SelStart() const {
  TEdit* e = Edit(0);
  return e ? e->SelStart() : 0;
}
void TQuorEdit::SetSelStart(int Value) {
  if (TEdit* e = Edit(0)) e->SetSelStart(Value);
}
int TQuorEdit::SelLength() const {
  TEdit* e = Edit(0);
  return e ? e->SelLength() : 0;
}
void TQuorEdit::SetSelLength(int Value) {
  if (TEdit* e = Edit(0)) e->SetSelLength(Value);
}

// ---------------------------------------------------------------------------
// TQuorNumEdit

void TQuorNumEdit::ControlKeyPress(TObject* Sender, QChar& Key) {
  static const QString allowed = QStringLiteral(".,0123456789-");
  const ushort k = Key.unicode();
  if (allowed.contains(Key) || k == 8 || k == 13 || k == 24 || k == 3 || k == 22) {
    TQuorEdit::ControlKeyPress(Sender, Key);
    return;
  }
  Key = QChar(0);
}

QByteArray TQuorNumEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  if (!e) return {};
  const QByteArray s = StrToRaw(e->Text().trimmed());
  if (s.isEmpty()) return s;
  if (RawStrToFloatDef(s, 0) != 0) return s;
  for (const char* macro : {"#INCDATA", "#RNDNUM", "#COPYTO", "#DECNUMBER", "#INVOICENUMBER"})
    if (s.startsWith(macro)) return s;
  if (s == "0" || s == "0,00" || s == "0.00") return s;
  return {};
}

int TQuorNumEdit::CompareRowData(const QByteArray& Data1, const QByteArray& Data2) {
  const double a = RawStrToFloatDef(Data1, 0);
  const double b = RawStrToFloatDef(Data2, 0);
  return SkEditSign(a > b ? 1 : (a < b ? -1 : 0), Ascending());
}

double TQuorNumEdit::GetDataNum() { return RawStrToFloatDef(GetData(), 0); }

// ---------------------------------------------------------------------------
// TQuorPvmEdit

void TQuorPvmEdit::ControlExit(TObject* Sender) {
  if (auto* e = dynamic_cast<TEdit*>(Sender)) {
    const QString t = SkEditNormalizedPvm(e->Text());
    if (t != e->Text()) e->SetText(t);
  }
  TQuorEdit::ControlExit(Sender);
}

void TQuorPvmEdit::ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) {
  if (Key == VK_F3) {
    if (FPvmEditKeyDown) FPvmEditKeyDown(this, Key, Shift);
    Key = 0;
  }
  if (TodayShortcut(Sender, Key, Shift, true)) return;
  if (Multiple() && (Key == VK_UP || Key == VK_DOWN)) ControlExit(Sender);
  TCaptionControl::ControlKeyDown(Sender, Key, Shift);
}

void TQuorPvmEdit::HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState) {
  if (!(Key == VK_DELETE || (Key >= 48 && Key <= 57))) return;
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e || !DataChanged()) return;
  const QString t = SkEditNormalizedPvm(e->Text());
  if (t.isEmpty()) return;
  const TDateTime pvm = PvmKloToDateTime(t, QString());
  const TDateTime today = std::floor(GetNow());
  if (YearsBetween(std::max(pvm, today), std::min(pvm, today)) < 100) return;
  OptionRequest(LocText(9822, QStringLiteral("Päivämäärä on yli 100 vuotta nykyisestä")),
                LocText(9821, QStringLiteral("Varmista päivämäärä")), nullptr, 0, 4, false, 32516, OwnerForm());
}

QByteArray TQuorPvmEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  if (!e) return {};
  const QString t = NormalizePvmText(e->Text().trimmed());
  return t.isEmpty() ? QByteArray() : PvmTextToRaw(t);
}

QString TQuorPvmEdit::OpenData(const QByteArray& Data) { return PvmRawToText(Data); }

int TQuorPvmEdit::CompareRowData(const QByteArray& Data1, const QByteArray& Data2) {
  const int n = static_cast<int>(std::min(Data1.size(), Data2.size()));
  int r = 0;
  for (int i = 0; i < n && r == 0; ++i) {
    const auto a = static_cast<uint8_t>(Data1[i]);
    const auto b = static_cast<uint8_t>(Data2[i]);
    if (a != b) r = a > b ? 1 : -1;
  }
  if (r == 0 && Data1.size() != Data2.size()) r = Data1.size() > Data2.size() ? 1 : -1;
  return SkEditSign(r, Ascending());
}

TDateTime TQuorPvmEdit::GetDataPvm() { return PvmRawToDate(GetData(), false); }

// ---------------------------------------------------------------------------
// TQuorSotuEdit

void TQuorSotuEdit::ControlExit(TObject* Sender) {
  if (auto* e = dynamic_cast<TEdit*>(Sender)) {
    const QString t = CompleteHetu(e->Text());
    if (t != e->Text()) e->SetText(t);
  }
  TQuorEdit::ControlExit(Sender);
}

void AskHetuCentury(TCaptionControl* Field, TEdit* Row) {
  QString code = CompleteHetu(Row->Text());
  if (!CheckHetu(code, true, false)) return;
  if (YearsBetween(GetNow(), HetuToDate(code)) < 100) return;
  const int answer = OptionRequest(
      LocText(6692, QStringLiteral("Tällä hetulla henkilö olisi yli 100-vuotias. Muutetaanko väliviiva A:ksi?")),
      LocText(6693, QStringLiteral("Väärä välimerkki henkilötunnuksessa?")), nullptr, 0, 1, false, 32516,
      Field->OwnerForm());
  if (answer != 0) return;
  code[6] = QLatin1Char('A');
  Row->SetText(code);
}

void TQuorSotuEdit::HandleKeyUp(TObject* Sender, TVirtualKey&, TShiftState) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e || !DataChanged()) return;
  AskHetuCentury(this, e);
}

QByteArray TQuorSotuEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  if (!e) return {};
  return HetuToRaw(CompleteHetu(e->Text()));
}

QString TQuorSotuEdit::OpenData(const QByteArray& Data) { return HetuRawToText(Data); }

QString TQuorSotuEdit::GetDataSotu() { return HetuRawToText(GetData()); }

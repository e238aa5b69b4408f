/*
 * Turns the text of an edit row into a normalised stored form and back again. On the way in, a
 * typed key passes the field's key filter, the row's text is rewritten when the focus leaves it,
 * and the read methods convert the text once more, so a value read while the focus is still in the
 * row follows the same rules. On the way out, stored bytes are formatted for display or dropped
 * when they do not parse. The helpers at the top give the fields guarded access to a row's text
 * and to the bytes it was loaded with, which some fields need to keep an unedited value unchanged.
 */
#include "controls/skctrlsErikois.h"

#include <QList>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "record/kentat.h"

namespace {

// Backspace, Enter, Ctrl+X, Ctrl+C and Ctrl+V pass every key filter here.
bool SkErikoisControlKey(QChar Key) {
  const ushort k = Key.unicode();
  return k == 8 || k == 13 || k == 24 || k == 3 || k == 22;
}

// Control keys are let through here, so a field lists only its printable characters. The match is
// case-sensitive: a list with "h" refuses "H".
bool SkErikoisAllowed(QChar Key, const QString& Chars) { return Chars.contains(Key) || SkErikoisControlKey(Key); }

// The bytes row Row (0-based, of the rows shown) was loaded with.
QByteArray SkErikoisLoadedRow(TCaptionControl* Field, int Row) {
  // A field with a single value has no row structure, so its whole old data is the row and Row is
  // ignored.
  const QByteArray& old = Field->GetOldData();
  if (!Field->Multiple()) return old;
  if (old.isEmpty()) return {};
  // Multiple values are stored as a count followed by length-prefixed items. Both read calls move
  // pos forward, so the count has to be read first.
  int pos = 1;
  const int n = ReadRawSmallInt(old, pos);
  // Rows on screen are offset by the scroll position: with the field scrolled by 3, row 1 is item
  // 4 of the stored list.
  const int wanted = Field->ScrollPosition() + Row;
  // Items vary in length, so the wanted one is reached only by unpacking those before it. An index
  // outside the list falls through to the empty result.
  for (int i = 0; i < n; ++i) {
    QByteArray item = UnpackLen16(old, pos);
    if (i == wanted) return item;
  }
  return {};
}

void SkErikoisSetText(TObject* Sender, const QString& Text) {
  // A sender that is not an edit is ignored, and a text that is already right is not set again.
  if (auto* e = dynamic_cast<TEdit*>(Sender))
    if (e->Text() != Text) e->SetText(Text);
}

QString SkErikoisText(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  return e ? e->Text() : QString();
}

// Falls back to language 1 while no locale is loaded.
int SkErikoisLang() { return GlobalLocale() ? GlobalLocale()->LangId() : 1; }

const QString& SkErikoisMacro1() {
  static const QString m = QStringLiteral("#HOPLOKEYCODE");
  return m;
}
const QString& SkErikoisMacro2() {
  static const QString m = QStringLiteral("#HOPLOKEYCODEINFO");
  return m;
}

}  // namespace

// ---------------------------------------------------------------------------
// TQuorTextMurto

void TQuorTextMurto::ShowRowData(int Row, const QByteArray& Data) {
  TEdit* e = Edit(Row);
  if (!e) return;
  // The binary form of a fraction is exactly four bytes; data of another length shows as an empty
  // row.
  e->SetText(Data.size() == 4 ? TSingleMurtoKentta::CreateBin(Data)->Str() : QString());
}

void TQuorTextMurto::ControlExit(TObject* Sender) {
  if (dynamic_cast<TEdit*>(Sender)) {
    // The text is parsed and written back in its normal form. An Osoittaja() of 0 clears the row,
    // so zero is treated as no value. The base exit comes last and sees the final text.
    const auto m = TSingleMurtoKentta::CreateText(SkErikoisText(Sender));
    SkErikoisSetText(Sender, m->Osoittaja() != 0 ? m->Str() : QString());
  }
  TQuorEdit::ControlExit(Sender);
}

void TQuorTextMurto::ControlKeyPress(TObject* Sender, QChar& Key) {
  if (SkErikoisAllowed(Key, QStringLiteral(" /0123456789.,")))
    TQuorEdit::ControlKeyPress(Sender, Key);
  else
    Key = QChar(0);
}

// Applies the same zero rule as ControlExit. Bin() gives the form that ShowRowData reads back
// through CreateBin.
QByteArray TQuorTextMurto::GetLineData(int Index) {
  TEdit* e = Edit(Index);
  if (!e) return {};
  const auto m = TSingleMurtoKentta::CreateText(e->Text());
  return m->Osoittaja() != 0 ? m->Bin() : QByteArray();
}

// ---------------------------------------------------------------------------
// TQuorPasswdEdit

TQuorPasswdEdit::TQuorPasswdEdit(TComponent* AOwner) : TQuorEdit(AOwner) {
  // The first row was made by the base before this class existed.
  for (TWinControl* r : FCtrl)
    if (auto* e = dynamic_cast<TEdit*>(r)) e->SetPasswordChar(QLatin1Char('*'));
}

// Masks the rows added later. The base has to run first, or there is no control to mask; N counts
// from 1 while Edit counts from 0, so creating row 3 masks Edit(2).
void TQuorPasswdEdit::CreateRowControl(int N) {
  TQuorEdit::CreateRowControl(N);
  if (TEdit* e = Edit(N - 1)) e->SetPasswordChar(QLatin1Char('*'));
}

void TQuorPasswdEdit::ControlExit(TObject* Sender) {
  // A text that starts with this marker, in upper or lower case, is not accepted as a password and
  // is cleared.
  if (SkErikoisText(Sender).toUpper().startsWith(QLatin1String("#USERNAME"))) SkErikoisSetText(Sender, QString());
  TQuorEdit::ControlExit(Sender);
}

void TQuorPasswdEdit::ControlKeyPress(TObject* Sender, QChar& Key) {
  if (Key == QLatin1Char('*') || Key == QLatin1Char('?'))
    Key = QChar(0);
  else
    TQuorEdit::ControlKeyPress(Sender, Key);
}

QByteArray TQuorPasswdEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  if (!e) return {};
  QString t = e->Text();
  // Tabs go before the prefix test, so the test sees the text exactly as it would be stored.
  t.remove(QLatin1Char('\t'));
  if (t.toUpper().startsWith(QLatin1String("#USERNAME"))) return {};
  return StrToRaw(t);
}

// ---------------------------------------------------------------------------
// TQuorViiteEdit

void TQuorViiteEdit::ControlExit(TObject* Sender) {
  if (dynamic_cast<TEdit*>(Sender)) SkErikoisSetText(Sender, FormatViitenumero(SkErikoisText(Sender)));
  TQuorEdit::ControlExit(Sender);
}

void TQuorViiteEdit::HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState) {
  if (Key != VK_F3) return;
  // The key is consumed even when no digit fits, so later handling does not see F3.
  Key = 0;
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  const QString base = e->Text().trimmed();
  // Tries each final digit until the formatter accepts the number: from 123 it tries 1230, 1231
  // and so on up to 1239. An empty result means refused; if all ten are refused, the row keeps its
  // text.
  for (int d = 0; d <= 9; ++d) {
    const QString r = FormatViitenumero(base + QString::number(d));
    if (!r.isEmpty()) {
      e->SetText(r);
      return;
    }
  }
}

QByteArray TQuorViiteEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  return e ? StrToRaw(FormatViitenumero(e->Text())) : QByteArray();
}

QString TQuorViiteEdit::OpenData(const QByteArray& Data) { return FormatViitenumero(RawToStr(Data)); }

// ---------------------------------------------------------------------------
// TQuorKloEdit

int TQuorKloEdit::RowMinutes(int Row) const {
  // A missing row gives -1, which ValidMinutes refuses, so callers need no separate test for it.
  TEdit* e = Edit(Row);
  return e ? TimeTextToMinutes(e->Text().trimmed(), false) : -1;
}

void TQuorKloEdit::ControlExit(TObject* Sender) {
  // Reset first, so that a failed exit cannot leave the result of an earlier good one. The flag is
  // settled before the base exit runs.
  FComplete = false;
  if (dynamic_cast<TEdit*>(Sender)) {
    const int m = TimeTextToMinutes(SkErikoisText(Sender).trimmed(), false);
    if (ValidMinutes(m)) {
      // Both parts are padded to two digits: 510 minutes becomes 08, the separator and 30. The
      // upper limit of 1440 shows as 24 and 00.
      SkErikoisSetText(Sender, QString::asprintf("%02d", m / 60) + FTimeSeparator + QString::asprintf("%02d", m % 60));
      FComplete = true;
    } else {
      SkErikoisSetText(Sender, QString());
    }
  }
  TQuorEdit::ControlExit(Sender);
}

void TQuorKloEdit::ControlKeyPress(TObject* Sender, QChar& Key) {
  if (SkErikoisAllowed(Key, QStringLiteral(".:0123456789thm ")))
    TQuorEdit::ControlKeyPress(Sender, Key);
  else
    Key = QChar(0);
}

QByteArray TQuorKloEdit::RowData(int Row) {
  const int m = RowMinutes(Row);
  if (!ValidMinutes(m)) return {};
  // The stored form uses a point whatever FTimeSeparator is, so changing the display separator
  // does not change the data. Without decimal mode the same 510 minutes is stored as the integer
  // 510.
  if (FFloatMode) return StrToRaw(MinutesToText(m, QStringLiteral("."), true));
  return IntToRawStr(m);
}

QString TQuorKloEdit::OpenData(const QByteArray& Data) {
  if (Data.isEmpty()) return {};
  int m = -1;
  // In decimal mode a number is hours and minutes, so 8.30 is read as time text; otherwise it is a
  // count of minutes, so 510 means half past eight. The starting value of -1 and the parse default
  // both end as an empty row.
  if (FFloatMode && RawStrToFloatDef(Data, -1) > -1)
    m = TimeTextToMinutes(RawToStr(Data), false);
  else
    m = RawStrToIntDef(Data, -1);
  return ValidMinutes(m) ? MinutesToText(m, QString(FTimeSeparator), true) : QString();
}

bool TQuorKloEdit::ReadDataChanged() {
  if (NoChange()) return false;
  const QByteArray now = GetData();
  const QByteArray& old = GetOldData();
  // Compares numbers, not bytes. The default of -1 keeps an empty value different from a stored 0,
  // which is a real time when FAllowZero is set.
  if (!Multiple()) return RawStrToFloatDef(now, -1) != RawStrToFloatDef(old, -1);
  // 8.30 and 08.30 are the same time.
  auto rows = [](const QByteArray& d) {
    QList<QByteArray> r;
    // Empty data has no count to read, so it is a list without rows.
    if (d.isEmpty()) return r;
    int pos = 1;
    const int n = ReadRawSmallInt(d, pos);
    for (int i = 0; i < n; ++i) r << UnpackLen16(d, pos);
    return r;
  };
  const QList<QByteArray> a = rows(now), b = rows(old);
  // Rows are compared by position, so adding, removing or reordering times counts as a change.
  if (a.size() != b.size()) return true;
  for (int i = 0; i < a.size(); ++i)
    if (StrToFloatDefAny(RawToStr(a[i]), -1) != StrToFloatDefAny(RawToStr(b[i]), -1)) return true;
  return false;
}

int32_t TQuorKloEdit::GetDataKlo() { return RawStrToIntDef(GetData(), 0); }

// ---------------------------------------------------------------------------
// TQuorEmailEdit

void TQuorEmailEdit::ControlExit(TObject* Sender) {
  if (dynamic_cast<TEdit*>(Sender)) {
    // A loaded value the user did not change stays, even when invalid.
    const QString t = SkErikoisText(Sender);
    // FindRivi counts rows from 1 and the helper from 0, hence the - 1; the helper adds the scroll
    // offset.
    if (t != RawToStr(SkErikoisLoadedRow(this, FindRivi(Sender) - 1))) SkErikoisSetText(Sender, FilterValidEmails(t));
  }
  TQuorEdit::ControlExit(Sender);
}

void TQuorEmailEdit::HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState) {
  // V, also as Ctrl+V: a pasted text may hold letters the owner refuses.
  if (Key != 'V' || !OnCheckEmailChar) return;
  // Every character of the row is offered, not just the pasted ones. The handler gets a copy, so
  // clearing it does not alter the row; only its return value matters here.
  for (QChar c : SkErikoisText(Sender)) {
    QChar k = c;
    if (!OnCheckEmailChar(k)) break;
  }
}

void TQuorEmailEdit::ControlKeyPress(TObject* Sender, QChar& Key) {
  static const QString scandinavian = QStringLiteral("ÄäÖöÅå");
  static const QString allowed =
      QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,_-+=/@ ");
  // These letters are left to the owner alone and skip the base key handling. Without a handler
  // the letter is accepted as typed.
  if (scandinavian.contains(Key)) {
    if (OnCheckEmailChar) OnCheckEmailChar(Key);
    return;
  }
  if (SkErikoisAllowed(Key, allowed))
    TQuorEdit::ControlKeyPress(Sender, Key);
  else
    Key = QChar(0);
}

QByteArray TQuorEmailEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  if (!e) return {};
  const QByteArray loaded = SkErikoisLoadedRow(this, Row);
  // Returns the loaded bytes themselves, so an untouched address goes back byte for byte without
  // passing the filter.
  if (e->Text() == RawToStr(loaded)) return loaded;
  return StrToRaw(FilterValidEmails(e->Text()));
}

// ---------------------------------------------------------------------------
// TQuorIBANEdit

void TQuorIBANEdit::ControlExit(TObject* Sender) {
  if (dynamic_cast<TEdit*>(Sender)) {
    const QString t = SkErikoisText(Sender);
    // As in the e-mail field, only a text that differs from the loaded one is checked, so merely
    // visiting a row does not clear an old account number.
    if (t != RawToStr(SkErikoisLoadedRow(this, FindRivi(Sender) - 1))) SkErikoisSetText(Sender, CheckIban(t));
  }
  TQuorEdit::ControlExit(Sender);
}

QByteArray TQuorIBANEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  if (!e) return {};
  const QByteArray loaded = SkErikoisLoadedRow(this, Row);
  // Must keep the same exception as ControlExit; otherwise a value left alone on screen could
  // still be lost on saving.
  if (e->Text() == RawToStr(loaded)) return loaded;
  return StrToRaw(CheckIban(e->Text()));
}

// ---------------------------------------------------------------------------
// TQuorAikaEdit

void TQuorAikaEdit::ShowRowData(int Row, const QByteArray& Data) {
  if (TEdit* e = Edit(Row)) e->SetText(HoursToDurationText(RawToStr(Data), SkErikoisLang(), true, Mode));
}

void TQuorAikaEdit::ControlEnter(TObject* Sender) {
  if (auto* e = dynamic_cast<TEdit*>(Sender)) {
    // While a row has the focus it holds a plain hours text for editing; at other times it holds
    // the duration text in the user's language. ControlExit makes the opposite conversion.
    // Selecting comes after the conversion because it has to cover the new text.
    SkErikoisSetText(Sender, DurationTextToHoursText(e->Text(), false, Mode));
    e->SelectAll();
  }
  TQuorNumEdit::ControlEnter(Sender);
}

void TQuorAikaEdit::ControlExit(TObject* Sender) {
  if (dynamic_cast<TEdit*>(Sender))
    SkErikoisSetText(Sender, HoursToDurationText(SkErikoisText(Sender), SkErikoisLang(), false, Mode));
  // The base exit is not called, so it never works on the duration text; the spare rows are
  // therefore kept up here.
  EnsureSpareRows();
}

void TQuorAikaEdit::ControlKeyPress(TObject* Sender, QChar& Key) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  const QString text = e ? e->Text() : QString();
  if (QStringLiteral(".,:ht").contains(Key)) {
    // All the separators become a point, and a second one is swallowed: 1h30 is entered as 1.30.
    // The calls below name TQuorEdit, so any key handling of TQuorNumEdit's own is skipped.
    Key = QLatin1Char('.');
    if (text.contains(QLatin1Char('.')))
      Key = QChar(0);
    else
      TQuorEdit::ControlKeyPress(Sender, Key);
    return;
  }
  if (Key == QLatin1Char('m')) {
    // Minutes: 5 then m is 0.05.
    Key = QChar(0);
    // Typing 45 and then m gives 0.45. A text that already has a point stays as it is, and the m
    // itself never reaches the row.
    if (e && !text.contains(QLatin1Char('.'))) {
      const QString minutes = text.size() == 1 ? QStringLiteral("0") + text : text;
      e->SetText(QStringLiteral("0.") + minutes);
      // The whole text was replaced, so the cursor is put at its end for further typing.
      e->SetSelStart(static_cast<int>(e->Text().size()));
    }
    return;
  }
  if (SkErikoisAllowed(Key, QStringLiteral("0123456789 ")))
    TQuorEdit::ControlKeyPress(Sender, Key);
  else
    Key = QChar(0);
}

QByteArray TQuorAikaEdit::RowData(int Row) {
  // The row may hold either of its two texts here, depending on whether it has the focus; both go
  // through the same conversion.
  TEdit* e = Edit(Row);
  return e ? StrToRaw(DurationTextToHoursText(e->Text(), true, Mode)) : QByteArray();
}

QByteArray TQuorAikaEdit::GetLineData(int Index) {
  const QByteArray v = RowData(Index);
  // Going through a number gives the stored text one form, however the user wrote it.
  if (!v.isEmpty()) return StrToRaw(FloatToStr(RawStrToFloatDef(v, 0)));
  // A row that reads as empty still returns 0 when it was loaded with 0, so a stored zero is not
  // turned into a missing value.
  return SkErikoisLoadedRow(this, Index) == "0" ? QByteArray("0") : QByteArray();
}

// ---------------------------------------------------------------------------
// TQuorAvainkoodiEdit

bool TQuorAvainkoodiEdit::ValidKeyCode(const QString& Text) {
  // IsKeyCodeText needs this variable for a result that is not used here. The macros must match
  // exactly, including case.
  bool leadingZero = false;
  return Text == SkErikoisMacro1() || Text == SkErikoisMacro2() || IsKeyCodeText(Text, leadingZero);
}

void TQuorAvainkoodiEdit::UpdateHint(TControl* RowControl, const QString& Text) {
  QString h;
  // A text too wide for the field, less a small margin scaled to the screen, is repeated in full
  // in the hint.
  if (Canvas()->TextWidth(Text) > Width() - ScaleByDpi(6)) h = Text;
  if (Text.size() == 23 && Text.startsWith(QLatin1Char('0'))) {
    RowControl->Font()->SetColor(clRed);
    if (!h.isEmpty()) h += QLatin1Char('\n');
    h += LocText(6981, QStringLiteral("Rajoitettu tiedonsaantioikeus -tyyppinen avainkoodi"));
  } else {
    // The colour is set in both cases because a row control is used again for other values and
    // would otherwise stay red.
    RowControl->Font()->SetColor(clWindowText);
  }
  if (h != RowControl->Hint()) {
    RowControl->SetHint(h);
    RowControl->SetShowHint(!h.isEmpty());
  }
}

void TQuorAvainkoodiEdit::ShowRowData(int Row, const QByteArray& Data) {
  TQuorEdit::ShowRowData(Row, Data);
  // Uses the text the row ended up with, not the stored bytes, so the hint matches what is shown.
  if (TEdit* e = Edit(Row)) UpdateHint(e, e->Text());
}

void TQuorAvainkoodiEdit::ControlExit(TObject* Sender) {
  if (dynamic_cast<TEdit*>(Sender) && !ValidKeyCode(SkErikoisText(Sender))) SkErikoisSetText(Sender, QString());
  TQuorEdit::ControlExit(Sender);
}

QByteArray TQuorAvainkoodiEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  // The same test guards leaving, storing and showing, so an invalid code is neither saved from a
  // row still being edited nor displayed from old data.
  if (!e || !ValidKeyCode(e->Text())) return {};
  return StrToRaw(e->Text());
}

QString TQuorAvainkoodiEdit::OpenData(const QByteArray& Data) {
  const QString s = RawToStr(Data);
  return ValidKeyCode(s) ? s : QString();
}

// ---------------------------------------------------------------------------
// TQuorYubikeyEdit

void TQuorYubikeyEdit::ControlExit(TObject* Sender) {
  if (dynamic_cast<TEdit*>(Sender)) {
    const QString t = SkErikoisText(Sender);
    // Keeps the first 12 characters of a longer key output and clears anything shorter. The base
    // exit is not called for this field.
    SkErikoisSetText(Sender, t.size() >= IdLength ? t.left(IdLength) : QString());
  }
}

void TQuorYubikeyEdit::ControlKeyPress(TObject* Sender, QChar& Key) {
  TQuorEdit::ControlKeyPress(Sender, Key);
  const ushort k = Key.unicode();
  // The text does not yet hold the new key, so the twelfth character gets in and the thirteenth is
  // dropped. Backspace, copy and paste still work in a full row; Enter is cleared. The base has
  // already seen the key by then.
  if (SkErikoisText(Sender).size() >= IdLength && k != 8 && k != 3 && k != 22) Key = QChar(0);
}

QByteArray TQuorYubikeyEdit::GetLineData(int Index) {
  const QString v = RawToStr(TQuorEdit::GetLineData(Index));
  // Requires exactly 12 characters, so a longer paste gives nothing until leaving the row has cut
  // it.
  return v.size() == IdLength ? StrToRaw(v.toLower()) : QByteArray();
}

// ---------------------------------------------------------------------------
// TQuorMD5SotuEdit

void TQuorMD5SotuEdit::ControlExit(TObject* Sender) {
  if (dynamic_cast<TEdit*>(Sender)) {
    const QString t = SkErikoisText(Sender);
    // A text of 32 hex digits is already a digest and must stay as it is; only a typed code is
    // completed.
    if (!IsHex32(t)) SkErikoisSetText(Sender, CompleteHetu(t));
  }
  TQuorEdit::ControlExit(Sender);
}

void TQuorMD5SotuEdit::HandleKeyUp(TObject* Sender, TVirtualKey&, TShiftState) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  // Runs after every key, so rows with a digest and fields without a change are left out before
  // the century is asked.
  if (!e || IsHex32(e->Text()) || !DataChanged()) return;
  AskHetuCentury(this, e);
}

QByteArray TQuorMD5SotuEdit::RowData(int Row) {
  TEdit* e = Edit(Row);
  if (!e) return {};
  const QString t = e->Text();
  // A digest is stored as its own characters; a typed code is completed first and then converted,
  // even if the row has not been left.
  if (IsHex32(t)) return t.toLatin1();
  return HetuToRaw(CompleteHetu(t));
}

QString TQuorMD5SotuEdit::OpenData(const QByteArray& Data) {
  const QString s = RawToStr(Data);
  // Mirrors RowData: a digest is shown as it is, anything else is decoded from the raw bytes.
  return IsHex32(s) ? s : HetuRawToText(Data);
}

// The multi-card grid's typed columns: how each field type's stored bytes
// are shown, sorted, coloured and made again from an edited text.
#include <algorithm>
#include <charconv>
#include <system_error>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "registry/cardeditor/SelkarGridForm.h"
#include "session/CliTalk.h"
#include "session/Hakukutsu.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

using namespace customgridctrl;

namespace {

// Turns the stored bytes of a grid cell into shown text, sort values and background colours, and
// turns edited text back into bytes. A column object holds no cell values: it is handed a row and
// reads the slot at its own PaikkaNro through SgSolu and SgArvo. Editing goes the other way:
// SelkarSyoteVirhe judges the typed text and the column's MakeSaveData encodes it, and both use
// the same parsing helpers for dates and times. Sum texts are the state kept between paints, one
// TSummaMuisti per summing column, valid for one grid version and row count.
const TColor SgKeltainen = clYellow;

// Every row of the multi-card grid is a TSelkarKorttiData; the sum row
// asks every shown row on each paint, so no cast check here.
const TKenttaData* SgSolu(const TCustomSarake* Sarake, TObject* Olio) {
  // The static cast requires that Olio is a TSelkarKorttiData or null; another TObject here would
  // be undefined behaviour. A null row and a slot number outside the row both give nullptr.
  auto* rivi = static_cast<TSelkarKorttiData*>(Olio);
  return rivi ? rivi->Slot(Sarake->PaikkaNro()) : nullptr;
}

// Returns a reference to avoid a copy, either into the row's own slot or to one shared empty
// array. Don't hold it across a change to the row's data.
const QByteArray& SgArvo(const TCustomSarake* Sarake, TObject* Olio) {
  static const QByteArray tyhja;
  const TKenttaData* d = SgSolu(Sarake, Olio);
  return d ? d->NykData : tyhja;
}

// A stored number with either decimal separator; 0 when not a number.
// The sum row reads every shown row on each paint: no allocation here.
double SgRawLuku(const QByteArray& Tieto) {
  const char* p = Tieto.constData();
  const char* e = p + Tieto.size();
  while (p < e && (*p == ' ' || *p == '\t')) ++p;
  while (e > p && (e[-1] == ' ' || e[-1] == '\t')) --e;
  char puskuri[64];
  const auto n = static_cast<size_t>(e - p);
  // The text must fit the 64-byte buffer, so 64 characters or more count as 0, as does an empty
  // text.
  if (n == 0 || n >= sizeof puskuri) return 0;
  for (size_t i = 0; i < n; ++i) puskuri[i] = p[i] == ',' ? '.' : p[i];
  const char* alku = puskuri;
  // from_chars takes no plus sign.
  if (*alku == '+') ++alku;
  double v = 0;
  const auto [loppu, virhe] = std::from_chars(alku, puskuri + n, v);
  // The whole text has to be consumed: "12,5" gives 12.5, but "12 kg" stops at the blank and gives
  // 0 rather than 12.
  return virhe == std::errc() && loppu == puskuri + n ? v : 0;
}

// The shared background: the base colour (button face for a cell that may
// not be edited), then light red for a required or recommended empty
// value, then yellow for a changed one.
TColor SgTausta(TCustomSarake* Sarake, TObject* Olio, TColor Pohja, bool MuutosVainMuokattava) {
  // The order of the tests is the priority of the colours. A base colour wins over both marks, and
  // a required cell that the user has just emptied shows light red, not yellow.
  if (Pohja != clNone) return Pohja;
  const TKenttaData* d = SgSolu(Sarake, Olio);
  if (!d) return clNone;
  // Slot 0 is the caption, never a value of its own.
  if (Sarake->PaikkaNro() == 0) return clNone;
  if ((Sarake->Pakollinen() || Sarake->Suositeltu()) && d->NykData.isEmpty()) return TSelkarGridCtrl::PuuttuvaVari;
  // With MuutosVainMuokattava, which the text and memo columns pass, a changed value turns yellow
  // only if the column can be edited. The other callers mark a change in a locked column too.
  if (d->IsMuuttunut() && (!MuutosVainMuokattava || Sarake->AllowEdit())) return SgKeltainen;
  return clNone;
}

// Trailing blanks and control characters go.
QByteArray SgTekstiTalteen(const QString& Value) {
  // Only the end is trimmed; leading blanks are kept as typed. A text of nothing but blanks ends
  // up empty.
  qsizetype n = Value.size();
  while (n > 0 && Value[n - 1].unicode() <= 32) --n;
  return StrToRaw(Value.left(n));
}

// Accepts a comma or a point as the decimal separator, but no grouping: "1.234,5" becomes
// "1.234.5" and is refused.
bool SgOnLuku(const QString& Teksti, double& Luku) {
  bool ok = false;
  const QString t = Teksti.trimmed();
  Luku = QString(t).replace(u',', u'.').toDouble(&ok);
  return ok && !t.isEmpty();
}

int SgKloMinuutit(const QString& Teksti) { return TimeTextToMinutes(Teksti.trimmed(), false); }

QString SgPvmTeksti(const QString& Value) { return NormalizePvmText(ExpandTodayShortcut(Value.trimmed())); }

void SgPiirraSumma(TCustomSarake* Sarake, TSummaMuisti& Muisti) {
  auto* grid = dynamic_cast<TSelkarGridCtrl*>(Sarake->Parent());
  if (!grid) {
    // The qualified call goes straight to the base class. A plain PaintSumma() would dispatch back
    // to the column's override and from there into this function without end.
    Sarake->TCustomSarake::PaintSumma();
    return;
  }
  const TSummaRiviMode moodi = Sarake->SummaRiviMode();
  if (moodi == srmNone || grid->Oliot()->Count() == 0) return;
  // The text is rebuilt only when the grid's version or row count differs from the remembered one.
  // The initial Rivit of -1 matches no count, so the first paint always computes. Code that
  // changes a value must therefore call the grid's Muuttui(), or the old sum stays on screen.
  if (Muisti.Versio != grid->Versio() || Muisti.Rivit != grid->Oliot()->Count()) {
    Muisti.Teksti = Sarake->SummaText(moodi);
    Muisti.Versio = grid->Versio();
    Muisti.Rivit = grid->Oliot()->Count();
  }
  if (moodi == srmYhteensa && Muisti.Teksti.isEmpty()) return;
  Sarake->PaintSummaText(Muisti.Teksti);
}

}  // namespace

QString SelkarSyoteVirhe(TCustomSarake* Sarake, const QString& Teksti) {
  const QString t = Teksti.trimmed();
  // Blank text is accepted for every column type, because it means clearing the cell.
  if (t.isEmpty()) return {};
  // The time column derives from the date column, so it must be tested first; the date cast would
  // also match it and judge a time as a date.
  if (dynamic_cast<TSelkarKloSarake*>(Sarake)) {
    const int m = SgKloMinuutit(t);
    // The same limits as in TSelkarKloSarake::MakeSaveData, 1 to 1440 minutes; keep the two in
    // step, or an accepted text would be stored as empty.
    if (m < 1 || m > 1440) return QStringLiteral("Kellonaika ei kelpaa: %1").arg(t);
    return {};
  }
  if (dynamic_cast<TSelkarPvmSarake*>(Sarake)) {
    if (SgPvmTeksti(t).isEmpty()) return QStringLiteral("Päivämäärä ei kelpaa: %1").arg(t);
    return {};
  }
  double luku = 0;
  if (dynamic_cast<TSelkarMurtoSarake*>(Sarake)) {
    // Either a fraction or a plain number will do.
    if (!IsMurtoText(t) && !SgOnLuku(t, luku)) return QStringLiteral("Luku ei kelpaa: %1").arg(t);
    return {};
  }
  if (dynamic_cast<TSelkarDecimalSarake*>(Sarake)) {
    if (!SgOnLuku(t, luku)) return QStringLiteral("Luku ei kelpaa: %1").arg(t);
  }
  return {};
}

// ---- text, identity code, memo

TSelkarTxtSarake::TSelkarTxtSarake() {
  SetEditMode(editText);
  SetSortMuoto(srtText);
}

int TSelkarTxtSarake::IntValue(TObject*) { return PaikkaNro(); }
QString TSelkarTxtSarake::TextValue(TObject* Olio) { return RawToStr(SgArvo(this, Olio)); }
TColor TSelkarTxtSarake::BrushColor(TObject* Olio) { return SgTausta(this, Olio, TCustomSarake::BrushColor(Olio), true); }
QByteArray TSelkarTxtSarake::MakeSaveData(const QString& Value) { return SgTekstiTalteen(Value); }

TSelkarHetuSarake::TSelkarHetuSarake() { SetEditMode(editNone); }
QString TSelkarHetuSarake::TextValue(TObject* Olio) { return HetuRawToText(SgArvo(this, Olio)); }

TSelkarMemoSarake::TSelkarMemoSarake() {
  SetEditMode(editMemo);
  SetSortMuoto(srtText);
}

QString TSelkarMemoSarake::TextValue(TObject* Olio) { return RawToStr(SgArvo(this, Olio)); }
TColor TSelkarMemoSarake::BrushColor(TObject* Olio) { return SgTausta(this, Olio, TCustomSarake::BrushColor(Olio), true); }
QByteArray TSelkarMemoSarake::MakeSaveData(const QString& Value) { return SgTekstiTalteen(Value); }

// ---- number

TSelkarDecimalSarake::TSelkarDecimalSarake() {
  SetEditMode(editText);
  SetSortMuoto(srtDecimal);
  SetSummaRiviMode(srmYhteensa);
}

double TSelkarDecimalSarake::DecimalValue(TObject* Olio) { return SgRawLuku(SgArvo(this, Olio)); }

void TSelkarDecimalSarake::PaintSumma() { SgPiirraSumma(this, FSumma); }

TColor TSelkarDecimalSarake::BrushColor(TObject* Olio) { return SgTausta(this, Olio, TCustomSarake::BrushColor(Olio), false); }

QString TSelkarDecimalSarake::DisplayText(TObject* Olio) {
  // An empty cell stays blank, although DecimalValue gives 0 for it in sorting and summing. A
  // stored text that is not a number does show as 0.
  if (SgArvo(this, Olio).isEmpty()) return {};
  return FormatFloat(QStringLiteral("0.##"), DecimalValue(Olio));
}

// ---- date and time of day

TSelkarPvmSarake::TSelkarPvmSarake() {
  SetEditMode(editText);
  SetSortMuoto(srtInteger);
}

int TSelkarPvmSarake::IntValue(TObject* Olio) {
  const QByteArray& d = SgArvo(this, Olio);
  // Fewer than three bytes cannot hold a date; such cells get 0 as their sort value.
  if (d.size() < 3) return 0;
  return static_cast<int>(PvmRawToDate(d, true));
}

QString TSelkarPvmSarake::TextValue(TObject* Olio) {
  const QByteArray& d = SgArvo(this, Olio);
  if (d.size() < 3) return {};
  int p = 0, k = 0, v = 0;
  DecodePvmRaw(d, p, k, v);
  // A date without a day or a month is shown blank. Otherwise the parts are zero-padded: day 5,
  // month 3, year 2024 gives 05.03.2024.
  if (p == 0 || k == 0) return {};
  return QStringLiteral("%1.%2.%3")
      .arg(p, 2, 10, QLatin1Char('0'))
      .arg(k, 2, 10, QLatin1Char('0'))
      .arg(v, 4, 10, QLatin1Char('0'));
}

TColor TSelkarPvmSarake::BrushColor(TObject* Olio) { return SgTausta(this, Olio, TCustomSarake::BrushColor(Olio), false); }

QByteArray TSelkarPvmSarake::MakeSaveData(const QString& Value) {
  const QString t = SgPvmTeksti(Value);
  // Unreadable text gives the same empty bytes as an emptied cell; only SelkarSyoteVirhe tells the
  // two apart.
  if (t.isEmpty()) return {};
  return PvmTextToRaw(t);
}

// The base constructor has already set text editing and integer sorting; only the sorting is
// replaced here.
TSelkarKloSarake::TSelkarKloSarake() { SetSortMuoto(srtTime); }

int TSelkarKloSarake::IntValue(TObject* Olio) {
  const QByteArray& d = SgArvo(this, Olio);
  if (d.isEmpty()) return 0;
  // Clamps a negative parse result to 0, the value that TextValue shows as blank.
  return std::max(0, TimeTextToMinutes(RawToStr(d), false));
}

QString TSelkarKloSarake::TextValue(TObject* Olio) {
  const int m = IntValue(Olio);
  if (m < 1) return {};
  return MinutesToText(m, QString(FormatSettings().TimeSeparator), false);
}

QByteArray TSelkarKloSarake::MakeSaveData(const QString& Value) {
  const int m = SgKloMinuutit(Value);
  if (m <= 0 || m > 1440) return {};
  // Stored with a point and two digits each, whatever separator the display uses: 425 minutes
  // gives "07.05" and 1440 gives "24.00".
  return QStringLiteral("%1.%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0')).toLatin1();
}

// ---- fraction

TSelkarMurtoSarake::TSelkarMurtoSarake() {
  SetEditMode(editText);
  SetSortMuoto(srtMurto);
  SetSummaRiviMode(srmYhteensa);
}

TMurtoLuku TSelkarMurtoSarake::MurtoValue(TObject* Olio) { return RawToMurto(SgArvo(this, Olio)); }
void TSelkarMurtoSarake::PaintSumma() { SgPiirraSumma(this, FSumma); }

TColor TSelkarMurtoSarake::BrushColor(TObject* Olio) { return SgTausta(this, Olio, TCustomSarake::BrushColor(Olio), false); }

QString TSelkarMurtoSarake::DisplayText(TObject* Olio) {
  // Keeps an empty cell blank instead of showing the fraction made from empty bytes.
  if (SgArvo(this, Olio).isEmpty()) return {};
  return MurtoToStr(MurtoValue(Olio));
}

QByteArray TSelkarMurtoSarake::MakeSaveData(const QString& Value) {
  // An emptied cell clears the field.
  if (Value.trimmed().isEmpty()) return {};
  return MurtoToRaw(StrToMurto(Value.trimmed()));
}

// ---- check mark

TSelkarRastiSarake::TSelkarRastiSarake() {
  SetEditMode(editCheck);
  SetSortMuoto(srtInteger);
  SetSummaRiviMode(srmRastiLkm);
}

int TSelkarRastiSarake::IntValue(TObject* Olio) { return RawStrToIntDef(SgArvo(this, Olio), 0); }
void TSelkarRastiSarake::PaintSumma() { SgPiirraSumma(this, FSumma); }

TColor TSelkarRastiSarake::BrushColor(TObject* Olio) { return SgTausta(this, Olio, TCustomSarake::BrushColor(Olio), false); }

QByteArray TSelkarRastiSarake::MakeSaveData(const QString& Value) {
  // An unchecked box is stored as empty bytes, not "0", so a required check mark left unchecked
  // gets the missing-value colour.
  return Value == QLatin1String("1") ? QByteArray("1") : QByteArray();
}

// ---- choice list

TSelkarValintaSarake::TSelkarValintaSarake() {
  SetEditMode(editValinta);
  SetSortMuoto(srtText);
}

void TSelkarValintaSarake::SetRol(const QByteArray& Value) {
  const TStringArray rivit = TTextMulti::ToArray(Value);
  FRol.assign(rivit.begin(), rivit.end());
  // Clears the hidden flags and sizes them to the new choices, so SetHiddenRolStr must be called
  // after this, never before.
  FHiddenRol.assign(FRol.size(), 0);
}

void TSelkarValintaSarake::SetHiddenRolStr(const QByteArray& SSPiilotetut, const QByteArray& OwnPiilotetut) {
  // Every entry is rewritten, so a repeated call starts afresh. 2 marks a choice hidden by the
  // flags text, 1 one hidden by the layout's list; both keep it out of the combo.
  for (size_t i = 0; i < FHiddenRol.size(); ++i)
    FHiddenRol[i] = (static_cast<qsizetype>(i) < SSPiilotetut.size() && SSPiilotetut.at(static_cast<qsizetype>(i)) == '1')
                        ? 2
                        : 0;
  // Bytes 03 00 make choice 3, which is index 2. A lone last byte and numbers outside the list are
  // skipped, and a choice already marked 2 keeps that mark.
  for (qsizetype p = 0; p + 1 < OwnPiilotetut.size(); p += 2) {
    const int v = static_cast<int16_t>(static_cast<uint8_t>(OwnPiilotetut.at(p)) |
                                       (static_cast<uint8_t>(OwnPiilotetut.at(p + 1)) << 8));
    if (v >= 1 && v <= static_cast<int>(FHiddenRol.size()) && FHiddenRol[static_cast<size_t>(v - 1)] == 0)
      FHiddenRol[static_cast<size_t>(v - 1)] = 1;
  }
}

QStringList TSelkarValintaSarake::ComboItems() {
  QStringList l;
  for (size_t i = 0; i < FRol.size(); ++i)
    if (FHiddenRol[i] == 0) l << FRol[i];
  return l;
}

QString TSelkarValintaSarake::TextValue(TObject* Olio) {
  const int k = VarRawToInt(SgArvo(this, Olio));
  // Stored numbers count from 1 over the full list, hidden choices included, so a card that
  // already has a hidden choice still shows its text.
  if (k < 1 || k > static_cast<int>(FRol.size())) return {};
  return FRol[static_cast<size_t>(k - 1)];
}

TColor TSelkarValintaSarake::BrushColor(TObject* Olio) { return SgTausta(this, Olio, TCustomSarake::BrushColor(Olio), false); }

QByteArray TSelkarValintaSarake::MakeSaveData(const QString& Value) {
  bool ok = false;
  // Value is a position in the ComboItems list, counted from 0, not the choice's text. It has to
  // be mapped past the hidden choices: with A, B, C and B hidden, position 1 is C, stored as
  // number 3.
  const int indeksi = Value.trimmed().toInt(&ok);
  if (!ok || indeksi < 0) return {};
  int naytetty = 0;
  for (size_t i = 0; i < FRol.size(); ++i) {
    if (FHiddenRol[i] != 0) continue;
    if (naytetty == indeksi) return IntToVarRaw(static_cast<int32_t>(i + 1));
    ++naytetty;
  }
  return {};
}

// ---- link

TSelkarLinkSarake::TSelkarLinkSarake() {
  SetEditMode(editLink);
  SetSortMuoto(srtText);
}

// Short texts get a lower limit: up to one character 20 hits, two or three 40, longer ones 70.
int TSelkarLinkSarake::MaxOsumat(const QString& Kirjoitettu) {
  if (Kirjoitettu.size() < 2) return 20;
  if (Kirjoitettu.size() <= 3) return 40;
  return 70;
}

QString TSelkarLinkSarake::TextValue(TObject* Olio) {
  const int32_t kortti = VarRawToInt(SgArvo(this, Olio));
  if (kortti <= 0) return {};
  // The cell stores only the card number; its text comes from the grid's cache, so under any other
  // parent the cell is blank.
  auto* grid = dynamic_cast<TSelkarGridCtrl*>(Parent());
  return grid ? grid->GetCachedString(FKantaNimi, FLinkMuoto, kortti) : QString();
}

TPikaHakuOsumat TSelkarLinkSarake::LinkItems(TObject* Sender) {
  TPikaHakuOsumat osumat;
  const QString lauseke = FieldListToExpression(FLinkMuoto);
  QString kirjoitettu;
  int32_t nykyinen = -1;
  TObject* rivi = nullptr;
  auto* e = Parent() ? dynamic_cast<TLinkSarakeEdit*>(Parent()->Edit()) : nullptr;
  // The typed text and the current card are read only when the open link editor is asking. Any
  // other sender gets a search with no text and no current card.
  if (e && (Sender == e || Sender == e->EditCtrl())) {
    TComboBox* c = e->Combo();
    kirjoitettu = c->GetText();
    // A selected part is left out of the search: with "Helsinki" in the box and everything after
    // "Hel" selected, "Hel" is searched.
    if (c->SelLength() > 0) kirjoitettu = kirjoitettu.left(c->SelStart());
    rivi = e->EditOlio();
    nykyinen = VarRawToInt(SgArvo(this, rivi));
  }
  const int raja = MaxOsumat(kirjoitettu);
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    try {
      // Typed text, or a column without a filter, goes to the link search as a prefix with the
      // filter alongside. With nothing typed but a filter set, the filter itself becomes the
      // query.
      if (!kirjoitettu.isEmpty() || FHakuFilter.isEmpty()) {
        talk->HaeLinkCache(FKantaNimi, QStringLiteral("#KNT#") + lauseke, kirjoitettu + QLatin1Char('*'), -1, raja,
                           false, osumat, false, -1, FHakuFilter);
      } else {
        // The parentheses keep an OR inside the filter from escaping the AND.
        const QString rivi2 = Format(QStringLiteral("K1=%s AND (%s)"), {QStringLiteral("%B0%"), FHakuFilter});
        talk->HaeAdvHaku(FKantaNimi, rivi2, lauseke, -1, raja, 0, 0, osumat, 0, QStringLiteral(","), -1);
      }
    } catch (const Exception&) {
      // A refused search leaves at most the current card.
      osumat.clear();
    }
  }
  // Stands after the search so that the current card is offered even when there is no connection
  // or the search failed.
  if (nykyinen >= 0 && rivi) LisaaOsuma(osumat, 0, nykyinen, DisplayText(rivi), true);
  return osumat;
}

TColor TSelkarLinkSarake::BrushColor(TObject* Olio) { return SgTausta(this, Olio, TCustomSarake::BrushColor(Olio), false); }

QByteArray TSelkarLinkSarake::MakeSaveData(const QString& Value) {
  bool ok = false;
  const int32_t n = Value.trimmed().toInt(&ok);
  // Value is a card number as text, not the link's shown name. Anything but a positive number is
  // encoded as 0, which TextValue shows as blank.
  return IntToVarRaw(ok && n > 0 ? n : 0);
}

// ---- rights

TSelkarOikeusSarake::TSelkarOikeusSarake() {
  SetEditMode(editOikeus);
  SetSortMuoto(srtText);
  SetSummaRiviMode(srmNone);
}

QString TSelkarOikeusSarake::TextValue(TObject* Olio) { return RawToStr(SgArvo(this, Olio)); }

// Does not use SgTausta, because empty is a valid right and must not be coloured as a missing
// value.
TColor TSelkarOikeusSarake::BrushColor(TObject* Olio) {
  const TColor pohja = TCustomSarake::BrushColor(Olio);
  if (pohja != clNone) return pohja;
  const TKenttaData* d = SgSolu(this, Olio);
  return d && d->IsMuuttunut() ? SgKeltainen : clNone;
}

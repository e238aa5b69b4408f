/*
 * Fetches, paints, sums, filters and sorts the values of one grid column, with a row object as the
 * argument. Painting goes through the grid's shared row bitmap: BeginPaint sets the colours and
 * the background, a column class draws in PaintOlio, and EndPaint or PaintExcept closes the cell.
 * GetInfo is the root of the shown text, while the typed getters (GetIntSisalto and its siblings)
 * feed numeric texts and sort keys according to FSortMuoto. A sort runs InitSortCache, then
 * SortCompare for pairs of nodes, then FreeSortCache. Most painting helpers need FParent to be
 * set.
 */
#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"

#include <cmath>
#include <memory>
#include <typeinfo>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/ComCtrls.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

// The second argument comes from a freshly constructed object, not from the current fields, so a
// repeated read never passes on a colour left by an earlier one.
void TRyhVarit::Lue() {
  const TRyhVarit o;
  RyhText = VariNimesta(QStringLiteral("clRyhText"), o.RyhText);
  RyhTausta = VariNimesta(QStringLiteral("clRyhTausta"), o.RyhTausta);
  RyhTaustaNil = VariNimesta(QStringLiteral("clRyhTaustaNil"), o.RyhTaustaNil);
  RyhValinta = VariNimesta(QStringLiteral("clRyhValinta"), o.RyhValinta);
  RyhValittuTausta = VariNimesta(QStringLiteral("clRyhValittuTausta"), o.RyhValittuTausta);
  RyhValittuLuokkaTausta = VariNimesta(QStringLiteral("clRyhValittuLuokkaTausta"), o.RyhValittuLuokkaTausta);
  RyhRistikko = VariNimesta(QStringLiteral("clRyhRistikko"), o.RyhRistikko);
  RyhEiKohdeText = VariNimesta(QStringLiteral("clRyhEiKohdeText"), o.RyhEiKohdeText);
  RyhEiJaksollaText = VariNimesta(QStringLiteral("clRyhEiJaksollaText"), o.RyhEiJaksollaText);
  RyhToisenKoulunText = VariNimesta(QStringLiteral("clRyhToisenKoulunText"), o.RyhToisenKoulunText);
  RyhMuuTyoTausta = VariNimesta(QStringLiteral("clRyhMuuTyoTausta"), o.RyhMuuTyoTausta);
  RyhVarausTausta = VariNimesta(QStringLiteral("clRyhVarausTausta"), o.RyhVarausTausta);
  RyhNegativeTausta = VariNimesta(QStringLiteral("clRyhNegativeTausta"), o.RyhNegativeTausta);
  RyhSijoittamatonValinta = VariNimesta(QStringLiteral("clRyhSijoittamatonValinta"), o.RyhSijoittamatonValinta);
  InfoSarakeText = VariNimesta(QStringLiteral("clInfoSarakeText"), o.InfoSarakeText);
  SijoitusMahdollinen = VariNimesta(QStringLiteral("clSijoitusMahdollinen"), o.SijoitusMahdollinen);
  TarjotinPalkkiHLight = VariNimesta(QStringLiteral("clTarjotinPalkkiHLight"), o.TarjotinPalkkiHLight);
}

namespace {

// The Finnish collation key of a text as CompareSortKeyFi sees it: hyphens
// before another character left out, each character by its key. Empty
// (compare the texts) when a character is outside the 8-bit tables.
std::u16string LajitteluAvain(const QString& S) {
  const auto& taulu = FiSortKey();
  std::u16string a;
  const qsizetype n = S.size();
  a.reserve(static_cast<size_t>(n) + 1);
  // A leading mark keeps the key of an empty text non-empty.
  a.push_back(u'\x0001');
  const QChar* p = S.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    // "a-b" and "ab" therefore get the same key, while the last hyphen of "a-" still counts as a
    // character.
    if (c == u'-' && i + 1 < n) continue;
    // Must come before the table lookup, which is indexed by the 8-bit character code.
    if (c > 255) return {};
    const int32_t k = taulu[c];
    if (k < 0 || k > 0xFFFE) return {};
    // The shift by one keeps a key of 0 from becoming a null unit; the limit above makes the
    // largest result 0xFFFE + 1 = 0xFFFF, which still fits char16_t.
    a.push_back(static_cast<char16_t>(k + 1));
  }
  return a;
}

}  // namespace

TRyhSarake::TRyhSarake() = default;
TRyhSarake::~TRyhSarake() = default;

// The caller owns the result.
TRyhSarake* TRyhSarake::Kopio() const {
  std::unique_ptr<TRyhSarake> k(TeeKopio());
  // A class that does not override TeeKopio inherits its base's version and yields a base object;
  // the type check catches that, and the unique_ptr deletes the wrong copy.
  if (!k || typeid(*k) != typeid(*this)) return nullptr;
  // The copy keeps the values, not the links: the events were set by the
  // source's owner (or capture the source), the header section, the menu
  // and the sort state belong to the source's grid.
  k->FParent = nullptr;
  k->FOtsikko = nullptr;
  k->FMenu = nullptr;
  k->FPainting = false;
  k->OnClick = nullptr;
  k->OnRightClick = nullptr;
  k->OnMouseMove = nullptr;
  k->OnShowHint = nullptr;
  k->OnGetSummaHint = nullptr;
  k->OnBeforePaint = nullptr;
  k->OnAfterPaint = nullptr;
  k->OnGetHuomiomerkkiVari = nullptr;
  k->OnOpenPicker = nullptr;
  k->OnOpenKysyPvm = nullptr;
  k->OnEditClick = nullptr;
  k->OnCreateArvKerta = nullptr;
  // The copy constructor also duplicates the sort keys and the node list pointer, which would tie
  // the copy to a sort of the source.
  k->FreeSortCache();
  return k.release();
}

QString TRyhSarake::GetPalkkiInfo(TObject*, TObject*) { return {}; }
void TRyhSarake::SetWidth(int Value) { FWidth = Value; }
QString TRyhSarake::GetLaskentakaava() { return {}; }
QString TRyhSarake::Hint() { return FHint; }
QString TRyhSarake::GetEditTieto() { return {}; }
TSafeStringList* TRyhSarake::GetVaihtoehdot() { return nullptr; }
TSafeStringList* TRyhSarake::GetPickerVaihtoehdot() { return GetVaihtoehdot(); }
void TRyhSarake::SetNoAutoSize(bool Value) { FNoAutoSize = Value; }
QString TRyhSarake::GetOletusPvm(TObject*) { return {}; }
// InitSortCache calls the getter that matches FSortMuoto, so a class that chooses a sort kind must
// override that getter: with these defaults the rows would get equal keys and the sort would not
// order them.
int TRyhSarake::GetIntSisalto(TObject*) { return 0; }
double TRyhSarake::GetDecSisalto(TObject*) { return 0.0; }
TMurtoLuku TRyhSarake::GetMurSisalto(TObject*) { return MurtoZero(); }
QString TRyhSarake::GetStrSisalto(TObject*) { return {}; }
bool TRyhSarake::EditSallittu(TObject*) { return true; }
TColor TRyhSarake::TekstiVari(TObject*) { return 0; }
TFontStyles TRyhSarake::FontStyle(TObject*) { return {}; }
TColor TRyhSarake::TaustaVari(TObject*) { return TColor(0x00FFFFFF); }
QString TRyhSarake::GetInfo(TObject*) { return {}; }
QString TRyhSarake::GetPrintInfo(TObject* Olio) { return GetInfo(Olio); }

// The first and the frozen column get one pixel more because PaintBorders draws a line on their
// own first pixel, x = FLeft; elsewhere the dividing line is the last pixel of the column to the
// left.
int TRyhSarake::MarginLeft(TObject*) {
  if (FLeft == 0 || (FParent && FParent->FreezeSarake() == this)) return 4;
  return 3;
}

// Measures with the row bitmap's font as it stands, whereas TextWidth measures with the grid's own
// canvas. An empty info takes no width, not even the margin.
int TRyhSarake::InfoWidth(TObject* Olio) {
  const QString s = GetInfo(Olio);
  if (s.isEmpty() || !FParent) return 0;
  return FParent->TmpBitmap()->Canvas()->TextWidth(s) + MarginLeft(Olio);
}

int TRyhSarake::FontSize(const QString&, int&) { return ScaleByDpi90(8); }
TBitmap* TRyhSarake::GetIcon(TObject*) { return nullptr; }
void TRyhSarake::HandleClick(int, int) {}

// Overwrites FMenu, so a menu of the column's own has to be set after the parent.
void TRyhSarake::SetParent(TCustomRyhCtrl* Value) {
  FParent = Value;
  FMenu = Value ? Value->MainMenu() : nullptr;
}

bool TRyhSarake::AlwaysShowHint(TObject*) { return false; }

// Right-aligned over the finished text: with FLeft 100 and FWidth 50 it clears x 138 to 150 in the
// current brush colour and draws the icon at x = 140, leaving a two-pixel gap to the text.
void TRyhSarake::PaintIcon(TBitmap* Bitmap) {
  if (!Bitmap || !FParent) return;
  TCanvas* c = RiviCanvas();
  const int oikea = FLeft + FWidth;
  const int w = std::min(FWidth, 10);
  c->FillRect(TRect(oikea - w - 2, 0, oikea, RiviKorkeus()));
  c->Draw(oikea - w, 3, Bitmap);
}

void TRyhSarake::PaintBorders() {
  if (!FParent) return;
  TCanvas* c = RiviCanvas();
  int l = FLeft - 1;
  // Taken before l is clamped to 0: a first column 50 wide must have its right line at 49, its
  // last pixel, and not at 50.
  const int r = l + FWidth;
  if (l < 0) l = 0;
  int b = RiviKorkeus();
  // The last row is taller by the grid's extra height, and its bottom line is left out.
  if (FLastRow) b += FParent->ExtraKork();
  c->Pen()->SetColor(clSilver);
  if (!FLastRow) DrawLine(c, l + 1, b - 1, r, b - 1);
  // The last column also paints the empty area to its right; a whole grid width is enough to reach
  // the edge wherever the column ends.
  if (FLastCol) {
    const int w = FParent->Width();
    c->Brush()->SetColor(TColor(0x00FCFCFC));
    c->Pen()->SetColor(ScaleColor(TColor(0x00FCFCFC), 93));
    c->FillRect(TRect(r, 0, r + w, b));
    DrawLine(c, r + 1, b - 1, r + w, b - 1);
  }
  c->Pen()->SetColor(FParent->ReunaVari());
  if (l == 0) DrawLine(c, 0, 0, 0, b);
  DrawLine(c, r, 0, r, b);
  if (FParent->FreezeSarake() == this) {
    if (l > 0) DrawLine(c, l + 1, 0, l + 1, b);
    c->Pen()->SetColor(clSilver);
    DrawLine(c, r - 1, 0, r - 1, b);
  }
}

void TRyhSarake::PaintOlio(TObject*) {}
// A class without a sum of its own switches the flag off here, so ShowSumma answers false from
// then on until it is set again.
void TRyhSarake::PaintSumma() { FShowSumma = false; }
// Overriding GetInfo changes the shown, hint, filter and print texts together, since the defaults
// all lead back to it; overriding Text leaves the print text as it was.
QString TRyhSarake::Text(TObject* Olio) { return GetInfo(Olio); }

// Numeric kinds filter by the number with a decimal point, so a value written 1,5 is matched as
// 1.5 whatever the cell's own formatting is.
QString TRyhSarake::FilterText(TObject* Olio) {
  switch (FSortMuoto) {
    case srtInteger:
    case srtDecimal:
    case srtMurto:
    case srtKlo:
    case srtPercent: {
      QString s = NumText(Olio);
      s.replace(QLatin1Char(','), QLatin1Char('.'));
      // A zero filters by what the cell shows (usually nothing).
      if (s == QLatin1String("0")) return Text(Olio);
      return s;
    }
    default:
      return Text(Olio);
  }
}

QString TRyhSarake::NumText(TObject* Olio) {
  switch (FSortMuoto) {
    case srtInteger:
      return QString::number(GetIntSisalto(Olio));
    case srtDecimal:
    case srtPercent:
      return FloatToStr(RoundToDecimals(GetDecSisalto(Olio), 2));
    case srtMurto:
      return MurtoToDecimalText(GetMurSisalto(Olio), -1, false);
    case srtKlo:
      // The integer content is divided by 60 as a floating-point number and rounded to two
      // decimals: 90 gives 1.5 and 100 gives 1.67.
      return FloatToStr(RoundToDecimals(GetIntSisalto(Olio) / 60.0, 2));
    default:
      return Text(Olio);
  }
}

QString TRyhSarake::PrintText(TObject* Olio) { return GetPrintInfo(Olio); }
QString TRyhSarake::HintText(TObject* Olio) { return Text(Olio); }

int TRyhSarake::TextWidth(TObject* Olio) {
  const int m = MarginLeft(Olio);
  if (!FParent) return m;
  return m + FParent->Canvas()->TextWidth(Text(Olio));
}

// A header section linked later does not receive the caption from SetOtsikko, which just stores
// the pointer.
void TRyhSarake::SetCaption(const QString& Value) {
  FCaption = Value;
  if (FOtsikko) FOtsikko->SetText(Value);
}

// Narrows the column at once if it is too wide but never widens it. Zero or less sets no limit,
// and the base SetWidth does not check the limit afterwards.
void TRyhSarake::SetMaxWidth(int Value) {
  FMaxWidth = Value;
  if (Value > 0 && Value < FWidth) SetWidth(Value);
}

bool TRyhSarake::ValintaSarake() const { return FParent && FParent->ValintaCtrl(); }

// The first non-empty source wins: the event, then the fixed hint, then for the leftmost column a
// text that explains the count shown in the summary row's current mode.
QString TRyhSarake::SummaHint() {
  if (OnGetSummaHint) {
    QString s;
    OnGetSummaHint(s);
    if (!s.isEmpty()) return s;
  }
  if (!FSummaHint.isEmpty()) return FSummaHint;
  if (FLeft == 0 && FParent) {
    switch (FParent->SummaRiviMode()) {
      case srmRiviLkm:
        return LocText(3265, QStringLiteral("Rivilukumäärä / valittuja rivejä"));
      case srmRastiLkm:
        return LocText(6847, QStringLiteral("Rastitettuja rivejä"));
      case srmValintaLkm:
        return LocText(6906, QStringLiteral("Ei valittuja rivejä / valittuja rivejä"));
      case srmValittujaLkm:
        return LocText(11178, QStringLiteral("Valittuja rivejä"));
      default:
        break;
    }
  }
  return {};
}

void TRyhSarake::Freeze() {
  if (FParent) FParent->SetFreezeSarake(this);
}

TCanvas* TRyhSarake::RiviCanvas() const { return FParent->TmpBitmap()->Canvas(); }
int TRyhSarake::RiviKorkeus() const { return FParent ? FParent->TmpBitmap()->Height() : 0; }
// Uses the grid's nominal row height, while RiviKorkeus gives the height of the bitmap being
// painted; the two need not be equal.
TRect TRyhSarake::SoluRect() const { return TRect(FLeft, 0, FLeft + FWidth, FParent->Rivikorkeus()); }

// Depends on the font now selected in the row canvas, so set the size first. With height 20, text
// height 13 and accent room 2 the result is (20 - 13 - 2) / 2 - 1 + 2 = 3 in integer arithmetic.
int TRyhSarake::MarginTop() {
  if (!FParent) return 0;
  TCanvas* c = RiviCanvas();
  // The line is centred with the accents' room above it (the row has it).
  const int aksentit = AccentRoom(*c->Font());
  return (FParent->TmpBitmap()->Height() - c->TextHeight(QStringLiteral("Hmm")) - aksentit) / 2 - 1 + aksentit;
}

TColor TRyhSarake::DisabledTextColor(TObject* Olio, int Kerroin) { return ScaleColor(TaustaVari(Olio), Kerroin); }

// Resets pen, font and brush colours, because the canvas still holds what the previous cell left
// there. Selection takes precedence over the highlight, and a row that is neither gets the brush
// colour but no fill here.
void TRyhSarake::BeginPaint(TObject* Olio) {
  FPainting = true;
  TCanvas* c = RiviCanvas();
  const TRyhVarit& v = FParent->Varit();
  c->Pen()->SetColor(v.RyhText);
  c->Font()->SetColor(v.RyhText);
  c->Brush()->SetColor(v.RyhTausta);
  const bool valittu = FParent->ValitutOliot()->IndexOf(Olio) >= 0;
  TObject* korostettu = FParent->KorostettuOlio();
  if (valittu) {
    TColor vari;
    if (ValintaSarake())
      vari = FAllowSelect ? v.RyhValinta : clGrayText;
    else
      vari = v.RyhValittuTausta;
    if (Olio == korostettu && !FParent->EstaKorostus() && FParent->ValintaEnabled() &&
        TCustomRyhCtrl::Valittavissa(Olio) && !FParent->EstaKorostusValituissa())
      vari = ScaleColor(vari, 93);
    c->Brush()->SetColor(vari);
    c->FillRect(SoluRect());
    c->Font()->SetColor(clBlack);
  } else if (Olio == korostettu && korostettu && !FParent->EstaKorostus() && FParent->ValintaEnabled()) {
    c->Brush()->SetColor(ScaleColor(v.RyhTausta, 93));
    c->FillRect(SoluRect());
  }
  // Runs last so that a handler can replace the colours chosen above.
  if (OnBeforePaint) OnBeforePaint(Olio);
}

// The handler still sees Painting() as true; the flag drops after it returns.
void TRyhSarake::EndPaint(TObject* Olio) {
  if (OnAfterPaint) OnAfterPaint(Olio);
  FPainting = false;
}

// Stands in for EndPaint after a failed cell: it clears FPainting itself and does not raise
// OnAfterPaint. Style and size are restored here, while the red and white colours stay until the
// next BeginPaint.
void TRyhSarake::PaintExcept(const QString& Error) {
  TCanvas* c = RiviCanvas();
  c->Font()->SetStyle({});
  c->Font()->SetColor(clRed);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  c->TextRect(SoluRect(), FLeft + 3, MarginTop(), Error);
  c->Font()->SetStyle({});
  c->Font()->SetSize(ScaleByDpi90(8));
  FPainting = false;
}

void TRyhSarake::PaintHuomiomerkki(TObject* Olio, int X, int RightLimit, int Y, const QString& Text, TColor Vari) {
  if (!FShowHuomioiMerkki) return;
  // The flag serves one cell: it is cleared before the tests below, so it cannot carry over to a
  // later cell even when nothing is drawn.
  FShowHuomioiMerkki = false;
  if (Text.isEmpty() || !Text.endsWith(QLatin1Char('!'))) return;
  TColor vari = Vari;
  if (OnGetHuomiomerkkiVari) {
    const TColor e = OnGetHuomiomerkkiVari(Olio);
    // clNone from the event means that the caller's colour stays.
    if (e != clNone) vari = e;
  }
  TCanvas* c = RiviCanvas();
  // The width is measured before bold is switched on, to match the text already drawn. At a scale
  // of 1, text starting at 10 and 50 wide puts the mark at 10 + 50 - 4 = 56.
  const int x = X + c->TextWidth(Text) - ScaleByDpi(4);
  if (x >= RightLimit) return;
  // A clear brush keeps the bold mark from erasing the text under it.
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetStyle(TFontStyles{fsBold});
  c->Font()->SetColor(vari);
  c->TextOut(x, Y, QStringLiteral("!"));
  c->Font()->SetStyle({});
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsSolid);
}

void TRyhSarake::PaintSummaText(const QString& Text, TColor Vari) {
  TCanvas* c = RiviCanvas();
  // "###" is the initial value of FSummaRiviText and is painted as an empty text.
  const QString s = Text == QLatin1String("###") ? QString() : Text;
  int margin = 3;
  // FontSize may change margin through its reference parameter, so it has to run before the margin
  // is used; MarginTop in turn needs the size set here.
  c->Font()->SetSize(FontSize(s, margin));
  c->Font()->SetColor(Vari);
  TBitmap* b = FParent->TmpBitmap();
  // The clip rectangle is as wide as the bitmap, not the column, so a long sum may run on over the
  // columns to the right.
  c->TextRect(TRect(FLeft, 1, FLeft + b->Width() - 1, b->Height() - 1), FLeft + margin, MarginTop(), s);
  c->Font()->SetSize(ScaleByDpi90(8));
}

// 120 rows with 5 selected show "120/5", and with none selected just "120".
void TRyhSarake::PaintRiviLkm() {
  const int n = FParent->Oliot()->Count();
  if (n == 0) return;
  const int v = FParent->ValitutOliot()->Count();
  QString s = QString::number(n);
  if (v > 0) s += QStringLiteral("/%1").arg(v);
  PaintSummaText(s, clBlack);
}

void TRyhSarake::PaintRastiLkm() {
  if (FParent->Oliot()->Count() == 0) return;
  const int n = FParent->CheckLista()->Count();
  PaintSummaText(n > 0 ? QString::number(n) : QString(), clBlack);
}

// Unselected and selected rows: of 120 rows with 5 selected it shows "115/5".
void TRyhSarake::PaintValintaLkm() {
  const int n = FParent->Oliot()->Count();
  if (n == 0) return;
  const int v = FParent->ValitutOliot()->Count();
  PaintSummaText(QStringLiteral("%1/%2").arg(n - v).arg(v), clBlack);
}

void TRyhSarake::PaintValittujaLkm() {
  if (FParent->Oliot()->Count() == 0) return;
  const int v = FParent->ValitutOliot()->Count();
  PaintSummaText(v > 0 ? QString::number(v) : QString(), clBlack);
}

// Calls the getters once per row instead of once per comparison. Key i belongs to the node at
// position i now, so every node's CacheIndex must equal its position at this moment. The list is
// kept by pointer and must outlive the comparisons.
void TRyhSarake::InitSortCache(TSafeTList* Lista) {
  FreeSortCache();
  FSortLista = Lista;
  const int n = Lista->Count();
  auto olio = [&](int i) { return static_cast<TRyhSortNode*>(Lista->Items(i))->Olio; };
  switch (FSortMuoto) {
    case srtInteger:
    case srtKlo:
      FIntCache.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) FIntCache[static_cast<size_t>(i)] = GetIntSisalto(olio(i));
      break;
    case srtDecimal:
    case srtPercent:
      FDecCache.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) FDecCache[static_cast<size_t>(i)] = static_cast<float>(GetDecSisalto(olio(i)));
      break;
    case srtMurto:
      FMurCache.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) FMurCache[static_cast<size_t>(i)] = GetMurSisalto(olio(i));
      break;
    case srtPvm:
      FPvmCache.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i)
        FPvmCache[static_cast<size_t>(i)] = std::trunc(PvmKloToDateTime(GetStrSisalto(olio(i)), QString()));
      break;
    case srtKetju:
      FStrCache.resize(static_cast<size_t>(n));
      FKetjuAlkuCache.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        QString s = GetStrSisalto(olio(i));
        const int p = s.indexOf(QStringLiteral(": "));
        // "7A: Kemia" gives the prefix "7A"; a text without the separator gets an empty one. The
        // prefix is cut before s is moved away on the next line.
        FKetjuAlkuCache[static_cast<size_t>(i)] = p >= 0 ? s.left(p) : QString();
        FStrCache[static_cast<size_t>(i)] = std::move(s);
      }
      break;
    case srNumberText:
      FStrCache.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) FStrCache[static_cast<size_t>(i)] = GetStrSisalto(olio(i));
      break;
    default:
      FStrCache.resize(static_cast<size_t>(n));
      FAvainCache.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        // The text is stored beside its key because SortCompare falls back on it when a key is
        // empty.
        FStrCache[static_cast<size_t>(i)] = GetStrSisalto(olio(i));
        FAvainCache[static_cast<size_t>(i)] = LajitteluAvain(FStrCache[static_cast<size_t>(i)]);
      }
      break;
  }
}

void TRyhSarake::FreeSortCache() {
  FIntCache.clear();
  FDecCache.clear();
  FMurCache.clear();
  FStrCache.clear();
  FAvainCache.clear();
  FKetjuAlkuCache.clear();
  FPvmCache.clear();
  FSortLista = nullptr;
}

int TRyhSarake::SortCompare(int I, int J) const {
  TSafeTList* nodes = FSortLista;
  const auto a = static_cast<size_t>(static_cast<TRyhSortNode*>(nodes->Items(I))->CacheIndex);
  const auto b = static_cast<size_t>(static_cast<TRyhSortNode*>(nodes->Items(J))->CacheIndex);
  switch (FSortMuoto) {
    case srtInteger:
    case srtKlo: {
      // Subtracted in 64 bits: 2000000000 - (-2000000000) = 4000000000 would overflow an int and
      // could turn the order round.
      const int64_t d = int64_t(FIntCache.at(a)) - int64_t(FIntCache.at(b));
      return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    case srtDecimal:
    case srtPercent: {
      const float d = FDecCache.at(a) - FDecCache.at(b);
      return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    case srtMurto: {
      const TMurtoLuku x = FMurCache.at(a), y = FMurCache.at(b);
      if (MurtoLess(x, y)) return -1;
      return MurtoGreater(x, y) ? 1 : 0;
    }
    case srtPvm: {
      const double d = FPvmCache.at(a) - FPvmCache.at(b);
      return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    case srtKetju: {
      // Local copies, because CompareNumString is given their addresses and the cached keys must
      // stay as they are for later comparisons.
      QString x = FKetjuAlkuCache.at(a), y = FKetjuAlkuCache.at(b);
      int r = FParent->Koulu() ? FParent->Koulu()->CompareNumString(&x, &y) : CompareSortKeyFi(x, y);
      // Equal prefixes are settled by the whole text, which also orders the rows that have no
      // prefix.
      if (r == 0) r = CompareSortKeyFi(FStrCache.at(a), FStrCache.at(b));
      return r;
    }
    case srNumberText: {
      QString x = FStrCache.at(a), y = FStrCache.at(b);
      return FParent->Koulu() ? FParent->Koulu()->CompareNumString(&x, &y) : CompareSortKeyFi(x, y);
    }
    default: {
      const std::u16string& x = FAvainCache.at(a);
      const std::u16string& y = FAvainCache.at(b);
      // Both keys are needed: if either text has a character outside the tables, the pair is
      // compared by the texts themselves.
      if (!x.empty() && !y.empty()) return x.compare(y);
      return CompareSortKeyFi(FStrCache.at(a), FStrCache.at(b));
    }
  }
}

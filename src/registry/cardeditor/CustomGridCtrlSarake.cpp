// The grid's columns: values, texts, colours, cell painting, borders, the
// sum row, sort caches and the typed columns.
#include <algorithm>
#include <cmath>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/CodePages.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Imaging.h"
#include "registry/cardeditor/CustomGridCtrl.h"

namespace customgridctrl {

namespace {

const TColor ValittuTausta = 0x00FBEBDD;  // RGB 221, 235, 251
const TColor ValittuTummaTausta = 0x00E67300;  // RGB 0, 115, 230
const TColor Valkoinen = 0x00FFFFFF;
const TColor ReunaTausta = 0x00FCFCFC;  // RGB 252, 252, 252

// FormatFloat("0.##"): a value that is a whole number of hundredths (as most
// hours and scores are) is written from its integer digits, which is the
// same text without the general formatter's cost; others go to it.
QString DesimaaliTeksti(double Arvo) {
  const double sadasosat = Arvo * 100.0;
  if (sadasosat >= 1.0 && sadasosat < 1e15 && sadasosat == std::floor(sadasosat)) {
    const auto c = static_cast<int64_t>(sadasosat);
    QString t = QString::number(c / 100);
    const int d = static_cast<int>(c % 100);
    if (d != 0) {
      t += FormatSettings().DecimalSeparator;
      t += QLatin1Char(static_cast<char>('0' + d / 10));
      if (d % 10 != 0) t += QLatin1Char(static_cast<char>('0' + d % 10));
    }
    return t;
  }
  return FormatFloat(QStringLiteral("0.##"), Arvo);
}

}  // namespace

TCustomSarake::TCustomSarake() {
  OnMouseMove = [this](TObject* Olio, int X, int Y) { DefaultMouseMove(Olio, X, Y); };
}

TCustomSarake::~TCustomSarake() = default;

// ---- virtual operations of the base

void TCustomSarake::SetWidth(int Value) { FWidth = Value; }

QString TCustomSarake::EditText() {
  TCustomSarakeEdit* e = FParent ? FParent->Edit() : nullptr;
  return e ? DisplayText(e->EditOlio()) : QString();
}

QStringList TCustomSarake::ComboItems() { return {}; }
TPikaHakuOsumat TCustomSarake::LinkItems(TObject*) { return {}; }
QStringList TCustomSarake::PickItems() { return ComboItems(); }
QString TCustomSarake::DefaultText(TObject*) { return {}; }
int TCustomSarake::IntValue(TObject*) { return 0; }
double TCustomSarake::DecimalValue(TObject*) { return 0; }
TMurtoLuku TCustomSarake::MurtoValue(TObject*) { return MurtoZero(); }
QString TCustomSarake::TextValue(TObject*) { return {}; }

bool TCustomSarake::OlioEditable(TObject* Olio) {
  if (FParent && FParent->OnGoEditing) return FParent->OnGoEditing(this, Olio);
  return true;
}

TColor TCustomSarake::FontColor(TObject*) { return clNone; }
TFontStyles TCustomSarake::FontStyle(TObject*) { return {}; }
TColor TCustomSarake::BrushColor(TObject* Olio) { return OlioEditable(Olio) ? clNone : clBtnFace; }
QString TCustomSarake::DisplayText(TObject* Olio) { return TextValue(Olio); }
QString TCustomSarake::ExportText(TObject* Olio) { return DisplayText(Olio); }

int TCustomSarake::TextMargin(TObject*) {
  return FLeft == 0 || (FParent && FParent->FreezeSarake() == this) ? 4 : 3;
}

int TCustomSarake::ContentWidth(TObject* Olio) {
  const QString t = DisplayText(Olio);
  if (t.isEmpty()) return 0;
  TCanvas* c = BmpCanvas();
  return (c ? c->TextWidth(t) : 0) + TextMargin(Olio);
}

int TCustomSarake::FontSize(TObject*) { return ScaleByDpi90(8); }
void TCustomSarake::ClickAt(int, int) {}

void TCustomSarake::SetParent(TCustomGridCtrl* Value) {
  FParent = Value;
  FMenu = Value ? Value->MainMenu() : nullptr;
}

bool TCustomSarake::AlwaysShowHint(TObject* Olio) {
  if (FParent && FParent->OnAlwaysShowHint) return FParent->OnAlwaysShowHint(this, Olio);
  return false;
}

void TCustomSarake::DefaultMouseMove(TObject*, int, int) {
  if (FParent) FParent->SetCursor(crDefault);
}

void TCustomSarake::PaintBorders() {
  TCanvas* c = BmpCanvas();
  if (!c) return;
  const int h = FLastRow ? FParent->ExtraKork() + FParent->Rivikorkeus() : FParent->Rivikorkeus();
  const int l = std::max(0, FLeft - 1);
  const int r = FLeft - 1 + FWidth;
  const int r2 = FLastCol ? r + FParent->Width() : r;
  c->Pen()->SetColor(clSilver);
  c->Pen()->SetWidth(1);
  const int ala = FParent->Rivikorkeus() - 1;
  if (!FLastRow) DrawLine(c, l + 1, ala, r2, ala);
  if (FLastCol) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(ReunaTausta);
    c->FillRect(TRect(r, 0, r2, h));
    // Also in the sum strip: the area right of the columns keeps its row lines.
    c->Pen()->SetColor(ScaleColor(ReunaTausta, 93));
    DrawLine(c, r + 1, ala, r2, ala);
  }
  c->Pen()->SetColor(FParent->ReunaVari());
  if (l == 0) DrawLine(c, 0, 0, 0, h);
  DrawLine(c, r, 0, r, h);
  if (FParent->FreezeSarake() == this) {
    if (l > 0) DrawLine(c, l + 1, 0, l + 1, h);
    c->Pen()->SetColor(clSilver);
    DrawLine(c, r - 1, 0, r - 1, h);
  }
}

void TCustomSarake::PaintOlio(TObject* Olio) {
  TCanvas* c = BmpCanvas();
  if (!c) return;
  const QString teksti = DisplayText(Olio);
  const int x = FLeft + TextMargin(Olio);
  const int y = MarginTop();
  c->Font()->SetSize(FontSize(Olio));
  c->Font()->SetStyle(FontStyle(Olio));
  if (const TColor fc = FontColor(Olio); fc != clNone) c->Font()->SetColor(fc);
  if (TColor bc = BrushColor(Olio); bc != clNone) {
    if (OnValittu(Olio)) bc = ScaleColor(bc, 93);
    if (OnKorostettu(Olio)) bc = ScaleColor(bc, 93);
    c->Brush()->SetColor(bc);
  }
  // Read-only cells are shaded.
  if (FEditMode == editNone && FParent->FreezeSarake() != this) c->Brush()->SetColor(ScaleColor(c->Brush()->Color(), 93));
  c->Brush()->SetStyle(bsSolid);
  c->TextRect(TRect(FLeft, 0, FLeft + FWidth, y + RiviKork() - 1), x, y, teksti);
  c->Font()->SetStyle({});
}

void TCustomSarake::PaintSumma() { PaintSummaMode(FSummaRiviMode); }

QString TCustomSarake::Text(TObject* Olio) { return DisplayText(Olio); }
QString TCustomSarake::NumText(TObject* Olio) { return Text(Olio); }

QString TCustomSarake::HintText(TObject* Olio) {
  QString t = Text(Olio);
  if (FParent && FParent->OnHintText) {
    const QString lisa = FParent->OnHintText(this, Olio);
    if (!lisa.isEmpty()) t = t.isEmpty() ? lisa : t + QStringLiteral("\r\n\r\n") + lisa;
  }
  return t;
}

int TCustomSarake::TextWidth(TObject* Olio) {
  if (!FParent) return TextMargin(Olio);
  return TextMargin(Olio) + FParent->Canvas()->TextWidth(Text(Olio));
}

QByteArray TCustomSarake::MakeSaveData(const QString& Value) { return StrToRaw(Value); }

// ---- other operations

void TCustomSarake::Freeze() {
  if (FParent) FParent->SetFreezeSarake(this);
}

TCanvas* TCustomSarake::BmpCanvas() const { return FParent ? FParent->TmpBitmap()->Canvas() : nullptr; }
int TCustomSarake::RiviKork() const { return FParent ? FParent->Rivikorkeus() : 0; }

bool TCustomSarake::OnValittu(TObject* Olio) const {
  return FParent && Olio && FParent->ValitutOliot()->IndexOf(Olio) >= 0;
}

bool TCustomSarake::OnKorostettu(TObject* Olio) const {
  if (!FParent || !Olio) return false;
  const int r = FParent->KorostettuRivi();
  return r >= 0 && r < FParent->Oliot()->Count() && FParent->Oliot()->Items(r) == Olio;
}

int TCustomSarake::MarginTop() {
  TCanvas* c = BmpCanvas();
  if (!c) return 0;
  return (FParent->TmpBitmap()->Height() - c->TextHeight(QStringLiteral("Hmm"))) / 2 - 1;
}

void TCustomSarake::SetCaption(const QString& Value) {
  FCaption = Value;
  if (FOtsikko) FOtsikko->SetText(Value);
}

void TCustomSarake::SetMaxWidth(int Value) {
  FMaxWidth = Value;
  if (Value < FWidth) SetWidth(Value);
}

void TCustomSarake::SetPakollinen(bool Value) { FOptions = Value ? FOptions | 1 : FOptions & ~1; }

int TCustomSarake::Uniikki() const {
  if (FOptions & 4) return 2;
  if (FOptions & 2) return 1;
  return 0;
}

void TCustomSarake::SetUniikki(int Value) {
  FOptions &= ~6;
  if (Value == 1) FOptions |= 2;
  if (Value == 2) FOptions |= 4;
}

void TCustomSarake::SetSuositeltu(bool Value) { FOptions = Value ? FOptions | 8 : FOptions & ~8; }

void TCustomSarake::SetTooltip(const QString& Value) {
  FTooltip = Value;
  if (!Value.isEmpty() && !FInfoBmp) {
    FInfoBmp = LoadBitmapResource(QStringLiteral("INFO"));
    FInfoBmp->SetTransparent(true);
  }
}

QString TCustomSarake::SummaHint() const {
  if (!FSummaHint.isEmpty()) return FSummaHint;
  if (FLeft != 0 || !FParent) return {};
  switch (FParent->SummaRiviMode()) {
    case srmRiviLkm: return LocText(3265, QStringLiteral("Rivilukumäärä / valittuja rivejä"));
    case srmRastiLkm: return LocText(6847, QStringLiteral("Rastitettuja rivejä"));
    case srmValintaLkm: return LocText(6906, QStringLiteral("Ei valittuja rivejä / valittuja rivejä"));
    default: return {};
  }
}

void TCustomSarake::BeforePaintOlio(TObject* Olio) {
  FPainting = true;
  TCanvas* c = BmpCanvas();
  if (!c) return;
  c->Pen()->SetColor(clBlack);
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  const bool valittu = OnValittu(Olio);
  const bool korostettu = OnKorostettu(Olio);
  if (FParent->FreezeSarake() == this) {
    TColor v = clBtnFace;
    if (valittu) v = ScaleColor(ValittuTausta, 95);
    if (korostettu) v = ScaleColor(v, 95);
    c->Brush()->SetColor(v);
  } else if (valittu) {
    TColor v = FParent->ExtendedSelect() ? ValittuTausta : ValittuTummaTausta;
    if (korostettu && !FParent->EstaKorostus()) v = ScaleColor(v, 93);
    c->Brush()->SetColor(v);
    c->Font()->SetColor(ContrastTextColor(v, clBlack));
  } else if (korostettu && !FParent->EstaKorostus()) {
    c->Brush()->SetColor(ScaleColor(Valkoinen, 93));
  }
  c->FillRect(TRect(FLeft, 0, FLeft + FWidth, RiviKork()));
  if (OnBeforePaint) OnBeforePaint(Olio);
}

void TCustomSarake::AfterPaintOlio(TObject* Olio) {
  if (OnAfterPaint) OnAfterPaint(Olio);
  FPainting = false;
}

// ---- the sum row

QString TCustomSarake::SummaText(TSummaRiviMode Mode) {
  if (!FParent) return {};
  TSafeTList* rivit = FParent->Oliot();
  const int n = rivit->Count();
  if (n == 0) return {};
  auto olio = [rivit](int i) { return static_cast<TObject*>(rivit->Items(i)); };
  switch (Mode) {
    case srmRiviLkm: {
      QString t = QString::number(n);
      const int v = FParent->ValitutOliot()->Count();
      if (v > 0) t += QStringLiteral("/%1").arg(v);
      return t;
    }
    case srmRastiLkm: {
      int lkm = 0;
      for (int i = 0; i < n; ++i)
        if (IntValue(olio(i)) == 1) ++lkm;
      return QString::number(lkm);
    }
    case srmValintaLkm: {
      const int v = FParent->ValitutOliot()->Count();
      return QStringLiteral("%1/%2").arg(n - v).arg(v);
    }
    case srmYhteensa: {
      if (dynamic_cast<TCustomIntegerSarake*>(this)) {
        int64_t summa = 0;
        for (int i = 0; i < n; ++i) summa += IntValue(olio(i));
        return QString::number(summa);
      }
      if (dynamic_cast<TCustomDecimalSarake*>(this)) {
        double summa = 0;
        for (int i = 0; i < n; ++i) summa += DecimalValue(olio(i));
        return DesimaaliTeksti(summa);
      }
      if (dynamic_cast<TCustomMurtoSarake*>(this)) {
        TMurtoLuku summa = MurtoZero();
        for (int i = 0; i < n; ++i) summa = MurtoAdd(summa, MurtoValue(olio(i)));
        return MurtoToStr(summa);
      }
      return {};
    }
    default: return {};
  }
}

void TCustomSarake::PaintSummaMode(TSummaRiviMode Mode) {
  if (Mode == srmNone || !FParent || FParent->Oliot()->Count() == 0) return;
  const QString t = SummaText(Mode);
  if (Mode == srmYhteensa && t.isEmpty()) return;
  PaintSummaText(t);
}

void TCustomSarake::PaintSummaText(const QString& Teksti) {
  TCanvas* c = BmpCanvas();
  if (!c) return;
  const QString t = Teksti == QLatin1String("###") ? QString() : Teksti;
  TBitmap* b = FParent->TmpBitmap();
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  c->TextRect(TRect(FLeft, 1, FLeft + b->Width() - 1, b->Height() - 1), FLeft + 3, MarginTop(), t);
  c->Brush()->SetStyle(bsSolid);
}

// ---- sort caches

void TCustomSarake::InitSortCache(TSafeTList* Nodes) {
  FreeSortCache();
  const int n = Nodes->Count();
  auto solmu = [Nodes](int i) { return static_cast<TGridSortNode*>(Nodes->Items(i)); };
  switch (FSortMuoto) {
    case srtInteger:
      FSortCacheInt.assign(static_cast<size_t>(n), 0);
      for (int i = 0; i < n; ++i)
        FSortCacheInt[static_cast<size_t>(solmu(i)->CacheIndex)] = IntValue(solmu(i)->Olio);
      break;
    case srtMurto:
      FSortCacheInt.assign(static_cast<size_t>(n), 0);
      for (int i = 0; i < n; ++i)
        FSortCacheInt[static_cast<size_t>(solmu(i)->CacheIndex)] = MurtoValue(solmu(i)->Olio);
      break;
    case srtDecimal:
      FSortCacheNum.assign(static_cast<size_t>(n), 0);
      for (int i = 0; i < n; ++i)
        FSortCacheNum[static_cast<size_t>(solmu(i)->CacheIndex)] = DecimalValue(solmu(i)->Olio);
      break;
    default:
      FSortCacheText.assign(static_cast<size_t>(n), QString());
      FSortCacheAvaimet.assign(static_cast<size_t>(n), std::u16string());
      FSortCacheLeveat.assign(static_cast<size_t>(n), false);
      for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(solmu(i)->CacheIndex);
        FSortCacheText[k] = TextValue(solmu(i)->Olio);
        // Folded once here, so that a comparison is a plain one.
        const QString& t = FSortCacheText[k];
        std::u16string& avain = FSortCacheAvaimet[k];
        avain.resize(static_cast<size_t>(t.size()));
        const auto& isot = FiUpper();
        for (qsizetype j = 0; j < t.size(); ++j) {
          const char16_t c = t[j].unicode();
          if (c > 255) {
            FSortCacheLeveat[k] = true;
            avain.clear();
            break;
          }
          avain[static_cast<size_t>(j)] = isot[c];
        }
      }
      break;
  }
}

void TCustomSarake::FreeSortCache() {
  FSortCacheInt.clear();
  FSortCacheNum.clear();
  FSortCacheText.clear();
  FSortCacheAvaimet.clear();
  FSortCacheLeveat.clear();
}

int TCustomSarake::CompareNodes(int A, int B) {
  TSafeTList* l = FParent->Sortattavat();
  const auto a = static_cast<size_t>(static_cast<TGridSortNode*>(l->Items(A))->CacheIndex);
  const auto b = static_cast<size_t>(static_cast<TGridSortNode*>(l->Items(B))->CacheIndex);
  switch (FSortMuoto) {
    case srtInteger: {
      const int64_t d = FSortCacheInt[a] - FSortCacheInt[b];
      return d > 0 ? 1 : (d < 0 ? -1 : 0);
    }
    case srtMurto: {
      const TMurtoLuku d = MurtoSub(FSortCacheInt[a], FSortCacheInt[b]);
      if (MurtoIsZero(d)) return 0;
      return MurtoIsPositive(d) ? 1 : -1;
    }
    case srtDecimal: {
      const double d = FSortCacheNum[a] - FSortCacheNum[b];
      return d > 0 ? 1 : (d < 0 ? -1 : 0);
    }
    default: {
      const int r = FSortCacheLeveat[a] || FSortCacheLeveat[b]
                        ? CompareTextFi(FSortCacheText[a], FSortCacheText[b])
                        : FSortCacheAvaimet[a].compare(FSortCacheAvaimet[b]);
      return r > 0 ? 1 : (r < 0 ? -1 : 0);
    }
  }
}

int TCustomSarake::KeskitettyVasen(int Leveys) {
  int d = 0;
  if (FParent) {
    const int oikea = FParent->Right();
    if (oikea < FLeft + FWidth) d = oikea - (FLeft + FWidth);
  }
  return std::max((d + FWidth - Leveys) / 2 + FLeft - 1, FLeft + 2);
}

// ---- check mark

TCustomRastiSarake::TCustomRastiSarake() {
  FEditMode = editCheck;
  FSortMuoto = srtInteger;
}

QString TCustomRastiSarake::TextValue(TObject* Olio) {
  return IntValue(Olio) == 1 ? QStringLiteral("X") : QString();
}

int TCustomRastiSarake::ContentWidth(TObject*) { return ScaleByDpi(20); }

TRect TCustomRastiSarake::LaskeRastiBox(int RiviKorkeus) {
  const int s = RiviKorkeus > 11 ? 11 : RiviKorkeus - 3;
  TRect r;
  r.Left = KeskitettyVasen(s);
  r.Right = std::min(r.Left + s + 1, FLeft + FWidth);
  r.Top = (RiviKorkeus - s) / 2 - 1;
  r.Bottom = r.Top + s;
  return r;
}

void TCustomRastiSarake::PaintOlio(TObject* Olio) {
  TCustomSarake::PaintOlio(Olio);
  const int arvo = IntValue(Olio);
  if (arvo == -1) return;
  TCanvas* c = BmpCanvas();
  if (!c) return;
  // The cell again without its text, then the box.
  c->FillRect(TRect(FLeft, 0, FLeft + FWidth, RiviKork() - 1));
  const TColor tausta = c->Brush()->Color();
  c->Brush()->SetColor(clWhite);
  const TRect box = LaskeRastiBox(RiviKork());
  DrawCheckMark(c, box, arvo == 1, true);
  c->Brush()->SetColor(tausta);
  FRastiBox = box;
  FRastiBox.Right += 1;
}

// ---- rights

TCustomOikeusSarake::TCustomOikeusSarake() {
  FEditMode = editOikeus;
  FSortMuoto = srtText;
}

TRect TCustomOikeusSarake::LaskeOikeusBox(int RiviKorkeus) {
  const int s = RiviKorkeus > 14 ? 14 : RiviKorkeus - 3;
  TRect r;
  r.Left = KeskitettyVasen(s + 10);
  r.Right = std::min(r.Left + s + 10, FLeft + FWidth);
  r.Top = (RiviKorkeus - s) / 2 - 1;
  r.Bottom = r.Top + s;
  return r;
}

void TCustomOikeusSarake::PaintOlio(TObject* Olio) {
  TCustomSarake::PaintOlio(Olio);
  TCanvas* c = BmpCanvas();
  if (!c) return;
  const QString t = TextValue(Olio);
  c->FillRect(TRect(FLeft, 0, FParent->TmpBitmap()->Width(), RiviKork() - 1));
  const TRect box = LaskeOikeusBox(RiviKork());
  const TColor tausta = c->Brush()->Color();
  c->Brush()->SetColor(clWhite);
  c->FillRect(box);
  DrawFrameRect(c, box, clNone);
  TFontStyles lihava{fsBold};
  c->Font()->SetStyle(lihava);
  c->Brush()->SetStyle(bsClear);
  c->TextOut((box.Right - box.Left - c->TextWidth(t)) / 2 + box.Left + 1, box.Top + 1, t);
  c->Brush()->SetStyle(bsSolid);
  c->Font()->SetStyle({});
  c->Brush()->SetColor(tausta);
  FOikeusBox = box;
  FOikeusBox.Right += 1;
}

// ---- memo

TCustomMemoSarake::TCustomMemoSarake() {
  FEditMode = editMemo;
  FPencil = LoadBitmapResource(QStringLiteral("PENCIL"));
  FPencil->SetTransparent(true);
  FMaxWidth = 500;
}

TCustomMemoSarake::~TCustomMemoSarake() = default;

QString TCustomMemoSarake::EkaRivi(const QString& Teksti) {
  std::unique_ptr<TSafeStringList> rivit = SplitQuoted(Teksti, false, QLatin1Char('\r'), QLatin1Char('"'), false);
  if (!rivit || rivit->Count() == 0) return {};
  QString t = rivit->Strings(0);
  if (t.startsWith(QLatin1Char('\n'))) t.remove(0, 1);
  return t;
}

int TCustomMemoSarake::ContentWidth(TObject* Olio) {
  const QString t = EkaRivi(DisplayText(Olio));
  if (t.isEmpty()) return 0;
  TCanvas* c = BmpCanvas();
  const int w = (c ? c->TextWidth(t) : 0) + TextMargin(Olio);
  return FMaxWidth > 0 ? std::min(w, FMaxWidth) : w;
}

TRect TCustomMemoSarake::PencilBox() const {
  const int pw = FPencil ? FPencil->Width() : 0;
  TRect r(std::max(FLeft, FLeft + FWidth - pw - 2), 0, FLeft + FWidth, RiviKork());
  return r;
}

void TCustomMemoSarake::DefaultMouseMove(TObject* Olio, int X, int) {
  const TRect b = PencilBox();
  // The grid's own cursor: the screen's would stay for every window.
  if (!FParent) return;
  if (Olio && FEditMode == editMemo && OlioEditable(Olio) && X >= b.Left && X <= b.Right)
    FParent->SetCursor(crHandPoint);
  else
    FParent->SetCursor(crDefault);
}

void TCustomMemoSarake::PaintOlio(TObject* Olio) {
  TCustomSarake::PaintOlio(Olio);
  TCanvas* c = BmpCanvas();
  if (!c) return;
  const QString t = EkaRivi(DisplayText(Olio));
  const int y = MarginTop();
  if (const TColor fc = FontColor(Olio); fc != clNone) c->Font()->SetColor(fc);
  if (TColor bc = BrushColor(Olio); bc != clNone) {
    if (OnValittu(Olio)) bc = ScaleColor(bc, 93);
    if (OnKorostettu(Olio)) bc = ScaleColor(bc, 93);
    c->Brush()->SetColor(bc);
  }
  c->Brush()->SetStyle(bsSolid);
  c->TextRect(TRect(FLeft, y, FLeft + FWidth, y + RiviKork() - 2), FLeft + TextMargin(Olio), y, t);
  if (FEditMode == editMemo && OnKorostettu(Olio) && FPencil) {
    const TRect b = PencilBox();
    c->FillRect(b);
    c->Draw(b.Left + 1, b.Top + 1, FPencil.get());
  }
  c->Brush()->SetColor(clWhite);
}

// ---- numbers

TCustomIntegerSarake::TCustomIntegerSarake() { FSortMuoto = srtInteger; }
QString TCustomIntegerSarake::DisplayText(TObject* Olio) { return QString::number(IntValue(Olio)); }

TCustomDecimalSarake::TCustomDecimalSarake() { FSortMuoto = srtDecimal; }
QString TCustomDecimalSarake::DisplayText(TObject* Olio) { return DesimaaliTeksti(DecimalValue(Olio)); }

TCustomMurtoSarake::TCustomMurtoSarake() { FSortMuoto = srtMurto; }
QString TCustomMurtoSarake::DisplayText(TObject* Olio) { return MurtoToStr(MurtoValue(Olio)); }

}  // namespace customgridctrl

/*
 * Turns model objects into the text of time, percent, date, choice and memo cells, and paints the
 * sum row and the memo cell itself. Text flows from GetStrSisalto or the numeric getters through
 * GetInfo to the cell, while GetEditTieto does the same for the object the grid's editor holds.
 * Choice columns keep their texts in FVaihtoehdot, whose order ties the stored mode, the shown
 * text and the number coming back from the combo editor together. FSortMuoto, set in the
 * constructors, decides how a time column formats and sums its values.
 */
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"

namespace {

// The object the grid's editor is editing, nullptr without one.
TObject* ArvoEditOlio(TCustomRyhCtrl* Grid) {
  // Without a grid or an open editor the result is nullptr, so the GetEditTieto methods pass a
  // null object on to their getters.
  TCustomSarakeEdit* e = Grid ? Grid->Edit() : nullptr;
  return e ? e->EditOlio() : nullptr;
}

QString ProsenttiTeksti(double Arvo) { return FloatToStrF(Arvo, ffFixed, 7, 2) + QStringLiteral("%"); }

}  // namespace

// ---- time and percent

TAikaInfoSarake::TAikaInfoSarake() { FSortMuoto = srtKlo; }

QString TAikaInfoSarake::GetEditTieto() { return GetInfo(ArvoEditOlio(FParent)); }

QString TAikaInfoSarake::GetInfo(TObject* Olio) {
  switch (FSortMuoto) {
    case srtKlo: return MinuutitToStr(GetIntSisalto(Olio), false);
    // A zero percentage is left blank below, whereas zero minutes still go through MinuutitToStr.
    case srtPercent: {
      const double d = GetDecSisalto(Olio);
      return d != 0 ? ProsenttiTeksti(d) : QString();
    }
    default: return {};
  }
}

bool TAikaInfoSarake::HyvaksyMerkki(QChar C) {
  return C == QChar(8) || C == QChar(13) || QStringLiteral("0123456789.,:").contains(C);
}

void TAikaInfoSarake::PaintAikaSumma() {
  TSafeTList* oliot = FParent->Oliot();
  double arvo = 0;
  QString teksti;
  if (FSortMuoto == srtKlo) {
    // The minutes are added in 64 bits so that many rows cannot overflow an int.
    int64_t summa = 0;
    for (int i = 0; i < oliot->Count(); ++i) summa += GetIntSisalto(static_cast<TObject*>(oliot->Items(i)));
    arvo = static_cast<double>(summa);
    teksti = MinuutitToStr(arvo, false);
  } else if (FSortMuoto == srtPercent) {
    // Without rows there is no mean to show.
    if (oliot->Count() == 0) return;
    double summa = 0;
    for (int i = 0; i < oliot->Count(); ++i) summa += GetDecSisalto(static_cast<TObject*>(oliot->Items(i)));
    // Rows with a blank zero cell still count in the divisor: 0 and 50 give a mean of 25.
    arvo = RoundToDecimals(summa / oliot->Count(), 2);
    teksti = ProsenttiTeksti(arvo);
  } else {
    return;
  }
  // A zero total or mean leaves the sum row empty; a negative one is painted red.
  if (arvo == 0) return;
  PaintSummaText(teksti, arvo < 0 ? TColor(0x0000FF) : clBlack);
}

// ---- date and decimal

TPvmInfoSarake::TPvmInfoSarake() { FSortMuoto = srtPvm; }
QString TPvmInfoSarake::GetEditTieto() { return GetInfo(ArvoEditOlio(FParent)); }
QString TPvmInfoSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

TDecNumInfoSarake::TDecNumInfoSarake() { FSortMuoto = srtDecimal; }

// ---- choice list

TValintaListaSarake::TValintaListaSarake() : FVaihtoehdot(std::make_unique<TSafeStringList>()) {
  // In this mode the combo editor returns the number of the choice instead of its text.
  FEditMode = editValinta;
}

TValintaListaSarake::TValintaListaSarake(const TValintaListaSarake& Lahde)
    : TInfoSarake(Lahde), FVaihtoehdot(std::make_unique<TSafeStringList>()), FAllowEmpty(Lahde.FAllowEmpty) {
  // The list is copied text by text, so each column owns its choices and a change in one does not
  // reach the other.
  FVaihtoehdot->AddStrings(*Lahde.FVaihtoehdot);
}

TValintaListaSarake::~TValintaListaSarake() = default;

bool TValintaListaSarake::NaytaVaihtoehdot() { return true; }

// Text that is not a number counts as 0, the number the combo editor gives when nothing is chosen.
int TValintaListaSarake::GetRealIndex(const QString& Data) {
  bool ok = false;
  const int i = Data.toInt(&ok);
  return ok ? i : 0;
}

// The caller owns the returned list. It is a fresh copy because the combo editor deletes it after
// filling its items. When NaytaVaihtoehdot is false the list is empty, not null.
TSafeStringList* TValintaListaSarake::GetVaihtoehdot() {
  auto* l = new TSafeStringList();
  if (NaytaVaihtoehdot())
    for (int i = 0; i < FVaihtoehdot->Count(); ++i) l->Add(FVaihtoehdot->Strings(i));
  return l;
}

QString TValintaListaSarake::GetEditTieto() { return GetStrSisalto(ArvoEditOlio(FParent)); }

QString TValintaListaSarake::GetInfo(TObject* Olio) {
  const QString s = GetStrSisalto(Olio);
  bool ok = false;
  const int n = s.toInt(&ok);
  // A bare number above 2 is hidden while other text passes: "3" gives an empty cell, "2" stays
  // "2".
  return ok && n > 2 ? QString() : s;
}

// GetStrSisalto picks these texts by index, so their order must not change on its own.
TLukittuSarake::TLukittuSarake() {
  FVaihtoehdot->Add(LocText(3268, QStringLiteral("Kaikilta")));
  FVaihtoehdot->Add(LocText(3267, QStringLiteral("Ulkopuolisilta")));
  FVaihtoehdot->Add(LocText(3260, QStringLiteral("Opiskelijoilta")));
}

QString TLukittuSarake::GetStrSisalto(TObject* Olio) {
  auto* v = dynamic_cast<TVakriBaseClass*>(Olio);
  if (!v) return {};
  // The full lock wins over the narrower ones, and the student lock wins over the one for other
  // schools. A TPalkki without a lock of its own shows that of its Ryhma; other objects show
  // nothing.
  if (v->Lukittu()) return FVaihtoehdot->Strings(0);
  TRyhma* r = dynamic_cast<TRyhma*>(Olio);
  if (!r)
    if (auto* p = dynamic_cast<TPalkki*>(Olio)) r = p->Ryhma();
  if (!r) return {};
  if (r->LukittuOppilailta()) return FVaihtoehdot->Strings(2);
  if (r->LukittuMuutKoulut()) return FVaihtoehdot->Strings(1);
  return {};
}

TPiilotaHoplossaValintaSarake::TPiilotaHoplossaValintaSarake() {
  FVaihtoehdot->Add(LocText(3268, QStringLiteral("Kaikilta")));
  FVaihtoehdot->Add(LocText(3260, QStringLiteral("Opiskelijoilta")));
}

bool TPiilotaHoplossaValintaSarake::LuokanKautta(TObject* Olio) {
  auto* o = dynamic_cast<TOppilas*>(Olio);
  return o && o->MainRyhma() && o->MainRyhma()->PiilotaHoplossaMode() > 0;
}

QString TPiilotaHoplossaValintaSarake::GetStrSisalto(TObject* Olio) {
  auto* v = dynamic_cast<TVakriBaseClass*>(Olio);
  // The field holds the answer for the row read last, so the colour and edit methods call
  // LuokanKautta for their own row instead of reading it.
  FIsLuokkaPiilotus = LuokanKautta(Olio);
  if (!v) return {};
  // The static cast relies on LuokanKautta having found a TOppilas with a main class.
  const uint8_t moodi = FIsLuokkaPiilotus ? static_cast<TOppilas*>(Olio)->MainRyhma()->PiilotaHoplossaMode()
                                          : v->PiilotaHoplossaMode();
  // Mode 1 is the first choice and mode 2 the second; other values show an empty cell.
  return moodi == 1 || moodi == 2 ? FVaihtoehdot->Strings(moodi - 1) : QString();
}

TColor TPiilotaHoplossaValintaSarake::TekstiVari(TObject* Olio) {
  if (LuokanKautta(Olio)) return FParent->Varit().RyhEiKohdeText;
  return TValintaListaSarake::TekstiVari(Olio);
}

bool TPiilotaHoplossaValintaSarake::EditSallittu(TObject* Olio) {
  return !LuokanKautta(Olio) && TValintaListaSarake::EditSallittu(Olio);
}

// An inherited value opens no editor, since the mode belongs to the main class and not to the
// student.
TSarakeEditMode TPiilotaHoplossaValintaSarake::RiviEditMode(TObject* Olio) {
  return LuokanKautta(Olio) ? editNone : FEditMode;
}

TPiilotaSijoitusHoplossaValintaSarake::TPiilotaSijoitusHoplossaValintaSarake() {
  FVaihtoehdot->Add(LocText(3260, QStringLiteral("Opiskelijoilta")));
}

QString TPiilotaSijoitusHoplossaValintaSarake::GetStrSisalto(TObject* Olio) {
  auto* v = dynamic_cast<TVakriBaseClass*>(Olio);
  // Mode 1 is shown as empty here, because the column offers just the choice stored as mode 2.
  return v && v->PiilotaHoplossaMode() == 2 ? FVaihtoehdot->Strings(0) : QString();
}

int TPiilotaSijoitusHoplossaValintaSarake::GetRealIndex(const QString& Data) {
  return TValintaListaSarake::GetRealIndex(Data) == 1 ? 2 : 0;
}

// ---- memo

TInfoMemoSarake::TInfoMemoSarake() : FPencilBmp(std::make_unique<TBitmap>()) {
  FEditMode = editMemo;
  FPencilBmp->LoadFromResourceName(QStringLiteral("PENCIL"));
  FPencilBmp->SetTransparent(true);
  OnMouseMove = [this](TObject* Olio, int X, int) {
    const TRect r = PencilBox();
    // The hand cursor needs a row under the mouse and an editable column, and X is compared in the
    // same coordinates as FLeft.
    Screen->SetCursor(FEditMode != editNone && Olio && X >= r.Left && X <= r.Right ? crHandPoint : crDefault);
  };
}

// The copy draws its own pencil; the cursor event stays with the source.
TInfoMemoSarake::TInfoMemoSarake(const TInfoMemoSarake& Lahde)
    : TInfoSarake(Lahde), FPencilBmp(std::make_unique<TBitmap>()) {
  FPencilBmp->LoadFromResourceName(QStringLiteral("PENCIL"));
  FPencilBmp->SetTransparent(true);
}

TInfoMemoSarake::~TInfoMemoSarake() = default;

TRect TInfoMemoSarake::PencilBox() {
  const int oikea = FLeft + FWidth;
  // The box takes the pencil's width plus 2 from the right edge but never starts left of the
  // column. With FLeft 100, FWidth 60 and a 16 wide pencil it spans 142 to 160; with FWidth 10 it
  // spans 100 to 110.
  const int vasen = std::max(oikea - FPencilBmp->Width() - 2, FLeft);
  return TRect(vasen, 0, oikea, FParent ? FParent->Rivikorkeus() : 0);
}

QString TInfoMemoSarake::EkaRivi(TObject* Olio) {
  const std::unique_ptr<TSafeStringList> rivit =
      SplitQuoted(GetInfo(Olio), false, QLatin1Char('\r'), QLatin1Char('"'), false);
  return rivit && rivit->Count() > 0 ? rivit->Strings(0) : QString();
}

// The cell shows one line, so text with a line break needs the hint to be read in full.
bool TInfoMemoSarake::AlwaysShowHint(TObject* Olio) { return GetInfo(Olio).contains(QLatin1Char('\r')); }

int TInfoMemoSarake::InfoWidth(TObject* Olio) {
  const QString s = EkaRivi(Olio);
  if (s.isEmpty()) return 0;
  // Measures the first line alone, so a long later line does not widen the column.
  return FParent->TmpBitmap()->Canvas()->TextWidth(s) + MarginLeft(Olio);
}

void TInfoMemoSarake::PaintOlio(TObject* Olio) {
  TCanvas* c = RiviCanvas();
  const QString teksti = EkaRivi(Olio);
  int margin = MarginLeft(Olio);
  const int x = FLeft + margin;
  const int y = MarginTop();
  c->Font()->SetSize(FontSize(teksti, margin));
  c->Font()->SetStyle(FontStyle(Olio));
  c->Font()->SetColor(TekstiVari(Olio));
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(TaustaVari(Olio));
  c->TextRect(TRect(FLeft, 0, FLeft + FWidth, y + RiviKorkeus() - 2), x, y, teksti);
  c->Font()->SetStyle({});
  // The null test keeps an empty row from matching a grid without a highlighted object. The fill
  // wipes the text under the pencil.
  if (Olio && Olio == FParent->KorostettuOlio()) {
    const TRect r = PencilBox();
    c->FillRect(r);
    c->Draw(r.Left + 1, r.Top + 1, FPencilBmp.get());
  }
}

QString TTASHuomautusSarake::GetStrSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  return o ? o->TASHuomautus() : QString();
}

QString TTASHuomautusSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

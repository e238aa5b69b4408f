/*
 * Gives the grid's read-only columns their cell text, colours, sort values, totals and hints, and
 * draws the check mark columns. Painting asks GetInfo for the text, then TekstiVari and TaustaVari
 * for the colours, while GetIntSisalto supplies the number behind a row, which may differ from
 * what is shown. Most columns expect a TPalkkiKetju and fall back to an empty text or zero for
 * other objects. Selection, disabled rows, check marks and the colour set are shared state read
 * from FParent.
 */
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"

#include <algorithm>

#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"

namespace {

TPalkkiKetju* InfoKetju(TObject* Olio) { return dynamic_cast<TPalkkiKetju*>(Olio); }
// Text and HintText compare GetInfo's result with this exact string, so a column must return it
// unchanged to have PitkaHint consulted.
const QString Useita = QStringLiteral("(useita)");

}  // namespace

QString TInfoSarake::PitkaHint(TObject*, bool) { return {}; }
QString TInfoSarake::GetInfo(TObject*) { return {}; }

// The first matching rule wins. White for a selected row comes before everything, and the info
// column colour applies only while the grid's own text colour is 0 (black). The outsider, other
// school and other period colours do replace a non-black grid colour.
TColor TInfoSarake::TekstiVari(TObject* Olio) {
  const TRyhVarit& v = FParent->Varit();
  if (ValintaSarake() && FParent->ValitutOliot()->IndexOf(Olio) >= 0) return TColor(0x00FFFFFF);
  const TColor ruudukko = FParent->GetTekstiVari(Olio);
  if (FInfoSarake && ruudukko == 0) return v.InfoSarakeText;
  if (auto* o = dynamic_cast<TOppilas*>(Olio); o && o->IsUlkopuolinen()) return v.RyhEiKohdeText;
  if (TPalkkiKetju* k = InfoKetju(Olio)) {
    if (k->IsToisenKoulunKetju()) return v.RyhToisenKoulunText;
    if (MuuJaksoJarj(Olio) && !FParent->SijoitteluMoodi()) return v.RyhEiJaksollaText;
  }
  return ruudukko;
}

TColor TInfoSarake::TaustaVari(TObject* Olio) {
  TColor c = FParent->GetTaustaVari(Olio);
  // A chain gets its background from KetjuTausta alone; the disabled list and the info column
  // shade are checked only for other objects. The selection tint comes last so that it builds on
  // either result.
  if (InfoKetju(Olio))
    c = KetjuTausta(Olio, c);
  else if (FParent->DisabledLista()->IndexOf(Olio) >= 0 || FInfoSarake)
    c = ScaleColor(c, 95);
  if (ValintaSarake()) c = ValintaTausta(Olio, c);
  return c;
}

void TInfoSarake::PaintOlio(TObject* Olio) {
  TCanvas* c = RiviCanvas();
  const QString teksti = GetInfo(Olio);
  int margin = MarginLeft(Olio);
  const TFontStyles tyyli = FontStyle(Olio);
  TColor t = TekstiVari(Olio);
  const TColor b = TaustaVari(Olio);
  const int koko = FontSize(teksti, margin);
  // TekstiVari above already returns white for a selected row, so this concerns overrides that
  // choose a colour before that test, as TSijVaikeusSarake does with clRed.
  if (ValintaSarake() && FParent->ValitutOliot()->IndexOf(Olio) >= 0 && IsDarkColor(t, 100)) t = LightenColor(t, 50);
  c->Font()->SetSize(koko);
  c->Font()->SetStyle(tyyli);
  c->Font()->SetColor(t);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(b);
  const int y = MarginTop();
  c->TextRect(SoluRect(), FLeft + margin, y, teksti);
  // The cell's style and size must not carry over to the attention mark, which is drawn in plain 8
  // point type.
  c->Font()->SetStyle({});
  c->Font()->SetSize(ScaleByDpi90(8));
  PaintHuomiomerkki(Olio, FLeft + margin, FLeft + FWidth - 2, y, teksti, t);
  PaintIcon(GetIcon(Olio));
}

QString TInfoSarake::Text(TObject* Olio) {
  QString s = GetInfo(Olio);
  // Here the long form is added below the short one; HintText shows it instead of the short one.
  // Both keep the short text when PitkaHint is empty.
  if (s == Useita)
    if (const QString pitka = PitkaHint(Olio, false); !pitka.isEmpty()) s += QStringLiteral("\r\n") + pitka;
  return s;
}

QString TInfoSarake::HintText(TObject* Olio) {
  const QString s = GetInfo(Olio);
  if (s == Useita)
    if (const QString pitka = PitkaHint(Olio, true); !pitka.isEmpty()) return pitka;
  return s;
}

// ---- numbers

TNumInfoSarake::TNumInfoSarake() { FSortMuoto = srtInteger; }

void TNumInfoSarake::PaintNumSumma() {
  // "###" marks a total not yet calculated. The first paint replaces it with the sum, and later
  // paints reuse that text until the marker is set again. The 64-bit sum keeps many int values
  // from overflowing.
  if (FSummaRiviText == QLatin1String("###")) {
    int64_t summa = 0;
    TSafeTList* oliot = FParent->Oliot();
    for (int i = 0; i < oliot->Count(); ++i) summa += GetIntSisalto(static_cast<TObject*>(oliot->Items(i)));
    FSummaRiviText = QString::number(summa);
  }
  PaintSummaText(FSummaRiviText, clBlack);
}

TMurtoNumInfoSarake::TMurtoNumInfoSarake() { FSortMuoto = srtMurto; }

void TMurtoNumInfoSarake::PaintMurtoSumma() {
  if (FSummaRiviText == QLatin1String("###")) {
    TMurtoLuku summa = MurtoZero();
    TSafeTList* oliot = FParent->Oliot();
    for (int i = 0; i < oliot->Count(); ++i) summa = MurtoAdd(summa, GetMurSisalto(static_cast<TObject*>(oliot->Items(i))));
    FSummaRiviText = MurtoToStr(summa);
  }
  PaintSummaText(FSummaRiviText, clBlack);
}

TIdxSarake::TIdxSarake() {
  FInfoSarake = true;
  FAllowSelect = true;
}

QString TIdxSarake::GetInfo(TObject* Olio) {
  if (TPalkkiKetju* k = InfoKetju(Olio)) {
    QStringList l;
    for (int i = 0; i < k->Count(); ++i) l << OlioIdxStr(k->Pala(i));
    return l.join(QLatin1Char('/'));
  }
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) {
    QStringList l;
    // Starts from the given piece and follows KetjuNext, so pieces before it are not listed.
    for (TPalkki* q = p; q; q = q->KetjuNext) l << OlioIdxStr(q);
    return l.join(QLatin1Char('/'));
  }
  if (auto* o = dynamic_cast<TVakriBaseClass*>(Olio)) return OlioIdxStr(o);
  return {};
}

// Only the first piece of a chain counts, although GetInfo lists them all; an empty chain gives 0.
int TIdxSarake::GetIntSisalto(TObject* Olio) {
  if (TPalkkiKetju* k = InfoKetju(Olio)) return k->Count() > 0 ? static_cast<int>(OlioIdx(k->Pala(0))) : 0;
  if (auto* o = dynamic_cast<TVakriBaseClass*>(Olio)) return static_cast<int>(OlioIdx(o));
  return 0;
}

// Compares each row with the single selected one, so it is 0 when none or several are selected.
// The selected row itself gets -1, which GetInfo shows as "-", while 0 is left blank.
int TPaallekkainSarake::GetIntSisalto(TObject* Olio) {
  TSafeTList* v = FParent->ValitutOliot();
  if (v->Count() != 1) return 0;
  auto* valittu = static_cast<TObject*>(v->Items(0));
  if (valittu == Olio) return -1;
  TPalkkiKetju* a = InfoKetju(Olio);
  TPalkkiKetju* b = InfoKetju(valittu);
  if (!a || !b || !a->OrigPalkki() || !b->OrigPalkki()) return 0;
  return a->OrigPalkki()->TuplaOppValintoja(b->OrigPalkki());
}

QString TPaallekkainSarake::GetInfo(TObject* Olio) {
  const int v = GetIntSisalto(Olio);
  if (v < 0) return QStringLiteral("-");
  return v > 0 ? QString::number(v) : QString();
}

QString TSijVaikeusSarake::GetInfo(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  if (!k) return {};
  const int d = k->SijoitusVaikeus();
  if (d == -1) return QStringLiteral("-");
  // Integer division turns the value round: 4 shows as 250 and 1 as 1000, while 0 shows as 2000.
  return QString::number(d > 0 ? 1000 / d : 2000);
}

int TSijVaikeusSarake::GetIntSisalto(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  if (!k) return 0;
  const int d = k->SijoitusVaikeus();
  // Negating keeps the order of the displayed numbers: 4 gives -4, 1 gives -1 and 0 gives 0. The
  // "-" rows get -99999 to fall below them.
  return d == -1 ? -99999 : -d;
}

TColor TSijVaikeusSarake::TekstiVari(TObject* Olio) {
  // Zero from a chain means SijoitusVaikeus is 0, the row shown as 2000. Other objects also give
  // 0, hence the chain test.
  if (InfoKetju(Olio) && GetIntSisalto(Olio) == 0) return clRed;
  return TNumInfoSarake::TekstiVari(Olio);
}

QString TSijVapaitaPaiviaSarake::GetInfo(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  if (!k) return {};
  return k->VapaitaPaivia() == -1 ? QStringLiteral("-") : QString::number(k->VapaitaPaivia());
}

int TSijVapaitaPaiviaSarake::GetIntSisalto(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  return k ? k->VapaitaPaivia() : 0;
}

QString TSijVapaitaTuntejaSarake::GetInfo(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  if (!k) return {};
  return k->VapaitaTunteja() == -1 ? QStringLiteral("-") : QString::number(k->VapaitaTunteja());
}

int TSijVapaitaTuntejaSarake::GetIntSisalto(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  return k ? k->VapaitaTunteja() : 0;
}

QString TVapaanaSarake::GetInfo(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  if (!k || k->IsToisenKoulunKetju()) return {};
  return QString::number(k->CachedVapaana());
}

int TVapaanaSarake::GetIntSisalto(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  return k ? k->CachedVapaana() : 0;
}

QString TKetjuLkSarake::GetInfo(TObject* Olio) {
  TPalkkiKetju* k = InfoKetju(Olio);
  return k ? k->CachedLkCaption() : QString();
}

QString TKetjuLkSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// ---- check marks

TRastiSarake::TRastiSarake() {
  FSortMuoto = srtInteger;
  FEditMode = editCheck;
}

// The mark is not stored in the row object: a row is checked when it is in the grid's CheckLista,
// and without a list every row is unchecked.
int TRastiSarake::GetIntSisalto(TObject* Olio) {
  if (!FParent || !FParent->CheckLista()) return 0;
  return FParent->CheckLista()->IndexOf(Olio) >= 0 ? 1 : 0;
}

QString TRastiSarake::GetInfo(TObject* Olio) { return GetIntSisalto(Olio) == 1 ? QStringLiteral("X") : QString(); }
QString TRastiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }
int TRastiSarake::InfoWidth(TObject*) { return ScaleByDpi(20); }

TRect TRastiSarake::RastiRect() {
  const int h = FParent->Rivikorkeus();
  const int a = h > 11 ? 11 : h - 2;
  const int oikea = FLeft + FWidth;
  // Negative when the column runs past the grid's right edge, so the box is centred in the visible
  // part. With FLeft 100, FWidth 30 and a box of 11, Left is 108; if Right() is 120, d is -10 and
  // Left becomes 103.
  const int d = oikea > FParent->Right() ? FParent->Right() - oikea : 0;
  TRect r;
  r.Left = std::max(FLeft + (FWidth + d - a) / 2 - 1, FLeft + 2);
  r.Right = std::min(r.Left + a + 1, oikea);
  // Vertical coordinates are relative to the row: height 20 gives 3 to 14.
  r.Top = (h - a) / 2 - 1;
  r.Bottom = r.Top + a;
  return r;
}

void TRastiSarake::PaintOlio(TObject* Olio) {
  const int v = GetIntSisalto(Olio);
  // The base GetIntSisalto yields only 0 or 1; an override can return -1 to leave the cell
  // undrawn, and FRastiBox then keeps its previous value.
  if (v == -1) return;
  TCanvas* c = RiviCanvas();
  const bool estetty = FParent->DisabledLista()->IndexOf(Olio) >= 0;
  c->Brush()->SetStyle(bsSolid);
  // Darkens the brush colour already on the canvas. The box colour below is scaled from this
  // result, so on a disabled row it ends up darker than the cell.
  if (estetty) c->Brush()->SetColor(ScaleColor(c->Brush()->Color(), 95));
  c->FillRect(SoluRect());
  const TRect box = RastiRect();
  const bool vainLuku = FParent->RastitVainLuku() || !AllowEdit();
  if (!vainLuku && !estetty)
    c->Brush()->SetColor(FParent->Varit().RyhTausta);
  else
    c->Brush()->SetColor(ScaleColor(c->Brush()->Color(), 95));
  c->Pen()->SetColor(TekstiVari(Olio));
  // In an info column the box colour fills the cell too, except its last pixel column.
  if (FInfoSarake) c->FillRect(TRect(FLeft, 0, FLeft + FWidth - 1, FParent->Rivikorkeus()));
  DrawCheckMark(c, box, v == 1, !vainLuku);
  // Holds the box of the row painted last, one pixel wider than drawn.
  FRastiBox = box;
  FRastiBox.Right += 1;
}

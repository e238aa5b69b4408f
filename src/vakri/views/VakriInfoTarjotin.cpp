// The course-tray conflicts panel and the lesson-chart panel.
#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Clipboard.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTuntikaavio.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriPalvelut.h"

// ===========================================================================
// The least lesson chart and its factory
// ===========================================================================

TTuntikaavioKaavio* LuoTuntikaavio() {
  // The services may decline by returning null. Either way the caller owns the new chart.
  if (TTuntikaavioKaavio* k = VakriPalvelut().LuoTuntikaavio()) return k;
  return new TTuntikaavioKaavio(nullptr);
}

TTuntikaavioKaavio::TTuntikaavioKaavio(TComponent* AOwner) : TCustomControl(AOwner) {}

TTuntikaavioKaavio::~TTuntikaavioKaavio() { VapautaHaku(); }

// The query is released under the same owner, this, that requested it. The pointer is cleared in
// both cases, so a repeated call does nothing.
void TTuntikaavioKaavio::VapautaHaku() {
  if (FHaku)
    if (TVakriHakija* h = VakriHakija()) h->FreeHaku(this, FHaku);
  FHaku = nullptr;
}

void TTuntikaavioKaavio::SetKoulu(TVakriKoulu* Value) {
  if (Value == FKoulu) return;
  // The query belongs to the old school and must go before the school changes. A new one starts
  // only at the next UpdateTuntikaavio.
  VapautaHaku();
  FKoulu = Value;
}

// The selection is not part of the query, only an argument when texts are read from it, so a
// repaint is enough.
void TTuntikaavioKaavio::SetTuntikaavioSelectedIdx(uint32_t Value) {
  FSelectedIdx = Value;
  Invalidate();
}

// The setters for period, tray and visibility only store their values, so this must be called
// after them to take effect.
void TTuntikaavioKaavio::UpdateTuntikaavio() {
  TVakriHakija* h = VakriHakija();
  if (!FKoulu || !FJakso || !FNaytaTuntikaavio || !h) {
    VapautaHaku();
    return;
  }
  // The new query is requested before the old one is released. If the same object comes back, the
  // extra request is given back at once and the one already held stays in force.
  TTuntikaavioHaku* uusi = h->AddTuntikaavioHaku(this, FKoulu, OlioIdx(FJakso), FTarjotinIdx);
  if (uusi == FHaku) {
    h->FreeHaku(this, uusi);
    return;
  }
  VapautaHaku();
  FHaku = uusi;
}

QString TTuntikaavioKaavio::TuntikaavioTunnitString(const TSijGridTunti* Tunti, int32_t Paiva) {
  QString s;
  // Without a query the text is empty, so the method can be called before the first update.
  if (FHaku) FHaku->TuntikaavioTunnitString(s, Tunti, Paiva, FSelectedIdx);
  return s;
}

// ===========================================================================
// TTarjotinInfoPanel
// ===========================================================================

TTarjotinInfoPanel::TTarjotinInfoPanel() : FVirheet(std::make_unique<TSafeStringList>()) { SetRowHeader(true); }

TTarjotinInfoPanel::~TTarjotinInfoPanel() = default;

// The panel's own list must not be passed in, as it is emptied before copying. Sorting brings
// lines with the same beginning together, and FillData compares each student only with the row
// before.
void TTarjotinInfoPanel::SetVirheet(const TSafeStringList* Value) {
  FVirheet->Clear();
  if (Value)
    for (int i = 0; i < Value->Count(); ++i) FVirheet->Add(Value->Strings(i));
  FVirheet->Sort();
}

TCustomInfoPanel* TTarjotinInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TTarjotinInfoPanel*>(
      TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TTarjotinInfoPanel()));
  k->FVainOmaJakso = FVainOmaJakso;
  k->FVainOmaTarjotin = FVainOmaTarjotin;
  k->FEnabledOptimointi = FEnabledOptimointi;
  k->FJakso = FJakso;
  k->FTarjotin = FTarjotin;
  k->SetVirheet(FVirheet.get());
  return k;
}

void TTarjotinInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  // The counts were appended after a colon at the last fill. Cutting there turns "Conflicts: 5
  // (2)" back into "Conflicts", so they do not pile up; a colon in the caption's own text is cut
  // as well.
  const int kaksoispiste = FCaption.indexOf(QLatin1Char(':'));
  if (kaksoispiste >= 0) FCaption.truncate(kaksoispiste);
  // The three messages exclude each other and are tested in this order, each leaving a single cell
  // and the caption without counts.
  if (FTarjotin && FTarjotin->OpintojaksoTarjotin()) {
    AddCell(0, 0, LocText(28836, QStringLiteral(" Optimointi ei ole käytössä opintojaksotarjottimessa")));
    return;
  }
  if (!FEnabledOptimointi) {
    AddCell(0, 0, LocText(3711, QStringLiteral(" Ota optimointi käyttöön")));
    return;
  }
  if (FVirheet->Count() == 0) {
    AddCell(0, 0, LocText(3713, QStringLiteral(" Ei päällekkäisyyksiä")));
    return;
  }
  AddCell(0, 0, LocText(33, QStringLiteral("Opiskelija")));
  AddCell(0, 1, FVainOmaTarjotin ? LocText(3702, QStringLiteral("Tarjotin")) : LocText(32, QStringLiteral("Jakso")));
  AddCell(0, 2, LocText(49, QStringLiteral("Palkki")));
  AddCell(0, 3, LocText(26, QStringLiteral("Valinnat")));
  const QString jakso = FJakso ? FJakso->Caption() : QStringLiteral("-");
  const QString tarjotin = FTarjotin ? FTarjotin->Caption() : QString();
  int rivi = 1, naytetty = 0;
  QString edellinen;
  for (int i = 0; i < FVirheet->Count(); ++i) {
    std::unique_ptr<TSafeStringList> k =
        SplitQuoted(FVirheet->Strings(i), true, QLatin1Char(';'), QLatin1Char('"'), false);
    // A line with too few fields gives empty texts instead of an index out of range.
    auto kentta = [&k](int n) { return n < k->Count() ? k->Strings(n) : QString(); };
    // The tray filter goes before the period filter when both are on. Both compare captions, not
    // objects, so the lines must carry exactly the same caption.
    if (FVainOmaTarjotin) {
      if (kentta(2) != tarjotin) continue;
    } else if (FVainOmaJakso) {
      if (kentta(3) != jakso) continue;
    }
    // The name is written only when it changes: rows for A, A and B show A, a blank and B.
    // Filtered lines never reach this point, so they do not hide a name.
    if (kentta(1) != edellinen) AddCell(rivi, 0, kentta(1));
    edellinen = kentta(1);
    AddCell(rivi, 1, FVainOmaTarjotin ? kentta(2) : kentta(3));
    AddCell(rivi, 2, kentta(4));
    AddCell(rivi, 3, kentta(6));
    ++rivi;
    ++naytetty;
  }
  if (!FCaption.isEmpty()) {
    FCaption = QStringLiteral("%1: %2").arg(FCaption).arg(FVirheet->Count());
    // With a filter on, the number of shown rows follows the number of all lines: 5 lines of which
    // 2 are shown give "Conflicts: 5 (2)".
    if (FVainOmaJakso || FVainOmaTarjotin) FCaption = QStringLiteral("%1 (%2)").arg(FCaption).arg(naytetty);
  }
}

// ===========================================================================
// TTuntikaavioInfoPanel
// ===========================================================================

TTuntikaavioInfoPanel::TTuntikaavioInfoPanel() : FKaavio(LuoTuntikaavio()) {
  SetLeftMargin(4);
  SetTopMargin(2);
  FKaavio->NaytaMahdollisuudet = false;
  FKaavio->NaytaTayttoaste = false;
  FKaavio->NaytaVainOma = true;
  FKaavio->SetNaytaTuntikaavio(true);
  FKaavio->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  // The chart is for viewing only, so it is disabled and takes no input.
  FKaavio->SetEnabled(false);
  // The handlers hold this, so they belong to this one panel and may be called only while it
  // lives.
  OnPaintPanel = [this](TObject* Sender) { PiirraKaavio(Sender); };
  OnKopioileikekirjaan = [this](TObject* Sender) { KopioiKaavio(Sender); };
}

TTuntikaavioInfoPanel::~TTuntikaavioInfoPanel() = default;

// Painting makes the chart a child of the area. It is detached here because the panel's unique_ptr
// owns it and the area must not free it.
void TTuntikaavioInfoPanel::IrrotaAlueesta() { FKaavio->SetParent(nullptr); }

void TTuntikaavioInfoPanel::SetPalkki(TPalkki* Value) {
  // The flag lets the very first call through even with null, which would otherwise equal the
  // initial value and never reach the chart.
  if (FPalkkiAsetettu && Value == FPalkki) return;
  FPalkkiAsetettu = true;
  FPalkki = Value;
  TPalkki* pidetty = Value;
  // A chain is marked by its first bar, but in a study-unit tray each bar stands for itself. The
  // tray is read here, so it should be set before the bar.
  if (Value && !(FTarjotin && FTarjotin->OpintojaksoTarjotin())) pidetty = Value->FirstPalkki();
  FKaavio->SetTuntikaavioSelectedIdx(OlioIdx(pidetty));
}

TCustomInfoPanel* TTuntikaavioInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TTuntikaavioInfoPanel*>(
      TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TTuntikaavioInfoPanel()));
  k->SetKoulu(FKoulu);
  k->FJakso = FJakso;
  k->FTarjotin = FTarjotin;
  // Comes after the tray, which decides whether the bar or the first of its chain is selected.
  k->SetPalkki(FPalkki);
  return k;
}

// Hands the panel's settings to the chart. The school goes first, as changing it drops the query,
// and UpdateTuntikaavio goes last, as it reads the values set before it.
void TTuntikaavioInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  if (!FKoulu) return;
  FKaavio->SetKoulu(FKoulu);
  FKaavio->SetGrid(FTarjotin ? FTarjotin->Grid() : FKoulu->DefaultGrid());
  FKaavio->SetJakso(FJakso);
  FKaavio->SetTuntikaavioTarjotinIdx(OlioIdx(FTarjotin));
  TPalkki* valittu = FPalkki;
  // The selection is worked out again because the tray may have changed since SetPalkki was
  // called.
  if (valittu && !(FTarjotin && FTarjotin->OpintojaksoTarjotin())) valittu = valittu->FirstPalkki();
  FKaavio->SetTuntikaavioSelectedIdx(OlioIdx(valittu));
  FKaavio->UpdateTuntikaavio();
}

// The chart is at most three times as wide as it is high and is centred in what is left over. With
// margins 4 and 2, no caption and a 1000 by 220 canvas, the height is 218, the width drops from
// 996 to 654 and the left edge moves to 175.
TRect TTuntikaavioInfoPanel::KaavionAlue(int Leveys, int Korkeus) const {
  const int yla = FCaption.isEmpty() ? FTopMargin : FTopMargin + FRowHeight + ScaleByDpi130(4);
  int vasen = FLeftMargin;
  int w = Leveys - vasen;
  const int h = Korkeus - yla;
  if (w > 3 * h) {
    vasen += (w - 3 * h) / 2;
    w = 3 * h;
  }
  return TRect(vasen, yla, vasen + w, yla + h);
}

void TTuntikaavioInfoPanel::PiirraKaavio(TObject*) {
  // Until FillData has given the chart a school there is nothing to show, and without an area
  // there is nowhere to place it.
  if (!FKaavio->Koulu() || !FParent) return;
  const TRect r = KaavionAlue(FCanvasRect.Width(), FCanvasRect.Height());
  FKaavio->SetParent(FParent);
  FKaavio->SetBoundsRect(r);
  FKaavio->Invalidate();
}

// Builds a table with tabs between cells and a line break after each row; the leading tab leaves
// the corner cell empty. The texts come from the chart's query, so FillData must have run.
QString TTuntikaavioInfoPanel::KaavioTekstina() const {
  TSijGrid* g = FKaavio->Grid();
  TSijGridPaiva* pg = g ? g->PaivaGrid() : nullptr;
  if (!pg) return QString();
  const int paivia = g->Paivia();
  QString s = QStringLiteral("\t");
  // Day columns follow the school's week start, as in the timetable grids.
  for (int d = 1; d <= paivia; ++d) {
    // Days past the seventh have no weekday name but still get their tab, so the columns stay
    // aligned.
    if (d <= 7) s += WeekdayAbbr(IndexToViikonpaiva(d - 1), -1);
    s += d == paivia ? QStringLiteral("\r\n") : QStringLiteral("\t");
  }
  for (int t = 0; t < g->TuntiLkm(); ++t) {
    TSijGridTunti* tunti = pg->GetRealTunti(t);
    // A lesson missing from the day grid is left out with its whole row.
    if (!tunti) continue;
    s += g->NaytaTuntinumerot() ? QStringLiteral("%1:").arg(g->GetTuntiNumero(tunti)) : tunti->Caption();
    s += QLatin1Char('\t');
    for (int d = 1; d <= paivia; ++d) {
      // Uses the same day conversion as the heading row, so each text lands under its own weekday.
      if (d <= 7) s += FKaavio->TuntikaavioTunnitString(tunti, IndexToViikonpaiva(d - 1));
      s += d == paivia ? QStringLiteral("\r\n") : QStringLiteral("\t");
    }
  }
  return s;
}

void TTuntikaavioInfoPanel::KopioiKaavio(TObject*) {
  const QString s = KaavioTekstina();
  // An empty text leaves the clipboard as it was.
  if (!s.isEmpty()) Clipboard()->SetAsText(s);
}

// The bar-chain and group info panels.
#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

// Keeps a cell from being blank: an empty text becomes "-", any other text passes through
// unchanged.
QString TaiViiva(const QString& s) { return s.isEmpty() ? QStringLiteral("-") : s; }

}  // namespace

// Fills column 0, the caption column. The first index of AddCell is the row, and rows 0 to 7 must
// keep the order in which TPalkkiInfoPanel::FillData fills the bar columns. Varattu changes only
// the wording of row 5.
void PalkkiInfoOtsikot(TCustomInfoPanel& p, bool Varattu) {
  p.AddCell(0, 0, LocText(3716, QStringLiteral("Nimi:")));
  p.AddCell(1, 0, LocText(3734, QStringLiteral("Opettajat:")));
  p.AddCell(2, 0, LocText(3733, QStringLiteral("Opetustilat:")));
  // The colon is added here because this text, unlike its neighbours, comes without one.
  p.AddCell(3, 0, LocText(41, QStringLiteral("Henkilökunta")) + QLatin1Char(':'));
  p.AddCell(4, 0, LocText(3714, QStringLiteral("Muut:")));
  p.AddCell(5, 0, Varattu ? LocText(8147, QStringLiteral("Tehtävän tyypit:"))
                          : LocText(8148, QStringLiteral("Kurssityypit:")));
  p.AddCell(6, 0, LocText(3705, QStringLiteral("Sijoitustyypit:")));
  p.AddCell(7, 0, LocText(3709, QStringLiteral("Opiskelijoita:")));
}

// ===========================================================================
// TPalkkiInfoPanel
// ===========================================================================

TPalkkiInfoPanel::TPalkkiInfoPanel() { SetColHeader(true); }

// Copies into the panel given, or into a new one when it is null, and returns the panel filled.
// The cast requires a given panel to be a TPalkkiInfoPanel. The bar and group are copied as
// pointers, so both panels refer to the same model objects.
TCustomInfoPanel* TPalkkiInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k =
      static_cast<TPalkkiInfoPanel*>(TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TPalkkiInfoPanel()));
  k->FActiveRyhma = FActiveRyhma;
  k->FPalkki = FPalkki;
  k->FVainOma = FVainOma;
  k->FVarattu = FVarattu;
  return k;
}

void TPalkkiInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  PalkkiInfoOtsikot(*this, FVarattu);
  if (!FPalkki) return;
  TPalkki* eka = FPalkki;
  // The chain is shown from its first bar even when FPalkki lies in the middle of it; with
  // FVainOma the walk starts at FPalkki and ends after that one column.
  if (!FVainOma) eka = FPalkki->IsVirtSijoitus() ? FPalkki->FirstTarjotinPalkinPalkki() : FPalkki->FirstPalkki();
  if (!eka) eka = FPalkki;
  // Cleared before the walk, so no column stays active when no bar belongs to FActiveRyhma.
  SetActiveCol(-1);
  int c = 0;
  for (TPalkki* p = eka; p; p = FVainOma ? nullptr : p->KetjuNext) {
    ++c;
    AddCell(0, c, p->SingleCaption());
    AddCell(1, c, TaiViiva(p->SingleResLyhCaption(vakrityyppi::Opettaja, QStringLiteral(", "))));
    AddCell(2, c, TaiViiva(p->SingleResLyhCaption(vakrityyppi::Huone, QStringLiteral(", "))));
    AddCell(3, c, TaiViiva(p->SingleResLyhCaption(vakrityyppi::Henkilokunta, QStringLiteral(", "))));
    AddCell(4, c, TaiViiva(p->SingleResLyhCaption(vakrityyppi::MuuResurssi, QStringLiteral(", "))));
    TKurssiTyyppi* kt = p->KurssiTyyppi(nullptr, false);
    AddCell(5, c, kt ? TaiViiva(kt->Caption()) : QStringLiteral("-"));
    TSijoitusTyyppi* st = p->SijoitusTyyppi(nullptr, false);
    AddCell(6, c, st ? TaiViiva(st->Caption()) : QStringLiteral("-"));
    TRyhma* g = p->Ryhma();
    // A bar without a group never reaches the comparison below, so a null FActiveRyhma cannot mark
    // it as active.
    if (!g) {
      AddCell(7, c, QStringLiteral("-"));
    } else {
      const int n = p->SingleManualOppCount(false, true);
      QString t = QString::number(n);
      if (n == 0) {
        t = QStringLiteral("-");
      } else if (n == 1) {
        // A single student is shown by name; if none is returned, the text stays "1".
        if (TOppilas* s = p->GetOppilas(0)) t = s->LongCaption();
      }
      // Liikaa is tested first, so its red wins over the grey of Taynna when both hold.
      const TColor v = g->Liikaa(true) ? TColor(0x000000FF) : (g->Taynna(true) ? TColor(0x808080) : TColor(0));
      AddCell(7, c, t, false, v);
      // The active column is counted without the caption column: the third bar has c = 3 and gives
      // 2. If several bars share the group, the last one wins.
      if (g == FActiveRyhma) SetActiveCol(c - 1);
    }
  }
}

// ===========================================================================
// TRyhmaInfoPanel
// ===========================================================================

TRyhmaInfoPanel::TRyhmaInfoPanel() { SetColHeader(true); }

TCustomInfoPanel* TRyhmaInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k =
      static_cast<TRyhmaInfoPanel*>(TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TRyhmaInfoPanel()));
  k->FRyhma = FRyhma;
  return k;
}

void TRyhmaInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  // With no group set, not even the captions are added.
  if (!FRyhma) return;
  TRyhma* g = FRyhma;
  AddCell(0, 0, LocText(6484, QStringLiteral("Ryhmä:")));
  AddCell(1, 0, LocText(6485, QStringLiteral("Kurssikoodi:")));
  AddCell(2, 0, LocText(6486, QStringLiteral("Kurssityyppi:")));
  AddCell(3, 0, LocText(3734, QStringLiteral("Opettajat:")));
  AddCell(4, 0, LocText(3732, QStringLiteral("Luokat:")), true);
  AddCell(5, 0, LocText(2888, QStringLiteral("Ryhmäkoko:")));
  AddCell(6, 0, LocText(3058, QStringLiteral("Kesto:")), true);
  AddCell(0, 1, g->LongCaption());
  AddCell(1, 1, TaiViiva(g->Kurssi() ? g->Kurssi()->KurssiKoodi() : QString()));
  TKurssiTyyppi* kt = g->KurssiTyyppi();
  AddCell(2, 1, TaiViiva(kt ? kt->Caption() : QString()));
  AddCell(3, 1, TaiViiva(g->ResCaptionKaikkiPalkit(vakrityyppi::Opettaja, nullptr, QStringLiteral(", "))));
  AddCell(4, 1, TaiViiva(g->LkCaption()));
  const TColor v = g->Liikaa(true) ? TColor(0x000000FF) : (g->Taynna(true) ? TColor(0x808080) : TColor(0));
  AddCell(5, 1, QString::number(g->ManualOppCount(false)), false, v);
  QString kesto = MurtoToStr(g->RyhmanKesto(rkmToteutunut));
  // The unit follows the number only when IsLahiopetus holds; otherwise the duration stands bare.
  if (g->IsLahiopetus()) kesto += LocText(108, QStringLiteral(" h"));
  AddCell(6, 1, kesto, true);
}

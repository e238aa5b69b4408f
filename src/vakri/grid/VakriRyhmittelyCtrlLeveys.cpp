// Column widths of the grid: sizing to the content and fitting into the
// window.
#include <algorithm>
#include <cmath>

#include "client/controls/LargeFonts.h"
#include "client/controls/QuorScrollbar.h"
#include "Utils/utils.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"

int TCustomRyhCtrl::ScaleSarakeWidth(int Koko, int Oletus, int Raja) {
  return ScaleByDpi(Koko > Raja ? Koko : Oletus);
}

void TCustomRyhCtrl::SovitaSarake(TRyhSarake* Sarake, int Raja) {
  if (!Sarake || Sarake->NoAutoSize()) return;
  int leveys = 0;
  TSafeTList* rivit = Rivit();
  for (int i = 0; i < rivit->Count(); ++i)
    leveys = std::max(leveys, Sarake->InfoWidth(static_cast<TObject*>(rivit->Items(i))));
  leveys = std::max(leveys + ScaleByDpi(12), ScaleByDpi(20));
  if (Raja > 0) leveys = std::min(leveys, Raja);
  Sarake->SetWidth(leveys);
}

void TCustomRyhCtrl::AutoSizeSarakeLeveys(uint8_t AutoSizeMode) {
  if (AutoSizeMode & 1) {
    const int raja = AutoSizeMode == 1 || SarakeCount() == 0 ? 0 : Width() / SarakeCount() * 3;
    for (int i = 0; i < SarakeCount(); ++i) SovitaSarake(Sarake(i), raja);
  }
  if (AutoSizeMode & 2) OptimoiSarakeLeveys();
  Invalidate();
}

void TCustomRyhCtrl::OptimoiSarakeLeveys() {
  if (!FHissi) AsetaScrollit();
  double kaytettavissa = Width() - (FLeader ? 0 : (FHissi ? FHissi->Width() : 0));
  double yhteensa = SarakeWidth();
  if (yhteensa == 0) yhteensa = 1;
  double suhde = kaytettavissa / yhteensa;
  TRyhSarake* levein = nullptr;
  int minimi = 5;
  for (int i = SarakeCount() - 1; i >= 0; --i) {
    TRyhSarake* s = Sarake(i);
    s->SetOrigWidth(s->Width());
    int ehdotus = RoundToInt(s->Width() * suhde);
    minimi = dynamic_cast<TRastiSarake*>(s) ? ScaleByDpi(21) : (s->JaksotusSarake() ? ScaleByDpi(30) : 5);
    if (s->NoAutoSize())
      ehdotus = s->OrigWidth();
    else if (!levein || s->OrigWidth() > levein->OrigWidth())
      levein = s;
    ehdotus = std::max(ehdotus, minimi);
    if (s->MaxWidth() != 0 && ehdotus >= s->MaxWidth()) {
      const double loput = yhteensa - s->Width();
      suhde = loput != 0 ? (kaytettavissa - s->MaxWidth()) / loput : suhde;
      s->SetWidth(s->MaxWidth());
    } else {
      s->SetWidth(ehdotus);
    }
    kaytettavissa -= s->Width();
    yhteensa -= s->OrigWidth();
  }
  const int jaljella = static_cast<int>(std::lround(kaytettavissa));
  if (levein && jaljella != 0 && levein->Width() + jaljella > minimi) levein->SetWidth(levein->Width() + jaljella);
  for (int i = 0; i < SarakeCount(); ++i) {
    TRyhSarake* s = Sarake(i);
    if (s->Nro() > 0) s->SetOptimointiSuhde(s->OrigWidth() > 0 ? double(s->OrigWidth()) / s->Width() : 1.0);
  }
}

/*
 * Gives the days of the grid that have a lesson slot starting at 11:45 a twin slot at 11:15, then
 * moves one Monday bar from the original slot to its twin. The day loop links the two slots both
 * ways and remembers the pair of day index 0, which the bar loop then needs.
 */
#include "support/FakeVakriDemoRuokavuorot.h"

#include "vakri/model/VakriBase.h"

namespace {

// Minutes from midnight: 11 * 60 + 45 = 705 and 11 * 60 + 15 = 675.
constexpr int RuokaTunninAlku = 705;
constexpr int RuokaVaihtoehtoAlku = 675;

}  // namespace

void LisaaFakeVakriRuokavuorot(TVakriKoulu* K, TSijGrid* Grid) {
  if (!K || !Grid) return;
  TSijGridTunti* maanantai = nullptr;
  TSijGridTunti* maanantaiAlt = nullptr;
  for (int p = 0; p < Grid->Paivat()->Count(); ++p) {
    auto* paiva = VakriOlioAs<TSijGridPaiva>(Grid->Paivat(), p);
    if (!paiva) continue;
    TSafeTList* tunnit = paiva->Tunnit();
    for (int i = 0; i < tunnit->Count(); ++i) {
      auto* t = VakriOlioAs<TSijGridTunti>(tunnit, i);
      // A slot that already has an alternative is passed over, so a repeated call adds no second
      // twin.
      if (t->Alkaa() != RuokaTunninAlku || t->AltTunti()) continue;
      TSijGridTunti* alt = K->CreateSijGridTunti(t->Nimi());
      alt->SetAlkaa(RuokaVaihtoehtoAlku);
      alt->SetKesto(t->Kesto());
      alt->SetVvt(t->Vvt());
      alt->SetAltEmo(t);
      t->SetAltTunti(alt);
      // The day's slots stay in the order of their start.
      tunnit->Insert(i, VakriItem(alt));
      if (p == 0) {
        maanantai = t;
        maanantaiAlt = alt;
      }
      break;
    }
  }
  if (!maanantai) return;
  // One Monday lesson of the slot goes to the alternative time.
  for (int i = 0; i < K->Palkit()->Count(); ++i) {
    auto* b = VakriOlioAs<TPalkki>(K->Palkit(), i);
    if (b->Paiva() != 1 || b->KetjuPrev || b->KetjuNext || !b->Ryhma() ||
        b->GridTunnit()->IndexOf(VakriItem(maanantai)) < 0)
      continue;
    b->GridTunnit()->SetItems(b->GridTunnit()->IndexOf(VakriItem(maanantai)), VakriItem(maanantaiAlt));
    b->SetAlkaa(static_cast<uint16_t>(RuokaVaihtoehtoAlku));
    break;
  }
}

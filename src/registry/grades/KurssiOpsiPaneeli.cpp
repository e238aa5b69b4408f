#include "registry/grades/KurssiOpsiPaneeli.h"

#include "Utils/Locale.h"
#include "controls/QuorTree.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"

namespace opsiedit {

TKurssiOpsiPaneeli::TKurssiOpsiPaneeli(TComponent* AOwner)
    : ::TKurssiOpsiPaneeli(AOwner), FKopioOpsi(std::make_unique<TOpsi>(nullptr)) {
  // The course cache sorts its names the way the course register is sorted
  // for the school, and the searches follow what the cache made of it.
  if (TClientKurssiCacheBase* k = FKopioOpsi->KurssiCache()) {
    TKanta* kurssit = TOpsi::OhjelmanKanta(TKnownKanta::Kurssit);
    k->SetAakkostusTapa(kurssit ? kurssit->Aakkostus() : QString());
    SetKurssiAakkostus(k->AakkostusTapa());
  }
}

TKurssiOpsiPaneeli::~TKurssiOpsiPaneeli() = default;

TRekKorttiBase* TKurssiOpsiPaneeli::LahdeOverrideKortti(int32_t Kurssi) const {
  return FKopioOpsi->KurssinOverrideKortti(Kurssi);
}

void TKurssiOpsiPaneeli::LataaOpsi(int32_t Opsi) {
  if (Opsi <= 0) return;
  try {
    FKopioOpsi->SetOpsiNumero(Opsi);
  } catch (const Exception&) {
    // A definition that does not fit together shows no tree.
    FKopioOpsi->Clear();
  }
  FKopioOpsi->OverHuomautus = QStringLiteral(" ") + LocText(5755, QStringLiteral("(muutettu)"));
  if (TClientKurssiCacheBase* k = FKopioOpsi->KurssiCache()) k->HaeOpsinKurssit(FKopioOpsi.get());
  FKopioOpsi->BuildTree(SivuPuu());
  RivitPuusta();
  PaivitaNakyma();
}

}  // namespace opsiedit

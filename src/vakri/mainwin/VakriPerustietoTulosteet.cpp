// The report classes of the base-data window's printouts menu: one line
// per report class that exists; an item whose class has no line stays
// disabled in the menu.
#include "vakri/mainwin/VakriPerustietoTulosteet.h"

#include <type_traits>

#include "Utils/SafeStringList.h"
#include "vakri/basedata/PerustietoKomennot.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/exchange/VakriSiirrot.h"
#include "vakri/listreports/VakriPrintJaksoTyosuunnitelma.h"
#include "vakri/listreports/VakriPrintJaksotus.h"
#include "vakri/listreports/VakriPrintLaskutunnisteet.h"
#include "vakri/listreports/VakriPrintOpetusRyhmat.h"
#include "vakri/listreports/VakriPrintOppValinnat.h"
#include "vakri/listreports/VakriPrintTALajit.h"
#include "vakri/listreports/VakriPrintPaivakirja.h"
#include "vakri/listreports/VakriPrintTunnit.h"
#include "vakri/listreports/VakriPrintTuntimaaraRaportit.h"
#include "vakri/listreports/VakriPrintTyosuunnitelma.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/reports/VakriPrintLukkari.h"
#include "vakri/reports/VakriPrintTaulukko.h"
#include "vakri/reports/VakriPrintTyojarjestys.h"

namespace {

// A report of class T as the printouts menu writes it. The report frees
// itself once printed; one never printed is freed here.
template <class T>
class TPerusTulosteRaportti final : public TPerusTuloste {
 public:
  TPerusTulosteRaportti() : FRaportti(new T()) {}
  ~TPerusTulosteRaportti() override { delete FRaportti; }
  TPerusTulosteRaportti(const TPerusTulosteRaportti&) = delete;
  TPerusTulosteRaportti& operator=(const TPerusTulosteRaportti&) = delete;

  void SetKoulu(TVakriKoulu* Koulu) override { FRaportti->SetKoulu(Koulu); }
  void SetKutsuForm(TCustomForm* Form) override { FRaportti->SetKutsuForm(Form); }
  void SetValitutOliot(TSafeTList* Oliot) override {
    // The report keeps a copy of the grid's selection.
    if constexpr (std::is_base_of_v<TVakriOpetusRyhmatTuloste, T>) {
      FRaportti->KopioiValitut(Oliot);
    } else if constexpr (std::is_base_of_v<TVakriPerusListaTuloste, T>) {
      FRaportti->ValitutOliot()->Clear();
      if (Oliot) FRaportti->ValitutOliot()->CopyFrom(*Oliot);
    }
  }
  void SetRastitettavat(const TSafeTList* Oliot) override { FRaportti->SetRastitettavat(Oliot); }
  void SetJakso(TJakso* Jakso) override { FRaportti->SetJakso(Jakso); }
  void SetJaksoJarj(TJaksoJarj* JaksoJarj) override { FRaportti->SetJaksoJarj(JaksoJarj); }
  void SetNaytettavaTyyppi(int Tyyppi) override { FRaportti->SetNaytettavaTyyppi(Tyyppi); }
  void SetGrid(TSijGrid* Grid) override { FRaportti->SetGrid(Grid); }
  void SetBottomMarg(int Margin) override { FRaportti->SetBottomMarg(Margin); }
  void SetPaivia(int Paivia) override {
    if constexpr (Lukkari) FRaportti->SetPaivia(Paivia);
  }
  void SetPaivaPositiot(const QString& Positiot) override {
    if constexpr (Lukkari) FRaportti->SetPaivaPositiot(Positiot);
  }
  void SetPaivaMargin(int Margin) override {
    if constexpr (Lukkari) FRaportti->SetPaivaMargin(Margin);
  }
  void SetPaiviaVierekkain(int Paivia) override {
    if constexpr (Lukkari) FRaportti->SetPaiviaVierekkain(Paivia);
  }
  void SetPaiviaAlekkain(int Paivia) override {
    if constexpr (Lukkari) FRaportti->SetPaiviaAlekkain(Paivia);
  }
  void Tulosta() override {
    T* r = FRaportti;
    FRaportti = nullptr;
    r->Tulosta();
  }

 private:
  static constexpr bool Lukkari = std::is_base_of_v<TVakriCustomLukkariTuloste, T>;
  T* FRaportti;
};

template <class T>
TPerusTulosteLuoja Luoja() {
  return []() -> std::unique_ptr<TPerusTuloste> { return std::make_unique<TPerusTulosteRaportti<T>>(); };
}

}  // namespace

void AsennaPerustietoKomennot() {
  auto& t = PerustietoTulosteet();
  t[QStringLiteral("TVakriOpetusRyhmatTuloste")] = Luoja<TVakriOpetusRyhmatTuloste>();
  t[QStringLiteral("TVakriPaivakirjaTuloste")] = Luoja<TVakriPaivakirjaTuloste>();
  t[QStringLiteral("TVakriRyhmanTunnitTuloste")] = Luoja<TVakriRyhmanTunnitTuloste>();
  t[QStringLiteral("TVakriTyosuunnitelmaTuloste")] = Luoja<TVakriTyosuunnitelmaTuloste>();
  t[QStringLiteral("TVakriJaksoTyosuunnitelmaTuloste")] = Luoja<TVakriJaksoTyosuunnitelmaTuloste>();
  t[QStringLiteral("TVakriOppValinnatTuloste")] = Luoja<TVakriOppValinnatTuloste>();
  t[QStringLiteral("TVakriJaksotusTuloste")] = Luoja<TVakriJaksotusTuloste>();
  t[QStringLiteral("TVakriLukkariTuloste")] = Luoja<TVakriLukkariTuloste>();
  t[QStringLiteral("TVakriLuokanTuntimaaratTuloste")] = Luoja<TVakriLuokanTuntimaaratTuloste>();
  t[QStringLiteral("TVakriOppilaanTuntimaaratTuloste")] = Luoja<TVakriOppilaanTuntimaaratTuloste>();
  t[QStringLiteral("TVakriHneTuntimaaratTuloste")] = Luoja<TVakriHneTuntimaaratTuloste>();
  t[QStringLiteral("TVakriHloTuntimaaratTuloste")] = Luoja<TVakriHloTuntimaaratTuloste>();
  t[QStringLiteral("TVakriMuuResTuntimaaratTuloste")] = Luoja<TVakriMuuResTuntimaaratTuloste>();
  t[QStringLiteral("TVakriLaskuTunnisteTuloste")] = Luoja<TVakriLaskuTunnisteTuloste>();
  t[QStringLiteral("TVakriLaskuTunnistePerJaksoTuloste")] = Luoja<TVakriLaskuTunnistePerJaksoTuloste>();
  t[QStringLiteral("TVakriLaskutunnisteKoosteTuloste")] = Luoja<TVakriLaskutunnisteKoosteTuloste>();
  t[QStringLiteral("TVakriHneLaskutunnisteKoosteTuloste")] = Luoja<TVakriHneLaskutunnisteKoosteTuloste>();
  t[QStringLiteral("TVakriHloLaskutunnisteKoosteTuloste")] = Luoja<TVakriHloLaskutunnisteKoosteTuloste>();
  t[QStringLiteral("TVakriMuuLaskutunnisteKoosteTuloste")] = Luoja<TVakriMuuLaskutunnisteKoosteTuloste>();
  t[QStringLiteral("TVakriTALajitTuloste")] = Luoja<TVakriTALajitTuloste>();
  t[QStringLiteral("TVakriTALajitKoosteTuloste")] = Luoja<TVakriTALajitKoosteTuloste>();

  TPerustietoIkkunaSiirrot& s = PerustietoIkkunaSiirrot();
  s.SiirraZuzoderuzid = SiirraZuzoderuzid;
  s.SiirraTyomaaratSelkarseen = SiirraTyomaaratSelkarseen;
}

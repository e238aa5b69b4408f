// The report classes of the base-data window's printouts menu: one line
// per report class that exists; an item whose class has no line stays
// disabled in the menu.
#include "vakri/mainwin/VakriPerustietoTulosteet.h"

#include <type_traits>

#include "Utils/SafeStringList.h"
#include "vakri/basedata/PerustietoKomennot.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/listreports/VakriPrintJakauma.h"
#include "vakri/listreports/VakriPrintJaksoTyosuunnitelma.h"
#include "vakri/listreports/VakriPrintJaksotus.h"
#include "vakri/listreports/VakriPrintJaksotusKooste.h"
#include "vakri/listreports/VakriPrintLaskutunnisteet.h"
#include "vakri/listreports/VakriPrintOpetusRyhmat.h"
#include "vakri/listreports/VakriPrintOppValinnat.h"
#include "vakri/listreports/VakriPrintTALajit.h"
#include "vakri/listreports/VakriPrintTiliRaportit.h"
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
  // Each wrapper makes its own report, so settings given to one never reach another wrapper of the
  // same class.
  TPerusTulosteRaportti() : FRaportti(new T()) {}
  // After Tulosta the pointer is null and delete does nothing; before it, this is the only place
  // that frees the report.
  ~TPerusTulosteRaportti() override { delete FRaportti; }
  // A copy would hold the same FRaportti, and both destructors would delete it. Declaring these
  // also leaves the class without move operations.
  TPerusTulosteRaportti(const TPerusTulosteRaportti&) = delete;
  TPerusTulosteRaportti& operator=(const TPerusTulosteRaportti&) = delete;

  // This and the other setters without a condition are compiled for every T, so a class added to
  // the table must offer all of them or the build fails. They use FRaportti directly and must
  // therefore be called before Tulosta.
  void SetKoulu(TVakriKoulu* Koulu) override { FRaportti->SetKoulu(Koulu); }
  void SetKutsuForm(TCustomForm* Form) override { FRaportti->SetKutsuForm(Form); }
  // The first matching base decides, so the order matters for a class that has more than one of
  // them. is_base_of_v also holds for a class and itself: TVakriOpetusRyhmatTuloste takes the
  // first branch and gets KopioiValitut. A class with none of the three bases ignores the
  // selection.
  void SetValitutOliot(TSafeTList* Oliot) override {
    // The report keeps a copy of the grid's selection.
    if constexpr (std::is_base_of_v<TVakriOpetusRyhmatTuloste, T>) {
      FRaportti->KopioiValitut(Oliot);
    } else if constexpr (std::is_base_of_v<TVakriJakaumaTuloste, T>) {
      FRaportti->SetValitutRivit(Oliot);
    } else if constexpr (std::is_base_of_v<TVakriPerusListaTuloste, T>) {
      FRaportti->AsetaValitutOliot(Oliot);
    }
  }
  void SetRastitettavat(const TSafeTList* Oliot) override { FRaportti->SetRastitettavat(Oliot); }
  void SetJakso(TJakso* Jakso) override { FRaportti->SetJakso(Jakso); }
  void SetJaksoJarj(TJaksoJarj* JaksoJarj) override { FRaportti->SetJaksoJarj(JaksoJarj); }
  void SetNaytettavaTyyppi(int Tyyppi) override { FRaportti->SetNaytettavaTyyppi(Tyyppi); }
  void SetGrid(TSijGrid* Grid) override { FRaportti->SetGrid(Grid); }
  void SetBottomMarg(int Margin) override { FRaportti->SetBottomMarg(Margin); }
  // For a T outside the Lukkari family this does nothing, and the discarded branch is not
  // instantiated, so T needs no SetPaivia. The caller can set the day layout without knowing the
  // report's class. The four setters below work alike.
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
  // Ends this object's hold on the report before printing starts. Were FRaportti still set, the
  // destructor would delete a report that has already freed itself. The call goes through the
  // local r and no member is touched after it. It can be made once per wrapper.
  void Tulosta() override {
    T* r = FRaportti;
    FRaportti = nullptr;
    r->Tulosta();
  }

 private:
  // Decided at compile time for each T; member function bodies may use it although it is declared
  // after them.
  static constexpr bool Lukkari = std::is_base_of_v<TVakriCustomLukkariTuloste, T>;
  T* FRaportti;
};

// Gives every report class a creator of one common signature, so a plain function pointer can
// stand in the table. The wrapper is later deleted through TPerusTuloste, which works because that
// destructor is virtual, as the override on the wrapper's destructor requires.
template <class T>
std::unique_ptr<TPerusTuloste> LuoPerusRaportti() {
  return std::make_unique<TPerusTulosteRaportti<T>>();
}

using TPerusRaportinLuoja = std::unique_ptr<TPerusTuloste> (*)();

// Finds the creator for a class name, or null when no row has it. The comparison is exact and
// case-sensitive: "TVakriLukkariTuloste" gives LuoPerusRaportti<TVakriLukkariTuloste>,
// "tvakrilukkarituloste" gives null.
TPerusRaportinLuoja EtsiPerusTulosteLuoja(const QString& Luokka) {
  // Static, so the rows are set up once and shared by all lookups. The text and the template
  // argument of a row are not tied together by the compiler; both have to be changed when a class
  // is renamed.
  static const struct {
    const char* Luokka;
    TPerusRaportinLuoja Luoja;
  } Luokat[] = {
      {"TVakriOpetusRyhmatTuloste", LuoPerusRaportti<TVakriOpetusRyhmatTuloste>},
      {"TVakriPaivakirjaTuloste", LuoPerusRaportti<TVakriPaivakirjaTuloste>},
      {"TVakriRyhmanTunnitTuloste", LuoPerusRaportti<TVakriRyhmanTunnitTuloste>},
      {"TVakriTyosuunnitelmaTuloste", LuoPerusRaportti<TVakriTyosuunnitelmaTuloste>},
      {"TVakriJaksoTyosuunnitelmaTuloste", LuoPerusRaportti<TVakriJaksoTyosuunnitelmaTuloste>},
      {"TVakriOppValinnatTuloste", LuoPerusRaportti<TVakriOppValinnatTuloste>},
      {"TVakriJaksotusTuloste", LuoPerusRaportti<TVakriJaksotusTuloste>},
      {"TVakriLukkariTuloste", LuoPerusRaportti<TVakriLukkariTuloste>},
      {"TVakriLuokanTuntimaaratTuloste", LuoPerusRaportti<TVakriLuokanTuntimaaratTuloste>},
      {"TVakriOppilaanTuntimaaratTuloste", LuoPerusRaportti<TVakriOppilaanTuntimaaratTuloste>},
      {"TVakriHneTuntimaaratTuloste", LuoPerusRaportti<TVakriHneTuntimaaratTuloste>},
      {"TVakriHloTuntimaaratTuloste", LuoPerusRaportti<TVakriHloTuntimaaratTuloste>},
      {"TVakriMuuResTuntimaaratTuloste", LuoPerusRaportti<TVakriMuuResTuntimaaratTuloste>},
      {"TVakriLaskuTunnisteTuloste", LuoPerusRaportti<TVakriLaskuTunnisteTuloste>},
      {"TVakriLaskuTunnistePerJaksoTuloste", LuoPerusRaportti<TVakriLaskuTunnistePerJaksoTuloste>},
      {"TVakriLaskutunnisteKoosteTuloste", LuoPerusRaportti<TVakriLaskutunnisteKoosteTuloste>},
      {"TVakriHneLaskutunnisteKoosteTuloste", LuoPerusRaportti<TVakriHneLaskutunnisteKoosteTuloste>},
      {"TVakriHloLaskutunnisteKoosteTuloste", LuoPerusRaportti<TVakriHloLaskutunnisteKoosteTuloste>},
      {"TVakriMuuLaskutunnisteKoosteTuloste", LuoPerusRaportti<TVakriMuuLaskutunnisteKoosteTuloste>},
      {"TVakriTALajitTuloste", LuoPerusRaportti<TVakriTALajitTuloste>},
      {"TVakriTALajitKoosteTuloste", LuoPerusRaportti<TVakriTALajitKoosteTuloste>},
      {"TVakriRyhmienJaksotusTuloste", LuoPerusRaportti<TVakriRyhmienJaksotusTuloste>},
      {"TVakriKurssinJaksotusTuloste", LuoPerusRaportti<TVakriKurssinJaksotusTuloste>},
      {"TVakriKurssienJaksotuksenKoosteTuloste", LuoPerusRaportti<TVakriKurssienJaksotuksenKoosteTuloste>},
      {"TVakriProjektinJaksotusTuloste", LuoPerusRaportti<TVakriProjektinJaksotusTuloste>},
      {"TVakriMuuTyoJaksotusTuloste", LuoPerusRaportti<TVakriMuuTyoJaksotusTuloste>},
      {"TVakriVarauksenJaksotusTuloste", LuoPerusRaportti<TVakriVarauksenJaksotusTuloste>},
      {"TVakriKurssinTunnitTuloste", LuoPerusRaportti<TVakriKurssinTunnitTuloste>},
      {"TVakriProjektinTunnitTuloste", LuoPerusRaportti<TVakriProjektinTunnitTuloste>},
      {"TVakriMuuTyoTunnitTuloste", LuoPerusRaportti<TVakriMuuTyoTunnitTuloste>},
      {"TVakriVarauksenTunnitTuloste", LuoPerusRaportti<TVakriVarauksenTunnitTuloste>},
      {"TVakriTALajinTunnitTuloste", LuoPerusRaportti<TVakriTALajinTunnitTuloste>},
      {"TVakriJakaumaTuloste", LuoPerusRaportti<TVakriJakaumaTuloste>},
      {"TVakriTiliRaporttiTuloste", LuoPerusRaportti<TVakriTiliRaporttiTuloste>},
      {"TVakriTiliRaporttiOptTuloste", LuoPerusRaportti<TVakriTiliRaporttiOptTuloste>},
      {"TVakriTiliRaporttiKpKoosteTuloste", LuoPerusRaportti<TVakriTiliRaporttiKpKoosteTuloste>},
      {"TVakriTiliRaporttiOptKoosteTuloste", LuoPerusRaportti<TVakriTiliRaporttiOptKoosteTuloste>},
      {"TVakriTiliRaporttiLkKoosteTuloste", LuoPerusRaportti<TVakriTiliRaporttiLkKoosteTuloste>},
  };
  // A linear scan that stops at the first equal name. An empty Luokka equals no row and falls
  // through to the null below.
  for (const auto& l : Luokat)
    if (Luokka == QLatin1String(l.Luokka)) return l.Luoja;
  return nullptr;
}

}  // namespace

// Looks up the creator without calling it, so no report is constructed just to find out whether a
// menu item can be enabled. Sharing the lookup with LuoPerustietoTuloste keeps the two in
// agreement.
bool PerustietoTulosteOn(const QString& Luokka) { return EtsiPerusTulosteLuoja(Luokka) != nullptr; }

// The caller owns the result and must test it, since an unknown name gives an empty pointer. The
// expected order is to create, call the setters, then Tulosta; dropping the result earlier frees
// the unprinted report too.
std::unique_ptr<TPerusTuloste> LuoPerustietoTuloste(const QString& Luokka) {
  const TPerusRaportinLuoja l = EtsiPerusTulosteLuoja(Luokka);
  return l ? l() : nullptr;
}

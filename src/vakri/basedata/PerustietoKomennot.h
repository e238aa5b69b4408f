// What the base-data window's transfer, statistics and printout commands
// ask of the folders above: the transfer windows of the exchange folder
// and the report classes of the printouts menu. Each is installed at
// start-up; a command whose routine or report class is missing stays
// disabled.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class TCustomForm;
class TForm;
class TJakso;
class TJaksoJarj;
class TSafeTList;
class TSijGrid;
class TVakriKoulu;

// A report as the printouts menu starts it: the window writes the school,
// itself and the settings of the item in their order, then runs Tulosta.
// The report ends its own life; the window never frees it.
class TPerusTuloste {
 public:
  virtual ~TPerusTuloste() = default;
  virtual void SetKoulu(TVakriKoulu* Koulu) = 0;
  virtual void SetKutsuForm(TCustomForm* Form) = 0;
  virtual void SetValitutOliot(TSafeTList* Oliot) = 0;
  virtual void SetRastitettavat(const TSafeTList* Oliot) = 0;
  virtual void SetJakso(TJakso* Jakso) = 0;
  virtual void SetJaksoJarj(TJaksoJarj* JaksoJarj) = 0;
  virtual void SetNaytettavaTyyppi(int Tyyppi) = 0;
  virtual void SetGrid(TSijGrid* Grid) = 0;
  virtual void SetPaivia(int Paivia) = 0;
  virtual void SetPaivaPositiot(const QString& Positiot) = 0;
  virtual void SetPaivaMargin(int Margin) = 0;
  virtual void SetBottomMarg(int Margin) = 0;
  virtual void SetPaiviaVierekkain(int Paivia) = 0;
  virtual void SetPaiviaAlekkain(int Paivia) = 0;
  virtual void Tulosta() = 0;
};
using TPerusTulosteLuoja = std::function<std::unique_ptr<TPerusTuloste>()>;

// The report classes of the printouts menu by class name.
std::map<QString, TPerusTulosteLuoja>& PerustietoTulosteet();

// The transfer and statistics windows; Kept is the window's field that
// keeps a window made on first use.
struct TPerustietoIkkunaSiirrot {
  std::function<void(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept)> SiirraZuzoderuzid;
  std::function<void(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept)> SiirraVanhastaVakrista;
  std::function<void(TForm* Form, TVakriKoulu* Koulu, int Tyyppi)> HaeCsvTiedostosta;
  // Valitut: the selected objects as int32 object indices.
  std::function<void(TForm* Form, TVakriKoulu* Koulu, int Tyyppi, const QByteArray& Valitut)> TeeCsvTiedosto;
  std::function<void(TForm* Form, TVakriKoulu* Koulu, TSafeTList* Opettajat, TForm*& Kept)>
      SiirraTyomaaratSelkarseen;
  std::function<void(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept)> AvaaTilastointi;
};
TPerustietoIkkunaSiirrot& PerustietoIkkunaSiirrot();

// The report of the base-data window's printouts menu. The report classes,
// the transfer and the statistics windows come from the folders above
// through the timetabling windows' services (vakri/views/VakriPalvelut.h);
// a command whose routine or report class is missing stays disabled.
#pragma once

#include <QString>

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

// The teacher work plan by period: the annual plan's page with each chain's
// teaching and other work split into a column per period, paired per period
// or as a teaching block followed by an other-work block, and a per-period
// breakdown under the total line.
#pragma once

#include <memory>
#include <vector>

#include "vakri/listreports/VakriPrintTyosuunnitelma.h"
#include "vakri/model/VakriTuntimaara.h"

class TVakriJaksoTyosuunnitelmaTuloste : public TVakriTyosuunnitelmaTuloste {
 public:
  TVakriJaksoTyosuunnitelmaTuloste();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void LueValintaLomake() override;
  void TulostaRunko() override;

  bool JarjestaJaksoittain() const { return FJarjestaJaksoittain; }
  void SetJarjestaJaksoittain(bool Value) { FJarjestaJaksoittain = Value; }
  // The column of period k (counting the entries that have a column).
  int JaksoSarake(int k, bool MuuTyo) const;
  // The number of period columns and the first of them.
  int JaksoLkm() const { return static_cast<int>(FSarakeJaksot.size()); }
  int EkaJaksoSarake() const { return FEka; }

 protected:
  void VapautaRunko(TSafeTList* Ketjut) override;
  using TJaot = std::vector<TTuntimaaraJako>;
  void AlustaJaksoSarakkeet();
  QString JaksonOtsikko(int k) const;
  TTulostusCell* Solu(int Rivi, int Sarake);
  void TulostaJaksoOtsikot();
  void TulostaJaksoKetjut(const std::vector<TPalkkiKetju*>& Ketjut);
  void TulostaJaksoKetjuRivi(TPalkkiKetju* Ketju);
  void TulostaJaksoSummaRivi(double Arvo, const TTuntimaaraJako* Nyt, const TTuntimaaraJako* Ennen, const TJaot& NytJ,
                             const TJaot& EnnenJ, const QString& Teksti);

  bool FJarjestaJaksoittain = true;
  // The entries of FJaksot that have a column (nil: the no-period entry),
  // and for every entry of FJaksot the column its amounts go to.
  std::vector<TJakso*> FSarakeJaksot;
  std::vector<int> FKohdeSarake;
  int FEka = 0;
  TJaot FJaksoSummat;
  TJaot FJaksoVali;
  TJaot FEdJaksot;
  // Per-period amounts of the rows kept for merging.
  std::vector<std::unique_ptr<TJaot>> FRivienJaot;
  TJaot* FEdRivinJaot = nullptr;
};

// The register catalogue of the registry launcher: the registers grouped
// as the launcher shows them, filtered by the user's rights.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "record/SelkarKentat.h"

class TClientKannat;
class TClientOikeudet;
class TVuDerovuTalk;

enum Koulutyyppi { ktAMM, ktPK, ktMUU, ktEITIETOA };

using TRekisteriMaaritysLista = std::vector<TRekisteriMaaritys*>;

// The type of a school from its type code (the school card's "K88^K2").
Koulutyyppi KoulutyyppiKoodista(int32_t Koodi);
// The type of the logged user's school, read through the session.
Koulutyyppi HaeKoulutyyppi(TVuDerovuTalk* Talk);

class TSelkarRekisterit : public TObject {
 public:
  // Builds the catalogue from the session's register list; the school type
  // is read through the session.
  TSelkarRekisterit(TVuDerovuTalk* Talk, TClientKannat* Kannat);
  // The same with a known school type (no request).
  TSelkarRekisterit(TClientKannat* Kannat, Koulutyyppi Tyyppi);
  ~TSelkarRekisterit() override;

  const std::vector<std::unique_ptr<TRekisteriMaaritys>>& Rekisterit() const { return FRekisterit; }
  Koulutyyppi Kotikoulutyyppi() const { return FKKTyyppi; }
  // The entries the user may open, in catalogue order (not owned).
  TRekisteriMaaritysLista SallitutRekisterit(TClientOikeudet* Oikeudet) const;

 private:
  void Rakenna(TClientKannat* Kannat);
  void LisaaRekisteri(TClientKannat* Kannat, const QString& Nimi, const QString& Ryhma,
                      std::vector<std::unique_ptr<TRekisteriMaaritys>>* Muut);

  std::vector<std::unique_ptr<TRekisteriMaaritys>> FRekisterit;
  Koulutyyppi FKKTyyppi = ktMUU;
};

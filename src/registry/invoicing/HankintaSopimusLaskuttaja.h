// Apprenticeship invoices grouped by the other party: a procurement
// contract billed to the payers of its students' payment plans, and the
// training compensations billed to each student's employer.
#pragma once

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "registry/invoicing/OpsoLaskuttaja.h"

class TMuutokset;

class THankintaSopimusLaskuttaja : public TMultiOppOpsoLaskuttaja {
 public:
  void TeeLaskut() override;
  void HaeSaaja() override;
  void HaeMaksaja() override;
};

class TKoulutuskorvausLaskuttaja : public TOppHenkOpsoLaskuttaja {
 public:
  void KalustaForm() override;
  void TeeLaskut() override;
  void AsetaSaajaKentat() override;

  // The students of the last run left out for want of an employer.
  const QStringList& IlmanTyonantajaa() const { return FIlmanTyonantajaa; }

 private:
  TMaksajaResurssi* Tyonantaja(int32_t Kortti);
  void LisaaKierros(TMaksajaResurssi* Tyonantaja, TMaksuSuunnitelmaOppilas* Oppilas, const QString& Nimi);

  std::vector<std::unique_ptr<TMaksajaResurssi>> FSaajat;
  QStringList FIlmanTyonantajaa;
};

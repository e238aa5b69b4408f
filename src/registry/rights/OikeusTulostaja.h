// The rights printout of the user-group register: every group with the
// rights of each register it holds, by number and caption, through the
// registry printout (which asks where it goes).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"

class TCustomRekRuutu;
class TTulostusTauluSelkar;

class TOikeusTulostaja : public TObject {
 public:
  TOikeusTulostaja();
  ~TOikeusTulostaja() override;

  // The user-group window the printout belongs to.
  TCustomRekRuutu* RekRuutu = nullptr;

  // One printed line: a group's heading (no register), a register's first
  // right (its name given) or a further right.
  struct TRivi {
    QString Ryhma;
    QString Rekisteri;
    int32_t Numero = 0;
    QString Oikeus;
  };
  // The lines of the groups' rights fields (number, name, rights bytes).
  struct TRyhma {
    int32_t Numero = 0;
    QString Nimi;
    QByteArray Oikeudet;
  };
  static std::vector<TRivi> Rivit(const std::vector<TRyhma>& Ryhmat);

  // Asks the target, reads every group that is not archived and prints;
  // nothing when the dialog is cancelled.
  void Tulosta();

 private:
  void TulostaRivit(TTulostusTauluSelkar& Tuloste, const std::vector<TRivi>& Rivit);
};

// The rights record of one user group: a section per register (name in
// lower case, then one byte per right number 1..255), plus the general
// section "muutoikeudet" and the timetabling section "vakrioikeudet".
// A missing, unknown or unreadable section holds no rights.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Object.h"

SELKAR_DECLARE_EXCEPTION(TOikeudetVirhe, Exception)

class TOikeudet : public TObject {
 public:
  static constexpr int32_t OikeusKaikki = 1;
  static constexpr int32_t OikeusYllapito = 8;
  static constexpr int32_t VakriYhteysavaimet = 31;
  static constexpr int32_t VakriVersionHallinta = 32;

  const QByteArray& oikeudet() const { return FOikeudet; }
  void Setoikeudet(const QByteArray& Value);
  const QString& KantaNimi() const { return FKantaNimi; }
  // Selects the section of that name (compared in lower case).
  void SetKantaNimi(const QString& Value);
  bool KantaSallittu() const { return FKantaSallittu; }
  // True appends a missing section without rights; false removes it.
  void SetKantaSallittu(bool Value);
  bool KaikkiSallittu() const { return FKaikkiSallittu; }
  bool VakriKaikkiSallittu() const { return FVakriKaikkiSallittu; }

  bool Sallittu(int32_t Id) const;
  // Grants or removes a right of the selected section; 256 and above raise.
  void SetOikeus(int32_t Id, bool OnOff);
  bool VakriSallittu(int32_t Id);
  // The sections of a rights field in their order: each register's name
  // (lower case, as stored) and its rights, one byte per right.
  static std::vector<std::pair<QByteArray, QByteArray>> Osiot(const QByteArray& Oikeudet);
  bool VakriVersionHallintaSallittu();
  bool VakriYhteysavaimetSallittu();
  bool YllapitoSallittu();

 private:
  struct TOsio {
    int Alku = -1;         // 0-based start of the section
    int OikeusAlku = -1;   // 0-based start of its rights bytes
    int OikeusPit = 0;
  };
  TOsio EtsiOsio(const QByteArray& Nimi) const;
  bool OsionOikeus(const char* Nimi, int32_t Id) const;
  void PaivitaKaikki();

  QByteArray FOikeudet;
  QString FKantaNimi;
  QByteArray FRawKantaNimi;
  QByteArray FKantaOikeudet;
  bool FKantaSallittu = false;
  bool FKaikkiSallittu = false;
  bool FVakriKaikkiSallittu = false;
};

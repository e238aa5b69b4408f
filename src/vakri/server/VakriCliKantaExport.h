// The client's card writer: keeps the cards of a new timetable database in
// memory (or reads and writes them through a student-registry card) and
// numbers new objects itself, so a school built here can be written as a
// database stream and uploaded.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "vakri/server/VakriKantaExport.h"

class TCliKantaExport : public TCustomKantaExport {
 public:
  TCliKantaExport();
  ~TCliKantaExport() override;

  bool NewKanta() const { return FNewKanta; }
  void SetNewKanta(bool value) { FNewKanta = value; }
  const QString& Kommentti() const { return FKommentti; }
  void SetKommentti(const QString& value) { FKommentti = value; }
  // The stored cards by number; entry 0 is the placeholder "-".
  const std::vector<QByteArray>& KorttiList() const { return FKorttiList; }

  // Gives a new object the smallest index after the first run of
  // consecutive indices from 1.
  void NumeroiVakriOlio(TVakriKoulu* Koulu, TVakriBaseClass* Olio);

  int32_t KorttiLkm() override;
  bool LueKortti(int32_t N) override;
  void PoistaKortti(int32_t N) override;
  void KirjoitaKortti(int32_t N) override;
  int32_t TallennaUusiKortti() override;
  void ClearEvents() override;
  void SetEvents() override;

 private:
  std::vector<QByteArray> FKorttiList;
  QString FKommentti;
  bool FNewKanta = false;
};

// The school-information card of the user's school ("KoulunTiedot"): name,
// period dates of this and the next school year, the timetabling server's
// address and a few options. Follows the register's card changes and keeps
// the program-wide current school year.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

class TClientKannat;
class TCustomKanta;
class TCustomRekKortti;
class TRekKortti;
class TThreadLock;

// The calendar year in which the current school year began; 0 until read.
int32_t KoulunLukuvuosi();
void SetKoulunLukuvuosi(int32_t Value);

class TClientKoulunTiedot : public TObject {
 public:
  // Reads card KouluIdx (0: school 1) of the register "KoulunTiedot" of
  // Kannat and listens to its changes. Without that register the card stays
  // empty until KoulunTiedotChanged is called.
  TClientKoulunTiedot(TClientKannat* Kannat, int32_t KouluIdx);
  ~TClientKoulunTiedot() override;

  QByteArray GetKentta(int32_t Knt);
  QString GetKenttaText(int32_t Knt);
  // Row Jakso of the period start and end dates of the school year Lv
  // ("2024-2025"); empty when Lv is neither this nor the next year.
  void GetJaksoPaivat(const QString& Lv, int32_t Jakso, QByteArray& Alku, QByteArray& Loppu);
  QString Lv_vuosi() const;
  void KoulunTiedotChanged(TCustomKanta* Kanta, TCustomRekKortti* RekKortti);

  const QString& Koulu() const { return FKoulu; }
  int32_t KouluIndex() const { return FKouluIndex; }
  bool PikaHakuArk() const { return FPikaHakuArk; }
  int32_t VakriServerPort() const { return FVakriServerPort; }
  const QString& VakriServerHost() const { return FVakriServerHost; }
  int32_t ChangeCount() const { return FChangeCount; }
  void SetChangeCount(int32_t Value) { FChangeCount = Value; }
  const QString& KouluKirjautumisessa() const { return FKouluKirjautumisessa; }
  bool AkkLaskentaTallennus() const { return FTallennaOletuksena; }
  void SetAkkLaskentaTallennus(bool Value) { FTallennaOletuksena = Value; }

 private:
  QString FKoulu;
  int32_t FKouluIndex = 1;
  bool FPikaHakuArk = false;
  QByteArray FJaksoAlkaaString;
  QByteArray FJaksoLoppuuString;
  QByteArray FSeurLvJaksoAlkaaString;
  QByteArray FSeurLvJaksoLoppuuString;
  std::unique_ptr<TRekKortti> FRekKortti;
  std::unique_ptr<TThreadLock> FLukko;
  int32_t FVakriServerPort = 0;
  QString FVakriServerHost;
  int32_t FChangeCount = 0;
  QString FKouluKirjautumisessa;
  bool FTallennaOletuksena = false;
  TCustomKanta* FKanta = nullptr;
  // The register's listener outlives a holder made for one look-up: it
  // reaches the holder only while this is set.
  struct TKuuntelija;
  std::shared_ptr<TKuuntelija> FKuuntelija;
};

// Realised workload of a school's resources and classes, written into the
// model's hour divisions; the query's result list stays empty and callers
// read the divisions after a run.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriTuntimaara.h"

class TJaksoJarj;
class TPalkki;
class TResurssi;
class TSafeTList;
class TVakriBaseClass;

class TTyomaaratHaku : public TVakriHaku {
 public:
  TTyomaaratHaku();
  ~TTyomaaratHaku() override;

  const QString& PaivitaTyypit() const { return FPaivitaTyypit; }
  void SetPaivitaTyypit(const QString& Value) { FPaivitaTyypit = Value; }
  const QByteArray& KohteetIdxBuf() const { return FKohteetIdxBuf; }
  void SetKohteetIdxBuf(const QByteArray& Value) { FKohteetIdxBuf = Value; }
  const QByteArray& PaivatBuf() const { return FPaivatBuf; }
  void SetPaivatBuf(const QByteArray& Value) { FPaivatBuf = Value; }
  // Work-time type names, sorted and unique; nullptr when none was given.
  TSafeStringList* TALajit() const { return FTALajit.get(); }
  // Copies the list (sorted again); nullptr drops it.
  void SetTALajit(const TSafeStringList* Value);
  int32_t HakuPvm() const { return FHakuPvm; }
  void SetHakuPvm(int32_t Value) { FHakuPvm = Value; }
  // The dates of the calculation period system of the last run.
  const TPvmArray& LaskentaPaivat() const { return FPaivat; }

  bool PaivitaOpt() const { return FPaivitaOpt; }
  bool PaivitaMuu() const { return FPaivitaMuu; }
  bool PaivitaLkt() const { return FPaivitaLkt; }
  bool PaivitaHlo() const { return FPaivitaHlo; }
  bool PaivitaHne() const { return FPaivitaHne; }

  void HaeToistenKoulujenResurssit(TToistenKoulujenResurssit& ToisenResurssit, const TPvmArray& Paivat) override;
  TVakriHaku* LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) override;
  void Hae() override;

  // Totals over all schools of the computed resources.
  void PaivitaToteutuneetYhteensa();
  // Whether the school wants other schools' workload in its totals.
  bool HuomioiMuutKoulut() const;

 protected:
  // The school whose settings and period system the run follows: the
  // cache's, else the query's own.
  TVakriKoulu* LaskentaKoulu() const;

  QString FPaivitaTyypit;
  QByteArray FKohteetIdxBuf;
  QByteArray FPaivatBuf;
  TPvmArray FPaivat;
  TJaksoJarj* FJJarj = nullptr;
  std::unique_ptr<TSafeStringList> FTALajit;
  int32_t FHakuPvm = 0;
  bool FPaivitaOpt = false;
  bool FPaivitaMuu = false;
  bool FPaivitaLkt = false;
  bool FPaivitaHlo = false;
  bool FPaivitaHne = false;
  uint32_t FEdResurssitCrc = 0;
  int32_t FAlkaa = 0;
  int32_t FLoppuu = 0;
  std::unique_ptr<TSafeTList> FResurssit;
  double FMinuutit = 0;

 private:
  void NollaaOlio(TVakriBaseClass* Olio);
  void KeraaTALajit(TResurssi* Ope);
  bool KohdeListalla(uint32_t Idx) const;
  bool LaskettavatResurssit(TPalkki* C);
  double PalkinMinuutit(TPalkki* B);
  bool Kelpaa(TPalkki* B);
  void Veloita(TPalkki* B);
  void Yhteensa(TResurssi* R);

  // Run state.
  bool FToisen = false;
  bool FIsTALajitToimintoKaytossa = false;
  bool FSeuranta = false;
  TTuntimaaraMoodi FSeurantaMoodi = tmmSidottu;
  // Indices of the asked objects, sorted.
  std::vector<uint32_t> FKohdeIdxt;
};

// The same computation for one teacher, named by identifier or by index.
class TOpettajanTyomaaratHaku : public TTyomaaratHaku {
 public:
  TOpettajanTyomaaratHaku();

  const QString& Tunnistus() const { return FTunnistus; }
  void SetTunnistus(const QString& Value) { FTunnistus = Value; }
  uint32_t OpettajaIdx() const { return FOpettajaIdx; }
  void SetOpettajaIdx(uint32_t Value) { FOpettajaIdx = Value; }

  TVakriHaku* LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) override;
  void Hae() override;

 private:
  QString FTunnistus;
  uint32_t FOpettajaIdx = 0;
};

// One row of the workload reports: a lesson chain that counts in a
// teacher's workload, its minutes and the descriptive columns of the row.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

class TOpettaja;
class TPalkkiKetju;
class TSafeTList;
class TTuntimaaraJako;

class TKetjuTulostusRivi : public TObject {
 public:
  // The row takes over AKetju (a lesson chain); AJaksot are the periods
  // over which study weeks are counted; HakuPvm 0 accepts any date.
  TKetjuTulostusRivi(TOpettaja* AOpettaja, TObject* AKetju, const TSafeTList* AJaksot,
                     const TTuntimaaraJako* ATuntimaara, int32_t HakuPvm);
  TKetjuTulostusRivi(TObject* AKetju, const TSafeTList* AJaksot, const TTuntimaaraJako* ATuntimaara,
                     int32_t HakuPvm);
  TKetjuTulostusRivi();
  ~TKetjuTulostusRivi() override;
  TKetjuTulostusRivi(const TKetjuTulostusRivi&) = delete;
  TKetjuTulostusRivi& operator=(const TKetjuTulostusRivi&) = delete;

  TOpettaja* Opettaja() const { return FOpettaja; }
  TObject* Ketju() const;
  TTuntimaaraJako* Tuntimaara() const { return FTuntimaara.get(); }
  double Ov() const { return FOv; }
  bool IsVoimassaoleva() const { return FVoimassaoleva; }
  const QString& Caption() const { return FCaption; }

  // Column texts, empty without a chain; most are kept once computed.
  QString LkCaption();
  QString OpettajaCaption();
  QString HuoneCaption();
  QString RyhmaKootCaption();
  QString SijoitusTyyppiCaption();
  QString KurssiTyyppiCaption();
  QString VoimassaoloCaption();
  QString LaskutunnisteetCaption();
  QString TALajiCaption() const;
  QString TAMoodiCaption() const;
  QString KouluCaption() const;
  QString OvCaption() const;

  QString JohtoNumero() const;
  bool IsOpetusta() const;
  bool TALajiLoytyi() const;
  // Study weeks and minutes of another row of the same kind added to this.
  void Add(const TKetjuTulostusRivi* Rivi);
  void Kloonaa(const TKetjuTulostusRivi* Rivi);

 private:
  void Alusta(TOpettaja* AOpettaja, TObject* AKetju, const TSafeTList* AJaksot, const TTuntimaaraJako* ATuntimaara,
              int32_t HakuPvm);

  TOpettaja* FOpettaja = nullptr;
  std::unique_ptr<TPalkkiKetju> FKetju;
  std::unique_ptr<TTuntimaaraJako> FTuntimaara;
  QString FCaption;
  QString FLkCaption;
  QString FRyhmaKootCaption;
  QString FLaskutunnisteetCaption;
  QString FOpettajaCaption;
  QString FHuoneCaption;
  QString FKurssityyppiCaption;
  QString FSijoitustyyppiCaption;
  QString FVoimassaoloCaption;
  double FOv = 0;
  bool FVoimassaoleva = false;
};

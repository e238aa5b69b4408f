// The base of the reports that count hours per lesson chain: the hour-count
// page of the print dialog, a bar's minutes in the printed periods, a
// chain's hour division for its target with the report's running totals,
// the chains of a set of bars in the report's order, a checksum of a
// printed row and the page header with the pay period and query date.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/SafeStringList.h"
#include "vakri/reports/VakriPrintTaulukko.h"

class TCustomSummaLaskija;
class TKetjuTulostusRivi;
class TPalkki;
class TPalkkiKetju;
class TPalkkienLuokatMuisti;
class TTuntimaaraJako;

class TVakriCustomTuntimaaratTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriCustomTuntimaaratTuloste();
  ~TVakriCustomTuntimaaratTuloste() override;

  void AlustaValintaLomake() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  int VertaaKetjuja(TPalkkiKetju* A, TPalkkiKetju* B) override;

  // Fills FJaksot with the periods to print (a nil entry: unperiodised).
  void KeraaTulostettavatJaksot();
  void AlustaJaksot() { KeraaTulostettavatJaksot(); }
  // Minutes of a bar in a period (nil: unperiodised) or over FJaksot for a
  // period system.
  double PalkinMinuutit(TPalkki* Palkki, TVakriBaseClass* JaksoTaiJarj);
  // The same over the school's default period system.
  double PalkinMinuutit(TPalkki* Palkki);
  // A new hour division of the chain for its target (the caller owns it);
  // chains valid on the query date also add to the running totals.
  std::unique_ptr<TTuntimaaraJako> LaskeTuntimaara(TPalkkiKetju* Ketju, TVakriBaseClass* JaksoTaiJarj);
  std::unique_ptr<TTuntimaaraJako> LaskeKetjunTuntimaarat(TPalkkiKetju* Ketju, TVakriBaseClass* JaksoTaiJarj) {
    return LaskeTuntimaara(Ketju, JaksoTaiJarj);
  }
  // The same over the school's default period system.
  std::unique_ptr<TTuntimaaraJako> LaskeVuosiTuntimaara(TPalkkiKetju* Ketju);
  std::unique_ptr<TTuntimaaraJako> LaskeKetjunTuntimaarat(TPalkkiKetju* Ketju) { return LaskeVuosiTuntimaara(Ketju); }
  // The chains of the bars for the target, in the report's order; the
  // caller owns the list and its chains (VapautaKetjut). Luokat: where the
  // chains look up their classes; it must outlive them.
  std::unique_ptr<TSafeTList> KeraaKetjut(TSafeTList* Palkit, TVakriBaseClass* Kohde,
                                          TPalkkienLuokatMuisti* Luokat = nullptr);
  // Checksum of the texts a row prints: equal values print alike.
  uint32_t RivinTunniste(TKetjuTulostusRivi* Rivi);

  const TSafeTList* Jaksot() const { return &FJaksot; }
  TTuntimaaraJako* Yhteensa() const { return FSummaTuntimaara.get(); }
  TTuntimaaraJako* Jaksotettu() const { return FJaksotettuTuntimaara.get(); }
  TTuntimaaraJako* Sijoitettu() const { return FSijoitettuTuntimaara.get(); }
  TTuntimaaraJako* Huojennukset() const { return FHuojennuksetTuntimaara.get(); }
  TCustomSummaLaskija* KTSummaLaskija() const { return FKTSummaLaskija; }
  TCustomSummaLaskija* STSummaLaskija() const { return FSTSummaLaskija; }
  TCustomSummaLaskija* KPSummaLaskija() const { return FKPSummaLaskija; }
  TCustomSummaLaskija* HUSummaLaskija() const { return FHUSummaLaskija; }
  TCustomSummaLaskija* TASummaLaskija() const { return FTASummaLaskija; }
  const QString& PalkkaKausi() const { return FPalkkaKausi; }
  void SetPalkkaKausi(const QString& Value) { FPalkkaKausi = Value; }
  // The switches below as properties.
  bool TulostaKontaktiTunnit() const { return FTulostaKontakti; }
  void SetTulostaKontaktiTunnit(bool Value) { FTulostaKontakti = Value; }
  bool TulostaSijoitetutTunnit() const { return FTulostaSijoitettu; }
  void SetTulostaSijoitetutTunnit(bool Value) { FTulostaSijoitettu = Value; }
  bool TulostaJaksotetutTunnit() const { return FTulostaJaksotettu; }
  void SetTulostaJaksotetutTunnit(bool Value) { FTulostaJaksotettu = Value; }
  bool TulostaMuutKoulut() const { return FMuutKoulut; }
  void SetTulostaMuutKoulut(bool Value) { FMuutKoulut = Value; }
  bool TulostaAllekirjoitus() const { return FTulostaAllekirjoitus; }
  void SetTulostaAllekirjoitus(bool Value) { FTulostaAllekirjoitus = Value; }
  bool AMKMoodi() const { return FAMKMoodi; }
  void SetAMKMoodi(bool Value) { FAMKMoodi = Value; }
  bool TulostaLaskutunnisteet() const { return FTulostaKP; }
  void SetTulostaLaskutunnisteet(bool Value) { FTulostaKP = Value; }
  bool TulostaTALajit() const { return FTulostaTA; }
  void SetTulostaTALajit(bool Value) { FTulostaTA = Value; }
  bool TulostSijoitusTyypit() const { return FTulostaST; }
  void SetTulostSijoitusTyypit(bool Value) { FTulostaST = Value; }
  bool TulostaKurssiTyypit() const { return FTulostaKT; }
  void SetTulostaKurssiTyypit(bool Value) { FTulostaKT = Value; }
  bool TulostaOv() const { return FTulostaOv; }
  void SetTulostaOv(bool Value) { FTulostaOv = Value; }
  bool TulostaLuokat() const { return FTulostaLk; }
  void SetTulostaLuokat(bool Value) { FTulostaLk = Value; }
  bool TulostaRyhmaKoot() const { return FTulostaRyhmaKoot; }
  void SetTulostaRyhmaKoot(bool Value) { FTulostaRyhmaKoot = Value; }
  bool YhteenvetoLaskuTunnisteet() const { return FYhtVetoKP; }
  void SetYhteenvetoLaskuTunnisteet(bool Value) { FYhtVetoKP = Value; }
  bool YhteenvetoTALajit() const { return FYhtVetoTA; }
  void SetYhteenvetoTALajit(bool Value) { FYhtVetoTA = Value; }
  bool YhteenvetoSijoitusTyypit() const { return FYhtVetoST; }
  void SetYhteenvetoSijoitusTyypit(bool Value) { FYhtVetoST = Value; }
  bool YhteenvetoKurssiTyypit() const { return FYhtVetoKT; }
  void SetYhteenvetoKurssiTyypit(bool Value) { FYhtVetoKT = Value; }
  bool TulostaVainHuomioitavat() const { return FTulostaVainHuomioitavat; }
  void SetTulostaVainHuomioitavat(bool Value) { FTulostaVainHuomioitavat = Value; }
  bool JaksottamattomatJaksolle() const { return FJaksottamattomatJaksolle; }
  void SetJaksottamattomatJaksolle(bool Value) { FJaksottamattomatJaksolle = Value; }
  bool HuomioiVainSijoitetutTunnit() const { return FHuomioiVainSijoitetut; }
  void SetHuomioiVainSijoitetutTunnit(bool Value) { FHuomioiVainSijoitetut = Value; }

  // Switches of the hour-count page (public like the other list reports').
  bool FTulostaKontakti = false;
  bool FTulostaSijoitettu = false;
  bool FTulostaJaksotettu = false;
  bool FMuutKoulut = true;
  bool FTulostaAllekirjoitus = false;
  bool FAMKMoodi = false;
  bool FTulostaKP = true;
  bool FTulostaTA = false;
  bool FTulostaST = false;
  bool FTulostaKT = false;
  bool FTulostaOv = false;
  bool FTulostaLk = false;
  bool FTulostaRyhmaKoot = false;
  bool FYhtVetoKP = false;
  bool FYhtVetoTA = false;
  bool FYhtVetoST = false;
  bool FYhtVetoKT = false;
  bool FTulostaVainHuomioitavat = true;
  bool FTulostaTAMoodiNimet = true;
  bool FJaksottamattomatJaksolle = true;
  bool FHuomioiVainSijoitetut = false;
  bool FHuomioiLasketaanTyomaariin = false;
  // Some collected chain has such a text.
  bool FTulKP = false, FTulST = false, FTulKT = false, FTulPvm = false, FTulMuu = false;

 protected:
  bool TAMoodiSeuranta() const;
  // The school's default period system, else the report's.
  TVakriBaseClass* OletusJaksoJarj();
  // The summaries' page step: every remaining object in one pass, kept in
  // the auxiliary list; the page list keeps only the first.
  bool KaikkiYhdellaSivulla();

  TSafeTList FJaksot;
  TCustomSummaLaskija* FKTSummaLaskija = nullptr;
  TCustomSummaLaskija* FSTSummaLaskija = nullptr;
  TCustomSummaLaskija* FKPSummaLaskija = nullptr;
  TCustomSummaLaskija* FHUSummaLaskija = nullptr;
  TCustomSummaLaskija* FTASummaLaskija = nullptr;
  std::unique_ptr<TTuntimaaraJako> FJaksotettuTuntimaara;
  std::unique_ptr<TTuntimaaraJako> FSijoitettuTuntimaara;
  std::unique_ptr<TTuntimaaraJako> FHuojennuksetTuntimaara;
  std::unique_ptr<TTuntimaaraJako> FSummaTuntimaara;
  double FSummaVvt = 0;
  QString FPalkkaKausi;
};

// Text order of the hour reports: only A-Z are lowered, then UTF-16 code
// units decide.
int VertaaTuntimaaraTekstit(const QString& A, const QString& B);

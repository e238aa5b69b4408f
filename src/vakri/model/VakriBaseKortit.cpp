// Model values and list operations that the database cards read and write.
#include <QByteArray>
#include <QString>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Zlib.h"
#include "vakri/model/VakriBase.h"

// ===========================================================================
// Bars
// ===========================================================================

QByteArray TPalkki::LaskePalkinResurssienTiedotBuffer() const {
  QByteArray b;
  if (!FPalkinResurssienTiedot) return b;
  for (int i = 0; i < FPalkinResurssienTiedot->Count(); ++i)
    b += VakriOlio(FPalkinResurssienTiedot->Items(i))->CrcBuf();
  return b;
}

void TPalkki::CreatePalkinOppilaat() {
  if (FOppResurssit) return;
  FOppResurssit = std::make_unique<TSafeTList>();
  if (FKoulu) {
    FOppResurssit->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
    FOppResurssit->SetOnSearchCompare(FKoulu->SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
  }
}

void TPalkki::CreatePalkinResurssienTiedot() {
  if (!FPalkinResurssienTiedot) FPalkinResurssienTiedot = std::make_unique<TSafeTList>();
}

bool TPalkki::FindTarjotinSijoitus(const TPalkki* Sijoitus) const {
  return FTarjSijoitukset && FTarjSijoitukset->IndexOf(const_cast<TPalkki*>(Sijoitus)) >= 0;
}

void TPalkki::RemoveTarjotinSijoitus(TPalkki* Sijoitus) {
  if (FTarjSijoitukset) FTarjSijoitukset->Remove(VakriItem(Sijoitus));
}

// ===========================================================================
// Groups
// ===========================================================================

QString TRyhma::RyhmanLaskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinLaskutunniste({{kp, &FKustannusPaikka},
                            {tun1, &FLaskutunniste1},
                            {tun2, &FLaskutunniste2},
                            {tun3, &FLaskutunniste3},
                            {tnro, &FTiliNumero}},
                           Osat, Erotin);
}

void TRyhma::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  std::unique_ptr<TSafeStringList> osat;
  if (!Pala.isEmpty()) osat = SplitByString(Erotin, Pala);
  int i = 0;
  for (QString* k : {&FKustannusPaikka, &FLaskutunniste1, &FLaskutunniste2, &FLaskutunniste3, &FTiliNumero})
    AsetaOsa(*k, osat.get(), i++, UpdateMode);
}

uint32_t TRyhma::ArvKirjaCrc() const {
  const QByteArray b = IntToRaw(FArvKirjaKortti) + FArvKirjaSiirtoParams;
  return ZCrc32(0, b.constData(), b.size());
}

// ===========================================================================
// School
// ===========================================================================

void TVakriKoulu::SetHuomioiVarattu(bool value) {
  FHuomioiVarattu = value;
  FVarattuSijoitus->SetLasketaanLaajuuksiin(value);
  FVarattuSijoitus->SetSalliPaallekkaisyydet(false);
}

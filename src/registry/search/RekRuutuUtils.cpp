/*
 * Packs the parameters of a window into tagged byte strings and unpacks them again. The Is...
 * tests look only at the leading tag, while the readers cut that tag off the caller's buffer. So
 * the test must come before the read, and a buffer can be read only once.
 */
#include "registry/search/RekRuutuUtils.h"

#include "Utils/utils.h"

namespace {

const QByteArray kHaku = QByteArrayLiteral("#HAKU#");
const QByteArray kTulEdit = QByteArrayLiteral("#TULEDIT#");

}  // namespace

void TRekRuutuAvattavatHakuParams::Clear() { *this = TRekRuutuAvattavatHakuParams(); }

bool TRekRuutuUtils::IsAvattavatHaku(const QByteArray& Avattavat) { return Avattavat.startsWith(kHaku); }

QByteArray TRekRuutuUtils::GetAvattavatHakuBuffer(const QString& Haku, const QString& HakuSelvana,
                                                  const QString& Aakkostus, int32_t Koulu, int32_t OppLaji,
                                                  TArkistoMode ArkMode) {
  return kHaku + PackText32(Haku) + PackText32(HakuSelvana) + PackText32(Aakkostus) + IntToRaw(Koulu) +
         IntToRaw(OppLaji) + SmallIntToRaw(static_cast<int32_t>(ArkMode));
}

QByteArray TRekRuutuUtils::GetAvattavatHakuBuffer(const QString& Haku, const QString& HakuSelvana,
                                                  const QString& Aakkostus, TArkistoMode ArkMode) {
  // The zeros equal the cleared Koulu and OppLaji, so both overloads write the same full layout.
  return GetAvattavatHakuBuffer(Haku, HakuSelvana, Aakkostus, 0, 0, ArkMode);
}

TRekRuutuAvattavatHakuParams TRekRuutuUtils::GetAvattavatHakuParams(QByteArray& Avattavat) {
  // Removes six bytes without looking at them, so IsAvattavatHaku must have accepted the buffer
  // first.
  Avattavat.remove(0, kHaku.size());
  TRekRuutuAvattavatHakuParams r;
  // The position counts from 1 and each read moves it on, hence the pos - 1 in jaljella.
  int pos = 1;
  r.Haku = UnpackText32(Avattavat, pos);
  r.HakuSelvana = UnpackText32(Avattavat, pos);
  r.Aakkostus = UnpackText32(Avattavat, pos);
  // A trailing field is read only when the buffer holds all of it.
  auto jaljella = [&] { return Avattavat.size() - (pos - 1); };
  if (jaljella() >= 4) r.Koulu = ReadRawInt(Avattavat, pos);
  if (jaljella() >= 4) r.OppLaji = ReadRawInt(Avattavat, pos);
  if (jaljella() >= 2) {
    const int32_t moodi = ReadRawSmallInt(Avattavat, pos);
    r.ArkMode = moodi == 1 ? amAlaHaeArkistosta : moodi == 2 ? amHaeVainArkistosta : amHaeMyosArkistosta;
  }
  return r;
}

bool TRekRuutuUtils::IsAvattavaTulEdit(const QByteArray& Avattavat) { return Avattavat.startsWith(kTulEdit); }

QByteArray TRekRuutuUtils::GetAvattavaTulNroBuffer(int32_t TulNro) { return kTulEdit + IntToRaw(TulNro); }

int32_t TRekRuutuUtils::GetAvattavaTulNro(QByteArray& Avattavat) {
  Avattavat.remove(0, kTulEdit.size());
  // A number cut short gives 0.
  return Avattavat.size() >= 4 ? RawToInt(Avattavat) : 0;
}

bool SamaHakurivi(const QString& A, const QString& B) {
  // Takes its argument by value, so A and B stay unchanged: "{a}b" and "a{b}" both become "ab".
  auto ilman = [](QString r) { return r.remove(u'{').remove(u'}'); };
  return ilman(A) == ilman(B);
}

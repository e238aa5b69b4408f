// Vetuma settings of a school card: formats and lengths only.
#include "registry/register/VetumaValidation.h"

#include <memory>

#include "Utils/Locale.h"
#include "platform/Format.h"
#include "record/kanta.h"

namespace {

bool Sallittu(QChar c, uint8_t Kind) {
  const ushort u = c.unicode();
  if (u > 255) return false;
  const bool numero = u >= '0' && u <= '9';
  const bool kirjain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  switch (Kind) {
    case VetumaKirjaimetJaNumerot:
      return numero || kirjain;
    case VetumaTunnus:
      return numero || kirjain || u == '-' || u == '_';
    case VetumaNumerot:
      return numero;
    default:
      return false;
  }
}

struct TVetumaKentta {
  int32_t Kentta;
  int32_t NimiNro;
  const char* Nimi;
  int32_t Min;
  int32_t Max;
  uint8_t Kind;
};

const TVetumaKentta VetumaKentat[] = {
    {5400, 9867, "Vetuma-asiakaskonfiguraation tunnus", 5, 15, VetumaTunnus},
    {5401, 9868, "Vetuman sovelluspalvelutunnus", 5, 150, VetumaTunnus},
    {5402, 9869, "Vetuman jaetun salaisuuden tunnus", 5, 15, VetumaKirjaimetJaNumerot},
    {5403, 9870, "Vetuman jaettu salaisuus", 64, 64, VetumaKirjaimetJaNumerot},
};

}  // namespace

QString ValidateVetumaField(const QString& Value, int32_t MinLen, int32_t MaxLen, uint8_t Kind,
                            const QString& FieldName, int32_t Lang) {
  const int32_t n = static_cast<int32_t>(Value.size());
  if (n < MinLen || n > MaxLen)
    throw EVetumaInvalidValue(
        Format(LocText(10014, QStringLiteral("Kentän %s tekstin pituuden on oltava %d-%d merkkiä. Nyt pituus on %d merkkiä."),
                       Lang),
               {FieldName, MinLen, MaxLen, n}));
  for (qsizetype i = 0; i < Value.size(); ++i) {
    const QChar c = Value.at(i);
    if (c.unicode() >= 0xD800) {
      // A surrogate pair is one character to the user: name both halves.
      throw EVetumaInvalidValue(
          Format(LocText(10015, QStringLiteral("Merkkiä %s ei voi käyttää kentässä %s."), Lang), {Value.mid(i, 2), FieldName}));
    }
    if (!Sallittu(c, Kind))
      throw EVetumaInvalidValue(
          Format(LocText(10015, QStringLiteral("Merkkiä %s ei voi käyttää kentässä %s."), Lang), {QString(c), FieldName}));
  }
  return Value;
}

bool ValidateVetumaSettings(int32_t Lang, int32_t KorttiNum, uint8_t& Tila, QString& Virhe, const QByteArray& KorttiData) {
  Tila = 0;
  if (KorttiNum <= 0) return false;
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->Known(TKnownKanta::KoulunTiedot) : nullptr;
  if (!kanta) return false;
  std::unique_ptr<TRekKortti> kortti = kanta->RekKorttiCreate();
  if (!KorttiData.isEmpty())
    kortti->SetData(KorttiData);
  else
    kortti->Read(KorttiNum);
  try {
    for (const TVetumaKentta& k : VetumaKentat)
      ValidateVetumaField(kortti->GetText(k.Kentta), k.Min, k.Max, k.Kind,
                          LocText(k.NimiNro, QString::fromUtf8(k.Nimi), Lang), -1);
  } catch (const Exception& e) {
    Tila = 2;
    Virhe = e.Message();
    return false;
  }
  Tila = 1;
  return true;
}

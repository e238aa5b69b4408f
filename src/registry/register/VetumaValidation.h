// Checks of a school card's settings for the Vetuma identification and
// payment service: lengths and allowed characters only. Nothing here
// contacts the service, and no checked value (the shared secret among
// them) is ever logged, stored or put into a message whole.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Exceptions.h"

SELKAR_DECLARE_EXCEPTION(EVetumaInvalidValue, Exception)

// Character kinds: 0 letters A-Z, a-z and digits; 1 those and "-", "_";
// 5 digits only.
inline constexpr uint8_t VetumaKirjaimetJaNumerot = 0;
inline constexpr uint8_t VetumaTunnus = 1;
inline constexpr uint8_t VetumaNumerot = 5;

// Value when it passes; otherwise raises EVetumaInvalidValue whose message
// names the field, the length limits and the length found, or the one
// rejected character. Lang is the language of the texts (-1 the user's).
QString ValidateVetumaField(const QString& Value, int32_t MinLen, int32_t MaxLen, uint8_t Kind,
                            const QString& FieldName, int32_t Lang);

// Checks the four Vetuma fields of school card KorttiNum ("KoulunTiedot"),
// or of KorttiData when given. Tila: 0 not checked (KorttiNum <= 0), 1
// valid, 2 invalid with Virhe the first failure's message.
bool ValidateVetumaSettings(int32_t Lang, int32_t KorttiNum, uint8_t& Tila, QString& Virhe,
                            const QByteArray& KorttiData = QByteArray());

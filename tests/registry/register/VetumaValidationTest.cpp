// Vetuma settings checks: lengths and characters, the first failure of a
// school card reported, nothing read for card 0.
#include <gtest/gtest.h>

#include "platform/Format.h"
#include "registry/register/VetumaValidation.h"
#include "support/DemoRekisteriIstunto.h"

namespace {

// Tests the settings validator on two levels. Single values go through a helper that turns the
// thrown EVetumaInvalidValue into its message, so a table can compare texts, and an empty text
// means the value passed. Whole cards are written to the demo session's store and checked by
// ValidateVetumaSettings, which gives back a result, a state and an error text.
QString Virheesta(const QString& Arvo, int Min, int Max, uint8_t Laji, const QString& Nimi) {
  try {
    ValidateVetumaField(Arvo, Min, Max, Laji, Nimi, -1);
  } catch (const EVetumaInvalidValue& e) {
    return e.Message();
  }
  return QString();
}

// This is the field's display name, not a secret value; the expected messages repeat it word for
// word.
const QString Salaisuus = QStringLiteral("Vetuman jaettu salaisuus");

TEST(VetumaValidationTest, FieldLengthsAndCharacters) {
  // Exactly 64 characters, so left(63) and the added b lie one below and one above the limit.
  const QString s64 = QString(32, QLatin1Char('a')) + QString(32, QLatin1Char('7'));
  struct {
    QString Arvo;
    // Both limits are inclusive. "12a" has just the 3 characters that 3-19 asks for, so it fails
    // on its letter and not on its length.
    int Min, Max;
    // The kind decides which characters pass: Ab9-x_Y is accepted as VetumaTunnus but refused for
    // its hyphen as VetumaKirjaimetJaNumerot.
    uint8_t Laji;
    QString Odotettu;  // empty: passes
  } tapaukset[] = {
      {s64, 64, 64, VetumaKirjaimetJaNumerot, {}},
      {s64.left(63), 64, 64, VetumaKirjaimetJaNumerot,
       QStringLiteral("Kentän Vetuman jaettu salaisuus tekstin pituuden on oltava 64-64 merkkiä. Nyt pituus on 63 merkkiä.")},
      {s64 + QStringLiteral("b"), 64, 64, VetumaKirjaimetJaNumerot,
       QStringLiteral("Kentän Vetuman jaettu salaisuus tekstin pituuden on oltava 64-64 merkkiä. Nyt pituus on 65 merkkiä.")},
      {QStringLiteral("palvelu-ä1"), 5, 150, VetumaTunnus,
       QStringLiteral("Merkkiä ä ei voi käyttää kentässä Vetuman jaettu salaisuus.")},
      {QStringLiteral("Ab9-x_Y"), 5, 15, VetumaTunnus, {}},
      {QStringLiteral("Ab9-x_Y"), 5, 15, VetumaKirjaimetJaNumerot,
       QStringLiteral("Merkkiä - ei voi käyttää kentässä Vetuman jaettu salaisuus.")},
      {QStringLiteral("12a"), 3, 19, VetumaNumerot, QStringLiteral("Merkkiä a ei voi käyttää kentässä Vetuman jaettu salaisuus.")},
      {QStringLiteral("12"), 3, 19, VetumaNumerot,
       QStringLiteral("Kentän Vetuman jaettu salaisuus tekstin pituuden on oltava 3-19 merkkiä. Nyt pituus on 2 merkkiä.")},
      // A character outside the first 256 codes, and a surrogate pair named whole.
      {QStringLiteral("abc\u20ACd"), 5, 15, VetumaTunnus, QStringLiteral("Merkkiä \u20AC ei voi käyttää kentässä Vetuman jaettu salaisuus.")},
      {QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("cd"), 5, 15, VetumaTunnus,
       QStringLiteral("Merkkiä ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(" ei voi käyttää kentässä Vetuman jaettu salaisuus.")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Arvo.toStdString());
    EXPECT_EQ(Virheesta(t.Arvo, t.Min, t.Max, t.Laji, Salaisuus), t.Odotettu);
  }
  // Called directly because the helper drops the return value: a passing value comes back
  // unchanged.
  EXPECT_EQ(ValidateVetumaField(s64, 64, 64, 0, Salaisuus, -1), s64);
}

// The message names at most the one rejected character, never the value.
TEST(VetumaValidationTest, MessageNeverHoldsTheSecret) {
  // 13 + 51 characters make 64, so the length is right and the % is what gets refused.
  const QString salainen = QStringLiteral("Salainen%Arvo") + QString(51, QLatin1Char('x'));
  const QString v = Virheesta(salainen, 64, 64, 0, Salaisuus);
  EXPECT_EQ(v, QStringLiteral("Merkkiä % ei voi käyttää kentässä Vetuman jaettu salaisuus."));
  EXPECT_FALSE(v.contains(QStringLiteral("Salainen")));
}

class VetumaKorttiTest : public testsupport::TDemoRekisteriIstunto {};

TEST_F(VetumaKorttiTest, SchoolCardCheckedInOrderFirstFailureReported) {
  const QByteArray hyva64 = QByteArray(64, 'k');
  // The hyphen is accepted in field 5400 (Asiakas-1) but refused in 5402 (Tunnus-3).
  struct {
    std::map<int32_t, QByteArray> Kentat;
    uint8_t Tila;
    QString Virhe;
  } tapaukset[] = {
      {{{5400, "Asiakas-1"}, {5401, "sovellus_2"}, {5402, "Tunnus3"}, {5403, hyva64}}, 1, {}},
      // The first failing field is reported, not the later ones.
      {{{5400, "A"}, {5401, "ä"}, {5402, "T-3"}, {5403, "x"}},
       2,
       QStringLiteral("Kentän Vetuma-asiakaskonfiguraation tunnus tekstin pituuden on oltava 5-15 merkkiä. Nyt pituus on 1 merkkiä.")},
      {{{5400, "Asiakas-1"}, {5401, "sovellus_2"}, {5402, "Tunnus-3"}, {5403, hyva64}},
       2,
       QStringLiteral("Merkkiä - ei voi käyttää kentässä Vetuman jaetun salaisuuden tunnus.")},
  };
  for (const auto& t : tapaukset) {
    // Each case overwrites the same card 77.
    Store().Put(QStringLiteral("KoulunTiedot"), 77, t.Kentat);
    // No case expects 9, so a call that leaves the state unset fails.
    uint8_t tila = 9;
    QString virhe;
    EXPECT_EQ(ValidateVetumaSettings(-1, 77, tila, virhe), t.Tila == 1);
    EXPECT_EQ(tila, t.Tila);
    EXPECT_EQ(virhe, t.Virhe);
  }
}

TEST_F(VetumaKorttiTest, CardZeroReadsNothing) {
  // Drops what the setup requested, so the empty list below speaks of this call alone.
  FServer.ClearRequests();
  uint8_t tila = 9;
  QString virhe;
  EXPECT_FALSE(ValidateVetumaSettings(-1, 0, tila, virhe));
  // Neither the 1 of a passing card nor the 2 of a failing one.
  EXPECT_EQ(tila, 0);
  EXPECT_TRUE(FServer.Requests().empty());
}

}  // namespace

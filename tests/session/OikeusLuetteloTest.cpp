#include "session/OikeusLuettelo.h"

#include <gtest/gtest.h>

namespace {

TEST(OikeusLuettelo, EveryRightAnswersItsTextAndCaptionInItsRegisters) {
  const struct {
    int32_t Numero, Teksti;
    const char* Nimi;
    const char* Kanta;  // a register that has it
    const char* Ei;     // a register that has not, or "" when every one has
  } tapaukset[] = {
      {13, 5593, "Käyttäjäoikeuksien määrittäminen: tulosteet, haut, luettelojärjestys", "Kurssit", ""},
      {16, 5643, "Valmiiden hakujen tallentaminen", "OppHenk", ""},
      {21, 5641, "Luettelojärjestyksen tallentaminen", "OptHenk", ""},
      {40, 5621, "Kaikkien kenttien näkemisoikeus", "OppHenk", ""},
      {41, 0, "Kaikkien kenttien muuttamisoikeus", "Kurssit", ""},
      {134, 5556, "Kaikkien koulujen tulosteiden näkeminen", "Kurssit", ""},
      {150, 5536, "Pääsy liitteisiin", "hakijat", ""},
      {130, 5588, "Hakeminen toisista kouluista", "OptHenk", "Kurssit"},
      {130, 5588, "Hakeminen toisista kouluista", "OppHenk", "Kurssit"},
      {15, 5644, "Pääsy hakuruutuun", "OppHenk", "OptHenk"},
      {26, 5567, "Pääsy suoritusruudun kenttäeditoriin", "OppHenk", "OptHenk"},
      {30, 5632, "Pääsy tiedonsiirtoihin", "OppHenk", "OptHenk"},
      {35, 5624, "Pääsy koosteisiin", "OppHenk", "OptHenk"},
      {97, 8566, "Pääsy YO-istumajärjestyksen muokkaukseen", "OppHenk", "OptHenk"},
      {100, 5640, "Opsin näkeminen", "OppHenk", "OptHenk"},
      {105, 5639, "Valintojen näkeminen", "OppHenk", "OptHenk"},
      {106, 5638, "Suoritusten näkeminen", "OppHenk", "OptHenk"},
      {107, 5637, "Opsin muuttaminen", "OppHenk", "OptHenk"},
      {110, 5636, "Valintojen syöttäminen", "OppHenk", "OptHenk"},
      {112, 5634, "Muiden suoritusten lisääminen", "OppHenk", "OptHenk"},
      {113, 5603, "Kaikkien suoritusten poistamisoikeus", "OppHenk", "OptHenk"},
      {114, 5596, "Suoritusten siirtäminen uuteen opsiin", "OppHenk", "OptHenk"},
      {115, 5622, "Laskujen tekeminen", "OppHenk", "OptHenk"},
      {116, 5590, "Kaikkien valintojen poistamisoikeus", "OppHenk", "OptHenk"},
      {117, 5589, "Kaikkien poissaolojen poistamisoikeus", "OppHenk", "OptHenk"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Numero);
    const TOikeusKuvaus* o = EtsiOikeus(QString::fromUtf8(t.Kanta), t.Numero);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->TekstiNro, t.Teksti);
    EXPECT_EQ(o->Nimi(), QString::fromUtf8(t.Nimi));
    EXPECT_EQ(OikeudenNimi(QString::fromUtf8(t.Kanta), t.Numero), QString::fromUtf8(t.Nimi));
    if (*t.Ei) {
      EXPECT_EQ(EtsiOikeus(QString::fromUtf8(t.Ei), t.Numero), nullptr);
    }
  }
}

TEST(OikeusLuettelo, ARegistersListIsInNumberOrderAndHoldsOnlyItsOwn) {
  const auto opp = KannanOikeudet(QStringLiteral("OppHenk"));
  const auto kurssit = KannanOikeudet(QStringLiteral("Kurssit"));
  EXPECT_EQ(opp.size(), 24u);
  ASSERT_EQ(kurssit.size(), 7u);
  for (size_t i = 1; i < opp.size(); ++i) EXPECT_LT(opp[i - 1].Numero, opp[i].Numero);
  for (const auto& o : kurssit) EXPECT_EQ(*o.Kannat, '\0') << o.Numero;
  EXPECT_EQ(OikeudenNimi(QStringLiteral("Kurssit"), 100), QStringLiteral("Oikeus 100"));
}

// The general section's rights by what they open and the timetabling
// section's rights by the directory service's keywords; the rest by number.
TEST(OikeusLuettelo, TheGeneralAndTimetablingSectionsCaptions) {
  const struct {
    const char* Osio;
    int32_t Numero;
    const char* Nimi;
  } tapaukset[] = {
      {"muutoikeudet", 1, "Täydet oikeudet"}, {"muutoikeudet", 8, "Ylläpito ja käyttäjien katkaiseminen"},
      {"muutoikeudet", 13, "Oikeus 13"},      {"vakrioikeudet", 1, "full"},
      {"vakrioikeudet", 2, "read"},           {"VakriOikeudet", 29, "settings_deletefile"},
      {"vakrioikeudet", 24, "Oikeus 24"},     {"vakrioikeudet", 246, "read_backup"},
      {"vakrioikeudet", 247, "Oikeus 247"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Numero);
    EXPECT_EQ(OikeudenNimi(QString::fromLatin1(t.Osio), t.Numero), QString::fromUtf8(t.Nimi));
  }
  EXPECT_EQ(VakriAvainsananOikeus(QStringLiteral("read_data")), 241);
  EXPECT_EQ(VakriAvainsananOikeus(QStringLiteral("reading")), 0);
}

}  // namespace

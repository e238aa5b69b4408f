/*
 * Names and looks up numbered user rights from two fixed tables. Register rights come from
 * kOikeudet, filtered by the registers each row lists; timetabling rights come from Avainsanat,
 * which maps keywords and numbers both ways. OikeudenNimi joins these with the general section's
 * own captions. The same number means different things in different sections, so a number must
 * travel with its section: 1 is "full" in "vakrioikeudet", the full rights in "muutoikeudet" and
 * has no caption in a register.
 */
#include "session/OikeusLuettelo.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <iterator>

#include "Utils/Locale.h"

namespace {

// Keep the rows in ascending number order: KannanOikeudet copies them as they stand and does not
// sort.
const TOikeusKuvaus kOikeudet[] = {
    {13, 5593, "Käyttäjäoikeuksien määrittäminen: tulosteet, haut, luettelojärjestys", ""},
    {15, 5644, "Pääsy hakuruutuun", "opphenk"},
    {16, 5643, "Valmiiden hakujen tallentaminen", ""},
    {21, 5641, "Luettelojärjestyksen tallentaminen", ""},
    {26, 5567, "Pääsy suoritusruudun kenttäeditoriin", "opphenk"},
    {30, 5632, "Pääsy tiedonsiirtoihin", "opphenk"},
    {35, 5624, "Pääsy koosteisiin", "opphenk"},
    {40, 5621, "Kaikkien kenttien näkemisoikeus", ""},
    {41, 0, "Kaikkien kenttien muuttamisoikeus", ""},
    {97, 8566, "Pääsy YO-istumajärjestyksen muokkaukseen", "opphenk"},
    {100, 5640, "Opsin näkeminen", "opphenk"},
    {105, 5639, "Valintojen näkeminen", "opphenk"},
    {106, 5638, "Suoritusten näkeminen", "opphenk"},
    {107, 5637, "Opsin muuttaminen", "opphenk"},
    {110, 5636, "Valintojen syöttäminen", "opphenk"},
    {112, 5634, "Muiden suoritusten lisääminen", "opphenk"},
    {113, 5603, "Kaikkien suoritusten poistamisoikeus", "opphenk"},
    {114, 5596, "Suoritusten siirtäminen uuteen opsiin", "opphenk"},
    {115, 5622, "Laskujen tekeminen", "opphenk"},
    {116, 5590, "Kaikkien valintojen poistamisoikeus", "opphenk"},
    {117, 5589, "Kaikkien poissaolojen poistamisoikeus", "opphenk"},
    {130, 5588, "Hakeminen toisista kouluista", "opphenk|opthenk"},
    {134, 5556, "Kaikkien koulujen tulosteiden näkeminen", ""},
    {150, 5536, "Pääsy liitteisiin", ""},
};

struct TOikeusAvainsana {
  const char* Avainsana;
  uint8_t Numero;
};

// The array size must follow the number of rows. Numbers must fit in eight bits, and 0 must stay
// unused because VakriAvainsananOikeus returns it for an unknown keyword.
constexpr std::array<TOikeusAvainsana, 33> Avainsanat = {{
    {"full", 1},
    {"read", 2},
    {"print", 3},
    {"selections", 4},
    {"data_in", 5},
    {"data_out", 6},
    {"backup", 7},
    {"scheduling_showhidden", 8},
    {"scheduling_modify_own", 9},
    {"backup_restore", 10},
    {"backup_local", 11},
    {"data_modify", 12},
    {"scheduling_modify", 13},
    {"data_print", 14},
    {"selections_print", 15},
    {"grouping_print", 16},
    {"scheduling_print", 17},
    {"grouping_group", 18},
    {"grouping_trays", 19},
    {"scheduling_modify_ownrooms", 20},
    {"scheduling_modify_miniature", 21},
    {"data_modify_columnsvisible", 22},
    {"data_statistics_print", 23},
    {"settings_modify_general", 26},
    {"settings_modify_hoplo", 27},
    {"settings_copyfile", 28},
    {"settings_deletefile", 29},
    {"read_data", 241},
    {"read_selections", 242},
    {"read_grouping", 243},
    {"read_scheduling", 244},
    {"read_settings", 245},
    {"read_backup", 246},
}};

}  // namespace

// Compares whole names, not parts of them: " OppHenk " becomes "opphenk" and matches the row
// "opphenk|opthenk", while "opp" does not. A row without registers accepts whatever name is given,
// even an unknown one.
bool TOikeusKuvaus::KuuluuKantaan(const QString& Kanta) const {
  if (!*Kannat) return true;
  return QString::fromLatin1(Kannat).split(QLatin1Char('|')).contains(Kanta.trimmed().toLower());
}

// Text number 0 means there is no translated text, as for right 41, and the Finnish default is
// used directly.
QString TOikeusKuvaus::Nimi() const {
  return TekstiNro > 0 ? LocText(TekstiNro, QString::fromUtf8(Oletus)) : QString::fromUtf8(Oletus);
}

// An unknown register still gets the rows that name no register, so the result is not empty for
// it.
std::vector<TOikeusKuvaus> KannanOikeudet(const QString& Kanta) {
  std::vector<TOikeusKuvaus> r;
  std::copy_if(std::begin(kOikeudet), std::end(kOikeudet), std::back_inserter(r),
               [&](const TOikeusKuvaus& o) { return o.KuuluuKantaan(Kanta); });
  return r;
}

// The pointer leads into the static table: it stays valid for the whole run and must not be freed.
const TOikeusKuvaus* EtsiOikeus(const QString& Kanta, int32_t Numero) {
  for (const TOikeusKuvaus& o : kOikeudet)
    if (o.Numero == Numero && o.KuuluuKantaan(Kanta)) return &o;
  return nullptr;
}

// The two special sections are tested before the register table; otherwise rows open to every
// register would answer for them, and "muutoikeudet" 13 would get a register right's caption.
QString OikeudenNimi(const QString& Kanta, int32_t Numero) {
  const QString osio = Kanta.trimmed().toLower();
  QString nimi;
  if (osio == QLatin1String("vakrioikeudet")) {
    nimi = VakriOikeudenAvainsana(Numero);
  } else if (osio == QLatin1String("muutoikeudet")) {
    // The general section's right 1 holds every right of every register;
    // the others are named by what they open, those that open nothing
    // known keep their number.
    switch (Numero) {
      case 1: nimi = LocText(5841, QStringLiteral("Täydet oikeudet")); break;
      case 2: nimi = LocText(5733, QStringLiteral("Käyttäjäluettelo")); break;
      case 3: nimi = LocText(5732, QStringLiteral("Vaihda salasanaa")); break;
      case 4: nimi = LocText(5731, QStringLiteral("Avaa tukiyhteys")); break;
      case 6: nimi = LocText(5730, QStringLiteral("Lähetä viesti kaikille käyttäjille")); break;
      case 7: nimi = LocText(0, QStringLiteral("Sähköpostin lähettäjän muuttaminen")); break;
      case 8: nimi = LocText(0, QStringLiteral("Ylläpito ja käyttäjien katkaiseminen")); break;
      default: break;
    }
  } else if (const TOikeusKuvaus* o = EtsiOikeus(Kanta, Numero)) {
    nimi = o->Nimi();
  }
  // An unnamed number in whichever section ends here, so the caller never gets an empty caption:
  // "muutoikeudet" 5 gives "Oikeus 5".
  return nimi.isEmpty() ? QStringLiteral("Oikeus %1").arg(Numero) : nimi;
}

// The number is compared at full width, so 258 finds nothing rather than wrapping round to 2.
QString VakriOikeudenAvainsana(int32_t Numero) {
  for (const auto& a : Avainsanat)
    if (a.Numero == Numero) return QString::fromLatin1(a.Avainsana);
  return QString();
}

// The match is exact and nothing is normalised here: "read" gives 2, "Read" gives 0.
uint8_t VakriAvainsananOikeus(const QString& Avainsana) {
  for (const auto& a : Avainsanat)
    if (Avainsana == QLatin1String(a.Avainsana)) return a.Numero;
  return 0;
}

#include "session/OikeusLuettelo.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "Utils/Locale.h"

namespace {

const TOikeusKuvaus kOikeudet[] = {
    {13, 5593, "Käyttäjäoikeuksien määrittäminen: tulosteet, haut, luettelojärjestys", ""},
    {15, 5644, "Pääsy hakuruutuun", "opphenk"},
    {16, 5643, "Valmiiden hakujen tallentaminen", ""},
    {21, 5641, "Luettelojärjestyksen tallentaminen", ""},
    {26, 5567, "Pääsy suoritusruudun kenttäeditoriin", "opphenk"},
    {30, 5632, "Pääsy tiedonsiirtoihin", "opphenk"},
    {35, 5624, "Pääsy koosteisiin", "opphenk"},
    {40, 5621, "Kaikkien kenttien näkemisoikeus", ""},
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

}  // namespace

bool TOikeusKuvaus::KuuluuKantaan(const QString& Kanta) const {
  if (!*Kannat) return true;
  return QString::fromLatin1(Kannat).split(QLatin1Char('|')).contains(Kanta.trimmed().toLower());
}

QString TOikeusKuvaus::Nimi() const { return LocText(TekstiNro, QString::fromUtf8(Oletus)); }

std::vector<TOikeusKuvaus> KannanOikeudet(const QString& Kanta) {
  std::vector<TOikeusKuvaus> r;
  std::copy_if(std::begin(kOikeudet), std::end(kOikeudet), std::back_inserter(r),
               [&](const TOikeusKuvaus& o) { return o.KuuluuKantaan(Kanta); });
  return r;
}

const TOikeusKuvaus* EtsiOikeus(const QString& Kanta, int32_t Numero) {
  for (const TOikeusKuvaus& o : kOikeudet)
    if (o.Numero == Numero && o.KuuluuKantaan(Kanta)) return &o;
  return nullptr;
}

QString OikeudenNimi(const QString& Kanta, int32_t Numero) {
  const TOikeusKuvaus* o = EtsiOikeus(Kanta, Numero);
  return o ? o->Nimi() : QStringLiteral("Oikeus %1").arg(Numero);
}

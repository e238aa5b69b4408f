// Population-register change files built by hand, and the student register
// with the fields such a file changes (guardian table included), on the
// fake registry server's demo data.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "registry/transfers/ToSelkarFormTestSupport.h"
#include "registry/transfers/VRKMuutosaineistoSiirto.h"
#include "support/FakeDemoKentat.h"
#include "support/FakeDemoLomakkeet.h"

namespace vrktesti {

// A valid identity code: date ddmmyy, century sign, individual number
// (100..899) and its check character.
inline QString VrkHetu(const char* Pvm, char Merkki, int Nro) {
  const QString alku = QString::fromLatin1(Pvm) + QString::number(Nro);
  const char tarkiste = "0123456789ABCDEFHJKLMNPRSTUVWXY"[alku.toLongLong() % 31];
  return QString::fromLatin1(Pvm) + QLatin1Char(Merkki) + QString::number(Nro) + QLatin1Char(tarkiste);
}

// A data group of its full length: the code, the kind of change and texts
// at their positions (from 1), blanks elsewhere.
inline QString Ryhma(int Koodi, char Tapa, std::initializer_list<std::pair<int, QString>> Osat) {
  QString r(TietoryhmanPituus(Koodi), u' ');
  r.replace(0, 3, QStringLiteral("%1").arg(Koodi, 3, 10, QLatin1Char('0')));
  r[3] = QLatin1Char(Tapa);
  for (const auto& [paikka, teksti] : Osat) r.replace(paikka - 1, teksti.size(), teksti);
  return r;
}

// A line: the identity code, three unread characters, the date and the
// groups each followed by "|".
inline QString Rivi(const QString& Henkilo, const char* Pvm, const QStringList& Ryhmat) {
  QString r = Henkilo + QStringLiteral("000") + QLatin1String(Pvm) + u'|';
  for (const QString& g : Ryhmat) r += g + u'|';
  return r;
}

// A surname and first names group with its start date.
inline QString Nimet(char Tapa, const QString& Suku, const QString& Etu, const char* Alku) {
  return Ryhma(4, Tapa, {{5, Suku}, {105, Etu}, {205, QLatin1String(Alku)}});
}

// A home address group: street (Finnish, Swedish), house number, staircase
// letter, apartment number and letter, postal code, start date.
inline QString Osoite(const QString& Katu, const QString& Gata, const QString& Numero, const QString& Porras,
                      const QString& Asunto, const QString& Kirjain, const QString& Postinumero, const char* Alku) {
  return Ryhma(101, '1',
               {{5, Katu},
                {105, Gata},
                {205, Numero},
                {212, Porras},
                {213, Asunto},
                {216, Kirjain},
                {217, Postinumero},
                {222, QLatin1String(Alku)}});
}

// The demo session with the student register's fields as the population
// register names them: the addresses, the marital status and the guardian
// table in their own numbers (the demo's other uses of those numbers left
// out).
class TVrkFixture : public toselkartesti::TToSelkarFixture {
 protected:
  void AsennaPalvelimelle() override {
    toselkartesti::TToSelkarFixture::AsennaPalvelimelle();
    using fakeserver::TFakeKentta;
    std::vector<TFakeKentta> kentat;
    const std::set<int32_t> korvattavat = {20, 21, 33, 40, 41, 90, 91, 92, 93, 94, 98, 108, 114};
    for (const TFakeKentta& k : FakeDemoRekisteri(QStringLiteral("OppHenk"))->Kentat)
      if (!korvattavat.count(k.Numero)) kentat.push_back(k);
    auto kentta = [&](int32_t Nro, int Tyyppi, const char* Nimi, QStringList Valinnat = {}, int32_t Leader = 0) {
      TFakeKentta k;
      k.Numero = Nro;
      k.Tyyppi = Tyyppi;
      k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
      k.Valinnat = std::move(Valinnat);
      k.Leader = Leader;
      kentat.push_back(k);
    };
    kentta(20, 0, "Lähiosoite");
    kentta(21, 0, "Postiosoite");
    kentta(33, 0, "Sähköposti");
    kentta(40, 2, "Siviilisääty", {"Naimaton", "Naimisissa", "Eronnut", "Leski"});
    kentta(41, 2, "Uskontokuntalaji", {"Luterilainen", "Ortodoksinen", "Muu", "Ei uskontokuntaa", "Tuntematon"});
    kentta(90, 10, "Huoltajan sukunimi");
    kentta(91, 10, "Huoltajan etunimet", {}, 90);
    kentta(92, 12, "Huoltajan tyyppi",
           {"Äiti", "Isä", "Huoltaja", "Muu", "Edunvalvoja", "Kummi", "Sijaishuoltaja", "Virkahuoltaja"}, 90);
    kentta(93, 10, "Huoltajan lähiosoite", {}, 90);
    kentta(94, 10, "Huoltajan postiosoite", {}, 90);
    kentta(108, 10, "Huoltajan kutsumanimi", {}, 90);
    kentta(114, 13, "Huoltajan henkilötunnus", {}, 90);
    std::map<int32_t, QByteArray> nolla;
    Store().CardFields(QStringLiteral("OppHenk"), 0, nolla);
    nolla[1] = fakeserver::FakeNollaKortti(kentat).at(1);
    Store().Put(QStringLiteral("OppHenk"), 0, nolla);
    // Every field on one page of the form: the import finds placed fields
    // by their names.
    const QString sivu = QStringLiteral("Henkilötiedot");
    std::vector<fakeserver::TFakeAsettelu> paikat;
    int top = 8;
    for (const TFakeKentta& k : kentat) {
      if (k.Numero == 1) continue;
      fakeserver::TFakeAsettelu a =
          fakeserver::FakePaikka(k.Numero, sivu, FakeDemoTyyppiSana(k.Tyyppi), 8, top, 250);
      a.ReadGroups = {1, 2, 3};
      a.WriteGroups = {1, 3};
      paikat.push_back(a);
      top += 24;
    }
    Store().Put(QStringLiteral("OppHenk.knt"), 1, fakeserver::FakeAsetteluKortti({sivu}, paikat, {}));
  }

  // A student of the register, the identity code stored as text.
  void Opiskelija(int32_t Kortti, const QString& Henkilo, const char* Suku, const char* Etu,
                  std::map<int32_t, QByteArray> Muut = {}) {
    Muut[2] = Suku;
    Muut[3] = Etu;
    Muut[5] = Henkilo.toLatin1();
    Store().Put(QStringLiteral("OppHenk"), Kortti, Muut);
  }
  QString Muutostiedosto(const QStringList& Rivit) {
    return Tiedosto(QStringLiteral("muutokset.txt"), Rivit.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  }
};

}  // namespace vrktesti

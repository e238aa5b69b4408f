#include "vakri/trays/VakriYhdistaRyhmat.h"

#include <gtest/gtest.h>

#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "vakri/trays/TarjotinTestVastaus.h"

class VakriYhdistaRyhmatTest : public TarjotinPalvelinTesti {
 protected:
  TPalkki* Bar(const QString& Nimi, std::initializer_list<TResurssi*> Oppilaat,
               std::initializer_list<TResurssi*> Muut) {
    TPalkki* p = Oma().Palkki(Oma().Ryhma(Nimi, Oppilaat), Muut);
    K()->HandleChanges();
    return p;
  }
  // "PAL+": the treatment byte, two bars, the joining bar first.
  static QByteArray Yhdista(uint8_t Optio, TPalkki* Eka, TPalkki* Toka) {
    return QByteArray(1, static_cast<char>(Optio)) + QByteArray("\x02\x00", 2) + U32(Eka->Idx()) + U32(Toka->Idx());
  }
};

TEST_F(VakriYhdistaRyhmatTest, DifferentPeriodsAndContactLessonsAreNotJoined) {
  TPalkki* a = Bar(QStringLiteral("A"), {Opp(0)}, {});
  TPalkki* b = Bar(QStringLiteral("B"), {Opp(1)}, {});
  b->SetJakso(Oma().Kevat);
  EXPECT_EQ(YhdistaRyhmat(K(), a, b, true, true), 7);  // silently
  a->SetJakso(nullptr);
  b->SetJakso(nullptr);
  a->SetIsLahiopetus(true);
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Toiminto estetty"), TTarjotinNappi::Ok, -1, &k);
  EXPECT_EQ(YhdistaRyhmat(K(), a, b, true, true), 7);
  EXPECT_EQ(k.Viesti, QStringLiteral("Lähiopetus- ja vuosiviikkotunteina opetettavia ryhmiä ei voi yhdistää toisiinsa."));
  EXPECT_TRUE(Pyynnot("PAL+").empty());
}

TEST_F(VakriYhdistaRyhmatTest, ChainsSharingAGroupAreRefusedWithTheirDifferences) {
  TRyhma* yhteinen = Oma().Ryhma(QStringLiteral("Yht"), {Opp(0)});
  TPalkki* a1 = Oma().Palkki(yhteinen, {FKoulut->Ope[0]});
  TPalkki* a2 = Bar(QStringLiteral("A2"), {Opp(1)}, {});
  TarjotinTestKoulu::Linkita(a1, a2);
  TPalkki* b1 = Oma().Palkki(yhteinen, {FKoulut->Ope[1]});
  TPalkki* b2 = Bar(QStringLiteral("B2"), {Opp(2)}, {});
  TarjotinTestKoulu::Linkita(b1, b2);
  b1->SetLisatietoja(QStringLiteral("eri"));
  K()->HandleChanges();
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Toiminto estetty"), TTarjotinNappi::Ok, -1, &k);
  EXPECT_EQ(YhdistaRyhmat(K(), a1, b1, true, false), 7);
  EXPECT_EQ(k.Viesti,
            QStringLiteral("Yhdistettävissä palkeissa on samoja ryhmiä. Yhtenäistä ensin samojen ryhmien tiedot ja "
                           "yhdistä palkit vasta sitten. Alla on listattu tiedot, jotka eroavat yhdistettävien ryhmien "
                           "välillä.\r\n\r\n") +
                yhteinen->Caption() + QStringLiteral("\r\n  -  Lisätietoja\r\n  -  Opettajat"));
  // All details equal: still refused, with the general text.
  b1->SetLisatietoja(QString());
  b1->DelResurssi(FKoulut->Ope[1]);
  b1->AddResurssi(FKoulut->Ope[0]);
  K()->HandleChanges();
  TarjotinVastaa(FScript, QStringLiteral("Toiminto estetty"), TTarjotinNappi::Ok, -1, &k);
  EXPECT_TRUE(TarkistaSamatRyhmat(a1, b1, true));
  EXPECT_TRUE(k.Viesti.contains(QStringLiteral("(opettaja, opetustila, lisätiedot ym.)")));
  EXPECT_TRUE(Pyynnot("PAL+").empty());
}

TEST_F(VakriYhdistaRyhmatTest, SharedResourcesWithoutAskingFailTheJoin) {
  TPalkki* a = Bar(QStringLiteral("A"), {Opp(0)}, {FKoulut->Ope[0]});
  TPalkki* b = Bar(QStringLiteral("B"), {Opp(1)}, {FKoulut->Ope[0]});
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Päällekkäisyyksiä"), TTarjotinNappi::Ok, -1, &k);
  EXPECT_EQ(YhdistaRyhmat(K(), a, b, false, false), 7);
  EXPECT_EQ(k.Viesti, QStringLiteral("Yhdistäminen ei onnistunut seuraavien päällekkäisyyksien takia:\r\n\r\n"
                                     "Opettajat: OPE0"));
  EXPECT_TRUE(Pyynnot("PAL+").empty());
}

TEST_F(VakriYhdistaRyhmatTest, TheTreatmentChosenTravelsWithTheJoin) {
  struct Tapaus {
    const char* Nimi;
    TTarjotinNappi Nappi;
    int Valinta;
    int Tulos;
    int Optio;  // -1: nothing sent
  } tapaukset[] = {
      {"all students", TTarjotinNappi::Kylla, 0, 6, 3},
      {"only those without overlaps", TTarjotinNappi::Kylla, 1, 6, 2},
      {"cancelled", TTarjotinNappi::Ei, 0, 7, -1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    // Students 0 and 1 in both; student 2 fits.
    TPalkki* a = Bar(QStringLiteral("A"), {Opp(0), Opp(1), Opp(2)}, {});
    TPalkki* b = Bar(QStringLiteral("B"), {Opp(0), Opp(1), Opp(3)}, {});
    TTarjotinKysymys k;
    TarjotinVastaa(FScript, QStringLiteral("Sallitaanko päällekkäisyydet?"), t.Nappi, t.Valinta, &k);
    EXPECT_EQ(YhdistaRyhmat(K(), a, b, true, false), t.Tulos);
    EXPECT_EQ(k.Laatikoita, 2);
    EXPECT_TRUE(k.Viesti.contains(QStringLiteral("\r\nVapaita: 6\r\nSopivia: 1\r\n"))) << k.Viesti.toStdString();
    EXPECT_TRUE(k.Viesti.contains(QStringLiteral("Päällekkäisyyksiä: 2"))) << k.Viesti.toStdString();
    EXPECT_FALSE(k.Viesti.endsWith(QLatin1Char('%')));
    const auto pal = Pyynnot("PAL+");
    if (t.Optio < 0) {
      EXPECT_TRUE(pal.empty());
    } else {
      ASSERT_EQ(pal.size(), 1u);
      EXPECT_EQ(pal[0].Payload, Yhdista(static_cast<uint8_t>(t.Optio), b, a));
      EXPECT_EQ(pal[0].SchoolId, K()->KouluId());
    }
  }
}

TEST_F(VakriYhdistaRyhmatTest, IdenticalChainsJoinWithoutQuestions) {
  TRyhma* g = Oma().Ryhma(QStringLiteral("G"), {Opp(0)});
  TPalkki* a = Oma().Palkki(g, {});
  TPalkki* b = Oma().Palkki(g, {});
  K()->HandleChanges();
  ASSERT_TRUE(a->IdenttinenPalkki(b));
  EXPECT_EQ(TarkistaYhdistamisenTuplat(a, b, false, true, false), SalliKaikkiTuplat);
}

TEST_F(VakriYhdistaRyhmatTest, AConfirmedJoinTheServerRefusesIsToldAndNotDone) {
  TPalkki* a = Bar(QStringLiteral("A"), {Opp(0)}, {});
  TPalkki* b = Bar(QStringLiteral("B"), {Opp(1)}, {});
  FKomennot.Vastaa("PAL+", "Ryhmä on lukittu");
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Yhdistetäänkö?"), TTarjotinNappi::Kylla, -1, &k);
  TTarjotinKysymys kielto;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &kielto);
  EXPECT_EQ(YhdistaRyhmat(K(), a, b, true, true), 7);
  EXPECT_EQ(k.Viesti, QStringLiteral("Haluatko yhdistää ryhmät ") + a->Caption() + QStringLiteral(" ja ") +
                          b->Caption() + QStringLiteral("?"));
  EXPECT_EQ(kielto.Viesti, QStringLiteral("Ryhmä on lukittu"));
  ASSERT_EQ(Pyynnot("PAL+").size(), 1u);
  EXPECT_EQ(Pyynnot("PAL+")[0].Payload, Yhdista(3, b, a));
  // Accepted: done.
  TarjotinVastaa(FScript, QStringLiteral("Yhdistetäänkö?"), TTarjotinNappi::Kylla);
  EXPECT_EQ(YhdistaRyhmat(K(), a, b, true, true), 6);
}

// A population-register change file matched with the student register:
// students recognised, guardians' changes in their students' guardian rows,
// custody relations, the columns and records the loader serves, and the
// import window from the file to its one save.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "registry/transfers/FromVRKMuutosaineisto.h"
#include "registry/transfers/LoaderTestSupport.h"
#include "registry/transfers/VrkMuutosaineistoTestSupport.h"
#include "support/FakeSearchLines.h"

using namespace vrktesti;
using namespace toselkartesti;

namespace {

const QString S1 = VrkHetu("030310", 'A', 201);
const QString S2 = VrkHetu("040411", 'A', 302);
const QString S3 = VrkHetu("050580", '-', 403);
const QString G1 = VrkHetu("060675", '-', 504);
const QString G3 = VrkHetu("070770", '-', 605);

class VrkMuutosaineistoTest : public TVrkFixture {
 protected:
  // Three students: S1 with the guardians G1 and S3 (an adult student),
  // S2 without guardians; a file in which G1 moves, S2 changes names and
  // names G3 as father, G3 changes names and S3 a call name.
  QString Perhe() {
    Opiskelija(901, S1, "Koski", "Kalle",
               {{90, fakeserver::FakeMulti({"Koski", "Virta"})},
                {93, fakeserver::FakeMulti({"Vanha tie 1", "Toinen tie 2"})},
                {114, fakeserver::FakeMulti({G1.toLatin1(), S3.toLatin1()})}});
    Opiskelija(902, S2, "Laine", "Liisa");
    Opiskelija(903, S3, "Virta", "Sampo");
    return Muutostiedosto({
        Rivi(G1, "20240301", {Osoite("Uusitie", "", "5", "", "012", "b", "33100", "20240301")}),
        Rivi(S2, "20240301",
             {Nimet('1', QStringLiteral("Laine-Uusi"), QStringLiteral("Liisa"), "20240301"),
              Ryhma(302, '1', {{5, G3}, {16, QStringLiteral("2")}})}),
        Rivi(G3, "20240301", {Nimet('1', QStringLiteral("Uusi"), QStringLiteral("Pekka"), "20240301")}),
        Rivi(S3, "20240301", {Ryhma(423, '1', {{5, QStringLiteral("Sami")}, {107, QStringLiteral("20240301")}})}),
        // Someone the register does not know, with custody only.
        Rivi(VrkHetu("080890", '-', 706), "20240301", {Ryhma(301, '1', {{5, G1}, {16, QStringLiteral("1")}})}),
    });
  }
  static QString Tietue(const QStringList& Arvot) {
    QStringList r;
    for (const QString& a : Arvot) r << u'"' + a + u'"';
    return r.join(u';');
  }
  // The window as drawn offscreen, kept as a picture to look at.
  QImage Kuva(const char* Nimi) {
    Application->ProcessMessages();
    QImage kuva = W->Widget()->grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("vrk-%1.png").arg(QLatin1String(Nimi)))));
    return kuva;
  }
  static QStringList Tyhjat(int N) { return QStringList(N, QStringLiteral("@NULL@")); }
  QList<QByteArray> Rivit(int32_t Kortti, int32_t Kentta) {
    return fakesearch::MultiRows(Store().Field(QStringLiteral("OppHenk"), Kortti, Kentta));
  }
};

const QStringList kHuoltajaNimet = {"Huoltajan henkilötunnus", "Huoltajan sukunimi", "Huoltajan etunimet",
                                    "Huoltajan tyyppi",        "Huoltajan lähiosoite", "Huoltajan postiosoite",
                                    "Huoltajan kutsumanimi"};

TEST_F(VrkMuutosaineistoTest, GuardiansChangesReachTheirStudentsGuardianRows) {
  TFromVRKLoader loader;
  loader.SetFileName(Perhe());
  const QStringList otsikko = loadertesti::Lue(loader);
  TVrkSiirtolista& l = loader.Siirtolista();
  // S3 is a guardian of S1 and gets no record; G1 and G3 none either.
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Henkilo(0)->Hetu(), S2);
  EXPECT_EQ(l.Henkilo(1)->Hetu(), S1);
  EXPECT_EQ(l.HuoltajaRiviCount(), 2);
  EXPECT_EQ(l.SiirtoKentat(), (QStringList{"K5", "K2", "K3"}));
  EXPECT_EQ(l.HuoltajaKentat(), (QStringList{"K114", "K90", "K91", "K92", "K93", "K94", "K108"}));
  // The header names every column in the register's words; a guardian
  // field once per guardian row.
  QStringList nimet = {"Henkilötunnus", "Sukunimi", "Etunimet"};
  nimet << kHuoltajaNimet << kHuoltajaNimet;
  EXPECT_EQ(otsikko, QStringList{"SIIRTOHEADER 17"} + nimet + QStringList{"SIIRTO 0"});
  // S2: own changes, and the new guardian G3 after the card's (none) rows
  // with G3's changes and the type of the custody group.
  EXPECT_EQ(l.GetSiirtorivi(0), Tietue(QStringList{S2, "Laine-Uusi", "Liisa", G3, "Uusi", "Pekka", "Isä"} + Tyhjat(3) +
                                      Tyhjat(7)));
  // S1: no changes of their own; G1's address in row 1 where the card has
  // G1, S3's call name in row 2.
  EXPECT_EQ(l.GetSiirtorivi(1), Tietue(QStringList{S1} + Tyhjat(2) + QStringList{G1} + Tyhjat(3) +
                                      QStringList{"Uusitie 5 as 12b", "33100 TAMPERE", "@NULL@", S3} + Tyhjat(5) +
                                      QStringList{"Sami"}));
  EXPECT_EQ(l.GetSiirtorivi(2), QString());

  // The record pass serves the records in the list's order; a pass again
  // serves them from the first without reading the file or asking again.
  const int haut = static_cast<int>(FServer.RequestsFor("HAE ").size());
  QStringList tietueet;
  for (int kerta = 0; kerta < 2; ++kerta) {
    const QStringList r = loadertesti::Lue(loader);
    ASSERT_EQ(r.size(), 36);
    EXPECT_EQ(r[0], QStringLiteral("SIIRTO 17"));
    EXPECT_EQ(r[1], S2);
    EXPECT_EQ(r[18], QStringLiteral("SIIRTO 17"));
    EXPECT_EQ(r[19], S1);
    EXPECT_EQ(r[26], QStringLiteral("Uusitie 5 as 12b"));
    if (kerta == 1) {
      EXPECT_EQ(r, tietueet);
    }
    tietueet = r;
  }
  EXPECT_EQ(static_cast<int>(FServer.RequestsFor("HAE ").size()), haut);
}

TEST_F(VrkMuutosaineistoTest, FilesWithoutStudentsGiveNoRecords) {
  Opiskelija(902, S2, "Laine", "Liisa");
  const struct {
    const char* Nimi;
    QStringList Rivit;
  } tapaukset[] = {
      {"an empty file", {}},
      {"nobody of the register", {Rivi(G1, "20240301", {Nimet('1', QStringLiteral("Uusi"), QStringLiteral("U"), "20240301")})}},
      {"a student with custody only", {Rivi(S2, "20240301", {Ryhma(302, '1', {{5, G1}, {16, QStringLiteral("1")}})})}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TFromVRKLoader loader;
    loader.SetFileName(t.Rivit.isEmpty() ? Tiedosto(QStringLiteral("tyhja.txt"), QByteArray())
                                         : Muutostiedosto(t.Rivit));
    EXPECT_EQ(loadertesti::Lue(loader), (QStringList{"SIIRTOHEADER 0", "SIIRTO 0"}));
    EXPECT_EQ(loader.Siirtolista().Count(), 0);
    for (const QString& r : loadertesti::Lue(loader)) EXPECT_EQ(r, QStringLiteral("SIIRTO 0"));
  }
}

TEST_F(VrkMuutosaineistoTest, AStudentOnlyPartlyInTheFileKeepsTheRest) {
  // Only S2 has a guardian row: S1's guardian columns are "@NULL@".
  Opiskelija(901, S1, "Koski", "Kalle");
  Opiskelija(902, S2, "Laine", "Liisa");
  TVrkSiirtolista l;
  l.ParsaaRivi(Rivi(S1, "20240301", {Ryhma(423, '1', {{5, QStringLiteral("Kake")}, {107, QStringLiteral("20240301")}})}));
  l.ParsaaRivi(Rivi(S2, "20240301", {Ryhma(423, '4', {{5, QStringLiteral("Lii")}}), Ryhma(302, '1', {{5, G1}, {16, QStringLiteral("1")}})}));
  l.PoistaTyhjat();
  l.HuoltajatToOpiskelijat();
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.GetSiirtoKentat().count(QStringLiteral("\r\n")), 3);
  EXPECT_EQ(l.GetSiirtorivi(0), Tietue({S1, "Kake", "@NULL@", "@NULL@"}));
  // A removal is an empty value (the call name is cleared); G1 is not in the
  // file: the new row holds the number and the type.
  EXPECT_EQ(l.GetSiirtorivi(1), Tietue({S2, "", G1, "Äiti"}));
}

TEST_F(VrkMuutosaineistoTest, WithoutTheStudentRegisterNobodyBecomesARecord) {
  Opiskelija(902, S2, "Laine", "Liisa");
  // The register list without the student register: no one can be known
  // as a student, so a guardian or a stranger must not go in either.
  TClientKannat muut;
  muut.AddKanta(QStringLiteral("OptHenk"), QString(), QString(), QString(), 0, 0);
  TClientKannat* ennen = ClientKannat();
  SetClientKannat(&muut);
  TVrkSiirtolista l;
  l.ParsaaRivi(Rivi(S2, "20240301", {Nimet('1', QStringLiteral("Laine-Uusi"), QStringLiteral("Liisa"), "20240301")}));
  l.ParsaaRivi(Rivi(G1, "20240301", {Nimet('1', QStringLiteral("Uusi"), QStringLiteral("U"), "20240301")}));
  l.PoistaTyhjat();
  ASSERT_EQ(l.Count(), 2);
  l.HuoltajatToOpiskelijat();
  SetClientKannat(ennen);
  EXPECT_EQ(l.Count(), 0);
}

TEST_F(VrkMuutosaineistoTest, TheImportWindowSavesTheChangesAndKeepsWhatTheFileLeavesOut) {
  const QString tiedosto = Perhe();
  W = std::make_unique<TFromVRKMuutosaineistoForm>(nullptr);
  W->SetKanta(Opp);
  W->Show();
  // Only the file: no type list.
  EXPECT_FALSE(W->LoaderList->Visible());
  EXPECT_FALSE(W->LoaderLabel->Visible());
  EXPECT_TRUE(W->SiirtoTiedosto->Visible());
  EXPECT_EQ(W->Ohje->Text(), QStringLiteral("Määritä vastaanotettava siirtotiedosto"));
  Kuva("0-tiedosto");
  // No file: refused, the step stays.
  Kysymys(QStringLiteral("Virhe tiedonsiirrossa"), QStringLiteral("Siirtotiedostoa ei löydy."), 'o');
  W->Seuraava->Click();
  EXPECT_EQ(W->Vaihe(), 0);
  // The settings are passed over both ways.
  W->SiirtoTiedosto->SetText(tiedosto);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  EXPECT_NE(dynamic_cast<TToSelkarFromVrkSiirto*>(W->Siirto()), nullptr);
  W->EdellinenBtn->Click();
  ASSERT_EQ(W->Vaihe(), 0);
  EXPECT_FALSE(W->LoaderList->Visible());
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  // Every column mapped back to its field by its name.
  EXPECT_EQ(Kohteet().split(u'|').mid(0, 10),
            (QStringList{"Henkilötunnus->K5", "Sukunimi->K2", "Etunimet->K3", "Huoltajan henkilötunnus->K114",
                         "Huoltajan sukunimi->K90", "Huoltajan etunimet->K91", "Huoltajan tyyppi->K92",
                         "Huoltajan lähiosoite->K93", "Huoltajan postiosoite->K94", "Huoltajan kutsumanimi->K108"}));
  W->ValKaikkiBtn->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 4);
  // The identity code is preselected.
  ASSERT_GE(W->TunnistusLista->ItemIndex(), 0);
  EXPECT_EQ(W->TunnistusLista->Items()->Get(W->TunnistusLista->ItemIndex()), QStringLiteral("Henkilötunnus"));
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  int32_t uusia = 0, muuttuvia = 0, useita = 0;
  S().GetLukumaarat(uusia, muuttuvia, useita);
  EXPECT_EQ(uusia, 0);
  EXPECT_EQ(muuttuvia, 2);
  Kuva("5-tiedot");
  // S2's existing surname, which the file changes, is red.
  for (const auto& k : S().KohdeKentat())
    if (k->Maaritys() == QLatin1String("K2")) {
      EXPECT_EQ(Solu(1, k->Sarake()), QStringLiteral("   Laine"));
      EXPECT_EQ(Vari(1, k->Sarake()), static_cast<TColor>(0x0000FF));
    }
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 7);
  FServer.ClearRequests();
  Kysymys(QStringLiteral("Haluatko varmasti siirtää?"), QString(), 'y');
  OdotaTallennus();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 8);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  for (const TTallennettu& t : Tallennetut(saves[0])) {
    EXPECT_FALSE(t.Uusi.contains("@NULL@")) << t;
    EXPECT_GT(t.Kortti, 0) << t;
  }
  // S2: the new names and guardian G3 as father.
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 902, 2), QByteArray("Laine-Uusi"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 902, 3), QByteArray("Liisa"));
  // Identity codes are stored packed: the individual part shows.
  ASSERT_EQ(Rivit(902, 114).size(), 1);
  EXPECT_TRUE(Rivit(902, 114)[0].endsWith(G3.right(4).toLatin1()));
  EXPECT_EQ(Rivit(902, 90), (QList<QByteArray>{"Uusi"}));
  EXPECT_EQ(Rivit(902, 91), (QList<QByteArray>{"Pekka"}));
  // S1: G1's new address in row 1, the second row's address kept; the
  // guardians and their surnames as they were; S3's call name in row 2.
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 901, 2), QByteArray("Koski"));
  EXPECT_EQ(Rivit(901, 93), (QList<QByteArray>{"Uusitie 5 as 12b", "Toinen tie 2"}));
  EXPECT_EQ(Rivit(901, 94).value(0), QByteArray("33100 TAMPERE"));
  EXPECT_EQ(Rivit(901, 108), (QList<QByteArray>{"", "Sami"}));
  EXPECT_EQ(Rivit(901, 90), (QList<QByteArray>{"Koski", "Virta"}));
  EXPECT_EQ(Rivit(901, 114), (QList<QByteArray>{G1.toLatin1(), S3.toLatin1()}));
  // S3 is no record of its own.
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 903, 4), QByteArray());
  W->Hylkaa->Click();
}

TEST_F(VrkMuutosaineistoTest, ANewGuardianGoesBehindTheGuardiansTheCardHas) {
  // S2's card lists G1, who is not in the file; the file names G3 as S2's
  // father and changes G3's names. No guardian search finds S2's card.
  Opiskelija(902, S2, "Laine", "Liisa",
             {{90, fakeserver::FakeMulti({"Koski"})},
              {91, fakeserver::FakeMulti({"Kaisa"})},
              {93, fakeserver::FakeMulti({"Vanha tie 1"})},
              {114, fakeserver::FakeMulti({G1.toLatin1()})}});
  const QString tiedosto = Muutostiedosto({
      Rivi(S2, "20240301",
           {Nimet('1', QStringLiteral("Laine-Uusi"), QStringLiteral("Liisa"), "20240301"),
            Ryhma(302, '1', {{5, G3}, {16, QStringLiteral("2")}})}),
      Rivi(G3, "20240301", {Nimet('1', QStringLiteral("Uusi"), QStringLiteral("Pekka"), "20240301")}),
  });
  W = std::make_unique<TFromVRKMuutosaineistoForm>(nullptr);
  W->SetKanta(Opp);
  W->Show();
  W->SiirtoTiedosto->SetText(tiedosto);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  W->ValKaikkiBtn->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 4);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 7);
  Kysymys(QStringLiteral("Haluatko varmasti siirtää?"), QString(), 'y');
  OdotaTallennus();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 8);
  // G1 stays whole in row 1; G3 comes in row 2.
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 902, 2), QByteArray("Laine-Uusi"));
  const QList<QByteArray> hetut = Rivit(902, 114);
  ASSERT_EQ(hetut.size(), 2);
  EXPECT_TRUE(hetut[0].endsWith(G1.right(4).toLatin1())) << hetut[0].toStdString();
  EXPECT_TRUE(hetut[1].endsWith(G3.right(4).toLatin1())) << hetut[1].toStdString();
  EXPECT_EQ(Rivit(902, 90), (QList<QByteArray>{"Koski", "Uusi"}));
  EXPECT_EQ(Rivit(902, 91), (QList<QByteArray>{"Kaisa", "Pekka"}));
  EXPECT_EQ(Rivit(902, 93), (QList<QByteArray>{"Vanha tie 1"}));
  W->Hylkaa->Click();
}

TEST_F(VrkMuutosaineistoTest, AFileWithoutStudentsIsReportedAndTheWindowCloses) {
  W = std::make_unique<TFromVRKMuutosaineistoForm>(nullptr);
  W->SetKanta(Opp);
  W->Show();
  W->SiirtoTiedosto->SetText(
      Muutostiedosto({Rivi(G1, "20240301", {Nimet('1', QStringLiteral("Uusi"), QStringLiteral("U"), "20240301")})}));
  Kysymys(QStringLiteral("Ei siirrettävää"), QStringLiteral("Tiedonsiirron tuloksena ei tallennettavia tietoja."), 'o');
  W->Seuraava->Click();
  EXPECT_FALSE(W->Visible());
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

}  // namespace

namespace {

// The demo's own student register, as the running demo holds it.
using VrkDemoTest = TToSelkarFixture;

// A change file for the demo's first student read in the running demo: each
// column lands on the field the population register means, the postal line
// beside the street and the e-mail address in the e-mail field, and the
// student's other fields stay as they were.
TEST_F(VrkDemoTest, TheColumnsOfAChangeFileLandOnTheFieldsTheyName) {
  const QString hetu = Hetu(1);
  ASSERT_EQ(hetu.size(), 11);
  const QByteArray maksu = Store().Field(QStringLiteral("OppHenk"), 1, 1425);
  const QString tiedosto = Tiedosto(
      QStringLiteral("muutokset.txt"),
      Rivi(hetu, "20240301",
           {Nimet('1', QStringLiteral("Aalto-Uusi"), QStringLiteral("Aino"), "20240301"),
            Osoite(QStringLiteral("Uusitie"), QString(), QStringLiteral("5"), QString(), QStringLiteral("012"),
                   QStringLiteral("b"), QStringLiteral("33100"), "20240301"),
            Ryhma(421, '1', {{7, QStringLiteral("aino.uusi@example.fi")}, {262, QStringLiteral("20240301")}})})
              .toLatin1() +
          "\r\n");
  W = std::make_unique<TFromVRKMuutosaineistoForm>(nullptr);
  W->SetKanta(Opp);
  W->Show();
  W->SiirtoTiedosto->SetText(tiedosto);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  EXPECT_EQ(Kohteet(), QStringLiteral("Henkilötunnus->K5|Sukunimi->K2|Etunimet->K3|Osoite->K20|"
                                      "Postiosoite->K21|Sähköpostiosoite->K33"));
  W->ValKaikkiBtn->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 4);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 7);
  Kysymys(QStringLiteral("Haluatko varmasti siirtää?"), QString(), 'y');
  OdotaTallennus();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 8);
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 2), QByteArray("Aalto-Uusi"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 20), QByteArray("Uusitie 5 as 12b"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 21), QByteArray("33100 TAMPERE"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 33), QByteArray("aino.uusi@example.fi"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 1425), maksu);
  EXPECT_FALSE(maksu.isEmpty());
  W->Hylkaa->Click();
}

}  // namespace

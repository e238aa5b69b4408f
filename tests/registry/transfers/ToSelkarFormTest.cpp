// The import wizard's steps through the interaction service: the transfer
// types, the moves between the steps and their refusals, the mapping, the
// identification, the comparison's marks and filters, and one import from
// a file to its single save.
#include <gtest/gtest.h>

#include "registry/transfers/RestJsonLoader.h"

#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/skctrlsLink.h"
#include "platform/Keys.h"
#include "registry/transfers/ToSelkarFormTestSupport.h"
#include "support/RealInput.h"

using namespace toselkartesti;

namespace {

class ToSelkarFormTest : public TToSelkarFixture {
 protected:
  // A separated-values file of the demo loader: identity code, surname,
  // e-mail address.
  QString Csv(const QByteArray& Rivit) { return Tiedosto(QStringLiteral("tuonti.csv"), Rivit); }
  // Goes from the first step to the identification step with the demo
  // loader's file.
  void Tunnistukseen(const QByteArray& Rivit) {
    Aloita(kCsv, Csv(Rivit));
    ASSERT_EQ(W->Vaihe(), 1);
    W->Seuraava->Click();
    ASSERT_EQ(W->Vaihe(), 3);
    W->ValKaikkiBtn->Click();
    W->Seuraava->Click();
    ASSERT_EQ(W->Vaihe(), 4);
    // The student number: no kind the step preselects.
    EXPECT_EQ(W->TunnistusLista->ItemIndex(), -1);
    ValitseTunnistus(0);
  }
};

TEST_F(ToSelkarFormTest, TheTypeListOffersTheOwnFileAndTheLoadersOfTheRegister) {
  const struct {
    const char* Rekisteri;
    QStringList Tyypit;
    std::vector<int32_t> Numerot;
  } tapaukset[] = {
      // The supplied definitions (the route planner's answers) before the
      // user's own.
      {"OppHenk",
       {"Tiedonsiirto toisesta Selkarista", "Arcview, koulumatka", "Arcview, koulupiiri", "ReittiGIS kuljetustiedot",
        "Opiskelijoiden sähköpostit (CSV)"},
       {kOma, 1, 2, 3, kCsv}},
      // The demo loader is made for the students only.
      {"kurssit", {"Tiedonsiirto toisesta Selkarista"}, {kOma}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rekisteri);
    auto w = std::make_unique<TToSelkarForm>(nullptr);
    w->SetKanta(FKannat.FindRekByName(QString::fromLatin1(t.Rekisteri)));
    w->Show();
    EXPECT_EQ(w->Caption(), QStringLiteral("Tiedonsiirto Selkariin"));
    EXPECT_EQ(w->ToSelkarFrame->Caption(), QStringLiteral("Siirtotiedosto"));
    EXPECT_EQ(Lista(w->LoaderList), t.Tyypit);
    std::vector<int32_t> numerot;
    for (int i = 0; i < w->LoaderList->Count(); ++i) numerot.push_back(w->LoaderList->GetNum(i));
    EXPECT_EQ(numerot, t.Numerot);
    // The own file is preselected; Previous is not offered in the first step.
    EXPECT_EQ(w->LoaderList->GetNum(w->LoaderList->ItemIndex()), kOma);
    EXPECT_TRUE(w->Selaa->Enabled());
    EXPECT_FALSE(w->EdellinenBtn->Visible());
  }
}

// An outside program's answer: its file and the transfer type named by
// the program are chosen each time the first step shows; a name that no
// type has chooses none, and Next is refused.
TEST_F(ToSelkarFormTest, APreselectedTypeAndFileShowInTheFirstStep) {
  const QString csv = Csv("010101-123A;Aalto;a@b.fi\r\n");
  W->SetExternalLoader(QStringLiteral("Opiskelijoiden sähköpostit (CSV)"));
  W->SetExternalFile(csv);
  W->Show();
  ASSERT_EQ(W->Vaihe(), 0);
  EXPECT_EQ(W->SiirtoTiedosto->Text(), csv);
  ASSERT_GE(W->LoaderList->ItemIndex(), 0);
  EXPECT_EQ(W->LoaderList->GetNum(W->LoaderList->ItemIndex()), kCsv);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 1);
  W->EdellinenBtn->Click();
  ASSERT_EQ(W->Vaihe(), 0);
  EXPECT_EQ(W->SiirtoTiedosto->Text(), csv);
  EXPECT_EQ(W->LoaderList->GetNum(W->LoaderList->ItemIndex()), kCsv);

  W = std::make_unique<TToSelkarForm>(nullptr);
  W->SetKanta(Opp);
  W->SetExternalLoader(QStringLiteral("Ei tällaista"));
  W->SetExternalFile(csv);
  W->Show();
  EXPECT_EQ(W->LoaderList->ItemIndex(), -1);
  Kysymys(QStringLiteral("Valitse tiedonsiirron tyyppi"), QStringLiteral("Et ole valinnut tiedonsiirron tyyppiä"), 'o');
  W->Seuraava->Click();
  EXPECT_EQ(W->Vaihe(), 0);
}

TEST_F(ToSelkarFormTest, TheFirstStepRefusesWhatCannotBeRead) {
  const QString puuttuva = Kansio + "ei-ole.txt";
  const QString virhe = QStringLiteral("Virhe tiedonsiirrossa");
  const QString eiTasmaa = QStringLiteral("Tiedosto ei täsmää siirtotapaan");
  const QString eiOma = QStringLiteral("Siirtotiedosto ei ole Selkarten välinen siirtotiedosto.");
  const struct {
    const char* Nimi;
    int32_t Tyyppi;
    QString Polku;
    QString Otsikko;
    QString Viesti;
    int32_t Vaihe;
  } tapaukset[] = {
      {"a missing file", kCsv, puuttuva, virhe, QStringLiteral("Siirtotiedostoa ei löydy."), 0},
      {"no file at all", kOma, QString(), virhe, QStringLiteral("Siirtotiedostoa ei löydy."), 0},
      {"OHJELMA without its blank", kOma, Tiedosto("ohjelma.txt", "OHJELMA\r\nSIIRTOHEADER 0\r\n"), eiTasmaa, eiOma, 0},
      {"a file of another kind", kOma, Tiedosto("muu.txt", "Nimi;Osoite\r\n"), eiTasmaa, eiOma, 0},
      {"the own file", kOma, Tiedosto("oma.txt", "OHJELMA Selkar\r\nSIIRTOHEADER 1\r\nK2\r\nSIIRTO 1\r\nAalto\r\n"),
       QString(), QString(), 1},
      {"separated values", kCsv, Tiedosto("a.csv", "1;2;3\r\n"), QString(), QString(), 1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    W = std::make_unique<TToSelkarForm>(nullptr);
    W->SetKanta(Opp);
    if (!t.Viesti.isEmpty()) Kysymys(t.Otsikko, t.Viesti, 'o', IDI_WARNING);
    Aloita(t.Tyyppi, t.Polku);
    EXPECT_EQ(W->Vaihe(), t.Vaihe);
    if (t.Vaihe == 1) {
      EXPECT_TRUE(W->EdellinenBtn->Visible());
      EXPECT_EQ(W->ToSelkarFrame->Caption(), QStringLiteral("Tiedonsiirron asetukset"));
      // The own file names its character set; the loader's is UTF-8 here.
      EXPECT_EQ(W->MSarjaFrame->Enabled(), t.Tyyppi != kOma);
      EXPECT_EQ(W->MSarjaFrame->ItemIndex(), 3);
    }
  }
}

TEST_F(ToSelkarFormTest, NextWithoutATransferTypeIsRefusedAndTheStepStays) {
  W->SetExternalFile(Csv("1;2;3\r\n"));
  W->SetExternalLoader(QStringLiteral("Tuntematon siirto"));
  W->Show();
  EXPECT_EQ(W->SiirtoTiedosto->Text(), W->ExternalFile());
  EXPECT_EQ(W->LoaderList->ItemIndex(), -1);
  Kysymys(QStringLiteral("Valitse tiedonsiirron tyyppi"), QStringLiteral("Et ole valinnut tiedonsiirron tyyppiä"), 'o');
  W->Seuraava->Click();
  EXPECT_EQ(W->Vaihe(), 0);
  EXPECT_EQ(W->Siirto(), nullptr);

  // A preselection by name chooses that type.
  W = std::make_unique<TToSelkarForm>(nullptr);
  W->SetKanta(Opp);
  W->SetExternalFile(Csv("1;2;3\r\n"));
  W->SetExternalLoader(QStringLiteral("Opiskelijoiden sähköpostit (CSV)"));
  W->Show();
  EXPECT_EQ(W->LoaderList->GetNum(W->LoaderList->ItemIndex()), kCsv);
  W->Seuraava->Click();
  EXPECT_EQ(W->Vaihe(), 1);
}

TEST_F(ToSelkarFormTest, ChangingTheTypeDropsTheMappingsComingBackUnchangedKeepsThem) {
  const QString csv = Csv("010101-123A;Aalto;a@b.fi\r\n");
  Aloita(kCsv, csv);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  // Mapped by their names, checked by the user.
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K2|Sähköpostiosoite->K33"));
  EXPECT_EQ(Lista(W->Kentat), (QStringList{"Opiskelijanumero", "Sukunimi", "Sähköpostiosoite"}));
  EXPECT_FALSE(W->Kentat->Checked(0));
  // A click on the text of an unchecked mapped field checks it.
  KlikkaaKenttaa(0);
  EXPECT_TRUE(W->Kentat->Checked(0));
  W->ValKaikkiBtn->Click();
  // The surname goes to the call name instead; the e-mail is left out.
  Kohde("K4");
  KlikkaaKenttaa(1);
  W->Kentat->SetChecked(2, false);
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K4|Sähköpostiosoite->K33"));

  // Back to the first step and on without a change: all kept.
  W->EdellinenBtn->Click();
  W->EdellinenBtn->Click();
  ASSERT_EQ(W->Vaihe(), 0);
  EXPECT_EQ(W->SiirtoTiedosto->Text(), csv);
  W->Seuraava->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K4|Sähköpostiosoite->K33"));
  EXPECT_FALSE(W->Kentat->Checked(2));

  // Another file: everything read so far goes.
  W->EdellinenBtn->Click();
  W->EdellinenBtn->Click();
  W->SiirtoTiedosto->SetText(Tiedosto("toinen.csv", "010101-123A;Aalto;a@b.fi\r\n"));
  W->Seuraava->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K2|Sähköpostiosoite->K33"));
  EXPECT_FALSE(W->Kentat->Checked(0) || W->Kentat->Checked(1) || W->Kentat->Checked(2));

  // Nothing checked: refused.
  Kysymys(QStringLiteral("Virhe tiedonsiirrossa"), QStringLiteral("Et ole valinnut vastaanotettavia kenttiä."), 'o',
          IDI_ASTERISK);
  W->Seuraava->Click();
  EXPECT_EQ(W->Vaihe(), 3);
  // "Valitse kaikki" checks the mapped ones; a cancelled search leaves an
  // unmapped field unchecked.
  W->ValKaikkiBtn->Click();
  EXPECT_TRUE(W->Kentat->Checked(0) && W->Kentat->Checked(1) && W->Kentat->Checked(2));
  Kohde("");
  KlikkaaKenttaa(2);
  EXPECT_FALSE(W->Kentat->Checked(2));
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K2|Sähköpostiosoite"));
}

TEST_F(ToSelkarFormTest, TheIdentificationFieldIsPreselectedByItsKind) {
  const struct {
    const char* Nimi;
    QByteArray Rivit;
    // Column targets in the order of the file; nullptr: as the header
    // names it.
    std::vector<const char*> Kohteet;
    int Valittu;
  } tapaukset[] = {
      // The card number before an identity code, wherever it stands.
      {"card number", "010101-123A;a@b.fi;1\r\n", {"K5", nullptr, "V1"}, 2},
      {"identity code", "010101-123A;Aalto;a@b.fi\r\n", {"K5", nullptr, nullptr}, 0},
      // Nothing of either kind: none.
      {"none of the kinds", "1001;x;a@b.fi\r\n", {}, -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    W = std::make_unique<TToSelkarForm>(nullptr);
    W->SetKanta(Opp);
    Aloita(kCsv, Csv(t.Rivit));
    W->Seuraava->Click();
    ASSERT_EQ(W->Vaihe(), 3);
    W->ValKaikkiBtn->Click();
    for (size_t i = 0; i < t.Kohteet.size(); ++i) {
      if (!t.Kohteet[i]) continue;
      S().SetKenttaMaar((*S().SiirtoKentat())[i].get(), QString::fromLatin1(t.Kohteet[i]), QString());
    }
    W->Seuraava->Click();
    ASSERT_EQ(W->Vaihe(), 4);
    EXPECT_EQ(W->TunnistusLista->Count(), 3);
    EXPECT_EQ(W->TunnistusLista->ItemIndex(), t.Valittu);
    if (t.Valittu < 0) {
      Kysymys(QStringLiteral("Virhe tiedonsiirrossa"), QStringLiteral("Et ole valinnut tunnistuskenttää."), 'o');
      W->Seuraava->Click();
      EXPECT_EQ(W->Vaihe(), 4);
    }
  }
}

TEST_F(ToSelkarFormTest, AllAsNewNeverShowsTheIdentificationStep) {
  Aloita(kCsv, Csv("010101-123A;Uusi;u@b.fi\r\n"));
  W->KaikkiUutenaChk->SetChecked(true);
  EXPECT_FALSE(W->HuomioiArkisto->Enabled() || W->CaseSensitiveChk->Enabled() || W->SailytaVanhatChk->Enabled());
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  W->ValKaikkiBtn->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  EXPECT_EQ(S().TunnistusKentta(), nullptr);
  EXPECT_FALSE(W->TunnistusLista->Visible());
  // One new card; the identification step's columns were made on the way.
  EXPECT_EQ(W->SiirtoLista->ColCount(), 3);
  EXPECT_EQ(W->FUudetLbl->Caption(), QStringLiteral("1"));
  // Back from the data steps over the identification step too.
  W->EdellinenBtn->Click();
  EXPECT_EQ(W->Vaihe(), 3);
}

TEST_F(ToSelkarFormTest, TheComparisonMarksFiltersAndCountsItsLines) {
  // Card 1 changes its e-mail, card 2 stays as it is, one record is new.
  const QByteArray sukunimi1 = Store().Field(QStringLiteral("OppHenk"), 1, 2);
  const QByteArray sukunimi2 = Store().Field(QStringLiteral("OppHenk"), 2, 2);
  Store().PutField(QStringLiteral("OppHenk"), 2, 33, "sama@b.fi");
  Tunnistukseen(Numero(1) + ";" + sukunimi1.toUpper() + ";uusi@b.fi\r\n" + Numero(2) + ";" + sukunimi2 +
                ";sama@b.fi\r\n9999;Uusi;u@b.fi\r\n");
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  EXPECT_TRUE(W->FUudetChk->Visible());
  // Card 2 equals its record and is dropped with it.
  EXPECT_EQ(W->SiirtoLista->UniqLineCount(), 2);
  EXPECT_EQ(Solu(0, 2), QStringLiteral("uusi@b.fi"));
  EXPECT_EQ(Solu(1, 2), QStringLiteral("   ") + QString::fromLatin1(Store().Field(QStringLiteral("OppHenk"), 1, 33)));
  EXPECT_EQ(Vari(1, 2), TColor(0x0000FF)) << "red: the save changes it";
  EXPECT_EQ(Vari(1, 0), TColor(0xFF0000)) << "blue: it stays";
  // Letter case alone makes no difference unless asked for.
  EXPECT_EQ(Vari(1, 1), TColor(0xFF0000));
  EXPECT_EQ(Vari(0, 2), clWindowText);
  EXPECT_EQ((QStringList{W->FUudetLbl->Caption(), W->FMuuttuvatLbl->Caption(), W->FUseatLbl->Caption()}),
            (QStringList{"1", "1", "0"}));
  EXPECT_FALSE(W->FUseatChk->Enabled());

  // The new card's group deleted: its filter goes off with 0.
  W->SiirtoLista->Lista()->ClearSelection();
  const int rivi = W->SiirtoLista->FindRiviIndex(1000);
  ASSERT_GE(rivi, 0);
  W->SiirtoLista->Lista()->SetSelected(rivi, true);
  W->SiirtoLista->DelSelected();
  EXPECT_EQ(W->FUudetLbl->Caption(), QStringLiteral("0"));
  EXPECT_FALSE(W->FUudetChk->Enabled());

  // Unchecking the changed kind hides it; nothing shown cannot go on.
  W->FMuuttuvatChk->SetChecked(false);
  EXPECT_EQ(W->SiirtoLista->LineCount(), 0);
  Kysymys(QStringLiteral("Virhe tiedonsiirrossa"), QStringLiteral("Luettelosta ei löydy siirrettävää tietoa."), 'o');
  W->Seuraava->Click();
  EXPECT_EQ(W->Vaihe(), 5);
  W->FMuuttuvatChk->SetChecked(true);
  // No unknown values: the check follows, and Previous there leads back to
  // the data, read again from the file.
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 7);
  EXPECT_EQ(W->Seuraava->Caption(), QStringLiteral("Tallenna"));
  EXPECT_EQ(W->TulosMemo->Lines()->Get(4), QStringLiteral("Muuttuvia rekisterikortteja: 1"));
  W->EdellinenBtn->Click();
  EXPECT_EQ(W->Vaihe(), 5);
  EXPECT_EQ(W->Seuraava->Caption(), QStringLiteral("Seuraava"));
  EXPECT_EQ(W->SiirtoLista->UniqLineCount(), 2);
}

TEST_F(ToSelkarFormTest, LetterCaseMarksAValueWhenTheSpellingsCount) {
  const QByteArray sukunimi1 = Store().Field(QStringLiteral("OppHenk"), 1, 2);
  Aloita(kCsv, Csv(Numero(1) + ";" + sukunimi1.toUpper() + ";x@b.fi\r\n"));
  W->CaseSensitiveChk->SetChecked(true);
  W->Seuraava->Click();
  W->ValKaikkiBtn->Click();
  W->Seuraava->Click();
  ValitseTunnistus(0);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  EXPECT_EQ(Vari(1, 1), TColor(0x0000FF));
}

TEST_F(ToSelkarFormTest, OneImportFromAFileThroughEveryStepSendsOneSave) {
  const QByteArray sukunimi1 = Store().Field(QStringLiteral("OppHenk"), 1, 2);
  Tunnistukseen(Numero(1) + ";" + sukunimi1 + ";uusi@b.fi\r\n9999;Uusi;u@b.fi\r\n");
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 7);
  EXPECT_EQ(W->TulosMemo->Lines()->Get(2), QStringLiteral("Uusia rekisterikortteja: 1"));
  // Not confirmed: the step stays and nothing is sent.
  FServer.ClearRequests();
  Kysymys(QStringLiteral("Haluatko varmasti siirtää?"),
          QStringLiteral("Haluatko varmasti tallentaa siirrettävät tiedot Selkarin tietokantaan?"), 'n');
  W->Seuraava->Click();
  EXPECT_EQ(W->Vaihe(), 7);
  Kysymys(QStringLiteral("Haluatko varmasti siirtää?"),
          QStringLiteral("Haluatko varmasti tallentaa siirrettävät tiedot Selkarin tietokantaan?"), 'y');
  OdotaTallennus();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 8);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(Tallennetut(saves[0]), (std::vector<TTallennettu>{{1, 33, "uusi@b.fi"},
                                                              {-1, 11, "9999"},
                                                              {-1, 2, "Uusi"},
                                                              {-1, 33, "u@b.fi"}}));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 33), QByteArray("uusi@b.fi"));
  // Two cards changed: none to select afterwards.
  EXPECT_EQ(W->AinoaMuuttunut, 0);
  EXPECT_FALSE(W->Seuraava->Visible());
  EXPECT_FALSE(W->EdellinenBtn->Visible());
  EXPECT_EQ(W->Hylkaa->Caption(), QStringLiteral("Sulje"));
  EXPECT_EQ(W->Ohje->Text(), QStringLiteral("Tiedonsiirto on suoritettu."));
  W->Hylkaa->Click();
  EXPECT_FALSE(W->Visible());
}

TEST_F(ToSelkarFormTest, ARefusedSaveKeepsTheSummaryAndATryAgainSaves) {
  const QByteArray sukunimi1 = Store().Field(QStringLiteral("OppHenk"), 1, 2);
  Tunnistukseen(Numero(1) + ";" + sukunimi1 + ";uusi@b.fi\r\n");
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 7);
  Tallennus().RefuseNextSave({QStringLiteral("Sääntö ei salli muutosta")});
  Kysymys(QStringLiteral("Haluatko varmasti siirtää?"), QString(), 'y');
  OdotaTallennus();
  Script.ExpectMessage(QStringLiteral("Sääntö ei salli muutosta"), IDOK);
  W->Seuraava->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Not told as done: the summary stays with its save button.
  EXPECT_EQ(W->Vaihe(), 7);
  EXPECT_NE(W->Ohje->Text(), QStringLiteral("Tiedonsiirto on suoritettu."));
  EXPECT_TRUE(W->TulosMemo->Visible());
  EXPECT_TRUE(W->Seuraava->Visible());
  EXPECT_EQ(W->Seuraava->Caption(), QStringLiteral("Tallenna"));
  EXPECT_EQ(W->Hylkaa->Caption(), QStringLiteral("Hylkää"));
  EXPECT_NE(Store().Field(QStringLiteral("OppHenk"), 1, 33), QByteArray("uusi@b.fi"));

  Tallennus().HoldSaves();
  Kysymys(QStringLiteral("Haluatko varmasti siirtää?"), QString(), 'y');
  OdotaTallennus();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 8);
  EXPECT_EQ(W->Ohje->Text(), QStringLiteral("Tiedonsiirto on suoritettu."));
  EXPECT_EQ(W->Hylkaa->Caption(), QStringLiteral("Sulje"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 33), QByteArray("uusi@b.fi"));
}

TEST_F(ToSelkarFormTest, CancellingAtAnyStepLeavesTheCardsAsTheyWere) {
  const QByteArray ennen = Store().CardBytes(QStringLiteral("OppHenk"), 1);
  for (int vaihe : {0, 1, 3, 4, 5, 7}) {
    SCOPED_TRACE(vaihe);
    W = std::make_unique<TToSelkarForm>(nullptr);
    W->SetKanta(Opp);
    W->Show();
    if (vaihe > 0) Aloita(kCsv, Csv(Numero(1) + ";X;peru@b.fi\r\n9999;Uusi;u@b.fi\r\n"));
    while (W->Vaihe() < vaihe) {
      if (W->Vaihe() == 3) W->ValKaikkiBtn->Click();
      if (W->Vaihe() == 4) ValitseTunnistus(0);
      W->Seuraava->Click();
    }
    ASSERT_EQ(W->Vaihe(), vaihe);
    // No: the wizard stays; Yes: it closes.
    Kysymys(QStringLiteral("Haluatko varmasti lopettaa?"), QStringLiteral("Haluatko keskeyttää tiedonsiirron?"), 'n');
    W->Hylkaa->Click();
    EXPECT_TRUE(W->Visible());
    Kysymys(QStringLiteral("Haluatko varmasti lopettaa?"), QStringLiteral("Haluatko keskeyttää tiedonsiirron?"), 'y');
    W->Hylkaa->Click();
    EXPECT_FALSE(W->Visible());
    EXPECT_EQ(W->Siirto(), nullptr);
  }
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  EXPECT_EQ(Store().CardBytes(QStringLiteral("OppHenk"), 1), ennen);
}

TEST_F(ToSelkarFormTest, ARecordLongerThanTheHeaderRefusesTheFile) {
  const QByteArray ennen = Store().CardBytes(QStringLiteral("OppHenk"), 1);
  const QString oma = Tiedosto(QStringLiteral("pitka.txt"),
                               "OHJELMA Selkar\r\nSIIRTOHEADER 2\r\nHenkil\xc3\xb6tunnus\r\nS\xc3\xa4hk\xc3\xb6postiosoite\r\n"
                               "SIIRTO 2\r\n" + Hetu(1).toLatin1() + "\r\na@b.fi\r\n"
                               "SIIRTO 3\r\n030303-789K\r\nu@b.fi\r\nylim\xc3\xa4\xc3\xa4r\xc3\xa4inen\r\n");
  Aloita(kOma, oma);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  W->ValKaikkiBtn->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 4);
  Kysymys(QStringLiteral("Virhe tiedonsiirrossa"),
          QStringLiteral("Tiedoston tietueessa 2 on enemmän tietoja kuin otsikossa on kenttiä (2). Tiedostoa ei "
                         "lueta."),
          'o', IDI_ERROR);
  W->Seuraava->Click();
  EXPECT_EQ(W->Vaihe(), 4);
  EXPECT_TRUE(S().Kortit().empty());
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  EXPECT_EQ(Store().CardBytes(QStringLiteral("OppHenk"), 1), ennen);
}

// A loader's own failure (a JSON file that does not parse) is shown over
// the wizard's window.
TEST_F(ToSelkarFormTest, ASourceTheLoaderRefusesAtTheFieldsIsToldAndStepsBack) {
  Store().Put(QStringLiteral("OwnLoaders"), 2,
              {{2, "XML-opiskelijat"}, {3, "OppHenk"}, {10, QByteArray(1, 3)},
               {100, "opiskelijat,,ROW\nnro,Opiskelijanumero"}});
  Store().SetConstant(QStringLiteral("OwnLoaders"), 2, -10, "3");
  W->Show();
  ASSERT_GE(W->LoaderList->FindIndex(1002), 0);
  const QString hyva = Tiedosto(QStringLiteral("hyva.xml"), "<opiskelijat><nro>1</nro></opiskelijat>");
  Aloita(1002, Tiedosto(QStringLiteral("dtd.xml"), "<!DOCTYPE opiskelijat><opiskelijat/>"));
  ASSERT_EQ(W->Vaihe(), 1);
  Kysymys(QStringLiteral("Virhe tiedonsiirrossa"), QStringLiteral("Error: TXmlLoader.Open!"), 'o', IDI_ERROR);
  W->Seuraava->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(W->Vaihe(), 1);
  EXPECT_FALSE(W->Kentat->Visible());
  // The transfer is as it was: another file is read from the start.
  W->EdellinenBtn->Click();
  ASSERT_EQ(W->Vaihe(), 0);
  W->SiirtoTiedosto->SetText(hyva);
  W->Seuraava->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  EXPECT_EQ(Lista(W->Kentat), (QStringList{"Opiskelijanumero"}));
}

TEST_F(ToSelkarFormTest, ALoadersFailureIsShownOverTheWizard) {
  W->Show();
  W->SetBounds(300, 30, W->Width(), W->Height());
  Aloita(kCsv, Tiedosto(QStringLiteral("a.csv"), "1;2;3\r\n"));
  ASSERT_EQ(S().Ikkuna(), W.get());
  auto json = std::make_unique<TRestJsonLoader>();
  json->SetFileName(Tiedosto(QStringLiteral("j.json"), "ei jsonia"));
  TRestJsonLoader* l = json.get();
  S().SetLoader(std::move(json));
  Script.ExpectModal(QStringLiteral("Virhe tiedonsiirrossa"), [&](TCustomForm& F) {
    auto& q = dynamic_cast<TOptionRequForm&>(F);
    EXPECT_EQ(q.Viesti->Text(), QStringLiteral("Tietojen avaaminen epäonnistui"));
    EXPECT_NEAR(F.Left() + F.Width() / 2, W->Left() + W->Width() / 2, 1) << "centred over the wizard";
    q.Ok->Click();
    return q.ModalResult();
  });
  l->Open();
}

// Next and Previous clicked with the mouse: each step shows its own title
// and instruction; a file the engine refuses is told and the wizard is
// back at the identification step.
TEST_F(ToSelkarFormTest, TheStepsClickedThroughShowTheirInstructionsAndARefusalStepsBack) {
  const QString oma = Tiedosto(QStringLiteral("pitka.txt"),
                               "OHJELMA Selkar\r\nSIIRTOHEADER 2\r\nHenkil\xc3\xb6tunnus\r\nS\xc3\xa4hk\xc3\xb6postiosoite\r\n"
                               "SIIRTO 2\r\n" + Hetu(1).toLatin1() + "\r\na@b.fi\r\n"
                               "SIIRTO 3\r\n030303-789K\r\nu@b.fi\r\nylim\xc3\xa4\xc3\xa4r\xc3\xa4inen\r\n");
  Aloita(kOma, oma);
  ASSERT_EQ(W->Vaihe(), 1);
  Application->ProcessMessages();
  auto klikkaa = [](TControl* Nappi) {
    realinput::Click(Nappi->Widget(), Nappi->Widget()->rect().center());
    Application->ProcessMessages();
  };
  const struct {
    int32_t Vaihe;
    const char* Otsikko;
    const char* Ohje;
  } vaiheet[] = {
      {1, "Tiedonsiirron asetukset", "Määritä tiedonsiirron asetukset."},
      {3, "Vastaanotettavat tiedot",
       "Valitse vastaanotettavat tiedot sekä vastaavat Selkarin kentät, joihin tiedot siirretään."},
      {4, "Tunnistuskenttä",
       "Valitse kenttä, jonka perusteella vastaanotettavat tiedot yhdistetään Selkarissa jo oleviin tietoihin. "
       "Tunnistuskentän tulisi olla uniikki kuten esim. henkilötunnus."},
  };
  auto tarkista = [&](const auto& V) {
    SCOPED_TRACE(V.Vaihe);
    EXPECT_EQ(W->Vaihe(), V.Vaihe);
    EXPECT_EQ(W->ToSelkarFrame->Caption(), QString::fromUtf8(V.Otsikko));
    EXPECT_TRUE(W->Ohje->Text().startsWith(QString::fromUtf8(V.Ohje))) << W->Ohje->Text().toStdString();
  };
  tarkista(vaiheet[0]);
  klikkaa(W->Seuraava);
  tarkista(vaiheet[1]);
  klikkaa(W->EdellinenBtn);
  tarkista(vaiheet[0]);
  klikkaa(W->Seuraava);
  W->ValKaikkiBtn->Click();
  klikkaa(W->Seuraava);
  tarkista(vaiheet[2]);
  Kysymys(QStringLiteral("Virhe tiedonsiirrossa"), QString(), 'o', IDI_ERROR);
  klikkaa(W->Seuraava);
  tarkista(vaiheet[2]);
  EXPECT_TRUE(S().Kortit().empty());
}

TEST_F(ToSelkarFormTest, UnknownChoiceTextsAreGivenTheirValueBeforeTheSave) {
  // A column for the gender: "Tuntematon" is no choice of the field.
  ASSERT_NO_FATAL_FAILURE(TuntemattomiinArvoihin("030303-789K;Tuntematon\r\n040404-111D;Tuntematon\r\n"));
  EXPECT_EQ(W->RemapLista->UniqLineCount(), 1);
  EXPECT_EQ(W->RemapLista->Get(0, 1), QStringLiteral("Tuntematon"));
  W->RemapLista->Lista()->SetItemIndex(0);
  W->RemapListaClick(nullptr);
  auto* box = dynamic_cast<TQuorValintaBox*>(W->RemapLinkBox());
  ASSERT_NE(box, nullptr);
  box->ChangeData(IntToVarRaw(2));
  EXPECT_EQ(W->RemapLista->Get(0, 2), QStringLiteral("Nainen"));
  // Enter in the last row changes nothing.
  QChar enter(13);
  box->OnKeyPress(box, enter);
  EXPECT_EQ(W->RemapLista->ItemIndex(), 0);
  const std::vector<TTallennettu> tallennetut = SiirraJaTallenna();
  EXPECT_EQ(tallennetut, (std::vector<TTallennettu>{{-1, 5, HetuToRaw("030303-789K")},
                                                              {-1, 6, IntToVarRaw(2)},
                                                              {-2, 5, HetuToRaw("040404-111D")},
                                                              {-2, 6, IntToVarRaw(2)}}));
}

// An unknown link text is given a card of the link register: the box lists
// the cards whose display text begins with what is typed, F3 picks one.
TEST_F(ToSelkarFormTest, AnUnknownLinkIsGivenACardTypedOrPicked) {
  Store().Put(QStringLiteral("OwnLoaders"), 3,
              {{2, "Ohjaajat"}, {3, "OppHenk"}, {10, QByteArray(1, 2)}, {11, ";"}, {20, QByteArray(1, 4)},
               {100, "1,Henkilötunnus\r\n2,Ryhmänohjaaja"}});
  Store().SetConstant(QStringLiteral("OwnLoaders"), 3, -10, "2");
  W->Show();
  ASSERT_GE(W->LoaderList->FindIndex(1003), 0);
  Aloita(1003, Tiedosto("o.csv", "030303-789K;Ei ketään\r\n"));
  for (int i = 0; i < 3; ++i) {
    if (W->Vaihe() == 3) {
      S().SetKenttaMaar((*S().SiirtoKentat())[1].get(), QStringLiteral("K12"), QStringLiteral("Ryhmänohjaaja"));
      W->ValKaikkiBtn->Click();
    }
    if (W->Vaihe() == 4) ValitseTunnistus(0);
    W->Seuraava->Click();
  }
  ASSERT_EQ(W->Vaihe(), 5) << Kohteet().toStdString();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 6) << Kohteet().toStdString();
  ASSERT_EQ(W->RemapLista->UniqLineCount(), 1);
  W->RemapLista->Lista()->SetItemIndex(0);
  W->RemapListaClick(nullptr);
  auto* box = dynamic_cast<TQuorLinkBox*>(W->RemapLinkBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Kanta().toLower(), QStringLiteral("opthenk"));

  // Typing: one link-list query of at most 20 cards whose text begins so.
  ASSERT_TRUE(box->OnGetList());
  FServer.ClearRequests();
  TPikaHakuOsumat lista;
  box->OnGetList()(QStringLiteral("K"), box->Kanta(), box->LinkMuoto(), QString(), 0, lista);
  const auto haut = FServer.RequestsFor("HAEC");
  ASSERT_EQ(haut.size(), 1u);
  {
    fakeserver::TFakeReader r{haut[0].Payload};
    EXPECT_EQ(r.Len32().toLower(), QByteArray("opthenk"));
    EXPECT_EQ(r.Len16(), FieldListToExpression(box->LinkMuoto()).toLatin1());
    EXPECT_EQ(r.Len16(), QByteArray("K*"));
    r.Int();
    EXPECT_EQ(r.Int(), 20);
  }
  ASSERT_FALSE(lista.empty());
  for (const TPikaHakuOsuma& o : lista) EXPECT_TRUE(o.Nimi.startsWith(QLatin1Char('K'))) << o.Nimi.toStdString();

  // F3: the chosen teacher becomes the new value.
  int32_t valittu = 0;
  QString teksti;
  Script.ExpectModal(QStringLiteral("Valitse kortti"), [&](TCustomForm& form) {
    auto& p = static_cast<TPickOne&>(form);
    EXPECT_EQ(p.Kanta().toLower(), QStringLiteral("opthenk"));
    TNumListBox* l = p.ValLista()->ValLista();
    EXPECT_GT(l->Count(), 0);
    l->SetItemIndex(0);
    valittu = l->GetNum(0);
    teksti = l->Items()->Get(0).trimmed();
    p.Ok->Click();
    return p.ModalResult();
  });
  TVirtualKey f3 = VK_F3;
  ASSERT_TRUE(box->OnLinkBoxKeyDown);
  box->OnLinkBoxKeyDown(box, f3, TShiftState());
  ASSERT_GT(valittu, 0);
  EXPECT_EQ(box->GetDataLink(), valittu);
  EXPECT_EQ(W->RemapLista->Get(0, 2).trimmed(), teksti);
  const std::vector<TTallennettu> tallennetut = SiirraJaTallenna();
  bool linkki = false;
  for (const TTallennettu& t : tallennetut)
    if (t.Kentta == 12) {
      linkki = true;
      EXPECT_EQ(VarRawToInt(t.Uusi), valittu);
    }
  EXPECT_TRUE(linkki) << "the picked teacher is saved";
}

}  // namespace

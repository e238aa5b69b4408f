// The export wizard's steps through the interaction service: the list of
// definitions, the moves between the steps, the settings, columns and
// cards, saving, deleting, importing and exporting definitions.
#include <gtest/gtest.h>

#include "support/RealInput.h"

#include <QDir>

#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Menus.h"
#include "platform/SysInfo.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/FromSelkarTestSupport.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"

using namespace fromselkartesti;

namespace {

// Walks the export wizard as a user would: choosing rows, clicking buttons and answering scripted
// dialogs, then comparing the step, the visible list and the data behind it. Most tests either
// start from the list of definitions or from a new transfer made by UusiSiirto, which opens at the
// columns. Answers are queued before the click that needs them, since the dialog opens inside that
// click. Stored definitions are checked from the card store and not just from the screen.
class FromSelkarFormTest : public TFromSelkarFixture {
 protected:
  // The own definitions stored (card 0 holds the register's fields).
  int Omat() { return Store().Count(QStringLiteral("ownsavers")) - 1; }
};

// The number tells where a definition comes from: 0 is a new transfer, 1 a supplied definition,
// 100001 card 1 of "ownsavers" and 200001 a query card. Later steps choose by these numbers, so
// both they and the order of the texts are checked.
TEST_F(FromSelkarFormTest, TheFirstStepListsEveryDefinitionByItsNumber) {
  L->Show();
  EXPECT_EQ(L->Caption(), QStringLiteral("Tiedonsiirto Selkarista"));
  // Each register's definitions by name; the supplied query by its kind.
  EXPECT_EQ(Lista(), (QStringList{"Uusi tiedonsiirto", "Opiskelijat palvelimen kyselynä", "Opiskelijoiden nimet (CSV)",
                                  "Nimilista vakiomittaisena", "Opiskelijat hakuehdolla (SelkarQuery)"}));
  QList<int32_t> numerot;
  for (int i = 0; i < L->SaverList->Count(); ++i) numerot << L->SaverList->GetNum(i);
  EXPECT_EQ(numerot, (QList<int32_t>{0, 300002, 1, 100001, 200001}));
  EXPECT_FALSE(L->Seuraava->Enabled());
  EXPECT_FALSE(L->Edellinen->Visible());
  EXPECT_TRUE(L->TuoTiedonsiirto->Visible());
  EXPECT_EQ(L->VieTiedonsiirto->Caption(), QStringLiteral("Vie määritys"));
  // The demo user may not delete own definitions (right 32): nothing is
  // deletable then.
  for (int32_t n : {0, 1, 300002, 100001, 200001}) {
    SCOPED_TRACE(n);
    Valitse(n);
    EXPECT_TRUE(L->Seuraava->Enabled());
    EXPECT_FALSE(L->Poista->Enabled());
    EXPECT_FALSE(L->VieTiedonsiirto->Enabled());
  }
  L->Hide();

  // With right 32 only the own definition can be deleted and exported.
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03\x20", 4));
  auto f = std::make_unique<TFromSelkarForm>(nullptr);
  // After the swap f holds the first form, hidden, until the test ends, and L is the form opened
  // with the new rights. The register has to be set again, as the new form has none.
  L.swap(f);
  L->SetKanta(Opp);
  L->Show();
  for (int32_t n : {0, 1, 300002, 100001, 200001}) {
    SCOPED_TRACE(n);
    Valitse(n);
    EXPECT_EQ(L->Poista->Enabled(), n == 100001);
    EXPECT_EQ(L->VieTiedonsiirto->Enabled(), n == 100001);
  }
  Script.ExpectMessage(QStringLiteral("Haluatko varmasti poistaa valitun tiedonsiirtomäärityksen?"), IDNO);
  L->Poista->Click();
  EXPECT_TRUE(Store().CardBytes(QStringLiteral("ownsavers"), 1).size() > 0);
  Valitse(100001);
  // A yes removes the card from the store and the row from the list. Nothing is chosen after that,
  // so "Seuraava" is disabled again.
  Script.ExpectMessage(QStringLiteral("Haluatko varmasti poistaa valitun tiedonsiirtomäärityksen?"), IDYES);
  L->Poista->Click();
  EXPECT_TRUE(Store().CardBytes(QStringLiteral("ownsavers"), 1).isEmpty());
  EXPECT_EQ(L->SaverList->FindIndex(100001), -1);
  EXPECT_FALSE(L->Seuraava->Enabled());
}

TEST_F(FromSelkarFormTest, StepsOfANewASuppliedAndAQueryDefinition) {
  L->Show();
  // Nothing chosen: refused.
  Script.ExpectMessage(QStringLiteral("Et ole valinnut tiedonsiirtoa"), IDOK);
  // The handler is called directly because the button is disabled while nothing is chosen. It
  // makes its own check and must not move from the first step.
  L->SeuraavaClick(nullptr);
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Alku);

  // A definition supplied with the service skips the settings; a double
  // click on it opens it as "Seuraava" does.
  const int rivi = L->SaverList->FindIndex(1);
  ASSERT_GE(rivi, 0);
  realinput::DoubleClick(realinput::ListArea(L->SaverList), realinput::TextOf(L->SaverList, rivi));
  // Lets the events caused by the double click be handled before the step is checked.
  Application->ProcessMessages();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Kentat);
  EXPECT_EQ(Lista(), (QStringList{"Sukunimi", "Etunimet", "Kotikunta"}));
  EXPECT_FALSE(L->LisaaDat->Visible()) << "read-only";
  EXPECT_EQ(L->Ohje->Text(), QStringLiteral("Tiedonsiirrossa siirrettävät kentät."));
  L->Edellinen->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Alku);

  // A new transfer: the type, then the separator.
  Valitse(0);
  L->Seuraava->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Maaritykset);
  EXPECT_TRUE(L->TyyppiFrame->Visible() && L->TyyppiFrame->Enabled());
  // A new transfer starts with no type chosen, and "Seuraava" refuses to go on until there is one.
  EXPECT_EQ(L->TyyppiFrame->ItemIndex(), -1);
  Script.ExpectMessage(QStringLiteral("Et ole valinnut tiedonsiirron tyyppiä"), IDOK);
  L->Seuraava->Click();
  // Type 0 settles the character set by itself, so that choice is disabled. Type 3 below frees it
  // again and brings up the separator box.
  L->TyyppiFrame->SetItemIndex(0);
  EXPECT_EQ(S().Merkkisarja(), 3) << "the own file of the current edition is UTF-8";
  EXPECT_FALSE(L->MSarjaFrame->Enabled());
  L->TyyppiFrame->SetItemIndex(3);
  EXPECT_TRUE(L->EroEdit()->Visible());
  EXPECT_EQ(L->AsetuksetGrp->Height(), 125);
  EXPECT_TRUE(L->MSarjaFrame->Enabled());
  // Spaces and tabs are trimmed from the separator, so this counts as empty and is refused, while
  // " ; " below becomes ";".
  L->EroEdit()->SetText(QStringLiteral(" \t "));
  Script.ExpectMessage(QStringLiteral("Et ole määritellyt erotinmerkkiä."), IDOK);
  L->Seuraava->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Maaritykset);
  L->EroEdit()->SetText(QStringLiteral(" ; "));
  EXPECT_EQ(S().Erotinmerkki(), QStringLiteral(";"));
  // A ticked file box with an empty name: "output.txt" on the desktop.
  L->TiedostoonChk->SetChecked(true);
  // The empty name is filled in as the settings step is left, so the path can be checked only
  // after this click.
  L->Seuraava->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Kentat);
  EXPECT_EQ(S().Tiedosto(), IncludeTrailingPathDelimiter(GetDesktopFolder()) + "output.txt");
  Script.ExpectMessage(QStringLiteral("Et ole määritellyt siirrettäviä kenttiä."), IDOK);
  L->Seuraava->Click();
  // Hylkää asks in the middle of the steps.
  Script.ExpectMessage(QStringLiteral("Haluatko keskeyttää tiedonsiirron?"), IDNO);
  L->Hylkaa->Click();
  EXPECT_TRUE(L->Visible());

  // A query without a search of its own goes to the cards.
  L->Edellinen->Click();
  L->Edellinen->Click();
  // A query has neither settings nor columns to show, so the way forward and the way back both go
  // directly between the list and the cards. One with a #SEARCH line would run at once instead.
  Valitse(200001);
  L->Seuraava->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Kortit);
  L->Edellinen->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Alku);
}

// Reloading would throw away the user's edits, so the question comes only if the loaded definition
// has been changed. Choosing it again untouched is silent.
TEST_F(FromSelkarFormTest, ChoosingTheLoadedDefinitionAgainAsksOnlyAfterAChange) {
  L->Show();
  Valitse(100001);
  L->Seuraava->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Maaritykset);
  EXPECT_FALSE(L->TyyppiFrame->Enabled()) << "a saved definition keeps its type";
  EXPECT_EQ(L->TyyppiFrame->ItemIndex(), 2);
  EXPECT_EQ(L->MSarjaFrame->ItemIndex(), 1);
  L->Edellinen->Click();
  Valitse(100001);
  EXPECT_EQ(S().KenttaLkm(), 4);
  L->Seuraava->Click();
  L->Seuraava->Click();
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Kentat);
  // Deleted in the data and not with the button, so the change has to be noticed from the transfer
  // itself.
  S().DeleteKenttaOfIndex(0);
  L->Edellinen->Click();
  L->Edellinen->Click();
  // No keeps the edited definition with its three columns. It still counts as changed, which is
  // why the next choice asks the same question again.
  Script.ExpectMessage(QStringLiteral("Haluatko ladata valitun tiedonsiirron määritykset uudelleen?"), IDNO);
  Valitse(100001);
  EXPECT_EQ(S().KenttaLkm(), 3);
  Script.ExpectMessage(QStringLiteral("Haluatko ladata valitun tiedonsiirron määritykset uudelleen?"), IDYES);
  Valitse(100001);
  // The columns are counted after this step, by which time the definition has been loaded afresh
  // with its four.
  L->Seuraava->Click();
  EXPECT_EQ(S().KenttaLkm(), 4);
}

// The selected columns move as a group without changing places with each other. From ABCD with B
// and D selected, "previous" swaps B with A and D with C, giving BADC, while "first" lifts both to
// the top as BDAC. "Next" and "last" mirror this with A and C.
TEST_F(FromSelkarFormTest, MovesKeepTheSelectedColumnsInTheirOrder) {
  UusiSiirto(0, {{"A", 0, "K2"}, {"B", 0, "K2"}, {"C", 0, "K2"}, {"D", 0, "K2"}});
  EXPECT_EQ(Lista(), (QStringList{"A", "B", "C", "D"}));
  // Reads the order from the transfer's data, so that it can be compared apart from what the list
  // shows.
  auto jarjestys = [this] {
    QString s;
    for (const auto& k : S().SiirtoKentat()) s += k->RawNimi();
    return s;
  };
  const struct {
    const char* Nimi;
    std::vector<int> Valitut;
    // A pointer to the form's member, so one loop can press a different button in each case.
    TBitBtn* TFromSelkarForm::*Nappi;
    const char* Tulos;
  } tapaukset[] = {
      {"previous", {1, 3}, &TFromSelkarForm::MovePrevBtn, "BADC"},
      {"first", {1, 3}, &TFromSelkarForm::MoveFirstBtn, "BDAC"},
      {"next", {0, 2}, &TFromSelkarForm::MoveNextBtn, "BADC"},
      {"last", {0, 2}, &TFromSelkarForm::MoveLastBtn, "BDAC"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Back to A B C D.
    while (S().KenttaLkm() > 0) S().DeleteKenttaOfIndex(0);
    for (const char* n : {"A", "B", "C", "D"}) {
      auto k = std::make_unique<TFrKentta>(Opp);
      k->SetNimi(QString::fromLatin1(n));
      S().AddKentta(std::move(k));
    }
    // The columns were rebuilt in the data alone. The list has to be drawn again before rows are
    // selected in it, or the selection would fall on the old rows.
    L->NaytaVaihe();
    ValitseRivit(t.Valitut);
    ASSERT_TRUE((L.get()->*t.Nappi)->Enabled());
    (L.get()->*t.Nappi)->Click();
    EXPECT_EQ(jarjestys(), QString::fromLatin1(t.Tulos));
    EXPECT_EQ(Lista().join(QString()), QString::fromLatin1(t.Tulos));
    // A column's number in the list is its place in the transfer. If the numbers moved along with
    // the rows, the next edit or delete would hit the wrong column.
    for (int i = 0; i < L->SaverList->Count(); ++i) EXPECT_EQ(L->SaverList->GetNum(i), i);
  }
  // Two selected: no "Muuta"; deleting takes exactly them.
  ValitseRivit({0, 3});
  EXPECT_FALSE(L->MuutaBtn->Enabled());
  L->Poista->Click();
  EXPECT_EQ(jarjestys(), QStringLiteral("DA"));
  EXPECT_EQ(Lista(), (QStringList{"D", "A"}));
}

TEST_F(FromSelkarFormTest, ColumnsFromTheSearchWindowTextsAndKeywords) {
  UusiSiirto(2, {});
  // Two fields chosen in the search window; fixed width asks their lengths.
  Script.ExpectModal(QStringLiteral("Määritä siirtotiedostoon lisättävä tieto"), [](TCustomForm& F) {
    auto& r = dynamic_cast<THakuRuutu&>(F);
    EXPECT_TRUE(r.KysyMultiRivi());
    r.SetHakuRivi(QStringLiteral("K2"));
    r.Ok->Click();
    return r.ModalResult();
  });
  // The length question repeats until the answer is a positive number: "abc" and "0" are turned
  // down and 12 is taken. The answers are used up in this order.
  Vastaa(QStringLiteral("Anna kentän \"Sukunimi\" pituus"), QStringLiteral("abc"));
  Vastaa(QStringLiteral("Anna kentän \"Sukunimi\" pituus"), QStringLiteral("0"));
  Vastaa(QStringLiteral("Anna kentän \"Sukunimi\" pituus"), QStringLiteral("12"));
  L->LisaaDat->Click();
  ASSERT_EQ(S().KenttaLkm(), 1);
  EXPECT_EQ(S().GetKenttaOfIndex(0)->Maaritys(), QStringLiteral("K2"));
  EXPECT_EQ(Lista(), QStringList{"Sukunimi, pituus 12"});
  // Cancelling the length drops the new column.
  Script.ExpectModal(QStringLiteral("Määritä siirtotiedostoon lisättävä tieto"), [](TCustomForm& F) {
    auto& r = dynamic_cast<THakuRuutu&>(F);
    r.SetHakuRivi(QStringLiteral("K3"));
    r.Ok->Click();
    return r.ModalResult();
  });
  // The last argument false means the question was cancelled. The column had been chosen already,
  // so the count must stay at one.
  Vastaa(QStringLiteral("Anna kentän \"Etunimet\" pituus"), QString(), false);
  L->LisaaDat->Click();
  EXPECT_EQ(S().KenttaLkm(), 1);

  // A constant text gets the length of its text.
  Vastaa(QStringLiteral("Määritä vakioteksti"), QStringLiteral("EOL"));
  L->LisaaTxt->Click();
  ASSERT_EQ(S().KenttaLkm(), 2);
  EXPECT_EQ(S().GetKenttaOfIndex(1)->Pituus(), 3);
  EXPECT_EQ(Lista().back(), QStringLiteral("Teksti: \"EOL\""));
  ValitseRivit({1});
  Vastaa(QStringLiteral("Määritä vakioteksti"), QStringLiteral("LOPPU"));
  L->MuutaBtn->Click();
  EXPECT_EQ(S().GetKenttaOfIndex(1)->RawNimi(), QStringLiteral("LOPPU"));
  EXPECT_EQ(S().GetKenttaOfIndex(1)->Pituus(), 5);

  // Keywords: SPC wants a positive number.
  ValitseRivit({0});
  // The refused -1 brings an error and then the same question again. The accepted number becomes
  // part of the keyword, so 3 gives SPC3.
  Vastaa(QStringLiteral("Monennenko merkin perään lisätään välilyönti?"), QStringLiteral("-1"));
  Kysymys(QStringLiteral("Virheellinen arvo"), QStringLiteral("Arvon täytyy olla numero ja suurempi kuin 0."), 'o',
          IDI_ERROR);
  Vastaa(QStringLiteral("Monennenko merkin perään lisätään välilyönti?"), QStringLiteral("3"));
  L->SpcMnu->Click();
  EXPECT_EQ(S().GetKenttaOfIndex(0)->Handler(), QStringLiteral("SPC3"));
  EXPECT_EQ(Lista().front(), QStringLiteral("Sukunimi, pituus 12, SPC3"));
  // A cancelled question leaves the earlier keyword in place.
  Vastaa(QStringLiteral("Montako merkkiä poistetaan tiedon alusta?"), QString(), false);
  L->DelbgnMnu->Click();
  EXPECT_EQ(S().GetKenttaOfIndex(0)->Handler(), QStringLiteral("SPC3"));
  // A new keyword takes the place of the old one; the two are not joined. The next command empties
  // it.
  L->Date2Mnu->Click();
  EXPECT_EQ(S().GetKenttaOfIndex(0)->Handler(), QStringLiteral("VVVVKKPP"));
  L->TyhjaaMnu->Click();
  EXPECT_EQ(S().GetKenttaOfIndex(0)->Handler(), QString());
  EXPECT_TRUE(L->PopupMnu->ShowItemHints());
  EXPECT_EQ(L->Strip3Mnu->Hint(), QStringLiteral("Välilyönnein erotelluista tiedoista ensimmäinen pois"));
}

TEST_F(FromSelkarFormTest, CardsBySearchAndByTheWindowsSelection) {
  // Cards 3 and 1 are given out of order, so the sorted result below cannot come from the order of
  // the selection.
  L->SetValitut({3, 1});
  UusiSiirto(0, {{"Sukunimi", 0, "K2"}});
  L->Seuraava->Click();
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Kortit);
  EXPECT_EQ(L->LisaaDat->Caption(), QStringLiteral("Hae"));
  EXPECT_TRUE(L->LisaaTxt->Enabled());
  Script.ExpectMessage(QStringLiteral("Et ole määritellyt siirrettäviä kortteja."), IDOK);
  L->Seuraava->Click();
  L->LisaaTxt->Click();
  EXPECT_EQ(Lista(), (QStringList{"Aalto Aino", "Carlsson Carl"})) << "the register's sort order";
  // The search replaces the cards in the list and does not add to them: Aalto and Carlsson are
  // gone afterwards. Its condition is also kept in the transfer.
  Script.ExpectModal(QString(), [](TCustomForm& F) {
    auto& r = dynamic_cast<THakuRuutu&>(F);
    EXPECT_EQ(r.RuutuTyyppi(), rtHaku);
    r.SetHakuRivi(QStringLiteral("K2=\"B*\" OR K2=\"V*\""));
    r.Ok->Click();
    return r.ModalResult();
  });
  L->LisaaDat->Click();
  EXPECT_EQ(Lista(), (QStringList{"Berg Bertta", "Virtanen Ville"}));
  EXPECT_TRUE(S().RekKorttiHaku().contains(QStringLiteral("K2=\"B*\"")));
  ValitseRivit({0});
  EXPECT_TRUE(L->Poista->Enabled());
  L->Poista->Click();
  ASSERT_EQ(S().RekKortit().size(), 1u);
  // Removing the first row, Berg, must remove the same card from the data, not just from the list.
  // Card 4, Virtanen, is what remains.
  EXPECT_EQ(S().RekKortit()[0].Numero, 4);
}

TEST_F(FromSelkarFormTest, SavingADefinitionMakesAnOwnCard) {
  // The comma in the name and the keyword after the expression test how a column is stored. The
  // card's row 100 keeps the name as it is, puts quotes around K2 and leaves the keyword outside
  // them.
  UusiSiirto(3, {{"Suku, nimi", 0, "K2, DELSPC"}});
  S().SetTiedosto(QStringLiteral("/tmp/x.txt"));
  S().SetLainausmerkit(true);
  // Goes straight to the saving step; no transfer has to be run for the definition to be saved.
  S().SetVaihe(TFromSiirtoVaihe::Tallennus);
  L->NaytaVaihe();
  EXPECT_EQ(L->Seuraava->Caption(), QStringLiteral("Tallenna määritykset"));
  EXPECT_EQ(L->Seuraava->Width(), 150);
  EXPECT_EQ(L->Seuraava->Left() + 150 + 2, L->Hylkaa->Left());
  EXPECT_EQ(L->Hylkaa->Caption(), QStringLiteral("Sulje"));
  // Cancel at the path question saves nothing and stays.
  Vastaa(QStringLiteral("Anna uuden tiedonsiirron nimi"), QStringLiteral("Omat nimet"));
  // The path question comes after the name, as the transfer has a file name set. Cancelling here
  // must drop the whole save, the name already given included.
  Kysymys(QStringLiteral("Tiedostonimen tallennus"), QStringLiteral("Tallennetaanko määrityksiin myös tiedostopolku?"),
          'c', IDI_QUESTION);
  L->Seuraava->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Tallennus);
  EXPECT_EQ(Omat(), 1);
  // No keeps the card without its path, and the window closes.
  Vastaa(QStringLiteral("Anna uuden tiedonsiirron nimi"), QStringLiteral("Omat nimet"));
  Kysymys(QStringLiteral("Tiedostonimen tallennus"), QStringLiteral("Tallennetaanko määrityksiin myös tiedostopolku?"),
          'n');
  L->Seuraava->Click();
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Loppu);
  // The new definition is the last card. Values left out, such as rows 13 and 50, must be missing
  // from the card altogether and not stored as empty.
  const auto kortit = Store().Cards(QStringLiteral("ownsavers"));
  ASSERT_EQ(kortit.size(), 3u) << "card 0 and two definitions";
  const auto& k = kortit.back().second;
  EXPECT_EQ(k.at(2), QByteArray("Omat nimet"));
  EXPECT_EQ(k.at(3), QByteArray("OppHenk"));
  EXPECT_EQ(k.at(10), QByteArray("\x04", 1));
  EXPECT_EQ(k.at(11), QByteArray(";"));
  EXPECT_EQ(k.at(12), QByteArray("1"));
  EXPECT_EQ(k.count(13), 0u);
  EXPECT_EQ(k.at(20), QByteArray("\x01", 1));
  EXPECT_EQ(k.count(50), 0u);
  EXPECT_EQ(k.at(100), QByteArray("Data Suku, nimi,0,\"K2\", DELSPC"));
}

TEST_F(FromSelkarFormTest, WithoutTheOwnRegisterNothingIsSavedAndTheStepStays) {
  UusiSiirto(0, {{"Sukunimi", 0, "K2"}});
  S().SetVaihe(TFromSiirtoVaihe::Tallennus);
  L->NaytaVaihe();
  // The register list without "ownsavers".
  TClientKannat muut;
  muut.AddKanta(QStringLiteral("OppHenk"), QString(), QString(), QString(), 0, 0);
  // The register list is a global pointer and "muut" is a local variable, so the old list has to
  // be put back before the test ends. Otherwise the pointer would outlive what it points to.
  TClientKannat* ennen = ClientKannat();
  SetClientKannat(&muut);
  // The missing register is noticed before a name is asked, so no other dialog is scripted.
  // Staying on the step lets the user try the save again.
  Script.ExpectMessage(QStringLiteral("Ei yhteyttä kantaan. Kirjaudu sisään uudelleen."), IDOK);
  L->Seuraava->Click();
  SetClientKannat(ennen);
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Tallennus);
}

TEST_F(FromSelkarFormTest, DefinitionsTravelAsTdsFiles) {
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03\x20", 4));
  const QString kansio = testsupport::NewTempFolder("tds-wizard");
  L->Show();
  Valitse(100001);
  // Two dialogs follow one click: the save dialog, which suggests the definition's name with
  // ".tds", and then a message telling the file and its folder.
  Script.ExpectSaveFile(QStringLiteral("Tallenna tiedonsiirron määritykset"), kansio + "nimilista.tds");
  Script.ExpectMessage(QStringLiteral("nimilista.tds"), IDOK);
  L->VieTiedonsiirto->Click();
  EXPECT_EQ(Script.LastFile().FileName, QStringLiteral("Nimilista vakiomittaisena.tds"));
  EXPECT_TRUE(Script.LastFile().OverwritePrompt);
  EXPECT_EQ(Script.LastMessage().Text, QStringLiteral("Tiedosto \"nimilista.tds\" tallennettiin hakemistoon:") +
                                           QDir::toNativeSeparators(QDir(kansio).absolutePath()));
  // A plain message: the program's title, an OK button.
  EXPECT_EQ(Script.LastMessage().Caption, Application->Title());
  EXPECT_EQ(Script.LastMessage().Buttons, std::vector<int>{mrOk});
  EXPECT_EQ(TarkistaMaaritysTiedosto(kansio + "nimilista.tds", Opp), QString());

  // Back in: the name exists in another letter case, so another is asked.
  QByteArray sisalto = testsupport::ReadAll(kansio + "nimilista.tds");
  // The definition is still stored under its first name, so changing just the letter case in the
  // file shows that names are compared without regard to case.
  sisalto.replace("nimi=Nimilista vakiomittaisena", "nimi=NIMILISTA VAKIOMITTAISENA");
  testsupport::WriteFile(kansio + "nimilista.tds", sisalto);
  Script.ExpectOpenFile(QStringLiteral("Avaa tiedonsiirron määritystiedosto"), {kansio + "nimilista.tds"});
  // The first answer differs from the stored name in case only, so it is refused with the same
  // question. "Tuotu lista" is free and gets stored.
  Vastaa(QStringLiteral("Tällä nimellä on löytyy jo tiedonsiirto. Anna jokin muu nimi."),
         QStringLiteral("nimilista VAKIOMITTAISENA"));
  Vastaa(QStringLiteral("Tällä nimellä on löytyy jo tiedonsiirto. Anna jokin muu nimi."), QStringLiteral("Tuotu lista"));
  L->TuoTiedonsiirto->Click();
  EXPECT_EQ(Omat(), 2);
  EXPECT_TRUE(Lista().contains(QStringLiteral("Tuotu lista")));
  // An empty answer ends the import without storing.
  Script.ExpectOpenFile(QStringLiteral("Avaa tiedonsiirron määritystiedosto"), {kansio + "nimilista.tds"});
  Vastaa(QStringLiteral("Tällä nimellä on löytyy jo tiedonsiirto. Anna jokin muu nimi."), QString());
  L->TuoTiedonsiirto->Click();
  EXPECT_EQ(Omat(), 2);
}

}  // namespace

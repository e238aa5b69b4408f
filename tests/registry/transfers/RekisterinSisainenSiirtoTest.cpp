// The transfer inside one register: the chosen cards' fields exported into
// memory and read back into the same cards, matched by card number.
#include <gtest/gtest.h>

#include "controls/HakuriviAsText.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "registry/transfers/SiirrotRekisterinSisalla.h"
#include "registry/transfers/ToSelkarFormTestSupport.h"
#include "support/KayttajanSyote.h"

using namespace toselkartesti;

namespace {

// Drives the import wizard by its step numbers. Tietoihin goes from the settings at 1 through 3
// and 4 to the data at 5, and Tallenna continues from 5 through 7 to 8, so they have to be called
// in that order. An ASSERT that fails inside them leaves only the helper, not the test that called
// it.
class RekisterinSisainenSiirtoTest : public TToSelkarFixture {
 protected:
  // The import side on its own, over lines of the own transfer format.
  std::unique_ptr<TToRekisterinSisallaForm> Tuonti(const QStringList& Rivit) {
    // The lines take the place of an export's result, so the import can be tested with records
    // that an export of chosen cards would not give.
    auto t = std::make_unique<TToRekisterinSisallaForm>(nullptr);
    t->SetKanta(Opp);
    t->SetSiirtoData(Rivit);
    return t;
  }
  // Leaves the settings and the fields (all checked) for the data.
  void Tietoihin(TToSelkarForm& T) {
    // Step 2 is passed over: Next leads from the settings straight to the fields at 3.
    T.Seuraava->Click();
    ASSERT_EQ(T.Vaihe(), 3);
    T.ValKaikkiBtn->Click();
    T.Seuraava->Click();
    ASSERT_EQ(T.Vaihe(), 4);
    // The card number is preselected.
    EXPECT_EQ(T.TunnistusLista->ItemIndex(), 0);
    T.Seuraava->Click();
    ASSERT_EQ(T.Vaihe(), 5);
  }
  void Tallenna(TToSelkarForm& T) {
    T.Seuraava->Click();
    ASSERT_EQ(T.Vaihe(), 7);
    // The answer and OdotaTallennus are both set up before the second click, because the question
    // comes up while that click is still being handled.
    Kysymys(QStringLiteral("Haluatko varmasti siirtää?"), QString(), 'y');
    OdotaTallennus();
    T.Seuraava->Click();
    ASSERT_EQ(T.Vaihe(), 8);
  }
};

TEST_F(RekisterinSisainenSiirtoTest, RecordsOfNoCardAreNeverSaved) {
  // Card 1 exists in the register and 99999 does not. The Korttinumero column is what ties a
  // record to its card.
  auto t = Tuonti({"OHJELMA Selkar", "SIIRTOHEADER 2", "Korttinumero", "Puhelin", "SIIRTO 2", "1", "040 111",
                   "SIIRTO 2", "99999", "040 999"});
  t->Show();
  // The run starts at the settings, without Previous, the character set
  // fixed and "all as new" not offered.
  EXPECT_EQ(t->Vaihe(), 1);
  EXPECT_EQ(t->Caption(), QStringLiteral("Siirto rekisterin sisällä"));
  EXPECT_FALSE(t->EdellinenBtn->Visible());
  EXPECT_FALSE(t->MSarjaFrame->Enabled());
  EXPECT_FALSE(t->KaikkiUutenaChk->Visible());
  Tietoihin(*t);
  // The unknown card's record stays hidden; only the existing card shows.
  EXPECT_FALSE(t->FUudetChk->Checked() || t->FUudetChk->Enabled());
  EXPECT_FALSE(t->FUudetLbl->Visible());
  EXPECT_EQ(t->SiirtoLista->UniqLineCount(), 2);
  EXPECT_EQ(t->SiirtoLista->LineCount(), 2) << "card 1 and its existing card";
  // Nor do the other filter's clicks let the new card in.
  auto ruutuun = [](TControl* C) { syote::Klikkaa(C, 6, C->Height() / 2); };
  // The first click clears the box and the second sets it again, so the list is filtered anew both
  // times and ends in the state it started from. The ASSERT that follows also shows that the
  // clicks really hit the box, without which the check on the other box would prove nothing.
  ruutuun(t->FMuuttuvatChk);
  ruutuun(t->FMuuttuvatChk);
  ASSERT_TRUE(t->FMuuttuvatChk->Checked());
  EXPECT_FALSE(t->FUudetChk->Enabled());
  ruutuun(t->FUudetChk);
  EXPECT_FALSE(t->FUudetChk->Checked());
  EXPECT_FALSE(t->FUudetLbl->Visible());
  EXPECT_EQ(t->SiirtoLista->LineCount(), 2);
  // Empties the request log, so the count of SAVM below covers this save alone.
  FServer.ClearRequests();
  Tallenna(*t);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  for (const TTallennettu& m : Tallennetut(saves[0])) {
    EXPECT_EQ(m.Kortti, 1) << m;
  }
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 22), QByteArray("040 111"));
  EXPECT_EQ(t->AinoaMuuttunut, 1);
  t->Hylkaa->Click();
}

TEST_F(RekisterinSisainenSiirtoTest, ExportIntoMemoryThenImportIntoTheSameCards) {
  // The e-mail addresses become the phone numbers of cards 1 and 2.
  Script.ExpectModal(QStringLiteral("Siirto rekisterin sisällä"), [this](TCustomForm& F) {
    auto& w = dynamic_cast<TFromRekisterinSisallaForm&>(F);
    EXPECT_EQ(w.Siirto()->Vaihe(), TFromSiirtoVaihe::Kentat);
    EXPECT_FALSE(w.Edellinen->Visible());
    EXPECT_EQ(w.SaverList->Items()->Get(0), QStringLiteral("Korttinumero"));
    EXPECT_EQ(w.SaverList->PopupMenu(), w.PopupMnu) << "the columns take their keywords here too";
    // The column's expression chooses the source and its name the target: K21 reads the e-mail
    // address, and the name Puhelin leads the import to the phone number, field 22.
    auto k = std::make_unique<TFrKentta>(Opp);
    k->SetNimi(QStringLiteral("Puhelin"));
    k->SetMaaritys(QStringLiteral("K21"));
    w.Siirto()->AddKentta(std::move(k));
    w.Seuraava->Click();
    EXPECT_EQ(w.Siirto()->Vaihe(), TFromSiirtoVaihe::Kortit);
    // The register window's chosen cards.
    w.LisaaTxt->Click();
    w.Seuraava->Click();
    // The form's own result is handed back, so Init goes on to the import just as it would after a
    // user's clicks.
    return w.ModalResult();
  });
  // Both forms have the same caption, so the order of the two expectations matters: export first,
  // then import. The cast to a reference throws if the wrong form comes up.
  Script.ExpectModal(QStringLiteral("Siirto rekisterin sisällä"), [this](TCustomForm& F) {
    auto& t = dynamic_cast<TToRekisterinSisallaForm&>(F);
    Tietoihin(t);
    Tallenna(t);
    t.Hylkaa->Click();
    return t.ModalResult();
  });
  // Read before the transfer, and required not to be empty: two empty fields would compare equal
  // below and the test would pass without anything having moved.
  const QByteArray posti1 = Store().Field(QStringLiteral("OppHenk"), 1, 21);
  const QByteArray posti2 = Store().Field(QStringLiteral("OppHenk"), 2, 21);
  ASSERT_FALSE(posti1.isEmpty());
  // Runs both forms; the cards are checked right after it returns.
  TRekisterinSisainenSiirto::Init(nullptr, Opp, nullptr, {1, 2});
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 22), posti1);
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 2, 22), posti2);
}

TEST_F(RekisterinSisainenSiirtoTest, CancellingTheImportLeavesTheRegisterAsItWas) {
  const QByteArray ennen = Store().CardBytes(QStringLiteral("OppHenk"), 1);
  Script.ExpectModal(QStringLiteral("Siirto rekisterin sisällä"), [this](TCustomForm& F) {
    auto& w = dynamic_cast<TFromRekisterinSisallaForm&>(F);
    auto k = std::make_unique<TFrKentta>(Opp);
    k->SetNimi(QStringLiteral("Puhelin"));
    k->SetMaaritys(QStringLiteral("K21"));
    w.Siirto()->AddKentta(std::move(k));
    w.Seuraava->Click();
    w.LisaaTxt->Click();
    w.Seuraava->Click();
    return w.ModalResult();
  });
  Script.ExpectModal(QStringLiteral("Siirto rekisterin sisällä"), [this](TCustomForm& F) {
    auto& t = dynamic_cast<TToRekisterinSisallaForm&>(F);
    Tietoihin(t);
    // The import is given up at step 5, when the records have been read and matched but nothing
    // has been saved.
    Kysymys(QStringLiteral("Haluatko varmasti lopettaa?"), QStringLiteral("Haluatko keskeyttää tiedonsiirron?"), 'y');
    t.Hylkaa->Click();
    return t.ModalResult();
  });
  TRekisterinSisainenSiirto::Init(nullptr, Opp, nullptr, {1});
  // Two separate proofs: no save request was sent, and the stored card is the same byte for byte.
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  EXPECT_EQ(Store().CardBytes(QStringLiteral("OppHenk"), 1), ennen);
}

TEST_F(RekisterinSisainenSiirtoTest, TheExportStartsFromTheCardNumberAndTheEditorsField) {
  TForm omistaja(nullptr);
  auto* teksti = new TQuorEdit(&omistaja);
  teksti->SetKentta(2);
  teksti->SetCaption(QStringLiteral("Sukunimi"));
  // A text field with a help register.
  auto* vapaa = new TQuorFreeLinkBox(&omistaja);
  vapaa->SetKentta(21);
  vapaa->SetCaption(QStringLiteral("Posti"));
  auto* linkki = new TQuorLinkBox(&omistaja);
  linkki->SetKentta(43);
  linkki->SetCaption(QStringLiteral("Kieli"));
  // Without an editor the export starts with the card number V1 alone; with one, the editor's
  // field follows as a second column. A plain field n becomes Kn, as 2 becomes K2, while a link
  // becomes an expression for the linked card's text.
  const struct {
    const char* Nimi;
    TCaptionControl* Kentta;
    QStringList Lausekkeet;
    QString Toinen;
  } tapaukset[] = {
      {"register window", nullptr, {"V1"}, QString()},
      {"text field", teksti, {"V1", "K2"}, QStringLiteral("Sukunimi")},
      {"free-text link", vapaa, {"V1", "K21"}, QStringLiteral("Posti")},
      // The linked card's display text, named by its readable form.
      {"link", linkki, {"V1", "K43^K2&K43^K3"}, KannanHakuriviAsText(Opp, QStringLiteral("K43^K2&K43^K3"))},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The table row is captured by reference, which holds because the form opens and closes inside
    // the Init call of the same round.
    Script.ExpectModal(QStringLiteral("Siirto rekisterin sisällä"), [&t](TCustomForm& F) {
      auto& w = dynamic_cast<TFromRekisterinSisallaForm&>(F);
      QStringList lausekkeet, nimet;
      for (TFrKentta* k : w.Siirto()->KenttaLista()) {
        lausekkeet << k->Maaritys();
        nimet << k->Nimi();
      }
      EXPECT_EQ(lausekkeet, t.Lausekkeet);
      EXPECT_EQ(nimet.value(0), QStringLiteral("Korttinumero"));
      // value(1) gives an empty string when there is no second column, which is what the register
      // window case expects.
      EXPECT_EQ(nimet.value(1), t.Toinen);
      return static_cast<int>(mrCancel);
    });
    // The form is cancelled, so Init returns false and no import form follows; one would find no
    // expectation in the script.
    EXPECT_FALSE(TRekisterinSisainenSiirto::Init(nullptr, Opp, t.Kentta, {1}));
  }
  // The link case takes its expected name from this same function. This check shows that the
  // function does translate the expression, so that the comparison was not between two raw ones.
  EXPECT_FALSE(KannanHakuriviAsText(Opp, QStringLiteral("K43^K2&K43^K3")).contains(QStringLiteral("K43")));
}

}  // namespace

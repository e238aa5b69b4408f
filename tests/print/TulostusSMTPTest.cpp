/*
 * Checks the e-mail logic on its own, without a server or a form: from the choice of a recipient
 * field to the query expression, from the query's answer to recipients, and from sending results
 * to the summary shown to the user. A choice number is split into row codes, which GetAakkostus
 * combines with the field pointers into an expression. The texts such a query returns are then
 * split by GetVastaanottajaTiedot, differently for e-mail and for Suomi.fi messages. The log
 * counts results by status and builds both the summary text and its icon from them.
 */
#include "print/TulostusSMTP.h"
#include "print/TulostusPalvelut.h"

#include <gtest/gtest.h>

#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "record/kenttamaar.h"

namespace {

// The caller owns the definition. TSMTPVastaanottajaMaaritys is given plain pointers to it, so the
// returned object has to live as long as those pointers are used.
std::unique_ptr<TKenttaMaaritys> Kentta(int Numero) {
  auto k = std::make_unique<TKenttaMaaritys>();
  k->SetNumero(Numero);
  return k;
}

TEST(TulostusSMTPTest, ChoiceNumbersCarryTheRowCodesAndTheExpressionFollowsThem) {
  // The e-mail row code counts millions, the link row code hundred thousands, and the field number
  // fills the rest: 3 * 1000000 + 2 * 100000 + 12 = 3200012. A field number must therefore stay
  // below 100000.
  EXPECT_EQ(TSMTPVastaanottajaMaaritys::Tunniste(12, 3, 2), 3200012);
  TSMTPVastaanottajaMaaritys v;
  v.AddTunniste(3200012);
  EXPECT_EQ(v.EmailKRivi, 3);
  EXPECT_EQ(v.LinkKRivi, 2);
  EXPECT_EQ(3200012 % 100000, 12);

  auto email = Kentta(12), link = Kentta(114), emo = Kentta(30);
  EXPECT_EQ(v.GetAakkostus(SMTPPdf), QString()) << "no e-mail field, no expression";
  v.EmailKMaar = email.get();
  v.LinkKMaar = link.get();
  // Row codes 1 and 2 appear as they are, code 3 becomes row 10000, and code 0 leaves the brackets
  // out. The path runs from the outermost link inwards: parent link, link, e-mail field.
  EXPECT_EQ(v.GetAakkostus(SMTPPdf), QStringLiteral("K114[2]^K12[10000]"));
  struct Tapaus {
    int Tunniste;
    bool Linkki, Emo;
    const char* Odotus;
  } tapaukset[] = {
      {12, false, false, "K12"},
      {1000012, false, false, "K12[1]"},
      {2000012, false, false, "K12[2]"},
      {100012, true, false, "K114[1]^K12"},
      {3300012, true, true, "K30^K114[10000]^K12[10000]"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Odotus);
    // Clears the row codes and pointers of the previous case before the new ones are set.
    v.Clear();
    v.EmailKMaar = email.get();
    v.LinkKMaar = t.Linkki ? link.get() : nullptr;
    v.EmoLinkKMaar = t.Emo ? emo.get() : nullptr;
    v.AddTunniste(t.Tunniste);
    EXPECT_EQ(v.GetAakkostus(SMTPPdf), QString::fromLatin1(t.Odotus));
  }

  // National e-messages: students with the e-mail field in the register.
  struct Sotu : TTulostusPalvelut {
    // Returns the kind of register and passes the field number back through c. Inside this struct
    // Kentta is the member below, which hides the function of the same name.
    TSuomiFiRecipientDatabase SotuKanta(const TKenttaMaaritys*, int32_t& c) override {
      c = Kentta;
      return Kanta;
    }
    int32_t Kentta = 5;
    TSuomiFiRecipientDatabase Kanta = srdbStudents;
  } sotu;
  // Puts sotu in use as the program's print services. It is declared after sotu and so ends before
  // it.
  TTulostusPalvelutScope scope(sotu);
  v.Clear();
  v.EmailKMaar = email.get();
  EXPECT_EQ(v.GetAakkostus(SuomiFiPdf), QStringLiteral("\"\"+V1+\"<|>\"+K5"));
  // GetAakkostus also stores the register kind it was given. Reading the answers later depends on
  // it, as the next test shows by setting it by hand.
  EXPECT_EQ(v.SuomiFiKanta, srdbStudents);
  sotu.Kentta = 0;
  sotu.Kanta = srdbUnknown;
  EXPECT_EQ(v.GetAakkostus(SuomiFiPdf), QString()) << "an unknown kind gives nothing";
}

TEST(TulostusSMTPTest, RecipientTextsBecomeOneMailPerCardOrOneMessagePerPerson) {
  TSMTPLahettaja l;
  // Each text is what the query gave for one card. An e-mail text is a comma-separated list of
  // addresses; in the text of card 9 each person is a card number and an identity code, both
  // closed by "<|>".
  l.VastaanottajaLista = {
      {7, QStringLiteral("maija@example.fi,ei osoite")},
      {8, QStringLiteral("\"a@b.fi\",c@d.fi")},
      {9, QStringLiteral("41<|>131052-308T<|>,42<|>131052-308T<|>,43<|>010101-123N<|>")},
      {10, QString()},
  };
  TSMTPVastaanottajaTiedotArray m = l.GetVastaanottajaTiedot(7, mtSMTP);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0]->Email, (QStringList{QStringLiteral("maija@example.fi"), QStringLiteral("ei osoite")}));
  m = l.GetVastaanottajaTiedot(8, mtSMTP);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0]->Email.front(), QStringLiteral("\"a@b.fi\"")) << "quotes stay";
  EXPECT_FALSE(SMTPOsoiteKelpaa(m[0]->Email.front()));
  EXPECT_EQ(m[0]->EmailAsText(), QStringLiteral("\"a@b.fi\",c@d.fi"));
  EXPECT_TRUE(l.GetVastaanottajaTiedot(10, mtSMTP).empty()) << "no text, no recipient";
  EXPECT_TRUE(l.GetVastaanottajaTiedot(99, mtSMTP).empty());

  l.Vastaanottaja()->SuomiFiKanta = srdbStudentsGuardians;
  m = l.GetVastaanottajaTiedot(9, mtSuomiFi);
  // Cards 41 and 42 share a code, so the first is kept and 42 is dropped. Card 43 has its own code
  // and becomes the second message.
  ASSERT_EQ(m.size(), 2u) << "two guardians with one identity code give one message";
  EXPECT_EQ(m[0]->SuomiFi->Card, 41);
  EXPECT_EQ(m[0]->SuomiFi->SSN, QStringLiteral("131052-308T"));
  EXPECT_EQ(m[0]->SuomiFi->Database, srdbStudentsGuardians);
  EXPECT_EQ(m[1]->SuomiFi->Card, 43);
}

TEST(TulostusSMTPTest, AddressCheck) {
  struct Tapaus {
    const char* Osoite;
    bool Kelpaa;
  } tapaukset[] = {{"Maija.Meikalainen@Example.fi", true}, {" a+b_c@x-y.fi ", true}, {"äö@å.fi", true},
                   {"ei osoite", false},                   {"a@@b.fi", false},       {"a..b@c.fi", false},
                   {".a@b.fi", false},                     {"a.@b.fi", false},       {"a@b.f", false},
                   {"a@bfi", false},                       {"a b@c.fi", false},      {"@b.fi", false}};
  for (const Tapaus& t : tapaukset) EXPECT_EQ(SMTPOsoiteKelpaa(QString::fromUtf8(t.Osoite)), t.Kelpaa) << t.Osoite;
}

TEST(TulostusSMTPTest, SummaryCountsAndIcons) {
  TSMTPLahetysLog log;
  unsigned ikoni = 0;
  EXPECT_EQ(log.RaporttiTeksti(ikoni), QStringLiteral("Yhtään viestiä ei lähetetty!"));
  EXPECT_EQ(ikoni, MB_ICONINFORMATION);
  log.Add(ltSent, 0);
  log.Add(ltSuomiFiAllreadySent, 0);
  EXPECT_EQ(log.RaporttiTeksti(ikoni),
            QStringLiteral("Viestejä tallennettiin: 1\r\n\r\n - Samat Suomi.fi-viestit oli jo aiemmin lähetetty "
                           "henkilöille: 1"));
  EXPECT_EQ(ikoni, MB_ICONINFORMATION) << "sent before alone is no warning";
  log.Add(ltInvalidEmail, 7);
  log.Add(ltError, 0);
  // The already sent message counts here along with the invalid address and the error, although on
  // its own it did not change the icon. The message that was sent is left out.
  EXPECT_EQ(log.VirheLkm(), 3);
  EXPECT_EQ(log.Cards(), TIntegerArray{7});
  const QString t = log.RaporttiTeksti(ikoni);
  EXPECT_EQ(ikoni, MB_ICONWARNING);
  EXPECT_TRUE(t.endsWith(QStringLiteral(
      "\r\n - Virheellisiä määrityksiä: 1\r\n\r\nVirheelliset kortit:\r\n - Virheellisiä sähköpostiosoitteita: 1")))
      << t.toStdString();
  log.Clear();
  EXPECT_EQ(log.VirheLkm(), 0);
  EXPECT_TRUE(log.Cards().empty());

  // The summary without a register: information only, no link, OK.
  log.Add(ltSent, 0);
  TInteractionScript script;
  QString viesti;
  // Starts as the opposite of the expected value, so the check at the end also proves that the
  // handler ran and read the link.
  bool linkki = true;
  int kuva = 0;
  script.ExpectModal(QStringLiteral("Yhteenveto"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    viesti = d.Viesti->Text();
    linkki = d.HelpLink->Visible();
    kuva = d.Icon();
    EXPECT_TRUE(d.Ok->Visible());
    EXPECT_FALSE(d.Yes->Visible());
    d.Ok->Click();
    return d.ModalResult();
  });
  log.ShowRaport();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(viesti, QStringLiteral("Viestejä tallennettiin: 1"));
  EXPECT_FALSE(linkki);
  EXPECT_EQ(kuva, IDI_INFORMATION);
}

}  // namespace

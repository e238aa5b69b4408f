// The e-mail tab of a registry printout against the fake registry server:
// the sender from the user's own cards, the recipients of the checked cards
// through the numeric row query, and choosing another recipient field.
#include <gtest/gtest.h>

#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusSMTP.h"
#include "print/TulostusTauluSelkar.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "record/multi.h"
#include "record/kortti.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryTulostus.h"
#include "support/GlobalPrinterScope.h"

namespace tulostussmtphakutest {

// Returns the packed bytes of one field definition, the form in which SetUp stores a register's
// fields on card 0. The link register is set only when a name is given, so a plain field carries
// no link.
QByteArray Maaritys(int32_t Tyyppi, const QString& Nimi, const QString& LinkKanta = QString()) {
  TKenttaMaaritys m;
  m.SetTyyppi(Tyyppi);
  m.SetNimi(Nimi);
  if (!LinkKanta.isEmpty()) m.SetLinkKanta(LinkKanta);
  return m.Maaritys();
}

class TulostusSMTPHakuTest : public sessiontest::TSessionFixture {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk", "Huoltajat", "passwd", "groups", "opthenk", "kouluntiedot"});
    InstallFakeRegistryTulostus(FServer);
    // This global pointer refers to a member of the fixture, so TearDown has to set it back to
    // null before the fixture goes away.
    SetSelkarKentat(&FKentat);
    // Students: an e-mail field, the identity code and a link to guardians
    // whose e-mail field has rows.
    TRekKorttiBase opp;
    // The first argument is the field's number, not its place in the card: the tests later expect
    // 13 and 114 back from Numero(), and 12 in the query as K12.
    opp.Add(5, Maaritys(3, QStringLiteral("Henkilötunnus")));
    opp.Add(12, Maaritys(0, QStringLiteral("Sähköpostiosoite")));
    opp.Add(114, Maaritys(-1, QStringLiteral("Huoltajat"), QStringLiteral("Huoltajat")));
    FStore->Put("OppHenk", 0, {{1, opp.Data()}});
    TRekKorttiBase huo;
    huo.Add(13, Maaritys(10, QStringLiteral("Sähköpostiosoitteet")));
    FStore->Put("Huoltajat", 0, {{1, huo.Data()}});
    // Cards 7, 8 and 9 all have an address in field 12, but only 7 and 8 are checked below. A
    // query that ignored the check marks would show up as a third recipient.
    FStore->Put("OppHenk", 7, {{12, "aino@example.fi"}});
    FStore->Put("OppHenk", 8, {{12, "bo@example.fi"}});
    FStore->Put("OppHenk", 9, {{12, "cecilia@example.fi"}});
    // The user, in a group that may e-mail printouts of students.
    FStore->Put("passwd", 12,
                {{7, "Maija Meikäläinen"}, {15, "maija@koulu.fi"}, {10, TLinkMulti::ToMulti(TIntegerArray{3})}});
    // The user's card 12 points to this group through the 3 in its field 10. Field 1000 holds the
    // group's rights; the second test step takes 44 away from the list.
    FStore->Put("groups", 3, {{1, "ryhmä"}, {1000, FakeRegistryTulostusOikeudet("opphenk", {5, 44})}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    // The rights are read for the user set on the line before, and both come after the cards are
    // in the store.
    FTalk->Oikeudet()->ReadOikeudet();

    Form = std::make_unique<TTulostusValintaForm>();
    // Lista and ListaNumerot run in parallel: row 0 stands for card 7, row 1 for card 8 and row 2
    // for card 9. A row added to one must be added to the other.
    for (int32_t n : {7, 8, 9}) {
      Form->Lista->Items()->Add(QStringLiteral("Kortti %1").arg(n));
      Form->ListaNumerot.push_back(n);
    }
    Form->Lista->SetChecked(0, true);
    Form->Lista->SetChecked(1, true);
    T = std::make_unique<TTulostusTauluSelkar>();
    T->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    T->SetTulostusForm(Form.get());
  }
  void TearDown() override {
    // T was given the form as a plain pointer, so it is destroyed before the form.
    T.reset();
    Form.reset();
    SetSelkarKentat(nullptr);
    // Fails the test if a dialog the script expected was never opened.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  // The e-mail tab chosen, as the user clicks it.
  void SahkopostiTabi() {
    // The tab is looked up by its target instead of a fixed index, because the number of tabs
    // depends on the rights and the fields offered. The change handler is then called by hand with
    // the new index in place.
    for (int i = 0; i < Form->TulostusTapaTab->Tabs()->Count(); ++i)
      if (Form->TulostusTapaKohde(i) == SMTPPdf) Form->TulostusTapaTab->SetTabIndex(i);
    Form->TulostusTapaTabChange(Form->TulostusTapaTab);
  }
  // Gives the expression of the latest row query, or an empty string when none was sent. The
  // payload starts with length-prefixed strings; the first two are read just to move past them,
  // and the third is the expression.
  QString NumrLauseke() {
    const auto r = FServer.RequestsFor("NUMR");
    if (r.empty()) return QString();
    fakeserver::TFakeReader l{r.back().Payload};
    l.Len16();
    l.Len16();
    return fakeserver::DecodeText(l.Len16());
  }

  TSelkarKentat FKentat;
  TInteractionScript Script;
  std::unique_ptr<TTulostusValintaForm> Form;
  std::unique_ptr<TTulostusTauluSelkar> T;
};

TEST_F(TulostusSMTPHakuTest, TheSenderComesFromTheUsersCardAndTheRecipientsFromTheCheckedCards) {
  ASSERT_NE(T->Kanta(), nullptr);
  T->SetSMTPLahetysKentat(SMTPPdf, {{12, QStringLiteral("Sähköpostiosoite")}});
  // The name comes from field 7 and the address from field 15 of the user's card 12. The name is
  // put in quotes and the address in angle brackets.
  EXPECT_EQ(Form->SMTPLahettaja(), QStringLiteral("\"Maija Meikäläinen\" <maija@koulu.fi>"));
  EXPECT_FALSE(FServer.RequestsFor("GETP").empty());
  SahkopostiTabi();
  ASSERT_EQ(Form->GetSMTPVastaanottaja(), IntToVarRaw(1)) << "the one choice is chosen";
  ASSERT_TRUE(T->ValmisteleLahetys(SMTPPdf));
  EXPECT_EQ(NumrLauseke(), QStringLiteral("K12"));
  const TPikaHakuOsumat odotetut{{7, QStringLiteral("aino@example.fi")}, {8, QStringLiteral("bo@example.fi")}};
  ASSERT_EQ(T->SMTPLahettaja()->VastaanottajaLista.size(), odotetut.size());
  // Comparing by index makes the order count as well. The size is asserted first, so a short list
  // ends the test before an index runs past its end.
  for (size_t i = 0; i < odotetut.size(); ++i) {
    EXPECT_EQ(T->SMTPLahettaja()->VastaanottajaLista[i].Numero, odotetut[i].Numero);
    EXPECT_EQ(T->SMTPLahettaja()->VastaanottajaLista[i].Nimi, odotetut[i].Nimi);
  }
  EXPECT_EQ(T->SMTPLahettaja()->LahettajaOsoite, QStringLiteral("maija@koulu.fi"));
  EXPECT_EQ(T->SMTPLahettaja()->LahettajaNimi, QStringLiteral("Maija Meikäläinen"));

  // No choices given: the link to the guardians' e-mail field still offers
  // the tab.
  TTulostusValintaForm linkilla;
  // T keeps a pointer to this local form. The fixture's form is set back further down, so that T,
  // which lives until TearDown, is not left pointing at a form that has gone out of scope.
  T->SetTulostusForm(&linkilla);
  const int ennen = linkilla.TulostusTapaTab->Tabs()->Count();
  T->SetSMTPLahetysKentat(SMTPPdf, {});
  EXPECT_EQ(linkilla.TulostusTapaTab->Tabs()->Count(), ennen + 1);
  T->SetTulostusForm(Form.get());

  // Without right 44 on the register the tab is not offered.
  FStore->Put("groups", 3, {{1, "ryhmä"}, {1000, FakeRegistryTulostusOikeudet("opphenk", {5})}});
  // The group's card has just changed, so the rights are read again before the tab is asked for.
  // The choice given below is the same one that produced the tab at the start, which leaves the
  // missing right as the difference.
  FTalk->Oikeudet()->ReadOikeudet();
  TTulostusValintaForm toinen;
  T->SetTulostusForm(&toinen);
  const int tabeja = toinen.TulostusTapaTab->Tabs()->Count();
  T->SetSMTPLahetysKentat(SMTPPdf, {{12, QStringLiteral("Sähköpostiosoite")}});
  EXPECT_EQ(toinen.TulostusTapaTab->Tabs()->Count(), tabeja);
  T->SetTulostusForm(Form.get());
}

TEST_F(TulostusSMTPHakuTest, AnotherRecipientFieldIsPickedFromTheRegistersEmailFieldsAndLinks) {
  T->SetSMTPLahetysKentat(SMTPPdf, {{12, QStringLiteral("Sähköpostiosoite")}});
  SahkopostiTabi();
  QStringList rivit;
  // The script has to know the dialog before the click that opens it. The handler runs while the
  // dialog is open and collects the lines into rivit for the check after the click returns.
  Script.ExpectModal(QStringLiteral("Haetaan kentästä"), [&](TCustomForm& f) {
    auto& p = dynamic_cast<TPickOne&>(f);
    TNumListBox* l = p.ValLista()->ValLista();
    for (int i = 0; i < l->Count(); ++i) rivit << l->Items()->Strings(i);
    // The line names the link, the field behind it and the row. It must come back as link field
    // 114, e-mail field 13 and row 2.
    p.ValLista()->Rivi()->SetText(QStringLiteral("Huoltajat -> Sähköpostiosoitteet [2]"));
    p.Ok->Click();
    return p.ModalResult();
  });
  T->SMTPValListaClick(nullptr);
  // The window shows its lines sorted.
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Huoltajat -> Sähköpostiosoitteet [1]"),
                                QStringLiteral("Huoltajat -> Sähköpostiosoitteet [2]"),
                                QStringLiteral("Huoltajat -> Sähköpostiosoitteet [Viimeinen]"),
                                QStringLiteral("Sähköpostiosoite")}));
  TSMTPVastaanottajaMaaritys* m = T->SMTPLahettaja()->Vastaanottaja();
  ASSERT_NE(m->EmailKMaar, nullptr);
  EXPECT_EQ(m->EmailKMaar->Numero(), 13);
  ASSERT_NE(m->LinkKMaar, nullptr);
  EXPECT_EQ(m->LinkKMaar->Numero(), 114);
  EXPECT_EQ(m->EmailKRivi, 2);
  EXPECT_EQ(Form->GetSMTPVastaanottaja(), IntToVarRaw(1)) << "the combo holds the one picked entry";
  ASSERT_TRUE(T->ValmisteleLahetys(SMTPPdf));
  // The expression follows the link first and then reads the field on the linked card: field 114,
  // then field 13, row 2.
  EXPECT_EQ(NumrLauseke(), QStringLiteral("K114^K13[2]"));

  // Cancelling the pick forgets the chosen field.
  Script.ExpectModal(QStringLiteral("Haetaan kentästä"), [&](TCustomForm& f) {
    auto& p = dynamic_cast<TPickOne&>(f);
    p.Hylkaa->Click();
    return p.ModalResult();
  });
  T->SMTPValListaClick(nullptr);
  // With no e-mail field there is no query expression either, so a cancelled pick does not fall
  // back to the earlier choice.
  EXPECT_EQ(T->SMTPLahettaja()->Vastaanottaja()->EmailKMaar, nullptr);
}

}  // namespace tulostussmtphakutest

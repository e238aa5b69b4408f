// New objects of the base-data window against the fake timetabling server's
// own answers: the request bytes, the change coming back as "CHG" and the
// window showing it, and refusals.
#include <gtest/gtest.h>

#include "PerustietoIkkunaTesti.h"

#include <QtEndian>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriPerustiedot.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/VakriLisaaTALajejaForm.h"
#include "vakri/basedata/VakriPerustietoListaRes.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace fakeperustiedottest {

using perustietotesti::I16;
using perustietotesti::T16;
using perustietotesti::U32;

// Lets a test compare three things after a save: the bytes that were sent, the card the server now
// holds and what the window shows. Kortti gives the card's fields keyed by their item code.
class PerustiedotPalvelimellaTest : public perustietotesti::PerustietoIkkunaTest {
 protected:
  // The fields of the fake's card of the object.
  std::map<int32_t, QByteArray> Kortti(uint32_t Idx) const {
    std::map<int32_t, QByteArray> k;
    FakeVakriParseCard(FServer.Card(FKoulu->KouluId(), Idx), k);
    return k;
  }
};

// Saving a new student takes two requests. RES+ creates the student and yields an index, and COLK
// then uses that index to put the student in the class.
TEST_F(PerustiedotPalvelimellaTest, ANewStudentComesBackIntoTheGridChosenAndInItsClass) {
  TOppPerusTietoEdit* p = f->OppPerus();
  // Class 1 is used here and class 2 for the move at the end, so the demo school needs at least
  // three classes.
  auto* luokka = dynamic_cast<TLuokka*>(VakriOlio(FKoulu->Luokat()->Items(1)));
  ASSERT_NE(luokka, nullptr);
  const int ennen = FKoulu->Oppilaat()->Count();
  p->UusiTieto(nullptr);
  p->OppSukuNimiEdit()->SetText(QStringLiteral("Öhman"));
  p->OppEtuNimiEdit()->SetText(QStringLiteral("Iida"));
  p->LkBox()->ChangeData(IntToVarRaw(static_cast<int32_t>(luokka->Idx())));
  p->TallennaClick();

  const auto uudet = Pyynnot("RES+");
  ASSERT_EQ(uudet.size(), 1u);
  // Text travels as Latin-1 with a 16-bit length in front: Ö is the single byte D6, so "Öhman" has
  // length 5. The hex form makes a failed comparison readable.
  EXPECT_EQ(uudet[0].toHex(' '), (I16(1) + U32(0) + T16("#0_\xd6hman/Iida") + T16("\xd6hman") + T16("Iida") + T16("") +
                                  T16("") + T16("") + T16(""))
                                     .toHex(' '));
  // The index the fake gave to the object it created last. It stays 0 while nothing has been
  // created, which the refusal test relies on.
  const uint32_t idx = FServer.Perustiedot().ViimeIdx();
  ASSERT_GT(idx, 0u);
  const auto colk = Pyynnot("COLK");
  ASSERT_EQ(colk.size(), 1u);
  // The class comes first and the student second.
  EXPECT_EQ(colk[0].toHex(' '), (U32(luokka->Idx()) + U32(idx)).toHex(' '));
  // The server keeps the card with its class ...
  auto kortti = Kortti(idx);
  // Item 3 holds the identifier that was sent, and item 22 the class index in the compact integer
  // form.
  EXPECT_EQ(kortti[3], QByteArray("#0_\xd6hman/Iida"));
  EXPECT_EQ(kortti[22], FakeVakriCompactInt(static_cast<int32_t>(luokka->Idx())));
  // ... and the window shows what came back: a new student, chosen, in the class.
  EXPECT_EQ(FKoulu->Oppilaat()->Count(), ennen + 1);
  auto* uusi = dynamic_cast<TOppilas*>(FKoulu->FindOlio(idx, vakrityyppi::Oppilas));
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->Nimi(), QStringLiteral("Öhman"));
  EXPECT_EQ(uusi->Nimi2(), QStringLiteral("Iida"));
  // The membership is checked from both ends, the student's main group and the class's own list,
  // since either could be left behind.
  EXPECT_EQ(uusi->MainRyhma(), luokka);
  EXPECT_GE(luokka->OppResurssit()->IndexOf(VakriItem(uusi)), 0);
  ASSERT_NE(p->ListaCtrl()->SelectedOlio(), nullptr);
  EXPECT_EQ(VakriOlio(p->ListaCtrl()->SelectedOlio()), uusi);
  EXPECT_EQ(p->OppSukuNimiEdit()->GetDataText(), QStringLiteral("Öhman"));
  // The typed values now equal the stored ones, so there is nothing left to save.
  EXPECT_FALSE(p->TallennaNappi()->Enabled());

  // Moving the student to another class takes it out of the first one.
  auto* toinen = dynamic_cast<TLuokka*>(VakriOlio(FKoulu->Luokat()->Items(2)));
  ASSERT_NE(toinen, nullptr);
  // The student is selected and its data loaded into the fields before the class box is changed,
  // so that the save concerns this student.
  TSafeTList l;
  l.Add(uusi);
  p->ListaCtrl()->SetValitutOliot(&l);
  ASSERT_TRUE(p->SetTiedot(true, true));
  p->LkBox()->ChangeData(IntToVarRaw(static_cast<int32_t>(toinen->Idx())));
  p->TallennaClick();
  // The same object is read again after the save: a change must update it in place, or pointers
  // such as this one would go stale.
  EXPECT_EQ(uusi->MainRyhma(), toinen);
  EXPECT_LT(luokka->OppResurssit()->IndexOf(VakriItem(uusi)), 0);
  EXPECT_GE(toinen->OppResurssit()->IndexOf(VakriItem(uusi)), 0);
}

TEST_F(PerustiedotPalvelimellaTest, ARefusedNewStudentIsToldAndTheTypedFieldsStay) {
  TOppPerusTietoEdit* p = f->OppPerus();
  const int ennen = FKoulu->Oppilaat()->Count();
  p->UusiTieto(nullptr);
  p->OppSukuNimiEdit()->SetText(QStringLiteral("Berg"));
  p->OppEtuNimiEdit()->SetText(QStringLiteral("Bo"));
  p->LkBox()->ChangeData(IntToVarRaw(static_cast<int32_t>(VakriOlio(FKoulu->Luokat()->Items(0))->Idx())));
  // Set before the save, as the refusal hits the next RES+ that arrives.
  FServer.Perustiedot().Hylkaa("RES+");
  QString viesti;
  // The handler runs inside TallennaClick below, while viesti is still in scope, so capturing it
  // by reference works.
  FScript.ExpectModal(QStringLiteral("Virhe tiedoissa"), [&viesti](TCustomForm& F) {
    auto* r = dynamic_cast<TOptionRequForm*>(&F);
    // ASSERT cannot be used in a lambda that returns a value, so the check is an EXPECT followed
    // by an explicit way out.
    EXPECT_NE(r, nullptr);
    if (!r) return static_cast<int>(mrCancel);
    viesti = r->Viesti->Text();
    r->Ok->Click();
    return r->ModalResult();
  });
  p->TallennaClick();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Samanniminen tai samalla tunnisteella oleva tieto on jo olemassa.")))
      << viesti.toStdString();
  EXPECT_EQ(Pyynnot("RES+").size(), 1u);
  // No class request may follow a refused creation, as there is no index to put in it.
  EXPECT_TRUE(Pyynnot("COLK").empty());
  EXPECT_EQ(FServer.Perustiedot().ViimeIdx(), 0u);
  EXPECT_EQ(FKoulu->Oppilaat()->Count(), ennen);
  EXPECT_EQ(p->OppSukuNimiEdit()->GetDataText(), QStringLiteral("Berg"));
  EXPECT_EQ(p->OppEtuNimiEdit()->GetDataText(), QStringLiteral("Bo"));
  // The button stays usable and the fields keep their text, so the second click below can send the
  // same student without any retyping.
  EXPECT_TRUE(p->TallennaNappi()->Enabled());

  // The refusal was for that request only: the next one goes through.
  p->TallennaClick();
  EXPECT_EQ(FKoulu->Oppilaat()->Count(), ennen + 1);
  EXPECT_EQ(Pyynnot("COLK").size(), 1u);
}

TEST_F(PerustiedotPalvelimellaTest, ANewClassIsAnsweredWithItsIndexAndShown) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiLuokat));
  TLkPerusTietoEdit* p = f->LkPerus();
  const int ennen = FKoulu->Luokat()->Count();
  p->UusiTieto(nullptr);
  p->LkTextEdit()->SetText(QStringLiteral("4D"));
  p->LkAsteEdit()->SetText(QStringLiteral("4"));
  p->LkSeliteEdit()->SetText(QStringLiteral("Iltalinja"));
  p->TallennaClick();

  const auto uudet = Pyynnot("RYH+");
  ASSERT_EQ(uudet.size(), 1u);
  // The class's caption, level and description all travel in this one request.
  EXPECT_EQ(uudet[0].toHex(' '), (I16(11) + U32(0) + T16("4D") + T16("4") + T16("Iltalinja") + T16("")).toHex(' '));
  const uint32_t idx = FServer.Perustiedot().ViimeIdx();
  EXPECT_EQ(FServer.RequestsFor("RYH+").size(), 1u);
  EXPECT_EQ(FKoulu->Luokat()->Count(), ennen + 1);
  auto* uusi = dynamic_cast<TLuokka*>(FKoulu->FindOlio(idx, vakrityyppi::Luokka));
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->Caption(), QStringLiteral("4D"));
  EXPECT_EQ(uusi->LkAste(), QStringLiteral("4"));
  EXPECT_EQ(uusi->Selite(), QStringLiteral("Iltalinja"));
  ASSERT_NE(p->ListaCtrl()->SelectedOlio(), nullptr);
  EXPECT_EQ(VakriOlio(p->ListaCtrl()->SelectedOlio()), uusi);
}

// A work-time type typed in the dialog becomes the teacher's, with the
// bound, unbound and unregulated parts of its target.
TEST_F(PerustiedotPalvelimellaTest, AWorkTimeTypeBecomesTheTeachersWithItsParts) {
  FKoulu->SetTAMoodiSeurantaKaytossa(true);
  TOpettaja* ope = nullptr;
  for (int i = 0; i < FKoulu->Opettajat()->Count() && !ope; ++i) {
    auto* o = dynamic_cast<TOpettaja*>(VakriOlio(FKoulu->Opettajat()->Items(i)));
    // A teacher without any types is chosen so that the counts below are exact: 1 after the dialog
    // and 2 after the default type.
    if (o && o->TALajit()->Count() == 0) ope = o;
  }
  ASSERT_NE(ope, nullptr);
  TSafeTList opettajat;
  opettajat.Add(static_cast<TObject*>(ope));
  auto dlg = std::make_unique<TLisaaTALajejaDlg>(nullptr);
  dlg->SetKoulu(FKoulu);
  dlg->SetOpettajat(&opettajat);
  dlg->FormShow(nullptr);
  dlg->Nimi()->Combo(0)->SetText(QStringLiteral("Opetus"));
  // Setting the text does not count as leaving the field, so the exit handling is called by hand,
  // as if the user had moved on.
  auto kirjoita = [&](TQuorEdit* S, const QString& T) {
    S->Edit(0)->SetText(T);
    dlg->HandleLineExit(S);
  };
  kirjoita(dlg->Tavoite(), QStringLiteral("10"));
  kirjoita(dlg->Sidottu(), QStringLiteral("6"));
  kirjoita(dlg->Sitomaton(), QStringLiteral("2"));
  // Both dialogs are scripted before the save, in the order they appear: the question answered
  // with Yes, then the notice that the save is done.
  FScript.ExpectModal(QStringLiteral("Työaikalajien lisääminen"), [](TCustomForm& F) {
    // A cast to a reference throws if another kind of window opens, so no null check is needed.
    auto& d = dynamic_cast<TOptionRequForm&>(F);
    d.Yes->Click();
    return d.ModalResult();
  });
  FScript.ExpectModal(QStringLiteral("Tallennus suoritettu"), [](TCustomForm&) { return static_cast<int>(mrOk); });
  dlg->TallennaClick(nullptr);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();

  const auto pyynnot = Pyynnot("TAL+");
  ASSERT_EQ(pyynnot.size(), 1u);
  // The dialog takes hours and the request carries minutes: 10, 6 and 2 become 600, 360 and 120.
  EXPECT_EQ(pyynnot[0].toHex(' '), (T16("Opetus") + U32(ope->Idx()) + U32(600) + U32(360) + U32(120)).toHex(' '));
  ASSERT_EQ(ope->TALajit()->Count(), 1);
  auto* t = dynamic_cast<TTALaji*>(VakriOlio(ope->TALajit()->Items(0)));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Idx(), FServer.Perustiedot().ViimeIdx());
  EXPECT_EQ(t->Nimi(), QStringLiteral("Opetus"));
  EXPECT_EQ(t->Opettaja(), ope);
  TTavoiteTuntimaaraJako* tav = t->Tuntimaara()->TavoiteSellaan();
  EXPECT_EQ(tav->Yhteensa(), 600);
  EXPECT_EQ(tav->Sidottu(), 360);
  EXPECT_EQ(tav->Sitomaton(), 120);
  // The unregulated part is not in the request. It is what remains of the target: 600 - 360 - 120
  // = 120.
  EXPECT_EQ(tav->Saantelematon(), 120);

  // The same type again for the same teacher is refused and changes nothing.
  FServer.ClearRequests();
  // Sent directly, past the dialog, so the refusal seen here is the server's answer.
  EXPECT_FALSE(FTalk->AddTALaji(FKoulu->KouluId(), QStringLiteral("Opetus"), ope->Idx(), 600, 360, 120));
  EXPECT_EQ(ope->TALajit()->Count(), 1);
  // No name is the school's default type, once per teacher too.
  ASSERT_TRUE(FTalk->AddTALaji(FKoulu->KouluId(), QString(), ope->Idx(), 60, 0, 0));
  // Here the test itself has to fetch the change, since the command was not sent through the
  // dialog.
  VakriUpdateNow();
  ASSERT_EQ(ope->TALajit()->Count(), 2);
  QStringList nimet;
  // Shown names: the unnamed one shows the default text.
  for (int i = 0; i < 2; ++i) nimet << dynamic_cast<TTALaji*>(VakriOlio(ope->TALajit()->Items(i)))->Caption();
  // Sorted because the order of the teacher's types is not what is being checked.
  nimet.sort();
  EXPECT_EQ(nimet, (QStringList{QStringLiteral("Opetus"), QStringLiteral("Opetus ja ohjaus")}));
  // The empty name is compared like any other, so a second default type for the same teacher is
  // refused too.
  EXPECT_FALSE(FTalk->AddTALaji(FKoulu->KouluId(), QString(), ope->Idx(), 60, 0, 0));
}

}  // namespace fakeperustiedottest

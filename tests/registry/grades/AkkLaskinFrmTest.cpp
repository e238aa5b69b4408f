// The workday calculators: which values count, what the server counter is
// sent and how its answer is shown; the client calculator on the demo
// school's hour tables.
#include <gtest/gtest.h>

#include <memory>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/SimpleCapCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/grades/akklaskenta.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryTyopaivat.h"

namespace {

using fakeserver::Int16Le;
using fakeserver::Int32Le;
using fakeserver::Len16;
using fakeserver::Len32;

// Gives the text of a message window, or an empty string when the form is of another kind or has
// no message. A wrong window then fails the comparison instead of crashing the test.
QString LaskinViesti(TCustomForm& F) {
  auto* f = dynamic_cast<TOptionRequForm*>(&F);
  return f && f->Viesti ? f->Viesti->GetText() : QString();
}

// Types a value and leaves the field. The exit handler is called by hand because the focus never
// moves, and it is skipped for an edit that has none.
void Aseta(TSimpleCCEdit* E, const QString& Teksti) {
  E->Edit()->SetText(Teksti);
  if (E->OnExit) E->OnExit(E);
}

// Runs the calculators in the demo session. Srv() gives the server calculator ready for use,
// Lahetetty() the last request it sent, and Tila() lets a test change the fake server's answer.
class AkkLaskinFrmTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoTyopaivat(FServer); }
  void TearDown() override {
    // The form is deleted while the session is still up; the base class ends the session last.
    FSrv.reset();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  TSrvAkkLaskinFrm& Srv() {
    if (!FSrv) {
      FSrv.reset(TKysyPvmOptFrm::Luo<TSrvAkkLaskinFrm>());
      FSrv->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
      FSrv->SetTuntejaPerOPT(7);
      FSrv->SetKortti(3);
      // The form is never really shown, so its show handler is called directly. The register, the
      // hours and the card have to be set before that.
      FSrv->OnShow(FSrv.get());
    }
    return *FSrv;
  }
  // The latest counter request, or empty bytes if none was sent, so a comparison fails without
  // reading past the end.
  QByteArray Lahetetty() {
    const auto p = FServer.RequestsFor("AKKL");
    return p.empty() ? QByteArray() : p.back().Payload;
  }
  TFakeTyopaivat& Tila() { return FServer.State<TFakeTyopaivat>(); }
  TInteractionScript FScript;
  std::unique_ptr<TSrvAkkLaskinFrm> FSrv;
};

TEST_F(AkkLaskinFrmTest, LayoutAndCaptions) {
  TSrvAkkLaskinFrm& f = Srv();
  EXPECT_EQ(f.Caption(), QStringLiteral("Työpäivälaskin"));
  EXPECT_EQ(f.OkBtn->Caption(), QStringLiteral("Laske"));
  EXPECT_EQ(f.OptiotGrp->Caption(), QStringLiteral("Tiedot"));
  EXPECT_EQ(f.FormStyle(), fsStayOnTop);
  EXPECT_EQ(f.ClientWidth(), 330);
  EXPECT_EQ(f.ClientHeight(), 240 - 39);
  EXPECT_FALSE(f.HylkaaBtn->Visible());
  EXPECT_TRUE(f.TyhjaaBtn->Visible());
  EXPECT_TRUE(f.NollaaBtn->Visible());
  EXPECT_EQ(f.NollaaBtn->Top(), f.OkBtn->Top());
  EXPECT_EQ(f.NollaaBtn->Left() + f.NollaaBtn->Width() + 2, f.TyhjaaBtn->Left());
  EXPECT_EQ(f.FKortinTiedotChk->Caption(), QStringLiteral("Laske valitun rekisterikortin tiedoilla"));
  // Card 0 means that no card is chosen, and the box then offers the school's own card.
  f.SetKortti(0);
  EXPECT_EQ(f.FKortinTiedotChk->Caption(), QStringLiteral("Laske koulun rekisterikortin tiedoilla"));
  EXPECT_EQ(f.FTuntejaPerOTPEdit->Edit()->GetText(), QStringLiteral("7"));
  // Every control lies inside the window.
  for (TControl* c : std::initializer_list<TControl*>{f.OptiotGrp, f.OkBtn, f.TyhjaaBtn, f.NollaaBtn}) {
    EXPECT_LE(c->Left() + c->Width(), f.ClientWidth()) << c->Name().toStdString();
    EXPECT_LE(c->Top() + c->Height(), f.ClientHeight()) << c->Name().toStdString();
  }
  EXPECT_LE(f.FOpetuspaivatGrp->Top() + f.FOpetuspaivatGrp->Height(), f.OptiotGrp->Height());
}

TEST_F(AkkLaskinFrmTest, TwoOfThreeValuesEnableLaske) {
  TSrvAkkLaskinFrm& f = Srv();
  // Exactly two of the start, the end and the count must be given, the third being the one to
  // calculate. A count of 0 is the same as an empty one, and a decimal comma is accepted.
  const struct {
    const char* Alku;
    const char* Loppu;
    const char* Lkm;
    bool Ok;
  } tapaukset[] = {
      {"", "", "", false},           {"1.9.2026", "", "", false},      {"1.9.2026", "30.9.2026", "", true},
      {"1.9.2026", "30.9.2026", "5", false}, {"", "30.9.2026", "5", true}, {"1.9.2026", "", "0", false},
      {"1.9.2026", "", "12,5", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1|%2|%3").arg(t.Alku, t.Loppu, t.Lkm).toStdString());
    // All three fields are written in every round, so nothing is left over from the previous row.
    Aseta(f.AlkuPvmEdit, QString::fromLatin1(t.Alku));
    Aseta(f.LoppuPvmEdit, QString::fromLatin1(t.Loppu));
    Aseta(f.FPaivaLkmEdit, QString::fromLatin1(t.Lkm));
    EXPECT_EQ(f.OkBtn->Enabled(), t.Ok);
  }
}

TEST_F(AkkLaskinFrmTest, TooManyWorkdaysAreCutTo32767WithAWarning) {
  TSrvAkkLaskinFrm& f = Srv();
  FScript.ExpectModal(QStringLiteral("Virheellinen arvo"), [](TCustomForm& F) {
    EXPECT_EQ(LaskinViesti(F), QStringLiteral("Laskettavien päivien suurin mahdollinen arvo on 32767!"));
    return static_cast<int>(mrOk);
  });
  Aseta(f.AlkuPvmEdit, QStringLiteral("1.9.2026"));
  // Set without the exit handler: the limit is tested where PaivaLkmTeksti() reads the field. That
  // call shows the warning and writes 32767 back, so LaskeClick does not warn a second time.
  f.FPaivaLkmEdit->Edit()->SetText(QStringLiteral("40000"));
  EXPECT_EQ(f.PaivaLkmTeksti(), QStringLiteral("32767,00"));
  EXPECT_EQ(f.FPaivaLkmEdit->Edit()->GetText(), QStringLiteral("32767"));
  f.LaskeClick(f.OkBtn);
  // Skips 26 bytes: the name (2 + 7), the card list (4 + 4), the start (2 + 3), the empty end with
  // only its length (2) and the options (2). The save flag "0" and the count follow.
  EXPECT_EQ(Lahetetty().mid(2 + 7 + 4 + 4 + 2 + 3 + 2 + 2, 3), "0" + Int16Le(32767));
}

TEST_F(AkkLaskinFrmTest, TheCardsOwnDataOrTheTypedFiguresAreSent) {
  TSrvAkkLaskinFrm& f = Srv();
  // A day is checked when its hours read as more than zero; quotes are accepted, while the
  // unreadable sixth item and the missing seventh leave their days unchecked. The hours per day
  // are the mean of the checked days: (7 + 7 + 7 + 6) / 4 = 6,75.
  f.InitOpetuspaivat(QStringLiteral("7;\"7\";0;7;6;x"));
  const bool paivat[7] = {true, true, false, true, true, false, false};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f.FPaivaChk[i]->Checked(), paivat[i]) << i;
  EXPECT_EQ(f.FOpetustuntejaPerPaivaEdit->Edit()->GetText(), QStringLiteral("6,75"));
  const QByteArray a = DateToPvmRaw(EncodeDate(2026, 9, 1)), b = DateToPvmRaw(EncodeDate(2026, 9, 30));
  Aseta(f.AlkuPvmEdit, QStringLiteral("1.9.2026"));
  Aseta(f.LoppuPvmEdit, QStringLiteral("30.9.2026"));
  // Typed figures are sent as the hours of one student workday, the number of students and seven
  // daily hours, 6.75 for a checked day and 0 for the others. With the card's own data only two
  // zeros go. An empty Muu means that just the student count is compared.
  const struct {
    const char* Nimi;
    bool Kortilta;
    const char* Opp;
    QByteArray Muu;
  } tapaukset[] = {
      {"typed figures", false, "24",
       DoubleToRaw(7) + Int16Le(24) + DoubleToRaw(6.75) + DoubleToRaw(6.75) + DoubleToRaw(0) + DoubleToRaw(6.75) +
           DoubleToRaw(6.75) + DoubleToRaw(0) + DoubleToRaw(0)},
      {"unreadable students count one", false, "?", QByteArray()},
      {"the card's own data", true, "24", DoubleToRaw(0) + Int16Le(0)},
  };
  // Register, card, two dates, options, save flag and count come first.
  const int MuuAlku = 9 + 8 + 5 + 5 + 2 + 1 + 2;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (f.FKortinTiedotChk->Checked() != t.Kortilta) f.FKortinTiedotChk->SetChecked(t.Kortilta);
    // Called directly as well, so the fields are enabled or disabled for the row even when the box
    // did not change.
    f.KortinTiedotClick(f.FKortinTiedotChk);
    EXPECT_EQ(f.FOppLkmEdit->Enabled(), !t.Kortilta);
    EXPECT_EQ(f.FPaivaChk[0]->Enabled(), !t.Kortilta);
    f.FOppLkmEdit->Edit()->SetText(QString::fromLatin1(t.Opp));
    Aseta(f.AlkuPvmEdit, QStringLiteral("1.9.2026"));
    Aseta(f.LoppuPvmEdit, QStringLiteral("30.9.2026"));
    // The previous round's answer is still in the count field. It has to be emptied so that two
    // values are given and the count is again the one asked for.
    Aseta(f.FPaivaLkmEdit, QString());
    f.LaskeClick(f.OkBtn);
    const QByteArray p = Lahetetty();
    EXPECT_TRUE(p.startsWith(Len16("OppHenk") + Len32(Int32Le(3)) + Len16(a) + Len16(b) + Int16Le(-3) + "0" +
                             Int16Le(0)))
        << p.toHex().toStdString();
    if (!t.Muu.isEmpty()) {
      EXPECT_EQ(p.mid(MuuAlku, 2 + t.Muu.size()), Len16(t.Muu));
    } else {
      // Past the 2-byte length and the 8-byte hours comes the number of students, and "?" has
      // turned into 1.
      EXPECT_EQ(p.mid(MuuAlku + 2 + 8, 2), Int16Le(1));
    }
    EXPECT_EQ(f.FPaivaLkmEdit->Edit()->GetText(), QStringLiteral("21,00"));
    EXPECT_EQ(f.AlkuPvmEdit->Edit()->GetText(), QStringLiteral("01.09.2026"));
  }
}

TEST_F(AkkLaskinFrmTest, AZeroCountKeepsTheFieldAndNollaaBringsTheInputsBack) {
  TSrvAkkLaskinFrm& f = Srv();
  Aseta(f.AlkuPvmEdit, QStringLiteral("1.9.2026"));
  Aseta(f.LoppuPvmEdit, QStringLiteral("2.9.2026"));
  EXPECT_TRUE(f.NollaaBtn->Enabled());
  {
    // The fake server's state is changed under its mutex. The block ends before LaskeClick, so the
    // lock is free again when the server answers.
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().LaskuriArvo = "0";
  }
  FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskuri"), [](TCustomForm& F) {
    EXPECT_EQ(LaskinViesti(F), QStringLiteral("Opiskelijatyöpäiviä 0 ajanjaksolla 01.09.2026-02.09.2026"));
    return static_cast<int>(mrOk);
  });
  f.LaskeClick(f.OkBtn);
  // A zero is told only in the message, and the count field stays empty.
  EXPECT_EQ(f.FPaivaLkmEdit->Edit()->GetText(), QString());
  EXPECT_FALSE(f.NollaaBtn->Enabled()) << "the inputs were just remembered";
  // The field now differs from the remembered inputs, so there is something to bring back.
  Aseta(f.LoppuPvmEdit, QString());
  EXPECT_TRUE(f.NollaaBtn->Enabled());
  f.NollaaClick(f.NollaaBtn);
  EXPECT_EQ(f.LoppuPvmEdit->Edit()->GetText(), QStringLiteral("02.09.2026"));
  // Clearing empties the dates but keeps the hours of a student workday, and with no values left
  // the calculation is disabled.
  f.Tyhjenna(f.TyhjaaBtn);
  EXPECT_EQ(f.AlkuPvmEdit->Edit()->GetText(), QString());
  EXPECT_EQ(f.FTuntejaPerOTPEdit->Edit()->GetText(), QStringLiteral("7"));
  EXPECT_FALSE(f.OkBtn->Enabled());
}

TEST_F(AkkLaskinFrmTest, ClientCalculatorCountsOnTheSchoolsTables) {
  std::unique_ptr<TAkkLaskinFrm> f(TKysyPvmOptFrm::Luo<TAkkLaskinFrm>());
  ASSERT_NE(f->Laskin(), nullptr);
  EXPECT_EQ(f->Laskin()->PaivaPituus(), 7);
  EXPECT_EQ(f->Laskin()->Tuntimaarat().size(), 2u);
  // Tuesday 1.9.2026: 7 + 7 + 7 + 6 hours to Friday, the 12th a Saturday of 5.
  Aseta(f->AlkuPvmEdit, QStringLiteral("1.9.2026"));
  Aseta(f->FPaivaLkmEdit, QStringLiteral("4"));
  f->LaskeClick(f->OkBtn);
  // Four workdays of 7 hours make 28. Tuesday to Friday gives 27, so the missing hour is taken
  // from Monday the 7th.
  EXPECT_EQ(f->LoppuPvmEdit->Edit()->GetText(), QStringLiteral("07.09.2026"));
  // The start stays from the first calculation. The count is emptied so that it becomes the value
  // to calculate.
  Aseta(f->FPaivaLkmEdit, QString());
  Aseta(f->LoppuPvmEdit, QStringLiteral("13.9.2026"));
  f->LaskeClick(f->OkBtn);
  // 7 * 7 + 2 * 6 + 5 = 66 hours.
  EXPECT_EQ(f->FPaivaLkmEdit->Edit()->GetText(), QStringLiteral("9,43"));
  // The two messages come in this order: first all three fields are full, as the last calculation
  // filled the count, and after the clearing only the start is given. LaskeClick is called
  // directly, so its own check is tested whatever the button's state.
  FScript.ExpectModal(QStringLiteral("Työpäivälaskin"), [](TCustomForm& F) {
    EXPECT_EQ(LaskinViesti(F), QStringLiteral("Täytä vain 2 tietoa!"));
    return static_cast<int>(mrOk);
  });
  FScript.ExpectModal(QStringLiteral("Työpäivälaskin"), [](TCustomForm& F) {
    EXPECT_EQ(LaskinViesti(F), QStringLiteral("Täytä 2 tietoa!"));
    return static_cast<int>(mrOk);
  });
  f->LaskeClick(f->OkBtn);
  f->Tyhjenna(f->TyhjaaBtn);
  Aseta(f->AlkuPvmEdit, QStringLiteral("1.9.2026"));
  f->LaskeClick(f->OkBtn);
}

}  // namespace

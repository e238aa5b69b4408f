// The date-and-options dialogs: dates typed and normalised, the OK rule,
// the grade-book copy and the web-service marks with what reaches the
// fake registry server.
#include "registry/grades/ArvKirjaSiirtoFrm.h"

#include <gtest/gtest.h>

#include <memory>

#include "Utils/utils.h"
#include "controls/SimpleCapCtrls.h"
#include "controls/calendarform.h"
#include "platform/Keys.h"
#include "platform/MonthCal.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryTyopaivat.h"

namespace {

using fakeserver::Int16Le;
using fakeserver::Int32Le;
using fakeserver::Len16;
using fakeserver::Len32;

// A fixed "now" for the test, the system clock again afterwards.
class TArvKirjaKello {
 public:
  // The time is captured by value, because the installed function is called long after the
  // constructor's argument is gone.
  explicit TArvKirjaKello(TDateTime Nyt) {
    SetNowFunction([Nyt] { return Nyt; });
  }
  ~TArvKirjaKello() { ResetNowFunction(); }
  // Not copyable: the destructor of a copy would bring the system clock back while the original
  // still needs the fixed one.
  TArvKirjaKello(const TArvKirjaKello&) = delete;
  TArvKirjaKello& operator=(const TArvKirjaKello&) = delete;
};

// Builds the raw date form that the dialogs' getters and setters use and that the requests carry.
QByteArray ArvPvm(int Y, int M, int D) { return DateToPvmRaw(EncodeDate(Y, M, D)); }

// Setting the text does not count as leaving the field, so the exit event is fired by hand; the
// tests rely on it to have the date normalised and the OK button updated.
void Kirjoita(TSimpleCCEdit* Edit, const QString& Teksti) {
  Edit->Edit()->SetText(Teksti);
  Edit->OnExit(Edit);
}

class PvmOptDialogTest : public ::testing::Test {
 protected:
  // Noon on 10 March 2026. The half day shows that the time of day does not leak into dates
  // counted from today: T-1 is 9 March.
  TArvKirjaKello FKello{EncodeDate(2026, 3, 10) + 0.5};
};

TEST_F(PvmOptDialogTest, LeavingADateFieldExpandsTodayAndNormalises) {
  // Covers day offsets in either letter case, two-digit years, surrounding spaces, six digits read
  // as day, month and year, and the leap day. 31 February does not exist and, like plain words,
  // leaves the field empty.
  const struct {
    const char* Kirjoitettu;
    const char* Tulos;
  } tapaukset[] = {
      {"T-1", "09.03.2026"},   {"t", "10.03.2026"},        {"T+7", "17.03.2026"}, {"31.2.2024", ""},
      {"1.5.24", "01.05.2024"}, {"  29.2.2024 ", "29.02.2024"}, {"010526", "01.05.2026"}, {"ei pvm", ""},
  };
  // One dialog serves all the rows, so a bad date has to clear what the row before left: 31.2.2024
  // follows 17.03.2026 and must end up empty.
  std::unique_ptr<TKysyPvmOptFrm> f(TKysyPvmOptFrm::Luo<TKysyPvmOptFrm>());
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kirjoitettu);
    Kirjoita(f->AlkuPvmEdit, QString::fromUtf8(t.Kirjoitettu));
    EXPECT_EQ(f->AlkuPvmEdit->Edit()->GetText(), QString::fromUtf8(t.Tulos));
    EXPECT_EQ(f->AlkamisPvm().isEmpty(), QString::fromUtf8(t.Tulos).isEmpty());
  }
  Kirjoita(f->LoppuPvmEdit, QStringLiteral("T-1"));
  EXPECT_EQ(f->PaattymisPvm(), ArvPvm(2026, 3, 9));
}

TEST_F(PvmOptDialogTest, RequiredDatesEnableOkOnlyForAnOrderedRange) {
  // The same day at both ends is a valid range. The dates must be compared as dates, since as text
  // 1.1.2027 would sort before 10.3.2026. When dates are not required, even a reversed range
  // leaves OK enabled.
  const struct {
    bool Pakollinen;
    const char* Alku;
    const char* Loppu;
    bool Ok;
  } tapaukset[] = {
      {true, "10.3.2026", "10.3.2026", true},  {true, "10.3.2026", "9.3.2026", false},
      {true, "10.3.2026", "1.1.2027", true},   {true, "31.12.2025", "1.1.2026", true},
      {true, "", "10.3.2026", false},          {true, "10.3.2026", "", false},
      {false, "", "", true},                   {false, "10.3.2026", "9.3.2026", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(t.Pakollinen).arg(t.Alku, t.Loppu).toStdString());
    std::unique_ptr<TKysyPvmOptFrm> f(TKysyPvmOptFrm::Luo<TKysyPvmOptFrm>());
    f->SetPvmPakollinen(t.Pakollinen);
    // Only the end field is left through its exit event; the rule run there has to read both
    // fields.
    f->AlkuPvmEdit->Edit()->SetText(QString::fromLatin1(t.Alku));
    Kirjoita(f->LoppuPvmEdit, QString::fromLatin1(t.Loppu));
    EXPECT_EQ(f->OkBtn->Enabled(), t.Ok);
  }
}

TEST_F(PvmOptDialogTest, WrittenDatesShowAndAnEmptyOneKeepsTheTypedDate) {
  std::unique_ptr<TKysyPvmOptFrm> f(TKysyPvmOptFrm::Luo<TKysyPvmOptFrm>());
  EXPECT_FALSE(f->PvmPakollinen());
  EXPECT_EQ(f->OptiotGrp->Caption(), QStringLiteral("Asetukset"));
  EXPECT_EQ(f->ClientWidth(), 217);
  EXPECT_EQ(f->ClientHeight(), 103);
  EXPECT_FALSE(f->TyhjaaBtn->Visible());
  EXPECT_FALSE(f->NollaaBtn->Visible());
  f->SetAlkamisPvm(ArvPvm(2026, 8, 1));
  f->SetPaattymisPvm(ArvPvm(2027, 5, 31));
  EXPECT_EQ(f->AlkuPvmEdit->Edit()->GetText(), QStringLiteral("01.08.2026"));
  EXPECT_EQ(f->LoppuPvmEdit->Edit()->GetText(), QStringLiteral("31.05.2027"));
  // Writing an empty date is not a way to clear the field: 1 August 2026 stays.
  f->SetAlkamisPvm(QByteArray());
  EXPECT_EQ(f->AlkamisPvm(), ArvPvm(2026, 8, 1));
}

TEST_F(PvmOptDialogTest, F3PicksTheDateFromTheCalendar) {
  TInteractionScript script;
  std::unique_ptr<TKysyPvmOptFrm> f(TKysyPvmOptFrm::Luo<TKysyPvmOptFrm>());
  f->SetPvmPakollinen(true);
  // The start date differs from today, so the calendar opening on 10 March shows that an empty end
  // field does not borrow the start date.
  f->AlkuPvmEdit->Edit()->SetText(QStringLiteral("1.3.2026"));
  TDateTime oletus = 0;
  script.ExpectModal(QString(), [&oletus](TCustomForm& F) {
    auto& c = dynamic_cast<TCalendarFrm&>(F);
    // Read before the next line overwrites it, as this is the date the calendar opened on.
    oletus = c.Calendar()->Date();
    c.Calendar()->SetDate(EncodeDate(2026, 5, 4));
    c.OkBtnClick(nullptr);
    return static_cast<int>(mrOk);
  });
  // The end field is empty: the calendar opens on today.
  TVirtualKey k = VK_F3;
  f->LoppuPvmEdit->Edit()->OnKeyDown(f->LoppuPvmEdit->Edit(), k, {});
  EXPECT_EQ(k, 0) << "the key is used up";
  EXPECT_EQ(oletus, EncodeDate(2026, 3, 10));
  EXPECT_EQ(f->LoppuPvmEdit->Edit()->GetText(), QStringLiteral("04.05.2026"));
  // No exit event is fired here, so the pick itself must have run the OK rule: 4 May is after 1
  // March.
  EXPECT_TRUE(f->OkBtn->Enabled());
  // A cancelled calendar leaves the field.
  script.ExpectModal(QString(), mrCancel);
  // The handler set the key to 0 when it used it, so it must be loaded again for the second press.
  k = VK_F3;
  f->LoppuPvmEdit->Edit()->OnKeyDown(f->LoppuPvmEdit->Edit(), k, {});
  EXPECT_EQ(f->LoppuPvmEdit->Edit()->GetText(), QStringLiteral("04.05.2026"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// ---------------------------------------------------------------------------

class ArvKirjaPalvelinTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryTyopaivat(FServer); }
  // Payload of the latest request with this command, or empty if there was none. Tests that need
  // to know whether something was sent count the requests instead.
  QByteArray Lahetetty(const QByteArray& Komento) {
    const auto pyynnot = FServer.RequestsFor(Komento);
    return pyynnot.empty() ? QByteArray() : pyynnot.back().Payload;
  }
  // Accepts the dialog only when its OK button is enabled, so a test cannot confirm a state that a
  // user could not.
  static int Vastaa(TCustomForm& F) { return static_cast<TKysyPvmOptFrm&>(F).OkBtn->Enabled() ? mrOk : mrCancel; }
  TArvKirjaKello FKello{EncodeDate(2026, 3, 10) + 0.5};
  TInteractionScript FScript;
};

TEST_F(ArvKirjaPalvelinTest, GradeBookCopySendsTheChosenOptions) {
  const QByteArray kirjat = Int32Le(7) + Int32Le(9);
  const struct {
    const char* Nimi;
    const char* Alku;
    const char* Loppu;
    bool Sama, Arkisto, Kaikki, Nimi2;
  } tapaukset[] = {
      {"defaults, no dates", "", "", false, false, false, false},
      {"same course, archived dropped", "1.8.2026", "", true, true, false, false},
      {"all dropped, name kept, only an end", "", "31.5.2027", false, false, true, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FScript.ExpectModal(QStringLiteral("Kopioi arviointikirjat"), [&](TCustomForm& F) {
      auto& f = static_cast<TCopyArvKirjatFrm&>(F);
      // Every opening starts on this choice, whatever the round before picked; a row with Sama
      // false leaves it in force.
      EXPECT_TRUE(f.FSeurKurssiRBtn->Checked());
      EXPECT_EQ(f.OkBtn->Caption(), QStringLiteral("Kopioi"));
      Kirjoita(f.AlkuPvmEdit, QString::fromLatin1(t.Alku));
      Kirjoita(f.LoppuPvmEdit, QString::fromLatin1(t.Loppu));
      f.FSamaKurssiRBtn->SetChecked(t.Sama);
      f.FPoistaArkistoidutChk->SetChecked(t.Arkisto);
      f.FPoistaKaikkiChk->SetChecked(t.Kaikki);
      f.FSailytaNimiChk->SetChecked(t.Nimi2);
      return Vastaa(F);
    });
    // Zeroed for each round, so the 2 and 500 checked below must come from this call.
    int32_t uudet = 0, eka = 0;
    QString viesti;
    ASSERT_TRUE(KysyKopioiArviointikirjat(kirjat, nullptr, nullptr, uudet, eka, viesti));
    EXPECT_EQ(uudet, 2);
    EXPECT_EQ(eka, 500);
    const QByteArray alku = *t.Alku ? PvmTextToRaw(QString::fromLatin1(t.Alku)) : QByteArray();
    const QByteArray loppu = *t.Loppu ? PvmTextToRaw(QString::fromLatin1(t.Loppu)) : QByteArray();
    auto f = [](bool b) { return QByteArray(b ? "1" : "0"); };
    // The end date goes before the start date, each behind its length, and the options travel as
    // the characters 1 and 0. The second row gives an empty end, 1, 1, the start 1.8.2026, 0, 0
    // and an empty field list.
    const QByteArray odotettu = Len32(kirjat) + Len16(loppu) + f(t.Arkisto) + f(t.Sama) + Len16(alku) +
                                f(t.Kaikki) + f(t.Nimi2) + Len32(QByteArray());
    // The first two bytes of the payload are left out of the comparison.
    EXPECT_EQ(Lahetetty("CPPK").mid(2), odotettu);
  }
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// The three queued dialogs answer the three calls in order: cancelled outright, accepted but with
// the field choice refused, and accepted with fields chosen.
TEST_F(ArvKirjaPalvelinTest, GradeBookCopyCancelledOrFieldChoiceCancelledSendsNothing) {
  FScript.ExpectModal(QStringLiteral("Kopioi arviointikirjat"), mrCancel);
  FScript.ExpectModal(QStringLiteral("Kopioi arviointikirjat"), [](TCustomForm& F) {
    static_cast<TCopyArvKirjatFrm&>(F).FValitseKentatChk->SetChecked(true);
    return static_cast<int>(mrOk);
  });
  FScript.ExpectModal(QStringLiteral("Kopioi arviointikirjat"), [](TCustomForm& F) {
    static_cast<TCopyArvKirjatFrm&>(F).FValitseKentatChk->SetChecked(true);
    return static_cast<int>(mrOk);
  });
  int32_t uudet = 0, eka = 0;
  QString viesti;
  EXPECT_FALSE(KysyKopioiArviointikirjat(Int32Le(7), nullptr, nullptr, uudet, eka, viesti));
  EXPECT_FALSE(KysyKopioiArviointikirjat(Int32Le(7), nullptr, [](QByteArray&) { return false; }, uudet, eka,
                                         viesti));
  // Has to stand before the third call, which does send a request.
  EXPECT_TRUE(FServer.RequestsFor("CPPK").empty());
  EXPECT_TRUE(KysyKopioiArviointikirjat(
      Int32Le(7), nullptr,
      [](QByteArray& k) {
        // The callback hands its choice back through the reference, and the request must end with
        // these two numbers behind their length.
        k = Int32Le(12) + Int32Le(14);
        return true;
      },
      uudet, eka, viesti));
  EXPECT_TRUE(Lahetetty("CPPK").endsWith(Len32(Int32Le(12) + Int32Le(14))));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(ArvKirjaPalvelinTest, MarksDialogChoicesReachTheServer) {
  const QByteArray valitut = Int32Le(3) + Int32Le(4);
  const QByteArray haetut = Int32Le(1) + Int32Le(2) + Int32Le(3) + Int32Le(4);
  const QByteArray pvm1 = ArvPvm(2026, 1, 7), pvm2 = ArvPvm(2026, 3, 9);
  // Ruudut is a bit mask, 1 for remarks and 4 for reasons, so 5 ticks both and is also the task
  // number sent; the other two tasks send 0. Dates go out only with the range and the other task:
  // the second row types 7.1.2026 under all marks and sends none. A range needs at least one date,
  // the other task at least one box.
  const struct {
    const char* Nimi;
    QByteArray Valitut;
    int Haku;  // -1: as opened
    int Tehtava;  // radio 0..2
    int Ruudut;
    const char* Alku;
    const char* Loppu;
    bool Ok;
    QByteArray Kortit, Alku2, Loppu2;
    int Lahetetty;
  } tapaukset[] = {
      {"nobody selected: all students, all marks", {}, -1, 0, 0, "", "", true, "#ALL#", {}, {}, 0},
      {"selected students, all marks", valitut, -1, 0, 0, "7.1.2026", "", true, valitut, {}, {}, 0},
      {"listed, range with only an end", valitut, 1, 1, 0, "", "T-1", true, haetut, {}, pvm2, 0},
      {"range without dates", valitut, -1, 1, 0, "", "", false, {}, {}, {}, 0},
      {"other task without a box", valitut, -1, 2, 0, "7.1.2026", "9.3.2026", false, {}, {}, {}, 0},
      {"other task, remarks and reasons", valitut, 0, 2, 5, "7.1.2026", "9.3.2026", true, valitut, pvm1, pvm2, 5},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The server keeps requests from row to row, so each row is judged by growth: one more when OK
    // was allowed, none otherwise.
    const size_t ennen = FServer.RequestsFor("POLO").size();
    FScript.ExpectModal(QStringLiteral("Hoplon tuntimerkintöjen muokkaus"), [&](TCustomForm& F) {
      auto& f = static_cast<THoploMerkinnatFrm&>(F);
      // With nobody selected the dialog opens on all students and the first choice is disabled;
      // otherwise it opens on the selected ones.
      EXPECT_EQ(f.FHakuGrp->ItemIndex(), t.Valitut.isEmpty() ? 2 : 0);
      EXPECT_EQ(f.FHakuGrp->Buttons(0)->Enabled(), !t.Valitut.isEmpty());
      if (t.Haku >= 0) f.FHakuGrp->SetItemIndex(t.Haku);
      // In the order of the table's Tehtava, which indexes this array.
      TRadioButton* r[] = {f.FKaikkiOpt, f.FAikavaliOpt, f.FMuuTehtavaOpt};
      r[t.Tehtava]->SetChecked(true);
      f.FTyhjaaHuomatusChk->SetChecked((t.Ruudut & 1) != 0);
      f.FTyhjaaSyyChk->SetChecked((t.Ruudut & 4) != 0);
      Kirjoita(f.AlkuPvmEdit, QString::fromLatin1(t.Alku));
      Kirjoita(f.LoppuPvmEdit, QString::fromLatin1(t.Loppu));
      EXPECT_EQ(f.OkBtn->Enabled(), t.Ok);
      return Vastaa(F);
    });
    const bool tulos = KysyHoploMerkinnat(t.Valitut, haetut, {}, {}, 0, false, nullptr);
    EXPECT_EQ(tulos, t.Ok);
    ASSERT_EQ(FServer.RequestsFor("POLO").size(), ennen + (t.Ok ? 1 : 0));
    // Checked only for rows that send, because otherwise the latest request would be that of an
    // earlier row.
    if (t.Ok) {
      EXPECT_EQ(Lahetetty("POLO"), Len16(t.Kortit) + Len16(t.Alku2) + Len16(t.Loppu2) + Int16Le(t.Lahetetty));
    }
  }
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(ArvKirjaPalvelinTest, MarksDialogOpensOnTheCallersTaskAndLocksWhenReadOnly) {
  FScript.ExpectModal(QStringLiteral("Hoplon"), [](TCustomForm& F) {
    auto& f = static_cast<THoploMerkinnatFrm&>(F);
    EXPECT_TRUE(f.FMuuTehtavaOpt->Checked());
    EXPECT_TRUE(f.FTyhjaaHuomatusChk->Checked());
    EXPECT_FALSE(f.FTyhjaaTarkennusChk->Checked());
    EXPECT_TRUE(f.FTyhjaaSyyChk->Checked());
    // 5 is 1 + 4, so remarks and reasons are ticked and the box between them is not. A task other
    // than 0 wins over the start date that the caller also gives.
    EXPECT_EQ(f.Tehtava(), 5);
    EXPECT_TRUE(f.FTyhjaaSyyChk->Enabled());
    EXPECT_EQ(f.AlkuPvmEdit->Edit()->GetText(), QStringLiteral("07.01.2026"));
    EXPECT_FALSE(f.FHakuGrp->Buttons(1)->Enabled()) << "nothing listed";
    return static_cast<int>(mrCancel);
  });
  FScript.ExpectModal(QStringLiteral("Hoplon"), [](TCustomForm& F) {
    auto& f = static_cast<THoploMerkinnatFrm&>(F);
    EXPECT_TRUE(f.FAikavaliOpt->Checked()) << "a date and task 0 choose the range";
    for (TControl* c : std::initializer_list<TControl*>{f.FHakuGrp->Buttons(0), f.FHakuGrp->Buttons(2), f.FKaikkiOpt,
                                                        f.FMuuTehtavaOpt, f.FTyhjaaSyyChk, f.AlkuPvmEdit,
                                                        f.LoppuPvmEdit})
      EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // Read-only locks the choices and both dates but not the OK button.
    EXPECT_TRUE(f.OkBtn->Enabled());
    return static_cast<int>(mrCancel);
  });
  EXPECT_FALSE(KysyHoploMerkinnat(Int32Le(3), {}, ArvPvm(2026, 1, 7), {}, 5, false, nullptr));
  EXPECT_FALSE(KysyHoploMerkinnat(Int32Le(3), {}, {}, ArvPvm(2026, 1, 7), 0, true, nullptr));
  EXPECT_TRUE(FServer.RequestsFor("POLO").empty());
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

}  // namespace

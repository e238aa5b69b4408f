// The period selector on a hand-built school: stepping with wrap and the
// no-period position, exam weeks, the menus, switching systems, today's
// period, the caption fitting and the choice dialog's hook.
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "support/VakriTestiPalvelut.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Buttons.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"

namespace jaksovalintactrltest {

// Both systems start from Monday 10 August 2026. The periods J1 to J4 last 42 days each and start
// every 49 days, and the three weeks all lie inside J1. The system-switching test depends on
// exactly these overlaps.
struct Koulu {
  Koulu() {
    K->SetIdx(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    // Four six-week periods with a week's gap; the third an exam week.
    JJ = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    for (int i = 0; i < 4; ++i) {
      // J1 is 10 August to 20 September and J2 starts on 28 September, which leaves the week of 21
      // to 27 September without a period.
      J.push_back(K->CreateJakso(JJ, QStringLiteral("J%1").arg(i + 1), Maanantai + 49 * i, Maanantai + 49 * i + 41));
      // A length of zero is what makes J3 an exam week for the selector.
      J.back()->SetLaskennallinenPituus(i == 2 ? MurtoZero() : MakeMurto(6, 1, true));
    }
    // Weeks from the third week of J1.
    VV = K->CreateJaksoJarj(QStringLiteral("Viikot"));
    for (int i = 0; i < 3; ++i) {
      // The weeks start on 24 August, 31 August and 7 September, and each ends on its Friday.
      W.push_back(K->CreateJakso(VV, QStringLiteral("V%1").arg(i + 1), Maanantai + 14 + 7 * i,
                                 Maanantai + 14 + 7 * i + 4));
      W.back()->SetLaskennallinenPituus(MurtoOne());
    }
    JJ->ClearTempTiedot();
    VV->ClearTempTiedot();
    K->HandleChanges();
  }
  ~Koulu() { delete K; }
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 100;
  int32_t Maanantai = 0;
  TJaksoJarj* JJ = nullptr;
  TJaksoJarj* VV = nullptr;
  std::vector<TJakso*> J;
  std::vector<TJakso*> W;
};

// The form is the owner of the control, so the tests do not delete v. Members are destroyed in
// reverse order: the form goes before the school it shows, and the services, declared first, go
// last.
class JaksoValintaCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The exam-week switch is shared state outside the fixture. Each test starts with it on, and
    // TearDown puts it back to off.
    SetNaytaKoeviikot(true);
    form.SetBounds(0, 0, 600, 100);
    v = new TJaksoValintaCtrl(&form);
    v->SetParent(&form);
    // The render check adds this 4 to the control's own coordinates to find its pixels in the
    // form's image.
    v->SetLeft(4);
    v->SetTop(3);
    v->SetKoulu(s.K);
    v->OnValintaClick = [this](TObject*) { ++valinnat; };
    form.Show();
  }
  void TearDown() override {
    SetNaytaKoeviikot(false);
    // Takes away a clock set by a test, whose function captures the fixture and must not outlive
    // it.
    ResetNowFunction();
  }
  testsupport::TVakriTestiPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  // Runs the popup handler by hand, which fills the menu without showing it, and returns the
  // captions in order. Call it before Kohta whenever the menu has to match the present state.
  QStringList Menu(TPopupMenu* M) {
    M->OnPopup(M);
    QStringList l;
    for (int i = 0; i < M->Items()->Count(); ++i) l << M->Items()->Items(i)->Caption();
    return l;
  }
  // Finds an item in the menu as it was last filled. With equal captions the first one is
  // returned, and null when there is none.
  TMenuItem* Kohta(TPopupMenu* M, const QString& Caption) {
    for (int i = 0; i < M->Items()->Count(); ++i)
      if (M->Items()->Items(i)->Caption() == Caption) return M->Items()->Items(i);
    return nullptr;
  }
  Koulu s;
  TForm form;
  TJaksoValintaCtrl* v = nullptr;
  int valinnat = 0;
};

}  // namespace jaksovalintactrltest

using namespace jaksovalintactrltest;

TEST_F(JaksoValintaCtrlTest, SteppingWrapsAndPassesTheNoPeriodPosition) {
  struct Tapaus {
    const char* Nimi;
    bool Koeviikot, Nolla;
    int Alku;  // -1 none
    bool Eteen;
    int Odotettu;  // -1 none
  };
  // Positions are indexes into J, with -1 for no period. With Nolla set the empty position lies
  // between the last and the first, so going forward from J4 gives none and then J1. With exam
  // weeks hidden J2 steps to J4, but J3 can still be the current period and steps to its
  // neighbours.
  const Tapaus tapaukset[] = {
      {"next", true, false, 0, true, 1},
      {"next wraps", true, false, 3, true, 0},
      {"previous wraps", true, false, 0, false, 3},
      {"next to none", true, true, 3, true, -1},
      {"previous to none", true, true, 0, false, -1},
      {"from none forward", true, true, -1, true, 0},
      {"from none back", true, true, -1, false, 3},
      {"exam week skipped", false, false, 1, true, 3},
      {"exam week skipped back", false, false, 3, false, 1},
      {"current exam week stays", false, false, 2, true, 3},
      {"current exam week back", false, false, 2, false, 1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    SetNaytaKoeviikot(t.Koeviikot);
    v->SetNaytaNollaJakso(t.Nolla);
    v->SetJJarj(s.JJ);
    v->SetJakso(t.Alku < 0 ? nullptr : s.J[static_cast<size_t>(t.Alku)]);
    // Both events add to the same counter, so a value of 1 shows that a step fires once, even when
    // it passes over an exam week.
    int askeleet = 0;
    v->OnSeuraavaClick = [&](TObject*) { ++askeleet; };
    v->OnEdellinenClick = [&](TObject*) { ++askeleet; };
    if (t.Eteen)
      v->SeuraavaClick(nullptr);
    else
      v->EdellinenClick(nullptr);
    EXPECT_EQ(v->Jakso(), t.Odotettu < 0 ? nullptr : s.J[static_cast<size_t>(t.Odotettu)]);
    EXPECT_EQ(askeleet, 1);
    // The school's current period follows the selector. When the selector has no period, the
    // school falls back to its default period.
    EXPECT_EQ(s.K->CurrentJakso(), v->Jakso() ? v->Jakso() : s.K->DefaultJakso());
    if (!v->Jakso()) {
      EXPECT_EQ(v->Caption(), QStringLiteral("Jaksottamatta"));
    }
  }
  // Without a period and without the no-period position nothing steps.
  v->SetNaytaNollaJakso(false);
  v->SetJakso(nullptr);
  v->SeuraavaClick(nullptr);
  EXPECT_EQ(v->Jakso(), nullptr);
}

TEST_F(JaksoValintaCtrlTest, MenusLeaveExamWeeksOutAndPickByCaption) {
  SetNaytaKoeviikot(false);
  // Makes the hidden exam week the current period, the case in which it must still stay out of the
  // menus.
  v->SetJakso(s.J[2]);
  const QString j3 = v->JaksoTeksti(s.J[2]);
  EXPECT_TRUE(j3.startsWith(QStringLiteral("J3 : ")));
  EXPECT_EQ(Menu(v->NextJaksotMenu()), QStringList({v->JaksoTeksti(s.J[3])})) << "the current exam week too";
  // The previous menu runs backwards in time, with the nearest period first.
  EXPECT_EQ(Menu(v->PrevJaksotMenu()), QStringList({v->JaksoTeksti(s.J[1]), v->JaksoTeksti(s.J[0])}));
  SetNaytaKoeviikot(true);
  v->SetJakso(s.J[1]);
  // From J2 the next menu holds J2, J3 and J4: the current period is listed too, and checked.
  EXPECT_EQ(Menu(v->NextJaksotMenu()).size(), 3);
  EXPECT_TRUE(Kohta(v->NextJaksotMenu(), v->JaksoTeksti(s.J[1]))->Checked());
  Kohta(v->NextJaksotMenu(), v->JaksoTeksti(s.J[3]))->Click();
  EXPECT_EQ(v->Jakso(), s.J[3]);
  EXPECT_EQ(valinnat, 1);

  // The system menu: both systems, today's period, the exam-week switch.
  SetNowFunction([this] { return TDateTime(s.J[0]->JaksoAlkaa() + 2) + 0.5; });
  // The clock stands at noon on the third day of J1, so the time of day must not disturb the
  // search for today's period.
  const QStringList m = Menu(v->JJarjMenu());
  ASSERT_EQ(m.size(), 6) << m.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(m[0], QStringLiteral("Jaksot"));
  EXPECT_TRUE(v->JJarjMenu()->Items()->Items(0)->Checked());
  EXPECT_EQ(m[3], QStringLiteral("Siirry tämän päivän jaksoon"));
  EXPECT_EQ(m[5], QStringLiteral("Näytä koeviikot"));
  // Moves from J4 back to J1, whose dates include the set day.
  v->JJarjMenu()->Items()->Items(3)->Click();
  EXPECT_EQ(v->Jakso(), s.J[0]);
  v->JJarjMenu()->Items()->Items(5)->Click();
  EXPECT_FALSE(NaytaKoeviikot());
  // One pick from the period menu, one jump to today and one change of the exam-week switch: each
  // of them raises the event.
  EXPECT_EQ(valinnat, 3);
}

TEST_F(JaksoValintaCtrlTest, SwitchingSystemsFollowsTheFirstDate) {
  struct Tapaus {
    const char* Nimi;
    TJaksoJarj* Mista;
    int Alku;  // in Mista; -1 none
    TJaksoJarj* Mihin;
    int Odotettu;  // in Mihin; -1 none
  };
  // The start of the old period decides. J1 starts on 10 August, before the first week, and gives
  // that week. J2 starts on 28 September, after the last week, and gives the last one. The second
  // week starts on 31 August, inside J1, and gives J1.
  const Tapaus tapaukset[] = {
      {"before all weeks: the first", s.JJ, 0, s.VV, 0},
      {"after all weeks, in a gap: the last", s.JJ, 1, s.VV, 2},
      {"inside a period", s.VV, 1, s.JJ, 0},
      {"no period: none", s.VV, -1, s.JJ, -1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const std::vector<TJakso*>& mista = t.Mista == s.JJ ? s.J : s.W;
    const std::vector<TJakso*>& mihin = t.Mihin == s.JJ ? s.J : s.W;
    v->SetJJarj(t.Mista);
    v->SetJakso(t.Alku < 0 ? nullptr : mista[static_cast<size_t>(t.Alku)]);
    // Fills the system menu again for each case, so that the click below finds an item that
    // matches the current state.
    Menu(v->JJarjMenu());
    Kohta(v->JJarjMenu(), t.Mihin->Caption())->Click();
    EXPECT_EQ(v->Jakso(), t.Odotettu < 0 ? nullptr : mihin[static_cast<size_t>(t.Odotettu)]);
    EXPECT_EQ(v->JJarj(), t.Mihin);
  }
}

// Two systems of one caption: the menu item does not tell which one is
// meant, and a click on it changes nothing.
TEST_F(JaksoValintaCtrlTest, ACaptionSharedBySystemsSwitchesToNeither) {
  // Adds a second system with the caption of the existing week system, but with a period of its
  // own.
  TJaksoJarj* toinen = s.K->CreateJaksoJarj(QStringLiteral("Viikot"));
  s.K->CreateJakso(toinen, QStringLiteral("X1"), s.Maanantai, s.Maanantai + 4);
  toinen->ClearTempTiedot();
  s.K->HandleChanges();
  v->SetJakso(s.J[1]);
  const QStringList m = Menu(v->JJarjMenu());
  ASSERT_EQ(m.count(QStringLiteral("Viikot")), 2) << m.join(QLatin1Char('|')).toStdString();
  // Kohta returns the first of the two items. The click must not settle for the first system with
  // that caption, so system, period and event count all stay as they were.
  Kohta(v->JJarjMenu(), QStringLiteral("Viikot"))->Click();
  EXPECT_EQ(v->JJarj(), s.JJ);
  EXPECT_EQ(v->Jakso(), s.J[1]);
  EXPECT_EQ(valinnat, 0);
}

TEST_F(JaksoValintaCtrlTest, CaptionFitsOnSystemChangesAndOnlyGrowsBetween) {
  v->SetJakso(s.W[0]);
  const int viikot = v->Width();
  TBitmap b;
  // Measures with the control's own font, as the expected width would otherwise come from
  // different text sizes.
  b.Canvas()->Font()->Assign(*v->Font());
  int levein = 0;
  for (TJakso* w : s.W) levein = std::max(levein, b.Canvas()->TextWidth(v->JaksoTeksti(w)));
  // The button takes the widest caption of the whole system plus 14 pixels, not just the caption
  // now shown.
  EXPECT_EQ(v->ValitseNappi()->Width(), levein + 14);
  // A longer caption grows the control; a shorter one keeps it.
  s.W[1]->SetNimi(QStringLiteral("Viikko numero kaksi pitkällä nimellä"));
  v->SetJakso(s.W[1]);
  EXPECT_GT(v->Width(), viikot);
  const int kasvanut = v->Width();
  v->SetJakso(s.W[0]);
  EXPECT_EQ(v->Width(), kasvanut);
  // A change of system fits to that system's widest caption.
  v->SetJakso(s.J[0]);
  EXPECT_NE(v->Width(), kasvanut);
  // A caption longer than the button is cut in the middle.
  v->SetCaption(QStringLiteral("Hyvin pitkä otsikko, joka ei mahdu mitenkään valintanappiin kokonaan"));
  v->SetCaption(QStringLiteral("Lyhyt"));
  // A limit of 120 is too narrow for the long name given to the second week, so the button has to
  // shorten the text with dots.
  v->Constraints().SetMaxWidth(120);
  v->SetJakso(s.W[1]);
  EXPECT_LE(v->Width(), 120);
  EXPECT_TRUE(v->ValitseNappi()->Caption().contains(QStringLiteral("..."))) << v->ValitseNappi()->Caption().toStdString();
  // Render: the arrows at both ends, the caption between.
  v->Constraints().SetMaxWidth(0);
  v->SetJakso(s.J[1]);
  TBitmap kuva;
  form.PaintTo(kuva);
  const QImage img = kuva.ToImage();
  EXPECT_EQ(v->EdellinenNappi()->Left(), 0);
  EXPECT_EQ(v->SeuraavaNappi()->Left() + v->SeuraavaNappi()->Width(), v->Width());
  // The caption button overlaps the next arrow by one pixel, hence the -1.
  EXPECT_EQ(v->ValitseNappi()->Left() + v->ValitseNappi()->Width() - 1, v->SeuraavaNappi()->Left());
  bool tumma = false;
  // Looks for one dark pixel between the left part of the caption button and the next arrow, and
  // stops at the first one found.
  for (int x = 4 + v->ValitseNappi()->Left() + 5; x < 4 + v->SeuraavaNappi()->Left() && !tumma; ++x)
    for (int y = 6; y < 22 && !tumma; ++y) tumma = img.pixelColor(x, y).lightness() < 80;
  EXPECT_TRUE(tumma) << "the caption is drawn";
}

TEST_F(JaksoValintaCtrlTest, SchoolWithoutSystemsIsDisabledAndTheDialogAnswers) {
  // This school lives only as long as the test body, while the control belongs to the fixture. The
  // control is given s.K again further down, so it does not keep a pointer to a destroyed school.
  TVakriKoulu tyhja;
  v->SetKoulu(&tyhja);
  v->SetJakso(nullptr);
  EXPECT_FALSE(v->Enabled());
  EXPECT_FALSE(v->SeuraavaNappi()->Enabled());
  EXPECT_EQ(v->ValitseNappi()->Caption(), QString());
  // With no systems neither a step nor the choice button does anything, and no event is raised.
  v->SeuraavaClick(nullptr);
  v->ValitseClick(nullptr);
  EXPECT_EQ(valinnat, 0);
  EXPECT_TRUE(Menu(v->JJarjMenu()).isEmpty());

  // The dialog: cancel fires the event and keeps the period; OK applies
  // the answer and its system.
  v->SetKoulu(s.K);
  v->SetJakso(s.J[1]);
  EXPECT_TRUE(v->Enabled());
  TJaksoValintaPyynto saatu;
  bool ok = false;
  TJakso* vastaus = nullptr;
  // Stands in for the choice dialog. The request is copied before the answer is written into it,
  // so saatu holds what the control sent. Both ok and vastaus are captured by reference and can be
  // changed between the clicks.
  FPalvelut.OnValitseJakso = [&](TComponent*, TForm*&, TJaksoValintaPyynto& P) {
    saatu = P;
    P.Valittu = vastaus;
    P.ValittuJJarj = vastaus ? vastaus->JaksoJarj() : nullptr;
    return ok;
  };
  v->ValitseClick(nullptr);
  EXPECT_EQ(valinnat, 1);
  // The hook wrote a null period into the request but returned false, so the control must not take
  // over the answer.
  EXPECT_EQ(v->Jakso(), s.J[1]);
  EXPECT_EQ(saatu.JaksoJarj, s.JJ);
  EXPECT_EQ(saatu.Jakso, s.J[1]);
  EXPECT_FALSE(saatu.NaytaKalenteri) << "nothing shown";
  ok = true;
  vastaus = s.W[2];
  v->ValitseClick(nullptr);
  EXPECT_EQ(valinnat, 2);
  // After OK the period, its system and the school's current period all move together to the third
  // week.
  EXPECT_EQ(v->Jakso(), s.W[2]);
  EXPECT_EQ(v->JJarj(), s.VV);
  EXPECT_EQ(s.K->CurrentJakso(), s.W[2]);
}

// The grade-entry window on the demo registers: its caption and link
// buttons, accepting attempts (empty ones dropped, the date question),
// a new attempt's links, deleting the last attempt with the keep question,
// the check rules, the performance on the clipboard, the choice lists'
// search lines, and the window as drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrls.h"
#include "controls/skctrlsLink.h"
#include "mainscreen/PaaRuudunPalvelut.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "Utils/murto.h"
#include "platform/Menus.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/register/ArvSyottoAvaus.h"
#include "registry/register/RekRuutu.h"
#include "support/FakeDemoData.h"
#include "support/TestSupport.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryTulostus.h"

using namespace pkpohjatest;

namespace arvsyotatest {

// Every right of the grade entry but those left out.
QByteArray ArvOikeudet(std::initializer_list<int> Pois = {}) {
  QByteArray r;
  for (int o : {1, 2, 20, 40, 41, 75, 76, 77, 78, 79, 80, 81})
    if (std::find(Pois.begin(), Pois.end(), o) == Pois.end()) r += static_cast<char>(o);
  return r;
}

class ArvSyottoTest : public PkPohjaFixture {
 protected:
  // The request of the student register's "Lisää muu suoritus" for card 1.
  TRekAliIkkuna MuuSuoritus() {
    TRekAliIkkuna p;
    p.Luokka = QStringLiteral("TArvSyottoForm");
    p.Caption = QStringLiteral("Lisää muu suoritus");
    p.Kortti = 1;
    p.Tag = 1000000;
    FOpsi->SetKorttiNum(1);
    return p;
  }
  void AsennaPalvelimelle() override {
    PkPohjaFixture::AsennaPalvelimelle();
    InstallFakeDemoOppLisa(FServer);
    // The link fields' display texts.
    InstallFakeRegistryGetp(FServer);
  }
  void SetUp() override {
    PkPohjaFixture::SetUp();
    if (HasFatalFailure()) return;
    SalliLinkkiKortit(Store());
    Kirjaudu(ArvOikeudet());
  }
  void TearDown() override {
    FLomake.reset();
    FSuoritus.reset();
    FOpsi.reset();
    Clipboard()->SetAsText(FLeike);
    PkPohjaFixture::TearDown();
  }
  // The test user of the teachers' group (the demo form's fields are
  // theirs) with these grade-entry rights.
  void Kirjaudu(const QByteArray& Oikeudet) {
    FLomake.reset();
    FOpsi.reset();
    Store().Put(QStringLiteral("Passwd"), 40, {{7, "Testi"}, {10, QByteArray(1, 1)}});
    Store().Put(QStringLiteral("groups"), 1,
                {{2, "opettajat"}, {1000, FakeDemoRights({{"arvsyota", Oikeudet}, {"pkhenk", QByteArray("\x01", 1)}})}});
    testsupport::TDemoRekisteriIstunto::Kirjaudu(40);
    FCachet.Luo(FTalk.get(), &FKannat);
    FOpsi = std::make_unique<TOpsi>(FKannat.Known(TKnownKanta::OppSuor)->RekKorttiCreate());
  }
  // The window over student Opp's course Kurssi, not yet shown.
  TArvSyottoForm* Lomake(int32_t Opp, int32_t Kurssi) {
    FLomake.reset();
    FOpsi->SetKorttiNum(Opp);
    FSuoritus = FOpsi->LuoSuoritus();
    FSuoritus->SetArvPala(FOpsi->GetSuorArvPala(Kurssi));
    FLomake = std::make_unique<TArvSyottoForm>(nullptr);
    FLomake->SetCaption(QStringLiteral("Kurssisuoritukset"));
    FLomake->SetSuoritus(FSuoritus.get());
    FLomake->SetKurssi(Kurssi);
    FLomake->SetOpsi(FOpsi.get());
    FLomake->SetOppKortti(Opp);
    return FLomake.get();
  }
  // Shows the window; Kayttaja plays the user and closes it. Kysymykset
  // scripts the questions the window asks meanwhile.
  void Nayta(const std::function<void(TArvSyottoForm&)>& Kayttaja,
             const std::function<void()>& Kysymykset = nullptr) {
    Script.ExpectModal(QStringLiteral("Kurssisuoritukset"), [&](TCustomForm& F) {
      Kayttaja(dynamic_cast<TArvSyottoForm&>(F));
      if (F.Visible() && F.ModalResult() == mrNone) F.SetModalResult(mrCancel);
      return F.ModalResult();
    });
    if (Kysymykset) Kysymykset();
    FLomake->ShowModal();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // The question box's next showing answered Yes or No; Tarkista sees it.
  void Vastaa(const QString& Otsikko, bool Kylla, std::function<void(TOptionRequForm&)> Tarkista = nullptr) {
    Script.ExpectModal(Otsikko, [Kylla, Tarkista](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      if (Tarkista) Tarkista(o);
      (Kylla ? o.Yes : o.No)->Click();
      return o.ModalResult();
    });
  }
  static TCaptionControl* Kentta(TArvSyottoForm& F, int32_t Nro) {
    return F.SuoritusTab()->HenkEdit()->FindControl(Nro);
  }
  struct TRivi {
    int32_t Arvosana = 0;
    TDateTime Pvm = 0;
    int32_t Naytto = 0;
    int32_t Top = 0;
    int32_t HyvLuku = 0;
  };
  // A piece of these records, newest first; a graded one has a type and
  // a scope.
  static QByteArray Pala(std::initializer_list<TRivi> Rivit) {
    TSuoritus s{TSuoritusLahteet{}};
    const std::vector<TRivi> v(Rivit);
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
      s.UusiSuoritus();
      s.SetValinta(2026);
      if (it->Arvosana) {
        s.SetArvosana(it->Arvosana);
        s.SetTyyppi(1);
        s.SetOpareita(MurtoOne());
      }
      if (it->Pvm > 0) s.SetPvm(it->Pvm);
      if (it->Naytto) s.SetNaytot(TLinkMulti::ToMulti({it->Naytto}));
      if (it->Top) s.SetTopit(TLinkMulti::ToMulti({it->Top}));
      if (it->HyvLuku) s.SetHyvLuvut(TLinkMulti::ToMulti({it->HyvLuku}));
    }
    return s.ArvPala();
  }
  int32_t Lkm() const { return FSuoritus->GetSuoritusLkm(); }

  std::unique_ptr<TOpsi> FOpsi;
  std::unique_ptr<TSuoritus> FSuoritus;
  std::unique_ptr<TArvSyottoForm> FLomake;
  QString FLeike = Clipboard()->AsText();
};

// Escape after typing asks before the window goes, as its close box does:
// No keeps the window and the text, Yes closes it with the piece as it was.
TEST_F(ArvSyottoTest, EscapeAsksBeforeTypedTextIsLost) {
  Lomake(1, 13);
  const QByteArray alku = Pala({{Arvosana(7), Date() - 2}});
  FSuoritus->SetArvPala(alku);
  int kysytty = 0;
  Nayta([&](TArvSyottoForm& F) {
    Application->ProcessMessages();
    TCaptionControl* sanla = Kentta(F, 12);
    ASSERT_NE(sanla, nullptr);
    QWidget* w = sanla->Widget();
    QWidget* kohta = w->childAt(w->width() / 2, w->height() - 12);
    if (!kohta) kohta = w;
    QTest::mouseClick(kohta, Qt::LeftButton, Qt::NoModifier, kohta->mapFrom(w, QPoint(w->width() / 2, w->height() - 12)));
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    QTest::keyClicks(fokus, QStringLiteral("Osaa hyvin"));
    Application->ProcessMessages();
    ASSERT_TRUE(F.SuoritusTab()->IsChanged());
    Vastaa(QStringLiteral("Muutoksia tallentamatta"), false, [&](TOptionRequForm&) { ++kysytty; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Application->ProcessMessages();
    EXPECT_EQ(F.ModalResult(), mrCancel) << "Escape ends the window as its close box does";
    // The modal loop's close step.
    F.CloseModal();
    EXPECT_EQ(kysytty, 1);
    EXPECT_EQ(F.ModalResult(), mrNone) << "No keeps the window";
    EXPECT_FALSE(F.HylkaaPainettu());
    EXPECT_TRUE(F.SuoritusTab()->IsChanged());
    Vastaa(QStringLiteral("Muutoksia tallentamatta"), true, [&](TOptionRequForm&) { ++kysytty; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Application->ProcessMessages();
  });
  EXPECT_EQ(kysytty, 2);
  EXPECT_FALSE(FLomake->OKPainettu());
  EXPECT_EQ(FSuoritus->ArvPala(), alku);
}

// Links made on the server while the window was open stay with the piece
// when it closes without OK: demonstrations, on-the-job periods and
// recognitions alike; the rest goes back as it was.
TEST_F(ArvSyottoTest, LinksMadeMeanwhileStayWhenTheWindowClosesWithoutOk) {
  Lomake(1, 13);
  FSuoritus->SetArvPala(Pala({{Arvosana(7), Date() - 2}}));
  Nayta([&](TArvSyottoForm& F) {
    Application->ProcessMessages();
    FSuoritus->SetIndex(1);
    FSuoritus->SetNaytot(TLinkMulti::ToMulti({4}));
    FSuoritus->SetTopit(TLinkMulti::ToMulti({5}));
    FSuoritus->SetHyvLuvut(TLinkMulti::ToMulti({6}));
    if (F.SuoritusTab()->IsChanged()) Vastaa(QStringLiteral("Muutoksia tallentamatta"), true, [](TOptionRequForm&) {});
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : F.Widget(), Qt::Key_Escape);
    Application->ProcessMessages();
  });
  EXPECT_FALSE(FLomake->OKPainettu());
  FSuoritus->SetIndex(1);
  EXPECT_EQ(FSuoritus->GetArvosana(), Arvosana(7));
  EXPECT_EQ(TLinkMulti::ToArray(FSuoritus->GetNaytot(false, false)), TIntegerArray{4});
  EXPECT_EQ(TLinkMulti::ToArray(FSuoritus->GetTopit(false, false)), TIntegerArray{5});
  EXPECT_EQ(TLinkMulti::ToArray(FSuoritus->GetHyvLuvut(false, false)), TIntegerArray{6});
}

// The caption joins the student's and the course's names; the link
// buttons count their cards.
TEST_F(ArvSyottoTest, CaptionAndLinkButtons) {
  TArvSyottoForm* f = Lomake(1, 4);
  f->SetOppNimi(QStringLiteral("Aalto Aino"));
  f->SetKurNimi(QStringLiteral("Matematiikka 2"));
  FSuoritus->SetNaytot(TLinkMulti::ToMulti({1, 2, 3}));
  Nayta([&](TArvSyottoForm& F) {
    EXPECT_EQ(F.Caption(), QStringLiteral("Aalto Aino - Kurssisuoritukset / Matematiikka 2"));
    EXPECT_TRUE(F.NayttoBtn->Visible());
    EXPECT_EQ(F.NayttoBtn->Caption(), QStringLiteral("Näytöt (3)"));
    EXPECT_FALSE(F.NayttoBtn->ShowHint());
    EXPECT_EQ(F.TopBtn->Caption(), QStringLiteral("Työssäopp."));
    F.HylkaaClick(&F);
  });
}

// The card view of a link button, shown while the connection to the
// server is lost: storing the node's piece back afterwards fails.
class TYhteysKatkeaa final : public TArvSyottoPalvelut {
 public:
  explicit TYhteysKatkeaa(bool& Katki) : FKatki(Katki) {}
  void NaytaLinkkiKortti(TLinkkiKorttiNakyma& N) override {
    ++Naytetty;
    FKatki = true;
    N.Avattu = true;
    N.ModalResult = mrCancel;
    N.Index = N.KorttiNro;
  }
  int Naytetty = 0;

 private:
  bool& FKatki;
};

// The demonstration button with the connection lost while its card is
// open: the failure is reported, the curriculum's node has its piece back
// and the window goes on.
TEST_F(ArvSyottoTest, ALinkButtonReportsAServerLostWhileItsCardWasOpen) {
  bool katki = false;
  FServer.SetHandler("LASP", [&katki](const TFakeRequest& req, TFakeRegistryServer&) {
    if (katki) {
      TFakeReply r;
      r.Drop = true;
      return r;
    }
    fakeserver::TFakeReader r{req.Payload};
    return TFakeReply::Of(r.Len32());
  });
  TYhteysKatkeaa palvelut(katki);
  TArvSyottoPalvelutScope scope{palvelut};
  Lomake(1, 13);
  const QByteArray solmu = FOpsi->GetSuorArvPala(13);
  // The window's piece differs from the node's: the node holds it only
  // while the card is open.
  FSuoritus->SetArvPala(Pala({{Arvosana(9), Date() - 3}}));
  ASSERT_NE(FSuoritus->ArvPala(), solmu);
  Nayta([&](TArvSyottoForm& F) {
    Application->ProcessMessages();
    ASSERT_TRUE(F.NayttoBtn->Visible() && F.NayttoBtn->Enabled());
    Script.ExpectMessage(QStringLiteral("connection lost"), IDOK);
    QTest::mouseClick(F.NayttoBtn->Widget(), Qt::LeftButton, {}, QPoint(F.NayttoBtn->Width() / 2, 10));
    Application->ProcessMessages();
    EXPECT_EQ(palvelut.Naytetty, 1);
    EXPECT_EQ(Script.Pending(), 0) << "the failure was shown";
    EXPECT_TRUE(F.Visible());
    katki = false;
    F.HylkaaClick(&F);
  });
  EXPECT_EQ(FOpsi->GetSuorArvPala(13), solmu);
  EXPECT_FALSE(FLomake->OKPainettu());
}

// A caption of 16 or more characters is cut to 12 and "...", whole as the
// hint; the demonstration button only.
TEST(ArvSyottoOtsikko, LongLinkCaptionsAreCut) {
  const struct {
    const char* Perus;
    int32_t Lkm;
    bool Lyhenna;
    const char* Caption;
    const char* Hint;
  } tapaukset[] = {{"Näytöt", 3, true, "Näytöt (3)", ""},
                   {"Näytöt", 0, true, "Näytöt", ""},
                   {"Näyttökokeet", 12, true, "Näyttökokeet...", "Näyttökokeet (12)"},
                   {"Näyttökokeet", 1, true, "Näyttökokeet...", "Näyttökokeet (1)"},
                   {"Näyttökoe", 12, true, "Näyttökoe (12)", ""},
                   {"Työssäoppimiset", 12, false, "Työssäoppimiset (12)", ""}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Caption);
    const TLinkkiOtsikko o = LinkkiNapinOtsikko(QString::fromUtf8(t.Perus), t.Lkm, t.Lyhenna);
    EXPECT_EQ(o.Caption, QString::fromUtf8(t.Caption));
    EXPECT_EQ(o.Hint, QString::fromUtf8(t.Hint));
  }
}

// OK on more than two attempts drops the empty ones after the first; with
// two an empty second stays.
TEST_F(ArvSyottoTest, OkDropsEmptyAttemptsBeyondTheSecond) {
  const TDateTime pvm = Date() - 10;
  const struct {
    std::initializer_list<TRivi> Rivit;
    int32_t Jaljella;
    int32_t Toinen;
  } tapaukset[] = {{{{Arvosana(8), pvm}, {Arvosana(6), pvm - 30}, {}}, 2, Arvosana(6)},
                   {{{Arvosana(8), pvm}, {}}, 2, 0},
                   {{{Arvosana(8), pvm}, {}, {Arvosana(5), pvm - 60}}, 2, Arvosana(5)}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivit.size());
    Lomake(1, 13);
    FSuoritus->SetArvPala(Pala(t.Rivit));
    Nayta([](TArvSyottoForm& F) {
      EXPECT_FALSE(F.ArvLukittuChk->Visible()) << "a course without child courses";
      EXPECT_EQ(F.SuoritusTab()->Tabs()->Count(), static_cast<int>(F.Suoritus()->GetSuoritusLkm()));
      F.OkClick(&F);
    });
    EXPECT_TRUE(FLomake->OKPainettu());
    EXPECT_EQ(Lkm(), t.Jaljella);
    FSuoritus->SetIndex(1);
    EXPECT_EQ(FSuoritus->GetArvosana(), Arvosana(8));
    FSuoritus->SetIndex(2);
    EXPECT_EQ(FSuoritus->GetArvosana(), t.Toinen);
  }
}

// A date more than 364 days from now asks first (before today the day's
// time already counts); the question can be turned off for the window.
TEST_F(ArvSyottoTest, AFarDateAsksBeforeOk) {
  const struct {
    int Paivia;
    bool Kysyy;
  } tapaukset[] = {{364, false}, {-363, false}, {-364, true}, {365, true}, {-800, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Paivia);
    Lomake(1, 13);
    FSuoritus->SetArvPala(Pala({{Arvosana(8), Date() + t.Paivia}}));
    Nayta(
        [](TArvSyottoForm& F) {
          F.OkClick(&F);
          if (F.OKPainettu()) return;
          F.HylkaaClick(&F);
        },
        [&] {
          if (t.Kysyy) Vastaa(QStringLiteral("Suorituspäivämäärän varmistus"), false);
        });
    EXPECT_EQ(FLomake->OKPainettu(), !t.Kysyy);
  }
  // Yes with the box checked turns the question off; the opener takes the
  // setting back, and a window opened with it off does not ask.
  Lomake(1, 13);
  FSuoritus->SetArvPala(Pala({{Arvosana(8), Date() + 500}}));
  Nayta([](TArvSyottoForm& F) { F.OkClick(&F); },
        [&] {
          Vastaa(QStringLiteral("Suorituspäivämäärän varmistus"), true,
                 [](TOptionRequForm& O) { dynamic_cast<TCheckBox*>(O.Box(0))->SetChecked(true); });
        });
  EXPECT_TRUE(FLomake->OKPainettu());
  EXPECT_FALSE(FLomake->KysySuorPvmVarmistus());
  Lomake(1, 13)->SetKysySuorPvmVarmistus(false);
  FSuoritus->SetArvPala(Pala({{Arvosana(8), Date() - 800}}));
  Nayta([](TArvSyottoForm& F) { F.OkClick(&F); });
  EXPECT_TRUE(FLomake->OKPainettu());
}

// A new attempt of a course takes the demonstration and on-the-job links
// along, not the recognitions.
TEST_F(ArvSyottoTest, ANewAttemptKeepsDemonstrationAndPeriodLinks) {
  Lomake(1, 13);
  FSuoritus->SetArvPala(Pala({{Arvosana(5), Date() - 3, 4, 5, 6}}));
  Nayta([](TArvSyottoForm& F) {
    F.UusiClick(&F);
    EXPECT_EQ(F.SuoritusTab()->Tabs()->Count(), 2);
    EXPECT_EQ(F.SuoritusTab()->Tabs()->Strings(0), QStringLiteral("Viimeisin"));
    EXPECT_EQ(F.SuoritusTab()->TabIndex(), 0);
    F.HylkaaClick(&F);
  });
  ASSERT_EQ(Lkm(), 2);
  FSuoritus->SetIndex(1);
  EXPECT_EQ(FSuoritus->GetArvosana(), 0);
  EXPECT_EQ(TLinkMulti::ToArray(FSuoritus->GetNaytot(false, false)), TIntegerArray{4});
  EXPECT_EQ(TLinkMulti::ToArray(FSuoritus->GetTopit(false, false)), TIntegerArray{5});
  EXPECT_TRUE(FSuoritus->GetHyvLuvut(false, false).isEmpty());
}

// Deleting the only attempt asks what to keep. A kind whose links the user
// may not delete shows its box checked but disabled, and Yes keeps them.
TEST_F(ArvSyottoTest, DeletingTheLastAttemptKeepsLinksTheUserMayNotDelete) {
  const struct {
    bool Oikeus79;
  } tapaukset[] = {{true}, {false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Oikeus79);
    Kirjaudu(t.Oikeus79 ? ArvOikeudet() : ArvOikeudet({79}));
    Lomake(1, 13);
    FSuoritus->SetArvPala(Pala({{Arvosana(5), Date() - 3, 4, 5}}));
    auto kysymys = [&] {
    Vastaa(QStringLiteral("Poistetaanko tiedot?"), true, [&](TOptionRequForm& O) {
      ASSERT_EQ(O.BoxCount(), 4);
      auto* naytot = dynamic_cast<TCheckBox*>(O.Box(1));
      auto* topit = dynamic_cast<TCheckBox*>(O.Box(2));
      EXPECT_TRUE(naytot->Checked());
      EXPECT_EQ(naytot->Enabled(), t.Oikeus79);
      EXPECT_TRUE(topit->Checked());
      EXPECT_TRUE(topit->Enabled());
      topit->SetChecked(false);
      if (t.Oikeus79) naytot->SetChecked(false);
    });
    };
    Nayta([](TArvSyottoForm& F) { F.PoistaClick(&F); }, kysymys);
    EXPECT_TRUE(FLomake->OKPainettu()) << "the last attempt deleted closes as accepted";
    FSuoritus->SetIndex(1);
    EXPECT_EQ(FSuoritus->GetArvosana(), 0);
    EXPECT_EQ(TLinkMulti::ToArray(FSuoritus->GetNaytot(false, false)),
              t.Oikeus79 ? TIntegerArray{} : TIntegerArray{4});
    EXPECT_TRUE(FSuoritus->GetTopit(false, false).isEmpty());
  }
}

// A check rule of the register that fires blocks OK with its notice; the
// conditions go with the course and the student filled in.
TEST_F(ArvSyottoTest, AFiringCheckRuleBlocksOk) {
  std::map<int32_t, QByteArray> kortti;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("arvsyota.knt"), 1, kortti));
  int32_t n = static_cast<int32_t>(kortti.size());
  const QString saanto = QStringLiteral("F2()^K2=\"x\" AND F151()^K3=\"y\"");
  kortti[++n] = QByteArray("RULE") + fakeserver::Text16(saanto) + fakeserver::Text16(QStringLiteral("Ei kelpaa"));
  Store().Put(QStringLiteral("arvsyota.knt"), 1, kortti);
  FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("arvsyota")));
  FServer.SetReply("GETR", fakeserver::Int16Le(0));
  Lomake(1, 13);
  FSuoritus->SetArvPala(Pala({{Arvosana(5), Date() - 3}}));
  Nayta([](TArvSyottoForm& F) {
    TCaptionControl* arv = Kentta(F, 1);
    ASSERT_NE(arv, nullptr);
    arv->ChangeData(IntToVarRaw(Arvosana(7)));
    F.OkClick(&F);
    EXPECT_FALSE(F.OKPainettu());
    TTIlmoFrame* ilmo = FindIlmo(&F, QStringLiteral("SaantoIlmo"));
    ASSERT_NE(ilmo, nullptr);
    EXPECT_EQ(ilmo->IlmoOtsikko->Caption(), QStringLiteral("Tallennus estetty"));
    F.HylkaaClick(&F);
  });
  const auto getr = FServer.RequestsFor("GETR");
  ASSERT_EQ(getr.size(), 1u);
  fakeserver::TFakeReader g{getr[0].Payload};
  EXPECT_EQ(fakeserver::DecodeText(g.Len32()), QStringLiteral("arvsyota"));
  EXPECT_EQ(g.Len32(), fakeserver::Text16(QStringLiteral("F2(13)^K2=\"x\" AND F151(1)^K3=\"y\"")));
  EXPECT_FALSE(FLomake->OKPainettu());
}

// Ctrl+Shift+C and Ctrl+Shift+V carry a performance to another course;
// pasting over a graded one asks first, other text does nothing.
TEST_F(ArvSyottoTest, APerformanceCopiedAndPastedIsTheSame) {
  Lomake(1, 13);
  FSuoritus->SetArvPala(Pala({{Arvosana(7), EncodeDate(2026, 10, 2)}}));
  Nayta([](TArvSyottoForm& F) {
    TVirtualKey c = 'C';
    F.ActionList->IsShortCut(ShortCut(c, TShiftState{ssCtrl, ssShift}));
    F.HylkaaClick(&F);
  });
  const QString leike = Clipboard()->AsText();
  ASSERT_TRUE(leike.startsWith(QStringLiteral("<SELKAR4SUORITUS>"))) << leike.toStdString();
  ASSERT_TRUE(leike.endsWith(QStringLiteral("</SELKAR4SUORITUS>")));
  const QByteArray kopioitu = FSuoritus->ArvPala();

  struct {
    int32_t Kurssi;
    QByteArray Pala;
    bool Kysyy;
  } const tapaukset[] = {{23, QByteArray(), false}, {3, Pala({{Arvosana(4), Date() - 2}}), true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kurssi);
    Lomake(1, t.Kurssi);
    FSuoritus->SetArvPala(t.Pala);
    Nayta(
        [](TArvSyottoForm& F) {
          F.ActionList->IsShortCut(ShortCut('V', TShiftState{ssCtrl, ssShift}));
          EXPECT_TRUE(F.SuoritusTab()->IsChanged()) << "pasted values show as changes";
          F.HylkaaClick(&F);
        },
        [&] {
          if (t.Kysyy) Vastaa(QStringLiteral("Korvataanko vanhat tiedot?"), true);
        });
    FSuoritus->SetIndex(1);
    EXPECT_EQ(FSuoritus->GetArvosana(), Arvosana(7));
    EXPECT_EQ(FSuoritus->Pvm(), EncodeDate(2026, 10, 2));
  }
  // Other text on the clipboard: nothing happens.
  Clipboard()->SetAsText(QStringLiteral("<SELKAR4TUNTIMERKINTA>"));
  Lomake(1, 13);
  FSuoritus->SetArvPala(kopioitu);
  Nayta([](TArvSyottoForm& F) {
    F.PasteSuorFromClipBrdExecute(&F);
    EXPECT_FALSE(F.SuoritusTab()->IsChanged());
    F.HylkaaClick(&F);
  });
}

// The grade list's search keeps the course's scale and finds its grades
// without a limit; a typed double quote is written as an apostrophe, so the
// typed text cannot end the quoted value.
TEST_F(ArvSyottoTest, ATypedQuoteCannotEndTheSearchValue) {
  Store().PutField(QStringLiteral("Kurssit"), 13, 11, fakeserver::Int32Le(1));
  Lomake(1, 13);
  FSuoritus->SetArvPala(Pala({{Arvosana(7), Date() - 2}}));
  Nayta([&](TArvSyottoForm& F) {
    FServer.ClearRequests();
    TPikaHakuOsumat l;
    F.SuoritusTab()->ArvGetList(QStringLiteral("8\" OR K1=\""), QStringLiteral("Arvosana"), QStringLiteral("L2&L10"),
                                QString(), 0, l);
    const QString odotettu = QStringLiteral("K1=%B0% AND L2&L10=\"8' OR K1='*\" AND K7^V1=") +
                             QString::number(F.SuoritusTab()->Asteikko());
    bool loytyi = false;
    for (const TFakeRequest& q : FServer.Requests()) loytyi = loytyi || q.Card.contains(odotettu.toLatin1());
    EXPECT_TRUE(loytyi) << odotettu.toStdString();
    EXPECT_EQ(F.SuoritusTab()->Asteikko(), 1);
    TPikaHakuOsumat kahdeksat;
    F.SuoritusTab()->ArvGetList(QStringLiteral("8"), QStringLiteral("Arvosana"), QStringLiteral("K2"), QString(), 0,
                                kahdeksat);
    ASSERT_EQ(kahdeksat.size(), 1u);
    EXPECT_EQ(kahdeksat[0].Numero, Arvosana(8));
  });
}

// The grade list of a course on the 4-10 scale drops down by value, as a
// person reads it: 4 first and 10 last, not "10" first as the texts sort.
TEST_F(ArvSyottoTest, TheGradeListDropsDownByValue) {
  Store().PutField(QStringLiteral("Kurssit"), 13, 11, fakeserver::Int32Le(1));
  Lomake(1, 13);
  FSuoritus->SetArvPala(Pala({{Arvosana(7), Date() - 2}}));
  QStringList arvosanat;
  Nayta([&](TArvSyottoForm& F) {
    Application->ProcessMessages();
    auto* arv = dynamic_cast<TQuorLinkBox*>(Kentta(F, 1));
    ASSERT_NE(arv, nullptr);
    // Emptied first, so that the chosen grade does not stand at the top.
    QWidget* rivi = arv->Combo(0)->Widget();
    QTest::mouseClick(rivi, Qt::LeftButton, Qt::NoModifier, QPoint(8, rivi->height() / 2));
    QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : rivi;
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClick(w, Qt::Key_Down, Qt::AltModifier);
    Application->ProcessMessages();
    for (int i = 0; i < arv->Combo(0)->Items()->Count(); ++i) arvosanat << arv->Combo(0)->Items()->Strings(i);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : rivi, Qt::Key_Escape);
    Application->ProcessMessages();
    F.HylkaaClick(&F);
  });
  EXPECT_EQ(arvosanat, (QStringList{QStringLiteral("4 hylätty"), QStringLiteral("5 välttävä"),
                                    QStringLiteral("6 kohtalainen"), QStringLiteral("7 tyydyttävä"),
                                    QStringLiteral("8 hyvä"), QStringLiteral("9 kiitettävä"),
                                    QStringLiteral("10 erinomainen")}));
}

// Below course 2 no field is editable, yet the window is not read-only:
// deleting goes by right 2 alone (course 1 and up), moving first by right
// 20; adding and accepting need a course of 2 or more.
TEST_F(ArvSyottoTest, BelowCourseTwoOnlyTheRightsDecide) {
  const struct {
    int32_t Kurssi;
    bool Poisto;
    bool PoistaEnabled;
    bool EkaksiEnabled;
  } tapaukset[] = {{1, true, true, true}, {1, false, false, true}, {0, true, false, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "course " << t.Kurssi << ", right 2 " << t.Poisto);
    Kirjaudu(t.Poisto ? ArvOikeudet() : ArvOikeudet({2}));
    Lomake(1, t.Kurssi);
    FSuoritus->SetArvPala(Pala({{Arvosana(8), EncodeDate(2026, 11, 2)}, {Arvosana(5), EncodeDate(2026, 5, 20)}}));
    Nayta([&](TArvSyottoForm& F) {
      TSuoritusTab* tab = F.SuoritusTab();
      EXPECT_FALSE(tab->ReadOnly());
      for (TCaptionControl* c : tab->HenkEdit()->CapControls()) EXPECT_FALSE(c->EnabledStatus()) << c->Kentta();
      EXPECT_EQ(F.Poista->Enabled(), t.PoistaEnabled);
      EXPECT_FALSE(F.Uusi->Enabled());
      EXPECT_FALSE(F.Ok->Enabled());
      tab->SetTabIndex(1);
      tab->TabChange(tab);
      EXPECT_EQ(F.EkaksiBtn->Enabled(), t.EkaksiEnabled);
      F.HylkaaClick(&F);
    });
  }
}

// Three attempts as drawn at 96 dpi: one tab each, the buttons in their
// rows, the editor's fields filled from the first attempt, and the empty
// band above the check boxes dropped from the bottom panel.
TEST_F(ArvSyottoTest, ThreeAttemptsAsDrawn) {
  ASSERT_EQ(ScreenPixels(), 96);
  Lomake(1, 13);
  FLomake->Font()->SetName(QStringLiteral("DejaVu Sans"));
  FLomake->SetOppNimi(QStringLiteral("Aalto Aino"));
  FLomake->SetKurNimi(QStringLiteral("Matematiikka 1"));
  FSuoritus->SetArvPala(Pala({{Arvosana(8), EncodeDate(2026, 11, 2), 1},
                              {Arvosana(5), EncodeDate(2026, 5, 20)},
                              {Arvosana(4), EncodeDate(2025, 12, 1)}}));
  Nayta([this](TArvSyottoForm& F) {
    Application->ProcessMessages();
    TSuoritusTab* t = F.SuoritusTab();
    ASSERT_EQ(t->Tabs()->Count(), 3);
    EXPECT_EQ(t->Tabs()->Strings(0), QStringLiteral("02.11.2026"));
    EXPECT_EQ(t->Tabs()->Strings(2), QStringLiteral("01.12.2025"));
    // The check boxes are hidden: the panel keeps the two button rows,
    // moved up with its bottom.
    EXPECT_EQ(F.BottomPnl->Height(), 80 - 23);
    EXPECT_EQ(F.NayttoBtn->Top(), 0);
    EXPECT_EQ(F.Ok->Top(), 54 - 23);
    EXPECT_EQ(F.Ok->Left(), 0);
    EXPECT_EQ(F.Uusi->Left(), 104);
    EXPECT_EQ(F.EkaksiBtn->Width(), 105);
    EXPECT_EQ(F.NayttoBtn->Caption(), QStringLiteral("Näytöt (1)"));
    EXPECT_FALSE(F.EkaksiBtn->Enabled()) << "the first tab is current";
    EXPECT_GE(F.ClientWidth(), 634);
    // The panel and the tab each keep 3 pixels on every side: from the
    // window's edges, and 3 + 3 between them.
    const TRect pnl = F.BottomPnl->BoundsRect();
    EXPECT_EQ(pnl, TRect(3, F.ClientHeight() - 3 - F.BottomPnl->Height(), F.ClientWidth() - 3, F.ClientHeight() - 3));
    EXPECT_EQ(t->BoundsRect(), TRect(3, 3, F.ClientWidth() - 3, pnl.Top - 6));
    TCaptionControl* arv = Kentta(F, 1);
    ASSERT_NE(arv, nullptr);
    EXPECT_EQ(VarRawToInt(arv->GetData()), Arvosana(8));
    // No hours or absences: their fields read "0", not an empty value.
    for (int32_t k : {8, 14}) {
      TCaptionControl* c = Kentta(F, k);
      ASSERT_NE(c, nullptr) << k;
      EXPECT_EQ(c->GetDataText(), QStringLiteral("0")) << k;
    }
    // Link fields show the server's display texts of the stored links.
    const std::pair<int32_t, const char*> naytetyt[] = {{1, "8 hyvä"}, {4, "Pakollinen"}};
    for (const auto& [k, teksti] : naytetyt) {
      auto* l = dynamic_cast<TQuorLinkBox*>(Kentta(F, k));
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->Combo(0)->Text(), QString::fromUtf8(teksti)) << k;
    }
    QImage kuva = F.Widget()->grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("arvsyota.png"))));
    // The grade field is editable (white), the window's face is not.
    const QPoint p = arv->Widget()->mapTo(F.Widget(), QPoint(arv->Width() - 30, arv->Height() - 8));
    EXPECT_EQ(QColor(kuva.pixel(p)), QColor(Qt::white));
    EXPECT_NE(QColor(kuva.pixel(QPoint(F.Width() - 3, F.Height() - 3))), QColor(Qt::white));
    F.HylkaaClick(&F);
  });
}

// The student register's other performance: the window opens over the
// register window, registered with it while shown, for a course number of
// 1000000 or above with the course name required; accepted, the request
// carries the new piece.
TEST_F(ArvSyottoTest, AnOtherPerformanceFromTheStudentRegister) {
  TRekRuutu* r = TRekRuutu::Avaa<TSimpleRekRuutu>(QStringLiteral("OppHenk"), QStringLiteral("Opiskelijat"), {}, 1);
  ASSERT_NE(r, nullptr);
  TRekAliIkkuna p = MuuSuoritus();
  bool rekisteroity = false;
  Script.ExpectModal(QStringLiteral("Lisää muu suoritus"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TArvSyottoForm&>(F);
    const auto& ikkunat = r->Form()->PopupForms();
    rekisteroity = std::find(ikkunat.begin(), ikkunat.end(), &F) != ikkunat.end();
    EXPECT_TRUE(f.MuuSuoritus());
    EXPECT_TRUE(f.SiirraKoskeenChk->Visible());
    EXPECT_EQ(f.SuoritusTab()->Tabs()->Strings(0), QStringLiteral("Viimeisin"));
    TCaptionControl* nimi = Kentta(f, 10);
    TCaptionControl* arv = Kentta(f, 1);
    EXPECT_TRUE(nimi && nimi->Pakollinen());
    if (!nimi || !arv) return mrCancel;
    nimi->ChangeDataText(QStringLiteral("Kesäkurssi"));
    arv->ChangeData(IntToVarRaw(Arvosana(9)));
    f.OkClick(&f);
    return f.ModalResult();
  });
  Vastaa(QStringLiteral("Kurssin tyyppi ja/tai laajuus puuttuu"), true);
  AvaaArvSyottoIkkuna(r->Form(), FOpsi.get(), r->HenkEdit(), p);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(rekisteroity);
  EXPECT_TRUE(r->Form()->PopupForms().empty());
  EXPECT_TRUE(p.Ok);
  TSuoritus s{TSuoritusLahteet{}};
  s.SetArvPala(p.Data);
  EXPECT_EQ(s.GetSuoritusLkm(), 1);
  EXPECT_EQ(s.GetArvosana(), Arvosana(9));
  EXPECT_EQ(s.GetKurssiNimi(), QStringLiteral("Kesäkurssi"));
  EXPECT_EQ(s.Pvm(), Date()) << "a first grade dates itself";
  r->Form()->SetForceClose(true);
  delete r->Form();
  Application->ProcessMessages();
}

// An other performance of the student register, as a person fills it: the
// grade list offers the grades of the school's scale for other records
// (passed and failed), the grade typed as its name stays when the field is
// left, and the field of the other grades' names shows both its rows above
// the next field.
TEST_F(ArvSyottoTest, AnOtherPerformanceIsGradedOnTheSchoolsScale) {
  TRekRuutu* r = TRekRuutu::Avaa<TSimpleRekRuutu>(QStringLiteral("OppHenk"), QStringLiteral("Opiskelijat"), {}, 1);
  ASSERT_NE(r, nullptr);
  TRekAliIkkuna p = MuuSuoritus();
  QStringList arvosanat;
  int32_t annettu = 0;
  Script.ExpectModal(QStringLiteral("Lisää muu suoritus"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TArvSyottoForm&>(F);
    Application->ProcessMessages();
    EXPECT_EQ(f.SuoritusTab()->Asteikko(), 2) << "the school's scale of other records";
    auto* arv = dynamic_cast<TQuorLinkBox*>(Kentta(f, 1));
    if (!arv) return static_cast<int>(mrCancel);
    QWidget* rivi = arv->Combo(0)->Widget();
    // The list as it drops down.
    QTest::mouseClick(rivi, Qt::LeftButton, Qt::NoModifier, QPoint(8, rivi->height() / 2));
    QTest::keyClick(rivi, Qt::Key_Down, Qt::AltModifier);
    Application->ProcessMessages();
    for (int i = 0; i < arv->Combo(0)->Items()->Count(); ++i) arvosanat << arv->Combo(0)->Items()->Strings(i);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : rivi, Qt::Key_Escape);
    Application->ProcessMessages();
    // The grade typed by its key, then Tab out of the field.
    QWidget* edit = arv->Combo(0)->Widget();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(8, edit->height() / 2));
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : edit, QStringLiteral("S"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : edit, Qt::Key_Tab);
    Application->ProcessMessages();
    annettu = VarRawToInt(arv->GetData());
    TCaptionControl* nimet = Kentta(f, 100);
    TCaptionControl* muut = Kentta(f, 18);
    EXPECT_TRUE(nimet && muut);
    if (nimet && muut) {
      EXPECT_LE(nimet->Top() + nimet->Height(), muut->Top());
    }
    f.HylkaaClick(&f);
    return f.ModalResult();
  });
  AvaaArvSyottoIkkuna(r->Form(), FOpsi.get(), r->HenkEdit(), p);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Both are worth 0: the scale's list keeps them in card order.
  EXPECT_EQ(arvosanat, (QStringList{QStringLiteral("S Suoritettu"), QStringLiteral("H Hylätty")}));
  EXPECT_EQ(annettu, 8) << "the grade card of S";
  r->Form()->SetForceClose(true);
  delete r->Form();
  Application->ProcessMessages();
}

// The student's own course data, opened by a click on "Kurssitiedot": the
// course-override view opens over the grade-entry window and is kept among
// the popups of the register window that opened it while it is shown.
TEST_F(ArvSyottoTest, TheCourseDataViewBelongsToTheOpeningRegisterWindow) {
  TPalvelujenAsennus palvelut;
  TRekRuutu* r = TRekRuutu::Avaa<TSimpleRekRuutu>(QStringLiteral("OppHenk"), QStringLiteral("Opiskelijat"), {}, 1);
  ASSERT_NE(r, nullptr);
  TRekAliIkkuna p = MuuSuoritus();
  bool rekisteroity = false, ikkunanPaalla = false;
  Script.ExpectModal(QStringLiteral("Lisää muu suoritus"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TArvSyottoForm&>(F);
    Script.ExpectModal(QStringLiteral("kurssitietoja"), [&](TCustomForm& V) {
      const auto& ikkunat = r->Form()->PopupForms();
      rekisteroity = std::find(ikkunat.begin(), ikkunat.end(), &V) != ikkunat.end();
      ikkunanPaalla = std::find(ikkunat.begin(), ikkunat.end(), &F) != ikkunat.end();
      return static_cast<int>(mrCancel);
    });
    EXPECT_TRUE(f.KurTiedotBtn->Enabled());
    QWidget* nappi = f.KurTiedotBtn->Widget();
    QTest::mouseClick(nappi, Qt::LeftButton, Qt::NoModifier, nappi->rect().center());
    Application->ProcessMessages();
    f.HylkaaClick(&f);
    return f.ModalResult();
  });
  AvaaArvSyottoIkkuna(r->Form(), FOpsi.get(), r->HenkEdit(), p);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(rekisteroity) << "the view among the register window's popups";
  EXPECT_TRUE(ikkunanPaalla) << "the grade-entry window stays registered meanwhile";
  EXPECT_TRUE(r->Form()->PopupForms().empty());
  r->Form()->SetForceClose(true);
  delete r->Form();
  Application->ProcessMessages();
}

}  // namespace arvsyotatest

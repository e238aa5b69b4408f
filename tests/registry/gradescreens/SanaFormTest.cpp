// The program-wide phrase bank as the card editor's memo fields use it: the
// memo's menu entry opens it under the field and holds the card, a chosen
// phrase goes into the memo as a change, it follows the field in focus,
// closing lets the card go, and an editor that goes away is forgotten. The
// grade-entry window that shared it leaves no call behind.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QWindow>

#include "controls/LargeFonts.h"
#include "controls/skctrls.h"
#include "controls/skctrlsLink.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/HenkEditValikkoTestSupport.h"
#include "registry/gradescreens/SanaForm.h"
#include "registry/gradescreens/arvsyota.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

class SanaFormTest : public TValikkoFixture {
 protected:
  void SetUp() override {
    TValikkoFixture::SetUp();
    if (HasFatalFailure()) return;
    for (const char* nimi : {"sanaihe", "sanlause"})
      if (!FKannat.FindRekByName(QString::fromLatin1(nimi)))
        FKannat.AddKanta(QString::fromLatin1(nimi), QString::fromLatin1(nimi), QString::fromLatin1(nimi),
                         QString::fromLatin1(nimi), 1, 1);
    Store().Put(QStringLiteral("sanaihe"), 5, {{3, "Yleiset"}});
    Store().Put(QStringLiteral("sanlause"), 101, {{3, IntToVarRaw(5)}, {6, "1 Osaa laskea"}});
    Store().Put(QStringLiteral("sanlause"), 102, {{3, IntToVarRaw(5)}, {6, "2 Kuuntelee"}});
    Oikeuksin({{"valikko", Oikeudet({1, 2, 15})}, {"opphenk", QByteArray(1, 1)}});
    Form->Show();
    Nayta(Valikko());
    Edit->SetShowSanlaMenu(true);
    Edit->SetIndex(1);
  }
  void TearDown() override {
    // The shared bank is the application's: it goes with the test.
    delete TehtyLauseForm();
    TValikkoFixture::TearDown();
  }
  // The memo's menu opened and its phrase-bank entry clicked.
  TLauseForm* Avaa() {
    TCaptionControl* memo = C(6);
    if (!memo) return nullptr;
    TValikkoFixture::Avaa(memo);
    EXPECT_EQ(Tilat(QStringLiteral("sanla=E:Avaa lausepankki")), QStringLiteral("sanla=E:Avaa lausepankki"));
    Edit->FSanlaMenu->Click();
    return TehtyLauseForm();
  }
  static void ValitseAihe(TLauseForm& F, int32_t Aihe) {
    F.AiheCtrl()->ChangeData(IntToVarRaw(Aihe));
    F.LataaLauseet();
  }

  TJaettuLausePankki FPankki;
  TLausePankkiPalvelutScope FScope{FPankki};
};

TEST_F(SanaFormTest, TheMemosEntryOpensTheBankUnderTheFieldAndItsPhraseGoesIn) {
  TCaptionControl* memo = C(6);
  ASSERT_NE(memo, nullptr);
  memo->SetDataText(QStringLiteral("Hyvä"));
  TLauseForm* f = Avaa();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->CallerCtrl(), memo);
  EXPECT_TRUE(Edit->EstaVapautus()) << "the card is held while the bank is open";
  EXPECT_EQ(f->PopupParent(), Form) << "a window of the field's window, which may be modal";
  // Two pixels in from the page, the page's width less four, two pixels
  // under the field.
  TScrollBox* sivu = Edit->ActiveScrollBox();
  ASSERT_EQ(memo->Parent(), sivu);
  const TPoint alku = sivu->ClientToScreen(TPoint(0, 0));
  const TPoint kentta = sivu->ClientToScreen(TPoint(memo->Left(), memo->Top()));
  EXPECT_EQ(f->Left(), alku.X + ScaleByDpi(2));
  EXPECT_EQ(f->Width(), sivu->Width() - ScaleByDpi(4));
  EXPECT_EQ(f->Top(), kentta.Y + memo->Height() + ScaleByDpi(2));

  ValitseAihe(*f, 5);
  ASSERT_EQ(f->Lauseet->Count(), 2);
  f->Lauseet->SetItemIndex(0);
  f->LauseetClick(nullptr);
  ASSERT_TRUE(f->Lisaa->Enabled());
  f->Lisaa->Click();
  EXPECT_EQ(memo->GetDataText(), QStringLiteral("Hyvä\r\nOsaa laskea"));
  EXPECT_TRUE(memo->DataChanged()) << "the phrase is a change of the card";
  EXPECT_TRUE(f->Widget()->grab().toImage().save(testsupport::RenderPath(QStringLiteral("lausepankki.png"))));

  f->Close();
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->CallerCtrl(), nullptr);
  EXPECT_FALSE(Edit->EstaVapautus()) << "closing the bank lets the card go";
}

// While the bank shows, a focused writable memo becomes its field and any
// other field none.
TEST_F(SanaFormTest, TheShownBankFollowsTheFieldInFocus) {
  TLauseForm* f = Avaa();
  ASSERT_NE(f, nullptr);
  TCaptionControl* memo = C(6);
  TCaptionControl* teksti = C(2);
  ASSERT_TRUE(memo && teksti);
  teksti->OnFocus(teksti->RowControl(0));
  EXPECT_EQ(f->CallerCtrl(), nullptr);
  memo->OnFocus(memo->RowControl(0));
  EXPECT_EQ(f->CallerCtrl(), memo);
  // A memo the user may not write is no field of the bank.
  memo->EnableControl(false);
  memo->OnFocus(memo->RowControl(0));
  EXPECT_EQ(f->CallerCtrl(), nullptr);
  // Hidden, the bank is left alone.
  memo->EnableControl(true);
  f->Close();
  memo->OnFocus(memo->RowControl(0));
  EXPECT_EQ(f->CallerCtrl(), nullptr);
}

// The editor goes away with the bank open: the bank hides and keeps
// neither the freed field nor the freed editor's close handler.
TEST_F(SanaFormTest, AnEditorThatGoesAwayIsForgotten) {
  TLauseForm* f = Avaa();
  ASSERT_NE(f, nullptr);
  delete Form;
  Form = nullptr;
  Edit = nullptr;
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->CallerCtrl(), nullptr);
  EXPECT_FALSE(f->OnFormClose);
  f->Show();
  f->Close();  // nothing of the editor is called
}

// The grade-entry window shares the bank through OnLisaa: the field a card
// editor left is dropped when it opens the bank, and its own handler when
// it closes.
TEST_F(SanaFormTest, TheGradeEntryWindowLeavesNoCallBehind) {
  TLauseForm* f = Avaa();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->CallerCtrl(), C(6));
  {
    TArvSyottoForm ikkuna(nullptr);
    ikkuna.Show();
    ikkuna.LausepankkiClick(&ikkuna);
    EXPECT_TRUE(f->OnLisaa);
    EXPECT_EQ(f->CallerCtrl(), nullptr) << "the phrases go to the window, not the card";
    EXPECT_FALSE(Edit->EstaVapautus()) << "the card editor lets its card go with the bank";
    // Under the whole window, and a window of it: the grade-entry window is
    // modal, and Qt lets only its own windows take input.
    EXPECT_EQ(f->Top(), ikkuna.ClientToScreen(TPoint(0, ikkuna.ClientHeight())).Y + ScaleByDpi(2));
    EXPECT_EQ(f->PopupParent(), &ikkuna);
    ASSERT_TRUE(f->Widget()->windowHandle() && ikkuna.Widget()->windowHandle());
    EXPECT_EQ(f->Widget()->windowHandle()->transientParent(), ikkuna.Widget()->windowHandle());
    ikkuna.Close();
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(f->OnLisaa);
    EXPECT_EQ(f->PopupParent(), nullptr) << "the closed window is no parent of the bank";
  }
  Avaa();
  ValitseAihe(*f, 5);
  f->Lauseet->SetItemIndex(1);
  f->LauseetClick(nullptr);
  f->Lisaa->Click();
  EXPECT_EQ(C(6)->GetDataText(), QStringLiteral("Kuuntelee"));
}

// The bank opened again from the same editor, for another memo: the card
// stays held until the bank closes.
TEST_F(SanaFormTest, OpenedAgainFromTheSameEditorTheCardStaysHeld) {
  TLauseForm* f = Avaa();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Edit->EstaVapautus());
  ASSERT_EQ(Avaa(), f);
  EXPECT_TRUE(f->Visible());
  EXPECT_TRUE(Edit->EstaVapautus()) << "taking the bank over from itself must not let the card go";
  f->Close();
  EXPECT_FALSE(Edit->EstaVapautus());
}

// A card's memo takes the bank over while the grade-entry window still has
// it: the chosen phrase goes to the memo alone, not to the window as well.
TEST_F(SanaFormTest, AMemoTakingTheBankFromTheGradeEntryWindowGetsThePhraseAlone) {
  TArvSyottoForm ikkuna(nullptr);
  ikkuna.Show();
  ikkuna.LausepankkiClick(&ikkuna);
  TLauseForm* f = TehtyLauseForm();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->OnLisaa);
  int ikkunalle = 0;
  f->OnLisaa = [&ikkunalle, ikkunan = f->OnLisaa](TObject* S) {
    ++ikkunalle;
    ikkunan(S);
  };
  ASSERT_EQ(Avaa(), f);
  ValitseAihe(*f, 5);
  f->Lauseet->SetItemIndex(0);
  f->LauseetClick(nullptr);
  ASSERT_TRUE(f->Lisaa->Enabled());
  f->Lisaa->Click();
  EXPECT_EQ(C(6)->GetDataText(), QStringLiteral("Osaa laskea"));
  EXPECT_EQ(ikkunalle, 0) << "the grade-entry window got the memo's phrase too";
  f->Close();
  ikkuna.Close();
}

QStringList Lauseet(const TLauseForm& F) {
  QStringList l;
  for (int i = 0; i < F.Lauseet->Count(); ++i) l << F.Lauseet->Items()->Strings(i);
  return l;
}

// The demo's phrase bank as the demo teacher (teacher card 5) sees it: a
// mathematics course starts from its topic with the common phrases and the
// teacher's own, not another teacher's; another topic lists its own, topic
// 0 nothing.
class SanaFormDemoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void TearDown() override {
    FLomake.reset();
    TDemoRekisteriIstunto::TearDown();
  }
  // The phrase searches the server received, in order.
  QStringList Haut() const {
    QStringList out;
    for (const auto& r : FServer.RequestsFor("HAE ")) {
      const auto p = fakeserver::ParseParams(r.Payload);
      if (p.TextAt(0) == QLatin1String("sanlause")) out << p.TextAt(1);
    }
    return out;
  }
  // The window shown without a course, topic Aihe chosen in it.
  TLauseForm& Aiheella(int32_t Aihe) {
    if (!FLomake) {
      FLomake = std::make_unique<TLauseForm>(nullptr);
      FLomake->Show();
    }
    FLomake->AiheCtrl()->ChangeData(IntToVarRaw(Aihe));
    FLomake->LataaLauseet();
    return *FLomake;
  }
  std::unique_ptr<TLauseForm> FLomake;
};

TEST_F(SanaFormDemoTest, TheDemoTeacherSeesTheCoursesTopicsCommonPhrasesAndHisOwn) {
  ASSERT_NE(FKannat.FindRekByName(QStringLiteral("sanlause")), nullptr);
  ASSERT_EQ(FTalk->Oikeudet()->Opettajanumero(), 5);
  FLomake = std::make_unique<TLauseForm>(nullptr);
  TLauseForm& f = *FLomake;
  f.SetKurssi(13);
  f.Show();
  EXPECT_EQ(f.NykAihe(), 1);
  EXPECT_EQ(Lauseet(f), QStringList({QStringLiteral("1 Hallitsee peruslaskutoimitukset."),
                                     QStringLiteral("2 Ratkaisee yhtälöt ja perustelee välivaiheet."),
                                     QStringLiteral("3 Harjoittele sanallisia tehtäviä."),
                                     QStringLiteral("4 Kotitehtävät tehty huolellisesti.")}));
  f.Lauseet->SetItemIndex(1);
  EXPECT_EQ(f.ValittuLause(), QStringLiteral("Ratkaisee yhtälöt ja perustelee välivaiheet."));
  f.AiheCtrl()->ChangeData(IntToVarRaw(2));
  f.LataaLauseet();
  EXPECT_EQ(Lauseet(f), QStringList({QStringLiteral("1 Työskentelee aktiivisesti tunneilla."),
                                     QStringLiteral("2 Toimii hyvin ryhmässä.")}));
  f.AiheCtrl()->ChangeData(QByteArray());
  f.LataaLauseet();
  EXPECT_TRUE(Lauseet(f).isEmpty());
  EXPECT_FALSE(f.Lisaa->Enabled());
}

// The phrases of a topic are the common ones and the user's own: the
// search names the user's teacher and person numbers only when the user
// has them. The same topic again asks nothing.
TEST_F(SanaFormDemoTest, ThePhraseSearchNamesTheUsersOwnNumbersAndRunsOncePerTopic) {
  // A phrase of person 9 beside the demo's own of teachers 5 and 1.
  Store().Put(QStringLiteral("sanlause"), 50,
              {{2, QByteArray("Oma lause.")}, {3, IntToVarRaw(1)}, {6, QByteArray("6")}, {21, IntToVarRaw(9)}});
  const QString alku = QStringLiteral("K1=%B0% AND K3^V1=1 AND ((K20^V1=0 AND K21^V1=0)");
  struct {
    const char* Kuvaus;
    int32_t Opettaja, Henkilo;
    QString Loppu;
    int Lauseita;
  } const tapaukset[] = {
      {"neither", 0, 0, QStringLiteral(")"), 3},
      {"a teacher", 5, 0, QStringLiteral(" OR (K20^V1=5))"), 4},
      {"a person", 0, 9, QStringLiteral(" OR (K21^V1=9))"), 4},
      {"both", 5, 9, QStringLiteral(" OR (K20^V1=5) OR (K21^V1=9))"), 5},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    Store().PutField(QStringLiteral("Passwd"), 1, 11, t.Opettaja ? IntToVarRaw(t.Opettaja) : QByteArray());
    Store().PutField(QStringLiteral("Passwd"), 1, 12, t.Henkilo ? IntToVarRaw(t.Henkilo) : QByteArray());
    Kirjaudu(1);
    ASSERT_EQ(FTalk->Oikeudet()->Opettajanumero(), t.Opettaja);
    ASSERT_EQ(FTalk->Oikeudet()->Henkilonumero(), t.Henkilo);
    FLomake.reset();
    FServer.ClearRequests();
    TLauseForm& f = Aiheella(1);
    EXPECT_EQ(Haut(), QStringList{alku + t.Loppu});
    EXPECT_EQ(f.Lauseet->Count(), t.Lauseita);
    Aiheella(1);
    EXPECT_EQ(Haut().size(), 1) << "the same topic is not searched again";
    EXPECT_EQ(f.Lauseet->Count(), t.Lauseita);
  }
}

// The insert buttons follow the chosen entry and the hosts that take a
// phrase: a field, the host's handler, or neither. An entry without a
// space goes in whole; after a close only the handler is left.
TEST_F(SanaFormDemoTest, TheInsertButtonsNeedAChosenPhraseAndATaker) {
  TLauseForm& f = Aiheella(2);
  EXPECT_EQ(f.Caption(), QStringLiteral("Lausepankki"));
  EXPECT_EQ(f.AiheCtrl()->Caption(), QStringLiteral("Aihe"));
  EXPECT_FALSE(f.LisaaKaikilleBtn->Visible());
  ASSERT_EQ(f.Lauseet->Count(), 2);
  // An entry of one word, as a phrase without its number shows.
  f.Lauseet->Items()->Add(QStringLiteral("Yksisana"));
  EXPECT_EQ(f.ValittuLause(), QString()) << "nothing chosen";
  f.Lauseet->SetItemIndex(0);
  f.LauseetClick(nullptr);
  EXPECT_FALSE(f.Lisaa->Enabled()) << "neither a field nor a handler takes the phrase";
  int lisatty = 0, kaikille = 0;
  f.OnLisaa = [&](TObject*) { ++lisatty; };
  f.SetOnLisaaKaikille([&](TObject*) { ++kaikille; });
  EXPECT_TRUE(f.LisaaKaikilleBtn->Visible());
  f.LauseetClick(nullptr);
  EXPECT_TRUE(f.Lisaa->Enabled());
  EXPECT_TRUE(f.LisaaKaikilleBtn->Enabled());
  f.Lauseet->SetItemIndex(2);
  EXPECT_EQ(f.ValittuLause(), QStringLiteral("Yksisana"));
  f.LisaaKaikilleBtn->Click();
  EXPECT_EQ(kaikille, 1);
  f.Close();
  EXPECT_EQ(f.CallerCtrl(), nullptr);
  f.Show();
  f.LauseetDblClick(nullptr);
  EXPECT_EQ(lisatty, 1) << "the handler still takes the phrase after a close";
  // Topic 0 empties the list and the buttons.
  Aiheella(0);
  EXPECT_EQ(f.Lauseet->Count(), 0);
  EXPECT_FALSE(f.Lisaa->Enabled());
  EXPECT_FALSE(f.LisaaKaikilleBtn->Enabled());
}

}  // namespace

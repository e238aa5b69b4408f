// The grid template wizard's checks and the grid template editor on the
// base-data window over the demo school: the requests it sends (bytes built
// here against the fake's recording), what it refuses before sending, the
// tabs and the controls a user without the right to change may not use.
#include "PerustietoIkkunaTesti.h"

#include <QImage>
#include "Utils/murto.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/Buttons.h"
#include "record/multi.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriPohjat.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriGridWiz.h"
#include "vakri/basedata/VakriGrids.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace gridstest {

using namespace perustietotesti;

// 1/1 in the 4-byte fraction form: denominator * 65536 + numerator.
const QByteArray GridsYksi = QByteArray("\x01\x00\x01\x00", 4);

// The check needs no window, only numbers. Start + lessons * length + (lessons - 1) * pause may be
// at most 1440, the minutes of a day, and the days must be from 1 to 7.
TEST(GridWizTest, TheNumbersMustMakeADayThatEndsByMidnight) {
  struct TTapaus {
    int Paivia, Tunteja, Alkaa, Kesto, Tauko;
    bool Ok;
  };
  // The rows sit in pairs around the limits. Two lessons of 720 from midnight fill the day
  // exactly, and a pause of 1 makes it 1441. In the same way 1440 one-minute lessons fit and 1441
  // do not.
  const TTapaus tapaukset[] = {
      {5, 8, 480, 45, 15, true},    // 480 + 360 + 105 = 945
      {1, 1, 1439, 1, 0, true},     // ends at 1440
      {1, 1, 1439, 2, 0, false},    // one minute past midnight
      {7, 2, 0, 720, 0, true},      {7, 2, 0, 720, 1, false},
      {0, 8, 480, 45, 15, false},   {8, 8, 480, 45, 15, false}, {5, 0, 480, 45, 15, false},
      {5, 8, -1, 45, 15, false},    {5, 8, 1440, 1, 0, false},  {5, 8, 480, 0, 15, false},
      {5, 1440, 0, 1, 0, true},     {5, 1441, 0, 1, 0, false},
  };
  for (const TTapaus& t : tapaukset) {
    // Names the failing row, which the line number alone would not tell inside a loop.
    SCOPED_TRACE(testing::Message() << t.Paivia << " " << t.Tunteja << " " << t.Alkaa << " " << t.Kesto << " " << t.Tauko);
    EXPECT_EQ(TGridWizForm::TarkistaArvot(t.Paivia, t.Tunteja, t.Alkaa, t.Kesto, t.Tauko), t.Ok);
  }
}

// Tests of the grid template page. The helpers that answer dialogs only queue the answer, so they
// must be called before the click that opens the dialog. An answer left unused shows up in
// FScript.Done().
class SijGridsTest : public PerustietoIkkunaTest {
 protected:
  // Called before the window is made, so the fake's template commands are already in place when
  // the window opens.
  void EnnenIkkunaa() override { FPohjat = std::make_unique<TFakeVakriPohjat>(FServer); }
  void TearDown() override {
    // Goes before the base tear-down because it was built on the server that belongs to the base
    // fixture.
    FPohjat.reset();
    PerustietoIkkunaTest::TearDown();
  }
  // Finds the editor among the page's controls on each call. Null means that the page or the
  // editor is missing, which the tests assert against before going on.
  TGrids* G() const {
    TTabSheet* s = f->Sivu(TPerustietoForm::tiRungot);
    for (int i = 0; s && i < s->ControlCount(); ++i)
      if (auto* g = dynamic_cast<TGrids*>(s->Controls(i))) return g;
    return nullptr;
  }
  TSijGrid* Demo() const { return FKoulu->DefaultGridTaiEka(); }
  // The wizard answered with these fields, or cancelled.
  void Apuri(const QString& Nimi, const QString& Paivia, const QString& Tunteja, int Alkaa, const QString& Kesto,
             const QString& Tauko) {
    // Everything is captured by value: the handler runs after this function has returned, when
    // references to its parameters would be dangling.
    FScript.ExpectModal(QStringLiteral("Uusi sijoituspohja"), [=](TCustomForm& Form) {
      auto& d = dynamic_cast<TGridWizForm&>(Form);
      d.EditNimi()->ChangeDataText(Nimi);
      d.EditPaivaKpl()->ChangeDataText(Paivia);
      d.EditTuntiKpl()->ChangeDataText(Tunteja);
      d.EditPaivaAlkaa()->ChangeDataText(QString::number(Alkaa));
      d.EditTuntiKesto()->ChangeDataText(Kesto);
      d.EditTaukoKesto()->ChangeDataText(Tauko);
      // The click leaves its result in the form, and returning that result ends the scripted
      // dialog just as the button would.
      d.btnTeeRunko->Click();
      return d.ModalResult();
    });
  }
  // Answers a question or a plain message. Teksti may be null when the text does not matter.
  // Otherwise it must point to a string that still exists when the dialog opens, since only the
  // pointer is kept.
  void Viesti(const QString& Otsikko, QString* Teksti, bool Kylla = true) {
    FScript.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      auto& r = dynamic_cast<TOptionRequForm&>(Form);
      if (Teksti) *Teksti = r.Viesti->Text();
      // A visible Yes button marks a question, and Kylla picks the answer. Without one there is
      // only OK to press, and Kylla has no effect.
      if (r.Yes && r.Yes->Visible())
        (Kylla ? r.Yes : r.No)->Click();
      else
        r.Ok->Click();
      return r.ModalResult();
    });
  }
  void Sivulle(TTabSheet* Sivu) {
    // Setting the page from code is followed by the change handler, so that the editor reacts as
    // it does when a user clicks the tab.
    G()->TabCtrl()->SetActivePage(Sivu);
    if (G()->TabCtrl()->OnChange) G()->TabCtrl()->OnChange(G()->TabCtrl());
  }
  // Runs window events and change updates until the condition holds, for at most 200 rounds.
  // Running out of rounds is not reported, so the caller has to check the outcome itself.
  void Odota(const std::function<bool()>& Valmis) {
    for (int i = 0; i < 200 && !Valmis(); ++i) {
      Application->ProcessMessages();
      FTimer->UpdateNow();
    }
  }
  std::unique_ptr<TFakeVakriPohjat> FPohjat;
};

TEST_F(SijGridsTest, TheWizardChecksTheNameFirstAndHandsBackItsValues) {
  // Used without the editor and without a modal loop, so the test can press the button repeatedly
  // and look at the form after each try.
  TGridWizForm d(nullptr);
  d.SetKoulu(FKoulu);
  d.Show();
  Application->ProcessMessages();
  EXPECT_EQ(d.Caption(), QStringLiteral("Uusi sijoituspohja"));
  EXPECT_EQ(d.EditPaivaKpl()->GetDataText(), QStringLiteral("5"));
  EXPECT_EQ(RawToMurto(d.EditTuntiVvt()->GetData()), MurtoOne());
  // Days beyond a week empty the field when it is left.
  d.EditPaivaKpl()->ChangeDataText(QStringLiteral("8"));
  // Changing the text from code does not leave the field, so its exit handler is called directly.
  d.EditPaivaKpl()->OnLineExit(d.EditPaivaKpl());
  EXPECT_TRUE(d.EditPaivaKpl()->GetDataText().isEmpty());

  QString teksti;
  // A taken name is refused even when the numbers are wrong too.
  d.EditNimi()->ChangeDataText(Demo()->Nimi());
  Viesti(QStringLiteral("Virhe tiedoissa"), &teksti);
  d.btnTeeRunko->Click();
  EXPECT_EQ(teksti, QStringLiteral("Samanniminen sijoituspohja on jo olemassa."));
  // mrNone means the wizard stays open with its fields for another try.
  EXPECT_EQ(d.ModalResult(), mrNone);
  // Another letter case is another name; the empty days fail the check.
  d.EditNimi()->ChangeDataText(Demo()->Nimi().toUpper());
  // The remaining numbers are made valid here, so only the missing days can cause the next
  // refusal.
  d.EditTuntiKpl()->ChangeDataText(QStringLiteral("1"));
  d.EditPaivaAlkaa()->ChangeDataText(QStringLiteral("1439"));
  d.EditTuntiKesto()->ChangeDataText(QStringLiteral("1"));
  Viesti(QStringLiteral("Virhe tiedoissa"), &teksti);
  d.btnTeeRunko->Click();
  EXPECT_EQ(teksti, QStringLiteral("Sijoituspohjaa ei voitu luoda. Tarkista ja täydennä tiedot."));
  EXPECT_EQ(d.ModalResult(), mrNone);
  // One day at 23.59 with a 1-minute lesson; the empty pause counts 0 and
  // emptied weekly hours come back as 1/1.
  d.EditPaivaKpl()->ChangeDataText(QStringLiteral("1"));
  d.EditTuntiVvt()->ChangeData(QByteArray());
  d.btnTeeRunko->Click();
  // Both scripted messages were used, and the accepted values brought up no third one.
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(d.ModalResult(), mrOk);
  EXPECT_EQ(d.Nimi(), Demo()->Nimi().toUpper());
  EXPECT_EQ(d.Paivia(), 1);
  EXPECT_EQ(d.Alkaa(), 1439);
  EXPECT_EQ(d.TaukoKesto(), 0);
  EXPECT_EQ(d.TuntiVvt(), MurtoOne());
  // An empty name passes.
  d.EditNimi()->ChangeDataText(QString());
  // Cleared first, or the mrOk of the previous press would satisfy the check by itself.
  d.SetModalResult(mrNone);
  d.btnTeeRunko->Click();
  EXPECT_EQ(d.ModalResult(), mrOk);
}

TEST_F(SijGridsTest, TheEditorShowsTheGridsAndTheDefaultTab) {
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->PanelCount(), 1);
  EXPECT_EQ(g->Grid(), Demo());
  ASSERT_NE(g->Taulu(), nullptr);
  EXPECT_NE(dynamic_cast<TBasicSijCtrl*>(g->Taulu()), nullptr);
  EXPECT_EQ(g->Taulu()->Naytettava(), Demo());
  // The default grid's tab has a suffix after the caption. Other tests must allow for it when they
  // look up a tab by its text.
  EXPECT_TRUE(g->GridTab()->Tabs()->Strings(0).endsWith(QStringLiteral(" (oletus)")));
  EXPECT_EQ(g->Nimi()->GetDataText(), Demo()->Nimi());
  EXPECT_EQ(g->Oletus()->GetDataText(), QStringLiteral("1"));
  EXPECT_FALSE(g->Oletus()->EnabledStatus()) << "the default grid stays default until another is made so";
  EXPECT_TRUE(g->Apuri()->Enabled());
  EXPECT_TRUE(g->Poista()->Enabled());
  // No lesson is selected yet, so there is none to save or delete.
  EXPECT_FALSE(g->TuntiSave()->Enabled());
  EXPECT_FALSE(g->TuntiDel()->Enabled());
}

TEST_F(SijGridsTest, WithoutTheRightNothingThatChangesIsEnabled) {
  // The right is taken away after the window was opened, so the two calls below are needed to work
  // out the enabled states again.
  FSaaMuuttaa = false;
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  g->AsetaTilat(true);
  g->AsetaPaivaNapit();
  for (TControl* c : std::initializer_list<TControl*>{g->Apuri(), g->Poista(), g->TuntiNew(), g->TuntiDel(),
                                                       g->TuntiSave(), g->LisaaPaiva(), g->PoistaPaiva()}) {
    SCOPED_TRACE(c->Name().toStdString() + " " + dynamic_cast<TBitBtn*>(c)->Caption().toStdString());
    EXPECT_FALSE(c->Enabled());
  }
  // Captioned fields keep their state in EnabledStatus, so they are checked apart from the
  // buttons.
  for (TCaptionControl* k : std::initializer_list<TCaptionControl*>{
           g->EditAlkaa(), g->EditLoppuu(), g->EditVVT(), g->EditAltAlkaa(), g->EditAltLoppuu(), g->Nimi(),
           g->MinutesMin(), g->MinutesPause(), g->MinutesVVT(), g->MinuteOletus(), g->TuntiNumerot(), g->Oletus(),
           g->TuntiNrotAlk()}) {
    SCOPED_TRACE(k->Caption().toStdString());
    EXPECT_FALSE(k->EnabledStatus());
  }
}

// The wizard's result goes out as a single SGR+, and the grid that comes back through the feed
// becomes the shown one without further clicks.
TEST_F(SijGridsTest, TheWizardsValuesGoOutAsOneCreationAndTheNewGridIsShown) {
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  Apuri(QStringLiteral("Iltapohja"), QStringLiteral("5"), QStringLiteral("8"), 480, QStringLiteral("45"),
        QStringLiteral("15"));
  g->Apuri()->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const std::vector<QByteArray> r = Pyynnot("SGR+");
  ASSERT_EQ(r.size(), 1u);
  // The fields in wire order: name, 5 days, 8 lessons, start at minute 480 (8.00), 45-minute
  // lessons and 15-minute pauses. The closing 1/1 is the wizard's own suggestion for the weekly
  // hours, which Apuri does not touch.
  EXPECT_EQ(r[0], T16("Iltapohja") + I16(5) + I16(8) + I16(480) + I16(45) + I16(15) + GridsYksi);
  ASSERT_NE(g->Grid(), nullptr);
  EXPECT_EQ(g->Grid()->Nimi(), QStringLiteral("Iltapohja"));
  EXPECT_EQ(g->Grid()->Paivia(), 5);
  EXPECT_EQ(g->Grid()->TuntiLkm(), 8);
  EXPECT_EQ(g->PanelCount(), 2);
  // The drawn table must follow the selection as well, not just the tab and the fields.
  EXPECT_EQ(g->Taulu()->Grid(), g->Grid());

  // Its name cannot be given to the other grid.
  QString teksti;
  // The tab is looked up by its text, because tabs are ordered by caption and a new grid can shift
  // the positions.
  g->GridTab()->SetTabIndex(g->GridTab()->Tabs()->IndexOf(Demo()->Caption() + QStringLiteral(" (oletus)")));
  g->GridTab()->OnChange(g->GridTab());
  // Also catches a tab that was not found, since the rest would then test the wrong grid.
  ASSERT_EQ(g->Grid(), Demo());
  g->Nimi()->ChangeDataText(QStringLiteral("Iltapohja"));
  Viesti(QStringLiteral("Virhe tiedoissa"), &teksti);
  g->AsetusSave()->Click();
  EXPECT_EQ(teksti, QStringLiteral("Samanniminen sijoituspohja on jo olemassa."));
  // The taken name was stopped in the window and did not reach the server.
  EXPECT_TRUE(Pyynnot("SGRC").empty());
  // Another name goes out with the settings unchanged but for the name.
  // (The demo grid shows lesson numbers from 1.)
  ASSERT_EQ(Demo()->TuntiNumerotAlkaa(), 1);
  g->Nimi()->ChangeDataText(QStringLiteral("Päiväpohja"));
  EXPECT_TRUE(g->AsetusSave()->Enabled());
  g->AsetusSave()->Click();
  const std::vector<QByteArray> s = Pyynnot("SGRC");
  ASSERT_EQ(s.size(), 1u);
  // Index, new name in Latin-1, an empty day list and three settings. The settings go out with
  // their present values, whereas a change of days sends the full list and -2 in those three
  // places.
  EXPECT_EQ(s[0], U32(Demo()->Idx()) + T16(QStringLiteral("Päiväpohja").toLatin1()) + T16(QByteArray()) + I16(1) +
                      I16(0) + I16(1));
  EXPECT_EQ(Demo()->Nimi(), QStringLiteral("Päiväpohja"));
  // With the new name stored, the fields match the grid and there is nothing to save.
  EXPECT_FALSE(g->AsetusSave()->Enabled());
}

TEST_F(SijGridsTest, TheTabsFollowTheSchoolsCaptionOrder) {
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  // In Finnish order Å comes before Ä, though its code is the larger.
  for (const char* nimi : {"Äijäpohja", "Åbopohja"}) {
    Apuri(QString::fromUtf8(nimi), QStringLiteral("5"), QStringLiteral("8"), 480, QStringLiteral("45"),
          QStringLiteral("15"));
    g->Apuri()->Click();
  }
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_EQ(g->PanelCount(), 3);
  std::vector<TSijGrid*> odotetut;
  for (int i = 0; i < FKoulu->SijGrids()->Count(); ++i) odotetut.push_back(VakriOlioAs<TSijGrid>(FKoulu->SijGrids(), i));
  // The expected order comes from the school's own comparison, and the stable sort keeps grids
  // with equal captions in the order the school lists them.
  std::stable_sort(odotetut.begin(), odotetut.end(),
                   [this](TSijGrid* a, TSijGrid* b) { return FKoulu->CompareCaption(VakriItem(a), VakriItem(b)) < 0; });
  const TStrings* tabit = g->GridTab()->Tabs();
  ASSERT_EQ(tabit->Count(), 3);
  EXPECT_LT(tabit->IndexOf(QStringLiteral("Åbopohja")), tabit->IndexOf(QStringLiteral("Äijäpohja")));
  // Tab i shows the grid of panel i.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Only the start is compared, because the default grid's tab has its suffix after the caption.
    EXPECT_TRUE(tabit->Strings(i).startsWith(odotetut[static_cast<size_t>(i)]->Caption())) << tabit->Strings(i).toStdString();
    g->GridTab()->SetTabIndex(i);
    g->GridTab()->OnChange(g->GridTab());
    EXPECT_EQ(g->Grid(), odotetut[static_cast<size_t>(i)]);
  }
}

TEST_F(SijGridsTest, DayCountsStayWithinAWeek) {
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  TSijGrid* d = Demo();
  const int paivia = g->Taulu()->Paivia();
  ASSERT_GE(paivia, 1);
  // There must be room for at least one more day, or the button would be disabled from the start.
  ASSERT_LT(paivia, 7);
  const uint32_t pohja = OlioIdx(d->PaivaGrid());
  g->LisaaPaiva()->Click();
  std::vector<QByteArray> r = Pyynnot("SGRC");
  ASSERT_EQ(r.size(), 1u);
  QByteArray paivat;
  // The loop runs to paivia inclusive and so makes one entry more than there are days: 5 days give
  // six indices, 24 bytes. Every day, the new one too, refers to the same day grid.
  for (int i = 0; i <= paivia; ++i) paivat += U32(pohja);
  // The request carries the whole new list of days, not just the addition.
  EXPECT_EQ(r[0], U32(d->Idx()) + T16(d->Nimi().toLatin1()) + T16(paivat) + I16(-2) + I16(-2) + I16(-2));
  // The new day is drawn only after the change has come back, so the test waits for the table and
  // not just for the request.
  Odota([&] { return g->Taulu() && g->Taulu()->Paivia() == paivia + 1; });
  EXPECT_EQ(Demo()->Paivia(), paivia + 1);
  // Up to seven; an eighth day is never asked for.
  while (g->Taulu() && g->Taulu()->Paivia() < 7 && g->LisaaPaiva()->Enabled()) {
    // The count is taken before the click, so that the wait is for exactly one more day.
    const int n = g->Taulu()->Paivia();
    g->LisaaPaiva()->Click();
    Odota([&] { return g->Taulu() && g->Taulu()->Paivia() == n + 1; });
  }
  ASSERT_EQ(g->Taulu()->Paivia(), 7);
  EXPECT_FALSE(g->LisaaPaiva()->Enabled());
  const size_t lahetetty = Pyynnot("SGRC").size();
  // The handler is called directly, since the button is disabled. This shows that the handler
  // keeps the limit itself.
  g->PaivaClick(g->LisaaPaiva());
  EXPECT_EQ(Pyynnot("SGRC").size(), lahetetty);
}

TEST_F(SijGridsTest, LessonsAreCheckedBeforeTheyAreSent) {
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  TSijGrid* d = Demo();
  TSijGridTunti* eka = d->PaivaGrid()->GetRealTunti(0);
  ASSERT_NE(eka, nullptr);
  // Leaves room before the first lesson for the half-hour attempts below and for one that starts
  // at midnight.
  ASSERT_GE(eka->Alkaa(), 60);
  Sivulle(g->TabGrid());
  g->TuntiNew()->Click();
  EXPECT_TRUE(g->EditAlkaa()->EnabledStatus());
  // The weekly hours are filled in first, so that only the times can be the reason for a refusal.
  g->EditVVT()->ChangeData(MurtoToRaw(MurtoOne()));
  // A lesson overlapping the first by a minute is refused.
  QString teksti;
  // If the first lesson starts at 480, the three tries are 450-481, which overlaps by a minute,
  // 450-450, which has no length, and 0-480, which only touches it and is accepted.
  g->EditAlkaa()->ChangeDataText(QString::number(eka->Alkaa() - 30));
  g->EditLoppuu()->ChangeDataText(QString::number(eka->Alkaa() + 1));
  Viesti(QStringLiteral("Puuttuvia tietoja"), &teksti);
  g->TuntiSave()->Click();
  EXPECT_EQ(teksti, QStringLiteral("Tarkista alkamis- ja päättymisajat. Oppitunnit eivät voi mennä päällekkäin."));
  // Ending at its start is no lesson.
  g->EditLoppuu()->ChangeDataText(QString::number(eka->Alkaa() - 30));
  Viesti(QStringLiteral("Puuttuvia tietoja"), &teksti);
  g->TuntiSave()->Click();
  EXPECT_EQ(teksti, QStringLiteral("Kellonajat virheellisiä"));
  // Both refusals came before anything was sent.
  EXPECT_TRUE(Pyynnot("SGT+").empty());
  // One that touches the first's start, from midnight on, goes out.
  g->EditAlkaa()->ChangeDataText(QStringLiteral("0"));
  g->EditLoppuu()->ChangeDataText(QString::number(eka->Alkaa()));
  g->TuntiSave()->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const std::vector<QByteArray> r = Pyynnot("SGT+");
  ASSERT_EQ(r.size(), 1u);
  // The lesson is added to the day grid, whose index leads the request. The times are minutes from
  // midnight, and the weekly hours are the 1/1 set above.
  EXPECT_EQ(r[0], U32(OlioIdx(d->PaivaGrid())) + I16(0) + I16(eka->Alkaa()) + I16(0) + I16(0) + GridsYksi + U32(0));
  ASSERT_NE(g->Tunti(), nullptr) << "the new lesson is selected";
  EXPECT_EQ(g->Tunti()->Alkaa(), 0);
  // A save must not leave the timer in silent mode.
  EXPECT_FALSE(FTimer->SilentMode());
  // Its end moved: one change of the lesson.
  g->EditLoppuu()->ChangeDataText(QStringLiteral("30"));
  g->TuntiSave()->Click();
  const std::vector<QByteArray> c = Pyynnot("SGTC");
  ASSERT_EQ(c.size(), 1u);
  // A change is addressed by the lesson's own index, not the day grid's, and both times are sent
  // although only the end was edited.
  EXPECT_EQ(c[0], U32(g->Tunti()->Idx()) + I16(0) + I16(30) + GridsYksi + U32(0) + I16(1));
  EXPECT_EQ(g->Tunti()->Loppuu(), 30);
}

TEST_F(SijGridsTest, TheMinuteTableIsCheckedAndSentSorted) {
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  Sivulle(g->TabMinutes());
  // Fills the two columns of the table, lengths and pauses, where entry i of one belongs with
  // entry i of the other.
  auto taulukko = [&](const QStringList& Kestot, const QStringList& Tauot) {
    TCustomMulti k, t;
    for (const QString& s : Kestot) k.AddText(s);
    for (const QString& s : Tauot) t.AddText(s);
    g->MinutesMin()->ChangeData(k.Data());
    g->MinutesPause()->ChangeData(t.Data());
  };
  struct TTapaus {
    QStringList Kestot, Tauot;
    bool Ok;
  };
  // Refused are a pause as long as its lesson (50 and 50), a lesson longer than a day's 1440
  // minutes, lists of different lengths, and -1 in just one of the lists. With -1 in both, the
  // table is accepted.
  const TTapaus tapaukset[] = {{{"50"}, {"50"}, false},
                               {{"1441"}, {"10"}, false},
                               {{"90", "45", "30"}, {"10", "5"}, false},
                               {{"-1"}, {"0"}, false},
                               {{"45"}, {"-1"}, false},
                               {{"-1"}, {"-1"}, true},
                               {{"90", "45"}, {"10", "5"}, true}};
  for (const TTapaus& c : tapaukset) {
    SCOPED_TRACE(c.Kestot.join(",").toStdString() + " / " + c.Tauot.join(",").toStdString());
    taulukko(c.Kestot, c.Tauot);
    EXPECT_EQ(g->TarkistaMinuutit(), c.Ok);
  }
  QString teksti;
  taulukko({"50"}, {"50"});
  Viesti(QStringLiteral("Virhe tiedoissa"), &teksti);
  g->MinutesSave()->Click();
  EXPECT_EQ(teksti, QStringLiteral("Tietoja ei voitu tallentaa. Tarkista määritykset."));
  // The refused table stayed in the window.
  EXPECT_TRUE(Pyynnot("MINS").empty());
  taulukko({"90", "45"}, {"10", "5"});
  g->MinutesVVT()->ChangeDataText(QStringLiteral("45"));
  ASSERT_TRUE(g->MinutesSave()->Enabled());
  g->MinutesSave()->Click();
  const std::vector<QByteArray> r = Pyynnot("MINS");
  ASSERT_EQ(r.size(), 1u);
  // Typed as 90, 45 and sent as 45, 90, with the pauses turned along so that 45 keeps its 5 and 90
  // its 10. Each list is two 4-byte numbers behind a 16-bit length of 8.
  EXPECT_EQ(r[0], T16(U32(45) + U32(90)) + T16(U32(5) + U32(10)) + I16(45));
  // Waits only for the number of entries. Their order is checked below.
  Odota([&] { return FKoulu->MinSijoitteluKestoArray().size() == 2; });
  EXPECT_EQ(FKoulu->MinSijoitteluKestoArray(), (TIntegerArray{45, 90}));
  EXPECT_EQ(FKoulu->MinSijoitteluPauseArray(), (TIntegerArray{5, 10}));
}

TEST_F(SijGridsTest, WithoutAGridThePageOpensTheWizard) {
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  const uint32_t idx = Demo()->Idx();
  // The server announces a deletion. The length after the school counts the letter D and the
  // compact index, so an index that packs into 2 bytes gives 3.
  FServer.Push(QByteArray("CHG") + U32(FKoulu->KouluId()) + U32(1 + FakeVakriCompactInt(static_cast<int32_t>(idx)).size()) +
               QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(idx)));
  Odota([&] { return FKoulu->SijGrids()->Count() == 0; });
  ASSERT_EQ(FKoulu->SijGrids()->Count(), 0);
  EXPECT_EQ(g->Grid(), nullptr);
  EXPECT_EQ(g->PanelCount(), 0);
  // The page switch (as a click on its tab) asks for a grid; cancelled,
  // nothing is sent.
  FScript.ExpectModal(QStringLiteral("Uusi sijoituspohja"), mrCancel);
  f->Tabi()->SetActivePage(f->Sivu(TPerustietoForm::tiRungot));
  f->Tabi()->OnChange(f->Tabi());
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  // So does "Uusi tunti"; every other command tells there is no grid.
  FScript.ExpectModal(QStringLiteral("Uusi sijoituspohja"), mrCancel);
  // The handlers are called directly, so the outcome does not depend on which buttons are enabled
  // when there is no grid.
  g->TuntiNewClick(nullptr);
  QString teksti;
  Viesti(QStringLiteral("Asetuksia ei voitu tallentaa."), &teksti);
  g->PaivaClick(g->LisaaPaiva());
  EXPECT_EQ(teksti, QStringLiteral("Sijoituspohjaa ei löytynyt. Luo sijoituspohja ennen asetusten muuttamista."));
  Viesti(QStringLiteral("Asetuksia ei voitu tallentaa."), nullptr);
  g->PoistaClick(nullptr);
  Viesti(QStringLiteral("Asetuksia ei voitu tallentaa."), nullptr);
  g->AsetusSaveClick(nullptr);
  // None of the cancelled wizards and refused commands may have created, changed or deleted
  // anything.
  EXPECT_TRUE(Pyynnot("SGR+").empty());
  EXPECT_TRUE(Pyynnot("SGRC").empty());
  EXPECT_TRUE(Pyynnot("DELO").empty());
  // Chosen by the window's own tab choice, the page asks the same.
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOppilaat));
  FScript.ExpectModal(QStringLiteral("Uusi sijoituspohja"), mrCancel);
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiRungot));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// A window that opens on the page asks the same at once.
TEST_F(SijGridsTest, AWindowOpenedOnThePageWithoutAGridOpensTheWizard) {
  // Read now, because once the deletion has arrived there is no grid left to ask.
  const uint32_t idx = Demo()->Idx();
  FServer.Push(QByteArray("CHG") + U32(FKoulu->KouluId()) + U32(1 + FakeVakriCompactInt(static_cast<int32_t>(idx)).size()) +
               QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(idx)));
  Odota([&] { return FKoulu->SijGrids()->Count() == 0; });
  ASSERT_EQ(FKoulu->SijGrids()->Count(), 0);
  // Scripted before the window is made, as the wizard already appears while Avaa is showing it.
  FScript.ExpectModal(QStringLiteral("Uusi sijoituspohja"), mrCancel);
  TPerustietoForm* toinen = Avaa(TPerustietoForm::tiRungot);
  EXPECT_EQ(toinen->ActiveTab(), TPerustietoForm::tiRungot);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(Pyynnot("SGR+").empty());
}

// A left press on a lesson position selects it for editing on the lesson
// page; with unsaved edits another press asks first, and Cancel keeps both.
TEST_F(SijGridsTest, APressedLessonIsShownAndUnsavedEditsAreAskedAbout) {
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  // A fixed size gives the table a definite layout, as the presses below are computed from its
  // coordinates.
  f->SetBounds(0, 0, 1000, 700);
  f->Tabi()->SetActivePage(f->Sivu(TPerustietoForm::tiRungot));
  f->Tabi()->OnChange(f->Tabi());
  Application->ProcessMessages();
  TSijCtrl* c = g->Taulu();
  ASSERT_NE(c, nullptr);
  TSijGridTunti* eka = Demo()->PaivaGrid()->GetRealTunti(0);
  TSijGridTunti* toka = Demo()->PaivaGrid()->GetRealTunti(1);
  ASSERT_NE(toka, nullptr);
  // Presses in the middle of the first day's column, halfway through the lesson: one that starts
  // at 480 and lasts 45 is hit at minute 480 + 22 = 502. The release is sent too, so that no press
  // is left hanging.
  auto paina = [&](TSijGridTunti* t) {
    const int x = c->PaivaX(1) + c->PaivaLeveys() / 2, y = c->MinuuttiY(t->Alkaa() + t->Kesto() / 2);
    SendMouseDown(c, mbLeft, {ssLeft}, x, y);
    SendMouseUp(c, mbLeft, {}, x, y);
    Application->ProcessMessages();
  };
  paina(eka);
  ASSERT_EQ(g->Tunti(), eka);
  EXPECT_EQ(g->TabCtrl()->ActivePage(), g->TabGrid());
  EXPECT_EQ(g->SetupBox()->Parent()->Parent(), g->TabGrid()) << "the actions box came along";
  EXPECT_EQ(g->EditAlkaa()->GetDataText(), QString::number(eka->Alkaa()));
  EXPECT_EQ(g->EditLoppuu()->GetDataText(), QString::number(eka->Loppuu()));
  // The fields and the highlight in the table must point to the same lesson.
  EXPECT_EQ(c->KorostettuTunti(), eka);
  EXPECT_TRUE(g->TuntiDel()->Enabled());
  EXPECT_FALSE(g->TuntiSave()->Enabled());
  // Five minutes off the end make an unsaved edit, which is what brings up the question on the
  // next press.
  g->EditLoppuu()->ChangeDataText(QString::number(eka->Loppuu() - 5));
  EXPECT_TRUE(g->TuntiSave()->Enabled());
  QString kysymys;
  // Written out here because the Viesti helper can answer only Yes, No or OK.
  FScript.ExpectModal(QStringLiteral("Tallennetaanko?"), [&](TCustomForm& Form) {
    auto& r = dynamic_cast<TOptionRequForm&>(Form);
    kysymys = r.Viesti->Text();
    r.Cancel->Click();
    return r.ModalResult();
  });
  paina(toka);
  EXPECT_EQ(kysymys, QStringLiteral("Tallennetaanko tuntiin tehdyt muutokset?"));
  EXPECT_EQ(g->Tunti(), eka);
  EXPECT_EQ(g->EditLoppuu()->GetDataText(), QString::number(eka->Loppuu() - 5));
  // Cancel neither saves nor discards: nothing went out, and the edited end is still in its field.
  EXPECT_TRUE(Pyynnot("SGTC").empty());
}

// The page as a person sees it at 96 dpi: the grid drawn above the three
// setting pages, the actions box at the right; and the wizard.
TEST_F(SijGridsTest, RenderedEditorAndWizard) {
  f->SetBounds(0, 0, 1000, 700);
  f->Tabi()->SetActivePage(f->Sivu(TPerustietoForm::tiRungot));
  f->Tabi()->OnChange(f->Tabi());
  Application->ProcessMessages();
  TGrids* g = G();
  ASSERT_NE(g, nullptr);
  TBitmap bm;
  f->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  // The picture is saved for people to look at. The test itself checks positions and one pixel.
  kuva.save(testsupport::RenderPath(QStringLiteral("sijoituspohjat.png")));
  // The lower area is 195 high at the bottom; the grid fills what is above.
  const TRect ala = g->TabCtrl()->Parent()->BoundsRect();
  EXPECT_EQ(ala.Height(), 195);
  EXPECT_EQ(ala.Bottom, g->ClientHeight());
  ASSERT_NE(g->Taulu(), nullptr);
  EXPECT_GT(g->Taulu()->Height(), 200);
  EXPECT_EQ(g->SetupBox()->Width(), 150);
  EXPECT_EQ(g->SetupBox()->Left() + g->SetupBox()->Width(), g->SetupBox()->Parent()->ClientWidth());
  // The 2 is the gap left under the day box.
  EXPECT_EQ(g->LisaaPaiva()->Parent()->Top() + g->LisaaPaiva()->Parent()->Height(), g->SetupBox()->ClientHeight() - 2)
      << "the day box sits at the bottom of the actions box";
  // The first lesson of Monday is drawn: its cell is not the background.
  TSijGridTunti* t = Demo()->PaivaGrid()->GetRealTunti(0);
  TSijCtrl* c = g->Taulu();
  // The table's coordinates are turned into screen coordinates and then into the window's, because
  // the picture was painted from the window's corner.
  const TPoint p = c->ClientToScreen(TPoint(c->PaivaX(1) + c->PaivaLeveys() / 2, c->MinuuttiY(t->Alkaa() + t->Kesto() / 2)));
  const TPoint w = f->ScreenToClient(p);
  ASSERT_TRUE(kuva.rect().contains(w.X, w.Y));
  // The pixel at the left edge, halfway down, stands for the background.
  EXPECT_NE(kuva.pixelColor(w.X, w.Y), kuva.pixelColor(1, kuva.height() / 2));

  TGridWizForm d(nullptr);
  d.SetKoulu(FKoulu);
  d.Show();
  Application->ProcessMessages();
  TBitmap wb;
  d.PaintTo(wb);
  wb.ToImage().save(testsupport::RenderPath(QStringLiteral("sijoituspohjan_luonti.png")));
  // The wizard is stacked from the top: help text, a gap of 5, the field panel, a gap of 8, the
  // button and 8 more to the bottom. A longer help text therefore pushes everything down and makes
  // the window taller.
  EXPECT_EQ(d.EditPanel->Top(), d.Ohje()->Top() + d.Ohje()->Height() + 5);
  EXPECT_EQ(d.btnTeeRunko->Top(), d.EditPanel->Top() + d.EditPanel->Height() + 8);
  EXPECT_EQ(d.ClientHeight(), d.btnTeeRunko->Top() + d.btnTeeRunko->Height() + 8);
  // The name field spans both columns and the gap of 8 between them: in a panel 400 wide each
  // column is 200 - 12 = 188, so the name is 2 * 188 + 8 = 384.
  EXPECT_EQ(d.EditNimi()->Width(), 2 * (d.EditPanel->Width() / 2 - 12) + 8);
}

}  // namespace gridstest

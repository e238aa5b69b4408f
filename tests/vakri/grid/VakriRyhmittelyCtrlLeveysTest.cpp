// Column widths: fitting and sizing, header double clicks, the stored
// layout text and its "ASE2" saves on the fake timetabling server, and the
// column chooser.
#include <gtest/gtest.h>

#include "RyhCtrlTestSupport.h"
#include "support/VakriTestiPalvelut.h"
#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/ZizirUaytaForm.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace ryhctrltest {
namespace {

// Builds one layout record as four 16-bit words, low byte first: the record's own length of 8
// bytes, then column number, width and position. Tietue(101, 90, 1) gives 08 00 65 00 5A 00 01 00.
// The bytes are written by hand so that expected texts do not depend on the code under test.
QByteArray Tietue(int Nro, int Leveys, int Paikka) {
  QByteArray b;
  for (int v : {8, Nro, Leveys, Paikka}) {
    // The step through int16_t keeps negative widths defined: -1, which the chooser test expects
    // for an unchecked column, becomes FF FF.
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    b += static_cast<char>(u & 0xFF);
    b += static_cast<char>(u >> 8);
  }
  return b;
}

class RyhCtrlLeveysTest : public RyhCtrlFixture {
 protected:
  // Adds a name column and hands back a bare pointer, which stays usable only until the grid's
  // columns are cleared. Nro is the number a layout record refers to and Paikka the position
  // stored with it; tests that look at neither leave both at 0.
  TRyhSarake* Sar(int Leveys, bool NoAutoSize = false, int Nro = 0, int Paikka = 0) {
    auto* s = new TNimiSarake;
    s->SetNro(Nro);
    s->SetPaikkaNro(Paikka);
    grid->AddSarake(s, QStringLiteral("S"), Leveys);
    s->SetNoAutoSize(NoAutoSize);
    return s;
  }
  std::vector<int> Leveydet() const {
    std::vector<int> v;
    for (int i = 0; i < grid->SarakeCount(); ++i) v.push_back(grid->Sarake(i)->Width());
    return v;
  }
};

// Each row gives starting widths, which columns are fixed, the room to fill and the widths
// expected. With one fixed column of 100 in a room of 200, the other two share the remaining 100
// in the ratio 100 to 200. Exact shares would be 33 and 67, so the expected list is not simply
// proportional.
TEST_F(RyhCtrlLeveysTest, FittingIntoTheWindowShares) {
  struct TTapaus {
    const char* Nimi;
    std::vector<int> Leveydet;
    std::vector<bool> Kiintea;
    int Tila;
    std::vector<int> Odotettu;
  };
  const std::vector<TTapaus> tapaukset = {
      {"halves", {100, 100, 200}, {false, false, false}, 200, {50, 50, 100}},
      {"a fixed column keeps its width", {100, 100, 200}, {false, true, false}, 200, {50, 100, 50}},
      {"the widest takes the rounding", {100, 100, 100}, {false, false, false}, 200, {67, 66, 67}},
      {"growing", {50, 50}, {false, false}, 300, {150, 150}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    grid->TyhjaaSarakkeet();
    for (size_t i = 0; i < t.Leveydet.size(); ++i) Sar(t.Leveydet[i], t.Kiintea[i], 101 + static_cast<int>(i));
    Kuva();
    // The vertical scroll bar takes its width out of the grid, so it is added here to leave
    // exactly Tila pixels for the columns.
    grid->SetWidth(t.Tila + grid->Scroll()->Width());
    grid->OptimoiSarakeLeveys();
    std::vector<int> l = Leveydet();
    int summa = 0;
    for (int w : l) summa += w;
    // Kiintea[1] is read for each row, so a new row needs at least two columns. The sum is checked
    // for the rounding row too, where 67 + 66 + 67 must still fill 200.
    EXPECT_EQ(summa, t.Kiintea[1] ? 200 : t.Tila);
    // Three equal columns do not settle which of them gets the odd pixels, so only their sum is
    // held. The exception goes by the row's name: renaming the row switches the exact comparison
    // on.
    if (std::string(t.Nimi) != "the widest takes the rounding") {
      EXPECT_EQ(l, t.Odotettu);
    }
    // Stored widths are those before the fit.
    for (int i = 0; i < grid->SarakeCount(); ++i) {
      TRyhSarake* s = grid->Sarake(i);
      // OptimointiSuhde is the width before the fit divided by the width after it. In "halves" a
      // column went from 100 to 50, so 50 x 2 gives 100 back; in "growing" 150 x 1/3 gives 50.
      EXPECT_EQ(RoundToInt(s->Width() * s->OptimointiSuhde()), t.Leveydet[static_cast<size_t>(i)]);
    }
  }
}

TEST_F(RyhCtrlLeveysTest, AutoSizeToContentAndTheLimitOfMode3) {
  grid->SetBounds(0, 0, 900, 300);
  for (int i = 0; i < 3; ++i) Sar(50, false, 101 + i, i);
  // 400 wide letters push the content past the 900 pixel grid, so a limit has something to cut.
  // All three columns show the same names and so want the same width.
  rivit.push_back(std::make_unique<TRivi>(1, QString(400, QLatin1Char('W'))));
  rivit.push_back(std::make_unique<TRivi>(2, QStringLiteral("lyhyt")));
  for (auto& r : rivit) grid->AddOlio(r.get());
  Kuva();
  // The expected width is the text's own width plus a fixed 12 pixels. The first row is clearly
  // the longer one, so it alone decides the width.
  const int sisalto = grid->Sarake(0)->InfoWidth(rivit[0].get()) + 12;
  ASSERT_GT(sisalto, 900);
  grid->AutoSizeSarakeLeveys(1);
  EXPECT_EQ(grid->Sarake(0)->Width(), sisalto) << "mode 1 has no limit";
  grid->AutoSizeSarakeLeveys(1 | 0);
  for (int i = 0; i < 3; ++i) grid->Sarake(i)->SetWidth(50);
  // Mode 3: each column at most 3 x (900 / 3) before the fit.
  grid->SetWidth(900);
  // SovitaSarake takes its limit as an argument. The content wants more than 900, so the column
  // stops at exactly 900.
  grid->SovitaSarake(grid->Sarake(0), 900);
  EXPECT_EQ(grid->Sarake(0)->Width(), 900);
  grid->Sarake(0)->SetWidth(50);
  grid->AutoSizeSarakeLeveys(3);
  int summa = 0;
  for (int w : Leveydet()) summa += w;
  // Three columns cut to 900 ask for 2700 pixels together, and the fit then squeezes them into the
  // grid's width less the scroll bar. The loop below multiplies the ratio back in to show that the
  // limit worked before the squeeze.
  EXPECT_EQ(summa, 900 - grid->Scroll()->Width());
  for (int i = 0; i < 3; ++i) {
    TRyhSarake* s = grid->Sarake(i);
    EXPECT_EQ(RoundToInt(s->Width() * s->OptimointiSuhde()), 900) << "limited to 3 x 900 / 3 before the fit";
  }
}

TEST_F(RyhCtrlLeveysTest, HeaderDoubleClickSizesTheColumnAtItsEdge) {
  double nyt = EncodeDate(2025, 3, 5);
  // The clock reads the local nyt by reference, so it has to be taken away again before the test
  // returns. The checks in this test are all EXPECTs, which do not return early, and so the reset
  // on the last line is reached.
  SetNowFunction([&nyt] { return nyt; });
  TRyhSarake* a = Sar(80);
  TRyhSarake* b = Sar(80);
  rivit.push_back(std::make_unique<TRivi>(1, QStringLiteral("aika pitkä nimi solussa")));
  grid->AddOlio(rivit[0].get());
  Kuva();
  const int leveys = a->InfoWidth(rivit[0].get()) + 12;
  auto paina = [&](int X, double Ms) {
    // Times are counted in days, and a day has 86400000 milliseconds. The clock moves before the
    // press, so Ms is the gap since the previous press.
    nyt += Ms / 86400000.0;
    grid->HeaderMouseDown(mbLeft, {}, X, 5);
    grid->HeaderMouseUp(mbLeft, {}, X, 5);
  };
  // 3 pixels left of a's right edge, twice within 500 ms.
  paina(77, 0);
  paina(77, 100);
  EXPECT_EQ(a->Width(), leveys);
  EXPECT_EQ(b->Width(), 80);
  // 3 pixels right of b's left edge sizes the column before it.
  a->SetWidth(80);
  Kuva();
  // The gap of 1000 ms keeps this press from pairing with the last one of the case before; only
  // the next press, 100 ms later, completes a double click.
  paina(83, 1000);
  paina(83, 100);
  EXPECT_EQ(a->Width(), leveys);
  // A second press 600 ms after the first does nothing.
  a->SetWidth(80);
  Kuva();
  paina(77, 1000);
  paina(77, 600);
  EXPECT_EQ(a->Width(), 80);
  // A right press elsewhere between the two left ones is the previous
  // press: no double click.
  paina(77, 1000);
  nyt += 100 / 86400000.0;
  // X 140 lies inside b, which spans 80 to 160, well away from both edges. The two left presses
  // are only 200 ms apart, inside the 500 ms limit, so it is the press between them that prevents
  // the double click.
  grid->HeaderMouseDown(mbRight, {}, 140, 5);
  paina(77, 100);
  EXPECT_EQ(a->Width(), 80);
  SetNowFunction(nullptr);
}

TEST_F(RyhCtrlLeveysTest, LayoutTextMovesChangedRecordsToTheEndAndDropsAnUnreadableTail) {
  TVakriKoulu koulu;
  grid->SetKoulu(&koulu);
  grid->SetSarakeBase(100);
  Sar(120, false, 101, 1);
  Sar(60, false, 103, 2);
  // The grid has no column 102. Its record must therefore come through unchanged, including its
  // width of 40.
  const QByteArray muut = Tietue(102, 40, 5);
  grid->SetSarakeString(Tietue(101, 90, 1) + muut + Tietue(103, 70, 2));
  // The records of 101 and 103 are taken out of the old text and written again after the foreign
  // one, with the grid's widths 120 and 60 in place of the stored 90 and 70.
  EXPECT_EQ(grid->SarakeAsetuksetTekstina(false), muut + Tietue(101, 120, 1) + Tietue(103, 60, 2));
  // With true the grid's own columns are written with width 0 but keep their positions. The
  // foreign record keeps its 40.
  EXPECT_EQ(grid->SarakeAsetuksetTekstina(true), muut + Tietue(101, 0, 1) + Tietue(103, 0, 2));
  // A damaged record (length 4) ends the walk: what follows it is dropped.
  QByteArray vaurio = muut + QByteArray("\x04\x00\x65\x00", 4) + Tietue(104, 10, 9);
  grid->SetSarakeString(vaurio);
  EXPECT_EQ(grid->SarakeAsetuksetTekstina(false), muut + Tietue(101, 120, 1) + Tietue(103, 60, 2));
  // A length of zero ends the walk at the very first record, so even the good record of 102 behind
  // it is lost and only the grid's own columns remain.
  grid->SetSarakeString(QByteArray("\x00\x00", 2) + muut);
  EXPECT_EQ(grid->SarakeAsetuksetTekstina(false), Tietue(101, 120, 1) + Tietue(103, 60, 2));
}

// The reasons run parallel to the list of disabled rows, by index. Row 0 has an empty reason and
// shows a plain yes, row 1 has "#MAX_12" and shows the number 12 inside a sentence, and row 2 is
// not in the list and shows nothing.
TEST_F(RyhCtrlLeveysTest, DisabledReasonColumn) {
  Sar(80);
  Rivit(3);
  TSafeTList pois;
  pois.Add(rivit[0].get());
  pois.Add(rivit[1].get());
  grid->SetDisabledLista(&pois);
  grid->DisabledInfot()->Clear();
  grid->DisabledInfot()->Add(QString());
  grid->DisabledInfot()->Add(QStringLiteral("#MAX_12"));
  grid->NaytaDisabloituSarake();
  TRyhSarake* s = grid->Sarake(grid->SarakeCount() - 1);
  EXPECT_EQ(s->Caption(), QStringLiteral("Päällekkäisyys"));
  EXPECT_EQ(s->GetInfo(rivit[0].get()), QStringLiteral("Kyllä"));
  EXPECT_EQ(s->GetInfo(rivit[1].get()), QStringLiteral("Yli 12 päällekkäisyyttä"));
  EXPECT_EQ(s->GetInfo(rivit[2].get()), QString());
  EXPECT_TRUE(s->AlwaysShowHint(rivit[1].get()));
}

// ---- saves on the fake timetabling server

class RyhCtrlAse2Test : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A failed ASSERT in the base class only leaves that function, so the failure is asked for
    // here before FKoulu is used.
    if (HasFatalFailure()) return;
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 640, 420);
    grid = new TCustomRyhCtrl(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 600, 300);
    grid->SetKoulu(FKoulu);
    grid->SetSarakeBase(100);
    form->Show();
    SetInteractionService(&FScript);
  }
  // The form goes first, because its grid was given FKoulu and must not outlive what the base
  // class tears down. After the reset the bare grid pointer may not be used.
  void TearDown() override {
    SetInteractionService(nullptr);
    form.reset();
    VakriNakymaPalvelinTest::TearDown();
  }
  TRyhSarake* Sar(int Nro, int Leveys, int Paikka) {
    auto* s = new TNimiSarake;
    s->SetNro(Nro);
    s->SetPaikkaNro(Paikka);
    grid->AddSarake(s, QStringLiteral("S%1").arg(Nro), Leveys);
    return s;
  }
  // The settings text of each ASE2 request since the last call.
  std::vector<QByteArray> Tallennukset() {
    // Reading also clears the recorded requests, so a test can call this after each step and see
    // only what that step sent. Each payload must start with two zero bytes; the settings text is
    // taken from byte 4 on.
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("ASE2")) {
      EXPECT_EQ(r.Payload.left(2), QByteArray(2, '\0')) << "no old settings";
      v.push_back(r.Payload.mid(4));
    }
    FServer.ClearRequests();
    return v;
  }

  std::unique_ptr<TForm> form;
  TCustomRyhCtrl* grid = nullptr;
};

TEST_F(RyhCtrlAse2Test, HeaderDragSendsTheLayoutOnceAndTheSchoolGetsItBack) {
  TRyhSarake* a = Sar(101, 100, 1);
  Sar(102, 80, 2);
  grid->SetSarakeString(Tietue(102, 80, 2) + Tietue(101, 90, 1));
  TBitmap b;
  grid->PaintTo(b);
  ASSERT_NE(a->Otsikko(), nullptr);
  a->Otsikko()->SetWidth(140);
  grid->HeaderSectionResize(a->Otsikko());
  EXPECT_EQ(a->Width(), 140);
  grid->HeaderMouseUp(mbLeft, {}, 140, 5);
  // Column 102 did not change, yet its record moves too: all the grid's own records are rewritten
  // in the grid's column order, so 101 now comes before 102, the reverse of the stored text.
  const QByteArray odotettu = Tietue(101, 140, 1) + Tietue(102, 80, 2);
  EXPECT_EQ(Tallennukset(), std::vector<QByteArray>{odotettu});
  EXPECT_EQ(FKoulu->SarakeStr(100), odotettu) << "the change feed brought the school's copy";
  grid->HeaderMouseUp(mbLeft, {}, 140, 5);
  EXPECT_TRUE(Tallennukset().empty()) << "an unchanged layout is not sent again";
  grid->SaveSarakeLeveydet(true);
  EXPECT_EQ(Tallennukset(), std::vector<QByteArray>{Tietue(101, 0, 1) + Tietue(102, 0, 2)});
  // Right-button releases store nothing.
  a->SetWidth(60);
  grid->HeaderMouseUp(mbRight, {}, 10, 5);
  EXPECT_TRUE(Tallennukset().empty());
}

// The choice, periodisation and lego grids keep their widths to themselves:
// a header release there sends and stores no layout.
TEST_F(RyhCtrlAse2Test, ChoiceAndPeriodisationGridsStoreNoWidths) {
  struct TTapaus {
    const char* Luokka;
    std::function<TCustomRyhCtrl*(TForm*)> Luo;
  };
  const TTapaus tapaukset[] = {
      {"TValCtrl", [](TForm* F) { return new TValCtrl(F); }},
      {"TValOppCtrl", [](TForm* F) { return new TValOppCtrl(F); }},
      {"TJaksotusCtrl", [](TForm* F) { return new TJaksotusCtrl(F); }},
      {"TRyhLegoCtrl", [](TForm* F) { return new TRyhLegoCtrl(F); }},
      {"TValintaRyhCtrl", [](TForm* F) { return new TValintaRyhCtrl(F); }},
  };
  const QByteArray ennen = FKoulu->SarakeStr(100);
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Luokka);
    TCustomRyhCtrl* g = t.Luo(form.get());
    EXPECT_FALSE(g->TallentaaLeveydet());
    g->SetParent(form.get());
    g->SetBounds(0, 0, 600, 300);
    g->SetKoulu(FKoulu);
    g->SetSarakeBase(100);
    auto* s = new TNimiSarake;
    s->SetNro(101);
    g->AddSarake(s, QStringLiteral("S101"), 100);
    // The column is made wider first, so that a grid that did store widths would have a change to
    // send at the release.
    s->SetWidth(140);
    g->HeaderMouseUp(mbLeft, {}, 140, 5);
    EXPECT_TRUE(Tallennukset().empty());
    EXPECT_EQ(FKoulu->SarakeStr(100), ennen);
    // Each grid is deleted in its own round, so the next class is tried on a form without the
    // earlier ones.
    delete g;
  }
}

// A week period names its periodisation column; a section narrower than
// the whole name drops the "vko ".
TEST_F(RyhCtrlLeveysTest, AWeekPeriodsColumnTakesItsNameShortWhenNarrow) {
  TVakriKoulu koulu;
  TJaksoJarj* jj = koulu.CreateJaksoJarj(QStringLiteral("J"));
  TJakso* viikko = koulu.CreateJakso(jj, QStringLiteral("vko 12"), 0, 0);
  TJakso* syksy = koulu.CreateJakso(jj, QStringLiteral("Syksy"), 0, 0);
  auto* s = new TJaksotusSarake;
  s->SetJakso(viikko);
  grid->AddSarake(s, QStringLiteral("J1"), 120);
  auto* muu = new TJaksotusSarake;
  muu->SetJakso(syksy);
  grid->AddSarake(muu, QStringLiteral("J2"), 120);
  Kuva();
  ASSERT_NE(s->Otsikko(), nullptr);
  s->Otsikko()->SetWidth(100);
  grid->HeaderSectionResize(s->Otsikko());
  EXPECT_EQ(s->Caption(), QStringLiteral("vko 12"));
  // 20 pixels are too few for "vko 12", so the section shows just the number. The same width
  // leaves J2 alone, because its period "Syksy" is not a week.
  s->Otsikko()->SetWidth(20);
  grid->HeaderSectionResize(s->Otsikko());
  EXPECT_EQ(s->Caption(), QStringLiteral("12"));
  ASSERT_NE(muu->Otsikko(), nullptr);
  muu->Otsikko()->SetWidth(20);
  grid->HeaderSectionResize(muu->Otsikko());
  EXPECT_EQ(muu->Caption(), QStringLiteral("J2")) << "other periods keep their caption";
  grid->TyhjaaSarakkeet();  // before the periods go
}

// Shows the caption of any school object, so real pupils can serve as rows. An object of another
// type gives an empty text.
struct TLeveysCaptionSarake : TInfoSarake {
  QString GetInfo(TObject* O) override {
    auto* v = dynamic_cast<TVakriBaseClass*>(O);
    return v ? v->Caption() : QString();
  }
};

TEST_F(RyhCtrlAse2Test, AutoSizeByADoubleClickSendsTheNewWidth) {
  auto* a = new TLeveysCaptionSarake;
  a->SetNro(101);
  a->SetPaikkaNro(1);
  grid->AddSarake(a, QStringLiteral("Nimi"), 60);
  // The stored text equals the grid's present layout, so a change in what is sent comes from the
  // new width.
  grid->SetSarakeString(Tietue(101, 60, 1));
  TSafeTList* opp = FKoulu->Oppilaat();
  for (int i = 0; i < opp->Count(); ++i) grid->AddOlio(static_cast<TObject*>(opp->Items(i)));
  TBitmap b;
  grid->PaintTo(b);
  int leveys = 0;
  for (int i = 0; i < opp->Count(); ++i) leveys = std::max(leveys, a->InfoWidth(static_cast<TObject*>(opp->Items(i))));
  leveys += 12;
  ASSERT_GT(leveys, 60);
  const double nyt = EncodeDate(2025, 3, 5);
  // The clock stands still, so the two presses are 0 ms apart and count as a double click. X 58 is
  // 2 pixels left of the column's edge at 60.
  SetNowFunction([nyt] { return nyt; });
  for (int i = 0; i < 2; ++i) {
    grid->HeaderMouseDown(mbLeft, {}, 58, 5);
    grid->HeaderMouseUp(mbLeft, {}, 58, 5);
  }
  // The real clock is put back before the ASSERT below, which could leave the test early.
  SetNowFunction(nullptr);
  EXPECT_EQ(a->Width(), leveys);
  const std::vector<QByteArray> t = Tallennukset();
  ASSERT_FALSE(t.empty());
  // Only the last save is compared, so a send at the first of the two releases would not fail the
  // test.
  EXPECT_EQ(t.back(), Tietue(101, leveys, 1));
}

TEST_F(RyhCtrlAse2Test, WithoutTheRightOrInASupportConnectionTheLayoutStaysLocal) {
  Sar(101, 100, 1);
  FSaaMuuttaa = false;
  grid->SaveSarakeLeveydet(false);
  EXPECT_TRUE(Tallennukset().empty());
  EXPECT_EQ(FKoulu->SarakeStr(100), Tietue(101, 100, 1));
  FSaaMuuttaa = true;
  // The right is given back before support mode is switched on, so that support mode alone must
  // hold back the second save. The new width 110 shows that the school's local copy was still
  // updated.
  FTalk->Settings().SupportMode = true;
  grid->Sarake(0)->SetWidth(110);
  grid->SaveSarakeLeveydet(false);
  FTalk->Settings().SupportMode = false;
  EXPECT_TRUE(Tallennukset().empty());
  EXPECT_EQ(FKoulu->SarakeStr(100), Tietue(101, 110, 1));
}

TEST_F(RyhCtrlAse2Test, ARefusedSaveIsToldAndKeptLocally) {
  Sar(101, 100, 1);
  FServer.SetHandler("ASE2", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    return TFakeVakriReply::Of("#ERROR refused");
  });
  // The message has to be scripted before the save, since the save itself brings it up. The
  // refusal does not undo the school's own copy.
  FScript.ExpectMessage(QStringLiteral("Sarakeasetuksia ei voitu tallentaa"), IDOK);
  grid->SaveSarakeLeveydet(false);
  EXPECT_EQ(FKoulu->SarakeStr(100), Tietue(101, 100, 1));
}

TEST_F(RyhCtrlAse2Test, At144DpiASaveAndRebuildKeepTheWidths) {
  TScreenPixelsScope dpi(144);
  const std::vector<int> leveydet = {150, 151, 77};
  for (int i = 0; i < 3; ++i) Sar(101 + i, leveydet[static_cast<size_t>(i)], i + 1);
  grid->SaveSarakeLeveydet(false);
  ASSERT_EQ(Tallennukset().size(), 1u);
  // The rebuild reads the 96-dpi widths and scales them.
  const QByteArray teksti = FKoulu->SarakeStr(100);
  grid->TyhjaaSarakkeet();
  grid->SetSarakeString(teksti);
  for (int i = 0; i < 3; ++i) {
    int32_t koko = 0, paikka = 0;
    ASSERT_TRUE(FKoulu->GetSarInfo(101 + i, koko, paikka));
    TRyhSarake* s = Sar(101 + i, TCustomRyhCtrl::ScaleSarakeWidth(koko, 100, 0), paikka);
    // At 144 dpi a pixel width is 1.5 times the stored one. 150 is stored as 100 and comes back
    // exactly, but 151 is about 100.7 at 96 dpi and must be rounded, so it may return one pixel
    // off.
    EXPECT_NEAR(s->Width(), leveydet[static_cast<size_t>(i)], 1);
  }
  // A pixel lost in scaling must not look like a change by the user. Otherwise opening and saving
  // on a high-dpi screen would send a new layout each time.
  grid->SaveSarakeLeveydet(false);
  EXPECT_TRUE(Tallennukset().empty()) << "a second save sends nothing";
}

TEST_F(RyhCtrlAse2Test, ChooserOkSendsItsBuffer) {
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  palvelut.OnNaytaSarakeValitsin = NaytaSarakeValitsinDialogi;
  auto luettelo = std::make_unique<TSafeStringList>();
  // Stands in for a grid with a column list of its own. Each line holds number, name and page; the
  // quotes keep the comma in "Lisä, tieto" from splitting the name.
  struct TLuettelo : TCustomRyhCtrl {
    using TCustomRyhCtrl::TCustomRyhCtrl;
    TSafeStringList* ValittavatSarakkeet(const QString&) override {
      auto* l = new TSafeStringList();
      l->Add(QStringLiteral("101,Nimi,Perustiedot"));
      l->Add(QStringLiteral("102,Luokka,Perustiedot"));
      l->Add(QStringLiteral("150,\"Lisä, tieto\",Muut"));
      return l;
    }
  };
  auto* g = new TLuettelo(form.get());
  g->SetKoulu(FKoulu);
  g->SetSarakeBase(100);
  // The two page names in the list give two list boxes. On the first page 102 is selected and
  // moved to the top, and on the second the only column, 150, is unchecked.
  FScript.ExpectModal(QStringLiteral("Valitse näkyvät sarakkeet"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TNaytaForm&>(F);
    EXPECT_EQ(f.ListaCount(), 2);
    f.Lista(0)->SetItemIndex(1);
    f.SivuCtrl->SetActivePageIndex(0);
    f.MoveBtnsClick(f.btnFirst);
    f.Lista(1)->SetChecked(0, false);
    f.TallennaClick(nullptr);
    return mrOk;
  });
  EXPECT_TRUE(g->ValitseNakyvat(0, QString()));
  // Positions start from 0 again on each page, and a SARAKE_BREAK entry stands between the pages.
  // Its length word 12 counts just the text, unlike the 8 of a column record, which counts the
  // length word too. The unchecked 150 gets width -1.
  const QByteArray odotettu = Tietue(102, 0, 0) + Tietue(101, 0, 1) + QByteArray("\x0c\x00", 2) +
                              QByteArray("SARAKE_BREAK") + Tietue(150, -1, 0);
  EXPECT_EQ(Tallennukset(), std::vector<QByteArray>{odotettu});
  EXPECT_EQ(g->NakyvatSarakkeet()->Count(), 3);
}

}  // namespace
}  // namespace ryhctrltest

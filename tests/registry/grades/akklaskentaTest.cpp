// Student workdays: the client engine's counting rules and date walks, the
// server counter's request and reply, and the report printed from the
// server's grid.
#include "registry/grades/akklaskenta.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/GlobalPrinterScope.h"

namespace {

using fakeserver::Int16Le;
using fakeserver::Int32Le;
using fakeserver::Len16;
using fakeserver::Len32;

TDateTime AkkPvm(int Y, int M, int D) { return EncodeDate(Y, M, D); }
// Dates travel as raw bytes to the tables, cards and requests below, so expected payloads are
// built with the same conversion as the inputs.
QByteArray AkkRaw(int Y, int M, int D) { return DateToPvmRaw(AkkPvm(Y, M, D)); }

// The message box's text, for a scripted answer.
QString AkkViesti(TCustomForm& F) {
  // The cast gives null for any other form, and the result is then an empty text, so a wrong
  // dialog shows up as a failed comparison and not as a crash.
  auto* f = dynamic_cast<TOptionRequForm*>(&F);
  return f && f->Viesti ? f->Viesti->GetText() : QString();
}

// A calculator with its tables given: Taulut are (start, Monday..Sunday).
struct TAkkTaulu {
  // The date from which the seven weekday hours apply. The hours are texts because the calculator
  // parses them itself, decimal comma included.
  TDateTime Alku;
  std::array<const char*, 7> Tunnit;
};

// Builds a calculator in the order tables, exceptions, days off. Pituus is the length of one
// workday in hours, which turns hours into days. The exceptions and days off may be left out, and
// empty lists are then loaded.
std::unique_ptr<TAkkLaskin> AkkLaskin(int Pituus, const std::vector<TAkkTaulu>& Taulut,
                                      const std::vector<std::pair<TDateTime, const char*>>& Poikkeukset = {},
                                      const std::vector<TDateTime>& Vapaat = {}) {
  auto l = std::make_unique<TAkkLaskin>(Pituus);
  QList<QByteArray> pvmt;
  QList<QByteArray> tunnit[7];
  for (const auto& t : Taulut) {
    pvmt << DateToPvmRaw(t.Alku);
    // The tables are turned on their side: tunnit[j] is the column of weekday j, with one row per
    // table. Row i of every column belongs to date i of pvmt, so all eight lists must grow
    // together.
    for (int j = 0; j < 7; ++j) tunnit[j] << QByteArray(t.Tunnit[static_cast<size_t>(j)]);
  }
  l->LataaTaulut(pvmt, tunnit);
  QList<QByteArray> pp, pt;
  for (const auto& [p, t] : Poikkeukset) {
    pp << DateToPvmRaw(p);
    pt << QByteArray(t);
  }
  l->LataaPoikkeukset(pp, pt);
  l->SetVapaapaivat(Vapaat);
  return l;
}

// Monday to Friday 7 hours and a free weekend: 35 hours a week, or five workdays of 7 hours.
const std::array<const char*, 7> Viikko7 = {"7", "7", "7", "7", "7", "0", "0"};

// Sums hours over ranges that include both end dates. A day's hours come from the table in force
// on it, a day off gives none, and an exception adds its own hours, which may be negative: 7 - 2,5
// = 4,5.
TEST(AkkLaskentaTest, HoursCountTablesDaysOffAndExceptions) {
  // Monday 7.9.2026.
  const TDateTime ma = AkkPvm(2026, 9, 7);
  // Each case is complete in itself: the loop builds a new calculator from it, so nothing loaded
  // for one case can reach the next.
  const struct {
    const char* Nimi;
    std::vector<TAkkTaulu> Taulut;
    std::vector<std::pair<TDateTime, const char*>> Poikkeukset;
    std::vector<TDateTime> Vapaat;
    TDateTime Alku, Loppu;
    double Tunnit;
  } tapaukset[] = {
      {"a week", {{ma, Viikko7}}, {}, {}, ma, ma + 6, 35},
      {"a day off", {{ma, Viikko7}}, {}, {ma + 2}, ma, ma + 6, 28},
      {"a day both off and an exception counts only the exception", {{ma, Viikko7}}, {{ma + 2, "3"}}, {ma + 2},
       ma + 2, ma + 2, 3},
      {"a negative exception removes hours", {{ma, Viikko7}}, {{ma, "-2,5"}}, {}, ma, ma, 4.5},
      {"an exception outside the range", {{ma, Viikko7}}, {{ma + 10, "3"}}, {}, ma, ma + 6, 35},
      {"no table before the first", {{ma + 7, Viikko7}}, {}, {}, ma, ma + 7, 7},
      {"the later table takes over",
       {{ma, Viikko7}, {ma + 7, {"1", "1", "1", "1", "1", "0", "0"}}}, {}, {}, ma + 4, ma + 8, 9},
      {"two tables from the same date: the first applies",
       {{ma, {"2", "2", "2", "2", "2", "0", "0"}}, {ma, Viikko7}}, {}, {}, ma, ma, 2},
      {"unreadable hours are 0", {{ma, {"x", "7", "7", "7", "7", "0", "0"}}}, {}, {}, ma, ma, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto l = AkkLaskin(7, t.Taulut, t.Poikkeukset, t.Vapaat);
    EXPECT_DOUBLE_EQ(l->LaskeTunteja(t.Alku, t.Loppu), t.Tunnit);
  }
}

TEST(AkkLaskentaTest, MultiValueRowsAndPaddedExceptionHours) {
  // A multi-value field is a row count followed by the rows, each with its own length. An empty
  // row is kept, because rows of parallel fields are matched by their position.
  const QByteArray data = Int16Le(3) + Len16("a") + Len16("") + Len16("ccc");
  EXPECT_EQ(AkkKenttaRivit(data), (QList<QByteArray>{"a", "", "ccc"}));
  EXPECT_TRUE(AkkKenttaRivit(QByteArray()).isEmpty());
  // The count promises five rows but the data holds one. Reading stops at the end of the data and
  // keeps what was read.
  EXPECT_EQ(AkkKenttaRivit(Int16Le(5) + Len16("x")), QList<QByteArray>{"x"}) << "a short value ends the rows";
  // The class's two dates have one hour row: the student's own hours
  // belong to the student's own dates.
  const TDateTime ma = AkkPvm(2026, 9, 7);
  TAkkLaskin l(7);
  QList<QByteArray> tunnit[7];
  // Every weekday has 0 hours in the table, so the sums below come from the exceptions alone.
  for (auto& t : tunnit) t << "0";
  l.LataaTaulut({DateToPvmRaw(ma)}, tunnit);
  // Two pairs of lists: the class's dates and hours, then the student's. If they were joined into
  // one pair, the class's second date would take the student's 5 hours and the student's date
  // would get none.
  l.LataaPoikkeukset({DateToPvmRaw(ma), DateToPvmRaw(ma + 1)}, {"2"}, {DateToPvmRaw(ma + 2)}, {"5"});
  EXPECT_DOUBLE_EQ(l.LaskeTunteja(ma, ma), 2);
  EXPECT_DOUBLE_EQ(l.LaskeTunteja(ma + 1, ma + 1), 0);
  EXPECT_DOUBLE_EQ(l.LaskeTunteja(ma + 2, ma + 2), 5);
}

class AkkLaskinTest : public ::testing::Test {
 protected:
  // Checked in the destructor so that every test of this fixture fails if a dialog it scripted was
  // never shown. The script is a member and is still alive while this body runs.
  ~AkkLaskinTest() override { EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString(); }
  TInteractionScript FScript;
};

// The mode chooses which of the three values is calculated from the other two: the end date, the
// start date or the number of days. The walks look for n times 7 hours, counting the day they
// start from.
TEST_F(AkkLaskinTest, DateWalksAndTheWorkdayCount) {
  const TDateTime ma = AkkPvm(2026, 9, 7);
  const struct {
    const char* Nimi;
    std::array<const char*, 7> Viikko;
    TAkkLaskinMode Tila;
    TDateTime Alku, Loppu;
    double Lkm;
    QString Tulos;
  } tapaukset[] = {
      {"n = 1 of 7 hours on a 7-hour day ends that day", Viikko7, akkLasLoppu, ma, 0, 1, "07.09.2026"},
      {"n = 1 on a 6.5-hour day ends the next day", {"6,5", "7", "7", "7", "7", "0", "0"}, akkLasLoppu, ma, 0, 1,
       "08.09.2026"},
      {"a week forwards skips the weekend", Viikko7, akkLasLoppu, ma + 3, 0, 5, "16.09.2026"},
      {"backwards", Viikko7, akkLasAlku, 0, ma + 11, 5, "14.09.2026"},
      {"the count", Viikko7, akkLasLkm, ma, ma + 13, 0, "10"},
      {"the count truncates each day's hours", {"6,5", "6,5", "6,5", "6,5", "6,5", "0", "0"}, akkLasLkm, ma, ma + 6,
       0, "4.28571"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto l = AkkLaskin(7, {{ma, t.Viikko}});
    l->SetLaskinMode(t.Tila);
    // All three values are set in every mode. The one being calculated is only a placeholder,
    // which Laske replaces.
    l->SetPvmAlku(DateToPvmText(t.Alku));
    l->SetPvmLoppu(DateToPvmText(t.Loppu));
    l->SetPaivaLkm(t.Lkm);
    ASSERT_TRUE(l->Laske());
    if (t.Tila == akkLasLoppu) {
      EXPECT_EQ(l->PvmLoppu(), t.Tulos);
    } else if (t.Tila == akkLasAlku) {
      EXPECT_EQ(l->PvmAlku(), t.Tulos);
    } else {
      // The expected text has five decimals, so the comparison allows an error of that size.
      EXPECT_NEAR(l->PaivaLkm(), t.Tulos.toDouble(), 1e-5);
    }
  }
}

// The range holds 35 hours, but a workday of 0 hours cannot divide them into days. Laske shows a
// message, returns false and leaves the count at 0.
TEST_F(AkkLaskinTest, AZeroWorkdayIsRefusedNamingItsField) {
  const TDateTime ma = AkkPvm(2026, 9, 7);
  QString viesti;
  // The answer is scripted before Laske runs, because the dialog opens inside that call. The
  // callback saves the text so that it can be checked afterwards.
  FScript.ExpectModal(QStringLiteral("Päivien tunnit täyttämättä"), [&](TCustomForm& F) {
    viesti = AkkViesti(F);
    return static_cast<int>(mrOk);
  });
  auto l = AkkLaskin(0, {{ma, Viikko7}});
  l->SetLaskinMode(akkLasLkm);
  l->SetPvmAlku(DateToPvmText(ma));
  l->SetPvmLoppu(DateToPvmText(ma + 6));
  EXPECT_FALSE(l->Laske());
  EXPECT_TRUE(viesti.contains(QStringLiteral("531"))) << viesti.toStdString();
  EXPECT_DOUBLE_EQ(l->PaivaLkm(), 0);
}

// Ten workdays need 70 hours, but both cases have only 14 within reach. The walk must end by
// itself, warn, and still return true with the date where it stopped.
TEST_F(AkkLaskinTest, WalksStopWithAWarningWhenNoTableCanGiveHours) {
  const TDateTime ma = AkkPvm(2026, 9, 7);
  const std::array<const char*, 7> tyhja = {"0", "0", "0", "0", "0", "0", "0"};
  const struct {
    const char* Nimi;
    std::vector<TAkkTaulu> Taulut;
    TAkkLaskinMode Tila;
    TDateTime Mista;
    QString Tulos;
  } tapaukset[] = {
      // Two days of hours, then a table of none: the forward walk ends.
      {"forwards past the last hours", {{ma, Viikko7}, {ma + 2, tyhja}}, akkLasLoppu, ma, "09.09.2026"},
      {"backwards before the first table", {{ma, Viikko7}}, akkLasAlku, ma + 1, "06.09.2026"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FScript.ExpectModal(QStringLiteral("Päivämäärän laskenta"), [](TCustomForm& F) {
      EXPECT_TRUE(AkkViesti(F).startsWith(QStringLiteral("Annetulta aikaväliltä ei löydy")));
      return static_cast<int>(mrOk);
    });
    auto l = AkkLaskin(7, t.Taulut);
    l->SetLaskinMode(t.Tila);
    // Both dates get the starting point, so one setup serves both directions. The expected date
    // differs from it, which shows that the walk really moved.
    l->SetPvmAlku(DateToPvmText(t.Mista));
    l->SetPvmLoppu(DateToPvmText(t.Mista));
    l->SetPaivaLkm(10);
    EXPECT_TRUE(l->Laske());
    EXPECT_EQ(t.Tila == akkLasLoppu ? l->PvmLoppu() : l->PvmAlku(), t.Tulos);
  }
}

// ---------------------------------------------------------------------------

class AkkPalvelinTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  // Puts the workday service on the session's fake server. Tila is that service's state: tests
  // change it while holding its Mutex to choose the next reply.
  void AsennaPalvelimelle() override { InstallFakeDemoTyopaivat(FServer); }
  TFakeTyopaivat& Tila() { return FServer.State<TFakeTyopaivat>(); }
  QByteArray Lahetetty() {
    // The payload of the latest AKKL request, or empty bytes if none was sent. Inside a loop this
    // is the request of the current case.
    const auto p = FServer.RequestsFor("AKKL");
    return p.empty() ? QByteArray() : p.back().Payload;
  }
  TKanta* Kanta(const char* Nimi) { return FKannat.FindRekByName(QString::fromLatin1(Nimi)); }
  // Unlike in AkkLaskinTest, no destructor checks this script. A test that must know its dialogs
  // were shown asks Done itself.
  TInteractionScript FScript;
};

// Exactly two of start, end and day count are given, and the server's reply fills in the third.
// The whole payload is compared, so a change in the order or width of any field breaks the test.
TEST_F(AkkPalvelinTest, CounterSendsTwoValuesAndTakesTheThird) {
  TKanta* opp = Kanta("OppHenk");
  TKanta* sop = Kanta("hankintasop");
  ASSERT_NE(sop, nullptr);
  const QByteArray a = AkkRaw(2026, 8, 10), b = AkkRaw(2026, 9, 9);
  const QByteArray tunnit = DoubleToRaw(5) + DoubleToRaw(5) + DoubleToRaw(0) + DoubleToRaw(5) + DoubleToRaw(5) +
                            DoubleToRaw(0) + DoubleToRaw(0);
  const struct {
    const char* Nimi;
    TKanta* Kanta;
    QByteArray Alku, Loppu;
    double Lkm;
    int Optiot;
    QByteArray Kortit;
  } tapaukset[] = {
      {"both dates", opp, a, b, 0, -3, Int32Le(4)},
      {"start and count", opp, a, {}, 21.7, -5, Int32Le(4)},
      {"end and count, contract register sends the school", sop, {}, b, 30, -6, Int32Le(1)},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSrvAkkLaskuri l;
    l.SetKanta(t.Kanta);
    l.SetKortit(Int32Le(4));
    l.SetAloitusPvm(t.Alku);
    l.SetPaattymisPvm(t.Loppu);
    l.SetPaivienLkm(t.Lkm);
    l.SetTuntejaPerOTP(6.5);
    l.SetOpiskelijaLkm(12);
    l.SetOpetustunnit(tunnit);
    ASSERT_TRUE(l.Laske());
    EXPECT_EQ(l.Optiot(), -t.Optiot);
    // A date that was not given goes out as an empty value with its length, so the fields after it
    // keep their places. The day count is a whole number: 21.7 is sent as 21. Workday length,
    // student count and the seven weekday hours form one block.
    const QByteArray odotettu = Len16(t.Kanta->Nimi().toLatin1()) + Len32(t.Kortit) + Len16(t.Alku) +
                                Len16(t.Loppu) + Int16Le(t.Optiot) + "0" + Int16Le(static_cast<int>(t.Lkm)) +
                                Len16(DoubleToRaw(6.5) + Int16Le(12) + tunnit) + Len16("") + Len16("") + "0" +
                                Int32Le(0) + Int32Le(0) + Int16Le(0) + Int16Le(0) + Len16("");
    EXPECT_EQ(Lahetetty(), odotettu);
    // Only the value that was left out is read back, each from its own getter.
    if (t.Optiot == -3) {
      EXPECT_DOUBLE_EQ(l.PaivienLkm(), 21);
    } else if (t.Optiot == -5) {
      EXPECT_EQ(l.FinPaattymisPvm(), QStringLiteral("09.09.2026"));
    } else {
      EXPECT_EQ(l.FinAloitusPvm(), QStringLiteral("10.08.2026"));
    }
  }
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// Three values or fewer than two are refused with a message before anything is sent. A day count
// of 0 means not given, so a start date with a count of 0 is one value and not two.
TEST_F(AkkPalvelinTest, CounterRefusesOtherCountsAndShowsTheServersWarning) {
  const struct {
    QByteArray Alku, Loppu;
    double Lkm;
    const char* Viesti;
  } tapaukset[] = {
      {AkkRaw(2026, 8, 10), AkkRaw(2026, 9, 9), 5, "Liikaa arvoja!"},
      {AkkRaw(2026, 8, 10), {}, 0, "Liian vähän arvoja!"},
      {{}, {}, 0, "Liian vähän arvoja!"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Viesti);
    FScript.ExpectModal(QStringLiteral("Työpäivälaskin"), [&](TCustomForm& F) {
      EXPECT_EQ(AkkViesti(F), QString::fromUtf8(t.Viesti));
      return static_cast<int>(mrOk);
    });
    TSrvAkkLaskuri l;
    l.SetKanta(Kanta("OppHenk"));
    l.SetAloitusPvm(t.Alku);
    l.SetPaattymisPvm(t.Loppu);
    l.SetPaivienLkm(t.Lkm);
    EXPECT_FALSE(l.Laske());
  }
  // None of the refused cases may have reached the server. This must be checked before the
  // accepted calculation below, which does send a request.
  EXPECT_TRUE(FServer.RequestsFor("AKKL").empty());
  {
    // The braces let go of the lock before Laske sends its request.
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().LaskuriArvo = "abc";
    Tila().LaskuriViesti = QStringLiteral("Kortilta puuttuu tuntitaulukko");
  }
  // The server's own message comes under another title than the refusals above, and it does not
  // make the calculation fail.
  FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), [](TCustomForm& F) {
    EXPECT_EQ(AkkViesti(F), QStringLiteral("Kortilta puuttuu tuntitaulukko"));
    return static_cast<int>(mrOk);
  });
  TSrvAkkLaskuri l;
  l.SetKanta(Kanta("OppHenk"));
  l.SetAloitusPvm(AkkRaw(2026, 8, 10));
  l.SetPaattymisPvm(AkkRaw(2026, 9, 9));
  // The count must stay at 0 here: with both dates set, any other count would be a third value and
  // the calculation would be refused.
  l.SetPaivienLkm(0);
  EXPECT_TRUE(l.Laske()) << "the value is still taken";
  EXPECT_DOUBLE_EQ(l.PaivienLkm(), 0) << "an unreadable value is 0";
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// The report's output answered as an HTML file, or cancelled.
class AkkRaporttiTest : public AkkPalvelinTest {
 protected:
  // Answers the print dialog in place of the user. It is in force as long as its FScope member
  // lives, which here is the whole test.
  struct TVastaus : TTulostusPalvelut {
    explicit TVastaus(AkkRaporttiTest& T) : FTesti(T) {}
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      ++FTesti.FDialogit;
      // The orientation is noted while the report is being made, because it is put back before the
      // test could read it afterwards.
      FTesti.FSuunta = GlobalPrinter ? GlobalPrinter->GetOrientation() : vpoPortrait;
      // A cancel also returns true: the question has been answered, but no output target is chosen
      // and nothing is printed.
      if (FTesti.FPeruuta) return true;
      t.SetTulostusKohde(HtmlTiedosto);
      t.SetTiedosto(FTesti.FTiedosto);
      return true;
    }
    AkkRaporttiTest& FTesti;
    TTulostusPalvelutScope FScope{*this};
  };
  void SetUp() override {
    // The base class must set up its session first. The file goes to a temporary directory that
    // disappears with the fixture.
    AkkPalvelinTest::SetUp();
    FTiedosto = FKansio.filePath(QStringLiteral("akk.html"));
  }
  // Cell texts in printout order.
  QStringList Tekstit() const {
    // A file that cannot be opened gives an empty list, so the text checks fail and nothing
    // throws.
    QFile f(FTiedosto);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString html = QString::fromUtf8(f.readAll());
    QStringList out;
    // The shortest match keeps neighbouring cells apart, and the dot also matches line breaks
    // inside a cell. Inner tags are removed and blank cells dropped, so texts next to each other
    // in the result may have empty cells between them in the report.
    static const QRegularExpression re(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
      QString t = it.next().captured(1);
      t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
      t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
      if (!t.trimmed().isEmpty()) out << t.trimmed();
    }
    return out;
  }
  // A report job for cards 1 and 2 over the autumn of 2026, owned by the caller. Tests add only
  // the settings they are about.
  std::unique_ptr<TSrvAkkTulostaja> Tulostaja() {
    auto t = std::make_unique<TSrvAkkTulostaja>();
    t->SetKanta(Kanta("OppHenk"));
    t->SetKortit(Int32Le(1) + Int32Le(2));
    t->SetAloitusPvm(AkkRaw(2026, 8, 1));
    t->SetPaattymisPvm(AkkRaw(2026, 12, 31));
    return t;
  }
  testsupport::TGlobalPrinterScope FTulostin;
  QTemporaryDir FKansio;
  QString FTiedosto;
  int FDialogit = 0;
  TVirtualPrinterOrientation FSuunta = vpoPortrait;
  bool FPeruuta = false;
  // Declared last, so the members it reads through the fixture exist before it starts answering,
  // and it stops answering before they are destroyed.
  TVastaus FVastaus{*this};
};

TEST_F(AkkRaporttiTest, TheServersGridIsPrintedUnderTheHeadings) {
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().RaporttiAsetettu = true;
    Tila().Raportti = FakeTyopaivaGrid({{"Aalto Aino", "TVT21", "120", "17,14"},
                                        {"Berg Bertta", "TVT21", "98", "14,00"}});
  }
  ASSERT_NE(GlobalPrinter, nullptr);
  const auto ennen = GlobalPrinter->GetOrientation();
  {
    auto t = Tulostaja();
    t->SetOptiot(2);
    t->SetTulTiedot("1101");
    t->SetMuuKentta(QStringLiteral("K8"));
    t->SetMuuNimi(QStringLiteral("Kunta"));
    t->SetLisatieto(QStringLiteral("Tarkistettu"));
    t->SetHakuOptiot(TArvKirjaLaskentaOpts{aklLuokkaJaOpiskelijat});
    // Laske returns false here although the report is printed, so the test judges by the file.
    EXPECT_FALSE(t->Laske());
  }
  EXPECT_EQ(GlobalPrinter->GetOrientation(), ennen) << "the orientation is put back";
  EXPECT_EQ(FSuunta, vpoLandscape);
  // Joining the cells with a bar lets one comparison check the texts, their order and that no
  // other text comes between them.
  const QString teksti = Tekstit().join(QLatin1Char('|'));
  EXPECT_TRUE(teksti.contains(QStringLiteral("Aalto Aino|TVT21|120|17,14|Berg Bertta|TVT21|98|14,00")))
      << teksti.toStdString();
  EXPECT_TRUE(teksti.contains(QStringLiteral("Laskennan aikaväli 01.08.2026 - 31.12.2026"))) << teksti.toStdString();
  EXPECT_TRUE(teksti.contains(QStringLiteral("Laskenta suunnitellun opiskelijamäärän mukaan")));
  EXPECT_TRUE(teksti.contains(QStringLiteral("Lisätietoja|Tarkistettu"))) << teksti.toStdString();
  const QByteArray p = Lahetetty();
  // Here the option number goes out as it was set, positive, unlike in the counter's request. Only
  // the beginning and the end of the payload are compared, and what lies between them is left
  // open.
  EXPECT_TRUE(p.startsWith(Len16("OppHenk") + Len32(Int32Le(1) + Int32Le(2)) + Len16(AkkRaw(2026, 8, 1)) +
                           Len16(AkkRaw(2026, 12, 31)) + Int16Le(2) + "0" + Int16Le(0) + Len16("K8") + Len16("Kunta") +
                           Len16("K2&K3") + "0" + Int32Le(4)));
  EXPECT_TRUE(p.endsWith(Len16("1101")));
}

TEST_F(AkkRaporttiTest, TheExtraTextFollowsTheServersFooterRows) {
  // Two rows of the reply marked as footer rows fill footer rows 0 and 1, column 1.
  auto solu = [](const QString& Teksti, bool Alla) {
    QByteArray s = fakeserver::Text16(Teksti);
    if (Alla) s += Len16(Len16(QByteArray("FTR")));
    return Len16(s);
  };
  QByteArray vastaus("GRID");
  // The number of rows comes first, then each row starts with its number of cells. The counts must
  // match what follows, so adding a row here means changing the 3.
  vastaus += Int16Le(3);
  vastaus += Int16Le(2) + solu(QStringLiteral("Aalto Aino"), false) + solu(QStringLiteral("120"), false);
  vastaus += Int16Le(2) + solu(QStringLiteral("Yhteensä"), true) + solu(QStringLiteral("120"), true);
  vastaus += Int16Le(2) + solu(QStringLiteral("Keskiarvo"), true) + solu(QStringLiteral("17,14"), true);
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().RaporttiAsetettu = true;
    Tila().Raportti = vastaus;
  }
  auto t = Tulostaja();
  // No row of the reply is a list header: the report is a list all the same, headed on row 3.
  EXPECT_TRUE(t->Taulu()->Luettelo());
  EXPECT_EQ(t->Taulu()->LuetteloHeaderRivi(), 3);
  t->SetLisatieto(QStringLiteral("Tarkistettu"));
  EXPECT_NO_THROW(t->Laske());
  const QString teksti = Tekstit().join(QLatin1Char('|'));
  // The extra text must come after the second footer row. If it went to a fixed footer row, it
  // would replace one of the server's sums.
  EXPECT_TRUE(teksti.contains(QStringLiteral("Yhteensä|120|Keskiarvo|17,14|Lisätietoja|Tarkistettu")))
      << teksti.toStdString();
}

// The dialog comes before the request: a cancel leaves the server unasked. A reply that does not
// begin with GRID is no table, and its text must not end up in the report.
TEST_F(AkkRaporttiTest, NoGridPrintsOnlyTheHeadingsAndACancelSendsNothing) {
  FPeruuta = true;
  Tulostaja()->Laske();
  EXPECT_EQ(FDialogit, 1);
  EXPECT_TRUE(FServer.RequestsFor("AKKL").empty());
  FPeruuta = false;
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().RaporttiAsetettu = true;
    Tila().Raportti = "Virhe laskennassa";
  }
  Tulostaja()->Laske();
  const QStringList t = Tekstit();
  ASSERT_FALSE(t.isEmpty());
  EXPECT_TRUE(t.join(QLatin1Char('|')).contains(QStringLiteral("Opiskelijatyöpäivälaskenta")));
  EXPECT_FALSE(t.join(QLatin1Char('|')).contains(QStringLiteral("Virhe")));
  EXPECT_FALSE(t.join(QLatin1Char('|')).contains(QStringLiteral("Lisätietoja")));
  EXPECT_FALSE(t.join(QLatin1Char('|')).contains(QStringLiteral("suunnitellun"))) << "row 0 stays empty";
}

}  // namespace

namespace {

// Students of class TVT21 (7 hours Monday to Friday from 1.8.2026) over
// September 2026, 22 teaching days.
class AkkOppilaatTest : public AkkRaporttiTest {
 protected:
  // Writes the form that AkkKenttaRivit reads: a row count, then each row with its length.
  QByteArray Rivit(const QList<QByteArray>& R) {
    QByteArray b = Int16Le(static_cast<int>(R.size()));
    for (const QByteArray& r : R) b += Len16(r);
    return b;
  }
  void Opiskelija(int32_t N, const char* Nimi, int Sukupuoli, std::map<int32_t, QByteArray> Lisa = {}) {
    // A student of class card 1 who starts on 1.9.2026 and is included in the calculation. The
    // rows of Lisa replace these fields or add to them, so a test gives only what differs.
    std::map<int32_t, QByteArray> k = {{2, Nimi},
                                       {3, "Testi"},
                                       {6, Int32Le(Sukupuoli)},
                                       {8, Int32Le(1)},
                                       {200, AkkRaw(2026, 9, 1)},
                                       {10560, Int32Le(1)}};
    for (auto& [kentta, arvo] : Lisa) k[kentta] = arvo;
    Store().Put(QStringLiteral("OppHenk"), N, k);
  }
  std::unique_ptr<TAkkPaivaLaskija> Laskija() {
    auto l = std::make_unique<TAkkPaivaLaskija>();
    l->SetPvmAlkuBin(AkkRaw(2026, 9, 1));
    l->SetPvmLoppuBin(AkkRaw(2026, 9, 30));
    return l;
  }
};

// Each student shows one rule: a whole period, an open interruption, a closed interruption with
// own hours, and one left out. The totals are compared unrounded, the saved fields and the report
// rounded.
TEST_F(AkkOppilaatTest, StudentsPeriodsInterruptionsAndTheirResults) {
  const QByteArray omat = "6,125";
  Opiskelija(51, "Koko", 1);
  // An interruption with a start and no end closes the period. The start date itself still counts:
  // 1.-4.9., 7.-11.9. and 14.9. make 10 days, or 70 hours.
  Opiskelija(52, "Keskeytys", 2, {{315, Rivit({AkkRaw(2026, 9, 14)})}});
  Opiskelija(53, "Oma", 2,
             {{315, Rivit({AkkRaw(2026, 9, 7)})},
              {316, Rivit({AkkRaw(2026, 9, 11)})},
              {10500, Rivit({AkkRaw(2026, 8, 1)})},
              {10501, Rivit({omat})}, {10502, Rivit({omat})}, {10503, Rivit({omat})},
              {10504, Rivit({omat})}, {10505, Rivit({omat})},
              {10531, "6"}});
  // The 0 replaces the default 1 of field 10560, and the student is then neither counted, saved
  // nor printed.
  Opiskelija(54, "Ei mukana", 1, {{10560, Int32Le(0)}});
  auto l = Laskija();
  l->LaskeOppilaat(Int32Le(51) + Int32Le(52) + Int32Le(53) + Int32Le(54), false);
  EXPECT_EQ(l->LogMode(), akklogOppilaat);
  EXPECT_EQ(l->OppLkm(), 3);
  // 22 days of 7; 10 days to the open interruption; 22 - 5 days of 6.125.
  const double tunnit = 154 + 70 + 17 * 6.125;
  EXPECT_DOUBLE_EQ(l->KaikkiTuntiSumma(), tunnit);
  EXPECT_NEAR(l->KaikkiPaivaSumma(), 22 + 10 + 104.125 / 6, 1e-9);
  // A year is 190 days. The sum is made from unrounded days; the rounded years on the cards, 0,12
  // + 0,05 + 0,09, would give 0,26 and not about 0,2598.
  EXPECT_NEAR(l->KaikkiVuosiSumma(), (22 + 10) / 190.0 + (104.125 / 6) / 190.0, 1e-9);
  // The student's hours keep all decimals; days and years two.
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 53, 10540), QByteArray("104,125"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 53, 10541), QByteArray("17,35"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 52, 10540), QByteArray("70"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 51, 10571), QByteArray("0,12"));
  EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), 54, 10540).isEmpty()) << "not in the calculation";
  const QString t = Tekstit().join(QLatin1Char('|'));
  EXPECT_TRUE(t.contains(QStringLiteral("Keskeytys Testi|TVT21|01.09.2026|14.09.2026|70|10|0,05")))
      << t.toStdString();
  // The weekly hours are 5 * 6,125 = 30,625 and print as 30,63. The total prints as 104,13, while
  // the card keeps 104,125.
  EXPECT_TRUE(t.contains(QStringLiteral("Oma Testi|TVT21|01.09.2026|30.09.2026|30,63|104,13|17,35|0,09")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Yhteensä (miehiä/naisia)|3 (1/2)|01.09.2026|30.09.2026")))
      << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Ei mukana")));
}

// The second argument of LaskeOppilaat chooses totals by funding form in place of a row per
// student. A student without a form is totalled on a row of its own.
TEST_F(AkkOppilaatTest, FundingFormsTotalTheirStudentsAndACancelReadsNothing) {
  Opiskelija(51, "Yksi", 1, {{550, Int32Le(2)}});
  Opiskelija(52, "Kaksi", 2, {{550, Int32Le(2)}});
  Opiskelija(53, "Kolme", 2);
  FPeruuta = true;
  auto l = Laskija();
  l->LaskeOppilaat(Int32Le(51), false);
  EXPECT_EQ(FDialogit, 1);
  EXPECT_EQ(l->OppLkm(), 0);
  // After the cancel the student's card must be untouched as well, not only the counts.
  EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), 51, 10540).isEmpty());
  FPeruuta = false;
  auto r = Laskija();
  r->LaskeOppilaat(Int32Le(51) + Int32Le(52) + Int32Le(53), true);
  EXPECT_EQ(r->LogMode(), akklogRahoitus);
  const QString t = Tekstit().join(QLatin1Char('|'));
  EXPECT_TRUE(t.contains(QStringLiteral("Aikaväliltä 01.09.2026-30.09.2026"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("- ei rahoitusmuotoa -|1|154|22|0,12"))) << t.toStdString();
  // Two students of 154 hours and 22 days: 308 hours, 44 days and 44 / 190 = 0,23 years. The name
  // of the form is left out of the comparison.
  EXPECT_TRUE(t.contains(QStringLiteral("|2|308|44|0,23"))) << t.toStdString();
  EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), 51, 10540).isEmpty()) << "funding totals save nothing";
}

// The funding forms' rows come in the order of the Finnish comparison of
// texts, which compares the upper-case letters: letters before brackets,
// Ö after Z.
TEST_F(AkkOppilaatTest, FundingFormsInFinnishOrder) {
  // By plain character codes the bracket, 91, would come before a small a, 97. As a capital, A is
  // 65 and comes first. The names are stored in another order than the expected one, so card order
  // cannot pass the test.
  const char* const nimet[] = {"[vanha] Oppisopimus", "Ötökkä", "aikuiskoulutus"};
  for (int i = 0; i < 3; ++i) {
    Store().Put(QStringLiteral("rahoitus"), 11 + i, {{2, QString::fromUtf8(nimet[i]).toLatin1()}});
    Opiskelija(61 + i, "Opiskelija", 1, {{550, Int32Le(11 + i)}});
  }
  auto l = Laskija();
  l->LaskeOppilaat(Int32Le(61) + Int32Le(62) + Int32Le(63), true);
  const QString t = Tekstit().join(QLatin1Char('|'));
  const qsizetype a = t.indexOf(QStringLiteral("aikuiskoulutus|")), v = t.indexOf(QStringLiteral("[vanha] Oppisopimus|")),
                  o = t.indexOf(QStringLiteral("Ötökkä|"));
  // A missing name gives -1, which could pass the order checks below, so all three must be found
  // first.
  ASSERT_TRUE(a >= 0 && v >= 0 && o >= 0) << t.toStdString();
  EXPECT_LT(a, v);
  EXPECT_LT(v, o);
}

}  // namespace

namespace {

// The number of classes decides the report: one class is printed student by student, several as
// one row each. The class's totals are saved even when the report lists students.
TEST_F(AkkOppilaatTest, OneClassPrintsItsStudentsAndTwoClassesOneRowEach) {
  InstallFakeTyopaivaLuokkaHaku(FServer);
  Opiskelija(51, "Aalto", 1);
  Opiskelija(52, "Berg", 2);
  Opiskelija(53, "Toinen", 2, {{8, Int32Le(2)}});
  std::map<int32_t, QByteArray> toinen;
  // The second class is a copy of the first with a new name, so it has the same hour table and its
  // one student also gets 154 hours.
  Store().CardFields(QStringLiteral("Lk"), 1, toinen);
  toinen[2] = "TVT22";
  Store().Put(QStringLiteral("Lk"), 2, toinen);
  auto yksi = Laskija();
  yksi->LaskeLuokat(Int32Le(1), false);
  EXPECT_EQ(yksi->LogMode(), akklogOppilaat);
  QString t = Tekstit().join(QLatin1Char('|'));
  EXPECT_TRUE(t.contains(QStringLiteral("Aalto Testi|TVT21|01.09.2026|30.09.2026|154|22|0,12|HS-2026-1"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Berg Testi|TVT21"))) << t.toStdString();
  // The class's own results are rounded to two decimals.
  EXPECT_EQ(Store().Field(QStringLiteral("Lk"), 1, 540), QByteArray("308"));
  // Rounded only after adding: 44 / 190 = 0,23. Adding the two students' printed 0,12 would give
  // 0,24.
  EXPECT_EQ(Store().Field(QStringLiteral("Lk"), 1, 571), QByteArray("0,23"));

  auto kaksi = Laskija();
  kaksi->LaskeLuokat(Int32Le(1) + Int32Le(2), false);
  EXPECT_EQ(kaksi->LogMode(), akklogLuokat);
  t = Tekstit().join(QLatin1Char('|'));
  EXPECT_TRUE(t.contains(QStringLiteral("TVT21|01.09.2026|30.09.2026|2|308|44|0,23"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("TVT22|01.09.2026|30.09.2026|1|154|22|0,12"))) << t.toStdString();
  // Both reports go to the same file, and the first one had this name in it. The check therefore
  // also needs the second report to have replaced the first.
  EXPECT_FALSE(t.contains(QStringLiteral("Aalto")));
}

}  // namespace

#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSivutus.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace {

// The report as people see it: the first page in the preview at 96 dpi,
// landscape, the headings on top and the rows below them.
TEST_F(AkkRaporttiTest, TheReportInThePreview) {
  // Sends the report to the preview. It is made after the fixture's own answerer and must take its
  // place until the test ends.
  struct TEsikatselu : TTulostusPalvelut {
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      t.SetTulostusKohde(Esikatselu);
      return true;
    }
    TTulostusPalvelutScope FScope{*this};
  } esikatselu;
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().RaporttiAsetettu = true;
    std::vector<QStringList> rivit;
    for (int i = 1; i <= 12; ++i)
      rivit.push_back({QStringLiteral("Opiskelija %1").arg(i), QStringLiteral("TVT21"), QStringLiteral("154"),
                       QStringLiteral("22,00")});
    Tila().Raportti = FakeTyopaivaGrid(rivit);
  }
  TBitmap kuva;
  FScript.ExpectModal(QStringLiteral("Esikatselu"), [&kuva](TCustomForm& F) {
    // The picture is taken inside the callback, while the preview is open. Returning mrCancel then
    // closes it, and Laske can go on.
    EsikatseluSivunKuva(&dynamic_cast<TEsikatseluForm&>(F), 1, QStringLiteral("akk-raportti.png"), kuva);
    return static_cast<int>(mrCancel);
  });
  auto t = Tulostaja();
  t->SetLisatieto(QStringLiteral("Laskettu kokeeksi"));
  t->Laske();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_GT(kuva.Width(), kuva.Height()) << "landscape";
  // The title and period lines at the top, the twelve rows under them, the
  // notes after the rows and nothing below them.
  EXPECT_GT(TummatPisteetMm(kuva, 0, 0, 297, 20), 200);
  EXPECT_GT(TummatPisteetMm(kuva, 0, 20, 297, 90), 500);
  // Only the left part near the bottom must be blank; the area to the right of 140 is not checked.
  EXPECT_EQ(TummatPisteetMm(kuva, 0, 180, 140, 205), 0);
}

}  // namespace

namespace {

// A report of many pages: the column headings of the reply head every page,
// the last one too, whose own header names the summary printout.
TEST_F(AkkRaporttiTest, EveryPageOfALongReportHasTheColumnHeadings) {
  struct TEsikatselu : TTulostusPalvelut {
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      t.SetTulostusKohde(Esikatselu);
      return true;
    }
    TTulostusPalvelutScope FScope{*this};
  } esikatselu;
  auto solu = [](const QString& Teksti, bool Otsikko) {
    QByteArray s = fakeserver::Text16(Teksti);
    // The mark HDR makes the reply's first row a heading row, which the report must repeat on
    // every page.
    if (Otsikko) s += Len16(Len16(QByteArray("HDR")));
    return Len16(s);
  };
  const int rivit = 90;
  QByteArray vastaus("GRID");
  // The heading row is counted too, so the reply has 91 rows.
  vastaus += Int16Le(rivit + 1);
  vastaus += Int16Le(2) + solu(QStringLiteral("Nimi"), true) + solu(QStringLiteral("Päivät"), true);
  for (int i = 1; i <= rivit; ++i)
    vastaus += Int16Le(2) + solu(QStringLiteral("Opiskelija %1").arg(i), false) + solu(QStringLiteral("22"), false);
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().RaporttiAsetettu = true;
    Tila().Raportti = vastaus;
  }
  // The page number and header texts of each printed sheet.
  std::vector<std::pair<int, QStringList>> sivut;
  FScript.ExpectModal(QStringLiteral("Esikatselu"), [&sivut](TCustomForm& F) {
    TTulostaja* t = dynamic_cast<TEsikatseluForm&>(F).Tulostaja();
    // The pages belong to the open preview, so their numbers and texts are copied out before it
    // closes. A page without a header gives an empty list, which then fails the checks below.
    for (int p = 0; t && p < t->Pages()->Count(); ++p) {
      QStringList tekstit;
      TSivutusGrid* h = t->PageItem(p)->HeaderGrid;
      for (int i = 0; h && h->Grid && i < h->Grid->Cells()->Count(); ++i)
        if (auto* c = dynamic_cast<TTulostusCell*>(h->Grid->CellItem(i))) tekstit << c->Text();
      sivut.emplace_back(t->PageItem(p)->SivuNro, tekstit);
    }
    return static_cast<int>(mrCancel);
  });
  Tulostaja()->Laske();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_FALSE(sivut.empty());
  const int viimeinen = sivut.back().first;
  // On a single page the repeated headings would prove nothing, so the test stops if the 90 rows
  // fit on one.
  ASSERT_GE(viimeinen, 2) << "the report runs over pages";
  for (const auto& [nro, tekstit] : sivut) {
    SCOPED_TRACE(nro);
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Nimi"))) << tekstit.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Päivät")));
    // Compared by page number and not by position in the list, so every sheet that carries the
    // last page's number must have this header and no other sheet may.
    EXPECT_EQ(tekstit.join(QLatin1Char('|')).contains(QStringLiteral("koontitulosteet")), nro == viimeinen)
        << "the last page's own header";
  }
}

}  // namespace

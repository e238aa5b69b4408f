// Teachers' lesson-hour counts: the figures of a subject line (groups,
// shared group hours, individual lessons, other tasks, rows without a
// counted student), the order of lines, and the two printouts laid out from
// teacher, student, subject and unit cards on the fake registry server.
#include <gtest/gtest.h>

#include <QImage>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "record/multi.h"
#include "registry/summaries/optiofrm.h"
#include "registry/summaries/opttuntilaskenta.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryTulostus.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

using namespace opttuntilaskenta;

namespace tuntilaskentatest {

// One subject row handed to a unit: unit, name, duration, size limit, group.
struct TRivi {
  int32_t yksikko;
  const char* aine;
  // The size limit also carries the kind of row. Here 0 means no limit and a positive number caps
  // the group, while -2 marks another task, which counts hours without a student. With -1 the
  // minutes are kept but the hours stay 0.00.
  int32_t kesto, koko;
  // Rows of a group share one duration among all its students, while without the flag each student
  // adds the full duration: three rows of 90 as a group give 90 minutes, and three of 30 without
  // it give 90 as well.
  bool ryhma;
};

// The figures of each line after the rows, in unit and line order:
// "unit:name min hours groups".
QStringList Luvut(std::initializer_list<TRivi> Rivit) {
  TYksikkoList yksikot;
  // All rows go in before any line is counted, because a group's hours depend on its students in
  // every unit. Counting while adding would give unit 1 the whole of a group whose last student
  // arrives later in unit 2.
  for (const TRivi& r : Rivit)
    yksikot.FindAddYksikko(r.yksikko, nullptr)->AddAine(QString::fromUtf8(r.aine), r.kesto, r.koko, r.ryhma);
  QStringList out;
  for (int u = 0; u < yksikot.Count(); ++u)
    for (int i = 0; i < yksikot.Yksikko(u)->Aineet().Count(); ++i) {
      TAineData* a = yksikot.Yksikko(u)->Aineet().Aine(i);
      // GetAineOppilaat looks across the whole list, so a unit's share can be worked out from its
      // own line. For Kuoro, 90 minutes are 2.00 hours; with 2 of 3 students unit 1 gets 1.33, and
      // unit 2 gets 0.67.
      a->LaskeTiedot(yksikot.GetAineOppilaat(*a));
      // Hours are written with two fixed decimals, so the expected texts compare rounded figures
      // and not raw doubles.
      out << QStringLiteral("%1:%2 %3 %4 %5")
                 .arg(yksikot.Yksikko(u)->kortti())
                 .arg(a->Koodi())
                 .arg(a->MinVko())
                 .arg(a->TunVko(), 0, 'f', 2)
                 .arg(a->Ryhmat());
    }
  return out;
}

}  // namespace tuntilaskentatest

using namespace tuntilaskentatest;

TEST(TuntiLaskentaLuvutTest, SubjectLinesCountedAsTheSchoolCountsThem) {
  // An hour here is 45 minutes: 90 gives 2.00, 120 gives 2.67 and 20 gives 0.44. A limit of 4 with
  // 10 students rounds up to 3 groups, so 3 times 90 is 270 minutes or 6.00 hours. For individual
  // Piano with a limit of 2, the minutes stay at 3 times 30, but the hours follow the 2 groups: 60
  // / 45 is 1.33.
  struct Case {
    const char* nimi;
    // The rows behind this list live as long as the cases array because Case is an aggregate
    // initialised with braces. Giving Case a constructor that takes the list would leave it
    // pointing at rows already destroyed.
    std::initializer_list<TRivi> rivit;
    QStringList odotettu;
  } cases[] = {
      {"a group without a limit shares its hours by the units' students",
       {{1, "Kuoro", 90, 0, true}, {1, "Kuoro", 90, 0, true}, {2, "Kuoro", 90, 0, true}},
       {"1:Kuoro 90 1.33 2", "2:Kuoro 90 0.67 1"}},
      {"all of a group in one unit",
       {{1, "Kuoro", 90, 0, true}, {1, "Kuoro", 90, 0, true}, {1, "Kuoro", 90, 0, true}},
       {"1:Kuoro 90 2.00 3"}},
      {"a size limit of 4 and 10 students makes 3 groups",
       {{1, "Bändi", 90, 4, true}, {1, "Bändi", 90, 4, true}, {1, "Bändi", 90, 4, true}, {1, "Bändi", 90, 4, true},
        {1, "Bändi", 90, 4, true}, {1, "Bändi", 90, 4, true}, {1, "Bändi", 90, 4, true}, {1, "Bändi", 90, 4, true},
        {1, "Bändi", 90, 4, true}, {1, "Bändi", 90, 4, true}},
       {"1:Bändi 270 6.00 3"}},
      {"an individual subject of 30 minutes and 3 students",
       {{1, "Piano", 30, 0, false}, {1, "Piano", 30, 0, false}, {1, "Piano", 30, 0, false}},
       {"1:Piano 90 2.00 3"}},
      {"the same with a size limit of 2",
       {{1, "Piano", 30, 2, false}, {1, "Piano", 30, 2, false}, {1, "Piano", 30, 2, false}},
       {"1:Piano 90 1.33 2"}},
      {"another task of 120 minutes", {{1, "* Kirjasto", 120, -2, false}}, {"1:* Kirjasto 120 2.67 1"}},
      {"minutes without a counted student count no hours",
       {{1, "* Teoria", 60, -1, false}, {1, "* Teoria", 60, -1, false}},
       {"1:* Teoria 120 0.00 0"}},
      {"lines differing in duration, limit or kind stay apart; '* ' lines first, case folded",
       {{1, "kitara", 30, 0, false}, {1, "Kitara", 45, 0, false}, {1, "* Valvonta", 20, -2, false},
        {1, "Aaria", 30, 0, false}, {1, "Kitara", 30, 0, true}},
       {"1:* Valvonta 20 0.44 1", "1:Aaria 30 0.67 1", "1:kitara 30 0.67 1", "1:Kitara 45 1.00 1",
        "1:Kitara 30 0.67 1"}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as the comparison itself is the same line for every
    // case.
    SCOPED_TRACE(c.nimi);
    EXPECT_EQ(Luvut(c.rivit), c.odotettu);
  }
}

// Levels listed once whatever their case, under the spelling met first, and
// their hours only of units spelled so.
TEST(TuntiLaskentaLuvutTest, LevelsAndTotals) {
  TYksikkoList yksikot;
  struct Yks {
    const char *koodi, *taso;
    double tunnit;
  } osat[] = {{"C3", "Lukio", 1.125}, {"A1", "lukio", 2}, {"B2", "Perusopetus", 0.5}};
  // The units are added out of order on purpose, and the hours 1.125 and the sum 3.625 are exact
  // in binary. They are therefore true halves, which tell rounding away from zero (1.13, 3.63)
  // from rounding to even (1.12, 3.62).
  for (const Yks& y : osat) {
    // The list takes ownership of the unit and hands back a pointer to it, through which the hours
    // are added after sorting. Count() + 1 gives each unit its own card number.
    auto* d = static_cast<TYksikkoData*>(yksikot.SortAdd(std::make_unique<TYksikkoData>(
        nullptr, yksikot.Count() + 1, QString::fromLatin1(y.koodi), QString(), QString::fromUtf8(y.taso))));
    d->AddTunnit(y.tunnit, 10);
  }
  // A1 was added second but sorts first, which is why the level below is listed as "lukio" and not
  // as C3's "Lukio".
  EXPECT_EQ(yksikot.Yksikko(0)->Koodi(), QStringLiteral("A1"));
  EXPECT_EQ(yksikot.GetTasot(), QStringList({"lukio", "Perusopetus"}));
  EXPECT_DOUBLE_EQ(yksikot.GetTasoTunnit(QStringLiteral("lukio")), 2);
  EXPECT_DOUBLE_EQ(yksikot.GetTasoTunnit(QStringLiteral("Lukio")), 1.13) << "half away from zero";
  EXPECT_DOUBLE_EQ(yksikot.GetYhteensaTunnit(), 3.63);

  // In the list's own order: Finnish, å before ä, both after z.
  TYksikkoList pohjoiset;
  // Äänekoski comes in two spellings, first and last. The result lists it once, as first added,
  // and after Zeta and Åland although it was added before both.
  for (const char* taso : {"Äänekoski", "Zeta", "Åland", "äänekoski"})
    pohjoiset.SortAdd(std::make_unique<TYksikkoData>(nullptr, pohjoiset.Count() + 1, QString::fromUtf8(taso),
                                                     QString(), QString::fromUtf8(taso)));
  EXPECT_EQ(pohjoiset.GetTasot(), QStringList({"Zeta", "Åland", "Äänekoski"}));
}

namespace tuntilaskentatest {

// Runs the real counting classes against cards in the fake store, with the dialogs answered from
// Script. A test queues its answers with Optiot and then Esikatsele, in the order the dialogs
// open, and then calls Laske. The preview handler copies the rows, headings and first page into
// members while the printout still exists, and the test compares those afterwards.
class TuntiLaskentaTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    // A known starting orientation lets a test see whether a run put the printer back as it was.
    GlobalPrinter->SetOrientation(vpoPortrait);
    Connect(false);
    savetest::UseRegisters(FKannat, {"OptHenk", "OppHenk", "ainekoodit", "yksikot", "opttehtavat", "tasot",
                                     "KoulunTiedot"});
    InstallFakeRegistryGetp(FServer);
    for (auto [n, nimi] : {std::pair{10, "Kitara"}, {11, "Kuoro"}, {12, "Teoria"}, {13, "Piano"}})
      FStore->Put("ainekoodit", n, {{2, nimi}});
    FStore->Put("opttehtavat", 50, {{2, "Kirjasto"}});
    FStore->Put("opttehtavat", 51, {{2, "Valvonta"}});
    // The two levels differ only in case, and units A1 and B2 use one each. In the unit printout
    // they make one level line, which shows what happens to the hours of the other spelling.
    FStore->Put("tasot", 7, {{2, "Lukio"}});
    FStore->Put("tasot", 8, {{2, "lukio"}});
    FStore->SetLink("yksikot", 100, "tasot");
    FStore->Put("yksikot", 1, {{2, "Musiikki A"}, {3, "A1"}, {100, IntToVarRaw(7)}});
    FStore->Put("yksikot", 2, {{2, "Musiikki B"}, {3, "B2"}, {100, IntToVarRaw(8)}});
    // Students: unit, enrolled on 20.1. and 20.9., archived.
    struct Opp {
      // A 0 on a date leaves the student out of that date's count, while 1 and 4 are both counted:
      // 102 has 4 in spring and still belongs to the 3 Kitara students of the spring count. 107
      // has 0 in spring and 1 in autumn, so the student appears only when autumn is included.
      int32_t nro, yksikko, kevat, syksy;
      bool arkisto;
    } oppilaat[] = {{101, 1, 1, 1, false}, {102, 1, 4, 1, false}, {103, 1, 1, 4, false}, {104, 2, 1, 1, false},
                    {105, 1, 1, 1, true},  {106, 1, 1, 1, false}, {107, 1, 0, 1, false}};
    for (const Opp& o : oppilaat) {
      std::map<int32_t, QByteArray> k{{220, IntToVarRaw(o.yksikko)}, {303, IntToVarRaw(o.kevat)},
                                      {304, IntToVarRaw(o.syksy)}};
      // Field 1 is set only for 105, whose Teoria row of 45 minutes is then missing from both
      // printouts.
      if (o.arkisto) k[1] = "1";
      FStore->Put("OppHenk", o.nro, k);
    }
    // Teaching rows: subject, student, minutes, size limit, group, unit of a
    // row without a student.
    Opettaja(1, "Olli", "Opettaja",
             {{10, 101, "30", "", "", ""},
              {10, 102, "30", "", "", ""},
              {10, 103, "30", "", "", ""},
              {11, 101, "90", "", "x", ""},
              {11, 102, "90", "", "x", ""},
              {11, 104, "90", "", "x", ""},
              {12, 105, "45", "", "", ""},
              {12, 0, "60", "-1", "", "2"}},
             {{50, "120", 1}});
    // The 1-minute Piano row tests the option that drops such rows. The other task is also 1
    // minute long, and it stays in the printout even with that option on.
    Opettaja(2, "Iida", "Opettaja",
             {{10, 106, "45", "", "", ""}, {13, 106, "1", "", "", ""}, {10, 107, "45", "", "", ""}}, {{51, "1", 1}});
  }
  void TearDown() override {
    // An answer queued for a dialog that never opened fails the test here. Tests that expect a run
    // to stop early rely on this check, so they queue just the dialogs that should appear.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }

  // The texts are stored as they stand, with "" for an empty field. The unit is given just for a
  // row without a student, since other rows take it from the student's card.
  struct TOpetus {
    int32_t aine, oppilas;
    const char *kesto, *koko, *ryhma, *yksikko;
  };
  struct TTehtava {
    int32_t tehtava;
    const char* kesto;
    int32_t yksikko;
  };
  // Stores one teacher card whose teaching rows are spread over parallel repeated fields: row n of
  // each field belongs to the same teaching row. Every list must therefore get one entry per row,
  // even an empty one, or the later values shift to the wrong subject. Other tasks form a second
  // set of parallel fields.
  void Opettaja(int32_t Nro, const char* Etu, const char* Suku, std::initializer_list<TOpetus> Rivit,
                std::initializer_list<TTehtava> Tehtavat) {
    TIntegerArray aineet, oppilaat, tehtavat, tehtYks;
    TStringArray kestot, koot, ryhmat, yksikot, tehtKestot;
    for (const TOpetus& r : Rivit) {
      aineet.push_back(r.aine);
      oppilaat.push_back(r.oppilas);
      kestot.push_back(QString::fromLatin1(r.kesto));
      koot.push_back(QString::fromLatin1(r.koko));
      ryhmat.push_back(QString::fromLatin1(r.ryhma));
      yksikot.push_back(QString::fromLatin1(r.yksikko));
    }
    for (const TTehtava& t : Tehtavat) {
      tehtavat.push_back(t.tehtava);
      tehtKestot.push_back(QString::fromLatin1(t.kesto));
      tehtYks.push_back(t.yksikko);
    }
    // A row without a unit or student is an empty row, not a zero.
    QByteArray yksRivit;
    {
      TCustomMulti m;
      for (const QString& y : yksikot) m.Add(y.isEmpty() ? QByteArray() : IntToVarRaw(y.toInt()));
      yksRivit = m.Data();
    }
    TCustomMulti opp;
    // Student 0 in the test data means no student and becomes an empty row, keeping the place of
    // the rows after it.
    for (int32_t o : oppilaat) opp.Add(o ? IntToVarRaw(o) : QByteArray());
    FStore->Put("OptHenk", Nro,
                {{2, Etu},
                 {3, Suku},
                 {600, TLinkMulti::ToMulti(aineet)},
                 {603, opp.Data()},
                 {607, TTextMulti::ToMulti(kestot)},
                 {887, TTextMulti::ToMulti(koot)},
                 {884, TTextMulti::ToMulti(ryhmat)},
                 {881, yksRivit},
                 {2100, TLinkMulti::ToMulti(tehtavat)},
                 {2135, TTextMulti::ToMulti(tehtKestot)},
                 {2150, TLinkMulti::ToMulti(tehtYks)}});
  }

  // The options dialog answered: frame 1 and 2 boxes set as the texts say;
  // its captions and boxes as offered are noted.
  void Optiot(const char* Ryhma1, const char* Ryhma2) {
    // The handler runs later, inside Laske, and keeps just the pointers to the two texts, so
    // callers must pass string literals or texts that live that long.
    Script.ExpectModal(QStringLiteral("Laskennan optiot"), [this, Ryhma1, Ryhma2](TCustomForm& F) {
      auto& f = dynamic_cast<TOptionForm&>(F);
      // Read before any box is changed, so Tarjottu holds the defaults offered to the user and not
      // the test's answer. A hidden second frame is noted as "-".
      Tarjottu = QStringList{f.OptioGrp->Caption(), QString::fromLatin1(f.GetCheckValues(false, 1)),
                             f.OptioGrp2->Visible() ? f.OptioGrp2->Caption() : QStringLiteral("-"),
                             QString::fromLatin1(f.GetCheckValues(false, 2))};
      for (int g : {1, 2}) {
        const char* arvot = g == 1 ? Ryhma1 : Ryhma2;
        // The loop goes by the number of boxes and not by the length of the text, so each text
        // needs a character for every box in its frame. An empty text works for the unit count
        // because its second frame has no boxes.
        for (size_t i = 0; i < f.Optiot(g).size(); ++i) f.Optiot(g)[i]->SetChecked(arvot[i] == '1');
      }
      f.btnOK->Click();
      return f.ModalResult();
    });
  }
  // The print dialog sends the printout to the preview, whose first page
  // is kept with the main grid's rows.
  void Esikatsele(TCustomTuntilaskija& L) {
    Script.ExpectModal(QString(), [](TCustomForm& f) {
      dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
      return static_cast<int>(mrOk);
    });
    // L is captured by reference and its grids are read inside the handler, because Taulu() is
    // null once Laske has returned. The calculator must outlive the run.
    Script.ExpectModal(QStringLiteral("EsikatseluForm"), [this, &L](TCustomForm& f) {
      Rivit = RivitTekstina(L.Taulu()->MainGrid());
      Otsikot = RivitTekstina(L.Taulu()->HeaderGrid());
      Grid = L.Taulu()->MainGrid();
      // Layout checks run here for the same reason: alignment, borders and spans can be asked only
      // while the grid exists.
      Tarkista(L.Taulu()->MainGrid());
      auto& e = dynamic_cast<TEsikatseluForm&>(f);
      e.SetCurrentPage(1);
      e.UpdateTuloste();
      TBitmap b;
      b.Assign(*e.TmpBitMap());
      // Kept as a copy in a fixed pixel format, so the image can be measured and saved after the
      // preview form has closed.
      Sivu = b.Image().convertToFormat(QImage::Format_RGB32);
      return static_cast<int>(mrCancel);
    });
  }
  // Each row as its cells 1..9 joined by "|", trailing empties dropped.
  static QStringList RivitTekstina(TTulostusGrid* G) {
    QStringList out;
    // LastFilledRow is an index, hence the inclusive bound. A row without texts ends up as an
    // empty string, which is how the spacer rows appear in the expected lists.
    for (int r = 0; r <= G->LastFilledRow(); ++r) {
      QStringList solut;
      for (int c = 1; c < 10; ++c) {
        TTulostusCell* s = G->FindCell(r, c, 0);
        solut << (s ? s->Text() : QString());
      }
      while (!solut.isEmpty() && solut.last().isEmpty()) solut.removeLast();
      out << solut.join(u'|');
    }
    return out;
  }
  static QString D(double X) { return FloatToStr(X); }

  // The default does nothing, so a test without layout checks can leave it alone; calling an empty
  // std::function would throw.
  std::function<void(TTulostusGrid*)> Tarkista = [](TTulostusGrid*) {};
  // Fixes the resolution, so the page width in pixels does not depend on the screen of the machine
  // running the test.
  TScreenPixelsScope FDpi{96};
  testsupport::TGlobalPrinterScope FTulostin;
  TInteractionScript Script;
  QStringList Tarjottu, Rivit, Otsikot;
  TTulostusGrid* Grid = nullptr;
  QImage Sivu;
};

// Joins the card numbers in raw form into one byte string, the shape in which Laske takes the
// selected teachers.
QByteArray OptKortit(std::initializer_list<int32_t> K) {
  QByteArray b;
  for (int32_t k : K) b += IntToRaw(k);
  return b;
}

}  // namespace tuntilaskentatest

// Per teacher, spring count only, other tasks on, 1-minute rows left out:
// each teacher's own units, unit totals only with two units or more.
TEST_F(TuntiLaskentaTest, PerTeacherCountPrintsEachTeachersUnitsAndTotals) {
  // The first text picks the count dates, here spring alone. The second turns on other tasks and
  // the dropping of 1-minute rows.
  Optiot("10", "11");
  TOptTuntiLaskija l;
  Tarkista = [](TTulostusGrid* m) {
    EXPECT_TRUE(m->FindRow(0)->SuggestPageBreak());
    // Row 5 is the "Yksikkö yht:" line of unit A1: the teacher's name is row 0, the three subject
    // lines are rows 1 to 3 and row 4 is blank. A change in the teacher's rows moves these
    // indexes.
    TTulostusCell* yht = m->FindCell(5, 4, 0);
    ASSERT_NE(yht, nullptr);
    EXPECT_EQ(yht->Colspan(), 2);
    EXPECT_TRUE(yht->Italic());
    EXPECT_EQ(m->FindCell(5, 6, 0)->HorizAlign(), haRight);
    EXPECT_EQ(m->FindCell(1, 3, 0)->HorizAlign(), haLeft);
    EXPECT_EQ(m->FindCell(1, 3, 0)->VertAlign(), vaBottom);
    EXPECT_EQ(m->GetColWidth(1), 5000);
  };
  Esikatsele(l);
  // Bytes past the last whole card number are ignored.
  l.Laske(OptKortit({1, 2}) + "\x03");
  EXPECT_EQ(Tarjottu, QStringList({"Valitse laskennassa huomioitavat opiskelijat", "11", "Huomioi laskennassa", "10"}));
  // A1's hours are 2.67 + 2 + 1.33 = 6.00 and B2 adds 0.67, which makes 6.67. Minutes are not
  // shared: the 90 of Kuoro stand in both units, so the teacher's 450 holds them twice. The last
  // two Kuoro columns are the unit's students per group and the whole group's, 2 / 1 and 3 / 1.
  // Iida has one unit, so her unit total is left out, and 1 + 45 minutes give 46.
  const QStringList odotetut = {
      "Olli Opettaja",
      "|A1|* Kirjasto||120|120|" + D(2.67),
      "||Kitara|3|30|90|" + D(2),
      "||Kuoro|2|90|90|" + D(1.33) + "|2 / 1|3 / 1",
      "",
      "|||Yksikkö yht:||300|" + FloatToDecimalText(6, 2),
      "",
      "|B2|* Teoria||60|60|" + D(0),
      "||Kuoro|1|90|90|" + D(0.67) + "|1 / 1|3 / 1",
      "",
      "|||Yksikkö yht:||150|" + FloatToDecimalText(0.67, 2),
      "",
      "|||Opettaja yht:||450|" + FloatToDecimalText(6.67, 2),
      "Iida Opettaja",
      "|A1|* Valvonta||1|1|" + D(0.02),
      "||Kitara|1|45|45|" + D(1),
      "",
      "",
      "|||Opettaja yht:||46|" + FloatToDecimalText(1.02, 2),
  };
  EXPECT_EQ(Rivit, odotetut) << Rivit.join(u'\n').toStdString();
  // Stops the test here if headings are missing, since the next checks index into the list.
  ASSERT_GE(Otsikot.size(), 4);
  EXPECT_TRUE(Otsikot[1].startsWith(QStringLiteral("Opettajien tunnit yksiköittäin ")));
  EXPECT_EQ(Otsikot[3], QStringLiteral("Opettaja|Yksikkö|Ainenimi|Opp|Min/opp|Min/vko|H/vko|Op/ryh|Op/ryh yht"));
  EXPECT_EQ(l.Taulu(), nullptr) << "the printout goes with the run";
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
  ASSERT_FALSE(Sivu.isNull());
  Sivu.save(testsupport::RenderPath(QStringLiteral("OptTuntiLaskija.png")));
  // The width of an A4 page in portrait: 210 mm / 25.4 * 96 is about 794 pixels. A landscape page
  // would be about 1123.
  EXPECT_NEAR(Sivu.width(), 794, 4);
}

// All teachers summed into units, both count dates, with a single level
// framed top and bottom and the grand total.
TEST_F(TuntiLaskentaTest, PerUnitCountSumsAllTeachersIntoUnitsAndLevels) {
  Optiot("10", "");
  TYksikkoTuntiLaskija l;
  Tarkista = [](TTulostusGrid* m) {
    for (int c = 1; c <= 8; ++c) {
      // Row 13 is the level line "Lukio" and row 14 the grand total, counted from the expected
      // list below. Each of the eight columns must have a cell, even where it has no text, or the
      // frame would have gaps.
      TTulostusCell* s = m->FindCell(13, c, 0);
      ASSERT_NE(s, nullptr) << c;
      EXPECT_EQ(s->BorderBits(), 1 | 4) << c;
      EXPECT_EQ(m->FindCell(14, c, 0)->BorderBits(), 1) << c;
      EXPECT_TRUE(m->FindCell(14, c, 0)->Italic()) << c;
    }
    EXPECT_EQ(m->FindCell(5, 8, 0)->HorizAlign(), haCenter);
  };
  Esikatsele(l);
  l.Laske(OptKortit({1, 2}));
  // The unit count offers one frame, without the choice of dates, so student 107 is counted
  // through the autumn date.
  EXPECT_EQ(Tarjottu, QStringList({"Huomioi laskennassa", "10", "-", ""}));
  // Kitara has two lines because Olli's lessons last 30 minutes and Iida's 45: 3 times 30 and 2
  // times 45 both give 90. A1 adds up to 8.04 and B2 to 0.67. "Lukio" shows 8.04 and not 8.71, as
  // B2's level is spelled "lukio": it gets no line of its own, and its hours are only in the grand
  // total.
  const QStringList odotetut = {
      "A1",
      "|* Kirjasto|1|||120|" + FloatToDecimalText(2.67, 2),
      "|* Valvonta|1|||1|" + FloatToDecimalText(0.02, 2),
      "|Kitara|3|||90|" + FloatToDecimalText(2, 2),
      "|Kitara|2|||90|" + FloatToDecimalText(2, 2),
      "|Kuoro|2||2 / 1|90|" + FloatToDecimalText(1.33, 2) + "|X",
      "|Piano|1|||1|" + FloatToDecimalText(0.02, 2),
      "|Yksikkö yht:|||||" + FloatToDecimalText(8.04, 2),
      "B2",
      "|* Teoria||||60|" + FloatToDecimalText(0, 2),
      "|Kuoro|1||1 / 1|90|" + FloatToDecimalText(0.67, 2) + "|X",
      "|Yksikkö yht:|||||" + FloatToDecimalText(0.67, 2),
      "",
      "Lukio||||||" + D(8.04),
      "Tunnit yht:||||||" + D(8.71),
  };
  EXPECT_EQ(Rivit, odotetut) << Rivit.join(u'\n').toStdString();
  ASSERT_GE(Otsikot.size(), 4);
  EXPECT_EQ(Otsikot[3], QStringLiteral("Yksikkö|Ainenimi|OppLkm|RyhKoko|Op/ryh|Min/vko|H/vko|Ryhmäaine"));
}

// Nothing selected, a cancelled dialog, an accepted dialog with nothing
// to count, or a cancelled print target: nothing printed, printer as it was.
TEST_F(TuntiLaskentaTest, NothingToCountOrCancelledPrintsNothing) {
  // Set to the opposite of SetUp, so a run that forces portrait and does not restore the printer
  // is noticed.
  GlobalPrinter->SetOrientation(vpoLandscape);
  {
    Optiot("11", "10");
    TOptTuntiLaskija l;
    // Three bytes do not make a whole card number, so nothing is selected, yet the options dialog
    // still opens. The length is given because the text contains zero bytes.
    l.Laske(QByteArray("\x01\x00\x00", 3));
  }
  {
    Script.ExpectModal(QStringLiteral("Laskennan optiot"), static_cast<int>(mrCancel));
    TYksikkoTuntiLaskija l;
    l.Laske(OptKortit({1}));
  }
  {
    // With no count date and other tasks off, this teacher has nothing left to count. No print
    // dialog is queued, so the run has to end before asking for a target.
    Optiot("00", "01");
    TOptTuntiLaskija l;
    l.Laske(OptKortit({1}));
  }
  {
    Optiot("11", "10");
    // Here there would be something to print, and the run ends when the print dialog is cancelled,
    // before a preview opens.
    Script.ExpectModal(QString(), static_cast<int>(mrCancel));
    TOptTuntiLaskija l;
    l.Laske(OptKortit({1}));
  }
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoLandscape);
  EXPECT_TRUE(FServer.RequestsFor("CARD").empty());
}

namespace tuntilaskentatest {

// Uses the demo register's own cards in place of hand-made ones. It has no TearDown check of
// Script, so the test asks Script.Done() itself.
class TuntiLaskentaDemoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  TScreenPixelsScope FDpi{96};
  testsupport::TGlobalPrinterScope FTulostin;
  TInteractionScript Script;
};

}  // namespace tuntilaskentatest

// The demo teachers' teaching rows count as a user sees them in the
// teacher register window.
TEST_F(TuntiLaskentaDemoTest, TheDemoTeachersCount) {
  GlobalPrinter->SetOrientation(vpoPortrait);
  // Accepts the options as offered, so the expected figures follow the dialog's defaults and
  // change with them.
  Script.ExpectModal(QStringLiteral("Laskennan optiot"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TOptionForm&>(F);
    f.btnOK->Click();
    return f.ModalResult();
  });
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  // Declared before the preview handler, which captures both the calculator and the row list by
  // reference.
  TOptTuntiLaskija l;
  QStringList rivit;
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm&) {
    TTulostusGrid* m = l.Taulu()->MainGrid();
    for (int r = 0; r <= m->LastFilledRow(); ++r) {
      QStringList solut;
      // Trailing empty cells are kept here, unlike in RivitTekstina, so each row has exactly eight
      // separators.
      for (int c = 1; c < 10; ++c) solut << (m->FindCell(r, c, 0) ? m->FindCell(r, c, 0)->Text() : QString());
      rivit << solut.join(u'|');
    }
    return static_cast<int>(mrCancel);
  });
  l.Laske(OptKortit({1, 2, 5}));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // One total line for each of the three selected teachers.
  EXPECT_EQ(rivit.filter(QStringLiteral("Opettaja yht:")).size(), 3) << rivit.join(u'\n').toStdString();
  // A teacher's name stands alone in the first of nine cells, hence the eight bars after it.
  for (const char* nimi : {"Laine Sari", "Heikkinen Matti", "Opettaja Demo"})
    EXPECT_TRUE(rivit.contains(QString::fromUtf8(nimi) + QStringLiteral("||||||||"))) << nimi;
  // Sari Laine's mathematics group: 2 of its 4 students in each unit,
  // each unit half of its 75 minutes' hours.
  EXPECT_TRUE(rivit.contains(QStringLiteral("||Matematiikka|2|75|75|") + FloatToStr(0.83) +
                             QStringLiteral("|2 / 1|4 / 1")))
      << rivit.join(u'\n').toStdString();
}

/*
 * Drives the basic-data window's group panel and other-task panel against a fake server and
 * compares the bytes they send with records built by hand. The fixture opens the groups tab and
 * picks one teaching group; a test then feeds text to the grid's OnEdit handler through a freshly
 * added column, or runs a menu command. Dialogs and questions open inside those calls, so an
 * answer has to be scripted before the call that raises it. The fake server collects requests,
 * which is why tests clear it before counting. Selection, lock flags and the chosen group carry
 * over between steps of one test.
 */
#include <gtest/gtest.h>

#include "PerustiedotKysymykset.h"
#include "PerustietoIkkunaTesti.h"

#include <QImage>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "support/VakriTestiPalvelut.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/PerusTietoSiirrot.h"
#include "vakri/basedata/VakriMuutaRyhmanKestoForm.h"
#include "vakri/basedata/VakriPerustietoListaMuuTyo.h"
#include "vakri/basedata/VakriPerustietoListaRyhmat.h"
#include "vakri/basedata/VakriRyhmaResForm.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuuTyo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriInfoCtrl.h"

namespace ryhmapaneelitest {

using perustietotesti::Item;
using perustietotesti::Otsake;
using perustietotesti::T16;
using perustietotesti::U32;

// The window, school, fake server and dialog script come from the base fixture. The helpers that
// build expected bytes read ryhma when they are called, so a test that works on another group has
// to repoint ryhma first.
class RyhmaPaneeliTest : public perustietotesti::PerustietoIkkunaTest {
 protected:
  void SetUp() override {
    PerustietoIkkunaTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone. Without this check the
    // lines below would go on to use f although the window may not have been opened.
    if (HasFatalFailure()) return;
    p = f->RyhmaPerus();
    ASSERT_NE(p, nullptr);
    grid = p->ListaCtrl();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiRyhmat));
    // The teaching group with the most bars.
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
      if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
          r && r->Tyyppi() == vakrityyppi::Ryhma && (!ryhma || r->Palkit()->Count() > ryhma->Palkit()->Count()))
        ryhma = r;
    // A later group replaces the current one only with strictly more bars, so the first of equals
    // wins: with bar counts 2, 5, 5 the second group is taken.
    ASSERT_NE(ryhma, nullptr);
  }
  // Adds a new column to the live grid and returns the raw pointer, because OnEdit takes the
  // column as an argument. S must be default constructible, and the tests do not delete the column
  // themselves.
  template <class S>
  S* Sarake() {
    auto* s = new S;
    grid->AddSarake(s, QStringLiteral("S"), 80);
    return s;
  }
  // Calls the grid's edit handler directly, as if Data had been typed into a cell that showed
  // Orig. A null R stands for the fixture's group. The result tells whether the edit was accepted,
  // which is not the same as something having been sent.
  bool Tallenna(TRyhSarake* S, const QString& Data, const QString& Orig = QString(), TRyhma* R = nullptr) {
    return grid->OnEdit(grid, R ? R : ryhma, S, Data, Orig);
  }
  // One record header for the group followed by a single item. A save that sent a second item, or
  // a header for another object, would differ from this.
  QByteArray Odotus(uint8_t Koodi, const QByteArray& Arvo) const { return Otsake(ryhma->Idx()) + Item(Koodi, Arvo); }
  // The same item on every bar of the group.
  QByteArray Palkeille(uint8_t Koodi, const QByteArray& Arvo) const {
    // The records follow the order of Palkit(), so the comparison also fixes the order in which
    // the panel must write the bars.
    QByteArray b;
    for (int i = 0; i < ryhma->Palkit()->Count(); ++i)
      b += Otsake(VakriOlio(ryhma->Palkit()->Items(i))->Idx()) + Item(Koodi, Arvo);
    return b;
  }
  // Returns the teachers' indices back to back, in list order, without a header. A null list gives
  // an empty array, so a caller can append another index to the result in either case.
  QByteArray Opettajat(TRyhma* R) const {
    std::unique_ptr<TSafeTList> l = R->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
    return l ? OlioListaIdxBuf(l.get()) : QByteArray();
  }

  // Borrowed pointers, set in SetUp and not deleted here.
  TRyhmaPerusTietoEdit* p = nullptr;
  TResTiedotCtrl* grid = nullptr;
  // Starts as null, which the search in SetUp uses as its mark for nothing found yet.
  TRyhma* ryhma = nullptr;
};

// Each cell becomes one change record of the group (resources: of every
// bar), byte for byte as the server reads it; values that change nothing
// send nothing.
TEST_F(RyhmaPaneeliTest, CellEditsSendTheirChangeRecords) {
  // With a single bar, a record for every bar could not be told from a record for one bar, so the
  // test insists on at least two.
  ASSERT_GE(ryhma->Palkit()->Count(), 2);
  // The returned list is owned by the caller and may be null; the next line checks both that and
  // an empty list before the first teacher is taken.
  std::unique_ptr<TSafeTList> omat = ryhma->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
  ASSERT_TRUE(omat && omat->Count() > 0);
  auto* ope = dynamic_cast<TResurssi*>(VakriOlio(omat->Items(0)));
  auto* opeS = Sarake<TRyhmaOpeSarake>();
  auto* tunnus = Sarake<TRyhmaTunnusSarake>();
  auto* vali = Sarake<TArviointiValiSarake>();
  auto* maxOpp = Sarake<TRyhmaMaxOppSarake>();
  auto* yksikko = Sarake<TYksikkoSarake>();
  auto* ilmAlk = Sarake<TIlmAlkaaEHOPS>();
  auto* ilmLop = Sarake<TIlmLoppuuEHOPS>();
  auto* moodi = Sarake<TTAMoodiSarake>();
  auto* ktyyppi = Sarake<TKurssiTyyppiSarake>();
  auto* vastuu = Sarake<TRyhmaVastuuOpeSarake>();
  // All rows are built before the first edit runs, so the group code read here is the one in force
  // at the start. Some values change form on the way: 1.8.2026 is sent as 01.08.2026, an empty
  // maximum as the number 0, and work mode 3 as the text 4.
  struct {
    const char* Nimi;
    TRyhSarake* S;
    QString Data;
    QByteArray Odotettu;
  } tapaukset[] = {
      {"teachers emptied: an empty list on each bar", opeS, QString(), Palkeille(56, QByteArray())},
      {"one teacher on each bar", opeS, ope->Lyhenne(), Palkeille(56, U32(ope->Idx()))},
      {"own code again", tunnus, ryhma->RyhmaTunnus(), QByteArray()},
      {"new code", tunnus, ryhma->RyhmaTunnus() + QStringLiteral("X"),
       Odotus(101, StrToRaw(ryhma->RyhmaTunnus() + QStringLiteral("X")))},
      {"empty assessment interval", vali, QString(), Odotus(83, "0")},
      {"assessment interval", vali, QStringLiteral("2"), Odotus(83, "2")},
      {"empty maximum", maxOpp, QString(), Odotus(102, IntToVarRaw(0))},
      {"maximum", maxOpp, QStringLiteral("25"), Odotus(102, IntToVarRaw(25))},
      {"unit", yksikko, QStringLiteral("ov"), Odotus(168, "ov")},
      {"enrolment start", ilmAlk, QStringLiteral("1.8.2026"), Odotus(112, "01.08.2026")},
      {"enrolment end", ilmLop, QStringLiteral("15.8.2026"), Odotus(113, "15.08.2026")},
      {"work mode, third item", moodi, QStringLiteral("3"), Odotus(85, "4")},
      {"no course type", ktyyppi, QString(), Odotus(159, QByteArray())},
      {"responsible teacher", vastuu, ope->Lyhenne(), Odotus(110, U32(ope->Idx()))},
  };
  // The rows run in sequence on the same group. Requests are cleared for each row, so an earlier
  // row's record cannot satisfy a later one.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    EXPECT_TRUE(Tallenna(t.S, t.Data));
    const auto muut = Pyynnot("MUUT");
    // An empty expectation means that no request may go out. The row without a course type is
    // different: its value is empty, but the header and item make the expected record non-empty,
    // so it takes the other branch.
    if (t.Odotettu.isEmpty()) {
      EXPECT_TRUE(muut.empty());
    } else {
      // ASSERT rather than EXPECT, because muut[0] is read next and would be out of range if
      // nothing had been sent.
      ASSERT_EQ(muut.size(), 1u);
      EXPECT_EQ(muut[0].toHex(' '), t.Odotettu.toHex(' '));
    }
  }
  // Silent mode must be off again once the edits are done; the timer is reached through a global
  // function, so a leftover would outlast this test.
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// The lock column sends the chosen state only when it differs from the
// group's: "Opiskelijoilta" for a group locked from the other schools is 3.
TEST_F(RyhmaPaneeliTest, TheLockColumnSendsTheNewStateOnly) {
  auto* lukko = Sarake<TLukittuSarake>();
  // The three flags set the state before the edit, Data is the state typed, and Tila is the state
  // expected in the request. An empty Tila means no request: with only Muilta set the group is
  // already in state 2, so typing 2 sends nothing.
  struct {
    const char* Nimi;
    bool Kaikilta, Muilta, Oppilailta;
    const char* Data;
    QByteArray Tila;
  } tapaukset[] = {
      {"students, locked from other schools", false, true, false, "3", "3"},
      {"the same state", false, true, false, "2", QByteArray()},
      {"all, unlocked", false, false, false, "1", "1"},
      {"open, locked from all", true, false, false, "0", "0"},
      {"open, already open", false, false, false, "0", QByteArray()},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // All three flags are written for each row, straight into the model, so the starting state
    // does not depend on what the row before did.
    ryhma->SetLukittu(t.Kaikilta);
    ryhma->SetLukittuMuutKoulut(t.Muilta);
    ryhma->SetLukittuOppilailta(t.Oppilailta);
    FServer.ClearRequests();
    EXPECT_TRUE(Tallenna(lukko, QString::fromLatin1(t.Data)));
    const auto lock = Pyynnot("LOCK");
    if (t.Tila.isEmpty()) {
      EXPECT_TRUE(lock.empty());
    } else {
      ASSERT_EQ(lock.size(), 1u);
      EXPECT_EQ(lock[0].toHex(' '), (U32(4) + U32(ryhma->Idx()) + t.Tila).toHex(' '));
    }
    // A lock travels in its own command and must not also appear as an ordinary change record.
    EXPECT_TRUE(Pyynnot("MUUT").empty());
  }
  // A refused lock is told in the server's words.
  FServer.SetHandler("LOCK", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    return TFakeVakriReply::Of("#ERROR Tieto on lukittu");
  });
  // The last row left all three flags false, so state 1 is a real change and the edit gets as far
  // as the refusing server. The answer is scripted first because the message opens inside
  // Tallenna.
  const auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Virhe tallennettaessa"), 'O');
  // The edit still returns true after the server's refusal, unlike an unrecognised abbreviation,
  // which returns false.
  EXPECT_TRUE(Tallenna(lukko, QStringLiteral("1")));
  EXPECT_TRUE(k->Teksti.contains(QStringLiteral("Tieto on lukittu"))) << k->Teksti.toStdString();
}

// Abbreviations that name nothing: the finder's text under "Virhe
// tunnistuksessa", the edit refused (a mass edit stops there), nothing sent.
TEST_F(RyhmaPaneeliTest, UnknownAbbreviationsAreToldAndRefused) {
  std::unique_ptr<TSafeTList> omat = ryhma->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
  ASSERT_TRUE(omat && omat->Count() > 0);
  const QString ope = dynamic_cast<TResurssi*>(VakriOlio(omat->Items(0)))->Lyhenne();
  auto* opeS = Sarake<TRyhmaOpeSarake>();
  auto* hne = Sarake<TRyhmaHuoneSarake>();
  auto* ktyyppi = Sarake<TKurssiTyyppiSarake>();
  auto* styyppi = Sarake<TSijoitusTyyppiSarake>();
  // The first row joins a known teacher and an unknown one with a comma. One bad name has to
  // refuse the whole list, so the known teacher must not be saved on its own.
  struct {
    const char* Nimi;
    TRyhSarake* S;
    QString Data;
  } tapaukset[] = {
      {"second teacher unknown", opeS, ope + QStringLiteral(",QQQ")},
      {"room unknown", hne, QStringLiteral("QQQ")},
      {"course type unknown", ktyyppi, QStringLiteral("QQQ")},
      {"placement type unknown", styyppi, QStringLiteral("QQQ")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    const auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Virhe tunnistuksessa"), 'O');
    EXPECT_FALSE(Tallenna(t.S, t.Data));
    EXPECT_TRUE(k->Kysytty);
    // The message has to name the abbreviation that failed, so that the user can find it in a
    // longer list.
    EXPECT_TRUE(k->Teksti.contains(QStringLiteral("QQQ"))) << k->Teksti.toStdString();
    EXPECT_TRUE(Pyynnot("MUUT").empty());
  }
}

// A cell that showed several values is replaced only after the question,
// asked before the typed text is looked at: No leaves the group as it was
// and tells of no unknown abbreviation.
TEST_F(RyhmaPaneeliTest, SeveralValuesAreAskedAboutBeforeTheTextIsRead) {
  // Passed as Orig, the text the cell showed before the edit; this is what makes the handler ask.
  const QString useita = QStringLiteral("(useita)");
  const struct {
    const char* Nimi;
    TRyhSarake* S;
    QString Data;
  } tapaukset[] = {
      {"course type unknown", Sarake<TKurssiTyyppiSarake>(), QStringLiteral("QQQ")},
      {"placement type unknown", Sarake<TSijoitusTyyppiSarake>(), QStringLiteral("QQQ")},
      {"rotating position", Sarake<TKiertoTuntiPositioSarake>(), QString()},
      {"unit", Sarake<TYksikkoSarake>(), QStringLiteral("ov")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    const auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Tiedon muuttaminen"), 'N');
    // Answering No counts as a handled edit, so the result is true even for QQQ. The same text
    // without the question is refused with false.
    EXPECT_TRUE(Tallenna(t.S, t.Data, useita));
    EXPECT_TRUE(k->Kysytty);
    // Looks at requests of any command, not just MUUT, so a save by another route would be noticed
    // as well.
    EXPECT_TRUE(FServer.Requests().empty());
  }
}

// A teacher busy at one of the group's bars: the window's overlap question
// decides. Cancel refuses the edit, No keeps the old list, Yes saves the
// list as typed, the busy teacher included.
TEST_F(RyhmaPaneeliTest, TheOverlapQuestionDecidesTheSave) {
  // Both pointers are filled in by VarattuOpettaja, which looks for a group and a teacher who is
  // busy at one of its bars.
  TRyhma* r = nullptr;
  TResurssi* varattu = nullptr;
  ASSERT_TRUE(perustiedottest::VarattuOpettaja(FKoulu, r, varattu));
  // Palkeille builds its records from ryhma, so the fixture's group has to be the one being edited
  // here.
  ryhma = r;
  auto* opeS = Sarake<TRyhmaOpeSarake>();
  // Taken before any edit: the group's present teachers followed by the busy one, the same order
  // in which the text below is typed.
  const QByteArray lista = Opettajat(r) + U32(varattu->Idx());
  QString data;
  {
    std::unique_ptr<TSafeTList> omat = r->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
    // Each present teacher is followed by a comma and the busy one comes last, so teachers A and B
    // with busy C give A,B,C. A null list leaves just the busy teacher's abbreviation.
    for (int i = 0; omat && i < omat->Count(); ++i) data += dynamic_cast<TResurssi*>(VakriOlio(omat->Items(i)))->Lyhenne() + QStringLiteral(",");
  }
  data += varattu->Lyhenne();
  // Tulos is the handler's result and Lahetetty whether a record goes out. Cancel and No both send
  // nothing, and the result alone tells them apart: false for Cancel, true for No.
  struct {
    char Nappi;
    bool Tulos;
    bool Lahetetty;
  } tapaukset[] = {{'C', false, false}, {'N', true, false}, {'Y', true, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nappi);
    FServer.ClearRequests();
    const auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Resurssien tallennus"), t.Nappi);
    EXPECT_EQ(Tallenna(opeS, data, QString(), r), t.Tulos);
    EXPECT_TRUE(k->Kysytty);
    const auto muut = Pyynnot("MUUT");
    ASSERT_EQ(muut.size(), t.Lahetetty ? 1u : 0u);
    if (t.Lahetetty) {
      EXPECT_EQ(muut[0].toHex(' '), Palkeille(56, lista).toHex(' '));
    }
  }
  // Switched off in this window: saved without a question.
  f->SetCheckVarmistaMuutos(4, false);
  // The list typed is the same as before, but no question has been scripted this time. One request
  // must go out directly.
  FServer.ClearRequests();
  EXPECT_TRUE(Tallenna(opeS, data, QString(), r));
  EXPECT_EQ(Pyynnot("MUUT").size(), 1u);
}

// The duration command: the same value and unit sends nothing; several
// groups are asked about first; a change goes as one "PALK" for the groups.
TEST_F(RyhmaPaneeliTest, TheDurationCommandSendsOnePalkForAChange) {
  // Collects the first three teaching groups, skipping other kinds. The first one matters most:
  // its duration and its contact teaching flag are what the expectations below are built from.
  TSafeTList valitut;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && valitut.Count() < 3; ++i)
    if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i))); r && r->Tyyppi() == vakrityyppi::Ryhma)
      valitut.Add(FKoulu->Ryhmat()->Items(i));
  ASSERT_EQ(valitut.Count(), 3);
  auto* eka = dynamic_cast<TRyhma*>(VakriOlio(valitut.Items(0)));
  const QString vanha = MurtoToStr(eka->RyhmanKesto(rkmSuunniteltu));
  FServer.SetHandler("PALK", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("ok"); });
  // The text is captured by value because the handler runs later, when the dialog opens, and the
  // argument may be a temporary that is gone by then. Clicking Ok and returning the dialog's own
  // result lets its code decide how it closes.
  auto kesto = [this](const QString& Teksti) {
    FScript.ExpectModal(QStringLiteral("Anna ryhmän uusi kesto"), [Teksti](TCustomForm& F) {
      auto& d = dynamic_cast<TMuutaRyhmanKestoDlg&>(F);
      d.Rivi->SetText(Teksti);
      d.Ok->Click();
      return d.ModalResult();
    });
  };
  // With one group selected no question is scripted, so the unchanged duration has to pass without
  // one.
  TSafeTList yksi;
  yksi.Add(valitut.Items(0));
  grid->SetValitutOliot(&yksi);
  FServer.ClearRequests();
  kesto(vanha);
  p->MuutaRyhmanKestoaClick(nullptr);
  EXPECT_TRUE(Pyynnot("PALK").empty()) << "the same duration and unit";

  grid->SetValitutOliot(&valitut);
  kesto(QStringLiteral("3"));
  // Scripted after the duration dialog because the command opens them in that order: first the new
  // duration, then the confirmation for several groups.
  auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Ryhmien keston muutos"), 'N');
  p->MuutaRyhmanKestoaClick(nullptr);
  EXPECT_TRUE(k->Kysytty);
  EXPECT_TRUE(Pyynnot("PALK").empty());

  // The dialog is scripted again for the second run of the command, since the earlier expectation
  // was used up by the first.
  kesto(QStringLiteral("3"));
  k = perustiedottest::Vastaa(FScript, QStringLiteral("Ryhmien keston muutos"), 'Y');
  p->MuutaRyhmanKestoaClick(nullptr);
  const auto palk = Pyynnot("PALK");
  ASSERT_EQ(palk.size(), 1u);
  // The flag is read from the first selected group and sent once for the whole selection.
  const QByteArray lahi = eka->IsLahiopetus() ? "1" : "0";
  // The request holds the duration as a raw fraction, then the indices of all three groups, then
  // the flag. One request covers the selection, so there is no record per group.
  EXPECT_EQ(palk[0].toHex(' '),
            (MurtoToRaw(StrToMurto(QStringLiteral("3"))) + T16(OlioListaIdxBuf(&valitut)) + T16(lahi)).toHex(' '));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// The group grid's commands are bound: the resources dialog opens on the
// four resource tabs with its title, the classes dialog on the classes tab;
// the registry commands stop without a registry connection.
TEST_F(RyhmaPaneeliTest, TheGridCommandsOpenTheirDialogs) {
  auto* g = dynamic_cast<TRyhmaTiedotCtrl*>(grid);
  ASSERT_NE(g, nullptr);
  // The items are checked for a bound handler before any of them is clicked, because Click on an
  // unbound item would make a later expectation fail without showing why.
  for (TMenuItem* m : {g->RyhmanOpiskelijat(), g->RyhmanLuokittaiset(), g->RyhmanResurssit(), g->MuutaKestoa(),
                       g->MuodostaArvKirjat(), g->PoistaValintoja()}) {
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(static_cast<bool>(m->OnClick)) << m->Caption().toStdString();
  }
  TSafeTList yksi;
  yksi.Add(VakriItem(ryhma));
  grid->SetValitutOliot(&yksi);
  QString tabit;
  // The string from NaytaTabit has one digit for each of seven tabs, 1 for a shown one. 1111000
  // therefore means the first four, and 0000010 the sixth alone.
  FScript.ExpectModal(QStringLiteral("Ryhmän resurssit"), [&tabit](TCustomForm& F) {
    // The cast to a reference throws if another kind of form opens, so a wrong dialog cannot pass
    // unnoticed.
    auto& d = dynamic_cast<TRyhmaResForm&>(F);
    tabit = d.NaytaTabit();
    // Silent mode has to be on while the dialog is open; the check after the second dialog shows
    // that it is switched off again.
    EXPECT_TRUE(VakriUpdateTimer()->SilentMode());
    return static_cast<int>(mrCancel);
  });
  g->RyhmanResurssit()->Click();
  EXPECT_EQ(tabit, QStringLiteral("1111000"));
  // The panel still holds the form after it has closed, which makes it possible to read the groups
  // it was given.
  ASSERT_NE(p->ResFormi(), nullptr);
  EXPECT_EQ(p->ResFormi()->Ryhmat()->Count(), 1);
  EXPECT_EQ(grid->ValitutOliot()->Count(), 1) << "the grid keeps its selection";
  FScript.ExpectModal(QStringLiteral("Ryhmän luokat"), [&tabit](TCustomForm& F) {
    tabit = dynamic_cast<TRyhmaResForm&>(F).NaytaTabit();
    return static_cast<int>(mrCancel);
  });
  g->RyhmanLuokittaiset()->Click();
  EXPECT_EQ(tabit, QStringLiteral("0000010"));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
  // Students into groups: the divide window on the group's course and tab.
  QString otsikko;
  FScript.ExpectModal(QStringLiteral("Ryhmäjako"), [&otsikko](TCustomForm& F) {
    otsikko = F.Caption();
    return static_cast<int>(mrOk);
  });
  // The selection is set anew, and the next line makes sure that the command will start from the
  // intended group.
  grid->SetValitutOliot(&yksi);
  ASSERT_EQ(grid->SelectedOlio(), static_cast<TObject*>(ryhma));
  g->RyhmanOpiskelijat()->Click();
  ASSERT_NE(p->OppFormi(), nullptr);
  // A group may have no course; the caption can be compared only when there is one.
  if (ryhma->Kurssi()) {
    EXPECT_EQ(otsikko, QStringLiteral("Ryhmäjako: ") + ryhma->Kurssi()->Caption());
  }

  // No registry connection here: text 3655, the hook never reached.
  bool kutsuttu = false;
  // Declared before the scope object that refers to it, so it is destroyed after the scope has
  // ended.
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope palvelutScope{palvelut};
  palvelut.OnArvKirjat = [&kutsuttu](const TRyhmaSiirto&) { kutsuttu = true; };
  const auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Kirjaudu ensin Selkariin"), 'O');
  p->ArviointikirjatClick(g->MuodostaArvKirjat());
  EXPECT_TRUE(k->Kysytty);
  EXPECT_FALSE(kutsuttu);
}

// The other-task panel's resources command picks its dialog by the menu
// item's tag; any other tag does nothing.
TEST_F(RyhmaPaneeliTest, TheOtherTaskResourcesCommandFollowsTheItemsTag) {
  TMuuTyoPerusTietoEdit* m = f->MuuTyoPerus();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->PerusTyyppi(), vakrityyppi::MuuTehtava);
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuutTyot));
  auto* g = dynamic_cast<TMuuTyoTiedotCtrl*>(m->ListaCtrl());
  ASSERT_NE(g, nullptr);
  TSafeTList valitut;
  // Stops at the first group that is other work; the menu commands below act on this selection.
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && valitut.Count() == 0; ++i)
    if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i))); r && r->IsMuutaTyota())
      valitut.Add(FKoulu->Ryhmat()->Items(i));
  ASSERT_EQ(valitut.Count(), 1);
  g->SetValitutOliot(&valitut);
  struct {
    TMenuItem* Item;
    const char* Otsikko;
    const char* Tabit;
  } tapaukset[] = {{g->MuuTyoResurssit(), "Muun työn resurssit", "1111100"},
                   {g->MuuTyoOpetusryhmat(), "Muun työn opetusryhmät", "0000001"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    QString tabit;
    // The title comes through fromUtf8 because it contains letters outside ASCII; the tab strings
    // are plain digits.
    FScript.ExpectModal(QString::fromUtf8(t.Otsikko), [&tabit](TCustomForm& F) {
      tabit = dynamic_cast<TRyhmaResForm&>(F).NaytaTabit();
      return static_cast<int>(mrCancel);
    });
    t.Item->Click();
    EXPECT_EQ(tabit, QString::fromLatin1(t.Tabit));
  }
  // A bare item that is not in any menu. The handler is called directly, with the item as its
  // sender, since the tag is what it looks at.
  TMenuItem muu;
  muu.SetTag(3);
  m->RyhmanResurssitClick(&muu);
  EXPECT_EQ(FScript.Pending(), 0) << "nothing opened";
}

// The groups tab has no edit group: its action strip holds the info frame
// with the hour frame and the teachers' load. Kept as a PNG.
TEST_F(RyhmaPaneeliTest, TheGroupsTabShowsTheGridAndTheInfoStrip) {
  // The window state is set to normal before the bounds, so that the fixed size below decides the
  // layout and the size of the picture.
  f->SetWindowState(wsNormal);
  f->SetBounds(0, 0, 1200, 800);
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiRyhmat));
  // Lets pending layout and paint messages run before positions are read.
  Application->ProcessMessages();
  // Without edit controls there is no edit group either, so code that uses EditGroup() has to
  // allow for null on this tab.
  EXPECT_FALSE(p->EditCtrls());
  EXPECT_EQ(p->EditGroup(), nullptr);
  ASSERT_NE(p->ToimintoPanel(), nullptr);
  ASSERT_NE(p->InfoPanel(), nullptr);
  EXPECT_EQ(p->InfoPanel()->Parent(), p->ToimintoPanel());
  EXPECT_EQ(p->InfoPanel()->Align(), alClient);
  ASSERT_NE(p->InfoKehys(), nullptr);
  EXPECT_NE(p->TuntiKehys(), nullptr);
  EXPECT_NE(p->OptTunnit(), nullptr);
  EXPECT_GT(grid->Oliot()->Count(), 0);
  TBitmap bm;
  f->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("perustiedot_ryhmat.png")));
  // PaintTo draws the client area alone, so the picture is as wide as the client area and not as
  // the whole window.
  ASSERT_EQ(kuva.width(), f->ClientWidth());
  // The info strip lies below the grid, across the tab.
  const TPoint info = p->ToimintoPanel()->ClientToScreen(TPoint{0, 0});
  const TPoint grd = grid->ClientToScreen(TPoint{0, 0});
  // Both points are in screen coordinates, since the controls have different parents. The last
  // pixel row of the grid is its top plus height minus one: with top 100 and height 300 that is
  // 399, so a strip starting at 400 passes and one at 399 fails.
  EXPECT_GT(info.Y, grd.Y + grid->Height() - 1);
}

}  // namespace ryhmapaneelitest

// The printouts the registry server computes for teachers and students
// ("OPTT"): the requests as sent, the teachers' students and tasks laid out
// from a reply with page sections, headings, striped students and sums,
// the per-unit totals through the server-grid layout, and the special
// student printouts with their periods and options.
#include <gtest/gtest.h>

#include <QImage>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtualFont.h"
#include "registry/summaries/oppSpecialTulosteet.h"
#include "registry/summaries/optiofrm.h"
#include "registry/summaries/opttuntilaskenta.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryHakijat.h"
#include "support/FakeRegistryTulostus.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace openttest {

// Notes each section as it is flushed: its main rows, its heading, its
// page chain.
class TKirjaavaOppLaskija : public TOptOppLaskija {
 public:
  struct TOsio {
    QStringList Rivit;
    QString Otsikko;
    int Ketju = 0;
  };
  std::vector<TOsio> Osiot;
  TOsio Kirjaa() const {
    TOsio o;
    TTulostusGrid* m = Taulu()->MainGrid();
    for (int r = 0; r <= m->LastFilledRow(); ++r) {
      QStringList solut;
      for (int c = 0; c < 6; ++c) solut << (m->FindCell(r, c, 0) ? m->FindCell(r, c, 0)->Text() : QString());
      while (!solut.isEmpty() && solut.last().isEmpty()) solut.removeLast();
      o.Rivit << solut.join(u'|');
    }
    TTulostusCell* h = Taulu()->HeaderGrid()->FindCell(2, 1, 0);
    o.Otsikko = h ? h->Text() : QString();
    o.Ketju = Taulu()->KetjuIdx();
    return o;
  }

 protected:
  void VaihdaSivu() override {
    Osiot.push_back(Kirjaa());
    TOptOppLaskija::VaihdaSivu();
  }
};

class OpttTulosteetTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    GlobalPrinter->SetOrientation(vpoPortrait);
    Connect(false);
    savetest::UseRegisters(FKannat, {"OptHenk", "OppHenk", "KoulunTiedot"});
    InstallFakeRegistryGetp(FServer);
    FOptt = &InstallFakeRegistryOptt(FServer);
  }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  // The period dialog: the dates typed, the boxes of frame 1 set per
  // character ("-" leaves one), the "Tulosta erittely" box; what it
  // offered is noted.
  void Jakso(const char* Alku, const char* Loppu, const char* Optiot = "", bool Erittely = false) {
    Script.ExpectModal(QString(), [=, this](TCustomForm& F) {
      auto& f = dynamic_cast<TOptionForm&>(F);
      Tarjottu = {f.Caption(), f.AlkuPvmEdit()->Text(), f.LoppuPvmEdit()->Text(),
                  QString::fromLatin1(f.GetCheckValues(false, 1)),
                  f.TulostaErittelyChk()->Visible() ? QStringLiteral("erittely") : QString()};
      f.AlkuPvmEdit()->SetText(QString::fromLatin1(Alku));
      f.LoppuPvmEdit()->SetText(QString::fromLatin1(Loppu));
      for (size_t i = 0; Optiot[i] && i < f.Optiot(1).size(); ++i)
        if (Optiot[i] != '-') f.Optiot(1)[i]->SetChecked(Optiot[i] == '1');
      f.TulostaErittelyChk()->SetChecked(Erittely);
      f.btnOK->Click();
      return f.ModalResult();
    });
  }
  // The print dialog's target; the preview (when chosen) runs Katso.
  void Kohde(TTulostusKohde K, std::function<void()> Katso = {}) {
    Script.ExpectModal(QString(), [this, K](TCustomForm& f) {
      SuuntaKohteessa = GlobalPrinter->Orientation();
      dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(K);
      return static_cast<int>(K == Hylkaa ? mrCancel : mrOk);
    });
    if (K == Esikatselu)
      Script.ExpectModal(QStringLiteral("EsikatseluForm"), [Katso](TCustomForm&) {
        if (Katso) Katso();
        return static_cast<int>(mrCancel);
      });
  }
  static QByteArray Kortit(std::initializer_list<int32_t> K) {
    QByteArray b;
    for (int32_t k : K) b += fakeserver::Int32Le(k);
    return b;
  }
  // The request as the server must read it.
  static QByteArray Pyynto(const QByteArray& Kortit, const char* Alku, const char* Loppu, const char* Moodit,
                           const QByteArray& Optiot) {
    return fakeserver::Len16(Kortit) + fakeserver::Len16(Alku) + fakeserver::Len16(Loppu) + Moodit + Optiot;
  }

  TScreenPixelsScope FDpi{96};
  testsupport::TGlobalPrinterScope FTulostin;
  TInteractionScript Script;
  TFakeOpttLaskenta* FOptt = nullptr;
  QStringList Tarjottu;
  TVirtualPrinterOrientation SuuntaKohteessa = vpoPortrait;
};

// A reply of three sections: the teacher heading and students of each,
// the sums of the last.
std::vector<QStringList> KolmeOsiota() {
  return {
      {"###NAME###Olli Opettaja", "Olli Opettaja"},
      {"", "", "Aalto Aino", "040 1", "Espoo", "1.1.2010", "Lukio"},
      {"", "", "", "", "", "", "", "", "", "Kitara"},
      {"", "", "Berg Bertta", "040 2"},
      {"", "", "Carlsson Carl", "040 3"},
      {"###NEWPAGE###", "Iida Opettaja"},
      {"", "", "Virtanen Ville"},
      {"###NEWPAGE###", "Matti Opettaja"},
      {"", "", "Heikkinen Anna"},
      {"###SUMHEADER###", "", "Yksikkö", "", "", "", "Min"},
      {"###UNITSUM###", "", "LUK", "", "", "", "120"},
      {"", "###TOTALSUM###", "", "", "", "", "300"},
  };
}

}  // namespace openttest

using namespace openttest;

TEST_F(OpttTulosteetTest, StudentsAndTasksLaidOutBySectionsWithStripesAndSums) {
  FOptt->Vastaukset[0] = FakeTyopaivaGrid(KolmeOsiota());
  Jakso("1.3.2026", "31.3.2026");
  TKirjaavaOppLaskija l;
  TKirjaavaOppLaskija::TOsio viimeinen;
  QStringList alaosa;
  QString tulostettu;
  int summaKorkeus = 0;
  bool summaOtsikkoLihava = false;
  uint8_t summaOtsikkoReunat = 0, yksikkoReunat = 0;
  Kohde(Esikatselu, [&] {
    viimeinen = l.Kirjaa();
    TTulostusGrid* a = l.Taulu()->FooterGrid();
    for (int r = 0; r <= a->LastFilledRow(); ++r) {
      QStringList solut;
      for (int c = 0; c < 7; ++c) solut << (a->FindCell(r, c, 0) ? a->FindCell(r, c, 0)->Text() : QString());
      while (!solut.isEmpty() && solut.last().isEmpty()) solut.removeLast();
      alaosa << solut.join(u'|');
    }
    summaOtsikkoLihava = a->FindCell(0, 1, 0)->Bold();
    summaOtsikkoReunat = a->FindCell(0, 1, 0)->BorderBits();
    yksikkoReunat = a->FindCell(1, 5, 0)->BorderBits();
    summaKorkeus = a->FindRow(2)->Height();
    tulostettu = l.Taulu()->HeaderGrid()->FindCell(3, 1, 0)->Text();
  });
  l.Laske(Kortit({1, 2}));
  ASSERT_EQ(FOptt->Pyynnot.size(), 1u);
  EXPECT_EQ(FServer.RequestsFor("OPTT").front().Payload,
            Pyynto(Kortit({1, 2}), "01.03.2026", "31.03.2026", "100", QByteArray("\x01\x00" "1", 3)));
  ASSERT_EQ(l.Osiot.size(), 2u);
  EXPECT_EQ(l.Osiot[0].Rivit, QStringList({"Olli Opettaja", "|Aalto Aino|040 1|Espoo|1.1.2010|Lukio",
                                            "", "|Berg Bertta|040 2", "|Carlsson Carl|040 3"}));
  EXPECT_EQ(l.Osiot[0].Otsikko, QStringLiteral("Olli Opettaja"));
  EXPECT_EQ(l.Osiot[0].Ketju, 0);
  // Each later section starts over: its first row after the marker is row 1.
  EXPECT_EQ(l.Osiot[1].Rivit, QStringList({"Iida Opettaja", "|Virtanen Ville"}));
  EXPECT_EQ(l.Osiot[1].Ketju, 2);
  EXPECT_EQ(viimeinen.Rivit, QStringList({"Matti Opettaja", "|Heikkinen Anna"}));
  EXPECT_EQ(viimeinen.Ketju, 3);
  // The sums below their heading, on the last page's footer.
  EXPECT_EQ(alaosa, QStringList({"|Yksikkö||||Min", "|LUK||||120", "Kaikki yhteensä|||||300"}));
  EXPECT_TRUE(summaOtsikkoLihava);
  EXPECT_EQ(summaOtsikkoReunat, 4);
  EXPECT_EQ(yksikkoReunat, 1);
  EXPECT_EQ(summaKorkeus, 1000);
  EXPECT_TRUE(tulostettu.startsWith(QStringLiteral("Tulostettu: ")));
  EXPECT_TRUE(tulostettu.endsWith(QStringLiteral("   Tarkastelujakso: 01.03.2026 - 31.03.2026"))) << tulostettu.toStdString();
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
}

// Every other student's rows striped under each teacher heading; a row
// with no student continues the stripe above; equal dates show one date.
TEST_F(OpttTulosteetTest, StripesRestartPerTeacherAndOneDayShowsOneDate) {
  TKirjaavaOppLaskija l;
  Jakso("2.3.2026", "2.3.2026");
  Kohde(Hylkaa);
  l.Laske(QByteArray());
  EXPECT_EQ(FServer.RequestsFor("OPTT").size(), 0u) << "a cancelled target asks nothing";
  // The layout alone, on a printout of the test's own.
  struct TPohja : TKirjaavaOppLaskija {
    void Luo() {
      FTaulu = std::make_unique<TTulostusTauluSelkar>();
      FAlkuPvm = FLoppuPvm = QStringLiteral("02.03.2026");
      AlustaTuloste(0, 0);
    }
  } p;
  p.Luo();
  EXPECT_TRUE(p.TulostettuTeksti().endsWith(QStringLiteral("Tarkastelujakso: 02.03.2026")));
  p.TaytaTuloste(FakeTyopaivaGrid({{"", "Olli"},
                                   {"", "", "Aino", "x"},
                                   {"", "", "", "x"},
                                   {"", "", "Bertta", "x"},
                                   {"", "", "Carl", "x"},
                                   {"", "Iida"},
                                   {"", "", "Ville", "x"}}));
  TTulostusGrid* m = p.Taulu()->MainGrid();
  const TVirtualColor raita = 16772044;
  const std::vector<std::pair<int, bool>> odotetut = {{1, true}, {2, true}, {3, false}, {4, true}, {6, true}};
  for (const auto& [rivi, raidallinen] : odotetut) {
    SCOPED_TRACE(rivi);
    EXPECT_EQ(m->FindCell(rivi, 2, 0)->BackColor() == raita, raidallinen);
  }
  EXPECT_NE(m->FindCell(0, 0, 0)->BackColor(), raita) << "the teacher heading";
  EXPECT_TRUE(m->FindCell(5, 0, 0)->Bold());
  EXPECT_EQ(m->FindCell(5, 0, 0)->Colspan(), 3);
  EXPECT_THROW(p.TulostaAine(nullptr), std::exception);
}

// The totals per unit: the dialog with its box, the request with the
// breakdown, a frame three columns wider than the reply.
TEST_F(OpttTulosteetTest, TotalsPerUnitThroughTheServerGridLayout) {
  FOptt->Vastaukset[1] = FakeTyopaivaGrid({{"LUK", "12", "340"}, {"PK", "3", "90"}});
  GlobalPrinter->SetOrientation(vpoPortrait);
  TOptOppYhtLaskija l;
  Jakso("1.8.2025", "31.7.2026", "0", true);
  int sarakkeita = 0;
  QString otsikko;
  Kohde(Esikatselu, [&] {
    sarakkeita = l.Taulu()->HeaderGrid()->ColCount();
    otsikko = l.Taulu()->HeaderGrid()->FindCell(1, 1, 0)->Text();
  });
  l.Laske(Kortit({5}));
  EXPECT_EQ(Tarjottu, QStringList({"Opettajan oppilaat ja tehtävät", PvmRawToText(TodayPvmRaw()),
                                   PvmRawToText(TodayPvmRaw()), "1", "erittely"}));
  EXPECT_EQ(SuuntaKohteessa, vpoLandscape);
  EXPECT_EQ(FServer.RequestsFor("OPTT").front().Payload,
            Pyynto(Kortit({5}), "01.08.2025", "31.07.2026", "111", QByteArray("\x01\x00" "0", 3)));
  EXPECT_EQ(sarakkeita, 3 + 3);
  EXPECT_TRUE(otsikko.startsWith(QStringLiteral("Opettajien tunnit yksiköittäin ")));
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
  EXPECT_EQ(l.Taulu(), nullptr);
}

// The special student printouts: the follow-up's options as the server
// reads them, the school year as the default period, an empty selection
// still sent; the subject counts with no options at all.
TEST_F(OpttTulosteetTest, SpecialStudentPrintoutsSendTheirPeriodAndOptions) {
  FStore->Put("KoulunTiedot", 1, {{115, fakeserver::FakePvm(2025, 8, 1)}, {116, fakeserver::FakePvm(2026, 7, 31)}});
  FOptt->Vastaukset[2] = FakeTyopaivaGrid({{"Aine", "Suoritettu"}, {"Piano", "3"}});
  struct Case {
    const char* nimi;
    std::function<std::unique_ptr<TOppSpecialTuloste>()> luo;
    const char* optiot;
    const char* otsikko;
    const char* oletukset;
    const char* moodit;
    QByteArray optioTavut;
  } cases[] = {
      {"follow-up of subject completions", [] { return std::make_unique<TAineSuorSeuranta>(); }, "0", 
       "Aineiden suoritusseuranta", "110", "120", QByteArray("\x03\x00" "010", 5)},
      {"summary of level completions", [] { return std::make_unique<TAineSuorYhtVeto>(); }, "", 
       "Opettajan oppilaat ja tehtävät", "11", "130", QByteArray("\x02\x00" "11", 4)},
      {"student numbers by subject", [] { return std::make_unique<TOppMaaratAineittain>(); }, "",
       "Oppilasmäärät aineittain", "", "140", QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    FServer.ClearRequests();
    auto t = c.luo();
    Jakso("1.8.2025", "31.7.2026", c.optiot);
    int mainRivit = -1, marginaali = -1;
    Kohde(Esikatselu, [&] {
      mainRivit = t->Taulu()->MainGrid()->LastFilledRow();
      marginaali = t->Taulu()->MainGrid()->MarginFromHeader();
    });
    t->ExecuteTuloste(QByteArray());
    EXPECT_EQ(Tarjottu, QStringList({QString::fromUtf8(c.otsikko), "01.08.2025", "31.07.2026",
                                     QString::fromLatin1(c.oletukset), QString()}));
    ASSERT_EQ(FServer.RequestsFor("OPTT").size(), 1u);
    EXPECT_EQ(FServer.RequestsFor("OPTT").front().Payload,
              Pyynto(QByteArray(), "01.08.2025", "31.07.2026", c.moodit, c.optioTavut));
    EXPECT_EQ(marginaali, 500);
    EXPECT_EQ(t->Taulu(), nullptr);
  }
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
}

// Empty school-year dates offer today; a cancelled dialog asks nothing; a
// refused request frees the printout and reaches the caller.
TEST_F(OpttTulosteetTest, SpecialPrintoutDefaultsCancelAndFailure) {
  GlobalPrinter->SetOrientation(vpoLandscape);
  {
    Script.ExpectModal(QString(), [this](TCustomForm& F) {
      auto& f = dynamic_cast<TOptionForm&>(F);
      Tarjottu = {f.AlkuPvmEdit()->Text(), f.LoppuPvmEdit()->Text()};
      return static_cast<int>(mrCancel);
    });
    TOppMaaratAineittain t;
    t.ExecuteTuloste(Kortit({3}));
    EXPECT_EQ(Tarjottu, QStringList({PvmRawToText(TodayPvmRaw()), PvmRawToText(TodayPvmRaw())}));
    EXPECT_TRUE(FServer.RequestsFor("OPTT").empty());
  }
  {
    // The connection breaks under the request.
    FServer.SetHandler("OPTT", [](const TFakeRequest&, TFakeRegistryServer&) {
      TFakeReply r;
      r.Drop = true;
      return r;
    });
    Jakso("1.3.2026", "2.3.2026");
    // The preview never opens: the error ends the run.
    Script.ExpectModal(QString(), [](TCustomForm& f) {
      dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
      return static_cast<int>(mrOk);
    });
    TAineSuorSeuranta t;
    EXPECT_ANY_THROW(t.ExecuteTuloste(Kortit({3})));
    EXPECT_EQ(t.Taulu(), nullptr);
  }
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoLandscape);
}

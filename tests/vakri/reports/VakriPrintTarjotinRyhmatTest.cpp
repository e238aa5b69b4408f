/*
 * Exercises the reports on course trays: the groups of a tray by subject, student or class, and
 * the tray bars by period for one person. Most tests set a report up by hand, build a page and
 * read its grid; the order is school, print table, page or chosen objects, RakennaSivu, and only
 * then MainGrid. Others run Tulosta with a scripted selection form, either to check the options or
 * to measure coloured areas in an image of the preview. The group reports run on a small school
 * made for each test. The period report shares one demo school over its suite, so a test that
 * changes it has to put it back.
 */
#include "vakri/reports/VakriPrintTarjotinRyhmat.h"

#include <gtest/gtest.h>

#include "print/TulostusCanvas.h"

#include <QDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "support/GlobalPrinterScope.h"
#include <optional>

namespace {

// A tray of three chains: lead 2 (MAA12.A and ENA1 without a group code),
// lead 10 (MAA12.B and MAA13.A) and lead x (XYZ without a code). Student
// S0 sits in both groups of lead 10, S1 only in MAA12.B.
struct RyhmaKoulu {
  // The fixture deletes K; the other pointers lead to objects created through it and are valid
  // only as long as it is.
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  TJakso* J = nullptr;
  TTarjotin* T = nullptr;
  std::vector<TResurssi*> Opp;
  // In the order of creation: 0 is MAA12.A, 1 ENA1, 2 MAA12.B, 3 MAA13.A and 4 XYZ. The tests
  // refer to the groups by these indexes.
  std::vector<TRyhma*> G;
  TResurssi* Ope = nullptr;
  RyhmaKoulu() {
    K->SetIdx(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    K->SetRyhmaErotin(QStringLiteral("."));
    TJaksoJarj* jj = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    J = K->CreateJakso(jj, QStringLiteral("1"), 45544, 45585);
    T = K->CreateTarjotin(QStringLiteral("Tarjotin"));
    T->SetJakso(J);
    for (int i = 0; i < 2; ++i)
      Opp.push_back(K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("S%1").arg(i), QStringLiteral("S%1").arg(i),
                                      QString(), QString(), {}, {}, {}));
    Ope = K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("OPE"), QStringLiteral("OPE"), QString(), QString(),
                            {}, {}, {});
    // Looks the course up by caption before creating it, so that MAA12.A and MAA12.B are two
    // groups of one course and not of two courses with the same name.
    auto ryhma = [&](const char* Kurssi, const char* Tunnus) {
      TKurssi* ku = nullptr;
      for (int i = 0; i < K->Kurssit()->Count() && !ku; ++i)
        if (static_cast<TKurssi*>(K->Kurssit()->Items(i))->Caption() == QString::fromLatin1(Kurssi))
          ku = static_cast<TKurssi*>(K->Kurssit()->Items(i));
      if (!ku) ku = K->CreateKurssi(0, QString::fromLatin1(Kurssi), QString::fromLatin1(Kurssi), QString::fromLatin1(Kurssi));
      TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, ku, QString::fromLatin1(Kurssi) + QString::fromLatin1(Tunnus), QString());
      g->SetRyhmaTunnus(QString::fromLatin1(Tunnus));
      G.push_back(g);
      return g;
    };
    // Links the bars of the groups in both directions. Only the first bar gets the lead number;
    // the others belong to it through the chain.
    auto ketju = [&](const char* Johto, std::initializer_list<TRyhma*> Ryhmat) {
      TPalkki* edellinen = nullptr;
      for (TRyhma* g : Ryhmat) {
        TPalkki* p = K->CreatePalkki(g);
        p->SetJakso(J);
        p->SetVvt(MakeMurto(2, 1, true));
        p->SetTarjotin(T);
        p->AddResurssi(Ope);
        if (edellinen) {
          edellinen->KetjuNext = p;
          p->KetjuPrev = edellinen;
        } else {
          p->SetJohtoNumero(QString::fromLatin1(Johto));
        }
        edellinen = p;
      }
    };
    TRyhma* a = ryhma("MAA12", "A");
    TRyhma* e = ryhma("ENA1", "");
    TRyhma* b = ryhma("MAA12", "B");
    TRyhma* c = ryhma("MAA13", "A");
    TRyhma* x = ryhma("XYZ", "");
    b->AddOppResurssi(Opp[0]);
    c->AddOppResurssi(Opp[0]);
    b->AddOppResurssi(Opp[1]);
    // Lead 10 is created before lead 2 on purpose of the column order: sorted columns cannot be
    // mistaken for columns in the order of creation.
    ketju("10", {b, c});
    ketju("2", {a, e});
    ketju("x", {x});
    K->HandleChanges();
  }
  ~RyhmaKoulu() { delete K; }
};

QString RyhTeksti(TTulostusGrid* g, int r, int c) {
  TTulostusCell* s = g->FindCell(r, c, 0);
  return s ? s->Text() : QStringLiteral("<none>");
}

class VakriPrintTarjotinRyhmatTest : public ::testing::Test {
 protected:
  // The test framework makes a new fixture object for each test, so this scope covers one test
  // from SetUp to the end of its body.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    UnohdaTulosteValinnat();
  }
  // Creates the print table before a page can be built. The caller ends the report with Close and
  // does not use the pointer after that.
  TVakriTarjotinRyhmatTuloste* Uusi(TVakriKoulu* K, TTarjTulMoodi Moodi) {
    auto* r = new TVakriTarjotinRyhmatTuloste();
    r->SetKoulu(K);
    r->LuoTulostusTaulu();
    r->SetTulostusMoodi(Moodi);
    return r;
  }
  TInteractionScript script;
};

TEST_F(VakriPrintTarjotinRyhmatTest, SubjectKeysAndCellTexts) {
  RyhmaKoulu s;
  auto* r = Uusi(s.K, ttAine);
  // The subject is the course caption without its number: MAA12 gives MAA, and XYZ, having no
  // number, is its own subject.
  EXPECT_EQ(r->KurssinAine(s.G[0]->Kurssi()), QStringLiteral("MAA"));
  EXPECT_EQ(r->KurssinAine(s.G[4]->Kurssi()), QStringLiteral("XYZ"));
  // The text is the course number, a separator and the group code. A separator given by the caller
  // wins over the school's own.
  struct Tapaus {
    int Ryhma;
    QString Erotin;
    QString Odotus;
  } tapaukset[] = {
      {0, QString(), QStringLiteral("12.A")},         // the school's separator
      {0, QStringLiteral("-"), QStringLiteral("12-A")},
      {1, QString(), QStringLiteral("1")},            // no group code: the course number
      {4, QString(), QString()},                      // neither
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Odotus.toStdString());
    EXPECT_EQ(r->AineRyhmaTunnus(s.G[static_cast<size_t>(t.Ryhma)], t.Erotin), t.Odotus);
  }
  r->Close();
}

TEST_F(VakriPrintTarjotinRyhmatTest, SubjectTableJoinsTextsAndMarksBarsWithoutCode) {
  RyhmaKoulu s;
  auto* r = Uusi(s.K, ttAine);
  // Grouping by subject needs the tray only. The third argument is the list of students used when
  // grouping by student.
  r->SetSivu(s.T, nullptr, nullptr);
  r->RakennaSivu();
  TTulostusGrid* g = r->MainGrid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(RyhTeksti(g, 0, 0), QStringLiteral("Palkkien numerot/\r\nAineet"));
  // Lead numbers by value, a non-number last.
  EXPECT_EQ(RyhTeksti(g, 0, 1), QStringLiteral("  2  "));
  EXPECT_EQ(RyhTeksti(g, 0, 2), QStringLiteral("  10  "));
  EXPECT_EQ(RyhTeksti(g, 0, 3), QStringLiteral("  x  "));
  EXPECT_EQ(RyhTeksti(g, 1, 0), QStringLiteral("ENA"));
  EXPECT_EQ(RyhTeksti(g, 2, 0), QStringLiteral("MAA"));
  EXPECT_EQ(RyhTeksti(g, 3, 0), QStringLiteral("XYZ"));
  // ENA1 is the second bar of its chain and has no lead number of its own; it gets to the column
  // of lead 2 through the first bar.
  EXPECT_EQ(RyhTeksti(g, 1, 1), QStringLiteral("1"));
  EXPECT_EQ(RyhTeksti(g, 2, 1), QStringLiteral("12.A"));
  // MAA12.B and MAA13.A are bars of the same chain and of the same subject, so they fall into one
  // cell.
  EXPECT_EQ(RyhTeksti(g, 2, 2), QStringLiteral("12.B/13.A")) << "one cell, in the order of the cell texts";
  EXPECT_EQ(RyhTeksti(g, 3, 3), QStringLiteral("+")) << "no group code and no course number";
  EXPECT_EQ(RyhTeksti(g, 1, 2), QString());
  EXPECT_TRUE(g->FindCell(2, 0, 0)->Bold());
  EXPECT_EQ(g->FindCell(2, 2, 0)->BorderBits(), 15);
  EXPECT_EQ(r->Taulu()->HeaderGrid()->FindCell(0, 0, 0)->Text(), QStringLiteral("Kurssitarjotinryhmät aineittain"));
  r->Close();
}

// Row keys that differ only in letter case are rows of their own, each
// with its bars.
TEST_F(VakriPrintTarjotinRyhmatTest, KeysDifferingInCaseKeepTheirBars) {
  RyhmaKoulu s;
  TKurssi* ku = s.K->CreateKurssi(0, QStringLiteral("maa14"), QStringLiteral("maa14"), QStringLiteral("maa14"));
  TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("maa14A"), QString());
  g->SetRyhmaTunnus(QStringLiteral("A"));
  // The bar gets lead number x, where the subject MAA has nothing. If the keys maa and MAA were
  // mixed up, the text 14.A would turn up on the MAA row or be lost.
  TPalkki* p = s.K->CreatePalkki(g);
  p->SetJakso(s.J);
  p->SetVvt(MakeMurto(2, 1, true));
  p->SetTarjotin(s.T);
  p->SetJohtoNumero(QStringLiteral("x"));
  s.K->HandleChanges();
  auto* r = Uusi(s.K, ttAine);
  r->SetSivu(s.T, nullptr, nullptr);
  r->RakennaSivu();
  TTulostusGrid* g2 = r->MainGrid();
  ASSERT_NE(g2, nullptr);
  ASSERT_EQ(RyhTeksti(g2, 0, 3), QStringLiteral("  x  "));
  std::map<QString, QString> rivit;
  // The rows are collected by their heading, so the test does not depend on which of maa and MAA
  // comes first. The map compares its keys with case, which keeps the two apart.
  for (int rivi = 1; rivi <= 4; ++rivi) rivit[RyhTeksti(g2, rivi, 0)] = RyhTeksti(g2, rivi, 3);
  ASSERT_EQ(rivit.count(QStringLiteral("maa")), 1u) << "a row of its own";
  EXPECT_EQ(rivit[QStringLiteral("maa")], QStringLiteral("14.A"));
  EXPECT_EQ(rivit[QStringLiteral("MAA")], QString());
  r->Close();
}

TEST_F(VakriPrintTarjotinRyhmatTest, StudentRowsHighlightDoubleChoicesAndShadeOddRows) {
  RyhmaKoulu s;
  auto* r = Uusi(s.K, ttOpp);
  r->SetTulostaTuplat(true);
  r->SetVarjosta(true);
  // The report gets a bare pointer to this list, so the list has to live until the pages are
  // built. It is used for the second report below as well.
  std::unique_ptr<TSafeTList> oppilaat = r->TarjottimenOppilaat(s.T);
  // S0 sits in two groups of the tray but is listed once.
  ASSERT_EQ(oppilaat->Count(), 2);
  r->SetSivu(s.T, nullptr, oppilaat.get());
  r->RakennaSivu();
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(RyhTeksti(g, 1, 0), s.Opp[0]->LongCaption());
  // Column 2 is lead 10. Two groups of one student under the same lead number are the double
  // choice that gets highlighted.
  EXPECT_EQ(RyhTeksti(g, 1, 2), s.G[2]->Caption() + QStringLiteral("/") + s.G[3]->Caption());
  const TColor tupla = ColorToRGB(VakriVarit().clRyhPaallekkaisyys);
  // Row 1 is odd: the double choice at 90 % of the overlap colour, the
  // rest light blue; row 2 stays white.
  EXPECT_EQ(g->FindCell(1, 2, 0)->BackColor(), static_cast<TVirtualColor>(SkaalaaVari(tupla, 90)));
  EXPECT_EQ(g->FindCell(1, 1, 0)->BackColor(), 16772044u);
  EXPECT_EQ(g->FindCell(1, 0, 0)->BackColor(), 16772044u);
  // S1 has one group under lead 10, so this cell has no highlight, and row 2 is even, so it has no
  // shading either.
  EXPECT_EQ(RyhTeksti(g, 2, 2), s.G[2]->Caption());
  EXPECT_EQ(g->FindCell(2, 2, 0)->BackColor(), static_cast<TVirtualColor>(clWhite));
  EXPECT_NE(g->FindCell(0, 1, 0)->BackColor(), 16772044u) << "the header row is left alone";
  r->Close();

  // Without shading the double choice keeps the overlap colour itself.
  r = Uusi(s.K, ttOpp);
  r->SetTulostaTuplat(true);
  r->SetSivu(s.T, nullptr, oppilaat.get());
  r->RakennaSivu();
  EXPECT_EQ(r->MainGrid()->FindCell(1, 2, 0)->BackColor(), static_cast<TVirtualColor>(tupla));
  r->Close();
}

TEST_F(VakriPrintTarjotinRyhmatTest, TheGroupingIsReadBackFromPosition71) {
  RyhmaKoulu s;
  auto* r = new TVakriTarjotinRyhmatTuloste();
  r->SetKoulu(s.K);
  r->SetRastitettavat(s.T);
  // The handler has to be registered before Tulosta is called, because Tulosta opens the form and
  // the handler runs while it is open.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) -> int {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    TComboBox* c = VakriTulostusSivu(&f)->Combo(QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"));
    EXPECT_TRUE(c->Enabled());
    c->SetItemIndex(3);
    QByteArray optiot(241, ' ');
    r->TallennaOptiot(optiot);
    // Index 70 is position 71 counted from one. The byte holds the item index itself, 3, and not
    // the digit as text.
    EXPECT_EQ(optiot[70], '\x03');
    // The selection is moved away before reading, otherwise the 3 found afterwards would prove
    // nothing.
    c->SetItemIndex(0);
    r->LueOptiot(optiot);
    EXPECT_EQ(c->ItemIndex(), 3) << "the grouping comes back";
    // Turns the state of the controls into the report's mode; item 3 stands for ttHne.
    r->LueValintaLomake();
    EXPECT_EQ(r->TulostusMoodi(), ttHne);
    optiot[70] = ' ';
    r->LueOptiot(optiot);
    EXPECT_EQ(c->ItemIndex(), 0) << "a blank reads as the default";
    return mrCancel;
  });
  r->Tulosta();
  // The checks inside the handler run only if the form was really opened, and this line makes sure
  // that it was.
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriPrintTarjotinRyhmatTest, ClassVariantAlwaysGroupsClassByClass) {
  RyhmaKoulu s;
  auto* r = new TVakriLkTarjotinRyhmatTuloste();
  r->SetKoulu(s.K);
  EXPECT_EQ(r->TulosteTyyppi(), ttVakriLkTarjotinRyhmat);
  EXPECT_EQ(r->Tunniste(), QByteArray("tarjotinryhmat"));
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) -> int {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    TComboBox* c = VakriTulostusSivu(&f)->Combo(QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"));
    EXPECT_FALSE(c->Enabled());
    EXPECT_TRUE(VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriTarjotinRyhmat_Tuplat"))->Enabled());
    // Another item is selected although the box is disabled, to show that the class variant does
    // not read its mode from it.
    c->SetItemIndex(1);
    r->LueValintaLomake();
    EXPECT_EQ(r->TulostusMoodi(), ttLkt);
    return mrCancel;
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// --- tray bars by period, on the demo school

class VakriPrintTarjotinLukkariTest : public ::testing::Test {
 protected:
  // One printer for the suite.
  static inline std::optional<testsupport::TGlobalPrinterScope> FTulostin;
  static void SetUpTestSuite() {
    FTulostin.emplace();
    // The suite takes the demo school over from the smart pointer and deletes it in
    // TearDownTestSuite, before the printer scope is released.
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
    std::unique_ptr<TSafeTList> palkit = FVienti->Koulu()->GetTarjotinPalkit(Tarjotin(), MurtoZero());
    // Neither text order nor the order of the bars gives the expected result 2, 9, 10, x: as text
    // 10 would come first, and the bars are numbered 10, 2, x, 9.
    const char* numerot[] = {"10", "2", "x", "9"};
    for (int i = 0; i < palkit->Count() && i < 4; ++i)
      static_cast<TPalkki*>(palkit->Items(i))->SetJohtoNumero(QString::fromLatin1(numerot[i]));
  }
  static void TearDownTestSuite() {
    delete FVienti;
    FVienti = nullptr;
    FTulostin.reset();
  }
  static TTarjotin* Tarjotin() { return static_cast<TTarjotin*>(FVienti->Koulu()->Tarjottimet()->Items(0)); }
  static TCliKantaExport* FVienti;
  TInteractionScript script;
};
TCliKantaExport* VakriPrintTarjotinLukkariTest::FVienti = nullptr;

TEST_F(VakriPrintTarjotinLukkariTest, PeriodColumnsLeadRowsAndThePersonsChains) {
  TVakriKoulu* k = FVienti->Koulu();
  // A student on a placed tray bar.
  std::unique_ptr<TSafeTList> palkit = k->GetTarjotinPalkit(Tarjotin(), MurtoZero());
  // Takes the first tray bar whose group has students; the person's page would have nothing to
  // show without one.
  TPalkki* palkki = nullptr;
  for (int i = 0; i < palkit->Count() && !palkki; ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    if (p->Ryhma() && p->Ryhma()->OppCount(false) > 0) palkki = p;
  }
  ASSERT_NE(palkki, nullptr);
  TOppilas* opp = palkki->Ryhma()->GetOppilas(0);

  auto* r = new TVakriTarjotinLukkariTuloste();
  r->SetKoulu(k);
  r->SetJaksoJarj(Tarjotin()->Jakso()->JaksoJarj());
  // The demo periods have their computational lengths: no exam weeks, so
  // the period is shown also while exam weeks are hidden.
  const bool koeviikot = NaytaKoeviikot();
  // The setting is shared by the whole program, so it is changed only for the collecting call and
  // put back straight after it.
  SetNaytaKoeviikot(false);
  // Fills both Jaksot and JohtoNrot, which become the columns and the rows of the table.
  r->KeraaJaksotJaTarjottimet();
  SetNaytaKoeviikot(koeviikot);
  ASSERT_EQ(r->Jaksot()->Count(), 1) << "only the period with a tray";
  EXPECT_EQ(r->Jaksot()->Items(0), Tarjotin()->Jakso());
  ASSERT_EQ(r->JohtoNrot()->Count(), 4);
  EXPECT_EQ(r->JohtoNrot()->Strings(0), QStringLiteral("2"));
  EXPECT_EQ(r->JohtoNrot()->Strings(1), QStringLiteral("9"));
  EXPECT_EQ(r->JohtoNrot()->Strings(2), QStringLiteral("10"));
  EXPECT_EQ(r->JohtoNrot()->Strings(3), QStringLiteral("x"));

  r->LuoTulostusTaulu();
  // Holds the one person to be printed. The report is given its address, so it is declared here to
  // last until the page has been built.
  TSafeTList oliot;
  oliot.Add(opp);
  r->SetRastitetut(&oliot);
  r->KeraaTulostettavat();
  // KeraaTulostettavat gathers what will be printed and SeuraavaSivu moves to the first page;
  // RakennaSivu then builds the page that was moved to.
  ASSERT_TRUE(r->SeuraavaSivu());
  r->RakennaSivu();
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(RyhTeksti(g, 0, 0), QStringLiteral("Palkkien\r\nnumerot"));
  EXPECT_EQ(RyhTeksti(g, 0, 1), QStringLiteral(" ") + Tarjotin()->Jakso()->Caption() + QStringLiteral(" "));
  // White with the student's groups where the student sits on the lead
  // number's chain, the break colour elsewhere.
  int valkoisia = 0;
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    // Row 0 holds the headings, so lead number i is on row i + 1.
    const int rivi = r->JohtoNrot()->CaseIndexOf(p->JohtoNumero()) + 1;
    SCOPED_TRACE(p->JohtoNumero().toStdString());
    TTulostusCell* c = g->FindCell(rivi, 1, 0);
    ASSERT_NE(c, nullptr);
    if (p->OppilasExists(opp, true, thVakriUser, true)) {
      ++valkoisia;
      EXPECT_EQ(c->BackColor(), static_cast<TVirtualColor>(clWhite));
      EXPECT_FALSE(c->Text().isEmpty());
    } else {
      EXPECT_EQ(c->BackColor(), static_cast<TVirtualColor>(ColorToRGB(VakriVarit().clTulostusValituntiTausta)));
      EXPECT_EQ(c->Text(), QString());
    }
  }
  // Without this the loop could pass with every cell in the break colour, and the white branch
  // would never be tested.
  EXPECT_GE(valkoisia, 1);
  EXPECT_FALSE(g->FindCell(r->JohtoNrot()->CaseIndexOf(palkki->JohtoNumero()) + 1, 1, 0)->Text().isEmpty());
  EXPECT_EQ(r->Taulu()->HeaderGrid()->FindCell(3, 0, 0)->Text(), opp->LongCaption());
  EXPECT_EQ(r->Taulu()->HeaderGrid()->FindCell(0, 0, 0)->Text(), QStringLiteral("Tarjotinpalkit jaksoittain"));
  r->Close();
}

// A tray for no period, chosen as "Jaksottamatta": its column " - " and
// the person's chains in it are printed.
TEST_F(VakriPrintTarjotinLukkariTest, TheNoPeriodEntryChosenPrintsItsColumn) {
  TVakriKoulu* k = FVienti->Koulu();
  std::unique_ptr<TSafeTList> palkit = k->GetTarjotinPalkit(Tarjotin(), MurtoZero());
  TPalkki* palkki = nullptr;
  for (int i = 0; i < palkit->Count() && !palkki; ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    if (p->Ryhma() && p->Ryhma()->OppCount(false) > 0) palkki = p;
  }
  ASSERT_NE(palkki, nullptr);
  TOppilas* opp = palkki->Ryhma()->GetOppilas(0);
  // The tray and its bars moved to no period for this test.
  TJakso* jakso = Tarjotin()->Jakso();
  // The old period of each bar is kept, because the demo school is shared and the next test
  // expects to find it unchanged.
  std::vector<std::pair<TPalkki*, TJakso*>> vanhat;
  // A bar has a period of its own besides the tray's, so both have to be moved. The loop goes
  // through all bars of the school and picks those of this tray.
  for (int i = 0; i < k->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(static_cast<TVakriBaseClass*>(k->Palkit()->Items(i)));
    if (p->Tarjotin() == Tarjotin()) {
      vanhat.emplace_back(p, p->Jakso());
      p->SetJakso(nullptr);
    }
  }
  Tarjotin()->SetJakso(nullptr);
  // Drops the cached lists, so that lists put together with the old period are not used after the
  // move.
  k->ListCaches()->Clear();
  // The destructor restores the periods on every way out of the test, also when a failing ASSERT
  // returns early. It refers to jakso and vanhat, which are declared before it and therefore
  // outlive it.
  struct TPalauta {
    std::function<void()> F;
    ~TPalauta() { F(); }
  } palauta{[&] {
    Tarjotin()->SetJakso(jakso);
    for (auto& [p, j] : vanhat) p->SetJakso(j);
    k->ListCaches()->Clear();
  }};

  auto* r = new TVakriTarjotinLukkariTuloste();
  r->SetKoulu(k);
  r->SetJaksoJarj(jakso->JaksoJarj());
  // A null entry is the choice of no period. The real period is chosen too, to show that it is
  // dropped once no tray belongs to it.
  r->TulJaksot()->Add(nullptr);
  r->TulJaksot()->Add(jakso);
  r->KeraaJaksotJaTarjottimet();
  ASSERT_EQ(r->Jaksot()->Count(), 1) << "the no-period entry; the period has no tray now";
  EXPECT_EQ(r->Jaksot()->Items(0), nullptr);
  // The lead numbers are found through the moved bars, so all four are still there.
  ASSERT_EQ(r->JohtoNrot()->Count(), 4);

  r->LuoTulostusTaulu();
  TSafeTList oliot;
  oliot.Add(opp);
  r->SetRastitetut(&oliot);
  r->KeraaTulostettavat();
  ASSERT_TRUE(r->SeuraavaSivu());
  r->RakennaSivu();
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(RyhTeksti(g, 0, 1), QStringLiteral(" - "));
  TTulostusCell* c = g->FindCell(r->JohtoNrot()->CaseIndexOf(palkki->JohtoNumero()) + 1, 1, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->Text().isEmpty()) << "the student's bar";
  EXPECT_EQ(c->BackColor(), static_cast<TVirtualColor>(clWhite));
  r->Close();
}

}  // namespace

namespace {

// Runs the report into its updating preview and returns the first page as
// the preview paints it (96 dpi from the page's corner), saved as a PNG.
void RyhEsikatselu(TBitmap& kuva, TVakriCustomTuloste* r, TInteractionScript& script, const QString& Nimi,
                   const std::function<void(TTulostusValintaForm&)>& Valitse) {
  // Valitse makes the choices first; the click on the preview button then sets the modal result,
  // which is passed back to Tulosta.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    Valitse(f);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  bool vapautettu = false;
  // The report may be freed while Tulosta runs. The flag notes it, and the condition below tests
  // the flag first so that a freed report is not touched.
  r->OnVapautettu = [&vapautettu](TObject*) { vapautettu = true; };
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  if (vapautettu || !r->Taulu() || !r->Taulu()->EsikatseluForm()) {
    ADD_FAILURE() << "no preview";
    // The image is left as it was given; callers check its width before measuring anything.
    return;
  }
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  // The image is taken while the form is open, since it is drawn from the preview form itself.
  EsikatseluSivunKuva(e, 1, Nimi, kuva);
  e->Close();
}

// Pixels of a colour and their bounding box.
struct RyhAlue {
  // The limits start out reversed, so the first pixel found sets all four. With no pixels they
  // stay meaningless, which is why the tests check Lkm before using them.
  int Lkm = 0, Vasen = 1 << 30, Oikea = -1, Ylin = 1 << 30, Alin = -1;
};
RyhAlue RyhVarinAlue(const TBitmap& Kuva, TColor Vari) {
  RyhAlue a;
  // Only pixels of exactly this colour count; blended edge pixels of text or lines are left out.
  for (int y = 0; y < Kuva.Height(); ++y)
    for (int x = 0; x < Kuva.Width(); ++x)
      if (Kuva.Pixel(x, y) == Vari) {
        ++a.Lkm;
        a.Vasen = std::min(a.Vasen, x);
        a.Oikea = std::max(a.Oikea, x);
        a.Ylin = std::min(a.Ylin, y);
        a.Alin = std::max(a.Alin, y);
      }
  return a;
}

TEST_F(VakriPrintTarjotinRyhmatTest, TrayGroupPageInThePreview) {
  RyhmaKoulu s;
  auto* r = new TVakriTarjotinRyhmatTuloste();
  r->SetKoulu(s.K);
  r->SetRastitettavat(s.T);
  TBitmap kuva;
  RyhEsikatselu(kuva, r, script, QStringLiteral("kurssitarjotinryhmat.png"), [](TTulostusValintaForm& f) {
    // Ticks the tray in the list and turns shading on; the rest of the form keeps its defaults.
    f.Lista->SetChecked(0, true);
    f.VarjostusChk->SetChecked(true);
  });
  ASSERT_GT(kuva.Width(), 300);
  // Pixels per millimetre at 96 dpi, about 3.78, so the 7 mm margin is at about pixel 26.
  const double mm = 96 / 25.4;
  // Odd rows shaded light blue across the table from the 7 mm margin.
  const RyhAlue sininen = RyhVarinAlue(kuva, static_cast<TColor>(16772044));
  ASSERT_GT(sininen.Lkm, 100);
  EXPECT_NEAR(sininen.Vasen, 7 * mm, 3);
  EXPECT_GT(sininen.Ylin, 19 * mm) << "below the 19 mm header";
  // Two shaded rows (ENA and XYZ) with the white MAA row between them.
  int vaihdot = 0;
  bool oli = false;
  for (int y = sininen.Ylin; y <= sininen.Alin; ++y) {
    const bool on = kuva.Pixel(sininen.Vasen + 3, y) == static_cast<TColor>(16772044);
    if (on != oli) ++vaihdot;
    oli = on;
  }
  EXPECT_GE(vaihdot, 3);
}

}  // namespace

namespace {

TEST_F(VakriPrintTarjotinLukkariTest, PageInThePreview) {
  // A student on a placed tray bar.
  std::unique_ptr<TSafeTList> palkit = FVienti->Koulu()->GetTarjotinPalkit(Tarjotin(), MurtoZero());
  TOppilas* opp = nullptr;
  for (int i = 0; i < palkit->Count() && !opp; ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    if (p->Ryhma() && p->Ryhma()->OppCount(false) > 0) opp = p->Ryhma()->GetOppilas(0);
  }
  ASSERT_NE(opp, nullptr);
  SetNaytaKoeviikot(true);
  auto* r = new TVakriTarjotinLukkariTuloste();
  r->SetKoulu(FVienti->Koulu());
  r->SetJaksoJarj(Tarjotin()->Jakso()->JaksoJarj());
  r->SetRastitettavat(opp);
  TBitmap kuva;
  RyhEsikatselu(kuva, r, script, QStringLiteral("tarjotinpalkit.png"), [r](TTulostusValintaForm& f) {
    TNumListBox* jaksot = VakriTulostusSivu(&f)->VakriTulJakso;
    // Leaves just the tray's period selected, whatever the form had selected at the start.
    jaksot->ClearSelection();
    for (int i = 0; i < jaksot->Count(); ++i)
      if (jaksot->GetTunniste(i)->Olio == Tarjotin()->Jakso()) jaksot->SetSelected(i, true);
    // The selection was made from code, so it is read into the report by a direct call, without a
    // sender.
    r->LueJaksovalinta(nullptr);
    int rastit = 0;
    for (int i = 0; i < f.Lista->Count(); ++i) rastit += f.Lista->Checked(i) ? 1 : 0;
    EXPECT_EQ(rastit, 1) << "the student";
  });
  SetNaytaKoeviikot(false);
  ASSERT_GT(kuva.Width(), 300);
  const double mm = 96 / 25.4;
  // The heading colour covers both the top row and the column of lead numbers. Its left edge is
  // therefore the margin of the table, and its bottom the end of the last lead number.
  const RyhAlue otsikko = RyhVarinAlue(kuva, ColorToRGB(VakriVarit().clTulostusOtsikkoTausta));
  const RyhAlue tauko = RyhVarinAlue(kuva, ColorToRGB(VakriVarit().clTulostusValituntiTausta));
  ASSERT_GT(otsikko.Lkm, 100) << "header cells";
  EXPECT_NEAR(otsikko.Vasen, 7 * mm, 3);
  EXPECT_GT(otsikko.Ylin, 20 * mm) << "below the 20 mm header";
  ASSERT_GT(tauko.Lkm, 100) << "lead numbers the student is not on";
  EXPECT_GT(tauko.Vasen, otsikko.Vasen) << "body right of the lead numbers";
  // Two pixels are allowed for the lines at the lower edge.
  EXPECT_LE(tauko.Alin, otsikko.Alin + 2) << "the body ends with the last lead number";
  // A white cell with the student's group between the break-coloured ones.
  int valkoisia = 0;
  const int x = tauko.Vasen + 5;
  for (int y = tauko.Ylin; y <= tauko.Alin; ++y) valkoisia += kuva.Pixel(x, y) == clWhite ? 1 : 0;
  EXPECT_GT(valkoisia, 10);
}

// Trays, classes and students are listed as the program's other lists are:
// by the Finnish collation: case ignored, Å, Ä and Ö after Z.
TEST_F(VakriPrintTarjotinRyhmatTest, TraysClassesAndStudentsInFinnishOrder) {
  RyhmaKoulu s;
  // The names differ in the case of their first letter and include Å, Ä and Ö, so sorting by
  // character code would give another order than the expected one.
  const QStringList nimet{QStringLiteral("Öhman"), QStringLiteral("berg"), QStringLiteral("Åberg"),
                          QStringLiteral("Zetor"), QStringLiteral("ärje"), QStringLiteral("aalto")};
  const QStringList odotettu{QStringLiteral("aalto"), QStringLiteral("berg"), QStringLiteral("Zetor"),
                             QStringLiteral("Åberg"), QStringLiteral("ärje"), QStringLiteral("Öhman")};
  // Finds the name by the object's address, which lets one map serve classes, students and trays
  // alike.
  std::map<void*, QString> nimi;
  TKurssi* ku = s.K->CreateKurssi(0, QStringLiteral("KU1"), QStringLiteral("KU1"), QStringLiteral("KU1"));
  auto* kaikkiLk = static_cast<TLuokka*>(s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("9Z"), QString()));
  // This student is put into a group on every new tray and is the only one in class 9Z, so the
  // trays of the class and those of the student are the same set.
  TResurssi* kaikki = s.K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("K9"), QStringLiteral("K9"), QString(),
                                          QString(), {}, {}, {});
  kaikkiLk->AddOppResurssi(kaikki);
  kaikki->SetMainRyhma(kaikkiLk);
  for (const QString& n : nimet) {
    // A class and its student on the first tray, and a tray of their own
    // holding the student of every tray.
    auto* lk = static_cast<TLuokka*>(s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, n, QString()));
    TResurssi* opp = s.K->CreateResurssi(vakrityyppi::Oppilas, 0, n, n, QString(), QString(), {}, {}, {});
    lk->AddOppResurssi(opp);
    opp->SetMainRyhma(lk);
    // Group 4 is XYZ, which has a bar on the first tray. Through it each new student, and with the
    // student the class, belongs to that tray.
    s.G[4]->AddOppResurssi(opp);
    TTarjotin* t = s.K->CreateTarjotin(n);
    t->SetJakso(s.J);
    // Gives each new tray one group and one bar; without a bar the tray would have no tie to the
    // student.
    TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("KU1.") + n, QString());
    g->AddOppResurssi(kaikki);
    TPalkki* p = s.K->CreatePalkki(g);
    p->SetJakso(s.J);
    p->SetVvt(MakeMurto(2, 1, true));
    p->SetTarjotin(t);
    nimi[lk] = n;
    nimi[opp] = n;
    nimi[t] = n;
  }
  s.K->HandleChanges();
  auto* r = Uusi(s.K, ttOpp);
  // The listed objects of the names, in the list's order.
  auto jarjestys = [&nimi](const TSafeTList* l) {
    QStringList v;
    for (int i = 0; l && i < l->Count(); ++i)
      if (auto it = nimi.find(l->Items(i)); it != nimi.end()) v << it->second;
    return v;
  };
  TSafeTList vain;
  vain.Add(kaikki);
  // The four lists are made while the table is filled in, and each entry owns its list until the
  // end of the test.
  struct Tapaus {
    const char* Lista;
    std::unique_ptr<TSafeTList> Tulos;
  } tapaukset[] = {
      {"the tray's students", r->TarjottimenOppilaat(s.T)},
      {"the tray's classes", r->TarjottimenLuokat(s.T)},
      {"the class's trays", r->LuokanTarjottimet(kaikkiLk)},
      {"the students' trays", r->OppilaidenTarjottimet(&vain)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Lista);
    EXPECT_EQ(jarjestys(t.Tulos.get()), odotettu) << jarjestys(t.Tulos.get()).join(QLatin1Char('|')).toStdString();
  }
  r->Close();
}

}  // namespace

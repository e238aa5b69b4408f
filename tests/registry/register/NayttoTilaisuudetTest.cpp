// The demonstration events report: the rows of a search grouped into
// events and counted (skipped repeats, missing grade, place, evaluator and
// extent), the period asked in the period dialog, the search sent, and one report printed to PDF
// with its rows and totals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "controls/skctrlsEdit.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/SivutusTestSupport.h"
#include "print/VirtPrinter.h"
#include "registry/register/NayttoTilaisuudet.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/summaries/optiofrm.h"
#include "support/FakeCodec.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// One search hit: student, course, extent, date, grade, failed flag,
// institution, workplace, teacher evaluator, workplace instructor.
TPikaHakuOsuma Rivi(const char* Opp, const char* Kurssi, const char* Laajuus, const char* Pvm, const char* Arv,
                    const char* Hyl, const char* Oppilaitos, const char* Tyopaikka, const char* Opettaja,
                    const char* Ohjaaja) {
  TPikaHakuOsuma o;
  // The whole row travels in the one Nimi string, so the order here has to match the order in
  // which LaskeOsumat takes the parts. An empty part still keeps its place between the separators.
  o.Nimi = QStringList({Opp, Kurssi, Laajuus, Pvm, Arv, Hyl, Oppilaitos, Tyopaikka, Opettaja, Ohjaaja})
               .join(QStringLiteral("@^@"));
  return o;
}

// An event as the report prints it: date, evaluator, place, participants,
// approved.
QString Tapahtuma(const TNayttoTilaisuus& t) {
  // The teacher is printed before the instructor and the institution before the workplace; the
  // second of each pair appears when the first is empty. The last figure is participants less
  // failed ones: 2 with 1 failed gives "2|1".
  return QStringList({t.Pvm, t.Opettaja.isEmpty() ? t.Ohjaaja : t.Opettaja,
                      t.Oppilaitos.isEmpty() ? t.Tyopaikka : t.Oppilaitos, QString::number(t.OppLkm),
                      QString::number(t.OppLkm - t.HylLkm)})
      .join(QLatin1Char('|'));
}

}  // namespace

TEST(NayttoTilaisuudetTest, RowsAreGroupedIntoEventsAndCounted) {
  struct TCase {
    const char* Nimi;
    TPikaHakuOsumat Osumat;
    QStringList Tapahtumat;
    // Filled by position in the cases: skipped, no grade, no place, no evaluator, no extent, then
    // events, participants and approved. Moving a field in TNayttoLaskurit would silently shift
    // every expectation.
    TNayttoLaskurit Laskurit;
  };
  const TCase cases[] = {
      {"a repeated complete demonstration is only skipped",
       {Rivi("5", "70", "1", "1.3.2026", "4", "0", "Talo", "", "Olli O", " "),
        Rivi("5", "70", "2", "1.3.2026", "4", "0", "Talo", "", "Olli O", " ")},
       {"1.3.2026|Olli O|Talo|1|1"},
       {1, 0, 0, 0, 0, 1, 1, 1}},
      {"a complete demonstration of another course counts",
       {Rivi("5", "70", "1", "1.3.2026", "4", "0", "Talo", "", "Olli O", " "),
        Rivi("5", "71", "2", "1.3.2026", "4", "0", "Talo", "", "Olli O", " ")},
       {"1.3.2026|Olli O|Talo|2|2"},
       {0, 0, 0, 0, 0, 1, 2, 2}},
      {"only the hit just before is compared",
       {Rivi("5", "70", "1", "1.3.2026", "4", "0", "Talo", "", "Olli O", " "),
        Rivi("6", "70", "1", "1.3.2026", "4", "0", "Talo", "", "Olli O", " "),
        Rivi("5", "70", "2", "1.3.2026", "4", "0", "Talo", "", "Olli O", " ")},
       {"1.3.2026|Olli O|Talo|3|3"},
       {0, 0, 0, 0, 0, 1, 3, 3}},
      {"no grade, no place, no extent: three counters, no event",
       {Rivi("5", "70", "0", "1.3.2026", "0", "0", "", "", "Olli O", " ")},
       {},
       {0, 1, 1, 0, 1, 0, 0, 0}},
      {"no evaluator only when both names are empty as returned",
       {Rivi("5", "70", "1", "1.3.2026", "4", "0", "Talo", "", "", ""),
        Rivi("6", "70", "1", "2.3.2026", "4", "0", "Talo", "", " ", " ")},
       {"2.3.2026||Talo|1|1"},
       {0, 0, 0, 1, 0, 1, 1, 1}},
      {"same day, workplace and instructor: one event",
       {Rivi("5", "70", "1", "1.3.2026", "4", "0", "Talo", "Paja", "Olli O", "Ilkka I"),
        Rivi("6", "70", "1", "1.3.2026", "4", "0", "Koulu", "Paja", "Pekka P", "Ilkka I")},
       {"1.3.2026|Olli O|Talo|2|2"},
       {0, 0, 0, 0, 0, 1, 2, 2}},
      {"another day or place and evaluator both different: new events",
       {Rivi("5", "70", "1", "1.3.2026", "4", "0", "Talo", "Paja", "Olli O", "Ilkka I"),
        Rivi("6", "70", "1", "2.3.2026", "4", "0", "Talo", "Paja", "Olli O", "Ilkka I"),
        Rivi("7", "70", "1", "1.3.2026", "4", "0", "Koulu", "Halli", "Olli O", "Ilkka I"),
        Rivi("8", "70", "1", "1.3.2026", "4", "0", "Talo", "Paja", "Pekka P", "Iris I")},
       {"1.3.2026|Olli O|Talo|1|1", "2.3.2026|Olli O|Talo|1|1", "1.3.2026|Olli O|Koulu|1|1",
        "1.3.2026|Pekka P|Talo|1|1"},
       {0, 0, 0, 0, 0, 4, 4, 4}},
      {"a failed demonstration takes part but is not approved",
       {Rivi("5", "70", "1", "1.3.2026", "4", "0", "", "Paja", "", "Ilkka I "),
        Rivi("6", "70", "1", "1.3.2026", "1", "1", "", "Paja", "", "Ilkka I")},
       {"1.3.2026|Ilkka I|Paja|2|1"},
       {0, 0, 0, 0, 0, 1, 2, 1}},
      {"nothing found", {}, {}, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    // A new object for each case, so no event or count carries over from the one before.
    TNayttoTilaisuudet t;
    t.LaskeOsumat(c.Osumat);
    QStringList tapahtumat;
    // The order matters in the comparison: events are expected in the order in which their first
    // rows came.
    for (const TNayttoTilaisuus& e : t.Tilaisuudet()) tapahtumat << Tapahtuma(e);
    EXPECT_EQ(tapahtumat, c.Tapahtumat);
    EXPECT_EQ(t.Laskurit(), c.Laskurit);
  }
}

// ---------------------------------------------------------------------------
// The whole run on the demonstrations register.

class NayttoTilaisuudetRaporttiTest : public TRekRuutuFixture {
 protected:
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    // Without this, a failed base SetUp would go on to install a handler on a server that may not
    // be ready.
    if (HasFatalFailure()) return;
    // The search answers with the test's hits and keeps its line.
    FServer.SetHandler("HAE ", [this](const TFakeRequest& req, TFakeRegistryServer&) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
      QList<QPair<int32_t, QByteArray>> hits;
      // The window's own searches find nothing.
      if (!fakeserver::DecodeText(p.RawAt(1)).contains(QLatin1String("K10>=")))
        return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(hits))}));
      Haut << fakeserver::DecodeText(p.RawAt(1));
      Lausekkeet << fakeserver::DecodeText(p.RawAt(2));
      int32_t n = 0;
      for (const QString& h : Osumat) {
        QByteArray b = fakeserver::Utf8OrLatin1(h);
        // When parameter 5 is set, each hit is framed as a zero byte, the length in four
        // little-endian bytes and then the text, so a row of 50 bytes becomes 55. The length is
        // taken before b is replaced.
        if (p.BoolAt(5)) b = QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(b.size())) + b;
        // Hits are numbered from 1 in the order of Osumat, so the report meets the rows in the
        // order the test lists them.
        hits.append({++n, b});
      }
      return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(hits))}));
    });
  }
  // The period dialog answered with the two dates typed (nullptr cancels);
  // what it offered is noted.
  void Paivat(const char* Alku, const char* Loppu) {
    // Queue it before starting the report. A null Alku cancels the dialog, whereas an empty string
    // is typed in as an empty date and accepted with OK; these lead to different outcomes.
    Script.ExpectModal(QStringLiteral("Tulosta näyttötilaisuudet"), [this, Alku, Loppu](TCustomForm& F) {
      auto& f = dynamic_cast<TOptionForm&>(F);
      // Read before anything is typed, so it holds what the dialog itself proposed, also when it
      // is then cancelled.
      Tarjottu = QStringList({f.OptioGrp->Caption(), f.AlkuPvmEdit()->Text(), f.LoppuPvmEdit()->Text()});
      // The cast keeps both returns of the lambda at int; its return type is deduced, and
      // differing types would not compile.
      if (!Alku) return static_cast<int>(mrCancel);
      f.AlkuPvmEdit()->SetText(QString::fromLatin1(Alku));
      f.LoppuPvmEdit()->SetText(QString::fromLatin1(Loppu));
      f.btnOK->Click();
      return f.ModalResult();
    });
  }
  // The program's period dialog, as the main screen installs it.
  class TJaksoPalvelut final : public TRekRuutuPalvelut {
   public:
    bool KysyJakso(const QString& Otsikko, const QString& KehysOtsikko, uint8_t Nakyvat, QString& Alku,
                   QString& Loppu, TCustomForm* Omistaja) override {
      return KysyJaksoOptioFormilla(Otsikko, KehysOtsikko, Nakyvat, Alku, Loppu, Omistaja);
    }
  };
  TJaksoPalvelut FJakso;
  // Has to follow FJakso: members are destroyed in reverse order, so the scope ends while the
  // services object it refers to still exists.
  TRekRuutuPalvelutScope FJaksoScope{FJakso};
  QStringList Tarjottu;
  QStringList Osumat;
  QStringList Haut;
  QStringList Lausekkeet;
};

TEST_F(NayttoTilaisuudetRaporttiTest, OneReportPrintedToPdfHoldsTheEventsAndTotals) {
  testsupport::TGlobalPrinterScope tulostin;
  // Starts from portrait so that both the turn to landscape during the run and the return
  // afterwards can be seen.
  GlobalPrinter->SetOrientation(vpoPortrait);
  auto* r = Avaa(QStringLiteral("suornaytot"));
  // The third row repeats student 6 on course 70 right after the failed one, so it is skipped and
  // the failure stands: 2 participants, 1 approved. The last row makes no event but counts as
  // lacking grade, place and extent; its evaluators are single spaces, so that counter stays 0.
  Osumat = {
      Rivi("5", "70", "1", "03.03.2026", "4", "0", "Rantakoulu", "", "Olli Opettaja", " ").Nimi,
      Rivi("6", "70", "1", "03.03.2026", "2", "1", "Rantakoulu", "", "Olli Opettaja", " ").Nimi,
      Rivi("6", "70", "2", "03.03.2026", "4", "0", "Rantakoulu", "", "Olli Opettaja", " ").Nimi,
      Rivi("7", "71", "1", "10.03.2026", "5", "0", "", "Konepaja", " ", "Iida Ohjaaja").Nimi,
      Rivi("8", "71", "0", "11.03.2026", "0", "0", "", "", " ", " ").Nimi,
  };
  const QString pdf = testsupport::RenderPath(QStringLiteral("NayttoTilaisuudet.pdf"));
  // Removes the file of an earlier run, which could otherwise pass the checks below although
  // nothing was printed now.
  QFile::remove(pdf);
  Paivat("1.3.2026", "31.3.2026");
  // Begins with the value that is not expected, so the check fails if the print dialog does not
  // open.
  TVirtualPrinterOrientation suuntaTulostaessa = vpoPortrait;
  Script.ExpectModal(QString(), [&suuntaTulostaessa](TCustomForm& f) {
    // Read while the dialog is open, because the orientation is back to portrait by the time the
    // report returns.
    suuntaTulostaessa = GlobalPrinter->Orientation();
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(PdfTiedosto);
    return static_cast<int>(mrOk);
  });
  // Last of the three expectations, in the order the run asks: dates, print target, file name.
  Script.ExpectSaveFile(QString(), pdf);
  TulostaNayttoTilaisuudet(*r);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(suuntaTulostaessa, vpoLandscape);
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait) << "the orientation is put back";
  ASSERT_EQ(Haut.size(), 1);
  // The dates were typed as 1.3.2026 and 31.3.2026 but go out with two-digit days and months. Both
  // ends of the period are included.
  EXPECT_EQ(Haut[0], QStringLiteral("K1=%B0% AND (K10>=%D01.03.2026% AND K10=<%D31.03.2026%)"));
  EXPECT_EQ(Lausekkeet[0], NayttoTilaisuusLauseke());
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // Placed after the checks on the search, the orientation and the file header, so those still run
  // on a machine without the tool.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  QProcess p;
  // The layout option keeps each table row on one line of text, and the final dash sends the text
  // to standard output, where it is read below.
  p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  QStringList rivit;
  // Blank lines are dropped and runs of spaces become one, so the comparison depends on the words
  // and their order and not on column widths.
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty()) rivit << l.simplified();
  // Totals from the five hits: 2 events, 2 + 1 = 3 participants and 1 + 1 = 2 approved. The
  // skipped row and the row without a place are in none of these.
  const QStringList odotetut = {
      QStringLiteral("Pvm Arvioija Paikka Osallistuneet Hyväksytyt"),
      QStringLiteral("03.03.2026 Olli Opettaja Rantakoulu 2 1"),
      QStringLiteral("10.03.2026 Iida Ohjaaja Konepaja 1 1"),
      QStringLiteral("Tilaisuuksia Osallistuneet Hyväksytyt"),
      QStringLiteral("Yhteensä 2 3 2"),
      QStringLiteral("Ohitettuja kokonäyttöjä 1"),
      QStringLiteral("Arvosana puuttuu 1"),
      QStringLiteral("Näyttöpaikka puuttuu 1"),
      QStringLiteral("Arvioija puuttuu 0"),
      QStringLiteral("Laajuus puuttuu 1"),
  };
  EXPECT_EQ(rivit, odotetut) << rivit.join(QLatin1Char('\n')).toStdString();
}

// A cancelled date or print dialog prints nothing and leaves the printer as
// it was; an empty date is an error.
// In the preview the events' table begins right under the header, at the
// header's left edge and in its columns.
TEST_F(NayttoTilaisuudetRaporttiTest, TheEventsTableStandsUnderItsHeader) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Avaa(QStringLiteral("suornaytot"));
  Osumat = {Rivi("5", "70", "1", "03.03.2026", "4", "0", "Rantakoulu", "", "Olli Opettaja", " ").Nimi};
  Paivat("1.3.2026", "31.3.2026");
  sivutustest::TPaaGridinAlku alku;
  // Passes alku by reference to be filled in during the preview, so its values mean something only
  // after the report has run.
  sivutustest::EsikatseleJaMittaa(Script, alku);
  TulostaNayttoTilaisuudet(*r);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Guards the next check: without it, two untouched zeros would count as equal.
  EXPECT_GT(alku.HeaderinAla, 0);
  EXPECT_EQ(alku.Top, alku.HeaderinAla);
  EXPECT_EQ(alku.Left, 500);
  EXPECT_EQ(alku.SarakeVasen, alku.HeaderSarakeVasen);
}

TEST_F(NayttoTilaisuudetRaporttiTest, CancelledOrEmptyDatesAndACancelledDialogPrintNothing) {
  testsupport::TGlobalPrinterScope tulostin;
  GlobalPrinter->SetOrientation(vpoPortrait);
  auto* r = Avaa(QStringLiteral("suornaytot"));
  // Cancelled by the user: no message is expected, unlike the empty dates further down, which must
  // give an error.
  Paivat(nullptr, nullptr);
  TulostaNayttoTilaisuudet(*r);
  // The dialog offers the year so far in its dates frame.
  const QString vuodenAlku = FormatDateTime(QStringLiteral("dd.mm.yyyy"), EncodeDate(YearOf(Date()), 1, 1));
  // Compares what the first, cancelled dialog offered: the frame's caption, 1 January of this year
  // and today.
  EXPECT_EQ(Tarjottu, QStringList({QStringLiteral("Päivämäärät"), vuodenAlku,
                                   FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date())}));
  // Either date empty is an error.
  Paivat("1.3.2026", "");
  Script.ExpectMessage(QStringLiteral("Virheellinen päivämääräväli"), IDOK);
  TulostaNayttoTilaisuudet(*r);
  Paivat("", "31.3.2026");
  Script.ExpectMessage(QStringLiteral("Virheellinen päivämääräväli"), IDOK);
  TulostaNayttoTilaisuudet(*r);
  Paivat("1.3.2026", "31.3.2026");
  // The dates are valid here, so the run gets as far as the print dialog and is cancelled there.
  Script.ExpectModal(QString(), static_cast<int>(mrCancel));
  TulostaNayttoTilaisuudet(*r);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Covers all four runs. In the last one the period was accepted, so this also shows that the
  // search is not sent before the print dialog is accepted.
  EXPECT_TRUE(Haut.isEmpty());
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
}

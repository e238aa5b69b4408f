// The demo's transcript ("Opintosuoritusote") of a demo student, printed
// as the student register prints a saved printout: a page with the student
// and a line per graded course, to a PDF (read back with pdftotext) and to
// the preview.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

class OpintosuoritusoteTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void TearDown() override {
    VapautaEditoriTulostusForm();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }
  // The saved printout of that name among the students' printouts.
  std::unique_ptr<TRekKortti> Tuloste(const QString& Nimi) {
    TKanta* tul = FKannat.FindRekByName(QStringLiteral("OppHenk.tul"));
    for (const auto& [nro, kortti] : Store().Cards(QStringLiteral("OppHenk.tul")))
      if (kortti.count(2) && QString::fromUtf8(kortti.at(2)) == Nimi) return HaeTulosteKortti(tul, nro);
    return nullptr;
  }
  // Prints it for student Opp to Kohde; Sitten adds what the target asks.
  void Tulosta(int32_t Opp, TTulostusKohde Kohde, const std::function<void()>& Sitten) {
    Script.ExpectModal(QString(), [Kohde](TCustomForm& f) {
      dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Kohde);
      return static_cast<int>(mrOk);
    });
    Sitten();
    std::unique_ptr<TRekKortti> k = Tuloste(QStringLiteral("Opintosuoritusote"));
    ASSERT_TRUE(k);
    QByteArray kortit;
    for (int i = 0; i < 4; ++i) kortit.append(static_cast<char>((Opp >> (8 * i)) & 0xff));
    TulostaKorttienTuloste(nullptr, FKannat.FindRekByName(QStringLiteral("OppHenk")), *k, kortit, 0);
  }
  TInteractionScript Script;
};

// Aalto Aino's transcript names her and lists her graded courses with their
// grades and dates; a course she only chose is not on it.
TEST_F(OpintosuoritusoteTest, TheStudentsGradedCoursesOnAPage) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  const QString pdf = testsupport::NewTempFolder(QStringLiteral("ote")) + QStringLiteral("/ote.pdf");
  Tulosta(1, PdfTiedosto, [&] { Script.ExpectSaveFile(QString(), pdf); });
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_EQ(teksti.split(u'\f', Qt::SkipEmptyParts).size(), 1) << teksti.toStdString();
  for (const char* t : {"OPINTOSUORITUSOTE", "Aalto Aino", "1001", "1A", "Kurssi", "Arvosana", "Suorituspäivä"})
    EXPECT_TRUE(teksti.contains(QString::fromUtf8(t))) << t << "\n" << teksti.toStdString();
  const char* const rivit[][3] = {{"Matematiikka 1", "9", "16.10.2026"},
                                  {"Äidinkieli 1", "8", "20.11.2026"},
                                  {"Opinto-ohjaus 1", "10", "02.10.2026"}};
  const QStringList tekstirivit = teksti.split(u'\n');
  for (const auto& r : rivit) {
    const auto rivi = std::find_if(tekstirivit.begin(), tekstirivit.end(),
                                   [&r](const QString& l) { return l.contains(QString::fromUtf8(r[0])); });
    ASSERT_NE(rivi, tekstirivit.end()) << r[0] << "\n" << teksti.toStdString();
    EXPECT_EQ(rivi->simplified(), QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(r[0]), r[1], r[2]));
  }
  EXPECT_FALSE(teksti.contains(QStringLiteral("Matematiikka 3"))) << "only chosen, not graded";
}

// In the preview the transcript is one page, not an empty one.
TEST_F(OpintosuoritusoteTest, ThePreviewShowsItsPage) {
  int sivuja = -1;
  QString otsikko;
  Tulosta(1, Esikatselu, [&] {
    Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm& f) {
      auto& e = dynamic_cast<TEsikatseluForm&>(f);
      sivuja = e.Tulostaja()->PageCount();
      e.SetCurrentPage(1);
      e.UpdateTuloste();
      otsikko = e.Caption();
      return static_cast<int>(mrCancel);
    });
  });
  EXPECT_EQ(sivuja, 1);
  EXPECT_TRUE(otsikko.startsWith(QStringLiteral("Esikatselu sivu 1/1"))) << otsikko.toStdString();
}

}  // namespace

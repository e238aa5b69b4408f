/*
 * Tests the windows and the printout that a register's command opens by class name: the summary of
 * merged studies, the change history and the printout of the groups' rights. A request goes to
 * AvaaOikeusAliIkkuna, which tells by its result whether the class was its own and leaves its
 * answers in the request. The register has to be opened first, because the request is made with
 * its controller. Replies and modal answers must be set before the request is sent, since the
 * windows run inside that call. What the windows asked of the server is then read from the fake
 * server's record, and the layout tests make their forms directly without a modal run.
 */
#include "registry/rights/OikeusIkkunat.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/SivutusTestSupport.h"
#include "print/VirtPrinter.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/rights/OikeusTulostaja.h"
#include "registry/rights/RemapYhteenveto.h"
#include "registry/rights/RollBack.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

using henkedittest::TRekRuutuFixture;

// The Avaa of this class hides the one of the base class, which opens a register. That is why the
// tests write TRekRuutuFixture::Avaa when they mean the register.
class OikeusIkkunatTest : public TRekRuutuFixture {
 protected:
  // Opens the request the way the register's command hands it over and
  // returns the request with its answers.
  TRekAliIkkuna Avaa(const QString& Luokka, const QByteArray& Data = {}) {
    TRekAliIkkuna p;
    p.Luokka = Luokka;
    p.Kanta = FOhjain->RekNimi();
    p.Data = Data;
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value. The request
    // is returned even when the opening fails.
    EXPECT_TRUE(AvaaOikeusAliIkkuna(*FOhjain, p));
    return p;
  }
};

TEST_F(OikeusIkkunatTest, TheRemapSummaryShowsTheAnswerAsUtf8OrAs1252) {
  TRekRuutuFixture::Avaa(QStringLiteral("OppHenk"));
  // The third answer is not valid UTF-8, as the byte C4 is followed by a plain letter, so it is
  // read as 1252: C4 is Ä and 96 is the en dash. The second holds the same Ä as UTF-8 and must not
  // come out as two characters.
  const struct {
    QByteArray Vastaus;
    QString Teksti;
  } tapaukset[] = {
      {"Siirretty: 3 opiskelijaa\r\nYhdistetty 2 suoritusta", "Siirretty: 3 opiskelijaa\nYhdistetty 2 suoritusta"},
      {"Äidinkieli: 2 kurssia", QStringLiteral("Äidinkieli: 2 kurssia")},
      {"\xc4idinkieli \x96 2 kurssia", QStringLiteral("Äidinkieli – 2 kurssia")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Vastaus.toStdString());
    QString naytetty;
    // The text is copied while the window is open, as the form is reached through this function
    // alone.
    Script.ExpectModal(QStringLiteral("Suoritusten yhdistäminen"), [&](TCustomForm& F) {
      naytetty = dynamic_cast<TRemapYhteenvetoForm&>(F).Yhteenveto->Text();
      // The line ends of the control are made the same as in the expected text, so the comparison
      // is about characters and not about line ends.
      naytetty.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      return static_cast<int>(mrOk);
    });
    const TRekAliIkkuna p = Avaa(QStringLiteral("TRemapYhteenvetoForm"), t.Vastaus);
    EXPECT_TRUE(p.Ok);
    EXPECT_EQ(naytetty, t.Teksti);
  }
}

TEST_F(OikeusIkkunatTest, TheChangeHistoryFetchesTheSelectedCardsHistory) {
  // The bytes are right numbers. The last, hex 2d or 45, is the one the next test leaves out, and
  // without it the history is not fetched. Rights are given before the register is opened.
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x05\x0f\x2d", 5));
  TRekRuutuFixture::Avaa(QStringLiteral("OppHenk"));
  Napsauta({0, 1});
  const TIntegerArray valitut = Ikkuna()->Valitut();
  ASSERT_EQ(valitut.size(), 2u);
  fakeserver::TFakeParams vastaus;
  // The content has no meaning to the test; its length, 1234, must come back in the window's text.
  vastaus.Raw(QByteArray(1234, 'x'));
  FServer.SetReply("ROLH", vastaus.Build());
  // Forgets the requests made while the register was opened and the rows chosen, so that those
  // counted below come from the window.
  FServer.ClearRequests();
  QString tila;
  bool haettavissa = false;
  Script.ExpectModal(QStringLiteral("Rekisteriin tehdyt muutokset"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TRollBackForm&>(F);
    tila = f.Tila->Caption();
    haettavissa = f.HaeNappi->Enabled();
    return static_cast<int>(mrOk);
  });
  const TRekAliIkkuna p = Avaa(QStringLiteral("TRollBackForm"));
  // Looking at the history must not report the card as changed.
  EXPECT_FALSE(p.KorttiChanged);
  EXPECT_TRUE(haettavissa);
  EXPECT_EQ(tila, QStringLiteral("Muutoshistoriaa haettiin 1234 tavua 2 valitusta kortista."));
  const auto rolh = FServer.RequestsFor("ROLH");
  // Both cards are asked for in one request, not one request per card.
  ASSERT_EQ(rolh.size(), 1u);
  const auto param = fakeserver::ParseParams(rolh[0].Payload);
  EXPECT_EQ(param.TextAt(0).toLower(), QStringLiteral("opphenk"));
  // The card numbers follow one another as four-byte little-endian integers, in the order of the
  // selection: two cards make 8 bytes.
  EXPECT_EQ(param.RawAt(2), fakeserver::Int32Le(valitut[0]) + fakeserver::Int32Le(valitut[1]));
}

TEST_F(OikeusIkkunatTest, WithoutTheHistoryRightNothingIsFetched) {
  Oikeuksin({{"opphenk", QByteArray("\x01\x02\x05\x0f", 4)}});
  TRekRuutuFixture::Avaa(QStringLiteral("OppHenk"));
  // A reply is ready all the same, so a fetch made in spite of the missing right would be
  // answered, and the empty request list below is what shows that none was made.
  FServer.SetReply("ROLH", QByteArray("x"));
  FServer.ClearRequests();
  QString tila;
  Script.ExpectModal(QStringLiteral("Rekisteriin tehdyt muutokset"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TRollBackForm&>(F);
    tila = f.Tila->Caption();
    EXPECT_FALSE(f.HaeNappi->Enabled());
    return static_cast<int>(mrOk);
  });
  // The window still opens without the right: the request counts as handled, and the user gets the
  // reason in the window with the fetch button disabled.
  Avaa(QStringLiteral("TRollBackForm"));
  EXPECT_EQ(tila, QStringLiteral("Sinulla ei ole oikeutta nähdä rekisteriin tehtyjä muutoksia."));
  EXPECT_TRUE(FServer.RequestsFor("ROLH").empty());
}

TEST_F(OikeusIkkunatTest, OtherClassesAreLeftToOthers) {
  TRekRuutuFixture::Avaa(QStringLiteral("OppHenk"));
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArvYhtVeto");
  // Called directly, because Avaa expects the request to be accepted. False tells the caller that
  // the class belongs to someone else.
  EXPECT_FALSE(AvaaOikeusAliIkkuna(*FOhjain, p));
}

}  // namespace

namespace {

// Each control inside the face with a margin, none over another.
void TarkistaAsettelu(TCustomForm& F, std::initializer_list<TControl*> Osat, const QString& Kuva) {
  // Left and Top are relative to a control's parent, so the controls given here must lie directly
  // on the form.
  const QRect pinta(0, 0, F.ClientWidth(), F.ClientHeight());
  std::vector<QRect> alueet;
  for (TControl* c : Osat) {
    const QRect a(c->Left(), c->Top(), c->Width(), c->Height());
    // The margin is 6 pixels on each side.
    EXPECT_TRUE(pinta.adjusted(6, 6, -6, -6).contains(a)) << c->Name().toStdString();
    // Comparing with the controls already passed covers each pair once. Edges may touch: a control
    // at 0 with width 10 ends at pixel 9 and does not meet one that starts at 10.
    for (const QRect& b : alueet) EXPECT_FALSE(a.intersects(b)) << c->Name().toStdString();
    alueet.push_back(a);
  }
  const QImage kuva = F.Widget()->grab().toImage();
  // A failure here ends this helper but not the test that called it.
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(Kuva));
}

TEST_F(OikeusIkkunatTest, TheDialogsAreLaidOutInsideTheirFace) {
  TRekRuutuFixture::Avaa(QStringLiteral("OppHenk"));
  TRemapYhteenvetoForm remap(Ikkuna());
  remap.SetData("Siirretty: 3 opiskelijaa\r\nYhdistetty 2 suoritusta");
  TarkistaAsettelu(remap, {remap.Yhteenveto, remap.Sulje}, QStringLiteral("RemapYhteenveto.png"));
  // The reply must be in place before Hae() is called, and Hae() comes before the measuring so
  // that the window is measured in its state after a fetch.
  FServer.SetReply("ROLH", QByteArray(10, 'x'));
  TRollBackForm historia(Ikkuna());
  historia.Hae();
  TarkistaAsettelu(historia, {historia.Tila, historia.Rajoitus, historia.HaeNappi, historia.Sulje},
                   QStringLiteral("RollBack.png"));
}

// The printed lines of the groups' rights: a heading per group, the rights
// of each section in number order (repeats once), the register named on
// its first right only (the general and the timetabling section by their
// names), captions from the catalogue; right 1 of the general section
// stands for every right.
TEST_F(OikeusIkkunatTest, TheRightsPrintoutLinesPerGroup) {
  using R = TOikeusTulostaja::TRivi;
  TRekRuutuFixture::Avaa(QStringLiteral("groups"));
  // Rehtorit has 130, 13 and 130 again, which must print as 13 and 130. Pääkäyttäjät has right 1
  // of the general section, so its right 13 in the student register is not printed beside it.
  // Tyhjä has no rights and leaves its heading alone. The groups stay in the order given here,
  // which is neither by number nor by name.
  const std::vector<TOikeusTulostaja::TRyhma> ryhmat = {
      {8, QStringLiteral("Rehtorit"), FakeDemoRights({{"opphenk", QByteArray("\x82\x0d\x82", 3)}, {"lk", "\x10"}})},
      {3, QStringLiteral("Pääkäyttäjät"), FakeDemoRights({{"opphenk", "\x0d"}, {"muutoikeudet", "\x01"}})},
      {5, QStringLiteral("Tyhjä"), QByteArray()},
      {9, QStringLiteral("Ylläpito"), FakeDemoRights({{"muutoikeudet", "\x08"}, {"vakrioikeudet", "\x02"}})},
  };
  const std::vector<R> rivit = TOikeusTulostaja::Rivit(ryhmat);
  const auto teksti = [](const R& r) {
    // Gives group|register|number|caption. A heading has the group with number 0, and the lines
    // under it leave the group empty.
    return QStringLiteral("%1|%2|%3|%4").arg(r.Ryhma, r.Rekisteri).arg(r.Numero).arg(r.Oikeus);
  };
  QStringList saadut;
  for (const R& r : rivit) saadut << teksti(r);
  const QStringList odotetut = {
      QStringLiteral("Rehtorit||0|"),
      QStringLiteral("|Opiskelijat|13|Käyttäjäoikeuksien määrittäminen: tulosteet, haut, luettelojärjestys"),
      QStringLiteral("||130|Hakeminen toisista kouluista"),
      QStringLiteral("|Luokat|16|Valmiiden hakujen tallentaminen"),
      QStringLiteral("Pääkäyttäjät||0|"),
      QStringLiteral("||0|Täydet oikeudet"),
      QStringLiteral("Tyhjä||0|"),
      QStringLiteral("Ylläpito||0|"),
      QStringLiteral("|Yleiset oikeudet|8|Ylläpito ja käyttäjien katkaiseminen"),
      QStringLiteral("|Vakri-oikeudet|2|read"),
  };
  EXPECT_EQ(saadut, odotetut) << saadut.join(QLatin1Char('\n')).toStdString();
}

// The printout of the demo groups to a PDF: every group that is not
// archived, read from the server, with its rights' captions.
TEST_F(OikeusIkkunatTest, TheRightsPrintoutOfTheDemoGroupsAsPdf) {
  testsupport::TGlobalPrinterScope tulostin;
  KayttajaOikeuksin("groups", QByteArray("\x01\x02\x05\x0f", 4), 0, 9);
  // The bytes 0d and 82 are rights 13 and 130, whose captions are looked for in the finished PDF.
  Store().Put(QStringLiteral("groups"), 8,
              {{2, "Rehtorit"}, {1000, FakeDemoRights({{"opphenk", QByteArray("\x0d\x82", 2)}})}});
  Store().Put(QStringLiteral("groups"), 6, {{1, "1"}, {2, "Arkistoitu ryhma"}, {1000, QByteArray()}});
  TRekRuutuFixture::Avaa(QStringLiteral("groups"));
  const QString pdf = testsupport::RenderPath(QStringLiteral("OikeusTulostaja.pdf"));
  // A file left by an earlier run would otherwise pass the checks below even if nothing were
  // printed now.
  QFile::remove(pdf);
  // Two steps wait for the printout: the print dialog, where PDF is chosen as the target, and then
  // the question of the file name. Both are set before Avaa, and Script.Done() below tells whether
  // both were used.
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(PdfTiedosto);
    return static_cast<int>(mrOk);
  });
  Script.ExpectSaveFile(QString(), pdf);
  const TRekAliIkkuna p = Avaa(QStringLiteral("TOikeusTulostaja"));
  EXPECT_TRUE(p.Ok);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // The checks above have already run at this point; what is skipped is the reading of the text. A
  // machine without the tool therefore still tests that a PDF is made.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  QProcess pr;
  // The layout option keeps the cells of a table row on one line, and the dash sends the text to
  // standard output.
  pr.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(pr.waitForFinished(60000));
  QStringList rivit;
  // Runs of spaces are reduced to one, so a row can be compared as "Rekisteri Nro Oikeus" whatever
  // the distance between the columns.
  for (const QString& l : QString::fromUtf8(pr.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty()) rivit << l.simplified();
  const QString teksti = rivit.join(QLatin1Char('\n'));
  EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Sivu 1 / \\d")))) << teksti.toStdString();
  for (const char* odotus : {"Käyttäjäryhmät", "Rekisteri Nro Oikeus", "Opettajat", "Kurssisihteerit",
                             "Pääkäyttäjät", "Täydet oikeudet", "Rehtorit",
                             "Opiskelijat 13 Käyttäjäoikeuksien määrittäminen: tulosteet, haut, luettelojärjestys",
                             "130 Hakeminen toisista kouluista", "testi"})
    EXPECT_TRUE(teksti.contains(QString::fromUtf8(odotus))) << odotus << "\n" << teksti.toStdString();
  EXPECT_FALSE(teksti.contains(QStringLiteral("Arkistoitu ryhma"))) << teksti.toStdString();
  // The groups in their name order, each once.
  EXPECT_LT(teksti.indexOf(QStringLiteral("Kurssisihteerit")), teksti.indexOf(QStringLiteral("Opettajat")));
  // indexOf gives -1 for a text that is missing, which would pass as coming first. The search
  // above, where these names are included, rules that out.
  EXPECT_LT(teksti.indexOf(QStringLiteral("Pääkäyttäjät")), teksti.indexOf(QStringLiteral("Rehtorit")));
  // The name stands at the head of its group and is not repeated on the lines of its rights.
  EXPECT_EQ(teksti.count(QStringLiteral("Rehtorit")), 1);
}

// In the preview the rights' table begins right under the header, at the
// header's left edge and in its columns.
TEST_F(OikeusIkkunatTest, TheRightsTableStandsUnderItsHeader) {
  testsupport::TGlobalPrinterScope tulostin;
  TRekRuutuFixture::Avaa(QStringLiteral("groups"));
  // Filled in by the preview step while Avaa runs, so it is made before the step is set and read
  // after Avaa returns.
  sivutustest::TPaaGridinAlku alku;
  sivutustest::EsikatseleJaMittaa(Script, alku);
  Avaa(QStringLiteral("TOikeusTulostaja"));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Checked first, so that the equality below compares a measured place and not two zeros.
  EXPECT_GT(alku.HeaderinAla, 0);
  EXPECT_EQ(alku.Top, alku.HeaderinAla);
  EXPECT_EQ(alku.Left, 500);
  EXPECT_EQ(alku.SarakeVasen, alku.HeaderSarakeVasen);
}

// A cancelled print dialog reads and prints nothing.
TEST_F(OikeusIkkunatTest, ACancelledRightsPrintoutReadsNothing) {
  testsupport::TGlobalPrinterScope tulostin;
  TRekRuutuFixture::Avaa(QStringLiteral("groups"));
  // Opening the register may itself read cards, so the record is emptied after it and before the
  // printout.
  FServer.ClearRequests();
  Script.ExpectModal(QString(), static_cast<int>(mrCancel));
  // A cancelled printout still counts as a handled request, since Avaa expects true.
  Avaa(QStringLiteral("TOikeusTulostaja"));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Command names here have four characters, so the space at the end is part of the name.
  EXPECT_TRUE(FServer.RequestsFor("HAE ").empty());
}

}  // namespace

// A distribution over the demo's student register as a person makes one:
// grade levels by sex over all non-archived cards.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "registry/summaries/Jakaumat.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDemoData.h"
#include "support/FakeVakriDemoPk.h"
#include "support/GlobalPrinterScope.h"

namespace {

// Prints to an HTML file instead of asking.
class TJakHtml : public TTulostusPalvelut {
 public:
  bool VastaaTulostusValintaan(TTulostusTauluSelkar& T) override {
    T.SetTulostusKohde(HtmlTiedosto);
    T.SetTiedosto(Tiedosto());
    return true;
  }
  QString Tiedosto() const { return Kansio.filePath(QStringLiteral("jakauma.html")); }
  QTemporaryDir Kansio;
  TTulostusPalvelutScope Scope{*this};
};

}  // namespace

class JakaumaDemoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  // The timetabling school's students and the demo's searches, as the
  // demo server has them.
  void AsennaPalvelimelle() override {
    InstallFakeDemoPk(FServer);
    InstallFakeDemoHaku(FServer);
  }
};

// "Luokka-aste" by "Sukupuoli" over "Kaikki arkistoimattomat": every
// non-archived card of the student register is counted, in every school;
// the sex columns are headed by the choices' texts, never by their bytes,
// and the timetabling school's students stand under their own levels.
TEST_F(JakaumaDemoTest, GradeLevelsBySexShowTheChoicesAndCountEveryCard) {
  testsupport::TGlobalPrinterScope tulostin;
  TJakHtml html;
  TJakaumaForm f;
  f.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  TJakauma& j = f.Jakauma();
  j.HakuMuoto = 0;
  j.Tilastoiva.Nimi = QStringLiteral("Luokka-aste");
  j.Tilastoiva.Haku = QStringLiteral("K9^K2");
  j.Tilastoiva.Tyyppi = -1;
  auto sukupuoli = std::make_unique<TJakaumaKentta>();
  sukupuoli->Nimi = QStringLiteral("Sukupuoli");
  sukupuoli->Haku = QStringLiteral("K6");
  sukupuoli->Tyyppi = 2;
  j.Ryhmittelevat.Add(std::move(sukupuoli));
  f.LaskeClick();

  QFile h(html.Tiedosto());
  ASSERT_TRUE(h.open(QIODevice::ReadOnly));
  const QString sivu = QString::fromUtf8(h.readAll());
  // The main table's rows, each a list of its cells' texts.
  std::vector<QStringList> rivit;
  static const QRegularExpression tr(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                     QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression td(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const QString taulukko = sivu.mid(sivu.indexOf(QStringLiteral("</table>")));
  for (auto r = tr.globalMatch(taulukko); r.hasNext();) {
    QStringList solut;
    const QString sisalto = r.next().captured(1);
    for (auto c = td.globalMatch(sisalto); c.hasNext();) {
      QString t = c.next().captured(1);
      t.replace(QStringLiteral("<br>"), QStringLiteral("/"));
      if (!t.isEmpty()) solut << t;
    }
    if (!solut.isEmpty()) rivit.push_back(solut);
  }
  for (const QChar c : sivu)
    EXPECT_FALSE(c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
        << "a value drawn as its bytes: " << static_cast<int>(c.unicode());
  const auto otsikot = std::find_if(rivit.begin(), rivit.end(), [](const QStringList& R) {
    return R.first().startsWith(QStringLiteral("Luokka-aste/"));
  });
  ASSERT_NE(otsikot, rivit.end()) << sivu.toStdString();
  EXPECT_EQ(otsikot->mid(1), (QStringList{QStringLiteral("Mies"), QStringLiteral("Nainen"), QStringLiteral("Yht.")}));

  int arkistoimattomat = 0, ilmanAstetta = 0;
  for (const auto& [nro, kortti] : Store().Cards(QStringLiteral("OppHenk"))) {
    const auto arkisto = kortti.find(1);
    if (nro <= 0 || (arkisto != kortti.end() && arkisto->second == "1")) continue;
    ++arkistoimattomat;
    ilmanAstetta += kortti.count(9) ? 0 : 1;
  }
  ASSERT_GT(arkistoimattomat, 250) << "the timetabling school's students are in the register";
  const auto yht = std::find_if(rivit.begin(), rivit.end(),
                                [](const QStringList& R) { return R.first() == QStringLiteral("Yht."); });
  ASSERT_NE(yht, rivit.end());
  EXPECT_EQ(yht->last(), QString::number(arkistoimattomat));
  const auto tyhja = std::find_if(otsikot, rivit.end(),
                                  [](const QStringList& R) { return R.first() == QStringLiteral("1. "); });
  ASSERT_NE(tyhja, rivit.end());
  EXPECT_EQ(tyhja->last(), QString::number(ilmanAstetta));
  EXPECT_LT(ilmanAstetta, 20);
}

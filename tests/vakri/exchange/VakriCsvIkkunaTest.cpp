/*
 * Runs a CSV round trip through the base-data window: two students are chosen on the students tab,
 * one menu command writes them to a temporary file and another reads that file and sends it to the
 * fake server. Scripted answers stand in for the user, and they are queued before the click that
 * opens the dialogs. The exported lines, with their type prefix rewritten, become the expected
 * content of the single import request.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Utils/SafeStringList.h"
#include "controls/SimpleCapCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriTuonti.h"
#include "support/ViestiListaKaappaus.h"
#include "vakri/basedata/PerustietoIkkunaTesti.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/exchange/VakriCsvForm.h"
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriPalvelut.h"

namespace csvikkunatest {

// The base-data window with the program's own services: its transfer menu
// writes the chosen students to a file and reads the file back to the
// server.
class CsvIkkunaTest : public perustietotesti::PerustietoIkkunaTest {
 protected:
  void EnnenIkkunaa() override {
    // Answers yes to every number asked, so access rights do not disable the transfer commands.
    VakriUser()->SetOnVakriSallittu([](int32_t) { return true; });
  }
  TVakriIkkunaPalvelut FPalvelut;
  // Must stay below FPalvelut: members are built in declaration order and destroyed in reverse, so
  // the scope ends before the services it refers to.
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  QTemporaryDir FDir;
};

TEST_F(CsvIkkunaTest, TheMenuWritesTheChosenStudentsAndReadsThemBack) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOppilaat));
  TResTiedotCtrl* g = f->ActiveEdit()->ListaCtrl();
  ASSERT_NE(g, nullptr);
  ASSERT_GE(g->NakyvaLista()->Count(), 2);
  g->ValitutOliot()->Clear();
  for (int i = 0; i < 2; ++i) g->ValitutOliot()->Add(g->NakyvaLista()->Items(i));
  f->SetSiirtoOikeudet();
  TMenuItem* vie = f->KomentoItem(QStringLiteral("MenuTeeCsv"));
  TMenuItem* tuo = f->KomentoItem(QStringLiteral("MenuTiedostosta"));
  ASSERT_TRUE(vie && tuo);
  EXPECT_TRUE(vie->Enabled());
  EXPECT_TRUE(tuo->Enabled());
  EXPECT_EQ(vie->Caption(), QStringLiteral("Tee CSV-tiedosto..."));
  EXPECT_EQ(tuo->Caption(), QStringLiteral("Hae CSV-tiedostosta..."));

  const QString polku = FDir.path() + QStringLiteral("/opp.csv");
  FScript.ExpectModal(QStringLiteral("Tiedonsiirron asetukset"), [&polku](TCustomForm& F) {
    auto& d = dynamic_cast<TCsvForm&>(F);
    EXPECT_EQ(d.ValittuTyyppi(), 1);
    EXPECT_TRUE(d.Valitut->Enabled());
    EXPECT_TRUE(d.Valitut->Checked());
    d.Polku->Edit()->SetText(polku);
    d.Siirra->Click();
    return d.ModalResult();
  });
  FScript.ExpectMessage(QStringLiteral("Tiedot on tallennettu tiedostoon"), IDOK);
  vie->Click();
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  QFile t(polku);
  ASSERT_TRUE(t.open(QIODevice::ReadOnly));
  // The first three bytes, the length of a UTF-8 byte order mark, are dropped; otherwise the first
  // line would not begin with its quote and the prefix checks would fail.
  const QStringList rivit = QString::fromUtf8(t.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  QStringList odotettu;
  int oppilaita = 0;
  for (const QString& s : rivit) {
    oppilaita += s.startsWith(QStringLiteral("\"TYPE:1\",")) ? 1 : 0;
    const int loppu = s.indexOf(QStringLiteral("\","));
    // Turns the file's prefix into the one sent to the server: in "TYPE:8","7A" the closing quote
    // is at index 7, so mid(6, 1) gives 8 and the line becomes "8","7A".
    odotettu << QStringLiteral("\"") + s.mid(6, loppu - 6) + QStringLiteral("\",") + s.mid(loppu + 2);
  }
  EXPECT_EQ(oppilaita, 2);
  EXPECT_TRUE(rivit.first().startsWith(QStringLiteral("\"TYPE:8\","))) << "the class comes first";

  // Created before the import click so that it can count the message list the import shows.
  TViestiListaKaappaus kaappaus;
  FScript.ExpectModal(QStringLiteral("Tiedonsiirron asetukset"), [&polku](TCustomForm& F) {
    auto& d = dynamic_cast<TCsvForm&>(F);
    EXPECT_EQ(d.ValittuTyyppi(), 1);
    d.Polku->Edit()->SetText(polku);
    d.Siirra->Click();
    return d.ModalResult();
  });
  FScript.ExpectModal(QStringLiteral("Hae CSV-tiedostosta"), [](TCustomForm& F) {
    auto& y = dynamic_cast<TZuzoderuzidYhtVetoForm&>(F);
    y.Siirra->Click();
    return y.ModalResult();
  });
  tuo->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const auto pyynnot = FServer.Tuonti().Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].Lines, odotettu);
  EXPECT_EQ(kaappaus.Listoja, 1);
}

}  // namespace csvikkunatest

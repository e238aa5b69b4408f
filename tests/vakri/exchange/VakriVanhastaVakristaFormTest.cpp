/*
 * Drives the import dialog TVanhastaVakristaForm, and the function that runs it, against database
 * folders written during the tests. The folders start from PerusKanta and take their period, day
 * and lesson counts from the school's own default period system and grid, so a test can deviate in
 * just the one thing it is after. The first fixture works mostly on the form directly and reads
 * its two notes; the second lets a scripted modal dialog start the run and then inspects the
 * requests recorded by the fake server. Answers to boxes have to be queued before the call that
 * opens them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QTemporaryDir>

#include "Utils/SafeStringList.h"
#include "controls/SimpleCapCtrls.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriTuonti.h"
#include "support/TestSupport.h"
#include "vakri/exchange/VakriHaeVanhastaVakrista.h"
#include "vakri/exchange/VakriVanhastaVakristaForm.h"
#include "vakri/exchange/VanhaVakriKanta.h"
#include "vakri/exchange/ZuzoderuzidSiirtoTestit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace vanhastavakristaformtest {

using vanhavakri::PerusKanta;
using vanhavakri::TKanta;

// Empty lines are kept, so comparing with a whole list also fails when an earlier text was left in
// the note.
QStringList Rivit(const TSpeechBubbleControl* B) {
  QStringList l;
  for (int i = 0; i < B->Lines()->Count(); ++i) l << B->Lines()->Strings(i);
  return l;
}

// Both notes use this wording, so one expected string serves the folder and the period system. The
// double spaces count: 5, 5 and 8 give "Perustiedot:  jaksoja: 5,  päiviä: 5,  tunteja: 8".
QString Perustiedot(int J, int P, int T) {
  return QStringLiteral("Perustiedot:  jaksoja: %1,  päiviä: %2,  tunteja: %3").arg(J).arg(P).arg(T);
}

const QString kSama = QStringLiteral(
    "Jaksojärjestelmän perustiedot vastaavat Vakri Q3/Q8 -kannan tietoja. Siirto voidaan aloittaa.");
const QString kEri = QStringLiteral(
    "Jaksojärjestelmän perustiedot eroavat Vakri Q3/Q8 -kannan tiedoista. Toimintoa ei voida jatkaa.");

class VanhastaVakristaFormTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be checked before
    // FKoulu is used here.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    FJJarj = FKoulu->DefaultJaksoJarjTaiEka();
    FGrid = FKoulu->DefaultGridTaiEka();
    ASSERT_NE(FJJarj, nullptr);
    ASSERT_NE(FGrid, nullptr);
  }
  void TearDown() override {
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // A folder whose counts agree with the chosen period system and grid.
  QString Kansio(const char* Nimi, int Lisajaksot = 0, std::function<void(TKanta&)> Muuta = {}) {
    TKanta k = PerusKanta();
    // With Lisajaksot 1 the folder has one period more than the school's system, which is enough
    // for the two to disagree.
    k.Jaksoja = FJJarj->Jaksot()->Count() + Lisajaksot;
    k.Paivia = FGrid->Paivia();
    k.Tunteja = FGrid->TuntiLkm();
    // Runs after the counts are set, so it can override them too. An empty function is skipped, as
    // calling it would throw.
    if (Muuta) Muuta(k);
    const QString p = FDir.path() + QLatin1Char('/') + QLatin1String(Nimi);
    k.Kirjoita(p);
    return p;
  }
  void ValitseJJarj(TVanhastaVakristaForm& F) {
    F.JJarjLista->SelectItem(FJJarj->Nimi(), static_cast<int>(FJJarj->Idx()));
    // The handler is called by hand, so the choice is processed whether or not selecting in code
    // raises the event.
    F.JJarjListaChange();
  }
  void AsetaPolku(TVanhastaVakristaForm& F, const QString& P) {
    F.Polku->Edit()->SetText(P);
    F.PolkuExit();
  }
  QTemporaryDir FDir;
  TJaksoJarj* FJJarj = nullptr;
  TSijGrid* FGrid = nullptr;
};

TEST_F(VanhastaVakristaFormTest, TheFolderAndThePeriodSystemMustAgree) {
  TVanhastaVakristaForm f;
  EXPECT_EQ(Rivit(f.Ohje1()), QStringList{QStringLiteral("Valitse Vakri Q3/Q8 -tietokannan tiedostopolku")});
  EXPECT_FALSE(f.Siirra->Enabled());
  f.SetKoulu(FKoulu);
  EXPECT_EQ(Rivit(f.Ohje2()), QStringList{QStringLiteral("Valitse tiedonsiirrossa käytettävä jaksojärjestelmä.")});
  ValitseJJarj(f);
  ASSERT_EQ(f.JaksoJarj(), FJJarj);
  const QString oma = Perustiedot(FJJarj->Jaksot()->Count(), FGrid->Paivia(), FGrid->TuntiLkm());
  EXPECT_EQ(Rivit(f.Ohje2()), QStringList{oma});

  // The period system is already chosen at this point, so leaving the path field is what triggers
  // the comparison.
  AsetaPolku(f, Kansio("sama"));
  EXPECT_EQ(Rivit(f.Ohje1()), QStringList{oma});
  EXPECT_EQ(Rivit(f.Ohje2()), (QStringList{oma, QString(), kSama}));
  EXPECT_TRUE(f.Siirra->Enabled());
  // Kansio returns the path without a closing slash; the form adds it.
  EXPECT_TRUE(f.Tiedostopolku().endsWith(QStringLiteral("/sama/")));

  // Another folder replaces the verdict: one at a time.
  AsetaPolku(f, Kansio("eri", 1));
  // The first line is still the period system's own counts, not the folder's, which has one period
  // more.
  EXPECT_EQ(Rivit(f.Ohje2()), (QStringList{oma, QString(), kEri}));
  EXPECT_FALSE(f.Siirra->Enabled());

  // A folder that does not exist is cleared.
  AsetaPolku(f, FDir.path() + QStringLiteral("/eiole"));
  EXPECT_EQ(f.Polku->Edit()->Text(), QString());
  EXPECT_EQ(Rivit(f.Ohje1()), QStringList{QStringLiteral("Valitse Vakri Q3/Q8 -tietokannan tiedostopolku")});
  EXPECT_FALSE(f.Siirra->Enabled());

  // A folder without the database says so (text 3005).
  const QString tyhja = Kansio("vajaa", 0, [](TKanta& k) { k.Puuttuvat << QStringLiteral("PIT"); });
  // The box opens inside PolkuExit, so its answer must be waiting before the path is set. The
  // folder exists and its counts agree; only the missing part gets it rejected.
  FScript.ExpectMessage(QStringLiteral("ei löydy Vakri Q3/Q8 -tietokantaa"), IDOK);
  AsetaPolku(f, tyhja);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(FScript.LastMessage().Caption, Application->Title()) << "a plain message box";
  EXPECT_EQ(f.Polku->Edit()->Text(), QString());
  EXPECT_FALSE(f.Siirra->Enabled());
}

TEST_F(VanhastaVakristaFormTest, ASchoolWithoutPeriodSystemsOrGridCannotGoOn) {
  // Declared before the form, so the school outlives the form that was given its address.
  TVakriKoulu tyhja;
  TVanhastaVakristaForm f;
  f.SetKoulu(&tyhja);
  EXPECT_EQ(Rivit(f.Ohje2()), (QStringList{QStringLiteral("Koululle ei ole tehty jaksojärjestelmää."),
                                           QStringLiteral("Koululle ei ole tehty sijoituspohjaa."),
                                           QStringLiteral("Toimintoa ei voida jatkaa.")}));
  // The folder's counts come from FKoulu, so the folder itself is in order and the button stays
  // disabled because of the school.
  AsetaPolku(f, Kansio("k"));
  EXPECT_FALSE(f.Siirra->Enabled());
}

TEST_F(VanhastaVakristaFormTest, WithoutARegistrySessionNoEndsTheRunBeforeTheDialog) {
  FScript.ExpectMessage(QStringLiteral("Haluatko jatkaa tiedonsiirtoa?"), IDNO);
  TForm omistaja;
  TForm* kept = nullptr;
  SiirraVanhastaVakrista(&omistaja, FKoulu, kept);
  EXPECT_EQ(kept, nullptr);
  EXPECT_TRUE(FServer.Tuonti().Pyynnot().empty());
}

TEST_F(VanhastaVakristaFormTest, RenderedDialogPlacesTheNotesUnderTheirFields) {
  TVanhastaVakristaForm f;
  f.SetKoulu(FKoulu);
  ValitseJJarj(f);
  AsetaPolku(f, Kansio("r"));
  f.Show();
  // Lets the pending layout and paint events run before the picture is taken.
  Application->ProcessMessages();
  const QImage kuva = f.Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("vanhasta_vakrista.png"))));
  EXPECT_EQ(f.Ohje1()->Top(), f.Polku->Top() + f.Polku->Height() + 2);
  EXPECT_EQ(f.Ohje1()->Height(), 40);
  EXPECT_EQ(f.Ohje2()->Top(), f.JJarjLista->Top() + f.JJarjLista->Height() + 2);
  EXPECT_EQ(f.Ohje2()->Height(), 80);
  for (TSpeechBubbleControl* b : {f.Ohje1(), f.Ohje2()}) {
    EXPECT_EQ(b->Left(), f.JJarjLista->Left());
    EXPECT_EQ(b->Width(), f.JJarjLista->Width());
    EXPECT_EQ(b->BubbleDirection(), bdTop);
  }
  EXPECT_LE(f.Asetukset->Top() + f.Asetukset->Height(), f.Siirra->Top());
  EXPECT_LE(f.Siirra->Top() + f.Siirra->Height(), f.ClientHeight());
  // Something is drawn inside the period-system note.
  bool tumma = false;
  // The note's position is relative to its panel, so the panel's offset is added to get picture
  // coordinates. The loops leave out 12 rows at the top, 4 at the bottom and 8 columns at each
  // side, so a dark bubble edge alone does not pass: with a height of 80, rows 12 to 75 are
  // searched.
  const int y0 = f.Asetukset->Top() + f.Ohje2()->Top();
  const int x0 = f.Asetukset->Left() + f.Ohje2()->Left();
  for (int y = y0 + 12; y < y0 + f.Ohje2()->Height() - 4; ++y)
    for (int x = x0 + 8; x < x0 + f.Ohje2()->Width() - 8; ++x) tumma = tumma || qGray(kuva.pixel(x, y)) < 90;
  EXPECT_TRUE(tumma);
  f.Hide();
}

// The run with a registry session: the folder's records go into the chosen
// period system and the school's grid.
class VanhastaVakristaAjoTest : public zuzoderuzidtesti::ZuzoderuzidSiirtoTest {
 protected:
  // Every call writes to the same folder, which lets a test change the contents behind a dialog
  // that has already checked the path.
  QString Kansio(std::function<void(TKanta&)> Muuta = {}) {
    TKanta k = PerusKanta();
    k.Jaksoja = FKoulu->DefaultJaksoJarjTaiEka()->Jaksot()->Count();
    k.Paivia = FKoulu->DefaultGridTaiEka()->Paivia();
    k.Tunteja = FKoulu->DefaultGridTaiEka()->TuntiLkm();
    if (Muuta) Muuta(k);
    k.Kirjoita(FDir.path() + QStringLiteral("/k"));
    return FDir.path() + QStringLiteral("/k");
  }
  void Dialogi(const QString& Polku) {
    // The handler runs only when the dialog opens, so the path is captured by value. A message box
    // that follows the dialog must be queued by the caller after this.
    FSkripti.ExpectModal(QStringLiteral("Tiedonsiirto Vakri Q3/Q8:sta"), [this, Polku](TCustomForm& F) {
      auto& f = dynamic_cast<TVanhastaVakristaForm&>(F);
      TJaksoJarj* jj = FKoulu->DefaultJaksoJarjTaiEka();
      f.JJarjLista->SelectItem(jj->Nimi(), static_cast<int>(jj->Idx()));
      f.JJarjListaChange();
      f.Polku->Edit()->SetText(Polku);
      f.PolkuExit();
      f.Autom->SetChecked(true);
      EXPECT_TRUE(f.Siirra->Enabled());
      f.Siirra->Click();
      return f.ModalResult();
    });
  }
  QTemporaryDir FDir;
  TInteractionScript FSkripti;
};

TEST_F(VanhastaVakristaAjoTest, TheRunSendsTheFoldersRecordsIntoThePeriodSystemAndGrid) {
  const QString polku = Kansio();
  Dialogi(polku);
  TForm omistaja;
  TForm* kept = nullptr;
  SiirraVanhastaVakrista(&omistaja, FKoulu, kept);
  EXPECT_TRUE(FSkripti.Done()) << FSkripti.Report().toStdString();
  ASSERT_NE(kept, nullptr);
  const auto pyynnot = FServer.Tuonti().Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].JJarjId, FKoulu->DefaultJaksoJarjTaiEka()->Idx());
  EXPECT_EQ(pyynnot[0].GridId, FKoulu->DefaultGridTaiEka()->Idx());
  // A second reader goes through the same folder, and its buffer is the expected result, so no
  // rows are written out here. The two settings must match what the dialog's run used, or the
  // lines would differ.
  TVanhastaVakrista v;
  v.SetPolku(polku);
  v.SetNumOnRyhma(true);
  v.SetKutsumaNimet(true);
  ASSERT_TRUE(v.Lue());
  QStringList odotettu;
  for (int i = 0; i < v.CsvBuf()->Count(); ++i) odotettu << v.CsvBuf()->Strings(i);
  EXPECT_EQ(pyynnot[0].Lines, odotettu);
  EXPECT_TRUE(pyynnot[0].Flags.isEmpty());

  // The dialog is kept for the next run; a failing read sends nothing.
  Kansio([](TKanta& k) { k.Jako = 0; });
  // The path is not entered again, so the button still reflects the check made before the folder
  // was rewritten. The failure therefore comes from the run itself.
  FSkripti.ExpectModal(QStringLiteral("Tiedonsiirto Vakri Q3/Q8:sta"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TVanhastaVakristaForm&>(F);
    EXPECT_TRUE(f.Siirra->Enabled()) << "the same folder, checked already";
    f.Siirra->Click();
    return f.ModalResult();
  });
  FSkripti.ExpectMessage(QStringLiteral("Tiedonsiirto Vakri Q3/Q8:sta ei onnistunut"), IDOK);
  TForm* ennen = kept;
  SiirraVanhastaVakrista(&omistaja, FKoulu, kept);
  EXPECT_EQ(kept, ennen);
  EXPECT_TRUE(FSkripti.Done()) << FSkripti.Report().toStdString();
  // Still the one request of the first run.
  EXPECT_EQ(FServer.Tuonti().Pyynnot().size(), 1u);
}

// Unlike a failing read, an error reply comes after sending, so one request is recorded although
// the user sees the same failure text.
TEST_F(VanhastaVakristaAjoTest, AnErrorReplyIsTold) {
  FServer.Tuonti().Vastaa("error");
  Dialogi(Kansio());
  FSkripti.ExpectMessage(QStringLiteral("Tiedonsiirto Vakri Q3/Q8:sta ei onnistunut"), IDOK);
  TForm omistaja;
  TForm* kept = nullptr;
  SiirraVanhastaVakrista(&omistaja, FKoulu, kept);
  EXPECT_TRUE(FSkripti.Done()) << FSkripti.Report().toStdString();
  EXPECT_EQ(FSkripti.LastMessage().Caption, Application->Title()) << "a plain message box";
  EXPECT_EQ(FServer.Tuonti().Pyynnot().size(), 1u);
}

}  // namespace vanhastavakristaformtest

// The route-planning exchange with a fake outside program: a test thread
// that watches the exchange folder, answers and removes the marker; what
// the client writes for it, wakes and reads back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <thread>

#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "registry/national/RuvoSiirto.h"
#include "registry/national/SiirtoTestSupport.h"
#include "controls/enhctrls.h"
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/ToSelkar.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDdeOhjelma.h"
#include "support/FakeDemoKansalliset.h"
#include "support/TestSupport.h"

namespace {

// The register window: its selected students.
class TRvValitut : public THenkEditIsanta {
 public:
  // The list is null and card choice does nothing, because the exchange asks this window only for
  // the selected numbers. Each test fills Valitut before it starts a request.
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return nullptr; }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  std::vector<int32_t> Valitut;
};

// Records the wake-up and wakes nothing. With this waker set, the marker goes only if a TRvOhjelma
// thread removes it or the client gives up the wait itself.
class TRvHerattaja : public TOhjelmanHerattaja {
 public:
  void Herata(const QString& Palvelu, const QString& Aihe, const QString& Komento) override {
    // The three parts are joined with bars, so one string comparison checks service, topic and
    // command together, and the length of the list tells how many times the client called.
    Kutsut << Palvelu + u'|' + Aihe + u'|' + Komento;
  }
  QStringList Kutsut;
};

// The outside program: waits for the marker, keeps what the folder held
// then, writes its answer and removes the marker.
class TRvOhjelma {
 public:
  TRvOhjelma(const QString& Kansio, const QByteArray& Vastaus, const QString& VastausNimi)
      : FKansio(Kansio), FVastaus(Vastaus), FVastausNimi(VastausNimi) {
    // The thread starts in the constructor's body, when every member, FLopeta included, has its
    // initial value. Started from the initializer list it could read members not yet constructed.
    FSaie = std::thread([this] { Aja(); });
  }
  // The flag ends the polling within about one 10 ms sleep, and the join must follow: a
  // std::thread destroyed while joinable terminates the process. This also covers a test that
  // returns early from a failed ASSERT.
  ~TRvOhjelma() {
    FLopeta = true;
    FSaie.join();
  }
  // Written by the thread without a lock, before it sets Vastattu. A test that has seen Vastattu
  // true therefore also sees the finished contents of all three.
  QByteArray Tehtava, Data, Merkki;
  std::atomic<bool> Vastattu{false};

 private:
  void Aja() {
    const QString odo = FKansio + QStringLiteral("p@p@p@p@.odo");
    // At most 1000 rounds of 10 ms, about ten seconds. If no marker appears, the thread ends by
    // itself with Vastattu still false and the three contents empty.
    for (int i = 0; i < 1000 && !FLopeta; ++i) {
      if (QFile::exists(odo)) {
        // Task and data are read once, when the marker is seen, so the checks on them also prove
        // that the client had written both before the marker.
        Tehtava = testsupport::ReadAll(FKansio + QStringLiteral("p@p@p@p@.esi"));
        Data = testsupport::ReadAll(FKansio + QStringLiteral("p@p@p@p@.dat"));
        Merkki = testsupport::ReadAll(odo);
        // A null array means no answer file at all, which is how the tests without an answer use
        // it. An answer must be in the folder before the marker is removed, since the client then
        // goes on to read it.
        if (!FVastaus.isNull()) testsupport::WriteFile(FKansio + FVastausNimi, FVastaus);
        // Told before the marker goes: the client returns as soon as it is gone.
        Vastattu = true;
        QFile::remove(odo);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Must end in a slash, as file names are appended to it directly; the fixture's Kansio() gives
  // it in that form.
  QString FKansio;
  QByteArray FVastaus;
  QString FVastausNimi;
  std::atomic<bool> FLopeta{false};
  std::thread FSaie;
};

// Points the client's exchange folder, a registry value, at a temporary folder for the length of
// one test, and gives the register three students that differ in which fields they have.
class RuvoSiirtajaTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    // Read before the value is overwritten, since TearDown has no other source for the user's own
    // setting.
    FVanha = RegistryReadString(TRuvoSiirtaja::RekisteriAvain(), TRuvoSiirtaja::RekisteriArvo());
    RegistryWriteString(TRuvoSiirtaja::RekisteriAvain(), TRuvoSiirtaja::RekisteriArvo(), FDir.path());
    // Field 5 is the identity code, 20 the address, 830 and 831 a start and an end time. 4801 has
    // them all, 4802 lacks the code and is left out of requests, 4803 has a code but no address or
    // times.
    Store().Put(QStringLiteral("OppHenk"), 4801,
                {{2, "Reitti"}, {3, "Risto"}, {5, "010203A123B"}, {20, "Tie 1"}, {830, "8.00"}, {831, "14.15"}});
    Store().Put(QStringLiteral("OppHenk"), 4802, {{2, "Ilman"}, {3, "Tunnusta"}});
    Store().Put(QStringLiteral("OppHenk"), 4803, {{2, "Kolmas"}, {3, "Kalle"}, {5, "020304-1234"}});
  }
  void TearDown() override {
    // An empty old value is taken to mean that there was none, so the value is deleted instead of
    // being written back empty.
    if (FVanha.isEmpty())
      RegistryDeleteValue(TRuvoSiirtaja::RekisteriAvain(), TRuvoSiirtaja::RekisteriArvo());
    else
      RegistryWriteString(TRuvoSiirtaja::RekisteriAvain(), TRuvoSiirtaja::RekisteriArvo(), FVanha);
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // The registry gets the path without a closing slash while the client's Polku() returns it with
  // one; the expected paths are built here in the client's form.
  QString Kansio() const { return QDir(FDir.path()).absolutePath() + u'/'; }

  QTemporaryDir FDir;
  QString FVanha;
  TInteractionScript FScript;
  TRvValitut FValitut;
  TRvHerattaja FHerattaja;
};

TEST_F(RuvoSiirtajaTest, DistancesInKilometres) {
  // Metres become kilometres with three decimals and a decimal comma: 5 gives 0,005 and 123456
  // gives 123,456. Zero gives an empty text, not 0,000.
  const struct {
    const char* Metrit;
    const char* Km;
  } tapaukset[] = {{"1234", "1,234"}, {"5", "0,005"}, {"0", ""}, {"45", "0,045"}, {"999", "0,999"}, {"123456", "123,456"}};
  for (const auto& t : tapaukset)
    EXPECT_EQ(TRuvoSiirtaja::MetritKilometreiksi(QLatin1String(t.Metrit)), QString::fromUtf8(t.Km)) << t.Metrit;
}

TEST_F(RuvoSiirtajaTest, SchoolTripsAskedAndTheAnswerImported) {
  TRuvoSiirtaja s;
  EXPECT_EQ(s.Polku(), Kansio());
  s.SetRekRuutu(&FValitut);
  s.SetHerattaja(&FHerattaja);
  FValitut.Valitut = {4801, 4802, 4803};
  // The thread must run before the request starts, because FromArcViewMatkat waits on this thread
  // until the marker is gone. The answer has two ordinary rows, one with distance zero and one of
  // another shape: an unquoted first field and three fields.
  TRvOhjelma ohjelma(Kansio(), "\"010203A123B\",\"1234\"\r\n\"020304-1234\",\"5\"\r\n\"x\",\"0\"\r\nkolme,\"1\",\"2\"\r\n",
                     QStringLiteral("ArSiirto.txt"));
  QString tiedosto, maaritys, kentat;
  // Registered before the request, since the import dialog opens inside that call. The lambda acts
  // as the user and only collects values, which are compared after the call returns.
  FScript.ExpectModal(QStringLiteral("Tiedonsiirto"), [&](TCustomForm& f) {
    auto& w = dynamic_cast<TToSelkarForm&>(f);
    tiedosto = w.SiirtoTiedosto->Text();
    // The supplied definition of the answer is chosen; the answer's
    // columns reach the identity code and the school trip.
    if (w.LoaderList->ItemIndex() >= 0) maaritys = w.LoaderList->Items()->Get(w.LoaderList->ItemIndex());
    // Two steps forward bring the dialog to stage 3, where the columns of the answer have been
    // paired with register fields.
    w.Seuraava->Click();
    w.Seuraava->Click();
    // If the dialog stops at another stage or has no fields, kentat stays empty and the comparison
    // after the call fails, with no null pointer followed here.
    if (w.Vaihe() == 3 && w.Siirto() && w.Siirto()->SiirtoKentat())
      for (const auto& k : *w.Siirto()->SiirtoKentat())
        kentat += k->Nimi() + QStringLiteral("->") + (k->Kohde() ? k->Kohde()->Maaritys() : QString()) + u'|';
    // Cancel leaves the dialog with the pairing checked; the test does not go on to carry out the
    // import.
    return static_cast<int>(mrCancel);
  });
  s.FromArcViewMatkat();
  EXPECT_EQ(maaritys, QStringLiteral("Arcview, koulumatka"));
  EXPECT_EQ(kentat, QStringLiteral("Henkilötunnus->K5|Koulumatka kilometreinä->K480|"));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  // Stops the test here if the program never saw a marker, since the contents compared below are
  // complete only when Vastattu is true.
  ASSERT_TRUE(ohjelma.Vastattu);
  EXPECT_EQ(FHerattaja.Kutsut,
            QStringList({QStringLiteral("ArcTiainen|System|av.Run(\"KUNTIA.LueEsittelyTiedosto\",{})")}));
  EXPECT_EQ(ohjelma.Merkki, QByteArray("Kirjoitan\r\n"));
  // Each task line is a key and its values separated by #. The answer file is named with its full
  // path, and SARAKKEET gives the order of the values in the data lines.
  EXPECT_EQ(ohjelma.Tehtava, "LAHETTAJA#SELKAR\r\nTEHTAVA#KOULUMATKA\r\nVASTAUSTIEDOSTO#" + (Kansio() + "ArSiirto.txt").toUtf8() +
                                 "\r\nSARAKKEET#HLO_TUNNUS#KOULU#KOTIOSOITE\r\n");
  // The student without an identity code gives no line; an empty school
  // becomes the own school's name.
  const QByteArray koulu = Store().Field(QStringLiteral("KoulunTiedot"), 1, 2);
  // Card 4801 gives code, school and address. Card 4803 has no address and its line ends after the
  // school, without a closing #. The lines follow the order of the selection.
  EXPECT_EQ(ohjelma.Data, "010203A123B#" + koulu + "#Tie 1\r\n020304-1234#" + koulu + "\r\n");
  EXPECT_EQ(tiedosto, Kansio() + QStringLiteral("ArSiirto.txt"));
  // The client has added a kilometre column to the answer: 1234 gives "1,234", 5 gives "0,005" and
  // 0 gives "". The row beginning with kolme does not have the expected shape and stays as it was.
  EXPECT_EQ(testsupport::ReadAll(tiedosto),
            QByteArray("\"010203A123B\",\"1234\",\"1,234\"\r\n\"020304-1234\",\"5\",\"0,005\"\r\n\"x\",\"0\",\"\"\r\n"
                       "kolme,\"1\",\"2\"\r\n"));
  // Task, data and marker are gone; the answer stays for the import.
  EXPECT_EQ(QDir(Kansio()).entryList(QDir::Files), QStringList({QStringLiteral("ArSiirto.txt")}));
}

TEST_F(RuvoSiirtajaTest, CancelledWaitReportsNoConnection) {
  TRuvoSiirtaja s;
  s.SetRekRuutu(&FValitut);
  s.SetHerattaja(&FHerattaja);
  FValitut.Valitut = {4801};
  bool painettu = false;
  // The timer can fire only because the client handles events while it waits. The lambda refers to
  // locals of the test, which is in order since the call returns before they go.
  QTimer::singleShot(300, [&] {
    if (TOptionRequForm* f = s.OdoForm()) {
      EXPECT_EQ(f->Caption(), QStringLiteral("Odota"));
      EXPECT_EQ(f->Viesti->Text(), QStringLiteral("Kutsun Arcview-ohjelmaa..."));
      EXPECT_EQ(f->Ok->Caption(), QStringLiteral("Keskeytä"));
      // Checks inside the lambda say nothing if the wait form was not up, so this flag proves that
      // they ran and that the button was pressed.
      painettu = true;
      f->Ok->Click();
    }
  });
  FScript.ExpectMessage(QStringLiteral("En saanut yhteyttä Arcview-ohjelmaan."), IDOK);
  // Nothing answers in this test: the waker only records the call and no TRvOhjelma runs, so the
  // marker stays until the button ends the wait.
  s.FromArcViewPiirit();
  EXPECT_TRUE(painettu);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(QDir(Kansio()).entryList(QDir::Files), QStringList()) << "task, data and marker removed";
}

TEST_F(RuvoSiirtajaTest, NoStudentWithAnIdentityCodeSendsNothing) {
  TRuvoSiirtaja s;
  s.SetRekRuutu(&FValitut);
  s.SetHerattaja(&FHerattaja);
  // A student without an identity code cannot be named to the outside program, so a selection of
  // only such students gets the same message as an empty one.
  FValitut.Valitut = {4802};
  FScript.ExpectMessage(QStringLiteral("Et ole valinnut yhtäkään opiskelijaa."), IDOK);
  s.OppilaatKartalle();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  // The selection is examined before the exchange begins, so the program is not called and no file
  // is left behind.
  EXPECT_TRUE(FHerattaja.Kutsut.isEmpty());
  EXPECT_EQ(QDir(Kansio()).entryList(QDir::Files), QStringList());
}

// The population-register programs asked by birth year.
TEST_F(RuvoSiirtajaTest, YearLinesOfThePopulationRegisterPrograms) {
  // Two programs get a pattern for the identity code: the last two digits of the year and the
  // century sign, A for the 2000s and a hyphen for the 1900s. So 2003 gives 03A and 1995 gives
  // 95-, while Kuntiainen takes the year as typed. The & in the first name must not hinder finding
  // the program.
  const struct {
    const char* Ohjelma;
    const char* Vuosi;
    QByteArray Rivi;
    const char* Palvelu;
  } tapaukset[] = {{"Pe&gasos", "2003", "like '%03A%'\r\n", "VR|System|Call"},
                   {"Rekola", "1995", "like '%95-%'\r\n", "K2SRV|System|Call"},
                   {"Kuntiainen", "2003", "2003\r\n", "PDXRWIN|:SYS:MAPLINK.FDL|Call"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Ohjelma);
    TRuvoSiirtaja s;
    s.SetOhjelma(QString::fromUtf8(t.Ohjelma));
    s.SetHerattaja(&FHerattaja);
    // The recorder is shared by the cases; without clearing, the second case would find two calls
    // where one is expected.
    FHerattaja.Kutsut.clear();
    // A new program for each case, as its thread ends after one marker. It gives no answer file
    // and only ends the wait.
    TRvOhjelma ohjelma(Kansio(), QByteArray(), QString());
    // Three dialogs come in this order within FromVRek: the choice of search, the question for the
    // year and the import dialog.
    FScript.ExpectModal(QStringLiteral("CustomSiirtoForm"), [](TCustomForm& f) {
      auto& d = dynamic_cast<TCustomSiirtoForm&>(f);
      EXPECT_EQ(d.Caption(), QStringLiteral("Tiedonsiirto väestörekisteriohjelmasta"));
      auto* r = dynamic_cast<TRadioGroup*>(d.FindComponent(QStringLiteral("OptioRadio")));
      EXPECT_EQ(r->ItemIndex(), -1);
      // The form opens with nothing chosen. The first option asks by birth year and leads to the
      // year question; the conversation test takes the second, which does not.
      r->SetItemIndex(0);
      d.Siirra->Click();
      // Returns what the click made of the dialog's result, so a button that failed to close the
      // form would show in what follows.
      return static_cast<int>(d.ModalResult());
    });
    FScript.ExpectModal(QStringLiteral("Anna haettava vuosi"), [&t](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(QString::fromLatin1(t.Vuosi));
      q.Ok->Click();
      return static_cast<int>(q.ModalResult());
    });
    FScript.ExpectModal(QStringLiteral("Tiedonsiirto"), mrCancel);
    s.FromVRek();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(ohjelma.Data, t.Rivi);
    EXPECT_TRUE(ohjelma.Tehtava.contains("TEHTAVA#HENKILOTIEDOT_SYNTYMAVUOSI\r\n"));
    EXPECT_EQ(FHerattaja.Kutsut, QStringList({QString::fromLatin1(t.Palvelu)}));
  }
}

// The route-planning program's request: the timetable table of every
// student, only into the exchange folder.
TEST_F(RuvoSiirtajaTest, TimetableRequestAnsweredInsideTheFolderOnly) {
  // The roles are turned: the test writes the task as the outside program would, and ToArcView
  // answers it. A bare name is taken as a file of the exchange folder; a path leading above or
  // below that folder gets no answer.
  const struct {
    const char* Nimi;
    QString Vastaus;
    bool Kirjoitetaan;
  } tapaukset[] = {
      {"a file of the folder", Kansio() + QStringLiteral("lukkarit.csv"), true},
      {"a plain name", QStringLiteral("lukkarit.csv"), true},
      {"outside the folder", FDir.path() + QStringLiteral("/../ruvo-ulkona.csv"), false},
      {"a folder below", Kansio() + QStringLiteral("ala/lukkarit.csv"), false},
  };
  // The folder below exists, so the answer missing from it is due to the rule on paths and not to
  // a folder that could not be opened.
  QDir().mkpath(Kansio() + QStringLiteral("ala"));
  QByteArray taulu;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A table written by an earlier case would otherwise make the refused cases look answered.
    QFile::remove(Kansio() + QStringLiteral("lukkarit.csv"));
    testsupport::WriteFile(Kansio() + QStringLiteral("p@p@p@p@.esi"),
                           "LAHETTAJA#ARCVIEW\r\nTEHTAVA#LUKUJARJESTYS_KAIKKI\r\nVASTAUSTIEDOSTO#" + t.Vastaus.toUtf8() + "\r\n");
    TRuvoSiirtaja s;
    s.ToArcView();
    // The task is removed in every case, also when its answer is refused, so the same request is
    // not met again.
    EXPECT_FALSE(QFile::exists(Kansio() + QStringLiteral("p@p@p@p@.esi")));
    EXPECT_EQ(QFile::exists(Kansio() + QStringLiteral("lukkarit.csv")), t.Kirjoitetaan);
    EXPECT_FALSE(QFile::exists(FDir.path() + QStringLiteral("/../ruvo-ulkona.csv")));
    EXPECT_FALSE(QFile::exists(Kansio() + QStringLiteral("ala/lukkarit.csv")));
    // Only the first case fills this; the file itself is deleted at the start of the next one.
    if (taulu.isEmpty()) taulu = testsupport::ReadAll(Kansio() + QStringLiteral("lukkarit.csv"));
  }
  // Iconv takes a file, so the table kept in memory is written out again under a name of its own.
  testsupport::WriteFile(Kansio() + QStringLiteral("taulu.csv"), taulu);
  const std::vector<QByteArray> rivit = siirtotest::CrLfRivit(taulu);
  ASSERT_GE(rivit.size(), 3u);
  EXPECT_TRUE(rivit[0].startsWith("\"Henkil\xf6tunnus\",\"Nimi\",\"Koulu\",\"Ma alkaa\"")) << rivit[0].toStdString();
  // 51 commas between the headings make 52 columns.
  EXPECT_EQ(rivit[0].count(','), 51);
  // Fourteen characters are the opening quote and the thirteen letters of the heading. Decoding
  // them as Windows-1252 must give the ö back.
  EXPECT_EQ(siirtotest::Iconv(Kansio() + QStringLiteral("taulu.csv"), "WINDOWS-1252").left(14), QStringLiteral("\"Henkilötunnus"));
  bool loytyi = false;
  // The whole table is searched, because the order of the students is not part of what is
  // promised.
  for (const QByteArray& r : rivit)
    if (r.startsWith("\"010203A123B\",\"Reitti Risto\"")) {
      loytyi = true;
      // The register holds 8.00 and 14.15 with a full stop; the table writes them with a colon,
      // start and end side by side.
      EXPECT_TRUE(r.contains(",\"8:00\",\"14:15\",")) << r.toStdString();
    }
  EXPECT_TRUE(loytyi);
}

// The timetables of the selected students go to the route-planning
// program as the data of its task; the list of students is removed.
TEST_F(RuvoSiirtajaTest, SelectedStudentsTimetablesSent) {
  TRuvoSiirtaja s;
  s.SetRekRuutu(&FValitut);
  s.SetHerattaja(&FHerattaja);
  FValitut.Valitut = {4803, 4802, 4801};
  TRvOhjelma ohjelma(Kansio(), QByteArray(), QString());
  s.LukkaritKartalle();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_TRUE(ohjelma.Vastattu);
  EXPECT_TRUE(ohjelma.Tehtava.contains("TEHTAVA#LUKUJARJESTYKSET_KARTALLE\r\n"));
  // The rows come from the copy the program took when it saw the marker, as the client has removed
  // the data file by now.
  const std::vector<QByteArray> rivit = siirtotest::CrLfRivit(ohjelma.Data);
  ASSERT_EQ(rivit.size(), 3u) << "the header and the two students with an identity code";
  // Either place is accepted for 4803, so the test does not tie the rows to the order of the
  // selection.
  EXPECT_TRUE(rivit[1].startsWith("\"020304-1234\",\"Kolmas Kalle\"") || rivit[2].startsWith("\"020304-1234\",\"Kolmas Kalle\""));
  EXPECT_EQ(QDir(Kansio()).entryList(QDir::Files), QStringList()) << "the list, task, data and marker are gone";
}

// The outside program is woken over its own conversation: it finds the
// task in the folder when the command comes, does it and removes the
// marker, which ends the wait. Each program on its service and topic,
// the command in the program's code page.
TEST_F(RuvoSiirtajaTest, TheProgramIsWokenOverItsConversation) {
  const struct {
    const char* Ohjelma;
    const char* Palvelu;
    const char* Aihe;
    const char* Komento;
    // The three person-data tasks are given with their line end, so that the longer
    // TEHTAVA#HENKILOTIEDOT_SYNTYMAVUOSI cannot pass for them.
    const char* Tehtava;
  } tapaukset[] = {
      {"Arcview", "ArcTiainen", "System", "av.Run(\"KUNTIA.LueEsittelyTiedosto\",{})", "TEHTAVA#OPPILAAT_KARTALLE"},
      {"Kuntiainen", "PDXRWIN", ":SYS:MAPLINK.FDL", "Call", "TEHTAVA#HENKILOTIEDOT\r\n"},
      {"Pegasos", "VR", "System", "Call", "TEHTAVA#HENKILOTIEDOT\r\n"},
      {"Rekola", "K2SRV", "System", "Call", "TEHTAVA#HENKILOTIEDOT\r\n"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Ohjelma);
    // The program must be listening before the client starts its conversation. No waker is set on
    // the client in this test, so the call goes to the service itself.
    TFakeDdeOhjelma ohjelma(QString::fromLatin1(t.Palvelu), {QString::fromLatin1(t.Aihe)});
    ASSERT_TRUE(ohjelma.Listening());
    QByteArray tehtava;
    bool merkkiOli = false;
    const QString kansio = Kansio();
    ohjelma.OnMacro = [&](const QString&, const QByteArray&) {
      tehtava = testsupport::ReadAll(kansio + QStringLiteral("p@p@p@p@.esi"));
      // The result of the removal is kept as proof that the marker was already there when the
      // command came; a client that woke the program first would leave this false.
      merkkiOli = QFile::remove(kansio + QStringLiteral("p@p@p@p@.odo"));
    };
    TRuvoSiirtaja s;
    s.SetRekRuutu(&FValitut);
    s.SetOhjelma(QString::fromLatin1(t.Ohjelma));
    FValitut.Valitut = {4801};
    // A program that was not woken never removes the marker: the wait is
    // cut and the test fails on the message. The timer goes with the case.
    QTimer vahti;
    vahti.setSingleShot(true);
    // The timer is declared after the client, so it is destroyed first and cannot reach a client
    // that is gone.
    QObject::connect(&vahti, &QTimer::timeout, [&s] {
      if (TOptionRequForm* f = s.OdoForm()) f->Ok->Click();
    });
    vahti.start(10000);
    // Arcview gets the selected students straight away; the other three programs are asked through
    // the form for the choice of search.
    if (QLatin1String(t.Ohjelma) == QLatin1String("Arcview")) {
      s.OppilaatKartalle();
    } else {
      FScript.ExpectModal(QStringLiteral("CustomSiirtoForm"), [](TCustomForm& f) {
        auto& d = dynamic_cast<TCustomSiirtoForm&>(f);
        dynamic_cast<TRadioGroup*>(d.FindComponent(QStringLiteral("OptioRadio")))->SetItemIndex(1);
        d.Siirra->Click();
        return static_cast<int>(d.ModalResult());
      });
      FScript.ExpectModal(QStringLiteral("Tiedonsiirto"), mrCancel);
      s.FromVRek();
    }
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    // The records of the conversation are read only after it has been waited for. The checks on
    // the sizes come before the indexing.
    ASSERT_TRUE(ohjelma.OdotaKeskustelut(1));
    const auto k = ohjelma.Keskustelut();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].Topic, QString::fromLatin1(t.Aihe));
    ASSERT_EQ(k[0].Macros.size(), 1u);
    EXPECT_EQ(k[0].Macros[0], QByteArray(t.Komento));
    EXPECT_TRUE(merkkiOli);
    EXPECT_TRUE(tehtava.contains(t.Tehtava)) << tehtava.toStdString();
  }
}

}  // namespace

/*
 * Runs the CSV transfer dialog, and the import and export runs built on it, against a fake server
 * with scripted user answers. A test of a whole run first queues the dialogs and messages it
 * expects, then starts the run and asks the script whether everything was used up. Other tests
 * drive the form directly: reading a file fills its line buffer, while for writing the exporter
 * fills the buffer and the form saves it. Imports are judged by the requests the server recorded
 * and the lists shown to the user, exports by the raw bytes of files in a temporary directory.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QWidget>
#include <QTemporaryDir>

#include "Utils/SafeStringList.h"
#include "controls/SimpleCapCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "support/FakeVakriTuonti.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"
#include "vakri/exchange/VakriCsvForm.h"
#include "vakri/exchange/VakriExportCsv.h"
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace csvformtest {

// Reads without text mode, so byte order marks and line ends stay visible to the tests. A file
// that cannot be opened gives an empty array.
QByteArray Lue(const QString& Polku) {
  QFile f(Polku);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Writes the bytes exactly as given and replaces an earlier file of the same name. The file is
// closed on return, so the dialog can read it at once.
void Kirjoita(const QString& Polku, const QByteArray& Data) {
  QFile f(Polku);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(Data);
}

QStringList Rivit(const TSafeStringListCRLFBuffer& B) {
  QStringList l;
  for (int i = 0; i < B.Count(); ++i) l << B.Strings(i);
  return l;
}

// The dialog's item of a record type.
void ValitseTyyppi(TCsvForm& F, int Tyyppi) {
  for (const auto& i : F.TyyppiValinta->Items())
    if (i->Number == Tyyppi) F.TyyppiValinta->SelectItem(i->Text, i->Number);
}

class CsvFormTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal failure in the base only returns from the base's own set-up, so it has to be asked
    // for here before going on.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
  }
  void TearDown() override {
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  QString Tiedosto(const char* Nimi) const { return FDir.path() + QLatin1Char('/') + QLatin1String(Nimi); }
  // The dialog answered with a file and a type.
  void Dialogi(const QString& Polku, int Tyyppi, std::function<void(TCsvForm&)> Lisaa = {}) {
    // Path, type and extra step are captured by value, because the answer runs only when the
    // dialog opens, long after this method has returned. The cast to a reference throws if some
    // other form comes up.
    FScript.ExpectModal(QStringLiteral("Tiedonsiirron asetukset"), [=](TCustomForm& F) {
      auto& f = dynamic_cast<TCsvForm&>(F);
      f.Polku->Edit()->SetText(Polku);
      ValitseTyyppi(f, Tyyppi);
      if (Lisaa) Lisaa(f);
      f.Siirra->Click();
      return f.ModalResult();
    });
  }
  void Yhteenveto() {
    FScript.ExpectModal(QStringLiteral("Hae CSV-tiedostosta"), [](TCustomForm& F) {
      auto& y = dynamic_cast<TZuzoderuzidYhtVetoForm&>(F);
      y.Siirra->Click();
      return y.ModalResult();
    });
  }
  // A dialog shown for reading a file directly.
  std::unique_ptr<TCsvForm> Lomake(TCsvSiirtoSuunta Suunta, int Tyyppi, const QString& Polku, bool Utf8) {
    // School and direction are set before FormShow, the type, path and character set after it:
    // FormShow makes choices of its own, which would otherwise replace the ones made here.
    auto f = std::make_unique<TCsvForm>();
    f->SetKoulu(FKoulu);
    f->SetSiirtoSuunta(Suunta);
    f->FormShow();
    ValitseTyyppi(*f, Tyyppi);
    f->Polku->Edit()->SetText(Polku);
    (Utf8 ? f->UTF8 : f->Ansi)->SetChecked(true);
    return f;
  }
  QTemporaryDir FDir;
};

TEST_F(CsvFormTest, ImportSendsEachLineWithItsTypeAndListsWhatWent) {
  // The first line has no type field and goes out with the dialog's type 8. The second brings its
  // own type 2, which wins over the dialog's; the field is cut down to the bare number.
  Kirjoita(Tiedosto("luokat.csv"), "\"7X\",\"7\"\r\n\"TYPE:2\",\"#T9\",\"0\",\"Uusi\",\"Olli\",\"UO\"\r\n");
  TViestiListaKaappaus kaappaus;
  Dialogi(Tiedosto("luokat.csv"), 8);
  Yhteenveto();
  TForm omistaja;
  HaeCsvTiedostosta(&omistaja, FKoulu, vakrityyppi::Oppilas);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const auto pyynnot = FServer.Tuonti().Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].SchoolId, FKoulu->KouluId());
  EXPECT_EQ(pyynnot[0].JJarjId, 0u);
  EXPECT_EQ(pyynnot[0].GridId, 0u);
  EXPECT_TRUE(pyynnot[0].Flags.isEmpty());
  EXPECT_EQ(pyynnot[0].Lines, (QStringList{QStringLiteral("\"8\",\"7X\",\"7\""),
                                           QStringLiteral("\"2\",\"#T9\",\"0\",\"Uusi\",\"Olli\",\"UO\"")}));
  EXPECT_EQ(kaappaus.Listoja, 1);
  EXPECT_EQ(kaappaus.Otsikko, QStringLiteral("Tiedonsiirrossa siirtyvät tiedot (2 kpl)"));
  // A heading row and one row for each of the two lines sent.
  ASSERT_EQ(kaappaus.Rivit.size(), 3);
  EXPECT_EQ(kaappaus.Rivit[1], QStringLiteral("Luokka\t7X\t"));
  EXPECT_EQ(kaappaus.Rivit[2], QStringLiteral("Opettaja\tUO Uusi Olli\t#T9"));
}

TEST_F(CsvFormTest, AFaultyLineIsListedAndNoSendsNothing) {
  Kirjoita(Tiedosto("opp.csv"), "\"#1\",\"1\",\"A\",\"B\",\"\",\"7A\"\r\n");
  TViestiListaKaappaus kaappaus;
  Dialogi(Tiedosto("opp.csv"), 1);
  // The answer No to this question must end the run before anything reaches the server.
  FScript.ExpectMessage(QStringLiteral("Jatketaanko siirtoa virheistä huolimatta?"), IDNO);
  TForm omistaja;
  HaeCsvTiedostosta(&omistaja, FKoulu, 0);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(FServer.Tuonti().Pyynnot().empty());
  EXPECT_EQ(kaappaus.Listoja, 1);
  EXPECT_EQ(kaappaus.Otsikko, QStringLiteral("Virheelliset rivit tiedonsiirrossa"));
  // The faulty line is shown with its number, counted from 1, and as it stood in the file, without
  // the type in front.
  EXPECT_EQ(kaappaus.Rivit, (QStringList{QStringLiteral("Rivinro\tTieto"),
                                         QStringLiteral("1\t\"#1\",\"1\",\"A\",\"B\",\"\",\"7A\"")}));
}

TEST_F(CsvFormTest, NoTypeOrNoFileKeepsTheDialogOpenAndAMissingFileIsNamed) {
  FScript.ExpectModal(QStringLiteral("Tiedonsiirron asetukset"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TCsvForm&>(F);
    // The first press has no file, the second a file but no type. Both must give the same message
    // and leave the dialog open, hence the two messages queued below.
    f.Siirra->Click();
    EXPECT_EQ(f.ModalResult(), mrNone);
    f.Polku->Edit()->SetText(QStringLiteral("/x.csv"));
    f.TyyppiValinta->ComboBox()->SetItemIndex(-1);
    f.Siirra->Click();
    EXPECT_EQ(f.ModalResult(), mrNone);
    return static_cast<int>(mrCancel);
  });
  FScript.ExpectMessage(QStringLiteral("Valitse luettava CSV-tiedosto ja sen tyyppi."), IDOK);
  FScript.ExpectMessage(QStringLiteral("Valitse luettava CSV-tiedosto ja sen tyyppi."), IDOK);
  TForm omistaja;
  HaeCsvTiedostosta(&omistaja, FKoulu, 0);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();

  // Here the dialog itself is content, as a path and a type are given; only the reading finds that
  // there is no such file.
  const QString puuttuu = Tiedosto("puuttuu.csv");
  Dialogi(puuttuu, 8);
  FScript.ExpectMessage(puuttuu, IDOK);
  HaeCsvTiedostosta(&omistaja, FKoulu, 0);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(FServer.Tuonti().Pyynnot().empty());
}

// Enter in the path goes on to the type; Enter in the type is the
// transfer button; other keys pass.
TEST_F(CsvFormTest, EnterMovesFromThePathToTheTypeAndThenTransfers) {
  FScript.ExpectModal(QStringLiteral("Tiedonsiirron asetukset"), [this](TCustomForm& F) {
    auto& f = dynamic_cast<TCsvForm&>(F);
    f.Polku->Edit()->SetText(Tiedosto("a.csv"));
    ValitseTyyppi(f, 8);
    QChar a(u'a');
    // The handlers get the key by reference. An ordinary key must come back unchanged, while Enter
    // is nulled to show that it has been used.
    f.PolkuKeyPress(nullptr, a);
    f.TyyppiValintaKeyPress(nullptr, a);
    EXPECT_EQ(a, QChar(u'a'));
    EXPECT_EQ(f.ModalResult(), mrNone);
    f.Polku->Edit()->SetFocus();
    // The focus may rest on the type field or on the combo box inside it, so both are asked.
    EXPECT_FALSE(f.TyyppiValinta->Focused() || f.TyyppiValinta->ComboBox()->Focused());
    QChar enter(13);
    f.PolkuKeyPress(nullptr, enter);
    EXPECT_TRUE(enter.isNull());
    EXPECT_TRUE(f.TyyppiValinta->Focused() || f.TyyppiValinta->ComboBox()->Focused());
    EXPECT_EQ(f.ModalResult(), mrNone);
    // The previous handler nulled the key, so it is set again for the second press.
    enter = QChar(13);
    f.TyyppiValintaKeyPress(nullptr, enter);
    EXPECT_TRUE(enter.isNull());
    EXPECT_EQ(f.ModalResult(), mrOk);
    // Leaves with cancel although the second Enter had set OK, so the run does not go on to read
    // a.csv, which was never written.
    return static_cast<int>(mrCancel);
  });
  TForm omistaja;
  HaeCsvTiedostosta(&omistaja, FKoulu, 0);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(FServer.Tuonti().Pyynnot().empty());
}

TEST_F(CsvFormTest, HostileFilesGiveListedLinesOrReadCleanly) {
  QByteArray roska;
  // As 37 is odd, the formula goes through all 256 byte values before it repeats, so 4096 bytes
  // hold each value sixteen times, quotes, line ends and zero among them.
  for (int i = 0; i < 4096; ++i) roska += static_cast<char>((i * 37 + 11) % 256);
  const QByteArray pitka = "\"" + QByteArray(1 << 20, 'x') + "\",\"7\"";
  struct {
    const char* Nimi;
    QByteArray Data;
    bool Utf8;
    // A -1 asks only that faulty lines are listed, whatever their number; 0 means that the file
    // must read through and give the lines of the next field.
    int Virheita;      // faulty lines listed
    QStringList Rivit;  // lines kept when there is none
  } tapaukset[] = {
      {"binary junk", roska, false, -1, {}},
      {"an unclosed quote", "\"7A,\"7\r\n", false, 0, {QStringLiteral("\"8\",\"7A,\"7")}},
      {"a 1 MB line", pitka, false, 0, {QStringLiteral("\"8\",") + QString::fromLatin1(pitka)}},
      {"CR-only line ends", "\"7A\",\"7\"\r\"7B\",\"7\"\r", false, 0,
       {QStringLiteral("\"8\",\"7A\",\"7\""), QStringLiteral("\"8\",\"7B\",\"7\"")}},
      {"bad UTF-8", "\"7\xC4\",\"7\"\r\n\"7B\",\"7\"\r\n", true, 1, {}},
      {"a NUL byte", QByteArray("\"7A\",\"7\0\"\r\n", 11), false, 1, {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Kirjoita(Tiedosto("h.csv"), t.Data);
    auto f = Lomake(CsvTuo, 8, Tiedosto("h.csv"), t.Utf8);
    // Made anew for each case, so its count of lists starts from the beginning.
    TViestiListaKaappaus kaappaus;
    if (t.Virheita != 0) {
      FScript.ExpectMessage(QStringLiteral("Jatketaanko"), IDNO);
      EXPECT_FALSE(f->LueTiedosto());
      EXPECT_EQ(kaappaus.Listoja, 1);
      if (t.Virheita > 0) {
        EXPECT_EQ(f->Virheet()->ErrorCount(), t.Virheita);
      }
    } else {
      EXPECT_TRUE(f->LueTiedosto());
      EXPECT_EQ(Rivit(*f->CsvBuf()), t.Rivit);
    }
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
}

TEST_F(CsvFormTest, TheTypeFieldIsCutAsWrittenQuotedOrNot) {
  // The first line has its type field without quotes and still gives type 2. In the second the
  // type is not a number: the field is cut all the same, and the dialog's type 8 takes its place.
  Kirjoita(Tiedosto("t.csv"), "TYPE:2,\"#T\",\"0\",\"N\",\"E\",\"L\"\r\n\"TYPE:x\",\"7A\"\r\n");
  auto f = Lomake(CsvTuo, 8, Tiedosto("t.csv"), false);
  ASSERT_TRUE(f->LueTiedosto());
  EXPECT_EQ(Rivit(*f->CsvBuf()), (QStringList{QStringLiteral("\"2\",\"#T\",\"0\",\"N\",\"E\",\"L\""),
                                             QStringLiteral("\"8\",\"7A\"")}));
}

// Every kind of the demo school in the transfer flavour reads back whole.
TEST_F(CsvFormTest, EveryKindWrittenInTheTransferFlavourReadsBackWithoutFaults) {
  // This form only tells which types the dialog offers; each type is then written and read with
  // forms of its own.
  auto lomake = Lomake(CsvVie, 1, QString(), true);
  std::vector<int> tyypit;
  for (const auto& i : lomake->TyyppiValinta->Items()) tyypit.push_back(i->Number);
  ASSERT_GE(tyypit.size(), 12u);
  int rivejaYhteensa = 0;
  for (int tyyppi : tyypit) {
    SCOPED_TRACE(tyyppi);
    auto vie = Lomake(CsvVie, tyyppi, Tiedosto("k.csv"), true);
    TCsvExporter e;
    e.SetKoulu(FKoulu);
    e.DoExport(vie->CsvBuf(), tyyppi);
    ASSERT_TRUE(vie->KirjoitaTiedosto());
    QStringList odotettu;
    // Skips the three bytes of the byte order mark. Splitting at the line feed leaves a carriage
    // return at the end of each row, which chopped takes off.
    for (const QByteArray& r : Lue(Tiedosto("k.csv")).mid(3).split('\n')) {
      if (r.isEmpty()) continue;
      QString s = QString::fromUtf8(r.chopped(1));
      const int loppu = s.indexOf(QStringLiteral("\","));
      ASSERT_TRUE(s.startsWith(QStringLiteral("\"TYPE:"))) << s.toStdString();
      // The opening quote and TYPE: take six characters. In "TYPE:8","7A" the closing quote is at
      // 7, so the number is the one character from 6 and the rest starts at 9, giving "8","7A".
      odotettu << QStringLiteral("\"") + s.mid(6, loppu - 6) + QStringLiteral("\",") + s.mid(loppu + 2);
    }
    // The form is set to the Ansi character set although the file is UTF-8 with its mark; the text
    // must come back right in spite of that.
    auto tuo = Lomake(CsvTuo, tyyppi, Tiedosto("k.csv"), false);
    ASSERT_TRUE(tuo->LueTiedosto());
    EXPECT_EQ(tuo->Virheet()->ErrorCount(), 0);
    EXPECT_EQ(Rivit(*tuo->CsvBuf()), odotettu);
    rivejaYhteensa += static_cast<int>(odotettu.size());
  }
  // Keeps the comparisons above from passing on empty exports alone.
  EXPECT_GT(rivejaYhteensa, 50);
}

// The two menu runs over the fake server: written by one, read by the
// other, sent as the file's lines with their type fields cut.
TEST_F(CsvFormTest, TheExportAndImportRunsRoundTripTheDemoSchool) {
  const QString polku = Tiedosto("ryhmat.csv");
  Dialogi(polku, 4);
  FScript.ExpectMessage(QStringLiteral("Tiedot on tallennettu tiedostoon ") + polku, IDOK);
  TForm omistaja;
  TeeCsvTiedosto(&omistaja, FKoulu, vakrityyppi::Ryhma, QByteArray());
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const QByteArray data = Lue(polku);
  ASSERT_TRUE(data.startsWith("\xEF\xBB\xBF"));
  QStringList odotettu;
  // The expected lines are made from the written file itself, so the import is measured against
  // what the export really produced.
  for (QString s : QString::fromUtf8(data.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const int loppu = s.indexOf(QStringLiteral("\","));
    odotettu << QStringLiteral("\"") + s.mid(6, loppu - 6) + QStringLiteral("\",") + s.mid(loppu + 2);
  }
  TViestiListaKaappaus kaappaus;
  Dialogi(polku, 4);
  Yhteenveto();
  HaeCsvTiedostosta(&omistaja, FKoulu, vakrityyppi::Ryhma);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const auto pyynnot = FServer.Tuonti().Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].Lines, odotettu);
  // Nothing may follow the fields that the fake server knows how to read.
  EXPECT_TRUE(pyynnot[0].Rest.isEmpty());
  EXPECT_EQ(kaappaus.Listoja, 1);
}

TEST_F(CsvFormTest, AFileThatCannotBeWrittenIsReported) {
  // The folder does not exist, so opening the file fails. Only the message of failure is queued,
  // none of success.
  Dialogi(QStringLiteral("/nonexistent-folder/x.csv"), 8);
  FScript.ExpectMessage(QStringLiteral("Siirtotiedostoa ei tallennettu!"), IDOK);
  TForm omistaja;
  TeeCsvTiedosto(&omistaja, FKoulu, 0, QByteArray());
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(CsvFormTest, EncodingsAndLineBreaksByteForByte) {
  auto* opp = VakriOlioAs<TResurssi>(FKoulu->Oppilaat(), 0);
  // The name holds letters outside ASCII and a line break. The transfer flavour writes the break
  // as #13#10, the other as one space; in Ansi each of the three letters takes one byte, in UTF-8
  // two.
  opp->SetNimi(QStringLiteral("Ärjä\r\nÖ"));
  TSafeTList valittu;
  valittu.Add(VakriItem(opp));
  struct {
    bool Siirto, Utf8;
    QByteArray Nimi;
  } tapaukset[] = {
      {true, true, "\xC3\x84rj\xC3\xA4#13#10\xC3\x96"},
      {false, true, "\xC3\x84rj\xC3\xA4 \xC3\x96"},
      {false, false, "\xC4rj\xE4 \xD6"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi.toStdString());
    auto f = Lomake(CsvVie, 1, Tiedosto("e.csv"), t.Utf8);
    (t.Siirto ? f->SiirraZuvuzur : f->SiirraErotin)->SetChecked(true);
    // The character set is picked only for the separator flavour, since the transfer flavour fixes
    // it to UTF-8.
    if (!t.Siirto) (t.Utf8 ? f->UTF8 : f->Ansi)->SetChecked(true);
    TCsvExporter e;
    e.SetKoulu(FKoulu);
    // The exporter does not read the form's buttons, so it has to be told the flavour separately.
    e.SetZuvuzurSiirto(t.Siirto);
    e.SetValitutBuffer(OlioListaIdxBuf(&valittu));
    e.DoExport(f->CsvBuf(), 1);
    ASSERT_TRUE(f->KirjoitaTiedosto());
    const QByteArray data = Lue(Tiedosto("e.csv"));
    EXPECT_EQ(data.startsWith("\xEF\xBB\xBF"), t.Utf8);
    EXPECT_TRUE(data.endsWith("\r\n"));
    EXPECT_TRUE(data.contains("\"" + t.Nimi + "\"")) << data.toStdString();
    // As many line ends as rows: the break inside the name has not got through to split its row.
    EXPECT_EQ(data.count("\r\n"), f->CsvBuf()->Count());
  }
}

TEST_F(CsvFormTest, ExportChoicesFollowTheFlavourAndTheSelection) {
  TSafeTList valitut;
  valitut.Add(FKoulu->Oppilaat()->Items(0));
  valitut.Add(FKoulu->Oppilaat()->Items(1));
  TCsvForm f;
  f.SetKoulu(FKoulu);
  f.SetSiirtoSuunta(CsvVie);
  f.SetSiirtoTyyppi(vakrityyppi::Oppilas);
  f.SetValitutBuffer(OlioListaIdxBuf(&valitut));
  f.FormShow();
  EXPECT_EQ(f.ValittuTyyppi(), 1);
  EXPECT_TRUE(f.Valitut->Enabled());
  EXPECT_TRUE(f.Valitut->Checked());
  EXPECT_FALSE(f.Ansi->Enabled());
  EXPECT_FALSE(f.UTF8->Enabled());
  EXPECT_TRUE(f.UTF8->Checked());
  f.SiirraErotin->SetChecked(true);
  EXPECT_TRUE(f.Ansi->Enabled());
  f.Ansi->SetChecked(true);
  f.SiirraZuvuzur->SetChecked(true);
  EXPECT_TRUE(f.UTF8->Checked()) << "the transfer flavour is always UTF-8";
  // The selection holds students, so for type 2 it cannot be used, and the choice falls back to
  // all.
  ValitseTyyppi(f, 2);
  f.TyyppiValintaChange();
  EXPECT_FALSE(f.Valitut->Enabled());
  EXPECT_TRUE(f.Kaikki->Checked());

  // Only the two chosen students and their classes are written.
  TSafeStringListCRLFBuffer b;
  TCsvExporter e;
  e.SetKoulu(FKoulu);
  e.SetValitutBuffer(f.ValitutBuffer());
  e.DoExport(&b, 1);
  int oppilaita = 0;
  // Class rows are written too, so only rows of type 1 are counted.
  for (const QString& r : Rivit(b)) oppilaita += r.startsWith(QStringLiteral("\"TYPE:1\"")) ? 1 : 0;
  EXPECT_EQ(oppilaita, 2);
}

// Both directions rendered at 96 dpi.
TEST_F(CsvFormTest, RenderedDialogsStackTheirBoxes) {
  for (TCsvSiirtoSuunta s : {CsvTuo, CsvVie}) {
    SCOPED_TRACE(s);
    TCsvForm f;
    f.SetKoulu(FKoulu);
    f.SetSiirtoSuunta(s);
    f.SetSiirtoTyyppi(vakrityyppi::Opettaja);
    f.Show();
    // Lets the pending layout and painting happen before the picture is taken.
    Application->ProcessMessages();
    const QImage kuva = f.Widget()->grab().toImage();
    ASSERT_TRUE(kuva.save(
        testsupport::RenderPath(s == CsvTuo ? QStringLiteral("csv_tuonti.png") : QStringLiteral("csv_vienti.png"))));
    // Hidden boxes take no room in the stack, so the import dialog is measured by its two visible
    // ones.
    std::vector<TGroupBox*> laatikot;
    for (TGroupBox* g : {f.Siirrettavat, f.Asetukset, f.SiirronTyyppi, f.Merkkisarja})
      if (g->Visible()) laatikot.push_back(g);
    ASSERT_EQ(laatikot.size(), s == CsvVie ? 4u : 2u);
    EXPECT_EQ(laatikot[0]->Top(), 5);
    for (size_t i = 1; i < laatikot.size(); ++i)
      EXPECT_EQ(laatikot[i]->Top(), laatikot[i - 1]->Top() + laatikot[i - 1]->Height() + 5);
    EXPECT_EQ(f.Siirra->Top(), f.Merkkisarja->Top() + f.Merkkisarja->Height() + 3);
    EXPECT_EQ(f.Paluu->Top(), f.Siirra->Top());
    EXPECT_EQ(f.ClientHeight(), f.Siirra->Top() + f.Siirra->Height() + 8);
    EXPECT_EQ(f.btnSelaa->Height(), 23);
    EXPECT_EQ(f.Siirra->Caption(), s == CsvVie ? QStringLiteral("Tallenna") : QStringLiteral("Siirrä"));
    EXPECT_EQ(f.ValittuTyyppi(), 2);
    // Between the boxes the dialog's face shows; the buttons are inside.
    const QRgb tausta = kuva.pixel(2, 2);
    EXPECT_EQ(kuva.pixel(2, f.Merkkisarja->Top() - 2), tausta);
    EXPECT_LE(f.Paluu->Left() + f.Paluu->Width(), f.ClientWidth());
    f.Hide();
  }
}

}  // namespace csvformtest

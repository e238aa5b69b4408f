// The crash reporter, reached as a person reaches it: a menu command of a
// window raises, the exception comes to the message loop, and the
// reporter's window is driven by clicks and keys.
#include "platform/CrashReporter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/StdCtrls.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace raporttitesti {

__attribute__((noinline)) void LaskeSumma(int Arvo) {
  if (Arvo > 0) throw EConvertError(QStringLiteral("'%1' ei ole luku").arg(Arvo));
}

}  // namespace raporttitesti

namespace {

using syote::Klikkaa;

class CrashReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CrashReporter.Reset();
    TCrashReportTexts& t = CrashReporter->Texts();
    t.Title = QStringLiteral("Virhe");
    t.Message = QStringLiteral("Ohjelmassa tapahtui odottamaton virhe.");
    t.Save = QStringLiteral("Tallenna");
    t.Show = QStringLiteral("Näytä");
    t.Print = QStringLiteral("Tulosta");
    t.Send = QStringLiteral("Lähetä");
    t.Continue = QStringLiteral("Jatka");
    t.Restart = QStringLiteral("Käynnistä uudelleen");
    t.Close = QStringLiteral("Sulje");
    t.Details = QStringLiteral("Lisätiedot");
    t.Ok = QStringLiteral("Ok");
    t.SendFailed = QStringLiteral("Lähetys epäonnistui");
    t.SendTitle = QStringLiteral("Lähetä");
    CrashReporter->Install();

    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Laskin"));
    Form->SetClientSize(400, 200);
    auto* menu = new TMainMenu(Form.get());
    auto* toiminnot = new TMenuItem(menu);
    toiminnot->SetCaption(QStringLiteral("&Toiminnot"));
    menu->Items()->Add(toiminnot);
    auto* kaada = new TMenuItem(menu);
    kaada->SetCaption(QStringLiteral("&Laske summa"));
    kaada->OnClick = [](TObject*) { raporttitesti::LaskeSumma(7); };
    toiminnot->Add(kaada);
    auto* laske = new TMenuItem(menu);
    laske->SetCaption(QStringLiteral("Laske &kerran"));
    laske->OnClick = [this](TObject*) { ++Laskettu; };
    toiminnot->Add(laske);
    Form->SetMenu(menu);
    Form->Show();
  }
  void TearDown() override {
    Form.reset();
    CrashReporter.Reset();
    Application->ProcessMessages();
  }

  // The menu command that raises, chosen with the mouse.
  void KaadaValikosta() { ASSERT_TRUE(syote::ValitseValikosta(Form.get(), QStringLiteral("Toiminnot"), QStringLiteral("Laske summa"))); }
  // The reporter's window as the script hands it.
  static TCrashReportForm& Ikkuna(TCustomForm& F) { return dynamic_cast<TCrashReportForm&>(F); }

  std::unique_ptr<TForm> Form;
  int Laskettu = 0;
  TInteractionScript Script;
};

// The window shows the program's texts and the exception; "Jatka" goes
// back to the window that raised, which goes on working: its other
// command runs, and the same command raising again is reported again.
TEST_F(CrashReporterTest, AMenuCommandThatRaisesShowsTheReporterAndJatkaGoesOn) {
  QStringList napit;
  QString poikkeus;
  Script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
    TCrashReportForm& r = Ikkuna(F);
    EXPECT_EQ(r.MessageLabel->Caption(), QStringLiteral("Ohjelmassa tapahtui odottamaton virhe."));
    poikkeus = r.ExceptionMemo->Text();
    for (TButton* b : {r.SendBtn, r.SaveBtn, r.PrintBtn, r.ShowBtn, r.ContinueBtn, r.RestartBtn, r.CloseBtn})
      napit << (b->Visible() ? b->Caption() : QString());
    // Every button inside the window, none over another.
    for (TButton* b : {r.SendBtn, r.SaveBtn, r.PrintBtn, r.ShowBtn, r.ContinueBtn, r.RestartBtn, r.CloseBtn}) {
      EXPECT_LE(b->Left() + b->Width(), r.ClientWidth()) << b->Caption().toStdString();
      EXPECT_LE(b->Top() + b->Height(), r.ClientHeight()) << b->Caption().toStdString();
    }
    EXPECT_LE(r.ShowBtn->Left() + r.ShowBtn->Width(), r.ClientWidth());
    Klikkaa(r.ContinueBtn);
    return r.ModalResult();
  });
  KaadaValikosta();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(poikkeus, QStringLiteral("EConvertError: '7' ei ole luku"));
  EXPECT_EQ(napit, QStringList({"Lähetä", "Tallenna", "Tulosta", "Näytä", "Jatka", "Käynnistä uudelleen", "Sulje"}));
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(CrashReporter->Window(), nullptr);

  ASSERT_TRUE(syote::ValitseValikosta(Form.get(), QStringLiteral("Toiminnot"), QStringLiteral("Laske kerran")));
  EXPECT_EQ(Laskettu, 1);
  // Esc continues too.
  Script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
    syote::Nappain(&F, Qt::Key_Escape);
    return F.ModalResult();
  });
  KaadaValikosta();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(Application->Terminated());
}

// The window opens with the keyboard on "Jatka", the button drawn as the
// default one: Enter continues and asks for no report to send. Tab to
// "Lähetä" moves the mark there with the keyboard.
TEST_F(CrashReporterTest, EnterContinuesFromTheButtonDrawnAsTheDefaultOne) {
  int lahetetty = 0;
  CrashReporter->OnSend = [&](const QString&, const TCrashReport&, const std::function<void(TCrashSendStage)>&,
                              QString&) {
    ++lahetetty;
    return true;
  };
  const auto piirretty = [](TButton* b) { return static_cast<QPushButton*>(b->Widget())->isDefault(); };
  Script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
    TCrashReportForm& r = Ikkuna(F);
    Application->ProcessMessages();
    EXPECT_TRUE(r.ContinueBtn->Focused());
    EXPECT_EQ(QApplication::focusWidget(), r.ContinueBtn->Widget());
    for (TButton* b : {r.SendBtn, r.SaveBtn, r.PrintBtn, r.ShowBtn, r.ContinueBtn, r.RestartBtn, r.CloseBtn})
      EXPECT_EQ(piirretty(b), b == r.ContinueBtn) << b->Caption().toStdString();
    // Shift+Tab back to "Näytä", then on to "Jatka" again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(r.ShowBtn->Focused());
    EXPECT_TRUE(piirretty(r.ShowBtn));
    EXPECT_FALSE(piirretty(r.ContinueBtn));
    syote::Nappain(&F, Qt::Key_Tab);
    EXPECT_TRUE(piirretty(r.ContinueBtn));
    syote::Nappain(&F, Qt::Key_Return);
    return F.ModalResult();
  });
  KaadaValikosta();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(lahetetty, 0);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(Form->Visible());
}

// "Tallenna" writes the whole report where the user chose: the exception,
// where it was made, the program; "Näytä" shows the same text.
TEST_F(CrashReporterTest, TallennaWritesTheReportAndNaytaShowsIt) {
  const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("raportti")) + QStringLiteral("raportti.txt");
  QString naytetty;
  QString ehdotettu;
  Script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
    TCrashReportForm& r = Ikkuna(F);
    Klikkaa(r.SaveBtn);
    ehdotettu = Script.LastFile().FileName;
    Klikkaa(r.ShowBtn);
    Klikkaa(r.ContinueBtn);
    return r.ModalResult();
  });
  Script.ExpectSaveFile(QStringLiteral("Tallenna"), tiedosto);
  Script.ExpectModal(QStringLiteral("Lisätiedot"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TCrashDetailsForm&>(F);
    naytetty = d.ReportMemo->Text();
    EXPECT_EQ(d.OkBtn->Caption(), QStringLiteral("Ok"));
    // Enter presses Ok.
    syote::Nappain(&F, Qt::Key_Return);
    return F.ModalResult();
  });
  KaadaValikosta();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(ehdotettu.startsWith(QLatin1String("bugreport-"))) << ehdotettu.toStdString();
  const QString tallennettu = QString::fromUtf8(testsupport::ReadAll(tiedosto));
  EXPECT_TRUE(tallennettu.contains(QLatin1String("exception class   : EConvertError\r\n"))) << tallennettu.toStdString();
  EXPECT_TRUE(tallennettu.contains(QLatin1String("exception message : '7' ei ole luku\r\n")));
  EXPECT_TRUE(tallennettu.contains(QLatin1String("call stack:\r\n")));
  // The stack of the place that raised, not of the message loop that
  // caught it.
  const qsizetype pino = tallennettu.indexOf(QLatin1String("call stack:\r\n"));
  EXPECT_GT(tallennettu.indexOf(QLatin1String("raporttitesti::LaskeSumma(int)")), pino) << tallennettu.toStdString();
  EXPECT_FALSE(tallennettu.contains(QLatin1String("TApplication::HandleException"))) << tallennettu.toStdString();
  EXPECT_EQ(naytetty.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            QString(tallennettu).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// "Tulosta" prints the report on the printer chosen.
TEST_F(CrashReporterTest, TulostaPrintsTheReport) {
  const QString pdf = testsupport::NewTempFolder(QStringLiteral("raporttitulostus")) + QStringLiteral("r.pdf");
  auto* kirjoitin = new TPrinter;
  kirjoitin->AddFilePrinter(QStringLiteral("PDF"), pdf, 150);
  SetPrinter(kirjoitin);
  Script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
    Klikkaa(Ikkuna(F).PrintBtn);
    Klikkaa(Ikkuna(F).ContinueBtn);
    return F.ModalResult();
  });
  Script.ExpectPrint(false, [](TPrintRequest& r) {
    EXPECT_EQ(r.PrinterName, QStringLiteral("PDF"));
    return true;
  });
  KaadaValikosta();
  SetPrinter(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_TRUE(QFile::exists(pdf));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "no pdftotext";
  QProcess p;
  p.start(pdftotext, {pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(teksti.contains(QLatin1String("EConvertError"))) << teksti.toStdString();
  EXPECT_TRUE(teksti.contains(QLatin1String("raporttitesti::LaskeSumma"))) << teksti.toStdString();
}

// "Käynnistä uudelleen" starts the program anew and ends this one;
// "Sulje" ends it; without anything to continue (the program's block has
// ended) there is no "Jatka" and Esc closes.
TEST_F(CrashReporterTest, RestartAndCloseEndTheMessageLoop) {
  const struct {
    const char* Nimi;
    bool Uudelleen;
    bool Esc;
  } tapaukset[] = {{"restart", true, false}, {"close", false, false}, {"escape after the block", false, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    int kaynnistetty = 0;
    CrashReporter->OnRestart = [&] { ++kaynnistetty; };
    bool jatkaNakyy = true;
    Script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
      TCrashReportForm& r = Ikkuna(F);
      jatkaNakyy = r.ContinueBtn->Visible();
      if (t.Esc)
        syote::Nappain(&F, Qt::Key_Escape);
      else
        Klikkaa(t.Uudelleen ? r.RestartBtn : r.CloseBtn);
      return r.ModalResult();
    });
    if (t.Esc) {
      // The program's last handler reports what ended its block.
      EXPECT_EQ(CrashReporter->Report(EConvertError(QStringLiteral("x")), false), TCrashReporter::caClose);
      EXPECT_FALSE(jatkaNakyy);
    } else {
      KaadaValikosta();
      EXPECT_TRUE(jatkaNakyy);
      EXPECT_TRUE(Application->Terminated());
    }
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(kaynnistetty, t.Uudelleen ? 1 : 0);
    // A terminated application cannot be put back: a new one for the next.
    Form.reset();
    CrashReporter->OnRestart = nullptr;
    Application.Reset();
    SetUp();
  }
}

// "Lähetä": the assistant asks the contact details and what the user was
// doing, then the report goes to the program's sending, the progress
// window naming each stage; a failure is told with the reason; cancelling
// the assistant sends nothing.
TEST_F(CrashReporterTest, LahetaAsksThroughTheAssistantAndSendsTheReport) {
  struct TLahetys {
    QString Tiedosto;
    QString Sisalto;
    TCrashReport Raportti;
    std::vector<TCrashSendStage> Vaiheet;
  };
  const struct {
    const char* Nimi;
    bool Peru;
    bool Ohita;
    bool Onnistuu;
  } tapaukset[] = {{"sent", false, false, true},
                   {"contact page skipped", false, true, true},
                   {"refused", false, false, false},
                   {"cancelled", true, false, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    std::vector<TLahetys> lahetetyt;
    int nimetty = 0;
    CrashReporter->OnAssistant = [&](TCrashAssistant& A) {
      ++nimetty;
      if (TCrashAssistantPage* p = A.Page(QStringLiteral("ContactForm"))) p->SetSubTitle(QStringLiteral("Yhteystiedot"));
    };
    CrashReporter->OnSend = [&](const QString& Tiedosto, const TCrashReport& R,
                                const std::function<void(TCrashSendStage)>& Vaihe, QString& Syy) {
      TLahetys l{Tiedosto, QString::fromUtf8(testsupport::ReadAll(Tiedosto)), R, {}};
      for (TCrashSendStage s : {csAddAttachment, csSendingAttachment, csSendingMail, csFinishing}) {
        Vaihe(s);
        l.Vaiheet.push_back(s);
      }
      lahetetyt.push_back(l);
      if (!t.Onnistuu) Syy = QStringLiteral("Ei yhteyttä");
      return t.Onnistuu;
    };
    QString alaotsikko;
    Script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
      Klikkaa(Ikkuna(F).SendBtn);
      Klikkaa(Ikkuna(F).ContinueBtn);
      return F.ModalResult();
    });
    Script.ExpectModal(QStringLiteral("ContactForm"), [&](TCustomForm& F) {
      auto& s = dynamic_cast<TCrashAssistantPage&>(F);
      alaotsikko = s.SubTitle();
      if (t.Peru) {
        Klikkaa(s.CancelBtn);
        return F.ModalResult();
      }
      if (!t.Ohita) {
        syote::Kirjoita(dynamic_cast<TWinControl*>(F.FindComponent(QStringLiteral("NameEdit"))),
                        QStringLiteral("Maija Meikäläinen"));
        syote::Kirjoita(dynamic_cast<TWinControl*>(F.FindComponent(QStringLiteral("EmailEdit"))),
                        QStringLiteral("maija@example.fi"));
      }
      Klikkaa(t.Ohita ? s.SkipBtn : s.ContinueBtn);
      return F.ModalResult();
    });
    if (!t.Peru)
      Script.ExpectModal(QStringLiteral("DetailsForm"), [&](TCustomForm& F) {
        auto& s = dynamic_cast<TCrashAssistantPage&>(F);
        syote::Kirjoita(dynamic_cast<TWinControl*>(F.FindComponent(QStringLiteral("DetailsMemo"))),
                        QStringLiteral("Laskin summaa"));
        Klikkaa(s.ContinueBtn);
        return F.ModalResult();
      });
    if (!t.Onnistuu) Script.ExpectMessage(QStringLiteral("Lähetys epäonnistui"), IDOK);
    KaadaValikosta();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(nimetty, 1);
    EXPECT_EQ(alaotsikko, QStringLiteral("Yhteystiedot"));
    if (t.Peru) {
      EXPECT_TRUE(lahetetyt.empty());
      continue;
    }
    ASSERT_EQ(lahetetyt.size(), 1u);
    const TLahetys& l = lahetetyt[0];
    EXPECT_TRUE(l.Sisalto.contains(QLatin1String("exception class   : EConvertError"))) << l.Sisalto.toStdString();
    EXPECT_TRUE(l.Sisalto.contains(QLatin1String("description       : Laskin summaa")));
    EXPECT_EQ(l.Raportti.Description, QStringLiteral("Laskin summaa"));
    EXPECT_EQ(l.Raportti.ContactName, t.Ohita ? QString() : QStringLiteral("Maija Meikäläinen"));
    EXPECT_EQ(l.Raportti.ContactEmail, t.Ohita ? QString() : QStringLiteral("maija@example.fi"));
    EXPECT_EQ(l.Sisalto.contains(QStringLiteral("contact name      : Maija Meikäläinen")), !t.Ohita);
    // The file was the program's own and is gone.
    EXPECT_FALSE(QFile::exists(l.Tiedosto));
    if (!t.Onnistuu) {
      EXPECT_EQ(Script.LastMessage().Text, QStringLiteral("Lähetys epäonnistui\r\nEi yhteyttä"));
    }
  }
}

// Without a way to send or to restart the program has given, those
// buttons cannot act.
TEST_F(CrashReporterTest, SendAndRestartNeedTheProgramsWays) {
  bool laheta = true, uudelleen = true;
  Script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
    laheta = Ikkuna(F).SendBtn->Enabled();
    uudelleen = Ikkuna(F).RestartBtn->Enabled();
    Klikkaa(Ikkuna(F).SendBtn);
    Klikkaa(Ikkuna(F).ContinueBtn);
    return F.ModalResult();
  });
  KaadaValikosta();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(laheta);
  EXPECT_FALSE(uudelleen);
}

}  // namespace

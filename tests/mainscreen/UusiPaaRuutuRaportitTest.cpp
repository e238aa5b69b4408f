// The main screen's status reports against the fake registry server: what
// is asked, what the printout holds and what ends a report early.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/kysyrivi.h"
#include "mainscreen/MessageBarQueue.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "mainscreen/ShowUsers.h"
#include "platform/DateTime.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "print/TulostusDialogit.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "print/SivutusTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "vakri/model/VakriUser.h"

namespace {

using namespace paaruututest;
using fakeserver::TFakeParams;

// Builds the reply in the server's own grid format, so the report reads it as it would a real
// answer. Rows may differ in length; a short row simply adds no cells for its missing columns.
QByteArray RaportitGrid(const std::vector<QStringList>& Rivit) {
  TServerGrid g;
  for (size_t r = 0; r < Rivit.size(); ++r)
    for (int c = 0; c < Rivit[r].size(); ++c) g.AddText(static_cast<int>(r), c, Rivit[r][c]);
  return g.DataString();
}

// The cells of an HTML printout's rows: text and whether it is shaded.
struct TRaportitSolu {
  QString Teksti;
  bool Varjo = false;
};

// Reads the cells in file order, without regard to rows. The match is non-greedy and ends at the
// first </td>, so a table nested in a cell would be cut short.
std::vector<TRaportitSolu> RaportitSolut(const QString& Html) {
  std::vector<TRaportitSolu> out;
  // The dot must match line breaks too, or a cell written over several lines would be left out.
  static const QRegularExpression re(QStringLiteral("<td([^>]*)>(.*?)</td>"),
                                     QRegularExpression::DotMatchesEverythingOption);
  auto it = re.globalMatch(Html);
  while (it.hasNext()) {
    const auto m = it.next();
    QString t = m.captured(2);
    // Tags inside the cell go first, then the hard spaces: <b>Yhteys&nbsp;B</b> becomes "Yhteys
    // B". Other entities stay as they are written in the file.
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Shading is read from the td tag's own attributes, so a colour set on the row or inside the
    // cell does not count.
    out.push_back({t.trimmed(), m.captured(1).contains(QStringLiteral("#CCEBFF"), Qt::CaseInsensitive)});
  }
  return out;
}

// Reports run here without a print dialog: TVastaus answers in its place and sends the printout to
// an HTML file, which Tekstit and RaportitSolut read back. It also notes the printout's name and
// the paper orientation at that moment, so an empty FNimet proves that a report ended before it
// asked how to print.
class RaportitTest : public PaaRuutuFixture {
 protected:
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    FTiedosto = FFolder + QStringLiteral("raportti.html");
    FVastaus = std::make_unique<TVastaus>(*this);
  }
  void TearDown() override {
    // The answer holds a reference to this fixture and is installed for as long as it lives, so it
    // is removed before the rest is taken down.
    FVastaus.reset();
    SetVakriUser(nullptr);
    PaaRuutuFixture::TearDown();
  }
  // The print dialog answered: an HTML file, or cancelled with FPeruuta.
  // Without it (FVastaus reset) the dialog shows.
  struct TVastaus : TTulostusPalvelut {
    explicit TVastaus(RaportitTest& T) : FTesti(T) {}
    // Returning true means the question has been answered. When cancelled, no target is set but
    // the name and orientation are already noted, so FNimet grows for a cancelled report too.
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      FTesti.FNimet << t.TulosteNimi();
      // Noted here because the report puts the orientation back when it ends, and the test could
      // no longer see it afterwards.
      FTesti.FSuunnat << (GlobalPrinter ? GlobalPrinter->GetOrientation() : vpoPortrait);
      if (FTesti.FPeruuta) return true;
      t.SetTulostusKohde(HtmlTiedosto);
      t.SetTiedosto(FTesti.FTiedosto);
      return true;
    }
    RaportitTest& FTesti;
    // Installs this object as the print service on construction and removes it on destruction,
    // which is why resetting FVastaus is enough to bring the real dialog back.
    TTulostusPalvelutScope FScope{*this};
  };
  std::unique_ptr<TVastaus> FVastaus;
  QString Html() const {
    QFile f(FTiedosto);
    // A file that was not written reads as an empty string, so Tekstit then gives an empty list.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // Finds the command by its number, so the tests do not depend on its place in the list. The
  // ASSERT needs a function returning void, and on failure it leaves this helper but not the
  // calling test.
  static void Aja(TIsoPaaruutu& f, int32_t Nro) {
    ASSERT_GE(f.ToimintoLista->FindIndex(Nro), 0);
    f.ToimintoLista->SetItemIndex(f.ToimintoLista->FindIndex(Nro));
    // The handler is called directly, after the selection it works from has been set.
    f.ToimintoListaClick(f.ToimintoLista);
  }
  // The cell texts in the order of the printout.
  QStringList Tekstit() const {
    QStringList t;
    // Empty cells are dropped so that texts can be compared as one joined string: the row {"",
    // "viesti A1"} leaves just "viesti A1".
    for (const auto& s : RaportitSolut(Html()))
      if (!s.Teksti.isEmpty()) t << s.Teksti;
    return t;
  }

  QString FTiedosto;
  QStringList FNimet;
  QList<TVirtualPrinterOrientation> FSuunnat;
  bool FPeruuta = false;
};

TEST_F(RaportitTest, SmtpReportPrintsTheServerGridUnderItsHeadings) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  // An empty answer ends the report before the print dialog.
  FServer.SetReply("SMTP", QByteArray());
  Aja(f, 8);
  EXPECT_TRUE(FNimet.isEmpty());

  FServer.SetReply("SMTP", RaportitGrid({{"Demokoulu", "smtp.example.fi", "587", "Kyllä", "12", "OK", "1.12.2026"}}));
  Aja(f, 8);
  EXPECT_EQ(FNimet, QStringList{QStringLiteral("SMTP-raportti")});
  EXPECT_EQ(FSuunnat.value(0), vpoPortrait);
  const QStringList t = Tekstit();
  ASSERT_FALSE(t.isEmpty()) << Html().toStdString();
  EXPECT_TRUE(t[0].startsWith(QStringLiteral("SMTP-tilaraportti ")));
  // Joined with a bar, the texts prove order as well as presence: the seven headings must be
  // followed directly by the seven cells of the row.
  EXPECT_TRUE(t.join(QLatin1Char('|')).contains(QStringLiteral(
      "Koulu|Palvelimen osoite|Palvelimen portti|Aktiivinen|Viestien lkm|Tila|Viimeinen viesti|Demokoulu|"
      "smtp.example.fi|587|Kyllä|12|OK|1.12.2026")))
      << t.join(QLatin1Char('|')).toStdString();
  // One request for each run, so the empty first answer was really fetched and the second run
  // asked again.
  EXPECT_EQ(FServer.RequestsFor("SMTP").size(), 2u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(RaportitTest, SmsReportShadesEverySecondConnectionInLandscape) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  ASSERT_NE(GlobalPrinter, nullptr);
  const TVirtualPrinterOrientation ennen = GlobalPrinter->GetOrientation();
  // Text in the first column begins a new connection, and rows with an empty first cell belong to
  // the one above. That makes three groups: A with three rows, B with two and C with one, of which
  // the second is shaded.
  FServer.SetReply("SMPP", RaportitGrid({{"Yhteys A", "a"},
                                         {"", "viesti A1"},
                                         {"", "viesti A2"},
                                         {"Yhteys B", "b"},
                                         {"", "viesti B1"},
                                         {"Yhteys C", "c"}}));
  Aja(f, 9);
  EXPECT_EQ(FNimet, QStringList{QStringLiteral("SMS-raportti")});
  EXPECT_EQ(FSuunnat.value(0), vpoLandscape);
  // The printer is shared by the whole program, so an orientation left at landscape would turn the
  // next printout as well.
  EXPECT_EQ(GlobalPrinter->GetOrientation(), ennen) << "the orientation is put back";
  std::map<QString, bool> varjo;
  // Keyed by text, so a text found twice keeps the shading of its last cell. The rows checked
  // below therefore have texts of their own.
  for (const auto& s : RaportitSolut(Html())) varjo[s.Teksti] = s.Varjo;
  for (const char* t : {"Yhteys A", "viesti A1", "viesti A2", "Yhteys C"}) EXPECT_FALSE(varjo[t]) << t;
  for (const char* t : {"Yhteys B", "viesti B1"}) EXPECT_TRUE(varjo[t]) << t;
  EXPECT_TRUE(varjo.count(QStringLiteral("Korttinumero")) || Tekstit().contains(QStringLiteral("Korttinumero")));

  // A cancelled print dialog prints nothing; the orientation still goes back.
  QFile::remove(FTiedosto);
  // The first run's file is removed above, as otherwise the check after this run would find it.
  FPeruuta = true;
  Aja(f, 9);
  EXPECT_FALSE(QFile::exists(FTiedosto));
  EXPECT_EQ(GlobalPrinter->GetOrientation(), ennen);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// In the preview a report's table begins under its header by the report's
// margin, at the header's left edge and in its columns.
TEST_F(RaportitTest, TheReportsTableStandsUnderItsHeader) {
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  // With the answer removed the print dialog opens, and the preview can be reached through it.
  FVastaus.reset();
  FServer.SetReply("SMTP", RaportitGrid({{"Demokoulu", "smtp.example.fi", "587", "Kyllä", "12", "OK", "1.12.2026"}}));
  FServer.SetReply("SMPP", RaportitGrid({{"Yhteys A", "a"}, {"", "viesti A1"}}));
  // Nro is the report's command number and Marginaali the gap expected between the header's bottom
  // and the table's top: none for report 8 and 100 units for report 9.
  struct TTapaus {
    int32_t Nro;
    int Marginaali;
  };
  for (const TTapaus& t : {TTapaus{8, 0}, TTapaus{9, 100}}) {
    SCOPED_TRACE(t.Nro);
    TInteractionScript script;
    sivutustest::TPaaGridinAlku alku;
    // Queues the dialog steps and fills alku while Aja runs, so it comes before Aja and alku has
    // to stay alive until Aja returns.
    sivutustest::EsikatseleJaMittaa(script, alku);
    Aja(f, t.Nro);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // Checked first, because for report 8 a header bottom and a table top that were both 0 would
    // also pass the next comparison.
    EXPECT_GT(alku.HeaderinAla, 0);
    EXPECT_EQ(alku.Top, alku.HeaderinAla + t.Marginaali);
    EXPECT_EQ(alku.Left, 700);
    EXPECT_EQ(alku.SarakeVasen, alku.HeaderSarakeVasen);
  }
}

// The two sending reports are also commands of the banner's maintenance
// menu, for an administrator with every right.
TEST_F(RaportitTest, StatusReportsAreMaintenanceMenuCommandsOfTheAdministrator) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  f.VersioLabel->Click();
  EXPECT_EQ(f.PaaPopUp->OpenMenu(), nullptr) << "not in the administrator mode";
  // The same click opened nothing a moment ago, so the mode alone decides whether the menu opens.
  // It is turned off again at the end of the test.
  f.Settings().AdminMode = true;
  f.VersioLabel->Click();
  ASSERT_NE(f.PaaPopUp->OpenMenu(), nullptr);
  EXPECT_TRUE(f.SMTPTilarapMenuItem->Visible());
  EXPECT_TRUE(f.SMStilaraporttiMenuttem->Visible());
  EXPECT_EQ(f.SMTPTilarapMenuItem->Caption(), QStringLiteral("SMTP-tilaraportti"));
  EXPECT_EQ(f.SMStilaraporttiMenuttem->Caption(), QStringLiteral("SMS-tilaraportti"));
  f.PaaPopUp->CloseMenu();

  FServer.SetReply("SMTP", RaportitGrid({{"Demokoulu", "smtp.example.fi"}}));
  f.SMTPTilarapMenuItem->Click();
  EXPECT_EQ(FNimet, QStringList{QStringLiteral("SMTP-raportti")});
  FServer.SetReply("SMPP", RaportitGrid({{"Yhteys A", "a"}}));
  f.SMStilaraporttiMenuttem->Click();
  // FNimet gathers names over the whole test, so the list shows both commands in the order they
  // were clicked.
  EXPECT_EQ(FNimet, (QStringList{QStringLiteral("SMTP-raportti"), QStringLiteral("SMS-raportti")}));
  f.Settings().AdminMode = false;
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(RaportitTest, StatusReportItemsStayHiddenWithoutEveryRight) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // This user gets the administrator mode but lacks the rights. The menu opens, so the mode works,
  // and the two items are hidden for want of rights alone.
  f.Settings().AdminMode = true;
  f.VersioLabel->Click();
  ASSERT_NE(f.PaaPopUp->OpenMenu(), nullptr);
  EXPECT_FALSE(f.SMTPTilarapMenuItem->Visible());
  EXPECT_FALSE(f.SMStilaraporttiMenuttem->Visible());
  f.PaaPopUp->CloseMenu();
  f.Settings().AdminMode = false;
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(RaportitTest, SignatureReportAsksAValidDateRangeFirst) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  // Queues the answer to one date box, known by its title. Vastaus is captured by value because
  // the handler runs later, inside Aja, when the argument of this call no longer exists.
  auto pvm = [&script](const QString& Kysymys, const QString& Vastaus) {
    script.ExpectModal(Kysymys, [Vastaus](TCustomForm& Form) {
      // A cast to a reference throws if some other form opens, so the test does not go on with a
      // null pointer.
      auto& q = dynamic_cast<TKysyNimi&>(Form);
      q.Rivi->SetText(Vastaus);
      q.Ok->Click();
      return mrOk;
    });
  };
  // The start after the end asks nothing from the server.
  pvm(QStringLiteral("Aloituspäivämäärä"), QStringLiteral("31.12.2024"));
  pvm(QStringLiteral("Lopetuspäivämäärä"), QStringLiteral("1.1.2024"));
  Aja(f, 11);
  EXPECT_TRUE(FServer.RequestsFor("SIGN").empty());
  // A cancelled end date ends it too.
  pvm(QStringLiteral("Aloituspäivämäärä"), QStringLiteral("1.1.2024"));
  script.ExpectModal(QStringLiteral("Lopetuspäivämäärä"), [](TCustomForm& Form) {
    dynamic_cast<TKysyNimi&>(Form).Hylkaa->Click();
    return mrCancel;
  });
  Aja(f, 11);
  EXPECT_TRUE(FServer.RequestsFor("SIGN").empty());

  // The blank first cell of the second row keeps it with Koulu A, so Koulu B is the second group
  // and gets the shading.
  FServer.SetReply("SIGN", RaportitGrid({{"Koulu A", "2", "5"}, {"", "1", "0"}, {"Koulu B", "0", "3"}}));
  pvm(QStringLiteral("Aloituspäivämäärä"), QStringLiteral("1.1.2024"));
  pvm(QStringLiteral("Lopetuspäivämäärä"), QStringLiteral("31.12.2024"));
  Aja(f, 11);
  const auto pyynnot = FServer.RequestsFor("SIGN");
  ASSERT_EQ(pyynnot.size(), 1u);
  // The dates travel as the raw bytes of a double, so the payload is searched for those bytes and
  // not for a date text.
  EXPECT_TRUE(pyynnot[0].Payload.contains(DoubleToRaw(EncodeDate(2024, 1, 1))));
  EXPECT_TRUE(pyynnot[0].Payload.contains(DoubleToRaw(EncodeDate(2024, 12, 31))));
  ASSERT_EQ(FNimet.size(), 1);
  // The period is part of the printout's name. The dates typed as 1.1.2024 come out with two
  // digits, 01.01.2024, and the line break is \n\r in that order.
  EXPECT_EQ(FNimet[0], QStringLiteral("Sähköisen allekirjoituksen tilaraportti\n\r01.01.2024 - 31.12.2024"));
  std::map<QString, bool> varjo;
  for (const auto& s : RaportitSolut(Html())) varjo[s.Teksti] = s.Varjo;
  EXPECT_FALSE(varjo[QStringLiteral("Koulu A")]);
  EXPECT_TRUE(varjo[QStringLiteral("Koulu B")]);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(RaportitTest, VardaReportFromItsNoticeAndNothingWhenEmpty) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  FServer.SetReply("VARE", TFakeParams().Json("[]").Build());
  f.TulostaVardaVirheraportti();
  EXPECT_TRUE(FNimet.isEmpty()) << "a report that became empty prints nothing";

  // One id comes as a string and the other as a number; both must print as plain text, 1200 and 7.
  FServer.SetReply("VARE", TFakeParams()
                               .Json(R"([{"id":"1200","type":"lapsi","error":"Henkilötunnus puuttuu"},)"
                                     R"({"id":7,"type":"huoltaja","error":"Osoite"}])")
                               .Build());
  // Cleared first so that the message added next is the one the button acts on.
  f.MessageBarQueue()->Clear();
  f.MessageBarQueue()->Add(mbVardaErrors, mbsError, QStringLiteral("2 virhettä Varda-tiedonsiirrossa"),
                           QStringLiteral("Näytä"), QString(), QString(), -1);
  f.HandleMessagebarBtnClick(f.HandleMessagebarBtn);
  EXPECT_EQ(FNimet, QStringList{QStringLiteral("Varda-tiedonsiirron virheraportti")});
  const QString t = Tekstit().join(QLatin1Char('|'));
  EXPECT_TRUE(t.contains(QStringLiteral("Kortti|Tyyppi|Virhe|1200|lapsi|Henkilötunnus puuttuu|7|huoltaja|Osoite")))
      << t.toStdString();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(RaportitTest, WithoutAnInstalledAnswerThePrintDialogAsksAndThePdfIsWritten) {
  FVastaus.reset();
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  FServer.SetReply("SMTP", RaportitGrid({{"Demokoulu", "smtp.example.fi"}}));
  const QString pdf = FFolder + QStringLiteral("smtp.pdf");
  // Shared by both runs below. The change handler is called after the tab index is set, so that
  // the form follows the tab before its button is clicked; on this tab the button leads to the
  // question for a file name.
  const auto pdfTab = [](TCustomForm& d) {
    auto& v = dynamic_cast<TTulostusValintaForm&>(d);
    v.TulostusTapaTab->SetTabIndex(1);
    v.TulostusTapaTabChange(v.TulostusTapaTab);
    v.Kirjoittimelle->Click();
    return static_cast<int>(mrOk);
  };
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), pdfTab);
  script.ExpectSaveFile(QStringLiteral("SMTP-raportti"), pdf);
  Aja(f, 8);
  QFile tiedosto(pdf);
  ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
  // A PDF file begins with these characters, which tells it from an HTML printout or an empty
  // file.
  EXPECT_TRUE(tiedosto.readAll().startsWith("%PDF"));
  // Cancelled: nothing written.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), pdfTab);
  script.ExpectSaveFile(QStringLiteral("SMTP-raportti"), QString());
  // Without this the file of the first run would still be there and the check below would fail.
  QFile::remove(pdf);
  Aja(f, 8);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The report's date box opens over the main screen where the user moved it.
TEST_F(RaportitTest, TheDateBoxOpensOverTheMovedMainScreen) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  f.Widget()->move(25, 15);
  // Lets the form take in the move, so that its Left is up to date for the check and for placing
  // the box.
  Application->ProcessMessages();
  ASSERT_EQ(f.Left(), 25);
  script.ExpectModal(QStringLiteral("Aloituspäivämäärä"), [&f](TCustomForm& Kysymys) {
    // The box is centred on the main screen: with a screen 1000 wide and a box 300 wide, Left
    // would be 25 + 350 = 375. The moved origin has to be part of the sum.
    EXPECT_EQ(Kysymys.Left(), 25 + (f.Width() - Kysymys.Width()) / 2);
    EXPECT_EQ(Kysymys.Top(), 15 + (f.Height() - Kysymys.Height()) / 2);
    // The form's own numbers could be right while the window stands elsewhere, so the widget's
    // real position is compared too.
    EXPECT_EQ(Kysymys.Widget()->pos(), QPoint(Kysymys.Left(), Kysymys.Top()));
    // Cancelling the first date ends the report, so no second box needs an answer and nothing is
    // printed.
    return mrCancel;
  });
  Aja(f, 11);
  EXPECT_TRUE(FNimet.isEmpty());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// What selkar-fakeservers serves a newcomer: the status reports have rows
// and the user list shows the school's other users and everyone logged in,
// the user's own line marked.
TEST_F(RaportitTest, TheDemoServersReportsAndUserListHaveRows) {
  InstallFakeDemoActivity(FServer);
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  Aja(f, 8);
  EXPECT_TRUE(Tekstit().join(QLatin1Char('|')).contains(QStringLiteral("Demokoulu|smtp.demokaupunki.fi|587|Kyllä|128|OK")))
      << Tekstit().join(QLatin1Char('|')).toStdString();
  Aja(f, 9);
  const QString sms = Tekstit().join(QLatin1Char('|'));
  EXPECT_TRUE(sms.contains(QStringLiteral("Demokoulu|sms.operaattori.fi|2775"))) << sms.toStdString();
  EXPECT_TRUE(sms.contains(QStringLiteral("+358 40 123 4567"))) << sms.toStdString();

  // The list is not modal: Aja returns while it is open, and it is then fetched through
  // UserListForm().
  Aja(f, 5);
  TUserListForm* lista = UserListForm();
  ASSERT_NE(lista, nullptr);
  QStringList rivit;
  for (int i = 0; i < lista->UserList->Count(); ++i) rivit << lista->UserList->Items()->Get(i);
  // An ASSERT, since the first and the fifth row are read by index below.
  ASSERT_EQ(rivit.size(), 5) << rivit.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(rivit[0].startsWith(QStringLiteral("Sari Laine [10.12.2.10]  "))) << rivit[0].toStdString();
  // The user logged in last, with an identifier of its own.
  EXPECT_TRUE(rivit[4].startsWith(QStringLiteral("Pääkäyttäjä [127.0.0.1]*"))) << rivit[4].toStdString();
  // The star follows the closing bracket directly, where the first row has two spaces. Exactly one
  // row may carry it, the user's own.
  EXPECT_EQ(rivit.filter(QStringLiteral("]*")).size(), 1);
  // The open list outlives the command that showed it, so the test deletes it itself and then lets
  // pending events run before the fixture goes on.
  delete lista;
  Application->ProcessMessages();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(RaportitTest, SmtpReportAsksThroughThePrintDialog) {
  // The program-wide dialog answers for the printout.
  struct TDialogi : TTulostusPalvelut {
    // Passes the question on to the dialog, so the test goes through the real form and its
    // buttons.
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      KysyTulostusValinta(t);
      return true;
    }
  } dialogi;
  // Takes over from the FVastaus that SetUp installed, so nothing is added to FNimet in this test.
  // Being a local, it is gone before TearDown resets FVastaus.
  TTulostusPalvelutScope dialogiScope(dialogi);
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  FServer.SetReply("SMTP", RaportitGrid({{"Demokoulu", "smtp.example.fi"}}));
  // The preview: one page of the report.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& d) {
    auto& v = dynamic_cast<TTulostusValintaForm&>(d);
    EXPECT_EQ(v.Caption(), QStringLiteral("Tulostus: SMTP-raportti"));
    v.Esikatseluun->Click();
    return static_cast<int>(mrOk);
  });
  // ... and printed from there on the preview's printer.
  sivutustest::RecordingPrinter laite;
  // Set before the preview opens, where MenuPrint is expected to be enabled.
  laite.PrinterExists = true;
  // The preview is given the address of a local object, so the pointer is set back to nullptr
  // below before laite goes out of scope.
  SetEsikatseluTulostin(&laite);
  script.ExpectModal(QStringLiteral("EsikatseluForm"), [](TCustomForm& e) {
    auto& p = dynamic_cast<TEsikatseluForm&>(e);
    EXPECT_EQ(p.Caption(), QStringLiteral("Esikatselu sivu 1/1 [SMTP-raportti]"));
    EXPECT_TRUE(p.MenuPrint->Enabled());
    p.MenuPrint->Click();
    // The printing was done by the click above; this result just closes the preview.
    return static_cast<int>(mrCancel);
  });
  Aja(f, 8);
  SetEsikatseluTulostin(nullptr);
  EXPECT_EQ(laite.Jobs(), QStringLiteral("be"));
  const QStringList painetut = laite.Texts();
  EXPECT_TRUE(painetut.contains(QStringLiteral("Demokoulu"))) << painetut.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(painetut.contains(QStringLiteral("smtp.example.fi")));
  // A PDF file chosen on the file tab.
  const QString pdf = FFolder + QStringLiteral("smtp.pdf");
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& d) {
    auto& v = dynamic_cast<TTulostusValintaForm&>(d);
    v.TulostusTapaTab->SetTabIndex(1);
    v.TulostusTapaTabChange(v.TulostusTapaTab);
    v.Kirjoittimelle->Click();
    return static_cast<int>(mrOk);
  });
  script.ExpectSaveFile(QStringLiteral("SMTP-raportti"), pdf);
  Aja(f, 8);
  QFile tiedosto(pdf);
  ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
  EXPECT_TRUE(tiedosto.readAll().startsWith("%PDF"));
  // Paluu prints nothing.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), static_cast<int>(mrCancel));
  Aja(f, 8);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace

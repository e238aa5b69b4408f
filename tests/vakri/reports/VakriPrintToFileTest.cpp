// The HTML timetable pages and iCalendar files of the demo school written
// into temporary folders through the print dialog: file names, the index
// pages as a browser reads them, unsafe period names, cancelling, and the
// calendars read back by the RFC checks and libical.
#include "vakri/reports/VakriPrintToFile.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <functional>
#include <memory>

#include "DemoRaporttiTesti.h"
#include "platform/CheckLst.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/PrintTestSupport.h"
#include "print/TulostusForm.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/ICalRfcTarkistus.h"
#include "vakri/reports/TulostusVakriSivu.h"

namespace printtofiletest {

QByteArray LueTavut(const QString& Tiedosto) {
  QFile f(Tiedosto);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A new empty folder, with one trailing separator.
QString UusiKansio(const QString& Nimi) {
  QString k = testsupport::NewTempFolder(Nimi);
  while (k.endsWith(QLatin1Char('/'))) k.chop(1);
  return k + QLatin1Char('/');
}

// The page's lines without the byte-order mark.
QStringList LueRivit(const QString& Tiedosto) {
  QByteArray b = LueTavut(Tiedosto);
  if (b.startsWith("\xEF\xBB\xBF")) b = b.mid(3);
  QStringList r = QString::fromUtf8(b).split(QStringLiteral("\r\n"));
  if (!r.isEmpty() && r.back().isEmpty()) r.pop_back();
  return r;
}

// Puts short captions back when the test ends.
class TLyhenteet {
 public:
  ~TLyhenteet() {
    for (auto& [o, vanha] : FLuokat) o->SetLyhenne(vanha);
    for (auto& [o, vanha] : FResurssit) o->SetLyhenne(vanha);
    for (auto& [o, vanha] : FJaksot) o->SetNimi(vanha);
  }
  void Aseta(TVakriBaseClass* O, const QString& Lyhenne) {
    if (auto* l = dynamic_cast<TLuokka*>(O)) {
      FLuokat.emplace_back(l, l->Lyhenne());
      l->SetLyhenne(Lyhenne);
    } else if (auto* r = dynamic_cast<TCustomResurssi*>(O)) {
      FResurssit.emplace_back(r, r->Lyhenne());
      r->SetLyhenne(Lyhenne);
    }
  }
  void Nimea(TJakso* J, const QString& Nimi) {
    FJaksot.emplace_back(J, J->Nimi());
    J->SetNimi(Nimi);
  }

 private:
  std::vector<std::pair<TLuokka*, QString>> FLuokat;
  std::vector<std::pair<TCustomResurssi*, QString>> FResurssit;
  std::vector<std::pair<TJakso*, QString>> FJaksot;
};

class PrintToFileTest : public DemoRaporttiTest {
 protected:
  void TearDown() override { EXPECT_TRUE(script.Done()) << script.Report().toStdString(); }

  // The first period of the school's period system that has days.
  static TJakso* Jakso() {
    TJaksoJarj* jj = Koulu()->CurrentJaksoJarj();
    for (int i = 0; jj && i < jj->Jaksot()->Count(); ++i) {
      auto* j = static_cast<TJakso*>(VakriOlio(jj->Jaksot()->Items(i)));
      if (!j->Paivat().empty()) return j;
    }
    return nullptr;
  }
  // A teacher with placements in the period.
  static TVakriBaseClass* Opettaja(int Ohita = 0) {
    for (int i = 0; i < Koulu()->Opettajat()->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(Koulu()->Opettajat()->Items(i));
      TSafeTList l;
      Koulu()->GetSijoitukset(o, &l, Jakso()->Paivat(), 0, nullptr, true, nullptr, false, 0, thVakriUser);
      if (l.Count() > 0 && Ohita-- == 0) return o;
    }
    return nullptr;
  }
  // Answers the print dialog: Valitse edits it, then it writes the files;
  // without Kirjoita it is cancelled.
  void Dialogi(const std::function<void(TTulostusValintaForm&)>& Valitse, bool Kirjoita = true) {
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [Valitse, Kirjoita](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      if (Valitse) Valitse(v);
      if (!Kirjoita) return static_cast<int>(mrCancel);
      v.KirjoittimelleClick(v.Kirjoittimelle);
      return v.ModalResult();
    });
  }
  // Only the classes of the five kinds.
  static void VainLuokat(TTulostusValintaForm& v) {
    ASSERT_EQ(v.Lista->Count(), 5);
    for (int i = 1; i < 5; ++i) v.Lista->SetChecked(i, false);
  }
  template <class T>
  static TKysyTallennusEvent Kansioon(const QString& Kansio, bool* Kysytty = nullptr) {
    return [Kansio, Kysytty](TVakriCustomTuloste* R) {
      if (Kysytty) *Kysytty = true;
      static_cast<T*>(R)->SetTiedostoPolku(Kansio);
      return true;
    };
  }
  static void SeuraaVapautusta(TVakriCustomTuloste* R, bool& Vapautettu) {
    R->OnVapautettu = [&Vapautettu](TObject*) { Vapautettu = true; };
  }

  TInteractionScript script;
};

// Captions that differ only in case get the second page numbered; slash
// and colon go from file names; the pages with placements are linked from
// the period's index page, which the top index page links.
TEST_F(PrintToFileTest, HtmlPagesGetFreeNamesAndIndexPagesLinkThem) {
  ASSERT_NE(Jakso(), nullptr);
  ASSERT_GE(Koulu()->Luokat()->Count(), 3);
  TLyhenteet lyhenteet;
  lyhenteet.Aseta(VakriOlio(Koulu()->Luokat()->Items(0)), QStringLiteral("AB"));
  lyhenteet.Aseta(VakriOlio(Koulu()->Luokat()->Items(1)), QStringLiteral("ab"));
  lyhenteet.Aseta(VakriOlio(Koulu()->Luokat()->Items(2)), QStringLiteral("X/Y:Z"));
  lyhenteet.Nimea(Jakso(), QStringLiteral("Syksy 1/2"));
  const QString kansio = UusiKansio(QStringLiteral("html_nimet"));

  auto* r = new TVakriHtmlLukkariTuloste();
  bool vapautettu = false;
  SeuraaVapautusta(r, vapautettu);
  r->SetKoulu(Koulu());
  r->SetJakso(Jakso());
  r->SetOnKysyTallennusPolku(Kansioon<TVakriHtmlLukkariTuloste>(kansio));
  Dialogi(VainLuokat);
  script.ExpectShellOpen(kansio + QStringLiteral("index.html"));
  r->Tulosta();
  EXPECT_TRUE(vapautettu);

  const QString jakso = kansio + QStringLiteral("Syksy 12/");
  for (const char* nimi : {"lk_ab.html", "lk_ab(2).html", "lk_xyz.html"})
    EXPECT_TRUE(QFileInfo::exists(jakso + QString::fromLatin1(nimi))) << nimi;
  EXPECT_EQ(QDir(jakso).entryList({QStringLiteral("*.html")}, QDir::Files).size(), Koulu()->Luokat()->Count() + 1);

  const QByteArray paa = LueTavut(kansio + QStringLiteral("index.html"));
  EXPECT_TRUE(paa.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(paa.endsWith("</HTML>\r\n"));
  EXPECT_EQ(paa.count("\r\n"), paa.count("\n"));
  EXPECT_TRUE(LueRivit(kansio + QStringLiteral("index.html"))
                  .contains(QStringLiteral("<A HREF=\"Syksy%2012/index.html\">Syksy 1/2</A><BR>")));
  // Every link of the period's page leads to a page that exists.
  const QStringList rivit = LueRivit(jakso + QStringLiteral("index.html"));
  int linkit = 0;
  for (const QString& s : rivit) {
    const qsizetype a = s.indexOf(QStringLiteral("<A HREF=\""));
    if (a < 0 || s.contains(QStringLiteral("http"))) continue;
    const QString href = s.mid(a + 9, s.indexOf(QLatin1Char('"'), a + 9) - a - 9);
    EXPECT_TRUE(QFileInfo::exists(jakso + QUrl::fromPercentEncoding(href.toUtf8()))) << href.toStdString();
    ++linkit;
  }
  EXPECT_GT(linkit, 0);
}

// Four classes and a teacher: a heading row, a row of three classes, a row
// of one, the spacer, the teachers' heading and the teacher. Captions and
// the school's description are text, file names in links percent-encoded.
TEST_F(PrintToFileTest, TheIndexPageGroupsThePagesByKindAndShowsCaptionsAsText) {
  ASSERT_GE(Koulu()->Luokat()->Count(), 4);
  TLyhenteet lyhenteet;
  lyhenteet.Aseta(VakriOlio(Koulu()->Luokat()->Items(0)), QStringLiteral("A&B<C"));
  const QString kuvaus = Koulu()->Kuvaus();
  Koulu()->SetKuvaus(QStringLiteral("Koulu <b>&"));
  const QString kansio = UusiKansio(QStringLiteral("html_indeksi"));
  TVakriHtmlLukkariTuloste r;
  r.SetKoulu(Koulu());
  std::vector<TVakriHtmlLukkariTuloste::TSivuTiedosto> sivut;
  for (int i = 0; i < 4; ++i)
    sivut.push_back({QStringLiteral("lk_%1.html").arg(i), VakriOlio(Koulu()->Luokat()->Items(i))});
  sivut[0].Nimi = QStringLiteral("lk_a&b c#.html");
  sivut.push_back({QStringLiteral("Opt_x.html"), VakriOlio(Koulu()->Opettajat()->Items(0))});
  const bool kirjoitettu = r.KirjoitaJaksonIndeksi(kansio, Jakso(), sivut);
  Koulu()->SetKuvaus(kuvaus);
  ASSERT_TRUE(kirjoitettu);

  const QStringList rivit = LueRivit(kansio + QStringLiteral("index.html"));
  EXPECT_TRUE(rivit.contains(QStringLiteral("<TITLE>Työjärjestykset: Koulu &lt;b&gt;&amp;</TITLE>")));
  // The table's rows as tokens.
  QStringList rakenne;
  const qsizetype alku = rivit.indexOf(QStringLiteral("<TABLE style=\"font-size : 10pt; font-family : 'Arial';\">"));
  ASSERT_GE(alku, 0);
  for (qsizetype i = alku + 1; i < rivit.size() && rivit[i] != QStringLiteral("</TR></TABLE>"); ++i) {
    const QString& s = rivit[i];
    if (s == QStringLiteral("</TR><TR>"))
      rakenne << QStringLiteral("rivi");
    else if (s == QStringLiteral("</TR><TR><TD>&nbsp;</TD></TR><TR>"))
      rakenne << QStringLiteral("väli");
    else if (s.startsWith(QStringLiteral("<TD colspan = '3'")))
      rakenne << s.section(QLatin1Char('>'), 1, 1).section(QLatin1Char('<'), 0, 0);
    else if (s.startsWith(QStringLiteral("<TD style=\"background-color : #")))
      rakenne << QStringLiteral("solu");
    else
      rakenne << s;
  }
  EXPECT_EQ(rakenne, (QStringList{"rivi", "Luokat", "solu", "solu", "solu", "rivi", "solu", "väli", "Opettajat",
                                  "solu"}));
  const QString eka = rivit[alku + 3];
  EXPECT_TRUE(eka.contains(QStringLiteral("<A HREF=\"lk_a%26b%20c%23.html\">A&amp;B&lt;C</A>"))) << eka.toStdString();
  // Colours as six upper-case digits, red first.
  EXPECT_TRUE(rivit[alku + 2].contains(QStringLiteral("background-color : #C0DCC0; color : #000000\">")));
}

// A period named ".." or one that cleaning leaves empty writes into a
// folder of its own inside the chosen folder, never beside or over it.
TEST_F(PrintToFileTest, UnsafePeriodNamesGetAFolderOfTheirOwn) {
  for (const char* nimi : {"..", "/:", " . "}) {
    SCOPED_TRACE(nimi);
    TLyhenteet lyhenteet;
    lyhenteet.Nimea(Jakso(), QString::fromUtf8(nimi));
    const QString ylempi = UusiKansio(QStringLiteral("html_vaara"));
    const QString kansio = ylempi + QStringLiteral("vienti/");
    auto* r = new TVakriHtmlLukkariTuloste();
    r->SetKoulu(Koulu());
    r->SetJakso(Jakso());
    r->SetOnKysyTallennusPolku(Kansioon<TVakriHtmlLukkariTuloste>(kansio));
    Dialogi(VainLuokat);
    script.ExpectShellOpen(QStringLiteral("index.html"));
    r->Tulosta();
    EXPECT_EQ(QDir(ylempi).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"vienti"});
    EXPECT_EQ(QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"index.html", "jakso1"}));
    EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("jakso1/index.html")));
    EXPECT_TRUE(LueRivit(kansio + QStringLiteral("index.html")).join(QString()).contains(
        QStringLiteral("<A HREF=\"jakso1/index.html\">")));
  }
}

// With every kind unticked no page is written and the top index page has
// the title only.
TEST_F(PrintToFileTest, WithoutKindsOnlyTheTitledTopIndexIsWritten) {
  const QString kansio = UusiKansio(QStringLiteral("html_tyhja"));
  auto* r = new TVakriHtmlLukkariTuloste();
  r->SetKoulu(Koulu());
  r->SetJakso(Jakso());
  r->SetOnKysyTallennusPolku(Kansioon<TVakriHtmlLukkariTuloste>(kansio));
  Dialogi([](TTulostusValintaForm& v) {
    for (int i = 0; i < v.Lista->Count(); ++i) v.Lista->SetChecked(i, false);
  });
  script.ExpectShellOpen(QStringLiteral("index.html"));
  r->Tulosta();
  EXPECT_EQ(QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"index.html"});
  const QStringList rivit = LueRivit(kansio + QStringLiteral("index.html"));
  ASSERT_GE(rivit.size(), 2);
  EXPECT_TRUE(rivit[rivit.size() - 3].startsWith(QStringLiteral("<H2 "))) << rivit.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(rivit.join(QString()).contains(QStringLiteral("<A HREF")));
}

// Cancelling the print dialog or the folder question writes nothing,
// opens nothing and releases the report.
TEST_F(PrintToFileTest, CancellingTheDialogOrTheFolderQuestionWritesNothing) {
  for (bool html : {true, false})
    for (bool dialogi : {true, false}) {
      SCOPED_TRACE(std::string(html ? "html" : "ical") + (dialogi ? " dialog" : " folder"));
      const QString kansio = UusiKansio(QStringLiteral("peruttu"));
      bool kysytty = false, vapautettu = false;
      TKysyTallennusEvent kysy = [&kysytty](TVakriCustomTuloste*) {
        kysytty = true;
        return false;
      };
      TVakriCustomTuloste* r = nullptr;
      if (html) {
        auto* h = new TVakriHtmlLukkariTuloste();
        h->SetOnKysyTallennusPolku(kysy);
        h->SetTiedostoPolku(kansio);
        r = h;
      } else {
        auto* c = new TVakriICalendarExport();
        c->SetOnKysyTallennusPolku(kysy);
        c->SetTiedostoPolku(kansio);
        c->SetRastitettavat(Opettaja());
        r = c;
      }
      SeuraaVapautusta(r, vapautettu);
      r->SetKoulu(Koulu());
      r->SetJakso(Jakso());
      Dialogi(nullptr, !dialogi);
      r->Tulosta();
      EXPECT_TRUE(vapautettu);
      EXPECT_EQ(kysytty, !dialogi);
      EXPECT_TRUE(QDir(kansio).isEmpty());
      EXPECT_TRUE(script.ShellOpened().isEmpty());
      EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    }
}

// A teacher's calendar file of the period passes the RFC checks, libical
// reads it, and the folder opens. Two teachers of one short caption get a
// file each.
TEST_F(PrintToFileTest, ICalendarFilesPerObjectPassTheChecksAndKeepTheirNames) {
  TVakriBaseClass* a = Opettaja(0);
  TVakriBaseClass* b = Opettaja(1);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  TLyhenteet lyhenteet;
  lyhenteet.Aseta(a, QStringLiteral("OPE"));
  lyhenteet.Aseta(b, QStringLiteral("OPE"));
  const QString kansio = UusiKansio(QStringLiteral("ical"));
  auto* r = new TVakriICalendarExport();
  r->SetKoulu(Koulu());
  r->SetJakso(Jakso());
  TSafeTList opet;
  opet.Add(a);
  opet.Add(b);
  r->SetRastitettavat(&opet);
  bool kysytty = false;
  r->SetOnKysyTallennusPolku(Kansioon<TVakriICalendarExport>(kansio, &kysytty));
  Dialogi([](TTulostusValintaForm& v) {
    EXPECT_TRUE(v.SplitFiles->Checked());
    int rastit = 0;
    for (int i = 0; i < v.Lista->Count(); ++i) rastit += v.Lista->Checked(i) ? 1 : 0;
    EXPECT_EQ(rastit, 2);
  });
  script.ExpectShellOpen(kansio);
  r->Tulosta();
  EXPECT_TRUE(kysytty);

  const QStringList tiedostot = QDir(kansio).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
  const QString perus = RemoveInvalidFileNameChars(QStringLiteral("iCal_%1_").arg(Jakso()->Caption()));
  EXPECT_EQ(tiedostot, (QStringList{perus + QStringLiteral("OPE(2).ics"), perus + QStringLiteral("OPE.ics")}));
  for (const QString& t : tiedostot) {
    SCOPED_TRACE(t.toStdString());
    QByteArray kal = LueTavut(kansio + t);
    ASSERT_TRUE(kal.startsWith("\xEF\xBB\xBF"));
    kal = kal.mid(3);
    icalrfc::TarkistaRfc(QString::fromUtf8(kal));
    icalcomponent* cal = icalparser_parse_string(kal.constData());
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(cal), 0);
    EXPECT_GT(icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT), 0);
    icalcomponent_free(cal);
  }
}

// With one file for all and no page there is nothing to write, but the
// folder still opens.
TEST_F(PrintToFileTest, OneFileWithoutPagesWritesNothingAndOpensTheFolder) {
  const QString kansio = UusiKansio(QStringLiteral("ical_tyhja"));
  auto* r = new TVakriICalendarExport();
  r->SetKoulu(Koulu());
  r->SetJakso(Jakso());
  r->SetOnKysyTallennusPolku(Kansioon<TVakriICalendarExport>(kansio));
  Dialogi([](TTulostusValintaForm& v) {
    v.SplitFiles->SetChecked(false);
    for (int i = 0; i < v.Lista->Count(); ++i) v.Lista->SetChecked(i, false);
  });
  script.ExpectShellOpen(kansio);
  r->Tulosta();
  EXPECT_TRUE(QDir(kansio).isEmpty());
}

// Without a program-wide printer (nothing made one) the pages and the
// calendar files are written all the same: the day captions measure on a
// printer of their own.
TEST_F(PrintToFileTest, WithoutAProgramWidePrinterThePagesAndCalendarsAreWritten) {
  printtest::TIlmanYhteistaTulostinta ilman;
  const QString html = UusiKansio(QStringLiteral("html_ilman"));
  auto* r = new TVakriHtmlLukkariTuloste();
  r->SetKoulu(Koulu());
  r->SetJakso(Jakso());
  r->SetOnKysyTallennusPolku(Kansioon<TVakriHtmlLukkariTuloste>(html));
  Dialogi(VainLuokat);
  script.ExpectShellOpen(html + QStringLiteral("index.html"));
  r->Tulosta();
  EXPECT_TRUE(QFileInfo::exists(html + QStringLiteral("index.html")));

  const QString kal = UusiKansio(QStringLiteral("ical_ilman"));
  auto* c = new TVakriICalendarExport();
  c->SetKoulu(Koulu());
  c->SetJakso(Jakso());
  TSafeTList ope;
  ope.Add(Opettaja(0));
  c->SetRastitettavat(&ope);
  c->SetOnKysyTallennusPolku(Kansioon<TVakriICalendarExport>(kal));
  Dialogi({});
  script.ExpectShellOpen(kal);
  c->Tulosta();
  EXPECT_EQ(QDir(kal).entryList({QStringLiteral("*.ics")}, QDir::Files).size(), 1);
  // The exports go before the printer made for them.
  Application->ProcessMessages();
}

// The RUZE file holds the whole school's lessons of the chosen periods.
TEST_F(PrintToFileTest, TheRuzeFileHoldsTheSchoolsLessons) {
  const QString kansio = UusiKansio(QStringLiteral("ruze"));
  auto* r = new TVakriICalendarRUZEExport();
  r->SetKoulu(Koulu());
  r->SetJakso(Jakso());
  r->SetOnKysyTallennusPolku(Kansioon<TVakriICalendarExport>(kansio));
  Dialogi([](TTulostusValintaForm& v) {
    ASSERT_EQ(v.Lista->Count(), 1);
    EXPECT_EQ(v.Lista->Items()->Strings(0), QStringLiteral("Tiedosto"));
    EXPECT_TRUE(v.Lista->Checked(0));
  });
  script.ExpectShellOpen(kansio);
  r->Tulosta();
  const QStringList tiedostot = QDir(kansio).entryList({QStringLiteral("RUZE_*.ics")}, QDir::Files);
  ASSERT_EQ(tiedostot.size(), 1);
  QByteArray kal = LueTavut(kansio + tiedostot[0]);
  ASSERT_TRUE(kal.startsWith("\xEF\xBB\xBF"));
  kal = kal.mid(3);
  icalrfc::TarkistaRfc(QString::fromUtf8(kal));
  icalcomponent* cal = icalparser_parse_string(kal.constData());
  ASSERT_NE(cal, nullptr);
  EXPECT_GT(icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT), 0);
  icalcomponent_free(cal);
}

// Each chosen period becomes the report's period in turn while
// its lessons are collected: the last one is the report's period at the end.
TEST_F(PrintToFileTest, TheRuzeFileMakesEachChosenPeriodTheReportsPeriod) {
  TJaksoJarj* jj = Jakso()->JaksoJarj();
  ASSERT_NE(jj, nullptr);
  std::vector<TJakso*> jaksot;
  for (int i = 0; i < jj->Jaksot()->Count(); ++i)
    if (auto* j = static_cast<TJakso*>(VakriOlio(jj->Jaksot()->Items(i))); !j->Paivat().empty()) jaksot.push_back(j);
  ASSERT_GE(jaksot.size(), 2u);
  jaksot.resize(2);
  // A period of no length (an exam week) is not offered for printing: both
  // get one for the test.
  std::vector<TMurtoLuku> pituudet;
  for (TJakso* j : jaksot) {
    pituudet.push_back(j->LaskennallinenPituus());
    j->SetLaskennallinenPituus(MakeMurto(1, 1, true));
  }
  struct TPalauta {
    std::vector<TJakso*>& J;
    std::vector<TMurtoLuku>& P;
    ~TPalauta() {
      for (size_t i = 0; i < J.size(); ++i) J[i]->SetLaskennallinenPituus(P[i]);
    }
  } palauta{jaksot, pituudet};
  const QString kansio = UusiKansio(QStringLiteral("ruze_jaksot"));
  // The report's period when the report goes after its work.
  struct TJaksonVakooja : TVakriICalendarRUZEExport {
    TJakso** Lopuksi = nullptr;
    ~TJaksonVakooja() override { *Lopuksi = Jakso(); }
  };
  auto* r = new TJaksonVakooja();
  TJakso* lopuksi = nullptr;
  r->Lopuksi = &lopuksi;
  r->SetKoulu(Koulu());
  // Both periods chosen, the first one the report's period when it starts.
  r->SetJakso(jaksot[0]);
  r->SetJakso(jaksot[1]);
  r->SetJakso(jaksot[0]);
  ASSERT_EQ(r->TulJaksot()->Count(), 2);
  r->SetOnKysyTallennusPolku(Kansioon<TVakriICalendarExport>(kansio));
  Dialogi({});
  script.ExpectShellOpen(kansio);
  r->Tulosta();
  Application->ProcessMessages();
  EXPECT_EQ(lopuksi, jaksot[1]);
  EXPECT_EQ(QDir(kansio).entryList({QStringLiteral("RUZE_*.ics")}, QDir::Files).size(), 1);
}

}  // namespace printtofiletest

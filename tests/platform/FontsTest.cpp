// The design faces (a Tahoma-metric face, Open Sans) and Qt's own texts in
// the program's language.
#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QListWidget>
#include <QLocale>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/GraphicsQt.h"
#include "platform/StdCtrls.h"
#include "platform/Translations.h"
#include "support/TestSupport.h"

namespace {

bool TahomaInstalled() { return QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")); }

TEST(FontsTest, TheDesignFacesAreThereWithDejaVuAsTheFallback) {
  Application->ProcessMessages();  // the application has registered them
  if (!TahomaInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
  EXPECT_EQ(ResolvedFontFamily(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
  EXPECT_TRUE(ResolvedFontFamily(QStringLiteral("Open Sans Light")).startsWith(QStringLiteral("Open Sans")));
  EXPECT_EQ(ResolvedFontFamily(QStringLiteral("No Such Face Here")).isEmpty(), false);
  // A control's default font is Tahoma 8, as the forms were laid out with.
  TForm form;
  TFont* f = form.Font();
  EXPECT_EQ(f->Name(), QStringLiteral("Tahoma"));
  EXPECT_EQ(f->Size(), 8);
}

// The design faces come as a font of theirs is first asked for (in a fresh
// process that registered none at its start): Tahoma resolved before then is
// a stand-in, yet a label in Tahoma sizes itself in Tahoma, as it does with
// every face registered from the start; Open Sans is not registered by it.
TEST(FontsTest, AFaceIsRegisteredWhenAFontOfItsFamilyIsFirstAskedFor) {
  if (!TahomaInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
  const auto koko = [] {
    TForm form;
    auto* l = new TLabel(&form);
    l->SetParent(&form);
    l->SetAutoSize(true);
    l->SetCaption(QStringLiteral("K\u00E4ytt\u00E4j\u00E4tunnus: WMW iii"));
    return QStringLiteral("%1x%2").arg(l->Width()).arg(l->Height());
  };
  if (qEnvironmentVariableIsSet("SELKAR_TEST_FONTS_AS_ASKED")) {
    // A stand-in till then, unless the system's own font folders hold
    // Tahoma (a font configuration that lists wine's folder).
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
      EXPECT_NE(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
    }
    const QString mitat = koko();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
    EXPECT_FALSE(DesignFontsInstalled()) << "Open Sans waits till it is asked for";
    TFont f;
    f.SetName(QStringLiteral("Open Sans Light"));
    ToQFont(f);
    EXPECT_TRUE(DesignFontsInstalled());
    std::printf("label=%s\n", qPrintable(mitat));
    return;
  }
  QString out;
  ASSERT_EQ(testsupport::RunThisTestInAChild({QStringLiteral("SELKAR_TEST_FONTS_AS_ASKED=1")}, &out), 0)
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("label=") + koko() + QLatin1Char('\n'))) << out.toStdString();
}

// Asked for first on several threads at once (print jobs), a face is
// registered once and each thread resolves it only once it is there.
TEST(FontsTest, AFaceAskedForOnSeveralThreadsAtOnceIsThereForEach) {
  if (!TahomaInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
  if (qEnvironmentVariableIsSet("SELKAR_TEST_FONTS_AS_ASKED")) {
    std::atomic<bool> go{false};
    QStringList found(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
      threads.emplace_back([&go, &found, i] {
        while (!go.load()) std::this_thread::yield();
        TFont f;
        found[i] = QFontInfo(ToQFont(f)).family();
      });
    go = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(found, QStringList(8, QStringLiteral("Tahoma")));
    return;
  }
  QString out;
  EXPECT_EQ(testsupport::RunThisTestInAChild({QStringLiteral("SELKAR_TEST_FONTS_AS_ASKED=1")}, &out), 0)
      << out.toStdString();
}

// The Open Sans files lie in the system's font folders, so the faces the
// system offers are used as they are: each draws as it does with its file
// registered once more by the program (as it was till now).
TEST(FontsTest, OpenSansOfTheSystemDrawsAsItsFileRegisteredAgain) {
  const char* const tiedostot[] = {
      "/usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf",
      "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
      "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf",
      "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
  };
  for (const char* t : tiedostot)
    if (!QFile::exists(QString::fromLatin1(t))) GTEST_SKIP() << "fonts-open-sans is not installed";
  struct TKasvo {
    const char* Nimi;
    int Pikselit;
    bool Lihava;
  };
  const TKasvo kasvot[] = {{"Open Sans Light", 11, false}, {"Open Sans", 20, false}, {"Open Sans", 16, true},
                           {"Open Sans Semibold", 12, false}, {"Open Sans", 11, false}};
  const auto piirra = [&kasvot] {
    QImage kuva(320, 40 * static_cast<int>(std::size(kasvot)), QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QPainter p(&kuva);
    p.setPen(Qt::black);
    int y = 30;
    QStringList tiedot;
    for (const TKasvo& k : kasvot) {
      QFont f(QString::fromLatin1(k.Nimi));
      f.setPixelSize(k.Pikselit);
      f.setBold(k.Lihava);
      p.setFont(f);
      p.drawText(4, y, QStringLiteral("K\u00E4yt\u00E4 HTTP-protokollaa \u00C5\u00C4\u00D6 0123 Wg"));
      const QFontInfo i(f);
      tiedot << QStringLiteral("%1/%2/%3").arg(i.family(), i.styleName()).arg(i.weight());
      y += 40;
    }
    p.end();
    return std::make_pair(kuva, tiedot);
  };
  const auto ilman = piirra();
  QList<int> idt;
  for (const char* t : tiedostot) idt << QFontDatabase::addApplicationFont(QString::fromLatin1(t));
  const auto kanssa = piirra();
  for (const int id : idt) QFontDatabase::removeApplicationFont(id);
  for (const int id : idt) EXPECT_GE(id, 0);
  EXPECT_EQ(ilman.second, kanssa.second);
  EXPECT_TRUE(ilman.first == kanssa.first) << "the faces draw otherwise with the files registered again";
}

// The dots of "Ä" rise above the face's ascent. A row drawn from its top
// keeps them: in the row, the ink of "Ä" reaches as far above that of "A"
// as it does drawn freely (the row's edges, where a focus frame may lie,
// are not read).
TEST(FontsTest, RowsShowTheAccentsOfCapitalsWhole) {
  if (!TahomaInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
  const auto ylin = [](const QImage& img) {
    for (int y = 1; y + 1 < img.height(); ++y)
      for (int x = 1; x + 1 < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 160) return y;
    return -1;
  };
  const QString kirjaimet[2] = {QStringLiteral("A"), QStringLiteral("\u00C4")};
  for (const int koko : {8, 10}) {
    SCOPED_TRACE(koko);
    TForm form;
    form.SetBounds(0, 0, 300, 200);
    auto* teksti = new TStaticText(&form);
    teksti->SetParent(&form);
    teksti->SetAutoSize(false);
    teksti->SetBounds(0, 0, 200, 30);
    teksti->SetColor(clSilver);
    teksti->Font()->SetSize(koko);
    auto* lista = new TListBox(&form);
    lista->SetParent(&form);
    lista->SetStyle(lbOwnerDrawFixed);
    lista->SetBounds(0, 40, 200, 100);
    lista->Font()->SetSize(koko);
    form.Show();
    int vapaa[2], staattinen[2], rivi[2];
    for (int k = 0; k < 2; ++k) {
      QImage kuva(60, 60, QImage::Format_RGB32);
      kuva.fill(Qt::white);
      {
        QPainter p(&kuva);
        p.setFont(ToQFont(*lista->Font()));
        p.setPen(Qt::black);
        p.drawText(4, 40, kirjaimet[k]);
      }
      vapaa[k] = ylin(kuva);
      teksti->SetCaption(kirjaimet[k]);
      lista->Items()->Clear();
      lista->Items()->Add(kirjaimet[k]);
      Application->ProcessMessages();
      staattinen[k] = ylin(teksti->Widget()->grab().toImage());
      auto* view = static_cast<QListWidget*>(lista->Widget());
      rivi[k] = ylin(view->viewport()->grab(view->visualItemRect(view->item(0))).toImage());
    }
    ASSERT_GT(vapaa[0] - vapaa[1], 0);
    EXPECT_EQ(staattinen[0] - staattinen[1], vapaa[0] - vapaa[1]) << "static text";
    EXPECT_EQ(rivi[0] - rivi[1], vapaa[0] - vapaa[1]) << "list row";
  }
}

TEST(FontsTest, Tahoma8HasTheDesignedMetrics) {
  if (!TahomaInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
  TBitmap bmp(10, 10);
  TCanvas* c = bmp.Canvas();
  c->Font()->SetName(QStringLiteral("Tahoma"));
  c->Font()->SetSize(8);
  // The horizontal dialog unit of Tahoma 8: average letter width 6
  // (rounded half up over both cases of the alphabet). Wine's face gives
  // a line of 11 pixels, not the original's 13.
  const int w = c->TextWidth(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  EXPECT_EQ((w / 26 + 1) / 2, 6);
  EXPECT_GE(c->TextHeight(QStringLiteral("X")), 11);
  // DejaVu Sans at the same size is clearly wider: what clipped the captions.
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  EXPECT_GT(c->TextWidth(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")), w * 108 / 100);
}

TEST(FontsTest, LongestStandardCaptionsFitAStandardButton) {
  if (!TahomaInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
  // A 75 x 25 button (the designed size) with the longest one-word
  // captions of the standard buttons; its frame takes 4 pixels a side.
  // ("Yritä uudelleen" needs a wider button, as on the original.)
  TBitmap bmp(10, 10);
  TCanvas* c = bmp.Canvas();
  c->Font()->SetName(QStringLiteral("Tahoma"));
  c->Font()->SetSize(8);
  for (const char* caption : {"Keskeytä", "Peruuta", "Avbryt", "Abbrechen"}) {
    SCOPED_TRACE(caption);
    EXPECT_LE(c->TextWidth(QString::fromUtf8(caption)), 75 - 8);
  }
}

TEST(TranslationsTest, PlatformDialogsSpeakTheProgramsLanguage) {
  Application->ProcessMessages();
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  // Finnish until the program chooses.
  EXPECT_EQ(QtTranslationsLanguage(), QStringLiteral("fi"));
  EXPECT_EQ(cancel(), QStringLiteral("Peru"));
  struct Case {
    const char* language;
    const char* cancel;
  } cases[] = {{"sv", "Avbryt"}, {"de", "Abbrechen"}, {"en", "Cancel"}, {"fi", "Peru"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.language);
    EXPECT_TRUE(LoadQtTranslations(QString::fromLatin1(k.language)));
    EXPECT_EQ(cancel(), QString::fromUtf8(k.cancel));
  }
  // A language without a catalogue leaves English, and says so.
  EXPECT_FALSE(LoadQtTranslations(QStringLiteral("xx")));
  EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
  EXPECT_TRUE(LoadQtTranslations(QStringLiteral("fi")));
}

// Each catalogue is read once: where qt_ only names others, qtbase among
// them (Finnish, German), qtbase comes with it and is not loaded again on
// its own; Swedish has its full qt_ catalogue.
TEST(TranslationsTest, EachCatalogueIsReadOnce) {
  Application->ProcessMessages();
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  const struct {
    const char* Language;
    const char* Catalogue;
    const char* Cancel;
  } cases[] = {{"fi", "/qtbase_fi.qm", "Peru"}, {"de", "/qtbase_de.qm", "Abbrechen"}, {"sv", "/qt_sv.qm", "Avbryt"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Language);
    ASSERT_TRUE(LoadQtTranslations(QString::fromLatin1(k.Language)));
    const QStringList maps = QString::fromUtf8(testsupport::ReadAll(QStringLiteral("/proc/self/maps"))).split(u'\n');
    EXPECT_EQ(maps.filter(QString::fromLatin1(k.Catalogue)).size(), 1)
        << maps.filter(QStringLiteral(".qm")).join(u'\n').toStdString();
    EXPECT_EQ(cancel(), QString::fromUtf8(k.Cancel));
  }
  EXPECT_TRUE(LoadQtTranslations(QStringLiteral("fi")));
}

// The calendar's month and day names, the file dialog's dates and its type
// column follow the language too (a Finnish session showed "December",
// "Mon Tue" and "Folder").
TEST(TranslationsTest, CalendarAndFileDialogFollowTheLanguage) {
  Application->ProcessMessages();
  ASSERT_TRUE(LoadQtTranslations(QStringLiteral("fi")));
  // A calendar made before a switch of language follows it as well.
  auto calendar = std::make_unique<QCalendarWidget>();
  const QFileInfo folder(QDir::tempPath());
  struct Case {
    const char* language;
    const char* december;
    const char* monday;
    const char* folder;
  } cases[] = {{"fi", "joulukuu", "ma", "Kansio"},
               {"sv", "december", "mån", nullptr},
               {"en", "december", "Mon", "Folder"},
               {"fi", "joulukuu", "ma", "Kansio"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.language);
    LoadQtTranslations(QString::fromLatin1(k.language));
    EXPECT_EQ(QLocale().standaloneMonthName(12).toLower(), QString::fromUtf8(k.december));
    EXPECT_EQ(calendar->locale().standaloneMonthName(12).toLower(), QString::fromUtf8(k.december));
    EXPECT_TRUE(calendar->locale().dayName(1, QLocale::ShortFormat).startsWith(QString::fromUtf8(k.monday)))
        << calendar->locale().dayName(1, QLocale::ShortFormat).toStdString();
    if (k.folder) {
      EXPECT_EQ(QAbstractFileIconProvider().type(folder), QString::fromUtf8(k.folder));
    }
  }
}

}  // namespace

/*
 * Checks how LocText chooses a text for an id: a sub-language variant first, then the table of the
 * language in force, then that language's fallback tables, and last the caller's default. The
 * fixture points the global table pointers at small static arrays, and the tests either install a
 * global locale through Use or ask a TConstLocale directly. Tables, locale and thread ids live
 * outside the test object, so TearDown has to empty them or the next test would read them.
 */
#include "Utils/Locale.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

const LocaleMaaritys kFi[] = {{1, "Tallenna"}, {2, "Peruuta"}, {5, "Rivi#13#10toinen"}, {7, "Vain suomeksi"},
                              {9, "Yhdeksän"}};
const LocaleMaaritys kSv[] = {{1, "Spara"}, {2, "Ångra"}, {9, "Nio"}};
const LocaleMaaritys kEn[] = {{1, "Save"}, {2, "Cancel"}, {8, "English only"}};
const LocaleMaaritys kDe[] = {{1, "Speichern"}};
// Entries run text id, sub-language, text. Id 6 stands in none of the language tables, so its text
// can only come from here.
const LocalePoikkeukset kSub[] = {{2, 6, "Ångra (variant)"}, {6, 5, "Ryhmien henkilökunta"},
                                  {6, 7, "Staff members"}};

// Publishes the test tables and a fresh locale; restores the empty state.
class LocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocaleFi = kFi;
    // High is the last index, not the count: five Finnish entries give 4, the single German one
    // gives 0, and -1 means an empty table.
    LocaleFiHigh = 4;
    LocaleSv = kSv;
    LocaleSvHigh = 2;
    LocaleEn = kEn;
    LocaleEnHigh = 2;
    LocaleDe = kDe;
    LocaleDeHigh = 0;
    LocalePoikkeus = kSub;
    LocalePoikkeusHigh = 2;
  }
  void TearDown() override {
    SetGlobalLocale(nullptr);
    LocaleFi = LocaleSv = LocaleEn = LocaleDe = nullptr;
    LocaleFiHigh = LocaleSvHigh = LocaleEnHigh = LocaleDeHigh = -1;
    LocalePoikkeus = nullptr;
    LocalePoikkeusHigh = -1;
    ThreadLangId = 0;
    ThreadSubLangId = 0;
  }
  // The global slot owns the locale; the returned pointer is borrowed and must not be used after
  // the next SetGlobalLocale.
  TBaseLocale* Use(int lang) {
    SetGlobalLocale(std::make_unique<TConstLocale>(lang));
    return GlobalLocale();
  }
};

TEST_F(LocaleTest, NoLocaleGivesTheDefaultUnchanged) {
  EXPECT_EQ(LocText(213, "Maanantai", -1), "Maanantai");
  EXPECT_EQ(LocText(1, "A#13#10B"), "A\r\nB");
}

// Language 4 with id 7 misses kDe and kEn and ends in kFi. Language 9 has no table of its own and
// reads the Finnish one. An id found nowhere on the path gives the default.
TEST_F(LocaleTest, LanguageFallbacks) {
  const struct {
    int lang;
    int id;
    const char* expected;
  } cases[] = {
      {1, 1, "Tallenna"},    {2, 1, "Spara"},        {3, 1, "Save"},      {4, 1, "Speichern"},
      {2, 7, "Vain suomeksi"},  // Swedish -> Finnish
      {3, 7, "Vain suomeksi"},  // English -> Finnish
      {4, 2, "Cancel"},         // German -> English
      {4, 7, "Vain suomeksi"},  // German -> English -> Finnish
      {2, 8, "oletus"},         // Swedish never falls to English
      {4, 8, "English only"},   {1, 8, "oletus"},   {2, 100, "oletus"}, {9, 9, "Yhdeksän"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "lang " << c.lang << " id " << c.id);
    Use(c.lang);
    EXPECT_EQ(LocText(c.id, "oletus"), QString::fromUtf8(c.expected));
  }
}

TEST_F(LocaleTest, ExplicitLanguageAndThreadOverride) {
  Use(1);
  EXPECT_EQ(LocText(1, "x", 2), "Spara");
  // The thread's language beats both the explicit argument 2 and the locale's own 1.
  ThreadLangId = 3;
  EXPECT_EQ(LocText(1, "x", 2), "Save");
  EXPECT_EQ(LocText(1, "x"), "Save");

  // Another thread starts without the override.
  QString other;
  std::thread t([&] { other = LocText(1, "x"); });
  t.join();
  EXPECT_EQ(other, "Tallenna");
}

TEST_F(LocaleTest, SubLanguageOverridesWhateverTheLanguage) {
  TBaseLocale* locale = Use(1);
  locale->SetSubLangId(5);
  EXPECT_EQ(LocText(6, "oletus"), QString::fromUtf8("Ryhmien henkilökunta"));
  locale->SetLangId(3);
  EXPECT_EQ(LocText(6, "oletus"), QString::fromUtf8("Ryhmien henkilökunta"));
  // Without a variant for the text the language tables answer.
  EXPECT_EQ(LocText(1, "oletus"), "Save");
  // The language is 3 by now, whose own text for id 2 is "Cancel"; the variant still wins.
  locale->SetSubLangId(6);
  EXPECT_EQ(LocText(2, "oletus"), QString::fromUtf8("Ångra (variant)"));
}

TEST_F(LocaleTest, LineBreaksAndDebugPrefix) {
  TBaseLocale* locale = Use(1);
  EXPECT_EQ(LocText(5, "x"), "Rivi\r\ntoinen");
  EXPECT_EQ(LocText(100, "A#13#10B#13#10"), "A\r\nB\r\n");
  locale->SetLocDebug(true);
  EXPECT_EQ(LocText(207, "Oletus"), "[207] Oletus");
  EXPECT_EQ(LocText(1, "x"), "[1] Tallenna");
}

TEST_F(LocaleTest, ThreadSubLangIdIsRefused) {
  Use(1);
  ThreadSubLangId = 2;
  try {
    LocText(1, "x");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "ThreadSubLangId should be used only in Hoplo!");
  }
  // The refusal needs an installed locale: with none, the default comes back although
  // ThreadSubLangId is still 2.
  SetGlobalLocale(nullptr);
  EXPECT_EQ(LocText(1, "x"), "x");
}

TEST_F(LocaleTest, LangIdReadsOneForZeroOrLess) {
  for (int lang : {-1, 0, 1}) {
    TConstLocale locale(lang);
    EXPECT_EQ(locale.LangId(), 1);
  }
  TConstLocale sv(2);
  EXPECT_EQ(sv.LangId(), 2);
  EXPECT_EQ(sv.SubLangId(), 0);
  EXPECT_FALSE(sv.LocDebug());
  EXPECT_EQ(sv.GetText(1, -1, 0), "Spara");
  EXPECT_EQ(sv.GetKenttaNimiLoc("OPPILAS", 3, LajiKentta), 0);
  EXPECT_EQ(sv.GetKenttaAiheLoc("OPPILAS", 3, LajiFunktio), 0);
}

TEST_F(LocaleTest, OneElementTableAndMissingTables) {
  TConstLocale de(4);
  EXPECT_EQ(de.GetText(1, -1, 0), "Speichern");
  for (int id : {0, 2, -5, 100000}) EXPECT_EQ(de.GetText(id, 4, 0), id == 2 ? "Cancel" : "");
  // The High values stay at 2 and 4, so a null pointer alone has to count as an empty table.
  LocaleEn = nullptr;
  LocaleFi = nullptr;
  EXPECT_EQ(de.GetText(2, 4, 0), "");
}

TEST_F(LocaleTest, OversizedTableRaisesRangeError) {
  // kSv holds three entries, so the range check has to come before an element is read at such an
  // index.
  LocaleSvHigh = 100001;
  TConstLocale sv(2);
  EXPECT_THROW(sv.GetText(1, -1, 0), ERangeError);
}

}  // namespace

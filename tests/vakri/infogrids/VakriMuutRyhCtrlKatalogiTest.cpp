/*
 * Checks the column catalogue that EntiteettiSarakeKatalogi builds for a school: its tabs and
 * columns, the guidance texts, the lines for registry queries and the quoting of a line's fields.
 * The catalogue comes as text lines; Katalogi splits them into TRivi rows, and Tabit, Numerot and
 * Sisaltaa answer questions about those rows in catalogue order. The tests that read a catalogue
 * first set up their own TVakriKoulu and ask for the lines after that, so settings and queries
 * have to be in place before the call. The last test needs no school: it writes one line and reads
 * it back.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "Utils/SafeStringList.h"
#include "support/TestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"

namespace {

struct TRivi {
  int Nro;
  QString Caption, Tabi, Ohje;
};

// A line that does not split into four fields fails the test but does not stop it. Such a line is
// left out of the result, since k[3] would otherwise read past the end of the list.
std::vector<TRivi> Katalogi(const TVakriKoulu* Koulu) {
  std::vector<TRivi> v;
  auto l = EntiteettiSarakeKatalogi(Koulu);
  for (int i = 0; i < l->Count(); ++i) {
    const QStringList k = SarakeKatalogiKentat(l->Strings(i));
    EXPECT_EQ(k.size(), 4) << l->Strings(i).toStdString();
    if (k.size() == 4) v.push_back({k[0].toInt(), k[1], k[2], k[3]});
  }
  return v;
}

// Only neighbouring repeats are joined: rows with tabs A, A, B, A give A, B, A. A tab whose rows
// are split by another tab therefore raises the count that the tests compare.
QStringList Tabit(const std::vector<TRivi>& Rivit) {
  QStringList t;
  for (const TRivi& r : Rivit)
    if (t.isEmpty() || t.back() != r.Tabi) t << r.Tabi;
  return t;
}

// Keeps catalogue order, so comparing the result with a list also checks the order of the columns.
// A tab without rows gives an empty vector.
std::vector<int> Numerot(const std::vector<TRivi>& Rivit, const QString& Tabi) {
  std::vector<int> n;
  for (const TRivi& r : Rivit)
    if (r.Tabi == Tabi) n.push_back(r.Nro);
  return n;
}

bool Sisaltaa(const std::vector<TRivi>& Rivit, int Nro) {
  for (const TRivi& r : Rivit)
    if (r.Nro == Nro) return true;
  return false;
}

}  // namespace

TEST(VakriMuutRyhCtrlKatalogi, TabsFollowTheSchoolsFeatures) {
  struct TTapaus {
    const char* Nimi;
    bool TALajit, TAMoodi, ICS;
    int Tabeja;
  };
  // Only the work-time types add a tab, 13 becoming 14. Follow-up and iCalendar export bring
  // columns to tabs that are there already, so their counts stay at 14 and 13.
  const TTapaus tapaukset[] = {
      {"plain school", false, false, false, 13},
      {"work-time types", true, false, false, 14},
      {"work-time types and follow-up", true, true, false, 14},
      {"iCalendar export", false, false, true, 13},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriKoulu koulu;
    koulu.SetTALajitKaytossa(t.TALajit);
    koulu.SetTAMoodiSeurantaKaytossa(t.TAMoodi);
    koulu.SetJulkinenICSVienti(t.ICS);
    const auto rivit = Katalogi(&koulu);
    const QStringList tabit = Tabit(rivit);
    // Stops the test on a wrong count, because front and back below need a list that is not empty.
    ASSERT_EQ(tabit.size(), t.Tabeja);
    EXPECT_EQ(tabit.front(), QStringLiteral("Opiskelijat"));
    EXPECT_EQ(tabit.back(), QStringLiteral("Jaksojärjestelmät"));
    // Without work-time types "Kurssityypit" moves up to tab 11.
    EXPECT_EQ(tabit.indexOf(QStringLiteral("Kurssityypit")), t.TALajit ? 11 : 10);
    EXPECT_EQ(tabit.contains(QStringLiteral("Työaikalajit")), t.TALajit);
    for (int ics : {150, 350, 450, 550, 1850}) EXPECT_EQ(Sisaltaa(rivit, ics), t.ICS) << ics;
    EXPECT_EQ(Sisaltaa(rivit, 790), t.TALajit);
    EXPECT_EQ(Sisaltaa(rivit, 1290), t.TALajit);
    EXPECT_EQ(Sisaltaa(rivit, 792), t.TAMoodi);
    // 1908 needs both settings: the second case has the types alone and expects it absent, the
    // third has both and expects it present.
    EXPECT_EQ(Sisaltaa(rivit, 1908), t.TALajit && t.TAMoodi);
  }
}

TEST(VakriMuutRyhCtrlKatalogi, StudentTabAndGuidanceTexts) {
  TVakriKoulu koulu;
  const auto rivit = Katalogi(&koulu);
  // The expected order is not numeric: 190 leads and 109 stands between 101 and 107.
  EXPECT_EQ(Numerot(rivit, QStringLiteral("Opiskelijat")),
            (std::vector<int>{190, 100, 101, 109, 107, 102, 103, 104, 105, 106, 196, 181, 182, 195, 108}));
  ASSERT_FALSE(rivit.empty());
  EXPECT_EQ(rivit[1].Caption, QStringLiteral("Opiskelijan luokka"));
  for (const TRivi& r : rivit) {
    // Guidance is expected for 1303 and for 1381 to 1396 without 1390, 1391 and 1392. So 1389 and
    // 1393 carry the text, while 1390 between them must have none.
    if (r.Nro == 1303) EXPECT_EQ(r.Ohje, QStringLiteral("(Huomioidaan vain muissa tehtävissä ja varauksissa)"));
    else if (r.Nro >= 1381 && r.Nro <= 1396 && r.Nro != 1390 && r.Nro != 1391 && r.Nro != 1392)
      EXPECT_EQ(r.Ohje, QStringLiteral("(Huomioidaan vain varauksissa)")) << r.Nro;
    else
      EXPECT_TRUE(r.Ohje.isEmpty()) << r.Nro;
  }
  // The raw line as the chooser gets it.
  auto l = EntiteettiSarakeKatalogi(&koulu);
  // The number stands bare and the other three fields are quoted. An empty guidance text is still
  // written as a pair of quotes, which keeps the field count at four.
  EXPECT_EQ(l->Strings(0), QStringLiteral("190,\"Opiskelijan koulu\",\"Opiskelijat\",\"\""));
}

TEST(VakriMuutRyhCtrlKatalogi, RegistryQueriesFollowTheirFamilyAndKeepTheirQuotes) {
  TVakriKoulu koulu;
  struct THaku {
    int Nro, Base;
    const char* Nimi;
  };
  // The base decides the tab: 100 lands among the students and 700 among the groups, while 200 and
  // 1600 give no line. The first name holds quotes and a comma, the very characters the line
  // format uses itself.
  for (const THaku& h : {THaku{-100, 100, "Huoltaja \"A\", koti"}, THaku{-101, 200, "Luokan haku"},
                         THaku{-102, 1600, "Projektin haku"}, THaku{-103, 700, "Ryhmän haku"}}) {
    TSelkarSarakeHaku* s = koulu.CreateSelkarSarakeHaku(QString::fromUtf8(h.Nimi));
    s->SetNro(h.Nro);
    s->SetNimi(QString::fromUtf8(h.Nimi));
    s->SetHakuBase(h.Base);
  }
  const auto rivit = Katalogi(&koulu);
  const std::vector<int> opp = Numerot(rivit, QStringLiteral("Opiskelijat"));
  EXPECT_EQ(opp.back(), -100) << "after the fixed columns";
  EXPECT_EQ(Numerot(rivit, QStringLiteral("Ryhmät")).back(), -103);
  EXPECT_FALSE(Sisaltaa(rivit, -101)) << "classes get no query lines";
  EXPECT_FALSE(Sisaltaa(rivit, -102)) << "projects get no query lines";
  for (const TRivi& r : rivit)
    if (r.Nro == -100) {
      EXPECT_EQ(r.Caption, QStringLiteral("Huoltaja \"A\", koti"));
      EXPECT_EQ(r.Tabi, QStringLiteral("Opiskelijat"));
    }
}

TEST(VakriMuutRyhCtrlKatalogi, LineFieldsReadBack) {
  // The texts hold the separators of the format, alone and mixed, and empty fields. The tab name
  // has quotes in every case, and the negative number must come back as the text "-120".
  const struct {
    QString Caption, Ohje;
  } tapaukset[] = {{QStringLiteral("plain"), QString()},
                   {QStringLiteral("a,b"), QStringLiteral("(x, y)")},
                   {QStringLiteral("\"quoted\""), QStringLiteral("\"")},
                   {QString(), QStringLiteral("\"\",\"")}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Caption.toStdString());
    const QString rivi = SarakeKatalogiRivi(-120, t.Caption, QStringLiteral("Tab \"1\""), t.Ohje);
    EXPECT_EQ(SarakeKatalogiKentat(rivi),
              (QStringList{QStringLiteral("-120"), t.Caption, QStringLiteral("Tab \"1\""), t.Ohje}));
  }
}

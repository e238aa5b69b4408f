#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

#include "print/TulostusTekstiTaulu.h"

namespace {

QString TauluTeksti(int i) { return QStringLiteral("Virtanen-Mäkelä, Aino %1").arg(i); }

// Texts added in their thousands (the table grows many times over) are
// found again at the very entry they were given, by the whole text or by a
// view into a longer one; texts never added, also those differing from an
// added one in one character or its length, are not found.
TEST(TulostusTekstiTauluTest, EveryTextIsFoundAtItsOwnEntryAndNoOther) {
  TTekstiTaulu<int> taulu;
  constexpr int n = 5000;
  std::vector<int*> paikat;
  for (int i = 0; i < n; ++i) {
    int& arvo = taulu.Get(TauluTeksti(i));
    EXPECT_EQ(arvo, 0);
    arvo = i + 1;
    paikat.push_back(&arvo);
  }
  EXPECT_EQ(taulu.size(), static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const QString t = TauluTeksti(i);
    ASSERT_EQ(taulu.Find(t), paikat[static_cast<size_t>(i)]);
    EXPECT_EQ(*taulu.Find(t), i + 1);
    const QString pidempi = QStringLiteral("<") + t + QStringLiteral(">");
    EXPECT_EQ(taulu.Find(QStringView(pidempi).sliced(1, t.size())), paikat[static_cast<size_t>(i)]);
    EXPECT_EQ(&taulu.Get(t), paikat[static_cast<size_t>(i)]);
    EXPECT_EQ(taulu.Find(t + QLatin1Char(' ')), nullptr);
    EXPECT_EQ(taulu.Find(QStringView(t).sliced(1)), nullptr);
    QString toinen = t;
    toinen[0] = QLatin1Char('W');
    EXPECT_EQ(taulu.Find(toinen), nullptr);
  }
  EXPECT_EQ(taulu.size(), static_cast<size_t>(n));
  // Two texts of one hash are two texts.
  const QString eka = TauluTeksti(1), vieras = QStringLiteral("vieras");
  EXPECT_EQ(taulu.Find(vieras, TekstiHash(eka)), nullptr);
  int& oma = taulu.Get(vieras, TekstiHash(eka));
  EXPECT_NE(&oma, paikat[1]);
  EXPECT_EQ(oma, 0);
  EXPECT_EQ(taulu.Find(eka), paikat[1]);
  EXPECT_EQ(taulu.Find(vieras, TekstiHash(eka)), &oma);
  EXPECT_EQ(taulu.size(), static_cast<size_t>(n + 1));
  // The table keeps its own copy of a text given by a view.
  QString lahde = QStringLiteral("[Lahtinen, Oona]");
  int& lahtinen = taulu.Get(QStringView(lahde).sliced(1, lahde.size() - 2));
  lahtinen = 77;
  lahde.fill(QLatin1Char('x'));
  EXPECT_EQ(taulu.Find(QStringLiteral("Lahtinen, Oona")), &lahtinen);
  EXPECT_EQ(taulu.Find(QStringView(lahde).sliced(1, lahde.size() - 2)), nullptr);
  EXPECT_EQ(taulu.Find(QString()), nullptr);
  taulu.Get(QString()) = -1;
  EXPECT_EQ(*taulu.Find(QString()), -1);
}

// Emptying lets go of every value, and the table fills again from nothing.
TEST(TulostusTekstiTauluTest, EmptyingLetsGoOfEveryValue) {
  const auto seurattu = std::make_shared<int>(0);
  TTekstiTaulu<std::shared_ptr<int>> taulu;
  for (int i = 0; i < 300; ++i) taulu.Get(TauluTeksti(i)) = seurattu;
  EXPECT_EQ(seurattu.use_count(), 301);
  taulu.Clear();
  EXPECT_EQ(seurattu.use_count(), 1);
  EXPECT_EQ(taulu.size(), 0u);
  EXPECT_EQ(taulu.Find(TauluTeksti(7)), nullptr);
  taulu.Get(TauluTeksti(7)) = seurattu;
  EXPECT_EQ(taulu.Find(TauluTeksti(7))->get(), seurattu.get());
  {
    TTekstiTaulu<std::shared_ptr<int>> toinen;
    toinen.Get(TauluTeksti(1)) = seurattu;
    EXPECT_EQ(seurattu.use_count(), 3);
  }
  EXPECT_EQ(seurattu.use_count(), 2);
}

}  // namespace

#include "session/KoskiSimulointi.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TKoskiSimulointiParams Filled() {
  TKoskiSimulointiParams p;
  p.StartsAt = 45500.25;
  p.Grade = 9;
  p.ClassIdentifier = QStringLiteral("9Ä");
  p.Confirmation.ConfirmedAt = 45600.5;
  p.Confirmation.Person.FullName = QStringLiteral("Rehtori Ру́сский");
  p.Confirmation.Person.Tittle.Fi = QStringLiteral("rehtori");
  p.Confirmation.Person.Tittle.Sv = QStringLiteral("rektor");
  p.Confirmation.Person.Tittle.En = QStringLiteral("principal");
  p.YearClassId = -3;
  return p;
}

void ExpectSame(const TKoskiSimulointiParams& a, const TKoskiSimulointiParams& b) {
  EXPECT_EQ(a.StartsAt, b.StartsAt);
  EXPECT_EQ(a.Grade, b.Grade);
  EXPECT_EQ(a.ClassIdentifier, b.ClassIdentifier);
  EXPECT_EQ(a.Confirmation.ConfirmedAt, b.Confirmation.ConfirmedAt);
  EXPECT_EQ(a.Confirmation.Person.FullName, b.Confirmation.Person.FullName);
  EXPECT_EQ(a.Confirmation.Person.Tittle.Fi, b.Confirmation.Person.Tittle.Fi);
  EXPECT_EQ(a.Confirmation.Person.Tittle.Sv, b.Confirmation.Person.Tittle.Sv);
  EXPECT_EQ(a.Confirmation.Person.Tittle.En, b.Confirmation.Person.Tittle.En);
  EXPECT_EQ(a.YearClassId, b.YearClassId);
}

TEST(KoskiSimulointi, ClearedRecordPacksToFortyFourZeroBytes) {
  TKoskiSimulointiParams p = Filled();
  p.Clear();
  EXPECT_EQ(QByteArray(44, '\0'), p.GetBuffer());
}

TEST(KoskiSimulointi, BufferLayout) {
  TKoskiSimulointiParams p;
  p.StartsAt = 1.5;  // 3FF8000000000000
  p.Grade = 258;
  p.ClassIdentifier = QStringLiteral("7Ä");
  p.Confirmation.ConfirmedAt = -2.0;  // C000000000000000
  p.Confirmation.Person.FullName = QStringLiteral("Ж");
  p.Confirmation.Person.Tittle.Sv = QStringLiteral("r");
  p.YearClassId = 7;
  EXPECT_EQ(testsupport::FromHex("000000000000F83F"
                                 "02010000"
                                 "0200000037C4"
                                 "00000000000000C0"
                                 "02000000D096"
                                 "00000000"
                                 "0100000072"
                                 "00000000"
                                 "07000000"),
            p.GetBuffer());
}

TEST(KoskiSimulointi, RoundTripKeepsEveryField) {
  const TKoskiSimulointiParams p = Filled();
  TKoskiSimulointiParams q;
  q.SetBuffer(p.GetBuffer());
  ExpectSame(p, q);
}

TEST(KoskiSimulointi, ShortBuffersGiveZerosForWhatIsMissing) {
  const QByteArray full = Filled().GetBuffer();
  TKoskiSimulointiParams cleared;
  cleared.Clear();
  TKoskiSimulointiParams q = Filled();
  q.SetBuffer(QByteArray());
  ExpectSame(cleared, q);

  // Every cut of the block reads without failing; what was whole survives.
  for (qsizetype n = 0; n <= full.size(); ++n) {
    SCOPED_TRACE(n);
    TKoskiSimulointiParams r;
    EXPECT_NO_THROW(r.SetBuffer(full.left(n)));
    if (n >= 12) {
      EXPECT_EQ(9, r.Grade);
    }
    if (n < 8) {
      EXPECT_EQ(0, r.StartsAt);
    }
  }

  // A text whose length runs past the end takes what is there.
  TKoskiSimulointiParams t;
  t.SetBuffer(QByteArray(8, '\0') + QByteArray("\x05\x00\x00\x00", 4) + QByteArray("\x10\x00\x00\x00", 4) + "abc");
  EXPECT_EQ(5, t.Grade);
  EXPECT_EQ(QStringLiteral("abc"), t.ClassIdentifier);
  EXPECT_EQ(0, t.YearClassId);
}

}  // namespace

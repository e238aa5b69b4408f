#include "session/CliTul.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using testsupport::FromHex;
using testsupport::Hex;

// A definition as the format lays it out, without the client's encoders.
QByteArray Teksti16(const QByteArray& Tavut) {
  return QByteArray(1, static_cast<char>(Tavut.size() & 0xFF)) + QByteArray(1, static_cast<char>(Tavut.size() >> 8)) +
         Tavut;
}
QByteArray Solu(int Rivi, int Sarake, const QByteArray& Ehto, const QByteArray& Teksti, const QByteArray& Tieto) {
  QByteArray b;
  b += static_cast<char>(Rivi & 0xFF);
  b += static_cast<char>((Rivi >> 8) & 0xFF);
  b += static_cast<char>(Sarake & 0xFF);
  b += static_cast<char>((Sarake >> 8) & 0xFF);
  return b + Teksti16(Ehto) + Teksti16(Teksti) + Teksti16(Tieto);
}

TEST(CliTulTest, DefinitionsMakeCellsAndContents) {
  TCliTulGrid g;
  // Ends after the data definition: no course types and no trailing bytes.
  auto* a = static_cast<TCliTulCell*>(g.AddCell(Solu(3, 2, "K1=1", "", "#SUM#K5")));
  EXPECT_EQ(a->Row(), 3);
  EXPECT_EQ(a->Col(), 2);
  EXPECT_EQ(a->Tieto(), QStringLiteral("K5"));
  EXPECT_EQ(a->SolutyyppiStr(), QStringLiteral("#SUM#"));
  EXPECT_EQ(a->KurssityypitStr(), QString());
  EXPECT_EQ(a->SuorKasittely(), 0);
  EXPECT_FALSE(a->TulostaHistoria());
  // The same place again: a second content of the same cell, now current.
  auto* b = static_cast<TCliTulCell*>(g.AddCell(Solu(3, 2, "", "x\xE4", "K6") + Teksti16("1,2") + "\x07" "1"));
  EXPECT_EQ(b, a);
  EXPECT_EQ(a->ContentCount(), 2);
  EXPECT_EQ(a->Index(), 1);
  EXPECT_EQ(a->Teksti(), QStringLiteral("xä"));
  EXPECT_EQ(a->SolutyyppiStr(), QString());
  EXPECT_EQ(a->KurssityypitStr(), QStringLiteral("1,2"));
  EXPECT_EQ(a->SuorKasittely(), 7);
  EXPECT_TRUE(a->TulostaHistoria());
  g.AddCell(Solu(4, 2, "", "", "K7"));
  EXPECT_EQ(g.Count(), 2);

  // Writing back: every item present, the marker in front of the data.
  TCliTulGrid g1;
  auto* c = static_cast<TCliTulCell*>(g1.AddCell(Solu(3, 2, "K1=1", "", "#SUM#K5")));
  EXPECT_EQ(Hex(g1.MakeCellMaaritys(c)), Hex(Solu(3, 2, "K1=1", "", "#SUM#K5") + Teksti16("") + QByteArray(1, '\0') + "0"));
  // The short form leaves the two trailing bytes out.
  EXPECT_EQ(Hex(g1.MakeCellSisalto(c)), Hex(Solu(3, 2, "K1=1", "", "#SUM#K5") + Teksti16("")));
  // A whole definition goes round unchanged.
  const QByteArray koko = Solu(-1, 9, "ehto", "teksti", "#REF#K2") + Teksti16("7") + "\xFF" "0";
  TCliTulGrid g2;
  EXPECT_EQ(Hex(g2.MakeCellMaaritys(static_cast<TCliTulCell*>(g2.AddCell(koko)))), Hex(koko));
}

}  // namespace

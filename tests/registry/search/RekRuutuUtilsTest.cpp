/*
 * Packs searches and printout numbers into tagged byte buffers and reads them back. A search
 * buffer carries three length-prefixed texts, two numbers and an archive mode; a printout buffer
 * carries one number. Reading takes the tag off the caller's own buffer, so the tag checks have to
 * run before the read. Cut or odd buffers are read as well, and what cannot be read falls back to
 * zero or to amHaeMyosArkistosta. The comparison of search lines is tested apart from the buffers,
 * with pairs of lines.
 */
#include "registry/search/RekRuutuUtils.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "support/TestSupport.h"

namespace {

TEST(RekRuutuUtilsTest, ASearchBufferLaysOutItsFields) {
  // Lengths and numbers are four bytes, lowest first, and the mode is two: "Arkistoitu=5" has 12
  // characters, hence 0c000000, and -3 becomes fdffffff.
  const QByteArray b = TRekRuutuUtils::GetAvattavatHakuBuffer(QStringLiteral("K1=5"), QStringLiteral("Arkistoitu=5"),
                                                              QStringLiteral("K2"), 7, -3, amHaeVainArkistosta);
  EXPECT_EQ(testsupport::Hex(b), testsupport::Hex(QByteArray("#HAKU#") + testsupport::FromHex("04000000") + "K1=5" +
                                                  testsupport::FromHex("0c000000") + "Arkistoitu=5" +
                                                  testsupport::FromHex("02000000") + "K2" +
                                                  testsupport::FromHex("07000000 fdffffff 0200")));
  EXPECT_TRUE(TRekRuutuUtils::IsAvattavatHaku(b));
  EXPECT_FALSE(TRekRuutuUtils::IsAvattavaTulEdit(b));
}

TEST(RekRuutuUtilsTest, SearchBuffersReadBack) {
  const QString kreikka = QStringLiteral("K2=\"Ωμέγα\"");
  struct TTapaus {
    const char* Nimi;
    QByteArray Puskuri;
    TRekRuutuAvattavatHakuParams Odotettu;
  };
  auto params = [](const QString& h, const QString& s, const QString& a, int32_t k, int32_t o, TArkistoMode m) {
    TRekRuutuAvattavatHakuParams p;
    p.Haku = h;
    p.HakuSelvana = s;
    p.Aakkostus = a;
    p.Koulu = k;
    p.OppLaji = o;
    p.ArkMode = m;
    return p;
  };
  // The tail after the texts is 10 bytes: school 4, student kind 4, mode 2. The cuts below count
  // on that: dropping 4 bytes takes the mode and half the kind, so the school 3 survives while the
  // kind reads as 0.
  const QByteArray taysi = TRekRuutuUtils::GetAvattavatHakuBuffer(QStringLiteral("K1=5"), QStringLiteral("selvä"),
                                                                  QStringLiteral("-K2"), 3, 4, amAlaHaeArkistosta);
  const QByteArray lyhyt = TRekRuutuUtils::GetAvattavatHakuBuffer(kreikka, kreikka, QString(), amHaeVainArkistosta);
  QByteArray tila3 = taysi;
  tila3.chop(2);
  tila3 += SmallIntToRaw(3);
  const TTapaus tapaukset[] = {
      {"full", taysi, params("K1=5", "selvä", "-K2", 3, 4, amAlaHaeArkistosta)},
      {"short form, texts outside 1252", lyhyt, params(kreikka, kreikka, "", 0, 0, amHaeVainArkistosta)},
      {"ends after the sort order", taysi.left(taysi.size() - 10), params("K1=5", "selvä", "-K2", 0, 0,
                                                                          amHaeMyosArkistosta)},
      {"half a student kind", taysi.left(taysi.size() - 4), params("K1=5", "selvä", "-K2", 3, 0, amHaeMyosArkistosta)},
      {"mode 3", tila3, params("K1=5", "selvä", "-K2", 3, 4, amHaeMyosArkistosta)},
      {"tag only", QByteArray("#HAKU#"), params("", "", "", 0, 0, amHaeMyosArkistosta)},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The read shortens its argument, so it gets a copy and the table's buffer stays whole for the
    // comparison with mid(6), six being the length of "#HAKU#".
    QByteArray b = t.Puskuri;
    const TRekRuutuAvattavatHakuParams p = TRekRuutuUtils::GetAvattavatHakuParams(b);
    EXPECT_EQ(p.Haku, t.Odotettu.Haku);
    EXPECT_EQ(p.HakuSelvana, t.Odotettu.HakuSelvana);
    EXPECT_EQ(p.Aakkostus, t.Odotettu.Aakkostus);
    EXPECT_EQ(p.Koulu, t.Odotettu.Koulu);
    EXPECT_EQ(p.OppLaji, t.Odotettu.OppLaji);
    EXPECT_EQ(p.ArkMode, t.Odotettu.ArkMode);
    // The tag is gone from the caller's buffer.
    EXPECT_EQ(b, t.Puskuri.mid(6));
  }
  // Texts outside 1252 travel as UTF-8.
  EXPECT_TRUE(lyhyt.contains(kreikka.toUtf8()));
}

TEST(RekRuutuUtilsTest, SearchLinesAreTheSameWithoutTheirBraces) {
  // Curly braces are ignored even inside quotes, but a trailing space or a square bracket still
  // makes the lines differ.
  struct TTapaus {
    const char* A;
    const char* B;
    bool Sama;
  } tapaukset[] = {{"F3({2})=5", "F3(2)=5", true},
                   {"F12({1},{2})", "F12(1,2)", true},
                   {"{{K2}}", "K2", true},
                   {"", "{}", true},
                   {"K2=\"{a}\"", "K2=\"a\"", true},
                   {"K2=5", "K2=6", false},
                   {"K2=5", "K2=5 ", false},
                   {"F3({2})", "F3([2])", false}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.A) + " / " + t.B);
    EXPECT_EQ(SamaHakurivi(QString::fromUtf8(t.A), QString::fromUtf8(t.B)), t.Sama);
    EXPECT_EQ(SamaHakurivi(QString::fromUtf8(t.B), QString::fromUtf8(t.A)), t.Sama);
  }
}

TEST(RekRuutuUtilsTest, APrintoutBuffer) {
  // 258 is 0x0102, so its bytes differ and a swapped byte order would show.
  QByteArray b = TRekRuutuUtils::GetAvattavaTulNroBuffer(258);
  EXPECT_EQ(b, QByteArray("#TULEDIT#") + testsupport::FromHex("02010000"));
  EXPECT_TRUE(TRekRuutuUtils::IsAvattavaTulEdit(b));
  EXPECT_FALSE(TRekRuutuUtils::IsAvattavatHaku(b));
  EXPECT_EQ(TRekRuutuUtils::GetAvattavaTulNro(b), 258);
  EXPECT_EQ(b, testsupport::FromHex("02010000"));
  // The length is 9 tag characters plus one byte of the number; a number cut short reads as 0, not
  // as 1.
  QByteArray lyhyt("#TULEDIT#\x01", 10);
  EXPECT_EQ(TRekRuutuUtils::GetAvattavaTulNro(lyhyt), 0);
}

}  // namespace

/*
 * Checks how a binary reply of search hits becomes a list of card numbers and texts, and how that
 * list is put in order. Replies are assembled by hand: Arvo packs a typed value, Rivi packs a row
 * for a card, and Vastaus puts the row count in front. PuraHakuVastaus and PuraRawHakuVastaus take
 * the row data as text or as bytes, while PuraJaLajitteleHakuVastaus reads typed values and sorts
 * by them. In the sorting tests the cards are numbered in the order sent, so the expected numbers
 * also show what happens to equal rows.
 */
#include "session/HakuVastaus.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <random>

#include "Utils/Collation.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/Threads.h"
#include "support/TestSupport.h"

namespace hakuvastaustest {

QByteArray Le(int32_t v) {
  QByteArray b(4, '\0');
  qToLittleEndian<int32_t>(v, b.data());
  return b;
}

// The length covers the card number too: for "Aho" it is 3 + 4 = 7.
QByteArray Rivi(int32_t Kortti, const QByteArray& Data) { return Le(static_cast<int32_t>(Data.size() + 4)) + Le(Kortti) + Data; }

QByteArray Vastaus(const QList<QByteArray>& Rivit) {
  QByteArray r = Le(static_cast<int32_t>(Rivit.size()));
  for (const QByteArray& x : Rivit) r += x;
  return r;
}

// A typed value: code, 32-bit length, data.
QByteArray Arvo(uint8_t Koodi, const QByteArray& Data) { return QByteArray(1, static_cast<char>(Koodi)) + Le(static_cast<int32_t>(Data.size())) + Data; }
// Code 0 marks a text and code 1 a number, which is also sent as text, with a decimal comma.
QByteArray Teksti(const char* s) { return Arvo(0, QByteArray(s)); }
QByteArray Luku(const char* s) { return Arvo(1, QByteArray(s)); }

// Puts a hit on one line as "card:text", so that a failed comparison shows the whole list.
QStringList Nakyma(const TPikaHakuOsumat& Osumat) {
  QStringList l;
  for (const auto& o : Osumat) l << QStringLiteral("%1:%2").arg(o.Numero).arg(o.Nimi);
  return l;
}

TEST(HakuVastausTest, PlainAndRawRepliesReadAsTheBytesSay) {
  const QByteArray viisitoista = QByteArray::fromHex("01000000" "07000000" "0C000000" "41686F");
  // Four bytes of count, four of row length, four of card number and three of text. The next step
  // overwrites byte 4, the low byte of the row length, so the layout must hold.
  ASSERT_EQ(viisitoista.size(), 15);
  QByteArray pitkaRivi = viisitoista;
  pitkaRivi[4] = 0x0B;  // the row claims 11 bytes; 7 remain
  struct Case {
    const char* nimi;
    QByteArray vastaus;
    QStringList osumat;
  } cases[] = {
      {"the 15-byte reply", viisitoista, {"12:Aho"}},
      {"a row longer than what remains", pitkaRivi, {"12:Aho"}},
      {"two rows in the server's order", Vastaus({Rivi(7, "Aho"), Rivi(3, QString::fromUtf8("Ääri").toUtf8())}),
       {"7:Aho", QString::fromUtf8("3:Ääri")}},
      {"Windows-1252 when not UTF-8", Vastaus({Rivi(3, QByteArray("\xC4\xE4ri\x80"))}), {QString::fromUtf8("3:Ääri€")}},
      {"a row of the number only", Vastaus({Rivi(9, QByteArray())}), {"9:"}},
      {"no rows", Le(0), {}},
      {"empty", QByteArray(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    EXPECT_EQ(Nakyma(PuraHakuVastaus(c.vastaus)), c.osumat);
    const TRawNimiLista raw = PuraRawHakuVastaus(c.vastaus);
    ASSERT_EQ(raw.size(), static_cast<size_t>(c.osumat.size()));
    // The raw reader must find the same cards in the same order; the number is taken back from the
    // part before the colon.
    for (size_t i = 0; i < raw.size(); ++i) EXPECT_EQ(raw[i].Numero, c.osumat[static_cast<int>(i)].section(':', 0, 0).toInt());
  }
  const TRawNimiLista raw = PuraRawHakuVastaus(Vastaus({Rivi(3, QByteArray("\xC4\xE4ri"))}));
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].Nimi, QByteArray("\xC4\xE4ri")) << "kept as bytes";
}

TEST(HakuVastausTest, AReplyThatPromisesMoreThanItHoldsIsAnErrorNotAPartialList) {
  const QByteArray kaksi = Rivi(7, "Aho") + Rivi(3, "Ojala");
  struct Case {
    const char* nimi;
    QByteArray vastaus;
  } cases[] = {
      {"three counted, two held", Le(3) + kaksi},
      {"a length field cut short", Le(3) + kaksi + QByteArray("\x05\x00", 2)},
      {"a row of three bytes", Le(1) + Le(3) + QByteArray("abc")},
      {"a row cut inside its card number", Le(1) + Le(8) + QByteArray("ab")},
      {"a negative row length", Le(1) + Le(-4) + Le(1)},
      {"a negative count", Le(-1)},
      {"too short for a count", QByteArray("\x01\x00", 2)},
  };
  // An overlong length on the last row is accepted as long as the card number is whole, as the
  // test above shows. These replies lack something that cannot be made up: a counted row, a
  // complete length or a complete card number. All three readers must refuse them alike.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    EXPECT_THROW(PuraHakuVastaus(c.vastaus), ERangeError);
    EXPECT_THROW(PuraRawHakuVastaus(c.vastaus), ERangeError);
    EXPECT_THROW(PuraJaLajitteleHakuVastaus(c.vastaus, QStringLiteral("K2"), QStringLiteral(",")), ERangeError);
  }
  // A huge count with nothing behind it reserves nothing and fails.
  EXPECT_THROW(PuraHakuVastaus(Le(0x7FFFFFFF)), ERangeError);
  // The list a caller holds stays as it was.
  TPikaHakuOsumat lista{{1, "vanha"}};
  // The reader returns a new list, so an exception leaves before the assignment and the old row
  // survives.
  try {
    lista = PuraHakuVastaus(Le(3) + kaksi);
  } catch (const ERangeError&) {
  }
  EXPECT_EQ(Nakyma(lista), QStringList{"1:vanha"});
}

TEST(HakuVastausTest, ErrorShowsTheServersMessageOnceAndGivesNoHits) {
  // One round for each of the three readers, with a fresh script, so that a message shown by one
  // cannot cover for another.
  for (int lukija = 0; lukija < 3; ++lukija) {
    SCOPED_TRACE(lukija);
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä."), IDOK);
    // Starts at 99 so that a count of 0 can come from the reader alone.
    size_t n = 99;
    if (lukija == 0) n = PuraHakuVastaus("ERROR").size();
    if (lukija == 1) n = PuraRawHakuVastaus("ERROR").size();
    if (lukija == 2) n = PuraJaLajitteleHakuVastaus("ERROR", QStringLiteral("K2"), QStringLiteral(",")).size();
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Virheilmoitus serverillä"));
    // The single log entry shows that the message came once and not, say, for reading and again
    // for sorting.
    EXPECT_EQ(script.Log().size(), 1);
  }
  // An empty reply says nothing.
  TInteractionScript hiljaa;
  EXPECT_TRUE(PuraHakuVastaus(QByteArray()).empty());
  EXPECT_TRUE(hiljaa.Log().isEmpty());
}

// Answers every message box and notes whether it came on the main thread.
class TSaikeenTarkistaja : public TInteractionScript {
 public:
  // Unlike a script with expected messages, this accepts any number of boxes on any thread, so the
  // test can count them afterwards instead of failing inside the call.
  int Message(TMessageRequest& r) override {
    ++Viestit;
    if (!IsMainThread()) ++SivuSaikeessa;
    FLastTeksti = r.Text;
    return IDOK;
  }
  // Atomic because the work thread could be the one to count if the reader showed its message
  // directly.
  std::atomic<int> Viestit{0};
  std::atomic<int> SivuSaikeessa{0};
  QString FLastTeksti;
};

class THakuSaie : public TThread {
 public:
  // Created suspended; the work starts when the test calls Start.
  THakuSaie() : TThread(true) {}
  // Waiting here and not in the base class keeps Osumia alive until Execute, which writes to it,
  // has ended.
  ~THakuSaie() override {
    Terminate();
    WaitFor();
  }
  size_t Osumia = 99;

 protected:
  void Execute() override {
    Osumia = PuraJaLajitteleHakuVastaus("ERROR", QStringLiteral("K2"), QStringLiteral(",")).size();
  }
};

TEST(HakuVastausTest, TheErrorOfASearchsWorkThreadIsShownOnTheMainThread) {
  TSaikeenTarkistaja tarkistaja;
  {
    // The inner block ends the thread before the final counts are read.
    THakuSaie saie;
    saie.Start();
    // The thread ends without waiting for anyone to read the message.
    const auto loppu = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!saie.Finished() && std::chrono::steady_clock::now() < loppu) Sleep(1);
    // The main thread handles no queued work during the wait, so a reader that waited for its
    // message to be answered would still be running after ten seconds and fail here.
    ASSERT_TRUE(saie.Finished());
    EXPECT_EQ(saie.Osumia, 0u);
    EXPECT_EQ(tarkistaja.Viestit.load(), 0) << "not from the work thread";
    // Runs what the work thread left for the main thread. Until this call the message count is 0,
    // and afterwards it is 1.
    CheckSynchronize();
  }
  EXPECT_EQ(tarkistaja.Viestit.load(), 1);
  EXPECT_EQ(tarkistaja.SivuSaikeessa.load(), 0);
  EXPECT_TRUE(tarkistaja.FLastTeksti.startsWith(QStringLiteral("Serveri sai virheilmoituksen")));
}

TEST(HakuVastausTest, TypedRowsBuildValueChainsAndTheirTexts) {
  // The example row: card 5, the text Aho and the number 12.
  const QByteArray rivi = QByteArray::fromHex("05000000" "000300000041686F" "01020000003132");
  // The sample already begins with its card number, so a length of 4 + 8 + 7 = 19 and a count of
  // one are all that is added.
  const TPikaHakuOsumat o = PuraJaLajitteleHakuVastaus(Le(1) + Le(rivi.size()) + rivi, QStringLiteral("K2"), QStringLiteral(","));
  EXPECT_EQ(Nakyma(o), QStringList{"5:Aho 12"});

  // A null text or a value of 0 means that this side of the case is not checked.
  struct Case {
    const char* nimi;
    QByteArray arvot;
    const char* teksti;
    double luku;
  } cases[] = {
      {"a text and a number", Teksti("Aho") + Luku("12"), "Aho 12", 0},
      {"a number that is no number", Luku("x1"), "x1", 0},
      {"a number", Luku("12,5"), "12,5", 12.5},
      {"a time with a colon", Arvo(101, "8:15"), nullptr, 8.15},
      {"a time as four digits", Arvo(101, "0815"), nullptr, 8.15},
      {"a time with a point", Arvo(101, "8.15"), nullptr, 8.15},
      {"an unknown code is skipped", Arvo(77, "zz") + Teksti("Aho"), "Aho", 0},
      {"Windows-1252 text", Teksti("\xC4\xE4ri"), "Ääri", 0},
  };
  // All three ways of writing the time give 8.15: the minutes stand as decimals and are not turned
  // into a fraction of an hour, which would be 8.25.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    std::unique_ptr<TKentta> k = PuraArvoKetju(c.arvot);
    ASSERT_NE(k, nullptr);
    if (c.teksti) {
      EXPECT_EQ(k->LongStr(QStringLiteral(","), QString()), QString::fromUtf8(c.teksti));
    }
    if (c.luku != 0) {
      // 8.15 has no exact binary form, so a small tolerance is needed.
      EXPECT_NEAR(k->GetNumPala(), c.luku, 1e-9);
    }
  }
  EXPECT_EQ(PuraArvoKetju(Arvo(77, "zz")), nullptr) << "no value of a known code";
  EXPECT_EQ(PuraArvoKetju(QByteArray()), nullptr);

  // Rows of a multi-row text joined by the separator; a row without known
  // values shows as empty.
  const QByteArray multi = QByteArray::fromHex("0200") + QByteArray::fromHex("0100") + "a" + QByteArray::fromHex("0200") + "bc";
  // The "#" keeps the server's order, so the card with no readable values stays second. The
  // separator joins the rows inside one value, while a space stands between values: "a, bc" and
  // "3" give "a, bc 3".
  const TPikaHakuOsumat m = PuraJaLajitteleHakuVastaus(
      Vastaus({Rivi(1, Arvo(10, multi) + Luku("3")), Rivi(2, Arvo(77, "?"))}), QStringLiteral("#K2"), QStringLiteral(", "));
  EXPECT_EQ(Nakyma(m), (QStringList{"1:a, bc 3", "2:"}));
}

TEST(HakuVastausTest, TheMarksOfTheSortOrder) {
  // Server order: cards 1 to 6.
  const QByteArray vastaus = Vastaus({
      Rivi(1, Teksti("V\xC3\xA4is\xC3\xA4nen") + Luku("1")),
      Rivi(2, Teksti("Aho") + Luku("12")),
      Rivi(3, Teksti("\xC3\x96" "berg") + Luku("3")),
      Rivi(4, Teksti("aho") + Luku("9")),
      Rivi(5, Teksti("\xC3\x85kerlund") + Luku("2")),
      Rivi(6, Teksti("Zenith") + Luku("1")),
  });
  auto kortit = [&](const char* Aakkostus) {
    QList<int32_t> l;
    for (const auto& o : PuraJaLajitteleHakuVastaus(vastaus, QString::fromUtf8(Aakkostus), QStringLiteral(",")))
      l << o.Numero;
    return l;
  };
  // Equal first values (Aho, aho) are told apart by the numbers: 9 < 12.
  const QList<int32_t> nouseva{4, 2, 1, 6, 5, 3};
  // Descending order is the exact mirror of ascending, including the pair that the second value
  // decides.
  QList<int32_t> laskeva = nouseva;
  std::reverse(laskeva.begin(), laskeva.end());
  const QList<int32_t> palvelin{1, 2, 3, 4, 5, 6};
  const QList<int32_t> palvelinTakaperin{6, 5, 4, 3, 2, 1};
  // A leading "-" reverses, and "#" before a key or V1 at the start keeps the server's order. V12
  // is not taken for V1: it sorts ascending by the values, as do an empty text and a mark with no
  // key behind it.
  struct Case {
    const char* aakkostus;
    QList<int32_t> kortit;
  } cases[] = {
      {"K2", nouseva},         {"K2&K3", nouseva},      {"-K2", laskeva},          {"#K2", palvelin},
      {"V1", palvelin},        {"V1&K2", palvelin},     {"-V1", palvelinTakaperin}, {"-#K2", palvelinTakaperin},
      {"-", nouseva},          {"", nouseva},           {"#", nouseva},            {"V12", nouseva},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aakkostus);
    EXPECT_EQ(kortit(c.aakkostus), c.kortit);
  }
  // Random order: the same cards, shuffled.
  QList<int32_t> sekoitettu = kortit("*K2");
  // The shuffled order cannot be predicted, so sorting the card numbers checks just that none is
  // lost or doubled.
  std::sort(sekoitettu.begin(), sekoitettu.end());
  EXPECT_EQ(sekoitettu, palvelin);
}

TEST(HakuVastausTest, FirstValuesCompareByTheirKind) {
  // A multi-row value is a 16-bit row count followed by rows with 16-bit lengths: {"a", "b"}
  // becomes 02 00, 01 00 61, 01 00 62.
  auto moniRivi = [](std::initializer_list<const char*> Rivit) {
    QByteArray d;
    d += char(Rivit.size() & 0xFF);
    d += char(Rivit.size() >> 8);
    for (const char* r : Rivit) {
      const QByteArray t(r);
      d += char(t.size() & 0xFF);
      d += char(t.size() >> 8);
      d += t;
    }
    return Arvo(10, d);
  };
  // The expected cards show which value decided. Anna-Liisa and AnnaLiisa count as equal, so their
  // second values 2 and 1 put card 2 before card 1. Among the numbers -2,5 comes first and 9
  // precedes 10, which a text comparison would turn round.
  struct Case {
    const char* nimi;
    QList<QByteArray> arvot;  // of cards 1, 2, 3 ...
    QList<int32_t> kortit;
    const char* aakkostus = "K2";
  } cases[] = {
      {"numbers by value, not as text", {Luku("10"), Luku("9"), Luku("100"), Luku("-2,5")}, {4, 2, 1, 3}},
      {"times by value", {Arvo(101, "10:05"), Arvo(101, "8:15"), Arvo(101, "8:30")}, {2, 3, 1}},
      {"a hyphen inside a name counts for nothing",
       {Teksti("Anna-Liisa") + Luku("2"), Teksti("AnnaLiisa") + Luku("1"), Teksti("Anna") + Luku("0")},
       {3, 2, 1}},
      {"a shorter text first", {Teksti("Ahonen"), Teksti("Aho"), Teksti("Ahola")}, {2, 3, 1}},
      {"a text and a number compare by the values", {Teksti("7"), Luku("5"), Teksti("1")}, {3, 2, 1}},
      {"multi-row values row by row",
       {Arvo(10, QByteArray::fromHex("0200" "0100") + "b" + QByteArray::fromHex("0100") + "a"),
        Arvo(10, QByteArray::fromHex("0100" "0100") + "b"),
        Arvo(10, QByteArray::fromHex("0200" "0100") + "a" + QByteArray::fromHex("0100") + "z")},
       {2, 1, 3}},
      // Row 1 of c is greater, row 2 of a, b is greater than no row: each is
      // greater than the other, and the quicksort keeps them as they came.
      {"multi-row values greater both ways", {moniRivi({"c"}), moniRivi({"a", "b"})}, {1, 2}},
      {"multi-row values greater both ways, descending", {moniRivi({"c"}), moniRivi({"a", "b"})}, {2, 1}, "-K2"},
      {"the same rows as a longer value", {moniRivi({"b", "a"}), moniRivi({"b"}), moniRivi({"a"})}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    QList<QByteArray> rivit;
    // Cards are numbered from 1 in the order sent, so a pair that stays as it came shows up as
    // rising numbers.
    for (int i = 0; i < c.arvot.size(); ++i) rivit << Rivi(i + 1, c.arvot[i]);
    QList<int32_t> l;
    for (const auto& o : PuraJaLajitteleHakuVastaus(Vastaus(rivit), QString::fromUtf8(c.aakkostus), QStringLiteral(",")))
      l << o.Numero;
    EXPECT_EQ(l, c.kortit);
  }
}

TEST(HakuVastausTest, TextsFollowTheFinnishCollationOfTheBaseLibrary) {
  // Random names of letters, capitals, accents, hyphens and a Greek letter:
  // the keys made once must order them as the collation compares them.
  const QString kirjaimet = QString::fromUtf8("aAbBkKvwzZåÅäÄöÖéüõø-- Ωω1");
  // The fixed seed gives the same 400 names on every run, because the standard defines this
  // generator's sequence. A failure can therefore be repeated.
  std::mt19937 gen(1234);
  QList<QByteArray> rivit;
  QStringList nimet;
  for (int i = 0; i < 400; ++i) {
    QString s;
    // One to six letters: short names from a small alphabet make near-equal and equal pairs
    // likely, which is where a key and a comparison could disagree.
    const int n = 1 + static_cast<int>(gen() % 6);
    for (int j = 0; j < n; ++j) s += kirjaimet.at(static_cast<int>(gen() % kirjaimet.size()));
    nimet << s;
    rivit << Rivi(i + 1, Arvo(0, s.toUtf8()));
  }
  const TPikaHakuOsumat o = PuraJaLajitteleHakuVastaus(Vastaus(rivit), QStringLiteral("K2"), QStringLiteral(","));
  ASSERT_EQ(o.size(), 400u);
  for (size_t i = 1; i < o.size(); ++i) {
    SCOPED_TRACE(QStringLiteral("%1 | %2").arg(o[i - 1].Nimi, o[i].Nimi).toStdString());
    // The names are compared pair by pair with the library's own function, so the test needs no
    // order written out by hand.
    const int c = CompareSortKeyFi(o[i - 1].Nimi, o[i].Nimi);
    EXPECT_LE(c, 0);
    // Equal names keep the server's order.
    if (c == 0) {
      EXPECT_LT(o[i - 1].Numero, o[i].Numero);
    }
  }
}

TEST(HakuVastausTest, TheSameHitsOrderAgainWithoutReadingAgain) {
  TLajiteltavaHakuVastaus v;
  // The hits are read once here; the orderings that follow work on what the object already holds.
  v.Lue(Vastaus({Rivi(1, Teksti("Cecilia")), Rivi(2, Teksti("Aino")), Rivi(3, Teksti("Bertta"))}));
  ASSERT_EQ(v.Count(), 3);
  EXPECT_EQ(v.Kortti(0), 1) << "the server's order until ordered";
  v.Lajittele(QStringLiteral("K2"));
  EXPECT_EQ(Nakyma(v.Osumat(QStringLiteral(","))), (QStringList{"2:Aino", "3:Bertta", "1:Cecilia"}));
  v.Lajittele(QStringLiteral("-K2"));
  EXPECT_EQ(v.Kortti(0), 1);
  // The list has been sorted twice by now, so the object must still know the order in which the
  // rows came.
  v.Lajittele(QStringLiteral("#K2"));
  EXPECT_EQ(v.Kortti(0), 1);
  // Card 1 is first in descending order as well, so it is the second place that tells the two
  // apart: Bertta, card 3, would stand here if "#" had changed nothing.
  EXPECT_EQ(v.Kortti(1), 2);
  // Reading again replaces the earlier hits, and an empty reply leaves none.
  v.Lue(QByteArray());
  EXPECT_EQ(v.Count(), 0);
}

}  // namespace hakuvastaustest

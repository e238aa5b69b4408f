/*
 * Checks TPoissaPala, a value that keeps a day and a slot of that day as one number and, beside
 * it, one or more attendance marks packed as item bytes. The tests go three ways through it:
 * setters and getters on the current mark, the bytes from PoissaPala put back with SetPoissaPala,
 * and the text from GetXMLPala read back with SetXMLPala. Merkinta wraps hand-written elements in
 * the root element, and TKirjaavaPala logs the codes that the reader hands on instead of storing.
 * The last test joins both round trips on pseudo-random marks.
 */
#include "registry/grades/Poissaolot.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace poissaolot_test {

// A whole day number, so that day * 2048 + slot can be reckoned in int32_t. That holds for days
// below 1048576, where the product reaches 2^31.
const int32_t kPaiva = static_cast<int32_t>(EncodeDate(2024, 9, 2));

// The elements go in unescaped, so a test can also pass broken markup through here.
QString Merkinta(const QString& Elementit) {
  return QStringLiteral("<SELKAR4TUNTIMERKINTA>") + Elementit + QStringLiteral("</SELKAR4TUNTIMERKINTA>");
}

// Records what the XML hands over by code or identity code.
class TKirjaavaPala : public TPoissaPala {
 public:
  // The overrides log the call and leave the base out, so a mark read through this class gets no
  // item from these elements.
  void SetOpeHetulla(const QString& Hetu) override { Kutsut << QStringLiteral("OpeHetu:") + Hetu; }
  void SetOpeLyhenteella(const QString& Lyh) override { Kutsut << QStringLiteral("OpeLyh:") + Lyh; }
  void SetHloHetulla(const QString& Hetu) override { Kutsut << QStringLiteral("HloHetu:") + Hetu; }
  void SetKurssiKoodilla(const QString& Koodi) override { Kutsut << QStringLiteral("KurssiKoodi:") + Koodi; }
  void SetKurssiLyhenteella(const QString& Lyh) override { Kutsut << QStringLiteral("KurssiLyh:") + Lyh; }
  void SetLuokitusKoodilla(const QString& Koodi) override { Kutsut << QStringLiteral("LuokitusKoodi:") + Koodi; }
  // In the order of the calls, which shows the order in which the reader met the elements.
  QStringList Kutsut;
};

// Slots 0 to 2047 fill the low 11 bits of the number. Changing one part must leave the other: slot
// 495 replaced by 3 keeps the day, and the next day keeps slot 3.
TEST(PoissaPala, FieldNumberIsDayTimes2048PlusSlot) {
  TPoissaPala p;
  p.SetKntIndex(kPaiva * 2048 + 495);
  EXPECT_EQ(p.Pvm(), kPaiva);
  EXPECT_EQ(p.Lesson(), 495);
  p.SetMinuutti(3);
  EXPECT_EQ(p.KntIndex(), kPaiva * 2048 + 3);
  p.SetPvm(kPaiva + 1);
  EXPECT_EQ(p.KntIndex(), (kPaiva + 1) * 2048 + 3);
  // The raw-bytes overload must land on the same day as the whole number.
  p.SetPvm(DateToPvmRaw(kPaiva));
  EXPECT_EQ(p.KntIndex(), kPaiva * 2048 + 3);
  EXPECT_EQ(p.GetPvm(), DateToPvmRaw(kPaiva));
  // Empty raw data means no day. The slot survives, so the number becomes 0 * 2048 + 3 = 3.
  p.SetPvm(QByteArray());
  EXPECT_EQ(p.Pvm(), 0);
  EXPECT_EQ(p.GetPvm(), QByteArray());
  EXPECT_EQ(p.KntIndex(), 3);
  // The largest slot the number can hold; one more would carry into the day.
  p.SetKntIndex(kPaiva * 2048 + 2047);
  EXPECT_EQ(p.Lesson(), 2047);
  // Gives Clear some item bytes to drop besides the day and the slot.
  p.SetPoissaPala(QByteArray("\x80\x2d", 2));
  p.Clear();
  EXPECT_EQ(p.KntIndex(), 0);
  EXPECT_EQ(p.Pvm(), 0);
  EXPECT_EQ(p.Lesson(), 0);
  EXPECT_TRUE(p.PoissaPala().isEmpty());
}

TEST(PoissaPala, SlotKindAndTheLessonElement) {
  struct Case {
    int32_t Slot;
    TPoissaoloTyyppi Tyyppi;
    const char* Tunti;
  };
  // The slots sit on both sides of each border: 23 and 24, 59 and 60, 1439 and 1440, 2047 and
  // 2048. From 61 on the slot is minutes since midnight, so 61 is written 01.01 and 495 = 8 * 60 +
  // 15 is written 08.15. Kind and element are separate matters: 24 is a praise mark yet is written
  // as a lesson, while 60 is an absence without a TUNTI.
  const Case cases[] = {
      {-1, ptUnknown, nullptr},          {0, ptPoissaoloIlmoitus, nullptr}, {1, ptPoissaolo, "1"},
      {23, ptPoissaolo, "23"},           {24, ptRisuRuusu, "24"},           {30, ptRisuRuusu, nullptr},
      {59, ptRisuRuusu, nullptr},        {60, ptPoissaolo, nullptr},        {61, ptPoissaolo, "01.01"},
      {495, ptPoissaolo, "08.15"},       {1439, ptPoissaolo, "23.59"},      {1440, ptPoissaolo, nullptr},
      {2047, ptPoissaolo, nullptr},      {2048, ptUnknown, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Slot);
    TPoissaPala p;
    p.SetPvm(kPaiva);
    p.SetMinuutti(c.Slot);
    EXPECT_EQ(p.Tyyppi(), c.Tyyppi);
    EXPECT_EQ(p.IsPoissaolo(), c.Tyyppi == ptPoissaolo);
    EXPECT_EQ(p.IsHuomioitava({ptPoissaolo, ptPoissaoloIlmoitus}),
              c.Tyyppi == ptPoissaolo || c.Tyyppi == ptPoissaoloIlmoitus);
    const QString tunti = c.Tunti ? QStringLiteral("<TUNTI>%1</TUNTI>").arg(QLatin1String(c.Tunti)) : QString();
    // The date stays 2 September even for slots -1 and 2048, so an out-of-range slot must not
    // spill into the neighbouring day.
    EXPECT_EQ(p.GetXMLPala(), Merkinta(QStringLiteral("<PVM>02.09.2024</PVM>") + tunti));
  }
}

// With neither day nor item the result is empty, not a root element without content. A day alone
// is enough to bring the root out.
TEST(PoissaPala, NothingToWriteIsTheEmptyText) {
  TPoissaPala p;
  EXPECT_EQ(p.GetXMLPala(), QString());
  p.SetMinuutti(30);  // a praise mark by its kind only: no element
  EXPECT_EQ(p.GetXMLPala(), QString());
  p.SetPvm(kPaiva);
  EXPECT_EQ(p.GetXMLPala(), Merkinta(QStringLiteral("<PVM>02.09.2024</PVM>")));
}

TEST(PoissaPala, EveryElementInItsOrder) {
  TPoissaPala p;
  p.SetKntIndex(kPaiva * 2048 + 495);
  p.SetTuntiPituus(45);
  p.SetOpe(300);
  p.SetHenkiloKunta(12);
  p.SetKurssi(70000);
  // The text mixes a non-ASCII letter, an ampersand, both angle brackets and a line break, to show
  // which of them the writer escapes.
  EXPECT_TRUE(p.SetHuomautus(QStringLiteral("myöhässä & <ilman> lupaa\r\nuudelleen")));
  p.SetHuomautusTiedoksi(true);
  p.SetLuokitus(3);
  p.SetKuriLuokitus(4);
  p.SetExcuseDate(EncodeDate(2024, 9, 3));
  EXPECT_TRUE(p.SetSelvitysTarkennus(QStringLiteral("sairas")));
  p.SetSelvitysTekija(1);
  p.SetExcuseSeen(EncodeDate(2024, 9, 4));
  p.SetSelvitysPasswd(77);
  const QString xml = p.GetXMLPala();
  // Elements come in this fixed order, whatever the order of the setters. Only the ampersand and
  // the opening bracket are escaped here, and account 77 has no element.
  EXPECT_EQ(xml, Merkinta(QStringLiteral("<PVM>02.09.2024</PVM><TUNTI>08.15</TUNTI><KESTO>45</KESTO>"
                                         "<OPETTAJA>300</OPETTAJA><HENKILO>12</HENKILO><KURSSI>70000</KURSSI>"
                                         "<HUOMIOITA>myöhässä &amp; &lt;ilman> lupaa\r\nuudelleen</HUOMIOITA>"
                                         "<TIEDOKSI>1</TIEDOKSI><LUOKITUS>3</LUOKITUS><SYY>4</SYY>"
                                         "<SELVITETTY>03.09.2024</SELVITETTY><SELVTARKENNUS>sairas</SELVTARKENNUS>"
                                         "<SELVTEKIJA>1</SELVTEKIJA><KASITELTY>04.09.2024</KASITELTY>")));
  QString virhe;
  EXPECT_TRUE(testsupport::XmlLintAccepts(xml, &virhe)) << virhe.toStdString();

  // Reading into an empty value proves that the text alone carries the mark, down to the same item
  // bytes.
  TPoissaPala q;
  EXPECT_TRUE(q.SetXMLPala(xml));
  EXPECT_EQ(q.KntIndex(), p.KntIndex());
  p.SetSelvitysPasswd(0);  // the account is not carried
  EXPECT_EQ(q.PoissaPala(), p.PoissaPala());
  EXPECT_EQ(q.GetHuomautus(), QStringLiteral("myöhässä & <ilman> lupaa\r\nuudelleen"));
}

TEST(PoissaPala, LessonReadAsNumberOrTimeOfDay) {
  struct Case {
    const char* Tunti;
    int32_t Slot;
  };
  // 1 to 24 is a lesson number, anything longer a time with or without a separator: 0815 gives 8 *
  // 60 + 15 = 495. 01.00 would be slot 60, for which the writer gives no element, and the reader
  // refuses it too.
  const Case cases[] = {
      {"7", 7},      {"24", 24},       {"25", 100},  {"0815", 495}, {"8:15", 495}, {"8.15", 495},
      {"01.00", 100}, {"23.59", 1439}, {"24.00", 100}, {"0", 100},  {"x", 100},    {"", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tunti);
    TPoissaPala p;
    // No row expects 100 from its own text, so a result of 100 means the slot was left alone.
    p.SetMinuutti(100);
    p.SetXMLPala(Merkinta(QStringLiteral("<TUNTI>%1</TUNTI>").arg(QLatin1String(c.Tunti))));
    EXPECT_EQ(p.Lesson(), c.Slot);
  }
}

TEST(PoissaPala, ElementsReadOneByOne) {
  struct Case {
    const char* Elementti;
    std::function<void(const TPoissaPala&)> Tarkista;
  };
  // A bad value has one of two outcomes. Some leave the old item, such as a KESTO of 0 or 1440 and
  // a SELVTEKIJA of 3; others erase it, such as a negative OPETTAJA, a SELVTEKIJA of 0 or the
  // impossible date 31.2.2024. A bad PVM takes the day to 0 but keeps slot 5. Element names match
  // in either case, the last of two equal elements wins, and text inside a nested element is not
  // taken.
  const Case cases[] = {
      {"<SELVTEKIJA>3</SELVTEKIJA>", [](const TPoissaPala& p) { EXPECT_EQ(p.GetSelvitysTekija(), 2); }},
      {"<SELVTEKIJA>0</SELVTEKIJA>", [](const TPoissaPala& p) { EXPECT_TRUE(p.GetItem(11).isEmpty()); }},
      {"<SELVTEKIJA>1</SELVTEKIJA>", [](const TPoissaPala& p) { EXPECT_EQ(p.GetSelvitysTekija(), 1); }},
      {"<KESTO>0</KESTO>", [](const TPoissaPala& p) { EXPECT_EQ(p.GetTuntiPituus(), 45); }},
      {"<KESTO>1440</KESTO>", [](const TPoissaPala& p) { EXPECT_EQ(p.GetTuntiPituus(), 45); }},
      {"<KESTO>1439</KESTO>", [](const TPoissaPala& p) { EXPECT_EQ(p.GetTuntiPituus(), 1439); }},
      {"<OPETTAJA>-5</OPETTAJA>", [](const TPoissaPala& p) { EXPECT_TRUE(p.GetItem(7).isEmpty()); }},
      {"<henkilo>9</henkilo>", [](const TPoissaPala& p) { EXPECT_EQ(p.GetHenkiloKunta(), 9); }},
      {"<TIEDOKSI>Yes</TIEDOKSI>", [](const TPoissaPala& p) { EXPECT_TRUE(p.GetHuomautusTiedoksi()); }},
      {"<TIEDOKSI>KYLLÄ</TIEDOKSI>", [](const TPoissaPala& p) { EXPECT_TRUE(p.GetHuomautusTiedoksi()); }},
      {"<TIEDOKSI>ei</TIEDOKSI>", [](const TPoissaPala& p) { EXPECT_TRUE(p.GetItem(9).isEmpty()); }},
      {"<SELVITETTY>31.2.2024</SELVITETTY>", [](const TPoissaPala& p) { EXPECT_TRUE(p.GetItem(3).isEmpty()); }},
      {"<KASITELTY>1.2.24</KASITELTY>",
       [](const TPoissaPala& p) { EXPECT_EQ(p.GetExcuseSeen(), EncodeDate(2024, 2, 1)); }},
      {"<PVM>010224</PVM>",
       [](const TPoissaPala& p) { EXPECT_EQ(p.KntIndex(), static_cast<int32_t>(EncodeDate(2024, 2, 1)) * 2048 + 5); }},
      {"<PVM>huomenna</PVM>", [](const TPoissaPala& p) { EXPECT_EQ(p.KntIndex(), 5); }},
      {"<SELVTARKENNUS>a#13#10b</SELVTARKENNUS>",
       [](const TPoissaPala& p) { EXPECT_EQ(p.ExcuseText(), QStringLiteral("a\r\nb")); }},
      {"<LUOKITUS>7</LUOKITUS><LUOKITUS>8</LUOKITUS>", [](const TPoissaPala& p) { EXPECT_EQ(p.StatusNro(), 8); }},
      {"<LUOKITUS><X>7</X></LUOKITUS>", [](const TPoissaPala& p) { EXPECT_EQ(p.StatusNro(), 2); }},
      {"<TUNTEMATON>7</TUNTEMATON><SYY>6</SYY>", [](const TPoissaPala& p) { EXPECT_EQ(p.KuriNro(), 6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Elementti);
    // The mark is filled beforehand because an empty one could not tell a kept item from an erased
    // one.
    TPoissaPala p;
    p.SetKntIndex(kPaiva * 2048 + 5);
    p.SetTuntiPituus(45);
    p.SetOpe(3);
    p.SetLuokitus(2);
    p.SetSelvitysTekija(2);
    p.SetHuomautusTiedoksi(true);
    p.SetExcuseDate(EncodeDate(2024, 1, 1));
    // A refused value inside well-formed text does not make the read fail.
    EXPECT_TRUE(p.SetXMLPala(Merkinta(QString::fromUtf8(c.Elementti))));
    c.Tarkista(p);
  }
}

TEST(PoissaPala, ReadingStopsAtTheRootsEndAndKeepsTheRest) {
  TPoissaPala p;
  p.SetOpe(3);
  // The second KESTO stands after the root's end tag: the read succeeds and the duration stays 45,
  // not 50. The teacher, which the text does not mention, is kept.
  EXPECT_TRUE(p.SetXMLPala(Merkinta(QStringLiteral("<KESTO>45</KESTO>")) + QStringLiteral("<KESTO>50</KESTO>")));
  EXPECT_EQ(p.GetTuntiPituus(), 45);
  EXPECT_EQ(p.GetOpe(), 3);
  TPoissaPala tyhja;
  EXPECT_TRUE(tyhja.SetXMLPala(Merkinta(QStringLiteral("<pvm>2.9.2024</pvm>"))));
  EXPECT_EQ(tyhja.Pvm(), kPaiva);
}

TEST(PoissaPala, OnlyATextBeginningWithTheRootIsRead) {
  // In turn: a space before the root, a root in small letters, a root left open, an end tag that
  // does not match, and a stray opening bracket before the root's end.
  const QString cases[] = {
      QLatin1Char(' ') + Merkinta(QStringLiteral("<KESTO>45</KESTO>")),
      QStringLiteral("<selkar4tuntimerkinta><KESTO>45</KESTO></selkar4tuntimerkinta>"),
      QStringLiteral("<SELKAR4TUNTIMERKINTA><KESTO>45</KESTO>"),
      Merkinta(QStringLiteral("<KESTO>45</KESTA>")),
      Merkinta(QStringLiteral("<KESTO>45</KESTO><")),
  };
  for (const QString& xml : cases) {
    SCOPED_TRACE(xml.toStdString());
    TPoissaPala p;
    p.SetTuntiPituus(30);
    EXPECT_FALSE(p.SetXMLPala(xml));
    // Some of these texts hold a complete KESTO of 45 before the error, yet 30 remains: malformed
    // text changes nothing.
    EXPECT_EQ(p.GetTuntiPituus(), 30);
  }
}

TEST(PoissaPala, RemarkLineBreaksTravelBothWays) {
  TPoissaPala p;
  p.SetPvm(kPaiva);
  // The characters #13#10 spelled out in the text stand for a line break. The writer puts out a
  // real one, and the reader must accept both forms.
  EXPECT_TRUE(p.SetXMLPala(Merkinta(QStringLiteral("<HUOMIOITA>eka#13#10toka</HUOMIOITA>"))));
  EXPECT_EQ(p.GetHuomautus(), QStringLiteral("eka\r\ntoka"));
  const QString xml = p.GetXMLPala();
  EXPECT_TRUE(xml.contains(QStringLiteral("<HUOMIOITA>eka\r\ntoka</HUOMIOITA>")));
  TPoissaPala q;
  EXPECT_TRUE(q.SetXMLPala(xml));
  EXPECT_EQ(q.GetHuomautus(), QStringLiteral("eka\r\ntoka"));
}

TEST(PoissaPala, CodesAndIdentityCodesGoToTheirOperations) {
  TKirjaavaPala p;
  EXPECT_TRUE(p.SetXMLPala(Merkinta(QStringLiteral(
      "<OPETTAJAHETU>010101-123N</OPETTAJAHETU><HENKILOHETU>kelvoton</HENKILOHETU><OPETTAJALYH>MAA</OPETTAJALYH>"
      "<KURSSIKOODI>MAA1</KURSSIKOODI><KURSSILYH>M1</KURSSILYH><LUOKITUSKOODI>P</LUOKITUSKOODI>"))));
  // The calls follow the order of the elements. An identity code goes through CompleteHetu first,
  // and the unusable one arrives as an empty text instead of being skipped.
  EXPECT_EQ(p.Kutsut, QStringList({QStringLiteral("OpeHetu:") + CompleteHetu(QStringLiteral("010101-123N")),
                                   QStringLiteral("HloHetu:"), QStringLiteral("OpeLyh:MAA"),
                                   QStringLiteral("KurssiKoodi:MAA1"), QStringLiteral("KurssiLyh:M1"),
                                   QStringLiteral("LuokitusKoodi:P")}));
  EXPECT_TRUE(p.PoissaPala().isEmpty());
}

TEST(PoissaPala, RemovingAMarkKeepsOrDropsItsPlace) {
  auto kolme = [] {
    TPoissaPala p;
    // Inserting at place 1 pushes the earlier marks back, so teachers 3, 2, 1 end up in the order
    // 1, 2, 3.
    for (int32_t ope : {3, 2, 1}) {
      TPoissaPala yksi;
      yksi.SetOpe(ope);
      p.InsertPoissaPala(yksi.PoissaPala(), 1);
    }
    return p;
  };
  TPoissaPala p = kolme();
  ASSERT_EQ(p.GetPoissapalaLkm(), 3);
  p.SetIndex(2);
  p.PoistaPoissaolo(false);
  EXPECT_EQ(p.GetPoissapalaLkm(), 3);
  // Without dropping the place, the removed mark becomes five zero bytes and the third mark keeps
  // its number.
  EXPECT_EQ(p.GetPalat()[1], QByteArray(5, '\0'));
  p = kolme();
  p.SetIndex(2);
  p.PoistaPoissaolo(true);
  EXPECT_EQ(p.GetPoissapalaLkm(), 2);
  p.SetIndex(2);
  // With the place dropped, teacher 3 moves up from place 3 to place 2.
  EXPECT_EQ(p.GetOpe(), 3);
}

// A mark is complete with a day, a slot from 0 to 1439, a duration, and either a teacher or a
// staff member. Each step breaks or mends one of these while the rest hold.
TEST(PoissaPala, RequiredData) {
  TPoissaPala p;
  p.SetPvm(kPaiva);
  p.SetMinuutti(0);
  p.SetTuntiPituus(45);
  EXPECT_FALSE(p.PakollisetTaytetty());
  p.SetOpe(5);
  EXPECT_TRUE(p.PakollisetTaytetty());
  p.SetOpe(0);
  p.SetHenkiloKunta(6);
  EXPECT_TRUE(p.PakollisetTaytetty());
  p.SetMinuutti(1440);
  EXPECT_FALSE(p.PakollisetTaytetty());
  p.SetMinuutti(1439);
  p.SetTuntiPituus(0);
  EXPECT_FALSE(p.PakollisetTaytetty());
  p.SetTuntiPituus(45);
  p.SetPvm(0);
  EXPECT_FALSE(p.PakollisetTaytetty());
}

TEST(PoissaPala, TimeWindow) {
  const TDateTime eka = EncodeDate(2024, 9, 2), vika = EncodeDate(2024, 9, 6);
  struct Case {
    TDateTime Paiva;
    int32_t Slot;
    bool Ilman;
    bool Loppupaivan;
  };
  // Without the last flag the window ends at the first moment of the last day, so slot 0 of that
  // day is inside and 08.15 is not. With the flag the whole last day counts, but the day after
  // stays out. Slot 2000 has no time of day and is judged by its date.
  const Case cases[] = {
      {vika, 495, false, true},      {vika + 1, 495, false, false}, {vika, 0, true, true},
      {eka - 1, 495, false, false},  {eka, 0, true, true},          {eka, 495, true, true},
      {eka + 2, 2000, true, true},   {eka + 1, 495, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Paiva - eka << " " << c.Slot);
    TPoissaPala p;
    p.SetPvm(static_cast<int32_t>(c.Paiva));
    p.SetMinuutti(c.Slot);
    EXPECT_EQ(p.IsAjankohtana(eka, vika, false), c.Ilman);
    EXPECT_EQ(p.IsAjankohtana(eka, vika, true), c.Loppupaivan);
  }
  // A window that starts in the afternoon leaves the morning out.
  TPoissaPala p;
  p.SetPvm(static_cast<int32_t>(eka));
  p.SetMinuutti(495);
  // The window opens at noon, and slot 495 is 08.15.
  EXPECT_FALSE(p.IsAjankohtana(eka + 0.5, vika, false));
}

TEST(PoissaPala, TimeOfDayOfASlotPastTheDayIsNone) {
  TPoissaPala p;
  p.SetKntIndex(kPaiva * 2048 + 495);
  EXPECT_DOUBLE_EQ(p.GetDateTime(), kPaiva + EncodeTime(8, 15, 0, 0));
  // A lesson number is not turned into a lesson's starting time: slot 7 reads as seven minutes
  // past midnight.
  p.SetMinuutti(7);
  EXPECT_DOUBLE_EQ(p.GetDateTime(), kPaiva + EncodeTime(0, 7, 0, 0));
  for (int32_t slot : {1440, 1500, 2047, -3}) {
    SCOPED_TRACE(slot);
    p.SetMinuutti(slot);
    EXPECT_EQ(p.GetDateTime(), kPaiva);
  }
}

TEST(PoissaPala, WhoExplainedInWords) {
  TPoissaPala p;
  EXPECT_EQ(p.GetSelvitysTekijaStr(1), QString());
  p.SetSelvitysTekija(1);
  EXPECT_EQ(p.GetSelvitysTekijaStr(1), QStringLiteral("Huoltaja"));
  p.SetSelvitysTekija(2);
  EXPECT_EQ(p.GetSelvitysTekijaStr(1), QStringLiteral("Opiskelija"));
  // Code 3 has no words and gives the same empty text as an unset one.
  p.SetSelvitysTekija(3);
  EXPECT_EQ(p.GetSelvitysTekijaStr(1), QString());
}

// Tarkista leaves exception mode on whether the data passes or not. The same damaged duration
// reads as 0 with the mode off and throws TBitException with it on, so code that calls Tarkista
// must expect later getters to throw.
TEST(PoissaPala, CheckSwitchesExceptionModeOn) {
  TPoissaPala p;
  p.SetTuntiPituus(45);
  EXPECT_TRUE(p.Tarkista());
  EXPECT_TRUE(p.ExceptionMode());
  p.SetPoissaPala(QByteArray::fromHex("0080040000" "ff01" "2d"));  // item 7 cut short before item 10
  p.SetExceptionMode(false);
  EXPECT_EQ(p.GetTuntiPituus(), 0);
  EXPECT_FALSE(p.Tarkista());
  EXPECT_TRUE(p.ExceptionMode());
  EXPECT_THROW(p.GetTuntiPituus(), TBitException);
  p.SetPoissaPala(QByteArray::fromHex("00000400"));  // header cut short
  EXPECT_FALSE(p.Tarkista());
}

TEST(PoissaPala, OverlongRemarkIsRefused) {
  TPoissaPala p;
  p.SetOpe(4);
  ASSERT_TRUE(p.SetHuomautus(QStringLiteral("vanha")));
  const QByteArray ennen = p.PoissaPala();
  EXPECT_FALSE(p.SetHuomautus(QString(32768, QLatin1Char('x'))));
  // The limit counts bytes, not characters: U+0100 takes two bytes, so 16384 of them make 32768,
  // as many as the Latin letters above.
  EXPECT_FALSE(p.SetSelvitysTarkennus(QString(16384, QChar(0x0100))));
  EXPECT_EQ(p.PoissaPala(), ennen);
  // Unlike malformed text, a refused remark does not undo the read. The result is false, the old
  // remark stays, and the KESTO after it is still stored.
  EXPECT_FALSE(p.SetXMLPala(Merkinta(QStringLiteral("<HUOMIOITA>") + QString(32768, QLatin1Char('y')) +
                                     QStringLiteral("</HUOMIOITA><KESTO>45</KESTO>"))));
  EXPECT_EQ(p.GetHuomautus(), QStringLiteral("vanha"));
  EXPECT_EQ(p.GetTuntiPituus(), 45);
}

QString SatunnainenTeksti(std::mt19937& R) {
  // Markup characters, quotes, tab, CR and LF, and letters of more than one byte. CR and LF are
  // drawn separately, so they also occur alone or reversed.
  static const char16_t merkit[] = u"abc XYZ äö&<>]\"'\r\n\tĀ";
  QString s;
  // At least one character, so the text is not empty. The index stops at size - 2 because the
  // array's last element is the terminating null.
  for (int i = std::uniform_int_distribution<int>(1, 60)(R); i > 0; --i)
    s += QChar(merkit[std::uniform_int_distribution<size_t>(0, std::size(merkit) - 2)(R)]);
  return s;
}

TEST(PoissaPala, RandomMarksSurvivePiecesAndXml) {
  // The fixed seed repeats the same marks on each run with the same standard library, so a failing
  // round can be run again.
  std::mt19937 r(130);
  auto luku = [&r](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  auto kolikko = [&r] { return std::uniform_int_distribution<int>(0, 1)(r) == 1; };
  // Days stop at 28 so that each month drawn has the date.
  auto pvm = [&] { return DateToPvmRaw(EncodeDate(luku(1990, 2060), luku(1, 12), luku(1, 28))); };
  QStringList kirjoitetut;
  for (int kierros = 0; kierros < 100; ++kierros) {
    SCOPED_TRACE(kierros);
    TPoissaPala kaikki;
    std::vector<TPoissaPala> merkinnat;
    for (int m = luku(1, 3); m > 0; --m) {
      TPoissaPala p;
      // Only slots that TUNTI can carry: 25 to 60 would be lost in the XML and break the
      // comparison of the field numbers.
      const int32_t slot = kolikko() ? luku(1, 24) : luku(61, 1439);
      p.SetKntIndex(luku(30000, 60000) * 2048 + slot);
      if (kolikko()) p.SetLuokitus(luku(1, 300));
      if (kolikko()) p.SetKuriLuokitus(luku(1, 30));
      if (kolikko()) p.SetKurssi(luku(1, 100000));
      if (kolikko()) p.SetSelvitysPvm(pvm());
      if (kolikko()) p.SetSelvitysKasiteltyPvm(pvm());
      if (kolikko()) {
        ASSERT_TRUE(p.SetHuomautus(SatunnainenTeksti(r)));
      }
      if (kolikko()) {
        ASSERT_TRUE(p.SetSelvitysTarkennus(SatunnainenTeksti(r)));
      }
      if (kolikko()) p.SetOpe(luku(1, 70000));
      if (kolikko()) p.SetHenkiloKunta(luku(1, 254));
      if (kolikko()) p.SetHuomautusTiedoksi(true);
      // Set without a toss, so each mark holds at least one item.
      p.SetTuntiPituus(luku(1, 1439));
      if (kolikko()) p.SetSelvitysTekija(luku(1, 2));
      merkinnat.push_back(p);
      // Place 0 appends, which keeps mark i of the vector at index i + 1 when read back.
      kaikki.InsertPoissaPala(p.PoissaPala(), 0);
    }
    // The pieces read back item by item.
    TPoissaPala luettu;
    luettu.SetPoissaPala(kaikki.PoissaPala());
    ASSERT_EQ(luettu.GetPoissapalaLkm(), static_cast<int32_t>(merkinnat.size()));
    for (size_t i = 0; i < merkinnat.size(); ++i) {
      luettu.SetIndex(static_cast<int32_t>(i + 1));
      const TPoissaPala& p = merkinnat[i];
      EXPECT_EQ(luettu.GetLuokitus(), p.GetLuokitus());
      EXPECT_EQ(luettu.GetKuriLuokitus(), p.GetKuriLuokitus());
      EXPECT_EQ(luettu.GetKurssi(), p.GetKurssi());
      EXPECT_EQ(luettu.GetSelvitysPvm(), p.GetSelvitysPvm());
      EXPECT_EQ(luettu.GetSelvitysKasiteltyPvm(), p.GetSelvitysKasiteltyPvm());
      EXPECT_EQ(luettu.GetHuomautus(), p.GetHuomautus());
      EXPECT_EQ(luettu.GetSelvitysTarkennus(), p.GetSelvitysTarkennus());
      EXPECT_EQ(luettu.GetOpe(), p.GetOpe());
      EXPECT_EQ(luettu.GetHenkiloKunta(), p.GetHenkiloKunta());
      EXPECT_EQ(luettu.GetHuomautusTiedoksi(), p.GetHuomautusTiedoksi());
      EXPECT_EQ(luettu.GetTuntiPituus(), p.GetTuntiPituus());
      EXPECT_EQ(luettu.GetSelvitysTekija(), p.GetSelvitysTekija());
      // And each mark travels whole through its XML into an empty value.
      const QString xml = p.GetXMLPala();
      kirjoitetut << xml;
      TPoissaPala q;
      EXPECT_TRUE(q.SetXMLPala(xml));
      EXPECT_EQ(q.KntIndex(), p.KntIndex());
      EXPECT_EQ(q.PoissaPala(), p.PoissaPala());
    }
  }
  QString virhe;
  // The texts of all rounds go to the checker in one call, after the loops.
  EXPECT_TRUE(testsupport::XmlLintAccepts(kirjoitetut, &virhe)) << virhe.toStdString();
}

}  // namespace poissaolot_test

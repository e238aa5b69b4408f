/*
 * Checks the texts that the calendar exporter writes, from single escaped values to whole
 * calendars of placed lessons. The first half builds events by hand, exports them through a
 * TCalendarExporter into a TExportOutput and compares lines of the result. The second half sets up
 * a small school, places bars on dates and lets the exporter derive the events from them. Lines
 * are unfolded before they are compared one by one, and TarkistaRfc goes over several of the
 * calendars as a whole. One test hands the text to libical instead and compares the expanded start
 * times.
 */
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/DateTime.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/ICalExport.h"
#include "vakri/placement/ICalRfcTarkistus.h"

namespace {

TDateTime Aika(int y, int m, int d, int h, int n) { return EncodeDateTime(y, m, d, h, n, 0, 0); }

// The calendar of the given events in the exporter's standard form.
QString Kalenteri(std::vector<TCalendarExportEvent*> Tapahtumat, TICalendarTZFormat Muoto = itfStandard) {
  TCalendarExporter x;
  x.SetTimezoneFormat(Muoto);
  TSafeTList lista;
  for (auto* e : Tapahtumat) lista.Add(e);
  TExportOutput out;
  x.GetICalendar(&out, nullptr, nullptr, &lista, 0, 0);
  return out.GetBuffer();
}

// The UID is the same for all events made here, and the end is not checked against the start.
TCalendarExportEvent* Tapahtuma(const QString& Otsikko, TDateTime Alku, TDateTime Loppu) {
  auto* e = new TCalendarExportEvent();
  e->UID = QStringLiteral("uid-1");
  e->Summary = Otsikko;
  e->SetStartAt(Alku);
  e->EndAt = Loppu;
  return e;
}

using icalrfc::TarkistaRfc;
using icalrfc::Unfold;

// A line of the events, the time-zone block left out.
QString Rivi(const QString& Kalenteri, const QString& Alku) {
  // The search starts at the first event because a VTIMEZONE block has DTSTART lines of its own,
  // which would be found first.
  const QString tapahtumat = Kalenteri.mid(Kalenteri.indexOf(QStringLiteral("BEGIN:VEVENT")));
  for (const QString& r : Unfold(tapahtumat).split(QStringLiteral("\r\n")))
    if (r.startsWith(Alku)) return r;
  // A missing line gives an empty string, which the tests also use to show that a property was
  // left out.
  return {};
}

}  // namespace

TEST(ICalExportTest, EscapingOfTextValues) {
  // A backslash is doubled before d but kept single before n, where it already stands for a line
  // break. A lone tab or line feed is dropped; a CR LF pair becomes a written \n followed by a
  // fold, that is a real line break and a space.
  const struct {
    const char* sisaan;
    const char* ulos;
  } tapaukset[] = {
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"rivi\\nrivi", "rivi\\nrivi"},    // the caller's line break stays
      {"a,nb", "a\\,nb"},                // a comma is escaped before an n too
      {"a\tb", "ab"},
      {"a\r\nb", "a\\n\r\n b"},     // an escaped line break that folds the line
      {"a\nb", "ab"},
      {"", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.sisaan);
    EXPECT_EQ(EscapeICalText(QString::fromUtf8(t.sisaan)), QString::fromUtf8(t.ulos));
  }
}

TEST(ICalExportTest, LongLinesAreWrittenWholeAndALineBreakFoldsTheValue) {
  // 130 characters, but 40 + 120 + 90 = 250 bytes in UTF-8, far past the usual length of a folded
  // line. The whole value is still expected on one line.
  const QString pitka = QString(40, QLatin1Char('a')) + QString(60, QChar(0x00E4)) + QString(30, QChar(0x20AC));
  auto* e = Tapahtuma(pitka, Aika(2025, 1, 13, 8, 0), Aika(2025, 1, 13, 9, 0));
  e->Description = QStringLiteral("eka\r\ntoka");
  const QString kal = Kalenteri({e});
  TarkistaRfc(kal);
  EXPECT_TRUE(kal.contains(QStringLiteral("\r\nSUMMARY:") + pitka + QStringLiteral("\r\n")));
  EXPECT_TRUE(kal.contains(QStringLiteral("\r\nDESCRIPTION:eka\\n\r\n toka\r\n")));
}

TEST(ICalExportTest, StandardFormZonesTheStartAndWritesUtcStampsAndUntil) {
  // Winter: Helsinki is UTC+2; summer UTC+3.
  auto* e = Tapahtuma(QString(), Aika(2025, 3, 17, 8, 15), Aika(2025, 3, 17, 9, 0));
  // The argument is the end of the last occurrence, not its start. 7 April is in summer time, so
  // 09:00 becomes 06:00 UTC in UNTIL, while the first lesson on 17 March is still at UTC+2.
  e->WeeklyRecurrence(Aika(2025, 4, 7, 9, 0));
  e->AddExDate(Aika(2025, 3, 24, 8, 15));
  // Zero is a value and is written out. The events in the loop below leave Sequence unset and get
  // no such line.
  e->Sequence = 0;
  const QString kal = Kalenteri({e});
  TarkistaRfc(kal);
  EXPECT_EQ(Rivi(kal, QStringLiteral("DTSTART")), QStringLiteral("DTSTART;TZID=Europe/Helsinki:20250317T081500"));
  EXPECT_EQ(Rivi(kal, QStringLiteral("DTEND")), QStringLiteral("DTEND;TZID=Europe/Helsinki:20250317T090000"));
  // The stamp is the start of the event in UTC, 08:15 less two hours, and not the time of the
  // export, so it can be compared exactly.
  EXPECT_EQ(Rivi(kal, QStringLiteral("DTSTAMP")), QStringLiteral("DTSTAMP:20250317T061500Z"));
  EXPECT_EQ(Rivi(kal, QStringLiteral("RRULE")), QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=20250407T060000Z"));
  EXPECT_EQ(Rivi(kal, QStringLiteral("EXDATE")), QStringLiteral("EXDATE;TZID=Europe/Helsinki:20250324T081500"));
  EXPECT_EQ(Rivi(kal, QStringLiteral("SUMMARY")), QStringLiteral("SUMMARY:"));
  EXPECT_EQ(Rivi(kal, QStringLiteral("SEQUENCE")), QStringLiteral("SEQUENCE:0"));
  EXPECT_TRUE(kal.contains(QStringLiteral("\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/Helsinki\r\n")));
  EXPECT_TRUE(kal.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\n")));
  // No line break follows the last line of a calendar.
  EXPECT_TRUE(kal.endsWith(QStringLiteral("END:VEVENT\r\nEND:VCALENDAR")));

  for (TICalendarTZFormat muoto : {itfZulu, itfFloating}) {
    auto* f = Tapahtuma(QStringLiteral("x"), Aika(2025, 7, 1, 8, 0), Aika(2025, 7, 1, 9, 0));
    const QString k = Kalenteri({f}, muoto);
    EXPECT_FALSE(k.contains(QStringLiteral("VTIMEZONE")));
    EXPECT_FALSE(k.contains(QStringLiteral("X-WR-TIMEZONE")));
    // In July 08:00 is 05:00 UTC. The floating form keeps the local time, with neither a Z nor a
    // zone.
    EXPECT_EQ(Rivi(k, QStringLiteral("DTSTART")), muoto == itfZulu ? QStringLiteral("DTSTART:20250701T050000Z")
                                                                  : QStringLiteral("DTSTART:20250701T080000"));
    EXPECT_TRUE(Rivi(k, QStringLiteral("SEQUENCE")).isEmpty());
  }
}

TEST(ICalExportTest, HelsinkiTimeToUtcAcrossSummerTime) {
  // On 30 March the clock jumps from 03:00 to 04:00, so 02:59 and 04:00 are one minute apart in
  // UTC. On 26 October 03:30 occurs twice, and the first of the two, at UTC+3, is taken.
  const struct {
    TDateTime paikallinen, utc;
  } tapaukset[] = {
      {Aika(2025, 3, 30, 2, 59), Aika(2025, 3, 30, 0, 59)},   // before the spring change
      {Aika(2025, 3, 30, 4, 0), Aika(2025, 3, 30, 1, 0)},     // after it
      {Aika(2025, 10, 26, 3, 30), Aika(2025, 10, 26, 0, 30)}, // the doubled hour counts as summer
      {Aika(2025, 10, 26, 4, 0), Aika(2025, 10, 26, 2, 0)},
      {Aika(2025, 12, 31, 23, 0), Aika(2025, 12, 31, 21, 0)},
  };
  // The values are fractions of a day in floating point; 1e-9 of a day is less than a tenth of a
  // millisecond.
  for (const auto& t : tapaukset) EXPECT_NEAR(HelsinkiToUtc(t.paikallinen), t.utc, 1e-9);
}

TEST(ICalExportTest, CalendarsFollowEachOtherAndSaveWithByteOrderMark) {
  TCalendarExporter x;
  TExportOutput out;
  // Null lists give a calendar without events, not a failure.
  x.GetICalendar(&out, nullptr, nullptr, nullptr, 0, 0);
  x.GetICalendar(&out, nullptr, nullptr, nullptr, 0, 0);
  const QString teksti = out.GetBuffer();
  EXPECT_TRUE(teksti.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\n")));
  // The break between two calendars is added when the second one is written, because the first
  // ends without one.
  EXPECT_EQ(teksti.count(QStringLiteral("END:VCALENDAR\r\nBEGIN:VCALENDAR\r\n")), 1);
  TarkistaRfc(teksti);

  QTemporaryDir dir;
  const QString nimi = dir.filePath(QStringLiteral("k.ics"));
  out.SaveToFile(nimi);
  QFile f(nimi);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file ends right after the last END:VCALENDAR.
  EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF") + teksti.toUtf8());
  TExportOutput tyhja;
  // Nothing was exported into this output, so saving it creates no file at all.
  tyhja.SaveToFile(dir.filePath(QStringLiteral("tyhja.ics")));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tyhja.ics"))));
}

TEST(ICalExportTest, OutlookCsvRowsPerOccurrenceWithQuotesDoubled) {
  TCalendarExporter x;
  TExportOutput out;
  // Without events the header row is still written.
  x.GetOutlookCSV(&out, odfFinnish);
  const QString otsikko = QStringLiteral(
      "\"Subject\",\"Start Date\",\"Start Time\",\"End Date\",\"End Time\",\"All day event\",\"Reminder on/off\","
      "\"Reminder Date\",\"Reminder Time\",\"Categories\",\"Description\",\"Location\",\"Private\"\r\n");
  EXPECT_EQ(out.GetBuffer(), otsikko);

  auto* e = Tapahtuma(QStringLiteral("Kurssi \"A\""), Aika(2025, 1, 13, 8, 15), Aika(2025, 1, 13, 9, 30));
  e->Location = QStringLiteral("H1");
  // The end of the second lesson is the limit, so 13 and 20 January both get a row of their own.
  e->WeeklyRecurrence(Aika(2025, 1, 20, 9, 30));
  x.Add(e);
  // Empties the buffer; otherwise the header from the first export would stand in front of this
  // one.
  out.Init();
  x.GetOutlookCSV(&out, odfEnglish);
  EXPECT_EQ(out.GetBuffer(),
            otsikko +
                "\"Kurssi \"\"A\"\"\",\"01/13/2025\",\"08:15:00\",\"01/13/2025\",\"09:30:00\",\"False\",\"\",\"\",\"\","
                "\"\",\"\",\"H1\",\"False\"\r\n"
                "\"Kurssi \"\"A\"\"\",\"01/20/2025\",\"08:15:00\",\"01/20/2025\",\"09:30:00\",\"False\",\"\",\"\",\"\","
                "\"\",\"\",\"H1\",\"False\"\r\n");
}

// libical reads the calendar as every calendar program must: the weekly
// event with its exception dates expands to exactly the lesson's dates at
// its local time, also across the changes to and from summer time.
TEST(ICalExportTest, LibicalExpandsTheWeeklyEventToTheLessonDates) {
  auto* e = Tapahtuma(QStringLiteral("Ma"), Aika(2025, 3, 17, 8, 15), Aika(2025, 3, 17, 9, 0));
  e->WeeklyRecurrence(Aika(2025, 11, 3, 9, 0));
  // Steps through the Mondays at the same local time and excludes those before 20 October except
  // 31 March. What remains is 17 and 31 March, 20 and 27 October and 3 November, with a clock
  // change inside each of the first and last months' pairs.
  for (TDateTime d = Aika(2025, 3, 24, 8, 15); d < Aika(2025, 11, 3, 0, 0); d += 7)
    if (d < Aika(2025, 10, 20, 0, 0) && d != Aika(2025, 3, 31, 8, 15)) e->AddExDate(d);
  const QByteArray kal = Kalenteri({e}).toUtf8();

  icalcomponent* cal = icalparser_parse_string(kal.constData());
  ASSERT_NE(cal, nullptr);
  icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT);
  ASSERT_NE(ev, nullptr);
  std::vector<time_t> alut;
  icalcomponent_foreach_recurrence(
      ev, icaltime_from_string("20250101T000000Z"), icaltime_from_string("20260101T000000Z"),
      [](icalcomponent*, struct icaltime_span* span, void* data) {
        // The start times are copied out as plain numbers, so the component can be freed before
        // they are compared.
        static_cast<std::vector<time_t>*>(data)->push_back(span->start);
      },
      &alut);
  icalcomponent_free(cal);

  auto unix = [](TDateTime paikallinen) {
    // 25569 is the TDateTime day of 1 January 1970. Rounding is needed because a time such as
    // 08:15 is not an exact fraction of a day.
    return static_cast<time_t>(std::llround((HelsinkiToUtc(paikallinen) - 25569.0) * 86400.0));
  };
  const std::vector<time_t> odotetut = {unix(Aika(2025, 3, 17, 8, 15)), unix(Aika(2025, 3, 31, 8, 15)),
                                        unix(Aika(2025, 10, 20, 8, 15)), unix(Aika(2025, 10, 27, 8, 15)),
                                        unix(Aika(2025, 11, 3, 8, 15))};
  EXPECT_EQ(alut, odotetut);
}

// ---------------------------------------------------------------------------

namespace {

// A school with the class 1A, made of its first eight pupils. The short names of teachers and
// rooms are set to their identifiers, so that the tests can look for OPE0 and H0 in the summaries.
struct KalenteriKoulu : SijoitusKoulu {
  TRyhma* Luokka = nullptr;
  KalenteriKoulu() {
    K->SetKuvaus(QStringLiteral("Demokoulu"));
    Luokka = K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1A"), QString());
    for (int i = 0; i < 8; ++i) Luokka->AddOppResurssi(Opp[static_cast<size_t>(i)]);
    for (auto* r : Ope) r->SetLyhenne(r->Tunnistus());
    for (auto* r : Huone) r->SetLyhenne(r->Tunnistus());
  }
  // Places a chain on the given days at 8:15 for 75 minutes.
  void Aseta(TPalkki* Head, TPvmArray Paivat) {
    for (TPalkki* p = Head; p; p = p->KetjuNext) {
      // A bar that has no index yet gets the next one, since the index goes into the UID and has
      // to tell the bars of a chain apart.
      if (p->Idx() == 0) p->SetIdx(Seuraava++);
      p->SetJakso(Vuosi);
      p->SetPaiva(1);
      // Minutes from midnight: 8 * 60 + 15 = 495. With 75 minutes the lesson ends at 09:30.
      p->SetAlkaa(495);
      p->SetMinuutteja(75);
      p->Paivat = Paivat;
    }
  }
  QString Kalenteri(TPalkki* Head, TVakriBaseClass* Kohde, int32_t Alku = 0, int32_t Loppu = 0,
                    TCalendarExporter* X = nullptr) {
    TCalendarExporter oma;
    // A caller may bring its own exporter; otherwise one is made for this call alone. Head goes
    // into the list as a single item that stands for the whole chain.
    TCalendarExporter& x = X ? *X : oma;
    TSafeTList lista;
    lista.Add(VakriItem(Head));
    TExportOutput out;
    x.GetICalendar(&out, &lista, Kohde, nullptr, Alku, Loppu);
    return Unfold(out.GetBuffer());
  }
};

QStringList Rivit(const QString& Kal, const QString& Alku) {
  QStringList r;
  const int eka = Kal.indexOf(QStringLiteral("BEGIN:VEVENT"));
  // A calendar without events gives an empty list, so its other lines are not searched.
  if (eka < 0) return r;
  for (const QString& s : Kal.mid(eka).split(QStringLiteral("\r\n")))
    if (s.startsWith(Alku)) r << s;
  return r;
}

}  // namespace

TEST(ICalExportTest, PlacedBarsGiveWeeklyEventsWithTheMissingWeeksLeftOut) {
  KalenteriKoulu s;
  TPalkki* yksi = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  yksi->AddResurssi(s.Ope[0]);
  s.Aseta(yksi, {SijoitusKoulu::Maanantai});
  QString kal = s.Kalenteri(yksi, s.Ope[0]);
  EXPECT_EQ(Rivit(kal, QStringLiteral("BEGIN:VEVENT")).size(), 1);
  // One date needs no recurrence, so there is nothing to exclude either.
  EXPECT_TRUE(Rivit(kal, QStringLiteral("RRULE")).isEmpty());
  EXPECT_TRUE(Rivit(kal, QStringLiteral("EXDATE")).isEmpty());
  EXPECT_EQ(Rivit(kal, QStringLiteral("DTSTART")), QStringList{QStringLiteral("DTSTART;TZID=Europe/Helsinki:20240909T081500")});

  const int32_t ma = SijoitusKoulu::Maanantai;
  TPalkki* kaksi = s.Ketju({s.Ryhmat[1]}, SkMurto(1));
  kaksi->AddResurssi(s.Ope[1]);
  // 9 and 23 September and 7 October 2024. The weekly event runs to the end of the last lesson,
  // 09:30 or 06:30 UTC, and the weeks between, 16 and 30 September, become exception dates.
  s.Aseta(kaksi, {ma, ma + 14, ma + 28});
  kal = s.Kalenteri(kaksi, s.Ope[1]);
  EXPECT_EQ(Rivit(kal, QStringLiteral("RRULE")), QStringList{QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=20241007T063000Z")});
  EXPECT_EQ(Rivit(kal, QStringLiteral("EXDATE")),
            QStringList{QStringLiteral("EXDATE;TZID=Europe/Helsinki:20240916T081500,20240930T081500")});

  // A range keeps the dates inside it; a bar wholly outside gives nothing.
  kal = s.Kalenteri(kaksi, s.Ope[1], ma + 10, ma + 40);
  // The range runs from 19 September to 19 October. The event now begins on the 23rd, so the 16th
  // is no longer an exception and 30 September is the one left.
  EXPECT_EQ(Rivit(kal, QStringLiteral("DTSTART")), QStringList{QStringLiteral("DTSTART;TZID=Europe/Helsinki:20240923T081500")});
  EXPECT_EQ(Rivit(kal, QStringLiteral("EXDATE")), QStringList{QStringLiteral("EXDATE;TZID=Europe/Helsinki:20240930T081500")});
  EXPECT_TRUE(Rivit(s.Kalenteri(kaksi, s.Ope[1], ma + 50, ma + 60), QStringLiteral("BEGIN:VEVENT")).isEmpty());
  // A teacher who does not teach the bar gets no event.
  EXPECT_TRUE(Rivit(s.Kalenteri(kaksi, s.Ope[2]), QStringLiteral("BEGIN:VEVENT")).isEmpty());
}

TEST(ICalExportTest, AChainGivesAnEventPerBarWithTheHeadInEveryUid) {
  KalenteriKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2]}, SkMurto(1));
  for (TPalkki* p = head; p; p = p->KetjuNext) {
    p->AddResurssi(s.Ope[0]);
    p->AddResurssi(s.Huone[0]);
  }
  s.Aseta(head, {SijoitusKoulu::Maanantai});
  const QString kal = s.Kalenteri(head, s.Ope[0]);
  const QString h = QString::number(head->Idx());
  const QString alku = QStringLiteral("UID:vakri.drevmalonik.fi/Demokoulu/OPE0/");
  // The first bar's UID ends in its own index; the later bars add theirs after the head's and a
  // plus sign.
  EXPECT_EQ(Rivit(kal, QStringLiteral("UID:")),
            (QStringList{alku + h, alku + h + QLatin1Char('+') + QString::number(head->KetjuNext->Idx()),
                         alku + h + QLatin1Char('+') + QString::number(head->KetjuNext->KetjuNext->Idx())}));
  // A teacher's calendar names the room after the summary, not the teacher.
  for (const QString& r : Rivit(kal, QStringLiteral("SUMMARY:"))) {
    EXPECT_TRUE(r.contains(QStringLiteral("(H0)"))) << r.toStdString();
    EXPECT_FALSE(r.contains(QStringLiteral("OPE0"))) << r.toStdString();
  }
  // Each of the three bars has its own event, and each event carries its resources and category.
  EXPECT_EQ(Rivit(kal, QStringLiteral("RESOURCES:")).size(), 3);
  EXPECT_EQ(Rivit(kal, QStringLiteral("CATEGORIES:Education")).size(), 3);
}

// A class's calendar names the teachers and rooms after the summary, not
// the classes. A teacher of another school that shares the timetable is
// found by identifier; a class of another school gets no events.
TEST(ICalExportTest, AClassNamesItsTeachersAndRoomsAndOtherSchoolsMatchByIdentifier) {
  KalenteriKoulu s;
  KalenteriKoulu toinen;
  TPalkki* head = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  head->AddResurssi(s.Ope[0]);
  head->AddResurssi(s.Huone[0]);
  // The same lesson in two successive weeks makes one recurring event, hence the single summary
  // below.
  s.Aseta(head, {SijoitusKoulu::Maanantai, SijoitusKoulu::Maanantai + 7});

  const QString lk = s.Kalenteri(head, s.Luokka);
  TarkistaRfc(lk);
  const QStringList yhteenveto = Rivit(lk, QStringLiteral("SUMMARY:"));
  ASSERT_EQ(yhteenveto.size(), 1);
  EXPECT_TRUE(yhteenveto[0].contains(QStringLiteral(" (OPE0) (H0)"))) << yhteenveto[0].toStdString();
  EXPECT_FALSE(yhteenveto[0].contains(QStringLiteral("1A"))) << yhteenveto[0].toStdString();

  // This is a different object from the teacher placed on the bar, but it has the same identifier
  // OPE0. The UID is the one that the school's own teacher would get.
  const QString ope = s.Kalenteri(head, toinen.Ope[0]);
  TarkistaRfc(ope);
  EXPECT_EQ(Rivit(ope, QStringLiteral("UID:")),
            QStringList{QStringLiteral("UID:vakri.drevmalonik.fi/Demokoulu/OPE0/") + QString::number(head->Idx())});
  // The other school's class is also called 1A, and the name is not enough to match it.
  EXPECT_TRUE(Rivit(s.Kalenteri(head, toinen.Luokka), QStringLiteral("BEGIN:VEVENT")).isEmpty());
}

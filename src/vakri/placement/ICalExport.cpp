/*
 * Turns a list of events into iCalendar or Outlook CSV text. TCalendarExporter holds the events in
 * FEvents, GetICalendar and GetOutlookCSV turn them into lines, and TExportOutput gathers the text
 * until GetBuffer or SaveToFile takes it. GetICalendar can also fill FEvents from its arguments,
 * whereas the CSV method only reads what is already there. Event times are local day numbers with
 * a fraction for the time of day, and the FTimezone context converts them where UTC is called for.
 * Several calendars may follow one another in the same output.
 */
#include "vakri/placement/ICalExport.h"

#include <cmath>

#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "platform/Format.h"
#include "platform/StrUtils.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString Kaksi(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// Day 45000.5 gives 20230315T120000. The caller adds the Z or the zone name, as nothing here tells
// local time from UTC.
QString LocalForm(TDateTime t) {
  int y, m, d, h, n, s, ms;
  // Round to the second: minutes built from day numbers carry float noise.
  DecodeDateTime(std::round(t * 86400.0) / 86400.0, y, m, d, h, n, s, ms);
  return QString::number(y).rightJustified(4, QLatin1Char('0')) + Kaksi(m) + Kaksi(d) + QLatin1Char('T') + Kaksi(h) +
         Kaksi(n) + Kaksi(s);
}

QString DateForm(TDateTime t) {
  int y, m, d;
  DecodeDate(t, y, m, d);
  return QString::number(y).rightJustified(4, QLatin1Char('0')) + Kaksi(m) + Kaksi(d);
}

// The last Sunday of a month, as a day number.
int32_t ViimeinenSunnuntai(int y, int m) {
  const auto viimeinen = static_cast<int32_t>(EncodeDate(y, m, DaysInAMonth(y, m)));
  // 31 October 2024 is a Thursday, DayOfWeek 5, so 4 days are taken off and the result is the
  // 27th. When the month ends on a Sunday nothing is taken off.
  return viimeinen - (DayOfWeek(viimeinen) - 1);  // DayOfWeek 1 = Sunday
}

// Stands in ToUtc for zones other than Helsinki, so that the conversion can be called without a
// test; such times come out unshifted.
TDateTime Identiteetti(TDateTime t) { return t; }

// Inner quotes doubled, so that a quote in a summary does not shift the columns.
QString CsvKentta(const QString& s) { return AnsiQuotedStr(s, QLatin1Char('"')); }

}  // namespace

TDateTime HelsinkiToUtc(TDateTime Local) {
  // The year of the date is enough, because winter time covers both ends of a calendar year and
  // only the stretch between the two Sundays is summer.
  const int y = YearOf(Local);
  // Summer time from 03:00 local on the last Sunday of March to 04:00 local
  // on the last Sunday of October (both 01:00 UTC); the doubled hour of
  // October counts as summer time.
  const TDateTime kesaAlkaa = ViimeinenSunnuntai(y, 3) + 3.0 / 24;
  const TDateTime kesaLoppuu = ViimeinenSunnuntai(y, 10) + 4.0 / 24;
  // Half-open: on the October Sunday 03:59 is still summer time and becomes 00:59 UTC, while 04:00
  // is winter time and becomes 02:00 UTC. An ordinary noon becomes 09:00 in July and 10:00 in
  // January.
  const bool kesa = Local >= kesaAlkaa && Local < kesaLoppuu;
  return Local - (kesa ? 3.0 : 2.0) / 24;
}

// Must be applied once to each value: a second pass would double the backslashes set by the first.
// A line break hangs on the CR alone, since LF is dropped with the other characters below 32.
QString EscapeICalText(const QString& Text) {
  QString tulos;
  tulos.reserve(Text.size() + 8);
  for (int i = 0; i < Text.size(); ++i) {
    const QChar c = Text[i];
    const bool seuraavaN = i + 1 < Text.size() && Text[i + 1] == QLatin1Char('n');
    if (c == QLatin1Char('\r')) {
      // An escaped line break that also folds the output line.
      tulos += QStringLiteral("\\n\r\n ");
    } else if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
      // Escaped also before an n: a bare comma would split a RESOURCES or
      // CATEGORIES value in two.
      tulos += QLatin1Char('\\');
      tulos += c;
    } else if (c == QLatin1Char('\\')) {
      // A backslash before an n is taken as a line break already written as \n and stays single;
      // any other backslash is doubled.
      if (!seuraavaN) tulos += QLatin1Char('\\');
      tulos += c;
    } else if (c.unicode() >= 32) {
      tulos += c;
    }
  }
  return tulos;
}

// ---------------------------------------------------------------------------

TExportOutput::TExportOutput() : FBuffer(std::make_unique<TSafeStringListBuffer>()) {}
TExportOutput::~TExportOutput() = default;

void TExportOutput::Write(const QString& Text) { FBuffer->Add(Text); }

void TExportOutput::Write(const TStringArray& Strings) {
  QString s;
  for (const QString& p : Strings) s += p;
  FBuffer->Add(s);
}

// Entries are joined with nothing between them, so line ends must already be in the text that was
// written.
QString TExportOutput::GetBuffer() const {
  QString s;
  for (int i = 0; i < FBuffer->Count(); ++i) s += FBuffer->Strings(i);
  return s;
}

// Entries that are all empty count as no text. GetICalendar relies on this to decide whether a
// line end is due before its first line.
bool TExportOutput::HasText() const {
  for (int i = 0; i < FBuffer->Count(); ++i)
    if (!FBuffer->Strings(i).isEmpty()) return true;
  return false;
}

void TExportOutput::Init() { FBuffer->Clear(); }

void TExportOutput::SaveToFile(const QString& Filename) const {
  // With no name or no text the method returns before the writer is created, so no file is
  // touched.
  if (Filename.isEmpty()) return;
  const QString teksti = GetBuffer();
  if (teksti.isEmpty()) return;
  TQuorFileWriter kirjoittaja(Filename, csUtf);
  kirjoittaja.WriteText(teksti);
}

// ---------------------------------------------------------------------------

TCalendarExporter::TCalendarExporter() { SetTimezone(ctzHelsinki); }

TCalendarExporter::~TCalendarExporter() { Clear(); }

void TCalendarExporter::SetTimezone(TCalendarExportTimezone Value) {
  // The context starts afresh, so ZoneId is empty for any zone but Helsinki. The format is copied
  // back from FTimezoneFormat at the end, which lets the two setters be called in either order.
  FTimezone = TCalendarExportTZContext{};
  FTimezone.Zone = Value;
  if (Value == ctzHelsinki) {
    FTimezone.ZoneId = QStringLiteral("Europe/Helsinki");
    FTimezone.ToUtc = HelsinkiToUtc;
  } else {
    FTimezone.ToUtc = Identiteetti;
  }
  FTimezone.Format = FTimezoneFormat;
}

void TCalendarExporter::SetTimezoneFormat(TICalendarTZFormat Value) {
  FTimezoneFormat = Value;
  FTimezone.Format = Value;
}

// The exporter takes the event over: Clear, and with it the destructor, deletes it. The same
// pointer must therefore not be added twice.
void TCalendarExporter::Add(TCalendarExportEvent* Event) { FEvents.push_back(Event); }

void TCalendarExporter::Clear() {
  for (TCalendarExportEvent* e : FEvents) delete e;
  FEvents.clear();
}

// Drops the pointers without deleting, for when the events are owned elsewhere; Clear is the one
// that frees them.
void TCalendarExporter::Init() { FEvents.clear(); }

// For 10:00 on 15 January 2024 in Helsinki, DTSTART reads DTSTART:20240115T080000Z as itfZulu,
// DTSTART:20240115T100000 as itfFloating and DTSTART;TZID=Europe/Helsinki:20240115T100000 as
// itfStandard.
QString TCalendarExporter::SingleProperty(const QString& Name, TDateTime Value) const {
  switch (FTimezoneFormat) {
    case itfZulu:
      return Name + QLatin1Char(':') + LocalForm(FTimezone.ToUtc(Value)) + QLatin1Char('Z');
    case itfFloating:
      return Name + QLatin1Char(':') + LocalForm(Value);
    case itfStandard:
    default:
      return Name + QStringLiteral(";TZID=") + FTimezone.ZoneId + QLatin1Char(':') + LocalForm(Value);
  }
}

void TCalendarExporter::GetICalendar(TExportOutput* Output, const TSafeTList* Sijoitukset,
                                     TVakriBaseClass* ResurssiTaiLuokka, TSafeTList* Tapahtumat, int32_t StartDate,
                                     int32_t EndDate) {
  // Events are added to those already held, so a second call with the same lists writes them twice
  // unless Init or Clear comes between. This happens even when Output is null, which allows
  // collecting first and calling GetOutlookCSV afterwards.
  if (Sijoitukset) CollectPlacementEvents(Sijoitukset, ResurssiTaiLuokka, StartDate, EndDate);
  if (Tapahtumat) {
    // Items must be TCalendarExportEvent objects, since the cast is unchecked. Once added they
    // fall under the exporter's Clear.
    for (int i = 0; i < Tapahtumat->Count(); ++i) Add(static_cast<TCalendarExportEvent*>(Tapahtumat->Items(i)));
  }
  if (!Output) return;

  auto utc = [this](TDateTime t) { return LocalForm(FTimezone.ToUtc(t)) + QLatin1Char('Z'); };
  TStringArray rivit;
  auto rivi = [&rivit](const QString& s) { rivit.push_back(s + CRLF); };

  // The calendar before this one ends without a line end.
  if (Output->HasText()) rivit.push_back(CRLF);
  rivi(QStringLiteral("BEGIN:VCALENDAR"));
  rivi(QStringLiteral("VERSION:2.0"));
  rivi(QStringLiteral("CALSCALE:GREGORIAN"));
  rivi(QStringLiteral("METHOD:PUBLISH"));
  rivi(QStringLiteral("PRODID:-//Orvex Drevmalonik//Vakri//FI"));
  if (!CalendarName.isEmpty()) rivi(QStringLiteral("X-WR-CALNAME;VALUE=TEXT:") + EscapeICalText(CalendarName));
  if (!CalendarID.isEmpty()) rivi(QStringLiteral("X-WR-RELCALID:") + EscapeICalText(CalendarID));
  // Only itfStandard refers to a TZID, so only it needs the zone described.
  if (FTimezoneFormat == itfStandard) {
    if (FTimezone.Zone == ctzHelsinki) rivi(QStringLiteral("X-WR-TIMEZONE:Europe/Helsinki"));
    rivi(QStringLiteral("BEGIN:VTIMEZONE"));
    rivi(QStringLiteral("TZID:") + FTimezone.ZoneId);
    // These rules state the same switches as HelsinkiToUtc and must change together with it:
    // readers place the zoned starts by these lines, while UNTIL and the stamps come from that
    // function.
    if (FTimezone.Zone == ctzHelsinki) {
      for (const char* s : {"BEGIN:DAYLIGHT", "DTSTART:19960331T030000", "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3",
                            "TZOFFSETTO:+0300", "TZOFFSETFROM:+0200", "TZNAME:FDT", "END:DAYLIGHT", "BEGIN:STANDARD",
                            "DTSTART:19961027T040000", "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10", "TZOFFSETTO:+0200",
                            "TZOFFSETFROM:+0300", "TZNAME:FST", "END:STANDARD"})
        rivi(QString::fromLatin1(s));
    }
    rivi(QStringLiteral("END:VTIMEZONE"));
  }

  for (const TCalendarExportEvent* e : FEvents) {
    rivi(QStringLiteral("BEGIN:VEVENT"));
    rivi(QStringLiteral("UID:") + EscapeICalText(e->UID));
    const std::pair<const char*, const QString*> laajennukset[] = {
        {"EVENT-CODE", &e->EventCode},     {"GROUP-ID", &e->GroupId},       {"GROUP-CODE", &e->GroupCode},
        {"GROUP-NAME", &e->GroupName},     {"COURSE-ID", &e->CourceId},     {"COURSE-CODE", &e->CourceCode},
        {"COURSE-NAME", &e->CourceName},   {"COURSE-TYPE", &e->CourceType}};
    for (const auto& [nimi, arvo] : laajennukset)
      if (!arvo->isEmpty()) rivi(QString::fromLatin1(nimi) + QLatin1Char(':') + EscapeICalText(*arvo));
    // The stamp is always UTC, as the standard wants it.
    rivi(QStringLiteral("DTSTAMP:") + utc(e->DateTimeStamp > 0 ? e->DateTimeStamp : e->StartAt()));
    if (e->Span == cesDateTimeToDateTime) {
      rivi(SingleProperty(QStringLiteral("DTSTART"), e->StartAt()));
      rivi(SingleProperty(QStringLiteral("DTEND"), e->EndAt));
    } else {
      // An all-day event without DTEND lasts one day, so the line is left out when both ends fall
      // on the same day. A reader takes the DTEND date as the first day after the event: 15 March
      // to 17 March covers the 15th and 16th.
      rivi(QStringLiteral("DTSTART;VALUE=DATE:") + DateForm(e->StartAt()));
      if (std::floor(e->EndAt) > std::floor(e->StartAt()))
        rivi(QStringLiteral("DTEND;VALUE=DATE:") + DateForm(e->EndAt));
    }
    if (e->Recurrence == creWeekly) {
      // UNTIL is UTC beside a zoned start, floating beside a floating one.
      const QString until = FTimezoneFormat == itfFloating ? LocalForm(e->RecurLast) : utc(e->RecurLast);
      rivi(QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=") + until);
    }
    if (!e->ExDates().empty()) {
      QStringList paivat;
      for (TDateTime d : e->ExDates())
        paivat << (FTimezoneFormat == itfZulu ? utc(d) : LocalForm(d));
      // Zoned as the start is: floating exceptions would not match the zoned
      // lessons, and the weeks left out would come back.
      const QString nimi = FTimezoneFormat == itfStandard
                               ? QStringLiteral("EXDATE;TZID=") + FTimezone.ZoneId
                               : QStringLiteral("EXDATE");
      rivi(nimi + QLatin1Char(':') + paivat.join(QLatin1Char(',')));
    }
    rivi(QStringLiteral("SUMMARY:") + EscapeICalText(e->Summary));
    const std::pair<const char*, const QString*> tekstit[] = {
        {"DESCRIPTION", &e->Description}, {"CATEGORIES", &e->Categories}, {"LOCATION", &e->Location},
        {"CONTACT", &e->Contact}};
    for (const auto& [nimi, arvo] : tekstit)
      if (!arvo->isEmpty()) rivi(QString::fromLatin1(nimi) + QLatin1Char(':') + EscapeICalText(*arvo));
    if (!e->Resources.empty()) {
      QStringList r;
      // Each name is escaped before joining, so that only the separators stay bare: "A,1" and "B"
      // give RESOURCES:A\,1,B.
      for (const QString& s : e->Resources) r << EscapeICalText(s);
      rivi(QStringLiteral("RESOURCES:") + r.join(QLatin1Char(',')));
    }
    switch (e->Status) {
      case iesTentative: rivi(QStringLiteral("STATUS:TENTATIVE")); break;
      case iesConfirmed: rivi(QStringLiteral("STATUS:CONFIRMED")); break;
      case iesCancelled: rivi(QStringLiteral("STATUS:CANCELLED")); break;
      case iesUndefined: break;
    }
    if (!e->Comment.isEmpty()) rivi(QStringLiteral("COMMENT:") + EscapeICalText(e->Comment));
    // Zero is a real sequence number and is written; a negative one means none. For the two dates
    // below, zero means none.
    if (e->Sequence >= 0) rivi(QStringLiteral("SEQUENCE:") + QString::number(e->Sequence));
    if (e->Created > 0) rivi(QStringLiteral("CREATED:") + utc(e->Created));
    if (e->LastModified > 0) rivi(QStringLiteral("LAST-MODIFIED:") + utc(e->LastModified));
    rivi(QStringLiteral("END:VEVENT"));
  }
  // Left without a line end, which the next calendar written to the same output supplies.
  rivit.push_back(QStringLiteral("END:VCALENDAR"));
  Output->Write(rivit);
}

// Writes the events now in FEvents, and a heading row even when there are none.
void TCalendarExporter::GetOutlookCSV(TExportOutput* Output, TOutlookDateFormat DateFormat) const {
  if (!Output) return;
  // 15 March 2023 becomes 15.03.2023 with odfFinnish and 03/15/2023 otherwise.
  auto pvm = [DateFormat](TDateTime t) {
    int y, m, d;
    DecodeDate(t, y, m, d);
    const QString vuosi = QString::number(y).rightJustified(4, QLatin1Char('0'));
    return DateFormat == odfFinnish ? Kaksi(d) + QLatin1Char('.') + Kaksi(m) + QLatin1Char('.') + vuosi
                                    : Kaksi(m) + QLatin1Char('/') + Kaksi(d) + QLatin1Char('/') + vuosi;
  };
  auto aika = [](TDateTime t) {
    int h, n, s, ms;
    DecodeTime(std::round(t * 86400.0) / 86400.0, h, n, s, ms);
    return Kaksi(h) + QLatin1Char(':') + Kaksi(n) + QLatin1Char(':') + Kaksi(s);
  };
  TStringArray rivit;
  QStringList otsikot;
  for (const char* s : {"Subject", "Start Date", "Start Time", "End Date", "End Time", "All day event",
                        "Reminder on/off", "Reminder Date", "Reminder Time", "Categories", "Description", "Location",
                        "Private"})
    otsikot << CsvKentta(QString::fromLatin1(s));
  rivit.push_back(otsikot.join(QLatin1Char(',')) + CRLF);
  for (const TCalendarExportEvent* e : FEvents) {
    // A weekly event becomes one row per week, each with the same length as the first.
    const TDateTime kesto = e->EndAt - e->StartAt();
    for (TDateTime alku = e->StartAt();; alku += 7) {
      const TDateTime loppu = alku + kesto;
      // The order must match the 13 headings above. The five empty fields are the three reminder
      // columns, Categories and Description; leaving one out would shift Location and Private.
      const QStringList kentat = {CsvKentta(e->Summary),
                                  CsvKentta(pvm(alku)),
                                  CsvKentta(aika(alku)),
                                  CsvKentta(pvm(loppu)),
                                  CsvKentta(aika(loppu)),
                                  CsvKentta(e->Span == cesDateToDate ? QStringLiteral("True") : QStringLiteral("False")),
                                  CsvKentta({}),
                                  CsvKentta({}),
                                  CsvKentta({}),
                                  CsvKentta({}),
                                  CsvKentta({}),
                                  CsvKentta(e->Location),
                                  CsvKentta(QStringLiteral("False"))};
      rivit.push_back(kentat.join(QLatin1Char(',')) + CRLF);
      // The limit includes the time of day: a start at 45000.5 with RecurLast 45014 gives rows for
      // 45000.5 and 45007.5, as 45014.5 is past it. With RecurLast 45014.5 the third row is
      // written too.
      if (e->Recurrence != creWeekly || alku + 7 > e->RecurLast) break;
    }
  }
  Output->Write(rivit);
}

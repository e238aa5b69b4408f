// Calendar events as iCalendar text (RFC 5545, one VCALENDAR with the
// Helsinki time zone) and as the CSV of a desktop mail program's calendar
// import. Events come from the caller or from placed lesson bars.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Object.h"

class TSafeStringListBuffer;
class TSafeTList;
class TVakriBaseClass;
class TPalkki;

using TDateArray = std::vector<TDateTime>;

// An in-memory text sink; every write is one piece, joined without separator.
class TExportOutput : public TObject {
 public:
  TExportOutput();
  ~TExportOutput() override;
  TExportOutput(const TExportOutput&) = delete;
  TExportOutput& operator=(const TExportOutput&) = delete;

  void Write(const QString& Text);
  void Write(const TStringArray& Strings);
  QString GetBuffer() const;
  bool HasText() const;
  void Init();
  // UTF-8 with a byte-order mark; an empty name or an empty text writes
  // nothing.
  void SaveToFile(const QString& Filename) const;

 private:
  std::unique_ptr<TSafeStringListBuffer> FBuffer;
};

enum TCalendarExportEventSpan { cesDateTimeToDateTime, cesDateToDate };
enum TICalendarEventStatus { iesUndefined, iesTentative, iesConfirmed, iesCancelled };
enum TCalendarExportRecurrence { creNone, creWeekly };
enum TCalendarExportTimezone { ctzNull, ctzHelsinki };
enum TICalendarTZFormat { itfStandard, itfZulu, itfFloating };
enum TOutlookDateFormat { odfFinnish, odfEnglish };

class TCalendarExportEvent : public TObject {
 public:
  QString UID;
  TDateTime DateTimeStamp = 0;
  QString Summary;
  QString Description;
  QString Categories;
  QString Location;
  QString Comment;
  TStringArray Resources;
  QString Contact;
  TDateTime EndAt = 0;
  TDateTime Created = 0;
  TDateTime LastModified = 0;
  TCalendarExportEventSpan Span = cesDateTimeToDateTime;
  TICalendarEventStatus Status = iesUndefined;
  int32_t Sequence = -1;
  TCalendarExportRecurrence Recurrence = creNone;
  TDateTime RecurLast = 0;
  QString EventCode;
  QString GroupId, GroupCode, GroupName;
  QString CourceId, CourceCode, CourceName, CourceType;

  TDateTime StartAt() const { return FStartAt; }
  // Also moves the end to the start.
  void SetStartAt(TDateTime Value) {
    FStartAt = Value;
    EndAt = Value;
  }
  const TDateArray& ExDates() const { return FExDates; }
  void WeeklyRecurrence(TDateTime LastAllowed) {
    Recurrence = creWeekly;
    RecurLast = LastAllowed;
  }
  int AddExDate(TDateTime Date) {
    FExDates.push_back(Date);
    return static_cast<int>(FExDates.size()) - 1;
  }

 private:
  TDateTime FStartAt = 0;
  TDateArray FExDates;
};

struct TCalendarExportTZContext {
  TCalendarExportTimezone Zone = ctzHelsinki;
  QString ZoneId;
  std::function<TDateTime(TDateTime)> ToUtc;
  TICalendarTZFormat Format = itfStandard;
};

class TCalendarExporter : public TObject {
 public:
  TCalendarExporter();
  ~TCalendarExporter() override;
  TCalendarExporter(const TCalendarExporter&) = delete;
  TCalendarExporter& operator=(const TCalendarExporter&) = delete;

  QString CalendarName, CalendarID;
  TCalendarExportTimezone Timezone() const { return FTimezone.Zone; }
  void SetTimezone(TCalendarExportTimezone Value);
  TICalendarTZFormat TimezoneFormat() const { return FTimezoneFormat; }
  void SetTimezoneFormat(TICalendarTZFormat Value);
  bool RUZE() const { return FASIO; }
  void SetRUZE(bool Value) { FASIO = Value; }
  bool HoploMode() const { return FHoploMode; }
  void SetHoploMode(bool Value) { FHoploMode = Value; }

  // The exporter owns what it is given.
  void Add(TCalendarExportEvent* Event);
  void Clear();
  // Forgets the events without freeing them.
  void Init();
  int Count() const { return static_cast<int>(FEvents.size()); }
  TCalendarExportEvent* Events(int Index) const { return FEvents[Index]; }

  void GetICalendar(TExportOutput* Output, const TSafeTList* Sijoitukset, TVakriBaseClass* ResurssiTaiLuokka,
                    TSafeTList* Tapahtumat, int32_t StartDate, int32_t EndDate);
  void GetOutlookCSV(TExportOutput* Output, TOutlookDateFormat DateFormat) const;

  // Events of placed bars for a resource, a class or the whole school.
  void CollectPlacementEvents(const TSafeTList* Sijoitukset, TVakriBaseClass* ResurssiTaiLuokka, int32_t StartDate,
                              int32_t EndDate);
  QString MakeUID(TPalkki* M, TPalkki* B, TVakriBaseClass* X) const;
  QString ResourceIdentity(TVakriBaseClass* X) const;

 private:
  void AddMemberEvents(TPalkki* M, TPalkki* B, TVakriBaseClass* T, int32_t FirstDay, int32_t LastDay, int Alku,
                       int Loppu, int Minuutit);
  void AddEvent(TPalkki* M, TPalkki* B, TVakriBaseClass* X, int32_t FirstDay, int32_t LastDay, int Alku, int Loppu,
                int Minuutit);
  QString SingleProperty(const QString& Name, TDateTime Value) const;

  TCalendarExportTZContext FTimezone;
  TICalendarTZFormat FTimezoneFormat = itfStandard;
  std::vector<TCalendarExportEvent*> FEvents;
  bool FASIO = false;
  bool FHoploMode = false;
};

// Text escaping of property values; every comma and semicolon is escaped (a
// bare comma splits CATEGORIES and RESOURCES values) and a backslash only
// where it does not start the caller's "\n" line break. A carriage return
// becomes an escaped line break that folds the line; no other folding is done.
QString EscapeICalText(const QString& Text);
// Local Finnish time to UTC by the rules of the calendar's VTIMEZONE block.
TDateTime HelsinkiToUtc(TDateTime Local);

// Base library: binary encoders of the wire and card formats, the text
// encoding rule (1252 when lossless, else UTF-8), number, date and time
// texts, and the shared text, list and array operations.
//
// Positions inside byte strings and texts count from 1 in every function
// here. Parsing and checking functions do not raise on bad input; they
// return an empty value, 0, -1, false or the caller's default.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/StrUtils.h"

class TSafeStringList;

using TIntegerArray = std::vector<int32_t>;
using TStringArray = std::vector<QString>;

// Character sets of transfer files and text files.
enum TSiirtoCharSet : uint8_t { csAnsi = 0, csOEM = 1, cs7bit = 2, csUtf = 3 };

SELKAR_DECLARE_EXCEPTION(TQuorUtilsException, Exception)

// ---------------------------------------------------------------------------
// Fixed-width writers. All little-endian.

QByteArray IntToRaw(int32_t Value);
QByteArray CardinalToRaw(uint32_t Value);
QByteArray Int64ToRaw(int64_t Value);
// Values outside -32768..32767 are written as 00 00.
QByteArray SmallIntToRaw(int32_t Value);
QByteArray DoubleToRaw(double Value);
QByteArray SingleToRaw(float Value);
// Word form: 01 00 or 00 00.
QByteArray BoolToRaw(bool Value);
// The byte '1' or '0'.
char BoolToRawChar(bool Value);
// "1" or empty.
QByteArray BoolToRawFlag(bool Value);
// The character '1' or '0'.
QChar BoolToChar(bool Value);

// ---------------------------------------------------------------------------
// Readers of the first bytes. RawToInt, RawToCardinal, RawToDouble and
// RawToSingle raise ERangeError on an empty argument; RawToSmallInt and
// RawToInt64 give 0. Bytes missing from a too short argument read as 0.

int32_t RawToInt(const QByteArray& S);
uint32_t RawToCardinal(const QByteArray& S);
int32_t RawToSmallInt(const QByteArray& S);
int64_t RawToInt64(const QByteArray& S);
double RawToDouble(const QByteArray& S);
float RawToSingle(const QByteArray& S);

// Readers at a 1-based position; a field not wholly inside S is an
// ERangeError.
int32_t RawPosToInt(const QByteArray& S, int Pos);
uint32_t RawPosToCardinal(const QByteArray& S, int Pos);
int32_t RawPosToSmallInt(const QByteArray& S, int Pos);
int64_t RawPosToInt64(const QByteArray& S, int Pos);
double RawPosToDouble(const QByteArray& S, int Pos);

// ---------------------------------------------------------------------------
// Cursor readers: read at Pos (1-based) and move Pos past what was read.
// With too few bytes left they return 0 or empty and leave Pos as it was.

int32_t ReadRawSmallInt(const QByteArray& Data, int& Pos);
int32_t ReadRawInt(const QByteArray& Data, int& Pos);
double ReadRawDouble(const QByteArray& Data, int& Pos);
// A packed date; an invalid date raises EConvertError.
TDateTime ReadRawPvm(const QByteArray& Data, int& Pos);
// The escaped form of WriteRawCompactInt (2 or 6 bytes).
int32_t ReadRawCompactInt(const QByteArray& Data, int& Pos);
// Length-prefixed byte strings: a length beyond the data yields the bytes
// that exist, a negative length the empty byte string.
QByteArray UnpackLen16(const QByteArray& Data, int& Pos);
QByteArray UnpackLen32(const QByteArray& Data, int& Pos);
QString UnpackText16(const QByteArray& Data, int& Pos);
QString UnpackText32(const QByteArray& Data, int& Pos);

// ---------------------------------------------------------------------------
// Variable-width writers.

// More than 32767 bytes is an ERangeError.
QByteArray PackLen16(const QByteArray& S);
QByteArray PackLen32(const QByteArray& S);
// The text by StrToRaw, prefixed; an encoded length above 32767 is an
// ERangeError.
QByteArray PackText16(const QString& S);
QByteArray PackText32(const QString& S);
// Compact integer: 0 empty, 1..255 one byte, 256..32767 two bytes, else four.
QByteArray IntToVarRaw(int32_t Value);
// Length 1, 2 or 4 read back; any other length gives 0.
int32_t VarRawToInt(const QByteArray& S);
// Up to 32766 the 16-bit form; above, FF 7F and the 32-bit form.
QByteArray WriteRawCompactInt(int32_t Value);

// In-place writers; the length of the target does not change. A range not
// wholly inside the target is an ERangeError.
void IntToRawAt(int32_t Value, QByteArray& S, int Pos);
void RawWriteAt(QByteArray& S, int Pos, const QByteArray& Data);
void StrWriteAt(QString& Text, int Index, const QString& Part);

// ---------------------------------------------------------------------------
// Integer arrays and decimal numbers in byte strings.

QByteArray IntArrayToRaw(const TIntegerArray& A);
// Length div 4 elements; a trailing remainder is ignored.
TIntegerArray RawToIntArray(const QByteArray& S);
// The elements as decimals joined by ",".
QString RawIntsToText(const QByteArray& S);

QByteArray IntToRawStr(int32_t Value);
int32_t RawStrToIntDef(const QByteArray& Bytes, int32_t Default);
// Shortest decimal text in the program's number format.
QByteArray FloatToRawStr(double Value);
// Either decimal separator.
double RawStrToFloatDef(const QByteArray& Bytes, double Default);
// 1-based position of Sub (in the system code page) in Bytes, 0 when absent.
int RawPosOf(const QString& Sub, const QByteArray& Bytes);
// Upper-case hexadecimal pairs to bytes; an odd last character is ignored.
QByteArray HexToRaw(const QString& Hex);

// ---------------------------------------------------------------------------
// Packed dates: three bytes of year * 512 + month * 32 + day, big-endian.

// Day 0 packs today's date instead.
QByteArray EncodePvmRaw(uint16_t Day, uint16_t Month, uint16_t Year);
// Fewer than three bytes leave the outputs untouched.
void DecodePvmRaw(const QByteArray& Bytes, int& Day, int& Month, int& Year);
QByteArray TodayPvmRaw();
// A value below 1 gives the empty byte string.
QByteArray DateToPvmRaw(TDateTime Value);
// "d.m.yyyy" packed; empty text gives empty; a day 0 or not a number gives
// today; a part outside 0..65535 is an ERangeError.
QByteArray PvmTextToRaw(const QString& Text);
// "dd.mm.yyyy"; empty for short input or month/day 0; a non-date raises
// EConvertError.
QString PvmRawToText(const QByteArray& Bytes);
// Short input gives 0; an invalid date gives 0 when Safe, else raises
// EConvertError.
TDateTime PvmRawToDate(const QByteArray& Bytes, bool Safe);
// "yyyymmdd" or "yyyy-mm-dd" (any separators), years 1894..2100; else empty.
QByteArray IsoTextToPvmRaw(const QString& Text);
// Day, month and year parts of a dotted date text; non-numbers are 0, a
// missing year is the current year.
void SplitPvmText(const QString& Text, int& Day, int& Month, int& Year);

// ---------------------------------------------------------------------------
// Text encoding.

// 1252 bytes when the text survives the round trip, else UTF-8.
QByteArray StrToRaw(const QString& S);
// UTF-8 when the bytes hold a byte of 80 or above and are well-formed UTF-8,
// else 1252.
QString RawToStr(const QByteArray& S);
// The same for a span of bytes, so that decoders need not copy first.
QString RawToStr(const char* Data, qsizetype Length);
// True when the bytes are well-formed UTF-8 by the receiving rule above.
bool IsWellFormedUtf8(const char* Data, qsizetype Length);
QByteArray StrToRawCharSet(const QString& S, TSiirtoCharSet CharSet);
QString RawToStrCharSet(const QByteArray& S, TSiirtoCharSet CharSet);
// True when the text converts to the system ANSI code page and back unchanged.
bool IsAnsiSafe(const QString& S);
// The text in the system ANSI code page; raises TQuorUtilsException when
// that loses data.
QByteArray StrToAnsiStrict(const QString& S);

// ---------------------------------------------------------------------------
// Replacing, padding and cutting.

// OldPattern replaced by NewPattern: the first occurrence, or every
// non-overlapping one with rfReplaceAll; rfIgnoreCase folds A..Z only.
QString FastStringReplace(const QString& S, const QString& OldPattern, const QString& NewPattern,
                          TReplaceFlags Flags);
// The same on bytes of the system code page.
QByteArray RawFastStringReplace(const QByteArray& S, const QByteArray& OldPattern, const QByteArray& NewPattern,
                                TReplaceFlags Flags);
// Every occurrence, case-sensitive.
void ReplaceAll(QString& S, const QString& OldPattern, const QString& NewPattern);
// S cut to Width characters, then filled up to Width with PadChar, on the
// left when PadLeft (right-aligned), else on the right.
QString PadStr(const QString& S, int Width, QChar PadChar, bool PadLeft);
QString PadRightSpaces(const QString& S, int Width);
// Writes Part over S from the 1-based position Index on without changing
// the length of S; characters that would pass its end are left out.
void Overwrite(QString& S, int32_t Index, const QString& Part);
QByteArray RawPadStr(const QByteArray& S, int Width, char PadChar, bool PadLeft);
// The first MaxLen - length(Suffix) characters and Suffix when S is longer
// than MaxLen (and Suffix fits); else S.
QString TruncateWithSuffix(const QString& S, int MaxLen, const QString& Suffix);
// Head, Middle and tail of equal length when S is longer than MaxLen.
QString TruncateMiddle(const QString& S, int MaxLen, const QString& Middle);
// The text between the first StartMark and the next EndMark; else empty.
QString TextBetween(const QString& S, const QString& StartMark, const QString& EndMark);
bool StartsWithText(const QString& S, const QString& Prefix);
// Non-overlapping occurrences; 0 for an empty Sub.
int CountSubStr(const QString& Sub, const QString& S);
int StrLength(const QString& S);
// Count characters from the 1-based Index.
QString SubStr(const QString& S, int Index, int Count);
void StrDelete(QString& S, int Index, int Count);
// MAIJA KOTI-LAHTI -> Maija Koti-Lahti; texts not all in upper case stay.
void UpperNameToTitleCase(QString& S);
// Adds 1 to a digit string in place (0099 -> 0100, 99 -> 100, A99 -> A00).
void IncDigitString(QString& S);
// Without control characters and " * / : < > ? \ | ~.
QString RemoveInvalidFileNameChars(const QString& S);
// "123 Name" -> Code 123, Name "Name"; a lone positive number is a code,
// anything else a name.
void SplitCodeAndName(const QString& S, QString& Code, QString& Name);
// a&b -> ""+a+" "+b, the registry server's text expression of a field list.
QString FieldListToExpression(const QString& S);
// Name <address> -> address.
QString AddressFromAngleBrackets(const QString& S);
// Name <address> -> Name, without double quotes.
QString NameBeforeAngleBrackets(const QString& S);

// ---------------------------------------------------------------------------
// Splitting. The lists returned belong to the caller.

// At the first Ch; without one Left = S and Right is empty. TrimBlank drops
// one blank on each side of the separator.
void SplitAtChar(const QString& S, QChar Ch, QString& Left, QString& Right, bool TrimBlank);
void SplitAtChar3(const QString& S, QChar Ch, QString& P1, QString& P2, QString& P3, bool TrimBlank);
void SplitAtChar4(const QString& S, QChar Ch, QString& P1, QString& P2, QString& P3, QString& P4, bool TrimBlank);
void SplitAtString(const QString& S, const QString& Sep, QString& Left, QString& Right);
// Trimmed parts into Parts in order; the last element takes the rest.
void SplitToOpenArray(const QString& S, QChar Ch, std::span<QString> Parts);
// Every part, untrimmed, empty parts kept; an empty S gives no parts.
TStringArray SplitToStrArray(const QString& S, QChar Ch);
std::unique_ptr<TSafeStringList> SplitByString(const QString& Sep, const QString& S);
// Items at Sep outside quoted stretches; a quote opens a stretch only at
// the start of an item and closes it only at its end.
std::unique_ptr<TSafeStringList> SplitQuoted(const QString& S, bool StripQuotes, QChar Sep, QChar Quote,
                                             bool TrimItems);
// Comma-separated fields with double quotes; with FirstSepIsSpace the first
// field ends at a blank and every field is trimmed.
std::unique_ptr<TSafeStringList> SplitCsvFields(const QString& S, bool FirstSepIsSpace);
// Fixed-width fields, each position the last character of a field.
std::unique_ptr<TSafeStringList> SplitAtPositions(const QString& S, const TIntegerArray& Positions,
                                                  bool TrimItems);
// Lines of at most Width characters joined by CR LF, broken after a blank,
// "-", ",", ".", "\\" or "/" (only a blank with OnlyAtBlank).
QString WrapLines(const QString& S, int Width, bool OnlyAtBlank);
// Removes Ch from both ends when it stands at both.
bool StripQuoteChar(QString& S, QChar Ch);

// ---------------------------------------------------------------------------
// Wildcards and pattern lists.

// Case-insensitive; "*" any run, "?" any one character but a blank.
bool WildcardMatch(const QString& S, const QString& Mask);
// Comma-separated patterns, lower-cased; List stays empty when there are
// none.
void ParseSearchPatterns(const QString& S, std::unique_ptr<TSafeStringList>& List, bool AddWildcards);
bool MatchesPatternLists(const TSafeStringList* Include, const TSafeStringList* Exclude, bool IsNumber,
                         double Number, const QString& S);
// "1-10", "<5", ">5", "<>5", "=5", "<=5", ">=5".
bool MatchesNumberCondition(double Value, const QString& Condition);

// ---------------------------------------------------------------------------
// Integer and text arrays.

bool IntInArray(int32_t Key, const TIntegerArray& A);
bool StrInArray(const QString& S, const TStringArray& A);
bool CharInArray(QChar Ch, const std::vector<QChar>& A);
int IndexOfInt(const TIntegerArray& A, int32_t Key);
int IndexOfStr(const TStringArray& A, const QString& Key);
bool IntArraysIntersect(const TIntegerArray& A, const TIntegerArray& B);
TIntegerArray IntArrayWithout(int32_t Key, const TIntegerArray& A);
TIntegerArray IntsWithout(const TIntegerArray& Values, const TIntegerArray& Src);
void AppendIntArray(const TIntegerArray& Src, TIntegerArray& Dest, bool Unique);
int AddToIntArray(TIntegerArray& A, int32_t Value);
void AddToStrArray(TStringArray& A, const QString& S);
// (a), or empty when a <= 0.
TIntegerArray SingleIntArray(int32_t a);
TIntegerArray OpenArrayToIntArray(const TIntegerArray& A);
QString JoinIntArray(const TIntegerArray& A, const QString& Sep);
QString JoinIntArrayChar(const TIntegerArray& A, QChar SepChar);
// "1, 2,,x" -> 1, 2, 0, 0.
TIntegerArray StrToIntArray(const QString& S);
TStringArray ConcatStrArray(const TStringArray& A, const TStringArray& Texts);
TStringArray UniqueStrArray(const TStringArray& A);

// ---------------------------------------------------------------------------
// Files and folders.

// The name after the last "/" or "\\" without its extension.
QString ExtractFileNameNoExt(const QString& Path);
void DeleteFileIfExists(const QString& FileName);
// Names (without folder) of the files and folders matching the mask.
std::unique_ptr<TSafeStringList> FindFileNames(const QString& Mask);
// Path made absolute against the current folder, its folder created when
// missing; the folder with a trailing separator, then the file name when
// IsFileName.
QString ForceFullPath(const QString& Path, bool IsFileName);

// ---------------------------------------------------------------------------
// Numbers. "The program's format" is the platform's FormatSettings().

// Time ":", date ".", decimal ",", thousands " ", short date dd.mm.yyyy.
void SetProgramFormatSettings();
// "," to "." when the program's decimal separator is ".", else "." to ",".
QString NormalizeDecimalSeparator(const QString& S);
// Either decimal separator; no thousand separators; Default when unread.
double StrToFloatDefAny(const QString& S, double Default);
// 2147483647.0 for anything but a plain number (sorts such texts last).
double StrToFloatOrMaxInt(const QString& S);
// 0 for a non-number; Default for a number outside 0..4294967295.
uint32_t StrToCardinalDef(const QString& S, uint32_t Default);
QString CardinalToStr(uint32_t Value);
// Half away from zero; 0 outside the 32-bit range.
int32_t RoundToInt(double X);
// Toward zero; ERangeError outside the 32-bit range.
int32_t TruncToInt(double X);
// Half away from zero at Decimals (at most 10) decimals; X unchanged when
// the scaled value does not fit in 64 bits.
double RoundToDecimals(double X, int Decimals);
// Exactly Decimals decimals in the program's format: 1,50.
QString FloatToDecimalText(double X, int Decimals);

// ---------------------------------------------------------------------------
// Dates and times. A date value of 0 means "no date".

// 28/29 for February, 30 for April, June, September and November, else 31
// (also for month numbers outside 1..12).
int DaysInMonth(int Year, int Month);
// dd.mm.yyyy from 1.5.24, 010524, 01052024 or 24.12 (current year); empty
// when not a date of 1894..9999.
QString NormalizePvmText(const QString& S);
// Without AllowShort only dd.mm.yyyy; years 1894..2100.
bool IsValidPvmText(const QString& S, bool AllowShort);
// Empty gives 0; parts outside 0..65535 raise ERangeError, a non-date
// EConvertError.
TDateTime PvmTextToDate(const QString& S);
// dd.mm.yyyy for a value above 0, else empty.
QString DateToPvmText(TDateTime Value);
// dd.mm.yyyy -> yyyymmdd, or yyyy Sep mm Sep dd; else empty.
QString PvmTextToIsoText(const QString& S, bool WithSeparators, const QString& Sep);

class TParsingUtils {
 public:
  // As SplitPvmText, but a day or month part with anything but digits is 0.
  static void ParsePvmPalat(const QString& S, int& Day, int& Month, int& Year);
  // Street address from its parts: Kotikatu 3 A 12, Kotikatu 3 as 12
  // ("bst" for language 2) when there is no staircase letter.
  static QString ParseLahiosoite(const QString& Katunimi, const QString& Katunumero, const QString& Porraskirjain,
                                 const QString& Huoneistotunnus, int Kieli);
  // "00100 Helsinki" split at the first blank; a lone number is the postal
  // code, any other lone text the post office.
  static void ParsePostiosoite(const QString& S, QString& Postinumero, QString& Postitoimipaikka);
};

// A date text and a time text ("9:30" or minutes "570") as one value.
TDateTime PvmKloToDateTime(const QString& DateText, const QString& TimeText);
TDateTime PvmTuntiMinuuttiToDateTime(const QString& DateText, const QString& HourText, const QString& MinuteText);
// 9:30, 9.30, 0930, 9.30.15 -> time of day; 0 when not a time.
TDateTime KloTextToTime(const QString& S);
int TimeOfDayMinutes(TDateTime Value);
// yyyy-mm-ddThh:nn:ss[.zzz] (local, no zone); 0 when not read.
TDateTime IsoTextToDateTime(const QString& S);
// yyyy-mm-ddThh:nn:ss[.zzz] with Z (UTC) or the local offset (+03:00).
QString DateTimeToIsoText(TDateTime Value, bool WithMillis, bool AsUtc);
// Monday 1 .. Sunday 7.
int IsoDayOfWeek(TDateTime Value);
// Value itself or the next later date on ISO weekday Day.
TDateTime NextWeekday(TDateTime Value, int Day);
// T today, T+7 / T-1 relative days as dd.mm.yyyy; other texts unchanged.
QString ExpandTodayShortcut(const QString& S);
// The local time now; every module takes the current time from here.
TDateTime GetNow();
TDateTime GetNowUtc();
// Within this many milliseconds a second click on a header is a double click.
int DoubleClickMs();

// ---------------------------------------------------------------------------
// Durations in whole minutes.

// 1:30, 1.30, 1h30, 1,3 -> 90; 90m -> 90; 2 -> 120; 0930 -> 570 (NoHhmm:
// 55800); -1 for an empty text.
int TimeTextToMinutes(const QString& S, bool NoHhmm);
// 1,30 (hours.minutes) -> 90.
int HourMinFloatToMinutes(double X);
// 90 -> 1,30.
double MinutesToHourMinFloat(int Minutes);
// 90 -> "01:30" with Sep ":", "1 h 30 min" without.
QString MinutesToText(int Min, const QString& Sep, bool ShowZero);
// 90 -> "01,50".
QString MinutesToDecimalHoursText(int Minutes, bool ShowZero);
// "1,30" -> "1 t 30 min" ("h" for language 3); Mode 3 gives total minutes.
QString HoursToDurationText(const QString& S, int Lang, bool DecimalHours, int Mode);
// "1 h 30 min", "1t30", "1,30" -> "1.30" (DecimalHours "1.500"); Mode 3
// gives minutes alone.
QString DurationTextToHoursText(const QString& S, bool DecimalHours, int Mode);

// ---------------------------------------------------------------------------
// Yes and no words (A..Z lower-cased only).

bool IsYesText(const QString& S);
bool IsNoText(const QString& S);
bool IsYesTextDef(const QString& S, bool Default);
bool RawIsYesText(const QByteArray& S);
bool RawIsYesTextDef(const QByteArray& S, bool Default);
// "Ei", "Nej", "No" or "Nicht" by language.
QString NoWord(int Language);

// ---------------------------------------------------------------------------
// Identity numbers and codes. None of these raise on bad input: a failed
// check gives false, an empty text, 0 or -1.

struct TGUID;  // platform/SysInfo.h

// Acceptance of the century signs of the 2023 identity-code reform (Y X W V
// U for the 1900s, B C D E F for the 2000s). Set at start-up from the local
// date; the HELO exchange may switch it on later.
bool HetuReform();
void SetHetuReform(bool Value);

// Finnish personal identity code ddmmyyCnnnk. AllowAe accepts "Ä" in place
// of the check character, AllowXXXX the tail "XXXX" of a code whose
// individual part is not yet known.
bool CheckHetu(const QString& S, bool AllowAe, bool AllowXXXX);
// The birth date by the century sign; 0 when there is none.
TDateTime HetuToDate(const QString& S);
// 1 man, 2 woman, 0 invalid.
int HetuToSex(const QString& S);
// ddmmyy, ddmmyyC, ddmmyyyy or ddmmyynnnk completed to a whole code
// (tail "XXXX" when unknown); empty unless the result is valid.
QString CompleteHetu(const QString& S);
// "-" when the two-digit year at positions 5..6 is above 30, else "A".
QChar HetuCenturySign(const QString& S);
// The stored form of a card field: 3 bytes (packed birth date), 7 (and the
// tail) or, for the reformed century signs, the whole code.
QByteArray HetuToRaw(const QString& S);
QString HetuRawToText(const QByteArray& S);
// The trimmed text when it is a valid Swedish personal identity number.
QString CheckSwedishHetu(const QString& S);

// Finnish business identity code 1234567-8.
bool CheckYTunnus(const QString& S);
// A Finnish payment reference checked and grouped by five from the right.
QString FormatViitenumero(const QString& S);
// An old-form Finnish account number as its 14-digit machine form.
QString AccountToMachineForm(const QString& S);
QString AccountToIban(const QString& S);
// Length of the country's IBAN, -1 when the country is not listed.
int IbanLength(const QString& CountryCode);
// The IBAN upper-cased without blanks, or empty; an old Finnish account
// number is converted first.
QString CheckIban(const QString& S);
// The BIC of a Finnish IBAN's bank; S itself when it cannot be named.
QString IbanToBic(const QString& S);
bool IsValidEmail(const QString& S);
// The comma-separated items that are valid addresses, each as it stood.
QString FilterValidEmails(const QString& S);
// 32 lower-case hexadecimal digits.
bool IsHex32(const QString& S);
// XXXXX-XXXXX-XXXXX-XXXXX in hexadecimal digits.
bool IsKeyCodeText(const QString& S, bool& LeadingZero);

// Identifiers of the national education services.
class TOID {
 public:
  static QString CheckOpiskeluoikeusnumero(const QString& Oid);
  static QString CheckOppijanumero(const QString& Oid);
  static QString CheckOrganisaatioId(const QString& Oid);
  static QString GetCallerID(const QString& Oid);
};

class TGuidUtils {
 public:
  static TGUID CreateGUID();
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, braces only WithParentheses.
  static QString CreateGUIDAsString(bool WithParentheses);
  static bool IsValidGUIDString(const QString& GUID);
};

// Matriculation examination.
class TYoUtils {
 public:
  // The examination board's temporary identity ddmmyy-Unnn.
  static bool CheckYtlSotu(const QString& YtlSotu);
  // The term as yyyyK or yyyyS, or empty.
  static QString CheckYoTutkintokerta(const QString& TutkintoKerta);
  // A search line that finds every spelling of the term.
  static QString YoTutkintokertaToHakuRivi(const QString& TutkintoKerta);
  static int YoTutkintokerranVuosi(const QString& TutkintoKerta);
  static QString YoTutkintokerranKausi(const QString& TutkintoKerta);
};

class TValidationUtils {
 public:
  // A dotted date of 1894..2100.
  static bool CheckDDMMYYFormat(const QString& Pvm);
};

// ---------------------------------------------------------------------------
// Transfer-field conversions and language versions.

// A value converted by the keyword of a transfer definition: DELSPC,
// STRIP1, STRIP2, STRIP2->, SPCn, SOTU, DELBGNnn, and the date forms
// VVVV-KK-PP, VVKKPP, VVVVKKPP (both ways), UNIX and BOOLEAN (import only).
// Unknown keywords leave the value as it is.
QString ApplySiirtoConversion(const QString& Conversion, const QString& Value, bool ToExternal);

enum TKieliVersioOptions : uint8_t { kvNone = 0, kvFi = 1, kvSv = 2, kvEn = 3 };

// One text in Finnish, Swedish and English (languages 1, 2 and 3).
struct TKieliVersiot {
  QString Fi;
  QString Sv;
  QString En;

  void Clear();
  bool IsFilled() const;
  static TKieliVersiot GetKieliVersiot(const QString& Value, int LangId);
  static QString GetKieliHuomioiden(const TKieliVersiot& Kielet, int LangId);
  static TKieliVersioOptions GetKieliOption(const QString& LangTxt);
  static TKieliVersioOptions GetKieliOption(int LangId);
};

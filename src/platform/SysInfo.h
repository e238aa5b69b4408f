// Facts about the system and the process: GUIDs, user and computer names,
// environment variables, special folders, program parameters and the
// replaceable random source.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  uint8_t D4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

  static TGUID NewGuid();
  static TGUID Empty() { return TGUID(); }
  bool IsEmpty() const { return *this == TGUID(); }
  friend bool operator==(const TGUID& a, const TGUID& b);
  friend bool operator!=(const TGUID& a, const TGUID& b) { return !(a == b); }
};

// A new random GUID; returns 0 (S_OK).
int CreateGUID(TGUID& guid);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
QString GUIDToString(const TGUID& guid);
// The same without the braces.
QString GUIDToStringNoBraces(const TGUID& guid);
// Reads the braced form; raises EConvertError "'%s' is not a valid GUID
// value" for anything else.
TGUID StringToGUID(const QString& s);
// As StringToGUID, false instead of raising.
bool TryStringToGUID(const QString& s, TGUID& guid);

// The foreground-window lock of the desktop. The window systems here let a
// program's window come forward without it, so there is nothing to lock
// or allow: both calls succeed and change nothing.
inline constexpr uint32_t LSFW_LOCK = 1;
inline constexpr uint32_t LSFW_UNLOCK = 2;
inline constexpr uint32_t ASFW_ANY = 0xFFFFFFFFu;
bool LockSetForegroundWindow(uint32_t LockCode);
bool AllowSetForegroundWindow(uint32_t ProcessId);

QString GetUserName();
QString GetComputerName();
uint32_t GetCurrentProcessId();

// "" when the variable is not set.
QString GetEnvironmentVariable(const QString& name);
bool SetEnvironmentVariable(const QString& name, const QString& value);

// The executable's full name, its parameters (1..ParamCount) as given.
QString ParamStr(int index);
int ParamCount();

// The executable's folder, with a trailing '/'.
QString GetProgramFolder();
// The temporary folder (TMPDIR), with a trailing '/'.
QString GetTempFolder();
// The program's own folder under the temporary folder (made when missing),
// with a trailing '/': temporary files the program writes go there, so
// that cleaning up never touches other programs' files.
QString GetProgramTempFolder();
// The user's folders, without a trailing '/'.
QString GetDesktopFolder();
QString GetDocumentsFolder();
QString GetAppDataFolder();
QString GetCurrentFolder();

// Pseudo-random numbers as the original run-time library makes them: a
// linear congruential generator over RandSeed, so one seed gives the same
// sequence. Random(n) gives 0..n-1 (0 for n <= 0), Random() 0 <= x < 1.
int Random(int range);
double Random();
void Randomize();
uint32_t RandSeed();
void SetRandSeed(uint32_t seed);
// Replaces the generator with one giving 32 random bits per call (tests);
// an empty function restores the built-in generator.
void SetRandomSource(std::function<uint32_t()> next32);

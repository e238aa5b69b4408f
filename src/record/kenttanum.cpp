/*
 * Answers questions about field numbers with fixed tables and ranges. The functions keep no state
 * and don't call each other, so they may be called in any order. The read-only test depends on the
 * register and the school, while the others look at one number alone. A number that no rule names
 * gives false, or 0 from the form mapping.
 */
#include "record/kenttanum.h"

#include <algorithm>
#include <utility>

// The order follows TProtocol, so pTCP indexes "TCP" and pHTTP indexes "HTTP".
const std::array<const char*, 2> ProtocolNames = {"TCP", "HTTP"};
// Since the entries are picked by position, the repeated 9108 at indexes 0, 5 and 6 must stay:
// dropping one would shift the entries after it. The membership test in IsReadonlyKentta isn't
// affected by repeats.
const std::array<int32_t, 11> OppisopimusKentat = {9108, 9100, 9102, 9104, 9106, 9108, 9108, 9112, 9113, 9114, 9115};

namespace {

// Both ends count as inside the range.
bool Between(int32_t v, int32_t a, int32_t b) { return v >= a && v <= b; }

// Fields whose number is the same on both sides of LomakeToPaatosKentta. The search is linear, so
// the ascending order only helps the reader; the assertion below must be updated with the table.
const int32_t kSamat[] = {
    45,    48,    153,   164,   165,   270,   310,   315,   316,   318,   319,   321,   324,   325,   480,   483,
    484,   485,   490,   491,   492,   493,   495,   762,   830,   831,   832,   833,   835,   836,   837,   838,
    840,   841,   842,   843,   845,   846,   847,   848,   850,   851,   852,   853,   936,   1103,  1104,  1106,
    1401,  1405,  1406,  1409,  1410,  1414,  1415,  1416,  1418,  1421,  1422,  1436,  1438,  1439,  1440,  1478,
    1590,  1591,  2104,  2108,  2109,  2615,  3162,  3163,  3167,  3607,  3620,  3635,  3645,  3646,  3650,  3656,
    3657,  3659,  4535,  4536,  4537,  8216,  8218,  8220,  8221,  8222,  8225,  8226,  8227,  8265,  8266,  8300,
    8305,  8310,  8437,  8438,  8440,  8442,  8445,  8450,  8451,  8452,  8455,  9110,  9607,  9608,  10000, 10001,
    10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010, 10011, 10012, 10013, 10014, 10015, 10016, 10017,
    10018, 10019, 10020, 10060, 10700, 10701, 10702, 10703, 10758, 10759, 10760, 10761, 10762, 10765, 10766, 10771,
    10772, 10773, 12097, 12098, 12099, 12100, 12101, 12102, 12143, 12144};
static_assert(std::size(kSamat) == 154);

// Pairs of source and target number, for fields whose number changes in LomakeToPaatosKentta.
const std::pair<int32_t, int32_t> kParit[] = {
    {17, 178},     {18, 481},     {31, 1679},    {32, 279},     {40, 4},       {69, 220},    {79, 9016},
    {80, 9017},    {82, 9015},    {86, 6020},    {87, 6022},    {88, 6021},    {91, 3637},   {92, 3636},
    {93, 488},     {94, 489},     {102, 125},    {103, 27},     {104, 28},     {105, 272},   {106, 29},
    {114, 3201},   {115, 162},    {120, 2597},   {126, 179},    {127, 2103},   {131, 8460},  {140, 1411},
    {151, 2820},   {163, 200},    {184, 8462},   {185, 8463},   {186, 8465},   {187, 8466},  {203, 1709},
    {206, 75},     {207, 77},     {208, 202},    {299, 11000},  {389, 166},    {400, 2114},  {401, 2117},
    {402, 2116},   {403, 2034},   {406, 2804},   {420, 2818},   {421, 171},    {422, 2805},  {423, 2806},
    {498, 2793},   {563, 569},    {605, 6070},   {606, 6071},   {3208, 1469},  {10743, 4630}, {10744, 4631},
    {10745, 4634}, {10746, 4635}, {10763, 2702}, {10764, 54},   {10770, 12316}};
static_assert(std::size(kParit) == 61);

}  // namespace

bool IsReadonlyKentta(const QString& Kanta, int32_t Kentta, int32_t KouluIdx, bool Tyhja) {
  // These hold for every register, before its name is looked at. Field 60000 is locked only when a
  // school is given, so with KouluIdx 0 it goes on to the register's own rules.
  if (Kentta == 60010 || Kentta == 50000 || (Kentta == 60000 && KouluIdx != 0)) return true;
  if (Kanta == QLatin1String("opphenk")) {
    return Between(Kentta, 695, 697) || Kentta == 3004 || Between(Kentta, 9200, 9204) ||
           std::find(OppisopimusKentat.begin(), OppisopimusKentat.end(), Kentta) != OppisopimusKentat.end() ||
           (Kentta == 1001 && Tyhja);
  }
  // Field 1001 is locked only while Tyhja is true; 1003 and 300 to 305 are locked regardless.
  if (Kanta == QLatin1String("pkhenk")) return Between(Kentta, 300, 305) || Kentta == 1003 || (Kentta == 1001 && Tyhja);
  if (Kanta == QLatin1String("hnehenk")) return Kentta == 1000 && Tyhja;
  if (Kanta == QLatin1String("hakijat")) return Kentta == 3004 || Between(Kentta, 9200, 9204);
  if (Kanta == QLatin1String("opthenk")) return Kentta == 9300;
  if (Kanta == QLatin1String("wpasswd")) return Kentta == 3004 || Kentta == 1042;
  return false;
}

bool IsKurssitOnlyKentta(int32_t Kentta) {
  switch (Kentta) {
    case 1: case 8: case 10: case 14: case 15: case 45: case 60: case 61: case 62: case 64: case 65: case 160:
    case 162: case 470:
      return true;
    default:
      // The upper end is inclusive: 999999 belongs here and 1000000 does not.
      return Between(Kentta, 60000, 999999);
  }
}

// Field 45 gives 45, field 17 gives 178, and a number in neither table gives 0, which callers must
// treat as no counterpart.
int32_t LomakeToPaatosKentta(int32_t Kentta) {
  if (std::find(std::begin(kSamat), std::end(kSamat), Kentta) != std::end(kSamat)) return Kentta;
  for (const auto& [lomake, paatos] : kParit)
    if (lomake == Kentta) return paatos;
  return 0;
}

bool IsMultiKenttaTyyppi(int32_t Tyyppi) {
  return Between(Tyyppi, 10, 19) || Tyyppi == 111 || Tyyppi == 500 || Tyyppi == -2;
}

/*
 * Compares texts by Finnish rules and maps bytes between two code pages. Where both characters are
 * at most 255, the result is a difference of table values: upper-cased codes for plain
 * case-insensitive comparison, sort keys for alphabetical order. A differing pair with a higher
 * code goes to AnsiCompareText instead. The two scales are not interchangeable: upper-casing puts
 * ä (196) before å (197), while the keys put å (228) before ä (229). The case and key tables are
 * built together on first use and only read afterwards.
 */
#include "Utils/Collation.h"

#include "Utils/utils.h"
#include "platform/StrUtils.h"

namespace {

struct TFiTables {
  // Values can exceed 255 although the index cannot: ÿ (255) upper-cases to 376. A result must not
  // be used as an index without a range check.
  std::array<uint16_t, 256> Upper{};
  std::array<uint16_t, 256> Lower{};
  std::array<int32_t, 256> SortKey{};
};

TFiTables BuildTables() {
  TFiTables t;
  for (int c = 0; c < 256; ++c) {
    t.SortKey[c] = c;
    // One character to one: ß stays ß as the system's casing keeps it.
    t.Upper[c] = QChar(c).toUpper().unicode();
    t.Lower[c] = QChar(c).toLower().unicode();
  }
  // The Finnish and common accented letters pair up whatever the case
  // mapping above says.
  const char16_t small[] = u"åäöüáéíúóýàèìùò";
  const char16_t capital[] = u"ÅÄÖÜÁÉÍÚÓÝÀÈÌÙÒ";
  // Runs to the terminating zero of small, so both strings must pair up position by position, and
  // each letter must stay below 256 to index the tables.
  for (size_t k = 0; small[k] != 0; ++k) {
    const char16_t s = small[k], S = capital[k];
    t.Lower[s] = s;
    t.Upper[s] = S;
    t.Lower[S] = s;
    t.Upper[S] = S;
  }
  for (int c = 'A'; c <= 'Z'; ++c) t.SortKey[c] = t.Lower[c];
  // Must come before the swap below. Å takes 229 here and moves to 228 together with å; set
  // afterwards, it would keep 229 and part from its small letter.
  for (int c : {197, 196, 214}) t.SortKey[c] = t.Lower[c];
  // å before ä, as the Finnish alphabet has it.
  for (auto& k : t.SortKey) {
    // The else matters: with two separate tests a key of 229 would become 228 and then 229 again.
    if (k == 229)
      k = 228;
    else if (k == 228)
      k = 229;
  }
  // Gives all listed codes one key, so they compare as equal: é (233) and E both end up at 101.
  auto fold = [&t](std::initializer_list<int> codes, int32_t key) {
    for (int c : codes) t.SortKey[c] = key;
  };
  fold({192, 193, 194, 195, 224, 225, 226, 227}, 97);
  fold({199, 231}, 99);
  fold({240}, 100);
  fold({200, 201, 202, 203, 232, 233, 234, 235}, 101);
  fold({204, 205, 206, 207, 236, 237, 238, 239}, 105);
  fold({209, 241}, 110);
  fold({210, 211, 212, 242, 243, 244}, 111);
  fold({223}, 115);
  fold({217, 218, 219, 249, 250, 251}, 117);
  fold({159, 220, 221, 252, 253, 255}, 121);
  fold({213, 216, 245, 248}, 246);
  return t;
}

const TFiTables& Tables() {
  // Initialised once, on the first call, even if several threads arrive together. The returned
  // references stay valid until the program exits.
  static const TFiTables tables = BuildTables();
  return tables;
}

// Characters beyond Latin-1 go to the platform's fixed Finnish collation,
// case-insensitively: Š and Ž are letters of the alphabet, after S and Z
// and before Å, Ä and Ö, not after everything by their codes.
int32_t CompareWide(QChar c1, QChar c2) { return AnsiCompareText(QString(c1), QString(c2)); }

// Entry 0 belongs to byte 0x80. The mapping loses information: 0x80 and 0x81 both give 0x5F, which
// is below 0x80 and therefore stays as it is on the way back.
constexpr std::array<uint8_t, 128> kAnsiToOem = {
    0x5F, 0x5F, 0x2C, 0x9F, 0x2C, 0x2E, 0x2B, 0xD8, 0x5E, 0x25, 0x53, 0x3C, 0x4F, 0x5F, 0x5A, 0x5F,
    0x5F, 0x60, 0x27, 0x22, 0x22, 0x07, 0x2D, 0x2D, 0x7E, 0x54, 0x73, 0x3E, 0x6F, 0x5F, 0x7A, 0x59,
    0xFF, 0xAD, 0x9B, 0x9C, 0x0F, 0x9D, 0xDD, 0x15, 0x22, 0x63, 0xA6, 0xAE, 0xAA, 0x2D, 0x72, 0x5F,
    0xF8, 0xF1, 0xFD, 0x33, 0x27, 0xE6, 0x14, 0xFA, 0x2C, 0x31, 0xA7, 0xAF, 0xAC, 0xAB, 0x5F, 0xA8,
    0x41, 0x41, 0x41, 0x41, 0x8E, 0x8F, 0x92, 0x80, 0x45, 0x90, 0x45, 0x45, 0x49, 0x49, 0x49, 0x49,
    0x44, 0xA5, 0x4F, 0x4F, 0x4F, 0x4F, 0x99, 0x78, 0x4F, 0x55, 0x55, 0x55, 0x9A, 0x59, 0x5F, 0xE1,
    0x85, 0xA0, 0x83, 0x61, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0x64, 0xA4, 0x95, 0xA2, 0x93, 0x6F, 0x94, 0xF6, 0x6F, 0x97, 0xA3, 0x96, 0x81, 0x79, 0x5F, 0x98,
};

constexpr std::array<uint8_t, 128> kOemToAnsi = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x50, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAC, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0xA6, 0xA6, 0xA6, 0xA6, 0xA6, 0xA6, 0xA6, 0x2B, 0x2B, 0xA6, 0xA6, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B,
    0x2B, 0x2D, 0x2D, 0x2B, 0x2D, 0x2B, 0xA6, 0xA6, 0x2B, 0x2B, 0x2D, 0x2D, 0xA6, 0x2D, 0x2B, 0x2D,
    0x2D, 0x2D, 0x2D, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0xA6, 0x5F, 0xA6, 0xA6, 0xAF,
    0x61, 0xDF, 0x47, 0x70, 0x53, 0x73, 0xB5, 0x74, 0x46, 0x54, 0x4F, 0x64, 0x38, 0x66, 0x65, 0x6E,
    0x3D, 0xB1, 0x3D, 0x3D, 0x28, 0x29, 0xF7, 0x98, 0xB0, 0xB7, 0xB7, 0x76, 0x6E, 0xB2, 0xA6, 0xA0,
};

QByteArray MapHighBytes(const QByteArray& S, const std::array<uint8_t, 128>& table) {
  QByteArray out = S;
  for (char& c : out) {
    // Plain char may be signed, in which case high bytes would be negative and fail the 0x80 test.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) c = static_cast<char>(table[b - 0x80]);
  }
  return out;
}

QString WithoutHyphens(const QString& S) {
  QString out = S;
  out.remove(u'-');
  return out;
}

}  // namespace

const std::array<uint16_t, 256>& FiUpper() { return Tables().Upper; }
const std::array<uint16_t, 256>& FiLower() { return Tables().Lower; }
const std::array<int32_t, 256>& FiSortKey() { return Tables().SortKey; }
const std::array<uint8_t, 128>& AnsiToOemTable() { return kAnsiToOem; }
const std::array<uint8_t, 128>& OemToAnsiTable() { return kOemToAnsi; }

int32_t CompareCharFi(QChar C1, QChar C2) {
  const char16_t c1 = C1.unicode(), c2 = C2.unicode();
  if (c1 > 255 || c2 > 255) return CompareWide(C1, C2);
  const auto& up = Tables().Upper;
  return static_cast<int32_t>(up[c1]) - static_cast<int32_t>(up[c2]);
}

int32_t CompareTextFi(const QString& S1, const QString& S2) {
  const qsizetype n1 = S1.size(), n2 = S2.size();
  const QChar* p1 = S1.constData();
  const QChar* p2 = S2.constData();
  const auto& up = Tables().Upper;
  for (qsizetype i = 0;; ++i) {
    // Checked before any character is read, so empty texts need no special case. "abc" against
    // "ab" gives 1.
    if (i >= n1 || i >= n2) return static_cast<int32_t>(n1 - n2);
    const char16_t c1 = p1[i].unicode(), c2 = p2[i].unicode();
    if (c1 == c2) continue;
    const int32_t r = (c1 > 255 || c2 > 255) ? CompareWide(p1[i], p2[i])
                                             : static_cast<int32_t>(up[c1]) - static_cast<int32_t>(up[c2]);
    if (r != 0) return r;
  }
}

int32_t CompareSortKeyFi(const QString& S1, const QString& S2) {
  const qsizetype n1 = S1.size(), n2 = S2.size();
  const QChar* p1 = S1.constData();
  const QChar* p2 = S2.constData();
  const auto& key = Tables().SortKey;
  qsizetype i = 0, j = 0;
  for (;;) {
    while (i + 1 < n1 && p1[i] == u'-') ++i;
    while (j + 1 < n2 && p2[j] == u'-') ++j;
    // The skipping above stops at a text's last character, so a final hyphen still counts: "a-"
    // against "a" gives 1. One of the two remainders is zero here, so the result is 0 only when
    // both texts end together.
    if (i >= n1 || j >= n2) return static_cast<int32_t>((n1 - i) - (n2 - j));
    const char16_t c1 = p1[i].unicode(), c2 = p2[j].unicode();
    if (c1 != c2) {
      const int32_t r = (c1 > 255 || c2 > 255) ? CompareWide(p1[i], p2[j]) : key[c1] - key[c2];
      if (r != 0) return r;
    }
    ++i;
    ++j;
  }
}

// Returns 0 when either text begins with the other, so "Anna-L" matches "AnnaLiisa" and an empty
// text matches everything. It is no ordering for sorting: "a" equals both "ab" and "ac", which
// differ from each other.
int32_t ComparePrefixFi(const QString& S1, const QString& S2) {
  QString a = WithoutHyphens(S1);
  QString b = WithoutHyphens(S2);
  const qsizetype n = std::min(a.size(), b.size());
  a.truncate(n);
  b.truncate(n);
  return CompareSortKeyFi(a, b);
}

// Padding lines up digits of equal weight: with a space, "9" against "10" compares 32 with 49 and
// sorts first, where CompareTextFi alone would put it last.
int32_t ComparePaddedFi(const QString& S1, const QString& S2, QChar PadChar) {
  const int width = static_cast<int>(std::max(S1.size(), S2.size()));
  return CompareTextFi(PadStr(S1, width, PadChar, true), PadStr(S2, width, PadChar, true));
}

int32_t CompareStrOrdinal(const QString& S1, const QString& S2) {
  const qsizetype n = std::min(S1.size(), S2.size());
  const QChar* p1 = S1.constData();
  const QChar* p2 = S2.constData();
  for (qsizetype i = 0; i < n; ++i)
    if (p1[i] != p2[i]) return static_cast<int32_t>(p1[i].unicode()) - static_cast<int32_t>(p2[i].unicode());
  return static_cast<int32_t>(S1.size() - S2.size());
}

QString LowerStr(const QString& S) { return AnsiLowerCase(S); }
QString UpperStr(const QString& S) { return AnsiUpperCase(S); }

QByteArray AnsiToOemStr(const QByteArray& S) { return MapHighBytes(S, kAnsiToOem); }
QByteArray OemToAnsiStr(const QByteArray& S) { return MapHighBytes(S, kOemToAnsi); }

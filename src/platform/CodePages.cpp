/*
 * Converts between UTF-16 text and the bytes of a few code pages. The conversions first resolve
 * the two alias numbers, and the QString and QByteArray forms leave UTF-8 to Qt. Single-byte pages
 * decode through 256-entry tables, while encoding looks characters up in maps filled by running
 * the same byte decoder backwards, so the two directions cannot drift apart. The tables and maps
 * are built on first use and then shared.
 */
#include "platform/CodePages.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

// Windows-1252 bytes 80..9F; A0..FF equal Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// OEM 850 bytes 80..FF.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

int Resolve(int codePage) {
  if (codePage == CP_ACP) return CP_WINDOWS1252;
  if (codePage == CP_OEMCP) return CP_OEM850;
  return codePage;
}

char16_t DecodeByte(int cp, unsigned char b) {
  if (b < 0x80) return b;
  switch (cp) {
    case CP_WINDOWS1252:
      return b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
    case CP_OEM850:
      return kCp850High[b - 0x80];
    default:
      // US-ASCII ends here for bytes above 7F. Forward uses that same table for a number it does
      // not know.
      return u'?';
  }
}

// Every byte of a single-byte code page as UTF-16, built once.
using CodePagesForwardTable = std::array<char16_t, 256>;

CodePagesForwardTable MakeForward(int cp) {
  CodePagesForwardTable t{};
  for (int b = 0; b < 256; ++b) t[b] = DecodeByte(cp, static_cast<unsigned char>(b));
  return t;
}

// One guarded initialisation for all three: this runs for every short text
// decoded from the wire.
const CodePagesForwardTable& Forward(int cp) {
  static const std::array<CodePagesForwardTable, 3> tables = {
      MakeForward(CP_WINDOWS1252), MakeForward(CP_OEM850), MakeForward(CP_USASCII)};
  if (cp == CP_WINDOWS1252) return tables[0];
  if (cp == CP_OEM850) return tables[1];
  return tables[2];
}

using ReverseTable = std::unordered_map<char16_t, unsigned char>;

const ReverseTable& Reverse(int cp) {
  static const ReverseTable r1252 = [] {
    ReverseTable r;
    // Counting down would let the lowest byte win if two bytes decoded to one character. The bytes
    // below 80 are left out because EncodeChar returns ASCII before it looks here.
    for (int b = 0xFF; b >= 0x80; --b) r[DecodeByte(CP_WINDOWS1252, static_cast<unsigned char>(b))] = static_cast<unsigned char>(b);
    return r;
  }();
  static const ReverseTable r850 = [] {
    ReverseTable r;
    for (int b = 0xFF; b >= 0x80; --b) r[DecodeByte(CP_OEM850, static_cast<unsigned char>(b))] = static_cast<unsigned char>(b);
    return r;
  }();
  // For US-ASCII the map stays empty, so a character above 7F is left with its base letter or '?'.
  static const ReverseTable none;
  if (cp == CP_WINDOWS1252) return r1252;
  if (cp == CP_OEM850) return r850;
  return none;
}

// The byte for one character, trying the character's base letter when the
// code page lacks it.
char EncodeChar(int cp, QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return static_cast<char>(u);
  const ReverseTable& rev = Reverse(cp);
  auto it = rev.find(u);
  if (it != rev.end()) return static_cast<char>(it->second);
  // One level of decomposition is tried and its first character taken. U+0101 becomes 'a'; U+1EA5
  // splits into U+00E2 and an accent, so 1252 gives the byte E2, but US-ASCII gives '?'.
  const QString decomposed = c.decomposition();
  if (!decomposed.isEmpty() && c.decompositionTag() != QChar::NoDecomposition) {
    const char16_t base = decomposed.at(0).unicode();
    if (base < 0x80) return static_cast<char>(base);
    it = rev.find(base);
    if (it != rev.end()) return static_cast<char>(it->second);
  }
  return '?';
}

}  // namespace

int GetACP() { return CP_WINDOWS1252; }

int GetOEMCP() { return CP_OEM850; }

QByteArray UnicodeToCodePage(int codePage, const QString& text) {
  const int cp = Resolve(codePage);
  if (cp == CP_UTF8) return text.toUtf8();
  QByteArray out;
  // Each UTF-16 unit yields at most one byte, so this is enough: "a", a surrogate pair and "b"
  // come out as "a?b". A lone surrogate goes through EncodeChar and also becomes '?'.
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A surrogate pair is one character the single-byte pages cannot hold.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out.append('?');
      ++i;
      continue;
    }
    out.append(EncodeChar(cp, c));
  }
  return out;
}

void CodePageToUnicode(int codePage, const char* Data, qsizetype Length, char16_t* Out) {
  const CodePagesForwardTable& table = Forward(Resolve(codePage));
  const auto* p = reinterpret_cast<const unsigned char*>(Data);
  qsizetype i = 0;
  // Eight bytes at a time: ASCII widens, anything else goes through the table.
  for (; Length - i >= 8; i += 8) {
    uint64_t word;
    // Copied with memcpy because the input may start at an address not aligned for a 64-bit read.
    std::memcpy(&word, p + i, 8);
    // The mask tests the top bit of all eight bytes at once; their order in the word does not
    // matter, so neither does the machine's byte order.
    if ((word & 0x8080808080808080ull) == 0) {
      for (int k = 0; k < 8; ++k) Out[i + k] = p[i + k];
    } else {
      for (int k = 0; k < 8; ++k) Out[i + k] = table[p[i + k]];
    }
  }
  for (; i < Length; ++i) Out[i] = table[p[i]];
}

QString CodePageToUnicode(int codePage, const QByteArray& bytes) {
  const int cp = Resolve(codePage);
  if (cp == CP_UTF8) return QString::fromUtf8(bytes);
  // The buffer may start uninitialised since every byte yields exactly one character.
  QString out(bytes.size(), Qt::Uninitialized);
  CodePageToUnicode(cp, bytes.constData(), bytes.size(), reinterpret_cast<char16_t*>(out.data()));
  return out;
}

bool RoundTripsThroughCodePage(int codePage, const QString& text) {
  // A best-fit letter fails this test just as '?' does, while a '?' already in the text passes.
  return CodePageToUnicode(codePage, UnicodeToCodePage(codePage, text)) == text;
}

/*
 * Cuts a search line into tokens and uses the same tokeniser to decide whether the line's brackets
 * balance. A token's first character picks its class, and the class sets the end: a closing
 * character, the first character outside a permitted set, or a length of one. The state between
 * calls is the line, its length and a cursor, so the line is set first and tokens are then fetched
 * until an empty one comes back.
 */
#include "session/RiviParseri.h"

namespace {

enum class TPalaLuokka { Ei, Viittaus, Luku, Lainaus, Prosentti, Ristiviittaus, Sidos, Vertailu, Merkki };

const QString kViittausJatko = QStringLiteral("0123456789VKLNF[]");
const QString kFunktioJatko = QStringLiteral("0123456789.[]");
// The full stop first: after one, only the digits behind it continue.
const QString kLukuJatko = QStringLiteral(".0123456789");
const QString kVertailuJatko = QStringLiteral("=<>");
const QString kMerkit = QStringLiteral("()+&_*/{}");

}  // namespace

void TRiviParseri::SetHakurivi(const QString& Value) {
  FHakuRivi = Value;
  Pituus = static_cast<int32_t>(Value.size());
  FKursori = 1;
}

QString TRiviParseri::HaePala() {
  if (FKursori > Pituus) return QString();
  TPalaLuokka luokka = TPalaLuokka::Ei;
  int32_t alku = 0;
  int32_t loppu = 0;
  QChar stop;
  QString jatko;
  int32_t i = FKursori;
  while (loppu == 0) {
    const QChar c = FHakuRivi.at(i - 1);
    if (luokka != TPalaLuokka::Ei) {
      if (alku == 0) alku = i - 1;
      if (luokka == TPalaLuokka::Merkki) {
        loppu = i;
      } else {
        // A closing character belongs to the token, so the end is one past it; a character outside
        // jatko does not, so the end is its own position. In "N12+" the plus at 4 gives loppu 4
        // and the token "N12", and the next call starts at 4.
        if (!stop.isNull() && c == stop) loppu = i + 1;
        if (!jatko.isEmpty() && !jatko.contains(c)) loppu = i;
        // The first point after the opening digit shortens the set to the digits, so "1.5.2" gives
        // "1.5" and the second point starts a new token.
        if (luokka == TPalaLuokka::Luku && c == QLatin1Char('.')) jatko = jatko.mid(jatko.indexOf(QLatin1Char('.')) + 1);
      }
    } else {
      // Narrowing alone would turn U+0141 into 0x41, the letter A; as '\0' a character beyond
      // ASCII reaches the default branch and is skipped.
      const char a = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\0';
      switch (a) {
        case 'K': case 'L': case 'N': case '^':
          luokka = TPalaLuokka::Viittaus;
          jatko = kViittausJatko;
          break;
        case 'F': case 'V':
          luokka = TPalaLuokka::Viittaus;
          jatko = kFunktioJatko;
          break;
        case '-': case '.': case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
          luokka = TPalaLuokka::Luku;
          jatko = kLukuJatko;
          break;
        case '"':
          luokka = TPalaLuokka::Lainaus;
          stop = QLatin1Char('"');
          break;
        case '%':
          luokka = TPalaLuokka::Prosentti;
          stop = QLatin1Char('%');
          break;
        case 'J':
          luokka = TPalaLuokka::Sidos;
          stop = QLatin1Char('A');
          break;
        case 'A':
          luokka = TPalaLuokka::Sidos;
          stop = QLatin1Char('D');
          break;
        case 'T':
          luokka = TPalaLuokka::Sidos;
          stop = QLatin1Char('I');
          break;
        case 'O':
          luokka = TPalaLuokka::Sidos;
          stop = QLatin1Char('R');
          break;
        case '<': case '>': case '=':
          luokka = TPalaLuokka::Vertailu;
          jatko = kVertailuJatko;
          break;
        case '@':
          luokka = TPalaLuokka::Ristiviittaus;
          stop = QLatin1Char(']');
          break;
        default:
          if (a != '\0' && kMerkit.contains(c)) luokka = TPalaLuokka::Merkki;
          break;
      }
    }
    ++i;
    if (luokka == TPalaLuokka::Ei) ++FKursori;
    // The end of the line closes an unfinished token. With alku still 0 the last character was
    // only just classified or skipped, and it becomes the whole token.
    if (i > Pituus && loppu == 0) {
      loppu = i;
      if (alku == 0) alku = i - 1;
    }
  }
  const QString pala = FHakuRivi.mid(alku - 1, loppu - alku);
  FKursori = alku + static_cast<int32_t>(pala.size());
  return pala;
}

bool OnOhitettuMerkki(const QString& Pala) {
  if (Pala.size() != 1) return false;
  const QChar c = Pala.front();
  // Has to list the same characters as the switch in HaePala and kMerkit together; a starter
  // missing here would be reported as skipped.
  static const QString aloittavat = QStringLiteral("KLN^FV-.0123456789\"%JATO<>=@()+&_*/{}");
  return !aloittavat.contains(c);
}

namespace {

// Depths of round and curly brackets; false once one closes before it opens.
struct TSulkuLaskuri {
  int Kaari = 0;
  int Aalto = 0;
  bool Ok = true;
  void Merkki(QChar c) {
    if (c == QLatin1Char('(')) ++Kaari;
    else if (c == QLatin1Char(')')) --Kaari;
    else if (c == QLatin1Char('{')) ++Aalto;
    else if (c == QLatin1Char('}')) --Aalto;
    // Ok does not return to true, so ")(" fails although its depths end at 0.
    if (Kaari < 0 || Aalto < 0) Ok = false;
  }
  bool Tasapainossa() const { return Ok && Kaari == 0 && Aalto == 0; }
};

}  // namespace

bool HakurivinSulutTasapainossa(const QString& Hakurivi) {
  // As the tokens stand: only bracket tokens count.
  TSulkuLaskuri palat;
  TRiviParseri p;
  p.SetHakurivi(Hakurivi);
  for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala()) {
    if (pala.front() == QLatin1Char('"') && (pala.size() < 2 || pala.back() != QLatin1Char('"'))) return false;
    if (pala.size() == 1) palat.Merkki(pala.front());
  }
  if (!palat.Tasapainossa()) return false;
  // Character by character outside double quotes.
  TSulkuLaskuri merkit;
  bool lainaus = false;
  // The two readings reject different lines: "J(A)" balances here but gives the tokens "J(A" and
  // ")" above, while "%(%" is one harmless token above and fails here.
  for (QChar c : Hakurivi) {
    if (c == QLatin1Char('"'))
      lainaus = !lainaus;
    else if (!lainaus)
      merkit.Merkki(c);
  }
  return !lainaus && merkit.Tasapainossa();
}

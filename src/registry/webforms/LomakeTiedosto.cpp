/*
 * Turns a form card into file bytes and reads such bytes back into keyed rows and a definition
 * text. Writing and reading share the same first-line marker, line break and byte order mark, so a
 * change to one side must be matched on the other. The byte-level functions do the encoding and
 * parsing, while the file-level ones only move bytes to and from disk. The reader picks the
 * encoding by the mark and the layout by the first line.
 */
#include "registry/webforms/LomakeTiedosto.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "Utils/QuorFileUtils.h"
#include "Utils/utils.h"
#include "platform/CodePages.h"
#include "platform/FileUtils.h"

namespace {

const QString kLomTunniste = QStringLiteral("SELKARFORM");
const QString kLomCrLf = QStringLiteral("\r\n");
const QByteArray kLomBom = QByteArrayLiteral("\xEF\xBB\xBF");

// The ANSI code page holds the text, and the bytes written are ones that
// other programs read as that code page too (not the five it leaves
// undefined).
bool AnsiTiedostoon(const QString& S) {
  for (const QChar c : S) {
    const char16_t u = c.unicode();
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) return false;
  }
  return IsAnsiSafe(S);
}

}  // namespace

QByteArray LomakeTiedostonTavut(const TLomakeTiedostonTiedot& Tiedot) {
  QStringList rivit;
  rivit << kLomTunniste << QStringLiteral("NAME ") + Tiedot.Nimi
        << QStringLiteral("DB ") + QString::number(Tiedot.Kanta)
        << QStringLiteral("LANG ") + QString::number(Tiedot.Kieli)
        << QStringLiteral("TYPE ") + QString::number(Tiedot.Tyyppi) << QStringLiteral("TAB ") + Tiedot.Tab
        << QStringLiteral("DEFINITION");
  const QString teksti = rivit.join(kLomCrLf) + kLomCrLf + Tiedot.Maaritys + kLomCrLf;
  // The check covers headers and definition together, so one unfit character in the name alone
  // turns the whole file to UTF-8.
  if (AnsiTiedostoon(teksti)) return StrToAnsiStrict(teksti);
  return kLomBom + teksti.toUtf8();
}

void KirjoitaLomakeTiedosto(const QString& FileName, const TLomakeTiedostonTiedot& Tiedot) {
  TQuorFileWriter kirjoittaja(FileName, csAnsi);
  kirjoittaja.SetWriteThenRename(true);
  // The bytes already begin with their own mark when they are UTF-8, so the writer must add none.
  kirjoittaja.SetNoBOM(true);
  kirjoittaja.WriteRaw(LomakeTiedostonTavut(Tiedot));
  kirjoittaja.Commit();
}

QString LomakkeenTiedostoNimi(const QString& Nimi) { return RemoveInvalidFileNameChars(Nimi) + QStringLiteral(".lom"); }

// Kansio is joined to the name as it stands, so it must end with a path separator.
QString VapaaLomakeTiedosto(const QString& Kansio, const QString& Nimi) {
  const QString nimi = RemoveInvalidFileNameChars(Nimi);
  QString polku = Kansio + nimi + QStringLiteral(".lom");
  for (int i = 2; FileExists(polku); ++i) polku = Kansio + nimi + QStringLiteral("(%1).lom").arg(i);
  return polku;
}

TLuettuLomakeTiedosto LueLomakeTiedostonTavut(const QByteArray& Tavut) {
  TLuettuLomakeTiedosto tulos;
  // Without the mark the bytes are decoded in the code page of the machine that reads them.
  const QString teksti = Tavut.startsWith(kLomBom) ? QString::fromUtf8(Tavut.mid(kLomBom.size()))
                                                   : CodePageToUnicode(GetACP(), Tavut);
  static const QRegularExpression kLomRivit(QStringLiteral("\r\n|\n"));
  QStringList rivit = teksti.split(kLomRivit);
  // The last line break ends the last line; it begins no line of its own.
  if (!rivit.isEmpty() && rivit.back().isEmpty()) rivit.removeLast();
  if (rivit.isEmpty()) return tulos;
  if (rivit.front() == kLomTunniste) {
    tulos.Uusi = true;
    bool maaritysta = false;
    for (qsizetype i = 1; i < rivit.size(); ++i) {
      const QString& rivi = rivit[i];
      if (maaritysta) {
        // Past DEFINITION no line is taken as a key, even one beginning "NAME ". Each gets a CRLF,
        // so a lone LF in the file comes back as CRLF.
        tulos.Maaritys += rivi + kLomCrLf;
        continue;
      }
      // Only the first space divides: "NAME Oma lomake" gives the key NAME and the value "Oma
      // lomake".
      const qsizetype tyhja = rivi.indexOf(QLatin1Char(' '));
      const QString avain = tyhja < 0 ? rivi : rivi.left(tyhja);
      const QString arvo = tyhja < 0 ? QString() : rivi.mid(tyhja + 1);
      if (avain == QLatin1String("DEFINITION"))
        maaritysta = true;
      else if (avain == QLatin1String("NAME") || avain == QLatin1String("DB") || avain == QLatin1String("LANG") ||
               avain == QLatin1String("TYPE") || avain == QLatin1String("TAB"))
        tulos.Rivit.push_back({avain, arvo});
    }
    return tulos;
  }
  // The older layout: "field;value" lines after a first line that is not read.
  for (qsizetype i = 1; i < rivit.size(); ++i) {
    if (rivit[i].isEmpty()) continue;
    const std::unique_ptr<TSafeStringList> osat =
        SplitQuoted(rivit[i], true, QLatin1Char(';'), QLatin1Char('"'), false);
    // A line that does not split into exactly two parts is skipped, and reading goes on.
    if (!osat || osat->Count() != 2) continue;
    const QString avain = osat->Strings(0);
    QString arvo = osat->Strings(1);
    if (avain == QLatin1String("1001")) arvo.replace(QStringLiteral("#13#10"), kLomCrLf);
    if (avain == QLatin1String("2") || avain == QLatin1String("10") || avain == QLatin1String("11") ||
        avain == QLatin1String("1001"))
      tulos.Rivit.push_back({avain, arvo});
  }
  return tulos;
}

bool LueLomakeTiedosto(const QString& FileName, TLuettuLomakeTiedosto& Tulos) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  Tulos = LueLomakeTiedostonTavut(f.readAll());
  // A read error shows only here, after Tulos has been overwritten; a failed open leaves it
  // untouched.
  return f.error() == QFileDevice::NoError;
}

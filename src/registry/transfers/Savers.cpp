/*
 * Writes transfer records as lines, to a file or, when no file name is set, to the caller's list.
 * The caller sets the columns and the character set, gives the values with Add, calls Flush for
 * each record and Sulje at the end. Add cleans and encodes a value and passes it through its
 * column into FRiviTiedot; the first Flush opens the output, which writes the header. The
 * subclasses vary the cleaning, the header and the way a record is laid out in lines.
 */
#include "registry/transfers/Savers.h"

#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/versiotieto.h"
#include "platform/CodePages.h"
#include "platform/Exceptions.h"
#include "registry/transfers/FromSelkar.h"
#include "session/SkCliTalk.h"

namespace {

QString OhjelmanVersio() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Settings().ClientVersionText : TVersiotieto::ProgramVersion();
}

// A section line names the section and the number of lines that follow: SIIRTO with 3 columns
// gives "SIIRTO 3".
QByteArray Otsake(const char* Osio, size_t Lkm) { return QByteArray(Osio) + ' ' + QByteArray::number(qulonglong(Lkm)); }

}  // namespace

// ---------------------------------------------------------------------------
// TCustomSaver

TCustomSaver::TCustomSaver() = default;

// The writer goes with its temporary file unless Sulje put it in place.
TCustomSaver::~TCustomSaver() = default;

void TCustomSaver::SetKentat(const std::vector<TFrKentta*>& Value) {
  // Has to come before Add, as it sizes the record to the columns. Values stored so far are lost.
  FKentat = Value;
  FRiviTiedot.assign(FKentat.size(), QString());
}

void TCustomSaver::SetSiirtoRek(const QString&) { FSiirtoRek.clear(); }

void TCustomSaver::PuhdistaTieto(QString& Tieto) {
  // The pair is replaced before the single characters, so a CRLF gives one blank and not two.
  Tieto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // A lone CR would end the line for every reader of these files.
  Tieto.replace(QLatin1Char('\r'), QLatin1Char(' '));
  Tieto.replace(QLatin1Char('\n'), QLatin1Char(' '));
  Tieto.replace(QChar(11), QLatin1Char(' '));
}

QByteArray TCustomSaver::Koodaa(const QString& Teksti) const { return StrToRawCharSet(Teksti, FMerkkisarja); }

void TCustomSaver::Add(int32_t Index, const QString& Tieto) {
  if (Index < 0 || static_cast<size_t>(Index) >= FKentat.size())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  QString arvo = Tieto;
  PuhdistaTieto(arvo);
  // From here on one character per byte, so that lengths count bytes.
  if (FMerkkisarja != csUtf) arvo = QString::fromLatin1(Koodaa(arvo));
  // HandleData comes after the encoding, so a width it applies is measured in bytes, or in
  // characters with csUtf.
  FRiviTiedot[static_cast<size_t>(Index)] = FKentat[static_cast<size_t>(Index)]->HandleData(arvo);
}

QByteArray TCustomSaver::GetRiviTieto(int32_t Index) {
  const QString& arvo = FRiviTiedot[static_cast<size_t>(Index)];
  // Undoes the Latin-1 step of Add: each character stands for one byte, so the encoded bytes come
  // back unchanged. With csUtf the encoding happens only here.
  return FMerkkisarja == csUtf ? arvo.toUtf8() : arvo.toLatin1();
}

void TCustomSaver::KirjoitaOtsikko() {}

void TCustomSaver::Avaa() {
  // Flush calls this for each record; the check makes the header go out once.
  if (FOpen) return;
  if (!FFilename.isEmpty()) {
    auto w = std::make_unique<TQuorFileWriter>(FFilename, FMerkkisarja);
    w->SetWriteThenRename(true);
    w->Open();
    // The writer is kept only after its Open has succeeded, so a failure there leaves the saver
    // closed.
    FWriter = std::move(w);
  }
  FOpen = true;
  try {
    KirjoitaOtsikko();
  } catch (...) {
    // A header that fails halfway closes the saver again, so the next Avaa starts from the
    // beginning.
    FWriter.reset();
    FOpen = false;
    throw;
  }
}

void TCustomSaver::KirjoitaRivi(const QByteArray& Rivi) {
  if (FFilename.isEmpty()) {
    // With neither a file name nor a list the line is dropped silently.
    if (FTulosLista)
      FTulosLista->Add(FMerkkisarja == csUtf ? RawToStr(Rivi) : CodePageToUnicode(CP_ACP, Rivi));
    return;
  }
  // After a failed write the temporary file is gone: nothing may follow.
  if (!FWriter) throw TQuorFileException(QStringLiteral("Cannot write file %1").arg(FFilename));
  try {
    FWriter->WriteRawLine(Rivi);
  } catch (...) {
    // Freeing the writer makes each later write and Sulje raise, so a file with a missing line is
    // never put in place.
    FWriter.reset();
    throw;
  }
}

void TCustomSaver::Flush() {
  Avaa();
  QByteArray rivi;
  // The values stay in FRiviTiedot after the write, so every column needs an Add for each record,
  // or it repeats the previous value.
  for (size_t i = 0; i < FKentat.size(); ++i) rivi += GetRiviTieto(static_cast<int32_t>(i));
  KirjoitaRivi(rivi);
}

void TCustomSaver::Sulje() {
  // If nothing was flushed there is no open output, and no file is made.
  if (!FOpen || FFilename.isEmpty()) return;
  if (!FWriter) throw TQuorFileException(QStringLiteral("Cannot write file %1").arg(FFilename));
  // The local pointer frees the writer whether Commit succeeds or raises. FOpen stays set, so a
  // later Flush raises and does not begin the file anew.
  std::unique_ptr<TQuorFileWriter> w = std::move(FWriter);
  w->Commit();
}

// ---------------------------------------------------------------------------
// TErotinSaver

QByteArray TErotinSaver::Lainaa(const QByteArray& Arvo) const {
  // The value is already encoded, so the separator is compared in its encoded form. An empty one
  // must be ruled out, as it would be found in every value. The value a"b goes out as "a""b".
  const QByteArray erotin = Koodaa(FErotin);
  const bool lainaa =
      FLainausmerkit || Arvo.contains('"') || (!erotin.isEmpty() && Arvo.contains(erotin));
  if (!lainaa) return Arvo;
  QByteArray a = Arvo;
  a.replace("\"", "\"\"");
  return '"' + a + '"';
}

QByteArray TErotinSaver::GetRiviTieto(int32_t Index) {
  QByteArray arvo = Lainaa(TCustomSaver::GetRiviTieto(Index));
  // Added after the quoting, so the separator stays outside the quotes; the first column gets
  // none.
  if (Index > 0) arvo.prepend(Koodaa(FErotin));
  return arvo;
}

void TErotinSaver::KirjoitaOtsikko() {
  if (!FKenttanimet) return;
  QByteArray rivi;
  for (size_t i = 0; i < FKentat.size(); ++i) {
    if (i > 0) rivi += Koodaa(FErotin);
    rivi += Lainaa(Koodaa(FKentat[i]->RawNimi()));
  }
  KirjoitaRivi(rivi);
}

// ---------------------------------------------------------------------------
// TSelkar4Saver

void TSelkar4Saver::PuhdistaTieto(QString& Tieto) {
  // LF goes first, so that a CRLF leaves just the CR and becomes a single "#13#10". The marks keep
  // a value on its own line, on which the section counts depend.
  Tieto.remove(QLatin1Char('\n'));
  Tieto.replace(QLatin1Char('\r'), QStringLiteral("#13#10"));
  Tieto.replace(QChar(11), QStringLiteral("#11"));
}

void TSelkar4Saver::KirjoitaOtsikko() {
  KirjoitaRivi("OHJELMA 1");
  KirjoitaRivi(UnicodeToCodePage(
      CP_ACP, QStringLiteral("Orvex Drevmalonik Selkar ") + ShortVersionText(OhjelmanVersio())));
  KirjoitaRivi("MERKKISARJA 1");
  static const char* const kNimet[] = {"ANSI", "MSDOS", "UNIX", "UTF8"};
  // The names are picked by the number of the character set, so their order must follow the
  // enumeration. A value above csUtf is written as ANSI.
  KirjoitaRivi(kNimet[FMerkkisarja <= csUtf ? FMerkkisarja : csAnsi]);
  KirjoitaRivi("KOULU 1");
  KirjoitaRivi(Koodaa(FSender));
  // SetSiirtoRek of the base class clears this text, so the section appears only where a subclass
  // keeps it.
  if (!FSiirtoRek.isEmpty()) {
    KirjoitaRivi("SIIRTOREKISTERI 1");
    KirjoitaRivi(UnicodeToCodePage(CP_ACP, FSiirtoRek));
  }
  KirjoitaRivi(Otsake("SIIRTOHEADER", FKentat.size()));
  for (TFrKentta* k : FKentat) KirjoitaRivi(Koodaa(k->RawNimi()));
}

void TSelkar4Saver::Flush() {
  Avaa();
  // Each value takes a line of its own, and the count in the section line must match the lines
  // written below.
  KirjoitaRivi(Otsake("SIIRTO", FKentat.size()));
  for (size_t i = 0; i < FKentat.size(); ++i) KirjoitaRivi(GetRiviTieto(static_cast<int32_t>(i)));
}

// ---------------------------------------------------------------------------
// TSelkar3Saver

void TSelkar3Saver::PuhdistaTieto(QString& Tieto) {
  Tieto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // A lone CR or LF would break the section's line count.
  Tieto.replace(QLatin1Char('\r'), QLatin1Char(' '));
  Tieto.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

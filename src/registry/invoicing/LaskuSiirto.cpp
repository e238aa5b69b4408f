/*
 * Has the server build an invoice export and writes the reply to a file the user picks. TeeLaskut
 * runs straight through: it refuses an empty selection, asks the session for the bytes, checks a
 * Finvoice reply with XmlVirhe, shows the save dialog and writes the file. FTiedosto is cleared at
 * the start and set at the end, so after an early return it is empty and the caller can tell that
 * no file was made.
 */
#include "registry/invoicing/LaskuSiirto.h"

#include <QXmlStreamReader>

#include "Utils/QuorFileUtils.h"
#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Dialogs.h"
#include "platform/Interaction.h"
#include "session/CliTalk.h"
#include "session/CliTalkApu.h"
#include "session/SkCliTalk.h"

namespace {

const QString& LaskuSiirtoOtsikko() {
  static const QString o = QStringLiteral("Laskujen siirto");
  return o;
}

void LaskuSiirtoVirhe(const QString& Teksti) { ShowMessageBox(Teksti, LocText(0, LaskuSiirtoOtsikko()), MB_OK | MB_ICONERROR); }

}  // namespace

QString TLaskuSiirto::XmlVirhe(const QByteArray& Data) {
  // The reader stops at the first error and atEnd() is then true, so the loop ends on broken input
  // as well.
  QXmlStreamReader r(Data);
  while (!r.atEnd()) r.readNext();
  if (!r.hasError()) return QString();
  return Format(LocText(0, QStringLiteral("rivi %d: %s")), {static_cast<int>(r.lineNumber()), r.errorString()});
}

void TLaskuSiirto::TeeLaskut(const QByteArray& Kortit, int32_t Tyyppi) {
  FTiedosto.clear();
  // One card number takes four bytes, so anything shorter holds no card.
  if (Kortit.size() < 4) {
    ShowMessageBox(LocText(0, QStringLiteral("Valitse siirrettävät laskut.")), LocText(0, LaskuSiirtoOtsikko()),
                   MB_OK | MB_ICONINFORMATION);
    return;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  QByteArray vastaus;
  {
    // The wait cursor covers the server call alone; this scope ends before a message box or the
    // save dialog opens.
    TCursorScope odota;
    vastaus = talk->TeeLaskuSiirto(Kortit, static_cast<uint8_t>(Tyyppi), QByteArray());
  }
  if (vastaus.isEmpty() || clitalkapu::IsErrorReply(vastaus)) {
    LaskuSiirtoVirhe(Format(LocText(0, QStringLiteral("Palvelin ei muodostanut siirtoa (siirtotyyppi %d).")), {Tyyppi}));
    return;
  }
  // A Finvoice message that is not XML would be refused by the operator
  // only after it has been sent on.
  if (Tyyppi == 2) {
    const QString xml = XmlVirhe(vastaus);
    if (!xml.isEmpty()) {
      LaskuSiirtoVirhe(Format(LocText(0, QStringLiteral("Palvelimen Finvoice-aineisto (siirtotyyppi %d) ei ole kelvollista XML:ää, "
                                             "eikä tiedostoa tallennettu: %s")),
                   {Tyyppi, xml}));
      return;
    }
  }
  TSaveDialog d;
  d.SetFileName(Tyyppi == 2 ? QStringLiteral("finvoice.xml") : QStringLiteral("laskut.txt"));
  TOpenOptions o = d.Options();
  o.Include(ofOverwritePrompt);
  d.SetOptions(o);
  if (!d.Execute() || d.FileName().isEmpty()) return;
  const QString nimi = d.FileName();
  try {
    // Written beside under another name: an older file of this name stays
    // until the new one is whole.
    TQuorFileWriter w(nimi, csAnsi);
    w.SetWriteThenRename(true);
    w.Open();
    w.WriteRaw(vastaus);
    w.Commit();
  } catch (const TQuorFileException&) {
    LaskuSiirtoVirhe(Format(LocText(0, QStringLiteral("Tiedostoa %s ei voi kirjoittaa.")), {nimi}));
    return;
  }
  // Set after Commit has succeeded, so a failed write leaves the name empty.
  FTiedosto = nimi;
  ShowMessageBox(Format(LocText(0, QStringLiteral("Laskut siirretty tiedostoon %s")), {nimi}), LocText(0, LaskuSiirtoOtsikko()),
                 MB_OK | MB_ICONINFORMATION);
}

/*
 * Reads the lines of one payment file and passes them to the server in a single request. Lue keeps
 * the file name and the non-blank lines in FTiedosto and FRivit, and Save builds the request from
 * them, so Lue has to run first. Failures of reading and sending are shown to the user here, and
 * the caller just gets an empty list.
 */
#include "registry/invoicing/ViiteMaksut.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <nlohmann/json.hpp>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/CliTalkApu.h"
#include "session/SkCliTalk.h"

namespace {

const QString& ViiteMaksuOtsikko() {
  static const QString o = QStringLiteral("Viitemaksut");
  return o;
}

// Bank files are ASCII or ISO-8859-1; a file that is valid UTF-8 is taken
// as such.
QString MaksuTiedostonTeksti(const QByteArray& Data) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder converts when its result is assigned to a QString, so hasError() has to be asked
  // after this line.
  const QString t = utf8(Data);
  if (!utf8.hasError()) return t;
  return QString::fromLatin1(Data);
}

}  // namespace

void TViiteMaksut::Lue(const QString& Tiedosto) {
  FTiedosto = Tiedosto;
  // Cleared before the open, so a failed read cannot leave an earlier file's lines for Save to
  // send.
  FRivit.clear();
  QFile f(Tiedosto);
  if (!f.open(QIODevice::ReadOnly)) {
    ShowMessageBox(Format(LocText(0, QStringLiteral("Tiedostoa %s ei voi lukea.")), {Tiedosto}), LocText(0, ViiteMaksuOtsikko()),
                   MB_OK | MB_ICONERROR);
    return;
  }
  const QString sisalto = MaksuTiedostonTeksti(f.readAll());
  for (QString rivi : sisalto.split(QLatin1Char('\n'))) {
    if (rivi.endsWith(QLatin1Char('\r'))) rivi.chop(1);
    // Trimming serves the blank test alone; the line is stored with its spaces.
    if (!rivi.trimmed().isEmpty()) FRivit << rivi;
  }
  if (FRivit.isEmpty())
    ShowMessageBox(Format(LocText(0, QStringLiteral("Tiedostossa %s ei ole maksuja.")), {Tiedosto}),
                   LocText(0, ViiteMaksuOtsikko()), MB_OK | MB_ICONERROR);
}

TIntegerArray TViiteMaksut::Save() {
  if (FRivit.isEmpty()) return {};
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return {};
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data["tiedosto"] = QFileInfo(FTiedosto).fileName().toStdString();
  if (FLaskutusKanta) data["rekisteri"] = FLaskutusKanta->Nimi().toStdString();
  nlohmann::ordered_json rivit = nlohmann::ordered_json::array();
  for (const QString& r : FRivit) rivit.push_back(r.toStdString());
  data["rivit"] = std::move(rivit);
  TInvoiceViitemaksuRequest req(&data);
  bool ok = false;
  {
    TCursorScope odota;
    ok = clitalkapu::RunChecked(*talk, req);
  }
  if (!ok) {
    ShowMessageBox(Format(LocText(0, QStringLiteral("Palvelin ei ottanut vastaan tiedoston %s maksuja.")), {FTiedosto}),
                   LocText(0, ViiteMaksuOtsikko()), MB_OK | MB_ICONERROR);
    return {};
  }
  return req.NewCards();
}

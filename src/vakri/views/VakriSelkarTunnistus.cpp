/*
 * Finds out which of the given persons the registry knows under the same identifier.
 * TunnistaSelkarsessa gathers persons from resources, classes and work-time types, asks for their
 * card numbers in one call and walks the hits beside the asked persons. Identifiers are compared
 * with spaces turned into underscores on both sides. The user can switch off the warning about
 * partly recognised selections through a shared option.
 */
#include "vakri/views/VakriSelkarTunnistus.h"

#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

// The registry's field 40000, the hidden identity code and the generated
// form "#<card>_<surname>/<first name>", in that order of preference.
const QString TunnistusLauseke = QStringLiteral("K40000+\"<|>\"+V12+\"<|>#\"+V1+\"_\"+K2+\"/\"+K3");
// Has to match the separator written inside TunnistusLauseke, or the hits no longer split into
// three parts.
const QString Erotin = QStringLiteral("<|>");

// Appends to the person list and the raw numbers together, which keeps both in the same order. A
// null person, or one whose card number is not above 0, goes into neither.
void LisaaKysyttava(TResurssi* R, std::vector<TResurssi*>& Kysytyt, QByteArray& Numerot) {
  if (!R || R->SelkarKorttiNro() <= 0) return;
  Kysytyt.push_back(R);
  Numerot += IntToRaw(R->SelkarKorttiNro());
}

QString Alaviivoin(QString S) { return S.replace(QLatin1Char(' '), QLatin1Char('_')); }

// The registry's identifier from a hit value; empty when it does not split
// into exactly three parts.
QString RekisterinTunnistus(const QString& Arvo) {
  // The first part with content wins: "<|>AB 7<|>#12_x/y" gives "AB_7".
  const QStringList osat = Alaviivoin(Arvo).split(Erotin);
  if (osat.size() != 3) return {};
  for (const QString& o : osat)
    if (!o.isEmpty()) return o;
  return {};
}

}  // namespace

// Returns a reference, so assigning to the result changes the option itself.
bool& IlmoitaTunnistusVirheet() { return VakriOptions().HuomautaTunnistamattomat; }

TSafeTList* TunnistaSelkarsessa(const QString& Rekisteri, const TSafeTList* Oliot, bool Ilmoita) {
  auto* tulos = new TSafeTList();
  TVuDerovuTalk* talk = SelkarTalk();
  // Returns before the messages, so the user is told nothing here even when Ilmoita is true.
  if (!talk || !Oliot || Oliot->Count() == 0) return tulos;
  std::vector<TResurssi*> kysytyt;
  QByteArray numerot;
  for (int i = 0; i < Oliot->Count(); ++i) {
    auto* o = static_cast<TObject*>(Oliot->Items(i));
    if (auto* l = dynamic_cast<TLuokka*>(o)) {
      // The student list is freed here. A student reached both directly and through a class is
      // gathered twice.
      const std::unique_ptr<TSafeTList> opp(l->GetOppilaat());
      for (int j = 0; opp && j < opp->Count(); ++j) LisaaKysyttava(static_cast<TResurssi*>(opp->Items(j)), kysytyt, numerot);
    } else if (auto* t = dynamic_cast<TTALaji*>(o)) {
      LisaaKysyttava(t->Opettaja(), kysytyt, numerot);
    } else {
      LisaaKysyttava(dynamic_cast<TResurssi*>(o), kysytyt, numerot);
    }
  }
  // Persons without a card are asked nothing, but still told about.
  const TPikaHakuOsumat osumat = kysytyt.empty() ? TPikaHakuOsumat()
                                                 : talk->HaeMklNumRivi(Rekisteri, TunnistusLauseke, numerot, false,
                                                                       QString(), 0);
  // Hits come in the asked order; a card missing from them (unknown, or
  // not visible to the user) consumes none.
  size_t paikka = 0;
  TSafeTList tunnistamattomat;
  for (TResurssi* r : kysytyt) {
    // With 5, 8 and 9 asked and hits for 5 and 9, card 8 meets the hit for 9, counts as
    // unrecognised and leaves paikka in place, so 9 still finds its own hit.
    if (paikka < osumat.size() && osumat[paikka].Numero == r->SelkarKorttiNro()) {
      const QString rekisterissa = RekisterinTunnistus(osumat[paikka].Nimi);
      // The empty test keeps a hit that failed to split from matching a person whose own
      // identifier is empty.
      if (!rekisterissa.isEmpty() && rekisterissa == Alaviivoin(r->Tunnistus()))
        tulos->Add(r);
      else
        tunnistamattomat.Add(r);
      ++paikka;
    } else {
      tunnistamattomat.Add(r);
    }
  }
  if (!Ilmoita) return tulos;
  const QString otsikko = LocText(3350, QStringLiteral("Virhe tunnistuksessa"));
  // This message does not depend on the option; the one for a partial result does.
  if (tulos->Count() == 0) {
    ShowOptionMessage(LocText(8864, QStringLiteral("Yhtään valittua henkilöä ei tunnistettu tai sinulla ei ole "
                                                   "oikeutta nähdä heitä Selkarissa.")),
                      otsikko, nullptr, 0, false, 32515, Screen->ActiveForm());
  } else if (IlmoitaTunnistusVirheet() && tunnistamattomat.Count() > 0) {
    const QString viesti =
        QString(LocText(8865, QStringLiteral("Kaikkia valittuja henkilöitä ei tunnistettu tai sinulla ei ole oikeutta "
                                             "nähdä heitä Selkarissa. (%d kpl)")))
            .replace(QLatin1String("%d"), QString::number(tunnistamattomat.Count())) +
        QStringLiteral("\r\n\r\n") + ListaCaption(&tunnistamattomat, QStringLiteral("\r\n"), 10);
    TStringList rasti;
    rasti.Add(LocText(9959, QStringLiteral("Älä näytä tätä ilmoitusta enää jatkossa")));
    const int vastaus = ShowOptionMessage(viesti, otsikko, &rasti, 0, false, 32515, Screen->ActiveForm());
    // Bit 0 is the single check box. The sign is tested first because a negative answer such as -1
    // has that bit set too.
    if (vastaus > 0 && (vastaus & 1)) IlmoitaTunnistusVirheet() = false;
  }
  return tulos;
}

TPikaHakuOsumat HaeSelkarValinnanJaksot(TVakriBaseClass* Olio) { return HaeKurssinJaksotZuzoderuzid(Olio); }

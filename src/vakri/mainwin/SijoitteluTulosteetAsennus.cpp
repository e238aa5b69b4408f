/*
 * Turns a print request for the placement window into a finished report. A table maps each
 * supported kind to a function that creates the report, copies the request's fields into it and
 * starts printing. The shared fields go through one helper and the timetable layouts through a
 * second one built on it, while the exports also receive a question for their folder. Fields that
 * the request leaves unset are not copied, so the report's own values stay.
 */
#include "vakri/mainwin/SijoitteluTulosteetAsennus.h"

#include <functional>
#include <iterator>
#include <map>

#include "Utils/SafeStringList.h"
#include "vakri/listreports/VakriPrintKapasiteetti.h"
#include "vakri/listreports/VakriPrintRuokavuorot.h"
#include "vakri/listreports/VakriPrintSijTuplat.h"
#include "vakri/listreports/VakriPrintTuntiTaulukko.h"
#include "vakri/listreports/VakriPrintTyhjatRes.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/placement/VakriSijoitteluFormTulosteet.h"
#include "vakri/reports/VakriPrintHenkMaara.h"
#include "vakri/reports/VakriPrintToFile.h"
#include "vakri/reports/VakriPrintTyojarjestys.h"
#include "vakri/reports/VakriPrintVapaat.h"

namespace {

// Bit i stands for entry i of lajit, so the order of that array is part of the request format. A
// value of 5, bits 0 and 2, gives EiVareja and SijVari.
TTulostusVarit SijAsennusVarit(uint32_t Bitit) {
  static const TTulostaVareilla lajit[] = {EiVareja, KurVari, SijVari, OpeVari, HneVari, HloVari, MuuVari};
  TTulostusVarit v;
  for (size_t i = 0; i < std::size(lajit); ++i)
    if (Bitit & (1u << i)) v.Include(lajit[i]);
  return v;
}

// Null pointers and negative numbers mean "not given" and are skipped, while zero is a real value:
// a BottomMarg of 0 is set and -1 is not. A list in Rastitettavat takes precedence over the single
// object in Rastitettava.
void SijAsennusYhteiset(TVakriCustomTuloste* R, const TSijTulostePyynto& P) {
  R->SetKoulu(P.Koulu);
  R->SetKutsuForm(P.KutsuForm);
  R->SetUpdateEnabled(P.UpdateEnabled);
  if (P.Rastitettavat)
    R->SetRastitettavat(P.Rastitettavat);
  else if (P.Rastitettava)
    R->SetRastitettavat(P.Rastitettava);
  if (P.JaksoJarj) R->SetJaksoJarj(P.JaksoJarj);
  if (P.Jakso) R->SetJakso(P.Jakso);
  if (P.Grid) R->SetGrid(P.Grid);
  if (P.BottomMarg >= 0) R->SetBottomMarg(P.BottomMarg);
  if (P.OlioitaPaperille >= 0) R->SetOlioitaPaperille(P.OlioitaPaperille);
}

// Adds the day layout and colours to the shared fields. Varit equal to 0 keeps the report's own
// colours, so asking for EiVareja takes bit 0, the value 1.
void SijAsennusLukkari(TVakriCustomLukkariTuloste* R, const TSijTulostePyynto& P) {
  SijAsennusYhteiset(R, P);
  if (P.Paivia >= 0) R->SetPaivia(P.Paivia);
  if (!P.PaivaPositiot.isEmpty()) R->SetPaivaPositiot(P.PaivaPositiot);
  if (P.PaivaMargin >= 0) R->SetPaivaMargin(P.PaivaMargin);
  if (P.PaiviaVierekkain >= 0) R->SetPaiviaVierekkain(P.PaiviaVierekkain);
  if (P.PaiviaAlekkain >= 0) R->SetPaiviaAlekkain(P.PaiviaAlekkain);
  if (P.Varit) R->SetTulostusVarit(SijAsennusVarit(P.Varit));
}

// The exports' folder question through the window's dialog.
TKysyTallennusEvent SijAsennusKysyKansio(const TSijTulostePyynto& P) {
  // Without a question function the handler stays empty too.
  if (!P.KysyTallennusPolku) return {};
  // The function is copied into the handler, which therefore does not depend on the request still
  // existing when it is called.
  auto kysy = P.KysyTallennusPolku;
  return [kysy](TVakriCustomTuloste* R) {
    auto* ical = dynamic_cast<TVakriICalendarExport*>(R);
    auto* html = dynamic_cast<TVakriHtmlLukkariTuloste*>(R);
    // The question starts from the export's present path, or from an empty one for another kind of
    // report. The path is written back only after the question returned true.
    QString kansio = ical ? ical->TiedostoPolku() : html ? html->TiedostoPolku() : QString();
    if (!kysy(ical != nullptr, kansio)) return false;
    if (ical) ical->SetTiedostoPolku(kansio);
    if (html) html->SetTiedostoPolku(kansio);
    return true;
  };
}

using TSijTulosteTehdas = std::function<void(const TSijTulostePyynto& Pyynto)>;

// The reports by kind.
const std::map<TSijTuloste, TSijTulosteTehdas>& SijAsennusTehtaat() {
  // The table is built on the first call and kept, so later lookups share the same one.
  static const std::map<TSijTuloste, TSijTulosteTehdas> tehtaat = [] {
  std::map<TSijTuloste, TSijTulosteTehdas> t;
  t[TSijTuloste::Lukkari] = [](const TSijTulostePyynto& P) {
    auto* r = new TVakriLukkariTuloste();
    SijAsennusLukkari(r, P);
    r->Tulosta();
  };
  t[TSijTuloste::Seinataulu] = [](const TSijTulostePyynto& P) {
    auto* r = new TVakriSeinatauluTuloste();
    SijAsennusLukkari(r, P);
    r->Tulosta();
  };
  t[TSijTuloste::Henkilomaarat] = [](const TSijTulostePyynto& P) {
    auto* r = new TVakriHenkMaaraTuloste();
    SijAsennusLukkari(r, P);
    r->Tulosta();
  };
  t[TSijTuloste::Vapaat] = [](const TSijTulostePyynto& P) {
    auto* r = new TVakriVapaatResurssitTuloste();
    SijAsennusYhteiset(r, P);
    r->Tulosta();
  };
  t[TSijTuloste::Ruokailijat] = [](const TSijTulostePyynto& P) {
    auto* r = new TVakriRuokavuorotTuloste();
    SijAsennusYhteiset(r, P);
    // The hours are copied in before printing starts; a null list leaves the report's own.
    if (P.Tunnit) r->Tunnit()->CopyFrom(*P.Tunnit);
    r->Tulosta();
  };
  t[TSijTuloste::HtmlLukkarit] = [](const TSijTulostePyynto& P) {
    auto* r = new TVakriHtmlLukkariTuloste();
    SijAsennusLukkari(r, P);
    r->SetOnKysyTallennusPolku(SijAsennusKysyKansio(P));
    r->Tulosta();
  };
  // The calendar exports take just the shared fields, so the day layout and colours of a request
  // do not reach them.
  auto ical = [](TVakriICalendarExport* R, const TSijTulostePyynto& P) {
    SijAsennusYhteiset(R, P);
    R->SetOnKysyTallennusPolku(SijAsennusKysyKansio(P));
    R->Tulosta();
  };
  auto tunnit = [](TVakriTuntiTaulukkoTuloste* R, const TSijTulostePyynto& P) {
    SijAsennusYhteiset(R, P);
    if (P.Varit) R->SetTulostusVarit(SijAsennusVarit(P.Varit));
    R->Tulosta();
  };
  // The helper lambdas are captured by value, because the table outlives the block in which they
  // are local variables.
  t[TSijTuloste::TuntiTaulukko] = [tunnit](const TSijTulostePyynto& P) { tunnit(new TVakriTuntiTaulukkoTuloste(), P); };
  t[TSijTuloste::TuntiLista] = [tunnit](const TSijTulostePyynto& P) { tunnit(new TVakriTuntiListaTuloste(), P); };
  t[TSijTuloste::Paallekkaisyydet] = [](const TSijTulostePyynto& P) {
    auto* r = new TVakriSijoitusTuplatTuloste();
    SijAsennusYhteiset(r, P);
    r->Tulosta();
  };
  t[TSijTuloste::OppKapasiteetit] = [](const TSijTulostePyynto& P) {
    auto* r = new TVakriOppKapasiteettiTuloste();
    SijAsennusYhteiset(r, P);
    r->Tulosta();
  };
  // From the missing-resources list its selected chains; otherwise the
  // dialog asks and the list comes from the query.
  auto tyhjat = [](TVakriTyhjatResTuloste* R, const TSijTulostePyynto& P, bool Valitut) {
    SijAsennusYhteiset(R, P);
    R->SetTyhjatResTyyppi(P.TyhjatResTyyppi);
    // ValitutOliot is used only when the kind asks for it, so TyhjatRes ignores such a list even
    // if the request carries one.
    if (Valitut && P.ValitutOliot) {
      for (int i = 0; i < P.ValitutOliot->Count(); ++i) R->ValitutOliot()->Add(P.ValitutOliot->Items(i));
      // Sorting waits until all the chosen entries have been added.
      R->ValitutOliot()->SortAgain();
    }
    R->Tulosta();
  };
  t[TSijTuloste::TyhjatRes] = [tyhjat](const TSijTulostePyynto& P) { tyhjat(new TVakriTyhjatResDlgTuloste(), P, false); };
  t[TSijTuloste::TyhjatResLista] = [tyhjat](const TSijTulostePyynto& P) { tyhjat(new TVakriTyhjatResTuloste(), P, true); };
  t[TSijTuloste::ICalendar] = [ical](const TSijTulostePyynto& P) { ical(new TVakriICalendarExport(), P); };
  t[TSijTuloste::ICalendarRUZE] = [ical](const TSijTulostePyynto& P) { ical(new TVakriICalendarRUZEExport(), P); };
  return t;
  }();
  return tehtaat;
}

}  // namespace

// Answers from the same table that printing uses, so a kind added there is reported as available
// without a change here.
bool SijoitteluTulosteOlemassa(TSijTuloste Laji) { return SijAsennusTehtaat().count(Laji) > 0; }

// A kind without an entry prints nothing and raises no error.
void TulostaSijoitteluTuloste(const TSijTulostePyynto& Pyynto) {
  const auto& t = SijAsennusTehtaat();
  if (const auto i = t.find(Pyynto.Laji); i != t.end()) i->second(Pyynto);
}

void TVakriIkkunaPalvelut::TulostaJulkaisunPaallekkaisyydet(TCustomForm* Kutsuja, TVakriKoulu* Koulu,
                                                            const QString& Otsikko, const QString& Selite) {
  TulostaTiedostonTuplat(Kutsuja, Koulu, Otsikko, Selite, true);
}

/*
 * Reads a school's objects back from database cards in two passes. AddUusiKortti makes an object
 * for a card, with its type and with the card number as its index; HandleKortti later finds that
 * object by the same number and fills in its fields. Cards name other objects by index, so a
 * reference can be resolved only once its target exists, and the creating pass has to come first.
 * Filling goes through LueVakriOlionKentat, which picks a reader by type code; all readers work on
 * the one school held in FKoulu and collect flags in its convert set for data in older forms.
 * DeleteOlio takes a single object out again.
 */
#include "vakri/server/VakriKantaImport.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <exception>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/server/VakriLog.h"

namespace {

constexpr int32_t VakriImportOtsake = 18;

// Data of size 18 or less counts as empty, 19 is the first that does not. Both passes test this
// before they read any field.
bool VakriImportTyhja(const TRekKorttiBase& K) { return K.Data().size() <= VakriImportOtsake; }

// Presence is judged by the raw content, so a stored "0" counts as present. The readers use this
// to tell a field that is missing from one that holds zero.
bool VakriImportOn(TRekKorttiBase& K, int32_t Kentta) { return !K.Get(Kentta).isEmpty(); }

const QString& VakriImportErotin() {
  static const QString e = QStringLiteral("^");
  return e;
}

// For the object being filled: a class that does not fit the card's type code raises EInvalidCast,
// and so does a null object, because dynamic_cast passes null through. References to other objects
// go through VakriImportOlio, which does not throw on a mismatch.
template <typename T>
T* VakriImportAs(TVakriBaseClass* O) {
  T* t = dynamic_cast<T*>(O);
  if (!t) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  return t;
}

// An index that leads to an object of another class gives null instead of an error. The callers
// hand the result straight to a setter, so re-reading a card also drops a link the card no longer
// has.
template <typename T>
T* VakriImportOlio(TRekKorttiBase& K, int32_t Kentta, const TVakriKoulu* Koulu, int32_t Tyyppi) {
  return dynamic_cast<T*>(GetOlio(K, Kentta, Koulu, Tyyppi));
}

// Accepts 0 to 65535. Without the test the cast would wrap silently: 65536 would become 0 and -1
// would become 65535.
uint16_t VakriImport16(int32_t V) {
  if (V < 0 || V > 0xFFFF) throw ERangeError(QStringLiteral("Range check error"));
  return static_cast<uint16_t>(V);
}

// Accepts 0 to 255; 256 raises ERangeError where a bare cast would give 0. One bad format code on
// the school card therefore stops the reading of that card.
uint8_t VakriImportTavu(int32_t V) {
  if (V < 0 || V > 0xFF) throw ERangeError(QStringLiteral("Range check error"));
  return static_cast<uint8_t>(V);
}

// An older single of weekly hours: 2 decimals, as a fraction.
TMurtoLuku VakriImportSingle(TRekKorttiBase& K, int32_t Kentta) {
  // Rounding comes before the conversion because a single widened to double carries a tail: 1.1
  // arrives as about 1.10000002, and the fraction would be built from that instead of from 1.1.
  return FloatToMurtoSafe(RoundToDecimals(static_cast<double>(GetSingle(K, Kentta)), 2));
}

// The older single wins whenever its field has content, even a zero; the fraction in the newer
// field is read only when the older one is empty.
TMurtoLuku VakriImportVvt(TRekKorttiBase& K, int32_t Vanha, int32_t Uusi) {
  return VakriImportOn(K, Vanha) ? VakriImportSingle(K, Vanha) : GetFraction(K, Uusi);
}

// A decimal text of either separator; 0 when not a number.
double VakriImportDesimaali(const QString& Teksti) {
  QString t = Teksti.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double d = t.toDouble(&ok);
  return ok && std::isfinite(d) ? d : 0.0;
}

// Works on a copy of the set, so the copy has to be written back. Starting from the current set
// keeps the flags that earlier cards have raised.
void VakriImportLisaaConvert(TVakriKoulu* Koulu, TConvertParam P) {
  TConvertParams c = Koulu->ConvertParams();
  c.Include(P);
  Koulu->SetConvertParams(c);
}

// Shared by five resource types: the common part is read first, then the switch adds what only
// teachers, staff, students or rooms have. MuuResurssi has no fields of its own and falls to the
// default branch.
void VakriImportResurssi(TRekKorttiBase& K, TResurssi* R, uint8_t Tyyppi, TVakriKoulu* S) {
  R->SetSelkarKorttiNro(GetCompact(K, 250));
  R->SetKouluNimi(K.GetText(251));
  R->SetTunnistus(K.GetText(3));
  R->SetHetu(GetAnsiText(K, 5));
  R->SetLyhenne(K.GetText(10));
  R->SetNimi(K.GetText(11));
  R->SetNimi2(K.GetText(12));
  R->SetKuvaus(K.GetText(13));
  R->SetHoploEstetty(GetFlag(K, 14));
  R->SetLkAste(K.GetText(15));
  const int32_t sp = GetCompact(K, 16);
  // Only 0, 1 and 2 are kept; a 3 or a -1 on the card becomes 0 before the cast to a byte.
  R->SetSukupuoli(static_cast<uint8_t>(sp >= 0 && sp <= 2 ? sp : 0));
  R->SetICSFileName(K.GetText(17));
  R->SplitLaskutunniste(K.GetText(19), VakriImportErotin(), false);
  R->SetMainRyhma(VakriImportOlio<TRyhma>(K, 22, S, vakrityyppi::Luokka));
  R->SetHoploSalliTulostus(GetFlag(K, 36));
  // Only the digit "0" turns this permission off; whatever else GetDigit returns leaves it on. The
  // flags around it are read the other way, through GetFlag.
  R->SetHoploSalliMuokkaus(GetDigit(K, 37) != QByteArrayLiteral("0"));
  switch (Tyyppi) {
    case vakrityyppi::Opettaja: {
      auto* o = VakriImportAs<TOpettaja>(R);
      o->SetTuntiOpe(GetFlag(K, 25));
      o->SetKokonaisTyoaika(GetCompact(K, 26));
      o->SetMuuTyoaika(GetCompact(K, 27));
      o->SetTyosuhde(GetCompact(K, 28));
      o->SetOpetustyoViikot(GetFraction(K, 29));
      o->SetTyosuhdeAlk(GetCompact(K, 33));
      o->SetTyosuhdeLop(GetCompact(K, 34));
      o->SetVirkaNimi(K.GetText(35));
      o->SetEsimies(K.GetText(38));
      GetOlioLista(K, 40, o->TALajit(), S, {vakrityyppi::TALaji}, false);
      o->SetTASHuomautus(K.GetText(41));
      o->SetHuone(VakriImportOlio<THuone>(K, 42, S, vakrityyppi::Huone));
      GetOlioLista(K, 43, o->MuutResurssit(), S, {vakrityyppi::MuuResurssi}, false);
      break;
    }
    case vakrityyppi::Henkilokunta:
      VakriImportAs<THenkilokunta>(R)->SetTehtavaNimi(K.GetText(35));
      break;
    case vakrityyppi::Oppilas: {
      auto* o = VakriImportAs<TOppilas>(R);
      o->SetKuljetusOppilas(GetFlag(K, 30));
      o->SetToisenLuokka(K.GetText(39));
      break;
    }
    case vakrityyppi::Huone: {
      auto* h = VakriImportAs<THuone>(R);
      h->SetMaxOppilasMaara(GetCompact(K, 31));
      h->SetMaxKayttoAste(GetCompact(K, 32));
      break;
    }
    default:
      break;
  }
  // One colour field is enough to set both colours. A card with neither clears them, so colours
  // from an earlier reading do not linger.
  if (VakriImportOn(K, 201) || VakriImportOn(K, 202))
    R->SetVarit(GetCompact(K, 201), GetCompact(K, 202));
  else
    R->ClearVarit();
  // A room whose identifier is just its name and abbreviation gets a generated one based on its
  // card number. With name "Sali" and abbreviation "S1" the match is "H#Sali/S1"; any other
  // identifier is kept. The test compares values set above, so it must stay below the setters for
  // card number, identifier, name and abbreviation.
  if (Tyyppi == vakrityyppi::Huone && R->SelkarKorttiNro() > 0 &&
      R->Tunnistus() == QStringLiteral("H#") + R->Nimi() + QStringLiteral("/") + R->Lyhenne())
    R->SetTunnistus(TVakriTunnisteGenerator::GenerateTunnisteHne(R->SelkarKorttiNro(), R->Lyhenne()));
  // Stays last, because the identifier may have been replaced just above and the sorted lists must
  // see the final values.
  R->UpdateSortedLists();
}

// Serves plain groups, classes, groups of another school and other duties. Only a class has extra
// fields, read near the end; the rest is the same for all four codes.
void VakriImportRyhma(TRekKorttiBase& K, TRyhma* G, uint8_t Tyyppi, TVakriKoulu* S) {
  G->SetLyhenne(K.GetText(10));
  G->SetKurssiTyyppi(VakriImportOlio<TKurssiTyyppi>(K, 14, S, vakrityyppi::KurssiTyyppi));
  G->SetRyhmaTunnus(K.GetText(15));
  G->SplitLaskutunniste(K.GetText(19), VakriImportErotin(), false);
  G->SetYksikko(K.GetText(20));
  G->SetVoimassaoloAlk(GetCompact(K, 30));
  G->SetVoimassaoloLop(GetCompact(K, 31));
  G->SetIsReunatunti(GetFlag(K, 32));
  G->SetIlmAlkaaEHOPS(GetCompact(K, 33));
  G->SetIlmLoppuuEHOPS(GetCompact(K, 34));
  G->SetEstaMaxOppLkmYlitys(K.GetBoolean(35));
  GetOlioLista(K, 55, G->NimetytRyhmat(), S, {vakrityyppi::KaikkiRyhmat}, false);
  G->SetKurssi(VakriImportOlio<TKurssi>(K, 50, S, vakrityyppi::Kurssi));
  G->SetProjekti(VakriImportOlio<TProjekti>(K, 51, S, vakrityyppi::Projekti));
  G->SetVastuuOpettaja(VakriImportOlio<TOpettaja>(K, 52, S, vakrityyppi::Opettaja));
  G->SetMaxOppLkm(GetCompact(K, 60));
  QString aste = K.GetText(71);
  // The text in field 71 has precedence. Without it the number in field 70 is used: 9 becomes "9",
  // while 0 means no grade and becomes an empty text. A class gets the same result again through
  // its own setter below.
  if (aste.isEmpty()) {
    aste = QString::number(GetCompact(K, 70));
    if (aste == QStringLiteral("0")) aste.clear();
  }
  G->SetRyhmanLkAste(aste);
  G->SetKiertoTuntiPositio(VakriImportOlio<TKiertoTuntiPositio>(K, 80, S, vakrityyppi::KiertoTuntiPositio));
  GetOlioLista(K, 100, G->OppResurssit(), S, {vakrityyppi::Oppilas}, false);
  G->SetGlobTunniste(K.GetText(140));
  G->SetLuokittainen(GetFlag(K, 141));
  G->SetArviointiVali(GetFraction(K, 248));
  G->SetArviointiKerrat(VakriImportOlio<TJaksoJarj>(K, 249, S, vakrityyppi::JaksoJarj));
  G->SetArvKirjaKortti(GetCompact(K, 250));
  G->SetLukittuMuutKoulut(GetFlag(K, 251));
  G->SetLukittuOppilailta(GetFlag(K, 252));
  // An empty field leaves the check value the group already has, unlike the fields above, which
  // are set from the card in any case.
  if (VakriImportOn(K, 260)) G->SetSelkarTarkistusCrc(static_cast<uint32_t>(RawToInt(K.Get(260))));
  G->SetArvKirjaSiirtoParams(K.Get(261));
  if (Tyyppi == vakrityyppi::Luokka) {
    auto* l = VakriImportAs<TLuokka>(G);
    l->SetLkAste(aste);
    l->SetKouluNimi(K.GetText(251));
    l->SetSelite(K.GetText(11));
    l->SetManualOppLkm(GetCompact(K, 61));
    l->Tuntimaara()->Tavoite()->SetYhteensa(GetCompact(K, 62));
    l->SetErityisLuokka(GetFlag(K, 63));
  }
  G->UpdateSortedLists();
  // Groups of another school raise the same flag as that school's bars do in VakriImportPalkki, so
  // either kind of card is enough to ask for the conversion.
  if (Tyyppi == vakrityyppi::ToisenKoulunRyhma) VakriImportLisaaConvert(S, convToistenKoulujenPalkit);
}

void VakriImportKurssi(TRekKorttiBase& K, TKurssi* C, TVakriKoulu* S) {
  C->SetSelkarKorttiNro(GetCompact(K, 250));
  C->SetTunnistus(K.GetText(3));
  C->SetLyhenne(K.GetText(10));
  C->SetNimi(K.GetText(11));
  C->SetKurssiKoodi(K.GetText(12));
  C->SetKurssiTyyppiText(K.GetText(13));
  // A course type given as text marks the school for conversion. The reference in field 14 is read
  // separately and does not cancel the flag.
  if (!C->KurssiTyyppiText().isEmpty()) VakriImportLisaaConvert(S, convKurssityypit);
  C->SetKurssiTyyppi(VakriImportOlio<TKurssiTyyppi>(K, 14, S, vakrityyppi::KurssiTyyppi));
  C->SetLkAste(K.GetText(15));
  C->SetOpetusTapa(GetCompact(K, 16));
  C->SetYksikko(K.GetText(20));
  C->SetVvt(VakriImportVvt(K, 21, 22));
  C->SetLahiopetus(GetFraction(K, 23));
  C->SetOpsi(K.GetText(50));
  C->SetSijoitusTyyppi(VakriImportOlio<TSijoitusTyyppi>(K, 51, S, vakrityyppi::SijoitusTyyppi));
  C->SetKurssiNumerotStr(K.GetText(90), false);
  GetOlioLista(K, 100, C->Valinnat(), S, {vakrityyppi::Oppilas}, false);
  GetOlioLista(K, 101, C->DefaultResurssit(), S, {vakrityyppi::KaikkiResurssit}, false);
  // Unlike resources, a course keeps its present colours when the card has neither field.
  if (VakriImportOn(K, 201) || VakriImportOn(K, 202)) C->SetVarit(GetCompact(K, 201), GetCompact(K, 202));
  C->SetArviointiKertoja(GetDecimalText(K, 247, 0));
  C->SetArviointiVali(GetFraction(K, 248));
  C->SetArviointiKerrat(VakriImportOlio<TJaksoJarj>(K, 249, S, vakrityyppi::JaksoJarj));
  C->UpdateSortedLists();
}

void VakriImportPalkki(TRekKorttiBase& K, TPalkki* P, uint8_t Tyyppi, TVakriKoulu* S) {
  // Taken before SetRyhma replaces it: the end of this function needs the former group to take the
  // bar off that group's list.
  TRyhma* vanhaRyhma = P->Ryhma();
  // A bar of another school gets neither a course type nor a placement type, whatever its card
  // holds in fields 50 and 51.
  const bool toisen = Tyyppi == vakrityyppi::ToisenKoulunPalkki;
  P->SetNimi(K.GetText(11));
  P->SetTarjotinNimi(K.GetText(12));
  P->SetJohtoNumero(K.GetText(13));
  P->SetToistoId(GetCompact(K, 14));
  P->SetTiedosto(K.GetText(15));
  P->SetMinuutteja(GetDecimalText(K, 20, 0));
  P->SetVvt(VakriImportVvt(K, 21, 22));
  P->SetIsLahiopetus(GetFlag(K, 23));
  P->SetTekijanTunniste(K.GetText(24));
  P->SetMuokkaajanTunniste(K.GetText(26));
  P->SetTekijanTimeStamp(K.GetDateTime(27));
  P->SetMuokkaajanTimeStamp(K.GetDateTime(28));
  P->SetVoimassaoloAlk(GetCompact(K, 30));
  P->SetVoimassaoloLop(GetCompact(K, 31));
  P->SetPalkinKurssiTyyppi(toisen ? nullptr
                                  : VakriImportOlio<TKurssiTyyppi>(K, 50, S, vakrityyppi::KurssiTyyppi));
  TSijoitusTyyppi* st = nullptr;
  // For a reservation, a stored 0 means the school's own VarattuSijoitus. For other bars 0 gives
  // no placement type, a positive number is looked up as an index, and a negative one gives none.
  // The presence test matters: an empty field must not be taken for that special 0.
  if (!toisen && VakriImportOn(K, 51)) {
    const int32_t i = GetInt32(K, 51);
    if (Tyyppi == vakrityyppi::Varaus && i == 0)
      st = S->VarattuSijoitus();
    else if (i > 0)
      st = dynamic_cast<TSijoitusTyyppi*>(S->FindOlio(static_cast<uint32_t>(i), vakrityyppi::SijoitusTyyppi));
  }
  P->SetPalkinSijoitusTyyppi(st);
  P->SetJakso(VakriImportOlio<TJakso>(K, 52, S, vakrityyppi::Jakso));
  const int32_t ri = GetCompact(K, 53);
  P->SetRyhma(ri > 0 ? S->FindRyhma(static_cast<uint32_t>(ri)) : nullptr);
  const int32_t edellinen = GetCompact(K, 55);
  const int32_t seuraava = GetCompact(K, 56);
  // Sets only this bar's own ends of the chain. The neighbours are not touched here; their ends
  // are set when their own cards are read.
  P->KetjuPrev = edellinen > 0 ? S->FindPalkki(static_cast<uint32_t>(edellinen)) : nullptr;
  P->KetjuNext = seuraava > 0 ? S->FindPalkki(static_cast<uint32_t>(seuraava)) : nullptr;
  P->SetLisatietoja(K.GetText(80));
  P->SetTunnus(K.GetText(81));
  P->SetMuistiinpanot(K.GetText(82));
  P->SetPalkinTAMoodi(GetCompact(K, 93));
  P->SetGlobTunniste(K.GetText(140));
  // Older cards give a start and an end instead of a date list, and the span is opened into one
  // date a week. A start of 100.25 and an end of 114.25 give 100 and 107: the end itself is
  // excluded, and floor drops the time of day. When field 70 is empty, the list in field 72 is
  // used as it is.
  if (VakriImportOn(K, 70)) {
    TPvmArray paivat;
    TDateTime nyt = K.GetDateTime(70);
    const TDateTime loppu = K.GetDateTime(71);
    // A bounded walk: a damaged end date cannot make the list endless.
    while (loppu > nyt && paivat.size() < 10000) {
      paivat.push_back(static_cast<int32_t>(std::floor(nyt)));
      nyt += 7;
    }
    P->Paivat = paivat;
  } else {
    P->Paivat = GetPvmList(K, 72);
  }
  P->SetPaiva(VakriImport16(GetCompact(K, 75)));
  const int32_t tunti = GetCompact(K, 76);
  const int32_t minuutti = GetCompact(K, 77);
  // With an hour present the two fields combine: 8 and 15 give 495 minutes from midnight. With
  // hour 0 the minute field is taken whole, so 0 and 495 give the same start. A negative sum or
  // one above 65535 raises ERangeError.
  P->SetAlkaa(VakriImport16(tunti > 0 ? 60 * tunti + minuutti : minuutti));
  GetOlioLista(K, 78, P->GridTunnit(), S, {vakrityyppi::SijGridTunti}, true);
  P->SetTarjotin(VakriImportOlio<TTarjotin>(K, 90, S, vakrityyppi::Tarjotin));
  GetOlioLista(K, 101, P->MuutResurssit(), S, {vakrityyppi::KaikkiResurssit}, false);
  // The bar's own student list has to be created before GetOlioLista fills it. A card without the
  // field clears that list, so students from an earlier reading do not stay. Field 103 below
  // follows the same pattern.
  if (VakriImportOn(K, 102)) {
    P->CreatePalkinOppilaat();
    GetOlioLista(K, 102, P->OppResurssit(), S, {vakrityyppi::Oppilas}, false);
  } else {
    P->ClearPalkinOppilaat();
  }
  if (VakriImportOn(K, 103)) {
    P->CreatePalkinResurssienTiedot();
    GetOlioLista(K, 103, P->PalkinResurssienTiedot(), S, {vakrityyppi::PalkinResurssinTieto}, true);
  } else {
    P->ClearPalkinResurssienTiedot();
  }
  P->SetPalkinResurssienTiedotBuffer(K.Get(104));
  // The link is kept at both ends, so the bar is first taken off the old target; otherwise that
  // target would go on listing it after the pointer moves. The search before adding keeps a second
  // reading of the same card from listing the bar twice.
  if (P->VirtualLink) P->VirtualLink->RemoveTarjotinSijoitus(P);
  const int32_t li = GetCompact(K, 121);
  P->VirtualLink = li > 0 ? S->FindPalkki(static_cast<uint32_t>(li)) : nullptr;
  if (P->VirtualLink && !P->VirtualLink->FindTarjotinSijoitus(P)) P->VirtualLink->AddTarjotinSijoitus(P);
  // Splits a combined name in a tray when neither part has been stored separately. "12: Kemia"
  // gives line number "12" and tray name "Kemia"; only the first ": " counts, so "A: B: C" gives
  // "A" and "B: C". The bar's name itself stays whole.
  if (P->Tarjotin() && !P->Nimi().isEmpty() && P->TarjotinNimi().isEmpty() && P->JohtoNumero().isEmpty()) {
    // Also at the very start: the line number is then empty.
    const qsizetype p = P->Nimi().indexOf(QStringLiteral(": "));
    if (p >= 0) {
      const QString nimi = P->Nimi();
      P->SetTarjotinNimi(nimi.mid(p + 2));
      P->SetJohtoNumero(nimi.left(p));
    }
  }
  if (TRyhma* g = P->Ryhma()) {
    // SetRyhma above is not relied on for the group's list: the bar is added here if it is
    // missing, and the search keeps it from appearing twice.
    if (g->Palkit()->IndexOf(VakriItem(P)) < 0) g->Palkit()->Add(VakriItem(P));
    // Only a group that has an ArvKirjaKortti number is announced as changed when one of its bars
    // is read.
    if (g->ArvKirjaKortti() > 0) g->AnnounceChange();
  }
  // The comparison is essential: when the group has stayed the same, removing the bar here would
  // undo the entry made just above.
  if (vanhaRyhma && vanhaRyhma != P->Ryhma()) vanhaRyhma->Palkit()->Remove(VakriItem(P));
  if (VakriImportOn(K, 201) || VakriImportOn(K, 202)) P->SetVarit(GetCompact(K, 201), GetCompact(K, 202));
  if (toisen) VakriImportLisaaConvert(S, convToistenKoulujenPalkit);
  // Looks only at ordinary bars that count as placements and still have no period, so the period
  // has to be set before this test. Reservations and the other bar types do not raise the flag.
  if (Tyyppi == vakrityyppi::Palkki && P->IsSijoitus() && !P->Jakso()) VakriImportLisaaConvert(S, convPalkinJakso);
}

// Shared by placement types and course types; as with resources, a card without colour fields
// clears the colours.
void VakriImportTyypinVarit(TRekKorttiBase& K, TVakriTyypitys* T) {
  if (VakriImportOn(K, 201) || VakriImportOn(K, 202))
    T->SetVarit(GetCompact(K, 201), GetCompact(K, 202));
  else
    T->ClearVarit();
}

// A coefficient of a course type: "0" is the unset fraction.
TMurtoLuku VakriImportKerroin(TRekKorttiBase& K, int32_t Kentta) {
  const QByteArray b = K.Get(Kentta);
  return b == QByteArrayLiteral("0") ? MurtoEmpty() : RawToMurto(b);
}

void VakriImportKoulu(TRekKorttiBase& K, TVakriKoulu* S) {
  // A card without field 5 leaves the school's version as it was, and the mode test below then
  // looks at that version.
  if (VakriImportOn(K, 5)) {
    TVakriFileVersion v;
    v.Deserialize(K.Get(5));
    S->SetVersion(v);
  }
  if (S->Version().Mode == vmUnknown) VakriImportLisaaConvert(S, convKouluVersion);
  S->SetUniqueId(K.Get(10));
  S->SetKuvaus(K.GetText(13));
  S->SetLisatiedot(K.GetText(14));
  S->SetTALaji(K.GetText(27));
  S->SetMinRyhmaKoko(GetDecimalText(K, 91, 0));
  S->SetMaxRyhmaKoko(GetDecimalText(K, 92, 0));
  S->SetTAMoodiOpetus(GetCompact(K, 93));
  S->SetTAMoodiMuuTyo(GetCompact(K, 94));
  S->SetArviointiKerratMode(GetCompact(K, 219));
  S->SetDefaultGrid(VakriImportOlio<TSijGrid>(K, 220, S, vakrityyppi::SijGrid));
  S->SetDefaultJaksoJarj(VakriImportOlio<TJaksoJarj>(K, 221, S, vakrityyppi::JaksoJarj));
  S->SetDefaultJakso(VakriImportOlio<TJakso>(K, 222, S, vakrityyppi::Jakso));
  // Through the writer: a system shown in the web service may be placed in it.
  S->ChangeDefaultJaksoJarjHoplossa(VakriImportOlio<TJaksoJarj>(K, 223, S, vakrityyppi::JaksoJarj));
  S->SetJulkinenICSFolder(K.GetText(228));
  S->SetJulkinenICSVienti(GetFlag(K, 229));
  S->SetJulkinenVakri(GetFlag(K, 230));
  S->SetJulkinenHoplo(GetFlag(K, 231));
  S->SetJulkinenKaikkiKoulut(GetFlag(K, 232));
  S->SetUseLongCaptions(GetFlag(K, 233));
  // An empty text and a lone "." both mean the separator ".". In other texts the first character
  // is a prefix and is dropped, so ".-" gives "-".
  const QString erotin = K.GetText(234);
  S->SetRyhmaErotin(erotin.isEmpty() || erotin == QStringLiteral(".") ? QStringLiteral(".") : erotin.mid(1, 1000));
  S->SetHuomioiVarattu(GetFlag(K, 235));
  S->SetRyhmaNimiFormat(VakriImportTavu(GetCompact(K, 236)));
  S->SetLuokkaNimiFormat(VakriImportTavu(GetCompact(K, 237)));
  S->SetDisplayMinutesAsDesimal(GetFlag(K, 238));
  // The week can start only on day 1 or day 7; any other value, such as 0 or 3, becomes 1.
  const int32_t alku = GetCompact(K, 239);
  S->SetWeekStartDay(alku == 1 || alku == 7 ? alku : 1);
  S->SetHoploSalliRyhmienSijoittelu(GetFlag(K, 241));
  S->SetHoploSalliVaraustenSijoittelu(GetFlag(K, 242));
  S->SetHoploSalliTehtavienSijoittelu(GetFlag(K, 260));
  S->SetHoploSalliOminaisuudet(GetFlag(K, 243));
  S->SetHoploSalliJaksottamattomat(GetFlag(K, 244));
  S->SetHoploSalliMenneidenMuokkaus(GetFlag(K, 245));
  S->SetHoploNaytaRyhmaNimiFormat(VakriImportTavu(GetCompact(K, 246)));
  S->SetHoploNaytaSijoitustenLisatiedot(GetFlag(K, 247));
  S->SetHoploNaytaSijoitustenMuistiinpanot(GetFlag(K, 261));
  S->SetHoploNaytaSijoitustenLuokat(GetFlag(K, 400));
  S->SetHoploSalliTulosteet(GetFlag(K, 401));
  S->SetHoploEstaRyhmaMaxOppLkmYlitys(K.GetBoolean(405));
  S->SetHoploNaytaSijoitustenVariFormat(VakriImportTavu(GetCompact(K, 248)));
  S->SetHoploNaytaTarjottimenVariFormat(VakriImportTavu(GetCompact(K, 249)));
  S->SetFilePassword(K.Get(250));
  S->SetAskFilePasswdInLogin(GetFlag(K, 251));
  S->SetLukkariHidePvm(K.GetDateTime(252));
  S->SetSortResCaptionsByName(GetFlag(K, 253));
  S->SetLukkariHidePvmOpp(K.GetDateTime(254));
  S->SetRyhmaNumerointi(VakriImportTavu(GetCompact(K, 255)));
  S->SetOpetustyoViikot(GetFraction(K, 256));
  S->SetLaskeExactTyomaaraPaivat(GetFlag(K, 257));
  S->SetTulostaKuvaus(GetFlag(K, 258));
  S->SetRyhmatunnusEteen(GetFlag(K, 259));
  S->SetTAMoodiSeurantaKaytossa(GetFlag(K, 262));
  S->SetTALajitKaytossa(GetFlag(K, 263));
  S->SetKiertoTuntiKaavioKaytossa(GetFlag(K, 264));
  // From here to field 329 the strings go on as raw field content, by Get and not GetText. This
  // reader does not interpret them, so a change in their inner form does not concern it.
  S->SetPerusMenuStr(K.Get(281));
  S->SetValinnatMenuStr(K.Get(282));
  S->SetRyhmitMenuStr(K.Get(283));
  S->SetSijMenuStr(K.Get(284));
  S->SetRyhInfotStr(K.Get(285));
  S->SetMinitMenuStr(K.Get(286));
  S->SetRyhInfotMenuStr(K.Get(287));
  S->SetSelkarseenMenuStr(K.Get(288));
  S->SetZuzoderuzidMenuStr(K.Get(289));
  S->SetEditoriMenuStr(K.Get(290));
  S->SetPerusInfotMenuStr(K.Get(291));
  S->SetTunnitSelkarseenMenuStr(K.Get(292));
  S->SetKiertoTuntiKaavioSarStr(K.Get(299));
  S->SetSijSarStr(K.Get(300));
  S->SetOppSarStr(K.Get(301));
  S->SetLktSarStr(K.Get(302));
  S->SetOpeSarStr(K.Get(303));
  S->SetHneSarStr(K.Get(304));
  S->SetResSarStr(K.Get(305));
  S->SetKurSarStr(K.Get(306));
  S->SetRyhSarStr(K.Get(307));
  S->SetJaksoSarStr(K.Get(308));
  S->SetRyhmitSarStr(K.Get(309));
  S->SetKurTypeSarStr(K.Get(310));
  S->SetSijTypeSarStr(K.Get(311));
  S->SetSijPuuttuvatStr(K.Get(312));
  S->SetMuuTyoSarStr(K.Get(313));
  S->SetProjektiSarStr(K.Get(314));
  S->SetTulRuutuStr(K.Get(315));
  S->SetVakriVaritStr(K.Get(316));
  S->SetVakriMiniNakymaStr(K.Get(317));
  S->SetKustPaikkaSarStr(K.Get(318));
  S->SetTasoittajaMenuStr(K.Get(319));
  S->SetTulAsetuksetStr(K.Get(320));
  S->SetTulRuutu2Str(K.Get(321));
  S->SetHloSarStr(K.Get(322));
  S->SetTALajiSarStr(K.Get(323));
  S->SetNaytaOppSarStr(K.Get(324));
  S->SetNaytaLktSarStr(K.Get(325));
  S->SetNaytaOpeSarStr(K.Get(326));
  S->SetNaytaHneSarStr(K.Get(327));
  S->SetNaytaResSarStr(K.Get(328));
  S->SetNaytaHloSarStr(K.Get(329));
  S->SetLastVarmariPvm(K.GetPvm(330));
  S->SetMinSijoitteluMinsPerVvt(GetCompact(K, 402));
  S->SetMinSijoitteluKestoArray(GetIntArray(K, 403));
  S->SetMinSijoitteluPauseArray(GetIntArray(K, 404));
  S->SetJaksotusKerroinRaw(GetFraction(K, 500));
}

// The school's first and last day go back to 0 each time a period or a period system is read,
// because a span based on the earlier dates may no longer hold.
void VakriImportJaksot(TVakriKoulu* S) {
  S->SetEkaPaiva(0);
  S->SetVikaPaiva(0);
}

}  // namespace

// The type code, not the object's class, chooses the reader, so the object must already be of the
// class that fits the code or VakriImportAs throws. Common fields are not read here; HandleKortti
// does that just before the call. A code with no reader is passed over without an error, whereas
// the writing side raises TVakriSaveVirhe for an unknown type.
void LueVakriOlionKentat(TRekKorttiBase& K, TVakriBaseClass* Olio, uint8_t Tyyppi) {
  TVakriKoulu* S = Olio->Koulu();
  switch (Tyyppi) {
    case vakrityyppi::Oppilas:
    case vakrityyppi::Opettaja:
    case vakrityyppi::Huone:
    case vakrityyppi::MuuResurssi:
    case vakrityyppi::Henkilokunta:
      VakriImportResurssi(K, VakriImportAs<TResurssi>(Olio), Tyyppi, S);
      return;
    case vakrityyppi::Ryhma:
    case vakrityyppi::Luokka:
    case vakrityyppi::ToisenKoulunRyhma:
    case vakrityyppi::MuuTehtava:
      VakriImportRyhma(K, VakriImportAs<TRyhma>(Olio), Tyyppi, S);
      return;
    case vakrityyppi::Palkki:
    case vakrityyppi::ToisenKoulunPalkki:
    case vakrityyppi::Varaus:
    case vakrityyppi::VirtuaaliPalkki:
    case vakrityyppi::MuuTyoPalkki:
      VakriImportPalkki(K, VakriImportAs<TPalkki>(Olio), Tyyppi, S);
      return;
    case vakrityyppi::PalkinResurssinTieto: {
      auto* t = VakriImportAs<TPalkinResurssinTieto>(Olio);
      t->SetResurssi(VakriImportOlio<TResurssi>(K, 16, S, vakrityyppi::Opettaja));
      t->SetKurssiTyyppi(VakriImportOlio<TKurssiTyyppi>(K, 17, S, vakrityyppi::KurssiTyyppi));
      t->SetSijoitusTyyppi(VakriImportOlio<TSijoitusTyyppi>(K, 18, S, vakrityyppi::SijoitusTyyppi));
      t->SplitLaskutunniste(K.GetText(19), VakriImportErotin(), false);
      t->SetTAMoodi(GetCompact(K, 20));
      return;
    }
    case vakrityyppi::Kurssi:
      VakriImportKurssi(K, VakriImportAs<TKurssi>(Olio), S);
      return;
    case vakrityyppi::SijoitusTyyppi: {
      auto* t = VakriImportAs<TSijoitusTyyppi>(Olio);
      t->SetLyhenne(K.GetText(10));
      t->SetNimi(K.GetText(11));
      t->SetLasketaanLaajuuksiin(GetFlag(K, 12));
      t->SetSalliPaallekkaisyydet(GetFlag(K, 13));
      t->SetHoploEstetty(GetFlag(K, 14));
      t->SetKurssiTyyppi(VakriImportOlio<TKurssiTyyppi>(K, 15, S, vakrityyppi::KurssiTyyppi));
      t->SetVarausTyyppitAsByte(GetCompact(K, 17));
      t->SplitLaskutunniste(K.GetText(19), VakriImportErotin(), false);
      t->SetTALaji(K.GetText(27));
      t->SetTAMoodi(GetCompact(K, 93));
      VakriImportTyypinVarit(K, t);
      t->UpdateSortedLists();
      return;
    }
    case vakrityyppi::KurssiTyyppi: {
      auto* t = VakriImportAs<TKurssiTyyppi>(Olio);
      t->SetNimi(K.GetText(11));
      t->SetOldLahiopetusPerOv(GetDecimalText(K, 15, 0));
      // Field 15 is the older whole-number form. A positive value there asks for a conversion,
      // while the fraction in field 16 is still read as it stands.
      if (t->OldLahiopetusPerOv() > 0) VakriImportLisaaConvert(S, convLahiopetusPerOv);
      t->SetLahiopetusPerOv(GetFraction(K, 16));
      t->SetVarausTyyppitAsByte(GetCompact(K, 17));
      t->SetOheisTyoKerroin(VakriImportKerroin(K, 20));
      t->SetOpetusTyoKerroin(VakriImportKerroin(K, 21));
      t->SetLaskutunniste3(K.GetText(22));
      t->SetLasketaanHuojennuksiin(GetFlag(K, 23));
      t->SetOheistyoPerOppilas(GetFraction(K, 24));
      t->SetOpetustyoPerOppilas(GetFraction(K, 25));
      t->SetTiliTunnus(K.GetText(26));
      t->SetTALaji(K.GetText(27));
      // These three are fixed for a course type, not read from the card. A placement type takes
      // the same settings from fields 12, 13 and 14.
      t->SetLasketaanLaajuuksiin(true);
      t->SetSalliPaallekkaisyydet(false);
      t->SetHoploEstetty(false);
      VakriImportTyypinVarit(K, t);
      t->UpdateSortedLists();
      return;
    }
    case vakrityyppi::Projekti: {
      auto* t = VakriImportAs<TProjekti>(Olio);
      t->SetLyhenne(K.GetText(10));
      t->SetNimi(K.GetText(11));
      t->SplitLaskutunniste(K.GetText(19), VakriImportErotin(), false);
      return;
    }
    case vakrityyppi::TALaji: {
      auto* t = VakriImportAs<TTALaji>(Olio);
      t->SetNimi(K.GetText(11));
      t->SetOpettaja(VakriImportOlio<TOpettaja>(K, 20, S, vakrityyppi::Opettaja));
      TTavoiteTuntimaaraJako* tav = t->Tuntimaara()->TavoiteSellaan();
      tav->SetYhteensa(GetCompact(K, 21));
      tav->SetSidottu(GetCompact(K, 22));
      tav->SetSaantelematon(GetCompact(K, 23));
      return;
    }
    case vakrityyppi::JaksoJarj: {
      auto* j = VakriImportAs<TJaksoJarj>(Olio);
      j->SetNimi(K.GetText(11));
      j->SetHoploSalliSijoittelu(GetFlag(K, 12));
      j->SetOletus(GetFlag(K, 13));
      GetOlioLista(K, 105, j->Jaksot(), S, {vakrityyppi::Jakso}, true);
      // Must follow the reading of the period list: temporary data worked out from the former list
      // would otherwise survive next to the new one.
      j->ClearTempTiedot();
      VakriImportJaksot(S);
      j->UpdateSortedLists();
      return;
    }
    case vakrityyppi::Jakso: {
      auto* j = VakriImportAs<TJakso>(Olio);
      j->SetNimi(K.GetText(11));
      j->SetKuvaus(K.GetText(13));
      j->SetHoploEstetty(GetFlag(K, 14));
      // The older text form wins when present: "1,337" is read as 1.337, rounded to 1.34 and then
      // made a fraction. A text that is not a number gives 0 and does not fall back to field 18.
      if (VakriImportOn(K, 17))
        j->SetLaskennallinenPituus(
            FloatToMurtoSafe(RoundToDecimals(VakriImportDesimaali(GetAnsiText(K, 17)), 2)));
      else
        j->SetLaskennallinenPituus(GetFraction(K, 18));
      j->SetPaivat(GetPvmList(K, 27));
      j->SetJaksoJarj(VakriImportOlio<TJaksoJarj>(K, 30, S, vakrityyppi::JaksoJarj));
      // The dates and the period system are set first, so it is the system the period now belongs
      // to that drops its temporary data. A period may have no system, hence the test.
      if (j->JaksoJarj()) j->JaksoJarj()->ClearTempTiedot();
      VakriImportJaksot(S);
      j->UpdateSortedLists();
      return;
    }
    case vakrityyppi::Tarjotin: {
      auto* t = VakriImportAs<TTarjotin>(Olio);
      t->SetNimi(K.GetText(11));
      t->SetKuvaus(K.GetText(13));
      t->SetLuokkaHaku(K.GetText(15));
      t->SetLuokkaHakuVainLuku(K.GetText(16));
      t->SetOpintojaksoTarjotin(K.GetBoolean(17));
      t->SetJakso(VakriImportOlio<TJakso>(K, 52, S, vakrityyppi::Jakso));
      t->SetIlmAlkaa(K.GetDateTime(60));
      t->SetIlmLoppuu(K.GetDateTime(61));
      t->SetMaxTuplia(GetCompact(K, 70));
      t->SetMaxValintoja(GetCompact(K, 71));
      t->SetMaxValintojaVvt(K.GetMurto(72));
      t->SetNakyyHoplossa(K.GetBoolean(80));
      t->SetNaytaRyhmanOpt(K.GetBoolean(81));
      t->SetSalliKurssiTuplaValinta(K.GetBoolean(82));
      t->SetNaytaRyhmanOppLkm(K.GetBoolean(83));
      t->SetNaytaHoplossaAina(K.GetBoolean(84));
      t->SetTunnusMuut(K.GetText(100));
      // The settings for others sit 100 above their own counterparts: 60 and 61 become 160 and
      // 161, 71 and 72 become 171 and 172, and 80 becomes 180.
      t->SetIlmAlkaaMuut(K.GetDateTime(160));
      t->SetIlmLoppuuMuut(K.GetDateTime(161));
      t->SetMaxValintojaMuut(GetCompact(K, 171));
      t->SetMaxValintojaVvtMuut(K.GetMurto(172));
      t->SetNakyyHoplossaMuut(K.GetBoolean(180));
      t->UpdateSortedLists();
      return;
    }
    case vakrityyppi::SijGrid: {
      auto* g = VakriImportAs<TSijGrid>(Olio);
      g->SetNimi(K.GetText(11));
      GetOlioLista(K, 300, g->Paivat(), S, {vakrityyppi::SijGridPaiva}, true);
      // Empty places are cut from the end only: a list of a, null, b, null becomes a, null, b. A
      // gap in the middle stays, so the days after it keep their positions. An all-empty list ends
      // up with no items, which the count test handles.
      while (g->Paivat()->Count() > 0 && !g->Paivat()->Items(g->Paivat()->Count() - 1))
        g->Paivat()->Delete(g->Paivat()->Count() - 1);
      g->SetMinuutitOletuksena(GetCompact(K, 403) == 1);
      g->SetTuntiNumerotAlkaa(GetDecimalText(K, 501, -1));
      g->SetKestoArray(StrToIntArray(K.GetText(400)));
      g->SetPauseArray(StrToIntArray(K.GetText(401)));
      g->SetMinsPerVvt(GetCompact(K, 402));
      g->SetJaksotusKerroin(GetFraction(K, 500));
      // Stays after the setters, so the grid is complete when it converts itself; a true result is
      // passed on as a flag for the whole school.
      if (g->ConvertSijGrid()) VakriImportLisaaConvert(S, convSijGridit);
      return;
    }
    case vakrityyppi::SijGridPaiva: {
      auto* d = VakriImportAs<TSijGridPaiva>(Olio);
      d->SetNimi(K.GetText(11));
      GetOlioLista(K, 100, d->Tunnit(), S, {vakrityyppi::SijGridTunti}, true);
      return;
    }
    case vakrityyppi::SijGridTunti: {
      auto* t = VakriImportAs<TSijGridTunti>(Olio);
      t->SetNimi(K.GetText(11));
      t->SetAlkaa(GetCompact(K, 20));
      t->SetKesto(GetCompact(K, 22));
      t->SetVvt(VakriImportVvt(K, 23, 24));
      t->SetTuntiTyyppi(GetCompact(K, 25));
      t->SetAltTunti(VakriImportOlio<TSijGridTunti>(K, 30, S, vakrityyppi::SijGridTunti));
      t->SetAltEmo(VakriImportOlio<TSijGridTunti>(K, 31, S, vakrityyppi::SijGridTunti));
      return;
    }
    case vakrityyppi::SelkarSarakeHaku: {
      auto* h = VakriImportAs<TSelkarSarakeHaku>(Olio);
      h->SetNimi(K.GetText(11));
      h->SetNro(GetCompact(K, 20));
      h->SetHakuBase(GetCompact(K, 21));
      h->SetHakuKanta(K.GetText(22));
      h->SetHaku(K.GetText(23));
      return;
    }
    case vakrityyppi::KiertoTuntiKaavio: {
      auto* k = VakriImportAs<TKiertoTuntiKaavio>(Olio);
      k->SetNimi(K.GetText(11));
      GetOlioLista(K, 13, k->Positiot(), S, {vakrityyppi::KiertoTuntiPositio}, true);
      return;
    }
    case vakrityyppi::KiertoTuntiPositio: {
      auto* p = VakriImportAs<TKiertoTuntiPositio>(Olio);
      p->SetNimi(K.GetText(11));
      p->SetKaavio(VakriImportOlio<TKiertoTuntiKaavio>(K, 13, S, vakrityyppi::KiertoTuntiKaavio));
      GetOlioLista(K, 14, p->Tunnit(), S, {vakrityyppi::KiertoTuntiPositioTunti}, true);
      return;
    }
    case vakrityyppi::KiertoTuntiPositioTunti: {
      auto* t = VakriImportAs<TKiertoTuntiPositioTunti>(Olio);
      t->SetPositio(VakriImportOlio<TKiertoTuntiPositio>(K, 13, S, vakrityyppi::KiertoTuntiPositio));
      t->SetPaiva(K.GetInt(14));
      t->SetTunti(VakriImportOlio<TSijGridTunti>(K, 15, S, vakrityyppi::SijGridTunti));
      return;
    }
    case vakrityyppi::Koulu:
      VakriImportKoulu(K, VakriImportAs<TVakriKoulu>(Olio));
      return;
    default:
      return;
  }
}

// ===========================================================================
// TVakriKantaImport
// ===========================================================================

void TVakriKantaImport::AddUusiKortti(TRekKorttiBase& K) {
  // First pass over a card. Only the few fields the create calls need are read here; the rest
  // waits for HandleKortti, because the objects it refers to may not exist yet.
  if (VakriImportTyhja(K)) return;
  const int32_t tyyppi = GetCompact(K, vakrikortti::KenttaTyyppi);
  // A card without a type code creates nothing and is no error; HandleKortti skips such a card too
  // if it finds an object for it.
  if (tyyppi == 0) return;
  if (tyyppi < 0 || tyyppi > 255) throw ERangeError(QStringLiteral("Range check error"));
  const QString tunnistus = K.GetText(3);
  const QString nimi = K.GetText(11);
  const QString nimi2 = K.GetText(12);
  const QString lyhenne = K.GetText(10);
  const int32_t korttiNro = GetCompact(K, 250);
  const auto t = static_cast<uint8_t>(tyyppi);
  TVakriBaseClass* uusi = nullptr;
  if (t == vakrityyppi::Koulu) {
    // Kept in FKoulu at once, since every other object is created through the school. The school's
    // card therefore has to come before all others; any other typed card that arrives earlier
    // raises TVakriImportError.
    auto* koulu = new TVakriKoulu();
    FKoulu = koulu;
    uusi = koulu;
  } else {
    if (!FKoulu) throw TVakriImportError(QStringLiteral("Object not found: %1").arg(K.kortti()));
    switch (t) {
      case vakrityyppi::Oppilas:
      case vakrityyppi::Opettaja:
      case vakrityyppi::Huone:
      case vakrityyppi::MuuResurssi:
      case vakrityyppi::Henkilokunta:
        uusi = FKoulu->CreateResurssi(t, korttiNro, tunnistus, nimi, nimi2, lyhenne, QString(), QString(), QString());
        break;
      case vakrityyppi::Ryhma:
      case vakrityyppi::Luokka:
      case vakrityyppi::ToisenKoulunRyhma:
      case vakrityyppi::MuuTehtava: {
        TRyhma* g = FKoulu->CreateRyhma(t, nullptr, lyhenne, QString());
        const QByteArray crc = K.Get(260);
        // At most the first four bytes go into the 32-bit check value, and an empty field leaves
        // the new group's value alone.
        if (!crc.isEmpty()) g->SetSelkarTarkistusCrc(static_cast<uint32_t>(RawToInt(crc.left(4))));
        uusi = g;
        break;
      }
      case vakrityyppi::Palkki:
      case vakrityyppi::ToisenKoulunPalkki:
      case vakrityyppi::Varaus:
      case vakrityyppi::VirtuaaliPalkki:
      case vakrityyppi::MuuTyoPalkki:
        // Five bar types share this call, which is not told the type; SetTyyppi below is what sets
        // them apart. Group, period and links come later, from VakriImportPalkki.
        uusi = FKoulu->CreatePalkki(nullptr);
        break;
      case vakrityyppi::SijoitusTyyppi: uusi = FKoulu->CreateSijoitustyyppi(nimi, lyhenne); break;
      case vakrityyppi::PalkinResurssinTieto: uusi = FKoulu->CreatePalkinResurssinTieto(nullptr); break;
      case vakrityyppi::Projekti: uusi = FKoulu->CreateProjekti(nimi, lyhenne); break;
      case vakrityyppi::TALaji: uusi = FKoulu->CreateTALaji(nimi); break;
      case vakrityyppi::Kurssi: uusi = FKoulu->CreateKurssi(0, tunnistus, nimi, lyhenne); break;
      case vakrityyppi::JaksoJarj: uusi = FKoulu->CreateJaksoJarj(nimi); break;
      case vakrityyppi::Jakso: uusi = FKoulu->CreateJakso(nullptr, nimi, 0, 0); break;
      case vakrityyppi::Tarjotin: uusi = FKoulu->CreateTarjotin(nimi); break;
      case vakrityyppi::SijGrid: uusi = FKoulu->CreateSijGrid(nimi); break;
      case vakrityyppi::SijGridPaiva: uusi = FKoulu->CreateSijGridPaiva(nimi); break;
      case vakrityyppi::SijGridTunti: uusi = FKoulu->CreateSijGridTunti(nimi); break;
      case vakrityyppi::SelkarSarakeHaku: uusi = FKoulu->CreateSelkarSarakeHaku(nimi); break;
      case vakrityyppi::KiertoTuntiKaavio: uusi = FKoulu->CreateKiertoTuntiKaavio(nimi); break;
      case vakrityyppi::KiertoTuntiPositio: uusi = FKoulu->CreateKiertoTuntiPositio(nimi); break;
      case vakrityyppi::KurssiTyyppi: uusi = FKoulu->CreateKurssityyppi(nimi); break;
      case vakrityyppi::KiertoTuntiPositioTunti: uusi = FKoulu->CreateKiertoTuntiPositioTunti(); break;
      // An unknown code creates no object and raises no error here. HandleKortti then finds
      // nothing under that card number and does raise one, except for the codes it lets pass.
      default: break;
    }
  }
  if (uusi) {
    // The card number becomes the index under which HandleKortti and references on other cards
    // look the object up. It is set only where creation left the index at 0. The sign test comes
    // first because the cast would turn -1 into 4294967295.
    if (uusi->Idx() == 0) {
      if (K.kortti() < 0) throw ERangeError(QStringLiteral("Range check error"));
      uusi->SetIdx(static_cast<uint32_t>(K.kortti()));
    }
    uusi->SetTyyppi(t);
    // Lists kept in index order took the object in while it had none.
    if (t == vakrityyppi::TALaji) FKoulu->SortAgainIn(FKoulu->TALajit(), uusi);
    if (t == vakrityyppi::SelkarSarakeHaku) FKoulu->SortAgainIn(FKoulu->SelkarSarakeHaut(), uusi);
  }
  // Runs after index, type and list order are settled, once for each typed card, even when the
  // card's code created nothing.
  if (FKoulu) FKoulu->HandleUudetOliot();
}

TVakriBaseClass* TVakriKantaImport::HandleKortti(TRekKorttiBase& K) {
  // Second pass over a card. Null means the card was skipped; otherwise the result is the object
  // just filled, which the caller does not get to own, as the school still finds it by its index.
  if (VakriImportTyhja(K)) return nullptr;
  if (K.kortti() < 0) throw ERangeError(QStringLiteral("Range check error"));
  // Looked up with type 0, before the card's type code has been read. With no school yet, every
  // card counts as having no object.
  TVakriBaseClass* o = FKoulu ? FKoulu->FindOlio(static_cast<uint32_t>(K.kortti()), 0) : nullptr;
  const int32_t tyyppi = GetCompact(K, vakrikortti::KenttaTyyppi);
  if (!o) {
    // Code 35 and work-time types may name objects this client never keeps.
    if (tyyppi == 35 || tyyppi == vakrityyppi::TALaji) return nullptr;
    throw TVakriImportError(QStringLiteral("Object not found: %1").arg(K.kortti()));
  }
  if (tyyppi < 0 || tyyppi > 255) throw ERangeError(QStringLiteral("Range check error"));
  // A card without a type code leaves its object as it was.
  if (tyyppi == 0) return nullptr;
  // The type is set before the fields are read, so a reservation can turn into an ordinary bar,
  // both being TPalkki. A code that needs another class ends in EInvalidCast inside
  // LueVakriOlionKentat.
  o->SetTyyppi(static_cast<uint8_t>(tyyppi));
  LueYhteisetKentat(K, o);
  LueVakriOlionKentat(K, o, static_cast<uint8_t>(tyyppi));
  return o;
}

bool TVakriKantaImport::DeleteOlio(uint32_t Idx) {
  TVakriBaseClass* o = FKoulu ? FKoulu->FindOlio(Idx, 0) : nullptr;
  // The school's own index is refused: freeing the school here would leave
  // the importer and every window on a freed school; it goes only with its
  // whole file.
  if (!o || o == FKoulu) return false;
  // The object is detached from the rest of the school while it is still whole. An Exception here
  // is logged and the removal goes on; an error of any other type leaves the function before
  // anything is freed.
  try {
    FKoulu->IrrotaPoistettu(o);
  } catch (const Exception& e) {
    TVakriLog::Error(QStringLiteral("TVakriKantaImport.HandleBeforeDelete"),
                     QStringLiteral("Object cannot handle: %1, type: %2").arg(o->Idx()).arg(o->Tyyppi()), e, FKoulu);
  }
  // An object waiting in the school's change round is freed by that round
  // (or with the school), so the round never meets a freed object.
  if (FKoulu->ChangeList()->IndexOf(VakriItem(o)) >= 0)
    o->SetDeleted(dsPoistettu);
  else
    delete o;
  // True covers both outcomes, freed at once or only marked as deleted, so a caller must not use a
  // pointer to the object after this.
  return true;
}

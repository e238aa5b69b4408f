/*
 * Converts the settings of five kinds of summary printout to and from a text of key#value lines,
 * and stores that text on a card in the report store. Saving runs from Tallenna through Maaritys
 * to the virtual SaveData, where the base class writes its lines before the derived class adds its
 * own. Reading runs from RestoreData through LueMaaritys, which cuts the text into lines and hands
 * each to the virtual LueRivi, where the base class again gets the first try. A key therefore has
 * to agree in SaveData, LueRivi and the list of line starts below.
 */
#include "registry/summaries/YhtVetoAsetukset.h"

#include <algorithm>
#include <array>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Interaction.h"
#include "Utils/DesktopServices.h"
#include "record/kanta.h"

namespace {

// Every key of every kind: a line ends only at a CR LF followed by one of
// these, so a byte-string value may hold CR LF.
constexpr std::array<const char*, 34> kYhtRivinAlut = {
    "OTSIKKOSTR#", "ALLEKIRJ#", "VAAKAAN#", "AAKK#",      "OPISK#",     "TUNN#",   "TYHJ#",    "LAPS#",
    "TYYP#",       "ARVOSAN#",  "KESKIARV#", "YHDARV#",   "OPE#",       "OV#",     "OP#",      "TKI#",
    "OSP#",        "TUNNIT#",   "ALKU#",     "LOPPU#",    "RAJAUS#",    "VUOSI#",  "JAKSO#",   "VAHINTAAN#",
    "ENINTAAN#",   "POLOTYYP#", "LYHNIM#",   "HENK#",     "RYHM#",      "MERKSYYT#", "VALITUT#", "TILASTO#",
    "VAINEKA#",    "HISTORIA#"};

// Kind words as Poista compares them. They must stay in lower case, because the word read from the
// card is lowered first.
const char* const kYhtLajiSanat[] = {"arvyht", "valyht", "poisyht", "tilasto", "kaytyht"};

// The value goes in raw, with no escaping. A reader finds its end only by the known key that
// follows, so a key missing from kYhtRivinAlut would be swallowed into the value of the line
// before it.
void YhtRivi(QByteArray& R, const char* Avain, const QByteArray& Arvo) {
  R += Avain;
  R += '#';
  R += Arvo;
  R += "\r\n";
}
void YhtRivi(QByteArray& R, const char* Avain, bool Arvo) { YhtRivi(R, Avain, QByteArray(Arvo ? "1" : "0")); }
void YhtRivi(QByteArray& R, const char* Avain, int32_t Arvo) { YhtRivi(R, Avain, QByteArray::number(Arvo)); }

// A decimal value; 0 for a non-number.
int64_t YhtLuku(const QByteArray& Arvo, bool* Ok = nullptr) {
  bool ok = false;
  const int64_t n = Arvo.trimmed().toLongLong(&ok);
  // Ok lets a caller tell a real 0 from text that is no number; LueRivi needs this for TYYP.
  if (Ok) *Ok = ok;
  return ok ? n : 0;
}
// Only the number 1 is true. An empty value, "2" or a word all read as false, while " 1 " is true
// because YhtLuku trims.
bool YhtTotuus(const QByteArray& Arvo) { return YhtLuku(Arvo) == 1; }

// Kohta may equal the text size, as it does after a closing CR LF; no key fits there and the
// result is false. The comparison includes the "#", so "OPE#" is not mistaken for "OP#".
bool YhtAlkaaAvaimella(const QByteArray& Teksti, qsizetype Kohta) {
  for (const char* a : kYhtRivinAlut) {
    const qsizetype n = static_cast<qsizetype>(qstrlen(a));
    if (Teksti.size() - Kohta >= n && std::equal(a, a + n, Teksti.constData() + Kohta)) return true;
  }
  return false;
}

void YhtLaajuusRivit(QByteArray& R, const TYhtLaajuudet& L) {
  YhtRivi(R, "OV", L.Opintoviikot);
  YhtRivi(R, "OP", L.Opintopisteet);
  YhtRivi(R, "TKI", L.TKIPisteet);
  YhtRivi(R, "OSP", L.Osaamispisteet);
  YhtRivi(R, "TUNNIT", L.Tunnit);
}

bool YhtLueLaajuus(TYhtLaajuudet& L, const QByteArray& Avain, const QByteArray& Arvo) {
  // Picks the flag that the key names, so the conversion is written once. A null pointer means the
  // key is not an extent unit, and the caller goes on to its own keys.
  bool* kohde = Avain == "OV"       ? &L.Opintoviikot
                : Avain == "OP"     ? &L.Opintopisteet
                : Avain == "TKI"    ? &L.TKIPisteet
                : Avain == "OSP"    ? &L.Osaamispisteet
                : Avain == "TUNNIT" ? &L.Tunnit
                                    : nullptr;
  if (!kohde) return false;
  *kohde = YhtTotuus(Arvo);
  return true;
}

// VUOSI and JAKSO: an empty value means nothing chosen.
void YhtValintaRivi(QByteArray& R, const char* Avain, bool Valittu, int32_t Arvo) {
  // A chosen 0 is written as "0" and stays distinct from nothing chosen, which leaves the value
  // empty.
  YhtRivi(R, Avain, Valittu ? QByteArray::number(Arvo) : QByteArray());
}
void YhtLueValinta(const QByteArray& Arvo, bool& Valittu, int32_t& Luku) {
  // "VUOSI#" gives false and 0, "VUOSI#2" gives true and 2. Text that is no number still counts as
  // chosen, with the value 0.
  Valittu = !Arvo.isEmpty();
  Luku = Valittu ? static_cast<int32_t>(YhtLuku(Arvo)) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// TYhteenveto

TYhteenveto::TYhteenveto() : FKortti(std::make_unique<TRekKortti>()) { Tyhjaa(); }

// Defined here because the header only forward-declares TRekKortti, and unique_ptr needs the
// complete type to delete it.
TYhteenveto::~TYhteenveto() = default;

// While the base constructor runs, this version is called even for a derived object, so each
// derived constructor calls its own Tyhjaa again. FNumero is lost here: set the number after
// clearing, not before. FKanta is kept, so the record still points at the same store.
void TYhteenveto::Tyhjaa() {
  FNumero = -1;
  FNimi.clear();
  FKaikkiKoulut = false;
  FOikeusRyhma = -1;
  FTulIdx = TulosteidenOmistaja();
  FOtsikko.clear();
  FValitutLista.clear();
}

void TYhteenveto::SaveData(QByteArray& Rivit) const {
  QString otsikko = FOtsikko;
  // A line break in the title becomes plain characters: "A", CR LF, "B" is stored as "A#13#10B".
  // Otherwise a second title row starting like a key would be read as a new line.
  otsikko.replace(QStringLiteral("\r\n"), QStringLiteral("#13#10"));
  YhtRivi(Rivit, "OTSIKKOSTR", StrToRaw(otsikko));
  YhtRivi(Rivit, "ALLEKIRJ", FAllekirj);
  YhtRivi(Rivit, "VAAKAAN", FTulVaakaan);
  YhtRivi(Rivit, "AAKK", StrToRaw(FAakk));
  YhtRivi(Rivit, "OPISK", FOpiskelijat);
  YhtRivi(Rivit, "TUNN", FTunnisteet);
  YhtRivi(Rivit, "TYHJ", FEiTyhjia);
  YhtRivi(Rivit, "LAPS", FEiLapsia);
  YhtRivi(Rivit, "TYYP", FYhtTyyppi);
  YhtRivi(Rivit, "VALITUT", FValitutLista);
}

// False tells the derived class that the key is still unclaimed, so it must be returned for each
// key not handled here.
bool TYhteenveto::LueRivi(const QByteArray& Avain, const QByteArray& Arvo) {
  if (Avain == "OTSIKKOSTR") {
    QString t = RawToStr(Arvo);
    t.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
    FOtsikko = t;
  } else if (Avain == "ALLEKIRJ") {
    FAllekirj = YhtTotuus(Arvo);
  } else if (Avain == "VAAKAAN") {
    FTulVaakaan = static_cast<int32_t>(YhtLuku(Arvo));
  } else if (Avain == "AAKK") {
    FAakk = RawToStr(Arvo);
  } else if (Avain == "OPISK") {
    FOpiskelijat = static_cast<int32_t>(YhtLuku(Arvo));
  } else if (Avain == "TUNN") {
    FTunnisteet = YhtTotuus(Arvo);
  } else if (Avain == "TYHJ") {
    FEiTyhjia = YhtTotuus(Arvo);
  } else if (Avain == "LAPS") {
    FEiLapsia = YhtTotuus(Arvo);
  } else if (Avain == "TYYP") {
    bool ok = false;
    const int64_t n = YhtLuku(Arvo, &ok);
    // Unlike the other numbers, an unreadable type becomes 1 and not 0.
    FYhtTyyppi = ok ? static_cast<int32_t>(n) : 1;
  } else if (Avain == "VALITUT") {
    FValitutLista = Arvo;
  } else {
    return false;
  }
  return true;
}

QByteArray TYhteenveto::Maaritys() const {
  QByteArray r;
  SaveData(r);
  return r;
}

// For "OTSIKKOSTR#A" CR LF "VAAKAAN#1" CR LF, the CR LF at 12 is followed by a key at 14, so the
// first line is 0 to 12 and the next starts at 14. The CR LF at 23 has nothing after it, so the
// second line is handled as the last one.
void TYhteenveto::LueMaaritys(const QByteArray& Teksti) {
  qsizetype alku = 0;
  while (alku < Teksti.size()) {
    qsizetype loppu = -1;
    // A CR LF with no key behind it belongs to the value, and the search moves on past it.
    for (qsizetype i = Teksti.indexOf("\r\n", alku); i >= 0; i = Teksti.indexOf("\r\n", i + 1))
      if (YhtAlkaaAvaimella(Teksti, i + 2)) {
        loppu = i;
        break;
      }
    qsizetype seuraava = 0;
    if (loppu < 0) {
      // No further key follows, so this is the last line. It ends at its first CR LF or at the end
      // of the text, and anything after that is dropped; the last value written therefore cannot
      // hold a CR LF.
      loppu = Teksti.indexOf("\r\n", alku);
      if (loppu < 0) loppu = Teksti.size();
      seuraava = Teksti.size();
    } else {
      seuraava = loppu + 2;
    }
    const QByteArray rivi = Teksti.mid(alku, loppu - alku);
    alku = seuraava;
    // Only the first "#" separates, so a value may contain more of them, as the stored title does.
    const qsizetype risu = rivi.indexOf('#');
    if (rivi.isEmpty() || risu < 0) continue;
    // The result is ignored on purpose: an unknown key is passed over and reading continues.
    LueRivi(rivi.left(risu), rivi.mid(risu + 1));
  }
}

// An empty name or a class without a kind returns false before anything is changed or shown. Later
// failures show a message box, but by then the owner school may already have been changed in the
// record.
bool TYhteenveto::Tallenna(int32_t Koulu) {
  if (FNimi.isEmpty()) return false;
  TTulosteLaji laji;
  if (!Laji(laji)) return false;
  // With no number yet, a school set earlier is replaced: if it was 5, the user's own is 3 and
  // Koulu is a writable 7, the owner goes from 5 to 3 to 7. A definition that has a number keeps
  // its school, and Koulu is ignored.
  if (FNumero <= 0 && FTulIdx >= 0) {
    // A new definition belongs to the user's printout-settings school.
    FKaikkiKoulut = false;
    FTulIdx = TulosteidenOmistaja();
  }
  if (FTulIdx < 0) FTulIdx = TulosteidenOmistaja();
  // Saved under a name in a school the user chose: filed under that school
  // (and listed there), unless the user could not write it there again.
  if (FNumero <= 0 && Koulu > 0 && !TulosteVainLuku(Koulu)) FTulIdx = Koulu;
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  const QString otsikko = LocText(242, QStringLiteral("Tallennus epäonnistui!"));
  if (!varasto) {
    ShowMessageBox(LocText(7650, QStringLiteral("Tallentaminen epäonnistui!")), otsikko, MB_OK | MB_ICONERROR);
    return false;
  }
  KirjoitaTulosteenYhteiset(*FKortti, laji, FNimi, FTulIdx, FKaikkiKoulut, FOikeusRyhma);
  FKortti->Add(tulostevarasto::KenttaMaaritys, Maaritys());
  FKortti->SetKanta(varasto);
  const int32_t nro = KirjoitaTulosteKortti(*FKortti, FNumero);
  if (nro <= 0) {
    // The server did not write it: say so rather than keep a number that
    // names nothing.
    ShowMessageBox(LocText(7650, QStringLiteral("Tallentaminen epäonnistui!")), otsikko, MB_OK | MB_ICONERROR);
    return false;
  }
  // Taken over only after a successful write, so a failed save leaves the old number and can be
  // tried again.
  FNumero = nro;
  return true;
}

// The settings change only once the card has been read; on failure they keep their earlier values,
// though the card object itself has been emptied.
bool TYhteenveto::RestoreData() {
  using namespace tulostevarasto;
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  FKortti->Clear();
  if (!varasto || FNumero <= 0) return false;
  FKortti->SetKanta(varasto);
  if (!FKortti->Read(FNumero)) return false;
  FNimi = FKortti->GetText(KenttaNimi);
  FTulIdx = FKortti->GetLink(KenttaOmistaja);
  // A card without a usable owner link is treated as belonging to school 1.
  if (FTulIdx <= 0) FTulIdx = 1;
  FKaikkiKoulut = FKortti->Get(KenttaKaikkiKoulut) == "1";
  FOikeusRyhma = FKortti->GetLink(KenttaVainRyhma);
  FOtsikko.clear();
  // Only keys present in the text are assigned. Other fields keep what they held, so call Tyhjaa
  // and then SetNumero before opening another definition in the same record.
  LueMaaritys(FKortti->Get(KenttaMaaritys));
  return true;
}

// The card is read again so that its kind comes from the store and not from this object's class. A
// card of any other kind is left alone and false is returned without a message. FNimi takes the
// stored name, and FNumero is not reset after the deletion.
bool TYhteenveto::Poista() {
  using namespace tulostevarasto;
  TKanta* varasto = FNumero > 0 ? EtsiTulosteVarasto(FKanta) : nullptr;
  if (!varasto) return false;
  FKortti->Clear();
  FKortti->SetKanta(varasto);
  if (!FKortti->Read(FNumero)) return false;
  FNimi = FKortti->GetText(KenttaNimi);
  const QByteArray sana = FKortti->Get(KenttaLaji).toLower();
  if (std::none_of(std::begin(kYhtLajiSanat), std::end(kYhtLajiSanat), [&](const char* s) { return sana == s; }))
    return false;
  if (PoistaTulosteKortti(varasto, FNumero)) return true;
  ShowMessageBox(LocText(6820, QStringLiteral("Tulosteiden poistossa virheitä!")),
                 LocText(6821, QStringLiteral("Tulosteiden poistaminen")), MB_OK | MB_ICONERROR);
  return false;
}

// Answers for the school now in FTulIdx, so it describes a stored definition only after
// RestoreData or SetKoulu has set that school.
bool TYhteenveto::ReadOnly() const { return TulosteVainLuku(FTulIdx); }

// ---------------------------------------------------------------------------
// The kinds

void TArvyhteenveto::Tyhjaa() {
  TYhteenveto::Tyhjaa();
  Arvosanat.clear();
  // One raw byte of value 1, not the character "1". It is saved and read back as bytes, without
  // number conversion.
  Keskiarvo = QByteArray(1, '\x01');
  SamanNim = true;
  Opettaja.clear();
  Laajuudet = TYhtLaajuudet();
  Aikarajaus = QByteArray(1, '\x01');
  Alkupvm.clear();
  Loppupvm.clear();
  HuomioiHistoria = false;
  EnsimmainenSuoritus = false;
}

void TArvyhteenveto::SaveData(QByteArray& R) const {
  TYhteenveto::SaveData(R);
  YhtRivi(R, "ARVOSAN", Arvosanat);
  YhtRivi(R, "KESKIARV", Keskiarvo);
  YhtRivi(R, "YHDARV", SamanNim);
  YhtRivi(R, "OPE", Opettaja);
  YhtLaajuusRivit(R, Laajuudet);
  YhtRivi(R, "ALKU", Alkupvm);
  YhtRivi(R, "LOPPU", Loppupvm);
  YhtRivi(R, "RAJAUS", Aikarajaus);
  YhtRivi(R, "HISTORIA", HuomioiHistoria);
  YhtRivi(R, "VAINEKA", EnsimmainenSuoritus);
}

bool TArvyhteenveto::LueRivi(const QByteArray& A, const QByteArray& V) {
  // The order of the tries is free of conflict only while no key here repeats one of the base
  // class or of the extent units, since the first match ends the search.
  if (TYhteenveto::LueRivi(A, V) || YhtLueLaajuus(Laajuudet, A, V)) return true;
  if (A == "ARVOSAN") Arvosanat = V;
  else if (A == "KESKIARV") Keskiarvo = V;
  else if (A == "YHDARV") SamanNim = YhtTotuus(V);
  else if (A == "OPE") Opettaja = V;
  else if (A == "ALKU") Alkupvm = V;
  else if (A == "LOPPU") Loppupvm = V;
  else if (A == "RAJAUS") Aikarajaus = V;
  else if (A == "HISTORIA") HuomioiHistoria = YhtTotuus(V);
  else if (A == "VAINEKA") EnsimmainenSuoritus = YhtTotuus(V);
  else return false;
  return true;
}

void TValintayhteenveto::Tyhjaa() {
  TYhteenveto::Tyhjaa();
  Vuosivalinta = Jaksovalinta = false;
  Vuosi = Jakso = 0;
  Laajuudet = TYhtLaajuudet();
}

void TValintayhteenveto::SaveData(QByteArray& R) const {
  TYhteenveto::SaveData(R);
  // The flag and its number share one line, so the number is not kept when the flag is off.
  YhtValintaRivi(R, "VUOSI", Vuosivalinta, Vuosi);
  YhtValintaRivi(R, "JAKSO", Jaksovalinta, Jakso);
  YhtLaajuusRivit(R, Laajuudet);
}

bool TValintayhteenveto::LueRivi(const QByteArray& A, const QByteArray& V) {
  if (TYhteenveto::LueRivi(A, V) || YhtLueLaajuus(Laajuudet, A, V)) return true;
  if (A == "VUOSI") YhtLueValinta(V, Vuosivalinta, Vuosi);
  else if (A == "JAKSO") YhtLueValinta(V, Jaksovalinta, Jakso);
  else return false;
  return true;
}

void TPoissayhteenveto::Tyhjaa() {
  TYhteenveto::Tyhjaa();
  Vahintaan.clear();
  Enintaan.clear();
  Aikarajaus = QByteArray(1, '\x01');
  Alkupvm.clear();
  Loppupvm.clear();
  Polotyypit.clear();
  LyhytNimi = false;
  Opettaja.clear();
  Henkkunta.clear();
  Ryhmittely.clear();
  Tunnit = false;
  // Emptied with the other lists, so an opened definition never keeps the
  // previous one's reasons.
  MerkintaSyyt.clear();
}

void TPoissayhteenveto::SaveData(QByteArray& R) const {
  TYhteenveto::SaveData(R);
  YhtRivi(R, "VAHINTAAN", Vahintaan);
  YhtRivi(R, "ENINTAAN", Enintaan);
  YhtRivi(R, "RAJAUS", Aikarajaus);
  YhtRivi(R, "ALKU", Alkupvm);
  YhtRivi(R, "LOPPU", Loppupvm);
  YhtRivi(R, "POLOTYYP", Polotyypit);
  YhtRivi(R, "MERKSYYT", MerkintaSyyt);
  YhtRivi(R, "LYHNIM", LyhytNimi);
  YhtRivi(R, "OPE", Opettaja);
  YhtRivi(R, "HENK", Henkkunta);
  YhtRivi(R, "RYHM", Ryhmittely);
  // The same key as an extent unit, but here it is this class's own flag. That works because this
  // class does not call YhtLueLaajuus.
  YhtRivi(R, "TUNNIT", Tunnit);
}

bool TPoissayhteenveto::LueRivi(const QByteArray& A, const QByteArray& V) {
  if (TYhteenveto::LueRivi(A, V)) return true;
  if (A == "VAHINTAAN") Vahintaan = V;
  else if (A == "ENINTAAN") Enintaan = V;
  else if (A == "RAJAUS") Aikarajaus = V;
  else if (A == "ALKU") Alkupvm = V;
  else if (A == "LOPPU") Loppupvm = V;
  else if (A == "POLOTYYP") Polotyypit = V;
  else if (A == "MERKSYYT") MerkintaSyyt = V;
  else if (A == "LYHNIM") LyhytNimi = YhtTotuus(V);
  else if (A == "OPE") Opettaja = V;
  else if (A == "HENK") Henkkunta = V;
  else if (A == "RYHM") Ryhmittely = V;
  else if (A == "TUNNIT") Tunnit = YhtTotuus(V);
  else return false;
  return true;
}

void TTilastoyhteenveto::Tyhjaa() {
  TYhteenveto::Tyhjaa();
  Tilastoitavat = TilastoBitti(tvYhteensa);
  Vuosivalinta = Jaksovalinta = false;
  Vuosi = Jakso = 0;
  Aikarajaus = QByteArray(1, '\x01');
  Alku.clear();
  Loppu.clear();
}

void TTilastoyhteenveto::SaveData(QByteArray& R) const {
  TYhteenveto::SaveData(R);
  // The set is stored as one decimal number: bits 0 and 3 give 1 + 8, written as "TILASTO#9".
  YhtRivi(R, "TILASTO", static_cast<int32_t>(Tilastoitavat));
  YhtValintaRivi(R, "VUOSI", Vuosivalinta, Vuosi);
  YhtValintaRivi(R, "JAKSO", Jaksovalinta, Jakso);
  YhtRivi(R, "RAJAUS", Aikarajaus);
  YhtRivi(R, "ALKU", Alku);
  YhtRivi(R, "LOPPU", Loppu);
}

bool TTilastoyhteenveto::LueRivi(const QByteArray& A, const QByteArray& V) {
  if (TYhteenveto::LueRivi(A, V)) return true;
  if (A == "TILASTO") {
    // A value no 16-bit set can hold is skipped; the rest is still read.
    const int64_t n = YhtLuku(V);
    // 65535 has all 16 bits set; 70000 would lose its upper bits in the cast, so the present set
    // is kept instead. Text that is no number arrives as 0 and empties the set.
    if (n >= 0 && n <= 65535) Tilastoitavat = static_cast<TTilastoValinnat>(n);
  } else if (A == "VUOSI") {
    YhtLueValinta(V, Vuosivalinta, Vuosi);
  } else if (A == "JAKSO") {
    YhtLueValinta(V, Jaksovalinta, Jakso);
  } else if (A == "RAJAUS") {
    Aikarajaus = V;
  } else if (A == "ALKU") {
    Alku = V;
  } else if (A == "LOPPU") {
    Loppu = V;
  } else {
    return false;
  }
  return true;
}

void TKaytosyhteenveto::Tyhjaa() {
  TYhteenveto::Tyhjaa();
  Arvosanat.clear();
  Keskiarvo = QByteArray(1, '\x01');
  SamanNim = true;
  Aikarajaus = QByteArray(1, '\x01');
  Alkupvm.clear();
  Loppupvm.clear();
}

void TKaytosyhteenveto::SaveData(QByteArray& R) const {
  TYhteenveto::SaveData(R);
  YhtRivi(R, "ARVOSAN", Arvosanat);
  YhtRivi(R, "KESKIARV", Keskiarvo);
  YhtRivi(R, "YHDARV", SamanNim);
  YhtRivi(R, "ALKU", Alkupvm);
  YhtRivi(R, "LOPPU", Loppupvm);
}

// These keys also occur in TArvyhteenveto. That is no clash, because a text passes only through
// the LueRivi chain of the object reading it; a key such as HISTORIA gives false here and is
// skipped.
bool TKaytosyhteenveto::LueRivi(const QByteArray& A, const QByteArray& V) {
  if (TYhteenveto::LueRivi(A, V)) return true;
  if (A == "ARVOSAN") Arvosanat = V;
  else if (A == "KESKIARV") Keskiarvo = V;
  else if (A == "YHDARV") SamanNim = YhtTotuus(V);
  else if (A == "ALKU") Alkupvm = V;
  else if (A == "LOPPU") Loppupvm = V;
  else return false;
  return true;
}

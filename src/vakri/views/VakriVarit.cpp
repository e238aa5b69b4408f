/*
 * Keeps the program's colour table and moves it between defaults, the school's stored block, the
 * settings window and look-ups by name. Three static tables steer this through pointers to
 * members: one gives every variable its default, one fixes which colours are stored and in what
 * order, and one describes the items shown to the user. LataaVarit resets the table and then lays
 * the stored block over it, while TallennaVarit writes the whole block back after a change.
 * Colours of resources and types are not in the table; they go to the server one object at a time.
 */
#include "vakri/views/VakriVarit.h"

#include <QHash>
#include <QString>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriPiirto.h"


namespace vakrivarit {

// Ties a variable's name to its place in the colour table, so one loop can reset all variables and
// another can find one by its name.
struct TMuuttuja {
  const char* Nimi;
  TColor TVakriVaritTaulu::* Vari;
  TColor Oletus;
  // Checked by VariNimesta only; AsetaVariNimelle finds a variable whatever this says.
  bool Nimettava;  // resolvable by name in markup
};

// The name text is made from the member itself, so the two cannot drift apart when a variable is
// renamed. VVN marks variables that VariNimesta passes over.
#define VV(n, d) {#n, &TVakriVaritTaulu::n, TColor(d), true}
#define VVN(n, d) {#n, &TVakriVaritTaulu::n, TColor(d), false}
// Defaults; the three derived ones are set by LataaVarit.
const TMuuttuja Muuttujat[] = {
    VV(clRyhTausta, 0xFFFFFF), VV(clRyhTaustaNil, 0xF4F4F4), VV(clRyhValinta, 0xE67300),
    VV(clRyhPaallekkaisyys, 0x4080FF), VV(clRyhLukittu, 0xC0C0C0), VV(clRyhTuplaValinta, 0x0000FF),
    VV(clRyhValittuOpp, 0x00FFFF), VV(clRyhText, 0x000000), VV(clRyhEiKohdeText, 0x008000),
    VV(clRyhEiJaksollaText, 0x0000FF), VV(clRyhToisenKoulunText, 0x808080), VV(clRyhRistikko, 0xB4B4B4),
    VV(clRyhValittuTausta, 0xFBEBDD), VV(clRyhKorostusTausta, 0x8000000F), VV(clRyhValittuLuokkaTausta, 0xEFEFEF),
    VV(clRyhSijoittamatonValinta, 0xFFBF80), VV(clRyhNegativeTausta, 0xD7FFFF), VV(clRyhMuuTyoTausta, 0xFBFFF0),
    VV(clRyhVarausTausta, 0xF0FFF4), VV(clRyhLiikaaTeksti, 0x0000FF), VV(clSijoitusTausta, 0xF0CAA6),
    VV(clSijoitusKorostus, 0x00FFFF), VV(clSijoitusTaustaVarattu, 0xC0DCC0), VV(clSijoitusText, 0x000000),
    VV(clSijoitusEiKohdeText, 0x008000), VV(clSijoitusTyhjaTaustaParil, 0xFFFFFF),
    VV(clSijoitusTyhjaTaustaParit, 0xFFFFFF), VV(clSijoitusMahdollinen, 0x00FF00), VV(clSijoitusOff, 0x00FFFF),
    VV(clSijRistikko, 0x949494), VVN(clSijApuViiva, 0xD7D7D7), VV(clSijMuuTyoTausta, 0xE4F3CD),
    VV(clTarjotinPalkkiTausta, 0xFCF3ED), VV(clTarjotinKetjuTausta, 0xC0DCC0),
    VV(clOpintojaksoTarjotinKetjuTausta, 0), VV(clTarjotinPalkkiHLight, 0x00FFFF),
    VV(clTulostusOtsikkoTausta, 0xC0DCC0), VV(clTulostusEiLukkarissaTausta, 0xDBDBDB),
    VV(clTulostusValituntiTausta, 0xEFEFEF), VV(clEriLuokkaAsteenValinta, 0x1058EF),
    VV(clInfoSarakeText, 0xFF000015), VV(clTarjotinRyhmaMin, 0x8080FF), VV(clTarjotinRyhmaMax, 0x00F0F0),
    VV(clResTunnistusError, 0x0000FF), VV(clResTunnistusWarning, 0x00F2F2), VV(clArvKirjaUpdated, 0xEBB17E),
    VV(clArvKirjaProblem, 0x6A6AFF), VV(clEiSallittuText, 0), VVN(clVersioLuonnosText, 0),
    VVN(clJulkMuutMerkki, 0x66E666), VVN(clJulkHoploMerkki, 0x00F5F5),
};
#undef VV
#undef VVN

// The school's block, in its order.
TColor TVakriVaritTaulu::* const Tallennettavat[] = {
    &TVakriVaritTaulu::clRyhValittuTausta,
    &TVakriVaritTaulu::clRyhKorostusTausta,
    &TVakriVaritTaulu::clSijoitusTyhjaTaustaParil,
    &TVakriVaritTaulu::clSijoitusTyhjaTaustaParit,
    &TVakriVaritTaulu::clTulostusOtsikkoTausta,
    &TVakriVaritTaulu::clTulostusValituntiTausta,
    &TVakriVaritTaulu::clRyhLukittu,
    &TVakriVaritTaulu::clInfoSarakeText,
    &TVakriVaritTaulu::clTarjotinRyhmaMin,
    &TVakriVaritTaulu::clTarjotinRyhmaMax,
    &TVakriVaritTaulu::clRyhToisenKoulunText,
};

// The part of the program an item belongs to, shown to the user through IkkunaTeksti. A new value
// needs its own case there, or its text stays empty.
enum TIkkuna { Kaikki, Ryhmittely, Sijoittelu, Tarjotin, Tulosteet, Valinnat, Perustiedot };
enum TLaji { Teksti, Tausta };

// One row of the settings window's first tab, pointing at the variable it shows. Several rows may
// share a text number: 13 and 15 both use 2973 and differ in being background or text.
struct TKohde {
  // Becomes FIdx of the listed item and is what Kohde searches for. It is not a position in the
  // table: 7 is skipped, so number 8 stands at position 7.
  int Nro;
  int TekstiNro;
  const char* Selite;
  TIkkuna Ikkuna;
  TLaji Laji;
  // Marks the items kept by the window's filter. Each item set to true here also has its variable
  // in Tallennettavat; one without it would not be part of the block that is saved.
  bool Muokattava;
  TColor TVakriVaritTaulu::* Vari;
  const char* Nimi;
};

// The last argument gives both the pointer and the name, as in the defaults table, so a row cannot
// name one variable and change another.
#define VK(n, t, s, i, l, m, v) {n, t, s, i, l, m, &TVakriVaritTaulu::v, #v}
const TKohde Kohteet[] = {
    VK(0, 2984, "Ryhmävalinta", Ryhmittely, Tausta, false, clRyhValinta),
    VK(1, 3186, "Päällekkäisyydet", Ryhmittely, Tausta, false, clRyhPaallekkaisyys),
    VK(2, 2983, "Tuplavalinta", Ryhmittely, Tausta, false, clRyhTuplaValinta),
    VK(3, 2982, "Tunteja valitulla jaksolla ja ryhmässä valitun luokan opiskelijoita", Ryhmittely, Teksti, false,
       clRyhText),
    VK(4, 2981, "Ei ole valitun luokan opiskelijoita", Ryhmittely, Teksti, false, clRyhEiKohdeText),
    VK(5, 2980, "Ei tunteja valitulla jaksolla", Ryhmittely, Teksti, false, clRyhEiJaksollaText),
    VK(6, 2979, "Ruudukko", Ryhmittely, Tausta, false, clRyhRistikko),
    VK(8, 2978, "Aktiivinen rivi", Kaikki, Tausta, false, clRyhValittuTausta),
    VK(9, 2977, "Aktiivisen opiskelijan valinnat", Ryhmittely, Tausta, false, clRyhValittuOpp),
    VK(10, 2976, "Hiirikursorin rivi", Kaikki, Tausta, false, clRyhKorostusTausta),
    VK(11, 2975, "Valittu luokka", Ryhmittely, Tausta, false, clRyhValittuLuokkaTausta),
    VK(12, 2974, "Kurssivalinta", Ryhmittely, Tausta, false, clRyhSijoittamatonValinta),
    VK(13, 2973, "Sijoitettu oppitunti", Sijoittelu, Tausta, false, clSijoitusTausta),
    VK(14, 2972, "Varaus työjärjestyksessä", Sijoittelu, Tausta, false, clSijoitusTaustaVarattu),
    VK(15, 2973, "Sijoitettu oppitunti", Sijoittelu, Teksti, false, clSijoitusText),
    VK(16, 2971, "Ryhmässä ei valitun luokan opiskelijoita", Sijoittelu, Teksti, false, clSijoitusEiKohdeText),
    VK(17, 2970, "Työjärjestyspohja parillisella jaksolla", Sijoittelu, Tausta, true, clSijoitusTyhjaTaustaParil),
    VK(18, 2969, "Työjärjestyspohja parittomalla jaksolla", Sijoittelu, Tausta, true, clSijoitusTyhjaTaustaParit),
    VK(19, 2968, "Sijoitus mahdollinen", Sijoittelu, Tausta, false, clSijoitusMahdollinen),
    VK(20, 2967, "Aktiivinen tuntipaikka", Sijoittelu, Tausta, false, clSijoitusOff),
    VK(21, 29, "Ryhmät", Tarjotin, Tausta, false, clTarjotinPalkkiTausta),
    VK(22, 2966, "Tarjotinpalkin otsikkorivi", Tarjotin, Tausta, false, clTarjotinKetjuTausta),
    VK(23, 2965, "Aktiivisen kurssin muut ryhmät", Tarjotin, Tausta, false, clTarjotinPalkkiHLight),
    VK(24, 2989, "Valitun jo sijoitetut tunnit", Sijoittelu, Tausta, false, clSijoitusKorostus),
    VK(25, 2986, "Otsikon väri", Tulosteet, Teksti, true, clTulostusOtsikkoTausta),
    VK(26, 2985, "Välitunnin väri", Tulosteet, Tausta, true, clTulostusValituntiTausta),
    VK(27, 2964, "Palkin tuntimäärä miinuksella", Ryhmittely, Tausta, false, clRyhNegativeTausta),
    VK(28, 2995, "Lukittu ryhmä", Kaikki, Tausta, true, clRyhLukittu),
    VK(29, 2994, "Resurssin muuta työtä", Ryhmittely, Tausta, false, clRyhMuuTyoTausta),
    VK(30, 2993, "Valinta väärän luokka-asteen ryhmässä", Valinnat, Teksti, false, clEriLuokkaAsteenValinta),
    VK(31, 2992, "Infosarake", Kaikki, Teksti, true, clInfoSarakeText),
    VK(32, 2991, "Ryhmässä liian vähän opiskelijoita", Valinnat, Tausta, true, clTarjotinRyhmaMin),
    VK(33, 2990, "Ryhmässä liikaa opiskelijoita", Valinnat, Tausta, true, clTarjotinRyhmaMax),
    VK(34, 2994, "Resurssin muuta työtä", Sijoittelu, Tausta, false, clSijMuuTyoTausta),
    VK(35, 7452, "Tiedot tulevat toiselta koululta", Ryhmittely, Teksti, true, clRyhToisenKoulunText),
    VK(36, 8126, "Resurssin varaus", Ryhmittely, Tausta, false, clRyhVarausTausta),
    VK(37, 8829, "Ryhmän maksimikoko ylitetty", Valinnat, Teksti, false, clRyhLiikaaTeksti),
    VK(38, 8830, "Arviointikirja tehty, ei muutoksia", Perustiedot, Tausta, false, clArvKirjaUpdated),
    VK(39, 8831, "Arviointikirja tehty, mutta ryhmässä muutoksia", Perustiedot, Tausta, false, clArvKirjaProblem),
    VK(40, 10186, "Tuntipohjan ruudukko", Sijoittelu, Tausta, false, clSijRistikko),
    VK(41, 11499, "Ei sallittu tieto", Kaikki, Teksti, false, clEiSallittuText),
    VK(42, 28834, "Opintojakson tarjotinpalkin otsikkorivi", Tarjotin, Tausta, false,
       clOpintojaksoTarjotinKetjuTausta),
};
#undef VK

QString IkkunaTeksti(TIkkuna i) {
  switch (i) {
    case Kaikki: return LocText(2988, QStringLiteral("Kaikki näkymät"));
    case Ryhmittely: return LocText(69, QStringLiteral("Ryhmittely"));
    case Sijoittelu: return LocText(103, QStringLiteral("Sijoittelu"));
    case Tarjotin: return LocText(28, QStringLiteral("Kurssitarjotin"));
    case Tulosteet: return LocText(16, QStringLiteral("Tulosteet"));
    case Valinnat: return LocText(26, QStringLiteral("Valinnat"));
    case Perustiedot: return LocText(102, QStringLiteral("Perustiedot"));
  }
  // Reached only for a value outside the enumeration.
  return QString();
}

// Names set for look-ups that are no colour variable.
QHash<QString, TColor>& Muut() {
  // Created on the first call, so look-ups do not depend on the order in which static objects are
  // set up.
  static QHash<QString, TColor> muut;
  return muut;
}

// Searches by number and returns null for one that is not listed, such as 7. The result points
// into a static table and stays valid.
const TKohde* Kohde(int Nro) {
  for (const TKohde& k : Kohteet)
    if (k.Nro == Nro) return &k;
  return nullptr;
}

bool Vahvista(size_t Lkm) {
  // A single colour is changed without asking; from two upwards the user must confirm the number.
  // Callers have already turned away an empty list.
  if (Lkm <= 1) return true;
  return VakriQuestionBox(
             LocText(3525, QStringLiteral("Haluatko muuttaa %d väritystä?")).replace(QStringLiteral("%d"), QString::number(Lkm)),
             LocText(196, QStringLiteral("Värin muutos?")), MB_YESNO) == IDYES;
}

// A refused request is shown with the server's own text.
void NaytaKielto(const QByteArray& Vastaus) {
  // An empty answer becomes a question mark, so the message box and the log line are never blank.
  const QString teksti = Vastaus.isEmpty() ? QStringLiteral("?") : RawToStr(Vastaus);
  TLog::Warning(QStringLiteral("VakriVarit"), QStringLiteral("colour request refused: %1").arg(teksti));
  VakriMessageBox(teksti, LocText(196, QStringLiteral("Värin muutos?")), MB_OK | MB_ICONWARNING);
}

}  // namespace vakrivarit

namespace vakrivarit {

void Oletukset(TVakriVaritTaulu& T) {
  // The loop must come first: these three have 0 as a placeholder in the table and get their real
  // values below, which the loop would otherwise overwrite.
  for (const TMuuttuja& m : Muuttujat) T.*m.Vari = m.Oletus;
  // Each channel 0xF4 is 244, and 87 percent of it is cut to 212, which gives 0xD4D4D4.
  T.clOpintojaksoTarjotinKetjuTausta = SkaalaaVari(0xF4F4F4, 87);
  T.clEiSallittuText = clOrvexRed;
  T.clVersioLuonnosText = clOrvexGreen;
}

}  // namespace vakrivarit

// A new table holds the defaults at once, so it can be read before any school has been loaded.
TVakriVaritTaulu::TVakriVaritTaulu() { vakrivarit::Oletukset(*this); }

// Returns the shared table itself, so a write through the reference is seen by every later reader.
TVakriVaritTaulu& VakriVarit() { return VakriPalvelut().Varit(); }

void LataaVarit(TVakriKoulu* Koulu, bool VainOletukset) {
  TVakriVaritTaulu& taulu = VakriVarit();
  // Resetting first means that colours missing from this school's block return to their defaults
  // instead of keeping those of the school loaded before.
  vakrivarit::Oletukset(taulu);
  if (VainOletukset || !Koulu) return;
  // The block is server input: a broken entry keeps its default and the
  // rest is read; an entry cut short by the block's end is not read.
  const QByteArray blokki = Koulu->VakriVaritStr();
  int pos = 0;
  QStringList rikki;
  for (TColor TVakriVaritTaulu::* vari : vakrivarit::Tallennettavat) {
    // Two bytes are needed for the next length. A block that ends here is accepted without a
    // warning, and the remaining colours keep their defaults, so an entry added at the end of
    // Tallennettavat still lets shorter stored blocks be read.
    if (pos + 2 > blokki.size()) break;
    // The length is 16 bits with the low byte first: the bytes 0x2C 0x01 give 44 + 256 = 300. The
    // casts matter because a plain char may be signed, and a byte from 0x80 up would then turn
    // negative.
    const int pituus = static_cast<uint8_t>(blokki[pos]) | (static_cast<uint8_t>(blokki[pos + 1]) << 8);
    if (pos + 2 + pituus > blokki.size()) {
      rikki << QStringLiteral("(cut)");
      break;
    }
    const QString teksti = RawToStr(blokki.mid(pos + 2, pituus));
    // Moves on before the text is parsed, so an entry that throws does not put the following ones
    // out of step.
    pos += 2 + pituus;
    try {
      taulu.*vari = StringToColor(teksti);
    } catch (const Exception&) {
      rikki << teksti;
    }
  }
  if (!rikki.isEmpty())
    TLog::Warning(QStringLiteral("LataaVarit"),
                  QStringLiteral("school %1: colours not read: %2").arg(Koulu->KouluId()).arg(rikki.join(QStringLiteral(", "))));
}

// Entries carry no names, only their position, so this must walk the same list in the same order
// as LataaVarit. Inserting or moving an entry would make stored blocks assign colours to the wrong
// variables.
QByteArray VakriVaritBlokki() {
  QByteArray blokki;
  const TVakriVaritTaulu& taulu = VakriVarit();
  for (TColor TVakriVaritTaulu::* vari : vakrivarit::Tallennettavat) blokki += PackText16(ColorToString(taulu.*vari));
  return blokki;
}

// Sends the complete block even when one colour changed. Without a school, a user with the right
// to change, or a server connection, it returns without sending anything.
void TallennaVarit(TVakriKoulu* Koulu) {
  if (!Koulu || !VakriUser() || !VakriUser()->SallittuChange()) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  QByteArray vastaus;
  if (!talk->ChangeMenuAsetukset(Koulu, VakriVaritBlokki(), 8, &vastaus)) vakrivarit::NaytaKielto(vastaus);
  // Runs after an accepted and a refused request alike.
  VakriUpdateNow();
}

bool TVakriVari::MuutaVari(TColor UusiVari) {
  // FColor is the colour from when the list was built. It is not updated here, so the list has to
  // be rebuilt with LuoVariLista before the item shows its new colour.
  if (UusiVari == FColor) return false;
  const vakrivarit::TKohde* k = vakrivarit::Kohde(FIdx);
  if (!k) return false;
  // The table must hold the new colour before saving, because the block is built from the table
  // and not from this item.
  VakriVarit().*k->Vari = UusiVari;
  TallennaVarit(FKoulu);
  return true;
}

void LuoVariLista(TVakriKoulu* Koulu, TVakriVariLista& Lista) {
  // Destroys the earlier items, so pointers taken from the list before this call must be dropped.
  Lista.clear();
  for (const vakrivarit::TKohde& k : vakrivarit::Kohteet) {
    auto v = std::make_unique<TVakriVari>();
    v->FIdx = k.Nro;
    v->FKoulu = Koulu;
    v->FNimi = QString::fromLatin1(k.Nimi);
    v->FColor = VakriVarit().*k.Vari;
    // The texts contain letters such as ä and are read as UTF-8, while the variable names are
    // plain identifiers for which Latin-1 is enough.
    v->FSelite = LocText(k.TekstiNro, QString::fromUtf8(k.Selite));
    v->FIkkuna = vakrivarit::IkkunaTeksti(k.Ikkuna);
    v->FTyyppi = k.Laji == vakrivarit::Teksti ? LocText(21, QStringLiteral("Teksti")) : LocText(2987, QStringLiteral("Tausta"));
    v->FEnabled = k.Muokattava;
    Lista.push_back(std::move(v));
  }
}

// Returns true if at least one item changed; an empty list, a refused confirmation or colours that
// already match give false. Each changed item saves the block by itself, so three changes lead to
// three save attempts.
bool MuutaVarit(TVakriKoulu* Koulu, const std::vector<TVakriVari*>& Varit, TColor Color) {
  if (Varit.empty()) return false;
  if (!vakrivarit::Vahvista(Varit.size())) return false;
  // Created after the question, so updates are held back only during the changes and not while the
  // user is deciding.
  TVakriHiljaa hiljaa;
  bool muutettu = false;
  for (TVakriVari* v : Varit) {
    if (!v) continue;
    // An item that already belongs to a school keeps it; the argument only fills the gap.
    if (!v->FKoulu) v->FKoulu = Koulu;
    if (v->MuutaVari(Color)) muutettu = true;
  }
  return muutettu;
}

// Sends one request for each object and returns true if at least one was accepted. Refusals are
// shown as they come and do not stop the rest.
bool MuutaVarit(TVakriKoulu* Koulu, const std::vector<TVakriBaseClass*>& Oliot, TColor Color) {
  if (Oliot.empty()) return false;
  if (!vakrivarit::Vahvista(Oliot.size())) return false;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!Koulu || !talk) return false;
  TVakriHiljaa hiljaa;
  bool muutettu = false;
  for (TVakriBaseClass* o : Oliot) {
    // Index 0 has no card on the server (the built-in reservation type).
    if (!o || o->Idx() == 0) continue;
    // Set in both typed branches below; any other class of object is skipped before the value is
    // used.
    TColor oletus;
    if (auto* t = dynamic_cast<TVakriTyypitys*>(o)) {
      // The request is left out only if the object has a colour of its own equal to the new one.
      // An object that merely shows the same default still gets a request, since its own colour is
      // not yet defined.
      if (t->VaritMaaritelty() && t->GetVari(1, 0) == Color) continue;
      oletus = VakriVarit().clSijoitusTaustaVarattu;
    } else if (auto* r = dynamic_cast<TResurssi*>(o)) {
      if (r->VaritMaaritelty() && r->GetVari(1, 0) == Color) continue;
      oletus = VakriVarit().clSijoitusTausta;
    } else {
      continue;
    }
    QByteArray vastaus;
    // A refused request is told, not reported as a change.
    if (talk->SetVarit(Koulu->KouluId(), o->Idx(), 0, Color, oletus, &vastaus))
      muutettu = true;
    else
      vakrivarit::NaytaKielto(vastaus);
    // Outside the if and else above, so it follows each request whatever the answer was.
    VakriUpdateNow();
  }
  return muutettu;
}

bool PalautaOletusVarit(TVakriKoulu* Koulu) {
  if (VakriQuestionBox(LocText(2998, QStringLiteral("Haluatko varmasti palauttaa Vakrin oletusvärit käyttöön?")),
                       LocText(3263, QStringLiteral("Vakrin värit")), MB_YESNO) != IDYES)
    return false;
  // Skips the stored block, so the table holds pure defaults; the save that follows then writes
  // them over the school's own colours. The order cannot be swapped, as saving reads the table.
  LataaVarit(Koulu, true);
  TallennaVarit(Koulu);
  // True tells that the user agreed and the table was reset, not what the server answered.
  return true;
}

// The first match wins: table variables, then the fixed names below, then names set at run time,
// and last whatever TextToColor makes of the text. The name comparisons are case-sensitive.
TColor VariNimesta(const QString& Name, TColor Default) {
  for (const vakrivarit::TMuuttuja& m : vakrivarit::Muuttujat)
    if (m.Nimettava && Name == QLatin1String(m.Nimi)) return VakriVarit().*m.Vari;
  static const struct {
    const char* Nimi;
    TColor Vari;
  } brandit[] = {{"clOrvexBlue", clOrvexBlue}, {"clOrvexRed", clOrvexRed}, {"clOrvexGreen", clOrvexGreen},
                 {"clOrvexOrange", clOrvexOrange}};
  for (const auto& b : brandit)
    if (Name == QLatin1String(b.Nimi)) return b.Vari;
  const auto it = vakrivarit::Muut().constFind(Name);
  if (it != vakrivarit::Muut().constEnd()) return it.value();
  try {
    return TextToColor(Name, Default);
  } catch (...) {
    // Any exception from the parsing ends in the caller's default, so an unreadable name never
    // throws out of here.
    return Default;
  }
}

// A name from the defaults table changes the shared table at once, for all who read it. Other
// names go into the look-up map, where a repeated name replaces the earlier colour. Nothing is
// saved to the server.
void AsetaVariNimelle(const QString& Name, TColor Color) {
  for (const vakrivarit::TMuuttuja& m : vakrivarit::Muuttujat)
    if (Name == QLatin1String(m.Nimi)) {
      VakriVarit().*m.Vari = Color;
      return;
    }
  vakrivarit::Muut().insert(Name, Color);
}

void PalautaVariNimet() {
  vakrivarit::Muut().clear();
  // Also undoes the changes made to table variables, and with them any loaded school colours;
  // LataaVarit has to be called with the school to get those back.
  LataaVarit(nullptr, true);
}

bool OnkoTummaVari(TColor Vari, int Raja) {
  // Resolves system colours to real ones first. Red is in the lowest byte and blue in the third.
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(Vari));
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  // The weights 77, 151 and 28 add up to 256, so white gives 255. With a limit of 100, pure red
  // (76) and pure blue (27) count as dark and pure green (150) does not.
  return (r * 77 + g * 151 + b * 28) / 256 < Raja;
}

TColor TekstiVariTaustalle(TColor Tausta, TColor Teksti) {
  // Steps in only when both colours are dark: black text on pure red becomes white. Light text on
  // a light background is returned as it is.
  return OnkoTummaVari(Tausta, 100) && OnkoTummaVari(Teksti, 100) ? clWhite : Teksti;
}

// Percentages from 0 to 100 keep each channel within its byte. Above that a channel can pass 255
// and the mask keeps just the low byte: 200 at 150 percent is 300, stored as 44.
TColor SkaalaaVari(TColor Vari, int Prosentti) {
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(Vari));
  // The factor is a 32-bit float on purpose: 10 at 90 percent gives 8.
  const float kerroin = static_cast<float>(Prosentti) / 100.0f;
  // Scales one channel and cuts the decimals instead of rounding. As a float, 0.9 is slightly too
  // small, so 10 becomes 8.9999998 and then 8; a double factor or rounding would change the
  // resulting colours.
  const auto osa = [&](int shift) {
    return static_cast<uint32_t>(static_cast<int>(static_cast<double>((c >> shift) & 0xFF) * static_cast<double>(kerroin))) &
           0xFF;
  };
  return static_cast<TColor>(osa(0) | (osa(8) << 8) | (osa(16) << 16));
}

// Reads the table on each call, so a caller gets the current colour after a change or a reload.
TColor SijoitusTaustaVari() { return VakriVarit().clSijoitusTausta; }
TColor SijoitusTaustaVarattuVari() { return VakriVarit().clSijoitusTaustaVarattu; }

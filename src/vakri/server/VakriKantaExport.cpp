/*
 * Turns timetabling objects into cards of numbered fields, stores the cards that changed and, in
 * export mode, collects a change record for each. SaveVakriOlio reads the object's card into
 * FRekKortti, lets KirjoitaYhteisetKentat and KirjoitaVakriOlionKentat write the fields over it,
 * and compares the bytes before and after. The object's index is its card number, so a new object
 * gets one from NumeroiVakriOlio first. FRekKortti is one shared buffer that saving, numbering and
 * ExportKanta all overwrite. Field numbers have a meaning only within an object type: 250 is a
 * registry card number on a course but the file password on a school.
 */
#include "vakri/server/VakriKantaExport.h"

#include <climits>
#include <typeinfo>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/server/VakriKortti.h"

namespace {

// The model class name of an object, as the refusal message shows it.
QString VakriExportLuokka(const TVakriBaseClass* O) {
  // dynamic_cast also succeeds for derived classes, so a class must be asked before its base:
  // TLuokka before TRyhma, and the specific resources before TResurssi. A resource that is none of
  // those is then reported as TMuuResurssi. A null pointer fails every cast and ends at the last
  // line.
  if (dynamic_cast<const TToisenTALaji*>(O)) return QStringLiteral("TToisenTALaji");
  if (dynamic_cast<const TTALaji*>(O)) return QStringLiteral("TTALaji");
  if (dynamic_cast<const TOppilas*>(O)) return QStringLiteral("TOppilas");
  if (dynamic_cast<const TOpettaja*>(O)) return QStringLiteral("TOpettaja");
  if (dynamic_cast<const THuone*>(O)) return QStringLiteral("THuone");
  if (dynamic_cast<const THenkilokunta*>(O)) return QStringLiteral("THenkilokunta");
  if (dynamic_cast<const TResurssi*>(O)) return QStringLiteral("TMuuResurssi");
  if (dynamic_cast<const TLuokka*>(O)) return QStringLiteral("TLuokka");
  if (dynamic_cast<const TRyhma*>(O)) return QStringLiteral("TRyhma");
  if (dynamic_cast<const TPalkki*>(O)) return QStringLiteral("TPalkki");
  if (dynamic_cast<const TKurssi*>(O)) return QStringLiteral("TKurssi");
  if (dynamic_cast<const TVakriKoulu*>(O)) return QStringLiteral("TVakriKoulu");
  return QStringLiteral("TVakriBaseClass");
}

const QString& VakriExportErotin() {
  // Must stay the same character that VakriExportLasku looks for, or a text without any billing
  // part would no longer be recognised as empty.
  static const QString e = QStringLiteral("^");
  return e;
}

// Billing parts joined by "^"; a text of separators only carries nothing
// and is removed like an empty one.
void VakriExportLasku(TRekKorttiBase& K, int32_t Kentta, const QString& Teksti) {
  // "^^" holds separators only and is written as an empty text. "A^^" is written whole, separators
  // included, so each part keeps its position. An empty text never enters the loop and counts as
  // empty as well.
  bool tyhja = true;
  for (QChar c : Teksti)
    if (c != QLatin1Char('^')) {
      tyhja = false;
      break;
    }
  K.AddText(Kentta, tyhja ? QString() : Teksti);
}

void VakriExportVarit(TRekKorttiBase& K, const TVariList& Varit, bool Maaritelty) {
  // A list that is too short is filled up with 0: a list of one colour passes that colour for
  // field 201 and 0 for 202. Undefined colours empty both fields, so colours from an earlier save
  // do not stay on the card.
  if (Maaritelty) {
    AddCompact(K, 201, Varit.size() > 0 ? Varit[0] : 0);
    AddCompact(K, 202, Varit.size() > 1 ? Varit[1] : 0);
  } else {
    K.Add(201, QByteArray());
    K.Add(202, QByteArray());
  }
}

void VakriExportPoista(TRekKorttiBase& K, std::initializer_list<int32_t> Kentat) {
  // The writers work on a card that already holds its stored fields, and a field nobody writes
  // stays as it was read. A value that no longer applies must therefore be emptied explicitly, not
  // just left out.
  for (int32_t k : Kentat) K.Add(k, QByteArray());
}

// A coefficient of a course type: unset as "0", else a fraction.
void VakriExportKerroin(TRekKorttiBase& K, int32_t Kentta, TMurtoLuku M) {
  if (M == MurtoEmpty())
    K.Add(Kentta, QByteArrayLiteral("0"));
  else
    AddFraction(K, Kentta, M);
}

// Writes the fields common to all resources first and then those of the one specific class. The
// specific class is found by dynamic_cast, not by the type code, and a resource of no listed class
// gets the common fields only.
void VakriExportResurssi(TRekKorttiBase& K, TResurssi* R) {
  const TVakriLaskuTunnisteet kaikki({all});
  AddCompact(K, 250, R->SelkarKorttiNro());
  K.AddText(251, R->ResurssinKouluNimi());
  K.AddText(3, R->Tunnistus());
  AddAnsiText(K, 5, R->Hetu());
  K.AddText(10, R->Lyhenne());
  K.AddText(11, R->Nimi());
  K.AddText(12, R->Nimi2());
  K.AddText(13, R->Kuvaus());
  AddFlag(K, 14, R->HoploEstetty());
  K.AddText(15, R->LkAste());
  AddCompact(K, 16, R->Sukupuoli());
  K.AddText(17, R->ICSFileName());
  // Asks for all billing parts at once, joined by the separator; the group, project and placement
  // type writers do the same.
  VakriExportLasku(K, 19, R->ResurssinLaskutunniste(kaikki, VakriExportErotin()));
  AddOlio(K, 22, R->MainRyhma(), false);
  VakriExportVarit(K, R->Varit(), R->VaritMaaritelty());
  AddFlag(K, 36, R->HoploSalliTulostus());
  AddDigit(K, 37, R->HoploSalliMuokkaus());
  // Field 35 is used by two of the branches: the post name of a teacher and the task name of a
  // staff member. The numbers need to be unique only among the fields one object can get.
  if (auto* o = dynamic_cast<TOpettaja*>(R)) {
    AddFlag(K, 25, o->TuntiOpe());
    AddCompact(K, 26, o->KokonaisTyoaika());
    AddCompact(K, 27, o->MuuTyoaika());
    AddCompact(K, 28, o->Tyosuhde());
    AddFraction(K, 29, o->OpettajanOpetustyoViikot());
    AddCompact(K, 33, o->TyosuhdeAlk());
    AddCompact(K, 34, o->TyosuhdeLop());
    K.AddText(35, o->VirkaNimi());
    K.AddText(38, o->Esimies());
    AddOlioLista(K, 40, o->TALajit());
    K.AddText(41, o->TASHuomautus());
    AddOlio(K, 42, o->Huone(), false);
    AddOlioLista(K, 43, o->MuutResurssit());
  } else if (auto* h = dynamic_cast<THenkilokunta*>(R)) {
    K.AddText(35, h->TehtavaNimi());
  } else if (auto* s = dynamic_cast<TOppilas*>(R)) {
    AddFlag(K, 30, s->KuljetusOppilas());
    K.AddText(39, s->ToisenLuokka());
  } else if (auto* hn = dynamic_cast<THuone*>(R)) {
    AddCompact(K, 31, hn->MaxOppilasMaara());
    AddCompact(K, 32, hn->MaxKayttoAste());
  }
}

void VakriExportRyhma(TRekKorttiBase& K, TRyhma* G) {
  const TVakriLaskuTunnisteet kaikki({all});
  // Null for a group that is not a class. It selects the source of the class level in field 71 and
  // the extra fields at the end.
  auto* lk = dynamic_cast<TLuokka*>(G);
  K.AddText(10, G->Lyhenne());
  AddOlio(K, 14, G->RyhmanKurssiTyyppi(), true);
  K.AddText(15, G->TallennettuRyhmaTunnus());
  VakriExportLasku(K, 19, G->RyhmanLaskutunniste(kaikki, VakriExportErotin()));
  K.AddText(20, G->RyhmanYksikko());
  AddCompact(K, 30, G->VoimassaoloAlk());
  AddCompact(K, 31, G->VoimassaoloLop());
  AddFlag(K, 32, G->IsReunatunti());
  AddCompact(K, 33, G->IlmAlkaaEHOPS());
  AddCompact(K, 34, G->IlmLoppuuEHOPS());
  K.AddBoolean(35, G->EstaMaxOppLkmYlitys());
  AddOlioLista(K, 55, G->NimetytRyhmat());
  AddOlio(K, 50, G->Kurssi(), false);
  AddOlio(K, 51, G->Projekti(), false);
  AddOlio(K, 52, G->VastuuOpettaja(), false);
  AddCompact(K, 60, G->MaxOppLkm());
  K.AddText(71, lk ? lk->LkAste() : G->RyhmanLkAste());
  AddOlio(K, 80, G->KiertoTuntiPositio(), false);
  AddOlioLista(K, 100, G->OppResurssit());
  K.AddText(140, G->GlobTunniste());
  AddFlag(K, 141, G->Luokittainen());
  AddFraction(K, 248, G->RyhmanArviointiVali());
  AddOlio(K, 249, G->RyhmanArviointiKerrat(), true);
  AddCompact(K, 250, G->ArvKirjaKortti());
  AddFlag(K, 251, G->LukittuMuutKoulut());
  AddFlag(K, 252, G->LukittuOppilailta());
  // Writing has a side effect on the object here: a group linked to a card but without a check
  // value takes the current one. With card 12, check value 0 and ArvKirjaCrc 777, the group is set
  // to 777 and field 260 gets 777. A check value other than 0 is kept. This must come before field
  // 260 is written, or the card would get the old 0.
  if (G->ArvKirjaKortti() > 0 && G->SelkarTarkistusCrc() == 0) G->SetSelkarTarkistusCrc(G->ArvKirjaCrc());
  // The cast keeps the 32 bits: a check value of 0xFFFFFFFF is passed on as -1.
  AddInt32(K, 260, static_cast<int32_t>(G->SelkarTarkistusCrc()));
  AddRaw(K, 261, G->ArvKirjaSiirtoParams());
  if (lk) {
    K.AddText(251, lk->KouluNimi());
    K.AddText(11, lk->Selite());
    AddCompact(K, 61, lk->ManualOppLkm());
    // A class stores only the total of its target hours; the split into parts is stored on TTALaji
    // cards.
    AddCompact(K, 62, lk->Tuntimaara()->Tavoite()->Yhteensa());
    AddFlag(K, 63, lk->ErityisLuokka());
  }
}

void VakriExportKurssi(TRekKorttiBase& K, TKurssi* C) {
  AddCompact(K, 250, C->SelkarKorttiNro());
  K.AddText(3, C->Tunnistus());
  K.AddText(10, C->Lyhenne());
  K.AddText(11, C->Nimi());
  K.AddText(12, C->KurssiKoodi());
  // Nothing here fills these two fields, so an old card loses what it had in them at its next
  // save.
  VakriExportPoista(K, {13, 21});
  AddOlio(K, 14, C->KurssiTyyppi(), true);
  K.AddText(15, C->LkAste());
  AddCompact(K, 16, C->OpetusTapa());
  K.AddText(20, C->Yksikko());
  AddFraction(K, 22, C->Vvt());
  AddFraction(K, 23, C->KurssinLahiopetus());
  K.AddText(50, C->Opsi());
  AddOlio(K, 51, C->SijoitusTyyppi(), true);
  K.AddText(90, C->GetKurssiNumerotStr(false));
  AddOlioLista(K, 100, C->Valinnat());
  AddOlioLista(K, 101, C->DefaultResurssit());
  VakriExportVarit(K, C->Varit(), C->VaritMaaritelty());
  AddDecimalText(K, 247, C->KurssinArviointiKertoja());
  AddFraction(K, 248, C->ArviointiVali());
  AddOlio(K, 249, C->ArviointiKerrat(), true);
}

void VakriExportPalkki(TRekKorttiBase& K, TPalkki* P) {
  K.AddText(10, P->Caption());
  K.AddText(11, P->Nimi());
  K.AddText(12, P->TarjotinNimi());
  K.AddText(13, P->JohtoNumero());
  AddCompact(K, 14, P->ToistoId());
  K.AddText(15, P->Tiedosto());
  AddDecimalText(K, 20, P->Minuutteja());
  // Fields this writer no longer gives a value; they are emptied so that a card read with them
  // does not carry them on.
  VakriExportPoista(K, {21, 70, 71, 76});
  AddFraction(K, 22, P->Vvt());
  AddFlag(K, 23, P->IsLahiopetus());
  // The stored texts and stamps as they stand: the readers cut the names
  // off and hide the stamps of an unplaced bar, the card keeps them.
  K.AddText(24, P->TekijanTunnisteBuffer());
  K.AddText(26, P->MuokkaajanTunnisteBuffer());
  K.AddDateTime(27, P->TekijanTimeStampBuffer());
  K.AddDateTime(28, P->MuokkaajanTimeStampBuffer());
  AddCompact(K, 30, P->PalkinVoimassaoloAlk());
  AddCompact(K, 31, P->PalkinVoimassaoloLop());
  AddOlio(K, 50, P->PalkinKurssiTyyppi(), true);
  AddOlio(K, 51, P->PalkinSijoitusTyyppi(), true);
  AddOlio(K, 52, P->Jakso(), false);
  AddOlio(K, 53, P->Ryhma(), false);
  // The neighbours in the chain are stored on both sides. Linking or unlinking two bars therefore
  // changes the cards of both, and both need saving.
  AddOlio(K, 55, P->KetjuPrev, false);
  AddOlio(K, 56, P->KetjuNext, false);
  K.AddText(80, P->Lisatietoja());
  K.AddText(81, P->Tunnus());
  K.AddText(82, P->Muistiinpanot());
  AddCompact(K, 93, P->PalkinTAMoodi());
  K.AddText(140, P->GlobTunniste());
  AddPvmList(K, 72, P->Paivat);
  AddCompact(K, 75, P->Paiva());
  AddCompact(K, 77, P->Alkaa());
  AddOlioLista(K, 78, P->GridTunnit());
  AddOlio(K, 90, P->Tarjotin(), false);
  AddOlioLista(K, 101, P->MuutResurssit());
  // No list at all empties the field. An existing list goes through AddOlioLista even when it has
  // no items.
  if (P->OppResurssit())
    AddOlioLista(K, 102, P->OppResurssit());
  else
    VakriExportPoista(K, {102});
  // Fields 103 and 104 describe the same details, once as a list of objects and once as a buffer
  // computed from the bar. They are written together or emptied together, so one cannot outlive
  // the other.
  if (P->PalkinResurssienTiedot()) {
    AddOlioLista(K, 103, P->PalkinResurssienTiedot());
    AddRaw(K, 104, P->LaskePalkinResurssienTiedotBuffer(nullptr));
  } else {
    VakriExportPoista(K, {103, 104});
  }
  AddOlio(K, 121, P->VirtualLink, false);
  // A bar's colours are judged from the list itself, whereas resources, courses and the two type
  // classes answer through VaritMaaritelty.
  VakriExportVarit(K, P->Varit(), TVakriColors::IsDefined(P->Varit()));
}

// These fields do not name the bar the details belong to; they link only to the resource and its
// course and placement types.
void VakriExportResurssinTieto(TRekKorttiBase& K, TPalkinResurssinTieto* T) {
  AddOlio(K, 16, T->Resurssi(), false);
  AddOlio(K, 17, T->KurssiTyyppi(), false);
  AddOlio(K, 18, T->SijoitusTyyppi(), false);
  VakriExportLasku(K, 19, T->Laskutunniste(TVakriLaskuTunnisteet({all}), VakriExportErotin()));
  AddCompact(K, 20, T->TAMoodi());
}

void VakriExportSijoitusTyyppi(TRekKorttiBase& K, TSijoitusTyyppi* T) {
  K.AddText(10, T->Lyhenne());
  K.AddText(11, T->Nimi());
  AddFlag(K, 12, T->LasketaanLaajuuksiin());
  AddFlag(K, 13, T->SalliPaallekkaisyydet());
  AddFlag(K, 14, T->HoploEstetty());
  AddOlio(K, 15, T->KurssiTyyppi(), false);
  // The reservation kinds are packed into one number. Fields 17 and 27 and the colour fields carry
  // the same things on a course type, so keep the two writers alike.
  AddCompact(K, 17, T->VarausTyyppitAsByte());
  VakriExportLasku(K, 19, T->Laskutunniste(TVakriLaskuTunnisteet({all}), VakriExportErotin()));
  K.AddText(27, T->TyypinTALaji());
  AddCompact(K, 93, T->TyypinTAMoodi());
  VakriExportVarit(K, T->Varit(), T->VaritMaaritelty());
}

void VakriExportKurssiTyyppi(TRekKorttiBase& K, TKurssiTyyppi* T) {
  K.AddText(11, T->Nimi());
  // The contact teaching amount is written in two forms, the old one as decimal text and the
  // current one as a fraction. Both come from the object as they are; neither is calculated from
  // the other here.
  AddDecimalText(K, 15, T->OldLahiopetusPerOv());
  AddFraction(K, 16, T->LahiopetusPerOv());
  AddCompact(K, 17, T->VarausTyyppitAsByte());
  // Only these two coefficients go through the helper that writes an unset value as "0"; the
  // per-student fractions in 24 and 25 go straight to AddFraction.
  VakriExportKerroin(K, 20, T->OheisTyoKerroin());
  VakriExportKerroin(K, 21, T->OpetusTyoKerroin());
  K.AddText(22, T->Laskutunniste3());
  AddFlag(K, 23, T->LasketaanHuojennuksiin());
  AddFraction(K, 24, T->OheistyoPerOppilas());
  AddFraction(K, 25, T->OpetustyoPerOppilas());
  K.AddText(26, T->TiliTunnus());
  K.AddText(27, T->TyypinTALaji());
  VakriExportVarit(K, T->Varit(), T->VaritMaaritelty());
}

void VakriExportProjekti(TRekKorttiBase& K, TProjekti* T) {
  K.AddText(10, T->Lyhenne());
  K.AddText(11, T->Nimi());
  VakriExportLasku(K, 19, T->Laskutunniste(TVakriLaskuTunnisteet({all}), VakriExportErotin()));
}

void VakriExportTALaji(TRekKorttiBase& K, TTALaji* T) {
  K.AddText(11, T->Nimi());
  AddOlio(K, 20, T->Opettaja(), false);
  // The total and its parts are written as the object gives them; nothing here checks that they
  // add up.
  TTavoiteTuntimaaraJako* t = T->Tuntimaara()->Tavoite();
  AddCompact(K, 21, t->Yhteensa());
  AddCompact(K, 22, t->Sidottu());
  AddCompact(K, 23, t->Saantelematon());
}

void VakriExportTarjotin(TRekKorttiBase& K, TTarjotin* T) {
  K.AddText(11, T->Nimi());
  K.AddText(13, T->Kuvaus());
  K.AddText(15, T->LuokkaHaku());
  K.AddText(16, T->LuokkaHakuVainLuku());
  K.AddBoolean(17, T->OpintojaksoTarjotin());
  AddOlio(K, 52, T->Jakso(), false);
  K.AddDateTime(60, T->IlmAlkaa());
  K.AddDateTime(61, T->IlmLoppuu());
  AddCompact(K, 70, T->MaxTuplia());
  AddCompact(K, 71, T->MaxValintoja());
  K.AddMurto(72, T->MaxValintojaVvt());
  K.AddBoolean(80, T->NakyyHoplossa());
  K.AddBoolean(81, T->NaytaRyhmanOpt());
  K.AddBoolean(82, T->SalliKurssiTuplaValinta());
  K.AddBoolean(83, T->NaytaRyhmanOppLkm());
  K.AddBoolean(84, T->NaytaHoplossaAina());
  K.AddText(100, T->TunnusMuut());
  // The settings for others repeat the numbers of the main ones plus 100: 60 becomes 160, 61
  // becomes 161, 71 becomes 171, 72 becomes 172 and 80 becomes 180. A new pair should follow the
  // same step.
  K.AddDateTime(160, T->IlmAlkaaMuut());
  K.AddDateTime(161, T->IlmLoppuuMuut());
  AddCompact(K, 171, T->MaxValintojaMuut());
  K.AddMurto(172, T->MaxValintojaVvtMuut());
  K.AddBoolean(180, T->NakyyHoplossaMuut());
}

void VakriExportKoulu(TRekKorttiBase& K, TVakriKoulu* S) {
  AddRaw(K, 5, S->Version().Serialize());
  AddRaw(K, 10, S->UniqueId());
  K.AddText(13, S->Kuvaus());
  K.AddText(14, S->Lisatiedot());
  K.AddText(27, S->TALaji());
  // A limit below 1 means that there is none: 0 empties field 91, while 8 is written as a number.
  // Field 92 below works the same way.
  if (S->MinRyhmaKoko() >= 1)
    AddDecimalText(K, 91, S->MinRyhmaKoko());
  else
    VakriExportPoista(K, {91});
  if (S->MaxRyhmaKoko() >= 1)
    AddDecimalText(K, 92, S->MaxRyhmaKoko());
  else
    VakriExportPoista(K, {92});
  AddCompact(K, 93, S->TAMoodiOpetus());
  AddCompact(K, 94, S->TAMoodiMuuTyo());
  AddCompact(K, 219, S->ArviointiKerratMode());
  AddOlio(K, 220, S->DefaultGridTaiEka(), false);
  AddOlio(K, 221, S->OletusJaksoJarj(), false);
  AddOlio(K, 222, S->DefaultJakso(), false);
  AddOlio(K, 223, S->DefaultJaksoJarjHoplossa(), false);
  K.AddText(228, S->JulkinenICSFolder());
  AddFlag(K, 229, S->JulkinenICSVienti());
  AddFlag(K, 230, S->JulkinenVakri());
  AddFlag(K, 231, S->JulkinenHoplo());
  AddFlag(K, 232, S->JulkinenKaikkiKoulut());
  AddFlag(K, 233, S->UseLongCaptions());
  // The leading "R" keeps the field from ever being an empty text: "/" is written as "R/" and an
  // empty separator as "R". A reader has to drop the first character to get the separator back.
  K.AddText(234, QStringLiteral("R") + S->RyhmaErotin());
  AddFlag(K, 235, S->HuomioiVarattu());
  AddCompact(K, 236, S->RyhmaNimiFormat());
  AddCompact(K, 237, S->LuokkaNimiFormat());
  AddFlag(K, 238, S->DisplayMinutesAsDesimal());
  AddCompact(K, 239, S->WeekStartDay());
  AddFlag(K, 241, S->HoploSalliRyhmienSijoittelu());
  AddFlag(K, 242, S->HoploSalliVaraustenSijoittelu());
  // The numbers do not run in order in this part because related settings stand together. Check
  // the whole function before taking a free number.
  AddFlag(K, 260, S->HoploSalliTehtavienSijoittelu());
  AddFlag(K, 243, S->HoploSalliOminaisuudet());
  AddFlag(K, 244, S->HoploSalliJaksottamattomat());
  AddFlag(K, 245, S->HoploSalliMenneidenMuokkaus());
  AddCompact(K, 246, S->HoploNaytaRyhmaNimiFormat());
  AddFlag(K, 247, S->HoploNaytaSijoitustenLisatiedot());
  AddFlag(K, 261, S->HoploNaytaSijoitustenMuistiinpanot());
  AddFlag(K, 400, S->HoploNaytaSijoitustenLuokat());
  AddFlag(K, 401, S->HoploSalliTulosteet());
  K.AddBoolean(405, S->HoploEstaRyhmaMaxOppLkmYlitys());
  AddCompact(K, 248, S->HoploNaytaSijoitustenVariFormat());
  AddCompact(K, 249, S->HoploNaytaTarjottimenVariFormat());
  AddRaw(K, 250, S->FilePassword());
  AddFlag(K, 251, S->AskFilePasswdInLogin());
  K.AddDateTime(252, S->LukkariHidePvm());
  AddFlag(K, 253, S->SortResCaptionsByName());
  K.AddDateTime(254, S->LukkariHidePvmOpp());
  AddCompact(K, 255, S->RyhmaNumerointi());
  AddFraction(K, 256, S->OpetustyoViikot());
  AddFlag(K, 257, S->LaskeExactTyomaaraPaivat());
  AddFlag(K, 258, S->TulostaKuvaus());
  AddFlag(K, 259, S->RyhmatunnusEteen());
  AddFlag(K, 262, S->IsTAMoodiSeurantaKaytossa());
  AddFlag(K, 263, S->IsTALajitToimintoKaytossa());
  AddFlag(K, 264, S->IsKiertoTuntiKaavioToimintoKaytossa());
  // From here to field 329 the menu, column and view settings are passed on as raw blocks. This
  // writer does not look inside them, so their format is a matter for the code that makes them.
  AddRaw(K, 281, S->PerusMenuStr());
  AddRaw(K, 282, S->ValinnatMenuStr());
  AddRaw(K, 283, S->RyhmitMenuStr());
  AddRaw(K, 284, S->SijMenuStr());
  AddRaw(K, 285, S->RyhInfotStr());
  AddRaw(K, 286, S->MinitMenuStr());
  AddRaw(K, 287, S->RyhInfotMenuStr());
  AddRaw(K, 288, S->SelkarseenMenuStr());
  AddRaw(K, 289, S->ZuzoderuzidMenuStr());
  AddRaw(K, 290, S->EditoriMenuStr());
  AddRaw(K, 291, S->PerusInfotMenuStr());
  AddRaw(K, 292, S->TunnitSelkarseenMenuStr());
  AddRaw(K, 299, S->KiertoTuntiKaavioSarStr());
  AddRaw(K, 300, S->SijSarStr());
  AddRaw(K, 301, S->OppSarStr());
  AddRaw(K, 302, S->LktSarStr());
  AddRaw(K, 303, S->OpeSarStr());
  AddRaw(K, 304, S->HneSarStr());
  AddRaw(K, 305, S->ResSarStr());
  AddRaw(K, 306, S->KurSarStr());
  AddRaw(K, 307, S->RyhSarStr());
  AddRaw(K, 308, S->JaksoSarStr());
  AddRaw(K, 309, S->RyhmitSarStr());
  AddRaw(K, 310, S->KurTypeSarStr());
  AddRaw(K, 311, S->SijTypeSarStr());
  AddRaw(K, 312, S->SijPuuttuvatStr());
  AddRaw(K, 313, S->MuuTyoSarStr());
  AddRaw(K, 314, S->ProjektiSarStr());
  AddRaw(K, 315, S->TulRuutuStr());
  AddRaw(K, 316, S->VakriVaritStr());
  AddRaw(K, 317, S->VakriMiniNakymaStr());
  AddRaw(K, 318, S->KustPaikkaSarStr());
  AddRaw(K, 319, S->TasoittajaMenuStr());
  AddRaw(K, 320, S->TulAsetuksetStr());
  AddRaw(K, 321, S->TulRuutu2Str());
  AddRaw(K, 322, S->HloSarStr());
  AddRaw(K, 323, S->TALajiSarStr());
  AddRaw(K, 324, S->NaytaOppSarStr());
  AddRaw(K, 325, S->NaytaLktSarStr());
  AddRaw(K, 326, S->NaytaOpeSarStr());
  AddRaw(K, 327, S->NaytaHneSarStr());
  AddRaw(K, 328, S->NaytaResSarStr());
  AddRaw(K, 329, S->NaytaHloSarStr());
  K.AddPvm(330, S->LastVarmariPvm());
  // The least placement time per vvt, with the arrays of durations and pauses that go with it in
  // fields 403 and 404.
  AddCompact(K, 402, S->MinSijoitteluMinsPerVvt());
  AddIntArray(K, 403, S->MinSijoitteluKestoArray());
  AddIntArray(K, 404, S->MinSijoitteluPauseArray());
  AddFraction(K, 500, S->JaksotusKerroin());
}

}  // namespace

// Chooses the writer by the type code; related types share one, such as the five kinds of resource
// or of bar. The casts are to references, so a type code that does not match the object's class
// throws std::bad_cast instead of going on with a null pointer. The card is not cleared first:
// fields the chosen writer does not touch stay as they are.
void KirjoitaVakriOlionKentat(TRekKorttiBase& K, TVakriBaseClass* Olio) {
  switch (Olio->Tyyppi()) {
    case vakrityyppi::Oppilas:
    case vakrityyppi::Opettaja:
    case vakrityyppi::Huone:
    case vakrityyppi::MuuResurssi:
    case vakrityyppi::Henkilokunta:
      VakriExportResurssi(K, &dynamic_cast<TResurssi&>(*Olio));
      return;
    case vakrityyppi::Ryhma:
    case vakrityyppi::Luokka:
    case vakrityyppi::ToisenKoulunRyhma:
    case vakrityyppi::MuuTehtava:
      VakriExportRyhma(K, &dynamic_cast<TRyhma&>(*Olio));
      return;
    case vakrityyppi::Palkki:
    case vakrityyppi::ToisenKoulunPalkki:
    case vakrityyppi::Varaus:
    case vakrityyppi::VirtuaaliPalkki:
    case vakrityyppi::MuuTyoPalkki:
      VakriExportPalkki(K, &dynamic_cast<TPalkki&>(*Olio));
      return;
    case vakrityyppi::PalkinResurssinTieto:
      VakriExportResurssinTieto(K, &dynamic_cast<TPalkinResurssinTieto&>(*Olio));
      return;
    case vakrityyppi::Kurssi:
      VakriExportKurssi(K, &dynamic_cast<TKurssi&>(*Olio));
      return;
    case vakrityyppi::SijoitusTyyppi:
      VakriExportSijoitusTyyppi(K, &dynamic_cast<TSijoitusTyyppi&>(*Olio));
      return;
    case vakrityyppi::KurssiTyyppi:
      VakriExportKurssiTyyppi(K, &dynamic_cast<TKurssiTyyppi&>(*Olio));
      return;
    case vakrityyppi::Projekti:
      VakriExportProjekti(K, &dynamic_cast<TProjekti&>(*Olio));
      return;
    case vakrityyppi::TALaji:
      VakriExportTALaji(K, &dynamic_cast<TTALaji&>(*Olio));
      return;
    case vakrityyppi::JaksoJarj: {
      auto& j = dynamic_cast<TJaksoJarj&>(*Olio);
      K.AddText(11, j.Nimi());
      AddFlag(K, 12, j.HoploSalliSijoittelu());
      AddFlag(K, 13, j.Oletus());
      // The scheme lists its periods and each period points back to the scheme in field 30. Moving
      // a period to another scheme therefore changes its own card and those of both schemes.
      AddOlioLista(K, 105, j.Jaksot());
      return;
    }
    case vakrityyppi::Jakso: {
      auto& j = dynamic_cast<TJakso&>(*Olio);
      K.AddText(11, j.Nimi());
      K.AddText(13, j.Kuvaus());
      AddFlag(K, 14, j.HoploEstetty());
      // Emptied because no value is written to it any more; a stored one would otherwise stay on
      // the card.
      VakriExportPoista(K, {17});
      AddFraction(K, 18, j.LaskennallinenPituus());
      AddPvmList(K, 27, j.Paivat());
      AddOlio(K, 30, j.JaksoJarj(), false);
      return;
    }
    case vakrityyppi::Tarjotin:
      VakriExportTarjotin(K, &dynamic_cast<TTarjotin&>(*Olio));
      return;
    case vakrityyppi::SijGrid: {
      auto& g = dynamic_cast<TSijGrid&>(*Olio);
      K.AddText(11, g.Nimi());
      // The grid is stored downwards: it lists its days and each day lists its lessons, and
      // neither day nor lesson writes a link back up here.
      AddOlioLista(K, 300, g.Paivat());
      AddCompact(K, 403, g.MinuutitOletuksena() ? 1 : 0);
      AddDecimalText(K, 501, g.TuntiNumerotAlkaa());
      VakriExportPoista(K, {400, 401, 402, 500});
      return;
    }
    case vakrityyppi::SijGridPaiva: {
      auto& d = dynamic_cast<TSijGridPaiva&>(*Olio);
      K.AddText(11, d.Nimi());
      AddOlioLista(K, 100, d.Tunnit());
      return;
    }
    case vakrityyppi::SijGridTunti: {
      auto& t = dynamic_cast<TSijGridTunti&>(*Olio);
      K.AddText(11, t.Nimi());
      // Start, end and duration are three stored values; the duration is not worked out from the
      // other two here.
      AddCompact(K, 20, t.Alkaa());
      AddCompact(K, 21, t.Loppuu());
      AddCompact(K, 22, t.Kesto());
      VakriExportPoista(K, {23});
      AddFraction(K, 24, t.Vvt());
      AddCompact(K, 25, t.TuntiTyyppi());
      AddOlio(K, 30, t.AltTunti(), true);
      AddOlio(K, 31, t.AltEmo(), true);
      return;
    }
    case vakrityyppi::SelkarSarakeHaku: {
      auto& h = dynamic_cast<TSelkarSarakeHaku&>(*Olio);
      K.AddText(11, h.Nimi());
      AddCompact(K, 20, h.Nro());
      AddCompact(K, 21, h.HakuBase());
      K.AddText(22, h.HakuKanta());
      K.AddText(23, h.Haku());
      return;
    }
    case vakrityyppi::KiertoTuntiKaavio: {
      auto& k = dynamic_cast<TKiertoTuntiKaavio&>(*Olio);
      K.AddText(11, k.Nimi());
      // Diagram, positions and position lessons are linked in both directions: the lists run
      // downwards, and field 13 of a position and of its lesson points back up.
      AddOlioLista(K, 13, k.Positiot());
      return;
    }
    case vakrityyppi::KiertoTuntiPositio: {
      auto& p = dynamic_cast<TKiertoTuntiPositio&>(*Olio);
      K.AddText(11, p.Nimi());
      AddOlio(K, 13, p.Kaavio(), false);
      AddOlioLista(K, 14, p.Tunnit());
      return;
    }
    case vakrityyppi::KiertoTuntiPositioTunti: {
      auto& t = dynamic_cast<TKiertoTuntiPositioTunti&>(*Olio);
      AddOlio(K, 13, t.Positio(), false);
      K.AddInt(14, t.Paiva());
      AddOlio(K, 15, t.Tunti(), false);
      return;
    }
    case vakrityyppi::Koulu:
      VakriExportKoulu(K, &dynamic_cast<TVakriKoulu&>(*Olio));
      return;
    default:
      // Reached by a type that IsVakriKorttiTyyppi accepts but that has no case above, so a new
      // type needs both. During a save this happens before KirjoitaKortti, so the stored card
      // stays as it was.
      throw TVakriSaveVirhe(QStringLiteral("Unknown type in class %1 %2")
                                .arg(VakriExportLuokka(Olio))
                                .arg(Olio->Tyyppi()));
  }
}

// ===========================================================================
// TCustomKantaExport
// ===========================================================================

TCustomKantaExport::TCustomKantaExport() : FExportBuffer(std::make_unique<TQuorStringBuilder>()) {}

// The school, the database and the card buffer are owned by this base class. A derived class must
// not delete them as well, or must set the pointer to null when it does.
TCustomKantaExport::~TCustomKantaExport() {
  delete FKoulu;
  delete FKanta;
  delete FRekKortti;
}

// Empty until there is a school.
QString TCustomKantaExport::Caption() const { return FKoulu ? FKoulu->Kuvaus() : QString(); }

void TCustomKantaExport::TallennusValmis(TVakriKoulu*) {}
// The result tells ExportKanta whether it must call SuljeVienti afterwards. This version opens
// nothing and so returns false.
bool TCustomKantaExport::AvaaVienti(QByteArray&, TVakriKoulu*) { return false; }
void TCustomKantaExport::SuljeVienti() {}
void TCustomKantaExport::ClearEvents() {}
void TCustomKantaExport::SetEvents() {}

// Brings the stored card in line with the object: deletes it, leaves it alone or rewrites it. An
// object that fails the type or index check throws before its card is read.
void TCustomKantaExport::SaveVakriOlio(TVakriKoulu* Koulu, TVakriBaseClass* Olio) {
  // A null object stands for the end of a round of saving and only passes the school on to
  // TallennusValmis.
  if (!Olio) {
    TallennusValmis(Koulu);
    return;
  }
  // Set before any card is touched, so it already names this change's connection, or none without
  // a school, when PoistaKortti or KirjoitaKortti runs.
  FMuuttavaYhteys = Koulu ? Koulu->Muuttaja() : nullptr;
  if (Olio->Deleted() != dsAktiivinen) {
    // Index 0 means the object never got a card, so there is nothing to delete and nothing to
    // announce.
    if (Olio->Idx() == 0) return;
    PoistaKortti(static_cast<int32_t>(Olio->Idx()));
    if (FExportMode) FExportBuffer->Add(MuutosPoistoRecord(Olio->Idx()));
    return;
  }
  if (!IsVakriKorttiTyyppi(Olio->Tyyppi()))
    throw TVakriSaveVirhe(QStringLiteral("Unknown type in class %1 %2")
                              .arg(VakriExportLuokka(Olio))
                              .arg(Olio->Tyyppi()));
  // The index is unsigned but card numbers are signed: 2147483647 still fits, while 2147483648
  // would turn negative in the cast below.
  if (Olio->Idx() > static_cast<uint32_t>(INT32_MAX))
    throw ERangeError(QStringLiteral("Object index out of range: %1").arg(Olio->Idx()));
  const int32_t idx = static_cast<int32_t>(Olio->Idx());
  LueKortti(idx);
  // A copy of the bytes as stored. It has to be taken before the fields are written, because they
  // go into the same buffer.
  const QByteArray ennen = FRekKortti->Data();
  KirjoitaYhteisetKentat(*FRekKortti, Olio);
  KirjoitaVakriOlionKentat(*FRekKortti, Olio);
  const QByteArray jalkeen = FRekKortti->Data();
  // Nothing changed, so there is no write, no higher change count and no record. The announce
  // status also stays on the object until a save that does write.
  if (jalkeen == ennen) return;
  Olio->SetChangeCount(Olio->ChangeCount() + 1);
  KirjoitaKortti(idx);
  if (FExportMode) {
    // The status decides only what is announced, since the card is already written. asMajor and
    // asDefault give a record marked true, asMinor one marked false, and asSkip none at all.
    switch (Olio->AnnounceChangeStatus()) {
      case asMajor:
      case asDefault:
        FExportBuffer->Add(MuutosKorttiRecord(FRekKortti->Data(), true));
        break;
      case asMinor:
        FExportBuffer->Add(MuutosKorttiRecord(FRekKortti->Data(), false));
        break;
      case asSkip:
        break;
    }
  }
  // A special status holds for one written change; the next one is announced the default way
  // unless it is set again.
  Olio->SetAnnounceChangeStatus(asDefault);
}

void TCustomKantaExport::NumeroiVakriOlio(TVakriKoulu*, TVakriBaseClass* Olio) {
  // Deleted objects and those that already have a number are passed over, so calling this twice
  // does not make a second card.
  if (Olio->Deleted() != dsAktiivinen || Olio->Idx() != 0) return;
  // The buffer may still hold the previous object's fields, which would otherwise end up in the
  // new card. The card is stored blank; the object's fields come with SaveVakriOlio.
  FRekKortti->Clear();
  Olio->SetIdx(static_cast<uint32_t>(TallennaUusiKortti()));
}

QByteArray TCustomKantaExport::ExportKanta(TVakriKoulu* Koulu) {
  QByteArray tulos;
  // AvaaVienti gets the result by reference and may put bytes in it before the cards. It is called
  // outside the try block, so if it throws, SuljeVienti is not called.
  const bool sulje = AvaaVienti(tulos, Koulu);
  try {
    const int32_t n = KorttiLkm();
    // Card numbers start at 1. A number whose card cannot be read is skipped without a mark: if 2
    // of the cards 1 to 3 is missing, the result holds 1 and 3 one after the other.
    for (int32_t i = 1; i <= n; ++i)
      if (LueKortti(i)) tulos += PackLen32(FRekKortti->Data());
  } catch (...) {
    // An opened export is closed on failure too, and the error then goes on to the caller; the
    // partial result is lost.
    if (sulje) SuljeVienti();
    throw;
  }
  if (sulje) SuljeVienti();
  return tulos;
}

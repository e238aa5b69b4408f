// The editing commands of the timetabling session: base objects, course
// trays, periods, grids, rotating schemes, splitting, joining, placing,
// copying and moving lessons, locks, colours, deletions, CSV imports and
// the optimisation request.
#include <nlohmann/json.hpp>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/OptimizationBase.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriCliTalkKoodaus.h"

namespace vkoodi = vakrikoodaus;

// The pattern most commands here follow: a four-character code, then the arguments packed in a
// fixed order with no field names, so the order of the terms is the message layout. The reply is
// compared whole with "ok". Error text from the server and the empty reply of a lost connection
// both come back as false, and the text itself is dropped.
bool TVakriClientTalk::AddKiertoTuntiKaavio(uint32_t KouluId, const QString& Nimi) {
  return KouluRequest(KouluId, vkoodi::Cmd("ADDK") + vkoodi::T16(Nimi)) == "ok";
}

// The scheme's number goes before the name and is packed as a signed value, unlike the U32 ids in
// most of the other commands.
bool TVakriClientTalk::AddKiertoTuntiPositio(uint32_t KouluId, int32_t KaavioId, const QString& Nimi) {
  return KouluRequest(KouluId, vkoodi::Cmd("ADDP") + vkoodi::I32(KaavioId) + vkoodi::T16(Nimi)) == "ok";
}

// Four texts of the same type follow Tunnistus or precede Tyyppi in the parameter list, so two
// swapped arguments still compile and reach the server in each other's fields.
bool TVakriClientTalk::AddKurssi(uint32_t KouluId, int32_t SelkarKorttiNro, const QString& Tunnistus,
                                 const QString& Nimi, const QString& Lyh, const QString& LkAste, const QString& Koodi,
                                 uint32_t Tyyppi, TMurtoLuku Vvt) {
  // The wire order differs from the parameter order at the end: the fraction Vvt is sent before
  // Tyyppi, though Tyyppi comes first in the signature.
  return KouluRequest(KouluId, vkoodi::Cmd("KUR+") + vkoodi::I32(SelkarKorttiNro) + vkoodi::T16(Tunnistus) +
                                   vkoodi::T16(Nimi) + vkoodi::T16(Lyh) + vkoodi::T16(LkAste) + vkoodi::T16(Koodi) +
                                   MurtoToRaw(Vvt) + vkoodi::U32(Tyyppi)) == "ok";
}

bool TVakriClientTalk::AddResurssi(uint32_t KouluId, int32_t OlioTyyppi, int32_t SelkarKorttiNro,
                                   const QString& Tunnistus, const QString& Nimi1, const QString& Nimi2,
                                   const QString& Lyh, const QString& KouluNimi, const QString& LuokkaNimi,
                                   const QString& Laskutunniste) {
  // The billing code goes before the class name.
  return KouluRequest(KouluId, vkoodi::Cmd("RES+") + vkoodi::I16(OlioTyyppi) + vkoodi::I32(SelkarKorttiNro) +
                                   vkoodi::T16(Tunnistus) + vkoodi::T16(Nimi1) + vkoodi::T16(Nimi2) + vkoodi::T16(Lyh) +
                                   vkoodi::T16(KouluNimi) + vkoodi::T16(Laskutunniste) + vkoodi::T16(LuokkaNimi)) ==
         "ok";
}

// Returns the index of the new group, read from the binary reply. Failure is an exception and not
// a zero or a false as with the neighbouring commands, so a returned value came from a four-byte
// reply and the caller must be ready to catch.
uint32_t TVakriClientTalk::AddRyhma(uint32_t KouluId, int32_t OlioTyyppi, uint32_t KurssiId, const QString& Nimi,
                                    const QString& LkAste, const QString& Selite, const QString& KouluNimi) {
  const QByteArray reply =
      KouluRequest(KouluId, vkoodi::Cmd("RYH+") + vkoodi::I16(OlioTyyppi) + vkoodi::U32(KurssiId) + vkoodi::T16(Nimi) +
                                vkoodi::T16(LkAste) + vkoodi::T16(Selite) + vkoodi::T16(KouluNimi));
  // Only an index is four bytes long; "error", "#ERROR..." and a lost
  // connection (empty) are failures, with the server's text.
  if (reply.size() == 4) return RawToCardinal(reply);
  throw EVakriCommandException(vkoodi::VastausVirhe(reply));
}

// Kurssit arrives already packed by the caller and is sent as it is. Lkm is a field of its own and
// is not derived from the buffer, so the caller has to supply both. Optiot is turned to raw bytes
// first and then given the same kind of wrapping as the buffer.
bool TVakriClientTalk::AddRyhmia(uint32_t KouluId, const QString& Optiot, const QByteArray& Kurssit, int32_t Lkm) {
  return KouluRequest(KouluId, vkoodi::Cmd("ADDR") + vkoodi::L16(StrToRaw(Optiot)) + vkoodi::L16(Kurssit) +
                                   vkoodi::I16(Lkm)) == "ok";
}

bool TVakriClientTalk::AddKurssityyppi(uint32_t KouluId, const QString& Nimi) {
  return KouluRequest(KouluId, vkoodi::Cmd("TYP+") + vkoodi::T16(Nimi)) == "ok";
}

// The numbers come in as int32_t but travel in 16-bit fields, so they have to fit that range. The
// fraction closes the message, after the five numbers.
bool TVakriClientTalk::AddSijGrid(uint32_t KouluId, const QString& Nimi, int32_t Paivia, int32_t Tunteja, int32_t Alkaa,
                                  int32_t Kesto, int32_t Tauko, TMurtoLuku Vvt) {
  return KouluRequest(KouluId, vkoodi::Cmd("SGR+") + vkoodi::T16(Nimi) + vkoodi::I16(Paivia) + vkoodi::I16(Tunteja) +
                                   vkoodi::I16(Alkaa) + vkoodi::I16(Kesto) + vkoodi::I16(Tauko) + MurtoToRaw(Vvt)) ==
         "ok";
}

// Both time pairs are sent start before end, the ordinary pair first and the alternative pair
// second. ChangeSijGridTunti has a different layout: it carries no alternative times and ends with
// a type, so the two messages cannot share one builder as they stand.
bool TVakriClientTalk::AddSijGridTunti(uint32_t KouluId, uint32_t PaivaIdx, int32_t Alkaa, int32_t Loppuu,
                                       int32_t AltAlkaa, int32_t AltLoppuu, TMurtoLuku Vvt, uint32_t AltEmoIdx) {
  return KouluRequest(KouluId, vkoodi::Cmd("SGT+") + vkoodi::U32(PaivaIdx) + vkoodi::I16(Alkaa) + vkoodi::I16(Loppuu) +
                                   vkoodi::I16(AltAlkaa) + vkoodi::I16(AltLoppuu) + MurtoToRaw(Vvt) +
                                   vkoodi::U32(AltEmoIdx)) == "ok";
}

bool TVakriClientTalk::AddSijoitusTyyppi(uint32_t KouluId, const QString& Nimi, const QString& Lyhenne) {
  return KouluRequest(KouluId, vkoodi::Cmd("TLJ+") + vkoodi::T16(Nimi) + vkoodi::T16(Lyhenne)) == "ok";
}

// OpeIdx is an object index and the three amounts after it are signed 32-bit values. All four are
// plain integers to the compiler, so their order at the call site needs care.
bool TVakriClientTalk::AddTALaji(uint32_t KouluId, const QString& TALaji, uint32_t OpeIdx, int32_t Tavoite,
                                 int32_t Sidottu, int32_t Sitomaton) {
  return KouluRequest(KouluId, vkoodi::Cmd("TAL+") + vkoodi::T16(TALaji) + vkoodi::U32(OpeIdx) + vkoodi::I32(Tavoite) +
                                   vkoodi::I32(Sidottu) + vkoodi::I32(Sitomaton)) == "ok";
}

// The result is a text in both outcomes: the literal "ok" on success, otherwise a localised
// message that can be shown to the user. A caller must compare with "ok"; testing for an empty
// string tells nothing.
QString TVakriClientTalk::AddTarjotin(uint32_t KouluId, const QString& Nimi, const QString& Kuvaus, const QString& Haku,
                                      uint32_t JaksoIdx) {
  const QByteArray reply = KouluRequest(KouluId, vkoodi::Cmd("ADDT") + vkoodi::T16(Nimi) + vkoodi::T16(Kuvaus) +
                                                     vkoodi::T16(Haku) + vkoodi::U32(JaksoIdx));
  // The duplicate case has to be tested first. Its reply also contains "#ERROR_", so the general
  // test below would catch it and the user would get the vaguer message instead of the one about
  // the name being taken.
  if (reply == "#ERROR_DUPLICATE")
    return LocText(3816, QStringLiteral("Tällä jaksolla on jo samanniminen kurssitarjotin.#13#10Tarjotinta ei luotu."));
  // A lost connection or a refusal of any other kind is no success either.
  if (reply.contains("#ERROR_") || reply != "ok") return LocText(3815, QStringLiteral("Tarjotinta ei voitu luoda."));
  // Reached just when the reply was exactly "ok". An empty reply from a lost connection has
  // already left through the general failure text.
  return QStringLiteral("ok");
}

// Sends the full set of tray settings in one message. Flags and limits have no value meaning
// "leave as it is", so a caller that wants to change one setting passes the present values of the
// others too.
bool TVakriClientTalk::ChangeTarjotin(uint32_t KouluId, uint32_t TarjotinId, const QString& Nimi, const QString& Kuvaus,
                                      const QString& Haku, const QString& HakuVainLuku, TDateTime Alkaa,
                                      TDateTime Loppuu, TDateTime AlkaaMuut, TDateTime LoppuuMuut,
                                      bool OpintojaksoTarjotin, bool NaytaTarj, bool NaytaTarjAina, bool NaytaOpe,
                                      bool NaytaOppLkm, bool NaytaTarjMuut, bool SalliSamaKurssi, int32_t MaxVal,
                                      int32_t MaxTupla, int32_t MaxValMuut, TMurtoLuku MaxValVvt,
                                      TMurtoLuku MaxValVvtMuut, const QString& TunnusMuut) {
  // The wire order is not the parameter order. AlkaaMuut and LoppuuMuut, for example, stand next
  // to Loppuu in the signature but are sent after TunnusMuut, and HakuVainLuku comes second to
  // last. A bool given to I16 converts to 1 or 0. When adding a setting, match the position the
  // server reads and not the one in the signature.
  const QByteArray cmd = vkoodi::Cmd("TARC") + vkoodi::U32(TarjotinId) + vkoodi::T16(Nimi) + vkoodi::T16(Kuvaus) +
                         vkoodi::T16(Haku) + vkoodi::F64(Alkaa) + vkoodi::F64(Loppuu) + vkoodi::I16(NaytaTarj) +
                         vkoodi::I16(NaytaOpe) + vkoodi::I16(MaxVal) + vkoodi::I16(MaxTupla) +
                         vkoodi::I16(NaytaTarjMuut) + vkoodi::I16(MaxValMuut) + MurtoToRaw(MaxValVvt) +
                         MurtoToRaw(MaxValVvtMuut) + vkoodi::T16(TunnusMuut) + vkoodi::F64(AlkaaMuut) +
                         vkoodi::F64(LoppuuMuut) + vkoodi::I16(SalliSamaKurssi) + vkoodi::I16(NaytaOppLkm) +
                         vkoodi::I16(NaytaTarjAina) + vkoodi::T16(HakuVainLuku) + vkoodi::F1(OpintojaksoTarjotin);
  return KouluRequest(KouluId, cmd) == "ok";
}

// Four ids of the same type come in a row: tray, palkki, parent palkki and joining point. The
// compiler cannot notice two of them changing places, so check calls against this order.
bool TVakriClientTalk::AddTarjotinPalkki(uint32_t KouluId, uint32_t TarjotinId, uint32_t PalkkiId, uint32_t EmoPalkkiId,
                                         uint32_t YhdKohtaId, int32_t YhdLkm, const QString& Nimi) {
  return KouluRequest(KouluId, vkoodi::Cmd("TPAL") + vkoodi::U32(TarjotinId) + vkoodi::U32(PalkkiId) +
                                   vkoodi::U32(EmoPalkkiId) + vkoodi::U32(YhdKohtaId) + vkoodi::I16(YhdLkm) +
                                   vkoodi::T16(Nimi)) == "ok";
}

// The tray itself is not named in the message: the palkki id and Tyyppi are all the server gets,
// in contrast to AddTarjotinPalkki, which sends the tray id first.
bool TVakriClientTalk::RemoveTarjotinPalkki(uint32_t KouluId, uint32_t PalkkiId, int32_t Tyyppi) {
  return KouluRequest(KouluId, vkoodi::Cmd("DELP") + vkoodi::U32(PalkkiId) + vkoodi::I16(Tyyppi)) == "ok";
}

// Kuvaus follows Nimi in the signature but closes the message, after the day buffer and the
// fraction. PaivatIdx is packed by the caller.
bool TVakriClientTalk::ChangeJakso(uint32_t KouluId, uint32_t JJarjId, uint32_t JaksoId, const QString& Nimi,
                                   const QString& Kuvaus, const QByteArray& PaivatIdx, TMurtoLuku JaksoPit) {
  return KouluRequest(KouluId, vkoodi::Cmd("JAKC") + vkoodi::U32(JJarjId) + vkoodi::U32(JaksoId) + vkoodi::T16(Nimi) +
                                   vkoodi::L16(PaivatIdx) + MurtoToRaw(JaksoPit) + vkoodi::T16(Kuvaus)) == "ok";
}

// The three flags go out with each call, so renaming through this command also states their
// values. Pass the current ones when the name alone should change.
bool TVakriClientTalk::ChangeJJarj(uint32_t KouluId, uint32_t JJarjId, const QString& Nimi, bool OletusJJarj,
                                   bool OletusHoplossa, bool SalliHoplossa) {
  return KouluRequest(KouluId, vkoodi::Cmd("JARC") + vkoodi::U32(JJarjId) + vkoodi::T16(Nimi) +
                                   vkoodi::F1L(OletusJJarj) + vkoodi::F1L(OletusHoplossa) +
                                   vkoodi::F1L(SalliHoplossa)) == "ok";
}

// The class id is sent before the student id. Both are uint32_t, so a swapped call compiles.
bool TVakriClientTalk::ChangeOppLuokka(uint32_t KouluId, uint32_t LuokkaId, uint32_t OppId) {
  return KouluRequest(KouluId, vkoodi::Cmd("COLK") + vkoodi::U32(LuokkaId) + vkoodi::U32(OppId)) == "ok";
}

// PaivatBuf is a buffer the caller has packed; it is forwarded without a look at its contents. The
// three numbers after it travel in 16-bit fields.
bool TVakriClientTalk::ChangeSijGrid(uint32_t KouluId, uint32_t GridId, const QString& Nimi,
                                     const QByteArray& PaivatBuf, int32_t Oletus, int32_t MinOletus,
                                     int32_t TuntiNroAlk) {
  return KouluRequest(KouluId, vkoodi::Cmd("SGRC") + vkoodi::U32(GridId) + vkoodi::T16(Nimi) + vkoodi::L16(PaivatBuf) +
                                   vkoodi::I16(Oletus) + vkoodi::I16(MinOletus) + vkoodi::I16(TuntiNroAlk)) == "ok";
}

bool TVakriClientTalk::ChangeSijGridPaiva(uint32_t KouluId, uint32_t PaivaId, const QByteArray& TunnitIdBuf) {
  return KouluRequest(KouluId, vkoodi::Cmd("SGPC") + vkoodi::U32(PaivaId) + vkoodi::L16(TunnitIdBuf)) == "ok";
}

// Tyyppi is sent last, after the fraction and AltEmo, although it stands before both in the
// signature.
bool TVakriClientTalk::ChangeSijGridTunti(uint32_t KouluId, uint32_t TuntiId, int32_t Alkaa, int32_t Loppuu,
                                          int32_t Tyyppi, TMurtoLuku Vvt, uint32_t AltEmo) {
  return KouluRequest(KouluId, vkoodi::Cmd("SGTC") + vkoodi::U32(TuntiId) + vkoodi::I16(Alkaa) + vkoodi::I16(Loppuu) +
                                   MurtoToRaw(Vvt) + vkoodi::U32(AltEmo) + vkoodi::I16(Tyyppi)) == "ok";
}

// The palkki goes first and the tray second, the reverse of AddTarjotinPalkki, where the tray id
// leads.
bool TVakriClientTalk::ChangePalkinTarjotin(uint32_t KouluId, uint32_t PalkkiId, uint32_t TarjId) {
  return KouluRequest(KouluId, vkoodi::Cmd("PALT") + vkoodi::U32(PalkkiId) + vkoodi::U32(TarjId)) == "ok";
}

// Hands the parsed answer to the caller, who owns it. The pointer can be null and has to be tested
// before use; a non-null result is known to be a JSON object, so members can be looked up by key.
std::unique_ptr<nlohmann::json> TVakriClientTalk::ChangeKiertoTuntiPositio(uint32_t KouluId,
                                                                           const QByteArray& RyhmatBuffer,
                                                                           uint32_t PositioId, const QString& Tekija) {
  auto json = KouluRequestJSON(
      KouluId, vkoodi::Cmd("KIEV") + vkoodi::L16(RyhmatBuffer) + vkoodi::U32(PositioId) + vkoodi::T16(Tekija));
  // A null pointer passes this test and is returned as it is. An answer that did parse but is
  // something else, such as an array, a number or the JSON value null, raises instead, since
  // looking up a key in it would fail later and further from the cause.
  if (json && !json->is_object())
    throw EVakriCommandException(QStringLiteral("The server's answer to KIEV is not a JSON object"));
  return json;
}

// Replaces the list with two parallel buffers, one of days and one of lesson indexes. Entry i of
// one belongs to entry i of the other, so both must grow in the same pass of the loop.
bool TVakriClientTalk::ChangeKiertoTuntiPositionTunnit(uint32_t KouluId, uint32_t PositioId, const TSafeTList* Tunnit) {
  QByteArray paivat;
  QByteArray tunnit;
  // The null test comes before Count(), so a null list is treated like an empty one: the loop does
  // not run and the command goes out with two empty buffers.
  for (int i = 0; Tunnit != nullptr && i < Tunnit->Count(); ++i) {
    // The list holds untyped pointers and this cast checks nothing. The caller must fill the list
    // with TKiertoTuntiPositioTunti objects and no null entries, because the next lines
    // dereference the pointer.
    const auto* tunti = static_cast<const TKiertoTuntiPositioTunti*>(Tunnit->Items(i));
    paivat += vkoodi::I16(tunti->Paiva());
    tunnit += vkoodi::U32(OlioIdx(tunti->Tunti()));
  }
  // The buffers are wrapped differently, the days with L16 and the lessons with L32. Keep the pair
  // as it is, since the two length fields are part of the layout.
  return KouluRequest(KouluId,
                      vkoodi::Cmd("KIEC") + vkoodi::U32(PositioId) + vkoodi::L16(paivat) + vkoodi::L32(tunnit)) == "ok";
}

bool TVakriClientTalk::ChangeKouluNimi(uint32_t KouluId, const QString& Kuvaus) {
  return KouluRequest(KouluId, vkoodi::Cmd("CHNM") + vkoodi::T16(Kuvaus)) == "ok";
}

// Here the fraction goes before the buffer. The last letter of this command code is lower case,
// unlike in the other codes of these commands.
bool TVakriClientTalk::ErotaAikaa(uint32_t KouluId, const QByteArray& PalkitBuf, TMurtoLuku Vvt) {
  return KouluRequest(KouluId, vkoodi::Cmd("SPLt") + MurtoToRaw(Vvt) + vkoodi::L16(PalkitBuf)) == "ok";
}

// The buffer may hold palkkis or a group, and no field of the message says which; the server has
// the ids alone to go by. The fraction leads, as in ErotaAikaa.
bool TVakriClientTalk::MuutaKestoa(uint32_t KouluId, const QByteArray& PalkitTaiRyhmaBuf, TMurtoLuku Vvt,
                                   bool LahiopetusOv) {
  return KouluRequest(KouluId, vkoodi::Cmd("PALK") + MurtoToRaw(Vvt) + vkoodi::L16(PalkitTaiRyhmaBuf) +
                                   vkoodi::F1L(LahiopetusOv)) == "ok";
}

// The class list is appended bare at the end, without a length of its own, so the count at the
// front is what describes it. The count is the byte size divided by four: a 12-byte buffer is
// announced as 3 classes, an empty one as 0. The buffer must therefore consist of whole four-byte
// ids, and nothing may be added after it.
bool TVakriClientTalk::ErotaLuokkia(uint32_t KouluId, uint32_t Palkki, const QByteArray& LkListaBuf,
                                    bool YhdistaErotetut) {
  return KouluRequest(KouluId, vkoodi::Cmd("PAC-") + vkoodi::I16(static_cast<int32_t>(LkListaBuf.size() / 4)) +
                                   vkoodi::L16(vkoodi::Yhd(YhdistaErotetut)) + vkoodi::U32(Palkki) + LkListaBuf) ==
         "ok";
}

// Unlike the class list in ErotaLuokkia, the student list is wrapped with its length and needs no
// separate count. That is what lets the two group identifiers follow it.
bool TVakriClientTalk::ErotaOppilaita(uint32_t KouluId, uint32_t Palkki, const QByteArray& OppListaBuf,
                                      const QString& RyhmaTun1, const QString& RyhmaTun2) {
  return KouluRequest(KouluId, vkoodi::Cmd("PAO-") + vkoodi::U32(Palkki) + vkoodi::L16(OppListaBuf) +
                                   vkoodi::T16(RyhmaTun1) + vkoodi::T16(RyhmaTun2)) == "ok";
}

// Laid out like ErotaLuokkia but without a single source palkki: the count, the joining choice,
// then the bare ids to the end of the message. Two palkkis make an 8-byte buffer and a count of 2.
bool TVakriClientTalk::ErotaRyhmia(uint32_t KouluId, const QByteArray& PalkitBuf, bool YhdistaErotetut) {
  return KouluRequest(KouluId, vkoodi::Cmd("PAL-") + vkoodi::I16(static_cast<int32_t>(PalkitBuf.size() / 4)) +
                                   vkoodi::L16(vkoodi::Yhd(YhdistaErotetut)) + PalkitBuf) == "ok";
}

// The reply is returned raw and unchecked. An error text or the empty reply of a lost connection
// arrives in the same way as real metadata, so the caller has to tell them apart. File contents
// get the 32-bit length, since a file can be longer than a 16-bit one can express.
QByteArray TVakriClientTalk::GetSchoolMetadataFromFile(uint32_t KouluId, const QByteArray& FileContents) {
  return KouluRequest(KouluId, vkoodi::Cmd("LCLM") + vkoodi::L32(FileContents));
}

bool TVakriClientTalk::Jaksota(uint32_t KouluId, uint32_t Palkki, uint32_t Jakso, TMurtoLuku Vvt, bool EstaMiinus) {
  return KouluRequest(KouluId, vkoodi::Cmd("PALJ") + vkoodi::U32(Palkki) + vkoodi::U32(Jakso) + MurtoToRaw(Vvt) +
                                   vkoodi::F1L(EstaMiinus)) == "ok";
}

// OnOff is written as decimal text and not as a packed number, so its width varies: 1 takes one
// byte and -1 takes two. It has no length field, which works because it is the last thing in the
// message.
bool TVakriClientTalk::LukitseOliot(uint32_t KouluId, const QByteArray& IdBuf, int32_t OnOff) {
  return KouluRequest(KouluId, vkoodi::Cmd("LOCK") + vkoodi::L32(IdBuf) + QByteArray::number(OnOff)) == "ok";
}

// Tekija closes the message here, after the flag. In the copy and move commands further down,
// other fields may follow it, so the endings are not interchangeable.
bool TVakriClientTalk::JaksotaViikoille(uint32_t KouluId, const QByteArray& IdBuf, uint32_t JJarjId, bool NollaaErotus,
                                        const QString& Tekija) {
  return KouluRequest(KouluId, vkoodi::Cmd("SVKO") + vkoodi::L32(IdBuf) + vkoodi::U32(JJarjId) +
                                   vkoodi::F1L(NollaaErotus) + vkoodi::T16(Tekija)) == "ok";
}

bool TVakriClientTalk::JarjestaPalkki(uint32_t KouluId, const QByteArray& PalkitBuf, int32_t Aakkostus) {
  return KouluRequest(KouluId, vkoodi::Cmd("PAAK") + vkoodi::L32(PalkitBuf) + vkoodi::I16(Aakkostus)) == "ok";
}

// Returns the server's reply as text without judging it, so success and failure both come back as
// a string and a lost connection gives an empty one. On the wire Tekija stands between EstaMiinus
// and ToistoKaavaan, and VkonPaivat is last, which differs from the signature.
QString TVakriClientTalk::KopioiTyojarjestys(uint32_t KouluId, const QByteArray& PalkitBuf, uint32_t JaksoId,
                                             TSalliPaallekkaisyys Paallekkaisyys, TSijoittamattomatMoodi Etsinta,
                                             bool KopioiTiedot, bool KopioiRuoka, bool EstaMiinus, bool ToistoKaavaan,
                                             const QString& VkonPaivat, const QString& Tekija) {
  return RawToStr(KouluRequest(KouluId, vkoodi::Cmd("COPY") + vkoodi::L32(PalkitBuf) + vkoodi::U32(JaksoId) +
                                            vkoodi::Paallekkain(Paallekkaisyys) + vkoodi::EtsintaTeksti(Etsinta) +
                                            vkoodi::BT(KopioiTiedot) + vkoodi::BT(KopioiRuoka) +
                                            vkoodi::BT(EstaMiinus) + vkoodi::T16(Tekija) + vkoodi::BT(ToistoKaavaan) +
                                            vkoodi::T16(VkonPaivat)));
}

// The source classes go before the target classes. Both are plain byte buffers, so exchanging them
// compiles and asks for the copy in the opposite direction. The reply is passed on as text, as in
// KopioiTyojarjestys.
QString TVakriClientTalk::KopioiTyojarjestysToiseltaLuokalta(uint32_t KouluId, const QByteArray& FromLuokatBuf,
                                                             const QByteArray& ToLuokatBuf, const QByteArray& PalkitBuf,
                                                             uint32_t JaksoId, TSalliPaallekkaisyys Paallekkaisyys,
                                                             TSijoittamattomatMoodi Etsinta, bool KaikkiLuokat,
                                                             bool EstaMiinus, const QString& Tekija) {
  return RawToStr(KouluRequest(KouluId, vkoodi::Cmd("COP2") + vkoodi::L32(FromLuokatBuf) + vkoodi::L32(ToLuokatBuf) +
                                            vkoodi::L32(PalkitBuf) + vkoodi::U32(JaksoId) +
                                            vkoodi::Paallekkain(Paallekkaisyys) + vkoodi::EtsintaTeksti(Etsinta) +
                                            vkoodi::BT(KaikkiLuokat) + vkoodi::BT(EstaMiinus) + vkoodi::T16(Tekija)));
}

// SiirraSijoittamattomiin is sent after Tekija, although it comes before it in the signature. The
// reply is handed back as text and has to be interpreted by the caller.
QString TVakriClientTalk::SiirraToiseenJaksoon(uint32_t KouluId, const QByteArray& PalkitBuf, uint32_t JaksoId,
                                               bool SalliTuplat, bool SiirraKaikki, bool SiirraSijoittamattomiin,
                                               const QString& Tekija) {
  return RawToStr(KouluRequest(KouluId, vkoodi::Cmd("MOVE") + vkoodi::L32(PalkitBuf) + vkoodi::U32(JaksoId) +
                                            vkoodi::BT(SalliTuplat) + vkoodi::BT(SiirraKaikki) + vkoodi::T16(Tekija) +
                                            vkoodi::BT(SiirraSijoittamattomiin)));
}

// The old palkki is sent before the new one. Kesto is the last of the three time values in the
// signature but the first on the wire, ahead of Paiva and Alkaa, the same order the SIJ+ and SIJV
// commands use.
bool TVakriClientTalk::LisaaOppilasKohtainen(uint32_t KouluId, uint32_t VanhapalkkiId, uint32_t UusiPalkkiId,
                                             uint32_t OppilasId, uint32_t Jaksolle, int32_t Paiva, int32_t Alkaa,
                                             int32_t Kesto, const QByteArray& GridTunnitBuf, bool SalliTuplat,
                                             const QString& Tekija) {
  return KouluRequest(KouluId, vkoodi::Cmd("OPPA") + vkoodi::U32(VanhapalkkiId) + vkoodi::U32(UusiPalkkiId) +
                                   vkoodi::U32(OppilasId) + vkoodi::U32(Jaksolle) + vkoodi::I16(Kesto) +
                                   vkoodi::I16(Paiva) + vkoodi::I16(Alkaa) + vkoodi::L16(GridTunnitBuf) +
                                   vkoodi::BT(SalliTuplat) + vkoodi::T16(Tekija)) == "ok";
}

bool TVakriClientTalk::PoistaOppilasKohtainen(uint32_t KouluId, uint32_t PalkkiId, uint32_t OppilasId) {
  return KouluRequest(KouluId, vkoodi::Cmd("OPPD") + vkoodi::U32(PalkkiId) + vkoodi::U32(OppilasId)) == "ok";
}

bool TVakriClientTalk::MuutaRastia(uint32_t KouluId, const QByteArray& IdBuf, bool OnOff, int32_t Typ) {
  return KouluRequest(KouluId, vkoodi::Cmd("MCHK") + vkoodi::L32(IdBuf) + vkoodi::F1(OnOff) + vkoodi::I16(Typ)) == "ok";
}

// One Tyyppi covers the whole buffer; the message has no place for a type per object.
bool TVakriClientTalk::PoistaOlioita(uint32_t KouluId, int32_t Tyyppi, const QByteArray& Poistettavat,
                                     const QString& Optiot) {
  return KouluRequest(KouluId, vkoodi::Cmd("DELO") + vkoodi::I16(Tyyppi) + vkoodi::L32(Poistettavat) +
                                   vkoodi::T16(Optiot)) == "ok";
}

// Shares the ICSV code with SaveZuzoderuzidCsv, but this message ends after the data and has no
// flags. Buf is forwarded as the bytes the caller read, with no text conversion, and the reply
// comes back as text.
QString TVakriClientTalk::SaveVakriCsv(uint32_t KouluId, uint32_t JJarjId, uint32_t GridId, const QByteArray& Buf) {
  return RawToStr(
      KouluRequest(KouluId, vkoodi::Cmd("ICSV") + vkoodi::U32(JJarjId) + vkoodi::U32(GridId) + vkoodi::L32(Buf)));
}

// Takes the CSV as a string, so it is packed by PackText32 where SaveVakriCsv wraps raw bytes.
// Nine flags follow the text.
QString TVakriClientTalk::SaveZuzoderuzidCsv(uint32_t KouluId, uint32_t JJarjId, uint32_t GridId, const QString& Buf,
                                             bool UpdateHloTunnisteet, bool UpdateResTunnisteet,
                                             bool UpdateKurLyhJaKoodi, bool UpdateKorttiNumerot, bool UpdateVainVanhat,
                                             bool UpdateOppLuokat, bool SiirraKTyypit, bool OhitaLkAsteet,
                                             bool MuutRekSiirto) {
  // The flags are told apart by position alone and their order is not that of the parameters:
  // UpdateResTunnisteet is second in the signature but eighth here. MuutRekSiirto is sent negated,
  // so true at the call becomes false on the wire; keep the negation when moving the line.
  return RawToStr(KouluRequest(
      KouluId, vkoodi::Cmd("ICSV") + vkoodi::U32(JJarjId) + vkoodi::U32(GridId) + PackText32(Buf) +
                   vkoodi::F1(UpdateHloTunnisteet) + vkoodi::F1(UpdateKorttiNumerot) + vkoodi::F1(UpdateVainVanhat) +
                   vkoodi::F1(UpdateOppLuokat) + vkoodi::F1(!MuutRekSiirto) + vkoodi::F1(SiirraKTyypit) +
                   vkoodi::F1(OhitaLkAsteet) + vkoodi::F1(UpdateResTunnisteet) + vkoodi::F1(UpdateKurLyhJaKoodi)));
}

bool TVakriClientTalk::SetVarit(uint32_t KouluId, uint32_t OlioIdx, int32_t Vari1, int32_t Vari2, int32_t NoneVari) {
  return KouluRequest(KouluId, vkoodi::Cmd("COLO") + vkoodi::U32(OlioIdx) + vkoodi::I32(Vari1) + vkoodi::I32(Vari2) +
                                   vkoodi::I32(NoneVari)) == "ok";
}

// Encodes the search mode as a number, whereas the copy commands send the same enum through
// EtsintaTeksti. The two encodings belong to their own commands and cannot be exchanged.
bool TVakriClientTalk::SijoitaAika(uint32_t KouluId, uint32_t Palkki, uint32_t Jaksolle, int32_t Kesto, int32_t Paiva,
                                   int32_t Alkaa, const QByteArray& GridTunnitBuf, bool SalliTuplat,
                                   TSijoittamattomatMoodi Etsinta, const QString& Tekija) {
  return KouluRequest(KouluId, vkoodi::Cmd("SIJ+") + vkoodi::U32(Palkki) + vkoodi::U32(Jaksolle) + vkoodi::I16(Kesto) +
                                   vkoodi::I16(Paiva) + vkoodi::I16(Alkaa) + vkoodi::L16(GridTunnitBuf) +
                                   vkoodi::I16(SalliTuplat) + vkoodi::I16(vkoodi::EtsintaNumero(Etsinta)) +
                                   vkoodi::T16(Tekija)) == "ok";
}

// Builds the same SIJ+ message as SijoitaAika with the search mode fixed, so a change in that
// layout has to be made in both. The time arguments are ordered differently at the call: Paiva,
// Alkaa, Kesto here, but Kesto, Paiva, Alkaa in SijoitaAika. All are int32_t, so a call copied
// from one to the other compiles with the values shifted.
bool TVakriClientTalk::SijoitaGridiin(uint32_t KouluId, uint32_t Palkki, uint32_t Jaksolle, int32_t Paiva,
                                      int32_t Alkaa, int32_t Kesto, const QByteArray& GridTunnitBuf, bool SalliTuplat,
                                      const QString& Tekija) {
  // Always on the selected period.
  return KouluRequest(KouluId, vkoodi::Cmd("SIJ+") + vkoodi::U32(Palkki) + vkoodi::U32(Jaksolle) + vkoodi::I16(Kesto) +
                                   vkoodi::I16(Paiva) + vkoodi::I16(Alkaa) + vkoodi::L16(GridTunnitBuf) +
                                   vkoodi::I16(SalliTuplat) +
                                   vkoodi::I16(vkoodi::EtsintaNumero(EtsiValitultaJaksolta)) + vkoodi::T16(Tekija)) ==
         "ok";
}

// Varaus is the second id in the signature but is sent after the grid buffer, so the ids are not
// adjacent on the wire. No search mode is sent, in contrast to SIJ+.
bool TVakriClientTalk::SijoitaVaraus(uint32_t KouluId, uint32_t SijKohde, uint32_t Varaus, uint32_t Jaksolle,
                                     int32_t Paiva, int32_t Alkaa, int32_t Kesto, const QByteArray& GridTunnitBuf,
                                     bool SalliTuplat, const QString& Tekija) {
  return KouluRequest(KouluId, vkoodi::Cmd("SIJV") + vkoodi::U32(SijKohde) + vkoodi::U32(Jaksolle) +
                                   vkoodi::I16(Kesto) + vkoodi::I16(Paiva) + vkoodi::I16(Alkaa) +
                                   vkoodi::L16(GridTunnitBuf) + vkoodi::U32(Varaus) + vkoodi::I16(SalliTuplat) +
                                   vkoodi::T16(Tekija)) == "ok";
}

// Sends the problem as compact JSON text and turns the numeric reply into a status. The ordered
// JSON type keeps keys in the order they were inserted, so the text follows the order in which the
// caller built the problem.
TOptimizationStatus TVakriClientTalk::StartOptimizationProblem(uint32_t KouluId, const nlohmann::ordered_json& Problem) {
  const std::string text = Problem.dump();
  // The size is passed explicitly so the byte array takes exactly the dumped text. The 32-bit
  // length leaves room for problems whose text is beyond 65535 bytes.
  const QByteArray reply = KouluRequest(
      KouluId, vkoodi::Cmd("OPTS") + vkoodi::L32(QByteArray(text.data(), static_cast<qsizetype>(text.size()))));
  // The reply is read as a decimal number with -1 as the default, so an answer that is no number
  // is mapped by GetResponseStatus like any other code instead of raising here.
  return TOptimizationUtils::GetResponseStatus(RawStrToIntDef(reply, -1));
}

// Both flags are sent as 16-bit numbers, 1 or 0, and each call states both of them.
bool TVakriClientTalk::StressChange(uint32_t KouluId, bool JulkKaikki, bool TulKuvaus) {
  return KouluRequest(KouluId, vkoodi::Cmd("STRS") + vkoodi::I16(JulkKaikki) + vkoodi::I16(TulKuvaus)) == "ok";
}

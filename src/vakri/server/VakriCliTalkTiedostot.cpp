// The second command set of the timetabling session: joins, selections,
// settings, other objects, uploads and backups, maintenance and versions,
// server and iCalendar information.
#include <algorithm>
#include <exception>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "session/CliTalk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriFileUtils.h"
#include "vakri/server/VakriMaintenanceUtils.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"

namespace vkoodi = vakrikoodaus;

namespace vakricliTiedostot {

// The join option byte of a duplicate choice.
uint8_t TuplaOptio(TSalliTuplat Tuplat) {
  // The numbers add up like bits: 3 for SalliKaikkiTuplat is 1 and 2 together. A value outside the
  // three cases goes as 0, so a new choice in the enumeration needs its own case here to reach the
  // server.
  switch (Tuplat) {
    case SalliOppTuplat:
      return 1;
    case SalliMuutTuplat:
      return 2;
    case SalliKaikkiTuplat:
      return 3;
    default:
      return 0;
  }
}

// The raw byte itself, not a digit: Tavu(1) is the byte 0x01, while vkoodi::F1(true) is the
// character "1". The two are not interchangeable in a request.
QByteArray Tavu(uint8_t Value) { return QByteArray(1, static_cast<char>(Value)); }

// Looks only at the start of the reply and is case-sensitive. An empty string has neither prefix
// and so does not count as an error, which is why callers test for an empty reply separately.
bool OnVirhe(const QString& Vastaus) {
  return Vastaus.startsWith(QLatin1String("#ERROR")) || Vastaus.startsWith(QLatin1String("error"));
}

// Whether the user may change data; without a program-wide user nobody may.
bool SaaMuuttaa() {
  const TVakriUser* user = VakriUser();
  return user != nullptr && user->SallittuChange();
}

// The same rule for one numbered right: no user means no right, whatever the number.
bool SaaOikeuden(int32_t Id) {
  const TVakriUser* user = VakriUser();
  return user != nullptr && user->Sallittu(Id);
}

}  // namespace vakricliTiedostot

namespace vtied = vakricliTiedostot;

// The properties go as one block with a 16-bit length, so the author's name after it can be found
// whatever the block's size. Only the exact reply "ok" is true. A refusal text and the empty reply
// of a lost connection both give false, and the text is dropped.
bool TVakriClientTalk::MuokkaaSijoitustaHoplossa(uint32_t KouluId, uint32_t Palkki, uint32_t Kohde,
                                                 const TPalkkiProperties& PalkkiProperties, const QString& Tekija) {
  return KouluRequest(KouluId, vkoodi::Cmd("SIJM") + vkoodi::U32(Palkki) + vkoodi::U32(Kohde) +
                                   vkoodi::L16(PalkkiPropertiesBuf(PalkkiProperties)) + vkoodi::T16(Tekija)) == "ok";
}

// Palkit must hold whole 4-byte ids back to back. They go without a byte length: the count before
// them tells how many follow, so 12 bytes go with the count 3. Optiot is passed as a ready option
// byte, whereas YhdistaPalkki derives it from the duplicate choice.
bool TVakriClientTalk::YhdistaPalkkeja(uint32_t KouluId, const QByteArray& Palkit, uint8_t Optiot) {
  const int32_t lkm = static_cast<int32_t>(Palkit.size() / 4);
  // A join needs at least two bars; with fewer, nothing is sent and the answer is false.
  if (lkm < 2) return false;
  return KouluRequest(KouluId, vkoodi::Cmd("PAL+") + vtied::Tavu(Optiot) + vkoodi::I16(lkm) + Palkit) == "ok";
}

// The same command as YhdistaPalkkeja with the count fixed at 2. With SalliMuutTuplat the request
// is "PAL+", the byte 2, the count as 02 00 and then the two ids, 15 bytes in all.
bool TVakriClientTalk::YhdistaPalkki(uint32_t KouluId, uint32_t Palkki1, uint32_t Palkki2, TSalliTuplat Tuplat) {
  return KouluRequest(KouluId, vkoodi::Cmd("PAL+") + vtied::Tavu(vtied::TuplaOptio(Tuplat)) + vkoodi::I16(2) +
                                   vkoodi::U32(Palkki1) + vkoodi::U32(Palkki2)) == "ok";
}

bool TVakriClientTalk::MuutaTarjotinPalkkiJarj(uint32_t KouluId, uint32_t Palkki1, uint32_t Palkki2) {
  return KouluRequest(KouluId, vkoodi::Cmd("TPAJ") + vkoodi::U32(Palkki1) + vkoodi::U32(Palkki2)) == "ok";
}

// Both sides are id lists with their own 16-bit length, so one request can clear several resources
// from several targets. The two delete methods below are built on this one.
bool TVakriClientTalk::ClearKurssinValinnat(uint32_t KouluId, const QByteArray& KurssitTaiPalkitIdBuf,
                                            const QByteArray& ResurssiIdBuf) {
  return KouluRequest(KouluId, vkoodi::Cmd("KVA-") + vkoodi::L16(KurssitTaiPalkitIdBuf) + vkoodi::L16(ResurssiIdBuf)) ==
         "ok";
}

// A single 4-byte id is already a valid list of one, so both ids can be passed on as lists.
bool TVakriClientTalk::DelKurssiValinta(uint32_t KouluId, uint32_t KurssiTaiPalkkiId, uint32_t ResurssiId) {
  return ClearKurssinValinnat(KouluId, vkoodi::U32(KurssiTaiPalkkiId), vkoodi::U32(ResurssiId));
}

bool TVakriClientTalk::DelKurssiValintoja(uint32_t KouluId, uint32_t KurssiTaiPalkkiId,
                                          const QByteArray& ResurssiIdBuf) {
  return ClearKurssinValinnat(KouluId, vkoodi::U32(KurssiTaiPalkkiId), ResurssiIdBuf);
}

// Wraps the one resource as a list of one, so single and multiple additions share the same request
// layout.
bool TVakriClientTalk::AddKurssiValinta(uint32_t KouluId, uint32_t KurssiTaiPalkkiId, uint32_t ResurssiId) {
  return AddKurssiValintoja(KouluId, KurssiTaiPalkkiId, vkoodi::U32(ResurssiId));
}

// Unlike in "KVA-", the target is a single bare id here; only the resources form a list. Giving
// the target a length would shift the fields after it.
bool TVakriClientTalk::AddKurssiValintoja(uint32_t KouluId, uint32_t KurssiTaiPalkkiId,
                                          const QByteArray& ResurssiIdBuf) {
  return KouluRequest(KouluId, vkoodi::Cmd("KVA+") + vkoodi::U32(KurssiTaiPalkkiId) + vkoodi::L16(ResurssiIdBuf)) ==
         "ok";
}

// Returns the server's text instead of a truth value, so the caller can tell the reason of a
// refusal; success is the text "ok". The command expects a resource list, so the one id is wrapped
// with its length: 04 00 and then the four bytes of the id. The options take 16 bits here, not the
// single byte of "PAL+".
QString TVakriClientTalk::AddRyhmaValinta(uint32_t KouluId, uint32_t RyhmaTaiPalkkiId, uint32_t ResurssiId,
                                          uint32_t TarjotinId, uint8_t Optiot) {
  return RawToStr(KouluRequest(KouluId, vkoodi::Cmd("RVA+") + vkoodi::U32(RyhmaTaiPalkkiId) +
                                            vkoodi::L16(vkoodi::U32(ResurssiId)) + vkoodi::U32(TarjotinId) +
                                            vkoodi::I16(static_cast<int32_t>(Optiot))));
}

// The list form has no TarjotinId, but the fields are read by position, so a zero must hold its
// place before the options.
bool TVakriClientTalk::AddRyhmaValintoja(uint32_t KouluId, uint32_t RyhmaTaiPalkkiId, const QByteArray& ResurssiIdBuf,
                                         uint8_t Optiot) {
  return KouluRequest(KouluId, vkoodi::Cmd("RVA+") + vkoodi::U32(RyhmaTaiPalkkiId) + vkoodi::L16(ResurssiIdBuf) +
                                   vkoodi::U32(0) + vkoodi::I16(static_cast<int32_t>(Optiot))) == "ok";
}

// The mass command has its own layout: the options come before the list, and the list has a 32-bit
// length. A 16-bit length ends at 65535 bytes, which is 16383 ids of four bytes; this form can
// carry more.
bool TVakriClientTalk::AddRyhmaValintojaMassana(uint32_t KouluId, uint32_t KurssiTaiPalkkiId, uint8_t Optiot,
                                                const QByteArray& ResurssiIdBuf) {
  return KouluRequest(KouluId, vkoodi::Cmd("RVAM") + vkoodi::U32(KurssiTaiPalkkiId) +
                                   vkoodi::I16(static_cast<int32_t>(Optiot)) + vkoodi::L32(ResurssiIdBuf)) == "ok";
}

// The text "CLR" stands where the other "RVA-" requests carry the resource list. It is three bytes
// long, so it cannot be taken for a list of 4-byte ids. The offering and the options are sent as
// zeros to keep the layout.
bool TVakriClientTalk::ClearRyhmanValinnat(uint32_t KouluId, const QByteArray& RyhmatTaiPalkitIdBuf,
                                           bool SiirraKurssiin) {
  return KouluRequest(KouluId, vkoodi::Cmd("RVA-") + vkoodi::L16(RyhmatTaiPalkitIdBuf) + vkoodi::U32(0) +
                                   vkoodi::L16("CLR") + vkoodi::F1(SiirraKurssiin) + vkoodi::I16(0)) == "ok";
}

// In "RVA-" the offering id comes before the resource list, in "RVA+" after it; copying the order
// from one to the other would mix the fields. As in AddRyhmaValinta, the reply text is returned
// for the caller to judge.
QString TVakriClientTalk::DelRyhmaValinta(uint32_t KouluId, uint32_t RyhmaTaiPalkkiId, uint32_t ResurssiId,
                                          uint32_t TarjotinId, bool SiirraKurssiin, uint8_t Optiot) {
  return RawToStr(KouluRequest(KouluId, vkoodi::Cmd("RVA-") + vkoodi::L16(vkoodi::U32(RyhmaTaiPalkkiId)) +
                                            vkoodi::U32(TarjotinId) + vkoodi::L16(vkoodi::U32(ResurssiId)) +
                                            vkoodi::F1(SiirraKurssiin) + vkoodi::I16(static_cast<int32_t>(Optiot))));
}

// The same layout as DelRyhmaValinta with a zero offering and the caller's whole resource list.
// The reply is reduced to success or failure.
bool TVakriClientTalk::DelRyhmaValintoja(uint32_t KouluId, uint32_t RyhmaTaiPalkkiId, const QByteArray& ResurssiIdBuf,
                                         bool SiirraKurssiin, uint8_t Optiot) {
  return KouluRequest(KouluId, vkoodi::Cmd("RVA-") + vkoodi::L16(vkoodi::U32(RyhmaTaiPalkkiId)) + vkoodi::U32(0) +
                                   vkoodi::L16(ResurssiIdBuf) + vkoodi::F1(SiirraKurssiin) +
                                   vkoodi::I16(static_cast<int32_t>(Optiot))) == "ok";
}

// The search scope goes as digits in text with a length, not as a binary number:
// EtsiKaikiltaJaksoilta becomes 01 00 and the character "2".
bool TVakriClientTalk::PoistaSijoituksia(uint32_t KouluId, const QByteArray& Poistettavat,
                                         TSijoittamattomatMoodi Etsinta) {
  return KouluRequest(KouluId, vkoodi::Cmd("DELS") + vkoodi::L16(Poistettavat) + vkoodi::EtsintaTeksti(Etsinta)) ==
         "ok";
}

bool TVakriClientTalk::AddPalkinResurssinTieto(uint32_t KouluId, uint32_t PalkkiId, uint32_t ResurssiId,
                                               uint32_t KurssiTyyppiId, uint32_t SijoitusTyyppiId,
                                               const QString& Laskutunniste, int32_t TAMoodi) {
  return KouluRequest(KouluId, vkoodi::Cmd("OVER") + vkoodi::U32(PalkkiId) + vkoodi::U32(ResurssiId) +
                                   vkoodi::U32(KurssiTyyppiId) + vkoodi::U32(SijoitusTyyppiId) +
                                   vkoodi::T16(Laskutunniste) + vkoodi::I16(TAMoodi)) == "ok";
}

int32_t TVakriClientTalk::AddSelkarSarakeHaku(uint32_t KouluId, const QString& Nimi, int32_t HakuTyyppi,
                                              const QString& HakuKanta, const QString& Haku, int32_t HakuNumero) {
  const QByteArray reply =
      KouluRequest(KouluId, vkoodi::Cmd("HKU+") + vkoodi::T16(Nimi) + vkoodi::I16(HakuTyyppi) + vkoodi::T16(HakuKanta) +
                                vkoodi::T16(Haku) + vkoodi::I16(HakuNumero));
  // The reply is a number written as text. The fallback is -1, so a caller must test for -1 and
  // not for zero to notice a failure.
  return RawStrToIntDef(reply, -1);
}

bool TVakriClientTalk::AddProjekti(uint32_t KouluId, const QString& Lyhenne, const QString& Nimi) {
  return KouluRequest(KouluId, vkoodi::Cmd("PRO+") + vkoodi::T16(Lyhenne) + vkoodi::T16(Nimi)) == "ok";
}

bool TVakriClientTalk::AddKustannusPaikka(uint32_t KouluId, const QString& Nimi, const QString& Koodi) {
  return KouluRequest(KouluId, vkoodi::Cmd("KUS+") + vkoodi::T16(Nimi) + vkoodi::T16(Koodi)) == "ok";
}

// The request's order differs from the arguments: Vvt comes right after the name, and
// SijoitusTyyppiId only after the attendance flag. That flag goes as text with a length, true
// being 02 00 and "-1", unlike the bare byte of F1.
bool TVakriClientTalk::AddMuuTyo(uint32_t KouluId, const QString& Nimi, uint32_t KurssiId, uint32_t ProjektiId,
                                 uint32_t OpettajaId, uint32_t KurssiTyyppiId, uint32_t SijoitusTyyppiId,
                                 TMurtoLuku Vvt, const QByteArray& OppTaiRyhBuf, bool OppLasnaolo, int32_t TAMoodi) {
  return KouluRequest(KouluId, vkoodi::Cmd("MUU+") + vkoodi::T16(Nimi) + MurtoToRaw(Vvt) + vkoodi::U32(KurssiId) +
                                   vkoodi::U32(ProjektiId) + vkoodi::U32(OpettajaId) + vkoodi::U32(KurssiTyyppiId) +
                                   vkoodi::L16(OppTaiRyhBuf) + vkoodi::BT(OppLasnaolo) + vkoodi::U32(SijoitusTyyppiId) +
                                   vkoodi::I16(TAMoodi)) == "ok";
}

// The uint8_t settings go as bare bytes among fields that carry a length. Two of them swapped
// would still make a well-formed request with the wrong meaning, so the order below has to be kept
// exactly.
bool TVakriClientTalk::ChangeAsetukset(uint32_t KouluId, const QString& Asetukset, const QString& Lisatiedot,
                                       const QByteArray& SingleSalasana, const QString& Erotin,
                                       const QByteArray& LukHidePvm, const QByteArray& LukHidePvmOpp,
                                       uint8_t LuokkaNimiFormat, uint8_t RyhmaNimiFormat, uint8_t RyhmaNimiFormatHoplo,
                                       uint8_t SijoitusVariHoplo, uint8_t TarjotinVariHoplo, const QString& TALaji,
                                       uint8_t TAMoodiOpetus, uint8_t TAMoodiMuuTyo, const QString& ICalFolder) {
  // The request's order is not the argument order.
  const QByteArray cmd = vkoodi::Cmd("ASE1") + vkoodi::T16(Asetukset) + vkoodi::L16(SingleSalasana) +
                         vkoodi::T16(Erotin) + vkoodi::L16(LukHidePvm) + vtied::Tavu(RyhmaNimiFormat) +
                         vkoodi::L16(LukHidePvmOpp) + vtied::Tavu(LuokkaNimiFormat) + vkoodi::T16(ICalFolder) +
                         vtied::Tavu(RyhmaNimiFormatHoplo) + vtied::Tavu(SijoitusVariHoplo) +
                         vtied::Tavu(TarjotinVariHoplo) + vkoodi::T16(Lisatiedot) + vkoodi::T16(TALaji) +
                         vtied::Tavu(TAMoodiOpetus) + vtied::Tavu(TAMoodiMuuTyo);
  return KouluRequest(KouluId, cmd) == "ok";
}

// The old column data goes along with the new one, the old as text and the new as raw bytes.
bool TVakriClientTalk::ChangeSarakeAsetukset(uint32_t KouluId, const QString& OldSarakeData,
                                             const QByteArray& SarakeData) {
  return KouluRequest(KouluId, vkoodi::Cmd("ASE2") + vkoodi::T16(OldSarakeData) + vkoodi::L16(SarakeData)) == "ok";
}

// True means that the change was either accepted by the server or made only on this computer; the
// return value does not tell which. Vastaus may be null, and it is written only when a request was
// sent, so the caller should clear it beforehand.
bool TVakriClientTalk::ChangeMenuAsetukset(TVakriKoulu* Koulu, const QByteArray& MenuData, int32_t Mode,
                                           QByteArray* Vastaus) {
  if (Koulu == nullptr) return false;
  // The general right to change covers all modes. Mode 9 has a second way in: right 21 alone is
  // enough for it.
  const bool lahetetaan = vtied::SaaMuuttaa() || (Mode == 9 && vtied::SaaOikeuden(21));
  // Without the right, or over a support connection, the settings stay
  // on this computer.
  if (!lahetetaan || FSettings->SupportMode) {
    Koulu->ChangeMenut(Mode, MenuData);
    return true;
  }
  // The local copy follows from the server's pushed change.
  const QByteArray reply = KouluRequest(Koulu->KouluId(), vkoodi::Cmd("ASE3") + vkoodi::I16(Mode) + vkoodi::L16(MenuData));
  // The raw reply is handed over before it is judged, so the caller also gets the text of a
  // refusal.
  if (Vastaus) *Vastaus = reply;
  return reply == "ok";
}

bool TVakriClientTalk::ChangeMinSijoitteluAsetukset(uint32_t KouluId, const QByteArray& KestotBuf,
                                                    const QByteArray& PaussitBuf, int32_t MinsPerVvt) {
  return KouluRequest(KouluId, vkoodi::Cmd("MINS") + vkoodi::L16(KestotBuf) + vkoodi::L16(PaussitBuf) +
                                   vkoodi::I16(MinsPerVvt)) == "ok";
}

// Unlike ChangeMenuAsetukset, this has no local fallback: without the right to change, or over a
// support connection, nothing is sent or stored and the answer is false.
bool TVakriClientTalk::ChangeTulosteAsetukset(TVakriKoulu* Koulu, const QByteArray& Tunniste, bool Vaakaan,
                                              bool Varjosta, const QString& FontName, int32_t FontSize,
                                              uint32_t JJarjIdx, int32_t Alk, int32_t Lop, const QByteArray& Params) {
  if (Koulu == nullptr || Tunniste.isEmpty() || !vtied::SaaMuuttaa() || FSettings->SupportMode) return false;
  // The block is packed first and then sent as one field with its own 16-bit length. Tunniste goes
  // twice, once in front of the block and once as its first field. Alk and Lop are raised to zero
  // before the cast, since -1 would otherwise become 4294967295.
  const QByteArray lohko = vkoodi::L16(Tunniste) + vkoodi::L16(vkoodi::F1(Vaakaan)) +
                           vkoodi::L16(vkoodi::F1(Varjosta)) + vkoodi::T16(FontName) + vkoodi::I16(FontSize) +
                           vkoodi::U32(JJarjIdx) + vkoodi::U32(static_cast<uint32_t>(std::max(Alk, 0))) +
                           vkoodi::U32(static_cast<uint32_t>(std::max(Lop, 0))) + vkoodi::L16(Params);
  return KouluRequest(Koulu->KouluId(), vkoodi::Cmd("ASE4") + vkoodi::L16(Tunniste) + vkoodi::L16(lohko)) == "ok";
}

QString TVakriClientTalk::UploadKanta(uint32_t KouluId, int32_t AsiakasNro, const QString& Kuvaus,
                                      const QByteArray& Buf) {
  const QString vastaus = RawToStr(
      KouluRequest(KouluId, vkoodi::Cmd("UPLD") + vkoodi::I32(AsiakasNro) + vkoodi::T16(Kuvaus) + vkoodi::L32(Buf)));
  // Success comes back as "ok". From any other reply the first five characters, the length of
  // "error", are cut off: "errorABC" gives "ABC". An empty reply stays empty, so only "ok" may be
  // read as success.
  if (vastaus == QLatin1String("ok")) return vastaus;
  return vastaus.mid(5);
}

// Asked with school id 0, as the request is not about an open school. Mode goes last as plain
// digits without a length, so it ends where the request ends; a field added after it could not be
// told apart from it. The raw reply is left for the caller to interpret.
QByteArray TVakriClientTalk::HaeLoytyykoKoulu(const QByteArray& UniqId, const QString& Tiedosto, int32_t AsiakasNro,
                                              const QString& Kuvaus, const QString& VersionNumber,
                                              TVakriKouluHakuParams Mode) {
  return KouluRequest(0, vkoodi::Cmd("CHKN") + vkoodi::L16(UniqId) + vkoodi::T16(Tiedosto) + vkoodi::I32(AsiakasNro) +
                             vkoodi::T16(Kuvaus) + vkoodi::T16(VersionNumber) +
                             QByteArray::number(static_cast<int>(Mode)));
}

// The fixed note between the file name and the data is worded on this side through LocText. The
// data has a 32-bit length, because a whole file can exceed the 65535 bytes of a 16-bit one.
QString TVakriClientTalk::UploadVarmari(const QByteArray& UniqId, const QString& Tiedosto, const QByteArray& Buffer,
                                        const QString& UusiKuvaus, uint32_t UusiAsiakasNro) {
  return RawToStr(
      KouluRequest(0, vkoodi::Cmd("UPLI") + vkoodi::L16(UniqId) + vkoodi::T16(Tiedosto) +
                          vkoodi::T16(LocText(3814, QStringLiteral("Palvelimella suoritettiin kannan tuonti."))) +
                          vkoodi::L32(Buffer) + vkoodi::T16(UusiKuvaus) + vkoodi::U32(UusiAsiakasNro)));
}

// An empty result stands for a refusal and for a lost connection alike, so the caller must check
// for it before writing anything to disk.
QByteArray TVakriClientTalk::DownloadVarmari(uint32_t KouluId, const QString& Tiedosto, const QByteArray& NewPassword) {
  const QByteArray reply =
      KouluRequest(KouluId, vkoodi::Cmd("DWLI") + vkoodi::T16(Tiedosto) + vkoodi::L16(NewPassword));
  // A refusal is no file: it must never be saved as one.
  if (reply.startsWith("error") || reply.startsWith("#ERROR")) return QByteArray();
  return reply;
}

// For callers that need no distinction between a refusal and no answer; both are false here.
bool TVakriClientTalk::CheckFileLkm(int32_t AsiakasNro, int32_t& MaxLkm) {
  bool vastasi = false;
  return CheckFileLkm(AsiakasNro, MaxLkm, vastasi);
}

// The reply holds a 16-bit limit and then a text with a length. For example 05 00 02 00 "ok" sets
// MaxLkm to 5 and returns true; with another text the limit is still set but the result is false.
// Answered separates such a refusal from a missing reply.
bool TVakriClientTalk::CheckFileLkm(int32_t AsiakasNro, int32_t& MaxLkm, bool& Answered) {
  // Cleared first, so that a missing reply does not leave the caller's earlier number in place.
  MaxLkm = 0;
  const QByteArray reply = KouluRequest(0, vkoodi::Cmd("CLKM") + vkoodi::I32(AsiakasNro));
  // Two bytes are the least that can hold the limit read below.
  Answered = reply.size() >= 2;
  if (!Answered) return false;
  MaxLkm = RawPosToSmallInt(reply, 1);
  // Positions count from 1, so the text after the two-byte limit starts at 3.
  int pos = 3;
  return UnpackLen16(reply, pos) == "ok";
}

// Common carrier of the maintenance commands: the command word, two raw parameters and an extra
// text, each with its own length. Unused parameters must still be sent as empty ones to keep the
// layout. The raw reply is returned unjudged, and each caller applies its own test of success.
QByteArray TVakriClientTalk::Yllapito(uint32_t KouluId, TVakriMaintenanceType Command, const QByteArray& Param,
                                      const QByteArray& Param2, const QString& ExtraInfo) {
  return KouluRequest(KouluId, vkoodi::Cmd("YPIT") + vkoodi::T16(RawToStr(VakriMaintenanceCommand(Command))) +
                                   vkoodi::L16(Param) + vkoodi::L16(Param2) + vkoodi::T16(ExtraInfo));
}

QByteArray TVakriClientTalk::SekoitaIdx(uint32_t KouluId) {
  // The shuffle renumbers every object: no import or notice may run on
  // half-renumbered data, also when the request raises.
  TVakriHiljaa hiljaa;
  // The guard is a named local, so it is held until the reply has come back; as a temporary it
  // would end before the request began.
  return Yllapito(KouluId, vmtRandomizeFile, QByteArray(), QByteArray(), QString());
}

// Null means that an exception ended the whole fetch. An empty reply gives an empty list, and a
// record that fails to unpack is logged and left out, so the list may be shorter than what the
// server sent.
std::unique_ptr<TVakriFilePropsList> TVakriClientTalk::GetVersions(uint32_t KouluId) {
  try {
    const QByteArray reply = Yllapito(KouluId, vmtGetFileVersions, QByteArray(), QByteArray(), QString());
    auto lista = std::make_unique<TVakriFilePropsList>();
    int pos = 1;
    // Positions count from 1, so the last byte is at size() and the comparison has to include it.
    while (pos <= reply.size()) {
      // The start of the record is kept to see whether reading it moved forward at all.
      const int alku = pos;
      auto props = std::make_unique<TVakriFileProps>();
      try {
        // The reads follow the order of the fields in the record, as each one starts where the
        // previous one left pos.
        props->SetUniqueId(UnpackLen16(reply, pos));
        props->SetKouluId(RawPosToCardinal(reply, pos));
        // Reading the number does not move pos, unlike the Unpack calls, so its four bytes are
        // stepped over by hand.
        pos += 4;
        props->SetCaption(UnpackText16(reply, pos));
        props->SetFileName(UnpackText16(reply, pos));
        TVakriFileVersion versio;
        versio.Deserialize(UnpackLen32(reply, pos));
        props->SetVersion(versio);
      } catch (const std::exception& e) {
        TLog::Error(QStringLiteral("TVakriClientTalk.GetVersionProps"), e);
        // Reading goes on from where the failed record left pos. If it did not move, the next
        // round would fail at the same place forever, so the loop ends and the records read so far
        // are kept.
        if (pos <= alku) break;
        continue;
      }
      if (pos <= alku) break;
      // Versions without a creation time first, then the oldest first;
      // equal times keep the server's order.
      const TDateTime luotu = props->Version().CreatedAt;
      // Finds the first version that is newer than this one. With the times 0, 5 and 5 in the
      // list, a new 5 goes to the end and a 3 right after the 0. The search needs a sorted list,
      // which holds because every record is inserted this way.
      const auto paikka = std::upper_bound(lista->begin(), lista->end(), luotu,
                                           [](TDateTime t, const auto& p) { return t < p->Version().CreatedAt; });
      lista->insert(paikka, std::move(props));
    }
    return lista;
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TVakriClientTalk.GetVersions"), e);
    return nullptr;
  }
}

// The number and the description travel as the two raw parameters of the maintenance command. Any
// reply that is neither empty nor an error counts as success; it need not be "ok".
bool TVakriClientTalk::CreateVersion(uint32_t KouluId, const QString& VersionNumber, const QString& Info) {
  const QString vastaus =
      RawToStr(Yllapito(KouluId, vmtCreateFileVersion, StrToRaw(VersionNumber), StrToRaw(Info), QString()));
  // A lost connection answers nothing; that is no new version.
  return !vastaus.isEmpty() && !vtied::OnVirhe(vastaus);
}

// Stricter than creating or activating: the reply must begin with "ok", though more text may
// follow. An empty reply fails this test by itself.
bool TVakriClientTalk::RemoveVersion(uint32_t KouluId, const QString& VersionNumber) {
  return RawToStr(Yllapito(KouluId, vmtRemoveFileVersion, StrToRaw(VersionNumber), QByteArray(), QString()))
      .startsWith(QLatin1String("ok"));
}

bool TVakriClientTalk::ActivateVersion(uint32_t KouluId, const QString& VersionNumber) {
  const QString vastaus =
      RawToStr(Yllapito(KouluId, vmtActivateFileVersion, StrToRaw(VersionNumber), QByteArray(), QString()));
  // The test for an empty reply is needed, because OnVirhe alone would let a lost connection pass
  // as an activated version.
  return !vastaus.isEmpty() && !vtied::OnVirhe(vastaus);
}

void TVakriClientTalk::GetVersioTieto() {
  const QByteArray reply = KouluRequest(0, vkoodi::Cmd("VNFO"));
  // Without a reply the earlier version details stay as they were.
  if (reply.isEmpty()) return;
  int pos = 1;
  // Both texts are read through the same pos, so the version text has to be taken before the date.
  SetServerVersionText(UnpackText16(reply, pos));
  SetServerVersionDate(UnpackText16(reply, pos));
}

bool TVakriClientTalk::GetFileTiedot(uint32_t KouluId, QString& FName, QString& FSize, QString& CDate, QString& MDate) {
  const QByteArray reply = KouluRequest(KouluId, vkoodi::Cmd("FNFO"));
  // The four output arguments are written only after this test, so on false they still hold what
  // the caller put in them.
  if (reply.isEmpty() || reply == "error") return false;
  int pos = 1;
  FName = UnpackText16(reply, pos);
  FSize = UnpackText16(reply, pos);
  CDate = UnpackText16(reply, pos);
  MDate = UnpackText16(reply, pos);
  return true;
}

QString TVakriClientTalk::GetICSFilenameHaku(uint32_t Tyyppi) {
  const QByteArray reply = KouluRequest(0, vkoodi::Cmd("ICSF") + vkoodi::U32(Tyyppi));
  // An unknown type is turned into an empty name, so the protocol marker does not end up as a file
  // name.
  if (reply == "#UNKNOWN") return QString();
  return RawToStr(reply);
}

// False also when the connection is lost, so it does not prove that the export is turned off.
bool TVakriClientTalk::GetICSVientiKaytossa() { return KouluRequest(0, vkoodi::Cmd("ICSK")) == "ok"; }

QString TVakriClientTalk::HaeResurssinICalendar(const QString& Tunnistus, int32_t HistoryLengthInDays,
                                                int32_t FutureLengthInDays) {
  // Without an identifier there is nothing to ask for, and no request is sent. Otherwise the reply
  // text is returned as it came, without a test for errors.
  if (Tunnistus.isEmpty()) return QString();
  return RawToStr(KouluRequest(0, vkoodi::Cmd("ICAL") + vkoodi::T16(Tunnistus) + vkoodi::I32(HistoryLengthInDays) +
                                      vkoodi::I32(FutureLengthInDays)));
}

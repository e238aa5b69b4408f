// The session's commands that change cards or guard their editing: the
// edit lock, the read-only check, saving change sets, deleting, copying or
// updating cards in bulk, and the recorded change history.
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/CliTalkApu.h"

using clitalkapu::Cmd;

bool TClientTalkBase::LukitseKortti(TKanta* Kanta, int32_t Kortti, QString& User) {
  const QByteArray reply = CommandRequest(Cmd("LOCK") + PackText16(Kanta->Nimi()) + IntToRaw(Kortti), nullptr, true);
  if (reply == "ok") return true;
  // The reply names the holder of the lock from its sixth byte on.
  User = RawToStr(reply.mid(5));
  return false;
}

void TClientTalkBase::VapautaKortti(TKanta* Kanta, int32_t Kortti) {
  if (!IsConnected()) return;
  CommandRequest(Cmd("UNLK") + PackText16(Kanta->Nimi()) + IntToRaw(Kortti), nullptr, true);
}

bool TClientTalkBase::Readonly(TKanta* Kanta, int32_t Kortti) {
  return CommandRequest(Cmd("RONL") + PackText16(Kanta->Nimi()) + IntToRaw(Kortti), nullptr, true) == "1";
}

int32_t TClientTalkBase::SaveChanges(const QByteArray& Data, TSafeStringList* Viestit) {
  TSaveChangesRequest req(Data);
  Request(&req);
  const int32_t result = req.SaveResult();
  if (result == 0 && Viestit) Viestit->SetText(req.Errors());
  return result;
}

QByteArray TClientTalkBase::PoistaKortit(const QString& KantaNimi, bool PoistaSuor, const TIntegerArray& Kortit,
                                         int32_t CustomRBPoistajanKoulu, const QString& CustomRBPoistaja) {
  QByteArray kortit = IntArrayToRaw(Kortit);
  // Card 1 of the courses register is the product family's own course:
  // never deleted.
  if (KantaNimi.compare(QLatin1String("kurssit"), Qt::CaseInsensitive) == 0) {
    const QByteArray yksi = IntToRaw(1);
    for (qsizetype i = kortit.size() - 4; i >= 0; i -= 4)
      if (kortit.mid(i, 4) == yksi) kortit.remove(i, 4);
  }
  if (kortit.isEmpty()) return {};
  QByteArray cmd = Cmd("DELK") + PackText16(KantaNimi);
  cmd += BoolToRawChar(PoistaSuor);
  cmd += PackLen32(kortit) + IntToRaw(CustomRBPoistajanKoulu) + PackText16(CustomRBPoistaja);
  return CommandRequest(cmd, nullptr, false);
}

QByteArray TClientTalkBase::PoistaKortti(const QString& KantaNimi, bool PoistaSuor, int32_t Kortti,
                                         int32_t CustomRBPoistajanKoulu, const QString& CustomRBPoistaja) {
  TIntegerArray kortit;
  if (Kortti > 0) kortit.push_back(Kortti);
  return PoistaKortit(KantaNimi, PoistaSuor, kortit, CustomRBPoistajanKoulu, CustomRBPoistaja);
}

QByteArray TClientTalkBase::KopioiTaiPaivitaKortit(const QString& KantaNimi, const QByteArray& KortitString,
                                                   const QByteArray& KentatString, const QByteArray& HoploVoimassa,
                                                   int32_t OpiskLaji, int32_t Koulu, int32_t TallennusMoodi,
                                                   char Moodi, bool KopioiSuoritukset, bool KopioiPaatokset) {
  QByteArray cmd = Cmd("KTPK") + PackText16(KantaNimi) + PackLen32(KortitString) + PackLen32(KentatString);
  cmd += Moodi;
  cmd += SmallIntToRaw(OpiskLaji) + SmallIntToRaw(Koulu) + PackLen16(HoploVoimassa) + SmallIntToRaw(TallennusMoodi);
  cmd += BoolToRawChar(KopioiSuoritukset);
  cmd += BoolToRawChar(KopioiPaatokset);
  const QByteArray reply = CommandRequest(cmd, nullptr, false);
  if (Moodi == 'S') return reply;
  if (reply.isEmpty()) return {};
  return IntToRawStr(RawToInt(reply));
}

bool TClientTalkBase::KopioiRekKorttiDataKorteille(const QString& Kanta, const QByteArray& RekKorttiData,
                                                   const TIntegerArray& Kortit, int32_t LnkKentta) {
  if (!FTietokanta || !FTietokanta->Known(TKnownKanta::opppaatokset)) return false;
  const QByteArray cmd = Cmd("CPRK") + PackText16(Kanta) + PackLen32(RekKorttiData) +
                         PackLen32(IntArrayToRaw(Kortit)) + SmallIntToRaw(LnkKentta);
  return CommandRequest(cmd, nullptr, false) == "OK";
}

QByteArray TClientTalkBase::HaeRollBackMuutokset(const QByteArray& KortitUusiMuoto) {
  return CommandRequest(Cmd("ROLM") + PackLen32(KortitUusiMuoto), nullptr, true);
}

QString TClientTalkBase::PalautaRollBack(const QString& Kanta, const QByteArray& KortitUusiMuoto) {
  const QByteArray reply = CommandRequest(Cmd("UNDO") + PackText16(Kanta) + PackLen32(KortitUusiMuoto), nullptr, false);
  // A reply that is not a length-prefixed text ("ERROR", a cut reply) is the
  // server's own word: shown as it came rather than as a few stray bytes.
  if (reply.size() >= 4) {
    const int32_t n = RawToInt(reply);
    if (n >= 0 && n <= reply.size() - 4) {
      int pos = 1;
      return UnpackText32(reply, pos);
    }
  }
  return RawToStr(reply);
}

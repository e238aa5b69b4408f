// The session's commands on study data: grade scales, recomputed study
// records, course caches, grade books, curricula, workloads, the work-day
// report, web-service absences and the transfer of students to the
// timetabling data.
#include "Utils/Log.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "session/CliTalk.h"
#include "session/CliTalkApu.h"

using clitalkapu::Cmd;
using clitalkapu::Flag;
using clitalkapu::IsErrorReply;
using clitalkapu::SmallCard;
using clitalkapu::TVuzirScope;

QByteArray TClientTalkBase::HaeArvosanaMaaritykset() { return CommandRequest(Cmd("ARVL"), nullptr, true); }

bool TClientTalkBase::LaskeArvosanat(TRekKortti& SuoritusKortti, TCustomOpsiBase* Opsi) {
  const QByteArray reply =
      CommandRequest(Cmd("LASP") + PackLen32(SuoritusKortti.Data()) + PackLen32(Opsi ? Opsi->Maaritys() : QByteArray()),
                     nullptr, true);
  // Anything that cannot be a card would wipe the student's study record.
  if (reply.size() < TRekKorttiBase::HeaderSize || IsErrorReply(reply)) {
    TLog::Warning(QStringLiteral("TClientTalkBase.LaskeArvosanat"),
                  QStringLiteral("No study-record card in the reply (%1 bytes); card %2 kept")
                      .arg(reply.size())
                      .arg(SuoritusKortti.kortti()));
    return false;
  }
  SuoritusKortti.SetData(reply);
  return true;
}

QByteArray TClientTalkBase::GetKurssiCache(const QString& Aakkostus, const QByteArray& Opsimaar,
                                           const QByteArray& KurssiLista) {
  if (KurssiLista.isEmpty()) return {};
  return CommandRequest(Cmd("KCAC") + PackText16(Aakkostus) + PackLen32(Opsimaar) + PackLen32(KurssiLista), nullptr,
                        true);
}

QString TClientTalkBase::CopyKurssitToSuor(const QByteArray& Data) {
  const QByteArray reply = CommandRequest(Cmd("CP2S") + Data, nullptr, false);
  if (IsErrorReply(reply)) return {};
  int pos = 1;
  return UnpackText32(reply, pos);
}

QString TClientTalkBase::SortSuoritukset() {
  const QByteArray reply = CommandRequest(Cmd("SRTS"), nullptr, false);
  if (IsErrorReply(reply)) return {};
  int pos = 1;
  return UnpackText32(reply, pos);
}

QByteArray TClientTalkBase::TeeArvYht(const QByteArray& KyselyString) {
  return CommandRequest(Cmd("AYHT") + KyselyString, nullptr, true);
}

QString TClientTalkBase::KopioiArviointikirjat(const QByteArray& ArvKirjat, const QByteArray& TyhjKentat,
                                               const QByteArray& AlkuPvm, const QByteArray& LoppuPvm,
                                               int32_t& UudetLkm, int32_t& EkaUusi, bool ArkPoisto, bool SamaKurssi,
                                               bool PoistaOppilaat, bool SailytaNimi) {
  // The end date goes before the start date.
  const QByteArray reply =
      CommandRequest(Cmd("CPPK") + SmallIntToRaw(ValittuLukuvuosi()) + PackLen32(ArvKirjat) + PackLen16(LoppuPvm) +
                         Flag(ArkPoisto) + Flag(SamaKurssi) + PackLen16(AlkuPvm) + Flag(PoistaOppilaat) +
                         Flag(SailytaNimi) + PackLen32(TyhjKentat),
                     nullptr, false);
  UudetLkm = 0;
  EkaUusi = 0;
  // Both counters must be there; an error text carries none.
  if (reply.size() < 8 || IsErrorReply(reply)) return {};
  UudetLkm = RawPosToInt(reply, 1);
  EkaUusi = RawPosToInt(reply, 5);
  int pos = 9;
  return UnpackText32(reply, pos);
}

void TClientTalkBase::LaskeOpsit(const QByteArray& OpsiKorttiNrot) {
  TVuzirScope busy(this);
  CommandRequest(Cmd("LSKO") + PackLen32(OpsiKorttiNrot), nullptr, false);
}

QByteArray TClientTalkBase::TulostaOpsi(const QByteArray& OpsiKorttiNrot, const QString& Aakk) {
  TVuzirScope busy(this);
  return CommandRequest(Cmd("OPSI") + PackLen32(OpsiKorttiNrot) + PackText32(Aakk), nullptr, true);
}

QByteArray TClientTalkBase::LaskeOppSuoritusTyoMaarat(const QByteArray& Kortit, const QString& AlkuPvm,
                                                      const QString& LoppuPvm, uint8_t Mode, uint8_t LaskentaMode,
                                                      uint8_t Erittely, const QByteArray& OptiotMkiString) {
  TVuzirScope busy(this);
  return CommandRequest(Cmd("OPTT") + PackLen16(Kortit) + PackText16(AlkuPvm) + PackText16(LoppuPvm) +
                            IntToRawStr(Mode) + IntToRawStr(LaskentaMode) + IntToRawStr(Erittely) + OptiotMkiString,
                        nullptr, false);
}

QByteArray TClientTalkBase::PaivitaLinkSuoritukseen(const QByteArray& Kortit, int32_t LinkIdx) {
  TVuzirScope busy(this);
  if (LinkIdx < 0) return {};
  return CommandRequest(Cmd("UPNT") + PackLen16(Kortit) + IntToRawStr(LinkIdx), nullptr, false);
}

QByteArray TClientTalkBase::RemapOpsi(const QByteArray& Valitut, const QString& RemapHakuRivi, const QString& OppAakk,
                                      bool KorvaaArv, bool RemapPolot, bool TestiMoodi, bool PaivitaTyypit,
                                      const QByteArray& OhitaTyypit, bool TyhjaaMuutArv) {
  return CommandRequest(Cmd("RMAP") + PackLen32(Valitut) + PackText32(RemapHakuRivi) + Flag(KorvaaArv) +
                            Flag(RemapPolot) + Flag(TestiMoodi) + PackText32(OppAakk) + Flag(PaivitaTyypit) +
                            PackLen32(OhitaTyypit) + Flag(TyhjaaMuutArv),
                        nullptr, false);
}

QByteArray TClientTalkBase::LaskeOpiskelijatyopaivaRaportti(
    TKanta* Kanta, const QByteArray& Kortit, const QByteArray& AlkuPvm, const QByteArray& LoppuPvm,
    const QByteArray& MuuKentta, const QString& MuuNimi, const QString& OppAakkostus, const QByteArray& TulTiedot,
    int32_t Optiot, bool Tallenna, bool OppKohtainen, int32_t PaivienLkm, TArvKirjaLaskentaOpts HakuOpt,
    int32_t SopimusIdx, int32_t RahoitusIdx, int32_t Kieli) {
  if (Kanta == nullptr) throw ECliTalkException(QStringLiteral("No register for the work-day report"));
  return CommandRequest(Cmd("AKKL") + PackText16(Kanta->Nimi()) + PackLen32(Kortit) + PackLen16(AlkuPvm) +
                            PackLen16(LoppuPvm) + SmallIntToRaw(Optiot) + Flag(Tallenna) + SmallIntToRaw(PaivienLkm) +
                            PackLen16(MuuKentta) + PackText16(MuuNimi) + PackText16(OppAakkostus) +
                            Flag(OppKohtainen) + IntToRaw(static_cast<int32_t>(HakuOpt.ToMask())) +
                            IntToRaw(SopimusIdx) + SmallIntToRaw(RahoitusIdx) + SmallIntToRaw(Kieli) +
                            PackLen16(TulTiedot),
                        nullptr, false);
}

QByteArray TClientTalkBase::SiirraZuvuzur(TVakriSiirtoOpts Optiot, const QByteArray& Oppilaat, char SiirtoTyyppi,
                                          const QString& YhteinenLuokka, int32_t OpsiKortti,
                                          const QString& HakuRivi) {
  const QByteArray opsi = SmallCard(OpsiKortti, "2KUR");
  return CommandRequest(Cmd("2KUR") + SmallIntToRaw(static_cast<int32_t>(Optiot.ToMask())) +
                            SmallIntToRaw(ValittuLukuvuosi()) + PackLen32(Oppilaat) + QByteArray(1, SiirtoTyyppi) +
                            PackText16(YhteinenLuokka) + opsi + PackText16(HakuRivi),
                        nullptr, true);
}

bool TClientTalkBase::HandleHoploPoissaolot(const QByteArray& Kortit, const QByteArray& AlkuPvm,
                                            const QByteArray& LoppuPvm, int32_t Tehtava) {
  return CommandRequest(Cmd("POLO") + PackLen16(Kortit) + PackLen16(AlkuPvm) + PackLen16(LoppuPvm) +
                            SmallIntToRaw(Tehtava),
                        nullptr, false) == "ok";
}

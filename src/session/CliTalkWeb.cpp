// The session's remaining commands: HTTP requests that the registry server
// makes on the client's behalf, the web service's message lists, connected
// users and messages to another client, sending reports, the status
// report, maintenance tasks, the server's debug log and a test sleep.
#include <nlohmann/json.hpp>

#include "session/CliTalk.h"
#include "session/CliTalkApu.h"
#include "session/HakuVastaus.h"

using clitalkapu::Cmd;
using clitalkapu::IsErrorReply;
using clitalkapu::RunChecked;
using clitalkapu::SmallCard;

namespace {

// The card number that means "no card" in a web request.
constexpr int32_t kNoCard = -100;

}  // namespace

TWebRequestResult TClientTalkBase::DoWebRequestFromServer(const QString& Kanta, const QString& URL,
                                                          const QString& Method, const QByteArray& ParamNimet,
                                                          const QByteArray& ParamDatat, int32_t Kortti,
                                                          bool GetParamsWithParseri, const QString& RequestHeaders,
                                                          const QByteArray& CustomPayload, int32_t TimeoutMs,
                                                          const QString& MimeType) {
  // Form parameters and a ready-made body exclude each other, since a request has one body. The
  // check comes before any traffic, so a wrong call costs no request.
  if (!ParamNimet.isEmpty() && !CustomPayload.isEmpty())
    throw EAssertionFailed(QStringLiteral("Supplied double payload (clitalk)"));
  // The comparison is exact: "post", "PUT" or an empty string all go out as GET.
  const QString method = Method == QStringLiteral("POST") ? QStringLiteral("POST") : QStringLiteral("GET");
  // The card goes through SmallCard, not IntToRaw as in most commands here, and kNoCard takes the
  // same path as a real card number.
  const QByteArray kortti = SmallCard(Kortti, "WEBR");
  const QByteArray reply =
      CommandRequest(Cmd("WEBR") + PackText16(Kanta) + kortti + PackText16(URL) + PackText16(method) +
                         PackLen16(ParamNimet) + PackLen16(ParamDatat) +
                         QByteArray(1, BoolToRawChar(GetParamsWithParseri)) + PackText16(RequestHeaders) +
                         IntToRaw(TimeoutMs) + PackText32(MimeType) + PackLen32(CustomPayload),
                     nullptr, true);
  TWebRequestResult result;
  // An empty reply gives a result with nothing filled in, so callers must be ready for a
  // ResultCode that no server sent.
  if (reply.isEmpty()) return result;
  // The server's own failure is no HTTP status: read as one, its letters
  // would make up a status code and texts.
  if (IsErrorReply(reply)) {
    // The error text goes into ResultString while ResultCode keeps its initial value, so a caller
    // that wants the reason must look at the string too.
    result.ResultString = QString::fromLatin1(reply);
    return result;
  }
  // The status takes the first two bytes, and positions count from 1, so the texts start at 3.
  // They must be unpacked in this order, status text, document and headers, because each one moves
  // pos to the next.
  result.ResultCode = RawToSmallInt(reply);
  int pos = 3;
  result.ResultString = UnpackText32(reply, pos);
  result.ResultDocument = UnpackText32(reply, pos);
  result.ResultHeaders = UnpackText32(reply, pos);
  return result;
}

// For requests that concern no card: kNoCard fills the place, and the full version does the
// packing, the checks and the reading of the reply.
TWebRequestResult TClientTalkBase::DoWebRequestFromServer(const QString& Kanta, const QString& URL,
                                                          const QString& Method, const QByteArray& ParamNimet,
                                                          const QByteArray& ParamDatat, bool GetParamsWithParseri,
                                                          const QString& RequestHeaders,
                                                          const QByteArray& CustomPayload, int32_t TimeoutMs,
                                                          const QString& MimeType) {
  return DoWebRequestFromServer(Kanta, URL, Method, ParamNimet, ParamDatat, kNoCard, GetParamsWithParseri,
                                RequestHeaders, CustomPayload, TimeoutMs, MimeType);
}

TWebRequestResult TClientTalkBase::DoWebRequestFromServer(const QString& URL, const QString& Method,
                                                          const QString& RequestHeaders,
                                                          const QByteArray& CustomPayload, int32_t TimeoutMs,
                                                          const QString& MimeType) {
  // With no parameter names the double payload check cannot fire, so CustomPayload is free to be
  // used here.
  return DoWebRequestFromServer(QString(), URL, Method, QByteArray(), QByteArray(), kNoCard, false, RequestHeaders,
                                CustomPayload, TimeoutMs, MimeType);
}

void TClientTalkBase::HaeHoploViesteja(int32_t KayttTyyppi, int32_t HakuTyyppi, int32_t RooliKorttiNro,
                                       int32_t WPasswdKorttiNro, const QByteArray& AlkuPvm, const QByteArray& LoppuPvm,
                                       TRawNimiLista& Lista) {
  // Lista is replaced as a whole, so entries from an earlier call do not remain. The dates come as
  // packed bytes and go on unchanged.
  Lista = PuraRawHakuVastaus(CommandRequest(Cmd("WVIE") + SmallIntToRaw(KayttTyyppi) + SmallIntToRaw(HakuTyyppi) +
                                                IntToRaw(RooliKorttiNro) + IntToRaw(WPasswdKorttiNro) +
                                                PackLen16(AlkuPvm) + PackLen16(LoppuPvm),
                                            nullptr, true));
}

// Sends the WVIE command of HaeHoploViesteja with zeros and empty dates, to which a lone "1" means
// yes. A change to the field layout there has to be made here too.
bool TClientTalkBase::HoploViestiCacheExists() {
  return CommandRequest(Cmd("WVIE") + SmallIntToRaw(0) + SmallIntToRaw(0) + IntToRaw(0) + IntToRaw(0) +
                            PackLen16(QByteArray()) + PackLen16(QByteArray()),
                        nullptr, true) == "1";
}

// Works like HaeHoploViesteja but has no date limits.
void TClientTalkBase::HaeTopPkViesteja(int32_t KayttTyyppi, int32_t HakuTyyppi, int32_t RooliKorttiNro,
                                       int32_t TopKorttiNro, TRawNimiLista& Lista) {
  Lista = PuraRawHakuVastaus(CommandRequest(Cmd("TOPK") + SmallIntToRaw(KayttTyyppi) + SmallIntToRaw(HakuTyyppi) +
                                                IntToRaw(RooliKorttiNro) + IntToRaw(TopKorttiNro),
                                            nullptr, false));
}

QString TClientTalkBase::HaeKayttajat(const QString& KillClientId) {
  // The reply is decoded as UTF-8 by an explicit character set.
  return RawToStrCharSet(CommandRequest(Cmd("USER") + PackText32(KillClientId), nullptr, true), csUtf);
}

// The reply is dropped, so the caller learns nothing about whether the message arrived.
void TClientTalkBase::LahetaViesti(const QString& Viesti, const QString& ClientId) {
  CommandRequest(Cmd("INFO") + PackText32(Viesti) + PackText32(ClientId), nullptr, true);
}

void TClientTalkBase::LogServerDebug(const QString& Msg, TLogLevel Level) {
  // The level travels as its number, so the values of TLogLevel are part of the protocol:
  // reordering them would change what the server is told.
  CommandRequest(Cmd("LOGD") + PackText32(Msg) + IntToRaw(static_cast<int32_t>(Level)), nullptr, true);
}

void TClientTalkBase::SleepAtServer(int32_t SleepTime) {
  // The call waits for the reply, so the calling thread is held up along with the server.
  CommandRequest(Cmd("SLEP") + IntToRaw(SleepTime), nullptr, true);
}

QByteArray TClientTalkBase::HaeSMTPRaportti() { return CommandRequest(Cmd("SMTP"), nullptr, true); }

QByteArray TClientTalkBase::HaeSMPPRaportti() { return CommandRequest(Cmd("SMPP"), nullptr, true); }

QByteArray TClientTalkBase::HaeSignRaportti(TDateTime AlkuPvm, TDateTime LoppuPvm) {
  // The limits go as doubles, unlike in HaeHoploViesteja, where the caller packs the dates.
  return CommandRequest(Cmd("SIGN") + DoubleToRaw(AlkuPvm) + DoubleToRaw(LoppuPvm), nullptr, true);
}

std::unique_ptr<nlohmann::ordered_json> TClientTalkBase::GetSelkarReport() {
  TSelkarStatusRequest req;
  RunChecked(*this, req);
  // The request object dies at the return, so the report is handed over as a unique_ptr that the
  // caller then owns.
  return req.ResultJson();
}

// The task number, card and text go into one request object, and its reply text is read after the
// run.
QString TClientTalkBase::Yllapito(int32_t Tehtava, int32_t Kortti, const QString& TxtParm) {
  TYllapitoRequest req(Tehtava, Kortti, 0, TxtParm);
  RunChecked(*this, req);
  return req.Tulos();
}

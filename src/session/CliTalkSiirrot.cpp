// The session's bulk work on the server: statistics, the printout of
// recommended fields, stepwise query exports and imports, transfers to
// national services, application decisions, applicants to students and
// invoicing; and the request objects of the national study-record
// transfers.
#include <nlohmann/json.hpp>

#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/CliTalkApu.h"
#include "session/ServerRequestClasses.h"

using clitalkapu::Cmd;
using clitalkapu::Flag;
using clitalkapu::IsErrorReply;
using clitalkapu::IsParamList;
using clitalkapu::RunChecked;
using clitalkapu::TVuzirScope;

namespace {

// Every step of a query export asks for this much output.
constexpr int32_t kQueryStepSize = 524288;
// The same for the transfer to the higher-education register.
constexpr int32_t kVirtaStepSize = 32768;

// VART and VARE have no parameters of their own, yet both send a built list, so the layout after
// the command code is the same as for commands with parameters. It is built anew for each call and
// holds nothing but the response code 0.
QByteArray EmptyParamList() {
  TServerParamHandler q;
  q.SetResponseCode(0);
  return q.BuildQuery();
}

// The errors and summary of a national transfer. A failed reply without a
// text of its own still has to read as a failure.
void ReadTransferReply(TServerParamHandler& Params, QString& Errors, QString& Summary) {
  // Two texts win whatever the response code is: the first is the errors, the second the summary.
  // With fewer than two and code 200 nothing is written, so both strings keep what they held
  // before the call.
  if (Params.Count() >= 2) {
    Errors = Params.GetText(0);
    Summary = Params.GetText(1);
  } else if (Params.ResponseCode() != 200) {
    Errors = Params.ResponseInfo();
    // A reply with code 500 and no info text gives "Transfer failed on the server (response code
    // 500)". An empty error string would look like a transfer without errors.
    if (Errors.isEmpty())
      Errors = QStringLiteral("Transfer failed on the server (response code %1)").arg(Params.ResponseCode());
  }
}

// Splits the job index off a stepwise reply longer than 3 bytes.
QByteArray TakeStepIndex(const QByteArray& Reply, int32_t& ServerInstanceIdx) {
  // Too short to hold a four-byte index: the reply goes back whole and the caller's index keeps
  // its old value.
  if (Reply.size() <= 3) return Reply;
  // RawPosToInt counts from 1 and mid from 0, so both lines speak of the same first four bytes. A
  // 10-byte reply gives the index and 6 bytes of data; a 4-byte reply gives the index and an empty
  // rest.
  ServerInstanceIdx = RawPosToInt(Reply, 1);
  return Reply.mid(4);
}

}  // namespace

// ---------------------------------------------------------------------------
// National transfer requests

TCustomKoskiSiirtoRequest::TCustomKoskiSiirtoRequest(const TIntegerArray& Siirrettavat, bool TuotantoSiirto)
    : FSiirrettavat(Siirrettavat), FTuotantoSiirto(TuotantoSiirto) {}

// Shared by the Koski transfer and both simulations: they differ in what BuildParams sends, while
// the reply has the same errors and summary.
void TCustomKoskiSiirtoRequest::HandleResponse(TServerParamHandler& Params) {
  ReadTransferReply(Params, FErrors, FSummary);
}

TKoskiSiirtoRequest::TKoskiSiirtoRequest(const TIntegerArray& Opiskelijat, bool TuotantoSiirto)
    : TCustomKoskiSiirtoRequest(Opiskelijat, TuotantoSiirto) {}

// Parameters are told apart by their position, so the order of the Add calls is part of the
// protocol and must match what the server reads.
void TKoskiSiirtoRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddIntegerArray(FSiirrettavat);
  Params.AddBoolean(FTuotantoSiirto);
}

TKoskiSimulointiRequest::TKoskiSimulointiRequest(const TIntegerArray& Opiskelijat,
                                                 const TKoskiSimulointiParams& Params, bool TuotantoSiirto)
    : TCustomKoskiSiirtoRequest(Opiskelijat, TuotantoSiirto), FParams(Params) {}

void TKoskiSimulointiRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddIntegerArray(FSiirrettavat);
  // The simulation settings go in as a ready-made buffer between the id list and the production
  // flag. Here the flag is therefore the third parameter, not the second as in the plain transfer.
  Params.AddRaw(FParams.GetBuffer());
  Params.AddBoolean(FTuotantoSiirto);
}

TKoskiSuoritustenSimulointiRequest::TKoskiSuoritustenSimulointiRequest(const TIntegerArray& Vuosiluokat,
                                                                       bool TuotantoSiirto)
    : TCustomKoskiSiirtoRequest(Vuosiluokat, TuotantoSiirto) {}

// Same layout as TKoskiSiirtoRequest, but the ids in FSiirrettavat are here the Vuosiluokat given
// to the constructor, not Opiskelijat.
void TKoskiSuoritustenSimulointiRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddIntegerArray(FSiirrettavat);
  Params.AddBoolean(FTuotantoSiirto);
}

TEhoksSiirtoRequest::TEhoksSiirtoRequest(const TIntegerArray& Opiskelijat, bool TuotantoSiirto)
    : FOpiskelijat(Opiskelijat), FTuotantoSiirto(TuotantoSiirto) {}

void TEhoksSiirtoRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddIntegerArray(FOpiskelijat);
  Params.AddBoolean(FTuotantoSiirto);
}

// This class keeps its own id list and flag instead of deriving from the Koski base, but its reply
// is read by the same rules, including the made-up text for a failure without one.
void TEhoksSiirtoRequest::HandleResponse(TServerParamHandler& Params) {
  ReadTransferReply(Params, FErrors, FSummary);
}

TSchemaSiirtoErrorsRequest::TSchemaSiirtoErrorsRequest() { FReadonly = true; }

// A reply without parameters leaves FErrors as it was, so an empty list can mean either no errors
// or no list in the reply.
void TSchemaSiirtoErrorsRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FErrors = Params.GetIntegerArray(0);
}

// ---------------------------------------------------------------------------
// Statistics and printouts

int32_t TClientTalkBase::HaeTilasto(const QString& KantaNimi, const QString& HakuRivi,
                                    const QByteArray& KyselyKortti) {
  // The name is looked up among the client's own registers first. Without a database or a match
  // the answer is 0 and nothing is sent; otherwise the server gets the name as the register itself
  // gives it.
  TKanta* kanta = FTietokanta ? FTietokanta->FindRekByName(KantaNimi) : nullptr;
  if (kanta == nullptr) return 0;
  // The space in "TIL " pads the command to four characters, the length of the other command
  // codes.
  const QByteArray reply = CommandRequest(
      Cmd("TIL ") + PackText32(kanta->Nimi()) + PackText16(HakuRivi) + PackLen32(KyselyKortti), nullptr, true);
  // Failure gives 0 as well, so a caller cannot tell it from a true count of zero.
  if (reply.isEmpty() || IsErrorReply(reply)) return 0;
  return RawToInt(reply);
}

// The reply is handed on unread, error text included, so telling a result from a failure is up to
// the caller. DataCount travels separately after the packed TilastoData.
QByteArray TClientTalkBase::HaeCSVTilasto(int32_t Koulu, const QString& KantaNimi, const QString& HakuRivi,
                                          const QString& Aakk, const QByteArray& TilastoData, int32_t DataCount) {
  return CommandRequest(Cmd("CSVT") + IntToRaw(Koulu) + PackText16(KantaNimi) + PackText16(HakuRivi) +
                            PackText16(Aakk) + PackLen32(TilastoData) + IntToRaw(DataCount),
                        nullptr, true);
}

QByteArray TClientTalkBase::TulostaSuositellut(const QString& KantaNimi, const QString& Haku, const QString& Aakk,
                                               const QByteArray& Kentat, int32_t HakuMoodi, int32_t OpiskLaji,
                                               int32_t Koulu, bool PoistaTyhjat, bool Varjostus) {
  // The field widths are mixed and fixed by the command: the register name has a 16-bit length but
  // the search texts 32-bit ones, and Koulu goes as a small integer although HaeCSVTilasto sends
  // it as a full one.
  return CommandRequest(Cmd("SUOS") + SmallIntToRaw(HakuMoodi) + PackText16(KantaNimi) + PackText32(Haku) +
                            PackText32(Aakk) + PackLen32(Kentat) + SmallIntToRaw(OpiskLaji) + SmallIntToRaw(Koulu) +
                            Flag(PoistaTyhjat) + Flag(Varjostus),
                        nullptr, true);
}

// ---------------------------------------------------------------------------
// Stepwise exports and imports

TSQExportResult TClientTalkBase::TeeQueryKysely(const QString& Kysely, const QString& KorttiHaku,
                                                const QString& MaaritysNimi, int32_t ServerInstanceIdx,
                                                int32_t MaaritysKortti) {
  QByteArray cmd = Cmd("QUER");
  // An index of 0 or less starts a new job and sends the whole query. Later steps send just the
  // step size and the index, with empty values in the other places so that the fields stay in the
  // same order.
  if (ServerInstanceIdx <= 0)
    cmd += PackText32(Kysely) + PackText32(KorttiHaku) + IntToRaw(kQueryStepSize) + IntToRaw(0) +
           PackText32(MaaritysNimi) + IntToRaw(MaaritysKortti);
  else
    cmd += PackText32(QString()) + PackText32(QString()) + IntToRaw(kQueryStepSize) + IntToRaw(ServerInstanceIdx) +
           PackLen32(QByteArray()) + IntToRaw(0);
  const QByteArray reply = CommandRequest(cmd, nullptr, true);
  TSQExportResult result;
  // An error text would otherwise read as a running job with a made-up
  // index, and the caller would keep asking for the next step.
  if (reply.size() <= 3 || IsErrorReply(reply)) {
    result.ServerInstanceIdx = 0;
    result.State = sqError;
    result.Errors = QStringLiteral("Unknown error");
    return result;
  }
  // Positions count from 1: the index fills bytes 1 to 4, so the data text starts at 5. Each
  // unpack moves pos past its text, which is why the data must be taken before the errors.
  result.ServerInstanceIdx = RawPosToInt(reply, 1);
  int pos = 5;
  result.Data = UnpackText32(reply, pos);
  result.Errors = UnpackText32(reply, pos);
  // The error text is tested first because it overrides the index. With index -1, an error text
  // gives sqError and an empty one sqFinished; index 12 without errors gives sqRunning and is what
  // the caller passes in for the next step.
  if (!result.Errors.isEmpty())
    result.State = sqError;
  else if (result.ServerInstanceIdx < 0)
    result.State = sqFinished;
  else
    result.State = sqRunning;
  return result;
}

QByteArray TClientTalkBase::TeeQueryImport(const QString& QueryData, const QString& HunkData,
                                           int32_t& ServerInstanceIdx) {
  const QByteArray reply = CommandRequest(
      Cmd("KOPS") + PackText32(QueryData) + PackText32(HunkData) + IntToRaw(ServerInstanceIdx), nullptr, false);
  // An error text comes back as it stands, the job index untouched.
  if (IsErrorReply(reply)) return reply;
  // The new index replaces the caller's own, so passing the same variable again continues the same
  // job.
  return TakeStepIndex(reply, ServerInstanceIdx);
}

// KyselyString is added with no length in front, so the caller must hand it over already packed.
// Unlike in TeeQueryKysely, it is sent again with every step.
QByteArray TClientTalkBase::TeeVirtaSiirto(const QByteArray& KyselyString, int32_t& ServerInstanceIdx, bool& Done) {
  const QByteArray reply =
      CommandRequest(Cmd("VRTA") + KyselyString + IntToRaw(kVirtaStepSize) + IntToRaw(ServerInstanceIdx), nullptr,
                     true);
  // A bare error text ends the loop (read as a step it would give a made-up
  // index and never end) and goes to the caller as "error", which it tells
  // the user.
  if (IsErrorReply(reply)) {
    Done = true;
    return QByteArrayLiteral("error");
  }
  const QByteArray rest = TakeStepIndex(reply, ServerInstanceIdx);
  // A negative index can arrive together with data. Those bytes are the last part of the output,
  // so the caller has to use the returned value before it acts on Done.
  Done = rest.isEmpty() || rest == "error" || ServerInstanceIdx < 0;
  return rest;
}

// ---------------------------------------------------------------------------
// National services and applications

QByteArray TClientTalkBase::TeeYtlSiirto(const QString& Siirtoaika, int32_t KouluNumero, bool Numeroi) {
  return CommandRequest(Cmd("YTL2") + PackText32(Siirtoaika) + IntToRaw(KouluNumero) + Flag(Numeroi), nullptr, false);
}

// The server's answer becomes text without an error check, so a failure reaches the caller as the
// text itself.
QString TClientTalkBase::TeeYtlKoeSiirto(const QByteArray& JSONData, bool Simuloi) {
  return RawToStr(CommandRequest(Cmd("YTLA") + PackLen32(JSONData) + Flag(Simuloi), nullptr, false));
}

QString TClientTalkBase::TeeYhtHaku2015Siirto(const QString& Opphaku) {
  return RawToStr(CommandRequest(Cmd("YH15") + PackText16(Opphaku), nullptr, true));
}

QByteArray TClientTalkBase::ToimeenpaneHakemusPaatos(const TIntegerArray& Kortit, const TIntegerArray& Kentat,
                                                     bool SiirraTyhjat, bool PaivitaSiirtopaiva, bool SkipVarmistus) {
  // The switches are packed as bits 1, 2 and 4. SiirraTyhjat with SkipVarmistus gives 5 for one
  // card but 1 for two, as the third bit is then left out.
  int32_t flags = 0;
  if (SiirraTyhjat) flags |= 1;
  if (PaivitaSiirtopaiva) flags |= 2;
  // The confirmation is skipped only for a single card.
  if (SkipVarmistus && Kortit.size() == 1) flags |= 4;
  return CommandRequest(Cmd("TOHA") + PackLen32(IntArrayToRaw(Kortit)) + PackLen32(IntArrayToRaw(Kentat)) +
                            IntToRaw(flags),
                        nullptr, false);
}

bool TClientTalkBase::SiirraHakijat(int32_t Moodi, const QByteArray& Kortit, const QByteArray& Kentat,
                                    const QString& HoploUser, TIntegerArray& Uudet, QString& Virheet) {
  const QByteArray reply = CommandRequest(Cmd("SHAK") + SmallIntToRaw(Moodi) + PackLen32(Kortit) +
                                              PackLen32(Kentat) + PackText32(HoploUser),
                                          nullptr, false);
  // Both outputs are emptied before the reply is judged, so a failed call cannot leave results of
  // an earlier one in them.
  Uudet.clear();
  // Twelve bytes is the least that three parts can take, a four-byte length for each with nothing
  // in it.
  Virheet.clear();
  // A reply too short for its three parts is no acceptance either.
  if (reply.size() < 12 || IsErrorReply(reply)) return false;
  int pos = 1;
  // The first part is not used, but it has to be unpacked to move pos on to the second.
  UnpackLen32(reply, pos);
  Uudet = RawToIntArray(UnpackLen32(reply, pos));
  Virheet = UnpackText32(reply, pos);
  // True says that the reply had its parts, not that all went well: Virheet may still hold errors
  // to show.
  return true;
}

TDateTime TClientTalkBase::TriggerVardaTransfer() {
  const QByteArray reply = CommandRequest(Cmd("VART") + EmptyParamList(), nullptr, false);
  // A time of 0 stands for no answer, whether the reply was no parameter list or the list was
  // empty.
  if (!IsParamList(reply)) return 0;
  TServerParamHandler p;
  p.ParseQuery(reply);
  return p.Count() >= 1 ? p.GetDatetime(0) : 0;
}

std::unique_ptr<nlohmann::ordered_json> TClientTalkBase::GetVardaErrorReport() {
  const QByteArray reply = CommandRequest(Cmd("VARE") + EmptyParamList(), nullptr, true);
  if (!IsParamList(reply)) return nullptr;
  TServerParamHandler p;
  p.ParseQuery(reply);
  if (p.Count() < 1) return nullptr;
  std::unique_ptr<nlohmann::ordered_json> list = p.GetJson(0);
  // A non-null result is thus an array, though perhaps an empty one, and callers can loop over it
  // without checking its type. The caller owns it.
  if (!list || !list->is_array()) return nullptr;
  return list;
}

TIntegerArray TClientTalkBase::GetKoskiAutoTransferErrors() {
  TKoskiSiirtoErrorsRequest req;
  // The request object packs its parameters and takes in the reply, so Errors() has to be read
  // after the run.
  RunChecked(*this, req);
  return req.Errors();
}

TIntegerArray TClientTalkBase::GetEHoksAutoTransferErrors() {
  TEHoksSiirtoErrorsRequest req;
  RunChecked(*this, req);
  return req.Errors();
}

// ---------------------------------------------------------------------------
// Invoicing

QByteArray TClientTalkBase::TeeLaskuSiirto(const QByteArray& Kortit, uint8_t Tyyppi, const QByteArray& Params) {
  // The scope lasts until the return, so it covers the whole request and also ends if
  // CommandRequest throws.
  TVuzirScope busy(this);
  return CommandRequest(Cmd("ELAS") + PackLen32(Kortit) + IntToRawStr(Tyyppi) + PackLen16(Params), nullptr, true);
}

QByteArray TClientTalkBase::HaeLaskutusSumma(const QByteArray& LaskuKortit) {
  // The card list has a 16-bit length here, where TeeLaskuSiirto uses a 32-bit one, so it must be
  // short enough for that field.
  return CommandRequest(Cmd("MYLS") + PackLen16(LaskuKortit), nullptr, true);
}

QByteArray TClientTalkBase::LaskutusEsiTarkistus(const QByteArray& Kortit, const QByteArray& Params) {
  return CommandRequest(Cmd("LAET") + PackLen16(Kortit) + PackLen16(Params), nullptr, false);
}

#include "config/SimpleCliTalk.h"

#include <algorithm>

#include "Utils/Log.h"
#include "Utils/utils.h"
#include "platform/Threads.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "session/CliTalk.h"
#include "session/ConnectionVariables.h"
#include "session/ServerRequestClasses.h"
#include "session/VuDerovuSock.h"

namespace {

// Waiting for a disconnect is bounded: a connection that never reports
// itself closed must not hang its owner.
constexpr int kDisconnectWaitMs = 5000;

TServerParamHandler ParseBlock(const QByteArray& reply) {
  TServerParamHandler h;
  h.ParseQuery(reply);
  return h;
}

}  // namespace

TSimpleClientTalk::TSimpleClientTalk(TClientKannat* kannat, const QString& host, int32_t port, bool preferIPv4)
    : FClient(std::make_unique<TSelkarConnectionTCP>(host, port, preferIPv4)),
      FCustomTietokanta(kannat),
      FPreferIPv4(preferIPv4) {
  FClient->OnHandleMessage = [this](TSelkarConnectionBase* sender, const QByteArray& msg) {
    HandleServerMessage(sender, msg);
  };
  if (FCustomTietokanta) {
    FCustomTietokanta->SetParamCodec(SelkarKantaParamCodec());
    FCustomTietokanta->SetOnRequest(
        [this](const QByteArray& reqData, bool readonlyRequest) { return DoRequest(reqData, readonlyRequest); });
  }
}

TSimpleClientTalk::~TSimpleClientTalk() {
  try {
    if (IsConnected() && FLoggedIn) FClient->ReadonlyRequest(QByteArray("QUIT") + QByteArray(8, '\0'));
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TSimpleClientTalk.Destroy"), e);
  }
  Disconnect();
  if (FCustomTietokanta) FCustomTietokanta->SetOnRequest({});
  FClient.reset();
}

void TSimpleClientTalk::WaitDisconnected(int sleepMs) {
  for (int waited = 0; FClient->Connected() && waited < kDisconnectWaitMs; waited += sleepMs) Sleep(sleepMs);
}

void TSimpleClientTalk::Connect() {
  FLoggedIn = false;
  FSecured = false;
  FClient->Connect();
  if (!FClient->Connected()) return;
  if (FClient->InitVersion()) {
    TCryptoInfo cryptoInfo;
    if (FClient->InitCrypto(rl1024, &cryptoInfo)) {
      FSecured = true;
      return;
    }
    // Without the key exchange nothing, the login least of all, may go over
    // the connection in the clear.
    TLog::Warning(QStringLiteral("TSimpleClientTalk.Connect"), QStringLiteral("Key exchange failed"));
  }
  FClient->Disconnect();
  WaitDisconnected(10);
}

bool TSimpleClientTalk::IsConnected() { return FClient->Connected(); }

bool TSimpleClientTalk::Login(const QString& user, const QString& pass, int32_t kouluId) {
  if (!FSecured || !IsConnected()) return false;
  const QByteArray cmd = QByteArray("LOGN") + PackText16(user) + PackText16(pass) + IntToRaw(kouluId) + IntToRaw(0) +
                         IntToRaw(0);
  const QByteArray reply = FClient->Request(cmd);
  if (reply.size() < 4) throw ESimpleClientTalkException(QStringLiteral("Invalid login reply"));
  if (RawToInt(reply) <= 0) return false;
  FLoggedIn = true;
  TServerParamHandler helo;
  helo.Clear();
  helo.SetResponseCode(0);
  helo.AddInt(1);
  FClient->ReadonlyRequest(QByteArray("HELO") + helo.BuildQuery());
  if (FCustomTietokanta) FCustomTietokanta->SetKannat(FClient->ReadonlyRequest(QByteArray("DBLS")));
  return true;
}

QByteArray TSimpleClientTalk::GetField(const QString& kantaNimi, int32_t kortti, int32_t kentta) {
  TKanta* kanta = FCustomTietokanta ? FCustomTietokanta->FindRekByName(kantaNimi) : nullptr;
  if (!kanta) return QByteArray();
  TServerParamHandler params;
  params.Clear();
  params.SetResponseCode(0);
  params.AddText(kanta->Nimi());
  params.AddInt(kortti);
  params.AddInt(kentta);
  const TServerParamHandler reply = ParseBlock(FClient->ReadonlyRequest(QByteArray("GET ") + params.BuildQuery()));
  return reply.Count() > 0 ? reply.GetRaw(0) : QByteArray();
}

void TSimpleClientTalk::HaeHaku(const QString& kantaNimi, const QString& hakuRivi, const QString& aakkostus,
                                TNimiLista& lista) {
  lista.clear();
  TServerParamHandler params;
  params.Clear();
  params.SetResponseCode(0);
  params.AddText(kantaNimi);
  params.AddText(hakuRivi);
  params.AddText(aakkostus);
  params.AddInt(-1);
  params.AddInt(0);
  params.AddBoolean(false);
  params.AddIntegerArray(TIntegerArray());
  params.AddInt(0);
  params.AddBoolean(false);
  const TServerParamHandler reply = ParseBlock(FClient->ReadonlyRequest(QByteArray("HAE ") + params.BuildQuery()));
  if (reply.Count() > 0) ReadHitList(reply.GetRaw(0), lista);
}

void TSimpleClientTalk::ReadHitList(const QByteArray& data, TNimiLista& lista) {
  lista.clear();
  if (data.isEmpty() || data == "ERROR") return;
  const int32_t count = RawToInt(data);
  int pos = 5;
  // A count beyond what the bytes can hold is cut short by the loop; the
  // reservation never trusts it.
  if (count > 0) lista.reserve(static_cast<size_t>(std::min<qsizetype>(count, data.size() / 8)));
  for (int32_t i = 0; i < count; ++i) {
    if (pos + 3 > data.size()) break;
    const QByteArray item = UnpackLen32(data, pos);
    if (item.size() < 4) break;
    TNimiNumero hit;
    hit.Numero = RawToInt(item);
    hit.Nimi = RawToStr(item.mid(4));
    lista.push_back(hit);
  }
}

void TSimpleClientTalk::HandleServerMessage(TSelkarConnectionBase*, const QByteArray& msg) {
  const QByteArray code = msg.mid(1, 3);
  const QByteArray rest = msg.mid(4);
  if (code != "KCH" || !FCustomTietokanta) return;
  int pos = 1;
  const QString name = RawToStr(UnpackLen16(rest, pos));
  TKanta* kanta = FCustomTietokanta->FindRekByName(name);
  if (!kanta || kanta->KorttiChangeEventCount() <= 0) return;
  const QByteArray cardBytes = UnpackLen32(rest, pos);
  std::unique_ptr<TRekKortti> kortti = kanta->RekKorttiCreate();
  kortti->SetData(cardBytes);
  kanta->AnnounceChange(kortti.get());
}

QByteArray TSimpleClientTalk::DoRequest(const QByteArray& reqData, bool readonlyRequest) {
  return readonlyRequest ? FClient->ReadonlyRequest(reqData) : FClient->Request(reqData);
}

void TSimpleClientTalk::Disconnect() {
  FSecured = false;
  if (!FClient->Connected()) return;
  FClient->Disconnect();
  WaitDisconnected(100);
}

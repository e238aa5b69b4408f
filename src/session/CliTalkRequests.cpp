// Request objects of module CliTalk: the base, the batch, the general
// registry requests and the login, multi-factor, support and key requests.
#include <nlohmann/json.hpp>

#include "Utils/Log.h"
#include "session/OpenIdAuthInfo.h"
#include "platform/Crypto.h"
#include "record/kortti.h"
#include "session/CliTalk.h"
#include "session/SecureWipe.h"
#include "session/ServerRequestClasses.h"

namespace {

// A JSON value of the wrong kind is a cast the platform refuses.
void RequireKind(const nlohmann::ordered_json& Json, bool Ok) {
  if (!Ok)
    throw EInvalidCast(QStringLiteral("Invalid class typecast: ") + QString::fromLatin1(Json.type_name()));
}

// A string member; a missing one reads as empty, one of another kind is
// refused as a cast (nlohmann's own error is no error of the platform).
std::string StringMember(const nlohmann::ordered_json& Object, const char* Name) {
  const auto it = Object.find(Name);
  if (it == Object.end()) return std::string();
  RequireKind(*it, it->is_string());
  return it->get<std::string>();
}

std::unique_ptr<nlohmann::ordered_json> JsonList(TServerParamHandler& Params) {
  std::unique_ptr<nlohmann::ordered_json> j = Params.GetJson(0);
  RequireKind(*j, j->is_array());
  return j;
}

std::unique_ptr<nlohmann::ordered_json> JsonObject(TServerParamHandler& Params) {
  std::unique_ptr<nlohmann::ordered_json> j = Params.GetJson(0);
  RequireKind(*j, j->is_object());
  return j;
}

QString JsonText(TServerParamHandler& Params) {
  return QString::fromStdString(Params.GetJson(0)->dump());
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomSelkarRequest

TCustomSelkarRequest::TCustomSelkarRequest() : TCustomSelkarRequest(true) {}

TCustomSelkarRequest::TCustomSelkarRequest(bool WithUserInfo)
    : FRequestUserInfo(WithUserInfo ? std::make_unique<TSelkarRequestUserInfo>() : nullptr) {}

TCustomSelkarRequest::~TCustomSelkarRequest() = default;

void TCustomSelkarRequest::BuildParams(TServerParamHandler& /*Params*/) const {}

QByteArray TCustomSelkarRequest::Payload() const {
  TServerParamHandler params;
  params.SetResponseCode(0);
  BuildParams(params);
  QByteArray payload = params.BuildQuery();
  // The encoded values of a login or password change hold the password.
  params.Wipe();
  return payload;
}

void TCustomSelkarRequest::SetRawResponse(const QByteArray& Value) {
  FDone = true;
  TServerParamHandler params;
  params.ParseQuery(Value);
  HandleResponse(params);
  if (OnHandleResponse) OnHandleResponse(this);
}

// ---------------------------------------------------------------------------
// TSelkarRequestQueue

TSelkarRequestQueue::TSelkarRequestQueue() : FRequestUserInfo(std::make_unique<TSelkarRequestUserInfo>()) {}

TSelkarRequestQueue::~TSelkarRequestQueue() = default;

// ---------------------------------------------------------------------------
// General registry requests

TGetWithParseriRequest::TGetWithParseriRequest(const QString& KantaNimi, const QString& Aakkostus, int32_t KorttiNum)
    : FKantaNimi(KantaNimi), FHakuRivi(Aakkostus), FKortti(KorttiNum) {
  FReadonly = true;
}

void TGetWithParseriRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(FKantaNimi);
  Params.AddText(FHakuRivi);
  Params.AddInt(FVirtualRekKorttiData.isEmpty() ? FKortti : -100);
  Params.AddRaw(FOpsi != nullptr ? FOpsi->Maaritys() : QByteArray());
  Params.AddRaw(FVirtualRekKorttiData);
  Params.AddBoolean(FRivitaMonirivinen);
  TCustomRekKortti* suoritus = FOpsi != nullptr ? FOpsi->SuoritusKortti() : nullptr;
  Params.AddRaw(suoritus != nullptr ? suoritus->Data() : QByteArray());
}

void TGetWithParseriRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 2) {
    FKntType = Params.GetInt(0);
    FTulos = Params.GetText(1);
  }
}

TGetFieldRequest::TGetFieldRequest(const QString& KantaNimi, int32_t KorttiNum, int32_t kenttanum)
    : FKantaNimi(KantaNimi), FKortti(KorttiNum), FKentta(kenttanum) {
  FReadonly = true;
}

void TGetFieldRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(FKantaNimi);
  Params.AddInt(FKortti);
  Params.AddInt(FKentta);
}

void TGetFieldRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FTulos = Params.GetRaw(0);
}

THaeRollbackRequest::THaeRollbackRequest(const QString& KantaNimi, const QString& HakuAika,
                                         const TIntegerArray& Kortit, int32_t ValitutMuutokset,
                                         const QString& PoistettujenAakkostus)
    : FKantaNimi(KantaNimi),
      FHakuAika(HakuAika),
      FKortit(Kortit),
      FValitutMuutokset(ValitutMuutokset),
      FPoistettujenAakkostus(PoistettujenAakkostus) {
  FReadonly = true;
}

void THaeRollbackRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(FKantaNimi);
  Params.AddText(FHakuAika);
  Params.AddIntegerArray(FKortit);
  Params.AddInt(FValitutMuutokset);
  Params.AddText(FPoistettujenAakkostus);
}

void THaeRollbackRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FTulos = Params.GetRaw(0);
}

TYllapitoRequest::TYllapitoRequest(int32_t Tehtava, int32_t Kortti, int32_t Optiot, const QString& TxtParm)
    : FTehtava(Tehtava), FKortti(Kortti), FOptiot(Optiot), FTxtParm(TxtParm) {}

void TYllapitoRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddInt(FTehtava);
  Params.AddInt(FKortti);
  Params.AddText(FTxtParm);
  Params.AddInt(FOptiot);
}

void TYllapitoRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FTulos = Params.GetText(0);
}

TSaveChangesRequest::TSaveChangesRequest(const QByteArray& MuutosData) : FMuutosData(MuutosData) {}

void TSaveChangesRequest::BuildParams(TServerParamHandler& Params) const { Params.AddRaw(FMuutosData); }

void TSaveChangesRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 2) {
    FSaveResult = Params.GetInt(0);
    FErrors = Params.GetText(1);
  }
}

TToimeenpanoRequest::TToimeenpanoRequest(const TIntegerArray& Valitut, int32_t Moodi, int32_t Optiot)
    : FValitut(Valitut), FMoodi(Moodi), FOptiot(Optiot), FVirheet(std::make_unique<TSafeStringList>()) {}

TToimeenpanoRequest::~TToimeenpanoRequest() = default;

void TToimeenpanoRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddInt(FMoodi);
  Params.AddInt(FOptiot);
  Params.AddIntegerArray(FValitut);
  Params.AddRaw(FOptioStr);
}

void TToimeenpanoRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FVirheet->SetText(Params.GetText(0));
  if (Params.Count() >= 2) FUudetKortit = Params.GetIntegerArray(1);
}

TSelkarStatusRequest::TSelkarStatusRequest() { FReadonly = true; }

void TSelkarStatusRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FJsonText = JsonText(Params);
}

std::unique_ptr<nlohmann::ordered_json> TSelkarStatusRequest::ResultJson() const {
  if (FJsonText.isEmpty()) return std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object());
  return std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::parse(FJsonText.toStdString()));
}

TQuitRequest::TQuitRequest() { FReadonly = true; }

void TQuitRequest::HandleResponse(TServerParamHandler& /*Params*/) {}

TBroadcastEventRequest::TBroadcastEventRequest(int32_t EventId, const QByteArray& EventPayload)
    : FEventId(EventId), FEventPayload(EventPayload) {
  FReadonly = true;
}

void TBroadcastEventRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddInt(FEventId);
  Params.AddRaw(FEventPayload);
}

void TBroadcastEventRequest::HandleResponse(TServerParamHandler& /*Params*/) {}

TMessagebarItemsRequest::TMessagebarItemsRequest() = default;

TMessagebarItemsRequest::~TMessagebarItemsRequest() = default;

void TMessagebarItemsRequest::HandleResponse(TServerParamHandler& Params) {
  FResponse.reset();
  if (Params.Count() >= 1) FResponse = JsonList(Params);
}

TRemoveFromSendQueueRequest::TRemoveFromSendQueueRequest(const TIntegerArray& Cards, int32_t QueueType)
    : FCards(Cards), FQueueType(QueueType) {}

void TRemoveFromSendQueueRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddIntegerArray(FCards);
  Params.AddInt(FQueueType);
}

void TRemoveFromSendQueueRequest::HandleResponse(TServerParamHandler& /*Params*/) {}

TInvoiceViitemaksuRequest::TInvoiceViitemaksuRequest(const nlohmann::ordered_json* Payload) : FPayload(Payload) {}

void TInvoiceViitemaksuRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("viitemaksut"));
  Params.AddJson(FPayload != nullptr ? *FPayload : nlohmann::ordered_json::object());
}

void TInvoiceViitemaksuRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1)
    FNewCards = Params.GetIntegerArray(0);
  else
    FNewCards.clear();
}

TImportRequestYoGrades::TImportRequestYoGrades(const QString& Data, bool Simulate) : FData(Data), FSimulate(Simulate) {}

TImportRequestYoGrades::~TImportRequestYoGrades() = default;

void TImportRequestYoGrades::BuildParams(TServerParamHandler& Params) const {
  Params.AddInt(tiYoGrades);
  Params.AddBoolean(FSimulate);
  Params.AddText(FData);
}

void TImportRequestYoGrades::HandleResponse(TServerParamHandler& Params) {
  FResponse.reset();
  if (Params.Count() >= 1) FResponse = JsonObject(Params);
}

TLdapConnectionTestRequest::TLdapConnectionTestRequest(const TIntegerArray& Schools) : FSchools(Schools) {}

TLdapConnectionTestRequest::~TLdapConnectionTestRequest() = default;

void TLdapConnectionTestRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddInt(ctLdap);
  Params.AddIntegerArray(FSchools);
}

void TLdapConnectionTestRequest::HandleResponse(TServerParamHandler& Params) {
  FResponse.reset();
  if (Params.Count() >= 1) FResponse = JsonList(Params);
}

// ---------------------------------------------------------------------------
// Multi-factor authentication

TMFARequestCheck::TMFARequestCheck(const QString& Code, const QString& SharedSecret)
    : FCode(Code), FSharedSecret(SharedSecret) {}

void TMFARequestCheck::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("validate"));
  Params.AddText(FCode);
  if (!FSharedSecret.isEmpty()) Params.AddText(FSharedSecret);
}

void TMFARequestCheck::HandleResponse(TServerParamHandler& Params) {
  switch (Params.ResponseCode()) {
    case 200:
      FState = mfaValid;
      break;
    case 204:
      FState = mfaRemoved;
      break;
    default:
      FState = mfaInvalid;
  }
}

void TMFARequestIsEnabled::BuildParams(TServerParamHandler& Params) const { Params.AddText(QStringLiteral("enabled")); }

void TMFARequestIsEnabled::HandleResponse(TServerParamHandler& Params) { FEnabled = Params.GetBoolean(0); }

TMFARequestCheckPassword::TMFARequestCheckPassword(const QString& Password, bool GenerateCodes)
    : FPassword(Password), FGenerateCodes(GenerateCodes) {}

void TMFARequestCheckPassword::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("password"));
  Params.AddText(FPassword);
  Params.AddBoolean(FGenerateCodes);
}

void TMFARequestCheckPassword::HandleResponse(TServerParamHandler& Params) {
  FSuccess = Params.ResponseCode() == 200;
  if (FSuccess && Params.Count() >= 3) {
    FSharedSecret = Params.GetText(0);
    FQRCode = Params.GetText(1);
    FBackupCode = Params.GetText(2);
  }
}

TMFARequestToggleOnOff::TMFARequestToggleOnOff(bool Enable, const QString& SharedSecret, const QString& BackupCode)
    : FEnable(Enable) {
  if (Enable) {
    FSharedSecret = SharedSecret;
    FBackupCode = BackupCode;
  }
}

void TMFARequestToggleOnOff::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("toggle"));
  Params.AddBoolean(FEnable);
  Params.AddText(FSharedSecret);
  Params.AddText(FBackupCode);
}

void TMFARequestToggleOnOff::HandleResponse(TServerParamHandler& Params) { FSuccess = Params.ResponseCode() == 200; }

// ---------------------------------------------------------------------------
// Support connections

TTukiyhteysRequestBase::TTukiyhteysRequestBase() { FReadonly = true; }

void TTukiyhteysSupportedRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("supported"));
}

void TTukiyhteysSupportedRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FSupported = Params.GetBoolean(0);
}

TTukiyhteysOpenRequest::TTukiyhteysOpenRequest(const QString& Username, const QString& Password)
    : FUsername(Username), FPassword(Password) {}

void TTukiyhteysOpenRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("open"));
  Params.AddText(FUsername);
  Params.AddText(FPassword);
}

void TTukiyhteysOpenRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FIdentifier = Params.GetText(0);
}

TTukiyhteysCloseRequest::TTukiyhteysCloseRequest(const QString& Identifier) : FIdentifier(Identifier) {}

void TTukiyhteysCloseRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("close"));
  Params.AddText(FIdentifier);
}

void TTukiyhteysCloseRequest::HandleResponse(TServerParamHandler& /*Params*/) {}

TTukiyhteysOrvexRequestBase::TTukiyhteysOrvexRequestBase() { FReadonly = true; }

void TTukiyhteysOrvexListRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("list"));
}

void TTukiyhteysOrvexListRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() < 1) return;
  const std::unique_ptr<nlohmann::ordered_json> root = JsonObject(Params);
  const nlohmann::ordered_json& list = (*root)["list"];
  RequireKind(list, list.is_array());
  for (const nlohmann::ordered_json& item : list) {
    RequireKind(item, item.is_object());
    TTukiyhteysInfo info;
    info.Id = QString::fromStdString(StringMember(item, "id"));
    info.Name = QString::fromStdString(StringMember(item, "name"));
    // The text goes through the ANSI code page before base64 decoding; a
    // base64 text is plain ASCII either way.
    const QByteArray text = QByteArray::fromStdString(StringMember(item, "challenge"));
    QByteArray challenge;
    if (!CryptoBase64Decode(text, challenge)) challenge.clear();
    info.Challenge = challenge;
    FList.push_back(info);
  }
}

TTukiyhteysOrvexUseRequest::TTukiyhteysOrvexUseRequest(const QString& Identifier, const QString& Password,
                                                       const QByteArray& Challenge)
    : FIdentifier(Identifier), FPassword(Password), FChallenge(Challenge) {}

void TTukiyhteysOrvexUseRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("use"));
  Params.AddText(FIdentifier);
  Params.AddText(FPassword);
  Params.AddRaw(FChallenge);
}

void TTukiyhteysOrvexUseRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 3) {
    FUsername = Params.GetText(0);
    FRandomTunniste = Params.GetText(1);
    FSchoolId = Params.GetInt(2);
  }
}

// ---------------------------------------------------------------------------
// OpenID

TOpenIdSettings::TOpenIdSettings(int32_t SchoolId) : FSchoolId(SchoolId) { FReadonly = true; }

void TOpenIdSettings::BuildParams(TServerParamHandler& Params) const { Params.AddInt(FSchoolId); }

void TOpenIdSettings::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) FJsonText = JsonText(Params);
}

std::unique_ptr<nlohmann::ordered_json> TOpenIdSettings::ResultJson() const {
  if (FJsonText.isEmpty()) return std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::array());
  auto j = std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::parse(FJsonText.toStdString()));
  RequireKind(*j, j->is_array());
  return j;
}

TOpenIdLogin::TOpenIdLogin(const TOpenIdAuthInfoModel* OpenIdAuthInfoModel, int32_t SchoolId,
                           const QString& SelkarClientId, TTCPUseReason TCPUseReason, TClientType ClientType)
    : TCustomSelkarRequest(false),
      FModel(OpenIdAuthInfoModel),
      FSchoolId(SchoolId),
      FSelkarClientId(SelkarClientId),
      FTCPUseReason(TCPUseReason),
      FClientType(ClientType) {}

void TOpenIdLogin::BuildParams(TServerParamHandler& Params) const {
  Params.AddInt(FSchoolId);
  Params.AddText(FSelkarClientId);
  Params.AddText(FModel != nullptr ? FModel->ClientId : QString());
  Params.AddText(FModel != nullptr ? FModel->AccessToken : QString());
  Params.AddText(FModel != nullptr ? FModel->IdToken : QString());
  Params.AddText(FModel != nullptr ? FModel->ConfigurationURL : QString());
  Params.AddInt(FTCPUseReason);
  Params.AddInt(FClientType);
}

void TOpenIdLogin::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() < 1) return;
  FResponseData.UserId = Params.GetInt(0);
  FResponseData.Username = Params.GetText(1);
  FResponseData.School = Params.GetInt(3);
  FResponseData.Maintenance = Params.GetText(4);
  FResponseData.MFARequired = Params.GetBoolean(5);
  if (Params.Count() >= 7) FResponseData.ServerGeneratedClientId = Params.GetText(6);
}

// ---------------------------------------------------------------------------
// Key logins

TRSAKeyChallengeRequest::TRSAKeyChallengeRequest(const QString& Username, const QString& ClientId, int32_t SchoolId)
    : FGlobal(false), FUsername(Username), FClientId(ClientId), FSchoolId(SchoolId) {}

TRSAKeyChallengeRequest::TRSAKeyChallengeRequest(const QString& ClientId, const QString& KeyName,
                                                 TUserAccessType UserAccessType)
    : FGlobal(true), FClientId(ClientId), FKeyName(KeyName), FUserAccessType(UserAccessType) {}

void TRSAKeyChallengeRequest::BuildParams(TServerParamHandler& Params) const {
  if (FGlobal) {
    Params.AddText(QStringLiteral("globalchallenge"));
    Params.AddText(FClientId);
    QString kind;
    if (FUserAccessType == uatGlobalHoplo)
      kind = QStringLiteral("hoplo");
    else if (FUserAccessType == uatGlobalSelkarquery)
      kind = QStringLiteral("selkarquery");
    Params.AddText(kind);
    Params.AddText(FKeyName);
  } else {
    Params.AddText(QStringLiteral("challenge"));
    Params.AddText(FUsername);
    Params.AddInt(FSchoolId);
    Params.AddText(FClientId);
  }
}

void TRSAKeyChallengeRequest::HandleResponse(TServerParamHandler& Params) {
  if (FGlobal && Params.Count() >= 1) {
    FEncryptedChallenge = Params.GetRaw(0);
  } else if (!FGlobal && Params.Count() >= 2) {
    FUserId = Params.GetInt(0);
    FEncryptedChallenge = Params.GetRaw(1);
  } else {
    TLog::Warning(QStringLiteral("TRSAKeyChallengeRequest.HandleResponse"),
                  QStringLiteral("Response code: ") + QString::number(Params.ResponseCode()));
  }
}

TRSAKeyLoginRequest::TRSAKeyLoginRequest(int32_t UserId, const QByteArray& DecryptedChallenge,
                                         TTCPUseReason TCPUseReason, TClientType ClientType, const QString& ClientId)
    : FGlobal(false),
      FLoginUserId(UserId),
      FDecryptedChallenge(DecryptedChallenge),
      FTCPUseReason(TCPUseReason),
      FClientType(ClientType),
      FClientId(ClientId) {}

TRSAKeyLoginRequest::TRSAKeyLoginRequest(const QString& Username, const QByteArray& DecryptedChallenge,
                                         TTCPUseReason TCPUseReason, TClientType ClientType, const QString& ClientId)
    : FGlobal(true),
      FUsername(Username),
      FDecryptedChallenge(DecryptedChallenge),
      FTCPUseReason(TCPUseReason),
      FClientType(ClientType),
      FClientId(ClientId) {}

TRSAKeyLoginRequest::~TRSAKeyLoginRequest() { SecureWipe(FDecryptedChallenge); }

void TRSAKeyLoginRequest::BuildParams(TServerParamHandler& Params) const {
  if (FGlobal) {
    Params.AddText(QStringLiteral("globallogin"));
    Params.AddText(FUsername);
  } else {
    Params.AddText(QStringLiteral("login"));
    Params.AddInt(FLoginUserId);
  }
  Params.AddRaw(FDecryptedChallenge);
  Params.AddInt(FTCPUseReason);
  Params.AddInt(FClientType);
  if (FGlobal) Params.AddText(FClientId);
}

void TRSAKeyLoginRequest::HandleResponse(TServerParamHandler& Params) {
  if (FGlobal) {
    FSuccess = Params.ResponseCode() == 200;
    if (Params.Count() >= 1) FServerGeneratedClientId = Params.GetText(0);
    if (Params.Count() >= 2) FInitialConnection = Params.GetBoolean(1);
    return;
  }
  if (Params.Count() < 2) {
    TLog::Warning(QStringLiteral("TRSAKeyLoginRequest.HandleResponse"),
                  QStringLiteral("Response code: ") + QString::number(Params.ResponseCode()));
    return;
  }
  FUserId = Params.GetInt(0);
  FMaintenanceNotification = Params.GetText(1);
  FMFARequired = Params.GetBoolean(2);
  if (Params.Count() >= 4) FServerGeneratedClientId = Params.GetText(3);
}

// ---------------------------------------------------------------------------
// Preferences

TPreferencesChangePasswordRequest::TPreferencesChangePasswordRequest(const QString& OldPassword,
                                                                     const QString& NewPassword)
    : FOldPassword(OldPassword), FNewPassword(NewPassword) {}

TPreferencesChangePasswordRequest::~TPreferencesChangePasswordRequest() {
  SecureWipe(FOldPassword);
  SecureWipe(FNewPassword);
}

void TPreferencesChangePasswordRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("password"));
  Params.AddText(FOldPassword);
  Params.AddText(FNewPassword);
}

void TPreferencesChangePasswordRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.Count() >= 1) {
    FChangeResult = TEnumHelpers::IntToPasswordChangeResult(Params.GetInt(0));
    FResultText = Params.ResponseInfo();
  } else {
    TLog::Warning(QStringLiteral("TPreferencesChangePasswordRequest.HandleResponse"),
                  QStringLiteral("%1 %2").arg(Params.ResponseCode()).arg(Params.ResponseInfo()));
    FChangeResult = pcUnknown;
  }
}

TPreferencesEnableRSALoginRequest::TPreferencesEnableRSALoginRequest(const QString& KeyString)
    : FKeyString(KeyString) {}

void TPreferencesEnableRSALoginRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddText(QStringLiteral("rsa"));
  Params.AddText(FKeyString);
}

void TPreferencesEnableRSALoginRequest::HandleResponse(TServerParamHandler& Params) {
  FSuccess = Params.ResponseCode() == 200;
}

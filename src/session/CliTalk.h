// The registry session: the pool of server connections through which the
// whole program talks to the registry server, and the request objects of
// the newer commands (command code, parameter-list payload, reply reader),
// which run one at a time or several in one round trip.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "Utils/Enumerations.h"
#include "Utils/LogConstants.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Set.h"
#include "record/GradebookUtils.h"
#include "record/kenttanum.h"
#include "record/kentat.h"
#include "session/ClientSettings.h"
#include "session/ConnectionVariables.h"
#include "session/KoskiSimulointi.h"
#include "session/VuDerovuSock.h"
#include "session/clioikeudet.h"

class TServerParamHandler;
class TClientKannat;
class TKanta;
class TRekKortti;
class TClientOikeudet;
struct TOpenIdAuthInfoModel;
class TThreadLock;
class TMemoryStream;

SELKAR_DECLARE_EXCEPTION(ECliTalkException, Exception)

// ---------------------------------------------------------------------------
// Request objects

class TCustomSelkarRequest : public TObject {
 public:
  TCustomSelkarRequest();
  ~TCustomSelkarRequest() override;

  // The four-character command code.
  virtual QByteArray Cmd() const = 0;
  // The arguments as a parameter list (response code 0, empty text).
  virtual QByteArray Payload() const;
  // Reads the parsed reply into the result fields.
  virtual void HandleResponse(TServerParamHandler& Params) = 0;

  // Hands the raw reply over: Done, parse, HandleResponse, OnHandleResponse.
  void SetRawResponse(const QByteArray& Value);

  TNotifyEvent OnHandleResponse;
  bool Done() const { return FDone; }
  TObject* TagObject() const { return FTagObject; }
  void SetTagObject(TObject* Value) { FTagObject = Value; }
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t Value) { FTag = Value; }
  // Nullptr for a request that goes out without user information.
  TSelkarRequestUserInfo* UserInfo() const { return FRequestUserInfo.get(); }
  // May run while the server holds the connection in read-only mode.
  bool Readonly() const { return FReadonly; }

 protected:
  // For a request that has no user information record.
  explicit TCustomSelkarRequest(bool WithUserInfo);
  // Appends the arguments in order; the base has none.
  virtual void BuildParams(TServerParamHandler& Params) const;

  bool FReadonly = false;

 private:
  bool FDone = false;
  TObject* FTagObject = nullptr;
  int32_t FTag = 0;
  std::unique_ptr<TSelkarRequestUserInfo> FRequestUserInfo;
};

// Several requests sent in one exchange, with one user-information block.
// Owns the requests added to it.
class TSelkarRequestQueue : public TObject {
 public:
  TSelkarRequestQueue();
  ~TSelkarRequestQueue() override;

  template <class T>
  T* Add(std::unique_ptr<T> Req) {
    T* raw = Req.get();
    FRequestList.push_back(std::move(Req));
    return raw;
  }
  int Count() const { return static_cast<int>(FRequestList.size()); }
  TCustomSelkarRequest* Items(int Index) const { return FRequestList.at(static_cast<size_t>(Index)).get(); }
  const std::vector<std::unique_ptr<TCustomSelkarRequest>>& RequestList() const { return FRequestList; }
  TSelkarRequestUserInfo* UserInfo() const { return FRequestUserInfo.get(); }

 private:
  std::vector<std::unique_ptr<TCustomSelkarRequest>> FRequestList;
  std::unique_ptr<TSelkarRequestUserInfo> FRequestUserInfo;
};

// "GETP": an expression of the search-line language for one card, or for a
// card that exists only on the client.
class TGetWithParseriRequest : public TCustomSelkarRequest {
 public:
  TGetWithParseriRequest(const QString& KantaNimi, const QString& Aakkostus, int32_t KorttiNum);
  QByteArray Cmd() const override { return "GETP"; }
  void HandleResponse(TServerParamHandler& Params) override;

  const QString& KantaNimi() const { return FKantaNimi; }
  const QString& HakuRivi() const { return FHakuRivi; }
  int32_t Kortti() const { return FKortti; }
  TCustomOpsiBase* Opsi() const { return FOpsi; }
  void SetOpsi(TCustomOpsiBase* Value) { FOpsi = Value; }
  bool RivitaMonirivinen() const { return FRivitaMonirivinen; }
  void SetRivitaMonirivinen(bool Value) { FRivitaMonirivinen = Value; }
  const QByteArray& VirtualRekKorttiData() const { return FVirtualRekKorttiData; }
  void SetVirtualRekKorttiData(const QByteArray& Value) { FVirtualRekKorttiData = Value; }
  int32_t KntType() const { return FKntType; }
  const QString& Tulos() const { return FTulos; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FKantaNimi;
  QString FHakuRivi;
  int32_t FKortti;
  TCustomOpsiBase* FOpsi = nullptr;
  bool FRivitaMonirivinen = false;
  QByteArray FVirtualRekKorttiData;
  int32_t FKntType = 0;
  QString FTulos;
};

// The parameter-list layout of "GET " that the session hands to the register
// list it serves.
struct TKantaParamCodec;
TKantaParamCodec SelkarKantaParamCodec();

// "GET ": one field of one card.
class TGetFieldRequest : public TCustomSelkarRequest {
 public:
  TGetFieldRequest(const QString& KantaNimi, int32_t KorttiNum, int32_t kenttanum);
  QByteArray Cmd() const override { return "GET "; }
  void HandleResponse(TServerParamHandler& Params) override;
  const QByteArray& Tulos() const { return FTulos; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FKantaNimi;
  int32_t FKortti;
  int32_t FKentta;
  QByteArray FTulos;
};

// "ROLH": recorded change history of cards.
class THaeRollbackRequest : public TCustomSelkarRequest {
 public:
  THaeRollbackRequest(const QString& KantaNimi, const QString& HakuAika, const TIntegerArray& Kortit,
                      int32_t ValitutMuutokset, const QString& PoistettujenAakkostus);
  QByteArray Cmd() const override { return "ROLH"; }
  void HandleResponse(TServerParamHandler& Params) override;
  const QByteArray& Tulos() const { return FTulos; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FKantaNimi;
  QString FHakuAika;
  TIntegerArray FKortit;
  int32_t FValitutMuutokset;
  QString FPoistettujenAakkostus;
  QByteArray FTulos;
};

// "YPIT": a numbered maintenance task.
class TYllapitoRequest : public TCustomSelkarRequest {
 public:
  TYllapitoRequest(int32_t Tehtava, int32_t Kortti, int32_t Optiot, const QString& TxtParm);
  QByteArray Cmd() const override { return "YPIT"; }
  void HandleResponse(TServerParamHandler& Params) override;
  const QString& Tulos() const { return FTulos; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  int32_t FTehtava;
  int32_t FKortti;
  int32_t FOptiot;
  QString FTxtParm;
  QString FTulos;
};

// "SAVM": saves a serialised change set.
class TSaveChangesRequest : public TCustomSelkarRequest {
 public:
  explicit TSaveChangesRequest(const QByteArray& MuutosData);
  QByteArray Cmd() const override { return "SAVM"; }
  void HandleResponse(TServerParamHandler& Params) override;
  int32_t SaveResult() const { return FSaveResult; }
  const QString& Errors() const { return FErrors; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QByteArray FMuutosData;
  int32_t FSaveResult = 0;
  QString FErrors;
};

// "TOPA": a server-side operation on selected cards.
class TToimeenpanoRequest : public TCustomSelkarRequest {
 public:
  TToimeenpanoRequest(const TIntegerArray& Valitut, int32_t Moodi, int32_t Optiot);
  ~TToimeenpanoRequest() override;
  QByteArray Cmd() const override { return "TOPA"; }
  void HandleResponse(TServerParamHandler& Params) override;
  const QByteArray& OptioStr() const { return FOptioStr; }
  void SetOptioStr(const QByteArray& Value) { FOptioStr = Value; }
  TSafeStringList* Virheet() const { return FVirheet.get(); }
  const TIntegerArray& UudetKortit() const { return FUudetKortit; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  TIntegerArray FValitut;
  int32_t FMoodi;
  int32_t FOptiot;
  QByteArray FOptioStr;
  std::unique_ptr<TSafeStringList> FVirheet;
  TIntegerArray FUudetKortit;
};

// "RPRT": the server's status report.
class TSelkarStatusRequest : public TCustomSelkarRequest {
 public:
  TSelkarStatusRequest();
  QByteArray Cmd() const override { return "RPRT"; }
  void HandleResponse(TServerParamHandler& Params) override;
  // A new JSON object parsed from the kept text; an empty object when
  // nothing was kept, so that a caller reading members finds none.
  std::unique_ptr<nlohmann::ordered_json> ResultJson() const;

 private:
  QString FJsonText;
};

// "QUIT": the client leaves.
class TQuitRequest : public TCustomSelkarRequest {
 public:
  TQuitRequest();
  QByteArray Cmd() const override { return "QUIT"; }
  void HandleResponse(TServerParamHandler& Params) override;
};

// "BRDC": an event for the other clients.
class TBroadcastEventRequest : public TCustomSelkarRequest {
 public:
  TBroadcastEventRequest(int32_t EventId, const QByteArray& EventPayload);
  QByteArray Cmd() const override { return "BRDC"; }
  void HandleResponse(TServerParamHandler& Params) override;

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  int32_t FEventId;
  QByteArray FEventPayload;
};

// "MBAR": the items of the main screen's message bar.
class TMessagebarItemsRequest : public TCustomSelkarRequest {
 public:
  TMessagebarItemsRequest();
  ~TMessagebarItemsRequest() override;
  QByteArray Cmd() const override { return "MBAR"; }
  void HandleResponse(TServerParamHandler& Params) override;
  // A JSON list, or nullptr when the reply had none.
  nlohmann::ordered_json* Response() const { return FResponse.get(); }

 private:
  std::unique_ptr<nlohmann::ordered_json> FResponse;
};

// "RMQE": removes cards from one of the server's send queues.
class TRemoveFromSendQueueRequest : public TCustomSelkarRequest {
 public:
  TRemoveFromSendQueueRequest(const TIntegerArray& Cards, int32_t QueueType);
  QByteArray Cmd() const override { return "RMQE"; }
  void HandleResponse(TServerParamHandler& Params) override;

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  TIntegerArray FCards;
  int32_t FQueueType;
};

class TInvoiceRequestBase : public TCustomSelkarRequest {
 public:
  QByteArray Cmd() const override { return "INVO"; }
};

// "INVO" "viitemaksut": matched reference payments.
class TInvoiceViitemaksuRequest : public TInvoiceRequestBase {
 public:
  // Payload is not owned.
  explicit TInvoiceViitemaksuRequest(const nlohmann::ordered_json* Payload);
  void HandleResponse(TServerParamHandler& Params) override;
  const TIntegerArray& NewCards() const { return FNewCards; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  const nlohmann::ordered_json* FPayload;
  TIntegerArray FNewCards;
};

class TImportRequestBase : public TCustomSelkarRequest {
 public:
  QByteArray Cmd() const override { return "IMPT"; }
};

// "IMPT" of matriculation-examination grades.
class TImportRequestYoGrades : public TImportRequestBase {
 public:
  TImportRequestYoGrades(const QString& Data, bool Simulate);
  ~TImportRequestYoGrades() override;
  void HandleResponse(TServerParamHandler& Params) override;
  // A JSON object, or nullptr.
  nlohmann::ordered_json* Response() const { return FResponse.get(); }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FData;
  bool FSimulate;
  std::unique_ptr<nlohmann::ordered_json> FResponse;
};

class TConnectionTestRequestBase : public TCustomSelkarRequest {
 public:
  QByteArray Cmd() const override { return "CONN"; }
};

// "CONN" of the schools' directory-service connections.
class TLdapConnectionTestRequest : public TConnectionTestRequestBase {
 public:
  explicit TLdapConnectionTestRequest(const TIntegerArray& Schools);
  ~TLdapConnectionTestRequest() override;
  void HandleResponse(TServerParamHandler& Params) override;
  // A JSON list, or nullptr.
  nlohmann::ordered_json* Response() const { return FResponse.get(); }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  TIntegerArray FSchools;
  std::unique_ptr<nlohmann::ordered_json> FResponse;
};

// ---------------------------------------------------------------------------
// Login, multi-factor, support-connection and key requests

enum TMFARequestCheckState { mfaValid, mfaInvalid, mfaRemoved };

struct TTukiyhteysInfo {
  QString Id;
  QString Name;
  QByteArray Challenge;
};
using TTukiyhteysInfoArray = std::vector<TTukiyhteysInfo>;

struct TOpenIdLoginResponseData {
  int32_t UserId = 0;
  QString Username;
  int32_t School = -1;
  QString Maintenance;
  bool MFARequired = false;
  QString ServerGeneratedClientId;
};

class TMFARequestBase : public TCustomSelkarRequest {
 public:
  QByteArray Cmd() const override { return "MFA "; }
};

// Checks a one-time code, against the user's secret or one being set up.
class TMFARequestCheck : public TMFARequestBase {
 public:
  explicit TMFARequestCheck(const QString& Code, const QString& SharedSecret = QString());
  void HandleResponse(TServerParamHandler& Params) override;
  TMFARequestCheckState State() const { return FState; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FCode;
  QString FSharedSecret;
  TMFARequestCheckState FState = mfaInvalid;
};

class TMFARequestIsEnabled : public TMFARequestBase {
 public:
  TMFARequestIsEnabled() = default;
  void HandleResponse(TServerParamHandler& Params) override;
  bool Enabled() const { return FEnabled; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  bool FEnabled = false;
};

class TMFARequestCheckPassword : public TMFARequestBase {
 public:
  TMFARequestCheckPassword(const QString& Password, bool GenerateCodes);
  void HandleResponse(TServerParamHandler& Params) override;
  bool Success() const { return FSuccess; }
  const QString& SharedSecret() const { return FSharedSecret; }
  const QString& QRCode() const { return FQRCode; }
  const QString& BackupCode() const { return FBackupCode; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FPassword;
  bool FGenerateCodes;
  bool FSuccess = false;
  QString FSharedSecret;
  QString FQRCode;
  QString FBackupCode;
};

class TMFARequestToggleOnOff : public TMFARequestBase {
 public:
  TMFARequestToggleOnOff(bool Enable, const QString& SharedSecret, const QString& BackupCode);
  void HandleResponse(TServerParamHandler& Params) override;
  bool Success() const { return FSuccess; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  bool FEnable;
  QString FSharedSecret;
  QString FBackupCode;
  bool FSuccess = false;
};

class TTukiyhteysRequestBase : public TCustomSelkarRequest {
 public:
  TTukiyhteysRequestBase();
  QByteArray Cmd() const override { return "TUKI"; }
};

class TTukiyhteysSupportedRequest : public TTukiyhteysRequestBase {
 public:
  void HandleResponse(TServerParamHandler& Params) override;
  bool Supported() const { return FSupported; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  bool FSupported = false;
};

class TTukiyhteysOpenRequest : public TTukiyhteysRequestBase {
 public:
  TTukiyhteysOpenRequest(const QString& Username, const QString& Password);
  void HandleResponse(TServerParamHandler& Params) override;
  const QString& Identifier() const { return FIdentifier; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FUsername;
  QString FPassword;
  QString FIdentifier;
};

class TTukiyhteysCloseRequest : public TTukiyhteysRequestBase {
 public:
  explicit TTukiyhteysCloseRequest(const QString& Identifier);
  void HandleResponse(TServerParamHandler& Params) override;

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FIdentifier;
};

class TTukiyhteysOrvexRequestBase : public TCustomSelkarRequest {
 public:
  TTukiyhteysOrvexRequestBase();
  QByteArray Cmd() const override { return "SUPP"; }
};

// The maker's support accesses on offer.
class TTukiyhteysOrvexListRequest : public TTukiyhteysOrvexRequestBase {
 public:
  void HandleResponse(TServerParamHandler& Params) override;
  const TTukiyhteysInfoArray& List() const { return FList; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  TTukiyhteysInfoArray FList;
};

class TTukiyhteysOrvexUseRequest : public TTukiyhteysOrvexRequestBase {
 public:
  TTukiyhteysOrvexUseRequest(const QString& Identifier, const QString& Password, const QByteArray& Challenge);
  void HandleResponse(TServerParamHandler& Params) override;
  const QString& Username() const { return FUsername; }
  const QString& RandomTunniste() const { return FRandomTunniste; }
  int32_t SchoolId() const { return FSchoolId; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FIdentifier;
  QString FPassword;
  QByteArray FChallenge;
  QString FUsername;
  QString FRandomTunniste;
  int32_t FSchoolId = 0;
};

// "OIDS": the school's OpenID sign-in settings.
class TOpenIdSettings : public TCustomSelkarRequest {
 public:
  explicit TOpenIdSettings(int32_t SchoolId);
  QByteArray Cmd() const override { return "OIDS"; }
  void HandleResponse(TServerParamHandler& Params) override;
  // A new JSON list parsed from the kept text (an empty list when none).
  std::unique_ptr<nlohmann::ordered_json> ResultJson() const;

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  int32_t FSchoolId;
  QString FJsonText;
};

// "OIDL": login with tokens from an OpenID provider; no user is known yet,
// so it carries no user information.
class TOpenIdLogin : public TCustomSelkarRequest {
 public:
  // The model is not owned.
  TOpenIdLogin(const TOpenIdAuthInfoModel* OpenIdAuthInfoModel, int32_t SchoolId, const QString& SelkarClientId,
               TTCPUseReason TCPUseReason, TClientType ClientType);
  QByteArray Cmd() const override { return "OIDL"; }
  void HandleResponse(TServerParamHandler& Params) override;
  const TOpenIdLoginResponseData& ResponseData() const { return FResponseData; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  const TOpenIdAuthInfoModel* FModel;
  int32_t FSchoolId;
  QString FSelkarClientId;
  TTCPUseReason FTCPUseReason;
  TClientType FClientType;
  TOpenIdLoginResponseData FResponseData;
};

class TRSAKeyRequestBase : public TCustomSelkarRequest {
 public:
  QByteArray Cmd() const override { return "LGNK"; }
};

// A challenge encrypted with the user's (or a global) public key.
class TRSAKeyChallengeRequest : public TRSAKeyRequestBase {
 public:
  // User key.
  TRSAKeyChallengeRequest(const QString& Username, const QString& ClientId, int32_t SchoolId);
  // Global key.
  TRSAKeyChallengeRequest(const QString& ClientId, const QString& KeyName, TUserAccessType UserAccessType);
  void HandleResponse(TServerParamHandler& Params) override;
  int32_t UserId() const { return FUserId; }
  const QByteArray& EncryptedChallenge() const { return FEncryptedChallenge; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  bool FGlobal;
  QString FUsername;
  QString FClientId;
  int32_t FSchoolId = 0;
  QString FKeyName;
  TUserAccessType FUserAccessType = uatNormal;
  int32_t FUserId = 0;
  QByteArray FEncryptedChallenge;
};

// Login by returning the decrypted challenge.
class TRSAKeyLoginRequest : public TRSAKeyRequestBase {
 public:
  // User key.
  TRSAKeyLoginRequest(int32_t UserId, const QByteArray& DecryptedChallenge, TTCPUseReason TCPUseReason,
                      TClientType ClientType, const QString& ClientId);
  // Global key.
  TRSAKeyLoginRequest(const QString& Username, const QByteArray& DecryptedChallenge, TTCPUseReason TCPUseReason,
                      TClientType ClientType, const QString& ClientId);
  ~TRSAKeyLoginRequest() override;
  void HandleResponse(TServerParamHandler& Params) override;
  int32_t UserId() const { return FUserId; }
  const QString& MaintenanceNotification() const { return FMaintenanceNotification; }
  bool MFARequired() const { return FMFARequired; }
  bool Success() const { return FSuccess; }
  const QString& ServerGeneratedClientId() const { return FServerGeneratedClientId; }
  bool InitialConnection() const { return FInitialConnection; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  bool FGlobal;
  int32_t FLoginUserId = 0;
  QString FUsername;
  QByteArray FDecryptedChallenge;
  TTCPUseReason FTCPUseReason;
  TClientType FClientType;
  QString FClientId;
  int32_t FUserId = 0;
  QString FMaintenanceNotification;
  bool FMFARequired = false;
  bool FSuccess = false;
  QString FServerGeneratedClientId;
  bool FInitialConnection = false;
};

class TPreferencesRequestBase : public TCustomSelkarRequest {
 public:
  QByteArray Cmd() const override { return "PREF"; }
};

class TPreferencesChangePasswordRequest : public TPreferencesRequestBase {
 public:
  TPreferencesChangePasswordRequest(const QString& OldPassword, const QString& NewPassword);
  ~TPreferencesChangePasswordRequest() override;
  void HandleResponse(TServerParamHandler& Params) override;
  TPasswordChangeResult ChangeResult() const { return FChangeResult; }
  const QString& ResultText() const { return FResultText; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FOldPassword;
  QString FNewPassword;
  TPasswordChangeResult FChangeResult = pcUnknown;
  QString FResultText;
};

class TPreferencesEnableRSALoginRequest : public TPreferencesRequestBase {
 public:
  explicit TPreferencesEnableRSALoginRequest(const QString& KeyString);
  void HandleResponse(TServerParamHandler& Params) override;
  bool Success() const { return FSuccess; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  QString FKeyString;
  bool FSuccess = false;
};

// ---------------------------------------------------------------------------
// National transfer requests

// Common part of the transfers to the national study-record service: the
// cards (or year classes) to transfer and whether the production service
// is meant; the server answers with the errors and a summary.
class TCustomKoskiSiirtoRequest : public TCustomSelkarRequest {
 public:
  TCustomKoskiSiirtoRequest(const TIntegerArray& Siirrettavat, bool TuotantoSiirto);
  void HandleResponse(TServerParamHandler& Params) override;
  const QString& Errors() const { return FErrors; }
  const QString& Summary() const { return FSummary; }

 protected:
  TIntegerArray FSiirrettavat;
  bool FTuotantoSiirto;
  QString FErrors;
  QString FSummary;
};

// "KOSK": students' study records.
class TKoskiSiirtoRequest : public TCustomKoskiSiirtoRequest {
 public:
  TKoskiSiirtoRequest(const TIntegerArray& Opiskelijat, bool TuotantoSiirto);
  QByteArray Cmd() const override { return "KOSK"; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;
};

// "VLKT": the same payload for year classes.
class TYearClassSiirtoRequest : public TKoskiSiirtoRequest {
 public:
  using TKoskiSiirtoRequest::TKoskiSiirtoRequest;
  QByteArray Cmd() const override { return "VLKT"; }
};

// "KSIM": a simulated transfer with the given parameters.
class TKoskiSimulointiRequest : public TCustomKoskiSiirtoRequest {
 public:
  // Params is copied.
  TKoskiSimulointiRequest(const TIntegerArray& Opiskelijat, const TKoskiSimulointiParams& Params,
                          bool TuotantoSiirto);
  QByteArray Cmd() const override { return "KSIM"; }
  const TKoskiSimulointiParams& Params() const { return FParams; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  TKoskiSimulointiParams FParams;
};

// "SSIM": a simulated transfer of the study records of year classes.
class TKoskiSuoritustenSimulointiRequest : public TCustomKoskiSiirtoRequest {
 public:
  TKoskiSuoritustenSimulointiRequest(const TIntegerArray& Vuosiluokat, bool TuotantoSiirto);
  QByteArray Cmd() const override { return "SSIM"; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;
};

// "HOKS": students' personal competence-development plans.
class TEhoksSiirtoRequest : public TCustomSelkarRequest {
 public:
  TEhoksSiirtoRequest(const TIntegerArray& Opiskelijat, bool TuotantoSiirto);
  QByteArray Cmd() const override { return "HOKS"; }
  void HandleResponse(TServerParamHandler& Params) override;
  const QString& Errors() const { return FErrors; }
  const QString& Summary() const { return FSummary; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  TIntegerArray FOpiskelijat;
  bool FTuotantoSiirto;
  QString FErrors;
  QString FSummary;
};

// The errors of the server's automatic transfers.
class TSchemaSiirtoErrorsRequest : public TCustomSelkarRequest {
 public:
  TSchemaSiirtoErrorsRequest();
  void HandleResponse(TServerParamHandler& Params) override;
  const TIntegerArray& Errors() const { return FErrors; }

 private:
  TIntegerArray FErrors;
};

class TKoskiSiirtoErrorsRequest : public TSchemaSiirtoErrorsRequest {
 public:
  QByteArray Cmd() const override { return "KOSE"; }
};

class TEHoksSiirtoErrorsRequest : public TSchemaSiirtoErrorsRequest {
 public:
  QByteArray Cmd() const override { return "HOKE"; }
};

// ---------------------------------------------------------------------------
// Transfers, statistics, query exports and invoicing

enum TSQExportState { sqRunning, sqFinished, sqError };

// One step of a query export that the server runs in steps.
struct TSQExportResult {
  int32_t ServerInstanceIdx = 0;
  TSQExportState State = sqRunning;
  QString Data;
  QString Errors;
};

// ---------------------------------------------------------------------------
// Web requests, web-service messages, reports and maintenance

// What the server got from the web service it called for us.
struct TWebRequestResult {
  int32_t ResultCode = 0;
  QString ResultString;
  QString ResultDocument;
  QString ResultHeaders;
};

// The facts of the registry server are ServerFacts() (ConnectionVariables).

// The search-line parser that resolves the placeholders of a search line,
// asking the user; the search-line subsystem supplies the real one.
class TCustomHakuriviParser : public TObject {
 public:
  // The line prepared for register KantaNimi, possibly rewritten; empty
  // when the user cancelled.
  virtual QString ParseHakurivi(const QString& KantaNimi, const QString& Hakurivi) = 0;
  // The cells of one printout grid (a card of cell definitions) with their
  // conditions and data definitions resolved; empty when cancelled.
  virtual QByteArray ParseTulHakurivi(const QString& KantaNimi, const QByteArray& HakuriviBin, bool ClearDefaults,
                                      int32_t GridTyyppi) = 0;
  // Forgets the values remembered for the run.
  virtual void Clear() = 0;
  // The user cancelled a prompt during the last call.
  virtual bool Cancelled() const = 0;
};

// ---------------------------------------------------------------------------
// The registry session

enum TLoginState { lsUnknown, lsFailed, lsMFARequired, lsMaintenance, lsSuccess };

struct TLoginResult {
  TLoginState State = lsUnknown;
  QString Reason;
};

struct TOpenIdLoginResult {
  TLoginState State = lsUnknown;
  QString Reason;
  QString Username;
};

struct TSelkarConnectionCheckResult {
  int32_t ActiveCount = 0;
  int32_t BrokenCount = 0;
};

using TConnectionEvent = std::function<void(bool InitialConnection, TConnectionStatus& Status)>;
using TLoginEvent = std::function<TConnectionStatus(TSelkarConnectionBase* Client, bool& InitialConnection)>;
using TKorttiPoistoEvent = std::function<void(TKanta* PoistoKanta, const TIntegerArray& PoistoKortit)>;
using TPassphraseEvent = TCryptoPassphraseEvent;

class TClientTalkEvents : public TObject {
 public:
  TConnectionEvent OnAfterConnect;
  TLoginEvent OnLogin;
  TKorttiPoistoEvent OnKorttiPoisto;
};

class TClientTalkBase : public TClientTalkEvents {
 public:
  // A congestion starts at this load (percent of the pool busy with
  // password checks) and counts after this many minutes.
  static constexpr int32_t CongestionLoad = 40;
  static constexpr int32_t CongestionMinutes = 10;

  TClientTalkBase(TClientKannat* Tietokanta, TClientType ClientType);
  ~TClientTalkBase() override;

  // Unsolicited server messages of the pooled connections.
  virtual void HandleMessage(TObject* Sender, const QByteArray& Msg) = 0;
  // The run's connection and mode settings (an own default set until the
  // main screen hands its one over).
  TClientSettings& Settings() const { return *FSettings; }
  const std::shared_ptr<TClientSettings>& SharedSettings() const { return FSettings; }
  void SetSettings(std::shared_ptr<TClientSettings> Value);
  virtual bool ShowVuzir();
  virtual void HideVuzir();

  // --- Connecting ----------------------------------------------------------
  TConnectionStatus Connect(const TIpResolveResult& IpResolve, TProtocol DefaultProtocol);
  virtual TConnectionStatus Connect(const QString& Host, int32_t Port, TProtocol Protocol);
  bool ConnectableViaHttp(const QString& Host, int32_t Port);
  TConnectionStatus InternalConnect(int32_t Count, bool Added, TProtocol Protocol);
  TConnectionStatus AddConnections(int32_t Lkm, TProtocol Protocol);
  // Why the last connect failed its version check or key exchange; empty
  // when it did not.
  QString LastConnectError() const { return FLastConnectError; }
  void DisconnectClients();
  void DebugDisconnect(int32_t Count);
  TSelkarConnectionCheckResult CheckSelkarConnections();
  bool IsConnected();
  bool HasReadonlyMode();
  std::unique_ptr<TSafeStringList> GetHoploClients();
  std::unique_ptr<nlohmann::ordered_json> GetHoploClientsJson();

  // --- The one road of every command ----------------------------------------
  TSelkarConnectionBase* AcquireClient();
  void ReleaseClient(TSelkarConnectionBase* Item);
  QByteArray CommandRequest(const QByteArray& Cmd, const TSelkarRequestUserInfo* UserInfo, bool Readonly);
  void Request(TCustomSelkarRequest* Req);
  void RequestQueue(TSelkarRequestQueue* Queue);
  QByteArray HandleRequest(const QByteArray& ReqData, bool ReadonlyRequest);
  QByteArray RawCmd(const QByteArray& Cmd);

  // --- Congestion of the web-service password checks -------------------------
  void SetCongestionTracker(int32_t Load);
  bool Congested();

  // --- Broadcasts and announcements ------------------------------------------
  void ListenToBroadcasts(const TIntegerArray& EventIds);
  void BroadcastEvent(int32_t EventId, const QByteArray& Payload);
  void AnnounceKorttiChange(const QByteArray& Data);
  void AnnounceKorttiPoisto(const QByteArray& Data);
  void ApplyTulHaku(QString& HakuRivi, int32_t AsetusIndex);

  // --- Greeting and logins ----------------------------------------------------
  void Helo(bool HaeKannat);
  void HaeKantaMaaritykset();
  TLoginResult Login(const QString& Login, const QString& Pass, int32_t School);
  TLoginResult LoginWithRSA(const QString& Username, int32_t School, const QByteArray& PrivateKey,
                            const TPassphraseEvent& PasswordPromptEvent);
  TLoginResult LoginWithGlobalRSA(const QString& Username, const QString& KeyName, const QByteArray& PrivateKey,
                                  TUserAccessType UserAccessType);
  TOpenIdLoginResult OpenIdLogin(const TOpenIdAuthInfoModel* OpenIdAuthInfoModel, int32_t SchoolId);
  // A JSON list, owned by the caller.
  std::unique_ptr<nlohmann::ordered_json> GetOpenIdSettings(int32_t SchoolId);
  QString ChangeLdapPassword(const QString& Dn, const QString& OldPasswd, const QString& NewPasswd,
                             int32_t LdapServerIndex);
  QString ChangeHoploPassword(int32_t UserType, int32_t UserId, const QString& Tunnus, const QString& OldPass,
                              const QString& NewPass, const QString& Email);
  QByteArray CheckHoploPasswd(const QString& Username, const QString& Password, THoploPasswdMode Mode,
                              const QString& IPAddress);
  int32_t ManageHoploRole(int32_t Tehtava, int32_t RooliTyyppi, int32_t RooliKortti, int32_t WPasswdKortti,
                          const QByteArray& AvainKoodi);
  QByteArray GetMpassTieto(int32_t Kortti, int32_t Rooli, const QString& School, const QString& Firstname,
                           const QString& Lastname, const QString& Group, const QString& Learnerid);
  void Quit();

  // --- Card reads and searches (CliTalkHaku.cpp) ------------------------------
  QByteArray GetField(const QString& KantaNimi, int32_t Kortti, int32_t Kentta);
  QString GetFieldText(const QString& KantaNimi, int32_t Kortti, int32_t Kentta);
  QString GetWithParseri(const QString& KantaNimi, const QString& Aakkostus, int32_t Kortti, TCustomOpsiBase* Opsi,
                         int32_t Kieli);
  QString GetWithParseri(const QString& KantaNimi, const QString& Aakkostus, int32_t Kortti, TCustomOpsiBase* Opsi,
                         int32_t Kieli, int32_t& KntType);
  QString GetVirtualWithParseri(const QString& KantaNimi, const QString& Aakkostus, const QByteArray& KorttiData,
                                TCustomOpsiBase* Opsi, int32_t Kieli, bool RivitaMonirivinen);
  QString GetVirtualWithParseri(const QString& KantaNimi, const QString& Aakkostus, const QByteArray& KorttiData,
                                TCustomOpsiBase* Opsi, int32_t Kieli, int32_t& KntType, bool RivitaMonirivinen);
  QByteArray GetFieldMultiKortti(const QString& KantaNimi, const QString& Aakkostus, TCustomOpsiBase* Opsi,
                                 const QByteArray& KyselyKortti);
  QByteArray GetVirtualWithRekKortti(const QString& KantaNimi, const QByteArray& HautMkiData,
                                     const QByteArray& KorttiData, TCustomOpsiBase* Opsi);
  QByteArray GetSortedFields(const QString& KantaNimi, const QString& Aakkostus, const QByteArray& KyselyKortti);
  void HaeAdvHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus, int32_t Valittu,
                  int32_t MaxLkm, int32_t Koulu, int32_t OppLaji, TPikaHakuOsumat& Lista, int32_t Kieli,
                  const QString& MultiErotin, int32_t AsetusId);
  void HaeHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus, TPikaHakuOsumat& Lista);
  void HaeKieliHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus, int32_t Kieli,
                    TPikaHakuOsumat& Lista);
  void HaeKouluHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus, int32_t KouluId,
                    int32_t OpiskLaji, TPikaHakuOsumat& Lista, int32_t Kieli);
  void HaeKenttaHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                     TPikaHakuOsumat& Lista);
  void VuzirHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus, int32_t Koulu,
                 int32_t OppLaji, TPikaHakuOsumat& Lista);
  void HaeKouluittainHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                          const TIntegerArray& Koulut, int32_t Kieli, TPikaHakuOsumat& Lista);
  void HaeLinkCache(const QString& KantaNimi, const QString& Aakkostus, const QString& Arvo, int32_t Valittu,
                    int32_t MaxLkm, bool Arkisto, TPikaHakuOsumat& Lista, bool KaikkiKoulut, int32_t ArkistoMode,
                    const QString& Filtteri);
  void HaeLinkCacheKouluittain(const QString& KantaNimi, const QString& Aakkostus, const QString& Arvo,
                               int32_t Valittu, int32_t MaxLkm, int32_t ArkistoMode, const TIntegerArray& Koulut,
                               int32_t Kieli, TPikaHakuOsumat& Lista);
  TPikaHakuOsumat HaeLinkCacheHoplo(const QString& KantaNimi, const QString& Aakkostus, const QString& Arvo,
                                    int32_t Valittu, int32_t MaxLkm, int32_t ArkistoMode, int32_t Kieli,
                                    int32_t Kouluyhteiso, int32_t Opiskelijalaji, int32_t Opettaja, bool KaikkiKoulut,
                                    const TIntegerArray& Koulut, const TIntegerArray& Ryhmat);
  void HaeNumRivi(const QString& Kanta, const QString& NumRivi, const QString& Aakk, TPikaHakuOsumat& Lista,
                  bool CliSort);
  TPikaHakuOsumat HaeMklNumRivi(const QString& Kanta, const QString& Aakk, const QByteArray& HakuRivi, bool CliSort,
                                const QString& LisaHaku, int32_t LangId);
  void HaeKoulut(TPikaHakuOsumat& Lista);
  // The picture's bytes, or nullptr (the caller owns the stream).
  std::unique_ptr<TMemoryStream> HaeKuva(const QString& Nimi);

  // --- Properties ---------------------------------------------------------------
  const QString& OriginalHost() const { return FOriginalHost; }
  const QString& Host() const { return FHost; }
  int32_t Port() const { return FPort; }
  bool VainKoulunOmatHautJaTul() const { return FVainKoulunOmatHautJaTul; }
  void SetVainKoulunOmatHautJaTul(bool Value) { FVainKoulunOmatHautJaTul = Value; }
  const QString& Username() const { return FUsername; }
  void SetUsername(const QString& Value) { FUsername = Value; }
  TCustomHakuriviParser* HakuriviParser() const { return FHakuriviParser.get(); }
  // The session owns the parser from now on.
  void SetHakuriviParser(std::unique_ptr<TCustomHakuriviParser> Value) { FHakuriviParser = std::move(Value); }
  const QString& Password() const { return FPassword; }
  void SetPassword(const QString& Value) { FPassword = Value; }
  bool SimulateLatency() const { return FSimulateLatency; }
  void SetSimulateLatency(bool Value) { FSimulateLatency = Value; }
  int32_t ConnectionCount() const { return FConnectionCount; }
  void SetConnectionCount(int32_t Value) { FConnectionCount = Value; }
  // Memory only: handed to the timetabling session, never written anywhere.
  const QString& VakriConnectionMasterKey() const { return FVakriConnectionMasterKey; }
  TProtocol UsedProtocol() const { return FUsedProtocol; }
  TTCPUseReason TCPUseReason() const { return FTCPUseReason; }
  // What the connections of the last Connect are given: filled from the
  // settings at each Connect (the server may change its HTTPS preferences).
  const TTransportOptions& TransportOptions() const { return FTransportOptions; }
  TClientType ClientType() const { return FClientType; }
  const QString& ClientId() const { return FClientId; }
  TClientKannat* Tietokanta() const { return FTietokanta; }
  TClientOikeudet* Oikeudet() const { return FOikeudet.get(); }
  TDateTime LastChMessage() const { return FLastChMessage; }
  TRsaLength RsaLength() const { return FRsaLength; }
  TCryptoInfo* CryptoInfo() const { return FCryptoInfo.get(); }
  bool Cancelled() const;
  int32_t ActiveAuthCalls() const { return FActiveAuthCalls.load(); }
  // The pool's size.
  int32_t PoolCount();

  // Card locks, saving, deleting, copying and change history.
  // True when the card is now locked for this user; otherwise User names
  // the holder of the lock.
  bool LukitseKortti(TKanta* Kanta, int32_t Kortti, QString& User);
  // Sent only while connected.
  void VapautaKortti(TKanta* Kanta, int32_t Kortti);
  // True when this user may only read the card.
  bool Readonly(TKanta* Kanta, int32_t Kortti);
  // The server's save result (0: not saved); for 0 the server's messages go
  // into Viestit (may be nullptr), one per line.
  int32_t SaveChanges(const QByteArray& Data, TSafeStringList* Viestit);
  QByteArray PoistaKortit(const QString& KantaNimi, bool PoistaSuor, const TIntegerArray& Kortit,
                          int32_t CustomRBPoistajanKoulu, const QString& CustomRBPoistaja);
  QByteArray PoistaKortti(const QString& KantaNimi, bool PoistaSuor, int32_t Kortti, int32_t CustomRBPoistajanKoulu,
                          const QString& CustomRBPoistaja);
  QByteArray KopioiTaiPaivitaKortit(const QString& KantaNimi, const QByteArray& KortitString,
                                    const QByteArray& KentatString, const QByteArray& HoploVoimassa, int32_t OpiskLaji,
                                    int32_t Koulu, int32_t TallennusMoodi, char Moodi, bool KopioiSuoritukset,
                                    bool KopioiPaatokset);
  bool KopioiRekKorttiDataKorteille(const QString& Kanta, const QByteArray& RekKorttiData, const TIntegerArray& Kortit,
                                    int32_t LnkKentta);
  QByteArray HaeRollBackMuutokset(const QByteArray& KortitUusiMuoto);
  QString PalautaRollBack(const QString& Kanta, const QByteArray& KortitUusiMuoto);

  // Grades, curricula, study records and workloads.
  QByteArray HaeArvosanaMaaritykset();
  // The server's recomputed study-record card replaces the card's bytes;
  // a reply that is no card (empty, an error text, too short) leaves the
  // card as it was and gives false.
  bool LaskeArvosanat(TRekKortti& SuoritusKortti, TCustomOpsiBase* Opsi);
  QByteArray GetKurssiCache(const QString& Aakkostus, const QByteArray& Opsimaar, const QByteArray& KurssiLista);
  QString CopyKurssitToSuor(const QByteArray& Data);
  QString SortSuoritukset();
  QByteArray TeeArvYht(const QByteArray& KyselyString);
  QString KopioiArviointikirjat(const QByteArray& ArvKirjat, const QByteArray& TyhjKentat, const QByteArray& AlkuPvm,
                                const QByteArray& LoppuPvm, int32_t& UudetLkm, int32_t& EkaUusi, bool ArkPoisto,
                                bool SamaKurssi, bool PoistaOppilaat, bool SailytaNimi);
  void LaskeOpsit(const QByteArray& OpsiKorttiNrot);
  QByteArray TulostaOpsi(const QByteArray& OpsiKorttiNrot, const QString& Aakk);
  QByteArray LaskeOppSuoritusTyoMaarat(const QByteArray& Kortit, const QString& AlkuPvm, const QString& LoppuPvm,
                                       uint8_t Mode, uint8_t LaskentaMode, uint8_t Erittely,
                                       const QByteArray& OptiotMkiString);
  QByteArray PaivitaLinkSuoritukseen(const QByteArray& Kortit, int32_t LinkIdx);
  QByteArray RemapOpsi(const QByteArray& Valitut, const QString& RemapHakuRivi, const QString& OppAakk,
                       bool KorvaaArv, bool RemapPolot, bool TestiMoodi, bool PaivitaTyypit,
                       const QByteArray& OhitaTyypit, bool TyhjaaMuutArv);
  QByteArray LaskeOpiskelijatyopaivaRaportti(TKanta* Kanta, const QByteArray& Kortit, const QByteArray& AlkuPvm,
                                             const QByteArray& LoppuPvm, const QByteArray& MuuKentta,
                                             const QString& MuuNimi, const QString& OppAakkostus,
                                             const QByteArray& TulTiedot, int32_t Optiot, bool Tallenna,
                                             bool OppKohtainen, int32_t PaivienLkm, TArvKirjaLaskentaOpts HakuOpt,
                                             int32_t SopimusIdx, int32_t RahoitusIdx, int32_t Kieli);
  // The curriculum card travels as a 16-bit number: a card outside
  // -32768..32767 is refused with ECliTalkException.
  QByteArray SiirraZuvuzur(TVakriSiirtoOpts Optiot, const QByteArray& Oppilaat, char SiirtoTyyppi,
                           const QString& YhteinenLuokka, int32_t OpsiKortti, const QString& HakuRivi);
  bool HandleHoploPoissaolot(const QByteArray& Kortit, const QByteArray& AlkuPvm, const QByteArray& LoppuPvm,
                             int32_t Tehtava);

  // Transfers, statistics, query exports and invoicing.
  int32_t HaeTilasto(const QString& KantaNimi, const QString& HakuRivi, const QByteArray& KyselyKortti);
  QByteArray HaeCSVTilasto(int32_t Koulu, const QString& KantaNimi, const QString& HakuRivi, const QString& Aakk,
                           const QByteArray& TilastoData, int32_t DataCount);
  QByteArray TulostaSuositellut(const QString& KantaNimi, const QString& Haku, const QString& Aakk,
                                const QByteArray& Kentat, int32_t HakuMoodi, int32_t OpiskLaji, int32_t Koulu,
                                bool PoistaTyhjat, bool Varjostus);
  TSQExportResult TeeQueryKysely(const QString& Kysely, const QString& KorttiHaku, const QString& MaaritysNimi,
                                 int32_t ServerInstanceIdx, int32_t MaaritysKortti);
  QByteArray TeeQueryImport(const QString& QueryData, const QString& HunkData, int32_t& ServerInstanceIdx);
  QByteArray TeeVirtaSiirto(const QByteArray& KyselyString, int32_t& ServerInstanceIdx, bool& Done);
  QByteArray TeeYtlSiirto(const QString& Siirtoaika, int32_t KouluNumero, bool Numeroi);
  QString TeeYtlKoeSiirto(const QByteArray& JSONData, bool Simuloi);
  QString TeeYhtHaku2015Siirto(const QString& Opphaku);
  QByteArray ToimeenpaneHakemusPaatos(const TIntegerArray& Kortit, const TIntegerArray& Kentat, bool SiirraTyhjat,
                                      bool PaivitaSiirtopaiva, bool SkipVarmistus);
  // False when the server refused the move; an accepted one may list no new
  // cards.
  bool SiirraHakijat(int32_t Moodi, const QByteArray& Kortit, const QByteArray& Kentat, const QString& HoploUser,
                     TIntegerArray& Uudet, QString& Virheet);
  TDateTime TriggerVardaTransfer();
  // A JSON list, or nullptr when the reply has none.
  std::unique_ptr<nlohmann::ordered_json> GetVardaErrorReport();
  TIntegerArray GetKoskiAutoTransferErrors();
  TIntegerArray GetEHoksAutoTransferErrors();
  QByteArray TeeLaskuSiirto(const QByteArray& Kortit, uint8_t Tyyppi, const QByteArray& Params);
  QByteArray HaeLaskutusSumma(const QByteArray& LaskuKortit);
  QByteArray LaskutusEsiTarkistus(const QByteArray& Kortit, const QByteArray& Params);

  // Web requests, web-service messages, reports and maintenance.
  // The server makes the HTTP request; the client only forwards it. The card
  // travels as a 16-bit number: a card outside -32768..32767 is refused
  // with ECliTalkException.
  TWebRequestResult DoWebRequestFromServer(const QString& Kanta, const QString& URL, const QString& Method,
                                           const QByteArray& ParamNimet, const QByteArray& ParamDatat,
                                           int32_t Kortti, bool GetParamsWithParseri, const QString& RequestHeaders,
                                           const QByteArray& CustomPayload, int32_t TimeoutMs,
                                           const QString& MimeType);
  TWebRequestResult DoWebRequestFromServer(const QString& Kanta, const QString& URL, const QString& Method,
                                           const QByteArray& ParamNimet, const QByteArray& ParamDatat,
                                           bool GetParamsWithParseri, const QString& RequestHeaders,
                                           const QByteArray& CustomPayload, int32_t TimeoutMs,
                                           const QString& MimeType);
  TWebRequestResult DoWebRequestFromServer(const QString& URL, const QString& Method, const QString& RequestHeaders,
                                           const QByteArray& CustomPayload, int32_t TimeoutMs,
                                           const QString& MimeType);
  void HaeHoploViesteja(int32_t KayttTyyppi, int32_t HakuTyyppi, int32_t RooliKorttiNro, int32_t WPasswdKorttiNro,
                        const QByteArray& AlkuPvm, const QByteArray& LoppuPvm, TRawNimiLista& Lista);
  bool HoploViestiCacheExists();
  void HaeTopPkViesteja(int32_t KayttTyyppi, int32_t HakuTyyppi, int32_t RooliKorttiNro, int32_t TopKorttiNro,
                        TRawNimiLista& Lista);
  QString HaeKayttajat(const QString& KillClientId);
  void LahetaViesti(const QString& Viesti, const QString& ClientId);
  void LogServerDebug(const QString& Msg, TLogLevel Level);
  void SleepAtServer(int32_t SleepTime);
  QByteArray HaeSMTPRaportti();
  QByteArray HaeSMPPRaportti();
  QByteArray HaeSignRaportti(TDateTime AlkuPvm, TDateTime LoppuPvm);
  // The server's status report (an empty object when none).
  std::unique_ptr<nlohmann::ordered_json> GetSelkarReport();
  QString Yllapito(int32_t Tehtava, int32_t Kortti, const QString& TxtParm);

  // Server files and attachments (CliTalkTiedostot.cpp).
  // A server file is addressed by the handle index that OpenFile returns;
  // 0 means the file could not be opened.
  int32_t OpenFile(const QString& Tiedosto, int32_t Mode, bool TempFile, bool EmailAttachment, int32_t UpdateID,
                   const QString& CustomRBPoistaja, bool Overwrite);
  // 0 for an empty reply; -1 when the server answers with an error.
  int64_t FileSize(int32_t HandleIdx);
  // Buf := the bytes read; false when nothing came.
  bool ReadFile(int32_t HandleIdx, int32_t Bytes, QByteArray& Buf);
  // The count sent, or 0 when the server refused the piece.
  int32_t WriteFile(int32_t HandleIdx, const QByteArray& Rivi);
  bool CloseFile(int32_t HandleIdx);
  QString FileName(int32_t HandleIdx);
  int32_t FileKortti(int32_t HandleIdx);
  bool DeleteTempFile(const QString& Rivi);
  QByteArray HaeLiiteTiedostot(const QString& KantaNimi, int32_t Kortti);
  bool PoistaLiiteTiedosto(const QString& Tiedosto, int32_t CustomRBPoistajanKoulu, const QString& CustomRBPoistaja);
  bool NimeaLiiteTiedosto(const QString& TiedostoNimi, int32_t KorttiNro);
  TAttachmentServerStatus GetSalliLiitteet();
  bool GetRekKortilleLiitteita(const QString& Kanta, const QByteArray& Kortit);
  QByteArray CopyAttachments(TKanta* Kanta, int32_t SourceID, const TIntegerArray& TargetIDArray);

 protected:
  // A new, unconnected connection of the protocol; "Unknown protocol" for
  // any other value.
  virtual std::unique_ptr<TSelkarConnectionBase> CreateConnection(TProtocol Protocol);
  // The connection's current local time clock; tests replace it.
  virtual TDateTime CurrentTime() const;

  QString FOriginalHost;
  QString FHost;
  int32_t FPort = 0;
  std::shared_ptr<TClientSettings> FSettings = std::make_shared<TClientSettings>();
  bool FVainKoulunOmatHautJaTul = false;
  QString FUsername;
  std::unique_ptr<TCustomHakuriviParser> FHakuriviParser;
  QString FPassword;
  std::atomic<int32_t> FActiveAuthCalls{0};
  bool FSimulateLatency = false;
  int32_t FConnectionCount = 1;
  std::vector<std::unique_ptr<TSelkarConnectionBase>> FSelkarClients;
  std::vector<TSelkarConnectionBase*> FIdleClients;
  std::unique_ptr<TThreadLock> FQueueLock;
  QString FVakriConnectionMasterKey;
  TProtocol FUsedProtocol = pTCP;
  TTCPUseReason FTCPUseReason = tcpNone;
  TClientType FClientType;
  std::unique_ptr<TThreadLock> FCongestionLock;
  TDateTime FCongestionStartTime = 0;
  QString FClientId;
  TClientKannat* FTietokanta;
  std::unique_ptr<TClientOikeudet> FOikeudet;
  TDateTime FLastChMessage = 0;
  TRsaLength FRsaLength = rl1024;
  std::unique_ptr<TCryptoInfo> FCryptoInfo;

 private:
  int32_t AuthLoad() const;
  // Opens one connection through the connect path when the pool has none
  // live and the program has not closed it; false when that fails.
  bool Reconnect();

  std::mutex FReconnectMutex;
  QString FLastConnectError;
  TTransportOptions FTransportOptions;
  bool FMayReconnect = false;  // guarded by FQueueLock
};

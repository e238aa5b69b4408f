// The request objects that carry more than a handful of values: the
// register search "HAE ", the server-side printout "PRNT" and the message
// send "MSGS".
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "record/kentat.h"
#include "session/CliTalk.h"
#include "session/MessageProps.h"

// "HAE ": a register search. Building the payload rewrites the request's
// own search line (restriction markers applied, "#KNT#" removed).
class THakijaRequest : public TCustomSelkarRequest {
 public:
  THakijaRequest(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus);
  QByteArray Cmd() const override { return "HAE "; }
  void HandleResponse(TServerParamHandler& Params) override;

  // Runs the search line and then the sort order through Parser, which may
  // rewrite them; false when the user cancelled, or when a line of saved
  // searches or printouts ("#TUH#", "#TUL#") has unbalanced brackets.
  bool PreValidate(TCustomHakuriviParser* Parser);

  const TIntegerArray& Koulut() const { return FKoulut; }
  void SetKoulut(const TIntegerArray& Value) { FKoulut = Value; }
  int32_t OppLaji() const { return FOppLaji; }
  void SetOppLaji(int32_t Value) { FOppLaji = Value; }
  int32_t Valittu() const { return FValittu; }
  void SetValittu(int32_t Value) { FValittu = Value; }
  int32_t MaxLkm() const { return FMaxLkm; }
  void SetMaxLkm(int32_t Value) { FMaxLkm = Value; }
  int32_t AsetusId() const { return FAsetusId; }
  void SetAsetusId(int32_t Value) { FAsetusId = Value; }
  const QString& MultiErotin() const { return FMultiErotin; }
  void SetMultiErotin(const QString& Value) { FMultiErotin = Value; }
  int32_t Kieli() const { return FKieli; }
  void SetKieli(int32_t Value) { FKieli = Value; }
  const TPikaHakuOsumat& Lista() const { return FLista; }
  const QString& HakuRivi() const { return FHakuRivi; }
  const QString& Aakkostus() const { return FAakkostus; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  TIntegerArray FKoulut;
  int32_t FOppLaji = 0;
  int32_t FValittu = 0;
  int32_t FMaxLkm = -1;
  QString FAakkostus;
  QString FKantanimi;
  mutable QString FHakuRivi;
  mutable int32_t FAsetusId = -1;
  QString FMultiErotin = QStringLiteral(",");
  int32_t FKieli = 0;
  TPikaHakuOsumat FLista;
  mutable bool FKntHaku = false;
  mutable bool FCliSort = false;
};

// The result of one printed card: its grids in the order received.
class TTulostusRequestTulos : public TObject {
 public:
  explicit TTulostusRequestTulos(int32_t TulostettuKortti) : FKortti(TulostettuKortti) {}
  void Add(int32_t GridIdx, const QByteArray& Data);
  int32_t Kortti() const { return FKortti; }
  int32_t Count() const { return static_cast<int32_t>(FGridIndeksit.size()); }
  // 0 and empty outside 0..Count-1.
  int32_t GetGridIdx(int32_t Idx) const;
  QByteArray GetGridData(int32_t Idx) const;

 private:
  int32_t FKortti;
  TIntegerArray FGridIndeksit;
  std::vector<QByteArray> FGridDatat;
};

// "PRNT": a printout made on the server for the given cards.
class TTulostusRequest : public TCustomSelkarRequest {
 public:
  class TTulostusRequestGrid : public TObject {
   public:
    int32_t Idx = 0;
    int32_t Tyyppi = 0;
    QByteArray Data;
  };

  explicit TTulostusRequest(const QString& KantaNimi);
  ~TTulostusRequest() override;
  QByteArray Cmd() const override { return "PRNT"; }
  void HandleResponse(TServerParamHandler& Params) override;

  void AddGrid(int32_t Idx, int32_t Tyyppi, const QByteArray& Data);
  int32_t TulosCount() const { return static_cast<int32_t>(FTulos.size()); }
  // Nullptr outside 0..TulosCount-1; the request keeps ownership.
  TTulostusRequestTulos* GetTulosIdx(int32_t Idx) const;
  const std::vector<std::unique_ptr<TTulostusRequestGrid>>& Gridit() const { return FGridit; }

  int32_t TulosteKorttiNum() const { return FTulosteKorttiNum; }
  void SetTulosteKorttiNum(int32_t Value) { FTulosteKorttiNum = Value; }
  const QString& TulosteNimi() const { return FTulosteNimi; }
  void SetTulosteNimi(const QString& Value) { FTulosteNimi = Value; }
  bool Luettelomuotoinen() const { return FLuettelomuotoinen; }
  void SetLuettelomuotoinen(bool Value) { FLuettelomuotoinen = Value; }
  int32_t OverrideKurssi() const { return FOverrideKurssi; }
  void SetOverrideKurssi(int32_t Value) { FOverrideKurssi = Value; }
  const QString& Tulostusehto() const { return FTulostusehto; }
  void SetTulostusehto(const QString& Value) { FTulostusehto = Value; }
  int32_t Koulu() const { return FKoulu; }
  void SetKoulu(int32_t Value) { FKoulu = Value; }
  int32_t Kieli() const { return FKieli; }
  void SetKieli(int32_t Value) { FKieli = Value; }
  int32_t UserType() const { return FUserType; }
  void SetUserType(int32_t Value) { FUserType = Value; }
  int32_t UserId() const { return FUserId; }
  void SetUserId(int32_t Value) { FUserId = Value; }
  int32_t UserWPassId() const { return FUserWPassId; }
  void SetUserWPassId(int32_t Value) { FUserWPassId = Value; }
  const TIntegerArray& TulostettavatKortit() const { return FTulostettavatKortit; }
  void SetTulostettavatKortit(const TIntegerArray& Value) { FTulostettavatKortit = Value; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  int32_t FTulosteKorttiNum = 0;
  QString FTulosteNimi;
  QString FKantanimi;
  bool FLuettelomuotoinen = false;
  int32_t FOverrideKurssi = 0;
  QString FTulostusehto;
  int32_t FKoulu = -1;
  int32_t FKieli = -1;
  int32_t FUserType = 0;
  int32_t FUserId = 0;
  int32_t FUserWPassId = 0;
  TIntegerArray FTulostettavatKortit;
  std::vector<std::unique_ptr<TTulostusRequestGrid>> FGridit;
  std::vector<std::unique_ptr<TTulostusRequestTulos>> FTulos;
};

enum TMessageType { mtUnknown, mtSMTP, mtSMS, mtSuomiFi };

// The register-name texts of the national e-message parts.
QString SuomiFiRecipientDatabaseText(TSuomiFiRecipientDatabase Db);
QString SuomiFiDatabaseText(TSuomiFiDatabase Db);

// "MSGS": a message queued at the server for sending.
class TSendMessageRequest : public TCustomSelkarRequest {
 public:
  TSendMessageRequest(int32_t Koulu, TMessageType MessageType, const QString& EmailOrPhone, bool SelkarUserInfo);
  ~TSendMessageRequest() override;
  QByteArray Cmd() const override { return "MSGS"; }
  void HandleResponse(TServerParamHandler& Params) override;

  TMessageProps* Props() const { return FMessageProps.get(); }
  bool Success() const { return FSuccess; }
  int32_t ErrorCode() const { return FErrorCode; }

 protected:
  void BuildParams(TServerParamHandler& Params) const override;

 private:
  int32_t FKoulu;
  TMessageType FMessageType;
  std::unique_ptr<TMessageProps> FMessageProps;
  bool FSelkarUserInfo;
  bool FSuccess = false;
  int32_t FErrorCode = 0;
};

// Course-tray optimisation bookkeeping: the response the server pushes in
// an OPT message (with its byte form and status codes) and the record of a
// problem under optimisation with its polling schedule.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "platform/DateTime.h"
#include "platform/Object.h"

// -4..5 kept in one byte (-4..-1 are 252..255); anything else is 255.
using TOptimizationStatus = uint8_t;

struct TOptimizationResponse {
  QString Id;
  TOptimizationStatus Status = 0;
  QByteArray ResponseBody;
};

class TOptimizationProblem : public TObject {
 public:
  TOptimizationProblem(const QString& InstanceId, const QString& ProblemId, const nlohmann::json& ProblemJson,
                       const QString& Token);

  const QString& InstanceId() const { return FInstanceId; }
  const QString& Id() const { return FId; }
  const QString& Token() const { return FToken; }
  TOptimizationStatus Status() const { return FStatus; }
  const QByteArray& RequestBody() const { return FRequestBody; }
  const QByteArray& ResponseBody() const { return FResponseBody; }
  void SetResponseBody(const QByteArray& Value) { FResponseBody = Value; }
  TDateTime NextPollingTime() const { return FNextPollingTime; }
  int32_t PollCounter() const { return FPollCounter; }

  // One more poll: the next one after 1 s up to poll 10, 2 s up to 20,
  // 5 s up to 50, then every minute.
  void UpdateNextPollingTime();

 private:
  QString FInstanceId;
  QString FId;
  QString FToken;
  TOptimizationStatus FStatus = 0;
  QByteArray FRequestBody;
  QByteArray FResponseBody;
  TDateTime FNextPollingTime = 0;
  int32_t FPollCounter = 0;
};

class TOptimizationUtils {
 public:
  // The word mixed into instance ids, the same in every client.
  static constexpr const char* InstanceWord = "vakr1opt9";

  static QString GenerateInstanceId(const QString& ClientId, const QString& TargetId);
  static QString GenerateTargetId(uint32_t SchoolId);
  static TOptimizationResponse ProblemToResponse(const TOptimizationProblem& Problem);
  static QByteArray ResponseToRaw(const TOptimizationResponse& Response);
  static TOptimizationResponse RawToResponse(const QByteArray& Buffer);
  static TOptimizationStatus GetResponseStatus(int32_t Value);
  static TOptimizationStatus GetResponseStatus(const QString& Value);
};

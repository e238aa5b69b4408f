/*
 * Keeps a problem's request as compact JSON bytes with a polling schedule that slows down, and
 * converts responses to and from bytes. ResponseToRaw and RawToResponse must keep the same field
 * order: id, 16-bit status, body.
 */
#include "vakri/server/OptimizationBase.h"

#include <nlohmann/json.hpp>

#include "Utils/Digests.h"
#include "Utils/utils.h"

TOptimizationProblem::TOptimizationProblem(const QString& InstanceId, const QString& ProblemId,
                                           const nlohmann::json& ProblemJson, const QString& Token)
    : FInstanceId(InstanceId), FId(ProblemId), FToken(Token), FRequestBody(QByteArray::fromStdString(ProblemJson.dump())) {}

void TOptimizationProblem::UpdateNextPollingTime() {
  // The count rises before it is compared, so the 10th call still gives 1 s, the 11th 2 s and the
  // 51st 60 s.
  ++FPollCounter;
  int32_t seconds = 60;
  if (FPollCounter <= 10)
    seconds = 1;
  else if (FPollCounter <= 20)
    seconds = 2;
  else if (FPollCounter <= 50)
    seconds = 5;
  FNextPollingTime = Now() + seconds / 86400.0;
}

QString TOptimizationUtils::GenerateInstanceId(const QString& ClientId, const QString& TargetId) {
  return Md5HexOfText(QLatin1String(InstanceWord) + QLatin1Char('|') + ClientId + QLatin1Char('|') + TargetId)
      .toLower();
}

QString TOptimizationUtils::GenerateTargetId(uint32_t SchoolId) { return QString::number(SchoolId); }

TOptimizationResponse TOptimizationUtils::ProblemToResponse(const TOptimizationProblem& Problem) {
  TOptimizationResponse r;
  r.Id = Problem.Id();
  r.Status = Problem.Status();
  r.ResponseBody = Problem.ResponseBody();
  return r;
}

QByteArray TOptimizationUtils::ResponseToRaw(const TOptimizationResponse& Response) {
  // Going through int8_t restores the sign: a stored 252 is written as -4, which GetResponseStatus
  // turns back into 252 on reading.
  const int16_t status = static_cast<int8_t>(Response.Status);
  return PackText16(Response.Id) + SmallIntToRaw(status) + PackLen32(Response.ResponseBody);
}

TOptimizationResponse TOptimizationUtils::RawToResponse(const QByteArray& Buffer) {
  TOptimizationResponse r;
  // Positions are 1-based; the unpack calls move pos on, while the small-integer read leaves it,
  // hence the explicit step of 2.
  int pos = 1;
  r.Id = UnpackText16(Buffer, pos);
  r.Status = GetResponseStatus(RawPosToSmallInt(Buffer, pos));
  pos += 2;
  r.ResponseBody = UnpackLen32(Buffer, pos);
  return r;
}

TOptimizationStatus TOptimizationUtils::GetResponseStatus(int32_t Value) {
  // 255 is also the byte form of -1, so an out-of-range 6 and a real -1 look alike to callers.
  if (Value < -4 || Value > 5) return 255;
  return static_cast<TOptimizationStatus>(static_cast<int8_t>(Value));
}

TOptimizationStatus TOptimizationUtils::GetResponseStatus(const QString& Value) {
  bool ok = false;
  const int32_t v = Value.trimmed().toInt(&ok);
  return GetResponseStatus(ok ? v : -1);
}

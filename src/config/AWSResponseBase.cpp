/*
 * Stores the outcome a connection reports; header lines do not pass through ParseResponse but are
 * added to Headers() separately.
 */
#include "config/AWSResponseBase.h"

TAWSResponse::TAWSResponse() : FHeaders(std::make_unique<TSafeStringList>()) {}

TAWSResponse::~TAWSResponse() = default;

void TAWSResponse::ParseResponse(int Code, const QString& Text, const QByteArray& Body) {
  FResponseCode = Code;
  FResponseText = Text;
  FResponseBody = Body;
}

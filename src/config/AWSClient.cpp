/*
 * Takes a request from its parameters and payload to a sent call. Headers are rebuilt for the
 * client's region, Sign covers them, and the connection sends the result and fills the response.
 * That order is fixed, because the signature holds only for the headers as they stand when Sign
 * runs.
 */
#include "config/AWSClient.h"

#include "Utils/Log.h"
#include "config/AWSRequestBase.h"
#include "config/AWSRequestSigner.h"
#include "config/AWSResponseBase.h"

TAWSClient::TAWSClient(TAWSRegion Region, const QString& AccessKey, const QString& SecretKey,
                       IAWSConnectionPtr Connection)
    : FConnection(std::move(Connection)), FRegion(Region), FAccessKey(AccessKey), FSecretKey(SecretKey) {}

TAWSClient::TAWSClient(TAWSRegion Region, const QString& AccessKey, const QString& SecretKey, bool ModernClient)
    : FRegion(Region), FAccessKey(AccessKey), FSecretKey(SecretKey) {
  if (ModernClient) {
    if (TAWSConnectionV2::Available()) {
      FConnection = std::make_shared<TAWSConnectionV2>();
      return;
    }
    TLog::Debug(QStringLiteral("TAWSClient.Create"),
                QStringLiteral("Modern HTTP client was requested but utils library not available, using fallback"));
  }
  FConnection = std::make_shared<TAWSConnection>();
}

void TAWSClient::HandleRequest(TAWSRequest& Request, TAWSResponse& Response) {
  // Header lines left from an earlier run would otherwise be signed too, and an old X-Amz-Date
  // would stay, since Sign adds it only when missing.
  Request.Headers().Clear();
  Request.PrepareHeaders(AWSRegionName(FRegion));
  TAWSSignatureV4::Sign(FRegion, Request, FAccessKey, FSecretKey);
  FConnection->Request(Request, Response);
}

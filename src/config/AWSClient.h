// The object-store client: prepares, signs and sends requests.
#pragma once

#include <QString>

#include "config/AWSConnection.h"
#include "config/AWSUtils.h"
#include "platform/Object.h"

class TAWSRequest;
class TAWSResponse;

class TAWSClient : public TObject {
 public:
  TAWSClient(TAWSRegion Region, const QString& AccessKey, const QString& SecretKey, IAWSConnectionPtr Connection);
  // ModernClient: the native helper library's client when it is available.
  TAWSClient(TAWSRegion Region, const QString& AccessKey, const QString& SecretKey, bool ModernClient);

  // Clears and prepares the headers, signs, sends. The status is not judged.
  void HandleRequest(TAWSRequest& Request, TAWSResponse& Response);

  const QString& AccessKey() const { return FAccessKey; }
  const QString& SecretKey() const { return FSecretKey; }
  TAWSRegion Region() const { return FRegion; }

 private:
  IAWSConnectionPtr FConnection;
  TAWSRegion FRegion;
  QString FAccessKey;
  QString FSecretKey;
};

// Signature Version 4 of the object store, header form: adds "X-Amz-Date"
// (when missing), "Authorization" and the query parameter
// "X-Amz-Signature" to a prepared request.
#pragma once

#include <QByteArray>
#include <QString>

#include "config/AWSRequestBase.h"
#include "config/AWSUtils.h"

class TAWSSignatureV4 {
 public:
  static void Sign(TAWSRegion Region, TAWSRequest& Request, const QString& AccessKey, const QString& SecretKey);

  // The steps, public so that they can be checked one by one.
  // One header value in canonical form (line breaks, trimming, blanks).
  static QString CanonicalHeaderValue(const QString& Value);
  // Canonical header lines (each ending with LF) and the signed-header list.
  static void CanonicalHeaders(const TParamList& Headers, QString& Lines, QString& SignedHeaders);
  static QString CanonicalRequest(const TAWSRequest& Request, QString& SignedHeaders);
  static QByteArray SigningKey(const QString& SecretKey, const QString& Date, const QString& RegionName,
                               const QString& Service);
};

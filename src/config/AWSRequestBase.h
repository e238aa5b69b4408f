// The base of every object-store request: timestamp, query parameters,
// headers, payload; the S3 requests derive from it (AWSRequestS3).
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "config/AWSUtils.h"
#include "config/HoploParams.h"
#include "platform/Object.h"

// Canonical query encoding of Signature Version 4: UTF-8, A-Z a-z 0-9 and
// - . _ ~ stay, every other byte "%XX" (upper-case digits).
QString AWSUriEncode(const QString& S);
// A path: each segment encoded as above, the slashes kept.
QString AWSUriEncodePath(const QString& Path);

class TAWSRequest : public TObject {
 public:
  TAWSRequest();
  ~TAWSRequest() override;
  TAWSRequest(const TAWSRequest&) = delete;
  TAWSRequest& operator=(const TAWSRequest&) = delete;

  // The creation time in UTC; one timestamp per request.
  TDateTime UTCTimestamp() const { return FUTCTimestamp; }
  void SetUTCTimestamp(TDateTime value) { FUTCTimestamp = value; }
  QString Date() const;      // "yyyymmdd"
  QString DateTime() const;  // "yyyymmddThhnnssZ"

  TParamList& Params() { return *FParams; }  // sorted
  const TParamList& Params() const { return *FParams; }
  TParamList& Headers() { return *FHeaders; }
  const TParamList& Headers() const { return *FHeaders; }
  const QString& ContentType() const { return FContentType; }
  void SetContentType(const QString& value) { FContentType = value; }
  const QByteArray& Payload() const { return FPayload; }
  void SetPayload(const QByteArray& value) { FPayload = value; }

  // The parameters in list order as encoded key "=" encoded value, joined
  // by "&".
  QString NormalizedParams() const;

  virtual QString Service() const = 0;
  virtual TAWSMethod Method() const = 0;
  virtual QString URI() const;
  virtual void PrepareHeaders(const QString& RegionName) = 0;

 protected:
  TDateTime FUTCTimestamp;
  std::unique_ptr<TParamList> FParams;
  std::unique_ptr<TParamList> FHeaders;
  QString FContentType;
  QByteArray FPayload;
};

// The base of the object-store responses: status, text, body and header
// lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Object.h"

class TAWSResponse : public TObject {
 public:
  TAWSResponse();
  ~TAWSResponse() override;
  TAWSResponse(const TAWSResponse&) = delete;
  TAWSResponse& operator=(const TAWSResponse&) = delete;

  virtual void ParseResponse(int Code, const QString& Text, const QByteArray& Body);

  int ResponseCode() const { return FResponseCode; }
  const QString& ResponseText() const { return FResponseText; }
  const QByteArray& ResponseBody() const { return FResponseBody; }
  // Header lines "name: value" as the HTTP client delivered them.
  TSafeStringList& Headers() { return *FHeaders; }
  const TSafeStringList& Headers() const { return *FHeaders; }

  // When set, the connection hands a successful (2xx) body to the sink as
  // it arrives instead of keeping it in ResponseBody (large downloads);
  // a false return fails the request.
  std::function<bool(const char* Data, size_t Size)> BodySink;

 protected:
  int FResponseCode = 0;
  QString FResponseText;
  QByteArray FResponseBody;
  std::unique_ptr<TSafeStringList> FHeaders;
};

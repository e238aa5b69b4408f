#include "config/AWSRequestBase.h"

// Unlike form encoding, ! and * and the blank are escaped too.
QString AWSUriEncode(const QString& S) { return PercentEncodeUtf8(S, "-._~", false); }

TAWSRequest::TAWSRequest()
    : FUTCTimestamp(TAWSUtils::UTCNow()),
      FParams(std::make_unique<TParamList>()),
      FHeaders(std::make_unique<TParamList>()),
      FContentType(QStringLiteral("application/x-amz-json-1.0")) {
  FParams->SetSorted(true);
}

TAWSRequest::~TAWSRequest() = default;

QString TAWSRequest::Date() const { return TAWSUtils::FormatDate(FUTCTimestamp); }

QString TAWSRequest::DateTime() const { return TAWSUtils::FormatDateTime(FUTCTimestamp); }

QString TAWSRequest::NormalizedParams() const {
  QString out;
  for (int i = 0; i < FParams->Count(); ++i) {
    QString key, value;
    FParams->ItemByIndex(i, key, value);
    if (i > 0) out += QLatin1Char('&');
    out += AWSUriEncode(key) + QLatin1Char('=') + AWSUriEncode(value);
  }
  return out;
}

QString TAWSRequest::URI() const { return QStringLiteral("/"); }

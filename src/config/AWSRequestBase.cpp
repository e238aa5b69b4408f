#include "config/AWSRequestBase.h"

QString AWSUriEncode(const QString& S) {
  static const char* hex = "0123456789ABCDEF";
  QString out;
  for (char ch : S.toUtf8()) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += QLatin1Char(static_cast<char>(c));
    } else {
      out += QLatin1Char('%');
      out += QLatin1Char(hex[c >> 4]);
      out += QLatin1Char(hex[c & 15]);
    }
  }
  return out;
}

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

/*
 * Holds the state that the requests share and produces the encoded query string. That string is
 * used twice, in the canonical request that is signed and in the URL that is sent, so both must
 * come from the same function. The timestamp taken at construction likewise feeds both the date
 * header and the credential scope.
 */
#include "config/AWSRequestBase.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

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
  // The signing rules sort the encoded names by byte value (then the
  // values); a case-blind order signs mixed-case names wrongly.
  std::vector<std::pair<QByteArray, QByteArray>> pairs;
  pairs.reserve(static_cast<size_t>(FParams->Count()));
  for (int i = 0; i < FParams->Count(); ++i) {
    QString key, value;
    FParams->ItemByIndex(i, key, value);
    pairs.emplace_back(AWSUriEncode(key).toLatin1(), AWSUriEncode(value).toLatin1());
  }
  std::sort(pairs.begin(), pairs.end());
  // Parameters b=2, a="x y" and an empty B give "B=&a=x%20y&b=2": capitals sort first, and an
  // empty value keeps its "=".
  QString out;
  for (const auto& [key, value] : pairs) {
    if (!out.isEmpty()) out += QLatin1Char('&');
    out += QString::fromLatin1(key) + QLatin1Char('=') + QString::fromLatin1(value);
  }
  return out;
}

QString AWSUriEncodePath(const QString& Path) {
  // Empty segments survive the split, so "/a b//c" becomes "/a%20b//c".
  const QStringList segments = Path.split(QLatin1Char('/'));
  QStringList encoded;
  encoded.reserve(segments.size());
  for (const QString& s : segments) encoded << AWSUriEncode(s);
  return encoded.join(QLatin1Char('/'));
}

QString TAWSRequest::URI() const { return QStringLiteral("/"); }

/*
 * Computes the signature of a request and attaches it. Sign reduces method, path, query, headers
 * and payload hash to one canonical text, puts the hash of that text into a string with date and
 * scope, and signs this with a key derived from the secret. Nothing is kept between calls. Path,
 * headers and payload must be final before Sign runs, since a later change would leave a signature
 * that describes another request.
 */
#include "config/AWSRequestSigner.h"

#include <QStringList>
#include <map>

#include "Utils/Digests.h"
#include "Utils/utils.h"

namespace {

const QString kAlgorithm = QStringLiteral("AWS4-HMAC-SHA256");

}  // namespace

// A value with line breaks becomes a comma list without its empty lines: "x\r\n  y\r\n" gives
// "x,y". Runs of blanks shrink to one, so " a   b " gives "a b".
QString TAWSSignatureV4::CanonicalHeaderValue(const QString& Value) {
  QString v = Value;
  v.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (v.contains(QLatin1Char('\n'))) {
    QStringList kept;
    for (const QString& line : v.split(QLatin1Char('\n'))) {
      const QString t = line.trimmed();
      if (!t.isEmpty()) kept << t;
    }
    v = kept.join(QLatin1Char(','));
  } else {
    v = v.trimmed();
  }
  while (v.contains(QStringLiteral("  "))) v.replace(QStringLiteral("  "), QStringLiteral(" "));
  return v;
}

// Names that differ only in case share one line, with their values joined in list order: "A: 1"
// and "a: 2" give "a:1,2". Both outputs are read from the same map, so the lines and the
// signed-header list agree in order.
void TAWSSignatureV4::CanonicalHeaders(const TParamList& Headers, QString& Lines, QString& SignedHeaders) {
  std::map<QString, QString> merged;  // ordinal order of the lower-case names
  for (int i = 0; i < Headers.Count(); ++i) {
    QString key, value;
    Headers.ItemByIndex(i, key, value);
    const QString name = key.toLower();
    const QString canonical = CanonicalHeaderValue(value);
    auto it = merged.find(name);
    if (it == merged.end())
      merged.emplace(name, canonical);
    else
      it->second += QLatin1Char(',') + canonical;
  }
  Lines.clear();
  QStringList names;
  for (const auto& [name, value] : merged) {
    Lines += name + QLatin1Char(':') + value + QLatin1Char('\n');
    names << name;
  }
  SignedHeaders = names.join(QLatin1Char(';'));
}

QString TAWSSignatureV4::CanonicalRequest(const TAWSRequest& Request, QString& SignedHeaders) {
  QString lines;
  CanonicalHeaders(Request.Headers(), lines, SignedHeaders);
  // The header lines already end with LF, so the extra LF makes the empty line that the format
  // requires before the signed-header list.
  return AWSMethodName(Request.Method()) + QLatin1Char('\n') + Request.URI() + QLatin1Char('\n') +
         Request.NormalizedParams() + QLatin1Char('\n') + lines + QLatin1Char('\n') + SignedHeaders +
         QLatin1Char('\n') + Sha256Hex(Request.Payload());
}

QByteArray TAWSSignatureV4::SigningKey(const QString& SecretKey, const QString& Date, const QString& RegionName,
                                       const QString& Service) {
  // Each result is the key of the next HMAC, which ties the final key to one day, region and
  // service. The inputs must follow the same order as the scope in Sign.
  QByteArray key = HmacSha256(StrToRawCharSet(QStringLiteral("AWS4") + SecretKey, csAnsi),
                              StrToRawCharSet(Date, csAnsi));
  key = HmacSha256(key, StrToRawCharSet(RegionName, csAnsi));
  key = HmacSha256(key, StrToRawCharSet(Service, csAnsi));
  return HmacSha256(key, QByteArrayLiteral("aws4_request"));
}

void TAWSSignatureV4::Sign(TAWSRegion Region, TAWSRequest& Request, const QString& AccessKey,
                           const QString& SecretKey) {
  const QString regionName = AWSRegionName(Region);
  // Must come before the canonical request is built, so that the date header is signed with the
  // others.
  if (!Request.Headers().Exists(QStringLiteral("X-Amz-Date")))
    Request.Headers().Add(QStringLiteral("X-Amz-Date"), Request.DateTime());
  const QString scope = Request.Date() + QLatin1Char('/') + regionName + QLatin1Char('/') + Request.Service() +
                        QStringLiteral("/aws4_request");
  QString signedHeaders;
  const QString canonicalRequest = CanonicalRequest(Request, signedHeaders);
  const QString stringToSign = kAlgorithm + QLatin1Char('\n') + Request.DateTime() + QLatin1Char('\n') + scope +
                               QLatin1Char('\n') + Sha256Hex(canonicalRequest.toUtf8());
  const QString signature =
      HmacSha256Hex(SigningKey(SecretKey, Request.Date(), regionName, Request.Service()), stringToSign.toUtf8());
  // The signature and the Authorization header are added only after the canonical request is
  // built, so neither is part of the text that was signed.
  Request.Params().Add(QStringLiteral("X-Amz-Signature"), signature);
  Request.Headers().Add(QStringLiteral("Authorization"), kAlgorithm + QStringLiteral(" Credential=") + AccessKey +
                                                             QLatin1Char('/') + scope +
                                                             QStringLiteral(", SignedHeaders=") + signedHeaders +
                                                             QStringLiteral(", Signature=") + signature);
}

#include "config/AWSRequestSigner.h"

#include <gtest/gtest.h>

#include "Utils/Digests.h"
#include "config/AWSRequestS3.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

namespace {

const QString kAccessKey = QStringLiteral("AKIDEXAMPLE");
const QString kSecretKey = QStringLiteral("wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY");

// A request of the published test suite: service "service", fixed time
// 2015-08-30 12:36:00 UTC, the headers given.
class TVectorRequest : public TAWSRequest {
 public:
  TVectorRequest(TAWSMethod method, std::vector<std::pair<QString, QString>> headers)
      : FMethod(method), FHeaderList(std::move(headers)) {
    SetUTCTimestamp(EncodeDate(2015, 8, 30) + EncodeTime(12, 36, 0, 0));
  }
  QString Service() const override { return QStringLiteral("service"); }
  TAWSMethod Method() const override { return FMethod; }
  void PrepareHeaders(const QString&) override {
    for (const auto& [k, v] : FHeaderList) Headers().Add(k, v);
  }

 private:
  TAWSMethod FMethod;
  std::vector<std::pair<QString, QString>> FHeaderList;
};

struct VectorCase {
  const char* name;
  TAWSMethod method;
  std::vector<std::pair<QString, QString>> params;
  std::vector<std::pair<QString, QString>> headers;
  QByteArray payload;
  const char* signature;
};

TEST(AWSRequestSignerTest, PublishedSignatureV4TestSuite) {
  const std::pair<QString, QString> host{"Host", "example.amazonaws.com"};
  const VectorCase cases[] = {
      {"get-vanilla", awsGET, {}, {host}, {}, "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31"},
      {"get-vanilla-query-order-key-case",
       awsGET,
       {{"Param2", "value2"}, {"Param1", "value1"}},
       {host},
       {},
       "b97d918cfa904a5beff61c982a1b6f458b799221646efd99d3219ec94cdf2500"},
      {"get-vanilla-empty-query-key",
       awsGET,
       {{"Param1", "value1"}},
       {host},
       {},
       "a67d582fa61cc504c4bae71f336f98b97f1ea3c7a6bfe1b6e45aec72011b9aeb"},
      {"get-vanilla-utf8-query",
       awsGET,
       {{QString::fromUtf8("\xe1\x88\xb4"), "bar"}},
       {host},
       {},
       "2cdec8eed098649ff3a119c94853b13c643bcf08f8b0a1d91e12c9027818dd04"},
      {"get-vanilla-query-unreserved",
       awsGET,
       {{"-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
         "-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"}},
       {host},
       {},
       "9c3e54bfcdf0b19771a7f523ee5669cdf59bc7cc0884027167c21bb143a40197"},
      {"get-header-value-trim",
       awsGET,
       {},
       {host, {"My-Header1", " value1"}, {"My-Header2", " \"a   b   c\""}},
       {},
       "acc3ed3afb60bb290fc8d2dd0098b9911fcaa05412b367055dee359757a9c736"},
      {"post-vanilla", awsPOST, {}, {host}, {}, "5da7c1a2acd57cee7505fc6676e4e544621c30862966e37dddb68e92efbe5d6b"},
      {"post-x-www-form-urlencoded",
       awsPOST,
       {},
       {{"Content-Type", "application/x-www-form-urlencoded"}, host},
       "Param1=value1",
       "ff11897932ad3f4e8b18135d722051e5ac45fc38421b1da7b9d196a0fe09473a"},
  };
  for (const VectorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TVectorRequest req(c.method, c.headers);
    for (const auto& [k, v] : c.params) req.Params().Add(k, v);
    req.SetPayload(c.payload);
    req.PrepareHeaders(AWSRegionName(awsUsEast1));
    TAWSSignatureV4::Sign(awsUsEast1, req, kAccessKey, kSecretKey);
    QString signedHeaders;
    TAWSSignatureV4::CanonicalHeaders(req.Headers(), signedHeaders, signedHeaders);
    const QString expectedSigned = c.headers.size() == 3   ? "host;my-header1;my-header2;x-amz-date"
                                   : c.headers.size() == 2 ? "content-type;host;x-amz-date"
                                                           : "host;x-amz-date";
    EXPECT_EQ(req.Headers().GetItemNoBreaks("Authorization"),
              "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, SignedHeaders=" +
                  expectedSigned + ", Signature=" + c.signature);
    EXPECT_EQ(req.Headers().GetItemNoBreaks("x-amz-date"), "20150830T123600Z");
    EXPECT_EQ(req.Params().GetItemNoBreaks("X-Amz-Signature"), c.signature);
  }
}

TEST(AWSRequestSignerTest, PublishedSigningKeyDerivation) {
  EXPECT_EQ(BytesToHexLower(TAWSSignatureV4::SigningKey(kSecretKey, "20120215", "us-east-1", "iam")),
            "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");
}

TEST(AWSRequestSignerTest, SignatureParameterGoesToItsSortedPlaceAndIsNotSigned) {
  TVectorRequest req(awsGET, {{"Host", "example.amazonaws.com"}});
  req.Params().Add("uploadId", "abc");
  req.Params().Add("partNumber", "2");
  req.PrepareHeaders("us-east-1");
  QString signedHeaders;
  const QString before = TAWSSignatureV4::CanonicalRequest(req, signedHeaders);
  TAWSSignatureV4::Sign(awsUsEast1, req, kAccessKey, kSecretKey);
  const QString sig = req.Params().GetItemNoBreaks("X-Amz-Signature");
  // Byte order: upper case before lower case.
  EXPECT_EQ(req.NormalizedParams(), "X-Amz-Signature=" + sig + "&partNumber=2&uploadId=abc");
  EXPECT_TRUE(before.contains("\npartNumber=2&uploadId=abc\n"));
  // A present X-Amz-Date (any case) is kept and not doubled.
  TVectorRequest dated(awsGET, {{"Host", "h"}, {"x-amz-date", "20150830T123600Z"}});
  dated.PrepareHeaders("us-east-1");
  TAWSSignatureV4::Sign(awsUsEast1, dated, kAccessKey, kSecretKey);
  EXPECT_EQ(dated.Headers().Count(), 3);
}

TEST(AWSRequestSignerTest, CanonicalValuesAndParameterEncoding) {
  struct {
    QString in, out;
  } values[] = {{"a  b", "a b"},  {"a     b", "a b"}, {"  x  ", "x"},
                {"\r\n  v \r\n", "v"}, {"a\n b\n\nc ", "a,b,c"}};
  for (const auto& v : values) {
    SCOPED_TRACE(v.in.toStdString());
    EXPECT_EQ(TAWSSignatureV4::CanonicalHeaderValue(v.in), v.out);
  }
  TVectorRequest req(awsGET, {});
  req.Params().Add("uploads", "");
  req.Params().Add("k y", "a=b/c");
  EXPECT_EQ(req.NormalizedParams(), "k%20y=a%3Db%2Fc&uploads=");
  TVectorRequest none(awsGET, {});
  EXPECT_EQ(none.NormalizedParams(), "");
  // Stricter than form encoding: ! * and the blank are escaped, ~ is not.
  EXPECT_EQ(AWSUriEncode(QString::fromUtf8("Az09-._~!* +ä")), "Az09-._~%21%2A%20%2B%C3%A4");
}

TEST(AWSRequestSignerTest, QueryKeysSortByBytesAndKeySegmentsAreEncoded) {
  // The signing rules sort the encoded names by byte value: "B" before
  // "a", "Z" before "_", and a name before the same name longer.
  TVectorRequest req(awsGET, {{"Host", "example.amazonaws.com"}});
  req.Params().Add("a", "1");
  req.Params().Add("_z", "2");
  req.Params().Add("B", "3");
  req.Params().Add("Z", "4");
  req.Params().Add("ab", "5");
  EXPECT_EQ(req.NormalizedParams(), "B=3&Z=4&_z=2&a=1&ab=5");
  req.PrepareHeaders("us-east-1");
  QString signedHeaders;
  EXPECT_TRUE(TAWSSignatureV4::CanonicalRequest(req, signedHeaders).contains("\n/\nB=3&Z=4&_z=2&a=1&ab=5\n"));

  // Object keys: each path segment encoded, the slashes kept.
  struct {
    QString key, uri;
  } keys[] = {{"/clients-by-version/4.66.0.1/selkarvakri", "/clients-by-version/4.66.0.1/selkarvakri"},
              {QString::fromUtf8("/kansio/my file+\xc3\xa4(1).txt"), "/kansio/my%20file%2B%C3%A4%281%29.txt"},
              {"/a~b_c-d.e/f=g&h", "/a~b_c-d.e/f%3Dg%26h"}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key.toStdString());
    TAWSRequestS3GetObject get(QStringLiteral("bucket"), k.key);
    EXPECT_EQ(get.URI(), k.uri);
    get.PrepareHeaders("eu-west-1");
    EXPECT_TRUE(TAWSSignatureV4::CanonicalRequest(get, signedHeaders).startsWith("GET\n" + k.uri + "\n"));
  }
}

TEST(AWSRequestSignerTest, RequestTimeIsLocalTimeMinusItsOffset) {
  // 23:59:59 on a winter day in Finland (UTC+2).
  SetNowFunction([] { return EncodeDate(2024, 1, 15) + EncodeTime(23, 59, 59, 0); });
  SetUtcOffsetFunction([](TDateTime) { return 120; });
  TVectorRequest req(awsGET, {});
  req.SetUTCTimestamp(TAWSUtils::UTCNow());
  ResetNowFunction();
  ResetUtcOffsetFunction();
  EXPECT_EQ(req.Date(), "20240115");
  EXPECT_EQ(req.DateTime(), "20240115T215959Z");
}

}  // namespace

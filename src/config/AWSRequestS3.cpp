/*
 * Builds the S3 requests: the derived classes choose method, query parameters and payload, while
 * the base supplies path, host name and payload hash. A multipart upload goes through create, the
 * part uploads and then complete or abort, and the later steps carry the upload id as a parameter.
 * The payload must be in place before PrepareHeaders runs, since its hash becomes a header.
 */
#include "config/AWSRequestS3.h"

#include "Utils/Digests.h"
#include "Utils/QuorFileUtils.h"
#include "platform/Streams.h"

QString AWSEndpointDomain() { return QStringLiteral("amazonaws.com"); }

// Key becomes the URL path with nothing put in front of it, so it needs its own leading slash:
// "/docs/a b.pdf" is sent as "/docs/a%20b.pdf".
TAWSRequestS3Base::TAWSRequestS3Base(const QString& BucketName, const QString& Key)
    : FKey(Key), FBucketName(BucketName) {}

QString TAWSRequestS3Base::Service() const { return QStringLiteral("s3"); }

// Object keys are sent and signed segment by segment encoded; the store
// does not encode twice.
QString TAWSRequestS3Base::URI() const { return AWSUriEncodePath(FKey); }

void TAWSRequestS3Base::PrepareHeaders(const QString& RegionName) {
  FHeaders->Add(QStringLiteral("x-amz-content-sha256"), Sha256Hex(FPayload));
  FHeaders->Add(QStringLiteral("Host"), FBucketName + QStringLiteral(".s3.") + RegionName + QLatin1Char('.') +
                                            AWSEndpointDomain());
}

void TAWSRequestS3PutObject::LoadFromFile(const QString& FileName) { FPayload = ReadFileRaw(FileName); }

TAWSRequestS3CreateMultipartUpload::TAWSRequestS3CreateMultipartUpload(const QString& BucketName, const QString& Key)
    : TAWSRequestS3Base(BucketName, Key) {
  // The parameter is a bare name; with its empty value it appears in the query as "uploads=".
  FParams->Add(QStringLiteral("uploads"), QString());
}

TAWSRequestS3UploadPart::TAWSRequestS3UploadPart(const QString& BucketName, const QString& Key,
                                                 const QString& UploadId, int PartNumber)
    : TAWSRequestS3Base(BucketName, Key) {
  FParams->Add(QStringLiteral("uploadId"), UploadId);
  FParams->Add(QStringLiteral("partNumber"), QString::number(PartNumber));
}

void TAWSRequestS3UploadPart::LoadFromStream(TStream& Stream, int64_t Size) {
  // The buffer gets its full size first and is cut after the single Read: asking for 100 bytes and
  // getting 40 leaves a 40-byte payload. A negative size or a failed read leaves it empty.
  FPayload.resize(static_cast<qsizetype>(Size < 0 ? 0 : Size));
  const int64_t got = Size > 0 ? Stream.Read(FPayload.data(), Size) : 0;
  FPayload.resize(static_cast<qsizetype>(got < 0 ? 0 : got));
}

TAWSRequestS3CompleteMultipartUpload::TAWSRequestS3CompleteMultipartUpload(const QString& BucketName,
                                                                           const QString& Key,
                                                                           const QString& UploadId)
    : TAWSRequestS3Base(BucketName, Key) {
  FParams->Add(QStringLiteral("uploadId"), UploadId);
}

void TAWSRequestS3CompleteMultipartUpload::AddPartInfo(int PartNumber, const QString& ETag) {
  FParts.push_back(TCompletedPart{PartNumber, ETag});
}

// Covers the parts added so far, so the AddPartInfo calls must come first. A second call builds
// the body anew and does not append to the old one.
void TAWSRequestS3CompleteMultipartUpload::CreatePayload() {
  QByteArray xml("<CompleteMultipartUpload>");
  for (const TCompletedPart& p : FParts) {
    xml += "<Part><PartNumber>" + QByteArray::number(p.PartNumber) + "</PartNumber><ETag>" + p.ETag.toUtf8() +
           "</ETag></Part>";
  }
  xml += "</CompleteMultipartUpload>";
  FPayload = xml;
}

TAWSRequestS3AbortMultipartUpload::TAWSRequestS3AbortMultipartUpload(const QString& BucketName, const QString& Key,
                                                                     const QString& UploadId)
    : TAWSRequestS3Base(BucketName, Key) {
  FParams->Add(QStringLiteral("uploadId"), UploadId);
}

// The S3 responses; two of them read a value from the reply.
#pragma once

#include "config/AWSResponseBase.h"

class TAWSResponseS3GetObject : public TAWSResponse {};
class TAWSResponseS3PutObject : public TAWSResponse {};
class TAWSResponseS3DeleteObject : public TAWSResponse {};
class TAWSResponseS3CompleteMultipartUpload : public TAWSResponse {};
class TAWSResponseS3AbortMultipartUpload : public TAWSResponse {};

class TAWSResponseS3CreateMultipartUpload : public TAWSResponse {
 public:
  // The text of the first "UploadId" element of the body; empty when none.
  void ParseResponse(int Code, const QString& Text, const QByteArray& Body) override;
  const QString& UploadId() const { return FUploadId; }

 private:
  QString FUploadId;
};

class TAWSResponseS3UploadPart : public TAWSResponse {
 public:
  // The first "ETag" header's value between its first two double quotes.
  // Reads the header lines, so the connection fills them first.
  void ParseResponse(int Code, const QString& Text, const QByteArray& Body) override;
  const QString& ETag() const { return FETag; }

 private:
  QString FETag;
};

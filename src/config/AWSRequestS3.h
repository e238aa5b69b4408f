// The S3 requests of the object store: get, put, delete and the steps of a
// multipart upload.
#pragma once

#include <vector>

#include "config/AWSRequestBase.h"

class TStream;

// The provider's public endpoint domain of the virtual-hosted host name
// (bucket + ".s3." + region + "." + domain).
QString AWSEndpointDomain();

class TAWSRequestS3Base : public TAWSRequest {
 public:
  TAWSRequestS3Base(const QString& BucketName, const QString& Key);
  QString Service() const override;
  QString URI() const override;
  // "x-amz-content-sha256" (hash of the payload) and "Host".
  void PrepareHeaders(const QString& RegionName) override;
  const QString& Key() const { return FKey; }
  const QString& BucketName() const { return FBucketName; }

 protected:
  QString FKey;
  QString FBucketName;
};

class TAWSRequestS3GetObject : public TAWSRequestS3Base {
 public:
  using TAWSRequestS3Base::TAWSRequestS3Base;
  TAWSMethod Method() const override { return awsGET; }
};

class TAWSRequestS3PutObject : public TAWSRequestS3Base {
 public:
  using TAWSRequestS3Base::TAWSRequestS3Base;
  TAWSMethod Method() const override { return awsPUT; }
  // The whole file; empty when it cannot be read.
  void LoadFromFile(const QString& FileName);
  void LoadFromMemory(const QByteArray& Data) { FPayload = Data; }
};

class TAWSRequestS3DeleteObject : public TAWSRequestS3Base {
 public:
  using TAWSRequestS3Base::TAWSRequestS3Base;
  TAWSMethod Method() const override { return awsDELETE; }
};

class TAWSRequestS3CreateMultipartUpload : public TAWSRequestS3Base {
 public:
  TAWSRequestS3CreateMultipartUpload(const QString& BucketName, const QString& Key);
  TAWSMethod Method() const override { return awsPOST; }
};

class TAWSRequestS3UploadPart : public TAWSRequestS3Base {
 public:
  TAWSRequestS3UploadPart(const QString& BucketName, const QString& Key, const QString& UploadId, int PartNumber);
  TAWSMethod Method() const override { return awsPUT; }
  void LoadFromMemory(const QByteArray& Data) { FPayload = Data; }
  // Up to Size bytes from the stream's position; cut to what was read.
  void LoadFromStream(TStream& Stream, int64_t Size);
};

struct TCompletedPart {
  int PartNumber = 0;
  QString ETag;
};

class TAWSRequestS3CompleteMultipartUpload : public TAWSRequestS3Base {
 public:
  TAWSRequestS3CompleteMultipartUpload(const QString& BucketName, const QString& Key, const QString& UploadId);
  TAWSMethod Method() const override { return awsPOST; }
  void AddPartInfo(int PartNumber, const QString& ETag);
  // The XML body from the parts in the order added.
  void CreatePayload();

 private:
  std::vector<TCompletedPart> FParts;
};

class TAWSRequestS3AbortMultipartUpload : public TAWSRequestS3Base {
 public:
  TAWSRequestS3AbortMultipartUpload(const QString& BucketName, const QString& Key, const QString& UploadId);
  TAWSMethod Method() const override { return awsDELETE; }
};

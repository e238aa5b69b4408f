// File-level front of the object-store client: download, upload (multipart
// above 10 MiB) and delete. Operations answer true/false and append their
// failure messages to Errors(); none raises.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/AWSClient.h"
#include "platform/Object.h"

class TAWSS3Helper : public TObject {
 public:
  static constexpr int64_t PartSize = 10485760;               // 10 MiB
  static constexpr int64_t MaxUploadSize = PartSize * 10000;  // 10,000 parts

  TAWSS3Helper(TAWSRegion Region, const QString& AccessKey, const QString& SecretKey);
  // With a given connection (tests, other transports).
  TAWSS3Helper(TAWSRegion Region, const QString& AccessKey, const QString& SecretKey, IAWSConnectionPtr Connection);
  ~TAWSS3Helper() override;

  // The object's bytes; empty on any failure (a zero-byte object too).
  QByteArray Download(const QString& Bucket, const QString& Key);
  // True when content came and was written to TargetFile. The body goes
  // to the file as it arrives (never whole in memory); on failure an
  // existing file stays as it was.
  bool Download(const QString& Bucket, const QString& Key, const QString& TargetFile);
  bool Upload(const QString& Filename, const QString& Bucket, const QString& Key);
  bool Delete(const QString& Bucket, const QString& Key);

  const std::vector<QString>& Errors() const { return FErrors; }

 private:
  QByteArray GetFile(const QString& Bucket, const QString& Key);
  bool UploadSmallFile(const QString& Filename, const QString& Bucket, const QString& Key);
  bool UploadLargeFile(const QString& Filename, const QString& Bucket, const QString& Key);
  QString InitiateUpload(const QString& Bucket, const QString& Key);
  bool AbortUpload(const QString& Bucket, const QString& Key, const QString& UploadId);
  void AddError(const QString& Pattern, int Code, const QString& Text);

  std::unique_ptr<TAWSClient> FClient;
  std::vector<QString> FErrors;
};

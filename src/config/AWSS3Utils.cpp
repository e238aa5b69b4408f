/*
 * Moves files and objects to and from an S3 bucket by handing a request and a response object to
 * one TAWSClient, then judging the outcome by status code, upload id or ETag. Upload checks size
 * and key first, then either sends one PUT or runs the multipart sequence: initiate, send the
 * parts in order, complete, with an abort when a part or the completion is refused. Refusals by
 * the server reach FErrors through AddError, while exceptions caught here go to the log.
 */
#include "config/AWSS3Utils.h"

#include <QSaveFile>
#include <exception>

#include "Utils/Log.h"
#include "Utils/QuorFileUtils.h"
#include "config/AWSRequestS3.h"
#include "config/AWSResponseS3.h"
#include "platform/Format.h"
#include "session/libnokoutils.h"
#include "session/modernhttp.h"

TAWSS3Helper::TAWSS3Helper(TAWSRegion Region, const QString& AccessKey, const QString& SecretKey) {
  // Available() is asked only once the utility library has loaded; if either answer is false, the
  // client is built with modern off.
  const bool modern = TLibNokoUtils::LoadUtilsLibrary() && TModernHTTPClient::Available();
  FClient = std::make_unique<TAWSClient>(Region, AccessKey, SecretKey, modern);
}

TAWSS3Helper::TAWSS3Helper(TAWSRegion Region, const QString& AccessKey, const QString& SecretKey,
                           IAWSConnectionPtr Connection)
    : FClient(std::make_unique<TAWSClient>(Region, AccessKey, SecretKey, std::move(Connection))) {}

TAWSS3Helper::~TAWSS3Helper() = default;

void TAWSS3Helper::AddError(const QString& Pattern, int Code, const QString& Text) {
  // Patterns must hold %d before %s, since the code and the text are passed in that order.
  FErrors.push_back(Format(Pattern, {Code, Text}));
}

QByteArray TAWSS3Helper::GetFile(const QString& Bucket, const QString& Key) {
  try {
    TAWSRequestS3GetObject request(Bucket, Key);
    TAWSResponseS3GetObject response;
    FClient->HandleRequest(request, response);
    if (response.ResponseCode() == 200) return response.ResponseBody();
    AddError(QStringLiteral("Download error %d %s"), response.ResponseCode(), response.ResponseText());
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TAWSS3Downloader.GetFile"), e);
  }
  return QByteArray();
}

QByteArray TAWSS3Helper::Download(const QString& Bucket, const QString& Key) { return GetFile(Bucket, Key); }

bool TAWSS3Helper::Download(const QString& Bucket, const QString& Key, const QString& TargetFile) {
  // Written beside the target and put in its place only when the whole
  // object came: a failed download leaves an existing file as it was.
  QSaveFile file(TargetFile);
  if (!file.open(QIODevice::WriteOnly)) {
    FErrors.push_back(QStringLiteral("Cannot write ") + TargetFile + QStringLiteral(": ") + file.errorString());
    return false;
  }
  bool ok = false;
  // Tells a 200 without content from a filled file: while this stays 0 nothing is committed and
  // the answer is false.
  qint64 written = 0;
  try {
    TAWSRequestS3GetObject request(Bucket, Key);
    TAWSResponseS3GetObject response;
    // Captures file and written by reference; both are declared outside the try block and so
    // outlive the request. A short write, or the -1 of a failed one, makes the sink answer false.
    response.BodySink = [&file, &written](const char* Data, size_t Size) {
      const qint64 n = file.write(Data, static_cast<qint64>(Size));
      if (n > 0) written += n;
      return n == static_cast<qint64>(Size);
    };
    FClient->HandleRequest(request, response);
    if (response.ResponseCode() == 200)
      ok = true;
    else
      AddError(QStringLiteral("Download error %d %s"), response.ResponseCode(), response.ResponseText());
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TAWSS3Downloader.GetFile"), e);
  }
  // commit() renames the temporary file over the target; otherwise cancelWriting() discards it.
  if (ok && written > 0 && file.commit()) return true;
  file.cancelWriting();
  return false;
}

bool TAWSS3Helper::Delete(const QString& Bucket, const QString& Key) {
  TAWSRequestS3DeleteObject request(Bucket, Key);
  TAWSResponseS3DeleteObject response;
  FClient->HandleRequest(request, response);
  // S3 answers a successful delete with 204 No Content, not 200.
  if (response.ResponseCode() == 204) return true;
  AddError(QStringLiteral("Deletion error %d %s"), response.ResponseCode(), response.ResponseText());
  return false;
}

bool TAWSS3Helper::Upload(const QString& Filename, const QString& Bucket, const QString& Key) {
  const int64_t size = GetFileSizeSafe(Filename);
  // An empty file is refused here too, with the same message.
  if (size <= 0) {
    FErrors.push_back(QStringLiteral("File not found"));
    return false;
  }
  // Keeps the part count within the 10,000 that S3 accepts: 104,857,600,000 bytes still pass, one
  // byte more does not.
  if (size > MaxUploadSize) {
    FErrors.push_back(QStringLiteral("File size too large"));
    return false;
  }
  if (!Key.startsWith(QLatin1Char('/'))) {
    FErrors.push_back(QStringLiteral("Invalid key"));
    return false;
  }
  try {
    // A file of exactly 10,485,760 bytes still goes as one PUT; one byte more makes two parts.
    // Neither helper has a try block, so both count on this one.
    return size > PartSize ? UploadLargeFile(Filename, Bucket, Key) : UploadSmallFile(Filename, Bucket, Key);
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TAWSS3UploadHelper.Upload"), e);
    return false;
  }
}

bool TAWSS3Helper::UploadSmallFile(const QString& Filename, const QString& Bucket, const QString& Key) {
  TAWSRequestS3PutObject request(Bucket, Key);
  request.LoadFromFile(Filename);
  TAWSResponseS3PutObject response;
  FClient->HandleRequest(request, response);
  if (response.ResponseCode() == 200) return true;
  AddError(QStringLiteral("Upload error %d %s"), response.ResponseCode(), response.ResponseText());
  return false;
}

QString TAWSS3Helper::InitiateUpload(const QString& Bucket, const QString& Key) {
  TAWSRequestS3CreateMultipartUpload request(Bucket, Key);
  TAWSResponseS3CreateMultipartUpload response;
  FClient->HandleRequest(request, response);
  // Success is judged by the id, not the status, because the part, completion and abort requests
  // all need it.
  if (response.UploadId().isEmpty())
    AddError(QStringLiteral("Upload initiation error %d %s"), response.ResponseCode(), response.ResponseText());
  return response.UploadId();
}

bool TAWSS3Helper::AbortUpload(const QString& Bucket, const QString& Key, const QString& UploadId) {
  TAWSRequestS3AbortMultipartUpload request(Bucket, Key, UploadId);
  TAWSResponseS3AbortMultipartUpload response;
  FClient->HandleRequest(request, response);
  if (response.ResponseCode() == 204) return true;
  AddError(QStringLiteral("Upload abortion error %d %s"), response.ResponseCode(), response.ResponseText());
  return false;
}

bool TAWSS3Helper::UploadLargeFile(const QString& Filename, const QString& Bucket, const QString& Key) {
  const QString context = QStringLiteral("TAWSS3Helper.UploadLargeFile");
  TLog::Verbose(context, QStringLiteral("Initializing multipart upload"));
  const QString uploadId = InitiateUpload(Bucket, Key);
  if (uploadId.isEmpty()) return false;
  TQuorFileStream stream(Filename, 0);
  stream.SetPosition(0);
  const int64_t size = stream.Size();
  // Rounds up, for the progress text only: 25 MiB gives (26,214,400 + 10,485,759) / 10,485,760 =
  // 3, for parts of 10, 10 and 5 MiB.
  const int64_t parts = (size + PartSize - 1) / PartSize;
  TAWSRequestS3CompleteMultipartUpload complete(Bucket, Key, uploadId);
  int partNumber = 0;
  // Relies on LoadFromStream to advance the stream; Position() decides both the loop's end and the
  // next part's length.
  while (stream.Position() < size) {
    ++partNumber;
    const int64_t length = std::min(PartSize, size - stream.Position());
    TAWSRequestS3UploadPart request(Bucket, Key, uploadId, partNumber);
    request.LoadFromStream(stream, length);
    TLog::Verbose(context, Format(QStringLiteral("Uploading part %d/%d"), {partNumber, parts}));
    TAWSResponseS3UploadPart response;
    FClient->HandleRequest(request, response);
    // Completion must name the ETag of each part, so a reply without one ends the upload whatever
    // its status. The result of AbortUpload is ignored, as the upload has failed either way.
    if (response.ETag().isEmpty()) {
      AddError(QStringLiteral("Part upload error %d %s"), response.ResponseCode(), response.ResponseText());
      TLog::Verbose(context, QStringLiteral("Aborting multipart upload"));
      AbortUpload(Bucket, Key, uploadId);
      return false;
    }
    complete.AddPartInfo(partNumber, response.ETag());
  }
  complete.CreatePayload();
  TLog::Verbose(context, QStringLiteral("Finalizing multipart upload"));
  TAWSResponseS3CompleteMultipartUpload response;
  FClient->HandleRequest(complete, response);
  if (response.ResponseCode() == 200) return true;
  AddError(QStringLiteral("Upload finalization error %d %s"), response.ResponseCode(), response.ResponseText());
  AbortUpload(Bucket, Key, uploadId);
  return false;
}

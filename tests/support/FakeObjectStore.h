// A fake of the S3 interface of the cloud object store: plain HTTP on
// 127.0.0.1, objects kept as files under a folder (one sub-folder per
// bucket). The bucket is the first label of the Host header (virtual-hosted
// style). Single PUT/GET/DELETE and multipart uploads (create, parts,
// complete, abort) are served; every request is recorded.
#pragma once

#include "support/HttpsTestServer.h"  // cpp-httplib with the packaged switches

#include <QByteArray>
#include <QString>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace testsupport {

struct TFakeS3Request {
  std::string Method;
  std::string Host;
  std::string Path;
  std::multimap<std::string, std::string> Params;
  std::map<std::string, std::string> Headers;  // names lower-cased
  size_t BodySize = 0;
  bool HasParam(const std::string& name) const { return Params.count(name) > 0; }
  std::string Param(const std::string& name) const {
    auto it = Params.find(name);
    return it == Params.end() ? std::string() : it->second;
  }
};

class TFakeObjectStore {
 public:
  // Folder = where the buckets' files live; AccessKey = the key id that
  // requests must name in their Authorization header.
  TFakeObjectStore(const QString& folder, const QString& accessKey);
  ~TFakeObjectStore();
  TFakeObjectStore(const TFakeObjectStore&) = delete;
  TFakeObjectStore& operator=(const TFakeObjectStore&) = delete;

  int Start();
  void Stop();
  // "http://127.0.0.1:<port>"
  QString BaseUrl() const;

  // Places an object directly (as if uploaded earlier).
  void PutObject(const QString& bucket, const QString& key, const QByteArray& data);
  // The stored object, or a null QByteArray when missing.
  QByteArray Object(const QString& bucket, const QString& key) const;
  bool HasObject(const QString& bucket, const QString& key) const;

  // Fault injection: the upload of this part number answers 500 without an
  // ETag (0 = none).
  void SetFailPart(int partNumber) { FFailPart = partNumber; }
  // The completion answers 500.
  void SetFailComplete(bool value) { FFailComplete = value; }
  // Every answer waits this long first (a slow link).
  void SetDelayMs(int value) { FDelayMs = value; }

  std::vector<TFakeS3Request> Requests() const;
  void ClearRequests();
  // Multipart uploads started and neither completed nor aborted.
  size_t OpenUploads() const;
  // Part files still on disk (of open uploads).
  size_t StoredPartFiles() const;

 private:
  struct TUpload {
    std::string Bucket, Key;
  };
  void Handle(const httplib::Request& req, httplib::Response& res);
  std::string ObjectPath(const std::string& bucket, const std::string& key) const;
  std::string PartPath(const std::string& uploadId, int partNumber) const;
  static void Error(httplib::Response& res, int status, const std::string& code);
  std::atomic<int> FDelayMs{0};

  std::string FFolder;
  std::string FAccessKey;
  httplib::Server FServer;
  std::thread FThread;
  int FPort = 0;
  mutable std::mutex FMutex;
  std::vector<TFakeS3Request> FRequests;
  std::map<std::string, TUpload> FUploads;
  int FNextUpload = 1;
  int FFailPart = 0;
  bool FFailComplete = false;
};

}  // namespace testsupport

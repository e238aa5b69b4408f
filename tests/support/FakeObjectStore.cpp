#include "support/FakeObjectStore.h"

#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

std::string DigestHex(const EVP_MD* md, const std::string& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), out, &len, md, nullptr);
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned int i = 0; i < len; ++i) {
    s += hex[out[i] >> 4];
    s += hex[out[i] & 15];
  }
  return s;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& data) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

TFakeObjectStore::TFakeObjectStore(const QString& folder, const QString& accessKey)
    : FFolder(folder.toStdString()), FAccessKey(accessKey.toStdString()) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    if (const int viive = FDelayMs.load(); viive > 0) std::this_thread::sleep_for(std::chrono::milliseconds(viive));
    Handle(req, res);
  };
  FServer.Get(".*", handler);
  FServer.Put(".*", handler);
  FServer.Post(".*", handler);
  FServer.Delete(".*", handler);
}

TFakeObjectStore::~TFakeObjectStore() { Stop(); }

int TFakeObjectStore::Start() {
  FPort = FServer.bind_to_any_port("127.0.0.1");
  if (FPort <= 0) throw std::runtime_error("fake object store: cannot bind");
  FThread = std::thread([this] { FServer.listen_after_bind(); });
  for (int i = 0; i < 500 && !FServer.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return FPort;
}

void TFakeObjectStore::Stop() {
  if (FThread.joinable()) {
    FServer.stop();
    FThread.join();
  }
}

QString TFakeObjectStore::BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(FPort); }

std::string TFakeObjectStore::ObjectPath(const std::string& bucket, const std::string& key) const {
  return FFolder + "/" + bucket + key;
}

std::string TFakeObjectStore::PartPath(const std::string& uploadId, int partNumber) const {
  return FFolder + "/.uploads/" + uploadId + "/" + std::to_string(partNumber);
}

void TFakeObjectStore::PutObject(const QString& bucket, const QString& key, const QByteArray& data) {
  WriteAll(ObjectPath(bucket.toStdString(), key.toStdString()), data.toStdString());
}

QByteArray TFakeObjectStore::Object(const QString& bucket, const QString& key) const {
  const std::string path = ObjectPath(bucket.toStdString(), key.toStdString());
  if (!fs::is_regular_file(path)) return QByteArray();
  const std::string data = ReadAll(path);
  return data.empty() ? QByteArray("") : QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

bool TFakeObjectStore::HasObject(const QString& bucket, const QString& key) const {
  return fs::is_regular_file(ObjectPath(bucket.toStdString(), key.toStdString()));
}

std::vector<TFakeS3Request> TFakeObjectStore::Requests() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FRequests;
}

void TFakeObjectStore::ClearRequests() {
  std::lock_guard<std::mutex> lock(FMutex);
  FRequests.clear();
}

size_t TFakeObjectStore::OpenUploads() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FUploads.size();
}

size_t TFakeObjectStore::StoredPartFiles() const {
  const fs::path root = FFolder + "/.uploads";
  if (!fs::exists(root)) return 0;
  size_t n = 0;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) ++n;
  return n;
}

void TFakeObjectStore::Error(httplib::Response& res, int status, const std::string& code) {
  res.status = status;
  res.set_content("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Error><Code>" + code + "</Code></Error>",
                  "application/xml");
}

void TFakeObjectStore::Handle(const httplib::Request& req, httplib::Response& res) {
  TFakeS3Request rec;
  rec.Method = req.method;
  rec.Host = req.get_header_value("Host");
  rec.Path = req.path;
  for (const auto& p : req.params) rec.Params.emplace(p.first, p.second);
  for (const auto& h : req.headers) rec.Headers[Lower(h.first)] = h.second;
  rec.BodySize = req.body.size();
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FRequests.push_back(rec);
  }

  // Credentials and payload hash as the store checks them.
  const std::string auth = req.get_header_value("Authorization");
  const std::string prefix = "AWS4-HMAC-SHA256 Credential=" + FAccessKey + "/";
  const size_t sigAt = auth.find("Signature=");
  if (auth.rfind(prefix, 0) != 0 || sigAt == std::string::npos ||
      auth.substr(sigAt + 10) != rec.Param("X-Amz-Signature")) {
    Error(res, 403, "SignatureDoesNotMatch");
    return;
  }
  if (req.get_header_value("x-amz-content-sha256") != DigestHex(EVP_sha256(), req.body)) {
    Error(res, 400, "XAmzContentSHA256Mismatch");
    return;
  }

  const std::string host = rec.Host;
  const std::string bucket = host.substr(0, host.find('.'));
  const std::string key = req.path;
  const std::string uploadId = rec.Param("uploadId");

  if (req.method == "GET") {
    const std::string path = ObjectPath(bucket, key);
    if (!fs::is_regular_file(path)) return Error(res, 404, "NoSuchKey");
    res.status = 200;
    res.set_content(ReadAll(path), "application/octet-stream");
    return;
  }
  if (req.method == "PUT" && !rec.HasParam("uploadId")) {
    WriteAll(ObjectPath(bucket, key), req.body);
    res.status = 200;
    res.set_header("ETag", "\"" + DigestHex(EVP_md5(), req.body) + "\"");
    return;
  }
  if (req.method == "DELETE" && !rec.HasParam("uploadId")) {
    fs::remove(ObjectPath(bucket, key));
    res.status = 204;
    return;
  }
  if (req.method == "POST" && rec.HasParam("uploads")) {
    std::lock_guard<std::mutex> lock(FMutex);
    const std::string id = "upload-" + std::to_string(FNextUpload++);
    FUploads[id] = TUpload{bucket, key};
    res.status = 200;
    res.set_content("<?xml version=\"1.0\" encoding=\"UTF-8\"?><InitiateMultipartUploadResult><Bucket>" + bucket +
                        "</Bucket><Key>" + key.substr(1) + "</Key><UploadId>" + id +
                        "</UploadId></InitiateMultipartUploadResult>",
                    "application/xml");
    return;
  }
  bool known = false;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    known = FUploads.count(uploadId) > 0;
  }
  if (!known) return Error(res, 404, "NoSuchUpload");
  if (req.method == "PUT") {
    const int part = std::atoi(rec.Param("partNumber").c_str());
    if (part < 1 || part > 10000) return Error(res, 400, "InvalidArgument");
    if (part == FFailPart) return Error(res, 500, "InternalError");
    WriteAll(PartPath(uploadId, part), req.body);
    res.status = 200;
    res.set_header("ETag", "\"" + DigestHex(EVP_md5(), req.body) + "\"");
    return;
  }
  if (req.method == "DELETE") {
    fs::remove_all(FFolder + "/.uploads/" + uploadId);
    std::lock_guard<std::mutex> lock(FMutex);
    FUploads.erase(uploadId);
    res.status = 204;
    return;
  }
  if (req.method == "POST") {
    if (FFailComplete) return Error(res, 500, "InternalError");
    static const std::regex partRe("<Part><PartNumber>([0-9]+)</PartNumber><ETag>([^<]*)</ETag></Part>");
    std::string assembled;
    int expected = 1;
    for (auto it = std::sregex_iterator(req.body.begin(), req.body.end(), partRe); it != std::sregex_iterator();
         ++it, ++expected) {
      const int number = std::stoi((*it)[1]);
      const std::string path = PartPath(uploadId, number);
      if (number != expected || !fs::is_regular_file(path)) return Error(res, 400, "InvalidPart");
      const std::string data = ReadAll(path);
      if ((*it)[2] != "\"" + DigestHex(EVP_md5(), data) + "\"" && (*it)[2] != DigestHex(EVP_md5(), data))
        return Error(res, 400, "InvalidPart");
      assembled += data;
    }
    if (expected == 1) return Error(res, 400, "MalformedXML");
    WriteAll(ObjectPath(bucket, key), assembled);
    fs::remove_all(FFolder + "/.uploads/" + uploadId);
    std::lock_guard<std::mutex> lock(FMutex);
    FUploads.erase(uploadId);
    res.status = 200;
    res.set_content("<CompleteMultipartUploadResult><Key>" + key.substr(1) + "</Key></CompleteMultipartUploadResult>",
                    "application/xml");
    return;
  }
  Error(res, 405, "MethodNotAllowed");
}

}  // namespace testsupport

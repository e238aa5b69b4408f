#include "support/HttpsTestServer.h"

#include <openssl/pem.h>

#include <chrono>
#include <stdexcept>

#include "support/TestCertificates.h"

namespace testsupport {

THttpsTestServer::THttpsTestServer()
    : THttpsTestServer(TestCertificates().ServerCertPem, TestCertificates().ServerKeyPem) {}

THttpsTestServer::THttpsTestServer(const QByteArray& certPem, const QByteArray& keyPem) {
  BIO* certBio = BIO_new_mem_buf(certPem.constData(), static_cast<int>(certPem.size()));
  X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
  BIO_free(certBio);
  BIO* keyBio = BIO_new_mem_buf(keyPem.constData(), static_cast<int>(keyPem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
  BIO_free(keyBio);
  if (cert == nullptr || key == nullptr) throw std::runtime_error("test server: bad certificate or key");
  // The server takes its own references to the certificate and key.
  FServer = std::make_unique<httplib::SSLServer>(cert, key);
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!FServer->is_valid()) throw std::runtime_error("test server: TLS context not valid");
  // An answer goes out as its header and body written one after the other:
  // with Nagle's rule the body waits for the client's delayed
  // acknowledgement of the header, some 40 ms for every request.
  FServer->set_tcp_nodelay(true);
}

THttpsTestServer::~THttpsTestServer() { Stop(); }

int THttpsTestServer::Start() {
  FPort = FServer->bind_to_any_port("127.0.0.1");
  if (FPort <= 0) throw std::runtime_error("test server: cannot bind");
  FThread = std::thread([this] { FServer->listen_after_bind(); });
  for (int i = 0; i < 500 && !FServer->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return FPort;
}

void THttpsTestServer::Stop() {
  if (FThread.joinable()) {
    FServer->stop();
    FThread.join();
  }
}

QString THttpsTestServer::BaseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(FPort); }

}  // namespace testsupport

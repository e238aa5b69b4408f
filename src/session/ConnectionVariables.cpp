/*
 * Keeps one process-wide record of server facts behind a mutex: readers get a copy, writers change
 * it in place through a callback.
 */
#include "session/ConnectionVariables.h"

#include <mutex>

#include "Utils/versiotieto.h"

void TCryptoInfo::Clear() {
  RSAPublicKey.clear();
  PlaintextSymmetricKey.clear();
  EncryptedSymmetricKey.clear();
}

const int32_t CommVersionMajor = TVersiotieto::ProtocolMajorVersion();
const int32_t CommVersionMinor = TVersiotieto::ProtocolMinorVersion();
namespace {

// A static local is built on first use, so callers running during static initialization find the
// mutex ready.
std::mutex& ServerFactsMutex() {
  static std::mutex m;
  return m;
}

TServerFacts& ServerFactsValue() {
  static TServerFacts facts;
  return facts;
}

}  // namespace

TServerFacts ServerFacts() {
  std::lock_guard<std::mutex> hold(ServerFactsMutex());
  return ServerFactsValue();
}

void UpdateServerFacts(const std::function<void(TServerFacts& Facts)>& Change) {
  std::lock_guard<std::mutex> hold(ServerFactsMutex());
  Change(ServerFactsValue());
}

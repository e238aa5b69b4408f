/*
 * Builds the bytes of one formative assessment by nesting encoders: rows of digits become a
 * counted multi-row value, that value becomes a length-prefixed item, and the numbered items go
 * together to SuoritusKohdat. Linkit sends card numbers through the same row encoding.
 */
#include "support/FakeDemoFormatiivinen.h"

#include <map>

#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryServer.h"

namespace fakedemoformarv {

QByteArray Rivit(const std::vector<QByteArray>& Rivit) {
  if (Rivit.empty()) return {};
  QByteArray out = fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QByteArray& r : Rivit) out += fakeserver::Len16(r);
  return out;
}

QByteArray Linkit(const std::vector<int32_t>& Kortit) {
  std::vector<QByteArray> r;
  for (int32_t k : Kortit) r.push_back(fakeserver::Int32Le(k));
  return Rivit(r);
}

QByteArray Arviointi(const TArvio& A) {
  std::map<int32_t, QByteArray> k;
  if (A.Y > 0)
    k[0] = fakeserver::FakePvm(static_cast<unsigned>(A.Y), static_cast<unsigned>(A.M), static_cast<unsigned>(A.D));
  auto rivit = [&k](int32_t Nro, const std::vector<QByteArray>& R) {
    if (!R.empty()) k[Nro] = fakeserver::Len16(Rivit(R));
  };
  rivit(1, A.Arvio);
  rivit(2, A.OpeLis);
  // Number 12 takes the single byte 0C, while 300 becomes FF 2C 01 00 00, the FF telling that a
  // 32-bit number follows. 255 takes the long form too, and 0 is left out.
  if (A.Opettaja >= 1 && A.Opettaja <= 254)
    k[3] = QByteArray(1, static_cast<char>(A.Opettaja));
  else if (A.Opettaja != 0)
    k[3] = QByteArray(1, '\xFF') + fakeserver::Int32Le(A.Opettaja);
  if (!A.Teksti.isEmpty()) k[5] = fakeserver::UInt32Le(static_cast<uint32_t>(A.Teksti.size())) + A.Teksti;
  rivit(6, A.Alku);
  rivit(7, A.Loppu);
  rivit(8, A.AlkuOpeLis);
  rivit(9, A.LoppuOpeLis);
  return fakedemoopsi::SuoritusKohdat(k);
}

}  // namespace fakedemoformarv

#include "support/FakeDemoOpsi.h"

#include <map>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryServer.h"

namespace fakedemoopsi {

namespace {

// A whole number as a stored 4-byte fraction (denominator 1).
QByteArray Kokonainen(int32_t N) { return fakeserver::Int32Le(N | (1 << 16)); }

// A small number item of a record: one byte below 255.
QByteArray Pieni(int32_t N) { return QByteArray(1, static_cast<char>(N)); }

// A multi-row value: the row count, then each row with a 16-bit length.
QByteArray Rivit(const std::vector<QByteArray>& Rivit) {
  QByteArray out = fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QByteArray& r : Rivit) out += fakeserver::Len16(r);
  return out;
}

QByteArray Linkit(const std::vector<int32_t>& Kortit) {
  std::vector<QByteArray> r;
  for (int32_t k : Kortit) r.push_back(fakeserver::Int32Le(k));
  return Rivit(r);
}

// A record of the items given: a one-byte header while every item is below
// 8, else a zero byte and the 32-bit item set; then the items in order.
QByteArray Tietue(const std::map<int32_t, QByteArray>& Kohdat) {
  uint32_t bitit = 0;
  QByteArray tiedot;
  for (const auto& [n, b] : Kohdat) {
    bitit |= 1u << n;
    tiedot += b;
  }
  if (bitit <= 255) return QByteArray(1, static_cast<char>(bitit)) + tiedot;
  return QByteArray(1, '\0') + fakeserver::UInt32Le(bitit) + tiedot;
}

// A structure value: 16-bit little-endian numbers.
QByteArray Luku(int32_t N) { return fakeserver::Int16Le(N); }

// One node of the structure: course, parent, next sibling, first child.
QByteArray Node(int32_t Kurssi, int32_t Emo, int32_t Veli, int32_t Lapsi) {
  return Luku(Kurssi) + Luku(Emo) + Luku(Veli) + Luku(Lapsi);
}

}  // namespace

QByteArray SuoritusKohdat(const std::map<int32_t, QByteArray>& Kohdat) { return Tietue(Kohdat); }

QByteArray Suoritus(int32_t Vuosi, int32_t Arvosana, int Y, int M, int D, int32_t Opareita, int32_t Tyyppi,
                    int32_t Linkki, int32_t Kohde) {
  // Items 0 (choice), 1 (grade), 2 (date), 3 (study weeks), 4 (type), and
  // the link list of item 23, 24 or 29.
  std::map<int32_t, QByteArray> k;
  if (Vuosi > 0) k[0] = Pieni(Vuosi - 1900);
  if (Arvosana > 0) k[1] = Pieni(Arvosana);
  if (Y > 0) k[2] = fakeserver::FakePvm(static_cast<unsigned>(Y), static_cast<unsigned>(M), static_cast<unsigned>(D));
  if (Opareita > 0) k[3] = Kokonainen(Opareita);
  if (Tyyppi > 0) k[4] = Pieni(Tyyppi);
  if (Linkki > 0) k[Linkki] = fakeserver::Len16(Linkit({Kohde}));
  return Tietue(k);
}

}  // namespace fakedemoopsi

void InstallFakeDemoOpsi(TFakeCardStore& Store) {
  using namespace fakedemoopsi;
  // The structure in pre-order: root 1, then each subject's first course
  // with its two further courses below it.
  QByteArray rakenne = Node(1, 0, 0, 3);
  for (int32_t k = 3; k <= 12; ++k) {
    rakenne += Node(k, 1, k < 12 ? k + 1 : 0, k + 10);
    rakenne += Node(k + 10, k, k + 20, 0);
    rakenne += Node(k + 20, k, 0, 0);
  }
  const QByteArray ohitus = BuildRecordCard(OverrideKurssi, {{7, fakeserver::Int32Le(2)}});
  Store.Put(QStringLiteral("Opsi"), OpsiKortti,
            {{2, "Lukion opetussuunnitelma"},
             {100, rakenne},
             {101, fakeserver::Int32Le(1)},
             {102, BuildRecordCard(0, {{OverrideKurssi, ohitus}})}});

  // Study records of three students; the fourth has none. Grade cards 1..7
  // are 4..10 (1 fails), 8 is S.
  struct TRivi {
    int32_t Kurssi, Vuosi, Arvosana, M, D, Linkki, Kohde;
  };
  const std::map<int32_t, std::vector<TRivi>> suoritukset = {
      {1,
       {{3, 2026, 6, 10, 16, 0, 0}, {13, 2026, 5, 12, 11, 0, 0}, {4, 2026, 5, 11, 20, 23, 1},
        {5, 2026, 8, 9, 1, 0, 0}, {6, 2026, 4, 10, 23, 24, 1}, {12, 2026, 8, 12, 18, 0, 0},
        {23, 2027, 0, 0, 0, 0, 0}, {2, 2026, 7, 10, 2, 0, 0}}},
      {2, {{3, 2026, 3, 10, 16, 0, 0}, {13, 2026, 1, 12, 11, 0, 0}, {7, 2026, 4, 11, 6, 29, 1}, {17, 2027, 0, 0, 0, 0, 0}}},
      {3, {{3, 2026, 0, 0, 0, 0, 0}, {8, 2026, 0, 0, 0, 0, 0}}},
  };
  for (const auto& [opiskelija, rivit] : suoritukset) {
    std::map<int32_t, QByteArray> kentat;
    for (const TRivi& r : rivit) {
      const int vuosi = r.M >= 8 ? 2026 : 2027;
      kentat[r.Kurssi] = Suoritus(r.Vuosi, r.Arvosana, r.Arvosana > 0 ? vuosi : 0, r.M, r.D,
                                  r.Arvosana > 0 ? 2 : 0, 0, r.Linkki, r.Kohde);
    }
    Store.Put(QStringLiteral("OppSuor"), opiskelija, kentat);
  }
}

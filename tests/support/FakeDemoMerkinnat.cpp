#include "support/FakeDemoMerkinnat.h"

#include <QString>
#include <cstdint>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoFormatiivinen.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryServer.h"

namespace {

using fakeserver::Latin1Tavut;

// A small number item: one byte below 255, else 0xFF and four bytes.
QByteArray MerkLuku(int32_t N) {
  if (N >= 1 && N <= 254) return QByteArray(1, static_cast<char>(N));
  return QByteArray(1, '\xFF') + fakeserver::Int32Le(N);
}

// One lesson mark: classification (item 0), course (2), remark (5),
// teacher (7), lesson length (10).
QByteArray Merkinta(int32_t Luokitus, int32_t Kurssi, const char* Huomautus, int32_t Ope, int32_t Kesto) {
  std::map<int32_t, QByteArray> k;
  if (Luokitus > 0) k[0] = MerkLuku(Luokitus);
  if (Kurssi > 0) k[2] = MerkLuku(Kurssi);
  if (*Huomautus) k[5] = fakeserver::Len16(Latin1Tavut(Huomautus));
  if (Ope > 0) k[7] = MerkLuku(Ope);
  if (Kesto > 0) k[10] = MerkLuku(Kesto);
  return fakedemoopsi::SuoritusKohdat(k);
}

// A marks field: day number (days from 30.12.1899) x 2048 + 0 (a whole-day
// notice), a lesson number 1..23 or a start minute 60..1439.
int32_t MerkKentta(int32_t Paiva, int32_t Minuutti) { return Paiva * 2048 + Minuutti; }

// One exam grade: participated (item 0), course (1), grade book (2),
// grade (3), further information (4), seen date (5), assessed items (6).
QByteArray KoeArvosana(int32_t Kurssi, int32_t Kirja, const char* Arvosana, const char* Lisa,
                       const QByteArray& Nahty, const std::vector<QByteArray>& Kohteet) {
  std::map<int32_t, QByteArray> k;
  k[0] = MerkLuku(1);
  k[1] = MerkLuku(Kurssi);
  k[2] = MerkLuku(Kirja);
  k[3] = fakeserver::Len16(Arvosana);
  if (*Lisa) k[4] = fakeserver::Len16(Latin1Tavut(Lisa));
  if (!Nahty.isEmpty()) k[5] = Nahty;
  if (!Kohteet.empty()) k[6] = fakeserver::Len16(fakedemoformarv::Rivit(Kohteet));
  return fakedemoopsi::SuoritusKohdat(k);
}

}  // namespace

void InstallFakeDemoMerkinnat(TFakeCardStore& Store) {
  using fakedemoformarv::Arviointi;
  using fakedemoformarv::TArvio;
  using fakeopplisa::Linkki;
  using fakeopplisa::LinkkiRivit;
  using fakeserver::FakePvm;

  // Lesson marks of the week of 7 December 2026: an absence in lesson 2, a
  // late arrival at 8.15, two marks of lesson 3 on one day and a
  // whole-day notice.
  const int32_t ma = 46363;
  Store.Put(QStringLiteral("OppHenk.poi"), 1,
            {{MerkKentta(ma, 2), Merkinta(1, 3, "Lääkärissä", 1, 45)},
             {MerkKentta(ma + 1, 495), Merkinta(3, 7, "Myöhässä bussin takia", 2, 75)},
             {MerkKentta(ma + 3, 3), Merkinta(2, 3, "", 1, 45) + Merkinta(0, 3, "Kotitehtävät puuttuivat", 1, 45)},
             {MerkKentta(ma + 4, 0), Merkinta(4, 0, "Sairaana koko päivän", 0, 0)}});

  // Two exam occasions, each an exam of a grade book's course; the date
  // and time as the occasion's texts.
  Store.Put(QStringLiteral("wkoetilaisuudet"), 1,
            {{2, Latin1Tavut("Yhtälöt")}, {3, "08.10.2026"}, {4, "10.15"}});
  Store.Put(QStringLiteral("wkoetilaisuudet"), 2,
            {{2, Latin1Tavut("Itsenäisyyden aika")}, {3, "02.12.2026"}, {4, "08.30"}});
  Store.Put(QStringLiteral("oppkoearv"), 1,
            {{1, KoeArvosana(3, 1, "9", "Hyvä ratkaisu tehtävään 4", FakePvm(2026, 10, 12),
                             {Latin1Tavut("Laskutaito"), Latin1Tavut("Perustelut")})},
             {2, KoeArvosana(7, 2, "8-", "", {}, {})}});

  // Assessment targets, and two occasions: one of book 1 with three own
  // targets and a further one, one of book 2 with two.
  const char* const kohteet[] = {"Laskutaito", "Ongelmanratkaisu", "Matemaattinen viestintä",
                                 "Työskentelytaidot", "Lähteiden käyttö", "Historiallinen ajattelu"};
  for (int32_t k = 1; k <= 6; ++k) Store.Put(QStringLiteral("formatiivinenkohde"), k, {{2, Latin1Tavut(kohteet[k - 1])}});
  Store.Put(QStringLiteral("wformatiivinen"), 1,
            {{2, Latin1Tavut("Yhtälöt, välitarkistus")}, {5, Linkki(1)}, {8, LinkkiRivit({1, 2, 3})},
             {10, LinkkiRivit({4})}});
  Store.Put(QStringLiteral("wformatiivinen"), 2,
            {{2, Latin1Tavut("Lähdetyö")}, {5, Linkki(2)}, {8, LinkkiRivit({5, 6})}});
  auto arvio = [](int M, int D, int32_t Ope, const char* Teksti, std::initializer_list<const char*> Arvot,
                  std::initializer_list<const char*> Lisat) {
    TArvio a;
    a.Y = 2026;
    a.M = M;
    a.D = D;
    a.Opettaja = Ope;
    a.Teksti = Latin1Tavut(Teksti);
    for (const char* v : Arvot) {
      a.Arvio.emplace_back(v);
      a.Alku.emplace_back("1");
      a.Loppu.emplace_back("5");
    }
    for (const char* v : Lisat) {
      a.OpeLis.emplace_back(v);
      a.AlkuOpeLis.emplace_back("1");
      a.LoppuOpeLis.emplace_back("5");
    }
    return Arviointi(a);
  };
  Store.Put(QStringLiteral("oppformarv"), 1,
            {{1, arvio(9, 24, 1, "Ratkaiset yhtälöt varmasti; perustele välivaiheet.", {"4", "3", "4"}, {"5"}) +
                     arvio(9, 25, 0, "Minusta osaan yhtälöt hyvin.", {"4", "4", "3"}, {})},
             {2, arvio(11, 5, 2, "Lähteet on valittu huolella.", {"3", "4"}, {})}});
}

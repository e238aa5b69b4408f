/*
 * Fills the demo's assessment books into the shared card store and answers "GETS" from that same
 * store. The handler reads the cards when a request comes, so its texts follow later changes to
 * them.
 */
#include "support/FakeDemoArviointikirjat.h"

#include <QString>
#include <algorithm>
#include <map>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryServer.h"

namespace {

TFakeReply JarjestetytKentat(const TFakeRequest& req, TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  fakeserver::TFakeReader r{req.Payload};
  const QString kanta = QString::fromUtf8(r.Len32());
  const QByteArray aakkostus = r.Len16();
  const QByteArray kysely = r.Len32();
  // Leftover or missing bytes and an empty sort expression all answer ERROR.
  if (!r.AtEnd() || aakkostus.isEmpty()) return TFakeReply::Of("ERROR");
  struct TRivi {
    int32_t Paikka;
    QByteArray Teksti;
  };
  std::vector<TRivi> rivit;
  for (const auto& [kentta, tieto] : fakeserver::ParseCardFields(kysely)) {
    const int32_t nro = fakeserver::ReadInt32Le(tieto, 0);
    QByteArray teksti;
    const QString lauseke = kanta.compare(QStringLiteral("OppHenk"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("K2+\" \"+K3")
                                : QStringLiteral("K2");
    // A card left out does not shift the places of the others: if the second of three is missing,
    // the answer's fields 1 and 2 hold places 1 and 3.
    if (!store.Evaluate(kanta, nro, lauseke, teksti)) continue;
    rivit.push_back({kentta, teksti});
  }
  // Compares bytes, not by a locale's alphabet; equal texts keep the order in which they were
  // read.
  std::stable_sort(rivit.begin(), rivit.end(), [](const TRivi& a, const TRivi& b) { return a.Teksti < b.Teksti; });
  std::map<int32_t, QByteArray> kentat;
  int32_t n = 0;
  // The fields are renumbered from 1 in sorted order, while the place in front of the text leads
  // back to the query.
  for (const TRivi& rivi : rivit) kentat[++n] = fakeserver::Int32Le(rivi.Paikka) + rivi.Teksti;
  return TFakeReply::Of(fakeserver::BuildRecordCard(0, kentat));
}

}  // namespace

// The grade is a card number, not the grade itself: the demo keeps grade a on "Arvosana" card a -
// 3, so cards 3 to 7 mean 6 to 10. Book 1, student 1 gives 3 + 4 % 5 = 7, a 10; student 2 gives 3
// + 5 % 5 = 3, a 6.
QByteArray FakeDemoPkSuoritus(int32_t Kirja, int32_t Opiskelija) {
  // Graded on the book's last day, 6 to 10, scope 2.
  const int32_t arvosana = 3 + (Kirja * 3 + Opiskelija) % 5;
  return fakedemoopsi::Suoritus(2026, arvosana, 2026, Kirja == 1 ? 10 : 12, Kirja == 1 ? 18 : 18, 2, 0);
}

void InstallFakeDemoArviointikirjat(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  using fakeopplisa::Linkki;
  using fakeopplisa::LinkkiRivit;
  using fakeserver::FakePvm;
  // Book 1: the first-year group's Matematiikka 1 (course 3) with Sari
  // Laine; book 2: Historia 1 (course 7) of the second year with Matti
  // Heikkinen. Kind 3: a book made in the registry.
  store.Put(QStringLiteral("PkHenk"), 1,
            {{2, "Matematiikka 1, 1A"}, {3, FakePvm(2026, 8, 10)}, {4, FakePvm(2026, 10, 18)}, {6, Linkki(1)},
             {10, Linkki(2)}, {15, LinkkiRivit({1})}, {30, "3"}, {40, "Syksyn jakso"}, {111, "32"}, {1000, Linkki(3)}});
  store.Put(QStringLiteral("PkHenk"), 2,
            {{2, "Historia 1, 2A"}, {3, FakePvm(2026, 10, 21)}, {4, FakePvm(2026, 12, 18)}, {6, Linkki(2)},
             {10, Linkki(3)}, {15, LinkkiRivit({1})}, {30, "3"}, {115, LinkkiRivit({5})}, {1000, Linkki(7)}});
  // Each study-record card has its book's number, and its field numbers must stay the students'
  // card numbers.
  store.Put(QStringLiteral("PkSuor"), 1, {{1, FakeDemoPkSuoritus(1, 1)}, {2, FakeDemoPkSuoritus(1, 2)}});
  store.Put(QStringLiteral("PkSuor"), 2,
            {{2, FakeDemoPkSuoritus(2, 2)}, {3, FakeDemoPkSuoritus(2, 3)}, {4, FakeDemoPkSuoritus(2, 4)}});
  server.SetHandler("GETS", JarjestetytKentat);
}

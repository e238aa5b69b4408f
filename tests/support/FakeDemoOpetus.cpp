/*
 * Fills the card store with a small teaching setup: first the code registers that links point to,
 * then unit and enrolment fields on student cards, then teaching rows on the cards of teachers 1,
 * 2 and 5. Rows are written as parallel multi-row fields, so one teaching row is the same position
 * in each of six fields. Student and teacher cards are read, changed in memory and put back, which
 * carries along the fields they already held.
 */
#include "support/FakeDemoOpetus.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryOppLisa.h"

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;

namespace {

// One teaching row: subject, student (0 none), minutes, group size limit,
// taught as a group, unit of a row without a student (0 none).
struct TDemoOpetusRivi {
  int32_t Aine;
  int32_t Oppilas;
  const char* Kesto;
  const char* Koko;
  bool Ryhma;
  int32_t Yksikko;
};

// Turns the rows into columns. Tehtavat, TehtKestot and TehtYksikot are parallel too and must have
// equal lengths, as nothing here checks them.
void DemoOpetusKortti(TFakeCardStore& store, int32_t Opettaja, std::initializer_list<TDemoOpetusRivi> Rivit,
                      QList<int32_t> Tehtavat, QList<QByteArray> TehtKestot, QList<int32_t> TehtYksikot) {
  QList<int32_t> aineet;
  QList<QByteArray> oppilaat, kestot, koot, ryhmat, yksikot;
  for (const TDemoOpetusRivi& r : Rivit) {
    aineet << r.Aine;
    oppilaat << Linkki(r.Oppilas);
    kestot << r.Kesto;
    koot << r.Koko;
    // A row not taught as a group still adds an empty entry; skipping it would shift the flags of
    // later rows.
    ryhmat << (r.Ryhma ? QByteArray("1") : QByteArray());
    yksikot << Linkki(r.Yksikko);
  }
  std::map<int32_t, QByteArray> k;
  store.CardFields(QStringLiteral("OptHenk"), Opettaja, k);
  k[600] = LinkkiRivit(aineet);
  k[603] = fakeserver::FakeMulti(oppilaat);
  k[607] = fakeserver::FakeMulti(kestot);
  k[884] = fakeserver::FakeMulti(ryhmat);
  k[887] = fakeserver::FakeMulti(koot);
  k[881] = fakeserver::FakeMulti(yksikot);
  // Without tasks the three task fields stay as the card had them; they are not cleared.
  if (!Tehtavat.isEmpty()) {
    k[2100] = LinkkiRivit(Tehtavat);
    k[2135] = fakeserver::FakeMulti(TehtKestot);
    k[2150] = LinkkiRivit(TehtYksikot);
  }
  store.Put(QStringLiteral("OptHenk"), Opettaja, k);
}

}  // namespace

void DemoOpetus(TFakeCardStore& store) {
  const char* const aineet[] = {"Matematiikka", "Äidinkieli", "Historia", "Kuoro", "Liikunta"};
  // Card numbers start at 1, so index 2, "Historia", becomes card 3, the number the teaching rows
  // use as Aine.
  for (int32_t i = 0; i < 5; ++i) store.Put(QStringLiteral("ainekoodit"), i + 1, {{2, aineet[i]}});
  store.Put(QStringLiteral("tasot"), 1, {{2, "Lukio"}});
  store.Put(QStringLiteral("tasot"), 2, {{2, "Perusopetus"}});
  store.Put(QStringLiteral("yksikot"), 1, {{2, "Lukion opetus"}, {3, "LUK"}, {100, Linkki(1)}});
  store.Put(QStringLiteral("yksikot"), 2, {{2, "Perusopetus"}, {3, "PK"}, {100, Linkki(2)}});
  store.Put(QStringLiteral("opttehtavat"), 1, {{2, "Kirjasto"}});
  store.Put(QStringLiteral("opttehtavat"), 2, {{2, "Välituntivalvonta"}});
  // Students 5 to 16: enrolled on both count dates (16 only on the first),
  // units in turn.
  for (int32_t n = 5; n <= 16; ++n) {
    std::map<int32_t, QByteArray> k;
    store.CardFields(QStringLiteral("OppHenk"), n, k);
    // Odd numbers get unit 1 and even ones unit 2: student 5 goes to 1, student 16 to 2.
    k[220] = Linkki(n % 2 ? 1 : 2);
    k[303] = QByteArray(1, '\x01');
    // Erased, not just left unset, because the card read above may already hold the field.
    if (n == 16) k.erase(304);
    else k[304] = QByteArray(1, '\x01');
    store.Put(QStringLiteral("OppHenk"), n, k);
  }
  DemoOpetusKortti(store, 1,
                   {{1, 5, "75", "", true, 0},
                    {1, 6, "75", "", true, 0},
                    {1, 8, "75", "", true, 0},
                    {1, 9, "75", "", true, 0},
                    {3, 10, "45", "", false, 0},
                    {3, 11, "45", "", false, 0}},
                   {1}, {"120"}, {1});
  // Five students share a group with limit 4, one too many, and student 16 among them lacks field
  // 304. The last row has no student, so it names its unit itself.
  DemoOpetusKortti(store, 2,
                   {{3, 12, "75", "4", true, 0},
                    {3, 13, "75", "4", true, 0},
                    {3, 15, "75", "4", true, 0},
                    {3, 16, "75", "4", true, 0},
                    {3, 5, "75", "4", true, 0},
                    {5, 0, "90", "-1", false, 2}},
                   {2}, {"30"}, {2});
  DemoOpetusKortti(store, 5,
                   {{2, 5, "30", "", false, 0},
                    {2, 6, "30", "", false, 0},
                    {2, 8, "30", "2", false, 0},
                    {4, 9, "90", "", true, 0},
                    {4, 10, "90", "", true, 0},
                    {4, 11, "1", "", false, 0}},
                   {1, 2}, {"60", "1"}, {1, 2});
}

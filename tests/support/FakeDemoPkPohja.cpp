#include "support/FakeDemoPkPohja.h"

#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryPkPohja.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

void InstallFakeDemoPkPohja(TFakeRegistryServer& Server) {
  InstallFakeRegistryPkPohja(Server);
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  // The grade cards 1..7 are the grades 4..10: their keys "4".."9" and "0".
  for (int32_t a = 1; a <= 7; ++a) store.PutField(QStringLiteral("Arvosana"), a, 8, QByteArray::number((a + 3) % 10));
  const QByteArray muut = fakeserver::Int16Le(3) + fakeserver::Len16("Suullinen") + fakeserver::Len16("Kirjallinen") +
                          fakeserver::Len16("Projekti");
  for (int32_t kentta : {75, 77, 78, 79}) store.PutField(QStringLiteral("Kurssit"), 3, kentta, muut);
  store.PutField(QStringLiteral("Kurssit"), 3, 76, fakeserver::Int32Le(1));
  store.Put(QStringLiteral("PkHenk"), 3,
            {{2, "Matematiikka 1, ryhmä 3"}, {3, fakeserver::FakePvm(2026, 8, 10)}, {4, fakeserver::FakePvm(2027, 5, 31)},
             {6, fakeopplisa::Linkki(5)}, {30, "3"},
             {1000, fakeopplisa::Linkki(3)}});
  // Every seventh student is not graded yet.
  std::map<int32_t, QByteArray> oppilaat;
  for (int32_t n = 5; n <= 34; ++n)
    oppilaat[n] = fakedemoopsi::Suoritus(1901, n % 7 == 0 ? 0 : 1 + n % 7, 0, 0, 0, 0, 0);
  store.Put(QStringLiteral("PkSuor"), 3, oppilaat);
  // Group 4: the columns of grades (48, 50), other grades (78), type (51),
  // study weeks (52), hours (53), remarks (54), verbal assessment (55) and
  // date (59), adding and removing students (245); absences only shown
  // (149), as they come from the attendance records. A student's course
  // data (79), demonstrations (80), on-the-job learning (81), recognitions
  // (83) and printing for students (135) from the row menu.
  const QByteArray oikeudet("\x01\x02\x03\x0f\x30\x32\x33\x34\x35\x36\x37\x3b\x4e\x4f\x50\x51\x53\x87\x95\xf5",
                            20);
  store.Put(QStringLiteral("groups"), 4, {{2, "Arvioijat"}, {1000, FakeDemoRights({{"pkhenk", oikeudet}})}});
  // The demo user's groups: a single group as a number, several as a list.
  const QByteArray ryhmat = store.Field(QStringLiteral("Passwd"), 1, 10);
  QList<QByteArray> rivit = fakesearch::MultiRows(ryhmat);
  if (rivit.isEmpty() && !ryhmat.isEmpty()) rivit << ryhmat;
  rivit << QByteArray(1, 4);
  QByteArray lista = fakeserver::Int16Le(static_cast<int>(rivit.size()));
  for (const QByteArray& r : rivit) lista += fakeserver::Len16(r);
  store.PutField(QStringLiteral("Passwd"), 1, 10, lista);
}

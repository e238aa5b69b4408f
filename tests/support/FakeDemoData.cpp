#include "support/FakeDemoData.h"

#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace {

// One section of a group's rights record: the register's name and its
// rights, both with a 16-bit length.
QByteArray FakeDemoOikeusOsio(const QByteArray& kanta, const QByteArray& oikeudet) {
  return fakeserver::Int16Le(static_cast<int>(kanta.size())) + kanta + fakeserver::Int16Le(static_cast<int>(oikeudet.size())) + oikeudet;
}

TFakeRegister FakeDemoRegister(const QString& name, const QString& fi, const QString& sv, const QString& en) {
  TFakeRegister r;
  r.Name = name;
  r.Fi = fi;
  r.Sv = sv;
  r.En = en;
  return r;
}

}  // namespace

TFakeDemoInfo InstallFakeDemoData(TFakeRegistryServer& server) {
  TFakeDemoInfo info;
  info.User = QStringLiteral("demo");
  info.Password = QStringLiteral("demo1234");
  info.UserName = QStringLiteral("Demo Opettaja");
  info.School = QStringLiteral("Demokoulu");

  InstallFakeRegistryCommands(server);
  TFakeCardStore& store = TFakeCardStore::Install(server);
  server.SetReply("EVNT", "ok");

  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    TFakeUser demo;
    demo.Login = info.User;
    demo.Password = info.Password;
    demo.Card = 1;
    s.Users = {demo};
    s.Registers = {
        FakeDemoRegister(QStringLiteral("OppHenk"), QStringLiteral("Opiskelijat"), QStringLiteral("Studerande"),
                         QStringLiteral("Students")),
        FakeDemoRegister(QStringLiteral("Opettajat"), QStringLiteral("Opettajat"), QStringLiteral("Lärare"),
                         QStringLiteral("Teachers")),
        FakeDemoRegister(QStringLiteral("Kurssit"), QStringLiteral("Kurssit"), QStringLiteral("Kurser"),
                         QStringLiteral("Courses")),
        FakeDemoRegister(QStringLiteral("koulut"), QStringLiteral("Koulut"), QStringLiteral("Skolor"),
                         QStringLiteral("Schools")),
        FakeDemoRegister(QStringLiteral("KoulunTiedot"), QStringLiteral("Koulun tiedot"),
                         QStringLiteral("Skolans uppgifter"), QStringLiteral("School information")),
        FakeDemoRegister(QStringLiteral("Passwd"), QStringLiteral("Käyttäjät"), QStringLiteral("Användare"),
                         QStringLiteral("Users")),
        FakeDemoRegister(QStringLiteral("groups"), QStringLiteral("Käyttäjäryhmät"),
                         QStringLiteral("Användargrupper"), QStringLiteral("User groups")),
    };
  }
  server.SetServerVersion(29, 84, "4.65.2.1", "Demokaupunki");

  // The demo user: group 1, person 5, school 1.
  store.Put(QStringLiteral("Passwd"), 1,
            {{7, info.UserName.toLatin1()}, {10, QByteArray("\x01", 1)}, {12, fakeserver::Int32Le(5)}});
  // Group 1 opens the teaching registers with reading, editing and printing.
  const QByteArray oikeudet = FakeDemoOikeusOsio("opphenk", QByteArray("\x01\x02\x03", 3)) +
                              FakeDemoOikeusOsio("opettajat", QByteArray("\x01\x02\x03", 3)) +
                              FakeDemoOikeusOsio("kurssit", QByteArray("\x01\x02\x03", 3));
  store.Put(QStringLiteral("groups"), 1, {{1, "Opettajat"}, {1000, oikeudet}});
  store.Put(QStringLiteral("koulut"), 1, {{1, info.School.toLatin1()}});
  store.Put(QStringLiteral("KoulunTiedot"), 1, {{1, info.School.toLatin1()}});
  const std::map<int32_t, const char*> opiskelijat = {
      {1, "Aalto Aino"}, {2, "Berg Bertta"}, {3, "Carlsson Carl"}, {4, "Virtanen Ville"}};
  for (const auto& [n, nimi] : opiskelijat) store.Put(QStringLiteral("OppHenk"), n, {{1, nimi}});
  store.Put(QStringLiteral("Opettajat"), 5, {{1, info.UserName.toLatin1()}});
  store.Put(QStringLiteral("Kurssit"), 1, {{1, "Matematiikka 1"}});
  store.Put(QStringLiteral("Kurssit"), 2, {{1, "Äidinkieli 1"}});
  return info;
}

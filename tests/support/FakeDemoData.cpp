#include "support/FakeDemoData.h"

#include <QDateTime>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoHaut.h"
#include "support/FakeDemoKentat.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeDemoSiirrot.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryKayttajat.h"
#include "support/FakeRegistryKurssiSiirto.h"
#include "support/FakeRegistryOpinnot.h"
#include "support/FakeRegistryRemap.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistryTulostus.h"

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

// A server grid: "GRID", the row count, then per row its cell count and
// cells with 16-bit lengths.
QByteArray FakeDemoGrid(const std::vector<QStringList>& rows) {
  QByteArray out("GRID");
  out += fakeserver::Int16Le(static_cast<int>(rows.size()));
  for (const QStringList& row : rows) {
    out += fakeserver::Int16Le(static_cast<int>(row.size()));
    for (const QString& cell : row) out += fakeserver::Text16(cell);
  }
  return out;
}

// Local time as the user list carries it, Minutes before now.
QString FakeDemoAika(const QDateTime& now, int minutes) {
  return now.addSecs(-60LL * minutes).toString(Qt::ISODateWithMs);
}

QString FakeDemoPvm(const QDateTime& t) { return t.toString(QStringLiteral("dd.MM.yyyy hh:mm")); }

}  // namespace

// The grade cards ("Arvosana" 4-10, S and H), ten course types ("KurType")
// and thirty courses of the demo school.
static void InstallFakeDemoGrades(TFakeCardStore& store) {
  // Grade cards: 4..10 numeric (value text, number, counts in scope and
  // averages, scale 1; 4 fails), then S (passed) and H (failed), which count
  // in scope only.
  const QByteArray kylla("1");
  for (int32_t a = 4; a <= 10; ++a) {
    std::map<int32_t, QByteArray> kentat = {{2, QByteArray::number(a)}, {3, QByteArray::number(a)}, {4, kylla},
                                            {5, kylla}, {7, fakeserver::Int32Le(1)}};
    if (a == 4) kentat[6] = kylla;
    store.Put(QStringLiteral("Arvosana"), a - 3, kentat);
  }
  store.Put(QStringLiteral("Arvosana"), 8, {{2, "S"}, {4, kylla}, {7, fakeserver::Int32Le(2)}, {10, "Suoritettu"}});
  store.Put(QStringLiteral("Arvosana"), 9,
            {{2, "H"}, {6, kylla}, {7, fakeserver::Int32Le(2)}, {10, "Hyl\xe4tty"}});
  // Ten course types with their colours (fill and text as "#RRGGBB").
  const char* const tyypit[] = {"Pakollinen", "Syventävä", "Soveltava", "Valinnainen", "Lukiodiplomi",
                                "Teemaopinto", "Ammatillinen", "Yhteinen", "Vapaasti valittava", "Muu"};
  const char* const varit[] = {"#C0E0FF", "#C0FFC0", "#FFFFC0", "#FFE0C0", "#E0C0FF",
                               "#C0FFFF", "#FFC0C0", "#E0E0E0", "#F0F0C0", "#D0D0D0"};
  for (int32_t t = 1; t <= 10; ++t) {
    const QByteArray vari = QByteArray(varit[t - 1]);
    store.Put(QStringLiteral("KurType"), t,
              {{2, QString::fromUtf8(tyypit[t - 1]).toLatin1()},
               {5, fakeserver::Len16(vari) + fakeserver::Len16("#000000")},
               {10, t == 1 || t == 8 ? kylla : QByteArray()},
               {11, t != 1 ? kylla : QByteArray()}});
  }
  // Thirty courses in ten subjects, each with its type, scope and scale.
  const char* const aineet[] = {"Matematiikka", "Äidinkieli", "Englanti", "Ruotsi", "Historia",
                                "Fysiikka", "Kemia", "Biologia", "Maantieto", "Liikunta"};
  for (int32_t k = 3; k <= 32; ++k) {
    const int32_t aine = (k - 3) % 10;
    const int32_t osa = (k - 3) / 10 + 1;
    const QString nimi = QStringLiteral("%1 %2").arg(QString::fromUtf8(aineet[aine])).arg(osa);
    store.Put(QStringLiteral("Kurssit"), k,
              {{2, nimi.toLatin1()},
               {3, "2"},
               {4, QStringLiteral("%1%2").arg(QString::fromUtf8(aineet[aine]).left(3).toUpper()).arg(osa).toLatin1()},
               {7, fakeserver::Int32Le(osa == 3 ? 4 : 1)},
               {11, fakeserver::Int32Le(1)},
               {21, fakeserver::Int32Le(2 | (1 << 16))}});  // 2/1 credits
  }
}

TFakeDemoInfo InstallFakeDemoData(TFakeRegistryServer& server) {
  TFakeDemoInfo info;
  info.User = QStringLiteral("demo");
  info.Password = QStringLiteral("demo1234");
  info.UserName = QStringLiteral("Demo Opettaja");
  info.School = QStringLiteral("Demokoulu");
  info.LimitedUser = QStringLiteral("rajattu");
  info.LimitedPassword = QStringLiteral("rajattu1234");
  info.LimitedCard = 2;
  info.LimitedGroup = 2;
  info.AdminUser = QStringLiteral("paakayttaja");
  info.AdminPassword = QStringLiteral("paa1234");

  InstallFakeRegistryCommands(server);
  TFakeCardStore& store = TFakeCardStore::Install(server);
  // Edit locks and saves, so that a register window opens and saves cards.
  TFakeSaveStore::Install(server);
  server.SetReply("EVNT", "ok");

  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    TFakeUser demo;
    demo.Login = info.User;
    demo.Password = info.Password;
    demo.Card = 1;
    TFakeUser rajattu;
    rajattu.Login = info.LimitedUser;
    rajattu.Password = info.LimitedPassword;
    rajattu.Card = info.LimitedCard;
    TFakeUser paa;
    paa.Login = info.AdminUser;
    paa.Password = info.AdminPassword;
    paa.Card = 3;
    s.Users = {demo, rajattu, paa};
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
        FakeDemoRegister(QStringLiteral("Arvosana"), QStringLiteral("Arvosanat"), QStringLiteral("Vitsord"),
                         QStringLiteral("Grades")),
        FakeDemoRegister(QStringLiteral("KurType"), QStringLiteral("Kurssityypit"), QStringLiteral("Kurstyper"),
                         QStringLiteral("Course types")),
        // The curriculum and study records of the demo students.
        FakeDemoRegister(QStringLiteral("Opsi"), QStringLiteral("Opetussuunnitelmat"), QStringLiteral("Läroplaner"),
                         QStringLiteral("Curricula")),
        FakeDemoRegister(QStringLiteral("OppSuor"), QStringLiteral("Opintosuoritukset"),
                         QStringLiteral("Studieprestationer"), QStringLiteral("Study records")),
        FakeDemoRegister(QStringLiteral("OptHenk"), QStringLiteral("Opettajatiedot"), QStringLiteral("Lärarinfo"),
                         QStringLiteral("Teacher details")),
        FakeDemoRegister(QStringLiteral("suornaytot"), QStringLiteral("Näytöt"), QStringLiteral("Yrkesprov"),
                         QStringLiteral("Demonstrations")),
        FakeDemoRegister(QStringLiteral("suortopit"), QStringLiteral("Työssäoppimisjaksot"),
                         QStringLiteral("Perioder i arbetslivet"), QStringLiteral("On-the-job periods")),
        FakeDemoRegister(QStringLiteral("suorhyvluvut"), QStringLiteral("Hyväksiluvut"),
                         QStringLiteral("Tillgodoräknanden"), QStringLiteral("Recognitions")),
        FakeDemoRegister(QStringLiteral("lkasteet"), QStringLiteral("Luokka-asteet"), QStringLiteral("Årskurser"),
                         QStringLiteral("Grade levels")),
    };
  }
  server.SetServerVersion(29, 84, "4.65.2.1", "Demokaupunki");

  // The demo user: group 1, person 5, school 1.
  store.Put(QStringLiteral("Passwd"), 1,
            {{7, info.UserName.toLatin1()}, {10, QByteArray("\x01", 1)}, {12, fakeserver::Int32Le(5)}});
  // Group 1 opens the teaching registers with reading, editing and printing,
  // and may list the users and change the password (general rights 2, 3).
  const QByteArray luku("\x01\x02\x03", 3);
  store.Put(QStringLiteral("groups"), 1,
            {{1, "Opettajat"},
             {1000, FakeDemoRights({{"opphenk", luku}, {"opettajat", luku}, {"kurssit", luku},
                                    {"muutoikeudet", QByteArray("\x02\x03", 2)}})}});
  // The limited user: group 2 opens the courses only.
  store.Put(QStringLiteral("Passwd"), info.LimitedCard,
            {{7, QByteArray("Rami Rajattu")}, {10, QByteArray("\x02", 1)}, {12, fakeserver::Int32Le(6)}});
  store.Put(QStringLiteral("groups"), info.LimitedGroup,
            {{1, "Kurssisihteerit"}, {1000, FakeDemoRights({{"kurssit", luku}})}});
  // The administrator: group 3 has all rights.
  store.Put(QStringLiteral("Passwd"), 3,
            {{7, QByteArray("P\xe4\xe4k\xe4ytt\xe4j\xe4")}, {10, QByteArray("\x03", 1)},
             {12, fakeserver::Int32Le(7)}});
  store.Put(QStringLiteral("groups"), 3,
            {{1, "P\xe4\xe4k\xe4ytt\xe4j\xe4t"}, {1000, FakeDemoRights({{"muutoikeudet", QByteArray("\x01", 1)}})}});
  store.Put(QStringLiteral("koulut"), 1, {{1, info.School.toLatin1()}});
  {
    // The stored 3-byte date: year in 15 bits, month in 4, day in 5.
    auto pvm = [](unsigned y, unsigned m, unsigned d) {
      QByteArray b(3, '\0');
      b[0] = static_cast<char>(y >> 7);
      b[1] = static_cast<char>(((y & 0x7F) << 1) | ((m >> 3) & 1));
      b[2] = static_cast<char>(((m & 7u) << 5) | d);
      return b;
    };
    // School year 2026-2027 and its terms (school-year start and end,
    // autumn end, spring start) for the period import.
    store.Put(QStringLiteral("KoulunTiedot"), 1,
              {{1, info.School.toLatin1()},
               // The school's name and its official number, as the exports name files.
               {2, info.School.toLatin1()},
               {5, QByteArray("00990")},
               {100, QByteArray("2026-2027")},
               {115, pvm(2026, 8, 10)},
               {116, pvm(2027, 6, 4)},
               {117, pvm(2026, 12, 18)},
               {118, pvm(2027, 1, 7)}});
  }
  // Field 1 of a student or course card is its archive flag: the names
  // are in fields 2 and 3 (students) and 2 (courses).
  const std::map<int32_t, std::pair<const char*, const char*>> opiskelijat = {
      {1, {"Aalto", "Aino"}}, {2, {"Berg", "Bertta"}}, {3, {"Carlsson", "Carl"}}, {4, {"Virtanen", "Ville"}}};
  for (const auto& [n, nimi] : opiskelijat)
    store.Put(QStringLiteral("OppHenk"), n, {{2, nimi.first}, {3, nimi.second}});
  store.Put(QStringLiteral("Opettajat"), 5, {{1, info.UserName.toLatin1()}});
  store.Put(QStringLiteral("Kurssit"), 1, {{2, "Matematiikka 1"}});
  store.Put(QStringLiteral("Kurssit"), 2, {{2, "Äidinkieli 1"}});
  // Thirty courses with types, scopes and scales; the course picker finds
  // them (not archived, the name in 2 and an extent in 3).
  InstallFakeDemoGrades(store);
  InstallFakeDemoOpsi(store);
  // Course summaries, grades and the recomputation of calculated grades.
  InstallFakeRegistryOpinnotKomennot(server);
  // The card forms of students, teachers and courses, and their link texts
  // and summary values.
  InstallFakeRegistryGetp(server);
  InstallFakeRegistryRemap(server);
  // The course transfer of the timetable's registry import.
  InstallFakeRegistryKurssiSiirto(server);
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    InstallFakeDemoLomakkeet(store, s.Registers);
  }
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    InstallFakeDemoHaut(store, s.Registers);
  }
  // Transfer definitions and the card-data fetch of the exports.
  InstallFakeDemoSiirrot(server);
  InstallFakeDemoKentat(store);
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    InstallFakeDemoOppLajit(store, s.Registers);
  }
  // The students' curriculum and the course register's sort order, on the
  // cards made above.
  InstallFakeDemoOpsiLiitokset(store);
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.MessagebarItemsJson =
        R"([{"text":"Palvelimen huoltokatko perjantaina klo 16","info":"Palvelu ei ole k\u00e4ytett\u00e4viss\u00e4 klo 16-18."}])";
  }
  return info;
}

void InstallFakeDemoRunRights(TFakeRegistryServer& server, const TFakeDemoInfo& demo) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const QString ryhmat = QStringLiteral("groups");
  // Registers: reading, editing and printing (5), list printing (6),
  // searching (15) and the list's sort order (20).
  const QByteArray rekisterit("\x01\x02\x03\x05\x06\x0f\x14", 7);
  // The students' transfers (30) and deleting one's own export definitions
  // (32).
  const QByteArray opiskelijat = rekisterit + QByteArray("\x1e\x20", 2);
  store.PutField(ryhmat, 1, 1000,
                 FakeDemoRights({{"opphenk", opiskelijat}, {"opettajat", rekisterit}, {"kurssit", rekisterit},
                                 {"muutoikeudet", QByteArray("\x02\x03", 2)}}));
  // Timetabling: reading (2), printing (3, 14-17, 23), selections (4),
  // data in and out (5, 6), backups (7), scheduling (9, 13, 20, 21), base
  // data (12, 22), grouping and trays (18, 19). Not the file settings,
  // versions or connection keys: those stay the administrator's.
  const QByteArray vakri("\x02\x03\x04\x05\x06\x07\x09\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17", 19);
  const std::pair<int32_t, QByteArray> lisat[] = {
      {1, vakri}, {demo.LimitedGroup, QByteArray("\x02", 1)},
      {3, QByteArray("\x01", 1)}};
  for (const auto& [ryhma, oikeudet] : lisat)
    store.PutField(ryhmat, ryhma, 1000, store.Field(ryhmat, ryhma, 1000) + FakeDemoRights({{"vakrioikeudet", oikeudet}}));
}

void InstallFakeDemoOpiskelijat(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const char* const sukunimet[] = {"Heikkinen", "Koskinen", "Laine", "Lehtonen", "Mattila", "Niemi",
                                   "Nieminen", "Ojala", "Peltonen", "Rantanen", "Salminen", "Tuominen"};
  const char* const etunimet[] = {"Anna", "Eero", "Helmi", "Iida", "Juho", "Leo",
                                  "Mikael", "Noora", "Oona", "Sofia", "Topi", "Veeti"};
  const char* const kunnat[] = {"Espoo", "Espoo", "Espoo", "Vantaa", "Espoo", "Helsinki"};
  for (int32_t n = 5; n <= 40; ++n) {
    const int i = n - 5;
    std::map<int32_t, QByteArray> kortti = {{2, QByteArray(sukunimet[i % 12])},
                      {3, QByteArray(etunimet[(i * 5) % 12])},
                      {8, QByteArray(kunnat[i % 6])},
                      {11, QByteArray::number(1000 + n)}};
    if (n % 7 == 0) kortti[1] = "1";
    // A valid identity code (packed birth date and tail), the same birth
    // date and the sex its individual number gives (odd men, even women).
    {
      const unsigned vuosi = 2008 + static_cast<unsigned>(n % 3), kk = 1 + static_cast<unsigned>(n % 12),
                     pv = 1 + static_cast<unsigned>(n % 28);
      const int yksilo = 100 + 2 * n + (n % 2);
      const QByteArray alku = QByteArray::number(pv).rightJustified(2, '0') +
                              QByteArray::number(kk).rightJustified(2, '0') +
                              QByteArray::number(vuosi % 100).rightJustified(2, '0') + QByteArray::number(yksilo);
      const char tarkiste = "0123456789ABCDEFHJKLMNPRSTUVWXY"[alku.toLongLong() % 31];
      kortti[4] = fakeserver::FakePvm(vuosi, kk, pv) + QByteArray::number(yksilo) + tarkiste;
      kortti[5] = fakeserver::FakePvm(vuosi, kk, pv);
      kortti[6] = QByteArray(1, static_cast<char>(yksilo % 2 ? 1 : 2));
    }
    store.Put(QStringLiteral("OppHenk"), n, kortti);
  }
}

QByteArray FakeDemoRights(const QList<QPair<QByteArray, QByteArray>>& sections) {
  QByteArray out;
  for (const auto& [kanta, oikeudet] : sections) out += FakeDemoOikeusOsio(kanta, oikeudet);
  return out;
}

void FakePushInfo(TFakeRegistryServer& server, const QString& text) {
  server.PushMessage("INF", fakeserver::Len32(text.toLatin1()));
}

void FakePushDisconnect(TFakeRegistryServer& server, const QString& reason) {
  server.PushMessage("DIE", reason.toLatin1());
}

void FakePushCardsDeleted(TFakeRegistryServer& server, const QString& kanta, const QList<int32_t>& cards) {
  QByteArray numerot;
  for (int32_t c : cards) numerot += fakeserver::Int32Le(c);
  server.PushMessage("RMC", fakeserver::Len16(kanta.toLatin1()) + fakeserver::Len32(numerot));
}

void FakePushCardChanged(TFakeRegistryServer& server, const QString& kanta, int32_t number) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  server.PushMessage("KCH", fakeserver::Len16(kanta.toLatin1()) + fakeserver::Len32(store.CardBytes(kanta, number)));
}

void InstallFakeDemoActivity(TFakeRegistryServer& server) {
  const QDateTime now = QDateTime::currentDateTime();
  // The school's other users; the ones who log in come after them.
  auto kayttajat = std::make_shared<TFakeRegistryKayttajat>(server);
  kayttajat->SetKayttajat({
      {QStringLiteral("{6B1F3C2A-0D4E-4A57-9E21-3C5D7A8B9001}"), QStringLiteral("Sari Laine"),
       QStringLiteral("10.12.2.10"), FakeDemoAika(now, 2)},
      {QStringLiteral("{6B1F3C2A-0D4E-4A57-9E21-3C5D7A8B9002}"), QStringLiteral("Liisa Koskinen"),
       QStringLiteral("10.12.4.31"), FakeDemoAika(now, 14)},
      {QStringLiteral("{6B1F3C2A-0D4E-4A57-9E21-3C5D7A8B9003}"), QStringLiteral("Matti Heikkinen"),
       QStringLiteral("10.12.4.57"), FakeDemoAika(now, 72)},
      {QStringLiteral("{6B1F3C2A-0D4E-4A57-9E21-3C5D7A8B9004}"), QStringLiteral("Pekka Salo"),
       QStringLiteral("10.12.2.14"), QString()},
  });
  TFakeCardStore& store = server.State<TFakeCardStore>();
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Without identifiers of their own every client would be the user's own.
    s.UniqueClientIds = true;
    s.OnLogin = [kayttajat, &store](const TFakeUser& u, const QString& id) {
      QString nimi = fakeserver::DecodeText(store.Field(QStringLiteral("Passwd"), u.Card, 7));
      if (nimi.isEmpty()) nimi = u.Login;
      kayttajat->AddKayttaja({id, nimi, QStringLiteral("127.0.0.1"),
                              QDateTime::currentDateTime().toString(Qt::ISODateWithMs)});
    };
  }

  const QString koulu = QStringLiteral("Demokoulu");
  server.SetReply("SMTP", FakeDemoGrid({{koulu, QStringLiteral("smtp.demokaupunki.fi"), QStringLiteral("587"),
                                         QStringLiteral("Kyllä"), QStringLiteral("128"), QStringLiteral("OK"),
                                         FakeDemoPvm(now.addSecs(-23 * 60))},
                                        {QStringLiteral("Demolukio"), QStringLiteral("smtp.demokaupunki.fi"),
                                         QStringLiteral("587"), QStringLiteral("Kyllä"), QStringLiteral("37"),
                                         QStringLiteral("OK"), FakeDemoPvm(now.addSecs(-95 * 60))}}));
  // A connection's row, then a row per message below it.
  std::vector<QStringList> sms = {{koulu, QStringLiteral("sms.operaattori.fi"), QStringLiteral("2775"),
                                   QStringLiteral("Kyllä"), QStringLiteral("42"), QStringLiteral("2"),
                                   QStringLiteral("OK"), FakeDemoPvm(now.addSecs(-40 * 60))}};
  const char* const gsm[] = {"+358 40 123 4567", "+358 50 765 4321", "+358 44 222 3344", "+358 45 987 6543"};
  for (int i = 0; i < 4; ++i) {
    const QDateTime lahetetty = now.addSecs(-40 * 60 - i * 3 * 3600);
    sms.push_back({QString(), QString::number(5000 + i * 7), QString::fromLatin1(gsm[i]), FakeDemoPvm(lahetetty),
                   FakeDemoPvm(lahetetty.addDays(1)), i < 2 ? QStringLiteral("Ei") : QStringLiteral("Kyllä"),
                   QStringLiteral("Ei")});
  }
  server.SetReply("SMPP", FakeDemoGrid(sms));
  server.SetReply("SIGN", FakeDemoGrid({{koulu, QStringLiteral("3"), QStringLiteral("17")},
                                        {QStringLiteral("Demolukio"), QStringLiteral("1"), QStringLiteral("5")}}));
}

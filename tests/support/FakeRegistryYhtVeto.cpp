#include "support/FakeRegistryYhtVeto.h"

#include <QStringList>

#include "support/FakeRegistryServer.h"
#include "support/FakeRegistryTyopaivat.h"

QByteArray FakeYhtVetoGrid() {
  return FakeTyopaivaGrid({
      {QStringLiteral("Opiskelija"), QStringLiteral("MAA1"), QStringLiteral("MAA2"), QStringLiteral("ENA1"),
       QStringLiteral("ÄI1"), QStringLiteral("Keskiarvo")},
      {QStringLiteral("Aalto Aino"), QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("10"),
       QStringLiteral("9"), QStringLiteral("9,00")},
      {QStringLiteral("Berg Bertta"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("8"),
       QStringLiteral("7"), QStringLiteral("7,50")},
      {QStringLiteral("Carlsson Carl"), QStringLiteral("6"), QStringLiteral("S"), QStringLiteral("7"),
       QStringLiteral("8"), QStringLiteral("7,00")},
      {QStringLiteral("Virtanen Ville"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("H"),
       QStringLiteral("8"), QStringLiteral("8,33")},
      {QStringLiteral("Yhteensä"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"),
       QStringLiteral("4"), QStringLiteral("7,96")},
  });
}

// The summary kind of a request: the method number after the option set
// (decimal digits); -1 when there are none.
static int MenetelmaNumero(const QByteArray& Pyynto) {
  int n = -1;
  for (int i = 2; i < Pyynto.size() && Pyynto[i] >= '0' && Pyynto[i] <= '9'; ++i)
    n = (n < 0 ? 0 : n * 10) + (Pyynto[i] - '0');
  return n;
}

QByteArray FakeYhtVetoGrid(int Menetelma) {
  auto L = [](std::initializer_list<const char*> t) {
    QStringList r;
    for (const char* s : t) r << QString::fromUtf8(s);
    return r;
  };
  switch (Menetelma) {
    case 4:
    case 5:  // choices of the demo students' courses, with study weeks
      return FakeTyopaivaGrid({L({"Opiskelija", "MAA1", "MAA2", "ENA1", "ÄI1", "Valintoja", "Opintoviikot"}),
                               L({"Aalto Aino", "x", "x", "x", "x", "4", "4"}),
                               L({"Berg Bertta", "x", "x", "", "x", "3", "3"}),
                               L({"Carlsson Carl", "x", "", "x", "x", "3", "3"}),
                               L({"Virtanen Ville", "x", "x", "x", "", "3", "3"}),
                               L({"Yhteensä", "4", "3", "3", "3", "13", "13"})});
    case 2:
    case 3:
    case 8:  // absences by the demo classifications
      return FakeTyopaivaGrid({L({"Opiskelija", "Luvallinen", "Luvaton", "Myöhästyminen", "Sairaus", "Yhteensä"}),
                               L({"Aalto Aino", "2", "0", "1", "3", "6"}),
                               L({"Berg Bertta", "0", "1", "0", "2", "3"}),
                               L({"Carlsson Carl", "1", "2", "3", "0", "6"}),
                               L({"Virtanen Ville", "0", "0", "2", "1", "3"}),
                               L({"Yhteensä", "3", "3", "6", "6", "18"})});
    case 6:
    case 7:  // counts and averages by course
      return FakeTyopaivaGrid({L({"Kurssi", "Valintoja", "Suorituksia", "Keskiarvo"}),
                               L({"MAA1", "4", "4", "7,50"}),
                               L({"MAA2", "3", "3", "8,33"}),
                               L({"ENA1", "3", "2", "8,50"}),
                               L({"ÄI1", "3", "3", "8,00"}),
                               L({"Yhteensä", "13", "12", "8,04"})});
    case 9:  // behaviour grades
      return FakeTyopaivaGrid({L({"Oppilas", "Käytös", "Keskiarvo"}),
                               L({"Aalto Aino", "9", "9,00"}),
                               L({"Berg Bertta", "8", "8,00"}),
                               L({"Carlsson Carl", "7", "7,00"}),
                               L({"Virtanen Ville", "9", "9,00"}),
                               L({"Yhteensä", "4", "8,25"})});
    default:
      return FakeYhtVetoGrid();
  }
}

TFakeYhtVeto& InstallFakeRegistryYhtVeto(TFakeRegistryServer& Server) {
  TFakeYhtVeto& tila = Server.State<TFakeYhtVeto>();
  Server.SetHandler("AYHT", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    TFakeYhtVeto& t = s.State<TFakeYhtVeto>();
    std::lock_guard<std::mutex> hold(t.Mutex);
    t.Pyynnot.push_back(req.Payload);
    if (t.Virhe) {
      t.Virhe = false;
      return TFakeReply::Of("ERROR");
    }
    return TFakeReply::Of(t.VastausAsetettu ? t.Vastaus : FakeYhtVetoGrid(MenetelmaNumero(req.Payload)));
  });
  return tila;
}

#include "support/FakeDemoKansalliset.h"

#include <QList>
#include <QRegularExpression>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistryYoTuonti.h"
#include "support/FakeSearchLines.h"

using fakeserver::FakeMulti;
using fakeserver::FakePvm;
using fakeserver::TFakeParams;

// ---------------------------------------------------------------------------
// TFakeYhteishaku

void TFakeYhteishaku::SetVastaus(const QByteArray& Rivit) {
  std::lock_guard<std::mutex> hold(FMutex);
  FVastaus = Rivit;
}

QByteArray TFakeYhteishaku::Vastaus() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FVastaus;
}

QStringList TFakeYhteishaku::Haut() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FHaut;
}

void TFakeYhteishaku::LisaaHaku(const QString& Haku) {
  std::lock_guard<std::mutex> hold(FMutex);
  FHaut << Haku;
}

namespace fakekansalliset {

QByteArray Hetu(const char* Teksti) { return QByteArray(Teksti); }

QByteArray Hetu(int Vuosi, int Kk, int Pv, int Yksilo) {
  const QByteArray pvm = QByteArray::number(Pv).rightJustified(2, '0') + QByteArray::number(Kk).rightJustified(2, '0') +
                         QByteArray::number(Vuosi % 100).rightJustified(2, '0');
  const QByteArray nro = QByteArray::number(Yksilo).rightJustified(3, '0');
  const char tarkiste = "0123456789ABCDEFHJKLMNPRSTUVWXY"[(pvm + nro).toLongLong() % 31];
  return pvm + (Vuosi >= 2000 ? 'A' : '-') + nro + tarkiste;
}

QByteArray Luku(int32_t Arvo) { return QByteArray(1, static_cast<char>(Arvo)); }

QByteArray Linkki(int32_t Kortti) { return fakeserver::Int32Le(Kortti); }

namespace {

// A valid identity code of 2005 with the individual number Nro (100..899).
QByteArray HetuNumerolla(int32_t Nro) { return Hetu(2005, 1 + (Nro / 28) % 12, 1 + Nro % 28, 100 + (Nro % 800)); }

}  // namespace

std::map<int32_t, QByteArray> Lukiolainen() {
  return {{2, "Lahtinen"},
          {3, "Lotta"},
          {5, Hetu("120304A1235")},
          {6, Luku(2)},
          {44, Linkki(1)},
          {174, Luku(1)},
          {234, Luku(1)},
          {257, FakePvm(2023, 8, 15)},
          {163, "1"},
          {1690, FakeMulti({"2024-2025", "2025-2026"})},
          {1691, FakeMulti({Luku(1), Luku(4)})},
          {1692, FakeMulti({Luku(1), Luku(1)})}};
}

std::map<int32_t, QByteArray> KelaOpiskelija(int32_t Nro) {
  const char* const sukunimet[] = {"Heikkinen", "Korhonen", "Mäkinen", "Nieminen", "Järvinen", "Lehtonen"};
  const char* const etunimet[] = {"Aino", "Eetu", "Sanni", "Onni", "Elli", "Väinö"};
  const int i = Nro % 6;
  return {{2, QByteArray(sukunimet[i])},
          {3, QByteArray(etunimet[(i + 1) % 6])},
          {5, HetuNumerolla(Nro)},
          {6, Luku(Nro % 2 ? 1 : 2)},
          {15, FakeMulti({Linkki(1)})},
          {200, FakePvm(2023, 8, 14)},
          {203, FakePvm(2026, 5, 29)},
          {226, Linkki(1 + Nro % 2)}};
}

}  // namespace fakekansalliset

using namespace fakekansalliset;

namespace {

// The joint application's grade rows of the demo: two pupils of 9A, one
// who did not complete, a server error and two count lines.
const char* const kDemoYhteishaku =
    ";;010505A123X;;Heikkinen;Aino Maria;Aino;perusopetus;01234;2027-06-01;FI;0;;0;"
    "AI;9;;;;;A1;8;\"9,8\";;EN;;B1;7;;;SV;;MA;10;;;;;KU;8;;;;\r\n"
    ";;020605A234Y;1.2.246.562.24.12345678901;Korhonen;Eetu;Eetu;perusopetus;01234;2027-06-01;FI;1;;0;"
    "AI;5;;;;\r\n"
    "ERR103#Arvosana puuttuu: MA\r\n"
    "INF\"AI Äidinkieli\";2;0;0;0;2\r\n"
    "INF\"MA Matematiikka\";1;0;0;0;1\r\n";

// A display line on one card, following links ("K226^K60") and showing
// dates as texts; the plain lines go to the handler found before.
void AsennaLinkkiRivit(TFakeRegistryServer& Server, TFakeCardStore& Store) {
  const TFakeHandler aiempi = Server.Handler("GETP");
  TFakeCardStore* s = &Store;
  Server.SetHandler("GETP", [s, aiempi](const TFakeRequest& req, TFakeRegistryServer& server) {
    const TFakeParams p = fakeserver::ParseParams(req.Payload);
    const QString lauseke = p.TextAt(1);
    // A lone field of dates, identity codes, choices or fractions shows
    // its value as text too, as the server does.
    static const QRegularExpression yksiKentta(QStringLiteral("^K(\\d+)$"));
    const QRegularExpressionMatch m = yksiKentta.match(lauseke.trimmed());
    const int32_t tyyppi = m.hasMatch() ? s->FieldType(p.TextAt(0), m.captured(1).toInt()) : 0;
    const bool naytettava = m.hasMatch() && ((tyyppi % 10 >= 2 && tyyppi % 10 <= 5 && tyyppi < 20) ||
                                             s->IsDateField(p.TextAt(0), m.captured(1).toInt()));
    if (!p.RawAt(4).isEmpty() ||
        (!naytettava && !lauseke.contains(QLatin1Char('^')) && !lauseke.contains(QLatin1Char('['))))
      return aiempi ? aiempi(req, server) : TFakeReply::Of("ERROR");
    const QByteArray arvo = naytettava ? fakesearch::EvaluateShown(*s, p.TextAt(0), p.IntAt(2), lauseke)
                                       : fakesearch::Evaluate(*s, p.TextAt(0), p.IntAt(2), lauseke);
    TFakeParams r;
    r.Int(0).Text(fakeserver::DecodeText(arvo));
    return TFakeReply::Of(r.Build());
  });
}

void Koodit(TFakeCardStore& Store, const QString& Kanta, const QList<QPair<const char*, const char*>>& Rivit) {
  int32_t n = 0;
  for (const auto& [koodi, nimi] : Rivit) {
    ++n;
    Store.PutField(Kanta, n, 3, QByteArray(koodi));
    if (Store.Field(Kanta, n, 2).isEmpty()) Store.PutField(Kanta, n, 2, QByteArray(nimi));
  }
}

}  // namespace

void InstallFakeRegistryYhteishaku(TFakeRegistryServer& Server) {
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  TFakeYhteishaku* y = &Server.State<TFakeYhteishaku>();
  if (y->Vastaus().isEmpty()) y->SetVastaus(kDemoYhteishaku);
  // The request: "YH15" and the class search as a 16-bit-length text.
  Server.SetHandler("YH15", [y](const TFakeRequest& req, TFakeRegistryServer&) {
    const int pituus = static_cast<uint16_t>(fakeserver::ReadInt16Le(req.Payload, 0));
    y->LisaaHaku(fakeserver::DecodeText(req.Payload.mid(2, pituus)));
    return TFakeReply::Of(y->Vastaus());
  });
  fakesearch::Install(Server, store);
  AsennaLinkkiRivit(Server, store);
  // The links and dates the transfers read.
  const QString opp = QStringLiteral("opphenk");
  const QList<QPair<int32_t, const char*>> linkit = {{8, "lk"},       {9, "lkasteet"},      {15, "kouluntiedot"},
                                                     {43, "kielet"},  {44, "kielet"},       {50, "maat"},
                                                     {52, "maat"},    {60, "kunnat"},       {210, "pohjakoul"},
                                                     {226, "tutkinnot"}, {240, "laajuudet"}};
  for (const auto& [kentta, kohde] : linkit) store.SetLink(opp, kentta, QString::fromLatin1(kohde));
  store.SetLink(QStringLiteral("tutkinnot"), 240, QStringLiteral("laajuudet"));
  store.SetLink(QStringLiteral("kouluntiedot"), 43, QStringLiteral("kielet"));
  store.SetLink(QStringLiteral("kouluntiedot"), 40, QStringLiteral("kunnat"));
  store.SetLink(opp, 62, QStringLiteral("kunnat"));
  for (int32_t pvm : {200, 259}) store.SetDateField(opp, pvm);
}

void InstallFakeDemoKansalliset(TFakeRegistryServer& Server) {
  InstallFakeRegistryYhteishaku(Server);
  InstallFakeRegistryYoTuonti(Server);
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  // The qualifications register, which schools keep themselves: in the
  // demo only the fields the transfers read, and not listed.
  {
    TFakeRegistryState& s = Server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    if (!s.FindRegister(QStringLiteral("tutkinnot"))) {
      TFakeRegister r;
      r.Name = QStringLiteral("tutkinnot");
      r.Fi = r.Sv = r.En = QStringLiteral("hide");
      s.Registers.push_back(r);
    }
  }
  {
    auto kentta = [](int32_t Nro, int32_t Tyyppi, const char* Nimi, const char* Linkki = "") {
      fakeserver::TFakeKentta k;
      k.Numero = Nro;
      k.Tyyppi = Tyyppi;
      k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
      k.LinkKanta = QString::fromLatin1(Linkki);
      if (!k.LinkKanta.isEmpty()) k.LinkMuoto = QStringLiteral("K2");
      return k;
    };
    store.Put(QStringLiteral("tutkinnot"), 0,
              fakeserver::FakeNollaKortti({kentta(1, 6, "Arkistoitu"), kentta(2, 0, "Tutkinto"),
                                           kentta(3, 0, "Tutkintokoodi"), kentta(5, 0, "Laajuus"), kentta(10, 0, "Yhteishaun koodi"), kentta(11, 0, "Koulutuskoodi"),
                                           kentta(60, 0, "Lisäkoulutus"),
                                           kentta(240, -1, "Laajuusyksikkö", "laajuudet")}));
  }
  // The school's codes: Kela's record identifier and institution code, the
  // statistics institution code, the joint application's school and region
  // and the language of instruction.
  const QString koulu = QStringLiteral("KoulunTiedot");
  const std::pair<int32_t, QByteArray> koulunKentat[] = {
      {12, "Demokoulun ammattiopisto"}, {200, "01234"}, {201, "54321"}, {202, "01234"},
      {205, "1234"},                    {206, "01"},    {43, fakekansalliset::Linkki(1)},
      {40, fakekansalliset::Linkki(1)}};
  for (const auto& [kentta, arvo] : koulunKentat) store.PutField(koulu, 1, kentta, arvo);

  Koodit(store, QStringLiteral("kunnat"), {{"837", "Tampere"}, {"091", "Helsinki"}, {"049", "Espoo"}});
  Koodit(store, QStringLiteral("kielet"), {{"fi", "suomi"}, {"sv", "ruotsi"}, {"en", "englanti"}});
  Koodit(store, QStringLiteral("maat"), {{"246", "Suomi"}, {"752", "Ruotsi"}});
  Koodit(store, QStringLiteral("pohjakoul"), {{"1", "Perusopetus"}, {"2", "Lukio"}});
  Koodit(store, QStringLiteral("laajuudet"), {{"180", "180 osaamispistettä"}, {"240", "240 opintopistettä"}});
  // The polytechnic files' codes: degree titles, specialisations,
  // programmes, the kindergarten-teacher qualification and interruption
  // reasons.
  Koodit(store, QStringLiteral("tutknimike"), {{"123", "Insinööri (AMK)"}, {"12", "Tradenomi"}});
  Koodit(store, QStringLiteral("suuntvaiht"), {{"12345", "Ohjelmistotekniikka"}});
  Koodit(store, QStringLiteral("koulohjelmat"),
         {{"1234", "Tietotekniikan koulutusohjelma"}, {"123", "Liiketalouden koulutusohjelma"}});
  Koodit(store, QStringLiteral("kesksyyt"), {{"3", "Siirtyi toiseen koulutukseen"}, {"6", "Muu syy"}});
  store.Put(QStringLiteral("patevyydet"), 1, {{2, "Lastentarhanopettaja"}, {5, "2"}});
  // Qualifications: the joint application code (10), the scope (5) and
  // whether it is a further qualification (60).
  store.Put(QStringLiteral("tutkinnot"), 1, {{2, "Sähkö- ja automaatioalan perustutkinto"}, {10, "351"},
                                             {5, "180"}, {60, "0"}});
  store.Put(QStringLiteral("tutkinnot"), 2, {{2, "Liiketalouden ammattitutkinto"}, {10, "458"}, {5, "150"},
                                             {60, "kyllä"}});
  // The education codes (11) of the statistics files.
  store.PutField(QStringLiteral("tutkinnot"), 1, 11, "351101");
  store.PutField(QStringLiteral("tutkinnot"), 2, 11, "45810");
  // The qualification codes (3) of the statistics files.
  store.PutField(QStringLiteral("tutkinnot"), 1, 3, "351101");
  store.PutField(QStringLiteral("tutkinnot"), 2, 3, "458101");
  // The ninth-grade class of the comprehensive school's pupils.
  if (store.Field(QStringLiteral("lkasteet"), 9, 2).isEmpty())
    store.PutField(QStringLiteral("lkasteet"), 9, 2, "9");
  store.Put(QStringLiteral("Lk"), kLuokka9A,
            {{2, "9A"}, {6, "Perusopetuksen 9. luokka"}, {9, Luku(9)}, {15, FakeMulti({fakekansalliset::Linkki(1)})}});

  // Graduated vocational students (Kela), a present and an interrupted
  // student of the university of applied sciences, post-selection
  // applicants and pupils of the ninth grade.
  const QString opp = QStringLiteral("OppHenk");
  for (int32_t n = kEnsimmainen; n < kEnsimmainen + 3; ++n) store.Put(opp, n, KelaOpiskelija(n));
  // A code with "XXXX" and sex woman: written with "9988".
  store.PutField(opp, kEnsimmainen + 2, 5, Hetu("150305-XXXX"));
  store.PutField(opp, kEnsimmainen + 2, 6, Luku(2));
  store.Put(opp, kEnsimmainen + 3,
            {{2, "Lahtinen"}, {3, "Lotta"}, {5, Hetu("120304A1235")}, {6, Luku(2)}, {200, FakePvm(2024, 8, 12)},
             {230, "1"}, {306, Luku(4)}});
  store.Put(opp, kEnsimmainen + 4,
            {{2, "Kallio"}, {3, "Kalle"}, {5, Hetu("030303A143R")}, {6, Luku(1)}, {200, FakePvm(2023, 8, 14)},
             {310, FakePvm(2026, 3, 31)}, {350, FakePvm(2026, 3, 31)}});
  // Post-selection applicants of 2026, spring.
  store.Put(opp, kEnsimmainen + 5,
            {{2, "Salo"}, {3, "Saara"}, {5, Hetu("110110A123E")}, {6, Luku(2)}, {20, "Koulutie 5 B 12"},
             {21, "02100 ESPOO"}, {43, fakekansalliset::Linkki(1)}, {60, fakekansalliset::Linkki(3)}, {210, fakekansalliset::Linkki(1)}, {214, "2026"},
             {226, fakekansalliset::Linkki(1)}, {15, FakeMulti({fakekansalliset::Linkki(1)})}, {447, Luku(1)}, {448, "2026"}, {449, "kevät"}});
  // Upper secondary students of the statistics file (Statistics Finland
  // takes the personal columns of a valid identity code itself), present
  // in the demo school's current school year.
  auto lukiolainen = [] {
    std::map<int32_t, QByteArray> k = Lukiolainen();
    k[1690] = FakeMulti({"2025-2026", "2026-2027"});
    return k;
  };
  {
    std::map<int32_t, QByteArray> k = lukiolainen();
    k[2] = "Laine";
    k[3] = "Linnea";
    k[5] = Hetu("150706A234D");
    store.Put(opp, kEkaLukiolainen, k);
  }
  {
    // No identity code: the personal columns are read from the card.
    std::map<int32_t, QByteArray> k = lukiolainen();
    k.erase(5);
    k[43] = Linkki(2);
    k[50] = Linkki(1);
    k[60] = Linkki(2);
    k[2] = "Öhman";
    k[3] = "Óla";
    k[6] = Luku(1);
    k[174] = Luku(2);
    k[234] = Luku(2);
    k[257] = FakePvm(2023, 9, 1);
    store.Put(opp, kEkaLukiolainen + 1, k);
  }
  // Pupils of 9A for the personal-data transfer.
  for (int32_t n = kEnsimmainen + 6; n < kEnsimmainen + kLukumaara; ++n)
    store.Put(opp, n,
              {{2, n % 2 ? "Virtanen" : "Åkerlund"}, {3, n % 2 ? "Ville Petteri" : "Ella"}, {4, n % 2 ? "Ville" : ""},
               {5, HetuNumerolla(n)}, {6, Luku(n % 2 ? 1 : 2)}, {8, Luku(kLuokka9A)}, {15, FakeMulti({fakekansalliset::Linkki(1)})},
               {20, "Kotikuja 3"}, {21, "02100 ESPOO"}, {23, "040 123 4567"}, {43, fakekansalliset::Linkki(n % 2 ? 1 : 2)},
               {50, fakekansalliset::Linkki(1)}, {52, fakekansalliset::Linkki(1)}, {60, fakekansalliset::Linkki(3)}, {139, FakePvm(2027, 6, 1)}, {169, Luku(1)}});
}

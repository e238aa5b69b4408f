#include "support/FakeVakriDemoKoulu.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "support/FakeDemoData.h"
#include "support/FakeVakriDemoRuokavuorot.h"
#include "support/FakeVakriDemoRyhmittely.h"
#include "support/FakeVakriDemoValinnat.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriVersionControl.h"

namespace fakevakridemo {

const char* const Sukunimet[] = {"Virtanen", "Korhonen", "Mäkinen",  "Nieminen", "Mäkelä",   "Hämäläinen", "Laine",
                                 "Heikkinen", "Koskinen", "Järvinen", "Lehtonen", "Lehtinen", "Saarinen",   "Salminen",
                                 "Heinonen",  "Niemi",    "Heikkilä", "Kinnunen", "Salonen",  "Turunen",    "Salo",
                                 "Laitinen",  "Tuominen", "Rantanen"};
const char* const Etunimet[] = {"Aino",  "Eino",  "Helmi", "Onni",  "Aada",   "Leo",   "Sofia", "Elias",
                                "Ella",  "Oliver", "Olivia", "Väinö", "Emma", "Eetu",  "Lilja", "Veeti",
                                "Venla", "Aatos", "Emilia", "Toivo", "Kerttu", "Niilo", "Saga",  "Lauri"};

struct TOppiaine {
  const char* Koodi;
  const char* Nimi;
};
const TOppiaine Oppiaineet[] = {
    {"ÄI", "Äidinkieli ja kirjallisuus"}, {"MAY", "Matematiikan yhteinen"}, {"MAA", "Pitkä matematiikka"},
    {"MAB", "Lyhyt matematiikka"},        {"ENA", "Englanti A"},           {"RUB1", "Ruotsi B1"},
    {"FY", "Fysiikka"},                   {"KE", "Kemia"},                 {"BI", "Biologia"},
    {"GE", "Maantieto"},                  {"HI", "Historia"},              {"YH", "Yhteiskuntaoppi"},
    {"UE", "Uskonto"},                    {"FI", "Filosofia"},             {"PS", "Psykologia"},
    {"TE", "Terveystieto"},               {"LI", "Liikunta"},              {"MU", "Musiikki"},
    {"KU", "Kuvataide"},                  {"OP", "Opinto-ohjaus"}};

const char* const Tilat[] = {"Matematiikan luokka", "Kielistudio",     "Fysiikan luokka", "Kemian laboratorio",
                             "Biologian luokka",    "Historian luokka", "Musiikkiluokka",  "Kuvataideluokka",
                             "Liikuntasali",        "Auditorio",       "ATK-luokka",      "Yleisluokka"};

const char* const Viikonpaivat[] = {"ma", "ti", "ke", "to", "pe"};
// The lesson grid: four 75-minute lessons a day.
const int TunninAlku[] = {495, 585, 705, 795};
constexpr int TunninKesto = 75;

template <typename T, size_t N>
constexpr int Lkm(const T (&)[N]) {
  return static_cast<int>(N);
}

QString Nimi(const char* const* Lista, int N, int I) { return QString::fromUtf8(Lista[I % N]); }

// The first-name lists go woman, man, woman, ...: 2 "Nainen", 1 "Mies".
uint8_t Sukupuoli(int Etunimi) { return Etunimi % 2 == 0 ? 2 : 1; }

// The first name (its index) a student of surname Suku gets: Etunimi, or
// with Nimet, the next whose pair with Suku is not among Nimet yet, so
// that no two students of the demo, nor a student of the demo registry's
// own, share a name; the name is then added to Nimet.
int VapaaEtunimi(const QString& Suku, int Etunimi, QSet<QString>* Nimet) {
  if (!Nimet) return Etunimi;
  for (int k = 0; k < Lkm(Etunimet); ++k) {
    const QString nimi = Suku + QLatin1Char(' ') + Nimi(Etunimet, Lkm(Etunimet), Etunimi + k);
    if (!Nimet->contains(nimi)) {
      Nimet->insert(nimi);
      return Etunimi + k;
    }
  }
  return Etunimi;
}

// A teacher's abbreviation of the surname's first three letters; where
// another surname took them (Heikkinen, Heikkilä), the first two and a later
// letter of the name: every teacher of the round tells apart in the
// timetables.
QString UusiLyhenne(const QString& Suku, std::vector<QString>& Kaytetyt) {
  const QString s = Suku.toUpper();
  const auto vapaa = [&](const QString& L) { return std::find(Kaytetyt.begin(), Kaytetyt.end(), L) == Kaytetyt.end(); };
  QString l = s.left(3);
  for (int i = 3; !vapaa(l) && i < s.size(); ++i) l = s.left(2) + s[i];
  for (int n = 2; !vapaa(l); ++n) l = s.left(2) + QString::number(n);
  Kaytetyt.push_back(l);
  return l;
}

// The showcase's lower-secondary teachers, one a subject and grade.
const char* const YlaSukunimet[] = {"Aaltonen", "Hiltunen",  "Karjalainen", "Lindqvist", "Manninen", "Nurmi",
                                    "Ojala",    "Peltonen",  "Räsänen",     "Savolainen", "Toivonen", "Väisänen"};
const char* const YlaEtunimet[] = {"Anna", "Jukka", "Kaisa", "Mikko", "Päivi", "Timo",
                                   "Sanna", "Janne", "Tiina", "Ari",   "Minna", "Heikki"};
struct TYlaAine {
  const char* Koodi;
  const char* Nimi;
  int Vvt;
};
const TYlaAine YlaAineet[] = {{"ÄI", "Äidinkieli ja kirjallisuus", 3},
                              {"MA", "Matematiikka", 3},
                              {"EN", "Englanti", 2},
                              {"LI", "Liikunta", 2}};
// The optional study units of the course tray; the first four have a
// second group that waits in the depot.
const TOppiaine Valinnaiset[] = {{"FI2", "Etiikka"},
                                 {"PS2", "Kehittyvä ihminen"},
                                 {"BI3", "Solu ja perinnöllisyys"},
                                 {"FY3", "Energia ja lämpö"},
                                 {"KU2", "Media ja kuvien tulkinta"},
                                 {"MU2", "Moniääninen Suomi"},
                                 {"LI2", "Aktiivinen elämäntapa"},
                                 {"HI2", "Kansainväliset suhteet"},
                                 {"KE3", "Molekyylit ja mallit"},
                                 {"TE2", "Ihminen, ympäristö ja terveys"},
                                 {"UE2", "Maailman uskontoja"},
                                 {"YH2", "Taloustieto"}};

// What the showcase builds on in the generated school.
struct TEsittelyPohja {
  TVakriKoulu* K = nullptr;
  const std::vector<std::vector<TSijGridTunti*>>* Tunnit = nullptr;
  const std::vector<TJakso*>* Jaksot = nullptr;
  TKurssiTyyppi* Lahi = nullptr;
  const std::vector<TOpettaja*>* Opet = nullptr;
  const std::vector<TOppilas*>* Opp = nullptr;
  bool Paivat = true;
  // The students' names so far.
  QSet<QString>* Nimet = nullptr;
};

void Sijoita(TPalkki* P, const std::vector<std::vector<TSijGridTunti*>>& Tunnit, int Paiva, int Tunti,
             bool Paivat) {
  P->SetPaiva(static_cast<uint16_t>(Paiva + 1));
  P->SetAlkaa(static_cast<uint16_t>(TunninAlku[Tunti]));
  // The period's dates on that weekday, as the generated school's bars.
  if (Paivat && P->Jakso()) PvmArrayFilterWeekday(P->Jakso()->Paivat(), P->Paivat, Paiva + 1);
  P->GridTunnit()->Add(VakriItem(Tunnit[static_cast<size_t>(Paiva)][static_cast<size_t>(Tunti)]));
}

// Classes 7A-9C, a teacher for each subject and grade, a home room for each
// class; each class group has one lesson placed and one still to place.
void LisaaYlakoulu(const TEsittelyPohja& E) {
  TVakriKoulu* k = E.K;
  TJaksoJarj* lukukaudet = k->CreateJaksoJarj(QStringLiteral("Perusopetuksen lukukaudet"));
  TJakso* syksy = k->CreateJakso(lukukaudet, QStringLiteral("Syyslukukausi"), static_cast<int32_t>(EncodeDate(2026, 8, 10)),
                                 static_cast<int32_t>(EncodeDate(2026, 12, 22)));
  k->CreateJakso(lukukaudet, QStringLiteral("Kevätlukukausi"), static_cast<int32_t>(EncodeDate(2027, 1, 7)),
                 static_cast<int32_t>(EncodeDate(2027, 6, 4)));

  std::vector<TOpettaja*> opet;
  for (int i = 0; i < Lkm(YlaSukunimet); ++i) {
    const QString suku = QString::fromUtf8(YlaSukunimet[i]);
    const QString etu = QString::fromUtf8(YlaEtunimet[i]);
    opet.push_back(static_cast<TOpettaja*>(k->CreateResurssi(vakrityyppi::Opettaja, 1100 + i,
                                                             QStringLiteral("#%1_%2/%3").arg(1100 + i).arg(suku, etu),
                                                             suku, etu, suku.left(3).toUpper(), {}, {}, {})));
    opet.back()->SetSukupuoli(Sukupuoli(i));
  }

  std::vector<TKurssi*> kurssit;  // by grade, then subject
  for (int aste = 7; aste <= 9; ++aste) {
    for (const TYlaAine& aine : YlaAineet) {
      const QString koodi = QString::fromUtf8(aine.Koodi) + QString::number(aste);
      TKurssi* c = k->CreateKurssi(0, koodi,
                                   QStringLiteral("%1, %2. luokka").arg(QString::fromUtf8(aine.Nimi)).arg(aste), koodi);
      c->SetKurssiKoodi(koodi);
      c->SetKurssiTyyppi(E.Lahi);
      c->SetYksikko(QStringLiteral("vvt"));
      c->SetVvt(MakeMurto(aine.Vvt, 1, true));
      c->SetLkAste(QString::number(aste));
      kurssit.push_back(c);
    }
  }

  int oppilas = 0;
  for (int c = 0; c < 9; ++c) {
    const int aste = 7 + c / 3;
    const QString nimi = QString::number(aste) + QChar(u'A' + c % 3);
    auto* l = static_cast<TLuokka*>(
        k->CreateRyhma(vakrityyppi::Luokka, nullptr, nimi, QStringLiteral("%1. luokka").arg(aste)));
    l->SetLkAste(QString::number(aste));
    const QString koodi = QStringLiteral("B%1").arg(201 + c);
    auto* h = static_cast<THuone*>(k->CreateResurssi(vakrityyppi::Huone, 100 + c,
                                                     QStringLiteral("H%1#%2").arg(100 + c).arg(koodi),
                                                     QStringLiteral("Luokka %1").arg(koodi), QString(), koodi, {}, {}, {}));
    h->SetMaxOppilasMaara(24);
    std::vector<TOppilas*> luokanOpp;
    for (int i = 0; i < 16; ++i, ++oppilas) {
      const QString suku = Nimi(Sukunimet, Lkm(Sukunimet), oppilas * 5 + 3);
      const int e = VapaaEtunimi(suku, oppilas * 7 + c, E.Nimet);
      const QString etu = Nimi(Etunimet, Lkm(Etunimet), e);
      auto* s = static_cast<TOppilas*>(k->CreateResurssi(vakrityyppi::Oppilas, 8000 + oppilas,
                                                         QStringLiteral("#%1_%2/%3").arg(8000 + oppilas).arg(suku, etu),
                                                         suku, etu, QString(), {}, {}, {}));
      s->SetSukupuoli(Sukupuoli(e % Lkm(Etunimet)));
      s->SetMainRyhma(l);
      s->SetLkAste(l->LkAste());
      l->AddOppResurssi(s);
      luokanOpp.push_back(s);
    }
    for (int a = 0; a < Lkm(YlaAineet); ++a) {
      TKurssi* kurssi = kurssit[static_cast<size_t>((aste - 7) * Lkm(YlaAineet) + a)];
      TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, kurssi, nimi + QLatin1Char(' ') + QString::fromUtf8(YlaAineet[a].Koodi),
                                 QString());
      TOpettaja* ope = opet[static_cast<size_t>((aste - 7) * Lkm(YlaAineet) + a)];
      g->SetVastuuOpettaja(ope);
      g->SetMaxOppLkm(24);
      for (TOppilas* s : luokanOpp) g->AddOppResurssi(s);
      for (int b = 0; b < 2; ++b) {
        TPalkki* p = k->CreatePalkki(g);
        p->AddResurssi(ope);
        p->AddResurssi(h);
        p->SetJakso(syksy);
        p->SetMinuutteja(TunninKesto);
        // The subject's weekly hours shared by the group's two lessons.
        p->SetVvt(MakeMurto(YlaAineet[a].Vvt, 2, true));
        // Monday to Thursday by subject; a teacher's three classes one after another.
        if (b == 0) Sijoita(p, *E.Tunnit, a, c % 3 + (a % 2), E.Paivat);
      }
    }
  }
}

// The optional study units of the second period on a course tray: four
// tray bars of three groups (two placed on Friday), four groups waiting in
// the depot, four choices a student, the placed bars' groups filled.
void LisaaTarjotin(const TEsittelyPohja& E) {
  TVakriKoulu* k = E.K;
  const std::vector<TOpettaja*>& opet = *E.Opet;
  const std::vector<TOppilas*>& opp = *E.Opp;
  TJakso* jakso = (*E.Jaksot)[1];
  TTarjotin* t = k->CreateTarjotin(QStringLiteral("2. jakson valinnaiset"));
  t->SetJakso(jakso);
  t->SetKuvaus(QStringLiteral("Valinnaiset opintojaksot, 2. jakso"));
  t->SetNakyyHoplossa(true);
  t->SetMaxValintoja(5);
  t->SetIlmAlkaa(EncodeDate(2026, 8, 17));
  t->SetIlmLoppuu(EncodeDate(2026, 9, 25) + EncodeTime(16, 0, 0, 0));

  std::vector<TKurssi*> kurssit;
  for (int i = 0; i < Lkm(Valinnaiset); ++i) {
    const QString koodi = QString::fromUtf8(Valinnaiset[i].Koodi);
    TKurssi* c = k->CreateKurssi(0, koodi, QString::fromUtf8(Valinnaiset[i].Nimi), koodi);
    c->SetKurssiKoodi(koodi);
    c->SetKurssiTyyppi(E.Lahi);
    c->SetYksikko(QStringLiteral("op"));
    c->SetVvt(MakeMurto(2, 1, true));
    c->SetLkAste(QStringLiteral("2"));
    kurssit.push_back(c);
  }
  // Every student chooses four units, spread evenly.
  for (size_t s = 0; s < opp.size(); ++s)
    for (size_t v = 0; v < 4; ++v) kurssit[(s + v * 3) % kurssit.size()]->AddOppValinta(opp[s]);

  auto ryhma = [&](size_t i, int nro) {
    TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, kurssit[i], QStringLiteral("%1.%2").arg(kurssit[i]->Tunnistus()).arg(nro),
                               QString());
    TOpettaja* ope = opet.empty() ? nullptr : opet[(i * 5 + static_cast<size_t>(nro)) % opet.size()];
    if (ope) g->SetVastuuOpettaja(ope);
    g->SetMaxOppLkm(30);
    TPalkki* p = k->CreatePalkki(g);
    if (ope) p->AddResurssi(ope);
    p->SetJakso(jakso);
    p->SetMinuutteja(TunninKesto);
    p->SetVvt(MakeMurto(2, 1, true));
    return p;
  };
  for (int palkki = 0; palkki < 4; ++palkki) {
    TPalkki* edellinen = nullptr;
    for (int j = 0; j < 3; ++j) {
      const size_t i = static_cast<size_t>(palkki + j * 4);
      TPalkki* p = ryhma(i, 1);
      p->SetTarjotin(t);
      if (edellinen) {
        edellinen->KetjuNext = p;
        p->KetjuPrev = edellinen;
      }
      edellinen = p;
      if (palkki < 2) {
        Sijoita(p, *E.Tunnit, 4, palkki + 2, E.Paivat);
        // The grouping of the placed tray bars is done: up to 30 choosers in.
        TSafeTList* valinnat = kurssit[i]->Valinnat();
        for (int v = 0; v < valinnat->Count() && v < 30; ++v)
          p->Ryhma()->AddOppResurssi(static_cast<TResurssi*>(VakriOlio(valinnat->Items(v))));
      }
    }
  }
  for (size_t i = 0; i < 4; ++i) ryhma(i, 2);
}

// Other resources, staff, a weekly teachers' meeting, other work, a
// project and a work-time type.
void LisaaMuut(const TEsittelyPohja& E) {
  TVakriKoulu* k = E.K;
  const std::vector<TOpettaja*>& opet = *E.Opet;
  TJakso* jakso = E.Jaksot->front();
  const struct {
    const char* Nimi;
    const char* Lyhenne;
  } muut[] = {{"Kannettavat tietokoneet (30 kpl)", "KONEET"}, {"Dokumenttikamera", "DOKU"}, {"Tilausbussi", "BUSSI"}};
  for (int i = 0; i < Lkm(muut); ++i)
    k->CreateResurssi(vakrityyppi::MuuResurssi, 300 + i,
                      QStringLiteral("M%1#%2").arg(300 + i).arg(QString::fromUtf8(muut[i].Lyhenne)),
                      QString::fromUtf8(muut[i].Nimi), QString(), QString::fromUtf8(muut[i].Lyhenne), {}, {}, {});
  const struct {
    const char* Suku;
    const char* Etu;
  } henk[] = {{"Laine", "Sari"}, {"Nurmi", "Jari"}, {"Ojala", "Tiina"}};
  for (int i = 0; i < Lkm(henk); ++i) {
    const QString suku = QString::fromUtf8(henk[i].Suku);
    const QString etu = QString::fromUtf8(henk[i].Etu);
    k->CreateResurssi(vakrityyppi::Henkilokunta, 400 + i, QStringLiteral("#%1_%2/%3").arg(400 + i).arg(suku, etu), suku,
                      etu, suku.left(3).toUpper(), {}, {}, {});
  }

  TSijoitusTyyppi* kokous = k->CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("KOK"));
  TPalkki* opekokous = k->CreateVaraus(kokous);
  opekokous->SetNimi(QStringLiteral("Opettajainkokous"));
  opekokous->SetJakso(jakso);
  opekokous->SetMinuutteja(60);
  // Tuesdays after the last lesson, 14.45.
  opekokous->SetPaiva(2);
  opekokous->SetAlkaa(885);
  // On the period's Tuesdays, as the showcase's placed lessons.
  if (E.Paivat) PvmArrayFilterWeekday(jakso->Paivat(), opekokous->Paivat, 2);
  for (size_t i = 0; i < opet.size() && i < 8; ++i) opekokous->AddResurssi(opet[i]);

  const struct {
    const char* Nimi;
    int Opettajia;
    int Minuutteja;
  } tyot[] = {{"Opiskelijahuoltoryhmä", 3, 90}, {"Tutoreiden ohjaus", 1, 45}};
  for (int i = 0; i < Lkm(tyot); ++i) {
    TRyhma* g = k->CreateMuuTyo(QString::fromUtf8(tyot[i].Nimi));
    if (g->Palkit()->Count() == 0) continue;
    TPalkki* p = VakriOlioAs<TPalkki>(g->Palkit(), 0);
    p->SetJakso(jakso);
    p->SetMinuutteja(tyot[i].Minuutteja);
    for (int o = 0; o < tyot[i].Opettajia && o < static_cast<int>(opet.size()); ++o)
      p->AddResurssi(opet[opet.size() - 1 - static_cast<size_t>(o + i * 3)]);
  }
  TProjekti* hyvinvointi = k->CreateProjekti(QStringLiteral("Hyvinvointiviikko"), QStringLiteral("HYVI"));
  k->CreateTALaji(QStringLiteral("Yhteissuunnittelu"));

  // Supervision and remote teaching as placement types, school development
  // as other work without a time yet, and a second project.
  TSijoitusTyyppi* valvonta = k->CreateSijoitustyyppi(QStringLiteral("Välituntivalvonta"), QStringLiteral("VAL"));
  k->CreateSijoitustyyppi(QStringLiteral("Etäopetus"), QStringLiteral("ETÄ"));
  TPalkki* valvonnat = k->CreateVaraus(valvonta);
  valvonnat->SetNimi(QStringLiteral("Välituntivalvonta"));
  valvonnat->SetJakso(jakso);
  valvonnat->SetMinuutteja(15);
  if (!opet.empty()) valvonnat->AddResurssi(opet[0]);
  TRyhma* kehitys = k->CreateMuuTyo(QStringLiteral("Koulun kehittämistyö"));
  if (kehitys->Palkit()->Count() > 0) {
    TPalkki* p = VakriOlioAs<TPalkki>(kehitys->Palkit(), 0);
    p->SetJakso(jakso);
    p->SetMinuutteja(60);
    for (size_t o = 1; o < opet.size() && o < 3; ++o) p->AddResurssi(opet[o]);
  }
  // The development work is the well-being week's, so that the project's
  // printouts have a group to show.
  kehitys->SetProjekti(hyvinvointi);
  k->CreateProjekti(QStringLiteral("Kansainvälisyysviikko"), QStringLiteral("KV"));
}


// What the placement window shows first: a reservation type of its own,
// and for 7A an unplaced support lesson whose teacher sits in a meeting
// on Monday's second lesson, a time 7A has free.
void LisaaSijoittelunEsimerkit(const TEsittelyPohja& E) {
  TVakriKoulu* k = E.K;
  // The meeting type serves as the reservation type of the window.
  TSijoitusTyyppi* kokous = nullptr;
  for (int i = 0; i < k->SijoitusTyypit()->Count() && !kokous; ++i)
    if (VakriOlioAs<TSijoitusTyyppi>(k->SijoitusTyypit(), i)->Nimi() == QStringLiteral("Kokous"))
      kokous = VakriOlioAs<TSijoitusTyyppi>(k->SijoitusTyypit(), i);
  if (!kokous) return;
  kokous->SetSalliVaraus(true);
  TLuokka* luokka = nullptr;
  for (int i = 0; i < k->Luokat()->Count() && !luokka; ++i)
    if (VakriOlio(k->Luokat()->Items(i))->Caption() == QStringLiteral("7A"))
      luokka = VakriOlioAs<TLuokka>(k->Luokat(), i);
  // The teacher of 7A's mother tongue.
  TOpettaja* ope = nullptr;
  for (int i = 0; i < k->Ryhmat()->Count() && !ope; ++i)
    if (auto* r = VakriOlioAs<TRyhma>(k->Ryhmat(), i); r->Caption() == QStringLiteral("7A ÄI"))
      ope = r->VastuuOpettaja();
  TJakso* syksy = nullptr;
  for (int i = 0; i < k->Jaksot()->Count() && !syksy; ++i)
    if (VakriOlio(k->Jaksot()->Items(i))->Caption() == QStringLiteral("Syyslukukausi"))
      syksy = VakriOlioAs<TJakso>(k->Jaksot(), i);
  if (!luokka || !ope || !syksy) return;
  TKurssi* kurssi = k->CreateKurssi(0, QStringLiteral("ÄI7T"), QStringLiteral("Äidinkielen tukiopetus"),
                                    QStringLiteral("ÄI7T"));
  kurssi->SetKurssiKoodi(QStringLiteral("ÄI7T"));
  kurssi->SetKurssiTyyppi(E.Lahi);
  kurssi->SetYksikko(QStringLiteral("vvt"));
  kurssi->SetVvt(MakeMurto(1, 1, true));
  kurssi->SetLkAste(QStringLiteral("7"));
  TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, kurssi, QStringLiteral("7A tukiopetus"), QString());
  g->SetVastuuOpettaja(ope);
  for (int i = 0; i < luokka->OppResurssit()->Count(); ++i)
    g->AddOppResurssi(static_cast<TResurssi*>(VakriOlio(luokka->OppResurssit()->Items(i))));
  TPalkki* tuki = k->CreatePalkki(g);
  tuki->AddResurssi(ope);
  tuki->SetJakso(syksy);
  tuki->SetMinuutteja(TunninKesto);
  tuki->SetVvt(MakeMurto(1, 1, true));
  TPalkki* palaveri = k->CreateVaraus(kokous);
  palaveri->SetNimi(QStringLiteral("Äidinkielen tiimi"));
  palaveri->SetJakso(syksy);
  palaveri->SetMinuutteja(TunninKesto);
  palaveri->SetPaiva(1);
  palaveri->SetAlkaa(static_cast<uint16_t>(TunninAlku[1]));
  PvmArrayFilterWeekday(syksy->Paivat(), palaveri->Paivat, 1);
  palaveri->AddResurssi(ope);
}

}  // namespace fakevakridemo

// The showcase's second, week-based period system: the autumn's weeks
// with an exam week (length zero) among them.
static void LisaaViikkoJaksot(TVakriKoulu* K, int32_t Alku) {
  TJaksoJarj* viikot = K->CreateJaksoJarj(QStringLiteral("Syksyn viikot"));
  for (int i = 0; i < 18; ++i) {
    const int32_t ma = Alku + 7 * i;
    const int vko = QDate(2026, 8, 10).addDays(7 * i).weekNumber();
    const bool koe = i == 8;
    TJakso* j = K->CreateJakso(viikot, koe ? QStringLiteral("Koeviikko") : QStringLiteral("Viikko %1").arg(vko), ma,
                               ma + 4);
    j->SetLaskennallinenPituus(koe ? MurtoZero() : MurtoOne());
  }
  viikot->ClearTempTiedot();
}

// The school year's weeks as a period system of their own, so that every
// term's placements have a weekly system to move to.
static void LisaaLukuvuodenViikot(TVakriKoulu* K, int32_t Alku) {
  TJaksoJarj* viikot = K->CreateJaksoJarj(QStringLiteral("Lukuvuoden viikot"));
  const int32_t loppu = static_cast<int32_t>(EncodeDate(2027, 6, 4));
  for (int32_t ma = Alku; ma <= loppu; ma += 7) {
    const int vko = QDate(1899, 12, 30).addDays(ma).weekNumber();
    TJakso* j = K->CreateJakso(viikot, QStringLiteral("Viikko %1").arg(vko), ma, std::min(ma + 4, loppu));
    j->SetLaskennallinenPituus(MurtoOne());
  }
  viikot->ClearTempTiedot();
}

// The column layouts the school keeps for its main grids, as the grids
// write them back: records of length 8, column, width in 96-dpi pixels (-1
// hidden) and place (100 keeps the column's own place). Groups panel: the
// responsible teacher, hidden by default, is shown, the maximum size is
// wider and the placement type hidden. Teachers: a wider name, and the
// hourly-teacher column, shown by default, hidden as a user of the school
// hid it (so the demo shows the stored layout at work, not a lost default).
// Courses: the unit shown, the placement type
// hidden. Classes: the description shown. Grouping window: the course
// types shown.
static void LisaaSarakeAsettelut(TVakriKoulu* K) {
  auto tietue = [](int Sarake, int Leveys, int Paikka) {
    QByteArray b;
    for (int v : {8, Sarake, Leveys, Paikka}) {
      const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
      b += static_cast<char>(u & 0xFF);
      b += static_cast<char>(u >> 8);
    }
    return b;
  };
  K->SetRyhSarStr(tietue(724, 90, 100) + tietue(710, 70, 100) + tietue(709, -1, 100));
  K->SetOpeSarStr(tietue(301, 170, 100) + tietue(302, -1, 100));
  K->SetKurSarStr(tietue(651, 60, 100) + tietue(611, -1, 100));
  K->SetLktSarStr(tietue(207, 100, 100));
  K->SetRyhmitSarStr(tietue(1011, 90, 100));
}

// Every course of the showcase stands for a course card of the demo
// registry: the registry's own card of that name, else the card the
// registry makes for it (800 on, by the course's place in the list).
static void LisaaKurssienKortit(TVakriKoulu* K) {
  for (int i = 0; i < K->Kurssit()->Count(); ++i) {
    auto* c = VakriOlioAs<TKurssi>(K->Kurssit(), i);
    const int32_t oma = FakeDemoKurssinKortti(c->Nimi());
    const int32_t nro = oma > 0 ? oma : 800 + i;
    c->SetSelkarKorttiNro(nro);
    c->SetKurssiNumerotStr(QString::number(nro), false);
    c->AnnounceChange();
  }
}

TFakeVakriKoulunKoko FakeVakriDemoKoko() { return TFakeVakriKoulunKoko{}; }

TFakeVakriKoulunKoko FakeVakriDemoTiedostonKoko() {
  TFakeVakriKoulunKoko k = FakeVakriDemoKoko();
  k.Esittely = true;
  return k;
}

TFakeVakriKoulunKoko FakeVakriIsoKoko() {
  TFakeVakriKoulunKoko k;
  k.Luokkia = 200;
  k.Oppilaita = 20000;
  k.Opettajia = 400;
  k.Huoneita = 100;
  k.Kursseja = 500;
  k.Ryhmia = 2000;
  k.OppilaitaRyhmassa = 30;
  k.PalkkejaRyhmalla = 5;
  k.SijoitettujaRyhmalla = 5;
  return k;
}

std::unique_ptr<TCliKantaExport> RakennaFakeVakriKoulu(const TFakeVakriKoulunKoko& Koko, const QString& Kuvaus,
                                                       const TVakriFileVersion* Versio) {
  using namespace fakevakridemo;
  auto vienti = std::make_unique<TCliKantaExport>();
  auto* k = new TVakriKoulu();
  vienti->SetNewKanta(true);
  vienti->SetKoulu(k);
  vienti->SetEvents();
  // The writer's own numbering looks for the first free index from the
  // start each time; a new school has no gaps, so a counter does the same.
  auto seuraava = std::make_shared<uint32_t>(1);
  k->OnZuvuzUrumerateClass = [seuraava](TVakriKoulu*, TVakriBaseClass* O) {
    if (O->Deleted() == dsAktiivinen && O->Idx() == 0) O->SetIdx((*seuraava)++);
  };

  const int32_t alku = static_cast<int32_t>(EncodeDate(2026, 8, 10));
  k->SetKuvaus(Kuvaus);
  if (Versio) k->SetVersion(*Versio);
  k->SetLisatiedot(QStringLiteral("Lukuvuosi 2026-2027"));
  k->SetEkaPaiva(alku);
  k->SetVikaPaiva(static_cast<int32_t>(EncodeDate(2027, 6, 4)));
  k->SetJulkinenVakri(true);

  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Lukuvuoden jaksot"));
  jj->SetOletus(true);
  std::vector<TJakso*> jaksot;
  for (int i = 0; i < 5; ++i)
    jaksot.push_back(k->CreateJakso(jj, QStringLiteral("%1. jakso").arg(i + 1), alku + i * 63, alku + i * 63 + 59));

  TSijGrid* grid = k->CreateSijGrid(QStringLiteral("Lukion tuntikaavio"));
  std::vector<std::vector<TSijGridTunti*>> tunnit;
  for (int p = 0; p < Lkm(Viikonpaivat); ++p) {
    TSijGridPaiva* paiva = k->CreateSijGridPaiva(QString::fromLatin1(Viikonpaivat[p]));
    tunnit.emplace_back();
    for (int t = 0; t < Lkm(TunninAlku); ++t) {
      TSijGridTunti* tunti = k->CreateSijGridTunti(QStringLiteral("%1.").arg(t + 1));
      tunti->SetAlkaa(TunninAlku[t]);
      tunti->SetKesto(TunninKesto);
      paiva->Tunnit()->Add(VakriItem(tunti));
      tunnit.back().push_back(tunti);
    }
    grid->Paivat()->Add(VakriItem(paiva));
  }
  grid->SetTuntiNumerotAlkaa(1);

  TKurssiTyyppi* lahi = k->CreateKurssityyppi(QStringLiteral("Lähiopetus"));
  lahi->SetOpetusTyoKerroin(MakeMurto(1, 1, true));
  TKurssiTyyppi* verkko = k->CreateKurssityyppi(QStringLiteral("Verkkokurssi"));
  verkko->SetOpetusTyoKerroin(MakeMurto(1, 2, true));

  std::vector<THuone*> huoneet;
  for (int i = 0; i < Koko.Huoneita; ++i) {
    const QString koodi = QStringLiteral("%1%2").arg(QChar(u'A' + i % 3)).arg(101 + i / 3);
    auto* h = static_cast<THuone*>(k->CreateResurssi(vakrityyppi::Huone, i + 1,
                                                     QStringLiteral("H%1#%2").arg(i + 1).arg(koodi),
                                                     Nimi(Tilat, Lkm(Tilat), i), QString(), koodi, {}, {}, {}));
    h->SetMaxOppilasMaara(i % Lkm(Tilat) == 8 ? 60 : 32);
    huoneet.push_back(h);
  }

  std::vector<TOpettaja*> opet;
  std::vector<QString> lyhenteet;
  for (int i = 0; i < Koko.Opettajia; ++i) {
    const QString suku = Nimi(Sukunimet, Lkm(Sukunimet), i);
    const QString etu = Nimi(Etunimet, Lkm(Etunimet), i * 7 + 3);
    const int kierros = i / Lkm(Sukunimet);
    if (i % Lkm(Sukunimet) == 0) lyhenteet.clear();
    const QString lyhenne = UusiLyhenne(suku, lyhenteet) + (kierros > 0 ? QString::number(kierros) : QString());
    auto* o = static_cast<TOpettaja*>(k->CreateResurssi(vakrityyppi::Opettaja, 1000 + i,
                                                        QStringLiteral("#%1_%2/%3").arg(1000 + i).arg(suku, etu), suku,
                                                        etu, lyhenne, {}, {}, {}));
    o->SetSukupuoli(Sukupuoli((i * 7 + 3) % Lkm(Etunimet)));
    if (!huoneet.empty()) o->SetHuone(huoneet[static_cast<size_t>(i) % huoneet.size()]);
    opet.push_back(o);
  }

  std::vector<TLuokka*> luokat;
  for (int i = 0; i < Koko.Luokkia; ++i) {
    const QString aste = QString::number(1 + i % 3);
    const int kirjain = i / 3;
    const QString nimi = aste + QChar(u'A' + kirjain % 26) + (kirjain >= 26 ? QString::number(kirjain / 26) : QString());
    auto* l = static_cast<TLuokka*>(
        k->CreateRyhma(vakrityyppi::Luokka, nullptr, nimi, QStringLiteral("%1. vuosikurssi").arg(aste)));
    l->SetLkAste(aste);
    luokat.push_back(l);
  }

  // In the demo file every student has a name of their own, also beside
  // the demo registry's students, which the registry lists with them.
  QSet<QString> nimet;
  if (Koko.Esittely)
    for (const QString& n : FakeDemoOpiskelijoidenNimet()) nimet.insert(n);
  QSet<QString>* omatNimet = Koko.Esittely ? &nimet : nullptr;
  std::vector<TOppilas*> opp;
  for (int i = 0; i < Koko.Oppilaita; ++i) {
    const QString suku = Nimi(Sukunimet, Lkm(Sukunimet), i * 7 + i / Lkm(Sukunimet));
    const int e = VapaaEtunimi(suku, i * 11 + 5, omatNimet);
    const QString etu = Nimi(Etunimet, Lkm(Etunimet), e);
    auto* s = static_cast<TOppilas*>(k->CreateResurssi(vakrityyppi::Oppilas, 5000 + i,
                                                       QStringLiteral("#%1_%2/%3").arg(5000 + i).arg(suku, etu), suku,
                                                       etu, QString(), {}, {}, {}));
    s->SetSukupuoli(Sukupuoli(e % Lkm(Etunimet)));
    if (!luokat.empty()) {
      TLuokka* l = luokat[static_cast<size_t>(i) % luokat.size()];
      s->SetMainRyhma(l);
      s->SetLkAste(l->LkAste());
      l->AddOppResurssi(s);
    }
    opp.push_back(s);
  }

  std::vector<TKurssi*> kurssit;
  for (int i = 0; i < Koko.Kursseja; ++i) {
    const TOppiaine& aine = Oppiaineet[i % Lkm(Oppiaineet)];
    const int moduuli = i / Lkm(Oppiaineet) + 1;
    const QString koodi = QString::fromUtf8(aine.Koodi) + QString::number(moduuli);
    TKurssi* c = k->CreateKurssi(0, koodi, QStringLiteral("%1 %2").arg(QString::fromUtf8(aine.Nimi)).arg(moduuli),
                                 koodi);
    c->SetKurssiKoodi(koodi);
    c->SetKurssiTyyppi(i % 10 == 9 ? verkko : lahi);
    c->SetYksikko(QStringLiteral("op"));
    c->SetVvt(MakeMurto(2, 1, true));
    c->SetLkAste(QString::number(1 + moduuli % 3));
    kurssit.push_back(c);
  }

  const int sijoitettuja = std::min(Koko.SijoitettujaRyhmalla, Koko.PalkkejaRyhmalla);
  for (int i = 0; i < Koko.Ryhmia && !kurssit.empty(); ++i) {
    TKurssi* kurssi = kurssit[static_cast<size_t>(i) % kurssit.size()];
    const int nro = i / static_cast<int>(kurssit.size()) + 1;
    TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, kurssi, QStringLiteral("%1.%2").arg(kurssi->Tunnistus()).arg(nro),
                               QString());
    TOpettaja* ope = opet.empty() ? nullptr : opet[static_cast<size_t>(i) % opet.size()];
    if (ope) g->SetVastuuOpettaja(ope);
    g->SetMaxOppLkm(Koko.OppilaitaRyhmassa + 4);
    for (int s = 0; s < Koko.OppilaitaRyhmassa && !opp.empty(); ++s)
      g->AddOppResurssi(opp[static_cast<size_t>(i * Koko.OppilaitaRyhmassa + s) % opp.size()]);
    // A course runs in one period; the group's lessons spread over the week.
    TJakso* jakso = jaksot[Koko.TaysiViikko ? 0 : static_cast<size_t>(i) % jaksot.size()];
    // A full week: a teacher's next group goes an hour later on each day.
    const int kierros = Koko.TaysiViikko && !opet.empty() ? i / static_cast<int>(opet.size()) : 0;
    for (int b = 0; b < Koko.PalkkejaRyhmalla; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      if (ope) p->AddResurssi(ope);
      if (!huoneet.empty()) p->AddResurssi(huoneet[static_cast<size_t>(i + b) % huoneet.size()]);
      p->SetJakso(jakso);
      p->SetMinuutteja(TunninKesto);
      if (b < sijoitettuja) {
        const int paiva = (i + b * 2) % Lkm(Viikonpaivat);
        const int tunti = (i / Lkm(Viikonpaivat) + b + kierros) % Lkm(TunninAlku);
        p->SetPaiva(static_cast<uint16_t>(paiva + 1));
        p->SetAlkaa(static_cast<uint16_t>(TunninAlku[tunti]));
        // The period's dates on that weekday: what the placement queries match.
        PvmArrayFilterWeekday(jakso->Paivat(), p->Paivat, paiva + 1);
        p->GridTunnit()->Add(VakriItem(tunnit[static_cast<size_t>(paiva)][static_cast<size_t>(tunti)]));
      }
    }
  }

  if (Koko.Esittely && !jaksot.empty()) {
    TEsittelyPohja e;
    e.K = k;
    e.Tunnit = &tunnit;
    e.Jaksot = &jaksot;
    e.Lahi = lahi;
    e.Opet = &opet;
    e.Opp = &opp;
    e.Paivat = Koko.EsittelynPaivat;
    e.Nimet = omatNimet;
    LisaaYlakoulu(e);
    LisaaTarjotin(e);
    LisaaMuut(e);
    LisaaSijoittelunEsimerkit(e);
    LisaaViikkoJaksot(k, alku);
    LisaaLukuvuodenViikot(k, alku);
    LisaaFakeVakriRyhmittely(k);
    LisaaFakeVakriDemoValinnat(k);
    LisaaFakeVakriRuokavuorot(k, grid);
    LisaaSarakeAsettelut(k);
    LisaaKurssienKortit(k);
  }

  k->SetDefaultGrid(grid);
  k->SetDefaultJaksoJarj(jj);
  k->SetDefaultJakso(jaksot.front());
  k->HandleChanges();
  return vienti;
}

std::map<uint32_t, QByteArray> FakeVakriKoulunKortit(const TCliKantaExport& Vienti) {
  std::map<uint32_t, QByteArray> kortit;
  const std::vector<QByteArray>& lista = Vienti.KorttiList();
  for (size_t i = 1; i < lista.size(); ++i)
    if (!lista[i].isEmpty()) kortit.emplace(static_cast<uint32_t>(i), lista[i]);
  return kortit;
}

TFakeVakriDemoTiedosto InstallFakeVakriKoulu(TFakeVakriServer& Server, uint32_t KouluId, const QString& Tiedosto,
                                             const QString& Kuvaus, const TFakeVakriKoulunKoko& Koko) {
  TFakeVakriFile f;
  f.SrvFileName = Tiedosto;
  f.Description = Kuvaus;
  f.Caption = Kuvaus;
  f.VersionId = QStringLiteral("%1-1").arg(KouluId);
  f.VersionNumber = QStringLiteral("1");
  f.VersionInfo = QStringLiteral("Syksyn työjärjestys");
  // The file's own version record agrees with the list; otherwise the client
  // takes the opened file for another version than the one it picked.
  TVakriFileVersion versio;
  versio.Id = f.VersionId;
  versio.Number = f.VersionNumber;
  versio.Mode = vmActive;
  versio.Info = f.VersionInfo;
  // The list's creation time, 2026-01-05 10:00.
  versio.CreatedAt = EncodeDate(2026, 1, 5) + EncodeTime(10, 0, 0, 0);
  std::map<uint32_t, QByteArray> kortit = FakeVakriKoulunKortit(*RakennaFakeVakriKoulu(Koko, Kuvaus, &versio));
  Server.AddSchool(KouluId, Kuvaus);
  f.FirstDay = QDate(2026, 8, 10);
  f.LastDay = QDate(2027, 6, 4);
  Server.AddFile(KouluId, f);
  Server.WithSchool(KouluId, [&kortit](TFakeVakriSchool* s) {
    if (s) s->Cards = std::move(kortit);
  });
  TFakeVakriDemoTiedosto t;
  t.KouluId = KouluId;
  t.Tiedosto = Tiedosto;
  t.Kuvaus = Kuvaus;
  return t;
}

TFakeVakriDemoTiedosto InstallFakeVakriDemoKoulu(TFakeVakriServer& Server, const QStringList& Kayttajat) {
  for (const QString& nimi : Kayttajat) Server.AddUser(nimi, QString());
  return InstallFakeVakriKoulu(Server, 4101, QStringLiteral("demolukio.vkr"), QStringLiteral("Demolukio"),
                               FakeVakriDemoTiedostonKoko());
}

TVakriKoulu* AvaaFakeVakriKoulu(TVakriKoulutManagerClient& Talk, const QString& Tiedosto,
                                std::unique_ptr<TVakriUpdateTimer>& Timer) {
  if (!Talk.HaeSallitutKoulut(false, false)) return nullptr;
  TVakriKoulu* koulu = Talk.AvaaKoulu(Tiedosto, true);
  if (!koulu) return nullptr;
  Talk.SetActiveKoulu(koulu);
  Timer = std::make_unique<TVakriUpdateTimer>();
  Timer->SetEnabled(false);
  Timer->SetKoulu(koulu);
  SetVakriUpdateTimer(Timer.get());
  return koulu;
}

/*
 * Adds study-record registers and a decisions register to the demo: field definitions, card forms,
 * sample cards, links between registers and the rights of group 1. The installer first extends the
 * course and school cards already in the store, then lets one builder per register write its cards
 * and list its form, and last sets links and rights. The builders share helpers for fields, form
 * places and link values, so a field number has to agree between definition, form, sample cards
 * and links. Cards go to the card store, register entries to the server's shared register list.
 */
#include "support/FakeRegistryOppLisa.h"

#include <QString>
#include <map>
#include <mutex>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using fakeserver::FakeAsetteluKortti;
using fakeserver::FakeMulti;
using fakeserver::FakeNollaKortti;
using fakeserver::FakePaikka;
using fakeserver::FakePvm;
using fakeserver::TFakeAsettelu;
using fakeserver::TFakeKentta;

namespace fakeopplisa {

// The stored form of a link is as short as the number allows: nothing for 0 or less, one byte for
// 1 to 255, four bytes above that. Card 5 becomes the single byte 05, card 300 becomes 2C 01 00
// 00.
QByteArray Linkki(int32_t kortti) {
  if (kortti <= 0) return {};
  if (kortti < 256) return QByteArray(1, static_cast<char>(kortti));
  return fakeserver::Int32Le(kortti);
}

// An entry of 0 or less still adds an empty row, so the rows after it keep their positions. That
// matters where two fields are paired row by row.
QByteArray LinkkiRivit(const QList<int32_t>& kortit) {
  QList<QByteArray> rivit;
  for (int32_t k : kortit) rivit << Linkki(k);
  return FakeMulti(rivit);
}

}  // namespace fakeopplisa

namespace {

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;

// The names are read as UTF-8 because they hold letters such as "ä"; the link register and its
// display expression are read as Latin-1, so keep those two plain. Fields of type -1 and -2 are
// the ones given a link register here; the others leave it empty.
TFakeKentta OppLisaKentta(int32_t nro, int32_t tyyppi, const char* fi, const char* sv, const char* en,
                   const char* kanta = "", const char* muoto = "", int32_t leader = 0) {
  TFakeKentta k;
  k.Numero = nro;
  k.Tyyppi = tyyppi;
  k.Nimi = QString::fromUtf8(fi);
  k.SvNimi = QString::fromUtf8(sv);
  k.EnNimi = QString::fromUtf8(en);
  k.LinkKanta = QString::fromLatin1(kanta);
  k.LinkMuoto = QString::fromLatin1(muoto);
  k.Leader = leader;
  return k;
}

// The list entry of a register's form: the register's name with ".knt" added, and the same text in
// all three languages.
TFakeRegister OppLisaLomake(const QString& kanta) {
  TFakeRegister r;
  r.Name = kanta + QStringLiteral(".knt");
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  return r;
}

// The course fields the study-record link registers read (scales, targets,
// kinds of record) on the demo's courses.
void OppLisaKurssit(TFakeCardStore& store) {
  // Courses 3-7 allow every kind of record (none sets the blocks in fields
  // 910-912); course 3 has its targets and a demonstration scale of its own
  // (2: S/H).
  for (int32_t k = 3; k <= 7; ++k) {
    std::map<int32_t, QByteArray> kortti;
    // A course the store lacks is skipped, not created. The card is read whole and put back with
    // the additions, so its other fields are kept.
    if (!store.CardFields(QStringLiteral("Kurssit"), k, kortti)) continue;
    if (k == 3) {
      kortti[800] = fakeserver::Int32Le(2);
      kortti[850] = "Calculates and solves equations.";
      kortti[853] = fakeopplisa::Kurssi3Kohteet;
    }
    if (k == 5) kortti[850] = "Lukee ja kirjoittaa sujuvasti.";
    store.Put(QStringLiteral("Kurssit"), k, kortti);
  }
  // Other records of a student take their scale from the school.
  std::map<int32_t, QByteArray> koulu;
  if (store.CardFields(QStringLiteral("KoulunTiedot"), 1, koulu)) {
    koulu[960] = fakeserver::Int32Le(2);
    store.Put(QStringLiteral("KoulunTiedot"), 1, koulu);
  }
}

// The first entry of a name wins, compared without regard to case, so installing over a list that
// already has the register adds no second one and changes nothing in the first. The list is shared
// server state: the caller must hold its mutex.
void LisaaRekisteri(std::vector<TFakeRegister>& registers, const TFakeRegister& r) {
  for (const TFakeRegister& o : registers)
    if (o.Name.compare(r.Name, Qt::CaseInsensitive) == 0) return;
  registers.push_back(r);
}

// The fields the three registers share: the student, the course or
// courses, the type of record and the date.
// Card 0: the definitions and the name list's sort order (the student).
std::map<int32_t, QByteArray> OppLisaNolla(const std::vector<TFakeKentta>& kentat) {
  std::map<int32_t, QByteArray> nolla = FakeNollaKortti(kentat);
  nolla[100] = "K2^K2";
  return nolla;
}

// The kind of record, a choice: the demonstrations are of the fourth, the
// on-the-job periods of the fifth and the recognitions of the sixth.
TFakeKentta Suoritustyyppi() {
  TFakeKentta k = OppLisaKentta(7, 2, "Suoritustyyppi", "Prestationstyp", "Record type");
  // The sample cards store the choice counted from 1, so Linkki(4) means "Näyttö" and Linkki(6)
  // "Hyväksiluku". Adding an entry before these or reordering them would change what the stored
  // cards say.
  k.Valinnat = {QStringLiteral("Kurssi"), QStringLiteral("Opintojakso"), QStringLiteral("Tutkinnon osa"),
                QStringLiteral("Näyttö"), QStringLiteral("Työssäoppiminen"), QStringLiteral("Hyväksiluku")};
  return k;
}

// MontaKurssia makes field 3 a list of links (-2) instead of a single link (-1). The register's
// form and cards must follow: "2lnk" and LinkkiRivit for the list, "lnk" and Linkki for the single
// link. Callers append their own fields to the result.
std::vector<TFakeKentta> OppLisaYhteiset(bool MontaKurssia) {
  return {OppLisaKentta(1, 6, "Arkistoitu", "Arkiverad", "Archived"),
          OppLisaKentta(2, -1, "Opiskelija", "Studerande", "Student", "OppHenk", "K2&\" \"&K3"),
          OppLisaKentta(3, MontaKurssia ? -2 : -1, "Kurssit", "Kurser", "Courses", "Kurssit", "K2"),
          OppLisaKentta(4, 1, "Laajuus", "Omfattning", "Extent"),
          Suoritustyyppi(), OppLisaKentta(10, 4, "Päivämäärä", "Datum", "Date")};
}

// Every place goes on the page "Perustiedot", so each form must be built with a page of exactly
// that name.
TFakeAsettelu OppLisaPaikka(int32_t nro, const char* tyyppi, int left, int top, int width, int height = 0) {
  return FakePaikka(nro, QStringLiteral("Perustiedot"), QString::fromLatin1(tyyppi), left, top, width, height);
}

// Like the other builders, this writes the definitions to card 0, the form to card 1 of the ".knt"
// register and then the sample cards, and it lists the form last.
void OppLisaNaytot(TFakeCardStore& store, std::vector<TFakeRegister>& registers) {
  const QString kanta = QStringLiteral("suornaytot");
  std::vector<TFakeKentta> kentat = OppLisaYhteiset(true);
  kentat.push_back(OppLisaKentta(20, 7, "Arviointikohteet", "Bedömningsobjekt", "Assessment targets"));
  // One grade per course row, and the overall grades.
  kentat.push_back(OppLisaKentta(25, -2, "Kurssin arvosana", "Kursens vitsord", "Course grade", "Arvosana", "K2", 3));
  kentat.push_back(OppLisaKentta(26, -1, "Työprosessin hallinta", "Arbetsprocessen", "Work process", "Arvosana", "K2"));
  kentat.push_back(OppLisaKentta(27, -1, "Työmenetelmät", "Arbetsmetoder", "Work methods", "Arvosana", "K2"));
  kentat.push_back(OppLisaKentta(30, -1, "Työn perustana oleva tieto", "Kunskap", "Knowledge", "Arvosana", "K2"));
  kentat.push_back(OppLisaKentta(40, -1, "Kokonaisarvosana", "Helhetsvitsord", "Overall grade", "Arvosana", "K2"));
  // The verbal assessment, written with the phrase bank.
  kentat.push_back(OppLisaKentta(41, 7, "Sanallinen arviointi", "Verbal bedömning", "Verbal assessment"));
  store.Put(kanta, 0, OppLisaNolla(kentat));
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({QStringLiteral("Perustiedot")},
                               {OppLisaPaikka(2, "lnk", 8, 8, 250), OppLisaPaikka(4, "num", 8, 56, 100),
                                OppLisaPaikka(10, "pvm", 120, 56, 138), OppLisaPaikka(3, "2lnk", 8, 104, 250),
                                OppLisaPaikka(25, "2lnk", 270, 104, 120), OppLisaPaikka(20, "memo", 8, 200, 380, 80),
                                OppLisaPaikka(26, "lnk", 400, 8, 180), OppLisaPaikka(27, "lnk", 400, 56, 180),
                                OppLisaPaikka(30, "lnk", 400, 104, 180), OppLisaPaikka(40, "lnk", 400, 152, 180),
                                OppLisaPaikka(41, "memo", 8, 290, 380, 80)},
                               {}));
  // Fields 3 and 25 pair by row: course 3 has grade card 5 and course 4 has grade card 6. Field 20
  // repeats the targets that course 3 carries in its field 853, from the same constant.
  store.Put(kanta, fakeopplisa::Naytto1,
            {{2, Linkki(1)}, {3, LinkkiRivit({3, 4})}, {4, "2"}, {7, Linkki(4)}, {10, FakePvm(2026, 11, 12)},
             {20, fakeopplisa::Kurssi3Kohteet}, {25, LinkkiRivit({5, 6})}, {40, Linkki(5)}});
  // A demonstration not yet assessed: the targets and all grade fields are left out.
  store.Put(kanta, fakeopplisa::Naytto2,
            {{2, Linkki(2)}, {3, LinkkiRivit({5})}, {4, "1"}, {7, Linkki(4)}, {10, FakePvm(2026, 11, 12)}});
  LisaaRekisteri(registers, OppLisaLomake(kanta));
}

// One course per period, so field 3 is a single link. The extent, field 4, is defined but gets no
// place on the form.
void OppLisaTopit(TFakeCardStore& store, std::vector<TFakeRegister>& registers) {
  const QString kanta = QStringLiteral("suortopit");
  std::vector<TFakeKentta> kentat = OppLisaYhteiset(false);
  kentat.push_back(OppLisaKentta(11, -1, "Arvosana", "Vitsord", "Grade", "Arvosana", "K2"));
  kentat.push_back(OppLisaKentta(16, 0, "Työpaikka", "Arbetsplats", "Workplace"));
  store.Put(kanta, 0, OppLisaNolla(kentat));
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({QStringLiteral("Perustiedot")},
                               {OppLisaPaikka(2, "lnk", 8, 8, 250), OppLisaPaikka(3, "lnk", 8, 56, 250), OppLisaPaikka(10, "pvm", 270, 8, 120),
                                OppLisaPaikka(11, "lnk", 270, 56, 120), OppLisaPaikka(16, "txt", 8, 104, 250)},
                               {}));
  store.Put(kanta, fakeopplisa::Topi1,
            {{2, Linkki(1)}, {3, Linkki(6)}, {7, Linkki(5)}, {10, FakePvm(2026, 10, 5)}, {16, "Demo Oy"}});
  LisaaRekisteri(registers, OppLisaLomake(kanta));
}

// There are two grade links, the original in field 40 and the converted one in field 99. The
// sample card fills only field 40.
void OppLisaHyvLuvut(TFakeCardStore& store, std::vector<TFakeRegister>& registers) {
  const QString kanta = QStringLiteral("suorhyvluvut");
  std::vector<TFakeKentta> kentat = OppLisaYhteiset(false);
  kentat.push_back(OppLisaKentta(40, -1, "Arvosana", "Vitsord", "Grade", "Arvosana", "K2"));
  kentat.push_back(OppLisaKentta(99, -1, "Muunnettu arvosana", "Omvandlat vitsord", "Converted grade", "Arvosana", "K2"));
  store.Put(kanta, 0, OppLisaNolla(kentat));
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({QStringLiteral("Perustiedot")},
                               {OppLisaPaikka(2, "lnk", 8, 8, 250), OppLisaPaikka(3, "lnk", 8, 56, 250), OppLisaPaikka(10, "pvm", 270, 8, 120),
                                OppLisaPaikka(40, "lnk", 270, 56, 120), OppLisaPaikka(99, "lnk", 400, 56, 120)},
                               {}));
  store.Put(kanta, fakeopplisa::HyvLuku1,
            {{2, Linkki(2)}, {3, Linkki(7)}, {7, Linkki(6)}, {10, FakePvm(2026, 9, 1)}, {40, Linkki(6)}});
  LisaaRekisteri(registers, OppLisaLomake(kanta));
}

// The shared fields are not used here: field 3 is the decision's text, not a course link, and
// field 4 is a date. Unlike the other builders, this one also lists the register itself, before
// its form.
void OppLisaPaatokset(TFakeCardStore& store, std::vector<TFakeRegister>& registers) {
  const QString kanta = QStringLiteral("OppPaatokset");
  TFakeRegister r;
  r.Name = kanta;
  r.Fi = QStringLiteral("Päätökset");
  r.Sv = QStringLiteral("Beslut");
  r.En = QStringLiteral("Decisions");
  LisaaRekisteri(registers, r);
  store.Put(kanta, 0,
            OppLisaNolla({OppLisaKentta(1, 6, "Arkistoitu", "Arkiverad", "Archived"),
                             OppLisaKentta(2, -1, "Opiskelija", "Studerande", "Student", "OppHenk", "K2&\" \"&K3"),
                             OppLisaKentta(3, 0, "Päätös", "Beslut", "Decision"),
                             OppLisaKentta(4, 4, "Päätöspäivä", "Beslutsdatum", "Date of decision"),
                             OppLisaKentta(5, 7, "Perustelut", "Motivering", "Grounds")}));
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({QStringLiteral("Perustiedot")},
                               {OppLisaPaikka(2, "lnk", 8, 8, 250), OppLisaPaikka(3, "txt", 8, 56, 250), OppLisaPaikka(4, "pvm", 270, 56, 120),
                                OppLisaPaikka(5, "memo", 8, 104, 380, 80)},
                               {}));
  store.Put(kanta, 1, {{2, Linkki(1)}, {3, "Opiskeluoikeus myönnetty"}, {4, FakePvm(2026, 8, 1)}});
  LisaaRekisteri(registers, OppLisaLomake(kanta));
}

}  // namespace

void InstallFakeDemoOppLisa(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  OppLisaKurssit(store);
  {
    // Guards the register list while entries are added. The course changes before this block and
    // the links and rights after it do not touch the list.
    std::lock_guard<std::mutex> hold(s.Mutex);
    const char* const nimet[][4] = {{"suornaytot", "Näytöt", "Yrkesprov", "Demonstrations"},
                                    {"suortopit", "Työssäoppimisjaksot", "Perioder i arbetslivet", "On-the-job periods"},
                                    {"suorhyvluvut", "Hyväksiluvut", "Tillgodoräknanden", "Recognitions"}};
    // The registers are listed ahead of the builders, so these three come before their own forms
    // in the list.
    for (const auto& n : nimet) {
      TFakeRegister r;
      r.Name = QString::fromUtf8(n[0]);
      r.Fi = QString::fromUtf8(n[1]);
      r.Sv = QString::fromUtf8(n[2]);
      r.En = QString::fromUtf8(n[3]);
      LisaaRekisteri(s.Registers, r);
    }
    OppLisaNaytot(store, s.Registers);
    OppLisaTopit(store, s.Registers);
    OppLisaHyvLuvut(store, s.Registers);
    OppLisaPaatokset(store, s.Registers);
  }
  for (const char* kanta : {"suornaytot", "suortopit", "suorhyvluvut", "OppPaatokset"}) {
    store.SetLink(QString::fromLatin1(kanta), 2, QStringLiteral("OppHenk"));
  }
  // "OppPaatokset" is left out because its field 3 is text.
  for (const char* kanta : {"suornaytot", "suortopit", "suorhyvluvut"})
    store.SetLink(QString::fromLatin1(kanta), 3, QStringLiteral("Kurssit"));
  // These are the fields defined above with "Arvosana" as their link register; a new grade field
  // has to be added in both places.
  for (int32_t f : {25, 26, 27, 30, 40}) store.SetLink(QStringLiteral("suornaytot"), f, QStringLiteral("Arvosana"));
  store.SetLink(QStringLiteral("suortopit"), 11, QStringLiteral("Arvosana"));
  for (int32_t f : {40, 99}) store.SetLink(QStringLiteral("suorhyvluvut"), f, QStringLiteral("Arvosana"));
  // Group 1 reads, edits and prints the three registers and the decisions.
  const QByteArray oikeudet("\x01\x02\x03\x05\x0f", 5);
  FakeDemoSetRights(store, 1,
                    {{"suornaytot", oikeudet}, {"suortopit", oikeudet}, {"suorhyvluvut", oikeudet},
                     {"opppaatokset", oikeudet}});
  server.SetReply("UPNT", "ok");
}

#include "support/FakeDemoLomakkeet.h"

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace fakeserver {

namespace {

QByteArray Merkki(bool b) { return QByteArray(1, b ? '1' : '0'); }

QByteArray Ryhmat(const QList<int16_t>& ryhmat) {
  QByteArray out;
  for (int16_t r : ryhmat) out += Int16Le(r);
  return Len16(out);
}

}  // namespace

QByteArray FakeValinnat(const QStringList& valinnat) {
  if (valinnat.isEmpty()) return {};
  QByteArray out = Int16Le(static_cast<int>(valinnat.size()));
  for (const QString& v : valinnat) out += Text16(v);
  return out;
}

QByteArray FakeKenttaMaaritys(const TFakeKentta& k) {
  // Type, name, link register, choices, parameters, leader, display format,
  // subject and description; the same four texts and the choices in
  // Swedish and English; locale fields, data class, name and subject text
  // numbers, hidden choices, read-only mode and the applicant flag.
  QByteArray out = Int16Le(k.Tyyppi);
  out += Text16(k.Nimi) + Text16(k.LinkKanta) + Len16(FakeValinnat(k.Valinnat)) + Text16(k.Parametrit);
  out += Int32Le(k.Leader);
  out += Text16(k.LinkMuoto) + Text16(k.Aihe) + Text16(k.Kuvaus);
  out += Text16(k.SvNimi) + Len16(QByteArray()) + Text16(QString()) + Text16(QString()) + Text16(k.LinkMuoto);
  out += Text16(k.EnNimi) + Len16(QByteArray()) + Text16(QString()) + Text16(QString()) + Text16(k.LinkMuoto);
  out += Len16(QByteArray()) + QByteArray("3") + Int32Le(0) + Int32Le(0) + Len16(QByteArray());
  out += QByteArray(1, k.ReadonlyMode) + QByteArray(1, '\0');
  return out;
}

QByteArray FakeAsetteluMaaritys(const TFakeAsettelu& a) {
  QByteArray out = Int32Le(a.Left) + Int32Le(a.Top) + Int32Le(a.Width);
  out += Text16(a.Tyyppi) + Text16(a.Sivu) + Text16(a.LinkMuoto) + Text16(a.Nimi);
  out += Ryhmat(a.ReadGroups) + Ryhmat(a.WriteGroups);
  out += Merkki(a.Pakollinen) + Text16(a.Oletus) + Int32Le(a.Height);
  out += Merkki(a.Kopioitavissa) + QByteArray(1, static_cast<char>('0' + a.Uniikki)) + Merkki(a.Suositeltu);
  out += Text16(a.OhjeTeksti) + Merkki(a.OletusHeti) + Text16(a.HakuFilter) + Len16(QByteArray());
  out += Merkki(a.Rivita);
  return out;
}

std::map<int32_t, QByteArray> FakeNollaKortti(const std::vector<TFakeKentta>& kentat) {
  std::map<int32_t, QByteArray> maaritykset;
  for (const TFakeKentta& k : kentat) maaritykset[k.Numero] = FakeKenttaMaaritys(k);
  return {{1, BuildRecordCard(0, maaritykset)}};
}

std::map<int32_t, QByteArray> FakeAsetteluKortti(const QStringList& sivut, const std::vector<TFakeAsettelu>& kentat,
                                                 const std::vector<TFakeAsettelu>& summat) {
  std::map<int32_t, QByteArray> kortti;
  int32_t n = 0;
  for (const QString& s : sivut) kortti[++n] = QByteArray("PAGE") + Utf8OrLatin1(s);
  for (const TFakeAsettelu& a : kentat) kortti[++n] = QByteArray("FIELD") + Int32Le(a.Numero) + FakeAsetteluMaaritys(a);
  for (const TFakeAsettelu& a : summat) kortti[++n] = QByteArray("SUM") + Int32Le(a.Numero) + FakeAsetteluMaaritys(a);
  return kortti;
}

QByteArray FakeMulti(const QList<QByteArray>& rivit) {
  QByteArray out = Int16Le(static_cast<int>(rivit.size()));
  for (const QByteArray& r : rivit) out += Len16(r);
  return out;
}

QByteArray FakePvm(unsigned vuosi, unsigned kk, unsigned pv) {
  QByteArray b(3, '\0');
  b[0] = static_cast<char>(vuosi >> 7);
  b[1] = static_cast<char>(((vuosi & 0x7F) << 1) | ((kk >> 3) & 1));
  b[2] = static_cast<char>(((kk & 7u) << 5) | pv);
  return b;
}

// A field on a page, readable and writable by the demo user's group.
TFakeAsettelu FakePaikka(int32_t nro, const QString& sivu, const QString& tyyppi, int left, int top, int width,
                         int height) {
  TFakeAsettelu a;
  a.Numero = nro;
  a.Sivu = sivu;
  a.Tyyppi = tyyppi;
  a.Left = left;
  a.Top = top;
  a.Width = width;
  a.Height = height;
  a.ReadGroups = {1};
  a.WriteGroups = {1};
  return a;
}

}  // namespace fakeserver

using namespace fakeserver;

namespace {

TFakeKentta Kentta(int32_t nro, int32_t tyyppi, const QString& fi, const QString& sv, const QString& en) {
  TFakeKentta k;
  k.Numero = nro;
  k.Tyyppi = tyyppi;
  k.Nimi = fi;
  k.SvNimi = sv;
  k.EnNimi = en;
  return k;
}

TFakeKentta Linkki(int32_t nro, int32_t tyyppi, const QString& fi, const QString& sv, const QString& en,
                   const QString& kanta, const QString& muoto) {
  TFakeKentta k = Kentta(nro, tyyppi, fi, sv, en);
  k.LinkKanta = kanta;
  k.LinkMuoto = muoto;
  return k;
}


TFakeAsettelu Summa(int32_t nro, const QString& sivu, const QString& nimi, const QString& koodi, int left, int top,
                    int width, int height) {
  TFakeAsettelu a = FakePaikka(nro, sivu, QString(), left, top, width, height);
  a.Nimi = nimi;
  a.LinkMuoto = koodi;
  // Stored as the card designer names them: a help text, a check box of a
  // condition, or a value.
  a.Tyyppi = koodi.startsWith(QStringLiteral("\"S4HELP")) ? QStringLiteral("ohjesumma")
             : koodi.contains(u'=')                      ? QStringLiteral("chksumma")
                                                         : QStringLiteral("summa");
  a.WriteGroups.clear();
  return a;
}

TFakeRegister Lomakerekisteri(const QString& kanta) {
  TFakeRegister r;
  r.Name = kanta + QStringLiteral(".knt");
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  return r;
}

// The student form over the definitions of card 0 (the demo's field
// definitions): field 1 is the archive flag and not on the form.
void Opiskelijat(TFakeCardStore& store) {
  const QString kanta = QStringLiteral("OppHenk");
  const QString perus = QStringLiteral("Perustiedot");
  const QString yhteys = QStringLiteral("Yhteystiedot");
  const QString opinnot = QStringLiteral("Opinnot");
  TFakeAsettelu sukunimi = FakePaikka(2, perus, QStringLiteral("txt"), 8, 8, 120);
  sukunimi.Pakollinen = true;
  sukunimi.OhjeTeksti = QStringLiteral("Sukunimi niin kuin se on väestörekisterissä.");
  TFakeAsettelu hetu = FakePaikka(4, perus, QStringLiteral("sotu"), 8, 56, 250);
  hetu.OhjeTeksti = QStringLiteral("Muodossa ppkkvvXnnnT.");
  TFakeAsettelu kunta = FakePaikka(8, perus, QStringLiteral("txt"), 8, 200, 250);
  kunta.Kopioitavissa = true;
  TFakeAsettelu ohjaaja = FakePaikka(12, perus, QStringLiteral("lnk"), 8, 152, 250);
  ohjaaja.Kopioitavissa = true;
  TFakeAsettelu kurssit = FakePaikka(40, opinnot, QStringLiteral("2lnk"), 8, 8, 250);
  kurssit.Kopioitavissa = true;
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti(
                {perus, yhteys, opinnot},
                {sukunimi, FakePaikka(3, perus, QStringLiteral("txt"), 136, 8, 122),
                 FakePaikka(11, perus, QStringLiteral("num"), 270, 8, 160), hetu,
                 FakePaikka(5, perus, QStringLiteral("pvm"), 270, 56, 160), FakePaikka(6, perus, QStringLiteral("val"), 8, 104, 250),
                 FakePaikka(10, perus, QStringLiteral("bol"), 270, 104, 160), ohjaaja,
                 FakePaikka(9, perus, QStringLiteral("num"), 270, 152, 160), kunta,
                 FakePaikka(1046, perus, QStringLiteral("txt"), 270, 200, 160),
                 FakePaikka(21, yhteys, QStringLiteral("txt"), 8, 8, 300), FakePaikka(22, yhteys, QStringLiteral("txt"), 8, 56, 200),
                 FakePaikka(20, yhteys, QStringLiteral("memo"), 8, 104, 300, 80), kurssit,
                 FakePaikka(41, opinnot, QStringLiteral("2pvm"), 262, 8, 120),
                 FakePaikka(32, opinnot, QStringLiteral("memo"), 400, 8, 220, 120)},
                {Summa(1000001, perus, QStringLiteral("Nimi ja kotikunta"), QStringLiteral("K2&K3&K8"), 450, 8, 180, 40),
                 Summa(1000002, perus, QStringLiteral("Maksu"), QStringLiteral("K9"), 450, 56, 180, 40),
                 Summa(1000003, perus, QStringLiteral("Kuvauslupa annettu"), QStringLiteral("K10=\"1\""), 450, 112, 180,
                       17),
                 Summa(1000004, perus, QString(),
                       QStringLiteral("\"S4HELPTäytä perustiedot ensin.\""), 450, 140, 180, 60)}));

  const QByteArray ohjaajaNro(1, '\x05');
  const QByteArray kurssitRivit = FakeMulti({QByteArray(1, '\x01'), QByteArray(1, '\x02')});
  store.Put(kanta, 1,
            {{2, "Aalto"}, {3, "Aino"}, {4, FakePvm(2010, 3, 15) + "123M"}, {5, FakePvm(2010, 3, 15)},
             {6, QByteArray(1, '\x02')}, {8, "Espoo"}, {9, "1234,5"}, {10, "1"}, {11, "1001"}, {12, ohjaajaNro},
             {20, "Kauppakatu 1\r\n02100 Espoo"}, {21, "aino.aalto@example.fi"}, {22, "040 123 4567"},
             {40, kurssitRivit}, {41, FakeMulti({FakePvm(2026, 10, 20), FakePvm(2026, 12, 18)})}});
  store.Put(kanta, 2,
            {{2, "Berg"}, {3, "Bertta"}, {4, FakePvm(2011, 7, 2) + "456F"}, {5, FakePvm(2011, 7, 2)},
             {6, QByteArray(1, '\x02')}, {8, "Vantaa"}, {9, "0,0"}, {11, "1002"}, {12, ohjaajaNro},
             {40, FakeMulti({QByteArray(1, '\x01')})}});
  store.Put(kanta, 3,
            {{2, "Carlsson"}, {3, "Carl"}, {4, FakePvm(2009, 9, 30) + "789C"}, {6, QByteArray(1, '\x01')},
             {8, "Espoo"}, {10, "1"}, {11, "1003"}});
  store.Put(kanta, 4, {{2, "Virtanen"}, {3, "Ville"}, {6, QByteArray(1, '\x01')}, {11, "1004"}});
}

void Opettajat(TFakeCardStore& store) {
  const QString kanta = QStringLiteral("Opettajat");
  TFakeKentta aineet = Kentta(5, 2, QStringLiteral("Pääaine"), QStringLiteral("Huvudämne"), QStringLiteral("Main subject"));
  aineet.Valinnat = {QStringLiteral("Matematiikka"), QStringLiteral("Äidinkieli"), QStringLiteral("Historia")};
  store.Put(kanta, 0,
            FakeNollaKortti({Kentta(1, 0, QStringLiteral("Nimi"), QStringLiteral("Namn"), QStringLiteral("Name")),
                             Kentta(2, 0, QStringLiteral("Lyhenne"), QStringLiteral("Förkortning"),
                                    QStringLiteral("Abbreviation")),
                             Kentta(3, 0, QStringLiteral("Sähköpostiosoite"), QStringLiteral("E-postadress"),
                                    QStringLiteral("E-mail address")),
                             Kentta(4, 0, QStringLiteral("Puhelin"), QStringLiteral("Telefon"), QStringLiteral("Phone")),
                             aineet,
                             Kentta(6, 4, QStringLiteral("Aloituspäivä"), QStringLiteral("Startdag"),
                                    QStringLiteral("Start date")),
                             Kentta(7, 6, QStringLiteral("Ryhmänohjaaja"), QStringLiteral("Grupphandledare"),
                                    QStringLiteral("Group tutor")),
                             Linkki(8, -2, QStringLiteral("Opetettavat kurssit"), QStringLiteral("Kurser"),
                                    QStringLiteral("Courses taught"), QStringLiteral("Kurssit"), QStringLiteral("K2")),
                             Kentta(9, 7, QStringLiteral("Lisätiedot"), QStringLiteral("Tilläggsuppgifter"),
                                    QStringLiteral("Further information"))}));
  const QString perus = QStringLiteral("Perustiedot");
  const QString opetus = QStringLiteral("Opetus");
  TFakeAsettelu nimi = FakePaikka(1, perus, QStringLiteral("txt"), 8, 8, 250);
  nimi.Pakollinen = true;
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti(
                {perus, opetus},
                {nimi, FakePaikka(2, perus, QStringLiteral("txt"), 270, 8, 100), FakePaikka(3, perus, QStringLiteral("txt"), 8, 56, 250),
                 FakePaikka(4, perus, QStringLiteral("txt"), 270, 56, 160), FakePaikka(6, perus, QStringLiteral("pvm"), 8, 104, 160),
                 FakePaikka(7, perus, QStringLiteral("bol"), 270, 104, 160), FakePaikka(5, opetus, QStringLiteral("val"), 8, 8, 200),
                 FakePaikka(8, opetus, QStringLiteral("2lnk"), 8, 56, 250),
                 FakePaikka(9, opetus, QStringLiteral("memo"), 270, 8, 250, 100)},
                {Summa(1000001, perus, QStringLiteral("Yhteystieto"), QStringLiteral("K3&K4"), 8, 152, 420, 40),
                 Summa(1000002, perus, QStringLiteral("Ohjaaja"), QStringLiteral("K7=\"1\""), 8, 200, 200, 17),
                 Summa(1000003, opetus, QString(), QStringLiteral("\"S4HELPKurssit näkyvät kurssirekisterissä.\""), 8,
                       200, 250, 50)}));
  store.Put(kanta, 5,
            {{1, "Demo Opettaja"}, {2, "DEM"}, {3, "demo.opettaja@example.fi"}, {4, "050 765 4321"},
             {5, QByteArray(1, '\x01')}, {6, FakePvm(2020, 8, 1)}, {7, "1"},
             {8, FakeMulti({QByteArray(1, '\x01'), QByteArray(1, '\x02')})}});
}

// The course form over the definitions of card 0; field 1 is the archive
// flag.
void Kurssit(TFakeCardStore& store) {
  const QString kanta = QStringLiteral("Kurssit");
  const QString kurssi = QStringLiteral("Kurssi");
  const QString kuvaus = QStringLiteral("Kuvaus");
  TFakeAsettelu nimi = FakePaikka(2, kurssi, QStringLiteral("txt"), 8, 8, 250);
  nimi.Pakollinen = true;
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti(
                {kurssi, kuvaus},
                {nimi, FakePaikka(4, kurssi, QStringLiteral("txt"), 270, 8, 100), FakePaikka(3, kurssi, QStringLiteral("num"), 8, 56, 100),
                 FakePaikka(12, kurssi, QStringLiteral("lnk"), 120, 56, 250), FakePaikka(13, kurssi, QStringLiteral("pvm"), 8, 104, 120),
                 FakePaikka(14, kurssi, QStringLiteral("pvm"), 140, 104, 120), FakePaikka(15, kurssi, QStringLiteral("bol"), 270, 104, 120),
                 FakePaikka(16, kuvaus, QStringLiteral("memo"), 8, 8, 400, 120)},
                {Summa(1000001, kurssi, QStringLiteral("Kurssi"), QStringLiteral("K4&K2"), 8, 152, 360, 40),
                 Summa(1000002, kurssi, QStringLiteral("Laajuus"), QStringLiteral("K3"), 380, 152, 100, 40),
                 Summa(1000003, kuvaus, QStringLiteral("Valinnainen kurssi"), QStringLiteral("K15=\"1\""), 8, 140, 200,
                       17)}));
  const QByteArray opettaja(1, '\x05');
  store.Put(kanta, 1,
            {{2, "Matematiikka 1"}, {3, "2"}, {4, "MA1"}, {12, opettaja}, {13, FakePvm(2026, 8, 10)},
             {14, FakePvm(2026, 10, 20)}, {16, "Luvut, laskutoimitukset ja yhtälöt."}});
  store.Put(kanta, 2,
            {{2, "Äidinkieli 1"}, {3, "2,5"}, {4, "AI1"}, {12, opettaja}, {13, FakePvm(2026, 10, 21)},
             {14, FakePvm(2026, 12, 18)}, {15, "1"}});
}

}  // namespace

void InstallFakeDemoLomakkeet(TFakeCardStore& store, std::vector<TFakeRegister>& registers) {
  Opiskelijat(store);
  Opettajat(store);
  Kurssit(store);
  for (const char* kanta : {"OppHenk", "Opettajat", "Kurssit"})
    registers.push_back(Lomakerekisteri(QString::fromLatin1(kanta)));
}

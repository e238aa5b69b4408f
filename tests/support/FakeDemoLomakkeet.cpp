/*
 * Builds the demo registers' form layouts and writes each as card 1 of a register named like the
 * form's own with ".knt" added. The encoders at the top turn field definitions, placings,
 * multi-row values and dates into bytes whose parts carry no labels, so the order of writing is
 * the format. Paikka and Summa give a placing its type word and the demo's groups, Palstat lays
 * out the simple forms by itself, and FakeAsetteluKortti packs pages, fields and sums into one
 * card. The field types come from FakeDemoKentta, so no definition is read back from the store.
 */
#include "support/FakeDemoLomakkeet.h"

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoKentat.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace fakeserver {

namespace {

// Flags go out as the characters '1' and '0', not as the byte values 1 and 0.
QByteArray Merkki(bool b) { return QByteArray(1, b ? '1' : '0'); }

// The group numbers are packed one after another and wrapped as a single block; unlike FakeMulti
// and FakeValinnat, no count of groups is written.
QByteArray Ryhmat(const QList<int16_t>& ryhmat) {
  QByteArray out;
  for (int16_t r : ryhmat) out += Int16Le(r);
  return Len16(out);
}

}  // namespace

// An empty list gives no bytes at all, not a count of 0. FakeKenttaMaaritys wraps the result in
// Len16, so a field without choices still keeps their place in the definition.
QByteArray FakeValinnat(const QStringList& valinnat) {
  if (valinnat.isEmpty()) return {};
  QByteArray out = Int16Le(static_cast<int>(valinnat.size()));
  for (const QString& v : valinnat) out += Text16(v);
  return out;
}

// The number of the field is not part of the bytes; FakeNollaKortti supplies it as the key. Parts
// without a value are written as empty ones, since leaving one out would shift everything after
// it. The Swedish and English blocks carry a name of their own and share the display format; their
// choices, subject and description stay empty.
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
  out += Len16(QByteArray()) + QByteArray("3") + Int32Le(k.NimiLoc) + Int32Le(k.AiheLoc) + Len16(QByteArray());
  out += QByteArray(1, k.ReadonlyMode) + QByteArray(1, '\0');
  return out;
}

// The bytes after the field number in a layout entry, the same for fields and sums. The height
// comes late, after the default value, and not beside the width. Uniikki is written as one digit,
// '0' plus its value, so it has to stay within 0 to 9. The empty block before Rivita holds the
// place of a part the demo does not fill.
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

// The map sorts the definitions by number whatever their order in the list, and when a number
// occurs twice the later definition wins. The result has the single key 1, which holds the whole
// record built for card 0, even when the list is empty.
std::map<int32_t, QByteArray> FakeNollaKortti(const std::vector<TFakeKentta>& kentat) {
  std::map<int32_t, QByteArray> maaritykset;
  for (const TFakeKentta& k : kentat) maaritykset[k.Numero] = FakeKenttaMaaritys(k);
  return {{1, BuildRecordCard(0, maaritykset)}};
}

// Entries are numbered from 1 without gaps: pages first, then fields, then sums. The "Lk" form has
// 2 pages, 11 fields and 1 sum, so its pages are entries 1 and 2, its fields 3 to 13 and its sum
// 14. The entry number is not the field's number: that follows the word FIELD or SUM, which tells
// the kinds apart.
std::map<int32_t, QByteArray> FakeAsetteluKortti(const QStringList& sivut, const std::vector<TFakeAsettelu>& kentat,
                                                 const std::vector<TFakeAsettelu>& summat) {
  std::map<int32_t, QByteArray> kortti;
  int32_t n = 0;
  for (const QString& s : sivut) kortti[++n] = QByteArray("PAGE") + Utf8OrLatin1(s);
  for (const TFakeAsettelu& a : kentat) kortti[++n] = QByteArray("FIELD") + Int32Le(a.Numero) + FakeAsetteluMaaritys(a);
  for (const TFakeAsettelu& a : summat) kortti[++n] = QByteArray("SUM") + Int32Le(a.Numero) + FakeAsetteluMaaritys(a);
  return kortti;
}

// Every row is written, an empty one too, because fields that describe the same rows are matched
// by position: in {"", "", "", "15,00"} the price belongs to the fourth row. An empty list gives a
// count of 0, unlike FakeValinnat, which gives nothing.
QByteArray FakeMulti(const QList<QByteArray>& rivit) {
  QByteArray out = Int16Le(static_cast<int>(rivit.size()));
  for (const QByteArray& r : rivit) out += Len16(r);
  return out;
}

// Packs a date into 24 bits, highest first: 15 for the year, 4 for the month and 5 for the day.
// For 17.8.2026 the year gives 2026 >> 7 = 15 and a rest of 106; 106 << 1 with the month's top bit
// is 213; the month's low bits are 0, which leaves the day, 17. The bytes are 0F D5 11. The ranges
// are not checked: a day above 31 would run into the month's bits.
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
  // Paikka and Summa replace both group lists, so these hold only for callers that use FakePaikka
  // directly.
  a.ReadGroups = {1};
  a.WriteGroups = {1};
  return a;
}

}  // namespace fakeserver

using namespace fakeserver;

namespace {

// The demo's groups: 1 the teachers, 2 the course secretaries (the limited
// user) and 3 the administrators read every field; 1 and 3 write them, and
// 2 the courses too.
const QList<int16_t> kLukijat = {1, 2, 3};

// Places a field of a demo register and takes its type word from the register's definition, so
// that the form and the definition agree. A number without a definition is still placed, as "txt".
TFakeAsettelu Paikka(const QString& kanta, int32_t nro, const QString& sivu, int left, int top, int width,
                     int height = 0) {
  const TFakeKentta* k = FakeDemoKentta(kanta, nro);
  TFakeAsettelu a = FakePaikka(nro, sivu, k ? FakeDemoTyyppiSana(k->Tyyppi) : QStringLiteral("txt"), left, top,
                               width, height);
  a.ReadGroups = kLukijat;
  // The register's name alone decides who writes: group 2 gets every field of "Kurssits" own form
  // and none of the others. The case of the name does not matter.
  a.WriteGroups = kanta.compare(QStringLiteral("Kurssit"), Qt::CaseInsensitive) == 0 ? kLukijat
                                                                                      : QList<int16_t>{1, 3};
  return a;
}

// A sum is a placing whose LinkMuoto holds a formula instead of a display format. Its numbers
// start from 1000001 in each form, well above the field numbers placed here, of which 60007 is the
// highest.
TFakeAsettelu Summa(int32_t nro, const QString& sivu, const QString& nimi, const QString& koodi, int left, int top,
                    int width, int height) {
  TFakeAsettelu a = FakePaikka(nro, sivu, QString(), left, top, width, height);
  // The help text is tested first, because its wording could hold an equals sign and would then
  // pass for a condition. K15="1" becomes "chksumma", K3&K2 becomes "summa".
  a.Nimi = nimi;
  a.LinkMuoto = koodi;
  // Stored as the card designer names them: a help text, a check box of a
  // condition, or a value.
  a.Tyyppi = koodi.startsWith(QStringLiteral("\"S4HELP")) ? QStringLiteral("ohjesumma")
             : koodi.contains(u'=')                      ? QStringLiteral("chksumma")
                                                         : QStringLiteral("summa");
  a.ReadGroups = kLukijat;
  // A sum is worked out from other fields, so no group may write it.
  a.WriteGroups.clear();
  return a;
}

// One page laid out in two columns, a row of 48 pixels per pair of fields;
// texts and multi-row fields take the whole width, a multi-row field the
// room of its two rows.
struct TSivu {
  // UTF-8. Palstat and Sivut decode it the same way, so the page named in a field's placing
  // matches the page entry on the card.
  const char* Nimi;
  std::vector<int32_t> Kentat;
};

// Each page starts at 8 from the top. Two narrow fields stand at 8 and 280 across and the next row
// begins at 56; a memo there is 80 high, so what follows it starts at 56 + 80 + 24 = 160. The
// order of the numbers in the list is the order on the page.
std::vector<TFakeAsettelu> Palstat(const QString& kanta, const std::vector<TSivu>& sivut) {
  std::vector<TFakeAsettelu> out;
  for (const TSivu& s : sivut) {
    const QString sivu = QString::fromUtf8(s.Nimi);
    int top = 8, palsta = 0;
    for (int32_t nro : s.Kentat) {
      const TFakeKentta* k = FakeDemoKentta(kanta, nro);
      // Wide are the memo (7), the double link (-2) and the types from 10 up, whose words start
      // with "2" in FakeDemoTyyppiSana. A field without a definition counts as narrow.
      const bool levea = k && (k->Tyyppi == 7 || k->Tyyppi == -2 || k->Tyyppi >= 10);
      // The left column of this row is taken, so the wide field starts a new row; otherwise it
      // would cover its neighbour.
      if (levea && palsta == 1) {
        palsta = 0;
        top += 48;
      }
      const int korkeus = k && k->Tyyppi == 7 ? 80 : 0;
      // Both widths end at the same right edge: 8 + 522 and 280 + 250 are 530.
      out.push_back(Paikka(kanta, nro, sivu, palsta == 0 ? 8 : 280, top, levea ? 522 : 250, korkeus));
      if (levea) {
        top += korkeus > 0 ? korkeus + 24 : 72;
      } else if (++palsta == 2) {
        palsta = 0;
        top += 48;
      }
    }
  }
  return out;
}

QStringList Sivut(const std::vector<TSivu>& sivut) {
  QStringList out;
  for (const TSivu& s : sivut) out << QString::fromUtf8(s.Nimi);
  return out;
}

// The sums are added as given. Palstat does not know of them, so the caller has to choose places
// that its columns leave free, such as 260 from the top on the "Lk" form.
void Lomake(TFakeCardStore& store, const QString& kanta, const std::vector<TSivu>& sivut,
            const std::vector<TFakeAsettelu>& summat = {}) {
  store.Put(kanta + QStringLiteral(".knt"), 1, FakeAsetteluKortti(Sivut(sivut), Palstat(kanta, sivut), summat));
}

// The student form: field 1 is the archive flag and not on the form.
void Opiskelijat(TFakeCardStore& store) {
  const QString kanta = QStringLiteral("OppHenk");
  const QString perus = QStringLiteral("Perustiedot");
  const QString yhteys = QStringLiteral("Yhteystiedot");
  const QString opinnot = QStringLiteral("Opinnot");
  // Binds the register's name, so that the placings below show only number, page and box.
  auto p = [&kanta](int32_t nro, const QString& sivu, int left, int top, int width, int height = 0) {
    return Paikka(kanta, nro, sivu, left, top, width, height);
  };
  // Fields that need more than a place are made beforehand and then put into the list by name.
  // Changing such a variable after the list is built would have no effect, as the list holds
  // copies.
  TFakeAsettelu sukunimi = p(2, perus, 8, 8, 120);
  sukunimi.Pakollinen = true;
  sukunimi.OhjeTeksti = QStringLiteral("Sukunimi niin kuin se on väestörekisterissä.");
  TFakeAsettelu hetu = p(5, perus, 8, 56, 250);
  hetu.OhjeTeksti = QStringLiteral("Muodossa ppkkvvXnnnT.");
  TFakeAsettelu kunta = p(60, perus, 8, 248, 250);
  kunta.Kopioitavissa = true;
  TFakeAsettelu ohjaaja = p(12, perus, 8, 200, 250);
  ohjaaja.Kopioitavissa = true;
  TFakeAsettelu luokka = p(8, perus, 8, 152, 250);
  luokka.Kopioitavissa = true;
  TFakeAsettelu kurssit = p(40, opinnot, 8, 8, 250);
  kurssit.Kopioitavissa = true;
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti(
                {perus, yhteys, opinnot},
                {sukunimi, p(3, perus, 136, 8, 122), p(4, perus, 270, 8, 160), hetu, p(7, perus, 270, 56, 160),
                 p(6, perus, 8, 104, 250), p(11, perus, 270, 104, 160), luokka, p(9, perus, 270, 152, 160),
                 ohjaaja, p(171, perus, 270, 200, 160), kunta, p(1046, perus, 270, 248, 160),
                 p(15, perus, 8, 296, 250), p(10, perus, 270, 296, 160), p(1723, perus, 270, 344, 160),
                 p(60007, perus, 640, 8, 131, 139), p(33, yhteys, 8, 8, 300), p(22, yhteys, 8, 56, 200),
                 p(1425, yhteys, 320, 56, 160), p(20, yhteys, 8, 104, 300, 80), p(21, yhteys, 320, 104, 160),
                 // The guardians, a row each.
                 p(114, yhteys, 8, 200, 150, 60), p(90, yhteys, 166, 200, 150, 60), p(91, yhteys, 324, 200, 150, 60),
                 p(108, yhteys, 482, 200, 120, 60), p(92, yhteys, 610, 200, 120, 60), p(93, yhteys, 8, 272, 150, 60),
                 p(94, yhteys, 166, 272, 150, 60), p(98, yhteys, 324, 272, 150, 60), p(115, yhteys, 482, 272, 150, 60),
                 kurssit, p(41, opinnot, 262, 8, 120),
                 p(32, opinnot, 400, 8, 220, 120), p(1000, opinnot, 8, 152, 250), p(1001, opinnot, 270, 152, 200),
                 p(31, opinnot, 8, 200, 120),
                 // What the national transfers read.
                 p(23, opinnot, 8, 440, 250), p(43, opinnot, 270, 440, 160), p(44, opinnot, 8, 488, 250),
                 p(50, opinnot, 270, 488, 160), p(52, opinnot, 8, 536, 250), p(200, opinnot, 8, 248, 120),
                 p(203, opinnot, 140, 248, 120), p(139, opinnot, 270, 248, 120), p(169, opinnot, 400, 248, 220),
                 p(210, opinnot, 8, 296, 250), p(214, opinnot, 270, 296, 120), p(226, opinnot, 400, 296, 220),
                 p(230, opinnot, 8, 344, 200), p(306, opinnot, 270, 344, 220), p(310, opinnot, 8, 392, 120),
                 p(350, opinnot, 140, 392, 120), p(447, opinnot, 270, 392, 120), p(448, opinnot, 400, 392, 80),
                 p(449, opinnot, 490, 392, 80)},
                {Summa(1000001, perus, QStringLiteral("Nimi ja kotikunta"), QStringLiteral("K2&K3&K60^K2"), 450, 8,
                       180, 40),
                 Summa(1000002, perus, QStringLiteral("Maksu"), QStringLiteral("K1425"), 450, 56, 180, 40),
                 Summa(1000003, perus, QStringLiteral("Kuvauslupa annettu"), QStringLiteral("K1723=\"1\""), 450, 112,
                       180, 17),
                 Summa(1000004, perus, QString(), QStringLiteral("\"S4HELPAlleviivatut kentät ovat pakollisia.\""), 450, 140,
                       180, 60)}));
}

// Placed by hand like the student form. The three sums show the three kinds that Summa tells
// apart: K13&K14 is a value, K11="1" a check box and the quoted S4HELP text a help text.
void Opettajat(TFakeCardStore& store) {
  const QString kanta = QStringLiteral("OptHenk");
  const QString perus = QStringLiteral("Perustiedot");
  const QString opetus = QStringLiteral("Opetus");
  auto p = [&kanta](int32_t nro, const QString& sivu, int left, int top, int width, int height = 0) {
    return Paikka(kanta, nro, sivu, left, top, width, height);
  };
  TFakeAsettelu sukunimi = p(2, perus, 8, 8, 160);
  sukunimi.Pakollinen = true;
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti(
                {perus, opetus},
                {sukunimi, p(3, perus, 176, 8, 160), p(5, perus, 344, 8, 120), p(4, perus, 8, 56, 250),
                 p(19, perus, 270, 56, 160), p(13, perus, 8, 104, 250), p(14, perus, 270, 104, 160),
                 p(10, perus, 8, 152, 160), p(11, perus, 270, 152, 160), p(15, perus, 8, 200, 250),
                 p(1046, perus, 270, 200, 160), p(60007, perus, 640, 8, 131, 139), p(7, opetus, 8, 8, 200),
                 p(615, opetus, 270, 8, 120), p(8, opetus, 8, 56, 250), p(745, opetus, 270, 56, 200),
                 p(116, opetus, 8, 120, 250), p(40000, opetus, 270, 120, 200), p(9, opetus, 8, 184, 460, 100)},
                {Summa(1000001, perus, QStringLiteral("Yhteystieto"), QStringLiteral("K13&K14"), 8, 272, 420, 40),
                 Summa(1000002, perus, QStringLiteral("Ohjaaja"), QStringLiteral("K11=\"1\""), 8, 320, 200, 17),
                 Summa(1000003, opetus, QString(), QStringLiteral("\"S4HELPKurssit näkyvät kurssirekisterissä.\""), 8,
                       300, 250, 50)}));
}

// The course form; field 1 is the archive flag.
void Kurssit(TFakeCardStore& store) {
  // Paikka looks at this name to let the course secretaries write; under another name the fields
  // would be read-only for them.
  const QString kanta = QStringLiteral("Kurssit");
  const QString kurssi = QStringLiteral("Kurssi");
  const QString kuvaus = QStringLiteral("Kuvaus");
  const QString osa = QStringLiteral("Tutkinnon osa");
  auto p = [&kanta](int32_t nro, const QString& sivu, int left, int top, int width, int height = 0) {
    return Paikka(kanta, nro, sivu, left, top, width, height);
  };
  TFakeAsettelu nimi = p(2, kurssi, 8, 8, 250);
  nimi.Pakollinen = true;
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti(
                {kurssi, kuvaus, osa},
                {nimi, p(3, kurssi, 270, 8, 100), p(4, kurssi, 380, 8, 100), p(21, kurssi, 8, 56, 100),
                 p(7, kurssi, 120, 56, 200), p(11, kurssi, 330, 56, 150), p(12, kurssi, 8, 104, 250),
                 p(13, kurssi, 270, 104, 100), p(14, kurssi, 380, 104, 100), p(15, kurssi, 8, 152, 120),
                 p(20, kurssi, 140, 152, 100), p(900, kurssi, 250, 152, 230), p(16, kuvaus, 8, 8, 400, 120),
                 p(853, kuvaus, 8, 140, 400, 80), p(910, kuvaus, 420, 8, 180), p(911, kuvaus, 420, 40, 180),
                 p(912, kuvaus, 420, 72, 180), p(51, osa, 8, 8, 120), p(48, osa, 140, 8, 340), p(39, osa, 8, 56, 120),
                 p(100, osa, 8, 104, 470, 80), p(147, osa, 8, 200, 470, 80), p(802, osa, 8, 296, 230, 80),
                 p(804, osa, 250, 296, 230, 80)},
                {Summa(1000001, kurssi, QStringLiteral("Kurssi"), QStringLiteral("K3&K2"), 8, 200, 360, 40),
                 Summa(1000002, kurssi, QStringLiteral("Laajuus"), QStringLiteral("K21"), 380, 200, 100, 40),
                 Summa(1000003, kuvaus, QStringLiteral("Valinnainen kurssi"), QStringLiteral("K15=\"1\""), 8, 240, 200,
                       17)}));
}

}  // namespace

// The types 10 to 18 are the types 0 to 8 with a "2" in front: 4 is "pvm" and 14 is "2pvm". Links
// stand outside the table as -1 and -2. Any other number, such as 9 or 19, falls back to "txt".
QString FakeDemoTyyppiSana(int32_t tyyppi) {
  static const char* const sanat[] = {"txt", "num", "val", "sotu", "pvm", "mur", "bol", "memo", "but"};
  if (tyyppi == -1) return QStringLiteral("lnk");
  if (tyyppi == -2) return QStringLiteral("2lnk");
  // The bounds here and in the next test follow the table's nine words; a word added to the table
  // needs both moved, and a tenth would take up the free number 9.
  if (tyyppi >= 0 && tyyppi <= 8) return QString::fromLatin1(sanat[tyyppi]);
  if (tyyppi >= 10 && tyyppi <= 18) return QStringLiteral("2") + QString::fromLatin1(sanat[tyyppi - 10]);
  return QStringLiteral("txt");
}

// The large forms are placed by hand, the simple ones through Lomake with only their field
// numbers. A form added here also belongs in FakeDemoLomakeRekisterit, which is kept by hand.
void InstallFakeDemoLomakkeet(TFakeCardStore& store) {
  Opiskelijat(store);
  Opettajat(store);
  Kurssit(store);
  Lomake(store, QStringLiteral("Henkilokunta"), {{"Perustiedot", {2, 3, 5, 4, 19, 7, 56, 13, 15}}});
  Lomake(store, QStringLiteral("HneHenk"), {{"Opetustila", {2, 3, 20, 5, 15, 40000}}});
  Lomake(store, QStringLiteral("kalusto"), {{"Resurssi", {2, 3}}});
  Lomake(store, QStringLiteral("Lk"),
         {{"Luokka", {2, 3, 9, 12, 10, 11, 6, 15}}, {"Työpäivät", {531, 542, 550}}},
         {Summa(1000001, QStringLiteral("Luokka"), QStringLiteral("Luokka ja aste"), QStringLiteral("K2&K9^K2"), 8,
                260, 360, 40)});
  // Three rows on the first page: the card editor takes a quarter of the
  // window above the book page.
  Lomake(store, QStringLiteral("PkHenk"),
         {{"Arviointikirja", {2, 1000, 6, 10, 30, 111}}, {"Muut tiedot", {3, 4, 115, 40}}});
  Lomake(store, QStringLiteral("koulut"), {{"Koulu", {2, 3, 202}}});
  Lomake(store, QStringLiteral("laskutyypit"), {{"Viitenumerot", {2, 2000, 2001, 2002}}});
  Lomake(store, QStringLiteral("Arvosana"), {{"Arvosana", {2, 3, 7, 10, 4, 5, 6}}});
  Lomake(store, QStringLiteral("Asteikot"), {{"Asteikko", {2}}});
  Lomake(store, QStringLiteral("KurType"), {{"Kurssityyppi", {2, 10, 11}}});
  Lomake(store, QStringLiteral("Opsi"), {{"Opetussuunnitelma", {2}}});
  Lomake(store, QStringLiteral("lkasteet"), {{"Luokka-aste", {2}}});
  Lomake(store, QStringLiteral("kunnat"), {{"Kunta", {2, 3}}});
  Lomake(store, QStringLiteral("ainekoodit"), {{"Aine", {2}}});
  Lomake(store, QStringLiteral("tasot"), {{"Taso", {2}}});
  // The numbers need not rise: field 3 comes first here, in the left column, and field 2 after it.
  Lomake(store, QStringLiteral("yksikot"), {{"Yksikkö", {3, 2, 100}}});
  Lomake(store, QStringLiteral("opttehtavat"), {{"Tehtävä", {2}}});
  Lomake(store, QStringLiteral("tyossaohj"), {{"Ohjaus", {2, 1961, 60, 203, 15}}});
  // The client names the workplaces in its lists whatever the server says.
  Lomake(store, QStringLiteral("tyossaopp"), {{"Työpaikka", {2, 16, 8, 9, 7, 130, 131, 132}}});
  Lomake(store, QStringLiteral("liitteet"), {{"Liite", {2, 4, 5, 9}}});
  Lomake(store, QStringLiteral("arvsyota"), {{"Suoritus", {1, 2, 4, 5, 3, 6, 8, 14, 10, 11, 12, 100, 18}}});
  // The library: the item and its single loan, and a class set's loans a
  // row each.
  {
    // Placed by hand because the loans page sets seven columns side by side, which Palstat's two
    // columns cannot do. Each column starts 4 pixels after the one before ends (8 + 110 + 4 =
    // 122), so widening one means moving all those to its right.
    const QString kanta = QStringLiteral("kirjasto");
    const QString nide = QStringLiteral("Nide"), lainat = QStringLiteral("Lainat");
    auto p = [&kanta](int32_t nro, const QString& sivu, int left, int top, int width) {
      return Paikka(kanta, nro, sivu, left, top, width);
    };
    store.Put(kanta + QStringLiteral(".knt"), 1,
              FakeAsetteluKortti({nide, lainat},
                                 {p(2, nide, 8, 8, 300), p(3, nide, 320, 8, 200), p(28, nide, 8, 56, 100),
                                  p(173, nide, 120, 56, 250), p(51, nide, 8, 104, 250), p(50, nide, 270, 104, 250),
                                  p(55, nide, 8, 152, 120), p(58, nide, 140, 152, 120), p(200, lainat, 8, 8, 110),
                                  p(201, lainat, 122, 8, 140), p(202, lainat, 266, 8, 140),
                                  p(203, lainat, 410, 8, 85), p(205, lainat, 499, 8, 85), p(209, lainat, 588, 8, 60),
                                  p(210, lainat, 652, 8, 85)},
                                 {}));
  }
  Lomake(store, QStringLiteral("Huoltaja"), {{"Huoltaja", {2, 3, 5, 6, 7}}});
  // The administrators' registers, as their window lays them out.
  const QString perus = QStringLiteral("Perustiedot");
  const QString maksut = QStringLiteral("Verkkomaksut");
  // The type word is given here and replaces the one Paikka found, since "aakk" and "pass" are
  // words that FakeDemoTyyppiSana never returns. The groups stay as Paikka set them.
  auto koulu = [](int32_t nro, const QString& sivu, const char* tyyppi, int left, int top, int width,
                  int height = 0) {
    TFakeAsettelu a = Paikka(QStringLiteral("KoulunTiedot"), nro, sivu, left, top, width, height);
    a.Tyyppi = QString::fromLatin1(tyyppi);
    return a;
  };
  store.Put(QStringLiteral("KoulunTiedot.knt"), 1,
            FakeAsetteluKortti({perus, maksut},
                               {koulu(2, perus, "txt", 8, 8, 300), koulu(100, perus, "txt", 320, 8, 120),
                                koulu(1, perus, "bol", 8, 56, 200), koulu(9, perus, "txt", 220, 56, 100),
                                koulu(202, perus, "txt", 330, 56, 110), koulu(590, perus, "aakk", 8, 104, 430, 80),
                                koulu(1160, perus, "aakk", 8, 200, 430, 80),
                                koulu(209, perus, "txt", 8, 296, 200),
                                koulu(5398, maksut, "bol", 8, 8, 250), koulu(2036, maksut, "txt", 8, 40, 250),
                                koulu(5399, maksut, "txt", 270, 40, 250), koulu(5400, maksut, "txt", 8, 88, 250),
                                koulu(5401, maksut, "txt", 270, 88, 250), koulu(5402, maksut, "txt", 8, 136, 250),
                                koulu(5403, maksut, "pass", 270, 136, 250), koulu(5409, maksut, "lnk", 8, 184, 250),
                                koulu(5410, maksut, "lnk", 270, 184, 250)},
                               {}));
  const QString tunnus = QStringLiteral("Tunnus");
  // Sets its own type words for the same reason as koulu: fields 3 and 4 are "pass".
  auto kayttaja = [&tunnus](int32_t nro, const char* tyyppi, int left, int top, int width) {
    TFakeAsettelu a = Paikka(QStringLiteral("Passwd"), nro, tunnus, left, top, width);
    a.Tyyppi = QString::fromLatin1(tyyppi);
    return a;
  };
  store.Put(QStringLiteral("Passwd.knt"), 1,
            FakeAsetteluKortti({tunnus},
                               {kayttaja(7, "txt", 8, 8, 300), kayttaja(2, "txt", 8, 56, 200),
                                kayttaja(3, "pass", 8, 104, 200), kayttaja(4, "pass", 220, 104, 200),
                                kayttaja(1, "bol", 8, 152, 200), kayttaja(10, "2lnk", 8, 200, 250),
                                kayttaja(11, "lnk", 270, 200, 200), kayttaja(12, "lnk", 8, 272, 250),
                                kayttaja(100, "lnk", 270, 272, 200)},
                               {}));
  const QString ryhma = QStringLiteral("Ryhmä");
  // The definitions' own type words will do here, so Paikka is used without a wrapper.
  store.Put(QStringLiteral("groups.knt"), 1,
            FakeAsetteluKortti({ryhma},
                               {Paikka(QStringLiteral("groups"), 2, ryhma, 8, 8, 300),
                                Paikka(QStringLiteral("groups"), 3, ryhma, 8, 56, 430, 60)},
                               {}));
}

// The registers that InstallFakeDemoLomakkeet stores a form for, named without the ".knt" ending.
// The order differs from the order of storing; what has to agree is the set of names.
QStringList FakeDemoLomakeRekisterit() {
  return {QStringLiteral("OppHenk"),  QStringLiteral("OptHenk"),      QStringLiteral("Kurssit"),
          QStringLiteral("Henkilokunta"), QStringLiteral("HneHenk"),  QStringLiteral("kalusto"),
          QStringLiteral("Lk"),       QStringLiteral("PkHenk"),       QStringLiteral("koulut"),
          QStringLiteral("laskutyypit"),
          QStringLiteral("Arvosana"), QStringLiteral("Asteikot"),     QStringLiteral("KurType"),
          QStringLiteral("Opsi"),     QStringLiteral("lkasteet"),     QStringLiteral("kunnat"),
          QStringLiteral("liitteet"), QStringLiteral("KoulunTiedot"), QStringLiteral("Passwd"),
          QStringLiteral("groups"),   QStringLiteral("arvsyota"),
          QStringLiteral("kirjasto"), QStringLiteral("Huoltaja"),
          // The teaching registers of the lesson-hour counts.
          QStringLiteral("ainekoodit"), QStringLiteral("tasot"),   QStringLiteral("yksikot"),
          QStringLiteral("opttehtavat"),
          // Workplace instruction and the workplaces.
          QStringLiteral("tyossaohj"), QStringLiteral("tyossaopp")};
}

/*
 * Fills the fake card store with the demo's saved searches, sort orders and printouts, and answers
 * searches of them. InstallFakeDemoHaut turns literal tables into cards, each a map from field
 * number to raw bytes, and has to run before FakeHkuHakuVastaus can find these items. A card's
 * number is its position in its table, counted from 1, so a row put in the middle renumbers those
 * below it. The printout layouts are plain text, kept in field 100.
 */
#include "support/FakeDemoHaut.h"

#include <QRegularExpression>
#include <QStringList>

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

namespace {

// One saved item: texts as UTF-8, the owner school as a one-byte link,
// yes/no fields "1" or absent, the kind "1" search or "2" sort order.
struct THakuKortti {
  // The tables fill the members by position and leave off trailing ones, so a new member belongs
  // last; one put earlier would shift the values of existing rows. The pointers own nothing and
  // expect string literals.
  const char* Nimi;
  const char* Rivi;
  char Laji;
  int Koulu = 1;
  bool Oletus = false;
  bool Info = false;
  bool KaikkiKoulut = false;
  std::vector<const char*> Tyypit = {};
};

// A 16-bit row count, then each name after its own 16-bit length, low bytes first. {"luvat",
// "ohjaus"} becomes 02 00, 05 00 luvat, 06 00 ohjaus, 17 bytes in all. An empty list would give 00
// 00, so the callers leave the field out instead.
QByteArray TyyppiMulti(const std::vector<const char*>& Tyypit) {
  QByteArray m;
  auto u16 = [&m](int v) { m += static_cast<char>(v & 0xFF), m += static_cast<char>((v >> 8) & 0xFF); };
  u16(static_cast<int>(Tyypit.size()));
  for (const char* t : Tyypit) {
    const QByteArray b(t);
    u16(static_cast<int>(b.size()));
    m += b;
  }
  return m;
}

// One saved printout: 2 name, 3 kind ("tuledit", "list", ...), 15 owner
// school, 20 visible in all schools, 70 types.
struct TTulKortti {
  const char* Nimi;
  const char* Laji;
  std::vector<const char*> Tyypit = {};
  // This flag comes before the school here, the other way round from THakuKortti, so a printout of
  // school 2 needs an explicit false ahead of the 2.
  bool KaikkiKoulut = false;
  int Koulu = 1;
};

// A one-page card of a person's names under a title.
QString FakeDemoNimikortti(const QString& Otsikko, const QString& Kuka) {
  // The arguments give only the title and the left-hand label; the names come from fields 2 and 3
  // of the printed card, so one layout serves students and teachers. Neither argument may hold a
  // quote mark.
  return QStringList{
      QStringLiteral("PAPERSIZE 794,1123,Portrait"),
      QStringLiteral("HEADER 60,40,674,60"),
      QStringLiteral("  CELLWIDTHS 674"),
      QStringLiteral("  ROWHEIGHTS 40"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    FONT \"Arial\",16,B"),
      QStringLiteral("    TEXT \"%1\"").arg(Otsikko),
      QStringLiteral("HEADER clone"),
      QStringLiteral("HEADER clone"),
      QStringLiteral("GRID 60,110,674,50"),
      QStringLiteral("  CELLWIDTHS 200,474"),
      QStringLiteral("  ROWHEIGHTS 22,22"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    FONT \"Arial\",11,,clBlack"),
      QStringLiteral("    TEXT \"%1\"").arg(Kuka),
      QStringLiteral("  CELL 0,1"),
      QStringLiteral("    FONT \"Arial\",11,B"),
      QStringLiteral("    DATA K2&K3"),
  }
      .join(QStringLiteral("\r\n"));
}

void Haut(TFakeCardStore& store, const QString& kanta, std::initializer_list<THakuKortti> haut) {
  int32_t n = 0;
  for (const THakuKortti& h : haut) {
    std::map<int32_t, QByteArray> k{{2, QString::fromUtf8(h.Nimi).toUtf8()},
                                    {3, QString::fromUtf8(h.Rivi).toUtf8()},
                                    {15, QByteArray(1, static_cast<char>(h.Koulu))},
                                    {50, QByteArray(1, h.Laji)},
                                    {52, "1"}};
    if (h.Oletus) k[10] = "1";
    if (h.KaikkiKoulut) k[20] = "1";
    if (h.Info) k[53] = "1";
    if (!h.Tyypit.empty()) k[70] = TyyppiMulti(h.Tyypit);
    store.Put(kanta, ++n, k);
  }
}

// Takes the name without the suffix: "Kurssit" gives "Kurssit.hku", which has to match the name
// the cards are stored under.
TFakeRegister HakuRekisteri(const QString& kanta) {
  TFakeRegister r;
  r.Name = kanta + QStringLiteral(".hku");
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  return r;
}

}  // namespace

void InstallFakeDemoHaut(TFakeCardStore& store, std::vector<TFakeRegister>& registers) {
  // Each school has at most one default of each kind: cards 1 and 7 for school 1, card 6 for
  // school 2. Card 6 reads as school 2, default, no info mark, all schools, so it gets fields 10
  // and 20 but not 53.
  Haut(store, QStringLiteral("OppHenk.hku"),
       {{"Espoolaiset", "K60^K2=\"Espoo\"", '1', 1, true},
        {"Kuvauslupa annettu", "K1723=%B1%", '1', 1, false, false, false, {"luvat", "ohjaus"}},
        {"Syntyneet 2010 tai myöhemmin", "K7>=%D01.01.2010%", '1'},
        {"Ryhmänohjaaja Laine", "K12^K2=\"Laine\"", '1', 1, false, false, false, {"ohjaus"}},
        {"Syntyneet annetusta päivästä", "K7>=V19", '1'},
        {"Vantaalaiset (Demolukio)", "K60^K2=\"Vantaa\"", '1', 2, true, false, true},
        {"Nimen mukaan", "K2&K3", '2', 1, true},
        {"Kotikunta ja nimi", "K60^K2&K2&K3", '2', 1, false, true}});
  Haut(store, QStringLiteral("Kurssit.hku"),
       {{"Valinnaiset kurssit", "K15=%B1%", '1', 1, true},
        {"Tunteja vähintään 30", "K20>=30", '1'},
        {"Koodin mukaan", "K4&K2", '2', 1, true}});
  registers.push_back(HakuRekisteri(QStringLiteral("OppHenk")));
  registers.push_back(HakuRekisteri(QStringLiteral("Kurssit")));

  // The types of saved printouts (7) and searches (8), and the students'
  // saved printouts.
  const struct {
    const char* Nimi;
    bool Tuloste;
  } tyypit[] = {{"luvat", false}, {"ohjaus", false}, {"raportti", true}, {"todistus", true}, {"luettelo", true}};
  int32_t n = 0;
  // The flag picks which field gets the "1": luvat becomes card 1 with fields 2 and 8, raportti
  // card 3 with fields 2 and 7. Field 70 of the saved items refers to these types by name, not by
  // card number.
  for (const auto& t : tyypit) store.Put(QStringLiteral("tultype"), ++n, {{2, t.Nimi}, {t.Tuloste ? 7 : 8, "1"}});
  // The other demo school (DLUK) owns a printout of its own, and the
  // teachers' register has one for every school.
  const TTulKortti tulosteet[] = {{"Luokkalista", "list", {"luettelo"}},
                                  {"Päättötodistus", "tuledit", {"todistus"}},
                                  {"Osoitetarrat", "list", {}},
                                  {"Opintosuoritusote", "tuledit", {"todistus", "raportti"}, true},
                                  {"Demolukion nimikortti", "tuledit", {"raportti"}, false, 2}};
  // The types used the numbers up to 5; without this reset the first printout would be card 6
  // instead of 1.
  n = 0;
  for (const TTulKortti& t : tulosteet) {
    std::map<int32_t, QByteArray> k{
        {2, QString::fromUtf8(t.Nimi).toUtf8()}, {3, t.Laji}, {15, QByteArray(1, static_cast<char>(t.Koulu))}};
    if (t.KaikkiKoulut) k[20] = "1";
    if (!t.Tyypit.empty()) k[70] = TyyppiMulti(t.Tyypit);
    // The layout is chosen by name, so a name changed in the table has to change here too, or its
    // card loses field 100. QByteArray compares the text, where bare char pointers would compare
    // addresses.
    if (QByteArray(t.Nimi) == QByteArray("Päättötodistus")) k[100] = FakeDemoPaattotodistus().toUtf8();
    if (QByteArray(t.Nimi) == QByteArray("Opintosuoritusote")) k[100] = FakeDemoOpintosuoritusote().toUtf8();
    if (QByteArray(t.Nimi) == QByteArray("Demolukion nimikortti"))
      k[100] = FakeDemoNimikortti(QStringLiteral("DEMOLUKIO"), QStringLiteral("Opiskelija")).toUtf8();
    store.Put(QStringLiteral("OppHenk.tul"), ++n, k);
  }
  store.Put(QStringLiteral("OptHenk.tul"), 1,
            {{2, QStringLiteral("Opettajan nimikortti").toUtf8()},
             {3, "tuledit"},
             {15, QByteArray(1, '\x01')},
             {20, "1"},
             {100, FakeDemoNimikortti(QStringLiteral("OPETTAJA"), QStringLiteral("Opettaja")).toUtf8()}});
  for (const char* nimi : {"tultype", "OppHenk.tul", "OptHenk.tul"}) {
    TFakeRegister r;
    r.Name = QString::fromLatin1(nimi);
    r.Fi = r.Sv = r.En = QStringLiteral("hide");
    registers.push_back(r);
  }
}

// Every cell is centred in its row, so that no rule touches its text.
QString FakeDemoPaattotodistus() {
  // CELL takes the row first, then the column, both from 0. The column widths add up to the
  // block's width, 80 + 594 and 200 + 474 both making 674, so change them together. The two IF
  // blocks of cell 2,1 test opposite conditions: a dash for an empty municipality, its name
  // otherwise.
  return QStringList{
      QStringLiteral("PAPERSIZE 794,1123,Portrait"),
      QStringLiteral("HEADER 60,40,674,90"),
      QStringLiteral("  IMAGE \"Koulun logo\",0,0,60,60"),
      QStringLiteral("  CELLWIDTHS 80,594"),
      QStringLiteral("  ROWHEIGHTS 40,30"),
      QStringLiteral("  CELL 0,1"),
      QStringLiteral("    FONT \"Arial\",18,B"),
      QStringLiteral("    ALIGN CC"),
      QStringLiteral("    TEXT \"PÄÄTTÖTODISTUS\""),
      QStringLiteral("  CELL 1,1"),
      QStringLiteral("    FONT \"Arial\",10"),
      QStringLiteral("    ALIGN CC"),
      QStringLiteral("    TEXT \"###PrintoutName###\""),
      QStringLiteral("HEADER clone"),
      QStringLiteral("HEADER clone"),
      QStringLiteral("FOOTER 60,1040,674,30"),
      QStringLiteral("  CELLWIDTHS 674"),
      QStringLiteral("  ROWHEIGHTS 20"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    BORDER 1"),
      QStringLiteral("    FONT \"Arial\",8,I"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    TEXT \"Todistus on annettu Demolukiossa.\""),
      QStringLiteral("FOOTER clone"),
      QStringLiteral("FOOTER clone"),
      QStringLiteral("GRID 60,160,674,200"),
      QStringLiteral("  CELLWIDTHS 200,474"),
      QStringLiteral("  ROWHEIGHTS 28,28,28,28"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    FONT \"Arial\",11,,clBlack"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    TEXT \"Sukunimi\""),
      QStringLiteral("  CELL 0,1"),
      QStringLiteral("    BORDER 4"),
      QStringLiteral("    FONT \"Arial\",11,B"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    DATA K2"),
      QStringLiteral("  CELL 1,0"),
      QStringLiteral("    FONT \"Arial\",11,,clBlack"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    TEXT \"Etunimet\""),
      QStringLiteral("  CELL 1,1"),
      QStringLiteral("    BORDER 4"),
      QStringLiteral("    FONT \"Arial\",11,B"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    DATA K3"),
      QStringLiteral("  CELL 2,0"),
      QStringLiteral("    FONT \"Arial\",11,,clBlack"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    TEXT \"Kotikunta\""),
      QStringLiteral("  CELL 2,1"),
      QStringLiteral("    FONT \"Arial\",11,B"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    BORDER 4"),
      QStringLiteral("    IF K60^K2=\"\""),
      QStringLiteral("      ALIGN LC"),
      QStringLiteral("      TEXT \"-\""),
      QStringLiteral("    ENDIF"),
      QStringLiteral("    IF K60^K2<>\"\""),
      QStringLiteral("      ALIGN LC"),
      QStringLiteral("      DATA K60^K2"),
      QStringLiteral("    ENDIF"),
      QStringLiteral("  CELL 3,0"),
      QStringLiteral("    FONT \"Arial\",11,,clBlack"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    TEXT \"Opiskelijanumero\""),
      QStringLiteral("  CELL 3,1"),
      QStringLiteral("    FONT \"Arial\",11,B"),
      QStringLiteral("    BORDER 4"),
      QStringLiteral("    ALIGN LC,$00F0F0F0"),
      QStringLiteral("    DATA K11"),
  }
      .join(QStringLiteral("\r\n"));
}

QString FakeDemoOpintosuoritusote() {
  // The column titles and the GRADES block share the widths 400, 120 and 154 and have to change
  // together. GRADES ends at 1026 (236 + 790), just short of the footer at 1040. Inside it K2 is a
  // course's completion date, while in the grid above K2 belongs to the student.
  return QStringList{
      QStringLiteral("PAPERSIZE 794,1123,Portrait"),
      QStringLiteral("HEADER 60,40,674,60"),
      QStringLiteral("  CELLWIDTHS 674"),
      QStringLiteral("  ROWHEIGHTS 40"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    FONT \"Arial\",16,B"),
      QStringLiteral("    TEXT \"OPINTOSUORITUSOTE\""),
      QStringLiteral("HEADER clone"),
      QStringLiteral("HEADER clone"),
      QStringLiteral("FOOTER 60,1040,674,30"),
      QStringLiteral("  CELLWIDTHS 674"),
      QStringLiteral("  ROWHEIGHTS 20"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    FONT \"Arial\",8,I"),
      QStringLiteral("    TEXT \"Ote on tulostettu opiskelijarekisteristä.\""),
      QStringLiteral("FOOTER clone"),
      QStringLiteral("FOOTER clone"),
      QStringLiteral("GRID 60,110,674,90"),
      QStringLiteral("  CELLWIDTHS 200,474"),
      QStringLiteral("  ROWHEIGHTS 22,22,22"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    FONT \"Arial\",11,,clBlack"),
      QStringLiteral("    TEXT \"Opiskelija\""),
      QStringLiteral("  CELL 0,1"),
      QStringLiteral("    FONT \"Arial\",11,B"),
      QStringLiteral("    DATA K2&K3"),
      QStringLiteral("  CELL 1,0"),
      QStringLiteral("    FONT \"Arial\",11,,clBlack"),
      QStringLiteral("    TEXT \"Opiskelijanumero\""),
      QStringLiteral("  CELL 1,1"),
      QStringLiteral("    FONT \"Arial\",11,B"),
      QStringLiteral("    DATA K11"),
      QStringLiteral("  CELL 2,0"),
      QStringLiteral("    FONT \"Arial\",11,,clBlack"),
      QStringLiteral("    TEXT \"Luokka\""),
      QStringLiteral("  CELL 2,1"),
      QStringLiteral("    FONT \"Arial\",11,B"),
      QStringLiteral("    DATA K8^K2"),
      QStringLiteral("GRID 60,210,674,24"),
      QStringLiteral("  CELLWIDTHS 400,120,154"),
      QStringLiteral("  ROWHEIGHTS 22"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    BORDER 4"),
      QStringLiteral("    FONT \"Arial\",10,B"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    TEXT \"Kurssi\""),
      QStringLiteral("  CELL 0,1"),
      QStringLiteral("    BORDER 4"),
      QStringLiteral("    ALIGN CC"),
      QStringLiteral("    TEXT \"Arvosana\""),
      QStringLiteral("  CELL 0,2"),
      QStringLiteral("    BORDER 4"),
      QStringLiteral("    ALIGN CC"),
      QStringLiteral("    TEXT \"Suorituspäivä\""),
      QStringLiteral("GRADES 60,236,674,790"),
      QStringLiteral("  CELLWIDTHS 400,120,154"),
      QStringLiteral("  ROWHEIGHTS 20"),
      QStringLiteral("  CELL 0,0"),
      QStringLiteral("    FONT \"Arial\",10,,clBlack"),
      QStringLiteral("    ALIGN LC"),
      QStringLiteral("    DATA K10"),
      QStringLiteral("  CELL 0,1"),
      QStringLiteral("    ALIGN CC"),
      QStringLiteral("    DATA K1^K2"),
      QStringLiteral("  CELL 0,2"),
      QStringLiteral("    ALIGN CC"),
      QStringLiteral("    DATA K2"),
  }
      .join(QStringLiteral("\r\n"));
}

// Checks each card against the line, then builds one text per hit from the output terms. Nothing
// is sorted here: rows keep the order in which the store gives the cards.
QByteArray FakeHkuHakuVastaus(const TFakeCardStore& store, const QString& kanta, const QString& line,
                              const QString& expression, int32_t maxLkm, bool ClientSort) {
  QString e = expression;
  while (!e.isEmpty() && (e.front() == '-' || e.front() == '*' || e.front() == '#')) e.remove(0, 1);
  // The split comes before quotes are looked at, so a quoted text must not contain "&".
  const QStringList termit = e.split(QLatin1Char('&'));
  // A printout's kind word compares without letter case, as the server
  // does ("tuledit" finds "TulEdit"): read as a prefix, which compares so.
  QString ehto = line;
  if (kanta.endsWith(QLatin1String(".tul"), Qt::CaseInsensitive)) {
    static const QRegularExpression laji(QStringLiteral("K3=\"([^\"*]*)\""));
    // K3="tuledit" turns into K3="tuledit*", so longer words with the same start match too. A
    // value that already holds a star is outside the pattern and stays as written.
    ehto.replace(laji, QStringLiteral("K3=\"\\1*\""));
  }
  QList<QPair<int32_t, QByteArray>> rivit;
  for (const auto& [nro, kortti] : store.Cards(kanta)) {
    // Card 0 is no item: a register can keep its field descriptions there.
    if (nro <= 0 || !fakesearch::LineMatches(ehto, nro, kortti)) continue;
    QList<QByteArray> arvot;
    for (QString t : termit) {
      t = t.trimmed();
      // The length test stops a lone quote mark from counting as both the opening and the closing
      // one.
      if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"')) {
        arvot << t.mid(1, t.size() - 2).toUtf8();
        continue;
      }
      // Drops the first letter, so "K15" gives 15. A term that is no plain field, such as K8^K2,
      // gives 0, as links are not followed.
      const int32_t k = t.mid(1).toInt();
      const auto f = kortti.find(k);
      QByteArray arvo = f == kortti.end() ? QByteArray() : f->second;
      // The link byte 01 becomes the text "1"; the cast keeps numbers above 127 from turning
      // negative.
      if (k == 15 && !arvo.isEmpty()) arvo = QByteArray::number(static_cast<uint8_t>(arvo[0]));
      // Types and other text multi values: their rows.
      if (const QList<QByteArray> rivit = fakesearch::MultiRows(arvo); !rivit.isEmpty()) arvo = rivit.join('|');
      arvot << arvo;
    }
    QByteArray teksti;
    // Each value goes out as a zero byte, a 32-bit length and its bytes, so Laine is 00 05 00 00
    // 00 and five letters. The plain form joins with spaces, so a value that holds spaces can't be
    // told from its neighbours.
    if (ClientSort) {
      for (const QByteArray& a : arvot)
        teksti += QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(a.size())) + a;
    } else {
      teksti = arvot.join(' ');
    }
    rivit.append({nro, teksti});
    // Tested after the row is added, so a limit of 1 gives one row; 0 or less means no limit. The
    // cut takes the first hits in store order.
    if (maxLkm > 0 && rivit.size() >= maxLkm) break;
  }
  return fakeserver::HitReply(rivit);
}

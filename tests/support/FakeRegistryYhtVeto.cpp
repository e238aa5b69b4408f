#include "support/FakeRegistryYhtVeto.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/FakeSearchLines.h"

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

namespace {

// The fields of a request that the grade table reads.
struct TArvPyynto {
  int Menetelma = -1;
  int Valinnat = 0;  // the option set (field 1)
  std::vector<int32_t> Tyypit, Koodit, Kurssit;
  int32_t Kurssi = 0;
  int Vuosi = 0;  // below 0: the school year starting in -Vuosi only
  bool PoistaTyhjat = false;
  QString Kortit;
};

class TLukija {
 public:
  explicit TLukija(const QByteArray& B) : FB(B) {}
  bool Ok() const { return FOk; }
  int Int16() {
    if (!Tarkista(2)) return 0;
    const auto v = static_cast<int16_t>(static_cast<uint8_t>(FB[FPos]) | (static_cast<uint8_t>(FB[FPos + 1]) << 8));
    FPos += 2;
    return v;
  }
  int32_t Int32() {
    if (!Tarkista(4)) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(FB[FPos + i]);
    FPos += 4;
    return static_cast<int32_t>(v);
  }
  QByteArray Tavut(int N) {
    if (N < 0 || !Tarkista(N)) return {};
    const QByteArray b = FB.mid(FPos, N);
    FPos += N;
    return b;
  }
  QByteArray Len16() { return Tavut(static_cast<uint16_t>(Int16())); }
  QByteArray Len32() { return Tavut(Int32()); }
  void Numerot() {
    while (FPos < FB.size() && FB[FPos] >= '0' && FB[FPos] <= '9') ++FPos;
  }
  static std::vector<int32_t> Luvut(const QByteArray& B) {
    std::vector<int32_t> v;
    TLukija l(B);
    for (int i = 0; i + 4 <= B.size(); i += 4) v.push_back(l.Int32());
    return v;
  }

 private:
  bool Tarkista(int N) {
    if (FPos + N > FB.size()) FOk = false;
    return FOk;
  }
  QByteArray FB;
  int FPos = 0;
  bool FOk = true;
};

std::optional<TArvPyynto> LueArvPyynto(const QByteArray& P) {
  TArvPyynto a;
  a.Menetelma = MenetelmaNumero(P);
  TLukija l(P);
  a.Valinnat = l.Int16();
  l.Numerot();
  l.Len16();
  a.Tyypit = TLukija::Luvut(l.Len16());
  l.Len16();
  l.Len16();
  a.Kurssi = l.Int32();
  a.Koodit = TLukija::Luvut(l.Len16());
  a.Vuosi = l.Int16();
  l.Len16();
  l.Len16();
  l.Int16();
  l.Int16();
  a.PoistaTyhjat = l.Int16() != 0;
  a.Kurssit = TLukija::Luvut(l.Len16());
  for (int i = 15; i <= 22; ++i) l.Int16();
  l.Len16();
  l.Int16();
  l.Int16();
  l.Tavut(5);
  a.Kortit = fakeserver::DecodeText(l.Len32());
  if (!l.Ok()) return std::nullopt;
  return a;
}

QString Teksti(const TFakeCardStore& S, const QString& Kanta, int32_t Kortti, int32_t Kentta) {
  return fakeserver::DecodeText(S.Field(Kanta, Kortti, Kentta));
}

// The grade item (item 1) of a study record: after the item set (one byte,
// or a zero byte and 32 bits) and the one-byte choice year.
int32_t RecordinArvosana(const QByteArray& R) {
  if (R.isEmpty()) return 0;
  uint32_t bitit = static_cast<uint8_t>(R[0]);
  int pos = 1;
  if (bitit == 0) {
    if (R.size() < 5) return 0;
    bitit = 0;
    for (int i = 4; i >= 1; --i) bitit = (bitit << 8) | static_cast<uint8_t>(R[i]);
    pos = 5;
  }
  if (!(bitit & 2u)) return 0;
  if (bitit & 1u) ++pos;
  return pos < R.size() ? static_cast<uint8_t>(R[pos]) : 0;
}

QString Keskiarvo(double Summa, int N) {
  return N > 0 ? QString::number(Summa / N, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) : QString();
}

// The cards of a request: every non-archived one, the marked numbers, or
// the window's search line (field 31).
std::vector<int32_t> PyynnonKortit(const TFakeCardStore& S, const TArvPyynto& A,
                                   const QString& opp = QStringLiteral("OppHenk")) {
  std::vector<int32_t> kortit;
  static const QRegularExpression numerot(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
  if (numerot.match(A.Kortit).hasMatch()) {
    for (const QString& n : A.Kortit.split(QLatin1Char(',')))
      if (S.Count(opp) > 0 && !S.CardBytes(opp, n.toInt()).isEmpty()) kortit.push_back(n.toInt());
  } else {
    for (const auto& osuma : fakesearch::Search(S, opp, A.Kortit, QStringLiteral("K2"))) kortit.push_back(osuma.first);
  }
  return kortit;
}

bool Sisaltaa(const std::vector<int32_t>& V, int32_t N) { return std::find(V.begin(), V.end(), N) != V.end(); }

// The items of a study record that the summaries read: the choice year
// (item 0), the grade card (1), the study weeks (3, a fraction) and the
// type (4); the date (2) is passed over. Reading stops at an item of
// another kind.
struct TSuoritusKohdat {
  int32_t Vuosi = 0;  // the year chosen for, 0 when not chosen
  int32_t Arvosana = 0;
  double Opintoviikot = 0;
  int32_t Tyyppi = 0;
};

TSuoritusKohdat LueSuoritus(const QByteArray& R) {
  TSuoritusKohdat k;
  if (R.isEmpty()) return k;
  uint32_t bitit = static_cast<uint8_t>(R[0]);
  int pos = 1;
  if (bitit == 0) {
    if (R.size() < 5) return k;
    for (int i = 4; i >= 1; --i) bitit = (bitit << 8) | static_cast<uint8_t>(R[i]);
    pos = 5;
  }
  const auto tavu = [&](int At) { return At < R.size() ? static_cast<uint8_t>(R[At]) : 0; };
  for (int n = 0; n <= 4; ++n) {
    if (!(bitit & (1u << n))) continue;
    switch (n) {
      case 0: k.Vuosi = 1900 + tavu(pos++); break;
      case 1: k.Arvosana = tavu(pos++); break;
      case 2: pos += 3; break;
      case 3: {
        if (pos + 4 > R.size()) return k;
        const uint32_t m = static_cast<uint32_t>(tavu(pos)) | (static_cast<uint32_t>(tavu(pos + 1)) << 8) |
                           (static_cast<uint32_t>(tavu(pos + 2)) << 16) | (static_cast<uint32_t>(tavu(pos + 3)) << 24);
        const uint32_t nimittaja = m >> 16;
        k.Opintoviikot = nimittaja ? static_cast<double>(m & 0xFFFF) / nimittaja : 0;
        pos += 4;
        break;
      }
      case 4: k.Tyyppi = tavu(pos++); break;
    }
  }
  return k;
}

// A stored fraction (numerator in the low, denominator in the high 16
// bits) as a number; 0 when there is none.
double Murto(const QByteArray& B) {
  if (B.size() < 4) return 0;
  uint32_t m = 0;
  for (int i = 3; i >= 0; --i) m = (m << 8) | static_cast<uint8_t>(B[i]);
  const uint32_t nimittaja = m >> 16;
  return nimittaja ? static_cast<double>(m & 0xFFFF) / nimittaja : 0;
}

QString Luku(double V) {
  return QString::number(V, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace(QLatin1Char('.'),
                                                                                                   QLatin1Char(','));
}

// The extent units of the option set: the bit, the column's heading, the
// course field, and whether the record's own study weeks count first.
struct TLaajuus {
  int Bitti;
  const char* Otsikko;
  int32_t Kentta;
};
constexpr TLaajuus kLaajuudet[] = {{8, "Opintoviikot", 5},
                                   {512, "Opintopisteet", 21},
                                   {1024, "Tunnit", 20},
                                   {4096, "TKI-pisteet", 24},
                                   {8192, "Osaamispisteet", 39}};

double Laajuus(const TFakeCardStore& S, const TLaajuus& L, int32_t Kurssi, const TSuoritusKohdat& R) {
  if (L.Bitti == 8 && R.Opintoviikot > 0) return R.Opintoviikot;
  const QByteArray k = S.Field(QStringLiteral("Kurssit"), Kurssi, L.Kentta);
  return L.Bitti == 1024 ? fakeserver::DecodeText(k).toDouble() : Murto(k);
}

// Whether a course of a record counts: on the course-type tab a course of
// a chosen type (the record's own type, else the course's field 7), on the
// course tab one of the chosen courses.
bool KurssiMukaan(const TFakeCardStore& S, const TArvPyynto& A, bool Tyypeittain, int32_t Kurssi,
                  const TSuoritusKohdat& R) {
  if (S.CardBytes(QStringLiteral("Kurssit"), Kurssi).isEmpty()) return false;
  if (Tyypeittain) {
    const int32_t tyyppi =
        R.Tyyppi > 0 ? R.Tyyppi : fakesearch::LinkNumber(S.Field(QStringLiteral("Kurssit"), Kurssi, 7));
    return A.Tyypit.empty() || Sisaltaa(A.Tyypit, tyyppi);
  }
  if (!A.Kurssit.empty()) return Sisaltaa(A.Kurssit, Kurssi);
  return A.Kurssi <= 0 || A.Kurssi == Kurssi;
}

QString Nimi(const TFakeCardStore& S, int32_t Kortti) {
  return Teksti(S, QStringLiteral("OppHenk"), Kortti, 2) + QLatin1Char(' ') +
         Teksti(S, QStringLiteral("OppHenk"), Kortti, 3);
}

// The lesson marks of a student (register "OppHenk.poi"): each field a
// lesson, its value the marks one after another, each a record of the
// classification (item 0), the course (2), a remark (5), the teacher (7)
// and the lesson's length (10).
struct TMerkinta {
  int32_t Luokitus = 0, Kurssi = 0;
};

std::vector<TMerkinta> Merkinnat(const TFakeCardStore& S, int32_t Kortti) {
  std::vector<TMerkinta> out;
  std::map<int32_t, QByteArray> kentat;
  if (!S.CardFields(QStringLiteral("OppHenk.poi"), Kortti, kentat)) return out;
  for (const auto& [_, arvo] : kentat) {
    int pos = 0;
    const auto tavu = [&](int At) { return At < arvo.size() ? static_cast<uint8_t>(arvo[At]) : 0; };
    const auto luku = [&]() {
      if (tavu(pos) != 0xFF) return static_cast<int32_t>(tavu(pos++));
      int32_t v = 0;
      for (int i = 4; i >= 1; --i) v = (v << 8) | tavu(pos + i);
      pos += 5;
      return v;
    };
    while (pos < arvo.size()) {
      uint32_t bitit = tavu(pos++);
      if (bitit == 0) {
        for (int i = 3; i >= 0; --i) bitit = (bitit << 8) | tavu(pos + i);
        pos += 4;
      }
      TMerkinta m;
      for (int n = 0; n <= 10 && pos <= arvo.size(); ++n) {
        if (!(bitit & (1u << n))) continue;
        if (n == 5) {
          pos += 2 + (tavu(pos) | (tavu(pos + 1) << 8));
        } else if (n == 0 || n == 2 || n == 7 || n == 10) {
          const int32_t v = luku();
          if (n == 0) m.Luokitus = v;
          if (n == 2) m.Kurssi = v;
        } else {
          return out;  // an item of another kind: the rest cannot be read
        }
      }
      out.push_back(m);
    }
  }
  return out;
}

// The choice summary (methods 4 and 5): a row per student by name with a
// mark in the column of each course chosen (of the chosen types or among
// the chosen courses, of the chosen school year), the number of choices and
// the sums of the ticked extent units; the totals last.
QByteArray ValintaYhteenveto(const TFakeCardStore& S, const TArvPyynto& A) {
  struct TRivi {
    QString Nimi;
    std::map<int32_t, TSuoritusKohdat> Valinnat;
  };
  std::vector<TRivi> rivit;
  std::map<int32_t, int> lkm;
  for (int32_t k : PyynnonKortit(S, A)) {
    TRivi r{Nimi(S, k), {}};
    std::map<int32_t, QByteArray> suoritukset;
    S.CardFields(QStringLiteral("OppSuor"), k, suoritukset);
    for (const auto& [kurssi, tietue] : suoritukset) {
      const TSuoritusKohdat t = LueSuoritus(tietue);
      if (t.Vuosi <= 1900 || (A.Vuosi < 0 && t.Vuosi != -A.Vuosi)) continue;
      if (!KurssiMukaan(S, A, A.Menetelma == 5, kurssi, t)) continue;
      r.Valinnat[kurssi] = t;
      ++lkm[kurssi];
    }
    if (r.Valinnat.empty() && A.PoistaTyhjat) continue;
    rivit.push_back(r);
  }
  std::stable_sort(rivit.begin(), rivit.end(),
                   [](const TRivi& X, const TRivi& Y) { return QString::localeAwareCompare(X.Nimi, Y.Nimi) < 0; });
  std::vector<const TLaajuus*> laajuudet;
  for (const TLaajuus& l : kLaajuudet)
    if (A.Valinnat & l.Bitti) laajuudet.push_back(&l);
  std::vector<QStringList> taulu;
  QStringList otsikot{QStringLiteral("Opiskelija")};
  for (const auto& [kurssi, _] : lkm) otsikot << Teksti(S, QStringLiteral("Kurssit"), kurssi, 4);
  otsikot << QStringLiteral("Valintoja");
  for (const TLaajuus* l : laajuudet) otsikot << QString::fromUtf8(l->Otsikko);
  taulu.push_back(otsikot);
  int kaikki = 0;
  std::vector<double> summat(laajuudet.size(), 0);
  for (const TRivi& r : rivit) {
    QStringList rivi{r.Nimi};
    for (const auto& [kurssi, _] : lkm) rivi << (r.Valinnat.count(kurssi) ? QStringLiteral("x") : QString());
    rivi << QString::number(r.Valinnat.size());
    kaikki += static_cast<int>(r.Valinnat.size());
    for (size_t i = 0; i < laajuudet.size(); ++i) {
      double s = 0;
      for (const auto& [kurssi, t] : r.Valinnat) s += Laajuus(S, *laajuudet[i], kurssi, t);
      summat[i] += s;
      rivi << Luku(s);
    }
    taulu.push_back(rivi);
  }
  QStringList yhteensa{QStringLiteral("Yhteensä")};
  for (const auto& [_, n] : lkm) yhteensa << QString::number(n);
  yhteensa << QString::number(kaikki);
  for (double s : summat) yhteensa << Luku(s);
  taulu.push_back(yhteensa);
  return FakeTyopaivaGrid(taulu);
}

// The statistics printout (methods 6 and 7): a row per course chosen or
// graded by the request's students (of the chosen types or among the
// chosen courses), with the columns the option set asks: choices,
// performances (grades that count in scope), absences on the course,
// the average of the grades that count in averages and the sums of the
// performances' extent units; the totals last.
QByteArray TilastoYhteenveto(const TFakeCardStore& S, const TArvPyynto& A) {
  struct TKurssi {
    int Valinnat = 0, Suoritukset = 0, Poissaolot = 0, Arvosanoja = 0;
    double Summa = 0;
    std::vector<double> Laajuudet;
  };
  std::vector<const TLaajuus*> laajuudet;
  for (const TLaajuus& l : kLaajuudet)
    if (A.Valinnat & l.Bitti) laajuudet.push_back(&l);
  const QString arv = QStringLiteral("Arvosana");
  std::map<int32_t, TKurssi> kurssit;
  for (int32_t k : PyynnonKortit(S, A)) {
    std::map<int32_t, QByteArray> suoritukset;
    S.CardFields(QStringLiteral("OppSuor"), k, suoritukset);
    for (const auto& [kurssi, tietue] : suoritukset) {
      const TSuoritusKohdat t = LueSuoritus(tietue);
      if (!KurssiMukaan(S, A, A.Menetelma == 7, kurssi, t)) continue;
      TKurssi& c = kurssit[kurssi];
      c.Laajuudet.resize(laajuudet.size(), 0);
      if (t.Vuosi > 1900 && (A.Vuosi >= 0 || t.Vuosi == -A.Vuosi)) ++c.Valinnat;
      if (t.Arvosana > 0 && !S.Field(arv, t.Arvosana, 4).isEmpty()) {
        ++c.Suoritukset;
        for (size_t i = 0; i < laajuudet.size(); ++i) c.Laajuudet[i] += Laajuus(S, *laajuudet[i], kurssi, t);
      }
      if (t.Arvosana > 0 && !S.Field(arv, t.Arvosana, 5).isEmpty()) {
        c.Summa += Teksti(S, arv, t.Arvosana, 3).toDouble();
        ++c.Arvosanoja;
      }
    }
    for (const TMerkinta& m : Merkinnat(S, k))
      if (m.Luokitus > 0 && kurssit.count(m.Kurssi)) ++kurssit[m.Kurssi].Poissaolot;
  }
  const struct {
    int Bitti;
    const char* Otsikko;
  } sisalto[] = {{1, "Valintoja"}, {2, "Suorituksia"}, {4, "Poissaoloja"}};
  std::vector<QStringList> taulu;
  QStringList otsikot{QStringLiteral("Kurssi")};
  for (const auto& c : sisalto)
    if (A.Valinnat & c.Bitti) otsikot << QString::fromUtf8(c.Otsikko);
  for (const TLaajuus* l : laajuudet) otsikot << QString::fromUtf8(l->Otsikko);
  if (A.Valinnat & 16) otsikot << QStringLiteral("Keskiarvo");
  taulu.push_back(otsikot);
  TKurssi kaikki;
  kaikki.Laajuudet.resize(laajuudet.size(), 0);
  const auto rivi = [&](QStringList R, const TKurssi& C) {
    const int arvot[] = {C.Valinnat, C.Suoritukset, C.Poissaolot};
    for (size_t i = 0; i < std::size(sisalto); ++i)
      if (A.Valinnat & sisalto[i].Bitti) R << QString::number(arvot[i]);
    for (double l : C.Laajuudet) R << Luku(l);
    if (A.Valinnat & 16) R << Keskiarvo(C.Summa, C.Arvosanoja);
    taulu.push_back(R);
  };
  for (const auto& [kurssi, c] : kurssit) {
    rivi({Teksti(S, QStringLiteral("Kurssit"), kurssi, 4)}, c);
    kaikki.Valinnat += c.Valinnat;
    kaikki.Suoritukset += c.Suoritukset;
    kaikki.Poissaolot += c.Poissaolot;
    kaikki.Arvosanoja += c.Arvosanoja;
    kaikki.Summa += c.Summa;
    for (size_t i = 0; i < laajuudet.size(); ++i) kaikki.Laajuudet[i] += c.Laajuudet[i];
  }
  rivi({QStringLiteral("Yhteensä")}, kaikki);
  return FakeTyopaivaGrid(taulu);
}

// The absence summary (methods 2, 3 and 8): a row per student by name
// with the number of marks of each absence classification (on the lesson
// mark tab only the ticked ones) on the courses of the chosen types (a
// whole-day mark, of no course, with them) or on the chosen courses, and
// their sum; the totals last.
QByteArray PoissaYhteenveto(const TFakeCardStore& S, const TArvPyynto& A) {
  std::vector<std::pair<int32_t, QString>> luokitukset;
  for (const auto& [nro, kentat] : S.Cards(QStringLiteral("polostatus"))) {
    if (nro <= 0) continue;  // the register's own card, no classification
    if (A.Menetelma == 8 && !A.Koodit.empty() && !Sisaltaa(A.Koodit, nro)) continue;
    const auto n = kentat.find(2);
    luokitukset.emplace_back(nro, n == kentat.end() ? QString() : fakeserver::DecodeText(n->second));
  }
  struct TRivi {
    QString Nimi;
    std::map<int32_t, int> Lkm;
    int Yhteensa = 0;
  };
  std::vector<TRivi> rivit;
  for (int32_t k : PyynnonKortit(S, A)) {
    TRivi r{Nimi(S, k), {}, 0};
    for (const TMerkinta& m : Merkinnat(S, k)) {
      if (m.Luokitus <= 0) continue;
      if (m.Kurssi > 0 ? A.Menetelma != 8 && !KurssiMukaan(S, A, A.Menetelma == 3, m.Kurssi, {})
                       : A.Menetelma == 2)
        continue;
      if (std::none_of(luokitukset.begin(), luokitukset.end(), [&](const auto& L) { return L.first == m.Luokitus; }))
        continue;
      ++r.Lkm[m.Luokitus];
      ++r.Yhteensa;
    }
    if (r.Yhteensa == 0 && A.PoistaTyhjat) continue;
    rivit.push_back(r);
  }
  std::stable_sort(rivit.begin(), rivit.end(),
                   [](const TRivi& X, const TRivi& Y) { return QString::localeAwareCompare(X.Nimi, Y.Nimi) < 0; });
  std::vector<QStringList> taulu;
  QStringList otsikot{QStringLiteral("Opiskelija")};
  for (const auto& [_, nimi] : luokitukset) otsikot << nimi;
  otsikot << QStringLiteral("Yhteensä");
  taulu.push_back(otsikot);
  TRivi kaikki;
  for (const TRivi& r : rivit) {
    QStringList rivi{r.Nimi};
    for (const auto& [nro, _] : luokitukset) {
      const auto i = r.Lkm.find(nro);
      const int n = i == r.Lkm.end() ? 0 : i->second;
      rivi << QString::number(n);
      kaikki.Lkm[nro] += n;
    }
    rivi << QString::number(r.Yhteensa);
    kaikki.Yhteensa += r.Yhteensa;
    taulu.push_back(rivi);
  }
  QStringList yhteensa{QStringLiteral("Yhteensä")};
  for (const auto& [nro, _] : luokitukset) yhteensa << QString::number(kaikki.Lkm[nro]);
  yhteensa << QString::number(kaikki.Yhteensa);
  taulu.push_back(yhteensa);
  return FakeTyopaivaGrid(taulu);
}


}  // namespace

QByteArray FakeArvosanaYhteenveto(const TFakeCardStore& S, const QByteArray& Pyynto) {
  const std::optional<TArvPyynto> a = LueArvPyynto(Pyynto);
  if (!a || (a->Menetelma != 0 && a->Menetelma != 1) || S.Count(QStringLiteral("OppSuor")) == 0) return {};
  const QString opp = QStringLiteral("OppHenk");
  const std::vector<int32_t> kortit = PyynnonKortit(S, *a);
  struct TRivi {
    QString Nimi;
    std::map<int32_t, int32_t> Arvosanat;  // course -> grade card
  };
  std::vector<TRivi> rivit;
  std::map<int32_t, bool> sarakkeet;
  for (int32_t k : kortit) {
    TRivi r;
    r.Nimi = Teksti(S, opp, k, 2) + QLatin1Char(' ') + Teksti(S, opp, k, 3);
    std::map<int32_t, QByteArray> suoritukset;
    S.CardFields(QStringLiteral("OppSuor"), k, suoritukset);
    for (const auto& [kurssi, tietue] : suoritukset) {
      const int32_t arvosana = RecordinArvosana(tietue);
      if (arvosana <= 0 || S.CardBytes(QStringLiteral("Kurssit"), kurssi).isEmpty()) continue;
      if (!a->Koodit.empty() && !Sisaltaa(a->Koodit, arvosana)) continue;
      if (!a->Tyypit.empty() &&
          !Sisaltaa(a->Tyypit, fakesearch::LinkNumber(S.Field(QStringLiteral("Kurssit"), kurssi, 7))))
        continue;
      if (!a->Kurssit.empty() && !Sisaltaa(a->Kurssit, kurssi)) continue;
      if (a->Kurssi > 0 && a->Kurssi != kurssi) continue;
      r.Arvosanat[kurssi] = arvosana;
      sarakkeet[kurssi] = true;
    }
    // Searched grades list only the students who have one; otherwise the
    // empty rows go when asked.
    if (r.Arvosanat.empty() && (!a->Koodit.empty() || a->PoistaTyhjat)) continue;
    rivit.push_back(r);
  }
  std::stable_sort(rivit.begin(), rivit.end(), [](const TRivi& A, const TRivi& B) {
    return QString::localeAwareCompare(A.Nimi, B.Nimi) < 0;
  });
  const QString arv = QStringLiteral("Arvosana");
  std::vector<QStringList> taulu;
  QStringList otsikot{QStringLiteral("Opiskelija")};
  for (const auto& [kurssi, _] : sarakkeet) otsikot << Teksti(S, QStringLiteral("Kurssit"), kurssi, 4);
  otsikot << QStringLiteral("Keskiarvo");
  taulu.push_back(otsikot);
  std::map<int32_t, int> lkm;
  double kaikkiSumma = 0;
  int kaikkiN = 0;
  for (const TRivi& r : rivit) {
    QStringList rivi{r.Nimi};
    double summa = 0;
    int n = 0;
    for (const auto& [kurssi, _] : sarakkeet) {
      const auto i = r.Arvosanat.find(kurssi);
      if (i == r.Arvosanat.end()) {
        rivi << QString();
        continue;
      }
      rivi << Teksti(S, arv, i->second, 2);
      ++lkm[kurssi];
      // Only the grades that count in averages (field 5) have a number.
      if (!S.Field(arv, i->second, 5).isEmpty()) {
        summa += Teksti(S, arv, i->second, 3).toDouble();
        ++n;
      }
    }
    rivi << Keskiarvo(summa, n);
    kaikkiSumma += summa;
    kaikkiN += n;
    taulu.push_back(rivi);
  }
  QStringList summat{QStringLiteral("Yhteensä")};
  for (const auto& [kurssi, _] : sarakkeet) summat << QString::number(lkm[kurssi]);
  summat << Keskiarvo(kaikkiSumma, kaikkiN);
  taulu.push_back(summat);
  return FakeTyopaivaGrid(taulu);
}

// The behaviour summary (method 9) over the assessment books of the
// request (all, the marked or the window's search): a row per student of
// those books by name with the grade of each book in its column (of the
// chosen grades only), the average of the grades that count and the
// totals last.
QByteArray KaytosYhteenveto(const TFakeCardStore& S, const TArvPyynto& A) {
  const QString arv = QStringLiteral("Arvosana");
  struct TRivi {
    QString Nimi;
    std::map<int32_t, int32_t> Arvosanat;  // book -> grade card
  };
  std::map<int32_t, TRivi> oppilaat;
  std::map<int32_t, bool> kirjat;
  for (int32_t kirja : PyynnonKortit(S, A, QStringLiteral("PkHenk"))) {
    std::map<int32_t, QByteArray> suoritukset;
    if (!S.CardFields(QStringLiteral("PkSuor"), kirja, suoritukset)) continue;
    for (const auto& [oppilas, tietue] : suoritukset) {
      const int32_t arvosana = RecordinArvosana(tietue);
      if (arvosana <= 0 || S.CardBytes(arv, arvosana).isEmpty()) continue;
      if (!A.Koodit.empty() && !Sisaltaa(A.Koodit, arvosana)) continue;
      TRivi& r = oppilaat[oppilas];
      r.Nimi = Nimi(S, oppilas);
      r.Arvosanat[kirja] = arvosana;
      kirjat[kirja] = true;
    }
  }
  if (oppilaat.empty()) return {};
  std::vector<TRivi> rivit;
  for (auto& [_, r] : oppilaat) rivit.push_back(std::move(r));
  std::stable_sort(rivit.begin(), rivit.end(), [](const TRivi& X, const TRivi& Y) {
    return QString::localeAwareCompare(X.Nimi, Y.Nimi) < 0;
  });
  std::vector<QStringList> taulu;
  QStringList otsikot{QStringLiteral("Oppilas")};
  for (const auto& [kirja, _] : kirjat) otsikot << Teksti(S, QStringLiteral("PkHenk"), kirja, 2);
  otsikot << QStringLiteral("Keskiarvo");
  taulu.push_back(otsikot);
  std::map<int32_t, int> lkm;
  double kaikkiSumma = 0;
  int kaikkiN = 0;
  for (const TRivi& r : rivit) {
    QStringList rivi{r.Nimi};
    double summa = 0;
    int n = 0;
    for (const auto& [kirja, _] : kirjat) {
      const auto i = r.Arvosanat.find(kirja);
      if (i == r.Arvosanat.end()) {
        rivi << QString();
        continue;
      }
      rivi << Teksti(S, arv, i->second, 2);
      ++lkm[kirja];
      if (!S.Field(arv, i->second, 5).isEmpty()) {
        summa += Teksti(S, arv, i->second, 3).toDouble();
        ++n;
      }
    }
    rivi << Keskiarvo(summa, n);
    kaikkiSumma += summa;
    kaikkiN += n;
    taulu.push_back(rivi);
  }
  QStringList summat{QStringLiteral("Yhteensä")};
  for (const auto& [kirja, _] : kirjat) summat << QString::number(lkm[kirja]);
  summat << Keskiarvo(kaikkiSumma, kaikkiN);
  taulu.push_back(summat);
  return FakeTyopaivaGrid(taulu);
}

QByteArray FakeLaskettuYhteenveto(const TFakeCardStore& S, const QByteArray& Pyynto) {
  const std::optional<TArvPyynto> a = LueArvPyynto(Pyynto);
  if (!a || S.Count(QStringLiteral("OppHenk")) == 0) return {};
  switch (a->Menetelma) {
    case 0:
    case 1: return FakeArvosanaYhteenveto(S, Pyynto);
    case 2:
    case 3:
    case 8: return S.Count(QStringLiteral("polostatus")) ? PoissaYhteenveto(S, *a) : QByteArray();
    case 4:
    case 5: return S.Count(QStringLiteral("OppSuor")) ? ValintaYhteenveto(S, *a) : QByteArray();
    case 6:
    case 7: return S.Count(QStringLiteral("OppSuor")) ? TilastoYhteenveto(S, *a) : QByteArray();
    case 9: return S.Count(QStringLiteral("PkSuor")) ? KaytosYhteenveto(S, *a) : QByteArray();
    default: return {};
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
    if (t.VastausAsetettu) return TFakeReply::Of(t.Vastaus);
    // A summary over the store's students, study records and lesson marks,
    // as the server counts it; the demo table where there are none.
    QByteArray laskettu = FakeLaskettuYhteenveto(s.State<TFakeCardStore>(), req.Payload);
    return TFakeReply::Of(laskettu.isEmpty() ? FakeYhtVetoGrid(MenetelmaNumero(req.Payload)) : laskettu);
  });
  return tila;
}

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
  std::vector<int32_t> Tyypit, Koodit, Kurssit;
  int32_t Kurssi = 0;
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
  l.Int16();
  l.Numerot();
  l.Len16();
  a.Tyypit = TLukija::Luvut(l.Len16());
  l.Len16();
  l.Len16();
  a.Kurssi = l.Int32();
  a.Koodit = TLukija::Luvut(l.Len16());
  l.Int16();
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

}  // namespace

QByteArray FakeArvosanaYhteenveto(const TFakeCardStore& S, const QByteArray& Pyynto) {
  const std::optional<TArvPyynto> a = LueArvPyynto(Pyynto);
  if (!a || (a->Menetelma != 0 && a->Menetelma != 1) || S.Count(QStringLiteral("OppSuor")) == 0) return {};
  const QString opp = QStringLiteral("OppHenk");
  // The cards: every non-archived one, the marked numbers, or the window's
  // search line.
  std::vector<int32_t> kortit;
  static const QRegularExpression numerot(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
  if (numerot.match(a->Kortit).hasMatch()) {
    for (const QString& n : a->Kortit.split(QLatin1Char(',')))
      if (S.Count(opp) > 0 && !S.CardBytes(opp, n.toInt()).isEmpty()) kortit.push_back(n.toInt());
  } else {
    for (const auto& osuma : fakesearch::Search(S, opp, a->Kortit, QStringLiteral("K2"))) kortit.push_back(osuma.first);
  }
  const auto sisaltaa = [](const std::vector<int32_t>& V, int32_t N) {
    return std::find(V.begin(), V.end(), N) != V.end();
  };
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
      if (!a->Koodit.empty() && !sisaltaa(a->Koodit, arvosana)) continue;
      if (!a->Tyypit.empty() &&
          !sisaltaa(a->Tyypit, fakesearch::LinkNumber(S.Field(QStringLiteral("Kurssit"), kurssi, 7))))
        continue;
      if (!a->Kurssit.empty() && !sisaltaa(a->Kurssit, kurssi)) continue;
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
    // A grade summary over the store's students and study records, as the
    // server counts it; the demo table where there are none.
    QByteArray arvosanat = FakeArvosanaYhteenveto(s.State<TFakeCardStore>(), req.Payload);
    return TFakeReply::Of(arvosanat.isEmpty() ? FakeYhtVetoGrid(MenetelmaNumero(req.Payload)) : arvosanat);
  });
  return tila;
}

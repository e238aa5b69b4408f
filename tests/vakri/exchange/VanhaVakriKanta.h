// A folder of the older timetabling program's database, written by the
// tests: counts, widths, fixed-width records and the pointer tables.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <vector>

namespace vanhavakri {

struct TKanta {
  QByteArray Pointer;  // whole file; empty: built from the counts below
  int Versio = 1;      // -999: no "V" line
  int Jaksoja = 5;
  int Paivia = 5;
  int Tunteja = 8;
  int Jako = 1;
  // Field widths; L, O and H widths are written only for a version above 0.
  int PriKent = 2, ValKent = 10, ANimKent = 10, NroKent = 4, SotuKent = 11, Kentta = 30, PaKent = 10;
  int LNro = 2, LLyh = 5, LNimi = 10, ONro = 4, OLyh = 5, ONimi = 30, Ans = 2, HNro = 3, HLyh = 5, HNimi = 20;

  struct TLuokka {
    QByteArray Lyhenne;
    std::vector<std::pair<int, QByteArray>> Oppilaat;  // number, "Last First"
  };
  std::vector<TLuokka> Luokat;
  std::vector<std::array<QByteArray, 3>> Opettajat;  // number, abbreviation, name
  std::vector<std::array<QByteArray, 3>> Huoneet;    // number, abbreviation, name
  std::vector<QByteArray> Aineet;                    // subject names 1..n
  std::vector<QByteArray> Valinnat;                  // records 1..n
  std::vector<QByteArray> Paikat;                    // records 1..n (raw)
  // PAKETTI sections in order: packages (ElemPtr, JaksoPtr), elements
  // (TunPtr, SElem), lessons (AinPtr, OpHnPtr, EPPtr), subjects (ValPtr,
  // ETPtr), choices (Luokka, SVal), period entries (Jaks, Tunt, SJak),
  // teacher-room entries (Ope, Hne, SOpHn), ep, et.
  std::array<std::vector<std::vector<int>>, 9> Paketti;
  // Counts written to POINTER; -1: the section's record count.
  std::array<int, 9> Maarat{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int ll = -1, ol = -1, hl = -1;  // -1: from the lists
  QStringList Puuttuvat;          // files left out

  static QByteArray Pad(const QByteArray& S, int W) {
    QByteArray b = S.left(W);
    b += QByteArray(W - b.size(), ' ');
    return b;
  }
  static QByteArray Int16(int V) {
    QByteArray b(2, 0);
    b[0] = static_cast<char>(V & 0xff);
    b[1] = static_cast<char>((V >> 8) & 0xff);
    return b;
  }

  void Kirjoita(const QString& Polku) const {
    QDir().mkpath(Polku);
    auto tallenna = [&](const char* Nimi, const QByteArray& Data) {
      if (Puuttuvat.contains(QLatin1String(Nimi))) return;
      QFile f(Polku + QLatin1Char('/') + QLatin1String(Nimi));
      f.open(QIODevice::WriteOnly | QIODevice::Truncate);
      f.write(Data);
    };
    std::array<int, 9> maarat{};
    for (size_t i = 0; i < 9; ++i)
      maarat[i] = Maarat[i] >= 0 ? Maarat[i] : static_cast<int>(Paketti[i].size());
    QByteArray p = Pointer;
    if (p.isEmpty()) {
      if (Versio != -999) p += "V" + QByteArray::number(Versio) + "\r\n";
      p += QByteArray::number(Jaksoja) + "\r\n";
      for (int m : maarat) p += QByteArray::number(m) + " osio\r\n";
      p += QByteArray::number(ll >= 0 ? ll : static_cast<int>(Luokat.size())) + "\r\n";
      p += QByteArray::number(ol >= 0 ? ol : static_cast<int>(Opettajat.size())) + "\r\n";
      p += QByteArray::number(hl >= 0 ? hl : static_cast<int>(Huoneet.size())) + "\r\n";
      p += QByteArray::number(Paivia) + "\r\n" + QByteArray::number(Tunteja) + "\r\n" + QByteArray::number(Jako) +
           "\r\n";
    }
    tallenna("POINTER", p);
    const int versio = Versio == -999 ? 0 : Versio;
    QByteArray k;
    for (int w : {PriKent, ValKent, ANimKent, NroKent}) k += QByteArray::number(w) + "\r\n";
    if (versio != 0) k += QByteArray::number(SotuKent) + "\r\n";
    k += QByteArray::number(Kentta) + "\r\n" + QByteArray::number(PaKent) + "\r\n";
    if (versio > 0)
      for (int w : {LNro, LLyh, LNimi, ONro, OLyh, ONimi, Ans, HNro, HLyh, HNimi}) k += QByteArray::number(w) + "\r\n";
    tallenna("KENTAT", k);
    const int sotu = versio != 0 ? SotuKent : 1;
    const bool loh = versio > 0;
    QByteArray pit, l, opp;
    int nro = 1;
    for (const TLuokka& lk : Luokat) {
      pit += QByteArray::number(static_cast<int>(lk.Oppilaat.size())) + "\r\n";
      if (loh) l += Pad(QByteArray::number(nro++), LNro) + Pad(lk.Lyhenne, LLyh) + Pad(lk.Lyhenne, LNimi);
      for (const auto& o : lk.Oppilaat)
        opp += Pad(QByteArray::number(o.first), NroKent) + Pad("010101-123A", sotu) + Pad(o.second, Kentta);
    }
    tallenna("PIT", pit);
    tallenna("L", l);
    tallenna("OPPILAAT", opp);
    QByteArray o, h;
    if (loh) {
      for (const auto& t : Opettajat)
        o += Pad(t[0], ONro) + Pad(t[1], OLyh) + Pad(t[2], ONimi) + Pad("", Ans);
      for (const auto& t : Huoneet) h += Pad(t[0], HNro) + Pad(t[1], HLyh) + Pad(t[2], HNimi);
    }
    tallenna("O", o);
    tallenna("H", h);
    // Subject s is read s records in: record 0 is a filler.
    QByteArray a = Pad("", PriKent + ANimKent);
    for (const QByteArray& n : Aineet) a += Pad("", PriKent) + Pad(n, ANimKent);
    tallenna("AINEET", a);
    QByteArray v;
    for (const QByteArray& r : Valinnat) v += Pad(r, ValKent);
    tallenna("VALINNAT", v);
    QByteArray pk;
    for (const QByteArray& r : Paikat) pk += r + QByteArray(PaKent - r.size(), '\0');
    tallenna("PAIKAT", pk);
    QByteArray pa;
    for (const auto& osio : Paketti)
      for (const auto& rec : osio)
        for (int x : rec) pa += Int16(x);
    tallenna("PAKETTI", pa);
  }
};

// Two classes (7A with two students, 8B with none), two teachers, two
// rooms, subjects "MA12B3" and "ENA 2" in one package each: MA chosen by
// 7A's first student with a teacher and room and a period of lessons with
// one placement (23 45 2D), ENA chosen by 8B as a whole class.
inline TKanta PerusKanta() {
  TKanta k;
  k.Luokat = {{"7A", {{0, "Aalto Aino"}, {0, "Esko Eero"}}}, {"8B", {}}};
  k.Opettajat = {{"1", "OPE", "Virtanen Ville"}, {"0", "W", "Wong"}};
  k.Huoneet = {{"101", "A1", "Aula"}, {"0", "B2", "Bio, luokka"}};
  k.Aineet = {"MA12B3", "ENA 2"};
  k.Valinnat = {"10", "1"};
  k.Paikat = {QByteArray("\x01\x23\x45\x2d", 4)};
  k.Paketti[0] = {{1, 1}, {2, 0}};
  k.Paketti[1] = {{1, 0}, {2, 0}};
  k.Paketti[2] = {{1, 1, 0}, {2, 0, 0}};
  k.Paketti[3] = {{1, 0}, {2, 0}};
  k.Paketti[4] = {{1, 0}, {2, 0}};
  k.Paketti[5] = {{3, 2, 0}};
  k.Paketti[6] = {{1, 1, 0}};
  return k;
}

}  // namespace vanhavakri

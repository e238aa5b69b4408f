/*
 * Computes printout values from the card store in the byte form of a PRNT reply.
 * FakeTulosteVastaaja goes through the requested cards and grids, reads each grid's cells with
 * FakeTulSolut, and takes values either from the card itself or from its OppSuor performances.
 * Both ways tag a value with its cell and the alternative used, and Lohko numbers the values into
 * a block.
 */
#include "support/FakeRegistryPrntArvot.h"

#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"

using namespace fakeserver;

namespace {

// The values of one grid for one card.
QList<QByteArray> GridinArvot(const TFakeCardStore& store, const QString& kanta, int32_t kortti,
                              const QByteArray& gridData) {
  QList<QByteArray> arvot;
  const QList<TFakeTulSolu> solut = FakeTulSolut(gridData);
  int alaindeksi = 0;
  bool paikkaValmis = false;
  for (qsizetype i = 0; i < solut.size(); ++i) {
    const TFakeTulSolu& s = solut[i];
    // Alternatives for a place are neighbouring cells with the same row and column. If the first
    // of two fails its condition and the second meets it, the value carries sub-index 1. The index
    // counts failed alternatives too, so it must advance before the skips below.
    const bool uusiPaikka = i == 0 || solut[i - 1].Rivi != s.Rivi || solut[i - 1].Sarake != s.Sarake;
    alaindeksi = uusiPaikka ? 0 : alaindeksi + 1;
    if (uusiPaikka) paikkaValmis = false;
    if (paikkaValmis) continue;
    if (!s.Ehto.isEmpty() && !store.Meets(kanta, kortti, s.Ehto)) continue;
    // The place is settled by the condition, not by the value: a met alternative with an empty
    // value, or one starting with #, still stops the later ones from being tried.
    paikkaValmis = true;
    if (s.Tieto.startsWith(u'#')) continue;
    const QString arvo = s.Tieto.isEmpty() ? s.Teksti : DecodeText(fakesearch::Evaluate(store, kanta, kortti, s.Tieto));
    if (!arvo.isEmpty()) arvot.append(FakeTulosteArvo(s.Rivi, s.Sarake, arvo, alaindeksi));
  }
  return arvot;
}

// The first record of a study-record piece as its items (the server's own
// reading of the packed form: a header naming the items, then each item in
// its form); an item of an unknown form ends the reading.
std::map<int32_t, QByteArray> EnsimmainenTietue(const QByteArray& pala) {
  std::map<int32_t, QByteArray> kohdat;
  if (pala.isEmpty()) return kohdat;
  // A non-zero first byte is itself the mask for items 0 to 7. Zero means that a 32-bit mask
  // follows, and its bit 31 announces 32 more bits. The bytes 06 09 0F D0 6F hold item 1 (09) and
  // item 2 (the last three bytes).
  uint64_t maski = static_cast<uint8_t>(pala[0]);
  qsizetype i = 1;
  if (maski == 0) {
    if (pala.size() < 5) return kohdat;
    maski = static_cast<uint32_t>(ReadInt32Le(pala, 1));
    i = 5;
    if (maski & (1u << 31)) {
      if (pala.size() < 9) return kohdat;
      maski |= static_cast<uint64_t>(static_cast<uint32_t>(ReadInt32Le(pala, 5))) << 32;
      i = 9;
    }
  }
  const auto muoto = [](int32_t n) {
    static const std::map<int32_t, int> muodot = {
        {0, 1},  {1, 1},  {2, 3},  {3, 4},  {4, 1},  {5, 1},  {6, 4},  {7, 1},  {8, 1},  {9, 1},
        {10, 6}, {11, 6}, {12, 6}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 5}, {18, 6}, {19, 6},
        {20, 1}, {21, 7}, {22, 3}, {23, 6}, {24, 6}, {25, 1}, {26, 1}, {27, 6}, {28, 4}, {29, 6},
        {30, 4}, {32, 4}, {33, 2}, {34, 4}, {35, 1}};
    const auto m = muodot.find(n);
    return m == muodot.end() ? 0 : m->second;
  };
  // Items lie in ascending number without separators, so each length is needed to find the next
  // item. That is why an unknown form or a cut-off item ends the reading, keeping what was read so
  // far. Bit 31 is the extension flag and has no item.
  for (int32_t n = 0; n < 63; ++n) {
    if (n == 31 || !(maski & (uint64_t{1} << n))) continue;
    qsizetype koko = 0;
    switch (muoto(n)) {
      // A small number takes one byte; FF says that four more bytes hold it. Forms 6 and 7 below
      // keep their length prefix as part of the item.
      case 1: koko = i < pala.size() && static_cast<uint8_t>(pala[i]) == 0xFF ? 5 : 1; break;
      case 2: case 5: koko = 8; break;
      case 3: koko = 3; break;
      case 4: koko = 4; break;
      case 6: koko = i + 2 <= pala.size() ? 2 + static_cast<uint16_t>(ReadInt16Le(pala, i)) : 0; break;
      case 7: koko = i + 4 <= pala.size() ? 4 + ReadInt32Le(pala, i) : 0; break;
      default: return kohdat;
    }
    if (koko <= 0 || i + koko > pala.size()) return kohdat;
    kohdat[n] = pala.mid(i, koko);
    i += koko;
  }
  return kohdat;
}

int32_t KokonaisKohta(const QByteArray& kohta) {
  // One byte gives the number directly, while five bytes are the FF mark and a little-endian
  // number: FF 2C 01 00 00 is 300. An item of another size gives 0, which the caller treats as no
  // grade.
  if (kohta.size() == 1) return static_cast<uint8_t>(kohta[0]);
  if (kohta.size() == 5) return ReadInt32Le(kohta, 1);
  return 0;
}

// A study-record grid of one student: a line per graded course, in course
// order. The cells read the course's performance as the fields of
// "arvsyota" (1 the grade, 2 its date as text, 10 the course's name as the
// record or else the course card gives it).
QList<QByteArray> SuoritustenArvot(const TFakeCardStore& store, int32_t kortti, const QByteArray& gridData) {
  QList<QByteArray> arvot;
  const QList<TFakeTulSolu> solut = FakeTulSolut(gridData);
  std::map<int32_t, QByteArray> suoritukset;
  store.CardFields(QStringLiteral("OppSuor"), kortti, suoritukset);
  for (const auto& [kurssi, pala] : suoritukset) {
    const std::map<int32_t, QByteArray> t = EnsimmainenTietue(pala);
    const int32_t arvosana = t.count(1) ? KokonaisKohta(t.at(1)) : 0;
    // Only grades from 1 to 99999 on a positive course number make a line.
    if (kurssi <= 0 || arvosana <= 0 || arvosana >= 100000) continue;
    std::map<int32_t, QByteArray> tiedot = {{1, Int32Le(arvosana)}};
    if (t.count(2) && t.at(2).size() == 3) {
      // The three bytes form one number, high byte first, with the day in the low five bits, the
      // month in the next four and the year above. 0F D0 6F gives 15.03.2024.
      const uint32_t b = (static_cast<uint8_t>(t.at(2)[0]) << 16) | (static_cast<uint8_t>(t.at(2)[1]) << 8) |
                         static_cast<uint8_t>(t.at(2)[2]);
      tiedot[2] = QStringLiteral("%1.%2.%3")
                      .arg(b & 0x1F, 2, 10, QLatin1Char('0'))
                      .arg((b >> 5) & 0xF, 2, 10, QLatin1Char('0'))
                      .arg(b >> 9)
                      .toLatin1();
    }
    // The stored name starts with a two-byte length, which is cut off; a name with nothing after
    // it falls back to the course card.
    tiedot[10] = t.count(10) && t.at(10).size() > 2 ? t.at(10).mid(2) : store.Field(QStringLiteral("Kurssit"), kurssi, 2);
    const QString arvsyota = QStringLiteral("arvsyota");
    int alaindeksi = 0;
    bool paikkaValmis = false;
    for (qsizetype i = 0; i < solut.size(); ++i) {
      const TFakeTulSolu& s = solut[i];
      const bool uusiPaikka = i == 0 || solut[i - 1].Rivi != s.Rivi || solut[i - 1].Sarake != s.Sarake;
      alaindeksi = uusiPaikka ? 0 : alaindeksi + 1;
      if (uusiPaikka) paikkaValmis = false;
      if (paikkaValmis) continue;
      if (!s.Ehto.isEmpty() && !fakesearch::LineMatches(store, arvsyota, s.Ehto, kurssi, tiedot)) continue;
      paikkaValmis = true;
      const QString arvo =
          s.Tieto.isEmpty() ? s.Teksti : DecodeText(fakesearch::EvaluateCard(store, arvsyota, kurssi, tiedot, s.Tieto));
      if (!arvo.isEmpty()) arvot.append(FakeTulosteArvo(s.Rivi, s.Sarake, arvo, alaindeksi));
    }
  }
  return arvot;
}

QByteArray Lohko(const QList<QByteArray>& Kohdat) {
  std::map<int32_t, QByteArray> kentat;
  int32_t n = 0;
  for (const QByteArray& k : Kohdat) kentat[++n] = k;
  return BuildRecordCard(0, kentat);
}

}  // namespace

QByteArray FakeTulosteArvo(int32_t Rivi, int32_t Sarake, const QString& Teksti, int Alaindeksi, int Tyyppi) {
  // The text starts after six bytes: row and column in two each, then sub-index and type in one
  // each.
  return Int16Le(Rivi) + Int16Le(Sarake) + QByteArray(1, static_cast<char>(Alaindeksi)) +
         QByteArray(1, static_cast<char>(Tyyppi)) + Teksti.toUtf8();
}

QByteArray FakeTulosteMerkki(const char* Merkki) { return Int16Le(-1) + Int16Le(-1) + QByteArray(Merkki); }

TFakePrntVastaaja FakeTulosteVastaaja(const TFakeCardStore& Store) {
  // The store is held by reference, so it must outlive the returned function.
  return [&Store](const TFakePrntPyynto& p) {
    std::vector<TFakePrntTulos> tulokset;
    QList<int32_t> kortit;
    for (int32_t k : p.Kortit)
      if (k > 0) kortit.append(k);
    if (p.Luettelo) {
      TFakePrntTulos t;
      // Without a valid card the list still gives one result, numbered 0, with an empty block for
      // each grid.
      t.Kortti = kortit.isEmpty() ? 0 : kortit.front();
      for (const TFakePrntGrid& g : p.Gridit) {
        QList<QByteArray> kohdat;
        for (int32_t k : kortit) {
          kohdat += GridinArvot(Store, p.Kanta, k, g.Data);
          kohdat.append(FakeTulosteMerkki("CARD"));
        }
        t.Gridit.push_back({g.Idx, Lohko(kohdat)});
      }
      tulokset.push_back(t);
      return tulokset;
    }
    for (int32_t k : kortit) {
      TFakePrntTulos t;
      t.Kortti = k;
      // Grid types 1 and 3 list the student's performances; this choice is made only for card
      // printouts, not for lists.
      for (const TFakePrntGrid& g : p.Gridit)
        t.Gridit.push_back({g.Idx, Lohko(g.Tyyppi == 1 || g.Tyyppi == 3 ? SuoritustenArvot(Store, k, g.Data)
                                                                        : GridinArvot(Store, p.Kanta, k, g.Data))});
      tulokset.push_back(t);
    }
    return tulokset;
  };
}

#include "support/FakeRegistryPrntArvot.h"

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
    const bool uusiPaikka = i == 0 || solut[i - 1].Rivi != s.Rivi || solut[i - 1].Sarake != s.Sarake;
    alaindeksi = uusiPaikka ? 0 : alaindeksi + 1;
    if (uusiPaikka) paikkaValmis = false;
    if (paikkaValmis) continue;
    if (!s.Ehto.isEmpty() && !store.Meets(kanta, kortti, s.Ehto)) continue;
    paikkaValmis = true;
    if (s.Tieto.startsWith(u'#')) continue;
    const QString arvo = s.Tieto.isEmpty() ? s.Teksti : DecodeText(fakesearch::Evaluate(store, kanta, kortti, s.Tieto));
    if (!arvo.isEmpty()) arvot.append(FakeTulosteArvo(s.Rivi, s.Sarake, arvo, alaindeksi));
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
  return Int16Le(Rivi) + Int16Le(Sarake) + QByteArray(1, static_cast<char>(Alaindeksi)) +
         QByteArray(1, static_cast<char>(Tyyppi)) + Teksti.toUtf8();
}

QByteArray FakeTulosteMerkki(const char* Merkki) { return Int16Le(-1) + Int16Le(-1) + QByteArray(Merkki); }

TFakePrntVastaaja FakeTulosteVastaaja(const TFakeCardStore& Store) {
  return [&Store](const TFakePrntPyynto& p) {
    std::vector<TFakePrntTulos> tulokset;
    QList<int32_t> kortit;
    for (int32_t k : p.Kortit)
      if (k > 0) kortit.append(k);
    if (p.Luettelo) {
      TFakePrntTulos t;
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
      for (const TFakePrntGrid& g : p.Gridit) t.Gridit.push_back({g.Idx, Lohko(GridinArvot(Store, p.Kanta, k, g.Data))});
      tulokset.push_back(t);
    }
    return tulokset;
  };
}

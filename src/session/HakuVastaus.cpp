#include "session/HakuVastaus.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

#include "Utils/Collation.h"
#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/SysInfo.h"
#include "platform/Threads.h"
#include "record/hakuosumat.h"

// File-local helpers under a name of their own: unity batches share one
// anonymous namespace.
namespace hakuvastaus {

int32_t Int32At(const QByteArray& Data, qsizetype Pos) {
  return qFromLittleEndian<int32_t>(Data.constData() + Pos);
}

// The server failed the search. A search's work thread must not open a
// window: the message goes to the main thread, and the caller goes on with
// no hits at once.
bool PalvelinVirhe(const QByteArray& Reply) {
  if (Reply.size() != 5 || Reply != "ERROR") return false;
  TThread::Queue(nullptr, [] {
    ShowMessageBox(LocText(4637, QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä.")),
                   LocText(4636, QStringLiteral("Virheilmoitus serverillä")), 0);
  });
  return true;
}

[[noreturn]] void Viallinen(const QString& Syy) {
  throw ERangeError(QStringLiteral("Malformed search reply: %1").arg(Syy));
}

// Calls Rivi(card, data, length) for each row of a non-empty reply. A row
// cut short by the end of the reply is what remains of it.
template <class F>
void LueRivit(const QByteArray& Reply, F&& Rivi) {
  const qsizetype koko = Reply.size();
  if (koko < 4) Viallinen(QStringLiteral("no row count"));
  const int32_t lkm = Int32At(Reply, 0);
  if (lkm < 0) Viallinen(QStringLiteral("row count %1").arg(lkm));
  qsizetype pos = 4;
  for (int32_t i = 0; i < lkm; ++i) {
    if (koko - pos < 4) Viallinen(QStringLiteral("%1 rows counted, %2 held").arg(lkm).arg(i));
    const int32_t pituus = Int32At(Reply, pos);
    pos += 4;
    if (pituus < 0) Viallinen(QStringLiteral("row %1 has the length %2").arg(i + 1).arg(pituus));
    const qsizetype otettu = std::min<qsizetype>(pituus, koko - pos);
    if (otettu < 4) Viallinen(QStringLiteral("row %1 holds no card number").arg(i + 1));
    Rivi(Int32At(Reply, pos), Reply.constData() + pos + 4, otettu - 4);
    pos += otettu;
  }
}

// Rows promised by the count, bounded by what the bytes can hold.
size_t Varattavat(const QByteArray& Reply) {
  if (Reply.size() < 4) return 0;
  const int32_t lkm = Int32At(Reply, 0);
  return static_cast<size_t>(std::clamp<qsizetype>(lkm, 0, (Reply.size() - 4) / 8));
}

// Sort keys compared byte for byte: per value its rows, then 00. A number
// row is 01 and the value as 8 ordered bytes; a text row is 02, two bytes
// per character of the Finnish collation key (plus one) and 00 00, so that
// a text sorts before its own continuations and numbers before texts.
}  // namespace hakuvastaus


TPikaHakuOsumat PuraHakuVastaus(const QByteArray& Reply) {
  TPikaHakuOsumat out;
  if (Reply.isEmpty() || hakuvastaus::PalvelinVirhe(Reply)) return out;
  out.reserve(hakuvastaus::Varattavat(Reply));
  hakuvastaus::LueRivit(Reply, [&out](int32_t Kortti, const char* Data, qsizetype Pituus) {
    out.push_back({Kortti, RawToStr(Data, Pituus)});
  });
  return out;
}

TRawNimiLista PuraRawHakuVastaus(const QByteArray& Reply) {
  TRawNimiLista out;
  if (Reply.isEmpty() || hakuvastaus::PalvelinVirhe(Reply)) return out;
  out.reserve(hakuvastaus::Varattavat(Reply));
  hakuvastaus::LueRivit(Reply, [&out](int32_t Kortti, const char* Data, qsizetype Pituus) {
    out.push_back({Kortti, QByteArray(Data, Pituus)});
  });
  return out;
}

std::unique_ptr<TKentta> PuraArvoKetju(const QByteArray& Data) { return KenttaChainFromRaw(Data, true); }

TPikaHakuOsumat PuraJaLajitteleHakuVastaus(const QByteArray& Reply, const QString& Aakkostus,
                                           const QString& MultiErotin) {
  TLajiteltavaHakuVastaus v;
  v.Lue(Reply);
  v.Lajittele(Aakkostus);
  return v.Osumat(MultiErotin);
}

// ---------------------------------------------------------------------------

TLajiteltavaHakuVastaus::TLajiteltavaHakuVastaus() = default;
TLajiteltavaHakuVastaus::~TLajiteltavaHakuVastaus() = default;

void TLajiteltavaHakuVastaus::Lue(const QByteArray& Reply) {
  FOsumat.clear();
  FJarjestys.clear();
  if (Reply.isEmpty() || hakuvastaus::PalvelinVirhe(Reply)) return;
  std::vector<TOsuma> osumat;
  osumat.reserve(hakuvastaus::Varattavat(Reply));
  hakuvastaus::LueRivit(Reply, [&osumat](int32_t Kortti, const char* Data, qsizetype Pituus) {
    osumat.push_back({Kortti, PuraArvoKetju(QByteArray(Data, Pituus))});
  });
  FOsumat = std::move(osumat);
  FJarjestys.resize(FOsumat.size());
  for (size_t i = 0; i < FJarjestys.size(); ++i) FJarjestys[i] = static_cast<int>(i);
}

void TLajiteltavaHakuVastaus::Lajittele(const QString& Aakkostus) {
  // Each mark counts only while at least two characters remain: "-" alone
  // is no mark.
  QString a = Aakkostus;
  auto merkki = [&a](QChar m) {
    if (a.size() < 2 || a.front() != m) return false;
    a.remove(0, 1);
    return true;
  };
  const bool laskeva = merkki(u'-');
  const bool satunnainen = merkki(u'*');
  const bool palvelimen = merkki(u'#') || a == QLatin1String("V1") || a.startsWith(QLatin1String("V1&"));

  for (size_t i = 0; i < FJarjestys.size(); ++i) FJarjestys[i] = static_cast<int>(i);
  if (!palvelimen && Count() > 1) {
    // Values compare as the search compares them (multi-row values row by
    // row); hits that compare equal both ways keep the server's order.
    QuickSortBy(FJarjestys, 0, Count() - 1, [this](int x, int y) {
      TKentta* a = FOsumat[static_cast<size_t>(x)].Arvot.get();
      TKentta* b = FOsumat[static_cast<size_t>(y)].Arvot.get();
      if (!a || !b) return a ? true : (!b && x > y);
      if (a->SuurKuinAakkostus(b)) return true;
      if (b->SuurKuinAakkostus(a)) return false;
      return x > y;
    });
  }
  if (laskeva) std::reverse(FJarjestys.begin(), FJarjestys.end());
  if (satunnainen) {
    const int n = Count();
    for (int k = 0; k < 2 * n; ++k) {
      const int x = Random(n);
      const int y = Random(n);
      if (x != y) std::swap(FJarjestys[static_cast<size_t>(x)], FJarjestys[static_cast<size_t>(y)]);
    }
  }
}

int32_t TLajiteltavaHakuVastaus::Kortti(int I) const {
  return FOsumat[static_cast<size_t>(FJarjestys.at(static_cast<size_t>(I)))].Kortti;
}

QString TLajiteltavaHakuVastaus::Teksti(int I, const QString& MultiErotin) const {
  TKentta* k = FOsumat[static_cast<size_t>(FJarjestys.at(static_cast<size_t>(I)))].Arvot.get();
  // A row whose values were all of unknown kinds shows as empty.
  return k ? k->LongStr(MultiErotin, QString()) : QString();
}

TPikaHakuOsumat TLajiteltavaHakuVastaus::Osumat(const QString& MultiErotin) const {
  TPikaHakuOsumat out;
  out.reserve(FJarjestys.size());
  for (int i = 0; i < Count(); ++i) out.push_back({Kortti(i), Teksti(i, MultiErotin)});
  return out;
}

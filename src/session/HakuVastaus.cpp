#include "session/HakuVastaus.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Dialogs.h"
#include "platform/Interaction.h"
#include "record/hakuosumat.h"

namespace {

bool ServerFailed(const QByteArray& Reply) {
  if (Reply != "ERROR") return false;
  MessageBox(LocText(4637, QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä.")),
             LocText(4636, QStringLiteral("Virheilmoitus serverillä")), MB_OK | MB_ICONERROR);
  return true;
}

// Calls Row(card, value bytes) for each row of a hit reply.
template <class F>
void ForEachRow(const QByteArray& Reply, F&& Row) {
  int pos = 1;
  const int32_t n = ReadRawInt(Reply, pos);
  for (int32_t i = 0; i < n && pos <= Reply.size(); ++i) {
    const QByteArray row = UnpackLen32(Reply, pos);
    Row(RawPosToInt(row, 1), row.mid(4));
  }
}

}  // namespace

TPikaHakuOsumat PuraHakuVastaus(const QByteArray& Reply) {
  TPikaHakuOsumat out;
  if (ServerFailed(Reply)) return out;
  ForEachRow(Reply, [&out](int32_t card, const QByteArray& value) { out.push_back({card, RawToStr(value)}); });
  return out;
}

TPikaHakuOsumat PuraJaLajitteleHakuVastaus(const QByteArray& Reply, const QString& Aakkostus,
                                           const QString& MultiErotin) {
  TPikaHakuOsumat out;
  if (ServerFailed(Reply)) return out;
  THakuOsumat osumat;
  ForEachRow(Reply, [&osumat](int32_t card, const QByteArray& value) {
    osumat.Add(card, KenttaChainFromRaw(value, true));
  });

  QString a = Aakkostus;
  const bool reverse = a.startsWith('-');
  if (reverse) a.remove(0, 1);
  const bool random = a.startsWith('*');
  if (random) a.remove(0, 1);
  const bool serverOrder = a.startsWith('#');
  if (serverOrder) a.remove(0, 1);
  if (random) {
    osumat.SortRandom();
  } else if (!serverOrder && a != QLatin1String("V1") && !a.startsWith(QLatin1String("V1&"))) {
    osumat.Sort(true);
  }
  if (reverse) osumat.SortReverse();

  out.reserve(static_cast<size_t>(osumat.Count()));
  for (int32_t i = 0; i < osumat.Count(); ++i) {
    THakuOsuma* o = osumat.GetOsuma(i);
    out.push_back({o->Kortti, o->Nimi ? o->Nimi->LongStr(MultiErotin, QString()) : QString()});
  }
  return out;
}

TRawNimiLista PuraRawHakuVastaus(const QByteArray& Reply) {
  TRawNimiLista out;
  if (ServerFailed(Reply)) return out;
  // A row that is cut short (or a reply that is no hit list at all) ends
  // the list instead of failing.
  int pos = 1;
  const int32_t n = ReadRawInt(Reply, pos);
  for (int32_t i = 0; i < n && pos <= Reply.size(); ++i) {
    const int before = pos;
    const QByteArray row = UnpackLen32(Reply, pos);
    if (pos == before || row.size() < 4) break;
    out.push_back({RawPosToInt(row, 1), row.mid(4)});
  }
  return out;
}

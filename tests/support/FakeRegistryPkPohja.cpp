/*
 * Sorts cards for GETS by the text that an expression gives for each, and unpacks the change
 * records of a save. The sort reads the cards from the card store, builds one key per existing
 * card and returns the keys with their places in the query. Installing also lists the two
 * grade-book registers if they are absent.
 */
#include "support/FakeRegistryPkPohja.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

namespace {

// The terms of an expression, split at "&" outside quotes.
QStringList PkTermit(const QString& Lauseke) {
  // The quotes stay in the terms, since they only switch the splitting off: N5&"a&b" gives N5 and
  // "a&b". An empty expression would give one empty term, which the caller rules out beforehand.
  QStringList termit;
  QString t;
  bool lainaus = false;
  for (const QChar c : Lauseke) {
    if (c == '"') lainaus = !lainaus;
    if (c == '&' && !lainaus) {
      termit << t.trimmed();
      t.clear();
    } else {
      t += c;
    }
  }
  termit << t.trimmed();
  return termit;
}

TFakeReply PkJarjestetyt(const TFakeRequest& Req, TFakeRegistryServer& Server) {
  const TFakeCardStore& store = Server.State<TFakeCardStore>();
  fakeserver::TFakeReader r{Req.Payload};
  const QString kanta = fakeserver::DecodeText(r.Len32());
  const QString lauseke = fakeserver::DecodeText(r.Len16());
  const QByteArray kysely = r.Len32();
  // Bytes left over after the query card mean that the request was not laid out as expected, so it
  // is refused as a whole.
  if (!r.AtEnd() || lauseke.isEmpty()) return TFakeReply::Of("ERROR");
  static const QRegularExpression numero(QStringLiteral("^N\\d+$"));
  struct TRivi {
    int32_t Paikka;
    QByteArray Teksti;
  };
  std::vector<TRivi> rivit;
  const QStringList termit = PkTermit(lauseke);
  for (const auto& [kentta, tieto] : fakeserver::ParseCardFields(kysely)) {
    const int32_t nro = fakeserver::ReadInt32Le(tieto, 0);
    if (store.CardBytes(kanta, nro).isEmpty()) continue;
    QByteArray teksti;
    for (qsizetype i = 0; i < termit.size(); ++i) {
      QByteArray arvo;
      if (numero.match(termit[i]).hasMatch())
        store.Evaluate(kanta, nro, termit[i], arvo);
      else
        arvo = fakesearch::Evaluate(store, kanta, nro, termit[i]);
      // The blank is added even when a value is empty, so values A and nothing give "A " and the
      // key keeps its term positions.
      teksti += (i > 0 ? QByteArray(" ") : QByteArray()) + arvo;
    }
    TRivi rivi;
    rivi.Paikka = kentta;
    rivi.Teksti = teksti;
    rivit.push_back(rivi);
  }
  // Keys compare byte by byte, so text 10 comes before 9. The stable sort leaves cards with equal
  // keys in query order.
  std::stable_sort(rivit.begin(), rivit.end(), [](const TRivi& a, const TRivi& b) { return a.Teksti < b.Teksti; });
  std::map<int32_t, QByteArray> kentat;
  int32_t n = 0;
  for (const TRivi& rivi : rivit) kentat[++n] = fakeserver::Int32Le(rivi.Paikka) + rivi.Teksti;
  return TFakeReply::Of(fakeserver::BuildRecordCard(0, kentat));
}

}  // namespace

void InstallFakeRegistryPkPohja(TFakeRegistryServer& Server) {
  {
    TFakeRegistryState& s = Server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    for (const char* nimi : {"PkHenk", "PkSuor"}) {
      if (s.FindRegister(QString::fromLatin1(nimi))) continue;
      TFakeRegister r;
      r.Name = QString::fromLatin1(nimi);
      r.Fi = r.Sv = r.En = QStringLiteral("Arviointikirjat");
      s.Registers.push_back(r);
    }
  }
  Server.SetHandler("GETS", PkJarjestetyt);
}

std::vector<TFakeTallennettu> FakeTallennetut(const TFakeRequest& Req) {
  std::vector<TFakeTallennettu> out;
  const QByteArray data = fakeserver::ParseParams(Req.Payload).RawAt(0);
  fakeserver::TFakeReader r{data};
  while (!r.AtEnd() && r.Ok) {
    TFakeTallennettu t;
    t.Kanta = fakeserver::DecodeText(r.Len32());
    t.Kortti = r.Int();
    t.Kentta = r.Int();
    // Special records end after the three leading parts. They must be skipped before the two
    // values are read, or the reader would take the next record's bytes for them.
    if (t.Kanta.isEmpty() && (t.Kortti == 1 || t.Kortti == 2)) continue;
    t.Tieto = r.Len32();
    t.Vanha = r.Len32();
    if (!t.Kanta.isEmpty()) out.push_back(t);
  }
  return out;
}

/*
 * Serves PRNT by turning the parameters into a TFakePrntPyynto, recording it and choosing who
 * answers. A test's Vastaaja comes first, then the card store's values, and Muutoin only when the
 * store gives no result. The chosen results are packed as a count followed by cards and their grid
 * blocks. The helpers further down read request cells and build card-data replies for scripts.
 */
#include "support/FakeRegistryPrnt.h"

#include <QRegularExpression>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryPrntArvot.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

using namespace fakeserver;

namespace {

TFakePrntPyynto LuePyynto(const TFakeParams& in) {
  // Values are read by fixed position, so this order has to follow the client's. Grids begin after
  // the count at 12 and take three values each: the second grid is at 16, 17 and 18.
  TFakePrntPyynto p;
  p.TulosteKortti = in.IntAt(0);
  p.TulosteNimi = in.TextAt(1);
  p.Kanta = in.TextAt(2);
  p.Luettelo = in.BoolAt(3);
  p.OverrideKurssi = in.IntAt(4);
  p.Ehto = in.TextAt(5);
  p.Koulu = in.IntAt(6);
  p.Kieli = in.IntAt(7);
  p.UserType = in.IntAt(8);
  p.UserId = in.IntAt(9);
  p.UserWPassId = in.IntAt(10);
  p.Kortit = Int32s(in.RawAt(11));
  const int32_t n = in.IntAt(12);
  for (int32_t i = 0; i < n; ++i) {
    TFakePrntGrid g;
    g.Idx = in.IntAt(13 + 3 * static_cast<size_t>(i));
    g.Tyyppi = in.IntAt(14 + 3 * static_cast<size_t>(i));
    g.Data = in.RawAt(15 + 3 * static_cast<size_t>(i));
    p.Gridit.push_back(g);
  }
  return p;
}

// The card store's values for the cells of a card-data request, each
// tagged with its cell's row and column (a column-0 value is the
// transfers' form: the row and four zero bytes).
std::vector<TFakePrntTulos> KortinArvotVarastosta(const TFakePrntPyynto& p, TFakeRegistryServer& server) {
  // An empty result here means "not my kind of request" and lets Muutoin answer. A list request
  // for grid 7 gets a result even when no card has values.
  if (!p.Luettelo || p.Gridit.empty() || p.Gridit.front().Idx != 7) return {};
  const QList<TFakeTulSolu> solut = FakeTulSolut(p.Gridit.front().Data);
  TFakeCardStore& store = server.State<TFakeCardStore>();
  QList<QByteArray> kentat;
  static const QRegularExpression kentta(QStringLiteral("^K(\\d+)$"));
  for (int32_t kortti : p.Kortit) {
    for (const TFakeTulSolu& s : solut) {
      // A field of several rows: a value per row, as the server sends them.
      // (A compact integer of four bytes is no such value.)
      if (const QRegularExpressionMatch m = kentta.match(s.Tieto); m.hasMatch()) {
        const QByteArray raaka = store.Field(p.Kanta, kortti, m.captured(1).toInt());
        QList<QByteArray> rivit = raaka.size() > 4 ? fakesearch::MultiRows(raaka) : QList<QByteArray>{};
        // The raw bytes count as rows only if their lengths add up exactly: two bytes at the
        // start, then two plus the text for each row. Rows ab and c need 2 + 4 + 3 = 9 bytes. With
        // another total the field is evaluated as a single value below.
        qsizetype pituus = 2;
        for (const QByteArray& rivi : rivit) pituus += 2 + rivi.size();
        if (pituus != raaka.size()) rivit.clear();
        for (const QByteArray& rivi : rivit) kentat.append(FakeTulosteArvo(s.Rivi, s.Sarake, DecodeText(rivi)));
        if (!rivit.isEmpty()) continue;
      }
      const QByteArray arvo = fakesearch::Evaluate(store, p.Kanta, kortti, s.Tieto);
      if (!arvo.isEmpty()) kentat.append(FakeTulosteArvo(s.Rivi, s.Sarake, DecodeText(arvo)));
    }
    // A card without values still adds its separator, so the reply holds one for each asked card.
    kentat.append(FakeTulKorttiRaja());
  }
  TFakePrntTulos t;
  t.Kortti = p.Kortit.isEmpty() ? 0 : p.Kortit.front();
  t.Gridit.push_back({7, FakeTulVastausKortti(kentat)});
  return {t};
}

TFakeReply Prnt(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams in;
  TFakeParams out;
  if (!TFakeParams::Parse(r.Payload, in)) {
    out.Code = 400;
    out.Info = "bad request";
    return TFakeReply::Of(out.Build());
  }
  const TFakePrntPyynto p = LuePyynto(in);
  TFakePrntVastaaja vastaaja, muutoin;
  {
    auto& s = server.State<TFakePrntState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Refused requests are recorded too, since this comes before the refusal check.
    s.Pyynnot.push_back(p);
    // With HylkaaJalkeen 2 and Hylkaa 1, two requests are answered, the third is refused and the
    // fourth is answered again.
    if (s.Hylkaa > 0 && s.HylkaaJalkeen > 0) {
      --s.HylkaaJalkeen;
    } else if (s.Hylkaa > 0) {
      --s.Hylkaa;
      out.Code = 500;
      out.Info = Utf8OrLatin1(s.HylkaysTeksti);
      return TFakeReply::Of(out.Build());
    }
    // The answering functions are copied under the lock and called after it is released, so they
    // may lock this state themselves without a deadlock.
    vastaaja = s.Vastaaja;
    muutoin = s.Muutoin;
  }
  std::vector<TFakePrntTulos> tulokset = vastaaja ? vastaaja(p) : KortinArvotVarastosta(p, server);
  // A script that returns no cards is taken at its word; the fallback is asked only when there is
  // no script.
  if (!vastaaja && tulokset.empty() && muutoin) tulokset = muutoin(p);
  out.Int(static_cast<int32_t>(tulokset.size()));
  for (const TFakePrntTulos& t : tulokset) {
    out.Int(t.Kortti).Int(static_cast<int32_t>(t.Gridit.size()));
    for (const auto& [idx, data] : t.Gridit) out.Int(idx).Raw(data);
  }
  return TFakeReply::Of(out.Build());
}

}  // namespace

void InstallFakeRegistryPrnt(TFakeRegistryServer& Server) { Server.SetHandler("PRNT", Prnt); }

QList<TFakeTulSolu> FakeTulSolut(const QByteArray& GridData) {
  QList<TFakeTulSolu> solut;
  for (const auto& [nro, data] : ParseCardFields(GridData)) {
    (void)nro;
    TFakeReader in{data};
    TFakeTulSolu s;
    // The parts must be read in this order, because each starts where the one before it ended;
    // what remains goes to Loppu untouched.
    s.Rivi = in.Small();
    s.Sarake = in.Small();
    s.Ehto = DecodeText(in.Len16());
    s.Teksti = DecodeText(in.Len16());
    s.Tieto = DecodeText(in.Len16());
    s.Kurssityypit = DecodeText(in.Len16());
    s.Loppu = data.mid(in.Pos);
    solut.append(s);
  }
  return solut;
}

QByteArray FakeTulArvo(int32_t Rivi, const QString& Arvo) {
  return Int16Le(Rivi) + QByteArray(4, '\0') + Arvo.toUtf8();
}

QByteArray FakeTulKorttiRaja() { return Int16Le(-1) + QByteArray(2, '\0') + QByteArray("CARD"); }

QByteArray FakeTulVastausKortti(const QList<QByteArray>& Kentat) {
  std::map<int32_t, QByteArray> kentat;
  int32_t n = 0;
  for (const QByteArray& k : Kentat) kentat[++n] = k;
  return BuildRecordCard(0, kentat);
}

TFakePrntVastaaja FakeKorttiDataVastaaja(TFakeKorttiArvot Arvot, int SkipLast) {
  return [Arvot, SkipLast](const TFakePrntPyynto& p) {
    QList<QByteArray> kentat;
    // A SkipLast larger than the card count gives zero cards. With three cards and SkipLast 1, two
    // cards' values and two separators are sent.
    const qsizetype lkm = std::max<qsizetype>(0, p.Kortit.size() - SkipLast);
    for (qsizetype i = 0; i < lkm; ++i) {
      for (const auto& [rivi, arvo] : Arvot(p.Kortit.at(i))) kentat.append(FakeTulArvo(rivi, arvo));
      kentat.append(FakeTulKorttiRaja());
    }
    TFakePrntTulos t;
    t.Kortti = p.Kortit.isEmpty() ? 0 : p.Kortit.front();
    t.Gridit.push_back({7, FakeTulVastausKortti(kentat)});
    return std::vector<TFakePrntTulos>{t};
  };
}

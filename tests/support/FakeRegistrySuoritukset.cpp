/*
 * Answers five commands of the fake registry server from a script that tests fill in and from the
 * card store. Installing fetches both state objects once from the server, and the handlers keep
 * plain pointers to them, which hold because the server owns that state. Handlers that touch the
 * script lock its mutex, since a test may change it meanwhile. LSKO, OPSI and TOHA read their
 * whole payload first and answer "error" if bytes remain. The reply builders for SRTS and TOHA
 * take plain data, so a test can also build the same bytes itself.
 */
#include "support/FakeRegistrySuoritukset.h"

#include <QRegularExpression>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

namespace {

// The compact integer of the decision number: one, two or four bytes.
QByteArray Kompakti(int32_t v) {
  // Zero and negative numbers give no bytes. Otherwise 255 takes one byte, 256 to 32767 take two
  // and 32768 upwards four, so the length alone tells the width.
  if (v <= 0) return {};
  if (v <= 255) return QByteArray(1, static_cast<char>(v));
  if (v <= 32767) return fakeserver::Int16Le(v);
  return fakeserver::Int32Le(v);
}

// A grid packet: "GRID", the row count, per row its cell count and the
// cells with 16-bit lengths.
QByteArray Grid(const std::vector<QStringList>& Rivit) {
  // Each row states its own cell count, so rows may differ in length; no rows at all leave "GRID"
  // and a zero count.
  QByteArray out("GRID");
  out += fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QStringList& r : Rivit) {
    out += fakeserver::Int16Le(static_cast<int>(r.size()));
    for (const QString& c : r) out += fakeserver::Text16(c);
  }
  return out;
}

}  // namespace

// Cards nest here: the outer field number is the student, and its data is a card whose field n
// holds the old and then the new value. Student 7 with field 3 going from "A" to "B" by decision
// 12 gives outer field 7, holding field 3 with both texts and field 1000000 with the single byte
// 12. A second entry for the same student replaces the first.
QByteArray FakeTohaVastaus(const std::vector<TFakeTohaMuutos>& Muutokset) {
  std::map<int32_t, QByteArray> kortit;
  for (const TFakeTohaMuutos& m : Muutokset) {
    std::map<int32_t, QByteArray> kentat;
    for (const auto& [n, arvot] : m.Kentat)
      kentat[n] = fakeserver::Len32(arvot.first) + fakeserver::Len32(arvot.second);
    if (m.Paatos > 0) kentat[1000000] = Kompakti(m.Paatos);
    kortit[m.Opiskelija] = fakeserver::BuildRecordCard(0, kentat);
  }
  return fakeserver::BuildRecordCard(0, kortit);
}

QByteArray FakeSrtsVastaus(const QStringList& Rivit) {
  return fakeserver::Len32(fakeserver::Utf8OrLatin1(Rivit.join(QStringLiteral("\r\n"))));
}

void InstallFakeRegistrySuoritukset(TFakeRegistryServer& Server) {
  TFakeSuoritusSkripti* skripti = &Server.State<TFakeSuoritusSkripti>();
  TFakeCardStore* s = &Server.State<TFakeCardStore>();
  Server.SetHandler("SRTS", [skripti](const TFakeRequest&, TFakeRegistryServer&) {
    std::lock_guard<std::mutex> hold(skripti->Mutex);
    return TFakeReply::Of(FakeSrtsVastaus(skripti->SrtsRivit));
  });
  Server.SetHandler("LSKO", [skripti](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    const QList<int32_t> opsit = fakeserver::Int32s(r.Len32());
    // Checked before recording, so a malformed request leaves no trace in Lasketut.
    if (!r.AtEnd()) return TFakeReply::Of("error");
    std::lock_guard<std::mutex> hold(skripti->Mutex);
    skripti->Lasketut.push_back(opsit);
    return TFakeReply::Of("ok");
  });
  Server.SetHandler("OPSI", [skripti, s](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    const QList<int32_t> opsit = fakeserver::Int32s(r.Len32());
    const QString aakkostus = fakeserver::DecodeText(r.Len32());
    if (!r.AtEnd() || aakkostus.isEmpty()) return TFakeReply::Of("error");
    std::lock_guard<std::mutex> hold(skripti->Mutex);
    // A copy, so the default rows built below never end up in the script.
    std::vector<QStringList> rivit = skripti->OpsiRivit;
    if (rivit.empty()) {
      rivit.push_back({QStringLiteral("Opetussuunnitelma"), QStringLiteral("Kurssi"), QStringLiteral("Laajuus")});
      for (int32_t o : opsit) {
        rivit.push_back({fakeserver::DecodeText(s->Field(QStringLiteral("Opsi"), o, 2)), QString(), QString()});
        for (const auto& [nro, kentat] : s->Cards(QStringLiteral("Kurssit"))) {
          if (nro <= 0) continue;  // the definitions
          // Stopping here relies on cards coming in ascending number order; each curriculum lists
          // the same courses, numbered 1 to 3 at most.
          if (nro > 3) break;
          auto nimi = kentat.find(2);
          auto laajuus = kentat.find(3);
          rivit.push_back({QString(), nimi == kentat.end() ? QString() : fakeserver::DecodeText(nimi->second),
                           laajuus == kentat.end() ? QString() : fakeserver::DecodeText(laajuus->second)});
        }
      }
    }
    return TFakeReply::Of(Grid(rivit));
  });
  // The card store's "GETH", which also reads "Kn^V1" (the number of the
  // card link field n points to, as decimal text): the decisions' students.
  Server.SetHandler("GETH", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    static const QRegularExpression linkki(QStringLiteral("^K(\\d+)\\^V1$"));
    fakeserver::TFakeReader r{req.Payload};
    const QString kanta = fakeserver::DecodeText(r.Len32());
    const QString lauseke = fakeserver::DecodeText(r.Len16());
    // Read only to move past it; without this the query card below would be read from the wrong
    // place.
    r.Len32();  // curriculum
    const QByteArray kysely = r.Len32();
    const auto m = linkki.match(lauseke);
    std::map<int32_t, QByteArray> vastaus;
    // Answers go back under the field number the card was asked in, and a card without a value
    // gets no field.
    for (const auto& [kentta, data] : fakeserver::ParseCardFields(kysely)) {
      if (data.size() != 4) continue;
      const int32_t nro = fakeserver::ReadInt32Le(data, 0);
      QByteArray arvo;
      if (m.hasMatch()) {
        if (s->CardBytes(kanta, nro).isEmpty()) continue;
        // With "K12^V1", field 12 of the asked card is read as a link; if it points to card 345
        // the answer is the text "345".
        const int32_t kohde = fakesearch::LinkNumber(s->Field(kanta, nro, m.captured(1).toInt()));
        if (kohde > 0) vastaus[kentta] = QByteArray::number(kohde);
      } else if (fakesearch::HitText(*s, kanta, nro, lauseke, arvo)) {
        vastaus[kentta] = arvo;
      }
    }
    return TFakeReply::Of(fakeserver::BuildRecordCard(0, vastaus));
  });
  Server.SetHandler("TOHA", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    const QList<int32_t> paatokset = fakeserver::Int32s(r.Len32());
    const QList<int32_t> kentat = fakeserver::Int32s(r.Len32());
    const int32_t liput = r.Int();
    if (!r.AtEnd()) return TFakeReply::Of("error");
    // Only the lowest bit counts: 1 and 3 let empty values move, 0 and 2 do not.
    const bool tyhjat = (liput & 1) != 0;
    std::map<int32_t, TFakeTohaMuutos> muutokset;
    for (int32_t p : paatokset) {
      const int32_t opp = fakesearch::LinkNumber(s->Field(QStringLiteral("OppPaatokset"), p, 2));
      if (opp <= 0 || s->CardBytes(QStringLiteral("OppHenk"), opp).isEmpty()) continue;
      for (int32_t k : kentat) {
        const QByteArray uusi = s->Field(QStringLiteral("OppPaatokset"), p, k);
        const QByteArray vanha = s->Field(QStringLiteral("OppHenk"), opp, k);
        if (uusi == vanha || (uusi.isEmpty() && !tyhjat)) continue;
        // The entry is made only at a real difference, so unchanged students stay out of the
        // reply. If two decisions name one student, their fields gather in one entry: the later
        // decision wins a field both change, and Paatos keeps the last one that changed something.
        TFakeTohaMuutos& m = muutokset[opp];
        m.Opiskelija = opp;
        m.Paatos = p;
        m.Kentat[k] = {vanha, uusi};
      }
    }
    std::vector<TFakeTohaMuutos> lista;
    for (auto& [opp, m] : muutokset) lista.push_back(m);
    return TFakeReply::Of(FakeTohaVastaus(lista));
  });
}

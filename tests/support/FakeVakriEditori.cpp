/*
 * Answers MUUT and OVER requests on the fake server, first from a queue of scripted answers for
 * each command and otherwise by default: OVER gets "ok", while MUUT is applied to the school's
 * cards and the changed cards are pushed. Tests fill the queues through the editor object, which
 * shares them with the handlers under a mutex. A separate function builds a demo school, lets the
 * caller alter it and registers its file and cards.
 */
#include "support/FakeVakriEditori.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/DateTime.h"
#include "support/FakeCardStore.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriKentat.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriCliKantaExport.h"

struct TFakeVakriEditori::TTila {
  std::mutex Lukko;
  // An empty optional answer stands for a dropped connection.
  struct TVastaus {
    // This flag alone decides a drop; an empty Teksti without it is sent as an empty reply.
    bool Katkaise = false;
    QByteArray Teksti;
  };
  std::map<QByteArray, std::deque<TVastaus>> Vastaukset;

  // Takes the oldest scripted answer for the command. False means none is waiting, and the handler
  // then uses its default.
  bool Seuraava(const QByteArray& Komento, TVastaus& Vastaus) {
    std::lock_guard<std::mutex> hold(Lukko);
    std::deque<TVastaus>& jono = Vastaukset[Komento];
    if (jono.empty()) return false;
    Vastaus = jono.front();
    jono.pop_front();
    return true;
  }
};

namespace {

TFakeVakriReply Vastaukseksi(bool Katkaise, const QByteArray& Teksti) {
  TFakeVakriReply r = TFakeVakriReply::Of(Teksti);
  r.Drop = Katkaise;
  return r;
}

// Low byte first: 0x0102 becomes 02 01 00 00.
QByteArray U32Le(uint32_t v) {
  QByteArray r;
  for (int i = 0; i < 4; ++i) r += static_cast<char>((v >> (8 * i)) & 0xFF);
  return r;
}

// What the server does with a change record: each item goes to the card
// field the database keeps it in. The changed cards are pushed.
TFakeVakriReply Tallenna(const TFakeVakriRequest& req, TFakeVakriServer& Server) {
  QByteArray chg;
  bool koulu = false;
  Server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
    if (!s) return;
    koulu = true;
    const QByteArray& p = req.Payload;
    // The raw record is kept even when none of its items reaches a card.
    s->ChangeRecords.push_back(p);
    std::map<uint32_t, std::map<int32_t, QByteArray>> muutetut;
    // Parses a card at its first item and returns the same field map for later ones, so several
    // items for one object add up. An absent or unreadable card gives null and its items are
    // dropped.
    auto kentat = [&](uint32_t idx) -> std::map<int32_t, QByteArray>* {
      auto it = muutetut.find(idx);
      if (it != muutetut.end()) return &it->second;
      const auto c = s->Cards.find(idx);
      std::map<int32_t, QByteArray> f;
      if (c == s->Cards.end() || !FakeVakriParseCard(c->second, f)) return nullptr;
      return &muutetut.emplace(idx, f).first->second;
    };
    // Type of an object from field 2 of its stored card, or -1 without a readable card. A bar's
    // resource list needs it: an item carrying new teachers replaces the entries of type 2 and
    // keeps the rooms.
    auto tyyppi = [&](int32_t idx) {
      const auto c = s->Cards.find(static_cast<uint32_t>(idx));
      std::map<int32_t, QByteArray> f;
      if (c == s->Cards.end() || !FakeVakriParseCard(c->second, f)) return -1;
      return FakeVakriLueKompakti(f[2]);
    };
    FakeVakriKayMuutos(p, [&](uint32_t olio, uint8_t koodi, const QByteArray& arvo) {
      // An item whose code is unknown for the type leaves the fields alone, but its card still
      // counts as touched and is pushed.
      if (std::map<int32_t, QByteArray>* f = kentat(olio)) FakeVakriSovitaKohta(koodi, arvo, *f, tyyppi);
    });
    if (muutetut.empty()) return;
    // The push is "CHG", the school id, then a length and a record for each card. The length
    // includes the leading "Y", so a 10-byte card is announced as 11.
    chg = QByteArray("CHG") + U32Le(req.SchoolId);
    for (const auto& [idx, f] : muutetut) {
      s->Cards[idx] = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), f);
      const QByteArray tietue = QByteArray("Y") + s->Cards[idx];
      chg += U32Le(static_cast<uint32_t>(tietue.size())) + tietue;
    }
  });
  if (!koulu) return TFakeVakriReply::Of("#ERROR unknown school");
  if (!chg.isEmpty()) Server.Push(chg);
  return TFakeVakriReply::Of("ok");
}

}  // namespace

TFakeVakriEditori::TFakeVakriEditori(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()), FServer(Server) {
  // The handlers hold their own reference to the state and do not capture the editor object.
  std::shared_ptr<TTila> tila = FTila;
  Server.SetHandler("MUUT", [tila](const TFakeVakriRequest& Req, TFakeVakriServer& Server) {
    TTila::TVastaus v;
    // A scripted answer returns before Tallenna, so neither the cards nor ChangeRecords are
    // touched.
    if (tila->Seuraava("MUUT", v)) return Vastaukseksi(v.Katkaise, v.Teksti);
    return Tallenna(Req, Server);
  });
  Server.SetHandler("OVER", [tila](const TFakeVakriRequest&, TFakeVakriServer&) {
    TTila::TVastaus v;
    if (!tila->Seuraava("OVER", v)) return TFakeVakriReply::Of("ok");
    return Vastaukseksi(v.Katkaise, v.Teksti);
  });
}

// The server is held by reference and must outlive this object.
TFakeVakriEditori::~TFakeVakriEditori() {
  FServer.RemoveHandler("OVER");
  FServer.RemoveHandler("MUUT");
}

void TFakeVakriEditori::Hylkaa(const QByteArray& Command, const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Vastaukset[Command].push_back({false, Reply});
}

void TFakeVakriEditori::Katkaise(const QByteArray& Command) {
  Hylkaa(Command, QByteArray());
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Vastaukset[Command].back().Katkaise = true;
}

TFakeVakriDemoTiedosto InstallFakeVakriMuokattuKoulu(TFakeVakriServer& Server, uint32_t KouluId,
                                                     const QString& Tiedosto,
                                                     const std::function<void(TVakriKoulu*)>& Muokkaa) {
  const QString kuvaus = QStringLiteral("Demolukio");
  TFakeVakriFile f;
  f.SrvFileName = Tiedosto;
  f.Description = kuvaus;
  f.Caption = kuvaus;
  f.VersionId = QStringLiteral("%1-1").arg(KouluId);
  f.VersionNumber = QStringLiteral("1");
  f.VersionInfo = QStringLiteral("Syksyn työjärjestys");
  TVakriFileVersion versio;
  versio.Id = f.VersionId;
  versio.Number = f.VersionNumber;
  versio.Mode = vmActive;
  versio.Info = f.VersionInfo;
  versio.CreatedAt = EncodeDate(2026, 1, 5) + EncodeTime(10, 0, 0, 0);
  std::unique_ptr<TCliKantaExport> vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), kuvaus, &versio);
  if (Muokkaa) {
    Muokkaa(vienti->Koulu());
    // Must come before the cards are taken below, as the server gets only that one snapshot of the
    // school.
    vienti->Koulu()->HandleChanges();
  }
  std::map<uint32_t, QByteArray> kortit = FakeVakriKoulunKortit(*vienti);
  Server.AddSchool(KouluId, kuvaus);
  f.FirstDay = QDate(2026, 8, 10);
  f.LastDay = QDate(2027, 6, 4);
  Server.AddFile(KouluId, f);
  // The school has to be added first, since this callback does nothing for an unknown id.
  Server.WithSchool(KouluId, [&kortit](TFakeVakriSchool* s) {
    if (s) s->Cards = std::move(kortit);
  });
  TFakeVakriDemoTiedosto t;
  t.KouluId = KouluId;
  t.Tiedosto = Tiedosto;
  t.Kuvaus = kuvaus;
  return t;
}

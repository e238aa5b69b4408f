#include "support/FakeVakriEditori.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/DateTime.h"
#include "support/FakeCardStore.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriCliKantaExport.h"

struct TFakeVakriEditori::TTila {
  std::mutex Lukko;
  // An empty optional answer stands for a dropped connection.
  struct TVastaus {
    bool Katkaise = false;
    QByteArray Teksti;
  };
  std::map<QByteArray, std::deque<TVastaus>> Vastaukset;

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

int32_t LueKompakti(const QByteArray& b) {
  uint32_t v = 0;
  for (qsizetype i = 0; i < b.size() && i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[i])) << (8 * i);
  return static_cast<int32_t>(v);
}

QByteArray L16(int32_t v) {
  return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF));
}

// An object list of a card: a 16-bit count, then each index as a 16-bit
// length and a compact integer.
std::vector<int32_t> LueLista(const QByteArray& b) {
  std::vector<int32_t> out;
  qsizetype pos = 2;
  while (pos + 2 <= b.size()) {
    const int len = static_cast<uint8_t>(b[pos]) | (static_cast<uint8_t>(b[pos + 1]) << 8);
    pos += 2;
    out.push_back(LueKompakti(b.mid(pos, len)));
    pos += len;
  }
  return out;
}

QByteArray KirjoitaLista(const std::vector<int32_t>& l) {
  QByteArray b = L16(static_cast<int32_t>(l.size()));
  for (int32_t v : l) {
    const QByteArray c = FakeVakriCompactInt(v);
    b += L16(static_cast<int32_t>(c.size())) + c;
  }
  return b;
}

// The indices of a change record's list field: 4 bytes each.
std::vector<int32_t> LueIndeksit(const QByteArray& b) {
  std::vector<int32_t> out;
  for (qsizetype i = 0; i + 4 <= b.size(); i += 4) out.push_back(static_cast<int32_t>(FakeVakriReadU32(b, i)));
  return out;
}

constexpr uint8_t TyyppiPalkki = 30;

QByteArray U32Le(uint32_t v) {
  QByteArray r;
  for (int i = 0; i < 4; ++i) r += static_cast<char>((v >> (8 * i)) & 0xFF);
  return r;
}

// What the server does with a change record: the editor's fields of a bar
// and a group go to the card fields the database keeps them in; any other
// field is stored under its own number. The changed cards are pushed.
TFakeVakriReply Tallenna(const TFakeVakriRequest& req, TFakeVakriServer& Server) {
  QByteArray chg;
  bool koulu = false;
  Server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
    if (!s) return;
    koulu = true;
    const QByteArray& p = req.Payload;
    s->ChangeRecords.push_back(p);
    std::map<uint32_t, std::map<int32_t, QByteArray>> muutetut;
    auto kentat = [&](uint32_t idx) -> std::map<int32_t, QByteArray>* {
      auto it = muutetut.find(idx);
      if (it != muutetut.end()) return &it->second;
      const auto c = s->Cards.find(idx);
      std::map<int32_t, QByteArray> f;
      if (c == s->Cards.end() || !FakeVakriParseCard(c->second, f)) return nullptr;
      return &muutetut.emplace(idx, f).first->second;
    };
    auto tyyppi = [&](int32_t idx) {
      const auto c = s->Cards.find(static_cast<uint32_t>(idx));
      std::map<int32_t, QByteArray> f;
      if (c == s->Cards.end() || !FakeVakriParseCard(c->second, f)) return -1;
      return LueKompakti(f[2]);
    };
    FakeVakriKayMuutos(p, [&](uint32_t olio, uint8_t koodi, const QByteArray& arvo) {
      std::map<int32_t, QByteArray>* f = kentat(olio);
      if (!f) return;
      const int32_t oma = LueKompakti((*f)[2]);
      if (oma == TyyppiPalkki) {
        static const std::map<int, int> tekstit = {{60, 81}, {51, 80}, {63, 82}, {65, 26}, {61, 50}, {62, 51}};
        static const std::map<int, int> resurssit = {{56, 2}, {57, 3}, {54, 5}, {58, 4}};
        if (tekstit.count(koodi)) {
          (*f)[tekstit.at(koodi)] = arvo;
        } else if (koodi == 85) {
          (*f)[93] = FakeVakriCompactInt(arvo.toInt());
        } else if (koodi == 49) {
          (*f)[102] = KirjoitaLista(LueIndeksit(arvo));
        } else if (resurssit.count(koodi)) {
          std::vector<int32_t> lista;
          for (int32_t r : LueLista((*f)[101]))
            if (tyyppi(r) != resurssit.at(koodi)) lista.push_back(r);
          for (int32_t r : LueIndeksit(arvo)) lista.push_back(r);
          (*f)[101] = KirjoitaLista(lista);
        }
        return;
      }
      if (koodi == 100 && (oma == 10 || oma == 11)) {
        (*f)[50] = arvo;
      } else if (koodi == 101 && (oma == 10 || oma == 11)) {
        (*f)[15] = arvo;
      } else {
        (*f)[koodi] = arvo;
      }
    });
    if (muutetut.empty()) return;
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
  std::shared_ptr<TTila> tila = FTila;
  Server.SetHandler("MUUT", [tila](const TFakeVakriRequest& Req, TFakeVakriServer& Server) {
    TTila::TVastaus v;
    if (tila->Seuraava("MUUT", v)) return Vastaukseksi(v.Katkaise, v.Teksti);
    return Tallenna(Req, Server);
  });
  Server.SetHandler("OVER", [tila](const TFakeVakriRequest&, TFakeVakriServer&) {
    TTila::TVastaus v;
    if (!tila->Seuraava("OVER", v)) return TFakeVakriReply::Of("ok");
    return Vastaukseksi(v.Katkaise, v.Teksti);
  });
}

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
    vienti->Koulu()->HandleChanges();
  }
  std::map<uint32_t, QByteArray> kortit = FakeVakriKoulunKortit(*vienti);
  Server.AddSchool(KouluId, kuvaus);
  f.FirstDay = QDate(2026, 8, 10);
  f.LastDay = QDate(2027, 6, 4);
  Server.AddFile(KouluId, f);
  Server.WithSchool(KouluId, [&kortit](TFakeVakriSchool* s) {
    if (s) s->Cards = std::move(kortit);
  });
  TFakeVakriDemoTiedosto t;
  t.KouluId = KouluId;
  t.Tiedosto = Tiedosto;
  t.Kuvaus = kuvaus;
  return t;
}

/*
 * Answers the user list, message and support commands from one state shared by the handlers and
 * the test-side methods. USER and INFO read length-prefixed texts, TUKI a parameter block;
 * well-formed input is noted under the state's lock and answered from what the setters have
 * scripted. The handlers share ownership of the state, so it outlives this object if the server
 * does.
 */
#include "support/FakeRegistryKayttajat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

using fakeserver::DecodeText;
using fakeserver::TFakeParams;
using fakeserver::TFakeReader;

// Takes no lock: callers must already hold Lock, and locking again here would hang them. An empty
// lastActive is left out of its object, and no users give an empty "users" array.
QByteArray TFakeRegistryKayttajat::TTila::Json() const {
  QJsonArray users;
  for (const TKayttaja& k : Kayttajat) {
    QJsonObject o;
    o.insert(QStringLiteral("id"), k.Id);
    o.insert(QStringLiteral("name"), k.Name);
    o.insert(QStringLiteral("IP"), k.IP);
    if (!k.LastActive.isEmpty()) o.insert(QStringLiteral("lastActive"), k.LastActive);
    users.append(o);
  }
  QJsonObject root;
  root.insert(QStringLiteral("users"), users);
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

TFakeRegistryKayttajat::TFakeRegistryKayttajat(TFakeRegistryServer& Server) : FTila(std::make_shared<TTila>()) {
  auto tila = FTila;
  Server.SetHandler("USER", [tila](const TFakeRequest& r, TFakeRegistryServer&) {
    TFakeReader in{r.Payload};
    const QString id = DecodeText(in.Len32());
    // Left-over bytes mean a malformed request, which is refused before anything is noted or
    // removed.
    if (!in.AtEnd()) return TFakeReply::Of("ERROR");
    std::lock_guard<std::mutex> g(tila->Lock);
    tila->Pudotukset.push_back(id);
    // An empty id is noted too but removes nobody, so it works as a plain query. With users a and
    // b, the id "a" leaves only b in the reply.
    if (!id.isEmpty())
      std::erase_if(tila->Kayttajat, [&id](const TKayttaja& k) { return k.Id == id; });
    return TFakeReply::Of(tila->Tyhja ? QByteArray() : tila->Json());
  });
  Server.SetHandler("INFO", [tila](const TFakeRequest& r, TFakeRegistryServer&) {
    TFakeReader in{r.Payload};
    // The text comes before the id on the wire, so the two reads cannot change places.
    const QString teksti = DecodeText(in.Len32());
    const QString id = DecodeText(in.Len32());
    if (!in.AtEnd()) return TFakeReply::Of("ERROR");
    std::lock_guard<std::mutex> g(tila->Lock);
    tila->Viestit.push_back({teksti, id});
    return TFakeReply::Of("ok");
  });
  Server.SetHandler("TUKI", [tila](const TFakeRequest& r, TFakeRegistryServer&) {
    TFakeParams a;
    TFakeParams p;
    if (!TFakeParams::Parse(r.Payload, a)) {
      p.Code = 400;
      return TFakeReply::Of(p.Build());
    }
    std::lock_guard<std::mutex> g(tila->Lock);
    // Parameter 0 picks the action. "open" notes parameters 1 and 2 and returns the scripted text,
    // "close" notes parameter 1 and adds nothing to the reply, and an unknown word gives 400.
    const QString sub = a.TextAt(0);
    if (sub == QStringLiteral("supported")) {
      p.Bool(tila->TukiTuettu);
    } else if (sub == QStringLiteral("open")) {
      tila->TukiAvaukset.emplace_back(a.TextAt(1), a.TextAt(2));
      p.Text(tila->TukiVastaus);
    } else if (sub == QStringLiteral("close")) {
      tila->TukiSulkemiset.push_back(a.TextAt(1));
    } else {
      p.Code = 400;
    }
    return TFakeReply::Of(p.Build());
  });
}

void TFakeRegistryKayttajat::SetKayttajat(const std::vector<TKayttaja>& Kayttajat) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  FTila->Kayttajat = Kayttajat;
}

// A user with a known id is replaced in place and keeps its position in the list; a new id goes to
// the end.
void TFakeRegistryKayttajat::AddKayttaja(const TKayttaja& Kayttaja) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  for (TKayttaja& k : FTila->Kayttajat) {
    if (k.Id != Kayttaja.Id) continue;
    k = Kayttaja;
    return;
  }
  FTila->Kayttajat.push_back(Kayttaja);
}

QByteArray TFakeRegistryKayttajat::KayttajaJson() const {
  std::lock_guard<std::mutex> g(FTila->Lock);
  return FTila->Json();
}

std::vector<QString> TFakeRegistryKayttajat::Pudotukset() const {
  std::lock_guard<std::mutex> g(FTila->Lock);
  return FTila->Pudotukset;
}

std::vector<TFakeRegistryKayttajat::TViesti> TFakeRegistryKayttajat::Viestit() const {
  std::lock_guard<std::mutex> g(FTila->Lock);
  return FTila->Viestit;
}

// Changes only the reply to USER; ids are still noted and users still removed.
void TFakeRegistryKayttajat::SetTyhjaVastaus(bool Tyhja) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  FTila->Tyhja = Tyhja;
}

void TFakeRegistryKayttajat::SetTukiTuettu(bool Tuettu) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  FTila->TukiTuettu = Tuettu;
}

void TFakeRegistryKayttajat::SetTukiVastaus(const QString& Id) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  FTila->TukiVastaus = Id;
}

// Gives a copy in order of arrival, each pair holding parameters 1 and 2 of one "open".
std::vector<std::pair<QString, QString>> TFakeRegistryKayttajat::TukiAvaukset() const {
  std::lock_guard<std::mutex> g(FTila->Lock);
  return FTila->TukiAvaukset;
}

std::vector<QString> TFakeRegistryKayttajat::TukiSulkemiset() const {
  std::lock_guard<std::mutex> g(FTila->Lock);
  return FTila->TukiSulkemiset;
}

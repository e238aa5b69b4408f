#include "support/FakeVakriVarit.h"

#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeVakriServer.h"

namespace fakevakrivarit {

uint32_t LueU32(const QByteArray& d, qsizetype at) {
  if (at < 0 || at + 4 > d.size()) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(d[at + i]);
  return v;
}

QByteArray Int32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

// The card's fields by number; false for bytes that are not a card.
bool Kentat(const QByteArray& card, std::map<int32_t, QByteArray>& fields) {
  fields.clear();
  if (card.size() < 18) return false;
  qsizetype pos = 18;
  while (pos < card.size()) {
    if (pos + 3 > card.size()) return false;
    int32_t n = static_cast<int16_t>(static_cast<uint8_t>(card[pos]) | (static_cast<uint8_t>(card[pos + 1]) << 8));
    pos += 2;
    if (n == -1) {
      n = static_cast<int32_t>(LueU32(card, pos));
      pos += 4;
    }
    if (pos >= card.size()) return false;
    qsizetype len = static_cast<uint8_t>(card[pos++]);
    if (len == 0xFF) {
      len = LueU32(card, pos);
      pos += 4;
    }
    if (len < 0 || pos + len > card.size()) return false;
    fields[n] = card.mid(pos, len);
    pos += len;
  }
  return true;
}

// The server's compact integer: nothing for 0, else 1, 2 or 4 bytes.
QByteArray Kompakti(int32_t v) {
  if (v == 0) return QByteArray();
  if (v > 0 && v <= 255) return QByteArray(1, static_cast<char>(v));
  if (v > 0 && v <= 32767) return Int32(static_cast<uint32_t>(v)).left(2);
  return Int32(static_cast<uint32_t>(v));
}

bool Aseta(TFakeVakriServer& Server, uint32_t KouluId, uint32_t OlioIdx, int32_t Vari1, int32_t Vari2) {
  std::map<int32_t, QByteArray> fields;
  if (!Kentat(Server.Card(KouluId, OlioIdx), fields)) return false;
  const bool pois = Vari1 <= 0 && Vari2 <= 0;
  fields[201] = pois ? QByteArray() : Kompakti(Vari1);
  fields[202] = pois ? QByteArray() : Kompakti(Vari2);
  // A defined pair keeps both fields on the card, also a 0 text colour.
  if (!pois && fields[201].isEmpty()) fields[201] = QByteArray(1, '\0');
  const QByteArray card = fakeserver::BuildRecordCard(static_cast<int32_t>(OlioIdx), fields);
  Server.PutCard(KouluId, OlioIdx, card);
  const QByteArray record = QByteArray("Y") + card;
  Server.Push(QByteArray("CHG") + Int32(KouluId) + Int32(static_cast<uint32_t>(record.size())) + record);
  return true;
}

}  // namespace fakevakrivarit

TFakeVakriVariPyynto FakeVakriLueVariPyynto(const QByteArray& Payload) {
  TFakeVakriVariPyynto p;
  p.OlioIdx = fakevakrivarit::LueU32(Payload, 0);
  p.Vari1 = static_cast<int32_t>(fakevakrivarit::LueU32(Payload, 4));
  p.Vari2 = static_cast<int32_t>(fakevakrivarit::LueU32(Payload, 8));
  p.EiVaria = static_cast<int32_t>(fakevakrivarit::LueU32(Payload, 12));
  return p;
}

void AsennaFakeVakriVarit(TFakeVakriServer& Server) {
  Server.SetHandler("COLO", [](const TFakeVakriRequest& req, TFakeVakriServer& server) {
    const TFakeVakriVariPyynto p = FakeVakriLueVariPyynto(req.Payload);
    if (req.Payload.size() != 16) return TFakeVakriReply::Of("error");
    const bool pois = p.Vari1 <= 0 && p.Vari2 == p.EiVaria;
    return fakevakrivarit::Aseta(server, req.SchoolId, p.OlioIdx, pois ? 0 : p.Vari1, pois ? 0 : p.Vari2)
               ? TFakeVakriReply::Of("ok")
               : TFakeVakriReply::Of("error");
  });
}

bool FakeVakriAsetaVarit(TFakeVakriServer& Server, uint32_t KouluId, uint32_t OlioIdx, int32_t Vari1, int32_t Vari2) {
  return fakevakrivarit::Aseta(Server, KouluId, OlioIdx, Vari1, Vari2);
}

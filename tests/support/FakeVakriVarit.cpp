#include "support/FakeVakriVarit.h"

#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"

namespace fakevakrivarit {

bool Aseta(TFakeVakriServer& Server, uint32_t KouluId, uint32_t OlioIdx, int32_t Vari1, int32_t Vari2) {
  std::map<int32_t, QByteArray> fields;
  if (!FakeVakriParseCard(Server.Card(KouluId, OlioIdx), fields)) return false;
  const bool pois = Vari1 <= 0 && Vari2 <= 0;
  fields[201] = pois ? QByteArray() : FakeVakriCompactInt(Vari1);
  fields[202] = pois ? QByteArray() : FakeVakriCompactInt(Vari2);
  // A defined pair keeps both fields on the card, also a 0 text colour.
  if (!pois && fields[201].isEmpty()) fields[201] = QByteArray(1, '\0');
  const QByteArray card = fakeserver::BuildRecordCard(static_cast<int32_t>(OlioIdx), fields);
  Server.PutCard(KouluId, OlioIdx, card);
  const QByteArray record = QByteArray("Y") + card;
  Server.Push(QByteArray("CHG") + fakeserver::UInt32Le(KouluId) +
              fakeserver::UInt32Le(static_cast<uint32_t>(record.size())) + record);
  return true;
}

}  // namespace fakevakrivarit

TFakeVakriVariPyynto FakeVakriLueVariPyynto(const QByteArray& Payload) {
  TFakeVakriVariPyynto p;
  p.OlioIdx = FakeVakriReadU32(Payload, 0);
  p.Vari1 = static_cast<int32_t>(FakeVakriReadU32(Payload, 4));
  p.Vari2 = static_cast<int32_t>(FakeVakriReadU32(Payload, 8));
  p.EiVaria = static_cast<int32_t>(FakeVakriReadU32(Payload, 12));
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

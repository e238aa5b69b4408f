/*
 * Answers the commands VRTA, RMQE, VART and CP2S on top of those from
 * InstallFakeRegistryCommands3. VRTA hands out scripted pieces one request at a time, with the
 * client carrying the position between them. RMQE records the removal and also edits the error
 * lists that the other command set keeps. Tests script and inspect the rest through
 * TFakeRekKomennotState.
 */
#include "support/FakeRegistryRekKomennot.h"

#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryCommands3.h"

using namespace fakeserver;

namespace {

QByteArray Parit(const QList<QPair<QString, QString>>& Rivit) {
  QByteArray b;
  for (const auto& [a, c] : Rivit) {
    // Lengths count UTF-8 bytes, not characters, so the conversion has to come first.
    const QByteArray x = a.toUtf8(), y = c.toUtf8();
    b += Int16Le(static_cast<int>(x.size())) + x + Int16Le(static_cast<int>(y.size())) + y;
  }
  return b;
}

// Step n of a job (the instance index the client sends back) serves piece
// n; the last piece answers the index -1, which ends the job.
TFakeReply Vrta(const TFakeRequest& r, TFakeRegistryServer& server) {
  const QByteArray p = r.Payload;
  auto& s = server.State<TFakeRekKomennotState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  if (p.size() < 13) return TFakeReply::Of("ERROR");
  // The index is the last four bytes. The recorded query leaves out the last eight, so requests
  // for different pieces of one job can compare equal.
  const int32_t indeksi = ReadInt32Le(p, p.size() - 4);
  s.VirtaKyselyt.push_back(p.left(p.size() - 8));
  const size_t pala = indeksi <= 0 ? 0 : static_cast<size_t>(indeksi);
  // Past the last piece only the index -1 is sent, with none of the other parts. With two pieces,
  // index 0 serves the first and answers 1, and index 1 serves the second and answers -1.
  if (pala >= s.VirtaPalat.size()) return TFakeReply::Of(Int32Le(-1));
  const auto& v = s.VirtaPalat[pala];
  const int32_t seuraava = pala + 1 >= s.VirtaPalat.size() ? -1 : static_cast<int32_t>(pala + 1);
  return TFakeReply::Of(Int32Le(seuraava) + Len32(Parit(v.Virheet)) + Len32(Parit(v.Tiedot)) +
                        Int16Le(v.Prosentti) + v.Teksti);
}

TFakeReply Rmqe(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams in;
  TFakeParams out;
  if (!TFakeParams::Parse(r.Payload, in) || in.Values.size() < 2) {
    out.Code = 400;
    out.Info = "bad request";
    return TFakeReply::Of(out.Build());
  }
  const QList<int32_t> kortit = Int32s(in.RawAt(0));
  const int32_t jono = in.IntAt(1);
  {
    // This lock ends before the other state's mutex is taken, so the two are never held together
    // here.
    auto& s = server.State<TFakeRekKomennotState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.Jonot.emplace_back(kortit, jono);
  }
  // The cards leave the queue: its failed sends no longer list them.
  auto& siirrot = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(siirrot.Mutex);
  // Queues other than 1 and 2 have no error list here; the removal is still recorded and answered.
  QList<int32_t>* virheet = jono == 1 ? &siirrot.KoskiErrors : jono == 2 ? &siirrot.EHoksErrors : nullptr;
  if (virheet)
    for (int32_t k : kortit) virheet->removeAll(k);
  return TFakeReply::Of(out.Build());
}

}  // namespace

std::vector<TFakeRekKomennotState::TVirtaPala> FakeVirtaDemoPalat() {
  TFakeRekKomennotState::TVirtaPala a, b;
  a.Prosentti = 50;
  // The first text opens the Virta element and the second closes it, so the XML is complete only
  // once both are joined in order.
  a.Teksti = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Virta><Opiskelija><Nimi>Aalto Aino</Nimi></Opiskelija>";
  a.Virheet = {{QStringLiteral("Berg Bertta"), QStringLiteral("Henkilötunnus puuttuu")}};
  b.Prosentti = 100;
  b.Teksti = "<Opiskelija><Nimi>Carlsson Carl</Nimi></Opiskelija></Virta>\n";
  b.Tiedot = {{QStringLiteral("Opiskelijoita"), QStringLiteral("2")}};
  return {a, b};
}

void InstallFakeRegistryRekKomennot(TFakeRegistryServer& server) {
  InstallFakeRegistryCommands3(server);
  {
    auto& s = server.State<TFakeRekKomennotState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Pieces that a test set before installing are kept.
    if (s.VirtaPalat.empty()) s.VirtaPalat = FakeVirtaDemoPalat();
  }
  server.SetHandler("VRTA", Vrta);
  server.SetHandler("RMQE", Rmqe);
  server.SetHandler("VART", [](const TFakeRequest&, TFakeRegistryServer&) {
    TFakeParams out;
    out.DateTime(46000.5);
    return TFakeReply::Of(out.Build());
  });
  server.SetHandler("CP2S", [](const TFakeRequest&, TFakeRegistryServer& srv) {
    // The text is read at each request, so a test can change it after installing.
    auto& s = srv.State<TFakeRekKomennotState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    return TFakeReply::Of(Len32(s.Cp2sVastaus.toUtf8()));
  });
}

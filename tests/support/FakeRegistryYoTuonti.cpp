/*
 * Plays the server for two import commands: each handler unpacks its request, records it in a
 * shared TFakeYoTuonti and answers with the JSON stored there for that command and trial flag.
 * Tests script answers and read the recorded requests through the same object, so its methods hold
 * a mutex while they touch the data. Installing fills in demo answers just where none is stored
 * yet, so scripting may come before or after it.
 */
#include "support/FakeRegistryYoTuonti.h"

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace {

// What the demo answers: two students' results, one line the server could
// not use; the points of two candidates and one unknown line.
const char kDemoTulokset[] =
    R"({"success":[{"firstname":"Ville","lastname":"Virtanen","grades":[)"
    R"({"candidateNumber":1001,"subject":"A","grade":"E","score":"82","subScores":"12,10,9"},)"
    R"({"candidateNumber":1001,"subject":"M","grade":"M","score":"61","subScores":"6,7,8"}]},)"
    R"({"firstname":"Anna","lastname":"Mäkelä","grades":[)"
    R"({"candidateNumber":1002,"subject":"EA","grade":"L","score":"280","subScores":"","oldCandidateNumber":902}]}],)"
    R"("errors":[{"header":"Kokelasta ei löytynyt","identifier":"1003"}]})";

const char kDemoPisteet[] = R"({"statusCode":200,"payload":{"koe":"EA","osa":"1","koulunumero":1234,"results":[)"
                            R"({"kokelas":"Virtanen Ville","kokelasnumero":1001,"tehtavapisteet":"12;10;9"},)"
                            R"({"kokelas":"Mäkelä Anna","kokelasnumero":1002,"tehtavapisteet":"14;15;11"}],)"
                            R"("errors":[{"kokelasnumero":1003,"tehtavapisteet":"8;8;8"}]}})";

}  // namespace

void TFakeYoTuonti::SetVastaus(const QByteArray& Komento, bool Kokeilu, const QByteArray& Json) {
  std::lock_guard<std::mutex> hold(FMutex);
  FVastaukset[{Komento, Kokeilu}] = Json;
}

QByteArray TFakeYoTuonti::Vastaus(const QByteArray& Komento, bool Kokeilu) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto it = FVastaukset.find({Komento, Kokeilu});
  // A pair without a script gives an empty array, which the installer takes as free for a demo
  // answer.
  return it != FVastaukset.end() ? it->second : QByteArray();
}

void TFakeYoTuonti::Kirjaa(const TPyynto& Pyynto) {
  std::lock_guard<std::mutex> hold(FMutex);
  FPyynnot.push_back(Pyynto);
}

std::vector<TFakeYoTuonti::TPyynto> TFakeYoTuonti::Pyynnot(const QByteArray& Komento) const {
  std::lock_guard<std::mutex> hold(FMutex);
  std::vector<TPyynto> r;
  for (const TPyynto& p : FPyynnot)
    if (p.Komento == Komento) r.push_back(p);
  return r;
}

void TFakeYoTuonti::Tyhjenna() {
  std::lock_guard<std::mutex> hold(FMutex);
  // Scripted answers stay in force; just the record of requests is emptied.
  FPyynnot.clear();
}

void InstallFakeRegistryYoTuonti(TFakeRegistryServer& Server) {
  // Both handlers keep this pointer, so the state object must stay in place for as long as they
  // can run.
  TFakeYoTuonti* y = &Server.State<TFakeYoTuonti>();
  for (const bool kokeilu : {true, false}) {
    if (y->Vastaus("IMPT", kokeilu).isEmpty()) y->SetVastaus("IMPT", kokeilu, kDemoTulokset);
    if (y->Vastaus("YTLA", kokeilu).isEmpty()) y->SetVastaus("YTLA", kokeilu, kDemoPisteet);
  }
  // The typed parameters: the kind, the trial flag and the text.
  Server.SetHandler("IMPT", [y](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeParams p;
    TFakeYoTuonti::TPyynto r;
    r.Komento = "IMPT";
    // A request that fails to parse or holds other than three values is still recorded and
    // answered, with Ehja false for a test to check.
    r.Ehja = fakeserver::TFakeParams::Parse(req.Payload, p) && p.Values.size() == 3;
    r.Laji = p.IntAt(0);
    r.Kokeilu = p.BoolAt(1);
    r.Data = p.RawAt(2);
    y->Kirjaa(r);
    return TFakeReply::Of(fakeserver::TFakeParams().Json(y->Vastaus("IMPT", r.Kokeilu)).Build());
  });
  // The file's bytes behind a 32-bit length, then one byte of the flag.
  Server.SetHandler("YTLA", [y](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader l{req.Payload};
    TFakeYoTuonti::TPyynto r;
    r.Komento = "YTLA";
    r.Data = l.Len32();
    const char lippu = l.Byte();
    r.Kokeilu = lippu == '1';
    // AtEnd has to come after both reads: bytes left behind the flag make Ehja false. A flag of
    // 'x' gives Kokeilu false and Ehja false.
    r.Ehja = l.AtEnd() && (lippu == '0' || lippu == '1');
    y->Kirjaa(r);
    // The JSON goes out bare here, while IMPT wraps it as a parameter.
    return TFakeReply::Of(y->Vastaus("YTLA", r.Kokeilu));
  });
}

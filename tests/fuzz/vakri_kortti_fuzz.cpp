// libFuzzer target of the timetable card decoders (object lists, the
// database stream and the change feed), built and run by scripts/fuzz.
// Any exception other than the decoders' own failures is a finding.
#include <cstddef>
#include <cstdint>

#include "Utils/SafeStringList.h"
#include "fuzz/FuzzSupport.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriKortti.h"

namespace {

// A school with objects at a few indices, so that list entries resolve.
TVakriKoulu* VakriKorttiFuzzKoulu() {
  static TVakriKoulu* koulu = [] {
    auto* k = new TVakriKoulu();
    uint32_t seuraava = 1;
    k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava); };
    for (uint32_t i : {2u, 5u, 255u, 300u, 40000u}) {
      k->CreateKurssityyppi(QString::number(i));
      seuraava = i;
      k->HandleChanges();
    }
    k->OnZuvuzUrumerateClass = nullptr;
    return k;
  }();
  return koulu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  TVakriKoulu* koulu = VakriKorttiFuzzKoulu();

  const std::vector<int32_t> idx = OlioListaIndeksit(bytes);
  FUZZ_CHECK(static_cast<qsizetype>(idx.size()) <= bytes.size());
  TSafeTList lista;
  OlioListaFromBuf(bytes, &lista, koulu, {vakrityyppi::KurssiTyyppi}, true);
  OlioListaFromBuf(bytes, &lista, koulu, {vakrityyppi::KaikkiResurssit, 0}, false);

  try {
    TVakriKantaStreamReader r(bytes);
    QByteArray d;
    while (r.Next(d))
      FUZZ_CHECK(d.size() <= bytes.size());
  } catch (const EVakriKorttiVirhe&) {
  }
  try {
    for (const TVakriMuutosRecord& m : LueMuutokset(bytes))
      FUZZ_CHECK(m.KortinData.size() <= bytes.size());
  } catch (const EVakriKorttiVirhe&) {
  }
  try {
    TRekKorttiBase k;
    k.SetData(bytes);
    (void)KortinTyyppi(k);
    (void)GetFraction(k, 23);
    (void)GetPvmList(k, 24);
    (void)GetOlio(k, 3, koulu, vakrityyppi::KaikkiRyhmat);
    GetOlioLista(k, 40, &lista, koulu, {vakrityyppi::KurssiTyyppi}, false);
  } catch (const ERangeError&) {
  } catch (const EKantaException&) {
  }
  return 0;
}

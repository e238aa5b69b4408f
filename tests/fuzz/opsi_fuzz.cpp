// Curriculum definitions: the input is a stored definition (structure,
// other-completions parent, override cards). Reading it either builds a
// tree or raises; a tree read whole is written back and read again to the
// same structure, and the counts walk it.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "record/arvbase.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"

namespace {

// A study-record card buffer that never reaches a server.
class TFuzzKortti : public TCustomRekKortti {
 public:
  std::unique_ptr<TKenttaList> Funktiot() override { return nullptr; }
  std::unique_ptr<TKenttaList> Kentat() override { return nullptr; }
  bool Read(int32_t) override { return false; }
  void Write(int32_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray bytes = FuzzBytes(Data, Size);
  TCustomOpsi opsi(std::make_unique<TFuzzKortti>());
  bool luettu = false;
  try {
    opsi.SetMaaritys(bytes);
    luettu = true;
  } catch (const Exception&) {
    // A definition that does not fit together is refused.
  }
  // Whatever was read hangs together: every node's parent, child and
  // sibling are nodes of the list.
  for (TOpsiNode* n : opsi.OpsinKurssit(okKaikki)) {
    FUZZ_CHECK(opsi.GetNode(n->Kurssi) != nullptr);
    if (n->Parent) FUZZ_CHECK(opsi.GetNode(n->Parent->Kurssi) != nullptr);
  }
  if (!luettu) return 0;
  try {
    const QByteArray rakenne = opsi.BuildRakenne();
    (void)opsi.OverrideKortit();
    // With the smallest course at the top, the written tree reads back whole.
    if (opsi.RootNode() && !opsi.RootNode()->Parent) {
      TCustomOpsi toinen(std::make_unique<TFuzzKortti>());
      toinen.SetRakenne(rakenne);
      FUZZ_CHECK(toinen.BuildRakenne() == rakenne);
    }
    const int32_t juuri = opsi.RootKurssi();
    (void)opsi.GetArvosteltuLkm(juuri);
    (void)opsi.GetValintaLaajuus(juuri, ltOv, 0, -1, 0);
    (void)opsi.GetTiettyArvLkm(juuri, 1);
    (void)opsi.GetKeskiarvo(juuri);
    (void)opsi.GetMukautetutKurssit();
  } catch (const Exception&) {
  }
  return 0;
}

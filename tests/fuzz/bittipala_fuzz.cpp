// Packed pieces: the first byte picks the item types, the rest is the
// piece data; every getter and a few edits run on it.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "record/bittipala.h"

namespace {

class TBittipalaFuzzPiece : public TBittiPala {
 public:
  explicit TBittipalaFuzzPiece(uint8_t Seed) : FSeed(Seed) {}
  // Gives a type from 1 to 7 that depends only on the seed and the item number, so it stays the
  // same through reads and edits. As 3 and 7 share no factor, seven items in a row get seven
  // different types: seed 0 gives 1, 4, 7, 3, 6, 2, 5, then 1 again.
  uint8_t ItemType(int32_t Item) const override {
    return static_cast<uint8_t>(1 + (static_cast<uint32_t>(FSeed) + static_cast<uint32_t>(Item) * 3u) % 7u);
  }

 private:
  uint8_t FSeed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const QByteArray bytes = FuzzBytes(Data + 1, Size - 1);
  TBittipalaFuzzPiece p(Data[0]);
  p.SetExceptionMode(Data[0] & 0x80);
  try {
    p.SetPala(bytes);
    const int32_t count = p.GetPalaLkm();
    for (int32_t i = 1; i <= count && i <= 8; ++i) {
      p.SetIndex(i);
      (void)p.GetSelectedPala();
      // Ten items cover all seven types whatever the seed, and three of them a second time.
      for (int32_t n = 0; n < 10; ++n) {
        switch (p.ItemType(n)) {
          case TBittiPala::itInt: (void)p.GetInt(n); break;
          case TBittiPala::itDouble: (void)p.GetDouble(n); (void)p.GetSingleOrInt(n); break;
          case TBittiPala::itBytes3: (void)p.GetBytes3(n); break;
          case TBittiPala::itBytes4: (void)p.GetBytes4(n); (void)p.GetPair16(n); break;
          case TBittiPala::itDateTime: (void)p.GetDateTime(n); break;
          case TBittiPala::itStr: (void)p.GetStr(n); (void)p.GetText(n); break;
          default: (void)p.GetLongStr(n); break;
        }
        (void)p.GetItem(n);
      }
    }
    // The edits address piece 1, so they need at least one piece. They follow the reading loop,
    // which thus sees the input unchanged.
    if (count > 0) {
      p.SetIndex(1);
      p.SetItem(2, "ab");
      // Inserts the input's own first bytes, 16 at most, as a further piece.
      p.InsertPala(bytes.left(16), 1);
      p.DeletePala(true);
      p.PoistaTyhjat();
    }
  } catch (const TBitException&) {  // its own failure in exception mode
  } catch (const ERangeError&) {
  } catch (const EConvertError&) {
  }
  return 0;
}

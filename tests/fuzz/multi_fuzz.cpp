// Multi-values from a card: the row readers, the static walkers and the
// editing operations on hostile bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "record/multi.h"

// Runs the static readers on the input first, then objects that hold and edit their own rows. One
// try block spans it all, so the first ERangeError or EConvertError ends the run quietly and skips
// the later calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray bytes = FuzzBytes(Data, Size);
  try {
    (void)TBaseMulti::IsFilled(bytes);
    const int32_t rows = TBaseMulti::RowCount(bytes);
    (void)TLinkMulti::First(bytes);
    (void)TLinkMulti::Last(bytes);
    (void)TLinkMulti::Row(bytes, 1);
    (void)TLinkMulti::Row(bytes, rows);
    (void)TLinkMulti::FindRow(bytes, 1);
    (void)TLinkMulti::ToArray(bytes);
    (void)TTextMulti::Row(bytes, 2);
    TCustomMulti m;
    m.SetData(bytes);
    // Four input bytes may count as five rows but not six; empty input may still count one.
    FUZZ_CHECK(m.Count() <= bytes.size() + 1);
    for (int32_t r = 1; r <= m.Count(); ++r) (void)m.GetRivi(r);
    (void)m.FilledCount();
    (void)m.PilkkuRivi(true);
    // The input itself need not come back unchanged, only text that Data() has already written
    // once.
    const QByteArray again = m.Data();
    TCustomMulti n;
    n.SetData(again);
    FUZZ_CHECK(n.Data() == again);
    m.Merge(bytes, true);
    m.RemoveDuplicates();
    m.Add("x");
    if (m.Count() > 0) m.RemoveRivi(1);
    TLinkMulti l;
    l.SetData(bytes);
    l.Sort();
    (void)TLinkMulti::AddToMulti(bytes, 7, true);
  } catch (const ERangeError&) {
  } catch (const EConvertError&) {
  }
  return 0;
}

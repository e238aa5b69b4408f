// Encoding and decoding of a mixed record (integers, texts, dates) as the
// wire and card formats use them. Decoding should reach 1 GB/s, beside the
// plain varint loop that anchors it.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"

namespace {

// Measures how fast records turn into bytes and back. MakeRecords builds the same rows each time,
// Encode packs them end to end, and the decoding benchmark reads that buffer field by field in the
// same order. A varint loop over a buffer of nearly the same size gives the figure to compare
// with, and the last two benchmarks time the decoding of text alone. The data is made before the
// timed loops, and the rates count encoded bytes.
struct TRecord {
  int32_t Number;
  int32_t Small;
  int32_t Compact;
  QString Name;
  QString Note;
  uint16_t Day, Month, Year;
  double Amount;
};

// Each value follows from i alone. i * 7919 fits int32_t up to about 271,000 records, and the day
// stops at 28 so that it exists in every month.
std::vector<TRecord> MakeRecords(int count) {
  std::vector<TRecord> records;
  records.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    records.push_back({i * 7919, i % 30000, i % 70000,
                       QStringLiteral("Virtanen-Mäkelä %1").arg(i),
                       i % 5 == 0 ? QStringLiteral("Hyvä tulos, ā %1").arg(i)  // UTF-8 now and then
                                  : QStringLiteral("Tavallinen lisätieto rivillä %1").arg(i),
                       static_cast<uint16_t>(1 + i % 28), static_cast<uint16_t>(1 + i % 12),
                       static_cast<uint16_t>(1990 + i % 40), i * 0.25});
  }
  return records;
}

// The order of the Add calls is the layout: no field carries a tag or name, so a change here needs
// the same change in the reads of BM_DecodeRecords.
QByteArray Encode(const std::vector<TRecord>& records) {
  TQuorStringBuilder builder;
  for (const TRecord& r : records) {
    builder.Add(IntToRaw(r.Number));
    builder.Add(SmallIntToRaw(r.Small));
    builder.Add(WriteRawCompactInt(r.Compact));
    builder.Add(PackText16(r.Name));
    builder.Add(PackText32(r.Note));
    builder.Add(EncodePvmRaw(r.Day, r.Month, r.Year));
    builder.Add(DoubleToRaw(r.Amount));
  }
  return builder.Buffer();
}

void BM_EncodeRecords(benchmark::State& state) {
  const auto records = MakeRecords(10000);
  int64_t bytes = 0;
  for (auto _ : state) {
    const QByteArray data = Encode(records);
    bytes += data.size();
    benchmark::DoNotOptimize(data.constData());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_EncodeRecords);

void BM_DecodeRecords(benchmark::State& state) {
  const QByteArray data = Encode(MakeRecords(10000));
  for (auto _ : state) {
    // Positions count from 1, so pos == data.size() still points at the last byte. Each read moves
    // pos on to the next field; one read left out or swapped would put all later ones out of step.
    int pos = 1;
    int64_t sum = 0;
    while (pos <= data.size()) {
      sum += ReadRawInt(data, pos);
      sum += ReadRawSmallInt(data, pos);
      sum += ReadRawCompactInt(data, pos);
      sum += UnpackText16(data, pos).size();
      sum += UnpackText32(data, pos).size();
      sum += static_cast<int64_t>(ReadRawPvm(data, pos));
      sum += static_cast<int64_t>(ReadRawDouble(data, pos));
    }
    // The sum draws on every field read, which keeps the compiler from dropping the decoding as
    // unused.
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_DecodeRecords);

// Anchor: a plain varint loop over as many bytes as the records take, the
// floor for a byte-walking decoder on this machine.
void BM_AnchorVarintLoop(benchmark::State& state) {
  const int64_t size = Encode(MakeRecords(10000)).size();
  std::vector<uint8_t> data;
  // The size is checked before a number of up to five bytes is added, so the buffer can end up to
  // 4 bytes past size; the rate below therefore uses data.size().
  data.reserve(static_cast<size_t>(size) + 8);
  // The multiplication wraps at 32 bits on purpose. The second v is 2654435762; v % 25 is 12, so x
  // is 648055, stored low bits first as the three bytes F7 C6 27 (hex).
  for (uint32_t v = 1; static_cast<int64_t>(data.size()) < size; v = v * 2654435761u + 1) {
    uint32_t x = v >> (v % 25);  // one to five bytes
    while (x >= 0x80) {
      data.push_back(static_cast<uint8_t>(x | 0x80));
      x >>= 7;
    }
    data.push_back(static_cast<uint8_t>(x));
  }
  for (auto _ : state) {
    uint64_t sum = 0;
    size_t i = 0;
    while (i < data.size()) {
      uint32_t x = 0;
      int shift = 0;
      uint8_t b;
      do {
        b = data[i++];
        x |= static_cast<uint32_t>(b & 0x7F) << shift;
        // A clear high bit ends a number. The fill adds whole numbers only, so the size test just
        // bounds the read.
        shift += 7;
      } while ((b & 0x80) != 0 && i < data.size());
      sum += x;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_AnchorVarintLoop);

void BM_RawToStrAnsi(benchmark::State& state) {
  // U+00E4 lies within Latin-1, whereas the U+0101 of the next benchmark lies beyond it; together
  // they give RawToStr both kinds of text.
  const QByteArray data = StrToRaw(QString(4096, QChar(0xE4)));
  for (auto _ : state) benchmark::DoNotOptimize(RawToStr(data).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_RawToStrAnsi);

void BM_RawToStrUtf8(benchmark::State& state) {
  // U+0101 takes two bytes in UTF-8, so 2,048 characters are 4,096 bytes of text in that encoding.
  const QByteArray data = StrToRaw(QString(2048, QChar(0x101)));
  for (auto _ : state) benchmark::DoNotOptimize(RawToStr(data).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_RawToStrUtf8);

}  // namespace

BENCHMARK_MAIN();

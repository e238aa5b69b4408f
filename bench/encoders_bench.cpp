// Encoding and decoding of a mixed record (integers, texts, dates) as the
// wire and card formats use them. Decoding should reach 300 MB/s or more.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"

namespace {

struct TRecord {
  int32_t Number;
  int32_t Small;
  int32_t Compact;
  QString Name;
  QString Note;
  uint16_t Day, Month, Year;
  double Amount;
};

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
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_DecodeRecords);

void BM_RawToStrAnsi(benchmark::State& state) {
  const QByteArray data = StrToRaw(QString(4096, QChar(0xE4)));
  for (auto _ : state) benchmark::DoNotOptimize(RawToStr(data).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_RawToStrAnsi);

void BM_RawToStrUtf8(benchmark::State& state) {
  const QByteArray data = StrToRaw(QString(2048, QChar(0x101)));
  for (auto _ : state) benchmark::DoNotOptimize(RawToStr(data).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_RawToStrUtf8);

}  // namespace

BENCHMARK_MAIN();

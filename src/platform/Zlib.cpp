/*
 * Wraps zlib for whole byte arrays and for gzip members read from or written to streams. Each
 * direction runs the same loop: hand zlib a piece of input, give it an empty output block, pass on
 * what it produced, and repeat until Z_STREAM_END. Failures become EZlibError after zlib's state
 * is released. The writer expects WriteHeader, WriteItem and WriteTrailer in that order for each
 * member. The reader goes from FindFirstItem to ExtractItemData, then FindNextItem before each
 * further member, and keeps bytes it read too far for the next one.
 */
#include "platform/Zlib.h"

#include <zlib.h>

#include <algorithm>

#include "platform/Streams.h"

namespace {

// Size of the output blocks and of each read from a stream.
constexpr int64_t kBlockSize = 64 * 1024;
// zlib counts input in a 32-bit uInt while lengths here are 64-bit, so large data is fed in
// pieces: 2.5 GiB takes three, of 1, 1 and 0.5 GiB.
constexpr uInt kMaxChunk = 1u << 30;

// zlib chooses the wrapper by this number: with MAX_WBITS at 15, -15 means bare deflate data, 31 a
// gzip header and trailer, 15 the zlib wrapper.
int WindowBits(TZFormat format) {
  switch (format) {
    case TZFormat::zfRaw:
      return -MAX_WBITS;
    case TZFormat::zfGzip:
      return MAX_WBITS + 16;
    case TZFormat::zfZlib:
      break;
  }
  return MAX_WBITS;
}

[[noreturn]] void RaiseZ(const z_stream& z, int ret) {
  // zlib leaves msg null for some errors; the number is reported then.
  QString reason = z.msg ? QString::fromLatin1(z.msg) : QString();
  if (reason.isEmpty()) reason = QStringLiteral("zlib error %1").arg(ret);
  throw EZlibError(QStringLiteral("Corrupt compressed data: %1").arg(reason));
}

[[noreturn]] void RaiseTruncated() { throw EZlibError(QStringLiteral("Unexpected end of compressed data")); }

// Lowest byte first on any machine, as gzip wants: 0x12345678 becomes 78 56 34 12.
void PutLE32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Continues from an earlier result, so data may be summed in parts; start with 0. A length of zero
// returns crc unchanged.
uint32_t ZCrc32(uint32_t crc, const void* data, int64_t length) {
  auto p = static_cast<const Bytef*>(data);
  uLong c = crc;
  while (length > 0) {
    const uInt n = static_cast<uInt>(std::min<int64_t>(length, kMaxChunk));
    c = ::crc32(c, p, n);
    p += n;
    length -= n;
  }
  return static_cast<uint32_t>(c);
}

uint32_t ZCrc32(const QByteArray& data) { return ZCrc32(0, data.constData(), data.size()); }

QByteArray ZDeflate(const QByteArray& data, TZFormat format, int level) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, WindowBits(format), 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EZlibError(QStringLiteral("Cannot start compression"));
  QByteArray out;
  char buf[kBlockSize];
  const auto* in = reinterpret_cast<const Bytef*>(data.constData());
  int64_t left = data.size();
  int ret = Z_OK;
  do {
    if (z.avail_in == 0 && left > 0) {
      z.next_in = const_cast<Bytef*>(in);
      z.avail_in = static_cast<uInt>(std::min<int64_t>(left, kMaxChunk));
      in += z.avail_in;
      left -= z.avail_in;
    }
    // Z_FINISH goes with the last piece and is repeated with fresh output space until the stream
    // ends. Empty data gets it on the first call and still yields a complete stream.
    const int flush = (left == 0) ? Z_FINISH : Z_NO_FLUSH;
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    ret = deflate(&z, flush);
    if (ret == Z_STREAM_ERROR) {
      deflateEnd(&z);
      RaiseZ(z, ret);
    }
    // Only the filled part counts: with 65000 of 65536 bytes still free, 536 are appended.
    out.append(buf, static_cast<qsizetype>(sizeof buf - z.avail_out));
  } while (ret != Z_STREAM_END);
  deflateEnd(&z);
  return out;
}

// Decodes one stream and ignores whatever follows its end. Empty data raises the truncation error.
QByteArray ZInflate(const QByteArray& data, TZFormat format) {
  z_stream z{};
  if (inflateInit2(&z, WindowBits(format)) != Z_OK) throw EZlibError(QStringLiteral("Cannot start decompression"));
  QByteArray out;
  char buf[kBlockSize];
  const auto* in = reinterpret_cast<const Bytef*>(data.constData());
  int64_t left = data.size();
  int ret = Z_OK;
  while (ret != Z_STREAM_END) {
    if (z.avail_in == 0) {
      if (left == 0) {
        inflateEnd(&z);
        RaiseTruncated();
      }
      z.next_in = const_cast<Bytef*>(in);
      z.avail_in = static_cast<uInt>(std::min<int64_t>(left, kMaxChunk));
      in += z.avail_in;
      left -= z.avail_in;
    }
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    ret = inflate(&z, Z_NO_FLUSH);
    // Z_BUF_ERROR only says that no progress was possible this time; the next round brings new
    // space or input. A request for a preset dictionary is an error, as none can be supplied.
    if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) {
      // The message is a constant string inside zlib, so the copy can still be read once
      // inflateEnd has freed the state.
      const z_stream copy = z;
      inflateEnd(&z);
      RaiseZ(copy, ret == Z_NEED_DICT ? Z_DATA_ERROR : ret);
    }
    out.append(buf, static_cast<qsizetype>(sizeof buf - z.avail_out));
  }
  inflateEnd(&z);
  return out;
}

// ------------------------------------------------------------- TGzipWriter

TGzipWriter::TGzipWriter(TStream& dest) : FDest(dest) {}

TGzipWriter::~TGzipWriter() = default;

void TGzipWriter::WriteHeader() {
  // Magic, deflate, no flags, no time stamp, no extra flags, Unix.
  static const char header[10] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, 3};
  FDest.WriteBuffer(header, sizeof header);
  // Starting the sums afresh lets one writer put several members one after the other.
  FCrc = 0;
  FSize = 0;
  FItemWritten = false;
}

void TGzipWriter::WriteItem(TStream& source) {
  if (FItemWritten) throw EZlibError(QStringLiteral("A gzip member holds one item"));
  // Set before any output, so an item that failed halfway cannot be followed by another in the
  // same member.
  FItemWritten = true;
  z_stream z{};
  // Bare deflate data, because WriteHeader and WriteTrailer write the gzip wrapper themselves.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EZlibError(QStringLiteral("Cannot start compression"));
  std::unique_ptr<char[]> in(new char[kBlockSize]);
  std::unique_ptr<char[]> out(new char[kBlockSize]);
  try {
    int ret = Z_OK;
    bool last = false;
    while (ret != Z_STREAM_END) {
      if (z.avail_in == 0 && !last) {
        const int64_t n = source.Read(in.get(), kBlockSize);
        // A short read is not the end; only a read that returns nothing is.
        if (n <= 0) last = true;
        const int64_t got = std::max<int64_t>(n, 0);
        // Checksum and size cover the uncompressed bytes.
        FCrc = ZCrc32(FCrc, in.get(), got);
        // Wraps at 4 GiB, as the gzip size field does: a 5 GiB item records 1 GiB.
        FSize += static_cast<uint32_t>(got);
        z.next_in = reinterpret_cast<Bytef*>(in.get());
        z.avail_in = static_cast<uInt>(got);
      }
      z.next_out = reinterpret_cast<Bytef*>(out.get());
      z.avail_out = static_cast<uInt>(kBlockSize);
      ret = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      if (ret == Z_STREAM_ERROR) RaiseZ(z, ret);
      FDest.WriteBuffer(out.get(), kBlockSize - z.avail_out);
    }
  } catch (...) {
    // Reading the source or writing the destination may throw too, and zlib's memory has to be
    // released then as well.
    deflateEnd(&z);
    throw;
  }
  deflateEnd(&z);
}

void TGzipWriter::WriteTrailer() {
  char trailer[8];
  PutLE32(trailer, FCrc);
  PutLE32(trailer + 4, FSize);
  FDest.WriteBuffer(trailer, sizeof trailer);
}

// ------------------------------------------------------------- TGzipReader

struct TGzipReader::TState {
  z_stream Z{};
  // Whether Z was initialised; inflateEnd and inflateReset are valid only after that.
  bool Started = false;
  QByteArray Buffer;  // bytes read from the source and not yet used
  // Index in Buffer of the first byte not yet used.
  qsizetype Pos = 0;
  bool SourceEnd = false;
  // Set when a member was read to its end; FindNextItem needs it.
  bool Extracted = false;

  ~TState() {
    if (Started) inflateEnd(&Z);
  }
  qsizetype Available() const { return Buffer.size() - Pos; }
};

TGzipReader::TGzipReader(TStream& source) : FSource(source), FState(std::make_unique<TState>()) {}

TGzipReader::~TGzipReader() = default;

// Makes at least wanted unused bytes available, or returns false when the source ends first. Used
// bytes are cut off before reading: with Pos 100 in a buffer of 101, the one byte left moves to
// the front and the new block follows it.
bool TGzipReader::Fill(int64_t wanted) {
  TState& s = *FState;
  while (s.Available() < wanted && !s.SourceEnd) {
    if (s.Pos > 0) {
      s.Buffer.remove(0, s.Pos);
      s.Pos = 0;
    }
    const qsizetype old = s.Buffer.size();
    s.Buffer.resize(old + kBlockSize);
    const int64_t n = FSource.Read(s.Buffer.data() + old, kBlockSize);
    s.Buffer.resize(old + std::max<int64_t>(n, 0));
    if (n <= 0) s.SourceEnd = true;
  }
  return s.Available() >= wanted;
}

// Looks at the two gzip magic bytes without using them up. They are compared as unsigned, since
// 0x8b would be negative in a signed char.
bool TGzipReader::AtMember() {
  if (!Fill(2)) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(FState->Buffer.constData() + FState->Pos);
  return p[0] == 0x1f && p[1] == 0x8b;
}

// Looks at the current position; the source is not rewound.
bool TGzipReader::FindFirstItem() {
  FState->Extracted = false;
  return AtMember();
}

void TGzipReader::ExtractItemData(TStream& dest) {
  TState& s = *FState;
  if (!s.Started) {
    // In gzip mode zlib parses the header and checks the CRC and size in the trailer itself.
    if (inflateInit2(&s.Z, MAX_WBITS + 16) != Z_OK) throw EZlibError(QStringLiteral("Cannot start decompression"));
    s.Started = true;
  } else {
    inflateReset(&s.Z);
  }
  std::unique_ptr<char[]> out(new char[kBlockSize]);
  int ret = Z_OK;
  while (ret != Z_STREAM_END) {
    if (s.Available() == 0 && !Fill(1)) RaiseTruncated();
    const uInt offered = static_cast<uInt>(std::min<int64_t>(s.Available(), kMaxChunk));
    s.Z.next_in = reinterpret_cast<Bytef*>(s.Buffer.data() + s.Pos);
    s.Z.avail_in = offered;
    s.Z.next_out = reinterpret_cast<Bytef*>(out.get());
    s.Z.avail_out = static_cast<uInt>(kBlockSize);
    ret = inflate(&s.Z, Z_NO_FLUSH);
    if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) RaiseZ(s.Z, ret == Z_NEED_DICT ? Z_DATA_ERROR : ret);
    // Advances only past what zlib used. If 500 of 65536 offered bytes remain, Pos moves by 65036
    // and the next member starts there.
    s.Pos += offered - s.Z.avail_in;
    // Output is passed on as it comes, before the trailer is checked, so dest may already hold
    // data when a corrupt member raises an error.
    dest.WriteBuffer(out.get(), kBlockSize - s.Z.avail_out);
  }
  s.Extracted = true;
}

bool TGzipReader::FindNextItem() {
  // False until the current member has been extracted, since Pos would not yet stand at the next
  // one.
  if (!FState->Extracted) return false;
  FState->Extracted = false;
  return AtMember();
}

// Deflate, inflate, gzip members and CRC-32 over zlib, so that code above
// the platform layer never includes zlib's headers.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

#include "platform/Exceptions.h"

class TStream;

// Corrupt or truncated compressed data, or a failure inside zlib.
SELKAR_DECLARE_EXCEPTION(EZlibError, Exception)

// IEEE CRC-32 (as zlib's crc32): start with 0 and pass the previous value
// to continue over more data.
uint32_t ZCrc32(uint32_t crc, const void* data, int64_t length);
uint32_t ZCrc32(const QByteArray& data);

// Container of deflate data: none (raw), the zlib header and Adler-32
// trailer, or one gzip member.
enum class TZFormat { zfRaw, zfZlib, zfGzip };

// Level -1 is zlib's default, 0..9 as zlib.
QByteArray ZDeflate(const QByteArray& data, TZFormat format = TZFormat::zfZlib, int level = -1);
// Raises EZlibError on corrupt or truncated data.
QByteArray ZInflate(const QByteArray& data, TZFormat format = TZFormat::zfZlib);

// Writes one gzip member (RFC 1952) to a stream in three steps: the header,
// the deflated data of a whole source stream (read from its position to its
// end), then the trailer with the CRC-32 and the size.
class TGzipWriter {
 public:
  explicit TGzipWriter(TStream& dest);
  ~TGzipWriter();
  TGzipWriter(const TGzipWriter&) = delete;
  TGzipWriter& operator=(const TGzipWriter&) = delete;

  void WriteHeader();
  void WriteItem(TStream& source);
  void WriteTrailer();

 private:
  TStream& FDest;
  uint32_t FCrc = 0;
  uint32_t FSize = 0;  // modulo 2^32, as the format keeps it
  bool FItemWritten = false;
};

// Reads the gzip members of a stream one after another, from its position.
// Bytes after the last member that do not start another member are ignored,
// as the gzip tool does.
class TGzipReader {
 public:
  explicit TGzipReader(TStream& source);
  ~TGzipReader();
  TGzipReader(const TGzipReader&) = delete;
  TGzipReader& operator=(const TGzipReader&) = delete;

  // True when the stream starts with a gzip member.
  bool FindFirstItem();
  // Inflates the current member into Dest and checks its CRC and size;
  // raises EZlibError on corrupt or truncated data.
  void ExtractItemData(TStream& dest);
  // True when another member follows the one extracted.
  bool FindNextItem();

 private:
  bool Fill(int64_t wanted);
  bool AtMember();

  struct TState;
  TStream& FSource;
  std::unique_ptr<TState> FState;
};

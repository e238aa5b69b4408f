// A file stream that reports how far reading or writing has got, in
// percent, for the progress display of long packing jobs.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Streams.h"

SELKAR_DECLARE_EXCEPTION(TCompressFileStreamException, Exception)

class TCompressFileStream : public THandleStream {
 public:
  // The big-file constructor: Mode with FF in its second byte (fmCreate)
  // creates the file, replacing an existing one; any other Mode opens it
  // with that access (0 = read only). Raises TCompressFileStreamException
  // "Failed to access file: " + FileName.
  TCompressFileStream(const QString& fileName, uint32_t mode);
  ~TCompressFileStream() override;

  // Each reports through OnNotifyJuppari when the done part has grown by
  // more than 5 percent since the last report, or is whole.
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;

  int32_t Prosentti() const { return FPros; }
  int64_t Kirjoitettavaa() const { return FKirjoitettavaa; }
  // Bytes the owner expects to write; 0 = no write progress.
  void SetKirjoitettavaa(int64_t value) { FKirjoitettavaa = value; }
  const TNotifyEvent& OnNotifyJuppari() const { return FOnNotifyJuppari; }
  void SetOnNotifyJuppari(TNotifyEvent value) { FOnNotifyJuppari = std::move(value); }

 private:
  void Progress(int64_t done, int64_t total);

  int32_t FPros = -100;
  int64_t FLuettu = 0;
  int64_t FLuettavaa = -1;
  int64_t FKirjoitettu = 0;
  int64_t FKirjoitettavaa = 0;
  TNotifyEvent FOnNotifyJuppari;
};

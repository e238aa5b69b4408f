// The timetabling module's sectioned transfer file ("*.kh"): a stream of
// named blocks, each a header "NAME count" followed by that many lines.
#pragma once

#include <QString>
#include <memory>

#include "Utils/utils.h"
#include "platform/Object.h"

class TSafeStringList;
class TQuorFileReader;

// Line Rivi (from 1) of a block's lines; "" past their end.
QString HunkDataRivi(const TSafeStringList& Data, int32_t Rivi);

class THunkFile : public TObject {
 public:
  THunkFile();
  ~THunkFile() override;
  THunkFile(const THunkFile&) = delete;
  THunkFile& operator=(const THunkFile&) = delete;

  // The next line of the file; "" at its end (and EndOfFile is then set).
  virtual QString LueTiedostoRivi();
  virtual void Close();
  // The blocks named Name from here to the end; the next Lue then returns
  // the file's first block again.
  virtual int32_t HunkCount(const QString& Name);
  // Reads the next block; true when it has a name and at least one line.
  virtual bool Lue();
  // False (without a message) when the file is missing or unreadable.
  virtual bool Open();

  // Line Rivi (from 1) of the current block; "" past its end.
  QString HunkRivi(int32_t Rivi) const;
  TSafeStringList* HunkData() const { return FHunkData.get(); }
  int32_t RiviCount() const { return FRiviCount; }
  const QString& HunkNimi() const { return FHunkNimi; }
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& value) { FFileName = value; }
  // Kept for the caller; the file itself is always read in the ANSI mode
  // (UTF-8 lines when valid, else Windows-1252), which holds the block
  // names of both code pages the timetabling module has written.
  TSiirtoCharSet CharSet() const { return FCharSet; }
  void SetCharSet(TSiirtoCharSet value) { FCharSet = value; }
  bool EndOfFile() const { return FEof; }

 protected:
  std::unique_ptr<TSafeStringList> FHunkData;
  int32_t FRiviCount = 0;
  QString FHunkNimi;
  QString FFileName;
  std::unique_ptr<TQuorFileReader> FReader;
  TSiirtoCharSet FCharSet = csAnsi;
  bool FFileOpen = false;
  bool FEof = false;
};

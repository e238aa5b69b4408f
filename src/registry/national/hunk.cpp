/*
 * Reads a block file forwards, one block at a time. Open comes first, then repeated Lue calls
 * until FEof is set; each Lue replaces the name, count and lines of the block before it, and
 * HunkRivi reads from that current block.
 */
#include "registry/national/hunk.h"

#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/StrUtils.h"

THunkFile::THunkFile() : FHunkData(std::make_unique<TSafeStringList>()) {}

THunkFile::~THunkFile() { THunkFile::Close(); }

bool THunkFile::Open() {
  Close();
  if (FFileName.isEmpty() || !FileExists(FFileName)) return false;
  try {
    auto reader = std::make_unique<TQuorFileReader>(FFileName, csAnsi);
    reader->Open();
    FReader = std::move(reader);
  } catch (const Exception&) {
    return false;
  }
  FFileOpen = true;
  FEof = FReader->EoF();
  return true;
}

void THunkFile::Close() {
  FReader.reset();
  FFileOpen = false;
}

QString THunkFile::LueTiedostoRivi() {
  // The end is tested before reading, so the last line still comes back with FEof false; only the
  // next call sets it.
  FEof = !FReader || FReader->EoF();
  if (FEof) return QString();
  return FReader->ReadTextLine();
}

bool THunkFile::Lue() {
  FHunkNimi = AnsiUpperCase(LueTiedostoRivi());
  const qsizetype blank = FHunkNimi.indexOf(u' ');
  if (blank < 0) {
    FRiviCount = 0;
  } else {
    // For example "abc 2" gives the name "ABC" and count 2; an unreadable count becomes 0, and Lue
    // then returns false.
    FRiviCount = StrToIntDef(FHunkNimi.mid(blank + 1, 100).trimmed(), 0);
    FHunkNimi.truncate(blank);
  }
  FHunkData->Clear();
  // Lines missing at the end of the file are empty; they are not stored, so
  // that a damaged count cannot fill the memory (HunkRivi reads them as "").
  for (int32_t i = 0; i < FRiviCount; ++i) {
    const QString rivi = LueTiedostoRivi();
    if (FEof) break;
    FHunkData->Add(rivi);
  }
  return !FHunkNimi.isEmpty() && FRiviCount > 0;
}

int32_t THunkFile::HunkCount(const QString& Name) {
  int32_t count = 0;
  const QString wanted = AnsiUpperCase(Name);
  while (!FEof) {
    Lue();
    if (FHunkNimi == wanted) ++count;
  }
  // Counting has consumed the file, so it is opened again from the start.
  Open();
  return count;
}

QString HunkDataRivi(const TSafeStringList& Data, int32_t Rivi) {
  return Rivi >= 1 && Rivi <= Data.Count() ? Data.Get(Rivi - 1) : QString();
}

QString THunkFile::HunkRivi(int32_t Rivi) const { return HunkDataRivi(*FHunkData, Rivi); }

// The Untis export files of one folder ("GPU002.TXT" lessons,
// "GPU015.TXT" course choices) read as the blocks of the sectioned
// transfer file: teachers, students, then one group per lesson.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "registry/national/hunk.h"

class TUntisPk : public TObject {
 public:
  TUntisPk();
  ~TUntisPk() override;
  TUntisPk(const TUntisPk&) = delete;
  TUntisPk& operator=(const TUntisPk&) = delete;

  // Fills Id, Kurssi, OpeLyh and Luokka from a "GPU002.TXT" line; raises
  // when the line has fewer than seven fields.
  void SetData(const QString& Rivi);
  void AddOppilas(const QString& Value);
  // Every student number, each after one blank.
  QString GetOppilaat() const;

  QString Id;
  QString Kurssi;
  QString OpeLyh;
  int32_t Opettaja = 0;
  QString Luokka;

 private:
  std::unique_ptr<TSafeStringList> FOppilaat;
};

class TUntisHunkFile : public THunkFile {
 public:
  TUntisHunkFile();
  ~TUntisHunkFile() override;

  // FileName names the folder. The first call reads both files; true when
  // the choices file could be read.
  bool Open() override;
  bool Lue() override;
  // Teachers, students or lessons not yet handed out ("OPT-NIMI",
  // "OPP-NIMI", "OPETUSRYHMÄ"), their sum for "", else 0.
  int32_t HunkCount(const QString& Name) override;
  void Close() override;

 private:
  bool LueUntis();
  // Reads the lines of one file up to its end or first empty line.
  bool LueRivit(const QString& Tiedosto, const std::function<void(const QString&)>& Rivi);

  std::unique_ptr<TQuorFileReader> Reader;
  QString FHakemisto;
  QString FPkFile = QStringLiteral("GPU002.TXT");
  QString FOppFile = QStringLiteral("GPU015.TXT");
  bool FUntisLuettu = false;
  bool FUntisOk = false;
  std::unique_ptr<TSafeStringList> FOppilaat;
  std::unique_ptr<TSafeStringList> FOpettajat;
  std::vector<std::unique_ptr<TUntisPk>> FPaivakirjat;
  int32_t FOptKursori = 0;
  int32_t FOppKursori = 0;
  // Handing out moves these cursors instead of shrinking the lists, so a
  // large file is not copied over once per block.
  size_t FPkKursori = 0;
  QHash<QString, int32_t> FOppIndeksi;
  QHash<QString, int32_t> FOptIndeksi;
  QHash<QString, size_t> FPkIndeksi;
};

SELKAR_DECLARE_EXCEPTION(EUntisVirhe, Exception)

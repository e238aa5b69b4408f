// The day areas and placement items of a printed timetable page, shared by
// the timetable-grid reports and the lesson-cell renderer.
#pragma once

#include <QString>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Types.h"
#include "platform/Object.h"

class TJakso;
class TPalkkiKetju;
class TVakriBaseClass;

// One day area of a timetable page; lengths in hundredths of a millimetre.
class TTulLukkariPaiva : public TObject {
 public:
  TJakso* Jakso = nullptr;
  int Paiva = 0;
  TRect Rect{};  // relative to the main grid
  int dX = 0;
  int dY = 0;
  bool VertJoin = false;
  TObject* Ladottava = nullptr;
  int LadoX1 = 0;
  int LadoX2 = 0;
  int TopCaptionHeight = 0;
  int LeftCaptionWidth = 0;
};

// One printable item of a day: a lesson piece or a text at a time.
class TTulSijOlio : public TObject {
 public:
  TTulSijOlio();
  ~TTulSijOlio() override;
  TTulSijOlio(const TTulSijOlio&) = delete;
  TTulSijOlio& operator=(const TTulSijOlio&) = delete;

  int Alkaa = 0;
  int Loppuu = 0;
  int Paiva = 0;
  int X1 = 0;
  int X2 = 0;
  int Y1 = 0;
  int Y2 = 0;
  std::unique_ptr<TPalkkiKetju> Ketju;
  QString Text;
  QString Lk;
  QString JaksoTaiKoulu;
  bool Yhdistetty = false;
  bool Tulostettu = false;
  QString Vari;

  TSafeTList* FilterOliot() const { return FFilterOliot.get(); }
  // Ignores nil; an object already in the list is not added again.
  void AddFilterOlio(TVakriBaseClass* Olio);

 private:
  std::unique_ptr<TSafeTList> FFilterOliot;
};

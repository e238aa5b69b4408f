// Value, choice and memo columns: a time in minutes or a percentage, a
// date, a decimal number, one value of a fixed list (the lock and the two
// web-hide columns) and a multi-line memo (the teacher's workload remark).
#pragma once

#include <QString>
#include <memory>

#include "platform/Types.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"

class TSafeStringList;
class TBitmap;

class TAikaInfoSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TAikaInfoSarake)
  TAikaInfoSarake();
  QString GetEditTieto() override;
  QString GetInfo(TObject* Olio) override;
  // Digits, "." "," ":", backspace and Enter.
  bool HyvaksyMerkki(QChar C) override;
  // The sum row of a time (total) or percent (mean) column.
  void PaintAikaSumma();
};

class TPvmInfoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPvmInfoSarake)
  TPvmInfoSarake();
  QString GetEditTieto() override;
  QString GetInfo(TObject* Olio) override;
};

class TDecNumInfoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TDecNumInfoSarake)
  TDecNumInfoSarake();
};

class TValintaListaSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TValintaListaSarake)
  TValintaListaSarake();
  TValintaListaSarake(const TValintaListaSarake& Lahde);
  ~TValintaListaSarake() override;
  // The choices offered for the current edit object.
  virtual bool NaytaVaihtoehdot();
  // The stored value of the editor's choice number.
  virtual int GetRealIndex(const QString& Data);

  TSafeStringList* GetVaihtoehdot() override;
  QString GetEditTieto() override;
  QString GetInfo(TObject* Olio) override;
  bool SalliTyhjaValinta() const override { return FAllowEmpty; }

  TSafeStringList* Vaihtoehdot() const { return FVaihtoehdot.get(); }
  bool AllowEmpty() const { return FAllowEmpty; }
  void SetAllowEmpty(bool Value) { FAllowEmpty = Value; }

 protected:
  std::unique_ptr<TSafeStringList> FVaihtoehdot;
  bool FAllowEmpty = true;
};

class TLukittuSarake : public TValintaListaSarake {
 public:
  RYH_SARAKE_KOPIO(TLukittuSarake)
  TLukittuSarake();
  QString GetStrSisalto(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }
};

class TPiilotaHoplossaValintaSarake : public TValintaListaSarake {
 public:
  RYH_SARAKE_KOPIO(TPiilotaHoplossaValintaSarake)
  TPiilotaHoplossaValintaSarake();
  QString GetStrSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  // A student hidden through its main class is not changed in its own row.
  bool EditSallittu(TObject* Olio) override;
  TSarakeEditMode RiviEditMode(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }
  // The student's mode comes from its main class (decided per row).
  static bool LuokanKautta(TObject* Olio);
  bool IsLuokkaPiilotus() const { return FIsLuokkaPiilotus; }

 private:
  bool FIsLuokkaPiilotus = false;
};

class TPiilotaSijoitusHoplossaValintaSarake : public TValintaListaSarake {
 public:
  RYH_SARAKE_KOPIO(TPiilotaSijoitusHoplossaValintaSarake)
  TPiilotaSijoitusHoplossaValintaSarake();
  QString GetStrSisalto(TObject* Olio) override;
  // "1" (students) is stored as mode 2.
  int GetRealIndex(const QString& Data) override;
  bool MassaMuokattava() const override { return true; }
};

class TInfoMemoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TInfoMemoSarake)
  TInfoMemoSarake();
  TInfoMemoSarake(const TInfoMemoSarake& Lahde);
  ~TInfoMemoSarake() override;
  bool AlwaysShowHint(TObject* Olio) override;
  int InfoWidth(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
  TRect MuokkausLaatikko() override { return PencilBox(); }
  TRect PencilBox();
  // The first line of the cell's text.
  QString EkaRivi(TObject* Olio);
  TBitmap* PencilBmp() const { return FPencilBmp.get(); }

 private:
  std::unique_ptr<TBitmap> FPencilBmp;
};

class TTASHuomautusSarake : public TInfoMemoSarake {
 public:
  RYH_SARAKE_KOPIO(TTASHuomautusSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  bool MemoMassaMuokattava() const override { return true; }
};

// The embedded editor of one period: its name, dates, length in weeks and
// description above a calendar of months in which its days are chosen.
// The frame sends nothing; its owner reads the values and the checksum.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TJakso;
class TMuutokset;
class TPanel;
class TQuorCalendarGroup;
class TQuorEdit;
class TQuorPvmEdit;
class TQuorScrollBar;
class TQuorTextMurto;

class TVakriKalenteriFrame : public TFrame {
 public:
  explicit TVakriKalenteriFrame(TComponent* Sender);
  ~TVakriKalenteriFrame() override;

  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* P);
  int32_t JaksoAlkaa() const { return FJaksoAlkaa; }
  void SetJaksoAlkaa(int32_t D);
  int32_t JaksoLoppuu() const { return FJaksoLoppuu; }
  void SetJaksoLoppuu(int32_t D);
  QString JaksoNimi() const;
  void SetJaksoNimi(const QString& Value);
  QString JaksoKuvaus() const;
  void SetJaksoKuvaus(const QString& Value);
  TMurtoLuku LaskennallinenPituus() const;
  void SetLaskennallinenPituus(TMurtoLuku Value);
  int32_t CalColumns() const { return FCalColumns; }
  void SetCalColumns(int32_t Value) { FCalColumns = Value; }
  bool NaytaHissi() const { return FNaytaHissi; }
  void SetNaytaHissi(bool Value) { FNaytaHissi = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool M);
  int32_t WeekStartDay() const { return FWeekStartDay; }
  void SetWeekStartDay(int32_t W);
  bool NaytaKuvaus() const { return FNaytaKuvaus; }
  void SetNaytaKuvaus(bool Value);
  TMuutokset* Muutokset() const { return FMuutokset.get(); }

  // Dates still being typed take effect.
  void UpdateForSave();
  // CRC-32 of the days, the length, the name and the description, as the
  // period's own checksum.
  uint32_t CrcBufJakso();
  bool IsKuvausChange();
  bool IsViikotChange();

  // The parts of the frame.
  TPanel* Ylapalkki = nullptr;
  TPanel* Tausta = nullptr;
  TQuorCalendarGroup* Kalenteri = nullptr;
  TQuorEdit* Nimi = nullptr;
  TQuorEdit* Kuvaus = nullptr;
  TQuorTextMurto* Viikot = nullptr;
  TQuorPvmEdit* Alk = nullptr;
  TQuorPvmEdit* Lop = nullptr;
  TQuorScrollBar* Hissi() const { return FHissi; }

  TNotifyEvent OnJaksoMuutos;

 protected:
  void Resize() override;

 private:
  void Muuttui();
  void Tyhjenna();
  void LisaaTyopaivat(int32_t A, int32_t B);
  void PaivitaKalenteri();
  void SijoitaHissi();
  void PvmEnter(TObject* Sender);
  void PvmExit(TObject* Sender);
  TPvmArray ValitutPaivat();

  TVakriViite<TJakso> FJakso;
  int32_t FJaksoLoppuu = 0;
  int32_t FJaksoAlkaa = 0;
  int32_t FCalColumns = 0;
  bool FAutoSize = true;
  bool FInit = false;
  bool FMultiSelect = false;
  TQuorScrollBar* FHissi = nullptr;
  bool FNaytaHissi = true;
  bool FNaytaKuvaus = true;
  int32_t FWeekStartDay = 1;
  std::unique_ptr<TMuutokset> FMuutokset;
};

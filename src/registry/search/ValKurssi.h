// The course picker: one course from a course search or a curriculum tree,
// a user-defined course, or a whole branch of a curriculum.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "controls/OpsiEdit.h"
#include "platform/Forms.h"

class TButton;
class TMemo;
class TPanel;
class TClientOikeudet;

class TValitseKurssi : public TForm, public TKurssiValintaIkkuna {
 public:
  // The user setting that remembers the page and the curriculum.
  static constexpr int32_t AsetusSivu = 180;

  explicit TValitseKurssi(TComponent* AOwner = nullptr);
  ~TValitseKurssi() override;

  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;
  TButton* KayttajanMaarittelemaKurssi = nullptr;
  TPanel* TekstiPnl = nullptr;
  TMemo* TekstiMemo = nullptr;

  // Whether a whole branch of the curriculum tree may be chosen.
  bool AllowValitseAlikurssit = false;

  // After closing: the course after "Ok" (-1 when not one), -1 after the
  // user-defined button, 0 otherwise.
  int32_t Kurssi() const { return FKurssi; }
  void SetKurssi(int32_t Value);
  // The branch chosen in the tree.
  const std::vector<int32_t>& Kurssit() const { return FKurssit; }
  // The curriculum whose courses are left out of the course list, as its
  // nodes' course numbers; empty for none.
  const std::vector<int32_t>& FilterOpsi() const { return FFilterOpsi; }
  void SetFilterOpsi(const std::vector<int32_t>& Value) { FFilterOpsi = Value; }
  const QString& CustomInfo() const { return FCustomInfo; }
  void SetCustomInfo(const QString& Value);
  // The curriculum chosen on the curricula page; 0 on the courses page.
  int32_t GetValOpsi() const;

  TKurssiOpsiPaneeli* Ctrl() const { return FCtrl; }
  // Rights and user settings; the registry session's unless set.
  TClientOikeudet* Oikeudet() const;
  void SetOikeudet(TClientOikeudet* Value) { FOikeudet = Value; }

  bool SallitaankoAlikurssit() const override { return AllowValitseAlikurssit; }
  void ValitseAlikurssit(const std::vector<int32_t>& Kurssit) override;

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  TKurssiOpsiPaneeli* FCtrl = nullptr;
  int32_t FKurssi = 0;
  std::vector<int32_t> FKurssit;
  bool FOk = false;
  bool FKayttajanMaar = false;
  std::vector<int32_t> FFilterOpsi;
  QString FCustomInfo;
  TClientOikeudet* FOikeudet = nullptr;
};

// Every period of one period system at once, each in its own days frame,
// laid out in rows, so that days, names and lengths can be edited side by
// side and the changed periods saved together.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TAction;
class TActionList;
class TButton;
class TJakso;
class TJaksoJarj;
class TPanel;
class TQuorScrollBar;
class TUpdateOlio;
class TVakriKalenteriFrame;
class TVakriKoulu;

class TVakriJaksojarj : public TForm {
 public:
  explicit TVakriJaksojarj(TComponent* AOwner = nullptr);
  ~TVakriJaksojarj() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  void SetJaksoJarj(TJaksoJarj* Value);

  void TallennaClick(TObject* Sender);
  void PoistuClick(TObject* Sender);
  // Builds (or keeps) one frame per period; also the after-change hook.
  void LuoJaksot();
  void JaksotMuuttuneet(TObject* Sender);
  void JaksotMuuttumassa(TObject* Sender);
  // The number of frames whose content differs from their stored period.
  int MuuttetujaJaksojaLkm();
  int MuutettujaJaksoja() { return MuuttetujaJaksojaLkm(); }
  void PaivitaTallenna(TObject* Sender);
  void TaustaResize(TObject* Sender);
  void HissiMuuttui(TObject* Sender);

  const std::vector<TPanel*>& JaksoPanel() const { return FJaksoPanel; }
  const std::vector<TVakriKalenteriFrame*>& CalFrame() const { return FCalFrame; }
  TQuorScrollBar* Hissi() const { return FHissi; }
  TQuorScrollBar* Scroll() const { return FScroll; }
  int JaksotWidth() const { return FJaksotWidth; }
  int JaksotHeight() const { return FJaksotHeight; }

  TPanel* Tausta = nullptr;
  TPanel* ScrollTausta = nullptr;
  TPanel* Alapaneeli = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Poistu = nullptr;
  TActionList* ActionList = nullptr;
  TAction* Save = nullptr;

  bool CloseQuery() override;

 protected:
  void DoShow() override;

 private:
  void VapautaJaksot();
  void PaivitaOtsikko();
  void AsetaHissit();
  bool Muuttunut(TVakriKalenteriFrame* F) const;
  std::vector<TJakso*> MuutetutJaksot();
  void TallennaJaksot(const std::vector<TJakso*>& Jaksot);
  int KalenteriIndeksi(uint32_t JaksoIdx) const;
  TJakso* TallennettuJakso(size_t Frame) const;

  TVakriViite<TJaksoJarj> FJaksoJarj;
  TVakriKoulu* FKoulu = nullptr;
  uint32_t FJJarjIdx = 0;
  std::vector<TPanel*> FJaksoPanel;
  std::vector<TVakriKalenteriFrame*> FCalFrame;
  // Per frame: the shown period's index and its stored checksum when it was
  // loaded (0 makes the next build reload the frame).
  std::vector<uint32_t> FFrameIdx;
  std::vector<uint32_t> FFrameCrc;
  TUpdateOlio* FUpdateOlio = nullptr;
  TQuorScrollBar* FHissi = nullptr;
  TQuorScrollBar* FScroll = nullptr;
  int FJaksotWidth = 0;
  int FJaksotHeight = 0;
  bool FResizeKesken = false;
  bool FScrollKesken = false;
};

// Tells the user that the timetabling server refused a period change, with
// the server's reason when it gave one.
void IlmoitaJaksoHylatty(const QByteArray& Vastaus);

// The period selector of the timetabling windows' tool bars: the current
// period's caption on a wide button between a previous and a next arrow,
// and an optional calendar button. It steps through the periods of the
// current period system, opens the period choice dialog and the calendar
// view, offers quick menus on the right button and keeps the school's
// current period equal to its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TJakso;
class TJaksoJarj;
class TMenuItem;
class TPalkki;
class TPopupMenu;
class TSafeTList;
class TSijGrid;
class TSpeedButton;
class TVakriBaseClass;
class TVakriKoulu;

// What the choice dialog is given and, on OK, answers.
struct TJaksoValintaPyynto {
  TVakriKoulu* Koulu = nullptr;
  TSijGrid* Grid = nullptr;
  TJaksoJarj* JaksoJarj = nullptr;
  bool NaytaNollaJakso = false;
  bool NaytaKalenteri = false;
  TVakriBaseClass* Naytettava = nullptr;
  bool PiilotaMuutKoulut = false;
  TJakso* Jakso = nullptr;
  // The answer: the chosen period (nullptr for the no-period row) and the
  // system shown at the end.
  TJakso* Valittu = nullptr;
  TJaksoJarj* ValittuJJarj = nullptr;
};

// The calendar view the selector opens beside its window (the window
// lives in a folder above this one).
class TJaksoKalenteriNakyma : public TForm {
 public:
  explicit TJaksoKalenteriNakyma(TComponent* AOwner = nullptr) : TForm(AOwner) {}
  virtual void SetKoulu(TVakriKoulu* Value) = 0;
  virtual void SetNaytettava(TVakriBaseClass* Value) = 0;
  virtual void SetGrid(TSijGrid* Value) = 0;
  virtual void SetJakso(TJakso* Value) = 0;
  // The mini timetables' own switch, and the view's.
  virtual void SetMiniPiilotaMuutKoulut(bool Value) = 0;
  virtual void SetPiilotaMuutKoulut(bool Value) = 0;
  virtual void SetNaytaPaallekkaisyydet(bool Value) = 0;
  virtual void SetPaallekkaisPalkki(TPalkki* Value) = 0;
  virtual void PaivitaRuutu() = 0;
  // The placements selected in the mini timetables (4-byte indices).
  virtual QByteArray ValitutOliotBuf() const = 0;

  std::function<void(TJakso* Jakso)> OnJaksoClick;
  std::function<void(TJakso* Jakso)> OnJaksoDblClick;
  TNotifyEvent OnEtsiClick;
  // The view's own resize event (every resize).
  TNotifyEvent OnNakymaResize;
};

class TJaksoValintaCtrl : public TCustomControl {
 public:
  explicit TJaksoValintaCtrl(TComponent* AOwner = nullptr);
  ~TJaksoValintaCtrl() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TJakso* Jakso() const { return FJakso; }
  // Caption, system, the school's current period and an open view follow.
  void SetJakso(TJakso* Value);
  TJaksoJarj* JJarj() const { return FJJarj; }
  void SetJJarj(TJaksoJarj* Value) { FJJarj = Value; }
  const QString& Caption() const { return FCaption; }
  // Fits the control to the caption and shows it cut to the button.
  void SetCaption(const QString& Value);
  TSijGrid* Grid() const;
  void SetGrid(TSijGrid* Value);
  TVakriBaseClass* Naytettava() const { return FNaytettava; }
  void SetNaytettava(TVakriBaseClass* Value);
  bool PiilotaMuutKoulut() const { return FPiilotaMuutKoulut; }
  void SetPiilotaMuutKoulut(bool Value);
  void SetPaallekkaisPalkki(TPalkki* Value);
  void SetNaytaPaallekkaisyydet(bool Value);
  bool NaytaNollaJakso() const { return FNaytaNollaJakso; }
  void SetNaytaNollaJakso(bool Value) { FNaytaNollaJakso = Value; }
  bool NaytaKalenteri() const { return FNaytaKalenteri; }
  void SetNaytaKalenteri(bool Value);
  // The control's own state (the control itself stays usable).
  bool Enabled() const { return FOmaEnabled; }
  void SetEnabled(bool Value) override;

  TNotifyEvent OnEdellinenClick;
  TNotifyEvent OnSeuraavaClick;
  TNotifyEvent OnValintaClick;
  TNotifyEvent OnKalenteriEtsiClick;

  void PaivitaKalenteri();
  QByteArray GetValitutOliotBuffer() const;
  // Closes the calendar view (bounds remembered); the dialog stays.
  void ReleaseSubForms();

  // "[ Jaksoa ei ole valittu ]", the name, "name : dates" or
  // "Jaksottamatta" (no period of a known system).
  QString JaksoTeksti(TJakso* J) const;
  // The stepping list: the system's periods, exam weeks other than Nykyinen
  // left out unless they are shown.
  std::unique_ptr<TSafeTList> SelattavatJaksot(TJakso* Nykyinen) const;

  // The buttons' handlers (also for tests).
  void EdellinenClick(TObject* Sender);
  void SeuraavaClick(TObject* Sender);
  void ValitseClick(TObject* Sender);
  void KalenteriClick(TObject* Sender);
  void JJarjMenuPopup(TObject* Sender);
  void PrevJaksotMenuPopup(TObject* Sender);
  void NextJaksotMenuPopup(TObject* Sender);
  void NaytaKoeviikotClick(TObject* Sender);
  void SiirryTanaanClick(TObject* Sender);

  TSpeedButton* EdellinenNappi() const { return FEdellinen; }
  TSpeedButton* SeuraavaNappi() const { return FSeuraava; }
  TSpeedButton* ValitseNappi() const { return FValitse; }
  TSpeedButton* KalenteriNappi() const { return FKalenteri; }
  TPopupMenu* JJarjMenu() const { return FJJarjMenu; }
  TPopupMenu* PrevJaksotMenu() const { return FPrevJaksotMenu; }
  TPopupMenu* NextJaksotMenu() const { return FNextJaksotMenu; }
  TJaksoKalenteriNakyma* KalenteriForm() const { return FKalenteriForm; }
  TForm* JaksoValForm() const { return FJaksoValForm; }

  // The period a window starts on from its start-up index (a period, or a
  // period system: the school's current period when in it, else the
  // system's first; none: the school's current period).
  static TJakso* AlkuJakso(TVakriKoulu* Koulu, uint32_t NaytettavaJakso);
  // The selector in a tool bar of its own at the top of Form; its choices
  // are applied by writing them back.
  static TJaksoValintaCtrl* LuoYlapalkkiin(TWinControl* Form);

  // The last size of any calendar view (0 until one was sized).
  static int ViimeisinKalenteriLeveys;
  static int ViimeisinKalenteriKorkeus;

 protected:
  void Resize() override;

 private:
  bool VoiValita();
  void AvaaMenu(TSpeedButton* Nappi, TPopupMenu* Menu);
  void JJarjClick(TObject* Sender);
  void JaksoMenuClick(TObject* Sender);
  void JaksotMenu(TPopupMenu* Menu, bool Seuraavat);
  void KalenteriSuljettu();
  void AsetaKalenteriNappi();

  TSpeedButton* FEdellinen = nullptr;
  TSpeedButton* FSeuraava = nullptr;
  TSpeedButton* FValitse = nullptr;
  TSpeedButton* FKalenteri = nullptr;
  QString FCaption;
  TForm* FJaksoValForm = nullptr;
  TVakriViite<TSijGrid> FGrid;
  TVakriViite<TJakso> FJakso;
  TVakriViite<TJaksoJarj> FJJarj;
  TVakriKoulu* FKoulu = nullptr;
  bool FNaytaNollaJakso = false;
  bool FOmaEnabled = false;
  bool FDoInit = true;
  TVakriViite<TVakriBaseClass> FNaytettava;
  bool FNaytaKalenteri = false;
  TJaksoKalenteriNakyma* FKalenteriForm = nullptr;
  bool FPiilotaMuutKoulut = false;
  TVakriViite<TPalkki> FPaalPalkki;
  bool FNaytaPaallekkaisyydet = false;
  TPopupMenu* FJJarjMenu = nullptr;
  TPopupMenu* FPrevJaksotMenu = nullptr;
  TPopupMenu* FNextJaksotMenu = nullptr;
  int32_t FKalenteriLeft = 0;
  int32_t FKalenteriTop = 0;
  int32_t FKalenteriWidth = 0;
  int32_t FKalenteriHeight = 0;
};

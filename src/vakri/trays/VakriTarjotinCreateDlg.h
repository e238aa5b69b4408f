// The course-tray properties dialog: name, description, class filters,
// enrolment windows for the school's own and other schools' students, web
// visibility and choice limits. It shows and checks the values; the
// grouping window sends them.
#pragma once

#include <array>

#include <QString>

#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"

class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQuorEdit;
class TQuorKloEdit;
class TQuorNumEdit;
class TQuorPvmEdit;
class TQuorTextMurto;
class TSimpleCCEdit;
class TSimpleCCMemo;
class TSpeechBubbleControl;
class TTabSheet;
class TTarjotin;
class TVakriKoulu;

// The inputs for a course's visibility, choice limits and enrolment times exist twice, once plain
// and once with the suffix Muut, and the accessors follow the same split. A change to one side
// therefore usually concerns its twin too. Other inputs, such as chkSalliTuplat, have no twin.
class TTarjotinCreateDlg : public TForm {
 public:
  explicit TTarjotinCreateDlg(TComponent* AOwner = nullptr);
  ~TTarjotinCreateDlg() override;

  // The control pointers are null until the controls have been created, so nothing may read them
  // before that.
  TPanel* Tausta = nullptr;
  TSimpleCCEdit* EditNimi = nullptr;
  TSimpleCCEdit* EditHakuWrite = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Peruuta = nullptr;
  TPageControl* TarjTab = nullptr;
  TTabSheet* TarjTabHoplo = nullptr;
  TTabSheet* TarjTabMuut = nullptr;
  TCheckBox* chkNakyyHoplossa = nullptr;
  TCheckBox* chkNaytaOpt = nullptr;
  TCheckBox* chkSalliTuplat = nullptr;
  TCheckBox* chkNakyyHoplossaMuut = nullptr;
  TCheckBox* chkAllowSameCourse = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* Save = nullptr;
  TCheckBox* chkNaytaLkm = nullptr;
  TSimpleCCMemo* EditKuvaus = nullptr;
  TPopupMenu* PopupMenuWrite = nullptr;
  TMenuItem* ValitseMenuWrite = nullptr;
  TSimpleCCEdit* EditHakuRead = nullptr;
  TPopupMenu* PopupMenuRead = nullptr;
  TMenuItem* ValitseMenuRead = nullptr;
  TCheckBox* chkNaytaHoplossaAina = nullptr;
  TCheckBox* chkOpintojaksoTarjotin = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  // Fills the fields from the tray, or empties them for nullptr.
  void SetTarjotin(TTarjotin* Value);

  // The accessors return values and not references, so what a caller has read stays valid after
  // the dialog is gone.
  QString Nimi() const;
  QString Kuvaus() const;
  QString Haku() const;
  QString HakuVainLuku() const;
  bool OpintojaksoTarjotin() const;
  bool ShowTarjotin() const;
  bool ShowTarjotinAina() const;
  bool ShowOpe() const;
  bool ShowOppLkm() const;
  bool ShowTarjotinMuut() const;
  bool AllowSameCourse() const;
  // The limits use two number types: int32_t for whole counts and TMurtoLuku for fractions, so a
  // limit such as 1/2 fits only the Vvt ones.
  int32_t MaxTupla() const;
  int32_t MaxVal() const;
  int32_t MaxValMuut() const;
  TMurtoLuku MaxValVvt() const;
  TMurtoLuku MaxValVvtMuut() const;
  QString TunnusMuut() const;
  TDateTime Alkaa() const;
  TDateTime Loppuu() const;
  TDateTime AlkaaMuut() const;
  TDateTime LoppuuMuut() const;

  TQuorNumEdit* FEditMaxVal = nullptr;
  TQuorTextMurto* FEditMaxValVvt = nullptr;
  // The date and the clock time of a limit sit in separate controls, while the accessors hand out
  // one TDateTime for both.
  TQuorPvmEdit* FEditIlmAlkaa = nullptr;
  TQuorPvmEdit* FEditIlmLoppuu = nullptr;
  TQuorKloEdit* FEditIlmAlkaaKlo = nullptr;
  // Spelled with a small i in ilm, here and in the Muut twin, so a case-sensitive search for
  // FEditIlm misses both.
  TQuorKloEdit* FEditilmLoppuuKlo = nullptr;
  TQuorEdit* FEditTunnusMuut = nullptr;
  TQuorNumEdit* FEditMaxValMuut = nullptr;
  TQuorTextMurto* FEditMaxValVvtMuut = nullptr;
  TQuorPvmEdit* FEditIlmAlkaaMuut = nullptr;
  TQuorPvmEdit* FEditIlmLoppuuMuut = nullptr;
  TQuorKloEdit* FEditIlmAlkaaKloMuut = nullptr;
  TQuorKloEdit* FEditilmLoppuuKloMuut = nullptr;
  TSpeechBubbleControl* FOhje = nullptr;
  // The shown tray's four enrolment times as stored.
  std::array<TDateTime, 4> FLadatut{};

  void TallennaClick(TObject* Sender);
  void PeruutaClick(TObject* Sender);
  void ValitseMenuClick(TObject* Sender);
  void chkOpintojaksoTarjotinClick(TObject* Sender);
  void chkNakyyHoplossaClick(TObject* Sender);
  void FormShow();
  void FormResize();

 protected:
  void DoShow() override;
  void Resize() override;

 private:
  // Starts as null, so Koulu() can return null until a school has been set.
  TVakriKoulu* FKoulu = nullptr;
};

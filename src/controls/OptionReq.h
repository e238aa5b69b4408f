// The question dialog every window asks through: a message, an optional
// system icon, help link and column of check boxes (or radio buttons) and
// one of three button sets. The answer is one integer: 0 plus 2^i for
// every checked box i on Yes or OK, -1 on No, -2 on Cancel.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"

// ReqMode bits.
inline constexpr int rqYesNo = 1;
// Wins over the other button bits: 1 + 2 = 3 still shows Yes, No and Cancel.
inline constexpr int rqYesNoCancel = 2;
// Names the default case: without any of the Yes bits, a mode of 0 shows the OK button just as 4
// does.
inline constexpr int rqOk = 4;
// Changes the initial focus, not the set of buttons: 1 + 8 = 9 is Yes and No with the focus on No.
// It has no effect with the OK button.
inline constexpr int rqNoDefault = 8;
// Checked before rqNoDefault, and falls back to No when Cancel cannot take the focus.
inline constexpr int rqCancelDefault = 16;
// Two buttons, where No carries the cancel caption but still answers -1.
inline constexpr int rqYesCancel = 32;

// Set the text first, then call Init, then add boxes; mode, icon and the box requirement must be
// in place before the form is shown, since DoShow finishes the layout from them.
class TOptionRequForm : public TForm {
 public:
  explicit TOptionRequForm(TComponent* AOwner = nullptr);
  ~TOptionRequForm() override;

  TImage* Ikoni = nullptr;
  TPanel* ViestiPnl = nullptr;
  TMemo* Viesti = nullptr;
  TLabel* HelpLink = nullptr;
  TButton* Yes = nullptr;
  TButton* No = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;

  int ReqMode() const { return FReqMode; }
  void SetReqMode(int Value);
  int Tulos() const { return FTulos; }
  // A value set before showing is lost, because DoShow presets the answer again.
  void SetTulos(int Value) { FTulos = Value; }
  bool RequireChecked() const { return FRequireChecked; }
  // Only stores the flag; it takes effect when the form is shown and at each box click.
  void SetRequireChecked(bool Value) { FRequireChecked = Value; }
  int Icon() const { return FIcon; }
  // 0 means no icon, and the message then moves into its place.
  void SetIcon(int Value) { FIcon = Value; }
  const QString& Help() const { return FHelp; }
  void SetHelp(const QString& Value);
  // When set, it replaces opening the help address on a link click.
  TNotifyEvent Event;
  bool TimerMode() const { return FTimerMode; }
  // For a form shown without a modal loop: OK and closing both just set the answer, and whoever
  // polls Tulos removes the form.
  void SetTimerMode(bool Value) { FTimerMode = Value; }

  void Init();
  TCheckBox* AddCheckBox(const QString& Name, bool OnOff, bool CheckEnabled);
  TRadioButton* AddRadioButton(const QString& Name, bool OnOff, bool CheckEnabled);
  int BoxCount() const { return static_cast<int>(FCheckBoxes.size()); }
  // Throws std::out_of_range for an index outside the list.
  TButtonControl* Box(int Index) const { return FCheckBoxes.at(static_cast<size_t>(Index)); }
  // The message's lines as the memo shows them (wrapped at its width).
  QStringList MessageLines(int Width);

  void YesClick(TObject* Sender);
  void NoClick(TObject* Sender);
  void CancelClick(TObject* Sender);
  void CheckBoxClick(TObject* Sender);
  void HelpLinkClick(TObject* Sender);
  // The message never keeps the focus: it goes back to the default button.
  void ViestiEnter(TObject* Sender);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  bool BoxChecked(int Index) const;
  int CheckedSum() const;
  void ApplyRequireChecked();
  void FitToMessage();
  void ApplyIcon();
  void PlaceButtons();
  void ChooseDefaultButton();
  int TextWidth(const QString& Text);
  // Exactly one of these three tests holds for any mode, as each later one excludes those before
  // it.
  bool ButtonSetYesNoCancel() const { return (FReqMode & rqYesNoCancel) != 0; }
  bool ButtonSetYesNo() const { return !ButtonSetYesNoCancel() && (FReqMode & (rqYesNo | rqYesCancel)) != 0; }
  bool ButtonSetOk() const { return !ButtonSetYesNoCancel() && !ButtonSetYesNo(); }

  // A box's position here is its bit in the answer, so the order of adding must match the caller's
  // list. The pointers are not owned.
  std::vector<TButtonControl*> FCheckBoxes;
  // While a timed notice is up, -1 also means that no answer has come yet.
  int FTulos = -1;
  int FReqMode = 0;
  bool FTimerMode = false;
  bool FRequireChecked = false;
  int FIcon = 0;
  QString FHelp;
};

// Checked and EnabledMask use bit i for entry i of Checks. Entries past the 31st are not shown.
// NoWithChecks makes a No report the ticked boxes as well, as -2 minus their sum.
int OptionRequest(const QString& Msg, const QString& Caption, TStrings* Checks, int Checked, int ReqMode,
                  bool RequireChecked, int Icon, TCustomForm* Owner, int EnabledMask = 0, bool NoWithChecks = false);
int OptionRequestEx(const QString& Msg, const QString& Caption, TStrings* Checks, int Checked, int ReqMode,
                    bool RequireChecked, int Icon, TCustomForm* Owner, int EnabledMask = 0);
int OptionRequestHelpEvent(const QString& Msg, const QString& Caption, const QString& Help, TNotifyEvent Event,
                           TStrings* Checks, int Checked, int ReqMode, bool RequireChecked, int Icon,
                           TCustomForm* Owner, int EnabledMask = 0);
int OptionRequestHelp(const QString& Msg, const QString& Caption, const QString& Help, TStrings* Checks, int Checked,
                      int ReqMode, bool RequireChecked, int Icon, TCustomForm* Owner, int EnabledMask = 0);
int AskYesNo(const QString& Msg, const QString& Caption, TStrings* Checks = nullptr, int Checked = 0,
             bool RequireChecked = false, TCustomForm* Owner = nullptr);
int ShowOptionMessage(const QString& Msg, const QString& Caption, TStrings* Checks = nullptr, int Checked = 0,
                      bool RequireChecked = false, int Icon = 0, TCustomForm* Owner = nullptr);
int ShowIconMessage(const QString& Msg, const QString& Caption, int Icon, TCustomForm* Owner = nullptr);
// Answers 2^i for the chosen option i, not i itself.
int OptionRadioRequest(const QString& Msg, const QString& Caption, TStrings* Options, int Checked, int ReqMode,
                       int Icon, TCustomForm* Owner, int EnabledMask = 0);
int OptionRadioRequestHelp(const QString& Msg, const QString& Caption, const QString& Help, TStrings* Options,
                           int Checked, int ReqMode, int Icon, TCustomForm* Owner, int EnabledMask = 0);
int AskYesNoRadio(const QString& Msg, const QString& Caption, TStrings* Options, int Checked,
                  TCustomForm* Owner = nullptr);
int ShowRadioChoice(const QString& Msg, const QString& Caption, TStrings* Options, int Checked, int Icon,
                    TCustomForm* Owner = nullptr);
// Returns after about Seconds, or earlier when the notice is answered or a window is asked to
// close. KeepDisabled leaves the program's windows disabled afterwards.
void ShowTimedNotice(const QString& Msg, const QString& Caption, int Seconds, bool KeepDisabled, int Icon,
                     TCustomForm* Owner = nullptr);

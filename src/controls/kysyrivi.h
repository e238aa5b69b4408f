// The one-line question: a name, a number, a date, a password or a choice
// of checked items, with an optional explanation above the line, calendar
// and search buttons beside it and one extra check box. The free routines
// build the dialog, show it modally and hand back the answer.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

#include "controls/calendarform.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "record/kentat.h"

// Lets the user pick a value (a field to compare with); returns the value
// and sets TxtData to the text the line shows.
using TOnHakuruutuBtnClick = std::function<QString(QString& TxtData, int Tyyppi)>;

class TKysyNimi : public TForm {
 public:
  explicit TKysyNimi(TComponent* AOwner = nullptr);
  ~TKysyNimi() override;

  TEdit* Rivi = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;
  TBitBtn* SelectDate = nullptr;
  TBitBtn* OptionalBtn = nullptr;
  TCheckBox* OptioChk = nullptr;
  TPanel* TekstiPnl = nullptr;
  TMemo* TekstiMemo = nullptr;

  // The window caption.
  QString Question() const { return Caption(); }
  void SetQuestion(const QString& Value) { SetCaption(Value); }
  // The explanation above the line.
  QString Kysymys() const;
  void SetKysymys(const QString& Value);
  // The line's text; empty while the line is hidden. (Text and SetText
  // of a form are its caption.)
  QString LineText() const;
  void SetLineText(const QString& Value);
  bool Result() const { return FResult; }
  void SetResult(bool Value) { FResult = Value; }
  void SetPassWord(bool Value);
  // Only digits, ".", ",", "-" and editing keys can be typed.
  bool NumRivi() const { return FNumRivi; }
  void SetNumRivi(bool Value) { FNumRivi = Value; }
  TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TCustomForm* Value);
  // 1 or 0 for the extra check box while it is shown, else -1.
  int OptionValue() const;
  // The option chosen with the search button while the line still shows
  // it, else the numbers of the checked items (2 bytes each), else empty.
  QByteArray OptionResult() const;

  void ShowDatePicker(bool OnOff);
  void ShowOptionalBtn(TOnHakuruutuBtnClick OnHakuBtnClick, int Tyyppi);
  void ShowOptionChk(const QString& Cap, int Value);
  void SetCheckLista(const TPikaHakuOsumat& Lista, const QByteArray& Rastitut);
  TNumCheckListBox* CheckLista() const { return FCheckLista; }
  TCalendarFrm* CalendarDlg() const { return FCalendarDlg; }
  // Closes an open calendar and then the question, unanswered.
  void Sulje();

  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void SelectDateClick(TObject* Sender);
  void OptionalBtnClick(TObject* Sender);
  void RiviKeyPress(TObject* Sender, QChar& Key);
  void RiviExit(TObject* Sender);

 protected:
  void DoShow() override;
  void Resize() override;

 private:
  void FormResize();
  bool FResult = false;
  int FOptTyyppi = 0;
  QString FOptText;
  // The line's text as the search button left it: the pick holds only while
  // the line still shows it.
  QString FOptShown;
  TOnHakuruutuBtnClick FHakuBtnClickEvent;
  bool FNumRivi = false;
  TNumCheckListBox* FCheckLista = nullptr;
  TCustomForm* FParentForm = nullptr;
  TCalendarFrm* FCalendarDlg = nullptr;
};

bool AskText(const QString& Question, QString& Text, TCustomForm* ParentForm = nullptr,
             const QString& Kysymys = QString());
bool AskNumber(const QString& Question, const QString& Kysymys, QString& Text, TCustomForm* ParentForm = nullptr);
bool AskTextWithCheck(const QString& Question, const QString& Kysymys, const QString& CheckCaption, QString& Text,
                      bool& Checked, TCustomForm* ParentForm = nullptr);
bool AskTextOptions(const QString& Question, QString& Text, QByteArray& OptionResult, TCustomForm* ParentForm,
                    const QString& Kysymys, bool DatePicker, const TOnHakuruutuBtnClick& HakuEvent, int Tyyppi,
                    const QString& OptionCaption, int OptionValue, bool NumRivi);
// A date; an unreadable one is asked again or given up, never returned.
bool AskDate(const QString& Question, QString& Text, TCustomForm* ParentForm = nullptr,
             const QString& Kysymys = QString());
bool AskDateOptions(const QString& Question, QString& Text, QByteArray& OptionResult, TCustomForm* ParentForm,
                    const QString& Kysymys, const TOnHakuruutuBtnClick& HakuEvent, const QString& OptionCaption,
                    int OptionValue);
// Rastitut: the checked numbers, 2 bytes each.
bool AskCheckList(const TPikaHakuOsumat& Lista, QByteArray& Rastitut, TCustomForm* ParentForm = nullptr,
                  const QString& Question = QString());

// Asks for a choice among radio options, optionally a second choice, a few
// typed values (some required) and independent check-box options, with an
// optional help bubble. KysyVaihtoehto asks for one text of a list.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "controls/SpeechBubbleCtrl.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"

class TCaptionControl;

enum TAskOptionSectionGrp { aosOptionGrp, aosSecondaryOptionGrp, aosEditGrp };
using TAskOptionSectionGrpOrder = std::vector<TAskOptionSectionGrp>;

// Radio options the scroll box shows before a list scrolls.
inline constexpr int AskOptionVisibleOptions = 20;

class TAskOptionFrm : public TForm {
 public:
  explicit TAskOptionFrm(TComponent* AOwner = nullptr);
  ~TAskOptionFrm() override;

  TButton* OkBtn = nullptr;
  TButton* CancelBtn = nullptr;
  TScrollBox* BackgroundScroll = nullptr;
  TGroupBox* EditGrp = nullptr;
  TRadioGroup* OptionGrp = nullptr;
  TRadioGroup* SecondaryOptionGrp = nullptr;

  QString ListCaption() const;
  void SetListCaption(const QString& Value);
  QString SecondaryListCaption() const;
  void SetSecondaryListCaption(const QString& Value);
  QString EditListCaption() const;
  void SetEditListCaption(const QString& Value);
  int Result() const { return OptionGrp->ItemIndex(); }
  int SecondaryResult() const { return SecondaryOptionGrp->ItemIndex(); }
  int OptionResult() const;
  QStringList EditResults() const;
  QString HelpText() const;
  void SetHelpText(const QString& Value);
  TBubbleDirection HelpDirection() const { return FHelpDirection; }
  void SetHelpDirection(TBubbleDirection Value) { FHelpDirection = Value; }
  bool EnableDblClick() const { return FEnableDblClick; }
  void SetEnableDblClick(bool Value) { FEnableDblClick = Value; }
  TSpeechBubbleControl* Help() const { return FHelp; }
  const std::vector<TCheckBox*>& Optiot() const { return FOptiot; }
  const TAskOptionSectionGrpOrder& SectionsOrder() const { return FSectionsOrder; }

  void AddListItem(const QString& Value, bool OptionEnabled, bool OptionChecked);
  void AddSecondaryListItem(const QString& Value, bool OptionEnabled, bool OptionChecked);
  void AddEditListItem(const QString& Value, int EditType, bool Pakollinen, const QString& Default);
  void AddEditListItem(const QString& Value, int EditType, bool Pakollinen, int Default);
  void AddOption(const QString& Value);

  void OkBtnClick(TObject* Sender);
  void CancelBtnClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  void AddToOrder(TAskOptionSectionGrp Section);
  std::vector<TCaptionControl*> EditFields() const;
  static void ChooseFirstEnabled(TRadioGroup* Grp);

  bool FEnableDblClick = true;
  bool FDefaultChecked = false;
  bool FSecondaryDefaultChecked = false;
  std::vector<TCheckBox*> FOptiot;
  TSpeechBubbleControl* FHelp = nullptr;
  TBubbleDirection FHelpDirection = bdNone;
  TAskOptionSectionGrpOrder FSectionsOrder;
};

// The index of the chosen text, or -1 when cancelled. With FreeList the
// list is freed and List set to nullptr.
int KysyVaihtoehto(const QString& Caption, const QString& ListCaption, TStrings*& List, TCustomForm* Owner,
                   bool FreeList, const std::vector<int>& DisabledIndexes = {});

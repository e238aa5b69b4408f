#include "controls/askoptionsfrm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"

TAskOptionFrm::TAskOptionFrm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Valitse"));
  SetBorderStyle(bsSizeable);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(332), ScaleByDpi(119));

  OkBtn = new TButton(this);
  OkBtn->SetName(QStringLiteral("OkBtn"));
  OkBtn->SetBounds(ScaleByDpi(5), ScaleByDpi(90), ScaleByDpi(75), ScaleByDpi(25));
  OkBtn->SetCaption(QStringLiteral("Ok"));
  OkBtn->SetAnchors(TAnchors{akLeft, akBottom});
  OkBtn->SetParent(this);
  OkBtn->OnClick = [this](TObject* s) { OkBtnClick(s); };

  CancelBtn = new TButton(this);
  CancelBtn->SetName(QStringLiteral("CancelBtn"));
  CancelBtn->SetBounds(ScaleByDpi(252), ScaleByDpi(90), ScaleByDpi(75), ScaleByDpi(25));
  CancelBtn->SetAnchors(TAnchors{akRight, akBottom});
  CancelBtn->SetParent(this);
  CancelBtn->OnClick = [this](TObject* s) { CancelBtnClick(s); };
  CancelBtn->SetCancel(true);

  BackgroundScroll = new TScrollBox(this);
  BackgroundScroll->SetName(QStringLiteral("BackgroundScroll"));
  BackgroundScroll->SetBounds(ScaleByDpi(6), ScaleByDpi(8), ScaleByDpi(319), ScaleByDpi(75));
  BackgroundScroll->SetBorderStyle(bsNone);
  BackgroundScroll->HorzScrollBar()->SetTracking(true);
  BackgroundScroll->VertScrollBar()->SetTracking(true);
  BackgroundScroll->SetAnchors(TAnchors{akLeft, akTop, akRight});
  BackgroundScroll->SetVisible(false);
  BackgroundScroll->SetParent(this);

  auto section = [this](TWinControl* c, const QString& name, bool visible) {
    c->SetName(name);
    c->SetBounds(0, 0, ScaleByDpi(319), ScaleByDpi(40));
    c->SetAnchors(TAnchors{akLeft, akTop, akRight});
    c->SetVisible(visible);
    c->SetParent(BackgroundScroll);
  };
  EditGrp = new TGroupBox(this);
  section(EditGrp, QStringLiteral("EditGrp"), false);
  OptionGrp = new TRadioGroup(this);
  section(OptionGrp, QStringLiteral("OptionGrp"), true);
  SecondaryOptionGrp = new TRadioGroup(this);
  section(SecondaryOptionGrp, QStringLiteral("SecondaryOptionGrp"), false);

  FHelp = new TSpeechBubbleControl(this);
  FHelp->SetParent(this);
  FHelp->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ClientWidth() - 2 * ScaleByDpi(4), ScaleByDpi(30));
  FHelp->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FHelp->SetIcon(IDI_ASTERISK);
  FHelp->SetAutoHeight(true);
  FHelp->SetVisible(false);
}

TAskOptionFrm::~TAskOptionFrm() = default;

void TAskOptionFrm::AddToOrder(TAskOptionSectionGrp Section) {
  if (std::find(FSectionsOrder.begin(), FSectionsOrder.end(), Section) == FSectionsOrder.end())
    FSectionsOrder.push_back(Section);
}

QString TAskOptionFrm::ListCaption() const { return OptionGrp->Caption(); }
void TAskOptionFrm::SetListCaption(const QString& Value) {
  OptionGrp->SetCaption(Value);
  AddToOrder(aosOptionGrp);
}
QString TAskOptionFrm::SecondaryListCaption() const { return SecondaryOptionGrp->Caption(); }
void TAskOptionFrm::SetSecondaryListCaption(const QString& Value) {
  SecondaryOptionGrp->SetCaption(Value);
  AddToOrder(aosSecondaryOptionGrp);
}
QString TAskOptionFrm::EditListCaption() const { return EditGrp->Caption(); }
void TAskOptionFrm::SetEditListCaption(const QString& Value) {
  EditGrp->SetCaption(Value);
  AddToOrder(aosEditGrp);
}

QString TAskOptionFrm::HelpText() const { return FHelp->Visible() ? FHelp->Text() : QString(); }
void TAskOptionFrm::SetHelpText(const QString& Value) {
  FHelp->SetText(Value);
  FHelp->SetVisible(true);
}

int TAskOptionFrm::OptionResult() const {
  int r = 0;
  for (size_t i = 0; i < FOptiot.size() && i < 31; ++i)
    if (FOptiot[i]->Checked()) r |= 1 << i;
  return r;
}

std::vector<TCaptionControl*> TAskOptionFrm::EditFields() const {
  std::vector<TCaptionControl*> r;
  for (int i = 0; i < EditGrp->ControlCount(); ++i)
    if (auto* c = dynamic_cast<TCaptionControl*>(EditGrp->Controls(i))) r.push_back(c);
  return r;
}

QStringList TAskOptionFrm::EditResults() const {
  QStringList r;
  for (TCaptionControl* c : EditFields()) {
    if (auto* pvm = dynamic_cast<TQuorPvmEdit*>(c))
      r << DateToStr(pvm->GetData().isEmpty() ? TDateTime(0) : pvm->GetDataPvm());
    else
      r << c->Text();
  }
  return r;
}

void TAskOptionFrm::AddListItem(const QString& Value, bool OptionEnabled, bool OptionChecked) {
  BackgroundScroll->SetVisible(true);
  OptionGrp->Items()->Add(Value);
  const int index = OptionGrp->ButtonCount() - 1;
  TRadioButton* b = OptionGrp->Buttons(index);
  b->SetEnabled(OptionEnabled);
  if (OptionEnabled && OptionChecked && !FDefaultChecked) {
    OptionGrp->SetItemIndex(index);
    FDefaultChecked = true;
  }
  if (!SecondaryOptionGrp->Visible())
    b->OnDblClick = [this](TObject*) {
      if (FEnableDblClick) OkBtn->Click();
    };
}

void TAskOptionFrm::AddSecondaryListItem(const QString& Value, bool OptionEnabled, bool OptionChecked) {
  BackgroundScroll->SetVisible(true);
  SecondaryOptionGrp->SetVisible(true);
  SecondaryOptionGrp->Items()->Add(Value);
  const int index = SecondaryOptionGrp->ButtonCount() - 1;
  SecondaryOptionGrp->Buttons(index)->SetEnabled(OptionEnabled);
  if (OptionEnabled && OptionChecked && !FSecondaryDefaultChecked) {
    SecondaryOptionGrp->SetItemIndex(index);
    FSecondaryDefaultChecked = true;
  }
}

void TAskOptionFrm::AddEditListItem(const QString& Value, int EditType, bool Pakollinen, const QString& Default) {
  EditGrp->SetVisible(true);
  BackgroundScroll->SetVisible(true);
  TQuorEdit* field = nullptr;
  switch (EditType) {
    case 0: field = new TQuorEdit(EditGrp); break;
    case 1: field = new TQuorNumEdit(EditGrp); break;
    case 4: field = new TQuorPvmEdit(EditGrp); break;
    default:
      throw Exception(Format(QStringLiteral("AddEditListItem: FieldType %d not suppported"), {EditType}));
  }
  const int before = static_cast<int>(EditFields().size());
  field->SetParent(EditGrp);
  field->SetCaption(Value);
  field->SetData(EditType == 4 ? PvmTextToRaw(Default) : StrToRaw(Default));
  field->SetPakollinen(Pakollinen);
  // A required field shows its mark only after the first OK that found it
  // empty.
  field->SetPaintPakollinenColor(false);
  const int left = ScaleByDpi(7);
  field->SetBounds(left, ScaleByDpi(18 + 40 * before), EditGrp->Width() - 2 * left, field->Height());
  field->SetAnchors(TAnchors{akLeft, akTop, akRight});
}

void TAskOptionFrm::AddEditListItem(const QString& Value, int EditType, bool Pakollinen, int Default) {
  AddEditListItem(Value, EditType, Pakollinen, Default == 0 ? QString() : QString::number(Default));
}

void TAskOptionFrm::AddOption(const QString& Value) {
  auto* box = new TCheckBox(this);
  box->SetCaption(Value);
  const int left = ScaleByDpi(10);
  box->SetBounds(left, box->Top(), ClientWidth() - 2 * left, box->Height());
  box->SetAnchors(TAnchors{akLeft, akTop, akRight});
  box->SetParent(this);
  FOptiot.push_back(box);
}

void TAskOptionFrm::ChooseFirstEnabled(TRadioGroup* Grp) {
  for (int i = 0; i < Grp->ButtonCount(); ++i)
    if (Grp->Buttons(i)->Enabled()) {
      Grp->SetItemIndex(i);
      return;
    }
}

void TAskOptionFrm::DoShow() {
  OkBtn->SetCaption(LocText(10, QStringLiteral("Ok")));
  CancelBtn->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  if (!FDefaultChecked) ChooseFirstEnabled(OptionGrp);
  if (!FSecondaryDefaultChecked) ChooseFirstEnabled(SecondaryOptionGrp);

  FHelp->SetBubbleDirection(FHelpDirection);
  int y = FHelp->Top();
  if (FHelp->Visible() && FHelpDirection != bdTop) y += FHelp->Height() + ScaleByDpi(4);

  if (BackgroundScroll->Visible()) {
    BackgroundScroll->SetTop(y);
    const int scrollTop = y;
    int inner = 0;
    int tab = 0;
    for (TAskOptionSectionGrp s : FSectionsOrder) {
      TWinControl* c = s == aosOptionGrp ? static_cast<TWinControl*>(OptionGrp)
                       : s == aosSecondaryOptionGrp ? static_cast<TWinControl*>(SecondaryOptionGrp)
                                                    : static_cast<TWinControl*>(EditGrp);
      c->SetTabOrder(tab++);
      if (!c->Visible()) continue;
      if (auto* grp = dynamic_cast<TRadioGroup*>(c)) {
        const int options = grp->ButtonCount();
        grp->SetTop(inner);
        inner += ScaleByDpi(4);
        const int h = (options + 1) * ScaleByDpi(20);
        grp->SetHeight(h);
        inner += options <= AskOptionVisibleOptions ? h : (AskOptionVisibleOptions + 1) * ScaleByDpi(20);
      } else {
        EditGrp->SetTop(inner);
        inner += ScaleByDpi(4);
        const int h = ScaleByDpi(18) + static_cast<int>(EditFields().size()) * ScaleByDpi(40) + ScaleByDpi(4);
        EditGrp->SetHeight(h);
        inner += h;
      }
    }
    // The section tops run inside the box from 0; the box is as high as
    // the visible part of its sections.
    BackgroundScroll->SetHeight(inner);
    y = scrollTop + inner;
  }
  for (TCheckBox* box : FOptiot) {
    box->SetTop(y);
    y += box->Height() + ScaleByDpi(2);
  }
  if (FHelp->Visible() && FHelpDirection == bdTop) {
    FHelp->SetTop(y + ScaleByDpi(2));
    y += FHelp->Height();
  }
  SetClientHeight(y + OkBtn->Height() + ScaleByDpi(20));
  BackgroundScroll->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  Constraints().SetMinWidth(Width());
  Constraints().SetMinHeight(Height());
  CenterForm(this, Screen->ActiveForm());
  TForm::DoShow();
  if (!FSectionsOrder.empty()) {
    const TAskOptionSectionGrp first = FSectionsOrder.front();
    TWinControl* c = first == aosOptionGrp ? static_cast<TWinControl*>(OptionGrp)
                     : first == aosSecondaryOptionGrp ? static_cast<TWinControl*>(SecondaryOptionGrp)
                                                      : static_cast<TWinControl*>(EditGrp);
    if (c->CanFocus()) c->SetFocus();
  }
}

void TAskOptionFrm::OkBtnClick(TObject*) {
  bool valid = true;
  if (EditGrp->Visible()) {
    for (TCaptionControl* c : EditFields()) {
      if (c->Pakollinen() && c->GetData().isEmpty()) valid = false;
      c->SetPaintPakollinenColor(true);
      c->Invalidate();
    }
  }
  if (valid) {
    SetModalResult(mrOk);
    return;
  }
  ShowOptionMessage(LocText(31509, QStringLiteral("Täytä kaikki pakolliset tiedot")),
                    LocText(4515, QStringLiteral("Tiedonsiirto")), nullptr, 0, false, IDI_ASTERISK, this);
}

void TAskOptionFrm::CancelBtnClick(TObject*) { SetModalResult(mrCancel); }

int KysyVaihtoehto(const QString& Caption, const QString& ListCaption, TStrings*& List, TCustomForm* Owner,
                   bool FreeList, const std::vector<int>& DisabledIndexes) {
  int result = -1;
  auto* f = new TAskOptionFrm(Application);
  f->SetCaption(Caption);
  f->SetListCaption(ListCaption);
  int w = f->OptionGrp->Width();
  TCanvas measure;
  measure.Font()->Assign(*f->Font());
  if (List) {
    for (int i = 0; i < List->Count(); ++i) {
      const bool disabled = std::find(DisabledIndexes.begin(), DisabledIndexes.end(), i) != DisabledIndexes.end();
      f->AddListItem(List->Strings(i), !disabled, false);
      w = std::max(w, measure.TextWidth(List->Strings(i)) + ScaleByDpi(32));
    }
  }
  if (w > f->OptionGrp->Width()) f->SetWidth(f->Width() + w - f->OptionGrp->Width());
  if (FreeList) {
    delete List;
    List = nullptr;
  }
  CenterForm(f, Owner);
  try {
    if (f->ShowModal() == mrOk) result = f->Result();
  } catch (...) {
    if (!Application->Terminated()) f->Release();
    throw;
  }
  if (!Application->Terminated()) f->Release();
  return result;
}

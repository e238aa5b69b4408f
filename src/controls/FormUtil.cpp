/*
 * Keeps one program-wide state, a default font and a set of parked anchors, beside helpers that
 * place forms and find them from a control. The state is a function-local static, made on first
 * use and reached through FormUtilState. StoreAnchors and RestoreAnchors share that single store,
 * so one form has to be restored before another is stored.
 */
#include "controls/FormUtil.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

namespace {
struct TFormUtilState {
  QString FontName;
  int FontSize = 0;
  TAnchorsStorage Anchors;
};
TFormUtilState& FormUtilState() {
  static TFormUtilState s;
  return s;
}
}  // namespace

QString DefaultFontName() { return FormUtilState().FontName; }
int DefaultFontSize() { return FormUtilState().FontSize; }
void SetDefaultFont(const QString& Name, int Size) {
  FormUtilState().FontName = Name;
  FormUtilState().FontSize = Size;
}
TAnchorsStorage& AnchorsStorage() { return FormUtilState().Anchors; }
void FreeFormUtil() {
  FormUtilState().FontName.clear();
  FormUtilState().Anchors.clear();
}

void CenterForm(TCustomForm* Form, TCustomForm* Owner) {
  if (!Form) return;
  TMonitor m;
  int left, top;
  if (Owner) {
    m = Screen->MonitorFromWindow(Owner);
    const TRect o = Owner->ScreenBoundsRect();
    // A form 400 wide over an owner at left 100 and 800 wide lands at 100 + (800 - 400) / 2 = 300.
    left = o.Left + (o.Width() - Form->Width()) / 2;
    top = o.Top + (o.Height() - Form->Height()) / 2;
  } else {
    m = Screen->MonitorFromWindow(Form);
    left = m.Left() + (m.Width() - Form->Width()) / 2;
    top = m.Top() + (m.Height() - Form->Height()) / 2;
  }
  if (left < m.Left() || left > m.Left() + m.Width()) left = m.Left();
  if (top < m.Top() || top > m.Top() + m.Height()) top = m.Top();
  Form->SetBounds(left, top, Form->Width(), Form->Height());
}

void ApplyDefaultFont(TCustomForm* Form) {
  if (!Form) return;
  if (!DefaultFontName().isEmpty()) Form->Font()->SetName(DefaultFontName());
  if (DefaultFontSize() > 0) Form->Font()->SetSize(DefaultFontSize());
}

// The search starts at the parent, so a form passed in does not find itself; SetParentFormEnabled
// starts at the control and does.
TCustomForm* FindParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  for (TWinControl* p = Control->Parent(); p; p = p->Parent())
    if (auto* f = dynamic_cast<TCustomForm*>(p)) return f;
  return nullptr;
}

void SetParentFormEnabled(TControl* Control, bool Enabled) {
  for (TControl* c = Control; c; c = c->Parent())
    if (auto* f = dynamic_cast<TCustomForm*>(c)) {
      f->SetEnabled(Enabled);
      return;
    }
}

void StoreAnchors(TCustomForm* Form) {
  TAnchorsStorage& store = AnchorsStorage();
  store.resize(static_cast<size_t>(Form->ComponentCount()));
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(Form->Components(i));
    if (!c || c->Name().isEmpty()) continue;
    store[static_cast<size_t>(i)] = {c->Name(), c->Anchors()};
    // With only left and top anchors a control keeps its place and size while the form is resized.
    c->SetAnchors(TAnchors{akLeft, akTop});
  }
}

void RestoreAnchors(TCustomForm* Form) {
  for (const TAnchorsStorageEntry& e : AnchorsStorage()) {
    if (e.Name.isEmpty()) continue;
    // Looked up by name, so a component freed since StoreAnchors is passed over.
    if (auto* c = dynamic_cast<TControl*>(Form->FindComponent(e.Name))) c->SetAnchors(e.Anchors);
  }
}

TPanel* LuoPohjaPaneeli(TComponent* Omistaja, TWinControl* Isanta, TAlign Asento) {
  auto* p = LuoKontrolli<TPanel>(Omistaja, Isanta, Asento);
  p->SetBevelOuter(bvNone);
  p->SetShowCaption(false);
  return p;
}

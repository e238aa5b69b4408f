/*
 * Passes a copy, cut or paste to the control's own clipboard method, chosen by its run-time type.
 * The three types are tried in turn; a null pointer fails each cast, so it is ignored like any
 * other control.
 */
#include "platform/ClipboardMessage.h"

#include "platform/Grids.h"
#include "platform/StdCtrls.h"

namespace {

template <class T>
void Send(T* Target, TClipboardMessage Message) {
  switch (Message) {
    case TClipboardMessage::Copy: Target->CopyToClipboard(); break;
    case TClipboardMessage::Cut: Target->CutToClipboard(); break;
    case TClipboardMessage::Paste: Target->PasteFromClipboard(); break;
  }
}

}  // namespace

void SendClipboardMessage(TWinControl* Control, TClipboardMessage Message) {
  if (auto* e = dynamic_cast<TCustomEdit*>(Control))
    Send(e, Message);
  else if (auto* cb = dynamic_cast<TCustomComboBox*>(Control))
    Send(cb, Message);
  else if (auto* g = dynamic_cast<TCustomGrid*>(Control))
    Send(g, Message);
}

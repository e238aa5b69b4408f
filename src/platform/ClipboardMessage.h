// The clipboard messages of the original (copy, cut and paste sent to a
// window): an edit, a combo box's edit part and a grid's in-place editor
// act on them; any other control ignores them.
#pragma once

class TWinControl;

enum class TClipboardMessage { Copy, Cut, Paste };

void SendClipboardMessage(TWinControl* Control, TClipboardMessage Message);

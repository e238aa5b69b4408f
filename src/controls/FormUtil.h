// Placement of dialogs over the window that opened them, the program-wide
// default font, a control's form, and parking a form's anchors.
#pragma once

#include <QString>
#include <vector>

#include "controls/LargeFonts.h"
#include "platform/Controls.h"

class TCustomForm;
class TPanel;

// A window that shows record cards: the field controls of one without a
// card editor stay as their caption control leaves them.
class TKorttiIkkuna {
 public:
  virtual ~TKorttiIkkuna() = default;
  virtual bool OnKorttiEditori() const = 0;
};

// The default font of the client settings (empty name / size <= 0: none).
QString DefaultFontName();
int DefaultFontSize();
void SetDefaultFont(const QString& Name, int Size);

struct TAnchorsStorageEntry {
  QString Name;
  TAnchors Anchors;
};
using TAnchorsStorage = std::vector<TAnchorsStorageEntry>;
// The one program-wide anchor store.
TAnchorsStorage& AnchorsStorage();
// Releases the font name and the anchor store (program end).
void FreeFormUtil();

// Centres Form over Owner (or on its own monitor without one), kept on
// the monitor's left and top edges.
void CenterForm(TCustomForm* Form, TCustomForm* Owner);
void ApplyDefaultFont(TCustomForm* Form);
TCustomForm* FindParentForm(const TControl* Control);
void SetParentFormEnabled(TControl* Control, bool Enabled);
void StoreAnchors(TCustomForm* Form);
void RestoreAnchors(TCustomForm* Form);

// A control made by code: owned by Omistaja, put on Isanta and aligned
// (alNone leaves its bounds to the caller).
template <class T>
T* LuoKontrolli(TComponent* Omistaja, TWinControl* Isanta, TAlign Asento = alNone) {
  auto* c = new T(Omistaja);
  c->SetParent(Isanta);
  if (Asento != alNone) c->SetAlign(Asento);
  return c;
}
// A named control made by code at design bounds (pixels at 96 dpi, scaled
// here), then put on Isanta.
template <class T>
T* LuoNimetty(TComponent* Omistaja, TWinControl* Isanta, const QString& Nimi, int Vasen, int Yla, int Leveys,
              int Korkeus) {
  auto* c = new T(Omistaja);
  c->SetName(Nimi);
  c->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(Yla), ScaleByDpi(Leveys), ScaleByDpi(Korkeus));
  c->SetParent(Isanta);
  return c;
}
// A plain panel that only lays out others: no bevel, no caption.
TPanel* LuoPohjaPaneeli(TComponent* Omistaja, TWinControl* Isanta, TAlign Asento);

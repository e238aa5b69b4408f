// Input as a person gives it, through QTest's mouse and key events at the
// place a person clicks: a control's middle, a menu entry's middle.
#pragma once

#include <QString>

class QMenu;
class TCheckListBox;
class TComboBox;
class TControl;
class TCustomForm;
class TWinControl;

namespace syote {

// A left click in the middle of the control (or at X, Y of its client
// area when given).
void Klikkaa(TControl* Control, int X = -1, int Y = -1);
// Focuses the control with a click, selects what it holds and types the
// text over it.
void Kirjoita(TWinControl* Control, const QString& Teksti);
// A key with its press and release to the control that has the focus in
// the form (the form itself when none has).
void Nappain(TCustomForm* Form, int QtKey);
// Opens the entry Ylavalikko of the form's menu bar with a click and clicks
// its entry Komento; false when either is missing.
bool ValitseValikosta(TCustomForm* Form, const QString& Ylavalikko, const QString& Komento);
// Clicks the entry of an open menu; false when it has none of that text.
bool KlikkaaValikossa(QMenu* Menu, const QString& Komento);
// Clicks the check box of row Rivi of a check list (scrolled into view
// first, as a person would): the style's check-indicator rectangle.
void KlikkaaRuutua(TCheckListBox* Lista, int Rivi);
// Picks the entry of that text from the combo's list with the mouse
// (testsupport::ValitseListasta); false when the list has none.
bool ValitseLuettelosta(TComboBox* Combo, const QString& Teksti);

}  // namespace syote

// Numbered list controls filled from search hits, and read back as hits.
// Each filler empties the control and appends one item per hit (text and
// card number). The list box fills inside one update of its items; the
// check-list (enhctrls.h) and combo boxes are disabled while they fill and
// then get their former state back. Each hit's text is emptied once the
// control has its copy (the list box's only without KeepTexts), so that a
// reply's texts are not held twice.
#pragma once

#include "controls/enhctrls.h"
#include "session/Hakukutsu.h"

void TaytaNumListBox(TPikaHakuOsumat& Lista, TNumListBox* Box, bool KeepTexts);
void TaytaNumComboBox(TPikaHakuOsumat& Lista, TNumComboBox* Box);
// The selected items of a multi-select list box, in list order, as hits.
void ValitutOsumat(TPikaHakuOsumat& Lista, TNumListBox* Box);

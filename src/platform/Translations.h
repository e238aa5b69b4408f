// Qt's own texts (standard buttons, file, colour and font dialogs, edit
// menus) in the program's language, from Qt's translation catalogues.
#pragma once

#include <QString>

// "fi", "sv", "de" (any language Qt has a catalogue for); "en" or an empty
// code goes back to Qt's English. False when no catalogue was found (the
// texts stay English then).
bool LoadQtTranslations(const QString& language);
// The language loaded last ("en" when none).
QString QtTranslationsLanguage();

// The printable message list behind the session layer's ShowMessageList:
// the lines become a one-column printout (title, date and time, one row per
// line) that the preview window shows, from where the user can print it.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "session/MessageListService.h"

class TSafeStringList;
class TTulostusTaulu;

// Shows a laid-out printout modally (the print preview window).
using TMessageListPreview = std::function<void(TTulostusTaulu& Taulu)>;

// The one-column list for a page PageWidth wide and PageHeight high
// (hundredths of a millimetre). Markup at the start of a line: "# ", "## "
// and "### " make a bold heading of 14, 12 or 11 points; "**" makes the
// text up to the next "**" a highlighted (red) row.
std::unique_ptr<TTulostusTaulu> BuildMessageListPrintout(const QString& Title, const TSafeStringList& Lines,
                                                         int PageWidth, int PageHeight);

// Builds the list for GlobalPrinter's page and shows it with Preview. With
// moPortrait or moLandscape, and with moAuto when the widest line does not
// fit, the printer turns for the list and back afterwards.
void ShowMessageListPrintout(const QString& Title, const TSafeStringList& Lines, TMessageOrientation Orientation,
                             const TMessageListPreview& Preview);

// Makes ShowMessageList show the printable list through Preview; an empty
// Preview puts back what was there before the first install.
void InstallMessageList(TMessageListPreview Preview);

/*
 * Shows server message lines to the user: after an optional question about a long list, the
 * session services take over the display.
 */
#include "session/MessageListService.h"

#include "session/SessioPalvelut.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Format.h"
#include "platform/Interaction.h"

void ShowMessageList(const QString& Title, const TSafeStringList* Lines, int32_t Limit,
                     TMessageOrientation Orientation) {
  if (!Lines || Lines->Count() == 0) return;
  if (Limit > 0 && Lines->Count() > Limit) {
    // A list of exactly Limit lines passes unasked: with Limit 100, 101 lines bring the question.
    const QString kysymys =
        Format(LocText(5694, QStringLiteral("Viestejä on %d. Haluatko nähdä ne kaikki?")), {Lines->Count()});
    if (ShowMessageBox(kysymys, LocText(5693, QStringLiteral("Serveri lähetti yli 100 viestiä")),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  SessioPalvelut().NaytaViestiLista(Title, *Lines, Orientation);
}

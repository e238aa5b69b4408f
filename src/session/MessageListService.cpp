#include "session/MessageListService.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Format.h"
#include "platform/Interaction.h"

namespace {

TShowMessageListHook& Hook() {
  static TShowMessageListHook hook;
  return hook;
}

}  // namespace

void ShowMessageList(const QString& Title, const TSafeStringList* Lines, int32_t Limit,
                     TMessageOrientation Orientation) {
  if (!Lines || Lines->Count() == 0) return;
  if (Limit > 0 && Lines->Count() > Limit) {
    const QString kysymys =
        Format(LocText(5694, QStringLiteral("Viestejä on %d. Haluatko nähdä ne kaikki?")), {Lines->Count()});
    if (ShowMessageBox(kysymys, LocText(5693, QStringLiteral("Serveri lähetti yli 100 viestiä")),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  if (Hook()) {
    Hook()(Title, *Lines, Orientation);
    return;
  }
  QStringList rivit;
  for (int i = 0; i < Lines->Count(); ++i) rivit << Lines->Get(i);
  ShowMessageBox(rivit.join(QLatin1Char('\n')), Title, MB_OK | MB_ICONWARNING);
}

TShowMessageListHook SetShowMessageListHook(TShowMessageListHook Value) {
  TShowMessageListHook old = std::move(Hook());
  Hook() = std::move(Value);
  return old;
}

// Every public header of the layer, in one unit: domain code that includes
// them must not pull in Qt Widgets or QPainter (compile time and coupling).
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/CategoryPanels.h"
#include "platform/CheckLst.h"
#include "platform/Clipboard.h"
#include "platform/CodePages.h"
#include "platform/ComCtrls.h"
#include "platform/Component.h"
#include "platform/Controls.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/FrameControl.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/HttpClient.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/MonthCal.h"
#include "platform/NativeLibrary.h"
#include "platform/Object.h"
#include "platform/ScrollBox.h"
#include "platform/Set.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "platform/TcpClient.h"
#include "platform/Threads.h"
#include "platform/Timers.h"
#include "platform/Types.h"
#include "platform/Zlib.h"

#include <gtest/gtest.h>

namespace {

#ifdef QTWIDGETSGLOBAL_H
// The macro is the include guard of a base header that the Qt Widgets headers pull in, so it is
// defined here if an include above reached Qt Widgets, even indirectly.
constexpr bool kWidgetsIncluded = true;
#else
constexpr bool kWidgetsIncluded = false;
#endif
#ifdef QPAINTER_H
// The same test for qpainter.h, by its own include guard.
constexpr bool kPainterIncluded = true;
#else
constexpr bool kPainterIncluded = false;
#endif

// The answers are fixed by the preprocessor where the guards are tested, so a header counts only
// if it is included above that point. Keeping them as constants lets a broken rule show as a
// failed test, with the two causes told apart, and not as a build error.
TEST(PublicHeadersTest, KeepQtWidgetsAndPainterOut) {
  EXPECT_FALSE(kWidgetsIncluded);
  EXPECT_FALSE(kPainterIncluded);
}

}  // namespace

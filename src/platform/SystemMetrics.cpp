/*
 * Answers window-metric queries from the current Qt style, the primary screen and the application
 * font, with fixed pixel values for borders, edges, frames and the double-click area.
 */
#include "platform/SystemMetrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>

int GetSystemMetrics(int index) {
  QStyle* style = QApplication::style();
  // The fallback counts only when there is no style; a value the style does return is passed on as
  // it is, even 0.
  const auto metric = [style](QStyle::PixelMetric m, int fallback) {
    return style ? style->pixelMetric(m) : fallback;
  };
  QScreen* screen = QGuiApplication::primaryScreen();
  switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 0;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 0;
    // The available geometry leaves out space the desktop reserves, such as panels, so it can be
    // smaller than the full screen size above.
    case SM_CXFULLSCREEN: return screen ? screen->availableGeometry().width() : 0;
    case SM_CYFULLSCREEN: return screen ? screen->availableGeometry().height() : 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
      return metric(QStyle::PM_ScrollBarExtent, 17);
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return metric(QStyle::PM_ScrollBarSliderMin, 17);
    case SM_CYCAPTION: return metric(QStyle::PM_TitleBarHeight, 23);
    // Multiplying before dividing keeps the integer result: the fallback gives 23 * 3 / 4 = 69 / 4
    // = 17, while 3 / 4 taken first would be 0.
    case SM_CYSMCAPTION: return metric(QStyle::PM_TitleBarHeight, 23) * 3 / 4;
    case SM_CYMENU: return metric(QStyle::PM_MenuBarItemSpacing, 0) + QFontMetrics(QApplication::font()).height() + 8;
    // The edges of the original's 3-D frames.
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
      return metric(QStyle::PM_LargeIconSize, 32);
    case SM_CXSMICON:
    case SM_CYSMICON:
      return metric(QStyle::PM_SmallIconSize, 16);
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXDRAG:
    case SM_CYDRAG:
      return QApplication::startDragDistance();
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return metric(QStyle::PM_IndicatorWidth, 13);
    default: return 0;
  }
}

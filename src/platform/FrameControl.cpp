/*
 * Paints check boxes, radio buttons and three-state boxes through the application's Qt style,
 * singly or as a sheet of twelve. DrawFrameControl filters the request and passes the canvas's
 * painter to DrawButton, which turns the state bits into a Qt style option. LoadSystemBitmap fills
 * its cells through the same path, so a change in DrawButton shows in both.
 */
#include "platform/FrameControl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <memory>

#include "platform/Graphics.h"
#include "platform/GraphicsQt.h"

namespace framecontrol {

bool DrawButton(QPainter* p, const QRect& r, unsigned state) {
  QStyle* style = QApplication::style();
  if (!p || !style || r.width() <= 0 || r.height() <= 0) return false;
  const bool radio = (state & DFCS_BUTTONRADIO) != 0;
  QStyleOptionButton opt;
  opt.rect = r;
  opt.palette = QApplication::palette();
  opt.state = QStyle::State_None;
  if (!(state & DFCS_INACTIVE)) opt.state |= QStyle::State_Enabled;
  if (state & DFCS_PUSHED) opt.state |= QStyle::State_Sunken;
  // The third mark needs both bits: 0x0408 gives NoChange, 0x0400 gives On, and 0x0008 alone is
  // Off.
  if (state & DFCS_CHECKED)
    opt.state |= !radio && (state & DFCS_BUTTON3STATE) ? QStyle::State_NoChange : QStyle::State_On;
  else
    opt.state |= QStyle::State_Off;
  if (!(state & DFCS_INACTIVE)) opt.palette.setCurrentColorGroup(QPalette::Active);
  else opt.palette.setCurrentColorGroup(QPalette::Disabled);
  // The canvas keeps using this painter, so whatever the style sets on it must be undone.
  p->save();
  style->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, p, nullptr);
  p->restore();
  return true;
}

}  // namespace framecontrol

bool DrawFrameControl(TCanvas* canvas, const TRect& r, unsigned type, unsigned state) {
  if (!canvas || type != DFC_BUTTON) return false;
  // The low byte must be exactly one kind: 0x0604 passes as a radio button, 0x000C is refused.
  if ((state & 0xFF) != DFCS_BUTTONCHECK && (state & 0xFF) != DFCS_BUTTONRADIO && (state & 0xFF) != DFCS_BUTTON3STATE)
    return false;
  return framecontrol::DrawButton(canvas->Painter(), ToQRect(r), state);
}

std::unique_ptr<TBitmap> LoadSystemBitmap(int id) {
  if (id != OBM_CHECKBOXES) return nullptr;
  QStyle* style = QApplication::style();
  const int w = style ? style->pixelMetric(QStyle::PM_IndicatorWidth) : 13;
  const int h = style ? style->pixelMetric(QStyle::PM_IndicatorHeight) : 13;
  auto bmp = std::make_unique<TBitmap>(4 * w, 3 * h);
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBtnFace);
  // A new bitmap starts white; this puts the button face behind the marks.
  c->FillRect(TRect(0, 0, 4 * w, 3 * h));
  const unsigned rows[3] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
  const unsigned cols[4] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
  // With 13-pixel boxes, row 1, column 3 covers (39, 13)-(52, 26) with state 0x0604.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      DrawFrameControl(c, TRect(col * w, row * h, (col + 1) * w, (row + 1) * h), DFC_BUTTON, rows[row] | cols[col]);
  return bmp;
}

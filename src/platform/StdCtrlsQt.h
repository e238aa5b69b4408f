// Qt side of the standard controls, for the layer's own .cpp files only.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

#include "platform/ControlsQt.h"
#include "platform/GraphicsQt.h"
#include "platform/StdCtrls.h"

// Paints the items of list and combo boxes through the control while it
// draws its items itself.
class TItemDelegate : public QStyledItemDelegate {
 public:
  explicit TItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  std::function<bool()> Active;
  std::function<void(QPainter*, int, const TRect&, TOwnerDrawState)> Paint;
  std::function<int(int)> Measure;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Owner-draw state of a view item.
TOwnerDrawState OwnerDrawState(const QStyleOptionViewItem& option);

// Colours of a control into a Qt widget's palette: Color as the base (for
// editors) or window colour, Font.Color as its text.
void ApplyControlColors(QWidget* widget, TColor color, TColor fontColor, bool base);
// The same for a control's own colours, once it has its widget.
void ApplyControlColors(TControl& control, bool base);

// The height of a line of text in a font.
int FontLineHeight(const TFont& font);

// Draws an item the owner-draw way: the canvas set up as the original does
// (highlight colours for selected items), clipped to the item, draw called,
// a focus rectangle for the focused item.
void PaintOwnerItem(TCanvas* canvas, QPainter* painter, const TControl* control, const TRect& rect,
                    TOwnerDrawState state, const std::function<void()>& draw);

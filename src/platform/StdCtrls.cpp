/*
 * Implements the standard controls, from labels and edits to list boxes and the scroll bar, most
 * of the work being to keep a control and its Qt widget in step. Properties live in the control's
 * fields and are pushed to the widget when it is made and after a setter. User actions come back
 * through Qt signals or overridden event handlers into virtual methods, which call the On...
 * events. The line lists of memos, combo boxes and list boxes are adapters that read and write the
 * widget itself. Flags and counters such as FInternal mark the code's own changes, so that they
 * are not reported as the user's.
 */
#include "platform/StdCtrls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextBlock>
#include <limits>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/Menus.h"
#include "platform/StdCtrlsQt.h"

// ---------------------------------------------------------------------------
// Shared helpers

TOwnerDrawState OwnerDrawState(const QStyleOptionViewItem& option) {
  // Translates Qt's item state into the owner-draw set. A disabled item gets both odDisabled and
  // odGrayed, so a handler may test either.
  TOwnerDrawState s;
  if (option.state & QStyle::State_Selected) s.Include(odSelected);
  if (!(option.state & QStyle::State_Enabled)) {
    s.Include(odDisabled);
    s.Include(odGrayed);
  }
  if (option.state & QStyle::State_HasFocus) s.Include(odFocused);
  if (option.checkState == Qt::Checked) s.Include(odChecked);
  return s;
}

// Draws one row. Without an Active callback, or when it answers no, Qt's own delegate draws;
// otherwise the control's Paint callback does, in a rectangle that starts after the check box
// where the list has one. An exception from the owner's code ends here at the application's
// handler, because the caller is Qt's painting, which must not be left by an exception.
void TItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!Active || !Active()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  try {
    TRect r = FromQRect(option.rect);
    // A check list's box stays the list's own, as on the original
    // platform: the owner draws the item right of it.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
      const QWidget* w = option.widget;
      QStyle* st = w ? w->style() : QApplication::style();
      QStyleOptionViewItem box = opt;
      box.rect = st->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
      // The copied state may carry a check flag already. All three are cleared first, so that the
      // style finds exactly one of them set.
      box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
      box.state |= opt.checkState == Qt::Checked            ? QStyle::State_On
                   : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                            : QStyle::State_Off;
      // The strip from the row's left edge up to the owner's part is cleared with the base colour,
      // and the owner's rectangle starts where the strip ends. With the row at 0 and the box's
      // right edge at 15 the strip covers 0 to 17 and the owner draws from 18.
      painter->fillRect(QRect(option.rect.left(), option.rect.top(), box.rect.right() + 3 - option.rect.left(),
                              option.rect.height()),
                        opt.palette.base());
      st->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
      r.Left = box.rect.right() + 3;
    }
    Paint(painter, index.row(), r, OwnerDrawState(option));
  } catch (...) {
    Application->HandleException(nullptr);
  }
}

// An owner-drawn row takes the height Measure gives, even one below Qt's; for a standard row
// Measure can only raise Qt's height, and without it Qt's stands. The width is Qt's in each case.
// An active delegate calls Measure without testing it, so the two callbacks have to be set
// together.
QSize TItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  if (Active && Active()) {
    s.setHeight(Measure(index.row()));
  } else if (Measure) {
    // A standard line is as high as the control says its lines are: the
    // font's line leaves no room above Å, Ä and Ö, whose dots were cut.
    s.setHeight(std::max(s.height(), Measure(index.row())));
  }
  return s;
}

// Writes the control's colours into the widget's palette. base is for edits and lists, which paint
// Text on Base; the others paint on Window and Button. The work starts from the widget's present
// palette, so the roles not named here keep their colours.
void ApplyControlColors(QWidget* widget, TColor color, TColor fontColor, bool base) {
  if (!widget) return;
  QPalette pal = widget->palette();
  const QColor c = ToQColor(color);
  const QColor t = ToQColor(fontColor);
  // The colours hold while the control is enabled. A disabled one looks
  // it, as the original platform draws it: grey text, and an edit on the
  // window colour turns to the face colour, so that a field the user may
  // not change reads as such.
  const QColor harmaa = ToQColor(clGrayText);
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    if (base) {
      pal.setColor(g, QPalette::Base, c);
      pal.setColor(g, QPalette::Text, t);
    } else {
      pal.setColor(g, QPalette::Window, c);
      pal.setColor(g, QPalette::Button, c);
    }
    pal.setColor(g, QPalette::WindowText, t);
    pal.setColor(g, QPalette::ButtonText, t);
  }
  if (base) {
    // The swap is for the standard window colour alone: an edit the form has made red stays red
    // when it is disabled, and only its text turns grey.
    pal.setColor(QPalette::Disabled, QPalette::Base, color == clWindow ? ToQColor(clBtnFace) : c);
    pal.setColor(QPalette::Disabled, QPalette::Text, harmaa);
  } else {
    pal.setColor(QPalette::Disabled, QPalette::Window, c);
    pal.setColor(QPalette::Disabled, QPalette::Button, c);
  }
  pal.setColor(QPalette::Disabled, QPalette::WindowText, harmaa);
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, harmaa);
  widget->setPalette(pal);
}

void ApplyControlColors(TControl& control, bool base) {
  // A control without a widget is passed over rather than given one for the sake of its colours.
  // The WidgetCreated methods call this again, so colours set earlier are not lost.
  if (control.HandleAllocated()) ApplyControlColors(control.Widget(), control.Color(), control.Font()->Color(), base);
}

int FontLineHeight(const TFont& font) { return QFontMetrics(ToQFont(font)).height(); }

// Lends the control's canvas to Qt's painter for one row: clips to the row, presets font, brush
// and pen from the control or the selection, runs draw and then adds the focus frame. The combo
// box and the list box both paint through it, so a drawing handler finds the same canvas state in
// either.
void PaintOwnerItem(TCanvas* canvas, QPainter* painter, const TControl* control, const TRect& rect,
                    TOwnerDrawState state, const std::function<void()>& draw) {
  painter->save();
  painter->setClipRect(ToQRect(rect));
  canvas->BeginPaint(painter);
  canvas->Font()->Assign(*control->Font());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Pen()->SetColor(control->Font()->Color());
  if (state.Contains(odSelected)) {
    canvas->Brush()->SetColor(clHighlight);
    canvas->Font()->SetColor(clHighlightText);
  } else {
    canvas->Brush()->SetColor(control->Color());
  }
  try {
    draw();
    // Drawn after the row's content, so that the background the owner fills cannot cover the
    // frame. A handler that draws its own focus is served by odNoFocusRect.
    if (state.Contains(odFocused) && !state.Contains(odNoFocusRect)) canvas->DrawFocusRect(rect);
  } catch (...) {
    // Both ways out must end the painting and restore the painter. Otherwise a throwing handler
    // would leave the canvas between BeginPaint and EndPaint, and the rows drawn next clipped to
    // this one.
    canvas->EndPaint();
    painter->restore();
    throw;
  }
  canvas->EndPaint();
  painter->restore();
}

namespace {
// An object is stored in an item as a plain integer, so the widget neither owns nor deletes it. An
// item without data reads back as null, since an empty QVariant gives 0.
QVariant ObjectData(TObject* o) { return QVariant::fromValue(reinterpret_cast<quintptr>(o)); }
TObject* DataObject(const QVariant& v) { return reinterpret_cast<TObject*>(v.value<quintptr>()); }

Qt::Alignment QtHAlign(TAlignment a) {
  switch (a) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// Where s goes in a sorted list (after equal ones), case-insensitive.
template <class Getter>
int SortedPosition(int count, const QString& s, Getter get) {
  // Binary search for the first entry greater than s; the entries must already be in this order.
  // For b in a, b, b, d: lo 0 and hi 4 give mid 2, a b, so lo becomes 3; mid 3 is d, so hi becomes
  // 3, and the result 3 lies after the equal ones.
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (QString::localeAwareCompare(get(mid).toLower(), s.toLower()) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

[[noreturn]] void ListIndexError(int index) {
  throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
}  // namespace

// ---------------------------------------------------------------------------
// TCustomLabel

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  // Sized to its text once it has a parent, a text or a font: measured now,
  // a new label would load the default font, which few labels keep.
  FUnmeasured = true;
  // Raised so that a resize caused by SetAutoSize is not taken for a width the program asked for:
  // SetBounds records FSetWidth only while the flag is down.
  FAdjusting = true;
  SetAutoSize(true);
  FAdjusting = false;
}

void TCustomLabel::SetParent(TWinControl* parent) {
  // The base class comes first, so that the label is measured with its parent in place. This makes
  // up for the measurement the constructor put off; a label already measured is left alone.
  TGraphicControl::SetParent(parent);
  if (FUnmeasured && parent) AdjustToText();
}

void TCustomLabel::SetBounds(int left, int top, int width, int height) {
  // FSetWidth remembers the width asked for from outside and ignores the widths that measuring
  // produces. A label set to 200 and shrunk to its 80-pixel text therefore wraps at 200, not at
  // 80, when word wrap is turned on later.
  if (!FAdjusting) FSetWidth = width;
  TGraphicControl::SetBounds(left, top, width, height);
}

void TCustomLabel::AdjustToText() {
  // Has to be cleared before AdjustSize, because CanAutoSize refuses to measure while it is set.
  // The former value of FAdjusting is put back, not false, so that a nested call does not end the
  // protection of the outer one.
  FUnmeasured = false;
  const bool was = FAdjusting;
  FAdjusting = true;
  AdjustSize();
  FAdjusting = was;
}

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::SetAlignment(TAlignment a) {
  FAlignment = a;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout l) {
  FLayout = l;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool v) {
  // Wrapping decides how the size is found, so the label is measured again before it is repainted.
  // The alignment and layout setters only move the text inside the bounds and repaint.
  FWordWrap = v;
  AdjustToText();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
  FTransparent = v;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v) {
  FShowAccelChar = v;
  AdjustToText();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  FFocusControl = control;
}

namespace {
// A label's accelerator moves the focus to its control, when that can take it.
bool FocusByAccel(QChar ch, const QString& caption, bool showAccelChar, TWinControl* target) {
  // Returns whether the key was used. A caption drawn without accelerators, a target that is
  // missing or one that cannot take the focus gives false and leaves the key to the caller.
  if (!target || !showAccelChar || !IsAccel(ch, caption) || !target->CanFocus()) return false;
  target->SetFocus();
  return true;
}

// Qt's own mnemonic would take Alt+letter before the form's shortcuts;
// the form hands accelerators out itself (DialogChar), so the button only
// shows the underline.
void SetButtonText(QAbstractButton* b, const QString& caption) {
  b->setText(caption);
  // setText derives a shortcut from an & in the caption, so the clearing must come after it, and
  // again with each new caption.
  b->setShortcut(QKeySequence());
}
}  // namespace

bool TCustomLabel::DialogChar(QChar ch) {
  return Enabled() && FocusByAccel(ch, Caption(), FShowAccelChar, FFocusControl);
}

void TCustomLabel::Notification(TComponent* component, bool inserted) {
  TGraphicControl::Notification(component, inserted);
  // The focus control is borrowed, not owned. The pointer is dropped when that component is
  // reported as removed, so that a later accelerator does not call into it.
  if (!inserted && component == FFocusControl) FFocusControl = nullptr;
}

// Used for both the measuring and the drawing call in Paint, so that the text breaks and expands
// its tabs alike in both. A difference would put bottom and centred text at the wrong height.
unsigned TCustomLabel::DrawFlags() const {
  unsigned f = DT_EXPANDTABS;
  if (FWordWrap) f |= DT_WORDBREAK;
  if (!FShowAccelChar) f |= DT_NOPREFIX;
  if (FAlignment == taRightJustify) f |= DT_RIGHT;
  if (FAlignment == taCenter) f |= DT_CENTER;
  return f;
}

void TCustomLabel::Paint() {
  TCanvas* c = Canvas();
  const TRect client = ClientRect();
  if (!FTransparent) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(client);
  }
  c->Brush()->SetStyle(bsClear);
  QString text = Caption();
  TRect r = client;
  // The vertical layout is made by moving the rectangle's top. The text is measured on copies, as
  // DT_CALCRECT changes the rectangle it is given. With a client 40 high and text 16 high dy is
  // 24: bottom text starts 24 down, centred text 12. Text higher than the client gives a negative
  // dy and starts above it.
  if (FLayout != tlTop) {
    TRect calc = client;
    QString t = text;
    c->DrawText(t, calc, DrawFlags() | DT_CALCRECT);
    const int dy = client.Height() - calc.Height();
    r.Top += FLayout == tlBottom ? dy : dy / 2;
  }
  if (!Enabled()) c->Font()->SetColor(clGrayText);
  c->DrawText(text, r, DrawFlags());
}

void TCustomLabel::TextChanged() {
  AdjustToText();
  Invalidate();
}

void TCustomLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustToText();
}

// Finds the size that fits the caption. Without wrapping both dimensions come from the text; with
// wrapping the width is given and only the height follows. The result is kept in FMeasured with
// all the values it was made from, so a repeated call with the same text, font and wrap width
// needs no font metrics.
bool TCustomLabel::CanAutoSize(int& newWidth, int& newHeight) {
  if (FUnmeasured) return false;
  QString text = Caption();
  // An empty caption, or a lone & that stripping would leave empty, is measured as a space, so
  // that the label keeps the height of one line instead of collapsing.
  if (text.isEmpty() || (FShowAccelChar && text == QStringLiteral("&"))) text += QLatin1Char(' ');
  if (FShowAccelChar) text = StripHotkey(text);
  // Sizing to the text keeps the width that was set; a set width wins.
  if (FWordWrap && FAdjusting) newWidth = FSetWidth;
  // 0 means no wrapping in the stored measurement. A wrapping label is therefore measured at 1
  // pixel or more, or the two cases could be taken for each other.
  const int wrap = FWordWrap ? std::max(1, newWidth) : 0;
  const TFont& f = *Font();
  // Packs style, pitch and quality into one integer, so that one comparison covers them: the style
  // mask from bit 0, the pitch from bit 8, the quality from bit 12. No style, pitch 2 and quality
  // 1 give 0x1200.
  const int flags = static_cast<int>(f.Style().ToMask()) | (static_cast<int>(f.Pitch()) << 8) |
                    (static_cast<int>(f.Quality()) << 12);
  TMeasure& m = FMeasured;
  if (wrap != m.Wrap || text != m.Text || f.Height() != m.FontHeight || f.PixelsPerInch() != m.FontPpi ||
      flags != m.FontFlags || f.Name() != m.FontName) {
    // The metrics need a Qt font made from the control's, which is the costly part that the
    // comparison above avoids. Anything new that affects the text's size has to join that
    // comparison, or a stale size is returned.
    const QFontMetrics fm(ToQFont(f));
    const QRect r = FWordWrap ? fm.boundingRect(QRect(0, 0, wrap, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, text)
                              : fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, text);
    m = TMeasure{text, f.Name(), f.Height(), f.PixelsPerInch(), flags, wrap, r.width(), r.height()};
  }
  if (!FWordWrap) newWidth = m.Width;
  newHeight = m.Height;
  return true;
}

// ---------------------------------------------------------------------------
// TStaticText

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
  FControlStyle.Exclude(csAcceptsControls);
  SetBounds(0, 0, 65, 17);
}

QWidget* TStaticText::CreateWidget() {
  auto* l = new QLabel();
  l->setTextFormat(Qt::PlainText);
  return l;
}

// Pushes text, alignment and margins into the label. The margins hold the text clear of the border
// and the bevel and, at the top, leave room for accents. The label's size hint counts them, so
// where a method also adjusts the size, Apply comes first and AdjustSize second.
void TStaticText::Apply() {
  auto* l = static_cast<QLabel*>(Widget());
  l->setText(FShowAccelChar ? StripHotkey(Caption()) : Caption());
  l->setAlignment(QtHAlign(FAlignment) | Qt::AlignTop);
  l->setWordWrap(FWordWrap);
  // The border and the bevel inside it are drawn by PaintBevel round the
  // text (a frame of the label's own would move with the accents' room).
  l->setFrameStyle(QFrame::NoFrame);
  const int edge = BevelOffset() + BevelEdgeSize();
  l->setContentsMargins(edge, edge + AccentRoom(l->font()), edge, edge);
  if (FBorderStyle != sbsNone) HookBevelPainter();
}

void TStaticText::BevelChanged() {
  Apply();
  AdjustSize();
}

// The border takes one pixel on each side and the bevel starts inside it. PaintBevel draws exactly
// that pixel, so the two have to change together.
int TStaticText::BevelOffset() const { return FBorderStyle == sbsNone ? 0 : 1; }

// Draws the one-pixel border and then lets the base class add the bevel within it. Top and left
// take a, bottom and right z; the latter are painted last and so own the corners they share with
// the former. In the sunken style the dark edges lie at the top left, which makes the surface look
// pressed in.
void TStaticText::PaintBevel(QPainter& painter) {
  if (FBorderStyle != sbsNone) {
    // A single border is a line in the window-frame colour; a sunken one
    // is shaded.
    const QRect r = Widget()->rect();
    const QColor a = ToQColor(FBorderStyle == sbsSingle ? clWindowFrame : clBtnShadow);
    const QColor z = ToQColor(FBorderStyle == sbsSingle ? clWindowFrame : clBtnHighlight);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), a);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), a);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), z);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), z);
  }
  TWinControl::PaintBevel(painter);
}

void TStaticText::WidgetCreated() {
  TWinControl::WidgetCreated();
  Widget()->setAutoFillBackground(true);
  ApplyControlColors(*this, false);
  Apply();
}

void TStaticText::ColorChanged() {
  TWinControl::ColorChanged();
  ApplyControlColors(*this, false);
}

void TStaticText::FontChanged() {
  TWinControl::FontChanged();
  ApplyControlColors(*this, false);
  if (Widget()) Apply();
  AdjustSize();
}

void TStaticText::SetAlignment(TAlignment a) {
  FAlignment = a;
  Apply();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle s) {
  FBorderStyle = s;
  Apply();
}

void TStaticText::SetShowAccelChar(bool v) {
  FShowAccelChar = v;
  Apply();
}

void TStaticText::SetWordWrap(bool v) {
  FWordWrap = v;
  Apply();
  AdjustSize();
}

void TStaticText::SetFocusControl(TWinControl* control) {
  FFocusControl = control;
}

bool TStaticText::DialogChar(QChar ch) {
  return Enabled() && FocusByAccel(ch, Caption(), FShowAccelChar, FFocusControl);
}

void TStaticText::Notification(TComponent* component, bool inserted) {
  TWinControl::Notification(component, inserted);
  if (!inserted && component == FFocusControl) FFocusControl = nullptr;
}

void TStaticText::TextChanged() {
  Apply();
  AdjustSize();
}

bool TStaticText::CanAutoSize(int& newWidth, int& newHeight) {
  // The label's hint already covers the text, its wrapping and the contents margins set in Apply,
  // so nothing is added here.
  const QSize s = Widget()->sizeHint();
  newWidth = s.width();
  newHeight = s.height();
  return true;
}

// ---------------------------------------------------------------------------
// TCustomGroupBox

namespace {

// The frame runs through the middle of the caption's line and the caption
// sits on it 8 pixels from the left, as the forms were laid out for: the
// controls placed just under the caption stay inside the frame (the style's
// own box starts its frame below the whole caption line).
class TGroupBoxWidget : public QGroupBox {
 public:
  explicit TGroupBoxWidget(TCustomGroupBox* c) : FControl(c) {}

 protected:
  // The box given the focus keeps it, as the original's box does; Qt's box
  // would pass it on to a control inside.
  void focusInEvent(QFocusEvent* e) override {
    // QWidget's handler keeps the focus on the box, and is used only while the form names this
    // very box as its active control. A focus that arrives otherwise goes Qt's way, to a control
    // inside.
    const TCustomForm* form = GetParentForm(FControl);
    if (form && form->ActiveControl() == FControl)
      QWidget::focusInEvent(e);
    else
      QGroupBox::focusInEvent(e);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFontMetrics fm(font());
    const QString text = StripHotkey(title());
    const int lineHeight = fm.height();
    // The stand-in faces draw the capitals' accents above their line: the
    // caption keeps that room below the box's top edge, else "Ä" loses its
    // dots and a box at a window's top looks cut.
    const int room = text.isEmpty() ? 0 : AccentRoom(font());
    // The frame's upper line, level with the middle of the caption: with 3 pixels of accent room
    // and a line height of 16 it lies at 3 + 8 - 1 = 10. Without a caption the frame starts at 0
    // and uses the whole height.
    const int top = text.isEmpty() ? 0 : room + lineHeight / 2 - 1;
    const QColor back = palette().color(backgroundRole());
    // The frame colour is the background made darker, not a fixed one, so it follows the colour
    // the form gives the box.
    p.setPen(back.darker(112));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(QRect(0, top, width() - 1, height() - top - 1));
    if (text.isEmpty()) return;
    // Eight pixels stay free on either side: a box 100 wide leaves at most 84 for the caption. A
    // narrower box than 16 gives 0, never a negative width.
    const int w = std::min(fm.horizontalAdvance(text), std::max(0, width() - 16));
    const QRect label(8, room, w, lineHeight);
    // The patch reaches 2 pixels past the caption on both sides and covers the frame line there,
    // which makes the gap the text stands in. It must come after the frame and before the text.
    p.fillRect(label.adjusted(-2, 0, 2, 0), palette().brush(backgroundRole()));
    p.setClipRect(label);
    style()->drawItemText(&p, label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, palette(), isEnabled(), text,
                          QPalette::WindowText);
  }

 private:
  TCustomGroupBox* FControl;
};

}  // namespace

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

QWidget* TCustomGroupBox::CreateWidget() {
  auto* g = new TGroupBoxWidget(this);
  g->setTitle(Caption());
  g->setAutoFillBackground(true);
  return g;
}

void TCustomGroupBox::WidgetCreated() {
  TWinControl::WidgetCreated();
  ApplyControlColors(*this, false);
}

void TCustomGroupBox::ColorChanged() {
  TWinControl::ColorChanged();
  ApplyControlColors(*this, false);
}

void TCustomGroupBox::FontChanged() {
  TWinControl::FontChanged();
  ApplyControlColors(*this, false);
}

// A box not yet shown takes its caption when its widget is made.
void TCustomGroupBox::TextChanged() {
  if (HandleAllocated()) static_cast<QGroupBox*>(Widget())->setTitle(Caption());
}

void TCustomGroupBox::AdjustClientRect(TRect& rect) const {
  // The caption's line at the top, a frame of two pixels around. The line
  // is measured only when there is something to place below it: a new box
  // is aligned before it has a parent, in a font it may never show.
  if (ControlCount() > 0) rect.Top += FontLineHeight(*Font());
  rect.Inflate(-2, -2);
}

// ---------------------------------------------------------------------------
// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  FControlStyle.Exclude(csAcceptsControls);
  SetColor(clWindow);
  SetTabStop(true);
  SetWantKeys(DLGC_WANTCHARS | DLGC_WANTARROWS);
}

TCustomEdit::~TCustomEdit() = default;

QString TCustomEdit::GetText() const { return WidgetText(); }

// Sets the text on the program's behalf. The case rule is applied before the comparison, so a text
// that differs only by what the rule changes counts as the same, and then nothing happens: no
// Change, and FModified stays as it is. FSettingText exempts the new text from the length check in
// WidgetTextChanged.
void TCustomEdit::SetText(const QString& s) {
  const QString t = CaseOf(s);
  if (t == WidgetText()) return;
  FSettingText = true;
  try {
    SetWidgetText(t);
  } catch (...) {
    FSettingText = false;
    throw;
  }
  FSettingText = false;
  // Cleared only after the widget was written, because a memo's contentsChange handler sets it
  // during the write.
  FModified = false;
}

QString TCustomEdit::CaseOf(const QString& s) const {
  switch (FCharCase) {
    case ecUpperCase: return s.toUpper();
    case ecLowerCase: return s.toLower();
    default: return s;
  }
}

// Runs when the widget reports a changed text, typed or set. It refuses text over the limit,
// enforces the case rule, records the outcome in FLastText and calls Change. Its own writes to the
// widget report back here; FApplyingCase stops those calls, and the comparison with FLastText
// drops a second report of the same text.
void TCustomEdit::WidgetTextChanged() {
  if (FApplyingCase) return;
  const QString t = WidgetText();
  if (t == FLastText) return;
  // The limit is compared in the program's units, where a memo's line break counts as two
  // characters. With a limit of 5 the five widget characters of ab, break, cd count as 6 and are
  // refused.
  if (FMaxLength > 0 && !FSettingText && HandleAllocated() && !qobject_cast<QLineEdit*>(Widget()) &&
      FromWidgetPos(static_cast<int>(t.size())) > FMaxLength) {
    // Typing past the limit is refused (line edits limit themselves).
    int start = 0, length = 0;
    GetSelection(start, length);
    FApplyingCase = true;
    SetWidgetText(FLastText);
    // The last accepted text comes back as a whole. The caret stays where the typing left it, held
    // within the shorter text.
    SetSelection(std::min(start, static_cast<int>(FLastText.size())), 0);
    FApplyingCase = false;
    return;
  }
  if (FCharCase != ecNormal && CaseOf(t) != t) {
    int start = 0, length = 0;
    // Replacing the whole text loses the caret and the selection in the widget, so they are read
    // before the write and set again after it.
    GetSelection(start, length);
    FApplyingCase = true;
    SetWidgetText(CaseOf(t));
    SetSelection(start, length);
    FApplyingCase = false;
  }
  // Read back from the widget, as the case rule may just have replaced t. FLastText is up to date
  // before Change runs, so a handler that sets the text again is compared with the right value.
  FLastText = WidgetText();
  Change();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::SetReadOnly(bool v) {
  FReadOnly = v;
  ApplyOptions();
}

void TCustomEdit::SetMaxLength(int v) {
  FMaxLength = std::max(0, v);
  ApplyOptions();
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
  FCharCase = c;
  const QString t = WidgetText();
  // A text already there is converted at once. It goes straight to the widget instead of through
  // SetText, which would also clear FModified.
  if (CaseOf(t) != t) SetWidgetText(CaseOf(t));
}

void TCustomEdit::SetBorderStyle(TBorderStyle s) {
  FBorderStyle = s;
  ApplyOptions();
}

// GetSelection and SetSelection work in the widget's positions, where a line break is one
// character. FromWidgetPos and ToWidgetPos translate to and from the program's positions, where a
// memo's break counts as two.
int TCustomEdit::SelStart() const {
  int start = 0, length = 0;
  GetSelection(start, length);
  return FromWidgetPos(start);
}

void TCustomEdit::SetSelStart(int v) { SetSelection(ToWidgetPos(std::max(0, v)), 0); }

int TCustomEdit::SelLength() const {
  int start = 0, length = 0;
  GetSelection(start, length);
  // Both ends are translated and then subtracted, since a break inside the selection counts
  // double: a, break, b selected from the start is 3 long in the widget and 4 here.
  return FromWidgetPos(start + length) - FromWidgetPos(start);
}

void TCustomEdit::SetSelLength(int v) {
  int start = 0, length = 0;
  GetSelection(start, length);
  // The length is added to the start in program units and the sum translated, because the number
  // of widget characters it covers depends on the breaks lying in between.
  const int from = FromWidgetPos(start);
  SetSelection(start, ToWidgetPos(from + std::max(0, v)) - start);
}

QString TCustomEdit::SelText() const {
  int start = 0, length = 0;
  GetSelection(start, length);
  QString s = WidgetText().mid(start, length);
  // A memo hands out its breaks as CR LF, as its GetText does, so the length of the result agrees
  // with SelLength.
  if (dynamic_cast<const TMemo*>(this)) s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return s;
}

// Replaces the selection by rebuilding the text and writing it back whole. The caret goes behind
// the inserted part, counted after CR LF was folded to LF: x, CR LF, y inserted at 4 is 3
// characters in the widget and leaves the caret at 7.
void TCustomEdit::SetSelText(const QString& s) {
  int start = 0, length = 0;
  GetSelection(start, length);
  QString ins = s;
  ins.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QString t = WidgetText();
  t.replace(start, length, ins);
  SetWidgetText(CaseOf(t));
  SetSelection(start + static_cast<int>(ins.size()), 0);
}

void TCustomEdit::SelectAll() { SetSelection(0, static_cast<int>(WidgetText().size())); }

void TCustomEdit::DefaultKeyDown(TVirtualKey key, TShiftState shift) {
  // Plain Ctrl+A selects all; with Shift or Alt held as well, the combination is not handled here.
  if (key == 'A' && shift.Contains(ssCtrl) && !shift.Contains(ssShift) && !shift.Contains(ssAlt)) SelectAll();
}

void TCustomEdit::ClearSelection() { SetSelText(QString()); }

void TCustomEdit::CopyToClipboard() {
  // The Qt class is asked for at run time, so that one body serves both the line edit and the
  // memo's text edit. With any other widget the call does nothing.
  if (auto* le = qobject_cast<QLineEdit*>(Widget()))
    le->copy();
  else if (auto* te = qobject_cast<QPlainTextEdit*>(Widget()))
    te->copy();
}

void TCustomEdit::CutToClipboard() {
  if (FReadOnly) return;
  if (auto* le = qobject_cast<QLineEdit*>(Widget()))
    le->cut();
  else if (auto* te = qobject_cast<QPlainTextEdit*>(Widget()))
    te->cut();
}

void TCustomEdit::PasteFromClipboard() {
  if (FReadOnly) return;
  if (auto* le = qobject_cast<QLineEdit*>(Widget()))
    le->paste();
  else if (auto* te = qobject_cast<QPlainTextEdit*>(Widget()))
    te->paste();
}

bool TCustomEdit::CanUndo() const {
  QWidget* w = const_cast<TCustomEdit*>(this)->Widget();
  if (auto* le = qobject_cast<QLineEdit*>(w)) return le->isUndoAvailable();
  if (auto* te = qobject_cast<QPlainTextEdit*>(w)) return te->document()->isUndoAvailable();
  return false;
}

void TCustomEdit::Undo() {
  if (auto* le = qobject_cast<QLineEdit*>(Widget()))
    le->undo();
  else if (auto* te = qobject_cast<QPlainTextEdit*>(Widget()))
    te->undo();
}

void TCustomEdit::WidgetCreated() {
  TWinControl::WidgetCreated();
  ApplyOptions();
  ApplyControlColors(*this, true);
}

void TCustomEdit::ColorChanged() {
  TWinControl::ColorChanged();
  ApplyControlColors(*this, true);
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  ApplyControlColors(*this, true);
}

// ---------------------------------------------------------------------------
// TEdit

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) { SetBounds(0, 0, 121, 21); }

QWidget* TEdit::CreateWidget() {
  auto* le = new QLineEdit();
  // QLineEdit stops at 32767 characters by default. The limit is lifted before the pending text
  // goes in, or a longer one would be cut.
  le->setMaxLength(std::numeric_limits<int>::max());
  // Set before the signals are connected: the text was reported when the program set it and must
  // not count as a change again now.
  le->setText(FPendingText);
  FPendingText.clear();
  QObject::connect(le, &QLineEdit::textChanged, le, [this](const QString&) {
    if (!EventsSilenced()) WidgetTextChanged();
  });
  // textChanged comes for the program's changes too, textEdited only for the user's. That is why
  // this one marks the text as modified.
  QObject::connect(le, &QLineEdit::textEdited, le, [this](const QString&) { FModified = true; });
  return le;
}

QLineEdit* TEdit::LineEdit() const { return static_cast<QLineEdit*>(const_cast<TEdit*>(this)->Widget()); }

// An edit that is never shown (an option kept on a hidden panel, say)
// holds its text without a line edit; the line edit takes it when made.
QString TEdit::WidgetText() const { return HandleAllocated() ? LineEdit()->text() : FPendingText; }

void TEdit::SetWidgetText(const QString& s) {
  if (HandleAllocated()) {
    LineEdit()->setText(s);
    return;
  }
  // As the line edit would: cut to the limit, report only a change.
  const QString t = FMaxLength > 0 ? s.left(FMaxLength) : s;
  if (t == FPendingText) return;
  FPendingText = t;
  // Without a line edit no signal will follow, so the change is reported by hand. FPendingText is
  // stored first, as WidgetTextChanged reads the text through WidgetText.
  WidgetTextChanged();
}

void TEdit::GetSelection(int& start, int& length) const {
  QLineEdit* le = LineEdit();
  // Qt gives -1 as the start when nothing is selected; the caret's position then serves as the
  // start, with length 0.
  if (le->hasSelectedText()) {
    start = le->selectionStart();
    length = static_cast<int>(le->selectedText().size());
  } else {
    start = le->cursorPosition();
    length = 0;
  }
}

void TEdit::SetSelection(int start, int length) {
  QLineEdit* le = LineEdit();
  const int n = static_cast<int>(le->text().size());
  // start is brought into the text first and length then into what remains: in a text of 10, start
  // 8 with length 5 becomes 8 and 2. Negative values become 0.
  start = std::clamp(start, 0, n);
  length = std::clamp(length, 0, n - start);
  if (length > 0)
    le->setSelection(start, length);
  else {
    le->deselect();
    le->setCursorPosition(start);
  }
}

void TEdit::ApplyOptions() {
  if (!HandleAllocated()) {
    // The rest waits for the line edit; a new limit cuts the text now, as
    // the line edit's would.
    if (FMaxLength > 0 && FPendingText.size() > FMaxLength) SetWidgetText(FPendingText.left(FMaxLength));
    return;
  }
  QLineEdit* le = LineEdit();
  le->setReadOnly(FReadOnly);
  // A limit of 0 means none. Qt has no such value, so the largest int takes its place.
  le->setMaxLength(FMaxLength > 0 ? FMaxLength : std::numeric_limits<int>::max());
  le->setFrame(FBorderStyle != bsNone);
  // The text keeps clear of the bevel round it.
  const int e = BevelEdgeSize();
  le->setTextMargins(e, e, e, e);
  le->setEchoMode(FPasswordChar.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TEdit::SetPasswordChar(QChar c) {
  FPasswordChar = c;
  ApplyOptions();
}

// Like the text, the hint of an edit not yet shown waits for its line edit.
void TEdit::SetTextHint(const QString& s) {
  FTextHint = s;
  if (HandleAllocated()) ApplyTextHint();
}

void TEdit::WidgetCreated() {
  TCustomEdit::WidgetCreated();
  // The flag belongs to the line edit, not to the control. Left standing from a former widget, it
  // would keep the new one from being connected.
  FTextHintConnected = false;  // a new line edit
  if (!FTextHint.isEmpty()) ApplyTextHint();
}

void TEdit::ApplyTextHint() {
  QLineEdit* le = LineEdit();
  le->setPlaceholderText(FTextHint);
  // Qt draws the placeholder in the palette's placeholder colour; italic
  // only while it shows.
  auto paivita = [le]() {
    QFont f = le->font();
    f.setItalic(le->text().isEmpty() && !le->placeholderText().isEmpty());
    le->setFont(f);
  };
  // One connection per line edit is enough, as the lambda reads the hint from the widget when it
  // runs. Connecting at each new hint would repeat the font change at each key.
  if (!FTextHintConnected) {
    FTextHintConnected = true;
    QObject::connect(le, &QLineEdit::textChanged, le, paivita);
  }
  // Called once by hand, since setting a hint changes no text and so brings no signal.
  paivita();
}

bool TEdit::CanAutoSize(int&, int& newHeight) {
  const int h = FontLineHeight(*Font());
  // A framed edit gets a quarter of the line and 4 pixels on top of it: a line of 16 gives 16 + 4
  // + 4 = 24. The bevel is added above and below. The width is left as the caller had it.
  newHeight = (FBorderStyle == bsNone ? h : h + h / 4 + 4) + 2 * BevelEdgeSize();
  return true;
}

int TEdit::BevelOffset() const {
  if (FBorderStyle == bsNone || !HandleAllocated()) return 0;
  QLineEdit* le = LineEdit();
  QStyleOptionFrame o;
  o.initFrom(le);
  // The bevel starts inside the frame the style draws, and its width is asked from the style for
  // this very widget instead of assumed. Without a line edit the answer is 0.
  return le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, le);
}

void TEdit::DoEnter() {
  // A focus that came with a mouse press selects nothing, because the press is about to place the
  // caret. Reached otherwise, the whole text is selected, and before the base class's handling, so
  // that what runs there can still change the selection.
  if (FAutoSelect && !(Widget()->hasFocus() && QApplication::mouseButtons())) SelectAll();
  TCustomEdit::DoEnter();
}

// ---------------------------------------------------------------------------
// TMemo

// The memo's lines over its text: the last line break does not start a
// line of its own, lines added at the end bring their own break.
class TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TMemo* memo) : FMemo(memo) {}
  QStringList Lines() const {
    const QString t = FMemo->WidgetText();
    if (t.isEmpty()) return {};
    // A text ending in a break splits into one piece too many: a, break, b, break gives a, b and
    // an empty string, which is dropped. The same two lines without the last break also count as
    // two. The split is done anew at each access, so the lines are never older than the text.
    QStringList l = t.split(QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n'))) l.removeLast();
    return l;
  }
  int Count() const override { return static_cast<int>(Lines().size()); }
  QString Get(int index) const override {
    const QStringList l = Lines();
    if (index < 0 || index >= l.size()) ListIndexError(index);
    return l[index];
  }
  void Put(int index, const QString& s) override {
    QStringList l = Lines();
    if (index < 0 || index >= l.size()) ListIndexError(index);
    l[index] = Clean(s);
    // Whether the text ended in a break is carried over, so that replacing a line neither adds nor
    // loses the last one.
    Store(l, FMemo->WidgetText().endsWith(QLatin1Char('\n')));
  }
  void Insert(int index, const QString& s) override {
    QStringList l = Lines();
    if (index < 0 || index > l.size()) ListIndexError(index);
    // A line put at the end brings its own break, whatever the text ended with: c added to a,
    // break, b gives three lines and a break after c. In any other place the old ending is kept.
    const bool atEnd = index == l.size();
    l.insert(index, Clean(s));
    Store(l, atEnd || FMemo->WidgetText().endsWith(QLatin1Char('\n')));
  }
  void Delete(int index) override {
    QStringList l = Lines();
    if (index < 0 || index >= l.size()) ListIndexError(index);
    l.removeAt(index);
    // When the only line goes, the text becomes empty and not a lone break, which would read as
    // one empty line.
    Store(l, !l.isEmpty() && FMemo->WidgetText().endsWith(QLatin1Char('\n')));
  }
  void Clear() override { FMemo->SetText(QString()); }

 private:
  static QString Clean(QString s) {
    // CR LF is folded before the lone CR; the other way round each CR LF would turn into two
    // breaks. A string with breaks in it is stored as one entry but read back as several lines.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
  }
  void Store(const QStringList& l, bool trailingBreak) {
    QString t = l.join(QLatin1Char('\n'));
    if (trailingBreak && !l.isEmpty()) t += QLatin1Char('\n');
    FMemo->Widget();
    // Written only when something differs, because setPlainText resets the caret and the undo
    // history even for an equal text.
    if (t != FMemo->WidgetText()) FMemo->SetWidgetText(FMemo->CaseOf(t));
  }
  TMemo* FMemo;
};

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoStrings>(this)) {
  SetBounds(0, 0, 185, 89);
  UpdateWantKeys();
}

TMemo::~TMemo() = default;

QWidget* TMemo::CreateWidget() {
  auto* te = new QPlainTextEdit();
  QObject::connect(te, &QPlainTextEdit::textChanged, te, [this] {
    if (!EventsSilenced()) WidgetTextChanged();
  });
  // Reported for the program's writes as well as for typing. SetText clears FModified again after
  // its write, and the rewrites made by WidgetTextChanged are left out through FApplyingCase.
  QObject::connect(te->document(), &QTextDocument::contentsChange, te, [this](int, int removed, int added) {
    if ((removed || added) && !FApplyingCase) FModified = true;
  });
  return te;
}

// Mouse input goes to the viewport.
QWidget* TMemo::ClientWidget() { return TextEdit()->viewport(); }

void TMemo::WidgetCreated() {
  TCustomEdit::WidgetCreated();
  // The viewport is a widget of its own inside the text edit and receives the mouse there, so it
  // needs a hook too.
  HookWidget(TextEdit()->viewport());
}

QString TMemo::GetText() const {
  QString t = TCustomEdit::GetText();
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return t;
}

void TMemo::SetText(const QString& s) {
  QString t = s;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  TCustomEdit::SetText(t);
}

QPlainTextEdit* TMemo::TextEdit() const { return static_cast<QPlainTextEdit*>(const_cast<TMemo*>(this)->Widget()); }

QString TMemo::WidgetText() const { return TextEdit()->toPlainText(); }

void TMemo::SetWidgetText(const QString& s) {
  QString t = s;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  TextEdit()->setPlainText(t);
}

void TMemo::GetSelection(int& start, int& length) const {
  const QTextCursor c = TextEdit()->textCursor();
  start = c.selectionStart();
  length = c.selectionEnd() - c.selectionStart();
}

void TMemo::SetSelection(int start, int length) {
  QPlainTextEdit* te = TextEdit();
  const int n = static_cast<int>(te->toPlainText().size());
  start = std::clamp(start, 0, n);
  length = std::clamp(length, 0, n - start);
  QTextCursor c = te->textCursor();
  // The first call places caret and anchor together, the second moves the caret alone, which
  // leaves the span between them selected. With length 0 both stay at start and nothing is
  // selected.
  c.setPosition(start);
  c.setPosition(start + length, QTextCursor::KeepAnchor);
  te->setTextCursor(c);
}

// Walks the text until pos program characters are passed, a break counting as two. In ab, break,
// cd position 4 gives 3, the place of c. Position 3, in the middle of the break, also gives 3, and
// a position past the end gives the text's length.
int TMemo::ToWidgetPos(int pos) const {
  const QString t = WidgetText();
  int n = 0;
  qsizetype i = 0;
  for (; i < t.size() && n < pos; ++i) n += t[i] == QLatin1Char('\n') ? 2 : 1;
  return static_cast<int>(i);
}

// The opposite direction adds one for each break before pos: widget position 3 in ab, break, cd is
// program position 4.
int TMemo::FromWidgetPos(int pos) const {
  const QString t = WidgetText();
  return pos + static_cast<int>(QStringView(t).left(pos).count(QLatin1Char('\n')));
}

void TMemo::ApplyOptions() {
  QPlainTextEdit* te = TextEdit();
  te->setReadOnly(FReadOnly);
  // A bevel takes a plain frame of its width (of its and the sunken
  // border's), which PaintBevel draws over: the text and the scroll bars
  // stay inside it.
  if (const int e = BevelEdgeSize()) {
    te->setFrameStyle(QFrame::Box | QFrame::Plain);
    te->setLineWidth(e + BevelOffset());
  } else {
    te->setFrameStyle(FBorderStyle == bsNone ? QFrame::NoFrame : (QFrame::StyledPanel | QFrame::Sunken));
    te->setLineWidth(1);
  }
  te->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  const bool h = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  const bool v = FScrollBars == ssVertical || FScrollBars == ssBoth;
  // A bar is shown at all times or not at all: FScrollBars alone decides, not the length of the
  // text.
  te->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  te->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  te->setTabChangesFocus(!FWantTabs);
  // The document's option is read, changed in the alignment and set back, so that its other
  // defaults survive.
  QTextOption o = te->document()->defaultTextOption();
  o.setAlignment(QtHAlign(FAlignment));
  te->document()->setDefaultTextOption(o);
}

// Two pixels for the sunken border that PaintBevel draws outside a bevel. Without a bevel Qt's own
// frame is the border and no offset is needed. ApplyOptions adds the same value to the frame's
// line width, so the room matches what is painted.
int TMemo::BevelOffset() const { return FBorderStyle == bsNone || BevelEdgeSize() == 0 ? 0 : 2; }

void TMemo::PaintBevel(QPainter& painter) {
  if (BevelOffset() > 0) {
    // The sunken border outside the bevel, as the original's client edge.
    QRect r = TextEdit()->rect();
    const TColor colors[2][2] = {{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}};
    // Two frames of one pixel, one inside the other; r shrinks by a pixel on each side between
    // them. After both, 2 pixels are used, the value BevelOffset reports, and the base class's
    // bevel follows inside.
    for (const auto& c : colors) {
      const QColor a = ToQColor(c[0]), z = ToQColor(c[1]);
      painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), a);
      painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), a);
      painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), z);
      painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), z);
      r.adjust(1, 1, -1, -1);
    }
  }
  TCustomEdit::PaintBevel(painter);
}

void TMemo::UpdateWantKeys() {
  // Built up from the fields each time, so that turning an option off also drops its flag.
  unsigned want = DLGC_WANTCHARS | DLGC_WANTARROWS;
  if (FWantReturns) want |= DLGC_WANTALLKEYS;
  if (FWantTabs) want |= DLGC_WANTTAB;
  SetWantKeys(want);
}

void TMemo::SetScrollBars(TScrollStyle s) {
  FScrollBars = s;
  ApplyOptions();
}

void TMemo::SetWordWrap(bool v) {
  FWordWrap = v;
  ApplyOptions();
}

void TMemo::SetWantReturns(bool v) {
  FWantReturns = v;
  UpdateWantKeys();
}

void TMemo::SetWantTabs(bool v) {
  FWantTabs = v;
  // The wish for Tab has to reach two places: the flags that UpdateWantKeys sets and, through
  // ApplyOptions, Qt's text edit, which would otherwise move the focus at a Tab itself.
  UpdateWantKeys();
  ApplyOptions();
}

void TMemo::SetAlignment(TAlignment a) {
  FAlignment = a;
  ApplyOptions();
}

TPoint TMemo::CaretPos() const {
  const QTextCursor c = TextEdit()->textCursor();
  // X is the column and Y the line, both from 0. A block is a line of the text, so the extra rows
  // made by word wrap are not counted.
  return TPoint(c.positionInBlock(), c.blockNumber());
}

// ---------------------------------------------------------------------------
// Buttons

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  FControlStyle.Exclude(csAcceptsControls);
  // Qt's button reports the click; the layer's release would click twice.
  FControlStyle.Exclude(csClickEvents);
  FControlStyle.Exclude(csDoubleClicks);
  SetTabStop(true);
}

void TButtonControl::WidgetCreated() {
  TWinControl::WidgetCreated();
  ApplyControlColors(*this, false);
}

void TButtonControl::ColorChanged() {
  TWinControl::ColorChanged();
  ApplyControlColors(*this, false);
}

void TButtonControl::FontChanged() {
  TWinControl::FontChanged();
  ApplyControlColors(*this, false);
}

void TButtonControl::TextChanged() {
  // A button without a widget yet takes its caption when the widget is
  // made: a caption alone is no reason to make one.
  if (!HandleAllocated()) return;
  if (auto* b = qobject_cast<QAbstractButton*>(Widget())) SetButtonText(b, Caption());
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

QWidget* TButton::CreateWidget() {
  auto* b = new QPushButton();
  // Qt lets a button with auto-default become the default one by itself when it gets the focus.
  // That choice belongs to IsActive here.
  b->setAutoDefault(false);
  SetButtonText(b, Caption());
  QObject::connect(b, &QPushButton::clicked, b, [this] {
    // The click arrives inside Qt's signal delivery, so an exception is handed to the application
    // here instead of travelling through Qt's code.
    try {
      Click();
    } catch (...) {
      Application->HandleException(this);
    }
  });
  return b;
}

void TButton::WidgetCreated() {
  TButtonControl::WidgetCreated();
  UpdateDefaultLook();
}

void TButton::SetDefault(bool v) {
  FDefault = v;
  UpdateDefaultLook();
}

void TButton::UpdateDefaultLook() {
  if (!HandleAllocated()) return;
  // The default look goes to the button that Return would press, which need not be the one marked
  // Default. The comparison keeps an unchanged button from being set again.
  if (auto* b = qobject_cast<QPushButton*>(Widget()); b && b->isDefault() != IsActive()) b->setDefault(IsActive());
}

void TButton::Click() {
  // Set before the base class's Click, so that what runs there can still give the form another
  // result.
  if (TCustomForm* f = GetParentForm(this)) f->SetModalResult(FModalResult);
  TButtonControl::Click();
}

bool TButton::IsActive() const {
  // A button that is the form's active control takes Return over from the default one. With
  // another kind of control active, or without a form, the button marked Default has it.
  const TCustomForm* f = GetParentForm(this);
  if (f)
    if (auto* b = dynamic_cast<TButton*>(f->ActiveControl())) return b == this;
  return FDefault;
}

bool TButton::DialogChar(QChar ch) {
  // A push button clicks without taking the focus. The check box and the radio button take it
  // first and act only when they got it.
  if (!IsAccel(ch, Caption()) || !CanFocus()) return false;
  Click();
  return true;
}

bool TButton::HandleDialogKey(TVirtualKey key, TShiftState shift) {
  // Return and Escape count only without modifier keys. The result tells whether the key was used,
  // and a button that cannot take the focus lets it pass.
  if (!shift.Empty()) return false;
  if (((key == VK_RETURN && IsActive()) || (key == VK_ESCAPE && FCancel)) && CanFocus()) {
    Click();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// TCustomCheckBox

namespace {
// A check box or radio button without the 3-D look (Ctl3D off): the style's
// text and focus frame, and a flat box: a line in the window-frame colour
// round the window colour, the mark in the text colour.
void PaintFlatButton(QAbstractButton* b, bool radio) {
  QStylePainter p(b);
  QStyleOptionButton o;
  o.initFrom(b);
  o.text = b->text();
  o.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
  if (!radio && static_cast<QCheckBox*>(b)->checkState() == Qt::PartiallyChecked) o.state |= QStyle::State_NoChange;
  const bool enabled = b->isEnabled();
  QStyle* st = b->style();
  // The style is asked where box, label and focus frame go, so the flat look keeps the layout of
  // the normal one. Only the box and its mark are drawn by hand.
  const QRect box = st->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
  QStyleOptionButton label = o;
  label.rect = st->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
  p.drawControl(radio ? QStyle::CE_RadioButtonLabel : QStyle::CE_CheckBoxLabel, label);
  if (b->hasFocus()) {
    QStyleOptionFocusRect f;
    // Copies just the common part of the option, such as state and palette. The fields particular
    // to a button have no place in a focus option.
    f.QStyleOption::operator=(o);
    f.rect = st->subElementRect(radio ? QStyle::SE_RadioButtonFocusRect : QStyle::SE_CheckBoxFocusRect, &o, b);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
  }
  const QColor frame = ToQColor(enabled ? clWindowFrame : clBtnShadow);
  const QColor fill = ToQColor(enabled ? clWindow : clBtnFace);
  // A partly checked box counts as on and gets the same mark; the grey colour tells it from a
  // checked one.
  const QColor mark = ToQColor(enabled && !(o.state & QStyle::State_NoChange) ? clWindowText : clGrayText);
  const bool on = o.state & (QStyle::State_On | QStyle::State_NoChange);
  if (radio) {
    p.setPen(frame);
    p.setBrush(fill);
    // A pen one pixel wide draws the outline along the right and bottom edges outside the given
    // rectangle, so the rectangle is taken in by one to stay within the box.
    p.drawEllipse(box.adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing);
    if (on) {
      p.setPen(Qt::NoPen);
      p.setBrush(mark);
      // The radii are a fifth of the box each: a 13-pixel box gets a dot 5.2 pixels across.
      p.drawEllipse(QRectF(box).center(), box.width() / 5.0, box.height() / 5.0);
    }
    return;
  }
  // The border is what remains visible of a full box after the fill, one pixel smaller on each
  // side, is laid over it.
  p.fillRect(box, frame);
  p.fillRect(box.adjusted(1, 1, -1, -1), fill);
  if (on) {
    // The tick keeps 3 pixels from the box's edges. In a 13-pixel box that leaves 7 by 7, and the
    // line runs from (0, 3.5) over (2.8, 7) to (7, 0).
    const QRectF m = QRectF(box).adjusted(3, 3, -3, -3);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(mark, 1.6));
    p.drawPolyline(QPolygonF({QPointF(m.left(), m.top() + m.height() * 0.5),
                              QPointF(m.left() + m.width() * 0.4, m.bottom()),
                              QPointF(m.right(), m.top())}));
  }
}

// A button of the original takes its clicks over its whole bounds, also
// beside a short caption; Qt's only over the box and the text.
class TCheckBoxWidget : public QCheckBox {
 public:
  explicit TCheckBoxWidget(TCustomCheckBox* c) : FControl(c) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (FControl->Ctl3D())
      QCheckBox::paintEvent(e);
    else
      PaintFlatButton(this, false);
  }
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  // Qt calls this for a click and leaves the new state to it. The control's FState leads: Toggle
  // changes it, and ApplyState writes it back to the widget.
  void nextCheckState() override {
    try {
      FControl->Toggle();
    } catch (...) {
      Application->HandleException(FControl);
    }
  }

 private:
  TCustomCheckBox* FControl;
};

class TRadioWidget : public QRadioButton {
 public:
  // Qt's exclusion is turned off because SetChecked unchecks the other buttons itself, and because
  // Qt does not let the checked button of an exclusive group be unchecked.
  explicit TRadioWidget(TRadioButton* c) : FControl(c) { setAutoExclusive(false); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (FControl->Ctl3D())
      QRadioButton::paintEvent(e);
    else
      PaintFlatButton(this, true);
  }
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void nextCheckState() override {
    try {
      // A click can only check. On a button already checked SetChecked returns at once, so no
      // second Click follows.
      FControl->SetChecked(true);
    } catch (...) {
      Application->HandleException(FControl);
    }
  }

 private:
  TRadioButton* FControl;
};
}  // namespace

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

QWidget* TCustomCheckBox::CreateWidget() { return new TCheckBoxWidget(this); }

void TCustomCheckBox::WidgetCreated() {
  TButtonControl::WidgetCreated();
  auto* b = static_cast<QCheckBox*>(Widget());
  SetButtonText(b, Caption());
  ApplyState();
  // taLeftJustify puts the caption left of the box. Qt has no such setting for a check box, so the
  // layout is mirrored.
  b->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCustomCheckBox::ApplyState() {
  if (!HandleAllocated()) return;
  auto* b = static_cast<QCheckBox*>(Widget());
  // The third state is opened also for a grayed value the program sets while AllowGrayed is off,
  // and closed again with the next state.
  b->setTristate(FAllowGrayed || FState == cbGrayed);
  b->setCheckState(FState == cbChecked ? Qt::Checked : FState == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Both the user's clicks, by way of Toggle, and the program's assignments pass through here, so a
// change made by the program ends in Click as well. An equal value stops at the first line. The
// widget is updated before Click, so a handler sees control and widget agree.
void TCustomCheckBox::SetState(TCheckBoxState s) {
  if (s == FState) return;
  FState = s;
  ApplyState();
  Click();
}

void TCustomCheckBox::SetAllowGrayed(bool v) {
  FAllowGrayed = v;
  ApplyState();
}

void TCustomCheckBox::SetAlignment(TAlignment a) {
  FAlignment = a;
  if (HandleAllocated()) Widget()->setLayoutDirection(a == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

bool TCustomCheckBox::DialogChar(QChar ch) {
  if (!IsAccel(ch, Caption()) || !CanFocus()) return false;
  SetFocus();
  // SetFocus may not succeed, so the box toggles only when it really has the focus. The key counts
  // as used in either case.
  if (Focused()) Toggle();
  return true;
}

void TCustomCheckBox::Toggle() {
  // With AllowGrayed the round is unchecked, grayed, checked and back; without it grayed is left
  // out. A box that is grayed all the same goes to checked.
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

// ---------------------------------------------------------------------------
// TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

QWidget* TRadioButton::CreateWidget() { return new TRadioWidget(this); }

void TRadioButton::WidgetCreated() {
  TButtonControl::WidgetCreated();
  auto* b = static_cast<QRadioButton*>(Widget());
  SetButtonText(b, Caption());
  b->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
  ApplyChecked();
}

bool TRadioButton::DialogChar(QChar ch) {
  if (!IsAccel(ch, Caption()) || !CanFocus()) return false;
  SetFocus();
  if (Focused()) SetChecked(true);
  return true;
}

void TRadioButton::ApplyChecked() {
  if (HandleAllocated()) static_cast<QRadioButton*>(Widget())->setChecked(FChecked);
}

// Checking one button unchecks the others of its parent. Each of those gets SetChecked(false),
// which returns before the loop and the click, so only the newly checked button clicks, and it
// does so when the group is already in order. Unchecking a button leaves the rest as they are and
// may leave the group without a checked one.
void TRadioButton::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  ApplyChecked();
  if (!v) return;
  if (Parent())
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); r && r != this) r->SetChecked(false);
  Click();
}

bool TRadioButton::TakesTab() const {
  if (!TabStop()) return false;
  if (FChecked || !Parent()) return true;
  // The radios of one parent are one group: Tab stops at the checked one
  // only, or at the first in tab order while none that can take the focus
  // is checked.
  const TRadioButton* first = nullptr;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* r = dynamic_cast<const TRadioButton*>(Parent()->Controls(i));
    if (!r || !r->TabStop() || !r->CanFocus()) continue;
    if (r->FChecked) return false;
    if (!first || r->TabOrder() < first->TabOrder()) first = r;
  }
  // first stays null when no button of the group can take the focus; this one then answers by its
  // own TabStop. On equal tab orders the one earlier among the parent's controls is kept.
  return first == this || !first;
}

void TRadioButton::SetAlignment(TAlignment a) {
  FAlignment = a;
  if (HandleAllocated()) Widget()->setLayoutDirection(a == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// ---------------------------------------------------------------------------
// TCustomComboBox

class TComboBoxStrings : public TStrings {
 public:
  // Works straight on the combo box's items: strings are the item texts and objects the item data,
  // so there is no second copy to keep in step. FInternal is raised round the changes, and the
  // box's signal handlers return while it is up.
  explicit TComboBoxStrings(TCustomComboBox* c) : FC(c) {}
  QComboBox* Box() const { return FC->Combo(); }
  int Count() const override { return Box()->count(); }
  QString Get(int index) const override {
    Check(index);
    return Box()->itemText(index);
  }
  void Put(int index, const QString& s) override {
    Check(index);
    ++FC->FInternal;
    Box()->setItemText(index, s);
    --FC->FInternal;
  }
  TObject* GetObject(int index) const override {
    Check(index);
    return DataObject(Box()->itemData(index));
  }
  void PutObject(int index, TObject* o) override {
    Check(index);
    Box()->setItemData(index, ObjectData(o));
  }
  void Insert(int index, const QString& s) override { InsertObject(index, s, nullptr); }
  void InsertObject(int index, const QString& s, TObject* o) override {
    if (index < 0 || index > Count()) ListIndexError(index);
    QComboBox* b = Box();
    const int current = b->currentIndex();
    const QString edit = b->isEditable() ? b->currentText() : QString();
    ++FC->FInternal;
    b->insertItem(index, s, ObjectData(o));
    // Qt selects the first item of an empty list; the original does not.
    if (current < 0 && b->currentIndex() >= 0) {
      b->setCurrentIndex(-1);
      // Choosing no item also empties the edit part, so the text that stood there before the
      // insertion is put back.
      if (b->isEditable()) b->setEditText(edit);
    }
    --FC->FInternal;
  }
  int Add(const QString& s) override { return AddObject(s, nullptr); }
  int AddObject(const QString& s, TObject* o) override {
    // A sorted list looks up the place by binary search instead of appending, and the index
    // returned is the one where the item really went.
    const int i = FC->FSorted ? SortedPosition(Count(), s, [this](int k) { return Box()->itemText(k); }) : Count();
    InsertObject(i, s, o);
    return i;
  }
  void Delete(int index) override {
    Check(index);
    QComboBox* b = Box();
    const bool wasCurrent = b->currentIndex() == index;
    ++FC->FInternal;
    b->removeItem(index);
    // When the current item is removed Qt moves on to a neighbour. Here nothing stays selected.
    if (wasCurrent) b->setCurrentIndex(-1);
    --FC->FInternal;
  }
  void Clear() override {
    ++FC->FInternal;
    // QComboBox::clear empties the edit part along with the items. Emptying the list must not take
    // away what was typed, so the text is kept and put back; TCustomComboBox::Clear removes it on
    // purpose afterwards.
    const QString edit = Box()->isEditable() ? Box()->currentText() : QString();
    Box()->clear();
    if (Box()->isEditable()) Box()->setEditText(edit);
    --FC->FInternal;
  }
  // Sorts a list of indexes rather than the items, so that texts and objects stay paired, and then
  // fills the box anew: b, A, c give the order 1, 0, 2. The sort is stable, so texts that differ
  // only by case keep their order. The comparison must be the one SortedPosition uses, or later
  // additions would land in wrong places.
  void Sort() {
    QStringList texts;
    std::vector<TObject*> objects;
    for (int i = 0; i < Count(); ++i) {
      texts << Get(i);
      objects.push_back(GetObject(i));
    }
    const int n = Count();
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return QString::localeAwareCompare(texts[a].toLower(), texts[b].toLower()) < 0;
    });
    const QString current = Box()->currentIndex() >= 0 ? Box()->currentText() : QString();
    ++FC->FInternal;
    Box()->clear();
    for (int i : order) Box()->addItem(texts[i], ObjectData(objects[static_cast<size_t>(i)]));
    Box()->setCurrentIndex(current.isNull() ? -1 : Box()->findText(current));
    --FC->FInternal;
  }

 private:
  void Check(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
  }
  TCustomComboBox* FC;
};

namespace {
// The style of the combo boxes: the list drops below the box, as the
// original's does, not over it at the place clicked. A list that opens
// under the pointer takes it from the window, and a window manager whose
// focus follows the pointer then takes the program's focus away and the
// list closes as soon as it opened, after a quick click.
class TComboStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QStyle* ComboStyle() {
  // One style serves all the combo boxes. setStyle takes no ownership, so the application object
  // is made its parent. The QPointer turns null when the style is deleted with it, and a later
  // call would make a new one instead of using a dead pointer.
  static QPointer<QStyle> style;
  if (!style) {
    style = new TComboStyle;
    style->setParent(qApp);
  }
  return style;
}
}  // namespace

// The combo box's widget: drop-down events and the owner-drawn closed box.
class TComboWidget : public QComboBox {
 public:
  explicit TComboWidget(TCustomComboBox* c) : FControl(c) { setStyle(ComboStyle()); }
  // The order matters. DropDown runs first, so a handler can still fill the list. PrepareView then
  // gives the list its delegate before it is shown, and widening and placing come last, as both
  // return at once for a list that is not visible.
  void showPopup() override {
    try {
      FControl->DropDown();
    } catch (...) {
      Application->HandleException(FControl);
    }
    FControl->FDropped = true;
    FControl->PrepareView();
    QComboBox::showPopup();
    WidenList();
    PlaceList();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    // Qt may hide a list that is not open. FDropped lets one CloseUp through per opening, and it
    // is cleared before the event, so a handler finds the list closed.
    if (!FControl->FDropped) return;
    FControl->FDropped = false;
    try {
      FControl->CloseUp();
    } catch (...) {
      Application->HandleException(FControl);
    }
  }

 protected:
  // The list is as wide as its widest item, where the box is narrower, so
  // that no item is cut short; it keeps the box's left edge while the
  // screen has room.
  void WidenList() {
    QWidget* list = view() ? view()->window() : nullptr;
    // Until the view sits in its own popup its window is the form itself, which must not be
    // resized or moved.
    if (!list || list == window() || !list->isVisible()) return;
    // The widest item, the view's frame on both sides and whatever the popup adds round the view:
    // 180 for the item, a frame of 1 and a popup 4 wider than its view give 186. A visible scroll
    // bar comes on top. The list is only ever widened, never narrowed.
    int w = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + (list->width() - view()->width());
    if (view()->verticalScrollBar() && view()->verticalScrollBar()->isVisible())
      w += view()->verticalScrollBar()->width();
    if (w <= list->width()) return;
    QRect g = list->geometry();
    g.setWidth(w);
    if (QScreen* screen = this->screen()) {
      // The right edge is corrected first and the left one after it, so a list wider than the
      // screen starts at the screen's left edge.
      const QRect room = screen->availableGeometry();
      if (g.right() > room.right()) g.moveRight(room.right());
      if (g.left() < room.left()) g.moveLeft(room.left());
    }
    list->setGeometry(g);
  }
  // A box the focus leaves shows the start of its text, as it does before
  // it was entered; the caret had scrolled a long text to its end.
  // Not while its own list is open or another window is active: the person
  // is still typing in it.
  void focusOutEvent(QFocusEvent* e) override {
    QComboBox::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    if (FControl->FDropped || (view() && view()->isVisible())) return;
    if (QLineEdit* le = lineEdit(); le && !hasFocus()) le->setCursorPosition(0);
  }
  // The list stands wholly below the box, or wholly above it where only
  // that room holds it, as on the original platform: Qt lays its edge on
  // the box's last line of pixels, over the box's border.
  void PlaceList() {
    QWidget* list = view() ? view()->window() : nullptr;
    if (!list || list == window() || !list->isVisible()) return;
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    QRect g = list->geometry();
    // The centres tell which side Qt chose. Below, the list's top is at least one pixel under the
    // box's bottom line: a box ending at 120 moves a list that starts at 120 to 121. Above, the
    // list ends at least one pixel over the box's top.
    if (g.center().y() >= box.center().y())
      g.moveTop(std::max(g.top(), box.bottom() + 1));
    else
      g.moveBottom(std::min(g.bottom(), box.top() - 1));
    if (g != list->geometry()) list->setGeometry(g);
  }
  void changeEvent(QEvent* e) override {
    // The new box's first font: QComboBox would make the drop-down list
    // just to give it the font, which the list takes when it is made.
    if (e->type() == QEvent::FontChange && FControl->FNewWidget) {
      QWidget::changeEvent(e);
      return;
    }
    QComboBox::changeEvent(e);
  }
  // The box, its edit part and its button lie inside the bevel.
  void initStyleOption(QStyleOptionComboBox* option) const override {
    QComboBox::initStyleOption(option);
    // The same narrowed rectangle reaches the style for painting and for finding the edit field,
    // so the owner-drawn part stays inside the bevel too.
    const int e = FControl->BevelEdgeSize();
    option->rect.adjust(e, e, -e, -e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (!FControl->OwnerDraw()) {
      QComboBox::paintEvent(e);
      return;
    }
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Text and icon are emptied so that the style draws only the frame and the button. The edit
    // field is then painted by the control like a row of the list, with index -1 when nothing is
    // selected.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state{odComboBoxEdit};
    if (hasFocus()) {
      state.Include(odSelected);
      state.Include(odFocused);
    }
    if (!isEnabled()) state.Include(odDisabled);
    try {
      FControl->PaintItem(&p, currentIndex(), FromQRect(edit), state);
    } catch (...) {
      Application->HandleException(FControl);
    }
  }

 private:
  TCustomComboBox* FControl;
};

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TComboBoxStrings>(this)), FCanvas(std::make_unique<TCanvas>()) {
  FControlStyle.Exclude(csAcceptsControls);
  // OnClick is the choice of an item, as on the original; a click that
  // opens the list is none.
  FControlStyle.Exclude(csClickEvents);
  SetColor(clWindow);
  SetTabStop(true);
  SetWantKeys(DLGC_WANTARROWS | DLGC_WANTCHARS);
  SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox() = default;

QComboBox* TCustomComboBox::Combo() const { return static_cast<QComboBox*>(const_cast<TCustomComboBox*>(this)->Widget()); }

QWidget* TCustomComboBox::CreateWidget() {
  auto* b = new TComboWidget(this);
  // Being the box's child, the delegate is deleted with it. Its callbacks lead back to the
  // control, so the rows of the list and the closed box are painted by the same PaintItem.
  FDelegate = new TItemDelegate(b);
  FDelegate->Active = [this] { return OwnerDraw(); };
  FDelegate->Paint = [this](QPainter* p, int i, const TRect& r, TOwnerDrawState s) { PaintItem(p, i, r, s); };
  FDelegate->Measure = [this](int i) { return MeasureItem(i); };
  // The drop-down list and its delegate wait for the first drop-down
  // (PrepareView): making them costs more than the rest of the box.
  FViewReady = false;
  FNewWidget = true;
  QObject::connect(b, &QComboBox::activated, b, [this](int index) {
    if (FInternal) return;
    try {
      if (Combo()->isEditable()) {
        // The chosen text is in the edit part before Click and Select run, so their handlers read
        // the new value. FInternal marks the write as the code's own.
        ++FInternal;
        Combo()->setEditText(Combo()->itemText(index));
        --FInternal;
      }
      Click();
      Select();
    } catch (...) {
      Application->HandleException(this);
    }
  });
  return b;
}

void TCustomComboBox::WidgetCreated() {
  // From here on a font change takes QComboBox's normal way; until now TComboWidget::changeEvent
  // has kept it from making the drop-down list.
  FNewWidget = false;
  TWinControl::WidgetCreated();
  ApplyStyle();
  ApplyControlColors(*this, true);
  Combo()->setMaxVisibleItems(FDropDownCount);
}

void TCustomComboBox::ColorChanged() {
  TWinControl::ColorChanged();
  ApplyControlColors(*this, true);
}

void TCustomComboBox::BevelChanged() {
  // The edit part takes its place anew on a resize.
  QWidget* w = Widget();
  QResizeEvent e(w->size(), w->size());
  QCoreApplication::sendEvent(w, &e);
}

void TCustomComboBox::FontChanged() {
  TWinControl::FontChanged();
  ApplyControlColors(*this, true);
}

void TCustomComboBox::ApplyStyle() {
  if (!HandleAllocated()) return;
  QComboBox* b = Combo();
  const bool editable = FStyle == csDropDown || FStyle == csSimple;
  if (b->isEditable() != editable) {
    ++FInternal;
    // The current item is carried across the switch between an editable and a fixed box, with
    // FInternal raised for the whole step.
    const int current = b->currentIndex();
    b->setEditable(editable);
    b->setCurrentIndex(current);
    --FInternal;
  }
  if (editable) {
    // An editable box gets a new line edit each time it is made editable. Limit, completer and
    // hooks are therefore gone over at each call and not just once.
    QLineEdit* le = b->lineEdit();
    le->setMaxLength(FMaxLength > 0 ? FMaxLength : std::numeric_limits<int>::max());
    if (!FAutoComplete) {
      b->setCompleter(nullptr);
    } else if (!b->completer()) {
      auto* c = new QCompleter(b->model(), b);
      c->setCompletionMode(QCompleter::InlineCompletion);
      c->setCaseSensitivity(Qt::CaseInsensitive);
      b->setCompleter(c);
    }
    // The mark sits on the line edit itself. ApplyStyle runs again for each new style, limit or
    // completion setting, and a second connection would report each key twice; a fresh line edit
    // has no mark and is connected.
    if (!le->property("selkarHooked").toBool()) {
      le->setProperty("selkarHooked", true);
      HookWidget(le);
    QObject::connect(le, &QLineEdit::textEdited, le, [this](const QString& s) {
      if (FInternal) return;
      if (FCharCase != ecNormal) {
        const QString t = FCharCase == ecUpperCase ? s.toUpper() : s.toLower();
        if (t != s) {
          QLineEdit* e = Combo()->lineEdit();
          // setText moves the caret to the end, so its place is kept and set again. Without that,
          // typing in the middle of a word would jump away after each letter whose case was
          // changed.
          const int pos = e->cursorPosition();
          ++FInternal;
          e->setText(t);
          e->setCursorPosition(pos);
          --FInternal;
        }
      }
      try {
        Change();
      } catch (...) {
        Application->HandleException(this);
      }
    });
    }
  }
  // Only a list that was prepared before is brought up to date. Otherwise a change of style would
  // make the drop-down list ahead of its first use.
  if (FViewReady) PrepareView();
  b->update();
}

void TCustomComboBox::PrepareView() {
  QComboBox* b = Combo();
  if (!FViewReady) {
    FViewReady = true;
    b->setItemDelegate(FDelegate);
  }
  // With uniform sizes the view measures one row and applies the result to the rest. The variable
  // owner-draw style needs each row measured for itself.
  if (auto* view = qobject_cast<QListView*>(b->view())) view->setUniformItemSizes(FStyle != csOwnerDrawVariable);
}

QString TCustomComboBox::GetText() const {
  QComboBox* b = Combo();
  if (b->isEditable()) return b->currentText();
  return b->currentIndex() >= 0 ? b->itemText(b->currentIndex()) : QString();
}

void TCustomComboBox::SetText(const QString& s) {
  QComboBox* b = Combo();
  ++FInternal;
  if (b->isEditable()) {
    b->setEditText(s);
    // In a box the user is not working in, a long text shows its start; writing it would leave the
    // caret, and so the visible part, at its end. A box in use keeps its caret.
    if (QLineEdit* le = b->lineEdit(); le && !b->hasFocus() && !FDropped && QApplication::focusWidget() != le)
      le->setCursorPosition(0);
  } else {
    // A list picks the item of that text (or none).
    int found = -1;
    // Compared without regard to case, and the first match wins. found stays -1 when there is
    // none, which leaves the box without a selected item.
    for (int i = 0; i < b->count() && found < 0; ++i)
      if (b->itemText(i).compare(s, Qt::CaseInsensitive) == 0) found = i;
    b->setCurrentIndex(found);
  }
  --FInternal;
}

void TCustomComboBox::SetAutoComplete(bool v) {
  FAutoComplete = v;
  ApplyStyle();
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
  FStyle = s;
  ApplyStyle();
}

int TCustomComboBox::ItemIndex() const {
  QComboBox* b = Combo();
  const int i = b->currentIndex();
  // An edited text that is no item leaves no item selected.
  if (i >= 0 && b->isEditable() && b->currentText() != b->itemText(i)) return -1;
  return i;
}

void TCustomComboBox::SetItemIndex(int index) {
  QComboBox* b = Combo();
  // An index outside the list counts as -1, no selection, instead of raising an error.
  if (index < -1 || index >= b->count()) index = -1;
  ++FInternal;
  b->setCurrentIndex(index);
  if (b->isEditable()) b->setEditText(index >= 0 ? b->itemText(index) : QString());
  --FInternal;
}

void TCustomComboBox::SetDropDownCount(int n) {
  FDropDownCount = std::max(1, n);
  if (HandleAllocated()) Combo()->setMaxVisibleItems(FDropDownCount);
}

bool TCustomComboBox::DroppedDown() const { return FDropped; }

void TCustomComboBox::SetDroppedDown(bool v) {
  // FDropped is not written here: showPopup and hidePopup keep it, so opening from the program
  // takes the same way as a user's click, with the same events.
  if (v == FDropped) return;
  if (v)
    Combo()->showPopup();
  else
    Combo()->hidePopup();
}

void TCustomComboBox::SetSorted(bool v) {
  FSorted = v;
  // Additions to a sorted list find their place by binary search, which needs the items already
  // there to be in order. Turning sorting off leaves the order as it is.
  if (v) static_cast<TComboBoxStrings*>(FItems.get())->Sort();
}

int TCustomComboBox::ItemHeight() const {
  // A height set by the program wins; 0 means that the font decides. A line of 16 with 3 pixels of
  // accent room gives 16 + 3 + 3 = 22.
  if (FItemHeight > 0) return FItemHeight;
  return FontLineHeight(*Font()) + AccentRoom(*Font()) + 3;
}

void TCustomComboBox::SetItemHeight(int h) {
  FItemHeight = std::max(0, h);
  // Asking for the view would make it, so the rows are laid out again only when the list has been
  // prepared. A later one takes the new height when it is first shown.
  if (HandleAllocated() && FViewReady) Combo()->view()->doItemsLayout();
}

void TCustomComboBox::SetMaxLength(int v) {
  FMaxLength = std::max(0, v);
  ApplyStyle();
}

void TCustomComboBox::Clear() {
  FItems->Clear();
  SetText(QString());
}

void TCustomComboBox::SelectAll() {
  // Only an editable box has a line edit. For the others this and the clipboard calls do nothing,
  // and the selection reads as 0.
  if (QLineEdit* le = Combo()->lineEdit()) le->selectAll();
}

void TCustomComboBox::DefaultKeyDown(TVirtualKey key, TShiftState shift) {
  if (key == 'A' && shift.Contains(ssCtrl) && !shift.Contains(ssShift) && !shift.Contains(ssAlt)) SelectAll();
}

void TCustomComboBox::CopyToClipboard() {
  if (QLineEdit* le = Combo()->lineEdit()) le->copy();
}

void TCustomComboBox::CutToClipboard() {
  if (QLineEdit* le = Combo()->lineEdit()) le->cut();
}

void TCustomComboBox::PasteFromClipboard() {
  if (QLineEdit* le = Combo()->lineEdit()) le->paste();
}

int TCustomComboBox::SelStart() const {
  QLineEdit* le = Combo()->lineEdit();
  if (!le) return 0;
  return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}

void TCustomComboBox::SetSelStart(int v) {
  if (QLineEdit* le = Combo()->lineEdit()) le->setCursorPosition(v);
}

int TCustomComboBox::SelLength() const {
  QLineEdit* le = Combo()->lineEdit();
  return le ? static_cast<int>(le->selectedText().size()) : 0;
}

void TCustomComboBox::SetSelLength(int v) {
  if (QLineEdit* le = Combo()->lineEdit()) le->setSelection(SelStart(), v);
}

void TCustomComboBox::PaintItem(QPainter* painter, int index, const TRect& rect, TOwnerDrawState state) {
  PaintOwnerItem(FCanvas.get(), painter, this, rect, state, [&] {
    // With nothing selected the closed box is painted as empty background. DrawItem, and through
    // it the drawing handler, is never given a negative index from here.
    if (index < 0)
      FCanvas->FillRect(rect);
    else
      DrawItem(index, rect, state);
  });
}

int TCustomComboBox::MeasureItem(int index) {
  // The standard height goes into the handler by reference, so a handler that leaves it alone
  // keeps that height. It is asked only for the variable style, the one whose rows may differ.
  int h = ItemHeight();
  if (FStyle == csOwnerDrawVariable && OnMeasureItem) OnMeasureItem(this, index, h);
  return h;
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  // Without a handler the row is filled with the brush PaintOwnerItem has set, the highlight
  // colour for a selected row, and the text is written 2 pixels in, below the room for accents.
  FCanvas->FillRect(rect);
  if (index < FItems->Count()) FCanvas->TextOut(rect.Left + 2, rect.Top + AccentRoom(*FCanvas->Font()), FItems->Get(index));
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  // Without an OnSelect handler the choice of an item is reported as a change, so a form that
  // listens only to OnChange still hears of it.
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

// ---------------------------------------------------------------------------
// TCustomListBox

class TListBoxStrings : public TStrings {
 public:
  explicit TListBoxStrings(TCustomListBox* c) : FC(c) {}
  QListWidget* List() const { return FC->List(); }
  // The items live in the widget: without one the list is empty, and
  // counting or clearing it makes none.
  int Count() const override { return FC->HandleAllocated() ? List()->count() : 0; }
  QString Get(int index) const override { return Item(index)->text(); }
  void Put(int index, const QString& s) override { Item(index)->setText(s); }
  TObject* GetObject(int index) const override { return DataObject(Item(index)->data(Qt::UserRole)); }
  void PutObject(int index, TObject* o) override { Item(index)->setData(Qt::UserRole, ObjectData(o)); }
  void Insert(int index, const QString& s) override { InsertObject(index, s, nullptr); }
  void InsertObject(int index, const QString& s, TObject* o) override {
    if (index < 0 || index > Count()) ListIndexError(index);
    auto* item = new QListWidgetItem(s);
    item->setData(Qt::UserRole, ObjectData(o));
    // Made whole before it goes in: each change of an item in the list
    // costs the view a round of its bookkeeping.
    FC->PrepareItem(item);
    ++FC->FInternal;
    // From here the list widget owns the item and deletes it when it is cleared.
    List()->insertItem(index, item);
    --FC->FInternal;
  }
  int Add(const QString& s) override { return AddObject(s, nullptr); }
  // One insertion into the widget for the lot: item by item, a long list
  // takes the view's bookkeeping once per item.
  void AddStrings(const TStrings& strings) override {
    QStringList texts;
    texts.reserve(strings.Count());
    for (int i = 0; i < strings.Count(); ++i) texts.push_back(strings.Get(i));
    AddAll(texts, &strings);
  }
  void AddStrings(const QStringList& strings) override { AddAll(strings, nullptr); }
  void AddAll(const QStringList& texts, const TStrings* objects) {
    // In a sorted list each string needs its own place, so the strings go in one at a time.
    // Otherwise they are appended together.
    if (FC->FSorted || texts.isEmpty()) {
      for (int i = 0; i < texts.size(); ++i) AddObject(texts[i], objects ? objects->GetObject(i) : nullptr);
      return;
    }
    // The number of items before the addition is also the row of the first new one: 3 strings
    // added to 5 take rows 5 to 7, the range reported to the view at the end.
    const int first = Count();
    QListWidget* l = List();
    QAbstractItemModel* model = l->model();
    ++FC->FInternal;
    try {
      l->addItems(texts);
      {
        // The new items are made whole unseen, and the view hears of them
        // once: each change of an item in the list costs it a round of its
        // bookkeeping.
        const QSignalBlocker hiljaa(model);
        for (int i = 0; i < texts.size(); ++i) {
          if (TObject* o = objects ? objects->GetObject(i) : nullptr)
            l->item(first + i)->setData(Qt::UserRole, ObjectData(o));
          FC->PrepareItem(l->item(first + i));
        }
      }
      // Must come after the block above has closed: while the blocker lives, this signal would be
      // swallowed like the others.
      emit model->dataChanged(model->index(first, 0), model->index(first + static_cast<int>(texts.size()) - 1, 0));
    } catch (...) {
      --FC->FInternal;
      throw;
    }
    --FC->FInternal;
  }
  int AddObject(const QString& s, TObject* o) override {
    const int i = FC->FSorted ? SortedPosition(Count(), s, [this](int k) { return List()->item(k)->text(); }) : Count();
    InsertObject(i, s, o);
    return i;
  }
  void Delete(int index) override {
    QListWidgetItem* item = Item(index);
    ++FC->FInternal;
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    delete item;
    --FC->FInternal;
  }
  void Clear() override {
    if (!FC->HandleAllocated()) return;
    ++FC->FInternal;
    List()->clear();
    --FC->FInternal;
  }
  void Exchange(int a, int b) override {
    if (a == b) return;
    if (a > b) std::swap(a, b);
    QListWidget* l = List();
    // These two calls only check the indexes, before anything is moved. A bad index throws here
    // with the list still whole.
    Item(a);
    Item(b);
    ++FC->FInternal;
    // The higher row is taken first, so that the lower number still fits, and the lower is put
    // back first. Swapping 1 and 3 in a, b, c, d takes d and b, leaving a, c; d goes to 1 and b to
    // 3, which gives a, d, c, b.
    QListWidgetItem* ib = l->takeItem(b);
    QListWidgetItem* ia = l->takeItem(a);
    l->insertItem(a, ib);
    l->insertItem(b, ia);
    --FC->FInternal;
  }
  // Moves the items themselves, so that the objects and whatever else they carry stay with them.
  // The current item is remembered by its pointer, as its row changes. Items are taken from the
  // end and put at the front of the vector, which keeps their old order for the stable sort to
  // preserve among equals.
  void Sort() {
    const int n = Count();
    std::vector<QListWidgetItem*> items;
    ++FC->FInternal;
    const int current = List()->currentRow();
    QListWidgetItem* cur = current >= 0 ? List()->item(current) : nullptr;
    for (int i = n - 1; i >= 0; --i) items.insert(items.begin(), List()->takeItem(i));
    std::stable_sort(items.begin(), items.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
      return QString::localeAwareCompare(a->text().toLower(), b->text().toLower()) < 0;
    });
    for (auto* it : items) List()->addItem(it);
    if (cur) List()->setCurrentItem(cur);
    --FC->FInternal;
  }

 private:
  QListWidgetItem* Item(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
    return List()->item(index);
  }
  TCustomListBox* FC;
};

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TListBoxStrings>(this)), FCanvas(std::make_unique<TCanvas>()) {
  FControlStyle.Exclude(csAcceptsControls);
  // OnClick comes from the list: a release after a press on a line, and a
  // change of the selection from the keyboard.
  FControlStyle.Exclude(csClickEvents);
  SetColor(clWindow);
  SetTabStop(true);
  SetWantKeys(DLGC_WANTARROWS | DLGC_WANTCHARS);
  SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

QListWidget* TCustomListBox::List() const { return static_cast<QListWidget*>(const_cast<TCustomListBox*>(this)->Widget()); }

namespace {
// The list's widget leaves the mouse to the control, which selects as the
// original list does; the keys stay Qt's, but for what the control takes.
class TListBoxWidget : public QListWidget {
 public:
  // Asked before the view for each key pressed; true means that the control has used the key and
  // the view does not see it.
  std::function<bool(QKeyEvent*)> OwnKey;
  // Shift with a moving key: the selection runs from the control's anchor
  // to this line (false: the view does it).
  std::function<bool(int)> ExtendTo;

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  // The view makes its first line current when it gets the focus by the
  // keyboard or a window's activation; the original's single-selection
  // list has no line by the focus alone (its ItemIndex stays -1).
  void focusInEvent(QFocusEvent* e) override {
    // No current line before the base handler and one after it means that the view chose the line
    // by itself. That choice is taken back, unless the line is in fact selected.
    const bool eiRivia = selectionMode() == SingleSelection && !currentIndex().isValid();
    QListWidget::focusInEvent(e);
    if (eiRivia && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (OwnKey && OwnKey(e)) {
      e->accept();
      return;
    }
    // The view anchors Shift and the arrows at its own last press, and the
    // control takes the mouse presses: the anchor is the control's.
    if (ExtendTo && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
      // Stays -1 for a key that does not move the line, which then goes to the view. For the
      // others moveCursor tells which line the key leads to, and ExtendTo makes the selection.
      int action = -1;
      switch (e->key()) {
        case Qt::Key_Up: action = MoveUp; break;
        case Qt::Key_Down: action = MoveDown; break;
        case Qt::Key_Home: action = MoveHome; break;
        case Qt::Key_End: action = MoveEnd; break;
        case Qt::Key_PageUp: action = MovePageUp; break;
        case Qt::Key_PageDown: action = MovePageDown; break;
        default: break;
      }
      if (action >= 0) {
        const QModelIndex i = moveCursor(static_cast<CursorAction>(action), e->modifiers());
        if (i.isValid() && ExtendTo(i.row())) {
          e->accept();
          return;
        }
      }
    }
    QListWidget::keyPressEvent(e);
  }
};
}  // namespace

QWidget* TCustomListBox::CreateWidget() {
  auto* l = new TListBoxWidget();
  FDelegate = new TItemDelegate(l);
  FDelegate->Active = [this] { return OwnerDraw(); };
  FDelegate->Paint = [this](QPainter* p, int i, const TRect& r, TOwnerDrawState s) { PaintItem(p, i, r, s); };
  FDelegate->Measure = [this](int i) { return MeasureItem(i); };
  l->setItemDelegate(FDelegate);
  l->OwnKey = [this](QKeyEvent* e) {
    return KeepsKey(VirtualKeyFromQt(e->key(), e->modifiers()), ShiftFromQt(e->modifiers()));
  };
  l->ExtendTo = [this](int row) {
    // Only a multi-select list with extended selection extends here, and only to a line that can
    // be selected. In all other cases the key is left to the view.
    if (!FMultiSelect || !FExtendedSelect || !RowSelectable(row)) return false;
    QListWidget* lista = List();
    // An anchor outside the list, as may remain after items were deleted, is replaced by the
    // current line, and failing that by the line moved to. It is read before the current line
    // moves on.
    const int from = FAnchor >= 0 && FAnchor < lista->count() ? FAnchor
                     : lista->currentRow() >= 0             ? lista->currentRow()
                                                            : row;
    lista->selectionModel()->setCurrentIndex(lista->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    // Set again after the current line has moved, because the currentRowChanged handler may write
    // it. The anchor stays put this way while the selection grows and shrinks from it.
    FAnchor = from;
    // A change of the selection, as the view's own, is the list's click.
    SelectRange(from, row, false);
    lista->scrollToItem(lista->item(row));
    return true;
  };
  // The keyboard's selection changes: each is a click, as on the original.
  QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
    // FInternal is up while the program or the mouse handling changes the selection. The mouse
    // click is raised by MouseUp, so letting the signal through here would click twice.
    if (FInternal || EventsSilenced()) return;
    // The list unselects nothing by itself in a single-selection list.
    if (!FMultiSelect && List()->selectedItems().isEmpty()) return;
    try {
      Click();
    } catch (...) {
      Application->HandleException(this);
    }
  });
  QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
    // A line reached by the keyboard without Shift anchors the next
    // Shift-click.
    if (!FInternal && !KeyboardShiftState().Contains(ssShift)) FAnchor = row;
  });
  return l;
}

bool TCustomListBox::KeepsKey(TVirtualKey, TShiftState) { return false; }

bool TCustomListBox::RowSelectable(int row) const {
  // item() gives null for a row outside the list, so any row number may be asked about and such a
  // one is not selectable.
  const QListWidgetItem* item = List()->item(row);
  return item && (item->flags() & Qt::ItemIsEnabled) && (item->flags() & Qt::ItemIsSelectable);
}

// Selects the selectable rows from one end to the other, given in either order. Neighbouring rows
// are joined into runs, and the loop goes one past the end to close the last one: rows 2 to 5 with
// 4 disabled give 2 to 3 and 5 to 5. All runs go to the model in a single call, with or without
// clearing the old selection.
void TCustomListBox::SelectRange(int from, int to, bool add) {
  QListWidget* l = List();
  QItemSelectionModel* sm = l->selectionModel();
  QItemSelection sel;
  if (from > to) std::swap(from, to);
  int start = -1;
  for (int i = std::max(from, 0); i <= to + 1; ++i) {
    const bool take = i <= to && i < l->count() && RowSelectable(i);
    if (take && start < 0) start = i;
    if (!take && start >= 0) {
      sel.select(l->model()->index(start, 0), l->model()->index(i - 1, 0));
      start = -1;
    }
  }
  sm->select(sel, (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) | QItemSelectionModel::Rows);
}

// Carries out a left press by the list's mode: a single line, toggled lines, or extended selection
// with Shift and Ctrl. FTracking ends up true only for a press on a selectable line; MouseMove and
// MouseUp depend on it. FInternal is raised because the click belongs to the release, not to the
// change of selection made here.
void TCustomListBox::PressRow(int row, TShiftState shift) {
  FTracking = false;
  if (row < 0 || !RowSelectable(row)) return;
  QListWidget* l = List();
  const QModelIndex idx = l->model()->index(row, 0);
  QItemSelectionModel* sm = l->selectionModel();
  ++FInternal;
  if (!FMultiSelect) {
    l->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  } else if (!FExtendedSelect) {
    // Each click toggles its line.
    sm->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    sm->select(idx, QItemSelectionModel::Toggle);
  } else if (shift.Contains(ssShift)) {
    // The lines from the anchor to this one; with Ctrl added to the others.
    SelectRange(FAnchor >= 0 && FAnchor < l->count() ? FAnchor : row, row, shift.Contains(ssCtrl));
    // NoUpdate moves the current line without touching the range just selected. FAnchor is left
    // alone, so the next Shift-click runs from the same line again.
    sm->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
  } else if (shift.Contains(ssCtrl)) {
    sm->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    sm->select(idx, QItemSelectionModel::Toggle);
    FAnchor = row;
  } else {
    sm->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    FAnchor = row;
  }
  --FInternal;
  FTracking = true;
}

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The list selects before OnMouseDown, as the original's does; the
  // second press of a double click selects nothing (OnDblClick came
  // before it) and its release is no click.
  if (button == mbLeft && HandleAllocated()) {
    if (shift.Contains(ssDouble))
      FTracking = false;
    else
      PressRow(ItemAtPos(TPoint(x, y), true), shift);
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomListBox::MouseMove(TShiftState shift, int x, int y) {
  // With the button held the selection follows the pointer (a single
  // line, or the lines from the anchor), unless a drag took the mouse.
  if (FTracking && shift.Contains(ssLeft) && !Dragging() && HandleAllocated() &&
      (!FMultiSelect || (FExtendedSelect && !shift.Contains(ssCtrl)))) {
    QListWidget* l = List();
    const int row = ItemAtPos(TPoint(x, y), true);
    // Work is done only when the pointer reaches another selectable line. Off the lines the row is
    // -1, and the selection stays as it was.
    if (row >= 0 && row != l->currentRow() && RowSelectable(row)) {
      ++FInternal;
      if (!FMultiSelect) {
        l->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
      } else {
        // The range replaces the old selection instead of adding to it, so moving back towards the
        // anchor makes it smaller.
        SelectRange(FAnchor >= 0 && FAnchor < l->count() ? FAnchor : row, row, false);
        l->selectionModel()->setCurrentIndex(l->model()->index(row, 0), QItemSelectionModel::NoUpdate);
      }
      --FInternal;
      l->scrollToItem(l->item(row));
    }
  }
  TWinControl::MouseMove(shift, x, y);
}

void TCustomListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The release of a press on a line is the list's click, also on the line
  // that was selected already; OnMouseUp follows it.
  if (button == mbLeft && std::exchange(FTracking, false)) Click();
  TWinControl::MouseUp(button, shift, x, y);
}

TAutoDragPress TCustomListBox::AutoDragPress(TShiftState shift, int x, int y) {
  // As the original's list: the press selects and the drag waits for the
  // threshold; a press on a selected line of a multi-select list keeps the
  // selection for the drag; Ctrl and Shift only select.
  if (FMultiSelect && (!shift.Contains(ssShift) || shift.Contains(ssCtrl)) && HandleAllocated()) {
    const int row = ItemAtPos(TPoint(x, y), true);
    if (row >= 0 && Selected(row)) return TAutoDragPress::DragOnly;
  }
  if (FMultiSelect && (shift.Contains(ssCtrl) || shift.Contains(ssShift))) return TAutoDragPress::PressOnly;
  // Reached by single-selection lists, and by multi-select ones for a press without Ctrl or Shift
  // outside the selected lines.
  return TAutoDragPress::PressThenDrag;
}

QWidget* TCustomListBox::ClientWidget() { return List()->viewport(); }

void TCustomListBox::WidgetCreated() {
  TWinControl::WidgetCreated();
  HookWidget(List()->viewport());
  ApplySelectionMode();
  ApplyStyle();
  ApplyControlColors(*this, true);
  List()->setFrameStyle(FBorderStyle == bsNone ? QFrame::NoFrame : (QFrame::StyledPanel | QFrame::Sunken));
}

void TCustomListBox::ColorChanged() {
  TWinControl::ColorChanged();
  ApplyControlColors(*this, true);
}

void TCustomListBox::FontChanged() {
  TWinControl::FontChanged();
  ApplyControlColors(*this, true);
}

void TCustomListBox::ApplySelectionMode() {
  if (!HandleAllocated()) return;
  QListWidget* l = List();
  if (!FMultiSelect)
    l->setSelectionMode(QAbstractItemView::SingleSelection);
  else
    l->setSelectionMode(FExtendedSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::MultiSelection);
}

void TCustomListBox::ApplyStyle() {
  if (!HandleAllocated()) return;
  QListWidget* l = List();
  l->setUniformItemSizes(FStyle != lbOwnerDrawVariable);
  // The rows' heights come from MeasureItem by way of the delegate. The view asks again only when
  // it lays the rows out anew, so a changed style or height would not show without this.
  l->doItemsLayout();
  l->viewport()->update();
}

int TCustomListBox::ItemIndex() const { return List()->currentRow(); }

void TCustomListBox::SetItemIndex(int index) {
  QListWidget* l = List();
  if (index < -1 || index >= l->count()) index = -1;
  ++FInternal;
  if (FMultiSelect) {
    // In a multi-select list the item index is just the current line. Moving it leaves the
    // selected lines as they are.
    l->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  } else if (index < 0) {
    l->clearSelection();
    l->setCurrentRow(-1, QItemSelectionModel::Clear);
  } else {
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  }
  --FInternal;
}

void TCustomListBox::SetMultiSelect(bool v) {
  FMultiSelect = v;
  ApplySelectionMode();
}

void TCustomListBox::SetExtendedSelect(bool v) {
  FExtendedSelect = v;
  ApplySelectionMode();
}

bool TCustomListBox::Selected(int index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
  return List()->item(index)->isSelected();
}

void TCustomListBox::SetSelected(int index, bool v) {
  if (index < 0 || index >= Count()) ListIndexError(index);
  // FInternal is a counter, not a flag: SetItemIndex below raises and lowers it once more, and the
  // signals stay ignored until the outer pair ends as well.
  ++FInternal;
  if (FMultiSelect)
    List()->item(index)->setSelected(v);
  else if (v)
    List()->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  else if (List()->currentRow() == index)
    SetItemIndex(-1);
  --FInternal;
}

int TCustomListBox::SelCount() const {
  // -1 marks a list that has no multiple selection, as distinct from 0 for one in which nothing is
  // selected.
  if (!FMultiSelect) return -1;
  return static_cast<int>(List()->selectedItems().size());
}

void TCustomListBox::ClearSelection() {
  ++FInternal;
  List()->clearSelection();
  --FInternal;
}

void TCustomListBox::SelectAll() {
  if (!FMultiSelect) return;
  ++FInternal;
  List()->selectAll();
  --FInternal;
}

void TCustomListBox::DeleteSelected() {
  for (int i = Count() - 1; i >= 0; --i)
    if (Selected(i)) FItems->Delete(i);
}

void TCustomListBox::SetSorted(bool v) {
  FSorted = v;
  if (v) static_cast<TListBoxStrings*>(FItems.get())->Sort();
}

int TCustomListBox::TopIndex() const {
  QListWidget* l = List();
  if (l->count() == 0) return 0;
  // indexAt takes viewport coordinates, so a point just inside the upper left corner finds the top
  // line, also one that is partly scrolled out.
  const QModelIndex i = l->indexAt(QPoint(1, 1));
  return i.isValid() ? i.row() : 0;
}

void TCustomListBox::SetTopIndex(int index) {
  QListWidget* l = List();
  if (index < 0 || index >= l->count()) return;
  l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

int TCustomListBox::ItemHeight() const {
  // A set height counts only for the owner-drawn styles. With a line of 16 and 3 pixels of accent
  // room a standard row is 22 high, and an owner-drawn one without a height of its own 19.
  if (FItemHeight > 0 && FStyle != lbStandard) return FItemHeight;
  return FontLineHeight(*Font()) + AccentRoom(*Font()) + (FStyle == lbStandard ? 3 : 0);
}

void TCustomListBox::SetItemHeight(int h) {
  if (h <= 0) return;
  FItemHeight = h;
  ApplyStyle();
}

void TCustomListBox::SetStyle(TListBoxStyle s) {
  FStyle = s;
  ApplyStyle();
}

void TCustomListBox::SetBorderStyle(TBorderStyle s) {
  FBorderStyle = s;
  if (HandleAllocated())
    List()->setFrameStyle(s == bsNone ? QFrame::NoFrame : (QFrame::StyledPanel | QFrame::Sunken));
}

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const {
  QListWidget* l = List();
  // pos is relative to the control, while indexAt expects the viewport, which lies inside the
  // frame. Where there is no line, the result is -1 or the number of items, by what the caller
  // asked for; the latter suits a place to insert at.
  const QPoint vp = l->viewport()->mapFrom(l, ToQPoint(pos));
  const QModelIndex i = l->indexAt(vp);
  if (i.isValid()) return i.row();
  return existing ? -1 : l->count();
}

TRect TCustomListBox::ItemRect(int index) const {
  QListWidget* l = List();
  if (index < 0 || index >= l->count()) return TRect();
  QRect r = l->visualItemRect(l->item(index));
  // Back from the viewport to the control, the opposite way to ItemAtPos, so the two agree on
  // coordinates.
  r.translate(l->viewport()->mapTo(l, QPoint(0, 0)));
  return FromQRect(r);
}

void TCustomListBox::PaintItem(QPainter* painter, int index, const TRect& rect, TOwnerDrawState state) {
  PaintOwnerItem(FCanvas.get(), painter, this, rect, state, [&] { DrawItem(index, rect, state); });
}

int TCustomListBox::MeasureItem(int index) {
  int h = ItemHeight();
  if (FStyle == lbOwnerDrawVariable && OnMeasureItem) OnMeasureItem(this, index, h);
  return h;
}

void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  FCanvas->FillRect(rect);
  if (index < FItems->Count()) FCanvas->TextOut(rect.Left + 2, rect.Top + AccentRoom(*FCanvas->Font()), FItems->Get(index));
}

// A plain list adds nothing to its items. The call comes for each new item, before it goes into
// the list or while the model's signals are blocked, so changes made in it do not cost the view an
// update each.
void TCustomListBox::PrepareItem(QListWidgetItem*) {}

// ---------------------------------------------------------------------------
// TScrollBar

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  FControlStyle.Exclude(csAcceptsControls);
  FControlStyle.Exclude(csClickEvents);
  SetTabStop(true);
  SetWantKeys(DLGC_WANTARROWS);
  SetBounds(0, 0, 121, 17);
}

QScrollBar* TScrollBar::Bar() const { return static_cast<QScrollBar*>(const_cast<TScrollBar*>(this)->Widget()); }

QWidget* TScrollBar::CreateWidget() {
  auto* b = new QScrollBar(FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  // Qt sends this signal after sliderPosition has moved but before value follows. UserScroll can
  // therefore still change where the bar ends up.
  QObject::connect(b, &QScrollBar::actionTriggered, b, [this](int action) {
    if (FInternal) return;
    TScrollCode code = scTrack;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = scLineDown; break;
      case QAbstractSlider::SliderSingleStepSub: code = scLineUp; break;
      case QAbstractSlider::SliderPageStepAdd: code = scPageDown; break;
      case QAbstractSlider::SliderPageStepSub: code = scPageUp; break;
      case QAbstractSlider::SliderToMinimum: code = scTop; break;
      case QAbstractSlider::SliderToMaximum: code = scBottom; break;
      case QAbstractSlider::SliderMove: code = scTrack; break;
      default: return;
    }
    UserScroll(code, Bar()->sliderPosition());
    // A step by line or page is complete in itself and ends at once. A drag sends many scTrack
    // moves, and its end comes from sliderReleased.
    if (code != scTrack) UserScroll(scEndScroll, FPosition);
  });
  QObject::connect(b, &QScrollBar::sliderReleased, b, [this] {
    if (FInternal) return;
    UserScroll(scPosition, Bar()->sliderPosition());
    UserScroll(scEndScroll, FPosition);
  });
  return b;
}

void TScrollBar::WidgetCreated() {
  TWinControl::WidgetCreated();
  ApplyRange();
}

void TScrollBar::ApplyRange() {
  if (!HandleAllocated()) return;
  QScrollBar* b = Bar();
  ++FInternal;
  b->setOrientation(FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  // The last position is the one that shows the last page: 0 to 100 with a page of 10 ends at 100
  // - 9 = 91, where 91 to 100 are in view. A page of 0 or 1 lets the bar reach FMax, and a range
  // smaller than the page keeps it at FMin.
  b->setRange(FMin, std::max(FMin, FMax - std::max(FPageSize - 1, 0)));
  b->setSingleStep(FSmallChange);
  // Qt also draws the thumb's length from the page step, so a set page size takes precedence over
  // the large change.
  b->setPageStep(FPageSize > 0 ? FPageSize : FLargeChange);
  b->setValue(FPosition);
  --FInternal;
}

// The path of the user's scrolling, from the bar and from the keys. Scroll gets pos by reference,
// so a handler may alter it. The outcome is held within the range, shown on the bar and, if it
// differs from FPosition, stored before Change runs. The scEndScroll calls pass the present
// position, so they move nothing unless a handler does.
void TScrollBar::UserScroll(TScrollCode code, int pos) {
  try {
    Scroll(code, pos);
    pos = std::clamp(pos, FMin, std::max(FMin, FMax - std::max(FPageSize - 1, 0)));
    ++FInternal;
    Bar()->setSliderPosition(pos);
    --FInternal;
    if (pos != FPosition) {
      FPosition = pos;
      Change();
    }
  } catch (...) {
    Application->HandleException(this);
  }
}

void TScrollBar::SetKind(TScrollBarKind k) {
  if (k == FKind) return;
  FKind = k;
  // Width and height are swapped, so the bar keeps its length when it turns: 121 by 17 becomes 17
  // by 121.
  SetBounds(Left(), Top(), Height(), Width());
  ApplyRange();
}

// Takes all three values together, so that a position is judged by the new limits and not the old.
// Reversed limits throw before anything is stored. A position outside the range is brought into
// it: 100 in 0 to 100 with a page of 10 becomes 91. Change runs last, when fields and bar agree.
void TScrollBar::SetParams(int position, int min, int max) {
  if (max < min) throw EInvalidOperation(QStringLiteral("Scroll bar property out of range"));
  FMin = min;
  FMax = max;
  position = std::clamp(position, min, std::max(min, max - std::max(FPageSize - 1, 0)));
  const bool changed = position != FPosition;
  FPosition = position;
  ApplyRange();
  if (changed) Change();
}

void TScrollBar::SetPageSize(int v) {
  // A page may cover the whole range, counted with both its ends: 0 to 100 allows a page of up to
  // 101.
  if (v < 0 || v > FMax - FMin + 1) throw EInvalidOperation(QStringLiteral("Scroll bar property out of range"));
  FPageSize = v;
  // The page size shortens or lengthens the way the bar can travel, so the position is fitted
  // again, and Change follows if that moved it.
  SetParams(FPosition, FMin, FMax);
  ApplyRange();
}

void TScrollBar::SetSmallChange(int v) {
  FSmallChange = v;
  ApplyRange();
}

void TScrollBar::SetLargeChange(int v) {
  FLargeChange = v;
  ApplyRange();
}

void TScrollBar::KeyDown(TVirtualKey& key, TShiftState shift) {
  // The base class sees the key first. If it sets the key to 0, the switch below ends in its
  // default case and nothing scrolls.
  TWinControl::KeyDown(key, shift);
  // Keys scroll as the original's: right, down and page down towards Max.
  const int top = std::max(FMin, FMax - std::max(FPageSize - 1, 0));
  TScrollCode code;
  int pos = FPosition;
  switch (key) {
    case VK_LEFT:
    case VK_UP: code = scLineUp, pos -= FSmallChange; break;
    case VK_RIGHT:
    case VK_DOWN: code = scLineDown, pos += FSmallChange; break;
    case VK_PRIOR: code = scPageUp, pos -= FLargeChange; break;
    case VK_NEXT: code = scPageDown, pos += FLargeChange; break;
    case VK_HOME: code = scTop, pos = FMin; break;
    case VK_END: code = scBottom, pos = top; break;
    default: return;
  }
  // Tells the caller through the reference that the key is used, before the scrolling starts its
  // events.
  key = 0;
  UserScroll(code, std::clamp(pos, FMin, top));
  UserScroll(scEndScroll, FPosition);
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode code, int& scrollPos) {
  // scrollPos is passed on by reference, and the value the handler leaves in it is the one
  // UserScroll goes on with.
  if (OnScroll) OnScroll(this, code, scrollPos);
}

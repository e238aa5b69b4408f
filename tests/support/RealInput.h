// Input as a person gives it: the mouse through the window's own path, as
// the window system delivers it (a double click is press, release, press,
// release), keys to the focused widget, at the places a person points at.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QPoint>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/CheckLst.h"
#include "platform/StdCtrls.h"

namespace realinput {

inline QWindow* WindowOf(QWidget* w) { return w->window()->windowHandle(); }
inline QPoint InWindow(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }

inline void Press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}) {
  QTest::mousePress(WindowOf(w), Qt::LeftButton, m, InWindow(w, p));
}
inline void Release(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}) {
  QTest::mouseRelease(WindowOf(w), Qt::LeftButton, m, InWindow(w, p));
}
inline void Click(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}) {
  QTest::mouseClick(WindowOf(w), Qt::LeftButton, m, InWindow(w, p));
}
inline void DoubleClick(QWidget* w, QPoint p) { QTest::mouseDClick(WindowOf(w), Qt::LeftButton, {}, InWindow(w, p)); }
// A key pressed and let go on a widget.
inline void Key(QWidget* at, Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(at, k, m); }
// A key pressed and let go in a widget's window, as the keyboard gives it:
// to the window's focused widget, an open popup's keys to the popup.
inline void KeyIn(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(WindowOf(w), k, m); }

// The part of a list that takes the mouse.
inline QWidget* ListArea(TCustomListBox* l) { return static_cast<QListWidget*>(l->Widget())->viewport(); }

// The style's check indicator of a line, where the list draws the box.
inline QRect BoxRect(TCheckListBox* l, int row) {
  auto* lista = static_cast<QListWidget*>(l->Widget());
  QStyleOptionViewItem o;
  o.initFrom(lista);
  o.rect = lista->visualItemRect(lista->item(row));
  o.features |= QStyleOptionViewItem::HasCheckIndicator;
  return lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, lista);
}
inline QPoint BoxOf(TCheckListBox* l, int row) { return BoxRect(l, row).center(); }

// A point on a line's text: right of a check list's box.
inline QPoint TextOf(TCustomListBox* l, int row) {
  auto* lista = static_cast<QListWidget*>(l->Widget());
  const QRect r = lista->visualItemRect(lista->item(row));
  int x = r.left() + 12;
  if (auto* c = dynamic_cast<TCheckListBox*>(l)) x = BoxRect(c, row).right() + 16;
  return QPoint(std::min(x, r.right() - 2), r.center().y());
}

}  // namespace realinput

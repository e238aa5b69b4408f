// Input as a person gives it: QTest mouse events at the place a person
// clicks, the event loop run after each so that what they start happens.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace testsupport {

// A pick from a drop-down list: a click on the closed box opens the list,
// a click on the row's text chooses it. False when the list did not open
// or holds no such row, or the pick did not take.
inline bool ValitseListasta(QComboBox* Box, const QString& Teksti) {
  if (!Box) return false;
  QTest::mouseClick(Box, Qt::LeftButton, Qt::NoModifier, Box->rect().center());
  QApplication::processEvents();
  QAbstractItemView* lista = Box->view();
  const int rivi = Box->findText(Teksti);
  if (rivi < 0 || !lista || !lista->isVisible()) return false;
  // The list drops below the box showing as many rows as it may; a row
  // further down is scrolled to first, as a person scrolls to it.
  const QModelIndex kohta = Box->model()->index(rivi, Box->modelColumn());
  lista->scrollTo(kohta);
  const QRect r = lista->visualRect(kohta);
  // The list takes no release for a while after it opened, so that the
  // release of the opening click picks nothing: a person's click on the row
  // comes later, and once more when the list is still open.
  for (int kerta = 0; kerta < 10 && lista->isVisible(); ++kerta) {
    QTest::qWait(QApplication::doubleClickInterval() / 2 + 20);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QApplication::processEvents();
  }
  return Box->currentIndex() == rivi && !lista->isVisible();
}

}  // namespace testsupport

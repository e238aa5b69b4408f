#include "support/KayttajanSyote.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include "platform/CheckLst.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "support/Syote.h"

namespace syote {

namespace {

// Menus show their entries with the accelerator's "&" and the shortcut
// after a tab.
QString Puhdas(QString s) {
  s.remove(QLatin1Char('&'));
  return s.section(QLatin1Char('\t'), 0, 0);
}

}  // namespace

namespace {

// The widget a click at the point lands on (the deepest child there, as
// the window system finds it) and the point in its coordinates.
QWidget* Kohde(QWidget* W, QPoint& Kohta) {
  if (QWidget* c = W->childAt(Kohta)) {
    Kohta = c->mapFrom(W, Kohta);
    return c;
  }
  return W;
}

QWidget* Klikattu(TControl* Control, int X, int Y) {
  QWidget* w = Control->Widget();
  QPoint kohta = X < 0 || Y < 0 ? w->rect().center() : QPoint(X, Y);
  QWidget* kohde = Kohde(w, kohta);
  QTest::mouseClick(kohde, Qt::LeftButton, Qt::NoModifier, kohta);
  return kohde;
}

}  // namespace

void Klikkaa(TControl* Control, int X, int Y) { Klikattu(Control, X, Y); }

void Kirjoita(TWinControl* Control, const QString& Teksti) {
  QWidget* klikattu = Klikattu(Control, -1, -1);
  // Without an active window (offscreen) nothing has the focus: the keys
  // go to the widget clicked, as the focus would take them.
  QWidget* w = QApplication::focusWidget();
  if (!w || (w != Control->Widget() && !Control->Widget()->isAncestorOf(w)))
    w = klikattu->focusProxy() ? klikattu->focusProxy() : klikattu;
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  // A letter beyond ASCII (ä, ö) comes as a key whose text it is, as a
  // Finnish keyboard gives it.
  for (const QChar c : Teksti) {
    if (c.unicode() < 0x80) {
      QTest::keyClicks(w, QString(c));
      continue;
    }
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void Nappain(TCustomForm* Form, int QtKey) {
  QWidget* w = QApplication::focusWidget();
  if (!w || w->window() != Form->Widget()->window()) w = Form->Widget();
  QTest::keyClick(w, static_cast<Qt::Key>(QtKey));
}

bool KlikkaaValikossa(QMenu* Menu, const QString& Komento) {
  if (!Menu) return false;
  for (QAction* a : Menu->actions())
    if (Puhdas(a->text()) == Komento && a->isVisible()) {
      QTest::mouseClick(Menu, Qt::LeftButton, Qt::NoModifier, Menu->actionGeometry(a).center());
      return true;
    }
  return false;
}

bool ValitseValikosta(TCustomForm* Form, const QString& Ylavalikko, const QString& Komento) {
  auto* bar = Form->Widget()->window()->findChild<QMenuBar*>();
  if (!bar) return false;
  for (QAction* a : bar->actions())
    if (Puhdas(a->text()) == Ylavalikko) {
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(a).center());
      return KlikkaaValikossa(qobject_cast<QMenu*>(QApplication::activePopupWidget()), Komento);
    }
  return false;
}

void KlikkaaRuutua(TCheckListBox* Lista, int Rivi) {
  auto* l = qobject_cast<QListWidget*>(Lista->Widget());
  if (!l) l = Lista->Widget()->findChild<QListWidget*>();
  QListWidgetItem* item = l->item(Rivi);
  l->scrollToItem(item);
  QStyleOptionViewItem o;
  o.initFrom(l->viewport());
  o.rect = l->visualItemRect(item);
  o.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  o.text = item->text();
  o.checkState = item->checkState();
  const QRect ruutu = l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, l);
  QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, ruutu.center());
}

bool ValitseLuettelosta(TComboBox* Combo, const QString& Teksti) {
  auto* c = qobject_cast<QComboBox*>(Combo->Widget());
  if (!c) c = Combo->Widget()->findChild<QComboBox*>();
  return testsupport::ValitseListasta(c, Teksti);
}

}  // namespace syote

// A tree node as a person reaches it: a click on its caption, a right click
// that opens its menu and a click on an entry there.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <algorithm>

#include "controls/QuorTree.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "support/KayttajanSyote.h"

namespace syote {

// The node scrolled into view and painted; a point inside the start of its
// caption.
inline QPoint SolmunKohta(TQuorTree* Puu, TQuorNode* n) {
  Puu->ShowNode(n);
  Puu->PaintNow();
  const TPoint o = n->GetNodeOrigin();
  return QPoint(o.X + Puu->BorderWidth + std::min(8, n->NodeWidth() / 2),
                o.Y + Puu->BorderWidth - n->NodeHeight() / 2);
}

// Right-clicks the node and clicks Komento in the menu that opens.
inline testing::AssertionResult PuunValikosta(TQuorTree* Puu, TQuorNode* n, const QString& Komento) {
  QTest::mouseClick(Puu->Widget(), Qt::RightButton, Qt::NoModifier, SolmunKohta(Puu, n));
  Application->ProcessMessages();
  if (Puu->Selected() != n) return testing::AssertionFailure() << "the right click did not select the node";
  if (!KlikkaaValikossa(Puu->PopupMenu()->OpenMenu(), Komento))
    return testing::AssertionFailure() << "no menu entry " << Komento.toStdString();
  Application->ProcessMessages();
  return testing::AssertionSuccess();
}

}  // namespace syote

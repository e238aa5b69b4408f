/*
 * Checks TTreeView together with the QTreeWidget beneath it: places of nodes, selection events and
 * long entries. Nodes are made through TTreeView, and the widget is then used directly, to act as
 * the user and to read what is displayed.
 */
#include "platform/TreeView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTreeWidget>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Forms.h"

namespace treeviewtest {

TEST(TreeViewTest, NodesKnowTheirPlaceAndSelectionFiresOnChangeOnce) {
  TForm form;
  auto* t = new TTreeView(&form);
  t->SetParent(&form);
  TTreeNode* juuri = t->AddChild(nullptr, QStringLiteral("Asetukset"));
  TTreeNode* a = t->AddChild(juuri, QStringLiteral("A"));
  TTreeNode* b = t->AddChild(juuri, QStringLiteral("B"));
  TTreeNode* toinen = t->AddChild(nullptr, QStringLiteral("Värit"));
  EXPECT_EQ(t->TopCount(), 2);
  EXPECT_EQ(juuri->Count(), 2);
  // Index counts among siblings, so the second child and the second top node are both 1.
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(toinen->Index(), 1);
  EXPECT_EQ(b->Parent(), juuri);
  EXPECT_TRUE(juuri->HasChildren());
  EXPECT_THROW(juuri->Item(2), EListError);

  std::vector<TTreeNode*> muutokset;
  // Attached after the nodes are added, so the vector records only the selection changes that
  // follow.
  t->OnChange = [&muutokset](TObject*, TTreeNode* n) { muutokset.push_back(n); };
  t->SetSelected(a);
  t->SetSelected(a);
  EXPECT_EQ(muutokset, std::vector<TTreeNode*>{a}) << "selecting the selected node again changes nothing";
  EXPECT_TRUE(a->Selected());

  // The user's click on another node.
  auto* w = static_cast<QTreeWidget*>(t->Widget());
  w->setCurrentItem(w->topLevelItem(1));
  EXPECT_EQ(t->Selected(), toinen);
  EXPECT_EQ(muutokset.back(), toinen);

  t->FullExpand();
  EXPECT_TRUE(juuri->Expanded());
  a->SetText(QStringLiteral("A2"));
  EXPECT_EQ(w->topLevelItem(0)->child(0)->text(0), QStringLiteral("A2"));
  // After this the node pointers above are no longer used, and Selected must give null.
  t->Clear();
  EXPECT_EQ(t->TopCount(), 0);
  EXPECT_EQ(t->Selected(), nullptr);
}

// A narrow tree keeps a long entry whole and scrolls sideways to it.
TEST(TreeViewTest, LongEntryIsNotCutToTheTreeWidth) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  auto* t = new TTreeView(&form);
  t->SetParent(&form);
  t->SetBounds(0, 0, 120, 200);
  TTreeNode* juuri = t->AddChild(nullptr, QStringLiteral("Asetukset"));
  TTreeNode* yle = t->AddChild(juuri, QStringLiteral("Yleiset asetukset"));
  t->AddChild(yle, QStringLiteral("Tunti- ja työmäärälaskennan asetukset"));
  t->FullExpand();
  form.Show();
  // Showing the form and processing events lets the layout settle before anything is measured.
  QCoreApplication::processEvents();
  auto* w = static_cast<QTreeWidget*>(t->Widget());
  QTreeWidgetItem* pitka = w->topLevelItem(0)->child(0)->child(0);
  const QRect r = w->visualItemRect(pitka);
  const int tarve = w->fontMetrics().horizontalAdvance(pitka->text(0));
  // The item starts at r.left() because of its indentation, so only the rest of the column is room
  // for the text.
  EXPECT_GE(w->columnWidth(0) - r.left(), tarve) << "the column holds the whole text";
  EXPECT_EQ(w->textElideMode(), Qt::ElideNone);
  EXPECT_GT(w->horizontalScrollBar()->maximum(), 0) << "the tree scrolls sideways to the end of the text";
}

}  // namespace treeviewtest

// The drawn tree with 100,000 nodes: expanding or collapsing everything and
// scrolling each lay the tree out again and paint one screen. Each should
// stay under 50 ms.
#include <benchmark/benchmark.h>

#include <QString>

#include "controls/QuorTree.h"
#include "platform/Forms.h"

namespace {

constexpr int kTreeBenchNodes = 100000;

// 1,000 top-level nodes of 99 children each.
void TreeBenchFill(TQuorTree* tree) {
  tree->SetEnabled(false);
  int data = 1;
  while (data <= kTreeBenchNodes) {
    TQuorNode* top = tree->Items()->AddNode(nullptr, QStringLiteral("Ryhmä %1").arg(data), Child);
    top->SetData(data);
    ++data;
    for (int i = 0; i < 99 && data <= kTreeBenchNodes; ++i, ++data)
      tree->Items()->AddNode(top, QStringLiteral("Kurssi %1").arg(data), Child)->SetData(data);
  }
  tree->SetEnabled(true);
}

void BM_QuorTreeExpandCollapse(benchmark::State& state) {
  TForm form;
  auto* tree = new TQuorTree(&form);
  tree->SetParent(&form);
  tree->SetBounds(0, 0, 400, 600);
  TreeBenchFill(tree);
  TQuorNode* root = tree->Items()->First;
  bool open = false;
  for (auto _ : state) {
    for (TQuorNode* n : root->Children) n->CollapseNode(open, false);
    tree->PaintNow();
    open = !open;
  }
}
BENCHMARK(BM_QuorTreeExpandCollapse)->Unit(benchmark::kMillisecond);

void BM_QuorTreeScroll(benchmark::State& state) {
  TForm form;
  auto* tree = new TQuorTree(&form);
  tree->SetParent(&form);
  tree->SetBounds(0, 0, 400, 600);
  TreeBenchFill(tree);
  tree->PaintNow();
  int pos = 0;
  for (auto _ : state) {
    pos = (pos + 50000) % (tree->Items()->MaxY - 600);
    tree->SetScrollbarPosition(pos);
    tree->PaintNow();
  }
}
BENCHMARK(BM_QuorTreeScroll)->Unit(benchmark::kMillisecond);

}  // namespace

// The course picker's curricula page shows the chosen curriculum's tree
// from the client curriculum, against the demo registry.
#include <gtest/gtest.h>

#include "platform/Interaction.h"
#include "registry/grades/OpsiTestSupport.h"
#include "registry/search/ValKurssi.h"
#include "session/clioikeudet.h"

namespace {

using opsitest::OpsiTest;

TEST_F(OpsiTest, ThePickersCurriculumPageShowsTheChosenCurriculumsTree) {
  // The script has to hold the handler before ShowModal runs, because the handler both drives the
  // dialog and closes it.
  TInteractionScript script;
  TClientOikeudet oikeudet;
  TValitseKurssi v;
  v.SetOikeudet(&oikeudet);
  std::vector<TOpsiKurssiRivi> rivit;
  size_t kcac = 0;
  script.ExpectModal(QStringLiteral("Valitse kurssi"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TValitseKurssi&>(F);
    TKurssiOpsiPaneeli* p = d.Ctrl();
    // Clearing the log here leaves the KCAC count with only what the page switch and the
    // curriculum choice send, not what opening the dialog sent.
    FServer.ClearRequests();
    p->SetActivePageIndex(1);
    p->SetValOpsi(fakedemoopsi::OpsiKortti);
    // The rows and the request count are taken into locals of the test, so they can be checked
    // after the dialog has closed.
    rivit = p->OpsiPuu.Rivit;
    kcac = FServer.RequestsFor("KCAC").size();
    d.Hylkaa->Click();
    return d.ModalResult();
  });
  v.ShowModal();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // A fatal check, since the loop below indexes up to row 30 and would read past the end of a
  // shorter list.
  ASSERT_EQ(rivit.size(), 31u);
  struct {
    size_t Rivi;
    int32_t Kurssi;
    const char* Nimi;
    int Taso;
  } const odotetut[] = {{0, 1, "Lukion opinnot", 0}, {1, 3, "Matematiikka 1", 1}, {2, 13, "Matematiikka 2", 2},
                        {3, 23, "Matematiikka 3", 2},  {4, 4, "Äidinkieli 1", 1},   {30, 32, "Liikunta 3", 2}};
  // The rows are a flattened tree in which Taso is the depth: rows 2 and 3 at level 2 lie under
  // row 1, and row 4 at level 1 starts the next branch.
  for (const auto& o : odotetut) {
    SCOPED_TRACE(o.Rivi);
    EXPECT_EQ(rivit[o.Rivi].Numero, o.Kurssi);
    EXPECT_EQ(rivit[o.Rivi].Teksti, QString::fromUtf8(o.Nimi));
    EXPECT_EQ(rivit[o.Rivi].Taso, o.Taso);
  }
  // The curriculum's courses and its overridden course: two exchanges.
  EXPECT_EQ(kcac, 2u);
}

}  // namespace

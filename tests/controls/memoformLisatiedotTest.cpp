// The ready-made texts of the additional-information dialog come from the
// registry's "lisatiedot" register in text order: archived cards and empty
// texts stay out.
#include <gtest/gtest.h>

#include "controls/memoform.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"

namespace {

class MemoLisatiedotTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"lisatiedot"});
    // The fake search answers from FStore, so the four cards put below are all that the dialog's
    // HAE request can find.
    fakesearch::Install(FServer, *FStore);
    // Field 1 is the archive flag, 2 the text.
    FStore->Put("lisatiedot", 1, {{2, "Sairauden vuoksi"}});
    FStore->Put("lisatiedot", 2, {{1, QByteArray(1, '\1')}, {2, "Arkistoitu teksti"}});
    FStore->Put("lisatiedot", 3, {{2, ""}});
    // A stored "0" counts as live, the same as card 1, which has no flag field at all.
    FStore->Put("lisatiedot", 4, {{1, "0"}, {2, "Korotettu"}});
  }
};

TEST_F(MemoLisatiedotTest, ListHoldsTheLiveTextsAndAClickCopiesOne) {
  TInteractionScript script;
  TLisatietoMemoFrm f(Application);
  f.SetCaption(QStringLiteral("Lisätieto"));
  // Queued before ShowModal, because the script drives the dialog from inside that blocking call.
  script.ExpectModal(QStringLiteral("Lisätieto"), [](TCustomForm& c) {
    auto& m = dynamic_cast<TLisatietoMemoFrm&>(c);
    TListBox* l = m.Lisatiedot();
    EXPECT_EQ(l->Items()->Text(), QStringLiteral("Korotettu\r\nSairauden vuoksi\r\n"));
    // Index 1 is the second text in sorted order, the one from card 1. The click handler is then
    // called directly and must copy the selected row into the memo.
    l->SetItemIndex(1);
    l->OnClick(l);
    EXPECT_EQ(m.MainMemo->Text(), QStringLiteral("Sairauden vuoksi"));
    m.OkBtn->Click();
    return m.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(script.Done());
  // One search fills the whole list; a second round trip to the server would fail here.
  const auto haut = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haut.size(), 1u);
  const auto p = fakeserver::ParseParams(haut.back().Payload);
  EXPECT_EQ(p.TextAt(0), QStringLiteral("lisatiedot"));
  EXPECT_EQ(p.TextAt(1), QStringLiteral("K1=%B0% AND L2<>\"\""));
}

}  // namespace

// The group-split grid: identifiers typed per student, the distinct ones
// told apart without letter case, the member buffers letter for letter,
// and the sum row.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Forms.h"
#include "support/TestSupport.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"

namespace {

// Holds a grid in the mode that splits a bar into several groups, with students 0 to 7 as its
// rows. The helpers take a student's index in S.Opp, which for these eight equals the row number.
class RyhmaJakoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 600, 400);
    // A chain of two bars; eka is the first, and the second is reached through KetjuNext.
    eka = S.Ketju({S.Ryhmat[0], S.Ryhmat[1]}, SkMurto(1));
    S.K->HandleChanges();
    // The form is passed as the owner, so the test keeps a plain pointer and never deletes the
    // grid.
    g = new TRyhmaJakoRyhCtrl(&form);
    g->SetParent(&form);
    g->SetBounds(0, 0, 580, 380);
    g->SetKoulu(S.K);
    g->SetMoodi(ryhJaaUseaan);
    // The mode and the bar are set before the columns are made, because the columns depend on
    // them: a chain of two, for example, brings the in-group column.
    g->SetSelectedAliOlio(eka);
    g->CreateValintaSarakkeet();
    for (int i = 0; i < 8; ++i) g->AddOlio(Opp(i));
    // The identifier column is the last one. The cast gives null if another type stands there,
    // which the first test checks before using it.
    jako = dynamic_cast<TRyhmaJakoSarake*>(g->Sarake(g->SarakeCount() - 1));
  }
  TObject* Opp(int i) { return S.Opp[static_cast<size_t>(i)]; }
  // An empty list clears the selection, so that the next edit concerns the edited row alone.
  void Valitse(std::initializer_list<int> Rivit) {
    TSafeTList l;
    for (int i : Rivit) l.Add(Opp(i));
    g->SetValitutOliot(&l);
  }
  void Anna(int Rivi, const QString& Tunnus) { EXPECT_TRUE(g->RyhmaJakoEdit(g, Opp(Rivi), jako, Tunnus, QString())); }
  // The grid hands over a newly made list that the caller must free, hence the unique_ptr. The
  // texts are copied out before it goes.
  QStringList Tunnukset() {
    std::unique_ptr<TSafeStringList> l(g->GetRyhmatunnuksetLista());
    QStringList r;
    for (int i = 0; i < l->Count(); ++i) r << l->Strings(i);
    return r;
  }
  QString Tunnus(int Rivi) { return jako->GetInfo(Opp(Rivi)); }

  KetjuKoulu S;
  TForm form;
  TPalkki* eka = nullptr;
  TRyhmaJakoRyhCtrl* g = nullptr;
  TRyhmaJakoSarake* jako = nullptr;
};

TEST_F(RyhmaJakoTest, ColumnsAndHeaderOfTheIdentifierColumn) {
  ASSERT_NE(jako, nullptr);
  EXPECT_EQ(jako->Caption(), QStringLiteral("Anna ryhmätunnus"));
  EXPECT_EQ(jako->EditMode(), editText);
  EXPECT_TRUE(jako->NoAutoSize());
  EXPECT_EQ(jako->Width(), 100);
  EXPECT_FALSE(jako->InfoSarake());
  // The other columns are faded information; a chain of two has the
  // in-group column before the identifier.
  for (int i = 0; i + 1 < g->SarakeCount(); ++i) EXPECT_TRUE(g->Sarake(i)->InfoSarake());
  EXPECT_EQ(g->Sarake(g->SarakeCount() - 2)->Caption(), QStringLiteral("Ryhmässä"));
  EXPECT_FALSE(g->ValintaCtrl());
  EXPECT_TRUE(g->ExtendedSelect());
  EXPECT_TRUE(g->ShowSummat());
  form.Show();
  Application->ProcessMessages();
  ASSERT_EQ(g->OtsikkoSarakkeet()->Count(), g->SarakeCount());
  for (int i = 0; i < g->OtsikkoSarakkeet()->Count(); ++i) {
    // Header items are untyped pointers, so the column is recognised by its address. Only the
    // identifier column's header may be underlined.
    const bool tunnus = g->OtsikkoSarakkeet()->Items(i) == static_cast<void*>(jako);
    EXPECT_EQ(g->OnGetSarakeFontStyle(i).Contains(fsUnderline), tunnus) << i;
  }
  // Before any edit: no list, every cell empty with its hint, rows/0.
  EXPECT_TRUE(g->RyhmaJakoLista().empty());
  EXPECT_EQ(g->GetRyhmatunnuksetLkm(), 0);
  EXPECT_TRUE(jako->AlwaysShowHint(Opp(0)));
  // The sum starts with the number of rows that stay: all eight here, and 0 because no new group
  // exists yet.
  EXPECT_EQ(jako->SummaTeksti(), QStringLiteral("8/0"));
  form.Hide();
}

TEST_F(RyhmaJakoTest, IdentifierEditsAsATable) {
  // Each case gives the selected rows, the edited row and the typed text. The selection counts
  // only when the edited row belongs to it: editing row 3 of the selected 1 to 6 fills all six,
  // editing row 0 fills row 0 alone.
  struct Tapaus {
    const char* Nimi;
    std::vector<int> Valitut;
    int Rivi;
    QString Tunnus;
    QStringList Odotetut;  // the identifier of rows 0..7 afterwards
  };
  const QString a = QStringLiteral("a");
  const QString e;
  const std::vector<Tapaus> tapaukset = {
      {"edited row outside a selection of six: only it", {1, 2, 3, 4, 5, 6}, 0, a, {a, e, e, e, e, e, e, e}},
      {"edited row inside the six: all six", {1, 2, 3, 4, 5, 6}, 3, a, {e, a, a, a, a, a, a, e}},
      {"empty text puts the row back", {}, 0, e, {e, e, e, e, e, e, e, e}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Identifiers are kept in the grid, so each case gets a fresh one. g and jako are pointed at
    // it because the helpers Anna and Tunnus work through them.
    auto* uusi = new TRyhmaJakoRyhCtrl(&form);
    uusi->SetKoulu(S.K);
    uusi->SetMoodi(ryhJaaUseaan);
    uusi->SetSelectedAliOlio(eka);
    uusi->CreateValintaSarakkeet();
    for (int i = 0; i < 8; ++i) uusi->AddOlio(Opp(i));
    g = uusi;
    jako = dynamic_cast<TRyhmaJakoSarake*>(g->Sarake(g->SarakeCount() - 1));
    // For the empty text the row first gets "x"; otherwise the case would pass even if clearing
    // did nothing.
    if (t.Tunnus.isEmpty()) Anna(t.Rivi, QStringLiteral("x"));
    TSafeTList l;
    for (int i : t.Valitut) l.Add(Opp(i));
    g->SetValitutOliot(&l);
    Anna(t.Rivi, t.Tunnus);
    QStringList tulos;
    for (int i = 0; i < 8; ++i) tulos << Tunnus(i);
    EXPECT_EQ(tulos, t.Odotetut);
    // The list covers all eight rows after an edit, also those without an identifier.
    EXPECT_EQ(g->RyhmaJakoLista().size(), 8u);
  }
}

TEST_F(RyhmaJakoTest, IdentifiersDifferingInCaseCountAsOneButBuffersTakeTheExactOnes) {
  Anna(0, QStringLiteral("a"));
  Anna(1, QStringLiteral("A"));
  Anna(2, QStringLiteral("b"));
  Anna(3, QStringLiteral("b"));
  Anna(4, QStringLiteral("b"));
  // Rows 5 to 7 have no identifier, and the empty one counts too: empty, "a" and "b" make three.
  // "A" joins "a", whose spelling came first.
  EXPECT_EQ(Tunnukset(), (QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(g->GetRyhmatunnuksetLkm(), 3);
  // Unlike the list above, the count and the buffer compare letter for letter, so "a" finds row 0
  // only and "A" row 1 only.
  EXPECT_EQ(g->GetRyhmanOppilasLkm(QStringLiteral("a")), 1);
  EXPECT_EQ(g->GetRyhmanOppilasLkm(QStringLiteral("A")), 1);
  EXPECT_EQ(g->GetRyhmanOppilasBuffer(QStringLiteral("A")), OlioIdxBuf(S.Opp[1]));
  // The buffer joins the students' indexes in row order; an identifier nobody has gives an empty
  // buffer.
  EXPECT_EQ(g->GetRyhmanOppilasBuffer(QStringLiteral("b")),
            OlioIdxBuf(S.Opp[2]) + OlioIdxBuf(S.Opp[3]) + OlioIdxBuf(S.Opp[4]));
  EXPECT_EQ(g->GetRyhmanOppilasBuffer(QStringLiteral("c")), QByteArray());
  // Staying first, then the identifiers in sorted order: 3 stay, 1 "a", 3 "b".
  EXPECT_EQ(jako->SummaTeksti(), QStringLiteral("3/1/3"));
  EXPECT_FALSE(jako->AlwaysShowHint(Opp(0)));
  EXPECT_TRUE(jako->AlwaysShowHint(Opp(7)));
  // Along the chain: the first bar's students first, in first-seen order.
  std::unique_ptr<TSafeStringList> ketju(g->GetRyhmatunnuksetLista(eka->KetjuNext));
  QStringList k;
  for (int i = 0; i < ketju->Count(); ++i) k << ketju->Strings(i);
  // The plain list is sorted and starts with the empty identifier. This one follows the order of
  // first appearance, so "a" from row 0 leads, and the size is still three.
  EXPECT_EQ(k.first(), QStringLiteral("a"));
  EXPECT_EQ(k.size(), 3);
}

TEST_F(RyhmaJakoTest, EveryStudentTheSameIsOneIdentifierAndALateRowGetsNone) {
  // With all eight rows selected, one edit reaches every row.
  Valitse({0, 1, 2, 3, 4, 5, 6, 7});
  Anna(0, QStringLiteral("X"));
  // Nobody is left without an identifier, so the empty one is not counted. A single identifier
  // splits nothing, and the sum reads the same as before any edit.
  EXPECT_EQ(g->GetRyhmatunnuksetLkm(), 1);
  EXPECT_EQ(jako->SummaTeksti(), QStringLiteral("8/0"));
  g->AddOlio(Opp(20));
  Valitse({});
  Anna(8, QStringLiteral("Y"));
  EXPECT_EQ(Tunnus(8), QString());
  EXPECT_EQ(g->RyhmaJakoLista().size(), 8u);
  // The row added after the first edit is counted in the sum, nine instead of eight, although the
  // identifier list keeps its eight entries.
  EXPECT_EQ(jako->SummaTeksti(), QStringLiteral("9/0"));
}

TEST_F(RyhmaJakoTest, TheInPlaceEditorStartsWithTheRowsIdentifierAndMarksTheSumStale) {
  // A user to whom everything is permitted is installed before the editor is opened, so that
  // rights do not decide the outcome.
  auto u = std::make_unique<TVakriUser>();
  u->SetOnVakriSallittu([](int32_t) { return true; });
  SetVakriUser(std::move(u));
  form.Show();
  Anna(2, QStringLiteral("k"));
  // A known sum text is put in by hand, so that its change to "###" after saving can be seen.
  jako->SetSummaRiviText(QStringLiteral("3/1"));
  ASSERT_TRUE(g->StartEdit(jako, 2));
  ASSERT_NE(g->Edit(), nullptr);
  EXPECT_EQ(g->Edit()->GetTieto(), QStringLiteral("k"));
  g->Edit()->SetTieto(QStringLiteral("m"));
  // Saving takes the editor's text to the row: "k" becomes "m".
  g->TallennaEdit(g);
  EXPECT_EQ(Tunnus(2), QStringLiteral("m"));
  EXPECT_EQ(jako->SummaRiviText(), QStringLiteral("###"));
  form.Hide();
  // The user is shared by the whole program, so it is removed before the next test.
  SetVakriUser(nullptr);
}

}  // namespace

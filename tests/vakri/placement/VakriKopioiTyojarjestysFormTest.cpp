// The copy-timetable dialog over the demo school in memory: the source
// periods proposed for new target rows, the range page's pair count, when
// "Kopioi" may be pressed, what the options enable, and the choices kept
// while the period system stays the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <memory>

#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriKopioiTyojarjestysForm.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/views/VakriVarit.h"

namespace {

// The fixture builds the demo school in memory, looks up two period systems, a teacher and two
// classes in it, and creates a fresh dialog for the test. A test opens the dialog with Avaa,
// changes its lists through the helpers, and reads back the resulting pairs, enabled states and
// texts. Setting data from code is followed by a hand-made call of the change handler or of
// OnTarkistaTallennus, so that the dialog reacts as it would to a user. The raw pointers point
// into the school held by Vienti.
class KopioDialogi : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    Vienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demolukio"));
    K = Vienti->Koulu();
    ASSERT_NE(K, nullptr);
    // The systems are found by name. A missing one leaves its pointer null, and the asserts below
    // then end SetUp, in which case gtest skips the test body but still runs TearDown.
    for (int i = 0; i < K->JaksoJarjestelmat()->Count(); ++i) {
      auto* jj = VakriOlioAs<TJaksoJarj>(K->JaksoJarjestelmat(), i);
      if (jj->Nimi() == QStringLiteral("Lukuvuoden jaksot")) Lukuvuosi = jj;
      if (jj->Nimi() == QStringLiteral("Syksyn viikot")) Viikot = jj;
    }
    ASSERT_NE(Lukuvuosi, nullptr);
    ASSERT_NE(Viikot, nullptr);
    // The tests count on exactly five periods: P(5) is the last one, with nothing after it to
    // propose or copy to.
    ASSERT_EQ(Lukuvuosi->Jaksot()->Count(), 5);
    Ope = VakriOlio(K->Opettajat()->Items(0));
    for (int i = 0; i < K->Luokat()->Count(); ++i) {
      TVakriBaseClass* l = VakriOlio(K->Luokat()->Items(i));
      if (l->Caption() == QStringLiteral("7A")) Lk7A = l;
      if (l->Caption() == QStringLiteral("7B")) Lk7B = l;
    }
    ASSERT_NE(Lk7A, nullptr);
    ASSERT_NE(Lk7B, nullptr);
    D = std::make_unique<TKopioiTyojarjestysForm>();
  }
  // D is null when SetUp stopped early, hence the test. The dialog goes before Vienti, whose
  // school it was given, and the pending events are handled before the next test starts.
  void TearDown() override {
    if (D) D->Hide();
    D.reset();
    Application->ProcessMessages();
  }
  // Periods are numbered from 1 in the tests, while the list counts from 0: P(3) reads item 2.
  TJakso* P(int Nro) const { return VakriOlioAs<TJakso>(Lukuvuosi->Jaksot(), Nro - 1); }
  TJakso* W(int Nro) const { return VakriOlioAs<TJakso>(Viikot->Jaksot(), Nro - 1); }
  // The school, period, shown object and selection are all set before Show, so what a test reads
  // afterwards is the state of a finished opening. Without Valitut an empty list is handed over,
  // which replaces the selection of an earlier opening.
  void Avaa(TJakso* Jakso, TVakriBaseClass* Olio, const TSafeTList* Valitut = nullptr, bool Simple = false) {
    D->SetKoulu(K);
    D->SetJakso(Jakso);
    D->SetNaytettava(Olio);
    TSafeTList tyhja;
    D->SetValitutPalkit(Valitut ? Valitut : &tyhja);
    D->SetSimpleMode(Simple);
    D->Show();
    Application->ProcessMessages();
  }
  // Packs periods in the form the row lists take as data: one entry per row holding the raw index.
  // A null period becomes an empty entry, so the row keeps its place.
  static QByteArray Rivit(std::initializer_list<TJakso*> Jaksot) {
    TCustomMulti m;
    for (TJakso* j : Jaksot) m.Add(j ? IntToVarRaw(static_cast<int32_t>(j->Idx())) : QByteArray());
    return m.Data();
  }
  // The same packing for classes, but without empty rows: a null pointer is not allowed here.
  static QByteArray Luokat(std::initializer_list<TVakriBaseClass*> L) {
    TCustomMulti m;
    for (TVakriBaseClass* o : L) m.Add(IntToVarRaw(static_cast<int32_t>(o->Idx())));
    return m.Data();
  }
  // Rows typed into both lists, then a target added as a user adds one.
  void AsetaParit(std::initializer_list<TJakso*> Lahteet, std::initializer_list<TJakso*> Kohteet) {
    D->FFromJaksot->SetData(Rivit(Lahteet));
    D->FToJaksot->SetData(Rivit(Kohteet));
    D->OnTarkistaTallennus();
  }
  // Appends one target after the present rows and fires the list's handler. The source list is not
  // touched here, so any new source row a test finds was proposed by the dialog.
  void LisaaKohde(TJakso* Kohde) {
    QList<TJakso*> l = D->RivienJaksot(D->FToJaksot);
    l << Kohde;
    TCustomMulti m;
    for (TJakso* j : l) m.Add(j ? IntToVarRaw(static_cast<int32_t>(j->Idx())) : QByteArray());
    D->FToJaksot->ChangeData(m.Data());
    D->FToJaksot->OnChange(D->FToJaksot);
  }
  // A null period empties the box. The handler is called by hand, after the data is in place.
  void ValitseYksi(TQuorNimiListaBox* Box, TJakso* J) {
    Box->SetData(J ? IntToVarRaw(static_cast<int32_t>(J->Idx())) : QByteArray());
    Box->OnChange(Box);
  }
  // Chooses the kind of copying by its index. As the tests below use it, 0 is no choice and 4 is
  // reservations only.
  void Laji(int Index) {
    D->Siirra->SetItemIndex(Index);
    D->Siirra->OnChange(D->Siirra);
  }

  std::unique_ptr<TCliKantaExport> Vienti;
  TVakriKoulu* K = nullptr;
  TJaksoJarj* Lukuvuosi = nullptr;
  TJaksoJarj* Viikot = nullptr;
  TVakriBaseClass* Ope = nullptr;
  TVakriBaseClass* Lk7A = nullptr;
  TVakriBaseClass* Lk7B = nullptr;
  std::unique_ptr<TKopioiTyojarjestysForm> D;
};

// With sources 1, 2 for targets 2, 3, a new target 4 gets 3, the next in the run. With 1, 2 for 1,
// 2 the sources are a run too, but equality with the targets wins, so target 5 gets 5. With 4, 5
// the run would go on to 6, past the five periods, so 5 is repeated.
TEST_F(KopioDialogi, NewTargetRowsGetTheirSourceByTheEarlierRows) {
  // Lahteet and Kohteet are paired by position. Uusi is the target added after them and Odotettu
  // the source expected for it; the numbers are those P takes.
  struct TTapaus {
    const char* Nimi;
    std::vector<int> Lahteet, Kohteet;
    int Uusi;
    int Odotettu;
  };
  // The window shows period 3.
  const TTapaus tapaukset[] = {
      {"the first row takes the window's period", {}, {}, 4, 3},
      {"the second row takes the first row's source", {3}, {4}, 5, 3},
      {"consecutive sources go on", {1, 2}, {2, 3}, 4, 3},
      {"sources equal to their targets follow the target", {1, 2}, {1, 2}, 5, 5},
      {"one source for all stays", {1, 1}, {4, 5}, 3, 1},
      {"consecutive sources at the system's end keep the row before's", {4, 5}, {1, 2}, 3, 5},
  };
  Avaa(P(3), Ope);
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The dialog stays open through the table, so the rows of the previous case must go first or
    // they would influence the proposal.
    D->FFromJaksot->SetData(QByteArray());
    D->FToJaksot->SetData(QByteArray());
    QList<TJakso*> l, k;
    for (int n : t.Lahteet) l << P(n);
    for (int n : t.Kohteet) k << P(n);
    D->AsetaRivienJaksot(D->FFromJaksot, l);
    D->AsetaRivienJaksot(D->FToJaksot, k);
    LisaaKohde(P(t.Uusi));
    const QList<TJakso*> lahteet = D->RivienJaksot(D->FFromJaksot);
    // One source row per target is required before last() is read, as last() needs a list that is
    // not empty.
    ASSERT_EQ(lahteet.size(), static_cast<qsizetype>(t.Kohteet.size() + 1));
    EXPECT_EQ(lahteet.last(), P(t.Odotettu)) << (lahteet.last() ? lahteet.last()->Caption().toStdString() : "-");
    EXPECT_EQ(D->KopioitavatJaksotCount(), static_cast<int>(t.Kohteet.size() + 1));
    // SelectedToJakso counts from 1, so the count itself names the last pair. The new target
    // stands there even when it is earlier than the others, as with 3 added to 4 and 5: this way
    // of adding does not sort.
    EXPECT_EQ(D->SelectedToJakso(D->KopioitavatJaksotCount()), P(t.Uusi));
  }
  // Two rows added one after the other: the second copies the first's source.
  D->FFromJaksot->SetData(QByteArray());
  D->FToJaksot->SetData(QByteArray());
  LisaaKohde(P(4));
  LisaaKohde(P(5));
  // A single earlier source is no run yet, so the second row repeats 3 instead of going on to 4.
  EXPECT_EQ(D->RivienJaksot(D->FFromJaksot), (QList<TJakso*>{P(3), P(3)}));
}

// The first page's links, clicked: "Kopioi nykyiselle jaksolle" adds the
// window's period, "Kopioi seuraavalle jaksolle" the period after the latest
// target (after the window's period without one); the targets stand in date
// order.
TEST_F(KopioDialogi, TheLinksAddTheWindowsPeriodOrTheOneAfterTheLatestTarget) {
  // Seuraava chooses which of the two links is clicked; Odotettu is the whole target list
  // afterwards, in order.
  struct TTapaus {
    const char* Nimi;
    std::vector<int> Kohteet;
    bool Seuraava;
    std::vector<int> Odotettu;
  };
  // The window shows period 3 of 5.
  const TTapaus tapaukset[] = {
      {"next without targets follows the window's period", {}, true, {4}},
      {"next follows the latest target", {4}, true, {4, 5}},
      {"next follows a target before the window's period", {1}, true, {1, 2}},
      {"next follows the latest of unordered targets", {2, 1}, true, {1, 2, 3}},
      {"this puts the window's period in date order", {5}, false, {3, 5}},
  };
  Avaa(P(3), Ope);
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QList<TJakso*> k, odotettu;
    for (int n : t.Kohteet) k << P(n);
    for (int n : t.Odotettu) odotettu << P(n);
    D->FFromJaksot->SetData(QByteArray());
    // The targets are entered in the order of the case, not sorted. For 2, 1 the latest by date is
    // 2 although 1 is the last row, so the link must add 3 and leave 1, 2, 3.
    D->AsetaRivienJaksot(D->FToJaksot, k);
    D->OnTarkistaTallennus();
    TLabel* linkki = t.Seuraava ? D->lblNextJakso : D->lblThisJakso;
    ASSERT_TRUE(linkki->Enabled());
    // A real mouse click on the label's widget, so that the link's own wiring is tested and not
    // just its handler.
    realinput::Click(linkki->Widget(), linkki->Widget()->rect().center());
    Application->ProcessMessages();
    EXPECT_EQ(D->RivienJaksot(D->FToJaksot), odotettu);
  }
}

// A target is offered once: the drop-down of a target row leaves out what
// the other rows hold, the row's own choice stays; the sources offer all.
TEST_F(KopioDialogi, TargetListsOfferWhatTheOtherRowsDoNotHold) {
  Avaa(P(1), Lk7A);
  // Opens one row's drop-down as a user does, by clicking near the right edge, and reads the items
  // while it is open. Escape then closes it; a popup left open would receive the next click.
  const auto tarjotut = [](TQuorNimiListaBox* Box, int Rivi) {
    TNumComboBox* c = Box->Combo(Rivi);
    QWidget* w = c->Widget();
    realinput::Click(w, QPoint(w->width() - 6, w->height() / 2));
    Application->ProcessMessages();
    QStringList l;
    for (int i = 0; i < c->Items()->Count(); ++i) l << c->Items()->Strings(i);
    QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : w, Qt::Key_Escape);
    Application->ProcessMessages();
    return l;
  };
  D->AsetaRivienJaksot(D->FFromJaksot, {P(1), P(1)});
  D->AsetaRivienJaksot(D->FToJaksot, {P(2), P(4)});
  D->OnTarkistaTallennus(true);
  // The expected texts come from the dialog's own title function, so the comparison does not
  // depend on how a period is written out.
  const QString p2 = TKopioiTyojarjestysForm::JaksonOtsikko(P(2)), p3 = TKopioiTyojarjestysForm::JaksonOtsikko(P(3)),
                p4 = TKopioiTyojarjestysForm::JaksonOtsikko(P(4));
  // Both lists are read without choosing anything, so the rows still hold 2 and 4. Row 0 may then
  // offer 2 and 3 but not 4, and row 1 offers 3 and 4 but not 2.
  const QStringList eka = tarjotut(D->FToJaksot, 0), toka = tarjotut(D->FToJaksot, 1);
  EXPECT_TRUE(eka.contains(p2) && eka.contains(p3)) << eka.join(", ").toStdString();
  EXPECT_FALSE(eka.contains(p4)) << eka.join(", ").toStdString();
  EXPECT_TRUE(toka.contains(p4) && toka.contains(p3)) << toka.join(", ").toStdString();
  EXPECT_FALSE(toka.contains(p2)) << toka.join(", ").toStdString();
  EXPECT_TRUE(tarjotut(D->FFromJaksot, 1).contains(TKopioiTyojarjestysForm::JaksonOtsikko(P(1))));
  // The classes to copy into, likewise.
  D->ToiseltaLuokalta->SetChecked(true);
  D->PaivitaKaytettavyys();
  // The drop-down is clicked below, so the list has to be on screen first.
  ASSERT_TRUE(D->FToLuokat->Visible());
  D->FFromLuokat->SetData(Luokat({Lk7A}));
  D->FToLuokat->SetData(Luokat({Lk7B}));
  D->OnTarkistaTallennus();
  // Row 1 is the empty row after 7B. It leaves out 7B but offers 7A, although 7A is chosen as the
  // source: rows of the same list exclude one another, the other list does not.
  const QStringList luokat = tarjotut(D->FToLuokat, 1);
  EXPECT_FALSE(luokat.contains(Lk7B->Caption())) << luokat.join(", ").toStdString();
  EXPECT_TRUE(luokat.contains(Lk7A->Caption())) << luokat.join(", ").toStdString();
}

TEST_F(KopioDialogi, TheRangePageCountsEveryStepthPeriod) {
  Avaa(W(1), Ope);
  D->JaksotTab->SetActivePage(D->AikavalinJaksot);
  D->JaksotTab->OnChange(D->JaksotTab);
  // From 2 to 6 in steps of 2 gives the targets 2, 4 and 6, three pairs, and each takes the same
  // source, period 1.
  ValitseYksi(D->FFromJakso, W(1));
  ValitseYksi(D->FToJaksoAlk, W(2));
  ValitseYksi(D->FToJaksoLop, W(6));
  D->FJaksoToista->SetDataText(QStringLiteral("2"));
  D->FJaksoToista->OnChange(D->FJaksoToista);
  EXPECT_EQ(D->KopioitavatJaksotCount(), 3);
  EXPECT_EQ(D->SelectedToJakso(1), W(2));
  EXPECT_EQ(D->SelectedToJakso(2), W(4));
  EXPECT_EQ(D->SelectedToJakso(3), W(6));
  EXPECT_EQ(D->SelectedFromJakso(3), W(1));
  EXPECT_EQ(D->Ohje()->Text(), QStringLiteral("Kopioitavia jaksoja: 3"));
  EXPECT_EQ(D->Ohje()->Font()->Color(), clGray);
  // With pairs and an object in place, the kind is the last thing "Kopioi" waits for.
  Laji(1);
  EXPECT_TRUE(D->Tallenna->Enabled());

  // An end before the start: nothing to copy, in red, and no "Kopioi".
  ValitseYksi(D->FToJaksoLop, W(1));
  EXPECT_EQ(D->KopioitavatJaksotCount(), 0);
  EXPECT_EQ(D->Ohje()->Text(), QStringLiteral("Kopioitavia jaksoja: 0"));
  EXPECT_EQ(D->Ohje()->Font()->Color(), clRed);
  EXPECT_FALSE(D->Tallenna->Enabled());
  // The bubble grows with its text.
  D->Ohje()->Canvas()->Font()->Assign(*D->Ohje()->Font());
  EXPECT_GT(D->Ohje()->Width(), D->Ohje()->Canvas()->TextWidth(D->Ohje()->Text()) + 8);
  // A step that is no number counts as 1.
  ValitseYksi(D->FToJaksoLop, W(4));
  // The targets 2 to 4 tell the cases apart: a step of 1 gives three periods, while the earlier
  // step of 2 would give two.
  D->FJaksoToista->SetDataText(QStringLiteral("x"));
  D->FJaksoToista->OnChange(D->FJaksoToista);
  EXPECT_EQ(D->KopioitavatJaksotCount(), 3);

  // The bubble as drawn: red text on the range page.
  ValitseYksi(D->FToJaksoLop, W(1));
  TBitmap bm;
  D->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("kopioi_tyojarjestys_aikavali.png")));
  ASSERT_FALSE(kuva.isNull());
  TSpeechBubbleControl* o = D->Ohje();
  // The picture covers the form, and the bubble may lie inside other controls. Subtracting the two
  // screen positions gives the bubble's place in the picture whatever its parents are.
  const TPoint alku = o->ClientToScreen(TPoint{0, 0});
  const TPoint lomake = D->ClientToScreen(TPoint{0, 0});
  int punaisia = 0;
  for (int y = 0; y < o->Height(); ++y)
    for (int x = 0; x < o->Width(); ++x) {
      const QColor c = kuva.pixelColor(alku.X - lomake.X + x, alku.Y - lomake.Y + y);
      // The limits leave room for the paler edge pixels of smoothed text, and a handful of hits is
      // enough to show that the text is red.
      if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++punaisia;
    }
  EXPECT_GT(punaisia, 5);
}

TEST_F(KopioDialogi, CopyNeedsAKindAnObjectAndAPair) {
  // A teacher: no additional page, nothing selected in the grid.
  Avaa(P(1), Lk7A);
  // The option is switched on for a class first, so that the opening for a teacher has something
  // to clear.
  D->ToiseltaLuokalta->SetChecked(true);
  D->Hide();
  Avaa(P(1), Ope);
  EXPECT_FALSE(D->PoliisiTab->TabVisible());
  EXPECT_FALSE(D->ToiseltaLuokalta->Checked());
  EXPECT_FALSE(D->Valitut->Enabled());
  EXPECT_TRUE(D->Kaikki->Checked());
  EXPECT_FALSE(D->Tallenna->Enabled());
  // The shown teacher is chosen in the list.
  ASSERT_EQ(D->ListaBox->SelCount(), 1);
  Laji(1);
  EXPECT_FALSE(D->Tallenna->Enabled()) << "no pair yet";
  LisaaKohde(P(2));
  EXPECT_TRUE(D->Tallenna->Enabled());
  EXPECT_EQ(D->SelectedFromJakso(1), P(1));
  Laji(0);
  EXPECT_FALSE(D->Tallenna->Enabled()) << "no kind";
  // The kind is put back, so that the missing object is the one reason left for "Kopioi" to be
  // off.
  Laji(1);
  for (int i = 0; i < D->ListaBox->Count(); ++i) D->ListaBox->SetSelected(i, false);
  D->OnTarkistaTallennus();
  EXPECT_FALSE(D->Tallenna->Enabled()) << "no object";
  // Reservations only: the group options do not apply.
  Laji(4);
  EXPECT_FALSE(D->Jaksotettu->Enabled());
  EXPECT_FALSE(D->Ruokavuorot->Enabled());
  EXPECT_FALSE(D->SamatTiedot->Enabled());
  Laji(2);
  EXPECT_TRUE(D->Jaksotettu->Enabled());
  EXPECT_TRUE(D->Ruokavuorot->Enabled());
  EXPECT_TRUE(D->SamatTiedot->Enabled());
  // Kind 2 covers the first two contents but not reservations, the opposite choice to kind 4
  // above.
  EXPECT_TRUE(D->KopioiOpetus());
  EXPECT_TRUE(D->KopioiTehtavat());
  EXPECT_FALSE(D->KopioiVaraukset());
}

TEST_F(KopioDialogi, AnotherClassNeedsTwoDifferentClassLists) {
  Avaa(P(1), Lk7A);
  ASSERT_TRUE(D->PoliisiTab->TabVisible());
  D->ToiseltaLuokalta->SetChecked(true);
  EXPECT_TRUE(D->TarkistaLuokat->Enabled());
  EXPECT_FALSE(D->ListaBox->Visible());
  EXPECT_TRUE(D->FFromLuokat->Visible());
  // Switching the option on has also chosen kind 1; the test never calls Laji, so "Kopioi" depends
  // on the pair and the classes alone.
  EXPECT_EQ(D->Siirra->ItemIndex(), 1);
  LisaaKohde(P(2));
  D->FFromLuokat->SetData(Luokat({Lk7A}));
  D->FToLuokat->SetData(Luokat({Lk7A}));
  D->OnTarkistaTallennus();
  EXPECT_FALSE(D->Tallenna->Enabled()) << "the same class on both sides";
  D->FToLuokat->SetData(Luokat({Lk7B}));
  D->OnTarkistaTallennus();
  EXPECT_TRUE(D->Tallenna->Enabled());
  EXPECT_TRUE(D->IsKopioiToselta());
  // The caller owns the returned list. It holds the class copied into, not the source class,
  // although both were chosen.
  std::unique_ptr<TSafeTList> kohteet = D->KopioitavatOliot();
  ASSERT_EQ(kohteet->Count(), 1);
  EXPECT_EQ(VakriOlio(kohteet->Items(0)), Lk7B);
}

TEST_F(KopioDialogi, ChoicesStayWithinOnePeriodSystem) {
  Avaa(P(2), Ope);
  LisaaKohde(P(3));
  LisaaKohde(P(4));
  ASSERT_EQ(D->KopioitavatJaksotCount(), 2);
  D->Hide();
  // Another period of the same system: the rows come back.
  Avaa(P(5), Ope);
  EXPECT_EQ(D->RivienJaksot(D->FToJaksot), (QList<TJakso*>{P(3), P(4)}));
  // The kept sources are still period 2, the window's period when the rows were added. Opening on
  // period 5 does not propose them anew.
  EXPECT_EQ(D->RivienJaksot(D->FFromJaksot), (QList<TJakso*>{P(2), P(2)}));
  // The window on the system's last period: nothing after it to copy to.
  EXPECT_FALSE(D->lblNextJakso->Enabled());
  EXPECT_TRUE(D->lblThisJakso->Enabled());
  D->KopioiLinkkiClick(D->lblThisJakso);
  EXPECT_EQ(D->RivienJaksot(D->FToJaksot), (QList<TJakso*>{P(3), P(4), P(5)}));
  // Period 5 is now among the targets, and a target can be added once, so the link goes off.
  EXPECT_FALSE(D->lblThisJakso->Enabled());
  D->Hide();
  // Another system: all cleared.
  Avaa(W(3), Ope);
  EXPECT_TRUE(D->RivienJaksot(D->FToJaksot).isEmpty());
  EXPECT_EQ(D->KopioitavatJaksotCount(), 0);
  EXPECT_TRUE(D->lblNextJakso->Enabled());
  D->KopioiLinkkiClick(D->lblNextJakso);
  // The row comes from the new window period alone: 4 follows 3, and 3 is its source. Nothing of
  // the other system's rows takes part.
  EXPECT_EQ(D->RivienJaksot(D->FToJaksot), (QList<TJakso*>{W(4)}));
  EXPECT_EQ(D->RivienJaksot(D->FFromJaksot), (QList<TJakso*>{W(3)}));
}

TEST_F(KopioDialogi, SelectedBarsOfOneDayOfferTheWeekdays) {
  // Two placed bars of the teacher on the same day.
  std::vector<TPalkki*> palkit;
  // Takes the first bar that has a day and a group, then the next such bar on the same day. Day 0
  // means not placed. If no second bar shares that day, the assert below stops the test.
  for (int i = 0; i < K->Palkit()->Count() && palkit.size() < 2; ++i) {
    auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
    if (p->Paiva() == 0 || !p->Ryhma()) continue;
    if (!palkit.empty() && palkit[0]->Paiva() != p->Paiva()) continue;
    palkit.push_back(p);
  }
  ASSERT_EQ(palkit.size(), 2u);
  TSafeTList valitut;
  for (TPalkki* p : palkit) valitut.Add(VakriItem(p));
  Avaa(P(1), Ope, &valitut);
  EXPECT_TRUE(D->Valitut->Checked());
  EXPECT_TRUE(D->Viikonpaivat->Visible());
  EXPECT_TRUE(D->Viikonpaivat->Enabled());
  // Days count from 1 and the check boxes from 0, so day 1 is box 0. KopioitavatVkonPaivat writes
  // the checked days as digits in a row, a single one here.
  const int paiva = palkit[0]->Paiva();
  EXPECT_TRUE(D->ChkPaivat[static_cast<size_t>(paiva - 1)]->Checked());
  EXPECT_EQ(D->KopioitavatVkonPaivat(), QString::number(paiva));
  // Only the five days of the grid can be chosen.
  EXPECT_FALSE(D->ChkPaivat[5]->Enabled());
  D->PaivatLinkkiClick(D->LblVko);
  EXPECT_EQ(D->KopioitavatVkonPaivat(), QStringLiteral("12345"));
  // With the five days checked the link has nothing more to add.
  EXPECT_FALSE(D->LblVko->Enabled());
  // The source of every target row is the window's period.
  LisaaKohde(P(3));
  EXPECT_EQ(D->SelectedFromJakso(1), P(1));
  EXPECT_TRUE(D->Tallenna->Enabled());
  // Closing with only the bars' own day checked forgets the day.
  D->Hide();
  Avaa(P(1), Ope, &valitut);
  // The boxes are cleared first so that the bars' own day is certainly the only one checked,
  // whatever the earlier opening left behind.
  for (TCheckBox* c : D->ChkPaivat) c->SetChecked(false);
  D->ChkPaivat[static_cast<size_t>(paiva - 1)]->SetChecked(true);
  // Close is used here, not Hide as elsewhere: closing is what clears the days and the dialog's
  // list of selected bars.
  D->Close();
  for (TCheckBox* c : D->ChkPaivat) EXPECT_FALSE(c->Checked());
  EXPECT_EQ(D->ValitutPalkit()->Count(), 0);
}

TEST_F(KopioDialogi, SimpleModeShowsOnlyWhatRepeatingUses) {
  // A normal opening first, as the measure for comparison: the same dialog must then change its
  // width and hide its groups when reopened in simple mode.
  Avaa(P(1), Ope);
  EXPECT_EQ(D->ClientWidth(), 620);
  EXPECT_TRUE(D->KopioitavatTiedot->Visible());
  D->Hide();
  TPalkki* p = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !p; ++i)
    if (auto* b = VakriOlioAs<TPalkki>(K->Palkit(), i); b->Paiva() > 0 && b->Ryhma()) p = b;
  ASSERT_NE(p, nullptr);
  TSafeTList valitut;
  valitut.Add(VakriItem(p));
  Avaa(W(2), Ope, &valitut, true);
  EXPECT_TRUE(D->Valitut->Checked());
  EXPECT_FALSE(D->KopioitavatTiedot->Visible());
  EXPECT_FALSE(D->KopioiPanel->Visible());
  EXPECT_EQ(D->ClientWidth(), D->KopioitavatTiedot->Width() + 12);
  // The groups fill the page from the top, 4 pixels apart.
  EXPECT_EQ(D->KopioitavatAset->Top(), 4);
  EXPECT_EQ(D->JaksotTab->Top(), D->KopioitavatAset->Top() + D->KopioitavatAset->Height() + 8);
  EXPECT_EQ(D->Viikonpaivat->Top(), D->JaksotTab->Top() + D->JaksotTab->Height() + 4);
  // Equal limits fix the width, so the window cannot be made wider or narrower in this mode.
  EXPECT_EQ(D->Constraints().MinWidth(), D->Width());
  EXPECT_EQ(D->Constraints().MaxWidth(), D->Width());
  // Weekly periods: the copy repeats.
  EXPECT_TRUE(D->Toistokaava->Checked());
  TBitmap bm;
  D->PaintTo(bm);
  bm.ToImage().save(testsupport::RenderPath(QStringLiteral("kopioi_tyojarjestys_toista.png")));
}

}  // namespace

namespace {

TEST_F(KopioDialogi, SeveralObjectsAreCopiedOnlyAfterAQuestion) {
  TInteractionScript script;
  Avaa(P(1), Ope);
  Laji(1);
  LisaaKohde(P(2));
  // Two more rows join the teacher already chosen by the opening, which makes the three that the
  // question has to name.
  D->ListaBox->SetSelected(1, true);
  D->ListaBox->SetSelected(2, true);
  D->OnTarkistaTallennus();
  ASSERT_TRUE(D->Tallenna->Enabled());
  const int n = D->ListaBox->SelCount();
  ASSERT_EQ(n, 3);
  QString kysymys;
  // No comes first: it must leave the dialog open with its choices intact, so that the same button
  // can be pressed again and answered with Yes.
  for (int vastaus : {mrNo, mrYes}) {
    SCOPED_TRACE(vastaus);
    // The result is reset so that a value left by the previous round cannot pass for this round's
    // answer.
    D->SetModalResult(mrNone);
    // The expected question has to be registered before the click that raises it. The handler runs
    // inside that click, so the locals it captures by reference are still alive.
    script.ExpectModal(QStringLiteral("Sijoitusten kopiointi"), [&](TCustomForm& F) {
      // The cast to a reference throws if some other form opens, so a wrong dialog cannot pass
      // unnoticed.
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      kysymys = r.Viesti->Text();
      (vastaus == mrYes ? r.Yes : r.No)->Click();
      return r.ModalResult();
    });
    D->Tallenna->Click();
    EXPECT_EQ(D->ModalResult(), vastaus == mrYes ? mrYes : mrNone);
  }
  EXPECT_EQ(kysymys, QStringLiteral("Haluatko varmasti kopioida useamman resurssin sijoituksen? (3 kpl)"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  std::unique_ptr<TSafeTList> oliot = D->KopioitavatOliot();
  EXPECT_EQ(oliot->Count(), 3);
}

}  // namespace

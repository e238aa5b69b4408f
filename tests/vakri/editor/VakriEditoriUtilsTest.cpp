// The lesson editor's snapshot records and the copy dialog.
#include <gtest/gtest.h>

#include <memory>

#include "controls/LargeFonts.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/editor/VakriEditoriUtils.h"
#include "vakri/model/SijoitusKoulu.h"

namespace {

// Checks the lesson editor's snapshot records and the two consumers of them, the copy dialog and
// the column panel. The fixture adds one bar with known texts, teachers and a room to the
// placement school, and Lue turns a bar into a TEditoriTiedot. The record tests then compare
// snapshots under a mask, reduce them to differences, clone them and carry them over a model
// change. The dialog test hands a snapshot to the shared copy dialog, and the panel test shows
// four snapshots as columns.
struct Tiedot : SijoitusKoulu {
  TKurssiTyyppi* Kt = nullptr;
  TSijoitusTyyppi* St = nullptr;
  TPalkki* P = nullptr;

  Tiedot() {
    Kt = K->CreateKurssityyppi(QStringLiteral("Lähi"));
    St = K->CreateSijoitustyyppi(QStringLiteral("Normaali"), QStringLiteral("N"));
    P = Ryhmat[0]->CreatePalkki();
    P->SetTunnus(QStringLiteral("T1"));
    P->SetLisatietoja(QStringLiteral("lisä"));
    P->SetMuistiinpanot(QStringLiteral("muisti"));
    P->SetPalkinKurssiTyyppi(Kt);
    // The teachers go in backwards, so a list that reads OPE0, OPE1 must have been sorted and
    // cannot just repeat the order of adding.
    P->AddResurssi(Ope[1]);
    P->AddResurssi(Ope[0]);
    P->AddResurssi(Huone[2]);
    K->HandleChanges();
  }

  // Varattu makes the record a reservation's. The bar index is set here after the fill, and both
  // Muutoksia and the panel depend on it. The caller owns the record.
  std::unique_ptr<TEditoriTiedot> Lue(TPalkki* Palkki, bool Varattu = false) {
    auto t = std::make_unique<TEditoriTiedot>(K);
    TaytaEditoriTiedot(*t, Palkki, false, Varattu);
    t->PalkkiIdx = Palkki->Idx();
    return t;
  }
};

// A null list gives "<nil>", which keeps a missing list apart from an empty one in the
// comparisons.
QStringList Nimet(const TSafeTList* l) {
  QStringList r;
  if (!l) return {QStringLiteral("<nil>")};
  for (int i = 0; i < l->Count(); ++i) r << VakriOlio(l->Items(i))->Caption();
  return r;
}

}  // namespace

TEST(EditoriTiedot, FilledFromBarWithListsSortedByTypeAndCaption) {
  Tiedot s;
  auto t = s.Lue(s.P);
  EXPECT_EQ(t->Kurssi, s.Kurssit[0]->Idx());
  EXPECT_EQ(t->KurssiNimi, s.Kurssit[0]->Caption());
  EXPECT_EQ(t->Kurssityyppi, s.Kt->Idx());
  // The fixture creates a placement type but never gives it to the bar, so the index stays 0.
  EXPECT_EQ(t->Sijoitustyyppi, 0u);
  EXPECT_EQ(t->Tunnus, QStringLiteral("T1"));
  EXPECT_EQ(t->Lisatietoja, QStringLiteral("lisä"));
  EXPECT_EQ(t->Muistiinpanot, QStringLiteral("muisti"));
  EXPECT_EQ(Nimet(t->OpeRes), (QStringList{QStringLiteral("OPE0"), QStringLiteral("OPE1")}));
  EXPECT_EQ(Nimet(t->HneRes), QStringList{QStringLiteral("H2")});
  // Two teachers and one room. The group's students are not in the combined list, only in OppRes.
  EXPECT_EQ(t->Resurssit->Count(), 3);
  // The group's eight students, without a manual count.
  EXPECT_EQ(t->OppRes->Count(), 8);
  EXPECT_EQ(t->RyhmaManualOppLkm, 0);

  // A reservation keeps the students of its own resource list only.
  auto v = s.Lue(s.P, true);
  // The same bar read as a reservation: it has no student among its own resources, so the list is
  // empty, and the course index is 0.
  EXPECT_EQ(v->OppRes->Count(), 0);
  EXPECT_EQ(v->Kurssi, 0u);
}

TEST(EditoriTiedot, MuutoksiaComparesTheFieldsTheMaskSelects) {
  Tiedot s;
  auto orig = s.Lue(s.P);
  struct Tapaus {
    const char* Nimi;
    std::function<void(TEditoriTiedot&)> Muuta;
    int Kentta;  // position in the mask
  };
  // Each change must touch one compared field only. A second one would still be seen when the mask
  // hides the first, and the partial mask check would fail.
  const std::vector<Tapaus> tapaukset = {
      {"bar", [](TEditoriTiedot& t) { t.PalkkiIdx += 1; }, 0},
      {"course", [](TEditoriTiedot& t) { t.Kurssi += 1; }, 1},
      {"course type", [](TEditoriTiedot& t) { t.Kurssityyppi = 0; }, 2},
      {"placement type", [](TEditoriTiedot& t) { t.Sijoitustyyppi = 7; }, 3},
      {"course name", [](TEditoriTiedot& t) { t.KurssiNimi += QLatin1Char('x'); }, 4},
      {"group id", [](TEditoriTiedot& t) { t.RyhmaTunnus = QStringLiteral("R"); }, 5},
      {"lesson id", [](TEditoriTiedot& t) { t.Tunnus = QStringLiteral("t1"); }, 6},
      {"info", [](TEditoriTiedot& t) { t.Lisatietoja.clear(); }, 7},
      {"notes", [](TEditoriTiedot& t) { t.Muistiinpanot.clear(); }, 8},
      {"later start", [](TEditoriTiedot& t) { t.AlkaaMyohemmin = !t.AlkaaMyohemmin; }, 9},
      {"teachers", [](TEditoriTiedot& t) { t.OpeRes->Delete(0); }, 10},
      {"rooms", [](TEditoriTiedot& t) { t.HneRes->Clear(); }, 11},
      {"staff", [&s](TEditoriTiedot& t) { t.HloRes->Add(VakriItem(s.Ope[3])); }, 12},
      {"others", [&s](TEditoriTiedot& t) { t.MuuRes->Add(VakriItem(s.Ope[3])); }, 13},
      {"students", [](TEditoriTiedot& t) { t.OppRes->Delete(0); }, 14},
      {"work mode", [](TEditoriTiedot& t) { t.TAMoodi = 2; }, 15},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    std::unique_ptr<TEditoriTiedot> e(orig->Kloonaa());
    // The untouched clone has to equal its source first, so that the difference found next can
    // come only from the change.
    EXPECT_FALSE(e->Muutoksia(orig.get(), QString()));
    c.Muuta(*e);
    // Empty mask: every field compared.
    EXPECT_TRUE(e->Muutoksia(orig.get(), QString()));
    // A partial mask that leaves the field out (the short mask is padded).
    QString maski = QStringLiteral("1111111111111111");
    maski[c.Kentta] = QLatin1Char('0');
    EXPECT_FALSE(e->Muutoksia(orig.get(), maski));
    // The opposite mask selects this field alone. For the lesson id at position 6 it is "0000001",
    // which ends right after the selected field.
    EXPECT_EQ(e->Muutoksia(orig.get(), QStringLiteral("0").repeated(c.Kentta) + QLatin1Char('1')), true);
  }
  // Only the bar index with "1" then zeros.
  std::unique_ptr<TEditoriTiedot> e(orig->Kloonaa());
  // The lesson id is at position 6, where the mask has a zero, so the change goes unseen.
  e->Tunnus = QStringLiteral("muu");
  EXPECT_FALSE(e->Muutoksia(orig.get(), QStringLiteral("1000000000000000")));
  // Never compared: the combined list and the counts.
  std::unique_ptr<TEditoriTiedot> f(orig->Kloonaa());
  f->Resurssit->Clear();
  f->RyhmaManualOppLkm = 5;
  f->RyhmaLukittu = true;
  // Code that edits only these members cannot rely on Muutoksia to notice it, even with the empty
  // mask.
  EXPECT_FALSE(f->Muutoksia(orig.get(), QString()));
}

TEST(EditoriTiedot, ListsInAnotherOrderDiffer) {
  Tiedot s;
  auto a = s.Lue(s.P);
  std::unique_ptr<TEditoriTiedot> b(a->Kloonaa());
  // Same teachers, added without the sort order.
  b->OpeRes->SetOnSortCompare(nullptr);
  // The set of teachers stays the same, so whatever difference is reported comes from the order
  // alone.
  b->OpeRes->Exchange(0, 1);
  EXPECT_TRUE(b->Muutoksia(a.get(), QString()));
  // The difference carries the argument's values: the result has b's order, not a's.
  std::unique_ptr<TEditoriTiedot> d(a->Muutetut(b.get()));
  ASSERT_NE(d->OpeRes, nullptr);
  EXPECT_EQ(Nimet(d->OpeRes), (QStringList{QStringLiteral("OPE1"), QStringLiteral("OPE0")}));
}

TEST(EditoriTiedot, MuutetutOfRecordWithItselfHoldsOnlyMarkers) {
  Tiedot s;
  auto a = s.Lue(s.P);
  // Set to true so that the value seen in the difference record below cannot be a plain default.
  a->AlkaaMyohemmin = true;
  std::unique_ptr<TEditoriTiedot> d(a->Muutetut(a.get()));
  // The bar index is carried even when equal, so the difference still tells which bar it belongs
  // to.
  EXPECT_EQ(d->PalkkiIdx, a->PalkkiIdx);
  EXPECT_EQ(d->Kurssi, EditoriEiMuutosta);
  EXPECT_EQ(d->Kurssityyppi, EditoriEiMuutosta);
  EXPECT_EQ(d->Sijoitustyyppi, EditoriEiMuutosta);
  EXPECT_EQ(d->TAMoodi, 999999999);
  for (const QString* t : {&d->KurssiNimi, &d->RyhmaTunnus, &d->Tunnus, &d->Lisatietoja, &d->Muistiinpanot})
    EXPECT_EQ(*t, QStringLiteral("#NO@DATA#"));
  // In a difference record a null list means unchanged. An empty list means something else, as the
  // rooms show further down.
  for (TSafeTList* l : {d->OpeRes, d->HneRes, d->HloRes, d->MuuRes, d->OppRes}) EXPECT_EQ(l, nullptr);
  // A bool has no spare value to mark "no change", so the value is copied as it is and the
  // separate Muutettu flag tells whether it differs.
  EXPECT_TRUE(d->AlkaaMyohemmin);
  EXPECT_FALSE(d->AlkaaMyohemminMuutettu);
  EXPECT_EQ(d->Resurssit->Count(), 0);

  // Changed values and lists are carried, the rest marked.
  std::unique_ptr<TEditoriTiedot> b(a->Kloonaa());
  b->Tunnus = QStringLiteral("uusi");
  b->Kurssityyppi = 0;
  b->HneRes->Clear();
  std::unique_ptr<TEditoriTiedot> m(a->Muutetut(b.get()));
  EXPECT_EQ(m->Tunnus, QStringLiteral("uusi"));
  // Zero is a real new value here, meaning that the type was taken away, and must not be mistaken
  // for the no-change marker.
  EXPECT_EQ(m->Kurssityyppi, 0u);
  EXPECT_EQ(m->Lisatietoja, EditoriEiDataa);
  // The rooms were emptied, so the list exists with no items. Code that applies a difference has
  // to test for null before it looks at the count.
  ASSERT_NE(m->HneRes, nullptr);
  EXPECT_EQ(m->HneRes->Count(), 0);
  EXPECT_EQ(m->OpeRes, nullptr);
  // A clone of a difference record has its missing lists empty.
  std::unique_ptr<TEditoriTiedot> k(m->Kloonaa());
  // Cloning thus loses the line between "unchanged" and "emptied": the teachers were null in m and
  // are an empty list in k.
  EXPECT_EQ(k->OpeRes->Count(), 0);
}

TEST(EditoriTiedot, CloneLeavesTheStudentCountsOut) {
  Tiedot s;
  auto a = s.Lue(s.P);
  a->RyhmaManualOppLkm = 12;
  a->RyhmaMaxOppLkm = 30;
  a->RyhmaLukittu = true;
  std::unique_ptr<TEditoriTiedot> k(a->Kloonaa());
  EXPECT_EQ(k->RyhmaManualOppLkm, 0);
  EXPECT_EQ(k->RyhmaMaxOppLkm, 0);
  // The lock flag is copied although the manual count 12 and the maximum 30 both fall back to 0.
  EXPECT_TRUE(k->RyhmaLukittu);
  EXPECT_EQ(Nimet(k->OpeRes), Nimet(a->OpeRes));
  EXPECT_EQ(k->OppRes->Count(), a->OppRes->Count());
  // The clone has list objects of its own, so deleting from its lists leaves the source as it was.
  EXPECT_NE(k->OpeRes, a->OpeRes);
}

TEST(EditoriTiedot, KaikkiResurssitAddsStudentsMissingFromTheCombinedList) {
  Tiedot s;
  auto a = s.Lue(s.P);
  // Puts one student in both lists, so that a plain joining of the two would count that student
  // twice.
  a->Resurssit->Add(a->OppRes->Items(0));
  std::unique_ptr<TSafeTList> l(a->KaikkiResurssit());
  // The combined list has 3 + 1 = 4 items and seven of the eight students are missing from it,
  // which gives 11. The returned list belongs to the caller.
  EXPECT_EQ(l->Count(), 4 + a->OppRes->Count() - 1);
  EXPECT_EQ(l->Items(0), a->Resurssit->Items(0));
}

TEST(EditoriTiedot, ListsReFoundAfterModelChangeDropDeletedObjects) {
  Tiedot s;
  auto a = s.Lue(s.P);
  std::unique_ptr<TEditoriTiedot> d(a->Muutetut(a.get()));
  // The records hold pointers to model objects, so the before call must come ahead of the removal
  // and the after call once the school has handled it. Both records go through the same pair.
  a->HandleBeforeChange(nullptr);
  d->HandleBeforeChange(nullptr);
  s.K->PoistaResurssi(static_cast<TResurssi*>(s.Ope[0]));
  s.K->HandleChanges();
  a->HandleAfterChange(nullptr);
  d->HandleAfterChange(nullptr);
  EXPECT_EQ(Nimet(a->OpeRes), QStringList{QStringLiteral("OPE1")});
  EXPECT_EQ(Nimet(a->HneRes), QStringList{QStringLiteral("H2")});
  // The removed teacher leaves the combined list too: 3 - 1 = 2. The eight students are untouched.
  EXPECT_EQ(a->Resurssit->Count(), 2);
  EXPECT_EQ(a->OppRes->Count(), 8);
  // Nil lists stay nil.
  EXPECT_EQ(d->OpeRes, nullptr);
}

TEST(EditoriCopyDlg, LayoutTicksAndOkFollowTheBoxes) {
  Tiedot s;
  TEditoriCopyDlg* dlg = LuoEditoriCopyDlg();
  ASSERT_EQ(EditoriCopyDlg(), dlg);
  // There is one shared dialog: a second create call returns the existing one.
  EXPECT_EQ(LuoEditoriCopyDlg(), dlg);
  dlg->SetKoulu(s.K);
  dlg->SetOpetusta(true);
  auto a = s.Lue(s.P);
  dlg->SetCopyTiedot(a.get());
  ASSERT_NE(dlg->CopyTiedot(), nullptr);
  // The dialog keeps a copy of the record, not the caller's pointer.
  EXPECT_NE(dlg->CopyTiedot(), a.get());

  struct Tapaus {
    bool TAMoodi;
    int Sarakkeita;
    int Toisessa;
  };
  // Switching work mode tracking off takes one box out of the second column, from five to four,
  // while both columns remain.
  for (const Tapaus& c : {Tapaus{true, 2, 5}, Tapaus{false, 2, 4}}) {
    SCOPED_TRACE(c.TAMoodi);
    s.K->SetTAMoodiSeurantaKaytossa(c.TAMoodi);
    // The setting is in place before Show, and the boxes are measured after it. Their own Visible
    // flags can still be read once the dialog is hidden again.
    dlg->Show();
    dlg->Hide();
    QSet<int> vasemmat;
    int toisessa = 0;
    for (TCheckBox* b : {dlg->Kurssityyppi, dlg->Sijoitustyyppi, dlg->Tunnus, dlg->TAMoodi, dlg->Lisatiedot,
                         dlg->Muistiinpanot, dlg->Opettajat, dlg->Opetustilat, dlg->Henkilokunta, dlg->MuutResurssit,
                         dlg->Opiskelijat}) {
      if (!b->Visible()) continue;
      vasemmat.insert(b->Left());
      // Ten scaled pixels is the left margin, where the first column stands. A box further right
      // is in the second column.
      if (b->Left() > ScaleByDpi(10)) ++toisessa;
      EXPECT_EQ(b->Width(), ScaleByDpi(150));
    }
    EXPECT_EQ(vasemmat.size(), c.Sarakkeita);
    EXPECT_EQ(toisessa, c.Toisessa);
    // The parts are scaled one by one, as rounding could make the scaled sum of 330 differ by a
    // pixel.
    EXPECT_EQ(dlg->ClientWidth(), ScaleByDpi(10) + ScaleByDpi(150) + ScaleByDpi(10) + ScaleByDpi(160));
    EXPECT_EQ(dlg->Caption(), QStringLiteral("Valitse kopioitavat tiedot"));
    EXPECT_EQ(dlg->CopyTAMoodi(), c.TAMoodi);
  }
  EXPECT_EQ(dlg->Kurssityyppi->Caption(), QStringLiteral("Kurssityyppi"));

  // Students come unticked for teaching; a reservation keeps the tick.
  dlg->Opiskelijat->SetChecked(true);
  // Opetusta is still true from the start, so this Show is for ordinary teaching and clears the
  // tick set just above.
  dlg->SetVarattu(false);
  dlg->Show();
  dlg->Hide();
  EXPECT_FALSE(dlg->CopyOpiskelijat());
  dlg->Opiskelijat->SetChecked(true);
  dlg->SetVarattu(true);
  dlg->SetOpetusta(false);
  dlg->Show();
  dlg->Hide();
  EXPECT_TRUE(dlg->CopyOpiskelijat());
  EXPECT_EQ(dlg->Kurssityyppi->Caption(), QStringLiteral("Tehtävän tyyppi"));

  // Unticking every enabled box disables Ok; a disabled ticked box does not count.
  dlg->CheckControlsEnabled(a.get());
  EXPECT_TRUE(dlg->Ok->Enabled());
  for (TCheckBox* b : {dlg->Kurssityyppi, dlg->Sijoitustyyppi, dlg->Tunnus, dlg->TAMoodi, dlg->Lisatiedot,
                       dlg->Muistiinpanot, dlg->Opettajat, dlg->Opetustilat, dlg->Henkilokunta, dlg->MuutResurssit})
    b->SetChecked(false);
  // The only tick left, and it is enough to keep Ok enabled while its box is enabled.
  dlg->Opiskelijat->SetChecked(true);
  EXPECT_TRUE(dlg->Ok->Enabled());
  // The difference of a record with itself holds only markers and null lists, so it offers nothing
  // to copy. The student box stays ticked but gets disabled.
  std::unique_ptr<TEditoriTiedot> ilman(a->Muutetut(a.get()));
  dlg->CheckControlsEnabled(ilman.get());
  dlg->CheckClick(nullptr);
  EXPECT_FALSE(dlg->Ok->Enabled());
  // The handlers are called directly, so the disabled Ok button does not stop the modal result
  // from being set.
  dlg->OkClick(nullptr);
  EXPECT_EQ(dlg->ModalResult(), 6);
  dlg->HylkaaClick(nullptr);
  EXPECT_EQ(dlg->ModalResult(), 7);

  // The copy outlives the school's change.
  VapautaEditoriCopyDlg();
  // The accessor gives null after the release, and dlg must not be used from here on.
  EXPECT_EQ(EditoriCopyDlg(), nullptr);
}

TEST(SijEditorPanel, ColumnsFromTheTabRecords) {
  Tiedot s;
  auto a = s.Lue(s.P);
  TPalkki* toinen = s.Ryhmat[1]->CreatePalkki();
  s.K->HandleChanges();
  auto b = s.Lue(toinen);
  // Only the record is changed, not the bar. The panel therefore has to show OPE3 from the record.
  b->OpeRes->Add(VakriItem(s.Ope[3]));
  b->RyhmaManualOppLkm = 31;
  b->RyhmaMaxOppLkm = 30;
  auto c = s.Lue(s.P);
  c->PalkkiIdx = 987654;  // a bar that no longer exists
  c->OppRes->Clear();
  auto d = s.Lue(s.P);
  // The maximum equals the eight students, which is the exactly full case. Record b, with 31
  // against 30, is the overfull one.
  d->RyhmaMaxOppLkm = 8;
  TSafeTList lista;
  // The list holds plain pointers to records owned by the smart pointers above. Records and list
  // are declared before the panel, so they outlive it.
  for (TEditoriTiedot* t : {a.get(), b.get(), c.get(), d.get()}) lista.Add(t);

  TSijEditorPanel p;
  p.SetKoulu(s.K);
  p.SetRaitavari(0x008000);
  p.FillData();
  // Without a list only the title column exists.
  EXPECT_EQ(p.ColCount(), 1);
  p.SetTiedot(&lista);
  p.SetKetjuJarjLkm(2);
  p.FillData();
  // Four records and the title column. Record n of the list, counted from 0, is in column n + 1.
  EXPECT_EQ(p.ColCount(), 5);
  EXPECT_EQ(p.GetText(0, 1), s.P->SingleCaption());
  // The bar index of this record finds no bar, so the caption falls back to question marks.
  EXPECT_EQ(p.GetText(0, 3), QStringLiteral("???"));
  EXPECT_EQ(p.GetText(1, 1), QStringLiteral("OPE0, OPE1"));
  EXPECT_EQ(p.GetText(1, 2), QStringLiteral("OPE3"));
  EXPECT_EQ(p.GetText(3, 1), QStringLiteral("-"));
  EXPECT_EQ(p.GetText(5, 1), s.Kt->LyhCaption());
  EXPECT_EQ(p.GetText(5, 2), QStringLiteral("-"));
  EXPECT_EQ(p.GetText(6, 1), QStringLiteral("-"));
  EXPECT_EQ(p.GetText(7, 1), QStringLiteral("8"));
  // A manual count goes before the number of listed students. Column 1 has no manual count and
  // shows its eight students.
  EXPECT_EQ(p.GetText(7, 2), QStringLiteral("31"));
  // TColor has red in its lowest byte, so the overfull group is red. The full one below is grey.
  EXPECT_EQ(p.CellColor(7, 2, 0), TColor(0x0000FF));
  EXPECT_EQ(p.GetText(7, 3), QStringLiteral("-"));
  EXPECT_EQ(p.CellColor(7, 4, 0), TColor(0x808080));
  EXPECT_EQ(p.CellColor(7, 1, 0), TColor(0));
  // Lessons from the third on are drawn green.
  EXPECT_EQ(p.GetRaitaVari(1), TColor(0));
  EXPECT_EQ(p.GetRaitaVari(2), TColor(0));
  // The chain count is 2, so columns 1 and 2 keep the plain colour and the stripe starts from
  // column 3.
  EXPECT_EQ(p.GetRaitaVari(3), TColor(0x008000));
  EXPECT_EQ(p.GetRaitaVari(4), TColor(0x008000));
  std::unique_ptr<TCustomInfoPanel> k(p.Kloonaa(nullptr));
  auto* kp = dynamic_cast<TSijEditorPanel*>(k.get());
  ASSERT_NE(kp, nullptr);
  // The cloned panel shares the caller's list, so the list has to outlive both panels.
  EXPECT_EQ(kp->Tiedot(), &lista);
  EXPECT_EQ(kp->KetjuJarjLkm(), 2);
}

// The secondary list window and its choosers: what each mode lists, the
// group filter, the size rules, the check of "Tallenna" and the index
// buffers the choosers hand back, answered by script.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "controls/enhctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/TarjotinTestVastaus.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"

namespace {

// The windows are declared after the school and are freed before it, so none of them outlives the
// bars and students it shows.
class ListaIkkunaTest : public ::testing::Test {
 protected:
  // A window of the mode over a student choice grid (or the given grid).
  TCustomRyhCtrlForm* Ikkuna(TNaytaFormilla Mode, TVakriBaseClass* Kohde, TValintaRyhCtrl* Grid = nullptr,
                             TRyhMoodi Moodi = ryhNormaali) {
    auto* f = new TCustomRyhCtrlForm(nullptr);
    ikkunat.emplace_back(f);
    // The default grid is owned by the window. A caller that supplies its own grid must also have
    // given it an owner.
    TValintaRyhCtrl* g = Grid ? Grid : new TOppValintaRyhCtrl(f);
    g->SetKoulu(S.K);
    g->SetMoodi(Moodi);
    g->SetSelectedAliOlio(Kohde);
    f->SetKoulu(S.K);
    f->SetNaytettava(Mode);
    f->SetKohde(Kohde);
    // Last on purpose: it fits the window's width to the grid's columns, which depend on the
    // school, mode and object set before.
    f->SetLista(g);
    return f;
  }
  static std::vector<TObject*> Rivit(TCustomRyhCtrlForm* f) {
    std::vector<TObject*> v;
    for (int i = 0; i < f->Lista()->Oliot()->Count(); ++i) v.push_back(static_cast<TObject*>(f->Lista()->Oliot()->Items(i)));
    return v;
  }
  // The students of the groups, each once, by caption.
  std::vector<TObject*> Opiskelijat(std::initializer_list<int> Ryhmat) {
    std::vector<TObject*> v;
    // The outer loop runs over the students, so the result keeps their order, and the break adds a
    // student of two groups only once.
    for (TResurssi* o : S.Opp)
      for (int r : Ryhmat)
        if (S.Ryhmat[static_cast<size_t>(r)]->OppilasExists(o)) {
          v.push_back(o);
          break;
        }
    return v;
  }
  TPalkki* Ketju(std::initializer_list<TRyhma*> Ryhmat, TMurtoLuku Vvt) {
    TPalkki* p = S.Ketju(Ryhmat, Vvt);
    // The model has to handle the change before a window lists the new bars.
    S.K->HandleChanges();
    return p;
  }
  KetjuKoulu S;
  std::vector<std::unique_ptr<TCustomRyhCtrlForm>> ikkunat;
};

TEST_F(ListaIkkunaTest, StudentModesListTheChainTheBarOrTheListedBars) {
  TPalkki* eka = Ketju({S.Ryhmat[0], S.Ryhmat[2]}, SkMurto(1));
  TPalkki* toka = eka->KetjuNext;
  // The second bar is the target, yet the rows cover the whole chain, so the starting point within
  // the chain does not matter.
  TCustomRyhCtrlForm* f = Ikkuna(naytaKetjunOpp, toka);
  f->Paivita(false);
  EXPECT_EQ(Rivit(f), Opiskelijat({0, 2}));
  EXPECT_EQ(f->Caption(), QStringLiteral("Irrotettavat opiskelijat:  ") + toka->LongCaption());

  f->SetNaytettava(naytaRyhmanOpp);
  f->Paivita(false);
  // The same target in the single-bar mode gives group 2 only, and the caption changes from the
  // long form to the single one.
  EXPECT_EQ(Rivit(f), Opiskelijat({2}));
  EXPECT_EQ(f->Caption(), QStringLiteral("Irrotettavat opiskelijat:  ") + toka->SingleCaption());

  // Several targets with a choice grid: "(useita)".
  TPalkki* muu = Ketju({S.Ryhmat[3]}, SkMurto(1));
  TSafeTList kaksi;
  kaksi.Add(VakriItem(eka));
  kaksi.Add(VakriItem(muu));
  f->SetNaytettava(naytaPalkkienOpp);
  f->SetKohde(eka);
  f->AddKohteet(&kaksi);
  f->Paivita(false);
  // The first bar also has a chain, but in this mode each listed bar stands only for itself:
  // groups 0 and 3 are expected, not group 2.
  EXPECT_EQ(Rivit(f), Opiskelijat({0, 3}));
  EXPECT_EQ(f->Caption(), QStringLiteral("Irrotettavat opiskelijat:  (useita)"));
  // With several targets the grid is given the list itself as its selected object in place of a
  // bar.
  EXPECT_EQ(f->Lista()->SelectedAliOlio(), static_cast<TObject*>(f->Kohteet()));
}

TEST_F(ListaIkkunaTest, GroupFilterNarrowsTheChainToOneBarOrAPattern) {
  TPalkki* eka = Ketju({S.Ryhmat[0], S.Ryhmat[1], S.Ryhmat[2], S.Ryhmat[3]}, SkMurto(1));
  TCustomRyhCtrlForm* f = Ikkuna(naytaKetjunOpp, eka);
  f->ShowFilter(eka);
  EXPECT_TRUE(f->FilterPanel->Visible());
  ASSERT_EQ(f->Filter->Count(), 4);
  f->Paivita(false);
  EXPECT_EQ(Rivit(f), Opiskelijat({0, 1, 2, 3}));
  // One chosen item: that bar's students only.
  TPalkki* kolmas = eka->PosPalkki(2);
  // The item is found by the bar's index, which it carries as its number, so the test does not
  // depend on the order of the items.
  for (int i = 0; i < f->Filter->Count(); ++i)
    if (f->Filter->GetNum(i) == static_cast<int32_t>(kolmas->Idx())) f->Filter->SetItemIndex(i);
  f->Paivita(false);
  EXPECT_EQ(Rivit(f), Opiskelijat({2}));
  // A typed pattern filters by single caption; empty text shows all.
  f->Filter->SetItemIndex(-1);
  f->Filter->SetText(eka->PosPalkki(1)->SingleCaption());
  f->Paivita(false);
  EXPECT_EQ(Rivit(f), Opiskelijat({1}));
  f->Filter->SetText(QString());
  f->Paivita(false);
  EXPECT_EQ(Rivit(f), Opiskelijat({0, 1, 2, 3}));
  // A single bar without a chain gets no filter.
  TPalkki* yksin = Ketju({S.Ryhmat[1]}, SkMurto(1));
  TCustomRyhCtrlForm* g = Ikkuna(naytaKetjunOpp, yksin);
  // The window can be asked for a filter in any case; with one bar there is nothing to narrow and
  // the panel stays hidden.
  g->ShowFilter(yksin);
  EXPECT_FALSE(g->FilterPanel->Visible());
}

TEST_F(ListaIkkunaTest, MissingStudentsFollowTheTraysClassFilter) {
  TPalkki* p = Ketju({S.Ryhmat[0]}, SkMurto(1));
  TTarjotin* t = S.K->CreateTarjotin(QStringLiteral("T"));
  p->SetTarjotin(t);
  S.K->HandleChanges();
  TCustomRyhCtrlForm* f = Ikkuna(naytaTarjPuuttuvat, t);
  f->Paivita(false);
  // Group 0 holds S00..S07: everybody else is missing.
  std::vector<TObject*> odotetut(S.Opp.begin() + 8, S.Opp.end());
  EXPECT_EQ(Rivit(f), odotetut);
  EXPECT_TRUE(f->Caption().startsWith(QStringLiteral("Tarjottimesta puuttuvat:  ")));
  // The search text matches class 7A in spite of the small letter. Of the missing students that
  // leaves positions 8 to 11, four in all.
  t->SetLuokkaHaku(QStringLiteral("7a"));
  f->Paivita(false);
  odotetut.assign(S.Opp.begin() + 8, S.Opp.begin() + 12);
  EXPECT_EQ(Rivit(f), odotetut);
  // Missing from the bar alone, the tray's filter read through the bar.
  f->SetNaytettava(naytaPalkinPuuttuvat);
  f->SetKohde(p);
  f->Paivita(false);
  EXPECT_EQ(Rivit(f), odotetut);
}

TEST_F(ListaIkkunaTest, ChainModesWithoutABarCloseAParentlessWindow) {
  // Kept out of the fixture's list of windows, because this window releases itself; a second owner
  // would free it again.
  auto* f = new TCustomRyhCtrlForm(nullptr);
  auto* g = new TPalValintaRyhCtrl(f);
  g->SetKoulu(S.K);
  f->SetKoulu(S.K);
  f->SetNaytettava(naytaKetjunRyh);
  f->SetLista(g);
  // No target has been set, so the window closes itself during Show and is already hidden on
  // return.
  f->Show();
  EXPECT_FALSE(f->Visible());
  Application->ProcessMessages();  // released
}

TEST_F(ListaIkkunaTest, AVanishedTargetLeavesTheBaseCaptionAndNoRows) {
  TPalkki* p = Ketju({S.Ryhmat[0]}, SkMurto(1));
  TCustomRyhCtrlForm* f = Ikkuna(naytaPalkinPuuttuvat, p);
  f->Paivita(false);
  EXPECT_FALSE(Rivit(f).empty());
  // The two handlers work as a pair around a change: the target is let go before it and looked up
  // again after it. A bar that has been removed is not found, which leaves the target null.
  f->HandleBeforeChange(nullptr);
  p->SetDeleted(dsPoistettu);
  S.K->PoistaPalkki(p);
  S.K->HandleChanges();
  f->HandleAfterChange(nullptr);
  // From here on the old pointer p must not be used, as the bar has been removed from the school.
  EXPECT_EQ(f->Kohde(), nullptr);
  EXPECT_EQ(f->Caption(), QStringLiteral("Ryhmästä puuttuvat"));
  EXPECT_TRUE(Rivit(f).empty());
}

TEST_F(ListaIkkunaTest, ABarOfAnotherSchoolIsFoundInItsOwnSchoolAfterAChangeAndInTheFilter) {
  // The bar lives in a shared school whose grid the opener gave; the window
  // itself shows the caller's school, where other bars carry the same
  // object indices.
  KetjuKoulu muu;
  // The schools need different numbers, since the indices of their bars are the same.
  muu.K->SetIdx(2);
  TPalkki* p = muu.Ketju({muu.Ryhmat[0], muu.Ryhmat[1]}, SkMurto(1));
  TPalkki* toinen = muu.Ketju({muu.Ryhmat[2]}, SkMurto(1));
  muu.K->HandleChanges();
  TPalkki* oma = Ketju({S.Ryhmat[3], S.Ryhmat[2]}, SkMurto(1));
  Ketju({S.Ryhmat[3]}, SkMurto(1));
  // Makes the test strict: a search in the wrong school would find a bar that looks valid, not
  // nothing.
  ASSERT_EQ(oma->Idx(), p->Idx());
  ASSERT_EQ(oma->KetjuNext->Idx(), p->KetjuNext->Idx());
  // Built by hand because the Ikkuna helper gives the grid and the window the same school, and
  // here the two must differ.
  auto* f = new TCustomRyhCtrlForm(nullptr);
  ikkunat.emplace_back(f);
  auto* g = new TOppValintaRyhCtrl(f);
  g->SetKoulu(muu.K);
  f->SetKoulu(S.K);
  f->SetNaytettava(naytaKetjunOpp);
  f->SetKohde(p);
  f->SetLista(g);
  f->Paivita(false);
  // The caller's own students stand for the shared ones.
  ASSERT_EQ(Rivit(f), Opiskelijat({0, 1}));
  const QString otsikko = f->Caption();
  // Nothing changes between the two calls, so the target, rows and caption must come back exactly
  // as they were.
  f->HandleBeforeChange(nullptr);
  f->HandleAfterChange(nullptr);
  EXPECT_EQ(f->Kohde(), p);
  EXPECT_EQ(Rivit(f), Opiskelijat({0, 1}));
  EXPECT_EQ(f->Caption(), otsikko);
  // The filter's item is the shared school's bar.
  f->ShowFilter(p);
  ASSERT_TRUE(f->FilterPanel->Visible());
  for (int i = 0; i < f->Filter->Count(); ++i)
    if (f->Filter->GetNum(i) == static_cast<int32_t>(p->KetjuNext->Idx())) f->Filter->SetItemIndex(i);
  f->Paivita(false);
  // Read from the window's own school, the same index would mean the bar of group 2, so group 1
  // proves that the right school was used.
  EXPECT_EQ(Rivit(f), Opiskelijat({1}));
  // Several targets are found again there too.
  TSafeTList kaksi;
  kaksi.Add(VakriItem(p));
  kaksi.Add(VakriItem(toinen));
  // A filter left visible could go on narrowing the rows of the next mode.
  f->FilterPanel->SetVisible(false);
  f->SetNaytettava(naytaPalkkienOpp);
  f->AddKohteet(&kaksi);
  f->HandleBeforeChange(nullptr);
  f->HandleAfterChange(nullptr);
  ASSERT_EQ(f->Kohteet()->Count(), 2);
  // The same pointers in the same order, not just two bars with equal indices.
  EXPECT_EQ(f->Kohteet()->Items(0), VakriItem(p));
  EXPECT_EQ(f->Kohteet()->Items(1), VakriItem(toinen));
  EXPECT_EQ(Rivit(f), Opiskelijat({0, 2}));
}

TEST_F(ListaIkkunaTest, WindowWidthAndRender) {
  TPalkki* eka = Ketju({S.Ryhmat[0], S.Ryhmat[1]}, SkMurto(1));
  TForm paa;
  paa.SetBounds(0, 0, 900, 700);
  paa.Show();
  // The active form's width sets the upper limit for the list window, so it is fixed before the
  // window is built.
  Screen->SetActiveForm(&paa);
  TCustomRyhCtrlForm* f = Ikkuna(naytaKetjunOpp, eka, nullptr, ryhJaaKahteen);
  // Few narrow columns: the minimum of 600.
  EXPECT_EQ(f->ClientWidth(), 600);
  f->ShowFilter(eka);
  f->Show();
  Application->ProcessMessages();
  EXPECT_TRUE(f->FilterPanel->Visible());
  EXPECT_FALSE(f->AlaPaneeli->Visible()) << "the buttons only while modal";
  EXPECT_EQ(f->FilterPanel->Height(), 40);
  // The list lies inside the work panel, so the two offsets are added: together they equal the
  // filter's height of 40.
  EXPECT_EQ(f->Lista()->Top() + f->TyoPaneeli->Top(), 40);
  EXPECT_EQ(f->Lista()->Height(), f->ClientHeight() - 40);
  EXPECT_EQ(f->Lista()->Width(), f->ClientWidth());
  // Group 0 has 8 students and group 1 adds 3 that are not in it, so 8 + 3 = 11.
  ASSERT_EQ(f->Lista()->Oliot()->Count(), 11);

  TBitmap b;
  f->PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("listaikkuna.png")));
  // Text of the first row and the header below the filter panel; the
  // right of the last column is the empty grid background.
  const int y = 40 + f->Lista()->PiirtoRect().Top + f->Lista()->Rivikorkeus() / 2;
  bool mustetta = false;
  // A grey value under 110 counts as ink. The scan stops at the first such pixel, as one is enough
  // to show that text was drawn.
  for (int x = 4; x < 200 && !mustetta; ++x) mustetta = qGray(kuva.pixel(x, y)) < 110;
  EXPECT_TRUE(mustetta);

  // Wide columns: at most the active form's width less 50.
  f->Hide();
  paa.SetBounds(0, 0, 700, 700);
  QByteArray leveat;
  // Gender has no maximum width.
  for (int nro : {10101, 10109})
    for (int v : {8, nro, nro == 10109 ? 1200 : 0, 0}) {
      leveat += static_cast<char>(v & 0xFF);
      leveat += static_cast<char>((v >> 8) & 0xFF);
    }
  S.K->SetNaytaOppSarStr(leveat);
  // Setting the same grid again makes it read the columns anew and the window fit its width to
  // them.
  f->SetLista(f->Lista());
  // The columns want more than 1200, and the limit is 700 - 50 = 650.
  EXPECT_EQ(f->ClientWidth(), 650);
  // Unless 600 is larger.
  paa.SetBounds(0, 0, 500, 700);
  f->SetLista(f->Lista());
  // The limit would be 500 - 50 = 450, and the minimum of 600 overrides it.
  EXPECT_EQ(f->ClientWidth(), 600);
  // Rebuilt while the window itself is active (a column choice of its
  // own): the columns' width, the same at every rebuild.
  f->Show();
  Screen->SetActiveForm(f);
  f->SetLista(f->Lista());
  const int oma = f->ClientWidth();
  EXPECT_GT(oma, 650);
  f->SetLista(f->Lista());
  // If the window measured itself against its own width, each rebuild would take off another 50.
  EXPECT_EQ(f->ClientWidth(), oma);
  Application->ProcessMessages();
  TBitmap leveana;
  f->PaintTo(leveana);
  EXPECT_TRUE(leveana.ToImage().save(testsupport::RenderPath(QStringLiteral("listaikkuna-leveat.png"))));
  f->Hide();
  // The screen must not go on pointing to a window that the fixture is about to free.
  Screen->SetActiveForm(nullptr);
}

// ---- choosers

class ValitsinTest : public ::testing::Test {
 protected:
  // The cast is to a reference, so a form of another class throws at once instead of giving a null
  // pointer.
  static TCustomRyhCtrlForm& Lista(TCustomForm& F) { return dynamic_cast<TCustomRyhCtrlForm&>(F); }
  static void Valitse(TCustomRyhCtrlForm& F, int Lkm) {
    TSafeTList l;
    // Chooses the first rows in display order; Lkm must not exceed the number of rows.
    for (int i = 0; i < Lkm; ++i) l.Add(F.Lista()->Oliot()->Items(i));
    F.Lista()->SetValitutOliot(&l);
  }
  // "Tallenna" pressed: the modal result it leaves (none when refused).
  static int Tallenna(TCustomRyhCtrlForm& F) {
    F.OK->Click();
    // A refused save leaves mrNone, which is turned into mrNo so that a refusal can be compared
    // like any other result.
    return F.ModalResult() == mrNone ? mrNo : F.ModalResult();
  }
  TPalkki* Ketju(std::initializer_list<TRyhma*> Ryhmat, TMurtoLuku Vvt) {
    TPalkki* p = S.Ketju(Ryhmat, Vvt);
    S.K->HandleChanges();
    return p;
  }
  KetjuKoulu S;
  TInteractionScript script;
};

// With two bars there is nothing to pick, so the list window is skipped and one question settles
// it.
TEST_F(ValitsinTest, TwoBarChainAsksOnlyTheTwoNameQuestion) {
  TPalkki* eka = Ketju({S.Ryhmat[0], S.Ryhmat[1]}, SkMurto(1));
  TPalkki* toka = eka->KetjuNext;
  for (bool kylla : {true, false}) {
    SCOPED_TRACE(kylla);
    TTarjotinKysymys k;
    TarjotinVastaa(script, QStringLiteral("Ryhmien irrottaminen"), kylla ? TTarjotinNappi::Kylla : TTarjotinNappi::Ei,
                   -1, &k);
    const QByteArray b = KysyIrrotettavatRyhmat(toka);
    // Yes gives the index of the second bar, which is also the one passed in; no gives an empty
    // buffer.
    EXPECT_EQ(b, kylla ? OlioIdxBuf(toka) : QByteArray());
    // The bars are named in chain order although the call started from the second one.
    EXPECT_EQ(k.Viesti, QStringLiteral("Irrotetaanko ryhmät %1 ja %2?").arg(eka->SingleCaption(), toka->SingleCaption()));
  }
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  EXPECT_EQ(KysyIrrotettavatRyhmat(Ketju({S.Ryhmat[2]}, SkMurto(1))), QByteArray()) << "one bar: nothing";
}

TEST_F(ValitsinTest, TwoClassesDetachTheSecondOfTheSortedList) {
  // Group 3 holds S09..S16: classes 7A and 7B.
  TPalkki* p = Ketju({S.Ryhmat[3]}, SkMurto(1));
  std::unique_ptr<TSafeTList> lk = p->LkList(false);
  ASSERT_EQ(lk->Count(), 2);
  TarjotinVastaa(script, QStringLiteral("Luokkien irrottaminen"), TTarjotinNappi::Kylla);
  // The expected class is read from the bar's own list, so the test follows its sorting: the first
  // class stays and the second is detached.
  EXPECT_EQ(KysyIrrotettavatLuokat(p), OlioIdxBuf(VakriOlio(lk->Items(1))));
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
}

TEST_F(ValitsinTest, LongerChainPicksTheBarsToDetach) {
  TPalkki* eka = Ketju({S.Ryhmat[0], S.Ryhmat[1], S.Ryhmat[2]}, SkMurto(1));
  // Nothing chosen: refused with its message, then closed.
  script.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [](TCustomForm& F) {
    auto& f = Lista(F);
    EXPECT_EQ(f.Lista()->Oliot()->Count(), 3);
    EXPECT_TRUE(f.Caption().startsWith(QStringLiteral("Irrotettavat ryhmät:  ")));
    EXPECT_TRUE(f.AlaPaneeli->Visible());
    EXPECT_EQ(f.OK->Caption(), QStringLiteral("Tallenna"));
    EXPECT_EQ(Tallenna(f), mrNo);
    // The refused save left the window open, so the handler closes it with its own result.
    return static_cast<int>(mrNo);
  });
  TarjotinVastaa(script, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Ok);
  EXPECT_EQ(KysyIrrotettavatRyhmat(eka), QByteArray());
  // Every row chosen: empty without a question.
  script.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [](TCustomForm& F) {
    // Detaching all three would leave nothing behind, so the answer is empty and no confirmation
    // is queued.
    Valitse(Lista(F), 3);
    return Tallenna(Lista(F));
  });
  EXPECT_EQ(KysyIrrotettavatRyhmat(eka), QByteArray());
  // Two of three, confirmed: their indices in row order.
  script.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [](TCustomForm& F) {
    Valitse(Lista(F), 2);
    return Tallenna(Lista(F));
  });
  TarjotinVastaa(script, QStringLiteral("Ryhmien irrottaminen"), TTarjotinNappi::Kylla);
  // The first two rows are chosen and confirmed, so their indices follow each other as in the
  // chain.
  EXPECT_EQ(KysyIrrotettavatRyhmat(eka), OlioIdxBuf(eka) + OlioIdxBuf(eka->KetjuNext));
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
}

TEST_F(ValitsinTest, OrdinarySplitOfThreeBarsAsksTwiceAndAnswersSama) {
  TPalkki* a = Ketju({S.Ryhmat[0]}, SkMurto(1));
  TPalkki* b = Ketju({S.Ryhmat[1]}, SkMurto(1));
  TPalkki* c = Ketju({S.Ryhmat[2]}, SkMurto(1));
  TSafeTList palkit;
  // Three bars that are not chained to each other, so the split must be repeated for each.
  for (TPalkki* p : {a, b, c}) palkit.Add(VakriItem(p));
  QByteArray valitut;
  script.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [&valitut](TCustomForm& F) {
    auto& f = Lista(F);
    EXPECT_TRUE(f.RyhmaJakoPanel->Visible());
    EXPECT_TRUE(f.RyhmaJakoNumeroi->Enabled());
    EXPECT_FALSE(f.RyhmaJakoNumeroi->Checked());
    EXPECT_FALSE(f.RyhmaTunnus1->Visible());
    EXPECT_EQ(f.Lista()->SummaRiviMode(), srmValintaLkm);
    Valitse(f, 3);
    // Copied while the window is open, to be compared with the answer after it has closed.
    valitut = OlioListaIdxBuf(f.Lista()->ValitutOliot());
    return Tallenna(f);
  });
  // The confirmation of the save comes first, and the question about several groups only after it,
  // with the number of bars in its text.
  TarjotinVastaa(script, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Kylla);
  TTarjotinKysymys usea;
  TarjotinVastaa(script, QStringLiteral("Usean ryhmän jakaminen"), TTarjotinNappi::Kylla, -1, &usea);
  QString t1, t2;
  std::unique_ptr<TRawStringList> l(KysyRyhmaJako(&palkit, t1, t2));
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  EXPECT_TRUE(usea.Viesti.contains(QStringLiteral("(3 kpl)"))) << qPrintable(usea.Viesti);
  // The naming box was left unticked, so both names come back as this fixed word.
  EXPECT_EQ(t1, QStringLiteral("SAMA"));
  EXPECT_EQ(t2, QStringLiteral("SAMA"));
  ASSERT_EQ(l->Count(), 3);
  // Three students at 4 bytes an index make 12 bytes, and each of the three bars gets the same
  // buffer.
  EXPECT_EQ(valitut.size(), 12);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(l->Get(i), valitut);
}

TEST_F(ValitsinTest, SplitWithNamesGivesTheRightBoxFirst) {
  TPalkki* a = Ketju({S.Ryhmat[0]}, SkMurto(1));
  TSafeTList palkit;
  palkit.Add(VakriItem(a));
  script.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [](TCustomForm& F) {
    auto& f = Lista(F);
    // Ticking the box brings up the two name fields, which were hidden in the ordinary split
    // above.
    f.RyhmaJakoNumeroi->SetChecked(true);
    EXPECT_TRUE(f.RyhmaTunnus1->Visible());
    f.RyhmaTunnus1->SetText(QStringLiteral("B"));
    f.RyhmaTunnus2->SetText(QStringLiteral("A"));
    // Nothing chosen in an ordinary split is refused.
    EXPECT_EQ(Tallenna(f), mrNo);
    Valitse(f, 2);
    return Tallenna(f);
  });
  TarjotinVastaa(script, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Ok);
  TarjotinVastaa(script, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Kylla);
  QString t1, t2;
  std::unique_ptr<TRawStringList> l(KysyRyhmaJako(&palkit, t1, t2));
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  EXPECT_EQ(t1, QStringLiteral("B"));
  EXPECT_EQ(t2, QStringLiteral("A"));
  ASSERT_EQ(l->Count(), 1);
  // Two chosen students at 4 bytes each. With a single bar the question about several groups is
  // not asked.
  EXPECT_EQ(l->Get(0).size(), 8);
}

TEST_F(ValitsinTest, NamedSplitNeedsTwoDifferentNamesAndAnswersTheSubGroupsTwice) {
  // A group without students of its own, made of two named sub-groups.
  TRyhma* g = S.K->CreateRyhma(vakrityyppi::Ryhma, S.Kurssit[0], QStringLiteral("NIM"), QString());
  auto* n1 = S.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("N1"), QString());
  auto* n2 = S.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("N2"), QString());
  TPalkki* a = Ketju({g}, SkMurto(1));
  TPalkki* b = Ketju({g}, SkMurto(1));
  g->NimetytRyhmat()->Add(VakriItem(n1));
  g->NimetytRyhmat()->Add(VakriItem(n2));
  // Having no students of its own is what makes this a split by sub-groups, so it is asserted
  // before the chooser opens.
  ASSERT_EQ(a->OppCount(false, true), 0);
  TSafeTList palkit;
  palkit.Add(VakriItem(a));
  palkit.Add(VakriItem(b));
  script.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [](TCustomForm& F) {
    auto& f = Lista(F);
    // The names are required here, so the box is ticked and cannot be changed.
    EXPECT_TRUE(f.RyhmaJakoNumeroi->Checked());
    EXPECT_FALSE(f.RyhmaJakoNumeroi->Enabled());
    EXPECT_TRUE(f.RyhmaJakoNumeroi->Font()->Style().Contains(fsBold));
    // Two empty names are equal: refused; then two equal ones.
    EXPECT_EQ(Tallenna(f), mrNo);
    f.RyhmaTunnus1->SetText(QStringLiteral("X"));
    f.RyhmaTunnus2->SetText(QStringLiteral("X"));
    EXPECT_EQ(Tallenna(f), mrNo);
    f.RyhmaTunnus2->SetText(QStringLiteral("Y"));
    return Tallenna(f);
  });
  TarjotinVastaa(script, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Ok);
  TarjotinVastaa(script, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Ok);
  TarjotinVastaa(script, QStringLiteral("Usean ryhmän jakaminen"), TTarjotinNappi::Kylla);
  QString t1, t2;
  std::unique_ptr<TRawStringList> l(KysyRyhmaJako(&palkit, t1, t2));
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  EXPECT_EQ(t1, QStringLiteral("X"));
  EXPECT_EQ(t2, QStringLiteral("Y"));
  // Each sub-group index stands twice in a row, in the order the sub-groups were added: n1, n1,
  // n2, n2. Both bars get this same buffer.
  const QByteArray odotettu = OlioIdxBuf(n1) + OlioIdxBuf(n1) + OlioIdxBuf(n2) + OlioIdxBuf(n2);
  // If the two indices were equal, the order in the expected buffer would prove nothing.
  EXPECT_NE(OlioIdxBuf(n1), OlioIdxBuf(n2));
  ASSERT_EQ(l->Count(), 2);
  EXPECT_EQ(l->Get(0), odotettu);
  EXPECT_EQ(l->Get(1), odotettu);
  EXPECT_EQ(NimetytRyhmatBuf(nullptr), QByteArray());
}

TEST_F(ValitsinTest, ClosingOrChoosingEveryRowGivesAnEmptyAnswer) {
  TPalkki* a = Ketju({S.Ryhmat[0]}, SkMurto(1));
  TSafeTList palkit;
  palkit.Add(VakriItem(a));
  script.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [](TCustomForm& F) {
    Lista(F).Peruuta->Click();
    return Lista(F).ModalResult();
  });
  script.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [](TCustomForm& F) {
    // Choosing every student would leave the original group empty, so the result is the same as
    // for cancelling, again without a confirmation.
    Valitse(Lista(F), Lista(F).Lista()->Oliot()->Count());
    return Tallenna(Lista(F));
  });
  // The two calls use the queued answers in order: the first is cancelled, the second has all rows
  // chosen.
  for (int i = 0; i < 2; ++i) {
    QString t1, t2;
    std::unique_ptr<TRawStringList> l(KysyRyhmaJako(&palkit, t1, t2));
    // The answer is an empty list and never null in these cases, so the caller can read its count
    // directly and must free it.
    EXPECT_EQ(l->Count(), 0);
  }
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  QString t1, t2;
  // Without a list of bars no window opens, which is why nothing is queued for this call.
  std::unique_ptr<TRawStringList> tyhja(KysyRyhmaJako(nullptr, t1, t2));
  EXPECT_EQ(tyhja->Count(), 0);
}

}  // namespace

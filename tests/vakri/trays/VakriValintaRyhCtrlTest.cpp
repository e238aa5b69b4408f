// The choice grids: stored choices per tab and how many of them hold a
// student, the lock, the columns read from the school's stored layouts, and
// the group-split grid's typed identifiers with its sum row.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "support/TestSupport.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"

namespace {

// One stored column record: length 8, number, width, position.
QByteArray SarakeTietue(int Nro, int Koko, int Paikka = 0) {
  // Each value is two bytes, low byte first: 10101 is 0x2775 and becomes 75 27. Four values make
  // the 8 bytes that the first one announces, and a width of -1 is stored as FF FF.
  QByteArray b;
  for (int v : {8, Nro, Koko, Paikka}) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
  }
  return b;
}

// The form is declared after the school and is therefore destroyed first, together with the grids
// it owns, while the school they point to still exists.
class ValintaGridTest : public ::testing::Test {
 protected:
  void SetUp() override { form.SetBounds(0, 0, 500, 400); }
  template <class T>
  T* Grid(TRyhMoodi Moodi = ryhNormaali, TObject* AliOlio = nullptr) {
    // The form becomes the owner, so a test deletes a grid itself only when it wants to build the
    // next one in its place.
    auto* v = new T(&form);
    v->SetParent(&form);
    v->SetBounds(0, 0, 480, 380);
    v->SetKoulu(S.K);
    v->SetMoodi(Moodi);
    v->SetSelectedAliOlio(AliOlio);
    // Comes last because the column set depends on the school's stored layouts, the mode and the
    // selected object given above.
    v->CreateValintaSarakkeet();
    return v;
  }
  static QStringList Otsikot(TCustomRyhCtrl* v) {
    QStringList l;
    for (int i = 0; i < v->SarakeCount(); ++i) l << v->Sarake(i)->Caption();
    return l;
  }
  KetjuKoulu S;
  TForm form;
};

// The state is the live choice plus the stored lists of the other tabs. Student a is chosen here
// and stored in tabs 1 and 2, so 1 + 2 = 3.
TEST_F(ValintaGridTest, ChoiceStateCountsTheLiveChoiceAndTheOtherTabs) {
  auto* v = Grid<TOppValintaRyhCtrl>(ryhMuutaValintoja);
  for (int i = 0; i < 4; ++i) v->AddOlio(S.Opp[static_cast<size_t>(i)]);
  TObject* a = S.Opp[0];
  TObject* b = S.Opp[1];
  TObject* c = S.Opp[2];
  // Without stored lists every row counts once, chosen or not.
  v->SetValitutOliot(nullptr);
  for (TObject* o : {a, b, c}) EXPECT_EQ(v->OppilaanValinnat(o), 1);

  TSafeTList ab;
  ab.Add(a);
  ab.Add(b);
  TSafeTList vainA;
  vainA.Add(a);
  // Tabs 0 and 1 start with both students and tab 2 with the first only.
  for (int i = 0; i < 3; ++i) v->ValintaListat()->Add(OlioListaIdxBuf(i == 2 ? &vainA : &ab));
  v->SetValitutOliot(&vainA);
  // Writes the live choice over the list of tab 0, which drops b from it. That is why b counts 1
  // below and not 2.
  v->PaivitaValintalista(0);
  struct Tapaus {
    const char* Nimi;
    TObject* Olio;
    int Tila;
  };
  const Tapaus tapaukset[] = {
      {"chosen here and stored in tabs 1 and 2", a, 3},
      {"not chosen here, stored only in tab 1", b, 1},
      {"nowhere", c, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(v->OppilaanValinnat(t.Olio), t.Tila);
  }
  // A student in several other lists stands in the disabled list side by
  // side, ordered by object index.
  ASSERT_EQ(v->DisabledLista()->Count(), 3);
  EXPECT_EQ(v->DisabledLista()->Items(0), static_cast<void*>(a));
  EXPECT_EQ(v->DisabledLista()->Items(1), static_cast<void*>(a));
  EXPECT_EQ(v->DisabledLista()->Items(2), static_cast<void*>(b));

  // An index outside the lists stores nothing.
  v->PaivitaValintalista(7);
  EXPECT_EQ(v->ValintaListat()->Count(), 3);
  EXPECT_EQ(v->ValintaListat()->Get(0), OlioListaIdxBuf(&vainA));
}

// The buffer names students 5, 2 and 9 in that order, with an index between them that belongs to
// no object. The unknown one is skipped and the rest come back as 2, 5, 9.
TEST_F(ValintaGridTest, StoredListsComeBackSortedByCaptionAndWithoutVanishedObjects) {
  auto* v = Grid<TOppValintaRyhCtrl>(ryhMuutaValintoja);
  QByteArray buf = OlioIdxBuf(S.Opp[5]) + CardinalToRaw(987654) + OlioIdxBuf(S.Opp[2]) + OlioIdxBuf(S.Opp[9]);
  v->ValintaListat()->Add(buf);
  // The caller owns the returned list.
  std::unique_ptr<TSafeTList> l(v->ValintaOlioLista(0));
  ASSERT_EQ(l->Count(), 3);
  EXPECT_EQ(VakriOlio(l->Items(0)), S.Opp[2]);
  EXPECT_EQ(VakriOlio(l->Items(1)), S.Opp[5]);
  EXPECT_EQ(VakriOlio(l->Items(2)), S.Opp[9]);
  // There is only one stored list, so index 1 is past the end. The answer is an empty list and not
  // null, which callers may therefore use without a check.
  std::unique_ptr<TSafeTList> tyhja(v->ValintaOlioLista(1));
  EXPECT_EQ(tyhja->Count(), 0);
}

TEST_F(ValintaGridTest, ABarWithItsGroupInAStudyModuleTrayDisablesNobody) {
  TPalkki* p = S.Ryhmat[0]->CreatePalkki();
  TTarjotin* t = S.K->CreateTarjotin(QStringLiteral("Opintojaksot"));
  t->SetOpintojaksoTarjotin(true);
  p->SetTarjotin(t);
  S.K->HandleChanges();
  // The rest of the test means something only if the bar really counts as being in a study module
  // tray, so this is asserted first.
  ASSERT_TRUE(p->IsOpintojaksoTarjottimessa(true));
  auto* v = Grid<TOppValintaRyhCtrl>(ryhMuutaValintoja);
  // The grid is told of the bar by its index, and through the bar it learns about the tray.
  v->SetActivePalkkiIdx(static_cast<int>(p->Idx()));
  v->AddOlio(S.Opp[0]);
  v->AddOlio(S.Opp[1]);
  TSafeTList a;
  a.Add(S.Opp[0]);
  v->ValintaListat()->Add(OlioListaIdxBuf(&a));
  // The same student is stored in two tabs. By the ordinary count the first student would have 1 +
  // 1 = 2 and be listed as disabled; here only the live choice counts, giving 1 and an empty list.
  v->ValintaListat()->Add(OlioListaIdxBuf(&a));
  v->SetValitutOliot(&a);
  v->PaivitaValintalista(0);
  EXPECT_EQ(v->DisabledLista()->Count(), 0);
  EXPECT_EQ(v->OppilaanValinnat(S.Opp[0]), 1);
  EXPECT_EQ(v->OppilaanValinnat(S.Opp[1]), 0);
}

TEST_F(ValintaGridTest, ALockedGridKeepsItsRowsButRefusesChoosingAndItsMenu) {
  auto* v = Grid<TOppValintaRyhCtrl>();
  v->AddOlio(S.Opp[0]);
  form.Show();
  v->RyhmaLukittuMode(true);
  for (int i = 0; i < v->SarakeCount(); ++i) EXPECT_FALSE(v->Sarake(i)->AllowSelect());
  EXPECT_FALSE(v->MainMenu()->AutoPopup());
  TInteractionScript script;
  // A click on a locked grid opens this message instead of choosing the row.
  script.ExpectModal(QStringLiteral("Valintojen muuttaminen"), mrOk);
  // Half a row below the top of the drawing area is the middle of the first row, whatever the row
  // height is.
  SendMouseDown(v, mbLeft, {}, 20, v->PiirtoRect().Top + v->Rivikorkeus() / 2);
  SendMouseUp(v, mbLeft, {}, 20, v->PiirtoRect().Top + v->Rivikorkeus() / 2);
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  EXPECT_EQ(v->ValitutOliot()->Count(), 0);
  EXPECT_EQ(v->Oliot()->Count(), 1);
  // Unlocking must bring back both the menu and the selecting, since the same grid goes on being
  // used.
  v->RyhmaLukittuMode(false);
  EXPECT_TRUE(v->MainMenu()->AutoPopup());
  EXPECT_TRUE(v->Sarake(0)->AllowSelect());
  form.Hide();
}

// The list window's own settings win outright. Only when they are empty are the grouping window's
// read, as changes to the default columns.
TEST_F(ValintaGridTest, StudentColumnsFollowTheStoredLayouts) {
  struct Tapaus {
    const char* Nimi;
    QByteArray Lista;  // the list window's family 101xx
    QByteArray Ryhmittely;  // the grouping window's family 1xx
    QStringList Sarakkeet;
    QString Lajittelu;
  };
  // In the second case 109 and 190 stand for 10109 and 10190: gender has width -1 and disappears,
  // the school has 120 and appears. In the third case the stored 190 is ignored, width 0 still
  // shows the name, and with no class or school column nothing is left to sort by.
  const Tapaus tapaukset[] = {
      {"no settings: school column hidden by default, sorted by class", {}, {},
       {QStringLiteral("Lk"), QStringLiteral("Nimi"), QStringLiteral("Sukupuoli")}, QStringLiteral("Lk")},
      {"grouping settings hide gender, show the school", {}, SarakeTietue(109, -1) + SarakeTietue(190, 120),
       {QStringLiteral("Koulu"), QStringLiteral("Lk"), QStringLiteral("Nimi")}, QStringLiteral("Koulu")},
      {"list settings: exactly the stored ones with width 0 or more",
       SarakeTietue(10101, 0) + SarakeTietue(10109, 70) + SarakeTietue(10100, -1), SarakeTietue(190, 120),
       {QStringLiteral("Nimi"), QStringLiteral("Sukupuoli")}, QString()},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    S.K->SetNaytaOppSarStr(t.Lista);
    S.K->SetSarakeStr(100, t.Ryhmittely);
    auto* v = Grid<TOppValintaRyhCtrl>();
    EXPECT_EQ(Otsikot(v), t.Sarakkeet);
    // There may be no sort column, as in the third case, so the pointer is tested before its
    // caption is read.
    EXPECT_EQ(v->SortSarake() ? v->SortSarake()->Caption() : QString(), t.Lajittelu);
    EXPECT_EQ(v->SarakeBase(), 10100);
    for (int i = 0; i < v->SarakeCount(); ++i) {
      EXPECT_TRUE(v->Sarake(i)->AllowSelect());
      EXPECT_EQ(v->Sarake(i)->Nro(), 0);
    }
    if (TRyhSarake* n = v->NimiSarake()) {
      EXPECT_EQ(n->Caption(), QStringLiteral("Nimi"));
    }
    delete v;
  }
  // Both settings belong to the shared school, so they are cleared before the width check below.
  S.K->SetNaytaOppSarStr({});
  S.K->SetSarakeStr(100, {});
  // The stored width wins over the default; the maximum stays.
  S.K->SetNaytaOppSarStr(SarakeTietue(10101, 180));
  auto* v = Grid<TOppValintaRyhCtrl>();
  ASSERT_EQ(v->SarakeCount(), 1);
  EXPECT_EQ(v->Sarake(0)->Width(), 180);
  EXPECT_EQ(v->Sarake(0)->MaxWidth(), 200);
}

// Two conditions must hold together: the mode is a split, and the bar's chain has more than one
// bar. Each of the last two cases breaks one of them.
TEST_F(ValintaGridTest, InGroupColumnOnlyForASplitOfAChainOfSeveralBars) {
  TPalkki* yksin = S.Ketju({S.Ryhmat[0]}, SkMurto(1));
  TPalkki* ketju = S.Ketju({S.Ryhmat[1], S.Ryhmat[2]}, SkMurto(1));
  struct Tapaus {
    const char* Nimi;
    TRyhMoodi Moodi;
    TPalkki* Palkki;
    bool Ryhmassa;
  };
  const Tapaus tapaukset[] = {
      {"split in two, chain of two", ryhJaaKahteen, ketju, true},
      {"split in many, chain of two", ryhJaaUseaan, ketju, true},
      {"split in two, single bar", ryhJaaKahteen, yksin, false},
      {"changing choices, chain of two", ryhMuutaValintoja, ketju, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The bar goes in as the selected object, which Grid sets before it creates the columns.
    auto* v = Grid<TOppValintaRyhCtrl>(t.Moodi, t.Palkki);
    EXPECT_EQ(Otsikot(v).last() == QStringLiteral("Ryhmässä"), t.Ryhmassa) << qPrintable(Otsikot(v).join(","));
    delete v;
  }
}

TEST_F(ValintaGridTest, ClassBarAndTrayGridsHaveTheirColumns) {
  auto* lk = Grid<TLkValintaRyhCtrl>();
  EXPECT_EQ(Otsikot(lk), (QStringList{QStringLiteral("Lyh."), QStringLiteral("Luokka-aste"), QStringLiteral("Opiskelijoita")}));
  EXPECT_EQ(lk->SortSarake(), lk->NimiSarake());
  // The numbers do not follow the display order: 10202 stands between 10200 and 10201.
  EXPECT_EQ(lk->Sarake(0)->Nro(), 10200);
  EXPECT_EQ(lk->Sarake(1)->Nro(), 10202);
  EXPECT_EQ(lk->Sarake(2)->Nro(), 10201);
  EXPECT_EQ(lk->SarakeBase(), 10200);
  // Read from the grouping window's class family, stored in the list
  // window's.
  S.K->SetSarakeStr(200, SarakeTietue(290, 90) + SarakeTietue(202, -1));
  delete lk;
  // Columns are read when they are created, so a new grid is needed to see the changed settings.
  lk = Grid<TLkValintaRyhCtrl>();
  EXPECT_EQ(Otsikot(lk), (QStringList{QStringLiteral("Koulu"), QStringLiteral("Lyh."), QStringLiteral("Opiskelijoita")}));
  EXPECT_EQ(lk->Sarake(0)->Nro(), 10290);
  EXPECT_EQ(lk->Sarake(0)->Width(), 90);

  auto* pal = Grid<TPalValintaRyhCtrl>();
  EXPECT_EQ(Otsikot(pal), (QStringList{QStringLiteral("Lyh."), QStringLiteral("Luokat"), QStringLiteral("Opiskelijoita")}));
  EXPECT_EQ(pal->Sarake(0)->Width(), 100);

  // Made without the Grid helper: this one has its columns from construction, with no school or
  // mode set.
  auto* tr = new TTarjotinValintaCtrl(&form);
  EXPECT_EQ(Otsikot(tr), (QStringList{QStringLiteral("Jakso"), QStringLiteral("Tarjotin")}));
  EXPECT_EQ(tr->NimiSarake(), tr->Sarake(0));
  TTarjotin* t = S.K->CreateTarjotin(QStringLiteral("Syksyn tarjotin"));
  EXPECT_EQ(tr->Sarake(1)->GetInfo(t), QStringLiteral("Syksyn tarjotin"));
  // All choice grids toggle a row with a plain click and say "Poista valinnat".
  for (TCustomRyhCtrl* g : std::vector<TCustomRyhCtrl*>{lk, pal, tr}) {
    EXPECT_TRUE(g->ValintaCtrl());
    EXPECT_FALSE(g->ExtendedSelect());
    EXPECT_TRUE(g->MultiSelect());
    ASSERT_NE(g->PoistaValKaikki(), nullptr);
  }
}

}  // namespace

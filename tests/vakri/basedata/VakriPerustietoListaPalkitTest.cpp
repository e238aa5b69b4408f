/*
 * Tests three list panels, for the bars of a period, for groups with assessment times and for the
 * positions of a rotation chart. A shared fixture supplies the form and the dialog script, and two
 * derived ones shape the school's data until the panel has something definite to list. Changes to
 * the school or to the panel's settings are followed by Paivita before the rows are read again.
 * Rows are mostly compared as sets of pointers, so those checks are about which objects are listed
 * and not about their order.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <memory>
#include <set>

#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "PerustiedotKysymykset.h"
#include "vakri/basedata/VakriArvKerratTietoEdit.h"
#include "vakri/basedata/VakriPerustietoListaPalkit.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace perustietopalkittest {

class ListaPaneeliTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 900, 400);
  }
  void TearDown() override {
    // The panels are built on this form, so it is destroyed while the school they show still
    // exists.
    form.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // The rows the grid shows, as a set.
  static std::set<void*> Rivit(TResTiedotCtrl* Grid) {
    // Being a set, it loses the row order and counts an item listed twice once.
    std::set<void*> s;
    for (int i = 0; i < Grid->NakyvaLista()->Count(); ++i) s.insert(Grid->NakyvaLista()->Items(i));
    return s;
  }
  std::unique_ptr<TForm> form;
};

// ---- bars of a period

class PalkkiPaneeliTest : public ListaPaneeliTest {
 protected:
  // Chooses the period before making the panel's list, so the tests have bars to count. The
  // period, the filter and the columns are then set on the panel in that order.
  void SetUp() override {
    ListaPaneeliTest::SetUp();
    if (HasFatalFailure()) return;
    paneeli = new TPalkkiPerustietoEdit(form.get());
    paneeli->SetParent(form.get());
    paneeli->SetAlign(alClient);
    paneeli->SetKoulu(FKoulu);
    // The period with the most placed bars.
    int paras = -1;
    for (int i = 0; i < FKoulu->Jaksot()->Count(); ++i) {
      auto* j = dynamic_cast<TJakso*>(VakriOlio(FKoulu->Jaksot()->Items(i)));
      if (!j || j->Paivat().empty()) continue;
      int n = 0;
      for (int k = 0; k < FKoulu->Palkit()->Count(); ++k) {
        auto* p = dynamic_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(k)));
        // A bar counts as placed when its Paiva() is above zero.
        if (p && p->Jakso() == j && p->Paiva() > 0) ++n;
      }
      if (n > paras) {
        paras = n;
        jakso = j;
      }
    }
    ASSERT_NE(jakso, nullptr);
    ASSERT_GT(paras, 0);
    // The placed bars of the period meet on its days.
    for (int k = 0; k < FKoulu->Palkit()->Count(); ++k)
      if (auto* p = dynamic_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(k))); p && p->Jakso() == jakso)
        p->Paivat = jakso->Paivat();
    paneeli->SetJakso(jakso);
    paneeli->SetShowFilter(true);
    paneeli->CreateSarakkeet(QString());
  }
  TPalkkiPerustietoEdit* paneeli = nullptr;
  TJakso* jakso = nullptr;
};

TEST_F(PalkkiPaneeliTest, GridIsASelectionListOfPlacementsOfThePeriodSystem) {
  TNaytaPalkitTiedotCtrl* g = paneeli->Grid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->PerusTyyppi(), 30);
  EXPECT_TRUE(g->ValintaCtrl());
  EXPECT_FALSE(g->ExtendedSelect());
  EXPECT_FALSE(g->CheckEnabled());
  EXPECT_EQ(g->SelectedJJarj(), jakso->JaksoJarj());
  // Dropping the period also clears the period system the grid had taken from it.
  paneeli->SetJakso(nullptr);
  EXPECT_EQ(g->SelectedJJarj(), nullptr);
  EXPECT_EQ(paneeli->HaeUudetTiedot(), 0u) << "no period, no bars";
}

TEST_F(PalkkiPaneeliTest, ListsThePlacementsOfThePeriodThroughTheOwnersFilter) {
  ASSERT_GT(paneeli->ListaCtrl()->SarakeCount(), 0);
  // Makes sure there are rows to begin with, otherwise the filter and subset checks below would
  // pass on empty lists.
  ASSERT_GT(paneeli->HaeUudetTiedot(), 0u);
  paneeli->Paivita();
  const std::set<void*> kaikki = Rivit(paneeli->ListaCtrl());
  ASSERT_FALSE(kaikki.empty());
  for (void* p : kaikki) {
    auto* palkki = dynamic_cast<TPalkki*>(VakriOlio(p));
    ASSERT_NE(palkki, nullptr);
    EXPECT_EQ(palkki->Jakso(), jakso) << "only this period without the other period systems";
  }
  // The owner keeps every other row.
  int n = 0;
  // The filter keeps calls 0, 2, 4 and so on, so five rows leave three, which is (5 + 1) / 2. The
  // sum holds only if the filter is asked once for each row.
  paneeli->OnFilter = [&n](TObject*) { return (n++ % 2) == 0; };
  paneeli->Paivita();
  EXPECT_EQ(Rivit(paneeli->ListaCtrl()).size(), (kaikki.size() + 1) / 2);
  // The filter refers to the local n, while the panel lives on until TearDown, so it is taken off
  // before n is gone. It would also thin out the rows compared below.
  paneeli->OnFilter = nullptr;

  // With the other period systems the same days bring at least as much.
  paneeli->SetMyosMuutJJarj(true);
  paneeli->Paivita();
  const std::set<void*> muut = Rivit(paneeli->ListaCtrl());
  for (void* p : kaikki) EXPECT_TRUE(muut.count(p)) << "the period's own bars stay";

  // A period without days lists nothing.
  const TPvmArray paivat = jakso->Paivat();
  jakso->SetPaivat({});
  paneeli->Paivita();
  EXPECT_TRUE(Rivit(paneeli->ListaCtrl()).empty());
  jakso->SetPaivat(paivat);
}

TEST_F(PalkkiPaneeliTest, CheckMarksWidenTheColumnOnceAndHideItWhenOff) {
  auto* rasti = new TRastiSarake();
  paneeli->ListaCtrl()->AddSarake(rasti, QStringLiteral("X"), 0);
  // Zero width is the hidden state from which enabling the marks has to bring the column out.
  rasti->SetWidth(0);
  paneeli->SetCheckSarake(rasti);
  paneeli->SetCheckEnabled(true);
  EXPECT_TRUE(paneeli->Grid()->CheckEnabled());
  // A hidden column opens to 21, whereas one already 30 wide keeps its width. Switching the marks
  // off sets 0 from any width, so the 30 is not remembered there.
  EXPECT_EQ(rasti->Width(), 21);
  rasti->SetWidth(30);
  paneeli->SetCheckEnabled(true);
  EXPECT_EQ(rasti->Width(), 30) << "enabling again leaves a visible column alone";
  paneeli->SetCheckEnabled(false);
  EXPECT_FALSE(paneeli->Grid()->CheckEnabled());
  EXPECT_EQ(rasti->Width(), 0);
}

// ---- assessment times

class ArvKerratPaneeliTest : public ListaPaneeliTest {
 protected:
  // Prepares two opposite cases: ryhma, a new group that qualifies for the list, and toinen, a
  // group of another course that does not. The tests depend on the two courses being different.
  void SetUp() override {
    ListaPaneeliTest::SetUp();
    if (HasFatalFailure()) return;
    FKoulu->SetArviointiKerratMode(1);
    // A course assessed three times: its new group without lessons has no
    // assessment times; a group of a course assessed once is not listed.
    for (int i = 0; i < FKoulu->Ryhmat()->Count() && !toinen; ++i) {
      auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      if (!r || r->Tyyppi() != vakrityyppi::Ryhma || !r->Kurssi()) continue;
      // The first ordinary group with a course supplies kurssi. The search then runs on past
      // groups of that same course to the first group of another one, which becomes toinen.
      if (!kurssi) {
        kurssi = r->Kurssi();
      } else if (r->Kurssi() != kurssi) {
        toinen = r;
        r->Kurssi()->SetArviointiKertoja(1);
      }
    }
    ASSERT_NE(toinen, nullptr);
    // Clears the course's own assessment times and interval, so that three assessments are left
    // with nothing to say when they take place.
    kurssi->SetArviointiKerrat(nullptr);
    kurssi->SetArviointiVali(MurtoZero());
    kurssi->SetArviointiKertoja(3);
    ryhma = FKoulu->CreateRyhma(vakrityyppi::Ryhma, kurssi, QStringLiteral("Uusi"), QString());
    // The index is given by hand before HandleUudetOliot takes in the new objects, and the
    // expected records below are built from it.
    ryhma->SetIdx(990100);
    FKoulu->HandleUudetOliot();
    // The group has to start without assessment times, or its place in the list would prove
    // nothing.
    ASSERT_EQ(ryhma->ArviointiKerratCount(), 0);
    paneeli = new TArvKerratTietoEdit(form.get());
    paneeli->SetParent(form.get());
    paneeli->SetAlign(alClient);
    paneeli->SetKoulu(FKoulu);
    paneeli->CreateSarakkeet();
    // The interval column is shown only where the school's layout has it.
    vali = new TArviointiValiSarake;
    paneeli->Grid()->AddSarake(vali, QStringLiteral("V"), 80);
  }
  TArvKerratTietoEdit* paneeli = nullptr;
  TKurssi* kurssi = nullptr;
  TRyhma* ryhma = nullptr;
  TRyhma* toinen = nullptr;
  TArviointiValiSarake* vali = nullptr;
};

// The first Paivita picks the groups by rule and fixes them in OrigIdxList; later refreshes show
// that selection even when a group stops fulfilling the rule. SetRyhmat replaces the selection,
// and passing null leaves the current one as it is.
TEST_F(ArvKerratPaneeliTest, TheListIsFixedToTheGroupsOfTheFirstFill) {
  EXPECT_EQ(paneeli->OrigIdxList(), nullptr);
  paneeli->Paivita();
  std::set<void*> rivit = Rivit(paneeli->ListaCtrl());
  EXPECT_TRUE(rivit.count(ryhma)) << "assessed three times without times or interval";
  EXPECT_FALSE(rivit.count(toinen)) << "assessed once";
  ASSERT_NE(paneeli->OrigIdxList(), nullptr);
  // Once the group has an interval it would no longer qualify: it stays.
  ryhma->SetArviointiVali(MakeMurto(3, 2, true));
  paneeli->Paivita();
  EXPECT_TRUE(Rivit(paneeli->ListaCtrl()).count(ryhma));
  // Groups given by the owner replace the list.
  TSafeTList annetut;
  annetut.Add(toinen);
  paneeli->SetRyhmat(&annetut);
  paneeli->Paivita();
  rivit = Rivit(paneeli->ListaCtrl());
  EXPECT_EQ(rivit.size(), 1u);
  // The given group is listed although it is assessed once, so the rule is not applied to groups
  // set by the owner.
  EXPECT_TRUE(rivit.count(toinen));
  paneeli->SetRyhmat(nullptr);
  paneeli->Paivita();
  EXPECT_TRUE(Rivit(paneeli->ListaCtrl()).count(toinen)) << "nil changes nothing";
}

// An original value equal to VakriUseitaText() marks a cell that stands for several values, and
// only then is the user asked. Answer 0 is yes, -1 is no. An emptied cell is sent as "0".
TEST_F(ArvKerratPaneeliTest, IntervalEditsSendField83AndAskOverSeveralValues) {
  FServer.SetReply("MUUT", "ok");
  struct {
    const char* Nimi;
    QString Data;
    QString Orig;
    int Vastaus;  // -2 no question
    QByteArray Arvo;  // empty: nothing sent
  } tapaukset[] = {
      {"interval", QStringLiteral("1,5"), QString(), -2, "1,5"},
      {"emptied", QString(), QStringLiteral("2"), -2, "0"},
      {"several values, yes", QStringLiteral("2"), VakriUseitaText(), 0, "2"},
      {"several values, no", QStringLiteral("2"), VakriUseitaText(), -1, QByteArray()},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    // Queued for the cases that expect a question; the others have no answer waiting.
    if (t.Vastaus != -2) perustiedottest::Vastaa(FScript, QStringLiteral("Tiedon muuttaminen"), t.Vastaus == 0 ? 'Y' : 'N');
    // True is expected after a No as well, although nothing is sent then.
    EXPECT_TRUE(paneeli->Grid()->OnEdit(paneeli->Grid(), ryhma, vali, t.Data, t.Orig));
    const auto muut = FServer.RequestsFor("MUUT");
    if (t.Arvo.isEmpty()) {
      EXPECT_TRUE(muut.empty());
      continue;
    }
    ASSERT_EQ(muut.size(), 1u);
    QByteArray odotettu(1, '\1');
    odotettu += QByteArray(4, '\0');
    // The index goes behind the leading byte 1. With index 990100 and the value "1,5" the whole
    // record is 01 94 1b 0f 00 53 03 31 2c 35.
    qToLittleEndian<uint32_t>(ryhma->Idx(), odotettu.data() + 1);
    odotettu += QByteArray(1, static_cast<char>(83)) + QByteArray(1, static_cast<char>(t.Arvo.size())) + t.Arvo;
    EXPECT_EQ(muut[0].Payload.toHex(' '), odotettu.toHex(' '));
  }
}

// ---- positions of a rotation chart

TEST_F(ListaPaneeliTest, RotationChartPanelFollowsItsChart) {
  TKiertoTuntiKaavio* kaavio = FKoulu->CreateKiertoTuntiKaavio(QStringLiteral("Kierto"));
  ASSERT_NE(kaavio, nullptr);
  // Numbered as the change feed numbers new objects.
  kaavio->SetIdx(990001);
  for (const char* nimi : {"1", "2", "3"}) {
    TKiertoTuntiPositio* p = FKoulu->CreateKiertoTuntiPositio(QString::fromLatin1(nimi));
    // The count is read before the position is added, so the three get 990002, 990003 and 990004,
    // all different from the chart's own index.
    p->SetIdx(990002 + static_cast<uint32_t>(kaavio->Positiot()->Count()));
    p->SetKaavio(kaavio);
    kaavio->Positiot()->Add(p);
  }
  // Called after the positions are numbered and tied to the chart, so the school takes in the
  // finished set.
  FKoulu->HandleUudetOliot();
  auto* paneeli = new TKiertoTuntiKaavioPerustietoEdit(form.get());
  paneeli->SetParent(form.get());
  paneeli->SetAlign(alClient);
  paneeli->SetKoulu(FKoulu);
  paneeli->CreateSarakkeet(QString());
  EXPECT_EQ(paneeli->ListaCtrl()->PerusTyyppi(), 87);
  EXPECT_EQ(paneeli->Kaavio(), nullptr);
  int paivityksia = 0;
  // Set before the first chart is given, so that the refresh caused by SetKaavio is counted.
  paneeli->OnAfterPaivitys = [&paivityksia](TObject*) { ++paivityksia; };

  paneeli->SetKaavio(kaavio);
  EXPECT_EQ(paivityksia, 1);
  EXPECT_EQ(paneeli->Kaavio(), kaavio);
  ASSERT_EQ(paneeli->ListaCtrl()->NakyvaLista()->Count(), 3);
  // Here the order matters too: the first row has to be the chart's first position.
  EXPECT_EQ(paneeli->ListaCtrl()->NakyvaLista()->Items(0), kaavio->Positiot()->Items(0));
  paneeli->SetKaavio(kaavio);
  EXPECT_EQ(paivityksia, 1) << "the chart already shown is not refreshed";

  // The grid's click and check questions reach the owner with the panel.
  TObject* klikattu = nullptr;
  paneeli->OnListClick = [&klikattu](TObject* S) { klikattu = S; };
  // The grid's event is called directly with a null sender, yet the owner receives the panel, so
  // the panel passes itself on instead of the sender.
  paneeli->ListaCtrl()->OnClick(nullptr);
  EXPECT_EQ(klikattu, paneeli);
  EXPECT_FALSE(paneeli->ListaCtrl()->OnCheckChanges(nullptr)) << "no handler refuses";
  paneeli->OnListCheckChanges = [paneeli](TObject* S) { return S == paneeli; };
  EXPECT_TRUE(paneeli->ListaCtrl()->OnCheckChanges(nullptr));

  // Taking the chart away empties the list; the old positions must not stay in view.
  paneeli->SetKaavio(nullptr);
  EXPECT_EQ(paneeli->ListaCtrl()->NakyvaLista()->Count(), 0);
}

}  // namespace perustietopalkittest

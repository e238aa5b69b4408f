/*
 * Drives the window that divides a course's students into groups, with a fake server standing
 * behind the client. The fixture picks a suitable course, opens the window on it and clears the
 * recorded requests, so a test sees just the traffic it causes itself. Tests then act through
 * clicks, tab changes or direct server calls, and check the bytes sent, the model objects and what
 * the pages show. Changes made past the window reach it when VakriUpdateNow runs, so that call
 * comes before the checks that depend on them. A derived fixture adds a registry session for the
 * period column.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QtEndian>
#include <memory>

#include "PerustiedotKysymykset.h"
#include "Utils/SafeStringList.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "support/FakeVakriPerustiedot2.h"
#include "support/TestSupport.h"
#include "support/KayttajanSyote.h"
#include "support/VakriTestiPalvelut.h"
#include "vakri/basedata/VakriJaaRyhmiin.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaRyhmat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"
#include "vakri/views/VakriSelkarTunnistus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"

namespace jaaryhmiintest {

// Four bytes, lowest first, whatever the host's byte order: 4711 (0x1267) becomes 67 12 00 00.
QByteArray U32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
// Puts a two-byte little-endian length before the bytes, so "TP" becomes 02 00 54 50. The length
// is cut to 16 bits, so this holds for data up to 65535 bytes.
QByteArray L16(const QByteArray& B) {
  QByteArray n(2, '\0');
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(B.size()), n.data());
  return n + B;
}

// Pages are numbered from the course page at 0, with the groups from 1 on, while the tab control
// counts the groups from 0. Page 2 is therefore tab 1, an offset that many of the tests rely on.
class JaaRyhmiinTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before FServer and FKoulu are used.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    FKomennot = std::make_unique<TFakeVakriPerustiedot2>(FServer);
    // The old value is kept because the setting is reached by reference and outlives the test;
    // TearDown writes it back.
    FVanhaKysy = KysyPaallekkaisyydet();
    KysyPaallekkaisyydet() = false;
    // A course with two unlocked groups, the first with at least three students.
    for (int i = 0; i < FKoulu->Kurssit()->Count() && !kurssi; ++i) {
      // The first course that fits wins, since the loop stops once kurssi is set. Three students
      // are needed because the move test takes students 0 to 2 of the first group, and two groups
      // because tests use pages 1 and 2.
      auto* k = dynamic_cast<TKurssi*>(VakriOlio(FKoulu->Kurssit()->Items(i)));
      if (!k || k->Ryhmat()->Count() < 2) continue;
      auto* a = dynamic_cast<TRyhma*>(VakriOlio(k->Ryhmat()->Items(0)));
      auto* b = dynamic_cast<TRyhma*>(VakriOlio(k->Ryhmat()->Items(1)));
      if (a && b && a->OppCount(false) >= 3 && !a->Lukittu() && !b->Lukittu() && a->NimettyRyhmaCount() == 0 &&
          b->NimettyRyhmaCount() == 0)
        kurssi = k;
    }
    ASSERT_NE(kurssi, nullptr);
    f = std::make_unique<TJaaRyhmiinForm>();
    f->SetTag(77);
    f->SetKoulu(FKoulu);
    f->SetKurssi(kurssi);
    f->Show();
    // Opening the window may itself have sent requests; dropping them last lets tests count from
    // zero.
    FServer.ClearRequests();
  }
  // The window goes first, while the services and the base fixture it was built on still exist.
  void TearDown() override {
    f.reset();
    KysyPaallekkaisyydet() = FVanhaKysy;
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // The page showing the group.
  TSivuCtrl* SivuOf(TRyhma* R) {
    // Starts at 1 to skip the course page. Gives null when no page shows the group.
    for (int i = 1; i < f->SivuCount(); ++i)
      if (f->Sivu(i)->Olio() == R) return f->Sivu(i);
    return nullptr;
  }
  // The tag carries the target of the move: SiirtoClick with tag 2 moves the selection to the
  // group on page 2. The item is created with the window as its owner.
  TMenuItem* Komento(int Tag) {
    auto* m = new TMenuItem(f.get());
    m->SetTag(Tag);
    return m;
  }
  // Adds the course through the server and picks it up with an update, so the returned object is
  // the client's own. The check is an EXPECT because gtest's ASSERT needs a void function; callers
  // must test for null themselves.
  TKurssi* UusiKurssi() {
    EXPECT_TRUE(VakriTalk()->AddKurssi(FKoulu->KouluId(), 0, QStringLiteral("TYH1/1"), QStringLiteral("Tyhjä"),
                                       QStringLiteral("TYH1"), QStringLiteral("1"), QString(), 0, MakeMurto(1, 1, true)));
    VakriUpdateNow();
    return FKoulu->FindKurssi(QStringLiteral("TYH1/1"));
  }

  std::unique_ptr<TFakeVakriPerustiedot2> FKomennot;
  std::unique_ptr<TJaaRyhmiinForm> f;
  TKurssi* kurssi = nullptr;
  bool FVanhaKysy = true;
};

TEST_F(JaaRyhmiinTest, PagesFollowTheCourseAndItsGroups) {
  EXPECT_EQ(f->Caption(), QStringLiteral("Ryhmäjako: ") + kurssi->Caption());
  ASSERT_EQ(f->SivuCount(), kurssi->Ryhmat()->Count() + 1);
  EXPECT_EQ(f->KurSivu(), f->Sivu(0));
  EXPECT_EQ(f->AktSivu(), f->Sivu(1));
  EXPECT_FALSE(f->OhjePanel->Visible());
  EXPECT_TRUE(f->TabCtrl->Enabled());
  EXPECT_EQ(f->TabCtrl->PageCount(), kurssi->Ryhmat()->Count());
  // Opening for a group selects its tab.
  TRyhma* toinen = f->Sivu(2)->Ryhma();
  f->ValitseSivu(toinen);
  EXPECT_EQ(f->AktSivu(), f->Sivu(2));
  EXPECT_EQ(f->TabCtrl->ActivePageIndex(), 1);
}

TEST_F(JaaRyhmiinTest, MovingStudentsToAnotherGroupSendsTheRemovalThenTheAddition) {
  TRyhma* a = f->Sivu(1)->Ryhma();
  TRyhma* b = f->Sivu(2)->Ryhma();
  TSafeTList kolme;
  for (int i = 0; i < 3; ++i) kolme.Add(VakriItem(a->GetOppilas(i)));
  // Encoded before the move, from the same list that is selected below, so the expected bytes
  // don't depend on the groups after it.
  const QByteArray opp = OlioListaIdxBuf(&kolme);
  f->ValitseSivu(a);
  f->AktSivu()->ListaCtrl()->SetValitutOliot(&kolme);
  f->SiirtoClick(Komento(2));
  std::vector<QByteArray> komennot;
  for (const TFakeVakriRequest& r : FServer.Requests())
    if (r.Command == "RVA-" || r.Command == "RVA+") komennot.push_back(r.Command + r.Payload);
  // Fatal, because the next checks index both entries.
  ASSERT_EQ(komennot.size(), 2u);
  // The two commands are laid out differently: the removal wraps the group index in a
  // length-prefixed block, while the addition sends it as a bare four-byte number.
  EXPECT_EQ(komennot[0].toHex(' '),
            (QByteArray("RVA-") + L16(U32(a->Idx())) + U32(0) + L16(opp) + "1" + QByteArray(2, '\0')).toHex(' '));
  EXPECT_EQ(komennot[1].toHex(' '),
            (QByteArray("RVA+") + U32(b->Idx()) + L16(opp) + U32(0) + QByteArray(2, '\0')).toHex(' '));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(b->OppilasExists(VakriOlio(kolme.Items(i))));
  // The target's grid must have followed the move too, not just the model.
  EXPECT_EQ(SivuOf(b)->ListaCtrl()->NakyvaLista()->Count(), b->OppCount(false));
}

TEST_F(JaaRyhmiinTest, ARefusedAdditionPutsTheStudentsBack) {
  TRyhma* a = f->Sivu(1)->Ryhma();
  TRyhma* b = f->Sivu(2)->Ryhma();
  TSafeTList yksi;
  yksi.Add(VakriItem(a->GetOppilas(0)));
  f->ValitseSivu(a);
  f->AktSivu()->ListaCtrl()->SetValitutOliot(&yksi);
  // Both the refusal and the answer to the error dialog must be in place before the click, since
  // the whole exchange happens inside it.
  FKomennot->Hylkaa("RVA+", "#ERROR ryhmä on täynnä");
  const auto viesti = perustiedottest::Vastaa(FScript, QStringLiteral("Virhe tallennettaessa"), 'O');
  f->SiirtoClick(Komento(2));
  EXPECT_TRUE(viesti->Kysytty);
  EXPECT_TRUE(viesti->Teksti.contains(QStringLiteral("ryhmä on täynnä")));
  EXPECT_TRUE(a->OppilasExists(VakriOlio(yksi.Items(0)))) << "back in the group it left";
  EXPECT_FALSE(b->OppilasExists(VakriOlio(yksi.Items(0))));
  // One addition was refused for group b; the second is the one that puts the student back in
  // group a.
  EXPECT_EQ(FServer.RequestsFor("RVA+").size(), 2u);
}

TEST_F(JaaRyhmiinTest, AFullGroupAsksAndNoSendsNothing) {
  TRyhma* b = f->Sivu(2)->Ryhma();
  // The limit is set to the present size, so a group of 12 gets limit 12 and two more would make
  // 14. An empty group gets 1, which two students still exceed.
  b->SetMaxOppLkm(std::max(1, b->OppCount(false)));
  TRyhma* a = f->Sivu(1)->Ryhma();
  TSafeTList valitut;
  // Students already in the target are skipped, so both chosen ones would really add to its size.
  for (int i = 0; i < a->OppCount(false) && valitut.Count() < 2; ++i)
    if (!b->OppilasExists(a->GetOppilas(i))) valitut.Add(VakriItem(a->GetOppilas(i)));
  ASSERT_EQ(valitut.Count(), 2);
  // The active tab is the target here, while the selection comes from the course page.
  f->ValitseSivu(b);
  // Chosen on the course page.
  f->KurSivu()->ListaCtrl()->SetNakyvaLista(&valitut);
  f->KurSivu()->ListaCtrl()->SetValitutOliot(&valitut);
  // The selection was set from code, so the button states are worked out again before the click.
  f->AsetaNapit();
  ASSERT_TRUE(f->btnRyhmaan->Enabled());
  const auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Valintojen tallennus"), 'N');
  f->btnRyhmaan->Click();
  EXPECT_TRUE(k->Teksti.contains(QStringLiteral("maksimikoko")));
  EXPECT_TRUE(FServer.RequestsFor("RVA+").empty());
}

TEST_F(JaaRyhmiinTest, ACourseWithoutGroupsShowsTheNoteAndCanGetAGroup) {
  TKurssi* tyhja = UusiKurssi();
  ASSERT_NE(tyhja, nullptr);
  f->SetKurssi(tyhja);
  EXPECT_EQ(f->SivuCount(), 1);
  // With no groups there is just the course page, and the active page is null.
  EXPECT_EQ(f->AktSivu(), nullptr);
  EXPECT_TRUE(f->OhjePanel->Visible());
  EXPECT_FALSE(f->TabCtrl->Enabled());
  EXPECT_FALSE(f->btnRyhmaan->Enabled());
  EXPECT_FALSE(f->btnRyhmasta->Enabled());
  EXPECT_EQ(f->Ohje()->Font()->Color(), clRed);
  // With no group pages, neither tag has a page to move to; the calls must simply return. The
  // requests are cleared afterwards so that the count below covers the new group alone.
  f->SiirtoClick(Komento(0));
  f->SiirtoClick(Komento(-1));
  FServer.ClearRequests();
  perustiedottest::Vastaa(FScript, QStringLiteral("Luo uusi ryhmä"), 'Y');
  f->btnUusiRyhma->Click();
  const auto addr = FServer.RequestsFor("ADDR");
  ASSERT_EQ(addr.size(), 1u);
  // The last two bytes, ff ff, are -1 as a signed 16-bit number.
  EXPECT_EQ(addr[0].Payload.toHex(' '), (L16("TP") + L16(U32(tyhja->Idx())) + QByteArray("\xff\xff", 2)).toHex(' '));
  EXPECT_EQ(f->SivuCount(), 2) << "the new group got its tab through the change feed";
  EXPECT_FALSE(f->OhjePanel->Visible());
  EXPECT_TRUE(f->btnPoistaRyhma->Enabled()) << "a new group has no students";
}

TEST_F(JaaRyhmiinTest, TabsAreRebuiltOnlyWhenGroupsComeOrGo) {
  // The tab's address is kept to show that losing a student changes the caption in place: with 12
  // students it would go to "(11)" on the same tab object. Adding a group is what changes the
  // number of tabs.
  TTabSheet* ennen = f->Sivu(1)->Tabi();
  TRyhma* a = f->Sivu(1)->Ryhma();
  ASSERT_TRUE(VakriTalk()->DelRyhmaValintoja(FKoulu->KouluId(), a->Idx(), OlioIdxBuf(a->GetOppilas(0)), true, 0));
  VakriUpdateNow();
  EXPECT_EQ(f->Sivu(1)->Tabi(), ennen);
  EXPECT_TRUE(f->Sivu(1)->Tabi()->Caption().contains(QStringLiteral("(%1)").arg(a->OppCount(false))));
  ASSERT_TRUE(VakriTalk()->AddRyhmia(FKoulu->KouluId(), QStringLiteral("TP"), OlioIdxBuf(kurssi), -1));
  VakriUpdateNow();
  EXPECT_EQ(f->SivuCount(), kurssi->Ryhmat()->Count() + 1);
  EXPECT_EQ(f->TabCtrl->PageCount(), kurssi->Ryhmat()->Count());
}

TEST_F(JaaRyhmiinTest, RendersBothSides) {
  f->SetBounds(0, 0, 900, 600);
  f->FormResize();
  TBitmap bm;
  f->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("ryhmajako.png")));
  // At a width of 900 this is 866 / 2 + 34 - 5 = 462.
  EXPECT_EQ(f->VasenPanel->Width(), (f->Width() - 34) / 2 + 34 - 5);
  EXPECT_EQ(f->btnRyhmaan->Top(), f->VasenPanel->Height() / 3);
  EXPECT_EQ(f->btnRyhmasta->Top(), f->btnRyhmaan->Top() + 44);
  EXPECT_EQ(f->BottomPanel->Height(), 35);
  EXPECT_GT(f->Sivu(0)->ListaCtrl()->SarakeCount(), 0);
}

TEST_F(JaaRyhmiinTest, SwitchingGroupTabsKeepsTheWidthsAndTheSort) {
  ASSERT_GE(f->SivuCount(), 3);
  TNaytaRyhmanOppTiedotCtrl* a = f->Sivu(1)->ListaCtrl();
  TNaytaRyhmanOppTiedotCtrl* b = f->Sivu(2)->ListaCtrl();
  ASSERT_EQ(a->SarakeCount(), b->SarakeCount());
  ASSERT_GT(a->SarakeCount(), 2);
  // The settings are made on the first group's grid only; the second must take them over when its
  // tab is activated.
  a->Sarake(0)->SetWidth(77);
  a->SetSortSarake(a->Sarake(1));
  a->SetSortReverse(true);
  f->TabCtrl->SetActivePageIndex(1);
  f->TabCtrlChange(f->TabCtrl);
  ASSERT_EQ(f->AktSivu(), f->Sivu(2));
  EXPECT_EQ(b->Sarake(0)->Width(), 77);
  // Compared with the second grid's own column 1: each grid has its own column objects, so the
  // sort is carried over by position.
  EXPECT_EQ(b->SortSarake(), b->Sarake(1));
  EXPECT_TRUE(b->SortReverse());
  EXPECT_TRUE(b->SortDone()) << "re-sorted in the new direction";
}

// Every grid's header menu holds the column chooser, which chooses the
// course grid's columns on the students' page: a right click on the
// header of the choosers and of each group tab, then the menu's entry.
TEST_F(JaaRyhmiinTest, EveryHeaderMenuChoosesTheCourseGridsColumns) {
  // Declared before the scope that refers to it, so it outlives the scope.
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope scope{palvelut};
  int kutsut = 0;
  int tabi = -1;
  palvelut.OnNaytaSarakeValitsin = [&](TSarakeValitsin& v) {
    ++kutsut;
    tabi = v.AktiivinenTabi;
    // Answered as cancelled, so the columns stay as they are for the next round.
    v.Ok = false;
  };
  f->SetBounds(0, 0, 900, 600);
  ASSERT_GE(f->SivuCount(), 3);
  for (int i = 0; i < f->SivuCount(); ++i) {
    SCOPED_TRACE(i);
    // Page 0 is not on a tab; group page i is on tab i - 1 and must be brought forward before its
    // header can be clicked.
    if (i > 0) {
      f->TabCtrl->SetActivePageIndex(i - 1);
      f->TabCtrlChange(f->TabCtrl);
    }
    Application->ProcessMessages();
    THeaderControl* h = f->Sivu(i)->ListaCtrl()->Header();
    ASSERT_NE(h, nullptr);
    QWidget* w = h->Widget();
    ASSERT_TRUE(w && w->isVisible());
    const QPoint kohta(10, w->height() / 2);
    // Reset each round, so an earlier opening can't hide a menu that fails to open the chooser.
    kutsut = 0;
    tabi = -1;
    QTest::mouseMove(w, kohta);
    // Sent to the native window instead of the widget, so Qt routes it like real input; the point
    // must therefore be in window coordinates.
    QTest::mouseClick(w->window()->windowHandle(), Qt::RightButton, {}, w->mapTo(w->window(), kohta));
    Application->ProcessMessages();
    ASSERT_TRUE(syote::KlikkaaValikossa(qobject_cast<QMenu*>(QApplication::activePopupWidget()),
                                        QStringLiteral("Valitse näkyvät sarakkeet...")));
    Application->ProcessMessages();
    EXPECT_EQ(kutsut, 1);
    EXPECT_EQ(tabi, 0);
  }
}

TEST_F(JaaRyhmiinTest, ACourseDeletedMeanwhileLeavesAnEmptyWindow) {
  // Another user empties and deletes the course while the window is open.
  TKurssi* tyhja = UusiKurssi();
  ASSERT_NE(tyhja, nullptr);
  f->SetKurssi(tyhja);
  ASSERT_EQ(f->Kurssi(), tyhja);
  ASSERT_TRUE(VakriTalk()->PoistaOlioita(FKoulu->KouluId(), vakrityyppi::Kurssi, OlioIdxBuf(tyhja), QString()));
  // After this update the checks use the look-up and the window, never what tyhja points to.
  VakriUpdateNow();
  ASSERT_EQ(FKoulu->FindKurssi(QStringLiteral("TYH1/1")), nullptr);
  EXPECT_EQ(f->Kurssi(), nullptr) << "the course is found again by its index, not kept as a pointer";
  EXPECT_EQ(f->AktSivu(), nullptr);
}

// A registry session that only stands for a connection.
class JaaRyhmiinJaksoTest : public JaaRyhmiinTest {
 protected:
  // The session is set before the base SetUp because that already shows a window; TearDown undoes
  // it in the opposite order.
  void SetUp() override {
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    SetSelkarTalk(FSelkar.get());
    JaaRyhmiinTest::SetUp();
  }
  void TearDown() override {
    JaaRyhmiinTest::TearDown();
    SetSelkarTalk(nullptr);
  }
  // Declared before the session, which holds its address and so must be destroyed first.
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
};

TEST_F(JaaRyhmiinJaksoTest, RegistryPeriodsShowTheirColumnOnlyWhenTheCourseHasThem) {
  int32_t kysytty = 0;
  int kyselyt = 0;
  // The registry's answer: the first student's record period (periods
  // above 0 only).
  auto haku = [&](TKurssi* K) {
    kysytty = K->SelkarKorttiNro();
    ++kyselyt;
    // The caller owns the returned list.
    std::unique_ptr<TSafeTList> oppilaat(K->GetOppilaat(TKurssiValinnatMode{vmKurssiValinnat, vmRyhmaValinnat}));
    TPikaHakuOsumat t;
    if (oppilaat->Count() < 2) return t;
    t.push_back({static_cast<int32_t>(VakriOlio(oppilaat->Items(0))->Idx()), QStringLiteral("2")});
    return t;
  };
  struct TCase {
    int32_t Kortti;
    size_t Jaksoja;
  };
  // Card number 0 must give no query and no column; 4711 must give one row and the column. Each
  // case needs a new window, as the number and the hook have to be set before it is shown.
  for (const TCase& c : {TCase{0, 0u}, TCase{4711, 1u}}) {
    SCOPED_TRACE(c.Kortti);
    f->Close();
    kurssi->SetSelkarKorttiNro(c.Kortti);
    auto uusi = std::make_unique<TJaaRyhmiinForm>();
    uusi->OnHaeValinnanJaksot = haku;
    uusi->SetKoulu(FKoulu);
    uusi->SetKurssi(kurssi);
    uusi->Show();
    ASSERT_EQ(uusi->SelkarValinnanJakso().size(), c.Jaksoja);
    bool sarake = false;
    TNaytaRyhmanOppTiedotCtrl* g = uusi->Sivu(0)->ListaCtrl();
    // The column is recognised by its type, so its position doesn't matter.
    for (int i = 0; i < g->SarakeCount(); ++i) sarake |= dynamic_cast<TSelkarValinnanJaksoSarake*>(g->Sarake(i)) != nullptr;
    EXPECT_EQ(sarake, c.Jaksoja > 0);
    if (c.Jaksoja > 0) {
      EXPECT_EQ(kysytty, 4711);
      TNaytaRyhmanOppTiedotCtrl* ryhma = uusi->AktSivu()->ListaCtrl();
      const TPikaHakuOsuma& h = uusi->SelkarValinnanJakso()[0];
      EXPECT_EQ(h.Nimi, QStringLiteral("2"));
      // The period arrives as the text "2" and the group's grid gives it back as the number 2,
      // found by the student's index.
      EXPECT_EQ(ryhma->GetSelkarValinnanJakso(FKoulu->FindOlio(static_cast<uint32_t>(h.Numero), vakrityyppi::Oppilas)), 2);
      const int ennen = kyselyt;
      uusi->PaivitaSivut();
      EXPECT_EQ(kyselyt, ennen) << "fetched once per showing";
    }
  }
  // Counted over both cases, so the single query belongs to 4711.
  EXPECT_EQ(kyselyt, 1) << "a course without a registry card number is not asked about";
}

}  // namespace jaaryhmiintest

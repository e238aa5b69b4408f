/*
 * Exercises the registry filter of the student grid, its menu items, the opening of selected cards
 * in the register window, and the same filter behind the print dialog. SetUp gives each student
 * with a card number a registry card, and only students 0 and 2 are called Aino, so the query
 * K2="Aino" has a known answer. Tests script the dialogs in the order they open, start the search
 * and then compare the rows with the text of the request. The grid under test has to be created
 * after the session is published, since the search items are made only when there is one.
 */
#include <gtest/gtest.h>

#include "platform/Menus.h"
#include "support/VakriTestiPalvelut.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "vakri/infogrids/InfoGridTestSupport.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

using namespace infogridtest;

namespace {

// Each right becomes one byte of the list, so {15} gives the right to search and {1} a group that
// has some right but not that one.
QByteArray Oikeudet(const QByteArray& Kanta, std::initializer_list<int> Idt) {
  QByteArray r;
  for (int id : Idt) r += static_cast<char>(id);
  return L16(Kanta) + L16(r);
}

// The student grid of the demo school with a registry session on the fake
// registry server, whose student cards carry a first name in field 2 and
// the student's identifier in field 40000.
class SelkarRajausTest : public InfoGridTest {
 protected:
  testsupport::TVakriTestiPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  void SetUp() override {
    InfoGridTest::SetUp();
    if (HasFatalFailure()) return;
    const int portti = FReg.StartTcp();
    FStore = &TFakeCardStore::Install(FReg);
    FReg.SetReply("EVNT", "ok");
    fakesearch::Install(FReg, *FStore);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "OppHenk"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FSelkar->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    // Has to come before FOmaGrid is created below. The grid made by the base SetUp came earlier
    // and therefore has no search items.
    SetSelkarTalk(FSelkar.get());
    SetClientKannat(&FKannat);
    FStore->Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({3})}});
    FStore->Put("groups", 3, {{1, "ryhma"}, {1000, Oikeudet("opphenk", {15})}});
    FSelkar->Oikeudet()->SetLoggedUser(12);
    FSelkar->Oikeudet()->ReadOikeudet();
    TSafeTList* opp = FKoulu->Oppilaat();
    for (int i = 0; i < opp->Count(); ++i) {
      auto* o = static_cast<TOppilas*>(opp->Items(i));
      // Students without a card number get no card and stay out of FNumerot, just as they stay out
      // of the search.
      if (o->SelkarKorttiNro() <= 0) continue;
      // Collected in the order of the school's list, the order in which the request is expected to
      // name the cards.
      FNumerot << QString::number(o->SelkarKorttiNro());
      // Field 40000 holds the identifier the registry recognises them by.
      FStore->Put("OppHenk", o->SelkarKorttiNro(),
                  {{2, i == 0 || i == 2 ? "Aino" : "Eino"}, {40000, o->Tunnistus().toUtf8()}});
    }
    ASSERT_GE(FNumerot.size(), 3);
    // Students 0 and 2 are the two Ainos, so without their cards the expected rows could not be
    // found.
    ASSERT_GT(Oppilas(0)->SelkarKorttiNro(), 0);
    ASSERT_GT(Oppilas(2)->SelkarKorttiNro(), 0);
    FOmaGrid = new TOppTiedotCtrl(form.get());
    FOmaGrid->SetParent(form.get());
    FOmaGrid->SetKoulu(FKoulu);
    FOmaGrid->SetPerusTyyppi(1);
    // This register gives the search dialog its title and the request its register name.
    FOmaGrid->SetSelkarKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    FOmaGrid->CreateSarakkeet(QString());
    FOmaGrid->SetNakyvaLista(FKoulu->Oppilaat());
    // Leaves only the requests that a test itself causes.
    FReg.ClearRequests();
  }
  void TearDown() override {
    // The published pointers are cleared before the session and the registers they point to go
    // away.
    SetSelkarTalk(nullptr);
    SetClientKannat(nullptr);
    FSelkar.reset();
    FReg.Stop();
    IlmoitaPuuttuvatKorttinumerot() = true;
    InfoGridTest::TearDown();
  }
  // The title is built from the register's own display name, so it follows the register
  // definitions.
  QString Otsikko() {
    return QStringLiteral("Rajaa Selkarin haulla (") + FKannat.FindRekByName(QStringLiteral("OppHenk"))->RekisteriNimi() +
           QStringLiteral(")");
  }
  // Objects without a card number are left out of the search, with a notice.
  void PuuttuvatKorttinumerot() {
    // Scripts one notice if at least one student lacks a card number and none otherwise. It
    // returns at the first such student because a single notice covers them all.
    for (int i = 0; i < FKoulu->Oppilaat()->Count(); ++i)
      if (static_cast<TOppilas*>(FKoulu->Oppilaat()->Items(i))->SelkarKorttiNro() <= 0) {
        Vastaa(QStringLiteral("Varoitus"));
        return;
      }
  }
  // The rows in grid order, so that a comparison checks the order as well as the content.
  std::vector<TObject*> Rivit() const {
    std::vector<TObject*> v;
    for (int i = 0; i < FOmaGrid->Oliot()->Count(); ++i) v.push_back(static_cast<TObject*>(FOmaGrid->Oliot()->Items(i)));
    return v;
  }

  TFakeRegistryServer FReg;
  TFakeCardStore* FStore = nullptr;
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
  QStringList FNumerot;
  TOppTiedotCtrl* FOmaGrid = nullptr;
};

TEST_F(SelkarRajausTest, TheSearchItemsExistOnlyWithARegistrySessionAndFollowTheQuery) {
  EXPECT_EQ(grid->HaeZuzoderuzidMenu(), nullptr) << "the fixture's grid was made without a registry session";
  ASSERT_NE(FOmaGrid->HaeZuzoderuzidMenu(), nullptr);
  // Opening the menu is what decides which items are visible and enabled, so it is called again
  // after each change of state.
  FOmaGrid->MenuPopup(nullptr);
  EXPECT_TRUE(FOmaGrid->HaeZuzoderuzidMenu()->Visible());
  EXPECT_TRUE(FOmaGrid->HaeZuzoderuzidMenu()->Enabled());
  EXPECT_TRUE(FOmaGrid->TyhjaaHakuMenu()->Visible());
  EXPECT_FALSE(FOmaGrid->TyhjaaHakuMenu()->Enabled()) << "nothing to clear yet";
  // Without the right to search the register the items hide.
  FStore->Put("groups", 3, {{1, "ryhma"}, {1000, Oikeudet("opphenk", {1})}});
  // The session works from the rights it has read, so the changed group card counts only after
  // reading it again.
  FSelkar->Oikeudet()->ReadOikeudet();
  FOmaGrid->MenuPopup(nullptr);
  EXPECT_FALSE(FOmaGrid->HaeZuzoderuzidMenu()->Visible());
}

TEST_F(SelkarRajausTest, AQueryLeavesTheStudentsItFindsAndClearingBringsAllBack) {
  const int kaikki = FKoulu->Oppilaat()->Count();
  int kerrottu = 0;
  // Counts the changes of the filter: the first query, the query that finds nobody and the
  // clearing make three. Setting the same list again does not count.
  FOmaGrid->OnSelkarHaku = [&](TObject* S) {
    EXPECT_EQ(S, FOmaGrid);
    ++kerrottu;
  };
  // The query line opens first and the notice about card numbers after it, so the answers are
  // scripted in that order before the search starts.
  Kirjoita(Otsikko(), QStringLiteral("K2=\"Aino\""));
  PuuttuvatKorttinumerot();
  FOmaGrid->HaeZuzoderuzid();
  EXPECT_EQ(Rivit(), (std::vector<TObject*>{Oppilas(0), Oppilas(2)}));
  EXPECT_EQ(kerrottu, 1);
  const auto haut = FReg.RequestsFor("HAE ");
  ASSERT_EQ(haut.size(), 1u);
  const auto p = fakeserver::ParseParams(haut[0].Payload);
  EXPECT_EQ(p.TextAt(0), QStringLiteral("OppHenk"));
  // The cards of the grid's students, then the line outside the archive.
  EXPECT_EQ(p.TextAt(1), QStringLiteral("((V1=\"") + FNumerot.join(QLatin1Char(';')) +
                             QStringLiteral("\")) AND K1=%B0% AND (K2=\"Aino\")"));
  EXPECT_EQ(p.TextAt(2), QStringLiteral("K2"));
  EXPECT_EQ(FOmaGrid->SelkarHaku(), QStringLiteral("K2=\"Aino\""));
  FOmaGrid->MenuPopup(nullptr);
  EXPECT_TRUE(FOmaGrid->TyhjaaHakuMenu()->Enabled());

  // Setting the same list again keeps the filter.
  FOmaGrid->SetNakyvaLista(FKoulu->Oppilaat());
  EXPECT_EQ(FOmaGrid->Oliot()->Count(), 2);

  // A query that finds nobody leaves no row with a card.
  FReg.ClearRequests();
  Kirjoita(Otsikko(), QStringLiteral("K2=\"Ei ketaan\""));
  PuuttuvatKorttinumerot();
  FOmaGrid->HaeZuzoderuzid();
  // An empty grid passes as well; what must not remain is a student who has a card and was not
  // found.
  for (TObject* o : Rivit()) EXPECT_LE(static_cast<TOppilas*>(o)->SelkarKorttiNro(), 0);

  FOmaGrid->TyhjaaHakuMenu()->Click();
  EXPECT_EQ(FOmaGrid->Oliot()->Count(), kaikki);
  EXPECT_TRUE(FOmaGrid->SelkarHaku().isEmpty());
  EXPECT_EQ(kerrottu, 3);

  // Cancelling the question changes nothing and sends nothing.
  FReg.ClearRequests();
  // The handler returns mrCancel without touching the form. The filter is already cleared here, so
  // all rows must still be there afterwards.
  FScript.ExpectModal(Otsikko(), [](TCustomForm&) { return static_cast<int>(mrCancel); });
  FOmaGrid->HaeZuzoderuzid();
  EXPECT_EQ(FOmaGrid->Oliot()->Count(), kaikki);
  EXPECT_TRUE(FReg.RequestsFor("HAE ").empty());
}

TEST_F(SelkarRajausTest, OpenInTheRegistryHandsTheSelectedCardsToTheRegisterWindow) {
  TSafeTList valitut;
  valitut.Add(Oppilas(0));
  valitut.Add(Oppilas(2));
  FOmaGrid->SetValitutOliot(&valitut);
  FOmaGrid->MenuPopup(nullptr);
  ASSERT_NE(FOmaGrid->AvaaSelkarRek(), nullptr);
  // The selection alone is not enough. The item shows only when the service hook set next reports
  // that the main window is there.
  EXPECT_FALSE(FOmaGrid->AvaaSelkarRek()->Visible()) << "no register window to open them in";
  std::vector<QString> avatut;
  FPalvelut.OnPaaRuutuOn = [] { return true; };
  FPalvelut.OnAvaaSelkarsessa = [&](TKanta* Kanta, const QString&, const QString& Haku, const QString&) {
    avatut.push_back(Kanta->Nimi() + QStringLiteral("|") + Haku);
  };
  // A right click shows the items again before the menu decides.
  FOmaGrid->AvaaSelkarRek()->SetVisible(true);
  FOmaGrid->MenuPopup(nullptr);
  ASSERT_TRUE(FOmaGrid->AvaaSelkarRek()->Visible());
  FOmaGrid->AvaaSelkarRek()->Click();
  // Both selected cards go into a single query in selection order, for example (V1="5;9"), so the
  // window is opened once and not once per card.
  EXPECT_EQ(avatut, std::vector<QString>{QStringLiteral("OppHenk|(V1=\"%1;%2\")")
                                             .arg(Oppilas(0)->SelkarKorttiNro())
                                             .arg(Oppilas(2)->SelkarKorttiNro())});
}

// The print dialog's query of the student register runs the same filter:
// the students it finds pass, the others do not, and without a query all do.
TEST_F(SelkarRajausTest, ThePrintDialogsStudentQueryPassesWhatItFinds) {
  TVakriTulostusPalvelut palvelut;
  // SetUp loads only the user, group and student registers. With no register behind the choice, a
  // null filter is returned, and callers must be ready for it.
  EXPECT_EQ(palvelut.LuoSelkarHaku(0), nullptr) << "no teacher register in this session";
  std::unique_ptr<TTulostusSelkarHaku> haku = palvelut.LuoSelkarHaku(4);
  ASSERT_NE(haku, nullptr);
  // Student 1 is an Eino and serves as the control: passes before the query, fails during it and
  // passes again after Clear.
  EXPECT_TRUE(haku->Hyvaksyy(Oppilas(1)));
  TLabel nimio(nullptr);
  haku->AsetaHakuLabel(&nimio);
  EXPECT_EQ(nimio.Caption(), QStringLiteral("Rajaa Selkarin haulla..."));
  Kirjoita(Otsikko(), QStringLiteral("K2=\"Aino\""));
  PuuttuvatKorttinumerot();
  haku->TyhjaaTarkistettavat();
  haku->Hae();
  EXPECT_EQ(haku->SelkarHaku(), QStringLiteral("K2=\"Aino\""));
  EXPECT_TRUE(haku->Hyvaksyy(Oppilas(0)));
  EXPECT_TRUE(haku->Hyvaksyy(Oppilas(2)));
  EXPECT_FALSE(haku->Hyvaksyy(Oppilas(1)));
  haku->AsetaHakuLabel(&nimio);
  // The bold style shows that the label now displays a query, where before the search it showed
  // the command text.
  EXPECT_TRUE(nimio.Font()->Style().Contains(fsBold));
  // Drops the found cards together with the query, which returns the filter to letting everyone
  // through.
  haku->Clear();
  EXPECT_TRUE(haku->Hyvaksyy(Oppilas(1)));
}

}  // namespace

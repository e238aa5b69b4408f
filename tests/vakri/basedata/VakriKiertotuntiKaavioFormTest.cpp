/*
 * Drives the chart editor form against a fake server and compares the bytes it sends. The fixture
 * takes the school's first chart and a position with lessons, places the form on the base form and
 * empties the request log. The tests then mostly call the form's handlers directly and read the
 * outcome in three places: the recorded requests, picked by command, the state of the form's
 * controls, and the model after the server's reply. Message and name dialogs are answered from a
 * script, so an answer has to be queued before the call that opens its dialog.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "support/FakeVakriKierto.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriKiertotuntiKaavioForm.h"
#include "vakri/basedata/VakriPerustietoListaPalkit.h"
#include "vakri/infogrids/InfoGridTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriSijoitteluCtrlKalenteri.h"

using namespace infogridtest;

namespace {

// Builds one field of a change request: code byte, length byte, data. KkItem(247, "Kierto 2")
// gives F7 08 and then the eight characters, ten bytes together. The length has a single byte, so
// Arvo may be at most 255 bytes long.
QByteArray KkItem(uint8_t Koodi, const QByteArray& Arvo) {
  return QByteArray(1, static_cast<char>(Koodi)) + QByteArray(1, static_cast<char>(Arvo.size())) + Arvo;
}

// The chart editor on the demo school, whose chart "Lukion kierto" has
// four positions with lessons in the default grid template.
class KaavioEditoriTest : public InfoGridTest {
 protected:
  void SetUp() override {
    InfoGridTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone; without this check the
    // lines below would run on a school that may not be there.
    if (HasFatalFailure()) return;
    ASSERT_GT(FKoulu->KiertoTuntiKaaviot()->Count(), 0);
    FKaavio = static_cast<TKiertoTuntiKaavio*>(FKoulu->KiertoTuntiKaaviot()->Items(0));
    ASSERT_GE(FKaavio->Positiot()->Count(), 2);
    // Ends at the first position with lessons. An empty one would not do, as the tests clear its
    // lessons and expect that to count as an edit.
    for (int i = 0; i < FKaavio->Positiot()->Count() && !FPositio; ++i) {
      auto* p = static_cast<TKiertoTuntiPositio*>(FKaavio->Positiot()->Items(i));
      if (p->Count() > 0) FPositio = p;
    }
    ASSERT_NE(FPositio, nullptr);
    AsennaFakeVakriKierto(FServer);
    e = new TKiertotuntikaavioForm(form.get());
    e->SetParent(form.get());
    e->SetBounds(0, 0, 880, 480);
    e->SetKoulu(FKoulu);
    e->Show();
    // Emptied last, so that requests sent while the form is set up and shown are not counted in a
    // test.
    FServer.ClearRequests();
  }
  void ValitsePositio(TKiertoTuntiPositio* P) {
    // A null P leaves the list empty, which selects nothing. The selection is set before the click
    // handler runs, the order in which a real click would do it.
    TSafeTList l;
    if (P) l.Add(P);
    e->PerusKaavio()->Grid()->SetValitutOliot(&l);
    e->KaavioListaClick(nullptr);
  }

  TKiertotuntikaavioForm* e = nullptr;
  TKiertoTuntiKaavio* FKaavio = nullptr;
  TKiertoTuntiPositio* FPositio = nullptr;
};

TEST_F(KaavioEditoriTest, TabsPanelsAndButtonsFollowTheChartThePositionAndTheRight) {
  ASSERT_EQ(e->KaavioTab->Tabs()->Count(), FKoulu->KiertoTuntiKaaviot()->Count());
  EXPECT_EQ(e->KaavioTab->Tabs()->Strings(0), FKaavio->Caption());
  EXPECT_EQ(e->SelectedKaavio(), FKaavio);
  EXPECT_EQ(e->KaavioNimi()->GetDataText(), FKaavio->Caption());
  EXPECT_TRUE(e->GridTab->Visible());
  EXPECT_EQ(e->GridTab->Tabs()->Count(), FKoulu->SijGrids()->Count());
  EXPECT_EQ(e->PerusKaavio()->Kaavio(), FKaavio);
  struct Tila {
    bool Uusi, Poista, Tallenna, UusiP, PoistaP, TallennaP;
  };
  // Reads the six buttons at the moment of the call, so t has to be assigned again after a change.
  auto tila = [&] {
    return Tila{e->UusiKaavio->Enabled(),  e->PoistaKaavio->Enabled(),  e->TallennaKaavio->Enabled(),
                e->UusiPositio->Enabled(), e->PoistaPositio->Enabled(), e->TallennaPositio->Enabled()};
  };
  Tila t = tila();
  EXPECT_TRUE(t.Uusi && t.Poista && t.UusiP);
  EXPECT_FALSE(t.Tallenna || t.PoistaP || t.TallennaP);

  // A position shows its template and an editable copy of its lessons.
  ValitsePositio(FPositio);
  ASSERT_NE(e->NakyvaGrid(), nullptr);
  EXPECT_EQ(e->NakyvaGrid()->Grid(), FPositio->Grid());
  ASSERT_NE(e->NakyvaGrid()->MuutosPositio(), nullptr);
  EXPECT_EQ(e->NakyvaGrid()->MuutosPositio()->Count(), FPositio->Count());
  EXPECT_TRUE(e->PoistaPositio->Enabled());
  EXPECT_FALSE(e->TallennaPositio->Enabled()) << "nothing edited yet";
  e->MenuTyhjaaTunnitClick(nullptr);
  EXPECT_TRUE(e->TallennaPositio->Enabled());

  // The cleared lessons are still unsaved here and Save is enabled, so the six checks also show
  // that a missing right overrides a pending edit.
  FSaaMuuttaa = false;
  e->PaivitaRuutu();
  t = tila();
  EXPECT_FALSE(t.Uusi || t.Poista || t.Tallenna || t.UusiP || t.PoistaP || t.TallennaP);
}

TEST_F(KaavioEditoriTest, EditedLessonsAreSentOnceOrDroppedWhenRefused) {
  ValitsePositio(FPositio);
  e->MenuTyhjaaTunnitClick(nullptr);
  e->TallennaPositioClick(nullptr);
  auto kiec = Pyynnot("KIEC");
  ASSERT_EQ(kiec.size(), 1u);
  // The position's index comes first, then the weekdays and the grid lessons as two lists, both
  // empty once the lessons are cleared.
  EXPECT_EQ(kiec[0], U32(FPositio->Idx()) + L16({}) + L32({}));
  // The server's change comes back: the position has no lessons left.
  EXPECT_EQ(FPositio->Count(), 0);
  EXPECT_FALSE(e->TallennaPositio->Enabled());
  // A lesson added back goes as its weekday and grid lesson.
  TKiertoTuntiPositio* toinen = nullptr;
  // There is no early exit, so the last other position with lessons is taken. It tells which
  // lesson to click.
  for (int i = 0; i < FKaavio->Positiot()->Count(); ++i) {
    auto* p = static_cast<TKiertoTuntiPositio*>(FKaavio->Positiot()->Items(i));
    if (p != FPositio && p->Count() > 0) toinen = p;
  }
  ASSERT_NE(toinen, nullptr);
  TKiertoTuntiPositioTunti* malli = toinen->GetTunti(0);
  ValitsePositio(FPositio);
  auto* g = e->NakyvaGrid();
  ASSERT_NE(g, nullptr);
  // The click finds a lesson by its place in the shown template. With another template the same
  // day and time could hit a different lesson, and the index expected below would not match.
  ASSERT_EQ(g->Grid(), malli->Tunti()->Grid());
  FServer.ClearRequests();
  // Aims at the middle of the day column and halfway between the lesson's start and end: edges at
  // y 100 and 160 give 130.
  const int x = g->PaivaX(malli->Paiva()) + g->PaivaLeveys() / 2;
  const int y = (g->MinuuttiY(malli->Tunti()->Alkaa()) + g->MinuuttiY(malli->Tunti()->Loppuu())) / 2;
  SendMouseDown(g, mbLeft, {ssLeft}, x, y);
  SendMouseUp(g, mbLeft, {}, x, y);
  ASSERT_TRUE(e->TallennaPositio->Enabled()) << "the click runs the button states";
  e->TallennaPositioClick(nullptr);
  kiec = Pyynnot("KIEC");
  ASSERT_EQ(kiec.size(), 1u);
  EXPECT_EQ(kiec[0], U32(FPositio->Idx()) + L16(I16(malli->Paiva())) + L32(U32(malli->Tunti()->Idx())));
  ASSERT_EQ(FPositio->Count(), 1);
  EXPECT_EQ(FPositio->GetTunti(0)->Tunti(), malli->Tunti());

  // Refused: told, and the grid shows the stored lessons again.
  FServer.ClearRequests();
  FServer.SetReply("KIEC", "#ERROR ei");
  e->MenuTyhjaaTunnitClick(nullptr);
  QString viesti;
  Vastaa(QStringLiteral("Position muuttaminen"), true, &viesti);
  e->TallennaPositioClick(nullptr);
  EXPECT_EQ(Pyynnot("KIEC").size(), 1u);
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Positiota ei voitu muuttaa. ")));
  ASSERT_NE(e->NakyvaGrid()->MuutosPositio(), nullptr);
  // The stored position has the one lesson added above, while the edited copy was emptied before
  // saving. A count of 1 therefore shows that the copy was filled again from the stored lessons.
  EXPECT_EQ(e->NakyvaGrid()->MuutosPositio()->Count(), FPositio->Count());
  EXPECT_FALSE(e->TallennaPositio->Enabled());
}

TEST_F(KaavioEditoriTest, AnotherTemplateIsRefusedWhileThePositionHasLessons) {
  ValitsePositio(FPositio);
  bool saa = true;
  Vastaa(QStringLiteral("Huomautus"));
  e->GridTabChanging(e->GridTab, saa);
  EXPECT_FALSE(saa);
  // Without a sender (from code) nothing is told.
  e->GridTabChanging(nullptr, saa);
  EXPECT_FALSE(saa);
  e->MenuTyhjaaTunnitClick(nullptr);
  // saa goes in false and must come out true, so the handler has to grant the change itself.
  // Nothing has been saved since the clearing: the edited copy decides, not the stored position.
  e->GridTabChanging(e->GridTab, saa);
  EXPECT_TRUE(saa);
}

TEST_F(KaavioEditoriTest, NewChartNamesAreCheckedAndSentAsTyped) {
  // Three names are queued for a single click: blanks, a name in use and a good one. The name is
  // asked again until it passes, and the one request below shows that the first two were not sent.
  Kirjoita(QStringLiteral("Anna kiertotuntikaavion nimi"), QStringLiteral("   "));
  Kirjoita(QStringLiteral("Anna kiertotuntikaavion nimi"), FKaavio->Nimi());
  QString viesti;
  Vastaa(QStringLiteral("Virhe tiedoissa"), true, &viesti);
  Kirjoita(QStringLiteral("Anna kiertotuntikaavion nimi"), QStringLiteral(" Uusi "));
  e->UusiKaavioClick(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Samanniminen kiertotuntikaavio on jo olemassa."));
  const auto addk = Pyynnot("ADDK");
  ASSERT_EQ(addk.size(), 1u);
  EXPECT_EQ(addk[0], L16(" Uusi "));
  // The new chart arrives through the change feed and is chosen.
  ASSERT_NE(e->SelectedKaavio(), nullptr);
  EXPECT_EQ(e->SelectedKaavio()->Caption(), QStringLiteral(" Uusi "));
  EXPECT_EQ(e->KaavioTab->Tabs()->Count(), FKoulu->KiertoTuntiKaaviot()->Count());

  // Cancel sends nothing.
  FServer.ClearRequests();
  FScript.ExpectModal(QStringLiteral("Anna kiertotuntikaavion nimi"), static_cast<int>(mrCancel));
  e->UusiKaavioClick(nullptr);
  EXPECT_TRUE(Pyynnot("ADDK").empty());
}

TEST_F(KaavioEditoriTest, RenamingSendsField247AndOwnOrTakenNamesDoNot) {
  // Its own name is no change.
  e->KaavioNimi()->ChangeDataText(FKaavio->Caption());
  e->CheckIfMuutettu(nullptr);
  EXPECT_FALSE(e->TallennaKaavio->Enabled());
  // A direct call gets past the disabled button, so the handler must find out for itself that the
  // name is unchanged.
  e->TallennaKaavioClick(nullptr);
  EXPECT_TRUE(Pyynnot("MUUT").empty());

  e->KaavioNimi()->ChangeDataText(QStringLiteral("Kierto 2"));
  e->CheckIfMuutettu(nullptr);
  EXPECT_TRUE(e->TallennaKaavio->Enabled());
  e->TallennaClick();
  const auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0], QByteArray(1, '\1') + U32(FKaavio->Idx()) + KkItem(247, "Kierto 2"));

  FServer.ClearRequests();
  e->KaavioNimi()->ChangeDataText(QStringLiteral("   "));
  Vastaa(QStringLiteral("Virhe tiedoissa"));
  e->TallennaKaavioClick(nullptr);
  EXPECT_TRUE(Pyynnot("MUUT").empty());
}

TEST_F(KaavioEditoriTest, DeletingAChartAsksAndARefusalIsTold) {
  Vastaa(QStringLiteral("Poistetaanko?"), false);
  e->PoistaKaavioClick(nullptr);
  EXPECT_TRUE(Pyynnot("DELO").empty());

  FServer.SetReply("DELO", "#ERROR ryhmillä on positioita");
  QString viesti;
  Vastaa(QStringLiteral("Poistetaanko?"), true);
  Vastaa(QStringLiteral("Kiertotuntikaavion poistaminen"), true, &viesti);
  e->PoistaKaavioClick(nullptr);
  const auto delo = Pyynnot("DELO");
  ASSERT_EQ(delo.size(), 1u);
  EXPECT_EQ(delo[0].left(2), I16(86));
  // The user sees this fixed text; the reason in the server's reply is not part of it.
  EXPECT_EQ(viesti, QStringLiteral("Kiertotuntikaaviota ei voitu poistaa. Tarkista, ettei kiertotuntikaavion "
                                   "positioita ole merkitty yhdellekkään ryhmälle."));
}

}  // namespace

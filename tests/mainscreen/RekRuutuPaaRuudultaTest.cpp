// The student register opened from the main screen against the fake
// registry server with the demo's forty students: the list, opening a row
// under the edit lock, another user's card read-only, a second window of
// the register from the window menu, and deletions pushed by the server.
#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <set>

#include "Utils/Collation.h"
#include "controls/Ilmoita.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/enhctrls.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/hakuform.h"
#include "support/FakeCodec.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistrySave.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

using namespace paaruututest;
using testsupport::PumpUntil;

class RekRuutuPaaRuudultaTest : public PaaRuutuFixture {
 protected:
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    InstallFakeDemoOpiskelijat(FServer);
    // The demo group reads, edits, prints, searches and sorts the students.
    FServer.State<TFakeCardStore>().Put(
        QStringLiteral("groups"), 1,
        {{2, "Opettajat"},
         {1000, FakeDemoRights({{"opphenk", QByteArray("\x01\x02\x03\x05\x06\x0f\x14", 7)},
                                {"muutoikeudet", QByteArray("\x02\x03", 2)}})}});
  }
  void TearDown() override {
    for (TCustomRekRuutu* w : Ikkunat()) {
      w->SetForceClose(true);
      delete w;
    }
    // The searches' work threads free themselves and their busy forms
    // through the event loop.
    Application->ProcessMessages();
    PaaRuutuFixture::TearDown();
  }
  static std::vector<TCustomRekRuutu*> Ikkunat() {
    std::vector<TCustomRekRuutu*> r;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* w = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i)); w && !w->Destroying()) r.push_back(w);
    return r;
  }
  // The students the default search ("Espoolaiset") must list: living in
  // Espoo (the home municipality links card 3 of the municipalities) and
  // not archived.
  std::set<int32_t> Espoolaiset(bool Arkistoidut = false) {
    std::set<int32_t> r;
    for (const auto& [n, kentat] : FServer.State<TFakeCardStore>().Cards(QStringLiteral("OppHenk"))) {
      auto kunta = kentat.find(60);
      auto arkisto = kentat.find(1);
      const bool arkistoitu = arkisto != kentat.end() && arkisto->second == "1";
      if (n > 0 && kunta != kentat.end() && kunta->second == QByteArray(1, '\x03') && arkistoitu == Arkistoidut)
        r.insert(n);
    }
    return r;
  }
  static std::set<int32_t> Rivit(TCustomRekRuutu* w) {
    std::set<int32_t> r;
    for (const TNimiListaRivi& rivi : w->NimiLista().Rivit) r.insert(rivi.Numero);
    return r;
  }
  // The pixels of the notice's icon panel, beside its icon, that are not
  // the panel's white as the window shows it on the screen.
  static int EiValkoisiaIkoninVieressa(TCustomRekRuutu* w, TTIlmoFrame* Ilmo, const QString& Kuva) {
    Application->ProcessMessages();
    QWidget* ikkuna = w->Widget()->window();
    const QImage ruutu = ikkuna->windowHandle()->screen()->grabWindow(ikkuna->winId()).toImage();
    ruutu.save(testsupport::RenderPath(Kuva));
    const QPoint o = Ilmo->IlmoIconPanel->Widget()->mapTo(ikkuna, QPoint(0, 0));
    const TControl* ikoni = Ilmo->IlmoIcon;
    int muita = 0;
    for (int y = 0; y < Ilmo->IlmoIconPanel->Height(); ++y)
      for (int x = 0; x < Ilmo->IlmoIconPanel->Width(); ++x) {
        const bool kuvassa = x >= ikoni->Left() && x < ikoni->Left() + ikoni->Width() && y >= ikoni->Top();
        if (!kuvassa && ruutu.pixelColor(o.x() + x, o.y() + y) != QColor(Qt::white)) ++muita;
      }
    return muita;
  }
  // A click on the row of card Kortti, as the user does it.
  static void Napsauta(TCustomRekRuutu* w, int32_t Kortti) {
    TNumListBox* l = w->NimiListaBox;
    const int i = l->FindIndex(Kortti);
    ASSERT_GE(i, 0);
    const TPoint p = l->ItemRect(i).CenterPoint();
    SendClick(l, p.X, p.Y);
  }
};

TEST_F(RekRuutuPaaRuudultaTest, TheStudentsOpenFromTheMainScreenAndARowOpensUnderTheLock) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  ASSERT_EQ(f.RekLista->Items()->Strings(0), QStringLiteral("Opiskelijat"));
  const TPoint p = f.RekLista->ItemRect(0).CenterPoint();
  SendClick(f.RekLista, p.X, p.Y);
  ASSERT_EQ(Ikkunat().size(), 1u);
  TCustomRekRuutu* w = Ikkunat()[0];
  ASSERT_TRUE(dynamic_cast<TOppRekRuutu*>(w->Rekisteri()));
  const std::set<int32_t> odotetut = Espoolaiset();
  ASSERT_GT(odotetut.size(), 10u);
  EXPECT_EQ(Rivit(w), odotetut) << "the default search leaves the archived out";
  EXPECT_EQ(w->HakuLkm->Caption(), QStringLiteral("%1 kpl").arg(odotetut.size()));
  // No current row: only the moves forward.
  EXPECT_FALSE(w->FirstBtn->Enabled());
  EXPECT_FALSE(w->PrevBtn->Enabled());
  EXPECT_TRUE(w->NextBtn->Enabled());
  EXPECT_TRUE(w->LastBtn->Enabled());

  // A row: the lock first, then the card is read and shown.
  const int32_t kortti = *std::next(odotetut.begin(), 2);
  FServer.ClearRequests();
  Napsauta(w, kortti);
  const auto pyynnot = FServer.Requests();
  auto ensin = [&pyynnot](const QByteArray& Komento) {
    for (size_t i = 0; i < pyynnot.size(); ++i)
      if (pyynnot[i].Command == Komento) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(ensin("LOCK"), 0);
  ASSERT_GE(ensin("CARD"), 0);
  EXPECT_LT(ensin("LOCK"), ensin("CARD")) << "locked before it is read";
  EXPECT_EQ(w->Rekisteri()->LukittuKortti(), kortti);
  EXPECT_EQ(w->Rekisteri()->Index(), kortti);
  EXPECT_FALSE(w->ReadOnly());
  EXPECT_EQ(w->KorttiNumCaption->Caption(), QString::number(kortti));
  EXPECT_EQ(w->HenkEdit()->FindControl(2)->GetLineText(0),
            QString::fromLatin1(FServer.State<TFakeCardStore>().Field(QStringLiteral("OppHenk"), kortti, 2)));
  EXPECT_EQ(w->Valitut(), TIntegerArray{kortti});
  EXPECT_EQ(w->HakuLkm->Caption(), QStringLiteral("%1 / 1 kpl").arg(odotetut.size()));
  EXPECT_TRUE(w->FirstBtn->Enabled());
  EXPECT_TRUE(w->LastBtn->Enabled());

  // Another user holds the next card: it opens read-only and says who.
  const int32_t toinen = *std::next(odotetut.begin(), 3);
  FServer.State<TFakeSaveStore>().Lock(QStringLiteral("opphenk"), toinen, QStringLiteral("Maija Opettaja"));
  // The user's rights do not make the card read-only ("RONL" says no, the
  // fake's default answers yes for any card another user holds): the
  // window asks for the lock and is refused.
  FServer.SetReply("RONL", "0");
  FServer.ClearRequests();
  Napsauta(w, toinen);
  EXPECT_EQ(FServer.RequestsFor("LOCK").size(), 1u);
  EXPECT_TRUE(w->ReadOnly());
  EXPECT_EQ(w->Rekisteri()->Index(), toinen);
  EXPECT_EQ(w->Rekisteri()->LukittuKortti(), 0) << "the old lock went with the old card";
  TTIlmoFrame* ilmo = FindIlmo(w, QStringLiteral("Ilmo"));
  ASSERT_TRUE(ilmo);
  EXPECT_EQ(ilmo->IlmoOtsikko->Caption(), QStringLiteral("Rekisterikortti lukutilassa"));
  EXPECT_TRUE(ilmo->IlmoViesti->Caption().contains(QStringLiteral("Maija Opettaja")));
  EXPECT_TRUE(ilmo->IlmoViesti->Caption().endsWith(QStringLiteral("Avataan lukutilaan.")));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// "Uusi ikkuna" opens a second window of the register through the main
// screen with the current search; a deletion the server pushes removes the
// row from both windows at the client timer's next tick.
TEST_F(RekRuutuPaaRuudultaTest, ASecondWindowAndAPushedDeletionReachingBoth) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  f.RekLista->SetItemIndex(0);
  f.RekListaClick(f.RekLista);
  ASSERT_EQ(Ikkunat().size(), 1u);
  TCustomRekRuutu* eka = Ikkunat()[0];
  eka->LuoAukiMenu();
  eka->UusiIkkunaMnu->Click();
  ASSERT_EQ(Ikkunat().size(), 2u);
  TCustomRekRuutu* toka = Ikkunat()[0] == eka ? Ikkunat()[1] : Ikkunat()[0];
  EXPECT_EQ(Rivit(toka), Rivit(eka)) << "the same search";
  EXPECT_EQ(toka->LastHakuArk(), eka->LastHakuArk());
  // The window menu lists both windows, this one included.
  eka->LuoAukiMenu();
  EXPECT_EQ(eka->IkkunaMnu->Count(), 4);
  EXPECT_EQ(eka->IkkunaMnu->Items(2)->Caption(), QStringLiteral("Opiskelijat"));

  const int32_t poistettu = *Rivit(eka).begin();
  Napsauta(eka, poistettu);
  const int32_t muu = *std::next(Rivit(eka).begin(), 1);
  Napsauta(toka, muu);
  ASSERT_EQ(toka->Rekisteri()->Index(), muu);
  FakePushCardsDeleted(FServer, QStringLiteral("OppHenk"), {poistettu});
  ASSERT_TRUE(PumpUntil([&] { return !Rivit(eka).count(poistettu) && !Rivit(toka).count(poistettu); }, 5000));
  EXPECT_EQ(eka->Rekisteri()->Index(), 0) << "the shown card was deleted: the card is cleared";
  EXPECT_EQ(toka->Rekisteri()->Index(), muu) << "the other window's card stays";
  EXPECT_TRUE(eka->Valitut().empty());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The road a user takes: open "Opiskelijat", search only the archive, change
// the sort order, open a row under the lock, edit a text and a choice and
// save them in one "SAVM", then see the row's new text.
TEST_F(RekRuutuPaaRuudultaTest, SearchSortOpenEditAndSaveFromTheMainScreen) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  f.RekLista->SetItemIndex(0);
  f.RekListaClick(f.RekLista);
  ASSERT_EQ(Ikkunat().size(), 1u);
  TCustomRekRuutu* w = Ikkunat()[0];
  TFakeCardStore& kortit = FServer.State<TFakeCardStore>();

  // "Vain arkisto": the line goes inside the archive condition.
  w->VainArk->SetChecked(true);
  FServer.ClearRequests();
  w->HaeHaku(nullptr, QStringLiteral("K60^K2=\"Espoo\""), QString(), QStringLiteral("Arkiston espoolaiset"), false);
  auto haut = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haut.size(), 1u);
  EXPECT_TRUE(haut[0].Payload.contains(fakeserver::Utf8OrLatin1(QStringLiteral("K1=%B1% AND (K60^K2=\"Espoo\")"))));
  const std::set<int32_t> arkisto = Espoolaiset(true);
  ASSERT_FALSE(arkisto.empty());
  EXPECT_EQ(Rivit(w), arkisto);
  EXPECT_EQ(w->HakuNimi->Caption(), QStringLiteral("Arkiston espoolaiset"));

  // The first name first: the same search again in the new order.
  script.ExpectModal(QStringLiteral("Luettelojärjestys"), [](TCustomForm& d) {
    auto& a = dynamic_cast<TAakkostusHakuruutu&>(d);
    a.SetHakuRivi(QStringLiteral("K3"));
    a.Ok->Click();
    return mrOk;
  });
  FServer.ClearRequests();
  w->AakkostusMaarClick(w->AakkostusMaar);
  // The dialog reads the saved sort orders; the register's search comes
  // last (the saved searches and their types reload after it).
  haut.clear();
  for (const TFakeRequest& r : FServer.RequestsFor("HAE ")) {
    const QString kanta = fakeserver::ParseParams(r.Payload).TextAt(0).toLower();
    if (kanta != QLatin1String("tultype") && !kanta.endsWith(QLatin1String(".hku"))) haut.push_back(r);
  }
  ASSERT_FALSE(haut.empty());
  EXPECT_EQ(fakeserver::ParseParams(haut.back().Payload).TextAt(0).toLower(), QStringLiteral("opphenk"));
  EXPECT_EQ(fakeserver::ParseParams(haut.back().Payload).TextAt(1), QStringLiteral("K1=%B1% AND (K60^K2=\"Espoo\")"));
  EXPECT_EQ(fakeserver::ParseParams(haut.back().Payload).TextAt(2), QStringLiteral("K3"));
  EXPECT_EQ(Rivit(w), arkisto);
  const TNimiLista lista = w->NimiLista();
  for (size_t i = 0; i < lista.Rivit.size(); ++i) {
    const int32_t k = lista.Rivit[i].Numero;
    EXPECT_EQ(lista.Rivit[i].Teksti, QString::fromLatin1(kortit.Field(QStringLiteral("OppHenk"), k, 3)));
    if (i > 0) {
      EXPECT_LE(CompareSortKeyFi(lista.Rivit[i - 1].Teksti, lista.Rivit[i].Teksti), 0);
    }
  }

  // A row: the lock, then the card.
  const int32_t kortti = lista.Rivit.front().Numero;
  const QByteArray vanhaEtu = kortit.Field(QStringLiteral("OppHenk"), kortti, 3);
  const QByteArray vanhaSuku = kortit.Field(QStringLiteral("OppHenk"), kortti, 6);
  // The sex changes to the other one.
  const bool nainen = vanhaSuku == QByteArray(1, 2);
  const QByteArray uusiSuku(1, nainen ? 1 : 2);
  FServer.ClearRequests();
  Napsauta(w, kortti);
  ASSERT_EQ(w->Rekisteri()->LukittuKortti(), kortti);
  ASSERT_FALSE(w->ReadOnly());

  auto* etu = dynamic_cast<TQuorEdit*>(w->HenkEdit()->FindControl(3));
  auto* sukupuoli = dynamic_cast<TQuorValintaBox*>(w->HenkEdit()->FindControl(6));
  ASSERT_TRUE(etu && sukupuoli);
  etu->Edit(0)->SetText(QStringLiteral("Ylvä"));
  TNumComboBox* c = sukupuoli->Combo(0);
  ASSERT_TRUE(c);
  sukupuoli->SelectByText(c, nainen ? QStringLiteral("Mies") : QStringLiteral("Nainen"));
  sukupuoli->ControlChange(c);
  ASSERT_TRUE(w->Save->Enabled());

  FServer.ClearRequests();
  w->SaveClick(w->Save);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  // The change set: the duplicate check, then each field of the card with
  // its new and old value.
  auto muutos = [kortti](int32_t Kentta, const QByteArray& Uusi, const QByteArray& Vanha) {
    return fakeserver::Len32("OppHenk") + fakeserver::Int32Le(kortti) + fakeserver::Int32Le(Kentta) +
           fakeserver::Len32(Uusi) + fakeserver::Len32(Vanha);
  };
  const QByteArray odotettu = fakeserver::Int32Le(0) + fakeserver::Int32Le(1) + fakeserver::Int32Le(0) +
                              muutos(3, QByteArray("Ylv\xE4"), vanhaEtu) + muutos(6, uusiSuku, vanhaSuku);
  EXPECT_EQ(fakeserver::ParseParams(saves[0].Payload).RawAt(0), odotettu);
  EXPECT_EQ(kortit.Field(QStringLiteral("OppHenk"), kortti, 3), QByteArray("Ylv\xE4"));
  EXPECT_FALSE(w->Save->Enabled());
  const TNimiLista jalkeen = w->NimiLista();
  const auto rivi = std::find_if(jalkeen.Rivit.begin(), jalkeen.Rivit.end(),
                                 [kortti](const TNimiListaRivi& r) { return r.Numero == kortti; });
  ASSERT_NE(rivi, jalkeen.Rivit.end());
  EXPECT_EQ(rivi->Teksti, QStringLiteral("Ylvä"))
      << "the row refreshed";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The timetabling views open the cards of their persons in the register
// window: the window runs their card-number search (not from the archive),
// captioned with the register's name, also for a user who may not search
// the register.
TEST_F(RekRuutuPaaRuudultaTest, CardsOpenedFromTheTimetablingSideAreListedWithoutTheSearchRight) {
  FServer.State<TFakeCardStore>().Put(QStringLiteral("groups"), 1,
                                      {{2, "Opettajat"},
                                       {1000, FakeDemoRights({{"opphenk", QByteArray("\x01\x02\x03", 3)}})}});
  TInteractionScript script;
  LoginAs(FDemo.User, FDemo.Password);
  const std::set<int32_t> kaikki = Espoolaiset();
  ASSERT_GE(kaikki.size(), 2u);
  const int32_t a = *kaikki.begin(), b = *std::next(kaikki.begin());
  TKanta* opp = ClientKannat()->FindRekByName(QStringLiteral("OppHenk"));
  ASSERT_NE(opp, nullptr);
  AvaaSelkarsessa(opp, QStringLiteral("%1,%2").arg(b).arg(a));
  ASSERT_EQ(Ikkunat().size(), 1u);
  TCustomRekRuutu* w = Ikkunat()[0];
  EXPECT_EQ(Rivit(w), (std::set<int32_t>{a, b}));
  EXPECT_TRUE(w->Caption().startsWith(opp->RekisteriNimi() + QStringLiteral(" multiSelkar"))) << w->Caption().toStdString();
  QStringList rivit;
  for (const auto& h : FServer.RequestsFor("HAE ")) rivit << fakeserver::ParseParams(h.Payload).TextAt(1);
  EXPECT_TRUE(rivit.contains(QStringLiteral("K1=%B0% AND ((V1=\"%1;%2\"))").arg(b).arg(a)))
      << rivit.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The read-only notices of a card, the lock another user holds and the
// idle limit, come on the screen with their information icon on the
// panel's white: nothing of the fields under the notice shows beside it.
TEST_F(RekRuutuPaaRuudultaTest, TheReadOnlyNoticesShowTheirIconOnWhite) {
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  const TPoint p = f.RekLista->ItemRect(0).CenterPoint();
  SendClick(f.RekLista, p.X, p.Y);
  ASSERT_EQ(Ikkunat().size(), 1u);
  TCustomRekRuutu* w = Ikkunat()[0];
  Application->ProcessMessages();
  const std::set<int32_t> kortit = Espoolaiset();
  ASSERT_GT(kortit.size(), 4u);
  Napsauta(w, *std::next(kortit.begin(), 2));
  Application->ProcessMessages();

  const int32_t toisen = *std::next(kortit.begin(), 3);
  FServer.State<TFakeSaveStore>().Lock(QStringLiteral("opphenk"), toisen, QStringLiteral("Maija Opettaja"));
  FServer.SetReply("RONL", "0");
  Napsauta(w, toisen);
  TTIlmoFrame* lukko = FindIlmo(w, QStringLiteral("Ilmo"));
  ASSERT_TRUE(lukko);
  ASSERT_TRUE(lukko->IlmoIconPanel->Visible());
  EXPECT_EQ(EiValkoisiaIkoninVieressa(w, lukko, QStringLiteral("lukutila-lukko.png")), 0) << "another user's card";
  RemoveIlmo(w, QStringLiteral("Ilmo"));

  const int32_t oma = *std::next(kortit.begin(), 4);
  Napsauta(w, oma);
  ASSERT_EQ(w->Rekisteri()->LukittuKortti(), oma);
  Application->ProcessMessages();
  for (int i = 0; i <= w->IdleRaja() && !FindIlmo(w, QStringLiteral("TimeoutIlmo")); ++i) w->IncTimer();
  TTIlmoFrame* aika = FindIlmo(w, QStringLiteral("TimeoutIlmo"));
  ASSERT_TRUE(aika);
  EXPECT_EQ(EiValkoisiaIkoninVieressa(w, aika, QStringLiteral("lukutila-aikaraja.png")), 0) << "the idle limit";
}

}  // namespace

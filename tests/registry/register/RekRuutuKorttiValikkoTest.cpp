// The card editor's popup menu inside a register window: the searches it
// starts reach the server as the window's own, registers open through the
// main screen, and the in-register transfer and the distribution are the
// window's requests.
#include <gtest/gtest.h>

#include <set>

#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "platform/Menus.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/SiirrotRekisterinSisalla.h"
#include "support/FakeCodec.h"

using namespace henkedittest;

namespace {

class TAvausLaskuri : public TRekRuutuPalvelut {
 public:
  void AvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QByteArray& Avattavat,
                     uint8_t Avaaja) override {
    Avatut << QStringLiteral("%1|%2|%3|%4").arg(Nimi, Otsikko, QString::fromLatin1(Avattavat)).arg(Avaaja);
  }
  QStringList Avatut;
};

// The search lines of the "HAE " requests, in order.
QStringList Haut(const TFakeRegistryServer& Server) {
  QStringList l;
  for (const auto& r : Server.RequestsFor("HAE "))
    l << fakeserver::DecodeText(fakeserver::ParseParams(r.Payload).RawAt(1));
  return l;
}

}  // namespace

class RekRuutuKorttiValikkoTest : public TRekRuutuFixture {
 protected:
  // The demo user's group (its fields' read and write group) with these
  // rights on the student register.
  void Oikeuksin(const QByteArray& Oikeudet) {
    Store().Put(QStringLiteral("Passwd"), 40, {{7, "Testi"}, {10, QByteArray(1, 1)}});
    Store().Put(QStringLiteral("groups"), 1, {{2, "testi"}, {1000, FakeDemoRights({{"opphenk", Oikeudet}})}});
    Kirjaudu(40);
  }
  // The student window on card Kortti, the card editor's menu opened on
  // field Kentta.
  THenkEdit* Opiskelija(int32_t Kortti, int32_t Kentta) {
    Avaa(QStringLiteral("OppHenk"));
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->Clear();
    l->AddItem(QStringLiteral("Eka"), Kortti);
    Napsauta({0});
    THenkEdit* e = FOhjain->HenkEdit();
    EXPECT_EQ(e->Index(), Kortti);
    TCaptionControl* c = e->FindControl(Kentta);
    EXPECT_TRUE(c);
    if (c) e->AvaaValikko(c, c->ClientToScreen(TPoint(4, c->LabelHeight() + 3)));
    return e;
  }
};

TEST_F(RekRuutuKorttiValikkoTest, SearchSameOpensTheSearchDialogOnTheLineAndSendsIt) {
  Oikeuksin(QByteArray("\x01\x02\x03\x0f", 4));
  THenkEdit* e = Opiskelija(1, 8);
  ASSERT_TRUE(e->FHaeValinnalla->Enabled());
  Script.ExpectModal(QStringLiteral("THakuRuutu"), [](TCustomForm& f) {
    auto& h = dynamic_cast<THakuRuutu&>(f);
    // Card 1 is in class 2 (a link: the search names the linked card).
    EXPECT_EQ(h.HakuRivi(), QStringLiteral("K8^V1=2"));
    h.Ok->Click();
    return mrOk;
  });
  FServer.ClearRequests();
  e->FHaeValinnalla->Click();
  // The window puts its archive condition in front.
  EXPECT_TRUE(Haut(FServer).contains(QStringLiteral("K1=%B0% AND (K8^V1=2)"))) << Haut(FServer).join('\n').toStdString();
  EXPECT_EQ(Ikkuna()->LastHaku(), QStringLiteral("K8^V1=2"));
  // The class's students that are not archived.
  std::set<int32_t> rivit, luokka;
  for (const auto& r : Ikkuna()->NimiLista().Rivit) rivit.insert(r.Numero);
  for (const auto& [n, k] : Store().Cards(QStringLiteral("OppHenk")))
    if (n > 0 && k.count(8) && k.at(8) == QByteArray(1, '\x02') && !k.count(1)) luokka.insert(n);
  EXPECT_TRUE(luokka.count(1));
  EXPECT_EQ(rivit, luokka);
}

TEST_F(RekRuutuKorttiValikkoTest, AllWardsOfTheGuardianOpenInANewWindowAndThisOneGoesReadOnly) {
  TAvausLaskuri laskuri;
  TRekRuutuPalvelutScope palvelut{laskuri};
  Oikeuksin(QByteArray("\x01\x02\x03\x0f", 4));
  // Card 1's guardian is person 9; card 2 names 9 as its second guardian,
  // card 3 has another one.
  for (auto [kortti, kentta, huoltaja] : {std::tuple{1, 105, 9}, std::tuple{2, 106, 9}, std::tuple{3, 105, 8}}) {
    std::map<int32_t, QByteArray> tiedot = {{2, Store().Field(QStringLiteral("OppHenk"), kortti, 2)},
                                            {kentta, IntToVarRaw(huoltaja)}};
    Store().Put(QStringLiteral("OppHenk"), kortti, tiedot);
  }
  THenkEdit* e = Opiskelija(1, 2);
  FServer.ClearRequests();
  e->HaePerheClick(nullptr);
  // The family's search goes first and once; what follows is this window
  // reloading its saved searches as its card is released to reading.
  const QString perhe = QStringLiteral("K1=%B0% AND (K105^V1=9 OR K106^V1=9 OR K105^K50^V1=9 OR K106^K50^V1=9)");
  ASSERT_FALSE(Haut(FServer).isEmpty());
  EXPECT_EQ(Haut(FServer).first(), perhe);
  EXPECT_EQ(Haut(FServer).count(perhe), 1) << Haut(FServer).join('\n').toStdString();
  ASSERT_EQ(laskuri.Avatut.size(), 1);
  EXPECT_EQ(laskuri.Avatut[0], QStringLiteral("OppHenk|Opiskelijat|1,2|1"));
  EXPECT_TRUE(Ikkuna()->ReadOnly());
  EXPECT_EQ(FServer.RequestsFor("UNLK").size(), 1u) << "the card was let go";

  // Card 3's guardian has no other ward: a notice, nothing opens.
  Sulje();
  laskuri.Avatut.clear();
  e = Opiskelija(3, 2);
  e->HaePerheClick(nullptr);
  EXPECT_TRUE(laskuri.Avatut.isEmpty());
  EXPECT_FALSE(Ikkuna()->ReadOnly());
}

TEST_F(RekRuutuKorttiValikkoTest, CopyContentAndTheDistributionAreTheWindowsRequests) {
  Oikeuksin(QByteArray("\x01\x02\x03\x0f\x23", 5));
  THenkEdit* e = Opiskelija(1, 12);
  FOhjain->LuoSiirtoMenu();
  ASSERT_TRUE(FOhjain->FRekisterinSisallaSiirtoMenu);
  e->AvaaValikko(e->FindControl(12), e->FindControl(12)->ClientToScreen(TPoint(4, 4)));
  EXPECT_EQ(e->FSiirraRekisterinSisallaMenuItem->Enabled(), FOhjain->FRekisterinSisallaSiirtoMenu->Enabled());
  // The transfer opens on the field: a link field transfers the linked
  // card's display text after the card number. Cancelled: nothing follows.
  Script.ExpectModal(QStringLiteral("Siirto rekisterin sisällä"), [this](TCustomForm& F) {
    auto& w = dynamic_cast<TFromRekisterinSisallaForm&>(F);
    EXPECT_EQ(w.Caption(), QStringLiteral("Siirto rekisterin sisällä"));
    QStringList lausekkeet;
    for (TFrKentta* k : w.Siirto()->KenttaLista()) lausekkeet << k->Maaritys();
    EXPECT_EQ(lausekkeet, (QStringList{"V1", "K12^K2&K12^K3"}));
    EXPECT_EQ(w.Siirto()->KenttaLista().front()->Nimi(), QStringLiteral("Korttinumero"));
    FServer.ClearRequests();
    return static_cast<int>(mrCancel);
  });
  const size_t ennen = AliIkkunat().size();
  e->KopioiSisalto(nullptr);
  EXPECT_TRUE(Script.Done());
  EXPECT_EQ(AliIkkunat().size(), ennen) << "opened, not recorded";
  QStringList pyynnot;
  for (const TFakeRequest& r : FServer.Requests()) pyynnot << QString::fromLatin1(r.Command);
  EXPECT_TRUE(pyynnot.isEmpty()) << "not even the card read again: " << pyynnot.join(u',').toStdString();
  e->JakaumaClick(nullptr);
  ASSERT_GE(AliIkkunat().size(), 1u);
  const auto& jakauma = AliIkkunat().back();
  EXPECT_EQ(jakauma.Luokka, QStringLiteral("TJakaumaForm"));
  EXPECT_EQ(jakauma.Tag, 12);
  EXPECT_TRUE(jakauma.HakuRivi.startsWith(QStringLiteral("K12^"))) << jakauma.HakuRivi.toStdString();
}

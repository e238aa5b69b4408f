/*
 * Checks amounts that are stored as doubles, one per mode, and read as rounded integers. The plain
 * division derives teaching from the total and other work, while the target division derives its
 * unbound part and refuses three of the amounts with an exception. The set that groups divisions
 * brings its target up to date through a handler before copying it.
 */
#include <gtest/gtest.h>

#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"

TEST(VakriTuntimaara, TeachingIsDerivedAndReadingsRoundHalvesToEven) {
  TTuntimaaraJako j;
  // Adding to tmmOpetus changes no reading, because teaching is the total less other work: 10 - 4
  // = 6 below, and 10 again once the 4 is taken off.
  j.Inc(10, tmmOpetus);
  EXPECT_EQ(j.Yhteensa(), 0);
  EXPECT_EQ(j.Opetus(), 0);
  j.Inc(10, tmmKaikki);
  j.Inc(4, tmmMuuTyo);
  EXPECT_EQ(j.Opetus(), 6);
  j.Dec(4, tmmMuuTyo);
  EXPECT_EQ(j.Opetus(), 10);

  // A tie goes to the even neighbour, so 2.5 reads as 2 and 3.5 as 4.
  struct {
    double Yhteensa;
    double MuuTyo;
    int32_t Luku;
    int32_t Opetus;
  } tapaukset[] = {{2.5, 0, 2, 2}, {3.5, 0, 4, 4}, {10.4, 0.2, 10, 10}, {-2.5, 0, -2, -2}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Yhteensa);
    TTuntimaaraJako k;
    k.FYhteensa = t.Yhteensa;
    k.FMuuTyo = t.MuuTyo;
    EXPECT_EQ(k.Yhteensa(), t.Luku);
    EXPECT_EQ(k.Opetus(), t.Opetus);
  }
  TTuntimaaraJako iso;
  // 3e9 is above 2147483647, the largest 32-bit integer, so the reading throws instead of wrapping
  // round.
  iso.FSidottu = 3e9;
  EXPECT_THROW(iso.Sidottu(), ERangeError);
}

TEST(VakriTuntimaara, DivisionsAddDeleteAndCopyAllEightAmounts) {
  TTuntimaaraJako a;
  const TTuntimaaraMoodi moodit[] = {tmmKaikki,    tmmMuuTyo,  tmmKontakti,  tmmJaksotettu,
                                      tmmSijoitettu, tmmSidottu, tmmSitomaton, tmmSaantelematon};
  double v = 1;
  // Each mode gets a different value, 1 to 8 in array order, so mixed-up fields would show. Adding
  // twice gives Saantelematon 2 * 8 = 16 and Kontakti 2 * 3 = 6; one Delete brings Sitomaton from
  // 14 back to 7.
  for (TTuntimaaraMoodi m : moodit) a.Inc(v++, m);
  TTuntimaaraJako b;
  b.Add(&a);
  b.Add(&a);
  EXPECT_EQ(b.Saantelematon(), 16);
  EXPECT_EQ(b.Kontakti(), 6);
  b.Delete(&a);
  EXPECT_EQ(b.Sitomaton(), 7);
  TTuntimaaraJako c;
  c.Kloonaa(&a);
  EXPECT_EQ(c.Jaksotettu(), 4);
  c.Clear();
  EXPECT_EQ(c.Jaksotettu(), 0);
}

TEST(VakriTuntimaara, TargetKeepsUnboundAsTheRemainderAndRefusesTheRest) {
  TTavoiteTuntimaaraJako t;
  t.SetYhteensa(600);
  t.SetSidottu(300);
  // The parts add up to the total: 600 - 300 - 100 leaves 200 for Saantelematon.
  t.SetSitomaton(100);
  EXPECT_EQ(t.Saantelematon(), 200);
  EXPECT_EQ(t.Sitomaton(), 100);
  // Inc with the unbound mode changes a stored amount the reading ignores.
  t.Inc(50, tmmSitomaton);
  EXPECT_EQ(t.Sitomaton(), 100);

  struct {
    std::function<void()> Kutsu;
    const char* Viesti;
  } kielletyt[] = {
      {[&] { (void)t.Kontakti(); }, "TTavoiteTuntimaaraJako.GetKontakti not allowed"},
      {[&] { (void)t.Jaksotettu(); }, "TTavoiteTuntimaaraJako.GetJaksotettu not allowed"},
      {[&] { (void)t.Sijoitettu(); }, "TTavoiteTuntimaaraJako.GetSijoitettu not allowed"},
      {[&] { t.SetKontakti(1); }, "TTavoiteTuntimaaraJako.SetKontakti not allowed"},
      {[&] { t.SetJaksotettu(1); }, "TTavoiteTuntimaaraJako.SetJaksotettu not allowed"},
      {[&] { t.SetSijoitettu(1); }, "TTavoiteTuntimaaraJako.SetSijoitettu not allowed"},
  };
  for (const auto& k : kielletyt) {
    SCOPED_TRACE(k.Viesti);
    // Caught by hand because the message is compared too; a call that returns normally reaches
    // ADD_FAILURE.
    try {
      k.Kutsu();
      ADD_FAILURE() << "no error";
    } catch (const TVakriKantaVirhe& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(k.Viesti));
    }
  }
  // The refused SetKontakti(1) threw without storing its value.
  EXPECT_EQ(t.FKontakti, 0);
}

TEST(VakriTuntimaara, SetCopiesTheTargetThroughItsUpdateHandler) {
  TTuntimaarat a;
  int kutsut = 0;
  // Writes through TavoiteSellaan, which does not call the handler again, so one copy leaves
  // kutsut at 1.
  a.SetOnUpdateTavoite([&](TObject* Sender) {
    EXPECT_EQ(Sender, nullptr);
    ++kutsut;
    a.TavoiteSellaan()->SetYhteensa(900);
  });
  a.Toteutunut()->SetYhteensa(5);
  a.ToteutunutYhteensa()->SetMuuTyo(7);
  TTuntimaarat b;
  b.Kloonaa(&a);
  EXPECT_EQ(kutsut, 1);
  EXPECT_EQ(b.Tavoite()->Yhteensa(), 900);
  EXPECT_EQ(b.Toteutunut()->Yhteensa(), 5);
  EXPECT_EQ(b.ToteutunutYhteensa()->MuuTyo(), 7);

  TTuntimaaraRivi r;
  r.TALaji = QStringLiteral("x");
  r.Yhteensa = 3;
  r.Clear();
  EXPECT_TRUE(r.TALaji.isEmpty());
  EXPECT_EQ(r.Yhteensa, 0);
}

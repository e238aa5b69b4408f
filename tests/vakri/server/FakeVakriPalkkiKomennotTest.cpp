// The fake server's bar commands from requests built by hand: each is
// applied to the school's cards and reaches the client's model through the
// change feed, or is refused and changes nothing.
#include <gtest/gtest.h>

#include <QtEndian>
#include <memory>
#include <vector>

#include "support/FakeVakriPalkkiKomennot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace fakepalkkikomennottest {

QByteArray FpU16(int v) {
  QByteArray x(2, '\0');
  qToLittleEndian<int16_t>(static_cast<int16_t>(v), x.data());
  return x;
}
QByteArray FpU32(uint32_t v) {
  QByteArray x(4, '\0');
  qToLittleEndian<uint32_t>(v, x.data());
  return x;
}
QByteArray FpL16(const QByteArray& b) { return FpU16(static_cast<int>(b.size())) + b; }
QByteArray FpL32(const QByteArray& b) { return FpU32(static_cast<uint32_t>(b.size())) + b; }
QByteArray FpIdx(std::initializer_list<const TVakriBaseClass*> Oliot) {
  QByteArray b;
  for (const TVakriBaseClass* o : Oliot) b += FpU32(o->Idx());
  return b;
}

std::vector<TPalkki*> FpKetju(TPalkki* p) {
  std::vector<TPalkki*> out;
  for (TPalkki* q = p->FirstPalkki(); q; q = q->KetjuNext) out.push_back(q);
  return out;
}

class FakePalkkiKomennotTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    FKomennot = std::make_unique<TFakeVakriPalkkiKomennot>(FServer);
    // Lone teaching bars of a plain group, outside trays.
    for (int i = 0; i < FKoulu->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
      if (p && p->Tyyppi() == vakrityyppi::Palkki && !p->KetjuPrev && !p->KetjuNext && !p->Tarjotin() && p->Ryhma() &&
          p->Ryhma()->Tyyppi() == vakrityyppi::Ryhma)
        yksin.push_back(p);
    }
    ASSERT_GE(yksin.size(), 3u);
  }
  QByteArray Pyynto(const char* Komento, const QByteArray& Kentat) {
    const QByteArray r = FTalk->KouluRequest(FKoulu->KouluId(), QByteArray(Komento, 4) + Kentat);
    VakriUpdateNow();
    return r;
  }
  QByteArray Yhdista(std::initializer_list<const TVakriBaseClass*> Palkit) {
    return Pyynto("PAL+", QByteArray(1, '\0') + FpU16(static_cast<int>(Palkit.size())) + FpIdx(Palkit));
  }

  std::unique_ptr<TFakeVakriPalkkiKomennot> FKomennot;
  std::vector<TPalkki*> yksin;
};

TEST_F(FakePalkkiKomennotTest, ChainsAreJoinedAndBarsDetachedAgain) {
  TPalkki* a = yksin[0];
  TPalkki* b = yksin[1];
  TPalkki* c = yksin[2];
  ASSERT_EQ(Yhdista({a, b}), "ok");
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a, b}));
  // A bar joined to a chain goes after the whole chain.
  ASSERT_EQ(Yhdista({c, b}), "ok");
  EXPECT_EQ(FpKetju(b), (std::vector<TPalkki*>{c, a, b}));

  // Bars already in one chain, or fewer than two: refused, nothing changes.
  EXPECT_NE(Yhdista({a, c}), "ok");
  EXPECT_NE(Yhdista({a}), "ok");
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{c, a, b}));

  // The middle bar leaves; the ends stay one chain.
  ASSERT_EQ(Pyynto("PAL-", FpU16(1) + FpL16(QByteArray()) + FpIdx({a})), "ok");
  EXPECT_EQ(FpKetju(c), (std::vector<TPalkki*>{c, b}));
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a}));
  // Both detached, joined together: the same two in a chain of their own.
  ASSERT_EQ(Yhdista({c, b, a}), "ok");
  ASSERT_EQ(Pyynto("PAL-", FpU16(2) + FpL16("YHD") + FpIdx({c, a})), "ok");
  EXPECT_EQ(FpKetju(c), (std::vector<TPalkki*>{c, a}));
  EXPECT_EQ(FpKetju(b), (std::vector<TPalkki*>{b}));

  // A class list names the chain bars of those groups only.
  ASSERT_EQ(Pyynto("PAC-", FpU16(1) + FpL16(QByteArray()) + FpIdx({c}) + FpIdx({a->Ryhma()})), "ok");
  EXPECT_EQ(FpKetju(c), (std::vector<TPalkki*>{c}));
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a}));
  // A class of no bar of the chain: refused.
  TVakriBaseClass* muu = nullptr;
  for (int i = 0; i < FKoulu->Luokat()->Count() && !muu; ++i)
    if (VakriOlio(FKoulu->Luokat()->Items(i)) != c->Ryhma()) muu = VakriOlio(FKoulu->Luokat()->Items(i));
  ASSERT_NE(muu, nullptr);
  EXPECT_NE(Pyynto("PAC-", FpU16(1) + FpL16(QByteArray()) + FpIdx({c}) + FpIdx({muu})), "ok");
  EXPECT_EQ(FServer.RequestsFor("PAL+").size(), 5u);
}

TEST_F(FakePalkkiKomennotTest, StudentsLeaveForANewGroupWithABarOfItsOwn) {
  TPalkki* palkki = nullptr;
  for (TPalkki* p : yksin)
    if (p->Ryhma()->OppResurssit() && p->Ryhma()->OppResurssit()->Count() >= 2) {
      palkki = p;
      break;
    }
  ASSERT_NE(palkki, nullptr);
  TRyhma* ryhma = palkki->Ryhma();
  auto* lahtija = static_cast<TVakriBaseClass*>(VakriOlio(ryhma->OppResurssit()->Items(0)));
  const int ennen = ryhma->OppResurssit()->Count();
  const int palkkeja = FKoulu->Palkit()->Count();
  ASSERT_EQ(Pyynto("PAO-", FpIdx({palkki}) + FpL16(FpIdx({lahtija})) + FpL16("SAMA") + FpL16("B")), "ok");
  EXPECT_EQ(ryhma->OppResurssit()->Count(), ennen - 1);
  EXPECT_FALSE(ryhma->OppilasExists(lahtija));
  ASSERT_EQ(FKoulu->Palkit()->Count(), palkkeja + 1);
  TPalkki* uusi = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count(); ++i)
    if (auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i); p->Ryhma() && p->Ryhma() != ryhma &&
                                                            p->Ryhma()->OppilasExists(lahtija) &&
                                                            p->Ryhma()->TallennettuRyhmaTunnus() == QStringLiteral("B"))
      uusi = p;
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->Ryhma()->OppResurssit()->Count(), 1);
  EXPECT_EQ(FpKetju(uusi), std::vector<TPalkki*>{uusi});
  // Students not in the group: refused.
  EXPECT_NE(Pyynto("PAO-", FpIdx({palkki}) + FpL16(FpIdx({lahtija})) + FpL16("SAMA") + FpL16("C")), "ok");
}

TEST_F(FakePalkkiKomennotTest, BarsMoveToAnotherPeriodAndPeriodSystem) {
  // A placed bar and a period of another system holding its first date.
  TPalkki* palkki = nullptr;
  TJakso* kohde = nullptr;
  TJaksoJarj* jarj = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !kohde; ++i) {
    auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    if (p->Tyyppi() != vakrityyppi::Palkki || !p->IsSijoitus() || !p->Jakso() || p->Paivat.empty()) continue;
    for (int j = 0; j < FKoulu->Jaksot()->Count() && !kohde; ++j) {
      auto* k = VakriOlioAs<TJakso>(FKoulu->Jaksot(), j);
      if (k->JaksoJarj() == p->Jakso()->JaksoJarj()) continue;
      for (int32_t d : k->Paivat())
        if (d == p->Paivat.front()) {
          palkki = p;
          kohde = k;
          jarj = k->JaksoJarj();
        }
    }
  }
  ASSERT_NE(kohde, nullptr);
  TJakso* lahto = palkki->Jakso();
  const int32_t paiva = palkki->Paiva();
  ASSERT_EQ(Pyynto("SVKO", FpL32(FpIdx({palkki})) + FpU32(jarj->Idx()) + FpL16("0") + FpL16("testi")), "ok");
  EXPECT_EQ(palkki->Jakso(), kohde);
  EXPECT_EQ(palkki->Paiva(), paiva);
  EXPECT_NE(Pyynto("SVKO", FpL32(FpIdx({palkki})) + FpU32(palkki->Idx()) + FpL16("0") + FpL16("testi")), "ok");

  // MOVE keeps the weekday and takes the new period's dates; unplaced on
  // demand; period 0 leaves the bar without a period. The reply lists
  // what was not moved: nothing.
  const QByteArray ei = FpL16("0");
  const QByteArray on = FpL16("-1");
  EXPECT_EQ(Pyynto("MOVE", FpL32(FpIdx({palkki})) + FpU32(lahto->Idx()) + ei + ei + FpL16("testi") + ei), "");
  EXPECT_EQ(palkki->Jakso(), lahto);
  EXPECT_EQ(palkki->Paiva(), paiva);
  for (int32_t d : palkki->Paivat) EXPECT_GE(std::count(lahto->Paivat().begin(), lahto->Paivat().end(), d), 1);
  EXPECT_EQ(Pyynto("MOVE", FpL32(FpIdx({palkki})) + FpU32(0) + ei + on + FpL16("testi") + on), "");
  EXPECT_EQ(palkki->Jakso(), nullptr);
  EXPECT_FALSE(palkki->IsSijoitus());
  // A scripted reply: the text of the bars not moved, nothing changes.
  FKomennot->Vastaa("MOVE", "ENG1 ma 08:15");
  EXPECT_EQ(Pyynto("MOVE", FpL32(FpIdx({palkki})) + FpU32(lahto->Idx()) + ei + ei + FpL16("testi") + ei),
            "ENG1 ma 08:15");
  EXPECT_EQ(palkki->Jakso(), nullptr);
}

TEST_F(FakePalkkiKomennotTest, ABarGoesIntoATrayAndOutAgain) {
  ASSERT_GT(FKoulu->Tarjottimet()->Count(), 0);
  auto* tarjotin = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), 0);
  TPalkki* p = yksin[0];
  ASSERT_EQ(Pyynto("TPAL", FpIdx({tarjotin, p}) + FpU32(0) + FpU32(0) + FpU16(0) + FpL16(QByteArray())), "ok");
  EXPECT_EQ(p->Tarjotin(), tarjotin);
  ASSERT_EQ(Pyynto("DELP", FpIdx({p}) + FpU16(0)), "ok");
  EXPECT_EQ(p->Tarjotin(), nullptr);
  EXPECT_NE(Pyynto("TPAL", FpIdx({p, p}) + FpU32(0) + FpU32(0) + FpU16(0) + FpL16(QByteArray())), "ok");
  // A dropped connection on demand.
  FKomennot->Katkaise("DELP");
  QByteArray r;
  try {
    r = FTalk->KouluRequest(FKoulu->KouluId(), QByteArray("DELP") + FpIdx({p}) + FpU16(0));
  } catch (const std::exception&) {
  }
  EXPECT_NE(r, "ok");
}

}  // namespace fakepalkkikomennottest

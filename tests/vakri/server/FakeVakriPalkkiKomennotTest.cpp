// The fake server's bar commands from requests built by hand: each is
// applied to the school's cards and reaches the client's model through the
// change feed, or is refused and changes nothing.
#include <gtest/gtest.h>

#include <QtEndian>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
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

  // The tray requests as the client sends them, the changes taken in.
  bool Tpal(TTarjotin* Tarjotin, TPalkki* Palkki, TPalkki* Emo, TPalkki* Kohta, int Lkm,
            const QString& Nimi = QString()) {
    const bool ok = FTalk->AddTarjotinPalkki(FKoulu->KouluId(), Tarjotin->Idx(), Palkki->Idx(), Emo ? Emo->Idx() : 0,
                                             Kohta ? Kohta->Idx() : 0, Lkm, Nimi);
    VakriUpdateNow();
    return ok;
  }
  bool Delp(TPalkki* Palkki, int Tyyppi) {
    const bool ok = FTalk->RemoveTarjotinPalkki(FKoulu->KouluId(), Palkki->Idx(), Tyyppi);
    VakriUpdateNow();
    return ok;
  }
  // A tray bar of the bars in this order.
  void Tarjotinpalkki(TTarjotin* Tarjotin, const std::vector<TPalkki*>& Palkit, const QString& Nimi) {
    ASSERT_TRUE(Tpal(Tarjotin, Palkit.front(), nullptr, nullptr, 1, Nimi));
    for (size_t i = 1; i < Palkit.size(); ++i) ASSERT_TRUE(Tpal(Tarjotin, Palkit[i], Palkit.front(), nullptr, 1));
    ASSERT_EQ(FpKetju(Palkit.front()), Palkit);
  }
  TTarjotin* Tarjotin0() { return VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), 0); }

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
  // A lone bar of a group that has other bars too.
  TPalkki* palkki = nullptr;
  std::vector<TPalkki*> muut;
  for (TPalkki* p : yksin) {
    if (!p->Ryhma()->OppResurssit() || p->Ryhma()->OppResurssit()->Count() < 2) continue;
    muut.clear();
    for (int i = 0; i < FKoulu->Palkit()->Count(); ++i)
      if (auto* q = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i); q != p && q->Ryhma() == p->Ryhma()) muut.push_back(q);
    if (!muut.empty()) {
      palkki = p;
      break;
    }
  }
  ASSERT_NE(palkki, nullptr);
  TRyhma* ryhma = palkki->Ryhma();
  auto* lahtija = static_cast<TVakriBaseClass*>(VakriOlio(ryhma->OppResurssit()->Items(0)));
  const int ennen = ryhma->OppResurssit()->Count();
  const int palkkeja = FKoulu->Palkit()->Count();
  const QByteArray pyynto = FpL16(FpIdx({lahtija})) + FpL16("SAMA") + FpL16("B");
  auto uusiPalkki = [&](TPalkki* Vanha) -> TPalkki* {
    for (int i = 0; i < FKoulu->Palkit()->Count(); ++i)
      if (auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i); p != Vanha && p->Ryhma() && p->Ryhma() != Vanha->Ryhma() &&
                                                              p->Ryhma()->OppilasExists(lahtija) &&
                                                              p->Ryhma()->TallennettuRyhmaTunnus() == QStringLiteral("B") &&
                                                              p->Minuutteja() == Vanha->Minuutteja() &&
                                                              p->Paiva() == Vanha->Paiva() && p->Alkaa() == Vanha->Alkaa())
        return p;
    return nullptr;
  };
  ASSERT_EQ(Pyynto("PAO-", FpIdx({palkki}) + pyynto), "ok");
  // The bar keeps the students who stay; the group's other bars keep all.
  ASSERT_NE(palkki->Ryhma(), ryhma);
  EXPECT_EQ(palkki->Ryhma()->OppResurssit()->Count(), ennen - 1);
  EXPECT_FALSE(palkki->Ryhma()->OppilasExists(lahtija));
  EXPECT_EQ(ryhma->OppResurssit()->Count(), ennen);
  ASSERT_EQ(FKoulu->Palkit()->Count(), palkkeja + 1);
  TPalkki* uusi = uusiPalkki(palkki);
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->Ryhma()->OppResurssit()->Count(), 1);
  EXPECT_EQ(FpKetju(uusi), std::vector<TPalkki*>{uusi});

  // The same split of each other bar of the group ends in the same two
  // groups, and the emptied group goes.
  const TRyhma* jaava = palkki->Ryhma();
  const TRyhma* lahteva = uusi->Ryhma();
  for (TPalkki* q : muut) {
    SCOPED_TRACE(q->Idx());
    ASSERT_EQ(Pyynto("PAO-", FpIdx({q}) + pyynto), "ok");
    EXPECT_EQ(q->Ryhma(), jaava);
    TPalkki* qUusi = uusiPalkki(q);
    ASSERT_NE(qUusi, nullptr);
    EXPECT_EQ(qUusi->Ryhma(), lahteva);
  }
  EXPECT_EQ(FKoulu->Palkit()->Count(), palkkeja + 1 + static_cast<int>(muut.size()));
  int vanhaanRyhmaan = 0;
  for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) vanhaanRyhmaan += FKoulu->Ryhmat()->Items(i) == VakriItem(ryhma);
  EXPECT_EQ(vanhaanRyhmaan, 0);
  // Students not in the group: refused.
  EXPECT_NE(Pyynto("PAO-", FpIdx({palkki}) + FpL16(FpIdx({lahtija})) + FpL16("SAMA") + FpL16("C")), "ok");
}

TEST_F(FakePalkkiKomennotTest, BarsMoveToAnotherPeriodAndPeriodSystem) {
  // A placed bar and a period of another system holding its first date
  // but not its last.
  TPalkki* palkki = nullptr;
  TJakso* kohde = nullptr;
  TJaksoJarj* jarj = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !kohde; ++i) {
    auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    if (p->Tyyppi() != vakrityyppi::Palkki || !p->IsSijoitus() || !p->Jakso() || p->Paivat.empty()) continue;
    for (int j = 0; j < FKoulu->Jaksot()->Count() && !kohde; ++j) {
      auto* k = VakriOlioAs<TJakso>(FKoulu->Jaksot(), j);
      if (k->JaksoJarj() == p->Jakso()->JaksoJarj()) continue;
      // The first date there, a later one in another period of the system.
      const auto& kp = k->Paivat();
      if (std::count(kp.begin(), kp.end(), p->Paivat.front()) == 0 ||
          std::count(kp.begin(), kp.end(), p->Paivat.back()) > 0)
        continue;
      palkki = p;
      kohde = k;
      jarj = k->JaksoJarj();
    }
  }
  ASSERT_NE(kohde, nullptr);
  TJakso* lahto = palkki->Jakso();
  const int32_t paiva = palkki->Paiva();
  const std::vector<int32_t> paivat = palkki->Paivat;
  TRyhma* ryhma = palkki->Ryhma();
  ASSERT_EQ(Pyynto("SVKO", FpL32(FpIdx({palkki})) + FpU32(jarj->Idx()) + FpL16("0") + FpL16("testi")), "ok");
  EXPECT_EQ(palkki->Jakso(), kohde);
  EXPECT_EQ(palkki->Paiva(), paiva);
  // Every date stays, each in a bar of the period that holds it.
  std::vector<int32_t> uudetPaivat;
  for (int i = 0; i < FKoulu->Palkit()->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    if (p->Ryhma() != ryhma || !p->Jakso() || p->Jakso()->JaksoJarj() != jarj) continue;
    EXPECT_EQ(p->Paiva(), paiva);
    for (int32_t d : p->Paivat) {
      EXPECT_EQ(std::count(p->Jakso()->Paivat().begin(), p->Jakso()->Paivat().end(), d), 1) << d;
      uudetPaivat.push_back(d);
    }
  }
  std::sort(uudetPaivat.begin(), uudetPaivat.end());
  EXPECT_EQ(uudetPaivat, paivat);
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
  // Without a parent a tray bar of its own, numbered after the tray's bars
  // and named as sent; with one, joined to the end of its chain.
  int suurin = 0;
  for (int i = 0; i < FKoulu->Palkit()->Count(); ++i)
    if (auto* q = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i); q->Tarjotin() == tarjotin)
      suurin = std::max(suurin, q->JohtoNumero().toInt());
  ASSERT_EQ(Pyynto("TPAL", FpIdx({tarjotin, p}) + FpU32(0) + FpU32(0) + FpU16(1) + FpL16("Uusi")), "ok");
  EXPECT_EQ(p->JohtoNumero(), QString::number(suurin + 1));
  EXPECT_EQ(p->TarjotinNimi(), QStringLiteral("Uusi"));
  TPalkki* toinen = yksin[1];
  ASSERT_EQ(Pyynto("TPAL", FpIdx({tarjotin, toinen, p}) + FpU32(0) + FpU16(1) + FpL16(QByteArray())), "ok");
  EXPECT_EQ(toinen->Tarjotin(), tarjotin);
  EXPECT_TRUE(toinen->SamassaKetjussa(p));
  EXPECT_EQ(toinen->KetjuPrev, p);
  EXPECT_TRUE(toinen->JohtoNumero().isEmpty());
  ASSERT_EQ(Pyynto("PAL-", FpU16(1) + FpL16(QByteArray()) + FpIdx({toinen})), "ok");
  ASSERT_EQ(Pyynto("DELP", FpIdx({toinen}) + FpU16(0)), "ok");
  ASSERT_EQ(Pyynto("DELP", FpIdx({p}) + FpU16(0)), "ok");
  EXPECT_EQ(p->Tarjotin(), nullptr);
  // A tray of its own by "PALT", and out again by tray 0.
  ASSERT_EQ(Pyynto("PALT", FpIdx({p, tarjotin})), "ok");
  EXPECT_EQ(p->Tarjotin(), tarjotin);
  ASSERT_EQ(Pyynto("PALT", FpIdx({p}) + FpU32(0)), "ok");
  EXPECT_EQ(p->Tarjotin(), nullptr);
  EXPECT_NE(Pyynto("PALT", FpIdx({p, p})), "ok");
  // A new tray of the tray's period; the same name again is a duplicate.
  const int tarjottimia = FKoulu->Tarjottimet()->Count();
  const QByteArray uusi = FpL16("Uusi tarjotin") + FpL16("Kuvaus") + FpL16(QByteArray()) + FpIdx({tarjotin->Jakso()});
  ASSERT_EQ(Pyynto("ADDT", uusi), "ok");
  ASSERT_EQ(FKoulu->Tarjottimet()->Count(), tarjottimia + 1);
  bool loytyi = false;
  for (int i = 0; i < FKoulu->Tarjottimet()->Count(); ++i)
    if (auto* t = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), i); t->Nimi() == QStringLiteral("Uusi tarjotin"))
      loytyi = t->Jakso() == tarjotin->Jakso();
  EXPECT_TRUE(loytyi);
  EXPECT_EQ(Pyynto("ADDT", uusi), "#ERROR_DUPLICATE");
  EXPECT_EQ(FKoulu->Tarjottimet()->Count(), tarjottimia + 1);
  // A dropped connection on demand.
  FKomennot->Katkaise("DELP");
  QByteArray r;
  try {
    r = FTalk->KouluRequest(FKoulu->KouluId(), QByteArray("DELP") + FpIdx({p}) + FpU16(0));
  } catch (const std::exception&) {
  }
  EXPECT_NE(r, "ok");
}

// "TARC" as the client sends it: every property lands in the tray, and a
// second request with nothing set clears them again.
TEST_F(FakePalkkiKomennotTest, ATraysPropertiesAreSetAndClearedAgain) {
  ASSERT_GT(FKoulu->Tarjottimet()->Count(), 0);
  auto* t = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), 0);
  const auto f64 = [](double v) {
    QByteArray x(8, '\0');
    qToLittleEndian<double>(v, x.data());
    return x;
  };
  const auto tarc = [&](const QByteArray& Nimi, bool Kaikki, bool Opintojakso) {
    const int k = Kaikki ? 1 : 0;
    return FpIdx({t}) + FpL16(Nimi) + FpL16(Kaikki ? "Kuvaus" : "") + FpL16(Kaikki ? "1*" : "") +
           f64(Kaikki ? 46000.5 : 0) + f64(Kaikki ? 46010 : 0) + FpU16(k) + FpU16(k) + FpU16(5 * k) + FpU16(k) +
           FpU16(k) + FpU16(3 * k) + FpU32(Kaikki ? 2 * 65536 + 7 : 65536) + FpU32(65536) +
           FpL16(Kaikki ? "T1" : "") + f64(0) + f64(Kaikki ? 46020 : 0) + FpU16(k) + FpU16(k) + FpU16(k) +
           FpL16(Kaikki ? "2*" : "") + QByteArray(Opintojakso ? "1" : "0");
  };
  ASSERT_EQ(Pyynto("TARC", tarc("Kevaan tarjotin", true, false)), "ok");
  EXPECT_EQ(t->Nimi(), QStringLiteral("Kevaan tarjotin"));
  EXPECT_EQ(t->Kuvaus(), QStringLiteral("Kuvaus"));
  EXPECT_EQ(t->LuokkaHaku(), QStringLiteral("1*"));
  EXPECT_EQ(t->LuokkaHakuVainLuku(), QStringLiteral("2*"));
  EXPECT_DOUBLE_EQ(t->IlmAlkaa(), 46000.5);
  EXPECT_DOUBLE_EQ(t->IlmLoppuu(), 46010);
  EXPECT_DOUBLE_EQ(t->IlmAlkaaMuut(), 0);
  EXPECT_DOUBLE_EQ(t->IlmLoppuuMuut(), 46020);
  EXPECT_TRUE(t->NakyyHoplossa());
  EXPECT_TRUE(t->NaytaRyhmanOpt());
  EXPECT_TRUE(t->NakyyHoplossaMuut());
  EXPECT_TRUE(t->SalliKurssiTuplaValinta());
  EXPECT_TRUE(t->NaytaRyhmanOppLkm());
  EXPECT_TRUE(t->NaytaHoplossaAina());
  EXPECT_FALSE(t->OpintojaksoTarjotin());
  EXPECT_EQ(t->MaxValintoja(), 5);
  EXPECT_EQ(t->MaxTuplia(), 1);
  EXPECT_EQ(t->MaxValintojaMuut(), 3);
  EXPECT_EQ(MurtoToRaw(t->MaxValintojaVvt()), FpU32(2 * 65536 + 7));
  EXPECT_FALSE(MurtoIsPositive(t->MaxValintojaVvtMuut()));
  EXPECT_EQ(t->TunnusMuut(), QStringLiteral("T1"));

  ASSERT_EQ(Pyynto("TARC", tarc("Tyhja", false, true)), "ok");
  EXPECT_EQ(t->Nimi(), QStringLiteral("Tyhja"));
  EXPECT_TRUE(t->Kuvaus().isEmpty());
  EXPECT_TRUE(t->LuokkaHaku().isEmpty());
  EXPECT_DOUBLE_EQ(t->IlmAlkaa(), 0);
  EXPECT_FALSE(t->NakyyHoplossa());
  EXPECT_FALSE(t->NaytaHoplossaAina());
  EXPECT_TRUE(t->OpintojaksoTarjotin());
  EXPECT_TRUE(t->TunnusMuut().isEmpty());
  // An index that is no tray is refused.
  EXPECT_NE(Pyynto("TARC", FpIdx({yksin[0]}) + tarc("X", false, false).mid(4)), "ok");
}

// "DELP" by kind: 0 takes the group out of its tray bar, whose next group
// then heads it; 1 takes the whole chain out as one; 2 takes the tray bar
// apart.
TEST_F(FakePalkkiKomennotTest, TrayRemovalFollowsItsKind) {
  ASSERT_GE(yksin.size(), 3u);
  TTarjotin* t = Tarjotin0();
  TPalkki* a = yksin[0];
  TPalkki* b = yksin[1];
  TPalkki* c = yksin[2];
  Tarjotinpalkki(t, {a, b, c}, QStringLiteral("Kolme"));
  const QString numero = a->JohtoNumero();
  ASSERT_FALSE(numero.isEmpty());

  ASSERT_TRUE(Delp(b, 0));
  EXPECT_EQ(b->Tarjotin(), nullptr);
  EXPECT_EQ(FpKetju(b), (std::vector<TPalkki*>{b}));
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a, c}));
  EXPECT_EQ(c->Tarjotin(), t);
  // The head leaves: the rest keeps the tray bar's number and name.
  ASSERT_TRUE(Delp(a, 0));
  EXPECT_EQ(a->Tarjotin(), nullptr);
  EXPECT_EQ(FpKetju(c), (std::vector<TPalkki*>{c}));
  EXPECT_EQ(c->Tarjotin(), t);
  EXPECT_EQ(c->JohtoNumero(), numero);
  EXPECT_EQ(c->TarjotinNimi(), QStringLiteral("Kolme"));
  EXPECT_TRUE(a->JohtoNumero().isEmpty());

  // Kind 1: the chain leaves the tray whole and stays one chain.
  ASSERT_TRUE(Tpal(t, a, c, nullptr, 1));
  ASSERT_TRUE(Tpal(t, b, c, nullptr, 1));
  ASSERT_EQ(FpKetju(c), (std::vector<TPalkki*>{c, a, b}));
  ASSERT_TRUE(Delp(c, 1));
  for (TPalkki* p : {a, b, c}) EXPECT_EQ(p->Tarjotin(), nullptr);
  EXPECT_EQ(FpKetju(c), (std::vector<TPalkki*>{c, a, b}));
  EXPECT_TRUE(c->JohtoNumero().isEmpty());

  // Kind 2 ("Pura koko palkki"): every group out, each on its own.
  ASSERT_TRUE(Tpal(t, c, nullptr, nullptr, 3, QStringLiteral("Uudelleen")));
  for (TPalkki* p : {a, b, c}) ASSERT_EQ(p->Tarjotin(), t);
  ASSERT_TRUE(Delp(c, 2));
  for (TPalkki* p : {a, b, c}) {
    EXPECT_EQ(p->Tarjotin(), nullptr);
    EXPECT_EQ(FpKetju(p), (std::vector<TPalkki*>{p}));
  }
}

// "TPAL" takes the count of bars asked from the bar on, and joins them
// before the bar of the join position; without a parent they become a tray
// bar of their own and the tray bar they left keeps its number and name.
TEST_F(FakePalkkiKomennotTest, TrayJoinsTakeTheCountAskedToTheJoinPosition) {
  ASSERT_GE(yksin.size(), 5u);
  TTarjotin* t = Tarjotin0();
  TPalkki* a = yksin[0];
  TPalkki* b = yksin[1];
  TPalkki* c = yksin[2];
  TPalkki* d = yksin[3];
  Tarjotinpalkki(t, {a, b, c}, QStringLiteral("Kolme"));
  Tarjotinpalkki(t, {d}, QStringLiteral("Yksi"));
  const QString numeroD = d->JohtoNumero();

  // One tray group dropped on another tray bar: that group only.
  ASSERT_TRUE(Tpal(t, b, d, nullptr, 1));
  EXPECT_EQ(FpKetju(d), (std::vector<TPalkki*>{d, b}));
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a, c}));
  // Before the group at the join position.
  ASSERT_TRUE(Tpal(t, c, d, b, 1));
  EXPECT_EQ(FpKetju(d), (std::vector<TPalkki*>{d, c, b}));
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a}));
  // At the head's place the joined group heads the tray bar.
  ASSERT_TRUE(Tpal(t, a, d, d, 1));
  EXPECT_EQ(FpKetju(d), (std::vector<TPalkki*>{a, d, c, b}));
  EXPECT_EQ(a->JohtoNumero(), numeroD);
  EXPECT_EQ(a->TarjotinNimi(), QStringLiteral("Yksi"));
  EXPECT_TRUE(d->JohtoNumero().isEmpty());

  // Dropped on empty tray space: a tray bar of the one group.
  int suurin = 0;
  for (int i = 0; i < FKoulu->Palkit()->Count(); ++i)
    if (auto* q = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i); q->Tarjotin() == t)
      suurin = std::max(suurin, q->JohtoNumero().toInt());
  ASSERT_TRUE(Tpal(t, c, nullptr, nullptr, 1));
  EXPECT_EQ(FpKetju(c), (std::vector<TPalkki*>{c}));
  EXPECT_EQ(c->Tarjotin(), t);
  EXPECT_EQ(c->JohtoNumero(), QString::number(suurin + 1));
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a, d, b}));
  EXPECT_EQ(a->JohtoNumero(), numeroD);
  EXPECT_EQ(a->TarjotinNimi(), QStringLiteral("Yksi"));
  // A tray bar of its own already: it stays as it is.
  ASSERT_TRUE(Tpal(t, c, nullptr, nullptr, 1));
  EXPECT_EQ(c->JohtoNumero(), QString::number(suurin + 1));

  // A depot chain goes whole with its count of bars.
  TPalkki* e = yksin[4];
  ASSERT_TRUE(Delp(b, 0));
  ASSERT_EQ(Yhdista({e, b}), "ok");
  ASSERT_TRUE(Tpal(t, e, a, nullptr, 2));
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a, d, e, b}));
  EXPECT_EQ(e->Tarjotin(), t);
  EXPECT_EQ(b->Tarjotin(), t);
}

// "PALT" moves the tray bar, every group of it, to the other tray.
TEST_F(FakePalkkiKomennotTest, ATrayBarMovesWholeToAnotherTray) {
  TTarjotin* t = Tarjotin0();
  ASSERT_EQ(Pyynto("ADDT", FpL16("Toinen") + FpL16(QByteArray()) + FpL16(QByteArray()) + FpIdx({t->Jakso()})), "ok");
  TTarjotin* toinen = nullptr;
  for (int i = 0; i < FKoulu->Tarjottimet()->Count(); ++i)
    if (auto* x = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), i); x->Nimi() == QStringLiteral("Toinen")) toinen = x;
  ASSERT_NE(toinen, nullptr);
  TPalkki* a = yksin[0];
  TPalkki* b = yksin[1];
  TPalkki* c = yksin[2];
  Tarjotinpalkki(t, {a, b, c}, QStringLiteral("Kolme"));
  const QString numero = a->JohtoNumero();
  ASSERT_TRUE(FTalk->ChangePalkinTarjotin(FKoulu->KouluId(), a->Idx(), toinen->Idx()));
  VakriUpdateNow();
  for (TPalkki* p : {a, b, c}) EXPECT_EQ(p->Tarjotin(), toinen);
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a, b, c}));
  EXPECT_EQ(a->JohtoNumero(), numero) << "a number the other tray does not have";
  EXPECT_EQ(a->TarjotinNimi(), QStringLiteral("Kolme"));
  std::unique_ptr<TSafeTList> vanhassa = FKoulu->GetTarjotinPalkit(t, MurtoEmpty());
  for (int i = 0; i < vanhassa->Count(); ++i) EXPECT_FALSE(VakriRivinPalkkiItem(vanhassa->Items(i))->SamassaKetjussa(a));
}

// "TPAJ" swaps two tray bars' places (their lead numbers); "PAAK" orders a
// tray bar's groups, the first of them heading it.
TEST_F(FakePalkkiKomennotTest, TrayBarsSwapPlacesAndTheirGroupsAreOrdered) {
  TTarjotin* t = Tarjotin0();
  // Three groups of different abbreviations, in the tray bar backwards.
  std::vector<TPalkki*> palkit;
  for (TPalkki* p : yksin) {
    const bool uusi = std::none_of(palkit.begin(), palkit.end(),
                                   [p](TPalkki* q) { return q->Ryhma()->Lyhenne() == p->Ryhma()->Lyhenne(); });
    if (uusi && !p->Ryhma()->Lyhenne().isEmpty() && palkit.size() < 3) palkit.push_back(p);
  }
  ASSERT_EQ(palkit.size(), 3u);
  std::sort(palkit.begin(), palkit.end(),
            [](TPalkki* x, TPalkki* y) { return QString::compare(x->Ryhma()->Lyhenne(), y->Ryhma()->Lyhenne()) > 0; });
  Tarjotinpalkki(t, palkit, QStringLiteral("Kolme"));
  TPalkki* muu = nullptr;
  for (TPalkki* p : yksin)
    if (std::find(palkit.begin(), palkit.end(), p) == palkit.end() && !muu) muu = p;
  ASSERT_NE(muu, nullptr);
  Tarjotinpalkki(t, {muu}, QStringLiteral("Yksi"));
  const QString n1 = palkit.front()->JohtoNumero();
  const QString n2 = muu->JohtoNumero();
  ASSERT_NE(n1, n2);

  ASSERT_TRUE(FTalk->MuutaTarjotinPalkkiJarj(FKoulu->KouluId(), palkit.front()->Idx(), muu->Idx()));
  VakriUpdateNow();
  EXPECT_EQ(palkit.front()->JohtoNumero(), n2);
  EXPECT_EQ(muu->JohtoNumero(), n1);
  EXPECT_FALSE(FTalk->MuutaTarjotinPalkkiJarj(FKoulu->KouluId(), palkit[0]->Idx(), palkit[1]->Idx()))
      << "two groups of one tray bar";

  // By abbreviation: the order turns round and the tray bar keeps its
  // number and name.
  ASSERT_TRUE(FTalk->JarjestaPalkki(FKoulu->KouluId(), FpIdx({palkit.front()}), 1));
  VakriUpdateNow();
  EXPECT_EQ(FpKetju(palkit.front()), (std::vector<TPalkki*>{palkit[2], palkit[1], palkit[0]}));
  EXPECT_EQ(palkit[2]->JohtoNumero(), n2);
  EXPECT_EQ(palkit[2]->TarjotinNimi(), QStringLiteral("Kolme"));
  EXPECT_TRUE(palkit[0]->JohtoNumero().isEmpty());
  for (TPalkki* p : palkit) EXPECT_EQ(p->Tarjotin(), t);
}

// "KIEV" gives the groups the position, or none for 0, and answers with the
// JSON object the client reads.
TEST_F(FakePalkkiKomennotTest, GroupsTakeARotatingPosition) {
  ASSERT_GT(FKoulu->KiertoTuntiPositiot()->Count(), 0);
  auto* positio = static_cast<TKiertoTuntiPositio*>(VakriOlio(FKoulu->KiertoTuntiPositiot()->Items(0)));
  TRyhma* g1 = yksin[0]->Ryhma();
  TRyhma* g2 = yksin[1]->Ryhma();
  const auto kiev = [&](uint32_t Positio) {
    auto json = FTalk->ChangeKiertoTuntiPositio(FKoulu->KouluId(), FpIdx({g1, g2}), Positio, QStringLiteral("paakayttaja"));
    VakriUpdateNow();
    return json && json->value("status", std::string()) == "ok";
  };
  ASSERT_TRUE(kiev(positio->Idx()));
  EXPECT_EQ(g1->KiertoTuntiPositio(), positio);
  EXPECT_EQ(g2->KiertoTuntiPositio(), positio);
  ASSERT_TRUE(kiev(0));
  EXPECT_EQ(g1->KiertoTuntiPositio(), nullptr);
  EXPECT_EQ(g2->KiertoTuntiPositio(), nullptr);
  EXPECT_FALSE(kiev(yksin[0]->Idx())) << "a bar is no position";
}

// "SPLt" detaches the hours from every bar of the chain into new bars of
// their groups, one chain of them outside trays.
TEST_F(FakePalkkiKomennotTest, HoursAreDetachedIntoNewBarsOfTheGroups) {
  TPalkki* a = yksin[0];
  TPalkki* b = yksin[1];
  ASSERT_EQ(Yhdista({a, b}), "ok");
  const TMurtoLuku va = a->Vvt();
  const TMurtoLuku vb = b->Vvt();
  ASSERT_TRUE(MurtoGreater(va, MurtoOne()) && MurtoGreater(vb, MurtoOne()));
  const auto muut = [](TPalkki* p) {
    std::vector<TPalkki*> out;
    for (int i = 0; i < p->Ryhma()->Palkit()->Count(); ++i)
      if (auto* q = VakriOlioAs<TPalkki>(p->Ryhma()->Palkit(), i); q != p) out.push_back(q);
    return out;
  };
  const std::vector<TPalkki*> ennenA = muut(a);
  ASSERT_TRUE(FTalk->ErotaAikaa(FKoulu->KouluId(), FpIdx({a}), MurtoOne()));
  VakriUpdateNow();
  EXPECT_TRUE(MurtoEquals(a->Vvt(), MurtoSub(va, MurtoOne())));
  EXPECT_TRUE(MurtoEquals(b->Vvt(), MurtoSub(vb, MurtoOne())));
  EXPECT_EQ(FpKetju(a), (std::vector<TPalkki*>{a, b}));
  TPalkki* uusi = nullptr;
  for (TPalkki* q : muut(a))
    if (std::find(ennenA.begin(), ennenA.end(), q) == ennenA.end()) uusi = q;
  ASSERT_NE(uusi, nullptr);
  EXPECT_TRUE(MurtoEquals(uusi->Vvt(), MurtoOne()));
  EXPECT_EQ(uusi->Tarjotin(), nullptr);
  ASSERT_EQ(FpKetju(uusi).size(), 2u);
  EXPECT_EQ(FpKetju(uusi)[1]->Ryhma(), b->Ryhma());
  EXPECT_TRUE(MurtoEquals(FpKetju(uusi)[1]->Vvt(), MurtoOne()));
  // More hours than the bar has: refused.
  EXPECT_FALSE(FTalk->ErotaAikaa(FKoulu->KouluId(), FpIdx({a}), MakeMurto(50, 1, true)));
}

// "JAKC" and "JARC" as the client sends them: a period takes its new name,
// days, length and description, period 0 is a new period of the system,
// and a new period system comes with its name and flags.
TEST_F(FakePalkkiKomennotTest, APeriodAndAPeriodSystemAreChangedAndMade) {
  ASSERT_GT(FKoulu->JaksoJarjestelmat()->Count(), 0);
  auto* jarj = VakriOlioAs<TJaksoJarj>(FKoulu->JaksoJarjestelmat(), 0);
  ASSERT_GT(jarj->Jaksot()->Count(), 0);
  auto* jakso = VakriOlioAs<TJakso>(jarj->Jaksot(), 0);
  const uint32_t idx = jakso->Idx();
  const int ennen = jarj->Jaksot()->Count();
  TPvmArray paivat = jakso->Paivat();
  ASSERT_GT(paivat.size(), 1u);
  paivat.pop_back();
  ASSERT_TRUE(FTalk->ChangeJakso(FKoulu->KouluId(), jarj->Idx(), idx, QStringLiteral("5. jakso K\u00e4"),
                                 QStringLiteral("Kuvaus"), PvmArrayToRaw(paivat), MakeMurto(7, 1, true)));
  VakriUpdateNow();
  jakso = dynamic_cast<TJakso*>(FKoulu->FindOlio(idx, vakrityyppi::Jakso));
  ASSERT_NE(jakso, nullptr);
  EXPECT_EQ(jakso->Nimi(), QStringLiteral("5. jakso K\u00e4"));
  EXPECT_EQ(jakso->Kuvaus(), QStringLiteral("Kuvaus"));
  EXPECT_EQ(jakso->Paivat(), paivat);
  EXPECT_TRUE(MurtoEquals(jakso->LaskennallinenPituus(), MakeMurto(7, 1, true)));
  EXPECT_EQ(jarj->Jaksot()->Count(), ennen);

  ASSERT_TRUE(FTalk->ChangeJakso(FKoulu->KouluId(), jarj->Idx(), 0, QStringLiteral("Uusi"), QString(),
                                 PvmArrayToRaw(TPvmArray()), MakeMurto(1, 1, true)));
  VakriUpdateNow();
  ASSERT_EQ(jarj->Jaksot()->Count(), ennen + 1);
  TJakso* uusi = nullptr;
  for (int i = 0; i < jarj->Jaksot()->Count(); ++i)
    if (auto* j = VakriOlioAs<TJakso>(jarj->Jaksot(), i); j->Nimi() == QStringLiteral("Uusi")) uusi = j;
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->JaksoJarj(), jarj);

  const int jarjestelmia = FKoulu->JaksoJarjestelmat()->Count();
  ASSERT_TRUE(FTalk->ChangeJJarj(FKoulu->KouluId(), 0, QStringLiteral("Kurssijaksot"), false, false, true));
  VakriUpdateNow();
  ASSERT_EQ(FKoulu->JaksoJarjestelmat()->Count(), jarjestelmia + 1);
  bool loytyi = false;
  for (int i = 0; i < FKoulu->JaksoJarjestelmat()->Count(); ++i)
    if (auto* j = VakriOlioAs<TJaksoJarj>(FKoulu->JaksoJarjestelmat(), i); j->Nimi() == QStringLiteral("Kurssijaksot")) {
      loytyi = true;
      EXPECT_TRUE(j->HoploSalliSijoittelu());
      EXPECT_FALSE(j->Oletus());
    }
  EXPECT_TRUE(loytyi);
  // A period of no system is refused.
  EXPECT_FALSE(FTalk->ChangeJakso(FKoulu->KouluId(), idx, idx, QStringLiteral("X"), QString(), QByteArray(),
                                  MakeMurto(1, 1, true)));
}

}  // namespace fakepalkkikomennottest

// The grouping window's period allocation as the bytes the fake timetabling
// server receives: cell edits with and without removing placements, a
// group with a rotating position, the allocation command that goes on
// from the window's period, the rotating-position offer once a run, exam
// weeks, and a refused allocation.
#include <gtest/gtest.h>

#include <QMenu>

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/kysyrivi.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriRyhmittelyFormPalvelin.h"

namespace {

// One "PALJ" request: bar, period, weekly hours, the no-negative flag.
struct TJaksotus {
  uint32_t Palkki = 0;
  uint32_t Jakso = 0;
  TMurtoLuku Vvt = MurtoZero();
  bool EstaMiinus = false;
};

class RyhFormJaksotusTest : public RyhFormPalvelinTest {
 protected:
  void SetUp() override {
    RyhFormPalvelinTest::SetUp();
    KysyKiertoTuntiPositio() = true;
    FKoeviikot = NaytaKoeviikot();
    // As after a school is opened.
    SetNaytaKoeviikot(true);
  }
  void TearDown() override {
    KysyKiertoTuntiPositio() = true;
    SetNaytaKoeviikot(FKoeviikot);
    RyhFormPalvelinTest::TearDown();
  }
  bool FKoeviikot = false;
  // The window with the period allocation view, amounts in weekly hours.
  TRyhForm* AvaaJaksotus() {
    TRyhForm* f = Avaa(K());
    if (!f->Jaksotus->Checked()) f->Jaksotus->Click();
    if (!f->KestoVvt->Checked()) f->KestoVvt->Click();
    FServer.ClearRequests();
    return f;
  }
  static TPalkkiKetju* Rivi(TRyhForm* F, TRyhma* G) {
    TSafeTList* rivit = F->RyhCtrl()->Oliot();
    for (int i = 0; i < rivit->Count(); ++i) {
      auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(rivit->Items(i)));
      if (k && k->OrigPalkki() && k->OrigPalkki()->Ryhma() == G) return k;
    }
    return nullptr;
  }
  static TJaksotusSarake* Sarake(TRyhForm* F, TJakso* J) {
    for (int i = 0; i < F->JaksCtrl()->SarakeCount(); ++i)
      if (auto* s = dynamic_cast<TJaksotusSarake*>(F->JaksCtrl()->Sarake(i)); s && s->Jakso() == J) return s;
    return nullptr;
  }
  std::vector<TJaksotus> Jaksotukset() {
    std::vector<TJaksotus> v;
    for (const TFakeVakriRequest& r : Pyynnot("PALJ")) {
      const QByteArray& p = r.Payload;
      if (p.size() < 12) continue;
      TJaksotus j;
      j.Palkki = RawToCardinal(p.mid(0, 4));
      j.Jakso = RawToCardinal(p.mid(4, 4));
      j.Vvt = RawToMurto(p.mid(8, 4));
      j.EstaMiinus = p.mid(12) != L16("0");
      v.push_back(j);
    }
    return v;
  }
  // The bars whose placements a "DELS" request removes.
  std::vector<uint32_t> Poistot() {
    std::vector<uint32_t> v;
    for (const TFakeVakriRequest& r : Pyynnot("DELS")) {
      const QByteArray& p = r.Payload;
      const int n = p.size() >= 2 ? (static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8)) : 0;
      for (int i = 0; i + 4 <= n; i += 4) v.push_back(RawToCardinal(p.mid(2 + i, 4)));
    }
    return v;
  }
  // A group of two students with an unperiodised bar of two weekly hours
  // and an autumn bar of one weekly hour placed on Monday.
  TRyhma* OsinSijoitettu(const QString& Nimi, TPalkki*& Jaksottamaton, TPalkki*& Sijoitettu) {
    TRyhma* g = Oma().Ryhma(Nimi, {Opp(0), Opp(1)});
    Sijoitettu = Oma().Palkki(g, {FKoulut->Ope[0]});
    Oma().Sijoita(Sijoitettu, 1, 480);
    Jaksottamaton = Oma().Palkki(g, {FKoulut->Ope[0]});
    Jaksottamaton->SetJakso(nullptr);
    Jaksottamaton->SetVvt(MakeMurto(2, 1, true));
    Jaksottamaton->AnnounceChange();
    K()->HandleChanges();
    return g;
  }
};

TEST_F(RyhFormJaksotusTest, AnAmountAtOrBelowThePlacedOneWarnsAndRemovesPlacementsOnlyWithTheBox) {
  TPalkki* jaksottamaton = nullptr;
  TPalkki* sijoitettu = nullptr;
  TRyhma* g = OsinSijoitettu(QStringLiteral("G0"), jaksottamaton, sijoitettu);
  TRyhForm* f = AvaaJaksotus();
  TJaksotusSarake* syksy = Sarake(f, Oma().Syksy);
  ASSERT_NE(syksy, nullptr);
  struct Tapaus {
    const char* Nimi;
    const char* Maara;
    bool Laatikko;
    bool Poistetaan;
    TMurtoLuku Odotettu;
  };
  const Tapaus tapaukset[] = {
      {"0 without the box: only the unplaced part", "0", false, false, MurtoZero()},
      {"0 with the box: placements go too", "0", true, true, MurtoZero()},
      {"below the placed amount without the box", "1/2", false, false, MurtoZero()},
      {"below the placed amount with the box: the typed amount stays", "1/2", true, true, MakeMurto(1, 2, true)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TPalkkiKetju* k = Rivi(f, g);
    ASSERT_NE(k, nullptr);
    FServer.ClearRequests();
    TTarjotinKysymys kysymys;
    TarjotinVastaa(FScript, QStringLiteral("Virhe jaksotuksessa"), TTarjotinNappi::Ok, t.Laatikko ? 0 : -1, &kysymys);
    EXPECT_TRUE(f->JaksotusSoluMuutettu(f->JaksCtrl(), k, syksy, QString::fromLatin1(t.Maara), QString()));
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_TRUE(kysymys.Viesti.startsWith(QStringLiteral("Ryhmää on sijoitettu 1 tuntia työjärjestykseen.")))
        << kysymys.Viesti.toStdString();
    EXPECT_EQ(kysymys.Laatikoita, 1);
    EXPECT_EQ(Poistot(), t.Poistetaan ? std::vector<uint32_t>{sijoitettu->Idx()} : std::vector<uint32_t>{});
    const std::vector<TJaksotus> j = Jaksotukset();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].Palkki, jaksottamaton->Idx());
    EXPECT_EQ(j[0].Jakso, Oma().Syksy->Idx());
    EXPECT_TRUE(MurtoEquals(j[0].Vvt, t.Odotettu)) << MurtoToStr(j[0].Vvt).toStdString();
    EXPECT_FALSE(j[0].EstaMiinus);
  }
  // Not a period cell: nothing happens.
  FServer.ClearRequests();
  EXPECT_FALSE(f->JaksotusSoluMuutettu(f->JaksCtrl(), Rivi(f, g), nullptr, QStringLiteral("1"), QString()));
  EXPECT_TRUE(Jaksotukset().empty());
}

TEST_F(RyhFormJaksotusTest, ARotatingPositionRemovesPlacementsWithoutAskingAndIsOfferedOnceARun) {
  TPalkki* jaksottamaton = nullptr;
  TPalkki* sijoitettu = nullptr;
  TRyhma* g = OsinSijoitettu(QStringLiteral("G0"), jaksottamaton, sijoitettu);
  TKiertoTuntiPositio* positio = K()->CreateKiertoTuntiPositio(QStringLiteral("1"));
  g->SetKiertoTuntiPositio(positio);
  TRyhma* g2 = Oma().Ryhma(QStringLiteral("G1"), {Opp(2)});
  g2->SetKiertoTuntiPositio(positio);
  TPalkki* toinen = Oma().Palkki(g2, {FKoulut->Ope[1]});
  toinen->SetJakso(nullptr);
  toinen->AnnounceChange();
  K()->HandleChanges();
  TRyhForm* f = AvaaJaksotus();
  TJaksotusSarake* syksy = Sarake(f, Oma().Syksy);
  ASSERT_NE(syksy, nullptr);

  // 0 into the placed group: no warning, the placements and the unplaced part go.
  EXPECT_TRUE(f->JaksotusSoluMuutettu(f->JaksCtrl(), Rivi(f, g), syksy, QStringLiteral("0"), QString()));
  EXPECT_EQ(Poistot(), std::vector<uint32_t>{sijoitettu->Idx()});
  ASSERT_EQ(Jaksotukset().size(), 1u);
  // Allocating hours offers the rotating position once; No leaves the setting off.
  FServer.ClearRequests();
  TTarjotinKysymys kysymys;
  TarjotinVastaa(FScript, QStringLiteral("Varmistus"), TTarjotinNappi::Ei, -1, &kysymys);
  EXPECT_TRUE(f->JaksotusSoluMuutettu(f->JaksCtrl(), Rivi(f, g2), syksy, QStringLiteral("1"), QString()));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(kysymys.Viesti.startsWith(QStringLiteral("Ryhmälle (G1) on määritelty kietotuntikaavion positio.")))
      << kysymys.Viesti.toStdString();
  EXPECT_TRUE(kysymys.Viesti.endsWith(QStringLiteral("(F2)")));
  EXPECT_TRUE(kysymys.KyllaEi);
  EXPECT_FALSE(f->SijoitaJaksotettaessa->Checked());
  ASSERT_EQ(Jaksotukset().size(), 1u);
  EXPECT_EQ(Jaksotukset()[0].Palkki, toinen->Idx());
  EXPECT_TRUE(MurtoEquals(Jaksotukset()[0].Vvt, MurtoOne()));
  // Not again in this run, in this window or another.
  EXPECT_TRUE(f->JaksotusSoluMuutettu(f->JaksCtrl(), Rivi(f, g2), syksy, QStringLiteral("2"), QString()));
  EXPECT_EQ(Jaksotukset().size(), 2u);
  TRyhForm* toinenIkkuna = AvaaJaksotus();
  EXPECT_TRUE(toinenIkkuna->JaksotusSoluMuutettu(toinenIkkuna->JaksCtrl(), Rivi(toinenIkkuna, g2),
                                                 Sarake(toinenIkkuna, Oma().Syksy), QStringLiteral("1"), QString()));
  EXPECT_EQ(Jaksotukset().size(), 1u);
}

TEST_F(RyhFormJaksotusTest, YesToTheRotatingPositionOfferTurnsTheSettingOnAndSavesIt) {
  TRyhma* g = Oma().Ryhma(QStringLiteral("G0"), {Opp(0)});
  g->SetKiertoTuntiPositio(K()->CreateKiertoTuntiPositio(QStringLiteral("1")));
  TPalkki* p = Oma().Palkki(g, {FKoulut->Ope[0]});
  p->SetJakso(nullptr);
  p->AnnounceChange();
  K()->HandleChanges();
  TRyhForm* f = AvaaJaksotus();
  TarjotinVastaa(FScript, QStringLiteral("Varmistus"), TTarjotinNappi::Kylla);
  EXPECT_TRUE(f->JaksotusSoluMuutettu(f->JaksCtrl(), Rivi(f, g), Sarake(f, Oma().Syksy), QStringLiteral("1"), QString()));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(f->SijoitaJaksotettaessa->Checked());
  EXPECT_FALSE(KysyKiertoTuntiPositio());
  // Position 21 of the menu string goes to the server.
  const std::vector<TFakeVakriRequest> ase3 = Pyynnot("ASE3");
  ASSERT_FALSE(ase3.empty());
  const QByteArray s = ase3.back().Payload.mid(4);
  ASSERT_EQ(s.size(), 21);
  EXPECT_EQ(s[20], '1');
}

TEST_F(RyhFormJaksotusTest, GoingOnFromTheWindowsPeriodCountsPeriodsThatHoldTheChainButLeavesThem) {
  // Five periods: autumn, spring and three more.
  TJakso* p3 = Oma().Jakso(QStringLiteral("3"), 140);
  TJakso* p4 = Oma().Jakso(QStringLiteral("4"), 210);
  Oma().Jakso(QStringLiteral("5"), 280);
  // In date order: the periods got their dates after they were listed.
  Oma().Syksy->UpdateSortedLists();
  TRyhma* g = Oma().Ryhma(QStringLiteral("G0"), {Opp(0)});
  TPalkki* kevat = Oma().Palkki(g, {FKoulut->Ope[0]});
  kevat->SetJakso(Oma().Kevat);
  kevat->SetVvt(MakeMurto(3, 2, true));
  TPalkki* kolmas = Oma().Palkki(g, {FKoulut->Ope[0]});
  kolmas->SetJakso(p3);
  kevat->AnnounceChange();
  kolmas->AnnounceChange();
  K()->HandleChanges();
  TRyhForm* f = AvaaJaksotus();
  f->AsetaJakso(Oma().Kevat, nullptr, false);
  ASSERT_EQ(f->Jakso(), Oma().Kevat);
  TSafeTList valitut;
  valitut.Add(Rivi(f, g));
  f->RyhCtrl()->SetValitutOliot(&valitut);
  FServer.ClearRequests();

  // A number that is not whole and above zero asks again, the box as left.
  int kerta = 0;
  auto vastaa = [&kerta](const char* Teksti, bool Rasti) {
    return [&kerta, Teksti, Rasti](TCustomForm& Form) {
      auto* q = dynamic_cast<TKysyNimi*>(&Form);
      EXPECT_NE(q, nullptr);
      if (!q) return 2;
      if (++kerta == 2) {
        EXPECT_TRUE(q->OptioChk->Checked());
      }
      q->Rivi->SetText(QString::fromLatin1(Teksti));
      q->OptioChk->SetChecked(Rasti);
      q->Ok->Click();
      return q->ModalResult();
    };
  };
  FScript.ExpectModal(QStringLiteral("Jaksottamattomien jaksotus?"), vastaa("0", true));
  FScript.ExpectModal(QStringLiteral("Jaksottamattomien jaksotus?"), vastaa("2", true));
  TMenuItem komento(nullptr);
  komento.SetTag(3);
  f->TeeJaksotus(&komento);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const std::vector<TJaksotus> j = Jaksotukset();
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].Palkki, kevat->Idx());
  EXPECT_EQ(j[0].Jakso, p4->Idx());
  EXPECT_TRUE(MurtoEquals(j[0].Vvt, MakeMurto(3, 2, true))) << MurtoToStr(j[0].Vvt).toStdString();
  EXPECT_TRUE(j[0].EstaMiinus);

  // Cancelling the question sends nothing.
  FServer.ClearRequests();
  FScript.ExpectModal(QStringLiteral("Jaksottamattomien jaksotus?"), [](TCustomForm& Form) {
    auto* q = dynamic_cast<TKysyNimi*>(&Form);
    if (q) q->Hylkaa->Click();
    return q ? q->ModalResult() : 2;
  });
  f->TeeJaksotus(&komento);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(Jaksotukset().empty());
}

TEST_F(RyhFormJaksotusTest, ThePeriodGridsPopupChecksTheDurationModeOfTheWindow) {
  TRyhForm* f = AvaaJaksotus();
  TJaksotusCtrl* jaks = f->JaksCtrl();
  ASSERT_NE(jaks, nullptr);
  struct Tapaus {
    const char* Nimi;
    TMenuItem* Ikkunan;  // the window's settings item
    TMenuItem* Ruudukon;  // the period grid's popup item
  };
  const Tapaus tapaukset[] = {
      {"weekly hours", f->KestoVvt, jaks->MenuKestoVvt()},
      {"lessons", f->KestoTuokio, jaks->MenuKestoTuokio()},
      {"hour amounts", f->KestoTunnit, jaks->MenuKestoTunnit()},
  };
  auto tarkista = [&](TMenuItem* Odotettu) {
    jaks->MenuPopup(jaks->MainMenu());
    for (const Tapaus& t : tapaukset) EXPECT_EQ(t.Ruudukon->Checked(), t.Ruudukon == Odotettu) << t.Nimi;
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    t.Ikkunan->Click();
    tarkista(t.Ruudukon);
  }
  // Chosen in the popup itself.
  jaks->MenuKestoVvt()->Click();
  EXPECT_TRUE(f->KestoVvt->Checked());
  tarkista(jaks->MenuKestoVvt());
  QMenu menu;
  TMenu::BuildQMenu(&menu, jaks->MenuKestoMoodi());
  menu.adjustSize();
  EXPECT_TRUE(menu.grab().toImage().save(testsupport::RenderPath(QStringLiteral("jaksotus-kestomoodi.png"))));
}

TEST_F(RyhFormJaksotusTest, TurningExamWeeksOffMovesTheWindowToTheFirstShownPeriod) {
  Oma().Kevat->SetLaskennallinenPituus(MurtoZero());
  TRyhForm* f = AvaaJaksotus();
  f->AsetaJakso(Oma().Kevat, nullptr, false);
  ASSERT_EQ(f->Jakso(), Oma().Kevat);
  f->JaksotusHaederPopPopup();
  ASSERT_TRUE(f->mnuNaytaKoeviikot->Visible());
  EXPECT_TRUE(f->mnuNaytaKoeviikot->Checked());
  f->mnuNaytaKoeviikot->Click();
  EXPECT_FALSE(NaytaKoeviikot());
  EXPECT_EQ(f->Jakso(), Oma().Syksy);
  EXPECT_EQ(f->JaksoValinta()->Jakso(), Oma().Syksy);
  // The allocation view has no column for the exam week now.
  EXPECT_NE(Sarake(f, Oma().Syksy), nullptr);
  EXPECT_EQ(Sarake(f, Oma().Kevat), nullptr);
}

TEST_F(RyhFormJaksotusTest, ARefusedAllocationIsTold) {
  TRyhma* g = Oma().Ryhma(QStringLiteral("G0"), {Opp(0)});
  TPalkki* p = Oma().Palkki(g, {FKoulut->Ope[0]});
  p->SetJakso(nullptr);
  p->AnnounceChange();
  K()->HandleChanges();
  TRyhForm* f = AvaaJaksotus();
  FKomennot.Vastaa("PALJ", "Jakso on lukittu");
  TTarjotinKysymys kysymys;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &kysymys);
  EXPECT_TRUE(f->JaksotusSoluMuutettu(f->JaksCtrl(), Rivi(f, g), Sarake(f, Oma().Syksy), QStringLiteral("1"), QString()));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(kysymys.Viesti, QStringLiteral("Jakso on lukittu"));
  EXPECT_EQ(Jaksotukset().size(), 1u);
}

// Clearing and evenly allocating a chain with hours in both shown periods,
// chosen from the period grid's popup: the server deletes each bar whose
// hours go to 0 and the change is imported after every request, so the
// bars the chain listed are gone before the command is over.
TEST_F(RyhFormJaksotusTest, ClearingAndEvenAllocationGoOnAfterTheServerDeletesEmptiedBars) {
  TVakriUpdateTimer ajastin;
  ajastin.SetEnabled(false);
  ajastin.SetKoulu(K());
  struct TPalauta {
    TVakriUpdateTimer* Vanha;
    ~TPalauta() { SetVakriUpdateTimer(Vanha); }
  } palauta{SetVakriUpdateTimer(&ajastin)};
  // The query cache was made before this timer: it hears the rounds all
  // the same.
  // In date order: the periods got their dates after they were listed.
  Oma().Syksy->UpdateSortedLists();
  const uint32_t kouluId = K()->KouluId();
  // A bar set to 0 in its period goes on the server.
  FServer.SetHandler("PALJ", [kouluId](const TFakeVakriRequest& R, TFakeVakriServer& S) {
    if (R.Payload.size() >= 12 && MurtoIsZero(RawToMurto(R.Payload.mid(8, 4))))
      S.PushDeletions(kouluId, {RawToCardinal(R.Payload.mid(0, 4))});
    return TFakeVakriReply::Of(QByteArray("ok"));
  });
  struct Tapaus {
    const char* Nimi;
    TMenuItem* (TJaksotusCtrl::*Komento)() const;
    const char* Otsikko;
    bool Tasaisesti;
  };
  const Tapaus tapaukset[] = {
      {"clearing", &TJaksotusCtrl::MenuNollaa, "Jaksotuksen tyhjäys?", false},
      {"even allocation", &TJaksotusCtrl::MenuTasaisesti, "Jaksottamattomien jaksotus?", true},
  };
  int n = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TRyhma* g = Oma().Ryhma(QStringLiteral("G%1").arg(n++), {Opp(0)});
    TPalkki* jaksoton = Oma().Palkki(g, {FKoulut->Ope[0]});
    jaksoton->SetJakso(nullptr);
    jaksoton->SetVvt(MakeMurto(2, 1, true));
    TPalkki* syksy = Oma().Palkki(g, {FKoulut->Ope[0]});
    TPalkki* kevat = Oma().Palkki(g, {FKoulut->Ope[0]});
    kevat->SetJakso(Oma().Kevat);
    for (TPalkki* p : {jaksoton, syksy, kevat}) p->AnnounceChange();
    K()->HandleChanges();
    const uint32_t jaksotonIdx = jaksoton->Idx();
    const uint32_t syksyIdx = syksy->Idx();
    const uint32_t kevatIdx = kevat->Idx();
    TRyhForm* f = AvaaJaksotus();
    TSafeTList valitut;
    valitut.Add(Rivi(f, g));
    f->RyhCtrl()->SetValitutOliot(&valitut);
    FServer.ClearRequests();
    TarjotinVastaa(FScript, QString::fromUtf8(t.Otsikko), TTarjotinNappi::Kylla);
    (f->JaksCtrl()->*t.Komento)()->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(K()->FindPalkki(syksyIdx), nullptr);
    EXPECT_EQ(K()->FindPalkki(kevatIdx), nullptr);
    // The rows and the bar panel were made again from the changed school:
    // every bar they list is still in it (compared by address, not read).
    TSafeTList* palkit = K()->Palkit();
    const auto elossa = [palkit](TSafeTList* L) {
      for (int i = 0; L && i < L->Count(); ++i)
        if (palkit->IndexOf(L->Items(i)) < 0) return false;
      return true;
    };
    const auto ketjuElossa = [&](TPalkkiKetju* K) {
      return palkit->IndexOf(K->OrigPalkki()) >= 0 && elossa(K->PalkkiPalat()) && elossa(K->JaksoPalkkiPalat());
    };
    TSafeTList* rivit = f->RyhCtrl()->Oliot();
    for (int i = 0; i < rivit->Count(); ++i) {
      if (auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(rivit->Items(i)))) {
        EXPECT_TRUE(ketjuElossa(k)) << "row " << i;
      }
    }
    ASSERT_NE(f->PalkkiInfoGrid()->Ketju(), nullptr);
    EXPECT_TRUE(ketjuElossa(f->PalkkiInfoGrid()->Ketju()));
    const std::vector<TJaksotus> j = Jaksotukset();
    ASSERT_EQ(j.size(), t.Tasaisesti ? 4u : 2u);
    EXPECT_EQ(j[0].Palkki, syksyIdx);
    EXPECT_EQ(j[0].Jakso, Oma().Syksy->Idx());
    EXPECT_EQ(j[1].Palkki, kevatIdx);
    EXPECT_EQ(j[1].Jakso, Oma().Kevat->Idx());
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(MurtoIsZero(j[i].Vvt)) << i;
    if (t.Tasaisesti) {
      // The unperiodised bar's hours to each shown period in turn.
      EXPECT_EQ(j[2].Palkki, jaksotonIdx);
      EXPECT_EQ(j[2].Jakso, Oma().Syksy->Idx());
      EXPECT_EQ(j[3].Palkki, jaksotonIdx);
      EXPECT_EQ(j[3].Jakso, Oma().Kevat->Idx());
      for (size_t i = 2; i < 4; ++i) EXPECT_TRUE(MurtoEquals(j[i].Vvt, MakeMurto(2, 1, true))) << i;
    }
    f->Close();
    Application->ProcessMessages();
  }
}

}  // namespace

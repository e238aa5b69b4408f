// The placement window's bar commands and moves over the demo school on
// the fake server: the move report, the refusals told once, a dropped
// connection in the middle of a series, and the search of the period
// systems that keep a chain's dates.
#include <QMenu>
#include <QRegularExpression>

#include "SijFormTestSupport.h"
#include "controls/skctrlsCombo.h"
#include "print/errorlog.h"
#include "print/VirtualFont.h"
#include "support/FakeVakriPalkkiKomennot.h"
#include "vakri/placement/VakriValitseOlioDlg.h"
#include "controls/OptionReq.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriRuokavuorot.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/RealInput.h"

namespace {

using namespace sijformtest;

class SijFormPalkit : public SijFormTest {
 protected:
  void SetUp() override {
    SijFormTest::SetUp();
    if (HasFatalFailure()) return;
    FKomennot = std::make_unique<TFakeVakriPalkkiKomennot>(FServer);
  }
  TMenuItem* Item(const char* Nimi) { return dynamic_cast<TMenuItem*>(W->FindComponent(QString::fromLatin1(Nimi))); }
  // Every placement of the shown timetable selected.
  int ValitseKaikki() {
    W->Sijoittelu()->ValitseKaikki();
    return W->Sijoittelu()->GetValitutOliotCount();
  }
  // The window on 7A with two of its lessons placed (Friday's and
  // Thursday's first lessons) through the fake.
  void AvaaSijoitetuin() {
    Avaa();
    std::vector<QString> ryhmat;
    TCustomPalkkiLista* l = W->PalkkiLista();
    for (int i = 0; i < l->Rivit()->Count() && ryhmat.size() < 2; ++i) {
      TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(static_cast<TObject*>(l->Rivit()->Items(i)));
      if (k && k->OrigPalkki() && k->OrigPalkki()->Ryhma() &&
          k->OrigPalkki()->Ryhma()->Caption().startsWith(QStringLiteral("7A ")))
        ryhmat.push_back(k->OrigPalkki()->Ryhma()->Caption());
    }
    ASSERT_EQ(ryhmat.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(ValitseRivi(ryhmat[static_cast<size_t>(i)]), nullptr);
      Vedä(5 - i, 0);
    }
    FServer.ClearRequests();
  }
  // The message of the next question or notice with this caption.
  void Kuittaa(const QString& Otsikko, QString* Viesti, bool Kylla = true) { Vastaa(Otsikko, Kylla, Viesti); }

  std::unique_ptr<TFakeVakriPalkkiKomennot> FKomennot;
};

QString Rivit(int n) {
  QStringList l;
  for (int i = 1; i <= n; ++i) l << QStringLiteral("RYH%1 ma 08:15").arg(i);
  return l.join(QStringLiteral("\r\n"));
}

TEST_F(SijFormPalkit, TheMoveReportCountsElevenUnmovedPlacementsAndListsTen) {
  AvaaSijoitetuin();
  const int n = ValitseKaikki();
  ASSERT_GT(n, 0);
  // Overlaps allowed: the check asks nothing.
  W->MenuPaallKysy->SetChecked(true);
  struct Tapaus {
    int Lkm;
    bool Laskettu;
  };
  for (const Tapaus& c : {Tapaus{11, true}, Tapaus{10, false}}) {
    SCOPED_TRACE(c.Lkm);
    FServer.ClearRequests();
    ValitseKaikki();
    FKomennot->Vastaa("MOVE", Rivit(c.Lkm).toLatin1());
    QString viesti;
    Kuittaa(QStringLiteral("Sijoituksen siirto jaksolta toiselle"), &viesti);
    W->PopupSiirraToiseenClick(Item("PopupSiirraSeuraavaan"));
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    ASSERT_EQ(Pyynnot("MOVE").size(), 1u);
    EXPECT_TRUE(viesti.startsWith(QStringLiteral("Seuraavia sijoituksia ei siirretty uudelle jaksolle")));
    if (c.Laskettu) {
      EXPECT_TRUE(viesti.endsWith(QStringLiteral("11 sijoitusta"))) << viesti.toStdString();
      EXPECT_FALSE(viesti.contains(QStringLiteral("RYH1 ")));
    } else {
      for (int i = 1; i <= 10; ++i) EXPECT_TRUE(viesti.contains(QStringLiteral("RYH%1 ma").arg(i)));
    }
    // The placed group went with the overlap permission and no move to
    // unplaced: bars, period, "-1", "0", user, "0".
    const QByteArray p = Pyynnot("MOVE").front().Payload;
    const uint32_t len = FakeVakriReadU32(p, 0);
    EXPECT_EQ(len, static_cast<uint32_t>(4 * n));
    EXPECT_EQ(FakeVakriReadU32(p, 4 + static_cast<qsizetype>(len)), Syksy->NextJakso(false)->Idx());
    EXPECT_EQ(p.mid(8 + len, 4), QByteArray("\x02\x00-1", 4));
    EXPECT_EQ(p.mid(12 + len, 3), QByteArray("\x01\x00" "0", 3));
    EXPECT_TRUE(p.endsWith(QByteArray("\x01\x00" "0", 3)));
  }
  // The window stays in its period: the box was not checked.
  EXPECT_EQ(W->Sijoittelu()->Jakso(), Syksy);
}

TEST_F(SijFormPalkit, TheListsBarMovesUnplacedToTheNextPeriodAndTheWindowFollows) {
  Avaa();
  TPalkki* p = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(p, nullptr);
  TJakso* lahto = p->Jakso() ? p->Jakso() : Syksy;
  TJakso* kohde = lahto->NextJakso(false);
  ASSERT_NE(kohde, nullptr);
  QString viesti;
  FScript.ExpectModal(QStringLiteral("Sijoituksen siirto jaksolta toiselle"), [&](TCustomForm& f) -> int {
    auto& r = SijKysymys(f);
    viesti = r.Viesti->Text();
    EXPECT_EQ(r.BoxCount(), 1);
    if (auto* cb = r.BoxCount() > 0 ? dynamic_cast<TCheckBox*>(r.Box(0)) : nullptr) cb->SetChecked(true);
    r.Ok->Click();
    return r.ModalResult();
  });
  W->PopupSiirraToiseenClick(W->PalkkiLista()->FSiirraSeuraavaanMenu);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  // No overlap check from the list: every bar goes as unplaced.
  const std::vector<TFakeVakriRequest> r = Pyynnot("MOVE");
  ASSERT_EQ(r.size(), 1u);
  const QByteArray tekija = KayttajanTunniste().toLatin1();
  EXPECT_EQ(r[0].Payload, SijTavut32(4) + SijTavut32(p->Idx()) + SijTavut32(kohde->Idx()) + QByteArray("\x01\x00" "0", 3) +
                              QByteArray("\x02\x00-1", 4) + SijTavut16(static_cast<int>(tekija.size())) + tekija +
                              QByteArray("\x02\x00-1", 4));
  EXPECT_EQ(viesti, QStringLiteral("Sijoitusten siirto jaksolle (%1) onnistui.").arg(kohde->Caption()));
  EXPECT_TRUE(W->FSiirryJaksoonDefault) << "the box's state is remembered";
  EXPECT_EQ(W->Sijoittelu()->Jakso(), kohde) << "the window went along";
  EXPECT_EQ(K->FindPalkki(p->Idx())->Jakso(), kohde);
}

TEST_F(SijFormPalkit, BarsTheOverlapCheckRefusesAreNotSent) {
  AvaaSijoitetuin();
  // In the next term another lesson of 7A already sits at Friday's first
  // lesson: Friday's placement cannot go along, Thursday's can.
  TJakso* kevat = Syksy->NextJakso(false);
  ASSERT_NE(kevat, nullptr);
  TPalkki* perjantai = nullptr;
  TPalkki* torstai = nullptr;
  TPalkki* este = nullptr;
  for (int i = 0; i < K->Palkit()->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
    if (!p->Ryhma() || !p->Ryhma()->Caption().startsWith(QStringLiteral("7A ")) || p->Tyyppi() != vakrityyppi::Palkki)
      continue;
    if (p->Jakso() == Syksy && p->Paiva() == 5) perjantai = p;
    else if (p->Jakso() == Syksy && p->Paiva() == 4) torstai = p;
    else if (!p->IsSijoitus() && !este && p->Ryhma() != (perjantai ? perjantai->Ryhma() : nullptr)) este = p;
  }
  ASSERT_NE(perjantai, nullptr);
  ASSERT_NE(torstai, nullptr);
  ASSERT_NE(este, nullptr);
  TSijGridTunti* t = Tunti(5, 0);
  QByteArray sij = SijPlus(este, 5, 0, 0, 0);
  sij.replace(4, 4, SijTavut32(kevat->Idx()));
  ASSERT_EQ(FTalk->KouluRequest(K->KouluId(), QByteArray("SIJ+") + sij), "ok");
  VakriUpdateNow();
  ASSERT_EQ(K->FindPalkki(este->Idx())->Jakso(), kevat);
  ASSERT_EQ(K->FindPalkki(este->Idx())->Alkaa(), t->Alkaa());

  ASSERT_EQ(ValitseKaikki(), 2);
  W->MenuPaallKysy->SetChecked(false);
  QString tarkistus;
  FScript.ExpectModal(QString(), [&](TCustomForm& f) {
    auto& r = SijKysymys(f);
    tarkistus = r.Viesti->Text();
    if (r.No && r.No->Visible())
      r.No->Click();
    else
      r.Ok->Click();
    return r.ModalResult();
  });
  QString raportti;
  Kuittaa(QStringLiteral("Sijoituksen siirto jaksolta toiselle"), &raportti);
  W->PopupSiirraToiseenClick(Item("PopupSiirraSeuraavaan"));
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_FALSE(tarkistus.isEmpty());
  const std::vector<TFakeVakriRequest> r = Pyynnot("MOVE");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Payload.left(8), SijTavut32(4) + SijTavut32(torstai->Idx())) << "only Thursday's bar";
  EXPECT_TRUE(raportti.contains(QStringLiteral("onnistui")));
}

TEST_F(SijFormPalkit, ARefusedLockOrPeriodSystemMoveIsToldOnce) {
  AvaaSijoitetuin();
  ASSERT_GT(ValitseKaikki(), 0);
  FServer.SetReply("LOCK", "Sijoitus on lukittu toiselle");
  QString viesti;
  Kuittaa(QStringLiteral("Lukittu"), &viesti);
  W->PopUpLukittuClick(Item("PopUpLukittu"));
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(Pyynnot("LOCK").size(), 1u);
  EXPECT_EQ(viesti, QStringLiteral("Sijoitus on lukittu toiselle"));

  // The school year's weekly system is the one candidate.
  // Every chain's SVKO refused: one notice.
  const int ketjuja = ValitseKaikki();
  ASSERT_GE(ketjuja, 2);
  for (int i = 0; i < ketjuja; ++i) FKomennot->Vastaa("SVKO", "Jaksojarjestelma on lukittu");
  FScript.ExpectModal(QStringLiteral("ValitseOlioDialog"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TValitseOlioDialog&>(f);
    EXPECT_GT(d.FOliot->Count(), 0);
    // The reasons' list: landscape, its highlighted rows in 9 points.
    EXPECT_NE(d.FVirheLista, nullptr);
    if (d.FVirheLista) {
      EXPECT_EQ(d.FVirheLista->Orientation(), moLandscape);
      EXPECT_EQ(d.FVirheLista->HighLightFont()->Size(), 9);
    }
    d.ListaCtrl()->ChangeData(IntToVarRaw(1));
    EXPECT_EQ(d.SelectedOlio(), VakriOlio(d.FOliot->Items(0)));
    EXPECT_TRUE(d.Tallenna->Enabled());
    d.Tallenna->Click();
    return d.ModalResult();
  });
  Kuittaa(QStringLiteral("Siirrä toiseen jaksojärjestelmään"), nullptr);
  Kuittaa(QStringLiteral("Siirrä toiseen jaksojärjestelmään"), &viesti);
  W->PopUpSiirraViikoilleClick(Item("PopUpSiirraViikoille"));
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(static_cast<int>(Pyynnot("SVKO").size()), ketjuja);
  EXPECT_EQ(viesti, QStringLiteral("Jaksojarjestelma on lukittu"));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// A single chain without a placed bar (one emptied by a change) is offered
// the systems under the general name instead of failing.
TEST_F(SijFormPalkit, ASingleChainWithoutAPlacedBarIsOfferedUnderTheGeneralName) {
  Avaa();
  auto k = std::make_unique<TPalkkiKetju>();
  TSafeTList ketjut;
  ketjut.Add(k.get());
  FScript.ExpectModal(QStringLiteral("ValitseOlioDialog"), [](TCustomForm& f) {
    f.SetModalResult(mrCancel);
    return static_cast<int>(mrCancel);
  });
  EXPECT_EQ(W->ValitseKohdeJaksoJarj(K, &ketjut, W->Sijoittelu()->Jakso()), nullptr);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

TEST_F(SijFormPalkit, ARefusedMoveIntoTheCourseTrayIsToldOnce) {
  Avaa();
  // A teacher's placed lessons in a period that has a course tray.
  TPalkki* palkki = nullptr;
  TResurssi* ope = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !ope; ++i) {
    auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
    if (!p->IsSijoitus() || !p->IsOpetusta() || p->VirtualLink || !p->Jakso() || !p->MuutResurssit()) continue;
    bool tarjotin = false;
    for (int j = 0; j < K->Tarjottimet()->Count(); ++j)
      tarjotin = tarjotin || VakriOlioAs<TTarjotin>(K->Tarjottimet(), j)->Jakso() == p->Jakso();
    if (!tarjotin) continue;
    for (int j = 0; j < p->MuutResurssit()->Count() && !ope; ++j)
      if (VakriOlio(p->MuutResurssit()->Items(j))->Tyyppi() == vakrityyppi::Opettaja) {
        palkki = p;
        ope = static_cast<TResurssi*>(VakriOlio(p->MuutResurssit()->Items(j)));
      }
  }
  ASSERT_NE(ope, nullptr);
  W->OpenFromMini(ope);
  W->VaihdaJakso(palkki->Jakso());
  Application->ProcessMessages();
  ASSERT_EQ(W->Sijoittelu()->Jakso(), palkki->Jakso());
  const int n = ValitseKaikki();
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) FKomennot->Vastaa("TPAL", "Tarjotin on lukittu");
  Vastaa(QString(), true);
  QString viesti;
  Kuittaa(QStringLiteral("Siirrä jakson tarjottimeen"), &viesti);
  W->PopupTarjottimeenClick(Item("PopupTarjottimeen"));
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_GE(Pyynnot("TPAL").size(), 1u);
  EXPECT_EQ(viesti, QStringLiteral("Tarjotin on lukittu"));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

TEST_F(SijFormPalkit, CommandsWithNothingToDoAskAndSendNothing) {
  AvaaSijoitetuin();
  ASSERT_EQ(ValitseKaikki(), 2);
  // Two groups placed at different times are not combined, silently.
  W->PopupYhdistaClick(Item("PopupYhdista"));
  // A period without a course tray of its own: nothing asked.
  bool tarjotin = false;
  for (int j = 0; j < K->Tarjottimet()->Count(); ++j)
    tarjotin = tarjotin || VakriOlioAs<TTarjotin>(K->Tarjottimet(), j)->Jakso() == Syksy;
  if (!tarjotin) W->PopupTarjottimeenClick(Item("PopupTarjottimeen"));
  // One selected chain cannot be combined.
  W->Sijoittelu()->TyhjaaValinnat(true);
  W->PopupYhdistaClick(Item("PopupYhdista"));
  // Nothing selected: no lock, split or period-system move.
  W->PopUpLukittuClick(Item("PopUpLukittu"));
  W->PopupJaaKahteenClick(Item("PopupJaaKahteen"));
  W->PopUpSiirraViikoilleClick(Item("PopUpSiirraViikoille"));
  EXPECT_TRUE(FScript.Log().isEmpty()) << FScript.Log().join(QLatin1Char('\n')).toStdString();
  for (const char* k : {"PAL+", "TPAL", "LOCK", "PAO-", "SVKO"}) EXPECT_TRUE(Pyynnot(k).empty()) << k;
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

TEST_F(SijFormPalkit, ADroppedConnectionEndsTheSeriesAndTheReportIsStillShown) {
  AvaaSijoitetuin();
  ASSERT_GT(ValitseKaikki(), 0);
  W->MenuPaallKysy->SetChecked(true);
  FKomennot->Katkaise("MOVE");
  QString virhe;
  Kuittaa(QStringLiteral("Sijoituksen siirto jaksolta toiselle"), &virhe);
  W->PopupSiirraToiseenClick(Item("PopupSiirraSeuraavaan"));
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(virhe, QStringLiteral("Yhteys palvelimelle katkesi")) << "told once, no word of success";
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode()) << "the update timer runs again";
  EXPECT_EQ(W->Sijoittelu()->Jakso(), Syksy);
}

// ---- the period systems that keep a chain's dates

class SijJarjHaku : public ::testing::Test {
 protected:
  void SetUp() override {
    K = std::make_unique<TVakriKoulu>();
    Jaksot = K->CreateJaksoJarj(QStringLiteral("Lukuvuoden jaksot"));
    // The chain's period: weeks 10 to 13 of 2027.
    Jakso = K->CreateJakso(Jaksot, QStringLiteral("4. jakso"), Ma(10), Ma(13) + 4);
    Viikot = K->CreateJaksoJarj(QStringLiteral("Kevään viikot"));
    for (int v = 8; v <= 15; ++v) K->CreateJakso(Viikot, QStringLiteral("Viikko %1").arg(v), Ma(v), Ma(v) + 4);
    Kaudet = K->CreateJaksoJarj(QStringLiteral("Lukukaudet"));
    Kevat = K->CreateJakso(Kaudet, QStringLiteral("Kevätlukukausi"), Ma(2), Ma(22) + 4);
  }
  // Monday of the week of 2027.
  static int32_t Ma(int Viikko) {
    return static_cast<int32_t>(EncodeDate(2027, 1, 4)) + 7 * (Viikko - 1);
  }
  static TSijForm::TSiirrettavaKetju Maanantait(TJakso* J, int Eka, int Vika) {
    TSijForm::TSiirrettavaKetju c;
    c.Jakso = J;
    c.Paiva = 1;
    for (int v = Eka; v <= Vika; ++v) c.Paivat.push_back(Ma(v));
    return c;
  }
  std::unique_ptr<TVakriKoulu> K;
  TJaksoJarj *Jaksot = nullptr, *Viikot = nullptr, *Kaudet = nullptr;
  TJakso *Jakso = nullptr, *Kevat = nullptr;
};

TEST_F(SijJarjHaku, TheWeeklySystemIsOfferedAndTheTermRefusedWithItsMissingMondays) {
  TMessageList virheet;
  const auto sopivat = TSijForm::SopivatJaksoJarjestelmat(K.get(), {Maanantait(Jakso, 10, 13)}, Jakso, &virheet);
  ASSERT_EQ(sopivat, std::vector<TJaksoJarj*>{Viikot});
  // One reason and its dates: the term's Mondays of weeks 2-9 and 14-22.
  ASSERT_EQ(virheet.ErrorCount(), 2);
  EXPECT_EQ(virheet.Row(0).value(0),
            QStringLiteral("Seuraavia jakson päiviä ei löytynyt ryhmältä: Lukukaudet (Kevätlukukausi)."));
  TPvmArray puuttuvat;
  for (int v = 2; v <= 22; ++v)
    if (v < 10 || v > 13) puuttuvat.push_back(Ma(v));
  EXPECT_EQ(virheet.Row(1).value(0), TSijForm::PuuttuvatPaivatTeksti(puuttuvat));
  EXPECT_TRUE(virheet.Row(1).value(0).startsWith(QStringLiteral("11.01.2027, 18.01.2027")));

  // A second chain reaching past the weekly system: no system suits both,
  // and the weekly system's reason names the dates it lacks.
  TMessageList virheet2;
  const auto kaksi = TSijForm::SopivatJaksoJarjestelmat(
      K.get(), {Maanantait(Jakso, 10, 13), Maanantait(Jakso, 14, 17)}, Jakso, &virheet2);
  EXPECT_TRUE(kaksi.empty());
  bool viikot = false;
  for (int i = 0; i < virheet2.ErrorCount(); ++i)
    viikot = viikot || virheet2.Row(i).value(0) ==
                           QStringLiteral("Seuraavia ryhmän päiviä ei löytynyt jaksojärjestelmästä: Kevään viikot.");
  EXPECT_TRUE(viikot);

  // A chain outside the grid's period tests only the grid period's system.
  TMessageList virheet3;
  EXPECT_EQ(TSijForm::SopivatJaksoJarjestelmat(K.get(), {Maanantait(Kevat, 10, 13)}, Jakso, &virheet3),
            std::vector<TJaksoJarj*>{Jaksot});
}

TEST_F(SijJarjHaku, ThirtyMissingDatesComeInLinesOfFourteenFourteenAndTwo) {
  TPvmArray paivat;
  for (int i = 0; i < 30; ++i) paivat.push_back(Ma(2) + i);
  const QString t = TSijForm::PuuttuvatPaivatTeksti(paivat);
  EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n")));
  QStringList rivit = t.split(QStringLiteral("\r\n"));
  ASSERT_EQ(rivit.size(), 4);
  EXPECT_TRUE(rivit[3].isEmpty());
  EXPECT_EQ(rivit[0].count(QStringLiteral(".2027")), 14);
  EXPECT_TRUE(rivit[0].endsWith(QLatin1Char(',')));
  EXPECT_EQ(rivit[1].count(QStringLiteral(".2027")), 14);
  EXPECT_EQ(rivit[2], QStringLiteral("08.02.2027, 09.02.2027"));
  EXPECT_TRUE(rivit[0].startsWith(QStringLiteral("11.01.2027, 12.01.2027, ")));
}

}  // namespace

namespace {

// The lunch-shifts window opens for a lesson with an alternative start,
// chosen from the template's such lessons, always on day 1.
TEST_F(SijFormPalkit, AlternativeStartsOpenTheLunchShiftsWindowForTheChosenLesson) {
  Avaa();
  TSijGrid* grid = W->Sijoittelu()->Grid();
  ASSERT_NE(grid, nullptr);
  std::unique_ptr<TSafeTList> vaihtoehtoiset = grid->GetVaihtoEhtoisetTunnit();
  ASSERT_GE(vaihtoehtoiset->Count(), 1) << "the demo template has a lesson with an alternative start";
  const int n = vaihtoehtoiset->Count();
  auto* toinen = static_cast<TSijGridTunti*>(vaihtoehtoiset->Items(n - 1));
  // Several are offered for a choice; one opens at once.
  QString kysymys;
  if (n > 1)
    FScript.ExpectModal(QStringLiteral("Vaihtoehtoiset alkamisajat"), [&](TCustomForm& F) {
      auto* r = dynamic_cast<TOptionRequForm*>(&F);
      EXPECT_NE(r, nullptr);
      if (!r) return static_cast<int>(mrCancel);
      kysymys = r->Viesti->Text();
      EXPECT_EQ(r->BoxCount(), n);
      dynamic_cast<TRadioButton*>(r->Box(n - 1))->SetChecked(true);
      return static_cast<int>(mrYes);
    });
  TSijGridTunti* avattu = nullptr;
  int32_t paiva = 0;
  FScript.ExpectModal(QStringLiteral("Vaihtoehtoiset alkamisajat: "), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TVakriRuokavuorotForm&>(F);
    avattu = f.Tunti();
    paiva = f.Paiva();
    EXPECT_EQ(f.Tag(), 7);
    return static_cast<int>(mrCancel);
  });
  Item("PopupAlkamisAjat")->Click();
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  if (n > 1) {
    EXPECT_EQ(kysymys, QStringLiteral("Valitse tunti, jonka vaihtoehtoiset ajat avataan muokattavaksi:"));
  }
  EXPECT_EQ(avattu, toinen);
  EXPECT_EQ(paiva, 1);

  // A lesson without an alternative start opens nothing.
  std::unique_ptr<TSafeTList> kaikki = grid->GetTunnit(0, 24 * 60, 0);
  for (int i = 0; i < kaikki->Count(); ++i) {
    auto* t = static_cast<TSijGridTunti*>(kaikki->Items(i));
    if (t->AltTunti()) continue;
    W->PopupRuokatuntiClick(t);
    break;
  }
  EXPECT_TRUE(FScript.Done());
}

// The registry commands: Ctrl+E in the grid opens the selected placements'
// courses in the registry, as "Avaa kurssi Selkarissa..." does, and the
// popup offers that item only when the user's registry session may open
// the course register.
class SijFormRekisteri : public SijFormPalkit {
 protected:
  void SetUp() override {
    SijFormPalkit::SetUp();
    if (HasFatalFailure()) return;
    savetest::UseRegisters(FKannat, {"Kurssit", "PkHenk"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    FVanhatKannat = ClientKannat();
    SetClientKannat(&FKannat);
    FPalvelut.OnPaaRuutuOn = [] { return true; };
    FPalvelut.OnAvaaSelkarsessa = [this](TKanta* K, const QString& Nrot, const QString&, const QString&) {
      Avatut.push_back(K->Nimi() + QLatin1Char(':') + Nrot);
    };
  }
  void TearDown() override {
    SetSelkarTalk(nullptr);
    SetClientKannat(FVanhatKannat);
    SijFormPalkit::TearDown();
  }
  // The captions of the popup opened by a right press on the placed
  // lesson of the day's first lesson.
  QStringList Valikko(int Paiva) {
    TSijCtrl* g = W->Sijoittelu();
    TSijGridTunti* t = Tunti(Paiva, 0);
    const QPoint kohta(g->PaivaX(Paiva) + g->PaivaLeveys() / 2, g->MinuuttiY(t->Alkaa() + t->Kesto() / 2));
    QTest::mousePress(realinput::WindowOf(g->Widget()), Qt::RightButton, {}, realinput::InWindow(g->Widget(), kohta));
    QTest::mouseRelease(realinput::WindowOf(g->Widget()), Qt::RightButton, {}, realinput::InWindow(g->Widget(), kohta));
    Application->ProcessMessages();
    QStringList nakyvat;
    if (QMenu* m = W->LukkariPopup->OpenMenu()) {
      for (QAction* a : m->actions())
        if (a->isVisible()) nakyvat << a->text().remove(QLatin1Char('&'));
      m->close();
    }
    return nakyvat;
  }
  TClientKannat FKannat;
  TClientKannat* FVanhatKannat = nullptr;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
  std::vector<QString> Avatut;
};

TEST_F(SijFormRekisteri, CtrlEOpensTheSelectedCoursesAndThePopupHidesWhatCannotOpen) {
  AvaaSijoitetuin();
  // The two placed lessons' courses as registry cards 101 and 102.
  ASSERT_EQ(ValitseKaikki(), 2);
  {
    std::unique_ptr<TSafeTList> ketjut = W->Sijoittelu()->GetValitutSijOliot(true);
    for (int i = 0; i < ketjut->Count(); ++i) {
      TPalkki* p = static_cast<TPalkkiKetju*>(ketjut->Items(i))->SijPalkki();
      ASSERT_TRUE(p && p->Ryhma() && p->Ryhma()->Kurssi());
      ASSERT_TRUE(p->Ryhma()->Kurssi()->SetKurssiNumerotStr(QString::number(101 + i), false));
    }
  }
  W->Sijoittelu()->TyhjaaValinnat(false);
  const QString kurssi = QStringLiteral("Avaa kurssi Selkarissa...");
  // Without a registry session the popup has no registry items.
  const QStringList ilman = Valikko(5);
  ASSERT_FALSE(ilman.isEmpty()) << "the popup opened";
  EXPECT_FALSE(ilman.contains(kurssi));

  // A session whose user may not open the course register: still none.
  SetSelkarTalk(FSelkar.get());
  ASSERT_FALSE(FSelkar->Oikeudet()->KannanAvausSallittu(QStringLiteral("Kurssit")));
  EXPECT_FALSE(Valikko(5).contains(kurssi));

  ASSERT_EQ(ValitseKaikki(), 2);
  QTest::keyClick(W->Sijoittelu()->Widget(), Qt::Key_E, Qt::ControlModifier);
  Application->ProcessMessages();
  ASSERT_EQ(Avatut.size(), 1u);
  QStringList nrot = Avatut[0].mid(8).split(QLatin1Char(','));
  nrot.sort();
  EXPECT_EQ(Avatut[0].left(8), QStringLiteral("Kurssit:"));
  EXPECT_EQ(nrot, QStringList({QStringLiteral("101"), QStringLiteral("102")}));
}

}  // namespace

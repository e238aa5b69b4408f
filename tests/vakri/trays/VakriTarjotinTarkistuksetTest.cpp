#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <QWidget>

#include "Utils/murto.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "platform/ActnList.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Answers the tray-action dialog: Optio (1 or 2, 0 keeps the preset), the
// rows to select (-1 keeps the dialog's own), Tallenna or Peruuta.
void TarjotinToiminto(TInteractionScript& Script, const QString& Otsikko, int Optio, std::vector<int> Rivit,
                      bool Tallenna, bool* Optio2Valmiina = nullptr) {
  Script.ExpectModal(Otsikko, [=](TCustomForm& f) {
    auto* d = dynamic_cast<TTarjotinTarkitusDlg*>(&f);
    EXPECT_NE(d, nullptr);
    if (!d) return 2;
    if (Optio2Valmiina) *Optio2Valmiina = d->Optio2->Checked();
    if (Optio == 1) d->Optio1->SetChecked(true);
    if (Optio == 2) d->Optio2->SetChecked(true);
    if (!Rivit.empty() && Rivit.front() >= 0) {
      d->Valikko->ClearSelection();
      for (int r : Rivit) {
        if (d->Valikko->MultiSelect()) d->Valikko->SetSelected(r, true);
        d->Valikko->SetItemIndex(r);
      }
    }
    (Tallenna ? d->Tallenna : d->Peruuta)->Click();
    return d->ModalResult();
  });
}

// Answers a one-line text question.
void Kirjoita(TInteractionScript& Script, const QString& Otsikko, const QString& Teksti, QString* Naytetty = nullptr) {
  Script.ExpectModal(Otsikko, [=](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    if (Naytetty) *Naytetty = q.Rivi->Text();
    q.Rivi->SetText(Teksti);
    q.Ok->Click();
    return q.ModalResult();
  });
}

}  // namespace

class VakriTarjotinTarkistuksetTest : public TarjotinPalvelinTesti {
 protected:
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    FVanhaAjastin = SetVakriUpdateTimer(&FAjastin);
    FAjastin.SetEnabled(false);
    ViimeisinTarjotinValinta() = 7;
    Tarjotin = K()->CreateTarjotin(QStringLiteral("Syksyn tarjotin"));
    for (int i = 0; i < 3; ++i) {
      TRyhma* g = Oma().Ryhma(QStringLiteral("G%1").arg(i), {Opp(2 * i), Opp(2 * i + 1)});
      Palkit.push_back(Oma().Palkki(g, {FKoulut->Ope[i]}));
    }
    K()->HandleChanges();
    FServer.ClearRequests();
  }
  void TearDown() override {
    EXPECT_FALSE(FAjastin.SilentMode());
    SetVakriUpdateTimer(FVanhaAjastin);
    TarjotinPalvelinTesti::TearDown();
  }
  static void Aseta(TSafeTList& l, std::initializer_list<TPalkki*> P) {
    l.Clear();
    for (TPalkki* p : P) l.Add(VakriItem(p));
  }
  static QByteArray I16(int v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF)); }

  TVakriUpdateTimer FAjastin;
  TVakriUpdateTimer* FVanhaAjastin = nullptr;
  TTarjotin* Tarjotin = nullptr;
  std::vector<TPalkki*> Palkit;
};

TEST_F(VakriTarjotinTarkistuksetTest, WithoutCandidatesNoDialogAndSix) {
  EXPECT_EQ(KysyTarjotinToiminto(K(), 1, nullptr), 6);
  TSafeTList tyhja;
  EXPECT_EQ(KysyTarjotinToiminto(K(), 2, &tyhja), 6);
}

TEST_F(VakriTarjotinTarkistuksetTest, TheDialogKeepsTheChosenBarsAndRemembersTheOption) {
  // The first dialog opens on the first option (7 at start): choosing the
  // second with its one candidate selects it and saving keeps it.
  TSafeTList l;
  Aseta(l, {Palkit[1]});
  bool optio2 = true;
  FScript.ExpectModal(QStringLiteral("Ryhmän sijoittaminen"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TTarjotinTarkitusDlg&>(f);
    optio2 = d.Optio2->Checked();
    EXPECT_FALSE(d.Valikko->Enabled());
    d.Optio2->SetChecked(true);
    EXPECT_EQ(d.Valikko->ItemIndex(), 0);
    EXPECT_TRUE(d.Tallenna->Enabled());
    EXPECT_TRUE(d.Save->Execute());
    return d.ModalResult();
  });
  EXPECT_EQ(KysyTarjotinToiminto(K(), 1, &l), 6);
  EXPECT_FALSE(optio2);
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(ViimeisinTarjotinValinta(), 6);

  // The next opens on the second option; with no row chosen Tallenna is off.
  TSafeTList kaksi;
  Aseta(kaksi, {Palkit[2], Palkit[0]});
  FScript.ExpectModal(QStringLiteral("Ryhmän sijoittaminen"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TTarjotinTarkitusDlg&>(f);
    optio2 = d.Optio2->Checked();
    EXPECT_FALSE(d.Tallenna->Enabled());
    d.Optio1->SetChecked(true);
    EXPECT_TRUE(d.Tallenna->Enabled());
    d.Tallenna->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(KysyTarjotinToiminto(K(), 1, &kaksi), 7);
  EXPECT_TRUE(optio2);
  EXPECT_EQ(kaksi.Count(), 0);
  EXPECT_EQ(ViimeisinTarjotinValinta(), 7);

  // Cancel leaves the remembered option; the list keeps the rows chosen
  // when the dialog closed, as after a save.
  TSafeTList kolme;
  Aseta(kolme, {Palkit[0], Palkit[1], Palkit[2]});
  TarjotinToiminto(FScript, QStringLiteral("Sijoituksen poisto"), 2, {1}, false);
  EXPECT_EQ(KysyTarjotinToiminto(K(), 2, &kolme), 2);
  ASSERT_EQ(kolme.Count(), 1);
  EXPECT_EQ(VakriOlio(kolme.Items(0)), Palkit[1]);
  EXPECT_EQ(ViimeisinTarjotinValinta(), 7);

  // Several chosen in mode 2: the others leave the list, sorted by caption.
  Aseta(kolme, {Palkit[0], Palkit[1], Palkit[2]});
  TarjotinToiminto(FScript, QStringLiteral("Sijoituksen poisto"), 2, {0, 2}, true);
  EXPECT_EQ(KysyTarjotinToiminto(K(), 2, &kolme), 6);
  ASSERT_EQ(kolme.Count(), 2);
  EXPECT_EQ(VakriOlio(kolme.Items(0)), Palkit[0]);
  EXPECT_EQ(VakriOlio(kolme.Items(1)), Palkit[2]);
}

TEST_F(VakriTarjotinTarkistuksetTest, ItemTextsByMode) {
  TTarjotinTarkitusDlg d;
  d.SetKoulu(K());
  Palkit[0]->SetJakso(nullptr);
  d.SetMoodi(2);
  EXPECT_EQ(d.ItemText(Palkit[0]), Palkit[0]->SingleCaption());
  d.SetMoodi(4);
  // Not placed and not in a tray: an empty time, the caption, no classes
  // of the bar's own, two students.
  const QString t = d.ItemText(Palkit[0]);
  EXPECT_TRUE(t.startsWith(QStringLiteral(": ") + Palkit[0]->SingleCaption())) << t.toStdString();
  EXPECT_TRUE(t.endsWith(QStringLiteral(" 2 opiskelijaa"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("()")));
}

// Rendered at 96 dpi in the four modes: the options 20 pixels apart at the
// top of the box (the second alone at 14 in mode 4), the list 18 below the
// second, 8 above the box's bottom; a selected row in the "Ryhmävalinta"
// colour.
TEST_F(VakriTarjotinTarkistuksetTest, RendersTheFourModes) {
  const char* otsikot[] = {"Ryhmän sijoittaminen", "Sijoituksen poisto", "Ryhmän sijoittaminen", "Sijoituksen poisto"};
  for (uint8_t moodi = 1; moodi <= 4; ++moodi) {
    SCOPED_TRACE(moodi);
    ViimeisinTarjotinValinta() = 6;
    TSafeTList l;
  Aseta(l, {Palkit[0], Palkit[1], Palkit[2]});
    QImage kuva;
    FScript.ExpectModal(QString::fromUtf8(otsikot[moodi - 1]), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TTarjotinTarkitusDlg&>(f);
      EXPECT_EQ(d.Tag(), 7);
      EXPECT_EQ(d.Optio1->Visible(), moodi != 4);
      EXPECT_TRUE(d.Optio2->Checked());
      EXPECT_EQ(d.Valikko->MultiSelect(), moodi == 2 || moodi == 4);
      if (moodi != 4) {
        EXPECT_EQ(d.Optio1->Top(), 14);
        EXPECT_EQ(d.Optio2->Top(), 34);
      } else {
        EXPECT_EQ(d.Optio2->Top(), 14);
      }
      EXPECT_EQ(d.Valikko->Top(), d.Optio2->Top() + 18);
      EXPECT_EQ(d.Valikko->Top() + d.Valikko->Height(), d.Alue->ClientHeight() - 8);
      EXPECT_EQ(d.Valikko->Count(), 3);
      d.Valikko->SetItemIndex(0);
      if (d.Valikko->MultiSelect()) d.Valikko->SetSelected(0, true);
      Application->ProcessMessages();
      kuva = f.Widget()->grab().toImage();
      // The selected row's band in the colour, one row high, across the list.
      const TColor vari = ColorToRGB(VakriVarit().clRyhValinta);
      int vareja = 0, ylin = kuva.height(), alin = -1;
      for (int y = 0; y < kuva.height(); ++y)
        for (int x = 0; x < kuva.width(); ++x) {
          const QRgb px = kuva.pixel(x, y);
          if (std::abs(qRed(px) - static_cast<int>(vari & 0xFF)) < 8 &&
              std::abs(qGreen(px) - static_cast<int>((vari >> 8) & 0xFF)) < 8 &&
              std::abs(qBlue(px) - static_cast<int>((vari >> 16) & 0xFF)) < 8) {
            ++vareja;
            ylin = std::min(ylin, y);
            alin = std::max(alin, y);
          }
        }
      EXPECT_GT(vareja, 200 * 10);
      EXPECT_LE(alin - ylin, d.Valikko->ItemHeight() + 2);
      d.Peruuta->Click();
      return d.ModalResult();
    });
    EXPECT_EQ(KysyTarjotinToiminto(K(), moodi, &l), 2);
    ASSERT_FALSE(kuva.isNull());
    EXPECT_TRUE(kuva.save(TarjotinKuvaPolku(QStringLiteral("tarjotintoiminto_%1.png").arg(moodi))));
  }
}

TEST_F(VakriTarjotinTarkistuksetTest, JoinIntoATrayBarDirectlyOrAmongCandidates) {
  // Without candidates the join goes straight into EmoPalkki.
  EXPECT_EQ(LisaaTarjotinPalkkiin(K(), Tarjotin, Palkit[1], Palkit[0], nullptr, 3, true, nullptr), 6);
  auto tpal = Pyynnot("TPAL");
  ASSERT_EQ(tpal.size(), 1u);
  EXPECT_EQ(tpal[0].Payload, U32(Tarjotin->Idx()) + U32(Palkit[1]->Idx()) + U32(Palkit[0]->Idx()) + U32(0) + I16(3) +
                                 L16(QByteArray()));
  // An empty candidate list: nothing, 6.
  TSafeTList tyhja;
  EXPECT_EQ(LisaaTarjotinPalkkiin(K(), Tarjotin, Palkit[1], nullptr, nullptr, 0, true, &tyhja), 6);
  // The first option sends the caller on to place the group: 7, nothing sent.
  TSafeTList ehdokkaat;
  Aseta(ehdokkaat, {Palkit[2], Palkit[0]});
  TarjotinToiminto(FScript, QStringLiteral("Ryhmän sijoittaminen"), 1, {}, true);
  EXPECT_EQ(LisaaTarjotinPalkkiin(K(), Tarjotin, Palkit[1], nullptr, nullptr, 0, true, &ehdokkaat), 7);
  EXPECT_EQ(Pyynnot("TPAL").size(), 1u);
  // The candidate chosen becomes the tray bar.
  Aseta(ehdokkaat, {Palkit[2], Palkit[0]});
  TarjotinToiminto(FScript, QStringLiteral("Ryhmän sijoittaminen"), 2, {1}, true);
  EXPECT_EQ(LisaaTarjotinPalkkiin(K(), Tarjotin, Palkit[1], nullptr, nullptr, 0, true, &ehdokkaat), 6);
  tpal = Pyynnot("TPAL");
  ASSERT_EQ(tpal.size(), 2u);
  EXPECT_EQ(tpal[1].Payload.mid(8, 4), U32(Palkit[2]->Idx()));
}

// A student in both groups: refused as a double booking (without asking)
// in an ordinary tray, joined without the question in a study-unit tray.
TEST_F(VakriTarjotinTarkistuksetTest, AStudyUnitTraySkipsTheDoubleBookingCheck) {
  TRyhma* g = Oma().Ryhma(QStringLiteral("GX"), {Opp(0)});
  TPalkki* p = Oma().Palkki(g, {FKoulut->Ope[3]});
  K()->HandleChanges();
  TarjotinVastaa(FScript, QStringLiteral("Päällekkäisyyksiä"), TTarjotinNappi::Ok);
  EXPECT_EQ(LisaaTarjotinPalkkiin(K(), Tarjotin, p, Palkit[0], nullptr, 0, false, nullptr), 2);
  EXPECT_TRUE(Pyynnot("TPAL").empty());
  Tarjotin->SetOpintojaksoTarjotin(true);
  EXPECT_EQ(LisaaTarjotinPalkkiin(K(), Tarjotin, p, Palkit[0], nullptr, 0, false, nullptr), 6);
  EXPECT_EQ(Pyynnot("TPAL").size(), 1u);
}

// A refused request is told with the server's text and is never "done":
// a refused join gives 2 (7 would send the caller on to place the group
// itself); a refused student bar gives 7, the "not made" of its callers.
TEST_F(VakriTarjotinTarkistuksetTest, RefusalsAreToldAndNeverDone) {
  TTarjotinKysymys k;
  FKomennot.Vastaa("TPAL", "Tarjotin on lukittu");
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &k);
  EXPECT_EQ(LisaaTarjotinPalkkiin(K(), Tarjotin, Palkit[1], Palkit[0], nullptr, 0, true, nullptr), 2);
  EXPECT_EQ(k.Viesti, QStringLiteral("Tarjotin on lukittu"));

  FKomennot.Vastaa("PALT", "Ei onnistu");
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok);
  EXPECT_EQ(SiirraToiseenTarjottimeen(K(), Tarjotin, Palkit[0]), 2);

  FKomennot.Vastaa("OPPA", "Ei onnistu");
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok);
  EXPECT_EQ(LisaaOppilasKohtainenPalkki(K(), Opp(0), Oma().Syksy, Palkit[0], 1, 600, 60, QByteArray(), true, nullptr),
            7);

  FKomennot.Vastaa("OPPD", "Ei onnistu");
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok);
  EXPECT_EQ(PoistaOppilasKohtaisetPalkit(K(), Opp(0), Palkit[0], nullptr), 2);
}

// A refused bar does not stop a series: every bar of it is sent (in list
// order, by its index), the refusals are told once at the end, the series
// counts as not done and the timer's silence is left.
TEST_F(VakriTarjotinTarkistuksetTest, ASeriesSendsEveryBarAndTellsItsRefusalsOnce) {
  Palkit[0]->SetJakso(nullptr);
  Palkit[1]->SetJakso(nullptr);
  K()->HandleChanges();
  // The questions before the series, then the series itself.
  struct Tapaus {
    const char* Komento;
    std::function<void()> Kysymykset;
    std::function<int(TSafeTList*)> Aja;
    int EiTehty;
  } tapaukset[] = {
      {"DELP", [&] { TarjotinToiminto(FScript, QStringLiteral("Sijoituksen poisto"), 2, {0, 1}, true); },
       [&](TSafeTList* l) { return PoistaTarjotinPalkista(K(), nullptr, 1, l); }, 2},
      {"OPPD", [&] { TarjotinToiminto(FScript, QStringLiteral("Sijoituksen poisto"), 0, {0, 1}, true); },
       [&](TSafeTList* l) { return PoistaOppilasKohtaisetPalkit(K(), Opp(0), nullptr, l); }, 2},
      {"PALJ",
       [&] {
         TarjotinVastaa(FScript, QStringLiteral("Jaksottamattoman tuntimäärän poisto"), TTarjotinNappi::Kylla);
       },
       [&](TSafeTList* l) { return static_cast<int>(PoistaJaksottamattomat(K(), l)); }, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Komento);
    FServer.ClearRequests();
    TSafeTList l;
    Aseta(l, {Palkit[0], Palkit[1]});
    FKomennot.Vastaa(t.Komento, "Palkki on lukittu");
    FKomennot.Vastaa(t.Komento, "ok");
    t.Kysymykset();
    TTarjotinKysymys k;
    TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &k);
    EXPECT_EQ(t.Aja(&l), t.EiTehty);
    const auto pyynnot = Pyynnot(t.Komento);
    ASSERT_EQ(pyynnot.size(), 2u);
    EXPECT_EQ(pyynnot[0].Payload.left(4), U32(Palkit[0]->Idx()));
    EXPECT_EQ(pyynnot[1].Payload.left(4), U32(Palkit[1]->Idx()));
    EXPECT_EQ(k.Viesti, QStringLiteral("Palkki on lukittu"));
    EXPECT_FALSE(FAjastin.SilentMode());
    EXPECT_TRUE(FScript.Done()) << qPrintable(FScript.Report());
  }
}

TEST_F(VakriTarjotinTarkistuksetTest, TheRequestsOfTheOtherOperations) {
  // Out of a tray bar, one bar: DELP with its kind.
  EXPECT_EQ(PoistaTarjotinPalkista(K(), Palkit[0], 2, nullptr), 6);
  auto delp = Pyynnot("DELP");
  ASSERT_EQ(delp.size(), 1u);
  EXPECT_EQ(delp[0].Payload, U32(Palkit[0]->Idx()) + I16(2));
  // Another tray.
  EXPECT_EQ(SiirraToiseenTarjottimeen(K(), Tarjotin, Palkit[1]), 6);
  ASSERT_EQ(Pyynnot("PALT").size(), 1u);
  EXPECT_EQ(Pyynnot("PALT")[0].Payload, U32(Palkit[1]->Idx()) + U32(Tarjotin->Idx()));
  // A student's own bar from the old bar at once (no groups to choose).
  EXPECT_EQ(LisaaOppilasKohtainenPalkki(K(), Opp(0), Oma().Syksy, Palkit[0], 1, 600, 60, QByteArray(), true, nullptr),
            6);
  auto oppa = Pyynnot("OPPA");
  ASSERT_EQ(oppa.size(), 1u);
  EXPECT_EQ(oppa[0].Payload.left(16),
            U32(Palkit[0]->Idx()) + U32(0) + U32(Opp(0)->Idx()) + U32(Oma().Syksy->Idx()));
  EXPECT_EQ(oppa[0].Payload.mid(16, 6), I16(60) + I16(1) + I16(600));
  // Nothing to place: nothing sent.
  EXPECT_EQ(LisaaOppilasKohtainenPalkki(K(), Opp(0), Oma().Syksy, Palkit[0], 1, 600, 0, QByteArray(), true, nullptr),
            6);
  EXPECT_EQ(Pyynnot("OPPA").size(), 1u);
  // Detaching the student from the groups chosen, silenced as a series.
  TSafeTList ryhmat;
  Aseta(ryhmat, {Palkit[1], Palkit[2]});
  TarjotinToiminto(FScript, QStringLiteral("Sijoituksen poisto"), 0, {0, 1}, true);
  EXPECT_EQ(PoistaOppilasKohtaisetPalkit(K(), Opp(0), nullptr, &ryhmat), 6);
  auto oppd = Pyynnot("OPPD");
  ASSERT_EQ(oppd.size(), 2u);
  EXPECT_EQ(oppd[0].Payload, U32(Palkit[1]->Idx()) + U32(Opp(0)->Idx()));
}

TEST_F(VakriTarjotinTarkistuksetTest, DetachingHoursAsksAgainUntilTheAmountFits) {
  Palkit[0]->SetVvt(MakeMurto(3, 1, true));
  Palkit[1]->SetVvt(MakeMurto(2, 1, true));
  TSafeTList l;
  Aseta(l, {Palkit[0], Palkit[1]});
  QString naytetty;
  Kirjoita(FScript, QStringLiteral("Montako tuntia irrotetaan?"), QStringLiteral("2,5"), &naytetty);
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Virheellinen kesto"), TTarjotinNappi::Ok, -1, &k);
  Kirjoita(FScript, QStringLiteral("Montako tuntia irrotetaan?"), QStringLiteral("2"));
  EXPECT_TRUE(IrrotaTunteja(K(), &l, Oma().Syksy, Oma().JJ, TKestoMoodi()));
  EXPECT_EQ(naytetty, QStringLiteral("2"));
  EXPECT_EQ(k.Viesti, QStringLiteral("Et voi irrottaa kestoa 2,50, koska jakson palkin kesto on 2."));
  auto splt = Pyynnot("SPLt");
  ASSERT_EQ(splt.size(), 1u);
  EXPECT_EQ(splt[0].Payload, MurtoToRaw(MakeMurto(2, 1, true)) + L16(OlioListaIdxBuf(&l)));
}

TEST_F(VakriTarjotinTarkistuksetTest, ChangingTheDurationOnlyWhenItChanges) {
  TSafeTList l;
  Aseta(l, {Palkit[0]});
  Kirjoita(FScript, QStringLiteral("Anna ryhmän uusi kesto"), QStringLiteral("1"));
  EXPECT_FALSE(MuutaRyhmanKesto(K(), &l, Oma().Syksy, Oma().JJ, TKestoMoodi()));
  Kirjoita(FScript, QStringLiteral("Anna ryhmän uusi kesto"), QStringLiteral("1 1/2"));
  EXPECT_TRUE(MuutaRyhmanKesto(K(), &l, Oma().Syksy, Oma().JJ, TKestoMoodi()));
  auto palk = Pyynnot("PALK");
  ASSERT_EQ(palk.size(), 1u);
  EXPECT_EQ(palk[0].Payload, MurtoToRaw(MakeMurto(3, 2, true)) + L16(U32(Palkit[0]->Idx())) + L16("0"));
}

TEST_F(VakriTarjotinTarkistuksetTest, DeletingUnallocatedHours) {
  // All allocated: they leave the list, nothing is asked or sent.
  TSafeTList l;
  Aseta(l, {Palkit[0], Palkit[1]});
  EXPECT_TRUE(PoistaJaksottamattomat(K(), &l));
  EXPECT_EQ(l.Count(), 0);
  EXPECT_TRUE(Pyynnot("PALJ").empty());

  // Two unallocated bars of the group G1 (all its hours) and an allocated
  // one: the warning about whole groups, then one request per bar.
  TPalkki* toinen = Oma().Palkki(Palkit[1]->Ryhma(), {});
  Palkit[1]->SetJakso(nullptr);
  toinen->SetJakso(nullptr);
  K()->HandleChanges();
  Aseta(l, {Palkit[0], Palkit[1], toinen});
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Jaksottamattoman tuntimäärän poisto"), TTarjotinNappi::Ei, -1, &k);
  EXPECT_FALSE(PoistaJaksottamattomat(K(), &l));
  EXPECT_TRUE(k.Viesti.startsWith(QStringLiteral("Haluatko varmasti poistaa jaksottamattomat tunnit? (2 kpl)")));
  EXPECT_TRUE(k.Viesti.endsWith(QStringLiteral("joten nämä ryhmät poistetaan kokonaan. (1 kpl)")));
  EXPECT_TRUE(Pyynnot("PALJ").empty());
  TarjotinVastaa(FScript, QStringLiteral("Jaksottamattoman tuntimäärän poisto"), TTarjotinNappi::Kylla);
  EXPECT_TRUE(PoistaJaksottamattomat(K(), &l));
  auto palj = Pyynnot("PALJ");
  ASSERT_EQ(palj.size(), 2u);
  EXPECT_EQ(palj[0].Payload, U32(Palkit[1]->Idx()) + U32(0) + MurtoToRaw(MakeMurto(0, 1, false)) + L16("0"));
}

TEST_F(VakriTarjotinTarkistuksetTest, CancellingTheSplitDialogSendsNothing) {
  TSafeTList l;
  Aseta(l, {Palkit[0], Palkit[1]});
  // The chain's students are offered; cancelled: no buffers, nothing sent.
  FScript.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TCustomRyhCtrlForm&>(F);
    EXPECT_GT(f.Lista()->Oliot()->Count(), 1);
    return mrCancel;
  });
  EXPECT_FALSE(JaaKahteen(K(), &l));
  EXPECT_TRUE(Pyynnot("PAO-").empty());
}

TEST_F(VakriTarjotinTarkistuksetTest, SplittingTwoBarsSendsTheChosenStudentsForEach) {
  TSafeTList l;
  Aseta(l, {Palkit[0], Palkit[1]});
  // The first listed student goes to the second group of each bar, the
  // groups named A and B.
  TObject* valittu = nullptr;
  FScript.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [&valittu](TCustomForm& F) {
    auto& f = dynamic_cast<TCustomRyhCtrlForm&>(F);
    EXPECT_GT(f.Lista()->Oliot()->Count(), 1);
    if (f.Lista()->Oliot()->Count() == 0) return mrCancel;
    TSafeTList v;
    valittu = static_cast<TObject*>(f.Lista()->Oliot()->Items(0));
    v.Add(f.Lista()->Oliot()->Items(0));
    f.Lista()->SetValitutOliot(&v);
    f.RyhmaJakoNumeroi->SetChecked(true);
    f.RyhmaTunnus1->SetText(QStringLiteral("A"));
    f.RyhmaTunnus2->SetText(QStringLiteral("B"));
    f.OK->Click();
    return f.ModalResult() == mrNone ? mrNo : f.ModalResult();
  });
  TarjotinVastaa(FScript, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Kylla);
  TarjotinVastaa(FScript, QStringLiteral("Usean ryhmän jakaminen"), TTarjotinNappi::Kylla);
  bool hiljaa = false;
  FServer.SetHandler("PAO-", [&](const TFakeVakriRequest&, TFakeVakriServer&) {
    hiljaa = FAjastin.SilentMode();
    TFakeVakriReply r;
    r.Payload = "ok";
    return r;
  });
  EXPECT_TRUE(JaaKahteen(K(), &l));
  EXPECT_TRUE(hiljaa);
  auto pao = Pyynnot("PAO-");
  ASSERT_EQ(pao.size(), 2u);
  ASSERT_NE(valittu, nullptr);
  EXPECT_EQ(pao[1].Payload,
            U32(Palkit[1]->Idx()) + L16(U32(VakriOlio(valittu)->Idx())) + L16("A") + L16("B"));
  EXPECT_TRUE(FScript.Done()) << qPrintable(FScript.Report());
}

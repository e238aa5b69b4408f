// The lesson editor's commands: the close question, undo of the
// lesson-specific changes, copy and paste of a lesson's values, the
// show/hide settings of the school and the window caption.
#include <gtest/gtest.h>

#include "client/controls/skctrlsEdit.h"
#include "platform/Menus.h"
#include "vakri/editor/VakriEditoriPalvelinTesti.h"
#include "vakri/editor/VakriEditoriUtils.h"
#include "vakri/model/VakriBaseYksikot.h"

TEST_F(EditoriPalvelinTest, CloseQuestionSavesClosesOrKeeps) {
  struct Tapaus {
    const char* Nimi;
    int Vastaus;  // the question's button: 6 Yes, 7 No, 2 Cancel; 0 not asked
    bool Sulje;   // "Tallenna ja poistu" instead of closing the window
    bool Valikosta;  // ... from the menu, the edit left on another tab
    bool Hylkays;
    bool Suljettu;
    size_t Lahetetty;
  };
  const Tapaus tapaukset[] = {
      {"cancel keeps the window", 2, false, false, false, false, 0},
      {"no closes sending nothing", 7, false, false, false, true, 0},
      {"yes saves and closes", 6, false, false, false, true, 1},
      {"yes with a refused save keeps the window", 6, false, false, true, false, 1},
      {"nothing asked after Tallenna ja poistu", 0, true, false, false, true, 1},
      {"nothing asked after Tallenna ja poistu from the menu", 0, true, true, false, true, 1},
  };
  int palkki = 0;
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    FServer.ClearRequests();
    TEditori* e = Avaa({Palkki(palkki++ % 4)});
    ASSERT_NE(e, nullptr);
    e->EditPalTunnus()->ChangeDataText(QStringLiteral("SULJE"));
    if (c.Valikosta) {
      e->Pohja->SetTabIndex(1);
      e->PohjaChange(e->Pohja);
    }
    if (c.Hylkays) {
      FFake.Hylkaa("MUUT", "#ERROR Ei tallennettu");
    }
    if (c.Vastaus != 0)
      FScript.ExpectModal(QStringLiteral("Tallennetaanko?"), [&c](TCustomForm& Form) {
        auto* r = dynamic_cast<TOptionRequForm*>(&Form);
        if (!r) return static_cast<int>(mrCancel);
        EXPECT_TRUE(r->Cancel && r->Cancel->Visible());
        (c.Vastaus == 6 ? r->Yes : c.Vastaus == 7 ? r->No : r->Cancel)->Click();
        return r->ModalResult();
      });
    if (c.Hylkays) Viesti(QStringLiteral("Opetustiedot"));
    if (c.Sulje)
      e->OkClick(c.Valikosta ? static_cast<TObject*>(e->TallennaJaPoistuMenu) : e->Ok);
    else
      e->Close();
    Application->ProcessMessages();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(Editori() == nullptr, c.Suljettu);
    EXPECT_EQ(Pyynnot("MUUT").size(), c.Lahetetty);
    if (TEditori* auki = Editori()) {
      EXPECT_EQ(auki->EditData(0)->Tunnus, QStringLiteral("SULJE"));
      EXPECT_TRUE(auki->Ok->Enabled());
      delete auki;
    }
  }
}

TEST_F(EditoriPalvelinTest, UndoTwiceShowsTheLinkedBarThenTheLessonAgain) {
  TPalkki* oma = Palkki(1);
  TPalkki* linkki = Palkki(2);
  linkki->SetTunnus(QStringLiteral("LINKKI"));
  oma->SetTunnus(QStringLiteral("OMA"));
  oma->VirtualLink = linkki;
  TEditori* e = Avaa({oma});
  ASSERT_NE(e, nullptr);
  e->UndoClick(e->Undo);
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("LINKKI"));
  EXPECT_EQ(e->EditData(0)->PalkkiIdx, oma->Idx());
  EXPECT_EQ(e->Undo->Tag(), 1);
  EXPECT_EQ(e->Undo->Caption(), QStringLiteral("Palauta tuntikohtaiset muutokset"));
  EXPECT_TRUE(e->Ok->Enabled());
  e->UndoClick(e->Undo);
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("OMA"));
  EXPECT_EQ(e->Undo->Tag(), 0);
  EXPECT_EQ(e->Undo->Caption(), QStringLiteral("Poista tuntikohtaiset muutokset"));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  oma->VirtualLink = nullptr;
}

TEST_F(EditoriPalvelinTest, CopyOnOneTabPastesOnAnotherButNeverTheCourseOrGroup) {
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  auto* ope = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 3);
  e->EditPalTunnus()->ChangeDataText(QStringLiteral("KOPIO"));
  e->EditLisatietoja()->ChangeDataText(QStringLiteral("lisää"));
  Rastita(e, vakrityyppi::Opettaja, ope, true);
  e->EditData(0)->RyhmaTunnus = QStringLiteral("EI-TAMA");
  FScript.ExpectModal(QStringLiteral("Valitse kopioitavat tiedot"), [](TCustomForm& Form) {
    auto* d = dynamic_cast<TEditoriCopyDlg*>(&Form);
    if (!d) return 2;
    for (TCheckBox* c : {d->Kurssityyppi, d->Sijoitustyyppi, d->Tunnus, d->Lisatiedot, d->Opettajat, d->Opetustilat,
                         d->MuutResurssit, d->Opiskelijat, d->Muistiinpanot, d->Henkilokunta, d->TAMoodi})
      c->SetChecked(true);
    return 6;
  });
  e->KopioiMenuClick(e->KopioiMenu);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_NE(EditoriCopyDlg(), nullptr);
  ASSERT_NE(EditoriCopyDlg()->CopyTiedot(), nullptr);
  e->LisatoiminnotMenuClick(e->LisatoiminnotMenu);
  EXPECT_TRUE(e->LiitaMenu->Enabled());

  e->Pohja->SetTabIndex(1);
  e->PohjaChange(e->Pohja);
  const uint32_t kurssi = e->EditData(1)->Kurssi;
  const QString ryhma = e->EditData(1)->RyhmaTunnus;
  const QByteArray opiskelijat = OlioListaIdxBuf(e->EditData(1)->OppRes);
  // Students the grid does not list are reported, the rest ticked.
  Viesti(QStringLiteral("Rastien liittäminen taulukkoon: Opiskelijat"));
  e->LiitaMenuClick(e->LiitaMenu);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  TEditoriTiedot* t = e->EditData(1);
  EXPECT_EQ(t->Tunnus, QStringLiteral("KOPIO"));
  EXPECT_EQ(t->Lisatietoja, QStringLiteral("lisää"));
  EXPECT_GE(t->OpeRes->IndexOf(VakriItem(ope)), 0);
  EXPECT_EQ(t->Kurssi, kurssi);
  EXPECT_EQ(t->RyhmaTunnus, ryhma);
  // The other group's students are not listed here: reported, not ticked.
  EXPECT_EQ(OlioListaIdxBuf(t->OppRes), opiskelijat);
  EXPECT_TRUE(e->Ok->Enabled());
  VapautaEditoriCopyDlg();
}

TEST_F(EditoriPalvelinTest, ShowHideSettingsAreTheSchoolsAndARefusalSetsTheTickBack) {
  FKoulu->SetEditoriMenuStr("10");
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  // "10": notes shown, the per-teacher tab hidden, the other two as they were.
  EXPECT_TRUE(e->MuistiinpanotMenu->Checked());
  EXPECT_FALSE(e->ResurssienTiedotMenu->Checked());
  EXPECT_TRUE(e->SijoituksetMenu->Checked());
  EXPECT_TRUE(e->InfoPaneeliMenu->Checked());

  // Hiding the info panel goes to the server as mode 15 and comes back.
  e->NaytaPiilotaMenuClick(e->InfoPaneeliMenu);
  const auto ase = Pyynnot("ASE3");
  ASSERT_EQ(ase.size(), 1u);
  EXPECT_EQ(ase[0].Payload, QByteArray("\x0f\x00\x04\x00", 4) + "1010");
  EXPECT_EQ(FKoulu->EditoriMenuStr(), QByteArray("1010"));
  EXPECT_FALSE(e->InfoPanel->Visible());

  // A refusal: the server's text, the tick back, the school's string kept.
  FServer.SetReply("ASE3", "#ERROR Asetusta ei voi muuttaa");
  QString viesti;
  Viesti(QStringLiteral("Opetustiedot"), &viesti);
  e->NaytaPiilotaMenuClick(e->MuistiinpanotMenu);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(viesti, QStringLiteral("Asetusta ei voi muuttaa"));
  EXPECT_TRUE(e->MuistiinpanotMenu->Checked());
  EXPECT_EQ(FKoulu->EditoriMenuStr(), QByteArray("1010"));
}

TEST_F(EditoriPalvelinTest, CaptionOfOneChainWithOnePeriod) {
  // The virtual placement: one chain, placed in one period.
  TEditori* e = Avaa({FKoulu->FindPalkki(FVirtuaali)});
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->Ketju(), nullptr);
  std::unique_ptr<TSafeTList> jaksot = e->Ketju()->KetjunJaksot();
  ASSERT_EQ(jaksot->Count(), 1);
  const QString jakso = JaksoListaCaption(jaksot.get());
  const QString aika = SijoitusAikaCaption(e->Ketju()->SijPalkki(), 3);
  ASSERT_FALSE(jakso.isEmpty());
  EXPECT_TRUE(aika.contains(QStringLiteral("10:00"))) << aika.toStdString();
  EXPECT_EQ(e->Caption(), QStringLiteral("Palkkien opetustiedot  (") + jakso + QStringLiteral(":  ") + aika +
                              QStringLiteral(")"));
  // Two chains: the periods give way to "Useita sijoituksia", no time.
  e = Avaa({Palkki(0), Palkki(1)});
  EXPECT_EQ(e->Caption(), QStringLiteral("Palkkien opetustiedot  (Useita sijoituksia)"));
}

// The lesson editor's commands: the close question, undo of the
// lesson-specific changes, copy and paste of a lesson's values, the
// show/hide settings of the school, the window caption, the sub-windows
// (recurring placements, the group's lessons, the students' attendance),
// the question about a recurring placement and the column chooser.
#include <gtest/gtest.h>

#include "controls/TabCtrls.h"
#include "support/VakriTestiPalvelut.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "platform/Menus.h"
#include "vakri/editor/VakriEditoriPalvelinTesti.h"
#include "vakri/editor/VakriEditoriUtils.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "platform/ComCtrls.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "support/KayttajanSyote.h"
#include <QTest>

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
  ASSERT_TRUE(e->Undo->Visible()) << "offered as the window opens";
  EXPECT_EQ(e->Undo->Caption(), QStringLiteral("Poista tuntikohtaiset muutokset"));
  syote::Klikkaa(e->Undo);
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("LINKKI"));
  EXPECT_EQ(e->EditData(0)->PalkkiIdx, oma->Idx());
  EXPECT_EQ(e->Undo->Tag(), 1);
  EXPECT_EQ(e->Undo->Caption(), QStringLiteral("Palauta tuntikohtaiset muutokset"));
  EXPECT_TRUE(e->Ok->Enabled());
  syote::Klikkaa(e->Undo);
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("OMA"));
  EXPECT_EQ(e->Undo->Tag(), 0);
  EXPECT_EQ(e->Undo->Caption(), QStringLiteral("Poista tuntikohtaiset muutokset"));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  oma->VirtualLink = nullptr;
}

// The per-teacher grid's cells edited in place: an entry stays pending
// through the change round the grid itself runs, and what is being typed
// when the window is closed is an edit like the others: the save question
// comes, and Yes sends it.
TEST_F(EditoriPalvelinTest, PerTeacherCellsTypedInPlaceArePendingAndAskedAboutOnClosing) {
  auto i16 = [](int v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>(v >> 8)); };
  // The cost-centre column shown.
  FKoulu->SetRyhSarStr(i16(8) + i16(796) + i16(40) + i16(100));
  auto* ope = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 1);
  Palkki(0)->AddResurssi(ope);
  FKoulu->HandleChanges();
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  ASSERT_FALSE(e->Ok->Enabled()) << "nothing edited yet";
  e->AlaPohja->SetActivePage(e->ResurssienTiedotTab);
  TNaytaEditoriResurssienTiedotCtrl* g = e->ResurssienTiedotCtrl();
  TRyhSarake* kp = g->SarakeSlot(2);
  ASSERT_NE(kp, nullptr);
  const int rivi = g->Oliot()->IndexOf(VakriItem(ope));
  ASSERT_GE(rivi, 0);
  // The cell's editor of the active window, its text typed over.
  auto kirjoita = [&](const QString& Teksti) -> QWidget* {
    if (!g->StartEdit(kp, rivi)) return nullptr;
    auto* m = dynamic_cast<TTextSarakeEdit*>(g->Edit());
    if (!m) return nullptr;
    QWidget* w = m->Edit()->Widget();
    w->window()->activateWindow();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, Teksti);
    return m->Edit()->GetText() == Teksti ? w : nullptr;
  };
  QWidget* w = kirjoita(QStringLiteral("KP-9"));
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_TRUE(g->Muutoksia()) << "the entry was lost";
  EXPECT_TRUE(e->Ok->Enabled());
  ASSERT_NE(kirjoita(QStringLiteral("KP-7")), nullptr);
  FScript.ExpectModal(QStringLiteral("Tallennetaanko?"), [](TCustomForm& Form) {
    auto* r = dynamic_cast<TOptionRequForm*>(&Form);
    if (!r) return static_cast<int>(mrCancel);
    r->Yes->Click();
    return r->ModalResult();
  });
  e->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const auto over = Pyynnot("OVER");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_TRUE(over[0].Payload.contains("KP-7")) << over[0].Payload.toStdString();
  EXPECT_EQ(Editori(), nullptr);
}

// A cell edit open in the per-teacher grid while other users change the
// model: a change of that teacher's card leaves the edit going with the
// typed text; the teacher deleted ends the edit, and nothing is recorded
// for it.
TEST_F(EditoriPalvelinTest, PerTeacherCellEditFollowsItsTeacherAcrossChanges) {
  auto i16 = [](int v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>(v >> 8)); };
  FKoulu->SetRyhSarStr(i16(8) + i16(796) + i16(40) + i16(100));
  auto* ope = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 1);
  const uint32_t opeIdx = ope->Idx();
  Palkki(0)->AddResurssi(ope);
  Palkki(0)->AddResurssi(VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 2));
  FKoulu->HandleChanges();
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  e->AlaPohja->SetActivePage(e->ResurssienTiedotTab);
  TNaytaEditoriResurssienTiedotCtrl* g = e->ResurssienTiedotCtrl();
  TRyhSarake* kp = g->SarakeSlot(2);
  ASSERT_NE(kp, nullptr);
  const int rivi = g->Oliot()->IndexOf(VakriItem(ope));
  ASSERT_GE(rivi, 0);
  ASSERT_TRUE(g->StartEdit(kp, rivi));
  auto* m = dynamic_cast<TTextSarakeEdit*>(g->Edit());
  ASSERT_NE(m, nullptr);
  QWidget* w = m->Edit()->Widget();
  w->window()->activateWindow();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(w, QStringLiteral("KP-5"));

  std::unique_ptr<TVakriKoulutManagerClient> toinen = Kirjaudu(QStringLiteral("toinen"));
  ASSERT_TRUE(toinen);
  TOdotettuMuutos muutos;
  muutos.Kentalle(opeIdx, 29, "toisen kuvaus");
  ASSERT_TRUE(toinen->SaveMuutokset(FDemo.KouluId, muutos.Tavut));
  ASSERT_TRUE(Paivita([&] {
    auto* r = dynamic_cast<TResurssi*>(FKoulu->FindOlio(opeIdx, 0));
    return r && r->Kuvaus() == QStringLiteral("toisen kuvaus");
  }));
  ASSERT_EQ(Editori(), e);
  ASSERT_TRUE(g->EditVisible(nullptr));
  EXPECT_EQ(static_cast<void*>(g->Edit()->EditOlio()), VakriItem(FKoulu->FindOlio(opeIdx, 0)));
  m = dynamic_cast<TTextSarakeEdit*>(g->Edit());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Edit()->GetText(), QStringLiteral("KP-5"));

  // The teacher deleted while the cell is still being typed in.
  ASSERT_TRUE(toinen->PoistaOlioita(FDemo.KouluId, vakrityyppi::Opettaja, TOdotettuMuutos::U32(opeIdx), QString()));
  ASSERT_TRUE(Paivita([&] { return !FKoulu->FindOlio(opeIdx, 0); }));
  ASSERT_EQ(Editori(), e);
  EXPECT_FALSE(g->EditVisible(nullptr));
  EXPECT_EQ(g->Tiedot()->Count(), 0);
  EXPECT_LT(g->Oliot()->IndexOf(VakriItem(ope)), 0);
  toinen->Disconnect();
}

// After the user has moved the bar-groups panel sideways, a reset of the
// window lets it follow the active lesson's column again.
TEST_F(EditoriPalvelinTest, AResetScrollsTheBarGroupsPanelToTheActiveColumnAgain) {
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  TInfoPanel* alue = e->InfoArea()->InfoArea(0);
  ASSERT_NE(alue, nullptr);
  alue->SetAutoScroll(false);  // the user's own scrolling
  e->CheckParentCtrl(&FParent);
  EXPECT_EQ(e->Ketju(), nullptr);
  EXPECT_TRUE(alue->AutoScroll());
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

namespace editorialiikkunat {

QByteArray AliIdx(std::initializer_list<TPalkki*> Palkit) {
  QByteArray b;
  for (TPalkki* p : Palkit) b += TOdotettuMuutos::U32(p ? p->Idx() : 0);
  return b;
}

// What a sub-window opener was handed.
struct TAvaus {
  TPalkki* Palkki = nullptr;
  TRyhma* Ryhma = nullptr;
  TObject* Oppilas = nullptr;
  QByteArray Params;
};

// The recurring-placement question with a scripted answer.
class TToistoVastaaja : public TToistokaavaKysely {
 public:
  TToistoVastaaja(int* Kysytty, int Vastaus, QString Laajuus)
      : FKysytty(Kysytty), FVastaus(Vastaus), FLaajuus(std::move(Laajuus)) {}
  void SetParentForm(TForm* Value) override { FParent = Value; }
  void SetMoodi(int) override {}
  // As the real dialog: the written value ticks the do-not-ask box, and a
  // ticked box reads as "do not show".
  bool ShowDialog() const override { return !FRasti; }
  void SetShowDialog(bool Value) override { FRasti = Value; }
  QString Params() const override { return FLaajuus; }
  int ShowModal() override {
    ++*FKysytty;
    return FVastaus;
  }
  void SetVastaus(int Value) { FVastaus = Value; }
  TForm* FParent = nullptr;

 private:
  int* FKysytty;
  int FVastaus;
  QString FLaajuus;
  bool FRasti = false;
};

}  // namespace editorialiikkunat

using editorialiikkunat::AliIdx;
using editorialiikkunat::TAvaus;
using editorialiikkunat::TToistoVastaaja;

class EditoriAliIkkunatTest : public EditoriPalvelinTest {
 protected:
  void SetUp() override {
    EditoriPalvelinTest::SetUp();
    // Each opener shows a plain window and keeps what it was handed.
    auto avaa = [](std::vector<TAvaus>& Kirjattu) {
      return [&Kirjattu](TForm*& Ikkuna, TVakriKoulu*, TPalkki* Palkki, const QByteArray& Params) {
        if (!Ikkuna) Ikkuna = new TForm(nullptr);
        Ikkuna->Show();
        Kirjattu.push_back({Palkki, nullptr, nullptr, Params});
      };
    };
    FPalvelut.OnAvaaToistetutSijoitukset = avaa(FToistetut);
    FPalvelut.OnAvaaKaikkiPalkit = avaa(FKaikki);
    FPalvelut.OnAvaaOppilasLasnaolot = [this](TForm*& Ikkuna, TVakriKoulu*, TRyhma* Ryhma, TObject* Oppilas,
                                                     bool) {
      if (!Ikkuna) Ikkuna = new TForm(nullptr);
      Ikkuna->Show();
      FLasnaolot.push_back({nullptr, Ryhma, Oppilas, QByteArray()});
    };
  }
  void TearDown() override {
    EditoriPalvelinTest::TearDown();
  }
  // Opens the editor with a period, as the placement window does.
  TEditori* AvaaJaksolla(TPalkki* P, TJakso* Jakso) {
    FTarjolla = {{P->Idx()}};
    TSafeTList l;
    l.Add(VakriItem(P));
    AvaaEditori(FKoulu, &l, &FParent, 0, Jakso, nullptr);
    return Editori();
  }

  std::vector<TAvaus> FToistetut, FKaikki, FLasnaolot;
};

// The bar grid of the edited placements tells durations in the period
// system of the editor's period, and works on the editor's school.
TEST_F(EditoriAliIkkunatTest, TheBarGridTakesThePeriodSystemAndTheSchoolOfTheEditor) {
  TJakso* jakso = Palkki(0)->Jakso();
  ASSERT_NE(jakso, nullptr);
  TEditori* e = AvaaJaksolla(Palkki(0), jakso);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->SijoituksetCtrl(), nullptr);
  EXPECT_EQ(e->SijoituksetCtrl()->SelectedJJarj(), jakso->JaksoJarj());
  e = AvaaJaksolla(Palkki(1), nullptr);
  EXPECT_EQ(e->SijoituksetCtrl()->SelectedJJarj(), nullptr);
  e->SetActiveJakso(jakso);
  EXPECT_EQ(e->SijoituksetCtrl()->SelectedJJarj(), jakso->JaksoJarj());
  TVakriKoulu toinen;
  e->SetKoulu(&toinen);
  EXPECT_EQ(e->SijoituksetCtrl()->Koulu(), &toinen);
  e->SetKoulu(FKoulu);
}

TEST_F(EditoriAliIkkunatTest, SubWindowsGetTheBarAndTheEditedPlacements) {
  // One chain with the placements of both periods, and another lesson.
  auto kaksi = std::make_unique<TPalkkiKetju>();
  kaksi->AddPalkki(Palkki(5));
  kaksi->AddPalkki(Palkki(7));
  kaksi->Jarjesta(nullptr, thVakriUser);
  kaksi->UpdateCache();
  TEditori* e = Avaa({kaksi.get(), Palkki(6)});
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->Ketju()->SijPalkki(), Palkki(5));

  // The group's lessons: each chain's placement, then the first chain's
  // period bars.
  e->KaikkiPalkitMenu->Click();
  ASSERT_EQ(FKaikki.size(), 1u);
  EXPECT_EQ(FKaikki[0].Palkki, Palkki(5));
  EXPECT_EQ(FKaikki[0].Params, AliIdx({Palkki(5), Palkki(5), Palkki(7), Palkki(6), Palkki(5), Palkki(7)}));
  ASSERT_NE(e->KaikkiPalkitForm(), nullptr);
  e->NaytaMenuClick(e->NaytaMenu);
  EXPECT_TRUE(e->KaikkiPalkitMenu->Checked());
  EXPECT_FALSE(e->ToistokaavaMenu->Checked());
  // Asked by a display grid: the bar alone.
  e->AvaaAliIkkuna(e->KaikkiPalkitMenu, e->OppTiedot(), QString());
  ASSERT_EQ(FKaikki.size(), 2u);
  EXPECT_TRUE(FKaikki[1].Params.isEmpty());
  // The item again hides the window.
  e->KaikkiPalkitMenu->Click();
  EXPECT_EQ(FKaikki.size(), 2u);
  EXPECT_FALSE(e->KaikkiPalkitForm()->Visible());
  e->NaytaMenuClick(e->NaytaMenu);
  EXPECT_FALSE(e->KaikkiPalkitMenu->Checked());

  // Not a recurring placement: the item is off, and the pattern's window
  // gets the bar alone.
  EXPECT_FALSE(e->ToistokaavaMenu->Enabled());
  EXPECT_TRUE(e->KaikkiPalkitMenu->Enabled());
  e->AvaaSubFormClick(e->ToistokaavaMenu);
  ASSERT_EQ(FToistetut.size(), 1u);
  EXPECT_EQ(FToistetut[0].Palkki, Palkki(5));
  EXPECT_TRUE(FToistetut[0].Params.isEmpty());

  // A new request re-targets the open window; a hidden one stays hidden.
  e = Avaa({Palkki(1)});
  ASSERT_EQ(FToistetut.size(), 2u);
  EXPECT_EQ(FToistetut[1].Palkki, Palkki(1));
  EXPECT_EQ(FKaikki.size(), 2u);
  // Nothing left to edit: the open window is emptied.
  FTarjolla.clear();
  e->MuutosAlkaa();
  e->MuutosPaattyi();
  EXPECT_EQ(e->Ketju(), nullptr);
  e->CheckIfSubFormOpen(&FParent, nullptr, QString());
  ASSERT_EQ(FToistetut.size(), 3u);
  EXPECT_EQ(FToistetut[2].Palkki, nullptr);
  EXPECT_EQ(FKaikki.size(), 2u);
}

TEST_F(EditoriAliIkkunatTest, AttendanceFollowsTheGroupAndTheHighlightedStudent) {
  TEditori* e = Avaa({Palkki(1)});
  ASSERT_NE(e, nullptr);
  e->ResCtrl->SetActivePage(e->TabOpp);
  e->ResCtrlChange(e->ResCtrl);
  TNaytaTiedotCtrl* g = e->OppTiedot();
  ASSERT_GE(g->Rivit()->Count(), 2);
  g->SetKorostettuRivi(0);
  TObject* eka = g->KorostettuOlio();
  ASSERT_NE(eka, nullptr);

  // The grid's attendance command opens the window for the tab's group
  // and the highlighted student.
  ASSERT_TRUE(g->OnAvaaOppLasnaolot);
  g->OnAvaaOppLasnaolot(g);
  ASSERT_EQ(FLasnaolot.size(), 1u);
  EXPECT_EQ(FLasnaolot[0].Ryhma, Palkki(1)->Ryhma());
  EXPECT_EQ(FLasnaolot[0].Oppilas, eka);
  ASSERT_NE(e->OppLasnaolotForm(), nullptr);

  // A click on another student: the open window follows it.
  g->SetKorostettuRivi(1);
  TObject* toka = g->KorostettuOlio();
  ASSERT_NE(toka, eka);
  ASSERT_TRUE(g->OnClick);
  g->OnClick(g);
  ASSERT_EQ(FLasnaolot.size(), 2u);
  EXPECT_EQ(FLasnaolot[1].Oppilas, toka);
  // Re-targeted by the editor itself, the shown window keeps its student.
  e->CheckIfSubFormOpen(&FParent, nullptr, QString());
  ASSERT_EQ(FLasnaolot.size(), 3u);
  EXPECT_EQ(FLasnaolot[2].Oppilas, nullptr);
  EXPECT_EQ(FLasnaolot[2].Ryhma, Palkki(1)->Ryhma());

  // The command again hides it; a click then opens nothing.
  g->OnAvaaOppLasnaolot(g);
  EXPECT_FALSE(e->OppLasnaolotForm()->Visible());
  g->OnClick(g);
  EXPECT_EQ(FLasnaolot.size(), 3u);
}

TEST_F(EditoriAliIkkunatTest, RecurringPlacementQuestionAddsThePatternsPlacements) {
  // Two placements of one repetition pattern on two days of the period.
  TJakso* jakso = Palkki(0)->Jakso();
  ASSERT_EQ(Palkki(1)->Jakso(), jakso);
  Palkki(0)->SetPaiva(1);
  Palkki(1)->SetPaiva(2);
  for (TPalkki* p : {Palkki(0), Palkki(1)}) {
    p->SetAlkaa(480);
    p->SetToistoId(71);
    p->LaskeCrc();
  }
  ASSERT_EQ(Palkki(0)->Crc(), Palkki(1)->Crc());
  struct Tapaus {
    const char* Nimi;
    int Vastaus;
    QByteArray Runtime;  // the school's setting before the opening
    int Kysytty;
    int Ketjuja;
  };
  const Tapaus tapaukset[] = {
      {"yes edits the later placement too", 6, QByteArray(), 1, 2},
      {"no edits the placement alone", 7, QByteArray(), 1, 1},
      {"not asked when the box was ticked", 6, QByteArray("0"), 0, 1},
      {"asked again when it was not", 6, QByteArray("1"), 1, 2},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    int kysytty = 0;
    TToistoVastaaja* vastaaja = nullptr;
    FPalvelut.OnLuoToistokaavaKysely = [&](TForm*) {
      auto d = std::make_unique<TToistoVastaaja>(&kysytty, c.Vastaus, QStringLiteral(">"));
      vastaaja = d.get();
      return std::unique_ptr<TToistokaavaKysely>(std::move(d));
    };
    FKoulu->SetEditoriRuntime(c.Runtime);
    TEditori* e = AvaaJaksolla(Palkki(0), jakso);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->ToistoDlg(), vastaaja);
    EXPECT_EQ(vastaaja->FParent, e);
    EXPECT_EQ(kysytty, c.Kysytty);
    ASSERT_EQ(e->Ketjut()->Count(), c.Ketjuja);
    if (c.Ketjuja == 2) {
      EXPECT_EQ(static_cast<TPalkkiKetju*>(static_cast<TObject*>(e->Ketjut()->Items(1)))->SijPalkki(), Palkki(1));
      // A Yes keeps the question on in this client only.
      EXPECT_EQ(FKoulu->EditoriRuntime(), QByteArray("1"));
      // The reload after a model change edits the pattern again, unasked.
      e->MuutosAlkaa();
      e->MuutosPaattyi();
      EXPECT_EQ(e->Ketjut()->Count(), 2);
      EXPECT_EQ(kysytty, c.Kysytty);
    }
    delete e;
  }
  // The open editor asked again: a No drops the pattern's placements.
  {
    int kysytty = 0;
    TToistoVastaaja* vastaaja = nullptr;
    FPalvelut.OnLuoToistokaavaKysely = [&](TForm*) {
      auto d = std::make_unique<TToistoVastaaja>(&kysytty, 6, QStringLiteral(">"));
      vastaaja = d.get();
      return std::unique_ptr<TToistokaavaKysely>(std::move(d));
    };
    FKoulu->SetEditoriRuntime(QByteArray());
    TEditori* e = AvaaJaksolla(Palkki(0), jakso);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->Ketjut()->Count(), 2);
    vastaaja->SetVastaus(7);
    ASSERT_EQ(AvaaJaksolla(Palkki(0), jakso), e);
    EXPECT_EQ(kysytty, 2);
    EXPECT_EQ(e->Ketjut()->Count(), 1);
    e->MuutosAlkaa();
    e->MuutosPaattyi();
    EXPECT_EQ(e->Ketjut()->Count(), 1);
    delete e;
  }
  // Two chains are never asked about.
  int kysytty = 0;
  FPalvelut.OnLuoToistokaavaKysely = [&](TForm*) {
    return std::unique_ptr<TToistokaavaKysely>(new TToistoVastaaja(&kysytty, 6, QStringLiteral("<>")));
  };
  FKoulu->SetEditoriRuntime(QByteArray());
  FTarjolla = {{Palkki(0)->Idx()}, {Palkki(1)->Idx()}};
  TSafeTList l;
  l.Add(VakriItem(Palkki(0)));
  l.Add(VakriItem(Palkki(1)));
  AvaaEditori(FKoulu, &l, &FParent, 0, jakso, nullptr);
  ASSERT_NE(Editori(), nullptr);
  EXPECT_EQ(kysytty, 0);
  EXPECT_EQ(Editori()->Ketjut()->Count(), 2);
}

TEST_F(EditoriAliIkkunatTest, ColumnChooserOfTheActiveGridOnceInTheShowMenu) {
  TEditori* e = Avaa({Palkki(1)});
  ASSERT_NE(e, nullptr);
  int valintoja = 0;
  for (int i = 0; i < e->NaytaMenu->Count(); ++i)
    if (e->NaytaMenu->Items(i)->Tag() == 100) ++valintoja;
  EXPECT_EQ(valintoja, 1);

  int tabi = -1;
  TForm* ikkuna = nullptr;
  FPalvelut.OnNaytaSarakeValitsin = [&](TSarakeValitsin& v) {
    tabi = v.AktiivinenTabi;
    ikkuna = v.ParentForm;
    v.Ok = false;
  };
  e->ResCtrl->SetActivePage(e->TabHuoneet);
  e->ResCtrlChange(e->ResCtrl);
  EXPECT_EQ(e->AktCtrl(), static_cast<TResTiedotCtrl*>(e->HneTiedot()));
  e->ValitseSarakkeetMenuClick(nullptr);
  EXPECT_EQ(tabi, e->TabHuoneet->PageIndex());
  EXPECT_EQ(ikkuna, static_cast<TForm*>(e)) << "the chooser opens over the editor window";
  // Without a registry session the registry filter is not offered.
  EXPECT_FALSE(e->SelkarHakuLbl->Visible());
}

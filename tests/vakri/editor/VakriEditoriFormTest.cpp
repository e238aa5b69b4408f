// The lesson-bar editor on the demo school: opening and reuse, tabs,
// resource lists, rights and the window as drawn.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <memory>

#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorScrollbar.h"
#include "controls/TabCtrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/editor/VakriEditoriUtils.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "platform/Forms.h"
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriVarit.h"

// The demo school with chains of two parallel groups: three lessons of the
// same pair (identical chains) and one of another pair.
class EditoriTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    Vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
    K = Vienti->Koulu();
    ASSERT_NE(K, nullptr);
    for (int i = 0; i < K->Ryhmat()->Count() && Ryhmat.size() < 4; ++i) {
      auto* g = VakriOlioAs<TRyhma>(K->Ryhmat(), i);
      if (g->Tyyppi() == vakrityyppi::Ryhma && g->OppResurssit()->Count() > 0) Ryhmat.push_back(g);
    }
    ASSERT_EQ(Ryhmat.size(), 4u);
    for (int i = 0; i < K->Opettajat()->Count(); ++i) Opet.push_back(VakriOlioAs<TResurssi>(K->Opettajat(), i));
    for (int i = 0; i < K->Huoneet()->Count(); ++i) Huoneet.push_back(VakriOlioAs<TResurssi>(K->Huoneet(), i));
    ASSERT_GE(Opet.size(), 3u);
    ASSERT_GE(Huoneet.size(), 3u);
    for (int i = 0; i < 3; ++i) Identtiset.push_back(Ketju(Ryhmat[0], Ryhmat[1]));
    Toinen = Ketju(Ryhmat[2], Ryhmat[3]);
    K->HandleChanges();
    Oikeudet(QStringLiteral("full,selections,scheduling_modify"));
    EditoriRajat() = {};
    EditoriResTabi() = 0;
  }
  void TearDown() override {
    if (TEditori* e = Editori()) delete e;
    SetVakriUser(nullptr);
    EditoriRajat() = {};
  }
  // Rights as the directory keywords the timetabling server hands out.
  void Oikeudet(const QString& Avainsanat) {
    auto u = std::make_unique<TVakriUser>();
    u->SetLdapAuthOikeudet(Avainsanat);
    TVakriUser* raw = u.get();
    u->SetOnVakriSallittu([raw](int32_t Id) { return raw->VakriSallittuLdap(Id); });
    SetVakriUser(std::move(u));
  }
  TPalkki* Ketju(TRyhma* A, TRyhma* B) {
    TPalkki* a = A->CreatePalkki();
    TPalkki* b = B->CreatePalkki();
    a->KetjuNext = b;
    b->KetjuPrev = a;
    return a;
  }
  TEditori* Avaa(std::initializer_list<TPalkki*> Palkit, uint32_t Aktiivinen = 0, TObject* Parent = nullptr,
                 TJakso* Jakso = nullptr) {
    TSafeTList l;
    for (TPalkki* p : Palkit) l.Add(VakriItem(p));
    AvaaEditori(K, &l, Parent ? Parent : &ParentCtrl, Aktiivinen, Jakso, nullptr);
    return Editori();
  }
  QStringList Tabit(TEditori* e) const {
    QStringList r;
    for (int i = 0; i < e->Pohja->Tabs()->Count(); ++i) r << e->Pohja->Tabs()->Strings(i);
    return r;
  }

  std::unique_ptr<TCliKantaExport> Vienti;
  TVakriKoulu* K = nullptr;
  std::vector<TRyhma*> Ryhmat;
  std::vector<TResurssi*> Opet, Huoneet;
  std::vector<TPalkki*> Identtiset;
  TPalkki* Toinen = nullptr;
  TObject ParentCtrl;
};

namespace {

bool Estetty(TNaytaTiedotCtrl* g, TObject* o) { return g->DisabledLista()->IndexOf(o) >= 0; }
bool Listassa(TNaytaTiedotCtrl* g, TObject* o) { return g->NakyvaLista()->IndexOf(o) >= 0; }

}  // namespace

TEST_F(EditoriTest, IdenticalChainsGiveATabPerGroupDifferingOneUseitaTab) {
  TEditori* e = Avaa({Identtiset[0], Identtiset[1], Identtiset[2]});
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->Identical());
  EXPECT_EQ(e->Pohja->Tabs()->Count(), 2);
  EXPECT_TRUE(Tabit(e)[0].startsWith(Identtiset[0]->SingleCaption())) << Tabit(e).join(';').toStdString();
  EXPECT_EQ(e->EditTiedot()->Count(), 2);
  EXPECT_EQ(e->Tag(), 7);
  EXPECT_EQ(e->Caption().left(21), QStringLiteral("Palkkien opetustiedot"));
  delete e;
  EXPECT_EQ(Editori(), nullptr);

  e = Avaa({Identtiset[0], Toinen, Identtiset[1]});
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->Identical());
  EXPECT_EQ(Tabit(e), QStringList{QStringLiteral("(useita)")});
  EXPECT_TRUE(e->UseitaInfoPanel->Visible());
  EXPECT_TRUE(e->MassaInfoPanel->Visible());
  // The groups differ: the course and group identifier are disabled.
  EXPECT_FALSE(e->EditKurssi()->EnabledStatus());
  EXPECT_EQ(e->EditKurssi()->Tag(), 1);
  EXPECT_TRUE(e->EditPalTunnus()->EnabledStatus());
}

// The editor's grids tick rows by the editor's own rights, and its bar grid
// shows lesson sessions with the unperiodised ones summed.
TEST_F(EditoriTest, GridsOverrideTheGridRightsAndTheBarGridShowsSessions) {
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->OpeTiedot()->OverrideOikeudet());
  EXPECT_TRUE(e->ResurssienTiedotCtrl()->OverrideOikeudet());
  EXPECT_TRUE(e->SijoituksetCtrl()->OverrideOikeudet());
  TKestoMoodi odotus;
  odotus.Include(Opetustuokiot).Include(JaksottamattaSumma);
  EXPECT_TRUE(e->SijoituksetCtrl()->KestoMode() == odotus);
  delete e;
}

TEST_F(EditoriTest, ActiveTabFoundByItsBarOrItsGroup) {
  // The second bar of the second lesson: its own tab.
  TEditori* e = Avaa({Identtiset[0], Identtiset[1]}, Identtiset[1]->KetjuNext->Idx());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Pohja->TabIndex(), 1);
  delete e;
  // A bar of another lesson of the same group finds the group's tab.
  e = Avaa({Identtiset[0]}, Identtiset[2]->KetjuNext->Idx());
  EXPECT_EQ(e->Pohja->TabIndex(), 1);
  EXPECT_EQ(e->Active().PalkkiId, Identtiset[0]->KetjuNext->Idx());
  delete e;
  // No match: the first tab.
  e = Avaa({Identtiset[0]});
  EXPECT_EQ(e->Pohja->TabIndex(), 0);
}

TEST_F(EditoriTest, ReopeningAsksOnlyWhenEditsArePending) {
  TEditori* e = Avaa({Identtiset[0]}, Identtiset[0]->Idx());
  ASSERT_NE(e, nullptr);
  TEditoriTiedot* ennen = e->EditData(0);
  {
    // The same bars, period and no edits: nothing asked, nothing reloaded.
    TInteractionScript script;
    EXPECT_EQ(Avaa({Identtiset[0]}, Identtiset[0]->Idx()), e);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(e->EditData(0), ennen);
  }
  // An edit in the lesson identifier, then other bars: the question, No.
  e->EditPalTunnus()->ChangeDataText(QStringLiteral("UUSI"));
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("UUSI"));
  EXPECT_TRUE(e->Ok->Enabled());
  {
    TInteractionScript script;
    QString viesti;
    script.ExpectModal(QStringLiteral("Tallennetaanko?"), [&viesti](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      if (!r) return static_cast<int>(mrCancel);
      viesti = r->Viesti->Text();
      EXPECT_FALSE(r->Cancel && r->Cancel->Visible()) << "Yes and No only";
      r->No->Click();
      return r->ModalResult();
    });
    EXPECT_EQ(Avaa({Toinen}), e);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(viesti, QStringLiteral("Tallennetaanko opetustietojen muutokset?"));
  }
  EXPECT_EQ(e->Ketju()->OrigPalkki(), Toinen);
  EXPECT_EQ(e->EditData(0)->PalkkiIdx, Toinen->Idx());
  EXPECT_EQ(e->EditData(0)->Tunnus, Toinen->Tunnus());
  EXPECT_FALSE(e->EditPalTunnus()->DataChanged());
  EXPECT_FALSE(e->Ok->Enabled());
}

TEST_F(EditoriTest, BoundsKeptBetweenOpeningsAndOtherWindowsPeriodChange) {
  TJakso* j1 = VakriOlioAs<TJakso>(K->DefaultJaksoJarj()->Jaksot(), 0);
  TJakso* j2 = VakriOlioAs<TJakso>(K->DefaultJaksoJarj()->Jaksot(), 1);
  TEditori* e = Avaa({Identtiset[0]}, 0, nullptr, j1);
  ASSERT_NE(e, nullptr);
  EXPECT_GE(e->Width(), ScaleByDpi(600));
  e->SetBounds(40, 50, 720, 540);
  e->Close();
  Application->ProcessMessages();
  EXPECT_EQ(Editori(), nullptr);
  EXPECT_EQ(EditoriRajat().Width, 720);
  e = Avaa({Identtiset[1]}, 0, nullptr, j1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Left(), 40);
  EXPECT_EQ(e->Top(), 50);
  EXPECT_EQ(e->Width(), 720);
  EXPECT_EQ(e->Height(), 540);

  // Another window's period change leaves the editor alone; its own follows.
  TObject muu;
  TSafeTList palkit;
  palkit.Add(VakriItem(Identtiset[2]));
  EditoriJaksoVaihtui(K, &palkit, &muu, j2, nullptr);
  EXPECT_EQ(e->ActiveJakso(), j1);
  EXPECT_EQ(e->Ketju()->OrigPalkki(), Identtiset[1]);
  EditoriJaksoVaihtui(K, &palkit, &ParentCtrl, j2, nullptr);
  EXPECT_EQ(Editori(), e);
  EXPECT_EQ(e->ActiveJakso(), j2);
  EXPECT_EQ(e->Ketju()->OrigPalkki(), Identtiset[2]);
}

TEST_F(EditoriTest, ChosenAndBusyResourcesInTheLists) {
  TPalkki* a = Identtiset[0];
  // A room that another lesson holds at the same time.
  TPalkki* varaava = Toinen;
  TJakso* j = VakriOlioAs<TJakso>(K->DefaultJaksoJarj()->Jaksot(), 0);
  for (TPalkki* p : {a, a->KetjuNext, varaava, varaava->KetjuNext}) {
    p->SetJakso(j);
    p->SetPaiva(1);
    p->SetAlkaa(600);
    p->SetMinuutteja(45);
    p->Paivat = j->Paivat();
  }
  varaava->AddResurssi(Huoneet[1]);
  a->AddResurssi(Opet[0]);
  K->HandleChanges();
  TEditori* e = Avaa({a});
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->Pohja->Tabs()->Count(), 2);
  // Tab 1 holds the teacher: on tab 2 it is listed but disabled.
  EXPECT_TRUE(Listassa(e->OpeTiedot(), Opet[0]));
  EXPECT_FALSE(Estetty(e->OpeTiedot(), Opet[0]));
  bool salli = false;
  e->Pohja->SetTabIndex(1);
  e->PohjaChange(e->Pohja);
  EXPECT_TRUE(Estetty(e->OpeTiedot(), Opet[0]));
  EXPECT_FALSE(Estetty(e->OpeTiedot(), Opet[1]));
  (void)salli;
  // The busy room: disabled, and left out with "Näytä vain vapaat resurssit".
  EXPECT_TRUE(Listassa(e->HneTiedot(), Huoneet[1]));
  EXPECT_TRUE(Estetty(e->HneTiedot(), Huoneet[1]));
  e->VainVapaat->SetChecked(true);
  EXPECT_FALSE(Listassa(e->HneTiedot(), Huoneet[1]));
  EXPECT_TRUE(Listassa(e->HneTiedot(), Huoneet[2]));
  // Unless it is chosen for the active lesson.
  e->EditData(1)->Resurssit->Add(VakriItem(Huoneet[1]));
  e->EditData(1)->HneRes->Add(VakriItem(Huoneet[1]));
  e->ListaTabChange(nullptr);
  EXPECT_TRUE(Listassa(e->HneTiedot(), Huoneet[1]));
}

TEST_F(EditoriTest, RoomSeatsAgainstTheLessonsStudents) {
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  auto* h = static_cast<THuone*>(Huoneet[0]);
  auto* ilman = static_cast<THuone*>(Huoneet[2]);
  h->SetMaxOppilasMaara(30);
  ilman->SetMaxOppilasMaara(0);
  struct Tapaus {
    int Oppilaita;
    bool Jaa;
  };
  for (const Tapaus& c : {Tapaus{30, true}, Tapaus{31, false}, Tapaus{12, true}}) {
    SCOPED_TRACE(c.Oppilaita);
    e->EditData(0)->RyhmaManualOppLkm = c.Oppilaita;  // a size entered by hand counts
    TSafeTList l;
    l.Add(VakriItem(h));
    l.Add(VakriItem(ilman));
    e->RajaaTilatPaikkamaaralla(&l);
    EXPECT_EQ(l.IndexOf(VakriItem(h)) >= 0, c.Jaa);
    EXPECT_GE(l.IndexOf(VakriItem(ilman)), 0);
  }
  // Students of both tabs that use the room.
  e->EditData(0)->HneRes->Add(VakriItem(h));
  e->EditData(1)->HneRes->Add(VakriItem(h));
  EXPECT_EQ(e->HuoneenTarvittavatPaikat(h),
            e->EditData(0)->OppRes->Count() + e->EditData(1)->OppRes->Count());
  EXPECT_EQ(e->HuoneenTarvittavatPaikat(Opet[0]), 0);
}

TEST_F(EditoriTest, CourseUnitTrayChainsShareResourcesAcrossTabs) {
  // Without a tray the other tab's teacher is disabled (previous test);
  // a chain whose groups all lie in course-unit trays leaves it selectable.
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  e->EditData(0)->Resurssit->Add(VakriItem(Opet[2]));
  e->ListaTabChange(nullptr);
  e->Pohja->SetTabIndex(1);
  e->ListaTabChange(nullptr);
  EXPECT_EQ(Estetty(e->OpeTiedot(), Opet[2]), !e->Ketju()->IsOpintojaksoTarjottimessa(true));
}

TEST_F(EditoriTest, RightsDecideFieldsTabsAndChecks) {
  struct Tapaus {
    const char* Avainsanat;
    bool Kurssi, Tyypit, Tekstit, Opet, Huoneet, Opp, HneRasti, VainVapaat;
  };
  const Tapaus tapaukset[] = {
      {"full,selections,scheduling_modify", true, true, true, true, true, true, true, true},
      {"scheduling_modify", false, true, true, true, true, false, true, true},
      {"selections", false, false, false, false, false, true, false, false},
      {"scheduling_modify_own,scheduling_modify_ownrooms", false, false, false, false, true, false, false, false},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Avainsanat);
    Oikeudet(QString::fromLatin1(c.Avainsanat));
    TEditori* e = Avaa({Identtiset[0]});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EditKurssi()->EnabledStatus(), c.Kurssi);
    EXPECT_EQ(e->EditRyhTunnus()->EnabledStatus(), c.Kurssi);
    EXPECT_EQ(e->EditKTyyppi()->EnabledStatus(), c.Tyypit);
    EXPECT_EQ(e->EditSTyyppi()->EnabledStatus(), c.Tyypit);
    EXPECT_EQ(e->EditPalTunnus()->EnabledStatus(), c.Tekstit);
    EXPECT_EQ(e->EditLisatietoja()->EnabledStatus(), c.Tekstit);
    EXPECT_EQ(e->TabOpet->TabVisible(), c.Opet);
    EXPECT_EQ(e->TabHuoneet->TabVisible(), c.Huoneet);
    EXPECT_EQ(e->TabOpp->TabVisible(), c.Opp);
    EXPECT_EQ(e->HneTiedot()->CheckEnabled(), c.HneRasti);
    EXPECT_EQ(e->VainVapaat->Visible(), c.VainVapaat);
    delete e;
  }
  // The user's own resource on the lesson gives the texts and the checks.
  Oikeudet(QStringLiteral("scheduling_modify_own,scheduling_modify_ownrooms"));
  VakriUser()->SetTunnisteVakrissa(Opet[1]->Tunnistus());
  Identtiset[0]->AddResurssi(Opet[1]);
  K->HandleChanges();
  TEditori* e = Avaa({Identtiset[0]});
  EXPECT_TRUE(e->EditPalTunnus()->EnabledStatus());
  EXPECT_FALSE(e->EditKTyyppi()->EnabledStatus());
  EXPECT_TRUE(e->HneTiedot()->CheckEnabled());
  EXPECT_TRUE(e->TabHuoneet->TabVisible());
}

// A right click in a panel field opens its clipboard menu.
TEST_F(EditoriTest, RightClickInAFieldOpensItsClipboardMenu) {
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  TQuorEdit* kentta = e->EditPalTunnus();
  ASSERT_TRUE(kentta->EnabledStatus());
  TPopupMenu* menu = kentta->PopupMenu();
  ASSERT_NE(menu, nullptr);
  TControl* rivi = kentta->Edit(0);
  const QPoint kursori = QCursor::pos();
  const TPoint napsautus = rivi->ClientToScreen(TPoint(5, 5));
  QCursor::setPos(napsautus.X, napsautus.Y);
  SendMouseDown(rivi, mbRight, {}, 5, 5);
  SendMouseUp(rivi, mbRight, {}, 5, 5);
  QCursor::setPos(kursori);
  QMenu* auki = menu->OpenMenu();
  ASSERT_NE(auki, nullptr);
  QStringList nakyvat;
  for (QAction* a : auki->actions())
    if (a->isVisible()) nakyvat << a->text();
  auki->close();
  EXPECT_EQ(nakyvat, QStringList({QStringLiteral("Leikkaa"), QStringLiteral("Kopioi"), QStringLiteral("Liitä")}));
  // The course field, a list field, also offers picking from its list.
  ASSERT_NE(e->EditKurssi()->PopupMenu(), nullptr);
  EXPECT_EQ(e->EditKurssi()->PopupMenu()->Items()->Items(0)->Caption(), QStringLiteral("Valitse listasta.."));
}

TEST_F(EditoriTest, DifferingFieldEditedAfterTheQuestion) {
  // Two lessons of one pair that differ only in their notes.
  Identtiset[0]->SetMuistiinpanot(QStringLiteral("a"));
  Identtiset[1]->SetMuistiinpanot(QStringLiteral("b"));
  for (TPalkki* p : {Identtiset[0], Identtiset[1]}) p->SetCrc(0);
  K->HandleChanges();
  VainIdenttisetMassana() = false;
  TEditori* e = Avaa({Identtiset[0], Identtiset[1]});
  ASSERT_NE(e, nullptr);
  ASSERT_FALSE(e->Identical());
  EXPECT_FALSE(e->EditMuistiinpanot()->EnabledStatus());
  EXPECT_EQ(e->EditMuistiinpanot()->Tag(), 1);
  EXPECT_TRUE(e->EditMuistiinpanot()->GetData().isEmpty());
  EXPECT_TRUE(e->EditPalTunnus()->EnabledStatus());
  EXPECT_TRUE(e->EditKurssi()->EnabledStatus());
  EXPECT_EQ(e->VertailuMaski().mid(8, 1), QStringLiteral("0"));
  // Only the right button alone offers the command.
  e->OminaisuusMouseDown(e->EditMuistiinpanot(), mbRight, TShiftState{ssRight, ssCtrl}, 1, 1);
  EXPECT_EQ(e->AktEdit(), nullptr);
  e->OminaisuusMouseDown(e->EditMuistiinpanot(), mbRight, TShiftState{ssRight}, 1, 1);
  EXPECT_EQ(e->AktEdit(), e->EditMuistiinpanot());
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Varmistus"), [](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      if (!r) return static_cast<int>(mrCancel);
      r->Yes->Click();
      return r->ModalResult();
    });
    e->PopupMuokkaaVaikkaErojaClick(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_TRUE(e->EditMuistiinpanot()->EnabledStatus());
  EXPECT_EQ(e->EditMuistiinpanot()->Tag(), 2);
  EXPECT_TRUE(e->TiedotMuuttuneet(e->OrigData(0), e->EditData(0)));
  TColor vari = 0;
  TFontStyles tyyli;
  e->PohjaTabFont(vari, tyyli, 0);
  EXPECT_TRUE(tyyli.Contains(fsBold));
  VainIdenttisetMassana() = true;
}

TEST_F(EditoriTest, TwoGroupChainDrawnAtTheMinimumWidth) {
  Identtiset[0]->AddResurssi(Opet[0]);
  Identtiset[0]->KetjuNext->AddResurssi(Opet[1]);
  Identtiset[0]->AddResurssi(Huoneet[0]);
  K->HandleChanges();
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  e->SetBounds(0, 0, ScaleByDpi(600), ScaleByDpi(720));
  Application->ProcessMessages();
  e->FormResize(e);
  Application->ProcessMessages();
  EXPECT_EQ(e->Width(), ScaleByDpi(600));
  const QImage kuva = e->Widget()->grab().toImage();
  const QString tiedosto = qEnvironmentVariable("VAKRI_EDITORI_PNG");
  kuva.save(tiedosto.isEmpty() ? QDir::temp().filePath(QStringLiteral("vakri_editori.png")) : tiedosto);

  // Every panel field inside the property panel, none overlapping another.
  QList<TControl*> kentat = {e->EditKurssi(), e->EditSTyyppi(), e->EditKTyyppi(), e->EditRyhTunnus(),
                             e->EditPalTunnus(), e->EditAlkaaMyohemmin(), e->EditLisatietoja(),
                             e->EditMuistiinpanot()};
  // The captions fit their fields, except the two quarter fields at the
  // least window width: beside the resource side's 300 px the panel is
  // 288 px, its quarter 64 px, and "Ryhmätunnus" and "Tunnin tunnus" need
  // 66 and 69. From a panel of 320 px, the splitter's least size, they fit.
  const auto tarkista = [&](bool Kaikki) {
    for (TControl* c : kentat) {
      SCOPED_TRACE(c->Name().toStdString());
      EXPECT_GE(c->Left(), 0);
      EXPECT_LE(c->Left() + c->Width(), e->Ominaisuudet->ClientWidth());
      EXPECT_GT(c->Width(), ScaleByDpi(40));
      auto* cc = dynamic_cast<TCaptionControl*>(c);
      if (!cc) continue;
      const bool neljannes = c == e->EditRyhTunnus() || c == e->EditPalTunnus();
      if (neljannes) {
        const int W = e->InfoPanel->Width() - ScaleByDpi(12), G = ScaleByDpi(6);
        EXPECT_EQ(c->Width(), ((W - G) / 2 - G) / 2);
      }
      if (!Kaikki && neljannes) continue;
      const QFontMetrics fm(cc->Widget()->font());
      EXPECT_LE(fm.horizontalAdvance(cc->Caption()), c->Width()) << cc->Caption().toStdString();
    }
  };
  tarkista(false);
  for (int i = 0; i < kentat.size(); ++i)
    for (int j = i + 1; j < kentat.size(); ++j) {
      if (!kentat[i]->Visible() || !kentat[j]->Visible()) continue;
      const TRect a = kentat[i]->BoundsRect();
      const TRect b = kentat[j]->BoundsRect();
      const bool paalla = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
      EXPECT_FALSE(paalla) << kentat[i]->Name().toStdString() << " / " << kentat[j]->Name().toStdString();
    }
  // Two group tabs, the resource side right of the panel, the bar-groups
  // panel with both lessons, the lower tabs under them.
  EXPECT_EQ(e->Pohja->Tabs()->Count(), 2);
  EXPECT_GE(e->ResTausta->Left(), e->Ominaisuudet->Left() + e->Ominaisuudet->Width());
  EXPECT_EQ(e->PalkkiInfoGrid()->ColCount(), 3);
  EXPECT_EQ(e->PalkkiInfoGrid()->GetText(1, 1), Opet[0]->LyhCaption());
  EXPECT_TRUE(e->AlaPohja->Visible());
  EXPECT_GE(e->AlaPohja->Top(), e->Pohja->Top() + e->Pohja->Height());
  // The captions of the buttons fit them.
  for (TButton* b : {e->Ok, e->OkOpen, e->Cancel}) {
    SCOPED_TRACE(b->Caption().toStdString());
    EXPECT_LE(b->Left() + b->Width(), e->Alapaneeli->ClientWidth());
    EXPECT_GE(b->Width(), QFontMetrics(QFont(QStringLiteral("Tahoma"), 8)).horizontalAdvance(b->Caption()));
  }
  // A pixel of the window's face inside the property panel.
  const QPoint p = e->Ominaisuudet->Widget()->mapTo(e->Widget(), QPoint(2, e->Ominaisuudet->Height() / 2));
  EXPECT_NE(kuva.pixelColor(p), QColor(Qt::black));

  // Widened until the property panel has the splitter's least size: every
  // caption fits.
  for (int leveys = ScaleByDpi(600); e->Ominaisuudet->Width() < ScaleByDpi(320); leveys += ScaleByDpi(2)) {
    ASSERT_LT(leveys, ScaleByDpi(800));
    e->SetBounds(0, 0, leveys, ScaleByDpi(720));
    Application->ProcessMessages();
  }
  tarkista(true);
}

// The splitter beside the resource side moves it, and the width dragged to
// stays when the window is resized.
TEST_F(EditoriTest, DraggingTheSplitterSizesTheResourceSide) {
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  e->SetBounds(0, 0, ScaleByDpi(1000), ScaleByDpi(720));
  Application->ProcessMessages();
  QWidget* pinta = e->Pohja->Widget();
  pinta->window()->activateWindow();
  auto veda = [&](int Dx) {
    const TPoint alku = e->Splitter1->ClientToScreen(TPoint(e->Splitter1->Width() / 2, e->Splitter1->Height() / 2));
    QPoint a = pinta->mapFromGlobal(QPoint(alku.X, alku.Y));
    // The widget a person's press at the splitter lands on.
    QWidget* w = pinta->childAt(a) ? pinta->childAt(a) : pinta;
    a = w->mapFrom(pinta, a);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(w, a + QPoint(Dx / 2, 0));
    QTest::mouseMove(w, a + QPoint(Dx, 0));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, a + QPoint(Dx, 0));
    Application->ProcessMessages();
  };
  const int alku = e->ResTausta->Width();
  const int ominaisuudet = e->Ominaisuudet->Width();
  veda(-ScaleByDpi(60));
  EXPECT_EQ(e->ResTausta->Width(), alku + ScaleByDpi(60));
  EXPECT_EQ(e->Ominaisuudet->Width(), ominaisuudet - ScaleByDpi(60));
  e->SetBounds(0, 0, ScaleByDpi(1040), ScaleByDpi(720));
  Application->ProcessMessages();
  EXPECT_EQ(e->ResTausta->Width(), alku + ScaleByDpi(60));
  veda(ScaleByDpi(20));
  EXPECT_EQ(e->ResTausta->Width(), alku + ScaleByDpi(40));
  // The panel's fields follow the panel's new width.
  EXPECT_LE(e->EditLisatietoja()->Left() + e->EditLisatietoja()->Width(), e->Ominaisuudet->ClientWidth());
  EXPECT_GE(e->EditLisatietoja()->Width(), e->Ominaisuudet->ClientWidth() - ScaleByDpi(24));
}

// The additional-information and notes fields share what is left above the
// info panel: a taller window gives taller fields, a low one low fields
// rather than a fixed least height that would run them into the info panel.
TEST_F(EditoriTest, TheTextFieldsShareWhatIsLeftAboveTheInfoPanel) {
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  bool matala = false;
  for (int korkeus = ScaleByDpi(300); korkeus <= ScaleByDpi(720); korkeus += ScaleByDpi(10)) {
    SCOPED_TRACE(korkeus);
    e->SetBounds(0, 0, ScaleByDpi(800), korkeus);
    Application->ProcessMessages();
    e->FormResize(e);
    TControl* lisa = e->EditLisatietoja();
    const int bottom = e->InfoPanel->Visible() ? e->InfoPanel->Top() - 2 : e->Ominaisuudet->Height();
    int H = bottom - lisa->Top() - 4;
    if (e->EditMuistiinpanot()->Visible()) H /= 2;
    // A field is never lower than its own caption band and one line.
    auto* cc = dynamic_cast<TCaptionControl*>(lisa);
    ASSERT_NE(cc, nullptr);
    if (H <= cc->LabelHeight() + 1) continue;
    if (H < ScaleByDpi(30)) matala = true;
    EXPECT_EQ(lisa->Height(), H);
    if (e->EditMuistiinpanot()->Visible()) {
      EXPECT_EQ(e->EditMuistiinpanot()->Height(), H);
      EXPECT_EQ(e->EditMuistiinpanot()->Top(), bottom - H - 4);
    }
  }
  EXPECT_TRUE(matala) << "some window height leaves the fields less than 30 px";
}

TEST_F(EditoriTest, PlacementsTickedOutOfTheEdit) {
  TJakso* j = VakriOlioAs<TJakso>(K->DefaultJaksoJarj()->Jaksot(), 0);
  for (TPalkki* h : {Identtiset[0], Identtiset[1]})
    for (TPalkki* p = h; p; p = p->KetjuNext) p->SetJakso(j);
  K->HandleChanges();
  TEditori* e = Avaa({Identtiset[0], Identtiset[1]});
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->SijoituksetCtrl(), nullptr);
  const int n = e->SijoituksetCtrl()->Oliot()->Count();
  ASSERT_GE(n, 2);
  EXPECT_TRUE(e->SijoituksetCtrl()->CheckEnabled());
  EXPECT_TRUE(e->MassaInfoPanel->Visible());
  // Every placement ticked: reported, and the tab caption counts none.
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Palkin muutos"), mrOk);
    e->SijoituksetCtrl()->SetCheckLista(e->SijoituksetCtrl()->Oliot());
    e->SijoituksetCheckClick(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_TRUE(e->SijoituksetTab->Caption().endsWith(QStringLiteral("(0)"))) << e->SijoituksetTab->Caption().toStdString();
  EXPECT_FALSE(e->MassaInfoPanel->Visible());
  TColor vari = clBlack;
  TFontStyles tyyli;
  e->AlaPohja->SetActivePage(e->SijoituksetTab);
  e->AlaPohjaTabFont(vari, tyyli, 1);
  EXPECT_EQ(vari, clGrayText);
}

// Leaving the group-identifier field with the identifier of another group
// of the same course tells the course and that group; the value stays.
TEST_F(EditoriTest, TheNoticeOfATakenGroupIdentifierNamesTheCourseAndTheOtherGroup) {
  TRyhma* oma = Identtiset[0]->Ryhma();
  ASSERT_NE(oma->Kurssi(), nullptr);
  TRyhma* toinen = K->CreateRyhma(vakrityyppi::Ryhma, oma->Kurssi(), QStringLiteral("TOINEN"), QString());
  toinen->SetRyhmaTunnus(QStringLiteral("R9"));
  K->HandleChanges();
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  TInteractionScript script;
  QString viesti;
  script.ExpectModal(QStringLiteral("Huomautus"), [&viesti](TCustomForm& Form) {
    auto* r = dynamic_cast<TOptionRequForm*>(&Form);
    if (!r) return static_cast<int>(mrCancel);
    viesti = r->Viesti->Text();
    r->Ok->Click();
    return r->ModalResult();
  });
  // Typed into the field, then Tab out of it.
  QWidget* rivi = e->EditRyhTunnus()->Edit(0)->Widget();
  // The window is the active one, as the one a person types in.
  rivi->window()->activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(rivi, Qt::LeftButton, Qt::NoModifier, QPoint(8, rivi->height() / 2));
  auto fokus = [rivi] { return QApplication::focusWidget() ? QApplication::focusWidget() : rivi; };
  QTest::keyClick(fokus(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(fokus(), QStringLiteral("R9"));
  QTest::keyClick(fokus(), Qt::Key_Tab);
  Application->ProcessMessages();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(viesti, QStringLiteral("Huomaa, että kurssilta (%1) löytyy toinenkin ryhmä samalla ryhmätunnuksella (%2).")
                        .arg(oma->Kurssi()->Caption(), toinen->Caption()));
  EXPECT_EQ(e->EditData(0)->RyhmaTunnus, QStringLiteral("R9"));
}

// A teacher ticked on the second lesson and not yet saved gets a row of the
// per-teacher grid that shows that lesson's course type.
TEST_F(EditoriTest, AnUnsavedTeacherIsShownWithItsLessonInThePerTeacherGrid) {
  ASSERT_GT(K->KurssiTyypit()->Count(), 0);
  auto* kt = VakriOlioAs<TKurssiTyyppi>(K->KurssiTyypit(), 0);
  TPalkki* toinen = Identtiset[0]->KetjuNext;
  toinen->SetPalkinKurssiTyyppi(kt);
  K->HandleChanges();
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  e->Pohja->SetTabIndex(1);
  e->PohjaChange(e->Pohja);
  TNaytaTiedotCtrl* opet = e->OpeTiedot();
  TSafeTList l;
  l.CopyFrom(*opet->CheckLista());
  l.Add(VakriItem(Opet[2]));
  opet->SetCheckLista(&l);
  e->ResurssiRastitMuuttuivat(opet);
  TNaytaEditoriResurssienTiedotCtrl* g = e->ResurssienTiedotCtrl();
  ASSERT_GE(g->Oliot()->IndexOf(VakriItem(Opet[2])), 0);
  EXPECT_EQ(e->ResurssinPalkki(Opet[2]), toinen);
  EXPECT_EQ(g->SarakeSlot(0)->GetStrSisalto(Opet[2]), kt->Caption());
}

// A lesson that differs from the course-tray bar it was made from offers
// the removal of its lesson-specific changes as soon as it is shown, to a
// user with the full right.
TEST_F(EditoriTest, TheRemovalOfLessonSpecificChangesIsOfferedWhenTheLessonIsShown) {
  TPalkki* oma = Identtiset[0];
  TPalkki* linkki = Identtiset[1];
  oma->SetTunnus(QStringLiteral("OMA"));
  linkki->SetTunnus(QStringLiteral("LINKKI"));
  oma->VirtualLink = linkki;
  for (const auto& [Avainsanat, Nakyy] : {std::pair{"full,selections,scheduling_modify", true},
                                          std::pair{"scheduling_modify", false}}) {
    SCOPED_TRACE(Avainsanat);
    Oikeudet(QString::fromLatin1(Avainsanat));
    TEditori* e = Avaa({oma});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Undo->Visible(), Nakyy);
    delete e;
  }
  oma->VirtualLink = nullptr;
}

// Every grid of the window sorts by a click on its header and shows the
// sort arrow in the clicked section.
TEST_F(EditoriTest, GridHeadersShowTheSortArrowOfTheClickedColumn) {
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  const QList<TCustomRyhCtrl*> gridit = {e->ResurssiGrid(vakrityyppi::Opettaja), e->ResurssiGrid(vakrityyppi::Huone),
                                         e->ResurssiGrid(vakrityyppi::Henkilokunta),
                                         e->ResurssiGrid(vakrityyppi::MuuResurssi), e->ResurssiGrid(vakrityyppi::Oppilas),
                                         e->SijoituksetCtrl(), e->ResurssienTiedotCtrl()};
  for (TCustomRyhCtrl* g : gridit) {
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->Header(), nullptr);
    ASSERT_NE(g->Header()->Images(), nullptr) << g->Name().toStdString();
    EXPECT_EQ(g->Header()->Images()->Count(), 2);
  }
  // The teachers' name column, clicked as a person does.
  TCustomRyhCtrl* g = gridit[0];
  THeaderControl* h = g->Header();
  QWidget* w = h->Widget();
  int vasen = 0, osa = -1;
  for (int i = 0; i < h->Sections()->Count(); ++i) {
    if (h->Sections()->Items(i)->Text() == QStringLiteral("Opettaja")) {
      osa = i;
      break;
    }
    vasen += h->Sections()->Items(i)->Width();
  }
  ASSERT_GE(osa, 0);
  const int oikea = vasen + h->Sections()->Items(osa)->Width();
  const QRect nuoli(oikea - 18, 2, 16, 12);
  const QImage ennen = w->grab().toImage().copy(nuoli);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(vasen + 10, w->height() / 2));
  Application->ProcessMessages();
  THeaderSection* s = h->Sections()->Items(osa);
  EXPECT_GE(s->ImageIndex(), 0);
  EXPECT_NE(w->grab().toImage().copy(nuoli), ennen) << "no arrow drawn";
}

// "Palkin ryhmien tiedot" shows all its rows, down to "Opiskelijoita:",
// without a vertical bar, with the lessons side by side.
TEST_F(EditoriTest, BarGroupsPanelShowsItsLastRowWhole) {
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  e->SetBounds(0, 0, ScaleByDpi(600), ScaleByDpi(720));
  Application->ProcessMessages();
  TSijEditorPanel* p = e->PalkkiInfoGrid();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(e->InfoArea(), nullptr);
  TInfoPanel* alue = e->InfoArea()->InfoArea(0);
  e->InfoArea()->RePaintInfot(true);
  Application->ProcessMessages();
  ASSERT_EQ(p->RowCount(), 8);
  EXPECT_EQ(p->GetText(7, 0), QStringLiteral("Opiskelijoita:"));
  EXPECT_FALSE(alue->VerHissi()->Visible());
  EXPECT_GE(alue->PaintBox()->Height(), p->PiirtoHeight());
  EXPECT_GE(alue->PaintBox()->Height(), p->TopRow() + 8 * p->RowHeight());
}

// After the column chooser the window keeps the rest of its width and
// makes room for the widest resource grid (350..550 px, at most the
// desktop less 100); the grids' columns are fitted into them.
TEST_F(EditoriTest, ColumnsChosenSizeTheWindowToTheWidestResourceGrid) {
  Identtiset[0]->AddResurssi(Opet[0]);
  K->HandleChanges();
  TEditori* e = Avaa({Identtiset[0]});
  ASSERT_NE(e, nullptr);
  e->SetWidth(ScaleByDpi(600));
  Application->ProcessMessages();
  const int ennen = e->Width();
  const int tabi = e->TabOpet->Width();
  e->AsetaResurssiSarakkeet(true);
  Application->ProcessMessages();
  int leveinta = 0;
  for (int t : {vakrityyppi::Opettaja, vakrityyppi::Huone, vakrityyppi::Henkilokunta, vakrityyppi::MuuResurssi,
                vakrityyppi::Oppilas}) {
    TCustomRyhCtrl* g = e->ResurssiGrid(t);
    int w = 0;
    for (int i = 0; i < g->SarakeCount(); ++i) w += g->Sarake(i)->OrigWidth();
    leveinta = std::max(leveinta, w);
  }
  const int odotettu = std::max(
      ScaleByDpi(600),
      std::min(ennen - tabi + std::clamp(leveinta, ScaleByDpi(350), ScaleByDpi(550)), Screen->Width() - 100));
  EXPECT_EQ(e->Width(), odotettu);
  EXPECT_GT(e->Width(), ennen);
  TCustomRyhCtrl* ope = e->ResurssiGrid(vakrityyppi::Opettaja);
  int summa = 0;
  for (int i = 0; i < ope->SarakeCount(); ++i) summa += ope->Sarake(i)->Width();
  EXPECT_LE(summa, ope->Width());
}

// A ticked teacher whom a change makes busy at the lessons' time is
// reported once; after other lessons are opened and the pending edits
// dropped ("No"), the same teacher ticked there is reported again.
TEST_F(EditoriTest, BusyTeacherReportedAgainForTheLessonsOpenedAfterNo) {
  TJakso* j = VakriOlioAs<TJakso>(K->DefaultJaksoJarj()->Jaksot(), 0);
  for (TPalkki* p : {Identtiset[0], Identtiset[1], Toinen}) KetjuKoulu::Aseta(p, j, 1, 480, 75);
  K->HandleChanges();
  TResurssi* varattu = Opet[2];
  TEditori* e = Avaa({Identtiset[0]}, 0, nullptr, j);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->VainVapaat->Visible());
  e->VainVapaat->SetChecked(true);
  // Ticked while free; then another lesson at that time takes the teacher.
  auto rastitaJaVaraa = [&]() {
    Identtiset[1]->MuutResurssit()->Remove(VakriItem(varattu));
    K->HandleChanges();
    e->ListaTabChange(nullptr);
    TNaytaTiedotCtrl* g = e->ResurssiGrid(vakrityyppi::Opettaja);
    TSafeTList l;
    l.CopyFrom(*g->CheckLista());
    l.Add(VakriItem(varattu));
    g->SetCheckLista(&l);
    e->ResurssiRastitMuuttuivat(g);
    // What a change of the model keeps of the panel before it reloads.
    e->TallennaKontrollit();
    Identtiset[1]->AddResurssi(varattu);
    K->HandleChanges();
  };
  auto varoitukset = [&](int Odotetut) {
    TInteractionScript script;
    QString viesti;
    for (int i = 0; i < Odotetut; ++i)
      script.ExpectModal(QStringLiteral("Varoitus"), [&viesti](TCustomForm& Form) {
        if (auto* r = dynamic_cast<TOptionRequForm*>(&Form)) viesti = r->Viesti->Text();
        return static_cast<int>(mrOk);
      });
    e->ListaTabChange(nullptr);
    e->VaroitaVarautuneista();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    if (Odotetut > 0) {
      EXPECT_TRUE(viesti.contains(varattu->LongCaption())) << viesti.toStdString();
    }
  };
  rastitaJaVaraa();
  varoitukset(1);
  varoitukset(0);  // told once
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Tallennetaanko?"), [](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      if (!r) return static_cast<int>(mrCancel);
      r->No->Click();
      return r->ModalResult();
    });
    EXPECT_EQ(Avaa({Toinen}, 0, nullptr, j), e);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  ASSERT_EQ(e->Ketju()->OrigPalkki(), Toinen);
  rastitaJaVaraa();
  varoitukset(1);
}

// The tray levelling window on a hand-built tray: the chain of moves and
// its students, the drop and continuation rules, the colours by the size
// limits, the transfer's requests (and their undoing on a refusal), the
// limits and view settings sent, and the window rendered.
#include "vakri/trays/VakriTarjotinTasoitus.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRgb>
#include <memory>

#include "Utils/SafeStringList.h"
#include "controls/CliGfxUtils.h"
#include "controls/enhctrls.h"
#include "platform/Graphics.h"
#include "platform/ListView.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriHakija.h"
#include "support/RealInput.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Three tray bars; courses A, B and C have a group in each, D one group
// only. Students 0 and 1 sit in A1, C2 and B3, so the moves A1 -> A2,
// C2 -> C3 and B3 -> B1 close a chain for them; student 2 in A1, B2, C3.
class TarjotinTasoitusTest : public TarjotinPalvelinTesti {
 protected:
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    LataaVarit(nullptr, true);
    FHakija = std::make_unique<TVakriHakija>();
    FVanhaHakija = SetVakriHakija(FHakija.get());
    FServer.SetHandler("MUUT", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("ok"); });
    FServer.SetHandler("ASE3", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("ok"); });
    T = K()->CreateTarjotin(QStringLiteral("Syksyn tarjotin"));
    T->SetJakso(Oma().Syksy);
    for (const char* k : {"A", "B", "C", "D"})
      Kurssit.push_back(K()->CreateKurssi(200 + static_cast<int>(Kurssit.size()), QString::fromLatin1(k),
                                          QStringLiteral("Kurssi ") + QString::fromLatin1(k), QString::fromLatin1(k)));
    A1 = Ryhma(0, "A1", {0, 1, 2});
    B1 = Ryhma(1, "B1", {3});
    C1 = Ryhma(2, "C1", {4});
    A2 = Ryhma(0, "A2", {3});
    B2 = Ryhma(1, "B2", {2, 4});
    C2 = Ryhma(2, "C2", {0, 1});
    A3 = Ryhma(0, "A3", {4});
    B3 = Ryhma(1, "B3", {0, 1});
    C3 = Ryhma(2, "C3", {2, 3});
    D1 = Ryhma(3, "D1", {5});
    Palkki1 = Baari(T, "1", {A1, B1, C1});
    Palkki2 = Baari(T, "2", {A2, B2, C2});
    Palkki3 = Baari(T, "3", {A3, B3, C3, D1});
    K()->HandleChanges();
    FServer.ClearRequests();
  }
  void TearDown() override {
    F.reset();
    SetVakriHakija(FVanhaHakija);
    FHakija.reset();
    LataaVarit(nullptr, true);
    TarjotinPalvelinTesti::TearDown();
  }

  TRyhma* Ryhma(int Kurssi, const char* Nimi, std::initializer_list<int> Oppilaat) {
    TRyhma* g = K()->CreateRyhma(vakrityyppi::Ryhma, Kurssit[static_cast<size_t>(Kurssi)], QString::fromLatin1(Nimi),
                                 QString());
    for (int o : Oppilaat) g->AddOppResurssi(Opp(o));
    return g;
  }
  // A tray bar of the groups with its lead number; the groups' bars in order.
  TPalkki* Baari(TTarjotin* Tarjotin, const char* Johto, std::initializer_list<TRyhma*> Ryhmat) {
    TPalkki* paa = nullptr;
    TPalkki* ed = nullptr;
    for (TRyhma* g : Ryhmat) {
      TPalkki* p = Oma().Palkki(g, {});
      if (ed) TarjotinTestKoulu::Linkita(ed, p);
      if (!paa) paa = p;
      ed = p;
    }
    paa->AddTarjotin(Tarjotin, false);
    paa->SetJohtoNumero(QString::fromLatin1(Johto));
    return paa;
  }
  static TPalkki* PalkkiOf(TRyhma* g) { return VakriOlioAs<TPalkki>(g->Palkit(), 0); }

  void Avaa() {
    F = std::make_unique<TTarjotinTasoitaForm>(nullptr);
    F->SetKoulu(K());
    F->SetValittuTarjotin(T);
    F->Show();
  }
  TTarjotinItem* Item(TRyhma* g) const { return F->ItemOf(PalkkiOf(g)); }
  void Saanto(TRyhma* Lahde, TRyhma* Kohde) { F->LisaaSiirtoSaanto(PalkkiOf(Lahde), PalkkiOf(Kohde), true); }
  QStringList Listatut() const {
    QStringList l;
    for (int i = 0; i < F->OppLista->Count(); ++i) l << F->OppLista->Items()->Strings(i);
    return l;
  }
  // The group indices of the choice requests, "-" removing and "+" adding.
  QStringList Valintapyynnot() const {
    QStringList l;
    for (const TFakeVakriRequest& r : FServer.Requests()) {
      if (r.Command == "RVA-")
        l << QStringLiteral("-%1").arg(RawToCardinal(r.Payload.mid(2, 4)));
      else if (r.Command == "RVA+")
        l << QStringLiteral("+%1").arg(RawToCardinal(r.Payload.left(4)));
    }
    return l;
  }
  static QString Miinus(TRyhma* g) { return QStringLiteral("-%1").arg(g->Idx()); }
  static QString Plus(TRyhma* g) { return QStringLiteral("+%1").arg(g->Idx()); }
  void ValitseKaikki() {
    F->OppLista->SetItemIndex(0);
    for (int i = 0; i < F->OppLista->Count(); ++i) F->OppLista->SetSelected(i, true);
    F->OppListaClick(nullptr);
  }

  std::unique_ptr<TVakriHakija> FHakija;
  TVakriHakija* FVanhaHakija = nullptr;
  std::unique_ptr<TTarjotinTasoitaForm> F;
  TTarjotin* T = nullptr;
  std::vector<TKurssi*> Kurssit;
  TRyhma *A1 = nullptr, *B1 = nullptr, *C1 = nullptr, *A2 = nullptr, *B2 = nullptr, *C2 = nullptr, *A3 = nullptr,
         *B3 = nullptr, *C3 = nullptr, *D1 = nullptr;
  TPalkki *Palkki1 = nullptr, *Palkki2 = nullptr, *Palkki3 = nullptr;
};

TEST_F(TarjotinTasoitusTest, TheTrayFillsTheSurfaceWithEveryGroupOfItsBars) {
  Avaa();
  EXPECT_EQ(F->Caption(), QStringLiteral("Kurssitarjottimen ryhmäkokojen tasoitus"));
  EXPECT_EQ(F->Ketjut().size(), 3u);
  EXPECT_EQ(F->TarjotinCtrl()->DragItemCount(), 10);
  EXPECT_EQ(F->SaantoCount(), 0);
  EXPECT_FALSE(F->Tyhjenna->Enabled());
  EXPECT_FALSE(F->Siirra->Enabled());
}

TEST_F(TarjotinTasoitusTest, AClosedChainLetsEveryChainStudentMoveAndSendsEachMoveInRuleOrder) {
  Avaa();
  Saanto(A1, A2);
  EXPECT_FALSE(F->Suljettu());
  EXPECT_EQ(F->AlkuPalkki(), Palkki1->Idx());
  EXPECT_EQ(F->ViimPalkki(), Palkki2->Idx());
  EXPECT_EQ(F->KetjuOppilaat()->Count(), 3) << "A1's students";
  EXPECT_TRUE(Listatut().isEmpty()) << "each of them has a group in bar 2 already";
  Saanto(C2, C3);
  EXPECT_EQ(F->KetjuOppilaat()->Count(), 2);
  EXPECT_TRUE(Listatut().isEmpty());
  Saanto(B3, B1);
  ASSERT_EQ(F->SaantoCount(), 3);
  EXPECT_TRUE(F->Suljettu());
  EXPECT_EQ(Listatut(), (QStringList{Opp(0)->LongCaption(), Opp(1)->LongCaption()}));
  EXPECT_EQ(F->SiirtoSaannot->Items()->Count(), 3);
  EXPECT_EQ(F->SiirtoSaannot->Items()->Item(0)->Caption(), QStringLiteral("1: ") + PalkkiOf(A1)->SingleCaption());
  EXPECT_EQ(F->SiirtoSaannot->Items()->Item(2)->SubItems()->Strings(1), QStringLiteral("1: ") + PalkkiOf(B1)->SingleCaption());

  // No further dragging from anywhere once the chain is closed.
  for (TRyhma* g : {A1, B1, C1, A2, B3}) {
    TTarjotinItem* i = Item(g);
    ASSERT_NE(i, nullptr);
    F->TarjotinMouseMove(nullptr, {}, i->Left + 2, i->Top + 2);
    EXPECT_FALSE(F->TarjotinCtrl()->EnableDrag) << g->Caption().toStdString();
  }

  ValitseKaikki();
  EXPECT_TRUE(F->Siirra->Enabled());
  EXPECT_EQ(F->Lukumaarat->Caption(), QStringLiteral("2/2"));
  F->Siirra->Click();
  EXPECT_EQ(Valintapyynnot(), (QStringList{Miinus(A1), Plus(A2), Miinus(C2), Plus(C3), Miinus(B3), Plus(B1)}));
  // The students as one buffer, last listed first.
  const auto poistot = Pyynnot("RVA-");
  ASSERT_FALSE(poistot.empty());
  EXPECT_EQ(poistot[0].Payload, L16(U32(A1->Idx())) + U32(0) + L16(U32(Opp(1)->Idx()) + U32(Opp(0)->Idx())) +
                                    QByteArray("0") + QByteArray(2, '\0'));
  EXPECT_EQ(F->OppLista->Count(), 0) << "the moved students leave the list";
}

TEST_F(TarjotinTasoitusTest, DropsOnAnotherCourseTheSameGroupOrALockedGroupAreRefused) {
  A3->SetLukittu(true);
  Avaa();
  struct Tapaus {
    const char* Nimi;
    TRyhma* Lahde;
    TRyhma* Kohde;
    bool Sallittu;
  } tapaukset[] = {
      {"same course, other bar", A1, A2, true},
      {"other course", A1, B2, false},
      {"the same group", A1, A1, false},
      {"a locked group", A1, A3, false},
      {"from a locked group", A3, A1, false},
      {"a lone course", D1, A1, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(F->SiirtoSallittu(Item(t.Lahde), Item(t.Kohde)), t.Sallittu);
  }
  // Dragging over a target asks the same of the selected item; a drop adds the rule.
  F->TarjotinCtrl()->SetSelectedItem(Item(A1));
  EXPECT_EQ(F->PopupItems(), (std::vector<TTarjotinItem*>{Item(A2)})) << "A3 is locked";
  bool ok = false;
  F->TarjotinDragOver(nullptr, nullptr, Item(B2)->Left + 2, Item(B2)->Top + 2, dsDragMove, ok);
  EXPECT_FALSE(ok);
  F->TarjotinDragOver(nullptr, nullptr, Item(A2)->Left + 2, Item(A2)->Top + 2, dsDragMove, ok);
  EXPECT_TRUE(ok);
  F->TarjotinDragDrop(nullptr, nullptr, Item(A2)->Left + 2, Item(A2)->Top + 2);
  ASSERT_EQ(F->SaantoCount(), 1);
  // Items used by a rule take no second rule, either way.
  EXPECT_FALSE(F->SiirtoSallittu(Item(A2), Item(A1)));
  EXPECT_FALSE(F->SiirtoSallittu(Item(C2), Item(A2)));
}

// A press on a group locked in the data says so in the hint, in the
// levelling surface's own words; an unlocked group gets its info instead.
TEST_F(TarjotinTasoitusTest, APressOnALockedGroupHintsThatTheGroupIsLocked) {
  struct TVihjeetPois {
    bool Ennen = Application->ShowHint();
    TVihjeetPois() { Application->SetShowHint(false); }
    ~TVihjeetPois() { Application->SetShowHint(Ennen); }
  } vihjeetPois;
  A3->SetLukittu(true);
  Avaa();
  TTarjotinCtrl* c = F->TarjotinCtrl();
  for (TRyhma* g : {A3, A1}) {
    SCOPED_TRACE(g->Caption().toStdString());
    TTarjotinItem* i = Item(g);
    ASSERT_NE(i, nullptr);
    const int x = i->Left + i->Width / 2, y = i->Top - c->HissiPlus() + i->Height / 2;
    c->MouseDown(mbLeft, {}, x, y);
    EXPECT_EQ(c->MouseDownLocked(), g == A3);
    c->UpdateHint();
    EXPECT_EQ(c->Hint().contains(QStringLiteral("Ryhmä on lukittu")), g == A3) << c->Hint().toStdString();
    EXPECT_FALSE(c->Hint().contains(QStringLiteral("tarjotinpalkkiin")));
    c->MouseUp(mbLeft, {}, x, y);
  }
}

TEST_F(TarjotinTasoitusTest, TheChainContinuesOnlyFromTheBarWhereTheLastMoveEnded) {
  Avaa();
  Saanto(A1, A2);
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Siirtoketju katkesi"), TTarjotinNappi::Ok, -1, &k);
  Saanto(B3, B1);
  EXPECT_EQ(k.Viesti, QStringLiteral("Siirtoketjua on jatkettava palkista, johon edellinen siirto päättyi."));
  EXPECT_EQ(F->SaantoCount(), 1);
  EXPECT_EQ(F->SiirtoSaannot->Items()->Count(), 1);
  // A group already in a rule starts none.
  Saanto(A2, A3);
  EXPECT_EQ(F->SaantoCount(), 1);
  // Only bar 2 items can be dragged now.
  F->TarjotinMouseMove(nullptr, {}, Item(B3)->Left + 2, Item(B3)->Top + 2);
  EXPECT_FALSE(F->TarjotinCtrl()->EnableDrag);
  F->TarjotinMouseMove(nullptr, {}, Item(C2)->Left + 2, Item(C2)->Top + 2);
  EXPECT_TRUE(F->TarjotinCtrl()->EnableDrag);
}

// A chain with a rule continued by the mouse: a press on a group of the
// last bar, a drag in steps past the threshold and over other groups, and
// a release on the target adds the rule only when the target takes it.
TEST_F(TarjotinTasoitusTest, DraggingWithTheMouseContinuesTheChainOntoAnAllowedGroupOnly) {
  struct Tapaus {
    const char* Nimi;
    TRyhma* Lahde;
    TRyhma* Kohde;
    bool Lisataan;
  } tapaukset[] = {
      {"same course in another bar", C2, C3, true},
      {"another course", C2, B3, false},
      {"a group already in a rule", A2, A3, false},
      {"not from the chain's last bar", B3, B1, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Avaa();
    Saanto(A1, A2);
    ASSERT_EQ(F->SaantoCount(), 1);
    TTarjotinCtrl* c = F->TarjotinCtrl();
    QWidget* w = c->Widget();
    const auto keski = [&](TRyhma* g) {
      TTarjotinItem* i = Item(g);
      return QPoint(i->Left + i->Width / 2, i->Top - c->HissiPlus() + i->Height / 2);
    };
    const QPoint alku = keski(t.Lahde), loppu = keski(t.Kohde);
    QWindow* ikkuna = realinput::WindowOf(w);
    QTest::mouseMove(ikkuna, realinput::InWindow(w, alku));
    realinput::Press(w, alku);
    // Through the other groups on the way, then several moves over the target.
    for (int n = 1; n <= 8; ++n)
      QTest::mouseMove(ikkuna, realinput::InWindow(w, alku + (loppu - alku) * n / 8));
    for (int d : {1, 2, 3}) QTest::mouseMove(ikkuna, realinput::InWindow(w, loppu + QPoint(d, 0)));
    realinput::Release(w, loppu + QPoint(3, 0));
    Application->ProcessMessages();
    EXPECT_FALSE(c->Dragging());
    ASSERT_EQ(F->SaantoCount(), t.Lisataan ? 2 : 1);
    EXPECT_EQ(F->SiirtoSaannot->Items()->Count(), F->SaantoCount());
    if (t.Lisataan) {
      EXPECT_EQ(F->Saanto(1)->SourceIdx, PalkkiOf(t.Lahde)->Idx());
      EXPECT_EQ(F->Saanto(1)->DestIdx, PalkkiOf(t.Kohde)->Idx());
    }
    F.reset();
  }
}

TEST_F(TarjotinTasoitusTest, RemovingTheLastOfTwoRulesKeepsTheFirstAndItsStudents) {
  Avaa();
  Saanto(A1, A2);
  Saanto(C2, C3);
  EXPECT_EQ(F->KetjuOppilaat()->Count(), 2);
  F->Peruuta->Click();
  ASSERT_EQ(F->SaantoCount(), 1);
  EXPECT_EQ(F->Saanto(0)->SourceIdx, PalkkiOf(A1)->Idx());
  EXPECT_EQ(F->ViimPalkki(), Palkki2->Idx());
  EXPECT_EQ(F->KetjuOppilaat()->Count(), 3);
  EXPECT_EQ(F->SiirtoSaannot->Items()->Count(), 1);
  F->Peruuta->Click();
  EXPECT_EQ(F->SaantoCount(), 0);
  EXPECT_EQ(F->ViimPalkki(), 0u);
  EXPECT_FALSE(F->Peruuta->Enabled());
  EXPECT_FALSE(F->Tyhjenna->Enabled());
}

TEST_F(TarjotinTasoitusTest, UncheckingATrayTheChainUsesAsksAndNoBreaksTheChain) {
  TTarjotin* T2 = K()->CreateTarjotin(QStringLiteral("Toinen tarjotin"));
  T2->SetJakso(Oma().Syksy);
  TRyhma* A4 = Ryhma(0, "A4", {});
  Baari(T2, "1", {A4});
  K()->HandleChanges();
  Avaa();
  TSafeTList molemmat;
  molemmat.Add(static_cast<TObject*>(T));
  molemmat.Add(static_cast<TObject*>(T2));
  F->TarjottimetCtrl()->SetValitutOliot(&molemmat);
  F->TarjottimetClick(nullptr);
  ASSERT_NE(Item(A4), nullptr);
  Saanto(A1, A4);
  ASSERT_EQ(F->SaantoCount(), 1);

  // Yes, the default that Enter takes, checks the missing tray again and
  // keeps the chain.
  QString viesti;
  FScript.ExpectModal(QStringLiteral("Siirtoketju kesken"), [&](TCustomForm& Form) {
    auto* r = dynamic_cast<TOptionRequForm*>(&Form);
    EXPECT_NE(r, nullptr);
    if (!r) return 2;
    viesti = r->Viesti->Text();
    EXPECT_TRUE(r->No->Visible());
    EXPECT_TRUE(r->Yes->Focused()) << "Yes is the default";
    realinput::Key(r->Yes->Widget(), Qt::Key_Return);
    return r->ModalResult();
  });
  F->TarjottimetCtrl()->ValitseOlio(T2, {});
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Kaikkia siirtoketjuun kuuluvia tarjottimia ei ole valittuna.")));
  EXPECT_EQ(F->TarjottimetCtrl()->ValitutOliot()->Count(), 2);
  EXPECT_EQ(F->SaantoCount(), 1);

  // No: the chain is broken and emptied.
  TarjotinVastaa(FScript, QStringLiteral("Siirtoketju kesken"), TTarjotinNappi::Ei);
  TTarjotinKysymys virhe;
  TarjotinVastaa(FScript, QStringLiteral("Virhe siirtoketjussa"), TTarjotinNappi::Ok, -1, &virhe);
  F->TarjottimetCtrl()->ValitseOlio(T2, {});
  EXPECT_EQ(virhe.Viesti, QStringLiteral("Siirtoketjuun kuuluvaan ryhmään on tullut muutoksia.\r\nSiirtoketju tyhjätään."));
  EXPECT_EQ(F->SaantoCount(), 0);
  EXPECT_EQ(F->TarjottimetCtrl()->ValitutOliot()->Count(), 1);
  EXPECT_EQ(Item(A4), nullptr);
}

// A server change that takes a rule's bar out of the checked tray breaks
// the chain as a click on the tray list does: told, then emptied. A change
// that leaves the chain whole keeps it without a word.
TEST_F(TarjotinTasoitusTest, AServerChangeThatBreaksTheChainTellsAndEmptiesIt) {
  TVakriUpdateTimer ajastin;
  ajastin.SetEnabled(false);
  struct TAjastin {
    TVakriUpdateTimer* Vanha;
    std::unique_ptr<TTarjotinTasoitaForm>& Ikkuna;
    ~TAjastin() {
      Ikkuna.reset();
      SetVakriUpdateTimer(Vanha);
    }
  } palauta{SetVakriUpdateTimer(&ajastin), F};
  Avaa();
  Saanto(A1, A2);
  Saanto(C2, C3);
  ASSERT_EQ(F->SaantoCount(), 2);

  ajastin.BeforeChange();
  ajastin.AfterChange();
  EXPECT_EQ(F->SaantoCount(), 2) << "nothing of the chain changed";

  TTarjotinKysymys virhe;
  TarjotinVastaa(FScript, QStringLiteral("Virhe siirtoketjussa"), TTarjotinNappi::Ok, -1, &virhe);
  ajastin.BeforeChange();
  Palkki2->AddTarjotin(nullptr, false);
  K()->HandleChanges();
  ajastin.AfterChange();
  EXPECT_EQ(virhe.Viesti, QStringLiteral("Siirtoketjuun kuuluvaan ryhmään on tullut muutoksia.\r\nSiirtoketju tyhjätään."));
  EXPECT_EQ(F->SaantoCount(), 0);
  EXPECT_EQ(F->SiirtoSaannot->Items()->Count(), 0);
  EXPECT_EQ(F->ViimPalkki(), 0u);
  EXPECT_FALSE(F->Tyhjenna->Enabled());
  EXPECT_EQ(Item(A2), nullptr) << "bar 2 has left the surface";
}

// "Ominaisuudet..." opens the lesson editor on the selected group; closed
// with "Sulje", the window leaves the editor open but no longer bound to
// its surface.
TEST_F(TarjotinTasoitusTest, ClosingDetachesTheLessonEditorFromTheSurface) {
  Avaa();
  ASSERT_NE(Item(A1), nullptr);
  F->TarjotinCtrl()->SetSelectedItem(Item(A1));
  F->PopupOminaisuudet()->Click();
  ASSERT_NE(Editori(), nullptr);
  ASSERT_EQ(Editori()->ParentCtrl(), F->TarjotinCtrl());
  TTarjotinTasoitaForm* f = F.release();
  f->MenuSulje->Click();
  Application->ProcessMessages();
  EXPECT_EQ(Editori()->ParentCtrl(), nullptr);
  delete Editori();
}

TEST_F(TarjotinTasoitusTest, ColoursFollowTheLimitsAndTheChain) {
  // A1 gets 25 students.
  for (int i = 0; i < 22; ++i)
    A1->AddOppResurssi(Oma().Res(vakrityyppi::Oppilas, QStringLiteral("X%1").arg(i), QStringLiteral("Lisä %1").arg(i)));
  K()->HandleChanges();
  Avaa();
  const TColor tumma = ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85);
  // Without limits every group of a shared course has the plain background.
  EXPECT_EQ(F->RyhmaMin(), 0);
  EXPECT_EQ(F->RyhmaMax(), 0);
  for (TRyhma* g : {A1, B1, C1, A2, B2, C2, A3, B3, C3}) EXPECT_EQ(Item(g)->BackColor(), VakriVarit().clTarjotinPalkkiTausta);
  EXPECT_EQ(Item(D1)->BackColor(), tumma) << "the lone course is darkened";

  F->MinKoko->SetText(QStringLiteral("2"));
  F->MaxKoko->SetText(QStringLiteral("24"));
  F->LueRajat();
  F->Varita();
  EXPECT_EQ(F->MaxKoko->Color(), VakriVarit().clTarjotinRyhmaMax);
  EXPECT_EQ(F->MinKoko->Color(), VakriVarit().clTarjotinRyhmaMin);
  EXPECT_EQ(Item(A1)->BackColor(), VakriVarit().clTarjotinRyhmaMax);
  EXPECT_EQ(Item(B1)->BackColor(), VakriVarit().clTarjotinRyhmaMin) << "one student";
  EXPECT_EQ(Item(B2)->BackColor(), VakriVarit().clTarjotinPalkkiTausta);

  // The context menu offers A1 with its count and "+" to a group of A.
  F->TarjotinCtrl()->SetSelectedItem(Item(A3));
  ASSERT_EQ(F->PopupItems().size(), 2u);
  F->PopupMenuPopup(nullptr);
  ASSERT_EQ(F->PopupLisaaKetjuun()->Count(), 2);
  EXPECT_TRUE(F->PopupLisaaKetjuun()->Enabled());
  EXPECT_EQ(F->PopupLisaaKetjuun()->Items(0)->Caption(),
            QStringLiteral("1: %1  (25)  +").arg(PalkkiOf(A1)->SingleCaption()));
  EXPECT_EQ(F->PopupLisaaKetjuun()->Items(1)->Caption(),
            QStringLiteral("2: %1  (1)  -").arg(PalkkiOf(A2)->SingleCaption()));
  // Selecting the lone course offers nothing.
  F->TarjotinCtrl()->SetSelectedItem(Item(D1));
  F->PopupMenuPopup(nullptr);
  EXPECT_EQ(F->PopupLisaaKetjuun()->Count(), 0);
  EXPECT_FALSE(F->PopupLisaaKetjuun()->Enabled());

  // With a chain: rule items green, groups outside the last bar or without
  // the chain's students darkened.
  F->TarjotinCtrl()->SetSelectedItem(nullptr);
  F->MinKoko->SetText(QString());
  F->MaxKoko->SetText(QString());
  F->LueRajat();
  Saanto(A1, A2);
  F->Varita();
  EXPECT_EQ(Item(A1)->BackColor(), static_cast<TColor>(0x00B000));
  EXPECT_EQ(Item(A2)->BackColor(), static_cast<TColor>(0x00B000));
  EXPECT_EQ(Item(C2)->BackColor(), VakriVarit().clTarjotinPalkkiTausta) << "bar 2, has chain students";
  EXPECT_EQ(Item(B3)->BackColor(), tumma) << "not in the last bar";
}

TEST_F(TarjotinTasoitusTest, ALoneGroupInTwoBarsIsStillALoneCourse) {
  // D1 stands in a second tray bar: still the only group of its course.
  Baari(T, "4", {D1});
  K()->HandleChanges();
  Avaa();
  const TColor tumma = ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85);
  int naita = 0;
  for (int i = 0; i < D1->Palkit()->Count(); ++i)
    if (TTarjotinItem* it = F->ItemOf(VakriOlioAs<TPalkki>(D1->Palkit(), i))) {
      ++naita;
      EXPECT_EQ(it->BackColor(), tumma);
    }
  EXPECT_EQ(naita, 2);
  F->TarjotinCtrl()->SetSelectedItem(Item(D1));
  EXPECT_TRUE(F->PopupItems().empty()) << "the same group is never a target";
}

TEST_F(TarjotinTasoitusTest, AHighlightedStudentsGroupsTakeTheChoiceColour) {
  Avaa();
  Saanto(A1, A2);
  Saanto(C2, C3);
  Saanto(B3, B1);
  F->NaytaValinnat->SetChecked(true);
  F->OppLista->SetSelected(1, true);
  F->OppLista->SetItemIndex(1);
  F->OppListaClick(nullptr);
  EXPECT_EQ(F->HighLightOpp(), static_cast<int32_t>(Opp(1)->Idx()));
  // The student's groups take the choice colour over the rules' green.
  for (TRyhma* g : {A1, C2, B3}) {
    EXPECT_EQ(Item(g)->BackColor(), VakriVarit().clRyhValinta) << g->Caption().toStdString();
    EXPECT_EQ(Item(g)->Color(), clWhite);
  }
  EXPECT_EQ(Item(B1)->BackColor(), static_cast<TColor>(0x00B000));
  EXPECT_EQ(Item(B2)->BackColor(), ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85)) << "none of the chain's students";
  EXPECT_EQ(Item(B2)->Color(), clBlack);
  F->OppLista->SetSelected(0, true);
  F->OppListaClick(nullptr);
  EXPECT_EQ(F->HighLightOpp(), -1) << "two students selected";
}

TEST_F(TarjotinTasoitusTest, ARefusedMoveIsUndoneAndTold) {
  struct Tapaus {
    const char* Nimi;
    QByteArray Komento;
    int Ohitettavia;  // accepted requests of the command before the refusal
    QStringList Odotetut;
  };
  Avaa();
  Saanto(A1, A2);
  Saanto(C2, C3);
  Saanto(B3, B1);
  const Tapaus tapaukset[] = {
      {"first add refused: the students go back to the source group", "RVA+", 0,
       {Miinus(A1), Plus(A2), Plus(A1)}},
      {"second removal refused: no add after it, the first move undone", "RVA-", 1,
       {Miinus(A1), Plus(A2), Miinus(C2), Miinus(A2), Plus(A1)}},
      {"last add refused: every earlier move undone, last first", "RVA+", 2,
       {Miinus(A1), Plus(A2), Miinus(C2), Plus(C3), Miinus(B3), Plus(B1), Plus(B3), Miinus(C3), Plus(C2),
        Miinus(A2), Plus(A1)}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    for (int i = 0; i < t.Ohitettavia; ++i) FKomennot.Vastaa(t.Komento, "ok");
    FKomennot.Vastaa(t.Komento, "Valinta ei onnistu");
    TTarjotinKysymys k;
    TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &k);
    ValitseKaikki();
    F->Siirra->Click();
    EXPECT_EQ(k.Viesti, QStringLiteral("Valinta ei onnistu"));
    EXPECT_EQ(Valintapyynnot(), t.Odotetut);
    EXPECT_EQ(F->OppLista->Count(), 2) << "nothing moved";
  }
}

TEST_F(TarjotinTasoitusTest, LimitsAreSentAsSchoolFieldsElevenAndTwelve) {
  K()->SetMinRyhmaKoko(10);
  K()->SetMaxRyhmaKoko(30);
  Avaa();
  EXPECT_EQ(F->MinKoko->Text(), QStringLiteral("10"));
  EXPECT_EQ(F->MaxKoko->Text(), QStringLiteral("30"));
  auto kentta = [](uint8_t Nro, const QByteArray& Arvo) {
    return QByteArray(1, static_cast<char>(Nro)) + QByteArray(1, static_cast<char>(Arvo.size())) + Arvo;
  };
  const QByteArray otsake = QByteArray(1, '\x01') + U32(K()->Idx());
  struct Tapaus {
    const char* Nimi;
    QString Min;
    QString Max;
    QByteArray Odotettu;  // empty: nothing sent
  } tapaukset[] = {
      {"unchanged", QStringLiteral("10"), QStringLiteral("30"), {}},
      {"typed", QStringLiteral("12"), QStringLiteral("24"), otsake + kentta(11, "12") + kentta(12, "24")},
      // An empty or unreadable limit is no limit, never the old one minus one.
      {"empty minimum", QString(), QStringLiteral("30"), otsake + kentta(11, "0") + kentta(12, "30")},
      {"not a number", QStringLiteral("10"), QStringLiteral("x"), otsake + kentta(11, "10") + kentta(12, "0")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    F->MinKoko->SetText(t.Min);
    F->MaxKoko->SetText(t.Max);
    F->TallennaRajat();
    const auto muut = Pyynnot("MUUT");
    if (t.Odotettu.isEmpty()) {
      EXPECT_TRUE(muut.empty());
    } else {
      ASSERT_EQ(muut.size(), 1u);
      EXPECT_EQ(muut[0].Payload, t.Odotettu);
    }
  }
  // A refusal is told and the edits go back to the school's limits.
  FServer.SetHandler("MUUT", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("Ei oikeutta"); });
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &q);
  F->MinKoko->SetText(QStringLiteral("10"));
  F->MaxKoko->SetText(QStringLiteral("5"));
  F->TallennaRajat();
  EXPECT_EQ(q.Viesti, QStringLiteral("Ei oikeutta"));
  EXPECT_EQ(F->MaxKoko->Text(), QStringLiteral("30"));
  EXPECT_EQ(F->RyhmaMax(), 30) << "the colours follow the school's limit, not the refused one";
  // Only digits and backspace reach the edits.
  QChar c('a');
  F->MinKoko->OnKeyPress(F->MinKoko, c);
  EXPECT_EQ(c, QChar(0));
  c = QChar('7');
  F->MinKoko->OnKeyPress(F->MinKoko, c);
  EXPECT_EQ(c, QChar('7'));
}

TEST_F(TarjotinTasoitusTest, TheViewMenuSendsItsThreeSwitchesAsModeTen) {
  K()->SetTasoittajaMenuStr("01");
  Avaa();
  EXPECT_FALSE(F->MenuNaytaOpe->Checked());
  EXPECT_TRUE(F->MenuNaytaKoko->Checked());
  EXPECT_FALSE(F->MenuNaytaTaulukkona->Checked()) << "the third switch keeps its design state";
  F->MenuNaytaTaulukkona->Click();
  const auto ase3 = Pyynnot("ASE3");
  ASSERT_EQ(ase3.size(), 1u);
  EXPECT_EQ(ase3[0].Payload, QByteArray("\x0a\x00", 2) + L16("011"));
  EXPECT_TRUE(F->TarjotinCtrl()->NaytaTaulukko);
  // Printing needs right 3 or 16.
  FOikeudet[3] = false;
  FOikeudet[16] = false;
  F->MenuTulosteet->Click();
  EXPECT_FALSE(F->MenuTulostaTarjotin->Enabled());
  FOikeudet[16] = true;
  F->MenuTulosteet->Click();
  EXPECT_TRUE(F->MenuTulostaTarjotin->Enabled());
}

TEST_F(TarjotinTasoitusTest, TheWindowWithAThreeRuleChainAndAHighlightedStudentRenders) {
  Avaa();
  Saanto(A1, A2);
  Saanto(C2, C3);
  Saanto(B3, B1);
  F->NaytaValinnat->SetChecked(true);
  F->OppLista->SetItemIndex(0);
  F->OppLista->SetSelected(0, true);
  F->OppListaClick(nullptr);
  ASSERT_EQ(F->HighLightOpp(), static_cast<int32_t>(Opp(0)->Idx()));
  EXPECT_EQ(F->ClientWidth(), 924);
  EXPECT_EQ(F->ClientHeight(), 668);
  Application->ProcessMessages();
  TBitmap b;
  F->PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(TarjotinKuvaPolku(QStringLiteral("tasoitus_ketju.png")));
  ASSERT_EQ(kuva.width(), 924);
  ASSERT_EQ(kuva.height(), 668);
  // Layout: filter row on top, tray list on the right, the chain and the
  // students below the surface.
  EXPECT_EQ(F->RajausPaneeli->Top(), 0);
  EXPECT_EQ(F->TarjottimetPanel->Left() + F->TarjottimetPanel->Width(), 924);
  EXPECT_EQ(F->ToimintoPanel->Top() + F->ToimintoPanel->Height(), 668);
  EXPECT_GT(F->TeeRajaus->Left(), F->NotFilterEdit->Left());
  EXPECT_EQ(F->TeeRajaus->Left() + F->TeeRajaus->Width(), F->RajausPaneeli->ClientWidth() - 4);
  // Items in form coordinates: their colours at a point clear of the captions.
  const int x0 = F->TarjotinPanel->Left() + F->TarjotinCtrl()->Left();
  const int y0 = F->TarjotinPanel->Top() + F->TarjotinCtrl()->Top();
  auto vari = [&](TRyhma* g) {
    TTarjotinItem* i = Item(g);
    const QRgb p = kuva.pixel(x0 + i->Left + 2, y0 + i->PaintBottom() - 2);
    return static_cast<TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
  };
  EXPECT_EQ(vari(A1), ColorToRGB(VakriVarit().clRyhValinta)) << "the highlighted student's group";
  EXPECT_EQ(vari(B1), static_cast<TColor>(0x00B000)) << "a rule's bar";
  EXPECT_EQ(vari(B2), ColorToRGB(ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85))) << "no chain student";
}

}  // namespace

// The demo school through the fake server: its course tray on the surface
// and the limits stored in the school card and read back.
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

class TarjotinTasoitusDemoTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    FVanhaHakija = SetVakriHakija(&FHakija);
  }
  void TearDown() override {
    F.reset();
    SetVakriHakija(FVanhaHakija);
    VakriNakymaPalvelinTest::TearDown();
  }
  TVakriHakija FHakija;
  TVakriHakija* FVanhaHakija = nullptr;
  std::unique_ptr<TTarjotinTasoitaForm> F;
};

TEST_F(TarjotinTasoitusDemoTest, TheDemoSchoolsTrayBarsFillTheSurface) {
  ASSERT_GT(FKoulu->Tarjottimet()->Count(), 0);
  auto* t = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), 0);
  // The demo's tray bars carry their numbers; only numbered bars are levelled.
  std::unique_ptr<TSafeTList> paat = t->GetTarjotinPalkit();
  ASSERT_EQ(paat->Count(), 4);
  F = std::make_unique<TTarjotinTasoitaForm>(nullptr);
  F->SetKoulu(FKoulu);
  F->SetValittuTarjotin(t);
  F->Show();
  EXPECT_EQ(F->TarjottimetCtrl()->Oliot()->Count(), FKoulu->Tarjottimet()->Count());
  EXPECT_EQ(F->Ketjut().size(), 4u);
  for (int i = 0; i < paat->Count(); ++i) VakriOlioAs<TPalkki>(paat.get(), i)->SetJohtoNumero(QString::number(i + 1));
  F->TarjottimetClick(nullptr);
  EXPECT_EQ(F->Ketjut().size(), 4u);
  EXPECT_EQ(F->TarjotinCtrl()->DragItemCount(), 12);
  // Each course has one group in the tray: every group is darkened and none is a target.
  for (int i = 0; i < F->TarjotinCtrl()->DragItemCount(); ++i)
    EXPECT_EQ(F->TarjotinCtrl()->DragItem(i)->BackColor(), ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85));
  F->TarjotinCtrl()->SetSelectedItem(F->TarjotinCtrl()->DragItem(0));
  EXPECT_TRUE(F->PopupItems().empty());
  Application->ProcessMessages();
  TBitmap b;
  F->PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(TarjotinKuvaPolku(QStringLiteral("tasoitus_demo.png")));
  EXPECT_EQ(kuva.size(), QSize(924, 668));
}

}  // namespace

// The list window and the choosers against the fake timetabling server:
// an open window follows pushed changes, and while a chooser is shown a
// pushed change waits until it closes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QThread>
#include <memory>

#include "Utils/utils.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "support/TestSupport.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

class ListaIkkunaPalvelinTest : public VakriNakymaPalvelinTest {
 protected:
  // A demo bar alone in its chain with a group of at least three students.
  TPalkki* OppilasPalkki() {
    for (int i = 0; i < FKoulu->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
      if (p->Ryhma() && p->KetjuPituus() == 1 && p->OppCount(true, true) >= 3) return p;
    }
    return nullptr;
  }
  void PoistaPalvelimella(uint32_t Idx) {
    const QByteArray tietue = QByteArray("D") + IntToVarRaw(static_cast<int32_t>(Idx));
    FServer.Push(QByteArray("CHG") + fakeserver::UInt32Le(FDemo.KouluId) +
                 fakeserver::UInt32Le(static_cast<uint32_t>(tietue.size())) + tietue);
  }
  bool Olemassa(uint32_t Idx) {
    TVakriBaseClass* o = FKoulu->FindOlio(Idx, 0);
    return o && o->Deleted() == dsAktiivinen;
  }
  // Runs the timer's check (as its tick does) until the object is gone.
  bool OdotaPoisto(uint32_t Idx) {
    for (int i = 0; i < 100 && Olemassa(Idx); ++i) {
      Application->ProcessMessages();
      FTimer->CheckChanges(FTimer.get());
      if (Olemassa(Idx)) QThread::msleep(20);
    }
    return !Olemassa(Idx);
  }
};

TEST_F(ListaIkkunaPalvelinTest, AnOpenWindowFollowsPushedChanges) {
  TPalkki* p = OppilasPalkki();
  ASSERT_NE(p, nullptr);
  const uint32_t palkkiIdx = p->Idx();
  auto f = std::make_unique<TCustomRyhCtrlForm>(nullptr);
  auto* g = new TOppValintaRyhCtrl(f.get());
  g->SetKoulu(FKoulu);
  f->SetKoulu(FKoulu);
  f->SetNaytettava(naytaRyhmanOpp);
  f->SetKohde(p);
  f->SetLista(g);
  f->Paivita(false);
  const int rivit = g->Oliot()->Count();
  ASSERT_GE(rivit, 3);
  auto* opp = static_cast<TVakriBaseClass*>(static_cast<TObject*>(g->Oliot()->Items(1)));
  const uint32_t oppIdx = opp->Idx();

  PoistaPalvelimella(oppIdx);
  ASSERT_TRUE(OdotaPoisto(oppIdx));
  EXPECT_EQ(g->Oliot()->Count(), rivit - 1);
  for (int i = 0; i < g->Oliot()->Count(); ++i)
    EXPECT_NE(static_cast<TVakriBaseClass*>(static_cast<TObject*>(g->Oliot()->Items(i)))->Idx(), oppIdx);

  PoistaPalvelimella(palkkiIdx);
  ASSERT_TRUE(OdotaPoisto(palkkiIdx));
  EXPECT_EQ(f->Kohde(), nullptr);
  EXPECT_EQ(f->Caption(), QStringLiteral("Irrotettavat opiskelijat"));
  EXPECT_EQ(g->Oliot()->Count(), 0);
}

TEST_F(ListaIkkunaPalvelinTest, APushedChangeWaitsWhileAChooserIsShown) {
  TPalkki* p = OppilasPalkki();
  ASSERT_NE(p, nullptr);
  // The student removed meanwhile is one of the chooser's own rows.
  const uint32_t oppIdx = p->GetOppilas(0)->Idx();
  FTimer->Timer()->SetInterval(20);
  FTimer->SetEnabled(true);
  TSafeTList palkit;
  palkit.Add(VakriItem(p));
  bool odotti = false;
  FScript.ExpectModal(QStringLiteral("CustomRyhCtrlForm"), [&](TCustomForm& F) {
    EXPECT_TRUE(FTimer->SilentMode());
    PoistaPalvelimella(oppIdx);
    // Well past several ticks of the timer.
    for (int i = 0; i < 15; ++i) {
      Application->ProcessMessages();
      QThread::msleep(20);
    }
    odotti = Olemassa(oppIdx);
    auto& f = dynamic_cast<TCustomRyhCtrlForm&>(F);
    f.Peruuta->Click();
    return f.ModalResult();
  });
  QString t1, t2;
  std::unique_ptr<TRawStringList> l(KysyRyhmaJako(&palkit, t1, t2));
  EXPECT_EQ(l->Count(), 0);
  EXPECT_TRUE(odotti) << "the model changed under the chooser";
  EXPECT_FALSE(FTimer->SilentMode());
  // Applied once the chooser is gone, by the timer's own ticks.
  bool poistui = false;
  for (int i = 0; i < 100 && !poistui; ++i) {
    Application->ProcessMessages();
    poistui = !Olemassa(oppIdx);
    if (!poistui) QThread::msleep(20);
  }
  EXPECT_TRUE(poistui);
  FTimer->SetEnabled(false);
}

TEST_F(ListaIkkunaPalvelinTest, OpenerShowsADemoBarsStudentsAndReusesItsWindow) {
  TPalkki* p = OppilasPalkki();
  ASSERT_NE(p, nullptr);
  TForm paa;
  paa.SetBounds(0, 0, 1000, 700);
  paa.Show();
  Screen->SetActiveForm(&paa);
  TForm* ikkuna = nullptr;
  NaytaSijoituksenOpiskelijat(ikkuna, FKoulu, p, naytaRyhmanOpp, true);
  auto* f = dynamic_cast<TCustomRyhCtrlForm*>(ikkuna);
  ASSERT_NE(f, nullptr);
  Application->ProcessMessages();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Tag(), 77);
  EXPECT_EQ(f->ParentForm(), &paa);
  EXPECT_EQ(f->Caption(), QStringLiteral("Ryhmän opiskelijat:  ") + p->SingleCaption());
  EXPECT_EQ(f->Lista()->Oliot()->Count(), p->OppCount(true, true));
  EXPECT_FALSE(f->FilterPanel->Visible()) << "the filter is offered only for a chain or a list";
  EXPECT_FALSE(f->AlaPaneeli->Visible());
  EXPECT_GE(f->ClientWidth(), 600);
  EXPECT_LE(f->ClientWidth(), std::max(600, paa.Width() - 50));
  EXPECT_EQ(f->Lista()->Top(), 0);
  EXPECT_EQ(f->Lista()->Width(), f->ClientWidth());

  TBitmap b;
  f->PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("listaikkuna_demo.png")));
  EXPECT_EQ(kuva.width(), f->ClientWidth());
  // Ink on the first and the last row; none below the last row.
  const TRect piirto = f->Lista()->PiirtoRect();
  const int kork = f->Lista()->Rivikorkeus();
  auto mustetta = [&](int Y) {
    for (int x = 4; x < kuva.width() - 20; ++x)
      if (qGray(kuva.pixel(x, Y)) < 110) return true;
    return false;
  };
  const int n = f->Lista()->Oliot()->Count();
  EXPECT_TRUE(mustetta(piirto.Top + kork / 2));
  EXPECT_TRUE(mustetta(piirto.Top + (n - 1) * kork + kork / 2));
  if (piirto.Top + (n + 1) * kork < piirto.Bottom) {
    EXPECT_FALSE(mustetta(piirto.Top + n * kork + kork / 2));
  }

  // Closing hides the kept window; a selection change shows it again.
  f->Close();
  Application->ProcessMessages();
  EXPECT_FALSE(f->Visible());
  NaytaSijoituksenOpiskelijat(ikkuna, FKoulu, p, naytaRyhmanOpp, false);
  EXPECT_EQ(ikkuna, f);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Lista()->Oliot()->Count(), p->OppCount(true, true));
  // A menu command makes a new window; the old one is freed when closed.
  NaytaSijoituksenOpiskelijat(ikkuna, FKoulu, p, naytaRyhmanOpp, true);
  EXPECT_NE(ikkuna, f);
  EXPECT_EQ(f->Tag(), 7);
  EXPECT_EQ(dynamic_cast<TCustomRyhCtrlForm*>(ikkuna)->ParentForm(), &paa);
  delete f;
  delete ikkuna;
  Screen->SetActiveForm(nullptr);
}

}  // namespace

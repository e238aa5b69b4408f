#include "vakri/listreports/VakriPrintTunnit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "print/TulostusVakriSivu.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace {

class VakriPrintTunnitTest : public DemoRaporttiTest {
 protected:
  static void SetUpTestSuite() {
    DemoRaporttiTest::SetUpTestSuite();
    // The demo periods carry no computed length: give them six weeks each
    // so that only a test's own exam week has none.
    TSafeTList* jjt = Koulu()->JaksoJarjestelmat();
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = static_cast<TJaksoJarj*>(jjt->Items(i));
      for (int k = 0; k < jj->Jaksot()->Count(); ++k) {
        auto* j = static_cast<TJakso*>(jj->Jaksot()->Items(k));
        if (MurtoIsZero(j->LaskennallinenPituus())) j->SetLaskennallinenPituus(MakeMurto(6, 1, false));
      }
    }
  }
  // Teaching groups that have lessons with workload, most first.
  static std::vector<TRyhma*> RyhmatTunneilla(int Lkm) {
    std::vector<TRyhma*> v;
    TSafeTList* r = Koulu()->Ryhmat();
    for (int i = 0; i < r->Count() && static_cast<int>(v.size()) < Lkm; ++i) {
      auto* g = static_cast<TRyhma*>(r->Items(i));
      if (g->Tyyppi() != vakrityyppi::Ryhma || g->Palkit()->Count() == 0) continue;
      TVakriRyhmanTunnitTuloste t;
      t.SetKoulu(Koulu());
      t.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
      t.AlustaJaksot();
      std::unique_ptr<TSafeTList> palat = t.OlionTunnit(g);
      if (palat->Count() > 0) v.push_back(g);
      for (int k = 0; k < palat->Count(); ++k) delete static_cast<TTuntiTulostusPala*>(palat->Items(k));
    }
    return v;
  }
  TVakriRyhmanTunnitTuloste* Rakenna(const std::vector<TRyhma*>& Ryhmat,
                                     const std::function<void(TVakriRyhmanTunnitTuloste&)>& Aseta = {}) {
    auto* r = new TVakriRyhmanTunnitTuloste();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    r->LueOptiot(QByteArray());
    for (TRyhma* g : Ryhmat) r->ValitutOliot()->Add(g);
    if (Aseta) Aseta(*r);
    r->LuoOtsikkoGrid();
    r->TulostaSivunOtsikko();
    r->LuoPaaGrid(TSpecialRules{LiftFooter});
    r->TulostaRunko();
    return r;
  }
  static int Rivit(TTulostusGrid* g, const QString& t) {
    int n = 0;
    for (int r = 0; r < g->RowCount(); ++r)
      if (TTulostusCell* c = g->FindCell(r, 0, 0); c && c->Text() == t) ++n;
    return n;
  }
  TInteractionScript script;
};

TEST_F(VakriPrintTunnitTest, GrandTotalOnlyWithMoreThanOneGroup) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(2);
  ASSERT_EQ(ryhmat.size(), 2u);
  struct Tapaus {
    const char* Nimi;
    std::vector<TRyhma*> Ryhmat;
    int Yhteensa;
  } tapaukset[] = {{"one group", {ryhmat[0]}, 0}, {"two groups", ryhmat, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriRyhmanTunnitTuloste* r = Rakenna(t.Ryhmat);
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(Rivit(g, QStringLiteral("Yhteensä")), t.Yhteensa);
    for (TRyhma* x : t.Ryhmat) EXPECT_EQ(Rivit(g, r->OlionOtsikko(x)), 1) << "one heading per group";
    r->Close();
  }
}

TEST_F(VakriPrintTunnitTest, ColumnsFollowTheTicksAndTheStoredDefaults) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(1);
  ASSERT_EQ(ryhmat.size(), 1u);
  // Defaults when nothing is stored: teacher, room, course and placement
  // type, study weeks, hours, workload; period, date and weekday.
  TVakriRyhmanTunnitTuloste* r = Rakenna(ryhmat);
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(g->ColCount(), 11 + 1);
  r->Close();
  r = Rakenna(ryhmat, [](TVakriRyhmanTunnitTuloste& x) { x.SetTulostettavatSarakkeet({true}); });
  EXPECT_EQ(r->MainGrid()->ColCount(), 2) << "names and the filler column";
  r->Close();
}

TEST_F(VakriPrintTunnitTest, ColumnChoiceAtItsOptionPositions) {
  TVakriRyhmanTunnitTuloste r;
  r.LueOptiot(QByteArray());
  QByteArray o(241, ' ');
  r.TallennaOptiot(o);
  EXPECT_EQ(o.mid(149, 10), QByteArray("1100110111"));
  QByteArray muutettu(241, ' ');
  muutettu[149] = '0';
  muutettu[152] = '1';
  r.LueOptiot(muutettu);
  QByteArray takaisin(241, ' ');
  r.TallennaOptiot(takaisin);
  EXPECT_EQ(takaisin.mid(149, 10), QByteArray("0101110111"));
}

TEST_F(VakriPrintTunnitTest, HeaderStartsWithUnperiodisedWhenChosenFirst) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(1);
  ASSERT_EQ(ryhmat.size(), 1u);
  TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
  ASSERT_NE(jj, nullptr);
  ASSERT_GE(jj->Jaksot()->Count(), 2);
  TVakriRyhmanTunnitTuloste* r = Rakenna(ryhmat, [jj](TVakriRyhmanTunnitTuloste& x) {
    x.TulJaksot()->Add(nullptr);
    x.TulJaksot()->Add(jj->Jaksot()->Items(0));
    x.TulJaksot()->Add(jj->Jaksot()->Items(1));
    x.TulostaSivunOtsikko();
  });
  TTulostusCell* c = r->Taulu()->HeaderGrid()->FindCell(2, 0, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Text().startsWith(QStringLiteral("Jaksottamattomat, "))) << c->Text().toStdString();
  r->Close();
}

TEST_F(VakriPrintTunnitTest, PerTeacherRowsCountEveryTeacher) {
  // A lesson of two teachers: the demo lessons have one, so a second joins
  // the first lesson for the test and leaves it at the end.
  TRyhma* ryhma = RyhmatTunneilla(1).at(0);
  TPalkki* palkki = static_cast<TPalkki*>(ryhma->Palkit()->Items(0))->FirstPalkki();
  TResurssi* toinen = nullptr;
  {
    std::unique_ptr<TSafeTList> opet = palkki->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
    ASSERT_EQ(opet->Count(), 1);
    for (int i = 0; i < Koulu()->Opettajat()->Count() && !toinen; ++i)
      if (Koulu()->Opettajat()->Items(i) != opet->Items(0))
        toinen = static_cast<TResurssi*>(Koulu()->Opettajat()->Items(i));
  }
  ASSERT_NE(toinen, nullptr);
  palkki->AddResurssi(toinen);
  struct Poista {
    TPalkki* P;
    TResurssi* R;
    ~Poista() { P->DelResurssi(R); }
  } poista{palkki, toinen};
  ASSERT_EQ(palkki->PalkinMuutResurssit(true, vakrityyppi::Opettaja)->Count(), 2);
  int rivitIlman = 0, rivitKanssa = 0;
  for (bool opeRivit : {false, true}) {
    TVakriRyhmanTunnitTuloste t;
    t.SetKoulu(Koulu());
    t.SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    t.SetTulostaOpettajakohtaisetRivit(opeRivit);
    t.AlustaJaksot();
    std::unique_ptr<TSafeTList> palat = t.OlionTunnit(ryhma);
    (opeRivit ? rivitKanssa : rivitIlman) = palat->Count();
    for (int k = 0; k < palat->Count(); ++k) delete static_cast<TTuntiTulostusPala*>(palat->Items(k));
  }
  EXPECT_GT(rivitKanssa, rivitIlman);
}

TEST_F(VakriPrintTunnitTest, StartedFromTheBaseDataWindowToThePreview) {
  const std::vector<TRyhma*> ryhmat = RyhmatTunneilla(3);
  ASSERT_FALSE(ryhmat.empty());
  auto* r = new TVakriRyhmanTunnitTuloste();
  r->SetKoulu(Koulu());
  for (TRyhma* g : ryhmat) r->ValitutOliot()->Add(g);
  r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    EXPECT_EQ(f.Lista->Count(), 15);
    EXPECT_FALSE(f.Lista->ItemEnabled(0));
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(r->Caption(), QStringLiteral("Ryhmien tunnit")) << "an untouched title field keeps the caption";
  TEsikatseluForm* e = r->Taulu() ? r->Taulu()->EsikatseluForm() : nullptr;
  ASSERT_NE(e, nullptr);
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("ryhmantunnit.png"), kuva);
  e->Close();
  ASSERT_GT(kuva.Width(), 300);
  EXPECT_GT(TummatPisteetMm(kuva, 7, 20, kuva.Width() * 25.4 / 96 / 2, 60), 100) << "text of the first group";
}

}  // namespace

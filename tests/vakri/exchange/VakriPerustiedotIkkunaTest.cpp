// The base-data window's grids on the demo school of the fake timetabling
// server: every grid copies itself with all its columns, Ctrl+P prints the
// selected rows, and deleting the printout's sub-object closes its preview.
#include <gtest/gtest.h>

#include <QThread>
#include <memory>
#include <typeinfo>

#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/basedata/PerustietoIkkunaTesti.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/grid/VakriRyhmittelyCtrl.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace perustietotesti {
namespace {

// Ruudukko selects a tab of the live window and hands out the grid of that tab's editor, so the
// tests work on the same grid a user would see. Esikatseluja is called before and after a print,
// and the difference tells whether a preview was opened or closed, whatever else is on screen. The
// printer scope and the service scope are members, so both are in force before the test body
// starts and until after it ends.
class PerustiedotIkkunaTest : public PerustietoIkkunaTest {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  // The window's own services, as the program installs them.
  TVakriIkkunaPalvelut FPalvelut;
  // Must stay declared after FPalvelut: members are built in order and destroyed in reverse, so
  // the scope ends while the services it was given still exist.
  TVakriPalvelutScope FPalvelutScope{FPalvelut};

  // Null means the tab could not be selected or has no editor; a caller has to skip the tab or
  // assert.
  TCustomRyhCtrl* Ruudukko(int Tabi) {
    if (!f->ValitseTabi(Tabi)) return nullptr;
    TCustomPerusTietoEdit* e = f->GetPerusTietoEdit(Tabi);
    return e ? e->ListaCtrl() : nullptr;
  }
  // The preview forms shown now.
  static int Esikatseluja() {
    int n = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i)); e && e->Visible()) ++n;
    return n;
  }
};

TEST_F(PerustiedotIkkunaTest, EveryGridCopiesToItsClassWithTheTextsItShows) {
  int ruudukoita = 0;
  for (int tabi = 0; tabi < TPerustietoForm::PaneeliLkm; ++tabi) {
    SCOPED_TRACE(tabi);
    TCustomRyhCtrl* g = Ruudukko(tabi);
    // Tabs without a grid are passed over, so the count checked after the loop keeps the test from
    // passing with nothing compared.
    if (!g) continue;
    ++ruudukoita;
    std::unique_ptr<TCustomRyhCtrl> k = g->Kopio();
    ASSERT_NE(k, nullptr);
    // typeid of the dereferenced pointers gives the run-time classes, so a derived grid copied as
    // its base class fails here.
    EXPECT_EQ(typeid(*k), typeid(*g));
    // Fatal on a mismatch, because the loop below indexes both grids by the original's column
    // count.
    ASSERT_EQ(k->SarakeCount(), g->SarakeCount());
    EXPECT_GT(g->SarakeCount(), 1);
    for (int i = 0; i < g->SarakeCount(); ++i) {
      TRyhSarake* a = g->Sarake(i);
      TRyhSarake* b = k->Sarake(i);
      SCOPED_TRACE(a->Caption().toStdString());
      EXPECT_EQ(typeid(*b), typeid(*a));
      EXPECT_EQ(b->Caption(), a->Caption());
      EXPECT_EQ(b->Width(), a->Width());
      EXPECT_EQ(b->SortMuoto(), a->SortMuoto());
      EXPECT_EQ(b->Parent(), k.get());
      EXPECT_EQ(b->Otsikko(), nullptr);
      for (int r = 0; r < g->Oliot()->Count(); ++r) {
        auto* o = static_cast<TObject*>(g->Oliot()->Items(r));
        // Both columns are asked about the original's object, so the copy needs no rows of its
        // own.
        EXPECT_EQ(b->PrintText(o), a->PrintText(o)) << "row " << r;
      }
    }
  }
  EXPECT_GE(ruudukoita, 10);
}

TEST_F(PerustiedotIkkunaTest, CtrlPPrintsTheSelectedRowsAndADeletedSubObjectClosesThePreview) {
  TCustomRyhCtrl* g = Ruudukko(TPerustietoForm::tiOpettajat);
  ASSERT_NE(g, nullptr);
  // Two rows are selected for printing and the third becomes the sub-object, so the object deleted
  // later is not one of the printed rows.
  ASSERT_GE(g->Oliot()->Count(), 3);
  TSafeTList valitut;
  valitut.Add(g->Oliot()->Items(0));
  valitut.Add(g->Oliot()->Items(1));
  g->SetValitutOliot(&valitut);
  ASSERT_EQ(g->ValitutOliot()->Count(), 2);
  auto* ali = static_cast<TVakriBaseClass*>(static_cast<TObject*>(g->Oliot()->Items(2)));
  // Taken while the object exists: the lookup after the deletion must not go through ali.
  const uint32_t aliIdx = ali->Idx();
  g->SetSelectedAliOlio(ali);
  g->CreateMenus();

  QStringList lista, otsikot;
  for (int i = 0; i < g->SarakeCount(); ++i) otsikot << g->Sarake(i)->Caption();
  QString otsikko;
  FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& Lomake) {
    auto& d = static_cast<TTulostusValintaForm&>(Lomake);
    for (int i = 0; i < d.Lista->Count(); ++i) lista << d.Lista->Items()->Strings(i);
    otsikko = d.OtsikkoTxt->Text();
    d.Esikatseluun->Click();
    return d.ModalResult();
  });
  const int ennen = Esikatseluja();
  // Character 16 is Ctrl+P, P being the sixteenth letter. The dialog's handler is scripted before
  // this, since it runs while the key is handled.
  SendChar(g, QChar(16));
  EXPECT_EQ(lista, otsikot);
  EXPECT_EQ(otsikko, QStringLiteral("Perustietotuloste"));
  ASSERT_EQ(Esikatseluja(), ennen + 1);

  // The sub-object deleted from another connection: the notice, and the
  // preview goes.
  TVakriKoulutManagerClient toinen;
  ASSERT_EQ(toinen.Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
  ASSERT_TRUE(toinen.Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
  FScript.ExpectMessage(
      QStringLiteral("Tulostettavaksi valittu resurssi tai jakso poistettiin. Tuloste suljetaan."), IDOK);
  ASSERT_TRUE(toinen.PoistaOlioita(FDemo.KouluId, ali->Tyyppi(), IntToRaw(static_cast<int32_t>(aliIdx)), QString()));
  // The deletion arrives over the network, so it is polled for: at most 300 rounds with a 10 ms
  // pause, about three seconds, ending as soon as the expected message has been shown.
  for (int i = 0; i < 300 && FScript.Pending() > 0; ++i) {
    Application->ProcessMessages();
    FTimer->CheckChanges(FTimer.get());
    if (FScript.Pending() > 0) QThread::msleep(10);
  }
  Application->ProcessMessages();
  EXPECT_EQ(FKoulu->FindOlio(aliIdx, 0), nullptr);
  EXPECT_EQ(Esikatseluja(), ennen);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Huomautus"));
  EXPECT_EQ(FScript.LastMessage().Icon, IDI_INFORMATION);
  toinen.Disconnect();
}

TEST_F(PerustiedotIkkunaTest, WithoutThePrintingRightCtrlPPrintsNothing) {
  TCustomRyhCtrl* g = Ruudukko(TPerustietoForm::tiOpettajat);
  ASSERT_NE(g, nullptr);
  TSafeTList valitut;
  valitut.Add(g->Oliot()->Items(0));
  g->SetValitutOliot(&valitut);
  g->CreateMenus();
  // Withdrawn only after the menus were created, so the key press itself has to respect the
  // missing right.
  FSaaMuuttaa = false;  // no right at all
  const int ennen = Esikatseluja();
  SendChar(g, QChar(16));
  EXPECT_EQ(Esikatseluja(), ennen);
  FSaaMuuttaa = true;
}

}  // namespace
}  // namespace perustietotesti

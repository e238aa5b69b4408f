// Report tests on the demo school: the school is built once per suite, and
// every test starts with the remembered choices forgotten and a PDF
// printer of A4 paper of its own.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusSynPdf.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "support/GlobalPrinterScope.h"

class DemoRaporttiTest : public ::testing::Test {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  static void SetUpTestSuite() {
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demo")).release();
  }
  static void TearDownTestSuite() {
    delete FVienti;
    FVienti = nullptr;
  }
  void SetUp() override {
    UnohdaTulosteValinnat();
    FA4 = std::make_unique<TSynPdfTulostaja>();
    TVirtualPrinter& a4 = *FA4->PdfPrinter();
    a4.SetPageWidth(a4.Convertmm2PrtPix(21000));
    a4.SetPageHeight(a4.Convertmm2PrtPix(29700));
  }
  static TVakriKoulu* Koulu() { return FVienti->Koulu(); }
  // The suite's school with six weeks for each period without a length and
  // an hour a week for the bars that have minutes but no weekly hours
  // (the demo's reservations and other work), so that every report counts
  // them.
  static void LaskettavatTunnit() {
    TSafeTList* jjt = Koulu()->JaksoJarjestelmat();
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = static_cast<TJaksoJarj*>(jjt->Items(i));
      for (int k = 0; k < jj->Jaksot()->Count(); ++k) {
        auto* j = static_cast<TJakso*>(jj->Jaksot()->Items(k));
        if (MurtoIsZero(j->LaskennallinenPituus()) && j->Caption() != QStringLiteral("Koeviikko"))
          j->SetLaskennallinenPituus(MakeMurto(6, 1, false));
      }
      jj->ClearTempTiedot();
    }
    TSafeTList* palkit = Koulu()->Palkit();
    for (int i = 0; i < palkit->Count(); ++i)
      if (auto* p = static_cast<TPalkki*>(palkit->Items(i)); MurtoIsZero(p->Vvt()) && p->Minuutteja() > 0)
        p->SetVvt(MakeMurto(1, 1, true));
  }

  static inline TCliKantaExport* FVienti = nullptr;
  std::unique_ptr<TSynPdfTulostaja> FA4;
};

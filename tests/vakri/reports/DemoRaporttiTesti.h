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

  static inline TCliKantaExport* FVienti = nullptr;
  std::unique_ptr<TSynPdfTulostaja> FA4;
};

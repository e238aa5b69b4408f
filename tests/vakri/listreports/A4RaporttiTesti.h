// The set-up the list report tests share: a program-wide printer for the
// suite, no print choices remembered from earlier tests, and a PDF printer
// of portrait A4 to measure the pages on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "print/TulostusSynPdf.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/reports/VakriPrint.h"

class TA4RaporttiTesti : public ::testing::Test {
 protected:
  static inline std::optional<testsupport::TGlobalPrinterScope> FTulostin;
  static void SetUpTestSuite() { FTulostin.emplace(); }
  static void TearDownTestSuite() { FTulostin.reset(); }
  void SetUp() override {
    UnohdaTulosteValinnat();
    FA4 = std::make_unique<TSynPdfTulostaja>();
    TVirtualPrinter& a4 = *FA4->PdfPrinter();
    a4.SetPageWidth(a4.Convertmm2PrtPix(21000));
    a4.SetPageHeight(a4.Convertmm2PrtPix(29700));
  }

  std::unique_ptr<TSynPdfTulostaja> FA4;
};

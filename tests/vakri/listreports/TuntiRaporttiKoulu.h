// A small school for the lesson and overlap report tests: the chain test
// school with classes 7A and 7B, a placement grid of five days of six
// 45-minute lessons from 8:00, and a PDF printer of A4 paper for measuring.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <tuple>
#include <vector>

#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrint.h"

class TuntiRaporttiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UnohdaTulosteValinnat();
    FA4 = std::make_unique<TSynPdfTulostaja>();
    TVirtualPrinter& a4 = *FA4->PdfPrinter();
    a4.SetPageWidth(a4.Convertmm2PrtPix(29700));
    a4.SetPageHeight(a4.Convertmm2PrtPix(21000));
    Grid = S.K->CreateSijGrid(QStringLiteral("Perus"));
    for (int d = 0; d < 5; ++d) {
      TSijGridPaiva* p = S.K->CreateSijGridPaiva(QString());
      for (int t = 0; t < 6; ++t) {
        TSijGridTunti* x = S.K->CreateSijGridTunti(QStringLiteral("%1").arg(t + 1));
        x->SetAlkaa(480 + 45 * t);
        x->SetKesto(45);
        p->Tunnit()->Add(VakriItem(x));
      }
      Grid->Paivat()->Add(VakriItem(p));
    }
  }

  // A bar of the group (nil: none) placed on the weekday of the period at
  // Alkaa for Kesto minutes, with the resources.
  TPalkki* Tunti(TRyhma* Ryhma, TJakso* Jakso, int Paiva, int Alkaa, int Kesto,
                 std::initializer_list<TResurssi*> Resurssit) {
    TPalkki* p = Ryhma ? Ryhma->CreatePalkki() : S.K->CreatePalkki(nullptr);
    p->SetVvt(SkMurto(1));
    for (TResurssi* r : Resurssit) p->AddResurssi(r);
    if (Paiva > 0)
      KetjuKoulu::Aseta(p, Jakso, Paiva, Alkaa, Kesto);
    else
      p->SetJakso(Jakso);
    return p;
  }

  // Makes the report's print table with the test printer.
  template <class T>
  T* Valmista(T* R) {
    S.K->HandleChanges();
    R->SetKoulu(S.K);
    R->SetGrid(Grid);
    R->LuoTulostusTaulu();
    R->Taulu()->SetVPrinter(FA4->PdfPrinter());
    return R;
  }
  // Header and body of one page.
  template <class T>
  static void Rakenna(T* R) {
    R->LuoOtsikkoGrid();
    R->TulostaSivunOtsikko();
    R->LuoPaaGrid(TSpecialRules{LiftFooter});
    R->TulostaRunko();
  }

  static QString Teksti(TTulostusGrid* G, int Rivi, int Sarake) {
    TTulostusCell* c = G->FindCell(Rivi, Sarake, 0);
    return c ? c->Text() : QString();
  }
  // The texts of a column from row Eka on, up to the first empty cell.
  static QStringList Sarake(TTulostusGrid* G, int Eka, int Sarake) {
    QStringList l;
    for (int r = Eka; r < G->RowCount(); ++r) {
      const QString t = Teksti(G, r, Sarake);
      if (t.isEmpty()) break;
      l << t;
    }
    return l;
  }
  // The rows whose cell in column 0 reads T.
  static std::vector<int> Rivit(TTulostusGrid* G, const QString& T, int Sarake = 0) {
    std::vector<int> v;
    for (int r = 0; r < G->RowCount(); ++r)
      if (Teksti(G, r, Sarake) == T) v.push_back(r);
    return v;
  }

  testsupport::TGlobalPrinterScope FTulostin;
  std::unique_ptr<TSynPdfTulostaja> FA4;
  KetjuKoulu S;
  TSijGrid* Grid = nullptr;
};

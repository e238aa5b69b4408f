// A grid on a shown form at 96 dpi, rows of a small object kind of the
// tests and columns that read them, and helpers that press rows through
// the layer's input calls.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "support/TestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrl.h"
#include "vakri/model/VakriBase.h"

namespace ryhctrltest {

// One row: a model object with a name, a number and a fraction.
struct TRivi : TVakriBaseClass {
  TRivi(uint32_t Idx, QString Nimi, int Luku = 0, TMurtoLuku Murto = MurtoZero())
      : FNimi(std::move(Nimi)), FLuku(Luku), FMurto(Murto) {
    SetIdx(Idx);
  }
  QString FNimi;
  int FLuku;
  TMurtoLuku FMurto;
};

inline TRivi* R(TObject* O) { return dynamic_cast<TRivi*>(O); }

struct TNimiSarake : TInfoSarake {
  QString GetInfo(TObject* O) override { return R(O) ? R(O)->FNimi : QString(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};

struct TLukuSarake : TNumInfoSarake {
  QString GetInfo(TObject* O) override { return R(O) ? QString::number(R(O)->FLuku) : QString(); }
  int GetIntSisalto(TObject* O) override { return R(O) ? R(O)->FLuku : 0; }
  void PaintSumma() override { PaintNumSumma(); }
};

struct TMurtoSarake : TMurtoNumInfoSarake {
  QString GetInfo(TObject* O) override { return R(O) ? MurtoToStr(R(O)->FMurto) : QString(); }
  TMurtoLuku GetMurSisalto(TObject* O) override { return R(O) ? R(O)->FMurto : MurtoZero(); }
  void PaintSumma() override { PaintMurtoSumma(); }
};

inline QString RenderDir() {
  return testsupport::RenderPath(QString());
}

// QImage's 0xRRGGBB of a TColor ($00BBGGRR).
inline uint32_t Rgb(TColor C) {
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

inline uint32_t Pikseli(const QImage& Kuva, int X, int Y) { return Kuva.pixel(X, Y) & 0xFFFFFF; }

class RyhCtrlFixture : public ::testing::Test {
 protected:
  RyhCtrlFixture() {
    form.SetBounds(0, 0, 640, 420);
    grid = new TCustomRyhCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 600, 300);
    form.Show();
  }
  ~RyhCtrlFixture() override {
    form.Hide();
    Application->ProcessMessages();
  }

  // Rows named R0..R(n-1) with numbers n-1..0 (reverse order).
  void Rivit(int N) {
    for (int i = 0; i < N; ++i) {
      rivit.push_back(std::make_unique<TRivi>(static_cast<uint32_t>(i + 1), QStringLiteral("R%1").arg(i), N - 1 - i));
      grid->AddOlio(rivit.back().get());
    }
  }
  TRyhSarake* Nimi(int Leveys = 120) {
    auto* s = new TNimiSarake;
    grid->AddSarake(s, QStringLiteral("Nimi"), Leveys);
    return s;
  }
  // Lays the grid out and paints it once.
  QImage Kuva() {
    TBitmap b;
    grid->PaintTo(b);
    return b.ToImage();
  }
  int RiviY(int Rivi) const {
    return grid->PiirtoRect().Top + (Rivi - grid->HissiPlus()) * grid->Rivikorkeus() + grid->Rivikorkeus() / 2;
  }
  void Paina(int Rivi, TShiftState Shift = {}, TMouseButton Nappi = mbLeft) {
    SendMouseDown(grid, Nappi, Shift, 20, RiviY(Rivi));
    SendMouseUp(grid, Nappi, Shift, 20, RiviY(Rivi));
  }
  TObject* Olio(int I) const { return rivit[static_cast<size_t>(I)].get(); }
  int RiviNro(TObject* O) const {
    for (size_t i = 0; i < rivit.size(); ++i)
      if (rivit[i].get() == O) return static_cast<int>(i);
    return -1;
  }
  // The selection as row numbers, in selection order.
  std::vector<int> Valitut() const {
    std::vector<int> v;
    for (int i = 0; i < grid->ValitutOliot()->Count(); ++i)
      v.push_back(RiviNro(static_cast<TObject*>(grid->ValitutOliot()->Items(i))));
    return v;
  }
  // The rows in display order as row numbers.
  std::vector<int> Jarjestys() const {
    std::vector<int> v;
    for (int i = 0; i < grid->Oliot()->Count(); ++i)
      v.push_back(RiviNro(static_cast<TObject*>(grid->Oliot()->Items(i))));
    return v;
  }

  TForm form;
  TCustomRyhCtrl* grid = nullptr;
  std::vector<std::unique_ptr<TRivi>> rivit;
};

}  // namespace ryhctrltest

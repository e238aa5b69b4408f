// A fixture with one entity grid of the demo school beside the student
// grid of InfoGridTest, and the helpers its tests share: column numbers,
// menu items by caption, layout records and an offscreen render.
#pragma once

#include <QDir>
#include <QImage>

#include "InfoGridTestSupport.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "support/TestSupport.h"
#include "session/ClientSettings.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriGlobals.h"

namespace infogridtest {

inline QByteArray SarakeTietue(int Nro, int Leveys, int Paikka) {
  return I16(8) + I16(Nro) + I16(Leveys) + I16(Paikka);
}

// The administrators' diagnostic mode for the scope's lifetime, on the
// settings of the session the fixture installed.
class TDiagnostiikkaTila {
 public:
  TDiagnostiikkaTila() : FVanha(VakriTalk()->Settings().AdminMode) { VakriTalk()->Settings().AdminMode = true; }
  ~TDiagnostiikkaTila() { VakriTalk()->Settings().AdminMode = FVanha; }
  TDiagnostiikkaTila(const TDiagnostiikkaTila&) = delete;
  TDiagnostiikkaTila& operator=(const TDiagnostiikkaTila&) = delete;

 private:
  bool FVanha;
};

// QImage's 0xRRGGBB of a TColor ($00BBGGRR).
inline uint32_t KuvanRgb(TColor C) {
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

template <class TGrid>
class EntityGridTest : public InfoGridTest {
 protected:
  void SetUp() override {
    InfoGridTest::SetUp();
    if (HasFatalFailure()) return;
    grid->SetVisible(false);
    g = new TGrid(form.get());
    g->SetParent(form.get());
    g->SetBounds(0, 0, 880, 460);
    g->SetKoulu(FKoulu);
  }
  // Builds the columns and the rows of the list.
  void Rakenna(uint8_t Tyyppi, TSafeTList* Lista) {
    g->SetPerusTyyppi(Tyyppi);
    g->CreateSarakkeet(QString());
    g->SetNakyvaLista(Lista);
  }
  std::vector<int> Numerot() const {
    std::vector<int> v;
    for (int i = 0; i < g->SarakeCount(); ++i) v.push_back(g->Sarake(i)->Nro());
    return v;
  }
  TRyhSarake* SarakeNro(int Nro) const {
    for (int i = 0; i < g->SarakeCount(); ++i)
      if (g->Sarake(i)->Nro() == Nro) return g->Sarake(i);
    return nullptr;
  }
  TMenuItem* Menu(const QString& Alku) const {
    TMenuItem* juuri = g->MainMenu()->Items();
    for (int i = 0; i < juuri->Count(); ++i)
      if (juuri->Items(i)->Caption().startsWith(Alku)) return juuri->Items(i);
    return nullptr;
  }
  std::vector<QString> Menut() const {
    std::vector<QString> v;
    TMenuItem* juuri = g->MainMenu()->Items();
    for (int i = 0; i < juuri->Count(); ++i)
      if (juuri->Items(i)->Caption() != QLatin1String("-")) v.push_back(juuri->Items(i)->Caption());
    return v;
  }
  void ValitseG(std::initializer_list<TObject*> Oliot) {
    TSafeTList l;
    for (TObject* o : Oliot) l.Add(o);
    g->SetValitutOliot(&l);
  }
  // The grid painted offscreen; kept as Nimi.png in the render folder.
  QImage Piirra(const QString& Nimi) {
    TBitmap b;
    g->PaintTo(b);
    const QImage kuva = b.ToImage();
    kuva.save(testsupport::RenderPath(Nimi + QStringLiteral(".png")));
    return kuva;
  }
  // Some dark ink between x0 and x1 on row y.
  static bool Mustetta(const QImage& Kuva, int X0, int X1, int Y) {
    for (int x = X0; x < X1; ++x)
      if (qGray(Kuva.pixel(x, Y)) < 110) return true;
    return false;
  }

  TGrid* g = nullptr;
};

}  // namespace infogridtest

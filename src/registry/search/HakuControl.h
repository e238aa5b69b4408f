// The search-line control: a white, sunken box in which the readable texts
// of a line's pieces flow like words, wrapped to the box's width, with a
// thin red caret between two of them. It keeps only the texts; the state
// machine (controls/Tilakone.h) owns the pieces and mirrors every change.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "controls/Tilakone.h"
#include "platform/Controls.h"

class THakuControl : public TCustomControl, public TCustomHakuControl {
 public:
  explicit THakuControl(TComponent* AOwner = nullptr);
  ~THakuControl() override;

  void Add(const QString& Txt) override;
  void AddPilkku() override;
  // No repaint: the machine repaints.
  void Delete() override;
  int32_t Kursori() const override { return FKursori; }
  void SetKursori(int32_t Value) override;
  void PaivitaRivi() override { Invalidate(); }

  const QStringList& Palat() const { return FPalat; }
  int32_t ScrollStart() const { return FScrollStart; }
  void SetScrollStart(int32_t Value) { FScrollStart = Value; }
  bool ScrollRight() const { return FScrollRight; }
  // Where the last paint drew the caret (its top, in client pixels); the
  // caret runs from there down to the height of a blank less three.
  TPoint KursorinPaikka() const { return FKursorinPaikka; }

  // A release of the left button anywhere calls OnClick.
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void Paint() override;

 private:
  void PiirraPalat();
  void DrawPala(const QString& Pala);
  void PiirraKursori();

  int32_t FKursori = 0;
  QStringList FPalat;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t MaxX = 0;
  int32_t MaxY = 0;
  bool FScrollRight = false;
  int32_t FScrollStart = 0;
  TPoint FKursorinPaikka;
};

// A form embedded in a window as a page of it: the window at (300, 200),
// the page at (120, 60) in it, the form filling the page (560 x 400). Its
// Left and Top are relative to its parent, not a place on the screen.
#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QWidget>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

struct TUpotettuLomake {
  TForm Ikkuna;
  TForm Upotettu{&Ikkuna};
  QPoint Ruudulla;  // the embedded form's origin on the screen

  TUpotettuLomake() {
    Ikkuna.SetBounds(300, 200, 700, 500);
    auto* sivu = new TPanel(&Ikkuna);
    sivu->SetParent(&Ikkuna);
    sivu->SetBounds(120, 60, 560, 400);
    Upotettu.SetBorderStyle(bsNone);
    Upotettu.SetParent(sivu);
    Upotettu.SetBounds(0, 0, 560, 400);
    Ikkuna.Show();
    Upotettu.Show();
    QCoreApplication::processEvents();
    Ruudulla = Upotettu.Widget()->mapToGlobal(QPoint(0, 0));
  }
  ~TUpotettuLomake() {
    Upotettu.Hide();
    Ikkuna.Hide();
  }
};

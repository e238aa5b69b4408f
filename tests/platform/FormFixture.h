// A form to place controls on, for the tests of the controls.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

#include "platform/Forms.h"

class FormFixture : public ::testing::Test {
 public:
  explicit FormFixture(int width = 400, int height = 300) { form.SetBounds(0, 0, width, height); }
  // Deferred deletes and posted events of a test run before its form goes.
  void TearDown() override { Application->ProcessMessages(); }
  template <class T>
  T* Make(int left, int top, int width, int height, TWinControl* parent = nullptr) {
    auto* c = new T(&form);
    c->SetParent(parent ? parent : &form);
    c->SetBounds(left, top, width, height);
    return c;
  }
  TForm form;
  QStringList log;
};

// A control's picture at its own size.
inline void Render(TControl* c, TBitmap& bmp) {
  bmp.SetSize(c->Width(), c->Height());
  c->Widget()->render(bmp.Canvas()->Painter());
}

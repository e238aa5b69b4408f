// The summary of a curriculum remap: the server's answer shown as text.
#pragma once

#include <QByteArray>

#include "platform/Forms.h"

class TButton;
class TMemo;

class TRemapYhteenvetoForm : public TForm {
 public:
  explicit TRemapYhteenvetoForm(TComponent* AOwner = nullptr);

  // The "RMAP" answer: UTF-8 when it is valid UTF-8, else code page 1252.
  void SetData(const QByteArray& Data);

  TMemo* Yhteenveto = nullptr;
  TButton* Sulje = nullptr;
};

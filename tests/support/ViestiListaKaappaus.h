// Takes the session's message lists instead of showing them, while it
// lives: the last list's title, lines and orientation, and how many came.
#pragma once

#include <QString>
#include <QStringList>

#include "Utils/SafeStringList.h"
#include "session/SessioPalvelut.h"

class TViestiListaKaappaus : public TSessioPalvelut {
 public:
  void NaytaViestiLista(const QString& Title, const TSafeStringList& Lines, TMessageOrientation Orientation) override {
    ++Listoja;
    Otsikko = Title;
    Suunta = Orientation;
    Rivit.clear();
    for (int i = 0; i < Lines.Count(); ++i) Rivit << Lines.Get(i);
  }

  int Listoja = 0;
  QString Otsikko;
  QStringList Rivit;
  TMessageOrientation Suunta = moNone;

 private:
  TSessioPalvelutScope FScope{*this};
};

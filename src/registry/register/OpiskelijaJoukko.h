// The student-set dialog of the national-service transfers: which students
// (the name list's, the selected ones or those of a student kind) and
// which environment of the service (production or test).
#pragma once

#include <QString>
#include <memory>

#include "Utils/utils.h"

class TAskOptionFrm;
class TCustomRekRuutu;

struct TOpiskelijaJoukko {
  // The dialog's caption (text 4760 "Siirrettävät opiskelijat" unless set).
  QString Otsikko;
  // Reading from the service (true) or sending to it.
  bool Lukeminen = false;
  // The eHOKS service instead of KOSKI.
  bool Ehoks = false;
  // The third choice ("Opiskelijalajin perusteella") and its search line.
  bool LajinPerusteella = true;
  QString HakuRivi;
};

// The dialog, filled for the window (its name list and selection) and the
// server's test-database flag.
std::unique_ptr<TAskOptionFrm> LuoOpiskelijaJoukkoDialogi(const TOpiskelijaJoukko& Joukko, TCustomRekRuutu* Ikkuna,
                                                          bool TestiKanta);
// The students of an accepted dialog and the production flag (never true
// on a test database). The third choice searches the student register.
TIntegerArray ValitutOpiskelijat(TAskOptionFrm& Dialogi, const TOpiskelijaJoukko& Joukko, TCustomRekRuutu* Ikkuna,
                                 bool TestiKanta, bool& Tuotanto);

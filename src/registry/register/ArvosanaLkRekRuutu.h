// The grade register's and the class register's controllers: the server's
// reordering of every student's study records, and the class register's
// workday calculators and its way to the students of the chosen classes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "registry/register/RekRuutu.h"

class TCustomForm;

// "ARVOSANA": the study records of all students ordered on the server, so
// that the numerically highest grade of a course is the one in force.
class TArvosanaRekRuutu : public TRekRuutu {
 public:
  TArvosanaRekRuutu() = default;
  static TArvosanaRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                 uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TArvosanaRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  // "Järjestä opiskelijoiden suoritukset": works on all students, not on
  // the selected cards.
  void SortSuorClick(TObject* Sender);

  TMenuItem* FSortSuorMenu = nullptr;
};

// "LK": the classes. The name list's last popup item opens the student
// register on the students of the selected classes.
class TLkRekRuutu : public TRekRuutu {
 public:
  TLkRekRuutu() = default;
  ~TLkRekRuutu() override;
  static TLkRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                           uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TLkRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void AvaaOpiskelijatClick(TObject* Sender);

  // The student search of the classes: "(K8^V1=n)" per class, joined with
  // " OR "; empty without classes.
  static QString OpiskelijaHaku(const TIntegerArray& Luokat);

  // A workday calculator window of the class register; freed with the
  // controller when one was made.
  TCustomForm* FLaskinFrm = nullptr;
};

// What the registry session needs of the grade model: the grade-book
// storage mode and its text form, and the curriculum data that an
// expression request can carry along. The grade model fills these in.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Object.h"

class TCustomRekKortti;

// Where grade-book study records are kept: in one card per grade book
// (register PkSuor) or in each student's own study-record card (OppSuor).
enum TGradebookSuorKantaMode { gbPkSuor, gbOppSuor };

class TGradebookHelper {
 public:
  // Exactly "gradebook-oppsuor-kanta" gives gbOppSuor, any other text gbPkSuor.
  static TGradebookSuorKantaMode StringToSuorKantaMode(const QString& Value);
};

// The part of a curriculum that travels with an expression request: its
// definition bytes and its study-record card. The grade model's curriculum
// class derives from this.
class TCustomOpsiBase : public TObject {
 public:
  virtual QByteArray Maaritys() const = 0;
  // Nullptr when there is no study-record card.
  virtual TCustomRekKortti* SuoritusKortti() const = 0;
};

class TKanta;

// Where the grade model keeps one study-record piece (a mark or course row
// in a field of a study-record card), as a change set records its change.
// The grade model's study-record helper derives from this.
class TSuoritusHelperBase : public TObject {
 public:
  // A piece can be saved: a student is chosen (and in student-record mode
  // also a course).
  virtual bool SaveEnabled() const = 0;
  // The card that holds the piece.
  virtual int32_t kortti() const = 0;
  // The field the piece is kept in.
  virtual int32_t Kentta() const = 0;
  // The register of the study-record card.
  virtual TKanta* Kanta() const = 0;
};

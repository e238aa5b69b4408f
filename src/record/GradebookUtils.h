// What the registry session needs of the grade model: the grade-book
// storage mode and its text form, and the curriculum data that an
// expression request can carry along. The grade model fills these in.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

class TCustomRekKortti;

// Where grade-book study records are kept: in one card per grade book
// (register PkSuor) or in each student's own study-record card (OppSuor).
enum TGradebookSuorKantaMode { gbPkSuor, gbOppSuor };

class TGradebookHelper {
 public:
  // Exactly "gradebook-oppsuor-kanta" gives gbOppSuor, any other text gbPkSuor.
  static TGradebookSuorKantaMode StringToSuorKantaMode(const QString& Value);
  // gbPkSuor gives "gradebook-pksuor-kanta", gbOppSuor "gradebook-oppsuor-kanta".
  static QString SuorKantaModeToString(TGradebookSuorKantaMode Value);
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

// Names the card and the field that hold one student's performance of a
// grade book's course, whichever way the school stores grade-book records
// (one card per grade book with a field per student, or each student's
// study-record card with a field per course), and reads the piece.
class TCustomSuoritusHelper : public TSuoritusHelperBase {
 public:
  explicit TCustomSuoritusHelper(TGradebookSuorKantaMode Mode);
  ~TCustomSuoritusHelper() override;
  TCustomSuoritusHelper(const TCustomSuoritusHelper&) = delete;
  TCustomSuoritusHelper& operator=(const TCustomSuoritusHelper&) = delete;

  TGradebookSuorKantaMode SuorKantaMode() const { return FSuorKantaMode; }
  int32_t Gradebook() const { return FGradebookCard; }
  // Also forgets the course, so that the next read takes the new book's.
  void SetGradebook(int32_t Value);
  // The stored course, or the grade book's course (its card field 1000).
  int32_t Course();
  void SetCourse(int32_t Value) { FCourseCard = Value; }
  int32_t Student() const { return FStudentCard; }
  void SetStudent(int32_t Value) { FStudentCard = Value; }

  void Clear();
  int32_t kortti() const override;
  int32_t Kentta() const override;
  bool SaveEnabled() const override;
  TKanta* Kanta() const override;
  // The piece: empty without a performance-card buffer or field.
  QByteArray SuoritusPala();

 protected:
  // Creates the two card buffers on their registers (SetKortit). Called
  // once, before the first use of a buffer.
  virtual void Init() = 0;
  void SetKortit(std::unique_ptr<TCustomRekKortti> SuorKortti, std::unique_ptr<TCustomRekKortti> PkKortti);
  TCustomRekKortti* SuorKortti() const { return FSuorKortti.get(); }
  TCustomRekKortti* PkKortti() const { return FPkKortti.get(); }

 private:
  void Alusta();

  TGradebookSuorKantaMode FSuorKantaMode;
  int32_t FGradebookCard = 0;
  int32_t FCourseCard = 0;
  int32_t FStudentCard = 0;
  std::unique_ptr<TCustomRekKortti> FSuorKortti;
  std::unique_ptr<TCustomRekKortti> FPkKortti;
  bool FAlustettu = false;
};

// The school year the user has selected for grade work: the calendar year
// it began in, 0 for the current school year. The grade model sets it; the
// session sends it with the commands that copy grade books and transfer
// students to the timetabling data.
int32_t ValittuLukuvuosi();
void SetValittuLukuvuosi(int32_t Value);

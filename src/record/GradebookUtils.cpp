/*
 * Locates the stored data of one student, which can be laid out in two ways. In gbPkSuor mode the
 * grade book is the card and the student its field; in the other mode the student is the card and
 * the course the field, looked up from the grade book when first needed. The card objects are set
 * up on first use by Init or handed in through SetKortit.
 */
#include "record/GradebookUtils.h"

#include <atomic>

#include "record/kanta.h"
#include "record/kortti.h"

// Any unrecognised text gives gbPkSuor.
TGradebookSuorKantaMode TGradebookHelper::StringToSuorKantaMode(const QString& Value) {
  return Value == QStringLiteral("gradebook-oppsuor-kanta") ? gbOppSuor : gbPkSuor;
}

QString TGradebookHelper::SuorKantaModeToString(TGradebookSuorKantaMode Value) {
  return Value == gbOppSuor ? QStringLiteral("gradebook-oppsuor-kanta") : QStringLiteral("gradebook-pksuor-kanta");
}

namespace {
std::atomic<int32_t> GValittuLukuvuosi{0};
}  // namespace

int32_t ValittuLukuvuosi() { return GValittuLukuvuosi.load(); }

void SetValittuLukuvuosi(int32_t Value) { GValittuLukuvuosi.store(Value); }

// ---------------------------------------------------------------------------
// The study-record locator

TCustomSuoritusHelper::TCustomSuoritusHelper(TGradebookSuorKantaMode Mode) : FSuorKantaMode(Mode) {}

TCustomSuoritusHelper::~TCustomSuoritusHelper() = default;

void TCustomSuoritusHelper::Alusta() {
  if (FAlustettu) return;
  // Set before Init, so that a call back into these methods from Init does not start it again.
  FAlustettu = true;
  Init();
}

void TCustomSuoritusHelper::SetKortit(std::unique_ptr<TCustomRekKortti> SuorKortti,
                                      std::unique_ptr<TCustomRekKortti> PkKortti) {
  FAlustettu = true;
  FSuorKortti = std::move(SuorKortti);
  FPkKortti = std::move(PkKortti);
}

void TCustomSuoritusHelper::SetGradebook(int32_t Value) {
  FGradebookCard = Value;
  // Makes Course() look up the new grade book's course.
  FCourseCard = 0;
}

int32_t TCustomSuoritusHelper::Course() {
  if (FCourseCard != 0 || FGradebookCard <= 0) return FCourseCard;
  Alusta();
  if (!FPkKortti) return FCourseCard;
  // A card already on this grade book is not read again. A failed read leaves the course 0, and
  // the next call tries once more.
  if (FPkKortti->kortti() != FGradebookCard && !FPkKortti->Read(FGradebookCard)) return FCourseCard;
  FCourseCard = FPkKortti->GetLink(1000);
  return FCourseCard;
}

void TCustomSuoritusHelper::Clear() {
  Alusta();
  if (FSuorKortti) FSuorKortti->Clear();
  if (FPkKortti) FPkKortti->Clear();
}

int32_t TCustomSuoritusHelper::kortti() const { return FSuorKantaMode == gbPkSuor ? FGradebookCard : FStudentCard; }

int32_t TCustomSuoritusHelper::Kentta() const {
  if (FSuorKantaMode == gbPkSuor) return FStudentCard;
  // The course as Course() reads it; a const caller gets the stored one
  // unless the grade book's course was never read.
  return const_cast<TCustomSuoritusHelper*>(this)->Course();
}

bool TCustomSuoritusHelper::SaveEnabled() const {
  if (FSuorKantaMode == gbPkSuor) return FStudentCard > 0;
  return Kentta() > 0 && FStudentCard > 0;
}

TKanta* TCustomSuoritusHelper::Kanta() const {
  const_cast<TCustomSuoritusHelper*>(this)->Alusta();
  return FSuorKortti ? dynamic_cast<TKanta*>(FSuorKortti->Kanta()) : nullptr;
}

QByteArray TCustomSuoritusHelper::SuoritusPala() {
  Alusta();
  if (!FSuorKortti) return {};
  // Grade book 12 and student 345 mean card 12, field 345 in gbPkSuor mode; otherwise, with course
  // 7, card 345, field 7.
  const int32_t k = kortti();
  const int32_t kentta = Kentta();
  if (FSuorKortti->kortti() != k && !FSuorKortti->Read(k)) return {};
  return FSuorKortti->Get(kentta);
}

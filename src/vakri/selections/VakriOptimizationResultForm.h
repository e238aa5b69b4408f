// The answers of the course-tray optimiser that the server pushes: the
// summary window of a solved problem, or the reason there is none.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Forms.h"
#include "vakri/server/OptimizationBase.h"

class TLabel;
class TMemo;
class TPanel;

class TOptimizationResultForm : public TForm {
 public:
  explicit TOptimizationResultForm(TComponent* AOwner = nullptr);
  ~TOptimizationResultForm() override;

  TPanel* YlaPanel = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* LblPromlemId = nullptr;
  TMemo* MemoJson = nullptr;

  void SetResponse(const TOptimizationResponse& Value);
  const QString& ProblemId() const { return FProblemId; }
  const QByteArray& ProblemResultBody() const { return FProblemResultBody; }

  void FormShow();

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  QString FProblemId;
  QByteArray FProblemResultBody;
};

// The body as the memo shows it: one member or element a line, nested
// levels indented; empty when the body is not JSON.
QString OptimointiTulosTekstina(const QByteArray& Body);
// One pushed answer: status 2 opens a summary window (not modal), 3 and the
// rest tell the user why there is no result.
void HandleOptimizationResponse(const TOptimizationResponse& Response);

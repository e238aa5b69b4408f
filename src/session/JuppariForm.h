// The busy form: a work thread runs one request object or one piece of
// custom work while the main thread shows a small modal form with the
// progress the server pushes, but only when the work outlasts a moment.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "Utils/ThreadLock.h"
#include "platform/Forms.h"

class TProgressBar;
class TTimer;
class TCustomSelkarRequest;

class TVuzirForm : public TForm {
 public:
  // Client area at 96 dpi.
  static constexpr int DesignClientWidth = 477;
  static constexpr int DesignClientHeight = 34;

  explicit TVuzirForm(TComponent* Owner = nullptr);
  ~TVuzirForm() override;

  bool FormCloseAllowed() const { return FFormCloseAllowed.load(); }
  void SetFormCloseAllowed(bool Value) { FFormCloseAllowed = Value; }
  int32_t LastProsentti() const { return FLastProsentti; }
  // The progress bar's position (0 to 100) and its place in the form.
  int32_t BarPosition() const;
  TRect BarBounds() const;
  TTimer* Timer() const { return FTimer; }
  // One tick of the 200 ms timer: the indicator's percentage to the bar.
  void TimerTick();

 private:
  std::atomic<bool> FFormCloseAllowed{false};
  int32_t FLastProsentti = 0;
  TProgressBar* FBar = nullptr;  // owned as a component
  TTimer* FTimer = nullptr;  // owned as a component
};

class TVuzirWorkThread : public TOrvexThread {
 public:
  // Made suspended, with its busy form. The caller sets the work, starts
  // the thread, calls ShowSleepForm on the main thread, reads the results
  // and then calls Terminate; the thread then frees its request, itself
  // and its form, so the caller must not touch it after Terminate.
  TVuzirWorkThread();
  ~TVuzirWorkThread() override;

  TObject* CustomObject() const { return FCustomObject; }
  void SetCustomObject(TObject* Value) { FCustomObject = Value; }
  TNotifyEvent OnCustomWork;
  TNotifyEvent OnWorkDone;
  TCustomSelkarRequest* SelkarRequest() const { return FSelkarRequest.get(); }
  // Owned from now on.
  void SetSelkarRequest(std::unique_ptr<TCustomSelkarRequest> Value);
  bool CustomResult() const { return FCustomResult; }
  void SetCustomResult(bool Value) { FCustomResult = Value; }

  // Main thread, after Start: waits up to 300 ms quietly, then shows the
  // busy form modally until the work is done.
  void ShowSleepForm(const QString& Cap, TCustomForm* ParentForm);

  bool WorkDone() const { return FWorkDone.load(); }
  TVuzirForm* SleepForm() const { return FSleepForm.get(); }
  // What the work raised, or null. The form closes either way.
  std::exception_ptr WorkError() const { return FWorkError; }
  QString WorkErrorMessage() const;
  // Raises the work's exception again (nothing when it succeeded).
  void RaiseWorkError() const;

 protected:
  void Execute() override;

 private:
  void WorkDoneStep();

  TObject* FCustomObject = nullptr;
  std::unique_ptr<TCustomSelkarRequest> FSelkarRequest;
  std::unique_ptr<TVuzirForm> FSleepForm;
  std::atomic<bool> FWorkDone{false};
  std::atomic<bool> FFormShowed{false};
  bool FCustomResult = false;
  std::exception_ptr FWorkError;
};

// Runs Pyynto in a work thread behind the busy form captioned Otsikko over
// ParentForm (nil: none), raises again what the work raised, then hands the
// request to Valmis; the thread is told to end in any case. False when the
// program closed meanwhile (Valmis is then not called).
bool AjaPyyntoSaikeessa(std::unique_ptr<TCustomSelkarRequest> Pyynto, const QString& Otsikko, TCustomForm* ParentForm,
                        const std::function<void(TCustomSelkarRequest&)>& Valmis);

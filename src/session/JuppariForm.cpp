#include "session/JuppariForm.h"

#include <chrono>

#include "platform/ComCtrls.h"
#include "platform/Threads.h"
#include "platform/Timers.h"
#include "platform/WaitForm.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"

namespace {

int Dpi(int designPixels) { return designPixels * Screen->PixelsPerInch() / 96; }

}  // namespace

TVuzirForm::TVuzirForm(TComponent* Owner) : TForm(Owner) {
  SetBorderStyle(bsToolWindow);
  SetBorderIcons(TBorderIcons{});
  MarkClosesItself(*this);
  SetClientSize(Dpi(DesignClientWidth), Dpi(DesignClientHeight));
  FBar = new TProgressBar(this);
  FBar->SetParent(this);
  FBar->SetBounds(Dpi(8), Dpi(8), Dpi(461), Dpi(17));
  FBar->SetAnchors({akLeft, akTop, akRight, akBottom});
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(200);
  FTimer->SetOnTimer([this](TObject*) { TimerTick(); });

  OnShow = [this](TObject*) {
    FLastProsentti = -1;
    VuzirSetProsentti(0);
    FBar->SetPosition(0);
    FTimer->SetEnabled(true);
  };
  OnCloseQuery = [this](TObject*, bool& CanClose) { CanClose = FFormCloseAllowed.load(); };
  OnClose = [this](TObject*, TCloseAction&) {
    FTimer->SetEnabled(false);
    VuzirHideForm();
  };
}

TVuzirForm::~TVuzirForm() = default;

void TVuzirForm::TimerTick() {
  const int32_t p = VuzirProsentti();
  if (p == FLastProsentti) return;
  FBar->SetPosition(p);
  FLastProsentti = p;
}

int32_t TVuzirForm::BarPosition() const { return FBar->Position(); }

TRect TVuzirForm::BarBounds() const { return FBar->BoundsRect(); }

// ---------------------------------------------------------------------------

TVuzirWorkThread::TVuzirWorkThread() : TOrvexThread(true), FSleepForm(std::make_unique<TVuzirForm>()) {}

TVuzirWorkThread::~TVuzirWorkThread() {
  if (IsMainThread()) {
    FSleepForm.reset();
  } else {
    TThread::Synchronize(nullptr, [this] { FSleepForm.reset(); });
  }
}

void TVuzirWorkThread::SetSelkarRequest(std::unique_ptr<TCustomSelkarRequest> Value) {
  FSelkarRequest = std::move(Value);
}

QString TVuzirWorkThread::WorkErrorMessage() const { return ExceptionMessage(FWorkError); }

void TVuzirWorkThread::RaiseWorkError() const {
  if (FWorkError) std::rethrow_exception(FWorkError);
}

void TVuzirWorkThread::Execute() {
  TOrvexThread::Execute();
  SetFreeOnTerminate(true);
  // Whatever the work raises, the completion step must still run: nothing
  // else closes the busy form.
  try {
    if (OnCustomWork) {
      OnCustomWork(this);
    } else if (FSelkarRequest) {
      TVuDerovuTalk* talk = SelkarTalk();
      if (!talk) throw ECliTalkException(QStringLiteral("No registry session"));
      talk->Request(FSelkarRequest.get());
    }
  } catch (...) {
    FWorkError = std::current_exception();
  }
  FWorkDone = true;
  // A failing step is recorded on the main thread, where the error is read.
  Synchronize([this] {
    try {
      WorkDoneStep();
    } catch (...) {
      if (!FWorkError) FWorkError = std::current_exception();
    }
  });
  while (!Terminated()) Sleep(1);
  FSelkarRequest.reset();
}

void TVuzirWorkThread::WorkDoneStep() {
  // A lost connection leaves the form to the program's end.
  if (!YhteysKatkesiTeksti().isEmpty()) return;
  FSleepForm->SetFormCloseAllowed(true);
  // The main thread runs this step only from the form's modal loop or
  // after ShowSleepForm has returned, so there is nothing to wait for: a
  // form not yet shown sees WorkDone before it shows itself.
  if (OnWorkDone) {
    OnWorkDone(this);
  } else if (FSleepForm->Visible()) {
    FSleepForm->Close();
  }
}

void TVuzirWorkThread::ShowSleepForm(const QString& Cap, TCustomForm* ParentForm) {
  if (FWorkDone.load()) {
    VuzirHideForm();
    return;
  }
  // Bounded by the clock, not by a count of 1 ms sleeps: on a loaded
  // machine each sleep lasts longer and a count would wait for seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < deadline) {
    Sleep(1);
    if (FWorkDone.load()) {
      VuzirHideForm();
      return;
    }
  }
  FFormShowed = true;

  TCustomForm* form = ParentForm ? ParentForm : Screen->ActiveForm();
  TVuzirForm& f = *FSleepForm;
  int left = -1;
  int top = -1;
  if (form) {
    left = form->Left() + (form->Width() - f.Width()) / 2;
    top = form->Top() + (form->Height() - f.Height()) / 2;
  }
  if (!form || left < 0 || top < 0) {
    left = (Screen->Width() - f.Width()) / 2;
    top = (Screen->Height() - f.Height()) / 2;
  }
  f.SetCaption(Cap);
  f.SetBounds(left, top, f.Width(), f.Height());
  if (!VuzirVisible()) VuzirShowForm();

  if (FWorkDone.load()) {
    FFormShowed = false;
    return;
  }
  f.ShowModal();
  FFormShowed = false;
}

bool AjaPyyntoSaikeessa(std::unique_ptr<TCustomSelkarRequest> Pyynto, const QString& Otsikko, TCustomForm* ParentForm,
                        const std::function<void(TCustomSelkarRequest&)>& Valmis) {
  auto* thread = new TVuzirWorkThread();
  TCustomSelkarRequest* req = Pyynto.get();
  thread->SetSelkarRequest(std::move(Pyynto));
  struct TLoppu {
    TVuzirWorkThread* Thread;
    ~TLoppu() { Thread->Terminate(); }
  } loppu{thread};
  thread->Start();
  thread->ShowSleepForm(Otsikko, ParentForm);
  if (Application->Terminated()) return false;
  thread->RaiseWorkError();
  if (Valmis) Valmis(*req);
  return true;
}

#include "session/JuppariForm.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/Interaction.h"
#include "platform/Timers.h"
#include "session/SelkarRequests.h"
#include "session/SessionTestFixture.h"

using sessiontest::PumpUntil;

namespace {

// Slow work waits for the waiting form itself instead of sleeping a fixed
// time, so a loaded machine cannot finish the work before the form shows.
std::atomic<bool> gJuppariModalUp{false};

void WaitUntilTheFormShows() {
  for (int i = 0; i < 2000 && !gJuppariModalUp.load(); ++i) Sleep(5);
}

// Starts a work thread, shows its form and reports what happened; the
// thread is told to terminate and waited out (it frees itself).
struct TRun {
  bool ModalShown = false;
  bool WorkDone = false;
  QString Error;
  int FormLeft = 0;
  int FormWidth = 0;
};

TRun RunWork(std::function<void()> work, TCustomForm* parent = nullptr,
             std::unique_ptr<TCustomSelkarRequest> request = nullptr, TCustomSelkarRequest** kept = nullptr) {
  TRun run;
  gJuppariModalUp = false;
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Odota"), [&](TCustomForm& f) {
    run.ModalShown = true;
    gJuppariModalUp = true;
    run.FormLeft = f.Left();
    run.FormWidth = f.Width();
    // The completion step closes the form from the work thread's side.
    EXPECT_TRUE(PumpUntil([&] { return f.ModalResult() != mrNone; }));
    return mrNone;
  });
  auto* thread = new TVuzirWorkThread;
  std::atomic<bool> gone{false};
  thread->SleepForm()->OnDestroy = [&](TObject*) { gone = true; };
  if (work) thread->OnCustomWork = [work](TObject*) { work(); };
  if (request) {
    if (kept) *kept = request.get();
    thread->SetSelkarRequest(std::move(request));
  }
  thread->Start();
  thread->ShowSleepForm(QStringLiteral("Odota"), parent);
  run.WorkDone = thread->WorkDone();
  run.Error = thread->WorkErrorMessage();
  thread->Terminate();
  EXPECT_TRUE(PumpUntil([&] { return gone.load(); }));
  return run;
}

TEST(VuzirWorkThread, QuickWorkNeverShowsTheForm) {
  std::atomic<int> calls{0};
  TInteractionScript script;  // any modal form would be unexpected
  auto* thread = new TVuzirWorkThread;
  std::atomic<bool> gone{false};
  thread->SleepForm()->OnDestroy = [&](TObject*) { gone = true; };
  thread->OnCustomWork = [&](TObject*) { ++calls; };
  thread->Start();
  thread->ShowSleepForm(QStringLiteral("Odota"), nullptr);
  EXPECT_TRUE(thread->WorkDone());
  EXPECT_FALSE(thread->SleepForm()->Visible());
  thread->Terminate();
  EXPECT_TRUE(PumpUntil([&] { return gone.load(); }));
  EXPECT_EQ(calls.load(), 1);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST(VuzirWorkThread, SlowWorkShowsTheFormAndClosesItOnSuccessAndOnFailure) {
  struct Case {
    const char* name;
    bool raise;
  };
  for (const Case& c : {Case{"success", false}, Case{"failure", true}}) {
    SCOPED_TRACE(c.name);
    const TRun run = RunWork([&c] {
      WaitUntilTheFormShows();
      if (c.raise) throw Exception(QStringLiteral("työ epäonnistui"));
    });
    EXPECT_TRUE(run.ModalShown);
    EXPECT_TRUE(run.WorkDone);
    EXPECT_EQ(run.Error, c.raise ? QString("työ epäonnistui") : QString());
  }
}

TEST(VuzirWorkThread, AParentPartlyOffTheScreenCentresTheFormOnTheScreen) {
  TForm parent;
  parent.SetBounds(-200, 50, 300, 200);
  const TRun run = RunWork(WaitUntilTheFormShows, &parent);
  ASSERT_TRUE(run.ModalShown);
  EXPECT_EQ(run.FormLeft, (Screen->Width() - run.FormWidth) / 2);

  parent.SetBounds(100, 100, 800, 400);
  const TRun over = RunWork(WaitUntilTheFormShows, &parent);
  ASSERT_TRUE(over.ModalShown);
  EXPECT_EQ(over.FormLeft, 100 + (800 - over.FormWidth) / 2);
}

TEST(VuzirForm, LayoutCloseGuardAndProgress) {
  TVuzirForm form;
  EXPECT_EQ(form.ClientWidth(), 477);
  EXPECT_EQ(form.ClientHeight(), 34);
  EXPECT_EQ(form.BarBounds(), Bounds(8, 8, 461, 17));
  // The bar keeps its margins on every side when the form grows.
  form.SetClientSize(600, 60);
  EXPECT_EQ(form.BarBounds(), Bounds(8, 8, 584, 43));
  form.SetClientSize(477, 34);
  EXPECT_EQ(form.Timer()->Interval(), 200u);
  EXPECT_FALSE(form.Timer()->Enabled());
  bool canClose = true;
  form.OnCloseQuery(&form, canClose);
  EXPECT_FALSE(canClose);
  form.SetFormCloseAllowed(true);
  form.OnCloseQuery(&form, canClose);
  EXPECT_TRUE(canClose);
}

class VuzirWorkThreadSession : public sessiontest::TSessionFixture {};

TEST_F(VuzirWorkThreadSession, RunsARequestThroughTheProgramSession) {
  Connect(false);
  FStore->Put("opphenk", 1, {{1, "Aino"}});
  FStore->Put("opphenk", 2, {{1, "Eino"}});
  // A simple slow search: the store's own handler after a pause.
  FServer.SetHandler("HAE ", [store = FStore](const TFakeRequest& req, TFakeRegistryServer&) {
    WaitUntilTheFormShows();
    const auto p = fakeserver::ParseParams(req.Payload);
    const auto hits = store->Search(QString::fromLatin1(p.RawAt(0)), QString::fromLatin1(p.RawAt(1)),
                                    QString::fromLatin1(p.RawAt(2)));
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(hits))}));
  });
  TCustomSelkarRequest* req = nullptr;
  TPikaHakuOsumat hits;
  auto request = std::make_unique<THakijaRequest>("opphenk", "", "#K1");
  THakijaRequest* haku = request.get();
  haku->OnHandleResponse = [&hits, haku](TObject*) { hits = haku->Lista(); };
  const TRun run = RunWork(nullptr, nullptr, std::move(request), &req);
  EXPECT_TRUE(run.ModalShown);
  EXPECT_EQ(run.Error, QString());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].Nimi, QString("Eino"));
}

}  // namespace

#include "support/ProgramState.h"

#include "platform/Forms.h"
#include "platform/Threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {
namespace {

std::vector<std::unique_ptr<TProgramStatePiece>>& Pieces() {
  static std::vector<std::unique_ptr<TProgramStatePiece>> pieces;
  return pieces;
}

std::vector<TCustomForm*> Forms() {
  std::vector<TCustomForm*> forms;
  for (int i = 0; i < Screen->FormCount(); ++i) forms.push_back(Screen->Forms(i));
  return forms;
}

// The forms of Now missing from Then, by class and caption.
std::string NewForms(const std::vector<TCustomForm*>& Then, const std::vector<TCustomForm*>& Now) {
  std::string out;
  for (TCustomForm* f : Now)
    if (std::find(Then.begin(), Then.end(), f) == Then.end())
      out += (out.empty() ? "" : ", ") + f->ClassName().toStdString() + " \"" + f->Caption().toStdString() + "\"";
  return out;
}

// Takes the pieces and forms at the start of a test or suite and checks
// them at its end.
class TProgramStateListener final : public testing::EmptyTestEventListener {
 public:
  void OnTestSuiteStart(const testing::TestSuite&) override { Take(psSuite); }
  void OnTestStart(const testing::TestInfo&) override { Take(psTest); }
  // Runs before the result printer's OnTestEnd (gtest calls OnTestEnd in
  // the reverse order of the listeners), so a failure here shows as the
  // test's own.
  void OnTestEnd(const testing::TestInfo&) override { Check(psTest, "test"); }
  void OnTestSuiteEnd(const testing::TestSuite&) override { Check(psSuite, "test suite"); }

 private:
  void Take(TProgramStateLevel Level) {
    FForms[Level] = Forms();
    for (auto& p : Pieces()) p->Take(Level);
  }
  void Check(TProgramStateLevel Level, const char* What) {
    // What the test queued runs now, within it: a window it released or a
    // close it posted would otherwise be torn down in the next test. A
    // window still open at the end that this closes is the test's fault:
    // its handlers would run after the objects they use are gone.
    std::vector<std::pair<TCustomForm*, std::string>> open;
    for (TCustomForm* f : Forms())
      if (f->Visible()) open.emplace_back(f, f->ClassName().toStdString() + " \"" + f->Caption().toStdString() + "\"");
    Application->ProcessMessages();
    std::vector<TCustomForm*> now = Forms();
    std::string closed;
    for (const auto& [f, name] : open)
      if (std::find(now.begin(), now.end(), f) == now.end() || !f->Visible()) closed += (closed.empty() ? "" : ", ") + name;
    if (!closed.empty())
      ADD_FAILURE() << "The " << What << " ends with windows open that its queued work closes: " << closed
                    << ". It processes its messages (Application->ProcessMessages()) before it ends.";
    for (auto& p : Pieces()) {
      QString before, after;
      if (p->Changed(Level, before, after) && p->ChangeFails())
        ADD_FAILURE() << "The " << What << " leaves " << p->Name().toStdString() << " changed: " << before.toStdString()
                      << " before, " << after.toStdString()
                      << " after. A test puts back the program-wide state it changes (a scope object).";
    }
    // Putting back may have freed forms (a shared dialog made on first use).
    // A work thread that frees itself on ending frees its busy form through
    // the main thread a moment after the test has let it go; on a loaded
    // machine that moment can outlast the test, so it gets a bounded wait.
    std::string left = NewForms(FForms[Level], Forms());
    for (const uint64_t until = GetTickCount64() + 3000; !left.empty() && GetTickCount64() < until;) {
      Sleep(2);
      CheckSynchronize();
      Application->ProcessMessages();
      left = NewForms(FForms[Level], Forms());
    }
    if (!left.empty()) ADD_FAILURE() << "The " << What << " leaves forms behind: " << left << ".";
  }

  std::vector<TCustomForm*> FForms[2];
};

// The platform's own pieces.
const bool kTerminated = RegisterProgramState<bool>(
    QStringLiteral("the application's Terminated flag"), [] { return Application->Terminated(); },
    [](const bool&) {}, [](const bool& v) { return v ? QStringLiteral("set (it cannot be put back)") : QStringLiteral("clear"); });

const bool kMainForm = RegisterProgramState<TCustomForm*>(
    QStringLiteral("the application's main form"), [] { return Application->MainForm(); },
    [](TCustomForm* const& before) {
      // Only a form that is still there can be put back.
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == before) {
          Application->SetMainForm(before);
          return;
        }
      Application->SetMainForm(nullptr);
    },
    [](TCustomForm* const& f) { return ShowPointer(f); });

const bool kModal = RegisterProgramState<int>(
    QStringLiteral("the number of running modal loops"), [] { return Application->ModalLevel(); }, [](const int&) {},
    [](const int& n) { return QString::number(n); });

// A progress or busy cursor left by a test stays for every test after it
// (tests that check the cursor then fail far from the cause).
const bool kScreenCursor = RegisterProgramState<TCursor>(
    QStringLiteral("the screen cursor"), [] { return Screen->Cursor(); },
    [](const TCursor& before) { Screen->SetCursor(before); }, [](const TCursor& c) { return QString::number(c); });

// Made on first use and kept, as in a running program; a test that brought
// a hint up leaves it made, and with an HTML hint class that is a form.
const bool kHintWindow = RegisterProgramState<THintWindow*>(
    QStringLiteral("the application's hint window"), [] { return Application->HintWindowIfMade(); },
    [](THintWindow* const& before) {
      if (!before) Application->ReleaseHintWindow();
    },
    [](THintWindow* const& w) { return ShowPointer(w); }, false);

}  // namespace

QString ShowPointer(const void* P) {
  return P ? QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(P), 0, 16) : QStringLiteral("none");
}

void RegisterProgramState(std::unique_ptr<TProgramStatePiece> Piece) { Pieces().push_back(std::move(Piece)); }

void InstallProgramStateListener() {
  testing::UnitTest::GetInstance()->listeners().Append(new TProgramStateListener);
}

}  // namespace testsupport

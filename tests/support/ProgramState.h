// Program-wide state that every test leaves as it found it: the log level,
// the thread's user identity, the global printer, the installed services and
// the like. Each piece registers how it is read, shown and put back; a
// listener of the test main takes every piece before each test (and each
// test suite) and compares it after: a test that leaves a piece changed
// fails, naming it, and the piece is put back so that the tests after it run
// as they would alone. A run in one process, shuffled or not, then finds an
// order dependence at the test that causes it. What a test leaves queued
// (windows it released, closes it posted) runs at its end, before the next
// test starts; a form still there after that fails the test too.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace testsupport {

// Levels of taking: around a test suite and around a test.
enum TProgramStateLevel { psSuite = 0, psTest = 1 };

class TProgramStatePiece {
 public:
  virtual ~TProgramStatePiece() = default;
  virtual QString Name() const = 0;
  virtual void Take(TProgramStateLevel Level) = 0;
  // False when the piece is as taken at Level; else the values before and
  // after, the piece put back where it can be.
  virtual bool Changed(TProgramStateLevel Level, QString& Before, QString& After) = 0;
  // False for what the program makes on first use and keeps for its
  // lifetime (a shared dialog): put back after each test without failing
  // it, so that the next test finds it as it would alone.
  virtual bool ChangeFails() const { return true; }
};

void RegisterProgramState(std::unique_ptr<TProgramStatePiece> Piece);

// A piece read as a value of T; Restore puts Before back (it may do nothing
// where nothing can be put back, Show then says so).
template <class T>
bool RegisterProgramState(const QString& Name, std::function<T()> Read, std::function<void(const T& Before)> Restore,
                          std::function<QString(const T&)> Show, bool ChangeFails = true) {
  class TPiece final : public TProgramStatePiece {
   public:
    TPiece(QString n, std::function<T()> r, std::function<void(const T&)> p, std::function<QString(const T&)> s,
           bool f)
        : FName(std::move(n)), FRead(std::move(r)), FRestore(std::move(p)), FShow(std::move(s)), FFails(f) {}
    QString Name() const override { return FName; }
    bool ChangeFails() const override { return FFails; }
    void Take(TProgramStateLevel Level) override { FBefore[Level] = FRead(); }
    bool Changed(TProgramStateLevel Level, QString& Before, QString& After) override {
      const T now = FRead();
      if (now == FBefore[Level]) return false;
      Before = FShow(FBefore[Level]);
      After = FShow(now);
      FRestore(FBefore[Level]);
      return true;
    }

   private:
    QString FName;
    std::function<T()> FRead;
    std::function<void(const T&)> FRestore;
    std::function<QString(const T&)> FShow;
    bool FFails;
    T FBefore[2]{};
  };
  RegisterProgramState(
      std::make_unique<TPiece>(Name, std::move(Read), std::move(Restore), std::move(Show), ChangeFails));
  return true;
}

// "none" or the address, for pieces that are pointers.
QString ShowPointer(const void* P);

// Appends the listener to the test run's listeners (the test main does).
void InstallProgramStateListener();

}  // namespace testsupport

// The program-wide progress indicator Vuzir: long operations show it, set
// its percentage in their loop and hide it in their clean-up path. Its
// visible sign is the progress cursor (JuppariCursor); the session's
// waiting form reads its percentage. It knows nothing of forms.
//
// A TVuzir installs itself as the session's indicator (session/VuzirHook)
// when it is made and removes itself when it goes, so Vuzir() is the one
// accessor; the main screen owns the object. The hook's free functions
// (VuzirShowForm, VuzirHideForm, VuzirSetProsentti, ...) do nothing while
// no indicator exists.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "session/VuzirHook.h"

class TVuzirCursor;

using TVuzirEvent = std::function<void(TObject* Sender, int Numero, const QString& Teksti)>;

class TVuzir : public TVuzirIndicator {
 public:
  // Creates the progress cursor and installs both program-wide.
  TVuzir();
  ~TVuzir() override;
  TVuzir(const TVuzir&) = delete;
  TVuzir& operator=(const TVuzir&) = delete;

  bool Visible() const override { return FVisible.load(); }
  int32_t Prosentti() const override { return FProsentti.load(); }
  // Caller is not used. Showing does not nest.
  void ShowForm(TObject* Caller) override;
  void HideForm() override;
  // A changed value goes on to the progress cursor, also while hidden.
  // May be called from any thread: the cursor follows on the main thread.
  void SetProsentti(int32_t Value) override;
  // The indicator shows no text: Caption is always empty.
  QString Caption() const { return QString(); }
  void SetCaption(const QString&) {}

  TVuzirCursor* Cursor() const { return FCursor.get(); }

  // Kept for their owners; the indicator never calls them.
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TVuzirEvent OnProsentti;
  TVuzirEvent OnCaption;

 private:
  // Runs a cursor step now on the main thread, else queues it there.
  void OnMainThread(std::function<void()> Step);

  std::unique_ptr<TVuzirCursor> FCursor;
  // Expires with this indicator: a step queued for it never runs on another
  // one made later at the same address.
  std::shared_ptr<const bool> FAlive = std::make_shared<const bool>(true);
  std::atomic<int32_t> FProsentti{0};
  std::atomic<bool> FVisible{false};
};

// The program-wide indicator as a TVuzir, or nullptr.
TVuzir* VuzirJuppari();

// Shows the indicator for a scope unless it is shown already, and hides it
// when the scope ends, also by an exception, only if it showed it.
class TVuzirNaytto {
 public:
  TVuzirNaytto();
  ~TVuzirNaytto();
  TVuzirNaytto(const TVuzirNaytto&) = delete;
  TVuzirNaytto& operator=(const TVuzirNaytto&) = delete;
  bool Nayttaa() const { return FNayttaa; }

 private:
  bool FNayttaa = false;
};

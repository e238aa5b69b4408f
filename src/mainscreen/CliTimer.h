// The main screen's client timer: once a second on the main thread it acts
// on what the registry session's message-handler thread has recorded from
// the server's pushed messages.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "Utils/utils.h"
#include "platform/Timers.h"

class TCustomKanta;
class TCustomRekKortti;
class TKanta;
class TThreadLock;
class TVuDerovuTalk;

class TClientTimer : public TTimer {
 public:
  explicit TClientTimer(TComponent* AOwner = nullptr);
  ~TClientTimer() override;

  // Attaches the handlers to the session's registers and events.
  void SetEvents(TVuDerovuTalk* Talk);
  // Takes the handlers off again (the session may outlive the timer).
  void ClearEvents();

  // One tick; the timer calls it every second.
  void TimerClick(TObject* Sender);

  // What a server disconnect does; the login sets it to close the main screen.
  TNotifyEvent OnDisconnect;
  // Shows one info message of the server; by default a timed notice.
  std::function<void(const QString& Text)> OnInfoViesti;

  // Handlers of the session's events (message-handler thread).
  void GroupsChange(TCustomKanta* Kanta, TCustomRekKortti* RekKortti);
  void PasswdChange(TCustomKanta* Kanta, TCustomRekKortti* RekKortti);
  void GroupsDelete(TCustomKanta* Kanta, int32_t KorttiNro);
  void KorttejaPoistettu(TKanta* PoistoKanta, const TIntegerArray& PoistoKortit);
  void CloseTukiyhteys(const QString& Id);

  // Recorded state (for the tick and for tests).
  bool RefreshPending();
  QStringList SuljetutTukiyhteydet();

 private:
  void RefreshOikeudet();
  void HandleKorttiPoisto();

  std::unique_ptr<TThreadLock> FLock;
  bool FRefreshOikeudet = false;
  std::map<TKanta*, TIntegerArray> FPoistetutKortit;
  QStringList FSuljetutTukiyhteydet;
  TVuDerovuTalk* FTalk = nullptr;
  // Open boxes were told to end before the disconnect closes the screen.
  bool FModaalitPeruttu = false;
};

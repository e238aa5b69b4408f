/*
 * Acts once a second on what the session's callbacks have recorded. The callbacks only store: a
 * flag that the user's rights need rereading, the removed cards per register, and the ids of ended
 * support connections, all under FLock. TimerClick does the window work, taking the records over
 * under the lock and calling windows after releasing it. SetEvents connects a session to the
 * callbacks, and ClearEvents takes the session-wide handlers off. A lost connection is looked at
 * first and ends the tick before any record is handled.
 */
#include "mainscreen/CliTimer.h"

#include <algorithm>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/ThreadLock.h"
#include "controls/OptionReq.h"
#include "mainscreen/TukiYhteys.h"
#include "registry/register/RekRuutu.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The active form when it is one of the program's own.
TCustomForm* OmaAktiivinenLomake() {
  // The active form counts only if the same pointer is in the screen's form list; otherwise the
  // notice gets a null form.
  TCustomForm* f = Screen->ActiveForm();
  if (!f) return nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i) == f) return f;
  return nullptr;
}

std::vector<TCustomRekRuutu*> CliTimerRekisteriIkkunat() {
  std::vector<TCustomRekRuutu*> ikkunat;
  // The windows are collected before any of them is called, so a handler that changes the form
  // list cannot upset this index loop.
  for (int i = Screen->FormCount() - 1; i >= 0; --i)
    if (auto* r = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i))) ikkunat.push_back(r);
  return ikkunat;
}

}  // namespace

TClientTimer::TClientTimer(TComponent* AOwner)
    : TTimer(AOwner), FLock(std::make_unique<TThreadLock>(QStringLiteral("ClientTimer"))) {
  OnInfoViesti = [](const QString& Text) {
    ShowTimedNotice(Text, LocText(3945, QStringLiteral("Viesti Selkarin käyttäjälle")), 120, false, IDI_INFORMATION,
                    OmaAktiivinenLomake());
  };
  // A loss noticed before this login (a temporary session) is not this one.
  ResetYhteysKatkesi();
  SetInterval(1000);
  OnTimer = [this](TObject* s) { TimerClick(s); };
  SetEnabled(true);
}

TClientTimer::~TClientTimer() {
  SetEnabled(false);
  ClearEvents();
}

void TClientTimer::SetEvents(TVuDerovuTalk* Talk) {
  FTalk = Talk;
  if (!Talk) return;
  if (TClientKannat* kannat = Talk->Tietokanta()) {
    if (TKanta* passwd = kannat->FindRekByName(QStringLiteral("passwd")))
      passwd->SetOnKorttiChange([this](TCustomKanta* k, TCustomRekKortti* c) { PasswdChange(k, c); }, this);
    if (TKanta* groups = kannat->FindRekByName(QStringLiteral("groups"))) {
      groups->SetOnKorttiChange([this](TCustomKanta* k, TCustomRekKortti* c) { GroupsChange(k, c); }, this);
      groups->SetOnKorttiDelete([this](TCustomKanta* k, int32_t n) { GroupsDelete(k, n); }, this);
    }
  }
  Talk->OnKorttiPoisto = [this](TKanta* k, const TIntegerArray& kortit) { KorttejaPoistettu(k, kortit); };
  Talk->OnCloseTukiyhteys = [this](const QString& id) { CloseTukiyhteys(id); };
}

void TClientTimer::ClearEvents() {
  // When the current session is another one, the stored pointer is only compared and dropped, not
  // dereferenced, since its object may be gone.
  if (!FTalk || SelkarTalk() != FTalk) {
    FTalk = nullptr;
    return;
  }
  FTalk->OnKorttiPoisto = nullptr;
  FTalk->OnCloseTukiyhteys = nullptr;
  FTalk = nullptr;
}

void TClientTimer::TimerClick(TObject*) {
  if (!YhteysKatkesiTeksti().isEmpty() && OnDisconnect) {
    // A box open now (this tick may run inside its loop) would outlive the
    // main screen: it ends first, and a later tick closes once it has
    // returned.
    if (!FModaalitPeruttu && Application->CancelModalLoops()) {
      // Example: one tick cancels the open boxes and returns; the next skips the cancelling and
      // calls OnDisconnect. With no box to cancel, OnDisconnect follows in the same tick.
      FModaalitPeruttu = true;
      return;
    }
    // Stopped before the call, so that a message loop run by the handler gets no second disconnect
    // tick.
    SetEnabled(false);
    OnDisconnect(this);
    return;
  }
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    const QString viesti = talk->GetInfoViesti();
    if (!viesti.isEmpty()) {
      MessageBeep(MB_OK);
      if (OnInfoViesti) OnInfoViesti(viesti);
    }
  }
  for (TCustomRekRuutu* r : CliTimerRekisteriIkkunat()) r->IncTimer();
  // A support connection the server ended closes its window.
  if (TTukiYhteysForm* tuki = TukiYhteysForm()) {
    bool suljettu = false;
    {
      TLockHold hold(*FLock, QStringLiteral("TimerClick"));
      // removeAll also drops repeated ids; ids of other connections stay in the list.
      suljettu = FSuljetutTukiyhteydet.removeAll(tuki->YhteysId()) > 0;
    }
    if (suljettu) tuki->Disconnect();
  }
  RefreshOikeudet();
  HandleKorttiPoisto();
}

void TClientTimer::RefreshOikeudet() {
  TLockHold hold(*FLock, QStringLiteral("RefreshOikeudet"));
  TVuDerovuTalk* talk = SelkarTalk();
  // Without a session or its rights the flag stays set, so a later tick tries again.
  if (!FRefreshOikeudet || !talk || !talk->Oikeudet()) return;
  FRefreshOikeudet = false;
  talk->Oikeudet()->ReadOikeudet();
}

void TClientTimer::HandleKorttiPoisto() {
  std::map<TKanta*, TIntegerArray> poistetut;
  {
    TLockHold hold(*FLock, QStringLiteral("HandleKorttiPoisto"));
    // The swap empties the shared map in one step, and removals recorded from here on wait for the
    // next tick.
    poistetut.swap(FPoistetutKortit);
  }
  if (poistetut.empty()) return;
  for (TCustomRekRuutu* r : CliTimerRekisteriIkkunat()) {
    if (r->ForceClose() || !r->Rekisteri()) continue;
    // Registers are matched by name, ignoring case, not by pointer.
    for (const auto& [kanta, kortit] : poistetut)
      if (kanta && kanta->Nimi().compare(r->Rekisteri()->RekNimi(), Qt::CaseInsensitive) == 0)
        r->KorttiPoistoEvent(kortit);
  }
}

void TClientTimer::GroupsDelete(TCustomKanta*, int32_t KorttiNro) {
  TLockHold hold(*FLock, QStringLiteral("GroupsDelete"));
  TVuDerovuTalk* talk = SelkarTalk();
  if (FRefreshOikeudet || !talk || !talk->Oikeudet()) return;
  const TIntegerArray& ryhmat = talk->Oikeudet()->Ryhmat();
  // Only the user's own groups matter: for groups 3 and 7, a change to 7 asks for a reread and one
  // to 5 does not.
  if (std::find(ryhmat.begin(), ryhmat.end(), KorttiNro) != ryhmat.end()) FRefreshOikeudet = true;
}

void TClientTimer::GroupsChange(TCustomKanta* Kanta, TCustomRekKortti* RekKortti) {
  if (RekKortti) GroupsDelete(Kanta, RekKortti->kortti());
}

void TClientTimer::PasswdChange(TCustomKanta*, TCustomRekKortti* RekKortti) {
  TLockHold hold(*FLock, QStringLiteral("PasswdChange"));
  TVuDerovuTalk* talk = SelkarTalk();
  if (FRefreshOikeudet || !talk || !talk->Oikeudet() || !RekKortti) return;
  if (RekKortti->kortti() == talk->Oikeudet()->LoggedUser()) FRefreshOikeudet = true;
}

void TClientTimer::KorttejaPoistettu(TKanta* PoistoKanta, const TIntegerArray& PoistoKortit) {
  TLockHold hold(*FLock, QStringLiteral("KorttejaPoistettu"));
  // The first removal for a register creates its empty list. Repeats are skipped: 4, 9 followed by
  // 9, 12 gives 4, 9, 12.
  TIntegerArray& kortit = FPoistetutKortit[PoistoKanta];
  for (int32_t k : PoistoKortit)
    if (std::find(kortit.begin(), kortit.end(), k) == kortit.end()) kortit.push_back(k);
}

void TClientTimer::CloseTukiyhteys(const QString& Id) {
  TLockHold hold(*FLock, QStringLiteral("CloseTukiyhteys"));
  FSuljetutTukiyhteydet << Id;
}

bool TClientTimer::RefreshPending() {
  TLockHold hold(*FLock, QStringLiteral("RefreshPending"));
  return FRefreshOikeudet;
}

QStringList TClientTimer::SuljetutTukiyhteydet() {
  TLockHold hold(*FLock, QStringLiteral("SuljetutTukiyhteydet"));
  return FSuljetutTukiyhteydet;
}

/*
 * Sends a steady run of setting changes to the server from a small window. SetKoulu remembers the
 * school's two settings, the start button arms the timer, and each tick sends one change: odd
 * ticks the flipped values, even ticks the remembered ones. Stopping the run, or destroying the
 * window during it, sends the remembered values once more to put the school back. The school must
 * therefore be set before the start and still exist at that last send.
 */
#include "vakri/files/VakriStress.h"

#include <memory>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "platform/Timers.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriHost.h"

TVakriStressaaja::TVakriStressaaja(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("VakriStressaaja"));
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetTag(7);
  SetCaption(QStringLiteral("Vakri Stress"));
  SetClientSize(289, 145);

  StressCount = new TLabel(this);
  StressCount->SetName(QStringLiteral("StressCount"));
  StressCount->SetBounds(16, 16, 150, 15);
  StressCount->SetCaption(QStringLiteral("Muutoksia: 0"));
  StressCount->SetParent(this);

  StressStart = new TButton(this);
  StressStart->SetName(QStringLiteral("StressStart"));
  StressStart->SetBounds(198, 10, 75, 25);
  StressStart->SetCaption(QStringLiteral("Käynnistä"));
  StressStart->SetParent(this);
  StressStart->OnClick = [this](TObject* s) { StressStartClick(s); };

  StressGroup = new TGroupBox(this);
  StressGroup->SetName(QStringLiteral("StressGroup"));
  StressGroup->SetBounds(8, 44, 273, 89);
  StressGroup->SetParent(this);

  StressLabel1 = new TLabel(this);
  StressLabel1->SetName(QStringLiteral("StressLabel1"));
  StressLabel1->SetBounds(10, 24, 120, 15);
  StressLabel1->SetCaption(QStringLiteral("Ajasta muutosviesti"));
  StressLabel1->SetParent(StressGroup);

  StressInterval = new TEdit(this);
  StressInterval->SetName(QStringLiteral("StressInterval"));
  StressInterval->SetBounds(134, 20, 56, 21);
  StressInterval->SetText(QStringLiteral("1000"));
  StressInterval->SetParent(StressGroup);

  StressLabel2 = new TLabel(this);
  StressLabel2->SetName(QStringLiteral("StressLabel2"));
  StressLabel2->SetBounds(196, 24, 70, 15);
  StressLabel2->SetCaption(QStringLiteral("ms välein"));
  StressLabel2->SetParent(StressGroup);

  StressJulkKaikki = new TCheckBox(this);
  StressJulkKaikki->SetName(QStringLiteral("StressJulkKaikki"));
  StressJulkKaikki->SetBounds(10, 56, 258, 17);
  StressJulkKaikki->SetCaption(QStringLiteral("Tee julkinen yli oppilaitosrajojen muutos"));
  StressJulkKaikki->SetParent(StressGroup);

  StressTimer = new TTimer(this);
  StressTimer->SetEnabled(false);
  StressTimer->OnTimer = [this](TObject* s) { StressTimerTimer(s); };

  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  FormCreate(this);
}

TVakriStressaaja::~TVakriStressaaja() {
  // Runs while the timer and the other controls still exist; the base class frees them with the
  // form.
  FormDestroy(this);
  // The base class would fire it again once this part is gone.
  OnDestroy = nullptr;
}

// Call this while the timer is stopped: during a run the school may hold flipped values, which
// would then be remembered as the ones to restore. Null keeps the old values and makes
// LahetaMuutos do nothing.
void TVakriStressaaja::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  if (!FKoulu) return;
  FJulkinenKaikkiKoulut = FKoulu->JulkinenKaikkiKoulut();
  FTulostaKuvaus = FKoulu->TulostaKuvaus();
}

void TVakriStressaaja::LahetaMuutos(bool Restore) {
  if (!FKoulu) return;
  // The check box decides whether the first setting is flipped; the second is flipped in every
  // test change. With false and true remembered, a flip sends false and false with the box clear,
  // true and false with it ticked. A restore sends false and true either way.
  const bool julkinen =
      (Restore || !StressJulkKaikki->Checked()) ? FJulkinenKaikkiKoulut : !FJulkinenKaikkiKoulut;
  const bool kuvaus = Restore ? FTulostaKuvaus : !FTulostaKuvaus;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  try {
    talk->StressChange(FKoulu->KouluId(), julkinen, kuvaus);
  } catch (const std::exception&) {
    // Not reported: the next tick sends the next change.
  }
  // Reached after a failed send too. The client updates at once here, unless its update timer is
  // off or silent.
  TVakriUpdateTimer* timer = VakriUpdateTimer();
  if (timer && timer->Enabled() && !timer->SilentMode()) timer->UpdateNow();
}

void TVakriStressaaja::FormCreate(TObject*) { FCount = 0; }

// Closing frees the form, so a run still going ends through FormDestroy.
void TVakriStressaaja::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TVakriStressaaja::FormDestroy(TObject*) {
  // Reached from OnDestroy and again from the destructor.
  if (FDestroyed) return;
  FDestroyed = true;
  if (StressTimer && StressTimer->Enabled()) {
    StressTimer->SetEnabled(false);
    LahetaMuutos(true);
  }
}

void TVakriStressaaja::StressStartClick(TObject*) {
  // Text that is not a number gives 0 and so takes the stopping branch.
  const int interval = StrToIntDef(StressInterval->Text(), 0);
  if (StressTimer->Enabled() || interval <= 0) {
    StressInterval->SetEnabled(true);
    StressJulkKaikki->SetEnabled(true);
    // Stopped before the restore is sent, so that no further tick follows it.
    StressTimer->SetEnabled(false);
    StressStart->SetCaption(QStringLiteral("Käynistä"));
    LahetaMuutos(true);
  } else {
    // The timer gets the interval once, but the check box is read at each flip; locking both keeps
    // the window true to the run.
    StressInterval->SetEnabled(false);
    StressJulkKaikki->SetEnabled(false);
    StressTimer->SetInterval(static_cast<unsigned>(interval));
    StressTimer->SetEnabled(true);
    StressStart->SetCaption(QStringLiteral("Pysäytä"));
  }
}

void TVakriStressaaja::StressTimerTimer(TObject*) {
  // The first tick counts 1 and flips, the second counts 2 and restores. Stopping does not reset
  // the count.
  ++FCount;
  StressCount->SetCaption(Format(QStringLiteral("Muutoksia: %d"), {static_cast<int64_t>(FCount)}));
  LahetaMuutos(FCount % 2 == 0);
}

TVakriStressaaja* NaytaVakriStressaaja(TVakriKoulu* Koulu, TCustomForm* Kutsuja) {
  // Owned by Application and freed by its own closing, so the caller does not delete it.
  auto* f = new TVakriStressaaja(Application);
  f->SetKoulu(Koulu);
  CenterForm(f, Kutsuja);
  f->Show();
  return f;
}



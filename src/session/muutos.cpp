/*
 * Sends change sets to the registry server and guards the course card. Save resets the guard's two
 * flags and hands over to the base class; MuutosSallittu answers for single entries and
 * LahetaMuutokset does the sending. TMuutokset gathers the server's messages in FViestit until
 * NaytaViestit shows them, while TWorkThreadMuutokset sends through a work thread and shows and
 * clears them itself.
 */
#include "session/muutos.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/GradebookUtils.h"
#include "record/kanta.h"
#include "session/JuppariForm.h"
#include "session/MessageListService.h"
#include "session/SessioPalvelut.h"
#include "session/SkCliTalk.h"

namespace {

QString KurssiOtsikko() { return LocText(5767, QStringLiteral("Selkar-kurssin muuttaminen estetty.")); }

}  // namespace

TKanta* TMuutokset::Kanta() const { return dynamic_cast<TKanta*>(FKanta); }

void TMuutokset::SetKanta(TKanta* Value) {
  FKanta = Value;
  // The upper-case form is what MuutosSallittu compares with. A null register gives an empty name,
  // which the guard lets through.
  FKantaNimi = Value ? Value->Nimi().toUpper() : QString();
}

bool TMuutokset::MuutosSallittu(TMuutos* Muutos, int32_t Kortti) {
  // An entry of another register than the current one is judged by its own
  // register: card 1 of some other register is not the course card.
  const QString nimi = Muutos && Muutos->Kanta ? Muutos->GetKantaNimi().toUpper() : FKantaNimi;
  if (nimi != QLatin1String("KURSSIT") || Kortti != 1) return true;
  // The first guarded entry settles the answer and later ones reuse it: with three changed fields
  // on the card, the user sees one box, not three.
  if (FHuomautettu) return FKurssiMuutosSallittu;
  FHuomautettu = true;
  const TVuDerovuTalk* talk = SelkarTalk();
  if (talk && talk->Settings().SupportMode && talk->Settings().SekoitusMode) {
    // Support staff may change it after all; the rest of this save follows
    // the same answer, so that an edit of several fields goes whole.
    FKurssiMuutosSallittu = SessioPalvelut().KysyKyllaEi(
        LocText(10945, QStringLiteral("Haluatko varmasti muuttaa Selkar-kurssia? (ORVEX)")), KurssiOtsikko());
  } else {
    ShowMessageBox(LocText(5766, QStringLiteral("Selkar-kurssia ei voi muuttaa")), KurssiOtsikko(),
                   MB_OK | MB_ICONWARNING);
    FKurssiMuutosSallittu = false;
  }
  return FKurssiMuutosSallittu;
}

int32_t TMuutokset::LahetaMuutokset(const QByteArray& Data) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return 0;
  return talk->SaveChanges(Data, FViestit.get());
}

int32_t TMuutokset::Save(bool TarkistaTuplat) {
  // Both flags are cleared before the base class runs, so an answer given for an earlier save does
  // not carry over to this one.
  FHuomautettu = false;
  FKurssiMuutosSallittu = false;
  return TCustomMuutokset::Save(TarkistaTuplat);
}

bool TMuutokset::AddMuutosSuorPala(TSuoritusHelperBase* SuorHelper, const QByteArray& SuorPala,
                                   const QByteArray& OldTieto) {
  if (!SuorHelper || !SuorHelper->SaveEnabled()) return false;
  // The change set is pointed at the helper's register and card before the change is added, and
  // stays on them after the call.
  SetKanta(SuorHelper->Kanta());
  SetKortti(SuorHelper->kortti());
  AddMuutos(SuorHelper->Kentta(), SuorPala, OldTieto);
  return true;
}

void TMuutokset::NaytaViestit() {
  TSafeStringList* viestit = FViestit.get();
  if (viestit->Count() == 1) {
    ShowMessageList(LocText(5765, QStringLiteral("Virhe tallennuksen yhteydessä")), viestit, 100, moAuto);
  } else if (viestit->Count() > 1) {
    ShowMessageList(LocText(5764, QStringLiteral("Virheitä tallennuksen yhteydessä")), viestit, 0, moNone);
  }
  viestit->Clear();
}

int32_t TWorkThreadMuutokset::LahetaMuutokset(const QByteArray& Data) {
  // The thread frees itself and the request once told to terminate.
  auto* thread = new TVuzirWorkThread();
  auto owned = std::make_unique<TSaveChangesRequest>(Data);
  // The thread owns the request from the next line on; this plain pointer is kept to read the
  // outcome and must not be used after Terminate.
  TSaveChangesRequest* req = owned.get();
  thread->SetSelkarRequest(std::move(owned));
  struct TEnd {
    TVuzirWorkThread* Thread;
    // Runs on every way out, including the early return and an exception from RaiseWorkError, so
    // the thread is told to end in each case.
    ~TEnd() { Thread->Terminate(); }
  } end{thread};

  thread->Start();
  thread->ShowSleepForm(LocText(10455, QStringLiteral("Tallennetaan...")), nullptr);
  if (Application->Terminated()) return 0;
  // Comes before the result is read, so a failed work leaves by exception instead of returning a
  // save result.
  thread->RaiseWorkError();

  const int32_t result = req->SaveResult();
  FViestit->SetText(req->Errors());
  if (FViestit->Count() > 0)
    ShowMessageList(LocText(5765, QStringLiteral("Virhe tallennuksen yhteydessä")), FViestit.get(), 100, moAuto);
  FViestit->Clear();
  return result;
}

/*
 * Drives backups from the card's three buttons and two menu items. Server work goes through
 * AjaTehtava or, for a restore, straight to the server connection, while AjaBackupTyo moves the
 * file between server and disk. A download needs the server's task to run before the copy, an
 * upload needs the copy before the task. The meaning of a task's reply depends on the task: after
 * taking or registering a backup it is a card number or an error text, after packing, a partial
 * backup or a restore any text is a message to show.
 */
#include "registry/register/BackupRuutu.h"

#include <QStringList>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsLookup.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/ConnectionVariables.h"
#include "session/JuppariForm.h"
#include "session/SkCliTalk.h"
#include "session/selkarfileutil.h"

namespace {

const QString& BackupOtsikko() {
  static const QString o = QStringLiteral("Selkar Q6 varmuuskopiointi");
  return o;
}

// The card editor keeps its card lock while the scope lasts.
class TLukkoPidossa {
 public:
  // Remembers the editor's earlier setting and puts it back at the end, so scopes may be nested.
  // Without an editor the scope does nothing.
  explicit TLukkoPidossa(THenkEdit* Edit) : FEdit(Edit) {
    if (!FEdit) return;
    FEnnen = FEdit->EstaVapautus();
    FEdit->SetEstaVapautus(true);
  }
  ~TLukkoPidossa() {
    if (FEdit) FEdit->SetEstaVapautus(FEnnen);
  }
  // A copy would restore the setting a second time, and the first time too early.
  TLukkoPidossa(const TLukkoPidossa&) = delete;
  TLukkoPidossa& operator=(const TLukkoPidossa&) = delete;

 private:
  THenkEdit* FEdit;
  bool FEnnen = false;
};

// Runs Tyo in a work thread behind the wait form captioned Otsikko; false
// when the program closed meanwhile. What the work raised is raised here.
bool AjaBackupTyo(const std::function<bool()>& Tyo, const QString& Otsikko, TCustomForm* Ikkuna, bool& Tulos) {
  auto* thread = new TVuzirWorkThread();
  Tulos = false;
  bool valmis = false;
  thread->OnCustomWork = [&Tyo, &valmis](TObject*) { valmis = Tyo(); };
  // The thread is told to terminate on every way out, also when RaiseWorkError throws.
  struct TLoppu {
    TVuzirWorkThread* Thread;
    ~TLoppu() { Thread->Terminate(); }
  } loppu{thread};
  thread->Start();
  thread->ShowSleepForm(Otsikko, Ikkuna);
  if (Application->Terminated()) return false;
  // Comes before Tulos is set, so work that failed with an exception leaves Tulos false.
  thread->RaiseWorkError();
  Tulos = valmis;
  return true;
}

// The same preset serves both directions. The callers ask for the local file through PromptName or
// OpenName and stop when that returns false.
std::unique_ptr<TBackupFile> UusiBackupFile() {
  auto f = std::make_unique<TBackupFile>();
  f->SetFileName(QString::fromLatin1(TBackupRuutu::PalvelinTiedosto));
  f->SetLocalName(QString::fromLatin1(TBackupRuutu::PaikallinenTiedosto));
  f->SetFilter(LocText(5436, QStringLiteral("Selkarin varmuuskopiot (*.tgz)|*.TGZ")));
  f->SetDefExt(QStringLiteral("tgz"));
  return f;
}

}  // namespace

// Finds the buttons by their field numbers in the card editor. Without an editor, or when a field
// is missing or is another kind of control, the pointer is null, and its users check for that.
void TBackupRuutu::HaeNapit() {
  auto nappi = [this](int32_t Kentta) {
    return FHenkEdit ? dynamic_cast<TQuorButton*>(FHenkEdit->FindControl(Kentta)) : nullptr;
  };
  FBackupNappi = nappi(20);
  FRestoreNappi = nappi(21);
  FKopioiClientille = nappi(22);
}

void TBackupRuutu::CreateSpecialControls() {
  HaeNapit();
  // The buttons stay disabled until EnabloiOikeudet has checked the rights; their click handlers
  // are attached there too.
  for (TQuorButton* b : {FBackupNappi, FRestoreNappi, FKopioiClientille})
    if (b) b->SetEnabled(false);
  if (!FForm || !FForm->Lisatoiminnot) return;
  FLuePaikallinenMenu = UusiItem(FForm->Lisatoiminnot, 5435, QStringLiteral("Lue paikallinen varmuuskopio"),
                                 [this](TObject* S) { LuePaikallinenClick(S); });
  FOsittainenMenu = UusiItem(FForm->Lisatoiminnot, 11218, QStringLiteral("Tallenna paikalliseksi osittainen varmuuskopio"),
                             [this](TObject* S) { OsittainenClick(S); });
}

void TBackupRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  // Looked up again, so that the pointers match the controls the editor has now.
  HaeNapit();
  const QString kanta = FKanta ? FKanta->Nimi() : QString();
  // Two gates in order. A read-only button, or one the user can read neither by its own setting
  // nor by right 40, is disabled at once. After that its own write setting or right 41 is enough:
  // a button with neither setting is still enabled for a user who has both rights.
  auto aseta = [&](TQuorButton* Nappi, TNotifyEvent Click) {
    if (!Nappi) return;
    if (Nappi->Readonly() || (!Nappi->ReadEnabled() && !Oikeus(40))) {
      Nappi->SetEnabled(false);
      return;
    }
    if (Nappi->WriteEnabled(kanta) || Oikeus(41)) {
      Nappi->SetEnabled(true);
      Nappi->OnClick = std::move(Click);
    } else {
      Nappi->SetEnabled(false);
    }
  };
  aseta(FBackupNappi, [this](TObject* S) { BackupClick(S); });
  aseta(FRestoreNappi, [this](TObject* S) { RestoreClick(S); });
  aseta(FKopioiClientille, [this](TObject* S) { KopioiClientilleClick(S); });
  // Backup cards come from the server only.
  if (FForm) {
    if (FForm->Uusi) FForm->Uusi->SetEnabled(false);
    if (FForm->NewButton) FForm->NewButton->SetEnabled(false);
    if (FForm->CloneKortti) FForm->CloneKortti->SetEnabled(false);
  }
}

void TBackupRuutu::NaytaVarmuuskopioViesti(const QString& Teksti) {
  ShowMessageBox(Teksti, LocText(5437, BackupOtsikko()), MB_OK);
}

// Each set bit adds one line: 5 is 1 + 4, so the first and the third part are listed. Other bits
// add nothing.
QString TBackupRuutu::OsittainenKuvaus(int32_t Bitit) {
  QString s = LocText(11224, QStringLiteral("Osittainen varmuuskopio")) + QStringLiteral("\r\n") +
              LocText(11223, QStringLiteral("Pois jätetyt tiedot:"));
  const struct {
    int32_t Bitti;
    int32_t Nro;
    const char* Oletus;
  } osat[] = {{1, 11219, "Muutosloki (rollback)"}, {2, 11220, "Tulostearkistot"}, {4, 11221, "Hoplon viestit"}};
  for (const auto& o : osat)
    if (Bitit & o.Bitti) s += QStringLiteral("\r\n- ") + LocText(o.Nro, QString::fromUtf8(o.Oletus));
  return s;
}

// The reply is copied out of the request when the work is done. Tulos is cleared first, so no
// older reply is left in it. A task the server could not carry out shows in the text of Tulos, not
// in the return value.
bool TBackupRuutu::AjaTehtava(int32_t Tehtava, int32_t Kortti, int32_t Optiot, const QString& Teksti,
                              const QString& Otsikko, QString& Tulos) {
  Tulos.clear();
  return AjaTyoSaikeessa(std::make_unique<TYllapitoRequest>(Tehtava, Kortti, Optiot, Teksti), Otsikko,
                         [&Tulos](TCustomSelkarRequest& r) { Tulos = static_cast<TYllapitoRequest&>(r).Tulos(); });
}

// "57" refreshes the list and selects card 57, a text that is no number is shown as a message, and
// an empty reply, "0" or a negative number does nothing.
void TBackupRuutu::NaytaUusiKortti(const QString& Tulos) {
  bool ok = false;
  const int32_t kortti = Tulos.trimmed().toInt(&ok);
  // A failure comes as text: tell it rather than drop it.
  if (!ok && !Tulos.trimmed().isEmpty()) NaytaVarmuuskopioViesti(Tulos);
  if (!ok || kortti <= 0 || !FForm) return;
  // The search is run again first, because the list was fetched before the new card existed.
  FForm->HaeHaku(FForm->LastHaku(), false);
  FForm->ValitseKortti(kortti);
}

void TBackupRuutu::BackupClick(TObject*) {
  QString kuvaus;
  if (!AskText(LocText(5438, QStringLiteral("Anna varmuuskopion kuvaus")), kuvaus, FForm)) return;
  QString tulos;
  {
    // The card lock is kept only while the server works. The block ends before NaytaUusiKortti
    // moves the editor to another card, which needs the normal release back.
    TLukkoPidossa lukko(FHenkEdit);
    if (!AjaTehtava(TehtavaVarmistus, FIndex, 0, kuvaus, LocText(5722, QStringLiteral("Varmuuskopiointi")), tulos))
      return;
  }
  NaytaUusiKortti(tulos);
}

void TBackupRuutu::RestoreClick(TObject*) {
  const TServerFacts facts = ServerFacts();
  // Either of the two server facts is enough to allow the restore. With neither, the user is told
  // so before any question is asked.
  if (!facts.SrvTestiKanta && !facts.SrvFeatureBit0) {
    ShowMessageBox(LocText(29286, QStringLiteral("Varmuuskopion palautus on sallittu vain testikantoihin")),
                   LocText(6191, QStringLiteral("Toiminto estetty")), MB_OK);
    return;
  }
  const QString otsikko = LocText(5540, QStringLiteral("Varmuuskopion palautus"));
  if (FIndex <= 0) {
    ShowMessageBox(LocText(5278, QStringLiteral("Rekisterikorttia ei valittuna")), otsikko, MB_OK);
    return;
  }
  TStringList ehto;
  ehto.Add(LocText(9895, QStringLiteral("Ymmärrän varmuuskopion palautuksen seuraukset")));
  if (OptionRequest(LocText(5350, QStringLiteral("Haluatko palauttaa valitun varmuuskopion?")), otsikko, &ehto, 0,
                    rqYesCancel, true, IDI_QUESTION, FForm) < 0)
    return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  QString tulos;
  {
    TCursorScope odota;
    // Runs in this thread behind a wait cursor, unlike the other tasks, so the window does not
    // respond until the server answers. An empty reply shows no message.
    tulos = talk->Yllapito(TehtavaPalautus, FIndex, QString());
  }
  if (!tulos.isEmpty()) NaytaVarmuuskopioViesti(tulos);
}

void TBackupRuutu::KopioiClientilleClick(TObject*) {
  if (FIndex <= 0) {
    NaytaVarmuuskopioViesti(LocText(5246, QStringLiteral("Valitse ensin kopioitava varmuuskopio")));
    return;
  }
  std::unique_ptr<TBackupFile> tiedosto = UusiBackupFile();
  // The file name is asked before the server starts to pack, so cancelling costs nothing.
  if (!tiedosto->PromptName()) return;
  TLukkoPidossa lukko(FHenkEdit);
  QString tulos;
  if (!AjaTehtava(TehtavaPakkaa, FIndex, 0, QString(), LocText(10440, QStringLiteral("Pakkaan varmuuskopiota...")),
                  tulos))
    return;
  // Here any reply is a failure text, and there is no packed file to fetch.
  if (!tulos.isEmpty()) {
    NaytaVarmuuskopioViesti(tulos);
    return;
  }
  bool kopioitu = false;
  if (!AjaBackupTyo([&tiedosto] { return tiedosto->CopyFromServer(); },
                    LocText(5539, QStringLiteral("Varmuuskopion kopiointi paikalliseksi")), FForm, kopioitu))
    return;
  if (kopioitu)
    ShowMessageBox(LocText(5397, QStringLiteral("Varmuuskopio tallennettu paikalliseksi")),
                   LocText(5396, QStringLiteral("Tallennus suoritettu")), MB_OK);
}

void TBackupRuutu::LuePaikallinenClick(TObject*) {
  std::unique_ptr<TBackupFile> tiedosto = UusiBackupFile();
  if (!tiedosto->OpenName()) return;
  const QString otsikko = LocText(10441, QStringLiteral("Tallennan varmuuskopiota..."));
  bool kopioitu = false;
  // The file must be on the server before it can be registered, so a copy that did not succeed
  // stops here.
  if (!AjaBackupTyo([&tiedosto] { return tiedosto->CopyToServer(); }, otsikko, FForm, kopioitu) || !kopioitu) return;
  QString tulos;
  // Card number 0, since the backup has no card yet; the reply gives the number of the new one.
  if (!AjaTehtava(TehtavaRekisteroi, 0, 0, QString(), otsikko, tulos)) return;
  NaytaUusiKortti(tulos);
}

void TBackupRuutu::OsittainenClick(TObject*) {
  // The order of the boxes decides the bits: first 1, second 2, third 4. OsittainenKuvaus and the
  // server task get the same number, so a box added or moved here must be changed in its table as
  // well.
  TStringList osat;
  osat.Add(LocText(11219, QStringLiteral("Muutosloki (rollback)")));
  osat.Add(LocText(11220, QStringLiteral("Tulostearkistot")));
  osat.Add(LocText(11221, QStringLiteral("Hoplon viestit")));
  const int bitit = OptionRequest(LocText(11222, QStringLiteral("Jätä varmuuskopiosta pois:")),
                                  LocText(11224, QStringLiteral("Osittainen varmuuskopio")), &osat, 1, rqOk, true,
                                  IDI_INFORMATION, FForm);
  // 0 means that nothing was left out and a negative value that the question was cancelled;
  // neither makes a partial backup.
  if (bitit <= 0) return;
  const QString kuvaus = OsittainenKuvaus(bitit);
  std::unique_ptr<TBackupFile> tiedosto = UusiBackupFile();
  if (!tiedosto->PromptName()) return;
  QString tulos;
  if (!AjaTehtava(TehtavaOsittainen, 0, bitit, kuvaus, LocText(5722, QStringLiteral("Varmuuskopiointi")), tulos))
    return;
  if (!tulos.isEmpty()) {
    NaytaVarmuuskopioViesti(tulos);
    return;
  }
  bool kopioitu = false;
  if (!AjaBackupTyo([&tiedosto] { return tiedosto->CopyFromServer(); },
                    LocText(5539, QStringLiteral("Varmuuskopion kopiointi paikalliseksi")), FForm, kopioitu) ||
      !kopioitu)
    return;
  // Deleted only after the copy has succeeded, since the copy reads this very file.
  FileTalk().DeleteTempFile(tiedosto->ServerFileName());
  ShowIconMessage(LocText(5397, QStringLiteral("Varmuuskopio tallennettu paikalliseksi")),
                  LocText(5396, QStringLiteral("Tallennus suoritettu")), IDI_INFORMATION, FForm);
}

// The report editor's stored definitions: new, open, the recent list, save,
// save as, rename, delete, local files in and out, properties and types,
// and the unsaved-change check that guards them.
#include <QFileInfo>
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/reporteditor/TulEdit.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "registry/reporteditor/tulfile.h"
#include "registry/search/TulProp.h"
#include "registry/search/tultypefrm.h"
#include "registry/summaries/TulosteVarasto.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The recent submenu holds at most this many printouts.
constexpr int kTulEditViimeisimpia = 10;
// The delete question names at most this many printouts.
constexpr int kPoistettaviaNimia = 10;

// Null without a server connection; callers test for that and choose their own fallback.
TClientOikeudet* TulEditOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// Pairs of description and pattern separated by bars; filter index 1 is the *.tul pair.
QString TulosteSuodatin() {
  return LocText(4979, QStringLiteral("Selkar Q6 tulosteet (*.tul)|*.tul|Kaikki tiedostot (*.*)|*.*"));
}

}  // namespace

// Returns true when the caller may replace the printout. Nothing is asked when it is read-only,
// the user lacks the write right or nothing has changed. Cancel is the one answer that returns
// false; No goes on without saving.
bool TTulEditRuutu::CheckMuutosTallennus() {
  if (FTulFile->ReadOnly() || !KirjoitusOikeus() || !Muuttunut()) return true;
  const int vastaus =
      ShowMessageBox(LocText(4973, QStringLiteral("Tallennetaanko tulosteeseen tehdyt muutokset?")),
                     LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (vastaus == IDCANCEL) return false;
  if (vastaus == IDYES) TallennaClick(nullptr);
  return true;
}

// The settings id that LoytyyTuloste limits its search with: 0 for a user with right 134, the
// user's own id when OmaOletus is set and the rights are at hand, and -1 otherwise.
int32_t TTulEditRuutu::TulosteAsetusId(bool OmaOletus) const {
  if (Oikeus(134)) return 0;
  TClientOikeudet* o = TulEditOikeudet();
  return OmaOletus && o ? o->AsetusIdTulosteet() : -1;
}

// Asks the store for one printout by its number. For register Opsi and number 42 the search goes
// to "Opsi.tul" with the line "#TUL#V1=42". A missing connection or register, a number of 0 or
// less and a failed search all count as not found.
bool TTulEditRuutu::LoytyyTuloste(int32_t Numero, int32_t AsetusId) const {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !Kanta() || Numero <= 0) return false;
  TPikaHakuOsumat osumat;
  try {
    talk->HaeAdvHaku(Kanta()->Nimi() + QStringLiteral(".tul"), QStringLiteral("#TUL#V1=") + QString::number(Numero),
                     QStringLiteral("V1"), 0, 1, 0, 0, osumat, 0, QStringLiteral(","), AsetusId);
  } catch (const Exception&) {
    return false;
  }
  return osumat.size() == 1;
}

// Finishes a load. The layout is refitted only when the printer took the printout's paper size.
// Callers disable Pohja before loading and this enables it again, so a load path that skips this
// call would leave it disabled.
void TTulEditRuutu::Ladattu(bool Paperi) {
  if (Paperi && GlobalPrinter &&
      GlobalPrinter->SetPaperSize(FTulFile->PaperSize(), FTulFile->PaperWidth(), FTulFile->PaperHeight()))
    SovitaPohja();
  Pohja->Enable(true);
  YlaTabiChange(nullptr);
  AlaTabiChange(nullptr);
}

void TTulEditRuutu::UusiClick(TObject*) {
  FInit = false;
  SuljeSolunKoko();
  // With a stored checksum of 0 the question about unsaved changes is skipped.
  if (FTulFile->TulosteCRC() != 0 && !CheckMuutosTallennus()) return;
  Irrota();
  FTulFile->Clear();
  FTulFile->CreateHeaders();
  YlaTabiChange(nullptr);
  AlaTabiChange(nullptr);
  FTulFile->SetFileName(QString());
  // An empty name and the number 0 mark a printout that is not in the store; TallennaClick sends
  // one without a name to save as.
  FTulFile->SetTulosteNumero(0);
  TClientOikeudet* o = TulEditOikeudet();
  FTulFile->SetOmistaja(o ? o->AsetusIdTulosteet() : -1);
  // Queued messages are handled before the checksum is counted, so anything they change in the
  // printout belongs to the starting state and does not look like an edit by the user.
  if (Application) Application->ProcessMessages();
  FTulFile->SetTulosteCRC(FTulFile->CountCrc());
  PaivitaOtsikko();
  EnabloiOikeudet(nullptr);
  EditoriTulosteVaihtui();
}

void TTulEditRuutu::LoadTuloste(int32_t Numero) {
  if (Numero <= 0) return;
  // The check comes before anything is touched, so after a refusal the printout that was open
  // stays open.
  if (!LoytyyTuloste(Numero, TulosteAsetusId(false))) {
    ShowMessageBox(LocText(9136, QStringLiteral("Sinulla ei ole oikeuksia tulosteeseen jota yrität avata!")),
                   LocText(9137, QStringLiteral("Ei oikeuksia tulosteeseen")), MB_OK | MB_ICONERROR);
    return;
  }
  SuljeSolunKoko();
  Irrota();
  // LoadTuloste takes no argument: the number set here tells it what to read.
  FTulFile->SetTulosteNumero(Numero);
  Pohja->Enable(false);
  FTulFile->LoadTuloste();
  Ladattu(true);
  // Counted after Ladattu, so whatever fitting the paper and refreshing the tabs changed is part
  // of the state later edits are compared with.
  FTulFile->SetTulosteCRC(FTulFile->CountCrc());
  PaivitaOtsikko();
  EnabloiOikeudet(nullptr);
  EditoriTulosteVaihtui();
  FInit = false;
}

void TTulEditRuutu::AsetaValintaDialogi(TPickOne& Dialogi, const QString& Otsikko, const QString& HakuRivi) {
  Dialogi.SetMaxWidth(Width() / 3 * 2);
  Dialogi.SetCaption(Otsikko);
  Dialogi.SetCaller(PCEditori);
  // Store, sort order and caller have to be in place before the search line is set below, because
  // the search runs at that moment with what it finds.
  Dialogi.SetKanta(Kanta() ? Kanta()->Nimi() + QStringLiteral(".tul") : QString());
  Dialogi.SetHakuAakkostus(QStringLiteral("K2"));
  // Setting the line runs the search.
  Dialogi.SetHakuRivi(HakuRivi);
  Dialogi.SetParentForm(this);
}

namespace {

// Open and delete list only the registry's own printouts when the store's
// first field is an archive mark.
QString TulEditHakuRivi(TKanta* Varasto) {
  TSelkarKentat* kentat = SelkarKentat();
  // Without field data or a store the line stays empty, as it does when the first field is of
  // another type than 6.
  const TKenttaMaaritys* eka = kentat && Varasto ? kentat->Kentta(Varasto, 1) : nullptr;
  return eka && eka->Tyyppi() == 6 ? QStringLiteral("K1=%B0%") : QString();
}

// Registers that use printout types get the picker that can also limit by type. Both kinds are
// owned by Application as well as held by the returned pointer, which is why callers release the
// pointer when the application ends during the dialog.
std::unique_ptr<TPickOne> UusiValitsin(TKanta* Kanta) {
  if (TulosteTyypitKaytossa(Kanta)) return std::make_unique<TPickOneTuloste>(Application);
  return std::make_unique<TPickOne>(Application);
}

}  // namespace

void TTulEditRuutu::AvaaClick(TObject*) {
  Irrota();
  SuljeSolunKoko();
  // Asked before the picker opens, so Cancel ends the command with the open printout untouched.
  if (!CheckMuutosTallennus()) return;
  std::unique_ptr<TPickOne> valitsin = UusiValitsin(Kanta());
  auto* tyypit = dynamic_cast<TPickOneTuloste*>(valitsin.get());
  // The types picked last time are offered again. They are read back at the end whether or not a
  // printout was chosen.
  if (tyypit) tyypit->SetValitutTyypit(FValitutTulTyypit);
  AsetaValintaDialogi(*valitsin, LocText(4997, QStringLiteral("Valitse avattava tuloste")),
                      TulEditHakuRivi(VarastoKanta()));
  valitsin->ShowModal();
  // When the program ends during the dialog, the pointer is released instead of deleting the
  // picker here, which leaves the picker to its owner. The window's own state is not touched after
  // that either.
  if (Application && Application->Terminated()) {
    (void)valitsin.release();
    return;
  }
  const int32_t n = valitsin->Result();
  if (n > 0) {
    LoadTuloste(n);
    PaivitaViimeisimmat(n, valitsin->ResultString());
  }
  if (tyypit) FValitutTulTyypit = tyypit->ValitutTyypit();
}

void TTulEditRuutu::LueViimeisimmat() {
  // The recent printouts handed in, oldest first, as menu items.
  const TIntegerArray numerot = TLinkMulti::ToArray(FRecentTuls->Data());
  TVuDerovuTalk* talk = SelkarTalk();
  if (numerot.empty() || !talk || !Kanta()) return;
  QStringList rivi;
  for (int32_t n : numerot) rivi << QString::number(n);
  TPikaHakuOsumat osumat;
  try {
    // All names are fetched with one call: numbers 5, 9 and 12 go as "5,9,12". A failed call
    // leaves the menu as it was.
    talk->HaeNumRivi(Kanta()->Nimi() + QStringLiteral(".tul"), rivi.join(QLatin1Char(',')), QStringLiteral("K2"),
                     osumat, false);
  } catch (const Exception&) {
    osumat.clear();
  }
  // Each call puts its printout first, so the last hit ends up at the top of the menu.
  for (const TPikaHakuOsuma& o : osumat) PaivitaViimeisimmat(o.Numero, o.Nimi);
  // The numbers handed in have become menu items by now. From here the list gathers the printouts
  // that later calls of PaivitaViimeisimmat report.
  FRecentTuls->Clear();
}

// The sign of Numero chooses the action: 42 adds printout 42 or moves it to the top, -42 takes it
// off the list, and 0, an unstored printout, does nothing. Menu and FRecentTuls are updated
// together.
void TTulEditRuutu::PaivitaViimeisimmat(int32_t Numero, const QString& Nimi) {
  if (Numero == 0) return;
  const bool poista = Numero < 0;
  const int32_t n = poista ? -Numero : Numero;
  TMenuItem* item = nullptr;
  for (int i = 0; i < Viimeisimmat->Count() && !item; ++i)
    if (Viimeisimmat->Items(i)->Tag() == n) item = Viimeisimmat->Items(i);
  if (item) {
    if (poista) {
      // Remove only detaches the item from the menu, so it has to be deleted separately; the
      // branch below relies on the same thing when it inserts the item again.
      Viimeisimmat->Remove(item);
      delete item;
    } else {
      if (Viimeisimmat->IndexOf(item) != 0) {
        Viimeisimmat->Remove(item);
        Viimeisimmat->Insert(0, item);
      }
      // Now first: a printout saved under a new name shows it.
      if (!Nimi.isEmpty() && item->Caption() != Nimi) item->SetCaption(Nimi);
    }
  } else if (!poista) {
    if (Viimeisimmat->Count() < kTulEditViimeisimpia) {
      item = new TMenuItem(this);
      item->OnClick = [this](TObject* s) { ViimeisinClick(s); };
    } else {
      // A full menu reuses its last item, the one unused for longest, with its click handler
      // already in place. With ten items, an eleventh printout takes over the tenth item's number
      // and caption and moves it to the top.
      item = Viimeisimmat->Items(Viimeisimmat->Count() - 1);
      Viimeisimmat->Remove(item);
    }
    item->SetTag(n);
    item->SetCaption(Nimi);
    Viimeisimmat->Insert(0, item);
  }
  TIntegerArray l = TLinkMulti::ToArray(FRecentTuls->Data());
  // Erasing before inserting keeps a number from appearing twice: 9 turns {5, 9, 12} into {9, 5,
  // 12}, and -9 turns it into {5, 12}.
  l.erase(std::remove(l.begin(), l.end(), n), l.end());
  if (!poista) l.insert(l.begin(), n);
  FRecentTuls->SetData(TLinkMulti::ToMulti(l));
  const bool nakyy = Viimeisimmat->Count() > 0;
  Viimeisimmat->SetVisible(nakyy);
  // The submenu opens printouts too, so it follows the enabled state of the open command.
  Viimeisimmat->SetEnabled(nakyy && Avaa->Enabled());
}

void TTulEditRuutu::ViimeisinClick(TObject* Sender) {
  Irrota();
  SuljeSolunKoko();
  if (!CheckMuutosTallennus()) return;
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  // The item's tag holds the printout number, set in PaivitaViimeisimmat; a sender that is no menu
  // item gives 0 and ends the command.
  const int32_t n = item ? static_cast<int32_t>(item->Tag()) : 0;
  if (n <= 0) return;
  // Looked up first with the user's own settings id, so a printout that has gone leads to the
  // offer below instead of the error message in LoadTuloste.
  if (LoytyyTuloste(n, TulosteAsetusId(true))) {
    // Kept as a copy while the load runs and the menu is reordered.
    const QString nimi = item->Caption();
    LoadTuloste(n);
    PaivitaViimeisimmat(n, nimi);
    return;
  }
  TSafeStringList valinnat;
  valinnat.Add(LocText(5115, QStringLiteral("Poista tuloste listalta")));
  const int tulos = OptionRequest(
      LocText(5114, QStringLiteral("Valittua tulostetta ei löydy. Tuloste on poistettu Selkarista tai sen "
                                   "käyttäjäoikeuksia on muutettu.")),
      LocText(5113, QStringLiteral("Tulostetta ei löydy")), &valinnat, 1, rqOk, false, IDI_WARNING, this);
  // Option 1 is the sole choice in the list; the negative number removes the printout from the
  // menu and from FRecentTuls.
  if (tulos == 1) PaivitaViimeisimmat(-n, QString());
}

// True when saving may go on: no hidden rows or columns, or the user accepts them. A negative
// answer from OptionRequest means no.
bool TTulEditRuutu::PiilotetutOk() {
  if (!FTulFile->HiddenCells()) return true;
  return OptionRequest(
             LocText(8289, QStringLiteral("Tulosteessa on piilossa olevia sarakkeita tai rivejä. Haluatko jatkaa?")),
             LocText(8290, QStringLiteral("Taulukon kaikki solut eivät näy")), nullptr, 0, rqYesNo, false, IDI_WARNING,
             this) >= 0;
}

void TTulEditRuutu::TallennaClick(TObject*) {
  Irrota();
  // The read-only state stops only a printout that is in the store; one with the number 0 goes on
  // and can be saved under a new name.
  if (FTulFile->TulosteNumero() > 0 && FTulFile->ReadOnly()) return;
  if (!PiilotetutOk()) return;
  if (FTulFile->FileName().isEmpty()) {
    // Save as goes on without its hidden-cells question: the same question
    // was answered just now.
    TallennaAsClick(this);
    return;
  }
  // The new checksum and the place in the recent list depend on a successful save. After a failure
  // the old checksum stays, so the edits are still compared with the last stored state.
  if (FTulFile->SaveTuloste(false)) {
    FTulFile->SetTulosteCRC(FTulFile->CountCrc());
    PaivitaViimeisimmat(FTulFile->TulosteNumero(), FTulFile->FileName());
  }
  PaivitaOtsikko();
}

// Stores the open printout under Nimi, over printout Numero or as a new one when Numero is 0 or
// less. SaveTuloste reads name, number and owner from FTulFile, so they are changed first and the
// old ones kept for a failed save.
void TTulEditRuutu::TallennaNimella(const QString& Nimi, int32_t Numero) {
  const QString vanhaNimi = FTulFile->FileName();
  const int32_t vanhaNumero = FTulFile->TulosteNumero();
  const int32_t vanhaOmistaja = FTulFile->Omistaja();
  FTulFile->SetFileName(Nimi);
  FTulFile->SetTulosteNumero(Numero > 0 ? Numero : 0);
  TClientOikeudet* o = TulEditOikeudet();
  FTulFile->SetOmistaja(o ? o->AsetusIdTulosteet() : -1);
  if (FTulFile->SaveTuloste(false)) {
    FTulFile->SetTulosteCRC(FTulFile->CountCrc());
    // The number is read back from FTulFile, because a new printout went into the save with 0.
    PaivitaViimeisimmat(FTulFile->TulosteNumero(), Nimi);
  } else {
    // Nothing was stored: the printout stays what it was.
    FTulFile->SetFileName(vanhaNimi);
    FTulFile->SetTulosteNumero(vanhaNumero);
    FTulFile->SetOmistaja(vanhaOmistaja);
  }
  PaivitaOtsikko();
}

void TTulEditRuutu::TallennaAsClick(TObject* Sender) {
  if (Sender != this && !PiilotetutOk()) return;
  Irrota();
  std::unique_ptr<TPickOne> valitsin = UusiValitsin(Kanta());
  AsetaValintaDialogi(*valitsin, LocText(5774, QStringLiteral("Tulosteen tallennus")), QString());
  valitsin->SetSaveMode(true);
  valitsin->ShowModal();
  if (Application && Application->Terminated()) {
    (void)valitsin.release();
    return;
  }
  const QString nimi = valitsin->FileResult();
  const int32_t n = valitsin->Result();
  if (!nimi.isEmpty()) {
    // The right to overwrite is tested before the question, so nobody is asked to confirm a
    // replacement that would be refused.
    if (n <= 0 || KorvausSallittu(n)) {
      // A new name, or the printout's own number, is saved without asking. With printout 42 open,
      // choosing 42 saves at once, while choosing 57 asks first.
      const bool suoraan = n <= 0 || n == FTulFile->TulosteNumero();
      if (suoraan || ShowMessageBox(LocText(4971, QStringLiteral("Haluatko korvata valitsemasi tulosteen uudella?")),
                                    LocText(5774, QStringLiteral("Tulosteen tallennus")), MB_YESNO) == IDYES)
        TallennaNimella(nimi, n);
    } else {
      ShowMessageBox(LocText(5771, QStringLiteral("Et voi tallentaa tulostetta valitsemasi tulosteen päälle.")),
                     LocText(243, QStringLiteral("Tallennus kielletty!")), MB_OK);
    }
  }
  EnabloiOikeudet(nullptr);
}

// Whether the user may save over printout Numero. A new printout is allowed; a missing connection
// or register, or an owner that cannot be read, refuses.
bool TTulEditRuutu::KorvausSallittu(int32_t Numero) {
  if (Numero <= 0) return true;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !Kanta()) return false;
  QByteArray omistaja;
  try {
    omistaja = talk->GetField(Kanta()->Nimi() + QStringLiteral(".tul"), Numero, tulostevarasto::KenttaOmistaja);
  } catch (const Exception&) {
    return false;
  }
  TClientOikeudet* o = TulEditOikeudet();
  // Without rights data, or with a settings id or school of 0, the owner is not compared at all.
  if (!o || o->AsetusIdTulosteet() == 0 || o->KouluIdx() == 0) return true;
  const int32_t id = VarRawToInt(omistaja);
  // The printout must belong to the user's settings id or school. With id 12 and school 3, owners
  // 12 and 3 are accepted and owner 7 is refused.
  return id == o->AsetusIdTulosteet() || id == o->KouluIdx();
}

void TTulEditRuutu::MuutaNimiMnuClick(TObject*) {
  QString nimi = FTulFile->FileName();
  // AskText edits nimi in place and returns false on cancel.
  if (!AskText(LocText(4961, QStringLiteral("Nimeä tuloste uudelleen")), nimi, this)) return;
  while (nimi.endsWith(QLatin1Char(' '))) nimi.chop(1);
  if (nimi.isEmpty() || nimi == FTulFile->FileName()) return;
  // The new name is set only on the open printout; nothing is written to the store here.
  FTulFile->SetFileName(nimi);
  PaivitaOtsikko();
}

void TTulEditRuutu::PoistaClick(TObject*) {
  Irrota();
  std::unique_ptr<TPickOne> valitsin = UusiValitsin(Kanta());
  if (valitsin->FLuetTulCheck) valitsin->FLuetTulCheck->SetChecked(false);
  AsetaValintaDialogi(*valitsin, LocText(4975, QStringLiteral("Tulosteen poistaminen")),
                      TulEditHakuRivi(VarastoKanta()));
  valitsin->SetSaveMode(true);
  // Delete mode is set on top of save mode, and the choice is then read from ResultBin, which can
  // hold several printouts.
  valitsin->SetPoisto(true);
  valitsin->ShowModal();
  if (Application && Application->Terminated()) {
    (void)valitsin.release();
    return;
  }
  const QByteArray valitut = valitsin->ResultBin();
  if (valitut.isEmpty()) return;
  TIntegerArray poistettavat;
  QStringList poistettavatNimet, pidetyt;
  {
    TCursorScope odotus;
    // The choice is a row of four-byte numbers: 12 bytes are three printouts. The loop condition
    // leaves out a tail shorter than four bytes.
    for (int i = 0; i + 4 <= valitut.size(); i += 4) {
      const int32_t n = RawToInt(valitut.mid(i, 4));
      // Each chosen printout is loaded into a draft of its own to learn its name and whether it is
      // read-only, so the open printout is not disturbed.
      tulfile::TTulosteFile luonnos;
      luonnos.SetKanta(Kanta());
      luonnos.SetTulosteNumero(n);
      luonnos.LoadTuloste();
      if (!luonnos.ReadOnly()) {
        poistettavat.push_back(n);
        poistettavatNimet << luonnos.FileName();
      } else {
        pidetyt << luonnos.FileName();
      }
      luonnos.Clear();
    }
  }
  if (poistettavat.empty()) {
    ShowMessageBox(LocText(6670, QStringLiteral("Sinulla on vain lukuoikeus valittuihin tulosteisiin.")),
                   LocText(6671, QStringLiteral("Tulosteita ei voi poistaa")), MB_OK | MB_ICONERROR);
    return;
  }
  QString teksti, otsikko;
  // When everything can be deleted, the question gives the count and the first names. Otherwise it
  // lists the printouts that will stay, so the user knows what Yes leaves out.
  if (pidetyt.isEmpty()) {
    teksti = Format(LocText(6674, QStringLiteral("Haluatko varmasti poistaa kaikki valitsemasi %d tulostetta?")),
                    {static_cast<int>(poistettavat.size())});
    // With 12 printouts the text gives the number 12, ten names and a line of dots.
    for (int i = 0; i < poistettavatNimet.size() && i < kPoistettaviaNimia; ++i)
      teksti += QStringLiteral("\r\n - ") + poistettavatNimet[i];
    if (poistettavatNimet.size() > kPoistettaviaNimia) teksti += QStringLiteral("\r\n...");
    otsikko = LocText(6901, QStringLiteral("Tulosteiden poistaminen"));
  } else {
    teksti = LocText(6673, QStringLiteral("Sinulla on vain lukuoikeus osaan valittuista tulosteista")) +
             QLatin1Char(':');
    for (const QString& nimi : pidetyt) teksti += QStringLiteral("\r\n") + nimi;
    teksti += QStringLiteral("\r\n") + LocText(5285, QStringLiteral("Haluatko jatkaa?"));
    otsikko = LocText(6672, QStringLiteral("Kaikkia tulosteita ei voi poistaa"));
  }
  // No is the default button, so a stray Enter does not delete.
  if (OptionRequest(teksti, otsikko, nullptr, 0, rqYesNo | rqNoDefault, false, IDI_WARNING, this) < 0) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !Kanta()) return;
  QByteArray virheet;
  {
    TCursorScope odotus;
    try {
      virheet = talk->PoistaKortit(Kanta()->Nimi() + QStringLiteral(".tul"), false, poistettavat, 0, QString());
    } catch (const Exception& e) {
      virheet = e.Message().toUtf8();
      // An exception without a message still has to count as an error, since an empty result below
      // means success.
      if (virheet.isEmpty()) virheet = "?";
    }
  }
  // After an error the recent list and the open printout are left as they are.
  if (!virheet.isEmpty()) {
    ShowMessageBox(LocText(6820, QStringLiteral("Tulosteiden poistossa virheitä!")),
                   LocText(6821, QStringLiteral("Tulosteiden poistaminen")), MB_OK | MB_ICONERROR);
    return;
  }
  ShowMessageBox(LocText(6822, QStringLiteral("Valitut tulosteet poistettu")),
                 LocText(6821, QStringLiteral("Tulosteiden poistaminen")), MB_OK | MB_ICONINFORMATION);
  for (int32_t n : poistettavat) {
    // The negative number takes the deleted printout off the recent list.
    PaivitaViimeisimmat(-n, QString());
    if (n != FTulFile->TulosteNumero()) continue;
    // The grids stay as a new printout that is not stored.
    FTulFile->SetFileName(QString());
    FTulFile->SetTulosteNumero(0);
    // Counting the checksum anew makes the changed name and number part of the starting state, so
    // the deletion does not raise the question about unsaved changes.
    FTulFile->SetTulosteCRC(FTulFile->CountCrc());
    PaivitaOtsikko();
  }
  EnabloiOikeudet(nullptr);
}

void TTulEditRuutu::AvaaTiedostostaClick(TObject*) {
  Irrota();
  SuljeSolunKoko();
  if (!CheckMuutosTallennus()) return;
  TOpenDialog d(this);
  d.SetTitle(LocText(4980, QStringLiteral("Kopioi tuloste tiedostosta")));
  d.SetOptions(TOpenOptions{ofAllowMultiSelect, ofPathMustExist, ofFileMustExist, ofNoChangeDir, ofHideReadOnly,
                            ofEnableSizing});
  d.SetFilter(TulosteSuodatin());
  d.SetFilterIndex(1);
  d.SetDefaultExt(QStringLiteral("tul"));
  if (!d.Execute()) return;
  // Falls back to the single file name when the dialog gives no list.
  const QStringList tiedostot = d.Files().isEmpty() ? QStringList{d.FileName()} : d.Files();
  // Files are loaded one after another. Just the last is flagged, so the checksum, title and
  // rights are updated once, for the printout that stays open.
  for (int i = 0; i < tiedostot.size(); ++i) LataaTiedostosta(tiedostot[i], i == tiedostot.size() - 1);
}

void TTulEditRuutu::TiedostotPudotettu(const QStringList& Tiedostot) {
  // Dropped files do not pass through a menu command, so the write right is tested here.
  if (!KirjoitusOikeus()) return;
  Irrota();
  SuljeSolunKoko();
  if (!CheckMuutosTallennus()) return;
  for (const QString& t : Tiedostot)
    if (QFileInfo(t).suffix().toLower() == QLatin1String("tul")) LataaTiedostosta(t, true);
}

// Loads one local file into the open printout. Pohja is disabled during the load and enabled again
// in Ladattu. The steps after the early return concern the printout left on screen, so they wait
// for the last file.
void TTulEditRuutu::LataaTiedostosta(const QString& FileName, bool Last) {
  Irrota();
  Pohja->Enable(false);
  FTulFile->LoadTulosteTiedostosta(FileName);
  Ladattu(true);
  // Does nothing when the loaded printout has the number 0.
  PaivitaViimeisimmat(FTulFile->TulosteNumero(), FTulFile->FileName());
  if (!Last) return;
  FTulFile->SetTulosteCRC(FTulFile->CountCrc());
  PaivitaOtsikko();
  EnabloiOikeudet(nullptr);
  EditoriTulosteVaihtui();
  Invalidate();
}

void TTulEditRuutu::KopioiTiedostoonClick(TObject*) {
  Irrota();
  std::unique_ptr<TPickOne> valitsin = UusiValitsin(Kanta());
  AsetaValintaDialogi(*valitsin, LocText(4978, QStringLiteral("Valitse kopioitava tuloste")), QString());
  valitsin->SetSaveMode(true);
  valitsin->ShowModal();
  if (Application && Application->Terminated()) {
    (void)valitsin.release();
    return;
  }
  const QString nimi = valitsin->FileResult();
  if (nimi.isEmpty() || valitsin->Result() < 0) return;
  const TPikaHakuOsumat valitut = valitsin->FileResults();
  TSaveDialog d(this);
  d.SetTitle(LocText(4977, QStringLiteral("Kopioi tuloste tiedostoon")));
  d.SetOptions(TOpenOptions{ofOverwritePrompt, ofPathMustExist, ofNoChangeDir, ofHideReadOnly, ofEnableSizing});
  d.SetFileName(RemoveInvalidFileNameChars(nimi) + QStringLiteral(".tul"));
  d.SetFilter(TulosteSuodatin());
  d.SetFilterIndex(1);
  d.SetDefaultExt(QStringLiteral("tul"));
  if (!d.Execute()) return;
  const QFileInfo valittu(d.FileName());
  const QString kansio = valittu.absolutePath();
  // With several printouts only the folder of the chosen path is used, and each file is named
  // after its printout: A and B with the path /tmp/x.tul become /tmp/A.tul and /tmp/B.tul.
  if (valitut.size() > 1) {
    for (const TPikaHakuOsuma& o : valitut)
      FTulFile->SaveTulosteTiedostoon(o.Numero,
                                     kansio + QLatin1Char('/') + RemoveInvalidFileNameChars(o.Nimi) + QStringLiteral(".tul"));
    return;
  }
  // A single printout is written under the name given in the dialog; its number comes from the
  // result list, or from Result when that list is empty.
  const int32_t n = valitut.empty() ? valitsin->Result() : valitut.front().Numero;
  FTulFile->SaveTulosteTiedostoon(n, kansio + QLatin1Char('/') + RemoveInvalidFileNameChars(valittu.fileName()));
}

// Copies the printout's properties into the form, runs it and copies them back on OK. The two
// halves mirror each other: a property added to one needs its line in the other, or OK would lose
// the edit or store the form's default.
void TTulEditRuutu::TulAsetuksetClick(TObject*) {
  auto prop = std::make_unique<TTulostePropForm>(this);
  prop->SetStyle(TTulEditProp);
  // The register itself decides signing, Suomi.fi messages and types; its
  // ".tul" store is none of those registers.
  prop->InitForm(Kanta());
  tulfile::TTulosteFile& d = *FTulFile;
  prop->ThXCount->SetText(QString::number(d.ThumbXCount()));
  prop->ThYCount->SetText(QString::number(d.ThumbYCount()));
  prop->ThScale->SetChecked(d.ThumbScale());
  prop->TulKaikkiKoulut->SetChecked(d.OikeusKaikkiKoulut());
  prop->SetOmistajaRyhma(d.OikeusVainRyhma());
  prop->SetEiRyhmaTulArk(d.EiRyhmaaTulArk());
  prop->SetOmistajaKoulu(d.Omistaja());
  prop->SetTulosteTyypit(d.TulosteTyypit());
  prop->SetEsiKanta(Kanta());
  prop->KopioiEsiHaku(d);
  prop->SetTulostusEhto(d.TulostusEhto());
  prop->SetSalliAllekirjoitus(d.SalliAllekirjoitus());
  prop->SetSalliSuomiFiViesti(d.SalliSuomiFiViesti());
  TVuDerovuTalk* talk = SelkarTalk();
  for (int32_t n : TLinkMulti::ToArray(d.KetjuTulosteet()->Data())) {
    QString nimi;
    try {
      nimi = talk && Kanta() ? RawToStr(talk->GetField(Kanta()->Nimi() + QStringLiteral(".tul"), n, 2)) : QString();
    } catch (const Exception&) {
    }
    // A printout whose name cannot be read is shown as "-" but keeps its number, so OK does not
    // drop it from the chain.
    prop->KetjuLista->AddItem(nimi.isEmpty() ? QStringLiteral("-") : nimi, n);
  }
  prop->EnabloiOikeudet(Kanta() ? Kanta()->Nimi() : QString());
  prop->SetPosition(poOwnerFormCenter);
  prop->ShowModal();
  if (Application && Application->Terminated()) {
    (void)prop.release();
    return;
  }
  if (prop->OkClicked()) {
    // Text that is no number counts as 1.
    d.SetThumbXCount(StrToIntDef(prop->ThXCount->Text(), 1));
    d.SetThumbYCount(StrToIntDef(prop->ThYCount->Text(), 1));
    d.SetThumbScale(prop->ThScale->Checked());
    d.SetOikeusKaikkiKoulut(prop->TulKaikkiKoulut->Checked());
    d.SetOikeusVainRyhma(prop->OmistajaRyhma());
    d.SetEiRyhmaaTulArk(prop->EiRyhmaTulArk());
    d.SetOmistaja(prop->OmistajaKoulu());
    d.SetTulosteTyypit(prop->TulosteTyypit());
    d.KopioiEsiHaku(*prop);
    d.SetTulostusEhto(prop->TulostusEhto());
    d.SetSalliAllekirjoitus(prop->SalliAllekirjoitus());
    d.SetSalliSuomiFiViesti(prop->SalliSuomiFiViesti());
    TIntegerArray ketju;
    // The chain is stored in the order of the list rows.
    for (int i = 0; i < prop->KetjuLista->Items()->Count(); ++i) ketju.push_back(prop->KetjuLista->GetNum(i));
    d.KetjuTulosteet()->SetData(TLinkMulti::ToMulti(ketju));
    // Set by OK alone, even when no value differs from before.
    FPropMuutettu = true;
  }
  PaivitaOtsikko();
}

void TTulEditRuutu::MuokkaaTypeMnuClick(TObject*) {
  if (!CheckMuutosTallennus()) return;
  TKanta* kanta = Kanta();
  if (!kanta) return;
  auto f = std::make_unique<TTulTypeForm>(this);
  f->SetPosition(poOwnerFormCenter);
  f->SetStyle(TTulEditType);
  f->SetKantaNimi(kanta->Nimi());
  if (Oikeus(13)) f->ShowTulRyhma();
  TClientKannat* kannat = ClientKannat();
  // The types part needs both a register that uses printout types and an existing tultype
  // register.
  f->SetShowTyypit(TulosteTyypitKaytossa(kanta) && kannat && kannat->FindRekByName(QStringLiteral("tultype")));
  f->SetShowAllekirjoitusAsetukset(AllekirjoitusKanta(kanta));
  f->SetShowSuomiFiViestiAsetukset(SuomiFiViestiKanta(kanta));
  f->ShowModal();
  if (Application && Application->Terminated()) {
    (void)f.release();
    return;
  }
  // The form is destroyed before the values are read back from the store below.
  f.reset();
  TVuDerovuTalk* talk = SelkarTalk();
  const int32_t n = FTulFile->TulosteNumero();
  if (n <= 0 || !talk) return;
  const QString varasto = kanta->Nimi() + QStringLiteral(".tul");
  try {
    // The open printout still holds the types and group rights it was loaded with, so they are
    // read again from the store after the dialog. A failed read keeps the values not yet replaced.
    FTulFile->SetTulosteTyypit(talk->GetField(varasto, n, tulostevarasto::KenttaTyypit));
    const int32_t ryhma = VarRawToInt(talk->GetField(varasto, n, tulostevarasto::KenttaVainRyhma));
    FTulFile->SetOikeusVainRyhma(ryhma);
    // The flag counts only together with a group: with group 0 it becomes false even when the
    // field has content.
    FTulFile->SetEiRyhmaaTulArk(ryhma > 0 && !talk->GetField(varasto, n, tulostevarasto::KenttaEiRyhmaaTulArk).isEmpty());
  } catch (const Exception&) {
  }
  PaivitaOtsikko();
}

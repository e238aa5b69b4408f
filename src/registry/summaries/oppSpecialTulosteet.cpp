/*
 * Runs three student printouts that differ in their dialog options and in the calculation mode
 * sent to the server. AvaaErikoisTuloste picks the class by name and calls ExecuteTuloste, which
 * goes through the shared Tulosta. There the virtual KysyAsetukset fills the period and the option
 * string, the user picks a print target, the session computes the reply, and TulostaSrvGrid lays
 * it out and prints it. FTaulu is held only during that run, while FSrvGrid lives as long as the
 * object.
 */
#include "registry/summaries/oppSpecialTulosteet.h"

#include <QStringList>
#include <stdexcept>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "registry/summaries/optiofrm.h"
#include "session/SkCliTalk.h"

TOppSpecialTuloste::TOppSpecialTuloste() : FSrvGrid(std::make_unique<TServerGrid>()) {}

TOppSpecialTuloste::~TOppSpecialTuloste() = default;

bool TOppSpecialTuloste::KysyJaOptiot(const QByteArray& Alku, const QByteArray& Loppu, const QString& Caption,
                                      const QStringList& Optiot, const QByteArray& Oletukset) {
  TOptionForm f;
  if (FParentForm) CenterForm(&f, FParentForm);
  // Mode 3 is bits 0 and 1: both date fields, without the "Tulosta erittely" box.
  f.SetShowMode(3);
  f.SetAlkuPvmBin(Alku);
  f.SetLoppuPvmBin(Loppu);
  if (!Caption.isEmpty()) f.SetCaption(Caption);
  // A default string shorter than the options leaves the remaining boxes unchecked. With "110" the
  // first two start checked and the third does not.
  for (int i = 0; i < Optiot.size(); ++i) f.AddOptio(Optiot[i], i < Oletukset.size() && Oletukset[i] == '1', 1);
  if (f.ShowModal() != mrOk) return false;
  // Results are copied only after OK, so a cancelled dialog leaves the members as they were.
  FAlkuPvm = f.AlkuPvm();
  FLoppuPvm = f.LoppuPvm();
  // Without options FOptStr keeps its value, which is empty in a new object, and the request
  // carries that.
  if (!Optiot.isEmpty()) FOptStr = f.GetCheckValues(true, 1);
  return true;
}

bool TOppSpecialTuloste::KysyAsetukset(const QByteArray& Alku, const QByteArray& Loppu, const QString& Caption) {
  return KysyJaOptiot(Alku, Loppu, Caption, {}, {});
}

void TOppSpecialTuloste::AsetaMarginaalit() {
  if (FTaulu && FTaulu->MainGrid()) FTaulu->MainGrid()->SetMarginFromHeader(500);
}

void TOppSpecialTuloste::Tulosta(const QByteArray& Tulostettavat, const QString& Caption, uint8_t LaskentaMode) {
  TVuDerovuTalk* talk = SelkarTalk();
  QByteArray alku, loppu;
  if (talk) {
    // Without a session both dates stay empty and the dialog starts from today.
    alku = talk->GetField(QStringLiteral("KoulunTiedot"), NykyinenKoulu(), 115);
    loppu = talk->GetField(QStringLiteral("KoulunTiedot"), NykyinenKoulu(), 116);
  }
  if (!KysyAsetukset(alku, loppu, Caption)) return;
  if (!GlobalPrinter) CreateGlobalPrinter();
  // The printout goes and the printer's orientation comes back on every
  // way out, a failed request too.
  struct TErikoisSuunta {
    // A reference to the member rather than its pointer value: the table is created after this
    // guard, and the destructor must free that later one.
    std::unique_ptr<TTulostusTauluSelkar>& Taulu;
    explicit TErikoisSuunta(std::unique_ptr<TTulostusTauluSelkar>& T) : Taulu(T) {
      if (GlobalPrinter) {
        GlobalPrinter->SaveOrientation();
        GlobalPrinter->SetOrientation(vpoPortrait);
      }
    }
    ~TErikoisSuunta() {
      Taulu.reset();
      if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
    }
  } suunta(FTaulu);
  FTaulu = std::make_unique<TTulostusTauluSelkar>(FParentForm);
  FTaulu->SetLuettelo(true);
  FTaulu->ShowForm();
  // Leaves before any request is sent; the guard frees the table and restores the orientation.
  if (FTaulu->TulostusKohde() == Hylkaa) return;
  TCursorScope odotus;
  const QByteArray vastaus =
      talk ? talk->LaskeOppSuoritusTyoMaarat(Tulostettavat, FAlkuPvm, FLoppuPvm, 1, LaskentaMode, 0, FOptStr)
           : QByteArray();
  try {
    // A reply that cannot be read becomes an empty grid and the printout still goes on. Only the
    // parsing is covered: an exception from the request itself passes on to the caller.
    FSrvGrid->SetDataString(vastaus);
  } catch (const std::exception&) {
    FSrvGrid->Clear();
  }
  FTaulu->Font()->SetSize(10);
  TulostaSrvGrid();
}

void TOppSpecialTuloste::TulostaSrvGrid() {
  // Parsing comes first because AsetaMarginaalit adjusts the main grid and does nothing when there
  // is none.
  FTaulu->ParseSrvGrid(FSrvGrid.get(), 1, false);
  AsetaMarginaalit();
  FTaulu->Print();
}

bool TAineSuorSeuranta::KysyAsetukset(const QByteArray& Alku, const QByteArray& Loppu, const QString&) {
  return KysyJaOptiot(Alku, Loppu, LocText(7368, QStringLiteral("Aineiden suoritusseuranta")),
                      {LocText(7373, QStringLiteral("Solistiset aineet")),
                       LocText(7374, QStringLiteral("Yleiset aineet")),
                       LocText(7375, QStringLiteral("Suorittamattomat"))},
                      "110");
}

void TAineSuorSeuranta::ExecuteTuloste(const QByteArray& Tulostettavat) { Tulosta(Tulostettavat, QString(), 2); }

bool TAineSuorYhtVeto::KysyAsetukset(const QByteArray& Alku, const QByteArray& Loppu, const QString&) {
  return KysyJaOptiot(Alku, Loppu, QString(),
                      {LocText(7373, QStringLiteral("Solistiset aineet")),
                       LocText(7374, QStringLiteral("Yleiset aineet"))},
                      "11");
}

// The level summary keeps the same margin below its header.
void TAineSuorYhtVeto::AsetaMarginaalit() { TOppSpecialTuloste::AsetaMarginaalit(); }

void TAineSuorYhtVeto::ExecuteTuloste(const QByteArray& Tulostettavat) { Tulosta(Tulostettavat, QString(), 3); }

void TOppMaaratAineittain::ExecuteTuloste(const QByteArray& Tulostettavat) {
  // This class keeps the base KysyAsetukset, so the caption reaches the dialog and no options are
  // asked.
  Tulosta(Tulostettavat, LocText(7674, QStringLiteral("Oppilasmäärät aineittain")), 4);
}

bool AvaaErikoisTuloste(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) {
  std::unique_ptr<TOppSpecialTuloste> tuloste;
  if (Pyynto.Luokka == QLatin1String("TAineSuorSeuranta"))
    tuloste = std::make_unique<TAineSuorSeuranta>();
  else if (Pyynto.Luokka == QLatin1String("TAineSuorYhtVeto"))
    tuloste = std::make_unique<TAineSuorYhtVeto>();
  else if (Pyynto.Luokka == QLatin1String("TOppMaaratAineittain"))
    tuloste = std::make_unique<TOppMaaratAineittain>();
  else
    return false;
  tuloste->SetCallerForm(Rekisteri.Form());
  tuloste->ExecuteTuloste(Pyynto.Data);
  // Set after a cancelled dialog too, since ExecuteTuloste reports no outcome.
  Pyynto.Ok = true;
  return true;
}

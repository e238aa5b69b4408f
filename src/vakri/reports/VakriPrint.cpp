/*
 * Turns the choices of a print dialog into a queue of objects, each with at most one period, and
 * hands that queue out page by page to a print table. NaytaValintaLomake creates the table, whose
 * callback builds and shows the dialog; the collecting methods then fill the queue, SivuSilmukka
 * runs a page body for each successful SeuraavaSivu, and TulostaSivu passes the page to the table.
 * The report deletes itself through Vapauta, and the shared counter FSilmukat postpones that while
 * a page loop or a Print call is on the stack. With an updatable preview, objects are remembered
 * as indices before a data change and looked up again after it, whereupon Tulosta runs anew
 * without the dialog.
 */
#include "vakri/reports/VakriPrint.h"

#include <algorithm>
#include <cmath>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriSelkarTunnistus.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

// The lists hold untyped pointers and this cast checks nothing, so it fits only lists known to
// hold TVakriBaseClass objects; lists that may mix in other rows go through dynamic_cast as in
// Indeksit.
TVakriBaseClass* Olio(void* p) { return static_cast<TVakriBaseClass*>(p); }

// A list grid's printout may hold rows that are not objects of the school
// (lesson chains): they have no index.
QByteArray Indeksit(const TSafeTList* Lista) {
  // The indices are packed back to back: three objects are read back from offsets 0, 4 and 8. A
  // skipped row leaves no gap, so a position in the buffer need not be the position in the list.
  QByteArray b;
  if (!Lista) return b;
  for (int i = 0; i < Lista->Count(); ++i)
    if (auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(Lista->Items(i))))
      b += IntToRaw(static_cast<int32_t>(o->Idx()));
  return b;
}

// An exam week has no computational length; an imported one reads as 0/1.
bool Koeviikko(const TJakso* J) { return MurtoIsZero(J->LaskennallinenPituus()); }

// Reverses Indeksit. An incomplete tail is dropped: 10 bytes give two indices, from offsets 0 and
// 4. An empty buffer gives an empty vector, which callers take as nothing remembered.
std::vector<uint32_t> IndeksitBufferista(const QByteArray& B) {
  std::vector<uint32_t> v;
  for (qsizetype p = 0; p + 4 <= B.size(); p += 4) v.push_back(static_cast<uint32_t>(RawToInt(B.mid(p, 4))));
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TVakriCustomTuloste::TVakriCustomTuloste()
    : FTulOliot(std::make_unique<TSafeTList>()),
      FTulJaksot(std::make_unique<TSafeTList>()),
      FRastitetut(std::make_unique<TSafeTList>()),
      FTulostettavatJaksot(std::make_unique<TSafeTList>()),
      FApuTulOliot(std::make_unique<TSafeTList>()) {
  // The orientation is kept twice: FOrientation follows the user's choice later on, while
  // FSavedPrinterOrientation stays untouched so that the destructor can put the shared printer
  // back as it was.
  if (GlobalPrinter) {
    FOrientation = GlobalPrinter->Orientation();
    FSavedPrinterOrientation = FOrientation;
  }
}

// The dialog's handlers and the update timer hold callbacks into this object, so both are detached
// here. After VapautaNyt the table and FUpdateOlio are already null and these steps do nothing;
// they matter when the report is destroyed by another route.
TVakriCustomTuloste::~TVakriCustomTuloste() {
  if (GlobalPrinter) GlobalPrinter->SetOrientation(FSavedPrinterOrientation);
  IrrotaValintaLomake();
  if (TVakriUpdateTimer* t = VakriUpdateTimer(); t && FUpdateOlio) t->FreeUpdateOlio(this);
  VapautaTyomaaratHaku();
}

// A null school leaves both names as they were. FOrigKouluNimi keeps the school's own name
// alongside FKouluNimi.
void TVakriCustomTuloste::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  if (Value) {
    FKouluNimi = Value->Kuvaus();
    FOrigKouluNimi = FKouluNimi;
  }
}

// Copies the pointers, not the objects, so the caller may drop its list but the objects must live
// on. The argument must not be FRastitetut itself, since Clear would empty it before the copy.
void TVakriCustomTuloste::SetRastitetut(const TSafeTList* Value) {
  FRastitetut->Clear();
  if (Value)
    for (int i = 0; i < Value->Count(); ++i) FRastitetut->Add(Value->Items(i));
}

// The chosen periods belong to the former system and are therefore dropped. With the dialog up,
// TaytaJaksot lists the new system's periods and reads a fresh selection from them.
void TVakriCustomTuloste::SetJaksoJarj(TJaksoJarj* Value) {
  FJaksoJarj = Value;
  FTulJaksot->Clear();
  if (FTaulu && VakriSivu()) TaytaJaksot();
}

// Takes ownership and destroys the previous interval system together with it. FTulJaksot may point
// to that system's periods, so it has to be emptied before this call, as LueJaksovalinta does.
void TVakriCustomTuloste::SetAikavaliJaksoJarj(TAikavaliJaksoJarj* Value) { FAikavaliJaksoJarj.reset(Value); }

// A period is added to those already chosen, once only, and null empties the choice. FJaksoJarj is
// assigned directly because SetJaksoJarj would clear the list that was just added to.
void TVakriCustomTuloste::SetJakso(TJakso* Value) {
  FTulJakso = Value;
  if (!Value) {
    FTulJaksot->Clear();
    return;
  }
  if (FTulJaksot->IndexOf(Value) < 0) FTulJaksot->Add(Value);
  FJaksoJarj = Value->JaksoJarj();
}

// Remembers which object is to be ticked once the check list exists. It is stored as an index, not
// a pointer, and is used up by the next filling of the list; null means no request and type 0.
void TVakriCustomTuloste::SetRastitettavat(TVakriBaseClass* Olio) {
  FRastitettavatBuffer = Olio ? IntToRaw(static_cast<int32_t>(Olio->Idx())) : QByteArray();
  FNaytettavaTyyppi = Olio ? Olio->Tyyppi() : 0;
}

// The first object's type stands for the whole list, so the list is expected to hold objects of
// one kind, all of them TVakriBaseClass.
void TVakriCustomTuloste::SetRastitettavat(const TSafeTList* Oliot) {
  FRastitettavatBuffer = Indeksit(Oliot);
  FNaytettavaTyyppi = Oliot && Oliot->Count() > 0 ? Olio(Oliot->Items(0))->Tyyppi() : 0;
}

// Days run from 0 to 6; other values are ignored. If no day is ever set, PaivaTulostetaan lets all
// seven through.
void TVakriCustomTuloste::SetViikonPaiva(int Paiva, bool Value) {
  if (Paiva >= 0 && Paiva < 7) FViikonPaivat[static_cast<size_t>(Paiva)] = Value;
}

TSijGrid* TVakriCustomTuloste::Grid() const {
  if (FGrid) return FGrid;
  return FKoulu ? FKoulu->DefaultGridTaiEka() : nullptr;
}

// Groups and courses are tied to 1 and other tasks to 3, whatever the user chose;
// FTulostettavatTunnit counts for the remaining types. The value is both the row shown in the
// dialog's combo box and the case picked in PalkkiTulostetaan, so the two numberings must stay in
// step.
int TVakriCustomTuloste::TulostettavatTunnit() const {
  if (FTulostettavaTyyppi == vakrityyppi::Ryhma || FTulostettavaTyyppi == vakrityyppi::Kurssi) return 1;
  if (FTulostettavaTyyppi == vakrityyppi::MuuTehtava) return 3;
  return FTulostettavatTunnit;
}

// Decides whether a block belongs in the printout. With a stored choice of 2, a teacher report
// prints whatever is not a reservation, but a course report gets 1 from TulostettavatTunnit and
// prints teaching only. 0 and unknown numbers let every block through; a null block is never
// printed.
bool TVakriCustomTuloste::PalkkiTulostetaan(const TPalkki* Palkki) const {
  if (!Palkki) return false;
  switch (TulostettavatTunnit()) {
    case 1:
      return Palkki->IsOpetusta();
    case 2:
      return !Palkki->IsVaraus();
    case 3:
      return Palkki->IsMuutaTyota();
    case 4:
      return !Palkki->IsOpetusta();
    case 5:
      return Palkki->IsVaraus();
    default:
      return true;
  }
}

// The first object of the current page. It is null before the first SeuraavaSivu and again after
// the call that found no more objects.
TVakriBaseClass* TVakriCustomTuloste::TulOlio() const {
  return FTulOliot->Count() > 0 ? Olio(FTulOliot->Items(0)) : nullptr;
}

// Until the table has a printer of its own, measurements are taken from MittaavaTulostin.
TVirtualPrinter* TVakriCustomTuloste::VPrinter() const {
  if (FTaulu && FTaulu->VPrinter()) return FTaulu->VPrinter();
  return MittaavaTulostin();
}

// The dialog is reachable only while the print table exists. Methods that ask for it here
// therefore turn into no-ops once the table is gone, and anything needing the dialog must run
// before VapautaTaulu.
TTulostusValintaForm* TVakriCustomTuloste::VakriTulostusValintaForm() const { return FTaulu ? FValintaForm : nullptr; }

TTulostusVakriSivu* TVakriCustomTuloste::VakriSivu() const {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  return f ? VakriTulostusSivu(f) : nullptr;
}

// Callers must expect null: the index of a deleted object finds nothing, and that is how the print
// list, the check list and HandleAfterChange notice that an object has gone.
TVakriBaseClass* TVakriCustomTuloste::EtsiOlio(int32_t Idx) const {
  return FKoulu ? FKoulu->FindOlio(static_cast<uint32_t>(Idx), 0) : nullptr;
}

// No day chosen means all days. With only day 2 set, day 2 passes and day 3 does not; with none
// set, 0 to 6 all pass. Numbers outside that range are refused in both cases.
bool TVakriCustomTuloste::PaivaTulostetaan(int Paiva) const {
  if (Paiva < 0 || Paiva > 6) return false;
  if (std::none_of(FViikonPaivat.begin(), FViikonPaivat.end(), [](bool b) { return b; })) return true;
  return FViikonPaivat[static_cast<size_t>(Paiva)];
}

// ---------------------------------------------------------------------------
// Comparison and captions

int TVakriCustomTuloste::VertaaOlioita(TVakriBaseClass* A, TVakriBaseClass* B) {
  // Only A's type is looked at, so the two objects are expected to be of the same kind; TALaji
  // objects are ordered by their long caption.
  if (A->Tyyppi() == vakrityyppi::TALaji) return CompareTextFi(A->LongCaption(), B->LongCaption());
  return CompareTextFi(A->Caption(), B->Caption());
}

// Compares rows of a list that may mix objects and TPalkkiKetju rows. Two objects use the ordinary
// object order; as soon as one side is something else, both are compared by caption. A null row or
// an unrelated type counts as empty text.
int TVakriCustomTuloste::VertaaRiveja(TObject* A, TObject* B) {
  auto otsikko = [](TObject* o) {
    if (auto* k = dynamic_cast<TPalkkiKetju*>(o)) return k->Caption(false, true, false);
    auto* v = dynamic_cast<TVakriBaseClass*>(o);
    return v ? v->Caption() : QString();
  };
  auto* a = dynamic_cast<TVakriBaseClass*>(A);
  auto* b = dynamic_cast<TVakriBaseClass*>(B);
  if (a && b) return VertaaOlioita(a, b);
  return CompareTextFi(otsikko(A), otsikko(B));
}

// The class and teacher additions of groups and other tasks come with the
// reports that list groups.
namespace {

// " (Lisa)", or nothing for an empty text.
QString Sulkeissa(const QString& Lisa) { return Lisa.isEmpty() ? QString() : QStringLiteral(" (") + Lisa + QLatin1Char(')'); }

}  // namespace

// A group gets its classes after the caption and another kind of task its teachers, joined with a
// slash: a group "Maths" with the class text "7A/7B" becomes "Maths (7A/7B)". When the addition is
// empty the brackets are left out too.
QString TVakriCustomTuloste::RyhmanOtsikko(TVakriBaseClass* O) const {
  QString s = O->LongCaption();
  if (O->Tyyppi() == vakrityyppi::Ryhma)
    s += Sulkeissa(RyhmanLuokatCaption(static_cast<TRyhma*>(O), QStringLiteral("/"), false, nullptr, TulostavaHenkilo()));
  else if (O->Tyyppi() == vakrityyppi::MuuTehtava)
    s += Sulkeissa(RyhmanResurssitCaption(static_cast<TRyhma*>(O), vakrityyppi::Opettaja, QStringLiteral("/"), false,
                                          nullptr, TulostavaHenkilo()));
  return s;
}

// Only groups get the addition here; a MuuTehtava keeps its plain short caption, unlike in
// RyhmanOtsikko.
QString TVakriCustomTuloste::LyhytOtsikko(TVakriBaseClass* O) const {
  QString s = O->LyhCaption();
  if (O->Tyyppi() == vakrityyppi::Ryhma)
    s += Sulkeissa(RyhmanLuokatCaption(static_cast<TRyhma*>(O), QStringLiteral("/"), false, nullptr, TulostavaHenkilo()));
  return s;
}

// Orders numeric texts by value: "2" comes before "10", which a text comparison would turn round.
// Text that is not a number, or does not fit an int, is given 2147483647 and so falls after the
// smaller numbers. Equal values, such as "07" and "7", are settled as text.
int TVakriCustomTuloste::VertaaNumeroina(const QString& A, const QString& B) const {
  bool okA = false, okB = false;
  const int64_t a = A.trimmed().toInt(&okA), b = B.trimmed().toInt(&okB);
  const int64_t va = okA ? a : 2147483647, vb = okB ? b : 2147483647;
  if (va != vb) return va < vb ? -1 : 1;
  return CompareTextFi(A, B);
}

// ---------------------------------------------------------------------------
// The dialog and the print table

bool TVakriCustomTuloste::NaytaValintaLomake(bool Tilasto) {
  // When a preview is being updated the dialog must not come up again: the table is only
  // re-initialised and the earlier choices stay in force.
  if (FTaulu && FTaulu->UpdateMode()) {
    FTaulu->Init();
    return true;
  }
  LuoTulostusTaulu();
  FTaulu->SetTilasto(Tilasto);
  FTaulu->ShowForm();
  // A cancelled dialog releases the report. Unless a loop still holds it, the object is deleted by
  // the time false is returned, so the caller may not touch it after that.
  if (FTaulu->TulostusKohde() == Hylkaa) {
    Vapauta(nullptr);
    return false;
  }
  return true;
}

void TVakriCustomTuloste::LuoTulostusTaulu() {
  // The table is built once per report; a later call only resets it and keeps the callbacks and
  // settings below.
  if (FTaulu) {
    FTaulu->Init();
    return;
  }
  FTaulu = std::make_unique<TTulostusTauluSelkar>(FKutsuForm);
  FTaulu->SetTag(7);
  FTaulu->SetUpdateEnabled(FUpdateEnabled);
  // These callbacks capture this. The report owns the table, so they cannot outlive it, but
  // VapautaTaulu still has to clear the closing one before the table is destroyed.
  FTaulu->OnShowForm = [this](TObject* s) { TauluShowForm(s); };
  FTaulu->OnClose = [this](TObject* s) { Vapauta(s); };
  FTaulu->SetTulostaTyhjaSivu(false);
  FTaulu->SetTulArkistoSaveName(FTulArkSaveName);
  FTaulu->SetTyhjaSivuInfo(FTyhjaSivuInfo);
  FTaulu->OnBeforeTulostaEsikatseluun = [this](TObject* s) { RekisteroiPaivitys(s); };
  FTaulu->OnAfterTulostaPrintterille = [this](TObject* s) { PaivitaTulostettaessa(s); };
  FTaulu->OnAutoUpdate = [this](TObject* s) { VaihdaAutomaattinenPaivitys(s); };
  FTaulu->OnUpdate = [this](TObject* s) { PaivitaNyt(s); };
  FTaulu->SetTulosteNimi(FCaption);
}

// Runs from inside the table's ShowForm. The dialog is created and filled on the first call only;
// a later call shows the same dialog again with the user's choices in it.
void TVakriCustomTuloste::TauluShowForm(TObject*) {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) {
    f = new TTulostusValintaForm();
    FValintaForm = f;
    if (FLueAsetukset) {
      LueKoulunValinnat();
      TulosteAsetuksetRead();
    }
    f->SetTulosteNimi(FCaption);
    f->SetTag(7);
    f->OnTulostettavatAiheChange = [this](TObject*) { TaytaTulostettavat(); };
    f->OnPaivitaTulostettavat = [this](TObject*) { LueRastitetut(); };
    f->SetVakriTulosteTyyppi(FTulosteTyyppi);
    // Must come before TaytaTulostettavat, which empties FRastitettavatBuffer once it has ticked
    // the requested rows.
    VakriTulostusSivu(f)->KalustaVakri(FRastitettavatBuffer, FNaytettavaTyyppi);
    f->SetVarjostusChkVisible(FTaulu->Tilasto());
    f->SetStretchFilesVisible(FTaulu->Tilasto());
    f->SetParentForm(FTaulu->ParentForm());
    PalautaValinnat();
    // FTulostettu is set when a print list is first started, and from then on the check list is
    // not refilled here.
    if (!FTulostettu) TaytaTulostettavat();
    AlustaValintaLomake();
    if (FTaulu->ParentForm()) CenterForm(f, FTaulu->ParentForm());
    // A report that brings its own period system leaves the dialog's system and period lists
    // unfilled.
    if (!FUseCustomJaksoJarj) {
      TTulostusVakriSivu* s = VakriTulostusSivu(f);
      if (TPanel* p = s->Paneeli(QStringLiteral("VakriOppValinnatAsetukset1")); p && p->Visible())
        TaytaJaksoJarjestelmat();
      if (s->VakriJJarjAsetukset->Visible()) {
        // The order matters: this may put the school's default system into FJaksoJarj, and
        // TaytaJaksot lists the periods of that system.
        TaytaJaksoJarjestelmat();
        TaytaJaksot();
      }
    }
  }
  f->SetTulosteNimi(FCaption);
  f->SetTulostusKohde(FTulostusKohde);
  // Filing into the archive goes ahead without asking: the dialog exists to carry the settings but
  // is not shown.
  if (FTulostusKohde != TulArkisto) {
    const int tulos = f->ShowModal();
    // Every way out of the dialog except OK is turned into Hylkaa, the value NaytaValintaLomake
    // tests to cancel the report.
    if (tulos != mrOk) f->SetTulostusKohde(Hylkaa);
  }
  // The printout reads the choice back from this dialog (target, file
  // name, copies, thumbnails); the report keeps owning it.
  FTaulu->SetTulostusForm(f);
  FTaulu->SetVapautaTulostusForm(false);
  f->SetParentForm(nullptr);
  f->SetTag(0);
  MuistaValinnat();
}

// Detaches the handlers that lead from the dialog's controls back to this object, so that nothing
// the controls do during teardown calls into a dying report. It finds the dialog through FTaulu
// and so must run while the table still exists. A handler added to a control elsewhere in the
// class needs its counterpart here.
void TVakriCustomTuloste::IrrotaValintaLomake() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  f->OnTulostettavatAiheChange = nullptr;
  f->OnPaivitaTulostettavat = nullptr;
  TTulostusVakriSivu* s = VakriTulostusSivu(f);
  s->VakriTulJJarj->OnChange = nullptr;
  s->VakriTulJakso->OnClick = nullptr;
  for (const char* n : {"VakriYleiset_Voimassaolo"})
    if (TCheckBox* b = s->Chk(QString::fromLatin1(n))) b->OnClick = nullptr;
  s->VakriYleiset_AikavaliOletus->OnClick = nullptr;
  s->VakriYleiset_AikavaliMyosJaksottamaton->OnClick = nullptr;
  s->VakriYleiset_AikavaliPoistaViikonloput->OnClick = nullptr;
  s->VakriYleiset_AikavaliPoistaArkipyhat->OnClick = nullptr;
  s->Combo(QStringLiteral("VakriYleiset_TulostaKesto"))->OnChange = nullptr;
  s->Combo(QStringLiteral("VakriYleiset_TulostettavatTunnit"))->OnChange = nullptr;
  s->VakriYleiset_JaksoTabit->OnChange = nullptr;
  s->VakriYleiset_AikavaliAlk->OnExit = nullptr;
  s->VakriYleiset_AikavaliLop->OnExit = nullptr;
}

// Asks for the release; it may be called several times and from the table's own closing event.
// With no loop running the object is deleted before this returns, so callers must not use any
// member afterwards.
void TVakriCustomTuloste::Vapauta(TObject*) {
  if (FVapautettu) return;
  if (FSilmukat > 0) {
    // The page loop is still on the stack: it ends the release.
    FVapautusOdottaa = true;
    return;
  }
  VapautaNyt();
}

// The order is binding. The flag goes up first so that a Vapauta triggered by the teardown returns
// at once; the choices are saved while the dialog still exists; its handlers are cut before it is
// deleted; the table goes last because the dialog is looked up through it.
void TVakriCustomTuloste::VapautaNyt() {
  FVapautettu = true;
  if (TVakriUpdateTimer* t = VakriUpdateTimer(); t && FUpdateOlio) {
    t->FreeUpdateOlio(this);
    FUpdateOlio = nullptr;
  }
  TallennaKoulunValinnat();
  IrrotaValintaLomake();
  delete FValintaForm;
  FValintaForm = nullptr;
  VapautaTaulu();
  // The callback is copied to a local because the member dies with the object. It runs after the
  // deletion and gets null, as there is no sender left to pass.
  TNotifyEvent ilmoitus = OnVapautettu;
  delete this;
  if (ilmoitus) ilmoitus(nullptr);
}

// The closing callback is cleared first, otherwise destroying the table could ask for the release
// once more. FMainGrid is let go together with the table.
void TVakriCustomTuloste::VapautaTaulu() {
  if (!FTaulu) return;
  FTaulu->OnClose = nullptr;
  FTaulu->OnShowForm = nullptr;
  FMainGrid = nullptr;
  FTaulu.reset();
}

// For a run that printed nothing: tells the user, then releases the report. The report may be gone
// when this returns.
void TVakriCustomTuloste::IlmoitaTyhjatSivut() {
  if (FTaulu && !FTaulu->Printed()) {
    ShowIconMessage(LocText(9948, QStringLiteral("Yhtään sivua ei tulostettu, koska kaikki sivut olivat tyhjiä.")),
                    LocText(7058, QStringLiteral("Huomautus")), IDI_INFORMATION, Screen->ActiveForm());
    Vapauta(nullptr);
  }
}

// Runs the page body once per page. FSilmukat keeps the report alive and is also raised by
// TulostaSivu; FSivuSilmukat counts page loops alone, so that SivutAlkavat and SivutPaattyivat run
// once around the outermost of nested loops. A false result means the release was asked for: the
// report may already be deleted, and the caller must return without touching it.
bool TVakriCustomTuloste::SivuSilmukka(const std::function<void()>& Sivu) {
  ++FSilmukat;
  try {
    if (FSivuSilmukat++ == 0) SivutAlkavat();
    while (!FVapautusOdottaa && SeuraavaSivu()) Sivu();
  } catch (...) {
    // Mirrors the normal exit below. Without it an exception would leave the counters raised, and
    // a later Vapauta would wait for ever for a loop that has ended.
    if (--FSivuSilmukat == 0) SivutPaattyivat();
    --FSilmukat;
    if (FVapautusOdottaa && FSilmukat == 0) VapautaNyt();
    throw;
  }
  if (--FSivuSilmukat == 0) SivutPaattyivat();
  --FSilmukat;
  if (FVapautusOdottaa) {
    // In nested loops only the outermost one deletes the object. An inner loop just returns false,
    // and the outer ones stop because their condition tests FVapautusOdottaa.
    if (FSilmukat == 0) VapautaNyt();
    return false;
  }
  return true;
}

// Sends the page built in the table to its target and prepares the table for the next one. With
// Viimeinen set it may end by deleting the report, so it has to be the caller's last use of the
// object on that path.
void TVakriCustomTuloste::TulostaSivu(bool Viimeinen) {
  if (!FTaulu) return;
  if (!FTulostaTyhjatSivut) TyhjennaTyhjaSivu();
  FTaulu->SetVainSivutus(!Viimeinen);
  // Without updates the preview shows modally: when the last page's Print
  // returns, the user has closed it, and the printout with it. An updating
  // preview stays open and releases the report when it closes.
  const bool modaali =
      FTaulu->TulostusKohde() == Esikatselu && !FTaulu->UpdateMode() && !FTaulu->UpdateEnabled();
  // An empty page in the middle is skipped, but the last call reaches Print even when empty, so
  // the table learns that the printout is complete.
  if (!FTaulu->Empty() || Viimeinen) {
    // Closing the preview asks for the release while the table's Print is
    // still on the stack: hold it until Print has returned.
    ++FSilmukat;
    try {
      FTaulu->Print();
    } catch (...) {
      if (--FSilmukat == 0 && FVapautusOdottaa) VapautaNyt();
      throw;
    }
    // After VapautaNyt the object no longer exists; the immediate return keeps the code below from
    // reading FTaulu.
    if (--FSilmukat == 0 && FVapautusOdottaa) {
      VapautaNyt();
      return;
    }
  }
  // A preview that showed nothing (all pages empty) was let go at once:
  // nothing would close it later, so the printout goes now too.
  const bool esikatseluPois = FTaulu && FTaulu->TulostusKohde() == Esikatselu && !FTaulu->EsikatseluForm();
  if (Viimeinen && (modaali || esikatseluPois) && FTaulu) Vapauta(FTaulu.get());
  // Viimeinen is tested before FTaulu on purpose: after the release above, the parameter is all
  // that may still be read. Between pages the table is emptied and its grids are detached, so the
  // next page starts from nothing.
  if (!Viimeinen && FTaulu) {
    FTaulu->Clear();
    FTaulu->SetHeaderGrid(nullptr);
    FTaulu->SetMainGrid(nullptr);
    FTaulu->SetFooterGrid(nullptr);
    FMainGrid = nullptr;
  }
}

// ---------------------------------------------------------------------------
// The check list

void TVakriCustomTuloste::AlustaValintaLomake() {
  // Brings the dialog's controls into line with the school and with the type last found by
  // SuodataOliot. It runs after each refill of the list and each reading of the ticks, so it must
  // stay repeatable.
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  TTulostusVakriSivu* s = VakriTulostusSivu(f);
  f->Lista->SetEnabled(true);
  static const char* paivat[] = {"VakriYleiset_Ma", "VakriYleiset_Ti", "VakriYleiset_Ke", "VakriYleiset_To",
                                 "VakriYleiset_Pe", "VakriYleiset_La", "VakriYleiset_Su"};
  TSijGrid* g = Grid();
  for (int i = 0; i < 7; ++i) {
    // Finds the grid column of a weekday, with i 0 for VakriYleiset_Ma. If the week starts on day
    // 7, VakriYleiset_Su (i 6) gets (7 - 7 + 7) % 7 = 0 and VakriYleiset_Ma gets 1; a five-day
    // grid then disables VakriYleiset_Pe (5) and VakriYleiset_La (6). A start day of 0 counts as
    // 1.
    const int sarake = FKoulu ? ((i + 1 - std::max(1, FKoulu->WeekStartDay()) + 7) % 7) : i;
    s->Chk(QString::fromLatin1(paivat[i]))->SetEnabled(g && sarake < g->Paivia());
  }
  const bool opettajat = FTulostettavaTyyppi == vakrityyppi::Opettaja;
  for (const char* n : {"VakriYleiset_Tyosuhde", "VakriYleiset_TASHuom", "VakriYleiset_Voimassaolo"})
    s->Chk(QString::fromLatin1(n))->SetEnabled(opettajat);
  TCheckBox* voimassa = s->Chk(QStringLiteral("VakriYleiset_Voimassaolo"));
  voimassa->OnClick = [this](TObject* x) { VoimassaoloMuuttui(x); };
  // Assigning the handler does not run it, so it is called once by hand to set the dependent
  // controls to match the current state. The combo boxes below do the same.
  VoimassaoloMuuttui(voimassa);
  const bool talajit = FKoulu && FKoulu->TALajit()->Count() > 0;
  // This loop only hides: a school without TALajit loses these controls, while one that has them
  // keeps whatever visibility was set before.
  for (const char* n : {"VakriTALajiAsetukset", "VakriYhteenveto_Talajit", "VakriYhteenveto_TALaji_Prosentit"})
    if (TControl* c = s->Kontrolli(QString::fromLatin1(n)); c && c->Visible() && !talajit) c->SetVisible(false);
  if (s->Paneeli(QStringLiteral("VakriTulostaKestoAsetukset"))->Visible()) {
    TComboBox* kesto = s->Combo(QStringLiteral("VakriYleiset_TulostaKesto"));
    kesto->OnChange = [this](TObject* x) { KestoMuuttui(x); };
    KestoMuuttui(kesto);
  }
  if (s->Paneeli(QStringLiteral("VakriTulostettavatTunnitAsetukset"))->Visible()) {
    TComboBox* tunnit = s->Combo(QStringLiteral("VakriYleiset_TulostettavatTunnit"));
    const int t = FTulostettavaTyyppi;
    // For the types with a fixed choice the box shows 1 or 3 but is disabled. It has to be
    // disabled before the handler is called below, since the handler stores nothing from a
    // disabled box and the user's own choice for other types is thereby kept.
    tunnit->SetEnabled(!(t == vakrityyppi::Ryhma || t == vakrityyppi::MuuTehtava || t == vakrityyppi::Kurssi));
    tunnit->SetItemIndex(TulostettavatTunnit());
    tunnit->OnChange = [this](TObject* x) { TulostettavatTunnitMuuttui(x); };
    TulostettavatTunnitMuuttui(tunnit);
  }
}

// Returns a new list that the caller must free; the objects in it are not copied. Tyyppi 0 accepts
// all types. As a side effect FTulostettavaTyyppi is set from the first object of a fitting type,
// even one the registry query then rejects, so the type is known though the result may be empty;
// without such an object it is 0.
TSafeTList* TVakriCustomTuloste::SuodataOliot(const TSafeTList* List, int Tyyppi) {
  auto* tulos = new TSafeTList();
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  TTulostusSelkarHaku* haku = f ? f->VakriSelkarHaku() : nullptr;
  FTulostettavaTyyppi = 0;
  if (!List) return tulos;
  for (int i = 0; i < List->Count(); ++i) {
    TVakriBaseClass* o = Olio(List->Items(i));
    if (Tyyppi != 0 && o->Tyyppi() != Tyyppi) continue;
    if (FTulostettavaTyyppi == 0) FTulostettavaTyyppi = o->Tyyppi();
    if (haku && !haku->Hyvaksyy(o)) continue;
    tulos->Add(o);
  }
  return tulos;
}

// Refills the check list for the active tab. Ticks come from one of three sources: classes ticked
// on the class tab choose their students, otherwise a pending request in FRastitettavatBuffer may
// be applied, otherwise the existing ticks stay if the list has not changed.
void TVakriCustomTuloste::TaytaTulostettavat() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f || !FKoulu) return;
  const int tab = f->TulostettavatTab->TabIndex();
  const TSafeTList* lahde = nullptr;
  int tyyppi = 0;
  // Groups and other tasks are read with a type filter; the other lists are taken as they stand.
  switch (tab) {
    case 0: lahde = FKoulu->Luokat(); break;
    case 1: lahde = FKoulu->Opettajat(); break;
    case 2: lahde = FKoulu->Huoneet(); break;
    case 3: lahde = FKoulu->Oppilaat(); break;
    case 4: lahde = FKoulu->Henkilokunta(); break;
    case 5: lahde = FKoulu->MuutResurssit(); break;
    case 6: lahde = FKoulu->Kurssit(); break;
    case 7: lahde = FKoulu->Ryhmat(); tyyppi = vakrityyppi::Ryhma; break;
    case 8: lahde = FKoulu->KurssiTyypit(); break;
    case 9: lahde = FKoulu->SijoitusTyypit(); break;
    case 10: lahde = FKoulu->Projektit(); break;
    case 11: lahde = FKoulu->MuutTehtavat(); tyyppi = vakrityyppi::MuuTehtava; break;
    default: return;
  }
  std::unique_ptr<TSafeTList> lista(SuodataOliot(lahde, tyyppi));
  // Checked classes pass their students on to the students tab.
  std::vector<TVakriBaseClass*> luokat;
  if (f->PrevTabIndex() == 0 && tab == 3 && static_cast<int>(f->ListaNumerot.size()) == f->Lista->Count())
    for (int i = 0; i < f->Lista->Count(); ++i)
      if (f->Lista->Checked(i))
        if (TVakriBaseClass* o = EtsiOlio(f->ListaNumerot[static_cast<size_t>(i)])) luokat.push_back(o);
  const bool valita = !luokat.empty();
  // A student belongs to the choice when its MainRyhma is one of the ticked classes; membership by
  // any other group does not count.
  auto kuuluu = [&](TVakriBaseClass* o) {
    if (o->Tyyppi() != vakrityyppi::Oppilas) return false;
    TRyhma* r = static_cast<TResurssi*>(o)->MainRyhma();
    return std::find(luokat.begin(), luokat.end(), r) != luokat.end();
  };
  // A list whose rows already read the same is not rebuilt, because rebuilding would lose the
  // user's ticks.
  bool sama = f->Lista->Count() == lista->Count();
  for (int i = 0; sama && i < lista->Count(); ++i)
    sama = f->Lista->Items()->Strings(i) == Olio(lista->Items(i))->LongCaption();
  if (!sama || valita) {
    f->Clear();
    f->ListaNumerot.resize(static_cast<size_t>(lista->Count()));
    QStringList tekstit;
    for (int i = 0; i < lista->Count(); ++i) {
      TVakriBaseClass* o = Olio(lista->Items(i));
      tekstit << RyhmanOtsikko(o);
      f->ListaNumerot[static_cast<size_t>(i)] = static_cast<int>(o->Idx());
    }
    // The rows are set in one go, one line per object. Row i and ListaNumerot[i] must mean the
    // same object, since the ticks are later read back through that index.
    f->Lista->Items()->SetText(tekstit.join(QLatin1Char('\n')));
    if (valita)
      for (int i = 0; i < lista->Count(); ++i) f->Lista->SetChecked(i, kuuluu(Olio(lista->Items(i))));
    f->ShowSelected();
  }
  if (!valita && !FRastitettavatBuffer.isEmpty()) {
    const std::vector<uint32_t> pyynto = IndeksitBufferista(FRastitettavatBuffer);
    int rastit = 0;
    for (int i = 0; i < f->Lista->Count(); ++i) rastit += f->Lista->Checked(i) ? 1 : 0;
    int olemassa = 0;
    for (uint32_t idx : pyynto) olemassa += EtsiOlio(static_cast<int32_t>(idx)) ? 1 : 0;
    // A request must not wipe out a larger choice made by hand. It is applied if at most one row
    // is ticked, if the tab has changed, or if the number of ticks equals the number of requested
    // objects that still exist. With three requested and one deleted, two ticks on the same tab
    // are replaced while five are kept.
    if (rastit <= 1 || rastit == olemassa || tab != f->PrevTabIndex()) {
      f->Lista->ClearSelection();
      for (int i = 0; i < f->Lista->Count(); ++i)
        f->Lista->SetChecked(i, std::find(pyynto.begin(), pyynto.end(),
                                          static_cast<uint32_t>(f->ListaNumerot[static_cast<size_t>(i)])) !=
                                    pyynto.end());
    }
  }
  f->SetPrevTabIndex(tab);
  // The request is used once; the next refill leaves the user's own ticks in peace.
  FRastitettavatBuffer.clear();
  // Comes last because the controls depend on FTulostettavaTyyppi, which SuodataOliot set above.
  AlustaValintaLomake();
}

// The counterpart of TaytaTulostettavat for a dialog with two tabs, 0 for classes and 1 for
// students. Here a pending request always replaces the ticks, and the dialog's other controls are
// not refreshed. On any other tab the request is discarded.
void TVakriCustomTuloste::TaytaLuokatJaOppilaat() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  const int tab = f ? f->TulostettavatTab->TabIndex() : -1;
  if (!FKoulu || (tab != 0 && tab != 1)) {
    FRastitettavatBuffer.clear();
    return;
  }
  std::unique_ptr<TSafeTList> lista(SuodataOliot(tab == 0 ? FKoulu->Luokat() : FKoulu->Oppilaat(), 0));
  std::vector<TVakriBaseClass*> luokat;
  if (f->PrevTabIndex() == 0 && tab == 1 && static_cast<int>(f->ListaNumerot.size()) == f->Lista->Count())
    for (int i = 0; i < f->Lista->Count(); ++i)
      if (f->Lista->Checked(i))
        if (TVakriBaseClass* o = EtsiOlio(f->ListaNumerot[static_cast<size_t>(i)])) luokat.push_back(o);
  const bool valita = !luokat.empty();
  bool sama = f->Lista->Count() == lista->Count();
  for (int i = 0; sama && i < lista->Count(); ++i)
    sama = f->Lista->Items()->Strings(i) == Olio(lista->Items(i))->LongCaption();
  if (!sama || valita) {
    f->Clear();
    f->ListaNumerot.resize(static_cast<size_t>(lista->Count()));
    QStringList tekstit;
    for (int i = 0; i < lista->Count(); ++i) {
      TVakriBaseClass* o = Olio(lista->Items(i));
      tekstit << o->LongCaption();
      f->ListaNumerot[static_cast<size_t>(i)] = static_cast<int>(o->Idx());
    }
    f->Lista->Items()->SetText(tekstit.join(QLatin1Char('\n')));
    if (valita)
      for (int i = 0; i < lista->Count(); ++i) {
        auto* r = dynamic_cast<TResurssi*>(Olio(lista->Items(i)));
        // A student without a main group gives null here and stays unticked.
        TVakriBaseClass* lk = r ? r->MainRyhma() : nullptr;
        f->Lista->SetChecked(i, lk && std::find(luokat.begin(), luokat.end(), lk) != luokat.end());
      }
    f->ShowSelected();
  }
  if (!valita && !FRastitettavatBuffer.isEmpty()) {
    const std::vector<uint32_t> pyynto = IndeksitBufferista(FRastitettavatBuffer);
    f->Lista->ClearSelection();
    for (int i = 0; i < f->Lista->Count(); ++i)
      f->Lista->SetChecked(i, std::find(pyynto.begin(), pyynto.end(),
                                        static_cast<uint32_t>(f->ListaNumerot[static_cast<size_t>(i)])) != pyynto.end());
  }
  f->SetPrevTabIndex(tab);
  FRastitettavatBuffer.clear();
}

// Fills the check list from a list supplied by the caller instead of from a tab. Pending requests
// are ticked as rows are added, with ListaNumerot growing in step with the rows.
void TVakriCustomTuloste::TaytaValintaLista(const TSafeTList* List) {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  std::unique_ptr<TSafeTList> lista(SuodataOliot(List, 0));
  std::vector<TVakriBaseClass*> v;
  for (int i = 0; i < lista->Count(); ++i) v.push_back(Olio(lista->Items(i)));
  // Sorted by the text that is displayed; the stable sort keeps objects with equal captions in the
  // order they came.
  std::stable_sort(v.begin(), v.end(),
                   [this](TVakriBaseClass* a, TVakriBaseClass* b) { return VertaaOtsikoita(a, b) < 0; });
  // A single candidate is turned into a request for itself and so comes up ticked.
  if (v.size() == 1) SetRastitettavat(v.front());
  // With no request and an unchanged number of rows the list is left alone, ticks included.
  if (FRastitettavatBuffer.isEmpty() && f->Lista->Count() == static_cast<int>(v.size())) return;
  const std::vector<uint32_t> pyynto = IndeksitBufferista(FRastitettavatBuffer);
  f->Clear();
  for (TVakriBaseClass* o : v) {
    f->Lista->Items()->Add(RyhmanOtsikko(o));
    f->ListaNumerot.push_back(static_cast<int>(o->Idx()));
    f->Lista->SetChecked(f->Lista->Count() - 1, std::find(pyynto.begin(), pyynto.end(), o->Idx()) != pyynto.end());
  }
}

// Reads the ticks into FRastitetut, the source of the print list. Objects that can no longer be
// found are left out, and if rows and indices do not match in number nothing is chosen.
// FNaytettavaTyyppi ends up as the type of the last ticked object.
void TVakriCustomTuloste::LueRastitetut() {
  FRastitetut->Clear();
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  if (f->Lista->Count() == static_cast<int>(f->ListaNumerot.size()))
    for (int i = 0; i < f->Lista->Count(); ++i)
      if (f->Lista->Checked(i))
        if (TVakriBaseClass* o = EtsiOlio(f->ListaNumerot[static_cast<size_t>(i)])) {
          FRastitetut->Add(o);
          FNaytettavaTyyppi = o->Tyyppi();
        }
  AlustaValintaLomake();
}

// ---------------------------------------------------------------------------
// The print list

void TVakriCustomTuloste::AlustaTulostettavat() {
  // Each collecting method starts here, so nothing of an earlier run is left in the queue. An
  // empty FApuTulOliot also tells SeuraavaKoontiJakso that its set-up is still to be done.
  FApuTulOliot->Clear();
  FTulostettavat.clear();
  FTulostettavatKursori = 0;
  FTulostettavatLkm = 0;
  FTulostettu = true;
  if (FTulArkEnabled) TarkistaArkistoKanta();
}

// Pages of students and teachers are filed only if every ticked object is identified in the
// register of its kind: 29 found out of 30 switches filing off for the whole run by clearing
// FTulArkKanta. The first object's type decides for all, and a register set beforehand is kept
// when the check succeeds.
void TVakriCustomTuloste::TarkistaArkistoKanta() {
  // Pages filed by the caller's own card numbers go to the caller's
  // register, whoever the person registers know.
  if (FTulArkKanta && !FTulArkKortit.empty()) return;
  if (FRastitetut->Count() == 0) return;
  const int tyyppi = static_cast<TVakriBaseClass*>(FRastitetut->Items(0))->Tyyppi();
  if (tyyppi != vakrityyppi::Oppilas && tyyppi != vakrityyppi::Opettaja) return;
  const QString nimi = KnownKantaName(tyyppi == vakrityyppi::Oppilas ? TKnownKanta::OppHenk : TKnownKanta::OptHenk);
  TKanta* kanta = ClientKannat() ? ClientKannat()->FindRekByName(nimi) : nullptr;
  std::unique_ptr<TSafeTList> tunnistetut(TunnistaSelkarsessa(nimi, FRastitetut.get(), false));
  if (kanta && tunnistetut && tunnistetut->Count() == FRastitetut->Count()) {
    if (!FTulArkKanta) FTulArkKanta = kanta;
  } else {
    FTulArkKanta = nullptr;
  }
}

// Builds the queue from objects and periods. For A and B with periods 1 and 2, one period per
// page, FTulostaOliotJaksottain gives A1 B1 A2 B2, otherwise A1 A2 B1 B2. Without one period per
// page each object is queued once, carrying the first chosen period. With no period chosen
// FTulostettavatJaksot stays empty; otherwise it runs parallel to FTulostettavat.
void TVakriCustomTuloste::KeraaTulostettavat() {
  AlustaTulostettavat();
  const int jaksoja = FTulJaksot->Count();
  const int n = FTulostaYksiJaksoPerSivu && jaksoja > 0 ? jaksoja : 1;
  const int oliot = FRastitetut->Count();
  FTulostettavat.reserve(static_cast<size_t>(n) * static_cast<size_t>(oliot));
  FTulostettavatJaksot->Clear();
  auto lisaa = [&](int o, int p) {
    FTulostettavat.push_back(static_cast<int32_t>(Olio(FRastitetut->Items(o))->Idx()));
    if (jaksoja > 0) FTulostettavatJaksot->Add(FTulJaksot->Items(p));
  };
  if (FTulostaOliotJaksottain) {
    for (int p = 0; p < n; ++p)
      for (int o = 0; o < oliot; ++o) lisaa(o, p);
  } else {
    for (int o = 0; o < oliot; ++o)
      for (int p = 0; p < n; ++p) lisaa(o, p);
  }
  FTulostettavatLkm = static_cast<int>(FTulostettavat.size());
}

// Replaces each ticked class by its students and queues other objects as they are. No periods are
// attached, so SeuraavaSivu leaves the current period alone. Duplicates are not removed: a student
// ticked alongside their own class is queued twice.
void TVakriCustomTuloste::KeraaOppilaatLuokista() {
  AlustaTulostettavat();
  FTulostettavatJaksot->Clear();
  for (int i = 0; i < FRastitetut->Count(); ++i) {
    TVakriBaseClass* o = Olio(FRastitetut->Items(i));
    if (o->Tyyppi() == vakrityyppi::Luokka) {
      TSafeTList* opp = static_cast<TRyhma*>(o)->OppResurssit();
      for (int k = 0; opp && k < opp->Count(); ++k)
        FTulostettavat.push_back(static_cast<int32_t>(Olio(opp->Items(k))->Idx()));
    } else {
      FTulostettavat.push_back(static_cast<int32_t>(o->Idx()));
    }
  }
  FTulostettavatLkm = static_cast<int>(FTulostettavat.size());
}

// Switches a summary from counting objects to counting periods. The first call moves the page's
// objects to ApuTulOliot, keeps one in TulOliot and makes the number of periods the total; later
// calls only move the cursor. At the first of four periods the cursor is 1, and at the last it
// equals the total.
void TVakriCustomTuloste::SeuraavaKoontiJakso() {
  if (ApuTulOliot()->Count() == 0) {
    for (int i = 0; i < TulOliot()->Count(); ++i) ApuTulOliot()->Add(TulOliot()->Items(i));
    while (TulOliot()->Count() > 1) TulOliot()->Delete(TulOliot()->Count() - 1);
    TulostettavatJaksotLista()->Clear();
    for (int i = 0; i < TulJaksot()->Count(); ++i) TulostettavatJaksotLista()->Add(TulJaksot()->Items(i));
    SetTulostettavatLkm(TulJaksot()->Count());
  }
  SetTulostettavatKursori(TulJaksot()->IndexOf(Jakso()) + 1);
}

// Takes the next page's objects from the queue into FTulOliot and returns false when it got none.
// FOlioitaPaperille limits the number per page, with 0 meaning no limit.
bool TVakriCustomTuloste::SeuraavaSivu() {
  FTulOliot->Clear();
  // Periods are used only if their list runs parallel to the queue, because both are read with the
  // same index.
  const bool jaksot = FTulostettavatJaksot->Count() == FTulostettavatLkm && FTulostettavatLkm > 0 &&
                      FTulJaksot->Count() > 0;
  int otettu = 0;
  while (FTulostettavatKursori < FTulostettavatLkm && (FOlioitaPaperille == 0 || otettu < FOlioitaPaperille)) {
    const int i = FTulostettavatKursori;
    // A page ordered by period never mixes two of them. With two objects per page and the queue A1
    // B1 C1 A2 B2 C2, the pages are A1 B1, then C1 alone, then A2 B2 and C2.
    if (jaksot && FTulostaOliotJaksottain && FTulOliot->Count() > 0) {
      auto* seuraava = static_cast<TJakso*>(FTulostettavatJaksot->Items(i));
      if (seuraava && seuraava != FTulJakso) break;
    }
    // Both counters advance before the lookup, so an index that no longer finds its object is
    // passed over and not tried again.
    ++otettu;
    ++FTulostettavatKursori;
    TVakriBaseClass* o = EtsiOlio(FTulostettavat[static_cast<size_t>(i)]);
    if (!o) continue;
    FTulOliot->Add(o);
    if (FTulostettavaTyyppi == 0) FTulostettavaTyyppi = o->Tyyppi();
    if (jaksot) FTulJakso = static_cast<TJakso*>(FTulostettavatJaksot->Items(i));
  }
  if (FTulOliot->Count() > 0) ArkistoiSivu();
  SivunEdistyminen();
  return FTulOliot->Count() > 0;
}

// Sets the register and card under which the table files the page. A page with several objects
// goes by its first one, and a first object that is not a TResurssi changes nothing.
void TVakriCustomTuloste::ArkistoiSivu() {
  if (!FTulArkEnabled || !FTulArkKanta || !FTaulu) return;
  auto* res = dynamic_cast<TResurssi*>(static_cast<TVakriBaseClass*>(FTulOliot->Items(0)));
  if (!res) return;
  int32_t kortti = res->SelkarKorttiNro();
  // The caller's card numbers run parallel to FRastitetut, so the card is found by the object's
  // place there. An object that is not in that list, or has no number at its place, gets 0 and not
  // its own card.
  if (!FTulArkKortit.empty()) {
    const int i = FRastitetut->IndexOf(res);
    kortti = i >= 0 && static_cast<size_t>(i) < FTulArkKortit.size() ? FTulArkKortit[static_cast<size_t>(i)] : 0;
  }
  FTaulu->SetKanta(FTulArkKanta);
  FTaulu->SetTulosteRyhma(-100);
  FTaulu->SetTunnistusIdx(kortti);
}

// Progress is shown only for queues of more than ten entries. The cursor already counts the page
// just taken: 5 of 20 shows 25 and 1 of 12 shows 8. When it reaches the total the indicator is
// hidden.
void TVakriCustomTuloste::SivunEdistyminen() {
  if (FTulostettavatLkm <= 10) return;
  TVuzirIndicator* v = Vuzir();
  if (!v) return;
  if (FTulostettavatKursori <= 1 && !v->Visible()) v->ShowForm(this);
  if (FTulostettavatKursori < FTulostettavatLkm)
    v->SetProsentti(static_cast<int32_t>(std::lround(100.0 * FTulostettavatKursori / FTulostettavatLkm)));
  else
    v->HideForm();
}

// ---------------------------------------------------------------------------
// Periods

void TVakriCustomTuloste::KeraaJaksot(TSafeTList& List) {
  // Fills List with the periods to print and FPaivat with their dates. Chosen periods win; with
  // none chosen the whole system is used, without exam weeks unless they are wanted. A null entry
  // means unperiodised and contributes no dates, so users of the list must allow for it.
  List.Clear();
  FPaivat.clear();
  auto yhdista = [this](TJakso* j) {
    for (int32_t p : j->Paivat()) FPaivat.push_back(p);
  };
  if (FTulJaksot->Count() > 0) {
    for (int i = 0; i < FTulJaksot->Count(); ++i) {
      auto* j = static_cast<TJakso*>(FTulJaksot->Items(i));
      List.Add(j);
      if (j) yhdista(j);
    }
  } else {
    if (FNaytaMyosJaksottamaton) List.Add(nullptr);
    if (FJaksoJarj)
      for (int i = 0; i < FJaksoJarj->Jaksot()->Count(); ++i) {
        auto* j = static_cast<TJakso*>(FJaksoJarj->Jaksot()->Items(i));
        if (Koeviikko(j) && !NaytaKoeviikot()) continue;
        List.Add(j);
        yhdista(j);
      }
  }
  // Periods may share dates; after sorting and removing repeats each date is present once and in
  // order.
  std::sort(FPaivat.begin(), FPaivat.end());
  FPaivat.erase(std::unique(FPaivat.begin(), FPaivat.end()), FPaivat.end());
}

// ---- the dialog's change handlers

void TVakriCustomTuloste::VoimassaoloMuuttui(TObject* Sender) {
  if (TTulostusVakriSivu* s = VakriSivu()) s->VakriVoimassaoloClick(Sender);
}

void TVakriCustomTuloste::KestoMuuttui(TObject* Sender) {
  if (TTulostusVakriSivu* s = VakriSivu()) s->VakriKestoClick(Sender);
}

void TVakriCustomTuloste::TulostettavatTunnitMuuttui(TObject* Sender) {
  auto* tunnit = dynamic_cast<TComboBox*>(Sender);
  // The row number is stored as it is and later picks the case in PalkkiTulostetaan. A disabled
  // box shows a fixed value and is therefore not read.
  if (tunnit && tunnit->Enabled() && tunnit->ItemIndex() >= 0) FTulostettavatTunnit = tunnit->ItemIndex();
}

// The list carries the systems' indices, so the chosen one is looked up in the school afresh.
// SetJaksoJarj then drops the old periods and refills the period list.
void TVakriCustomTuloste::JaksoJarjVaihtui(TObject*) {
  TTulostusVakriSivu* s = VakriSivu();
  if (!s || !FKoulu) return;
  const int i = s->VakriTulJJarj->ItemIndex();
  if (i >= 0)
    SetJaksoJarj(static_cast<TJaksoJarj*>(
        FKoulu->FindOlio(static_cast<uint32_t>(s->VakriTulJJarj->GetNum(i)), vakrityyppi::JaksoJarj)));
}

// Compares the full text of the rows, additions in brackets included, so groups of the same name
// are ordered by their classes.
int TVakriCustomTuloste::VertaaOtsikoita(TVakriBaseClass* A, TVakriBaseClass* B) const {
  return CompareTextFi(RyhmanOtsikko(A), RyhmanOtsikko(B));
}

void TVakriCustomTuloste::TaytaJaksoJarjestelmat() {
  TTulostusVakriSivu* s = VakriSivu();
  if (!s || !FKoulu) return;
  s->VakriTulJJarj->OnChange = [this](TObject* x) { JaksoJarjVaihtui(x); };
  // A caller without a period (the base-data window) leaves the report
  // without a system: offer the school's default one, or the list would hold
  // only the unperiodised entry.
  if (!FJaksoJarj) FJaksoJarj = FKoulu->DefaultJaksoJarjLaskennassa(false);
  s->VakriTulJJarj->Clear();
  TSafeTList* jj = FKoulu->JaksoJarjestelmat();
  for (int i = 0; i < jj->Count(); ++i) {
    auto* j = static_cast<TJaksoJarj*>(jj->Items(i));
    s->VakriTulJJarj->AddItem(j->Caption(), static_cast<int32_t>(j->Idx()), j->Caption());
  }
  if (FJaksoJarj) s->VakriTulJJarj->SetAbsIndex(static_cast<int32_t>(FJaksoJarj->Idx()));
}

// Rebuilds the period list while preserving the choice, which has to be gathered before the list
// is cleared.
void TVakriCustomTuloste::TaytaJaksot() {
  TTulostusVakriSivu* s = VakriSivu();
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!s || !f) return;
  std::vector<void*> valitut;
  // In interval mode FTulJaksot holds the interval's own periods, not the system's, so the choice
  // is taken from the rows of the list itself.
  if (FTulostaAikavalilta) {
    for (int i = 0; i < s->VakriTulJakso->Count(); ++i)
      if (s->VakriTulJakso->Selected(i)) valitut.push_back(s->VakriTulJakso->GetTunniste(i)->Olio);
  } else {
    for (int i = 0; i < FTulJaksot->Count(); ++i) valitut.push_back(FTulJaksot->Items(i));
  }
  auto valittu = [&](void* j) { return std::find(valitut.begin(), valitut.end(), j) != valitut.end(); };
  s->VakriTulJakso->OnClick = [this](TObject* x) { LueJaksovalinta(x); };
  s->VakriTulJakso->Clear();
  // Nothing chosen means every period, as the print list reads it: show
  // that, not the unperiodised entry alone. A report of one period per page
  // would instead print every object once per period, so it keeps nothing
  // chosen and prints each object once.
  const bool kaikki = valitut.empty() && !FTulostaYksiJaksoPerSivu;
  if (FNaytaMyosJaksottamaton) {
    const int i = s->VakriTulJakso->AddItem(LocText(80, QStringLiteral("Jaksottamatta")), 0);
    s->VakriTulJakso->SetSelected(i, valitut.empty());
  }
  if (FJaksoJarj)
    for (int i = 0; i < FJaksoJarj->Jaksot()->Count(); ++i) {
      auto* j = static_cast<TJakso*>(FJaksoJarj->Jaksot()->Items(i));
      if (Koeviikko(j) && !NaytaKoeviikot()) {
        FTulJaksot->Remove(j);
        continue;
      }
      const QString pvm = j->PvmCaption();
      // Both texts are filled in by a single arg call; with two chained calls a period name
      // containing "%2" would itself be replaced.
      const QString teksti = pvm.isEmpty() ? j->Nimi() : QStringLiteral("%1^%2").arg(j->Nimi(), pvm);
      const int k = s->VakriTulJakso->AddItem(teksti, static_cast<int32_t>(j->Idx()), QString(), j);
      s->VakriTulJakso->SetSelected(k, kaikki || valittu(j));
    }
  s->VakriYleiset_OletusJJarj->SetChecked(f->DefaultJJarjIdx() != 0 && FJaksoJarj &&
                                          f->DefaultJJarjIdx() == FJaksoJarj->Idx());
  // Reads the rows back so that FTulJaksot agrees with what the list now shows.
  LueJaksovalinta(nullptr);
}

// Makes the dialog's choice of periods the content of FTulJaksot. On the interval tab the periods
// come from a temporary system created for the given dates, on the other tab from the selected
// rows. It also serves as the handler of several controls, so it starts from nothing each time.
void TVakriCustomTuloste::LueJaksovalinta(TObject*) {
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // Emptied first, because replacing the interval system further down destroys the periods this
  // list may point to.
  FTulJaksot->Clear();
  FTulostaAikavalilta = s->VakriYleiset_JaksoTabit->ActivePage() == s->VakriYleiset_AikavaliTab;
  s->VakriYleiset_AikavaliMyosJaksottamaton->SetEnabled(FNaytaMyosJaksottamaton);
  s->VakriYleiset_AikavaliMyosJaksottamaton->SetVisible(FNaytaMyosJaksottamaton);
  if (FTulostaAikavalilta && FKoulu) {
    auto alku = static_cast<int32_t>(s->VakriYleiset_AikavaliAlk->Date());
    auto loppu = static_cast<int32_t>(s->VakriYleiset_AikavaliLop->Date());
    // May change both dates, so it has to run before the interval system is created from them.
    TarkistaAikavali(alku, loppu);
    SetAikavaliJaksoJarj(FKoulu->CreateAikavaliJaksoJarj(alku, loppu, JaksoParametrit()));
    if (s->VakriYleiset_AikavaliMyosJaksottamaton->Checked() && s->VakriYleiset_AikavaliMyosJaksottamaton->Enabled())
      FTulJaksot->Add(nullptr);
    if (FAikavaliJaksoJarj)
      for (int i = 0; i < FAikavaliJaksoJarj->Jaksot()->Count(); ++i) FTulJaksot->Add(FAikavaliJaksoJarj->Jaksot()->Items(i));
    return;
  }
  SetAikavaliJaksoJarj(nullptr);
  for (int i = 0; i < s->VakriTulJakso->Count(); ++i)
    if (s->VakriTulJakso->Selected(i)) FTulJaksot->Add(s->VakriTulJakso->GetTunniste(i)->Olio);
}

// Fits the interval to the school's first and last day. With days 100 to 200, the interval 50 to
// 300 becomes 100 to 200 and the user is told; a start of 0 becomes 100 silently; 150 to 120
// becomes 150 to 150, also silently. The dialog, if there is one, is then set to match.
void TVakriCustomTuloste::TarkistaAikavali(int32_t& Alku, int32_t& Loppu) {
  if (!FKoulu) return;
  const auto eka = static_cast<int32_t>(FKoulu->EkaPaiva());
  const auto vika = static_cast<int32_t>(FKoulu->VikaPaiva());
  bool siirretty = false;
  // Missing dates are filled in before the limits are tested, so that an empty field does not
  // count as an out-of-range entry and bring up the message.
  if (Alku <= 0) Alku = eka;
  if (Loppu <= 0) Loppu = vika;
  if (Loppu < Alku) Loppu = Alku;
  if (Alku < eka) Alku = eka, siirretty = true;
  if (Alku > vika) Alku = vika, siirretty = true;
  if (Loppu < eka) Loppu = eka, siirretty = true;
  if (Loppu > vika) Loppu = vika, siirretty = true;
  if (siirretty)
    Application->MessageBox(
        LocText(10520, QStringLiteral("Annettu aikaväli tulee osua tiedoston ensimmäisen ja viimeisen jakson välille.")) +
            QStringLiteral("\r\n\r\n") +
            LocText(10521, QStringLiteral("Sallittu aikaväli: %s"))
                .replace(QStringLiteral("%s"), FormatDateTime(QStringLiteral("dd.mm."), eka) + QStringLiteral(" - ") +
                                                   FormatDateTime(QStringLiteral("dd.mm.yyyy"), vika)),
        LocText(5515, QStringLiteral("Huomautus")), MB_OK | MB_ICONWARNING);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TJaksoJarj* oletus = FKoulu->DefaultJaksoJarjLaskennassa(true);
  // The default button is of use only when the interval differs from the default system's at
  // either end.
  s->VakriYleiset_AikavaliOletus->SetEnabled(oletus && (oletus->Alkaa() != Alku || oletus->Loppuu() != Loppu));
  s->VakriYleiset_AikavaliOletus->OnClick = [this](TObject* Sender) { AsetaOletusAikavali(Sender); };
  for (TDateTimePicker* p : {s->VakriYleiset_AikavaliAlk, s->VakriYleiset_AikavaliLop}) {
    p->SetEnabled(oletus != nullptr);
    // Without a default system there is no interval to offer: the pickers are disabled and the
    // blank format hides their date.
    p->SetFormat(oletus ? QStringLiteral("dd.MM.yyyy") : QStringLiteral(" "));
    p->OnExit = [this](TObject* Sender) { LueJaksovalinta(Sender); };
  }
  s->VakriYleiset_AikavaliAlk->SetDate(Alku);
  s->VakriYleiset_AikavaliLop->SetDate(Loppu);
}

// Puts the default system's first and last day into the pickers. They are otherwise read when the
// user leaves a field, so the new dates are taken into use by the call at the end.
void TVakriCustomTuloste::AsetaOletusAikavali(TObject*) {
  TTulostusVakriSivu* s = VakriSivu();
  if (!s || !FKoulu) return;
  TJaksoJarj* oletus = FKoulu->DefaultJaksoJarjLaskennassa(true);
  if (!oletus) return;
  s->VakriYleiset_AikavaliAlk->SetDate(oletus->Alkaa());
  s->VakriYleiset_AikavaliLop->SetDate(oletus->Loppuu());
  LueJaksovalinta(nullptr);
}

// A teacher's own number of weeks goes before the school's default length; zero there means not
// given. Without a school the result is 0.0, which a caller must not divide by.
double TVakriCustomTuloste::OpetusViikot(TVakriBaseClass* Olio) const {
  if (auto* ope = dynamic_cast<TOpettaja*>(Olio)) {
    const TMurtoLuku viikot = ope->OpetustyoViikot();
    if (MurtoNumerator(viikot) != 0) return MurtoToFloat(viikot);
  }
  return FKoulu ? MurtoToFloat(FKoulu->GetDefaultLaskennallinenPituus()) : 0.0;
}

// The share of the default system's counted days that the given periods cover, rounded to one
// decimal. If the system has 190 days, 95 of them give 0.5 and 60 give 0.3 (0.316 rounded). Null
// entries add nothing, and with no default system the share is 1.0.
double TVakriCustomTuloste::JaksojenOsuus(const TSafeTList* Jaksot) const {
  TJaksoJarj* jj = FKoulu ? FKoulu->DefaultJaksoJarjLaskennassa(true) : nullptr;
  if (!jj) return 1.0;
  TPvmArray kaikki;
  for (int i = 0; i < jj->Jaksot()->Count(); ++i) {
    auto* j = static_cast<TJakso*>(jj->Jaksot()->Items(i));
    // Only periods with a positive computational length count towards the whole, so exam weeks are
    // left out; their dates are then dropped from the given periods as well, unless a counted
    // period shares them.
    if (j && MurtoIsPositive(j->LaskennallinenPituus())) kaikki.insert(kaikki.end(), j->Paivat().begin(), j->Paivat().end());
  }
  // binary_search below needs sorted data, and a date shared by two periods must count once.
  std::sort(kaikki.begin(), kaikki.end());
  kaikki.erase(std::unique(kaikki.begin(), kaikki.end()), kaikki.end());
  TPvmArray omat;
  for (int i = 0; Jaksot && i < Jaksot->Count(); ++i)
    if (auto* j = static_cast<TJakso*>(Jaksot->Items(i)))
      for (int32_t p : j->Paivat())
        if (std::binary_search(kaikki.begin(), kaikki.end(), p)) omat.push_back(p);
  std::sort(omat.begin(), omat.end());
  omat.erase(std::unique(omat.begin(), omat.end()), omat.end());
  // Equal counts also cover a system without dates.
  if (omat.size() == kaikki.size()) return 1.0;
  // Cannot divide by zero: the given days are a subset of all days, so if the counts differ the
  // full set has at least one.
  return std::round(10.0 * static_cast<double>(omat.size()) / static_cast<double>(kaikki.size())) / 10.0;
}

// ---------------------------------------------------------------------------
// Reading the dialog

void TVakriCustomTuloste::LueValintaLomake() {
  // Copies the dialog's settings into the report and table before printing. The paper measures
  // come last, since they depend on the target and orientation settled before them.
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f || !FTaulu) return;
  TTulostusVakriSivu* s = VakriTulostusSivu(f);
  if (GlobalPrinter) {
    // On an update the report's orientation is forced on the shared printer, which may have been
    // turned since; otherwise the printer holds what the user has just chosen and the report
    // adopts it.
    if (FTaulu->UpdateMode())
      GlobalPrinter->SetOrientation(FOrientation);
    else
      FOrientation = GlobalPrinter->Orientation();
  }
  FTulostaVainValittuJjarj =
      s->VakriYleiset_JaksoTabit->ActivePage() == s->VakriYleiset_JJarjTab && s->VakriYleiset_VainValittuJJarj->Checked();
  FVarjosta = f->VarjostusChk->Checked() && f->VarjostusChk->Enabled();
  FTulostaThumbYCount = f->ThumbYCount();
  FTulostaThumbXCount = f->ThumbXCount();
  FTulostaThumbScale = f->ThumbScale();
  FFontName = f->TulostusFont()->Name();
  FFontSize = f->TulostusFont()->Size();
  FTaulu->Font()->SetName(FFontName);
  FTaulu->Font()->SetSize(FFontSize);
  TVirtualPrinter* vp = VPrinter();
  if (!vp) return;
  // The PDF device knows no orientation: its page is turned, so that the
  // grids laid from it (the page header) are as wide as the paper. A page
  // turned already stays as it is.
  if ((FTaulu->TulostusKohde() == PdfTiedosto || FTaulu->TulostusKohde() == PdfSelain) && FOrientation == vpoLandscape &&
      FTaulu->VPrinter() == vp && vp->PageHeight() > vp->PageWidth()) {
    // The height test above makes this happen once: 2100 by 2970 becomes 2970 by 2100, and the
    // next reading finds the height no longer greater and leaves the page be.
    const int leveys = vp->PageWidth();
    vp->SetPageWidth(vp->PageHeight());
    vp->SetPageHeight(leveys);
  }
  FPaperWidth = vp->PageWidthmm();
  FPaperHeight = vp->PageHeightmm();
  if (FTulostaThumbXCount > 1 || FTulostaThumbYCount > 1) {
    // The table is given the whole sheet, so this must precede the division into thumbnails below.
    FTaulu->SetPaperWidth(FPaperWidth * 96 / 2540);
    FTaulu->SetPaperHeight(FPaperHeight * 96 / 2540);
  }
  // Without scaling each thumbnail is laid out at its real share of the sheet: two across turn a
  // width of 21000 into 10500, while one down leaves the height. The lower limit of 1 guards
  // against dividing by zero.
  if (!FTulostaThumbScale) {
    FPaperWidth /= std::max(1, FTulostaThumbXCount);
    FPaperHeight /= std::max(1, FTulostaThumbYCount);
  }
}

// ---------------------------------------------------------------------------
// Following data changes under an open preview

void TVakriCustomTuloste::RekisteroiPaivitys(TObject*) {
  // Registers with the timer just before the preview is printed, and once only; reruns find
  // FUpdateOlio set. VapautaNyt or the destructor ends the registration, because the callbacks
  // capture this.
  if (!FUpdateEnabled || FUpdateOlio) return;
  TVakriUpdateTimer* t = VakriUpdateTimer();
  if (!t) return;
  FUpdateOlio = t->AddUpdateOlio(this);
  FUpdateOlio->OnBeforeChange = [this](TObject* s) { HandleBeforeChange(s); };
  FUpdateOlio->OnAfterChange = [this](TObject* s) { HandleAfterChange(s); };
}

void TVakriCustomTuloste::VaihdaAutomaattinenPaivitys(TObject*) {
  if (!FUpdateEnabled) return;
  FUpdateTuloste = !FUpdateTuloste;
  // Switching updates on catches up at once with changes that were ignored while they were off.
  if (FUpdateTuloste)
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

void TVakriCustomTuloste::PaivitaNyt(TObject*) {
  if (!FUpdateEnabled || FUpdateTuloste) return;
  // HandleAfterChange does nothing while this flag is down, so it is raised for the length of one
  // update. With automatic updating on there is nothing to do by hand.
  FUpdateTuloste = true;
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
  FUpdateTuloste = false;
}

void TVakriCustomTuloste::PaivitaTulostettaessa(TObject*) {
  // HandleAfterChange turns changes away while the printer is at work; this makes up for them once
  // printing is over.
  if (FUpdateTuloste && FUpdateOlio)
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

// Replaces pointers by indices before the data changes, since the change may free the objects.
// FBeforeChangeDone keeps the first record until a rerun has used it, so several changes in a row,
// or changes while updating is off, are still compared with what was last printed.
void TVakriCustomTuloste::HandleBeforeChange(TObject*) {
  if (!FUpdateEnabled || FBeforeChangeDone || !FTaulu || !FTaulu->Printed()) return;
  FRastitetutBuffer = Indeksit(FRastitetut.get());
  FValitutOliotBuffer = Indeksit(FValitutOliot);
  FTulostettavatJaksotBuffer.clear();
  for (int i = 0; i < FTulostettavatJaksot->Count(); ++i) {
    auto* j = static_cast<TJakso*>(FTulostettavatJaksot->Items(i));
    // 0 stands for the unperiodised entry, which keeps its place in the queue when the list is
    // restored.
    FTulostettavatJaksotBuffer.push_back(j ? static_cast<int32_t>(j->Idx()) : 0);
  }
  // The entries carry one period each; the other chosen periods are
  // followed here, since the change may free them.
  FTulJaksotBuffer.clear();
  for (int i = 0; i < FTulJaksot->Count(); ++i) {
    auto* j = static_cast<TJakso*>(FTulJaksot->Items(i));
    // Periods of the interval system belong to this report and not to the school, so a lookup
    // would not bring them back. They and null are kept as pointers with the index 0.
    const bool oma = !j || (FAikavaliJaksoJarj && FAikavaliJaksoJarj->Jaksot()->IndexOf(j) >= 0);
    FTulJaksotBuffer.emplace_back(j, oma ? 0 : j->Idx());
  }
  FJaksoJarjIdx = FJaksoJarj ? FJaksoJarj->Idx() : 0;
  FTulJaksoIdx = FTulJakso ? FTulJakso->Idx() : 0;
  FBeforeChangeDone = true;
}

// Closing the table may lead to the release of the report, so callers return straight after this.
void TVakriCustomTuloste::SuljeIlmoitus() {
  if (!FTaulu) return;
  Application->MessageBox(LocText(11207, QStringLiteral("Tulostettavaksi valittu resurssi tai jakso poistettiin.")) +
                              QStringLiteral(" ") + LocText(11171, QStringLiteral("Tuloste suljetaan.")),
                          LocText(5515, QStringLiteral("Huomautus")), MB_OK | MB_ICONINFORMATION);
  FTaulu->CloseForm();
}

void TVakriCustomTuloste::HandleAfterChange(TObject*) {
  // Returning here leaves the recorded indices and FBeforeChangeDone as they are, so a later
  // update can still use them.
  if (!FUpdateTuloste || !FTaulu || !FTaulu->Printed() || (GlobalPrinter && GlobalPrinter->Printing())) return;
  if (FBeforeChangeDone) {
    // Looks the recorded objects up again in their old order. The counts show whether all are
    // left: four found of five means one was deleted, and the printout is closed instead of being
    // redone without it. The lists below are treated alike.
    const std::vector<uint32_t> ennen = IndeksitBufferista(FRastitetutBuffer);
    if (!ennen.empty()) {
      FRastitetut->Clear();
      for (uint32_t i : ennen)
        if (TVakriBaseClass* o = EtsiOlio(static_cast<int32_t>(i))) FRastitetut->Add(o);
      if (FRastitetut->Count() != static_cast<int>(ennen.size())) return SuljeIlmoitus();
    }
    const std::vector<uint32_t> valitut = IndeksitBufferista(FValitutOliotBuffer);
    if (!valitut.empty() && FValitutOliot) {
      FValitutOliot->Clear();
      for (uint32_t i : valitut)
        if (TVakriBaseClass* o = EtsiOlio(static_cast<int32_t>(i))) FValitutOliot->Add(o);
      // The change may have altered what the order is based on, so the refilled list is sorted
      // anew.
      FValitutOliot->SortAgain();
      if (FValitutOliot->Count() != static_cast<int>(valitut.size())) return SuljeIlmoitus();
    }
    if (!FTulostettavatJaksotBuffer.empty()) {
      FTulostettavatJaksot->Clear();
      for (int32_t i : FTulostettavatJaksotBuffer) {
        if (i == 0) {
          FTulostettavatJaksot->Add(nullptr);
        } else if (TVakriBaseClass* j = FKoulu->FindOlio(static_cast<uint32_t>(i), vakrityyppi::Jakso)) {
          FTulostettavatJaksot->Add(j);
        }
      }
      if (FTulostettavatJaksot->Count() != static_cast<int>(FTulostettavatJaksotBuffer.size())) return SuljeIlmoitus();
    }
    if (!FTulJaksotBuffer.empty()) {
      FTulJaksot->Clear();
      for (const auto& [j, idx] : FTulJaksotBuffer) {
        if (idx == 0)
          FTulJaksot->Add(j);
        else if (TVakriBaseClass* o = FKoulu->FindOlio(idx, vakrityyppi::Jakso))
          FTulJaksot->Add(o);
      }
      if (FTulJaksot->Count() != static_cast<int>(FTulJaksotBuffer.size())) return SuljeIlmoitus();
    }
    // The system and the current period may be missing from the lists above, so their continued
    // existence is tested separately; an index of 0 means there was none.
    if ((FJaksoJarjIdx && !FKoulu->FindOlio(FJaksoJarjIdx, vakrityyppi::JaksoJarj)) ||
        (FTulJaksoIdx && !FKoulu->FindOlio(FTulJaksoIdx, vakrityyppi::Jakso)))
      return SuljeIlmoitus();
  }
  FBeforeChangeDone = false;
  // In update mode NaytaValintaLomake skips the dialog, LueValintaLomake keeps the report's
  // orientation and TulostaSivu does not treat the preview as modal.
  FTaulu->SetUpdateMode(true);
  try {
    Tulosta();
  } catch (...) {
    // The mode must be lowered on failure too, or the next run would take itself for an update and
    // pass over the dialog.
    if (FTaulu) FTaulu->SetUpdateMode(false);
    throw;
  }
  if (FTaulu) FTaulu->SetUpdateMode(false);
}

namespace {

// One registry query of the print dialog: the views' filter over the
// objects of one kind, found by their cards in one register.
class TVakriTulostusSelkarHaku : public TTulostusSelkarHaku {
 public:
  // A query is bound to one register and one object type for its whole life.
  TVakriTulostusSelkarHaku(TKanta* Kanta, int32_t Tyyppi) {
    FHaku.SetSelkarKanta(Kanta);
    FHaku.SetHakuTyyppi(Tyyppi);
  }
  QString SelkarHaku() const override { return FHaku.SelkarHaku(); }
  void TyhjaaTarkistettavat() override { FHaku.SetTarkistettavat(nullptr); }
  void Hae() override { FHaku.Hae(); }
  void Clear() override { FHaku.Clear(); }
  // The leading :: calls the free function; without it the name would find this method instead.
  void AsetaHakuLabel(TLabel* Label) override {
    ::AsetaHakuLabel(Label, FHaku.SelkarHakuAsText(), FHaku.SelkarHakuTarkenne(), true);
  }
  // An empty query accepts everything, so no search need have been run. With a query set, only
  // objects found by the latest Hae pass, and SuodataOliot drops the rest.
  bool Hyvaksyy(TObject* Olio) const override { return FHaku.SelkarHaku().isEmpty() || FHaku.FindOlio(Olio); }

 private:
  TVakriSelkarHaku FHaku;
};

}  // namespace

// Index picks a row of the table below, so the order of the rows is part of the contract with the
// caller. Courses and groups share one register and differ only in type: 5 looks for courses and 6
// for groups. Null is returned for an index outside the table, without a connection or when the
// register is not found.
std::unique_ptr<TTulostusSelkarHaku> TVakriTulostusPalvelut::LuoSelkarHaku(int Index) {
  struct TRekisteri {
    const char* Nimi;
    int32_t Tyyppi;
  };
  static constexpr TRekisteri rekisterit[] = {{"OptHenk", vakrityyppi::Opettaja},
                                              {"HneHenk", vakrityyppi::Huone},
                                              {"henkilokunta", vakrityyppi::Henkilokunta},
                                              {"kalusto", vakrityyppi::MuuResurssi},
                                              {"OppHenk", vakrityyppi::Oppilas},
                                              {"Kurssit", vakrityyppi::Kurssi},
                                              {"Kurssit", vakrityyppi::Ryhma}};
  if (Index < 0 || Index >= static_cast<int>(std::size(rekisterit)) || !SelkarTalk()) return nullptr;
  TClientKannat* kannat = SelkarRekisterit();
  TKanta* kanta = kannat ? kannat->FindRekByName(QString::fromLatin1(rekisterit[Index].Nimi)) : nullptr;
  if (!kanta) return nullptr;
  return std::make_unique<TVakriTulostusSelkarHaku>(kanta, rekisterit[Index].Tyyppi);
}

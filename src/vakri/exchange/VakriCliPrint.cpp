/*
 * Sets up the billing-identifier and work-plan printouts with fixed settings, computes one
 * teacher's hours without showing a printout, and prints the selected rows of a list grid. The
 * transfer classes let their base class read the settings and then overwrite some of them. The
 * per-teacher class reads its settings once and after that replaces its calculator and rows on
 * each call. The grid printout works from a copy of the grid control: the ticked columns decide
 * which cells are made, and the change handlers carry the copy's selection across a change of the
 * model by object index.
 */
#include "vakri/exchange/VakriCliPrint.h"

#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTyypit.h"

TVakriLaskutunniteetSelkarseenTuloste::TVakriLaskutunniteetSelkarseenTuloste() {
  SetCaption(LocText(10211, QStringLiteral("Laskentatunnisteiden tuntijako")));
  SetTulosteTyyppi(ttVakriTunnisteSelkarseen);
  SetDefaultOrientation(vpoPortrait);
  SetHeaderHeightValue(2300);
  SetKoosteTuloste(true);
  SetTulArkistoEnabled(false);
  SetUseCustomJaksoJarj(true);
}

void TVakriLaskutunniteetSelkarseenTuloste::AsetaSiirronValinnat() {
  FMuutKoulut = true;
  SetTulostaTyosuhde(true);
  FTulostaJaksotettu = true;
  FTulostaSijoitettu = true;
  FTulostaKontakti = true;
}

void TVakriLaskutunniteetSelkarseenTuloste::LueValintaLomake() {
  TVakriLaskutunnisteetTuloste::LueValintaLomake();
  // Must follow the base reading, which would otherwise overwrite these switches.
  AsetaSiirronValinnat();
}

void TVakriLaskutunniteetSelkarseenTuloste::TaytaTulostettavat() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  f->Clear();
  f->Lista->Items()->Add(LocText(88, QStringLiteral("Tuloste")));
  f->Lista->SetChecked(0, true);
}

void TVakriLaskutunniteetSelkarseenTuloste::LueRastitetut() {
  Rastitetut()->Clear();
  // Objects that are not model objects are skipped. Each accepted object sets the shown type
  // again, so with mixed types the last one decides.
  for (int i = 0; i < ValitutOliot()->Count(); ++i)
    if (auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(ValitutOliot()->Items(i)))) {
      Rastitetut()->Add(o);
      SetNaytettavaTyyppi(o->Tyyppi());
    }
  TVakriCustomTuloste::AlustaValintaLomake();
}

TVakriLaskutunniteetSelkarseenSiirto::TVakriLaskutunniteetSelkarseenSiirto()
    : FTyomaaraRivit(std::make_unique<TSafeTList>()) {
  SetTulostusKohde(TulArkisto);
  SetUpdateEnabled(false);
}

// The list holds plain pointers, so the rows must be deleted while the list still exists.
TVakriLaskutunniteetSelkarseenSiirto::~TVakriLaskutunniteetSelkarseenSiirto() { Clear(); }

void TVakriLaskutunniteetSelkarseenSiirto::Clear() {
  for (int i = 0; i < FTyomaaraRivit->Count(); ++i) delete static_cast<TKetjuTulostusRivi*>(FTyomaaraRivit->Items(i));
  FTyomaaraRivit->Clear();
  FTyomaaraJako.reset();
}

// The results stay valid until the next Hae or Clear, so a caller must not keep row pointers
// across calls. The settings are read on the first call only and then serve every later teacher.
void TVakriLaskutunniteetSelkarseenSiirto::Hae(TOpettaja* Opettaja) {
  Clear();
  if (!FInitDone) {
    // The same settings reading as the preview's: without a dialog it
    // takes the work-plan date as the query date and keeps only lessons
    // counted in the workload; then the periods of the report's system.
    LueValintaLomake();
    AlustaJaksot();
    FInitDone = true;
  }
  // With a null teacher the earlier results are already gone: the row list is empty and the
  // calculator null.
  if (!Opettaja) return;
  TulOliot()->Clear();
  TulOliot()->Add(Opettaja);
  // Set after the settings reading and before the calculation, and again for each teacher, so
  // these values hold whatever was read.
  FYhtVetoKP = true;
  FYhtVetoKT = false;
  FYhtVetoST = false;
  FYhtVetoTA = Koulu() && Koulu()->IsTALajitToimintoKaytossa();
  std::vector<std::unique_ptr<TKetjuTulostusRivi>> rivit;
  FTyomaaraJako = LaskeLaskutunnisteTunnit(Opettaja, &rivit);
  // Ownership passes from the unique pointers to the plain list here; from now on Clear deletes
  // the rows.
  for (auto& r : rivit) FTyomaaraRivit->Add(r.release());
}

TVakriTyosuunnitelmaSelkarseenTuloste::TVakriTyosuunnitelmaSelkarseenTuloste() { SetUseCustomJaksoJarj(true); }

void TVakriTyosuunnitelmaSelkarseenTuloste::LueValintaLomake() {
  TVakriTyosuunnitelmaTuloste::LueValintaLomake();
  FMuutKoulut = true;
}

TVakriTyomaaratSelkarseenTuloste::TVakriTyomaaratSelkarseenTuloste() {
  SetCaption(LocText(11469, QStringLiteral("Opettajan työmäärät")));
}

// ---------------------------------------------------------------------------
// A list grid's selected rows

namespace {

// Red is in the lowest byte: 204 + 235 * 256 + 255 * 65536 = 16772044.
constexpr TVirtualColor PerustiedotVarjo = 16772044;  // red 204, green 235, blue 255
// Prefix of a cell text that carries a background colour: the marker, a decimal colour number, a
// space and the visible text.
const QString VariMerkki = QStringLiteral("###Color###");

// Null for a null item and for an object that is not a model object; callers use this to tell the
// two kinds of row apart.
TVakriBaseClass* MalliOlio(void* Item) { return dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(Item)); }

}  // namespace

TVakriPerustiedotTuloste::TVakriPerustiedotTuloste() {
  SetCaption(LocText(102, QStringLiteral("Perustiedot")));
  SetTunniste("perustiedot");
  SetTulosteTyyppi(ttVakriPerustieto);
  SetGrid(nullptr);
  // The rows keep the order in which they are given.
  OmatValitutOliot()->SetOnSortCompare(nullptr);
}

TVakriPerustiedotTuloste::~TVakriPerustiedotTuloste() = default;

// The copy takes the school from this printout, so SetKoulu has to be called first.
void TVakriPerustiedotTuloste::SetRyhCtrl(const TCustomRyhCtrl* Ctrl) {
  FCtrl.reset();
  if (Ctrl) FCtrl = Ctrl->Kopio();
  if (FCtrl) FCtrl->SetKoulu(Koulu());
}

void TVakriPerustiedotTuloste::TaytaTulostettavat() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!FCtrl || !f) return;
  QStringList otsikot;
  for (int i = 0; i < FCtrl->SarakeCount(); ++i) otsikot << FCtrl->Sarake(i)->Caption();
  QStringList nyt;
  for (int i = 0; i < f->Lista->Count(); ++i) nyt << f->Lista->Items()->Strings(i);
  // Unchanged captions in the same order keep the user's ticks. Any difference, even one renamed
  // column, rebuilds the list with everything ticked.
  if (nyt == otsikot) return;
  f->Clear();
  for (const QString& o : otsikot) f->Lista->Items()->Add(o);
  for (int i = 0; i < f->Lista->Count(); ++i) f->Lista->SetChecked(i, true);
  f->OtsikkoTxt->SetText(Caption());
}

// Type 0 means undecided. The first call then looks for a ticked hours column and takes the type
// of the first row, or -1 when either is lacking; since the type is stored, later calls skip the
// search and go straight to the switch.
bool TVakriPerustiedotTuloste::TyomaaratHakuTarpeen() {
  if (TulostettavaTyyppi() == 0) {
    bool tuntiSarake = false;
    for (int i = 0; FCtrl && i < FCtrl->SarakeCount() && !tuntiSarake; ++i)
      tuntiSarake = i < static_cast<int>(Tulostettavat().size()) && Tulostettavat()[static_cast<size_t>(i)] &&
                    dynamic_cast<TCustomTuntimaaraSarake*>(FCtrl->Sarake(i));
    TVakriBaseClass* eka = ValitutOliot()->Count() > 0 ? MalliOlio(ValitutOliot()->Items(0)) : nullptr;
    SetTulostettavaTyyppi(tuntiSarake && eka ? eka->Tyyppi() : -1);
  }
  switch (TulostettavaTyyppi()) {
    case vakrityyppi::Opettaja:
    case vakrityyppi::Huone:
    case vakrityyppi::MuuResurssi:
    case vakrityyppi::Henkilokunta:
    case vakrityyppi::Luokka:
    case vakrityyppi::TALaji:
      return true;
    default:
      return false;
  }
}

void TVakriPerustiedotTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!FCtrl || !g) return;
  if (TyomaaratHakuTarpeen()) PaivitaTyomaaratHaku(ValitutOliot());
  const int rivit = ValitutOliot()->Count();
  g->SetColCount(FCtrl->SarakeCount());
  for (int i = 0; i < FCtrl->SarakeCount(); ++i) {
    // An unticked column keeps its index but gets no cells: with the second of three unticked,
    // cells are made in columns 0 and 2. A column beyond the end of the tick list counts as
    // unticked.
    if (i >= static_cast<int>(Tulostettavat().size()) || !Tulostettavat()[static_cast<size_t>(i)]) continue;
    TRyhSarake* s = FCtrl->Sarake(i);
    TTulostusCell* otsikko = g->CreateCell(0, i, 0);
    otsikko->SetText(s->Caption() + QStringLiteral(" "));
    otsikko->SetBorderBits(4);
    RajoitaSarakeLeveys(otsikko, 10000);
    for (int j = 0; j < rivit; ++j) {
      QString teksti = s->PrintText(static_cast<TObject*>(ValitutOliot()->Items(j)));
      TTulostusCell* c = g->CreateCell(j + 1, i, 0);
      // For example "###Color###255 Abc" gives background 255 and the text "Abc". Without a space
      // the whole remainder is read as the number and the cell is left empty. An unreadable number
      // or -1 sets no background, but the marker is still removed and the borders are drawn.
      if (teksti.startsWith(VariMerkki)) {
        teksti.remove(0, VariMerkki.size());
        const qsizetype vali = teksti.indexOf(QLatin1Char(' '));
        bool ok = false;
        const int vari = teksti.left(vali < 0 ? teksti.size() : vali).toInt(&ok);
        teksti = vali < 0 ? QString() : teksti.mid(vali + 1);
        if (ok && vari != -1) c->SetBackColor(static_cast<TVirtualColor>(vari));
        c->SetBorderBits(15);
      } else {
        // Shading starts from the first data row and takes every second one; cells with a colour
        // marker never get it.
        if (Varjosta() && j % 2 == 0) c->SetBackColor(PerustiedotVarjo);
        if (j == rivit - 1 && rivit >= 2) c->SetBorderBits(4);
      }
      c->SetText(teksti + QStringLiteral(" "));
      RajoitaSarakeLeveys(c, 10000);
    }
  }
}

void TVakriPerustiedotTuloste::TulostaAlatunniste() {
  TTulostusGrid* f = Taulu() ? Taulu()->FooterGrid() : nullptr;
  TTulostusGrid* g = MainGrid();
  if (!f || !g) return;
  f->SetColCount(1);
  f->SetLastColToGridWidth(true);
  // The row count includes the heading, so the total appears from two data rows on: 3 rows print
  // the number 2, while a single data row prints no total.
  if (g->RowCount() > 2) {
    TTulostusCell* c = f->CreateCell(0, 0, 0);
    c->SetText(Format(LocText(2869, QStringLiteral("Yhteensä: %d")), {g->RowCount() - 1}));
    c->SetBold(true);
  }
}

void TVakriPerustiedotTuloste::HandleBeforeChange(TObject* Sender) {
  // Indexes are stored instead of pointers because the change may free the objects. Index 0 stands
  // for no selected object, and the buffer is emptied first so that successive changes do not add
  // up.
  if (Taulu() && Taulu()->Printed() && FCtrl) {
    TVakriBaseClass* ali = dynamic_cast<TVakriBaseClass*>(FCtrl->SelectedAliOlio());
    FSelectedAliOlioIdx = ali ? ali->Idx() : 0;
    FCheckListaTemp.clear();
    for (int i = 0; i < FCtrl->CheckLista()->Count(); ++i)
      if (TVakriBaseClass* o = MalliOlio(FCtrl->CheckLista()->Items(i)))
        FCheckListaTemp += IntToRaw(static_cast<int32_t>(o->Idx()));
  }
  TVakriPerusListaTuloste::HandleBeforeChange(Sender);
}

void TVakriPerustiedotTuloste::HandleAfterChange(TObject* Sender) {
  if (Taulu() && Taulu()->Printed()) {
    // The selected object has disappeared from the school, so the preview is closed and the base
    // handler is not run.
    if (FCtrl && FSelectedAliOlioIdx != 0 && Koulu() && !Koulu()->FindOlio(FSelectedAliOlioIdx, 0)) {
      FSelectedAliOlioIdx = 0;
      // The copy must not point at the freed object while the preview closes.
      FCtrl->SetSelectedAliOlio(nullptr);
      SuljeIlmoitus();
      return;
    }
    // An empty buffer is not written back, which leaves the copy's check list as it is.
    if (FCtrl && !FCheckListaTemp.isEmpty()) FCtrl->SetCheckListaBuffer(FCheckListaTemp);
  }
  TVakriPerusListaTuloste::HandleAfterChange(Sender);
}

void TulostaPerustiedot(TCustomRyhCtrl* Ctrl) {
  if (!Ctrl || !Ctrl->Koulu() || Ctrl->ValitutOliot()->Count() == 0) return;
  auto* r = new TVakriPerustiedotTuloste();
  r->SetKoulu(Ctrl->Koulu());
  r->SetKutsuForm(Ctrl->OwnerForm());
  bool mallinOliot = true;
  for (int i = 0; i < Ctrl->ValitutOliot()->Count(); ++i) {
    r->ValitutOliot()->Add(Ctrl->ValitutOliot()->Items(i));
    // One row that is not a model object is enough to turn this false for the whole printout,
    // though every row is still added.
    mallinOliot = mallinOliot && MalliOlio(Ctrl->ValitutOliot()->Items(i));
  }
  // Rows that are not objects of the school (lesson chains) may be rebuilt
  // by their window at any change: such a preview is not laid out again.
  if (!mallinOliot) r->SetUpdateEnabled(false);
  r->SetRyhCtrl(Ctrl);
  r->SetCaption(LocText(3274, QStringLiteral("Perustietotuloste")));
  r->Tulosta();
}

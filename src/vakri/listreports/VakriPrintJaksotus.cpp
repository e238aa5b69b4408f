/*
 * Builds the period-distribution report: one row per bar chain, one column per period, then
 * information columns, sum rows and footer tables. For each page TulostaRunko collects the
 * periods, KeraaJaksotusKetjut turns bars into merged chains, and TulostaJaksotusRivi prints them
 * and feeds the sums as it goes. KetjunArvo both computes a cell's amount and adds it to FSummat,
 * so the number and kind of calls to it matter. Gathering also sets the FTul flags that decide
 * which information columns exist, so it has to finish before columns are reserved.
 * TulostaAlatunniste prints last, from totals the rows left behind, and clears the tables it
 * prints. The small classes at the end reuse all of this and mainly choose the kind of object and
 * fill the selection list.
 */
#include "vakri/listreports/VakriPrintJaksotus.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

// The pale colour is the background of shaded odd rows and of the grand total row; the grey one is
// the text colour of chains not valid on the query date.
constexpr TVirtualColor JaksotusVaalea = 16772044;
constexpr TVirtualColor JaksotusHarmaa = 10855845;

// A missing page or box reads as unticked. With VaadiEnabled a box that is ticked but disabled
// also counts as off; the option writers leave it out, so a tick in a disabled box is still saved.
bool JaksotusRastittu(TTulostusVakriSivu* s, const char* Nimi, bool VaadiEnabled = false) {
  if (!s) return false;
  TCheckBox* c = s->Chk(QString::fromLatin1(Nimi));
  return c && c->Checked() && (!VaadiEnabled || c->Enabled());
}

// A box that the page does not have is passed over, so one set of stored options can be loaded
// into dialogs with different controls.
void JaksotusAsetaRasti(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (!s) return;
  if (TCheckBox* c = s->Chk(QString::fromLatin1(Nimi))) c->SetChecked(Arvo);
}

// A period with a computed length of zero is an exam week. The no-period entry is nil and is not
// one, so its amounts stay in the totals.
bool JaksotusKoeViikko(const TJakso* j) { return j && MurtoIsZero(j->LaskennallinenPituus()); }

// Nil gives 0, so the no-period entry carries no weight in the averages that divide by period
// length.
double JaksotusPituus(const TJakso* j) { return j ? MurtoToFloat(j->LaskennallinenPituus()) : 0; }

// Keep this list in step with the switch in JaksotusRyhmanKautta: a kind named here without a case
// there would get nil for each bar and so own none.
bool JaksotusRyhmanKauttaLaji(uint8_t Tyyppi) {
  return Tyyppi == vakrityyppi::Ryhma || Tyyppi == vakrityyppi::MuuTehtava || Tyyppi == vakrityyppi::Kurssi ||
         Tyyppi == vakrityyppi::Projekti;
}

// The one object a bar can belong to for objects of the kind that take
// their bars through the group; nil for the kinds that do not. Teaching
// groups of a course or project come in as the course's groups.
const TVakriBaseClass* JaksotusRyhmanKautta(TPalkki* p, uint8_t Tyyppi) {
  switch (Tyyppi) {
    case vakrityyppi::Ryhma:
    case vakrityyppi::MuuTehtava: return p->Ryhma();
    case vakrityyppi::Kurssi: return p->Ryhma() ? p->Ryhma()->Kurssi() : nullptr;
    case vakrityyppi::Projekti: return p->Ryhma() ? p->Ryhma()->Projekti() : nullptr;
    default: return nullptr;
  }
}

// Tells whether a bar belongs to an object when the candidates were not queried for that object.
// Kinds reached through the group are settled by comparing pointers; the rest ask the bar itself.
bool JaksotusPalkkiKuuluu(TPalkki* p, TVakriBaseClass* Olio) {
  if (JaksotusRyhmanKauttaLaji(Olio->Tyyppi())) return JaksotusRyhmanKautta(p, Olio->Tyyppi()) == Olio;
  switch (Olio->Tyyppi()) {
    case vakrityyppi::SijoitusTyyppi: return p->SijoitusTyyppi(nullptr, false) == Olio;
    // A class takes part through its students or a group naming it, as its
    // own query finds; a virtual placement through its linked bar.
    case vakrityyppi::Luokka:
      // A virtual bar with no linked bar is asked directly.
      return (p->Tyyppi() == vakrityyppi::VirtuaaliPalkki && p->VirtualLink ? p->VirtualLink : p)
          ->RyhmaExists(static_cast<TRyhma*>(Olio), {KokoPalkki}, thVakriUser);
    // A student takes part through the group, or the bar's own attendance list.
    case vakrityyppi::Oppilas: return p->OppilasExists(Olio, true, thVakriUser, true);
    default: return p->ResurssiExists(Olio, true, thVakriUser);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Period-distribution base

namespace {

// Two columns, the amount in the report's kind and weekly hours as decimals.
std::unique_ptr<TCustomSummaLaskija> JaksotusLaskija(int Nro, const char* Otsikko, TCustomSummaColumn* Yht,
                                                     TCustomSummaColumn* Vvt) {
  // The column order is a contract with TulostaJaksotusRivi, which adds the row total to column 0
  // and the weekly hours to column 1. Column 1 is fixed to decimals here, while TulostaAlatunniste
  // sets the mode of column 0 from the dialog's choices at print time.
  auto l = std::make_unique<TCustomSummaLaskija>();
  l->SetCaption(LocText(Nro, QString::fromUtf8(Otsikko)));
  l->CreateColumn(Yht, LocText(24, QStringLiteral("Yhteensä")), -1);
  l->CreateColumn(Vvt, LocText(3067, QStringLiteral("Vvt")), -1);
  Vvt->SetTulostusMoodi(TTulostusMoodi::tmDesimal);
  l->SetTulostaProsentit(true);
  return l;
}

}  // namespace

TVakriCustomJaksotusTuloste::TVakriCustomJaksotusTuloste() {
  SetOlioitaPaperille(1);
  SetHeaderHeightValue(1900);
  SetHakuPvmKaytossa(true);
  FKTSummaLaskija = JaksotusLaskija(148, "Kurssityypit", new TKurssiTyyppiSummaColumn, new TKurssiTyyppiDesimalSummaColumn);
  FSTSummaLaskija = JaksotusLaskija(190, "Sijoitustyypit", new TSijTyyppiSummaColumn, new TSijTyyppiDesimalSummaColumn);
  FKPSummaLaskija =
      JaksotusLaskija(2857, "Tunnisteet", new TLaskuTunnisteSummaColumn, new TLaskuTunnisteDesimalSummaColumn);
  FKPSummaLaskija->SetHuomioiTyhjat(true);
  FTASummaLaskija = JaksotusLaskija(10962, "Työaikalajit", new TTALajiSummaColumn, new TTALajiDesimalSummaColumn);
  // Rows carry the school's own default category name (TPalkki::TALaji);
  // a nameless row is left only when the school has none, i.e. this text.
  FTASummaLaskija->SetDefaultName(LocText(10964, QStringLiteral("Opetus ja ohjaus")));
  // The lambda reads FTulOlio when it is called, not when it is set, so the calculators get
  // whichever object is current at that moment.
  auto olio = [this](TObject*) { return FTulOlio; };
  FKPSummaLaskija->OnGetTulostettava = olio;
  FTASummaLaskija->OnGetTulostettava = olio;
}

TVakriCustomJaksotusTuloste::~TVakriCustomJaksotusTuloste() = default;

// Orders chains by a cascade of keys where the first difference decides: school, teaching before
// other work, category, classes, lead number, caption, working-time mode, and classes again as the
// last tie-breaker. Several keys apply only when their option is on, so a list sorted before such
// an option changes has to be sorted again. TulostaOmatKetjut and the grouping by school in
// TulostaRunko rely on the first two keys.
int TVakriCustomJaksotusTuloste::VertaaKetjuja(TPalkkiKetju* A, TPalkkiKetju* B) {
  // Case is ignored and the result is reduced to -1, 0 or 1.
  auto tekstit = [](const QString& a, const QString& b) {
    const int t = a.toLower().compare(b.toLower());
    return t < 0 ? -1 : (t > 0 ? 1 : 0);
  };
  // A chain without a school compares as an empty name and so comes before the named schools.
  auto koulu = [](TPalkkiKetju* K) { return K->Koulu() ? K->Koulu()->Kuvaus() : QString(); };
  // Each school's chains together, teaching first.
  if (const int t = tekstit(koulu(A), koulu(B))) return t;
  const bool a = A->IsOpetusta(), b = B->IsOpetusta();
  if (a != b) return a ? -1 : 1;
  // The category counts as a key also when it is wanted only in the footer table.
  if (FTulostaTA || FYhtVetoTA)
    if (const int t = tekstit(A->TALajiCaption(), B->TALajiCaption())) return t;
  const QString erotin = QStringLiteral("/");
  if (FJarjestaLuokittain)
    if (const int t = tekstit(A->LkCaption(true, erotin), B->LkCaption(true, erotin))) return t;
  if (FSortByJohtonumero) {
    // Numbers compare as integers, so 12 comes before 100. A chain whose lead number is empty or
    // not a plain number gets the largest 32-bit value and goes after the numbered ones.
    auto numero = [](TPalkkiKetju* K) {
      bool ok = false;
      // The number alone: a separator would leave no number to read.
      const int n = K->KetjunJohtonumero(QString()).trimmed().toInt(&ok);
      return ok ? n : 2147483647;
    };
    const int x = numero(A), y = numero(B);
    if (x != y) return x < y ? -1 : 1;
  }
  if (const int t = tekstit(A->Caption(true, FSortByJohtonumero, false), B->Caption(true, FSortByJohtonumero, false)))
    return t;
  if (Koulu() && Koulu()->IsTAMoodiSeurantaKaytossa()) {
    const int32_t x = A->TAMoodi(), y = B->TAMoodi();
    if (x != y) return x < y ? -1 : 1;
  }
  return tekstit(A->LkCaption(true, erotin), B->LkCaption(true, erotin));
}

// The positions written here have to match those in LueOptiot, and derived reports must choose
// others for their own flags. Without a dialog page only the inherited options are written.
void TVakriCustomJaksotusTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  KirjoitaOptioLippu(Options, 24, JaksotusRastittu(s, "VakriJaksotus_MuutKoulut"));
  KirjoitaOptioLippu(Options, 26, JaksotusRastittu(s, "VakriJaksotus_VainHuomioitavat"));
  KirjoitaOptioLippu(Options, 86, JaksotusRastittu(s, "VakriJaksotus_VainSijoitetut"));
  KirjoitaOptioLippu(Options, 124, JaksotusRastittu(s, "VakriJaksotus_TulostaDesimaalina"));
  TComboBox* k = s->Combo(QStringLiteral("VakriYleiset_TulostaKesto"));
  // A combo box without a selection has index -1, which is stored as 0.
  KirjoitaOptioNumero(Options, 47, k ? std::max(0, k->ItemIndex()) : 0);
  KirjoitaOptioNumero(Options, 48, TulostettavatTunnit());
}

void TVakriCustomJaksotusTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  JaksotusAsetaRasti(s, "VakriJaksotus_MuutKoulut", LueOptioLippu(Options, 24, false));
  JaksotusAsetaRasti(s, "VakriJaksotus_VainHuomioitavat", LueOptioLippu(Options, 26, false));
  JaksotusAsetaRasti(s, "VakriJaksotus_VainSijoitetut", LueOptioLippu(Options, 86, false));
  JaksotusAsetaRasti(s, "VakriJaksotus_TulostaDesimaalina", LueOptioLippu(Options, 124, false));
  if (TComboBox* k = s->Combo(QStringLiteral("VakriYleiset_TulostaKesto"))) {
    // A stored index is checked against the present list: 7 with six items, or a negative number,
    // selects the first item.
    const int i = LueOptioNumero(Options, 47, 0);
    k->SetItemIndex(i >= 0 && i < k->Items()->Count() ? i : 0);
  }
  AsetaTulostettavatTunnit(LueOptioNumero(Options, 48, 0));
}

// Enables boxes according to the kind of object being printed. LueValintaLomake reads several of
// them with the enabled check, so disabling a box here also switches its feature off without
// losing the tick.
void TVakriCustomJaksotusTuloste::AlustaValintaLomake() {
  TVakriPerusTaulukkoTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  const int t = TulostettavaTyyppi();
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriTuntimaarat_TALajit"))) c->SetEnabled(t == vakrityyppi::Opettaja);
  // Rows per teacher need the teacher column, so this box follows a teacher box that is both
  // ticked and enabled.
  TCheckBox* opet = s->Chk(QStringLiteral("VakriJaksotus_Opettajat"));
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriJaksotus_Opettajakohtainen")))
    c->SetEnabled(opet && opet->Checked() && opet->Enabled());
  // These kinds cannot ask for rows from other schools, which LisaaToistenKoulujenKetjut finds
  // through a resource shared between schools.
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriJaksotus_MuutKoulut")))
    c->SetEnabled(!(t == vakrityyppi::Ryhma || t == vakrityyppi::SijoitusTyyppi || t == vakrityyppi::MuuTehtava ||
                    t == vakrityyppi::Projekti || t == vakrityyppi::Kurssi));
  // Copies the enabled state of the category box, and therefore has to come after that state is
  // set at the top of this method.
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriYhteenveto_Talajit"))) {
    TCheckBox* ta = s->Chk(QStringLiteral("VakriTuntimaarat_TALajit"));
    c->SetEnabled(ta && ta->Enabled());
  }
}

// Copies the dialog's choices into fields. The flags about found content are cleared before the
// page is checked, so they start out false even without a dialog; gathering the chains turns them
// on again.
void TVakriCustomJaksotusTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  FTulKT = FTulST = FTulKP = FTulJN = FTulPvm = false;
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  FTulostaMuutKoulut = JaksotusRastittu(s, "VakriJaksotus_MuutKoulut", true);
  FTulostaVainHuomioitavat = JaksotusRastittu(s, "VakriJaksotus_VainHuomioitavat");
  FTulostaVainSijoitukset = JaksotusRastittu(s, "VakriJaksotus_VainSijoitetut");
  FTulostaDesimaalina = JaksotusRastittu(s, "VakriJaksotus_TulostaDesimaalina");
  // If the dialog has no such field, the earlier number of hours per day stays in force.
  if (TEdit* e = s->Edit(QStringLiteral("VakriJaksotus_TuntejaPaivassa"))) FTuntejaPaivassa = LueTuntejaPaivassa(e->Text());
  // The box lists weekly hours, teaching lessons, study weeks, teaching
  // hours, working hours and teaching days.
  static const TTulostaKesto Kestot[] = {TTulostaKesto::Vvt,      TTulostaKesto::OpTuokio,  TTulostaKesto::Ov,
                                         TTulostaKesto::OpTunnit, TTulostaKesto::TyoTunnit, TTulostaKesto::OpPaivat};
  if (TComboBox* k = s->Combo(QStringLiteral("VakriYleiset_TulostaKesto"))) {
    const int i = k->ItemIndex();
    // The index maps straight into the table, so 2 means study weeks. With nothing selected the
    // earlier choice is kept.
    if (i >= 0 && i < 6) FTulostaKestoksi = Kestot[i];
  }
  FYhtVetoKP = JaksotusRastittu(s, "VakriYhteenveto_Tunnisteet", true);
  FYhtVetoKT = JaksotusRastittu(s, "VakriYhteenveto_KTyypit", true);
  FYhtVetoST = JaksotusRastittu(s, "VakriYhteenveto_STyypit", true);
  // Hidden for a school without categories, the box switches nothing on.
  FYhtVetoTA = JaksotusRastittu(s, "VakriYhteenveto_Talajit", true) && s->Chk(QStringLiteral("VakriYhteenveto_Talajit"))->Visible();
  FYhtVetoTM = JaksotusRastittu(s, "VakriYhteenveto_Tuntimaarat", true);
}

// Adds the name of the printed quantity to the right side of the header. A quantity outside the
// six listed gets no label.
void TVakriCustomJaksotusTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  QString teksti;
  switch (FTulostaKestoksi) {
    case TTulostaKesto::Vvt: teksti = LocText(4813, QStringLiteral("Viikkotunnit")); break;
    case TTulostaKesto::Ov: teksti = LocText(224, QStringLiteral("Opintoviikot")); break;
    case TTulostaKesto::OpTuokio: teksti = LocText(4812, QStringLiteral("Opetustuokiot")); break;
    case TTulostaKesto::OpTunnit: teksti = LocText(4811, QStringLiteral("Tuntimäärät")); break;
    case TTulostaKesto::TyoTunnit: teksti = LocText(8124, QStringLiteral("Opettajien työmäärät")); break;
    case TTulostaKesto::OpPaivat: teksti = LocText(8816, QStringLiteral("Opetuspäivät")); break;
    default: return;
  }
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  // Reuses the cell if it is already there, so the position is not filled twice.
  TTulostusCell* c = h->FindCell(2, 1, 0);
  if (!c) c = h->CreateCell(2, 1, 0);
  c->SetText(teksti);
  c->Font()->SetSize(9);
  c->SetHorizAlign(haRight);
  c->SetVertAlign(vaBottom);
}

// Prepares one page: periods, column count and empty sums. With five periods FSarLkm is 6, the
// last being the total column, and FSummat has 7 places with the all-periods sum at index 5. With
// one period there is no total column, but FSummat still has index 1 for that sum. Derived reports
// call this first and then let FSarLkm grow past the period columns, so it no longer tells the
// size of FSummat.
void TVakriCustomJaksotusTuloste::TulostaRunko() {
  KeraaJaksot(FJaksot);
  FSarLkm = FJaksot.Count() + (FJaksot.Count() > 1 ? 1 : 0);
  FSummat.assign(static_cast<size_t>(FSarLkm + 1), 0.0);
  FTunnitYht = FTunnitSij = 0;
}

// Prints the footer tables from what the rows collected, so it has to run after TulostaRunko.
void TVakriCustomJaksotusTuloste::TulostaAlatunniste() {
  TTulostusGrid* g = Taulu() ? Taulu()->FooterGrid() : nullptr;
  if (!g) return;
  g->SetColCount(10);
  g->Column(0)->SetWidth(1000);
  g->Column(4)->SetWidth(1000);
  g->SetAutoWidth(true);
  // Hours and work amounts are held in minutes and can be shown as decimals or as hours and
  // minutes; the other quantities are plain numbers.
  const bool tunnit = FTulostaKestoksi == TTulostaKesto::OpTunnit || FTulostaKestoksi == TTulostaKesto::TyoTunnit;
  const TTulostusMoodi m = tunnit ? (FTulostaDesimaalina ? TTulostusMoodi::tmMinutesInDesimal : TTulostusMoodi::tmMinutes)
                                  : TTulostusMoodi::tmDesimal;
  // Two tables side by side in bands; a band ends at its lowest table.
  int rivi = 0, sarake = 0, pohja = 0;
  TPrintSummaTulostaja t;
  t.SetGrid(g);
  t.SetVarjosta(Varjosta());
  // Prints one table and moves the position on. A table that prints nothing leaves the position
  // alone, so the next one takes its place instead of leaving a gap.
  auto tulosta = [&](TCustomSummaLaskija* l) {
    t.SetLaskija(l);
    if (!t.Tulosta(sarake, rivi)) return false;
    pohja = std::max(pohja, t.Row());
    if (sarake == 0) {
      sarake = 5;
    } else {
      // The right-hand table closes the band. If the left table ends at row 6 and the right one at
      // row 9, row 9 becomes a spacer of fixed height and the next band starts at row 10.
      if (pohja > 0) {
        TTulostusRow* r = g->FindRow(pohja);
        if (!r) {
          g->CreateCell(pohja, 0, 0);
          r = g->FindRow(pohja);
        }
        if (r) {
          r->SetAutoHeight(false);
          r->SetHeight(500);
        }
      }
      rivi = pohja + 1;
      sarake = 0;
    }
    return true;
  };
  // Average minutes per week over the periods' combined length: 7800 minutes over periods of 6 and
  // 7 give 7800 / 13 = 600. When the length is zero the divisor is 1, and the plain sum is shown.
  if (FYhtVetoTM && FTunnitYht > 0) {
    const double pituus = JaksojenPituus();
    const double jakaja = pituus > 0 ? pituus : 1;
    TSimpleSummaLaskija l;
    l.SetCaption(LocText(2861, QStringLiteral("Tuntimäärät")));
    l.SetTulostaYhteensa(false);
    l.SetTulostusMoodi(TTulostusMoodi::tmMinutes);
    l.GetColumn(0)->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
    l.Add(LocText(2860, QStringLiteral("sijoitettua viikossa (ka.)")), FTunnitSij / jakaja);
    l.Add(LocText(2859, QStringLiteral("viikossa (ka.)")), FTunnitYht / jakaja);
    tulosta(&l);
  }
  const std::pair<bool, TCustomSummaLaskija*> taulut[] = {{FYhtVetoTA, FTASummaLaskija.get()},
                                                          {FYhtVetoKP, FKPSummaLaskija.get()},
                                                          {FYhtVetoKT, FKTSummaLaskija.get()},
                                                          {FYhtVetoST, FSTSummaLaskija.get()}};
  for (const auto& [paalla, l] : taulut) {
    if (!paalla) continue;
    l->SetTulostusMoodi(m);
    l->GetColumn(0)->SetTulostusMoodi(m);
    l->Sort();
    tulosta(l);
    // Emptied even if nothing was printed, so amounts do not carry over to the next page. A table
    // that is switched off needs no clearing, since the rows do not add to it.
    l->Clear();
  }
}

// Returns the page's object when there is exactly one; none or several give an empty list. Reports
// that print many objects on a page override this with SivunOliot.
std::unique_ptr<TSafeTList> TVakriCustomJaksotusTuloste::TulostettavatOliot() {
  auto l = std::make_unique<TSafeTList>();
  if (TulOliot() && TulOliot()->Count() == 1) l->Add(TulOliot()->Items(0));
  return l;
}

// Puts every chosen object on one page. The full set moves to ApuTulOliot, where SivunOliot finds
// it, and TulOliot keeps just its first object.
bool TVakriCustomJaksotusTuloste::KaikkiSamalleSivulle() {
  SetOlioitaPaperille(0);
  // The class name in the call is needed: a virtual call would reach the derived SeuraavaSivu,
  // which calls this method, and the two would recurse without end.
  if (!TVakriCustomJaksotusTuloste::SeuraavaSivu() || !TulOliot()) return false;
  ApuTulOliot()->Clear();
  for (int i = 0; i < TulOliot()->Count(); ++i) ApuTulOliot()->Add(TulOliot()->Items(i));
  while (TulOliot()->Count() > 1) TulOliot()->Delete(TulOliot()->Count() - 1);
  SetTulostettavatLkm(1);
  SetTulostettavatKursori(1);
  return true;
}

std::unique_ptr<TSafeTList> TVakriCustomJaksotusTuloste::SivunOliot() const {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < ApuTulOliot()->Count(); ++i) l->Add(ApuTulOliot()->Items(i));
  return l;
}

// Applies two separate filters: only chains that count towards the scope, and no relief chains
// unless the report prints those too.
bool TVakriCustomJaksotusTuloste::KetjuKelpaa(TPalkkiKetju* Ketju) const {
  if (FTulostaVainHuomioitavat && !Ketju->LasketaanLaajuuksiin()) return false;
  return FTulostaMyosHuojennukset || !Ketju->LasketaanHuojennuksiin();
}

// Returns the days of all the periods in ascending order with each day once, so overlapping
// periods do not repeat a day. The no-period entry is nil and adds none.
TPvmArray TVakriCustomJaksotusTuloste::JaksojenPaivat() const {
  TPvmArray paivat;
  for (int i = 0; i < FJaksot.Count(); ++i)
    if (auto* j = static_cast<TJakso*>(FJaksot.Items(i))) paivat.insert(paivat.end(), j->Paivat().begin(), j->Paivat().end());
  std::sort(paivat.begin(), paivat.end());
  paivat.erase(std::unique(paivat.begin(), paivat.end()), paivat.end());
  return paivat;
}

// Collects the bars that can appear on the page, for the given targets or, when Kohteet is nil,
// for the whole school. Two sources are combined, and the set of bars already taken keeps one
// found in both from being listed twice, which would double its hours.
std::vector<TPalkki*> TVakriCustomJaksotusTuloste::JaksojenPalkit(TVakriKoulu* Koulu, TObject* Kohteet) {
  std::vector<TPalkki*> palkit;
  if (!Koulu) return palkit;
  std::unordered_set<const TPalkki*> mukana;
  auto lisaa = [&](TSafeTList& Lista) {
    for (int i = 0; i < Lista.Count(); ++i)
      if (auto* p = VakriOlioAs<TPalkki>(&Lista, i); mukana.insert(p).second) palkit.push_back(p);
  };
  // The unplaced bars of the periods, whole chains, and the placements on
  // the periods' days: a bar that is both is listed once.
  if (!FTulostaVainSijoitukset) {
    TSafeTList l;
    Koulu->GetRyhmiteltavat(Kohteet, &FJaksot, &l, false, true, true, true, false, TRyhmaHakuParams{KokoPalkki}, 0);
    lisaa(l);
  }
  // The queries list bars by checksum, and a checksum holds the file's id:
  // in the school's own order the bar that heads a merged chain, and so
  // the column its hours go to, is the same for every copy of a file.
  auto koulunJarjestys = [&palkit] {
    // Sorts and then moves the captured vector out, leaving it empty. Call this only as the
    // method's return value.
    std::sort(palkit.begin(), palkit.end(), [](const TPalkki* a, const TPalkki* b) { return a->Idx() < b->Idx(); });
    return std::move(palkit);
  };
  const TPvmArray paivat = JaksojenPaivat();
  // Without days there can be no placements to look for, so just the bars gathered above are
  // returned.
  if (paivat.empty()) return koulunJarjestys();
  if (Kohteet) {
    TSafeTList l;
    Koulu->GetSijoitukset(Kohteet, &l, paivat, 0, nullptr, false, nullptr, true, 0, thVakriUser);
    lisaa(l);
    return koulunJarjestys();
  }
  // Every placement on the days, as the query without a target takes them,
  // without adding the whole school's placements to a sorted list one by one.
  TSafeTList* kaikki = Koulu->Palkit();
  for (int i = 0; i < kaikki->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(kaikki, i);
    // Only the first bar of a chain is taken, since the chain brings in the rest. The insertion
    // into the set stands last in the condition, so that a bar is marked as taken only after it
    // has passed the other tests.
    if (!p->KetjuPrev && p->IsSijoitus() && p->Deleted() == dsAktiivinen && p->OsuuJaksolle(paivat, 0, nullptr) &&
        mukana.insert(p).second)
      palkit.push_back(p);
  }
  return koulunJarjestys();
}

// Turns an object's bars into chains, merges equal ones and adds the result to Ketjut. Without
// candidates the bars are queried for the object; with candidates each is tested for membership
// unless EhdokkaatKuuluvat says that is already settled. Chains are allocated here, and those
// added to Ketjut are the caller's to free. The FTul flags are only ever switched on, so they
// build up over several calls.
void TVakriCustomJaksotusTuloste::LisaaOlionKetjut(TVakriBaseClass* Olio, TSafeTList& Ketjut, bool ToisenKoulun,
                                                   const std::vector<TPalkki*>* Ehdokkaat, bool Jarjesta,
                                                   bool EhdokkaatKuuluvat) {
  TVakriKoulu* koulu = Olio ? Olio->Koulu() : nullptr;
  if (!koulu) return;
  Ketjut.SetOnSortCompare(
      [this](void* a, void* b) { return VertaaKetjuja(static_cast<TPalkkiKetju*>(a), static_cast<TPalkkiKetju*>(b)); });
  TSafeTList omat;
  std::unordered_map<uint32_t, TPalkkiKetju*> crc;
  // Without candidates the object's own bars of the report's periods; the
  // queries decide which bars are the object's.
  std::vector<TPalkki*> omatPalkit;
  if (!Ehdokkaat) omatPalkit = JaksojenPalkit(koulu, Olio);
  const std::vector<TPalkki*>& palkit = Ehdokkaat ? *Ehdokkaat : omatPalkit;
  const bool kuuluvat = !Ehdokkaat || EhdokkaatKuuluvat;
  const bool ta = FTulostaTA || FYhtVetoTA;
  for (TPalkki* p : palkit) {
    // A bar with a predecessor is the continuation of another chain and would otherwise start a
    // second row for the same work.
    if (p->KetjuPrev || (!kuuluvat && !JaksotusPalkkiKuuluu(p, Olio))) continue;
    if (!PalkkiTulostetaan(p)) continue;
    if (FTulostaVainSijoitukset && !p->IsSijoitus()) continue;
    // A virtual placement counts in its linked bar's period.
    TJakso* jakso = p->IsVirtSijoitus() ? p->VirtualLink->Jakso() : p->Jakso();
    // When the report is limited to the selected periods, a bar passes only if its period is among
    // the report's; one without a period needs the no-period entry in the list.
    if (TulostaVainValittuJjarj() && FJaksot.IndexOf(jakso) < 0) continue;
    auto* k = new TPalkkiKetju();
    k->SetLuokkaMuisti(FLuokkaMuisti);
    k->AddPalkki(p);
    k->SetNaytaJohtonumero(FTulostaJohtonumerot);
    // An attribute is switched on if either its column or its footer table wants it. All of these
    // are set before the checksum that decides merging is taken further down, and have to stay
    // ahead of it.
    k->HuomioiTALajit = ta;
    k->HuomioiTAMoodi = ta && koulu->IsTAMoodiSeurantaKaytossa();
    k->HuomioiSijoitusTyyppi = FTulostaST || FYhtVetoST;
    k->HuomioiKurssiTyyppi = FTulostaKT || FYhtVetoKT;
    k->HuomioiEriOpettajat = FOpettajaKohtaisetRivit;
    k->HuomioiEriResurssit = FResurssiKohtaisetRivit;
    k->HuomioiLaskuTunnisteet = FTulostaKP || FYhtVetoKP;
    k->HuomioiVoimassaolo = HakuPvmKaytossa() && HakuPvm() > 0;
    k->SetJakso(jakso);
    k->SetIsToisenKoulunKetju(ToisenKoulun);
    // The chain is arranged before it is filtered and before its checksum is taken, so both work
    // on the finished chain.
    k->Jarjesta(Olio, thVakriUser);
    if (!KetjuKelpaa(k)) {
      delete k;
      continue;
    }
    // Bars with the same checksum are one row: a unit's bars in other
    // periods, and its several bars of one period, whose hours add up.
    const auto [sama, uusi] = crc.try_emplace(k->KetjuSimpleCrc(), k);
    if (!uusi) {
      sama->second->AddPalkkiAllowDupe(p, true);
      delete k;
      continue;
    }
    omat.Add(k);
  }
  // Looks for content only after merging, and only in chains that were kept, so a column is not
  // reserved because of a chain that was filtered out. Texts are tested rather than options: a
  // ticked column with no text anywhere is left out.
  for (int n = 0; n < omat.Count(); ++n) {
    TPalkkiKetju* k = KetjuItem(&omat, n);
    if (FTulostaKT && !k->TyypitCaption(ktKurssityyppi, true).isEmpty()) FTulKT = true;
    if (FTulostaST && !k->TyypitCaption(ktSijoitustyyppi, true).isEmpty()) FTulST = true;
    if (FTulostaKP && !k->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, true, QStringLiteral(", "), false).isEmpty())
      FTulKP = true;
    if (FTulostaJohtonumerot && !k->KetjunJohtonumero(QStringLiteral(":")).isEmpty()) FTulJN = true;
    if (HakuPvm() > 0 && !k->VoimassaoloCaption().isEmpty()) FTulPvm = true;
    // Sorted insertion uses the comparison set above; plain insertion keeps the order in which the
    // bars were found.
    if (Jarjesta)
      Ketjut.SortAdd(k);
    else
      Ketjut.Add(k);
  }
}

// Adds chains from other schools that share the object. Without the school manager nothing is
// added. With Kouluittain each school's chains are sorted among themselves and appended in the
// order the schools were found; otherwise they are sorted straight into Ketjut.
void TVakriCustomJaksotusTuloste::LisaaToistenKoulujenKetjut(TVakriBaseClass* Olio, TSafeTList& Ketjut,
                                                             bool Kouluittain, bool JaksojenPaivilta) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Olio) return;
  // An empty array sets no days for the search; the page's own days are passed on when the caller
  // asks for them.
  const TPvmArray paivat = JaksojenPaivilta ? JaksojenPaivat() : TPvmArray();
  TToistenKoulujenResurssit toiset;
  talk->FindResurssinKoulut(Olio, toiset, paivat);
  for (auto& t : toiset) {
    TSafeTList koulun;
    TSafeTList& kohde = Kouluittain ? koulun : Ketjut;
    // The school's resources are one set of targets: a bar holding two of
    // them is gathered once.
    auto* eka = t->Resurssit && t->Resurssit->Count() > 0 ? VakriOlio(t->Resurssit->Items(0)) : nullptr;
    if (eka && t->Koulu) {
      TSafeTList kohteet;
      kohteet.CopyFrom(*t->Resurssit);
      const std::vector<TPalkki*> palkit = JaksojenPalkit(t->Koulu, &kohteet);
      // The first resource stands for the whole set. The candidates were queried with all the
      // targets, so they are marked as belonging; a membership test against the first one alone
      // would drop the bars of the others.
      LisaaOlionKetjut(eka, kohde, true, &palkit, true, true);
    }
    for (int i = 0; i < koulun.Count(); ++i) Ketjut.Add(koulun.Items(i));
    // Releases the school's entry as soon as its chains are made, before the next school is
    // handled.
    t.reset();
  }
}

// Gathers the page's own chains, object by object. On return FTulOlio is the last object handled,
// and later steps such as the search of other schools and the teaching weeks use it.
std::unique_ptr<TSafeTList> TVakriCustomJaksotusTuloste::KeraaJaksotusKetjut() {
  auto ketjut = std::make_unique<TSafeTList>();
  ketjut->SetOnSortCompare(
      [this](void* a, void* b) { return VertaaKetjuja(static_cast<TPalkkiKetju*>(a), static_cast<TPalkkiKetju*>(b)); });
  std::unique_ptr<TSafeTList> oliot = JaksotettavatOliot();
  // Objects that take their bars through the group get theirs from one
  // list of the periods' bars instead of a query each. A chain goes to its
  // first bar's group only: the page's chains are not merged across its
  // objects, and a chain of parallel groups is one row.
  std::unordered_map<const TVakriBaseClass*, std::vector<TPalkki*>> ryhmanKautta;
  std::unordered_set<uint8_t> lajit;
  // Only objects of the report's own school enter the map, because the shared list of bars comes
  // from that school. Others fall back to their own query.
  for (int i = 0; i < oliot->Count(); ++i)
    if (auto* o = static_cast<TVakriBaseClass*>(oliot->Items(i)); o && o->Koulu() == Koulu())
      if (JaksotusRyhmanKauttaLaji(o->Tyyppi())) {
        lajit.insert(o->Tyyppi());
        ryhmanKautta.try_emplace(o);
      }
  // The shared pass is worth making only with more than one object; a single one uses the direct
  // query. The kind is compared as well because teaching groups and other tasks both resolve to
  // the bar's group: with both kinds present, one group would be found twice and its bar added
  // twice.
  if (oliot->Count() > 1 && Koulu() && !ryhmanKautta.empty())
    for (TPalkki* p : JaksojenPalkit(Koulu(), nullptr))
      for (uint8_t t : lajit)
        if (const auto it = ryhmanKautta.find(JaksotusRyhmanKautta(p, t)); it != ryhmanKautta.end() &&
                                                                        it->first->Tyyppi() == t)
          it->second.push_back(p);
  for (int i = 0; i < oliot->Count(); ++i) {
    FTulOlio = static_cast<TVakriBaseClass*>(oliot->Items(i));
    // An object found in the map gets its list even if that is empty, which means no bars; nil
    // instead makes LisaaOlionKetjut run a query.
    const auto it = oliot->Count() > 1 ? ryhmanKautta.find(FTulOlio) : ryhmanKautta.end();
    LisaaOlionKetjut(FTulOlio, *ketjut, false, it == ryhmanKautta.end() ? nullptr : &it->second);
  }
  // Once a class has been printed, chains go by lead number.
  if (!FSortByJohtonumero && FTulOlio && FTulOlio->Tyyppi() == vakrityyppi::Luokka) {
    FSortByJohtonumero = true;
    // The chains were inserted under the old order, so changing the key requires sorting the whole
    // list again.
    ketjut->SortAgain();
  }
  return ketjut;
}

// Computes a chain's amount for one period, or for no period when Jakso is nil. If Kesto is
// Default and a column is given, the amount is also added to the page's sums; a call with an
// explicit quantity just computes. A chain and period should therefore be asked for once in the
// summing form, as repeating it would count the work twice.
double TVakriCustomJaksotusTuloste::KetjunArvo(TPalkkiKetju* Ketju, TJakso* Jakso, TTulostaKesto Kesto, int Sarake) {
  const TTulostaKesto k = Kesto == TTulostaKesto::Default ? FTulostaKestoksi : Kesto;
  auto* jaksoTaiNil = static_cast<TVakriBaseClass*>(Jakso);
  // The no-period entry takes only the bars without a period: the model
  // gives a periodised bar its own period's minutes there, which that
  // period's column already counts. All bars less the periodised ones.
  auto tunnit = [&](TLaskentaTila Tila) {
    const int32_t m = Ketju->Tuntimaara(jaksoTaiNil, Tila, true, false);
    return Jakso ? m : m - Ketju->Tuntimaara(nullptr, Tila, true, true);
  };
  double arvo = 0;
  if (k == TTulostaKesto::OpTunnit || k == TTulostaKesto::TyoTunnit || k == TTulostaKesto::OpPaivat) {
    if (k != TTulostaKesto::TyoTunnit)
      arvo = tunnit(TLaskentaTila::Kaikki);
    else if (Jakso)
      arvo = Ketju->Tyomaara(jaksoTaiNil, TLaskentaTila::Kaikki, false);
    else
      arvo = Ketju->Tyomaara(nullptr, TLaskentaTila::Kaikki, false) - Ketju->Tyomaara(nullptr, TLaskentaTila::Kaikki, true);
    // Minutes become teaching days: 720 / 60 / 8 = 1.5 days with eight hours a day. The divisor
    // comes from LueTuntejaPaivassa, which does not return zero or less.
    if (k == TTulostaKesto::OpPaivat) arvo = RoundToDecimals(arvo / 60.0 / FTuntejaPaivassa, 2);
  } else {
    arvo = MurtoToFloat(Ketju->Kesto(jaksoTaiNil, TLaskentaTila::Kaikki, true, false));
    if (!Jakso) {
      // Contact teaching without a period is spread over the object's teaching weeks. With no
      // weeks the amount is 0 instead of a division by zero.
      if (Ketju->IsLahiOpetus()) {
        const double viikot = OpetusViikot(FTulOlio);
        arvo = viikot > 0 ? arvo / viikot : 0;
      }
      // Study weeks are not scaled by the factor for work without a period; weekly hours and
      // lessons are.
      if (k != TTulostaKesto::Ov) arvo *= JaksottamatonKerroin();
    } else if (k == TTulostaKesto::Ov) {
      arvo *= MurtoToFloat(Jakso->JaksotusVaikutus(nullptr));
    }
    // Lessons are weekly hours divided by the school's factor: 3 with a factor of 0.75 gives 4. A
    // factor of zero or less leaves the amount as it is.
    if (k == TTulostaKesto::OpTuokio && Koulu()) {
      const double kerroin = MurtoToFloat(Koulu()->JaksotusKerroin());
      if (kerroin > 0) arvo /= kerroin;
    }
  }
  // Before TulostaRunko has sized FSummat there is nowhere to add, so nothing is summed.
  if (Kesto == TTulostaKesto::Default && Sarake >= 0 && !FSummat.empty()) {
    // Each amount is rounded before adding, so a third enters the sum as 0.33333. The returned
    // amount stays unrounded here.
    const double p = RoundToDecimals(arvo, 5);
    // The column sum takes only chains valid on the query date, unlike the all-periods sum below.
    if (arvo > 0 && Ketju->IsVoimassaoleva(HakuPvm()) && Sarake < static_cast<int>(FSummat.size()))
      FSummat[static_cast<size_t>(Sarake)] += p;
    // The all-periods sum takes chains not valid on the query date too: their
    // grey rows print their totals. Like the rows' totals it takes only
    // values above zero; a row that counts exam weeks adds them itself.
    if (arvo > 0 && !JaksotusKoeViikko(Jakso))
      if (const auto kaikki = static_cast<size_t>(FJaksot.Count()); kaikki < FSummat.size()) FSummat[kaikki] += p;
    // These totals are minutes whatever quantity the report prints, and they feed the weekly
    // averages in the footer. Exam weeks stay out, in keeping with the length that divides them,
    // where such weeks count as zero.
    if (!JaksotusKoeViikko(Jakso)) {
      const double a = tunnit(TLaskentaTila::Kaikki);
      if (a > 0) {
        FTunnitYht += a;
        FTunnitSij += tunnit(TLaskentaTila::Sijoitettu);
      }
    }
  }
  return arvo;
}

// The factor for work without a period; with no period division, or with an empty factor, it is 1
// and changes nothing.
double TVakriCustomJaksotusTuloste::JaksottamatonKerroin() const {
  TJaksoJarj* jj = JaksoJarj();
  if (!jj) return 1;
  const TMurtoLuku k = jj->JaksottamattaKerroin();
  return k == MurtoEmpty() ? 1 : MurtoToFloat(k);
}

// Accepts a comma or a point, so "7,5" gives 7.5. Empty text, letters, zero and negative numbers
// all give 8.
double TVakriCustomJaksotusTuloste::LueTuntejaPaivassa(const QString& Teksti) {
  QString t = Teksti.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double d = t.toDouble(&ok);
  // Zero or less would divide by nothing or turn the days negative.
  return ok && d > 0 ? d : 8;
}

// Formats an amount in the given quantity. Amounts within 1e-9 of zero give an empty text unless
// NaytaNolla is set, so rounding residue does not print as a zero.
QString TVakriCustomJaksotusTuloste::MuotoileKesto(double Arvo, TTulostaKesto Kesto, bool NaytaNolla) const {
  if (Kesto == TTulostaKesto::Default) Kesto = FTulostaKestoksi;
  if (std::fabs(Arvo) < 1e-9 && !NaytaNolla) return QString();
  if (Kesto == TTulostaKesto::OpTunnit || Kesto == TTulostaKesto::TyoTunnit) {
    // Rounds to hundredths of an hour: 100 minutes print as 1.67.
    if (FTulostaDesimaalina) return FormatFloat(QStringLiteral("0.##"), std::round(Arvo / 60.0 * 100) / 100);
    return MinuutitToStr(Arvo, NaytaNolla);
  }
  return FormatFloat(QStringLiteral("0.##"), Arvo);
}

// Gives the amount as a plain number: 90 minutes become 1.5 hours. Teaching days have already been
// converted in KetjunArvo and pass through unchanged.
double TVakriCustomJaksotusTuloste::ArvoLukuna(double Arvo) const {
  const bool minuutit = FTulostaKestoksi == TTulostaKesto::OpTunnit || FTulostaKestoksi == TTulostaKesto::TyoTunnit;
  return minuutit ? Arvo / 60.0 : Arvo;
}

// The combined length of the page's periods. Exam weeks and the no-period entry add 0, so the
// result can be zero, and callers have to check before dividing.
double TVakriCustomJaksotusTuloste::JaksojenPituus() const {
  double s = 0;
  for (int i = 0; i < FJaksot.Count(); ++i) s += JaksotusPituus(static_cast<TJakso*>(FJaksot.Items(i)));
  return s;
}

// ---------------------------------------------------------------------------
// The report

namespace {

// The order is the left-to-right order of the information columns and also the index into
// JaksotusInfoOtsikot, FInfoSar and the conditions in TulostaRunko. A new kind has to be added at
// the same place in all of them, and the literal 12 raised.
enum TJaksotusInfo { iTALaji, iJohtoNro, iPalkki, iOv, iLuokat, iKoko, iKTyyppi, iSTyyppi, iOpe, iHuone, iTunniste, iVoimassa };

struct TJaksotusInfoOtsikko {
  int Numero;
  const char* Teksti;
};
// The lead number and the bar share a heading because the lead number's heading cell spans both
// columns. The bar's own entry is used when there is no lead number column.
const TJaksotusInfoOtsikko JaksotusInfoOtsikot[12] = {
    {10963, "Työaikalaji"}, {49, "Palkki"},          {49, "Palkki"},      {10268, "Kesto"},
    {31, "Luokka"},         {61, "Koko"},            {93, "Kurssityyppi"}, {138, "Sijoitustyyppi"},
    {8, "Opettaja"},        {127, "Opetustila"},     {2807, "Tunniste"},   {8603, "Voimassaolo"},
};

}  // namespace

TVakriJaksotusTuloste::TVakriJaksotusTuloste() {
  SetCaption(LocText(187, QStringLiteral("Jaksotus")));
  SetTulosteTyyppi(ttVakriJaksotus);
  SetTunniste("jaksotus");
  SetNaytaMyosJaksottamaton(true);
  SetTulArkistoEnabled(true);
  SetTulostaTyhjatSivut(false);
  // -1 marks an information column that is not on the page; 0 would be a real column.
  FInfoSar.fill(-1);
}

TVakriJaksotusTuloste::~TVakriJaksotusTuloste() { FValiSummat.clear(); }

// Adds this report's flags to the ones the base writes. The pairs of position and box have to stay
// the same as in LueOptiot.
void TVakriJaksotusTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomJaksotusTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  auto lippu = [&](int Pos, const char* Nimi) { KirjoitaOptioLippu(Options, Pos, JaksotusRastittu(s, Nimi)); };
  lippu(20, "VakriJaksotus_JNrot");
  lippu(21, "VakriJaksotus_KTyypit");
  lippu(22, "VakriJaksotus_Ryhmakoot");
  lippu(36, "VakriJaksotus_Opettajakohtainen");
  lippu(44, "VakriJaksotus_Luokat");
  lippu(45, "VakriJaksotus_Opettajat");
  lippu(46, "VakriJaksotus_Huoneet");
  lippu(49, "VakriJaksotus_Laskutunnisteet");
  lippu(66, "VakriJaksotus_SortByLk");
  lippu(98, "VakriJaksotus_Opintoviikot");
  lippu(112, "VakriYleiset_Tyosuhde");
  lippu(121, "VakriJaksotus_STyypit");
  lippu(210, "VakriTuntimaarat_TALajit");
  lippu(211, "VakriYleiset_TASHuom");
  lippu(219, "VakriYhteenveto_Tunnisteet");
  lippu(220, "VakriYhteenveto_KTyypit");
  lippu(221, "VakriYhteenveto_STyypit");
  lippu(222, "VakriYhteenveto_Talajit");
  lippu(223, "VakriYhteenveto_Tuntimaarat");
}

void TVakriJaksotusTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomJaksotusTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  auto lippu = [&](int Pos, const char* Nimi, bool Oletus) { JaksotusAsetaRasti(s, Nimi, LueOptioLippu(Options, Pos, Oletus)); };
  lippu(20, "VakriJaksotus_JNrot", false);
  lippu(21, "VakriJaksotus_KTyypit", false);
  lippu(22, "VakriJaksotus_Ryhmakoot", false);
  lippu(36, "VakriJaksotus_Opettajakohtainen", false);
  lippu(44, "VakriJaksotus_Luokat", false);
  lippu(45, "VakriJaksotus_Opettajat", false);
  lippu(46, "VakriJaksotus_Huoneet", false);
  lippu(49, "VakriJaksotus_Laskutunnisteet", false);
  lippu(66, "VakriJaksotus_SortByLk", false);
  lippu(98, "VakriJaksotus_Opintoviikot", false);
  lippu(112, "VakriYleiset_Tyosuhde", false);
  lippu(121, "VakriJaksotus_STyypit", false);
  lippu(210, "VakriTuntimaarat_TALajit", false);
  lippu(211, "VakriYleiset_TASHuom", false);
  // The summary boxes take their defaults from the corresponding boxes of another group. The
  // category box among those is itself loaded a few lines up, so these reads have to come after
  // it.
  lippu(219, "VakriYhteenveto_Tunnisteet", JaksotusRastittu(s, "VakriTuntimaarat_Tunnisteet"));
  lippu(220, "VakriYhteenveto_KTyypit", JaksotusRastittu(s, "VakriTuntimaarat_KTyypit"));
  lippu(221, "VakriYhteenveto_STyypit", JaksotusRastittu(s, "VakriTuntimaarat_STyypit"));
  lippu(222, "VakriYhteenveto_Talajit", JaksotusRastittu(s, "VakriTuntimaarat_TALajit"));
  lippu(223, "VakriYhteenveto_Tuntimaarat", true);
}

// Gives one object per page except for teaching groups, which share a page.
bool TVakriJaksotusTuloste::SeuraavaSivu() {
  if (TulostettavaTyyppi() != vakrityyppi::Ryhma) {
    // Sets the count again because KaikkiSamalleSivulle changes it to 0, which would otherwise
    // remain if the kind of object changes.
    SetOlioitaPaperille(1);
    return TVakriCustomJaksotusTuloste::SeuraavaSivu();
  }
  // All chosen teaching groups share one page.
  return KaikkiSamalleSivulle();
}

// For teaching groups TulOliot has been cut down to its first object, so the full set is taken
// from the copy.
std::unique_ptr<TSafeTList> TVakriJaksotusTuloste::TulostettavatOliot() {
  if (TulostettavaTyyppi() != vakrityyppi::Ryhma) return TVakriCustomJaksotusTuloste::TulostettavatOliot();
  return SivunOliot();
}

// Reads the choices for rows and columns on top of the base's. Most boxes are read by their tick
// alone; the rows per teacher and the category also need an enabled box.
void TVakriJaksotusTuloste::LueValintaLomake() {
  TVakriCustomJaksotusTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  FTulostaJohtonumerot = JaksotusRastittu(s, "VakriJaksotus_JNrot");
  FTulostaRyhmaKoot = JaksotusRastittu(s, "VakriJaksotus_Ryhmakoot");
  FOpettajaKohtaisetRivit = JaksotusRastittu(s, "VakriJaksotus_Opettajakohtainen", true);
  FTulostaLk = JaksotusRastittu(s, "VakriJaksotus_Luokat");
  FTulostaOpe = JaksotusRastittu(s, "VakriJaksotus_Opettajat");
  FTulostaHne = JaksotusRastittu(s, "VakriJaksotus_Huoneet");
  FTulostaKP = JaksotusRastittu(s, "VakriJaksotus_Laskutunnisteet");
  FTulostaKT = JaksotusRastittu(s, "VakriJaksotus_KTyypit");
  FTulostaST = JaksotusRastittu(s, "VakriJaksotus_STyypit");
  FTulostaOv = JaksotusRastittu(s, "VakriJaksotus_Opintoviikot");
  TPanel* ta = s->Paneeli(QStringLiteral("VakriTALajiAsetukset"));
  // A hidden category panel switches the column off even if the box inside it is still ticked.
  FTulostaTA = ta && ta->Visible() && JaksotusRastittu(s, "VakriTuntimaarat_TALajit", true);
  FJarjestaLuokittain = JaksotusRastittu(s, "VakriJaksotus_SortByLk");
  // The header gets more height when a teacher's employment details or notes are printed below the
  // name.
  const bool tiedot = TulostettavaTyyppi() == vakrityyppi::Opettaja && !KoosteTuloste() &&
                      (TulostaTyosuhde() || TulostaTASHuom());
  SetHeaderHeightValue(tiedot ? 3000 : 2000);
}

void TVakriJaksotusTuloste::TulostaSivunOtsikko() {
  TVakriCustomJaksotusTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  QString vuosi;
  if (TJaksoJarj* jj = JaksoJarj()) {
    const QString a = FormatDateTime(QStringLiteral("yyyy"), jj->Alkaa());
    const QString l = FormatDateTime(QStringLiteral("yyyy"), jj->Loppuu());
    // A division that runs from one calendar year into the next prints both, such as 2030-2031;
    // within one year the year stands alone.
    vuosi = a != l ? a + QStringLiteral("-") + l : a;
  }
  if (HakuPvm() > 0) vuosi += QStringLiteral(", ") + FormatDateTime(QStringLiteral("dd.mm.yyyy"), HakuPvm());
  TTulostusCell* c = h->FindCell(0, 0, 0);
  if (!c) c = h->CreateCell(0, 0, 0);
  c->SetText(Caption() + QStringLiteral(" ") + vuosi);
  TSafeTList* oliot = TulOliot();
  if (oliot && oliot->Count() > 0) {
    auto* eka = static_cast<TVakriBaseClass*>(oliot->Items(0));
    // A page of teaching groups holds many objects, so the first one's name is not used as its
    // heading.
    if (eka && eka->Tyyppi() != vakrityyppi::Ryhma) {
      TTulostusCell* o = h->FindCell(2, 0, 0);
      if (!o) o = h->CreateCell(2, 0, 0);
      o->SetText(eka->LongCaption());
      o->Font()->SetSize(10);
      o->SetBold(true);
    }
    QString tiedot;
    // OpettajanTiedot fills the text while the condition is evaluated, so it stands last and runs
    // only for a teacher with one of the details chosen. Without details no cell is made.
    if (eka && eka->Tyyppi() == vakrityyppi::Opettaja && (TulostaTyosuhde() || TulostaTASHuom()) &&
        OpettajanTiedot(eka, tiedot) > 0) {
      TTulostusCell* t = h->CreateCell(4, 0, 0);
      t->SetText(tiedot);
      t->Font()->SetSize(8);
      t->SetColspan(100);
      h->Column(0)->SetMaxWidth(0);
      h->SetAutoHeight(true);
      if (MainGrid()) {
        // The rules are fetched, extended and set back, which keeps the ones already on. The
        // table's position is then tied to the header, whose height now varies with the details.
        TSpecialRules r = MainGrid()->SpecialRules();
        r.Include(RelativeFromHeader);
        MainGrid()->SetSpecialRules(r);
        MainGrid()->SetMarginFromHeader(400);
      }
    }
  }
}

// Gives the kind the next free column and moves the count on. With five periods and a total,
// FSarLkm is 6, so the first kind gets column 6 and the next one 7.
void TVakriJaksotusTuloste::VaraaInfoSarake(int Index) { FInfoSar[static_cast<size_t>(Index)] = FSarLkm++; }

// The reverse lookup of FInfoSar: from a column to its kind, or -1 for a column that holds no
// information.
int TVakriJaksotusTuloste::InfoLaji(int Sarake) const {
  for (int i = 0; i < 12; ++i)
    if (FInfoSar[static_cast<size_t>(i)] == Sarake) return i;
  return -1;
}

// Builds the page's table. The order is fixed: sums and periods are reset, chains gathered,
// columns reserved from what the chains hold, own rows printed with their sum, then the other
// schools' rows with theirs.
void TVakriJaksotusTuloste::TulostaRunko() {
  TVakriCustomJaksotusTuloste::TulostaRunko();
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  g->SetHorizMargin(60);
  g->SetVertMargin(60);
  // The subtotals restart together with FSummat, which the base has just cleared. Values from an
  // earlier page would be subtracted from this page's sums.
  FValiSummat.clear();
  FSummaVvt = 0;
  FTulKT = FTulST = FTulJN = FTulKP = FTulPvm = false;
  FOtsikotTulostettu = false;
  int rivi = 1;
  // The page's chains find their classes once: the school does not change
  // while the page is built, and the chains go before the memory does.
  TPalkkienLuokatMuisti luokkaMuisti;
  FLuokkaMuisti = &luokkaMuisti;
  // Clears the pointer on every way out of the method. It is declared after the memory and before
  // the chain list, so the list object goes first, then the pointer is cleared, and the memory
  // goes last.
  struct Unohda {
    TPalkkienLuokatMuisti*& Muisti;
    ~Unohda() { Muisti = nullptr; }
  } unohda{FLuokkaMuisti};
  std::unique_ptr<TSafeTList> ketjut = KeraaJaksotusKetjut();
  if (FTulostaMuutKoulut) LisaaToistenKoulujenKetjut(FTulOlio, *ketjut);
  FInfoSar.fill(-1);
  // One condition per kind, in the order of TJaksotusInfo. The FTul flags are complete only now
  // that the chains have been gathered, so this cannot move earlier.
  const bool ehdot[12] = {FTulostaTA,  FTulJN && FTulostaJohtonumerot,
                          true,        FTulostaOv,
                          FTulostaLk,  FTulostaRyhmaKoot,
                          FTulKT,      FTulST,
                          FTulostaOpe, FTulostaHne,
                          FTulKP,      FTulPvm && HakuPvm() > 0};
  for (int i = 0; i < 12; ++i)
    if (ehdot[i]) VaraaInfoSarake(i);
  // One column beyond the last used one takes up the remaining width of the grid.
  g->SetColCount(FSarLkm + 1);
  g->SetLastColToGridWidth(true);

  // Own chains keep their gathered order. Those of other schools are sorted again, which puts each
  // school's chains next to each other for the grouping below.
  TSafeTList omat, muut;
  muut.SetOnSortCompare(
      [this](void* a, void* b) { return VertaaKetjuja(static_cast<TPalkkiKetju*>(a), static_cast<TPalkkiKetju*>(b)); });
  for (int i = 0; i < ketjut->Count(); ++i) {
    TPalkkiKetju* k = KetjuItem(ketjut.get(), i);
    if (k->IsToisenKoulunKetju())
      muut.SortAdd(k);
    else
      omat.Add(k);
  }
  bool muutTehtavat = false;
  const int ennen = rivi;
  TulostaOmatKetjut(omat, rivi, muutTehtavat);
  // A chain without amounts prints no row, so whether there is anything to sum is judged by the
  // row counter and not by the number of chains.
  const bool omiaRiveja = rivi > ennen;
  ++rivi;
  if (omiaRiveja) TulostaSummaRivit(rivi, false);
  if (muut.Count() > 0) {
    LisaaRivi(rivi, 300);
    TTulostusCell* c = g->CreateCell(rivi, 0, 0);
    c->SetText(LocText(2863, QStringLiteral("Muista kouluista")));
    c->SetBold(true);
    c->Font()->SetSize(c->Font()->Size() + 1);
    c->SetColspan(std::max(1, FSarLkm));
    ++rivi;
    QString koulu;
    TSafeTList osa;
    for (int i = 0; i < muut.Count(); ++i) {
      TPalkkiKetju* k = KetjuItem(&muut, i);
      // A change of school name prints the chains held so far and starts a new group under its own
      // heading. The last group has no change after it and is printed after the loop.
      if (i == 0 || k->KetjunKouluNimi() != koulu) {
        if (osa.Count() > 0) TulostaOmatKetjut(osa, rivi, muutTehtavat);
        osa.Clear();
        koulu = k->KetjunKouluNimi();
        LisaaRivi(rivi, 300);
        TTulostusCell* n = g->CreateCell(rivi, 0, 0);
        n->SetText(koulu);
        n->SetBold(true);
        n->SetColspan(std::max(1, FSarLkm));
        ++rivi;
        // Lets the heading for other tasks appear again under the next school.
        muutTehtavat = false;
      }
      osa.Add(k);
    }
    if (osa.Count() > 0) TulostaOmatKetjut(osa, rivi, muutTehtavat);
    // The grand total is printed only if own rows came before; otherwise it would repeat the sum
    // of the other schools.
    TulostaSummaRivit(rivi, omiaRiveja);
  }
  // The lists omat, muut and osa hold the same pointers, so the chains are released once, through
  // the list that gathered them, and after their last use.
  VapautaKetjut(ketjut.get());
}

// Prints chains in the order given and puts one heading before the first that is not teaching.
// This works because the sorting places teaching first within a school. The flag belongs to the
// caller, so it carries over from one call to the next until the caller resets it.
void TVakriJaksotusTuloste::TulostaOmatKetjut(const TSafeTList& Ketjut, int& Rivi, bool& MuutTehtavat) {
  TTulostusGrid* g = MainGrid();
  for (int i = 0; i < Ketjut.Count(); ++i) {
    TPalkkiKetju* k = KetjuItem(&Ketjut, i);
    if (!k->IsOpetusta() && !MuutTehtavat) {
      MuutTehtavat = true;
      TTulostusCell* c = g->CreateCell(Rivi, 0, 0);
      c->SetText(LocText(194, QStringLiteral("Muut tehtävät")));
      c->SetVertAlign(vaBottom);
      c->SetColspan(std::max(1, FSarLkm));
      ++Rivi;
    }
    TulostaJaksotusRivi(k, Rivi);
  }
}

// Prints the heading row at row 0. It is called from the first row that has something to show, so
// a page without amounts gets no headings.
void TVakriJaksotusTuloste::TulostaSarakeOtsikot() {
  TTulostusGrid* g = MainGrid();
  const int jaksoja = FJaksot.Count();
  for (int c = 0; c < FSarLkm; ++c) {
    TTulostusCell* s = g->CreateCell(0, c, 0);
    s->SetBold(true);
    s->SetBorderBits(15);
    if (c < jaksoja) {
      auto* j = static_cast<TJakso*>(FJaksot.Items(c));
      // The no-period column is headed by a dash, and a period without a name by its dates.
      s->SetText(!j ? QStringLiteral("-") : (j->Caption().isEmpty() ? j->PvmCaption() : j->Caption()));
      s->SetHorizAlign(haLeft);
      s->SetVertAlign(vaCenter);
      s->SetVertical(true);
    } else if (jaksoja > 1 && c == jaksoja) {
      s->SetText(LocText(2870, QStringLiteral("Yht.")));
      s->SetHorizAlign(haLeft);
      s->SetVertAlign(vaCenter);
      s->SetVertical(true);
    } else {
      const int laji = InfoLaji(c);
      // A column that belongs to no kind gets an empty cell without borders.
      if (laji < 0) {
        s->SetBorderBits(0);
        continue;
      }
      s->SetHorizAlign(haCenter);
      s->SetVertAlign(vaBottom);
      if (laji == iJohtoNro) {
        s->SetText(LocText(JaksotusInfoOtsikot[laji].Numero, QString::fromUtf8(JaksotusInfoOtsikot[laji].Teksti)));
        s->SetColspan(2);
      } else if (laji == iPalkki && FInfoSar[iJohtoNro] >= 0) {
        s->SetBorderBits(1 | 2 | 4);
      } else {
        s->SetText(LocText(JaksotusInfoOtsikot[laji].Numero, QString::fromUtf8(JaksotusInfoOtsikot[laji].Teksti)));
      }
    }
  }
  FOtsikotTulostettu = true;
}

// Prints one chain as a row and adds it to the sums and footer tables. A chain with no positive
// amount in any period prints nothing and leaves Rivi where it was.
void TVakriJaksotusTuloste::TulostaJaksotusRivi(TPalkkiKetju* K, int& Rivi) {
  // Weekly hours are counted from minutes whatever the report prints: from work minutes when it
  // prints work amounts, otherwise from teaching minutes.
  const TTulostaKesto tunnit =
      FTulostaKestoksi == TTulostaKesto::TyoTunnit ? TTulostaKesto::TyoTunnit : TTulostaKesto::OpTunnit;
  const bool voimassa = K->IsVoimassaoleva(HakuPvm());
  const TVirtualColor vari = voimassa ? 0 : JaksotusHarmaa;
  double viikot = OpetusViikot(FTulOlio);
  // No teaching weeks: the weekly hours are the hours, not a division by zero.
  if (viikot <= 0) viikot = 1;
  const int jaksoja = FJaksot.Count();
  std::vector<double> arvot(static_cast<size_t>(jaksoja), 0.0);
  double yht = 0, viikkoYht = 0;
  bool tulostetaan = false;
  for (int i = 0; i < jaksoja; ++i) {
    auto* j = static_cast<TJakso*>(FJaksot.Items(i));
    // This call passes Default and a column and so adds to the page's sums. The next one names its
    // quantity and only computes, which keeps the same work from being summed twice.
    const double arvo = KetjunArvo(K, j, TTulostaKesto::Default, i);
    const double min = KetjunArvo(K, j, tunnit);
    // For example 2280 minutes over 38 teaching weeks: 2280 / 60 / 38 = 1 weekly hour.
    const double vko = min / 60.0 / viikot;
    if (arvo > 0) {
      arvot[static_cast<size_t>(i)] = arvo;
      tulostetaan = true;
      // An exam week enters the row's total only if the report counts such weeks; its amount is
      // still printed in its own column. The no-period entry always counts.
      if (FHuomioiKoeviikot || !j || JaksotusPituus(j) > 0) {
        yht += arvo;
        viikkoYht += vko;
        // The base leaves exam weeks out of the all-periods sum; this row's
        // total holds them, so the "Yht." column's total does too.
        if (JaksotusKoeViikko(j) && static_cast<size_t>(jaksoja) < FSummat.size())
          FSummat[static_cast<size_t>(jaksoja)] += RoundToDecimals(arvo, 5);
      }
    }
  }
  if (!tulostetaan) return;
  if (!FOtsikotTulostettu) TulostaSarakeOtsikot();
  // The row object gets a clone of its own, while K stays in the page's list and goes to the
  // footer tables below.
  auto* kopio = new TPalkkiKetju();
  kopio->Kloonaa(K);
  TKetjuTulostusRivi rivi(kopio, &FJaksot, nullptr, HakuPvm());
  TTulostusGrid* g = MainGrid();
  for (int c = 0; c < FSarLkm; ++c) {
    TTulostusCell* s = g->CreateCell(Rivi, c, 0);
    s->SetBorderBits(15);
    s->Font()->SetColor(vari);
    if (Varjosta() && Rivi % 2 == 1) s->SetBackColor(JaksotusVaalea);
    if (c < jaksoja) {
      auto* j = static_cast<TJakso*>(FJaksot.Items(c));
      s->SetHorizAlign(haCenter);
      const double a = arvot[static_cast<size_t>(c)];
      if (a > 0) s->SetText(MuotoileKesto(a, FTulostaKestoksi, true));
      // Amounts of exam weeks that are left out of the total are greyed. This comes after the
      // row's colour has been set and replaces it.
      if (!FHuomioiKoeviikot && JaksotusKoeViikko(j)) s->Font()->SetColor(ColorToRGB(clGrayText));
    } else if (jaksoja > 1 && c == jaksoja) {
      s->SetHorizAlign(haCenter);
      s->SetText(MuotoileKesto(yht, FTulostaKestoksi, false));
    } else {
      TulostaInfoSolu(s, c, &rivi);
    }
  }
  // A chain not valid on the query date is printed in grey but stays out of the footer tables.
  if (rivi.IsVoimassaoleva()) {
    const std::pair<bool, TCustomSummaLaskija*> laskijat[] = {{FYhtVetoTA, FTASummaLaskija.get()},
                                                              {FYhtVetoKT, FKTSummaLaskija.get()},
                                                              {FYhtVetoST, FSTSummaLaskija.get()},
                                                              {FYhtVetoKP, FKPSummaLaskija.get()}};
    for (const auto& [paalla, l] : laskijat) {
      if (!paalla || !l) continue;
      if (yht > 0) l->GetColumn(0)->Add(K, yht);
      if (viikkoYht > 0) l->GetColumn(1)->Add(K, viikkoYht);
    }
  }
  ++Rivi;
}

// Fills one information cell according to the kind its column was reserved for. It also collects
// the study week sum, so it should run once per cell.
void TVakriJaksotusTuloste::TulostaInfoSolu(TTulostusCell* Solu, int Sarake, TKetjuTulostusRivi* R) {
  switch (InfoLaji(Sarake)) {
    case iTALaji: Solu->SetText(R->TALajiCaption()); break;
    case iJohtoNro:
      Solu->SetText(R->JohtoNumero());
      Solu->SetHorizAlign(haRight);
      Solu->SetBorderBits(1 | 4 | 8);
      break;
    case iPalkki:
      Solu->SetText(R->Caption());
      if (FInfoSar[iJohtoNro] >= 0) Solu->SetBorderBits(1 | 2 | 4);
      break;
    case iOv:
      if (R->IsOpetusta()) {
        Solu->SetText(R->OvCaption());
        // Only teaching chains valid on the query date are summed. TulostaSummaRivit prints the
        // result and sets it back to zero, so own and other schools' rows get separate sums.
        if (R->IsVoimassaoleva()) FSummaVvt += R->Ov();
      }
      break;
    case iLuokat: Solu->SetText(R->LkCaption()); break;
    case iKoko: Solu->SetText(R->RyhmaKootCaption()); break;
    case iKTyyppi: Solu->SetText(R->KurssiTyyppiCaption()); break;
    case iSTyyppi: Solu->SetText(R->SijoitusTyyppiCaption()); break;
    case iOpe: Solu->SetText(R->OpettajaCaption()); break;
    case iHuone: Solu->SetText(R->HuoneCaption()); break;
    case iTunniste: Solu->SetText(R->LaskutunnisteetCaption()); break;
    case iVoimassa: Solu->SetText(R->VoimassaoloCaption()); break;
    default: break;
  }
  RajoitaSarakeLeveys(Solu, 10000);
}

// Prints the sum of the rows added since the last call and, with Yhteensa, the total of the whole
// page after it. Rivi is left on the next free row.
void TVakriJaksotusTuloste::TulostaSummaRivit(int& Rivi, bool Yhteensa) {
  TTulostusGrid* g = MainGrid();
  const int jaksoja = FJaksot.Count();
  // Counts the columns to sum: the periods, plus the total column when there are several periods.
  // Information columns are not included.
  const int n = jaksoja > 1 ? jaksoja + 1 : jaksoja;
  if (FSummaVvt > 0 && FInfoSar[iOv] >= 0) {
    TTulostusCell* c = g->CreateCell(Rivi, FInfoSar[iOv], 0);
    c->SetText(FormatFloat(QStringLiteral("0.##"), FSummaVvt));
    c->SetHorizAlign(haCenter);
    c->SetVertAlign(vaCenter);
  }
  FSummaVvt = 0;
  // The first call on a page fills this with zeros; on the second the size already matches and the
  // stored values stay.
  FValiSummat.resize(FSummat.size(), 0.0);
  auto summaRivi = [&](bool Osa, bool Reunat) {
    double painotettu = 0;
    for (int i = 0; i < n; ++i) {
      // FSummat keeps growing through the page, and a subtotal is the growth since the last one.
      // If own rows bring a column to 12 and other schools raise it to 20, the subtotals are 12
      // and 8 and the grand total is 20.
      const double v = Osa ? FSummat[static_cast<size_t>(i)] - FValiSummat[static_cast<size_t>(i)]
                           : FSummat[static_cast<size_t>(i)];
      TTulostusCell* c = g->CreateCell(Rivi, i, 0);
      c->SetHorizAlign(haCenter);
      c->SetVertAlign(vaCenter);
      if (Reunat) {
        c->SetBackColor(JaksotusVaalea);
        c->SetBorderBits(15);
      } else {
        c->SetBackColor(0xFFFFFF);
        c->SetBorderBits(0);
      }
      c->SetText(MuotoileKesto(v, FTulostaKestoksi, false));
      if (i < jaksoja) {
        auto* j = static_cast<TJakso*>(FJaksot.Items(i));
        // Periods are weighted by length, so exam weeks and the no-period entry add nothing to the
        // average.
        if (j) painotettu += v * JaksotusPituus(j);
        if (!FHuomioiKoeviikot && JaksotusKoeViikko(j)) c->Font()->SetColor(ColorToRGB(clGrayText));
      }
      if (Osa) FValiSummat[static_cast<size_t>(i)] = FSummat[static_cast<size_t>(i)];
    }
    if (jaksoja > 1) {
      const double pit = JaksojenPituus();
      // Sums of 10 and 24 in periods of lengths 6 and 8 give (60 + 192) / 14 = 18. The average
      // goes on a row of its own under the total column, with its label to the right, and is left
      // out when it is not positive.
      const double ka = pit > 0 ? painotettu / pit : 0;
      if (ka > 0) {
        ++Rivi;
        TTulostusCell* c = g->CreateCell(Rivi, n - 1, 0);
        c->SetText(MuotoileKesto(ka, FTulostaKestoksi, false));
        c->SetHorizAlign(haCenter);
        c->SetVertAlign(vaCenter);
        TTulostusCell* t = g->CreateCell(Rivi, n, 0);
        t->SetText(LocText(2858, QStringLiteral("jaksossa (ka.)")));
        t->SetColspan(FSarLkm);
      }
    }
    ++Rivi;
  };
  summaRivi(true, false);
  if (!Yhteensa) return;
  TTulostusCell* c = g->CreateCell(Rivi, 0, 0);
  c->SetText(LocText(24, QStringLiteral("Yhteensä")));
  c->SetBold(true);
  c->Font()->SetSize(c->Font()->Size() + 1);
  c->SetVertAlign(vaBottom);
  c->SetColspan(FSarLkm);
  if (TTulostusRow* r = g->FindRow(Rivi)) {
    r->SetAutoHeight(false);
    r->SetHeight(TekstinKorkeusMm(2));
  }
  ++Rivi;
  summaRivi(false, true);
}

// ---------------------------------------------------------------------------
// Object variants

namespace {

// Fills the dialog's check list with one list, keeping the report's kind
// (the list filter takes the kind of its first object, none when empty).
void JaksotusValintaLista(TVakriCustomTuloste* R, const TSafeTList* Lista) {
  const int tyyppi = R->TulostettavaTyyppi();
  R->TaytaValintaLista(Lista);
  R->SetTulostettavaTyyppi(tyyppi);
}

// Turns the general report into one for a fixed kind of object. It is called from the derived
// constructors, after the base constructor has set the general report's type and identifier, which
// it replaces.
void JaksotusVariantti(TVakriJaksotusTuloste* R, TVakriTulosteTyyppi Tyyppi, const char* Tunniste, int Olio) {
  R->SetTulosteTyyppi(Tyyppi);
  R->SetTunniste(Tunniste);
  R->SetTulostettavaTyyppi(Olio);
}

}  // namespace

// With this kind SeuraavaSivu places all chosen groups on one page, and rows from other schools
// are off from the start.
TVakriRyhmienJaksotusTuloste::TVakriRyhmienJaksotusTuloste() {
  JaksotusVariantti(this, ttVakriRyhmienJaksotus, "ryhmienjaksotus", vakrityyppi::Ryhma);
  SetTulostaMuutKoulut(false);
}

void TVakriRyhmienJaksotusTuloste::TaytaTulostettavat() {
  if (!Koulu()) return;
  // The school's groups hold the other tasks too.
  TSafeTList l;
  TSafeTList* ryhmat = Koulu()->Ryhmat();
  // Objects are picked by the report's own kind, so the same school list can serve teaching groups
  // and other tasks. If the school has no list, an empty selection is passed on.
  for (int i = 0; ryhmat && i < ryhmat->Count(); ++i)
    if (auto* o = static_cast<TVakriBaseClass*>(ryhmat->Items(i)); o && o->Tyyppi() == TulostettavaTyyppi()) l.Add(o);
  JaksotusValintaLista(this, &l);
}

// For this kind bars are matched through the bar's group, as with teaching groups.
TVakriMuuTyoJaksotusTuloste::TVakriMuuTyoJaksotusTuloste() {
  JaksotusVariantti(this, ttVakriMuuTyoJaksotus, "muutyojaksotus", vakrityyppi::MuuTehtava);
}

// A bar belongs to a course through its group's course, so a bar without a group is not on this
// report.
TVakriKurssinJaksotusTuloste::TVakriKurssinJaksotusTuloste() {
  JaksotusVariantti(this, ttVakriKurssinJaksotus, "Kurssijaksotus", vakrityyppi::Kurssi);
}

// The course list holds one kind already and is passed on unfiltered. Without a school the
// selection list is left untouched.
void TVakriKurssinJaksotusTuloste::TaytaTulostettavat() {
  if (Koulu()) JaksotusValintaLista(this, Koulu()->Kurssit());
}

// Works as the course variant does, but a bar is matched through its group's project.
TVakriProjektinJaksotusTuloste::TVakriProjektinJaksotusTuloste() {
  JaksotusVariantti(this, ttVakriProjektinJaksotus, "projektijaksotus", vakrityyppi::Projekti);
}

void TVakriProjektinJaksotusTuloste::TaytaTulostettavat() {
  if (Koulu()) JaksotusValintaLista(this, Koulu()->Projektit());
}

// Here the object is a placement type. It is not reached through the group, so its bars come from
// a query for each object.
TVakriVarauksenJaksotusTuloste::TVakriVarauksenJaksotusTuloste() {
  JaksotusVariantti(this, ttVakriVarauksenJaksotus, "varausjaksotus", vakrityyppi::SijoitusTyyppi);
}

void TVakriVarauksenJaksotusTuloste::TaytaTulostettavat() {
  if (Koulu()) JaksotusValintaLista(this, Koulu()->SijoitusTyypit());
}

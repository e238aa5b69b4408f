/*
 * Builds lesson timetable pages: a dialog supplies the choices, and each page is then fetched,
 * laid out, drawn and handed to the print form. Placements pass through several shapes on the way:
 * bars become chains, chains get a horizontal share of their object's column, and the resulting
 * cells are drawn day by day by a renderer that is kept from page to page. The grids, the visible
 * day span and the day height are shared members that the steps change as they go, so the order
 * matters: fetching may add days, the heading decides where the main grid starts, and footnotes
 * may shorten the days before any cell gets its vertical position. Vertical positions come from
 * minutes since midnight, lengths are hundredths of a millimetre.
 */
#include "vakri/reports/VakriPrintLukkari.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "print/VirtPrinter.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/TulostusGridCopy.h"
#include "vakri/reports/VakriPrintBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriSijOrganizer.h"
#include "vakri/views/VakriVarit.h"

namespace {

// The placed bar's times win over the original bar's, and the chain's own times are the last
// resort when it has neither. Sorting, the day span and the organizer all read times through here,
// so they agree with each other.
int LkAika(const TPalkkiKetju* K, bool Loppu) {
  const TPalkki* p = K->SijPalkki() ? K->SijPalkki() : K->OrigPalkki();
  if (!p) return Loppu ? K->KetjuLoppuu() : K->KetjuAlkaa();
  return Loppu ? p->SijoitusLoppuu() : p->SijoitusAlkaa();
}

QString LkKlo(int Minuutit) { return MinutesToText(Minuutit, QStringLiteral(":"), true); }

// Pauses the update timer while a page is built, also through errors.
class TLkAjastinTauko {
 public:
  // The previous state is remembered instead of assumed, so a timer that was already stopped stays
  // stopped when the scope ends. Without a timer both ends do nothing.
  TLkAjastinTauko() : FAjastin(VakriUpdateTimer()) {
    if (FAjastin) {
      FOli = FAjastin->Enabled();
      FAjastin->SetEnabled(false);
    }
  }
  ~TLkAjastinTauko() {
    if (FAjastin) FAjastin->SetEnabled(FOli);
  }
  // A copy would restore the timer a second time, possibly while the first pause is still meant to
  // last.
  TLkAjastinTauko(const TLkAjastinTauko&) = delete;
  TLkAjastinTauko& operator=(const TLkAjastinTauko&) = delete;

 private:
  TVakriUpdateTimer* FAjastin;
  bool FOli = false;
};

// A disabled box counts as not ticked even though its tick is still there, and a missing box
// counts as not ticked too.
bool LkRastittu(TTulostusVakriSivu* S, const char* Nimi) {
  TCheckBox* c = S->Chk(QString::fromLatin1(Nimi));
  return c && c->Checked() && c->Enabled();
}

}  // namespace

TVakriCustomLukkariTuloste::TVakriCustomLukkariTuloste() {
  SetLeftMarg(500);
  SetRightMarg(800);
  SetBottomMarg(0);
  SetCaption(QString());
  SetTulosteTyyppi(ttVakriTyojarjestys);
  // The page code reads one Jakso() for its dates, its heading and its fetch, which fits one
  // period per page.
  SetTulostaYksiJaksoPerSivu(true);
}

// Defined here, where the types held by the smart pointer members are complete.
TVakriCustomLukkariTuloste::~TVakriCustomLukkariTuloste() = default;

// An estimate used to set up the heading grid: a period description is given 300 more.
// TulostaSivunOtsikko replaces it with a measured height for the timetable types it handles.
int TVakriCustomLukkariTuloste::HeaderHeight() {
  int h = TVakriCustomTuloste::HeaderHeight();
  if (Jakso() && !Jakso()->Kuvaus().isEmpty()) h += 300;
  return h;
}

// ---------------------------------------------------------------------------
// Options

void TVakriCustomLukkariTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // Positions count from one, so position 5 is byte 4. The array must already be long enough after
  // the base call, because nothing here extends it; a missing box is stored as '0'. The tick is
  // saved without regard to Enabled, so a choice that is merely disabled for now survives.
  auto lippu = [&](int Pos, const char* Nimi) {
    if (Pos > Options.size()) throw ERangeError(QStringLiteral("Option position %1 past the end").arg(Pos));
    TCheckBox* c = s->Chk(QString::fromLatin1(Nimi));
    Options[Pos - 1] = c && c->Checked() ? '1' : '0';
  };
  // One number takes one character, hence the clamp: a combo with nothing selected (-1) is stored
  // as 0.
  auto numero = [&](int Pos, int Arvo) {
    if (Pos > Options.size()) throw ERangeError(QStringLiteral("Option position %1 past the end").arg(Pos));
    Options[Pos - 1] = OptioMerkki(std::clamp(Arvo, 0, 255));
  };
  lippu(5, "VakriLukkari_Opettajat");
  lippu(6, "VakriLukkari_Huoneet");
  lippu(7, "VakriLukkari_Luokat");
  lippu(9, "VakriLukkari_ForceTulostustapa");
  lippu(33, "VakriLukkari_HuomioiRuokavuorot");
  lippu(37, "VakriLukkari_JaksoTaiKouluNimi");
  lippu(61, "VakriLukkari_JNrot");
  numero(64, s->Combo(QStringLiteral("VakriLukkari_Kellonajat"))->ItemIndex());
  numero(65, s->NumCombo(QStringLiteral("VakriLukkari_Vari"))->AbsIndex());
  lippu(72, "VakriLukkari_VainOmaKoulu");
  lippu(79, "VakriLukkari_OpeNimet");
  lippu(85, "VakriLukkari_MuutRes");
  // The user's own choice: groups and courses print teaching only, but
  // that does not become the choice of the next teacher's timetable.
  numero(134, TulostettavatTunnitValinta());
  lippu(137, "VakriLukkari_Henkilot");
}

// Positions must match TallennaOptiot one for one, since the array has no names or tags. The last
// argument of each flag is its default; teachers, rooms and classes are the ones that default to
// on.
void TVakriCustomLukkariTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  auto lippu = [&](int Pos, const char* Nimi, bool Oletus) {
    if (TCheckBox* c = s->Chk(QString::fromLatin1(Nimi))) c->SetChecked(LueOptioLippu(Options, Pos, Oletus));
  };
  lippu(5, "VakriLukkari_Opettajat", true);
  lippu(6, "VakriLukkari_Huoneet", true);
  lippu(7, "VakriLukkari_Luokat", true);
  lippu(9, "VakriLukkari_ForceTulostustapa", false);
  lippu(33, "VakriLukkari_HuomioiRuokavuorot", false);
  lippu(37, "VakriLukkari_JaksoTaiKouluNimi", false);
  lippu(61, "VakriLukkari_JNrot", false);
  TComboBox* klo = s->Combo(QStringLiteral("VakriLukkari_Kellonajat"));
  const int k = LueOptioNumero(Options, 64, 0);
  // A stored index beyond the combo's present items leaves the current selection alone.
  if (klo && k < klo->Items()->Count()) klo->SetItemIndex(k);
  s->NumCombo(QStringLiteral("VakriLukkari_Vari"))->SetAbsIndex(LueOptioNumero(Options, 65, 0));
  lippu(72, "VakriLukkari_VainOmaKoulu", false);
  lippu(79, "VakriLukkari_OpeNimet", false);
  lippu(85, "VakriLukkari_MuutRes", false);
  AsetaTulostettavatTunnit(LueOptioNumero(Options, 134, 0));
  lippu(137, "VakriLukkari_Henkilot", false);
}

// ---------------------------------------------------------------------------
// The dialog

void TVakriCustomLukkariTuloste::AlustaValintaLomake() {
  TVakriCustomTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // Everything is enabled first because the boxes keep their state between calls; otherwise a box
  // disabled for one tab would stay disabled on the next.
  for (const char* n : {"VakriLukkari_Luokat", "VakriLukkari_Opettajat", "VakriLukkari_Huoneet",
                        "VakriLukkari_Henkilot", "VakriLukkari_MuutRes"})
    if (TCheckBox* c = s->Chk(QString::fromLatin1(n))) c->SetEnabled(true);
  const int tab = VakriTulostusValintaForm()->TulostettavatTab->TabIndex();
  // Disabling is enough to leave the classes out, since LkRastittu ignores a disabled tick.
  if (tab == 0 || tab == 3) s->Chk(QStringLiteral("VakriLukkari_Luokat"))->SetEnabled(false);
  TCheckBox* ope = s->Chk(QStringLiteral("VakriLukkari_Opettajat"));
  // Teacher names depend on teachers being printed at all, so this must come after the teachers
  // box has got its final enabled state.
  s->Chk(QStringLiteral("VakriLukkari_OpeNimet"))->SetEnabled(ope->Checked() && ope->Enabled());
  TNumComboBox* vari = s->NumCombo(QStringLiteral("VakriLukkari_Vari"));
  // Fills in the colour when none is selected yet. The numbers are the inverse of the colour
  // switch in LueValintaLomake: a set holding SijVari gives 3, and 3 is read back as {SijVari}.
  // The first match in this order wins if the set holds several, and 0 stands for no colours.
  if (vari->ItemIndex() < 0) {
    int n = 0;
    if (FTulostusVarit.Contains(SijVari))
      n = 3;
    else if (FTulostusVarit.Contains(KurVari))
      n = 2;
    else if (FTulostusVarit.Contains(MuuVari))
      n = 5;
    else if (FTulostusVarit.Contains(HloVari))
      n = 6;
    else if (FTulostusVarit.Contains(HneVari))
      n = 4;
    else if (FTulostusVarit.Contains(OpeVari))
      n = 1;
    vari->SetAbsIndex(n);
  }
}

// Copies the dialog into members, so that page building doesn't depend on the controls. Tulosta
// calls it before the page loop.
void TVakriCustomLukkariTuloste::LueValintaLomake() {
  TVakriCustomTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  FTulostaOpe = LkRastittu(s, "VakriLukkari_Opettajat");
  FTulostaHne = LkRastittu(s, "VakriLukkari_Huoneet");
  FTulostaHlo = LkRastittu(s, "VakriLukkari_Henkilot");
  FTulostaMuu = LkRastittu(s, "VakriLukkari_MuutRes");
  FTulostaLk = LkRastittu(s, "VakriLukkari_Luokat");
  FTulostaOpeNimet = s->Chk(QStringLiteral("VakriLukkari_OpeNimet"))->Checked();
  FTulostaVaihtoehtoisetAjat = s->Chk(QStringLiteral("VakriLukkari_HuomioiRuokavuorot"))->Checked();
  FTulostaJohtonumero = s->Chk(QStringLiteral("VakriLukkari_JNrot"))->Checked();
  FTulostaJaksoTaiKouluNimi = s->Chk(QStringLiteral("VakriLukkari_JaksoTaiKouluNimi"))->Checked();
  // The box says "own school only", so the member is its opposite.
  FTulostaMuutKoulut = !s->Chk(QStringLiteral("VakriLukkari_VainOmaKoulu"))->Checked();
  // Item 0 and an empty selection (-1) both fall to the default, which prints starting times.
  switch (s->Combo(QStringLiteral("VakriLukkari_Kellonajat"))->ItemIndex()) {
    case 1:
      FTulostaKellonajat = kloLop;
      break;
    case 2:
      FTulostaKellonajat = kloSij;
      break;
    case 3:
      FTulostaKellonajat = kloAll;
      break;
    case 4:
      FTulostaKellonajat = KloEi;
      break;
    default:
      FTulostaKellonajat = kloAlk;
  }
  switch (s->NumCombo(QStringLiteral("VakriLukkari_Vari"))->AbsIndex()) {
    case 1:
      FTulostusVarit = {OpeVari};
      break;
    case 2:
      FTulostusVarit = {KurVari};
      break;
    case 3:
      FTulostusVarit = {SijVari};
      break;
    case 4:
      FTulostusVarit = {HneVari};
      break;
    case 5:
      FTulostusVarit = {MuuVari};
      break;
    case 6:
      FTulostusVarit = {HloVari};
      break;
    default:
      FTulostusVarit = {EiVareja};
  }
  using namespace VakriPrintTunti;
  // With the panel hidden the combo is not consulted, and the mode set earlier stays in force.
  if (TPanel* p = s->Paneeli(QStringLiteral("VakriTulMode")); p && p->Visible()) {
    // The order is that of the combo's items, and the bound 7 below is the length of this table;
    // the three have to change together.
    static const VakriPrintTunti::TTulostusMode tavat[] = {TulNormal,       TulHybrid, TulPanel,     TulTarjExtra,
                                          TulSimpleHybrid, TulSimple, TulTarjSimple};
    const int i = s->Combo(QStringLiteral("VakriLukkari_Tulostustapa"))->ItemIndex();
    if (i >= 0 && i < 7) FTulostusMode = tavat[i];
  }
  FTulostusModeForce = s->Chk(QStringLiteral("VakriLukkari_ForceTulostustapa"))->Checked();
  // Starting values for the day span. TulostaLukkariSivu takes the span from the grid again for
  // each page, because laying out a page changes it.
  if (TSijGrid* g = Grid()) {
    FPaivaAlkaa = g->TunnitAlkaa();
    FPaivaLoppuu = g->TunnitLoppuu();
    FPaivaOtsKork = 430;
  }
}

void TVakriCustomLukkariTuloste::TulostaSivunOtsikko() {
  // The name is saved on the first page and put back after each base heading, so every page begins
  // with the same one. A separate flag is needed because an empty name is a valid value to
  // remember.
  if (!FKouluNimiTallessa) {
    FEkaKouluNimi = KouluNimi();
    FKouluNimiTallessa = true;
  }
  TVakriCustomTuloste::TulostaSivunOtsikko();
  SetKouluNimi(FEkaKouluNimi);
  // Other print types keep the heading as the base class made it.
  if (TulosteTyyppi() != ttVakriTyojarjestys && TulosteTyyppi() != ttVakriSeinataulu) return;
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  // The height is 1600, or with a period description 1600 plus the measured line plus 100. Without
  // a printer to measure with, the line counts as 300, which gives 2000.
  int korkeus = 1600;
  if (Jakso() && !Jakso()->Kuvaus().isEmpty()) {
    // The cell is looked up before it is created, so a repeated call changes the text instead of
    // adding a second cell.
    TTulostusCell* c = g->FindCell(3, 0, 0);
    if (!c) c = g->CreateCell(3, 0, 0);
    c->SetText(Jakso()->Kuvaus());
    c->Font()->SetSize(9);
    c->SetItalic(true);
    c->SetColspan(2);
    TVirtualPrinter* vp = VPrinter();
    int teksti = 300;
    if (vp) {
      vp->UseFont(c->Font(), 9);
      teksti = vp->ConvertPrtPix2mm(vp->TextHeight());
    }
    korkeus += teksti + 100;
  }
  // TulostaLukkariSivu places the main grid below the heading, so this height has to be final
  // before that happens.
  SetHeaderHeightValue(korkeus);
  g->SetHeight(korkeus);
}

// A cancelled dialog ends the print before anything is collected. The notice about empty pages is
// given only if the page loop reports true.
void TVakriCustomLukkariTuloste::Tulosta() {
  if (!NaytaValintaLomake(true)) return;
  LueRastitetut();
  KeraaTulostettavat();
  LueValintaLomake();
  const bool elossa = SivuSilmukka([this] { TulostaLukkariSivu(); });
  if (elossa) IlmoitaTyhjatSivut();
}

// ---------------------------------------------------------------------------
// The page

void TVakriCustomLukkariTuloste::AlustaTuntiTulostaja() {
  if (!FTuntiTulostaja) FTuntiTulostaja = std::make_unique<THybridVakriTuntiTulostaja>();
  TCustomVakriTuntiTulostaja* r = FTuntiTulostaja.get();
  // The renderer outlives the page, so the class captions it remembers are dropped before the next
  // page's bars arrive.
  r->UnohdaLuokat();
  r->VPrinter = VPrinter();
  FApuGrid->SetHorizMargin(FPaaGrid->HorizMargin());
  FApuGrid->SetVertMargin(FPaaGrid->VertMargin());
  // Both grids belong to the current page, so these pointers have to be set anew for each page.
  r->ApuGrid = FApuGrid;
  r->MainGrid = FPaaGrid;
  // While this is true each object's cells stay separate. The cases below turn it off, which lets
  // EtsiYhdistettava join equal neighbours and makes SijoitaPala record on the cell which objects
  // it stands for.
  r->FilterKetju = true;
  r->SetTulostaOpe(FTulostaOpe);
  r->TulostaOpeNimet = FTulostaOpeNimet;
  r->TulostaHne = FTulostaHne;
  r->TulostaHlo = FTulostaHlo;
  r->TulostaMuu = FTulostaMuu;
  r->SetTulostaLk(FTulostaLk);
  // Times inside the cells belong to two of the settings; the others concern the hour column at
  // the left edge.
  r->TulostaKlo = FTulostaKellonajat == kloAll || FTulostaKellonajat == kloSij;
  r->TulostaOppLkm = FTulostaOppLkm;
  r->TulostaOppNimet = FTulostaOppNimet;
  r->TulostaOppilaat = FTulostaOppLkm || FTulostaOppNimet;
  r->TulostaJohtonumero = FTulostaJohtonumero;
  r->TulostaJaksoTaiKouluNimi = FTulostaJaksoTaiKouluNimi;
  r->TulostaLisatiedot = FTulostaLisatiedot;
  // Alternative times split the chains by time in TeeKetjut, so the renderer's meal turn is used
  // when that splitting is off.
  r->TulostaRuokaVuoro = TulosteTyyppi() == ttVakriSeinataulu && !FTulostaVaihtoehtoisetAjat;
  r->TulostusVarit = FTulostusVarit;
  r->TulostavaHenkilo = TulostavaHenkilo();
  if (auto* h = dynamic_cast<THybridVakriTuntiTulostaja*>(r)) {
    h->TulostusMode = FTulostusMode;
    h->ForceTulostusMode = FTulostusModeForce;
    h->Init();
  }
  // The first object's type decides the cell contents for the whole page; with no objects or
  // another type the general mode remains.
  TVakriBaseClass* eka = TulOliot()->Count() > 0 ? static_cast<TVakriBaseClass*>(TulOliot()->Items(0)) : nullptr;
  r->TuntiTulostusMode = tmAineKaikki;
  if (eka) {
    switch (eka->Tyyppi()) {
      case vakrityyppi::Oppilas:
      case vakrityyppi::Luokka:
        r->TuntiTulostusMode = tmAineOpeHne;
        break;
      case vakrityyppi::Opettaja:
        r->TuntiTulostusMode = tmAineLkHne;
        break;
      case vakrityyppi::Huone:
        r->TuntiTulostusMode = tmAineOpeLk;
        break;
      default:
        break;
    }
  }
  if (TulosteTyyppi() == ttVakriSeinataulu && eka) {
    const int apu = ApuTulOliot()->Count();
    // Three classes on a wall chart stay separate if OlioitaPaperille() is 1 but may share cells
    // if it is 2. A collected chart of classes drops the filter in either case.
    if (eka->Tyyppi() == vakrityyppi::Luokka) {
      if (FKoontiTuloste || (OlioitaPaperille() != 1 && TulOliot()->Count() > 1)) r->FilterKetju = false;
    } else if (FKoontiTuloste && apu > 1) {
      r->FilterKetju = false;
    }
  }
  // Read from the renderer after Init rather than from FTulostusMode, so it is the mode the
  // renderer holds that counts.
  if (auto* h = dynamic_cast<THybridVakriTuntiTulostaja*>(r); h && h->TulostusMode == VakriPrintTunti::TulHenkMaara)
    r->FilterKetju = false;
}

// Builds one page and tells whether any placements were fetched for it. An empty page is still
// laid out and handed on, so false doesn't mean that nothing was produced, except when there is no
// table to draw on.
bool TVakriCustomLukkariTuloste::TulostaLukkariSivu() {
  TTulostusTauluSelkar* taulu = Taulu();
  if (!taulu) return false;
  TVirtualPrinter* vp = VPrinter();
  // Page sizes come from the print settings, then from the device, then from A4: 21000 by 29700 is
  // 210 by 297 mm.
  int paperiLev = PaperWidth() > 0 ? PaperWidth() : (vp ? vp->PageWidthmm() : 21000);
  int paperiKork = PaperHeight() > 0 ? PaperHeight() : (vp ? vp->PageHeightmm() : 29700);
  // A whole page per sheet is the system printer's paper, whatever device
  // measures the layout: the PDF output sizes its pages by it too.
  if (GlobalPrinter && TulostaThumbXCount() <= 1 && TulostaThumbYCount() <= 1 && taulu->PaperWidth() == 0) {
    paperiLev = GlobalPrinter->PageWidthmm();
    paperiKork = GlobalPrinter->PageHeightmm();
    // Swapped only when the printer still reports an upright page, so a driver that already turned
    // its paper is not turned back.
    if (Orientation() == vpoLandscape && paperiKork > paperiLev) std::swap(paperiLev, paperiKork);
  }

  // A scratch grid in which single cells are composed before they are copied to the main grid.
  // FApuGrid merely borrows it and is cleared before the grid is destroyed near the end.
  auto apu = std::make_unique<TTulostusGrid>();
  apu->SetPages(TTulostusGridSivut{tgVirtual});
  FApuGrid = apu.get();

  TTulostusGrid* otsikko = LuoOtsikkoGrid();
  otsikko->SetLeft(LeftMarg());
  otsikko->SetTop(0);
  otsikko->SetWidth(paperiLev - LeftMarg());
  otsikko->SetHeight(HeaderHeight());
  otsikko->SetAutoHeight(false);
  otsikko->SetHorizMargin(30);
  otsikko->SetVertMargin(30);
  otsikko->SetAutoWidth(false);
  // The first column takes all but 7000 and the last one fills up the rest. On A4 with a left
  // margin of 500 the grid is 20500 wide and the first column 13500.
  otsikko->SetColWidth(0, otsikko->Width() - 7000);
  otsikko->SetLastColToGridWidth(true);
  // Must come before the main grid is placed, since the heading may change its own height here.
  TulostaSivunOtsikko();

  FPaaGrid = LuoPaaGrid(TSpecialRules{});
  FPaaGrid->SetLeft(LeftMarg());
  // The grid's top, width and height build on each other. With a heading of 1600 on A4 the top is
  // 1800, and margins of 500, 800 and 0 leave 19700 by 27900.
  FPaaGrid->SetTop(otsikko->Height() + 200);
  FPaaGrid->SetWidth(paperiLev - LeftMarg() - RightMarg());
  FPaaGrid->SetHeight(paperiKork - FPaaGrid->Top() - BottomMarg());
  if (TulosteTyyppi() == ttVakriSeinataulu) {
    FPaaGrid->SetHorizMargin(30);
    FPaaGrid->SetVertMargin(1);
  } else {
    FPaaGrid->SetHorizMargin(60);
    FPaaGrid->SetVertMargin(10);
  }
  FPaaGrid->SetMarginFromFooter(4000);
  FPaaGrid->SetMarginFromHeader(500);

  auto sijoitukset = std::make_unique<TSafeTList>();
  bool sijoituksia = false;
  {
    // The pause covers fetching, layout and drawing, during which the page works with plain
    // pointers to the fetched bars. It ends before the page is handed on.
    TLkAjastinTauko tauko;
    // First of all steps, because it may raise the number of days and of day columns that the
    // sizes below divide by.
    HaeSijoitukset(sijoitukset.get());
    sijoituksia = sijoitukset->Count() > 0;

    const int alekkain = std::max(1, FPaiviaAlekkain);
    const int vierekkain = std::max(1, FPaiviaVierekkain);
    // Each row of days gives up its heading and margin. For example, height 10000 with two rows,
    // heading 430 and margin 70 leaves (10000 - 1000) / 2 = 4500 per day.
    FPaivaKorkeus = (FPaaGrid->Height() - alekkain * (FPaivaOtsKork + FPaivaMargin)) / alekkain;
    int paivaLev = (FPaaGrid->Width() - FTuntiOtsLev - (vierekkain - 1) * FPaivaMargin) / vierekkain - 10;
    const int oliot = TulOliot()->Count();
    // The day is cut to a whole multiple of the object columns: 1000 for three objects becomes 333
    // each and 999 in all. EtsiYhdistettava relies on this when it tests whether a cell ends at a
    // column edge.
    if (oliot > 0) {
      FPaivaLeveys = paivaLev / oliot;
      paivaLev = FPaivaLeveys * oliot;
    } else {
      FPaivaLeveys = paivaLev;
    }
    FLukkariPaivat.clear();
    for (int i = 0; i < FPaivia; ++i) {
      auto p = std::make_unique<TTulLukkariPaiva>();
      p->Jakso = Jakso();
      p->Paiva = IndexToViikonpaiva(i);
      p->dX = paivaLev;
      p->VertJoin = true;
      // Each day takes three characters: a row digit, a column digit and one that is skipped. In
      // "11 12 13" day 1 reads characters 3 and 4, giving row 1, column 2. A week widened by
      // HaeSijoitukset needs positions for the added days too, or the page stops here.
      if (FPaivaPositiot.size() < 3 * i + 2)
        throw ERangeError(QStringLiteral("No position for day %1 in \"%2\"").arg(i).arg(FPaivaPositiot));
      const int r = FPaivaPositiot.at(3 * i).digitValue();
      const int c = FPaivaPositiot.at(3 * i + 1).digitValue();
      // Coordinates are relative to the main grid. Column 1 starts right of the hour column, and
      // the rectangle starts below the day heading, which TulostaPaivanOtsikko draws above it.
      const int left = (c - 1) * (paivaLev + FPaivaMargin) + FTuntiOtsLev;
      const int top = (r - 1) * (FPaivaOtsKork + FPaivaKorkeus + FPaivaMargin) + FPaivaOtsKork;
      p->Rect = TRect(left, top, left + paivaLev, top + FPaivaKorkeus);
      p->TopCaptionHeight = FPaivaOtsKork;
      // Days in the first column carry the hour captions for their row; zero makes
      // TulostaTuntiOtsikot skip the others.
      p->LeftCaptionWidth = c == 1 ? FTuntiOtsLev : 0;
      FLukkariPaivat.push_back(std::move(p));
    }
    AlustaTuntiTulostaja();
    // Set again for each page, since LadoSijoitukset may have widened or narrowed the span for the
    // previous one. Without a grid the day is 540 to 960, from 9 to 16 o'clock.
    if (TSijGrid* g = Grid()) {
      FPaivaAlkaa = g->TunnitAlkaa();
      FPaivaLoppuu = g->TunnitLoppuu();
    } else {
      FPaivaAlkaa = 540;
      FPaivaLoppuu = 960;
    }
    LadoSijoitukset(sijoitukset.get());
    TulostaSivunYhteenveto();
  }
  // Called while the page's grids and cells still exist, so a listener can work with the finished
  // page.
  if (OnSivuValmis) OnSivuValmis(this);
  FApuGrid = nullptr;
  apu.reset();
  FLukkariPaivat.clear();
  // The table is asked for again after the callback instead of relying on the earlier pointer. The
  // index moves on by one per page.
  if (TTulostusTauluSelkar* t = Taulu()) {
    t->SetSkaalaa(SkaalaaKorkeus);
    t->SetKetjuIdx(t->KetjuIdx() + 1);
  }
  // The borrowed pointer is dropped before the page leaves this method.
  FPaaGrid = nullptr;
  TulostaSivu(ViimeinenSivu());
  return sijoituksia;
}

// Fills Tulos with the page's placements and may widen the week. With no school, objects, period
// or dates the list stays empty, and the page then counts as having no placements.
void TVakriCustomLukkariTuloste::HaeSijoitukset(TSafeTList* Tulos) {
  TVakriKoulu* k = Koulu();
  if (!k) return;
  TSafeTList kohteet;
  // Helper objects, when there are any, replace the page's objects as the source: the page's
  // column then sums them up.
  const TSafeTList* lahde = ApuTulOliot()->Count() > 0 ? ApuTulOliot() : TulOliot();
  for (int i = 0; i < lahde->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(lahde->Items(i));
    // The user sees everything; for other recipients the objects hidden from them are left out
    // before the search.
    if (TulostavaHenkilo() != thVakriUser && o->Piilotettu(TulostavaHenkilo())) continue;
    kohteet.Add(o);
  }
  TJakso* jakso = Jakso();
  if (kohteet.Count() == 0 || !jakso || jakso->Paivat().empty()) return;
  // The limit date depends on both recipient and school, so each school is asked for its own. The
  // user gets zero.
  auto piilota = [this](TVakriKoulu* K) {
    return TulostavaHenkilo() == thHoploOpp   ? K->LukkariHidePvmOpp()
           : TulostavaHenkilo() == thHoploOpe ? K->LukkariHidePvm()
                                              : TDateTime(0);
  };
  k->GetSijoitukset(&kohteet, Tulos, jakso->Paivat(), piilota(k), nullptr, false,
                    TulostaVainValittuJjarj() ? jakso : nullptr, FTulostaMuutKoulut, 0, TulostavaHenkilo());
  if (FTulostaMuutKoulut && !TulostaVainValittuJjarj()) {
    // The same persons and rooms in the other shared schools of these days.
    if (TVakriKoulutManagerClient* talk = VakriTalk()) {
      TToistenKoulujenResurssit toiset;
      talk->FindResurssienKoulut(&kohteet, toiset, jakso->Paivat());
      for (const auto& t : toiset) {
        // The own school was searched above, so taking it again would list its placements twice.
        if (!t || !t->Koulu || t->Koulu == k || !t->Resurssit || t->Resurssit->Count() == 0) continue;
        t->Koulu->GetSijoitukset(t->Resurssit.get(), Tulos, jakso->Paivat(), piilota(t->Koulu), nullptr, false,
                                 nullptr, false, 0, TulostavaHenkilo());
      }
    }
  }
  // Applies only when the whole week stands side by side. With 5 days, a bar whose day index is 5
  // gives 6, and both counts become 6 so that the sizes and the day loop agree.
  if (FPaiviaVierekkain == FPaivia) {
    for (int i = 0; i < Tulos->Count(); ++i) {
      auto* p = static_cast<TPalkki*>(Tulos->Items(i));
      const int idx = ViikonpaivaToIndex(p->Paiva()) + 1;
      if (idx > FPaivia && idx <= 7) {
        FPaivia = idx;
        FPaiviaVierekkain = idx;
      }
    }
  }
  // Zero means that everything is printed. The loop runs from the end because a deletion shifts
  // the items after it.
  if (TulostettavatTunnit() != 0)
    for (int i = Tulos->Count() - 1; i >= 0; --i)
      if (!PalkkiTulostetaan(static_cast<TPalkki*>(Tulos->Items(i)))) Tulos->Delete(i);
}

// Turns minutes into a position inside the day. With a span of 540 to 960 and height 4210 the
// divisor is 421, so minute 600 gives 60 * 4210 / 421 = 600. The product is taken in 64 bits so
// that it can't overflow. Equal minutes give equal positions, which EtsiYhdistettava compares.
// Times before the span give negative values.
int TVakriCustomLukkariTuloste::MinuutitY(int Minuutit) const {
  const int jakaja = FPaivaLoppuu - FPaivaAlkaa + 1;
  if (jakaja <= 0) return 0;
  return static_cast<int>(static_cast<int64_t>(Minuutit - FPaivaAlkaa) * FPaivaKorkeus / jakaja);
}

// ---------------------------------------------------------------------------
// Which bars, and their chains

bool TVakriCustomLukkariTuloste::PalkkiKuuluuOlioon(TVakriBaseClass* Olio, TPalkki* Palkki) {
  if (!Palkki) return false;
  auto testaa = [&](TVakriBaseClass* O) -> bool {
    if (!O) return false;
    switch (O->Tyyppi()) {
      case vakrityyppi::Oppilas:
        // A student belongs to a bar through a group or by being attached to it directly.
        return Palkki->OppilaanRyhma(O, 0, thVakriUser) != nullptr ||
               Palkki->ResurssiExists(O, false, thVakriUser);
      case vakrityyppi::Opettaja:
      case vakrityyppi::Huone:
      case vakrityyppi::MuuResurssi:
      case vakrityyppi::Henkilokunta:
        // These can also take part as members of the bar's group, not just as its resources.
        return Palkki->ResurssiExists(O, true, thVakriUser) ||
               (Palkki->Ryhma() && Palkki->OppilasExists(O, false, thVakriUser, true));
      case vakrityyppi::Ryhma:
      case vakrityyppi::MuuTehtava:
      case vakrityyppi::Projekti:
      case vakrityyppi::Kurssi:
        return Palkki->EtsittavaPalkki(O, 0) != nullptr;
      case vakrityyppi::Luokka:
        return Palkki->RyhmaExists(static_cast<TRyhma*>(O), {KokoPalkki}, thVakriUser);
      case vakrityyppi::SijoitusTyyppi:
      case vakrityyppi::KurssiTyyppi:
        return Palkki->TyyppiExists(O, true);
      default:
        return false;
    }
  };
  auto kuuluu = [&](TVakriBaseClass* O) -> bool {
    if (!O) return false;
    // An object of this school is not the same object in another one, so a foreign bar is tested
    // against the object's counterparts there; one match is enough.
    if (Palkki->Koulu() == Koulu()) return testaa(O);
    TSafeTList vastaavat;
    if (Palkki->Koulu()) Palkki->Koulu()->FindResurssit(O, &vastaavat);
    for (int i = 0; i < vastaavat.Count(); ++i)
      if (testaa(static_cast<TVakriBaseClass*>(vastaavat.Items(i)))) return true;
    return false;
  };
  if (ApuTulOliot()->Count() == 0) return kuuluu(Olio);
  // Sums count this school's lessons alone, and reservations are not among them.
  if (Palkki->Koulu() != Koulu() || Palkki->Tyyppi() == vakrityyppi::Varaus) return false;
  for (int i = 0; i < ApuTulOliot()->Count(); ++i)
    if (kuuluu(static_cast<TVakriBaseClass*>(ApuTulOliot()->Items(i)))) return true;
  return false;
}

// False means that nothing of the chain is left for this object or that it is hidden from the
// recipient; TeeKetjut then deletes it. The ordering must come first, since JarjLkm counts its
// result.
bool TVakriCustomLukkariTuloste::JarjestaKetju(TVakriBaseClass* Olio, TPalkkiKetju* Ketju) {
  Ketju->Jarjesta(Olio, TulostavaHenkilo());
  return Ketju->JarjLkm() > 0 && !Ketju->Piilotettu(TulostavaHenkilo());
}

// A hook for derived prints. Two empty texts leave the bar's own caption in the cell.
void TVakriCustomLukkariTuloste::KetjunTekstit(TPalkkiKetju*, QString& Teksti, QString& KorvaavaTeksti) {
  Teksti.clear();
  KorvaavaTeksti.clear();
}

// Turns one placement into chains and returns whether at least one was kept or joined to. Kept
// chains of the day go to FPalkkiTaiKetju, which then has to see to their deletion; all others are
// deleted here.
bool TVakriCustomLukkariTuloste::TeeKetjut(TVakriBaseClass* Olio, TPalkki* Sijoitus, int PaivaNro, int Viikonpaiva,
                                           int& Aikaisin, int& Myohaisin) {
  const bool tallaPaivalla = Sijoitus->Paiva() == Viikonpaiva;
  // The same lesson at the same time in another period is added to the chains just made instead of
  // getting a second cell. Only the latest placement that made chains is remembered, so this joins
  // placements that follow one another in the list.
  if (!FMuistiKetjut.empty() && FMuistiPalkki && FMuistiPalkki->Jakso() != Sijoitus->Jakso() &&
      FMuistiPalkki->IdenttinenPalkki(Sijoitus) && FMuistiPalkki->Paiva() == Sijoitus->Paiva() &&
      FMuistiPalkki->SamaSijoitusAika(Sijoitus)) {
    for (TPalkkiKetju* k : FMuistiKetjut) k->AddPalkki(Sijoitus);
    return true;
  }
  std::unique_ptr<TSafeTList> ketjut = JaaKetjuAjoittain(Sijoitus, FTulostaVaihtoehtoisetAjat);
  std::vector<TPalkkiKetju*> pidetyt;
  bool ekaPidetty = true;
  // Each chain leaves the loop either deleted or moved to FPalkkiTaiKetju, and the list is cleared
  // afterwards without touching them.
  for (int i = ketjut->Count() - 1; i >= 0; --i) {
    TPalkkiKetju* k = KetjuItem(ketjut.get(), i);
    // Another school's chain finds its counterparts of the object once a pass.
    k->SetToistenKoulujenResurssitCache(FMuidenKoulujenResurssit.get());
    if (!JarjestaKetju(Olio, k)) {
      delete k;
      continue;
    }
    // The span is gathered on the first day's pass, which sees the placements of the whole week.
    // Lessons at 480-525 and 600-645 give 480 and 645; -1 means none yet. The first kept chain
    // speaks for its placement.
    if (ekaPidetty && PaivaNro == 0) {
      const int a = LkAika(k, false);
      const int l = LkAika(k, true);
      if (Aikaisin < 0 || a < Aikaisin) Aikaisin = a;
      if (Myohaisin < 0 || l > Myohaisin) Myohaisin = l;
    }
    ekaPidetty = false;
    // Footnotes are also gathered for the whole week on that pass, so this has to happen before
    // chains of other days are deleted.
    if (PaivaNro == 0) KeraaLisatiedot(k);
    if (tallaPaivalla) {
      FPalkkiTaiKetju.push_back(k);
      pidetyt.push_back(k);
    } else {
      delete k;
    }
  }
  ketjut->Clear();
  FMuistiPalkki = Sijoitus;
  FMuistiKetjut = pidetyt;
  return !ekaPidetty;
}

// ---------------------------------------------------------------------------
// Laying out

void TVakriCustomLukkariTuloste::LadoSijoitukset(TSafeTList* Sijoitukset) {
  const int oliot = TulOliot()->Count();
  FAlatunnisteTehty = false;
  bool alusta = true;
  // A wall chart whose first day widens the span starts again with it;
  // nothing has been drawn by then.
  while (alusta) {
    alusta = false;
    // Reset inside the loop, so a restart doesn't count the first round's lessons twice.
    FVvtHuomioiSumma = MurtoZero();
    TSijOrganizer organizer;
    organizer.SetPaivaLeveys(FPaivaLeveys);
    // The organizer calls back with a piece and its horizontal range within one object's column.
    // SijoitaPala then takes over the chain.
    organizer.SetOnFlushPala([this](TObject*, TObject* Pala, int32_t X1, int32_t X2) { SijoitaPala(Pala, X1, X2); });
    // These lists hold plain pointers, and a joined cell is in several of them; FKaikkiSijOliot
    // owns the cells and keeps them until the page is done.
    FOlioSijOliot.assign(static_cast<size_t>(oliot), {});
    FKaikkiSijOliot.clear();
    int aikaisin = -1;
    int myohaisin = -1;
    for (int j = 0; j < static_cast<int>(FLukkariPaivat.size()) && !alusta; ++j) {
      TTulLukkariPaiva* paiva = FLukkariPaivat[static_cast<size_t>(j)].get();
      FNykViikonpaiva = paiva->Paiva;
      for (int i = 0; i < oliot; ++i) {
        auto* olio = static_cast<TVakriBaseClass*>(TulOliot()->Items(i));
        FNykSijOlioListaIdx = i;
        FOlioSijOliot[static_cast<size_t>(i)].clear();
        // The remembered chains belonged to the previous object or day and have since been placed
        // or deleted, so nothing may be added to them any more.
        FMuistiPalkki = nullptr;
        FMuistiKetjut.clear();
        if (!FMuidenKoulujenResurssit) FMuidenKoulujenResurssit = std::make_unique<TToistenKoulujenResurssitCache>();
        FMuidenKoulujenResurssit->Clear();
        for (int s = 0; s < Sijoitukset->Count(); ++s) {
          auto* sij = static_cast<TPalkki*>(Sijoitukset->Items(s));
          // A virtual placement is matched through the bar it links to, but its own day and times
          // are used for the chain.
          TPalkki* palkki = sij->IsVirtSijoitus() ? sij->VirtualLink : sij;
          // The first day lets all days through so that the span and the footnotes cover the week;
          // TeeKetjut keeps just the day's own chains.
          if (sij->Paiva() != paiva->Paiva && j != 0) continue;
          if (!PalkkiKuuluuOlioon(olio, palkki)) continue;
          // Each lesson is added on its own day, weighted by the period's share of it, so the
          // wider first pass doesn't count it early.
          if (sij->Paiva() == paiva->Paiva && sij->LasketaanLaajuuksiin(olio) && paiva->Jakso)
            FVvtHuomioiSumma = MurtoAdd(FVvtHuomioiSumma, MurtoMul(sij->Vvt(), JaksoOsuus(sij, paiva->Jakso, 0)));
          TeeKetjut(olio, sij, j, paiva->Paiva, aikaisin, myohaisin);
        }
        if (j == 0) {
          bool levennetty = false;
          // With whole days the span can only grow: 540-960 and a lesson at 480 give 480-960.
          // Otherwise it shrinks to the lessons themselves.
          if (FTulostaKokoPaiva) {
            if (aikaisin >= 0 && aikaisin < FPaivaAlkaa) {
              FPaivaAlkaa = aikaisin;
              levennetty = true;
            }
            if (myohaisin >= 0 && myohaisin > FPaivaLoppuu) {
              FPaivaLoppuu = myohaisin;
              levennetty = true;
            }
          } else if (aikaisin >= 0) {
            // A page without placements keeps the grid's day.
            FPaivaAlkaa = aikaisin;
            FPaivaLoppuu = myohaisin;
          }
          // Cells of earlier objects already have positions from the old span, so the round is
          // started again. The widened span is kept, and the same lessons can't widen it further
          // the next time. For the first object nothing has been placed yet, so no restart is
          // needed.
          if (levennetty && TulosteTyyppi() == ttVakriSeinataulu && i > 0) {
            for (TPalkkiKetju* k : FPalkkiTaiKetju) delete k;
            FPalkkiTaiKetju.clear();
            FLisatiedot.clear();
            alusta = true;
            break;
          }
          // Done before this object's pieces are placed, because the footer may lower
          // FPaivaKorkeus, which every vertical position depends on.
          if (FTulostaLisatiedot && !FLisatiedot.empty() && TulostaThumbYCount() == 1 && !FAlatunnisteTehty)
            LuoLisatietoAlatunniste();
        }
        // Chains that start together keep the order in which they were found.
        std::stable_sort(FPalkkiTaiKetju.begin(), FPalkkiTaiKetju.end(), [](TPalkkiKetju* a, TPalkkiKetju* b) {
          return LkAika(a, false) < LkAika(b, false);
        });
        // A copy is walked because SijoitaPala removes each chain from the original list as the
        // organizer hands it back.
        const std::vector<TPalkkiKetju*> lisattavat = FPalkkiTaiKetju;
        for (TPalkkiKetju* k : lisattavat) organizer.AddPala(LkAika(k, false), LkAika(k, true), paiva->Paiva, k);
        organizer.Flush();
        organizer.Clear();
        // Whatever the organizer didn't hand over still belongs to this list and is deleted here.
        for (TPalkkiKetju* k : FPalkkiTaiKetju) delete k;
        FPalkkiTaiKetju.clear();
      }
      if (alusta) break;
      TulostaPaivanOtsikko(paiva);
      TulostaPaivanSijoitukset(paiva);
      TulostaTuntiOtsikot(paiva);
    }
  }
  FMuistiPalkki = nullptr;
  FMuistiKetjut.clear();
  // The borrowing lists are emptied before the cells they point to.
  FOlioSijOliot.clear();
  FKaikkiSijOliot.clear();
  FLisatiedot.clear();
}

// Makes a cell of a piece or joins it to the cell on its left. The chain is taken out of
// FPalkkiTaiKetju and put under a smart pointer at once, so every way out below either deletes it
// or passes it to the cell.
void TVakriCustomLukkariTuloste::SijoitaPala(TObject* Pala, int32_t X1, int32_t X2) {
  auto* pala = static_cast<TSijPala*>(Pala);
  TPalkkiKetju* k = pala->Ketju;
  auto it = std::find(FPalkkiTaiKetju.begin(), FPalkkiTaiKetju.end(), k);
  if (it == FPalkkiTaiKetju.end()) return;
  FPalkkiTaiKetju.erase(it);
  std::unique_ptr<TPalkkiKetju> ketju(k);
  // Pieces wholly outside the visible day get no cell. The limits count as outside: a lesson
  // ending at 540 is dropped when the day starts at 540.
  if (pala->Loppuu <= FPaivaAlkaa || pala->Alkaa >= FPaivaLoppuu) return;
  const int y1 = MinuutitY(pala->Alkaa);
  const int y2 = MinuutitY(pala->Loppuu);
  const bool suodatin = FTuntiTulostaja && FTuntiTulostaja->FilterKetju;
  std::vector<TTulSijOlio*>& lista = FOlioSijOliot[static_cast<size_t>(FNykSijOlioListaIdx)];
  // Joining requires the piece to start at its column's left edge. With columns of 300, a
  // neighbour ending at 300 grows to 600. The same cell also goes into this object's list, so the
  // next object can continue it to 900.
  if (X1 == 0) {
    if (TTulSijOlio* c = EtsiYhdistettava(y1, y2, ketju->OrigPalkki())) {
      c->X2 += X2 - X1;
      c->Yhdistetty = true;
      if (!suodatin) c->AddFilterOlio(ketju->JarjKohde());
      lista.push_back(c);
      return;
    }
  }
  auto uusi = std::make_unique<TTulSijOlio>();
  uusi->X1 = X1;
  uusi->X2 = X2;
  uusi->Y1 = y1;
  uusi->Y2 = y2;
  uusi->Alkaa = pala->Alkaa;
  uusi->Loppuu = pala->Loppuu;
  uusi->Paiva = FNykViikonpaiva;
  TPalkki* orig = ketju->OrigPalkki();
  if (orig) {
    uusi->Text = orig->Caption();
    // The renderer keeps a page's class captions.
    uusi->Lk = FTuntiTulostaja && FTuntiTulostaja->TulostavaHenkilo == TulostavaHenkilo()
                   ? FTuntiTulostaja->LuokatCaption(orig, nullptr)
                   : PalkinLuokatCaption(orig, QStringLiteral("/"), false, nullptr, TulostavaHenkilo());
  }
  if (!suodatin) uusi->AddFilterOlio(ketju->JarjKohde());
  // Tells where the lesson comes from when it isn't this page's period: another school's name
  // without trailing digits, or the other periods. It stays empty for the page's own lessons.
  if (ketju->IsToisenKoulunKetju())
    uusi->JaksoTaiKoulu = PoistaLoppunumerot(ketju->KetjunKouluNimi());
  else if (orig && orig->Jakso() != Jakso())
    uusi->JaksoTaiKoulu = ketju->KetjunJaksotCaption();
  QString teksti;
  QString korvaava;
  KetjunTekstit(ketju.get(), teksti, korvaava);
  // The replacing text has priority over the ordinary one, and either displaces the caption set
  // above.
  if (!korvaava.isEmpty())
    uusi->Text = korvaava;
  else if (!teksti.isEmpty())
    uusi->Text = teksti;
  // Comes after the last use of the chain, since the local pointer is empty from here on.
  uusi->Ketju = std::move(ketju);
  lista.push_back(uusi.get());
  FKaikkiSijOliot.push_back(std::move(uusi));
}

// Looks in the previous object's column for a cell that this piece continues: same original bar,
// same vertical range and a right end exactly on a column edge. In columns of 300 a cell ending at
// 300 or 600 qualifies, one ending at 150 doesn't. Comparing with the remainder is what lets an
// already widened cell go on growing.
TTulSijOlio* TVakriCustomLukkariTuloste::EtsiYhdistettava(int Y1, int Y2, TPalkki* OrigPalkki) {
  if (!FTuntiTulostaja || FTuntiTulostaja->FilterKetju || FNykSijOlioListaIdx == 0 || FPaivaLeveys <= 0)
    return nullptr;
  for (TTulSijOlio* c : FOlioSijOliot[static_cast<size_t>(FNykSijOlioListaIdx - 1)])
    if (c->Y1 == Y1 && c->Y2 == Y2 && c->X2 % FPaivaLeveys == 0 && c->Ketju && c->Ketju->OrigPalkki() == OrigPalkki)
      return c;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Drawing a day

void TVakriCustomLukkariTuloste::TulostaPaivanSijoitukset(TTulLukkariPaiva* Paiva) {
  TCustomVakriTuntiTulostaja* r = FTuntiTulostaja.get();
  r->StartY = Paiva->Rect.Top;
  r->TulostusLeveys = FPaivaLeveys;
  const int oliot = TulOliot()->Count();
  if (oliot == 0) {
    r->StartX = Paiva->Rect.Left;
    TulostaTyhjat(FPaivaAlkaa, FPaivaLoppuu);
    return;
  }
  for (int i = 0; i < oliot; ++i) {
    // With helper objects the column stands for a sum: a single helper is the owner, several have
    // none.
    TVakriBaseClass* omistaja = static_cast<TVakriBaseClass*>(TulOliot()->Items(i));
    if (ApuTulOliot()->Count() > 0)
      omistaja = ApuTulOliot()->Count() == 1 ? static_cast<TVakriBaseClass*>(ApuTulOliot()->Items(0)) : nullptr;
    r->StartX = Paiva->Rect.Left + i * FPaivaLeveys;
    r->StartY = Paiva->Rect.Top;
    r->TulostusLeveys = FPaivaLeveys;
    int t = FPaivaAlkaa;
    for (TTulSijOlio* c : FOlioSijOliot[static_cast<size_t>(i)]) {
      TulostaTyhjat(t, c->Alkaa);
      // The corner is set again before each cell, so that it doesn't depend on where drawing the
      // free time left the renderer.
      r->StartX = Paiva->Rect.Left + i * FPaivaLeveys;
      r->StartY = Paiva->Rect.Top;
      // A joined cell was drawn from the first object's column.
      r->TulostaSijoitus(c, omistaja);
      r->TulostusLeveys = FPaivaLeveys;
      // The latest end so far is kept. After 540-600 and an overlapping 570-630 the free time
      // continues from 630, and the call for 600 to 570 in between draws nothing.
      t = std::max(t, c->Loppuu);
    }
    TulostaTyhjat(t, FPaivaLoppuu);
  }
}

// Divides free time from A to C into grid hours (0), gaps between them (1) and time outside them
// (-1). Hours 540-585 and 600-645 with A = 540 and C = 645 give 600-645 as 0, 585-600 as 1 and
// 540-585 as 0, which are then reversed.
void TVakriCustomLukkariTuloste::TulostaTyhjat(int A, int C) {
  if (A >= C) return;
  // Found from the bottom up and drawn top down in one go.
  FTyhjat.clear();
  auto tayta = [&](int a, int c, int laji) {
    if (a < c) FTyhjat.push_back({MinuutitY(a), MinuutitY(c), laji});
  };
  TSijGridPaiva* pg = Grid() ? Grid()->PaivaGrid() : nullptr;
  const int n = pg ? pg->RealTunnitCount() : 0;
  bool alkoi = false;
  int d = 0;
  // C moves up as the pieces are cut off, so what is left to divide is always from A to C.
  for (int i = n - 1; i >= 0; --i) {
    TSijGridTunti* t = pg->GetRealTunti(i);
    if (t->Alkaa() >= C) continue;
    alkoi = true;
    if (t->Loppuu() < C) {
      const int e = std::max(t->Loppuu(), A);
      // Time after the last hour is outside the grid, whereas time after any other hour is a gap.
      if (e < C) tayta(e, C, i == n - 1 ? -1 : 1);
      C = e;
    }
    d = std::max(t->Alkaa(), A);
    // A has been reached, so earlier hours can't add anything.
    if (d >= C) break;
    tayta(d, C, 0);
    C = d;
  }
  // If no hour starts before C the whole stretch lies outside the grid's hours; otherwise just the
  // part before the first hour does.
  if (!alkoi)
    tayta(A, C, -1);
  else if (d > A)
    tayta(A, std::min(d, C), -1);
  std::reverse(FTyhjat.begin(), FTyhjat.end());
  FTuntiTulostaja->TulostaTyhjat(FTyhjat);
}

void TVakriCustomLukkariTuloste::TulostaTuntiOtsikot(TTulLukkariPaiva* Paiva) {
  if (Paiva->LeftCaptionWidth <= 0 || !Grid() || !Grid()->PaivaGrid()) return;
  TCustomVakriTuntiTulostaja* r = FTuntiTulostaja.get();
  r->StartX = Paiva->Rect.Left - Paiva->LeftCaptionWidth;
  r->StartY = Paiva->Rect.Top;
  r->TulostusLeveys = Paiva->LeftCaptionWidth;
  TSijGridPaiva* pg = Grid()->PaivaGrid();
  if (Grid()->NaytaTuntinumerot()) {
    std::vector<TCustomVakriTuntiTulostaja::TTuntiNumero> numerot;
    for (int i = 0; i < pg->RealTunnitCount(); ++i) {
      TSijGridTunti* t = pg->GetRealTunti(i);
      // An hour that is partly outside the visible day gets no number.
      if (t->Alkaa() >= FPaivaAlkaa && t->Loppuu() <= FPaivaLoppuu)
        numerot.push_back({MinuutitY(t->Alkaa()), MinuutitY(t->Loppuu()), QString::number(Grid()->GetTuntiNumero(t))});
    }
    r->TulostaTuntiNumeroOtsikot(numerot);
    return;
  }
  struct TRaja {
    int Aika;
    bool Loppu;
  };
  std::vector<TRaja> rajat;
  for (int i = 0; i < pg->RealTunnitCount(); ++i) {
    TSijGridTunti* t = pg->GetRealTunti(i);
    if (t->Alkaa() >= FPaivaAlkaa && t->Alkaa() <= FPaivaLoppuu) rajat.push_back({t->Alkaa(), false});
    if (t->Loppuu() >= FPaivaAlkaa && t->Loppuu() <= FPaivaLoppuu) rajat.push_back({t->Loppuu(), true});
  }
  // The order of "hh:mm_END" and "hh:mm_START" texts; equal ones once.
  std::sort(rajat.begin(), rajat.end(),
            [](const TRaja& a, const TRaja& b) { return a.Aika != b.Aika ? a.Aika < b.Aika : a.Loppu > b.Loppu; });
  rajat.erase(std::unique(rajat.begin(), rajat.end(),
                          [](const TRaja& a, const TRaja& b) { return a.Aika == b.Aika && a.Loppu == b.Loppu; }),
              rajat.end());
  if (rajat.empty()) return;
  const int aikaisin = rajat.front().Aika;
  const int myohaisin = rajat.back().Aika;
  // The day may start before its first hour or end after its last one. Those stretches get
  // captions of their own, so the column is filled from top to bottom.
  if (FPaivaAlkaa < aikaisin) r->TulostaTuntiOtsikko(MinuutitY(FPaivaAlkaa), MinuutitY(aikaisin), LkKlo(FPaivaAlkaa), QString());
  if (myohaisin < FPaivaLoppuu)
    r->TulostaTuntiOtsikko(MinuutitY(myohaisin), MinuutitY(FPaivaLoppuu),
                           FTulostaKellonajat == kloAll || FTulostaKellonajat == kloLop ? QString() : LkKlo(myohaisin),
                           LkKlo(FPaivaLoppuu));
  // Each pair of neighbouring limits makes one caption: a start is written at its top, an end at
  // its bottom, and a gap between hours gets neither.
  for (size_t i = 0; i + 1 < rajat.size(); ++i) {
    const TRaja a = rajat[i];
    TRaja b = rajat[i + 1];
    QString yla = a.Loppu ? QString() : LkKlo(a.Aika);
    QString ala = b.Loppu ? LkKlo(b.Aika) : QString();
    // With starting times alone an hour reaches to the next start. For the limits 540, 585 (end)
    // and 600 the caption covers 540 to 600 and shows 540. The index is set so that the loop goes
    // on from that next start.
    if (FTulostaKellonajat == kloAlk) {
      if (a.Loppu) continue;
      size_t j = i + 1;
      while (j + 1 < rajat.size() && rajat[j].Loppu) ++j;
      b = rajat[j];
      ala.clear();
      i = j - 1;
    }
    // An end and a start at the same minute have no height between them.
    if (a.Aika == b.Aika) continue;
    r->TulostaTuntiOtsikko(MinuutitY(a.Aika), MinuutitY(b.Aika), yla, ala);
  }
}

QString TVakriCustomLukkariTuloste::PaivanOtsikko(int Viikonpaiva, bool Pitka) const {
  if (!Pitka) return WeekdayAbbr(Viikonpaiva, -1);
  QString s = WeekdayName(Viikonpaiva);
  if (TJakso* j = Jakso()) {
    const TVkoPaivat& vko = j->VkoPaivat();
    if (Viikonpaiva >= 1 && Viikonpaiva <= 7) {
      const TPvmArray& pvm = vko[static_cast<size_t>(Viikonpaiva - 1)];
      // The date is added only if the weekday occurs exactly once in the period; with several
      // weeks no single date would be right.
      if (pvm.size() == 1) s += QLatin1Char(' ') + FormatDateTime(QStringLiteral("dd.mm."), pvm.front());
    }
  }
  return s;
}

// Composes the heading in the scratch grid and copies it above the day's rectangle.
void TVakriCustomLukkariTuloste::TulostaPaivanOtsikko(TTulLukkariPaiva* Paiva) {
  if (Paiva->TopCaptionHeight <= 0) return;
  TTulostusCell* c = nullptr;
  if (FTuntiTulostaja && FTuntiTulostaja->ApuGrid == FApuGrid) {
    // The renderer keeps the grid's row and column from cell to cell.
    c = FTuntiTulostaja->ApuSolu(Paiva->Rect.Width(), Paiva->TopCaptionHeight);
  } else {
    FApuGrid->Clear();
    FApuGrid->SetWidth(Paiva->Rect.Width());
    FApuGrid->SetHeight(Paiva->TopCaptionHeight);
    FApuGrid->SetColCount(1);
    FApuGrid->Column(0)->SetAutoWidth(false);
    FApuGrid->SetColWidth(0, Paiva->Rect.Width());
    TTulostusRow* rivi = FApuGrid->FindRow(0);
    rivi->SetAutoHeight(false);
    rivi->SetHeight(Paiva->TopCaptionHeight);
    c = FApuGrid->CreateCell(0, 0, 0);
  }
  // Full names need room, so small pages side by side use abbreviations unless they are scaled.
  c->SetText(PaivanOtsikko(Paiva->Paiva, TulostaThumbXCount() == 1 || TulostaThumbScale()));
  c->SetBackColor(VakriVarit().clTulostusOtsikkoTausta);
  c->Font()->SetColor(TekstiVariTaustalle(VakriVarit().clTulostusOtsikkoTausta, clBlack));
  c->SetBorderBits(15);
  c->SetHorizAlign(haCenter);
  c->SetVertAlign(vaCenter);
  c->Font()->SetSize(10);
  c->SetBold(true);
  // The same weekday captions recur page after page: the renderer keeps
  // the fitter's answers while it measures with the same device.
  if (FTuntiTulostaja && FTuntiTulostaja->VPrinter == VPrinter()) {
    FTuntiTulostaja->SovitaFontti(c, false);
  } else {
    TTulostusSkaalaaja sk;
    sk.SetVPrinter(VPrinter());
    sk.SkaalaaSoluFont(c, false, 0);
  }
  KopioiGrid(FPaaGrid, FApuGrid, Paiva->Rect.Left, Paiva->Rect.Top - Paiva->TopCaptionHeight);
}

// ---------------------------------------------------------------------------
// Footnotes

int TVakriCustomLukkariTuloste::VertaaLisatietoja(const TLisatietoViite& A, const TLisatietoViite& B) {
  const int a = ViikonpaivaToIndex(A.Paiva);
  const int b = ViikonpaivaToIndex(B.Paiva);
  if (a != b) return a < b ? -1 : 1;
  return QString::compare(A.Klo + A.PalkkiNimi + A.Lisatieto + A.Lisatieto2,
                          B.Klo + B.PalkkiNimi + B.Lisatieto + B.Lisatieto2, Qt::CaseSensitive);
}

// Keeps the list sorted and free of duplicates, so a lesson met several times gets one footnote.
void TVakriCustomLukkariTuloste::LisaaLisatieto(const TLisatietoViite& Viite) {
  auto it = std::lower_bound(FLisatiedot.begin(), FLisatiedot.end(), Viite,
                             [](const TLisatietoViite& a, const TLisatietoViite& b) { return VertaaLisatietoja(a, b) < 0; });
  if (it != FLisatiedot.end() && VertaaLisatietoja(*it, Viite) == 0) return;
  FLisatiedot.insert(it, Viite);
}

// Needs a chain that JarjestaKetju has already ordered, since JarjLkm limits the loop.
void TVakriCustomLukkariTuloste::KeraaLisatiedot(TPalkkiKetju* Ketju) {
  if (!FTulostaLisatiedot) return;
  for (int i = 0; i < Ketju->JarjLkm() && i < Ketju->Count(); ++i) {
    TPalkki* pala = Ketju->Pala(i);
    // The text comes from the linked bar, but day and time come from the placement. A part that
    // isn't itself a placement borrows the chain's.
    TPalkki* palkki = pala->IsVirtSijoitus() && pala->VirtualLink ? pala->VirtualLink : pala;
    TPalkki* sij = pala->IsSijoitus() ? pala : Ketju->SijPalkki();
    if (!sij || palkki->Lisatietoja().isEmpty()) continue;
    TLisatietoViite v;
    v.Paiva = sij->Paiva();
    v.Klo = Format(QStringLiteral("%s - %s"), {LkKlo(sij->SijoitusAlkaa()), LkKlo(sij->SijoitusLoppuu())});
    v.PalkkiNimi = palkki->SingleCaption();
    v.Lisatieto = palkki->Lisatietoja();
    // Names the origin only when it differs from the page: another period's caption, or another
    // school's description without trailing digits.
    if (sij->Koulu() == Koulu()) {
      if (sij->Jakso() && sij->Jakso() != Jakso()) v.Lisatieto2 = sij->Jakso()->Caption();
    } else if (sij->Koulu()) {
      v.Lisatieto2 = PoistaLoppunumerot(sij->Koulu()->Kuvaus());
    }
    LisaaLisatieto(v);
  }
}

// Writes the collected footnotes as a footer and makes room for them. It runs between the first
// day's collecting and the placing of the cells, because it changes the day height.
void TVakriCustomLukkariTuloste::LuoLisatietoAlatunniste() {
  // Set before the early return, so a page without table or printer doesn't try again for each
  // object.
  FAlatunnisteTehty = true;
  TTulostusTauluSelkar* taulu = Taulu();
  TVirtualPrinter* vp = VPrinter();
  if (!taulu || !vp) return;
  // The rules are read, extended and written back, so those already in force remain.
  TSpecialRules saannot = FPaaGrid->SpecialRules();
  saannot.Include(LiftFooter);
  FPaaGrid->SetSpecialRules(saannot);
  TTulostusGrid* g = LuoAlatunnisteGrid();
  const int n = static_cast<int>(FLisatiedot.size());
  g->SetColCount(5);
  g->SetAutoWidth(false);
  TVirtualFont fontti;
  fontti.Assign(*g->DefaultFont());
  fontti.SetSize(8);
  // The size 8 font has to be in use before the line height and the name widths below are
  // measured.
  vp->UseFont(&fontti, 8);
  const int rivinKorkeus = vp->ConvertPrtPix2mm(vp->TextHeight());
  TTulostusCell* ots = g->CreateCell(0, 0, 0);
  ots->SetText(QStringLiteral("* ") + LocText(2872, QStringLiteral("Sijoitusten lisätiedot:")));
  ots->SetBold(true);
  ots->SetColspan(5);
  ots->Font()->SetSize(9);
  ots->SetVertAlign(vaCenter);
  g->FindRow(0)->SetAutoHeight(false);
  g->FindRow(0)->SetHeight(2 * rivinKorkeus);
  int leveinNimi = 0;
  for (int k = 0; k < n; ++k) {
    const TLisatietoViite& v = FLisatiedot[static_cast<size_t>(k)];
    const QString tekstit[4] = {WeekdayAbbr(v.Paiva, -1), v.Klo, v.PalkkiNimi,
                                v.Lisatieto2.isEmpty() ? v.Lisatieto
                                                       : Format(QStringLiteral("%s  (%s)"), {v.Lisatieto, v.Lisatieto2})};
    for (int c = 0; c < 4; ++c) {
      TTulostusCell* solu = g->CreateCell(k + 1, c, 0);
      solu->SetText(tekstit[c]);
      solu->Font()->SetSize(8);
      solu->SetHorizAlign(haLeft);
      if (c < 3) solu->SetVertAlign(vaTop);
    }
    leveinNimi = std::max(leveinNimi, vp->ConvertPrtPix2mm(vp->TextWidth(v.PalkkiNimi)));
  }
  const int sivu = PaperWidth() > 0 ? PaperWidth() : vp->PageWidthmm();
  const int w2 = leveinNimi + 200;
  // Weekday and time have fixed widths, the name gets its widest text plus 200, and the note takes
  // what remains. On A4 with a margin of 500 and a name column of 1500 that is 21000 - 1000 - 500
  // - 2000 - 1500 = 16000. It can't go below zero.
  const std::vector<int> leveydet = {500, 2000, w2, std::max(0, sivu - 2 * LeftMarg() - 500 - 2000 - w2), 0};
  for (int c = 0; c < 5; ++c) {
    g->Column(c)->SetAutoWidth(false);
    g->SetColWidth(c, leveydet[static_cast<size_t>(c)]);
  }
  // With one row of days the notes may fit underneath. Three lines of 350 with margins of 30 and
  // no bottom margin need 1050 + 180 + 700 = 1930, so a day of 4000 shrinks to 2070. Five lines
  // need 2750, more than half, so just the bottom margin is taken.
  if (FPaiviaAlekkain == 1) {
    int tarve = n * rivinKorkeus + 2 * g->VertMargin() * n + 2 * rivinKorkeus + BottomMarg();
    if (tarve > FPaivaKorkeus / 2) tarve = BottomMarg();
    FPaivaKorkeus -= tarve;
    // The rectangles were made with the old height and must follow it.
    for (auto& p : FLukkariPaivat) p->Rect.Bottom -= tarve;
  }
  // A first-page grid just below the shortened days tells the reader that the notes are on the
  // next page. Its top depends on FPaivaKorkeus, so it comes after the shrinking.
  TTulostusGrid* eka = taulu->CreateGrid(TTulostusGridSivut{tgFirstPage});
  eka->SetLeft(LeftMarg());
  eka->SetWidth(sivu - LeftMarg());
  eka->SetHorizMargin(60);
  eka->SetVertMargin(30);
  eka->SetTop(FPaaGrid->Top() + FPaivaKorkeus + BottomMarg() + 100);
  eka->SetHeight((PaperHeight() > 0 ? PaperHeight() : vp->PageHeightmm()) - eka->Top());
  eka->SetAutoHeight(false);
  eka->SetColCount(1);
  TTulostusCell* c = eka->CreateCell(0, 0, 0);
  c->SetText(LocText(2871, QStringLiteral("* Lisätiedot seuraavalla sivulla")));
  c->Font()->SetSize(9);
  c->SetHorizAlign(haLeft);
  FLisatiedot.clear();
}

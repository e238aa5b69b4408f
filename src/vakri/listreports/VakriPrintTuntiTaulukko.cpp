/*
 * Prints two reports from chains of lesson bars: a table with weekdays and lessons as columns and
 * a block of rows for each object, and a listing with a row per chain, grouped by day or by
 * object. LueValintaLomake copies the dialog's choices into fields, and TulostaRunko later works
 * from those fields. SijoitusKetjut gathers and filters the bars for both reports, the listing
 * being derived from the table. The chains are plain pointers inside the returned lists, so the
 * texts must be taken from them before the lists go to VapautaKetjut.
 */
#include "vakri/listreports/VakriPrintTuntiTaulukko.h"

#include <algorithm>
#include <map>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "controls/enhctrls.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/reports/VakriPrintVapaat.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr TVirtualColor TaulukkoValkoinen = 0xFFFFFF;
constexpr TVirtualColor ListaVaalea = 16772044;

// Monday first, and the order matters: index i is stored in option slot 90 + i and handled as
// weekday number i + 1 when the form is read. Thursday, index 3, uses slot 93 and number 4.
const char* const TaulukkoPaivat[7] = {"VakriYleiset_Ma", "VakriYleiset_Ti", "VakriYleiset_Ke", "VakriYleiset_To",
                                       "VakriYleiset_Pe", "VakriYleiset_La", "VakriYleiset_Su"};

// A check box together with the place of its flag in the saved options. Saving and loading both
// walk the same table, so a row added here is handled in both directions.
struct TTaulukkoLaatikko {
  const char* Nimi;
  // Slot in the option bytes. It must differ from the slots written separately (74, 90 to 96 and
  // 214) and from those of the listing, which saves into the same bytes; a changed number no
  // longer finds flags saved earlier.
  int Paikka;
  // Passed as the fallback when the flag is read; the group names are the one part that defaults
  // to on.
  bool Oletus;
};
constexpr TTaulukkoLaatikko TaulukkoLaatikot[] = {
    {"VakriTuntiTaulukko_VainOmaKoulu", 73, false},  {"VakriTuntiTaulukko_MyosSijoittamattomat", 77, false},
    {"VakriTuntiTaulukko_Opettajat", 87, false},     {"VakriTuntiTaulukko_Huoneet", 88, false},
    {"VakriTuntiTaulukko_PoistaTyhjat", 89, false},  {"VakriTuntiTaulukko_Ryhmat", 115, true},
    {"VakriTuntiTaulukko_Luokat", 116, false},       {"VakriTuntiTaulukko_SamatSarakeLeveydet", 149, false}};

// A missing page or box counts as off. With VaadiEnabled a ticked but disabled box is off too,
// which is how the kind of resource being printed is kept out of its own cells.
bool TaulukkoPaalla(TTulostusVakriSivu* s, const char* Nimi, bool VaadiEnabled) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Checked() && (!VaadiEnabled || c->Enabled());
}

TPalkkiKetju* TaulukkoKetju(const TSafeTList* L, int i) { return KetjuItem(L, i); }

}  // namespace

// ---------------------------------------------------------------------------
// The lesson table

struct TVakriTuntiTaulukkoTuloste::TRunko {
  TTulostusGrid* G = nullptr;
  int L = 0;
  int D = 0;
  std::vector<int> PaivanEka;       // first lesson column of each day column, -1 when not printed
  // Indexed by lesson number 0 to L - 1, the same number that is added to PaivanEka to reach a
  // column.
  std::vector<TSijGridTunti*> Tunnit;
  int Sijoittamattomat = -1;        // the first of the two unplaced columns
  // Colour source; 0 means no colours. Any other value means that each cell text ends with an
  // extra colour line, which KirjoitaSolunRivit must take off again.
  int Lahde = 0;
  int Rivit = 1;                    // lines of one lesson text
  std::map<int, int> Leveydet;      // widest text per lesson column
  TColor TekstiVari = clBlack;
  // Background of the block being written, set by TulostaOlionRivit before any text of the block
  // is placed.
  TVirtualColor Tausta = TaulukkoValkoinen;
};

TVakriTuntiTaulukkoTuloste::TVakriTuntiTaulukkoTuloste() {
  SetOlioitaPaperille(0);
  SetLeftMarg(700);
  SetDefaultOrientation(vpoLandscape);
  SetCaption(LocText(7025, QStringLiteral("Tuntitaulukko")));
  SetTulosteTyyppi(ttVakriTuntiTaulukko);
  SetTunniste("tuntitaulukko");
  SetTulostaOliotJaksottain(true);
  SetTulostaYksiJaksoPerSivu(true);
}

TVakriTuntiTaulukkoTuloste::~TVakriTuntiTaulukkoTuloste() = default;

int TVakriTuntiTaulukkoTuloste::VariLahde() const { return TulostusVariLahde(FTulostusVarit); }

// The base class writes its options first. Without the report's page on the form, nothing is added
// to them.
void TVakriTuntiTaulukkoTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TTaulukkoLaatikko& l : TaulukkoLaatikot)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(l.Nimi))) KirjoitaOptioLippu(Options, l.Paikka, c->Checked());
  KirjoitaOptioNumero(Options, 74, std::max(0, TulostettavatTunnit()));
  for (int i = 0; i < 7; ++i)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(TaulukkoPaivat[i]))) KirjoitaOptioLippu(Options, 90 + i, c->Checked());
  // An empty selection is stored as 0, the same number that LueValintaLomake falls back to.
  if (TNumComboBox* v = s->NumCombo(QStringLiteral("VakriTuntiTaulukko_Vari")))
    KirjoitaOptioNumero(Options, 214, v->ItemIndex() >= 0 ? v->AbsIndex() : 0);
}

void TVakriTuntiTaulukkoTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TTaulukkoLaatikko& l : TaulukkoLaatikot)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(l.Nimi))) c->SetChecked(LueOptioLippu(Options, l.Paikka, l.Oletus));
  AsetaTulostettavatTunnit(LueOptioNumero(Options, 74, 0));
  for (int i = 0; i < 7; ++i)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(TaulukkoPaivat[i]))) c->SetChecked(LueOptioLippu(Options, 90 + i, false));
  if (TNumComboBox* v = s->NumCombo(QStringLiteral("VakriTuntiTaulukko_Vari")))
    v->SetAbsIndex(LueOptioNumero(Options, 214, 0));
}

// Disables the box that names the kind of object on the open tab, since its name already heads the
// row.
void TVakriTuntiTaulukkoTuloste::AlustaValintaLomake() {
  TVakriPerusTaulukkoTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!s || !f) return;
  // The order must follow the tabs, because the loop compares the array index with the tab index.
  // On tab 1 the teacher box is disabled and the class and room boxes are enabled.
  const char* laatikot[3] = {"VakriTuntiTaulukko_Luokat", "VakriTuntiTaulukko_Opettajat", "VakriTuntiTaulukko_Huoneet"};
  const int tab = f->TulostettavatTab->TabIndex();
  for (int i = 0; i < 3; ++i)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(laatikot[i]))) c->SetEnabled(i != tab);
  TNumComboBox* vari = s->NumCombo(QStringLiteral("VakriTuntiTaulukko_Vari"));
  // A colour choice that is already selected stays; the field's value is filled in just when the
  // combo has no selection.
  if (!vari || vari->ItemIndex() >= 0) return;
  vari->SetAbsIndex(TulostusVariNumero(FTulostusVarit));
}

// The summary period moves on only when the base class really found another page, so the last call
// leaves it where it was.
bool TVakriTuntiTaulukkoTuloste::SeuraavaSivu() {
  const bool tulos = TVakriPerusTaulukkoTuloste::SeuraavaSivu();
  if (tulos) SeuraavaKoontiJakso();
  return tulos;
}

// Takes the choices from the form into the fields used while printing. If the page is missing, the
// fields of this class keep their earlier values.
void TVakriTuntiTaulukkoTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // The box says "own school only", so the field holds the opposite.
  FMuutKoulut = !TaulukkoPaalla(s, "VakriTuntiTaulukko_VainOmaKoulu", false);
  FMyosSijoittamattomat = TaulukkoPaalla(s, "VakriTuntiTaulukko_MyosSijoittamattomat", false);
  FHuomioiTyhjatRivit = TaulukkoPaalla(s, "VakriTuntiTaulukko_PoistaTyhjat", false);
  FSamatSarakeLeveydet = TaulukkoPaalla(s, "VakriTuntiTaulukko_SamatSarakeLeveydet", false);
  // These four parts also require an enabled box: AlustaValintaLomake may have disabled a box that
  // is still ticked.
  FTulostaLkt = TaulukkoPaalla(s, "VakriTuntiTaulukko_Luokat", true);
  FTulostaRyh = TaulukkoPaalla(s, "VakriTuntiTaulukko_Ryhmat", true);
  FTulostaOpe = TaulukkoPaalla(s, "VakriTuntiTaulukko_Opettajat", true);
  FTulostaHne = TaulukkoPaalla(s, "VakriTuntiTaulukko_Huoneet", true);
  for (int n = 1; n <= 7; ++n) {
    TCheckBox* c = s->Chk(QString::fromLatin1(TaulukkoPaivat[n - 1]));
    SetViikonPaiva(ViikonpaivaToIndex(n), c && c->Checked() && c->Enabled());
  }
  TNumComboBox* vari = s->NumCombo(QStringLiteral("VakriTuntiTaulukko_Vari"));
  FTulostusVarit = TulostusVaritNumerosta(vari && vari->ItemIndex() >= 0 ? vari->AbsIndex() : 0);
}

void TVakriTuntiTaulukkoTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  QString nimi;
  switch (TulostettavaTyyppi()) {
    case vakrityyppi::Oppilas: nimi = LocText(2879, QStringLiteral("opiskelijat")); break;
    case vakrityyppi::Opettaja: nimi = LocText(3604, QStringLiteral("opettajat")); break;
    case vakrityyppi::Huone: nimi = LocText(3603, QStringLiteral("huoneet")); break;
    case vakrityyppi::MuuResurssi: nimi = LocText(2878, QStringLiteral("resurssit")); break;
    case vakrityyppi::Henkilokunta: nimi = LocText(9964, QStringLiteral("henkilökunta")); break;
    case vakrityyppi::Ryhma: nimi = LocText(29, QStringLiteral("Ryhmät")); break;
    case vakrityyppi::Luokka: nimi = LocText(3605, QStringLiteral("luokat")); break;
    case vakrityyppi::SijoitusTyyppi: nimi = LocText(190, QStringLiteral("Sijoitustyypit")); break;
    case vakrityyppi::Kurssi: nimi = LocText(45, QStringLiteral("Kurssit")); break;
    case vakrityyppi::KurssiTyyppi: nimi = LocText(148, QStringLiteral("Kurssityypit")); break;
    default: break;
  }
  // The base class may already have made this header cell, so it is looked up first and its text
  // replaced.
  TTulostusCell* c = h->FindCell(0, 0, 0);
  if (!c) c = h->CreateCell(0, 0, 0);
  c->SetText(Format(QStringLiteral("%s, %s"), {Caption(), nimi}));
}

// Turns bars into chains and sorts them into Tulos, whose comparison must be set before the call.
// A bar is dropped if its weekday, its printed-hours test or, when the report is restricted to the
// chosen period, its period does not match. KaikkiPaivat skips the weekday test. Each chain is
// allocated here and passes to the caller with the list.
void TVakriTuntiTaulukkoTuloste::KeraaKetjut(TVakriBaseClass* Olio, TSafeTList& Palkit, TSafeTList& Tulos,
                                             bool Yhdista, bool KaikkiPaivat, bool Johtonumero) {
  TJakso* jakso = Jakso();
  const bool vainJakso = TulostaVainValittuJjarj();
  // Made on first need and then shared by the chains of this report. The chains get a bare pointer
  // to it, so it has to outlive them.
  if (!FToistenCache) FToistenCache = std::make_unique<TToistenKoulujenResurssitCache>();
  TPalkkiKetju* ketju = nullptr;
  TPalkki* ensimmainen = nullptr;
  for (int i = 0; i < Palkit.Count(); ++i) {
    auto* b = VakriOlioAs<TPalkki>(&Palkit, i);
    if (!b) continue;
    // Unplaced bars have no weekday to test; the printed-hours choice holds for both.
    if (!KaikkiPaivat && !PaivaTulostetaan(ViikonpaivaToIndex(b->Paiva()))) continue;
    if (!PalkkiTulostetaan(b)) continue;
    if (vainJakso && b->Jakso() != jakso) continue;
    // Joins the same lesson at the same time from different periods into one chain. Only the chain
    // started last is compared, through its first bar, so the order of Palkit decides: equal bars
    // X1, X2 in a row become one chain, while X1, Y, X2 become three.
    if (Yhdista && ketju && b->Jakso() != ensimmainen->Jakso() && ensimmainen->IdenttinenPalkki(b) &&
        ensimmainen->SamaSijoitusAika(b)) {
      // The chain is already in Tulos and keeps the place it got with its first bar.
      ketju->AddPalkki(b);
      continue;
    }
    auto* k = new TPalkkiKetju();
    k->SetToistenKoulujenResurssitCache(FToistenCache.get());
    k->SetNaytaJohtonumero(Johtonumero);
    k->HuomioiSijoitusTyyppi = false;
    k->HuomioiEriOpettajat = false;
    k->AddPalkki(b);
    k->SetJakso(b->Jakso());
    // The listing looks at this mark to decide whether a school column is needed.
    if (b->Koulu() && b->Koulu() != Koulu()) k->SetIsToisenKoulunKetju(true);
    k->Jarjesta(Olio, TulostavaHenkilo());
    Tulos.SortAdd(k);
    ketju = k;
    ensimmainen = b;
  }
}

// Placed lessons of one object on the dates of the current period, sorted with VertaaKetjuja.
// Without a school, an object or dates in the period the list comes back empty, never null, so
// callers can loop over it directly. The caller releases the chains with VapautaKetjut.
std::unique_ptr<TSafeTList> TVakriTuntiTaulukkoTuloste::SijoitusKetjut(TVakriBaseClass* Olio, bool Yhdista) {
  auto tulos = std::make_unique<TSafeTList>();
  tulos->SetOnSortCompare([this](void* a, void* b) {
    return VertaaKetjuja(static_cast<TPalkkiKetju*>(static_cast<TObject*>(a)),
                         static_cast<TPalkkiKetju*>(static_cast<TObject*>(b)));
  });
  TJakso* jakso = Jakso();
  if (!Koulu() || !Olio || !jakso || jakso->Paivat().empty()) return tulos;
  const bool vainJakso = TulostaVainValittuJjarj();
  TSafeTList palkit;
  // The period itself is passed just when the report is restricted to it; otherwise its dates
  // alone select the placements, and bars of other periods on those dates come along.
  Koulu()->GetSijoitukset(Olio, &palkit, jakso->Paivat(), 0, nullptr, false, vainJakso ? jakso : nullptr, FMuutKoulut,
                          0, TulostavaHenkilo());
  // Other schools are searched only without the period restriction, since KeraaKetjut would then
  // keep nothing but bars whose period is this very object. Their placements go into the same list
  // as the own school's, so filtering and merging treat them alike.
  if (FMuutKoulut && !vainJakso && VakriTalk()) {
    TToistenKoulujenResurssit toiset;
    VakriTalk()->FindResurssinKoulut(Olio, toiset, TPvmArray());
    for (auto& t : toiset) {
      if (t && t->Koulu && t->Resurssit)
        t->Koulu->GetSijoitukset(t->Resurssit.get(), &palkit, jakso->Paivat(), 0, nullptr, false, nullptr, true, 0,
                                 TulostavaHenkilo());
      // Each found school entry is released as soon as its placements have been collected.
      t.reset();
    }
  }
  KeraaKetjut(Olio, palkit, *tulos, Yhdista, false, FNaytaJohtonumero);
  return tulos;
}

// Counterpart of SijoitusKetjut for lessons that have no placement. It needs a period but no dates
// in it, and the caller releases the chains in the same way.
std::unique_ptr<TSafeTList> TVakriTuntiTaulukkoTuloste::SijoittamattomatKetjut(TVakriBaseClass* Olio) {
  auto tulos = std::make_unique<TSafeTList>();
  tulos->SetOnSortCompare([this](void* a, void* b) {
    return VertaaKetjuja(static_cast<TPalkkiKetju*>(static_cast<TObject*>(a)),
                         static_cast<TPalkkiKetju*>(static_cast<TObject*>(b)));
  });
  TJakso* jakso = Jakso();
  if (!Koulu() || !Olio || !jakso) return tulos;
  const bool vainJakso = TulostaVainValittuJjarj();
  // The search takes a list of periods, so the current one is wrapped in a list of its own.
  TSafeTList jaksot;
  jaksot.Add(VakriItem(jakso));
  TSafeTList palkit;
  Koulu()->GetRyhmiteltavat(Olio, &jaksot, &palkit, false, true, true, !vainJakso, false, TRyhmaHakuParams{}, 0);
  if (FMuutKoulut && !vainJakso && VakriTalk()) {
    TToistenKoulujenResurssit toiset;
    VakriTalk()->FindResurssinKoulut(Olio, toiset, TPvmArray());
    for (auto& t : toiset) {
      if (t && t->Koulu && t->Resurssit)
        t->Koulu->GetRyhmiteltavat(t->Resurssit.get(), &jaksot, &palkit, false, true, true, true, false,
                                   TRyhmaHakuParams{}, 0);
      t.reset();
    }
  }
  // Merging is on, the weekday test is off because these bars have no weekday, and lead numbers
  // are left out.
  KeraaKetjut(Olio, palkit, *tulos, true, true, false);
  return tulos;
}

// Builds the text of one bar, one line for each chosen part, joined with "\r\n".
// KirjoitaSolunRivit splits it again, so separator and line order must agree in both.
// TulostaOlionRivit also uses the text as the bar's identity when it removes duplicates.
QString TVakriTuntiTaulukkoTuloste::PalkinSoluTeksti(TPalkki* Palkki, TVakriBaseClass* JarjKohde) const {
  QStringList rivit;
  // An empty part still takes a line when group names are printed, which keeps the later parts at
  // the same height in neighbouring cells. With group, class and teacher chosen and no class, the
  // lines are group, a space, teacher; without groups the empty part is simply left out.
  auto lisaa = [&](bool Tulostetaan, const QString& T) {
    if (!Tulostetaan) return;
    if (!T.isEmpty())
      rivit << T;
    else if (FTulostaRyh)
      rivit << QStringLiteral(" ");
  };
  const QString erotin = QStringLiteral("/");
  lisaa(FTulostaRyh, Palkki->SingleLyhCaption());
  lisaa(FTulostaLkt, Palkki->LkCaptionSort(true, erotin));
  lisaa(FTulostaOpe, Palkki->SingleResLyhCaption(vakrityyppi::Opettaja, erotin));
  lisaa(FTulostaHne, Palkki->SingleResLyhCaption(vakrityyppi::Huone, erotin));
  // With no lines at all a plus sign still shows that there is a lesson.
  QString teksti = rivit.isEmpty() ? QStringLiteral("+") : rivit.join(QStringLiteral("\r\n"));
  // The colour travels as the last line. Since it belongs to the compared text, two bars that look
  // alike but have different colours stay as separate entries.
  if (const int lahde = VariLahde())
    teksti += QStringLiteral("\r\n") +
              ColorToString(static_cast<TColor>(Palkki->GetVari(static_cast<uint8_t>(lahde), JarjKohde, 0)));
  return teksti;
}

// Keeps the widest text seen in the cell's column. It measures with the cell's own font, so it
// must be called after bold and size have been set. The text is split first because a header cell
// holds start and end time on two lines.
void TVakriTuntiTaulukkoTuloste::MittaaSarakeLeveys(TRunko& R, TTulostusCell* Solu) {
  TVirtualPrinter* vp = VPrinter();
  if (!vp || !Solu) return;
  vp->UseFont(Solu->Font(), Solu->Font()->Size());
  int leveys = 0;
  for (const QString& t : Solu->Text().split(QStringLiteral("\r\n")))
    leveys = std::max(leveys, vp->ConvertPrtPix2mm(vp->TextWidth(t)));
  int& w = R.Leveydet[Solu->ColNumber()];
  w = std::max(w, leveys);
}

// Writes one text downwards from Rivi, a line to a row, and leaves Rivi on the row below it, so
// that the next text of the column continues there.
void TVakriTuntiTaulukkoTuloste::KirjoitaSolunRivit(TRunko& R, const QString& Teksti, int& Rivi, int Sarake) {
  QStringList rivit = Teksti.split(QStringLiteral("\r\n"));
  TVirtualColor tausta = R.Tausta;
  TColor teksti = clBlack;
  bool vari = false;
  if (R.Lahde != 0 && !rivit.isEmpty()) {
    // Removes the colour line before anything is written; the condition has to match the one under
    // which PalkinSoluTeksti adds it.
    const TColor c = StringToColor(rivit.takeLast());
    teksti = OnkoTummaVari(c, 100) ? clWhite : clBlack;
    // Colour value 0 counts as no colour: the cell then keeps the block's background and its
    // default font colour.
    if (c != 0) {
      tausta = static_cast<TVirtualColor>(ColorToRGB(c));
      vari = true;
    }
  }
  // The first line is made bold only when it is a group name with other parts below it; a single
  // part needs no emphasis.
  const bool lihava = FTulostaRyh && (FTulostaLkt || FTulostaOpe || FTulostaHne);
  for (int i = 0; i < rivit.size(); ++i) {
    TTulostusCell* c = R.G->FindCell(Rivi, Sarake, 0);
    if (!c) c = R.G->CreateCell(Rivi, Sarake, 0);
    c->SetText(rivit[i]);
    if (vari) {
      c->SetBackColor(tausta);
      c->Font()->SetColor(static_cast<TVirtualColor>(ColorToRGB(teksti)));
    }
    if (i == 0) {
      if (lihava) {
        c->SetBold(true);
        c->SetVertAlign(vaBottom);
      }
    } else {
      c->Font()->SetSize(c->Font()->Size() - 1);
      c->SetVertAlign(vaTop);
      TTulostusRow* r = R.G->FindRow(Rivi);
      // Only lines between the first and the last fix their row's height: with three lines, the
      // second. The row is set to the text height plus 5 and its automatic height turned off, so
      // later cells on the same row leave the height alone.
      if (i + 1 < rivit.size() && r && r->AutoHeight()) {
        c->SetVertMargin(5);
        TVirtualPrinter* vp = VPrinter();
        if (vp) {
          vp->UseFont(c->Font(), c->Font()->Size());
          r->SetAutoHeight(false);
          r->SetHeight(vp->ConvertPrtPix2mm(vp->TextHeight() + 5));
        }
      }
    }
    if (FSamatSarakeLeveydet) MittaaSarakeLeveys(R, c);
    ++Rivi;
  }
}

// Border bits of a cell in a block: 8 is the left side, 2 the right, 1 the top and 4 the bottom.
// In a block of three rows the values are 11, 10 and 14, and a block of one row gets 15, a full
// frame.
uint8_t TVakriTuntiTaulukkoTuloste::SolunReunat(int Rivi, int Riveja) {
  uint8_t bitit = 8 | 2;
  if (Rivi == 0) bitit |= 1;
  if (Rivi == Riveja - 1) bitit |= 4;
  return bitit;
}

// Prints one object's block and returns the rows it took. The texts are first gathered for each
// column, since the fullest column decides the height; then the name and the frames are made, and
// the texts are written into them last. An empty object returns 0 when empty rows are to be left
// out. Lohkoja counts the printed blocks.
int TVakriTuntiTaulukkoTuloste::TulostaOlionRivit(TRunko& R, TVakriBaseClass* Olio, int Rivi, int& Lohkoja) {
  const int sarakkeita = R.G->ColCount();
  auto vertaa = [this](const QString& a, const QString& b) { return Koulu()->CompareString(a, b) < 0; };
  // One list for each grid column, kept sorted and without duplicates by lisaa below. Column 0 and
  // the narrow columns between days stay empty.
  std::vector<std::vector<QString>> merkinnat(static_cast<size_t>(sarakkeita));
  auto lisaa = [&](int Sarake, const QString& T) {
    auto& l = merkinnat[static_cast<size_t>(Sarake)];
    auto it = std::lower_bound(l.begin(), l.end(), T, vertaa);
    if (it != l.end() && Koulu()->CompareString(*it, T) == 0) return;
    l.insert(it, T);
  };
  auto sisaltaa = [&](int Sarake, const QString& T) {
    const auto& l = merkinnat[static_cast<size_t>(Sarake)];
    return std::any_of(l.begin(), l.end(), [&](const QString& x) { return Koulu()->CompareString(x, T) == 0; });
  };
  {
    std::unique_ptr<TSafeTList> ketjut = SijoitusKetjut(Olio, true);
    for (int d = 0; d < R.D; ++d) {
      if (R.PaivanEka[static_cast<size_t>(d)] < 0) continue;
      for (int t = 0; t < R.L; ++t) {
        TSijGridTunti* tunti = R.Tunnit[static_cast<size_t>(t)];
        const int ta = tunti->Alkaa(), tl = tunti->Loppuu();
        const int sarake = R.PaivanEka[static_cast<size_t>(d)] + t;
        for (int i = 0; i < ketjut->Count(); ++i) {
          TPalkkiKetju* k = TaulukkoKetju(ketjut.get(), i);
          if (ViikonpaivaToIndex(k->KetjuPaiva()) != d) continue;
          const int ka = k->KetjuAlkaa(), kl = k->KetjuLoppuu();
          // True when the chain and the lesson share time; touching ends do not count. For a
          // lesson 480 to 525, a chain 495 to 540 matches by its start, 470 to 500 by its end and
          // 480 to 525 by covering it, while 525 to 570 matches nothing. A long chain is therefore
          // repeated in each lesson it reaches.
          const bool osuu = (ta < ka && ka < tl) || (ta < kl && kl < tl) || (ka <= ta && kl >= tl);
          if (!osuu) continue;
          // Of the chain's bars only the first JarjLkm() are printed, and Count() keeps the index
          // inside the chain.
          for (int p = 0; p < k->JarjLkm() && p < k->Count(); ++p)
            if (TPalkki* pala = k->Pala(p)) lisaa(sarake, PalkinSoluTeksti(pala, k->JarjKohde()));
        }
      }
    }
    // The texts have been copied into merkinnat, so the chains can go before the rows are made.
    VapautaKetjut(ketjut.get());
  }
  if (FMyosSijoittamattomat && R.Sijoittamattomat >= 0) {
    std::unique_ptr<TSafeTList> ketjut = SijoittamattomatKetjut(Olio);
    const int a = R.Sijoittamattomat, b = a + 1;
    for (int i = 0; i < ketjut->Count(); ++i) {
      TPalkkiKetju* k = TaulukkoKetju(ketjut.get(), i);
      for (int p = 0; p < k->JarjLkm() && p < k->Count(); ++p) {
        TPalkki* pala = k->Pala(p);
        if (!pala) continue;
        const QString t = PalkinSoluTeksti(pala, k->JarjKohde());
        // The two columns act as one list, so a text found in either is not added again.
        if (sisaltaa(a, t) || sisaltaa(b, t)) continue;
        // Goes to the shorter column, and to the first one on a tie: five different texts end up
        // three and two.
        lisaa(merkinnat[static_cast<size_t>(b)].size() < merkinnat[static_cast<size_t>(a)].size() ? b : a, t);
      }
    }
    VapautaKetjut(ketjut.get());
  }
  size_t n = 0;
  for (const auto& l : merkinnat) n = std::max(n, l.size());
  if (n == 0 && FHuomioiTyhjatRivit) return 0;
  // Reserves R.Rivit rows for every text of the fullest column: three texts with group and teacher
  // lines need 3 * 2 = 6 rows. An object without lessons gets one row.
  const int rivit = n == 0 ? 1 : static_cast<int>(n) * R.Rivit;
  // Every other printed block is shaded, starting with the first. Objects left out as empty do not
  // raise Lohkoja, so the alternation is not disturbed.
  R.Tausta = Varjosta() && Lohkoja % 2 == 0 ? static_cast<TVirtualColor>(SkaalaaVari(clWhite, 93)) : TaulukkoValkoinen;
  TTulostusCell* nimi = R.G->CreateCell(Rivi, 0, 0);
  nimi->SetText(RyhmanOtsikko(Olio) + QStringLiteral(" "));
  nimi->SetBackColor(R.Tausta);
  nimi->SetRowspan(rivit);
  RajoitaSarakeLeveys(nimi, 5000);
  // A block of a single row has little to give it height, so it gets a fixed one of one and a half
  // text lines.
  if (rivit == 1)
    if (TTulostusRow* r = R.G->FindRow(Rivi)) {
      r->SetAutoHeight(false);
      r->SetHeight(TekstinKorkeusMm(1.5));
    }
  // Creates the cells of one column for the whole block, with background and borders, less the
  // sides given in Pois. It runs before the texts are written, and KirjoitaSolunRivit then finds
  // these cells and fills them.
  auto kehys = [&](int Sarake, uint8_t Pois) {
    for (int y = 0; y < rivit; ++y) {
      TTulostusCell* c = R.G->CreateCell(Rivi + y, Sarake, 0);
      c->SetHorizAlign(haCenter);
      c->SetBackColor(R.Tausta);
      c->SetBorderBits(static_cast<uint8_t>(SolunReunat(y, rivit) & ~Pois));
      if (y == 0) RajoitaSarakeLeveys(c, 2000);
    }
  };
  // A day that is not printed has -1 here, which ends the inner loop before its first round.
  for (int d = 0; d < R.D; ++d)
    for (int t = 0; R.PaivanEka[static_cast<size_t>(d)] >= 0 && t < R.L; ++t) kehys(R.PaivanEka[static_cast<size_t>(d)] + t, 0);
  if (R.Sijoittamattomat >= 0) {
    // The sides facing each other are left out, so the two unplaced columns look like one box
    // under their common heading.
    kehys(R.Sijoittamattomat, 2);
    kehys(R.Sijoittamattomat + 1, 8);
  }
  for (int s = 0; s < sarakkeita; ++s) {
    int kursori = Rivi;
    for (const QString& t : merkinnat[static_cast<size_t>(s)]) KirjoitaSolunRivit(R, t, kursori, s);
  }
  ++Lohkoja;
  return rivit;
}

// Lays out the columns, writes day names on row 0 and lesson headings on row 1, and then one block
// for each object from row 2. Nothing is printed without a main grid, a school and a day grid to
// take the lessons from.
void TVakriTuntiTaulukkoTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  TSijGrid* sg = Grid();
  if (!g || !Koulu() || !sg) return;
  TSijGridPaiva* pg = sg->PaivaGrid();
  if (!pg) return;
  TRunko R;
  R.G = g;
  R.L = pg->RealTunnitCount();
  R.D = sg->Paivia();
  R.Lahde = VariLahde();
  for (int t = 0; t < R.L; ++t) R.Tunnit.push_back(pg->GetRealTunti(t));
  R.Rivit = std::max(1, (FTulostaRyh ? 1 : 0) + (FTulostaLkt ? 1 : 0) + (FTulostaOpe ? 1 : 0) + (FTulostaHne ? 1 : 0));
  // Name column, then for each day its lessons and one narrow gap, then two columns for unplaced
  // lessons. With 8 lessons, 5 days and unplaced ones this is 9 * 5 + 1 + 2 = 48. Days that are
  // not printed are counted too, so the number is an upper limit.
  g->SetColCount((R.L + 1) * R.D + 1 + (FMyosSijoittamattomat ? 2 : 0));
  int seuraava = 1;
  R.PaivanEka.assign(static_cast<size_t>(R.D), -1);
  for (int d = 0; d < R.D; ++d) {
    if (!PaivaTulostetaan(d)) continue;
    // Printed days are packed side by side. With 8 lessons the first takes columns 1 to 8, column
    // 9 is the gap and the next day begins at 10, whichever weekdays they are.
    R.PaivanEka[static_cast<size_t>(d)] = seuraava;
    seuraava += R.L;
    if (TTulostusCol* c = g->Column(seuraava)) {
      c->SetAutoWidth(false);
      c->SetWidth(200);
    }
    ++seuraava;
  }
  // Follows the gap of the last printed day; when unplaced lessons are not asked for it stays -1,
  // which the later steps test.
  if (FMyosSijoittamattomat) R.Sijoittamattomat = seuraava;
  TJakso* jakso = Jakso();
  const TColor otsikkoTausta = VakriVarit().clTulostusOtsikkoTausta;
  const TColor otsikkoTeksti = TekstiVariTaustalle(otsikkoTausta, clBlack);
  auto otsikkoSolu = [&](int Sarake, const QString& T) {
    TTulostusCell* c = g->CreateCell(1, Sarake, 0);
    c->SetText(T);
    c->SetBold(true);
    c->SetHorizAlign(haCenter);
    c->SetVertAlign(vaCenter);
    c->SetBorderBits(15);
    c->SetBackColor(static_cast<TVirtualColor>(ColorToRGB(otsikkoTausta)));
    c->Font()->SetColor(static_cast<TVirtualColor>(ColorToRGB(otsikkoTeksti)));
    return c;
  };
  for (int d = 0; d < R.D; ++d) {
    const int eka = R.PaivanEka[static_cast<size_t>(d)];
    if (eka < 0) continue;
    const int w = IndexToViikonpaiva(d);
    QString pvm;
    if (jakso) pvm = PvmArrayWeekdayText(jakso->Paivat(), w, QStringLiteral("dd.mm."));
    TTulostusCell* p = g->CreateCell(0, eka, 0);
    p->SetText((WeekdayName(w) + QStringLiteral(" ") + pvm).trimmed());
    p->SetColspan(R.L);
    p->SetBold(true);
    p->SetHorizAlign(haCenter);
    p->SetVertAlign(vaCenter);
    p->Font()->SetSize(std::max(8, p->Font()->Size()));
    for (int t = 0; t < R.L; ++t) {
      TSijGridTunti* tunti = R.Tunnit[static_cast<size_t>(t)];
      TTulostusCell* c;
      if (sg->NaytaTuntinumerot()) {
        c = otsikkoSolu(eka + t, Format(QStringLiteral(" %d "), {sg->GetTuntiNumero(tunti)}));
        c->Font()->SetSize(std::max(8, c->Font()->Size()));
      } else {
        c = otsikkoSolu(eka + t, MinutesToText(tunti->Alkaa(), QStringLiteral(":"), true) + QStringLiteral("\r\n") +
                                     MinutesToText(tunti->Loppuu(), QStringLiteral(":"), true));
        c->Font()->SetSize(std::max(6, c->Font()->Size() - 1));
      }
      // Headings take part in the common width, and are measured here because their font size is
      // final by now.
      if (FSamatSarakeLeveydet) MittaaSarakeLeveys(R, c);
    }
  }
  if (R.Sijoittamattomat >= 0) otsikkoSolu(R.Sijoittamattomat, QStringLiteral("-"))->SetColspan(2);
  int rivi = 2;
  int lohkoja = 0;
  // The auxiliary list replaces the ordinary one whenever it has anything in it.
  TSafeTList* oliot = ApuTulOliot()->Count() > 0 ? ApuTulOliot() : TulOliot();
  for (int i = 0; i < oliot->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(oliot->Items(i));
    // The extra row separates one object from the next.
    rivi += TulostaOlionRivit(R, o, rivi, lohkoja) + 1;
  }
  // The common width is known only after all objects have been written. Texts in the unplaced
  // columns are measured as well, but the width is given to the lesson columns alone. The margin
  // is added twice, once for each side.
  if (FSamatSarakeLeveydet) {
    int leveys = 0;
    for (const auto& [s, w] : R.Leveydet) leveys = std::max(leveys, w);
    leveys += 2 * g->HorizMargin();
    for (int d = 0; d < R.D; ++d)
      for (int t = 0; R.PaivanEka[static_cast<size_t>(d)] >= 0 && t < R.L; ++t)
        if (TTulostusCol* c = g->Column(R.PaivanEka[static_cast<size_t>(d)] + t)) {
          c->SetAutoWidth(false);
          c->SetWidth(leveys);
        }
  }
}

// ---------------------------------------------------------------------------
// The lesson listing

namespace {

// Like the table's list of boxes but without a default, as these are all read as off when no flag
// is saved.
struct TListaLaatikko {
  const char* Nimi;
  int Paikka;
};
constexpr TListaLaatikko ListaLaatikot[] = {{"VakriTuntiLista_VainOmaKoulu", 82},
                                            {"VakriTuntiLista_Lisatiedot", 128},
                                            {"VakriTuntiLista_Kesto", 135},
                                            {"VakriTuntiLista_Pvm", 136}};

QString ListaPvm(int32_t P) { return FormatDateTime(QStringLiteral("dd.mm.yyyy"), P); }

// Returns -1, 0 or 1 by comparing, not by subtracting, so large values cannot overflow. Zero lets
// the sort functions go on to their next key.
int ListaVertaaLuvut(int64_t A, int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

// Compares by character code, not by the language's alphabet; the table's cell texts use the
// school's CompareString instead.
int ListaVertaaTekstit(const QString& A, const QString& B) {
  const int t = A.compare(B);
  return t < 0 ? -1 : (t > 0 ? 1 : 0);
}

}  // namespace

// The table's constructor has already run, so orientation, caption, type and tag are replaced
// here, while its setting of one period per page stays in force. Lead numbers are turned on for
// the chains that SijoitusKetjut makes.
TVakriTuntiListaTuloste::TVakriTuntiListaTuloste() {
  SetOlioitaPaperille(0);
  SetLeftMarg(700);
  SetDefaultOrientation(vpoPortrait);
  SetCaption(LocText(7464, QStringLiteral("Tuntilistaus")));
  SetTulosteTyyppi(ttVakriTuntiLista);
  SetTunniste("tuntilista");
  FNaytaJohtonumero = true;
  SetTulostaOliotJaksottain(true);
  SetTulostaTyhjatSivut(false);
}

void TVakriTuntiListaTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriTuntiTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TListaLaatikko& l : ListaLaatikot)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(l.Nimi))) KirjoitaOptioLippu(Options, l.Paikka, c->Checked());
  // The base class has stored the same choice in slot 74; the listing keeps its own copy in 83.
  KirjoitaOptioNumero(Options, 83, std::max(0, TulostettavatTunnit()));
  if (TComboBox* r = s->Combo(QStringLiteral("VakriTuntiLista_Ryhmittele")))
    KirjoitaOptioNumero(Options, 84, std::max(0, r->ItemIndex()));
}

void TVakriTuntiListaTuloste::LueOptiot(const QByteArray& Options) {
  TVakriTuntiTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TListaLaatikko& l : ListaLaatikot)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(l.Nimi))) c->SetChecked(LueOptioLippu(Options, l.Paikka, false));
  // Must come after the base class call, which has just set the same control from slot 74; the
  // listing's own value is the one that remains.
  AsetaTulostettavatTunnit(LueOptioNumero(Options, 83, 0));
  if (TComboBox* r = s->Combo(QStringLiteral("VakriTuntiLista_Ryhmittele"))) {
    const int i = LueOptioNumero(Options, 84, 0);
    // A stored index beyond the end of the combo's items is ignored and the current selection
    // stays.
    if (i < r->Items()->Count()) r->SetItemIndex(i);
  }
}

void TVakriTuntiListaTuloste::LueValintaLomake() {
  TVakriTuntiTaulukkoTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TComboBox* r = s->Combo(QStringLiteral("VakriTuntiLista_Ryhmittele"));
  FJarjestaResursseittain = r && r->ItemIndex() == 1;
  FTulostaLisatiedot = TaulukkoPaalla(s, "VakriTuntiLista_Lisatiedot", false);
  FTulostaKesto = TaulukkoPaalla(s, "VakriTuntiLista_Kesto", false);
  FTulostaPvm = TaulukkoPaalla(s, "VakriTuntiLista_Pvm", false);
  // The base class has set this field from the table's own box, so it is set again here from the
  // listing's box.
  FMuutKoulut = !TaulukkoPaalla(s, "VakriTuntiLista_VainOmaKoulu", false);
}

// Dates of the chain that fall between the first and last date of the current period, both
// included, in ascending order. The callers rely on that order when they take front and back as
// earliest and latest.
TPvmArray TVakriTuntiListaTuloste::KetjunPaivat(TPalkkiKetju* Ketju) const {
  TPvmArray tulos;
  TJakso* j = Jakso();
  if (!j || j->Paivat().empty() || !Ketju) return tulos;
  const int32_t eka = j->Paivat().front(), vika = j->Paivat().back();
  for (int32_t p : Ketju->SijoitusPaivat(false))
    if (p >= eka && p <= vika) tulos.push_back(p);
  std::sort(tulos.begin(), tulos.end());
  return tulos;
}

// Empty without dates, one date alone, otherwise first and last. Lessons on the 3rd, 10th and 24th
// are shown as one range from the 3rd to the 24th.
QString TVakriTuntiListaTuloste::KetjunPvmTeksti(TPalkkiKetju* Ketju) const {
  const TPvmArray p = KetjunPaivat(Ketju);
  if (p.empty()) return QString();
  if (p.size() == 1) return ListaPvm(p.front());
  return PvmRangeText(p.front(), p.back(), QStringLiteral("dd.mm.yyyy"));
}

// Resource type shown in column kind 1, 2 or 3: the printed kind itself and two that complement
// it. Teachers give teacher, room, class; rooms give room, teacher, class; anything else, such as
// classes, is followed by teacher and room.
int TVakriTuntiListaTuloste::LajinTyyppi(int Laji) const {
  const int t = TulostettavaTyyppi();
  switch (Laji) {
    case 1: return t;
    case 2: return t == vakrityyppi::Opettaja ? vakrityyppi::Huone : vakrityyppi::Opettaja;
    case 3: return t == vakrityyppi::Opettaja || t == vakrityyppi::Huone ? vakrityyppi::Luokka : vakrityyppi::Huone;
    default: return 0;
  }
}

QString TVakriTuntiListaTuloste::LajinNimi(int Laji) const {
  switch (LajinTyyppi(Laji)) {
    case vakrityyppi::Oppilas: return LocText(2879, QStringLiteral("opiskelijat"));
    case vakrityyppi::Opettaja: return LocText(8, QStringLiteral("Opettaja"));
    case vakrityyppi::Huone: return LocText(67, QStringLiteral("Huone"));
    case vakrityyppi::MuuResurssi: return LocText(40, QStringLiteral("Muut resurssit"));
    case vakrityyppi::Henkilokunta: return LocText(41, QStringLiteral("Henkilökunta"));
    case vakrityyppi::Ryhma: return LocText(29, QStringLiteral("Ryhmät"));
    case vakrityyppi::Luokka: return LocText(15, QStringLiteral("Luokat"));
    case vakrityyppi::SijoitusTyyppi: return LocText(190, QStringLiteral("Sijoitustyypit"));
    case vakrityyppi::Kurssi: return LocText(45, QStringLiteral("Kurssit"));
    case vakrityyppi::KurssiTyyppi: return LocText(148, QStringLiteral("Kurssityypit"));
    default: return QString();
  }
}

// Cell text for the same three kinds. Kind 1 names the object the chain was collected for, and
// classes have a caption call of their own, unlike the other resources.
QString TVakriTuntiListaTuloste::KetjunOlioTeksti(int Laji, TPalkkiKetju* Ketju) const {
  if (Laji == 1) return Ketju->JarjKohde() && Ketju->OrigJarjKohde() ? RyhmanOtsikko(Ketju->OrigJarjKohde()) : QString();
  const int t = LajinTyyppi(Laji);
  if (t == vakrityyppi::Luokka) return Ketju->LkCaption(true, QStringLiteral("/"));
  return Ketju->ResCaption(t, true, nullptr, false);
}

// Order of the listing by day: weekday, dates if they are printed, start, end, object and finally
// caption. The weekday has to lead, because TulostaListaus starts a new section whenever it
// changes.
int TVakriTuntiListaTuloste::VertaaPaivittain(TPalkkiKetju* A, TPalkkiKetju* B) const {
  if (int t = ListaVertaaLuvut(A->KetjuPaiva(), B->KetjuPaiva())) return t;
  if (FTulostaPvm) {
    const TPvmArray a = KetjunPaivat(A), b = KetjunPaivat(B);
    // A chain without dates in the period counts as date 0.
    if (int t = ListaVertaaLuvut(a.empty() ? 0 : a.front(), b.empty() ? 0 : b.front())) return t;
    if (int t = ListaVertaaLuvut(a.empty() ? 0 : a.back(), b.empty() ? 0 : b.back())) return t;
  }
  if (int t = ListaVertaaLuvut(A->KetjuAlkaa(), B->KetjuAlkaa())) return t;
  if (int t = ListaVertaaLuvut(A->KetjuLoppuu(), B->KetjuLoppuu())) return t;
  auto kohde = [](TPalkkiKetju* K) { return K->JarjKohde() ? K->JarjKohde()->LongCaption() : QString(); };
  if (int t = ListaVertaaTekstit(kohde(A), kohde(B))) return t;
  return ListaVertaaTekstit(A->Caption(true, true, false), B->Caption(true, true, false));
}

// The same keys with the object first, so that its lessons come together under one heading, and
// the dates before the weekday.
int TVakriTuntiListaTuloste::VertaaResursseittain(TPalkkiKetju* A, TPalkkiKetju* B) const {
  auto kohde = [](TPalkkiKetju* K) { return K->JarjKohde() ? K->JarjKohde()->LongCaption() : QString(); };
  if (int t = ListaVertaaTekstit(kohde(A), kohde(B))) return t;
  if (FTulostaPvm) {
    const TPvmArray a = KetjunPaivat(A), b = KetjunPaivat(B);
    if (int t = ListaVertaaLuvut(a.empty() ? 0 : a.front(), b.empty() ? 0 : b.front())) return t;
    if (int t = ListaVertaaLuvut(a.empty() ? 0 : a.back(), b.empty() ? 0 : b.back())) return t;
  }
  if (int t = ListaVertaaLuvut(A->KetjuPaiva(), B->KetjuPaiva())) return t;
  if (int t = ListaVertaaLuvut(A->KetjuAlkaa(), B->KetjuAlkaa())) return t;
  if (int t = ListaVertaaLuvut(A->KetjuLoppuu(), B->KetjuLoppuu())) return t;
  return ListaVertaaTekstit(A->Caption(true, true, false), B->Caption(true, true, false));
}

// Collects the chains of all objects into one sorted sequence, prints it and releases the chains
// afterwards. A lesson shared by two printed objects is collected once for each of them.
void TVakriTuntiListaTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu()) return;
  // Cleared for each run, as it decides whether this listing gets a school column.
  FToisenKetjuLoytyi = false;
  // The most columns a row can have: date, day or object, start, end, duration, placement, two
  // resource columns and school.
  g->SetColCount(9);
  g->SetHorizMargin(125);
  const bool resursseittain = FJarjestaResursseittain;
  // Equal lines keep their order of insertion: sorted inserts after the last
  // equal one.
  std::vector<TPalkkiKetju*> ketjut;
  // Keeps the lists until printing is over; ketjut and jarjestetty only point to the chains in
  // them.
  std::vector<std::unique_ptr<TSafeTList>> listat;
  TSafeTList* oliot = ApuTulOliot()->Count() > 0 ? ApuTulOliot() : TulOliot();
  for (int i = 0; i < oliot->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(oliot->Items(i));
    // Equal lessons of different periods are merged only when dates are not printed; with dates
    // each keeps its own row and range.
    std::unique_ptr<TSafeTList> l = SijoitusKetjut(o, !FTulostaPvm);
    for (int k = 0; k < l->Count(); ++k) {
      TPalkkiKetju* x = KetjuItem(l.get(), k);
      if (x->IsToisenKoulunKetju()) FToisenKetjuLoytyi = true;
      auto paikka = std::upper_bound(ketjut.begin(), ketjut.end(), x, [&](TPalkkiKetju* a, TPalkkiKetju* b) {
        return (resursseittain ? VertaaResursseittain(a, b) : VertaaPaivittain(a, b)) < 0;
      });
      ketjut.insert(paikka, x);
    }
    listat.push_back(std::move(l));
  }
  TSafeTList jarjestetty;
  for (TPalkkiKetju* k : ketjut) jarjestetty.Add(static_cast<TObject*>(k));
  if (resursseittain)
    TulostaResursseittain(jarjestetty);
  else
    TulostaPaivittain(jarjestetty);
  for (auto& l : listat) VapautaKetjut(l.get());
}

// Adds a row below the lesson for each of its bars that has additional information, and moves Rivi
// past them. With several bars in the chain, the bar's caption in brackets tells which one the
// text belongs to.
void TVakriTuntiListaTuloste::TulostaLisatietoRivit(TPalkkiKetju* Ketju, int& Rivi, TVirtualColor Vari,
                                                    int Sarakkeita) {
  if (!FTulostaLisatiedot) return;
  for (int p = 0; p < Ketju->JarjLkm() && p < Ketju->Count(); ++p) {
    TPalkki* pala = Ketju->Pala(p);
    if (!pala || pala->Lisatietoja().isEmpty()) continue;
    QString t = pala->Lisatietoja();
    if (Ketju->JarjLkm() > 1) t += QStringLiteral("  (") + pala->SingleCaption() + QStringLiteral(")");
    TTulostusCell* c = MainGrid()->CreateCell(Rivi, 0, 0);
    c->SetText(t);
    c->SetColspan(Sarakkeita);
    c->SetBackColor(Vari);
    c->SetItalic(true);
    c->Font()->SetSize(c->Font()->Size() - 1);
    c->Font()->SetColor(8388608);
    c->SetVertMargin(10);
    c->SetVertAlign(vaTop);
    ++Rivi;
  }
}

void TVakriTuntiListaTuloste::TulostaPaivittain(const TSafeTList& Ketjut) { TulostaListaus(Ketjut, false); }

void TVakriTuntiListaTuloste::TulostaResursseittain(const TSafeTList& Ketjut) { TulostaListaus(Ketjut, true); }

// Prints the sorted chains with a title and column headings at the start of each section. The
// headings here and the row texts further down are built under the same conditions and in the same
// order, so a column must be added to both.
void TVakriTuntiListaTuloste::TulostaListaus(const TSafeTList& Ketjut, bool Resursseittain) {
  TTulostusGrid* g = MainGrid();
  TJakso* jakso = Jakso();
  const bool koulu = FMuutKoulut && FToisenKetjuLoytyi;
  QStringList otsikot;
  // Marks the columns that get a limited width and may wrap, in step with otsikot; these are the
  // two resource columns, where long name lists can occur.
  std::vector<bool> rajaa;
  auto otsikko = [&](const QString& T, bool R) {
    otsikot << T;
    rajaa.push_back(R);
  };
  if (FTulostaPvm) otsikko(LocText(35, QStringLiteral("Pvm")), false);
  if (Resursseittain) otsikko(LocText(2845, QStringLiteral("Päivä")), false);
  otsikko(LocText(85, QStringLiteral("Alkaa")), false);
  otsikko(LocText(3782, QStringLiteral("Loppuu")), false);
  if (FTulostaKesto) otsikko(LocText(126, QStringLiteral("Kesto")), false);
  if (!Resursseittain) otsikko(LajinNimi(1), false);
  otsikko(LocText(9593, QStringLiteral("Sijoitus")), false);
  otsikko(LajinNimi(2), true);
  otsikko(LajinNimi(3), true);
  if (koulu) otsikko(LocText(11037, QStringLiteral("Koulu")), false);
  // Date text for a weekday of the period. It is empty when the date column is printed, which
  // would otherwise show the date twice.
  auto yksiPvm = [&](int Viikonpaiva) {
    if (FTulostaPvm || !jakso) return QString();
    return PvmArrayWeekdayText(jakso->Paivat(), Viikonpaiva, QStringLiteral("dd.mm.yyyy"));
  };
  int rivi = 0;
  int lineNro = 0;
  bool ensimmainen = true;
  int edPaiva = -1;
  TVakriBaseClass* edKohde = nullptr;
  for (int i = 0; i < Ketjut.Count(); ++i) {
    TPalkkiKetju* k = KetjuItem(&Ketjut, i);
    // The first chain always opens a section. Its object may be null, which equals the starting
    // value of edKohde, so comparing alone could leave the first heading out.
    const bool uusi = ensimmainen || (Resursseittain ? k->OrigJarjKohde() != edKohde : k->KetjuPaiva() != edPaiva);
    ensimmainen = false;
    if (uusi) {
      edKohde = k->OrigJarjKohde();
      edPaiva = k->KetjuPaiva();
      TTulostusCell* h = g->CreateCell(rivi, 0, 0);
      h->SetText(Resursseittain ? (edKohde ? RyhmanOtsikko(edKohde) : QString())
                                : (WeekdayName(k->KetjuPaiva()) + QStringLiteral("  ") + yksiPvm(k->KetjuPaiva())).trimmed());
      h->SetColspan(9);
      h->SetBold(true);
      h->SetVertAlign(vaBottom);
      h->Font()->SetSize(h->Font()->Size() + 2);
      h->SetSuggestPageBreak(true);
      if (TTulostusRow* r = g->FindRow(rivi)) {
        r->SetAutoHeight(false);
        r->SetHeight(1000);
      }
      ++rivi;
      for (int c = 0; c < otsikot.size(); ++c) {
        TTulostusCell* s = g->CreateCell(rivi, c, 0);
        s->SetText(otsikot[c]);
        s->SetBorderBits(4);
        if (rajaa[static_cast<size_t>(c)]) {
          RajoitaSarakeLeveys(s, 5000);
          if (TTulostusCol* col = g->Column(c)) col->SetMultiLine(true);
        }
      }
      ++rivi;
      // Shading starts again in each section, so the first lesson under a heading is a shaded one.
      lineNro = 0;
    }
    const TVirtualColor vari = Varjosta() && lineNro % 2 == 0 ? ListaVaalea : TaulukkoValkoinen;
    ++lineNro;
    QStringList t;
    if (FTulostaPvm) t << KetjunPvmTeksti(k);
    if (Resursseittain)
      t << (yksiPvm(k->KetjuPaiva()) + QStringLiteral("  ") + WeekdayAbbr(k->KetjuPaiva(), -1)).trimmed();
    t << MinutesToText(k->KetjuAlkaa(), QStringLiteral(":"), true) << MinutesToText(k->KetjuLoppuu(), QStringLiteral(":"), true);
    // Without a placement bar an empty text is added, not skipped, or the rest of the row would
    // move one column to the left.
    if (FTulostaKesto) t << (k->SijPalkki() ? MurtoToFloatText(k->SijPalkki()->Vvt(), 2) : QString());
    if (!Resursseittain) t << KetjunOlioTeksti(1, k);
    t << k->Caption(true, true, false) << KetjunOlioTeksti(2, k) << KetjunOlioTeksti(3, k);
    // Filled in only for lessons of another school; rows of the own school get an empty cell.
    if (koulu) t << (k->IsToisenKoulunKetju() && k->Koulu() ? k->Koulu()->Kuvaus() : QString());
    for (int c = 0; c < t.size(); ++c) {
      TTulostusCell* s = g->CreateCell(rivi, c, 0);
      s->SetText(t[c]);
      s->SetBackColor(vari);
    }
    ++rivi;
    // The information rows take the background of their lesson and do not count as lines of their
    // own, so the alternation goes on from lesson to lesson.
    TulostaLisatietoRivit(k, rivi, vari, static_cast<int>(otsikot.size()));
  }
}

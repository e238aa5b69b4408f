/*
 * Paints one placement of a block chain in a timetable grid: background, frame, shadows, markers
 * and text rows. TSijoitusOlio::Paint runs these in order, and RakennaRivit joins rows and shrinks
 * the font until the text fits. TSijOlioRivi then measures and prints one row, with a coloured box
 * behind a block where one is wanted. Results are kept at two levels, rows and markers in FVarasto
 * and measured texts in the row, and a change in the model discards both. The canvas font carries
 * data between the steps: RakennaRivit leaves the fitting size on it and the rows are printed at
 * that size.
 */
#include <QPainter>
#include "vakri/views/VakriSijOliot.h"

#include <algorithm>

#include "controls/CliGfxUtils.h"
#include "print/CellPrint.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

int32_t SijoitusVariLahde() { return VakriOptions().SijoitusVariLahde; }
// Zero means no colour source. This one colours the boxes behind single texts, while
// SijoitusVariLahde can change the background of the whole placement.
int32_t RyhmaVariLahde() { return VakriOptions().RyhmaVariLahde; }

// ---------------------------------------------------------------------------
// Text rows

TSijOlioRivi::TSijOlioRivi() = default;

void TSijOlioRivi::AddPalkki(TPalkki* Palkki) {
  Palkit.push_back(Palkki);
  ++PalLkm;
}

// Takes over the blocks and adds the widths, without the slash between them. RakennaRivit measures
// the joined row afresh on its next round, so the sum is provisional.
void TSijOlioRivi::AddRivi(const TSijOlioRivi* Rivi) {
  for (TPalkki* p : Rivi->Palkit) AddPalkki(p);
  Leveys += Rivi->Leveys;
}

// The chain's own blocks come first in it: with JarjLkm 2 in a chain of three, indexes 0 and 1 are
// own and 2 is not. A row without a chain treats its blocks as own.
bool TSijOlioRivi::OmaPalkki(const TPalkki* Palkki) const {
  if (!Ketju) return true;
  const int i = Ketju->PalkkiPalat()->IndexOf(const_cast<TPalkki*>(Palkki));
  return i >= 0 && i < Ketju->JarjLkm();
}

// Looks at the first block of the row and no further.
bool TSijOlioRivi::IsVarattu() const {
  if (Palkit.empty() || !Palkit[0]) return false;
  return Palkit[0]->Nimi().startsWith(QLatin1Char('#')) || Palkit[0]->Tyyppi() == vakrityyppi::Varaus;
}

// Builds the text in a fixed order: lead number, name or caption, debug index, resource lists in
// brackets, classes and the sign for an alternative time. Number "3" and long name "MA1" give "3:
// MA1".
QString TSijOlioRivi::RiviTeksti(TPalkki* Palkki, TSijOlioMoodiSet RiviMoodi, bool Eka) const {
  QString s;
  if (Eka && RiviMoodi.Contains(rmJohtoNro))
    if (TPalkki* t = Palkki->FirstTarjotinPalkinPalkki(); t && !t->JohtoNumero().isEmpty())
      s += t->JohtoNumero() + QStringLiteral(": ");
  // A block with an empty name falls through to the short or ordinary caption even in the long
  // mode.
  if (RiviMoodi.Contains(rmLong) && !Palkki->Nimi().isEmpty())
    s += Palkki->Nimi();
  else if (RiviMoodi.Contains(rmShort))
    s += Palkki->SingleLyhCaption();
  else
    s += Palkki->SingleCaption();
  if (RiviMoodi.Contains(rmDebug)) s += QStringLiteral(" %1 ").arg(Palkki->Idx());
  // An empty list adds nothing, so no empty brackets appear.
  const auto lista = [&](const QString& l) {
    if (!l.isEmpty()) s += QStringLiteral(" (") + l + QLatin1Char(')');
  };
  const QString pilkku = QStringLiteral(", ");
  if (RiviMoodi.Contains(rmOpt))
    lista(PalkinResurssitCaption(Palkki, vakrityyppi::Opettaja, pilkku, false, nullptr, thVakriUser));
  if (RiviMoodi.Contains(rmHne))
    lista(PalkinResurssitCaption(Palkki, vakrityyppi::Huone, pilkku, false, nullptr, thVakriUser));
  if (RiviMoodi.Contains(rmHlo))
    lista(PalkinResurssitCaption(Palkki, vakrityyppi::Henkilokunta, pilkku, false, nullptr, thVakriUser));
  if (RiviMoodi.Contains(rmMuut))
    lista(PalkinResurssitCaption(Palkki, vakrityyppi::MuuResurssi, pilkku, false, nullptr, thVakriUser));
  if (RiviMoodi.Contains(rmLk)) lista(PalkinLuokatCaption(Palkki, QStringLiteral("/"), false, nullptr, thVakriUser));
  if (Palkki->IsVaihtoehtoinenAika()) s += QStringLiteral(" ²");
  return s;
}

// Measures with the font now on the canvas, so it has to be run again after a change of size or a
// joining of rows.
void TSijOlioRivi::LaskeLeveys(TCanvas* Canvas, TSijOlioMoodiSet RiviMoodi, bool EkaRivi) {
  Leveys = 0;
  const bool lahde = RyhmaVariLahde() != 0;
  for (size_t i = 0; i < Palkit.size(); ++i)
    Leveys += Canvas->TextWidth(RiviTeksti(Palkit[i], RiviMoodi, EkaRivi && i == 0));
  // Room for the slashes, and for the 4 pixels Print adds after an own block when colours are on.
  // Three own blocks of 20 with a slash of 3 take 60 + 12 + 6 = 78.
  if (PalLkm > 1) {
    if (lahde)
      for (const TPalkki* p : Palkit)
        if (OmaPalkki(p)) Leveys += 4;
    Leveys += Canvas->TextWidth(QStringLiteral("/")) * (PalLkm - 1);
  }
}

void TSijOlioRivi::VariBoksi(TCanvas* Canvas, int x, int Y, int Rivit, int W, int H, TColor Vari, bool OmaVari,
                             bool Valittu, TColor TaustaVari) {
  // No box is drawn without an own colour, on a background of the same colour, or in a selected
  // placement whose background is 0; in that last case Print puts the colour on the font instead.
  if (!OmaVari || Vari == TaustaVari || (Valittu && TaustaVari == 0)) {
    Canvas->Brush()->SetColor(TaustaVari);
  } else {
    // Centres the box of a wrapped text on the row at Y. With 3 rows of height 12 it begins at Y -
    // 12 and ends at Y + 25.
    const int y1 = Y - (Rivit - 1) * H / 2;
    TRect r(std::max(x - 3, Left + 2), std::max(y1, Top + 2), std::min(x + W + 3, Right - 1),
            std::min(y1 + Rivit * H + 1, Bottom - 1));
    const TColor kyna = Canvas->Pen()->Color();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Vari);
    Canvas->Pen()->SetColor(ScaleColor(Vari, 70));
    // Keeping the box inside the placement can turn its edges round in a narrow one, and then
    // nothing is drawn.
    if (r.Right > r.Left && r.Bottom > r.Top) Canvas->Rectangle(r);
    Canvas->Pen()->SetColor(kyna);
  }
  // The brush holds the colour that lies behind the text in either branch, so the contrast is
  // worked out from it. Text in the colour clRyhEiKohdeText is left alone.
  if (Canvas->Font()->Color() != VakriVarit().clRyhEiKohdeText)
    Canvas->Font()->SetColor(ContrastTextColor(Canvas->Brush()->Color(), Canvas->Font()->Color()));
  // The texts drawn next must not paint over the box.
  Canvas->Brush()->SetStyle(bsClear);
}

// Fills FMitatut, one entry per block in the same order, and returns at once while the font, area,
// mode and row counts are unchanged. The block texts are not compared; Paint discards the rows
// when the model changes.
void TSijOlioRivi::Mittaa(TCanvas* Canvas, TSijOlioMoodiSet RiviMoodi, bool EkaRivi, int RiviLkm, TCellPrint* ApuCell) {
  const TFont* f = Canvas->Font();
  const int koko = f->Size();
  // Bold is 1, italic 2 and both together 3.
  const int tyyli = static_cast<int>(f->Style().Contains(fsBold)) | static_cast<int>(f->Style().Contains(fsItalic)) << 1;
  const TRect ala(Left, Top, Right, Bottom);
  if (koko == FMitattuKoko && ala == FMitattuAla && RiviMoodi == FMitattuMoodi && EkaRivi == FMitattuEka &&
      RiviLkm == FMitattuRiviLkm && FMitatut.size() == Palkit.size() && tyyli == FMitattuTyyli &&
      f->PixelsPerInch() == FMitattuPpi && f->Name() == FMitattuFontti)
    return;
  FMitattuKoko = koko;
  FMitattuLeveys = Right - Left;
  FMitattuAla = ala;
  FMitattuTyyli = tyyli;
  FMitattuPpi = f->PixelsPerInch();
  FMitattuFontti = f->Name();
  FMitattuMoodi = RiviMoodi;
  FMitattuEka = EkaRivi;
  FMitattuRiviLkm = RiviLkm;
  FMitatut.assign(Palkit.size(), TMitattu());
  for (size_t i = 0; i < Palkit.size(); ++i) {
    TMitattu& m = FMitatut[i];
    m.Teksti = RiviTeksti(Palkit[i], RiviMoodi, EkaRivi && i == 0);
    // The slash belongs to the text before it, so it is measured and drawn with that text.
    if (i + 1 < Palkit.size()) m.Teksti += QLatin1Char('/');
    if (m.Teksti.isEmpty()) continue;
    m.Leveys = Canvas->TextWidth(m.Teksti);
    m.Korkeus = Canvas->TextHeight(m.Teksti);
    m.Lyhyt = EllipsisText(Canvas, m.Teksti, Right - Left - 6, true, 0);
    // A shortened text is wrapped over the whole placement when there is a single row. The number
    // of rows is found here, since VariBoksi needs it for the height of the box.
    if (m.Lyhyt != m.Teksti && RiviLkm == 1) {
      std::unique_ptr<TCellPrint> oma;
      TCellPrint* cp = ApuCell;
      // Without a lent helper a temporary one is made; its owner is declared outside the test so
      // that it lives until the count is read.
      if (!cp) {
        oma = std::make_unique<TCellPrint>();
        cp = oma.get();
      }
      cp->SetCanvas(Canvas);
      cp->SetFont(Canvas->Font());
      cp->SetMaxRect(TRect(Left + 2, Top + 2, Right - 2, Bottom - 2));
      cp->SetMargin(0);
      cp->SetText(m.Teksti);
      m.Rivit = std::max(1, cp->RowCount());
    }
  }
}

// Draws the blocks from left to right, with x moving on after each. TekstiVari may be clNone, in
// which case a selected row is written in the ordinary background colour.
void TSijOlioRivi::Print(TCanvas* Canvas, int x, int Y, bool Valittu, TSijOlioMoodiSet RiviMoodi, bool EkaRivi,
                         TColor TaustaVari, TColor TekstiVari, int RiviLkm, TCellPrint* ApuCell) {
  const int32_t lahde = RyhmaVariLahde();
  const bool toinenKoulu = Ketju && Ketju->IsToisenKoulunKetju();
  // Has to come before the loop, which reads FMitatut by the block's index.
  Mittaa(Canvas, RiviMoodi, EkaRivi, RiviLkm, ApuCell);
  for (size_t i = 0; i < Palkit.size(); ++i) {
    TPalkki* palkki = Palkit[i];
    TMitattu& m = FMitatut[i];
    const bool oma = OmaPalkki(palkki);
    TColor vari = 0;
    bool omaVari = false;
    // Another school's placement and blocks that are not the chain's own get no group colour. A
    // colour of 0 from the block counts as none.
    if (oma && lahde != 0 && !toinenKoulu) {
      vari = palkki->GetVari(static_cast<uint8_t>(lahde), Ketju ? Ketju->JarjKohde() : nullptr, 0);
      omaVari = vari != 0;
      if (!omaVari) vari = DefaultTausta;
    }
    if (!m.Teksti.isEmpty()) {
      const TColor perus = IsVarattu() ? VakriVarit().clSijoitusTaustaVarattu : VakriVarit().clSijoitusTausta;
      TColor fontti;
      // The first case that holds wins: a block that is not own outranks another school's chain,
      // and that outranks the selection. VariBoksi may still change the colour for contrast.
      if (!oma)
        fontti = VakriVarit().clSijoitusEiKohdeText;
      else if (toinenKoulu)
        fontti = ScaleColor(TaustaVari, 65);
      else if (!Valittu)
        fontti = VakriVarit().clSijoitusText;
      else if (omaVari && TaustaVari == 0)
        fontti = vari;
      else
        fontti = TekstiVari == clNone ? perus : TekstiVari;
      Canvas->Font()->SetColor(fontti);
      if (m.Lyhyt != m.Teksti && RiviLkm == 1) {
        // Too long for the one row: wrapped over the whole rectangle.
        std::unique_ptr<TCellPrint> oma_;
        TCellPrint* cp = ApuCell;
        if (!cp) {
          oma_ = std::make_unique<TCellPrint>();
          cp = oma_.get();
        }
        // The helper is shared between calls, so the settings used here are made again each time.
        cp->SetCanvas(Canvas);
        cp->SetOnScreen(true);
        cp->SetZoom(100);
        cp->SetFont(Canvas->Font());
        cp->SetText(m.Teksti);
        cp->SetHorizAlign(haCenter);
        cp->SetVertAlign(vaCenter);
        const TRect r(Left + 2, Top + 2, Right - 2, Bottom - 2);
        cp->SetMaxRect(r);
        cp->SetSoluRect(r);
        cp->SetMargin(0);
        cp->SetAllowSplitText(true);
        // The layout is reused while the helper finds it still matches its settings, which is why
        // the comparison comes after they are set.
        if (!m.Asettelu || !cp->Sama(*m.Asettelu)) m.Asettelu = std::make_shared<TCellPrintAsettelu>(cp->Asettele());
        // The box goes between layout and drawing: behind the text, but after the number of rows
        // is known.
        VariBoksi(Canvas, x, Y, m.Rivit, m.Leveys, m.Korkeus, vari, omaVari, Valittu, TaustaVari);
        cp->Piirra(*m.Asettelu);
      } else {
        VariBoksi(Canvas, x, Y, 1, m.Leveys, m.Korkeus, vari, omaVari, Valittu, TaustaVari);
        Canvas->TextRect(TRect(Left, Top, Right, Bottom), x, Y, m.Lyhyt);
      }
    }
    // Moves on by the full text's width even when the shortened one was drawn, in step with the
    // widths from LaskeLeveys.
    x += m.Leveys + (oma && lahde != 0 ? 4 : 0);
  }
}

// ---------------------------------------------------------------------------
// Placement objects

TCustomSijoitusOlio::TCustomSijoitusOlio() = default;
TCustomSijoitusOlio::~TCustomSijoitusOlio() = default;

void TCustomSijoitusOlio::SetPaintMahdollisuus(bool Value) {
  if (Value == FPaintMahdollisuus) return;
  FPaintMahdollisuus = Value;
  // Just marks the need to repaint, unlike Select, which paints at once.
  FRePaint = true;
}

// Stores the bitmap pointers without owning them. Ikoni picks from them by position, so the order
// has to agree with the numbers collected in Paint.
void TCustomSijoitusOlio::AddIkonit(const std::vector<TBitmap*>& Ikonit) { FIkonit = Ikonit; }

// Another school's placement cannot be selected. The repaint uses the canvas and the helper
// remembered from the last Paint, so both must still exist.
void TCustomSijoitusOlio::Select(bool AValue) {
  if (IsToisenKoulunSijoitus() || AValue == FSelected) return;
  FSelected = AValue;
  Paint(FCanvas, FApuCell);
}

// Index 0 is used for the text colour and 1 for the background. A shown object that is not a
// resource, or has no colours of its own, gives OletusVari.
TColor TCustomSijoitusOlio::GetVari(int VariIndex, TColor OletusVari) const {
  if (auto* r = dynamic_cast<const TCustomResurssi*>(Naytettava); r && r->VaritMaaritelty())
    return r->GetVari(VariIndex, OletusVari);
  return OletusVari;
}

// Remembers the helper for Select; the derived Paint calls this first.
void TCustomSijoitusOlio::Paint(TCanvas* /*PaintCanvas*/, TCellPrint* ApuCell) {
  FRePaint = false;
  FApuCell = ApuCell;
}

struct TSijoitusOlio::TRivitVarasto {
  // The model's answers for the markers, asked at the first paint.
  bool Merkit = false;
  std::vector<int> Ikonit;
  QString Koot, Jarj;
  int JarjKorkeus = 0;
  TSize KootKoko, JarjKoko;
  // The initial -1 differs from the size of a normal placement, so its first paint lays out the
  // rows.
  int Leveys = -1, Korkeus = -1;
  uint64_t Moodi = 0;
  int32_t Lahde = 0;
  // The model and the canvas font the rows and markers were made for.
  uint64_t Muutokset = 0;
  QString Fontti;
  int Ppi = 0;
  bool Kursiivi = false;
  // The font size at which the rows fitted, put back on the canvas when they are reused.
  int Koko = 10;
  QString Teksti;
  TSijOlioRivit Rivit;
};

// Takes ownership of the chain; the rows keep plain pointers to it and its blocks.
TSijoitusOlio::TSijoitusOlio(std::unique_ptr<TPalkkiKetju> AKetju) : FKetju(std::move(AKetju)) { FPaint3D = true; }

TSijoitusOlio::~TSijoitusOlio() = default;

// A placement put in another period does not count as locked, even when its placed block is.
bool TSijoitusOlio::Lukittu() const {
  return !FSijoitettuEriJaksoon && FKetju && FKetju->SijPalkki() && FKetju->SijPalkki()->Lukittu();
}

bool TSijoitusOlio::IsMuutaTyota() const {
  return FKetju && FKetju->OrigPalkki() && FKetju->OrigPalkki()->Tyyppi() == vakrityyppi::MuuTyoPalkki;
}

bool TSijoitusOlio::IsVarattu() const {
  const TPalkki* p = FKetju ? FKetju->OrigPalkki() : nullptr;
  return p && (p->Nimi().startsWith(QLatin1Char('#')) || p->Tyyppi() == vakrityyppi::Varaus);
}

bool TSijoitusOlio::IsToisenKoulunSijoitus() const { return FKetju && FKetju->IsToisenKoulunKetju(); }

// Combines the change counters of the schools in the chain into one number. Neighbouring blocks of
// the same school count once, and the added 1 lets a school with counter 0 show. Counter 4 alone
// gives 5; followed by a school with 0 it gives 5 * 1000003 + 1 = 5000016.
uint64_t TSijoitusOlio::Muutokset() const {
  uint64_t h = 0;
  const TVakriKoulu* edellinen = nullptr;
  for (int i = 0; FKetju && i < FKetju->Count(); ++i) {
    const TPalkki* p = FKetju->Pala(i);
    const TVakriKoulu* k = p ? p->Koulu() : nullptr;
    if (!k || k == edellinen) continue;
    edellinen = k;
    h = h * 1000003u + k->ChangeCount() + 1;
  }
  return h;
}

// Begins with one row per block, then joins neighbours or shrinks the font until the rows fit. An
// empty result means that nothing fits or the area is under 10 pixels. FText receives the whole
// text as a side effect, and the canvas keeps the last size tried.
TSijOlioRivit TSijoitusOlio::RakennaRivit(TCanvas* Canvas, int Leveys, int Korkeus) {
  TSijOlioRivit rivit;
  if (Leveys < 10 || Korkeus < 10 || !FKetju) return rivit;
  int koko = FMiniLukkariMode ? 8 : 10;
  const int pienin = FMiniLukkariMode ? 5 : 2;
  FText.clear();
  const bool toinen = FKetju->IsToisenKoulunKetju();
  const bool vainOmat = FNaytaVainOma || (Naytettava && Naytettava->Tyyppi() == vakrityyppi::Oppilas);
  // The lower of the two counts keeps the loop inside the chain.
  const int lkm = (toinen || vainOmat) ? std::min(FKetju->JarjLkm(), FKetju->Count()) : FKetju->Count();
  for (int i = 0; i < lkm; ++i) {
    TPalkki* p = FKetju->Pala(i);
    auto r = std::make_unique<TSijOlioRivi>();
    r->Ketju = FKetju.get();
    r->AddPalkki(p);
    // The lead number goes to the first text, that is, while FText is still empty.
    const QString t = r->RiviTeksti(p, FMoodi, FText.isEmpty());
    if (!FText.isEmpty()) FText += QLatin1Char('/');
    FText += t;
    rivit.push_back(std::move(r));
  }
  if (rivit.empty()) return rivit;
  bool leveysTarkistus = true;
  while (true) {
    for (size_t k = 0; k < rivit.size(); ++k) rivit[k]->LaskeLeveys(Canvas, FMoodi, k == 0);
    bool liianLevea = false;
    int pari = -1;
    // An upper bound for the search: when no row is wider than Leveys - 2, a pair is at most twice
    // that, and two rows already give three times it.
    int raja = (Leveys - 2) * (static_cast<int>(rivit.size()) + 1);
    if (leveysTarkistus) {
      for (const auto& r : rivit) liianLevea = liianLevea || r->Leveys > Leveys - 2;
      for (size_t k = 0; k + 1 < rivit.size(); ++k) {
        // Only neighbours are joined, so the order of the chain stays. With rows of 30, 40 and 45
        // the sums are 70 and 85, and the first pair is chosen.
        const int summa = rivit[k]->Leveys + rivit[k + 1]->Leveys;
        if (summa < raja) {
          raja = summa;
          pari = static_cast<int>(k);
        }
      }
    }
    bool liianIso = liianLevea;
    if (!liianLevea) {
      if (Canvas->TextHeight(QStringLiteral(" ")) * static_cast<int>(rivit.size()) <= Korkeus) return rivit;
      // Joining is tried before shrinking. The sum leaves out the slash and the colour gaps, so
      // the next round measures the joined row and shrinks the font if it became too wide.
      if (leveysTarkistus && pari >= 0 && Leveys >= raja) {
        rivit[static_cast<size_t>(pari)]->AddRivi(rivit[static_cast<size_t>(pari) + 1].get());
        rivit.erase(rivit.begin() + pari + 1);
        continue;
      }
      liianIso = true;
    }
    if (liianIso) {
      --koko;
      // Below 7 the width no longer counts: size 7 is tried again by height alone, then smaller
      // sizes down to pienin. Rows that are too wide are shortened or wrapped by Print.
      if (leveysTarkistus && koko < 7) {
        koko = 7;
        leveysTarkistus = false;
      }
      if (koko < pienin) {
        rivit.clear();
        return rivit;
      }
      Canvas->Font()->SetSize(koko);
    }
  }
}

// Draws marker N at the right edge and moves Y below it. A missing bitmap is passed over, while
// the first one that does not fit clears Tilaa, and the later ones are then not tried.
bool TSijoitusOlio::Ikoni(TCanvas* C, int N, int& Y, bool& Tilaa) {
  if (!Tilaa || N < 0 || N >= static_cast<int>(FIkonit.size()) || !FIkonit[static_cast<size_t>(N)]) return false;
  TBitmap* b = FIkonit[static_cast<size_t>(N)];
  if (FWidth > 15 && Bottom() >= Y + b->Height()) {
    C->Draw(Right() - b->Width() - 2, Y, b);
    Y += b->Height() + 1;
    return true;
  }
  Tilaa = false;
  return false;
}

void TSijoitusOlio::Merkki(TCanvas* C, const QString& Teksti, int Koko, bool Oikealle, int Siirto, TColor Tausta) {
  // Has to be the size at which Paint measured this text, because the box is built from the stored
  // measurements.
  C->Font()->SetSize(Koko);
  C->Font()->SetColor(clWhite);
  const TColor b = ScaleColor(Tausta, 30);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(b);
  C->Pen()->SetColor(b);
  const TSize koko = Oikealle ? FVarasto->JarjKoko : FVarasto->KootKoko;
  const int w = koko.cx;
  const int h = koko.cy;
  const int x = Oikealle ? Right() - w - Siirto - 6 : FLeft + 2;
  int x1 = x;
  const int x2 = x + w + Siirto + 5;
  // Widens a narrow box to 10 pixels towards the left: w = 4 with Siirto -1 gives a width of 8, so
  // x1 moves 2 pixels left of x.
  if (w + Siirto + 5 < 10) x1 = x2 - 10;
  const int y1 = FTop + 2, y2 = FTop + 2 + h + Siirto;
  // The marker is left out altogether when its box would touch the edges.
  if (y2 < Bottom() && x1 > FLeft && x2 < Right()) {
    C->RoundRect(x1, y1, x2, y2, 2, 2);
    C->Brush()->SetStyle(bsClear);
    C->TextOut(x + 3, FTop + 2, Teksti);
  }
}

// Shades one edge with rows of black that fade inwards, to show that the placement continues past
// it.
void TSijoitusOlio::Varjo(TCanvas* C, bool Ylhaalla, TColor) {
  const int w = FWidth - 1;
  if (w < 1) return;
  std::vector<int> peittavyydet;
  int y;
  const int suunta = Ylhaalla ? 1 : -1;
  if (FMiniLukkariMode) {
    y = Ylhaalla ? FTop : Bottom() - 1;
    peittavyydet = {40, 32, 24, 16, 8, 0};
  } else {
    if (!Ylhaalla) {
      C->Pen()->SetColor(clGray);
      C->MoveTo(FLeft + 1, Bottom() - 1);
      C->LineTo(Right(), Bottom() - 1);
    }
    y = Ylhaalla ? FTop + 1 : Bottom() - 2;
    // The darkest row, 80 of 255 or about 31 percent, is left out for another school's placement.
    if (!IsToisenKoulunSijoitus()) peittavyydet.push_back(80);
    for (int o : {40, 32, 24, 16, 8, 0}) peittavyydet.push_back(o);
  }
  // Black laid over what is drawn there (frame lines, another school's
  // tint), not a line of the background colour.
  QPainter* p = C->Painter();
  if (!p) return;
  for (int o : peittavyydet) {
    // A low placement may have fewer pixel rows than the shade has steps.
    if (y < FTop || y >= Bottom()) break;
    p->save();
    p->setOpacity(o / 255.0);
    p->fillRect(QRect(FLeft + 1, y, w, 1), Qt::black);
    p->restore();
    y += suunta;
  }
}

void TSijoitusOlio::Paint(TCanvas* PaintCanvas, TCellPrint* ApuCell) {
  TCustomSijoitusOlio::Paint(PaintCanvas, ApuCell);
  // Without a canvas argument the object's own is used, as may happen when Select repaints.
  TCanvas* c = PaintCanvas ? PaintCanvas : FCanvas;
  if (!c || !FKetju) return;
  const bool toinen = FKetju->IsToisenKoulunKetju();
  TPalkki* orig = FKetju->OrigPalkki();
  TPalkki* sij = FKetju->SijPalkki();

  const TColor teksti = GetVari(0, VakriVarit().clSijoitusText);
  TColor perus;
  if (IsVarattu()) {
    const TSijoitusTyyppi* t = orig ? orig->SijoitusTyyppi(nullptr, false) : nullptr;
    perus = t && t->VaritMaaritelty() ? TColor(t->GetVari(1, VakriVarit().clSijoitusTaustaVarattu)) : VakriVarit().clSijoitusTaustaVarattu;
  } else if (IsMuutaTyota()) {
    perus = VakriVarit().clSijMuuTyoTausta;
  } else {
    perus = GetVari(1, VakriVarit().clSijoitusTausta);
  }
  // The blocks' colour replaces the background when the own blocks share one colour other than 0.
  // Two alike and a third that differs leave the background as it was.
  if (const int32_t lahde = SijoitusVariLahde(); lahde != 0 && sij) {
    const uint8_t tyyppi = sij->Tyyppi();
    if (tyyppi == 30 || tyyppi == 32 || tyyppi == 37 || tyyppi == 38) {
      TColor yhteinen = 0;
      bool sama = true;
      const int n = std::min(FKetju->JarjLkm(), FKetju->Count());
      for (int i = 0; i < n && sama; ++i) {
        const TColor v = FKetju->Pala(i)->GetVari(static_cast<uint8_t>(lahde), FKetju->JarjKohde(), 0);
        if (i == 0)
          yhteinen = v;
        else
          sama = v == yhteinen;
      }
      if (n > 0 && sama && yhteinen != 0) perus = yhteinen;
    }
  }
  // These placements are darkened when selected rather than having text and background colours
  // swapped, so they remain distinguishable.
  const bool erikois = !FMiniLukkariMode && (FSijoitettuEriJaksoon || toinen || Lukittu());
  TColor tausta;
  TColor ryhmaTeksti = teksti;
  if (FSelected) {
    if (erikois) {
      tausta = ScaleColor(perus, 87);
      ryhmaTeksti = teksti;
    } else {
      // The swap makes a black text colour the background, which is the background 0 that Print
      // and VariBoksi treat separately.
      tausta = teksti;
      ryhmaTeksti = perus;
    }
  } else if (FPaintIdenttinen) {
    tausta = VakriVarit().clSijoitusKorostus;
    // This highlight lasts for one painting; the possible and double marks stay until they are
    // changed elsewhere.
    FPaintIdenttinen = false;
  } else if (FPaintMahdollisuus) {
    tausta = VakriVarit().clSijoitusMahdollinen;
  } else if (FPaintTupla) {
    tausta = VakriVarit().clRyhTuplaValinta;
  } else {
    tausta = perus;
  }

  c->Pen()->SetColor(toinen ? VakriVarit().clSijApuViiva : VakriVarit().clSijRistikko);
  c->Font()->SetSize(10);
  // Set before the rows are handled, since italics change the widths and are part of what the
  // stored rows are compared by.
  c->Font()->SetStyle(FKetju->SalliPaallekkaisyydet() ? TFontStyles{fsItalic} : TFontStyles{});
  const int suunta = (FMiniLukkariMode || toinen) ? 0 : FKetju->ReunatuntiSuunta();
  const int kaista = suunta == 0 ? 0 : (FHeight < 31 ? 2 : 3);

  if (!toinen) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(tausta);
    c->FillRect(TRect(FLeft + 1, FTop + 1, Right(), Bottom()));
  } else {
    tausta = AdjustColorHSL(tausta, 92, 0, 0);
    // Another school's placement is masked over what is there instead of filled. White would
    // change nothing, so it is skipped.
    if (ColorToRGB(tausta) != clWhite) VarjostaAlue(c, FLeft, FTop, Right(), Bottom(), tausta);
  }
  // Masking can only darken, so the frame does not lighten a line already drawn on a shared edge.
  c->Pen()->SetMode(pmMask);
  PiirraSuorakulmio(c, FLeft, FTop, Right(), Bottom());
  c->Pen()->SetMode(pmCopy);

  if (FSelected && !FMiniLukkariMode) {
    const TColor kyna = c->Pen()->Color();
    c->Pen()->SetColor(cl3DLight);
    PiirraSuorakulmio(c, FLeft + 1, FTop + 1, Right() - 1, Bottom() - 1);
    c->Pen()->SetColor(kyna);
  } else if (!FSelected && !toinen) {
    if (FPaint3D) {
      Draw3DFrame(c, FLeft + 1, FTop + 1, Right() - 1, Bottom() - 1, tausta);
    } else {
      const TColor kyna = c->Pen()->Color();
      c->Pen()->SetColor(LightenColor(tausta, 8));
      PiirraSuorakulmio(c, FLeft + 1, FTop + 1, Right() - 1, Bottom() - 1);
      c->Pen()->SetColor(kyna);
    }
  }
  // An edge that was moved in from its original place gets a shade.
  if (FOrigTop < FTop) Varjo(c, true, tausta);
  if (Bottom() < FOrigBottom) Varjo(c, false, tausta);

  // Markers at the right edge; what the model says of them is asked again
  // only after the model changes.
  const uint64_t muutokset = Muutokset();
  // Dropping the store also drops the rows with their measured texts, so nothing from the old
  // model is drawn.
  if (FVarasto && FVarasto->Muutokset != muutokset) FVarasto.reset();
  if (!FVarasto) {
    FVarasto = std::make_unique<TRivitVarasto>();
    FVarasto->Muutokset = muutokset;
  }
  TRivitVarasto& v = *FVarasto;
  if (!v.Merkit) {
    v.Merkit = true;
    if (toinen) {
      v.Ikonit = {5};
    } else if (FMoodi.Contains(rmOppLkm)) {
      v.Koot = FKetju->RyhmaKootYhteensaCaption(true);
    } else {
      if (FMoodi.Contains(rmJarjNro)) v.Jarj = FKetju->JarjestysNumero();
      if (FSijoitettuEriJaksoon || FSijoitettuEriGridiin)
        v.Ikonit.push_back(1);
      else if (FTarjotinToisessaJaksossa)
        v.Ikonit.push_back(6);
      if (Naytettava && sij) {
        // The question marks remain when there is no user or the rights give no identifier, and
        // IsUserMade is asked with them.
        QString tunniste = QStringLiteral("???");
        const TVakriUser* u = VakriUser();
        if (u && u->Sallittu(13) && dynamic_cast<TCustomResurssi*>(Naytettava))
          tunniste = static_cast<TCustomResurssi*>(Naytettava)->Tunnistus();
        else if (u && !u->Sallittu(13) && u->Sallittu(9))
          tunniste = u->TunnisteVakrissa();
        if (sij->IsUserMade(tunniste)) v.Ikonit.push_back(3);
      }
      if (Lukittu()) v.Ikonit.push_back(0);
      if (sij && sij->IsVirtSijoitus() && sij->TarjotinEditoriMuutoksia()) v.Ikonit.push_back(4);
      if (sij && sij->IsToistettu()) v.Ikonit.push_back(7);
      // Both kinds of notes together get one shared icon in place of two.
      if (FKetju->IsLisatietoja() && FKetju->IsMuistiinpanoja()) {
        v.Ikonit.push_back(9);
      } else {
        if (FKetju->IsLisatietoja()) v.Ikonit.push_back(2);
        if (FKetju->IsMuistiinpanoja()) v.Ikonit.push_back(8);
      }
      const int ta = FKetju->TAMoodi();
      if (ta == 2) v.Ikonit.push_back(10);
      if (ta == 4) v.Ikonit.push_back(11);
    }
    if (!v.Jarj.isEmpty()) {
      // Sizes 7 and 8 here go with the Merkki calls near the end; change them together.
      c->Font()->SetSize(7);
      v.JarjKoko = c->TextExtent(v.Jarj);
      v.JarjKorkeus = v.JarjKoko.cy;
    }
    if (!v.Koot.isEmpty()) {
      c->Font()->SetSize(8);
      v.KootKoko = c->TextExtent(v.Koot);
    }
    c->Font()->SetSize(10);
  }
  int merkkeja = 0;
  int merkitLoppuu = FTop;
  QString kootCaption, jarjNro;
  if (!FMiniLukkariMode && FWidth > 15 && FHeight > 8) {
    bool tilaa = true;
    int y;
    if (toinen) {
      y = FTop + 2;
    } else if (FMoodi.Contains(rmOppLkm)) {
      kootCaption = v.Koot;
      y = FTop;
    } else {
      // The markers begin below the edge band when it is drawn at the top, which is so for 1 and
      // for negative directions.
      y = FTop + 3 + ((suunta < 0 || suunta == 1) ? kaista : 0);
      jarjNro = v.Jarj;
      if (!jarjNro.isEmpty()) {
        y += v.JarjKorkeus;
        ++merkkeja;
      }
    }
    for (int n : v.Ikonit)
      if (Ikoni(c, n, y, tilaa)) ++merkkeja;
    merkitLoppuu = y;
  }
  // Markers take 12 pixels from the text: a width of 80 leaves 64 with them and 76 without.
  const int varaus = merkkeja > 0 ? 12 : 0;

  // Text rows, laid out again only when what they depend on changes.
  const int leveys = FWidth - varaus - 4;
  // The band's height is taken off at both ends even if one band is drawn.
  const int korkeus = FHeight - 2 - 2 * kaista;
  uint64_t moodi = 0;
  // Packs the modes into bits for a quick comparison. The loop relies on rmLong and rmOppLkm being
  // the ends of the range, and bit 20 is kept for the small timetable mode.
  for (int m = rmLong; m <= rmOppLkm; ++m)
    if (FMoodi.Contains(static_cast<TSijOlioMoodi>(m))) moodi |= uint64_t(1) << m;
  if (FMiniLukkariMode) moodi |= uint64_t(1) << 20;
  const bool kursiivi = c->Font()->Style().Contains(fsItalic);
  if (FVarasto->Leveys != leveys || FVarasto->Korkeus != korkeus || FVarasto->Moodi != moodi ||
      FVarasto->Lahde != RyhmaVariLahde() || FVarasto->Kursiivi != kursiivi ||
      FVarasto->Ppi != c->Font()->PixelsPerInch() || FVarasto->Fontti != c->Font()->Name()) {
    FVarasto->Kursiivi = kursiivi;
    FVarasto->Ppi = c->Font()->PixelsPerInch();
    FVarasto->Fontti = c->Font()->Name();
    // RakennaRivit measures first with the size it finds on the canvas, so the size left by
    // earlier drawing must not reach it.
    c->Font()->SetSize(10);
    FVarasto->Rivit = RakennaRivit(c, leveys, korkeus);
    FVarasto->Koko = c->Font()->Size();
    FVarasto->Teksti = FText;
    FVarasto->Leveys = leveys;
    FVarasto->Korkeus = korkeus;
    FVarasto->Moodi = moodi;
    FVarasto->Lahde = RyhmaVariLahde();
  } else {
    // Reused rows were fitted at this size and would overflow or look too small at another.
    c->Font()->SetSize(FVarasto->Koko);
    FText = FVarasto->Teksti;
  }
  TSijOlioRivit& rivit = FVarasto->Rivit;
  if (!rivit.empty()) {
    const int rivinKorkeus = c->TextHeight(QStringLiteral(" "));
    int y0 = std::max(0, (FHeight - rivinKorkeus * static_cast<int>(rivit.size())) / 2);
    for (size_t k = 0; k < rivit.size(); ++k) {
      TSijOlioRivi* r = rivit[k].get();
      const int xOff = std::max(2, (FWidth - r->Leveys) / 2 + 1);
      // Given again at each painting, because stored rows may be drawn after the placement has
      // moved.
      r->Left = FLeft;
      r->Top = FTop;
      r->Right = Right();
      r->Bottom = Bottom();
      r->DefaultTausta = tausta;
      // Moves the text left when markers reach down to the row and the margin is small. A margin
      // of 8 gives a shift of 5, so the text starts 3 pixels in.
      const int siirto = (merkkeja == 0 || merkitLoppuu <= FTop + y0 || xOff > 13) ? 0 : xOff / 2 + 1;
      r->Print(c, FLeft + xOff - siirto, FTop + y0, FSelected, FMoodi, k == 0, tausta, ryhmaTeksti,
               static_cast<int>(rivit.size()), ApuCell);
      y0 += rivinKorkeus;
    }
  }

  // Drawn after the rows so that the text does not cover them.
  if (!kootCaption.isEmpty() || !jarjNro.isEmpty()) {
    if (!kootCaption.isEmpty()) Merkki(c, kootCaption, 8, false, 0, tausta);
    if (!jarjNro.isEmpty()) Merkki(c, jarjNro, 7, true, -1, tausta);
  }

  if (suunta != 0) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(suunta == -2 ? VakriVarit().clRyhTuplaValinta : VakriVarit().clSijoitusMahdollinen);
    c->Pen()->SetColor(VakriVarit().clSijRistikko);
    // A band appears only at an edge that has not been cut off; direction 1 means the top, 2 the
    // bottom and negative values both.
    if (suunta != 2 && FTop <= FOrigTop) c->Rectangle(FLeft, FTop, Right(), FTop + kaista);
    if (suunta != 1 && FOrigBottom <= Bottom()) c->Rectangle(FLeft, Bottom() - kaista, Right(), Bottom());
  }
  // Leaves the canvas with known settings for whatever is drawn next.
  c->Font()->SetSize(10);
  c->Font()->SetStyle(TFontStyles{});
  c->Pen()->SetColor(VakriVarit().clSijRistikko);
  c->Brush()->SetStyle(bsSolid);
}

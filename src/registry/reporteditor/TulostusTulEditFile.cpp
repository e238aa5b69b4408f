/*
 * Turns the keyword lines of a report definition into grids, cells, fonts and pictures.
 * LoadTuloste empties the object, cuts the text into lines and hands them one by one to
 * ParsaaRivi, which acts on the keyword at the head of the line. Lines build on one another: a
 * grid line sets FLastGrid, a CELL line sets FLastCell, and property lines change whichever of the
 * two they concern, so the order of lines carries meaning. FLastLoadFont carries the latest font
 * over to later grids and cells until the load ends. The raw grid pointers are owned here and
 * released by VapautaGridit.
 */
#include "registry/reporteditor/TulostusTulEditFile.h"

#include <QStringList>
#include <set>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Streams.h"
#include "platform/StrUtils.h"
#include "print/TulostusPicture.h"
#include "print/VirtualFont.h"
#include "record/multi.h"
#include "session/SkCliTalk.h"

namespace {

// Image name that marks a place for the picture of the card being printed; such an image is stored
// with its frame and no bytes.
const QString kHenkiloKuva = QStringLiteral("[[[PersonPicture]]]");

// A line the reader cannot take: the load stops.
SELKAR_DECLARE_EXCEPTION(ERiviVirhe, Exception)

int Luku(const QString& S, int Oletus) { return StrToIntDef(Trim(S), Oletus); }

int Skaalaa(int V) { return ScaleByDpi(V, 0); }

// Pixels at 96 per inch to hundredths of a millimetre, halves to even.
int Sadasosat(int V) { return static_cast<int>(Round(static_cast<double>(V) * 2540.0 / 96.0)); }

// A quoted item without its quotes (its first and last character).
QString IlmanLainauksia(const QString& S) { return S.size() >= 2 ? S.mid(1, S.size() - 2) : QString(); }

// Reads one byte-sized setting. Text that is not a number counts as 0 and passes; 255 passes,
// while 256 or -1 throws and so ends the whole load.
int Tavu(const QString& S) {
  const int v = Luku(S, 0);
  if (v < 0 || v > 255) throw ERiviVirhe(QStringLiteral("value outside 0..255: ") + S);
  return v;
}

void FonttiSoluun(TTulostusSelkarCell* Solu, const TVirtualFont* Fontti) {
  if (Solu && Fontti) *Solu->Font() = *Fontti;
}

}  // namespace

TTulosteFile::TTulosteFile() : FKetjuTulosteet(std::make_unique<TLinkMulti>()) {}

TTulosteFile::~TTulosteFile() { VapautaGridit(); }

void TTulosteFile::VapautaGridit() {
  // The same grid can stand in the lists twice, because a header or footer line may reuse the
  // previous grid; the set lets a pointer through to delete once. Null entries come from hidden
  // headers and footers.
  std::set<TTulostusSelkarGrid*> vapautetut;
  auto vapauta = [&vapautetut](TTulostusSelkarGrid* g) {
    if (g && vapautetut.insert(g).second) delete g;
  };
  for (TTulostusSelkarGrid* g : FGrids) vapauta(g);
  for (TTulostusSelkarHeader* g : FHeaders) vapauta(g);
  for (TTulostusSelkarHeader* g : FFooters) vapauta(g);
  FGrids.clear();
  FHeaders.clear();
  FFooters.clear();
  FLastGrid = nullptr;
  FLastCell = nullptr;
}

void TTulosteFile::Clear() {
  VapautaGridit();
  if (FOnGridCountChange) FOnGridCountChange(this);
  FThumbScale = false;
  FThumbXCount = 1;
  FThumbYCount = 1;
  FOikeusKaikkiKoulut = false;
  FOikeusVainRyhma = 0;
  FEiRyhmaaTulArk = false;
  FTulIdx = -1;
  FPaperSize = 0;
  TyhjennaEsiHaku();
  FTulEhto.clear();
  // The link list is replaced, not emptied: a pointer taken earlier from KetjuTulosteet() is dead
  // after this.
  FKetjuTulosteet = std::make_unique<TLinkMulti>();
  FSalliAllekirjoitus = false;
  FSalliSuomiFiViesti = false;
}

// Also restarts the IF count, so the next IF line puts its condition on this very cell. LuoSolu
// sets FLastCell directly, because an IF that opens a variant must keep the count.
void TTulosteFile::SetLastCell(TTulostusSelkarCell* Value) {
  FLastCell = Value;
  FEhto = 0;
}

void TTulosteFile::SetThumbXCount(int Value) { FThumbXCount = std::clamp(Value, 1, 50); }

void TTulosteFile::SetThumbYCount(int Value) { FThumbYCount = std::clamp(Value, 1, 50); }

bool TTulosteFile::LuetteloTuloste() const {
  for (const TTulostusSelkarGrid* g : FGrids)
    if (g->Luettelo()) return true;
  return false;
}

TTulostusSelkarHeader* TTulosteFile::GetHeader(int Idx) const {
  return Idx >= 0 && Idx < HeaderCount() ? FHeaders[static_cast<size_t>(Idx)] : nullptr;
}

TTulostusSelkarHeader* TTulosteFile::GetFooter(int Idx) const {
  return Idx >= 0 && Idx < FooterCount() ? FFooters[static_cast<size_t>(Idx)] : nullptr;
}

// The name must be set before the call, since the error message quotes it. Settings that come from
// other card fields must be set after it, since Clear() resets them.
void TTulosteFile::LoadTuloste(const QString& Data) {
  Clear();
  FLastGrid = nullptr;
  FLastCell = nullptr;
  FLastCellIndex = 0;
  FEhto = 0;
  const QStringList rivit = Data.split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i < rivit.size(); ++i) {
    try {
      ParsaaRivi(rivit[i]);
    } catch (const std::exception&) {
      // No half-read definition is printed.
      FLastLoadFont.reset();
      Clear();
      throw ETulosteMaaritysVirhe(QStringLiteral("Tulosteen \"%1\" määrittelyssä on virheellinen rivi %2: %3")
                                      .arg(FTulosteNimi)
                                      .arg(i + 1)
                                      .arg(rivit[i].trimmed()));
    }
  }
  FLastLoadFont.reset();
  FLastGrid = nullptr;
  FLastCell = nullptr;
}

// Makes a grid of the class that fits Tyyppi and enters body grids in FGrids. A header or footer
// goes into no list here, so the caller has to add it, as GridRivi does, or VapautaGridit will not
// find it.
TTulostusSelkarGrid* TTulosteFile::CreateGrid(TGridTyyppi Tyyppi, const TRect& GridRect) {
  const int vasen = Skaalaa(GridRect.Left);
  const int yla = Skaalaa(GridRect.Top);
  const int oikea = Skaalaa(GridRect.Right);
  const int ala = Skaalaa(GridRect.Bottom);
  TTulostusSelkarGrid* g = nullptr;
  switch (Tyyppi) {
    case HeaderTaulu: g = new TTulostusSelkarHeader(); break;
    case FooterTaulu: g = new TTulostusFooterGrid(); break;
    case NormTaulu: g = new TTulostusSelkarGrid(); break;
    case SuorTaulu: g = new TTulostusSuoritusGrid(); break;
    case PkTaulu: g = new TTulostusPkGrid(); break;
    case PoloTaulu: g = new TTulostusPoissaoloGrid(); break;
    case OpsKurssiTaulu: g = new TTulostusOpsiKurssiGrid(); break;
  }
  if (Tyyppi != HeaderTaulu && Tyyppi != FooterTaulu) FGrids.push_back(g);
  g->DefaultFont()->SetName(QStringLiteral("Arial"));
  g->DefaultFont()->SetSize(10);
  g->SetLeft(vasen);
  g->SetTop(yla);
  g->SetWidth(std::max(10, oikea - vasen));
  g->SetHeight(std::max(10, ala - yla));
  return g;
}

// Four items give left, top, width and height of a new grid; a lone first item "hidden" gives no
// grid; anything else takes the previous grid again, which is how two header entries come to share
// one grid.
void TTulosteFile::GridRivi(TGridTyyppi Tyyppi, const QStringList& Osat) {
  if (Osat.isEmpty()) throw ERiviVirhe(QStringLiteral("grid line without items"));
  TTulostusSelkarGrid* g = nullptr;
  if (Osat.size() == 4) {
    const int x = Luku(Osat[0], 0);
    const int y = Luku(Osat[1], 0);
    g = CreateGrid(Tyyppi, TRect(x, y, x + Luku(Osat[2], 0), y + Luku(Osat[3], 0)));
    g->SetHorizMargin(0);
    g->SetVertMargin(0);
  } else if (Osat[0] != QLatin1String("hidden")) {
    g = FLastGrid;
  }
  // The pointer is added even when it is null, so that later entries keep their places: the first,
  // second and third header serve the first, middle and last page.
  if (Tyyppi == HeaderTaulu) FHeaders.push_back(static_cast<TTulostusSelkarHeader*>(g));
  if (Tyyppi == FooterTaulu) FFooters.push_back(static_cast<TTulostusSelkarHeader*>(g));
  if (g && FLastLoadFont) *g->DefaultFont() = *FLastLoadFont;
  // After a hidden grid this is null, and the CELL, width and height lines that follow are passed
  // over.
  FLastGrid = g;
  SetLastCell(nullptr);
}

// Needs a current grid. Alaindeksi 0 is the cell itself; 1 and up are its variants made by IF
// lines.
void TTulosteFile::LuoSolu(int Rivi, int Sarake, int Alaindeksi) {
  auto* c = static_cast<TTulostusSelkarCell*>(FLastGrid->CreateCell(Rivi, Sarake, Alaindeksi));
  FonttiSoluun(c, FLastLoadFont.get());
  FLastCell = c;
}

void TTulosteFile::UusiFontti(const QStringList& Osat) {
  if (Osat.size() < 2) throw ERiviVirhe(QStringLiteral("FONT without a name and size"));
  auto f = std::make_unique<TVirtualFont>();
  f->SetName(IlmanLainauksia(Osat[0]));
  f->SetSize(Luku(Osat[1], 10));
  if (Osat.size() >= 3) {
    const QString kirjaimet = Osat[2].toUpper();
    TVirtualFontStyles tyyli;
    if (kirjaimet.contains(u'B')) tyyli.Include(vfsBold);
    if (kirjaimet.contains(u'I')) tyyli.Include(vfsItalic);
    if (kirjaimet.contains(u'U')) tyyli.Include(vfsUnderline);
    f->SetStyle(tyyli);
  }
  if (Osat.size() >= 4) f->SetColor(StringToColor(Osat[3]));
  // The font goes to the current cell, or to the grid's default when no cell has been started.
  // With neither, it is just remembered, and GridRivi gives it to the next grid.
  if (FLastCell)
    *FLastCell->Font() = *f;
  else if (FLastGrid)
    *FLastGrid->DefaultFont() = *f;
  FLastLoadFont = std::move(f);
}

// Items are name, left, top, right and bottom; the caller has checked that there are five. The
// picture is dropped when there is no current grid or no bytes come for the name.
void TTulosteFile::LueKuva(const QStringList& Osat) {
  auto kuva = std::make_unique<TTulostusPicture>();
  kuva->ImageName = IlmanLainauksia(Osat[0]);
  kuva->IsPersonPicture = kuva->ImageName == kHenkiloKuva;
  kuva->Left = Sadasosat(Luku(Osat[1], 0));
  kuva->Top = Sadasosat(Luku(Osat[2], 0));
  // The right edge is converted before the left is taken off: edges 96 and 192 become 2540 and
  // 5080, so the width is 2540.
  kuva->Width = Sadasosat(Luku(Osat[3], 0)) - kuva->Left;
  kuva->Height = Sadasosat(Luku(Osat[4], 0)) - kuva->Top;
  if (!FLastGrid) return;
  // A person picture goes in without bytes; HenkiloKuva supplies them when a card is printed.
  if (!kuva->IsPersonPicture) {
    TVuDerovuTalk* talk = SelkarTalk();
    std::unique_ptr<TMemoryStream> tavut = talk ? talk->HaeKuva(kuva->ImageName) : nullptr;
    if (!tavut || tavut->Size() == 0) return;
    auto virta = std::make_unique<TMemoryStream>();
    virta->Write(tavut->Memory(), tavut->Size());
    kuva->SetImageStream(std::move(virta));
    auto jpeg = std::make_unique<TJPEGImage>();
    try {
      jpeg->LoadFromBytes(tavut->Bytes());
      kuva->ImageData = jpeg.release();
    } catch (const std::exception&) {
      // Not a JPEG: the picture keeps its bytes and has no image.
    }
  }
  FLastGrid->Images()->Add(kuva.release());
}

// Reads one line in two ways: osat holds the separate items, arg the raw text after the first
// space. Conditions and field definitions are taken from arg, so their own commas and quotes
// survive. Many keywords pass over a line whose grid, cell or items are lacking, while an
// exception ends the load.
void TTulosteFile::ParsaaRivi(const QString& Rivi) {
  qsizetype alku = 0;
  while (alku < Rivi.size() && Rivi[alku] == u' ') ++alku;
  const QString rivi = Rivi.mid(alku);
  if (rivi.startsWith(u'#')) return;
  const std::unique_ptr<TSafeStringList> lista = SplitCsvFields(rivi, true);
  if (lista->Count() == 0) return;
  const QString avain = lista->Get(0).toUpper();
  QStringList osat;
  for (int i = 1; i < lista->Count(); ++i) osat << lista->Get(i);
  const qsizetype tyhja = rivi.indexOf(u' ');
  QString arg;
  if (tyhja >= 0) {
    arg = rivi.mid(tyhja + 1);
    qsizetype a = 0;
    while (a < arg.size() && arg[a] == u' ') ++a;
    arg = arg.mid(a);
  }
  const int n = static_cast<int>(osat.size());
  TTulostusSelkarCell* c = FLastCell;
  TTulostusSelkarGrid* g = FLastGrid;

  // There is no closing else: an unknown keyword has no effect and does not stop the load.
  if (avain == QLatin1String("PAPERSIZE")) {
    if (n < 3) return;
    FLandscape = osat[2].toLower() == QLatin1String("landscape");
    FPaperWidth = Luku(osat[0], FPaperWidth);
    FPaperHeight = Luku(osat[1], FPaperHeight);
    if (n >= 4) {
      const int koodi = Luku(osat[3], 0);
      FPaperSize = koodi < 0 || koodi > 65535 ? 0 : static_cast<uint16_t>(koodi);
    }
  } else if (avain == QLatin1String("THUMBNAIL")) {
    if (n != 3) return;
    SetThumbXCount(Luku(osat[0], 1));
    SetThumbYCount(Luku(osat[1], 1));
    FThumbScale = osat[2] == QLatin1String("1");
  } else if (avain == QLatin1String("HEADER")) {
    GridRivi(HeaderTaulu, osat);
  } else if (avain == QLatin1String("FOOTER")) {
    GridRivi(FooterTaulu, osat);
  } else if (avain == QLatin1String("GRID")) {
    GridRivi(NormTaulu, osat);
  } else if (avain == QLatin1String("GRADES")) {
    GridRivi(SuorTaulu, osat);
  } else if (avain == QLatin1String("GRADING")) {
    GridRivi(PkTaulu, osat);
  } else if (avain == QLatin1String("ATTENDANCE")) {
    GridRivi(PoloTaulu, osat);
  } else if (avain == QLatin1String("COURSES")) {
    GridRivi(OpsKurssiTaulu, osat);
  } else if (avain == QLatin1String("GRIDPROP")) {
    if (!g) return;
    for (const QString& s : osat) {
      const QString sana = s.toUpper();
      if (sana == QLatin1String("LIST")) g->SetLuettelo(true);
      if (sana == QLatin1String("SHADING")) g->SetVarjostus(true);
      if (sana == QLatin1String("FULLOPSI")) g->SetKokoOpsi(true);
    }
  } else if (avain == QLatin1String("GRIDMARGIN")) {
    if (g && n >= 1) g->SetHorizMargin(Luku(osat[0], 0));
  } else if (avain == QLatin1String("FONT")) {
    UusiFontti(osat);
  } else if (avain == QLatin1String("CELL")) {
    if (n != 2 || !g) return;
    // A new cell starts a new family of variants: index and IF count go back to 0.
    FLastCellIndex = 0;
    LuoSolu(Luku(osat[0], 0), Luku(osat[1], 0), 0);
    FEhto = 0;
  } else if (avain == QLatin1String("BORDER")) {
    if (n < 1) throw ERiviVirhe(QStringLiteral("BORDER without items"));
    // The value is checked before the cell is looked at, so a bad one stops the load even when no
    // cell is current.
    const int v = Tavu(osat[0]);
    if (c) c->SetBorderBits(static_cast<uint8_t>(v));
  } else if (avain == QLatin1String("ALIGN")) {
    if (n < 1) throw ERiviVirhe(QStringLiteral("ALIGN without items"));
    const QString a = osat[0].toUpper();
    if (a.size() < 2) throw ERiviVirhe(QStringLiteral("ALIGN needs two letters"));
    if (!c) return;
    // The first letter is horizontal, the second vertical: RB is right and bottom, CC is centred
    // both ways. Letters not named here fall back to left and top.
    c->SetHorizAlign(a[0] == u'C' ? haCenter : a[0] == u'R' ? haRight : haLeft);
    c->SetVertAlign(a[1] == u'C' ? vaCenter : a[1] == u'B' ? vaBottom : vaTop);
    if (n >= 2) {
      TVirtualColor vari = 0xFFFFFF;
      try {
        // An unreadable colour turns white and the load goes on, unlike in a FONT line, where the
        // exception ends it.
        vari = StringToColor(osat[1]);
      } catch (const std::exception&) {
        vari = 0xFFFFFF;
      }
      c->SetBackgroundColor(vari);
    }
  } else if (avain == QLatin1String("MID")) {
    if (!c || n != 2) return;
    // MuotoileTeksti counts the start from 1 and reads the length as the number of decimals for
    // numeric values.
    c->SetMidAlku(Luku(osat[0], 0));
    c->SetMidPituus(Luku(osat[1], 0));
  } else if (avain == QLatin1String("DOT")) {
    if (n != 1) return;
    const int v = Tavu(osat[0]);
    if (c) c->SetPisteviiva(static_cast<uint8_t>(v));
  } else if (avain == QLatin1String("MULTILINE")) {
    if (c) c->SetTarvMonirivi(true);
  } else if (avain == QLatin1String("CAPITALS")) {
    if (c) c->SetKirjoitusAsu(1);
  } else if (avain == QLatin1String("LOWERCASE")) {
    if (c) c->SetKirjoitusAsu(2);
  } else if (avain == QLatin1String("FIRSTLETTERCAPITAL")) {
    if (c) c->SetKirjoitusAsu(3);
  } else if (avain == QLatin1String("WORDSFIRSTCAPITAL")) {
    if (c) c->SetKirjoitusAsu(4);
  } else if (avain == QLatin1String("PAGEBREAK")) {
    if (c) c->SetSuggestPageBreak(true);
  } else if (avain == QLatin1String("VERTICAL")) {
    if (c) c->SetVertical(true);
  } else if (avain == QLatin1String("NOCOLSPAN")) {
    if (c) c->SetNoColspan(true);
  } else if (avain == QLatin1String("ROWHEIGHTS")) {
    if (!g) return;
    g->SetRowCount(n);
    for (int i = 0; i < n; ++i) {
      int h = Skaalaa(Luku(osat[i], 10));
      if (h < 0) h = 10;
      g->FindRow(i)->SetHeight(h);
    }
  } else if (avain == QLatin1String("CELLWIDTHS")) {
    if (!g) return;
    g->SetColCount(n);
    int vasen = 0;
    for (int i = 0; i < n; ++i) {
      TTulostusCol* col = g->Column(i);
      const int w = Skaalaa(Luku(osat[i], 10));
      col->SetWidth(w);
      // Left is the running sum of the widths: 50, 30 and 20 give 0, 50 and 80. The printing side
      // finds its columns by these positions.
      col->SetLeft(vasen);
      col->SetNumber(i);
      vasen += col->Width();
    }
  } else if (avain == QLatin1String("TEXT")) {
    if (!c) return;
    c->SetText(IlmanLainauksia(arg));
    c->SetTyyppi(TCellTyyppi::clTeksti);
  } else if (avain == QLatin1String("DATA")) {
    if (!c) return;
    c->SetMaaritys(arg);
    c->SetMaaritysText(arg);
    c->SetTyyppi(TCellTyyppi::clKentta);
  } else if (avain == QLatin1String("COUNT")) {
    if (!c) return;
    c->SetLkmMaaritys(arg);
    c->SetLkmMaaritysText(arg);
    c->SetTyyppi(TCellTyyppi::clLkm);
  } else if (avain == QLatin1String("SUM")) {
    if (!c) return;
    c->SetSummaMaaritys(arg);
    c->SetSummaMaaritysText(arg);
    c->SetTyyppi(TCellTyyppi::clSumma);
  } else if (avain == QLatin1String("AVG")) {
    if (!c) return;
    c->SetKaMaaritys(arg);
    c->SetKaMaaritysText(arg);
    c->SetTyyppi(TCellTyyppi::clKeskiarvo);
  } else if (avain == QLatin1String("REF")) {
    if (!c) return;
    c->SetRistiviittausMaaritys(arg);
    c->SetRistiviittausMaaritysText(arg);
    c->SetTyyppi(TCellTyyppi::clRistiviittaus);
  } else if (avain == QLatin1String("RULE")) {
    if (c) c->SetSuorKasittely(Luku(arg, 0));
  } else if (avain == QLatin1String("TYPE")) {
    if (!c) return;
    for (const QString& s : osat) {
      const QString t = IlmanLainauksia(s);
      if (t.isEmpty()) continue;
      c->CreateTyypit();
      c->Tyypit()->Add(t);
    }
  } else if (avain == QLatin1String("IF")) {
    if (!c) return;
    // FEhto is even between conditions and odd inside one. CELL, IF, ENDIF, IF, ENDIF takes it
    // through 0, 1, 2, 3, 4: the first IF puts its condition on the cell itself, the second makes
    // variant 1 in the same place and puts its condition there.
    if (FEhto > 0) {
      ++FLastCellIndex;
      LuoSolu(c->RowNumber(), c->ColNumber(), FLastCellIndex);
      c = FLastCell;
    }
    if (FEhto % 2 == 0) {
      ++FEhto;
      c->SetEhtoMaaritys(arg);
      c->SetEhtoText(arg);
    }
  } else if (avain == QLatin1String("ENDIF")) {
    if (c && FEhto % 2 == 1) ++FEhto;
  } else if (avain == QLatin1String("ENABLESEARCH")) {
    FEsiHakuOn = Trim(arg).compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
  } else if (avain == QLatin1String("SEARCH")) {
    // Takes one character, a comma and the rest: 1,ABC gives kind 1 and the condition ABC. A line
    // with the comma elsewhere is passed over.
    if (arg.size() < 2 || arg[1] != u',') return;
    FEsiHakuArk = Luku(arg.left(1), 1);
    FEsiHakuMaar = arg.mid(2);
  } else if (avain == QLatin1String("SEARCHORDER")) {
    FEsiHakuJarj = arg;
  } else if (avain == QLatin1String("SEARCHSPLIT")) {
    FEsiHakuKatko = arg;
  } else if (avain == QLatin1String("HOPLOCONDITION")) {
    FEsiHoploEhto = arg;
  } else if (avain == QLatin1String("PRINTCONDITION")) {
    FTulEhto = arg;
  } else if (avain == QLatin1String("HISTORY")) {
    if (c) c->SetTulostaHistoria(Trim(arg) == QLatin1String("1"));
  } else if (avain == QLatin1String("IMAGE")) {
    if (n >= 5) LueKuva(osat);
  }
}

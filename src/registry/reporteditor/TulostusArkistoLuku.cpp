// The archived printouts: their stored form, the list of one opening, and
// the reader that rebuilds pages from the drawing commands the print
// archive writer stored.
#include <algorithm>
#include <map>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Streams.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusPicture.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSivutus.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "registry/reporteditor/TulostusArkistoView.h"
#include "session/GetWithParseriCache.h"
#include "session/Hakukutsu.h"
#include "session/SkCliTalk.h"

// ---------------------------------------------------------------------------
// One printout

void TTulArkTuloste::SetTulRyhma(int32_t Value) {
  // The cached name belongs to the old group number, so it is dropped here and GetRyhmaNimi looks
  // it up again.
  if (FTulRyhma > 0 && Value != FTulRyhma) TulRyhmaNimi.clear();
  FTulRyhma = Value;
}

// Reads the fields in the order GetTallennusData writes them. The position is 1-based, and data
// that ends early leaves the remaining fields as they were.
void TTulArkTuloste::SetData(const QByteArray& Data) {
  int pos = 1;
  const auto jaljella = [&] { return pos <= Data.size(); };
  if (jaljella()) TulNimi = RawToStr(UnpackLen16(Data, pos));
  if (jaljella()) {
    const QByteArray pvm = UnpackLen16(Data, pos);
    // The date's bytes are already consumed at this point, so one that can't be converted becomes
    // empty and reading goes on with the time.
    try {
      Pvm = PvmRawToText(pvm);
    } catch (const Exception&) {
      Pvm.clear();
    }
  }
  if (jaljella()) Klo = RawToStr(UnpackLen16(Data, pos));
  if (jaljella()) TulData = RawToStr(UnpackLen32(Data, pos));
  // Stored as a signed 16-bit number; the cast keeps the sign, so a group of -100 comes back as
  // -100.
  if (jaljella()) FTulRyhma = static_cast<int16_t>(ReadRawSmallInt(Data, pos));
}

// Field order and length widths must match SetData: 16-bit lengths for the short texts, 32-bit for
// the drawing commands. A new field can only go last, because the reader tells older data by its
// earlier end.
QByteArray TTulArkTuloste::GetTallennusData() const {
  return PackLen16(StrToRaw(TulNimi)) + PackLen16(PvmTextToRaw(Pvm)) + PackLen16(StrToRaw(Klo)) +
         PackLen32(StrToRaw(TulData)) + SmallIntToRaw(FTulRyhma);
}

// ---------------------------------------------------------------------------
// The list of one opening

TTulLista::TTulLista() = default;
TTulLista::~TTulLista() = default;

namespace {

// Date and time of archiving as one comparable number: yyyymmddhhnn.
int64_t ArkistointiHetki(const TTulArkTuloste* T) {
  int pv = 0, kk = 0, vv = 0;
  SplitPvmText(T->Pvm, pv, kk, vv);
  // Hours come from characters 0-1 and minutes from 3-4, whatever the separator; text that is not
  // a number counts as 0.
  const int tt = T->Klo.mid(0, 2).toInt();
  const int mm = T->Klo.mid(3, 2).toInt();
  // 5.3.2024 14:07 gives 202403, then 20240305, then 202403051407. That is beyond 32 bits, hence
  // the widening before the first multiplication.
  return ((static_cast<int64_t>(vv) * 100 + kk) * 100 + pv) * 10000 + tt * 100 + mm;
}

}  // namespace

// Strict "comes before" test shared by Add and Jarjesta. Equal items must give false both ways,
// which is why the reversed order tests c > 0 instead of negating the result. The parameters are
// not const because GetRyhmaNimi stores the name it finds in the printout.
bool TTulLista::Ennen(TTulArkTuloste* A, TTulArkTuloste* B) {
  int c = 0;
  switch (FVertailu) {
    case 0: c = CompareSortKeyFi(GetOmistajaNimi(A->Kortti), GetOmistajaNimi(B->Kortti)); break;
    case 1: c = CompareSortKeyFi(GetRyhmaNimi(A), GetRyhmaNimi(B)); break;
    case 2: {
      const int64_t a = ArkistointiHetki(A), b = ArkistointiHetki(B);
      c = a < b ? -1 : (a > b ? 1 : 0);
      break;
    }
    case 4: c = CompareSortKeyFi(A->TulNimi, B->TulNimi); break;
    // Order by card number, which ignores the reversed flag.
    default: return A->Kortti < B->Kortti;
  }
  return FKaanteinen ? c > 0 : c < 0;
}

// Takes ownership and inserts after any equal items, so equals stay in order of arrival. The list
// must already be sorted by the current comparison, since the place is found by binary search.
void TTulLista::Add(std::unique_ptr<TTulArkTuloste> Tuloste) {
  TTulArkTuloste* t = Tuloste.get();
  auto paikka = std::upper_bound(FTulosteet.begin(), FTulosteet.end(), t,
                                 [this](TTulArkTuloste* a, const std::unique_ptr<TTulArkTuloste>& b) {
                                   return Ennen(a, b.get());
                                 });
  FTulosteet.insert(paikka, std::move(Tuloste));
}

void TTulLista::Jarjesta() {
  std::stable_sort(FTulosteet.begin(), FTulosteet.end(),
                   [this](const std::unique_ptr<TTulArkTuloste>& a, const std::unique_ptr<TTulArkTuloste>& b) {
                     return Ennen(a.get(), b.get());
                   });
}

// A value outside the listed ones, such as 3, is remembered in FSortStyle but leaves the
// comparison in use unchanged. The list is re-sorted either way.
void TTulLista::SetSortStyle(int Value) {
  FSortStyle = Value;
  if (Value == -1 || Value == 0 || Value == 1 || Value == 2 || Value == 4) FVertailu = Value;
  Jarjesta();
}

// Empties the printouts and returns to card number order; the owners, the group name cache and the
// reversed flag stay.
void TTulLista::InitListat() {
  FTulosteet.clear();
  FVertailu = -1;
  FSortStyle = -1;
}

// Rows count from 1, so row 1 is element 0. A row out of range is ignored, and the removed
// printout is destroyed.
void TTulLista::DeleteTulRow(int Rivi) {
  if (Rivi < 1 || Rivi > Count()) return;
  FTulosteet.erase(FTulosteet.begin() + (Rivi - 1));
}

// Binary search, valid because AddOmistaja keeps the owners sorted by card number. Gives null for
// an unknown card.
TTulArkOmistaja* TTulLista::Omistaja(int32_t Kortti) const {
  auto it = std::lower_bound(FOmistajat.begin(), FOmistajat.end(), Kortti,
                             [](const std::unique_ptr<TTulArkOmistaja>& o, int32_t k) { return o->Kortti < k; });
  return it != FOmistajat.end() && (*it)->Kortti == Kortti ? it->get() : nullptr;
}

// Inserts at the sorted place. For a card already in the list it returns false and keeps the first
// name and read-only flag.
bool TTulLista::AddOmistaja(int32_t Kortti, const QString& Nimi, bool VainLuku) {
  auto it = std::lower_bound(FOmistajat.begin(), FOmistajat.end(), Kortti,
                             [](const std::unique_ptr<TTulArkOmistaja>& o, int32_t k) { return o->Kortti < k; });
  if (it != FOmistajat.end() && (*it)->Kortti == Kortti) return false;
  auto o = std::make_unique<TTulArkOmistaja>();
  o->Kortti = Kortti;
  o->Nimi = Nimi;
  o->VainLuku = VainLuku;
  FOmistajat.insert(it, std::move(o));
  return true;
}

QString TTulLista::GetOmistajaNimi(int32_t Kortti) const {
  const TTulArkOmistaja* o = Omistaja(Kortti);
  return o ? o->Nimi : QString();
}

// The name is looked up on first need and kept in the printout, so sorting by group does not
// repeat the query for each comparison. An empty result is not remembered and is asked for again.
// Group 0 and negative groups other than -100 have no name.
QString TTulLista::GetRyhmaNimi(TTulArkTuloste* Tuloste) {
  if (!Tuloste->TulRyhmaNimi.isEmpty()) return Tuloste->TulRyhmaNimi;
  const int32_t ryhma = Tuloste->TulRyhma();
  if (ryhma > 0) {
    if (!FRyhmaNimet) FRyhmaNimet = std::make_unique<TGetWithParseriCache>();
    Tuloste->TulRyhmaNimi = FRyhmaNimet->Get(QStringLiteral("groups"), QStringLiteral("L2"), ryhma, 0);
  } else if (ryhma == -100) {
    Tuloste->TulRyhmaNimi = LocText(8343, QStringLiteral("[Vakri7]"));
  }
  return Tuloste->TulRyhmaNimi;
}

// ---------------------------------------------------------------------------
// The reader

namespace {

const QString kArkistoHenkiloKuva = QStringLiteral("[[[PersonPicture]]]");

// "#rrggbb", a colour name or a number; Oletus when none of them.
TVirtualColor ArkistoVari(const QString& Teksti, TVirtualColor Oletus) {
  const QString t = Teksti.trimmed();
  if (t.startsWith(u'#') && t.size() == 7) {
    bool ok = false;
    const uint32_t rgb = t.mid(1).toUInt(&ok, 16);
    // The text has red first while the colour value has red in the lowest byte, so the outer bytes
    // change places: #FF8000 becomes 0x0080FF.
    if (ok) return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return Oletus;
  }
  try {
    return static_cast<TVirtualColor>(StringToColor(t));
  } catch (const Exception&) {
    return Oletus;
  }
}

// Integers of a value; non-numbers count 0.
int ArkLuku(const QString& S) { return S.trimmed().toInt(); }

// A margin line's value: screen pixels at 96 dpi, possibly with a decimal
// comma, back to hundredths of a millimetre.
int ArkMarginaali(const QString& S) {
  // 96 pixels are one inch, or 2540 units; "37,8" gives 1000.125 and is rounded to 1000. Text that
  // is not a number gives 0.
  QString t = S.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double px = t.toDouble(&ok);
  return ok ? static_cast<int>(Round(px * 2540.0 / 96.0)) : 0;
}

// The value split at commas outside double quotes.
QStringList ArkKuvaKentat(const QString& S) {
  QStringList out;
  QString nyk;
  bool lainaus = false;
  for (QChar c : S) {
    // The quotes stay in the field, and Kuva strips them from the name. The value "a,b",10,20
    // gives three fields, the first still quoted.
    if (c == u'"') lainaus = !lainaus;
    if (c == u',' && !lainaus) {
      out << nyk;
      nyk.clear();
    } else {
      nyk += c;
    }
  }
  // The last field is added even when empty, so the result has at least one element and Kuva can
  // read k[0] without a check.
  out << nyk;
  return out;
}

// Index of the first edge not below Arvo. For a value that ArkLisaaReuna has added this is its
// exact column or row number.
int ArkReunaIndeksi(const std::vector<int>& Reunat, int Arvo) {
  auto it = std::lower_bound(Reunat.begin(), Reunat.end(), Arvo);
  return static_cast<int>(it - Reunat.begin());
}

// Keeps the edges sorted and free of duplicates, which the binary searches and the column widths
// depend on.
void ArkLisaaReuna(std::vector<int>& Reunat, int Arvo) {
  auto it = std::lower_bound(Reunat.begin(), Reunat.end(), Arvo);
  if (it == Reunat.end() || *it != Arvo) Reunat.insert(it, Arvo);
}

}  // namespace

// State for reading one printout. LueTuloste feeds the lines to Rivi in stored order, and each
// line acts on the page, window, font and cell that earlier lines left current. RakennaGridit then
// places the collected cells.
struct TTulostusArkistoViewer::TLukija {
  TTulostaja* Tulostaja = nullptr;
  QString OmistajaKanta;
  int32_t Omistaja = 0;
  TTulostusSivu* Sivu = nullptr;
  // The first page of the current page's row (continuations share its windows).
  TTulostusSivu* Ensimmainen = nullptr;
  TSivutusGrid* Ikkuna = nullptr;
  TTulostusGrid* Grid = nullptr;
  // Running font: the font lines change it and copy it whole into the current cell.
  TVirtualFont Fontti;
  TTulArkistoCell* Ed = nullptr;
  TTulArkistoCell* Nyk = nullptr;
  // Origin of the current window; the X and Y lines are relative to it, while cells hold absolute
  // positions.
  int Top = 0;
  int Left = 0;
  int HMarginaali = 0;
  int VMarginaali = 0;
  // Cells read since the latest window was created; 0 tells Solu that the next cell is the
  // window's first.
  int GridinSolut = 0;
  // Cells read, in order, with their grids; owned until placed.
  std::vector<std::pair<TTulArkistoCell*, TTulostusGrid*>> Solut;

  // Frees the cells if reading is cut short by an exception. After RakennaGridit the list is empty
  // and nothing is deleted here.
  ~TLukija() {
    for (auto& s : Solut) delete s.first;
  }

  void UusiSivu(const QString& Arvo);
  void Ikkunarivi(const QString& Arvo);
  void Solu(const QString& Teksti);
  void Kuva(const QString& Arvo);
  void Rivi(const QString& Rivi);
  void RakennaGridit();
  void ViimeisteleGrid(TTulostusGrid* G, const std::vector<TTulArkistoCell*>& Solut);
};

void TTulostusArkistoViewer::TLukija::UusiSivu(const QString& Arvo) {
  TTulostusSivu* s = nullptr;
  // A J in the value continues the current page, but only if there is one; otherwise an ordinary
  // page is started. A continuation keeps the page number, takes the next continuation index and
  // points to the same windows as the first page.
  if (Arvo.contains(u'J') && Sivu) {
    auto* j = new TJatkoSivu();
    j->JatkoIdx = Sivu->JatkoIdx + 1;
    j->SivuNro = Sivu->SivuNro;
    for (int i = 0; i < Ensimmainen->Grids()->Count(); ++i) j->Grids()->Add(Ensimmainen->Grids()->Items(i));
    Sivu->JatkoSivu = j;
    s = j;
  } else {
    s = new TTulostusSivu();
    Ensimmainen = s;
  }
  s->TunnistusIdx = Omistaja;
  Sivu = s;
  Tulostaja->Pages()->Add(s);
}

// Fields in order: page number, top, left, height, width, horizontal offset. Missing ones count as
// 0.
void TTulostusArkistoViewer::TLukija::Ikkunarivi(const QString& Arvo) {
  const QStringList osat = Arvo.split(u',');
  const auto arvo = [&](int i) { return i < osat.size() ? ArkLuku(osat[i]) : 0; };
  Top = arvo(1);
  Left = arvo(2);
  if (!Sivu) UusiSivu(QString());
  const int xOffset = arvo(5);
  // A positive offset creates no new window: the following cells go to the existing grid, further
  // right. With left 1000 and offset 5000, an X line of 200 gives 6200.
  if (xOffset > 0) {
    Sivu->XOffset = xOffset;
    Left += xOffset;
    return;
  }
  Grid = new TTulostusGrid();
  Grid->SetTop(Top);
  Grid->SetLeft(Left);
  Grid->SetHeight(arvo(3));
  Grid->SetWidth(arvo(4));
  Grid->SetHorizMargin(HMarginaali);
  Grid->SetVertMargin(VMarginaali);
  Ikkuna = new TSivutusGrid();
  Ikkuna->Grid = Grid;
  Ikkuna->FreeTulGrid = true;
  Ikkuna->Top = Top;
  Ikkuna->Left = Left;
  Ikkuna->Height = arvo(3);
  Ikkuna->Width = arvo(4);
  Ikkuna->AlkuRow = 0;
  Ikkuna->LoppuRow = 1000000;
  Sivu->SivuNro = arvo(0);
  // A continuation page shares the windows of its first page.
  for (TTulostusSivu* s = Ensimmainen; s; s = s->JatkoSivu) s->Grids()->Add(Ikkuna);
  GridinSolut = 0;
}

void TTulostusArkistoViewer::TLukija::Solu(const QString& Teksti) {
  if (!Grid) return;
  // The new cell starts as a copy of the previous one's font, sizes, borders and alignment, so the
  // lines after it need to give only what differs.
  Ed = Nyk;
  auto* c = new TTulArkistoCell();
  Solut.emplace_back(c, Grid);
  Nyk = c;
  c->SetGrid(Grid);
  c->X = Grid->Left();
  c->Y = Grid->Top();
  QString t = Teksti;
  // Drawing commands are split at newlines, so a line break inside a text is stored as these
  // literal characters.
  t.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
  c->SetText(t);
  if (Ed) {
    *c->Font() = *Ed->Font();
    c->MaxLev = Ed->MaxLev;
    c->CellHeight = Ed->CellHeight;
    c->CellWidth = Ed->CellWidth;
    c->SetBorderBits(Ed->BorderBits());
    c->SetPisteviiva(Ed->Pisteviiva());
    c->SetVertical(Ed->Vertical());
    c->SetHorizAlign(Ed->HorizAlign());
    c->SetVertAlign(Ed->VertAlign());
    // The inherited position is absolute, so the first cell of a new window is moved by the
    // distance between the two grids: X 1200 in a grid at 1000 becomes 3200 in a grid at 3000.
    if (GridinSolut == 0 && Ed->Grid()) {
      c->X = Ed->X + Grid->Left() - Ed->Grid()->Left();
      c->Y = Ed->Y + Grid->Top() - Ed->Grid()->Top();
    } else {
      c->X = Ed->X;
      c->Y = Ed->Y;
    }
  } else {
    *c->Font() = Fontti;
    c->CellHeight = 529;
  }
  // Colour is not inherited: a coloured cell needs its own colour line after its text line.
  Fontti.SetColor(0);
  c->Font()->SetColor(0);
  ++GridinSolut;
}

void TTulostusArkistoViewer::TLukija::Kuva(const QString& Arvo) {
  if (!Grid) return;
  const QStringList k = ArkKuvaKentat(Arvo);
  // Strips the surrounding quotes; a field too short to have them gives an empty name.
  const QString nimi = k[0].size() >= 2 ? k[0].mid(1, k[0].size() - 2) : QString();
  const auto kentta = [&](int i, int Oletus) { return i < k.size() ? ArkLuku(k[i]) : Oletus; };
  QByteArray tavut;
  // The placeholder stands for the picture on the owner's card, fetched when the printout is
  // opened; other names are asked for from the server connection.
  if (nimi == kArkistoHenkiloKuva) {
    TVuDerovuTalk* talk = SelkarTalk();
    TKanta* kanta = talk && talk->Tietokanta() ? talk->Tietokanta()->FindRekByName(OmistajaKanta) : nullptr;
    if (kanta && Omistaja > 0) tavut = HaeKortinKuva(kanta, Omistaja);
  } else if (TVuDerovuTalk* talk = SelkarTalk()) {
    std::unique_ptr<TMemoryStream> virta = talk->HaeKuva(nimi);
    if (virta) tavut = virta->Bytes();
  }
  if (tavut.isEmpty()) return;
  auto jpeg = std::make_unique<TJPEGImage>();
  try {
    jpeg->LoadFromBytes(tavut);
  } catch (const std::exception&) {
    // Not a picture this page can show: left out without a message.
    return;
  }
  auto kuva = std::make_unique<TTulostusPicture>();
  kuva->Left = kentta(1, 0);
  kuva->Top = kentta(2, 0);
  // Fields 3 and 4 are the right and bottom edges, not sizes: left 50 and right 250 give a width
  // of 200.
  kuva->Width = kentta(3, 100) - kuva->Left;
  kuva->Height = kentta(4, 100) - kuva->Top;
  kuva->ImageName = k[0];
  kuva->PreserveAspectRatio = false;
  kuva->IsPersonPicture = nimi == kArkistoHenkiloKuva;
  kuva->ImageData = jpeg.release();
  Grid->Images()->Add(kuva.release());
}

// The first character is the command and the rest its value. Case matters: C starts a page and c
// sets a colour, w opens a window and W sets a cell width. This first switch holds the commands
// that work without a current cell, so font lines before the first text set the starting font.
void TTulostusArkistoViewer::TLukija::Rivi(const QString& R) {
  if (R.isEmpty()) return;
  const QChar koodi = R.at(0);
  const QString arvo = R.mid(1);
  TTulArkistoCell* c = Nyk;
  switch (koodi.unicode()) {
    case 'C':
    case 'N': UusiSivu(arvo); return;
    case 'w': Ikkunarivi(arvo); return;
    case 'T': Solu(arvo); return;
    case 'L':
      if (GlobalPrinter) GlobalPrinter->SetOrientation(vpoLandscape);
      return;
    case 'J': Kuva(arvo); return;
    case 'G': {
      // GH sets the horizontal margin, GV the vertical one, and a plain G the horizontal. The
      // values reach the current grid at once and stay in force for later windows.
      if (arvo.startsWith(u'H'))
        HMarginaali = ArkMarginaali(arvo.mid(1));
      else if (arvo.startsWith(u'V'))
        VMarginaali = ArkMarginaali(arvo.mid(1));
      else
        HMarginaali = ArkMarginaali(arvo);
      if (Grid) {
        Grid->SetHorizMargin(HMarginaali);
        Grid->SetVertMargin(VMarginaali);
      }
      return;
    }
    case 'F':
      Fontti.SetName(arvo);
      if (c) *c->Font() = Fontti;
      return;
    case 'Z':
      Fontti.SetSize(ArkLuku(arvo));
      if (c) *c->Font() = Fontti;
      return;
    case 'S': {
      TVirtualFontStyles tyyli;
      if (arvo.contains(u'B')) tyyli.Include(vfsBold);
      if (arvo.contains(u'U')) tyyli.Include(vfsUnderline);
      if (arvo.contains(u'I')) tyyli.Include(vfsItalic);
      Fontti.SetStyle(tyyli);
      if (c) *c->Font() = Fontti;
      return;
    }
    default: break;
  }
  // The remaining commands change the current cell, so before the first text line they are
  // ignored.
  if (!c) return;
  switch (koodi.unicode()) {
    case 'X': c->X = ArkLuku(arvo) + Left; break;
    case 'Y': {
      const int y = ArkLuku(arvo);
      c->Y = y + Top;
      // A cell that begins above the window's top gives the window its starting offset: Y -300 is
      // stored as 300.
      if (y < 0 && Ikkuna) Ikkuna->AlkuSoluYOffset = -y;
      break;
    }
    case 'W': c->CellWidth = ArkLuku(arvo); break;
    case 'H': c->CellHeight = ArkLuku(arvo); break;
    case 'M': c->MaxLev = ArkLuku(arvo); break;
    // Clamped before the cast, as 300 would otherwise wrap to 44.
    case 'B': c->SetBorderBits(static_cast<uint8_t>(std::clamp(ArkLuku(arvo), 0, 255))); break;
    case 'P': c->SetPisteviiva(static_cast<uint8_t>(std::clamp(ArkLuku(arvo), 0, 255))); break;
    case 'A':
      // First letter horizontal, second vertical: CB is centred at the bottom. Unknown letters
      // mean left and top, and a missing letter keeps the inherited alignment.
      if (arvo.size() >= 1) {
        const QChar h = arvo.at(0);
        c->SetHorizAlign(h == u'C' ? haCenter : (h == u'R' ? haRight : haLeft));
      }
      if (arvo.size() >= 2) {
        const QChar v = arvo.at(1);
        c->SetVertAlign(v == u'C' ? vaCenter : (v == u'B' ? vaBottom : vaTop));
      }
      break;
    case 'V': c->SetVertical(arvo == QLatin1String("1")); break;
    case 'c':
      if (arvo.startsWith(u'B')) {
        c->SetBackColor(ArkistoVari(arvo.mid(1), 0xFFFFFF));
      } else if (arvo.startsWith(u'F')) {
        Fontti.SetColor(ArkistoVari(arvo.mid(1), 0));
        *c->Font() = Fontti;
      }
      break;
    default: break;
  }
}

// Rebuilds columns and rows from absolute positions: each distinct cell edge becomes a boundary. A
// cell at 0 with CellWidth 1000 and MaxLev 400 in a grid at 0 gives edges 0, 400 and 1000, so its
// text spans one column and the cell two. Takes over the cells: each one is either placed in the
// grid or deleted.
void TTulostusArkistoViewer::TLukija::ViimeisteleGrid(TTulostusGrid* G, const std::vector<TTulArkistoCell*>& Solut) {
  std::vector<int> sarakkeet;
  std::vector<int> rivit;
  ArkLisaaReuna(sarakkeet, G->Left());
  ArkLisaaReuna(rivit, G->Top());
  for (TTulArkistoCell* c : Solut) {
    ArkLisaaReuna(sarakkeet, c->X);
    ArkLisaaReuna(sarakkeet, c->X + c->CellWidth);
    ArkLisaaReuna(sarakkeet, c->X + c->MaxLev);
    ArkLisaaReuna(rivit, c->Y);
    ArkLisaaReuna(rivit, c->Y + c->CellHeight);
  }
  // Columns (absolute lefts, as the page driver places cells) and rows
  // (heights; the driver runs them down from the window's top).
  const int nc = static_cast<int>(sarakkeet.size());
  G->SetColCount(nc);
  for (int i = 0; i < nc; ++i) {
    TTulostusCol* col = G->Column(i);
    // The last column has no next edge and runs to the grid's right side; the last row likewise
    // runs to the bottom.
    const int oikea = i + 1 < nc ? sarakkeet[static_cast<size_t>(i) + 1] : G->Left() + G->Width();
    col->SetGrid(G);
    col->SetNumber(i);
    col->SetLeft(sarakkeet[static_cast<size_t>(i)]);
    col->SetWidth(oikea - sarakkeet[static_cast<size_t>(i)]);
    col->SetAutoWidth(false);
  }
  const int nr = static_cast<int>(rivit.size());
  G->SetRowCount(nr);
  for (int i = 0; i < nr; ++i) {
    TTulostusRow* row = G->RowItem(i);
    const int ala = i + 1 < nr ? rivit[static_cast<size_t>(i) + 1] : G->Top() + G->Height();
    row->SetHeight(ala - rivit[static_cast<size_t>(i)]);
    row->SetAutoHeight(false);
  }
  G->UpdateRowTop();
  for (TTulArkistoCell* c : Solut) {
    const int col = ArkReunaIndeksi(sarakkeet, c->X);
    const int row = ArkReunaIndeksi(rivit, c->Y);
    c->SetCol(G->Column(col));
    // A cell with no extent would span 0 columns, so at least one is forced here and in the spans
    // below.
    c->SetColspanText(std::max(1, ArkReunaIndeksi(sarakkeet, c->X + c->MaxLev) - col));
    const int span = std::max(1, ArkReunaIndeksi(sarakkeet, c->X + c->CellWidth) - col);
    c->SetColspanSolu(span);
    c->SetColspan(span);
    c->SetRow(G->RowItem(row));
    c->SetRowspan(std::max(1, ArkReunaIndeksi(rivit, c->Y + c->CellHeight) - row));
    // A lone dot in size 1 without borders or background is only filler and is not placed.
    const bool taytto = c->Text().trimmed() == QLatin1String(".") && c->Font()->Size() == 1 &&
                        c->BorderBits() == 0 && c->Transparent();
    bool sama = false;
    int indeksi = 0;
    // Several cells may share a row and column, told apart by index. The loop ends at the first
    // free index and on the way notes a cell with the same text and font, which makes this one a
    // duplicate.
    for (;; ++indeksi) {
      TTulostusCell* o = G->FindCell(row, col, indeksi);
      if (!o) break;
      if (o->Text() == c->Text() && o->Font()->IsIdentical(c->Font())) sama = true;
    }
    if (c->CellHeight == 0 || taytto || sama) {
      delete c;
      continue;
    }
    c->SetIndex(indeksi);
    // A negative result means the grid did not take the cell, so it must be freed here.
    if (G->Cells()->SortAddUnique(c) < 0) delete c;
  }
}

void TTulostusArkistoViewer::TLukija::RakennaGridit() {
  // The cells of each grid together, grids in the order they were first met.
  std::vector<TTulostusGrid*> jarjestys;
  // The map is ordered by pointer value, which varies between runs, so jarjestys keeps the order
  // in which the grids were met.
  std::map<TTulostusGrid*, std::vector<TTulArkistoCell*>> ryhmat;
  for (auto& [c, g] : Solut) {
    auto& r = ryhmat[g];
    if (r.empty()) jarjestys.push_back(g);
    r.push_back(c);
  }
  // Cleared before the cells are placed, because ViimeisteleGrid hands over or deletes them and
  // the destructor would otherwise free them again.
  Solut.clear();
  for (TTulostusGrid* g : jarjestys) ViimeisteleGrid(g, ryhmat[g]);
}

void TTulostusArkistoViewer::LueTuloste(TTulArkTuloste* Tuloste, TTulostaja* Tulostaja) {
  if (!Tuloste || !Tulostaja) return;
  TLukija l;
  l.Tulostaja = Tulostaja;
  l.OmistajaKanta = FOmistajaKanta;
  l.Omistaja = Tuloste->Kortti;
  // Starting font for cells that come before any font line has changed it.
  l.Fontti.SetName(QStringLiteral("Arial"));
  l.Fontti.SetSize(10);
  l.Fontti.SetStyle({});
  // Portrait is the default for each printout, set before reading so that an L line among the
  // commands can still turn it to landscape.
  if (GlobalPrinter) GlobalPrinter->SetOrientation(vpoPortrait);
  const QString& data = Tuloste->TulData;
  qsizetype alku = 0;
  while (alku < data.size()) {
    qsizetype loppu = data.indexOf(u'\n', alku);
    // The last line counts even without a closing newline; empty lines are skipped in Rivi.
    if (loppu < 0) loppu = data.size();
    l.Rivi(data.mid(alku, loppu - alku));
    alku = loppu + 1;
  }
  // Placing waits for the last line, since the columns and rows of a grid depend on the edges of
  // all its cells.
  l.RakennaGridit();
  Tulostaja->KetjutMuuttuneet();
}

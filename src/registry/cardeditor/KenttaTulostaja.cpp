/*
 * Lays the fields of a register out as a table with a header grid and a main grid, and sends it to
 * print. Tulosta drives a fixed sequence: AlustaTuloste sets the paper orientation, shows the
 * print dialog, builds both grids and writes the header; TulostaKentat fills the rows;
 * ViimeisteleTuloste prints. Subclasses override these steps and the column widths. They share
 * FRivi, the current row, FHeaderColCount, which must be final before the grids are made, and
 * FAddBgColor, which shades the cells added while it is set. SetLahde or SetOwner has to supply
 * the source before Tulosta runs.
 */
#include "registry/cardeditor/KenttaTulostaja.h"

#include <QStringList>
#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/Tilakone.h"
#include "controls/TulostusAlign.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCombo.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/StrUtils.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/oikeudet.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/cardeditor/henkedit.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Background of alternate field rows; applied by the cell helpers while FAddBgColor is set.
constexpr TVirtualColor TulostajaRiviVari = 0xFFEBCC;
// Control numbers from this value up belong to info, condition and help fields, which are looked
// up in FLahde.Summat instead of the field definitions.
constexpr int32_t TulostajaSummaAlku = 1000000;

// Whether a group list (16-bit numbers) holds Ryhma.
bool TulostajaRyhmassa(const QByteArray& Ryhmat, int32_t Ryhma) {
  // Positions for the raw reader count from 1, hence i + 1. The loop bound skips a stray last
  // byte: five bytes give two numbers, read at positions 1 and 3.
  for (int i = 0; i + 1 < Ryhmat.size(); i += 2) {
    int pos = i + 1;
    if (ReadRawSmallInt(Ryhmat, pos) == Ryhma) return true;
  }
  return false;
}

// Language 1 stands in while there is no client register list.
int32_t TulostajaKieli() {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->Kieli() : 1;
}

// The register's name in the user-interface language.
QString TulostajaKannanNimi(TKanta* Kanta) {
  // Localised names are asked for languages 1 to 4; with another number the register's plain name
  // is used.
  if (!Kanta) return QString();
  const int32_t kieli = TulostajaKieli();
  return kieli > 0 && kieli <= 4 ? Kanta->LokalisoituRekisteriNimi(kieli) : Kanta->RekisteriNimi();
}

TKenttaMaaritys* TulostajaEtsi(TKenttaList* Lista, int32_t Numero) {
  return Lista ? Lista->EtsiSlow(Numero) : nullptr;
}

// The controls of a tab sheet of the card editor, as the editor lists them.
std::vector<TCaptionControl*> TulostajaSivunKontrollit(THenkEdit* HenkEdit, TTabSheet* Sivu) {
  // The field controls sit in the sheet's first child, not on the sheet itself. A missing or empty
  // sheet, or a first child that is no window control, gives an empty list, so the page prints
  // with a count of 0.
  TWinControl* laatikko = Sivu && Sivu->ControlCount() > 0 ? dynamic_cast<TWinControl*>(Sivu->Controls(0)) : nullptr;
  return laatikko ? HenkEdit->SivunControls(laatikko) : std::vector<TCaptionControl*>{};
}

}  // namespace

QStringList KenttaTulostajaValinnat(const QByteArray& Lista) {
  QStringList out;
  if (Lista.size() < 2) return out;
  const int32_t lkm = RawToSmallInt(Lista);
  // A count of n needs at least 2 + 2n bytes: the count itself and a length for each text. With a
  // count of 3, eight bytes pass this test and seven do not. Zero and negative counts also end
  // here.
  if (lkm <= 0 || 2 * lkm + 1 >= Lista.size()) return out;
  // Positions count from 1, so the first text starts at 3, right after the two count bytes. The
  // loop also stops at the end of the data, so a list whose texts run out early gives fewer
  // entries than its count.
  int pos = 3;
  for (int32_t i = 0; i < lkm && pos <= Lista.size(); ++i) out << UnpackText16(Lista, pos);
  return out;
}

// ---------------------------------------------------------------------------
// TCustomKenttaTulostaja

TCustomKenttaTulostaja::TCustomKenttaTulostaja() = default;

// The printout goes before the orientation is put back, the same order as in Tulosta. The restore
// does nothing if it has already been done.
TCustomKenttaTulostaja::~TCustomKenttaTulostaja() {
  FTaulu.reset();
  PalautaSuunta();
}

// Goes through the virtual SetLahde, so subclasses also refresh what they derive from the source.
void TCustomKenttaTulostaja::SetOwner(TKenttaEditori* Value) {
  FOwner = Value;
  SetLahde(KenttaTulostusLahde(Value));
}

void TCustomKenttaTulostaja::SetLahde(const TKenttaTulostusLahde& Value) { FLahde = Value; }

// The flag pairs one restore with one save, which lets the several exit paths all call this
// freely. It is cleared first, so a restore that throws is not tried again by a later call.
void TCustomKenttaTulostaja::PalautaSuunta() {
  if (!FSuuntaTallessa) return;
  FSuuntaTallessa = false;
  if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
}

// AlustaTuloste returns false on a cancelled dialog, and then nothing is filled or printed.
// Whatever happens, the printout is released and the orientation restored; an exception is passed
// on to the caller after that.
void TCustomKenttaTulostaja::Tulosta() {
  try {
    if (AlustaTuloste()) {
      {
        // The cursor scope covers the filling of the rows and ends before ViimeisteleTuloste
        // prints.
        TCursorScope kursori;
        TulostaKentat();
      }
      ViimeisteleTuloste();
    }
  } catch (...) {
    FTaulu.reset();
    PalautaSuunta();
    throw;
  }
  FTaulu.reset();
  PalautaSuunta();
}

// Decides whether the info printouts fill their carried-over column, and whether the list of
// skipped fields is fetched at all.
bool TCustomKenttaTulostaja::OnHakijat() const {
  return FLahde.Kanta && FLahde.Kanta->Nimi().compare(QStringLiteral("hakijat"), Qt::CaseInsensitive) == 0;
}

bool TCustomKenttaTulostaja::Arviointi() const { return FLahde.HenkEdit && FLahde.HenkEdit->ArvSyottoEditori(); }

TKenttaMaaritys* TCustomKenttaTulostaja::Maaritys(int32_t Numero) const {
  if (!FLahde.KantaKentat) return nullptr;
  if (TKenttaMaaritys* m = TulostajaEtsi(FLahde.KantaKentat->KayttoKentat.get(), Numero)) return m;
  return TulostajaEtsi(FLahde.KantaKentat->Kentat.get(), Numero);
}

bool TCustomKenttaTulostaja::Suunta() { return true; }

// Twelve columns give a span of 8, seven give 3, four or fewer give 1; from twenty columns up the
// span stays at 16.
int TCustomKenttaTulostaja::OtsikonLeveys() const {
  if (FHeaderColCount >= 20) return 16;
  if (FHeaderColCount > 4) return FHeaderColCount - 4;
  return 1;
}

// The order matters: the orientation is set before the dialog opens, the dialog's choices are read
// before the grids are sized, and the header is written last because it needs both the grids and
// the final column count. On false everything started here has been undone.
bool TCustomKenttaTulostaja::AlustaTuloste() {
  const bool vaaka = Suunta();
  if (GlobalPrinter) {
    // The old orientation must be saved before the new one is set, or there would be nothing to go
    // back to.
    GlobalPrinter->SaveOrientation();
    FSuuntaTallessa = true;
    GlobalPrinter->SetOrientation(vaaka ? vpoLandscape : vpoPortrait);
  }
  FTaulu = std::make_unique<TTulostusTauluSelkar>(FLahde.Ikkuna);
  if (FOnShowTulostusForm) FTaulu->OnShowForm = FOnShowTulostusForm;
  FTaulu->SetTilasto(true);
  FTaulu->ShowForm();
  // Hylkaa is the target of a cancelled dialog; NaytaTulostusForm sets it too when its form closes
  // without OK.
  if (FTaulu->TulostusKohde() == Hylkaa) {
    FTaulu.reset();
    PalautaSuunta();
    return false;
  }
  // An override may change FHeaderColCount here, so this has to stay ahead of the SetColCount
  // calls below.
  LueTulostusValinnat();
  // Without a printer the page is taken as 29700 by 21000, the sides swapped for portrait.
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : (vaaka ? 29700 : 21000);
  const int korkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : (vaaka ? 21000 : 29700);
  TTulostusGrid* h = FTaulu->CreateGrid({tgAll});
  FTaulu->SetHeaderGrid(h);
  h->SetLeft(250);
  h->SetTop(0);
  // Takes off the left margin of 250 and the same on the right: a page width of 29700 leaves a
  // grid of 29200.
  h->SetWidth(leveys - 500);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  h->SetColCount(FHeaderColCount);
  h->SetHorizMargin(10);
  h->SetVertMargin(30);
  TTulostusGrid* m = FTaulu->CreateGrid({tgAll});
  FTaulu->SetMainGrid(m);
  m->SetLeft(250);
  m->SetTop(0);
  // Ties the main grid's top to the header, whose height is automatic and not known here.
  m->SetSpecialRules({RelativeFromHeader});
  m->SetMarginFromHeader(0);
  m->SetWidth(h->Width());
  m->SetHeight(korkeus);
  m->SetHorizMargin(10);
  m->SetVertMargin(30);
  m->SetColCount(FHeaderColCount);
  TulostaOtsikko();
  return true;
}

// Once printed, the printout is gone and FTaulu is null; the same cleanup at the end of Tulosta
// then has nothing left to do.
void TCustomKenttaTulostaja::ViimeisteleTuloste() {
  FTaulu->Print();
  FTaulu.reset();
  PalautaSuunta();
}

// Rows and columns are those of the header grid. Reunat is a bit mask of the sides to draw, so 0
// draws none and a negative value becomes 15. Upright text is centred, other text sits at the
// bottom of the cell.
TTulostusCell* TCustomKenttaTulostaja::OtsikkoSolu(int Rivi, int Sarake, const QString& Teksti, bool Pysty,
                                                   int Reunat) {
  TTulostusCell* c = FTaulu->AddHeaderSolu(Rivi, Sarake, Teksti + QStringLiteral(" "));
  c->SetBorderBits(static_cast<uint8_t>(Reunat < 0 ? 15 : Reunat));
  c->SetVertical(Pysty);
  c->SetVertAlign(Pysty ? vaCenter : vaBottom);
  return c;
}

TTulostusCell* TCustomKenttaTulostaja::MerkkiSolu(int Rivi, int Sarake, bool Merkki, int Reunat,
                                                  const QString& Teksti) {
  // A given text wins over Merkki. With neither, the cell is still added, empty, so that its
  // borders and shading are drawn.
  const QString t = !Teksti.isEmpty() ? Teksti : Merkki ? FKntStr : QString();
  TTulostusCell* c = FTaulu->AddSolu(Rivi, Sarake, t);
  c->SetBorderBits(static_cast<uint8_t>(Reunat < 0 ? 15 : Reunat));
  c->SetHorizAlign(haCenter);
  c->SetVertAlign(vaCenter);
  c->SetBold(true);
  c->Font()->SetSize(7);
  if (FAddBgColor) c->SetBackColor(TulostajaRiviVari);
  return c;
}

TTulostusCell* TCustomKenttaTulostaja::TekstiSolu(int Rivi, int Sarake, const QString& Teksti, int Reunat) {
  TTulostusCell* c = FTaulu->AddSolu(Rivi, Sarake, Teksti);
  c->SetBorderBits(static_cast<uint8_t>(Reunat < 0 ? 15 : Reunat));
  // Shading depends on FAddBgColor at the moment the cell is added, so callers set it before a row
  // and clear it before headings and count rows.
  if (FAddBgColor) c->SetBackColor(TulostajaRiviVari);
  return c;
}

// Fills header row 1 with the title and page numbers, row 2 with the time of printing and row 3
// with the heading of the first column. Subclasses call this first and then add their own headings
// to row 3.
void TCustomKenttaTulostaja::TulostaOtsikko() {
  QString otsikko = TulostajaKannanNimi(FLahde.Kanta);
  // A register named "hide" in the current language is printed without its name; the school's name
  // may still become the title.
  if (otsikko.compare(QStringLiteral("hide"), Qt::CaseInsensitive) == 0) otsikko.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* oikeudet = talk ? talk->Oikeudet() : nullptr;
  if (oikeudet && oikeudet->AsetusIdKentat() > 0) {
    const QString koulu =
        talk->GetFieldText(KnownKantaName(TKnownKanta::KoulunTiedot), oikeudet->AsetusIdKentat(), 2);
    // A school without a name leaves the register's name alone.
    if (!koulu.isEmpty()) otsikko = otsikko.isEmpty() ? koulu : koulu + QStringLiteral(": ") + otsikko;
  }
  OtsikkoSolu(1, 1, otsikko, false, 0)->SetColspan(OtsikonLeveys());

  int sivuSarake = FHeaderColCount - 4;
  // Start column of the page numbers: twelve columns give 8, seven give 3, five would give 1 and
  // are raised to 3, and three give 2.
  if (sivuSarake < 3) sivuSarake = FHeaderColCount >= 4 ? 3 : FHeaderColCount - 1;
  if (sivuSarake < 2) {
    // Two columns only (a rights printout of no group): the page numbers
    // get a column of their own instead of landing on the title.
    sivuSarake = 2;
    // Widens the header grid alone; the main grid keeps its two columns, and FHeaderColCount does
    // not change.
    FTaulu->HeaderGrid()->SetColCount(3);
  }
  OtsikkoSolu(1, sivuSarake, LocText(62, QStringLiteral("Sivu")) + QStringLiteral(" ###PageNum### / ###PageCount###"),
              false, 0)
      ->SetColspan(3);
  OtsikkoSolu(2, 1, FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Now()), false, 0);
  OtsikkoSolu(3, 1, LocText(5847, QStringLiteral("Sivu/kenttä")), false, -1);
}

// Writes the name cell of row FRivi and leaves the row number to the caller, so that overrides can
// add cells to the same row. Merkitse asks for the asterisks and italics of the info, condition
// and help fields; the rights printout turns it on and explains the marks in its legend.
void TCustomKenttaTulostaja::TulostaKentta(TCaptionControl* Control, bool Merkitse) {
  QString teksti = Control->Caption();
  const bool summa = Merkitse && Control->Kentta() >= TulostajaSummaAlku;
  if (summa) {
    if (SameText(Control->Tyyppi, QStringLiteral("ohjesumma")))
      teksti += QStringLiteral(" ***");
    else if (SameText(Control->Tyyppi, QStringLiteral("chksumma")))
      teksti += QStringLiteral(" **");
    else
      teksti += QStringLiteral(" *");
  }
  TTulostusCell* c = TekstiSolu(FRivi, 1, teksti, 8);
  c->SetItalic(summa);
  c->SetSuggestPageBreak(true);
}

void TCustomKenttaTulostaja::TulostaKentat() {
  THenkEdit* he = FLahde.HenkEdit;
  FRivi = 1;
  // Without a card editor the printout consists of its header alone.
  if (!he) return;
  // In evaluation entry the controls form one list, printed without page headings and with a
  // single count row.
  if (Arviointi()) {
    const std::vector<TCaptionControl*> lista = he->CapControls();
    for (size_t i = 0; i < lista.size(); ++i) {
      // Shades the second, fourth and following rows; the index starts over on each page, so a
      // page's first field is unshaded.
      FAddBgColor = i % 2 == 1;
      TulostaKentta(lista[i], false);
      ++FRivi;
    }
    FAddBgColor = false;
    TulostaYhteenveto(static_cast<int>(lista.size()));
    return;
  }
  for (int s = 0; s < he->PageCount(); ++s) {
    TTabSheet* sivu = he->Pages(s);
    TTulostusCell* c = TekstiSolu(FRivi, 1, sivu->Caption(), -1);
    // Cells start at column 1 and column 0 stays unused, so the span to the right edge is one less
    // than the column count: 11 of 12.
    c->SetColspan(FHeaderColCount - 1);
    // Each later editor page starts on a new sheet; the first follows the header directly.
    if (s > 0) c->SetForcePageBreak(true);
    ++FRivi;
    const std::vector<TCaptionControl*> lista = TulostajaSivunKontrollit(he, sivu);
    for (size_t i = 0; i < lista.size(); ++i) {
      FAddBgColor = i % 2 == 1;
      TulostaKentta(lista[i], false);
      ++FRivi;
    }
    FAddBgColor = false;
    TulostaYhteenveto(static_cast<int>(lista.size()));
  }
}

// Unlike TulostaKentta this moves FRivi on itself, so whatever comes next, such as the legend or
// the next page heading, lands on a free row.
void TCustomKenttaTulostaja::TulostaYhteenveto(int Lkm) {
  TTulostusCell* c =
      TekstiSolu(FRivi, 1, LocText(5845, QStringLiteral("Kenttiä sivulla:")) + QStringLiteral(" ") + QString::number(Lkm), 1);
  c->SetColspan(OtsikonLeveys());
  c->SetSuggestPageBreak(true);
  ++FRivi;
}

// ---------------------------------------------------------------------------
// TKenttaOikeusTulostaja

TKenttaOikeusTulostaja::TKenttaOikeusTulostaja()
    : FLukuStr(LocText(5844, QStringLiteral("R"))),
      FKirjStr(LocText(5843, QStringLiteral("W"))),
      FTaydetStr(LocText(5842, QStringLiteral("F"))) {
  // AlustaTuloste in the base hands this to the printout, which then calls it to show the group
  // list in place of its own dialog. Capturing this is sound because the object owns the printout.
  FOnShowTulostusForm = [this](TObject* Sender) { NaytaTulostusForm(Sender); };
}

TKenttaOikeusTulostaja::~TKenttaOikeusTulostaja() = default;

// Runs before the dialog, so the count is that of all groups, not of the chosen ones: 18 groups
// make 20 columns and landscape, even if two of them are picked later.
bool TKenttaOikeusTulostaja::Suunta() { return FHeaderColCount >= 20; }

bool TKenttaOikeusTulostaja::AlustaTuloste() {
  FOikLkm = static_cast<int>(FLahde.OikeusRyhmat.size());
  // A provisional count for Suunta; LueTulostusValinnat replaces it with the number of chosen
  // groups before the grids are made.
  FHeaderColCount = FOikLkm + 2;
  if (!TCustomKenttaTulostaja::AlustaTuloste()) return false;
  TTulostusGrid* h = FTaulu->HeaderGrid();
  TTulostusGrid* m = FTaulu->MainGrid();
  // Couples the column widths, so the marks stay under their group names. The header can have
  // three columns against two in the main grid when no group was chosen, hence both bounds.
  for (int i = 0; i < m->ColCount() && i < h->ColCount(); ++i) m->Column(i)->SetIdenticalColumn(h->Column(i));
  return true;
}

void TKenttaOikeusTulostaja::NaytaTulostusForm(TObject*) {
  TTulostusValintaForm* f = TulostusValintaForm();
  // The shared form is borrowed when there is one. Otherwise a form is created here, and the
  // printout is told to free it; the borrowed one must not be freed.
  const bool oma = f == nullptr;
  if (oma) f = new TTulostusValintaForm(nullptr);
  FTaulu->SetTulostusForm(f);
  FTaulu->SetVapautaTulostusForm(oma);
  f->SetVarjostusChkVisible(FTaulu->Tilasto());
  f->SetStretchFilesVisible(FTaulu->Tilasto());
  f->Clear();
  const TPikaHakuOsumat* edelliset = FLahde.TulostetutOikeudet;
  for (const TPikaHakuOsuma& r : FLahde.OikeusRyhmat) {
    f->Lista->Items()->Add(r.Nimi);
    // ListaNumerot runs parallel to the visible list: the same index gives a group's name and its
    // number.
    f->ListaNumerot.push_back(r.Numero);
    // Ticks the groups of the previous printout, matched by number, so a renamed group stays
    // ticked.
    const bool valittu = edelliset && std::any_of(edelliset->begin(), edelliset->end(),
                                                  [&r](const TPikaHakuOsuma& e) { return e.Numero == r.Numero; });
    f->Lista->SetChecked(f->Lista->Items()->Count() - 1, valittu);
  }
  if (FLahde.Ikkuna) CenterForm(f, FLahde.Ikkuna);
  f->SetParentForm(FLahde.Ikkuna);
  const int tulos = f->ShowModal();
  // The form may be the shared one, so its tie to this window is taken off again after use.
  f->SetParentForm(nullptr);
  // Closing the form in another way than OK counts as a cancel, which AlustaTuloste then sees as
  // the target Hylkaa.
  if (tulos != mrOk) f->SetTulostusKohde(Hylkaa);
}

void TKenttaOikeusTulostaja::LueTulostusValinnat() {
  FValitut.clear();
  if (TTulostusValintaForm* f = FTaulu->TulostusForm()) {
    // Guards the indexing should the two parallel lists differ in length.
    const int n = std::min(f->Lista->Items()->Count(), static_cast<int>(f->ListaNumerot.size()));
    for (int i = 0; i < n; ++i)
      if (f->Lista->Checked(i)) FValitut.push_back({f->ListaNumerot[static_cast<size_t>(i)], f->Lista->Items()->Strings(i)});
  }
  // Kept in the editor's own list, from where the next dialog picks its ticks. Choosing no group
  // empties that list.
  if (FLahde.TulostetutOikeudet) *FLahde.TulostetutOikeudet = FValitut;
  // One unused column 0, the field names in column 1, and a column per group: three groups make 5,
  // with the groups in columns 2 to 4.
  FHeaderColCount = static_cast<int>(FValitut.size()) + 2;
}

void TKenttaOikeusTulostaja::TulostaOtsikko() {
  TCustomKenttaTulostaja::TulostaOtsikko();
  // Rebuilt in the order of FValitut; TulostaKentta relies on entry i belonging to column i + 2.
  FOikLst.clear();
  TClientKannat* kannat = ClientKannat();
  TKanta* ryhmat = kannat ? kannat->FindRekByName(QStringLiteral("Groups")) : nullptr;
  const QString kanta = FLahde.Kanta ? FLahde.Kanta->Nimi() : QString();
  for (size_t i = 0; i < FValitut.size(); ++i) {
    QByteArray tiedot;
    if (ryhmat) {
      TRekKortti kortti;
      kortti.SetKanta(ryhmat);
      // If the group register or the card cannot be read, the rights data stays empty and the
      // group still gets its column.
      if (kortti.Read(FValitut[i].Numero)) tiedot = kortti.Get(1000);
    }
    TOikeudet o;
    o.Setoikeudet(tiedot);
    o.SetKantaNimi(kanta);
    auto oikeus = std::make_unique<TOikeus>();
    oikeus->Nimi = FValitut[i].Nimi;
    oikeus->Numero = FValitut[i].Numero;
    // Collects the rights that do not depend on a single field. A group with rights 40 and 41 but
    // not all rights gets 3.
    oikeus->Special = (o.Sallittu(40) ? 1 : 0) + (o.Sallittu(41) ? 2 : 0) + (o.KaikkiSallittu() ? 4 : 0);
    FOikLst.push_back(std::move(oikeus));
    OtsikkoSolu(3, static_cast<int>(i) + 2, FValitut[i].Nimi, true, -1);
  }
}

// Ignores its own flag and always asks the base for the asterisks, since the legend below each
// page refers to them.
void TKenttaOikeusTulostaja::TulostaKentta(TCaptionControl* Control, bool) {
  TCustomKenttaTulostaja::TulostaKentta(Control, true);
  for (size_t i = 0; i < FOikLst.size(); ++i) {
    const TOikeus& o = *FOikLst[i];
    QString t;
    // Full rights print their own letter alone. Otherwise a capital means the right to every field
    // and a small letter the right to this one. With the default letters, a group that reads
    // everything and is in this field's write list gets "Rw".
    if (o.Special & 4) {
      t = FTaydetStr;
    } else {
      if (o.Special & 1)
        t += FLukuStr.toUpper();
      else if (TulostajaRyhmassa(Control->ReadGroups, o.Numero))
        t += FLukuStr.toLower();
      if (o.Special & 2)
        t += FKirjStr.toUpper();
      else if (TulostajaRyhmassa(Control->WriteGroups, o.Numero))
        t += FKirjStr.toLower();
    }
    // An empty text gives an empty bordered cell: the group has neither right.
    MerkkiSolu(FRivi, static_cast<int>(i) + 2, false, -1, t);
  }
}

void TKenttaOikeusTulostaja::TulostaYhteenveto(int Lkm) {
  TCustomKenttaTulostaja::TulostaYhteenveto(Lkm);
  const QString crlf = QStringLiteral("\r\n");
  // Built from the same letter strings as the marks, so the legend follows their translation and
  // keeps the capital and small forms apart.
  const QString selite =
      FTaydetStr + QStringLiteral("=") + LocText(5841, QStringLiteral("Täydet oikeudet")) + QStringLiteral(", ") +
      FLukuStr.toUpper() + QStringLiteral(" = ") + LocText(5840, QStringLiteral("Kaikkien kenttien lukuoikeus")) +
      QStringLiteral(", ") + FKirjStr.toUpper() + QStringLiteral(" = ") +
      LocText(5839, QStringLiteral("Kaikkien kenttien kirjoitusoikeus")) + crlf + FLukuStr.toLower() +
      QStringLiteral(" = ") + LocText(5838, QStringLiteral("Lukuoikeus kenttään")) + QStringLiteral(", ") +
      FKirjStr.toLower() + QStringLiteral(" = ") + LocText(5837, QStringLiteral("Kirjoitusoikeus kenttään")) + crlf +
      LocText(5816, QStringLiteral("* infokenttä, ** ehtokenttä, *** ohjekenttä"));
  TekstiSolu(FRivi, 1, selite, 0)->SetColspan(OtsikonLeveys());
  ++FRivi;
}

// ---------------------------------------------------------------------------
// TCustomKenttaInfoTulostaja

void TCustomKenttaInfoTulostaja::SetLahde(const TKenttaTulostusLahde& Value) {
  // The base must store the source first, because OnHakijat and the lines below read FLahde. The
  // clearing drops the numbers of an earlier register.
  TCustomKenttaTulostaja::SetLahde(Value);
  FEiOppHenkKentat.clear();
  if (OnHakijat() && FLahde.KantaKentat && FLahde.KantaKentat->Kentat)
    FEiOppHenkKentat = FLahde.KantaKentat->Kentat->HakijaSiirrossaOhitettavat();
}

// Equal shares of the header grid; subclasses replace this with fixed widths. Needs the grids to
// exist already.
int TCustomKenttaInfoTulostaja::SarakeLeveys(int) {
  TTulostusGrid* h = FTaulu->HeaderGrid();
  return FHeaderColCount > 0 ? h->Width() / FHeaderColCount : 0;
}

bool TCustomKenttaInfoTulostaja::AlustaTuloste() {
  if (!TCustomKenttaTulostaja::AlustaTuloste()) return false;
  TTulostusGrid* h = FTaulu->HeaderGrid();
  TTulostusGrid* m = FTaulu->MainGrid();
  // Header and main grid are separate tables, so both get the same fixed widths to keep the
  // headings above their columns. The index starts at the unused column 0.
  for (int i = 0; i < FHeaderColCount; ++i) {
    TTulostusCol* hc = h->Column(i);
    hc->SetAutoWidth(false);
    hc->SetWidth(SarakeLeveys(i));
    TTulostusCol* mc = m->Column(i);
    mc->SetAutoWidth(false);
    mc->SetWidth(hc->Width());
  }
  h->SetLastColToGridWidth(true);
  m->SetLastColToGridWidth(true);
  return true;
}

// A link to another register takes precedence over a choice list. A field with neither gets an
// empty cell, which keeps the grid lines whole.
void TCustomKenttaInfoTulostaja::LinkkiTaiValinnat(int Sarake, TKenttaMaaritys* M) {
  if (TKanta* linkki = M->LinkKantaOsoite()) {
    TekstiSolu(FRivi, Sarake, TulostajaKannanNimi(linkki), -1);
    return;
  }
  if (M->Valinta()) {
    TekstiSolu(FRivi, Sarake, KenttaTulostajaValinnat(M->LocaleRolString(-1)).join(QStringLiteral("\r\n")), -1)
        ->SetSuggestPageBreak(true);
    return;
  }
  MerkkiSolu(FRivi, Sarake, false, -1);
}

// Marks a field that is not in the list of those skipped in the transfer. For other registers no
// cell is added, and the subclasses give the column a width of 0.
void TCustomKenttaInfoTulostaja::SiirtyvaSolu(int Sarake, int32_t Numero) {
  if (!OnHakijat()) return;
  const bool siirtyy = std::find(FEiOppHenkKentat.begin(), FEiOppHenkKentat.end(), Numero) == FEiOppHenkKentat.end();
  MerkkiSolu(FRivi, Sarake, siirtyy, -1);
}

// ---------------------------------------------------------------------------
// TKenttaInfoTulostaja

TKenttaInfoTulostaja::TKenttaInfoTulostaja() : FTKone(std::make_unique<TTilakone>()) {}

TKenttaInfoTulostaja::~TKenttaInfoTulostaja() = default;

void TKenttaInfoTulostaja::SetLahde(const TKenttaTulostusLahde& Value) {
  TCustomKenttaInfoTulostaja::SetLahde(Value);
  // The machine needs the register before HakuriviTekstina hands it a line.
  FTKone->SetKanta(FLahde.Kanta);
}

bool TKenttaInfoTulostaja::AlustaTuloste() {
  FHeaderColCount = 12;
  return TCustomKenttaInfoTulostaja::AlustaTuloste();
}

int TKenttaInfoTulostaja::SarakeLeveys(int Sarake) {
  switch (Sarake) {
    case 1: return 6000;
    case 2: return 3000;
    case 3:
    case 10: return 4000;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: return 500;
    case 9: return OnHakijat() ? 500 : 0;
    case 11: return 5500;
    // Column 0 holds no cells and takes no room.
    default: return 0;
  }
}

// Column numbers here, in SarakeLeveys and in TulostaKentta must agree; moving a column means
// changing all three.
void TKenttaInfoTulostaja::TulostaOtsikko() {
  TCustomKenttaTulostaja::TulostaOtsikko();
  OtsikkoSolu(3, 2, LocText(5836, QStringLiteral("Kenttätyyppi")), false, -1);
  OtsikkoSolu(3, 3, LocText(5835, QStringLiteral("Rekisteri/valinnat")), false, -1);
  OtsikkoSolu(3, 4, LocText(5834, QStringLiteral("Pakollinen")), true, -1);
  OtsikkoSolu(3, 5, LocText(5810, QStringLiteral("Uniikki")), true, -1);
  OtsikkoSolu(3, 6, LocText(5833, QStringLiteral("Kopioitava")), true, -1);
  OtsikkoSolu(3, 7, LocText(8782, QStringLiteral("Suositeltu")), true, -1);
  OtsikkoSolu(3, 8, LocText(9466, QStringLiteral("Suodatettu")), true, -1);
  if (OnHakijat()) OtsikkoSolu(3, 9, LocText(5811, QStringLiteral("Siirtyvä")), true, -1);
  OtsikkoSolu(3, 10, LocText(5832, QStringLiteral("Oletusarvo")), false, -1);
  OtsikkoSolu(3, 11, LocText(104, QStringLiteral("Kuvaus")), false, -1);
}

QString TKenttaInfoTulostaja::HakuriviTekstina(const QString& Hakurivi) {
  if (Hakurivi.isEmpty()) return QString();
  try {
    FTKone->SetHakurivi(Hakurivi);
    return FTKone->HakuriviAsText();
  } catch (const Exception&) {
    // A line the machine cannot read is printed as stored.
    return Hakurivi;
  }
}

// A control with a known definition gets the detail columns. An info, condition or help field gets
// its kind and its line as text instead. Anything else, such as a control without a definition,
// keeps just its name.
void TKenttaInfoTulostaja::TulostaKentta(TCaptionControl* Control, bool Merkitse) {
  TCustomKenttaTulostaja::TulostaKentta(Control, Merkitse);
  const int32_t numero = Control->Kentta();
  if (TKenttaMaaritys* m = Maaritys(numero)) {
    TekstiSolu(FRivi, 2, TKenttaEditori::TyyppiNimi(m->Tyyppi()), -1);
    LinkkiTaiValinnat(3, m);
    MerkkiSolu(FRivi, 4, Control->Pakollinen(), -1);
    MerkkiSolu(FRivi, 5, Control->Uniikki() > 0, -1);
    MerkkiSolu(FRivi, 6, Control->Kopioitavissa(), -1);
    MerkkiSolu(FRivi, 7, Control->Suositeltu(), -1);
    // Two kinds of control can be filtered: a combo box by a search filter, a choice box by hidden
    // choices. Other controls are left unmarked.
    bool suodatettu = false;
    if (auto* combo = dynamic_cast<TQuorComboBox*>(Control)) suodatettu = !combo->HakuFilter().isEmpty();
    if (auto* valinta = dynamic_cast<TQuorValintaBox*>(Control))
      suodatettu = suodatettu || !valinta->PiilotettavatRollit().isEmpty();
    MerkkiSolu(FRivi, 8, suodatettu, -1);
    SiirtyvaSolu(9, numero);
    TekstiSolu(FRivi, 10, HakuriviTekstina(Control->OletusMaaritys), -1);
    TekstiSolu(FRivi, 11, m->LocaleKuvaus(), -1);
    return;
  }
  if (numero < TulostajaSummaAlku) return;
  QString laji;
  if (SameText(Control->Tyyppi, QStringLiteral("chksumma")))
    laji = LocText(5831, QStringLiteral("Ehtokenttä"));
  else if (SameText(Control->Tyyppi, QStringLiteral("ohjesumma")))
    laji = LocText(5819, QStringLiteral("Ohjekenttä"));
  else
    laji = LocText(5830, QStringLiteral("Infokenttä"));
  TekstiSolu(FRivi, 2, laji, -1);
  QString koodi;
  // The line is stored with the editor's field object, not the control, and is found by number.
  // Without a match koodi stays empty, and so does the cell.
  for (TSummaKentta* s : FLahde.Summat)
    if (s && s->Numero() == numero) {
      koodi = s->HakuKoodi();
      break;
    }
  // Spans columns 3 to 11, the whole rest of the row.
  TekstiSolu(FRivi, 3, HakuriviTekstina(koodi), -1)->SetColspan(9);
}

// ---------------------------------------------------------------------------
// TRekisteriKentatTulostaja

bool TRekisteriKentatTulostaja::AlustaTuloste() {
  FHeaderColCount = 7;
  return TCustomKenttaInfoTulostaja::AlustaTuloste();
}

int TRekisteriKentatTulostaja::SarakeLeveys(int Sarake) {
  switch (Sarake) {
    case 1: return 8000;
    case 2:
    case 5: return 6000;
    case 3:
    case 6: return 4000;
    // Narrow mark column, closed up where SiirtyvaSolu adds no cells.
    case 4: return OnHakijat() ? 500 : 0;
    default: return 0;
  }
}

void TRekisteriKentatTulostaja::TulostaOtsikko() {
  TCustomKenttaTulostaja::TulostaOtsikko();
  // The base has already written a heading for column 1; its text is replaced here because these
  // rows are grouped by subject, not by page.
  if (TTulostusCell* c = FTaulu->HeaderGrid()->FindCell(3, 1, 0))
    c->SetText(LocText(5818, QStringLiteral("Nimi/Aihe")) + QStringLiteral(" "));
  OtsikkoSolu(3, 2, LocText(62, QStringLiteral("Sivu")), false, -1);
  OtsikkoSolu(3, 3, LocText(5836, QStringLiteral("Kenttätyyppi")), false, -1);
  if (OnHakijat()) OtsikkoSolu(3, 4, LocText(5811, QStringLiteral("Siirtyvä")), true, -1);
  OtsikkoSolu(3, 5, LocText(5835, QStringLiteral("Rekisteri/valinnat")), false, -1);
  OtsikkoSolu(3, 6, LocText(12306, QStringLiteral("GDPR-luokitus")), false, -1);
}

// Works from the register's definitions, not the editor's controls, so it needs no card editor and
// includes fields that are on no page.
void TRekisteriKentatTulostaja::TulostaKentat() {
  FRivi = 1;
  std::vector<TKenttaMaaritys*> kentat;
  if (FLahde.KantaKentat && FLahde.KantaKentat->Kentat) {
    TKenttaList* lista = FLahde.KantaKentat->Kentat.get();
    for (int i = 0; i < lista->Count(); ++i) kentat.push_back(lista->Maaritys(i));
  }
  // Orders the subjects by Finnish collation; the stable sort keeps the fields of one subject in
  // the order of the definition list.
  std::stable_sort(kentat.begin(), kentat.end(), [](TKenttaMaaritys* a, TKenttaMaaritys* b) {
    return CompareTextFi(a->Aihe(), b->Aihe()) < 0;
  });
  // A start value unlike the empty subject, so that fields without a subject also get their
  // heading when they come first.
  QString edellinen = QStringLiteral("--");
  for (size_t i = 0; i < kentat.size(); ++i) {
    TKenttaMaaritys* m = kentat[i];
    const QString aihe = m->LocaleAihe();
    if (aihe != edellinen) {
      FAddBgColor = false;
      TTulostusCell* c =
          TekstiSolu(FRivi, 1, aihe.isEmpty() ? LocText(5896, QStringLiteral("Muut kentät")) : aihe, 5);
      c->SetColspan(FHeaderColCount - 1);
      c->SetBold(true);
      edellinen = aihe;
      ++FRivi;
    }
    // Follows the field's index in the whole list; headings are not counted and the alternation
    // does not start over after them.
    FAddBgColor = i % 2 == 1;
    TulostaRekisterinKentta(m);
    ++FRivi;
  }
  FAddBgColor = false;
  TulostaYhteenveto(static_cast<int>(kentat.size()));
}

void TRekisteriKentatTulostaja::TulostaRekisterinKentta(TKenttaMaaritys* M) {
  TekstiSolu(FRivi, 1, M->Nimi(), 10);
  QString sivu;
  // The page is known from the placed definition; a field that is not in the layout gets an empty
  // page cell.
  if (FLahde.KantaKentat && FLahde.KantaKentat->KayttoKentat)
    if (TKenttaMaaritys* p = FLahde.KantaKentat->KayttoKentat->EtsiSlow(M->Numero()); p && p->AluKentta())
      sivu = p->AluKentta()->Sivu();
  TekstiSolu(FRivi, 2, sivu, -1);
  TekstiSolu(FRivi, 3, TKenttaEditori::TyyppiNimi(M->Tyyppi()), -1);
  SiirtyvaSolu(4, M->Numero());
  // The same choice as in LinkkiTaiValinnat, but here all three cases suggest a page break, so a
  // row of any kind can end a sheet.
  if (TKanta* linkki = M->LinkKantaOsoite())
    TekstiSolu(FRivi, 5, TulostajaKannanNimi(linkki), -1)->SetSuggestPageBreak(true);
  else if (M->Valinta())
    TekstiSolu(FRivi, 5, KenttaTulostajaValinnat(M->LocaleRolString(-1)).join(QStringLiteral("\r\n")), -1)
        ->SetSuggestPageBreak(true);
  else
    TekstiSolu(FRivi, 5, QString(), -1)->SetSuggestPageBreak(true);
  TekstiSolu(FRivi, 6, M->GetGDPRLuokitusAsText(), -1);
}

// Replaces the base row, counting the whole register instead of a page. It leaves FRivi where it
// is, as this is the last row written.
void TRekisteriKentatTulostaja::TulostaYhteenveto(int Lkm) {
  TekstiSolu(FRivi, 1, LocText(5817, QStringLiteral("Kenttiä yhteensä:")) + QStringLiteral(" ") + QString::number(Lkm),
             1);
}

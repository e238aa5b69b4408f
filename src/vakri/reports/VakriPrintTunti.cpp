/*
 * Lays out timetable items, headings and empty stretches in a small auxiliary grid, ApuGrid, and
 * copies each finished layout into the page's MainGrid at FLeft and FTop. For an item,
 * TulostaSijoitus works out the box, KeraaPalkit picks its bars and background, and LadoSolu
 * builds the cells. The numbered styles arrange the same texts differently and report the smallest
 * font size they came down to, so a larger value means a better layout; THybridVakriTuntiTulostaja
 * compares them and keeps one. FRaja carries the best value so far into the fitting methods, which
 * may then stop early. Position and size fields must be set before AlustaApu, and the grid copied
 * before the next layout reuses it.
 */
#include "vakri/reports/VakriPrintTunti.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <QVarLengthArray>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSkaalaa.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/TulostusGridCopy.h"
#include "vakri/reports/VakriPrintBase.h"
#include "vakri/views/VakriVarit.h"

namespace {

// White also stands for "no single colour": KeraaPalkit falls back to it when the bars disagree,
// and stops comparing once it is reached.
constexpr TColor TuntiValkoinen = 0xFFFFFF;
const QString TuntiCrLf = QStringLiteral("\r\n");

// Trims characters up to the space (also CR and LF), not the no-break space.
QString TuntiTrim(const QString& S) {
  int a = 0;
  int b = static_cast<int>(S.size());
  while (a < b && S.at(a).unicode() <= 32) ++a;
  while (b > a && S.at(b - 1).unicode() <= 32) --b;
  return S.mid(a, b - a);
}

// Keeps the blanks at the start, which KoostaTeksti needs when it joins a part after a separator;
// a text of blanks alone becomes empty.
QString TuntiTrimOikea(const QString& S) {
  int b = static_cast<int>(S.size());
  while (b > 0 && S.at(b - 1).unicode() <= 32) --b;
  return S.left(b);
}

int TuntiPyorista(double X) { return static_cast<int>(Round(X)); }

}  // namespace

TCustomVakriTuntiTulostaja::TCustomVakriTuntiTulostaja() = default;

// The fitter is the one object deleted here; Skaalaaja creates it on first use, so the pointer may
// still be null, which delete accepts.
TCustomVakriTuntiTulostaja::~TCustomVakriTuntiTulostaja() { delete FSkaalaaja; }

TTulostusSkaalaaja* TCustomVakriTuntiTulostaja::Skaalaaja() {
  if (!FSkaalaaja) {
    FSkaalaaja = new TTulostusSkaalaaja();
    // The items of a page repeat their lessons' lines at a few sizes.
    FSkaalaaja->SetMuistaRivitykset(true);
  }
  // Set on every call, since the fitter outlives a single item and must measure with the printer
  // in use now.
  FSkaalaaja->SetVPrinter(VPrinter);
  return FSkaalaaja;
}

// Null when there is no current item or the item has no chain; the callers below then go by their
// plain switches.
TPalkki* TCustomVakriTuntiTulostaja::OrigPalkki() const {
  return FSijOlio && FSijOlio->Ketju ? FSijOlio->Ketju->OrigPalkki() : nullptr;
}

// The switch decides first. For a student's own timetable the bar's Tarjotin can still hide the
// teachers; a bar without a Tarjotin shows them.
bool TCustomVakriTuntiTulostaja::TulostaOpe() const {
  if (!FTulostaOpe) return false;
  TPalkki* p = OrigPalkki();
  if (p && TulostavaHenkilo == thHoploOpp) return !p->Tarjotin() || p->Tarjotin()->NaytaRyhmanOpt();
  return true;
}

// As with the teachers, the switch comes first; in the personal timetables of students and
// teachers the school's own setting then decides, provided the original bar has a school.
bool TCustomVakriTuntiTulostaja::TulostaLk() const {
  if (!FTulostaLk) return false;
  TPalkki* p = OrigPalkki();
  if (p && p->Koulu() && (TulostavaHenkilo == thHoploOpp || TulostavaHenkilo == thHoploOpe))
    return p->Koulu()->HoploNaytaSijoitustenLuokat();
  return true;
}

// This size is the turning point of SkaalaaTaiRivita and Tyyli37: a text that would go below it on
// unwrapped lines is wrapped instead, starting again from this size.
int TCustomVakriTuntiTulostaja::OletusKoko() const { return ApuGrid->DefaultFont()->Size(); }

// ---------------------------------------------------------------------------
// Bars, colours and texts

void TCustomVakriTuntiTulostaja::KeraaPalkit() {
  FPalkit.clear();
  TPalkkiKetju* ketju = FSijOlio->Ketju.get();
  int lkm = 0;
  if (ketju) {
    if (FilterKetju) {
      // The chain is sorted only if it has no sorted bars yet. With FilterKetju on, the sorted
      // count limits the loop below, and the bars within it are taken without asking the item's
      // filter objects.
      if (ketju->JarjLkm() <= 0) ketju->Jarjesta(FKohde, thVakriUser);
      lkm = ketju->JarjLkm();
    } else {
      lkm = ketju->Count();
    }
    // A reservation may have an original bar but a count of zero. One bar is then tried, and the
    // loop's second bound, Count(), keeps an empty chain from being read.
    if (lkm == 0 && ketju->OrigPalkki() && ketju->IsVaraus()) lkm = 1;
  }
  FTaustaVari = TuntiValkoinen;
  bool variPalkeittain = true;
  bool ok = false;
  // A colour given on the item itself, as a non-negative number in text form, replaces the bars'
  // colours when OpeVari is on. Text that is not a number leaves ok false and the bars decide.
  const int vari = FSijOlio->Vari.toInt(&ok);
  if (ok && vari >= 0 && TulostusVarit.Contains(OpeVari)) {
    FTaustaVari = vari;
    variPalkeittain = false;
  }
  bool eka = true;
  for (int j = 0; j < lkm && j < (ketju ? ketju->Count() : 0); ++j) {
    TPalkki* p = ketju->Pala(j);
    // Without filter objects every bar is taken; with them, a bar is taken as soon as one of the
    // objects is found in it.
    bool otetaan = FilterKetju || !FSijOlio->FilterOliot();
    for (int f = 0; !otetaan && f < FSijOlio->FilterOliot()->Count(); ++f)
      otetaan = p->EtsittavaPalkkiPala(static_cast<TVakriBaseClass*>(FSijOlio->FilterOliot()->Items(f)));
    if (!otetaan) continue;
    FPalkit.push_back(p);
    if (!variPalkeittain) continue;
    // The background is the colour shared by all taken bars. Two red bars give red; red, red and
    // blue give white, and later bars are still collected but no longer asked for a colour. A
    // white first bar ends the comparison in the same way.
    const TColor c = PalkinVari(p);
    if (eka)
      FTaustaVari = c;
    else if (c != FTaustaVari)
      FTaustaVari = TuntiValkoinen;
    eka = false;
    variPalkeittain = FTaustaVari != TuntiValkoinen;
  }
}

// The order of the tests is the priority: each later resource kind overwrites the earlier one, so
// with OpeVari and HneVari both on the room's answer is used. A typing found by KurVari or SijVari
// goes before the resources. With both of those on, the answer of SijoitusTyyppi replaces that of
// KurssiTyyppi even when it is null, and a null typing leaves the resource colour.
TColor TCustomVakriTuntiTulostaja::PalkinVari(TPalkki* Palkki) {
  TColor tulos = TuntiValkoinen;
  if (TulostusVarit.Contains(OpeVari)) tulos = Palkki->SingleResurssiVari(vakrityyppi::Opettaja, TuntiValkoinen);
  if (TulostusVarit.Contains(HneVari)) tulos = Palkki->SingleResurssiVari(vakrityyppi::Huone, TuntiValkoinen);
  if (TulostusVarit.Contains(HloVari)) tulos = Palkki->SingleResurssiVari(vakrityyppi::Henkilokunta, TuntiValkoinen);
  if (TulostusVarit.Contains(MuuVari)) tulos = Palkki->SingleResurssiVari(vakrityyppi::MuuResurssi, TuntiValkoinen);
  TVakriTyypitys* tyypitys = nullptr;
  bool otettu = false;
  if (TulostusVarit.Contains(KurVari)) {
    tyypitys = Palkki->KurssiTyyppi(FKohde, false);
    otettu = true;
  }
  if (TulostusVarit.Contains(SijVari)) {
    tyypitys = Palkki->SijoitusTyyppi(FKohde, false);
    otettu = true;
  }
  if (otettu && tyypitys) return tyypitys->GetVari(1, TuntiValkoinen);
  return tulos;
}

// A hidden bar gives an empty caption. Marks follow the caption after one space and the number
// goes in front, on the first collected bar only: caption "MA1" with both marks and number "3"
// becomes "3: MA1 ²*". FPalkit must therefore be filled before captions are asked for.
QString TCustomVakriTuntiTulostaja::PalkinOtsikko(TPalkki* Palkki) {
  if (Palkki->Piilotettu(TulostavaHenkilo, FKohde)) return QString();
  QString s = Palkki->SingleCaption();
  QString merkit;
  if (TulostaRuokaVuoro && Palkki->IsVaihtoehtoinenAika()) merkit += QChar(0x00B2);
  if (TulostaLisatiedot && !Palkki->Lisatietoja().isEmpty()) merkit += QLatin1Char('*');
  if (!merkit.isEmpty()) s = s + QLatin1Char(' ') + merkit;
  if (TulostaJohtonumero && !FPalkit.empty() && FPalkit.front() == Palkki) {
    TPalkki* tarj = Palkki->FirstTarjotinPalkinPalkki();
    if (tarj && !tarj->JohtoNumero().isEmpty()) s = tarj->JohtoNumero() + QStringLiteral(": ") + s;
  }
  return s;
}

// While FMuistaKootut is on, finished texts are kept in a short list searched by bar, codes and
// separator. The list does not notice changes in the item, so TulostaSijoitus empties it before
// and after each layout.
QString TCustomVakriTuntiTulostaja::KokoaTeksti(const QString& Koodit, TPalkki* Palkki, const QString& Erotin) {
  if (!FMuistaKootut) return KoostaTeksti(Koodit, Palkki, Erotin);
  for (const TKoottuTeksti& k : FKootut)
    if (k.Palkki == Palkki && k.Koodit == Koodit && k.Erotin == Erotin) return k.Teksti;
  QString t = KoostaTeksti(Koodit, Palkki, Erotin);
  FKootut.push_back({Koodit, Palkki, Erotin, t});
  return t;
}

// Joins the parts named by the code letters, in the order of the letters. A null bar means all
// collected bars, one line for each, made through KokoaTeksti so that the single lines are
// remembered too.
QString TCustomVakriTuntiTulostaja::KoostaTeksti(const QString& Koodit, TPalkki* Palkki, const QString& Erotin) {
  if (!Palkki) {
    // An item without bars has just its own text, which counts as the caption: it is given for
    // codes that begin with P and left out for resource codes.
    if (FPalkit.empty()) return Koodit.startsWith(QLatin1Char('P')) ? FSijOlio->Text : QString();
    QString tulos;
    for (size_t i = 0; i < FPalkit.size(); ++i) {
      QString t = KokoaTeksti(Koodit, FPalkit[i], Erotin);
      if (t.isEmpty()) t = QStringLiteral(" ");
      if (i > 0) tulos += TuntiCrLf;
      tulos += t;
    }
    return tulos;
  }
  QString tulos;
  if (std::all_of(Erotin.begin(), Erotin.end(), [](QChar c) { return c.unicode() <= 32; })) {
    // Trimming after each part, as below, keeps a part only when it is more
    // than blanks, with its blanks at the start inside and those at the end
    // dropped: joined so in one pass.
    for (QChar k : Koodit) {
      const QString osa = PalkinOsa(Palkki, k);
      if (tulos.isEmpty()) {
        tulos = TuntiTrim(osa);
        continue;
      }
      const QString oikea = TuntiTrimOikea(osa);
      // An empty part brings no separator with it. Parts "A", "" and "B" with a separator of two
      // spaces give "A  B", not four spaces between them.
      if (oikea.isEmpty()) continue;
      tulos += Erotin;
      tulos += oikea;
    }
  } else {
    for (QChar k : Koodit) tulos = TuntiTrim(tulos + Erotin + PalkinOsa(Palkki, k));
  }
  // Most texts have no bracket at all: looking for one is cheaper than for the pair.
  if (tulos.contains(QLatin1Char('(')) && tulos.contains(QStringLiteral("()"))) tulos.remove(QStringLiteral("()"));
  return tulos;
}

// A letter's place in koodit is both its index in Osat and its bit in Lasketut: H is at 2, so its
// bit is 4. The bit is needed because an empty text is a valid answer that must not be computed
// again. A new letter needs room in both, and a case in LaskePalkinOsa.
QString TCustomVakriTuntiTulostaja::PalkinOsa(TPalkki* Palkki, QChar Koodi) {
  static constexpr char16_t koodit[] = u"POHEML";
  const char16_t* k = std::char_traits<char16_t>::find(koodit, 6, Koodi.unicode());
  if (!k) return QString();
  if (!FMuistaKootut) return LaskePalkinOsa(Palkki, Koodi);
  // The styles of one item ask for the same bar's texts again and again.
  auto it = std::find_if(FOsat.begin(), FOsat.end(), [&](const TPalkinOsat& o) { return o.Palkki == Palkki; });
  if (it == FOsat.end()) it = FOsat.insert(FOsat.end(), TPalkinOsat{Palkki, {}, 0});
  const int i = static_cast<int>(k - koodit);
  if (!(it->Lasketut & (1u << i))) {
    // Computed before the entry is touched again: the vector may grow meanwhile.
    QString osa = LaskePalkinOsa(Palkki, Koodi);
    it = std::find_if(FOsat.begin(), FOsat.end(), [&](const TPalkinOsat& o) { return o.Palkki == Palkki; });
    it->Osat[i] = std::move(osa);
    it->Lasketut |= static_cast<uint8_t>(1u << i);
  }
  return it->Osat[i];
}

QString TCustomVakriTuntiTulostaja::LaskePalkinOsa(TPalkki* Palkki, QChar Koodi) {
  QString t;
  switch (Koodi.toLatin1()) {
    case 'P':
      // Returned before the replacement at the end, so a caption keeps its ordinary spaces and may
      // wrap at them, unlike the resource names.
      return PalkinOtsikko(Palkki);
    case 'O':
      if (!TulostaOpe()) return QString();
      t = PalkinResurssitCaption(Palkki, vakrityyppi::Opettaja, QStringLiteral("/"), TulostaOpeNimet, FKohde,
                                 TulostavaHenkilo);
      break;
    case 'H':
      if (!TulostaHne) return QString();
      t = PalkinResurssitCaption(Palkki, vakrityyppi::Huone, QStringLiteral("/"), false, FKohde, TulostavaHenkilo);
      break;
    case 'E':
      if (!TulostaHlo) return QString();
      t = PalkinResurssitCaption(Palkki, vakrityyppi::Henkilokunta, QStringLiteral("/"), false, FKohde,
                                 TulostavaHenkilo);
      break;
    case 'M':
      if (!TulostaMuu) return QString();
      t = PalkinResurssitCaption(Palkki, vakrityyppi::MuuResurssi, QStringLiteral("/"), false, FKohde,
                                 TulostavaHenkilo);
      break;
    case 'L':
      if (!TulostaLk()) return QString();
      t = LuokatCaption(Palkki, FKohde);
      break;
    default:
      return QString();
  }
  // A name never wraps inside.
  t.replace(QLatin1Char(' '), QChar(0x00A0));
  return t;
}

QString TCustomVakriTuntiTulostaja::LuokatCaption(TPalkki* Palkki, TVakriBaseClass* Ohita) {
  // Only a group can be among a group's classes: skipping anything else (the
  // page's teacher or room) gives the caption that skips nothing, which the
  // page has mostly asked for already.
  if (Ohita && !dynamic_cast<const TRyhma*>(Ohita)) Ohita = nullptr;
  // Bars of one group share their classes, unless a bar has no group or
  // keeps its own attendance list: then the classes are the bar's own.
  const void* omistaja = Palkki->Ryhma() && !Palkki->OppResurssit() ? static_cast<const void*>(Palkki->Ryhma())
                                                                     : static_cast<const void*>(Palkki);
  // The key holds the owner of the classes and the skipped group but not TulostavaHenkilo,
  // although the caption is made with it: the stored captions hold for one value of that setting.
  const QPair<const void*, const void*> avain(omistaja, Ohita);
  auto it = FLuokat.constFind(avain);
  if (it == FLuokat.constEnd())
    it = FLuokat.insert(avain, PalkinLuokatCaption(Palkki, QStringLiteral("/"), false, Ohita, TulostavaHenkilo));
  return *it;
}

// The first collected bar decides for the whole item, because several bars can share one caption
// cell and the cell has one bold setting.
bool TCustomVakriTuntiTulostaja::LihavoiOtsikot() const {
  if (FPalkit.empty()) return false;
  const uint8_t t = FPalkit.front()->Tyyppi();
  return t == vakrityyppi::Palkki || t == vakrityyppi::VirtuaaliPalkki;
}

// The header and footer are drawn as grids of their own against the item's box, so the edge where
// they meet is dropped here and the item reads as one box.
void TCustomVakriTuntiTulostaja::KorjaaReunat(TTulostusCell* Solu) const {
  uint8_t r = Solu->BorderBits();
  if (TulostaKlo || FTulostaJaksoTaiKoulu) r &= static_cast<uint8_t>(~TulostusBorderTop);
  if (TulostaOppilaat) r &= static_cast<uint8_t>(~TulostusBorderBottom);
  Solu->SetBorderBits(r);
}

// Collects everything the fitted size depends on. A cell or grid property that starts to affect
// fitting must be added here, or an answer found under other conditions is reused. Koko false puts
// -1 in place of the size, for line entries that keep their answers size by size. The key only
// views the text, so the caller's string has to outlive it.
TCustomVakriTuntiTulostaja::TSovitusHaku TCustomVakriTuntiTulostaja::SovitusAvain(TTulostusCell* Solu, bool MultiRivi,
                                                                                   QStringView Teksti, bool Koko) {
  const TVirtualFont* f = Solu->Font();
  TTulostusGrid* g = Solu->Grid();
  // The printer's Sarja value is 64 bits wide and is stored as its low and high halves, so an
  // answer measured under another value is not found.
  const quint64 laite = Skaalaaja()->VPrinter()->Sarja();
  return {Teksti,
          f->Name(),
          {Koko ? f->Size() : -1, static_cast<int32_t>(f->Style().ToMask()), Solu->WidthColspanText(), Solu->Height(),
           Solu->HorizMargin(), Solu->VertMargin(), MultiRivi ? 1 : 0, Solu->Vertical() ? 1 : 0, g->LineSpacing(),
           g->HorizMargin(), g->VertMargin(), static_cast<int32_t>(laite), static_cast<int32_t>(laite >> 32)}};
}

// Returns the fitted size and normally leaves the cell's font at it. When FRaja ends the search
// early the font keeps its old size: with FRaja 6 and a cell starting at 10, the answer may be 6
// while the font is still 10. Callers must therefore give the style up when the value is not above
// FRaja.
int TCustomVakriTuntiTulostaja::SkaalaaFontti(TTulostusCell* Solu, bool MultiRivi) {
  // The layouts fit the same texts into the same boxes again and again (a
  // style tried at several sizes, the next item with the same lesson); the
  // fitter's answer depends only on what the key holds.
  if (Solu->Text().isEmpty()) return Solu->Font()->Size();
  // While the styles are compared only a size above FRaja counts, and the
  // fitter never grows a size.
  if (FRaja != INT_MIN && Solu->Font()->Size() <= FRaja) return Solu->Font()->Size();
  // Emptied before the search, because clearing later would invalidate the iterator that is used
  // to update the entry.
  if (FSovitetut.size() > 20000) FSovitetut.clear();
  const QString teksti = Solu->Text();
  const TSovitusHaku haku = SovitusAvain(Solu, MultiRivi, teksti, true);
  auto it = FSovitetut.find(haku);
  // Only an exact entry may set the font. An entry without Tarkka is an upper bound, useful for
  // ruling a style out but not for laying it out.
  if (it != FSovitetut.end() && it->second.Tarkka) {
    Solu->Font()->SetSize(it->second.Koko);
    return it->second.Koko;
  }
  if (FRaja >= 1 && JaaRajalle(Solu, MultiRivi, teksti, haku, it)) return FRaja;
  Skaalaaja()->SkaalaaSoluFont(Solu, MultiRivi, 0);
  const TSovitus sovitus{Solu->Font()->Size(), true};
  if (it != FSovitetut.end())
    it->second = sovitus;
  else
    FSovitetut.emplace(TSovitusAvain{teksti, Solu->Font()->Name(), haku.Luvut}, sovitus);
  return sovitus.Koko;
}

// Asks whether the text is already known not to fit above FRaja, without running the fitter's
// search. False means "not shown", not "fits", so the caller must then fit the cell in the usual
// way.
bool TCustomVakriTuntiTulostaja::EiYliRajan(TTulostusCell* Solu, bool MultiRivi) {
  if (FRaja < 1 || Solu->Font()->Size() <= FRaja || Solu->Text().isEmpty()) return false;
  if (FSovitetut.size() > 20000) FSovitetut.clear();
  const QString teksti = Solu->Text();
  const TSovitusHaku haku = SovitusAvain(Solu, MultiRivi, teksti, true);
  return JaaRajalle(Solu, MultiRivi, teksti, haku, FSovitetut.find(haku));
}

// It must be the result of looking up Haku, with no change to the map in between. An entry at or
// below FRaja settles the matter whether exact or a bound. With a bound of 6 and FRaja 5 the entry
// is not enough: the lines are tried again, and if they fit at no size above 5 the bound becomes
// 5.
bool TCustomVakriTuntiTulostaja::JaaRajalle(TTulostusCell* Solu, bool MultiRivi, const QString& Teksti,
                                            const TSovitusHaku& Haku, TSovitusMap<TSovitus>::iterator It) {
  if (It != FSovitetut.end()) {
    if (It->second.Koko <= FRaja) return true;
    if (It->second.Tarkka) return false;
  }
  // The same lesson in the same box meets the same bound in every style
  // that tries it: proven from its lines once, then kept as a bound.
  if (!EiMahduRajanYli(Solu, MultiRivi)) return false;
  if (It != FSovitetut.end())
    It->second.Koko = FRaja;
  else
    FSovitetut.emplace(TSovitusAvain{Teksti, Solu->Font()->Name(), Haku.Luvut}, TSovitus{FRaja, false});
  return true;
}

// Returns true only when, at each size from FRaja + 1 to the cell's own, some line of the text is
// found not to fit. Every other outcome, including a text whose lines have not been met before, is
// false and leaves the decision to the full search.
bool TCustomVakriTuntiTulostaja::EiMahduRajanYli(TTulostusCell* Solu, bool MultiRivi) {
  TVirtualFont* f = Solu->Font();
  const int alku = f->Size();
  // Sizes are used as bit numbers in 32-bit masks below, so 32 and above are turned away. Columns
  // with a maximum width are left to the fitter as well.
  if (alku >= 32 || alku <= FRaja || FRaja < 1 || (Solu->Col() && Solu->Col()->MaxWidth() > 0)) return false;
  // A text fits nowhere its lines do not each fit by themselves: unwrapped,
  // the widest line and the line count decide; wrapped, each line wraps on
  // its own when it begins a word, so its wrapped lines are among the
  // text's.
  const QString teksti = Solu->Text();
  QVarLengthArray<QStringView, 8> rivit;
  // The lines between CR LF pairs, empty ones left out; a lone CR is
  // looked for faster than the pair.
  const QStringView koko(teksti);
  // Walks the text pair by pair. In "AB\r\n\r\nC" the first pair is at 2 and gives "AB", the next
  // at 4 gives an empty line that is skipped, and the last stretch, from 6, gives "C" and ends the
  // loop.
  for (qsizetype alku = 0;;) {
    qsizetype cr = koko.indexOf(QLatin1Char('\r'), alku);
    while (cr >= 0 && (cr + 1 >= koko.size() || koko[cr + 1] != QLatin1Char('\n')))
      cr = koko.indexOf(QLatin1Char('\r'), cr + 1);
    const QStringView r = koko.sliced(alku, (cr < 0 ? koko.size() : cr) - alku);
    if (!r.isEmpty()) {
      const QChar c = r.front();
      if (!(MultiRivi &&
            (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
             c == QLatin1Char('\\') || r.contains(QLatin1Char('\r')) || r.contains(QLatin1Char('\n')))))
        rivit.append(r);
    }
    if (cr < 0) break;
    alku = cr + 2;
  }
  if (rivit.isEmpty()) return false;
  // Trying a line at the sizes the search would not try costs more than the
  // search, so only lines met before, which recur from cell to cell, are
  // tried; the longest first, as the likeliest to fit nowhere.
  std::stable_sort(rivit.begin(), rivit.end(), [](QStringView a, QStringView b) { return a.size() > b.size(); });
  QVarLengthArray<std::pair<QStringView, TRivinMahtuvuus*>, 8> tunnetut;
  // Emptied before the entries are pointed at.
  if (FRivienMahtuvuus.size() + static_cast<size_t>(rivit.size()) > 20000) FRivienMahtuvuus.clear();
  // The size is left out of this key, since one entry answers for all sizes of a line: Tunnetut
  // has a bit for the sizes tried and Mahtuvat for those that fitted.
  TSovitusHaku haku = SovitusAvain(Solu, MultiRivi, QStringView(), false);
  for (QStringView r : rivit) {
    haku.Teksti = r;
    auto it = FRivienMahtuvuus.find(haku);
    // A line met for the first time only gets an empty entry; from the next meeting on it is
    // tried. The pointers collected here are used after more entries have been added, so the map
    // must keep its values in place when it grows.
    if (it != FRivienMahtuvuus.end())
      tunnetut.append({r, &it->second});
    else
      FRivienMahtuvuus.emplace(TSovitusAvain{r.size() == teksti.size() ? teksti : r.toString(), f->Name(), haku.Luvut},
                               TRivinMahtuvuus{});
  }
  if (tunnetut.isEmpty()) return false;
  bool ulkona = true;
  bool vaihdettu = false;
  // With FRaja 6 and a cell at 10, the sizes 7, 8, 9 and 10 each need a line that does not fit.
  // The first size at which all the known lines fit leaves ulkona false and ends the loop, as the
  // proof has then failed.
  for (int koko = FRaja + 1; koko <= alku && ulkona; ++koko) {
    ulkona = false;
    const uint32_t bitti = 1u << koko;
    for (const auto& [rivi, m] : tunnetut) {
      if (!(m->Tunnetut & bitti)) {
        // The fitter's own test at this size, on the line alone.
        f->SetSize(koko);
        Solu->SetText(rivi.toString());
        vaihdettu = true;
        if (Skaalaaja()->SoluFonttiMahtuu(Solu, MultiRivi)) m->Mahtuvat |= bitti;
        m->Tunnetut |= bitti;
      }
      if (!(m->Mahtuvat & bitti)) {
        ulkona = true;
        break;
      }
    }
  }
  // The trials put single lines and other sizes into the cell itself. Both are put back, because
  // the caller goes on to fit the whole text from the original size.
  if (vaihdettu) {
    Solu->SetText(teksti);
    f->SetSize(alku);
  }
  return ulkona;
}

int TCustomVakriTuntiTulostaja::SkaalaaTaiRivita(TTulostusCell* Solu, bool Rivita) {
  const int oletus = OletusKoko();
  const int alku = Solu->Font()->Size();
  // Below the default size the wrapped fit from the default size replaces
  // the unwrapped one, so the unwrapped search is needed only to tell
  // whether the text fits as it starts.
  if (Rivita && alku <= oletus) {
    if (alku == oletus && MahtuuKoossaan(Solu, false)) return alku;
    Solu->Font()->SetSize(oletus);
    return SkaalaaFontti(Solu, true);
  }
  // Reached when wrapping is not allowed or the cell starts above the default size. With a default
  // of 10 and a start of 12, an unwrapped fit of 11 is kept, while 9 is replaced by a wrapped fit
  // that starts from 10.
  int koko = SkaalaaFontti(Solu, false);
  if (Rivita && koko < oletus) {
    Solu->Font()->SetSize(oletus);
    koko = SkaalaaFontti(Solu, true);
  }
  return koko;
}

// Tells whether the text fits at the size the cell has now, leaving that size as it is. The
// starting size is part of the key, so an exact entry of 8 under a start of 10 means that 10 does
// not fit.
bool TCustomVakriTuntiTulostaja::MahtuuKoossaan(TTulostusCell* Solu, bool MultiRivi) {
  if (Solu->Text().isEmpty()) return true;
  // The fitter's first step: the size kept is the fit, a size given up
  // bounds it. Kept with the fitter's answers, as the styles and the items
  // of a lesson ask again.
  const int koko = Solu->Font()->Size();
  if (FSovitetut.size() > 20000) FSovitetut.clear();
  const QString teksti = Solu->Text();
  const TSovitusHaku haku = SovitusAvain(Solu, MultiRivi, teksti, true);
  const auto it = FSovitetut.find(haku);
  if (it != FSovitetut.end()) {
    if (it->second.Tarkka) return it->second.Koko == koko;
    if (it->second.Koko < koko) return false;
  }
  const bool mahtuu = Skaalaaja()->SoluFonttiMahtuu(Solu, MultiRivi);
  // A failure at 10 is kept as the bound 9, which still tells later callers that no fit above 9
  // exists, though the exact size is not yet known.
  const TSovitus sovitus = mahtuu ? TSovitus{koko, true} : TSovitus{koko - 1, false};
  if (it != FSovitetut.end())
    it->second = sovitus;
  else
    FSovitetut.emplace(TSovitusAvain{teksti, Solu->Font()->Name(), haku.Luvut}, sovitus);
  return mahtuu;
}

int TCustomVakriTuntiTulostaja::SolunRivit(TTulostusCell* Solu, int& Riveja) {
  return Skaalaaja()->SkaalaaSolu(Solu, Riveja);
}

int TCustomVakriTuntiTulostaja::TekstinLeveys(TTulostusCell* Solu) {
  TVirtualPrinter* p = Skaalaaja()->VPrinter();
  // Every item of a lesson measures the same resource texts again.
  const TVirtualFont* f = Solu->Font();
  const quint64 laite = p->Sarja();
  const TSovitusHaku haku{Solu->Text(),
                          f->Name(),
                          {f->Size(), static_cast<int32_t>(f->Style().ToMask()), static_cast<int32_t>(laite),
                           static_cast<int32_t>(laite >> 32)}};
  const auto it = FLeveydet.find(haku);
  if (it != FLeveydet.end()) return it->second;
  const int w = MittaaLeveys(Solu);
  if (FLeveydet.size() > 20000) FLeveydet.clear();
  FLeveydet.emplace(TSovitusAvain{Solu->Text(), f->Name(), haku.Luvut}, w);
  return w;
}

// A slash counts as a line break, since resource names joined with it can be set below each other.
// "AB/CDE" is therefore as wide as the wider of "AB" and "CDE". The printer's pixels are converted
// to the units of the column widths.
int TCustomVakriTuntiTulostaja::MittaaLeveys(TTulostusCell* Solu) {
  TVirtualPrinter* p = Skaalaaja()->VPrinter();
  p->UseFont(Solu->Font(), Solu->Font()->Size());
  QString t = Solu->Text();
  t.replace(QLatin1Char('/'), QLatin1Char('\n'));
  t.replace(TuntiCrLf, QStringLiteral("\n"));
  int w = 0;
  for (const QString& rivi : t.split(QLatin1Char('\n'))) w = std::max(w, p->TextWidth(rivi));
  return p->ConvertPrtPix2mm(w);
}

int TCustomVakriTuntiTulostaja::TekstinKorkeus(TTulostusCell* Solu) { return TekstinKorkeus(Solu->Font()); }

// The line height depends on the font alone, so the key has an empty text. The printer's font is
// changed only when the height is not already stored.
int TCustomVakriTuntiTulostaja::TekstinKorkeus(const TVirtualFont* Fontti) {
  TVirtualPrinter* p = Skaalaaja()->VPrinter();
  // The side-by-side layouts ask for the line height at each size again
  // for every item.
  const quint64 laite = p->Sarja();
  const TSovitusHaku haku{QStringView(),
                          Fontti->Name(),
                          {Fontti->Size(), static_cast<int32_t>(Fontti->Style().ToMask()), static_cast<int32_t>(laite),
                           static_cast<int32_t>(laite >> 32)}};
  const auto it = FKorkeudet.find(haku);
  if (it != FKorkeudet.end()) return it->second;
  p->UseFont(Fontti, Fontti->Size());
  const int h = p->ConvertPrtPix2mm(p->TextHeight());
  if (FKorkeudet.size() > 1000) FKorkeudet.clear();
  FKorkeudet.emplace(TSovitusAvain{QString(), Fontti->Name(), haku.Luvut}, h);
  return h;
}

// ---------------------------------------------------------------------------
// The auxiliary grid

void TCustomVakriTuntiTulostaja::AlustaApu(const std::vector<int>& Leveydet, const std::vector<int>& Korkeudet) {
  AlustaApu(Leveydet.data(), Leveydet.size(), Korkeudet.data(), Korkeudet.size());
}

void TCustomVakriTuntiTulostaja::AlustaApu(std::initializer_list<int> Leveydet, std::initializer_list<int> Korkeudet) {
  AlustaApu(Leveydet.begin(), Leveydet.size(), Korkeudet.begin(), Korkeudet.size());
}

void TCustomVakriTuntiTulostaja::AlustaApu(const int* Leveydet, size_t Sarakkeita, const int* Korkeudet,
                                          size_t Riveja) {
  // The styles of an item and the empty stretches of a day come one after
  // another: the grid keeps its rows and columns, set back as new ones
  // start, and only its cells go.
  TTulostusGrid* g = ApuGrid;
  TSafeTList* solut = g->Cells();
  // Goes from the end so that a deletion does not move the entries still to be visited. Each cell
  // is taken out of the list before it is freed; cell pointers from an earlier layout are invalid
  // after this.
  for (int i = solut->Count() - 1; i >= 0; --i) {
    TCustomTulostusCell* c = g->CellItem(i);
    if (!c->IsCell()) continue;
    solut->Delete(i);
    delete c;
  }
  const int sarakkeita = static_cast<int>(Sarakkeita);
  while (g->ColCount() > sarakkeita) {
    TTulostusCol* c = g->Column(g->ColCount() - 1);
    g->Cols()->Delete(g->ColCount() - 1);
    delete c;
  }
  // Only rows are left in the sorted list, the last one last.
  const int riveja = static_cast<int>(Riveja);
  while (g->RowCount() > riveja) {
    TTulostusRow* r = g->RowItem(g->RowCount() - 1);
    g->Rows()->Delete(g->RowCount() - 1);
    solut->Delete(solut->Count() - 1);
    delete r;
  }
  // FWidth and FHeight are read here, so every layout sets them before it prepares the grid.
  g->SetWidth(FWidth);
  g->SetHeight(FHeight);
  g->SetAutoWidth(false);
  g->SetColCount(sarakkeita);
  // Reused columns and rows still carry what the previous layout gave them, such as split widths
  // or adjusted heights. A property that a style begins to change must also be set back here, or
  // it leaks into the next layout.
  for (int c = 0; c < sarakkeita; ++c) {
    TTulostusCol* sarake = g->Column(c);
    sarake->SetAutoWidth(false);
    sarake->SetWidth(Leveydet[c]);
    sarake->SetLeft(0);
    sarake->SetIdenticalColumn(nullptr);
    sarake->SetBorderBits(0);
    sarake->SetMaxWidth(0);
    sarake->SetMultiLine(false);
  }
  // The loop below takes the rows by index, so all of them have to exist after this call.
  if (riveja > 0) g->FindRow(riveja - 1);
  for (int r = 0; r < riveja; ++r) {
    TTulostusRow* rivi = g->RowItem(r);
    rivi->SetAutoHeight(false);
    rivi->SetHeight(Korkeudet[r]);
    rivi->SetTop(0);
    rivi->SetForcePageBreak(false);
    rivi->SetSuggestPageBreak(false);
    rivi->SetAutoHeightIncByRivi(false);
    rivi->SetYksiRiviHeight(0);
  }
}

// Used for the cells of the item itself: background from KeraaPalkit, a text colour chosen against
// it, and edges opened towards the header and footer. Heading, header and footer cells are created
// directly, as they set their own edges.
TTulostusCell* TCustomVakriTuntiTulostaja::SisaltoSolu(int Rivi, int Sarake, uint8_t Reunat) {
  TTulostusCell* c = ApuGrid->CreateCell(Rivi, Sarake, 0);
  c->SetBackColor(FTaustaVari);
  c->Font()->SetColor(TekstiVariTaustalle(FTaustaVari, clBlack));
  c->SetBorderBits(Reunat);
  KorjaaReunat(c);
  return c;
}

void TCustomVakriTuntiTulostaja::KopioiApuGrid() { KopioiGrid(MainGrid, ApuGrid, FLeft, FTop); }

// ---------------------------------------------------------------------------
// The styles

namespace {

// Caption rows take Share; the first of n rows takes what the others leave.
std::vector<int> TuntiJaa(int Koko, int n) {
  // Integer shares with the remainder given to the first: 100 divided by 3 gives 34, 33 and 33, so
  // the rows fill the height exactly.
  std::vector<int> v(static_cast<size_t>(n), n > 0 ? Koko / n : 0);
  if (n > 0) v[0] = Koko - (n - 1) * (Koko / n);
  return v;
}

// Literals: the styles ask for them for every item.
QString TuntiVasenKoodit(TTuntiTulostusMode m) {
  // The mode decides where the classes go: tmAineOpeLk moves them from the left text to the right
  // one, and tmAineOpeHne leaves them out of both.
  return m == tmAineOpeHne || m == tmAineOpeLk ? QStringLiteral("OE") : QStringLiteral("LOE");
}
QString TuntiOikeaKoodit(TTuntiTulostusMode m) { return m == tmAineOpeLk ? QStringLiteral("LHM") : QStringLiteral("HM"); }
QString TuntiResurssiKoodit(TTuntiTulostusMode m) {
  return m == tmAineOpeHne ? QStringLiteral("OHEM") : QStringLiteral("LOHEM");
}

}  // namespace

// Every style builds ApuGrid and returns a font size, which makes the values comparable. Numbers 3
// and 7 are one layout, with and without resources. A number outside the list gives the empty box.
int TCustomVakriTuntiTulostaja::LadoTyyli(int Tyyli) {
  switch (Tyyli) {
    case 0:
      return Tyyli0();
    case 1:
      return Tyyli1();
    case 2:
      return Tyyli2();
    case 3:
      return Tyyli37(true);
    case 4:
      return Tyyli4();
    case 5:
      return Tyyli5();
    case 6:
      return Tyyli6();
    case 7:
      return Tyyli37(false);
    case 8:
      return Tyyli8();
    default:
      return TyhjaLaatikko();
  }
}

// Each bar gets a caption row and below it a resource row with two cells, all bars sharing the
// same two columns. The captions take 55 per cent of the height: 1000 with two bars gives captions
// of 275 and resource rows of 225.
int TCustomVakriTuntiTulostaja::Tyyli0() {
  const int n = static_cast<int>(FPalkit.size());
  if (n == 0) return Tyyli5();
  const int w = FWidth;
  const int c = FHeight * 55 / 100;
  const std::vector<int> otsikot = TuntiJaa(c, n);
  const std::vector<int> resurssit = TuntiJaa(FHeight - c, n);
  std::vector<int> korkeudet;
  for (int k = 0; k < n; ++k) {
    korkeudet.push_back(otsikot[static_cast<size_t>(k)]);
    korkeudet.push_back(resurssit[static_cast<size_t>(k)]);
  }
  AlustaApu({w / 2, w - w / 2}, korkeudet);
  const QString vasen = TuntiVasenKoodit(TuntiTulostusMode);
  const QString oikea = TuntiOikeaKoodit(TuntiTulostusMode);
  int arvo = INT_MAX;
  // The widest texts are carried on from bar to bar, because the two columns are common to all
  // rows.
  int vasenLev = 0;
  int oikeaLev = 0;
  for (int k = 0; k < n; ++k) {
    TPalkki* p = FPalkit[static_cast<size_t>(k)];
    const bool viimeinen = k == n - 1;
    TTulostusCell* ots = SisaltoSolu(2 * k, 0, k == 0 ? 11 : 10);
    ots->SetColspan(2);
    ots->SetText(PalkinOsa(p, QLatin1Char('P')));
    ots->SetBold(LihavoiOtsikot());
    ots->SetHorizAlign(haCenter);
    ots->SetVertAlign(vaBottom);

    TTulostusCell* v = SisaltoSolu(2 * k + 1, 0, viimeinen ? 12 : 8);
    v->SetText(KokoaTeksti(vasen, p, QStringLiteral("  ")));
    v->Font()->SetSize(std::min(v->Font()->Size(), 8));
    v->SetBold(false);
    v->SetHorizAlign(haCenter);
    v->SetVertAlign(vaTop);
    vasenLev = std::max(vasenLev, v->Text().isEmpty() ? 0 : TekstinLeveys(v));

    TTulostusCell* o = SisaltoSolu(2 * k + 1, 1, viimeinen ? 6 : 2);
    o->SetText(KokoaTeksti(oikea, p, TuntiCrLf));
    o->Font()->SetSize(std::min(o->Font()->Size(), 8));
    o->SetBold(false);
    o->SetHorizAlign(haCenter);
    o->SetVertAlign(vaTop);
    oikeaLev = std::max(oikeaLev, o->Text().isEmpty() ? 0 : TekstinLeveys(o));

    // With no resource text so far, the caption takes over the row below it except for one unit:
    // 275 and 225 become 499 and 1. The row remains, so the row numbers of the following bars
    // still hold.
    if (vasenLev == 0 && oikeaLev == 0) {
      TTulostusRow* resRivi = ApuGrid->RowItem(2 * k + 1);
      TTulostusRow* otsRivi = ApuGrid->RowItem(2 * k);
      otsRivi->SetHeight(otsRivi->Height() + resRivi->Height() - 1);
      resRivi->SetHeight(1);
      ots->SetVertAlign(vaCenter);
      arvo = std::min(arvo, SkaalaaFontti(ots, true));
      if (arvo <= FRaja) return arvo;
      continue;
    }
    int vl = vasenLev;
    int ol = oikeaLev;
    // When both texts are under half the width the columns are equal. Otherwise the share follows
    // the widths within limits: in a box of 4000, widths 3000 and 500 give 86 per cent, held at
    // 70, so the columns are 2800 and 1200. A wide text with an empty neighbour gets 95 per cent.
    if (vl < w / 2 && ol < w / 2) vl = ol = w / 2;
    int pros;
    if (vl == 0)
      pros = 5;
    else if (ol == 0)
      pros = 95;
    else
      pros = std::clamp(TuntiPyorista(static_cast<double>(vl) / (vl + ol) * 100.0), 30, 70);
    const int c0 = TuntiPyorista(static_cast<double>(pros) * w / 100.0);
    ApuGrid->SetColWidth(0, c0);
    ApuGrid->SetColWidth(1, w - c0);
    // The caption spans both columns, so the split does not change its
    // fit: the resources, whose texts recur from lesson to lesson, are
    // fitted first and more often end a style that cannot win.
    arvo = std::min(arvo, SkaalaaFontti(v, true));
    if (arvo <= FRaja) return arvo;
    arvo = std::min(arvo, SkaalaaFontti(o, true));
    if (arvo <= FRaja) return arvo;
    arvo = std::min(arvo, SkaalaaFontti(ots, true));
    if (arvo <= FRaja) return arvo;
  }
  return arvo;
}

// One row with the caption and two resource cells beside it, at about 40, 30 and 30 per cent: 1000
// is divided into 400, 300 and 300. Without any resource text the caption has the whole width.
int TCustomVakriTuntiTulostaja::Tyyli1() {
  const int n = static_cast<int>(FPalkit.size());
  const int w = FWidth;
  const QString t1 = KokoaTeksti(TuntiVasenKoodit(TuntiTulostusMode), nullptr, QStringLiteral("  "));
  const QString t2 = KokoaTeksti(TuntiOikeaKoodit(TuntiTulostusMode), nullptr, QStringLiteral("  "));
  const bool yksi = TuntiTrim(t1 + t2).isEmpty();
  if (yksi)
    AlustaApu({w}, {FHeight});
  else
    AlustaApu({w - 2 * (w * 3 / 10), w * 3 / 10, w * 3 / 10}, {FHeight});
  std::vector<TTulostusCell*> solut;
  TTulostusCell* ots = SisaltoSolu(0, 0, yksi ? 15 : 13);
  ots->SetText(KokoaTeksti(QStringLiteral("P"), nullptr, TuntiCrLf));
  ots->SetBold(LihavoiOtsikot());
  solut.push_back(ots);
  if (!yksi) {
    TTulostusCell* a = SisaltoSolu(0, 1, 5);
    a->SetText(t1);
    solut.push_back(a);
    TTulostusCell* b = SisaltoSolu(0, 2, 7);
    b->SetText(t2);
    solut.push_back(b);
  }
  int pienin = INT_MAX;
  for (TTulostusCell* s : solut) {
    s->SetHorizAlign(haLeft);
    s->SetVertAlign(vaCenter);
    // With several bars each line belongs to one bar, and a wrapped line would push the following
    // ones out of step with the next cell. Wrapping is therefore allowed only for one bar or a
    // single cell.
    pienin = std::min(pienin, SkaalaaTaiRivita(s, yksi || n == 1));
    if (pienin <= FRaja) return pienin;
  }
  // With several bars the same size is needed in all cells to keep their lines level. A single
  // bar's caption may stay at its own larger size.
  for (TTulostusCell* s : solut)
    if (s != ots || n > 1) s->Font()->SetSize(pienin);
  return pienin;
}

// Like style 1, but all resources share one cell: 1000 is divided into 400 for the caption and 600
// for the resources. Here too several bars forbid wrapping and force a common size.
int TCustomVakriTuntiTulostaja::Tyyli2() {
  const int n = static_cast<int>(FPalkit.size());
  const int w = FWidth;
  const int c1 = 2 * (w * 3 / 10);
  AlustaApu({w - c1, c1}, {FHeight});
  TTulostusCell* ots = SisaltoSolu(0, 0, 13);
  ots->SetText(KokoaTeksti(QStringLiteral("P"), nullptr, TuntiCrLf));
  ots->SetBold(LihavoiOtsikot());
  ots->SetHorizAlign(haLeft);
  ots->SetVertAlign(vaCenter);
  // The caption is fitted first, in the same box as in style 1: the
  // resources' cell is built only when the style can still win.
  int pienin = SkaalaaTaiRivita(ots, n == 1);
  if (pienin <= FRaja) return pienin;
  TTulostusCell* res = SisaltoSolu(0, 1, 7);
  res->SetText(KokoaTeksti(TuntiResurssiKoodit(TuntiTulostusMode), nullptr, QStringLiteral("  ")));
  res->SetBold(false);
  res->SetHorizAlign(haLeft);
  res->SetVertAlign(vaCenter);
  pienin = std::min(pienin, SkaalaaTaiRivita(res, n == 1));
  if (pienin <= FRaja) return pienin;
  res->Font()->SetSize(pienin);
  if (n > 1) ots->Font()->SetSize(pienin);
  return pienin;
}

// Spreads many bars over up to eight columns, or column pairs with resources. It starts at the
// default size and goes down one step at a time; a smaller size allows more lines in the height
// and so possibly fewer columns, which is why the layout may have to be rebuilt on the way.
int TCustomVakriTuntiTulostaja::Tyyli37(bool Resurssit) {
  const int n = static_cast<int>(FPalkit.size());
  if (n == 0) return Tyyli1();
  const int w = FWidth;
  const QString resKoodit = TuntiResurssiKoodit(TuntiTulostusMode);
  const int oletus = OletusKoko();
  const bool rivita = !Resurssit || n == 1;
  // The layout depends on the size only through the number of columns:
  // while that stays, the cells of the last round are fitted again at the
  // next size instead of being built anew.
  int laadittuC = 0;
  struct TPaikka {
    TTulostusCell* Solu;
    bool Tyhja;
    int Rivitetty;  // the wrapped fit from the default size, -1 not yet
  };
  std::vector<TPaikka> solut;
  // The height of a bold line at size s.
  TVirtualFont mitta;
  mitta.Assign(*ApuGrid->DefaultFont());
  TVirtualFontStyles lihava = mitta.Style();
  lihava.Include(vfsBold);
  mitta.SetStyle(lihava);
  // The grid's margin is in printer pixels, the cell in hundredths of a millimetre.
  const int reuna = Skaalaaja()->VPrinter()->ConvertPrtPix2mm(ApuGrid->VertMargin());
  int s = oletus;
  for (;;) {
    mitta.SetSize(s);
    const int rivi = std::max(1, TekstinKorkeus(&mitta));
    // Lines that fit the height, then the columns needed for the bars, rounded up: five bars at
    // two lines each need three columns.
    const int l = std::max(1, (FHeight - 2 * reuna) / rivi);
    const int c = std::clamp(n / l + (n % l ? 1 : 0), 1, 8);
    if (c != laadittuC) {
      laadittuC = c;
      const int g = Resurssit ? 2 * c : c;
      std::vector<QString> paikat(static_cast<size_t>(g));
      int k = 0;
      // Deals the texts out across the columns and then on to the next line, so with three columns
      // the fourth bar lands below the first.
      auto jaa = [&](const QString& t) {
        QString& p = paikat[static_cast<size_t>(k)];
        if (!p.isEmpty()) p += TuntiCrLf;
        p += t;
        k = (k + 1) % g;
      };
      for (TPalkki* p : FPalkit) {
        jaa(PalkinOsa(p, QLatin1Char('P')));
        if (Resurssit) jaa(TuntiTrim(KokoaTeksti(resKoodit, p, QStringLiteral("  "))));
      }
      // The last line may not reach the last column. The remaining cells get a blank line, since
      // the texts are centred vertically and a cell with fewer lines would slip out of step: five
      // bars in three columns leave one cell to fill.
      if (k > 0)
        for (int i = k; i < g; ++i) paikat[static_cast<size_t>(i)] += TuntiCrLf;
      const int pari = w / c;
      const int resLev = 2 * (pari * 3 / 10);
      std::vector<int> leveydet;
      for (int i = 0; i < c; ++i) {
        if (Resurssit) {
          leveydet.push_back(pari - resLev);
          leveydet.push_back(resLev);
        } else {
          leveydet.push_back(pari);
        }
      }
      // The last column takes what the rounding left, so the widths add up to the box: 1000 in
      // three columns gives 333, 333 and 334.
      int summa = 0;
      for (size_t i = 0; i + 1 < leveydet.size(); ++i) summa += leveydet[i];
      leveydet.back() = w - summa;
      if (Resurssit)
        for (int i = 0; i + 1 < g; i += 2)
          if (TuntiTrim(paikat[static_cast<size_t>(i + 1)]).isEmpty()) {
            leveydet[static_cast<size_t>(i)] += leveydet[static_cast<size_t>(i + 1)] - 50;
            leveydet[static_cast<size_t>(i + 1)] = 50;
          }
      AlustaApu(leveydet, {FHeight});
      solut.clear();
      for (int i = 0; i < g; ++i) {
        const uint8_t reunat = g == 1 ? 15 : i == 0 ? 13 : i == g - 1 ? 7 : 5;
        TTulostusCell* solu = SisaltoSolu(0, i, reunat);
        solu->SetHorizAlign(haLeft);
        solu->SetVertAlign(vaCenter);
        const bool otsikko = !Resurssit || i % 2 == 0;
        solu->SetBold(otsikko && LihavoiOtsikot());
        solu->SetText(paikat[static_cast<size_t>(i)]);
        solut.push_back({solu, TuntiTrim(solu->Text()).isEmpty(), -1});
      }
    }
    // The cells may come from the previous round, and their fits have changed the fonts, so each
    // starts again from the size now being tried.
    for (TPaikka& p : solut) p.Solu->Font()->SetSize(s);
    // A cell ends below S when its text does not fit at S, unless the
    // wrapped fit from the default size takes over.
    bool pieneni = false;
    for (TPaikka& p : solut) {
      if (p.Tyhja) continue;
      int koko = s;
      if (rivita && (s < oletus || !MahtuuKoossaan(p.Solu, false))) {
        // The wrapped fit always starts from the default size, so its result stays valid for as
        // long as the cells do and is computed once for each layout.
        if (p.Rivitetty < 0) {
          p.Solu->Font()->SetSize(oletus);
          p.Rivitetty = SkaalaaFontti(p.Solu, true);
        }
        p.Solu->Font()->SetSize(p.Rivitetty);
        koko = p.Rivitetty;
        // With one bar the layout never changes with the size, and below
        // the default size this cell keeps its wrapped fit: every size
        // down to FRaja would be given up in turn.
        if (n == 1 && FRaja != INT_MIN && koko <= FRaja && s > FRaja) return FRaja;
      } else if (!MahtuuKoossaan(p.Solu, false)) {
        koko = s - 1;
      }
      if (koko < s) {
        pieneni = true;
        // The next size lays the cells out again.
        if (s > 1) break;
      }
    }
    // One cell that ended below s makes the whole layout try the next size. At or below FRaja the
    // style cannot win any more; at size 1 there is nothing smaller, and the layout is accepted as
    // it is.
    if (pieneni && s > 1) {
      --s;
      if (s <= FRaja) return s;
      continue;
    }
    // The layout without resources is valued at 4 at most, however large its text, so a style that
    // shows the resources at 5 goes before it. The cells themselves keep size s.
    return Resurssit ? s : std::min(s, 4);
  }
}

// Stacks the bars, each with a caption above its resources in one column. The leftover units of
// the height go to the first bars: 1000 for three bars gives 334, 333 and 333.
int TCustomVakriTuntiTulostaja::Tyyli4() {
  const int n = static_cast<int>(FPalkit.size());
  if (n == 0) return Tyyli5();
  const int w = FWidth;
  const int slotti = FHeight / n;
  const int jaannos = FHeight % n;
  std::vector<int> korkeudet(static_cast<size_t>(2 * n), 0);
  for (int i = 0; i < n; ++i) korkeudet[static_cast<size_t>(2 * i + 1)] = slotti;
  AlustaApu({w}, korkeudet);
  const QString resKoodit = TuntiResurssiKoodit(TuntiTulostusMode);
  int arvo = INT_MAX;
  for (int i = 0; i < n; ++i) {
    TPalkki* p = FPalkit[static_cast<size_t>(i)];
    const int s = slotti + (i < jaannos ? 1 : 0);
    TTulostusCell* ots = SisaltoSolu(2 * i, 0, i == 0 ? 11 : 10);
    ots->SetText(PalkinOsa(p, QLatin1Char('P')));
    ots->SetBold(LihavoiOtsikot());
    ots->SetHorizAlign(haCenter);
    ots->SetVertAlign(vaCenter);
    int r = 0;
    SolunRivit(ots, r);
    // The caption row is made to fit its lines, each with 200 units of extra room. In a slot of
    // 2000, one line of 400 takes 600 and leaves 1400. If less would be left than the caption
    // takes, the slot is halved instead, which also keeps the resource height from going negative.
    int otsKork = r * (TekstinKorkeus(ots) + 200);
    int resKork = s - otsKork;
    if (resKork < otsKork) {
      otsKork = s / 2;
      resKork = s - otsKork;
    }
    ApuGrid->RowItem(2 * i)->SetHeight(otsKork);
    ApuGrid->RowItem(2 * i + 1)->SetHeight(resKork);
    TTulostusCell* res = SisaltoSolu(2 * i + 1, 0, i == n - 1 ? 14 : 10);
    res->SetText(KokoaTeksti(resKoodit, p, TuntiCrLf));
    res->Font()->SetSize(std::min(res->Font()->Size(), 8));
    res->SetBold(false);
    res->SetHorizAlign(haCenter);
    res->SetVertAlign(vaTop);
    // Both rows have their heights: the resources go first, as in Tyyli0.
    arvo = std::min(arvo, SkaalaaFontti(res, true));
    if (arvo <= FRaja) return arvo;
    arvo = std::min(arvo, SkaalaaFontti(ots, true));
    if (arvo <= FRaja) return arvo;
  }
  return arvo;
}

// Puts everything in one centred cell: the captions on the first line and then a line for each
// resource kind, with the bars' texts separated by slashes.
int TCustomVakriTuntiTulostaja::Tyyli5() {
  AlustaApu({FWidth}, {FHeight});
  TTulostusCell* solu = SisaltoSolu(0, 0, 15);
  solu->SetHorizAlign(haCenter);
  solu->SetVertAlign(vaCenter);
  bool monirivi = true;
  if (FPalkit.empty()) {
    solu->SetText(TuntiTrimOikea(FSijOlio->Text));
  } else {
    QStringList rivit;
    QString otsikot;
    for (size_t i = 0; i < FPalkit.size(); ++i)
      otsikot += (i > 0 ? QStringLiteral("/") : QString()) + PalkinOsa(FPalkit[i], QLatin1Char('P'));
    rivit << otsikot;
    auto lisaa = [&](const QString& Koodi, bool Ehto) {
      if (!Ehto) return;
      QString r;
      int erottimia = 0;
      for (size_t i = 0; i < FPalkit.size(); ++i) {
        if (i > 0) {
          r += QLatin1Char('/');
          ++erottimia;
        }
        r += KokoaTeksti(Koodi, FPalkit[i], QString());
      }
      // A line with nothing but separators is dropped: two bars without rooms give "/", which is
      // no longer than its one separator. "A1/" is kept, and shows which of the bars has the room.
      if (r.size() > erottimia) rivit << r;
    };
    lisaa(QStringLiteral("O"), TulostaOpe());
    lisaa(QStringLiteral("H"), TulostaHne);
    lisaa(QStringLiteral("M"), TulostaMuu);
    lisaa(QStringLiteral("E"), TulostaHlo);
    if (TuntiTulostusMode != tmAineOpeHne && !FSijOlio->Lk.isEmpty() && TulostaLk()) rivit << FSijOlio->Lk;
    solu->SetText(TuntiTrim(rivit.join(TuntiCrLf)));
    // Only a cell with one line may wrap; with several, each line must stay whole so that it can
    // be told which kind of resource it shows.
    monirivi = rivit.size() == 1;
  }
  return SkaalaaFontti(solu, monirivi);
}

int TCustomVakriTuntiTulostaja::Tyyli6() {
  AlustaApu({FWidth}, {FHeight});
  TTulostusCell* solu = SisaltoSolu(0, 0, 15);
  solu->SetHorizAlign(haCenter);
  solu->SetVertAlign(vaCenter);
  QString t;
  if (TuntiTulostusMode == tmAineOpeHne) {
    t = KokoaTeksti(QStringLiteral("POHEM"), nullptr, QStringLiteral("  "));
  } else {
    t = KokoaTeksti(QStringLiteral("P"), nullptr, TuntiCrLf);
    if (!FSijOlio->Lk.isEmpty() && TulostaLk()) t += TuntiCrLf + FSijOlio->Lk;
  }
  solu->SetText(t);
  // The unwrapped fit starts from the wrapped one's size and never grows:
  // when no size up to the cell's own fits unwrapped, neither fit counts.
  if (EiYliRajan(solu, false)) return FRaja;
  const int rivitetty = SkaalaaFontti(solu, true);
  if (rivitetty <= FRaja) return rivitetty;
  // The font is now at the wrapped size, and this search goes down from there until the lines fit
  // without wrapping: 10 may become 8 in the first fit and 6 in this one.
  return SkaalaaFontti(solu, false);
}

// Shows the item's bare text. A whole number is centred and kept on one line; other text is set to
// the left and may wrap.
int TCustomVakriTuntiTulostaja::Tyyli8() {
  AlustaApu({FWidth}, {FHeight});
  TTulostusCell* solu = SisaltoSolu(0, 0, 15);
  solu->SetVertAlign(vaCenter);
  solu->SetText(FSijOlio->Text);
  bool luku = false;
  FSijOlio->Text.trimmed().toInt(&luku);
  solu->SetHorizAlign(luku ? haCenter : haLeft);
  return SkaalaaFontti(solu, !luku);
}

int TCustomVakriTuntiTulostaja::TyhjaLaatikko() {
  AlustaApu({FWidth}, {FHeight});
  SisaltoSolu(0, 0, 15);
  // Reporting MinFontKoko makes the empty box an acceptable result to the caller, although it
  // holds no text that could be measured.
  return MinFontKoko;
}

int TCustomVakriTuntiTulostaja::LadoSolu() {
  // The plain printer has just this one style. An override must likewise leave the finished layout
  // in ApuGrid and record the style in FValittuTyyli.
  FValittuTyyli = 6;
  return Tyyli6();
}

// ---------------------------------------------------------------------------
// One item

void TCustomVakriTuntiTulostaja::TulostaSijoitus(TTulSijOlio* SijOlio, TVakriBaseClass* Kohde) {
  // The heights are cleared before any return, so after an item that prints nothing they do not
  // still describe the previous one. The mark on the item makes a second call for it do nothing.
  FHeaderKork = 0;
  FFooterKork = 0;
  if (SijOlio->Tulostettu) return;
  SijOlio->Tulostettu = true;
  const int w = SijOlio->X2 - SijOlio->X1;
  const int h = SijOlio->Y2 - SijOlio->Y1;
  FTulostaJaksoTaiKoulu = TulostaJaksoTaiKouluNimi && !SijOlio->JaksoTaiKoulu.isEmpty();
  FKohde = Kohde;
  FSijOlio = SijOlio;
  // A box no wider than 300 or no higher than 200 gets no texts, header or footer, just a coloured
  // empty box.
  const bool iso = w > 300 && h > 200;
  const int osia = TulostaOppilaat && (TulostaKlo || FTulostaJaksoTaiKoulu) ? 4 : 3;
  int header = 0;
  // The header has its fixed height when more than that remains below it, otherwise a share of the
  // item. With a row height of 300, an item of 1000 gets 300, while one of 500 gets 166, or 125 if
  // there is a footer as well.
  if (iso && (FTulostaJaksoTaiKoulu || TulostaKlo)) header = h - FHeaderRowHeight > FHeaderRowHeight ? FHeaderRowHeight : h / osia;
  int footer = 0;
  if (iso && TulostaOppilaat) footer = TulostaOppNimet ? h / osia : FHeaderRowHeight;
  FLeft = StartX + SijOlio->X1;
  FTop = StartY + SijOlio->Y1 + header;
  FWidth = w;
  // The body is what the header and footer leave: 1000 with a header of 300 and a name footer of a
  // quarter, 250, leaves 450 for the styles.
  FHeight = h - header - footer;
  // Every layout sets the grid up for itself (AlustaApu).
  FPalkit.clear();
  if (iso) {
    KeraaPalkit();
    FKootut.clear();
    FOsat.clear();
    // Texts are remembered only during the layout, when the item and its bars stay the same. The
    // flag is also taken down when the layout throws, so that later calls do not read texts of an
    // unfinished item.
    FMuistaKootut = true;
    try {
      LadoSolu();
    } catch (...) {
      FMuistaKootut = false;
      throw;
    }
    FMuistaKootut = false;
    FKootut.clear();
    FOsat.clear();
  } else {
    TPalkkiKetju* k = SijOlio->Ketju.get();
    // A small item without a chain, or with another school's chain, leaves no box at all, though
    // it has already been marked as printed.
    if (!k || k->IsToisenKoulunKetju()) return;
    KeraaPalkit();
    FValittuTyyli = -1;
    TyhjaLaatikko();
  }
  // Copied before the header and footer are made: both prepare the same ApuGrid anew and move
  // FLeft, FTop and the sizes to their own strip.
  KopioiApuGrid();
  if (!iso) return;
  FHeaderKork = header;
  FFooterKork = footer;
  if ((TulostaKlo || FTulostaJaksoTaiKoulu) && header > 0) TulostaSijoituksenHeader(SijOlio, header);
  if (TulostaOppilaat) TulostaSijoituksenFooter(SijOlio, footer);
}

void TCustomVakriTuntiTulostaja::TulostaSijoituksenHeader(TTulSijOlio* SijOlio, int CapHeight) {
  if (CapHeight == 0 || !(TulostaKlo || FTulostaJaksoTaiKoulu)) return;
  FLeft = StartX + SijOlio->X1;
  FTop = StartY + SijOlio->Y1;
  FWidth = SijOlio->X2 - SijOlio->X1;
  FHeight = CapHeight;
  const QString aika = MinutesToText(SijOlio->Alkaa, QStringLiteral(":"), true) + QLatin1Char('-') +
                       MinutesToText(SijOlio->Loppuu, QStringLiteral(":"), true);
  const QString jakso = SijOlio->JaksoTaiKoulu;
  const bool molemmat = TulostaKlo && FTulostaJaksoTaiKoulu;
  std::vector<int> leveydet;
  int jaksoLev = FWidth;
  if (molemmat) {
    TVirtualPrinter* p = Skaalaaja()->VPrinter();
    TVirtualFont f;
    f.Assign(*ApuGrid->DefaultFont());
    f.SetSize(7);
    p->UseFont(&f, 7);
    const int kaikki = p->TextWidth(aika + jakso);
    // The width is divided in proportion to the texts as measured at size 7: in 3000 units, a name
    // of 200 in a total of 600 gets 1000 and the time gets 2000. If nothing can be measured, each
    // gets half.
    jaksoLev = kaikki > 0 ? TuntiPyorista(static_cast<double>(FWidth) * p->TextWidth(jakso) / kaikki) : FWidth / 2;
    leveydet = {jaksoLev, FWidth - jaksoLev};
  } else {
    leveydet = {FWidth};
  }
  AlustaApu(leveydet, {CapHeight});
  std::vector<TTulostusCell*> solut;
  int sarake = 0;
  if (FTulostaJaksoTaiKoulu) {
    TTulostusCell* c = ApuGrid->CreateCell(0, sarake++, 0);
    c->SetText(jakso);
    c->SetHorizAlign(haLeft);
    c->SetBorderBits(molemmat ? 9 : 11);
    solut.push_back(c);
  }
  if (TulostaKlo) {
    TTulostusCell* c = ApuGrid->CreateCell(0, sarake, 0);
    c->SetText(aika);
    c->SetHorizAlign(haRight);
    c->SetBorderBits(molemmat ? 3 : 11);
    solut.push_back(c);
  }
  // The header takes the background found for the item's bars, so it has to be drawn after
  // KeraaPalkit has run for the same item.
  for (TTulostusCell* c : solut) {
    c->SetVertAlign(vaTop);
    c->Font()->SetSize(7);
    c->SetBackColor(FTaustaVari);
    c->Font()->SetColor(TekstiVariTaustalle(FTaustaVari, clBlack));
    c->SetVertMargin(10);
    c->SetHorizMargin(30);
    SkaalaaFontti(c, false);
  }
  KopioiApuGrid();
}

void TCustomVakriTuntiTulostaja::TulostaSijoituksenFooter(TTulSijOlio* SijOlio, int CapHeight) {
  if (CapHeight == 0 || !TulostaOppilaat) return;
  FLeft = StartX + SijOlio->X1;
  FTop = StartY + SijOlio->Y2 - CapHeight;
  FWidth = SijOlio->X2 - SijOlio->X1;
  FHeight = CapHeight;
  QString nimet;
  int yhteensa = 0;
  const QString erotin = QStringLiteral(", ");
  // Uses the bars collected for the item. A bar with a group counts and names the group's
  // students; one without a group uses the students placed on it as resources. Names are asked for
  // only when the count is above zero.
  for (TPalkki* p : FPalkit) {
    int lkm;
    QString osa;
    if (p->Ryhma()) {
      lkm = p->OppCount(false, true);
      if (lkm > 0) osa = p->OppCaption(p->Ryhma(), erotin);
    } else {
      lkm = p->ResurssitCount(vakrityyppi::Oppilas, nullptr);
      if (lkm > 0) osa = p->ResCaption(vakrityyppi::Oppilas, nullptr, erotin);
    }
    yhteensa += lkm;
    if (!osa.isEmpty()) nimet += (nimet.isEmpty() ? QString() : erotin) + osa;
  }
  AlustaApu({FWidth}, {CapHeight});
  TTulostusCell* c = ApuGrid->CreateCell(0, 0, 0);
  c->SetHorizAlign(haLeft);
  c->SetVertAlign(vaBottom);
  c->Font()->SetSize(7);
  c->SetBorderBits(14);
  c->SetBackColor(FTaustaVari);
  c->Font()->SetColor(TekstiVariTaustalle(FTaustaVari, clBlack));
  c->SetVertMargin(10);
  c->SetHorizMargin(30);
  bool lukuna = !TulostaOppNimet;
  // Names are tried first, with the total after them when it is switched on and above one, as in
  // "A, B (2)". If they would go below size 6, the count alone is shown instead.
  if (TulostaOppNimet) {
    QString t = nimet;
    if (TulostaOppLkm && !nimet.isEmpty() && yhteensa > 1)
      t = Format(QStringLiteral("%s (%d)"), {nimet, yhteensa});
    c->SetText(t);
    if (SkaalaaFontti(c, true) < 6) lukuna = true;
  }
  if (lukuna) {
    // Fitting the names may have reduced the font, so the count starts again from 7. With no
    // students the cell is empty but still drawn, as it closes the item's lower edge.
    c->Font()->SetSize(7);
    c->SetText(yhteensa > 0 ? Format(LocText(2619, QStringLiteral("Opiskelijoita: %d")), {yhteensa}) : QString());
    SkaalaaFontti(c, false);
  }
  KopioiApuGrid();
}

// ---------------------------------------------------------------------------
// Headings and empty stretches

void TCustomVakriTuntiTulostaja::TulostaTuntiOtsikko(int Y1, int Y2, const QString& Alk, const QString& Lop) {
  FLeft = StartX;
  FTop = StartY + Y1;
  FWidth = TulostusLeveys;
  FHeight = Y2 - Y1;
  // There is at least one row, so a heading without times still draws its cell. With both times
  // the second row takes the odd unit: 501 becomes 250 and 251.
  const int rivit = std::max(1, (Alk.isEmpty() ? 0 : 1) + (Lop.isEmpty() ? 0 : 1));
  const int eka = FHeight / rivit;
  AlustaApu({FWidth}, rivit == 1 ? std::vector<int>{FHeight} : std::vector<int>{eka, FHeight - eka});
  auto solu = [&](int Rivi, const QString& Teksti, uint8_t Reunat, TVertAlign Tasaus) {
    TTulostusCell* c = ApuGrid->CreateCell(Rivi, 0, 0);
    c->SetText(Teksti);
    c->SetBorderBits(Reunat);
    c->SetVertAlign(Tasaus);
    c->Font()->SetSize(7);
    c->SetHorizMargin(30);
    // A time that would need a size below 5 is removed, while its cell and edges stay.
    if (!Teksti.isEmpty() && SkaalaaFontti(c, false) < 5) c->SetText(QString());
  };
  if (!Alk.isEmpty())
    solu(0, Alk, 3, vaTop);
  else if (!Lop.isEmpty())
    solu(0, Lop, 6, vaBottom);
  else
    solu(0, QString(), 2, vaTop);
  if (rivit == 2) solu(1, Lop, 6, vaBottom);
  KopioiApuGrid();
}

void TCustomVakriTuntiTulostaja::TulostaTuntiNumeroOtsikko(int Y1, int Y2, const QString& Txt) {
  FLeft = StartX;
  FTop = StartY + Y1;
  FWidth = TulostusLeveys;
  FHeight = Y2 - Y1;
  AlustaApu({FWidth}, {FHeight});
  TuntiNumeroSolu(0, Txt);
  KopioiApuGrid();
}

void TCustomVakriTuntiTulostaja::TuntiNumeroSolu(int Rivi, const QString& Txt) {
  TTulostusCell* c = ApuGrid->CreateCell(Rivi, 0, 0);
  c->SetText(Txt);
  c->Font()->SetSize(9);
  c->SetBorderBits(3);
  c->SetHorizAlign(haCenter);
  c->SetVertAlign(vaCenter);
  SkaalaaFontti(c, false);
}

void TCustomVakriTuntiTulostaja::TulostaTuntiNumeroOtsikot(const std::vector<TTuntiNumero>& Numerot) {
  // One common grid requires headings of positive height, in order and without overlap, because
  // its rows can only follow each other downwards. In other cases, and for a single heading, each
  // is drawn as its own grid.
  bool alekkain = Numerot.size() > 1;
  for (size_t i = 0; i < Numerot.size() && alekkain; ++i)
    alekkain = Numerot[i].Y2 > Numerot[i].Y1 && (i == 0 || Numerot[i].Y1 >= Numerot[i - 1].Y2);
  if (!alekkain) {
    for (const TTuntiNumero& n : Numerot) TulostaTuntiNumeroOtsikko(n.Y1, n.Y2, n.Teksti);
    return;
  }
  // One grid for the day's headings, as for its empty stretches; a break
  // between two lessons is a row without a cell.
  FLeft = StartX;
  FTop = StartY + Numerot.front().Y1;
  FWidth = TulostusLeveys;
  FHeight = Numerot.back().Y2 - Numerot.front().Y1;
  FApuLeveydet.assign(1, FWidth);
  FApuKorkeudet.clear();
  FApuRivit.clear();
  // Two lessons at 0 to 45 and 60 to 105 give rows of 45, 15 and 45; FApuRivit then holds 0 and 2,
  // the rows that get a number.
  int loppu = Numerot.front().Y1;
  for (const TTuntiNumero& n : Numerot) {
    if (n.Y1 > loppu) FApuKorkeudet.push_back(n.Y1 - loppu);
    FApuRivit.push_back(static_cast<int>(FApuKorkeudet.size()));
    FApuKorkeudet.push_back(n.Y2 - n.Y1);
    loppu = n.Y2;
  }
  AlustaApu(FApuLeveydet, FApuKorkeudet);
  for (size_t i = 0; i < Numerot.size(); ++i) TuntiNumeroSolu(FApuRivit[i], Numerot[i].Teksti);
  KopioiApuGrid();
}

// Replaces whatever ApuGrid held with one cell of the given size. The returned cell belongs to the
// grid and is valid until the next layout is prepared.
TTulostusCell* TCustomVakriTuntiTulostaja::ApuSolu(int Leveys, int Korkeus) {
  FWidth = Leveys;
  FHeight = Korkeus;
  AlustaApu({Leveys}, {Korkeus});
  return ApuGrid->CreateCell(0, 0, 0);
}

void TCustomVakriTuntiTulostaja::TulostaTyhjaa(int Y1, int Y2, int TyhjaType) { TulostaTyhjat({{Y1, Y2, TyhjaType}}); }

void TCustomVakriTuntiTulostaja::TulostaTyhjat(const std::vector<TTyhjaVali>& Valit) {
  FLeft = StartX;
  FWidth = TulostusLeveys;
  if (FWidth <= 0) return;
  FApuLeveydet.assign(1, FWidth);
  // Merging a grid into the page costs about the same for one row as for
  // several: the rows of a run of stretches are merged together, each
  // stretch one cell as before.
  size_t i = 0;
  while (i < Valit.size()) {
    if (Valit[i].Y2 <= Valit[i].Y1) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    int loppu = Valit[i].Y2;
    FApuKorkeudet.assign(1, Valit[i].Y2 - Valit[i].Y1);
    // Stretches that touch are gathered into one run: 0 to 10, 10 to 20 and 25 to 30 give a grid
    // with two rows and then a second grid starting at 25. An empty stretch at the joint is passed
    // over without ending the run.
    for (; j < Valit.size() && Valit[j].Y1 == loppu; ++j) {
      if (Valit[j].Y2 <= Valit[j].Y1) continue;
      FApuKorkeudet.push_back(Valit[j].Y2 - Valit[j].Y1);
      loppu = Valit[j].Y2;
    }
    FTop = StartY + Valit[i].Y1;
    FHeight = loppu - Valit[i].Y1;
    AlustaApu(FApuLeveydet, FApuKorkeudet);
    int rivi = 0;
    for (size_t k = i; k < j; ++k) {
      // The same stretches are skipped here as when the heights were collected, which keeps rivi
      // in step with the rows.
      if (Valit[k].Y2 <= Valit[k].Y1) continue;
      TTulostusCell* c = ApuGrid->CreateCell(rivi++, 0, 0);
      c->SetBorderBits(15);
      c->SetBackColor(Valit[k].TyhjaType == -1 ? VakriVarit().clTulostusEiLukkarissaTausta : VakriVarit().clTulostusValituntiTausta);
    }
    KopioiApuGrid();
    i = j;
  }
}

// ---------------------------------------------------------------------------
// Choosing the layout

THybridVakriTuntiTulostaja::THybridVakriTuntiTulostaja() = default;

void THybridVakriTuntiTulostaja::Init() {
  using namespace VakriPrintTunti;
  switch (TulostusMode) {
    case TulNormal:
      FirstStyle = 0, LastStyle = 7;
      break;
    case TulHybrid:
      FirstStyle = LastStyle = 0;
      break;
    case TulPanel:
      FirstStyle = 1, LastStyle = 2;
      break;
    case TulSimple:
      FirstStyle = 5, LastStyle = 6;
      break;
    case TulSimpleHybrid:
      FirstStyle = LastStyle = 4;
      break;
    case TulTarjExtra:
      FirstStyle = LastStyle = 3;
      break;
    case TulTarjSimple:
      FirstStyle = LastStyle = 7;
      break;
    case TulHenkMaara:
      FirstStyle = LastStyle = 8;
      break;
  }
  // Unless the mode is forced, it only chooses where the trying begins, and the styles up to 6
  // follow: TulHybrid tries 0 to 6 and TulTarjExtra 3 to 6. Styles 7 and 8 stay alone, and
  // TulNormal reaches 7 only when forced.
  if (!ForceTulostusMode && FirstStyle < 7) LastStyle = 6;
}

// Tries the styles in order and takes the first that reaches MinFontKoko, even if a later one
// would give a larger text. If none does, the best value wins, and on a tie the earlier style.
int THybridVakriTuntiTulostaja::LadoSolu() {
  int paras = INT_MIN;
  int parasTyyli = FirstStyle;
  // A style that cannot beat the best value so far is not laid out to the
  // end; the one chosen is always laid out whole.
  struct TRajaPois {
    int& Raja;
    // The destructor clears the bound on every way out, including an early return or an exception;
    // a bound left behind would cut short the fitting of headers, footers and headings.
    ~TRajaPois() { Raja = INT_MIN; }
  } rajaPois{FRaja};
  // A best value below 2 gives the empty box, so while no style has
  // reached 2 a style at 1 is as lost as one below it.
  const int pohja = MinFontKoko > 1 ? 1 : INT_MIN;
  for (int s = FirstStyle; s <= LastStyle; ++s) {
    FRaja = std::max(paras, pohja);
    const int arvo = LadoTyyli(s);
    // FRaja stays below MinFontKoko throughout the loop, so a style accepted here was not cut
    // short by it and its layout in the grid is complete.
    if (arvo >= MinFontKoko) {
      FValittuTyyli = s;
      return arvo;
    }
    if (arvo > paras) {
      paras = arvo;
      parasTyyli = s;
    }
  }
  // ApuGrid now holds the last style tried, perhaps half built. The bound is lifted so that the
  // final call fits every cell of the chosen style and sets its fonts.
  FRaja = INT_MIN;
  if (paras < 2) {
    FValittuTyyli = -1;
    return TyhjaLaatikko();
  }
  FValittuTyyli = parasTyyli;
  return LadoTyyli(parasTyyli);
}

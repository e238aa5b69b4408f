/*
 * Prints course trays as a table of bars, either one page per tray or one page per student with
 * that student's choices highlighted. Tulosta runs the dialog, copies its check boxes into members
 * and loops over the pages; RakennaSivu then builds header, footer and main grid before the body
 * is written. The body asks the virtual HaePalkit for the bars, fits the columns to the page and
 * hands each bar to TulostaPalkkiRivi, which asks the virtual colour methods how to paint each
 * piece. The members set for the current page, FTarjotin or FOppilas, steer all of this. Options
 * are saved as characters at fixed positions, so each saving method and its reading counterpart
 * must use the same numbers.
 */
#include "vakri/reports/VakriPrintTarjotin.h"

#include <algorithm>
#include <cmath>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintTaulukko.h"
#include "vakri/views/VakriVarit.h"

// Position counts from 1. A shorter string is first padded with blanks up to Position, so options
// can be written in any order: writing 69 into an empty string gives 68 blanks and the flag.
// Characters already there keep their place.
void KirjoitaOptioLippu(QByteArray& Options, int Position, bool Value) {
  if (Options.size() < Position) Options += QByteArray(Position - Options.size(), ' ');
  Options[Position - 1] = Value ? '1' : '0';
}

void KirjoitaOptioNumero(QByteArray& Options, int Position, int Value) {
  if (Options.size() < Position) Options += QByteArray(Position - Options.size(), ' ');
  Options[Position - 1] = OptioMerkki(Value);
}

// Values are compared as numbers first, so "9" comes before "10". The text order decides only
// between equal values, which keeps such names as "1" and "1.0" in a fixed order.
int VertaaJohtoNumeroita(const QString& A, const QString& B) {
  const double a = StrToFloatOrMaxInt(A), b = StrToFloatOrMaxInt(B);
  if (a != b) return a < b ? -1 : 1;
  return CompareSortKeyFi(A, B);
}

namespace {

// A missing page gives null here, which Rastittu reads as not ticked and Rastita ignores, so
// callers may pass the page on without testing it.
TCheckBox* Ruutu(TTulostusVakriSivu* s, const char* Nimi) { return s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr; }
bool Rastittu(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = Ruutu(s, Nimi);
  return c && c->Checked();
}
void Rastita(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (TCheckBox* c = Ruutu(s, Nimi)) c->SetChecked(Arvo);
}

QString IlmAikaTeksti(TDateTime Aika) {
  QString s = FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), Aika);
  // The whole part of a TDateTime is the day and the fraction the time of day, so a time of
  // exactly midnight prints as the date alone, while a fraction of .5 adds 12:00.
  if (Aika - std::floor(Aika) > 0)
    s += QStringLiteral(" ") + LocText(182, QStringLiteral("klo")) + QStringLiteral(" ") +
         FormatDateTime(QStringLiteral("hh\":\"nn"), Aika);
  return s;
}

// The tray's class pattern: items at commas outside double quotes, a quoted
// item as it stands, an unquoted one without "*" wrapped in "*".
bool LuokkaHakuOsuu(const QString& Haku, const QString& Luokka) {
  // Quotes are kept by the split, because the loop below still needs them to tell an exact item
  // from a loose one.
  const auto osat = SplitQuoted(Haku, false, QLatin1Char(','), QLatin1Char('"'), false);
  for (int i = 0; i < osat->Count(); ++i) {
    QString o = osat->Strings(i).trimmed();
    // A blank item, as in "8A,,9B", must be skipped: wrapped in stars it would become "**" and
    // match every class.
    if (o.isEmpty()) continue;
    // The pattern 9 thus becomes *9* and finds 9 anywhere in the class name, while "9" in quotes
    // goes to the match without added stars.
    if (!StripQuoteChar(o, QLatin1Char('"')) && !o.contains(QLatin1Char('*')))
      o = QStringLiteral("*") + o + QStringLiteral("*");
    if (WildcardMatch(Luokka, o)) return true;
  }
  // An empty pattern ends up here too and matches nothing; OppilaanTarjottimet handles trays
  // without a pattern before calling.
  return false;
}

QString LyhenteetPilkuin(TSafeTList* Lista) {
  QStringList s;
  // A null list gives an empty text. The items are untyped pointers, so the list may hold only
  // TVakriBaseClass objects.
  for (int i = 0; Lista && i < Lista->Count(); ++i) s << static_cast<TVakriBaseClass*>(Lista->Items(i))->LyhCaption();
  return s.join(QStringLiteral(", "));
}

}  // namespace

// ---------------------------------------------------------------------------
// Base

TVakriCustomTarjotinTuloste::TVakriCustomTarjotinTuloste() {
  SetCaption(LocText(28, QStringLiteral("Kurssitarjotin")));
  SetLeftMarg(700);
  SetRightMarg(700);
  SetTulosteTyyppi(ttVakriTarjotin);
}

void TVakriCustomTarjotinTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTuloste::TallennaOptiot(Options);
  // Without the option page the position is left as it was, so a saved choice is not overwritten
  // with a false one.
  if (TTulostusVakriSivu* s = VakriSivu()) KirjoitaOptioLippu(Options, 69, Rastittu(s, "VakriTarjotin_Kaavio"));
}

void TVakriCustomTarjotinTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTuloste::LueOptiot(Options);
  Rastita(VakriSivu(), "VakriTarjotin_Kaavio", LueOptioLippu(Options, 69, false));
}

// The layout code reads only the members filled here, not the page. Without a page they keep their
// previous values.
void TVakriCustomTarjotinTuloste::LueValintaLomake() {
  TVakriCustomTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  FTulostaRyhmaKoot = Rastittu(s, "VakriTarjotin_Ryhmakoot");
  FTulostaOpe = Rastittu(s, "VakriTarjotin_Opettajat");
  FTulostaHne = Rastittu(s, "VakriTarjotin_Huoneet");
  FTulostaNimi = Rastittu(s, "VakriTarjotin_Nimet");
  FTulostaTuntimaarat = Rastittu(s, "VakriTarjotin_Tuntimaarat");
  FTulostaIlmAjat = Rastittu(s, "VakriTarjotin_IlmAjat");
  FTulostaKaavio = Rastittu(s, "VakriTarjotin_Kaavio");
  bool ok = false;
  const int n = s->Edit(QStringLiteral("VakriTarjotin_MinLkm"))->Text().trimmed().toInt(&ok);
  // Text that is not a whole number counts as 0, which the body treats as no minimum.
  FTulostaPalkkejaPerRivi = ok ? n : 0;
}

// The base colours are the fallback: the derived reports return to this background for a bar that
// has no colour of its own or is not the student's.
TColor TVakriCustomTarjotinTuloste::PalkinTaustaVari(TPalkki*) { return SkaalaaVari(clWhite, 97); }

TColor TVakriCustomTarjotinTuloste::PalkinTekstiVari(TPalkki*) { return clBlack; }

void TVakriCustomTarjotinTuloste::RakennaSivu() {
  TTulostusGrid* otsikko = LuoOtsikkoGrid();
  otsikko->SetAutoHeight(true);
  LuoAlatunnisteGrid();
  // The main grid is placed relative to the header, so the header grid is created first.
  TTulostusGrid* g = LuoPaaGrid(TSpecialRules{RelativeFromHeader});
  g->SetMarginFromHeader(200);
  g->SetHorizMargin(30);
  // Detail rows under the captions bring their own height, so the margin is smaller with them than
  // for captions alone.
  g->SetVertMargin(FTulostaOpe || FTulostaHne || FTulostaRyhmaKoot ? 30 : 70);
  TulostaSivunOtsikko();
  // Both calls only add cells to the grid, so they run together with updates held back.
  IlmanPaivityksia([this] {
    TulostaTarjotinRunko();
    TulostaLoppuosa();
  });
}

void TVakriCustomTarjotinTuloste::Tulosta() {
  // A cancelled dialog ends the printing before any member is changed.
  if (!NaytaValintaLomake(false)) return;
  LueValintaLomake();
  // The dialog must be read before this point, since what is collected and how it is laid out
  // depend on the choices made in it.
  LueRastitetut();
  KeraaTulostettavat();
  FTarjotin = nullptr;
  FOppilas = nullptr;
  const bool elossa = SivuSilmukka([this] {
    if (FTulostaOppilaskohtainen) {
      // An object of another type leaves the member null; HaePalkit then returns an empty list and
      // the page gets no bars.
      FOppilas = dynamic_cast<TOppilas*>(TulOlio());
    } else {
      FTarjotin = dynamic_cast<TTarjotin*>(TulOlio());
      if (FTarjotin) SetJakso(FTarjotin->Jakso());
    }
    RakennaSivu();
    if (Taulu()) Taulu()->SetKetjuIdx(Taulu()->KetjuIdx() + 1);
    TulostaSivu(ViimeinenSivu());
  });
  // Nothing may be done with the report when the loop returns false, so the notice about empty
  // pages is tied to its result.
  if (elossa) IlmoitaTyhjatSivut();
}

void TVakriCustomTarjotinTuloste::TulostaTarjotinRunko() {
  TTulostusGrid* g = MainGrid();
  TVirtualPrinter* vp = VPrinter();
  if (!g || !vp || !Koulu()) return;
  std::unique_ptr<TSafeTList> palkit = HaePalkit();
  if (!palkit) return;
  // Works on a copy, since the limit is adjusted for this page while the dialog's value must hold
  // for the next one.
  int minimi = FTulostaPalkkejaPerRivi;
  int n = 1;
  int w = 1000;
  TVirtualFont fontti;
  fontti.Assign(*g->DefaultFont());
  // The captions are printed in bold, so they are measured in bold; the normal weight would give
  // columns that are too narrow. The font must be in use before the first measurement.
  fontti.SetStyle(TVirtualFontStyles{vfsBold});
  vp->UseFont(&fontti, fontti.Size());
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    // n becomes the longest chain of any bar and w the width of the widest caption with 500 to
    // spare, at least 1000. Bars skipped later for having no hours are measured as well.
    n = std::max(n, static_cast<int>(p->KetjuPituus()));
    for (TPalkki* q = p->FirstPalkki(); q; q = q->KetjuNext)
      w = std::max(w, vp->MultiLineTextWidthmm(q->SingleCaption()) + 500);
  }
  // No line can hold more pieces than the longest chain has, so a minimum of 10 with chains of at
  // most 6 becomes 6.
  if (minimi > n) minimi = n;
  // Before the dialog has been read the page is the printer's.
  const int leveys = PaperWidth() > 0 ? PaperWidth() : vp->PageWidthmm();
  const int korkeus = PaperHeight() > 0 ? PaperHeight() : vp->PageHeightmm();
  // The width left for the pieces once the margins and the 800 wide number column are taken off.
  const int a = leveys - g->Left() - RightMarg() - 800;
  g->SetColCount(2 * n + 1);
  g->SetHeight(korkeus - g->Top());
  g->SetAutoWidth(false);
  for (int c = 0; c < g->ColCount(); ++c) g->Column(c)->SetAutoWidth(false);
  g->SetColWidth(0, 800);
  int c = a / n;
  bool minimiPysaytti = false;
  // Drops one piece per line until the widest caption fits. With a = 17000, w = 3000 and n = 8 the
  // width grows 2125, 2428, 2833, 3400 and the loop ends at n = 5. With a minimum of 7 it stops at
  // n = 7 and keeps 2428, narrower than the caption. One piece per line is the lower limit in any
  // case.
  while (c < w) {
    if (minimi > 0 && minimi >= n) {
      minimiPysaytti = true;
      break;
    }
    n = std::max(1, n - 1);
    c = a / n;
    if (n == 1) break;
  }
  // The minimum stays in force only if it stopped the loop. Otherwise the captions fit, and 0
  // tells TulostaPalkkiRivi to leave row heights and caption fonts alone.
  if (!minimiPysaytti) minimi = 0;
  // Columns much wider than needed shrink to the caption width: w = 3000 with c = 5000 gives 0.6
  // and c becomes 3000, while c = 3400 gives 0.88 and stays.
  if (static_cast<double>(w) / c < 0.8) c = w;
  FMaxPalkkiPaloja = n;
  FMinPalkkiPaloja = minimi;
  // One column for the bar number, two for each piece and one last column for the rest of the page
  // width.
  g->SetColCount(2 * n + 2);
  for (int i = 0; i < n; ++i) {
    g->Column(1 + 2 * i)->SetAutoWidth(false);
    g->Column(2 + 2 * i)->SetAutoWidth(false);
    g->SetColWidth(1 + 2 * i, c * 3 / 4);
    // Taken as the remainder so that rounding loses nothing: c = 3333 splits into 2499 and 834.
    g->SetColWidth(2 + 2 * i, c - c * 3 / 4);
  }
  g->Column(2 * n + 1)->SetAutoWidth(false);

  int rivi = 0;
  // A tray's own page starts with that tray as current and so gets no heading for it. A student's
  // page starts with none, so its first tray is announced like the later ones.
  TTarjotin* nykyinen = FTulostaOppilaskohtainen ? nullptr : FTarjotin;
  TMurtoLuku tunnit = MurtoZero();
  bool uusiRyhma = true;
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    TMurtoLuku vvt = p->TarjotinVvt(false);
    if (!MurtoIsPositive(vvt)) continue;
    if (p->Tarjotin() != nykyinen) {
      if (rivi > 0) LisaaRivi(rivi, 500);
      TTulostusCell* s = g->CreateCell(rivi, 1, 0);
      s->SetText(p->Tarjotin() ? p->Tarjotin()->Caption() : QString());
      s->Font()->SetSize(s->Font()->Size() + 2);
      s->SetBold(true);
      s->SetColspan(2 * n);
      s->SetSuggestPageBreak(true);
      ++rivi;
      nykyinen = p->Tarjotin();
      // Forgetting the hours makes the new tray print its hours heading even when its first bar
      // has the same hours as the previous tray's last one.
      tunnit = MurtoZero();
      uusiRyhma = true;
    }
    // A heading is written at each change of hours, not once per value, so bars with equal hours
    // must follow one another. HaePalkit therefore leaves the fetched order alone when these
    // headings are on.
    if (FTulostaTuntimaarat && !MurtoEquals(vvt, tunnit)) {
      LisaaRivi(rivi, 100);
      QString maara;
      if (p->IsLahiopetus())
        maara = MurtoToStr(p->Opintoviikot()) +
                QStringLiteral(" (%1%2)").arg(MurtoToStr(vvt), LocText(108, QStringLiteral(" h")));
      else
        maara = MurtoToStr(MurtoDiv(vvt, Koulu()->JaksotusKerroin()));
      TTulostusCell* s = g->CreateCell(rivi, 1, 0);
      s->SetText(LocText(214, QStringLiteral("Tuntimäärä")) + QStringLiteral(": ") + maara);
      s->SetBold(true);
      s->SetColspan(2 * n);
      // Positive hours mean that this tray already has an hours heading. The first one gets no
      // break suggestion, so it is not parted from the tray heading just above it.
      if (MurtoIsPositive(tunnit)) s->SetSuggestPageBreak(true);
      ++rivi;
      tunnit = vvt;
      uusiRyhma = true;
    }
    // The small gap comes once after headings and before the very first bar, not between bars of
    // the same group.
    if (uusiRyhma) LisaaRivi(rivi, 50);
    uusiRyhma = false;
    TulostaPalkkiRivi(p, rivi, c);
    LisaaRivi(rivi, 250);
  }
  g->SetColWidth(2 * n + 1, a - (c * n + 800));
}

// Rivi is the bar's first row on entry and the row to continue from on return. An example with
// details, a tray name and two lines of pieces from row 10: r is 4, the name is in row 10, the
// pieces in rows 11-13 and 15-17, the number cell spans the 8 rows 10-17 and Rivi returns as 19.
void TVakriCustomTarjotinTuloste::TulostaPalkkiRivi(TPalkki* Palkki, int& Rivi, int) {
  TTulostusGrid* g = MainGrid();
  const int n = std::max(1, FMaxPalkkiPaloja);
  const bool tiedot = FTulostaOpe || FTulostaHne || FTulostaRyhmaKoot;
  // A piece takes a caption row and two detail rows, or the caption row alone. The two detail rows
  // are reserved even when only one kind of detail is printed.
  int r = tiedot ? 3 : 1;
  TTulostusSkaalaaja skaalaaja;
  skaalaaja.SetTulostusTaulu(Taulu());

  TTulostusCell* johto = g->CreateCell(Rivi, 0, 0);
  johto->SetText(Palkki->JohtoNumero());
  johto->SetHorizAlign(haCenter);
  johto->SetVertAlign(vaCenter);
  johto->SetBorderBits(15);
  johto->SetVertMargin(50);
  TColor tausta = ColorToRGB(VakriVarit().clTulostusOtsikkoTausta);
  // On a student's page the number cell is toned differently when the student is not found in the
  // bar, so the bars without a choice stand out.
  if (FTulostaOppilaskohtainen && FOppilas && !Palkki->OppilasExists(FOppilas, true, thVakriUser, true))
    tausta = SkaalaaVari(clWhite, 93);
  johto->SetBackColor(tausta);
  // The heading background comes from the user's colours, so the text colour is chosen to suit it.
  johto->Font()->SetColor(TekstiVariTaustalle(tausta, clBlack));
  int eka = Rivi;
  if (FTulostaNimi && !Palkki->TarjotinNimi().isEmpty()) {
    ++r;
    TTulostusCell* s = g->CreateCell(Rivi, 1, 0);
    s->SetText(QStringLiteral(" ") + Palkki->TarjotinNimi());
    s->SetColspan(100);
    eka = Rivi + 1;
  }
  int span = r;
  int rivi = eka;
  int sarake = 1;
  int paloja = 0;
  // The line is changed only when another piece follows, so a chain that exactly fills a line
  // leaves no empty line after it.
  for (TPalkki* q = Palkki->FirstPalkki(); q; q = q->KetjuNext) {
    // Every line of the bar takes R rows, the tray name's row included.
    if (paloja == n) {
      rivi += r;
      span += r;
      sarake = 1;
      paloja = 0;
    }
    const TColor bg = PalkinTaustaVari(q);
    const TColor fg = PalkinTekstiVari(q);
    // Stays 0 when sizes are not wanted or the piece has no group; the size cell is then drawn
    // without text.
    const int koko = FTulostaRyhmaKoot && q->Ryhma() ? q->Ryhma()->OppCount(false) : 0;
    auto varita = [&](TTulostusCell* s) {
      s->SetBackColor(bg);
      s->Font()->SetColor(fg);
    };
    TTulostusCell* cap = g->CreateCell(rivi, sarake, 0);
    cap->SetText(q->SingleCaption());
    cap->SetBold(true);
    cap->SetHorizAlign(haCenter);
    cap->SetVertAlign(vaCenter);
    cap->SetColspan(2);
    // With details the caption leaves out border bit 4, which the lowest detail cells set instead,
    // so caption and details share one frame.
    cap->SetBorderBits(tiedot ? 1 | 2 | 8 : 15);
    varita(cap);
    // The minimum forced columns narrower than the widest caption. The row height is therefore
    // fixed and the font scaled to the cell, as growing rows would undo the compact layout.
    if (FMinPalkkiPaloja > 0) {
      TTulostusRow* row = g->FindRow(rivi);
      row->SetAutoHeight(false);
      row->SetHeight(tiedot ? 350 : 400);
      skaalaaja.SkaalaaSoluFont(cap, false, 0);
    }
    if (tiedot) {
      const int pienempi = g->DefaultFont()->Size() - 1;
      // Writes one detail cell below the caption. Its total height is 300 whether it covers one
      // row of 300 or two of 150, so a single kind of detail fills the space of both reserved
      // rows.
      auto tietoSolu = [&](int R, const QString& Teksti, uint8_t Reunat, int Rivit) {
        TTulostusCell* s = g->CreateCell(R, sarake, 0);
        s->Font()->SetSize(pienempi);
        s->SetText(Teksti);
        s->SetBorderBits(Reunat);
        s->SetVertMargin(5);
        s->SetVertAlign(vaCenter);
        s->SetRowspan(Rivit);
        for (int k = 0; k < Rivit; ++k) {
          TTulostusRow* row = g->FindRow(R + k);
          row->SetAutoHeight(false);
          row->SetHeight(300 / Rivit);
        }
        varita(s);
        skaalaaja.SkaalaaSoluFont(s, pienempi - 2, false);
        return s;
      };
      if (FTulostaOpe) {
        std::unique_ptr<TSafeTList> opet = q->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
        tietoSolu(rivi + 1, QStringLiteral(" ") + LyhenteetPilkuin(opet.get()), FTulostaHne ? 8 : 8 | 4,
                  FTulostaHne ? 1 : 2);
      } else if (!FTulostaHne) {
        // Only group sizes are printed: the empty cell still supplies the left part of the frame
        // and the background.
        tietoSolu(rivi + 1, QString(), 8 | 4, 2);
      }
      if (FTulostaHne) {
        std::unique_ptr<TSafeTList> hneet = q->PalkinMuutResurssit(true, vakrityyppi::Huone);
        // Rooms go below the teachers when both are printed, otherwise they take both rows.
        tietoSolu(FTulostaOpe ? rivi + 2 : rivi + 1, QStringLiteral(" ") + LyhenteetPilkuin(hneet.get()), 8 | 4,
                  FTulostaOpe ? 1 : 2);
      }
      // The size cell is made even without a size, because it closes the frame on the right beside
      // the teacher and room cells.
      TTulostusCell* k = g->CreateCell(rivi + 1, sarake + 1, 0);
      k->Font()->SetSize(pienempi);
      k->SetRowspan(2);
      k->SetBorderBits(2 | 4);
      k->SetVertMargin(5);
      k->SetHorizAlign(haRight);
      varita(k);
      if (koko > 0) {
        k->SetText(QString::number(koko) + QStringLiteral(" "));
        skaalaaja.SkaalaaSoluFont(k, false, 0);
      }
    }
    sarake += 2;
    ++paloja;
  }
  g->CreateCell(rivi, sarake, 0)->SetColspan(100);
  // The span is known only after the last piece, so the number cell made first gets it here.
  johto->SetRowspan(span);
  Rivi = rivi + r;
}

// ---------------------------------------------------------------------------
// "Kurssitarjotin"

TVakriTarjotinTuloste::TVakriTarjotinTuloste() { SetTunniste("tarjotin"); }

// Room for the description is added only when a single tray is ticked. TulostaSivunOtsikko prints
// the description on every tray page that has one.
int TVakriTarjotinTuloste::HeaderHeight() {
  int h = TVakriCustomTarjotinTuloste::HeaderHeight();
  if (Rastitetut()->Count() == 1)
    if (auto* t = dynamic_cast<TTarjotin*>(static_cast<TVakriBaseClass*>(Rastitetut()->Items(0)));
        t && !t->Kuvaus().isEmpty())
      h += 300;
  return h;
}

void TVakriTarjotinTuloste::TaytaTulostettavat() {
  if (Koulu()) TaytaValintaLista(Koulu()->Tarjottimet());
}

void TVakriTarjotinTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTarjotinTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // The student report keeps the same check boxes at positions 53-57, so the two reports do not
  // share these choices.
  KirjoitaOptioLippu(Options, 17, Rastittu(s, "VakriTarjotin_Opettajat"));
  KirjoitaOptioLippu(Options, 18, Rastittu(s, "VakriTarjotin_Huoneet"));
  KirjoitaOptioLippu(Options, 19, Rastittu(s, "VakriTarjotin_Ryhmakoot"));
  KirjoitaOptioLippu(Options, 51, Rastittu(s, "VakriTarjotin_Tuntimaarat"));
  KirjoitaOptioLippu(Options, 52, Rastittu(s, "VakriTarjotin_Nimet"));
  KirjoitaOptioLippu(Options, 63, Rastittu(s, "VakriTarjotin_IlmAjat"));
}

void TVakriTarjotinTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTarjotinTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  Rastita(s, "VakriTarjotin_Opettajat", LueOptioLippu(Options, 17, false));
  Rastita(s, "VakriTarjotin_Huoneet", LueOptioLippu(Options, 18, false));
  Rastita(s, "VakriTarjotin_Ryhmakoot", LueOptioLippu(Options, 19, false));
  Rastita(s, "VakriTarjotin_Tuntimaarat", LueOptioLippu(Options, 51, false));
  Rastita(s, "VakriTarjotin_Nimet", LueOptioLippu(Options, 52, false));
  Rastita(s, "VakriTarjotin_IlmAjat", LueOptioLippu(Options, 63, false));
}

void TVakriTarjotinTuloste::TulostaSivunOtsikko() {
  TVakriCustomTarjotinTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g || !FTarjotin) return;
  auto solu = [g](int r, int c) {
    // The base header may already have filled the cell, so an existing one is reused and a new one
    // is made only when needed.
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s : g->CreateCell(r, c, 0);
  };
  // The description goes to row 3, or to row 4 when the registration times have taken row 3.
  int seuraava = 3;
  const TDateTime alkaa = FTarjotin->IlmAlkaa(), loppuu = FTarjotin->IlmLoppuu();
  // Zero stands for a time that is not set; the line is printed when at least one of the two is
  // given, and each sentence only for its own time.
  if (FTulostaIlmAjat && alkaa + loppuu > 0) {
    QString t;
    if (alkaa > 0) t += LocText(2844, QStringLiteral("Ilmoittautuminen alkaa %s.")).replace(QStringLiteral("%s"), IlmAikaTeksti(alkaa));
    if (loppuu > 0) t += LocText(2838, QStringLiteral("Ilmoittautuminen loppuu %s.")).replace(QStringLiteral("%s"), IlmAikaTeksti(loppuu));
    TTulostusCell* s = solu(3, 0);
    s->Font()->SetSize(9);
    s->SetText(t);
    seuraava = 4;
  }
  if (!FTarjotin->Kuvaus().isEmpty()) {
    TTulostusCell* s = solu(seuraava, 0);
    s->Font()->SetSize(9);
    s->SetItalic(true);
    s->SetText(FTarjotin->Kuvaus());
    s->SetColspan(2);
    g->FindRow(seuraava)->SetAutoHeight(true);
  }
}

TColor TVakriTarjotinTuloste::PalkinTaustaVari(TPalkki* Palkki) {
  const TColor perus = TVakriCustomTarjotinTuloste::PalkinTaustaVari(Palkki);
  if (!Palkki) return perus;
  // The placement type decides when both colourings are on, also when it
  // has no colour of its own.
  int32_t v = -1;
  if (FTulostusVarit.Contains(SijVari))
    v = Palkki->GetVari(vakrityyppi::SijoitusTyyppi, nullptr, -1);
  else if (FTulostusVarit.Contains(KurVari))
    v = Palkki->GetVari(vakrityyppi::KurssiTyyppi, nullptr, -1);
  // Both a missing colour, -1, and the value 0 fall back to the default background.
  return v > 0 ? static_cast<TColor>(v) : perus;
}

std::unique_ptr<TSafeTList> TVakriTarjotinTuloste::HaePalkit() {
  if (!FTarjotin || !Koulu()) return std::make_unique<TSafeTList>();
  std::unique_ptr<TSafeTList> l = Koulu()->GetTarjotinPalkit(FTarjotin, MurtoZero());
  // Without hours headings the bars go by number. The stable sort keeps bars with equal numbers in
  // the order they were fetched; only the pointers move, the bars themselves are untouched.
  if (!FTulostaTuntimaarat && l) {
    std::vector<void*> v;
    for (int i = 0; i < l->Count(); ++i) v.push_back(l->Items(i));
    std::stable_sort(v.begin(), v.end(), [this](void* a, void* b) {
      return VertaaNumeroina(static_cast<TPalkki*>(a)->FirstPalkki()->JohtoNumero(),
                             static_cast<TPalkki*>(b)->FirstPalkki()->JohtoNumero()) < 0;
    });
    for (int i = 0; i < l->Count(); ++i) l->SetItems(i, v[static_cast<size_t>(i)]);
  }
  return l;
}

void TVakriTarjotinTuloste::TulostaLoppuosa() {
  if (FTulostaKaavio) TulostaTarjotinKaavio(FTarjotin);
}

// ---------------------------------------------------------------------------
// A student's tray choices

TVakriOppTarjotinTuloste::TVakriOppTarjotinTuloste() {
  SetCaption(LocText(3028, QStringLiteral("Opiskelijan kurssitarjotinvalinnat")));
  SetHeaderHeightValue(2000);
  SetNaytaMyosJaksottamaton(true);
  SetTulosteTyyppi(ttVakriOppTarjotin);
  SetTunniste("opptarjotin");
  // Switches the shared code to students: Tulosta then sets FOppilas instead of FTarjotin, and the
  // body writes a heading for each tray.
  FTulostaOppilaskohtainen = true;
  SetTulArkistoEnabled(true);
  SetTulostaTyhjatSivut(false);
}

void TVakriOppTarjotinTuloste::TaytaTulostettavat() { TaytaLuokatJaOppilaat(); }

void TVakriOppTarjotinTuloste::KeraaTulostettavat() { KeraaOppilaatLuokista(); }

void TVakriOppTarjotinTuloste::LueValintaLomake() {
  TVakriCustomTarjotinTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  const int i = s->Combo(QStringLiteral("VakriTarjotin_TulPalkit"))->ItemIndex();
  // The index is checked before it is narrowed to eight bits, where 256 would turn into 0. A list
  // without a selection, index -1, is refused as well.
  if (i < 0 || i >= 256) throw ERangeError(QStringLiteral("VakriTarjotin_TulPalkit: %1").arg(i));
  FTulostettavatPalkit = static_cast<uint8_t>(i);
}

void TVakriOppTarjotinTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTarjotinTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // No selection is saved as 0, the first choice.
  KirjoitaOptioNumero(Options, 50, std::max(0, s->Combo(QStringLiteral("VakriTarjotin_TulPalkit"))->ItemIndex()));
  KirjoitaOptioLippu(Options, 53, Rastittu(s, "VakriTarjotin_Opettajat"));
  KirjoitaOptioLippu(Options, 54, Rastittu(s, "VakriTarjotin_Huoneet"));
  KirjoitaOptioLippu(Options, 55, Rastittu(s, "VakriTarjotin_Ryhmakoot"));
  KirjoitaOptioLippu(Options, 56, Rastittu(s, "VakriTarjotin_Tuntimaarat"));
  KirjoitaOptioLippu(Options, 57, Rastittu(s, "VakriTarjotin_Nimet"));
}

void TVakriOppTarjotinTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTarjotinTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TComboBox* c = s->Combo(QStringLiteral("VakriTarjotin_TulPalkit"));
  const int i = LueOptioNumero(Options, 50, 0);
  // A saved index beyond the end of the list is ignored and the current selection stays.
  if (i < c->Items()->Count()) c->SetItemIndex(i);
  Rastita(s, "VakriTarjotin_Opettajat", LueOptioLippu(Options, 53, false));
  Rastita(s, "VakriTarjotin_Huoneet", LueOptioLippu(Options, 54, false));
  Rastita(s, "VakriTarjotin_Ryhmakoot", LueOptioLippu(Options, 55, false));
  Rastita(s, "VakriTarjotin_Tuntimaarat", LueOptioLippu(Options, 56, false));
  Rastita(s, "VakriTarjotin_Nimet", LueOptioLippu(Options, 57, false));
}

void TVakriOppTarjotinTuloste::TulostaSivunOtsikko() {
  TVakriCustomTarjotinTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  auto solu = [g](int r, int c) {
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s : g->CreateCell(r, c, 0);
  };
  QString otsikko = Caption();
  // The choices are 1 for bars with a selection, 2 for bars without one and 3 for bars with
  // several; any other value leaves the plain title. HaePalkit uses the same numbers.
  switch (FTulostettavatPalkit) {
    case 1: otsikko = QStringLiteral("%1  (%2)").arg(otsikko, LocText(7489, QStringLiteral("palkit, joissa valinta"))); break;
    case 2: otsikko = QStringLiteral("%1  (%2)").arg(otsikko, LocText(7490, QStringLiteral("palkit, joissa ei valintaa"))); break;
    case 3:
      otsikko = QStringLiteral("%1  (%2)").arg(otsikko, LocText(9336, QStringLiteral("palkit, joissa useita valintoja")));
      break;
    default: break;
  }
  TTulostusCell* s = solu(0, 0);
  s->Font()->SetSize(12);
  s->SetBold(true);
  s->SetText(otsikko);
  solu(2, 0)->SetText(QString());
  s = solu(3, 0);
  s->SetBold(true);
  s->Font()->SetSize(10);
  s->SetText(FOppilas ? FOppilas->LongCaption() : QString());
}

// Decides both the background and the text colour, so the white text appears only on the selection
// colour. It looks at the group of one piece, not at the whole bar.
bool TVakriOppTarjotinTuloste::OppilaanPalkki(TPalkki* Palkki) {
  return FOppilas && Palkki && Palkki->Ryhma() && Palkki->Ryhma()->OppilasExists(FOppilas);
}

TColor TVakriOppTarjotinTuloste::PalkinTaustaVari(TPalkki* Palkki) {
  return OppilaanPalkki(Palkki) ? ColorToRGB(VakriVarit().clRyhValinta) : TVakriCustomTarjotinTuloste::PalkinTaustaVari(Palkki);
}

TColor TVakriOppTarjotinTuloste::PalkinTekstiVari(TPalkki* Palkki) {
  return OppilaanPalkki(Palkki) ? clWhite : clBlack;
}

std::unique_ptr<TSafeTList> TVakriOppTarjotinTuloste::OppilaanTarjottimet() {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Koulu() || !FOppilas) return tulos;
  const QString luokka = FOppilas->MainRyhma() ? FOppilas->MainRyhma()->Caption() : QString();
  for (int i = 0; i < Koulu()->Tarjottimet()->Count(); ++i) {
    auto* t = static_cast<TTarjotin*>(Koulu()->Tarjottimet()->Items(i));
    // No ticked period means that trays of all periods qualify.
    if (TulJaksot()->Count() > 0 && TulJaksot()->IndexOf(t->Jakso()) < 0) continue;
    bool mukaan = false;
    if (!t->LuokkaHaku().isEmpty())
      mukaan = LuokkaHakuOsuu(t->LuokkaHaku(), luokka);
    else
      mukaan = FTulostettavatPalkit == 2;
    // A choice already made brings the tray in even if its pattern does not match the student's
    // class. The bars are fetched only for trays still undecided, and the search ends at the first
    // hit.
    if (!mukaan) {
      std::unique_ptr<TSafeTList> palkit = Koulu()->GetTarjotinPalkit(t, MurtoZero());
      for (int k = 0; palkit && k < palkit->Count() && !mukaan; ++k)
        mukaan = static_cast<TPalkki*>(palkit->Items(k))->OppilasExists(FOppilas, true, thVakriUser, true);
    }
    if (mukaan) tulos->Add(t);
  }
  return tulos;
}

std::unique_ptr<TSafeTList> TVakriOppTarjotinTuloste::HaePalkit() {
  if (!Koulu() || !FOppilas) return std::make_unique<TSafeTList>();
  std::unique_ptr<TSafeTList> tarjottimet = OppilaanTarjottimet();
  const int32_t idx = static_cast<int32_t>(FOppilas->Idx());
  std::unique_ptr<TSafeTList> l;
  // The student's index selects the bars with a choice, the negated index those without, and a
  // last argument of 2 those with several; index 0 applies no student filter.
  switch (FTulostettavatPalkit) {
    case 1: l = Koulu()->GetTarjotinPalkit(tarjottimet.get(), idx, 0); break;
    case 2: l = Koulu()->GetTarjotinPalkit(tarjottimet.get(), -idx, 0); break;
    case 3: l = Koulu()->GetTarjotinPalkit(tarjottimet.get(), idx, 2); break;
    default: l = Koulu()->GetTarjotinPalkit(tarjottimet.get(), 0, 0); break;
  }
  if (!l) return std::make_unique<TSafeTList>();
  if (!FTulostaTuntimaarat) {
    std::vector<void*> v;
    for (int i = 0; i < l->Count(); ++i) v.push_back(l->Items(i));
    // Period comes first, by its caption as plain text, then the bar number. A bar without a
    // period counts as having an empty caption and sorts before the others.
    std::stable_sort(v.begin(), v.end(), [this](void* a, void* b) {
      TPalkki* pa = static_cast<TPalkki*>(a)->FirstPalkki();
      TPalkki* pb = static_cast<TPalkki*>(b)->FirstPalkki();
      const QString ja = pa->Jakso() ? pa->Jakso()->Caption() : QString();
      const QString jb = pb->Jakso() ? pb->Jakso()->Caption() : QString();
      if (ja != jb) return ja < jb;
      return VertaaNumeroina(pa->JohtoNumero(), pb->JohtoNumero()) < 0;
    });
    for (int i = 0; i < l->Count(); ++i) l->SetItems(i, v[static_cast<size_t>(i)]);
  }
  return l;
}

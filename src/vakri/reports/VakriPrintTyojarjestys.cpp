/*
 * Ties two timetable printouts to their controls on the print page and adds the header and caption
 * cells particular to each. Settings take two paths: LueValintaLomake copies the controls into the
 * printout's properties, while TallennaOptiot and LueOptiot carry the same controls to and from an
 * option string in which each setting has a fixed one-based position. Both options methods must
 * therefore agree on positions and defaults. Most overrides run the base class first and then stop
 * if there is no print page. In the wall chart the merged mode read from the form decides column
 * captions, caption height, chain ordering and the step to the next period.
 */
#include "vakri/reports/VakriPrintTyojarjestys.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/TulostusGridCopy.h"
#include "vakri/reports/VakriPrintBase.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Pos counts from one, so position 1 is byte 0. The string is never lengthened here: a position
// past its end throws, and the caller must pass one long enough. A null check box is stored as
// '0'.
void TjLippu(QByteArray& Options, int Pos, TCheckBox* C) {
  if (Pos > Options.size()) throw ERangeError(QStringLiteral("Option position %1 past the end").arg(Pos));
  Options[Pos - 1] = C && C->Checked() ? '1' : '0';
}

void TjNumero(QByteArray& Options, int Pos, int Arvo) {
  if (Pos > Options.size()) throw ERangeError(QStringLiteral("Option position %1 past the end").arg(Pos));
  Options[Pos - 1] = OptioMerkki(Arvo);
}

// Width of the hour heading column: none when kloSij or KloEi is chosen, 600 when the grid shows
// lesson numbers, otherwise 800, which also applies without a grid.
int TjTuntiOtsikkoLeveys(TTulostaKello Klo, TSijGrid* Grid) {
  if (Klo == kloSij || Klo == KloEi) return 0;
  return Grid && Grid->NaytaTuntinumerot() ? 600 : 800;
}

// The edit's number; Oletus when it is no number.
int TjLuku(TEdit* E, int Oletus) {
  // Stays false for a null edit, and toInt clears it for empty, non-numeric or overflowing text,
  // so all of these end in Oletus.
  bool ok = false;
  const int n = E ? E->Text().trimmed().toInt(&ok) : 0;
  return ok ? n : Oletus;
}

}  // namespace

// ===========================================================================
// The timetable

TVakriLukkariTuloste::TVakriLukkariTuloste() {
  SetCaption(LocText(183, QStringLiteral("Työjärjestys")));
  SetTunniste("lukkari");
  SetTulostaOliotJaksottain(false);
  SetTulArkistoEnabled(true);
  SetHeaderHeightValue(1600);
  SetPaivaOtsikkoKorkeus(430);
}

void TVakriLukkariTuloste::LueValintaLomake() {
  TVakriCustomLukkariTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  SetTulostaKokoPaiva(s->Chk(QStringLiteral("VakriTyojarjestys_Tyhjat"))->Checked());
  SetTulostaLisatiedot(s->Chk(QStringLiteral("VakriTyojarjestys_Lisatiedot"))->Checked());
  SetTulostaOppilasmaarat(s->Chk(QStringLiteral("VakriTyojarjestys_OppMaarat"))->Checked());
  SetTulostaOppilaidenNimet(s->Chk(QStringLiteral("VakriTyojarjestys_OppNimit"))->Checked());
  // Ticked gives one day down the page, unticked two.
  SetPaiviaAlekkain(s->Chk(QStringLiteral("VakriTyojarjestys_Venyta"))->Checked() ? 1 : 2);
  // Without a grid the day's start and end keep their earlier values.
  if (TSijGrid* g = Grid()) SetPaivanAika(g->TunnitAlkaa(), g->TunnitLoppuu());
  SetTuntiOtsikkoLeveys(TjTuntiOtsikkoLeveys(TulostaKellonajat(), Grid()));
}

void TVakriLukkariTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomLukkariTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TjLippu(Options, 1, s->Chk(QStringLiteral("VakriTyojarjestys_Tyhjat")));
  TjLippu(Options, 2, s->Chk(QStringLiteral("VakriTyojarjestys_Lisatiedot")));
  TjLippu(Options, 4, s->Chk(QStringLiteral("VakriTyojarjestys_Venyta")));
  // A combo with nothing selected has index -1, which is stored as 0, the first choice. The wall
  // chart saves this same combo at position 15, so the two printouts remember it separately.
  TjNumero(Options, 8, std::max(0, s->Combo(QStringLiteral("VakriLukkari_Tulostustapa"))->ItemIndex()));
  TjLippu(Options, 34, s->Chk(QStringLiteral("VakriTyojarjestys_OppMaarat")));
  // The highest position used here: the string must hold at least 62 characters or the call
  // throws, with the earlier positions already written.
  TjLippu(Options, 62, s->Chk(QStringLiteral("VakriTyojarjestys_OppNimit")));
}

void TVakriLukkariTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomLukkariTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // The only one of these boxes that defaults to ticked; the others default to unticked.
  s->Chk(QStringLiteral("VakriTyojarjestys_Tyhjat"))->SetChecked(LueOptioLippu(Options, 1, true));
  s->Chk(QStringLiteral("VakriTyojarjestys_Lisatiedot"))->SetChecked(LueOptioLippu(Options, 2, false));
  s->Chk(QStringLiteral("VakriTyojarjestys_Venyta"))->SetChecked(LueOptioLippu(Options, 4, false));
  TComboBox* tapa = s->Combo(QStringLiteral("VakriLukkari_Tulostustapa"));
  const int i = LueOptioNumero(Options, 8, 0);
  // A stored index beyond the list, say 5 with three choices, leaves the current selection alone.
  if (i < tapa->Items()->Count()) tapa->SetItemIndex(i);
  s->Chk(QStringLiteral("VakriTyojarjestys_OppMaarat"))->SetChecked(LueOptioLippu(Options, 34, false));
  s->Chk(QStringLiteral("VakriTyojarjestys_OppNimit"))->SetChecked(LueOptioLippu(Options, 62, false));
}

void TVakriLukkariTuloste::TulostaSivunYhteenveto() {
  // The weekly total is left out when thumbnails are printed with other than one across, unless
  // TulostaThumbScale holds.
  if (TulostaThumbXCount() != 1 && !TulostaThumbScale()) return;
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  TTulostusCell* c = g->FindCell(2, 1, 0);
  // The cell is reused if the header already has it, so its earlier text is replaced.
  if (!c) c = g->CreateCell(2, 1, 0);
  c->SetText(LocText(2890, QStringLiteral("Viikkotuntimäärä:")) + QLatin1Char(' ') +
             MurtoToDecimalText(VvtHuomioiSumma(), 2, false));
  c->SetHorizAlign(haRight);
  c->SetVertAlign(vaBottom);
  c->Font()->SetSize(9);
}

// ===========================================================================
// The wall chart

TVakriSeinatauluTuloste::TVakriSeinatauluTuloste() {
  SetCaption(LocText(139, QStringLiteral("Seinätaulu")));
  SetTunniste("seinataulu");
  SetTulosteTyyppi(ttVakriSeinataulu);
  SetTulostaOliotJaksottain(true);
  SetHeaderHeightValue(1500);
  // Height for two caption rows, the day and its objects. LueValintaLomake sets it again by mode,
  // to 430 when merging leaves only the day's row.
  SetPaivaOtsikkoKorkeus(730);
}

// Builds the day positions as row digit, column digit and comma: with two days side by side the
// text begins 11,12,21,22, and so on.
QString TVakriSeinatauluTuloste::SeinatauluPositiot(int PaiviaVierekkain) {
  QString s;
  int n = 0;
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= PaiviaVierekkain; ++c) {
      s += QString::number(r) + QString::number(c) + QLatin1Char(',');
      ++n;
      if (n >= 7) break;
    }
  }
  return s;
}

QString TVakriSeinatauluTuloste::SarakeOtsikko(TVakriBaseClass* Olio) const { return LyhytOtsikko(Olio); }

bool TVakriSeinatauluTuloste::SeuraavaSivu() {
  // Names TVakriCustomTuloste directly, so an override in the immediate base class would be passed
  // over.
  const bool tulos = TVakriCustomTuloste::SeuraavaSivu();
  if (!TulostaKoontiTuloste() || !tulos) return tulos;
  // Reached only in merged mode and after a successful page step, so the period does not move on
  // when the pages have run out.
  SeuraavaKoontiJakso();
  return tulos;
}

void TVakriSeinatauluTuloste::LueValintaLomake() {
  TVakriCustomLukkariTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  const bool koonti = s->Chk(QStringLiteral("VakriSeinataulu_Koonti"))->Checked();
  SetTulostaKoontiTuloste(koonti);
  int vierekkain = TjLuku(s->Edit(QStringLiteral("VakriSeinataulu_Vierekkain")), 2);
  int alekkain = TjLuku(s->Edit(QStringLiteral("VakriSeinataulu_Alekkain")), 3);
  // Merged mode passes 0 and ignores the edit, which AlustaValintaLomake disables in that mode.
  SetOlioitaPaperille(koonti ? 0 : TjLuku(s->Edit(QStringLiteral("VakriSeinataulu_Paivassa")), 4));
  if (TSijGrid* g = Grid()) SetPaivanAika(g->TunnitAlkaa(), g->TunnitLoppuu());
  SetTuntiOtsikkoLeveys(TjTuntiOtsikkoLeveys(TulostaKellonajat(), Grid()));
  // TjLuku replaces only text that is no number; zero and negative numbers are caught here. This
  // must come before SeinatauluPositiot, which would return an empty text for a width of 0.
  if (vierekkain < 1) vierekkain = 2;
  if (alekkain < 1) alekkain = 3;
  SetPaiviaVierekkain(vierekkain);
  SetPaiviaAlekkain(alekkain);
  SetPaivaPositiot(SeinatauluPositiot(vierekkain));
  SetPaivaOtsikkoKorkeus(koonti ? 430 : 730);
}

void TVakriSeinatauluTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomLukkariTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TjLippu(Options, 11, s->Chk(QStringLiteral("VakriSeinataulu_Koonti")));
  // A number that does not fit one option character is stored as its
  // default, as unreadable input is.
  auto luku = [&](int Pos, const char* Nimi, int Oletus) {
    int n = TjLuku(s->Edit(QString::fromLatin1(Nimi)), 0);
    // For example 300 days side by side is stored as 2, while 255 is kept.
    if (n < 0 || n > 255) n = Oletus;
    TjNumero(Options, Pos, n);
  };
  luku(12, "VakriSeinataulu_Vierekkain", 2);
  luku(13, "VakriSeinataulu_Paivassa", 4);
  luku(14, "VakriSeinataulu_Alekkain", 3);
  TjNumero(Options, 15, std::max(0, s->Combo(QStringLiteral("VakriLukkari_Tulostustapa"))->ItemIndex()));
}

void TVakriSeinatauluTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomLukkariTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  s->Chk(QStringLiteral("VakriSeinataulu_Koonti"))->SetChecked(LueOptioLippu(Options, 11, false));
  s->Edit(QStringLiteral("VakriSeinataulu_Vierekkain"))->SetText(QString::number(LueOptioNumero(Options, 12, 2)));
  s->Edit(QStringLiteral("VakriSeinataulu_Paivassa"))->SetText(QString::number(LueOptioNumero(Options, 13, 4)));
  s->Edit(QStringLiteral("VakriSeinataulu_Alekkain"))->SetText(QString::number(LueOptioNumero(Options, 14, 3)));
  TComboBox* tapa = s->Combo(QStringLiteral("VakriLukkari_Tulostustapa"));
  const int i = LueOptioNumero(Options, 15, 0);
  if (i < tapa->Items()->Count()) tapa->SetItemIndex(i);
}

void TVakriSeinatauluTuloste::AlustaValintaLomake() {
  TVakriCustomLukkariTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  const bool paivassa = !s->Chk(QStringLiteral("VakriSeinataulu_Koonti"))->Checked();
  s->Edit(QStringLiteral("VakriSeinataulu_Paivassa"))->SetEnabled(paivassa);
  s->Lbl(QStringLiteral("VakriSeinataulu_PaivassaLbl"))->SetEnabled(paivassa);
}

void TVakriSeinatauluTuloste::TulostaSivunOtsikko() {
  TVakriCustomLukkariTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  // The base class has filled the header by now, so this overwrites its title with the printout's
  // own caption; a missing cell is not created.
  if (TulostaKoontiTuloste())
    if (TTulostusCell* c = g->FindCell(0, 0, 0)) c->SetText(Caption());
  // The footnote explains the superscript two and is printed only when alternative times are not.
  if (!TulostaVaihtoehtoisetAjat()) {
    TTulostusCell* c = g->FindCell(2, 1, 0);
    if (!c) c = g->CreateCell(2, 1, 0);
    c->SetText(Format(LocText(2854, QStringLiteral("%s Ryhmällä myöhäisempi alkamisaika")), {QString(QChar(0x00B2))}));
    c->Font()->SetSize(7);
    c->SetVertAlign(vaBottom);
    c->SetHorizAlign(haRight);
  }
}

// Sets the lunch shift flag before ordering the chain. Merged mode orders without an object and in
// the thVakriUser context; otherwise the order is for Olio as TulostavaHenkilo sees it. False
// means that the ordered chain is empty.
bool TVakriSeinatauluTuloste::JarjestaKetju(TVakriBaseClass* Olio, TPalkkiKetju* Ketju) {
  Ketju->HuomioiRuokaVuorot = false;
  if (TulostaKoontiTuloste())
    Ketju->Jarjesta(nullptr, thVakriUser);
  else
    Ketju->Jarjesta(Olio, TulostavaHenkilo());
  return Ketju->JarjLkm() > 0;
}

void TVakriSeinatauluTuloste::TulostaPaivanOtsikko(TTulLukkariPaiva* Paiva) {
  if (Paiva->TopCaptionHeight <= 0) return;
  const bool koonti = TulostaKoontiTuloste();
  const int rivit = koonti ? 1 : 2;
  // At least one column, so the day caption has a cell even when no objects are listed.
  const int oliot = std::max(1, TulOliot()->Count());
  TTulostusGrid* g = ApuGrid();
  g->Clear();
  g->SetWidth(Paiva->Rect.Width());
  g->SetHeight(Paiva->TopCaptionHeight);
  g->SetAutoWidth(false);
  g->SetColCount(oliot);
  for (int c = 0; c < oliot; ++c) {
    g->Column(c)->SetAutoWidth(false);
    // The last column takes what is left of the width, so rounding leaves no gap: a day 1000 wide
    // with three objects and PaivaLeveys 333 gives 333, 333 and 334.
    g->SetColWidth(c, c == oliot - 1 ? Paiva->Rect.Width() - (oliot - 1) * PaivaLeveys() : PaivaLeveys());
  }
  // With two rows the day's row is slightly taller. A height of 730 gives 730 / 2 + 25 = 390, and
  // the object row gets the remaining 340, so the rows always add up to the full height.
  const int rivi = Paiva->TopCaptionHeight / rivit + (rivit == 2 ? 25 : 0);
  g->FindRow(rivit - 1);
  g->RowItem(0)->SetAutoHeight(false);
  g->RowItem(0)->SetHeight(rivit == 1 ? Paiva->TopCaptionHeight : rivi);
  if (rivit == 2) {
    g->RowItem(1)->SetAutoHeight(false);
    g->RowItem(1)->SetHeight(Paiva->TopCaptionHeight - rivi);
  }
  TTulostusSkaalaaja sk;
  sk.SetVPrinter(VPrinter());
  auto solu = [&](int r, int c, const QString& Teksti, int Koko) {
    TTulostusCell* s = g->CreateCell(r, c, 0);
    s->SetText(Teksti);
    s->SetBackColor(VakriVarit().clTulostusOtsikkoTausta);
    s->Font()->SetColor(TekstiVariTaustalle(VakriVarit().clTulostusOtsikkoTausta, clBlack));
    s->SetBorderBits(15);
    s->SetHorizAlign(haCenter);
    s->SetVertAlign(vaCenter);
    s->Font()->SetSize(Koko);
    s->SetBold(true);
    return s;
  };
  TTulostusCell* paiva = solu(0, 0, PaivanOtsikko(Paiva->Paiva, true), 10);
  // The span is set before the font is fitted, so that the caption is measured against the whole
  // day's width and not the first object's column.
  paiva->SetColspan(oliot);
  sk.SkaalaaSoluFont(paiva, false, 0);
  if (!koonti)
    for (int i = 0; i < TulOliot()->Count(); ++i)
      sk.SkaalaaSoluFont(solu(1, i, SarakeOtsikko(static_cast<TVakriBaseClass*>(TulOliot()->Items(i))), 8), false, 0);
  // Placed so that the bottom edge of the captions meets the top of the day's rectangle. ApuGrid
  // is only a work area, cleared at the start of each call.
  KopioiGrid(PaaGrid(), g, Paiva->Rect.Left, Paiva->Rect.Top - Paiva->TopCaptionHeight);
}

/*
 * Draws a grid of students against groups or courses and turns its menu commands into mass changes
 * of selections. The rows, their highlight and their selection belong to the leader grid; this
 * grid adds the columns and a column selection kept in two lists, one of objects and one of
 * columns, that must change together. A cell gets its state from Tila and its look from
 * LaskeValintaSolu. A mass change collects students and columns, asks in Kysy, takes one direction
 * from ViiteTila and is sent column by column by Suorita and Toteuta.
 */
#include "vakri/selections/VakriValintaCtrl.h"

#include <QStringList>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr const char* Merkki = "<|>";

TOppilas* OppilasOf(void* Item) { return dynamic_cast<TOppilas*>(VakriOlio(Item)); }

// Packs the students' indexes into the buffer that the server calls in Toteuta take. The list is a
// local helper and the students stay with their owner.
QByteArray OppBuf(const std::vector<TOppilas*>& Opp) {
  TSafeTList l;
  for (TOppilas* o : Opp) l.Add(VakriItem(o));
  return OlioListaIdxBuf(&l);
}

bool KurssinRyhmassa(const TKurssi* Kurssi, const TOppilas* Opp) { return Kurssi && Kurssi->OppilaanRyhma(Opp); }

// True when the student is on the course's own list of choices, which is a separate question from
// being in one of its groups. The cast only serves the lookup; the student is not changed.
bool KurssinValitsija(const TKurssi* Kurssi, const TOppilas* Opp) {
  return Kurssi && Kurssi->Valinnat()->IndexOf(VakriItem(const_cast<TOppilas*>(Opp))) >= 0;
}

// Null without a server session or client registers; the TValOppCtrl constructor passes that null
// on as its search register.
TKanta* OppilasRekisteri() {
  if (!SelkarTalk() || !ClientKannat()) return nullptr;
  return ClientKannat()->FindRekByName(QStringLiteral("OppHenk"));
}

}  // namespace

// Works out the look of a cell from flags alone, without touching the grid. Membership (M) goes
// before a course choice without a place (K), then come selection and highlight. p is a percentage
// applied to the background at the very end.
TValintaSolu LaskeValintaSolu(const TValintaSoluEhdot& E) {
  TValintaSolu s;
  int p = 100;
  if (E.H) p = 90;
  // H alone leaves p at 90 and H with CS also 90. CS or RS without H gives 80, and so does H with
  // RS when CS is off. With none of them p stays 100.
  if ((!E.H || !E.CS) && (E.CS || E.RS)) p = 80;
  s.Teksti = clBlack;
  if (E.M) {
    s.Tausta = VakriVarit().clRyhValinta;
    s.Teksti = clWhite;
    // A selected row brings p to 90. Without this a member in a selected row that is not
    // highlighted would be shaded to 80; a member that is merely in a selected column keeps the
    // 80.
    if (E.RS) p = 90;
  } else if (E.K) {
    s.Tausta = VakriVarit().clRyhSijoittamatonValinta;
    if (E.RS) p = 90;
  } else if (E.CS || E.RS) {
    s.Tausta = VakriVarit().clRyhValittuTausta;
    // The background colour already shows the selection here, so p goes back to 100 and the cell
    // is not shaded a second time. The highlight branch below does the same after its own 93 %
    // shade.
    p = 100;
  } else if (E.H && !E.CS) {
    s.Tausta = SkaalaaVari(VakriVarit().clRyhTausta, 93);
    p = 100;
  } else {
    s.Tausta = VakriVarit().clRyhTausta;
  }
  // The caption marks the cells a change would concern. When editing is limited to selected rows,
  // it shows in those rows under the selected or highlighted column, and the highlighted row
  // counts only while no row is selected. Otherwise the highlighted row shows it, and the selected
  // rows join in when the highlighted row is one of them.
  if (E.MuokkaaVainValittuja)
    s.Caption = (E.RS && E.HC) || (E.RS && E.CS) || (E.NR && E.H && E.CS) || (E.NR && E.H && E.HC);
  else
    s.Caption = (E.CS || E.HC) && (E.H || (E.HS && E.RS));
  // The lock shade and p are applied one after the other: a locked member in a selected column,
  // with neither highlight nor row selection, is scaled by 95 and then by 80.
  if (E.L) s.Tausta = SkaalaaVari(s.Tausta, 95);
  if (p < 100) s.Tausta = SkaalaaVari(s.Tausta, p);
  return s;
}

// Examples: 12 and 3 give "12 (3)", 12 and 0 give "12", 0 and 3 give "(3)". With both at zero the
// first test wins and the text is "0".
QString ValintaSummaTeksti(int Ryhmassa, int Kurssilla) {
  if (Kurssilla == 0) return Format(QStringLiteral("%d"), {Ryhmassa});
  if (Ryhmassa == 0) return Format(QStringLiteral("(%d)"), {Kurssilla});
  return Format(QStringLiteral("%d (%d)"), {Ryhmassa, Kurssilla});
}

// ===========================================================================
// TValintaSarake
// ===========================================================================

TValintaSarake::TValintaSarake() {
  SetSummaHint(LocText(3063, QStringLiteral("Ryhmävalintoja (kurssivalintoja)")));
  // The hint is composed when it is about to be shown, so its counts and warnings are those of
  // that moment.
  OnShowHint = [this](TObject*) { SetHint(OtsikkoHint().trimmed()); };
}

TValCtrl* TValintaSarake::Ctrl() const { return dynamic_cast<TValCtrl*>(Parent()); }

// The group goes first: a column with both a group and a course stands for the group. Null when
// the column has neither.
TVakriBaseClass* TValintaSarake::Olio() const {
  if (FRyhma) return FRyhma;
  return FKurssi;
}

bool TValintaSarake::Lukittu() const { return FRyhma && FRyhma->Lukittu(); }

// Gives the student's state in this column; M and K are never both true. For a group, K means that
// the student has chosen the course but is not in this group. For a course, M means a place in one
// of its groups. A row that is not a student leaves both false.
void TValintaSarake::Tila(TObject* Rivi, bool& M, bool& K) const {
  M = K = false;
  auto* opp = dynamic_cast<TOppilas*>(Rivi);
  if (!opp) return;
  if (FRyhma) {
    M = FRyhma->OppilasExists(opp);
    K = !M && KurssinValitsija(FRyhma->Kurssi(), opp);
  } else if (FKurssi) {
    M = KurssinRyhmassa(FKurssi, opp);
    K = !M && KurssinValitsija(FKurssi, opp);
  }
}

// Collects the flags from the leader grid and this column, lets LaskeValintaSolu choose the look
// and paints background, frame, lock and caption in that order, so the later ones stay on top.
void TValintaSarake::PaintOlio(TObject* Olio) {
  TValCtrl* g = Ctrl();
  if (!g) return;
  TCustomRyhCtrl* l = g->LeaderCtrl();
  TSafeTList* valitut = l->ValitutOliot();
  TObject* korostettu = l->KorostettuOlio();
  TValintaSoluEhdot e;
  e.H = Olio == korostettu && !l->EstaKorostus();
  e.RS = valitut->IndexOf(Olio) >= 0;
  e.HS = korostettu && valitut->IndexOf(korostettu) >= 0;
  e.CS = g->ValittuSarake(this);
  // The highlighted column counts only while no column is selected; once there is a column
  // selection, that selection alone decides which columns are marked.
  const bool nc = g->ValSarTunnisteet()->Count() == 0;
  e.HC = nc && l->KorostettuSarake() == this;
  e.NR = valitut->Count() == 0;
  Tila(Olio, e.M, e.K);
  e.L = Lukittu();
  e.MuokkaaVainValittuja = g->MuokkaaVainValittuja();
  const TValintaSolu s = LaskeValintaSolu(e);

  TCanvas* c = RiviCanvas();
  const int h = RiviKorkeus();
  // The leftmost column starts one pixel in, and the last pixel column of each cell is left
  // unpainted. A column at 0 with width 50 is filled from pixel 1 to 48.
  const int x1 = Left() == 0 ? 1 : Left();
  const int x2 = Left() + Width() - 1;
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(s.Tausta);
  c->FillRect(TRect(x1, 0, x2, h));
  if (e.M || e.K) PiirraKehys(c, x1, 0, x2 - 1, h - 2, s.Tausta);  // drawn 20 % darker
  if (e.M && e.L && g->LukkoIkoni() && !g->LukkoIkoni()->Empty()) {
    TBitmap* ik = g->LukkoIkoni();
    c->Draw(std::max(x1, x1 + (x2 - x1 - ik->Width()) / 2), 3, ik);
  }
  if (s.Caption) {
    const QString t = this->Olio() ? this->Olio()->Caption() : QString();
    c->Font()->SetColor(s.Teksti);
    // Centred, but a caption wider than the cell starts near the left edge, so that its beginning
    // is visible and the end is clipped.
    const int x = std::max(x1 + 3, x1 + (x2 - x1 - c->TextWidth(t)) / 2 + 1);
    // The clear brush keeps the cell colour behind the letters; it is set back to solid afterwards
    // because the canvas is used for other cells too.
    c->Brush()->SetStyle(bsClear);
    c->TextRect(TRect(x1 + 1, 1, x2 - 1, h - 2), x, 0, t);
    c->Brush()->SetStyle(bsSolid);
  }
}

void TValintaSarake::PaintSumma() {
  TValCtrl* g = Ctrl();
  if (!g) return;
  // "###" marks a sum that has not been counted. The rows are gone through once and the result
  // replaces the mark, so later paints reuse the text until the mark is set again.
  if (SummaRiviText() == QLatin1String("###")) {
    int i = 0, j = 0;
    TSafeTList* rivit = g->Rivit();
    for (int r = 0; rivit && r < rivit->Count(); ++r) {
      bool m = false, k = false;
      Tila(static_cast<TObject*>(rivit->Items(r)), m, k);
      if (m) ++i;
      if (k) ++j;
    }
    SetSummaRiviText(ValintaSummaTeksti(i, j));
  }
  PaintSummaText(SummaRiviText(), clBlack);
}

// Warns that a change will not concern the row under the pointer: there is a text only when some
// rows are selected and this one is not among them. One selected student is named, several are
// given as a number.
QString TValintaSarake::HintText(TObject* Olio) {
  TValCtrl* g = Ctrl();
  if (!g) return QString();
  TSafeTList* valitut = g->LeaderCtrl()->ValitutOliot();
  if (valitut->Count() == 0 || valitut->IndexOf(Olio) >= 0) return QString();
  QString t = LocText(9475, QStringLiteral("Valittuna")) + QStringLiteral(" ");
  if (valitut->Count() == 1) {
    TVakriBaseClass* o = VakriOlio(valitut->Items(0));
    t += QStringLiteral("<b>") + (o ? o->LongCaption() : QString()) + QStringLiteral("</b>");
  } else {
    t += Format(LocText(3888, QStringLiteral("%d opiskelijaa")), {valitut->Count()});
  }
  t += QStringLiteral("\r\n");
  QString r = FormatMarkup(QStringLiteral("<color=clRed><size=9> </size></color>"), t);
  AddInfoItem(r,
              valitut->Count() == 1
                  ? LocText(9476, QStringLiteral("Huomaa, että muokkaus kohdistuu vain tähän valittuun opiskelijaan"))
                  : LocText(9477, QStringLiteral("Huomaa, että muokkaus kohdistuu vain valittuna oleviin opiskelijoihin")),
              QString(), QStringLiteral("<color=clMaroon> </color>"));
  return r;
}

// Applies a header press to the column selection. Shift selects a range from the anchor column,
// Ctrl switches one column on or off, and a plain press replaces the selection. The object list
// and the column list are changed side by side throughout.
void TValintaSarake::HandleValitut(bool Shift, bool Ctrl) {
  TValCtrl* g = this->Ctrl();
  if (!g || !Olio()) return;
  TSafeTList* tunnisteet = g->ValSarTunnisteet();
  TSafeTList* lista = g->ValSarLista();
  auto lisaa = [&](TValintaSarake* s) {
    // A locked column is passed over, so a range drawn across it selects the columns on both sides
    // but not the locked one.
    if (s->Lukittu()) return;
    tunnisteet->Add(VakriItem(s->Olio()));
    lista->Add(s);
  };
  if (Shift && lista->Count() > 0) {
    // The first Shift press fixes the anchor to the first selected column. Later Shift presses
    // keep it, so the range can grow and shrink around the same column; a press without Shift
    // drops it.
    if (!g->SftDownSarake()) g->SetSftDownSarake(static_cast<TRyhSarake*>(lista->Items(0)));
    tunnisteet->Clear();
    lista->Clear();
    int a = g->Sarakkeet()->IndexOf(g->SftDownSarake());
    int b = g->Sarakkeet()->IndexOf(this);
    // When the anchor is no longer among the columns, the range shrinks to the pressed column.
    if (a < 0) a = b;
    for (int i = std::min(a, b); i <= std::max(a, b); ++i)
      if (TValintaSarake* s = g->ValintaSarake(i)) lisaa(s);
  } else {
    g->SetSftDownSarake(nullptr);
    // Looked up before the lists are cleared, since the plain press below needs to know whether
    // this column was selected.
    const int kohta = tunnisteet->IndexOf(VakriItem(Olio()));
    if (Ctrl || lista->Count() == 0) {
      if (kohta >= 0) {
        tunnisteet->Delete(kohta);
        lista->Remove(this);
      } else {
        lisaa(this);
      }
    } else {
      tunnisteet->Clear();
      lista->Clear();
      // A plain press on an already selected column ends with no selection: with columns 1, 2 and
      // 3 selected, pressing 2 clears all three.
      if (kohta < 0) lisaa(this);
    }
  }
  g->Invalidate();
}

// Builds the header hint as markup, in one version for a group and another for a course: title,
// information lines, a blank line, warnings and last the unit and option. Without a group or
// course the text stays empty.
QString TValintaSarake::OtsikkoHint() const {
  TValCtrl* g = Ctrl();
  TVakriKoulu* koulu = g ? g->Koulu() : nullptr;
  const uint8_t muoto = koulu ? koulu->GetRyhmaNimiFormat() : 0;
  // The course name is added to the title for these name formats. Without a school the format is
  // taken as 0, so the name is shown.
  const bool nimi = muoto == 0 || muoto == 1 || muoto == 3 || muoto == 6;
  const QString maroon = QStringLiteral("<color=clMaroon> </color>");
  const QString harmaa = QStringLiteral("<color=clGrayText> </color>");
  QString t;
  auto otsikko = [&](TVakriBaseClass* o, TKurssi* ku) {
    QString s = o->Caption();
    if (nimi && ku && !ku->Nimi().isEmpty()) s += QStringLiteral("  ") + FormatMarkup(QStringLiteral("<color=clGray> </color>"), ku->Nimi());
    t += FormatMarkup(QStringLiteral("<h> </h>"), s);
  };
  auto loppu = [&](const QString& Yksikko, const QString& Opsi) {
    // Adds a line break only if the text does not already end in one, so the closing lines start
    // on a line of their own without an extra gap.
    if (!t.endsWith(QStringLiteral("\r\n"))) t += QStringLiteral("\r\n");
    if (!Yksikko.isEmpty()) AddInfoLine(t, Yksikko, LocText(2599, QStringLiteral("Yksikkö")), harmaa);
    if (!Opsi.isEmpty()) AddInfoLine(t, Opsi, LocText(10183, QStringLiteral("Opsi")), harmaa);
  };
  if (FRyhma) {
    TRyhma* r = FRyhma;
    TKurssi* ku = r->Kurssi();
    otsikko(r, ku);
    if (ku)
      AddInfoLine(t, ku->LkAste(), LocText(124, QStringLiteral("Luokka-aste")),
                  r->IsVaaranLkAsteenValintoja() ? QStringLiteral("<color=clEriLuokkaAsteenValinta> </color>") : QString());
    QString luokat = r->LkCaption();
    if (r->NimetytRyhmat() && r->NimetytRyhmat()->Count() > 0)
      luokat += QStringLiteral("  ") +
                FormatMarkup(QStringLiteral("<color=clGray><i> </i></color>"), LocText(3055, QStringLiteral("(luokittainen)")));
    AddInfoLine(t, luokat.trimmed(), LocText(15, QStringLiteral("Luokat")), QString());
    AddInfoLineInt(t, r->OppCount(false), LocText(91, QStringLiteral("Opiskelijoita")), QString());
    AddInfoLineInt(t, r->MaxOppLkm(), LocText(3519, QStringLiteral("Maksimikoko")),
                   r->Liikaa(true) ? QStringLiteral("<color=clRyhLiikaaTeksti> </color>") : QString());
    AddInfoLine(t, MurtoToStr(r->RyhmanKesto(rkmToteutunut)), LocText(126, QStringLiteral("Kesto")), QString());
    AddInfoLine(t, r->JaksojenNimet(rjmKaikki), LocText(3506, QStringLiteral("Jaksoissa")), QString());
    // The list belongs to a temporary that lives to the end of this statement; the raw pointer
    // must not be kept for later.
    AddInfoLine(t, ListaCaption(r->Resurssit(vakrityyppi::Opettaja, nullptr).get(), QStringLiteral(", "), 0),
                LocText(8, QStringLiteral("Opettaja")), QString());
    AddInfoLine(t, ListaCaption(r->Resurssit(vakrityyppi::Huone, nullptr).get(), QStringLiteral(", "), 0),
                LocText(127, QStringLiteral("Opetustila")), QString());
    t += QStringLiteral("\r\n");
    // Too many students and a full group are alternatives here: an overfull group gets the message
    // with both numbers and not the plain one about being full.
    if (r->Liikaa(false))
      AddInfoItem(t,
                  Format(LocText(8487, QStringLiteral("Ryhmän maksimikoko on %d ja opiskelijamäärä nyt %d")),
                         {r->MaxOppLkm(), r->OppCount(false)}),
                  QString(), maroon);
    else if (r->Taynna(false))
      AddInfoItem(t, LocText(83, QStringLiteral("Ryhmä on täynnä")), QString(), maroon);
    if (r->IsEmpty()) AddInfoItem(t, LocText(8819, QStringLiteral("Ryhmään ei ole yhtään valintaa")), QString(), maroon);
    if (r->IsVaaranLkAsteenValintoja())
      AddInfoItem(t, LocText(8820, QStringLiteral("Ryhmässä on opiskelijoita väärältä luokka-asteelta")), QString(), maroon);
    if (r->Lukittu()) AddInfoItem(t, LocText(201, QStringLiteral("Ryhmä on lukittu")), QString(), maroon);
    loppu(r->Yksikko(), ku ? ku->Opsi() : QString());
  } else if (FKurssi) {
    TKurssi* ku = FKurssi;
    otsikko(ku, ku);
    const int ryhmia = ku->Ryhmat() ? ku->Ryhmat()->Count() : 0;
    AddInfoLineInt(t, ryhmia, LocText(3543, QStringLiteral("Ryhmiä")), QString());
    AddInfoLine(t, ku->LkAste(), LocText(124, QStringLiteral("Luokka-aste")), QString());
    AddInfoLine(t, ku->LkCaption(), LocText(15, QStringLiteral("Luokat")), QString());
    AddInfoLineInt(t, ku->GetOppilaatCount(TKurssiValinnatMode{vmRyhmaValinnat}), LocText(4051, QStringLiteral("Valintoja")),
                   QString());
    AddInfoLine(t, ku->JaksojenNimet(), LocText(3506, QStringLiteral("Jaksoissa")), QString());
    t += QStringLiteral("\r\n");
    // A course without groups gets that warning alone; missing choices are mentioned only once
    // groups exist. The count here covers both course and group choices, while the line above
    // counts group choices only.
    if (ryhmia == 0)
      AddInfoItem(t, LocText(8874, QStringLiteral("Kurssista ei ole muodostettu yhtään ryhmää")), QString(), maroon);
    else if (ku->GetOppilaatCount(TKurssiValinnatMode{vmKurssiValinnat, vmRyhmaValinnat}) == 0)
      AddInfoItem(t, LocText(8875, QStringLiteral("Kurssiin ei ole yhtään valintaa")), QString(), maroon);
    loppu(ku->Yksikko(), ku->Opsi());
  }
  return t;
}

// ===========================================================================
// TValCtrl
// ===========================================================================

TValCtrl::TValCtrl(TComponent* AOwner) : TCustomRyhCtrl(AOwner), FIkonit(std::make_unique<TBitmap>()) {
  SetDblClickAutoSizeEnabled(false);
  SetShowHintWithoutDelay(true);
  SetShowHint(true);
  FIkonit->LoadFromResourceName(QStringLiteral("LUKKO"));
  FIkonit->SetTransparent(true);
  // The captions and the mode must be in place before CreateMenus, which reads
  // FMenuCaptions[FMoodi].
  FMenuCaptions[mKurssi] = LocText(3069, QStringLiteral("Muuta kaikille kursseille"));
  FMenuCaptions[mRyhma] = LocText(3054, QStringLiteral("Muuta kaikille ryhmille"));
  SetMoodi(mRyhma);
  CreateMenus();
}

TValCtrl::~TValCtrl() = default;

// Changes the mode and the text for an empty page. The menu caption that depends on the mode is
// not touched here; MenuPopup sets it each time the menu opens.
void TValCtrl::SetMoodi(TMoodi Value) {
  FMoodi = Value;
  if (Value == mRyhma)
    SetTyhjaSivuOhje(LocText(9331, QStringLiteral("Valitulle luokalle ei ole muodostettu yhtään ryhmää tai näkymää on "
                                                   "rajattu niin, ettei yksikään luokan ryhmistä ole esillä.")));
  else
    SetTyhjaSivuOhje(LocText(9332, QStringLiteral("Valitulle luokalle ei ole muodostettu yhtään kurssia tai näkymää on "
                                                   "rajattu niin, ettei yksikään luokan kursseista ole esillä.")));
}

bool TValCtrl::ValittuSarake(const TValintaSarake* Sarake) const {
  return Sarake && Sarake->Olio() && ValSarTunnisteet()->IndexOf(VakriItem(Sarake->Olio())) >= 0;
}

// Null both for an index out of range and for a column of another type, so callers can loop over
// the columns and skip what does not fit.
TValintaSarake* TValCtrl::ValintaSarake(int Index) const {
  if (Index < 0 || Index >= SarakeCount()) return nullptr;
  return dynamic_cast<TValintaSarake*>(Sarake(Index));
}

namespace {

// Finds the column by its header section, because a section's index need not be the column's
// index. The index is used directly only when no column has that section.
TValintaSarake* OtsikonSarake(const TValCtrl* Ctrl, int Index) {
  for (int i = 0; i < Ctrl->SarakeCount(); ++i) {
    TRyhSarake* s = Ctrl->Sarake(i);
    if (s->Otsikko() && s->Otsikko()->Index() == Index) return dynamic_cast<TValintaSarake*>(s);
  }
  return Ctrl->ValintaSarake(Index);
}

}  // namespace

// A column with a course and no group shows the course caption. For a group with a named-group
// text, both parts are returned in one string with the marker between them, so that the header can
// draw the second part in a smaller font.
QString TValCtrl::OnGetText(const TValintaSarake* Sarake) const {
  if (!Sarake) return QString();
  if (Sarake->Kurssi() && !Sarake->Ryhma()) return Sarake->Kurssi()->Caption();
  TRyhma* r = Sarake->Ryhma();
  if (!r) return QString();
  const QString ali = TruncateWithSuffix(r->NimettyRyhmaCaption(), 100, QStringLiteral("..."));
  return ali.isEmpty() ? r->Caption() : r->Caption() + QLatin1String(Merkki) + ali;
}

QString TValCtrl::OnGetSarakeText(int Index) { return OnGetText(OtsikonSarake(this, Index)); }

// Measures on the temporary bitmap's canvas with the font sizes that DrawHeaderSection uses. The
// font size is put back afterwards, since the canvas is shared with later measurements.
int TValCtrl::OnGetSarakeWidth(const QString& Teksti) {
  TCanvas* c = TmpBitmap()->Canvas();
  const int p = Teksti.indexOf(QLatin1String(Merkki));
  if (p < 0) return c->TextWidth(Teksti);
  const QString eka = Teksti.left(p);
  const QString toka = Teksti.mid(p + 4);
  int w = c->TextWidth(eka + QStringLiteral(" "));
  const int koko = c->Font()->Size();
  c->Font()->SetSize(koko - 2);
  w += c->TextWidth(toka);
  c->Font()->SetSize(koko);
  return w;
}

// The lock colour goes before the selection colour, so a locked column looks the same whatever the
// selection holds.
TColor TValCtrl::OnGetSarakeBrushColor(int Index) {
  TValintaSarake* s = OtsikonSarake(this, Index);
  if (s && s->Lukittu()) return VakriVarit().clRyhLukittu;
  if (ValittuSarake(s)) return SkaalaaVari(VakriVarit().clRyhValittuTausta, 87);
  return TCustomRyhCtrl::OnGetSarakeBrushColor(Index);
}

// The first matching state gives the colour: empty, too many students, full, then wrong grade. A
// group that is overfull and also has students of the wrong grade therefore shows the overfull
// colour.
TColor TValCtrl::OnGetSarakeFontColor(int Index) {
  TValintaSarake* s = OtsikonSarake(this, Index);
  const TColor perus = TCustomRyhCtrl::OnGetSarakeFontColor(Index);
  if (!s) return perus;
  if (TRyhma* g = s->Ryhma()) {
    if (g->IsEmpty()) return VakriVarit().clRyhEiKohdeText;
    if (g->Liikaa(true)) return VakriVarit().clRyhLiikaaTeksti;
    // The text is a 60 % shade of the header's own background, so it follows the background when
    // the column is locked or selected.
    if (g->Taynna(true)) return SkaalaaVari(OnGetSarakeBrushColor(Index), 60);
    if (g->IsVaaranLkAsteenValintoja()) return VakriVarit().clEriLuokkaAsteenValinta;
    return perus;
  }
  if (TKurssi* k = s->Kurssi()) {
    if (!k->Ryhmat() || k->Ryhmat()->Count() == 0) return SkaalaaVari(OnGetSarakeBrushColor(Index), 60);
    if (k->GetOppilaatCount(TKurssiValinnatMode{vmKurssiValinnat, vmRyhmaValinnat}) == 0) return VakriVarit().clRyhEiKohdeText;
  }
  return perus;
}

void TValCtrl::SarakeClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) {
  // A press on the header: the column selection.
  if (!Sarake && !Olio) {
    // A header press arrives with neither column nor row, so the column comes from
    // HeaderPopupSarake and the keys from the state stored for the press. On a header that is not
    // a selection column nothing happens, and the base class is not called.
    if (auto* s = dynamic_cast<TValintaSarake*>(HeaderPopupSarake())) s->HandleValitut(FHeaderShftPressed, FHeaderCtrlPressed);
    return;
  }
  TCustomRyhCtrl::SarakeClick(Sarake, Olio, X, Y);
}

// A column's own menu goes before the grid's menu. The point is turned into screen coordinates,
// which Popup expects.
void TValCtrl::SarakeRightClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) {
  TRyhSarake* s = Sarake ? Sarake : HeaderPopupSarake();
  if (s && s->Menu()) {
    const TPoint p = ClientToScreen(TPoint(X, Y));
    s->Menu()->Popup(p.X, p.Y);
    return;
  }
  TCustomRyhCtrl::SarakeRightClick(Sarake, Olio, X, Y);
}

// Paints a whole header section: background, caption, the smaller second part and the grid lines.
// Colours and style come from the same OnGetSarake methods that other columns use, and a section
// without a selection text falls back to its own.
void TValCtrl::DrawHeaderSection(THeaderControl* HeaderControl, THeaderSection* Section, const TRect& Rect, bool) {
  TCanvas* c = HeaderControl->Canvas();
  const int idx = Section->Index();
  QString teksti = OnGetSarakeText(idx);
  if (teksti.isEmpty()) teksti = Section->Text();
  QString toka;
  const int p = teksti.indexOf(QLatin1String(Merkki));
  const QString kokoTeksti = teksti;
  if (p >= 0) {
    toka = teksti.mid(p + 4);
    teksti = teksti.left(p);
  }
  // Three pixels are kept free on both sides. A centred text of 60 in a section of 100 gets a
  // shift of (94 - 60) / 2 = 17 and starts 20 pixels from the left edge.
  const int kaytettava = Section->Width() - 6;
  int siirto = 0;
  if (Section->Alignment() == taCenter)
    siirto = (kaytettava - OnGetSarakeWidth(kokoTeksti)) / 2;
  else if (Section->Alignment() == taRightJustify)
    siirto = kaytettava - OnGetSarakeWidth(kokoTeksti);
  // A text wider than the section would give a negative shift; at zero it starts at the left
  // margin and is cut at the right.
  siirto = std::max(0, siirto);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(OnGetSarakeBrushColor(idx));
  c->Font()->SetColor(OnGetSarakeFontColor(idx));
  c->Font()->SetStyle(OnGetSarakeFontStyle(idx));
  c->FillRect(Rect);
  const int x = Rect.Left + 3 + siirto;
  if (x < Rect.Left + kaytettava + 3) {
    c->Brush()->SetStyle(bsClear);
    c->TextRect(TRect(x, Rect.Top + 3, Rect.Left + kaytettava + 3, Rect.Bottom), x, Rect.Top + 3, teksti);
    if (!toka.isEmpty()) {
      const int x2 = x + c->TextWidth(teksti + QStringLiteral(" "));
      const int koko = c->Font()->Size();
      const TColor vari = c->Font()->Color();
      c->Font()->SetSize(koko - 2);
      c->Font()->SetColor(clGray);
      c->TextRect(TRect(x2, Rect.Top + 3, Rect.Left + kaytettava + 3, Rect.Bottom), x2, Rect.Top + 5, toka);
      // The header's canvas serves the other sections as well, so the size and colour changed for
      // the second part are restored.
      c->Font()->SetSize(koko);
      c->Font()->SetColor(vari);
    }
    c->Brush()->SetStyle(bsSolid);
  }
  c->Pen()->SetColor(VakriVarit().clRyhRistikko);
  c->Pen()->SetWidth(1);
  // Each section draws its own right edge, which also serves as the left edge of the next one;
  // only the section at 0 needs a left line.
  if (Rect.Left == 0) {
    c->MoveTo(Rect.Left, Rect.Top);
    c->LineTo(Rect.Left, Rect.Bottom);
  }
  c->MoveTo(Rect.Left, Rect.Top);
  c->LineTo(Rect.Right, Rect.Top);
  c->MoveTo(Rect.Left, Rect.Bottom - 1);
  c->LineTo(Rect.Right, Rect.Bottom - 1);
  c->MoveTo(Rect.Right - 1, Rect.Top);
  c->LineTo(Rect.Right - 1, Rect.Bottom);
}

TColor TValCtrl::ReunaVari() { return clSilver; }

void TValCtrl::CreateMenus() {
  // A second call would build a second menu, so an existing item ends the method here.
  if (mnuValitseKaikki) return;
  auto* m = new TPopupMenu(this);
  auto lisaa = [&](const QString& Nimi, const QString& Caption, TNotifyEvent Klikkaus) {
    auto* i = new TMenuItem(m);
    if (!Nimi.isEmpty()) i->SetName(Nimi);
    i->SetCaption(Caption);
    i->OnClick = std::move(Klikkaus);
    m->Items()->Add(i);
    return i;
  };
  mnuValitseValinneet = lisaa(QStringLiteral("ValitseValinneet"), QString(), [this](TObject*) { ValitseValinneet(); });
  lisaa(QString(), QStringLiteral("-"), nullptr);
  mnuValitseKaikki = lisaa(QStringLiteral("ValitseKaikki"), LocText(23, QStringLiteral("Valitse kaikki")),
                           [this](TObject*) { LeaderCtrl()->ValitseKaikki(); });
  mnuValitseKaanteinen = lisaa(QStringLiteral("ValitseKaanteinen"), LocText(92, QStringLiteral("Valitse käänteisesti")),
                               [this](TObject*) { LeaderCtrl()->ValitseKaanteinen(); });
  mnuTyhjaaValinnat = lisaa(QStringLiteral("TyhjaaValinnat"), LocText(98, QStringLiteral("Poista valinnat")),
                            [this](TObject*) { LeaderCtrl()->PoistaValinnat(); });
  lisaa(QString(), QStringLiteral("-"), nullptr);
  mnuKaikkiKurssit = lisaa(QStringLiteral("KaikilleKursseille"), FMenuCaptions[FMoodi], [this](TObject*) { KaikilleKursseille(); });
  mnuKaikkiOpiskelijat =
      lisaa(QStringLiteral("KaikilleOpiskelijoille"), LocText(3068, QStringLiteral("Muuta kaikille opiskelijoille")),
            [this](TObject*) { KaikilleOpiskelijoille(); });
  lisaa(QString(), QStringLiteral("-"), nullptr);
  mnuOppRyhmiin = lisaa(QStringLiteral("OppilaatRyhmiin"), LocText(3511, QStringLiteral("Opiskelijat ryhmiin...")),
                        [this](TObject*) {
                          // The column is looked up when the item is clicked, not when the menu is
                          // built. The handler is optional, and without one the click does
                          // nothing.
                          if (TValintaSarake* s = KorostettuValintaSarake(); s && OnAvaaOppRyhmiin) OnAvaaOppRyhmiin(s);
                        });
  lisaa(QString(), QStringLiteral("-"), nullptr);
  mnuOppLasnaolot =
      lisaa(QStringLiteral("OppilasLasnaolot"),
            LocText(10190, QStringLiteral("Opiskelijoiden läsnäolot tunneilla")) + QStringLiteral("..."), [this](TObject*) {
              if (TValintaSarake* s = KorostettuValintaSarake(); s && OnAvaaOppLasnaolot) OnAvaaOppLasnaolot(s);
            });
  m->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
  SetPopupMenu(m);
}

TValintaSarake* TValCtrl::KorostettuValintaSarake() const {
  return dynamic_cast<TValintaSarake*>(LeaderCtrl()->KorostettuSarake());
}

// Brings the menu up to date just before it opens: what is enabled depends on the highlighted row
// and column, the row selection and the user's rights.
void TValCtrl::MenuPopup(TObject*) {
  TCustomRyhCtrl* l = LeaderCtrl();
  TValintaSarake* s = KorostettuValintaSarake();
  TVakriBaseClass* o = nullptr;
  if (s) o = FMoodi == mKurssi ? static_cast<TVakriBaseClass*>(s->Kurssi()) : static_cast<TVakriBaseClass*>(s->Ryhma());
  const int valitut = l->ValitutOliot()->Count();
  const int rivit = l->Oliot()->Count();
  const bool r4 = VakriOikeus(4);
  // A mass change starts from a highlighted cell, so it needs right 4, a highlighted row and a
  // selection column.
  const bool muutos = r4 && l->KorostettuOlio() && s;
  mnuKaikkiKurssit->SetEnabled(muutos);
  mnuKaikkiOpiskelijat->SetEnabled(muutos);
  mnuValitseValinneet->SetEnabled(o != nullptr);
  mnuValitseValinneet->SetCaption(
      Format(LocText(3053, QStringLiteral("Valitse %s:n opiskelijat")), {o ? o->Caption() : QString()}));
  mnuValitseKaikki->SetEnabled(valitut < rivit);
  // Inverting is offered only for a partial selection: with 0 of 30 rows it would equal selecting
  // all, with 30 of 30 clearing all.
  mnuValitseKaanteinen->SetEnabled(valitut > 0 && valitut < rivit);
  mnuTyhjaaValinnat->SetEnabled(valitut > 0);
  auto* g = dynamic_cast<TRyhma*>(o);
  // In course mode the object is a course, the cast gives null and the item stays disabled.
  mnuOppLasnaolot->SetEnabled(s && g && g->OppCount(false) > 0);
  mnuOppRyhmiin->SetEnabled(r4 && s);
  mnuKaikkiKurssit->SetCaption(FMenuCaptions[FMoodi]);
}

// Replaces the row selection with the students of the highlighted column. In course mode these are
// both the students placed in a group and those with just a course choice.
void TValCtrl::ValitseValinneet() {
  TValintaSarake* s = KorostettuValintaSarake();
  if (!s) return;
  std::unique_ptr<TSafeTList> oppilaat;
  if (FMoodi == mRyhma && s->Ryhma())
    oppilaat.reset(s->Ryhma()->GetOppilaat());
  else if (s->Kurssi())
    oppilaat.reset(s->Kurssi()->GetOppilaat(TKurssiValinnatMode{vmKurssiValinnat, vmRyhmaValinnat}));
  TCustomRyhCtrl* l = LeaderCtrl();
  TSafeTList lista;
  TSafeTList* rivit = l->Oliot();
  // Goes through the visible rows and not the member list, so students outside the view are left
  // unselected.
  for (int i = 0; oppilaat && i < rivit->Count(); ++i)
    if (oppilaat->IndexOf(rivit->Items(i)) >= 0) lista.Add(rivit->Items(i));
  l->PoistaValinnat();
  l->AsetaValinta(&lista);
  l->Invalidate();
}

// Asks for consent with the number of students and columns. The callers pass a name only when
// there is exactly one, giving for example "Opiskelijat: 1  (name)". An answer of zero or more is
// a yes.
bool TValCtrl::Kysy(int OppLkm, const QString& OppNimi, int SarLkm, const QString& SarNimi) {
  QString opp = Format(LocText(3051, QStringLiteral("Opiskelijat: %d")), {OppLkm});
  if (!OppNimi.isEmpty()) opp = Format(QStringLiteral("%s  (%s)"), {opp, OppNimi});
  QString sar = FMoodi == mKurssi ? Format(LocText(3050, QStringLiteral("Kurssit: %d")), {SarLkm})
                                  : Format(LocText(3049, QStringLiteral("Ryhmät: %d")), {SarLkm});
  if (!SarNimi.isEmpty()) sar = Format(QStringLiteral("%s  (%s)"), {sar, SarNimi});
  const QString viesti = LocText(3052, QStringLiteral("Haluatko varmasti muuttaa valintoja massatoimintona?")) +
                         QStringLiteral("\r\n\r\n") + opp + QStringLiteral("\r\n") + sar;
  return OptionRequest(viesti, LocText(82, QStringLiteral("Valintojen tallennus")), nullptr, 0, 1 | 8, false,
                       IDI_QUESTION, Screen ? Screen->ActiveForm() : nullptr) >= 0;
}

// Chooses one reference cell whose state decides the direction for the entire mass change, so all
// cells are changed the same way. Both vectors must be non-empty, which the callers check before
// the question. In group mode the reference is the first student in the first column.
TVakriValintaState TValCtrl::ViiteTila(const std::vector<TOppilas*>& Opp, const std::vector<TValintaSarake*>& Sar,
                                       bool KaikilleKursseille) const {
  if (FMoodi == mRyhma) {
    TRyhma* g = Sar.front()->Ryhma();
    return g ? g->OppilaanValinta(Opp.front()) : vsEiValintaa;
  }
  TOppilas* opp = Opp.front();
  TKurssi* ku = Sar.front()->Kurssi();
  if (KaikilleKursseille) {
    // The reference is the first course where the student has no group, or the last column if
    // there is none. With a place in A but not in B or C, B is chosen: if the student has chosen B
    // the choices are removed, otherwise they are added.
    ku = Sar.back()->Kurssi();
    for (TValintaSarake* s : Sar)
      if (!KurssinRyhmassa(s->Kurssi(), opp)) {
        ku = s->Kurssi();
        break;
      }
  } else {
    // The same search along the students: the first one without a group on the course, or the last
    // one if they are all placed.
    opp = Opp.back();
    for (TOppilas* o : Opp)
      if (!KurssinRyhmassa(ku, o)) {
        opp = o;
        break;
      }
  }
  // A reference student who has not chosen the course makes the change an
  // addition.
  return KurssinValitsija(ku, opp) ? vsKurssiValinta : vsEiValintaa;
}

// Sends the change of one column to the server; nothing is altered in the model here. Opp holds
// the students that are sent, while Ehdokkaat only feeds the checks made before an addition to a
// group. A refusal by the server puts the column's caption in Hylatyt.
bool TValCtrl::Toteuta(TValintaSarake* Sarake, TVakriValintaState Tila, const std::vector<TOppilas*>& Opp,
                       const std::vector<TOppilas*>& Ehdokkaat, QStringList& Hylatyt) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu()) return false;
  const uint32_t koulu = Koulu()->KouluId();
  const QByteArray buf = OppBuf(Opp);
  bool ok = true;
  if (FMoodi == mRyhma) {
    TRyhma* g = Sarake->Ryhma();
    if (!g) return false;
    if (Tila == vsEiValintaa) {
      // The checks need the group as it would be after the change, with nobody counted twice: 20
      // members and 3 candidates, one of them already a member, make 22.
      std::vector<TVakriBaseClass*> kaikki;
      std::unique_ptr<TSafeTList> jasenet(g->GetOppilaat());
      for (int i = 0; jasenet && i < jasenet->Count(); ++i) kaikki.push_back(VakriOlio(jasenet->Items(i)));
      for (TOppilas* o : Ehdokkaat)
        if (std::find(kaikki.begin(), kaikki.end(), o) == kaikki.end()) kaikki.push_back(o);
      // The size check comes first, and if it fails the second is not run. A failed check ends the
      // column with true, so it is not reported as a failed save.
      if (!TarkistaRyhmanMaksimikoko(g, static_cast<int32_t>(kaikki.size()), -1) || !TarkistaRyhmaValinnat(g, kaikki))
        return true;
      ok = talk->AddRyhmaValintoja(koulu, g->Idx(), buf, 0);
    } else if (Tila == vsRyhmaValinta) {
      ok = talk->DelRyhmaValintoja(koulu, g->Idx(), buf, true, 0);
    } else if (g->Kurssi()) {
      ok = talk->DelKurssiValintoja(koulu, g->Kurssi()->Idx(), buf);
    }
  } else {
    TKurssi* ku = Sarake->Kurssi();
    if (!ku) return false;
    if (Tila == vsKurssiValinta)
      ok = talk->DelKurssiValintoja(koulu, ku->Idx(), buf);
    else
      ok = talk->AddKurssiValintoja(koulu, ku->Idx(), buf);
  }
  if (!ok && Sarake->Olio()) Hylatyt << Sarake->Olio()->Caption();
  return ok;
}

// Runs the confirmed change through the columns one after another. Opp is what gets sent; the
// candidate list built here is used in the checks of a group addition.
void TValCtrl::Suorita(const std::vector<TOppilas*>& Opp, const std::vector<TValintaSarake*>& Sar,
                       TVakriValintaState Tila, bool KaikilleKursseille) {
  std::vector<TOppilas*> ehdokkaat = Opp;
  if (KaikilleKursseille) {
    ehdokkaat.clear();
    TCustomRyhCtrl* l = LeaderCtrl();
    TSafeTList* valitut = l->ValitutOliot();
    for (int i = 0; i < valitut->Count(); ++i)
      if (TOppilas* o = OppilasOf(valitut->Items(i))) ehdokkaat.push_back(o);
    if (ehdokkaat.empty())
      if (auto* o = dynamic_cast<TOppilas*>(l->KorostettuOlio())) ehdokkaat.push_back(o);
  }
  QStringList hylatyt;
  {
    // Each column's changes are read in before the next column's checks;
    // the windows follow when the silence ends.
    TVakriHiljaa hiljaa;
    for (TValintaSarake* s : Sar) {
      // The result is not used to stop the loop: a refused column adds its name to the list and
      // the next column is still tried.
      Toteuta(s, Tila, Opp, ehdokkaat, hylatyt);
      VakriUpdateNow();
    }
  }
  // A refused change would only fail to appear in the change feed, which a
  // mass change over many students hides; the user is told which columns
  // stayed, in the words of a failed save.
  if (!hylatyt.isEmpty())
    ShowOptionMessage(LocText(3967, QStringLiteral("Tallennus epäonnistui")) + QStringLiteral(":\r\n") +
                          hylatyt.join(QStringLiteral(", ")),
                      LocText(82, QStringLiteral("Valintojen tallennus")), nullptr, 0, false, IDI_WARNING,
                      Screen ? Screen->ActiveForm() : nullptr);
}

// Changes the row direction: the highlighted student, or the whole selection when the highlighted
// row belongs to it, over the selected columns. It needs the leader grid, which holds the
// highlight and the selection.
void TValCtrl::KaikilleKursseille() {
  if (!Leader()) return;
  TCustomRyhCtrl* l = LeaderCtrl();
  TObject* korostettu = l->KorostettuOlio();
  TSafeTList* valitut = l->ValitutOliot();
  std::vector<TOppilas*> opp;
  // A highlighted row outside the selection stands alone: with rows 1 to 3 selected and row 7
  // highlighted, only row 7 is changed.
  if (korostettu && valitut->IndexOf(korostettu) >= 0) {
    for (int i = 0; i < valitut->Count(); ++i)
      if (TOppilas* o = OppilasOf(valitut->Items(i))) opp.push_back(o);
  } else if (auto* o = dynamic_cast<TOppilas*>(korostettu)) {
    opp.push_back(o);
  }
  std::vector<TValintaSarake*> sar;
  // Without a column selection the change covers each selection column of the grid, which is why
  // the number of columns is shown in the question.
  if (ValSarLista()->Count() > 0) {
    for (int i = 0; i < ValSarLista()->Count(); ++i)
      if (auto* s = dynamic_cast<TValintaSarake*>(static_cast<TObject*>(ValSarLista()->Items(i)))) sar.push_back(s);
  } else {
    for (int i = 0; i < SarakeCount(); ++i)
      if (TValintaSarake* s = ValintaSarake(i)) sar.push_back(s);
  }
  if (opp.empty() || sar.empty()) return;
  const QString oppNimi = opp.size() == 1 ? opp.front()->LongCaption() : QString();
  const QString sarNimi = sar.size() == 1 && sar.front()->Olio() ? sar.front()->Olio()->Caption() : QString();
  if (!Kysy(static_cast<int>(opp.size()), oppNimi, static_cast<int>(sar.size()), sarNimi)) return;
  // The direction is read after the user has agreed, from the state of the model at that moment.
  Suorita(opp, sar, ViiteTila(opp, sar, true), true);
}

// Changes the column direction: many students in the selected columns or, without a column
// selection, in the highlighted one.
void TValCtrl::KaikilleOpiskelijoille() {
  if (!Leader()) return;
  TCustomRyhCtrl* l = LeaderCtrl();
  TObject* korostettu = l->KorostettuOlio();
  TSafeTList* valitut = l->ValitutOliot();
  std::vector<TOppilas*> opp;
  // Differs from KaikilleKursseille: when the highlighted row is not in the selection, the change
  // covers all rows of the leader grid and not just that row.
  TSafeTList* lahde = korostettu && valitut->IndexOf(korostettu) >= 0 ? valitut : l->Oliot();
  for (int i = 0; i < lahde->Count(); ++i)
    if (TOppilas* o = OppilasOf(lahde->Items(i))) opp.push_back(o);
  std::vector<TValintaSarake*> sar;
  for (int i = 0; i < ValSarLista()->Count(); ++i)
    if (auto* s = dynamic_cast<TValintaSarake*>(static_cast<TObject*>(ValSarLista()->Items(i)))) sar.push_back(s);
  if (sar.empty())
    if (TValintaSarake* s = KorostettuValintaSarake()) sar.push_back(s);
  if (opp.empty() || sar.empty()) return;
  const QString oppNimi = opp.size() == 1 ? opp.front()->LongCaption() : QString();
  const QString sarNimi = sar.size() == 1 && sar.front()->Olio() ? sar.front()->Olio()->Caption() : QString();
  if (!Kysy(static_cast<int>(opp.size()), oppNimi, static_cast<int>(sar.size()), sarNimi)) return;
  // The first column alone decides the direction, and the other columns then follow it.
  Suorita(opp, sar, ViiteTila(opp, {sar.front()}, false), false);
}

// ===========================================================================
// TValOppCtrl
// ===========================================================================

TValOppCtrl::TValOppCtrl(TComponent* AOwner) : TNaytaResTiedotCtrl(AOwner) {
  SetEstaKorostusValituissa(true);
  SetSelkarHakuEnabled(true);
  // The register may be null when there is no session; the grid is created all the same.
  SetSelkarKanta(OppilasRekisteri());
  CreateMenus();
}

// Builds the student columns on top of those of the base class. The school's stored column setting
// is read first, and its result is passed on with each optional column. Without a school only the
// search columns are added.
void TValOppCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  const int F = 10100;
  if (Koulu()) {
    const int haku = AloitaNaytaSarakkeet(Koulu()->NaytaOppSarStr(), F);
    TRyhSarake* koulu = LisaaNaytaSarake(new TKouluNimiSarake, F, haku, 90, LocText(60, QStringLiteral("Koulu")), 100);
    TRyhSarake* lk = LisaaNaytaSarake(new TOppLkInfoSarake, F, haku, 0, LocText(94, QStringLiteral("Lk")), 50);
    // The school column may be missing from the result, and the rows are then sorted by the Lk
    // column.
    SetSortSarake(koulu ? koulu : lk);
    SetNimiSarake(LisaaNaytaSarake(new TCaptionSarake, F, haku, 1, LocText(33, QStringLiteral("Opiskelija")), 150));
    LisaaNaytaSarake(new TSukupuoliSarake, F, haku, 9, LocText(137, QStringLiteral("Sukupuoli")), 55);
  }
  CreateSelkarHakuSarakkeet();
  // The fixed column is added only beside other columns, so a grid that got none stays empty.
  if (SarakeCount() > 0) {
    auto* vvt = new TOppValKaikkiSarake;
    // Makes the column count course choices as well as group choices.
    vvt->SetMyosKurssiValinnat(true);
    LisaaKiinteaSarake(vvt, LocText(3067, QStringLiteral("Vvt")), ScaleByDpi(50));
    vvt->SetNoAutoSize(true);
  }
  SetSummaRiviMode(srmRiviLkm);
}

/*
 * Turns the object behind a grid row into one cell's text, number, colour, hint or drawing, for
 * columns of names, students, billing codes and colours. The getters take an untyped object and
 * find its kind by dynamic_cast, so one column can serve grids with different rows; an unsuitable
 * or null object falls through to empty text, 0 or the base class. Edit, sort and hint methods
 * lean on the same text getter, so a change there reaches them too. The columns that list a
 * student's groups and course choices also keep found matches in FVarasto between calls. Painting
 * draws on the row's canvas and puts the font's style and size back afterwards.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriListCache.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

namespace {

// A blank on a coloured ground in hint markup; it goes with the hint items that tell of a student
// from another school.
const QString SarVaroitusKuvio = QStringLiteral("<color=clMaroon> </color>");

// Null for a null object as well as for a row that is not a student, so callers test only the
// result.
TOppilas* SarOpp(TObject* O) { return dynamic_cast<TOppilas*>(O); }

// The object the open editor works on, or null without a grid or an editor. The text getters turn
// that null into an empty string, so GetEditTieto needs no check of its own.
TObject* SarEditOlio(TCustomRyhCtrl* Grid) {
  TCustomSarakeEdit* e = Grid ? Grid->Edit() : nullptr;
  return e ? e->EditOlio() : nullptr;
}

// Captions of the objects of Lista that Ehto accepts, joined by ", "; while
// painting, the list stops after the first one past the column's width. The
// matches are kept per student until the school's change count moves or an
// announced change (or a reload) clears the school's list caches.
template <class T, class F>
QString SarLuettelo(TRyhSarake* S, TOppLuetteloVarasto& V, TVakriKoulu* K, TOppilas* O, TSafeTList* Lista, F Ehto,
                    TCanvas* Canvas) {
  // A school without list caches counts as generation 0, which leaves the school pointer and the
  // change count to tell when the store is stale.
  const uint64_t sukupolvi = K->ListCaches() ? K->ListCaches()->Sukupolvi() : 0;
  // A difference in any of the three drops the rows of all students, not just this one. The store
  // holds plain pointers, so removing an object from a list must move the change count or the
  // generation before the next call here.
  if (V.Koulu != K || V.Muutokset != K->ChangeCount() || V.Sukupolvi != sukupolvi) {
    V.Rivit.clear();
    V.Koulu = K;
    V.Muutokset = K->ChangeCount();
    V.Sukupolvi = sukupolvi;
  }
  // Only a student not yet in the store costs a pass over the whole list. An empty result is
  // stored too, so a student without matches is not searched for again on each repaint.
  auto it = V.Rivit.constFind(O);
  if (it == V.Rivit.cend()) {
    QList<TVakriBaseClass*> osumat;
    for (int i = 0; Lista && i < Lista->Count(); ++i) {
      // The school's lists hold objects of their own kind only.
      auto* o = static_cast<TVakriBaseClass*>(Lista->Items(i));
      if (Ehto(static_cast<T*>(o))) osumat.append(o);
    }
    it = V.Rivit.insert(O, osumat);
  }
  // The store keeps the objects and not their captions, so the text is built anew on each call.
  QString s;
  for (TVakriBaseClass* o : *it) {
    if (!s.isEmpty()) s += QStringLiteral(", ");
    s += static_cast<T*>(o)->Caption();
    // The width is measured after the caption is added, so the text runs past the edge instead of
    // ending short of it. With captions 40 wide in a column of 100, the third passes the edge and
    // a fourth is never asked for. Without a canvas the list is complete.
    if (Canvas && Canvas->TextWidth(s) > S->Width()) break;
  }
  return s;
}

}  // namespace

// ---- names and identifiers

QString TCaptionSarake::GetInfo(TObject* Olio) {
  // The first matching cast decides, so the general TVakriBaseClass test has to stay last; before
  // the others it would take the rows that need Nimi() or a special caption.
  if (auto* r = dynamic_cast<TCustomResurssi*>(Olio)) return r->SingleCaption();
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) return k->Caption(false, true, false);
  // A name column: the captions of these follow the group-name format and
  // would show the abbreviation.
  if (auto* p = dynamic_cast<TProjekti*>(Olio)) return p->Nimi();
  if (auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio)) return t->Nimi();
  if (auto* v = dynamic_cast<TVakriBaseClass*>(Olio)) return v->Caption();
  return QString();
}
QString TCaptionSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// The cell looks like any other name, so the hint is forced for an outside student to make the
// extra lines of HintText seen.
bool TCaptionSarake::AlwaysShowHint(TObject* Olio) {
  TOppilas* o = SarOpp(Olio);
  return o && o->IsUlkopuolinen();
}

QString TCaptionSarake::HintText(TObject* Olio) {
  QString s = TInfoSarake::HintText(Olio);
  if (TOppilas* o = SarOpp(Olio); o && o->IsUlkopuolinen()) {
    AddInfoItem(s,
                LocText(10504, QStringLiteral("Hoplon kurssitarjottimen kautta ilmoittautunut toisen koulun opiskelija")),
                QString(), SarVaroitusKuvio);
    if (!o->KouluNimi().isEmpty()) AddInfoItem(s, o->KouluNimi(), LocText(7457, QStringLiteral("Koulu")), SarVaroitusKuvio);
  }
  return s;
}

void TCaptionSarake::PaintOlio(TObject* Olio) {
  TCanvas* c = RiviCanvas();
  const QString teksti = GetInfo(Olio);
  int margin = MarginLeft(Olio);
  const int koko = FontSize(teksti, margin);
  c->Font()->SetSize(koko);
  // Style and colours come from the virtual-style getters for this row; the background colour set
  // on the brush here is needed again when the dot's strip is cleared.
  c->Font()->SetStyle(FontStyle(Olio));
  c->Font()->SetColor(TekstiVari(Olio));
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(TaustaVari(Olio));
  const int h = RiviKorkeus();
  // On the other columns' line: at the row's top the capitals' accents
  // (Ä, Å) would be cut off.
  c->TextRect(TRect(FLeft, 0, FLeft + FWidth, h), FLeft + margin, MarginTop(), teksti);
  // The canvas serves the whole row, so the plain style and base size are put back before the next
  // drawing.
  c->Font()->SetStyle({});
  c->Font()->SetSize(ScaleByDpi90(8));
  // The identifier dot: the registry link of the person or room is weak.
  TColor piste = clNone;
  // A room gets the error colour for a weak identification and the warning colour when the card
  // number and code check fails. Rooms are tested first and so never reach the identifier test
  // meant for persons.
  if (auto* hne = dynamic_cast<THuone*>(Olio)) {
    if (hne->WeakTunnistus())
      piste = VakriVarit().clResTunnistusError;
    else if (!hne->SelkarKorttiNroAndTunnus())
      piste = VakriVarit().clResTunnistusWarning;
  } else if (auto* r = dynamic_cast<TResurssi*>(Olio);
             r && (dynamic_cast<TOpettaja*>(Olio) || dynamic_cast<TOppilas*>(Olio) ||
                   dynamic_cast<THenkilokunta*>(Olio))) {
    // The identifier must pass IsHex32 and already be in lower case: one holding an A differs from
    // its toLower() form and gets the warning dot, even if its digits are otherwise right.
    if (!IsHex32(r->Tunnistus()) || r->Tunnistus() != r->Tunnistus().toLower()) piste = VakriVarit().clResTunnistusWarning;
  }
  if (piste == clNone) return;
  // The dot sits 9 pixels from the right edge, but at least 2 from the left. With FLeft 100 and
  // FWidth 80, x is 171 and the cleared strip runs from 169 to 180; with FWidth 6, x stops at 102
  // and the strip starts at the column's own edge.
  const int x = std::max(FLeft + FWidth - 9, FLeft + 2);
  // Clears the end of a long name from under the dot. The brush must still hold the row's
  // background here, so this comes before the dot's colour is set.
  c->FillRect(TRect(x - 2, 0, FLeft + FWidth, h));
  const TColor tausta = c->Brush()->Color();
  c->Brush()->SetColor(piste);
  c->Pen()->SetColor(SkaalaaVari(piste, 50));
  c->Ellipse(x, 4, x + 5, 9);
  c->Brush()->SetColor(tausta);
}

// Specific kinds come before TVakriBaseClass, whose LyhCaption() is the fallback for the rest.
QString TLyhenneSarake::GetInfo(TObject* Olio) {
  if (auto* r = dynamic_cast<TCustomResurssi*>(Olio)) return r->Lyhenne();
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->Lyhenne();
  if (auto* l = dynamic_cast<TLuokka*>(Olio)) return l->Lyhenne();
  if (auto* p = dynamic_cast<TProjekti*>(Olio)) return p->Lyhenne();
  if (auto* v = dynamic_cast<TVakriBaseClass*>(Olio)) return v->LyhCaption();
  return QString();
}
QString TLyhenneSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// Sorts by GetIntSisalto and not by the text, so 9 comes before 10.
TKorttinumeroSarake::TKorttinumeroSarake() {
  SetSortMuoto(srtInteger);
  SetEditMode(editNone);
}
int TKorttinumeroSarake::GetIntSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TResurssi*>(Olio);
  return r ? r->SelkarKorttiNro() : 0;
}
QString TKorttinumeroSarake::GetInfo(TObject* Olio) {
  const int n = GetIntSisalto(Olio);
  // 0 stands for no number and is shown as an empty cell, though it still sorts as 0.
  return n == 0 ? QString() : QString::number(n);
}

// ---- students

QString TOppLkSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TResurssi*>(Olio);
  return r ? r->LkCaption() : QString();
}
QString TOppLkSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

bool TOppLkSarake::AlwaysShowHint(TObject* Olio) {
  TOppilas* o = SarOpp(Olio);
  // Holds only when the class text comes from the other school: the student is an outsider, has no
  // main class here and the class name is known.
  return o && o->IsUlkopuolinen() && !o->MainRyhma() && !o->ToisenLuokka().isEmpty();
}

QString TOppLkSarake::HintText(TObject* Olio) {
  QString s = TInfoSarake::HintText(Olio);
  // AlwaysShowHint is true only for a student, so o is used below without a null test. Loosening
  // that condition would call for a test here.
  if (AlwaysShowHint(Olio)) {
    TOppilas* o = SarOpp(Olio);
    AddInfoItem(s,
                LocText(10505, QStringLiteral("Hoplon kurssitarjottimen kautta ilmoittautuneen toisen koulun "
                                              "opiskelijan luokka")),
                QString(), SarVaroitusKuvio);
    if (!o->KouluNimi().isEmpty()) AddInfoItem(s, o->KouluNimi(), LocText(7457, QStringLiteral("Koulu")), SarVaroitusKuvio);
  }
  return s;
}

QString TOppRyhmatSarake::GetInfo(TObject* Olio) {
  TOppilas* o = SarOpp(Olio);
  if (!o || !FParent || !FParent->Koulu()) return QString();
  // The condition runs only when the student is missing from the store. The canvas is passed only
  // while painting, so other uses get the full list instead of one cut at the column's width.
  return SarLuettelo<TRyhma>(
      this, FVarasto, FParent->Koulu(), o, FParent->Koulu()->Ryhmat(), [o](TRyhma* r) { return r->Tyyppi() == 10 && r->OppilasExists(o); },
      Painting() ? RiviCanvas() : nullptr);
}
QString TOppRyhmatSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

QString TOppValinnatSarake::GetInfo(TObject* Olio) {
  TOppilas* o = SarOpp(Olio);
  if (!o || !FParent || !FParent->Koulu()) return QString();
  // A course may have no list of choices, so the pointer is tested before the search.
  return SarLuettelo<TKurssi>(
      this, FVarasto, FParent->Koulu(), o, FParent->Koulu()->Kurssit(), [o](TKurssi* k) { return k->Valinnat() && k->Valinnat()->IndexOf(o) >= 0; },
      Painting() ? RiviCanvas() : nullptr);
}
QString TOppValinnatSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

TOppValKaikkiSarake::TOppValKaikkiSarake() = default;
double TOppValKaikkiSarake::GetDecSisalto(TObject* Olio) {
  TOppilas* o = SarOpp(Olio);
  if (!o) return 0;
  // The course choices join the total only when the column is set to include them: 12 and 3 give
  // 15 with the flag on and 12 with it off.
  return o->VvtYhteensa() + (FMyosKurssiValinnat ? o->VvtKurssiValinnat() : 0);
}
QString TOppValKaikkiSarake::GetInfo(TObject* Olio) {
  // At most two decimals, without trailing zeros: 2.50 becomes 2.5 and 3.00 becomes 3. A zero is
  // shown as 0, not as an empty cell.
  return FormatFloat(QStringLiteral("0.##"), GetDecSisalto(Olio));
}
double TOppKurssiValKaikkiSarake::GetDecSisalto(TObject* Olio) {
  TOppilas* o = SarOpp(Olio);
  return o ? o->VvtKurssiValinnat() : 0;
}
double TOppValSijoittamattaSarake::GetDecSisalto(TObject* Olio) {
  TOppilas* o = SarOpp(Olio);
  return o ? o->VvtSijoittamatta() : 0;
}
double TOppValSijoitettuSarake::GetDecSisalto(TObject* Olio) {
  TOppilas* o = SarOpp(Olio);
  return o ? o->VvtSijoitettu() : 0;
}

QString TSukupuoliSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TResurssi*>(Olio);
  if (!r) return QString();
  switch (r->Sukupuoli()) {
    case 1:
      return LocText(3901, QStringLiteral("Mies"));
    case 2:
      return LocText(3900, QStringLiteral("Nainen"));
    // Any other value leaves the cell empty.
    default:
      return QString();
  }
}
QString TSukupuoliSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }
// The choice editor starts on the student's own gender.
QString TSukupuoliSarake::GetEditTieto() { return GetStrSisalto(SarEditOlio(FParent)); }
TSafeStringList* TSukupuoliSarake::GetVaihtoehdot() {
  // A new list is made on each call and no pointer to it is kept here, so it is the receiver's to
  // free. The texts are the same as in GetInfo, which lets the editor's starting text match one of
  // the choices.
  auto* l = new TSafeStringList();
  l->Add(LocText(3901, QStringLiteral("Mies")));
  l->Add(LocText(3900, QStringLiteral("Nainen")));
  return l;
}

QString TKouluNimiSarake::GetInfo(TObject* Olio) {
  if (auto* r = dynamic_cast<TResurssi*>(Olio)) return r->KouluNimi();
  if (auto* g = dynamic_cast<TLuokka*>(Olio)) return g->KouluNimi();
  return QString();
}
QString TKouluNimiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }
// A comma is refused outright; other characters are left to the base class.
bool TKouluNimiSarake::HyvaksyMerkki(QChar C) { return C != QLatin1Char(',') && TInfoSarake::HyvaksyMerkki(C); }
QString TKouluNimiSarake::GetEditTieto() {
  // Starts from the highlighted row, and only while an editor is open.
  return FParent && FParent->Edit() ? GetInfo(FParent->KorostettuOlio()) : QString();
}

TColor TOppKouluNimiSarake::TekstiVari(TObject* Olio) {
  // The name shown may be the main class's: only the student's own counts.
  TOppilas* o = SarOpp(Olio);
  if (o && (o->ResurssinKouluNimi().isEmpty() || o->IsUlkopuolinen())) return VakriVarit().clRyhEiKohdeText;
  return VakriVarit().clRyhText;
}

QString TICSFileNameSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TResurssi*>(Olio);
  if (!r) return QString();
  QString nimi = r->ICSFileName();
  // The full name without the abbreviation: Caption() already starts with it.
  if (nimi.isEmpty()) nimi = r->Lyhenne() + QLatin1Char(' ') + r->SingleCaption();
  // The name becomes a file of the export folder: no separators or other
  // characters a file name cannot hold.
  return RemoveInvalidFileNameChars(nimi.trimmed()) + QStringLiteral(".ics");
}
QString TICSFileNameSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }
TColor TICSFileNameSarake::TekstiVari(TObject* Olio) {
  auto* r = dynamic_cast<TResurssi*>(Olio);
  // A lighter colour marks a name made up from the caption, as opposed to one stored for the
  // resource.
  if (r && r->ICSFileName().isEmpty()) return LightenColor(VakriVarit().clRyhEiKohdeText, 10);
  return TInfoSarake::TekstiVari(Olio);
}

// ---- billing parts

TLaskutunnisteSarake::TLaskutunnisteSarake(int Osa) : FOsa(Osa) {}

namespace {

TVakriLaskuTunnisteet LtOsat(int Osa) {
  // The order is the numbering of FOsa: 1 picks kp and 4 picks tun3, which is why a course type
  // answers only to 4 below. A number outside 1 to 5 gives an empty set.
  static const TVakriLaskuTunnisteOsa osat[] = {kp, tun1, tun2, tun3, tnro};
  TVakriLaskuTunnisteet s;
  if (Osa >= 1 && Osa <= 5) s.Include(osat[Osa - 1]);
  return s;
}

}  // namespace

// Groups, bars and chains show what their bars carry; a code that covers
// only part of the lessons is told with its share in the hint.
QString TLaskutunnisteSarake::GetStrSisalto(TObject* Olio) {
  // The same calls are made in HintText with other separators and flags, so a row kind whose bars
  // carry codes has to be added in both.
  const TVakriLaskuTunnisteet osat = LtOsat(FOsa);
  const QString erotin = QStringLiteral(", ");
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->LaskutunnisteetCaption(osat, nullptr, erotin, false);
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->LaskutunnisteetCaption(osat, nullptr, erotin, false, true);
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) return k->LaskutunnisteetCaption(osat, k->JarjLkm() > 0, erotin, false);
  if (auto* r = dynamic_cast<TResurssi*>(Olio)) return r->Laskutunniste(osat, erotin);
  if (auto* p = dynamic_cast<TProjekti*>(Olio)) return p->Laskutunniste(osat, erotin);
  if (auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio)) return t->Laskutunniste(osat, erotin);
  if (auto* t = dynamic_cast<TKurssiTyyppi*>(Olio)) return FOsa == 4 ? t->Laskutunniste3() : QString();
  return QString();
}
QString TLaskutunnisteSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
QString TLaskutunnisteSarake::GetEditTieto() { return GetStrSisalto(SarEditOlio(FParent)); }

// The separator between codes holds a comma, so a cell with several codes gets its hint even when
// the text fits.
bool TLaskutunnisteSarake::AlwaysShowHint(TObject* Olio) { return GetInfo(Olio).contains(QLatin1Char(',')); }

QString TLaskutunnisteSarake::HintText(TObject* Olio) {
  const TVakriLaskuTunnisteet osat = LtOsat(FOsa);
  // One code to a line in the hint; the kinds not handled here show the cell's own text.
  const QString erotin = QStringLiteral("\r\n");
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->LaskutunnisteetCaption(osat, nullptr, erotin, true);
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->LaskutunnisteetCaption(osat, nullptr, erotin, true, true);
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) return k->LaskutunnisteetCaption(osat, k->JarjLkm() > 0, erotin, true);
  return GetInfo(Olio);
}

TColor TLaskutunnisteSarake::TekstiVari(TObject* Olio) {
  const TVakriLaskuTunnisteet osat = LtOsat(FOsa);
  // Asks for the group's own code and not for the text shown, which may come from its bars. Only
  // emptiness matters, so the separator can be empty. The resource test below works alike.
  if (auto* r = dynamic_cast<TRyhma*>(Olio); r && r->RyhmanLaskutunniste(osat, QString()).isEmpty())
    return VakriVarit().clRyhEiKohdeText;
  if (auto* r = dynamic_cast<TResurssi*>(Olio); r && r->ResurssinLaskutunniste(osat, QString()).isEmpty())
    return VakriVarit().clRyhEiKohdeText;
  if (auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio); t && !t->SalliVaraus()) return DisabledTextColor(Olio, 60);
  return TInfoSarake::TekstiVari(Olio);
}

// ---- colour

TVariSarake::TVariSarake() {
  // The cell has no text, so sorting goes by the colour's number and the text filter is off.
  SetSortMuoto(srtInteger);
  SetNoFilter(true);
}

TColor TVariSarake::TaustaVari(TObject* Olio) {
  // A kind without colours of its own gets its default through ColorToRGB, so a system colour
  // turns into a plain RGB number that can be sorted, printed and compared with white.
  if (auto* r = dynamic_cast<TCustomResurssi*>(Olio))
    return r->VaritMaaritelty() ? r->GetVari(1, VakriVarit().clSijoitusTausta) : ColorToRGB(VakriVarit().clSijoitusTausta);
  // Placement types have a different default, so this test has to stay ahead of the more general
  // TVakriTyypitys.
  if (auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio))
    return t->VaritMaaritelty() ? t->GetVari(1, VakriVarit().clSijoitusTaustaVarattu) : ColorToRGB(VakriVarit().clSijoitusTaustaVarattu);
  if (auto* t = dynamic_cast<TVakriTyypitys*>(Olio))
    return t->VaritMaaritelty() ? t->GetVari(1, VakriVarit().clSijoitusTausta) : ColorToRGB(VakriVarit().clSijoitusTausta);
  return TRyhSarake::TaustaVari(Olio);
}

int TVariSarake::GetIntSisalto(TObject* Olio) { return static_cast<int>(TaustaVari(Olio)); }
QString TVariSarake::GetStrSisalto(TObject*) { return QString(); }
QString TVariSarake::GetInfo(TObject*) { return QString(); }
QString TVariSarake::GetPrintInfo(TObject* Olio) {
  // The marker and the number carry the colour in a text-only channel: white is printed as
  // ###Color###16777215.
  return QStringLiteral("###Color###") + QString::number(static_cast<int>(TaustaVari(Olio)));
}
int TVariSarake::InfoWidth(TObject* Olio) {
  const int w = TRyhSarake::InfoWidth(Olio);
  // A column without text can measure 0 wide, which would hide it, so it gets a scaled width of
  // 25.
  return w == 0 ? ScaleByDpi(25) : w;
}

void TVariSarake::PaintOlio(TObject* Olio) {
  TCanvas* c = RiviCanvas();
  const int h = RiviKorkeus();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(FLeft, 0, FLeft + FWidth, h));
  const TColor vari = TaustaVari(Olio);
  // The grid's first column starts one pixel further in. With FLeft 0, FWidth 25 and height 18 the
  // colour box runs from 2,1 to 22,15, on the white ground filled above.
  const int l = FLeft == 0 ? FLeft + 2 : FLeft + 1;
  c->Brush()->SetColor(vari);
  c->FillRect(TRect(l, 1, FLeft + FWidth - 3, h - 3));
  PiirraKehys(c, l, 1, FLeft + FWidth - 3, h - 3, vari);
}

QString TVariStrSarake::GetPrintInfo(TObject* Olio) {
  const TColor vari = TaustaVari(Olio);
  // White counts as no colour and leaves the plain text. Colour 255 with the text MA1 gives
  // ###Color###255 MA1.
  if (vari == 0xFFFFFF) return GetStrSisalto(Olio);
  return QStringLiteral("###Color###") + QString::number(static_cast<int>(vari)) + QLatin1Char(' ') +
         GetStrSisalto(Olio);
}

void TVariStrSarake::PaintOlio(TObject* Olio) {
  TCanvas* c = RiviCanvas();
  const int h = RiviKorkeus();
  const QString teksti = GetStrSisalto(Olio);
  int m = 0;
  const int koko = FontSize(teksti, m);
  const TFontStyles tyyli = FontStyle(Olio);
  TColor vari = TaustaVari(Olio);
  TColor tekstiVari = TekstiVari(Olio);
  const bool valittu = FParent && FParent->ValitutOliot()->IndexOf(Olio) >= 0;
  const bool korostettu = FParent && FParent->KorostettuOlio() == Olio;
  // For white nothing is filled, so whatever the row has already painted stays visible behind the
  // text.
  if (vari != 0xFFFFFF) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clSilver);
    c->FillRect(TRect(FLeft, 0, FLeft + FWidth, h));
    // Both steps apply in turn when a row is selected and highlighted. The changed colour is also
    // what the frame and the attention mark are derived from.
    if (valittu) vari = SkaalaaVari(vari, 87);
    if (korostettu) vari = SkaalaaVari(vari, 93);
    const int x1 = FLeft + m + (FLeft == 0 ? 1 : 0);
    c->Brush()->SetColor(vari);
    c->FillRect(TRect(x1, 0, FLeft + FWidth - 3, h - 2));
    PiirraKehys(c, x1, 0, FLeft + FWidth - 3, h - 2, vari);
  }
  int y = 0;
  if (!teksti.isEmpty()) {
    y = MarginTop();
    c->Font()->SetStyle(tyyli);
    // Only a text colour that differs from the normal one follows the row's shading; normal text
    // keeps its colour on selected rows.
    if (tekstiVari != VakriVarit().clRyhText) {
      if (valittu) tekstiVari = SkaalaaVari(tekstiVari, 87);
      if (korostettu) tekstiVari = SkaalaaVari(tekstiVari, 93);
    }
    c->Font()->SetSize(koko);
    c->Font()->SetColor(tekstiVari);
    // Text is drawn without a background so that the colour box stays visible around the letters;
    // the brush goes back to solid for later fills.
    c->Brush()->SetStyle(bsClear);
    c->TextRect(TRect(FLeft, 0, FLeft + FWidth - 4, y + h), FLeft + 4, y, teksti);
    c->Brush()->SetStyle(bsSolid);
    c->Font()->SetStyle({});
    c->Font()->SetSize(ScaleByDpi90(8));
  }
  // Called for empty cells as well, with y still 0, so the mark does not depend on there being
  // text.
  PaintHuomiomerkki(Olio, FLeft + 4, FLeft + FWidth - 4, y, teksti, SkaalaaVari(vari, 60));
}

/*
 * Draws and describes lesson chains as a row of pieces, and gives the text, hint, colours and sort
 * values of the columns that show them. The cell text, hint and painting walk the same pieces and
 * ask GetPalkkiInfo for each one's caption, so a subclass mainly supplies that caption and perhaps
 * a prefix or colours. Painting keeps its pen position and colours in members that
 * PaintPalkkiKetju must set before PaintPala uses them. The row's tint is laid on afterwards
 * through the OnAfterPaint handler set in the constructor.
 */
#include "vakri/grid/VakriRyhmittelyCtrlKetju.h"

#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Both values are markers compared by equality: the first asks for the brush's own colour, the
// second means that no tint is drawn.
constexpr TColor EiVaria = 0x1FFFFFFF;
constexpr TColor Valkoinen = 0x00FFFFFF;

TPalkkiKetju* KetjuOlio(TObject* Olio) { return dynamic_cast<TPalkkiKetju*>(Olio); }

}  // namespace

TPalkkiKetjuSarake::TPalkkiKetjuSarake() {
  // The tint must come after the content, which fills its own background. The handler captures
  // this and so is valid only as long as this column lives.
  OnAfterPaint = [this](TObject* Olio) { VarjostaKetju(Olio); };
}

void TPalkkiKetjuSarake::PalkkiTekstiVari(TPalkki*, TObject*, TColor&) {}
void TPalkkiKetjuSarake::PalkkiTaustaVari(TPalkki*, TObject*, TColor&) {}
QString TPalkkiKetjuSarake::GetEtuliite(TObject*) { return {}; }
QString TPalkkiKetjuSarake::GetLisaHint(TObject*) { return {}; }

// A chain of another school shows only its leading JarjLkm pieces, an own chain all of them: with
// 5 pieces and JarjLkm 2 the results are 2 and 5.
int TPalkkiKetjuSarake::PalaLkm(TPalkkiKetju* K) { return K->IsToisenKoulunKetju() ? K->JarjLkm() : K->Count(); }

// The first JarjLkm pieces belong to the ordering object. The later ones get nullptr, which the
// hint uses to mark them.
TObject* TPalkkiKetjuSarake::PalanKohde(TPalkkiKetju* K, int I) { return I < K->JarjLkm() ? K->JarjKohde() : nullptr; }

QString TPalkkiKetjuSarake::JohtoNumeroTeksti(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!FPaintJohtoNumero || !k || !FParent) return {};
  // The bar linked to the chain's placement is preferred, but only if it lies in the selected
  // period; otherwise the chain is asked for its bar there. A link from that bar is followed too,
  // since the number is read from the linked bar.
  TPalkki* p = k->SijPalkki() ? k->SijPalkki()->VirtualLink : nullptr;
  if (!p || p->Jakso() != FParent->SelectedJakso()) p = k->JaksoPalkki(FParent->SelectedJakso(), false);
  if (!p) return {};
  if (p->VirtualLink) p = p->VirtualLink;
  return p->JohtoNumero().isEmpty() ? QString() : p->JohtoNumero() + QStringLiteral(": ");
}

QString TPalkkiKetjuSarake::Text(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!k || k->Count() == 0) return {};
  const QString etu = GetEtuliite(Olio);
  QString s = JohtoNumeroTeksti(Olio) + etu;
  const int n = PalaLkm(k);
  for (int i = 0; i < n; ++i) {
    if (i > 0) s += QLatin1Char('/');
    s += GetPalkkiInfo(k->Pala(i), PalanKohde(k, i));
  }
  // A prefix ending in "(" is closed here: "24 (" with pieces 12 and 12 reads "24 (12/12)".
  // PaintPalkkiKetju applies the same rule, so the text and the drawn cell agree.
  if (etu.endsWith(QLatin1Char('('))) s += QLatin1Char(')');
  return s;
}

QString TPalkkiKetjuSarake::GetInfo(TObject* Olio) { return Text(Olio); }

QString TPalkkiKetjuSarake::HintText(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!k || k->Count() == 0) return {};
  QString s;
  // Once set it stays set, so all pieces from the first one without an ordering object onwards are
  // marked. The "/" is coloured with the piece before it.
  bool muu = false;
  const int n = PalaLkm(k);
  for (int i = 0; i < n; ++i) {
    QString pala = (i == 0 ? JohtoNumeroTeksti(Olio) : QString()) + GetPalkkiInfo(k->Pala(i), PalanKohde(k, i));
    if (i < n - 1) pala += QLatin1Char('/');
    if (!PalanKohde(k, i)) muu = true;
    s += muu ? FormatMarkup(QStringLiteral("<color=clRyhEiKohdeText> </color>"), pala) : pala;
  }
  const QString lisa = GetLisaHint(Olio);
  if (!lisa.isEmpty()) s = s.isEmpty() ? lisa : s + QStringLiteral("\r\n") + lisa;
  return s;
}

TColor TPalkkiKetjuSarake::KetjuTausta(TObject* Olio, TColor Vari) {
  if (Vari == EiVaria) Vari = RiviCanvas()->Brush()->Color();
  const bool valittu = FParent->ValitutOliot()->IndexOf(Olio) >= 0;
  // The fading is applied once even when a row is both disabled and in an information column. A
  // selected row keeps its full colour.
  if (!valittu && (FParent->DisabledLista()->IndexOf(Olio) >= 0 || FInfoSarake)) Vari = ScaleColor(Vari, 95);
  return Vari;
}

// True only when the chain is placed in a period whose system differs from the grid's. A chain
// without a placement, or a grid without a chosen system, answers false.
bool TPalkkiKetjuSarake::MuuJaksoJarj(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!k || !k->JJarj() || !FParent || !FParent->SelectedJJarj()) return false;
  TPalkki* p = k->SijPalkki();
  return p && p->Jakso() && p->Jakso()->JaksoJarj() != FParent->SelectedJJarj();
}

TColor TPalkkiKetjuSarake::VarjostusVari(TObject* Olio) {
  // The first matching case wins, so a chain of another school gets the grey tint even if it is
  // also a reservation. In placement mode a differing period system alone gives no tint. The
  // negative-hours tint is left out for selected rows.
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!k) return Valkoinen;
  if (k->IsToisenKoulunKetju() || k->TarjotinToisessaJaksossa() ||
      (MuuJaksoJarj(Olio) && !FParent->SijoitteluMoodi()))
    return ScaleColor(Valkoinen, 95);
  const TRyhVarit& v = FParent->Varit();
  if (k->IsMuutaTyota()) return v.RyhMuuTyoTausta;
  if (k->IsVaraus()) return v.RyhVarausTausta;
  if (FParent->ValitutOliot()->IndexOf(Olio) < 0)
    if (TPalkki* p = k->JaksoPalkki(nullptr, false); p && MurtoIsNegative(p->Vvt())) return v.RyhNegativeTausta;
  return Valkoinen;
}

TColor TPalkkiKetjuSarake::ValintaTausta(TObject* Olio, TColor Vari) {
  if (Vari == EiVaria) Vari = RiviCanvas()->Brush()->Color();
  // The choice colours belong to the grouping window's choice grids.
  if (!FParent || !FParent->RyhmittelynValintaRuudukko()) return Vari;
  // Applies to a student row while a group is the sub-object; any other pairing returns the colour
  // unchanged. An unselected student who has chosen the group's course is marked, and so is a
  // selected one with more than one choice.
  auto* o = dynamic_cast<TOppilas*>(Olio);
  auto* g = dynamic_cast<TRyhma*>(FParent->SelectedAliOlio());
  if (!o || !g) return Vari;
  if (FParent->ValitutOliot()->IndexOf(Olio) < 0) {
    if (!g->IsMuutaTyota() && g->Kurssi() && g->Kurssi()->Valinnat()->IndexOf(o) >= 0)
      return VakriVarit().clRyhSijoittamatonValinta;
  } else if (FParent->OppilaanValinnat(Olio) > 1) {
    return TColor(0x000000BB);
  }
  return Vari;
}

void TPalkkiKetjuSarake::VarjostaKetju(TObject* Olio) {
  const TColor vari = VarjostusVari(Olio);
  if (vari != Valkoinen) VarjostaAlue(RiviCanvas(), FLeft, 0, FLeft + FWidth, FParent->Rivikorkeus(), vari);
}

void TPalkkiKetjuSarake::PaintPala(const QString& Teksti, bool Viimeinen) {
  TCanvas* c = RiviCanvas();
  const int y = MarginTop();
  const int oikea = FLeft + FWidth;
  const int korkeus = FParent->Rivikorkeus();
  // FX is where the next piece starts; past the right edge there is nothing to draw.
  if (FX > oikea) return;
  const int w = c->TextWidth(Teksti);
  // The piece gets its own fill only when its background differs from the row's, which is already
  // painted.
  if (FPalaTausta != FTausta) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FPalaTausta);
    c->FillRect(TRect(FX, 2, FX + w, korkeus - 3));
  }
  // The text is drawn with a clear brush so that it does not paint over the fill. The brush is set
  // solid again at the end for the fills that follow.
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(FPalaVari);
  // Clipped to the row, not to the text's top: the accents of capitals
  // rise above it ("Ä" would be drawn as "A").
  c->TextRect(TRect(FX, 0, oikea, korkeus), FX, y, Teksti);
  FX += w;
  // The slash comes after the piece's own fill and advances FX by its own width, so the next piece
  // starts right behind it.
  if (!Viimeinen && FX <= oikea) {
    c->TextRect(TRect(FX, 0, oikea, korkeus), FX, y, QStringLiteral("/"));
    FX += c->TextWidth(QStringLiteral("/"));
  }
  c->Brush()->SetStyle(bsSolid);
}

void TPalkkiKetjuSarake::PaintPalkkiKetju(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!k || k->Count() == 0) return;
  TCanvas* c = RiviCanvas();
  int margin = MarginLeft(Olio);
  const TColor t = FParent->GetTekstiVari(Olio);
  const TColor b = KetjuTausta(Olio, EiVaria);
  c->Font()->SetSize(FontSize(QStringLiteral("/"), margin));
  c->Font()->SetStyle(FontStyle(Olio));
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(b);
  c->Font()->SetColor(t);
  // FX and FTausta must be set before the first PaintPala call, which reads both.
  FX = FLeft + margin;
  FTausta = b;
  c->FillRect(TRect(FLeft, 0, FLeft + FWidth - 1, FParent->Rivikorkeus()));
  const QString etu = GetEtuliite(Olio);
  const QString alku = JohtoNumeroTeksti(Olio) + etu;
  FPalaVari = t;
  FPalaTausta = b;
  // Passed as the last piece so that no "/" follows the prefix.
  if (!alku.isEmpty()) PaintPala(alku, true);
  const bool oma = !k->IsToisenKoulunKetju();
  // A chain of another school without any ordered pieces would otherwise be left blank, so all its
  // pieces are drawn.
  const int n = !oma && k->JarjLkm() == 0 ? k->Count() : PalaLkm(k);
  const bool valittu = FParent->ValitutOliot()->IndexOf(Olio) >= 0;
  const TRyhVarit& v = FParent->Varit();
  for (int i = 0; i < n; ++i) {
    // Pieces past the column's right edge would draw nothing: a long chain
    // is not captioned beyond what shows.
    if (FX > FLeft + FWidth) break;
    TPalkki* pala = k->Pala(i);
    TObject* kohde = PalanKohde(k, i);
    TColor p = t;
    // Pieces beyond the ordering object are muted, unless the whole row already has one of the two
    // muted text colours.
    if (t != v.RyhEiJaksollaText && t != v.RyhEiKohdeText && oma && i >= k->JarjLkm()) p = v.RyhEiKohdeText;
    TColor q = b;
    // The colour hooks run only for own chains, and the background hook only for unselected rows,
    // so the selection colour is not broken up.
    if (oma) PalkkiTekstiVari(pala, kohde, p);
    if (oma && !valittu) PalkkiTaustaVari(pala, kohde, q);
    FPalaVari = p;
    FPalaTausta = q;
    PaintPala(GetPalkkiInfo(pala, kohde), i == n - 1);
  }
  if (etu.endsWith(QLatin1Char('('))) {
    FPalaVari = t;
    FPalaTausta = b;
    PaintPala(QStringLiteral(")"), true);
  }
  // Font and brush are returned to the row's colours, as the last piece may have left its own.
  c->Font()->SetColor(t);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(b);
}

// ---- the caption column

TKetjuCaptionSarake::TKetjuCaptionSarake() {
  FSortMuoto = srtKetju;
  FAllowSelect = true;
  FPaintJohtoNumero = true;
}

QString TKetjuCaptionSarake::GetPalkkiInfo(TObject* Palkki, TObject*) {
  auto* p = dynamic_cast<TPalkki*>(Palkki);
  return p ? p->SingleCaption() : QString();
}

QString TKetjuCaptionSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  return k ? k->Caption(false, true, false) : QString();
}

void TKetjuCaptionSarake::PaintOlio(TObject* Olio) {
  PaintPalkkiKetju(Olio);
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!k) return;
  // At most one icon is drawn, although several conditions can hold at once; the hint lists each
  // of them.
  if (k->IsToisenKoulunKetju())
    PaintIcon(FParent->Ikoni(1));
  else if (MuuJaksoJarj(Olio))
    PaintIcon(FParent->Ikoni(0));
  else if (k->TarjotinToisessaJaksossa())
    PaintIcon(FParent->Ikoni(2));
}

void TKetjuCaptionSarake::PalkkiTaustaVari(TPalkki* Palkki, TObject*, TColor& Vari) {
  TSafeTList* v = FParent->ValitutOliot();
  // Works only with exactly one selected row: the pieces whose course also occurs in that chain
  // are highlighted, showing where else its courses are.
  if (v->Count() != 1 || !Palkki || !Palkki->Ryhma() || !Palkki->Ryhma()->Kurssi()) return;
  TPalkkiKetju* s = KetjuOlio(static_cast<TObject*>(v->Items(0)));
  if (s && s->OlioExists(Palkki->Ryhma()->Kurssi(), false)) Vari = FParent->Varit().TarjotinPalkkiHLight;
}

bool TKetjuCaptionSarake::AlwaysShowHint(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  return k && (k->IsToisenKoulunKetju() || k->TarjotinToisessaJaksossa() || MuuJaksoJarj(Olio));
}

QString TKetjuCaptionSarake::HintText(TObject* Olio) {
  QString s = TPalkkiKetjuSarake::HintText(Olio);
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!k) return s;
  // The line break is added before it is known whether any item follows; the trimming at the end
  // removes it when none does.
  if (!s.isEmpty()) s += QStringLiteral("\r\n");
  const QString kuvio = QStringLiteral("<color=clMaroon> </color>");
  if (k->IsToisenKoulunKetju()) AddInfoItem(s, k->KetjunKouluNimi(), LocText(11037, QStringLiteral("Koulu")), kuvio);
  if (MuuJaksoJarj(Olio)) AddInfoItem(s, k->KetjunJaksotCaption(), LocText(7458, QStringLiteral("Jakso")), kuvio);
  if (k->TarjotinToisessaJaksossa())
    AddInfoItem(s, k->KetjunTarjotinJaksoCaption(),
                LocText(8130, QStringLiteral("Tarjotinpalkki on tarjottimessa jaksolla")), kuvio);
  return s.trimmed();
}

void TKetjuInfoSarake::PaintOlio(TObject* Olio) { PaintPalkkiKetju(Olio); }

// ---- group sizes and resources

TRyhmaKokoSarake::TRyhmaKokoSarake() { FSortMuoto = srtInteger; }

QString TRyhmaKokoSarake::GetPalkkiInfo(TObject* Palkki, TObject*) {
  auto* p = dynamic_cast<TPalkki*>(Palkki);
  return p ? QString::number(p->SingleManualOppCount(false, true)) : QString();
}

int TRyhmaKokoSarake::GetIntSisalto(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  // Sorting uses the cached total, not the sizes of the single pieces.
  return k ? k->CachedResurssiCount() : 0;
}

QString TRyhmaKokoSarake::GetEtuliite(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  if (!k) return {};
  // With a single shown piece the total would only repeat it, so no prefix is given. Otherwise a
  // total of 24 gives "24 (", which the base class closes.
  const bool yksi = k->IsToisenKoulunKetju() ? k->JarjLkm() == 1 : k->Count() == 1;
  return yksi ? QString() : QString::number(k->CachedResurssiCount()) + QStringLiteral(" (");
}

QString TResurssiSarake::GetPalkkiInfo(TObject* Palkki, TObject*) {
  auto* p = dynamic_cast<TPalkki*>(Palkki);
  return p ? p->SingleResLyhCaption(FOlioTyyppi, QStringLiteral(", ")) : QString();
}

QString TResurssiSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = KetjuOlio(Olio);
  return k ? k->ResCaption(FOlioTyyppi, false, nullptr, false) : QString();
}

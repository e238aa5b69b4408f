/*
 * Turns a chain row into study weeks or lesson hours and draws the column sums. Cell texts and
 * sums start from the virtual GetMurSisalto, which reads the chain in minutes or as a duration
 * and, for durations, may scale by Kerroin. The grid hands its selected period down through
 * SetJakso, while the placement period arrives separately through SetSijoitusJakso. A sum text of
 * "###" means "not yet calculated": the paint methods replace it with the result and reuse that
 * text afterwards. The reservation columns work on placement types instead of chains.
 */
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"

#include <QStringList>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"

namespace {

TPalkkiKetju* TuntiKetju(TObject* Olio) { return dynamic_cast<TPalkkiKetju*>(Olio); }

// 0 (or empty) stands for 1/1.
TMurtoLuku TuntiYksiJosNolla(TMurtoLuku M) { return MurtoIsZero(M) || M == MurtoEmpty() ? MurtoOne() : M; }

// Keeps minutes exact as a fraction of an hour: 90 minutes become 90/60, which is one and a half
// hours, without rounding.
TMurtoLuku TuntiTunneiksi(int64_t Minuutit) { return MakeMurto(Minuutit, 60, true); }

// The empty value is tested first because it is a marker of its own and not an amount that could
// be compared with zero.
bool TuntiPositiivinen(TMurtoLuku M) { return M != MurtoEmpty() && MurtoIsPositive(M); }

QString TuntiMuotoile(double X) { return FormatFloat(QStringLiteral("0.##"), X); }

}  // namespace

// Every hour column follows the grid's period.
void TCustomRyhCtrl::AsetaSarakkeidenJakso(bool Muuttui) {
  for (int i = 0; i < FSarakkeet->Count(); ++i) {
    auto* s = dynamic_cast<TTuntiSarake*>(static_cast<TRyhSarake*>(FSarakkeet->Items(i)));
    if (!s) continue;
    // A periodisation column is left out because it stands for a fixed period of its own. The test
    // for TSijoitusInfoSarake also catches TJaksotettuInfoSarake, which derives from it.
    if (dynamic_cast<TJaksonTuntiSarake*>(s) || dynamic_cast<TSijoittamattaSarake*>(s) ||
        dynamic_cast<TSijoitettuSarake*>(s) || dynamic_cast<TSijoitusInfoSarake*>(s))
      s->SetJakso(FSelectedJakso);
    else if (Muuttui && dynamic_cast<TJaksotusSarake*>(s) && s->Jakso() == FSelectedJakso && FSelectedJakso)
      UpdateScroll(s);
  }
}

// ---- TTuntiSarake

TTuntiSarake::TTuntiSarake() { FSortMuoto = srtMurto; }

// The period is stored before the handler runs, since the handler of TJaksotusSarake reads FJakso
// to build its caption. A null period is valid and means the whole period system.
void TTuntiSarake::SetJakso(TJakso* Value) {
  FJakso = Value;
  if (OnSetJakso) OnSetJakso(this);
}

// For other columns the call does nothing, so their FSijoitusJakso stays null and LaskeTuntiSumma
// takes its factor from the selected period system.
void TTuntiSarake::SetSijoitusJakso(TJakso* Value) {
  if (dynamic_cast<TSijoitettuSarake*>(this)) FSijoitusJakso = Value;
}

bool TTuntiSarake::TuntiMoodi() const { return FParent && FParent->KestoMode().Contains(Tuntimaarat); }

QString TTuntiSarake::TuntiPaate() { return LocText(108, QStringLiteral(" h")); }

// Factor between the chain's own amount and the amount shown. In hours mode a period of 5 weeks
// gives 1/5; without a period the grid's factor for unperiodised work is used. With a period
// outside hours mode, only the Opetustuokiot mode has a factor, that of the school. The result is
// never zero or empty, so callers may divide by it.
TMurtoLuku TTuntiSarake::Kerroin() {
  if (!FParent) return MurtoOne();
  const TKestoMoodi m = FParent->KestoMode();
  TMurtoLuku k = MurtoEmpty();
  if (m.Contains(Tuntimaarat)) {
    k = FJakso ? MurtoDiv(MurtoOne(), TuntiYksiJosNolla(FJakso->ViikkojaPituus())) : FParent->GetJaksottamattaKerroin();
  } else if (!FJakso) {
    k = FParent->GetJaksottamattaKerroin();
  } else if (m.Contains(Opetustuokiot) && FParent->Koulu()) {
    k = FParent->Koulu()->JaksotusKerroin();
  }
  return TuntiYksiJosNolla(k);
}

TMurtoLuku TTuntiSarake::GetMurSisalto(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k || !FParent) return MurtoZero();
  // With a period, hours mode reads minutes straight from the chain and needs no factor. Otherwise
  // the duration is divided by Kerroin, except for a chain that is IsMuutaTyota, whose duration is
  // shown as it is.
  if (FJakso) {
    if (TuntiMoodi()) return TuntiTunneiksi(k->Tuntimaara(FJakso, TLaskentaTila::Kaikki, true, false));
    TMurtoLuku v = k->Kesto(FJakso, TLaskentaTila::Kaikki, true, false);
    if (!k->IsMuutaTyota() && MurtoIsNonZero(v)) v = MurtoDiv(v, Kerroin());
    return v;
  }
  TJaksoJarj* jj = FParent->SelectedJJarj();
  // Without a period, only another school's chain is read in minutes. The rest use the duration
  // even in hours mode, and here the factor multiplies where the period branch divides; contact
  // teaching is left unscaled.
  if (k->IsToisenKoulunKetju() && TuntiMoodi())
    return TuntiTunneiksi(k->Tuntimaara(jj, TLaskentaTila::Kaikki, true, false));
  TMurtoLuku v = k->Kesto(jj, TLaskentaTila::Kaikki, true, false);
  if (!k->IsLahiOpetus() && MurtoIsNonZero(v)) v = MurtoMul(v, Kerroin());
  return v;
}

// Decides on the hour suffix. Placement type rows are in hours whatever the mode, and contact
// teaching is in hours when no period is set, even outside hours mode.
bool TTuntiSarake::NaytaTunnit(TObject* Olio) {
  if (dynamic_cast<TSijoitusTyyppi*>(Olio)) return true;
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k) return false;
  return TuntiMoodi() || (!FJakso && k->IsLahiOpetus());
}

QString TTuntiSarake::GetInfo(TObject* Olio) {
  const TMurtoLuku v = GetMurSisalto(Olio);
  if (v == MurtoEmpty() || MurtoIsZero(v)) return {};
  QString s = MurtoToStr(v);
  if (NaytaTunnit(Olio)) s += TuntiPaate();
  return s;
}

// The editor gets the bare number without the hour suffix that GetInfo may add. A zero or empty
// amount opens as an empty text.
QString TTuntiSarake::GetEditTieto() {
  if (!FParent || !FParent->Edit()) return {};
  TObject* o = FParent->Edit()->EditOlio();
  const TMurtoLuku v = GetMurSisalto(o);
  return v == MurtoEmpty() || MurtoIsZero(v) ? QString() : MurtoToStr(v);
}

// A chain with JarjLkm above zero counts at once. Another one, or a null chain, counts only in a
// TRyhCtrl grid that does not limit itself to the target; in another kind of grid it is left out.
bool TTuntiSarake::LasketaanSummaan(TPalkkiKetju* Ketju) {
  if (Ketju && Ketju->JarjLkm() > 0) return true;
  auto* r = dynamic_cast<TRyhCtrl*>(FParent);
  return r && !r->HuomioiVainKohde();
}

// Collects two totals side by side: h per week and w over the whole length. Rows accepted by
// LasketaanSummaan give the plain text and FSummaYht; if none is accepted, the total of the other
// rows is shown in brackets and FSummaYht stays zero.
void TTuntiSarake::LaskeTuntiSumma(QString& Text) {
  FSummaYht = MurtoZero();
  Text.clear();
  if (!FParent) return;
  // F is the number of weeks that ties the two totals together: the placement period's weeks, or
  // the system's calculated length divided by Kerroin. A length of 38 with a factor of 1/2 gives
  // 76.
  TMurtoLuku f = MurtoOne();
  if (FSijoitusJakso)
    f = TuntiYksiJosNolla(FSijoitusJakso->ViikkojaPituus());
  else if (TJaksoJarj* jj = FParent->SelectedJJarj())
    f = TuntiYksiJosNolla(MurtoDiv(TuntiYksiJosNolla(jj->LaskennallinenPituus()), Kerroin()));
  const double F = MurtoToFloat(f);
  const bool tunnit = TuntiMoodi();
  double h = 0, w = 0, hKaikki = 0, wKaikki = 0;
  int lkm = 0, lahiLkm = 0, lkmKaikki = 0, lahiKaikki = 0;
  TSafeTList* oliot = FParent->Oliot();
  for (int i = 0; i < oliot->Count(); ++i) {
    TPalkkiKetju* k = TuntiKetju(static_cast<TObject*>(oliot->Items(i)));
    if (!k) continue;
    const TMurtoLuku m = GetMurSisalto(k);
    // Without a period, rows with nothing to show are dropped before counting. With a period they
    // still count, so an accepted row of zero hours leaves the sum blank and keeps the bracketed
    // total away.
    if (!FJakso && !TuntiPositiivinen(m)) continue;
    const double v = m == MurtoEmpty() ? 0.0 : MurtoToFloat(m);
    const bool lahi = k->IsLahiOpetus();
    // Contact teaching holds a whole-length amount and other work a weekly one. With F = 38, a
    // contact row of 76 adds 2 to h and 76 to w, and another row of 2 adds the same. With a period
    // set, amounts go to h unscaled and w stays zero.
    const double hv = !FJakso && lahi ? v / F : v;
    const double wv = FJakso ? 0.0 : (lahi ? v : v * F);
    if (LasketaanSummaan(k)) {
      h += hv;
      w += wv;
      ++lkm;
      if (lahi) ++lahiLkm;
    }
    // The bracketed totals are needed only while no row has been accepted. Once lkm is above zero
    // they are never read, so it does no harm that they stop growing.
    if (lkm == 0) {
      hKaikki += hv;
      wKaikki += wv;
      ++lkmKaikki;
      if (lahi) ++lahiKaikki;
    }
  }
  const QString paate = TuntiPaate();
  if (lkm > 0) {
    // Integer division makes this true when contact teaching is more than half of the rows: 3 rows
    // with 2 of contact give 1, but 4 rows with 2 give 2. The first test keeps the divisor from
    // being zero. The whole-length total is then shown, with the hour suffix in any mode.
    if (lahiLkm > 0 && lkm / lahiLkm == 1 && w > 0) {
      Text = TuntiMuotoile(w) + paate;
      FSummaYht = FloatToMurtoSafe(w);
    } else if (h > 0) {
      Text = TuntiMuotoile(h) + (tunnit ? paate : QString());
      FSummaYht = FloatToMurtoSafe(h);
    }
    return;
  }
  if (lahiKaikki > 0 && lkmKaikki / lahiKaikki == 1 && wKaikki > 0)
    Text = QStringLiteral("(%1)").arg(TuntiMuotoile(wKaikki) + paate);
  else if (hKaikki > 0)
    Text = QStringLiteral("(%1)").arg(TuntiMuotoile(hKaikki) + (tunnit ? paate : QString()));
}

void TTuntiSarake::PaintTuntiSumma() {
  TColor vari = clBlack;
  if (FJakso && (FJakso->LaskennallinenPituus() == MurtoEmpty() || MurtoIsZero(FJakso->LaskennallinenPituus())))
    vari = clGray;
  // The calculated text replaces the marker even when it is empty, so an empty sum is not worked
  // out again at the next paint.
  if (FSummaRiviText == QLatin1String("###")) {
    QString s;
    LaskeTuntiSumma(s);
    FSummaRiviText = s;
  }
  if (FSummaRiviText.isEmpty()) return;
  // A bracket in the text is the sign that no accepted row was found. This colour is set last and
  // so overrides the gray of a period without a calculated length.
  if (FSummaRiviText.contains(QLatin1Char('('))) vari = FParent->Varit().RyhEiKohdeText;
  PaintSummaText(FSummaRiviText, vari);
}

void TTuntiSarake::TuntiSummaHint(QString& Text) {
  Text = FSummaHint;
  auto* r = dynamic_cast<TRyhCtrl*>(FParent);
  // The note on which rows the sum covers is added only to an existing hint, so a column without
  // FSummaHint keeps an empty one.
  if (Text.isEmpty() || !r) return;
  QString alue;
  if (!r->HuomioiVainKohde())
    alue = LocText(256, QStringLiteral("Kaikki rivit"));
  else if (r->IndexLuokka())
    alue = r->IndexLuokka()->LyhCaption();
  else if (r->IndexMuuResurssi())
    alue = r->IndexMuuResurssi()->LyhCaption();
  if (!alue.isEmpty())
    Text += FormatMarkup(QStringLiteral("<color=clGray> </color>"), QStringLiteral(" (") + alue + QLatin1Char(')'));
}

// ---- periodisation columns

namespace {

// The period's bar of the chain lies in a course tray or is a virtual link.
bool TuntiTarjotinTaiLinkki(TPalkkiKetju* K, TJakso* Jakso) {
  TPalkki* p = K->JaksoPalkki(Jakso, false);
  return p && (p->Tarjotin() || p->VirtualLink);
}

}  // namespace

TJaksotusSarake::TJaksotusSarake() {
  FSummaHint = LocText(10968, QStringLiteral("Jaksottaiset tuntimäärät"));
  OnShowHint = [this](TObject*) { PaivitaHint(); };
  OnGetSummaHint = [this](QString& T) { TuntiSummaHint(T); };
  OnSetJakso = [this](TObject*) {
    SetCaption(FJakso ? FJakso->Caption() : LocText(80, QStringLiteral("Jaksottamatta")));
  };
}

TColor TJaksotusSarake::TaustaVari(TObject* Olio) {
  const TColor c = TInfoSarake::TaustaVari(Olio);
  // Marks the column of the selected period, but a highlighted or selected row keeps its base
  // colour so that it stays visible across this column.
  if (FParent && FParent->JaksotusRuudukko() && FJakso && FJakso == FParent->SelectedJakso() &&
      Olio != FParent->KorostettuOlio() && FParent->ValitutOliot()->IndexOf(Olio) < 0)
    return FParent->Varit().RyhValittuLuokkaTausta;
  return c;
}

TColor TJaksotusSarake::TekstiVari(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k || !FParent) return TInfoSarake::TekstiVari(Olio);
  const TRyhVarit& v = FParent->Varit();
  // The first match wins, so the order is the rule: another school, then a foreign period system
  // or a fully placed chain, then a chain outside the target, then a tray or link.
  // TJaksonTuntiSarake tests the last two the other way round.
  if (k->IsToisenKoulunKetju()) return v.RyhToisenKoulunText;
  if (MuuJaksoJarj(Olio) || k->KaikkiSijoitettu(FJakso)) return v.RyhEiJaksollaText;
  if (k->JarjLkm() == 0) return v.RyhEiKohdeText;
  if (TuntiTarjotinTaiLinkki(k, FJakso)) return clGrayText;
  return v.RyhText;
}

bool TJaksotusSarake::EditSallittu(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k) return TInfoSarake::EditSallittu(Olio);
  return !MuuJaksoJarj(Olio) && !k->TarjotinToisessaJaksossa() && !k->IsToisenKoulunKetju() && !k->IsVaraus();
}

int TJaksotusSarake::FontSize(const QString& Text, int& Margin) {
  int koko = TTuntiSarake::FontSize(Text, Margin);
  if (!FParent) return koko;
  // The available width is taken once, from the margin as it was passed in. A smaller margin found
  // by the loop goes back to the caller but does not widen this limit.
  const int tilaa = FWidth - Margin - 1;
  TCanvas* c = RiviCanvas();
  const int alku = c->Font()->Size();
  // Each failed pass takes one off the size and the margin, down to 7 and 2. From size 9 and
  // margin 4, a text that is too wide is tried at 9 and 8 and returned as 7 with margin 2, without
  // measuring it at 7. The floor on the size also ends the loop.
  for (;;) {
    c->Font()->SetSize(koko);
    if (c->TextWidth(Text) < tilaa) break;
    if (koko > 7) --koko;
    if (Margin > 2) --Margin;
    if (koko <= 7) break;
  }
  // Measuring changed the row canvas font, so the old size is put back; the chosen size reaches
  // the caller only as the return value.
  c->Font()->SetSize(alku);
  return koko;
}

void TJaksotusSarake::OtsikkoLeveysMuuttui(int Leveys) {
  if (!FJakso || !FParent) return;
  const QString nimi = FJakso->Nimi();
  if (!nimi.startsWith(LocText(3667, QStringLiteral("vko")))) return;
  const int tarve = RiviCanvas()->TextWidth(nimi) + 12;
  // Four characters are a three-letter prefix and its space, so "vko 36-40" becomes "36-40". The
  // full name returns when the section is wide enough again, because the text is built from Nimi
  // and not from the current caption.
  SetCaption(Leveys < tarve ? nimi.mid(4) : nimi);
}

void TJaksotusSarake::PaivitaHint() {
  if (!FJakso) {
    FHint = LocText(80, QStringLiteral("Jaksottamatta"));
    return;
  }
  QString s = FormatMarkup(QStringLiteral("<h2> </h2>"), FJakso->Caption());
  AddInfoLine(s, FJakso->PvmCaption(), LocText(626, QStringLiteral("Aikaväli")), QString());
  AddInfoLine(s, MurtoToStr(FJakso->LaskennallinenPituus()), LocText(3613, QStringLiteral("Viikkoja")), QString());
  AddInfoLine(s, QString::number(FJakso->Paivat().size()), LocText(4018, QStringLiteral("Päiviä")), QString());
  TVakriKoulu* koulu = FParent ? FParent->Koulu() : nullptr;
  TJaksoJarj* oletus = koulu ? koulu->DefaultJaksoJarj() : nullptr;
  // A period from another system is also described by the default system. The period holding its
  // first day and the one holding its last day are looked up with inclusive bounds, and the first
  // match of each is kept.
  if (oletus && FJakso->JaksoJarj() != oletus) {
    TJakso* eka = nullptr;
    TJakso* toka = nullptr;
    for (int i = 0; i < oletus->Jaksot()->Count(); ++i) {
      auto* j = VakriOlioAs<TJakso>(oletus->Jaksot(), i);
      if (!eka && j->JaksoAlkaa() <= FJakso->JaksoAlkaa() && FJakso->JaksoAlkaa() <= j->JaksoLoppuu()) eka = j;
      if (!toka && j->JaksoAlkaa() <= FJakso->JaksoLoppuu() && FJakso->JaksoLoppuu() <= j->JaksoLoppuu()) toka = j;
    }
    QString t = eka ? eka->Caption() : QString();
    // If both days fall in the same default period, its caption stands alone; two different ones
    // are joined with a dash. If only one of the days is covered, that one caption is used.
    if (toka && toka != eka) t = eka ? t + QStringLiteral(" - ") + toka->Caption() : toka->Caption();
    if (!t.isEmpty()) {
      s += QStringLiteral("<br>");
      AddInfoItem(s, t, LocText(3271, QStringLiteral("Oletusjaksojärjestelmän jakso")),
                  QStringLiteral("<color=clMaroon> </color>"));
    }
  }
  FHint = s.trimmed();
}

TJaksonTuntiSarake::TJaksonTuntiSarake() {
  FSummaHint = LocText(10968, QStringLiteral("Jaksottaiset tuntimäärät"));
  OnGetSummaHint = [this](QString& T) { TuntiSummaHint(T); };
}

TColor TJaksonTuntiSarake::TekstiVari(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k || !FParent) return TInfoSarake::TekstiVari(Olio);
  const TRyhVarit& v = FParent->Varit();
  if (k->IsToisenKoulunKetju()) return v.RyhToisenKoulunText;
  if (MuuJaksoJarj(Olio) || k->KaikkiSijoitettu(FJakso)) return v.RyhEiJaksollaText;
  if (TuntiTarjotinTaiLinkki(k, FJakso)) return clGrayText;
  if (k->JarjLkm() == 0) return v.RyhEiKohdeText;
  return v.RyhText;
}

// ---- placement columns

TMurtoLuku TCustomSijoitusSarake::Kerroin() {
  if (!FParent) return MurtoOne();
  // Unlike the base factor, this one uses the school's factor in the Opetustuokiot mode even
  // without a period, and outside the two named modes it is 1.
  const TKestoMoodi m = FParent->KestoMode();
  TMurtoLuku k = MurtoEmpty();
  if (m.Contains(Tuntimaarat))
    k = FJakso ? MurtoDiv(MurtoOne(), TuntiYksiJosNolla(FJakso->ViikkojaPituus())) : FParent->GetJaksottamattaKerroin();
  else if (m.Contains(Opetustuokiot) && FParent->Koulu())
    k = FParent->Koulu()->JaksotusKerroin();
  return TuntiYksiJosNolla(k);
}

namespace {

// The placed amount of the bars, per the placement period or each bar's own.
TMurtoLuku TuntiSijoitettuSumma(TSafeTList* Palkit, TJakso* SijJakso, bool Tunnit, bool OmaJakso) {
  // SijJakso must not be null, which both callers check first. Bars that give no amount, such as
  // one without a school in hours mode, are skipped, so the sum is zero rather than empty.
  TMurtoLuku summa = MurtoZero();
  if (!Palkit) return summa;
  for (int i = 0; i < Palkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(Palkit, i);
    if (!p) continue;
    TMurtoLuku m = MurtoEmpty();
    if (Tunnit) {
      // With OmaJakso a bar's minutes are calculated for its own period, otherwise for the
      // placement period, so the same bar can give different hours in the two sums.
      TJakso* j = OmaJakso ? p->Jakso() : SijJakso;
      if (p->Koulu() && j) m = TuntiTunneiksi(qRound64(p->Koulu()->LaskePalkinTyomaaraMinuutit(p, false, j, false)));
    } else if (p->Jakso() == SijJakso) {
      // A bar of the placement period itself counts in full. For another period, the single-period
      // sum takes only the share that JaksoOsuus gives, while the sum over all periods takes a bar
      // of the same system in full.
      m = p->Vvt();
    } else if (!OmaJakso) {
      m = MurtoMul(p->Vvt(), JaksoOsuus(p, SijJakso, 0));
    } else if (p->Jakso() && p->Jakso()->JaksoJarj() == SijJakso->JaksoJarj()) {
      m = p->Vvt();
    } else if (TJaksoJarj* jj = SijJakso->JaksoJarj()) {
      // A bar from another period system is spread over the periods of the placement period's
      // system. With a Vvt of 2 and shares of 1/2 and 1/4 it adds 1 + 1/2 = 3/2. The first share
      // starts from zero because m is still the empty marker.
      for (int n = 0; n < jj->Jaksot()->Count(); ++n) {
        const TMurtoLuku o = JaksoOsuus(p, VakriOlioAs<TJakso>(jj->Jaksot(), n), 0);
        if (MurtoIsNonZero(o)) m = MurtoAdd(m == MurtoEmpty() ? MurtoZero() : m, MurtoMul(p->Vvt(), o));
      }
    }
    if (m != MurtoEmpty() && MurtoIsNonZero(m)) summa = MurtoAdd(summa, m);
  }
  return summa;
}

}  // namespace

TMurtoLuku TSijoitettuSarake::GetMurSisalto(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k || !FSijoitusJakso) return MurtoZero();
  const bool h = NaytaTunnit(Olio);
  TMurtoLuku s = TuntiSijoitettuSumma(k->JaksoSijoitukset(), FSijoitusJakso, h, false);
  // Hours are already final; only the study-week amount is divided by the factor.
  if (!h && MurtoIsNonZero(s)) s = MurtoDiv(s, Kerroin());
  return s;
}

TMurtoLuku TSijoitettuSarake::KaikkiJaksotMurto(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k || !FSijoitusJakso) return MurtoZero();
  const bool h = NaytaTunnit(Olio);
  TMurtoLuku s = TuntiSijoitettuSumma(k->KaikkiSijoitukset(), FSijoitusJakso, h, true);
  if (!h && MurtoIsNonZero(s)) s = MurtoDiv(s, Kerroin());
  return s;
}

QString TSijoitettuSarake::GetStrSisalto(TObject* Olio) {
  const bool h = NaytaTunnit(Olio);
  const QString paate = h ? TuntiPaate() : QString();
  const TMurtoLuku m = GetMurSisalto(Olio);
  const QString a = TuntiPositiivinen(m) ? MurtoToStr(m) + paate : QString();
  const TMurtoLuku kaikki = KaikkiJaksotMurto(Olio);
  // The total over all periods is shown only when it is larger: 2 placed here of 3 in all gives "2
  // (3)". If nothing is placed in this period, the trimmed text is just "(3)".
  if (TuntiPositiivinen(kaikki) && MurtoGreater(kaikki, m))
    return QStringLiteral("%1 (%2)").arg(a, MurtoToStr(kaikki) + paate).trimmed();
  return a;
}

TSijoitusInfoSarake::TSijoitusInfoSarake() { OnGetSummaHint = [this](QString& T) { TuntiSummaHint(T); }; }

void TSijoitusInfoSarake::AsetaHint(bool KaikkiJaksot) {
  QString s;
  switch (FMoodi) {
    case TLaskentaTila::Sijoittamatta: s = LocText(3554, QStringLiteral("Sijoittamatta")); break;
    case TLaskentaTila::Sijoitettu: s = LocText(3555, QStringLiteral("Sijoitettu")); break;
    case TLaskentaTila::Kaikki: s = LocText(9960, QStringLiteral("Jaksotettu yhteensä")); break;
  }
  if (KaikkiJaksot) s += QLatin1Char(' ') + LocText(3266, QStringLiteral("(Kaikissa jaksoissa)"));
  FHint = s;
}

// Ketju must not be null. Hours are returned unscaled; the duration is divided by Kerroin, which
// is never zero, and a zero duration passes through unchanged.
TMurtoLuku TSijoitusInfoSarake::Maara(TPalkkiKetju* Ketju, TVakriBaseClass* JaksoTaiJJarj, bool VainJaksotetut) {
  if (TuntiMoodi()) return TuntiTunneiksi(Ketju->Tuntimaara(JaksoTaiJJarj, FMoodi, false, VainJaksotetut));
  TMurtoLuku v = Ketju->Kesto(JaksoTaiJJarj, FMoodi, false, VainJaksotetut);
  return MurtoIsNonZero(v) ? MurtoDiv(v, Kerroin()) : v;
}

TMurtoLuku TSijoitusInfoSarake::GetMurSisalto(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k || !FParent) return MurtoZero();
  // The period narrows the amount only for the placed and unplaced modes. Otherwise the whole
  // selected system is read, limited to periodised work when no period is set.
  if (FMoodi != TLaskentaTila::Kaikki && FJakso) return Maara(k, FJakso, false);
  return Maara(k, FParent->SelectedJJarj(), !FJakso);
}

QString TSijoitusInfoSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k || !FParent) return {};
  const TMurtoLuku m = GetMurSisalto(Olio);
  QString a = MurtoToStr(m);
  QString b = QStringLiteral("0");
  const bool nolla = m == MurtoEmpty() || MurtoIsZero(m);
  // During periodisation the periodised part goes in brackets when it differs from the main
  // amount, as in "5 (3)". Outside it, an amount that belongs to no single period is itself put in
  // brackets. A b of "0" means there is no second number to show.
  if (FParent->JaksotusKaynnissa()) {
    const TMurtoLuku p = Maara(k, FParent->SelectedJJarj(), true);
    if (TuntiPositiivinen(p) && !MurtoEquals(p, m)) b = MurtoToStr(p);
  } else if (!nolla && !FJakso) {
    a = QLatin1Char('(') + a + QLatin1Char(')');
  }
  const bool aNolla = nolla;
  if (aNolla && b == QLatin1String("0")) return {};
  if (TuntiMoodi()) {
    if (!aNolla) a += TuntiPaate();
    if (b != QLatin1String("0")) b += TuntiPaate();
  }
  if (b == QLatin1String("0")) return a;
  return QStringLiteral("%1 (%2)").arg(a, b).trimmed();
}

void TSijoitusInfoSarake::PaintSumma() {
  if (!FParent) return;
  if (FSummaRiviText == QLatin1String("###")) {
    double summa = 0;
    // This sum runs over the grid's Rivit, while LaskeTuntiSumma runs over its Oliot. Rows go
    // through the same LasketaanSummaan test, but there is no bracketed fallback for the rejected
    // ones.
    TSafeTList* rivit = FParent->Rivit();
    for (int i = 0; i < rivit->Count(); ++i) {
      TPalkkiKetju* k = TuntiKetju(static_cast<TObject*>(rivit->Items(i)));
      if (!k || !LasketaanSummaan(k)) continue;
      const TMurtoLuku m = GetMurSisalto(k);
      if (m != MurtoEmpty()) summa += MurtoToFloat(m);
    }
    QString s;
    if (summa > 0) {
      s = TuntiMuotoile(summa);
      if (TuntiMoodi()) s += TuntiPaate();
      if (!FJakso && FMoodi != TLaskentaTila::Kaikki) s = QStringLiteral("(%1)").arg(s);
    }
    FSummaRiviText = s;
  }
  if (!FSummaRiviText.isEmpty()) PaintSummaText(FSummaRiviText, clBlack);
}

TJaksotettuInfoSarake::TJaksotettuInfoSarake() {
  FMoodi = TLaskentaTila::Kaikki;
  FJakso = nullptr;
}

TMurtoLuku TJaksotettuInfoSarake::GetMurSisalto(TObject* Olio) {
  TPalkkiKetju* k = TuntiKetju(Olio);
  if (!k || !FParent) return MurtoZero();
  // Reads the periodised work of the whole system, so a period set by AsetaSarakkeidenJakso does
  // not change the amount.
  return Maara(k, FParent->SelectedJJarj(), true);
}

QString TJaksotettuInfoSarake::GetStrSisalto(TObject* Olio) {
  const TMurtoLuku m = GetMurSisalto(Olio);
  if (m == MurtoEmpty() || MurtoIsZero(m)) return {};
  return MurtoToStr(m) + (TuntiMoodi() ? TuntiPaate() : QString());
}

// ---- unplaced hours

TMurtoLuku TSijoittamattaSarake::GetMurSisalto(TObject* Olio) {
  // A chain from another period system is read by the period of its own placement bar. Its hours
  // are used as they are, but its duration is converted by the school to the column's period.
  // Without such a bar the amount is zero.
  if (!MuuJaksoJarj(Olio)) return TTuntiSarake::GetMurSisalto(Olio);
  TPalkkiKetju* k = TuntiKetju(Olio);
  TJakso* j = k && k->SijPalkki() ? k->SijPalkki()->Jakso() : nullptr;
  if (!k || !j) return MurtoZero();
  if (TuntiMoodi()) return TuntiTunneiksi(k->Tuntimaara(j, TLaskentaTila::Kaikki, true, false));
  const TMurtoLuku v = k->Kesto(j, TLaskentaTila::Kaikki, true, false);
  return FParent->Koulu() ? FParent->Koulu()->LaskeJaksoChangeVvt(v, j, FJakso) : v;
}

void TSijoittamattaSarake::PaintSumma() {
  if (!FParent) return;
  if (FSummaRiviText == QLatin1String("###")) {
    QString s;
    LaskeTuntiSumma(s);
    FSummaRiviText = s;
  }
  if (FSummaRiviText.isEmpty()) return;
  const TMurtoLuku u = FSummaYht;
  const bool uNolla = u == MurtoEmpty() || MurtoIsZero(u);
  const QString t = uNolla ? QStringLiteral("0") : FSummaRiviText;
  const QString paate = TuntiPaate();
  // The sum can be in hours outside hours mode too, when contact teaching dominates, so the text's
  // suffix is also checked. The other numbers must use the same unit to be comparable.
  const bool tunteina = TuntiMoodi() || t.endsWith(paate);
  TJakso* listanJakso = FParent->PalkkiListanJakso();
  // Converts a count to the unit of the sum and returns the value for comparing. In hours, 4 with
  // a bar list period of 6 weeks becomes 24; without such a period it stays 4.
  auto arvo = [&](int N, QString& Teksti) {
    TMurtoLuku m = MakeMurto(N, 1, true);
    Teksti = QString::number(N);
    if (tunteina) {
      if (listanJakso) m = MurtoMul(m, listanJakso->ViikkojaPituus());
      Teksti = MurtoToStr(m) + paate;
    }
    return m;
  };
  QString posTeksti, vapaaTeksti;
  arvo(FSijoitusPositiot, posTeksti);
  const TMurtoLuku vapaa = arvo(FVapaitaTunteja, vapaaTeksti);
  TColor vari = clBlack;
  // The colour changes when the free amount does not cover the unplaced sum, for example 8 free
  // against 10 unplaced.
  if (FVapaitaTunteja > 0 || TuntiPositiivinen(u)) vari = MurtoLess(vapaa, u) ? TColor(0x0000FF) : clBlack;
  TCanvas* c = RiviCanvas();
  c->Font()->SetSize(ScaleByDpi90(8));
  c->Brush()->SetStyle(bsClear);
  const int y = MarginTop();
  int x = FLeft + 3;
  c->Font()->SetColor(vari);
  // The parts are drawn from left to right as "sum / free (positions)", and x moves on by the
  // width of each part because their colours can differ.
  c->TextOut(x, y, t);
  x += c->TextWidth(t);
  if (FVapaitaTunteja > 0 || TuntiPositiivinen(u)) {
    const QString v = QStringLiteral(" / ") + vapaaTeksti;
    c->TextOut(x, y, v);
    x += c->TextWidth(v);
  }
  if (FSijoitusPositiot > 0) {
    c->Font()->SetColor(clGray);
    c->TextOut(x, y, QStringLiteral(" (") + posTeksti + QLatin1Char(')'));
  }
  c->Brush()->SetStyle(bsSolid);
}

// ---- reservation list

TTALaji* TVarausTuntejaSarake::TALaji(TObject* Olio) {
  auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio);
  auto* ope = FParent ? dynamic_cast<TOpettaja*>(FParent->SelectedAliOlio()) : nullptr;
  // Null when the row is not a placement type, when the grid's selected sub-object is not a
  // teacher, or when the type is not counted in workloads. A found type therefore proves that
  // FParent is set and the row is a TSijoitusTyyppi, which the other methods rely on.
  if (!t || !ope || !t->LasketaanTyomaariin()) return nullptr;
  return ope->FindTALaji(t->TALaji());
}

TMurtoLuku TVarausTuntejaSarake::GetMurSisalto(TObject* Olio) {
  TTALaji* l = TALaji(Olio);
  if (!l) return MurtoZero();
  auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio);
  const bool moodit = FParent->Koulu() && FParent->Koulu()->IsTAMoodiSeurantaKaytossa();
  // The work-time mode narrows the balance only when the school tracks modes; otherwise 0 is
  // passed. The minutes become hours and keep their sign, so -90 gives minus one and a half.
  return TuntiTunneiksi(l->Vajaus(moodit ? t->TAMoodi() : 0));
}

QString TVarausTuntejaSarake::GetInfo(TObject* Olio) {
  TTALaji* l = TALaji(Olio);
  if (!l || !l->IsTavoiteTunteja()) return {};
  const TMurtoLuku m = GetMurSisalto(Olio);
  if (MurtoIsZero(m)) return {};
  return MurtoToStr(m) + TuntiPaate();
}

TColor TVarausTuntejaSarake::TekstiVari(TObject* Olio) {
  const TColor c = TTuntiSarake::TekstiVari(Olio);
  TTALaji* l = TALaji(Olio);
  // Only the ordinary text colour is replaced, so a special colour chosen by the base class stays.
  if (l && l->IsToisenKoulunTALaji() && c == FParent->Varit().RyhText) return FParent->Varit().RyhEiKohdeText;
  return c;
}

bool TVarausTuntejaSarake::AlwaysShowHint(TObject* Olio) {
  TTALaji* l = TALaji(Olio);
  return l && l->IsToisenKoulunTALaji();
}

QString TVarausTuntejaSarake::HintText(TObject* Olio) {
  // The hint begins with the cell's own text, so a blank cell has no hint even when its type
  // belongs to another school.
  QString s = GetInfo(Olio);
  if (s.isEmpty()) return s;
  TTALaji* l = TALaji(Olio);
  if (l && l->IsToisenKoulunTALaji()) {
    const QString kuvio = QStringLiteral("<color=clMaroon> </color>");
    s += QStringLiteral("\r\n");
    AddInfoItem(s, LocText(11635, QStringLiteral("Tämän työaikalajin tavoite määritelty toisessa työjärjestyksessä")),
                QString(), kuvio);
    auto* toinen = dynamic_cast<TToisenTALaji*>(l);
    AddInfoItem(s, toinen ? toinen->KouluNimi() : QString(), LocText(7454, QStringLiteral("Koulu")), kuvio);
  }
  return s;
}

QString TVarausTALajiSarake::GetStrSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio);
  return t ? t->TALajiCaption() : QString();
}

QString TVarausTAMoodiSarake::GetStrSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio);
  return t ? t->TAMoodiCaption() : QString();
}

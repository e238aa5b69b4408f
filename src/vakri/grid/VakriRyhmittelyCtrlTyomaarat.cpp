/*
 * Calculates the workload columns for teachers and work-time types from the model's minute counts:
 * target, relief, realised amount and balance. Tuntimaarat finds the counts of a row, shared
 * helpers pick the figure for the column's mode, and the derived columns supply it through
 * GetIntSisalto or GetDecSisalto. The base class uses the same virtual integer for the text colour
 * and the minute sum, so a column that overrides it gets both. The helpers treat a row without
 * counts as zero, and percentages are zero when their base is not positive.
 */
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"

#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "platform/Format.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriVarit.h"

namespace {

const QString TmVaroitusKuvio = QStringLiteral("<color=clMaroon> </color>");

// Target-side pick (also the shortfall pick): a target has no contact,
// periodised or placed amount, so those modes take the total.
int TavoitePoiminta(const TTuntimaaraJako* J, TTuntimaaraMoodi M) {
  switch (M) {
    case tmmMuuTyo: return J->MuuTyo();
    case tmmOpetus: return J->Opetus();
    case tmmSidottu: return J->Sidottu();
    case tmmSitomaton: return J->Sitomaton();
    case tmmSaantelematon: return J->Saantelematon();
    default: return J->Yhteensa();
  }
}

// Has fewer kinds than TavoitePoiminta: modes such as tmmSidottu and tmmSitomaton fall back to the
// total here. TavoiteMiinusHuojennus uses it when Huojennettu is set.
int HuojennettuPoiminta(const TTuntimaaraJako* J, TTuntimaaraMoodi M) {
  switch (M) {
    case tmmMuuTyo: return J->MuuTyo();
    case tmmOpetus: return J->Opetus();
    default: return J->Yhteensa();
  }
}

int ToteutunutPoiminta(const TTuntimaaraJako* J, TTuntimaaraMoodi M) {
  switch (M) {
    case tmmKaikki: return J->Yhteensa();
    case tmmMuuTyo: return J->MuuTyo();
    case tmmOpetus: return J->Opetus();
    case tmmKontakti: return J->Kontakti();
    case tmmJaksotettu: return J->Jaksotettu();
    case tmmSijoitettu: return J->Sijoitettu();
    case tmmSidottu: return J->Sidottu();
    case tmmSitomaton: return J->Sitomaton();
    case tmmSaantelematon: return J->Saantelematon();
  }
  return 0;
}

// Contact, periodised and placed amounts are not parts of the split that a share is taken from, so
// they give 0 here and add nothing to a summed share.
int OsuusPoiminta(const TTuntimaaraJako* J, TTuntimaaraMoodi M) {
  if (M == tmmKontakti || M == tmmJaksotettu || M == tmmSijoitettu) return 0;
  return ToteutunutPoiminta(J, M);
}

// Builds the formula text for the hint from the captions of other columns. The order is numerator,
// base, and the part taken off the base; each number must belong to the text beside it.
QString Kaava3(int N1, const char* T1, int N2, const char* T2, int N3, const char* T3) {
  return Format(QStringLiteral("(\"%s\" ÷ (\"%s\" - \"%s\")) * 100"),
                {LocText(N1, QString::fromUtf8(T1)), LocText(N2, QString::fromUtf8(T2)), LocText(N3, QString::fromUtf8(T3))});
}
QString Kaava2(int N1, const char* T1, int N2, const char* T2) {
  return Format(QStringLiteral("(\"%s\" ÷ \"%s\") * 100"),
                {LocText(N1, QString::fromUtf8(T1)), LocText(N2, QString::fromUtf8(T2))});
}

}  // namespace

// ---- base

QString TCustomTuntimaaraSarake::Hint() {
  QString s = Caption();
  if (!FHint.isEmpty()) AddInfoItem(s, FHint, QString(), TmVaroitusKuvio);
  const QString kaava = GetLaskentakaava();
  if (!kaava.isEmpty()) AddInfoItem(s, kaava, LocText(23834, QStringLiteral("Laskentakaava")), TmVaroitusKuvio);
  // The note on the source of the hours is left out for targets and percentages. It also needs a
  // period system from the school, and its wording depends on whether that system is a date range
  // or a named one.
  if (!FTavoite && FSortMuoto != srtPercent && FParent && FParent->Koulu()) {
    if (TJaksoJarj* jj = FParent->Koulu()->DefaultJaksoJarjLaskennassa(true)) {
      const QString t = dynamic_cast<TAikavaliJaksoJarj*>(jj)
                            ? LocText(10489, QStringLiteral("Tuntimäärä lasketaan aikaväliltä %s"))
                            : LocText(10490, QStringLiteral("Tuntimäärä lasketaan jaksojärjestelmän \"%s\" mukaan"));
      AddInfoItem(s, Format(t, {jj->Caption()}), QString(), TmVaroitusKuvio);
    }
  }
  return s;
}

// ---- TOpeTyoMaaraSarake

TOpeTyoMaaraSarake::TOpeTyoMaaraSarake(TTuntimaaraMoodi Moodi) : FMoodi(Moodi) { SetShowSumma(false); }

// Rows can be teachers or work-time types. Any other row, or a null one, gives null, which the
// static helpers below turn into zero.
TTuntimaarat* TOpeTyoMaaraSarake::Tuntimaarat(TObject* Olio) {
  if (auto* o = dynamic_cast<TOpettaja*>(Olio)) return o->Tuntimaara();
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) return t->Tuntimaara();
  return nullptr;
}

// Both sides go through the same picker, so the relief is taken off the same kind of work: a
// target of 1000 minutes with 100 of relief gives 900. The result may be negative if the relief is
// larger.
int TOpeTyoMaaraSarake::TavoiteMiinusHuojennus(TTuntimaarat* T, TTuntimaaraMoodi M, bool Huojennettu) {
  if (!T) return 0;
  auto poimi = Huojennettu ? HuojennettuPoiminta : TavoitePoiminta;
  // Reading the target first lets the model bring it up to date.
  const int t = poimi(T->Tavoite(), M);
  return t - poimi(T->HuojennusYhteensa(), M);
}
int TOpeTyoMaaraSarake::Huojennus(TTuntimaarat* T, TTuntimaaraMoodi M) {
  return T ? TavoitePoiminta(T->HuojennusYhteensa(), M) : 0;
}
int TOpeTyoMaaraSarake::Toteutunut(TTuntimaarat* T, TTuntimaaraMoodi M) {
  return T ? ToteutunutPoiminta(T->ToteutunutYhteensa(), M) : 0;
}
int TOpeTyoMaaraSarake::ToteutunutOsuus(TTuntimaarat* T, TTuntimaaraMoodi M) {
  return T ? OsuusPoiminta(T->ToteutunutYhteensa(), M) : 0;
}
// The sign tells the direction: 900 realised plus 60 of relief against a target of 1000 gives -40,
// a shortfall, while a positive result is an excess. The target is read before the other two here
// as well. Modes without a target of their own compare totals on both sides.
int TOpeTyoMaaraSarake::Vajaus(TTuntimaarat* T, TTuntimaaraMoodi M) {
  if (!T) return 0;
  const int t = TavoitePoiminta(T->Tavoite(), M);
  return TavoitePoiminta(T->ToteutunutYhteensa(), M) + TavoitePoiminta(T->HuojennusYhteensa(), M) - t;
}

// Neutral default for the derived columns to override; the colour and the sum in this class call
// it virtually.
int TOpeTyoMaaraSarake::GetIntSisalto(TObject*) { return 0; }

bool TOpeTyoMaaraSarake::EditSallittu(TObject* Olio) {
  if (auto* t = dynamic_cast<TTALaji*>(Olio); t && t->IsToisenKoulunTALaji()) return false;
  return TCustomTuntimaaraSarake::EditSallittu(Olio);
}

TColor TOpeTyoMaaraSarake::TekstiVari(TObject* Olio) {
  // A negative amount is red before any colour rule of the base class is considered.
  if (GetIntSisalto(Olio) < 0) return clRed;
  return TCustomTuntimaaraSarake::TekstiVari(Olio);
}

QString TOpeTyoMaaraSarake::MinuuttiSumma() {
  // The marker "###" asks for a new sum, and the finished text is kept for later paints. Rows are
  // added up in 64 bits. FParent must be set, which PaintSumma checks before calling.
  if (FSummaRiviText == QLatin1String("###")) {
    int64_t summa = 0;
    TSafeTList* oliot = FParent->Oliot();
    for (int i = 0; i < oliot->Count(); ++i) summa += GetIntSisalto(static_cast<TObject*>(oliot->Items(i)));
    FSummaRiviText = MinuutitToStr(static_cast<double>(summa), false);
  }
  return FSummaRiviText;
}

void TOpeTyoMaaraSarake::PaintSumma() {
  if (!FParent) return;
  const QString s = MinuuttiSumma();
  if (s.isEmpty()) return;
  // Only the text is kept between paints, so a negative sum is recognised by its leading minus
  // sign.
  PaintSummaText(s, s.startsWith(QLatin1Char('-')) ? clRed : clBlack);
}

// ---- target after reliefs

TOpeTyoMaaraTavoiteSarake::TOpeTyoMaaraTavoiteSarake(TTuntimaaraMoodi Moodi) : TOpeTyoMaaraSarake(Moodi) {
  SetTavoite(true);
  OnGetHuomiomerkkiVari = [this](TObject* Olio) { return ScaleColor(TaustaVari(Olio), 70); };
}

int TOpeTyoMaaraTavoiteSarake::GetIntSisalto(TObject* Olio) {
  return TavoiteMiinusHuojennus(Tuntimaarat(Olio), FMoodi);
}

QString TOpeTyoMaaraTavoiteSarake::GetInfo(TObject* Olio) {
  QString s = TOpeTyoMaaraSarake::GetInfo(Olio);
  // The cell shows the target with the relief already taken off, and the exclamation mark tells
  // that this happened. The first such row switches the column's marker on, and nothing here
  // switches it off again.
  if (Huojennus(Tuntimaarat(Olio), FMoodi) > 0) {
    s += QStringLiteral(" !");
    SetShowHuomioiMerkki(true);
  }
  return s;
}

QString TOpeTyoMaaraTavoiteSarake::GetEditTieto() {
  // Without an open editor the null object passes through Tuntimaarat and the helpers as zero, so
  // no separate check is needed.
  TCustomSarakeEdit* e = FParent ? FParent->Edit() : nullptr;
  const int m = TavoiteMiinusHuojennus(Tuntimaarat(e ? e->EditOlio() : nullptr), FMoodi);
  return MinuutitToStr(m, false);
}

TColor TOpeTyoMaaraTavoiteSarake::TekstiVari(TObject* Olio) {
  const TColor c = TOpeTyoMaaraSarake::TekstiVari(Olio);
  if (auto* o = dynamic_cast<TOpettaja*>(Olio)) {
    // No working time of that kind entered for the teacher.
    if ((FMoodi == tmmKaikki && o->KokonaisTyoaika() == 0) || (FMoodi == tmmMuuTyo && o->MuuTyoaika() == 0))
      return VakriVarit().clRyhEiKohdeText;
  }
  return c;
}

bool TOpeTyoMaaraTavoiteSarake::AlwaysShowHint(TObject* Olio) { return Huojennus(Tuntimaarat(Olio), FMoodi) > 0; }

QString TOpeTyoMaaraTavoiteSarake::HintText(TObject* Olio) {
  QString s = TOpeTyoMaaraSarake::HintText(Olio);
  TTuntimaarat* t = Tuntimaarat(Olio);
  const int r = Huojennus(t, FMoodi);
  // A relief above zero also proves that t is not null, so the target can be read further down.
  if (r <= 0) return s;
  QString pohja;
  // The row's type is tested before the mode, so a work-time type gets its own wording in any
  // mode. For a teacher, a mode without a wording leaves the base hint as it is.
  if (dynamic_cast<TTALaji*>(Olio))
    pohja = LocText(10969, QStringLiteral("Työaikalajin tavoite %s, josta huojennettu %s"));
  else if (FMoodi == tmmKaikki)
    pohja = LocText(10970, QStringLiteral("Kokonaistyöaika %s, josta huojennettu %s"));
  else if (FMoodi == tmmMuuTyo)
    pohja = LocText(10971, QStringLiteral("Muuta työtä %s, josta huojennettu %s"));
  else if (FMoodi == tmmOpetus)
    pohja = LocText(10972, QStringLiteral("Opetusta %s, josta huojennettu %s"));
  if (pohja.isEmpty()) return s;
  const QString h = LocText(3487, QStringLiteral(" h"));
  // Gives the target before relief and then the relief, for example 1000 and 100 minutes where the
  // cell shows 900.
  AddInfoItem(s,
              Format(pohja, {MinuutitToStr(TavoitePoiminta(t->Tavoite(), FMoodi), true) + h,
                             MinuutitToStr(r, true) + h}),
              QString(), TmVaroitusKuvio);
  return s;
}

TOpeTyoMaaraTavoiteProsenttiSarake::TOpeTyoMaaraTavoiteProsenttiSarake(TTuntimaaraMoodi Moodi)
    : TOpeTyoMaaraTavoiteSarake(Moodi) {
  SetSortMuoto(srtPercent);
}

double TOpeTyoMaaraTavoiteProsenttiSarake::GetDecSisalto(TObject* Olio) {
  TTuntimaarat* t = Tuntimaarat(Olio);
  // The base is the total target without the unregulated part, both after relief. With a total of
  // 1500, an unregulated part of 300 and 600 in this mode, the result is 600 / 1200 * 100 = 50. A
  // base below one minute gives 0 instead of a division by zero.
  const int pohja = TavoiteMiinusHuojennus(t, tmmKaikki) - TavoiteMiinusHuojennus(t, tmmSaantelematon);
  if (pohja < 1) return 0;
  return static_cast<double>(TavoiteMiinusHuojennus(t, FMoodi)) / pohja * 100;
}

QString TOpeTyoMaaraTavoiteProsenttiSarake::GetLaskentakaava() {
  if (FMoodi == tmmSidottu)
    return Kaava3(11537, "Tavoite, sidottu", 8369, "Tavoite", 18104, "Tavoite, sääntelemätön");
  if (FMoodi == tmmSitomaton)
    return Kaava3(11538, "Tavoite, sitomaton", 8369, "Tavoite", 18104, "Tavoite, sääntelemätön");
  return QString();
}

TOpeTyoMaaraHuojennettuSarake::TOpeTyoMaaraHuojennettuSarake(TTuntimaaraMoodi Moodi) : TOpeTyoMaaraSarake(Moodi) {
  SetTavoite(true);
}
int TOpeTyoMaaraHuojennettuSarake::GetIntSisalto(TObject* Olio) {
  // The last argument selects the coarser picker for both target and relief, so a bound or unbound
  // mode shows the difference of the totals.
  return TavoiteMiinusHuojennus(Tuntimaarat(Olio), FMoodi, true);
}

// ---- realised

int TOpeTyoMaaraToteutunutSarake::GetIntSisalto(TObject* Olio) { return Toteutunut(Tuntimaarat(Olio), FMoodi); }

TOpeTyoMaaraToteutunutProsenttiSarake::TOpeTyoMaaraToteutunutProsenttiSarake(TTuntimaaraMoodi Moodi)
    : TOpeTyoMaaraToteutunutSarake(Moodi) {
  SetSortMuoto(srtPercent);
}
double TOpeTyoMaaraToteutunutProsenttiSarake::GetDecSisalto(TObject* Olio) {
  TTuntimaarat* t = Tuntimaarat(Olio);
  // Compares with the target after relief, so 900 realised minutes against 1200 give 75. When
  // relief takes away the whole target, the result is 0.
  const int pohja = TavoiteMiinusHuojennus(t, FMoodi);
  if (pohja <= 0) return 0;
  return static_cast<double>(Toteutunut(t, FMoodi)) / pohja * 100;
}
QString TOpeTyoMaaraToteutunutProsenttiSarake::GetLaskentakaava() {
  switch (FMoodi) {
    case tmmKaikki: return Kaava2(2850, "Suunniteltu", 8369, "Tavoite");
    case tmmSidottu: return Kaava2(11539, "Suunn. sidottu", 11537, "Tavoite, sidottu");
    case tmmSitomaton: return Kaava2(11540, "Suunn. sitomaton", 11538, "Tavoite, sitomaton");
    case tmmSaantelematon: return Kaava2(18106, "Suunn. sääntelemätön", 18104, "Tavoite, sääntelemätön");
    default: return QString();
  }
}

TOpeTyoMaaraToteutunutProsenttiOsuusSarake::TOpeTyoMaaraToteutunutProsenttiOsuusSarake(TTuntimaaraMoodi Moodi)
    : TOpeTyoMaaraToteutunutSarake(Moodi) {
  SetSortMuoto(srtPercent);
}
double TOpeTyoMaaraToteutunutProsenttiOsuusSarake::GetDecSisalto(TObject* Olio) {
  TTuntimaarat* t = Tuntimaarat(Olio);
  // Here the base is realised work and not the target: the realised total without its unregulated
  // part. A row with no such work has a share of 0.
  const int pohja = ToteutunutOsuus(t, tmmKaikki) - ToteutunutOsuus(t, tmmSaantelematon);
  if (pohja <= 0) return 0;
  return static_cast<double>(Toteutunut(t, FMoodi)) / pohja * 100;
}
QString TOpeTyoMaaraToteutunutProsenttiOsuusSarake::GetLaskentakaava() {
  if (FMoodi == tmmSidottu)
    return Kaava3(11539, "Suunn. sidottu", 2850, "Suunniteltu", 18106, "Suunn. sääntelemätön");
  if (FMoodi == tmmSitomaton)
    return Kaava3(11540, "Suunn. sitomaton", 2850, "Suunniteltu", 18106, "Suunn. sääntelemätön");
  return QString();
}
// Weighs rows by their minutes instead of averaging the percentages. Rows of 600 out of 1200 and
// 100 out of 400 give 700 / 1600 = 43.75 %, not the mean of 50 and 25. The text is not stored in
// FSummaRiviText, so it is worked out at each paint.
QString TOpeTyoMaaraToteutunutProsenttiOsuusSarake::OsuusSumma() {
  if (!FParent) return QString();
  int64_t b = 0, s = 0;
  TSafeTList* oliot = FParent->Oliot();
  for (int i = 0; i < oliot->Count(); ++i) {
    TTuntimaarat* t = Tuntimaarat(static_cast<TObject*>(oliot->Items(i)));
    const int pohja = ToteutunutOsuus(t, tmmKaikki) - ToteutunutOsuus(t, tmmSaantelematon);
    // A row without a base is left out of both totals, so its minutes cannot raise the numerator
    // alone.
    if (pohja <= 0) continue;
    b += pohja;
    s += ToteutunutOsuus(t, FMoodi);
  }
  if (b <= 0) return QString();
  return FormatFloat(QStringLiteral("0.##"), static_cast<double>(s) / static_cast<double>(b) * 100) +
         QLatin1Char('%');
}
void TOpeTyoMaaraToteutunutProsenttiOsuusSarake::PaintSumma() {
  if (!FParent) return;
  const QString osuus = OsuusSumma();
  if (!osuus.isEmpty()) {
    PaintSummaText(osuus, clBlack);
    return;
  }
  // When no row has a base for a share, the ordinary sum of realised minutes is painted instead.
  TOpeTyoMaaraToteutunutSarake::PaintSumma();
}

// ---- shortfall

int TOpeTyomaaraVajausSarake::GetIntSisalto(TObject* Olio) {
  TTuntimaarat* t = Tuntimaarat(Olio);
  if (!t) return 0;
  // A teacher outside the teaching obligation, or a row whose total target is not positive, has
  // nothing to be measured against. Without these checks all realised work would appear as an
  // excess.
  if (auto* o = dynamic_cast<TOpettaja*>(Olio); o && !o->IsOpetusvelvollisuudessa()) return 0;
  if (t->Tavoite()->Yhteensa() <= 0) return 0;
  return Vajaus(t, FMoodi);
}

TOpeTyomaaraVajausProsenttiSarake::TOpeTyomaaraVajausProsenttiSarake(TTuntimaaraMoodi Moodi)
    : TOpeTyomaaraVajausSarake(Moodi) {
  SetSortMuoto(srtPercent);
}
double TOpeTyomaaraVajausProsenttiSarake::GetDecSisalto(TObject* Olio) {
  // The balance keeps its sign in the percentage: 60 minutes short of a target of 1200 after
  // relief gives -5. Rows that GetIntSisalto excludes come out as 0.
  const int pohja = TavoiteMiinusHuojennus(Tuntimaarat(Olio), FMoodi);
  if (pohja <= 0) return 0;
  return static_cast<double>(GetIntSisalto(Olio)) / pohja * 100;
}
QString TOpeTyomaaraVajausProsenttiSarake::GetLaskentakaava() {
  // The formula shown in the hint must match GetDecSisalto. The modes without a formula return an
  // empty text, and Hint then leaves the formula item out.
  switch (FMoodi) {
    case tmmKaikki: return Kaava2(2848, "Vaje/ylitys", 8369, "Tavoite");
    case tmmSidottu: return Kaava2(11541, "Vaje/ylitys, sidottu", 11537, "Tavoite, sidottu");
    case tmmSitomaton: return Kaava2(11542, "Vaje/ylitys, sitomaton", 11538, "Tavoite, sitomaton");
    case tmmSaantelematon: return Kaava2(18108, "Vaje/ylitys, sääntelemätön", 18104, "Tavoite, sääntelemätön");
    default: return QString();
  }
}

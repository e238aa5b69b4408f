// How bars and groups read as text: bar captions over a chain, durations and
// stamps; group captions with their expanded group codes, period and date
// captions, and the resource and type summaries over a group's bars.
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"

namespace {

TPalkki* OtsikotPalkki(const TSafeTList* Lista, int i) { return VakriOlioAs<TPalkki>(Lista, i); }

// FirstPalkki is not const, so const captions need this to walk the chain. What is reached through
// it should only be read.
TPalkki* OtsikotMuokattava(const TPalkki* Palkki) { return const_cast<TPalkki*>(Palkki); }

// Group-less bar: its placement type; otherwise the group; then the code.
template <typename F>
QString OtsikotPalkinOtsikko(const TPalkki* Palkki, F Otsikko) {
  QString t;
  const TRyhma* g = Palkki->Ryhma();
  // The placement type is asked for only when there is no group, so a group always wins over it.
  // With the group caption MAA1 and the code b the result is MAA1 b; the question marks appear
  // only when nothing at all was found.
  const TSijoitusTyyppi* st = g ? nullptr : Palkki->SijoitusTyyppi(nullptr, false);
  if (st)
    t = Otsikko(st);
  else if (g)
    t = Otsikko(g);
  if (!Palkki->Tunnus().isEmpty()) t += QLatin1Char(' ') + Palkki->Tunnus();
  return t.isEmpty() ? QStringLiteral("???") : t;
}

QString OtsikotAikaleima(const TPalkki* Palkki, TDateTime Aika, const QString& Tunniste, const QString& Nimi) {
  QString t;
  if (Aika > 0) t = FormatDateTime(QStringLiteral("dd.mm.yyyy hh:mm"), Aika);
  QString kuka;
  // The identifier is looked up in the school first, so a person who is still there shows with the
  // present caption. The stored name is used when the identifier is empty or finds nobody. Without
  // a time the result is the name alone.
  const TResurssi* r = (Palkki->Koulu() && !Tunniste.isEmpty()) ? Palkki->Koulu()->FindResurssi(Tunniste, 0) : nullptr;
  kuka = r ? r->Caption() : Nimi;
  if (!kuka.isEmpty()) t = t.isEmpty() ? kuka : t + QStringLiteral("  ") + kuka;
  return t;
}

// Chain bars as a caption reads them: a virtual placement reads its tray chain.
TPalkki* OtsikotLuettavaKetju(TPalkki* Palkki) {
  // The caller may hold any bar of the chain, so reading starts from its head. A virtual placement
  // is followed through VirtualLink, which must be set for such a bar.
  TPalkki* h = Palkki->FirstPalkki();
  if (h->IsVirtSijoitus()) return h->VirtualLink->FirstPalkki();
  return h;
}

// Gives the placeholder a group code begins with, or an empty text for an ordinary code. The
// results are static strings, so callers may keep the reference. The match is case-sensitive and
// looks only at the start, which leaves room for a date format after it.
const QString& OtsikotRyhmaTunnusAlku(const QString& Tunnus) {
  static const QString paikat[] = {QStringLiteral("#CLASSNAME"),   QStringLiteral("#STUDENTNAME"),
                                   QStringLiteral("#FIRSTPERIOD"), QStringLiteral("#TIMEPERIOD"),
                                   QStringLiteral("#TIMETABLE"),   QStringLiteral("#SCHEDULE")};
  static const QString eiMitaan;
  for (const QString& p : paikat)
    if (Tunnus.startsWith(p)) return p;
  return eiMitaan;
}

// The date format of a date placeholder: after the first "=", else the default.
QString OtsikotPvmMuoto(const QString& Tunnus) {
  // For example #TIMETABLE=dd.mm gives dd.mm, and #TIMETABLE alone gives the default.
  const int i = Tunnus.indexOf(QLatin1Char('='));
  return i < 0 ? QStringLiteral("dd.mm.yyyy - dd.mm.yyyy") : Tunnus.mid(i + 1);
}

bool OtsikotKatkaisuMerkki(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
         c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The bars whose period matches Palkki's; every bar without one.
bool OtsikotSamaJakso(const TPalkki* Bar, const TPalkki* Palkki) { return !Palkki || Bar->Jakso() == Palkki->Jakso(); }

TSafeTListSortCompare OtsikotCaptionVertailu(const TVakriKoulu* Koulu) {
  // With a school its own caption comparison is used, and the const_cast is there because
  // SortCompare needs a non-const school. Without one the captions are compared with plain
  // QString::compare, which is case-sensitive and follows no language's rules.
  if (Koulu) return const_cast<TVakriKoulu*>(Koulu)->SortCompare(&TVakriKoulu::CompareCaption);
  return [](void* a, void* b) -> int32_t { return QString::compare(VakriOlio(a)->Caption(), VakriOlio(b)->Caption()); };
}

}  // namespace

// ===========================================================================
// Bars
// ===========================================================================

QString TPalkki::SingleCaption() const {
  return OtsikotPalkinOtsikko(this, [](const TVakriBaseClass* o) { return o->Caption(); });
}

QString TPalkki::SingleLongCaption() const {
  return OtsikotPalkinOtsikko(this, [](const TVakriBaseClass* o) { return o->LongCaption(); });
}

QString TPalkki::SingleLyhCaption() const {
  return OtsikotPalkinOtsikko(this, [](const TVakriBaseClass* o) { return o->LyhCaption(); });
}

QString TPalkki::Caption() const {
  // A virtual bar with a link shows the caption of the bar it stands for. Any other bar lists its
  // whole chain from the head, so each member of a chain gives the same text.
  if (FTyyppi == vakrityyppi::VirtuaaliPalkki && VirtualLink) return VirtualLink->Caption();
  QString t;
  int i = 0;
  for (TPalkki* p = OtsikotMuokattava(this)->FirstPalkki(); p; p = p->KetjuNext, ++i)
    LisaaErottimellaIdx(t, p->SingleCaption(), i, QStringLiteral("/"));
  return t;
}

QString TPalkki::CaptionPala(int32_t Index) {
  if (Index == -1) {
    QString t;
    int i = 0;
    for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext, ++i) LisaaErottimellaIdx(t, FNimi, i, QStringLiteral("/"));
    return t;
  }
  // Any index other than -1 means one bar of the chain, and a position without a bar gives an
  // empty text.
  TPalkki* p = PosPalkki(Index);
  return p ? p->SingleCaption() : QString();
}

// The list from LkList is a temporary that lives to the end of the statement, so the raw pointer
// from get() is valid during the call but must not be stored. The same holds for the captions
// below built this way.
QString TPalkki::LkCaption(bool Single, const QString& Erotin) { return ListaCaption(LkList(Single).get(), Erotin, 0); }

QString TPalkki::LkCaptionSort(bool Single, const QString& Erotin) {
  return LuokatCaption(LkList(Single).get(), Erotin, 0);
}

QString TPalkki::ResCaption(uint8_t Tyyppi, const TRyhma* VainRyhma, const QString& Erotin) {
  return ListaCaption(ResurssiList(Tyyppi, VainRyhma).get(), Erotin, 0);
}

QString TPalkki::ResLyhCaption(uint8_t Tyyppi, const TRyhma* VainRyhma, const QString& Erotin) {
  return ListaLyhCaption(ResurssiList(Tyyppi, VainRyhma).get(), Erotin, 0);
}

// Reads this bar alone, not its chain, and lists a resource as many times as it is on the bar.
// ResCaption is the one that goes through ResurssiList.
QString TPalkki::SingleResCaption(uint8_t Tyyppi, const QString& Erotin) const {
  QString t;
  for (int i = 0; i < FMuutResurssit->Count(); ++i) {
    const auto* r = VakriOlioAs<TCustomResurssi>(FMuutResurssit.get(), i);
    if (r->Tyyppi() == Tyyppi) LisaaErottimella(t, r->SingleCaption(), Erotin);
  }
  return t;
}

QString TPalkki::SingleResLyhCaption(uint8_t Tyyppi, const QString& Erotin) const {
  QString t;
  for (int i = 0; i < FMuutResurssit->Count(); ++i) {
    const TVakriBaseClass* r = VakriOlio(FMuutResurssit->Items(i));
    if (r->Tyyppi() == Tyyppi) LisaaErottimella(t, r->LyhCaption(), Erotin);
  }
  return t;
}

QString TPalkki::OppCaption(const TRyhma* VainRyhma, const QString& Erotin) {
  // Students are gathered over the chain first and turned into text at the end, so one who is on
  // two bars is named once. The IndexOf test keeps the order in which they were first met.
  TSafeTList nahty;
  auto lisaa = [&nahty](TVakriBaseClass* o) {
    if (o && nahty.IndexOf(VakriItem(o)) < 0) nahty.Add(VakriItem(o));
  };
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (VainRyhma && p->FRyhma != VainRyhma) continue;
    // A reservation is made without a group to take students from, so they are picked from its own
    // resource list. Other bars answer through OppCount and GetOppilas. With VainRyhma given, a
    // bar without a group has already been passed over.
    if (p->IsVaraus()) {
      for (int i = 0; i < p->FMuutResurssit->Count(); ++i) {
        TVakriBaseClass* r = VakriOlio(p->FMuutResurssit->Items(i));
        if (r->Tyyppi() == vakrityyppi::Oppilas) lisaa(r);
      }
    } else {
      const int32_t n = p->OppCount(false, true);
      for (int32_t i = 0; i < n; ++i) lisaa(p->GetOppilas(i));
    }
  }
  return ListaLyhCaption(&nahty, Erotin, 0);
}

QString TPalkki::TyyppiCaption(TVakriTyypitykset Tyyppi, const TRyhma* VainRyhma, const QString& Erotin) {
  QString t;
  for (TPalkki* p = OtsikotLuettavaKetju(this); p; p = p->KetjuNext) {
    if (VainRyhma && p->FRyhma != VainRyhma) continue;
    // Any value other than ktSijoitustyyppi is read as the course type. Both branches are cast to
    // the shared base because the conditional needs one common type. For a virtual placement the
    // types come from the bars of its tray chain.
    const TVakriTyypitys* ty = Tyyppi == ktSijoitustyyppi ? static_cast<const TVakriTyypitys*>(p->SijoitusTyyppi(nullptr, true))
                                                           : static_cast<const TVakriTyypitys*>(p->KurssiTyyppi(nullptr, true));
    LisaaErottimella(t, ty ? ty->LyhCaption() : QString(), Erotin);
  }
  return t;
}

QString TPalkki::KurssiTyyppiCaption(const TVakriBaseClass* Olio, bool Single) const {
  const TKurssiTyyppi* t = KurssiTyyppi(Olio, Single);
  return t ? t->Caption() : QString();
}

QString TPalkki::SijoitusTyyppiCaption(const TVakriBaseClass* Olio, bool Single) const {
  const TSijoitusTyyppi* t = SijoitusTyyppi(Olio, Single);
  return t ? t->Caption() : QString();
}

QString TPalkki::TAMoodiCaption(const TVakriBaseClass* Olio, bool Single) const {
  return TAMoodiNimi(TAMoodi(Olio, Single));
}

// Walks the bar's own chain, unlike TyyppiCaption, which moves over to the tray chain for a
// virtual placement.
QString TPalkki::TAMooditCaption(const TRyhma* VainRyhma, const QString& Erotin) {
  QString t;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext)
    if (!VainRyhma || p->FRyhma == VainRyhma) LisaaErottimella(t, p->TAMoodiCaption(nullptr, false), Erotin);
  return t;
}

QString TPalkki::TALajiCaption(const TVakriBaseClass* Olio, bool Single) const {
  return TALajiNimiCaption(TALaji(Olio, Single));
}

QString TPalkki::TALajitCaption(const TRyhma* VainRyhma, const QString& Erotin) {
  QString t;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext)
    if (!VainRyhma || p->FRyhma == VainRyhma) LisaaErottimella(t, p->TALajiCaption(nullptr, false), Erotin);
  return t;
}

QString TPalkki::KestoString() const {
  // A duration of 0 means none is set, and the weekly hours are shown instead with two decimals.
  if (FKesto == 0) return FloatToStrF(MurtoToFloat(FVvt), ffFixed, 15, 2);
  // The parts are built from the absolute value and the sign is added at the end. With the
  // built-in unit texts, 95 gives 1 h 35m, 60 gives 1 h, 45 gives 45m and -90 gives -1 h 30m.
  const int32_t m = std::abs(FKesto);
  QString t;
  if (m >= 60) t = QString::number(m / 60) + LocText(108, QStringLiteral(" h"));
  if (m % 60 != 0) t += QLatin1Char(' ') + QString::number(m % 60) + LocText(3931, QStringLiteral("m"));
  // The blank before lone minutes goes before the sign is put on.
  while (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
  return FKesto < 0 ? QLatin1Char('-') + t : t;
}

// The sizes follow the order of the chain, as the parts of Caption do. A bar without a group
// counts as 0 instead of being left out, so the positions still correspond.
QString TPalkki::RyhmaKootCaption() {
  QString t;
  int i = 0;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext, ++i)
    LisaaErottimellaIdx(t, QString::number(p->FRyhma ? p->FRyhma->OppCount(false) : 0), i, QStringLiteral("/"));
  return t;
}

// Only bars whose group answers true to IsReunatunti are named, so the text can have fewer parts
// than the chain has bars.
QString TPalkki::ReunatuntiCaption() {
  QString t;
  for (TPalkki* p = OtsikotLuettavaKetju(this); p; p = p->KetjuNext)
    if (p->FRyhma && p->FRyhma->IsReunatunti()) LisaaErottimella(t, p->SingleCaption(), QStringLiteral("/"));
  return t;
}

QString TPalkki::TarjotinCaption() {
  // The text is the lead number, a colon and the tray's name, as in 3: name. A bar with no tray
  // bar behind it gives an empty text.
  const TPalkki* t = FirstTarjotinPalkinPalkki();
  return t ? t->JohtoNumero() + QStringLiteral(": ") + t->TarjotinNimi() : QString();
}

QString TPalkki::OpintojaksoCaption(bool KokoRyhma) {
  TPalkki* p = OpintojaksoPalkki(KokoRyhma);
  return p ? p->TarjotinCaption() : QString();
}

QString TPalkki::TekijanTimeStampCaption() const {
  return OtsikotAikaleima(this, TekijanTimeStamp(), TekijanTunniste(), TekijanNimi());
}

QString TPalkki::MuokkaajanTimeStampCaption() const {
  return OtsikotAikaleima(this, MuokkaajanTimeStamp(), MuokkaajanTunniste(), MuokkaajanNimi());
}

QString TPalkki::BuildGlobTunniste() const {
  // The file name in lower case, as a group's identifier has it.
  const QString tiedosto = FKoulu ? FKoulu->TiedostoLower() : QString();
  // The caption is part of the identifier, so it changes when the bar's group or code is renamed,
  // though the index stays. For example file a.x, index 12 and caption MAA1 give a.x/12/MAA1##.
  return tiedosto + QLatin1Char('/') + QString::number(FIdx) + QLatin1Char('/') + SingleCaption() +
         QStringLiteral("##");
}

bool TPalkki::IsUserMade(const QString& Tun) const {
  // Three hash marks stand for the current user, whose own identifier is then compared with the
  // maker's. The isEmpty tests here and below keep a bar without a recorded maker from matching a
  // user or an argument without an identifier.
  if (Tun == QStringLiteral("###")) {
    const TVakriUser* u = VakriUser();
    return u && !u->TunnisteVakrissa().isEmpty() && u->TunnisteVakrissa() == TekijanTunniste();
  }
  return !Tun.isEmpty() && Tun == TekijanTunniste();
}

// ===========================================================================
// Groups: captions and the group code
// ===========================================================================

QString TRyhma::RyhmaErotin() const {
  // A code that expands from a placeholder is set apart by a comma and a blank, whatever the
  // school uses. Ordinary codes take the school's separator, which is empty for a group outside a
  // school.
  if (!OtsikotRyhmaTunnusAlku(FRyhmaTunnus).isEmpty()) return QStringLiteral(", ");
  return FKoulu ? FKoulu->RyhmaErotin() : QString();
}

QString TRyhma::RyhmaTunnus() const {
  const QString& alku = OtsikotRyhmaTunnusAlku(FRyhmaTunnus);
  // An ordinary code is given as it stands. A placeholder is worked out anew on each call, so the
  // text follows the group's present students, classes and bars.
  if (alku.isEmpty()) return FRyhmaTunnus;
  if (alku == QLatin1String("#CLASSNAME")) return LkCaptionSort();
  if (alku == QLatin1String("#STUDENTNAME")) return OppCaptionSort(QStringLiteral(", "));
  if (alku == QLatin1String("#FIRSTPERIOD")) return EnsimmainenJaksoCaption(rjmKaikki);
  if (alku == QLatin1String("#TIMEPERIOD")) return JaksoAikavaliCaption(rjmKaikki);
  if (alku == QLatin1String("#TIMETABLE")) return JaksoAikavaliPvmCaption(rjmKaikki, OtsikotPvmMuoto(FRyhmaTunnus));
  // Only #SCHEDULE is left at this point. A placeholder added to OtsikotRyhmaTunnusAlku needs its
  // own branch above, or it would be read as this one. This one takes the days of the placed bars,
  // whereas #TIMETABLE takes the dates of the periods.
  return RyhmaAikavaliPvmCaption(OtsikotPvmMuoto(FRyhmaTunnus));
}

namespace {

// Caption and short caption differ only in which caption of the course,
// project and sub-group they read.
template <typename F>
QString OtsikotRyhmanOtsikko(const TRyhma* Ryhma, F Otsikko, bool NimettyMukana) {
  // The core of the caption is the group's own code, then the course's caption, and question marks
  // when there is neither. The prefixes and the group code are built around it.
  QString t = Ryhma->Lyhenne();
  if (t.isEmpty()) t = Ryhma->Kurssi() ? Otsikko(Ryhma->Kurssi()) : QStringLiteral("???");
  const QString erotin = Ryhma->RyhmaErotin();
  // Other work is led by its project and then its course. With project P, course K, code L and the
  // separator / the result is P/K/L. A part with an empty caption is dropped together with its
  // separator.
  if (Ryhma->IsMuutaTyota()) {
    QString alku;
    if (Ryhma->Projekti()) {
      const QString c = Otsikko(Ryhma->Projekti());
      if (!c.isEmpty()) alku += c + erotin;
    }
    const QString kurssi = Ryhma->Kurssi() ? Otsikko(Ryhma->Kurssi()) : QString();
    if (!kurssi.isEmpty())
      alku += kurssi + erotin;
    else if (NimettyMukana && Ryhma->NimettyRyhmaCount() > 0)
      alku += Otsikko(Ryhma->GetNimettyRyhma(0)) + erotin;
    t = alku + t;
  }
  if (!Ryhma->RyhmaTunnusInfo().isEmpty()) {
    const QString tunnus = Ryhma->RyhmaTunnus();
    // A placeholder can expand to nothing, for example #FIRSTPERIOD in a group without periods.
    // The test keeps a lone separator out of the caption.
    if (!tunnus.isEmpty()) {
      const bool eteen = Ryhma->Koulu() && Ryhma->Koulu()->RyhmatunnusEteen();
      // With caption MAA1, code 2 and a dot as separator this gives 2.MAA1 or MAA1.2, by the
      // school's setting. A group without a school gets its code at the end.
      t = eteen ? tunnus + erotin + t : t + erotin + tunnus;
    }
  }
  return t;
}

}  // namespace

QString TRyhma::Caption() const {
  return OtsikotRyhmanOtsikko(this, [](const TVakriBaseClass* o) { return o->Caption(); }, true);
}

QString TRyhma::LyhCaption() const {
  return OtsikotRyhmanOtsikko(this, [](const TVakriBaseClass* o) { return o->LyhCaption(); }, false);
}

// ===========================================================================
// Groups: students, classes and named sub-groups
// ===========================================================================

QString TRyhma::OppCaption(const QString& Erotin) const {
  QString t;
  const int32_t n = OppCount(false);
  for (int32_t i = 0; i < n; ++i) {
    const TOppilas* o = GetOppilas(i);
    // A missing student goes in as an empty text with its position, so the numbering passed on
    // still follows GetOppilas.
    LisaaErottimellaIdx(t, o ? o->LyhCaption() : QString(), i, Erotin);
  }
  return t;
}

// Differs from OppCaption only in using the full caption. No sorting is done here; the order is
// the one GetOppilas gives.
QString TRyhma::OppCaptionSort(const QString& Erotin) const {
  QString t;
  const int32_t n = OppCount(false);
  for (int32_t i = 0; i < n; ++i) {
    const TOppilas* o = GetOppilas(i);
    LisaaErottimellaIdx(t, o ? o->Caption() : QString(), i, Erotin);
  }
  return t;
}

QString TRyhma::LkCaption() const {
  // The list from LkList is owned here and freed when the method ends.
  std::unique_ptr<TSafeTList> l(LkList());
  return ListaCaption(l.get(), QStringLiteral("/"), 0);
}

QString TRyhma::LkCaptionSort() const {
  std::unique_ptr<TSafeTList> l(LkList());
  return LuokatCaption(l.get(), QStringLiteral("/"), 0);
}

// ===========================================================================
// Groups: periods and dates
// ===========================================================================

QString TRyhma::JaksoCaption() const {
  // yksi is the first period met, and samat turns false as soon as another one is seen. The name
  // is shown only if all the bars that have a period share it; the date range is shown in either
  // case.
  const TJakso* yksi = nullptr;
  bool samat = true;
  int32_t alku = 0, loppu = 0;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    const TJakso* j = OtsikotPalkki(FPalkit.get(), i)->Jakso();
    if (!j) continue;
    if (!yksi)
      yksi = j;
    else if (j != yksi)
      samat = false;
    // A start of 0 or less means the period has no start date, and it must not win as the
    // smallest. Periods 100 to 150 and 120 to 200 give the range 100 to 200.
    if (j->JaksoAlkaa() > 0 && (alku == 0 || j->JaksoAlkaa() < alku)) alku = j->JaksoAlkaa();
    if (j->JaksoLoppuu() > loppu) loppu = j->JaksoLoppuu();
  }
  if (!yksi) return QString();
  QString t = samat ? yksi->Nimi() + QStringLiteral("    ") : QString();
  return t + PvmRangeText(alku, loppu, QStringLiteral("dd\".\"mm\".\"yyyy"));
}

QString TRyhma::EnsimmainenJaksoCaption(TRyhmanJaksotMoodi Moodi) const {
  const TJakso* j = EnsimmainenJakso(Moodi);
  return j ? j->Caption() : QString();
}

QString TRyhma::ViimeinenJaksoCaption(TRyhmanJaksotMoodi Moodi) const {
  const TJakso* j = ViimeinenJakso(Moodi);
  return j ? j->Caption() : QString();
}

QString TRyhma::JaksoAikavaliCaption(TRyhmanJaksotMoodi Moodi) const {
  const TJakso* a = EnsimmainenJakso(Moodi);
  const TJakso* l = ViimeinenJakso(Moodi);
  if (!a || !l) return QString();
  // A group that stays within one period shows it once, without a range.
  if (a == l) return a->Caption();
  return Format(QStringLiteral("%s - %s"), {a->Caption(), l->Caption()});
}

QString TRyhma::JaksoAikavaliCaptionSort(TRyhmanJaksotMoodi Moodi) const {
  const TJakso* a = EnsimmainenJakso(Moodi);
  const TJakso* l = ViimeinenJakso(Moodi);
  if (!a || !l) return QString();
  if (a == l) return a->Caption();
  QString eka = a->Caption();
  const QString vika = l->Caption();
  // The tail the first caption shares with the last one (a year, say) is
  // cut off, from a separator on.
  int katko = -1;
  // Goes from the end towards the start, trying a longer tail at each separator. Starting four
  // characters from the end keeps shorter tails from being cut; for a caption under four
  // characters the loop does not run. With 1. jakso 2024 and 5. jakso 2024 the cut moves back to
  // just after the first dot, giving 1. - 5. jakso 2024.
  for (int i = static_cast<int>(eka.size()) - 4; i >= 0; --i) {
    const QChar c = eka.at(i);
    if (!OtsikotKatkaisuMerkki(c)) continue;
    // A longer tail contains the shorter one, so after the first miss no later one can match. The
    // tail may be found anywhere in the last caption, not just at its end.
    if (!vika.contains(eka.mid(i))) break;
    // A dot is kept with the text before it, since it ends an ordinal such as 1. while other
    // separators are cut off with the tail.
    katko = c == QLatin1Char('.') ? i + 1 : i;
  }
  if (katko >= 0) eka = eka.left(katko);
  // Two different periods can carry the same caption; when nothing was cut from it, it is written
  // once.
  if (eka == vika) return eka;
  return Format(QStringLiteral("%s - %s"), {eka, vika});
}

QString TRyhma::JaksoAikavaliPvmCaption(TRyhmanJaksotMoodi Moodi, const QString& Format) const {
  const TJakso* a = EnsimmainenJakso(Moodi);
  const TJakso* l = ViimeinenJakso(Moodi);
  if (!a || !l) return QString();
  // Format is the parameter here and hides the Format function that JaksoAikavaliCaption calls.
  // The dates run from the first period's start to the last one's end, wherever the bars are
  // placed inside them.
  return AikavaliCaption(Format, a->JaksoAlkaa(), l->JaksoLoppuu(), QStringLiteral(" - "));
}

QString TRyhma::RyhmaAikavaliPvmCaption(const QString& Format) const {
  int32_t eka = 0, vika = 0;
  // Widens the range by a bar's days and skips values of 0 or less. Days 0, 500 and 480 give eka
  // 480 and vika 500.
  auto huomioi = [&](const TPalkki* p) {
    for (int32_t d : p->Paivat) {
      if (d <= 0) continue;
      if (eka == 0 || d < eka) eka = d;
      if (d > vika) vika = d;
    }
  };
  for (int i = 0; i < FPalkit->Count(); ++i) {
    // The days are read from the head of the chain. Two of the group's bars in one chain read the
    // same days twice, which does not alter a smallest and largest value.
    TPalkki* h = OtsikotPalkki(FPalkit.get(), i)->FirstPalkki();
    if (h->IsSijoitus()) {
      huomioi(h);
    } else if (const TSafeTList* sij = h->TarjSijoitukset()) {
      for (int j = 0; j < sij->Count(); ++j)
        if (OtsikotPalkki(sij, j)->IsVirtSijoitus()) huomioi(OtsikotPalkki(sij, j));
    }
  }
  // No valid day was found on any bar, so there is no range to show.
  if (eka == 0 || vika == 0) return QString();
  return AikavaliCaption(Format, eka, vika, QStringLiteral(" - "));
}

QString TRyhma::OpintojaksoCaption() const {
  TPalkki* p = OpintojaksoPalkki();
  return p ? p->TarjotinCaption() : QString();
}

// ===========================================================================
// Groups: resources and types over bars
// ===========================================================================

std::unique_ptr<TSafeTList> TRyhma::ResListKaikkiPalkit(int32_t Tyyppi, const TPalkki* Palkki) const {
  auto l = std::make_unique<TSafeTList>();
  // The comparison is set before the first item goes in, because SortAddUnique places each one by
  // it.
  l->SetOnSortCompare(OtsikotCaptionVertailu(FKoulu));
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = OtsikotPalkki(FPalkit.get(), i);
    // With Palkki given only bars of the same period count. If Palkki has no period, the bars
    // without one match.
    if (!OtsikotSamaJakso(p, Palkki)) continue;
    std::unique_ptr<TSafeTList> r = p->ResurssiList(static_cast<uint8_t>(Tyyppi), this);
    for (int j = 0; j < r->Count(); ++j) l->SortAddUnique(r->Items(j));
  }
  return l;
}

std::unique_ptr<TSafeTList> TRyhma::Resurssit(int32_t Tyyppi, const TJakso* Jakso) const {
  // Without a period the result comes sorted by caption. With one, it keeps the order in which the
  // resources were met, so a caller should not count on either order in general.
  if (!Jakso) return ResListKaikkiPalkit(Tyyppi, nullptr);
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = OtsikotPalkki(FPalkit.get(), i);
    if (p->Jakso() != Jakso) continue;
    std::unique_ptr<TSafeTList> r = p->ResurssiList(static_cast<uint8_t>(Tyyppi), this);
    for (int j = 0; j < r->Count(); ++j)
      if (l->IndexOf(r->Items(j)) < 0) l->Add(r->Items(j));
  }
  return l;
}

QString TRyhma::ResCaptionKaikkiPalkit(int32_t Tyyppi, const TPalkki* Palkki, const QString& Erotin) const {
  // Erotin chooses between two kinds of answer. With a separator every resource is listed once;
  // with an empty one the bars are compared, and a single text is given only if they agree.
  if (!Erotin.isEmpty()) return ListaLyhCaption(ResListKaikkiPalkit(Tyyppi, Palkki).get(), Erotin, 0);
  QString yhteinen;
  bool tyhjia = false;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = OtsikotPalkki(FPalkit.get(), i);
    if (!OtsikotSamaJakso(p, Palkki)) continue;
    const QString c = p->ResLyhCaption(static_cast<uint8_t>(Tyyppi), this, QStringLiteral("/"));
    if (c.isEmpty()) {
      // An empty bar does not break the agreement; it is remembered and noted at the end. Bars
      // reading A, A and nothing give A followed by VakriTyhjiaText(), while A and B give
      // VakriUseitaText() at once. If all are empty, the result is empty.
      tyhjia = true;
    } else if (yhteinen.isEmpty()) {
      yhteinen = c;
    } else if (c != yhteinen) {
      return VakriUseitaText();
    }
  }
  if (tyhjia && !yhteinen.isEmpty()) yhteinen += QLatin1Char(' ') + VakriTyhjiaText();
  return yhteinen;
}

QString TRyhma::LongResCaptionKaikkiPalkit(int32_t Tyyppi) const {
  std::unique_ptr<TSafeTList> l = ResListKaikkiPalkit(Tyyppi, nullptr);
  QString t;
  for (int i = 0; i < l->Count(); ++i) LisaaErottimellaIdx(t, VakriOlio(l->Items(i))->LongCaption(), i, QStringLiteral(", "));
  return t;
}

// The answer for a selection field: 0 when the bars have no such resource, -1 when they have
// several, and the resource's index when there is exactly one over all periods.
int32_t TRyhma::DefaultResIdxKaikkiPalkit(int32_t Tyyppi) const {
  std::unique_ptr<TSafeTList> l = ResListKaikkiPalkit(Tyyppi, nullptr);
  if (l->Count() == 1) return static_cast<int32_t>(VakriOlio(l->Items(0))->Idx());
  return l->Count() > 1 ? -1 : 0;
}

std::unique_ptr<TSafeTList> TRyhma::TyypitListKaikkiPalkit(TVakriTyypitykset Tyyppi) const {
  auto l = std::make_unique<TSafeTList>();
  l->SetOnSortCompare(OtsikotCaptionVertailu(FKoulu));
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = OtsikotPalkki(FPalkit.get(), i);
    // Bars without tray hours or virtual placements carry nothing to type.
    if (!MurtoIsPositive(p->TarjotinVvt(false)) && !p->TarjotinVirtuaaliSijoituksia()) continue;
    // Any value other than ktSijoitustyyppi collects course types. A type shared by several bars
    // goes in once, and a bar without a type adds nothing.
    TVakriBaseClass* t = Tyyppi == ktSijoitustyyppi ? static_cast<TVakriBaseClass*>(p->SijoitusTyyppi(nullptr, false))
                                                    : static_cast<TVakriBaseClass*>(p->KurssiTyyppi(nullptr, false));
    if (t) l->SortAddUnique(VakriItem(t));
  }
  return l;
}

int32_t TRyhma::TyypitCountKaikkiPalkit(TVakriTyypitykset Tyyppi) const { return TyypitListKaikkiPalkit(Tyyppi)->Count(); }

QString TRyhma::TyypitCaptionKaikkiPalkit(TVakriTyypitykset Tyyppi, const QString& Erotin) const {
  return ListaLyhCaption(TyypitListKaikkiPalkit(Tyyppi).get(), Erotin, 0);
}

// Gives a type only when the counted bars share exactly one. A nullptr covers both none and
// several, so a caller that must tell them apart uses TyypitCountKaikkiPalkit.
TSijoitusTyyppi* TRyhma::SijoitusTyyppi() const {
  std::unique_ptr<TSafeTList> l = TyypitListKaikkiPalkit(ktSijoitustyyppi);
  return l->Count() == 1 ? VakriOlioAs<TSijoitusTyyppi>(l.get(), 0) : nullptr;
}

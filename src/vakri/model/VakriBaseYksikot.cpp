// Plain functions the model, grids, reports and windows share: joined
// captions with a length limit, period lists and date ranges as text, the
// share of a bar in a period, duration conversions, weekday columns and
// durations as text.
#include <QString>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/StringList.h"
#include "record/kentat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"

namespace {

// These three values are shared by the whole process, not kept per school. Only 7 gets its own
// treatment, as a week starting on Sunday; other values behave as Monday.
int32_t GYksikotWeekStartDay = 1;
bool GYksikotMinutesAsDesimal = false;
TSafeStringList GYksikotRekisterinTALajit;

TVakriBaseClass* YksikotO(void* Item) { return VakriOlio(Item); }

// For example 2.5 becomes 2 and 3.5 becomes 4.
int YksikotPyorista(double x) {
  // Halves to even: the default rounding mode of the floating-point unit.
  return static_cast<int>(std::nearbyint(x));
}

// Never returns zero: a missing period or one of zero length counts as one week. JaksoOsuus and
// YksikotMuunna divide by this result and rely on that.
TMurtoLuku YksikotViikot(const TJakso* J) {
  const TMurtoLuku v = J ? J->ViikkojaPituus() : MurtoOne();
  return MurtoIsZero(v) ? MurtoOne() : v;
}

// A zero divisor gives the empty fraction. This can come up in JaksoOsuus, where a date-span
// scheme counts common days by itself while the other date list is empty.
TMurtoLuku YksikotMurto(int64_t N, int64_t D) { return D == 0 ? MurtoEmpty() : MakeMurto(N, D, true); }


// Bars and lists of captions: a caption of its kind for each entry.
QString YksikotListaCaption(const TSafeTList* Lista, const QString& Erotin, int Raja, bool Lyhyt) {
  QString s;
  if (!Lista) return s;
  for (int i = 0; i < Lista->Count(); ++i) {
    const TVakriBaseClass* o = YksikotO(Lista->Items(i));
    // Stays empty for a null entry, which still takes its place between separators below.
    QString c;
    // A bar stands for itself, not for its whole chain.
    if (const auto* p = dynamic_cast<const TPalkki*>(o))
      c = Lyhyt ? p->SingleLyhCaption() : p->SingleCaption();
    else if (o) {
      if (Lyhyt)
        c = o->LyhCaption();
      else if (dynamic_cast<const TTALaji*>(o))
        c = o->LongCaption();
      else
        c = o->Caption();
    }
    // The index version keeps one separator between entries even if the first captions are empty,
    // so positions in the text match positions in the list.
    LisaaErottimellaIdx(s, c, i, Erotin);
    if (KatkaiseLista(s, i + 1, Lista->Count(), Raja)) break;
  }
  return s;
}

}  // namespace

int32_t KouluWeekStartDay() { return GYksikotWeekStartDay; }
void SetKouluWeekStartDay(int32_t value) { GYksikotWeekStartDay = value; }
bool KouluDisplayMinutesAsDesimal() { return GYksikotMinutesAsDesimal; }
void SetKouluDisplayMinutesAsDesimal(bool value) { GYksikotMinutesAsDesimal = value; }
// Points to the shared static list, so the caller must not free it; HaeRekisterinTALajit clears
// and refills the same object.
TSafeStringList* RekisterinTALajit() { return &GYksikotRekisterinTALajit; }

// ===========================================================================
// Joining captions
// ===========================================================================

void LisaaErottimella(QString& Teksti, const QString& Pala, const QString& Erotin) {
  // The separator depends only on whether there is text already: an empty piece added to "A" with
  // "," gives "A,". Callers that want empty pieces left out must test for them first.
  if (!Teksti.isEmpty()) Teksti += Erotin;
  Teksti += Pala;
}

void LisaaErottimellaIdx(QString& Teksti, const QString& Pala, int Idx, const QString& Erotin) {
  // With Idx above 0 the separator is written even after empty text: the pieces "" and "A" with
  // "," give ",A", where LisaaErottimella would give "A".
  if (!Teksti.isEmpty() || Idx > 0) Teksti += Erotin;
  Teksti += Pala;
}

bool KatkaiseLista(QString& Teksti, int Naytetty, int Yhteensa, int Raja) {
  // Cuts only when at least two entries would be hidden, since the notice takes about as much
  // space as one. With Raja 10, a list of 11 is shown whole, while 12 stops after ten and says 2
  // more. Raja 0 or less means no limit. A true result tells the caller to end its loop.
  if (Raja <= 0 || Naytetty != Raja || Yhteensa - Raja < 2) return false;
  Teksti += LocText(27195, QStringLiteral("... ja %d muuta")).replace(QStringLiteral("%d"), QString::number(Yhteensa - Raja));
  return true;
}

QString ListaCaption(const TSafeTList* Lista, const QString& Erotin, int Raja) {
  return YksikotListaCaption(Lista, Erotin, Raja, false);
}

QString ListaLyhCaption(const TSafeTList* Lista, const QString& Erotin, int Raja) {
  return YksikotListaCaption(Lista, Erotin, Raja, true);
}

// Same joining and cutting rules as for objects, but the strings are used as they are. A null list
// gives empty text.
QString StringListaCaption(const TStrings* Lista, const QString& Erotin, int Raja) {
  QString s;
  if (!Lista) return s;
  for (int i = 0; i < Lista->Count(); ++i) {
    LisaaErottimellaIdx(s, Lista->Strings(i), i, Erotin);
    if (KatkaiseLista(s, i + 1, Lista->Count(), Raja)) break;
  }
  return s;
}

// Builds a full and a compact text side by side, because it isn't known until the end whether the
// classes share one grade. "7A", "7B" and "7C" with "/" become "7A/B/C"; if "8A" follows, the
// compact form is given up and the full text is returned.
QString LuokatCaption(const TSafeTList* Lista, const QString& Erotin, int Raja) {
  QString taysi, tiivis, etuliite;
  bool tiivistetaan = true;
  if (!Lista) return taysi;
  for (int i = 0; i < Lista->Count(); ++i) {
    const TVakriBaseClass* o = YksikotO(Lista->Items(i));
    const QString c = o ? o->Caption() : QString();
    if (tiivistetaan) {
      const auto* lk = dynamic_cast<const TLuokka*>(o);
      const QString aste = lk ? lk->LkAste() : QString();
      if (i == 0)
        etuliite = aste;
      else if (aste != etuliite)
        tiivistetaan = false;
      // Only the compact form drops a leading zero, so that "07A" can match the grade "7". The
      // full text keeps the caption unchanged.
      const QString ilmanNollaa = c.startsWith(QLatin1Char('0')) ? c.mid(1) : c;
      // An empty grade or a caption that doesn't begin with the grade also ends the compact form,
      // since cutting the prefix off would then lose part of the name.
      if (tiivistetaan && !etuliite.isEmpty() && ilmanNollaa.startsWith(etuliite))
        LisaaErottimellaIdx(tiivis, i == 0 ? ilmanNollaa : ilmanNollaa.mid(etuliite.size()), i, Erotin);
      else
        tiivistetaan = false;
    }
    LisaaErottimellaIdx(taysi, c, i, Erotin);
    // The notice goes to the text that will be returned. That choice can't change afterwards,
    // because a cut ends the loop.
    if (KatkaiseLista(tiivistetaan ? tiivis : taysi, i + 1, Lista->Count(), Raja)) break;
  }
  return tiivistetaan ? tiivis : taysi;
}

// Goes backwards so that deleting doesn't skip entries. Entries must not be null here, as each is
// asked directly.
void PoistaPiilotetut(TSafeTList* Lista, TVakriUserContext Context) {
  for (int i = Lista->Count() - 1; i >= 0; --i)
    if (YksikotO(Lista->Items(i))->Piilotettu(Context)) Lista->Delete(i);
}

// May remove entries from the list it is given, so pass a list made for the purpose and not one of
// the school's own. The callers here hand over temporary lists that they free themselves.
QString ResurssiListaCaption(TSafeTList* Lista, int32_t Tyyppi, const QString& Erotin, bool Full,
                             const TVakriBaseClass* Ohita, TVakriUserContext Context) {
  if (!Lista || Lista->Count() == 0) return QString();
  // The school is taken from the first entry, which must therefore be a real object.
  const TVakriKoulu* k = YksikotO(Lista->Items(0))->Koulu();
  if (!k) return QString();
  TSafeTList* koulun = nullptr;
  switch (Tyyppi) {
    case vakrityyppi::Oppilas: koulun = k->Oppilaat(); break;
    case vakrityyppi::Opettaja: koulun = k->Opettajat(); break;
    case vakrityyppi::Huone: koulun = k->Huoneet(); break;
    case vakrityyppi::MuuResurssi: koulun = k->MuutResurssit(); break;
    case vakrityyppi::Henkilokunta: koulun = k->Henkilokunta(); break;
    case vakrityyppi::Luokka: koulun = k->Luokat(); break;
    default: return QString();
  }
  // Compares counts only and comes before Ohita and hidden entries are removed: afterwards a full
  // list would look incomplete. Up to three entries are always listed by name, even when they are
  // the whole school.
  if (Lista->Count() == koulun->Count() && Lista->Count() > 3) return LocText(3892, QStringLiteral("KAIKKI"));
  if (Ohita) Lista->Remove(const_cast<TVakriBaseClass*>(Ohita));
  // Hidden resources are taken out only for these two contexts; others see them.
  if (Context == thHoploOpp || Context == thHoploOpe) PoistaPiilotetut(Lista, Context);
  // Classes are cut at 20 entries and other resources at 10. Just the short form of classes uses
  // the grade-sharing text.
  if (Tyyppi == vakrityyppi::Luokka) return Full ? ListaCaption(Lista, Erotin, 20) : LuokatCaption(Lista, Erotin, 20);
  return Full ? ListaCaption(Lista, Erotin, 10) : ListaLyhCaption(Lista, Erotin, 10);
}

QString RyhmanLuokatCaption(const TRyhma* Ryhma, const QString& Erotin, bool Full, const TVakriBaseClass* Ohita,
                            TVakriUserContext Context) {
  if (!Ryhma) return QString();
  // The list from LkList is owned here and freed on return, which also makes it fine for
  // ResurssiListaCaption to remove entries from it.
  std::unique_ptr<TSafeTList> l(Ryhma->LkList());
  return ResurssiListaCaption(l.get(), vakrityyppi::Luokka, Erotin, Full, Ohita, Context);
}

QString RyhmanResurssitCaption(const TRyhma* Ryhma, int32_t Tyyppi, const QString& Erotin, bool Full,
                               const TVakriBaseClass* Ohita, TVakriUserContext Context) {
  if (!Ryhma) return QString();
  // Classes aren't resources on the bars; they come from the group's class list.
  if (Tyyppi == vakrityyppi::Luokka) return RyhmanLuokatCaption(Ryhma, Erotin, Full, Ohita, Context);
  std::unique_ptr<TSafeTList> l;
  if (Tyyppi == vakrityyppi::Oppilas) {
    l.reset(Ryhma->GetOppilaat());
  } else {
    // The resources of the type over all the group's bars, by caption.
    l = Ryhma->ResListKaikkiPalkit(Tyyppi, nullptr);
  }
  return ResurssiListaCaption(l.get(), Tyyppi, Erotin, Full, Ohita, Context);
}

QString KurssinLuokatCaption(const TKurssi* Kurssi, const QString& Erotin, bool Full, const TVakriBaseClass* Ohita,
                             TVakriUserContext Context) {
  if (!Kurssi) return QString();
  std::unique_ptr<TSafeTList> l(Kurssi->LkList());
  return ResurssiListaCaption(l.get(), vakrityyppi::Luokka, Erotin, Full, Ohita, Context);
}

// ===========================================================================
// Periods and dates as text
// ===========================================================================

QString JaksoListaCaption(const TSafeTList* Jaksot) {
  QString s;
  if (!Jaksot) return s;
  const QString viiva = QStringLiteral(" - ");
  std::vector<const TJakso*> jaksot;
  for (int i = 0; i < Jaksot->Count(); ++i)
    if (const auto* j = static_cast<const TJakso*>(YksikotO(Jaksot->Items(i)))) jaksot.push_back(j);
  for (size_t i = 0; i < jaksot.size(); ++i) {
    const TJakso* j = jaksot[i];
    const TJakso* seuraava = i + 1 < jaksot.size() ? jaksot[i + 1] : nullptr;
    bool perakkain = false;
    // Two periods can be neighbours only inside one scheme; periods without a scheme are always
    // listed separately.
    if (seuraava && j->JaksoJarj() && seuraava->JaksoJarj() == j->JaksoJarj()) {
      TSafeTList* l = j->JaksoJarj()->Jaksot();
      perakkain = l->IndexOf(const_cast<TJakso*>(seuraava)) == l->IndexOf(const_cast<TJakso*>(j)) + 1;
    }
    const bool viivaLopussa = s.endsWith(viiva);
    // In the middle of a range: the dash is already written and the range goes on, so this period
    // isn't named.
    if (perakkain && viivaLopussa) continue;
    if (!s.isEmpty() && !viivaLopussa) s += QStringLiteral(", ");
    s += j->Caption();
    if (perakkain) s += viiva;
  }
  return s;
}

// Format may hold a start and an end half divided by Erotin. "d.m.-d.m.yyyy" with "-" gives
// "1.3.-5.3.2024" for a range inside one year. Without the separator in it, the whole format
// serves both ends.
QString AikavaliCaption(const QString& Format, TDateTime Alkaa, TDateTime Loppuu, const QString& Erotin) {
  QString alkuOsa = Format;
  QString loppuOsa = Format;
  const int i = Erotin.isEmpty() ? -1 : static_cast<int>(Format.indexOf(Erotin));
  if (i >= 0) {
    alkuOsa = Format.left(i);
    loppuOsa = Format.mid(i + Erotin.size());
  }
  // The whole part of a TDateTime is the date, so two times on the same day give one date, written
  // with the end half because that may carry the year.
  if (std::floor(Alkaa) == std::floor(Loppuu)) return FormatDateTime(loppuOsa, Loppuu);
  // If the years differ and only the end half shows a year, the start borrows the end's format:
  // "30.12.2023-2.1.2024" rather than "30.12.-2.1.2024".
  if (!alkuOsa.contains(QStringLiteral("yy")) && loppuOsa.contains(QStringLiteral("yy")) &&
      YearOf(Alkaa) != YearOf(Loppuu))
    alkuOsa = loppuOsa;
  return FormatDateTime(alkuOsa, Alkaa) + Erotin + FormatDateTime(loppuOsa, Loppuu);
}

// Strips digits, spaces and hyphens from the end until another character is met: "Ryhma 7-2"
// becomes "Ryhma". A text made only of these characters becomes empty.
QString PoistaLoppunumerot(const QString& Teksti) {
  int n = static_cast<int>(Teksti.size());
  while (n > 0) {
    const QChar c = Teksti[n - 1];
    if (c != QLatin1Char(' ') && c != QLatin1Char('-') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) break;
    --n;
  }
  return Teksti.left(n);
}

// Dates of all the periods in rising order, each once, even if periods overlap. With NollaNilille
// a null entry adds the date 0, which sorts before real dates and lets the caller see that
// something without a period was included.
TPvmArray JaksojenPaivat(const TSafeTList* Jaksot, bool NollaNilille) {
  TPvmArray tulos;
  if (!Jaksot) return tulos;
  for (int i = 0; i < Jaksot->Count(); ++i) {
    const auto* j = static_cast<const TJakso*>(YksikotO(Jaksot->Items(i)));
    if (j)
      tulos.insert(tulos.end(), j->Paivat().begin(), j->Paivat().end());
    else if (NollaNilille)
      tulos.push_back(0);
  }
  // Must come before unique, which removes only neighbouring equals.
  std::sort(tulos.begin(), tulos.end());
  tulos.erase(std::unique(tulos.begin(), tulos.end()), tulos.end());
  return tulos;
}

// ===========================================================================
// Weekdays and durations
// ===========================================================================

int ViikonpaivaToIndex(int Viikonpaiva) {
  // 0 and negative values mean no weekday and pass through unchanged.
  if (Viikonpaiva <= 0) return Viikonpaiva;
  // With a Sunday start, Sunday 7 becomes column 0 and Monday 1 stays at 1. With a Monday start, 1
  // becomes 0 and 7 becomes 6.
  if (GYksikotWeekStartDay == 7) return Viikonpaiva == 7 ? 0 : Viikonpaiva;
  return Viikonpaiva - 1;
}

// Undoes ViikonpaivaToIndex for the weekdays 1 to 7, as long as the week's start day isn't changed
// between the two calls.
int IndexToViikonpaiva(int Index) {
  if (GYksikotWeekStartDay == 7) return Index == 0 ? 7 : Index;
  return Index + 1;
}

QString MinuutitToStr(double Minuutit, bool ShowZero) {
  // The test is on the unrounded value: 0.3 isn't caught here but rounds to 0 below, and ShowZero
  // is passed on for that case.
  if (Minuutit == 0 && !ShowZero) return QString();
  const int m = YksikotPyorista(Minuutit);
  if (GYksikotMinutesAsDesimal) return MinutesToDecimalHoursText(m, ShowZero);
  return MinutesToText(m, QStringLiteral(":"), ShowZero);
}

// Follows the same display setting as MinuutitToStr, so text must be read back under the setting
// it was written with: in decimal mode "1,5" means hours and gives 90 minutes.
int StrToMinuutit(const QString& Teksti) {
  if (Teksti.isEmpty()) return 0;
  if (!GYksikotMinutesAsDesimal) return TimeTextToMinutes(Teksti, true);
  QString t = Teksti.trimmed();
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  // Read with the decimal comma.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double tunnit = t.toDouble(&ok);
  // Unreadable text gives 0, the same as empty text, so a caller can't tell the two apart from the
  // result.
  if (!ok) return 0;
  return YksikotPyorista(tunnit * 60.0);
}

// ===========================================================================
// Shares of periods and duration conversions
// ===========================================================================

TMurtoLuku JaksoOsuus(const TPalkki* Palkki, const TJakso* Jakso, int Moodi) {
  // Moodi chooses what the common days are measured against: 0 the given period, 1 the bar's own
  // dates, and other values give an amount in days or weeks instead of a share.
  if (!Palkki || !Jakso || !Palkki->Jakso()) return MurtoEmpty();
  const TJakso* oma = Palkki->Jakso();
  // Periods of one scheme are treated as separate, so a bar has no share in a sister period of its
  // own.
  if (Jakso != oma && Jakso->JaksoJarj() && Jakso->JaksoJarj() == oma->JaksoJarj()) return MurtoEmpty();
  // Another school's period counts as this school's period of the same dates.
  if (const TVakriKoulu* k = Palkki->Koulu(); k && Jakso->Koulu() != k)
    if (const TJakso* j = k->FindToisenKoulunJakso(Jakso, const_cast<TJakso*>(oma))) Jakso = j;
  // A date-span scheme counts the common days itself; for other schemes the two date lists are
  // compared.
  const auto* aikavali = dynamic_cast<const TAikavaliJaksoJarj*>(Jakso->JaksoJarj());
  TPvmArray d, e;
  int yhteiset = 0;
  bool tarkka = false;
  // A placed bar is compared with just the period's dates on its own weekday. The weekday is read
  // from the first date, so the dates of one bar must share a weekday.
  if (Palkki->IsSijoitus()) {
    d = Palkki->Paivat;
    if (!d.empty()) {
      const int vp = IsoDayOfWeek(d.front());
      if (vp >= 1 && vp <= 7) e = Jakso->VkoPaivat()[static_cast<size_t>(vp - 1)];
    }
    yhteiset = aikavali ? aikavali->YhteisiaPaivia(d) : PvmArrayCommonCount(d, e);
    const TVakriKoulu* k = Palkki->Koulu();
    // Exact mode counts days one by one and never turns them into weeks. Reservations always use
    // it, whatever the school's setting is.
    tarkka = (k && k->LaskeExactTyomaaraPaivat()) || Palkki->IsVaraus();
  } else {
    // An unplaced bar has no dates yet, so its whole period stands for it.
    d = oma->Paivat();
    e = Jakso->Paivat();
    yhteiset = aikavali ? aikavali->YhteisiaPaivia(d) : PvmArrayCountInSpan(e, d);
  }
  if (yhteiset == 0) return MurtoEmpty();
  const int64_t nd = static_cast<int64_t>(d.size());
  const int64_t ne = static_cast<int64_t>(e.size());
  if (tarkka) {
    // With 3 common days, 10 in the period and 4 of the bar, the modes give 3/10, 3/4 and 3.
    if (Moodi == 0) return YksikotMurto(yhteiset, ne);
    if (Moodi == 1) return YksikotMurto(yhteiset, nd);
    return MakeMurto(yhteiset, 1, true);
  }
  // All the bar's dates fall in the period. If they also fill it, the share is 1; otherwise mode 0
  // uses the ratio of the lengths in weeks, so a 6-week period inside a 36-week one gives 1/6.
  if (yhteiset == nd) {
    if (Moodi == 0) return yhteiset == ne ? MakeMurto(1, 1, true) : MurtoDiv(YksikotViikot(oma), YksikotViikot(Jakso));
    if (Moodi == 1) return MakeMurto(1, 1, true);
    return YksikotViikot(oma);
  }
  if (Moodi == 0) return YksikotMurto(yhteiset, ne);
  if (Moodi == 1) return YksikotMurto(yhteiset, nd);
  // Partly inside: the weeks of the bar's own period are scaled by the part that is common. 3 of 6
  // dates in an 8-week period give 4 weeks.
  return MurtoMul(YksikotMurto(yhteiset, nd), YksikotViikot(oma));
}

namespace {

// The scheduling coefficient of the school; 1 while none is set.
TMurtoLuku YksikotJaksotusKerroin(const TVakriKoulu* Koulu) {
  return Koulu ? Koulu->JaksotusKerroin() : MurtoOne();
}

// One routine for both directions, so that the two public conversions keep to the same rules and
// undo each other. The school comes from the bar, else the period, else the scheme.
TMurtoLuku YksikotMuunna(TMurtoLuku M, const TPalkki* Palkki, const TJakso* Jakso, const TJaksoJarj* JJarj,
                         const TKestoMoodi& Moodi, bool Kesto) {
  const TVakriKoulu* k = Palkki ? Palkki->Koulu() : (Jakso ? Jakso->Koulu() : (JJarj ? JJarj->Koulu() : nullptr));
  const TJaksoJarj* s = JJarj ? JJarj : (k ? k->OletusJaksoJarj() : nullptr);
  // Without a given scheme or a school default there is nothing to convert by, and the amount is
  // returned unchanged.
  if (!s) return M;
  // Multiplies on the way to a total duration and divides on the way back. The steps below go
  // through this, except the lesson coefficient, which works the other way round.
  auto kerro = [Kesto](TMurtoLuku a, TMurtoLuku b) { return Kesto ? MurtoMul(a, b) : MurtoDiv(a, b); };
  if (Jakso) {
    if (Moodi.Contains(Tuntimaarat)) {
      M = kerro(M, YksikotViikot(Jakso));
    } else if (Jakso->JaksoJarj() != s) {
      // The period belongs to another scheme, so the factor is the sum of the bar's shares in each
      // period of the target scheme.
      TMurtoLuku summa = MurtoEmpty();
      for (int i = 0; i < s->Jaksot()->Count(); ++i)
        summa = MurtoAdd(summa, JaksoOsuus(Palkki, VakriOlioAs<TJakso>(s->Jaksot(), i), 0));
      M = kerro(M, summa);
    }
  } else if (Palkki && !Palkki->IsLahiopetus()) {
    // No period is given: the scheme's calculated length or its coefficient for unscheduled work
    // takes the place of weeks. Contact teaching is left out of this branch.
    if (Moodi.Contains(Tuntimaarat))
      M = kerro(M, s->LaskennallinenPituus());
    else if (Moodi.Contains(JaksottamattaSumma))
      M = kerro(M, s->JaksottamattaKerroin());
  }
  // Opposite in direction to kerro: going to a duration divides here. With 6 weeks and a
  // coefficient of 3/2, an amount of 2 becomes 2 * 6 / (3/2) = 8, and back again 8 / 6 * (3/2) =
  // 2.
  if (Palkki && Palkki->IsOpetusta() && Moodi.Contains(Opetustuokiot)) {
    const TMurtoLuku kerroin = YksikotJaksotusKerroin(k);
    M = Kesto ? MurtoDiv(M, kerroin) : MurtoMul(M, kerroin);
  }
  return M;
}

}  // namespace

TMurtoLuku ConvertVvtToKesto(TMurtoLuku Vvt, const TPalkki* Palkki, const TJakso* Jakso, const TJaksoJarj* JJarj,
                             const TKestoMoodi& Moodi) {
  return YksikotMuunna(Vvt, Palkki, Jakso, JJarj, Moodi, true);
}

// The reverse of ConvertVvtToKesto when the same bar, period, scheme and mode set are given; with
// other arguments the round trip needn't return the first value.
TMurtoLuku ConvertKestoToVvt(TMurtoLuku Kesto, const TPalkki* Palkki, const TJakso* Jakso, const TJaksoJarj* JJarj,
                             const TKestoMoodi& Moodi) {
  return YksikotMuunna(Kesto, Palkki, Jakso, JJarj, Moodi, false);
}

// ===========================================================================
// Bars, registry numbers and work-time modes
// ===========================================================================

QByteArray PalkkiPropertiesBuf(const TPalkkiProperties& Properties) {
  // Each text is written as its length and then its bytes. The length is taken after StrToRaw, so
  // it counts encoded bytes and not characters.
  auto teksti = [](const QString& s) {
    const QByteArray b = StrToRaw(s);
    return SmallIntToRaw(static_cast<int32_t>(b.size())) + b;
  };
  // Fields carry no names, so their order is the format: a reader has to take them in exactly this
  // order.
  QByteArray b = CardinalToRaw(Properties.Opettaja) + CardinalToRaw(Properties.KurssiTyyppi) +
                 CardinalToRaw(Properties.SijoitusTyyppi) + teksti(Properties.Tunnus) +
                 teksti(Properties.Lisatietoja);
  // A mode that doesn't fit in 16 signed bits is written as 0 instead of being cut to some other
  // number: 40000 becomes 0.
  const int32_t moodi = Properties.TAMoodi < -32768 || Properties.TAMoodi > 32767 ? 0 : Properties.TAMoodi;
  b += SmallIntToRaw(moodi);
  return b;
}

TPikaHakuOsumat TAMoodiVaihtoehdot() {
  TPikaHakuOsumat l;
  for (int32_t m : {1, 2, 4}) l.push_back(TPikaHakuOsuma{m, TAMoodiNimi(m)});
  return l;
}

namespace {

// Skips empty pieces, so objects without a card leave no double commas in the list.
void YksikotLisaaNumero(QString& Teksti, const QString& Pala) {
  if (!Pala.isEmpty()) LisaaErottimella(Teksti, Pala, QStringLiteral(","));
}

// Card numbers start from 1; 0 or less means that there is no card.
QString YksikotKorttiNro(int32_t Nro) { return Nro > 0 ? QString::number(Nro) : QString(); }

}  // namespace

// Finds the kind of object by trying casts in turn and ends with empty text for an unknown kind.
// ArvKirja matters only where a group is reached in the end, directly or through a bar, a row or a
// list.
QString SelkarKorttiNroStr(const TObject* Olio, bool ArvKirja) {
  if (!Olio) return QString();
  // The cast result has the list type, so this calls the list overload below and not this function
  // again.
  if (const auto* l = dynamic_cast<const TSafeTList*>(Olio)) return SelkarKorttiNroStr(l, ArvKirja);
  if (const auto* rivi = dynamic_cast<const TVakriPalkkiRivi*>(Olio))
    return SelkarKorttiNroStr(rivi->RivinPalkki(), ArvKirja);
  if (const auto* r = dynamic_cast<const TResurssi*>(Olio)) return YksikotKorttiNro(r->SelkarKorttiNro());
  if (const auto* k = dynamic_cast<const TKurssi*>(Olio)) return k->GetKurssiNumerotStr(false);
  // A class has no number of its own here: the result lists its students' cards and leaves out
  // students without one.
  if (const auto* l = dynamic_cast<const TLuokka*>(Olio)) {
    QString s;
    for (int i = 0; i < l->OppResurssit()->Count(); ++i)
      YksikotLisaaNumero(s, YksikotKorttiNro(VakriOlioAs<TResurssi>(l->OppResurssit(), i)->SelkarKorttiNro()));
    return s;
  }
  if (const auto* g = dynamic_cast<const TRyhma*>(Olio)) {
    // With ArvKirja the card comes from the group that GuessArvKirjaRyhma picks, which need not be
    // this one; if it finds none the text is empty. Otherwise the numbers of the group's course
    // are used.
    if (ArvKirja) {
      const TRyhma* kirja = g->GuessArvKirjaRyhma();
      return kirja ? YksikotKorttiNro(kirja->ArvKirjaKortti()) : QString();
    }
    return g->Kurssi() ? g->Kurssi()->GetKurssiNumerotStr(false) : QString();
  }
  if (const auto* p = dynamic_cast<const TPalkki*>(Olio)) {
    QString s;
    // Goes through the whole chain from its head, whichever bar was given. Bars without a group
    // give empty text and drop out, while a number shared by two groups is listed twice.
    for (const TPalkki* x = const_cast<TPalkki*>(p)->FirstPalkki(); x; x = x->KetjuNext)
      YksikotLisaaNumero(s, SelkarKorttiNroStr(x->Ryhma(), ArvKirja));
    return s;
  }
  if (const auto* t = dynamic_cast<const TTALaji*>(Olio))
    return t->Opettaja() ? YksikotKorttiNro(t->Opettaja()->SelkarKorttiNro()) : QString();
  return QString();
}

QString SelkarKorttiNroStr(const TSafeTList* Lista, bool ArvKirja) {
  QString s;
  if (!Lista) return s;
  // Items are data objects or chain rows, each starting with its TObject.
  for (int i = 0; i < Lista->Count(); ++i)
    YksikotLisaaNumero(s, SelkarKorttiNroStr(static_cast<const TObject*>(Lista->Items(i)), ArvKirja));
  return s;
}

// The time is always that of the chain's head, so the bars of one chain show the same text. Moodi
// 1 adds the short weekday and 2 the full one; 3 also puts the date in front, but only if the bar
// has exactly one. Other values give just the times.
QString SijoitusAikaCaption(TPalkki* Palkki, int Moodi) {
  if (!Palkki) return QString();
  const TPalkki* p = Palkki->FirstPalkki();
  if (!p->IsSijoitus()) return QString();
  QString s;
  if (Moodi == 3 && p->Paivat.size() == 1) s = FormatDateTime(QStringLiteral("dd.mm.yyyy"), p->Paivat.front());
  if (Moodi == 1) LisaaErottimella(s, WeekdayAbbr(p->Paiva(), -1), QStringLiteral(" "));
  if (Moodi == 2 || Moodi == 3) LisaaErottimella(s, WeekdayName(p->Paiva()), QStringLiteral(" "));
  LisaaErottimella(s,
                   MinutesToText(p->SijoitusAlkaa(), QStringLiteral(":"), true) + QStringLiteral(" - ") +
                       MinutesToText(p->SijoitusLoppuu(), QStringLiteral(":"), true),
                   QStringLiteral(" "));
  return s.trimmed();
}

// The const_cast is needed because LkList is called on a non-const bar. The list returned is owned
// here and may be trimmed by ResurssiListaCaption.
QString PalkinLuokatCaption(const TPalkki* Palkki, const QString& Erotin, bool Full, const TVakriBaseClass* Ohita,
                            TVakriUserContext Context) {
  if (!Palkki) return QString();
  // The bar's own classes: its attendees' when it keeps a list of them.
  std::unique_ptr<TSafeTList> l = const_cast<TPalkki*>(Palkki)->LkList(true);
  return ResurssiListaCaption(l.get(), vakrityyppi::Luokka, Erotin, Full, Ohita, Context);
}

QString PalkinResurssitCaption(const TPalkki* Palkki, int32_t Tyyppi, const QString& Erotin, bool Full,
                               const TVakriBaseClass* Ohita, TVakriUserContext Context) {
  if (!Palkki) return QString();
  // Classes aren't kept as resources of the bar, so they take their own route.
  if (Tyyppi == vakrityyppi::Luokka) return PalkinLuokatCaption(Palkki, Erotin, Full, Ohita, Context);
  auto* p = const_cast<TPalkki*>(Palkki);
  // Students of the bar itself; other resources over the bars of its chain
  // that belong to its group.
  std::unique_ptr<TSafeTList> l = Tyyppi == vakrityyppi::Oppilas && !p->IsVaraus()
                                      ? p->PalkinOppResurssit(true, nullptr)
                                      : p->ResurssiList(static_cast<uint8_t>(Tyyppi), p->Ryhma());
  return ResurssiListaCaption(l.get(), Tyyppi, Erotin, Full, Ohita, Context);
}

// The leading :: matters: without it the name would mean this member, which would call itself
// without end.
TSafeStringList* TVakriKoulu::RekisterinTALajit() const { return ::RekisterinTALajit(); }

void TVakriKoulu::HaeRekisterinTALajit() {
  TSafeStringList* nimet = ::RekisterinTALajit();
  // Cleared before the connection is checked, so without a connection the list ends up empty
  // instead of keeping names from an earlier fetch.
  nimet->Clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("tyoaikalajit"), QStringLiteral("#KNT#K1=%B0%"), QStringLiteral("K2"), osumat);
  for (const TPikaHakuOsuma& o : osumat) nimet->Add(o.Nimi);
}

// The parts are joined with "<|>". Without a connection the second part is a note that the data
// was saved locally; with one it is the logged-in user's name, and it is left out together with
// its separator when that name is empty.
QString KayttajanTunniste() {
  QString t = VakriUser() ? VakriUser()->TunnisteVakrissa() : QString();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return t + QStringLiteral("<|>") + LocText(9287, QStringLiteral("Tallennettu paikallisena"));
  const QString nimi = talk->Oikeudet() ? talk->Oikeudet()->LoggedUserName() : QString();
  if (!nimi.isEmpty()) t += QStringLiteral("<|>") + nimi;
  return t;
}

// Builds the text from the top down: heading, figures of the group, teacher and room, notes, then
// warnings. The parts about a group are skipped for a bar without one, so a reservation still
// shows its heading, resources and notes.
QString PalkkiInfoTeksti(TPalkki* Palkki, bool Spekuloinnit, bool Lasnaolot) {
  if (!Palkki) return QString();
  const QString crlf = QStringLiteral("\r\n");
  TRyhma* g = Palkki->Ryhma();
  const TKurssi* k = g ? g->Kurssi() : nullptr;

  QString otsikko = Palkki->SingleCaption();
  if (k && Palkki->Koulu()) {
    const uint8_t muoto = Palkki->Koulu()->GetRyhmaNimiFormat();
    // Formats that leave the course's name out of the group's caption.
    if (muoto == 0 || muoto == 1 || muoto == 3 || muoto == 6)
      otsikko += QStringLiteral("  ") + FormatMarkup(QStringLiteral("<color=clGray> </color>"), k->Nimi());
  }
  QString s = FormatMarkup(QStringLiteral("<h> </h>"), otsikko);

  if (g) {
    AddInfoLine(s, k ? k->LkAste() : QString(), LocText(124, QStringLiteral("Luokka-aste")),
                g->IsVaaranLkAsteenValintoja() ? QStringLiteral("<color=clEriLuokkaAsteenValinta> </color>") : QString());
    AddInfoLine(s, RyhmanLuokatCaption(g, QStringLiteral("/"), false, nullptr, thVakriUser),
                LocText(15, QStringLiteral("Luokat")), QString());
    // Spekuloinnit and Lasnaolot affect only this figure. The fullness warnings further down use
    // the group's own counts, so the two numbers can differ.
    AddInfoLineInt(s, Palkki->OppCount(Spekuloinnit, Lasnaolot), LocText(91, QStringLiteral("Opiskelijoita")), QString());
    AddInfoLineInt(s, g->MaxOppLkm(), LocText(3519, QStringLiteral("Maksimikoko")),
                   g->Liikaa(true) ? QStringLiteral("<color=clRyhLiikaaTeksti> </color>") : QString());
  }
  AddInfoLine(s, PalkinResurssitCaption(Palkki, vakrityyppi::Opettaja, QStringLiteral(", "), true, nullptr, thVakriUser),
              LocText(8, QStringLiteral("Opettaja")), QString());
  AddInfoLine(s, PalkinResurssitCaption(Palkki, vakrityyppi::Huone, QStringLiteral(", "), true, nullptr, thVakriUser),
              LocText(127, QStringLiteral("Opetustila")), QString());

  // Trimmed before the test, so a note of nothing but spaces adds no empty row.
  const QString lisa = Palkki->Lisatietoja().trimmed();
  if (!lisa.isEmpty())
    s += crlf + FormatMarkup(QStringLiteral("<color=clGray><li=\"\"><i> </i></li></color>"), RawTextMarkup(lisa));
  const QString muist = Palkki->Muistiinpanot().trimmed();
  if (!muist.isEmpty())
    s += crlf + FormatMarkup(QStringLiteral("<color=clBlue><li=\"\"><i> </i></li></color>"), RawTextMarkup(muist));

  if (g) {
    const QString varoitus = QStringLiteral("<color=clMaroon> </color>");
    s += crlf;
    // A bar in a study-unit tray has its own position; elsewhere the chain's.
    const TKiertoTuntiPositio* kp = Palkki->IsOpintojaksoTarjottimessa(false)
                                        ? Palkki->KiertoTuntiPositio()
                                        : Palkki->FirstPalkki()->KiertoTuntiPositio();
    if (kp) AddInfoItem(s, kp->LongCaption(), LocText(31025, QStringLiteral("Kiertotuntipositiossa")), varoitus);
    // A group over its limit gets only the message with the numbers; the plain message about a
    // full group is for one that isn't over. The order of the two tests keeps both from showing.
    if (g->Liikaa(false))
      AddInfoItem(s,
                  Format(LocText(8487, QStringLiteral("Ryhmän maksimikoko on %d ja opiskelijamäärä nyt %d")),
                         {g->MaxOppLkm(), g->OppCount(false)}),
                  QString(), varoitus);
    else if (g->Taynna(false))
      AddInfoItem(s, LocText(83, QStringLiteral("Ryhmä on täynnä")), QString(), varoitus);
    // The group counts as empty only if both the named-group count and the list of student
    // resources are zero.
    if (g->NimettyRyhmaCount() == 0 && g->OppResurssit()->Count() == 0)
      AddInfoItem(s, LocText(8819, QStringLiteral("Ryhmässä ei ole yhtään opiskelijaa")), QString(), varoitus);
    if (g->IsVaaranLkAsteenValintoja())
      AddInfoItem(s, LocText(8820, QStringLiteral("Ryhmässä on opiskelijoita väärältä luokka-asteelta")), QString(),
                  varoitus);
    if (g->Lukittu()) AddInfoItem(s, LocText(201, QStringLiteral("Ryhmä on lukittu")), QString(), varoitus);
    // Separate from the group's own lock above: here the bar itself is locked in a tray, and both
    // messages may appear together.
    if (Palkki->IsTarjottimessa() && Palkki->Lukittu())
      AddInfoItem(s, LocText(6926, QStringLiteral("Ryhmä on lukittu tarjotinpalkkiin")), QString(), varoitus);
    // Removes the break written before the warnings when none followed, so that the grey rows
    // begin after one line break in either case.
    s = s.trimmed() + crlf;
    const QString harmaa = QStringLiteral("<color=clGrayText> </color>");
    AddInfoItem(s, g->Yksikko(), LocText(2599, QStringLiteral("Yksikkö")), harmaa);
    AddInfoItem(s, k ? k->Opsi() : QString(), LocText(10183, QStringLiteral("Opsi")), harmaa);
  }
  // Takes away the break left at the end when the last rows added nothing.
  return s.trimmed();
}

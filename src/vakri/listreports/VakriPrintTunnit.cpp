/*
 * Prints lists of lessons under headings such as teaching groups, reservation types and
 * working-time categories, with selectable columns and sum rows. A printout runs through
 * TulostaRunko: it empties the text cache, collects the periods and their dates, sorts the chosen
 * objects, asks OlionTunnit for the lesson pieces of each and writes them row by row. The column
 * number ties everything together: LuoSarakkeet sets the order, SarakkeenTeksti gives the text,
 * FTulostettavat the choice, and the option flags are stored by it. Pieces are plain heap objects
 * that point back to the printout's FTekstit, and TulostaRunko deletes them after each object.
 * OlionTunnit reads FJaksot and FTulPaivat, so AlustaJaksot has to run first.
 */
#include "vakri/listreports/VakriPrintTunnit.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <set>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "platform/CheckLst.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/VakriPrintTarjotin.h"

namespace {

// Red sits in the lowest byte of these values: 255 is pure red, and 0x800000 has only blue set.
constexpr TVirtualColor TunnitVaalea = 16772044;
constexpr TVirtualColor TunnitNavy = 0x800000;
constexpr TVirtualColor TunnitPunainen = 255;

// A period whose computed length is zero. TulostaRunko prints its lessons in grey and keeps them
// out of the sums; a lesson without a period does not count as one.
bool TunnitKoeViikko(const TJakso* j) { return j && MurtoIsZero(j->LaskennallinenPituus()); }

// A piece without a cache formats the text directly, so Tekstit may be null and the result is the
// same, only slower.
QString TunnitStr(TTuntiTekstit* T, double Min, bool Nolla) {
  return T ? T->Tunnit(Min, Nolla) : MinuutitToStr(Min, Nolla);
}

// Zero gives an empty cell here, with a small tolerance because the value comes from division and
// rounding. The sum rows call Desimaali directly instead and do show a zero.
QString TunnitOvt(TTuntiTekstit* T, double Ov) {
  if (std::fabs(Ov) < 1e-9) return QString();
  return T ? T->Desimaali(Ov) : FormatFloat(QStringLiteral("0.##"), Ov);
}

// Looks the text up and calls F only on a miss. The returned reference stays valid when the map
// later grows, since unordered_map keeps its elements in place on a rehash; it ends when Clear
// empties the map.
template <typename Avain, typename Muotoile>
const QString& TunnitMuistettu(std::unordered_map<Avain, QString>& Muisti, Avain A, Muotoile F) {
  auto it = Muisti.find(A);
  if (it == Muisti.end()) it = Muisti.emplace(A, F()).first;
  return it->second;
}

// One date, or the span shortened where both share the month or year.
QString TunnitPaivaVali(int32_t Eka, int32_t Vika) {
  if (Eka == Vika) return FormatDateTime(QStringLiteral("dd.mm.yyyy"), Eka);
  return PvmRangeText(Eka, Vika, QStringLiteral("dd.mm.yyyy"));
}

// As QString::number gives it, without a text of its own.
void TunnitLisaaLuku(QString& s, int64_t Luku) {
  // The longest int64_t takes 20 characters with its sign, so 24 are enough and the error code
  // needs no check. to_chars writes no terminating zero, hence the length from r.ptr.
  char b[24];
  const std::to_chars_result r = std::to_chars(b, b + sizeof b, Luku);
  s.append(QLatin1String(b, static_cast<qsizetype>(r.ptr - b)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Repeating texts

const QString& TTuntiTekstit::Paivays(int32_t Pvm) {
  return TunnitMuistettu(FPaivat, Pvm, [Pvm] { return FormatDateTime(QStringLiteral("dd.mm.yyyy"), Pvm); });
}

// Both dates are packed into one 64-bit key, the first in the upper half: dates 1 and 2 give
// 0x0000000100000002. The step through uint32_t keeps a negative last date from spreading its sign
// bits over the first one.
const QString& TTuntiTekstit::PaivaVali(int32_t Eka, int32_t Vika) {
  const uint64_t avain = (static_cast<uint64_t>(static_cast<uint32_t>(Eka)) << 32) | static_cast<uint32_t>(Vika);
  // A single day goes through Paivays and so shares its text with the plain date cache. That fills
  // another map than the one being searched here, so the nested call does not disturb the lookup.
  return TunnitMuistettu(FPaivaValit, avain, [this, Eka, Vika] { return Eka == Vika ? Paivays(Eka) : TunnitPaivaVali(Eka, Vika); });
}

// The key is the bit pattern of the minutes, so only exactly equal values share a text. Nolla
// selects its own map because the same minutes may be written differently with it, and one map
// would hand the wrong form to the other caller.
const QString& TTuntiTekstit::Tunnit(double Min, bool Nolla) {
  return TunnitMuistettu(FTunnit[Nolla ? 1 : 0], std::bit_cast<uint64_t>(Min),
                         [Min, Nolla] { return MinuutitToStr(Min, Nolla); });
}

const QString& TTuntiTekstit::Desimaali(double Arvo) {
  return TunnitMuistettu(FDesimaalit, std::bit_cast<uint64_t>(Arvo),
                         [Arvo] { return FormatFloat(QStringLiteral("0.##"), Arvo); });
}

// Caches by the start and end of the chain's first bar, and only when that bar is placed. A
// missing or unplaced bar has no such times to use as a key, so its text is made anew on each
// call.
QString TTuntiTekstit::Kello(TPalkki* Sij) {
  TPalkki* p = Sij ? Sij->FirstPalkki() : nullptr;
  if (!p || !p->IsSijoitus()) return SijoitusAikaCaption(Sij, 0);
  // Without weekday or date the text is the start and the end.
  const uint64_t avain = (static_cast<uint64_t>(static_cast<uint32_t>(p->SijoitusAlkaa())) << 32) |
                         static_cast<uint32_t>(p->SijoitusLoppuu());
  return TunnitMuistettu(FKellot, avain, [Sij] { return SijoitusAikaCaption(Sij, 0); });
}

// Ends the references handed out by the methods above, so it belongs between printouts and not in
// the middle of one. TulostaRunko calls it before the first piece is made.
void TTuntiTekstit::Clear() {
  FPaivat.clear();
  FPaivaValit.clear();
  FTunnit[0].clear();
  FTunnit[1].clear();
  FDesimaalit.clear();
  FKellot.clear();
}

// ---------------------------------------------------------------------------
// Lesson piece

QString TTuntiTulostusPala::Caption() const {
  if (!Emo) return QString();
  QString s;
  // The number of the offering-tray bar goes in front when it has one: number 12 gives "12: " and
  // then the bar's own caption. Both this name and the sort in VertaaTunteja use the result, so
  // the number also affects the row order.
  if (TPalkki* t = Emo->FirstTarjotinPalkinPalkki(); t && !t->JohtoNumero().isEmpty())
    s = t->JohtoNumero() + QStringLiteral(": ");
  return s + Emo->SingleCaption();
}

// A piece made for one teacher names just that teacher in the teacher column, also when the bar
// has several. Other resource types, and pieces with no teacher of their own, list the bar's
// resources with commas.
QString TTuntiTulostusPala::Resurssit(int Tyyppi, bool Full) const {
  if (Tyyppi == vakrityyppi::Opettaja && Ope) return Full ? Ope->LongCaption() : Ope->Caption();
  return PalkinResurssitCaption(Emo, Tyyppi, QStringLiteral(", "), Full, nullptr, thVakriUser);
}

QString TTuntiTulostusPala::KurssiTyyppi() const {
  TKurssiTyyppi* k = Emo ? Emo->KurssiTyyppi(Ope, false) : nullptr;
  return k ? k->Caption() : QString();
}

QString TTuntiTulostusPala::SijoitusTyyppi() const {
  TSijoitusTyyppi* s = Emo ? Emo->SijoitusTyyppi(Ope, false) : nullptr;
  return s ? s->Lyhenne() : QString();
}

QString TTuntiTulostusPala::Laskutunniste() const {
  if (!Emo) return QString();
  return Emo->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, Ope, QStringLiteral("\r\n"), true, true);
}

// Computed once per piece and kept in FOv, as both the column text and the sums ask for it. The
// school of the placed bar is used when it has one, otherwise the printing school. Example: a
// value of 2 for a bar with 10 dates, 3 of them printed, gives 2 * 0.3 = 0.6.
double TTuntiTulostusPala::Ov() const {
  if (FOv) return *FOv;
  TVakriKoulu* koulu = Sij && Sij->Koulu() ? Sij->Koulu() : Koulu;
  // Stores the zero as well, so a piece without a bar or a school is not worked out again.
  if (!Sij || !koulu) return *(FOv = 0.0);
  const double ov = MurtoToFloat(koulu->LaskePalkinVvt(Sij));
  // The full value is stored before the early returns below, which leave it as the final result
  // for bars that are neither placed nor given a period, and for those without dates.
  FOv = ov;
  if (!Sij->IsSijoitus() && !Sij->IsJaksotus()) return ov;
  const TPvmArray& omat = OmatPaivat();
  // Guards the division below: with no dates there is no share to take, and the whole value
  // stands.
  if (omat.empty()) return ov;
  // The bar counts by the share of its dates inside the printed span.
  const double osuus = static_cast<double>(PvmArrayCountInSpan(Pvt, omat)) / static_cast<double>(omat.size());
  // Only a partial share is rounded: 1 with one date out of three becomes 0.33. A bar that lies
  // wholly inside the printout keeps its unrounded value, so the rounding cannot change it.
  if (osuus < 1) FOv = RoundToDecimals(ov * osuus, 2);
  return *FOv;
}

// A placed bar has dates of its own; any other takes those of its period. The static empty array
// lets the method return a reference when there is no period either. Sij is used without a check,
// so callers test it first.
const TPvmArray& TTuntiTulostusPala::OmatPaivat() const {
  static const TPvmArray ei;
  if (Sij->IsSijoitus()) return Sij->Paivat;
  return Sij->Jakso() ? Sij->Jakso()->Paivat() : ei;
}

QString TTuntiTulostusPala::Opintoviikot() const { return TunnitOvt(Tekstit, Ov()); }

QString TTuntiTulostusPala::Tuntimaara() const { return Min > 0 ? TunnitStr(Tekstit, Min, false) : QString(); }

// Moodi 0 means no filter. Otherwise the whole amount belongs to the one mode the bar has for the
// teacher and the other modes get 0: a bar of mode 1 gives its full work for 0 and 1, and nothing
// for 2. This is why the parts summed in TulostaRunko cannot be counted twice.
double TTuntiTulostusPala::TyoMinuutit(int Moodi) const {
  if (!Emo) return 0;
  if (Moodi != 0 && Emo->TAMoodi(Ope, false) != Moodi) return 0;
  return MurtoToFloat(Emo->PalkinTyomaara(Min, Ope));
}

// Blank instead of a zero, so a row shows an amount only in the column of its own mode. Tyomaara
// passes 0 and is therefore filled for every mode.
QString TTuntiTulostusPala::TAMoodinTyomaara(int Moodi) const {
  const double m = TyoMinuutit(Moodi);
  return m > 0 ? TunnitStr(Tekstit, m, false) : QString();
}

QString TTuntiTulostusPala::Tyomaara() const { return TAMoodinTyomaara(0); }

QString TTuntiTulostusPala::Sidottu() const { return TAMoodinTyomaara(1); }

QString TTuntiTulostusPala::Sitomaton() const { return TAMoodinTyomaara(2); }

QString TTuntiTulostusPala::Saantelematon() const { return TAMoodinTyomaara(4); }

// The size of the group counts when the bar has one; only a bar without a group counts the
// students attached to it directly. Zero is left blank.
QString TTuntiTulostusPala::Oppilaita() const {
  if (!Emo) return QString();
  const int n = Emo->Ryhma() ? Emo->Ryhma()->OppCount(false) : Emo->ResurssitCount(vakrityyppi::Oppilas, nullptr);
  return n == 0 ? QString() : QString::number(n);
}

// Blank for the printing school's own lessons, so the column names a school only on rows that come
// from elsewhere.
QString TTuntiTulostusPala::KoulunNimi() const {
  if (!Sij || !Sij->Koulu() || Sij->Koulu() == Koulu) return QString();
  return Sij->Koulu()->Kuvaus();
}

QString TTuntiTulostusPala::Jakso() const { return Sij && Sij->Jakso() ? Sij->Jakso()->Caption() : QString(); }

// The first and last of the bar's own dates between the ends of the printout. Own dates 5, 12, 19
// and 26 in a printout from 10 to 20 give 12 to 19. Only Pvt's first and last entries are
// compared, so Pvt must be in ascending order, as AlustaJaksot leaves FTulPaivat, and the own
// dates must run in order too.
QString TTuntiTulostusPala::Pvm() const {
  if (!Sij || !Sij->Jakso() || Pvt.empty()) return QString();
  const TPvmArray& omat = OmatPaivat();
  const int32_t alku = Pvt.front(), loppu = Pvt.back();
  auto sisalla = [&](int32_t p) { return p >= alku && p <= loppu; };
  const auto eka = std::find_if(omat.begin(), omat.end(), sisalla);
  const auto vika = std::find_if(omat.rbegin(), omat.rend(), sisalla);
  // No own date inside the printout, or a date that is zero or negative, leaves the cell empty
  // instead of printing a meaningless day.
  if (eka == omat.end() || vika == omat.rend() || *eka <= 0 || *vika <= 0) return QString();
  if (Tekstit) return Tekstit->PaivaVali(*eka, *vika);
  return TunnitPaivaVali(*eka, *vika);
}

// Only a placed bar has a weekday; others leave the cell blank.
QString TTuntiTulostusPala::Paiva() const {
  if (!Sij || !Sij->IsSijoitus()) return QString();
  return WeekdayAbbr(Sij->Paiva(), -1);
}

QString TTuntiTulostusPala::Kello() const {
  if (!Sij) return QString();
  return Tekstit ? Tekstit->Kello(Sij) : SijoitusAikaCaption(Sij, 0);
}

bool TTuntiTulostusPala::IsKoeViikko() const { return Sij && TunnitKoeViikko(Sij->Jakso()); }

QString TTuntiTulostusPala::Lisatiedot() const { return Emo ? Emo->Lisatietoja() : QString(); }

// ---------------------------------------------------------------------------
// Lesson-list base

QString TulostettavatJaksotTeksti(const TVakriCustomTuloste& Tuloste, bool Aikavali) {
  // The choice runs from the narrowest to the widest: a printed date interval wins, then the
  // chosen periods, and with none chosen the whole period arrangement is named.
  if (Aikavali && Tuloste.TulostaAikavalilta() && Tuloste.AikavaliJaksoJarj())
    return Tuloste.AikavaliJaksoJarj()->PvmCaption();
  QString teksti;
  TSafeTList* valitut = Tuloste.TulJaksot();
  if (!valitut || valitut->Count() == 0) {
    if (Tuloste.JaksoJarj()) teksti = Tuloste.JaksoJarj()->LongCaption();
  } else {
    teksti = JaksoListaCaption(valitut);
    // A null entry stands for lessons without a period and is looked for only in the first place
    // of the list.
    if (!valitut->Items(0)) {
      // The joined caption leaves the unperiodised entry out.
      if (!teksti.isEmpty() && !teksti.startsWith(QStringLiteral(", "))) teksti = QStringLiteral(", ") + teksti;
      // The separator was put in front of the joined periods above, so the word for unperiodised
      // lessons stands alone when nothing else is chosen and is followed by a comma otherwise.
      teksti = LocText(203, QStringLiteral("Jaksottamattomat")) + teksti;
    }
    // Periods without a name give an empty caption; the dates of the first one are shown then. The
    // null test keeps the cast from being used on the unperiodised entry.
    if (teksti.isEmpty() && valitut->Items(0)) teksti = static_cast<TJakso*>(valitut->Items(0))->PvmCaption();
  }
  return teksti;
}

TVakriCustomTunnitTuloste::TVakriCustomTunnitTuloste() {
  SetTulosteTyyppi(ttVakriRyhmanTunnit);
  SetNaytaMyosJaksottamaton(true);
}

TVakriCustomTunnitTuloste::~TVakriCustomTunnitTuloste() = default;

// An empty text means no grouping: TulostaRunko then writes no group headings, and all objects
// fall under one common sum at the end.
QString TVakriCustomTunnitTuloste::RyhmittelyTeksti(TVakriBaseClass*) { return QString(); }

// Called after an object's rows and sum row with Rivi as the next free row. An override that
// writes rows has to move Rivi past them, or the next object is written over them.
void TVakriCustomTunnitTuloste::OlionJalkeen(int&, TVakriBaseClass*) {}

// Appends to FSarakkeet, so the list must be empty when this is called. The position of a caption
// is its column number and has to agree with the cases of SarakkeenTeksti and with the stored
// flags; a column added in the middle would shift all of them.
void TVakriCustomTunnitTuloste::LuoSarakkeet() {
  FSarakkeet << LocText(7, QStringLiteral("Nimi")) << LocText(8, QStringLiteral("Opettaja"))
             << LocText(127, QStringLiteral("Opetustila")) << LocText(9977, QStringLiteral("Henkilö"))
             << LocText(10184, QStringLiteral("Muu resurssi")) << LocText(93, QStringLiteral("Kurssityyppi"))
             << LocText(138, QStringLiteral("Sijoitustyyppi")) << LocText(2807, QStringLiteral("Tunniste"))
             << LocText(10268, QStringLiteral("Kesto")) << LocText(214, QStringLiteral("Tuntimäärä"))
             << LocText(9488, QStringLiteral("Työmäärä")) << LocText(32, QStringLiteral("Jakso"))
             << LocText(35, QStringLiteral("Pvm")) << LocText(2835, QStringLiteral("Päivä"))
             << LocText(2834, QStringLiteral("Kello"));
  // Numbers of the columns that get sums: counted from zero, the ninth, tenth and eleventh
  // captions above. An override without such a column sets the field to -1.
  FOpintoviikotSarake = 8;
  FTuntimaaraSarake = 9;
  FTyomaaraSarake = 10;
}

QString TVakriCustomTunnitTuloste::SarakkeenTeksti(int Sarake, const TTuntiTulostusPala* P) {
  switch (Sarake) {
    case 0: return P->Caption();
    case 1: return P->Resurssit(vakrityyppi::Opettaja, FTulostaKokoNimi);
    case 2: return P->Resurssit(vakrityyppi::Huone, false);
    case 3: return P->Resurssit(vakrityyppi::Henkilokunta, false);
    case 4: return P->Resurssit(vakrityyppi::MuuResurssi, false);
    case 5: return P->KurssiTyyppi();
    case 6: return P->SijoitusTyyppi();
    case 7: return P->Laskutunniste();
    case 8: return P->Opintoviikot();
    case 9: return P->Tuntimaara();
    case 10: return P->Tyomaara();
    case 11: return P->Jakso();
    case 12: return P->Pvm();
    case 13: return P->Paiva();
    case 14: return P->Kello();
    default: return QString();
  }
}

// The name column cannot be turned off. A column past the end of FTulostettavat is not printed,
// although TaytaTulostettavat offers it as checked. The number must not be negative, so the sum
// column fields are tested against -1 before they are passed here.
bool TVakriCustomTunnitTuloste::Tulostetaan(int Sarake) const {
  if (Sarake == 0) return true;
  return Sarake < static_cast<int>(FTulostettavat.size()) && FTulostettavat[static_cast<size_t>(Sarake)];
}

// The test for a negative number comes first because a missing sum column is marked with -1 and
// would otherwise match it.
bool TVakriCustomTunnitTuloste::OnSummaSarake(int Sarake) const {
  return Sarake >= 0 && (Sarake == FTuntimaaraSarake || Sarake == FTyomaaraSarake || Sarake == FOpintoviikotSarake ||
                         Sarake == FSidottuSarake || Sarake == FSitomatonSarake);
}

// Tells whether the layout has sum columns at all, not whether they are chosen for printing.
bool TVakriCustomTunnitTuloste::SummaSarakkeita() const {
  return FTuntimaaraSarake >= 0 || FTyomaaraSarake >= 0 || FOpintoviikotSarake >= 0 || FSidottuSarake >= 0 ||
         FSitomatonSarake >= 0;
}

// Writes the check boxes to fixed places that LueOptiot reads back, so the two lists of numbers
// must stay equal. The subclasses here keep their column flags at 150-179, 195-205 and 238-239,
// and 240 holds the percentage choice; a new flag needs a place outside these. A missing box is
// written as off.
void TVakriCustomTunnitTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusListaTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  auto lippu = [&](int Pos, const char* Nimi) {
    TCheckBox* c = s->Chk(QString::fromLatin1(Nimi));
    KirjoitaOptioLippu(Options, Pos, c && c->Checked());
  };
  lippu(118, "VakriTunnit_Lisatiedot");
  lippu(119, "VakriTunnit_OpeNimet");
  lippu(120, "VakriTunnit_VainSijoitetut");
  lippu(180, "VakriTunnit_OpeRivit");
  lippu(181, "VakriTunnit_VainJosOpettaja");
}

// Only the check boxes are set here. The members that steer the printout follow later, when
// LueValintaLomake reads the boxes.
void TVakriCustomTunnitTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusListaTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  auto lippu = [&](int Pos, const char* Nimi) {
    if (TCheckBox* c = s->Chk(QString::fromLatin1(Nimi))) c->SetChecked(LueOptioLippu(Options, Pos, false));
  };
  lippu(118, "VakriTunnit_Lisatiedot");
  lippu(119, "VakriTunnit_OpeNimet");
  lippu(120, "VakriTunnit_VainSijoitetut");
  lippu(180, "VakriTunnit_OpeRivit");
  lippu(181, "VakriTunnit_VainJosOpettaja");
}

// Rebuilds the columns and brings the dialog's check list in line with them. The list is cleared
// first because LuoSarakkeet appends; without a dialog the columns are still ready for printing.
void TVakriCustomTunnitTuloste::TaytaTulostettavat() {
  TVakriPerusListaTuloste::TaytaTulostettavat();
  FSarakkeet.clear();
  LuoSarakkeet();
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  // A column with no stored choice is offered as checked, and so is the name column whatever is
  // stored.
  auto rasti = [this](int i) {
    return i == 0 || i >= static_cast<int>(FTulostettavat.size()) || FTulostettavat[static_cast<size_t>(i)];
  };
  // The items are replaced only when a caption differs, for example after another report used the
  // same list. The check marks are set in either case.
  bool sama = f->Lista->Count() == FSarakkeet.size();
  for (int i = 0; sama && i < f->Lista->Count(); ++i) sama = f->Lista->Items()->Strings(i) == FSarakkeet[i];
  if (!sama) {
    f->Lista->Items()->Clear();
    for (const QString& s : FSarakkeet) f->Lista->Items()->Add(s);
  }
  for (int i = 0; i < f->Lista->Count(); ++i) f->Lista->SetChecked(i, rasti(i));
  // Locks the name column, which Tulostetaan prints regardless of its mark.
  if (f->Lista->Count() > 0) f->Lista->SetItemEnabled(0, false);
}

// Copies the boxes to the members that TulostaRunko, SarakkeenTeksti and OlionTunnit read. A
// missing box counts as unchecked; without the whole page the earlier values stay.
void TVakriCustomTunnitTuloste::LueValintaLomake() {
  TVakriPerusListaTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  auto rastittu = [s](const char* Nimi) {
    TCheckBox* c = s->Chk(QString::fromLatin1(Nimi));
    return c && c->Checked();
  };
  FTulostaLisatiedot = rastittu("VakriTunnit_Lisatiedot");
  FTulostaKokoNimi = rastittu("VakriTunnit_OpeNimet");
  FTulostaVainSijoitukset = rastittu("VakriTunnit_VainSijoitetut");
  FTulostaOpeRivit = rastittu("VakriTunnit_OpeRivit");
  FTulostaVainJosOpettaja = rastittu("VakriTunnit_VainJosOpettaja");
}

void TVakriCustomTunnitTuloste::TulostaSivunOtsikko() {
  TVakriPerusListaTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  const QString teksti = TulostettavatJaksotTeksti(*this, true);
  // The cell is reused when the header already has it, so writing the title again replaces the
  // text.
  TTulostusCell* c = h->FindCell(2, 0, 0);
  if (!c) c = h->CreateCell(2, 0, 0);
  c->SetText(teksti);
  c->Font()->SetSize(9);
  c->SetColspan(std::max(1, h->ColCount() - 1));
}

// Sorted by VertaaOlioita. A chosen course or project is replaced by the school's groups that
// belong to it and does not appear as an object itself. The comparison has to be set before the
// first SortAdd, which places the objects by it.
std::unique_ptr<TSafeTList> TVakriCustomTunnitTuloste::KeraaOliot() {
  auto l = std::make_unique<TSafeTList>();
  l->SetOnSortCompare([this](void* a, void* b) {
    return VertaaOlioita(static_cast<TVakriBaseClass*>(a), static_cast<TVakriBaseClass*>(b));
  });
  TSafeTList* valitut = ValitutOliot();
  if (!valitut) return l;
  for (int i = 0; i < valitut->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(valitut->Items(i));
    if (!o) continue;
    if (o->Tyyppi() == vakrityyppi::Kurssi || o->Tyyppi() == vakrityyppi::Projekti) {
      TSafeTList* ryhmat = Koulu() ? Koulu()->Ryhmat() : nullptr;
      for (int r = 0; ryhmat && r < ryhmat->Count(); ++r) {
        auto* g = static_cast<TRyhma*>(ryhmat->Items(r));
        if (g->Kurssi() == o || g->Projekti() == o) l->SortAdd(g);
      }
    } else {
      l->SortAdd(o);
    }
  }
  return l;
}

// Fills the periods and the dates that OlionTunnit and the pieces work from. FJaksot may hold a
// null entry for lessons without a period; it adds no dates.
void TVakriCustomTunnitTuloste::AlustaJaksot() {
  KeraaJaksot(FJaksot);
  FTulPaivat.clear();
  for (int i = 0; i < FJaksot.Count(); ++i)
    if (auto* j = static_cast<TJakso*>(FJaksot.Items(i)))
      for (int32_t p : j->Paivat()) FTulPaivat.push_back(p);
  // Overlapping periods bring the same date more than once. std::unique removes only neighbouring
  // repeats, so the sort comes first: 3, 1, 3 becomes 1, 3. The order also gives the pieces their
  // first and last printed date.
  std::sort(FTulPaivat.begin(), FTulPaivat.end());
  FTulPaivat.erase(std::unique(FTulPaivat.begin(), FTulPaivat.end()), FTulPaivat.end());
}

int TVakriCustomTunnitTuloste::PalkinTyomaaraMinuutit(TPalkki* Palkki) {
  if (!Koulu()) return 0;
  double s = 0;
  for (int i = 0; i < FJaksot.Count(); ++i) {
    auto* j = static_cast<TJakso*>(FJaksot.Items(i));
    // The no-period entry holds only the bars without a period: the model
    // reads a missing period as the bar's own, which its own period counts.
    if (!j && Palkki->Jakso()) continue;
    s += Koulu()->LaskePalkinTyomaaraMinuutit(Palkki, true, j, false);
  }
  return static_cast<int>(std::nearbyint(s));
}

// Joins the first date of the period, the weekday, the start and the end into one text, which
// VertaaTunteja compares as text. A 0 stands for a missing period and another for a missing
// placement, so the key is not empty even without a bar.
QString TVakriCustomTunnitTuloste::TuntiAikaAvain(const TTuntiTulostusPala* P) const {
  QString s;
  s.reserve(24);
  TJakso* j = P->Sij ? P->Sij->Jakso() : nullptr;
  if (j && !j->Paivat().empty()) TunnitLisaaLuku(s, j->Paivat().front());
  else s += QLatin1Char('0');
  if (P->Sij && P->Sij->IsSijoitus()) {
    TunnitLisaaLuku(s, P->Sij->Paiva());
    TunnitLisaaLuku(s, P->Sij->SijoitusAlkaa());
    TunnitLisaaLuku(s, P->Sij->SijoitusLoppuu());
  } else {
    s += QLatin1Char('0');
  }
  return s;
}

// Compares two pieces with key stores of their own, dropped afterwards. Sorting goes through the
// overload below, where the keys survive from one comparison to the next.
int TVakriCustomTunnitTuloste::VertaaTunteja(const TTuntiTulostusPala* A, const TTuntiTulostusPala* B) const {
  TTuntiAvaimet a{A, {}}, b{B, {}};
  return VertaaTunteja(a, b);
}

// Orders by name, time, classes, teachers and rooms, and last by the bar's index. A key is built
// only when the ones before it are equal, and is then kept with the piece, since a sort compares
// the same piece many times.
int TVakriCustomTunnitTuloste::VertaaTunteja(TTuntiAvaimet& A, TTuntiAvaimet& B) const {
  auto avain = [this](TTuntiAvaimet& X, int i) -> const QString& {
    std::optional<QString>& k = X.Avain[i];
    if (k) return *k;
    const TTuntiTulostusPala* P = X.Pala;
    switch (i) {
      case 0: return *(k = P->Caption());
      case 1: return *(k = TuntiAikaAvain(P));
      case 2: return *(k = PalkinLuokatCaption(P->Emo, QStringLiteral(", "), false, nullptr, thVakriUser));
      case 3: return *(k = P->Resurssit(vakrityyppi::Opettaja, FTulostaKokoNimi));
      default: return *(k = P->Resurssit(vakrityyppi::Huone, false));
    }
  };
  for (int i = 0; i < 5; ++i)
    if (const int c = avain(A, i).compare(avain(B, i), Qt::CaseSensitive)) return c < 0 ? -1 : 1;
  const uint32_t a = A.Pala->Sij ? A.Pala->Sij->Idx() : 0, b = B.Pala->Sij ? B.Pala->Sij->Idx() : 0;
  // There is no result 0. Equal indexes give 1 in both directions, which the "< 0" test in
  // JarjestaPalat reads as neither coming first, as std::sort requires.
  return a < b ? -1 : 1;
}

void TVakriCustomTunnitTuloste::TulostaRunko() {
  // The settings the texts follow may have changed since the last printout.
  FTekstit.Clear();
  // Must come before the loop over the objects: OlionTunnit takes its minutes from FJaksot and its
  // dates from FTulPaivat.
  AlustaJaksot();
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  // The columns are normally there from TaytaTulostettavat. Building them again would append a
  // second set.
  if (FSarakkeet.isEmpty()) LuoSarakkeet();
  // Maps the grid's columns to column numbers. With columns 0, 1 and 9 chosen, grid column 2 is
  // number 9, so texts and sum tests need the number and cells the grid position.
  std::vector<int> sarakkeet;
  for (int i = 0; i < FSarakkeet.size(); ++i)
    if (Tulostetaan(i)) sarakkeet.push_back(i);
  const int n = static_cast<int>(sarakkeet.size());
  // One column more than is printed: the extra one takes the rest of the width, so the real
  // columns keep the widths set for them.
  g->SetColCount(std::max(1, n) + 1);
  g->SetLastColToGridWidth(true);
  g->SetHorizMargin(125);

  struct TSummat {
    double Tunnit = 0, Tyo = 0, Sidottu = 0, Sitomaton = 0, Ov = 0;
    int Oliot = 0;
    // The two parts of the work amount are not tested, because they cannot be above zero when the
    // work itself is zero.
    bool Tyhja() const { return Tunnit == 0 && Tyo == 0 && Ov == 0; }
  };
  auto summaTeksti = [this](int Sarake, const TSummat& S) -> QString {
    if (Sarake == FTuntimaaraSarake) return FTekstit.Tunnit(S.Tunnit, true);
    if (Sarake == FOpintoviikotSarake) return FTekstit.Desimaali(S.Ov);
    if (Sarake == FTyomaaraSarake) return FTekstit.Tunnit(S.Tyo, true);
    if (Sarake == FSidottuSarake) return FTekstit.Tunnit(S.Sidottu, true);
    if (Sarake == FSitomatonSarake) return FTekstit.Tunnit(S.Sitomaton, true);
    return QString();
  };
  int rivi = 0;
  TSummat ryhma;
  // Closes a grouping. Its sum is printed only for more than one object, as for a single one it
  // would repeat the row just above. The reset runs even when nothing is printed, so the next
  // grouping starts from zero.
  auto ryhmanSummat = [&]() {
    if (FTulostaYhtSummat && SummaSarakkeita() && !ryhma.Tyhja() && ryhma.Oliot > 1) {
      LisaaRivi(rivi, 400);
      for (int c = 0; c < n; ++c) {
        const int s = sarakkeet[static_cast<size_t>(c)];
        TTulostusCell* x = g->CreateCell(rivi, c, 0);
        x->SetBorderBits(1);
        x->SetBold(true);
        if (c == 0) x->SetText(LocText(24, QStringLiteral("Yhteensä")));
        else x->SetText(summaTeksti(s, ryhma));
        if (OnSummaSarake(s)) x->SetHorizAlign(haRight);
      }
      ++rivi;
    }
    ryhma = TSummat{};
  };

  // Limiting a column again by the text and font of its last limited cell,
  // with the column as that left it, changes nothing; lessons often repeat
  // the text above. The device still takes the font as when measuring.
  struct TRajattu {
    const TTulostusCell* Solu = nullptr;
    // Width and automatic width as they stood right after the limiting. If another cell has
    // changed the column since, they no longer match and the limit is worked out again.
    int Leveys = 0;
    bool AutoLeveys = false;
  };
  std::vector<TRajattu> rajatut(static_cast<size_t>(n));
  TVirtualPrinter* vp = VPrinter();
  auto rajoita = [&](TTulostusCell* x, int c) {
    TRajattu& e = rajatut[static_cast<size_t>(c)];
    const TTulostusCol* sarake = x->Col();
    // Without a printer the shortcut is not taken, because the font could not be handed on. Text,
    // font and column state must all match; one of them alone does not settle the width.
    if (e.Solu && vp && e.Leveys == sarake->Width() && e.AutoLeveys == sarake->AutoWidth() &&
        e.Solu->Text() == x->Text() && e.Solu->Font()->IsIdentical(x->Font())) {
      vp->UseFont(x->Font(), x->Font()->Size());
      return;
    }
    RajoitaSarakeLeveys(x, 10000);
    // Stored after the call, since the limiting itself may change the column.
    e = {x, sarake->Width(), sarake->AutoWidth()};
  };

  QString edellinen;
  // TVakriTunnitTuloste::VertaaOlioita sorts by the grouping text first. That keeps equal
  // groupings side by side; otherwise the same heading would be printed several times and its sum
  // split.
  std::unique_ptr<TSafeTList> oliot = KeraaOliot();
  for (int o = 0; o < oliot->Count(); ++o) {
    auto* olio = static_cast<TVakriBaseClass*>(oliot->Items(o));
    std::unique_ptr<TSafeTList> palat = OlionTunnit(olio);
    // The list holds untyped pointers, so the pieces must be deleted through their real type. Both
    // ways out of the loop body have to call this.
    auto vapauta = [&palat]() {
      for (int i = 0; i < palat->Count(); ++i) delete static_cast<TTuntiTulostusPala*>(palat->Items(i));
      palat->Clear();
    };
    // An object without lessons is skipped before anything is written, so it neither adds to the
    // count of its grouping nor changes the previous heading.
    if (palat->Count() == 0 && !FTulostaTyhjat) {
      vapauta();
      continue;
    }
    if (rivi > 0) LisaaRivi(rivi, 200);
    const QString ryhmitys = RyhmittelyTeksti(olio);
    // A heading is written only when the text changes. The sums of the grouping before it must be
    // printed first, while their values are still in ryhma.
    if (!ryhmitys.isEmpty() && ryhmitys != edellinen) {
      ryhmanSummat();
      if (rivi > 0) LisaaRivi(rivi, 800);
      TTulostusCell* c = g->CreateCell(rivi, 0, 0);
      c->SetText(ryhmitys);
      c->SetBold(true);
      c->Font()->SetSize(c->Font()->Size() + 3);
      c->Font()->SetColor(TunnitNavy);
      c->SetColspan(n + 1);
      c->SetSuggestPageBreak(true);
      ++rivi;
      LisaaRivi(rivi, 100);
    }
    TTulostusCell* otsikko = g->CreateCell(rivi, 0, 0);
    otsikko->SetText(OlionOtsikko(olio));
    otsikko->SetBold(true);
    otsikko->Font()->SetSize(otsikko->Font()->Size() + 1);
    otsikko->SetColspan(n + 1);
    // Under a new grouping heading the page break is suggested at that heading and not here, so
    // the heading is not parted from its first object.
    if (ryhmitys == edellinen) otsikko->SetSuggestPageBreak(true);
    ++rivi;
    for (int c = 0; c < n; ++c) {
      const int s = sarakkeet[static_cast<size_t>(c)];
      TTulostusCell* x = g->CreateCell(rivi, c, 0);
      x->SetText(FSarakkeet[s]);
      x->SetBorderBits(4);
      if (OnSummaSarake(s)) x->SetHorizAlign(haRight);
    }
    ++rivi;
    TSummat oma;
    int tuntiRivi = 0;
    for (int i = 0; i < palat->Count(); ++i) {
      auto* p = static_cast<TTuntiTulostusPala*>(palat->Items(i));
      // A piece without minutes takes no row and leaves the shading as it was.
      if (p->Min == 0) continue;
      // Shades the first, third and fifth lesson and so on. The counter follows lessons and not
      // grid rows, so a row of extra information gets the shade of the lesson above it.
      const TVirtualColor tausta = Varjosta() && tuntiRivi % 2 == 0 ? TunnitVaalea : 0xFFFFFF;
      ++tuntiRivi;
      const bool koe = p->IsKoeViikko();
      const double ov = p->Ov();
      // Grey for a zero-length period goes before the red of a negative value.
      const TVirtualColor vari = koe ? ColorToRGB(clGrayText) : (ov < 0 ? TunnitPunainen : 0);
      for (int c = 0; c < n; ++c) {
        const int s = sarakkeet[static_cast<size_t>(c)];
        TTulostusCell* x = g->CreateCell(rivi, c, 0);
        x->SetText(SarakkeenTeksti(s, p));
        x->SetBackColor(tausta);
        x->Font()->SetColor(vari);
        if (OnSummaSarake(s)) x->SetHorizAlign(haRight);
        rajoita(x, c);
      }
      ++rivi;
      if (FTulostaLisatiedot && !p->Lisatiedot().isEmpty()) {
        TTulostusCell* x = g->CreateCell(rivi, 0, 0);
        x->SetText(p->Lisatiedot());
        x->SetColspan(std::max(1, n));
        x->SetBackColor(tausta);
        x->SetItalic(true);
        x->Font()->SetSize(x->Font()->Size() - 1);
        x->Font()->SetColor(TunnitNavy);
        x->SetVertMargin(10);
        x->SetVertAlign(vaTop);
        // The row exists only after its cell was created. Its height follows the text, as extra
        // information may need several lines.
        if (TTulostusRow* r = g->FindRow(rivi)) r->SetAutoHeight(true);
        ++rivi;
      }
      // These lessons are listed but not counted, so the printed rows may add up to more than the
      // sum row shows.
      if (!koe) {
        oma.Tunnit += p->Min;
        oma.Tyo += p->TyoMinuutit(0);
        oma.Sidottu += p->TyoMinuutit(1);
        oma.Sitomaton += p->TyoMinuutit(2);
        oma.Ov += ov;
      }
    }
    if (SummaSarakkeita()) {
      for (int c = 0; c < n; ++c) {
        const int s = sarakkeet[static_cast<size_t>(c)];
        TTulostusCell* x = g->CreateCell(rivi, c, 0);
        x->SetBorderBits(1);
        // The first cell stays empty: the heading above already names the object, and the word for
        // the total is kept for the grouping's sum.
        if (c > 0) x->SetText(summaTeksti(s, oma));
        if (OnSummaSarake(s)) x->SetHorizAlign(haRight);
        // The sums can be wider than any single lesson, so they take part in the column widths as
        // well.
        rajoita(x, c);
      }
      ++rivi;
      ryhma.Tunnit += oma.Tunnit;
      ryhma.Tyo += oma.Tyo;
      ryhma.Sidottu += oma.Sidottu;
      ryhma.Sitomaton += oma.Sitomaton;
      ryhma.Ov += oma.Ov;
    }
    OlionJalkeen(rivi, olio);
    // Counts the printed objects, which decides whether ryhmanSummat writes a row for the
    // grouping.
    ++ryhma.Oliot;
    edellinen = ryhmitys;
    vapauta();
  }
  // No heading follows the last grouping, so its sums are closed here.
  ryhmanSummat();
}

// ---------------------------------------------------------------------------
// Teaching groups

int TVakriTunnitTuloste::VertaaOlioita(TVakriBaseClass* A, TVakriBaseClass* B) {
  // Groups go by grouping text, name, classes and the names of their periods, in Finnish sort
  // order. The grouping has to stay first, as TulostaRunko starts a new heading at each change.
  // Null objects are not handled here; KeraaOliot leaves them out.
  auto fi = [](const QString& a, const QString& b) { return CompareSortKeyFi(a, b); };
  auto* a = dynamic_cast<TRyhma*>(A);
  auto* b = dynamic_cast<TRyhma*>(B);
  if (a && b) {
    if (int c = fi(RyhmittelyTeksti(A), RyhmittelyTeksti(B))) return c;
    if (int c = fi(A->Caption(), B->Caption())) return c;
    if (int c = fi(a->LkCaption(), b->LkCaption())) return c;
    return fi(a->JaksojenNimet(TRyhmanJaksotMoodi{}), b->JaksojenNimet(TRyhmanJaksotMoodi{}));
  }
  return fi(A->Caption(), B->Caption());
}

// Name, classes in brackets and number of students. A group MA1 of class 8A with 24 students reads
// "MA1 (8A) 24 opiskelijaa" with the default text; empty classes and a count of zero are left out.
QString TVakriTunnitTuloste::OlionOtsikko(TVakriBaseClass* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return Olio ? Olio->Caption() : QString();
  QString s = r->Caption();
  const QString lk = r->LkCaptionSort();
  if (!lk.isEmpty()) s += QStringLiteral(" (") + lk + QStringLiteral(")");
  const int opp = r->OppCount(false);
  if (opp > 0) s += QStringLiteral(" ") + LocText(3888, QStringLiteral("%d opiskelijaa")).replace(QStringLiteral("%d"), QString::number(opp));
  return s;
}

// Makes the pieces of one group from the heads of its bar chains, and for a head on an offering
// tray also from its virtual placements. Anything but a group gives an empty list. The caller
// deletes the pieces.
std::unique_ptr<TSafeTList> TVakriTunnitTuloste::OlionTunnit(TVakriBaseClass* Olio) {
  auto l = std::make_unique<TSafeTList>();
  auto* ryhma = dynamic_cast<TRyhma*>(Olio);
  if (!ryhma) return l;
  std::vector<TTuntiTulostusPala*> palat;
  auto kasittele = [&](TPalkki* Emo, TPalkki* Sij) {
    if (FTulostaVainSijoitukset && !Sij->IsSijoitus()) return;
    // Drops bars whose period belongs to another arrangement than the chosen one. A bar without a
    // period passes.
    if (TulostaVainValittuJjarj() && Sij->Jakso() && JaksoJarj() && Sij->Jakso()->JaksoJarj() != JaksoJarj()) return;
    const int min = PalkinTyomaaraMinuutit(Sij);
    // Nothing of the bar falls in the printed periods.
    if (min <= 0) return;
    // The teachers matter only to these two choices.
    std::unique_ptr<TSafeTList> opet;
    if (FTulostaVainJosOpettaja || FTulostaOpeRivit) opet = Emo->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
    if (FTulostaVainJosOpettaja && opet->Count() == 0) return;
    // The pieces of one bar differ only in the teacher. They point to the printout's own text
    // cache, so they must not outlive it.
    auto uusi = [&](TOpettaja* Ope) {
      auto* p = new TTuntiTulostusPala();
      p->Koulu = Koulu();
      p->Pvt = FTulPaivat;
      p->Emo = Emo;
      p->Sij = Sij;
      p->Min = min;
      p->Ope = Ope;
      p->Tekstit = &FTekstit;
      palat.push_back(p);
    };
    // Each teacher's row carries the full minutes: a 90-minute lesson with two teachers gives two
    // rows of 90 and adds 180 to the hours. A bar without teachers still gets one row. opet is set
    // whenever the first condition holds, so the order of the two tests matters.
    if (FTulostaOpeRivit && opet->Count() > 0) {
      for (int i = 0; i < opet->Count(); ++i) uusi(static_cast<TOpettaja*>(opet->Items(i)));
    } else {
      uusi(nullptr);
    }
  };
  // A group's bar may sit further down a parallel chain: its lessons are
  // the chain head's. Each head once, should two bars share a chain.
  std::set<TPalkki*> kaydyt;
  TSafeTList* bars = ryhma->Palkit();
  for (int i = 0; i < bars->Count(); ++i) {
    auto* b = static_cast<TPalkki*>(bars->Items(i));
    TPalkki* emo = b->FirstPalkki();
    if (!kaydyt.insert(emo).second) continue;
    kasittele(emo, emo);
    if (emo->Tarjotin()) {
      std::unique_ptr<TSafeTList> virt = emo->HaeVirtuaaliSijoitukset();
      for (int v = 0; v < virt->Count(); ++v) {
        auto* s = static_cast<TPalkki*>(virt->Items(v));
        // Name and resources still come from the chain head, while the time, the dates and the
        // minutes are those of the virtual placement.
        if (s->IsVirtSijoitus()) kasittele(emo, s);
      }
    }
  }
  JarjestaPalat(palat, *l);
  return l;
}

// Sorts indexes instead of pieces, so the keys built during the sort stay beside their piece and
// are not moved around. The list receives the same pointers, and with them the duty to delete
// passes to whoever takes the list.
void TVakriCustomTunnitTuloste::JarjestaPalat(const std::vector<TTuntiTulostusPala*>& Palat, TSafeTList& Lista) const {
  std::vector<TTuntiAvaimet> avaimet(Palat.size());
  std::vector<size_t> jarjestys(Palat.size());
  for (size_t i = 0; i < Palat.size(); ++i) {
    avaimet[i].Pala = Palat[i];
    jarjestys[i] = i;
  }
  std::sort(jarjestys.begin(), jarjestys.end(),
            [&](size_t a, size_t b) { return VertaaTunteja(avaimet[a], avaimet[b]) < 0; });
  for (size_t i : jarjestys) Lista.Add(Palat[i]);
}

// ---------------------------------------------------------------------------
// Groups' lessons

namespace {
// Indexed by column number. Entry 0 is not read, because the name column has no flag.
const bool RyhmanTunnitOletukset[11] = {true, true, true, false, false, true, true, false, true, true, true};
}

TVakriRyhmanTunnitTuloste::TVakriRyhmanTunnitTuloste() {
  SetCaption(LocText(2847, QStringLiteral("Ryhmien tunnit")));
  SetTunniste("ryhmantunnit");
}

// Columns 1 to 10 go to places 150 to 159. The dialog's marks are preferred; without them the
// current choice is written, so saving with no dialog open does not lose it.
void TVakriRyhmanTunnitTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriTunnitTuloste::TallennaOptiot(Options);
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  for (int i = 1; i <= 10; ++i) {
    bool arvo;
    if (f && i < f->Lista->Count()) arvo = f->Lista->Checked(i);
    else arvo = Tulostetaan(i);
    KirjoitaOptioLippu(Options, 149 + i, arvo);
  }
}

void TVakriRyhmanTunnitTuloste::LueOptiot(const QByteArray& Options) {
  TVakriTunnitTuloste::LueOptiot(Options);
  // The vector must have its size before the loop writes by index. Columns that have no stored
  // flag stay chosen.
  FTulostettavat.assign(14, true);
  for (int i = 1; i <= 10; ++i)
    FTulostettavat[static_cast<size_t>(i)] = LueOptioLippu(Options, 149 + i, RyhmanTunnitOletukset[i]);
}

// ---------------------------------------------------------------------------
// Column choices in the option string

namespace {

// Flags of the columns First.. at Paikat (0 = not stored); the dialog's
// check list when it is there.
struct TSarakeLippu {
  int Sarake;
  int Paikka;
  bool Oletus;
};

// Takes each flag from the first source that has the column: the dialog's check list, the current
// choices, then the default. The places in Liput must be the ones LueSarakkeet is given when
// reading.
void TallennaSarakkeet(TVakriCustomTunnitTuloste* R, QByteArray& Options, const std::vector<TSarakeLippu>& Liput,
                       const std::vector<bool>& Nykyiset) {
  TTulostusValintaForm* f = R->VakriTulostusValintaForm();
  for (const TSarakeLippu& l : Liput) {
    bool arvo;
    if (f && l.Sarake < f->Lista->Count())
      arvo = f->Lista->Checked(l.Sarake);
    else
      arvo = l.Sarake < static_cast<int>(Nykyiset.size()) ? Nykyiset[static_cast<size_t>(l.Sarake)] : l.Oletus;
    KirjoitaOptioLippu(Options, l.Paikka, arvo);
  }
}

// Columns without a stored flag are offered checked.
std::vector<bool> LueSarakkeet(const QByteArray& Options, const std::vector<TSarakeLippu>& Liput, int Koko) {
  // Koko is the number of columns in the layout. Flags beyond it are passed over and do not make
  // the vector longer.
  std::vector<bool> v(static_cast<size_t>(Koko), true);
  for (const TSarakeLippu& l : Liput)
    if (l.Sarake < Koko) v[static_cast<size_t>(l.Sarake)] = LueOptioLippu(Options, l.Paikka, l.Oletus);
  return v;
}

// Columns 1 to 10 at consecutive places from Alku on: with 160, column 1 is at 160 and column 10
// at 169.
std::vector<TSarakeLippu> KymmenenLippua(int Alku, const bool (&Oletukset)[11]) {
  std::vector<TSarakeLippu> v;
  for (int i = 1; i <= 10; ++i) v.push_back({i, Alku + i - 1, Oletukset[i]});
  return v;
}

const bool MuuTyoOletukset[11] = {true, true, true, false, false, true, true, false, true, true, true};

// A new piece of a lesson list.
TTuntiTulostusPala* UusiPala(TVakriKoulu* Koulu, const TPvmArray& Pvt, TPalkki* Emo, TPalkki* Sij, int Min,
                             TOpettaja* Ope, TTuntiTekstit* Tekstit) {
  auto* p = new TTuntiTulostusPala();
  p->Koulu = Koulu;
  p->Pvt = Pvt;
  p->Emo = Emo;
  p->Sij = Sij;
  p->Min = Min;
  p->Ope = Ope;
  p->Tekstit = Tekstit;
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// Other work and projects

TVakriMuuTyoTunnitTuloste::TVakriMuuTyoTunnitTuloste() {
  SetCaption(LocText(3375, QStringLiteral("Muiden tehtävien tunnit")));
  SetTunniste("muutunnit");
}

void TVakriMuuTyoTunnitTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriTunnitTuloste::TallennaOptiot(Options);
  TallennaSarakkeet(this, Options, KymmenenLippua(160, MuuTyoOletukset), FTulostettavat);
}

void TVakriMuuTyoTunnitTuloste::LueOptiot(const QByteArray& Options) {
  TVakriTunnitTuloste::LueOptiot(Options);
  // Same places as in saving; 15 covers every column of the basic layout, numbers 0 to 14.
  FTulostettavat = LueSarakkeet(Options, KymmenenLippua(160, MuuTyoOletukset), 15);
}

TVakriProjektinTunnitTuloste::TVakriProjektinTunnitTuloste() {
  SetCaption(LocText(6576, QStringLiteral("Projektien tunnit")));
  SetTunniste("projektitunnit");
}

// The heading is the project's long name. The text decides the grouping, not the object, so
// projects with the same long name fall under one heading, and groups without a project get none.
QString TVakriProjektinTunnitTuloste::RyhmittelyTeksti(TVakriBaseClass* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && r->Projekti() ? r->Projekti()->LongCaption() : QString();
}

TVakriKurssinTunnitTuloste::TVakriKurssinTunnitTuloste() {
  SetCaption(LocText(6574, QStringLiteral("Kurssien tunnit")));
  SetTunniste("kurssitunnit");
}

QString TVakriKurssinTunnitTuloste::RyhmittelyTeksti(TVakriBaseClass* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && r->Kurssi() ? r->Kurssi()->LongCaption() : QString();
}

// ---------------------------------------------------------------------------
// Reservations

namespace {
const bool VarausOletukset[11] = {true, true, true, false, false, true, true, false, true, true, true};
}

TVakriVarauksenTunnitTuloste::TVakriVarauksenTunnitTuloste() {
  SetCaption(LocText(3371, QStringLiteral("Varausten tunnit")));
  SetTunniste("varaustunnit");
}

void TVakriVarauksenTunnitTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTunnitTuloste::TallennaOptiot(Options);
  TallennaSarakkeet(this, Options, KymmenenLippua(170, VarausOletukset), FTulostettavat);
}

void TVakriVarauksenTunnitTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTunnitTuloste::LueOptiot(Options);
  FTulostettavat = LueSarakkeet(Options, KymmenenLippua(170, VarausOletukset), 14);
}

QString TVakriVarauksenTunnitTuloste::OlionOtsikko(TVakriBaseClass* Olio) { return Olio ? Olio->Caption() : QString(); }

// Differs from the basic layout: classes and size replace the two type columns, and there is no
// work amount, so the numbers after 9 are one lower. SarakkeenTeksti below follows this order.
void TVakriVarauksenTunnitTuloste::LuoSarakkeet() {
  FSarakkeet << LocText(7, QStringLiteral("Nimi")) << LocText(8, QStringLiteral("Opettaja"))
             << LocText(127, QStringLiteral("Opetustila")) << LocText(9977, QStringLiteral("Henkilö"))
             << LocText(10184, QStringLiteral("Muu resurssi")) << LocText(15, QStringLiteral("Luokat"))
             << LocText(61, QStringLiteral("Koko")) << LocText(2807, QStringLiteral("Tunniste"))
             << LocText(10268, QStringLiteral("Kesto")) << LocText(214, QStringLiteral("Tuntimäärä"))
             << LocText(32, QStringLiteral("Jakso")) << LocText(35, QStringLiteral("Pvm"))
             << LocText(2835, QStringLiteral("Päivä")) << LocText(2834, QStringLiteral("Kello"));
  FOpintoviikotSarake = 8;
  FTuntimaaraSarake = 9;
  // Marks the work amount as missing, which keeps column 10, here the period, out of the sums.
  FTyomaaraSarake = -1;
}

QString TVakriVarauksenTunnitTuloste::SarakkeenTeksti(int Sarake, const TTuntiTulostusPala* P) {
  switch (Sarake) {
    case 0: return P->Caption();
    case 1: return P->Resurssit(vakrityyppi::Opettaja, FTulostaKokoNimi);
    case 2: return P->Resurssit(vakrityyppi::Huone, false);
    case 3: return P->Resurssit(vakrityyppi::Henkilokunta, false);
    case 4: return P->Resurssit(vakrityyppi::MuuResurssi, false);
    case 5: return P->Resurssit(vakrityyppi::Luokka, false);
    case 6: return P->Oppilaita();
    case 7: return P->Laskutunniste();
    case 8: return P->Opintoviikot();
    case 9: return P->Tuntimaara();
    case 10: return P->Jakso();
    case 11: return P->Pvm();
    case 12: return P->Paiva();
    case 13: return P->Kello();
    default: return QString();
  }
}

// A reservation type has no list of its bars, so all bars of the school are gone through and those
// of exactly this type with at least one resource are kept. Virtual placements join as further
// candidates, each with minutes and a period of its own.
std::unique_ptr<TSafeTList> TVakriVarauksenTunnitTuloste::OlionTunnit(TVakriBaseClass* Olio) {
  auto l = std::make_unique<TSafeTList>();
  TVakriKoulu* koulu = Koulu();
  if (!koulu || !Olio) return l;
  std::vector<TTuntiTulostusPala*> palat;
  TSafeTList* bars = koulu->Palkit();
  for (int i = 0; i < bars->Count(); ++i) {
    auto* b = static_cast<TPalkki*>(bars->Items(i));
    if (b->SijoitusTyyppi(nullptr, false) != Olio || b->PalkinKaikkiResurssitCount() <= 0) continue;
    std::vector<TPalkki*> ehdokkaat{b};
    if (b->Tarjotin())
      if (TPalkki* paa = b->FirstPalkki(); paa && paa->TarjSijoitukset())
        for (int v = 0; v < paa->TarjSijoitukset()->Count(); ++v)
          if (auto* s = static_cast<TPalkki*>(paa->TarjSijoitukset()->Items(v)); s && s->IsVirtSijoitus())
            ehdokkaat.push_back(s);
    std::unique_ptr<TSafeTList> opet;
    for (TPalkki* c : ehdokkaat) {
      // When printing a date interval the dates decide, and the chosen arrangement does not limit
      // the bars.
      if (!TulostaAikavalilta() && TulostaVainValittuJjarj() && c->Jakso() && JaksoJarj() &&
          c->Jakso()->JaksoJarj() != JaksoJarj())
        continue;
      const int min = PalkinTyomaaraMinuutit(c);
      if (min <= 0) continue;
      // Fetched at most once per bar, and only after some candidate has minutes to print.
      if (!opet) opet = b->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
      if (FTulostaVainJosOpettaja && opet->Count() == 0) continue;
      TPalkki* sij = c->FirstPalkki();
      if (FTulostaOpeRivit && opet->Count() > 0) {
        for (int o = 0; o < opet->Count(); ++o)
          palat.push_back(UusiPala(koulu, FTulPaivat, b, sij, min, static_cast<TOpettaja*>(opet->Items(o)), &FTekstit));
      } else {
        palat.push_back(UusiPala(koulu, FTulPaivat, b, sij, min, nullptr, &FTekstit));
      }
    }
  }
  JarjestaPalat(palat, *l);
  return l;
}

// ---------------------------------------------------------------------------
// Working-time categories

namespace {

// The column numbers, in the order of LuoSarakkeet. The last three depend on Seuranta: with it
// they are the bound part, the unbound part and the school; without it number 14 is the school and
// the other two are not in use.
enum TTaLajiSarake { tsNimi, tsTila, tsHenkilo, tsMuu, tsLuokat, tsKT, tsST, tsTunniste, tsKesto, tsJakso, tsPvm,
                     tsPaiva, tsKello, tsTyomaara, tsSarake14, tsSarake15, tsSarake16 };

// The school column keeps place 205 in both layouts, as number 16 or 14, so its choice survives a
// switch between them. Columns 10 to 12 have no flag, and LueSarakkeet leaves them chosen.
std::vector<TSarakeLippu> TaLajiLiput(bool Seuranta) {
  std::vector<TSarakeLippu> v = {{1, 195, false}, {2, 196, false}, {3, 197, false}, {4, 198, true},
                                 {5, 199, true},  {6, 200, false}, {7, 201, false}, {8, 202, true},
                                 {9, 203, true},  {13, 204, true}};
  if (Seuranta) {
    v.push_back({14, 238, false});
    v.push_back({15, 239, false});
    v.push_back({16, 205, true});
  } else {
    v.push_back({14, 205, true});
  }
  return v;
}

}  // namespace

TVakriTALajinTunnitTuloste::TVakriTALajinTunnitTuloste() {
  SetCaption(LocText(10980, QStringLiteral("Työaikalajien tunnit")));
  SetTunniste("talajitunnit");
  SetTulosteTyyppi(ttVakriTALajiTunnit);
  SetTulostettavaTyyppi(vakrityyppi::TALaji);
  SetParentTunniste("tyosuunnitelma");
  FTyomaaratTuloste = true;
  FTulostaYhtSummat = false;
  // A category without lessons is printed too, so that OlionJalkeen can show its target and what
  // is missing from it.
  FTulostaTyhjat = true;
}

// Decides the meaning of the columns from 14 on. Captions, texts and stored flags each ask it
// separately, so the answer must not change between them.
bool TVakriTALajinTunnitTuloste::Seuranta() const { return Koulu() && Koulu()->IsTAMoodiSeurantaKaytossa(); }

void TVakriTALajinTunnitTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTunnitTuloste::TallennaOptiot(Options);
  TallennaSarakkeet(this, Options, TaLajiLiput(Seuranta()), FTulostettavat);
  TTulostusVakriSivu* s = VakriSivu();
  TCheckBox* c = s ? s->Chk(QStringLiteral("VakriYhteenveto_TALaji_Prosentit")) : nullptr;
  // Without the check box the current value is written, so that saving does not turn the choice
  // off.
  KirjoitaOptioLippu(Options, 240, c ? c->Checked() : FTulostaProsentit);
}

void TVakriTALajinTunnitTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTunnitTuloste::LueOptiot(Options);
  // 17 covers the wider layout; in the narrower one the last two entries are simply not used.
  FTulostettavat = LueSarakkeet(Options, TaLajiLiput(Seuranta()), 17);
  FTulostettavat[0] = true;
  if (TTulostusVakriSivu* s = VakriSivu())
    if (TCheckBox* c = s->Chk(QStringLiteral("VakriYhteenveto_TALaji_Prosentit")))
      c->SetChecked(LueOptioLippu(Options, 240, false));
}

void TVakriTALajinTunnitTuloste::LueValintaLomake() {
  TVakriCustomTunnitTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  TCheckBox* c = s ? s->Chk(QStringLiteral("VakriYhteenveto_TALaji_Prosentit")) : nullptr;
  // A hidden box counts as off even when it is checked.
  FTulostaProsentit = c && c->Visible() && c->Checked();
}

QString TVakriTALajinTunnitTuloste::OlionOtsikko(TVakriBaseClass* Olio) { return Olio ? Olio->LongCaption() : QString(); }

void TVakriTALajinTunnitTuloste::LuoSarakkeet() {
  const bool seuranta = Seuranta();
  FSarakkeet << LocText(7, QStringLiteral("Nimi")) << LocText(127, QStringLiteral("Opetustila"))
             << LocText(9977, QStringLiteral("Henkilö")) << LocText(10184, QStringLiteral("Muu resurssi"))
             << LocText(15, QStringLiteral("Luokat")) << LocText(93, QStringLiteral("Kurssityyppi"))
             << LocText(138, QStringLiteral("Sijoitustyyppi")) << LocText(2807, QStringLiteral("Tunniste"))
             << LocText(10268, QStringLiteral("Kesto")) << LocText(32, QStringLiteral("Jakso"))
             << LocText(35, QStringLiteral("Pvm")) << LocText(2835, QStringLiteral("Päivä"))
             << LocText(2834, QStringLiteral("Kello")) << LocText(9488, QStringLiteral("Työmäärä"));
  if (seuranta)
    FSarakkeet << LocText(11551, QStringLiteral("Sidottu")) << LocText(11552, QStringLiteral("Sitomaton"))
               << LocText(11037, QStringLiteral("Koulu"));
  else
    FSarakkeet << LocText(11037, QStringLiteral("Koulu"));
  FOpintoviikotSarake = tsKesto;
  FTuntimaaraSarake = -1;
  FTyomaaraSarake = tsTyomaara;
  // Number 14 is a sum column only when the parts are followed; otherwise it holds the name of the
  // school and must not be summed.
  FSidottuSarake = seuranta ? tsSarake14 : -1;
  FSitomatonSarake = seuranta ? tsSarake15 : -1;
}

QString TVakriTALajinTunnitTuloste::SarakkeenTeksti(int Sarake, const TTuntiTulostusPala* P) {
  const bool seuranta = Seuranta();
  switch (Sarake) {
    case tsNimi: return P->Caption();
    case tsTila: return P->Resurssit(vakrityyppi::Huone, false);
    case tsHenkilo: return P->Resurssit(vakrityyppi::Henkilokunta, false);
    case tsMuu: return P->Resurssit(vakrityyppi::MuuResurssi, false);
    case tsLuokat: return P->Resurssit(vakrityyppi::Luokka, false);
    case tsKT: return P->KurssiTyyppi();
    case tsST: return P->SijoitusTyyppi();
    case tsTunniste: return P->Laskutunniste();
    case tsKesto: return P->Opintoviikot();
    case tsJakso: return P->Jakso();
    case tsPvm: return P->Pvm();
    case tsPaiva: return P->Paiva();
    case tsKello: return P->Kello();
    case tsTyomaara: return P->Tyomaara();
    case tsSarake14: return seuranta ? P->Sidottu() : P->KoulunNimi();
    case tsSarake15: return seuranta ? P->Sitomaton() : QString();
    case tsSarake16: return seuranta ? P->KoulunNimi() : QString();
    default: return QString();
  }
}

// Collects the bars of the teacher who owns the category, first from the printing school and then
// from other schools that share the teacher, and keeps those whose category for the teacher has
// the same name.
std::unique_ptr<TSafeTList> TVakriTALajinTunnitTuloste::OlionTunnit(TVakriBaseClass* Olio) {
  auto l = std::make_unique<TSafeTList>();
  auto* laji = dynamic_cast<TTALaji*>(Olio);
  TVakriKoulu* koulu = Koulu();
  TOpettaja* ope = laji ? laji->Opettaja() : nullptr;
  if (!koulu || !ope) return l;
  TSafeTList palkit;
  koulu->GetRyhmiteltavat(ope, &FJaksot, &palkit, true, true, true, true, true, TRyhmaHakuParams{}, 0);
  if (TVakriKoulutManagerClient* talk = VakriTalk()) {
    TToistenKoulujenResurssit toiset;
    talk->FindResurssinKoulut(ope, toiset, FTulPaivat);
    for (const auto& t : toiset)
      if (t && t->Koulu && t->Koulu != koulu && t->Resurssit)
        t->Koulu->GetRyhmiteltavat(t->Resurssit.get(), &FJaksot, &palkit, true, true, true, true, true,
                                   TRyhmaHakuParams{}, 0);
  }
  const QString nimi = laji->Nimi();
  std::vector<TTuntiTulostusPala*> palat;
  for (int i = 0; i < palkit.Count(); ++i) {
    auto* b = static_cast<TPalkki*>(palkit.Items(i));
    TVakriKoulu* bk = b->Koulu();
    // A bar of another school knows the teacher under that school's own object, which is looked up
    // by identifier. Bars with no match are left out.
    TResurssi* r = !bk || bk == koulu ? ope : bk->FindResurssi(ope->Tunnistus(), vakrityyppi::Opettaja);
    if (!r) continue;
    TPalkki* n = b->ResurssinPalkki(r, 0);
    // Bars counted as reductions are skipped; OlionJalkeen takes the reductions off the target
    // instead, so listing them would count them twice.
    if (!n || !MurtoIsPositive(b->Vvt()) || n->LasketaanHuojennuksiin(r)) continue;
    if (n->TALaji(r, true) != nimi) continue;
    if (!TulostaAikavalilta() && TulostaVainValittuJjarj() && b->Jakso() && JaksoJarj() &&
        b->Jakso()->JaksoJarj() != JaksoJarj())
      continue;
    const int min = PalkinTyomaaraMinuutit(b);
    if (min <= 0) continue;
    // Emo is the teacher's own bar in the chain, so types, tags and work amounts are the
    // teacher's, while the time comes from the chain head.
    auto* p = UusiPala(koulu, FTulPaivat, n, b->FirstPalkki(), min, dynamic_cast<TOpettaja*>(r), &FTekstit);
    // The bar may have minutes and still give this teacher no work. The piece has not reached the
    // list yet, so it is deleted here.
    if (p->TyoMinuutit(0) <= 0) {
      delete p;
      continue;
    }
    palat.push_back(p);
  }
  JarjestaPalat(palat, *l);
  return l;
}

// Writes the target and the shortfall or excess under the sum row, in the columns of the work
// amount and its printed parts, and leaves Rivi below them.
void TVakriTALajinTunnitTuloste::OlionJalkeen(int& Rivi, TVakriBaseClass* Olio) {
  auto* laji = dynamic_cast<TTALaji*>(Olio);
  TTulostusGrid* g = MainGrid();
  if (!laji || !g) return;
  // The target covers the year: only a print of the whole year compares.
  if (JaksojenOsuus(&FJaksot) >= 1 && Tulostetaan(FTyomaaraSarake)) {
    std::vector<int> sarakkeet;
    for (int i = 0; i < FSarakkeet.size(); ++i)
      if (Tulostetaan(i)) sarakkeet.push_back(i);
    // Turns a column number into its grid position, built the same way as in TulostaRunko so that
    // the figures stand under their sums; -1 when the column is not printed.
    auto gridSarake = [&](int Sarake) {
      for (size_t i = 0; i < sarakkeet.size(); ++i)
        if (sarakkeet[i] == Sarake) return static_cast<int>(i);
      return -1;
    };
    const int tyo = gridSarake(FTyomaaraSarake);
    // The captions go in the column to the left of the work amount.
    const int L = tyo - 1;
    // The field is tested first, because Tulostetaan must not be given -1.
    const int sid = FSidottuSarake >= 0 && Tulostetaan(FSidottuSarake) ? gridSarake(FSidottuSarake) : -1;
    const int sit = FSitomatonSarake >= 0 && Tulostetaan(FSitomatonSarake) ? gridSarake(FSitomatonSarake) : -1;
    TTuntimaarat* tm = laji->Tuntimaara();
    if (laji->IsTavoiteTunteja() && tm && L >= 0) {
      const bool pros = FTulostaProsentit;
      const bool osat = sid >= 0 || sit >= 0;
      auto oikea = [](TTulostusCell* c) {
        c->SetHorizAlign(haRight);
        return c;
      };
      // The captions step over the same rows as the figures below. With percentages and parts the
      // rows are: share done, target, share of the whole target, difference, difference in per
      // cent; the captions then fall on the second and fourth. A row added in one place must be
      // added in the other.
      int r = Rivi;
      if (pros) ++r;
      oikea(g->CreateCell(r++, L, 0))->SetText(LocText(8369, QStringLiteral("Tavoite")));
      if (pros && osat) ++r;
      oikea(g->CreateCell(r++, L, 0))->SetText(LocText(2848, QStringLiteral("Vaje/ylitys")));
      struct TMitta {
        // T is the target, D the work done and B the whole target that a part is compared with. B
        // is 0 for the total itself, which has no such share to show.
        int Sarake;
        double T, D, B;
      };
      std::vector<TMitta> mitat;
      // Reductions lower the target: 1000 minutes with reductions of 100 leave 900. With 810 done,
      // the share is 90 per cent and the difference -90 minutes, or -10 per cent, in red.
      const double t0 = tm->Tavoite()->Yhteensa() - tm->HuojennusYhteensa()->Yhteensa();
      mitat.push_back({tyo, t0, static_cast<double>(tm->ToteutunutYhteensa()->Yhteensa()), 0});
      if (Seuranta()) {
        if (sid >= 0)
          mitat.push_back({sid, static_cast<double>(tm->Tavoite()->Sidottu() - tm->HuojennusYhteensa()->Sidottu()),
                           static_cast<double>(tm->ToteutunutYhteensa()->Sidottu()), t0});
        if (sit >= 0)
          mitat.push_back({sit,
                           static_cast<double>(tm->Tavoite()->Sitomaton() - tm->HuojennusYhteensa()->Sitomaton()),
                           static_cast<double>(tm->ToteutunutYhteensa()->Sitomaton()), t0});
      }
      // A target of zero or less gives 0 per cent instead of a division by zero.
      auto osuus = [](double A, double B) { return B > 0 ? A / B * 100 : 0; };
      int loppu = Rivi;
      for (const TMitta& m : mitat) {
        int y = Rivi;
        if (pros) ProsenttiSolu(y++, m.Sarake, osuus(m.D, m.T));
        oikea(g->CreateCell(y++, m.Sarake, 0))->SetText(MinuutitToStr(m.T, true));
        if (pros && osat) {
          // A part's share of the whole target: 450 of 900 gives 50. The row is stepped over even
          // when the total leaves it empty, so the differences of all columns stay on one line.
          if (m.B > 0) ProsenttiSolu(y, m.Sarake, m.T > 0 ? m.T / m.B * 100 : 0);
          ++y;
        }
        TTulostusCell* ero = oikea(g->CreateCell(y++, m.Sarake, 0));
        ero->SetText(MinuutitToStr(m.D - m.T, true));
        if (m.D - m.T < 0) ero->Font()->SetColor(TunnitPunainen);
        if (pros) ProsenttiSolu(y, m.Sarake, osuus(m.D - m.T, m.T));
        loppu = y;
      }
      // All measures use the same number of rows, so the last one's end holds for the others too.
      Rivi = loppu + 1;
    }
  }
  LisaaRivi(Rivi, 200);
}

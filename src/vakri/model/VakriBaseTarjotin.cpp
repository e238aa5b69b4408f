// Course trays: captions, bars and grids of a tray, class filters,
// enrolment times and the checks of a student's choice.
#include <cmath>

#include "Utils/Locale.h"
#include "vakri/model/VakriBase.h"

// ===========================================================================
// Course trays
// ===========================================================================

namespace {

// As CustomHaku this value means "use the tray's own filters". Any other text, an empty one too,
// replaces them, and as an empty filter matches every class, passing an empty CustomHaku by
// mistake opens the tray to all.
const QString& VakriTarjotinOmatSuodattimet() {
  static const QString s = QStringLiteral("#NONE#");
  return s;
}

// An empty filter matches every class; else one of its items must match.
bool VakriTarjotinSuodatinOsuu(const QString& Suodatin, const QString& Lk) {
  if (Suodatin.isEmpty()) return true;
  // The items are trimmed before the match, so the blank after the comma in "7A, 7B" does no harm.
  // The quotes let an item hold a comma.
  const auto osat = SplitQuoted(Suodatin, false, QLatin1Char(','), QLatin1Char('"'), false);
  for (int i = 0; i < osat->Count(); ++i)
    if (WildcardMatch(Lk, osat->Strings(i).trimmed())) return true;
  return false;
}

// The dot and colon are quoted so that they come out as written, and the comparison with "00:00"
// depends on that. The time is added when it is not midnight: 5 March 2024 at 00:00 gives
// "05.03.2024", at 14:30 "05.03.2024 ERR_KLO 14:30".
QString VakriTarjotinPvmTeksti(TDateTime Hetki) {
  QString t = FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), Hetki);
  const QString klo = FormatDateTime(QStringLiteral("hh\":\"nn"), Hetki);
  if (klo != QStringLiteral("00:00")) t += QStringLiteral(" ERR_KLO ") + klo;
  return t;
}

}  // namespace

QString TTarjotin::Caption() const { return FNimi; }

QString TTarjotin::LongCaption() const {
  if (!FJakso || !FJakso->JaksoJarj()) return FNimi;
  const TJaksoJarj* jj = FJakso->JaksoJarj();
  // The years come from the first and last day of the period's schedule. One running from August
  // 2023 to May 2024 gives "2023-2024, name", one inside 2024 gives "2024, name". A single year of
  // 2000 or earlier is taken as not set and leaves the bare name.
  const int y1 = YearOf(jj->Alkaa());
  const int y2 = YearOf(jj->Loppuu());
  if (y1 != y2) return Format(QStringLiteral("%d-%d, %s"), {y1, y2, FNimi});
  if (y1 > 2000) return Format(QStringLiteral("%d, %s"), {y1, FNimi});
  return FNimi;
}

// Call this after a change that affects the order, so that the tray moves to its right place in
// the school's list.
void TTarjotin::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->Tarjottimet(), this);
}

QString TTarjotin::JaksoCaption() const {
  const QString j = FJakso ? FJakso->Caption() : LocText(203, QStringLiteral("Jaksottamattomat"));
  return Format(QStringLiteral("%s: %s"), {j, Caption()});
}

// Without a school the list is empty but never null, so the loops below read its Count() without a
// check.
std::unique_ptr<TSafeTList> TTarjotin::GetTarjotinPalkit() const {
  if (!FKoulu) return std::make_unique<TSafeTList>();
  return FKoulu->GetTarjotinPalkit(this, MurtoEmpty());
}

// The answer comes from the tray of the first tray bar the given bar leads to, so a bar further
// down a chain or a placement can be asked about too.
bool TTarjotin::PalkkiExists(TPalkki* Palkki) const {
  if (!Palkki) return false;
  TPalkki* t = Palkki->FirstTarjotinPalkinPalkki();
  return t && t->Tarjotin() == this;
}

// Takes the first grid met, in the order of the tray's bars and then of their placements. The
// school's default grid is used when no placement has one, and the result is null when there is no
// school either.
TSijGrid* TTarjotin::Grid() const {
  const auto palkit = GetTarjotinPalkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    const TSafeTList* sij = VakriOlioAs<TPalkki>(palkit.get(), i)->TarjSijoitukset();
    if (!sij) continue;
    for (int j = 0; j < sij->Count(); ++j)
      if (TSijGrid* g = VakriOlioAs<TPalkki>(sij, j)->Grid()) return g;
  }
  return FKoulu ? FKoulu->DefaultGrid() : nullptr;
}

std::unique_ptr<TSafeTList> TTarjotin::Grids() const {
  auto tulos = std::make_unique<TSafeTList>();
  const auto palkit = GetTarjotinPalkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    const TSafeTList* sij = VakriOlioAs<TPalkki>(palkit.get(), i)->TarjSijoitukset();
    if (!sij) continue;
    for (int j = 0; j < sij->Count(); ++j) {
      TSijGrid* g = VakriOlioAs<TPalkki>(sij, j)->Grid();
      // Several placements usually share a grid, so each is added once. Unlike Grid() there is no
      // fall-back to the default grid: a tray without placements gives an empty list.
      if (g && tulos->IndexOf(VakriItem(g)) < 0) tulos->Add(VakriItem(g));
    }
  }
  return tulos;
}

bool TTarjotin::SallittuLuokalle(const QString& Lk, TVakriUserContext Context, const QString& CustomHaku) const {
  if (Lk.isEmpty()) return true;
  if (CustomHaku != VakriTarjotinOmatSuodattimet()) return VakriTarjotinSuodatinOsuu(CustomHaku, Lk);
  // The emptiness test is needed because an empty filter matches every class: without it a tray
  // with no read-only filter would refuse all students. With FLuokkaHaku "7A,7B" and
  // FLuokkaHakuVainLuku "7B", a student of 7B is refused here, while other contexts go on to
  // FLuokkaHaku and are allowed.
  if (Context == thHoploOpp && !FLuokkaHakuVainLuku.isEmpty() &&
      VakriTarjotinSuodatinOsuu(FLuokkaHakuVainLuku, Lk))
    return false;
  return VakriTarjotinSuodatinOsuu(FLuokkaHaku, Lk);
}

// Seeing is wider than choosing. Asking with thVakriUser passes by the refusal of read-only
// classes, and a class named just in FLuokkaHakuVainLuku is let through by the second test. A
// custom filter decides alone, so the read-only filter is then not consulted.
bool TTarjotin::NakyyLuokalle(const QString& Lk, const QString& CustomHaku) const {
  if (SallittuLuokalle(Lk, thVakriUser, CustomHaku)) return true;
  return CustomHaku == VakriTarjotinOmatSuodattimet() && !FLuokkaHakuVainLuku.isEmpty() &&
         VakriTarjotinSuodatinOsuu(FLuokkaHakuVainLuku, Lk);
}

TDateTime TTarjotin::IlmoittautuminenAlkaa(bool Ulkopuolinen) const {
  return Ulkopuolinen ? FIlmAlkaaMuut : FIlmAlkaa;
}

TDateTime TTarjotin::IlmoittautuminenLoppuu(bool Ulkopuolinen) const {
  return Ulkopuolinen ? FIlmLoppuuMuut : FIlmLoppuu;
}

// An empty result means that enrolment is open; otherwise the text holds a code and the date that
// stands in the way. The start is inclusive and a start of zero never blocks.
QString TTarjotin::IlmoittautuminenSallittu(TDateTime NowDate, bool Ulkopuolinen) const {
  const TDateTime alkaa = IlmoittautuminenAlkaa(Ulkopuolinen);
  const TDateTime loppuu = IlmoittautuminenLoppuu(Ulkopuolinen);
  if (alkaa > NowDate) return QStringLiteral("ERR2 ") + VakriTarjotinPvmTeksti(alkaa);
  bool auki;
  // Zero or less means no end. An end without a clock time, such as 10 May, keeps enrolment open
  // through that day, while 10 May 15:00 closes it at exactly 15:00.
  if (loppuu <= 0)
    auki = true;
  else if (loppuu == std::trunc(loppuu))
    auki = loppuu >= std::trunc(NowDate);  // the whole end day is included
  else
    auki = loppuu > NowDate;
  if (auki) return QString();
  return QStringLiteral("ERR3 ") + VakriTarjotinPvmTeksti(loppuu);
}

// The checks run in a fixed order and the first that fails gives the text; an empty text means the
// change may be made. A null student is treated as one of the school's own.
QString TTarjotin::CheckMuutosSallittuHoplossa(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta,
                                                bool TekijaOppilas, TVakriTarjotinTarkistukset Tarkistukset) {
  const bool ulkopuolinen = Oppilas && Oppilas->IsUlkopuolinen();
  // This flag overrides the others: visibility, locks, times and overlaps are skipped, and the
  // tray's name is added to the error, since the caller is asking about some other tray.
  if (Tarkistukset & ttTarkistaVainTarjotinRajaukset)
    return TarkistaRajaukset(Ryhma, Oppilas, Valinta, TekijaOppilas, true);
  if ((!ulkopuolinen && !FNakyyHoplossa) || (ulkopuolinen && !FNakyyHoplossaMuut)) return QStringLiteral("ERR1");
  if (Ryhma && (Ryhma->Lukittu() || (ulkopuolinen && Ryhma->LukittuMuutKoulut()))) return QStringLiteral("ERR7");
  // This lock stops the students themselves; the same change made by someone else passes.
  if (TekijaOppilas && Ryhma && Ryhma->LukittuOppilailta()) return QStringLiteral("ERR10");
  if (Tarkistukset & ttTarkistaTarjotinIlmoittautumisAjat) {
    const QString r = IlmoittautuminenSallittu(GetNow(), ulkopuolinen);
    if (!r.isEmpty()) return r;
  }
  if (Tarkistukset & ttTarkistaRyhmaJaTarjotinRajaukset) {
    const QString r = TarkistaRajaukset(Ryhma, Oppilas, Valinta, TekijaOppilas, false);
    if (!r.isEmpty()) return r;
  }
  if (Tarkistukset & ttTarkistaSijoitusPaalleekaisyydet) return TarkistaPaallekkaisyydet(Ryhma, Oppilas, Valinta);
  return QString();
}

QString TTarjotin::TarkistaRajaukset(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta,
                                     bool TekijaOppilas, bool ToinenTarjotin) const {
  // Removing a choice can't break a limit, so it is let through before any counting.
  if (FOpintojaksoTarjotin || !Oppilas || Valinta == vaDelValinta) return QString();
  QString tulos;
  if (TekijaOppilas && !SalliKurssiTuplaValinta() && Ryhma && Ryhma->Kurssi() &&
      Ryhma->Kurssi()->OppilaanRyhma(Oppilas)) {
    tulos = QStringLiteral("ERR8");
  } else {
    int valintoja = 0;
    int tuplia = 0;
    TMurtoLuku summa = MurtoZero();
    bool tuplaVirhe = false;
    const auto palkit = GetTarjotinPalkit();
    for (int i = 0; i < palkit->Count() && !tuplaVirhe; ++i) {
      TPalkki* h = VakriOlioAs<TPalkki>(palkit.get(), i);
      // The hours are read from the head of the chain and used for each of its bars that counts.
      const TMurtoLuku v = h->TarjotinVvt(false);
      int ketjunValinnat = 0;
      bool kohde = false;
      for (TPalkki* p = h; p; p = p->KetjuNext) {
        TRyhma* g = p->Ryhma();
        if (!g) continue;
        if (g->OppilasExists(Oppilas)) {
          summa = MurtoAdd(summa, v);
          ++ketjunValinnat;
        }
        // The group being chosen is added to the hours but not to the number of choices. That is
        // why the limits below compare differently: with two choices of one hour each and a third
        // one wanted, valintoja is 2 and summa is 3.
        if (g == Ryhma) {
          summa = MurtoAdd(summa, v);
          kohde = true;
        }
      }
      valintoja += ketjunValinnat;
      // Bars of one chain are alternatives at the same place, so this holds how many of them the
      // student already has beside the wanted one. With FMaxTuplia zero a single one ends the walk
      // with ERR5.
      if (kohde) tuplia = ketjunValinnat;
      if (tuplia > 0 && FMaxTuplia == 0) {
        tulos = QStringLiteral("ERR5");
        tuplaVirhe = true;
      }
    }
    if (!tuplaVirhe) {
      const bool ulkopuolinen = Oppilas->IsUlkopuolinen();
      const int32_t maxLkm = ulkopuolinen ? MaxValintojaMuut() : MaxValintoja();
      const TMurtoLuku maxVvt = ulkopuolinen ? MaxValintojaVvtMuut() : MaxValintojaVvt();
      // A limit of zero or less is no limit. These tests overwrite each other, so a full group
      // (ERR6) hides too many hours (ERR9), which hides too many choices (ERR4); reordering them
      // changes what the user sees.
      if (maxLkm > 0 && valintoja >= maxLkm) tulos = QStringLiteral("ERR4");
      if (MurtoIsPositive(maxVvt) && MurtoGreater(summa, maxVvt))
        tulos = QStringLiteral("ERR9 ") + MurtoToFloatText(maxVvt, 2);
      if (Ryhma && Ryhma->MaxOppLkm() > 0 && Ryhma->OppCount(false) >= Ryhma->MaxOppLkm())
        tulos = QStringLiteral("ERR6");
    }
  }
  if (ToinenTarjotin && !tulos.isEmpty()) tulos += Format(QStringLiteral(" OTHER_TRAY_NAME %s"), {Caption()});
  return tulos;
}

QString TTarjotin::TarkistaPaallekkaisyydet(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta) {
  if (!Oppilas || Valinta == vaDelValinta || !Ryhma || !FKoulu) return QString();
  TSafeStringList tekstit;
  bool varattu = false;
  // The overlap texts of all the calls gather in tekstit, so the checks go on after the first
  // clash and the message can list them together.
  auto tarkista = [&](TPalkki* Sij, TPalkki* Ohitettava) {
    if (FKoulu->CheckPaallekkaisyys(Oppilas, Sij->Paivat, Sij->Paiva(), Sij->SijoitusAlkaa(), Sij->Minuutteja(),
                                    EiPaallekkaisyyksia, Ohitettava, &tekstit, false))
      varattu = true;
  };
  for (int i = 0; i < Ryhma->Palkit()->Count(); ++i) {
    TPalkki* h = VakriOlioAs<TPalkki>(Ryhma->Palkit(), i)->FirstPalkki();
    // A bar that is itself a placement is checked as such. A tray bar has no time of its own, so
    // its placements are checked instead, with the tray bar as the one to pass over.
    if (h->IsSijoitus()) {
      tarkista(h, h);
    } else if (const TSafeTList* sij = h->TarjSijoitukset()) {
      for (int j = 0; j < sij->Count(); ++j) {
        TPalkki* s = VakriOlioAs<TPalkki>(sij, j);
        if (s->IsVirtSijoitus()) tarkista(s, h);
      }
    }
  }
  if (!varattu) return QString();
  QString tulos = QStringLiteral("ERR11");
  for (int i = 0; i < tekstit.Count(); ++i) tulos += QStringLiteral("\r\n") + tekstit.Strings(i);
  return tulos;
}

// Calendar events from placed lesson bars: one weekly event per bar of a
// chain and per target, the weeks the bar does not meet left out.
#include <cmath>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/ICalExport.h"

namespace {

// These are two characters, a backslash and an n, not a real newline. EscapeICalText keeps a
// backslash that starts such a pair, so the break reaches the calendar text as written.
const QString RivinvaihtoTeksti = QStringLiteral("\\n");

// The range test relies on the type codes from Opettaja to Henkilokunta being contiguous; a code
// placed between them counts as a resource here.
bool IsResurssiTyyppi(uint8_t t) { return t >= vakrityyppi::Opettaja && t <= vakrityyppi::Henkilokunta; }

// The school's lists of the first bar's school: a class of another school
// gives nothing, a person or room is looked up by identifier.
TVakriBaseClass* KohdeKoulussa(TVakriBaseClass* Kohde, TVakriKoulu* Koulu) {
  // A null target, a null school and a target already in that school pass through unchanged, so a
  // null result for a real target means it has no counterpart.
  if (!Kohde || !Koulu || Kohde->Koulu() == Koulu) return Kohde;
  if (Kohde->Tyyppi() == vakrityyppi::Luokka) return nullptr;
  const auto* res = dynamic_cast<const TCustomResurssi*>(Kohde);
  return res ? Koulu->FindResurssi(res->Tunnistus(), 0) : nullptr;
}

}  // namespace

// The result becomes part of the UID and of the Resources list, so a change here changes both. In
// RUZE mode a teacher goes by identifier, unless that is a 32-digit hex string or starts with '#';
// then the abbreviation is used.
QString TCalendarExporter::ResourceIdentity(TVakriBaseClass* X) const {
  if (!X) return {};
  const auto* res = dynamic_cast<const TCustomResurssi*>(X);
  if (res && X->Tyyppi() == vakrityyppi::Opettaja && FASIO) {
    const QString& t = res->Tunnistus();
    return IsHex32(t) || t.startsWith(QLatin1Char('#')) ? res->Lyhenne() : t;
  }
  if (res && IsResurssiTyyppi(X->Tyyppi())) return res->Lyhenne();
  return X->LyhCaption();
}

// The target is part of the identifier because one bar can give an event for each of several
// targets. A chain member other than B adds its own index: if OlioIdxStr gives 12 for B and 15 for
// M, the last part is "12+15", and for B itself just "12".
QString TCalendarExporter::MakeUID(TPalkki* M, TPalkki* B, TVakriBaseClass* X) const {
  TVakriKoulu* koulu = M->Koulu();
  // Identifiers of schools whose year starts from August 2025 on come from
  // the newer host, so that a school's old calendars keep their events.
  const bool uusi = koulu && koulu->EkaPaiva() >= EncodeDate(2025, 8, 1);
  const QString host = uusi ? QStringLiteral("vakri.orvex.fi") : QStringLiteral("vakri.drevmalonik.fi");
  QString idx = OlioIdxStr(B);
  if (M != B) idx += QLatin1Char('+') + OlioIdxStr(M);
  return Format("%s/%s/%s/%s", {host, koulu ? koulu->Kuvaus() : QString(), ResourceIdentity(X), idx});
}

// F is the head of the chain and B the bar whose dates are used. Every member of the chain gets
// the same first and last day; the times can differ by member.
void TCalendarExporter::CollectPlacementEvents(const TSafeTList* Sijoitukset, TVakriBaseClass* ResurssiTaiLuokka,
                                               int32_t StartDate, int32_t EndDate) {
  if (!Sijoitukset) return;
  TVakriBaseClass* T = ResurssiTaiLuokka;
  for (int i = 0; i < Sijoitukset->Count(); ++i) {
    auto* palkki = static_cast<TPalkki*>(VakriOlio(Sijoitukset->Items(i)));
    if (!palkki) continue;
    TPalkki* F = palkki->IsVirtSijoitus() ? palkki->VirtualLink : palkki->FirstPalkki();
    if (!F) continue;
    TPalkki* B = F->Paivat.empty() ? palkki : F;
    if (B->Paivat.empty()) continue;  // only placed bars have dates
    int32_t firstDay = B->Paivat.front();
    int32_t lastDay = B->Paivat.back();
    // The limits work as a pair: if either is zero or negative, all dates of the bar count. With
    // dates 100, 107 and 114 and limits 105 to 120, firstDay becomes 107 and lastDay 114. A bar
    // with no date inside the limits is skipped.
    if (StartDate > 0 && EndDate > 0) {
      firstDay = lastDay = -1;
      for (int32_t d : B->Paivat) {
        if (d < StartDate || d > EndDate) continue;
        if (firstDay < 0) firstDay = d;
        lastDay = d;
      }
      if (firstDay < 0) continue;
    }
    if (ResurssiTaiLuokka) {
      // The search starts from the counterpart found for the previous bar, so consecutive bars of
      // one school need no new lookup. After a miss T is null and must go back to the requested
      // target, or the following bars would have nothing to look up.
      T = KohdeKoulussa(T, F->Koulu());
      if (!T) {
        T = ResurssiTaiLuokka;
        continue;
      }
    }
    const bool virtuaali = B->IsVirtSijoitus();
    for (TPalkki* M = F; M; M = M->KetjuNext) {
      // The members of a virtual placement all take their times from B; otherwise each member has
      // its own.
      const TPalkki* ajat = virtuaali ? B : M;
      AddMemberEvents(M, B, ResurssiTaiLuokka ? T : nullptr, firstDay, lastDay, ajat->SijoitusAlkaa(),
                      ajat->SijoitusLoppuu(), ajat->SijoitusMinuutteja());
    }
  }
}

// Chooses the targets that get an event from one chain member: in RUZE mode its classes, without a
// target its classes, teachers and rooms, and with a target that one alone, if the member includes
// it.
void TCalendarExporter::AddMemberEvents(TPalkki* M, TPalkki* B, TVakriBaseClass* T, int32_t FirstDay,
                                        int32_t LastDay, int Alku, int Loppu, int Minuutit) {
  // Mode 0 lets every target through, mode 1 none, and other values keep the event from students
  // alone. A null target or a bar without a period is not filtered.
  auto hoploSallii = [this, B](TVakriBaseClass* X) {
    if (!FHoploMode || !X || !B->Jakso()) return true;
    const uint8_t moodi = B->Jakso()->PiilotaHoplossaMode();
    return X->Tyyppi() == vakrityyppi::Oppilas ? moodi == 0 : moodi != 1;
  };
  auto tee = [&](TVakriBaseClass* X) {
    if (hoploSallii(X)) AddEvent(M, B, X, FirstDay, LastDay, Alku, Loppu, Minuutit);
  };

  if (FASIO) {
    const std::unique_ptr<TSafeTList> luokat = M->LkList(true);
    if (luokat && luokat->Count() > 0) {
      for (int i = 0; i < luokat->Count(); ++i) tee(VakriOlio(luokat->Items(i)));
    } else if (const TSafeTList* omat = M->MuutResurssit()) {
      // A member without classes still gives one event with no target if it has a resource. The
      // break keeps it to one, however many resources there are.
      for (int i = 0; i < omat->Count(); ++i) {
        if (IsResurssiTyyppi(VakriOlio(omat->Items(i))->Tyyppi())) {
          tee(nullptr);
          break;
        }
      }
    }
    return;
  }
  if (!T) {
    const std::unique_ptr<TSafeTList> luokat = M->LkList(true);
    if (luokat)
      for (int i = 0; i < luokat->Count(); ++i) tee(VakriOlio(luokat->Items(i)));
    if (const TSafeTList* omat = M->MuutResurssit()) {
      for (int i = 0; i < omat->Count(); ++i) {
        TVakriBaseClass* r = VakriOlio(omat->Items(i));
        if (r->Tyyppi() == vakrityyppi::Opettaja || r->Tyyppi() == vakrityyppi::Huone) tee(r);
      }
    }
    return;
  }
  bool mukana = false;
  if (T->Tyyppi() == vakrityyppi::Oppilas)
    mukana = M->OppilasExists(T, false, thVakriUser, true);
  else if (T->Tyyppi() == vakrityyppi::Luokka)
    mukana = M->RyhmaExists(static_cast<TRyhma*>(T), TRyhmaHakuParams(), thVakriUser);
  else
    mukana = M->ResurssiExists(T, false, thVakriUser);
  if (mukana) tee(T);
}

void TCalendarExporter::AddEvent(TPalkki* M, TPalkki* B, TVakriBaseClass* X, int32_t FirstDay, int32_t LastDay,
                                 int Alku, int Loppu, int Minuutit) {
  auto* e = new TCalendarExportEvent();
  try {
    const QString erotin = QStringLiteral("/");
    const QString luokat = M->LkCaption(true, erotin);
    const QString opettajat = M->ResCaption(vakrityyppi::Opettaja, M->Ryhma(), erotin);
    const QString huoneet = M->ResCaption(vakrityyppi::Huone, M->Ryhma(), erotin);

    QString kommentti = M->Lisatietoja();
    kommentti.replace(QStringLiteral("\r\n"), RivinvaihtoTeksti);
    QStringList osat;
    for (const QString& s : {huoneet, opettajat, luokat})
      if (!s.isEmpty()) osat << s;
    // Rooms, teachers and classes get a line each, and the comment follows after an empty line.
    // Empty parts leave no blank lines.
    QString kuvaus = osat.join(RivinvaihtoTeksti);
    if (!kommentti.isEmpty()) {
      if (!kuvaus.isEmpty()) kuvaus += RivinvaihtoTeksti + RivinvaihtoTeksti;
      kuvaus += kommentti;
    }

    QString otsikko;
    TRyhma* G = M->Ryhma();
    if (FASIO && G) {
      if (TKurssi* k = G->Kurssi()) otsikko = k->Lyhenne() + QLatin1Char(' ') + k->Nimi();
      // The project is assigned after the course, so its title wins when the group has both.
      if (TProjekti* p = G->Projekti()) otsikko = p->Lyhenne() + QLatin1Char(' ') + p->Nimi();
      if (!G->RyhmaTunnus().isEmpty()) otsikko += QLatin1Char('.') + G->RyhmaTunnus();
      if (!M->Tunnus().isEmpty()) otsikko += QLatin1Char(' ') + M->Tunnus();
    } else {
      otsikko = M->SingleCaption();
    }
    auto lisaa = [&otsikko](const QString& s) {
      if (!s.isEmpty()) otsikko += QStringLiteral(" (") + s + QLatin1Char(')');
    };
    // The title adds in parentheses what the target does not already tell: a teacher's event shows
    // rooms and classes, a class's event teachers and rooms.
    if (X) {
      if (X->Tyyppi() != vakrityyppi::Opettaja) lisaa(M->SingleResLyhCaption(vakrityyppi::Opettaja, erotin));
      if (X->Tyyppi() != vakrityyppi::Huone) lisaa(M->SingleResLyhCaption(vakrityyppi::Huone, erotin));
      if (X->Tyyppi() != vakrityyppi::Oppilas && X->Tyyppi() != vakrityyppi::Luokka) lisaa(luokat);
    } else {
      lisaa(luokat);
    }

    e->UID = MakeUID(M, B, X);
    e->Summary = otsikko.trimmed();
    e->Comment = kommentti;
    e->Location = huoneet;
    e->Description = kuvaus;
    e->Categories = M->IsOpetusta() ? QStringLiteral("Education") : QStringLiteral("Reservation");
    if (const TSafeTList* omat = M->MuutResurssit()) {
      for (int i = 0; i < omat->Count(); ++i) {
        TVakriBaseClass* r = VakriOlio(omat->Items(i));
        if (IsResurssiTyyppi(r->Tyyppi())) e->Resources.push_back(ResourceIdentity(r));
      }
    }
    if (FASIO) {
      if (X && X->Tyyppi() == vakrityyppi::Luokka) {
        auto* lk = static_cast<TLuokka*>(X);
        e->GroupId = OlioIdxStr(lk);
        e->GroupCode = lk->Lyhenne();
        e->GroupName = lk->Selite();
      }
      if (G) {
        e->CourceId = OlioIdxStr(G);
        if (TKurssi* k = G->Kurssi()) {
          e->CourceCode = k->Lyhenne().isEmpty() ? k->KurssiKoodi() : k->Lyhenne();
          e->CourceName = k->Nimi();
        }
      }
      if (!M->Tunnus().isEmpty()) e->EventCode = M->Tunnus();
      if (TKurssiTyyppi* kt = M->KurssiTyyppi(nullptr, false)) e->CourceType = kt->Caption();
    }

    const double minuutti = 1.0 / (24 * 60);
    // Times are fractions of a day: Alku 480 is 480/1440, or 8:00, and Minuutit 45 ends the event
    // at 8:45. EndAt must be set after SetStartAt, which overwrites it.
    e->SetStartAt(FirstDay + Alku * minuutti);
    e->EndAt = e->StartAt() + Minuutit * minuutti;
    if (FirstDay < LastDay) e->WeeklyRecurrence(LastDay + Loppu * minuutti);
    // Each weekly step without a date in B->Paivat becomes an exception, stamped with the start
    // time of the occurrence it cancels. Dates 100 and 114 give a weekly event from 100 with 107
    // left out. LastDay needs no check, since it came from the list.
    for (int32_t d = FirstDay; d < LastDay; d += 7)
      if (PvmArrayIndexOf(B->Paivat, d) == -1) e->AddExDate(d + Alku * minuutti);
  } catch (const std::exception&) {
    // A bar that cannot be described gives no event; the others still do.
    delete e;
    return;
  }
  // The exporter owns the event from here on, so the call stays outside the try block, whose
  // handler deletes the event.
  Add(e);
}

/*
 * Writes a school's objects as quoted, comma-separated lines, one kind per export, into a buffer
 * the caller owns. DoExport picks a method by record type; that method gets its objects from
 * Kohteet and hands a fixed list of columns to Rivi. In the transfer mode, set by FZuvuzurSiirto,
 * a method first calls others with explicit lists of the objects its lines refer to, so those
 * lines come earlier. The same object can be reached by several routes, and Rivi drops repeated
 * lines through FRivit. FBuffer and FRivit are valid only during DoExport, so the writing methods
 * depend on it.
 */
#include "vakri/exchange/VakriExportCsv.h"

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBaseResurssit.h"
#include "vakri/model/VakriBaseRyhmat.h"
#include "vakri/model/VakriBaseTyypit.h"

namespace {

struct TCeTyyppiPari {
  int32_t Olio;
  int32_t Tietue;
};

// Pairs the model's object type with the record type used in the lines. It is searched from both
// sides and the first hit wins, so each value may stand once per column: Kurssi gives 6, and 6
// gives Kurssi.
constexpr TCeTyyppiPari kCeTyypit[] = {
    {vakrityyppi::Oppilas, 1},       {vakrityyppi::Opettaja, 2},       {vakrityyppi::Huone, 3},
    {vakrityyppi::MuuResurssi, 7},   {vakrityyppi::Henkilokunta, 11},  {vakrityyppi::Ryhma, 4},
    {vakrityyppi::Luokka, 8},        {vakrityyppi::Palkki, 5},         {vakrityyppi::SijoitusTyyppi, 10},
    {vakrityyppi::MuuTehtava, 12},   {vakrityyppi::Projekti, 13},      {vakrityyppi::TALaji, 14},
    {vakrityyppi::Kurssi, 6},        {vakrityyppi::KurssiTyyppi, 9},
};

const TVakriLaskuTunnisteet& CeKaikkiOsat() {
  // Built on first use and then shared, as nearly every kind of line asks for it.
  static const TVakriLaskuTunnisteet osat{all};
  return osat;
}

QString CeLuku(int64_t N) { return QString::number(N); }
QString CeLippu(bool B) { return QString(BoolToChar(B)); }

// A downcast guarded by the type code. It gives null for null or another kind, so callers can
// write a column as "ope ? value : empty".
template <typename T>
T* CeTyyppia(TVakriBaseClass* O, uint8_t Tyyppi) {
  return O && O->Tyyppi() == Tyyppi ? static_cast<T*>(O) : nullptr;
}

// Appends O once, in the order first met.
void CeLisaa(std::vector<TVakriBaseClass*>& Lista, TVakriBaseClass* O) {
  if (!O) return;
  // A linear search keeps the order of first meeting, which becomes the order of the lines. The
  // list borrows its pointers and owns nothing.
  for (TVakriBaseClass* x : Lista)
    if (x == O) return;
  Lista.push_back(O);
}

// A main group that is not a class gives null, and the student's class columns then stay empty.
TLuokka* CeLuokka(const TResurssi* R) {
  TRyhma* r = R ? R->MainRyhma() : nullptr;
  return r && r->Tyyppi() == vakrityyppi::Luokka ? static_cast<TLuokka*>(r) : nullptr;
}

// A missing hour record or target counts as 0, so the column holds a number either way.
int32_t CeTavoiteYhteensa(TTuntimaarat* T) { return T && T->Tavoite() ? T->Tavoite()->Yhteensa() : 0; }

}  // namespace

// Returns 0 for a kind that has no record type; callers test for > 0 before using the result.
int32_t CsvTietueTyyppi(int32_t OlioTyyppi) {
  for (const auto& p : kCeTyypit)
    if (p.Olio == OlioTyyppi) return p.Tietue;
  return 0;
}

int32_t CsvOlioTyyppi(int32_t TietueTyyppi) {
  for (const auto& p : kCeTyypit)
    if (p.Tietue == TietueTyyppi) return p.Olio;
  return 0;
}

// ---------------------------------------------------------------------------
// TCsvExportUtils

QString TCsvExportUtils::GetKurssinKoodi(const TKurssi* Kurssi) {
  // The order of the tests is the rule: code, then empty if there is an abbreviation, then name,
  // then index. A course named "Piano" with neither code nor abbreviation gives "Piano"; with the
  // abbreviation "PI" it gives an empty text. Ryhmat and Kurssit both call this, so a group's line
  // names its course by the same text as the course's own line.
  if (!Kurssi) return QString();
  if (!Kurssi->KurssiKoodi().isEmpty()) return Kurssi->KurssiKoodi();
  // A course with an abbreviation but no code has an empty code.
  if (!Kurssi->Lyhenne().isEmpty()) return QString();
  if (!Kurssi->Nimi().isEmpty()) return Kurssi->Nimi();
  return CeLuku(Kurssi->Idx());
}

QString TCsvExportUtils::GetResurssiTunnistus(const TResurssi* Resurssi) {
  return Resurssi ? Resurssi->Tunnistus() : QString();
}

int32_t TCsvExportUtils::GetRyhmanLukittuMoodi(const TRyhma* Ryhma) {
  if (!Ryhma) return 0;
  // One number stands for three flags, and the first one set wins: a group with both Lukittu and
  // LukittuOppilailta gives 1.
  if (Ryhma->Lukittu()) return 1;
  if (Ryhma->LukittuMuutKoulut()) return 2;
  if (Ryhma->LukittuOppilailta()) return 3;
  return 0;
}

QString TCsvExportUtils::GetOpettajanMuutResTunnusBuffer(const TOpettaja* Opettaja) {
  QStringList l;
  if (Opettaja)
    for (int i = 0; i < Opettaja->MuutResurssit()->Count(); ++i)
      l << static_cast<TResurssi*>(VakriOlio(Opettaja->MuutResurssit()->Items(i)))->Tunnistus();
  // The commas end up inside one quoted field, so the whole list still counts as a single column.
  return l.join(QLatin1Char(','));
}

QString TCsvExportUtils::GetRyhmanOppTunnusBuffer(const TRyhma* Ryhma) {
  QStringList l;
  if (Ryhma) {
    const int n = Ryhma->OppCount(false);
    // A position without a student is skipped, so it leaves no empty entry between commas.
    for (int i = 0; i < n; ++i)
      if (TOppilas* o = Ryhma->GetOppilas(i)) l << o->Tunnistus();
  }
  return l.join(QLatin1Char(','));
}

QString TCsvExportUtils::GetRyhmanResTunnusBuffer(const TRyhma* Ryhma) {
  QStringList l;
  if (Ryhma) {
    // The list is handed over and freed here; the objects in it still belong to the model.
    const std::unique_ptr<TSafeTList> r = Ryhma->ResListKaikkiPalkit(0, nullptr);
    for (int i = 0; i < r->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(r->Items(i));
      // The type is checked before the cast because the list may hold objects that are not
      // resources.
      if (vakrityyppi::IsResurssi(o->Tyyppi())) l << static_cast<TResurssi*>(o)->Tunnistus();
    }
  }
  return l.join(QLatin1Char(','));
}

QString TCsvExportUtils::GetKTyyppiNimi(const TKurssiTyyppi* KTyyppi) { return KTyyppi ? KTyyppi->Nimi() : QString(); }

QString TCsvExportUtils::GetSTyyppiLyhenne(const TSijoitusTyyppi* STyyppi) {
  return STyyppi ? STyyppi->Lyhenne() : QString();
}

QString TCsvExportUtils::GetMurtoLuku(TMurtoLuku Murto) {
  // Zero is written as "0", while a non-zero value whose numerator is 0 gives an empty column, so
  // the two stay distinguishable.
  if (Murto == 0) return QStringLiteral("0");
  if (MurtoNumerator(Murto) == 0) return QString();
  return MurtoToFloatText(Murto, 3);
}

// ---------------------------------------------------------------------------
// TCsvExporter

QString TCsvExporter::Arvo(const QString& S) const {
  // Values without a quote, the common case, are returned unchanged. Otherwise 5" putki becomes 5'
  // putki for the transfer and 5"" putki for other programs; Rivi adds the enclosing quotes.
  if (!S.contains(QLatin1Char('"'))) return S;
  QString s = S;
  // A quote inside a value would end the field early: the timetabling
  // server reads no escapes, so its lines get a single quote instead;
  // other programs read the doubled quote of CSV.
  if (FZuvuzurSiirto)
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
  else
    s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return s;
}

// Joins the columns into one line and adds it unless an equal line is already there. The type
// comes from the object, not from the caller, so a mixed list still gets the right tag on each
// line.
void TCsvExporter::Rivi(TVakriBaseClass* Olio, const QStringList& Kentat) {
  QString rivi;
  rivi.reserve(16 * Kentat.size() + 16);
  const int32_t tietue = CsvTietueTyyppi(Olio->Tyyppi());
  // A project with Nimi "Retki" and Lyhenne "R" starts "TYPE:13","Retki","R" in the transfer mode
  // and "Retki","R" otherwise. LueTiedosto recognises this prefix and lets it override the type
  // chosen in the dialog.
  if (tietue > 0 && FZuvuzurSiirto) rivi = QStringLiteral("\"TYPE:%1\"").arg(tietue);
  for (const QString& k : Kentat) {
    // The first field gets no comma. An empty first value has already added its two quotes by the
    // time of the second, so its column is not lost.
    if (!rivi.isEmpty()) rivi += QLatin1Char(',');
    rivi += QLatin1Char('"');
    rivi += Arvo(k);
    rivi += QLatin1Char('"');
  }
  // The whole line is compared with case folded. Two objects whose columns differ in case alone,
  // such as "Matti" and "MATTI", therefore give one line, the first.
  const QString avain = rivi.toCaseFolded();
  if (FRivit.contains(avain)) return;
  FRivit.insert(avain);
  FBuffer->Add(rivi);
}

// Chooses the objects in a fixed order: the given list, then the user's selection, then everything
// of the kind in the school. The last two need FKoulu, which DoExport has checked.
TCsvExporter::TOliot TCsvExporter::Kohteet(const TOliot* Annetut, int32_t TietueTyyppi) const {
  // Null and empty differ here. An empty given list means there is nothing to write and must not
  // fall through to the whole school. A given list is not filtered by kind, which is why callers
  // may pass 0 as the type with it.
  if (Annetut) return *Annetut;
  TOliot l;
  const uint8_t olioTyyppi = static_cast<uint8_t>(CsvOlioTyyppi(TietueTyyppi));
  if (!FValitutBuffer.isEmpty()) {
    // FindOliot's list is owned here; the lists taken from the school further down are borrowed
    // and must not be freed.
    std::unique_ptr<TSafeTList> v(FKoulu->FindOliot(FValitutBuffer, 0));
    // Only objects of the kind: anything else would be read as what it
    // is not.
    for (int i = 0; i < v->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(v->Items(i));
      if (o && o->Tyyppi() == olioTyyppi) l.push_back(o);
    }
    return l;
  }
  TSafeTList* lahde = nullptr;
  switch (TietueTyyppi) {
    case 1: lahde = FKoulu->Oppilaat(); break;
    case 2: lahde = FKoulu->Opettajat(); break;
    case 3: lahde = FKoulu->Huoneet(); break;
    case 7: lahde = FKoulu->MuutResurssit(); break;
    case 11: lahde = FKoulu->Henkilokunta(); break;
    // Groups and other tasks share one list, so the type check in the loop below is what separates
    // them.
    case 4:
    case 12: lahde = FKoulu->Ryhmat(); break;
    case 8: lahde = FKoulu->Luokat(); break;
    case 10: lahde = FKoulu->SijoitusTyypit(); break;
    case 13: lahde = FKoulu->Projektit(); break;
    case 14: lahde = FKoulu->TALajit(); break;
    case 6: lahde = FKoulu->Kurssit(); break;
    case 9: lahde = FKoulu->KurssiTyypit(); break;
    default: break;
  }
  if (!lahde) return l;
  l.reserve(static_cast<size_t>(lahde->Count()));
  for (int i = 0; i < lahde->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(lahde->Items(i));
    if (o && o->Tyyppi() == olioTyyppi) l.push_back(o);
  }
  return l;
}

// The buffer is emptied before the school is checked, so without a school the caller sees no lines
// instead of those from an earlier run.
void TCsvExporter::DoExport(TSafeStringListCRLFBuffer* Buffer, int32_t Tyyppi) {
  if (!Buffer) return;
  Buffer->Clear();
  FRivit.clear();
  if (!FKoulu) return;
  FBuffer = Buffer;
  // Null as the list asks Kohteet for the selection or the whole kind. Explicit lists come from
  // the nested calls.
  switch (Tyyppi) {
    case 1: Oppilaat(nullptr); break;
    case 2:
    case 3:
    case 7:
    case 11: Resurssit(nullptr, Tyyppi); break;
    case 4:
    case 12: Ryhmat(nullptr, Tyyppi); break;
    case 6: Kurssit(nullptr); break;
    case 8: Luokat(nullptr); break;
    case 9: KurssiTyypit(nullptr); break;
    case 10: SijoitusTyypit(nullptr); break;
    case 13: Projektit(nullptr); break;
    case 14: TALajit(nullptr); break;
    default: break;
  }
  // The buffer belongs to the caller, so the pointer is not kept past the run.
  FBuffer = nullptr;
  FRivit.clear();
}

void TCsvExporter::Oppilaat(const TOliot* Lista) {
  const TOliot oliot = Kohteet(Lista, 1);
  if (FZuvuzurSiirto) {
    // The classes are collected once each and written first, so a student's line follows the line
    // of the class it names.
    TOliot luokat;
    for (TVakriBaseClass* o : oliot) CeLisaa(luokat, CeLuokka(static_cast<TResurssi*>(o)));
    Luokat(&luokat);
  }
  for (TVakriBaseClass* o : oliot) {
    auto* r = static_cast<TResurssi*>(o);
    TLuokka* lk = CeLuokka(r);
    // The columns are read by position, so the empty strings hold places and must stay.
    // NaytaViestit takes 1, 3 and 4 of these as identifier and names.
    Rivi(o, {r->Tunnistus(), CeLuku(r->SelkarKorttiNro()), r->Nimi(), r->Nimi2(), QString(),
             lk ? lk->Lyhenne() : QString(), lk ? lk->LkAste() : QString(), lk ? lk->Selite() : QString(),
             CeLuku(r->Sukupuoli()), lk ? CeLippu(lk->ErityisLuokka()) : QString(), r->KouluNimi(),
             lk ? lk->KouluNimi() : QString(), r->Laskutunniste(CeKaikkiOsat(), QStringLiteral(",")),
             lk ? lk->Laskutunniste(CeKaikkiOsat(), QStringLiteral(",")) : QString(), QString(), r->ICSFileName(),
             CeLuku(r->PiilotaHoplossaMode())});
  }
}

void TCsvExporter::Resurssit(const TOliot* Lista, int32_t TietueTyyppi) {
  const TOliot oliot = Kohteet(Lista, TietueTyyppi);
  // This runs for a direct export alone. When another method passes a list, the teachers in it do
  // not bring their rooms and other resources along, and the two nested calls below cannot recurse
  // further.
  if (FZuvuzurSiirto && !Lista) {
    TOliot huoneet, muut;
    for (TVakriBaseClass* o : oliot)
      if (auto* ope = CeTyyppia<TOpettaja>(o, vakrityyppi::Opettaja)) {
        // A teacher without a room adds nothing, as CeLisaa ignores null.
        CeLisaa(huoneet, ope->Huone());
        for (int i = 0; i < ope->MuutResurssit()->Count(); ++i) CeLisaa(muut, VakriOlio(ope->MuutResurssit()->Items(i)));
      }
    Resurssit(&huoneet, 0);
    Resurssit(&muut, 0);
  }
  for (TVakriBaseClass* o : oliot) {
    // A given list may be mixed, so this keeps students out, whose columns differ, along with
    // anything that is not a resource and could not be cast.
    if (!vakrityyppi::IsResurssi(o->Tyyppi()) || o->Tyyppi() == vakrityyppi::Oppilas) continue;
    auto* r = static_cast<TResurssi*>(o);
    auto* ope = CeTyyppia<TOpettaja>(o, vakrityyppi::Opettaja);
    auto* hne = CeTyyppia<THuone>(o, vakrityyppi::Huone);
    auto* hlo = CeTyyppia<THenkilokunta>(o, vakrityyppi::Henkilokunta);
    TTuntimaarat* tm = r->Tuntimaara();
    QString tehtava = ope ? ope->VirkaNimi() : hlo ? hlo->TehtavaNimi() : QString();
    // Teachers, rooms, staff and other resources share one layout, and columns that do not apply
    // to a kind stay empty. The colour is read at index 1, hence the size test before it. The last
    // two columns name the teacher's room and other resources by the same identifier that starts
    // their own lines.
    Rivi(o, {r->Tunnistus(),
             CeLuku(r->SelkarKorttiNro()),
             r->Nimi(),
             r->Nimi2(),
             r->Lyhenne(),
             QString(),
             r->Laskutunniste(CeKaikkiOsat(), QStringLiteral(",")),
             hne ? CeLuku(hne->MaxOppilasMaara()) : QString(),
             hne ? CeLuku(hne->MaxKayttoAste()) : QString(),
             ope ? CeLippu(ope->TuntiOpe()) : QString(),
             r->Kuvaus(),
             r->VaritMaaritelty() && r->Varit().size() > 1 ? CeLuku(r->Varit()[1]) : QString(),
             CeLuku(CeTavoiteYhteensa(tm)),
             CeLuku(tm && tm->Tavoite() ? tm->Tavoite()->MuuTyo() : 0),
             ope ? CeLuku(ope->Tyosuhde()) : QString(),
             ope ? CeLuku(ope->TyosuhdeAlk()) : QString(),
             ope ? CeLuku(ope->TyosuhdeLop()) : QString(),
             ope ? TCsvExportUtils::GetMurtoLuku(ope->OpettajanOpetustyoViikot()) : QString(),
             QString(),
             r->ICSFileName(),
             tehtava,
             ope ? ope->Esimies() : QString(),
             CeLuku(r->PiilotaHoplossaMode()),
             CeLippu(r->HoploEstetty()),
             ope ? ope->TASHuomautus() : QString(),
             ope ? TCsvExportUtils::GetResurssiTunnistus(ope->Huone()) : QString(),
             ope ? TCsvExportUtils::GetOpettajanMuutResTunnusBuffer(ope) : QString()});
  }
}

// Serves both a direct export and Oppilaat, which passes just the classes of its students.
void TCsvExporter::Luokat(const TOliot* Lista) {
  for (TVakriBaseClass* o : Kohteet(Lista, 8)) {
    auto* lk = static_cast<TLuokka*>(o);
    Rivi(o, {lk->Lyhenne(), lk->LkAste(), lk->Selite(), lk->KouluNimi(), CeLippu(lk->ErityisLuokka()),
             lk->Laskutunniste(CeKaikkiOsat(), QStringLiteral(",")), CeLuku(lk->ManualOppLkm()),
             CeLuku(CeTavoiteYhteensa(lk->Tuntimaara())), CeLuku(lk->PiilotaHoplossaMode())});
  }
}

void TCsvExporter::Ryhmat(const TOliot* Lista, int32_t TietueTyyppi) {
  const uint8_t olioTyyppi = TietueTyyppi == 12 ? vakrityyppi::MuuTehtava : vakrityyppi::Ryhma;
  TOliot oliot;
  // Kohteet does not filter a given list, so the type is checked again here before the casts to
  // TRyhma.
  for (TVakriBaseClass* o : Kohteet(Lista, TietueTyyppi))
    if (o->Tyyppi() == olioTyyppi) oliot.push_back(o);
  // Gathers everything the group lines refer to. Each list holds an object once, however many
  // groups share it.
  if (FZuvuzurSiirto) {
    TOliot oppilaat, resurssit, ktyypit, styypit, projektit, kurssit;
    for (TVakriBaseClass* o : oliot) {
      auto* r = static_cast<TRyhma*>(o);
      const int n = r->OppCount(false);
      for (int i = 0; i < n; ++i) CeLisaa(oppilaat, r->GetOppilas(i));
    }
    for (TVakriBaseClass* o : oliot) {
      auto* r = static_cast<TRyhma*>(o);
      CeLisaa(resurssit, r->VastuuOpettaja());
      const std::unique_ptr<TSafeTList> l = r->ResListKaikkiPalkit(0, nullptr);
      for (int i = 0; i < l->Count(); ++i) {
        TVakriBaseClass* x = VakriOlio(l->Items(i));
        // Students of the bars are written with the students.
        if (x && vakrityyppi::IsResurssi(x->Tyyppi()) && x->Tyyppi() != vakrityyppi::Oppilas) CeLisaa(resurssit, x);
      }
      // Any of these four may be unset for a group; CeLisaa skips the nulls.
      CeLisaa(ktyypit, r->KurssiTyyppi());
      CeLisaa(styypit, r->SijoitusTyyppi());
      CeLisaa(projektit, r->Projekti());
      CeLisaa(kurssit, r->Kurssi());
    }
    // The nested calls must come before the loop that writes the groups. Kurssit also writes the
    // resources and types of its courses, and whatever was already written here is dropped by Rivi
    // as a repeat.
    Oppilaat(&oppilaat);
    Resurssit(&resurssit, 0);
    KurssiTyypit(&ktyypit);
    SijoitusTyypit(&styypit);
    Projektit(&projektit);
    Kurssit(&kurssit);
  }
  for (TVakriBaseClass* o : oliot) {
    auto* r = static_cast<TRyhma*>(o);
    TKurssi* k = r->Kurssi();
    // A group without a course leaves the course columns empty but keeps their places. Lyhenne
    // must remain the 23rd column, where NaytaViestit looks for it with type 12.
    Rivi(o, {k ? k->Lyhenne() : QString(),
             r->RyhmaTunnusInfo(),
             QString(),
             TCsvExportUtils::GetRyhmanOppTunnusBuffer(r),
             TCsvExportUtils::GetRyhmanResTunnusBuffer(r),
             TCsvExportUtils::GetKurssinKoodi(k),
             k ? k->LkAste() : QString(),
             k ? k->Opsi() : QString(),
             TCsvExportUtils::GetMurtoLuku(r->RyhmanKesto(rkmSuunniteltu)),
             CeLippu(r->IsLahiopetus()),
             TCsvExportUtils::GetKTyyppiNimi(r->KurssiTyyppi()),
             TCsvExportUtils::GetSTyyppiLyhenne(r->SijoitusTyyppi()),
             TCsvExportUtils::GetResurssiTunnistus(r->VastuuOpettaja()),
             CeLuku(r->MaxOppLkm()),
             CeLuku(TCsvExportUtils::GetRyhmanLukittuMoodi(r)),
             CeLippu(r->Luokittainen()),
             CeLippu(r->IsLasnaolioita()),
             CeLippu(r->IsReunatunti()),
             TCsvExportUtils::GetMurtoLuku(r->ArviointiVali()),
             r->RyhmanLaskutunniste(CeKaikkiOsat(), QStringLiteral(",")),
             CeLuku(r->VoimassaoloAlk()),
             CeLuku(r->VoimassaoloLop()),
             r->Lyhenne(),
             r->Projekti() ? r->Projekti()->Nimi() : QString(),
             r->LkCaption(),
             r->Yksikko(),
             CeLuku(r->IlmAlkaaEHOPS()),
             CeLuku(r->IlmLoppuuEHOPS())});
  }
}

void TCsvExporter::Kurssit(const TOliot* Lista) {
  const TOliot oliot = Kohteet(Lista, 6);
  if (FZuvuzurSiirto) {
    TOliot resurssit, ktyypit, styypit;
    for (TVakriBaseClass* o : oliot) {
      auto* k = static_cast<TKurssi*>(o);
      // Default resources go ahead of the courses because the course line names teachers and rooms
      // by identifier. Students are left out of the list.
      for (int i = 0; i < k->DefaultResurssit()->Count(); ++i) {
        TVakriBaseClass* x = VakriOlio(k->DefaultResurssit()->Items(i));
        if (x && vakrityyppi::IsResurssi(x->Tyyppi()) && x->Tyyppi() != vakrityyppi::Oppilas) CeLisaa(resurssit, x);
      }
      CeLisaa(ktyypit, k->KurssiTyyppi());
      CeLisaa(styypit, k->SijoitusTyyppi());
    }
    Resurssit(&resurssit, 0);
    KurssiTyypit(&ktyypit);
    SijoitusTyypit(&styypit);
  }
  // The eighth column uses GetKurssinKoodi, the same text that stands in the sixth column of a
  // group's line, so a change to one must be made to both.
  for (TVakriBaseClass* o : oliot) {
    auto* k = static_cast<TKurssi*>(o);
    Rivi(o, {CeLuku(k->SelkarKorttiNro()), TCsvExportUtils::GetMurtoLuku(k->Vvt()), k->LkAste(), QString(),
             k->Lyhenne(), k->Nimi(), k->GetKurssiNumerotStr(false), TCsvExportUtils::GetKurssinKoodi(k),
             TCsvExportUtils::GetKTyyppiNimi(k->KurssiTyyppi()), TCsvExportUtils::GetMurtoLuku(k->Lahiopetus()),
             k->DefaultResurssiTunnistus(vakrityyppi::Opettaja), k->DefaultResurssiTunnistus(vakrityyppi::Huone),
             k->Opsi(), TCsvExportUtils::GetSTyyppiLyhenne(k->SijoitusTyyppi()), CeLuku(k->ArviointiKertoja()),
             TCsvExportUtils::GetMurtoLuku(k->ArviointiVali()), k->Yksikko()});
  }
}

void TCsvExporter::KurssiTyypit(const TOliot* Lista) {
  for (TVakriBaseClass* o : Kohteet(Lista, 9)) {
    auto* t = static_cast<TKurssiTyyppi*>(o);
    // Nimi comes first because group and course lines refer to a course type by its name.
    Rivi(o, {t->Nimi(), QString(), t->TALaji(), CeLuku(t->GetVari(1, 0)), CeLuku(t->GetVari(0, 0)),
             TCsvExportUtils::GetMurtoLuku(t->LahiopetusPerOv()), TCsvExportUtils::GetMurtoLuku(t->OheisTyoKerroin()),
             TCsvExportUtils::GetMurtoLuku(t->OpetusTyoKerroin()), t->Laskutunniste3(),
             CeLippu(t->LasketaanHuojennuksiin()), TCsvExportUtils::GetMurtoLuku(t->OheistyoPerOppilas()),
             TCsvExportUtils::GetMurtoLuku(t->OpetustyoPerOppilas()), t->TiliTunnus(),
             CeLuku(t->VarausTyyppitAsByte())});
  }
}

void TCsvExporter::SijoitusTyypit(const TOliot* Lista) {
  for (TVakriBaseClass* o : Kohteet(Lista, 10)) {
    auto* t = static_cast<TSijoitusTyyppi*>(o);
    // Group and course lines refer to this kind by Lyhenne, the second column here, not by Nimi.
    Rivi(o, {t->Nimi(), t->Lyhenne(), t->TALaji(), CeLuku(t->GetVari(1, 0)), CeLuku(t->GetVari(0, 0)),
             CeLippu(t->LasketaanLaajuuksiin()), CeLippu(t->SalliPaallekkaisyydet()), CeLippu(t->HoploEstetty()),
             CeLuku(t->PiilotaHoplossaMode()), t->Laskutunniste(CeKaikkiOsat(), QStringLiteral(",")),
             CeLuku(t->VarausTyyppitAsByte())});
  }
}

void TCsvExporter::Projektit(const TOliot* Lista) {
  for (TVakriBaseClass* o : Kohteet(Lista, 13)) {
    auto* p = static_cast<TProjekti*>(o);
    // Nimi is first and Lyhenne second, as with placement types; NaytaViestit relies on that
    // shared order when it treats types 10 and 13 alike.
    Rivi(o, {p->Nimi(), p->Lyhenne(), p->Laskutunniste(CeKaikkiOsat(), QStringLiteral(","))});
  }
}

void TCsvExporter::TALajit(const TOliot* Lista) {
  const TOliot oliot = Kohteet(Lista, 14);
  if (FZuvuzurSiirto) {
    TOliot opettajat;
    // The teachers go first, since the third column names the teacher by identifier. Passing them
    // as a list also keeps Resurssit from adding their rooms.
    for (TVakriBaseClass* o : oliot) CeLisaa(opettajat, static_cast<TTALaji*>(o)->Opettaja());
    Resurssit(&opettajat, 0);
  }
  for (TVakriBaseClass* o : oliot) {
    auto* t = static_cast<TTALaji*>(o);
    TTuntimaarat* tm = t->Tuntimaara();
    // Hour record and target may both be missing; the three numbers are then written as 0, not
    // left empty. NaytaViestit shows the first of them, column 4, as a time in minutes.
    TTavoiteTuntimaaraJako* tv = tm ? tm->Tavoite() : nullptr;
    Rivi(o, {t->Nimi(), t->LongCaption(), TCsvExportUtils::GetResurssiTunnistus(t->Opettaja()),
             CeLuku(tv ? tv->Yhteensa() : 0), CeLuku(tv ? tv->Sidottu() : 0), CeLuku(tv ? tv->Sitomaton() : 0)});
  }
}

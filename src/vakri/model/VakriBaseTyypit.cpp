// Course types, placement types, projects and work-time types, and the
// names of work-time types and modes.
#include "Utils/Locale.h"
#include "vakri/model/VakriBase.h"

// ===========================================================================
// Work-time names and billing identifiers
// ===========================================================================

QString TALajiNimiCaption(const QString& Nimi) {
  // The TALajiEmpty() marker means no work-time type and shows nothing, while an empty name means
  // the default type and shows its text. Keep the two apart when passing names on.
  if (Nimi == TALajiEmpty()) return QString();
  if (Nimi.isEmpty()) return LocText(10964, QStringLiteral("Opetus ja ohjaus"));
  return Nimi;
}

// Any other mode gives an empty name, among them the -1 that TAMoodi() returns for a type outside
// the workload.
QString TAMoodiNimi(int32_t Moodi) {
  switch (Moodi) {
    case 1: return LocText(11551, QStringLiteral("Sidottu"));
    case 2: return LocText(11552, QStringLiteral("Sitomaton"));
    case 4: return LocText(18098, QStringLiteral("Sääntelemätön"));
    default: return QString();
  }
}

// ===========================================================================
// Course and placement types
// ===========================================================================

TVakriTyypitys::TVakriTyypitys() : FVarausTyypit({vtOpetus, vtMuuTyo, vtVaraus}) {}

// The three setters change one member each and leave the others as they are, so they may be called
// in any order.
void TVakriTyypitys::SetSalliVaraus(bool value) {
  if (value)
    FVarausTyypit.Include(vtVaraus);
  else
    FVarausTyypit.Exclude(vtVaraus);
}

void TVakriTyypitys::SetSalliOpetus(bool value) {
  if (value)
    FVarausTyypit.Include(vtOpetus);
  else
    FVarausTyypit.Exclude(vtOpetus);
}

void TVakriTyypitys::SetSalliMuuTyo(bool value) {
  if (value)
    FVarausTyypit.Include(vtMuuTyo);
  else
    FVarausTyypit.Exclude(vtMuuTyo);
}

// The abbreviation stands in when the name is missing, so a type with either of them has a visible
// caption.
QString TVakriTyypitys::Caption() const { return FNimi.isEmpty() ? FLyhenne : FNimi; }

// Zero is a set value here, not a missing one: HuomioiTyomaaraLaskennassa() compares the factors
// with MurtoEmpty(), so a type cleared this way still counts in the workload.
void TKurssiTyyppi::NollaaMaarat() {
  FLahiopetusPerOv = MurtoZero();
  FOheisTyoKerroin = MurtoZero();
  FOpetusTyoKerroin = MurtoZero();
  FOheistyoPerOppilas = MurtoZero();
  FOpetustyoPerOppilas = MurtoZero();
}

// All three kinds are stored as 0 and none as -1; otherwise the bits 1, 2 and 4 are added up, so
// teaching with reservations gives 5. SetVarausTyyppitAsByte reads the same code, and the two must
// change together.
int32_t TVakriTyypitys::VarausTyyppitAsByte() const {
  if (FVarausTyypit.Empty()) return -1;
  if (SalliOpetus() && SalliMuuTyo() && SalliVaraus()) return 0;
  return (SalliOpetus() ? 1 : 0) | (SalliMuuTyo() ? 2 : 0) | (SalliVaraus() ? 4 : 0);
}

void TVakriTyypitys::SetVarausTyyppitAsByte(int32_t value) {
  FVarausTyypit = TVakriVarausTyypit();
  // This must come before the bit tests: -1 has all bits set and would switch on every kind
  // instead of none.
  if (value == -1) return;
  if (value == 0) {
    FVarausTyypit = TVakriVarausTyypit({vtOpetus, vtMuuTyo, vtVaraus});
    return;
  }
  if (value & 1) FVarausTyypit.Include(vtOpetus);
  if (value & 2) FVarausTyypit.Include(vtMuuTyo);
  if (value & 4) FVarausTyypit.Include(vtVaraus);
}

// A type's own mode goes first, then the school's mode for other work, then 1 when there is no
// school. A type left out of the workload gives -1 whatever its own mode is.
int32_t TVakriTyypitys::TAMoodi() const {
  if (!LasketaanTyomaariin()) return -1;
  if (FTAMoodi > 0) return FTAMoodi;
  return FKoulu ? FKoulu->TAMoodiMuuTyo() : 1;
}

// An empty result is the default type, not a missing one; a type left out of the workload is told
// by the marker. TALajiCaption() shows the first as the default text and the second as nothing.
QString TVakriTyypitys::GetTALaji() const {
  if (!LasketaanTyomaariin()) return TALajiEmpty();
  if (!FTALaji.isEmpty()) return FTALaji;
  return FKoulu ? FKoulu->TALaji() : QString();
}

int32_t TVakriTyypitys::GetVari(int Idx, int32_t DefaultVari) const {
  return TVakriColors::GetColor(FVarit, Idx, DefaultVari);
}

bool TVakriTyypitys::VaritMaaritelty() const { return TVakriColors::IsDefined(FVarit); }

void TVakriTyypitys::SetVarit(int32_t Vari1, int32_t Vari2) { TVakriColors::SetColor(FVarit, Vari1, Vari2); }

QString TVakriTyypitys::TALajiCaption() const { return TALajiNimiCaption(GetTALaji()); }

QString TVakriTyypitys::TAMoodiCaption() const { return TAMoodiNimi(TAMoodi()); }

// A kind not listed here is refused, so a new kind of object has to be added to one of the groups
// before it can take a type.
bool TVakriTyypitys::Sallittu(int32_t Tyyppi) const {
  switch (Tyyppi) {
    case vakrityyppi::Palkki:
    case vakrityyppi::VirtuaaliPalkki:
    case vakrityyppi::Ryhma:
    case vakrityyppi::Kurssi:
      return SalliOpetus();
    case vakrityyppi::MuuTyoPalkki:
    case vakrityyppi::MuuTehtava:
      return SalliMuuTyo();
    case vakrityyppi::SijoitusTyyppi:
    case vakrityyppi::Varaus:
      return SalliVaraus();
    default:
      return false;
  }
}

bool TVakriTyypitys::Sallittu(const TObject* Olio) const {
  const auto* o = dynamic_cast<const TVakriBaseClass*>(Olio);
  // A row of bars is judged by the bar it shows. Null, an object of another class or a row without
  // a bar leaves o null, and the answer is then false.
  if (const auto* r = dynamic_cast<const TVakriPalkkiRivi*>(Olio); !o && r) o = r->RivinPalkki();
  return o && Sallittu(o->Tyyppi());
}

QString TKurssiTyyppi::Caption() const { return FNimi; }

QString TKurssiTyyppi::LyhCaption() const { return FNimi; }

void TKurssiTyyppi::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->KurssiTyypit(), this);
}

// A factor counts as soon as it is set, even to zero, whereas the amounts per student below must
// be positive. Either is enough to bring the type into the workload.
bool TKurssiTyyppi::HuomioiTyomaaraLaskennassa() const {
  return FOheisTyoKerroin != MurtoEmpty() || FOpetusTyoKerroin != MurtoEmpty();
}

bool TKurssiTyyppi::HuomioiOppilasmaaraLaskennassa() const {
  return MurtoIsPositive(FOheistyoPerOppilas) || MurtoIsPositive(FOpetustyoPerOppilas);
}

bool TKurssiTyyppi::LasketaanTyomaariin() const {
  return HuomioiTyomaaraLaskennassa() || HuomioiOppilasmaaraLaskennassa();
}

QString TSijoitusTyyppi::Caption() const { return FNimi.isEmpty() ? FLyhenne : FNimi; }

QString TSijoitusTyyppi::LongCaption() const { return FLyhenne + QLatin1Char(' ') + FNimi; }

QString TSijoitusTyyppi::LyhCaption() const { return FLyhenne; }

void TSijoitusTyyppi::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->SijoitusTyypit(), this);
}

QString TSijoitusTyyppi::GetTALaji() const {
  if (!LasketaanTyomaariin()) return TALajiEmpty();
  QString t = FTALaji;
  // The course type's answer can't be the marker here, since LasketaanTyomaariin() has already
  // required that the course type counts. An empty name goes on to the school's default.
  if (t.isEmpty() && FKurssiTyyppi) t = FKurssiTyyppi->GetTALaji();
  if (t.isEmpty() && FKoulu) t = FKoulu->TALaji();
  return t;
}

// The type's own flag can leave it out, but can't bring it in against its course type. Without a
// course type the flag decides alone.
bool TSijoitusTyyppi::LasketaanTyomaariin() const {
  if (!FLasketaanLaajuuksiin) return false;
  return FKurssiTyyppi ? FKurssiTyyppi->LasketaanTyomaariin() : true;
}

// Hiding concerns the student's view; in other contexts the type is shown whatever the mode.
bool TSijoitusTyyppi::Piilotettu(TVakriUserContext Context) const {
  return Context == thHoploOpp && GetPiilotaHoplossaMode() != 0;
}

QString TSijoitusTyyppi::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinOsat(Osat, Erotin);
}

void TSijoitusTyyppi::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  SplitOsat(Pala, Erotin, UpdateMode);
}

// ===========================================================================
// Projects
// ===========================================================================

QString TProjekti::Caption() const {
  QString s;
  // The school's naming format picks the text, and without a school format 0 gives the
  // abbreviation. The trim removes the loose blank when one of the two parts is missing.
  switch (FKoulu ? FKoulu->GetRyhmaNimiFormat() : 0) {
    case 0: case 1: case 3: case 6: case 7: s = FLyhenne; break;
    case 2: case 8: case 9: s = FNimi; break;
    case 4: case 5: s = (FLyhenne + QLatin1Char(' ') + FNimi).trimmed(); break;
    default: break;
  }
  // When the chosen text is empty, whatever exists is shown: format 2 with no name but the
  // abbreviation "PR1" still gives "PR1".
  if (s.isEmpty()) s = FLyhenne;
  if (s.isEmpty()) s = FNimi;
  return s;
}

QString TProjekti::LyhCaption() const { return FLyhenne.isEmpty() ? FNimi : FLyhenne; }

QString TProjekti::LongCaption() const { return FLyhenne.isEmpty() ? FNimi : FLyhenne + QLatin1Char(' ') + FNimi; }

void TProjekti::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->Projektit(), this);
}

// The caller owns the returned list and must delete it, as Kesto() and Tyomaara() do through
// unique_ptr. The groups in it are the school's own objects. Without a school the list is empty,
// not null.
TSafeTList* TProjekti::ProjektinRyhmat() const {
  auto* l = new TSafeTList();
  if (!FKoulu) return l;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(ryhmat, i)->Projekti() == this) l->Add(ryhmat->Items(i));
  return l;
}

// A project without groups gives MurtoEmpty(), not zero, so callers can tell nothing to sum from a
// sum of zero. Tyomaara() works the same way.
TMurtoLuku TProjekti::Kesto() const {
  std::unique_ptr<TSafeTList> l(ProjektinRyhmat());
  TMurtoLuku m = MurtoEmpty();
  for (int i = 0; i < l->Count(); ++i) m = MurtoAdd(m, VakriOlioAs<TRyhma>(l.get(), i)->RyhmanTuntiMaara());
  return m;
}

TMurtoLuku TProjekti::Tyomaara() const {
  std::unique_ptr<TSafeTList> l(ProjektinRyhmat());
  TMurtoLuku m = MurtoEmpty();
  for (int i = 0; i < l->Count(); ++i) m = MurtoAdd(m, VakriOlioAs<TRyhma>(l.get(), i)->RyhmanTyomaara());
  return m;
}

QString TProjekti::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinOsat(Osat, Erotin, 3);
}

void TProjekti::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  SplitOsat(Pala, Erotin, UpdateMode, 3);
}

// ===========================================================================
// Work-time types
// ===========================================================================

TTALaji::TTALaji() : FTuntimaara(std::make_unique<TTuntimaarat>()) {}

TTALaji::~TTALaji() = default;

// Uses the stored name rather than Nimi(), so the identifier stays the same when the school's
// default name changes. A type "Tuki" of teacher index 12 gives "Tuki#12".
QString TTALaji::Tunnistus() const { return FNimi + QLatin1Char('#') + QString::number(OlioIdx(FOpettaja)); }

QString TTALaji::Nimi() const {
  // The school's default name as stored, also when empty: only the caption
  // shows the default text, so a bar's empty type still finds this one.
  if (FNimi.isEmpty() && FKoulu) return FKoulu->TALaji();
  return FNimi;
}

QString TTALaji::Caption() const { return TALajiNimiCaption(Nimi()); }

QString TTALaji::LongCaption() const {
  return FOpettaja ? FOpettaja->LongCaption() + QStringLiteral(", ") + Caption() : Caption();
}

// The teacher is told as well, since the type is part of the teacher's data. The teacher must
// therefore be set before this is called for the change to reach the right one.
void TTALaji::AnnounceChange() {
  TVakriBaseClass::AnnounceChange();
  if (FOpettaja) FOpettaja->AnnounceChange();
}

// The reliefs are taken off first: a target of 100 with reliefs of 100 leaves nothing to reach and
// gives false.
bool TTALaji::IsTavoiteTunteja() const {
  return FTuntimaara->Tavoite()->Yhteensa() - FTuntimaara->HuojennusYhteensa()->Yhteensa() > 0;
}

// Target less reliefs less hours done: 700 - 50 - 600 leaves 50 still to do, and a negative result
// is a surplus. A mode other than 1, 2 or 4 compares the totals over all modes.
int32_t TTALaji::Vajaus(int32_t TAMoodi) const {
  const TTuntimaaraJako* t = FTuntimaara->Tavoite();
  const TTuntimaaraJako* h = FTuntimaara->HuojennusYhteensa();
  const TTuntimaaraJako* r = FTuntimaara->ToteutunutYhteensa();
  switch (TAMoodi) {
    case 1: return t->Sidottu() - h->Sidottu() - r->Sidottu();
    case 2: return t->Sitomaton() - h->Sitomaton() - r->Sitomaton();
    case 4: return t->Saantelematon() - h->Saantelematon() - r->Saantelematon();
    default: return t->Yhteensa() - h->Yhteensa() - r->Yhteensa();
  }
}

// Nimi() fixes the name at copying: an empty source name becomes the default of the source's
// school and no longer follows it. The teacher is not copied.
void TTALaji::Kloonaa(const TTALaji* TALaji) {
  FNimi = TALaji->Nimi();
  FTuntimaara->Kloonaa(TALaji->Tuntimaara());
}

bool TTALaji::ChangeOpettaja(TOpettaja* Uusi) {
  if (!Uusi || Uusi == FOpettaja) return false;
  // A teacher has at most one type of each name, so a name already taken refuses the move before
  // anything has changed.
  if (Uusi->FindTALaji(Nimi())) return false;
  if (FOpettaja) {
    // The type leaves the old teacher's list while FOpettaja still points there, so it is never in
    // two lists. FOpettaja is switched before the final AnnounceChange(), which passes the news on
    // to the teacher it points to.
    FOpettaja->TALajit()->Remove(VakriItem(this));
    FOpettaja->AnnounceChange();
  }
  Uusi->TALajit()->SortAdd(VakriItem(this));
  Uusi->AnnounceChange();
  FOpettaja = Uusi;
  AnnounceChange();
  return true;
}

bool TTALaji::ChangeNimi(const QString& UusiNimi) {
  // Compared with the name in use, not the stored one: giving the school's default name to a type
  // with an empty name changes nothing and returns false.
  if (UusiNimi == Nimi()) return false;
  if (FOpettaja && FOpettaja->FindTALaji(UusiNimi)) return false;
  FNimi = UusiNimi;
  if (FOpettaja) {
    // The name is changed in place, so the teacher's list has to be sorted again, and after FNimi
    // is set, or it would be ordered by the old name.
    FOpettaja->TALajit()->SortAgain();
    FOpettaja->AnnounceChange();
  }
  AnnounceChange();
  return true;
}

/*
 * Keeps an editable copy of one bar's data and supports editing, comparing and copying it.
 * TaytaEditoriTiedot reads a bar into a record, Kloonaa duplicates the record, Muutoksia tells
 * whether two records differ, and Muutetut reduces two records to their difference. The copy
 * dialog keeps a cloned record and the ticks that choose what to copy, while the panel shows a
 * list of records as columns. The record lists point at objects of the model, so their contents
 * are saved as indices before a model change and looked up again after it; the two steps must come
 * as a pair.
 */
#include "vakri/editor/VakriEditoriUtils.h"

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"

// Stands in a difference record for a text that did not change. An empty string cannot do this,
// because clearing a text is a real change. EditoriEiMuutosta does the same for the numeric
// fields.
const QString EditoriEiDataa = QStringLiteral("#NO@DATA#");

namespace {

// Null while no dialog exists. The destructor resets it too, so it does not dangle if the dialog
// is deleted by another route than VapautaEditoriCopyDlg.
TEditoriCopyDlg* GCopyDlg = nullptr;

// Two missing lists are equal, but a missing list and an existing one differ even if the latter is
// empty. Muutetut relies on this, as null and empty mean different things in a difference record.
bool SamatIndeksit(const TSafeTList* a, const TSafeTList* b) {
  if (!a || !b) return a == b;
  return OlioListaIdxBuf(a) == OlioListaIdxBuf(b);
}

QByteArray IdxBuf(const TSafeTList* l) { return l ? OlioListaIdxBuf(l) : QByteArray(); }

// Puts the objects of the stored indices back into the list; deleted ones
// are not found and drop out.
void Palauta(const TEditoriTiedot& t, TSafeTList* l, const QByteArray& Buf) {
  // Without a school there is nowhere to look up the indices, so the list keeps its contents. A
  // null list stays null and keeps its meaning of being left out.
  if (!l || !t.Koulu()) return;
  // The result list is a temporary owned here; TaytaLista copies its items over before it is
  // freed.
  std::unique_ptr<TSafeTList> loydetyt(t.Koulu()->FindOliot(Buf, 0));
  t.TaytaLista(l, loydetyt.get());
}

uint32_t Indeksi(const TVakriBaseClass* o) { return o ? o->Idx() : 0; }

}  // namespace

// ===========================================================================
// TEditoriTiedot
// ===========================================================================

TEditoriTiedot::TEditoriTiedot(TVakriKoulu* Koulu) : FKoulu(Koulu) {
  // The record owns its six lists. All exist after construction, so a null list later means that
  // VapautaLista has removed it.
  Resurssit = UusiLista();
  OpeRes = UusiLista();
  HneRes = UusiLista();
  HloRes = UusiLista();
  MuuRes = UusiLista();
  OppRes = UusiLista();
}

TEditoriTiedot::~TEditoriTiedot() {
  for (TSafeTList* l : {Resurssit, OpeRes, HneRes, HloRes, MuuRes, OppRes}) delete l;
}

// The comparator captures the school pointer and not the record, so the school must live for as
// long as the list is sorted. Without a school the list gets no comparator.
TSafeTList* TEditoriTiedot::UusiLista() const {
  auto* l = new TSafeTList();
  if (TVakriKoulu* k = FKoulu)
    l->SetOnSortCompare([k](void* a, void* b) { return k->CompareResurssiTyyppiCaption(a, b); });
  return l;
}

// The target is emptied before the source is read, so the two must be different lists. A null
// source just empties the target, and duplicates in the source are added once.
void TEditoriTiedot::TaytaLista(TSafeTList* Lista, const TSafeTList* Lahde) const {
  if (!Lista) return;
  Lista->Clear();
  if (!Lahde) return;
  for (int i = 0; i < Lahde->Count(); ++i) Lista->SortAddUnique(Lahde->Items(i));
}

// Maps an object's type number to the list for that type. Null means either an unknown type or a
// list that has been released, so callers test the result. Resurssit holds mixed types and cannot
// be reached this way.
TSafeTList* TEditoriTiedot::Lista(int Tyyppi) const {
  switch (Tyyppi) {
    case 1: return OppRes;
    case 2: return OpeRes;
    case 3: return HneRes;
    case 4: return MuuRes;
    case 5: return HloRes;
    default: return nullptr;
  }
}

// Works on the address of the member so that the member itself becomes null. Left pointing at the
// deleted list, it would be deleted again in the destructor.
void TEditoriTiedot::VapautaLista(int Tyyppi) {
  TSafeTList** l = nullptr;
  switch (Tyyppi) {
    case 1: l = &OppRes; break;
    case 2: l = &OpeRes; break;
    case 3: l = &HneRes; break;
    case 4: l = &MuuRes; break;
    case 5: l = &HloRes; break;
    default: return;
  }
  delete *l;
  *l = nullptr;
}

// The caller owns the clone. Its lists are its own, so adding or removing items does not touch the
// source, but the items are the same model objects.
TEditoriTiedot* TEditoriTiedot::Kloonaa() const {
  auto* t = new TEditoriTiedot(FKoulu);
  t->PalkkiIdx = PalkkiIdx;
  t->Kurssi = Kurssi;
  t->RyhmaLukittu = RyhmaLukittu;
  t->Kurssityyppi = Kurssityyppi;
  t->Sijoitustyyppi = Sijoitustyyppi;
  t->TAMoodi = TAMoodi;
  t->KurssiNimi = KurssiNimi;
  t->RyhmaTunnus = RyhmaTunnus;
  t->Tunnus = Tunnus;
  t->Lisatietoja = Lisatietoja;
  t->Muistiinpanot = Muistiinpanot;
  t->AlkaaMyohemmin = AlkaaMyohemmin;
  // A difference record's missing lists stay empty in the clone.
  for (auto [mista, mihin] : {std::pair{Resurssit, t->Resurssit}, {OpeRes, t->OpeRes}, {HneRes, t->HneRes},
                              {HloRes, t->HloRes}, {MuuRes, t->MuuRes}, {OppRes, t->OppRes}})
    if (mista) mihin->CopyFrom(*mista);
  return t;
}

// This record is the old state and DiffData the new one; the caller owns the result. With Kurssi 5
// in both, the result holds EditoriEiMuutosta; going from 5 to 8 gives 8, and from 5 to 0 gives 0,
// which is a change and not a missing value.
TEditoriTiedot* TEditoriTiedot::Muutetut(const TEditoriTiedot* DiffData) const {
  auto* t = new TEditoriTiedot(FKoulu);
  // Copied without comparing, so that the difference still tells which bar it belongs to.
  t->PalkkiIdx = PalkkiIdx;
  auto luku = [](uint32_t vanha, uint32_t uusi) { return uusi != vanha ? uusi : EditoriEiMuutosta; };
  auto teksti = [](const QString& vanha, const QString& uusi) { return uusi != vanha ? uusi : EditoriEiDataa; };
  t->Kurssi = luku(Kurssi, DiffData->Kurssi);
  t->Kurssityyppi = luku(Kurssityyppi, DiffData->Kurssityyppi);
  t->Sijoitustyyppi = luku(Sijoitustyyppi, DiffData->Sijoitustyyppi);
  // The field is signed, so the marker is cast to its type. Code that tests for the marker has to
  // compare with the same cast value.
  t->TAMoodi = DiffData->TAMoodi != TAMoodi ? DiffData->TAMoodi : static_cast<int32_t>(EditoriEiMuutosta);
  t->KurssiNimi = teksti(KurssiNimi, DiffData->KurssiNimi);
  t->RyhmaTunnus = teksti(RyhmaTunnus, DiffData->RyhmaTunnus);
  t->Tunnus = teksti(Tunnus, DiffData->Tunnus);
  t->Lisatietoja = teksti(Lisatietoja, DiffData->Lisatietoja);
  t->Muistiinpanot = teksti(Muistiinpanot, DiffData->Muistiinpanot);
  // This field uses no marker value; the new value is copied in any case and the separate flag
  // tells whether it changed.
  t->AlkaaMyohemmin = DiffData->AlkaaMyohemmin;
  t->AlkaaMyohemminMuutettu = DiffData->AlkaaMyohemmin != AlkaaMyohemmin;
  // Equal lists are released, so null means unchanged, while a list that is present but empty
  // means that everything was removed. Resurssit is not compared and stays empty in the result.
  for (int tyyppi : {2, 3, 5, 4, 1}) {
    if (SamatIndeksit(Lista(tyyppi), DiffData->Lista(tyyppi)))
      t->VapautaLista(tyyppi);
    else if (DiffData->Lista(tyyppi))
      t->Lista(tyyppi)->CopyFrom(*DiffData->Lista(tyyppi));
  }
  return t;
}

// Each position in CheckBuffer selects one field, and '1' means that it is compared. Callers
// depend on these positions, so existing numbers must not be moved. With no original to compare
// with, the record counts as changed.
bool TEditoriTiedot::Muutoksia(const TEditoriTiedot* OrigData, const QString& CheckBuffer) const {
  if (!OrigData) return true;
  // A short buffer is filled up with '1' to 17 characters, which also keeps the at() calls below
  // within range. An empty buffer thus compares everything, and "00" skips only PalkkiIdx and
  // Kurssi.
  QString m = CheckBuffer;
  while (m.size() <= 16) m.append(QLatin1Char('1'));
  auto valittu = [&m](int p) { return m.at(p) == QLatin1Char('1'); };
  const TEditoriTiedot& o = *OrigData;
  if (valittu(0) && PalkkiIdx != o.PalkkiIdx) return true;
  if (valittu(1) && Kurssi != o.Kurssi) return true;
  if (valittu(2) && Kurssityyppi != o.Kurssityyppi) return true;
  if (valittu(3) && Sijoitustyyppi != o.Sijoitustyyppi) return true;
  if (valittu(4) && KurssiNimi != o.KurssiNimi) return true;
  if (valittu(5) && RyhmaTunnus != o.RyhmaTunnus) return true;
  if (valittu(6) && Tunnus != o.Tunnus) return true;
  if (valittu(7) && Lisatietoja != o.Lisatietoja) return true;
  if (valittu(8) && Muistiinpanot != o.Muistiinpanot) return true;
  if (valittu(9) && AlkaaMyohemmin != o.AlkaaMyohemmin) return true;
  // Lists are compared by the indices of their objects and not by pointers, so an object recreated
  // under the same index is no difference.
  if (valittu(10) && IdxBuf(OpeRes) != IdxBuf(o.OpeRes)) return true;
  if (valittu(11) && IdxBuf(HneRes) != IdxBuf(o.HneRes)) return true;
  if (valittu(12) && IdxBuf(HloRes) != IdxBuf(o.HloRes)) return true;
  if (valittu(13) && IdxBuf(MuuRes) != IdxBuf(o.MuuRes)) return true;
  if (valittu(14) && IdxBuf(OppRes) != IdxBuf(o.OppRes)) return true;
  if (valittu(15) && TAMoodi != o.TAMoodi) return true;
  return false;
}

// Returns a new list that the caller must delete. The first occurrence of an object decides its
// place: Resurssit with A, B and OppRes with B, C give A, B, C. Items are added unsorted, so the
// students that are not in Resurssit come last.
TSafeTList* TEditoriTiedot::KaikkiResurssit() const {
  auto* l = new TSafeTList();
  std::unordered_set<void*> mukana;
  if (Resurssit)
    for (int i = 0; i < Resurssit->Count(); ++i)
      if (mukana.insert(Resurssit->Items(i)).second) l->Add(Resurssit->Items(i));
  if (OppRes)
    for (int i = 0; i < OppRes->Count(); ++i)
      if (mukana.insert(OppRes->Items(i)).second) l->Add(OppRes->Items(i));
  return l;
}

// Runs while the old objects still exist, because their indices cannot be read once the change has
// replaced them.
void TEditoriTiedot::HandleBeforeChange(TObject*) {
  FTurvattu = true;
  FTempOpe = IdxBuf(OpeRes);
  FTempHne = IdxBuf(HneRes);
  FTempHlo = IdxBuf(HloRes);
  FTempMuu = IdxBuf(MuuRes);
  FTempOpp = IdxBuf(OppRes);
  FTempRes = IdxBuf(Resurssit);
}

void TEditoriTiedot::HandleAfterChange(TObject*) {
  // A record made during the change holds the changed model's objects
  // already; without stored indices its lists would be emptied.
  if (!FTurvattu) return;
  // Cleared so that the stored indices are used once. A later call without a new
  // HandleBeforeChange then leaves the lists alone.
  FTurvattu = false;
  Palauta(*this, OpeRes, FTempOpe);
  Palauta(*this, HneRes, FTempHne);
  Palauta(*this, HloRes, FTempHlo);
  Palauta(*this, MuuRes, FTempMuu);
  Palauta(*this, OppRes, FTempOpp);
  Palauta(*this, Resurssit, FTempRes);
}

// ===========================================================================
// Filling from a bar
// ===========================================================================

void TaytaEditoriTiedot(TEditoriTiedot& Tiedot, TPalkki* Palkki, bool Uudelleen, bool Varattu,
                        const TEditoriPidettavat& Pidettavat) {
  // The counts are reset before the bar is tested, so a call without a bar leaves no old counts
  // behind. The other fields then keep their values. A field set in Pidettavat also keeps what the
  // record already holds.
  Tiedot.RyhmaManualOppLkm = 0;
  Tiedot.RyhmaMaxOppLkm = 0;
  if (!Palkki) return;
  TRyhma* g = Palkki->Ryhma();
  // For a reserved bar, or one without a group, the course and group fields are not written and
  // keep their earlier values.
  if (!Varattu && g) {
    if (g->Kurssi() && !Pidettavat.Kurssi) {
      Tiedot.Kurssi = g->Kurssi()->Idx();
      Tiedot.KurssiNimi = g->Kurssi()->Caption();
    }
    if (!Pidettavat.RyhmaTunnus) Tiedot.RyhmaTunnus = g->RyhmaTunnus();
    // The manual count is stored only when it differs from the actual one, and 0 means that there
    // is none. With 20 students and a manual count of 25 the record gets 25; with 20 and 20 it
    // stays 0 and the panel counts the list instead.
    const int32_t manuaali = Palkki->SingleManualOppCount(false, true);
    if (Palkki->OppCount(false, true) != manuaali) Tiedot.RyhmaManualOppLkm = manuaali;
    Tiedot.RyhmaMaxOppLkm = g->MaxOppLkm();
  }
  if (!Pidettavat.Kurssityyppi) Tiedot.Kurssityyppi = Indeksi(Palkki->KurssiTyyppi(nullptr, false));
  if (!Pidettavat.Sijoitustyyppi) Tiedot.Sijoitustyyppi = Indeksi(Palkki->SijoitusTyyppi(nullptr, false));
  if (!Pidettavat.TAMoodi) {
    const int32_t m = Palkki->TAMoodi(nullptr, false);
    Tiedot.TAMoodi = m > 0 ? m : 0;
  }
  if (!Pidettavat.Tunnus) Tiedot.Tunnus = Palkki->Tunnus();
  if (!Pidettavat.Lisatietoja) Tiedot.Lisatietoja = Palkki->Lisatietoja();
  if (!Pidettavat.Muistiinpanot) Tiedot.Muistiinpanot = Palkki->Muistiinpanot();
  // A refill keeps the value already in the record, as it also keeps the student list of an
  // unreserved bar further down.
  if (!Uudelleen) Tiedot.AlkaaMyohemmin = Palkki->AlkaaMyohemmin();
  Tiedot.RyhmaLukittu = g && g->Lukittu();
  // OppRes is left out on purpose of the refill case: it is emptied only for a reserved bar or
  // just before it is filled again.
  for (TSafeTList* l : {Tiedot.Resurssit, Tiedot.OpeRes, Tiedot.HneRes, Tiedot.HloRes, Tiedot.MuuRes})
    if (l) l->Clear();
  if (Varattu && Tiedot.OppRes) Tiedot.OppRes->Clear();
  // Each resource goes into Resurssit and also into the list of its own type. A type without a
  // list, or with a released one, ends up in Resurssit only.
  if (TSafeTList* muut = Palkki->MuutResurssit()) {
    for (int i = 0; i < muut->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(muut->Items(i));
      if (Tiedot.Resurssit) Tiedot.Resurssit->SortAddUnique(muut->Items(i));
      if (TSafeTList* l = Tiedot.Lista(o->Tyyppi())) l->SortAddUnique(muut->Items(i));
    }
  }
  if (!Varattu && !Uudelleen && Tiedot.OppRes) {
    Tiedot.OppRes->Clear();
    const int n = Palkki->OppCount(false, true);
    for (int i = 0; i < n; ++i)
      if (TOppilas* s = Palkki->GetOppilas(i)) Tiedot.OppRes->SortAddUnique(VakriItem(s));
  }
}

// ===========================================================================
// TEditoriCopyDlg
// ===========================================================================

TEditoriCopyDlg* EditoriCopyDlg() { return GCopyDlg; }

// Repeated calls return the same dialog. It has no owner component, so it lives until
// VapautaEditoriCopyDlg or another delete.
TEditoriCopyDlg* LuoEditoriCopyDlg() {
  if (!GCopyDlg) GCopyDlg = new TEditoriCopyDlg(nullptr);
  return GCopyDlg;
}

void VapautaEditoriCopyDlg() {
  delete GCopyDlg;
  GCopyDlg = nullptr;
}

// Creates the controls without placing them. Positions depend on which boxes are visible, and that
// is settled in DoShow, which also replaces the captions given here.
TEditoriCopyDlg::TEditoriCopyDlg(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("EditoriCopyDlg"));
  SetBorderStyle(bsDialog);
  SetTag(7);
  SetCaption(QStringLiteral("Valitse kopioitavat tiedot"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);

  AlaPaneeli = new TPanel(this);
  AlaPaneeli->SetName(QStringLiteral("AlaPaneeli"));
  AlaPaneeli->SetAlign(alBottom);
  AlaPaneeli->SetHeight(ScaleByDpi(41));
  AlaPaneeli->SetBevelOuter(bvNone);
  AlaPaneeli->SetCaption(QString());
  AlaPaneeli->SetParent(this);

  KopioitavatPanel = new TGroupBox(this);
  KopioitavatPanel->SetName(QStringLiteral("KopioitavatPanel"));
  KopioitavatPanel->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  KopioitavatPanel->SetParent(this);

  auto boksi = [this](const char* nimi, const char* teksti) {
    auto* c = new TCheckBox(this);
    c->SetName(QString::fromLatin1(nimi));
    c->SetCaption(QString::fromUtf8(teksti));
    // Ticked before OnClick is attached, so that the change cannot run CheckClick while the
    // remaining boxes and the Ok button are still to be created.
    c->SetChecked(true);
    c->SetParent(KopioitavatPanel);
    c->OnClick = [this](TObject* s) { CheckClick(s); };
    return c;
  };
  Kurssityyppi = boksi("Kurssityyppi", "Kurssityyppi");
  Sijoitustyyppi = boksi("Sijoitustyyppi", "Sijoitustyyppi");
  Tunnus = boksi("Tunnus", "Tunnin tunnus");
  Lisatiedot = boksi("Lisatiedot", "Lisatiedot");
  Opettajat = boksi("Opettajat", "Opettajat");
  Opetustilat = boksi("Opetustilat", "Opetustilat");
  MuutResurssit = boksi("MuutResurssit", "Muut resurssit");
  Opiskelijat = boksi("Opiskelijat", "Opiskelijat");
  Muistiinpanot = boksi("Muistiinpanot", "Muistiinpanot/kommentit");
  Henkilokunta = boksi("Henkilokunta", "Henkilökunta");
  TAMoodi = boksi("TAMoodi", "Työaika");

  Ok = new TButton(this);
  Ok->SetName(QStringLiteral("Ok"));
  Ok->SetCaption(QStringLiteral("Ok"));
  Ok->SetParent(AlaPaneeli);
  Ok->SetDefault(true);
  Ok->OnClick = [this](TObject* s) { OkClick(s); };
  Hylkaa = new TButton(this);
  Hylkaa->SetName(QStringLiteral("Hylkaa"));
  Hylkaa->SetCaption(QStringLiteral("Hylkää"));
  Hylkaa->SetParent(AlaPaneeli);
  Hylkaa->SetCancel(true);
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };

  // Without an update timer no hooks are registered, and the held record is not carried over model
  // changes.
  if (TVakriUpdateTimer* ut = VakriUpdateTimer()) {
    FUpdate = ut->AddUpdateOlio(this);
    // The dialog can hold its record across model changes, so it saves the indices itself and does
    // not call the record's own handlers.
    FUpdate->OnBeforeChange = [this](TObject*) {
      if (!FCopyTiedot) return;
      FTempOpe = IdxBuf(FCopyTiedot->OpeRes);
      FTempHne = IdxBuf(FCopyTiedot->HneRes);
      FTempHlo = IdxBuf(FCopyTiedot->HloRes);
      FTempMuu = IdxBuf(FCopyTiedot->MuuRes);
      FTempOpp = IdxBuf(FCopyTiedot->OppRes);
      FTempRes = IdxBuf(FCopyTiedot->Resurssit);
    };
    FUpdate->OnAfterChange = [this](TObject*) {
      if (!FCopyTiedot) return;
      Palauta(*FCopyTiedot, FCopyTiedot->OpeRes, FTempOpe);
      Palauta(*FCopyTiedot, FCopyTiedot->HneRes, FTempHne);
      Palauta(*FCopyTiedot, FCopyTiedot->HloRes, FTempHlo);
      Palauta(*FCopyTiedot, FCopyTiedot->MuuRes, FTempMuu);
      Palauta(*FCopyTiedot, FCopyTiedot->OppRes, FTempOpp);
      Palauta(*FCopyTiedot, FCopyTiedot->Resurssit, FTempRes);
    };
  }
}

TEditoriCopyDlg::~TEditoriCopyDlg() {
  Clear();
  // The hooks capture this dialog, so they must be removed before it goes away. The timer is
  // fetched again because it may already be gone at shutdown.
  if (FUpdate)
    if (TVakriUpdateTimer* ut = VakriUpdateTimer()) ut->FreeUpdateOlio(this);
  if (GCopyDlg == this) GCopyDlg = nullptr;
}

void TEditoriCopyDlg::Clear() {
  delete FCopyTiedot;
  FCopyTiedot = nullptr;
}

// Stores a clone, so the caller keeps its own record and may change or delete it freely. Value
// must not be the record already held here, since Clear deletes that one before the cloning. Null
// just empties the dialog.
void TEditoriCopyDlg::SetCopyTiedot(const TEditoriTiedot* Value) {
  Clear();
  if (Value) FCopyTiedot = Value->Kloonaa();
}

// The explicit popup parent keeps the dialog above the given form.
void TEditoriCopyDlg::SetParentForm(TForm* Value) {
  FParentForm = Value;
  SetPopupMode(pmExplicit);
  SetPopupParent(Value);
}

// A box is usable only if the record has the matching list; with no record all five are disabled.
// The ticks are left as they are. The Ok button is not updated here but in DoShow, so call this
// before showing the dialog.
void TEditoriCopyDlg::CheckControlsEnabled(const TEditoriTiedot* Tiedot) {
  Opettajat->SetEnabled(Tiedot && Tiedot->OpeRes);
  Opetustilat->SetEnabled(Tiedot && Tiedot->HneRes);
  Henkilokunta->SetEnabled(Tiedot && Tiedot->HloRes);
  MuutResurssit->SetEnabled(Tiedot && Tiedot->MuuRes);
  Opiskelijat->SetEnabled(Tiedot && Tiedot->OppRes);
}

bool TEditoriCopyDlg::CopyKurssiTyyppi() const { return Kurssityyppi->Checked(); }
bool TEditoriCopyDlg::CopySijoitusTyyppi() const { return Sijoitustyyppi->Checked(); }
bool TEditoriCopyDlg::CopyTunnus() const { return Tunnus->Checked(); }
bool TEditoriCopyDlg::CopyLisatiedot() const { return Lisatiedot->Checked(); }
bool TEditoriCopyDlg::CopyMuistiinpanot() const { return Muistiinpanot->Checked(); }
bool TEditoriCopyDlg::CopyOpettajat() const { return Opettajat->Checked(); }
bool TEditoriCopyDlg::CopyOpetustilat() const { return Opetustilat->Checked(); }
bool TEditoriCopyDlg::CopyHenkilokunta() const { return Henkilokunta->Checked(); }
bool TEditoriCopyDlg::CopyMuutResurssit() const { return MuutResurssit->Checked(); }
bool TEditoriCopyDlg::CopyOpiskelijat() const { return Opiskelijat->Checked(); }
// The box keeps its tick while hidden, so visibility has to be tested as well; otherwise a school
// that does not use this field would have it copied.
bool TEditoriCopyDlg::CopyTAMoodi() const { return TAMoodi->Visible() && TAMoodi->Checked(); }

// Texts are fetched at each showing, so they follow the current language. The order of the last
// steps matters: ticks and visibility first, then the layout, the state of Ok, and centring once
// the size is known.
void TEditoriCopyDlg::DoShow() {
  SetCaption(LocText(7494, QStringLiteral("Valitse kopioitavat tiedot")));
  Kurssityyppi->SetCaption(FOpetusta ? LocText(93, QStringLiteral("Kurssityyppi"))
                                     : LocText(6568, QStringLiteral("Tehtävän tyyppi")));
  Sijoitustyyppi->SetCaption(LocText(138, QStringLiteral("Sijoitustyyppi")));
  Tunnus->SetCaption(LocText(3807, QStringLiteral("Tunnin tunnus")));
  Lisatiedot->SetCaption(LocText(100, QStringLiteral("Lisätietoja")));
  Opettajat->SetCaption(LocText(6, QStringLiteral("Opettajat")));
  Opetustilat->SetCaption(LocText(19, QStringLiteral("Opetustilat")));
  MuutResurssit->SetCaption(LocText(40, QStringLiteral("Muut resurssit")));
  Opiskelijat->SetCaption(LocText(9, QStringLiteral("Opiskelijat")));
  Muistiinpanot->SetCaption(LocText(8854, QStringLiteral("Muistiinpanot/kommentit")));
  Henkilokunta->SetCaption(LocText(41, QStringLiteral("Henkilökunta")));
  TAMoodi->SetCaption(LocText(11523, QStringLiteral("Työn luonne")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  // The students of a teaching bar are offered unticked.
  if (Opiskelijat->Checked()) Opiskelijat->SetChecked(FVarattu);
  // Has to precede AsetaPaikat and CheckClick, which both pass over this box when it is hidden.
  TAMoodi->SetVisible(FKoulu && FKoulu->IsTAMoodiSeurantaKaytossa());
  AsetaPaikat();
  CheckClick(nullptr);
  CenterForm(this, Screen ? Screen->ActiveForm() : nullptr);
  TForm::DoShow();
}

// Places the visible boxes in columns of six and sizes the form around them. At unscaled pixels,
// eleven boxes give columns of six and five at left edges 10 and 170, and a client width of 170 +
// 160 = 330.
void TEditoriCopyDlg::AsetaPaikat() {
  int vasen = ScaleByDpi(10), yla = ScaleByDpi(10), alin = yla, sarakkeessa = 0;
  for (TCheckBox* c : {Kurssityyppi, Sijoitustyyppi, Tunnus, TAMoodi, Lisatiedot, Muistiinpanot, Opettajat,
                       Opetustilat, Henkilokunta, MuutResurssit, Opiskelijat}) {
    if (!c->Visible()) continue;
    // Tested before a box is placed and not after, so exactly six visible boxes do not open an
    // empty second column.
    if (sarakkeessa == 6) {
      vasen += ScaleByDpi(150) + ScaleByDpi(10);
      yla = ScaleByDpi(10);
      sarakkeessa = 0;
    }
    c->SetBounds(vasen, yla, ScaleByDpi(150), c->Height());
    yla += c->Height() + ScaleByDpi(5);
    // The last column may be shorter than the first, so the height comes from the lowest point
    // reached in any column.
    alin = std::max(alin, yla);
    ++sarakkeessa;
  }
  SetClientWidth(vasen + ScaleByDpi(160));
  SetClientHeight(alin + AlaPaneeli->Height() + ScaleByDpi(35));
  KopioitavatPanel->SetBounds(ScaleByDpi(4), ScaleByDpi(2), ClientWidth() - ScaleByDpi(8),
                              ClientHeight() - AlaPaneeli->Height() - ScaleByDpi(4));
  // The boxes sit in the group box; its frame takes the first pixels.
  const int napit = ScaleByDpi(75);
  // The buttons lie on either side of the centre line with 4 pixels each. In a width of 330 Ok
  // spans 86 to 161 and Hylkaa 169 to 244, before scaling.
  Ok->SetBounds(ClientWidth() / 2 - napit - ScaleByDpi(4), ScaleByDpi(8), napit, ScaleByDpi(25));
  Hylkaa->SetBounds(ClientWidth() / 2 + ScaleByDpi(4), ScaleByDpi(8), napit, ScaleByDpi(25));
}

// Ok is available only while at least one box is both enabled and ticked, so a tick on a disabled
// box does not count. The sender is not used, which lets DoShow pass null.
void TEditoriCopyDlg::CheckClick(TObject*) {
  bool ok = false;
  for (TCheckBox* c : {Kurssityyppi, Sijoitustyyppi, Tunnus, Lisatiedot, Opettajat, Opetustilat, MuutResurssit,
                       Opiskelijat, Muistiinpanot, Henkilokunta})
    ok = ok || (c->Enabled() && c->Checked());
  ok = ok || (TAMoodi->Visible() && TAMoodi->Enabled() && TAMoodi->Checked());
  Ok->SetEnabled(ok);
}

// Setting a nonzero result ends the modal loop. The caller tells the buttons apart by the value, 6
// here and 7 for Hylkaa, so both must stay in step with the callers.
void TEditoriCopyDlg::OkClick(TObject*) { SetModalResult(6); }

void TEditoriCopyDlg::HylkaaClick(TObject*) { SetModalResult(7); }

// ===========================================================================
// TSijEditorPanel
// ===========================================================================

TSijEditorPanel::TSijEditorPanel() { SetColHeader(true); }

// With no target given, a panel of this class is created here, which makes the cast valid. A
// target passed in must therefore be a TSijEditorPanel or derived from it.
TCustomInfoPanel* TSijEditorPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TSijEditorPanel*>(TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TSijEditorPanel()));
  // Only the pointer is taken over: both panels show the same records, which must outlive them
  // both.
  k->FTiedot = FTiedot;
  k->FKetjuJarjLkm = FKetjuJarjLkm;
  k->FVarattu = FVarattu;
  return k;
}

// Builds one column for each record, with the headings in column 0. Old stripes are cleared first,
// since they would otherwise remain from the previous fill. Without records only the headings are
// shown.
void TSijEditorPanel::FillData() {
  TCustomInfoPanel::FillData();
  ClearRaitaCols();
  PalkkiInfoOtsikot(*this, FVarattu);
  if (!FTiedot) return;
  auto lyh = [](const TSafeTList* l) {
    const QString s = l ? ListaLyhCaption(l, QStringLiteral(", "), 0) : QString();
    return s.isEmpty() ? QStringLiteral("-") : s;
  };
  for (int i = 0; i < FTiedot->Count(); ++i) {
    const auto* t = static_cast<const TEditoriTiedot*>(FTiedot->Items(i));
    const int c = i + 1;
    // The record stores only the index of the bar, so a bar that is no longer found shows as
    // question marks and the rest of its column is still filled.
    TPalkki* p = FKoulu ? FKoulu->FindPalkki(t->PalkkiIdx) : nullptr;
    AddCell(0, c, p ? p->SingleCaption() : QStringLiteral("???"));
    AddCell(1, c, lyh(t->OpeRes));
    AddCell(2, c, lyh(t->HneRes));
    AddCell(3, c, lyh(t->HloRes));
    AddCell(4, c, lyh(t->MuuRes));
    TVakriBaseClass* kt = FKoulu ? FKoulu->FindOlio(t->Kurssityyppi, vakrityyppi::KurssiTyyppi) : nullptr;
    AddCell(5, c, kt ? kt->LyhCaption() : QStringLiteral("-"));
    TVakriBaseClass* st = FKoulu ? FKoulu->FindOlio(t->Sijoitustyyppi, vakrityyppi::SijoitusTyyppi) : nullptr;
    AddCell(6, c, st ? st->LyhCaption() : QStringLiteral("-"));
    const int opp = t->OppRes ? t->OppRes->Count() : 0;
    // A positive manual count overrides the length of the list: manual 25 with 20 students shows
    // 25. Without one, no students show as a dash, a single student by name, and several as a
    // number.
    const int n = t->RyhmaManualOppLkm > 0 ? t->RyhmaManualOppLkm : opp;
    QString teksti = QString::number(n);
    if (t->RyhmaManualOppLkm <= 0) {
      if (opp == 0)
        teksti = QStringLiteral("-");
      else if (opp == 1)
        teksti = VakriOlio(t->OppRes->Items(0))->LongCaption();
    }
    // A maximum of 0 means no limit and leaves the colour at 0. With a maximum of 20, a count of
    // 21 is red, 20 is grey and 19 keeps 0. TColor holds red in its lowest byte.
    TColor v = 0;
    if (t->RyhmaMaxOppLkm > 0) {
      if (n > t->RyhmaMaxOppLkm)
        v = TColor(0x000000FF);
      else if (n == t->RyhmaMaxOppLkm)
        v = TColor(0x808080);
    }
    AddCell(7, c, teksti, false, v);
    // Marks the records from position FKetjuJarjLkm on. With a value of 2, records 0 and 1 stay
    // plain and the stripes begin at column 3.
    if (i >= FKetjuJarjLkm) AddRaitaCol(c);
  }
}

// The multi-card grid's rows and the grid: columns from a page's fields,
// loading the cards, editing, filtering in memory, reverting, saving one
// change set per card, and the rights mode with its rows per field.
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/PickCode.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kenttanum.h"
#include "record/kortti.h"
#include "record/oikeudet.h"
#include "registry/cardeditor/SelkarGridForm.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

using namespace customgridctrl;

namespace {

// Gives null for a null pointer or an object of another type, so callers test the result.
TSelkarKorttiData* SgRivi(TObject* O) { return dynamic_cast<TSelkarKorttiData*>(O); }

// The language of the register's owner, or 1 when there is no register or owner to ask.
int32_t SgKayttoKieli(TKanta* Kanta) {
  if (Kanta && Kanta->Owner()) return Kanta->Owner()->Kieli();
  return 1;
}

// The list is a run of signed 16-bit group numbers, low byte first: the bytes 2C 01 are 0x012C,
// group 300. A single byte left over at the end is ignored. OikeusLista writes the same format.
bool SgRyhmaListassa(const QByteArray& Lista, int32_t Kortti) {
  for (qsizetype p = 0; p + 1 < Lista.size(); p += 2) {
    const int16_t n = static_cast<int16_t>(static_cast<uint8_t>(Lista.at(p)) | (static_cast<uint8_t>(Lista.at(p + 1)) << 8));
    if (n == Kortti) return true;
  }
  return false;
}

// Joins a group's register-wide rights G (capital letters) with the field's own read and write
// lists (small letters) into the text of one cell. G "W" with the group in the read list gives
// "rW"; no rights at all give an empty text. "F" and "RW" are shown as they are, whatever the
// field's lists hold.
QString SgOikeusKirjaimet(const QByteArray& G, bool R, bool W) {
  if (G == "F") return QStringLiteral("F");
  if (G == "RW") return QStringLiteral("RW");
  if (G == "R") return W ? QStringLiteral("Rw") : (R ? QStringLiteral("r") : QStringLiteral("R"));
  if (G == "W") return R ? QStringLiteral("rW") : (W ? QStringLiteral("w") : QStringLiteral("W"));
  if (R && W) return QStringLiteral("rw");
  if (R) return QStringLiteral("r");
  if (W) return QStringLiteral("w");
  return {};
}

int SgKysy(const QString& Teksti, const QString& Otsikko, uint32_t Liput) {
  return ShowMessageBox(Teksti, Otsikko, Liput);
}

}  // namespace

// ---------------------------------------------------------------------------
// Rows

TSelkarKorttiData::TSelkarKorttiData(TSelkarGridCtrl* AOwner) : FData(1), FOwner(AOwner) {}

// Slot 0 is the row's caption, and the field at position i of the list takes slot i + 1, the same
// number its column gets as PaikkaNro. Sarake is the index of the grid column instead, -1 for a
// field without one, so the columns must exist before the rows. Without a card all values start
// empty.
void TSelkarKorttiData::Init(TSafeTList* KenttaList, TRekKorttiBase* DataKortti) {
  if (FOwner) FOwner->Muuttui();
  const int n = KenttaList ? KenttaList->Count() : 0;
  // Growing the vector keeps slot 0, so a caption set before Init survives.
  FData.resize(static_cast<size_t>(n) + 1);
  TRekKorttiBase* kortti = DataKortti;
  std::unique_ptr<TVrkKentat> vrk = kortti ? kortti->GetVrkKentat() : nullptr;
  for (int i = 1; i <= n; ++i) {
    auto* m = static_cast<TKenttaMaaritys*>(KenttaList->Items(i - 1));
    TKenttaData& d = FData[static_cast<size_t>(i)];
    d.Kentta = m->Numero();
    d.Sarake = FOwner ? FOwner->IndexOfSarake(d.Kentta) : -1;
    d.OrigData = kortti ? kortti->Get(d.Kentta) : QByteArray();
    d.NykData = d.OrigData;
    d.VrkKentta = vrk && vrk->FindKentta(d.Kentta);
  }
}

// The rights mode's counterpart of Init: one slot per group, with the group's card number in
// Kentta. The original and current values are set alike, so a call after saving also makes the row
// count as unchanged.
void TSelkarKorttiData::InitOikeudet(const TOikeusRyhmat& Ryhmat, const QByteArray& ReadGroups,
                                     const QByteArray& WriteGroups) {
  if (FOwner) FOwner->Muuttui();
  FData.resize(Ryhmat.size() + 1);
  for (size_t p = 0; p < Ryhmat.size(); ++p) {
    const TOikeusRyhma& r = Ryhmat[p];
    TKenttaData& d = FData[p + 1];
    d.Kentta = r.Kortti;
    d.Sarake = FOwner ? FOwner->IndexOfSarake(r.Kortti) : -1;
    d.OrigData = StrToRaw(SgOikeusKirjaimet(r.GroupOikeus, SgRyhmaListassa(ReadGroups, r.Kortti),
                                          SgRyhmaListassa(WriteGroups, r.Kortti)));
    d.NykData = d.OrigData;
    d.VrkKentta = false;
  }
}

// An index outside the slots throws here, while GetData returns an empty value when Slot finds
// nothing.
const TKenttaData& TSelkarKorttiData::GetItem(int Index) const { return FData.at(static_cast<size_t>(Index)); }
void TSelkarKorttiData::SetItem(int Index, const TKenttaData& Value) {
  FData.at(static_cast<size_t>(Index)) = Value;
  if (FOwner) FOwner->Muuttui();
}

QByteArray TSelkarKorttiData::GetData(int Index) const {
  const TKenttaData* d = Slot(Index);
  return d ? d->NykData : QByteArray();
}

// An index out of range is ignored, and storing the value already there does not report a change
// to the grid. The original value stays as it was, for IsMuuttunut and RevertChanges.
void TSelkarKorttiData::SetData(int Index, const QByteArray& Value) {
  if (Index < 0 || Index >= Count()) return;
  TKenttaData& d = FData[static_cast<size_t>(Index)];
  if (d.NykData == Value) return;
  d.NykData = Value;
  if (FOwner) FOwner->Muuttui();
}

// Counting starts from 1 because slot 0 holds the caption, which is not a saved field.
bool TSelkarKorttiData::IsMuuttunut() const {
  for (size_t i = 1; i < FData.size(); ++i)
    if (FData[i].IsMuuttunut()) return true;
  return false;
}

// A positive number asks about that one slot and gives 0 or 1; zero or less counts all fields. For
// a row with changes in slots 2 and 5, passing 0 gives 2, passing 5 gives 1 and passing 3 gives 0.
int TSelkarKorttiData::MuuttuviaTietoja(int MuutosSarake) const {
  if (MuutosSarake > 0) {
    const TKenttaData* d = Slot(MuutosSarake);
    return d && d->IsMuuttunut() ? 1 : 0;
  }
  int n = 0;
  for (size_t i = 1; i < FData.size(); ++i)
    if (FData[i].IsMuuttunut()) ++n;
  return n;
}

// A value below 1 reverts all fields, so a caller that means one column must not pass the
// caption's 0. A number past the last slot reverts nothing.
void TSelkarKorttiData::RevertChanges(int Sarake) {
  if (FOwner) FOwner->Muuttui();
  if (Sarake < 1) {
    for (size_t i = 1; i < FData.size(); ++i) FData[i].NykData = FData[i].OrigData;
  } else if (Sarake < Count()) {
    FData[static_cast<size_t>(Sarake)].NykData = FData[static_cast<size_t>(Sarake)].OrigData;
  }
  // The refusal was about the changes now gone; kept, it would be listed again and keep the card from being re-read.
  if (!IsMuuttunut()) FSaveErrorStr.clear();
}

// Adds the row's changed fields to the card's change set. The previous refusal is cleared first,
// so a new attempt starts without it. When a required value is missing, the set comes back empty
// and FSaveErrorStr holds the reason; TallennaMuutokset then skips the sending and keeps the row.
void TSelkarKorttiData::GetMuutokset(TMuutokset* Muutokset) {
  FSaveErrorStr.clear();
  for (size_t i = 1; i < FData.size(); ++i) {
    const TKenttaData& d = FData[i];
    if (!d.IsMuuttunut()) continue;
    if (FOwner && !FOwner->CheckMuutos(d.Sarake, d.NykData, FSaveErrorStr)) {
      // Nothing of a card with a missing required value is sent.
      Muutokset->Clear();
      return;
    }
    // A field without a column has Sarake -1; its change is still added, but without a unique key.
    TCustomSarake* s = FOwner && d.Sarake >= 0 && d.Sarake < FOwner->SarakeCount() ? FOwner->Sarake(d.Sarake) : nullptr;
    if (s && s->Uniikki() > 0) Muutokset->AddUniikkiAvain(d.Kentta, s->Uniikki());
    Muutokset->AddNewMuutos(d.Kentta, d.NykData, MuutosIgnore);
  }
}

// Packs the numbers of the groups whose cell contains the letter, in the format SgRyhmaListassa
// reads: group 300 becomes 2C 01. The comparison is case-sensitive, so 'r' finds "r", "rw" and
// "rW" but not "R", which comes from the group itself and not from the field.
QByteArray TSelkarKorttiData::OikeusLista(QChar Kirjain) const {
  QByteArray r;
  for (size_t i = 1; i < FData.size(); ++i) {
    if (!RawToStr(FData[i].NykData).contains(Kirjain)) continue;
    const int32_t k = FData[i].Kentta;
    // A number that does not fit in 16 signed bits is written as 0.
    const int16_t n = (k < -32768 || k > 32767) ? 0 : static_cast<int16_t>(k);
    r.append(static_cast<char>(n & 0xFF));
    r.append(static_cast<char>((static_cast<uint16_t>(n) >> 8) & 0xFF));
  }
  return r;
}

QByteArray TSelkarKorttiData::GetReadOikeudet() const { return OikeusLista(u'r'); }
QByteArray TSelkarKorttiData::GetWriteOikeudet() const { return OikeusLista(u'w'); }

// The constructor creates slot 0, so the caption can be read or set before Init.
QString TSelkarKorttiData::Caption() const { return RawToStr(FData[0].NykData); }
void TSelkarKorttiData::SetCaption(const QString& Value) { SetData(0, StrToRaw(Value)); }

// ---------------------------------------------------------------------------
// The grid

TSelkarGridCtrl::TSelkarGridCtrl(TComponent* AOwner)
    : TCustomGridCtrl(AOwner),
      FCache(std::make_unique<TGetWithParseriCache>()),
      FOlioCache(std::make_unique<TSafeTList>()) {
  SetSummaRiviMode(srmRiviLkm);
  SetMultiSelect(true);
  OnEdit = [this](TObject* S, TObject* O, TCustomSarake* Sar, const QString& D, const QString& OD) {
    return SarakeEdit(S, O, Sar, D, OD);
  };
  // The revert entries at the end of the base menu.
  if (TPopupMenu* menu = MainMenu()) {
    auto* viiva = new TMenuItem(menu);
    viiva->SetCaption(QStringLiteral("-"));
    menu->Items()->Add(viiva);
    // The tag is what RevertChanges goes by: 1 for whole rows, 2 for one column. A tag changed
    // here must be changed there too.
    auto lisaa = [this, menu](int Nro, const QString& Oletus, int Tag) {
      auto* m = new TMenuItem(menu);
      m->SetCaption(LocText(Nro, Oletus));
      m->SetTag(Tag);
      m->OnClick = [this](TObject* Sender) { RevertChanges(Sender); };
      menu->Items()->Add(m);
      return m;
    };
    FPeruutaRiviMnu = lisaa(9187, QStringLiteral("Peruuta muutokset valituilta riveiltä"), 1);
    FPeruutaSarakeMenu = lisaa(9188, QStringLiteral("Peruuta muutokset valituilta riveiltä valitusta sarakkeesta"), 2);
  }
}

// The open editor is stopped first, while the row it edits still exists.
TSelkarGridCtrl::~TSelkarGridCtrl() {
  if (Edit()) StopEdit(this);
  VapautaRivit();
}

// FOlioCache owns the rows; the shown and selected lists only borrow them and are emptied first,
// so they hold no pointer to a deleted row.
void TSelkarGridCtrl::VapautaRivit() {
  FOliot->Clear();
  FValitutOliot->Clear();
  for (int i = 0; i < FOlioCache->Count(); ++i) delete static_cast<TSelkarKorttiData*>(FOlioCache->Items(i));
  FOlioCache->Clear();
  FRivinKortit.clear();
}

void TSelkarGridCtrl::CheckMuutokset() {
  if (OnCheckMuutokset) OnCheckMuutokset(this);
}

int TSelkarGridCtrl::IndexOfSarake(int32_t KenttaNumero) const {
  for (int i = 0; i < SarakeCount(); ++i)
    if (Sarake(i)->KenttaNum() == KenttaNumero) return i;
  return -1;
}

// The number set answers quickly for a card without a row. It must be kept in step with
// FOlioCache, as LisaaRivi, SetOikeusKentat and TallennaMuutokset do, or a loaded row is not
// found.
TSelkarKorttiData* TSelkarGridCtrl::Rivi(int32_t Kortti) const {
  if (!FRivinKortit.count(Kortti)) return nullptr;
  for (int i = 0; i < FOlioCache->Count(); ++i) {
    auto* r = static_cast<TSelkarKorttiData*>(FOlioCache->Items(i));
    if (r->KorttiNum() == Kortti) return r;
  }
  return nullptr;
}

// ---- columns

TCustomSarake* TSelkarGridCtrl::LuoSarake(TKenttaMaaritys* M) {
  // Picks the column class by the field's type; type 1 is split into clock times and decimals. An
  // unknown type gives null and LuoSarakkeet leaves the field out. The new column is handed to the
  // grid with AddSarake.
  TAluKentta* alu = M->AluKentta();
  switch (M->Tyyppi()) {
    case 0: return new TSelkarTxtSarake;
    case 1: {
      if (M->IsKellonaika()) {
        auto* s = new TSelkarKloSarake;
        return s;
      }
      return new TSelkarDecimalSarake;
    }
    case 2: {
      auto* s = new TSelkarValintaSarake;
      s->SetRol(M->LocaleRolString(0));
      s->SetHiddenRolStr(M->HiddenRolString(), alu ? alu->PiilotettavatRollit() : QByteArray());
      s->OnOpenPicker = [this](TObject* Sender) { OpenPicker(Sender); };
      return s;
    }
    case 3: return new TSelkarHetuSarake;
    case 4: {
      auto* s = new TSelkarPvmSarake;
      s->OnOpenKysyPvm = [this](TObject* Sender) { OpenKysyPvm(Sender); };
      return s;
    }
    case 5: return new TSelkarMurtoSarake;
    case 6: return new TSelkarRastiSarake;
    case 7: return new TSelkarMemoSarake;
    case -1: {
      auto* s = new TSelkarLinkSarake;
      s->SetKantaNimi(M->LinkKanta());
      // A layout without a format of its own shows the definition's.
      s->SetLinkMuoto(alu && !alu->LinkMuoto().isEmpty() ? alu->LinkMuoto() : M->LinkMuoto());
      s->SetHakuFilter(alu ? alu->HakuFilter() : QString());
      s->OnOpenPicker = [this](TObject* Sender) { OpenLinkPicker(Sender); };
      return s;
    }
    default: return nullptr;
  }
}

// Stores the pointer and not a copy: Init reads the same list for rows loaded later, so it must
// stay alive and in the same order. Call this before SetKortit, because rows take their slots and
// column indexes from it.
void TSelkarGridCtrl::SetKentat(TSafeTList* Value) {
  FKentat = Value;
  FGridMode = grdKentat;
  LuoSarakkeet();
}

void TSelkarGridCtrl::LuoSarakkeet() {
  // An empty page gives an empty grid.
  if (!FKentat || FKentat->Count() == 0) return;
  // The frozen first column shows slot 0, the row's caption, and cannot be edited.
  auto* nimi = new TSelkarTxtSarake;
  nimi->SetCaption(LocText(6021, QStringLiteral("Luettelo")));
  nimi->SetPaikkaNro(0);
  nimi->SetWidth(200);
  nimi->SetEditMode(editNone);
  nimi->OnSarakeFocused = [this](TObject* Sender) { SarakeFocused(Sender); };
  AddSarake(nimi);
  SetFreezeSarake(nimi);
  SetNimiSarake(nimi);

  TClientOikeudet* o = SelkarTalk() ? SelkarTalk()->Oikeudet() : nullptr;
  // Right 41 for the whole register, which SetRyhmat shows as W, makes the groups of single fields
  // irrelevant below.
  const bool kaikkiKentat = o && FKanta && o->KannanOikeusSallittu(FKanta, 41);
  const QString kantaNimi = FKanta ? FKanta->Nimi().toLower() : QString();
  const int32_t kieli = SgKayttoKieli(FKanta);
  for (int i = 0; i < FKentat->Count(); ++i) {
    auto* m = static_cast<TKenttaMaaritys*>(FKentat->Items(i));
    TAluKentta* alu = m->AluKentta();
    // A field without layout data, a multi-row field and field 60007 get no column, though Init
    // still gives them a slot.
    if (!alu || m->IsMulti() || m->Numero() == 60007) continue;
    TCustomSarake* s = LuoSarake(m);
    if (!s) continue;
    s->SetCaption(m->LocaleNimi(kieli));
    s->SetKenttaNum(m->Numero());
    // The number follows the place in FKentat and not the count of columns made. If the second
    // field is skipped, the third still gets 3 and matches its slot in the row.
    s->SetPaikkaNro(i + 1);
    s->SetWidth(100);
    s->SetPakollinen(alu->Pakollinen());
    s->SetUniikki(alu->Uniikki());
    s->SetSuositeltu(alu->Suositeltu());
    s->SetTooltip(alu->OhjeTeksti());
    s->OnSarakeFocused = [this](TObject* Sender) { SarakeFocused(Sender); };
    // Rights can only take editing away here; a column created as read-only stays so. The field
    // must not be on the read-only list, and the user needs either the register-wide right or a
    // group among the field's write groups. Without a rights object all columns become read-only.
    if (s->EditMode() != editNone) {
      if (IsReadonlyKentta(kantaNimi, m->Numero(), o ? o->KouluIdx() : 0, false))
        s->SetEditMode(editNone);
      else if (!kaikkiKentat && !(o && o->KenttaSallittu(alu->WriteGroups())))
        s->SetEditMode(editNone);
    }
    AddSarake(s);
  }
}

// ---- loading

TSelkarKorttiData* TSelkarGridCtrl::LisaaRivi(const QString& Otsikko, int32_t Kortti, TRekKorttiBase* DataKortti) {
  // The row goes into the cache and the number set but not into the shown list; FilterLista puts
  // it there afterwards.
  auto* r = new TSelkarKorttiData(this);
  r->SetCaption(Otsikko);
  r->SetKorttiNum(Kortti);
  r->Init(FKentat, DataKortti);
  FOlioCache->Add(r);
  FRivinKortit.insert(Kortti);
  return r;
}

// Loads rows for the cards that have none yet. Rows already loaded stay with their unsaved edits,
// also when their card is not in the new list, and an empty list changes nothing on the screen.
void TSelkarGridCtrl::SetKortit(const TIntegerArray& Value) {
  FKortit = Value;
  if (FKortit.empty()) return;
  if (FGridMode == grdNone) FGridMode = grdKentat;
  TVuDerovuTalk* talk = SelkarTalk();
  if (FKanta && talk) {
    std::unique_ptr<TRekKortti> kysely = FKanta->RekKorttiCreate();
    TIntegerArray kysytyt;
    std::unordered_set<int32_t> mukana;
    for (int32_t n : FKortit) {
      // Skips cards already loaded and numbers repeated within the list, so a card is asked for
      // once.
      if (FRivinKortit.count(n) || mukana.count(n)) continue;
      mukana.insert(n);
      kysytyt.push_back(n);
      kysely->AddNew(IntToRaw(n));
    }
    if (!kysytyt.empty()) {
      // One request brings the captions of all the new cards; the cards themselves are read one by
      // one further down.
      const QByteArray vastaus = talk->GetFieldMultiKortti(FKanta->Nimi(), FAakkostus, nullptr, kysely->Data());
      std::unique_ptr<TRekKortti> tekstit = FKanta->RekKorttiCreate();
      tekstit->SetData(vastaus);
      std::vector<std::pair<int32_t, QString>> nimet;
      QByteArray d;
      // The reply numbers its rows from 1 in the order of the query, so row 3 belongs to
      // kysytyt[2]. A number beyond the query is left out.
      for (int32_t k = tekstit->GetFirst(d); k > 0; k = tekstit->GetNext(d))
        if (k <= static_cast<int32_t>(kysytyt.size())) nimet.emplace_back(kysytyt[static_cast<size_t>(k - 1)], RawToStr(d));
      for (const auto& [nro, teksti] : nimet) {
        // A second reply row for the same card would otherwise create a duplicate row.
        if (FRivinKortit.count(nro)) continue;
        std::unique_ptr<TRekKortti> kortti = FKanta->RekKorttiCreate();
        // A card the server no longer has gets no row.
        if (!kortti->Read(nro)) continue;
        LisaaRivi(teksti, nro, kortti.get());
      }
    }
  }
  FilterLista(FLastShowFilter, FLastHideFilter, FLastFilterSarake);
}

// ---- editing

bool TSelkarGridCtrl::SarakeEdit(TObject*, TObject* EditOlio, TCustomSarake* Sarake, const QString& Data,
                                 const QString&) {
  // Stores a value accepted in the cell editor; false refuses it. An unknown row, a missing slot
  // or a field that may not be edited returns true with nothing stored.
  TSelkarKorttiData* rivi = ::SgRivi(EditOlio);
  if (!rivi || !Sarake) return true;
  const TKenttaData* d = rivi->Slot(Sarake->PaikkaNro());
  if (!d || !d->CanEdit()) return true;
  // A date, time or number that does not parse is refused, not stored as
  // an empty value that would clear the field.
  const QString virhe = SelkarSyoteVirhe(Sarake, Data);
  if (!virhe.isEmpty()) {
    ShowMessageBox(virhe, Sarake->Caption(), MB_OK | MB_ICONWARNING);
    return false;
  }
  // Changes the row in memory only. The server gets the value when TallennaMuutokset runs.
  rivi->SetData(Sarake->PaikkaNro(), Sarake->MakeSaveData(Data));
  CheckMuutokset();
  return true;
}

// Goes through the cache and not the shown rows, so changes hidden by a filter count too.
bool TSelkarGridCtrl::IsMuuttunut() const {
  for (int i = 0; i < FOlioCache->Count(); ++i)
    if (static_cast<TSelkarKorttiData*>(FOlioCache->Items(i))->IsMuuttunut()) return true;
  return false;
}

// With three changed rows of which a filter hides one, Total is 3 and Hidden is 1.
void TSelkarGridCtrl::Muuttuvia(int& Total, int& Hidden) const {
  Total = Hidden = 0;
  for (int i = 0; i < FOlioCache->Count(); ++i) {
    auto* r = static_cast<TSelkarKorttiData*>(FOlioCache->Items(i));
    if (!r->IsMuuttunut()) continue;
    ++Total;
    if (FOliot->IndexOf(r) < 0) ++Hidden;
  }
}

// Refuses an empty value in a required column and sets Virhe then; otherwise Virhe is left alone.
// A field without a column passes, since the requirement is kept on the column.
bool TSelkarGridCtrl::CheckMuutos(int SarakeIndex, const QByteArray& NewData, QString& Virhe) const {
  if (SarakeIndex < 0 || SarakeIndex >= SarakeCount()) return true;
  if (NewData.isEmpty() && Sarake(SarakeIndex)->Pakollinen()) {
    Virhe = LocText(2450, QStringLiteral("Pakollisia tietoja puuttuu"));
    return false;
  }
  return true;
}

QString TSelkarGridCtrl::GetCachedString(const QString& KantaNimi, const QString& LinkMuoto, int32_t Kortti) {
  return FCache->Get(KantaNimi, LinkMuoto, Kortti, SgKayttoKieli(FKanta));
}

// ---- filtering

void TSelkarGridCtrl::FilterLista(const QString& Show, const QString& Hide, int32_t KenttaNum) {
  // Rebuilds the shown list from the cache without asking the server. It filters when the column
  // is found and at least one of the two pattern texts gives a pattern; otherwise all rows are
  // shown.
  Muuttui();
  FFilterSarake = nullptr;
  FLastShowFilter.clear();
  FLastHideFilter.clear();
  FLastFilterSarake = -1;
  if (SarakeCount() == 0) return;
  const int indeksi = IndexOfSarake(KenttaNum);
  TCustomSarake* sarake = indeksi >= 0 ? Sarake(indeksi) : nullptr;
  std::unique_ptr<TSafeStringList> nayta, piilota;
  ParseSearchPatterns(Show, nayta, true);
  ParseSearchPatterns(Hide, piilota, true);
  const bool listoja = (nayta && nayta->Count() > 0) || (piilota && piilota->Count() > 0);
  if (sarake && listoja) {
    FFilterSarake = sarake;
    FOliot->Clear();
    for (int i = 0; i < FOlioCache->Count(); ++i) {
      TObject* o = static_cast<TObject*>(FOlioCache->Items(i));
      const QString teksti = sarake->Text(o);
      double luku = 0;
      // Both the text and, when it parses, the number of the cell go to the matching.
      const bool onLuku = TryStrToFloatOrMurto(sarake->NumText(o), luku);
      // A list without patterns is passed as null, so it takes no part in the decision.
      if (MatchesPatternLists(nayta && nayta->Count() > 0 ? nayta.get() : nullptr,
                              piilota && piilota->Count() > 0 ? piilota.get() : nullptr, onLuku, luku, teksti))
        AddOlio(o);
    }
    // The rebuilt list is in cache order, so an earlier sort no longer holds.
    FSortDone = false;
    Clear(FOliot->Count(), false);
    if (sarake == FreezeSarake()) AutoSizeSarake(sarake, 0);
    PaintRivit();
    FLastShowFilter = Show;
    FLastHideFilter = Hide;
    FLastFilterSarake = KenttaNum;
    return;
  }
  // Equal counts mean that no row is hidden, and the list keeps its present order.
  if (FOliot->Count() < FOlioCache->Count()) {
    FOliot->Clear();
    for (int i = 0; i < FOlioCache->Count(); ++i) AddOlio(static_cast<TObject*>(FOlioCache->Items(i)));
    FSortDone = false;
    Clear(FOliot->Count(), false);
    if (FreezeSarake()) AutoSizeSarake(FreezeSarake(), 0);
    PaintRivit();
  }
}

// ---- reverting

void TSelkarGridCtrl::RevertChanges(TObject* Sender) {
  // Without a sender all rows are reverted (0); the menu entries give the selected rows (1) or one
  // column of them (2). Any other sender is ignored.
  int tila = -1;
  if (!Sender) {
    tila = 0;
  } else if (auto* m = dynamic_cast<TMenuItem*>(Sender)) {
    if (m->Tag() == 1 || m->Tag() == 2) tila = static_cast<int>(m->Tag());
  }
  if (tila < 0) return;
  // The open editor's value is stored first, so it is reverted with the rest and does not come
  // back as a new change afterwards.
  CommitEdit();
  std::vector<TSelkarKorttiData*> rivit;
  if (tila == 0) {
    // Taken from the cache, so rows hidden by a filter are reverted as well.
    for (int i = 0; i < FOlioCache->Count(); ++i) rivit.push_back(static_cast<TSelkarKorttiData*>(FOlioCache->Items(i)));
  } else {
    TObject* nyk = KorostettuOlio();
    // The highlighted row is included even when it was not selected.
    if (nyk && FValitutOliot->IndexOf(nyk) < 0) FValitutOliot->Add(nyk);
    for (int i = 0; i < FValitutOliot->Count(); ++i)
      if (TSelkarKorttiData* r = ::SgRivi(static_cast<TObject*>(FValitutOliot->Items(i)))) rivit.push_back(r);
  }
  if (rivit.empty()) return;
  int paikka = 0;
  if (tila == 2) {
    TCustomSarake* s = MouseDownSarake();
    // The caption column is turned away because its 0 would mean all fields to the rows'
    // RevertChanges.
    if (!s || s->PaikkaNro() == 0) return;
    paikka = s->PaikkaNro();
  }
  int lkm = 0;
  // Counts changed fields and not rows: two rows with three changes each make 6 and bring up the
  // question, while 5 are reverted without asking.
  for (TSelkarKorttiData* r : rivit) lkm += r->MuuttuviaTietoja(paikka);
  if (lkm > 5 &&
      SgKysy(Format(LocText(9470, QStringLiteral("Olet peruuttamassa %d muutosta. Haluatko jatkaa?")), {lkm}),
           LocText(4156, QStringLiteral("Haluatko peruuttaa valitut muutokset?")),
           MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (tila == 0) PoistaValinnat();
  for (TSelkarKorttiData* r : rivit) r->RevertChanges(paikka);
  PaintRivit();
  CheckMuutokset();
}

// ---- saving

void TSelkarGridCtrl::TallennaMuutokset() {
  // A value still in the cell editor must reach its row before the changes are counted and saved.
  CommitEdit();
  int total = 0, hidden = 0;
  Muuttuvia(total, hidden);
  // A single changed card that is visible is saved without a question. A single changed card
  // hidden by a filter is asked about, because the user cannot see it.
  if (!(total == 1 && hidden == 0)) {
    const QString viesti =
        hidden > 0 ? Format(LocText(10028, QStringLiteral("Tämä tallennus tulee muuttamaan %d rekisterikorttia, "
                                                           "joista piilotettuja %d.")),
                            {total, hidden})
                   : Format(LocText(5156, QStringLiteral("Tämä tallennus tulee muuttamaan %d rekisterikorttia.")),
                            {total});
    // The third button, Cancel, is the default, so a hasty Enter saves nothing. No discards the
    // changes through RevertChanges, which may ask its own question; Cancel leaves them for
    // further editing.
    const int v = SgKysy(viesti, LocText(230, QStringLiteral("Haluatko varmasti tallentaa?")),
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    if (v == IDCANCEL || (v != IDYES && v != IDNO)) return;
    if (v == IDNO) {
      RevertChanges(nullptr);
      PaintRivit();
      CheckMuutokset();
      return;
    }
  }
  {
    TMuutokset muutokset;
    muutokset.SetKanta(FKanta);
    TSelkarSaantoList* saannot = SelkarKentat() && FKanta ? SelkarKentat()->Saannot(FKanta) : nullptr;
    const int32_t kieli = SgKayttoKieli(FKanta);
    VuzirShowForm();
    try {
      int laskuri = 0;
      for (int i = 0; i < FOlioCache->Count(); ++i) {
        auto* r = static_cast<TSelkarKorttiData*>(FOlioCache->Items(i));
        if (!r->IsMuuttunut()) continue;
        // One change set serves all the cards, so it is emptied before the next card's number and
        // fields go in.
        muutokset.Clear();
        muutokset.SetKortti(r->KorttiNum());
        r->GetMuutokset(&muutokset);
        // An empty set here means that GetMuutokset refused the card and left the reason on the
        // row.
        if (muutokset.Count() > 0) {
          if (saannot)
            for (int s = 0; s < saannot->Count(); ++s)
              muutokset.AddTarkistusSaanto(saannot->GetSaanto(s), saannot->GetOhje(s), kieli);
          // Save answers -1 when the card was stored; any other result is treated as a failure of
          // this card, and the loop goes on with the next.
          if (muutokset.Save(false) == -1) {
            FTallennettujaMuutoksia = true;
          } else {
            QStringList viestit;
            for (int j = 0; j < muutokset.Viestit()->Count(); ++j) viestit << muutokset.Viestit()->Get(j);
            QString virhe = viestit.join(QStringLiteral("\r\n"));
            // A failure without messages still needs a text, because the loop below discards rows
            // that carry no error.
            if (virhe.isEmpty()) virhe = LocText(228, QStringLiteral("Virhe tallennuksessa"));
            r->SetSaveErrorStr(virhe);
          }
        }
        muutokset.Clear();
        ++laskuri;
        // Failed cards count as handled too: the third of four changed cards shows 3 * 100 / 4 =
        // 75.
        VuzirSetProsentti(total > 0 ? laskuri * 100 / total : 100);
      }
    } catch (...) {
      // The progress window is closed before the exception goes on, or it would stay on the
      // screen.
      VuzirHideForm();
      throw;
    }
    VuzirHideForm();
  }

  // The selection is dropped before the rows it may point to are deleted.
  PoistaValinnat();
  TMessageList lista;
  lista.SetMainHeader(LocText(228, QStringLiteral("Virhe tallennuksessa")));
  lista.Set2Headers(LocText(9204, QStringLiteral("Rekisterikortti")), LocText(6955, QStringLiteral("Virhe")));
  lista.SetOrientation(moAuto);
  // Runs backwards because Delete moves the later rows down by one.
  for (int i = FOlioCache->Count() - 1; i >= 0; --i) {
    auto* r = static_cast<TSelkarKorttiData*>(FOlioCache->Items(i));
    // A refused card keeps its row and edits, so the user can correct them and save again. All the
    // other rows, changed or not, are deleted here and read anew by SetKortit.
    if (r->SaveError()) {
      lista.Error2(r->Caption() + QStringLiteral(" (") + QString::number(r->KorttiNum()) + QLatin1Char(')'),
                   r->SaveErrorStr());
      continue;
    }
    Muuttui();
    // The row leaves the shown list, the cache and the number set before it is deleted. Erasing
    // the number is what lets SetKortit load the card again.
    FOliot->Remove(r);
    FOlioCache->Delete(i);
    FRivinKortit.erase(r->KorttiNum());
    delete r;
  }
  Clear(FOliot->Count(), false);
  if (lista.ErrorCount() > 0) lista.Nayta();
  // Reads the cards that lost their rows above; the refused ones are still in the number set and
  // are passed over.
  SetKortit(TIntegerArray(FKortit));
  PaintRivit();
  CheckMuutokset();
}

// ---- link picker and focus

void TSelkarGridCtrl::OpenLinkPicker(TObject* Sender) {
  // Works only while a link cell is being edited and the sender is a link column, whose register,
  // format and filter set up the picker.
  auto* e = dynamic_cast<TLinkSarakeEdit*>(Edit());
  auto* s = dynamic_cast<TSelkarLinkSarake*>(Sender);
  if (!e || !s) return;
  TLinkPicker p;
  p.Caption = LocText(265, QStringLiteral("Valitse listasta"));
  p.KantaNimi = s->KantaNimi();
  p.HakuAakk = s->LinkMuoto();
  p.HakuRivi = s->HakuFilter();
  if (TPickOne* f = p.PickForm(); f && GetParentForm(this)) CenterForm(f, GetParentForm(this));
  p.Pick();
  // Nothing was picked, or the grid's editor changed while the picker was open; in the latter case
  // e may no longer exist and must not be used.
  if (p.PickIndex() <= 0 || Edit() != e) return;
  e->Combo()->SetText(p.PickText());
  e->Combo()->SetItemIndex(e->FindIndex(p.PickIndex()));
}

void TSelkarGridCtrl::SarakeFocused(TObject* Sender) {
  // Tooltips are passed on in the field mode only; group columns have none set.
  auto* s = dynamic_cast<TCustomSarake*>(Sender);
  if (s && FGridMode == grdKentat && OnTooltip) OnTooltip(s->Tooltip());
}

// ---- rights mode

TPikaHakuOsumat TSelkarGridCtrl::Ryhmat() const {
  TPikaHakuOsumat r;
  for (const TOikeusRyhma& g : FRyhmat) r.push_back({g.Kortti, g.Nimi});
  return r;
}

void TSelkarGridCtrl::SetRyhmat(const TPikaHakuOsumat& Value) {
  // Sets up the rights mode's columns, one per group, after working out what each group may do in
  // the whole register. Call it before SetOikeusKentat, whose rows take their slots from FRyhmat
  // and their column indexes from these columns.
  FGridMode = grdOikeudet;
  FRyhmat.clear();
  TClientKannat* kannat = ClientKannat();
  TKanta* ryhmaKanta = kannat ? kannat->FindRekByName(QStringLiteral("Groups")) : nullptr;
  for (const TPikaHakuOsuma& o : Value) {
    TOikeusRyhma g;
    g.Kortti = o.Numero;
    g.Nimi = o.Nimi;
    QByteArray oikeudet;
    if (ryhmaKanta) {
      std::unique_ptr<TRekKortti> kortti = ryhmaKanta->RekKorttiCreate();
      try {
        // Field 1000 of the group's card holds its rights. Without the Groups register or the
        // card, the data stays empty.
        if (kortti->Read(o.Numero)) oikeudet = kortti->Get(1000);
      } catch (const Exception&) {
        // A group that cannot be read counts as one without rights.
      }
    }
    TOikeudet oik;
    oik.Setoikeudet(oikeudet);
    // A group with all rights gets "F" without a look at the register.
    if (oik.KaikkiSallittu()) {
      g.GroupOikeus = "F";
    } else if (FKanta) {
      oik.SetKantaNimi(FKanta->Nimi());
      // R is added before W, so both give "RW", the exact text that SgOikeusKirjaimet compares
      // with.
      if (oik.Sallittu(40)) g.GroupOikeus += 'R';
      if (oik.Sallittu(41)) g.GroupOikeus += 'W';
    }
    FRyhmat.push_back(g);
  }
  if (FRyhmat.empty()) return;
  auto* nimi = new TSelkarTxtSarake;
  nimi->SetCaption(QString());
  nimi->SetPaikkaNro(0);
  nimi->SetWidth(200);
  nimi->SetEditMode(editNone);
  nimi->SetSortMuoto(srtInteger);
  AddSarake(nimi);
  SetFreezeSarake(nimi);
  SetNimiSarake(nimi);
  for (size_t i = 0; i < FRyhmat.size(); ++i) {
    auto* s = new TSelkarOikeusSarake;
    // The group's card number takes the place of a field number, so IndexOfSarake finds the column
    // by group.
    s->SetKenttaNum(FRyhmat[i].Kortti);
    s->SetCaption(FRyhmat[i].Nimi);
    // Group i is shown from slot i + 1, where InitOikeudet puts it.
    s->SetPaikkaNro(static_cast<int>(i) + 1);
    s->SetWidth(100);
    AddSarake(s);
  }
}

void TSelkarGridCtrl::SetOikeusKentat(TOikeusKentat* Value) {
  FGridMode = grdOikeudet;
  // Keeps the caller's list and not a copy. TallennaOikeudet writes the new rights into it, so it
  // must outlive the editing.
  FOikeusKentat = Value;
  if (!Value) return;
  for (const TOikeusKentta& k : *Value) {
    auto* r = new TSelkarKorttiData(this);
    r->SetCaption(k.Nimi);
    // In this mode a row stands for a field, and its card number is the field's number, by which
    // TallennaOikeudet finds the entry again.
    r->SetKorttiNum(k.Numero);
    r->InitOikeudet(FRyhmat, k.ReadOikeudet, k.WriteOikeudet);
    FOlioCache->Add(r);
    FRivinKortit.insert(k.Numero);
    AddOlio(r);
  }
  Clear(FOliot->Count(), false);
  if (FreezeSarake()) AutoSizeSarake(FreezeSarake(), 0);
  PaintRivit();
}

void TSelkarGridCtrl::TallennaOikeudet() {
  // Writes the edited rights back into the caller's list; nothing is sent to the server from here.
  // As with cards, the open editor is committed first and a single change is saved without asking.
  CommitEdit();
  int total = 0, hidden = 0;
  Muuttuvia(total, hidden);
  if (total != 1) {
    const int v = SgKysy(Format(LocText(9640, QStringLiteral("Tämä tallennus tulee muuttamaan %d kenttää.")), {total}),
                       LocText(230, QStringLiteral("Haluatko varmasti tallentaa?")),
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    if (v != IDYES && v != IDNO) return;
    if (v == IDNO) {
      RevertChanges(nullptr);
      PaintRivit();
      CheckMuutokset();
      return;
    }
  }
  VuzirShowForm();
  try {
    int laskuri = 0;
    for (int i = 0; i < FOlioCache->Count(); ++i) {
      auto* r = static_cast<TSelkarKorttiData*>(FOlioCache->Items(i));
      if (!r->IsMuuttunut() || !FOikeusKentat) continue;
      auto it = std::find_if(FOikeusKentat->begin(), FOikeusKentat->end(),
                             [r](const TOikeusKentta& k) { return k.Numero == r->KorttiNum(); });
      // A row whose field is not in the list is passed over and stays changed.
      if (it == FOikeusKentat->end()) continue;
      it->ReadOikeudet = r->GetReadOikeudet();
      it->WriteOikeudet = r->GetWriteOikeudet();
      // The cells are built again from the lists just written, which makes the row unchanged.
      // Unlike a saved card, the row itself stays in the grid.
      r->InitOikeudet(FRyhmat, it->ReadOikeudet, it->WriteOikeudet);
      FTallennettujaMuutoksia = true;
      ++laskuri;
      VuzirSetProsentti(total > 0 ? laskuri * 100 / total : 100);
    }
  } catch (...) {
    // Closes the progress window also on the way out with an exception.
    VuzirHideForm();
    throw;
  }
  VuzirHideForm();
  PoistaValinnat();
  PaintRivit();
  CheckMuutokset();
}

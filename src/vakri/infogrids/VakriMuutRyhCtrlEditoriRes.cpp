/*
 * Shows and edits, per teacher, the types, billing parts and work mode of the chosen bar. An edit
 * goes through KirjaaMuutos, which works on a copy and leaves the bar's stored record alone; the
 * columns read back through the grid, taking the pending record first, then the stored one, then
 * the bar's own values. Choosing another bar discards the pending records, so they must be
 * collected before that. The lookups share a one-entry cache for the record and one for the bar,
 * and these must be reset when what they point at goes away.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriPalvelut.h"


namespace {

constexpr int ErIkoniKysymys = 32514;
constexpr int ErIkoniInfo = 32516;

// The defaults are decoded as UTF-8 because some hold Finnish letters outside ASCII.
QString ErTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

TNaytaEditoriResurssienTiedotCtrl* ErGrid(TCustomRyhCtrl* Parent) {
  return dynamic_cast<TNaytaEditoriResurssienTiedotCtrl*>(Parent);
}

// Null when there is no grid or no open editor. The grid's lookups accept that null and treat it
// as a row without a teacher.
TObject* ErEditOlio(TCustomRyhCtrl* Grid) {
  TCustomSarakeEdit* e = Grid ? Grid->Edit() : nullptr;
  return e ? e->EditOlio() : nullptr;
}

TVakriLaskuTunnisteet ErOsat(TVakriLaskuTunnisteOsa Osa) { return TVakriLaskuTunnisteet({Osa}); }

// Part bit of the dialog -> part of the model.
TVakriLaskuTunnisteOsa ErOsaBitista(uint8_t Bitti) {
  // ErOsatBiteista passes only the five listed bits, so the default is not reached from there.
  switch (Bitti) {
    case 2: return kp;
    case 4: return tun1;
    case 8: return tun2;
    case 16: return tun3;
    case 32: return tnro;
    default: return all;
  }
}

// Turns a bit mask into a set of parts: 10 is 2 + 8 and gives kp and tun2. Other bits are ignored.
TVakriLaskuTunnisteet ErOsatBiteista(uint8_t Bitit) {
  TVakriLaskuTunnisteet osat;
  for (uint8_t b : {2, 4, 8, 16, 32})
    if (Bitit & b) osat.Include(ErOsaBitista(b));
  return osat;
}

// A part that is not one of the five single ones changes nothing.
void ErAsetaOsa(TPalkinResurssinTieto* T, TVakriLaskuTunnisteOsa Osa, const QString& Teksti) {
  switch (Osa) {
    case kp: T->SetKustannusPaikka(Teksti); break;
    case tun1: T->SetLaskutunniste1(Teksti); break;
    case tun2: T->SetLaskutunniste2(Teksti); break;
    case tun3: T->SetLaskutunniste3(Teksti); break;
    case tnro: T->SetTiliNumero(Teksti); break;
    default: break;
  }
}

// The bar's chain holds the bar.
bool ErKetjussa(TPalkki* Palkki, TPalkki* Etsi) {
  // The walk starts from the first bar of the chain, so it does not matter which member Palkki is.
  // A null Palkki gives false.
  for (TPalkki* p = Palkki ? Palkki->FirstPalkki() : nullptr; p; p = p->KetjuNext)
    if (p == Etsi) return true;
  return false;
}

// Runs Toimi and then, also after an exception, Lopuksi.
template <class F, class G>
void ErLopuksi(F Toimi, G Lopuksi) {
  // A return inside Toimi leaves only the lambda, so Lopuksi still runs. The normal call stands
  // outside the try block; inside it, an exception from Lopuksi would make it run a second time.
  try {
    Toimi();
  } catch (...) {
    Lopuksi();
    throw;
  }
  Lopuksi();
}

}  // namespace

// ---- the grid

TNaytaEditoriResurssienTiedotCtrl::TNaytaEditoriResurssienTiedotCtrl(TComponent* AOwner)
    : TNaytaTiedotCtrl(AOwner), FTiedot(std::make_unique<TSafeTList>()) {
  SetPerusTyyppi(vakrityyppi::Opettaja);
  SetMultiSelect(true);
  // The edit event's last argument is not used; KirjaaMuutos compares the new text with the bar's
  // data instead.
  OnEdit = [this](TCustomRyhCtrl*, TObject* Olio, TRyhSarake* Sarake, const QString& Tieto, const QString&) {
    return KirjaaMuutos(Olio, Sarake, Tieto);
  };
  OnSetSelectedAliOlio = [this](TObject* Olio) { PalkkiVaihtui(Olio); };
  // Must be called from this constructor: a virtual call made in a base constructor would not
  // reach this class's override.
  CreateMenus();
}

// The list holds raw pointers, so the records have to be deleted here before the unique_ptr frees
// the list itself.
TNaytaEditoriResurssienTiedotCtrl::~TNaytaEditoriResurssienTiedotCtrl() { TyhjaaTiedot(); }

// Deletes the pending records and resets both lookup caches, as FTempTieto may point at a record
// just deleted. It does not raise OnTiedotChange; NollaaClick does that itself afterwards.
void TNaytaEditoriResurssienTiedotCtrl::TyhjaaTiedot() {
  for (int i = FTiedot->Count() - 1; i >= 0; --i) delete static_cast<TPalkinResurssinTieto*>(FTiedot->Items(i));
  FTiedot->Clear();
  FTempTieto = nullptr;
  FTempPalkki = nullptr;
  FTempResurssi = nullptr;
}

void TNaytaEditoriResurssienTiedotCtrl::CreateMenus() {
  TNaytaTiedotCtrl::CreateMenus();
  // The item is created only if there is a connection at this moment. MenuPopup and
  // MuutaLaskutunnisteet test the connection again, as it can be gone by then.
  if (SelkarTalk()) {
    TMenuItem* m = UusiMenu(ErTeksti(6524, "Muuta laskentatunnistetta") + QStringLiteral("..."),
                            [this](TObject* S) { MuutaLaskutunnisteet(S); }, false);
    m->SetShortCut(ShortCut('L', TShiftState{ssCtrl}));
  }
  UusiViiva();
  FNollaaMenu = UusiMenu(ErTeksti(10510, "Nollaa opettajakohtaiset muutokset"), [this](TObject* S) { NollaaClick(S); });
}

// Sets the state of the two items of this grid each time the menu opens, after the base has
// handled its own.
void TNaytaEditoriResurssienTiedotCtrl::MenuPopup(TObject* Sender) {
  TNaytaTiedotCtrl::MenuPopup(Sender);
  // The billing item: the base leaves it to the grids that create it.
  TMenuItem* juuri = MainMenu()->Items();
  for (int i = 0; i < juuri->Count(); ++i) {
    TMenuItem* m = juuri->Items(i);
    // No pointer to the item is kept, so it is found by its caption. Only the start is compared
    // because the caption ends in three dots.
    if (m->Caption().startsWith(ErTeksti(6524, "Muuta laskentatunnistetta")))
      m->SetEnabled(SelkarTalk() && ValitutOliot()->Count() > 0 && LaskutunnisteOsat() != 0);
  }
  // Resetting is offered when something is pending or when at least one row has a stored record.
  // The loop stops at the first one found.
  bool nollattavaa = Muutoksia();
  auto* palkki = dynamic_cast<TPalkki*>(SelectedAliOlio());
  for (int i = 0; !nollattavaa && palkki && i < Oliot()->Count(); ++i) {
    auto* res = dynamic_cast<TResurssi*>(static_cast<TObject*>(Oliot()->Items(i)));
    TPalkki* p = res ? EtsiResurssinPalkki(res) : nullptr;
    nollattavaa = p && p->GetPalkinResurssinTieto(res, false);
  }
  FNollaaMenu->SetVisible(nollattavaa);
  FNollaaMenu->SetEnabled(nollattavaa);
}

// A bit is set for each billing column that exists: with only KP (slot 2) and Tun2 (slot 4) shown
// the result is 2 | 8 = 10. Zero means there is nothing to edit and disables the billing command.
uint8_t TNaytaEditoriResurssienTiedotCtrl::LaskutunnisteOsat() {
  uint8_t osat = 0;
  const std::pair<int, uint8_t> slotit[] = {{2, 2}, {3, 4}, {4, 8}, {5, 16}, {6, 32}};
  for (const auto& [slot, bitti] : slotit)
    if (FSarake[static_cast<size_t>(slot)]) osat |= bitti;
  return osat;
}

void TNaytaEditoriResurssienTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  // Cleared before the school is tested, so that without a school no slot still points at a column
  // of an earlier build.
  FSarake.fill(nullptr);
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // Raised only when a column is really added, so the places run 1, 2, 3 without gaps for columns
  // left out.
  int paikka = 0;
  // Widths from the settings of the teacher grid's or the group and
  // other-work grids' columns; none of these columns is stored here.
  auto lisaa = [&](TRyhSarake* s, const QString& Caption, int Leveys, const QString& Hint = QString()) {
    s->SetPaikkaNro(++paikka);
    s->SetAllowSelect(true);
    if (!Hint.isEmpty()) s->SetHint(Hint);
    return AddSarake(s, Caption, Leveys);
  };
  // Unlike pari, this ignores the result of GetSarInfo, since the short name and name columns are
  // added in either case.
  auto asetus = [k](int Nro, int Oletus) {
    int32_t koko = 0, p = 0;
    k->GetSarInfo(Nro, koko, p);
    return ScaleSarakeWidth(koko, Oletus, 0);
  };
  // The first of the pair shown gives the width; none shown, no column.
  auto pari = [k](int A, int B, int& Leveys, int Oletus) {
    int32_t koko = 0, p = 0;
    if (k->GetSarInfo(A, koko, p) || k->GetSarInfo(B, koko, p)) {
      Leveys = ScaleSarakeWidth(koko, Oletus, 0);
      return true;
    }
    return false;
  };
  TRyhSarake* lyh = lisaa(new TLyhenneSarake, ErTeksti(197, "Lyh."), asetus(300, 50));
  TRyhSarake* nimi = lisaa(new TCaptionSarake, ErTeksti(8, "Opettaja"), asetus(301, 150));
  SetNimiSarake(nimi);
  SetSortSarake(k->SortResCaptionsByName() ? nimi : lyh);

  // The OlioTyyppi given here is what the column and KirjaaMuutos later compare with the
  // vakrityyppi constants to tell course types from placement types.
  auto tyyppi = [&](uint8_t OlioTyyppi, int Teksti, const char* Caption) {
    auto* s = new TPalkinResurssinTyyppiSarake(OlioTyyppi);
    s->SetEditMode(editCombo);
    s->OnOpenPicker = [this](TObject* S) { OpenPicker(S); };
    return lisaa(s, ErTeksti(Teksti, Caption), ScaleSarakeWidth(150, 150, 0));
  };
  FSarake[0] = tyyppi(90, 93, "Kurssityyppi");
  FSarake[1] = tyyppi(33, 138, "Sijoitustyyppi");
  int leveys = 0;
  // This column gets no slot and KirjaaMuutos has no branch for it: its text is derived from the
  // types and the bar, not entered.
  if (k->IsTALajitToimintoKaytossa() && pari(790, 1590, leveys, 100)) {
    auto* s = new TPalkinResurssinTALajiSarake;
    s->SetInfoSarake(true);
    lisaa(s, ErTeksti(10963, "Työaikalaji"), leveys);
  }
  // Slot numbers are fixed and do not follow the screen order; slot 7 stands before slots 2 to 6.
  if (k->IsTAMoodiSeurantaKaytossa())
    FSarake[7] = lisaa(new TPalkinResurssinTAMoodiSarake, ErTeksti(11523, "Työn luonne"), ScaleSarakeWidth(75, 75, 0));
  // Slot must agree with the tables in LaskutunnisteOsat and MuutaLaskutunnisteet. For example
  // tun2 sits in slot 4, which both of them pair with bit 8.
  const struct {
    TVakriLaskuTunnisteOsa Osa;
    int Slot, A, B, Teksti;
    const char* Caption;
    int HintTeksti;
    const char* Hint;
    bool Picker;
  } tunnisteet[] = {
      {kp, 2, 796, 1596, 2856, "KP", 3423, "Kustannuspaikka", true},
      {tun1, 3, 781, 1581, 6556, "Tun1", 4262, "Laskentatunniste 1", true},
      {tun2, 4, 782, 1582, 6557, "Tun2", 4261, "Laskentatunniste 2", true},
      {tun3, 5, 783, 1583, 6562, "Tun3", 4260, "Laskentatunniste 3", true},
      {tnro, 6, 784, 1584, 8165, "Tilinro", 8166, "Tilinumero", false},
  };
  for (const auto& t : tunnisteet) {
    // A part that is not shown leaves its slot null, and that is how LaskutunnisteOsat knows to
    // leave its bit out.
    if (!pari(t.A, t.B, leveys, 40)) continue;
    auto* s = new TPalkinResurssinTunnisteSarake(t.Osa);
    s->SetEditMode(editText);
    // The account number has no picker, and ValitseTunniste has no case for it.
    if (t.Picker) s->OnOpenPicker = [this](TObject* S) { ValitseTunniste(S); };
    FSarake[static_cast<size_t>(t.Slot)] =
        lisaa(s, ErTeksti(t.Teksti, t.Caption), leveys, ErTeksti(t.HintTeksti, t.Hint));
  }
  NaytaValitseSarake();
  // A bar already chosen names the type column.
  FEditoriPalkkiIdx = 0;
  // With the old index still in place PalkkiVaihtui would return early for the same bar and the
  // new column would keep its default caption. The call also empties the pending list, so
  // rebuilding the columns drops the overrides not yet saved.
  PalkkiVaihtui(SelectedAliOlio());
}

// ---- lookups

TPalkki* TNaytaEditoriResurssienTiedotCtrl::EtsiResurssinPalkki(TObject* Res) {
  auto* r = dynamic_cast<TResurssi*>(Res);
  auto* valittu = dynamic_cast<TPalkki*>(SelectedAliOlio());
  if (!r || !valittu) return nullptr;
  // The cached bar counts only for the same row and while it is still in the selected bar's chain,
  // so a change of selection cannot bring back a bar of another lesson.
  if (Res == FTempResurssi && FTempPalkki && ErKetjussa(valittu, FTempPalkki)) return FTempPalkki;
  // A handler set by the owner replaces the search from the selected bar altogether.
  TPalkki* p = OnGetResurssinPalkki ? OnGetResurssinPalkki(r) : valittu->ResurssinPalkki(r, 0);
  FTempPalkki = p;
  // A failed search is not cached: with FTempResurssi null the next call searches again.
  FTempResurssi = p ? Res : nullptr;
  return p;
}

TPalkinResurssinTieto* TNaytaEditoriResurssienTiedotCtrl::EtsiResurssinTieto(TObject* Olio) {
  if (!dynamic_cast<TResurssi*>(Olio)) return nullptr;
  // The cached record is read before IndexOf confirms that it is listed. Code that deletes a
  // record must therefore also clear FTempTieto, as TyhjaaTiedot and KirjaaMuutos do.
  if (FTempTieto && FTempTieto->Resurssi() == Olio && FTiedot->IndexOf(FTempTieto) >= 0) return FTempTieto;
  FTempTieto = nullptr;
  for (int i = 0; i < FTiedot->Count(); ++i) {
    auto* t = static_cast<TPalkinResurssinTieto*>(FTiedot->Items(i));
    if (t->Resurssi() == Olio) {
      FTempTieto = t;
      break;
    }
  }
  return FTempTieto;
}

TPalkinResurssinTieto* TNaytaEditoriResurssienTiedotCtrl::EfektiivinenTieto(TObject* Res) {
  // The pending record replaces the stored one as a whole; fields are not merged. This works
  // because KirjaaMuutos starts a pending record as a clone of the stored one, so the fields not
  // edited keep their stored values.
  if (TPalkinResurssinTieto* t = EtsiResurssinTieto(Res)) return t;
  TPalkki* p = EtsiResurssinPalkki(Res);
  return p ? p->GetPalkinResurssinTieto(dynamic_cast<TResurssi*>(Res), false) : nullptr;
}

// True unless a type says otherwise: a row that is not a teacher or has no bar counts. The
// placement type is asked first and the course type second, each taken from the override if it has
// one, else from the bar. One that is not counted is enough for false.
bool TNaytaEditoriResurssienTiedotCtrl::ResurssiTyomaariin(TObject* Res) {
  if (!dynamic_cast<TResurssi*>(Res)) return true;
  TPalkki* p = EtsiResurssinPalkki(Res);
  if (!p) return true;
  TPalkinResurssinTieto* t = EfektiivinenTieto(Res);
  TSijoitusTyyppi* st = t && t->SijoitusTyyppi() ? t->SijoitusTyyppi() : p->SijoitusTyyppi(nullptr, false);
  if (st && !st->LasketaanTyomaariin()) return false;
  TKurssiTyyppi* kt = t && t->KurssiTyyppi() ? t->KurssiTyyppi() : p->KurssiTyyppi(nullptr, false);
  return kt ? kt->LasketaanTyomaariin() : true;
}

// Gives the dialog of MuutaLaskutunnisteet its starting text for the asked parts.
QString TNaytaEditoriResurssienTiedotCtrl::HaeLaskutunniste(TObject* Olio, uint8_t Osat) {
  TPalkki* p = dynamic_cast<TResurssi*>(Olio) ? EtsiResurssinPalkki(Olio) : nullptr;
  if (!p) return QString();
  const TVakriLaskuTunnisteet osat = ErOsatBiteista(Osat);
  TPalkinResurssinTieto* t = EfektiivinenTieto(Olio);
  // Any override text for the asked parts is returned alone; the bar's caption is used only when
  // there is none.
  const QString s = t ? t->Laskutunniste(osat, QString()) : QString();
  if (!s.isEmpty()) return s;
  return p->LaskutunnisteetCaption(osat, static_cast<TResurssi*>(Olio), QStringLiteral(", "), false, false);
}

// ---- pending records

void TNaytaEditoriResurssienTiedotCtrl::LisaaJarjestykseen(TPalkinResurssinTieto* Tieto) {
  const uint32_t idx = Tieto->Resurssi() ? Tieto->Resurssi()->Idx() : 0;
  int i = 0;
  while (i < FTiedot->Count()) {
    auto* t = static_cast<TPalkinResurssinTieto*>(FTiedot->Items(i));
    if ((t->Resurssi() ? t->Resurssi()->Idx() : 0) > idx) break;
    ++i;
  }
  FTiedot->Insert(i, Tieto);
}

void TNaytaEditoriResurssienTiedotCtrl::Muuttui() {
  if (OnTiedotChange) OnTiedotChange(this);
  Invalidate();
}

// Returns false only for a row that is not a teacher; true does not mean that a record was made.
// The listeners are told once after all rows, even if an exception cuts the loop short.
bool TNaytaEditoriResurssienTiedotCtrl::KirjaaMuutos(TObject* Item, TRyhSarake* Sarake, const QString& NewText) {
  if (!dynamic_cast<TResurssi*>(Item)) return false;
  ErLopuksi(
      [&] {
        std::vector<TResurssi*> muutettavat;
        TSafeTList* valitut = ValitutOliot();
        if (valitut->IndexOf(Item) >= 0) {
          for (int i = 0; i < valitut->Count(); ++i)
            if (auto* r = dynamic_cast<TResurssi*>(static_cast<TObject*>(valitut->Items(i)))) muutettavat.push_back(r);
        } else {
          muutettavat.push_back(static_cast<TResurssi*>(Item));
        }
        for (TResurssi* res : muutettavat) {
          TPalkki* palkki = EtsiResurssinPalkki(res);
          // A teacher without a bar is passed over, and the others are still handled.
          if (!palkki) continue;
          TPalkinResurssinTieto* orig = palkki->GetPalkinResurssinTieto(res, false);
          TPalkinResurssinTieto* pend = EtsiResurssinTieto(res);
          if (!pend) {
            // A clone keeps the teacher's other stored overrides; a new record starts with none.
            pend = orig ? orig->Kloonaa() : new TPalkinResurssinTieto();
            pend->SetResurssi(res);
            LisaaJarjestykseen(pend);
          }
          if (auto* ts = dynamic_cast<TPalkinResurssinTyyppiSarake*>(Sarake)) {
            if (ts->OlioTyyppi() == vakrityyppi::SijoitusTyyppi) {
              TSijoitusTyyppi* t = Koulu() ? Koulu()->FindSijoitustyyppiByNimi(NewText) : nullptr;
              // Null means that the teacher follows the bar. An unknown name, a type not allowed
              // for the bar and the bar's own type all end up as null, so picking the type the bar
              // already has removes the override.
              if (t && (!t->Sallittu(palkki) || t == palkki->SijoitusTyyppi(nullptr, false))) t = nullptr;
              pend->SetSijoitusTyyppi(t);
            } else if (ts->OlioTyyppi() == vakrityyppi::KurssiTyyppi) {
              TKurssiTyyppi* t = Koulu() ? Koulu()->FindKurssityyppi(NewText, nullptr) : nullptr;
              // Same rule as for the placement type, with the bar's own course type.
              if (t && (!t->Sallittu(palkki) || t == palkki->KurssiTyyppi(nullptr, false))) t = nullptr;
              pend->SetKurssiTyyppi(t);
            }
          } else if (auto* tu = dynamic_cast<TPalkinResurssinTunnisteSarake*>(Sarake)) {
            // This is the text the bar gives for the part without the pending record. Typing the
            // same text stores an empty part, so the teacher goes on following the bar.
            const QString oma =
                palkki->LaskutunnisteetCaption(ErOsat(tu->Osa()), res, QStringLiteral(", "), false, false);
            ErAsetaOsa(pend, tu->Osa(), NewText == oma ? QString() : NewText);
          } else if (auto* mo = dynamic_cast<TPalkinResurssinTAMoodiSarake*>(Sarake)) {
            int moodi = mo->GetRealIndex(NewText);
            // Zero is the value for no override: if the bar's mode is 2 and 2 is chosen, 0 is
            // stored.
            if (moodi == palkki->TAMoodi(nullptr, false)) moodi = 0;
            pend->SetTAMoodi(moodi);
          }
          // An override that restores the stored state is no change.
          if ((!orig && pend->IsEmpty()) || (orig && pend->Identtinen(orig))) {
            // The record leaves the list and the cache before it is deleted. Lookups then fall
            // back to the stored record or the bar. For example, with nothing stored, choosing a
            // type and then the bar's own type again leaves an empty record, which goes here.
            FTiedot->Remove(pend);
            if (FTempTieto == pend) FTempTieto = nullptr;
            delete pend;
          }
        }
      },
      [this] { Muuttui(); });
  return true;
}

void TNaytaEditoriResurssienTiedotCtrl::PalkkiVaihtui(TObject* Value) {
  auto* palkki = dynamic_cast<TPalkki*>(Value);
  // An object that is not a bar is ignored and the pending records stay, whereas null, meaning no
  // selection, clears them.
  if (Value && !palkki) return;
  const uint32_t idx = palkki ? palkki->Idx() : 0;
  // Selecting the same bar again must not lose the pending records. Index 0 is exempt, so a bar
  // without an index and an empty selection always go on to the clearing below.
  if (idx == FEditoriPalkkiIdx && FEditoriPalkkiIdx != 0) return;
  FEditoriPalkkiIdx = idx;
  // The slot is null until the columns have been built, and the bar may be chosen before that.
  if (palkki && FSarake[0])
    FSarake[0]->SetCaption(palkki->IsOpetusta() ? ErTeksti(93, "Kurssityyppi") : ErTeksti(6568, "Tehtävän tyyppi"));
  TyhjaaTiedot();
  Invalidate();
}

void TNaytaEditoriResurssienTiedotCtrl::NollaaClick(TObject*) {
  // An answer of -1 ends the command with nothing changed.
  if (OptionRequest(ErTeksti(10511, "Haluatko varmasti nollata opettajakohtaiset muutokset tunnin tietoihin?"),
                    ErTeksti(9271, "Varmistus"), nullptr, 0, rqYesNo, false, ErIkoniKysymys,
                    Screen->ActiveForm()) == -1)
    return;
  ErLopuksi(
      [this] {
        // The reset is itself pending: after the unsaved records are dropped, each stored record
        // gets a stripped clone in the list, and the stored one is not touched.
        TyhjaaTiedot();
        for (int i = 0; i < Oliot()->Count(); ++i) {
          auto* res = dynamic_cast<TResurssi*>(static_cast<TObject*>(Oliot()->Items(i)));
          TPalkki* p = res ? EtsiResurssinPalkki(res) : nullptr;
          TPalkinResurssinTieto* orig = p ? p->GetPalkinResurssinTieto(res, false) : nullptr;
          // A teacher with no stored record already follows the bar.
          if (!orig) continue;
          // The stored work mode stays; types and billing parts go.
          TPalkinResurssinTieto* t = orig->Kloonaa();
          // Set before LisaaJarjestykseen, which sorts by the teacher's index.
          t->SetResurssi(res);
          t->SetKurssiTyyppi(nullptr);
          t->SetSijoitusTyyppi(nullptr);
          t->SplitLaskutunniste(QString(), QStringLiteral("^"), false);
          LisaaJarjestykseen(t);
        }
      },
      [this] {
        Invalidate();
        if (OnTiedotChange) OnTiedotChange(this);
      });
}

void TNaytaEditoriResurssienTiedotCtrl::MuutaLaskutunnisteet(TObject*) {
  const uint8_t osat = LaskutunnisteOsat();
  // The same conditions as in MenuPopup, tested again because the menu state is only as fresh as
  // the last time the menu was opened.
  if (!dynamic_cast<TPalkki*>(SelectedAliOlio()) || ValitutOliot()->Count() == 0 || osat == 0) return;
  if (!SelkarTalk()) {
    ShowOptionMessage(ErTeksti(6518, "Toimintoa ei voi suorittaa ilman yhteyttä Selkariin."),
                      ErTeksti(3322, "Kirjaudu ensin Selkariin"), nullptr, 0, false, ErIkoniInfo,
                      Screen->ActiveForm());
    return;
  }
  // Silent mode covers both the dialog and the recording of its results. The closing lambda turns
  // it off on every way out, including the early return after a cancelled dialog and an exception.
  VakriSetSilentMode(true);
  ErLopuksi(
      [&] {
        std::vector<std::pair<uint8_t, QString>> muutetut;
        const bool ok = VakriPalvelut().KysyLaskutunnisteet(
            Koulu(), ValitutOliot(), osat, [this](TObject* O, uint8_t Osat) { return HaeLaskutunniste(O, Osat); },
            muutetut);
        if (!ok || muutetut.empty()) return;
        // Pairs each bit with its column slot and fixes the order in which parts are recorded,
        // whatever order the dialog returns them in.
        const std::pair<uint8_t, int> jarjestys[] = {{2, 2}, {4, 3}, {8, 4}, {16, 5}, {32, 6}};
        for (const auto& [bitti, slot] : jarjestys) {
          // A part without a column has a null slot, and KirjaaMuutos needs the column to know
          // which part to set.
          if (!(osat & bitti)) continue;
          for (const auto& [b, arvo] : muutetut)
            if (b == bitti) KirjaaMuutos(SelectedOlio(), FSarake[static_cast<size_t>(slot)], arvo);
        }
      },
      [] { VakriSetSilentMode(false); });
}

void TNaytaEditoriResurssienTiedotCtrl::ValitseTunniste(TObject* Sender) {
  auto* s = dynamic_cast<TPalkinResurssinTunnisteSarake*>(static_cast<TObject*>(Sender));
  if (!s) return;
  // The three tag pickers share this start of the condition and differ in the field tested after
  // it: K6 for tag 1, K7 for tag 2 and K8 for tag 3. The cost centre picker reads another table
  // without a condition.
  const QString etu = QStringLiteral("(K6=%B0% JA K7=%B0% JA K8=%B0%) TAI ");
  switch (s->Osa()) {
    case kp:
      PickEditTieto(ErTeksti(6520, "Valitse kustannuspaikka"), QStringLiteral("kustalueet"), QStringLiteral("K3&K2"),
                    QString(), 3);
      break;
    case tun1:
      PickEditTieto(ErTeksti(6521, "Valitse laskentatunniste 1"), QStringLiteral("laskutunnisteet"),
                    QStringLiteral("K2&K3"), etu + QStringLiteral("K6=%B1%"), 2);
      break;
    case tun2:
      PickEditTieto(ErTeksti(6522, "Valitse laskentatunniste 2"), QStringLiteral("laskutunnisteet"),
                    QStringLiteral("K2&K3"), etu + QStringLiteral("K7=%B1%"), 2);
      break;
    case tun3:
      PickEditTieto(ErTeksti(6523, "Valitse laskentatunniste 3"), QStringLiteral("laskutunnisteet"),
                    QStringLiteral("K2&K3"), etu + QStringLiteral("K8=%B1%"), 2);
      break;
    default:
      break;
  }
}

// ---- column bases

#define ER_SARAKE_APUT(Luokka)                                                                       \
  TPalkinResurssinTieto* Luokka::GetResurssinTieto(TObject* Olio) {                                \
    auto* g = ErGrid(FParent);                                                                       \
    return g ? g->EtsiResurssinTieto(Olio) : nullptr;                                                \
  }                                                                                                  \
  TPalkki* Luokka::GetResurssinPalkki(TObject* Olio) {                                              \
    auto* g = ErGrid(FParent);                                                                       \
    return g ? g->EtsiResurssinPalkki(Olio) : nullptr;                                               \
  }                                                                                                  \
  bool Luokka::GetLasketaanTyomaariin(TObject* Olio) {                                              \
    auto* g = ErGrid(FParent);                                                                       \
    return g ? g->ResurssiTyomaariin(Olio) : true;                                                   \
  }                                                                                                  \
  TPalkinResurssinTieto* Luokka::EfektiivinenTieto(TObject* Olio) {                                 \
    auto* g = ErGrid(FParent);                                                                       \
    return g ? g->EfektiivinenTieto(Olio) : nullptr;                                                 \
  }

// The two column bases have different parents, so the same four helpers are generated for each. In
// a grid of another class, or with no grid, the lookups give null and GetLasketaanTyomaariin gives
// true.
ER_SARAKE_APUT(TPalkinResurssinTietoSarake)
ER_SARAKE_APUT(TPalkinResurssinValintaTietoSarake)

#undef ER_SARAKE_APUT

// ---- type column

TPalkinResurssinTyyppiSarake::TPalkinResurssinTyyppiSarake(uint8_t OlioTyyppi) : FOlioTyyppi(OlioTyyppi) {
  SetAllowSelect(true);
}

// Ohitettu tells whether the type comes from the teacher's record, pending or stored, rather than
// from the bar. TekstiVari uses it to choose the colour.
TVakriTyypitys* TPalkinResurssinTyyppiSarake::Tyyppi(TObject* Olio, bool& Ohitettu) {
  Ohitettu = false;
  TPalkki* p = GetResurssinPalkki(Olio);
  if (!p) return nullptr;
  TPalkinResurssinTieto* t = EfektiivinenTieto(Olio);
  if (FOlioTyyppi == vakrityyppi::SijoitusTyyppi) {
    if (t && t->SijoitusTyyppi()) {
      Ohitettu = true;
      return t->SijoitusTyyppi();
    }
    return p->SijoitusTyyppi(nullptr, false);
  }
  if (FOlioTyyppi == vakrityyppi::KurssiTyyppi) {
    if (t && t->KurssiTyyppi()) {
      Ohitettu = true;
      return t->KurssiTyyppi();
    }
    return p->KurssiTyyppi(nullptr, false);
  }
  return nullptr;
}

// Builds a new list on each call and keeps no pointer to it. Without a school or a known type kind
// the list is empty, not null.
TSafeStringList* TPalkinResurssinTyyppiSarake::GetVaihtoehdot() {
  auto* l = new TSafeStringList();
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  auto* palkki = FParent ? dynamic_cast<TPalkki*>(FParent->SelectedAliOlio()) : nullptr;
  TSafeTList* tyypit = !k                                             ? nullptr
                       : FOlioTyyppi == vakrityyppi::KurssiTyyppi     ? k->KurssiTyypit()
                       : FOlioTyyppi == vakrityyppi::SijoitusTyyppi   ? k->SijoitusTyypit()
                                                                      : nullptr;
  for (int i = 0; tyypit && i < tyypit->Count(); ++i) {
    auto* t = VakriOlioAs<TVakriTyypitys>(tyypit, i);
    // Only types allowed for the selected bar are offered; with no bar selected all of them are.
    if (t && (!palkki || t->Sallittu(palkki))) l->Add(t->Caption());
  }
  return l;
}

QString TPalkinResurssinTyyppiSarake::GetEditTieto() { return GetInfo(ErEditOlio(FParent)); }

QString TPalkinResurssinTyyppiSarake::GetStrSisalto(TObject* Olio) {
  bool ohitettu = false;
  TVakriTyypitys* t = Tyyppi(Olio, ohitettu);
  return t ? t->Caption() : QString();
}

TColor TPalkinResurssinTyyppiSarake::TekstiVari(TObject* Olio) {
  const TColor c = TPalkinResurssinTietoSarake::TekstiVari(Olio);
  // A special colour from the base wins. After that a type not allowed for the bar gets its
  // warning colour, an override the normal text colour, and a type taken from the bar the dimmer
  // one.
  if (c != VakriVarit().clRyhText) return c;
  TPalkki* p = GetResurssinPalkki(Olio);
  if (!p) return c;
  bool ohitettu = false;
  TVakriTyypitys* t = Tyyppi(Olio, ohitettu);
  if (t && !t->Sallittu(p)) return VakriVarit().clEiSallittuText;
  return ohitettu ? c : VakriVarit().clRyhEiKohdeText;
}

// ---- billing part column

TPalkinResurssinTunnisteSarake::TPalkinResurssinTunnisteSarake(TVakriLaskuTunnisteOsa Osa) : FOsa(Osa) {
  SetAllowSelect(true);
}

QString TPalkinResurssinTunnisteSarake::TunnisteTeksti(TObject* Olio, const QString& Erotin, bool Osuudet) {
  TPalkki* p = GetResurssinPalkki(Olio);
  if (!p) return QString();
  TPalkinResurssinTieto* t = EfektiivinenTieto(Olio);
  // The teacher's own text, pending or stored, goes before every other source.
  QString s = t ? t->Laskutunniste(ErOsat(FOsa), QString()) : QString();
  if (!s.isEmpty()) return s;
  // Tag 3 can also come from types and the group. The order is the overriding course type, the
  // group, the bar's placement type if the bar is a reservation, and last the bar's own course
  // type; the first text that is not empty wins.
  if (FOsa == tun3) {
    if (t && t->KurssiTyyppi() && !t->KurssiTyyppi()->Laskutunniste3().isEmpty())
      return t->KurssiTyyppi()->Laskutunniste3();
    if (TRyhma* r = p->Ryhma()) {
      s = r->RyhmanLaskutunniste(ErOsat(tun3), QString());
      if (!s.isEmpty()) return s;
    }
    if (p->IsVaraus())
      if (TSijoitusTyyppi* st = p->SijoitusTyyppi(nullptr, false); st && !st->Laskutunniste3().isEmpty())
        return st->Laskutunniste3();
    // An overriding course type with an empty tag 3 hides the bar's course type: the result is
    // then empty, not the bar's text.
    if (!(t && t->KurssiTyyppi()))
      if (TKurssiTyyppi* kt = p->KurssiTyyppi(nullptr, false)) return kt->Laskutunniste3();
    return QString();
  }
  // Only this path uses Erotin and Osuudet, so for an overridden part and for tag 3 the hint is
  // the same as the cell text.
  return p->LaskutunnisteetCaption(ErOsat(FOsa), static_cast<TResurssi*>(Olio), Erotin, Osuudet, false);
}

QString TPalkinResurssinTunnisteSarake::GetStrSisalto(TObject* Olio) {
  return TunnisteTeksti(Olio, QStringLiteral(", "), false);
}

QString TPalkinResurssinTunnisteSarake::GetEditTieto() { return GetInfo(ErEditOlio(FParent)); }

QString TPalkinResurssinTunnisteSarake::HintText(TObject* Olio) {
  return TunnisteTeksti(Olio, QStringLiteral("\r\n"), true);
}

bool TPalkinResurssinTunnisteSarake::AlwaysShowHint(TObject* Olio) {
  // The cell joins several values with a comma, so a comma forces the hint, which puts them on
  // separate lines. A comma inside an override text does the same.
  return GetInfo(Olio).contains(QLatin1Char(','));
}

TColor TPalkinResurssinTunnisteSarake::TekstiVari(TObject* Olio) {
  const TColor c = TPalkinResurssinTietoSarake::TekstiVari(Olio);
  if (c != VakriVarit().clRyhText || !GetResurssinPalkki(Olio)) return c;
  TPalkinResurssinTieto* t = EfektiivinenTieto(Olio);
  // Normal colour for the teacher's own text, the dimmer one for text that comes from elsewhere.
  return t && !t->Laskutunniste(ErOsat(FOsa), QString()).isEmpty() ? c : VakriVarit().clRyhEiKohdeText;
}

// ---- work-time type column

QString TPalkinResurssinTALajiSarake::GetStrSisalto(TObject* Olio) {
  // A teacher whose lesson is not counted in the amount of work has no work-time type to show.
  if (!dynamic_cast<TResurssi*>(Olio) || !GetLasketaanTyomaariin(Olio)) return QString();
  TPalkki* p = GetResurssinPalkki(Olio);
  if (!p) return QString();
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  const QString oletus = k ? k->TALaji() : QString();
  TPalkinResurssinTieto* t = EfektiivinenTieto(Olio);
  TSijoitusTyyppi* st = t && t->SijoitusTyyppi() ? t->SijoitusTyyppi() : p->SijoitusTyyppi(nullptr, false);
  // The school's default says nothing about the lesson, so the first type that differs from it
  // wins. With default X, placement type X and course type Y the cell shows Y; if both have X, the
  // bar's own caption is used.
  if (st && st->GetTALaji() != oletus) return TALajiNimiCaption(st->GetTALaji());
  TKurssiTyyppi* kt = t && t->KurssiTyyppi() ? t->KurssiTyyppi() : p->KurssiTyyppi(nullptr, false);
  if (kt && kt->GetTALaji() != oletus) return TALajiNimiCaption(kt->GetTALaji());
  return p->TALajiCaption(nullptr, true);
}

// ---- work mode column

TPalkinResurssinTAMoodiSarake::TPalkinResurssinTAMoodiSarake() {
  LisaaTAMoodiVaihtoehdot(FVaihtoehdot.get());
  // With no empty choice, an override is removed by picking the bar's own mode, which KirjaaMuutos
  // stores as 0.
  SetAllowEmpty(false);
  SetAllowSelect(true);
}

int TPalkinResurssinTAMoodiSarake::GetRealIndex(const QString& Data) { return TAMoodiValinnasta(Data); }

// The choices are offered only for a teacher whose lesson is counted, matching the empty cell of
// the others.
bool TPalkinResurssinTAMoodiSarake::NaytaVaihtoehdot() { return GetLasketaanTyomaariin(ErEditOlio(FParent)); }

QString TPalkinResurssinTAMoodiSarake::GetStrSisalto(TObject* Olio) {
  TPalkki* p = GetResurssinPalkki(Olio);
  if (!p || !GetLasketaanTyomaariin(Olio)) return QString();
  TPalkinResurssinTieto* t = EfektiivinenTieto(Olio);
  // Zero or less means not set, and the search goes on from the teacher's record to the bar and
  // then to the school's mode for the bar. With 0, 0 and 2 the cell shows the name of mode 2.
  int moodi = t ? t->TAMoodi() : 0;
  if (moodi <= 0) moodi = p->TAMoodi(nullptr, false);
  if (moodi <= 0 && FParent && FParent->Koulu()) moodi = FParent->Koulu()->TAMoodi(p);
  return TAMoodiNimi(moodi);
}

QString TPalkinResurssinTAMoodiSarake::GetEditTieto() { return GetStrSisalto(ErEditOlio(FParent)); }

TColor TPalkinResurssinTAMoodiSarake::TekstiVari(TObject* Olio) {
  const TColor c = TPalkinResurssinValintaTietoSarake::TekstiVari(Olio);
  if (c != VakriVarit().clRyhText || !GetResurssinPalkki(Olio)) return c;
  TPalkinResurssinTieto* t = EfektiivinenTieto(Olio);
  // Any mode but 0 in the teacher's record counts as an override and keeps the normal colour.
  return t && t->TAMoodi() != 0 ? c : VakriVarit().clRyhEiKohdeText;
}

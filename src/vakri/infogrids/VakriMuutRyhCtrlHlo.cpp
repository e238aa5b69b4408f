/*
 * Builds the columns of three grids: the editable staff grid, the staff picking grid and the
 * teachers' working-time grid. The constructors set only the grid's own settings and menus; the
 * columns come from the CreateSarakkeet and CreateNaytaSarakkeet overrides, which need the school
 * from Koulu() and stop early without one. Two of the grids describe their columns in a local
 * table of number, factory, caption and flags, and a loop turns each usable row into a column.
 * Sorting and naming are then tied to particular columns of that same build.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"

#include <functional>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "platform/Forms.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriHost.h"

namespace {

// Oletus is decoded as UTF-8 because captions such as "Tehtävä" hold letters outside ASCII.
QString HloTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// Bit flags packed into the one byte of THloSarakeRivi::Lisa and tested with &, so a new flag must
// be a free power of two, the next being 16.
enum THloLisa : uint8_t { hlInfo = 1, hlLaskuPicker = 2, hlSort = 4, hlNimi = 8 };

// Luo is a factory and not a finished column, so a row that is skipped allocates nothing. An empty
// Luo drops the row, and a null Hint means no hint, whatever HintTeksti holds.
struct THloSarakeRivi {
  int Nro;
  std::function<TRyhSarake*()> Luo;
  int Teksti;
  const char* Caption;
  int HintTeksti;
  const char* Hint;
  int Leveys;
  TSarakeEditMode Edit;
  uint8_t Lisa;
};

// Each call of the returned function makes a fresh T with its default constructor; column classes
// that need an argument can't use it.
template <class T>
std::function<TRyhSarake*()> HloUusi() {
  return [] { return new T; };
}

}  // namespace

THloTiedotCtrl::THloTiedotCtrl(TComponent* AOwner) : TPerusResTiedotCtrl(AOwner) {
  AlustaResGrid(QStringLiteral("henkilokunta"));
  SetShowSummat(true);
  // A virtual call inside a constructor runs this class's version, so an override in a derived
  // class would not be reached from here.
  CreateMenus();
}

void THloTiedotCtrl::CreateMenus() { LuoResMenut(); }

// These are the column numbers of the three rows flagged hlLaskuPicker in CreateSarakkeet;
// renumbering one there means changing it here too.
uint8_t THloTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(1896, 1881, 1882); }

void THloTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TPerusResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  // Without a school only what the base class has created remains, and the settings string below
  // could not be read.
  if (!k) return;
  SetSarakeString(k->HloSarStr());
  SetSarakeBase(1800);
  // Cleared before the loop so that both stay null when LisaaSarake returns no column for the rows
  // flagged hlSort and hlNimi.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // An empty function tests as false, which lets row 1850 be dropped by the loop when the school
  // has no public iCalendar export.
  const std::function<TRyhSarake*()> puuttuu;
  const THloSarakeRivi rivit[] = {
      {1800, HloUusi<TLyhenneSarake>(), 197, "Lyh.", 0, nullptr, 50, editNone, hlSort},
      {1801, HloUusi<TCaptionSarake>(), 7, "Nimi", 0, nullptr, 150, editNone, hlNimi},
      {1818, HloUusi<THloTehtavaNimiSarake>(), 9968, "Tehtävä", 0, nullptr, 100, editText, 0},
      {1804, HloUusi<TResKuvausSarake>(), 104, "Kuvaus", 0, nullptr, 100, editText, 0},
      {1803, HloUusi<TResurssinToteutunutTuntimaaraSarake>(), 3422, "Tot. tuntimäärä", 0, nullptr, 80, editNone,
       hlInfo},
      {1896, HloUusi<TKustannusPaikkaSarake>(), 2856, "KP", 3423, "Kustannuspaikka", 40, editText, hlLaskuPicker},
      {1881, HloUusi<TLaskutunniste1Sarake>(), 6556, "Tun1", 4262, "Laskentatunniste 1", 40, editText, hlLaskuPicker},
      {1882, HloUusi<TLaskutunniste2Sarake>(), 6557, "Tun2", 4261, "Laskentatunniste 2", 40, editText, hlLaskuPicker},
      {1895, HloUusi<TPiilotaHoplossaValintaSarake>(), 3473, "Piilota työjärjestys Hoplossa", 0, nullptr, 100,
       editValinta, 0},
      {1807, HloUusi<TEstettyHoplossaSarake>(), 8597, "Estä Hoplossa", 0, nullptr, 80, editCheck, 0},
      {1898, HloUusi<TVariSarake>(), 3534, "Väri", 0, nullptr, 40, editVari, 0},
      {1802, HloUusi<TKorttinumeroSarake>(), 266, "Korttinumero", 3438, "Muun resurssin rekisterikortin numero", 70,
       editNone, hlInfo},
      {1850, k->JulkinenICSVienti() ? HloUusi<TICSFileNameSarake>() : puuttuu, 9321, "Tiedostonimi (.ics)", 9324,
       "Ajastetun iCalendar viennin tiedostonimi", 100, editNone, hlInfo},
  };
  for (const THloSarakeRivi& r : rivit) {
    if (!r.Luo) continue;
    const QString hint = r.Hint ? HloTeksti(r.HintTeksti, r.Hint) : QString();
    TRyhSarake* s = LisaaSarake(r.Luo(), r.Nro, HloTeksti(r.Teksti, r.Caption), r.Leveys, hint);
    // No column was made for this row, so there is nothing to set flags on.
    if (!s) continue;
    s->SetEditMode(r.Edit);
    if (r.Lisa & hlInfo) s->SetInfoSarake(true);
    // The handler captures this grid, so the column must not call it after the grid is gone.
    if (r.Lisa & hlLaskuPicker) s->OnOpenPicker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
    if (r.Lisa & hlSort) SetSortSarake(s);
    if (r.Lisa & hlNimi) SetNimiSarake(s);
  }
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 1899, true, true);
  CreateSelkarHakuSarakkeet();
}

// ---- staff for looking and picking

TNaytaHloTiedotCtrl::TNaytaHloTiedotCtrl(TComponent* AOwner) : TNaytaResTiedotCtrl(AOwner) {
  SetKuvaus(HloTeksti(41, "Henkilökunta"));
  // Both the connection and the client's tables must exist before the table can be looked up by
  // name; otherwise none is set here.
  if (SelkarTalk() && ClientKannat()) SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("henkilokunta")));
  // Passes the address of the shared clipboard's member, not a copy of it.
  SetCheckedClipBoard(&RastiLeikepoydat().Henkilokunta);
  CreateMenus();
}

// The offsets 0, 1, 18, 4 and 98 given to LisaaNaytaSarake match columns 1800, 1801, 1818, 1804
// and 1898 of the editable staff grid, counted from 1800. The value returned by
// AloitaNaytaSarakkeet goes to every one of these calls, so it has to be fetched first.
void TNaytaHloTiedotCtrl::CreateNaytaSarakkeet() {
  const int F = 10800;
  if (!Koulu()) {
    TNaytaTiedotCtrl::CreateNaytaSarakkeet();
    return;
  }
  const int haku = AloitaNaytaSarakkeet(Koulu()->NaytaHloSarStr(), F);
  TRyhSarake* lyh = LisaaNaytaSarake(new TLyhenneSarake, F, haku, 0, HloTeksti(197, "Lyh."), 80);
  // The short name is both the sorting and the naming column here, unlike in the editable grid,
  // where the full name does the naming.
  SetSortSarake(lyh);
  SetNimiSarake(lyh);
  LisaaNaytaSarake(new TCaptionSarake, F, haku, 1, HloTeksti(41, "Henkilökunta"), 150);
  LisaaNaytaSarake(new THloTehtavaNimiSarake, F, haku, 18, HloTeksti(9968, "Tehtävä"), 100);
  LisaaNaytaSarake(new TResKuvausSarake, F, haku, 4, HloTeksti(104, "Kuvaus"), 150);
  LisaaNaytaSarake(new TVariSarake, F, haku, 98, HloTeksti(3534, "Väri"), 35, true, true);
  // Covers only the columns that exist by now; those of CreateSelkarHakuSarakkeet are added after
  // it and keep their own edit mode.
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetEditMode(editNone);
  CreateSelkarHakuSarakkeet();
  NaytaValitseSarake();
}

// ---- teachers' working time

TNaytaOptTyoaikaTiedotCtrl::TNaytaOptTyoaikaTiedotCtrl(TComponent* AOwner) : TNaytaTiedotCtrl(AOwner) {
  SetKuvaus(HloTeksti(6, "Opettajat"));
  CreateMenus();
}

void TNaytaOptTyoaikaTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // Decides the sort column below: the full name when the school sorts by name, otherwise the
  // short name.
  const bool nimella = k->SortResCaptionsByName();
  // The first two: no number, at most 200 pixels, in creation order first.
  auto nimiSarake = [&](TRyhSarake* s, int Nro, int Teksti, const char* Caption, int Oletus) -> TRyhSarake* {
    // Takes ownership at once, so the early return below deletes the column; release() hands it
    // over to AddSarake only when it is wanted.
    std::unique_ptr<TRyhSarake> omistus(s);
    int32_t koko = 0, paikka = 0;
    if (!k->GetSarInfo(Nro, koko, paikka)) return nullptr;
    s->SetPaikkaNro(-1);
    s->SetAllowSelect(true);
    s->SetMaxWidth(ScaleByDpi(200));
    return AddSarake(omistus.release(), HloTeksti(Teksti, Caption), ScaleSarakeWidth(koko, Oletus, 0));
  };
  TRyhSarake* lyh = nimiSarake(new TLyhenneSarake, 300, 197, "Lyh.", 80);
  TRyhSarake* nimi = nimiSarake(new TCaptionSarake, 301, 8, "Opettaja", 150);
  SetNimiSarake(nimi);
  // Either pointer is null when GetSarInfo refused that column, and the other one does not step in
  // for it.
  SetSortSarake(nimella ? nimi : lyh);
  // The factories are written out as lambdas because most of these constructors take a tmm value
  // that selects total, teaching or other work.
  const struct {
    int Nro;
    std::function<TRyhSarake*()> Luo;
    int Teksti;
    const char* Caption;
    int HintTeksti;
    const char* Hint;
    bool Info;
  } rivit[] = {
      {314, [] { return new TTyosuhdeSarake; }, 8859, "Työsuhde", 0, nullptr, false},
      {303, [] { return new TOpeTyoMaaraTavoiteSarake(tmmKaikki); }, 3483, "Kokonaistyöaika", 0, nullptr, false},
      {307, [] { return new TOpeTyoMaaraTavoiteSarake(tmmOpetus); }, 3472, "Opetusta", 3460,
       "Opetusta = kokonaistyöaika - muuta työtä", true},
      {304, [] { return new TOpeTyoMaaraTavoiteSarake(tmmMuuTyo); }, 3482, "Muuta työtä", 0, nullptr, false},
      {305, [] { return new TOpeTyoMaaraToteutunutSarake(tmmKaikki); }, 3481, "Suunn. kokonaistyöaika", 0, nullptr,
       true},
      {308, [] { return new TOpeTyoMaaraToteutunutSarake(tmmOpetus); }, 3471, "Suunn. opetusta", 0, nullptr, true},
      {306, [] { return new TOpeTyoMaaraToteutunutSarake(tmmMuuTyo); }, 3480, "Suunn. muuta työtä", 0, nullptr, true},
      {309, [] { return new TOpeTyomaaraVajausSarake(tmmKaikki); }, 3459, "Vaje/ylitys, kokonaistyöaika", 0, nullptr,
       true},
      {310, [] { return new TOpeTyomaaraVajausSarake(tmmOpetus); }, 3458, "Vaje/ylitys, opetus", 0, nullptr, true},
      {311, [] { return new TOpeTyomaaraVajausSarake(tmmMuuTyo); }, 3457, "Vaje/ylitys, muu työ", 0, nullptr, true},
  };
  for (const auto& r : rivit) {
    // Only the employment column 314 defaults to a width of 100; the hour columns get 80.
    TRyhSarake* s = LisaaSarake(r.Luo(), r.Nro, HloTeksti(r.Teksti, r.Caption), r.Nro == 314 ? 100 : 80,
                                r.Hint ? HloTeksti(r.HintTeksti, r.Hint) : QString());
    if (!s) continue;
    s->SetEditMode(editNone);
    s->SetShowSumma(false);
    if (r.Info) s->SetInfoSarake(true);
  }
  NaytaValitseSarake();
}

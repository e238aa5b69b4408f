/*
 * Builds the work-time type grids, one editable and one for display, and the columns that show the
 * work-time type or mode of bars, groups and placement types. Both grids pass themselves to
 * LuoTALajiSarakkeet, which walks one table of column rows and skips those that the grid kind, the
 * school's mode tracking or the column settings rule out. The grids also share ToisenKoulunTALaji,
 * by which rows of another school get their own colours. Modes are stored as 1, 2 and 4 but chosen
 * by position, so the list of choices and its conversion back must keep the same order.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"

#include <functional>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriVarit.h"

namespace {

QString TlTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// One column of the work-time type grids.
struct TTALajiSarakeRivi {
  // The table below fills these fields by position, so a new field must be added at the same place
  // in every row. Unused texts are given as 0 and nullptr.
  int Nro;
  // A factory and not a finished column, so a row that is skipped allocates nothing.
  std::function<TRyhSarake*()> Luo;
  int Teksti;
  const char* Caption;
  int Leveys;
  // Editable in the editable grid.
  bool Muokattava;
  // Info column: 0 never, 1 in the editable grid, 2 in both.
  int Info;
  // The sum hint (the sum row shows the sum) and the cell hint.
  int SummaTeksti;
  // Null means that the column shows no sum, so this pointer is a switch as well as a text.
  const char* Summa;
  int HintTeksti;
  const char* Hint;
  // Only in the editable grid.
  bool VainMuokattava;
  // Only when the school tracks work-time modes.
  bool Moodi;
};

// Each call of the returned function makes a new column, which the caller has to hand on to a
// grid.
template <class T>
std::function<TRyhSarake*()> TlUusi() {
  return [] { return new T; };
}
// M is captured by value, since the function runs after this call has returned.
template <class T>
std::function<TRyhSarake*()> TlMaara(TTuntimaaraMoodi M) {
  return [M] { return new T(M); };
}

}  // namespace

// Turns a choice's position into the mode value: "1" gives 1, "2" gives 2 and "3" gives 4. The
// comparison is exact, so an empty text, "4" or " 1" gives 0.
int TAMoodiValinnasta(const QString& Data) {
  if (Data == QLatin1String("1")) return 1;
  if (Data == QLatin1String("2")) return 2;
  if (Data == QLatin1String("3")) return 4;
  return 0;
}

// The order is what TAMoodiValinnasta relies on: the third name added is mode 4. Names are
// appended without clearing the list, so a second call on the same list would double them.
void LisaaTAMoodiVaihtoehdot(TSafeStringList* Lista) {
  for (int m : {1, 2, 4}) Lista->Add(TAMoodiNimi(m));
}

// Takes any row object. Null, or an object that is not a work-time type, gives false, so the
// colour methods can call it without checking the row first.
bool ToisenKoulunTALaji(TObject* Olio) {
  auto* t = dynamic_cast<TTALaji*>(Olio);
  return t && t->IsToisenKoulunTALaji();
}

// ---- the editable grid

TTALajiTiedotCtrl::TTALajiTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetPerusTyyppi(vakrityyppi::TALaji);
  SetMultiSelect(true);
  SetShowSummat(true);
  SetSummaRiviMode(srmRiviLkm);
  // Both the connection and the client's tables must exist before the lookup. If either is absent,
  // the grid is still built and no table is set here.
  if (SelkarTalk() && ClientKannat()) SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("OptHenk")));
  CreateMenus();
}

void TTALajiTiedotCtrl::CreateMenus() {
  // Goes past the immediate base class to the grid root, unlike the display grid, which extends
  // its direct parent's menus.
  TCustomRyhCtrl::CreateMenus();
  LuoVaihdaKouluMenu();
  LuoPoistaMenu();
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut(TlTeksti(11002, "Avaa opettaja Selkarissa") + QStringLiteral("..."));
  LuoLisaaMuutaTyotaMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

void TTALajiTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  LuoTALajiSarakkeet(this, true);
}

// The base colour is worked out first and then scaled, so whatever the base class shows with the
// background still has its effect on another school's rows.
TColor TTALajiTiedotCtrl::GetTaustaVari(TObject* Olio) {
  const TColor c = TResTiedotCtrl::GetTaustaVari(Olio);
  return ToisenKoulunTALaji(Olio) ? SkaalaaVari(c, 95) : c;
}

// Here the colour is replaced and not scaled: for another school's row the base class is not asked
// at all.
TColor TTALajiTiedotCtrl::GetTekstiVari(TObject* Olio) {
  return ToisenKoulunTALaji(Olio) ? VakriVarit().clInfoSarakeText : TResTiedotCtrl::GetTekstiVari(Olio);
}

// ---- the display grid

TNaytaTALajiTiedotCtrl::TNaytaTALajiTiedotCtrl(TComponent* AOwner) : TNaytaTiedotCtrl(AOwner) {
  SetPerusTyyppi(vakrityyppi::TALaji);
  SetShowSummat(true);
  SetMultiSelect(true);
  CreateMenus();
}

void TNaytaTALajiTiedotCtrl::CreateMenus() {
  TNaytaTiedotCtrl::CreateMenus();
  LuoLisaaMuutaTyotaMenu();
}

void TNaytaTALajiTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  // With false the rows for the teacher, 1900, and the superior, 1907, are left out, and no column
  // becomes editable.
  LuoTALajiSarakkeet(this, false);
  NaytaValitseSarake();
}

// Kept the same as in the editable grid, so a row of another school is toned alike in both. The
// two classes have different bases, so a change has to be made in both places.
TColor TNaytaTALajiTiedotCtrl::GetTaustaVari(TObject* Olio) {
  const TColor c = TNaytaTiedotCtrl::GetTaustaVari(Olio);
  return ToisenKoulunTALaji(Olio) ? SkaalaaVari(c, 95) : c;
}

TColor TNaytaTALajiTiedotCtrl::GetTekstiVari(TObject* Olio) {
  return ToisenKoulunTALaji(Olio) ? VakriVarit().clInfoSarakeText : TNaytaTiedotCtrl::GetTekstiVari(Olio);
}

// Fills either grid, with Muokattava telling which. Without a school it returns before touching
// the grid's column settings.
void LuoTALajiSarakkeet(TResTiedotCtrl* Grid, bool Muokattava) {
  TVakriKoulu* k = Grid->Koulu();
  if (!k) return;
  Grid->SetSarakeString(k->TALajiSarStr());
  Grid->SetSarakeBase(1900);
  // All three are cleared because the loop sets them only for columns it really adds. The display
  // grid skips 1900, so its sort column stays null, and a hidden 1901 leaves it without a name
  // column as well.
  Grid->SetSortSarake(nullptr);
  Grid->SetNimiSarake(nullptr);
  Grid->SetNimiSarake2(nullptr);
  // Columns are added in the order of the rows, while the position comes from the saved settings.
  // Only the targets 1902, 1908 and 1909 are marked editable; the unregulated target 1923 is an
  // info column in the editable grid instead.
  const TTALajiSarakeRivi rivit[] = {
      {1900, TlUusi<TTALajiOpeSarake>(), 8, "Opettaja", 200, false, 0, 0, nullptr, 0, nullptr, true, false},
      {1901, TlUusi<TTAlajiSarake>(), 10963, "Työaikalaji", 200, false, 0, 0, nullptr, 0, nullptr, false, false},
      {1902, TlMaara<TOpeTyoMaaraTavoiteSarake>(tmmKaikki), 8369, "Tavoite", 85, true, 0, 11003,
       "Tavoitetunnit yhteensä", 0, nullptr, false, false},
      {1903, TlMaara<TOpeTyoMaaraToteutunutSarake>(tmmKaikki), 2850, "Suunniteltu", 85, false, 1, 11004,
       "Suunnitellut tunnit yhteensä", 0, nullptr, false, false},
      {1915, TlMaara<TOpeTyoMaaraToteutunutProsenttiSarake>(tmmKaikki), 11774, "Suunniteltu %", 85, false, 1, 0,
       nullptr, 0, nullptr, false, false},
      {1904, TlMaara<TOpeTyomaaraVajausSarake>(tmmKaikki), 2848, "Vaje/ylitys", 85, false, 1, 11005,
       "Suunniteltujen tuntien ylitys tai vajaus tavoitteeseen", 0, nullptr, false, false},
      {1916, TlMaara<TOpeTyomaaraVajausProsenttiSarake>(tmmKaikki), 11775, "Vaje/ylitys %", 85, false, 1, 0, nullptr,
       0, nullptr, false, false},
      {1908, TlMaara<TOpeTyoMaaraTavoiteSarake>(tmmSidottu), 11537, "Tavoite, sidottu", 85, true, 0, 11543,
       "Sidotun tavoite yhteensä", 0, nullptr, false, true},
      {1917, TlMaara<TOpeTyoMaaraTavoiteProsenttiSarake>(tmmSidottu), 11776, "Tavoite %, sidottu", 85, false, 1, 0,
       nullptr, 23837, "Sidottujen tavoitteen prosenttiosuus suhteessa sitomattomiin", false, true},
      {1910, TlMaara<TOpeTyoMaaraToteutunutSarake>(tmmSidottu), 11539, "Suunn. sidottu", 85, false, 1, 11545,
       "Suunnitellut sidotut tunnit yhteensä", 0, nullptr, false, true},
      {1918, TlMaara<TOpeTyoMaaraToteutunutProsenttiSarake>(tmmSidottu), 11777, "Suunn. %, sidottu", 85, false, 1, 0,
       nullptr, 23841, "Suunniteltujen tuntien prosenttiosuus tavoitteesta", false, true},
      {1929, TlMaara<TOpeTyoMaaraToteutunutProsenttiOsuusSarake>(tmmSidottu), 23835, "Sidottu % -osuus", 85, false, 2,
       23838, "Suunniteltujen sidottujen tuntien prosenttiosuus suhteessa sitomattomiin", 23838,
       "Suunniteltujen sidottujen tuntien prosenttiosuus suhteessa sitomattomiin", false, true},
      {1912, TlMaara<TOpeTyomaaraVajausSarake>(tmmSidottu), 11541, "Vaje/ylitys, sidottu", 85, false, 1, 11547,
       "Sidottujen tuntien ylitys tai vajaus tavoitteeseen", 0, nullptr, false, true},
      {1919, TlMaara<TOpeTyomaaraVajausProsenttiSarake>(tmmSidottu), 11778, "Vaje/ylitys %, sidottu", 85, false, 1, 0,
       nullptr, 23842, "Suunniteltujen tuntien vajaus tai ylitys prosentteina tavoitteesta", false, true},
      {1909, TlMaara<TOpeTyoMaaraTavoiteSarake>(tmmSitomaton), 11538, "Tavoite, sitomaton", 85, true, 0, 11544,
       "Sitomaton tavoite yhteensä", 0, nullptr, false, true},
      {1920, TlMaara<TOpeTyoMaaraTavoiteProsenttiSarake>(tmmSitomaton), 11779, "Tavoite %, sitomaton", 85, false, 1,
       0, nullptr, 23839, "Sitomattomien tavoitteen prosenttiosuus suhteessa sidottuihin", false, true},
      {1911, TlMaara<TOpeTyoMaaraToteutunutSarake>(tmmSitomaton), 11540, "Suunn. sitomaton", 85, false, 1, 11546,
       "Suunnitellut sitomattomat tunnit yhteensä", 0, nullptr, false, true},
      {1921, TlMaara<TOpeTyoMaaraToteutunutProsenttiSarake>(tmmSitomaton), 11780, "Suunn. %, sitomaton", 85, false,
       1, 0, nullptr, 23841, "Suunniteltujen tuntien prosenttiosuus tavoitteesta", false, true},
      {1930, TlMaara<TOpeTyoMaaraToteutunutProsenttiOsuusSarake>(tmmSitomaton), 23836, "Sitomaton % -osuus", 85,
       false, 2, 23840, "Suunniteltujen sitomattomien tuntien prosenttiosuus suhteessa sidottuihin", 23840,
       "Suunniteltujen sitomattomien tuntien prosenttiosuus suhteessa sidottuihin", false, true},
      {1913, TlMaara<TOpeTyomaaraVajausSarake>(tmmSitomaton), 11542, "Vaje/ylitys, sitomaton", 85, false, 1, 11548,
       "Sitomattomien tuntien ylitys tai vajaus tavoitteeseen", 0, nullptr, false, true},
      {1922, TlMaara<TOpeTyomaaraVajausProsenttiSarake>(tmmSitomaton), 11781, "Vaje/ylitys %, sitomaton", 85, false,
       1, 0, nullptr, 23842, "Suunniteltujen tuntien vajaus tai ylitys prosentteina tavoitteesta", false, true},
      {1923, TlMaara<TOpeTyoMaaraTavoiteSarake>(tmmSaantelematon), 18104, "Tavoite, sääntelemätön", 85, false, 1,
       18110, "Sääntelemätön tavoite yhteensä", 0, nullptr, false, true},
      {1925, TlMaara<TOpeTyoMaaraToteutunutSarake>(tmmSaantelematon), 18106, "Suunn. sääntelemätön", 85, false, 1,
       18111, "Suunnitellut sääntelemättömät tunnit yhteensä", 0, nullptr, false, true},
      {1926, TlMaara<TOpeTyoMaaraToteutunutProsenttiSarake>(tmmSaantelematon), 18107, "Suunn. %, sääntelemätön", 85,
       false, 1, 0, nullptr, 23841, "Suunniteltujen tuntien prosenttiosuus tavoitteesta", false, true},
      {1927, TlMaara<TOpeTyomaaraVajausSarake>(tmmSaantelematon), 18108, "Vaje/ylitys, sääntelemätön", 85, false, 1,
       18112, "Sääntelemättömien tuntien ylitys tai vajaus tavoitteeseen", 0, nullptr, false, true},
      {1928, TlMaara<TOpeTyomaaraVajausProsenttiSarake>(tmmSaantelematon), 18109, "Vaje/ylitys %, sääntelemätön", 85,
       false, 1, 0, nullptr, 23842, "Suunniteltujen tuntien vajaus tai ylitys prosentteina tavoitteesta", false, true},
      {1905, TlMaara<TOpeTyoMaaraToteutunutSarake>(tmmJaksotettu), 2849, "Jaksotettu", 85, false, 1, 11006,
       "Jaksotetut tunnit yhteensä", 0, nullptr, false, false},
      {1906, TlMaara<TOpeTyoMaaraToteutunutSarake>(tmmSijoitettu), 3822, "Sijoitettu", 85, false, 1, 11007,
       "Sijoitetut tunnit yhteensä", 0, nullptr, false, false},
      {1907, TlUusi<TEsimiesSarake>(), 10199, "Esimies", 100, false, 2, 0, nullptr, 0, nullptr, true, false},
  };
  // Only the columns of one mode need mode tracking. The overall percentages
  // 1915/1916 fall inside the numbers 1908-1928 but count all hours, and the
  // share columns 1929/1930 lie outside them but compare bound with unbound:
  // the column settings offer them that way, so the grid follows the mode,
  // not the number range.
  const bool moodit = k->IsTAMoodiSeurantaKaytossa();
  for (const TTALajiSarakeRivi& r : rivit) {
    // The checks run from the table's own flags to the saved settings, and the column is created
    // after the last of them, so there is nothing to free on a skip.
    if (r.VainMuokattava && !Muokattava) continue;
    if (r.Moodi && !moodit) continue;
    int32_t koko = 0, paikka = 100;
    // A false result drops the column altogether, which also means it cannot become the sort or
    // name column further down.
    if (!k->GetSarInfo(r.Nro, koko, paikka)) continue;
    TRyhSarake* s = r.Luo();
    s->SetNro(r.Nro);
    s->SetPaikkaNro(paikka);
    s->SetAllowSelect(true);
    // Takes both flags: the target 1902 is typed into in the editable grid but is read-only in the
    // display grid.
    s->SetEditMode(Muokattava && r.Muokattava ? editText : editNone);
    // For example, 1929 has Info 2 and is an info column in both grids, 1903 has 1 and is one in
    // the editable grid only, and 1902 has 0 and is one in neither.
    s->SetInfoSarake(r.Info == 2 || (r.Info == 1 && Muokattava));
    // Column 1903 has a sum text and shows its sum. The percentage 1915 has none and shows nothing
    // in the sum row.
    if (r.Summa) {
      s->SetSummaHint(TlTeksti(r.SummaTeksti, r.Summa));
      s->SetShowSumma(true);
    } else {
      s->SetShowSumma(false);
    }
    if (r.Hint) s->SetHint(TlTeksti(r.HintTeksti, r.Hint));
    // The saved width is scaled against the row's own base width, for instance 200 for the teacher
    // and 85 for the hours.
    Grid->AddSarake(s, TlTeksti(r.Teksti, r.Caption), TCustomRyhCtrl::ScaleSarakeWidth(koko, r.Leveys, 0));
    // The number decides the column's role. When the teacher column is there it is both the sort
    // and the name column.
    if (r.Nro == 1900) {
      Grid->SetSortSarake(s);
      Grid->SetNimiSarake(s);
    } else if (r.Nro == 1901) {
      // The editable grid names a row by teacher and then type. The display grid has no teacher
      // column, so there the type is the first name.
      if (Muokattava)
        Grid->SetNimiSarake2(s);
      else
        Grid->SetNimiSarake(s);
    }
  }
  if (VakriHostAdminMode()) LisaaIdxSarake(Grid, k, 1999, true, true);
  // Added last and only to the editable grid, after the table's columns and the index column.
  if (Muokattava) Grid->CreateSelkarHakuSarakkeet();
}

// ---- work-time type and mode of bars

QString TPalkinTALajiSarake::GetStrSisalto(TObject* Olio) {
  TPalkki* p = NaytettavaPalkki(Olio);
  if (!p) return QString();
  // A single column asks the bar for one caption, while otherwise the captions of the bar's types
  // are joined with "/".
  return Single() ? p->TALajiCaption(nullptr, false) : p->TALajitCaption(nullptr, QStringLiteral("/"));
}

QString TPalkinTAMoodiSarake::GetStrSisalto(TObject* Olio) {
  TPalkki* p = NaytettavaPalkki(Olio);
  if (!p) return QString();
  return Single() ? p->TAMoodiCaption(nullptr, false) : p->TAMooditCaption(nullptr, QStringLiteral("/"));
}

// ---- "Työn luonne"

TTAMoodiSarake::TTAMoodiSarake() {
  // The base class holds the list through a smart pointer, so it already exists here, and get()
  // lends it without giving up ownership.
  LisaaTAMoodiVaihtoehdot(FVaihtoehdot.get());
  SetAllowEmpty(false);
}

// A placement type gives its own mode and a group the modes of all its bars joined with "/". Null
// or any other object gives an empty text, which NaytaVaihtoehdot relies on.
QString TTAMoodiSarake::GetStrSisalto(TObject* Olio) {
  if (auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio)) return t->TAMoodiCaption();
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->TAMoodiKaikkiPalkit(QStringLiteral("/"));
  return QString();
}

// The real index here is the mode value and not the position in the list: the third choice gives
// 4.
int TTAMoodiSarake::GetRealIndex(const QString& Data) { return TAMoodiValinnasta(Data); }

// The choices are offered when the cell shows exactly one mode. An empty cell has nothing to
// change, and a "/" means that a group's bars have different modes. With no parent or no open
// editor the object is null, its text is empty and the answer is false.
bool TTAMoodiSarake::NaytaVaihtoehdot() {
  TCustomSarakeEdit* e = FParent ? FParent->Edit() : nullptr;
  const QString s = GetStrSisalto(e ? e->EditOlio() : nullptr);
  return !s.isEmpty() && !s.contains(QLatin1Char('/'));
}

TColor TTAMoodiSarake::TekstiVari(TObject* Olio) {
  const TColor c = TValintaListaSarake::TekstiVari(Olio);
  auto* t = dynamic_cast<TSijoitusTyyppi*>(Olio);
  // Only the normal text colour is refined. A colour the base class chose for another reason is
  // kept, as are the colours of groups, for which t is null.
  if (!t || c != VakriVarit().clRyhText) return c;
  // Tested before the mode, so a type that is not allowed in reservations gets the disabled colour
  // even when it has no mode of its own.
  if (!t->SalliVaraus()) return DisabledTextColor(Olio, 60);
  // The school's default mode shows through.
  if (t->TyypinTAMoodi() <= 0) return VakriVarit().clRyhEiKohdeText;
  return c;
}

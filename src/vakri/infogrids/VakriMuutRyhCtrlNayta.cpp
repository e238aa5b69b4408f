/*
 * Implements the display grids in which users look at, and can tick, students, teachers, rooms,
 * classes and other resources. A shared base clears and adds columns, keeps the check column and
 * its menus, and copies ticks between grids as Idx values through program-wide clipboards. Each
 * grid's CreateNaytaSarakkeet starts with AloitaNaytaSarakkeet, adds its columns with the lookup
 * base it got back, and ends with NaytaValitseSarake. Ticks live in CheckLista, and changes made
 * here finish by firing OnCheckClick and repainting. The student grid also colours names by their
 * place in the active or selected bars.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr int NaytaIkoniKysymys = 32514;
constexpr int NaytaIkoniVaroitus = 32515;

// The check column goes ahead of every catalogue column, the fixed and
// in-group columns after them.
constexpr int NaytaPaikkaEnsin = INT_MIN;
constexpr int NaytaPaikkaViimein = INT_MAX;

// Sort key for the ticks. Null and objects of another type give 0, so they sort ahead of objects
// with a positive Idx.
uint32_t NaytaIdxOf(TObject* Olio) {
  auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
  return o ? o->Idx() : 0;
}

// Gives null without a session or its registries; the constructors pass the result straight on to
// SetSelkarKanta.
TKanta* NaytaRekisteri(const QString& Nimi) {
  if (!SelkarTalk() || !ClientKannat()) return nullptr;
  return ClientKannat()->FindRekByName(Nimi);
}

// The texts write a line break as the literal characters #13#10. S is taken by value, so the
// caller's string is not changed.
QString NaytaRivinvaihdot(QString S) { return S.replace(QLatin1String("#13#10"), QLatin1String("\r\n")); }

}  // namespace

// One instance for the whole program, made on the first call. The grids keep pointers to its
// members, which stay valid because it is not destroyed before the program ends, and ticks copied
// in one grid can be pasted into another of the same kind.
TRastiLeikepoydat& RastiLeikepoydat() {
  static TRastiLeikepoydat leikepoydat;
  return leikepoydat;
}

// ---- the display-grid base

TNaytaTiedotCtrl::TNaytaTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetVainNimiSarakkeet(false);
}

// The base version just empties the grid. The derived grids fall back on it when there is no
// school.
void TNaytaTiedotCtrl::CreateNaytaSarakkeet() { TyhjaaSarakkeet(); }

void TNaytaTiedotCtrl::TyhjaaSarakkeet() {
  // The grid must not keep pointing at columns it frees.
  FChkSarake = nullptr;
  FRyhmaSarake = nullptr;
  TResTiedotCtrl::TyhjaaSarakkeet();
}

// Clears the grid and returns the base under which column settings are to be looked up. With a
// layout string, family 10300 gives 10300; with an empty one it gives 300, so the teacher grid's
// column 18 is looked up as 318 but still gets the number 10318.
int TNaytaTiedotCtrl::AloitaNaytaSarakkeet(const QByteArray& SarStr, int Perhe) {
  // The qualified name is needed: a virtual call would land in the derived override, which is what
  // called this method, and recurse without end.
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  SetSarakeString(SarStr);
  SetSarakeBase(Perhe);
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // Without a layout of its own the grid starts from the base-data grid's.
  return SarStr.isEmpty() ? Perhe - 10000 : Perhe;
}

// Takes ownership of Sarake. Returns null when there is no school or GetSarInfo turns the column
// down, so callers must test the result before using it.
TRyhSarake* TNaytaTiedotCtrl::LisaaNaytaSarake(TRyhSarake* Sarake, int Perhe, int Haku, int Offset,
                                               const QString& Caption, int Oletus, bool Paikka, bool Kiintea) {
  // Frees the column on the early return below; release() hands it over to AddSarake once it is
  // accepted.
  std::unique_ptr<TRyhSarake> s(Sarake);
  int32_t koko = 0, paikka = 100;
  if (!Koulu() || !Koulu()->GetSarInfo(Haku + Offset, koko, paikka)) return nullptr;
  s->SetNro(Perhe + Offset);
  // With Paikka false the stored position is ignored and the column gets 0.
  s->SetPaikkaNro(Paikka ? paikka : 0);
  s->SetAllowSelect(true);
  // A fixed column drops its stored width. Setting koko to 0 makes the last line fall back on
  // Oletus, just as a stored width of 0 does.
  if (Kiintea) {
    s->SetNoAutoSize(true);
    koko = 0;
  }
  return AddSarake(s.release(), Caption, ScaleSarakeWidth(koko > 0 ? koko : Oletus, Oletus, 0));
}

// For columns outside the catalogue: they get no number and no settings lookup, so they cannot be
// turned off by the layout, and their width comes from the caller.
TRyhSarake* TNaytaTiedotCtrl::LisaaKiinteaSarake(TRyhSarake* Sarake, const QString& Caption, int Leveys,
                                                 const QString& Hint) {
  Sarake->SetPaikkaNro(NaytaPaikkaViimein);
  Sarake->SetAllowSelect(true);
  if (!Hint.isEmpty()) Sarake->SetHint(Hint);
  return AddSarake(Sarake, Caption, ScaleSarakeWidth(Leveys, Leveys, 0));
}

// Has to run after the other columns are added, because it does nothing while the grid has none.
// It is placed first by its position number, not by the order of adding.
void TNaytaTiedotCtrl::NaytaValitseSarake() {
  if (!FCheckEnabled || SarakeCount() == 0) return;
  auto* s = new TRastiSarake;
  s->SetPaikkaNro(NaytaPaikkaEnsin);
  s->SetHint(FCheckHint);
  s->SetAllowSelect(true);
  s->SetNoAutoSize(true);
  s->SetNoFilter(true);
  s->SetEditMode(editCheck);
  // A grid without a caption of its own gets the general one.
  AddSarake(s, FCheckCaption.isEmpty() ? LocText(227, QStringLiteral("Valitse")) : FCheckCaption,
            ScaleSarakeWidth(21, 21, 0));
  FChkSarake = s;
  // The summary row now counts ticks instead of rows.
  SetSummaRiviMode(srmRastiLkm);
  // The tick menus are made here and not in CreateMenus, so a grid without ticking does not get
  // them. Columns can be rebuilt many times, and both methods return at once when their items
  // exist.
  LuoRastitaMenut();
  if (FCheckedClipBoard) LuoRastiLeikepoytaMenut();
}

void TNaytaTiedotCtrl::LuoRastitaMenut() {
  // The first item stands for the whole group: once it exists, the separators and the second item
  // exist too.
  if (FChkAllMenu) return;
  UusiViiva();
  FChkAllMenu = UusiMenu(LocText(10205, QStringLiteral("Rastita kaikki")), [this](TObject* S) { RastitaKaikkiClick(S); });
  FUnChkAllMenu = UusiMenu(LocText(10206, QStringLiteral("Poista rastit")), [this](TObject* S) { RastitaKaikkiClick(S); });
  UusiViiva();
}

void TNaytaTiedotCtrl::LuoRastiLeikepoytaMenut() {
  if (FChkCopyMenu) return;
  UusiViiva();
  FChkCopyMenu = UusiMenu(LocText(6850, QStringLiteral("Kopioi rastitetut")),
                          [this](TObject* S) { KopioiRastitetutClick(S); });
  FChkPasteMenu = UusiMenu(LocText(6851, QStringLiteral("Liitä rastitetut")),
                           [this](TObject* S) { LiitaRastitetutClick(S); });
}

// Called separately from the column set-up, and needs at least one column in place. On a student
// grid it also turns on MyosSpekuloinnit, which changes how GetTekstiVari colours students who are
// only in a group's speculative resources.
void TNaytaTiedotCtrl::NaytaRyhmaSarake() {
  if (SarakeCount() == 0) return;
  TRyhSarake* s = nullptr;
  if (auto* opp = dynamic_cast<TNaytaOppTiedotCtrl*>(this)) {
    s = new TOppRyhmassaSarake;
    opp->MyosSpekuloinnit = true;
  } else {
    s = new TResRyhmassaSarake;
  }
  s->SetNoAutoSize(true);
  FRyhmaSarake = LisaaKiinteaSarake(s, LocText(3549, QStringLiteral("Ryhmässä")), 80);
}

// ---- menus

void TNaytaTiedotCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

// The caller owns the returned list and must free it. The clipboard holds Idx values, not
// pointers, so they are resolved against the current school at each call; without a clipboard or a
// school the list is new and empty.
TSafeTList* TNaytaTiedotCtrl::LeikepoydanOliot() const {
  if (!FCheckedClipBoard || !Koulu()) return new TSafeTList;
  return Koulu()->FindOliot(*FCheckedClipBoard, 0);
}

// The tick items may not exist yet, since NaytaValitseSarake makes them, so each one is tested.
// When ticking is switched off they are hidden as well as disabled.
void TNaytaTiedotCtrl::MenuPopup(TObject* Sender) {
  TResTiedotCtrl::MenuPopup(Sender);
  const int rivit = Oliot()->Count();
  const int rastit = CheckLista()->Count();
  if (FChkAllMenu) {
    FChkAllMenu->SetVisible(FCheckEnabled);
    // Compares counts: with 30 rows and 12 ticks the item is enabled, with 30 and 30 it is not.
    FChkAllMenu->SetEnabled(FCheckEnabled && rivit > 0 && rastit < rivit);
  }
  if (FUnChkAllMenu) {
    FUnChkAllMenu->SetVisible(FCheckEnabled);
    FUnChkAllMenu->SetEnabled(FCheckEnabled && rastit > 0);
  }
  if (FChkCopyMenu) {
    FChkCopyMenu->SetVisible(FCheckEnabled);
    FChkCopyMenu->SetEnabled(FCheckEnabled && rastit > 0);
  }
  if (FChkPasteMenu) {
    // Resolved on each opening, so the caption follows what was last copied in any grid that
    // shares the clipboard. With five objects it ends in "  (5 kpl)", with none it has no count
    // and the item is disabled.
    std::unique_ptr<TSafeTList> l(LeikepoydanOliot());
    const int n = l->Count();
    QString c = LocText(6853, QStringLiteral("Liitä rastitetut"));
    if (n > 0) c += QStringLiteral("  ") + QString(LocText(6852, QStringLiteral("(%d kpl)"))).replace(QLatin1String("%d"), QString::number(n));
    FChkPasteMenu->SetCaption(c);
    FChkPasteMenu->SetVisible(FCheckEnabled);
    FChkPasteMenu->SetEnabled(FCheckEnabled && rivit > 0 && n > 0);
  }
}

// The group comes from the active bar, not from the selected rows. An active bar index of 0 means
// there is none.
TRyhma* TNaytaTiedotCtrl::AktiivinenRyhma() {
  if (ActivePalkkiIdx() == 0 || !Koulu()) return nullptr;
  TPalkki* p = Koulu()->FindPalkki(static_cast<uint32_t>(ActivePalkkiIdx()));
  return p ? p->Ryhma() : nullptr;
}

TObject* TNaytaTiedotCtrl::YksiValittu() {
  return ValitutOliot()->Count() == 1 ? static_cast<TObject*>(ValitutOliot()->Items(0)) : nullptr;
}

// ---- checks

void TNaytaTiedotCtrl::LisaaRastit(const std::vector<TObject*>& Oliot) {
  if (Oliot.empty()) return;
  // One merge instead of a sorted insert per object: pastes run to
  // thousands of rows.
  TSafeTList* lista = CheckLista();
  // The present ticks are copied out first, because the list is cleared and refilled below.
  std::vector<TObject*> kaikki;
  kaikki.reserve(static_cast<size_t>(lista->Count()) + Oliot.size());
  for (int i = 0; i < lista->Count(); ++i) kaikki.push_back(static_cast<TObject*>(lista->Items(i)));
  kaikki.insert(kaikki.end(), Oliot.begin(), Oliot.end());
  // The stable sort keeps objects with equal Idx in their earlier order, present ticks ahead of
  // new ones.
  std::stable_sort(kaikki.begin(), kaikki.end(), [](TObject* a, TObject* b) { return NaytaIdxOf(a) < NaytaIdxOf(b); });
  // Duplicates are recognised by pointer. With ticks of Idx 3 and 7, adding 5 and 7 sorts to 3, 5,
  // 7, 7, and the second 7 is dropped.
  std::unordered_set<TObject*> nahty;
  nahty.reserve(kaikki.size());
  lista->Clear();
  lista->SetCapacity(static_cast<int>(kaikki.size()));
  for (TObject* o : kaikki)
    if (nahty.insert(o).second) lista->Add(o);
}

// Serves both menu items. The ticks are cleared in either case, and just the check-all item goes
// on to add the rows, so its result holds exactly the grid's rows.
void TNaytaTiedotCtrl::RastitaKaikkiClick(TObject* Sender) {
  CheckLista()->Clear();
  if (FChkAllMenu && Sender == FChkAllMenu) {
    std::vector<TObject*> v;
    v.reserve(static_cast<size_t>(Oliot()->Count()));
    for (int i = 0; i < Oliot()->Count(); ++i) v.push_back(static_cast<TObject*>(Oliot()->Items(i)));
    LisaaRastit(v);
  }
  // Fired once, after the list is complete, so a listener does not see the half-filled state.
  if (OnCheckClick) OnCheckClick(RastiLahettaja());
  Invalidate();
}

void TNaytaTiedotCtrl::KopioiRastitetutClick(TObject*) {
  // With nothing ticked the clipboard keeps its earlier content.
  if (!FCheckedClipBoard || CheckLista()->Count() == 0) return;
  *FCheckedClipBoard = OlioListaIdxBuf(CheckLista());
}

void TNaytaTiedotCtrl::LiitaRastitetutClick(TObject*) {
  // ChangeChecked only reads the list, so it is freed here when the paste is done.
  std::unique_ptr<TSafeTList> l(LeikepoydanOliot());
  ChangeChecked(l.get());
}

// Returns -1 when the user backs out, 0 to keep the present ticks and add to them, and 1 to
// replace them.
int TNaytaTiedotCtrl::LiitaRastitetutKysymys() {
  QString otsikko = LocText(6857, QStringLiteral("Rastien liittäminen taulukkoon"));
  if (!FKuvaus.isEmpty()) otsikko += QStringLiteral(": ") + FKuvaus;
  TStringList valinnat;
  valinnat.Add(LocText(6854, QStringLiteral("Säilytä olemassa olevat ja täydennä puuttuvat tiedot")));
  valinnat.Add(LocText(6855, QStringLiteral("Korvaa aiemmat tiedot nyt liitettävillä")));
  const int vastaus = OptionRadioRequest(
      NaytaRivinvaihdot(LocText(6856, QStringLiteral("Ryhmälle on rastittu jo jotain tietoja.#13#10Lisätäänkö uudet tiedot mukaan?"))),
      otsikko, &valinnat, 0, rqYesNo, NaytaIkoniKysymys, Screen->ActiveForm());
  // Negative answers must be caught first: -1 & 2 is 2, which would otherwise read as the replace
  // option. After that, an answer of 2 gives 1 and an answer of 1 gives 0.
  if (vastaus < 0) return -1;
  return (vastaus & 2) ? 1 : 0;
}

// Merges a list into the ticks: ask if ticks could be lost, leave out objects that are not rows of
// this grid, add the rest in one go, and report what was left out. The caller keeps ownership of
// Lista, which may be null.
void TNaytaTiedotCtrl::ChangeChecked(TSafeTList* Lista) {
  TSafeTList* rastit = CheckLista();
  // Shared ending for each way out, so OnCheckClick fires and the grid repaints even when nothing
  // was changed or the user backed out.
  auto loppu = [this] {
    if (OnCheckClick) OnCheckClick(RastiLahettaja());
    Invalidate();
  };
  if (!Lista || Lista->Count() == 0 || Lista->SameList(*rastit)) {
    loppu();
    return;
  }
  std::unordered_set<void*> uudet;
  uudet.reserve(static_cast<size_t>(Lista->Count()));
  for (int i = 0; i < Lista->Count(); ++i) uudet.insert(Lista->Items(i));
  bool puuttuu = false;
  // Asks only when a present tick is missing from the new list. With A and B ticked, pasting A, B,
  // C raises no question, as keeping and replacing give the same result; pasting B, C does, and
  // keeping gives A, B, C while replacing gives B, C.
  for (int i = 0; i < rastit->Count() && !puuttuu; ++i) puuttuu = uudet.count(rastit->Items(i)) == 0;
  if (puuttuu) {
    const int valinta = LiitaRastitetutKysymys();
    if (valinta < 0) {
      loppu();
      return;
    }
    // The clearing comes before the row test, so if none of the pasted objects is a row here,
    // replacing leaves no ticks.
    if (valinta == 1) rastit->Clear();
  }
  // Hash sets keep the two membership tests quick when both the paste and the grid are long.
  std::unordered_set<void*> rivit;
  rivit.reserve(static_cast<size_t>(Oliot()->Count()));
  for (int i = 0; i < Oliot()->Count(); ++i) rivit.insert(Oliot()->Items(i));
  std::vector<TObject*> lisattavat;
  lisattavat.reserve(static_cast<size_t>(Lista->Count()));
  TSafeTList puuttuvat;
  for (int i = 0; i < Lista->Count(); ++i) {
    if (rivit.count(Lista->Items(i)))
      lisattavat.push_back(static_cast<TObject*>(Lista->Items(i)));
    else
      puuttuvat.Add(Lista->Items(i));
  }
  LisaaRastit(lisattavat);
  if (puuttuvat.Count() > 0) {
    QString viesti = LocText(6858, QStringLiteral("Kaikkia liitettäviä tietoja ei löytynyt taulukosta. Näitä tietoja ei "
                                                  "rastitettu. (%d kpl)"));
    viesti.replace(QLatin1String("%d"), QString::number(puuttuvat.Count()));
    // Names are listed for up to 99 objects; from 100 on the message gives just the count.
    if (puuttuvat.Count() < 100) viesti += QStringLiteral("\r\n\r\n") + ListaLyhCaption(&puuttuvat, QStringLiteral(", "), 0);
    OptionRequest(viesti, LocText(6553, QStringLiteral("Varoitus")), nullptr, 0, rqOk, false, NaytaIkoniVaroitus,
                  Screen->ActiveForm());
  }
  loppu();
}

// ---- the resource display grids

TNaytaResTiedotCtrl::TNaytaResTiedotCtrl(TComponent* AOwner) : TNaytaTiedotCtrl(AOwner) {}

void TNaytaResTiedotCtrl::CreateMenus() {
  TNaytaTiedotCtrl::CreateMenus();
  LuoNaytaMenut();
}

// An object that is both disabled and ticked gets the double-selection colour ahead of any colour
// the base class would choose.
TColor TNaytaResTiedotCtrl::GetTekstiVari(TObject* Olio) {
  if (Olio && DisabledLista()->IndexOf(Olio) >= 0 && CheckLista()->IndexOf(Olio) >= 0) return VakriVarit().clRyhTuplaValinta;
  return TNaytaTiedotCtrl::GetTekstiVari(Olio);
}

namespace {

struct TNaytaKatalogiSarake {
  int Nro;
  int Teksti;
  const char* Oletus;
};

// One resource family in the list of selectable columns. Kirjain is the letter by which a caller
// picks the family, and Base links it to the school's registry queries.
struct TNaytaKatalogiPerhe {
  char Kirjain;
  int Base;
  int Teksti;
  const char* Oletus;
  bool Haut;  // the school's registry column queries of Base follow
  std::initializer_list<TNaytaKatalogiSarake> Sarakkeet;
};

// The numbers are the family base plus the offset that the grids below give to LisaaNaytaSarake:
// 10318 here is 10300 + 18 in the teacher grid. A column added to or renumbered in one place needs
// the same change in the other.
const TNaytaKatalogiPerhe NaytaPerheet[] = {
    {'L', 10200, 15, "Luokat", false,
     {{10290, 60, "Koulu"},
      {10200, 197, "Lyh."},
      {10207, 89, "Selite"},
      {10202, 124, "Luokka-aste"},
      {10201, 91, "Opiskelijoita"},
      {10206, 6530, "Erityisluokka"}}},
    {'O', 10300, 6, "Opettajat", true,
     {{10300, 197, "Lyh."},
      {10301, 8, "Opettaja"},
      {10318, 9322, "Virka/toimi"},
      {10313, 89, "Selite"},
      {10302, 3484, "Tuntiopettaja"},
      {10319, 10199, "Esimies"},
      {10398, 3534, "Väri"}}},
    {'H', 10400, 19, "Opetustilat", true,
     {{10400, 197, "Lyh."}, {10401, 127, "Opetustila"}, {10404, 104, "Kuvaus"}, {10405, 6559, "Paikkoja"}, {10498, 3534, "Väri"}}},
    {'E', 10800, 41, "Henkilökunta", true,
     {{10800, 197, "Lyh."}, {10801, 41, "Henkilökunta"}, {10818, 9968, "Tehtävä"}, {10804, 104, "Kuvaus"}, {10898, 3534, "Väri"}}},
    {'M', 10500, 40, "Muut resurssit", true,
     {{10500, 197, "Lyh."}, {10501, 40, "Muut resurssit"}, {10504, 104, "Kuvaus"}, {10598, 3534, "Väri"}}},
    {'S', 10100, 9, "Opiskelijat", true,
     {{10190, 60, "Koulu"}, {10100, 94, "Lk"}, {10101, 33, "Opiskelija"}, {10109, 137, "Sukupuoli"}}},
};

}  // namespace

// Returns a new list. An empty Naytettavat takes every family, while "OL" takes classes and
// teachers, in the order of the table and not of the letters.
TSafeStringList* TNaytaResTiedotCtrl::ValittavatSarakkeet(const QString& Naytettavat) {
  auto* lista = new TSafeStringList;
  const TVakriKoulu* k = Koulu();
  for (const TNaytaKatalogiPerhe& p : NaytaPerheet) {
    if (!Naytettavat.isEmpty() && !Naytettavat.contains(QLatin1Char(p.Kirjain))) continue;
    const QString perhe = LocText(p.Teksti, QString::fromUtf8(p.Oletus));
    for (const TNaytaKatalogiSarake& s : p.Sarakkeet)
      lista->Add(SarakeKatalogiRivi(s.Nro, LocText(s.Teksti, QString::fromUtf8(s.Oletus)), perhe, QString()));
    // Null when the family has no queries or there is no school; the loop condition tests for it,
    // so just the fixed columns are listed then.
    TSafeTList* haut = p.Haut && k ? k->SelkarSarakeHaut() : nullptr;
    for (int i = 0; haut && i < haut->Count(); ++i) {
      auto* h = dynamic_cast<TSelkarSarakeHaku*>(static_cast<TObject*>(haut->Items(i)));
      if (h && h->HakuBase() == p.Base) lista->Add(SarakeKatalogiRivi(h->Nro(), h->Nimi(), perhe, QString()));
    }
  }
  return lista;
}

// ---- students

TNaytaOppTiedotCtrl::TNaytaOppTiedotCtrl(TComponent* AOwner) : TNaytaResTiedotCtrl(AOwner) {
  SetKuvaus(LocText(9, QStringLiteral("Opiskelijat")));
  SetSelkarKanta(NaytaRekisteri(QStringLiteral("OppHenk")));
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  SetCheckedClipBoard(&RastiLeikepoydat().Opiskelijat);
  CreateMenus();
}

// Adds the student columns, then the registry queries, then the optional fixed ones, and the check
// column last, as NaytaValitseSarake needs existing columns.
void TNaytaOppTiedotCtrl::CreateNaytaSarakkeet() {
  const int F = 10100;
  if (!Koulu()) {
    TNaytaTiedotCtrl::CreateNaytaSarakkeet();
    return;
  }
  const int haku = AloitaNaytaSarakkeet(Koulu()->NaytaOppSarStr(), F);
  TRyhSarake* koulu = LisaaNaytaSarake(new TKouluNimiSarake, F, haku, 90, LocText(60, QStringLiteral("Koulu")), 100);
  TRyhSarake* lk = LisaaNaytaSarake(new TOppLkInfoSarake, F, haku, 0, LocText(94, QStringLiteral("Lk")), 50);
  // The school column is absent when the settings hide it, and the class column then takes over
  // the sorting.
  SetSortSarake(koulu ? koulu : lk);
  SetNimiSarake(LisaaNaytaSarake(new TCaptionSarake, F, haku, 1, LocText(33, QStringLiteral("Opiskelija")), 150));
  LisaaNaytaSarake(new TSukupuoliSarake, F, haku, 9, LocText(137, QStringLiteral("Sukupuoli")), 55);
  CreateSelkarHakuSarakkeet();
  // The name-only mode leaves out these extra columns whatever their own switches say.
  if (!VainNimiSarakkeet()) {
    if (NaytaVvtSarakkeet) {
      LisaaKiinteaSarake(new TOppValKaikkiSarake, LocText(4051, QStringLiteral("Valintoja")), 50);
      LisaaKiinteaSarake(new TOppValSijoitettuSarake, LocText(3555, QStringLiteral("Sijoitettu")), 50);
      LisaaKiinteaSarake(new TOppValSijoittamattaSarake, LocText(3554, QStringLiteral("Sijoittamatta")), 50);
    }
    if (NaytaSelkarValinnanJaksoSarake)
      LisaaKiinteaSarake(new TSelkarValinnanJaksoSarake, LocText(6183, QStringLiteral("Valinnan jakso")), 80,
                         LocText(10507, QStringLiteral("Valinnan jakso Selkarissa")));
    if (NaytaPaallekkaisyysSarake)
      LisaaKiinteaSarake(new TOppPaallekkaisyysSarake, LocText(6566, QStringLiteral("Päällekkäisyys")), 80);
  }
  NaytaValitseSarake();
}

void TNaytaOppTiedotCtrl::CreateMenus() {
  TNaytaResTiedotCtrl::CreateMenus();
  if (!FPoisto) FPoisto = new TMenuItem(MainMenu());
  UusiViiva();
  LuoOppLasnaolotMenu();
  UusiViiva();
  FValitseRyhma = UusiMenu(LocText(10204, QStringLiteral("Rastita ryhmän opiskelijat")),
                           [this](TObject* S) { RastitaRyhmanOpiskelijatClick(S); });
}

void TNaytaOppTiedotCtrl::MenuPopup(TObject* Sender) {
  TNaytaResTiedotCtrl::MenuPopup(Sender);
  if (!FValitseRyhma) return;
  TRyhma* r = AktiivinenRyhma();
  FValitseRyhma->SetVisible(r != nullptr);
  // The item is worth enabling when at least one student of the group is unticked, so the search
  // stops at the first one. Without a group or without ticking it stays disabled.
  bool puuttuu = false;
  if (r && CheckEnabled()) {
    std::unique_ptr<TSafeTList> opp(r->GetOppilaat());
    for (int i = 0; opp && i < opp->Count() && !puuttuu; ++i) puuttuu = CheckLista()->IndexOf(opp->Items(i)) < 0;
  }
  FValitseRyhma->SetEnabled(puuttuu);
}

// Adds the active group's students to the present ticks; LisaaRastit merges, so earlier ticks stay
// and students already ticked are not doubled.
void TNaytaOppTiedotCtrl::RastitaRyhmanOpiskelijatClick(TObject*) {
  TRyhma* r = AktiivinenRyhma();
  if (!r) return;
  std::unique_ptr<TSafeTList> opp(r->GetOppilaat());
  std::vector<TObject*> v;
  for (int i = 0; opp && i < opp->Count(); ++i) v.push_back(static_cast<TObject*>(VakriOlio(opp->Items(i))));
  LisaaRastit(v);
  if (OnCheckClick) OnCheckClick(this);
  Invalidate();
}

// Judges one bar and updates Vari in place. Returns false when the colour is settled and the
// caller must stop, true when further bars may still change it.
bool TNaytaOppTiedotCtrl::OpiskelijaPalkissaVari(TPalkki* Palkki, TObject* Olio, TColor& Vari) {
  if (!Palkki || !Palkki->Ryhma()) return true;
  auto* opp = dynamic_cast<TVakriBaseClass*>(Olio);
  if (Palkki->OppilasExists(opp, false, thVakriUser, true)) {
    Vari = VakriVarit().clRyhText;
    return false;
  }
  // In the group but not in this bar: the colour is set, yet the search goes on, because a later
  // bar may hold the student. The speculative colour below is given only while Vari is still the
  // normal text colour, so it does not cover a stronger one.
  if (Palkki->Ryhma()->OppilasExists(opp)) {
    Vari = VakriVarit().clRyhValinta;
  } else if (MyosSpekuloinnit && Vari == VakriVarit().clRyhText && Palkki->Ryhma()->SpekulointiResurssit() &&
             Palkki->Ryhma()->SpekulointiResurssit()->IndexOf(opp) >= 0) {
    Vari = VakriVarit().clRyhEiKohdeText;
  }
  return true;
}

// Picks a student's colour in stages: a special colour from the base class wins, then the active
// bar or else the selected ones are judged, and last the overlapping bars.
TColor TNaytaOppTiedotCtrl::GetTekstiVari(TObject* Olio) {
  TColor vari = TNaytaResTiedotCtrl::GetTekstiVari(Olio);
  if (vari != VakriVarit().clRyhText || !Olio) return vari;
  bool jatka = true;
  if (ActivePalkkiIdx() != 0 && Koulu()) {
    jatka = OpiskelijaPalkissaVari(Koulu()->FindPalkki(static_cast<uint32_t>(ActivePalkkiIdx())), Olio, vari);
  } else {
    // Several selected bars are judged one by one, a single one with its whole chain. If the
    // student is in the group but only in the second bar of a chain, the first bar sets
    // clRyhValinta and the second turns it back to clRyhText and ends the search.
    const bool lista = dynamic_cast<TSafeTList*>(SelectedAliOlio()) != nullptr;
    for (int i = 0; jatka && i < SelectedAliOlioCount(); ++i) {
      auto* p = dynamic_cast<TPalkki*>(GetSelectedAliOlio(i));
      if (!p) continue;
      // A virtual placement is replaced by the bar it links to. The link may be null, which both
      // branches below allow for.
      if (p->IsVirtSijoitus()) p = p->VirtualLink;
      if (!lista) {
        // A single bar: the whole chain from its head.
        for (TPalkki* k = p ? p->FirstPalkki() : nullptr; k && jatka; k = k->KetjuNext)
          jatka = OpiskelijaPalkissaVari(k, Olio, vari);
      } else {
        jatka = OpiskelijaPalkissaVari(p, Olio, vari);
      }
    }
  }
  // A student found in a bar keeps the normal colour, and overlaps are not looked at.
  if (!jatka || !FPaalPalkit) return vari;
  auto* opp = dynamic_cast<TVakriBaseClass*>(Olio);
  for (int i = 0; i < FPaalPalkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(FPaalPalkit->Items(i)));
    TRyhma* r = p ? p->OppilaanRyhma(opp, FPaintOverLkm, thVakriUser) : nullptr;
    // The first overlapping bar with a group for this student decides, and it overrides a colour
    // set above. Groups in a study unit offering do not count as overlaps.
    if (r && !r->IsOpintojaksoTarjottimessa()) return VakriVarit().clRyhTuplaValinta;
  }
  return vari;
}

// ---- teachers

TNaytaOptTiedotCtrl::TNaytaOptTiedotCtrl(TComponent* AOwner) : TNaytaResTiedotCtrl(AOwner) {
  SetKuvaus(LocText(6, QStringLiteral("Opettajat")));
  SetSelkarKanta(NaytaRekisteri(QStringLiteral("OptHenk")));
  SetCheckedClipBoard(&RastiLeikepoydat().Opettajat);
  CreateMenus();
}

void TNaytaOptTiedotCtrl::CreateNaytaSarakkeet() {
  const int F = 10300;
  if (!Koulu()) {
    TNaytaTiedotCtrl::CreateNaytaSarakkeet();
    return;
  }
  const int haku = AloitaNaytaSarakkeet(Koulu()->NaytaOpeSarStr(), F);
  const bool nimella = Koulu()->SortResCaptionsByName();
  TRyhSarake* lyh = LisaaNaytaSarake(new TLyhenneSarake, F, haku, 0, LocText(197, QStringLiteral("Lyh.")), 80);
  TRyhSarake* nimi = LisaaNaytaSarake(new TCaptionSarake, F, haku, 1, LocText(8, QStringLiteral("Opettaja")), 150);
  SetNimiSarake(nimi);
  // The school's setting decides whether teachers are sorted by name or by abbreviation; the name
  // column stays the same in both cases.
  SetSortSarake(nimella ? nimi : lyh);
  LisaaNaytaSarake(new TOpeVirkaNimiSarake, F, haku, 18, LocText(9322, QStringLiteral("Virka/toimi")), 100);
  LisaaNaytaSarake(new TResKuvausSarake, F, haku, 13, LocText(89, QStringLiteral("Selite")), 150);
  // These two columns are made read-only here, after it is known that they were added.
  if (TRyhSarake* s = LisaaNaytaSarake(new TTuntiOpettajaSarake, F, haku, 2,
                                       LocText(3484, QStringLiteral("Tuntiopettaja")), 50))
    s->SetEditMode(editNone);
  if (TRyhSarake* s = LisaaNaytaSarake(new TEsimiesSarake, F, haku, 19, LocText(10199, QStringLiteral("Esimies")), 100))
    s->SetEditMode(editNone);
  // The last argument fixes the width: 35 is used whatever width is stored, while the stored
  // position still applies.
  LisaaNaytaSarake(new TVariSarake, F, haku, 98, LocText(3534, QStringLiteral("Väri")), 35, true, true);
  CreateSelkarHakuSarakkeet();
  NaytaValitseSarake();
}

// ---- rooms

TNaytaHneTiedotCtrl::TNaytaHneTiedotCtrl(TComponent* AOwner) : TNaytaResTiedotCtrl(AOwner) {
  SetKuvaus(LocText(19, QStringLiteral("Opetustilat")));
  SetSelkarKanta(NaytaRekisteri(QStringLiteral("HneHenk")));
  SetCheckedClipBoard(&RastiLeikepoydat().Opetustilat);
  CreateMenus();
}

void TNaytaHneTiedotCtrl::CreateNaytaSarakkeet() {
  const int F = 10400;
  if (!Koulu()) {
    TNaytaTiedotCtrl::CreateNaytaSarakkeet();
    return;
  }
  const int haku = AloitaNaytaSarakkeet(Koulu()->NaytaHneSarStr(), F);
  TRyhSarake* lyh = LisaaNaytaSarake(new TLyhenneSarake, F, haku, 0, LocText(197, QStringLiteral("Lyh.")), 80);
  // The abbreviation serves as both sort and name column here, unlike in the teacher grid.
  SetSortSarake(lyh);
  SetNimiSarake(lyh);
  LisaaNaytaSarake(new TCaptionSarake, F, haku, 1, LocText(127, QStringLiteral("Opetustila")), 150);
  LisaaNaytaSarake(new TResKuvausSarake, F, haku, 4, LocText(104, QStringLiteral("Kuvaus")), 150);
  LisaaNaytaSarake(new THneMaxOppilasMaaraSarake, F, haku, 5, LocText(6559, QStringLiteral("Paikkoja")), 60);
  LisaaNaytaSarake(new TVariSarake, F, haku, 98, LocText(3534, QStringLiteral("Väri")), 35, true, true);
  CreateSelkarHakuSarakkeet();
  NaytaValitseSarake();
}

// ---- classes

TNaytaLkTiedotCtrl::TNaytaLkTiedotCtrl(TComponent* AOwner) : TNaytaResTiedotCtrl(AOwner) {
  SetSelkarKanta(NaytaRekisteri(QStringLiteral("Lk")));
  // Registry searches are off for classes, and in keeping with that CreateNaytaSarakkeet below
  // adds no registry query columns.
  SetSelkarHakuEnabled(false);
  SetCheckedClipBoard(&RastiLeikepoydat().Luokat);
  CreateMenus();
}

void TNaytaLkTiedotCtrl::CreateNaytaSarakkeet() {
  const int F = 10200;
  if (!Koulu()) {
    TNaytaTiedotCtrl::CreateNaytaSarakkeet();
    return;
  }
  const int haku = AloitaNaytaSarakkeet(Koulu()->NaytaLktSarStr(), F);
  // Only the special-class column takes its stored position here.
  TRyhSarake* koulu =
      LisaaNaytaSarake(new TKouluNimiSarake, F, haku, 90, LocText(60, QStringLiteral("Koulu")), 100, false);
  TRyhSarake* lyh = LisaaNaytaSarake(new TLyhenneSarake, F, haku, 0, LocText(197, QStringLiteral("Lyh.")), 80, false);
  SetNimiSarake(lyh);
  // With the school column shown, classes are sorted by school; without it, by abbreviation.
  SetSortSarake(koulu ? koulu : lyh);
  LisaaNaytaSarake(new TLuokanSeliteSarake, F, haku, 7, LocText(89, QStringLiteral("Selite")), 150, false);
  LisaaNaytaSarake(new TLuokkaLkAsteSarake, F, haku, 2, LocText(124, QStringLiteral("Luokka-aste")), 50, false);
  LisaaNaytaSarake(new TLuokanOppLkmSarake, F, haku, 1, LocText(91, QStringLiteral("Opiskelijoita")), 50, false);
  // The sums are turned on only when the special-class column is really added.
  if (LisaaNaytaSarake(new TLuokanErityisLuokkaSarake, F, haku, 6, LocText(6530, QStringLiteral("Erityisluokka")), 50))
    SetShowSummat(true);
  NaytaValitseSarake();
}

// ---- other resources

TNaytaMuutTiedotCtrl::TNaytaMuutTiedotCtrl(TComponent* AOwner) : TNaytaResTiedotCtrl(AOwner) {
  SetKuvaus(LocText(40, QStringLiteral("Muut resurssit")));
  SetSelkarKanta(NaytaRekisteri(QStringLiteral("kalusto")));
  SetCheckedClipBoard(&RastiLeikepoydat().MuutResurssit);
  CreateMenus();
}

// Same order of steps as in the other grids, with the abbreviation as sort and name column.
void TNaytaMuutTiedotCtrl::CreateNaytaSarakkeet() {
  const int F = 10500;
  if (!Koulu()) {
    TNaytaTiedotCtrl::CreateNaytaSarakkeet();
    return;
  }
  const int haku = AloitaNaytaSarakkeet(Koulu()->NaytaResSarStr(), F);
  TRyhSarake* lyh = LisaaNaytaSarake(new TLyhenneSarake, F, haku, 0, LocText(197, QStringLiteral("Lyh.")), 80);
  SetSortSarake(lyh);
  SetNimiSarake(lyh);
  LisaaNaytaSarake(new TCaptionSarake, F, haku, 1, LocText(40, QStringLiteral("Muut resurssit")), 150);
  LisaaNaytaSarake(new TResKuvausSarake, F, haku, 4, LocText(104, QStringLiteral("Kuvaus")), 150);
  LisaaNaytaSarake(new TVariSarake, F, haku, 98, LocText(3534, QStringLiteral("Väri")), 35, true, true);
  CreateSelkarHakuSarakkeet();
  NaytaValitseSarake();
}

// ---- columns

TSelkarValinnanJaksoSarake::TSelkarValinnanJaksoSarake() {
  // Sorting by number puts 9 before 10, which sorting by text would not.
  SetSortMuoto(srtInteger);
  SetEditMode(editNone);
}

// The value is asked from the grid that holds the column. In any grid other than the student one
// it is 0.
int TSelkarValinnanJaksoSarake::GetIntSisalto(TObject* Olio) {
  auto* g = dynamic_cast<TNaytaOppTiedotCtrl*>(FParent);
  return g ? g->GetSelkarValinnanJakso(Olio) : 0;
}

QString TSelkarValinnanJaksoSarake::GetInfo(TObject* Olio) {
  const int n = GetIntSisalto(Olio);
  // Zero stands for no value and is shown as an empty cell.
  return n == 0 ? QString() : QString::number(n);
}


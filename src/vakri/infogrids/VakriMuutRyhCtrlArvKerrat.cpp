/*
 * Sets up the grid that lists groups with their assessment interval and assessment times, and
 * implements the assessment columns placed on it. The grid adds the columns and gives the
 * assessment times column its hooks for opening the picker and creating a period system. That
 * column turns period systems into captions, offers them in a drop-down and finds a system again
 * from its caption. Its checks share state: FindArvKerta for an object stores how many times the
 * course expects in FArvkertoja, and Tarkista compares against that number. The lookup therefore
 * has to run for the same object just before the check, as the text, colour, font and hint methods
 * do.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriVarit.h"

namespace {

QString AkTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// Dates are whole day numbers; zero and negative values count as no date and give a dash.
QString AkPvm(int32_t Pvm) {
  return Pvm > 0 ? FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), static_cast<TDateTime>(Pvm))
                 : QStringLiteral(" - ");
}

// Gives null both without a grid and while no editor is open, so callers rely on dynamic_cast
// accepting null.
TObject* AkEditOlio(TCustomRyhCtrl* Grid) {
  TCustomSarakeEdit* e = Grid ? Grid->Edit() : nullptr;
  return e ? e->EditOlio() : nullptr;
}

// The periods of a period system that have dates.
std::vector<TJakso*> AkJaksot(TJaksoJarj* JJarj) {
  std::vector<TJakso*> v;
  // The null test sits in the loop condition, so a missing period system gives an empty list.
  for (int i = 0; JJarj && i < JJarj->Jaksot()->Count(); ++i) {
    auto* j = VakriOlioAs<TJakso>(JJarj->Jaksot(), i);
    if (j && !j->Paivat().empty()) v.push_back(j);
  }
  return v;
}

// Shares a date with the school's default period system (a school without
// one has nothing to compare with).
bool AkSamaanAikaan(TJaksoJarj* JJarj) {
  TVakriKoulu* k = JJarj ? JJarj->Koulu() : nullptr;
  TJaksoJarj* oletus = k ? k->OletusJaksoJarj() : nullptr;
  // A null JJarj also ends up here with a null default and yields true before it would be
  // dereferenced.
  return !oletus || JJarj->SamaanAikaan(oletus);
}

const QString AkPunainen = QStringLiteral("<color=clRed> </color>");
const QString AkMaroon = QStringLiteral("<color=clMaroon> </color>");

}  // namespace

// ---- the grid

TArvKerratTiedotCtrl::TArvKerratTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  // A virtual call in a constructor stops at this class, so this runs the version below even when
  // a derived class overrides it.
  CreateMenus();
  SetShowSummat(true);
  SetSummaRiviMode(srmRiviLkm);
  OnClick = [this](TObject* Sender) { PaivitaLapsiIkkunat(Sender); };
}

void TArvKerratTiedotCtrl::CreateMenus() {
  // The qualified call goes straight to TCustomRyhCtrl and bypasses any menu set-up in the direct
  // base TResTiedotCtrl.
  TCustomRyhCtrl::CreateMenus();
  UusiViiva();
  LuoKaikkiPalkitMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

// The grid allows multiple selection, so a group counts as active only when it is the sole
// selected object; none, several or an object of another kind give null.
TRyhma* TArvKerratTiedotCtrl::AktiivinenRyhma() {
  if (ValitutOliot()->Count() != 1) return nullptr;
  return dynamic_cast<TRyhma*>(static_cast<TObject*>(ValitutOliot()->Items(0)));
}

TFontStyles TArvKerratTiedotCtrl::OnGetSarakeFontStyle(int Index) {
  // An index out of range leaves s null; both casts then fail and the base class decides the
  // style.
  TRyhSarake* s = Index >= 0 && Index < SarakeCount() ? Sarake(Index) : nullptr;
  if (dynamic_cast<TArviointiKerratSarake*>(s) || dynamic_cast<TArviointiValiSarake*>(s))
    return TFontStyles{fsUnderline};
  return TResTiedotCtrl::OnGetSarakeFontStyle(Index);
}

void TArvKerratTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  // Without a school there are no column settings to read, so only the base class's columns exist.
  if (!k) return;
  int paikka = 0;
  auto leveys = [k](int Nro, int Oletus, int Raja) {
    int32_t koko = 0, p = 0;
    k->GetSarInfo(Nro, koko, p);
    return ScaleSarakeWidth(koko, Oletus, Raja);
  };
  // Positions run in the order of the calls below: name 1, classes 2, periods 3. The assessment
  // times column gets 5 when the interval column is added and 4 when it is not, so moving a call
  // renumbers the columns after it.
  auto lisaa = [&](TRyhSarake* s, int Teksti, const char* Caption, int Leveys) {
    s->SetAllowSelect(true);
    s->SetPaikkaNro(++paikka);
    return AddSarake(s, AkTeksti(Teksti, Caption), Leveys);
  };
  auto info = [](TRyhSarake* s) {
    s->SetInfoSarake(true);
    return s;
  };
  SetNimiSarake(lisaa(info(new TCaptionSarake), 6979, "Ryhmä", leveys(700, 50, 0)));
  lisaa(info(new TRyhmaLkSarake), 15, "Luokat", leveys(703, 70, 0));
  lisaa(info(new TRyhmaJaksotSarake), 3506, "Jaksoissa", leveys(713, 50, 0));
  // Either setting brings the interval column in; when both are on, the width comes from 727.
  if (k->GetSarInfo(727) || k->GetSarInfo(627)) {
    auto* s = new TArviointiValiSarake;
    s->SetEditMode(editText);
    lisaa(s, 9708, "Arviointiväli", k->GetSarInfo(727) ? leveys(727, 95, 95) : leveys(627, 95, 95));
  }
  auto* kerrat = new TArviointiKerratSarake;
  kerrat->SetEditMode(editCombo);
  // Both hooks hold a bare pointer to this grid, so the column must not call them once the grid is
  // gone.
  kerrat->OnOpenPicker = [this](TObject* S) { OpenPicker(S); };
  kerrat->OnCreateArvKerta = [this] { return LuoUusiJJarj(); };
  lisaa(kerrat, 9709, "Arviointikerrat", leveys(725, 210, 210));
}

// ---- assessment interval

TArviointiValiSarake::TArviointiValiSarake() {
  FHint = AkTeksti(9708, "Arviointiväli") + QStringLiteral("\r\n") +
          FormatMarkup(QStringLiteral("<color=clGray> </color>"),
                       AkTeksti(9710, "Monenko opetustunnin välein kurssi arvioidaan. (Käytä hajautetussa arvioinnissa)"));
}

// Courses and groups have an interval; for other objects, null included, the zero result becomes a
// blank cell.
TMurtoLuku TArviointiValiSarake::GetMurSisalto(TObject* Olio) {
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->ArviointiVali();
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->ArviointiVali();
  return MurtoZero();
}

QString TArviointiValiSarake::GetInfo(TObject* Olio) {
  const TMurtoLuku m = GetMurSisalto(Olio);
  if (m == MurtoEmpty() || MurtoIsZero(m)) return QString();
  return MurtoToStr(m) + AkTeksti(108, " h");
}

// Leaves out the hour unit that GetInfo appends, so the editor receives the bare number.
QString TArviointiValiSarake::GetEditTieto() {
  const TMurtoLuku m = GetMurSisalto(AkEditOlio(FParent));
  return m == MurtoEmpty() || MurtoIsZero(m) ? QString() : MurtoToStr(m);
}

TColor TArviointiValiSarake::TekstiVari(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // Looks at the group's own setting, while the cell shows ArviointiVali. A value displayed
  // although the group has none of its own gets the clRyhEiKohdeText colour.
  const TMurtoLuku oma = r ? r->RyhmanArviointiVali() : MurtoZero();
  if (r && (oma == MurtoEmpty() || MurtoIsZero(oma))) return VakriVarit().clRyhEiKohdeText;
  return TMurtoNumInfoSarake::TekstiVari(Olio);
}

// ---- assessment times

TArviointiKerratSarake::TArviointiKerratSarake() {
  FHint = AkTeksti(9711, "Arviointikerrat valitaan, jos kurssit on siirretty Selkarista aineittaisina.") +
          QStringLiteral("\r\n") +
          AkTeksti(9712, "Arviointikirjaan siirretään tiedot kurssin eri arviointikerroista.");
  FSummaHint = FormatMarkup(AkPunainen, AkTeksti(9713, "Arviointikerrat määrittämättä"));
  // The lookup must come first because it sets FArvkertoja for Tarkista. An object without a
  // period system is checked itself.
  OnGetHuomiomerkkiVari = [this](TObject* Olio) -> TColor {
    TJaksoJarj* jj = FindArvKerta(Olio);
    return Tarkista(jj ? static_cast<TObject*>(jj) : Olio) != 0 ? TColor(255) : TColor(0x1FFFFFFF);
  };
  OnEditClick = [this](TObject* Sender) {
    auto* e = dynamic_cast<TComboSarakeEdit*>(static_cast<TObject*>(Sender));
    if (!e) return;
    TComboBox* c = e->Combo();
    // Recognises the create entry purely by being last, which is where GetVaihtoehdot puts it. The
    // count test matters for an empty list: there the last index is -1, the same as ItemIndex with
    // nothing selected.
    if (c->Items()->Count() > 0 && c->ItemIndex() == c->Items()->Count() - 1) e->LuoUusiJJarj();
  };
  // Sets the base class's hook, which the member of the same name in this class hides. The base
  // hook wants a text and the own hook returns a period system, so this one translates. The own
  // hook is read at call time and can be assigned after construction.
  TRyhSarake::OnCreateArvKerta = [this](TRyhSarake*) {
    TJaksoJarj* jj = OnCreateArvKerta ? OnCreateArvKerta() : nullptr;
    return jj ? FindArvKertaCaption(jj, true) : QString();
  };
}

TJaksoJarj* TArviointiKerratSarake::FindArvKerta(TObject* Olio) {
  TJaksoJarj* jj = nullptr;
  TKurssi* kurssi = nullptr;
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) {
    jj = r->ArviointiKerrat();
    kurssi = r->Kurssi();
  } else if (auto* k = dynamic_cast<TKurssi*>(Olio)) {
    jj = k->ArviointiKerrat();
    kurssi = k;
  }
  FArvKurssi = kurssi;
  // Reset on each lookup, so an object without a course does not keep the previous object's
  // number.
  FArvkertoja = 0;
  if (kurssi) {
    // For a course with course numbers, a count of 0 is stored as -1, which makes Tarkista answer
    // -3 for any usable period system. Without course numbers the course's own count is taken as
    // it is, and 0 there means nothing to compare with.
    if (!kurssi->KurssiNumerot().empty()) {
      FArvkertoja = kurssi->ArviointiKertoja();
      if (FArvkertoja == 0) FArvkertoja = -1;
    } else {
      FArvkertoja = kurssi->KurssinArviointiKertoja();
    }
  }
  return jj;
}

// Used both for listing the choices and for finding one by its text, so a choice on offer passes
// the same test when looked up. Change the rule here rather than in one of the callers.
bool TArviointiKerratSarake::KelpaaArvKerraksi(TJaksoJarj* JJarj) {
  return JJarj && !JJarj->IsViikkoJJarj() && !AkJaksot(JJarj).empty() && AkSamaanAikaan(JJarj);
}

// Nimella must match the way the text was built: the picker's texts include the name, so they are
// found only with true. Of equal captions the first in the school's list wins.
TJaksoJarj* TArviointiKerratSarake::FindArvKerta(const QString& Teksti, bool Nimella) {
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  if (Teksti.isEmpty() || !k) return nullptr;
  TSafeTList* jjt = k->JaksoJarjestelmat();
  for (int i = 0; i < jjt->Count(); ++i) {
    auto* jj = VakriOlioAs<TJaksoJarj>(jjt, i);
    if (KelpaaArvKerraksi(jj) && FindArvKertaCaption(jj, Nimella) == Teksti) return jj;
  }
  return nullptr;
}

// Builds the count, two spaces and the end dates in brackets, so three periods give "3  ("
// followed by three dates and ")". The name is appended for a period system only; for groups and
// periods Nimella has no effect.
QString TArviointiKerratSarake::FindArvKertaCaption(TObject* Olio, bool Nimella) {
  int n = 0;
  QStringList pvmt;
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) {
    int32_t alk = 0, lop = 0;
    while (r->FindArviointiKerta(n, alk, lop)) {
      pvmt << AkPvm(lop);
      ++n;
    }
    // A group with neither times nor a period system stays blank; one whose system yields no times
    // goes on and shows 0 with the placeholder date.
    if (n == 0 && !r->ArviointiKerrat()) return QString();
  } else if (auto* j = dynamic_cast<TJakso*>(Olio)) {
    n = 1;
    pvmt << AkPvm(j->JaksoLoppuu());
  } else if (auto* jj = dynamic_cast<TJaksoJarj*>(Olio)) {
    for (TJakso* j : AkJaksot(jj)) pvmt << AkPvm(j->JaksoLoppuu());
    n = static_cast<int>(pvmt.size());
  } else {
    return QString();
  }
  const QString paivat = n == 0 ? QStringLiteral("??.??.?????") : pvmt.join(QStringLiteral(", "));
  QString s = QStringLiteral("%1  (%2)").arg(n).arg(paivat);
  if (Nimella)
    if (auto* jj = dynamic_cast<TJaksoJarj*>(Olio)) s += QLatin1Char(' ') + jj->Caption();
  return s;
}

// The negative codes come only from a period system; a group gives 0 or its own count. Relies on
// FArvkertoja from the latest FindArvKerta call.
int TArviointiKerratSarake::Tarkista(TObject* Olio) {
  int lkm = 0;
  if (auto* jj = dynamic_cast<TJaksoJarj*>(Olio)) {
    lkm = static_cast<int>(AkJaksot(jj).size());
    if (lkm == 0) return -1;
    if (!AkSamaanAikaan(jj)) return -2;
    if (FArvkertoja == -1) return -3;
  } else if (auto* r = dynamic_cast<TRyhma*>(Olio)) {
    lkm = r->ArviointiKerratCount();
  } else {
    return 0;
  }
  // An unknown number on either side is no mismatch. With 3 expected and 2 found the result is 2,
  // the count found, which HintText prints next to the expected 3.
  if (FArvkertoja <= 0 || lkm <= 0 || lkm == FArvkertoja) return 0;
  return lkm;
}

QString TArviointiKerratSarake::GetStrSisalto(TObject* Olio) {
  QString s;
  bool ongelma = false;
  // Even when this returns null it has set FArvkertoja, which the group check further down needs.
  if (TJaksoJarj* jj = FindArvKerta(Olio)) {
    s = FindArvKertaCaption(jj, false);
    ongelma = Tarkista(jj) != 0;
  } else if (auto* k = dynamic_cast<TKurssi*>(Olio)) {
    if (k->ArviointiKertoja() > 0) s = QString::number(k->ArviointiKertoja());
  } else if (auto* r = dynamic_cast<TRyhma*>(Olio)) {
    s = FindArvKertaCaption(r, false);
    if (r->ArviointiKerratCount() > 0)
      ongelma = Tarkista(r) != 0;
    else if (r->Kurssi() && r->Kurssi()->ArviointiKertoja() > 0)
      s = QString::number(r->Kurssi()->ArviointiKertoja());
  }
  // The mark is added only to a text that exists. One such cell switches the attention mark on for
  // the column, and this method never switches it off.
  if (ongelma && !s.isEmpty()) {
    s += QStringLiteral(" !");
    SetShowHuomioiMerkki(true);
  }
  return s;
}

QString TArviointiKerratSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

// Printing leaves out the exclamation mark and the fallback to the course's expected count, so a
// course without a period system prints blank.
QString TArviointiKerratSarake::GetPrintInfo(TObject* Olio) {
  TJaksoJarj* jj = FindArvKerta(Olio);
  return FindArvKertaCaption(jj ? static_cast<TObject*>(jj) : Olio, false);
}

// A failed check on the period system wins over the other colours. Next, a system the group does
// not have as its own gets clRyhEiKohdeText. Without a system, courses and groups with no times
// are dimmed, as their cell can show only the expected count.
TColor TArviointiKerratSarake::TekstiVari(TObject* Olio) {
  TJaksoJarj* jj = FindArvKerta(Olio);
  if (jj && Tarkista(jj) != 0) return TColor(255);
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (jj) return r && !r->RyhmanArviointiKerrat() ? VakriVarit().clRyhEiKohdeText : TInfoSarake::TekstiVari(Olio);
  if (dynamic_cast<TKurssi*>(Olio) || (r && r->ArviointiKerratCount() == 0)) return DisabledTextColor(Olio, 80);
  return VakriVarit().clRyhEiKohdeText;
}

TFontStyles TArviointiKerratSarake::FontStyle(TObject* Olio) {
  TJaksoJarj* jj = FindArvKerta(Olio);
  const int t = jj ? Tarkista(jj) : 0;
  // Strikes out systems that have no dated periods or lie outside the timetable; a differing count
  // or -3 is left to the colour.
  return t == -1 || t == -2 ? TFontStyles{fsStrikeOut} : TFontStyles{};
}

// Asks the object directly instead of through FindArvKerta, so opening the editor leaves
// FArvkertoja alone. The caption includes the name to equal the picker's texts.
QString TArviointiKerratSarake::GetEditTieto() {
  TObject* o = AkEditOlio(FParent);
  TJaksoJarj* jj = nullptr;
  if (auto* k = dynamic_cast<TKurssi*>(o)) jj = k->ArviointiKerrat();
  if (auto* r = dynamic_cast<TRyhma*>(o)) jj = r->ArviointiKerrat();
  return jj ? FindArvKertaCaption(jj, true) : QString();
}

// Returns a new list that nothing here keeps, so it passes to the caller. Without a school it is
// empty, and the comparison, which uses the school, is never called.
TSafeStringList* TArviointiKerratSarake::GetPickerVaihtoehdot() {
  auto* l = new TSafeStringList();
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  QStringList nimet;
  for (int i = 0; k && i < k->JaksoJarjestelmat()->Count(); ++i) {
    auto* jj = VakriOlioAs<TJaksoJarj>(k->JaksoJarjestelmat(), i);
    if (KelpaaArvKerraksi(jj)) nimet << FindArvKertaCaption(jj, true);
  }
  std::sort(nimet.begin(), nimet.end(), [k](const QString& A, const QString& B) { return k->CompareString(A, B) < 0; });
  for (const QString& n : nimet) l->Add(n);
  return l;
}

TSafeStringList* TArviointiKerratSarake::GetVaihtoehdot() {
  TSafeStringList* l = GetPickerVaihtoehdot();
  // The empty row stands for no period system: FindArvKerta returns null for an empty text.
  l->Add(QString());
  // Has to remain the last entry, since OnEditClick identifies it by position.
  l->Add(AkTeksti(10488, "Luo uudet arviointikerrat") + QStringLiteral("..."));
  return l;
}

// Counts groups whose course expects more than one time while the group has no period system, no
// times and no interval. A course expecting 2 makes such a group count, one expecting 1 does not.
// The scan moves FArvkertoja on to the last row, so a later Tarkista needs its own lookup.
QString TArviointiKerratSarake::SummaTeksti() {
  int n = 0;
  TSafeTList* rivit = FParent ? FParent->Oliot() : nullptr;
  for (int i = 0; rivit && i < rivit->Count(); ++i) {
    auto* o = static_cast<TObject*>(rivit->Items(i));
    if (FindArvKerta(o)) continue;
    auto* r = dynamic_cast<TRyhma*>(o);
    if (!r || !r->Kurssi() || r->Kurssi()->ArviointiKertoja() <= 1) continue;
    const TMurtoLuku vali = r->ArviointiVali();
    if (r->ArviointiKerratCount() == 0 && (vali == MurtoEmpty() || MurtoIsZero(vali))) ++n;
  }
  return n == 0 ? QString() : QString::number(n);
}

void TArviointiKerratSarake::PaintSumma() {
  // "###" means not yet counted. The result replaces it, even when empty, so the rows are not
  // scanned again on each paint.
  if (FSummaRiviText == QLatin1String("###")) FSummaRiviText = SummaTeksti();
  if (!FSummaRiviText.isEmpty()) PaintSummaText(FSummaRiviText, TColor(255));
}

QString TArviointiKerratSarake::HintText(TObject* Olio) {
  QString rivit, huomiot;
  int ongelma = 0;
  // Writes the heading with the first row only, so rivit stays empty when there are no times to
  // list.
  auto otsikko = [&] {
    if (rivit.isEmpty()) rivit = QStringLiteral("<b>") + AkTeksti(9709, "Arviointikerrat") + QStringLiteral("</b>:");
  };
  auto rivi = [&](int N, int32_t A, int32_t L) {
    otsikko();
    rivit += QStringLiteral("\r\n") + Format(QStringLiteral("%d: %s - %s"), {N, AkPvm(A), AkPvm(L)});
  };
  // Also sets the expected count that the checks and the mismatch message below use.
  TJaksoJarj* jj = FindArvKerta(Olio);
  if (jj) {
    int n = 0;
    for (TJakso* j : AkJaksot(jj)) rivi(++n, j->JaksoAlkaa(), j->JaksoLoppuu());
    ongelma = Tarkista(jj);
  } else if (auto* k = dynamic_cast<TKurssi*>(Olio); k && k->ArviointiKertoja() > 0) {
    AddInfoItem(huomiot,
                k->ArviointiKertoja() == 1 ? AkTeksti(9714, "Kurssi arvioidaan kerran.")
                                           : Format(AkTeksti(9715, "Kurssi arvioidaan %d kertaa."), {k->ArviointiKertoja()}),
                QString(), AkMaroon);
  } else if (auto* r = dynamic_cast<TRyhma*>(Olio)) {
    int32_t alk = 0, lop = 0;
    // FindArviointiKerta takes an index from 0 while the hint numbers from 1: index 0 is shown as
    // row 1, and n ends as the number of times found.
    int n = 0;
    while (r->FindArviointiKerta(n, alk, lop)) rivi(++n, alk, lop);
    const TMurtoLuku vali = r->ArviointiVali();
    // An interval takes precedence over the group's periods in the explanation, though the rows
    // found above are still listed.
    if (vali != MurtoEmpty() && !MurtoIsZero(vali)) {
      AddInfoItem(huomiot,
                  Format(AkTeksti(9716, "Arviointi ryhmän tuntikertymän mukaan %s opetustunnin välein."),
                         {MurtoToStr(vali)}),
                  QString(), AkMaroon);
      ongelma = Tarkista(r);
    } else if (n > 0) {
      AddInfoItem(huomiot,
                  n == 1 ? AkTeksti(9717, "Arviointi kertaalleen ryhmän jaksotuksen mukaan.")
                         : AkTeksti(9718, "Arviointi ryhmän jaksotuksen mukaan."),
                  QString(), AkMaroon);
      ongelma = Tarkista(r);
    } else if (r->Kurssi() && r->Kurssi()->ArviointiKertoja() > 0) {
      const int m = r->Kurssi()->ArviointiKertoja();
      AddInfoItem(huomiot,
                  m == 1 ? AkTeksti(9717, "Arviointi kertaalleen ryhmän jaksotuksen mukaan.")
                         : Format(AkTeksti(9715, "Kurssi arvioidaan %d kertaa."), {m}),
                  QString(), AkMaroon);
    }
  }
  // Negative codes select a fixed explanation; a positive one is the count found and goes into the
  // text after FArvkertoja, for example 3 expected and 2 defined.
  if (ongelma != 0) {
    const QString nimi = jj ? jj->Caption() : QStringLiteral("???");
    QString t;
    if (ongelma == -3)
      t = AkTeksti(9721, "Kurssi on siirretty Selkarista kurssittaisena.#13#10Arviointikerrat tulee määrittää vain, "
                         "jos kurssi on Vakrissa aineena.");
    else if (ongelma == -2)
      t = Format(AkTeksti(9720, "Jaksojärjestelmä (%s) on ajallisesti eri aikaan kuin työjärjestyksen opetus."), {nimi});
    else if (ongelma == -1)
      t = Format(AkTeksti(9719, "Jaksojärjestelmään (%s) ei ole yhtään luotu arviointikertaa eli jaksoa."), {nimi});
    else
      t = Format(AkTeksti(9722, "Kurssin ja ryhmän arviointkertojen määrä ei täsmää.#13#10Kurssin mukaan "
                                "arviointikertoja pitäisi olla %d kpl, mutta ryhmään on määritelty %d kpl "
                                "arviointikertoja."),
                 {FArvkertoja, ongelma});
    AddInfoItem(huomiot, t, QString(), AkPunainen);
  }
  // The blank line between the parts is added only when both have content.
  if (rivit.isEmpty()) return huomiot;
  return huomiot.isEmpty() ? rivit : rivit + QStringLiteral("\r\n\r\n") + huomiot;
}

// ---- number of assessment times of a course

int TArviointikertojaSarake::GetIntSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  return k ? k->ArviointiKertoja() : 0;
}

// Keeps two kinds of nothing apart: -1 is shown as "0", while 0 gives a blank cell.
QString TArviointikertojaSarake::GetInfo(TObject* Olio) {
  const int n = GetIntSisalto(Olio);
  if (n > 0) return QString::number(n);
  return n == -1 ? QStringLiteral("0") : QString();
}

QString TArviointikertojaSarake::GetEditTieto() { return GetInfo(AkEditOlio(FParent)); }

TColor TArviointikertojaSarake::TekstiVari(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  // The cell shows ArviointiKertoja, so a number can appear although the course's own count is 0;
  // that case gets the clRyhEiKohdeText colour.
  if (k && k->KurssinArviointiKertoja() == 0) return VakriVarit().clRyhEiKohdeText;
  return TNumInfoSarake::TekstiVari(Olio);
}

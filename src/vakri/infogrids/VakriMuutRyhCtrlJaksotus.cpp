/*
 * Builds the periodisation grid's columns and popup menu and colours its headers. The selected
 * period system gives the columns, one without a period followed by one for each shown period, and
 * a change of system empties them. Menu clicks go out through OnTeeJaksotus and OnAsetusChange
 * with the item's tag telling the command, and each popup recomputes what is enabled from the
 * selected chains. The selected period drives both the header shade and the scrolling.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Exam weeks (periods of no computed length) are left out unless shown.
bool JaksoNaytetaan(const TJakso* Jakso) {
  // A length of zero hides the period unless exam weeks are shown; the column building and the
  // popup's check both use this rule.
  return NaytaKoeviikot() || MurtoIsPositive(Jakso->LaskennallinenPituus());
}

TJaksotusSarake* OtsikonSarake(TCustomRyhCtrl* Ctrl, int Index) {
  // Null covers both a bad index and a header of another column type, and the colour methods then
  // keep the inherited colour.
  if (Index < 0 || Index >= Ctrl->OtsikkoSarakkeet()->Count()) return nullptr;
  return dynamic_cast<TJaksotusSarake*>(static_cast<TRyhSarake*>(Ctrl->OtsikkoSarakkeet()->Items(Index)));
}

}  // namespace

bool& JaksotusVarmistaMassamuutos() { return VakriOptions().HuomautaMassamuutos; }

TJaksotusCtrl::TJaksotusCtrl(TComponent* AOwner) : TRyhCtrl(AOwner) {
  // The menus are made here because the columns use FMainMenu later; the call runs this class's
  // own CreateMenus, as virtual calls in a constructor do.
  CreateMenus();
  // A new period system has other periods: the columns go at once and the
  // window builds them again.
  OnJJarjChange = [this](TJaksoJarj*) { TyhjaaSarakkeet(); };
  SetDblClickAutoSizeEnabled(false);
}

void TJaksotusCtrl::CreateMenus() {
  // The first item doubles as the "already built" mark, so calling again neither duplicates items
  // nor replaces the menu.
  if (FMenuValitulle) return;
  FMainMenu = new TPopupMenu(this);
  SetPopupMenu(FMainMenu);
  FMainMenu->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
  // Takes the address of the event, not its value: the menu is built in the constructor, before
  // the owner can set the events. The handler is looked up at the click, and an unset one does
  // nothing. A null address makes an item without a click handler.
  auto lisaa = [](TMenuItem* Juuri, const QString& Caption, int Tag, TNotifyEvent* Tapahtuma) {
    auto* m = new TMenuItem(Juuri);
    m->SetCaption(Caption);
    m->SetTag(Tag);
    if (Tapahtuma)
      m->OnClick = [Tapahtuma](TObject* Sender) {
        if (*Tapahtuma) (*Tapahtuma)(Sender);
      };
    Juuri->Add(m);
    return m;
  };
  auto viiva = [](TMenuItem* Juuri) {
    auto* m = new TMenuItem(Juuri);
    m->SetCaption(QStringLiteral("-"));
    Juuri->Add(m);
  };
  TMenuItem* juuri = FMainMenu->Items();
  FMenuValitulle = lisaa(juuri, LocText(3531, QStringLiteral("Jaksota jaksottamattomat valitulle jaksolle")), 0,
                         &OnTeeJaksotus);
  FMenuTasaisesti =
      lisaa(juuri, LocText(3518, QStringLiteral("Jaksota jaksottamattomat tasaisesti")), 1, &OnTeeJaksotus);
  FMenuEteenpain = lisaa(juuri,
                         LocText(8355, QStringLiteral("Jaksota jaksottamattomia valitulta jaksolta eteenpäin")) +
                             QStringLiteral("..."),
                         3, &OnTeeJaksotus);
  viiva(juuri);
  FMenuNollaa = lisaa(juuri, LocText(3517, QStringLiteral("Tyhjää jaksotus")), 2, &OnTeeJaksotus);
  viiva(juuri);
  FMenuIdenttisetSarLeveydet = lisaa(
      juuri, LocText(9962, QStringLiteral("Pidä jaksotuksen sarakkeet samanlevyisinä")), 10, &OnAsetusChange);
  viiva(juuri);
  // The tag 0 here is no command, since the item has no handler and only opens the submenu.
  FMenuKestoMoodi = lisaa(
      juuri, LocText(8837, QStringLiteral("Näytä jaksotuksen kestona")) + QStringLiteral("..."), 0, nullptr);
  FMenuKestoVvt = lisaa(FMenuKestoMoodi, LocText(4813, QStringLiteral("Viikkotunnit")), 13, &OnAsetusChange);
  FMenuKestoTuokio = lisaa(FMenuKestoMoodi, LocText(4812, QStringLiteral("Opetustuokiot")), 14, &OnAsetusChange);
  FMenuKestoTunnit = lisaa(FMenuKestoMoodi, LocText(4811, QStringLiteral("Tuntimäärät")), 15, &OnAsetusChange);
  for (TMenuItem* m : {FMenuKestoVvt, FMenuKestoTuokio, FMenuKestoTunnit}) m->SetRadioItem(true);
  FMenuOldJaksotusMode = lisaa(juuri, LocText(3248, QStringLiteral("Näytä jaksottamattomat kestot summana")), 11,
                               &OnAsetusChange);
  viiva(juuri);
  FMenuAktiivinenKohde = lisaa(juuri, QString(), 0, nullptr);
  FMenuHuomioiVainKohde = lisaa(
      juuri, LocText(10973, QStringLiteral("Näytä summarivillä vain aktiivisten rivien kestot")), 12,
      &OnAsetusChange);
}

void TJaksotusCtrl::MenuPopup(TObject*) {
  TSafeTList* valitut = ValitutOliot();
  // A selection and right 18 are the least that every periodisation command needs.
  const bool perus = valitut->Count() > 0 && VakriOikeus(18);
  TJakso* jakso = SelectedJakso();
  TJaksoJarj* jj = SelectedJJarj();
  bool jaksottamattomia = false, lahiopetusta = false, muitaKuinVarauksia = false, jaksolla = false,
       jaksotettu = false;
  for (int i = 0; i < valitut->Count(); ++i) {
    auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(valitut->Items(i)));
    if (!k) continue;
    // A null period asks for the part not yet placed in any period, the same meaning as in the
    // first column.
    if (k->JaksoPalkki(nullptr, false)) jaksottamattomia = true;
    if (k->IsLahiOpetus()) lahiopetusta = true;
    if (!k->IsVaraus()) muitaKuinVarauksia = true;
    if (jakso && k->JaksoPalkki(jakso, false)) jaksolla = true;
    for (int j = 0; jj && !jaksotettu && j < jj->Jaksot()->Count(); ++j) {
      auto* p = VakriOlioAs<TJakso>(jj->Jaksot(), j);
      // Hidden exam weeks do not count: a chain with hours only in a hidden one still allows the
      // even spread.
      if (JaksoNaytetaan(p) && k->JaksoPalkki(p, false)) jaksotettu = true;
    }
  }
  bool viimeinen = false;
  if (jakso && jakso->JaksoJarj()) {
    TSafeTList* jaksot = jakso->JaksoJarj()->Jaksot();
    // Compared with the last period of the period's own system, hidden ones included, since
    // nothing follows it to spread onward to.
    viimeinen = jaksot->Count() > 0 && VakriOlio(jaksot->Items(jaksot->Count() - 1)) == jakso;
  }
  // The flags are gathered over the whole selection. One contact teaching chain among three turns
  // off this and the even spread, while a single chain with unperiodised hours is enough for the
  // other condition.
  FMenuValitulle->SetEnabled(perus && jakso && jaksottamattomia && !lahiopetusta);
  FMenuTasaisesti->SetEnabled(perus && !jaksotettu && jaksottamattomia && !lahiopetusta);
  // The two chain conditions may be met by different chains: one that is not a reservation, and
  // one with hours in the selected period.
  FMenuEteenpain->SetEnabled(perus && jakso && muitaKuinVarauksia && !viimeinen && jaksolla);
  FMenuNollaa->SetEnabled(perus && muitaKuinVarauksia);

  FMenuIdenttisetSarLeveydet->SetChecked(IdenticalColWidths());
  FMenuHuomioiVainKohde->SetChecked(HuomioiVainKohde());
  const TKestoMoodi m = KestoMode();
  FMenuKestoVvt->SetChecked(m.Contains(kmEi));
  FMenuKestoTuokio->SetChecked(m.Contains(Opetustuokiot));
  FMenuKestoTunnit->SetChecked(m.Contains(Tuntimaarat));
  FMenuOldJaksotusMode->SetChecked(m.Contains(JaksottamattaSumma));
  if (OnGetAktiivinenKohdeMenu)
    OnGetAktiivinenKohdeMenu(FMenuAktiivinenKohde);
  else
    FMenuAktiivinenKohde->SetVisible(false);
}

TJaksotusSarake* TJaksotusCtrl::LisaaJaksoSarake(TJakso* Jakso) {
  auto* s = new TJaksotusSarake;
  // Read before the column is added, so the count is the new column's own position: 0 for the
  // first in an empty grid, then 1, 2 and so on.
  s->SetPaikkaNro(SarakeCount());
  AddSarake(s, QString(), ScaleByDpi(40));
  s->SetJakso(Jakso);
  return s;
}

void TJaksotusCtrl::CreateSarakkeet() {
  TJaksoJarj* jj = SelectedJJarj();
  // Nothing here empties the grid, so old columns must be cleared before calling again.
  if (!jj || !JaksotusKaynnissa()) return;
  TJaksotusSarake* eka = LisaaJaksoSarake(nullptr);
  // The column without a period is the only one given the menu; it is also frozen and cannot be
  // edited, while period cells take text.
  eka->SetMenu(FMainMenu);
  eka->Freeze();
  eka->SetEditMode(editNone);
  for (int i = 0; i < jj->Jaksot()->Count(); ++i) {
    auto* j = VakriOlioAs<TJakso>(jj->Jaksot(), i);
    if (!JaksoNaytetaan(j)) continue;
    LisaaJaksoSarake(j)->SetEditMode(editText);
  }
}

void TJaksotusCtrl::ScrollToSelectedJakso() {
  if (!JaksotusKaynnissa()) return;
  // Repainting comes before the check for a selected period, so the old header shade goes away
  // even when nothing is selected any more.
  if (Header()) Header()->Invalidate();
  Invalidate();
  TJakso* jakso = SelectedJakso();
  if (!jakso) return;
  for (int i = 0; i < SarakeCount(); ++i)
    if (auto* s = dynamic_cast<TJaksotusSarake*>(Sarake(i)); s && s->Jakso() == jakso) {
      UpdateScroll(s);
      return;
    }
}

TColor TJaksotusCtrl::OnGetSarakeBrushColor(int Index) {
  TColor c = TRyhCtrl::OnGetSarakeBrushColor(Index);
  TJaksotusSarake* s = OtsikonSarake(this, Index);
  TJakso* j = s ? s->Jakso() : nullptr;
  if (!j) return c;
  const int32_t tanaan = static_cast<int32_t>(Date());
  if (PvmArrayWeekdayDate(j->Paivat(), DayOfTheWeek(Date())) == tanaan) c = clYellow;
  // Must follow the yellow: the shade is worked out from the current colour, so today's period
  // stays yellowish when selected. In the other order yellow would overwrite the shade.
  if (j == SelectedJakso()) c = SkaalaaVari(c, 93);
  return c;
}

TColor TJaksotusCtrl::OnGetSarakeFontColor(int Index) {
  const TColor c = TRyhCtrl::OnGetSarakeFontColor(Index);
  TJaksotusSarake* s = OtsikonSarake(this, Index);
  if (s && s->Jakso() && MurtoIsZero(s->Jakso()->LaskennallinenPituus())) return clGray;
  return c;
}

void TJaksotusCtrl::OptimoiSarakeLeveydet(TRyhSarake* Sarake) {
  TRyhCtrl::OptimoiSarakeLeveydet(Sarake);
  // New widths move the columns, so the selected period is scrolled into view again.
  ScrollToSelectedJakso();
}

void TJaksotusCtrl::SarakeRightClick(TRyhSarake* Sarake, TObject*, int X, int Y) {
  if (!Sarake || !Sarake->Menu()) return;
  // The click comes in client coordinates but Popup takes screen coordinates.
  const TPoint p = ClientToScreen(TPoint(X, Y));
  Sarake->Menu()->Popup(p.X, p.Y);
}

bool TJaksotusCtrl::VarmistaMassamuutos() {
  // A reference to the option itself, so the assignment below is remembered for the next mass
  // change.
  bool& varmista = JaksotusVarmistaMassamuutos();
  if (!varmista) return true;
  TStringList rasti;
  rasti.Add(LocText(8494, QStringLiteral("Älä huomauta massamuutoksesta jatkossa")));
  const int vastaus =
      OptionRequest(LocText(3296, QStringLiteral("Muutos vaikuttaa useampaan kohteeseen. Tallennetaanko muutokset?")),
                    LocText(3295, QStringLiteral("Vahvista muutos")), &rasti, 0, rqYesNo, false, 32514,
                    Screen->ActiveForm());
  // Only Yes with the box ticked stops the question.
  varmista = vastaus != 1;
  // Yes gives 0, or 1 with the box ticked, and both let the change go on; a negative answer
  // cancels it and keeps the question on.
  return vastaus >= 0;
}

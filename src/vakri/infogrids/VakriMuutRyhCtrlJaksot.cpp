/*
 * Builds the period list's columns, menus and row colours, and holds the columns' cell code.
 * Column creation takes the column string from the school and adds the columns from 800 up, and
 * each column then reads its value from the TJakso behind a row. A value method returns the raw
 * number, fraction or text, and GetInfo turns it into the shown cell. Rows that are not a TJakso
 * give zero or an empty text, so the columns can be asked about other objects.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlJaksot.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "controls/LargeFonts.h"
#include "platform/DateTime.h"
#include "platform/Menus.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriVarit.h"

namespace {

QString JaksoTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// Formats a day number, with 0 standing for a date that is not set. In the usual TDateTime day
// count 45000 gives "15.03.2023", while 0 gives "-" instead of a date in 1899.
QString JaksoPvm(int32_t Pvm) {
  return Pvm == 0 ? QStringLiteral("-") : FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), Pvm);
}

}  // namespace

TJaksoTiedotCtrl::TJaksoTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
}

void TJaksoTiedotCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  // MainMenu() is used without a null check, so the menu has to exist by now; keep this after the
  // calls above.
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

void TJaksoTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  // Without a school only the inherited columns exist, and the column string, number base and sort
  // column are left as they were.
  if (!k) return;
  SetSarakeString(k->JaksoSarStr());
  SetSarakeBase(800);
  // The sort and name columns are cleared before new ones are made. The sort column is set again
  // below if the start column is really added; the name column stays null.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // LisaaSarake may return null, so each use of the result is guarded. A Max of 0 means no upper
  // width, as for the description column.
  auto lisaa = [this](TRyhSarake* S, int Nro, const QString& Caption, int Oletus, int Max) {
    TRyhSarake* s = LisaaSarake(S, Nro, Caption, Oletus);
    if (s && Max > 0) s->SetMaxWidth(ScaleByDpi(Max));
    return s;
  };
  // 80 as designed, though "1. jakso (oletus)" needs a few pixels more: the
  // cell's hint shows a cut name whole, and a double click at the header's
  // right edge sizes the column to its names.
  lisaa(new TJaksoCaptionSarake, 800, JaksoTeksti(32, "Jakso"), 80, 200);
  if (TRyhSarake* s = lisaa(new TJaksoAlkaaSarake, 801, JaksoTeksti(3536, "Alkavat"), 80, 80)) SetSortSarake(s);
  lisaa(new TJaksoLoppuuSarake, 802, JaksoTeksti(3535, "Päättyvät"), 80, 80);
  if (TRyhSarake* s = lisaa(new TJaksoPaiviaSarake, 803, JaksoTeksti(4018, "Päiviä"), 50, 50))
    s->SetInfoSarake(!ValintaCtrl());
  lisaa(new TJaksoViikkojaSarake, 804, JaksoTeksti(3613, "Viikkoja"), 50, 50);
  lisaa(new TJaksoKuvausSarake, 805, JaksoTeksti(104, "Kuvaus"), 150, 0);
  // Leaving here skips more than the two Hoplossa columns: the admin index column and the summary
  // row are not set up either.
  if (VainNimiSarakkeet()) return;
  LisaaSarake(new TPiilotaHoplossaValintaSarake, 895, JaksoTeksti(6849, "Piilota työjärjestys Hoplossa"), 100);
  if (TRyhSarake* s = LisaaSarake(new TEstettyHoplossaSarake, 896, JaksoTeksti(8597, "Estä Hoplossa"), 80))
    s->SetEditMode(editCheck);
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 899, true);
  SetShowSummat(true);
}

// Own colours are given in two cases. A selected disabled row turns dark red, and an unselected
// enabled row turns yellow if highlighting is on and the period is today's. A selected enabled row
// and an unselected disabled one keep the inherited colour, even when the period is today's.
TColor TJaksoTiedotCtrl::GetTaustaVari(TObject* Olio) {
  const TColor pohja = TResTiedotCtrl::GetTaustaVari(Olio);
  const bool estetty = DisabledLista()->IndexOf(Olio) >= 0;
  TColor c = pohja;
  bool asetettu = false;
  if (ValitutOliot()->IndexOf(Olio) < 0) {
    auto* j = dynamic_cast<TJakso*>(Olio);
    if (FKorostaTanaan && !estetty && j && j->IsTanaan()) {
      c = TColor(0x0000FFFF);
      asetettu = true;
    }
  } else if (estetty) {
    c = TColor(0x000000BB);
    asetettu = true;
  }
  // Only a colour chosen here is shaded for the highlighted row; the inherited colour is returned
  // just as the base class gave it.
  if (asetettu && Olio == KorostettuOlio()) c = SkaalaaVari(c, 93);
  return c;
}

TColor TJaksoTiedotCtrl::GetTekstiVari(TObject* Olio) {
  // White text belongs to the dark red background of GetTaustaVari, so the two conditions must
  // stay the same.
  if (ValitutOliot()->IndexOf(Olio) >= 0 && DisabledLista()->IndexOf(Olio) >= 0) return TColor(0x00FFFFFF);
  return TResTiedotCtrl::GetTekstiVari(Olio);
}

// ---- columns

QString TJaksoCaptionSarake::GetInfo(TObject* Olio) {
  QString s = TCaptionSarake::GetInfo(Olio);
  auto* j = dynamic_cast<TJakso*>(Olio);
  // The mark is added when the school's default period is this very object, compared by pointer.
  if (j && j->Koulu() && j->Koulu()->DefaultJakso() == j)
    s += QStringLiteral(" ") + LocText(3648, QStringLiteral("(oletus)"));
  return s;
}
QString TJaksoCaptionSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

int TJaksoAlkaaSarake::GetIntSisalto(TObject* Olio) {
  auto* j = dynamic_cast<TJakso*>(Olio);
  // The bare day number keeps date order, which the shown text would not: "01.09.2025" sorts
  // before "15.08.2025" as text.
  return j ? j->JaksoAlkaa() : 0;
}
QString TJaksoAlkaaSarake::GetInfo(TObject* Olio) {
  // Tells apart two cases that both have the value 0: a period without a date shows "-", another
  // kind of object shows nothing.
  return dynamic_cast<TJakso*>(Olio) ? JaksoPvm(GetIntSisalto(Olio)) : QString();
}

int TJaksoLoppuuSarake::GetIntSisalto(TObject* Olio) {
  auto* j = dynamic_cast<TJakso*>(Olio);
  return j ? j->JaksoLoppuu() : 0;
}
QString TJaksoLoppuuSarake::GetInfo(TObject* Olio) {
  return dynamic_cast<TJakso*>(Olio) ? JaksoPvm(GetIntSisalto(Olio)) : QString();
}

int TJaksoPaiviaSarake::GetIntSisalto(TObject* Olio) {
  auto* j = dynamic_cast<TJakso*>(Olio);
  return j ? static_cast<int>(j->Paivat().size()) : 0;
}
QString TJaksoPaiviaSarake::GetInfo(TObject* Olio) {
  const int n = GetIntSisalto(Olio);
  // No days shows as an empty cell, not as 0.
  return n == 0 ? QString() : QString::number(n);
}
void TJaksoPaiviaSarake::PaintSumma() { PaintNumSumma(); }

TMurtoLuku TJaksoViikkojaSarake::GetMurSisalto(TObject* Olio) {
  auto* j = dynamic_cast<TJakso*>(Olio);
  return j ? j->LaskennallinenPituus() : MurtoZero();
}
QString TJaksoViikkojaSarake::GetInfo(TObject* Olio) {
  const QString s = MurtoToStr(GetMurSisalto(Olio));
  // The zero test is made on the finished text, so a zero length leaves the cell empty like the
  // day count does.
  return s == QLatin1String("0") ? QString() : s;
}
void TJaksoViikkojaSarake::PaintSumma() { PaintMurtoSumma(); }

QString TJaksoKuvausSarake::GetStrSisalto(TObject* Olio) {
  auto* j = dynamic_cast<TJakso*>(Olio);
  return j ? j->Kuvaus() : QString();
}
QString TJaksoKuvausSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

/*
 * Builds the shared behaviour of the resource grids: setup, menu, a delete question that counts
 * how widely the selection is used, and the columns for description, realised hours and default
 * resources. A derived grid calls the setup and menu methods, which pass the real work to the base
 * grid. The default-resource columns share one class steered by a resource kind, and that kind
 * decides both the text shown and which of the school's lists supplies the choices. Columns reach
 * the school and the row being edited through their parent grid, so they return empty values when
 * it is not there.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

namespace {

TObject* PerusEditOlio(TCustomRyhCtrl* Grid) {
  TCustomSarakeEdit* e = Grid ? Grid->Edit() : nullptr;
  return e ? e->EditOlio() : nullptr;
}

TSafeTList* PerusKoulunResurssit(TVakriKoulu* K, int Tyyppi) {
  if (!K) return nullptr;
  switch (Tyyppi) {
    case vakrityyppi::Opettaja: return K->Opettajat();
    case vakrityyppi::Huone: return K->Huoneet();
    case vakrityyppi::MuuResurssi: return K->MuutResurssit();
    default: return nullptr;
  }
}

}  // namespace

// ---- the resource-grid base

TPerusResTiedotCtrl::TPerusResTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {}

// Counts pairs of chain and selected resource, not bare chains: two selected teachers in the same
// chain add 2. For teachers, each group with a selected responsible teacher adds one more. Returns
// 0 without a school or a selection.
int TPerusResTiedotCtrl::MerkittyjaKetjuja() const {
  TVakriKoulu* k = Koulu();
  TSafeTList* valitut = ValitutOliot();
  if (!k || valitut->Count() == 0) return 0;
  int n = 0;
  for (int i = 0; i < k->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(k->Palkit()->Items(i));
    // Bars after the first are skipped, because the list below already covers the whole chain and
    // would otherwise be counted once per bar.
    if (p->FirstPalkki() != p) continue;
    // The resources of the whole chain, each selected one counted.
    const std::unique_ptr<TSafeTList> resurssit = p->ResurssiList(static_cast<uint8_t>(PerusTyyppi()), nullptr);
    for (int j = 0; j < resurssit->Count(); ++j)
      if (valitut->IndexOf(resurssit->Items(j)) >= 0) ++n;
  }
  if (PerusTyyppi() == vakrityyppi::Opettaja)
    for (int i = 0; i < k->Ryhmat()->Count(); ++i) {
      auto* g = static_cast<TRyhma*>(k->Ryhmat()->Items(i));
      if (g->VastuuOpettaja() && valitut->IndexOf(g->VastuuOpettaja()) >= 0) ++n;
    }
  return n;
}

bool TPerusResTiedotCtrl::PoistaValitut(const QString&) {
  // The question always tells how widely the resources are in use.
  const int n = MerkittyjaKetjuja();
  // Unused resources get the base's general question; an empty text is what makes the base word it
  // itself.
  if (n <= 0) return TResTiedotCtrl::PoistaValitut(QString());
  QString s = LocText(3499, QStringLiteral("Valittuja resursseja on merkitty %d ryhmään.#13#10#13#10Haluatko poistaa "
                                           "valitut resurssit? (%d kpl)"));
  // The text holds its line breaks as the literal characters #13#10, which are turned into real
  // ones before showing.
  s.replace(QLatin1String("#13#10"), QLatin1String("\r\n"));
  // The two %d marks are filled one at a time, in order. With n = 5 and two selected rows the text
  // says 5 first and 2 last; replacing all marks at once would print 5 twice.
  s.replace(s.indexOf(QLatin1String("%d")), 2, QString::number(n));
  s.replace(s.indexOf(QLatin1String("%d")), 2, QString::number(ValitutOliot()->Count()));
  return TResTiedotCtrl::PoistaValitut(s);
}

// ---- description and realised hours

QString TResKuvausSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TResurssi*>(Olio);
  return r ? r->Kuvaus() : QString();
}
QString TResKuvausSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
QString TResKuvausSarake::GetEditTieto() { return GetStrSisalto(PerusEditOlio(FParent)); }

int TResurssinToteutunutTuntimaaraSarake::GetIntSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TResurssi*>(Olio);
  // The total, with the hours realised in other schools.
  if (!r || !r->Tuntimaara() || !r->Tuntimaara()->ToteutunutYhteensa()) return 0;
  return r->Tuntimaara()->ToteutunutYhteensa()->Yhteensa();
}

// ---- default resources

TDefaultResurssiSarake::TDefaultResurssiSarake(int OlioTyyppi) : FOlioTyyppi(OlioTyyppi) { SetMultiSelect(true); }
TDefaultOpettajaSarake::TDefaultOpettajaSarake() : TDefaultResurssiSarake(vakrityyppi::Opettaja) {}
TDefaultHuoneSarake::TDefaultHuoneSarake() : TDefaultResurssiSarake(vakrityyppi::Huone) {}
TDefaultMuutResurssitSarake::TDefaultMuutResurssitSarake() : TDefaultResurssiSarake(vakrityyppi::MuuResurssi) {}

// A course answers for the column's kind whatever it is. A teacher answers for rooms and other
// resources; for the teacher kind, and for objects of other classes, the text is empty.
QString TDefaultResurssiSarake::GetInfo(TObject* Olio) {
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->KurssinDefaultResurssitCaption(FOlioTyyppi);
  if (auto* o = dynamic_cast<TOpettaja*>(Olio)) {
    if (FOlioTyyppi == vakrityyppi::Huone) return o->Huone() ? o->Huone()->LyhCaption() : QString();
    if (FOlioTyyppi == vakrityyppi::MuuResurssi) return o->MuutResurssitCaption();
  }
  return QString();
}
QString TDefaultResurssiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }
QString TDefaultResurssiSarake::GetEditTieto() { return GetInfo(PerusEditOlio(FParent)); }

TSafeStringList* TDefaultResurssiSarake::GetVaihtoehdot() {
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  return ResurssiLista(k, PerusKoulunResurssit(k, FOlioTyyppi), false);
}

// Differs from GetVaihtoehdot in the last argument alone; both take the list by the column's kind.
TSafeStringList* TDefaultResurssiSarake::GetPickerVaihtoehdot() {
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  return ResurssiLista(k, PerusKoulunResurssit(k, FOlioTyyppi), true);
}

TColor TDefaultResurssiSarake::TekstiVari(TObject* Olio) {
  // A course without default rooms or other resources of its own.
  if (FOlioTyyppi == vakrityyppi::Huone || FOlioTyyppi == vakrityyppi::MuuResurssi)
    if (auto* k = dynamic_cast<TKurssi*>(Olio); k && k->KurssinDefaultResurssitCount(FOlioTyyppi) == 0)
      return VakriVarit().clRyhEiKohdeText;
  return TInfoSarake::TekstiVari(Olio);
}

// The registry register is set when both the session and its registers exist; otherwise the grid
// works without one.
void TPerusResTiedotCtrl::AlustaResGrid(const QString& Rekisteri) {
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  if (SelkarTalk() && ClientKannat()) SetSelkarKanta(ClientKannat()->FindRekByName(Rekisteri));
}

// Items are appended as they are created, so the order of these calls is the order in the menu.
void TPerusResTiedotCtrl::LuoResMenut() {
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut();
  LuoNaytaMenut();
  LuoLaskutunnisteMenu();
  LuoMuutaKorttiNroMenu();
  LuoMuutaVariMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

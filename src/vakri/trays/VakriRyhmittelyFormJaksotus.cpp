// The grouping window's period allocation view: the window's period, the
// duration modes, the cell edit with its checks and the four allocation
// commands.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriKiertoTuntiPositio.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"

namespace {

// Changes the period the grouping window works with and moves a chain's hours between its
// unallocated bar and the periods. AsetaJakso passes a new period on to the selector, the grids,
// the grouping engine and the editor. Hours move in two ways: a number typed in a cell comes to
// JaksotusSoluMuutettu, and a menu command goes from TeeJaksotus through ValitseJaksotusKomento
// and JaksotaKetju to one of four methods. Both ways use JaksotaPalkki, which sends the request
// and then imports the server's changes. As the import may replace or free objects, the loops and
// the cell edit keep object indexes and look the objects up again.
QString RyhJaksotusRivit(QString S) { return S.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")); }

}  // namespace

// Periods with a calculated length of zero are left out unless exam weeks are shown. Without a
// period system the list is empty, not null. The commands that go through several periods use this
// list, so a hidden period is outside them too.
std::unique_ptr<TSafeTList> TRyhForm::NaytettavatJaksot() const {
  auto l = std::make_unique<TSafeTList>();
  if (!FJaksoJarj) return l;
  TSafeTList* j = FJaksoJarj->Jaksot();
  for (int i = 0; j && i < j->Count(); ++i) {
    auto* jakso = static_cast<TJakso*>(j->Items(i));
    if (NaytaKoeviikot() || MurtoIsNonZero(jakso->LaskennallinenPituus())) l->Add(jakso);
  }
  return l;
}

void TRyhForm::AsetaJakso(TJakso* UusiJakso, TJaksoJarj* UusiJJarj, bool Pakota) {
  // Without Pakota a call that changes nothing ends here, and a null UusiJJarj means the present
  // system. The column count is compared as well: when the period grid no longer has as many
  // periods as the system, the same choice still goes through and the view is refreshed.
  if (!Pakota) {
    if (!UusiJJarj) UusiJJarj = FJaksoJarj;
    if (UusiJakso == FJakso && UusiJJarj == FJaksoJarj && FJaksoJarj &&
        (!FJaksCtrl || !FJaksCtrl->JaksotusKaynnissa() || FJaksCtrl->JaksotCount() == FJaksoJarj->JaksotCount()))
      return;
  }
  TCursorScope kursori;
  if (FRyhCtrl) FRyhCtrl->HandleBeforeChange(this);
  // A period brings its own system with it, so a period and a system that do not belong together
  // cannot be stored. The caller's system counts only when the period is null; with Pakota and
  // both null the window is left without a system.
  if (UusiJakso) UusiJJarj = UusiJakso->JaksoJarj();
  FJakso = UusiJakso;
  FJaksoJarj = UusiJJarj;
  if (FJaksoVal) {
    FJaksoVal->SetJJarj(FJaksoJarj);
    FJaksoVal->SetJakso(FJakso);
  }
  if (FRyhCtrl) AsetaRuudukoidenJakso(FJakso);
  // The engine is touched only when its pair differs from the window's. The system is set first,
  // as the period belongs to it.
  if (FRyhKone && (FRyhKone->JJarj() != FJaksoJarj || FRyhKone->Jakso() != FJakso)) {
    FRyhKone->SetJJarj(FJaksoJarj);
    FRyhKone->SetJakso(FJakso);
  }
  if (TEditori* e = Editori(); e && FRyhKone)
    EditoriJaksoVaihtui(FKoulu, nullptr, FRyhKone, FJakso, nullptr);
  // Only the tab in view is refreshed here: the name list on tab 1, otherwise the grouping and the
  // info panels.
  if (RyhmittelyTab->TabIndex() == 1) {
    TaytaNimiLista(nullptr);
  } else {
    PaivitaRyhmittely();
    PaivitaInfot();
  }
}

void TRyhForm::JaksoValintaMuuttui() {
  if (FJaksoVal) AsetaJakso(FJaksoVal->Jakso(), FJaksoVal->JJarj(), false);
}

void TRyhForm::JaksoSarakeValittu(TJakso* UusiJakso) { AsetaJakso(UusiJakso, nullptr, false); }

void TRyhForm::JaksotusHaederPopPopup() {
  // The item is hidden when no period covers the present moment, and disabled when that period is
  // already the chosen one.
  TJakso* tanaan = FJaksoJarj ? FJaksoJarj->FindJakso(Now()) : nullptr;
  mnuSiirryTanaan->SetVisible(tanaan != nullptr);
  mnuSiirryTanaan->SetEnabled(tanaan && tanaan != FJakso);
  mnuNaytaKoeviikot->SetChecked(NaytaKoeviikot());
  mnuNaytaKoeviikot->SetVisible(FJaksoJarj && FJaksoJarj->IsKoeViikkoja());
  mnuIdenttisetSarakeLeveydet->SetChecked(FJaksCtrl && FJaksCtrl->IdenticalColWidths());
}

void TRyhForm::mnuSovitaJaksotusIkkunaanClick() {
  if (!FJaksCtrl) return;
  FJaksCtrl->OptimoiSarakeLeveys();
  FJaksCtrl->PaintRivit(false);
}

void TRyhForm::mnuSiirryTanaanClick() {
  if (!FJaksoJarj) return;
  TJakso* tanaan = FJaksoJarj->FindJakso(Now());
  if (tanaan && tanaan != FJakso) AsetaJakso(tanaan, nullptr, false);
}

void TRyhForm::mnuNaytaKoeviikotClick() {
  SetNaytaKoeviikot(!NaytaKoeviikot());
  mnuNaytaKoeviikot->SetChecked(NaytaKoeviikot());
  // The list is taken after the switch has turned, so it tells what is still shown. If the current
  // period was just hidden, the first shown one replaces it, or null when none is left; otherwise
  // the window would go on working with a period that is not in view.
  std::unique_ptr<TSafeTList> nakyvat = NaytettavatJaksot();
  if (FJakso && nakyvat->IndexOf(FJakso) < 0) {
    FJakso = nakyvat->Count() > 0 ? static_cast<TJakso*>(nakyvat->Items(0)) : nullptr;
    if (FJaksoVal) FJaksoVal->SetJakso(FJakso);
  }
  HandleBeforeChange(nullptr);
  HandleAfterChange(nullptr);
}

void TRyhForm::JaksotusAsetuksetMenuClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  // Tags 10 to 12 turn a switch over, while 13 to 15 pick a duration unit and leave it on when
  // picked again. The state is kept in the settings menu's items, from which TallennaAsetukset
  // builds the string at the end.
  switch (item->Tag()) {
    case 10: IdenttisetSarakeLeveydet->SetChecked(!IdenttisetSarakeLeveydet->Checked()); break;
    case 11: OldVakriJaksotusMode->SetChecked(!OldVakriJaksotusMode->Checked()); break;
    case 12: HuomioiVainKohde->SetChecked(!HuomioiVainKohde->Checked()); break;
    case 13: KestoVvt->SetChecked(true); break;
    case 14: KestoTuokio->SetChecked(true); break;
    case 15: KestoTunnit->SetChecked(true); break;
    default: return;
  }
  if (FJaksCtrl) {
    FJaksCtrl->SetIdenticalColWidths(IdenttisetSarakeLeveydet->Checked());
    // Column 0 is handed over for the fitting, hence the test that the grid has a column.
    if (IdenttisetSarakeLeveydet->Checked() && JaksotusPaneeli->Visible() && FJaksCtrl->SarakeCount() > 0)
      FJaksCtrl->OptimoiSarakeLeveydet(FJaksCtrl->Sarake(0));
  }
  // The mode is read after the switch, which may have changed the unit or OldVakriJaksotusMode.
  const TKestoMoodi moodi = ValittuKestoMode();
  if (FRyhCtrl) {
    FRyhCtrl->SetKestoMode(moodi);
    FRyhCtrl->SetHuomioiVainKohde(HuomioiVainKohde->Checked());
    FRyhCtrl->PaintRivit(true);
  }
  if (FRyhKone) FRyhKone->SetKestoMode(moodi);
  TallennaAsetukset(true);
}

// ---------------------------------------------------------------------------
// Allocation

bool TRyhForm::JaksotaPalkki(TPalkki* Palkki, TJakso* KohdeJakso, TMurtoLuku Vvt, bool EstaMiinus) {
  if (!Palkki || !FKoulu) return false;
  // The rotation schedule is checked only when a period is to get hours. A zero amount goes past
  // the check, so emptying a period is not held up by it.
  if (KohdeJakso && MurtoIsPositive(Vvt) && !TarkistaKiertoTuntiJaksotus(FKoulu, Palkki, KohdeJakso)) return false;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  const bool ok = talk->Jaksota(FKoulu->KouluId(), OlioIdx(Palkki), OlioIdx(KohdeJakso), Vvt, EstaMiinus);
  // A refused amount is told; it would otherwise just vanish.
  if (!ok) NaytaPalvelimenKielto();
  // Changes are imported after a refusal too. From here on the pointers a caller holds may be out
  // of date, the one given as Palkki included.
  VakriUpdateNow();
  return ok;
}

void TRyhForm::SijoitaPositioon(TRyhma* Ryhma, TJakso* KohdeJakso) {
  if (!Ryhma || !KohdeJakso) return;
  const bool koeviikko = MurtoIsZero(KohdeJakso->LaskennallinenPituus());
  // The question comes only if placing is switched off, the ask flag is still set, the period has
  // a length and the group has a rotation position.
  if (!SijoitaJaksotettaessa->Checked() && KysyKiertoTuntiPositio() && !koeviikko && Ryhma->KiertoTuntiPositio()) {
    const QString teksti =
        Format(LocText(30717, QStringLiteral("Ryhmälle (%s) on määritelty kietotuntikaavion positio.")),
               {Ryhma->Caption()}) +
        QStringLiteral("\r\n\r\n") +
        LocText(30718, QStringLiteral("Haluatko sijoittaa ryhmät automaattisesti työjärjestyksen "
                                      "kiertotuntikaavion positioihin jaksotettaessa? (suositus)")) +
        QStringLiteral("\r\n\r\n") +
        LocText(30719, QStringLiteral("Voit vaihtaa asetusta ylämenusta: Asetukset / Sijoita kiertotuntikaavion "
                                      "positioon jaksotettaessa")) +
        QStringLiteral(" (F2)");
    // The flag is cleared before the dialog opens, so whatever the answer is, the question does
    // not come again for the next group.
    KysyKiertoTuntiPositio() = false;
    // Answer 0 accepts and goes through the setting's own menu handler. The setting is read again
    // below, so when it has been turned on here it already applies to this group.
    if (OptionRequest(teksti, LocText(9271, QStringLiteral("Varmistus")), nullptr, 0, 1, false, 32514, this) == 0)
      MenuAsetuksetClick(SijoitaJaksotettaessa);
  }
  if (SijoitaJaksotettaessa->Checked()) SijoitaKiertoTuntiPositioon(FKoulu, Ryhma, KohdeJakso);
}

bool TRyhForm::VahvistaSijoitustenPoisto(TMurtoLuku SijoitettuMaara) {
  // In a multi edit the answer is no without a dialog, so one typed number does not remove
  // placements from several rows.
  if (FRyhCtrl && FRyhCtrl->MultiEdit()) return false;
  const QString teksti = Format(
      RyhJaksotusRivit(LocText(3214, QStringLiteral("Ryhmää on sijoitettu %s tuntia työjärjestykseen. Sijoitettuja tunteja ei "
                                         "voida poistaa jaksotuksesta.#13#10Jos haluat muuttaa tuntimäärää, poista "
                                         "ensin ryhmän tunnit sijoittelusta."))),
      {MurtoToStr(SijoitettuMaara)});
  TStringList laatikot;
  laatikot.Add(LocText(7657, QStringLiteral("Poista ryhmän koko tuntimäärä tältä jaksolta (myös sijoitukset poistetaan)")));
  const int vastaus = OptionRequest(teksti, LocText(3213, QStringLiteral("Virhe jaksotuksessa")), &laatikot, 0, 0,
                                    false, 32515, this);
  // A negative answer is a cancel; otherwise the ticked boxes come as bits. The sign has to be
  // tested, because -1 & 1 is 1 and a cancel would look like a tick. Accepting without the tick
  // gives 0 and removes nothing.
  return vastaus > 0 && (vastaus & 1) != 0;
}

bool TRyhForm::JaksotusSoluMuutettu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                    const QString&) {
  auto* ketju = dynamic_cast<TPalkkiKetju*>(EditOlio);
  auto* sarake = dynamic_cast<TJaksotusSarake*>(Sarake);
  if (!ketju || !sarake || !FKoulu) return false;
  TJakso* jakso = sarake->Jakso();
  // 1.-2. The bars of the period and the requested amount.
  std::unique_ptr<TSafeTList> jaksonPalkit = ketju->JaksoPalkit(jakso, false);
  TMurtoLuku maara = StrToMurto(Data);
  bool nolla = MurtoIsZero(maara);
  const TKestoMoodi moodi = ValittuKestoMode();
  // Hours of placed bars whose dates do not cover their period.
  if (FKoulu->LaskeExactTyomaaraPaivat() && moodi.Contains(Tuntimaarat))
    for (int i = 0; i < jaksonPalkit->Count(); ++i) {
      auto* p = static_cast<TPalkki*>(jaksonPalkit->Items(i));
      if (!p->IsSijoitus() || !p->Jakso()) continue;
      const TMurtoLuku erotus =
          MurtoSub(p->Jakso()->LaskennallinenPituus(), MakeMurto(static_cast<int64_t>(p->Paivat.size()), 1, true));
      // A bar with as many days as the period's calculated length has a difference of 0. It needs
      // no correction, and the test also keeps zero from becoming the divisor.
      if (MurtoIsNonZero(erotus)) maara = MurtoAdd(maara, MurtoDiv(p->Vvt(), erotus));
    }
  // 3.-4.
  TMurtoLuku vvt = ConvertKestoToVvt(maara, ketju->OrigPalkki(), jakso, FJaksoJarj, moodi);
  const TMurtoLuku sijoitettu = ketju->SijoitettuKesto(jakso);
  // Placed hours are not moved by an allocation, so only the part above them is requested. In
  // converted amounts, with 2 placed: typing 5 requests 3; typing 1 gives -1, which becomes 0 and
  // sets nolla, leading to the question about removing placements; typing 2 gives 0 without nolla
  // and asks nothing.
  TMurtoLuku uusi = vvt;
  if (MurtoIsPositive(vvt)) uusi = MurtoSub(vvt, sijoitettu);
  if (MurtoIsNegative(uusi)) {
    uusi = MurtoZero();
    nolla = true;
  }
  // 5.
  TPalkki* jaksottamaton = ketju->JaksoPalkki(nullptr, false);
  // Hours are taken from the unallocated bar when the chain has one, otherwise the request is made
  // on its original bar.
  TPalkki* kohde = jaksottamaton ? jaksottamaton : ketju->OrigPalkki();
  TRyhma* ryhma = kohde ? kohde->Ryhma() : nullptr;
  // 6. A bar leaving its tray.
  if (FCheckTarjPalkinJaksotus && MurtoIsPositive(uusi) && jaksottamaton && jaksottamaton->Tarjotin() &&
      jaksonPalkit->Count() == 0 && !FKoulu->GetJaksonDefaultTarjotin(jakso, nullptr)) {
    const QString teksti =
        RyhJaksotusRivit(LocText(3230, QStringLiteral("Jaksolla ei ole kurssitarjotinta, joten palkki siirtyy pois "
                                           "tarjottimesta. Samalla myös#13#10palkin numero katoaa. Jos haluat "
                                           "säilyttää palkin kurssitarjottimessa,#13#10tee ensin tällekin jaksolle "
                                           "oma kurssitarjotin.#13#10"))) +
        QStringLiteral(" ") +
        LocText(6893, QStringLiteral("Jaksotetaanko tunteja tälle jaksolle, vaikka palkki siirtyy pois tarjottimesta?"));
    TStringList laatikot;
    laatikot.Add(LocText(3231, QStringLiteral("Älä huomauta tarjottimen puuttumisesta jatkossa")));
    const int vastaus = OptionRequest(teksti, LocText(3225, QStringLiteral("Varmista jaksotus")), &laatikot, 0, 1,
                                      false, 32514, this);
    // A cancel rejects the edit before anything has been sent. It is tested before the bit, as -1
    // also has bit 0 set. The tick is kept through the runtime string, so no settings request is
    // made for it.
    if (vastaus < 0) return false;
    if (vastaus & 1) {
      FCheckTarjPalkinJaksotus = false;
      TallennaAsetukset(false);
    }
  }
  // The objects are found again by index after every request: the change
  // import may have replaced them.
  const uint32_t jaksoIdx = OlioIdx(jakso);
  // The indexes are taken before the first request, while the pointers can still be read.
  const uint32_t ryhmaIdx = OlioIdx(ryhma);
  const uint32_t jaksottamatonIdx = OlioIdx(jaksottamaton);
  const QByteArray jaksonPalkitIdx = OlioListaIdxBuf(jaksonPalkit.get());
  auto etsiUudelleen = [&] {
    jakso = dynamic_cast<TJakso*>(FKoulu->FindOlio(jaksoIdx, vakrityyppi::Jakso));
    ryhma = ryhmaIdx ? dynamic_cast<TRyhma*>(FKoulu->FindOlio(ryhmaIdx, vakrityyppi::Ryhma)) : nullptr;
    jaksottamaton = jaksottamatonIdx ? FKoulu->FindPalkki(jaksottamatonIdx) : nullptr;
    jaksonPalkit = std::make_unique<TSafeTList>();
    // The buffer has four bytes for an index. Bars that are no longer found drop out, so the new
    // list may be shorter than the old one or empty.
    for (int i = 0; i + 4 <= jaksonPalkitIdx.size(); i += 4) {
      const uint32_t idx = RawToCardinal(jaksonPalkitIdx.mid(i, 4));
      if (TPalkki* p = FKoulu->FindPalkki(idx)) jaksonPalkit->Add(p);
    }
    // The original bar is not a fallback any more. Without an unallocated bar the first bar left
    // in the period is used, and if there is none kohde becomes null and step 8 is skipped.
    kohde = jaksottamaton ? jaksottamaton
                          : (jaksonPalkit->Count() > 0 ? static_cast<TPalkki*>(jaksonPalkit->Items(0)) : nullptr);
  };
  // 7. Removing placements.
  if (nolla && MurtoIsPositive(sijoitettu) && jaksonPalkit->Count() > 0 &&
      ((ryhma && ryhma->KiertoTuntiPositio() && MurtoIsZero(vvt)) || VahvistaSijoitustenPoisto(sijoitettu))) {
    // Two ways lead here: a zero for a group with a rotation position, which needs no question, or
    // the user's consent. uusi was cut to 0 because of the placed hours; once they are gone the
    // whole typed amount counts, so 1 typed over 2 placed now requests 1. After a refusal uusi is
    // still 0, and step 8 sends that.
    const bool ok = PoistaSijoitukset(FKoulu, jaksonPalkit.get(), EtsiJaksottamattomista, true);
    etsiUudelleen();
    if (ok) uusi = vvt;
  }
  // 8. The allocation.
  if (kohde) {
    const bool ok = JaksotaPalkki(kohde, jakso, uusi, false);
    etsiUudelleen();
    // The group and period are the ones found again after the request. With nolla set nothing is
    // placed.
    if (ok && ryhma && !nolla) SijoitaPositioon(ryhma, jakso);
  }
  // True tells that the edit was dealt with, not that the server agreed: a refusal in
  // JaksotaPalkki has been told to the user and ends here as well.
  return true;
}

void TRyhForm::JaksotaKetju(int Komento, TPalkkiKetju* Ketju, bool EstaMiinus, int Lkm) {
  if (!Ketju || !FKoulu) return;
  // The numbers are the ones ValitseJaksotusKomento accepts. Lkm and EstaMiinus matter to command
  // 3 only, and an unknown number does nothing.
  switch (Komento) {
    case 0: JaksotaValitulle(Ketju); break;
    case 1: JaksotaTasaisesti(Ketju); break;
    case 2: TyhjennaJaksotus(Ketju); break;
    case 3: JaksotaEteenpain(Ketju, Lkm, EstaMiinus); break;
    default: break;
  }
}

void TRyhForm::JaksotaJaSijoita(TPalkki* Palkki, TJakso* KohdeJakso, TMurtoLuku Vvt, bool EstaMiinus) {
  // Palkki must not be null: its group is read before JaksotaPalkki gets to test the pointer.
  // Placing follows only an accepted allocation.
  TRyhma* ryhma = Palkki->Ryhma();
  if (JaksotaPalkki(Palkki, KohdeJakso, Vvt, EstaMiinus)) SijoitaPositioon(ryhma, KohdeJakso);
}

void TRyhForm::JaksotaValitulle(TPalkkiKetju* Ketju) {
  TPalkki* jaksottamaton = Ketju->JaksoPalkki(nullptr, false);
  if (!jaksottamaton || !FJakso) return;
  TMurtoLuku maara = MurtoMul(jaksottamaton->Vvt(), FJakso->JaksotusVaikutus(FJaksoJarj));
  if (!MurtoIsPositive(maara)) return;
  // The request sets the period's amount instead of adding to it, so hours already there are added
  // first. With 2 unallocated, an effect of 3 and 1 in the period, 2 * 3 + 1 = 7 is sent; without
  // the addition the old hour would be lost.
  if (TPalkki* p = Ketju->JaksoPalkki(FJakso, true); p && MurtoIsPositive(p->Vvt())) maara = MurtoAdd(maara, p->Vvt());
  JaksotaJaSijoita(jaksottamaton, FJakso, maara, false);
}

namespace {

// A chain's period bars by index. Every request below imports the server's
// changes, and a bar whose hours go to 0 is freed while the chain's own
// list still points at it: the bars are found again in the school each time.
class TKetjunPalkit {
 public:
  // Has to be made before the first request, while the chain's own list can still be read. A chain
  // of another school leaves the index list empty, so both searches find nothing. Bars created
  // later are not in the list.
  TKetjunPalkit(TVakriKoulu* Koulu, const TPalkkiKetju* Ketju) : FKoulu(Koulu) {
    if (Ketju->IsToisenKoulunKetju()) return;
    TSafeTList* l = Ketju->JaksoPalkkiPalat();
    for (int i = 0; i < l->Count(); ++i) FIdx.push_back(OlioIdx(VakriOlioAs<TPalkki>(l, i)));
  }
  // The chain's bars of Jakso that are still there.
  std::vector<TPalkki*> Jakson(const TJakso* Jakso) const {
    // Periods are compared as pointers, so the one given must be freshly looked up too. Null picks
    // the unallocated bars. The pointers returned should not be kept over the next request.
    std::vector<TPalkki*> v;
    for (uint32_t idx : FIdx)
      if (TPalkki* p = FKoulu->FindPalkki(idx); p && p->Jakso() == Jakso) v.push_back(p);
    return v;
  }
  TPalkki* Jaksoton() const {
    const std::vector<TPalkki*> v = Jakson(nullptr);
    return v.empty() ? nullptr : v.front();
  }

 private:
  TVakriKoulu* FKoulu;
  std::vector<uint32_t> FIdx;
};

// The shown periods by index, for the same reason.
std::vector<uint32_t> JaksojenIdx(const TSafeTList* Jaksot) {
  std::vector<uint32_t> v;
  for (int i = 0; i < Jaksot->Count(); ++i) v.push_back(OlioIdx(static_cast<TJakso*>(Jaksot->Items(i))));
  return v;
}

TJakso* EtsiJakso(TVakriKoulu* Koulu, uint32_t Idx) {
  // The cast gives null both for a missing object and for one of another type, so callers have a
  // single case to test.
  return dynamic_cast<TJakso*>(Koulu->FindOlio(Idx, vakrityyppi::Jakso));
}

}  // namespace

void TRyhForm::TyhjennaJaksotus(TPalkkiKetju* Ketju) {
  const TKetjunPalkit ketjunPalkit(FKoulu, Ketju);
  // The list from NaytettavatJaksot is a temporary and is not kept for the loop, which runs on the
  // copied indexes. Periods not shown are not emptied.
  for (uint32_t jaksoIdx : JaksojenIdx(NaytettavatJaksot().get())) {
    // Each request may free the next bar: found again by index every time.
    std::vector<uint32_t> palkit;
    if (TJakso* j = EtsiJakso(FKoulu, jaksoIdx))
      for (TPalkki* p : ketjunPalkit.Jakson(j)) palkit.push_back(OlioIdx(p));
    for (uint32_t palkkiIdx : palkit) {
      TJakso* j = EtsiJakso(FKoulu, jaksoIdx);
      TPalkki* p = FKoulu->FindPalkki(palkkiIdx);
      // The bar may have changed since it was listed. One that is gone or has moved to another
      // period is passed over, so hours are not cleared from the wrong place, and a bar whose tray
      // is in another period is left alone.
      if (!j || !p || p->Jakso() != j || p->TarjotinToisessaJaksossa()) continue;
      if (!p->IsSijoitus()) {
        JaksotaPalkki(p, j, MurtoZero(), false);
      } else if (p->KiertoTuntiPositio()) {
        // An unplaced bar is emptied with a zero allocation, but a placed one needs its placement
        // removed. That is done only for bars with a rotation position; other placed bars keep
        // their hours, so the chain may still have allocated hours afterwards.
        if (TVakriKoulutManagerClient* talk = VakriTalk()) {
          if (!talk->PoistaSijoituksia(FKoulu->KouluId(), OlioIdxBuf(p), EtsiJaksottamattomista))
            NaytaPalvelimenKielto();
          VakriUpdateNow();
        }
      }
    }
  }
}

void TRyhForm::JaksotaTasaisesti(TPalkkiKetju* Ketju) {
  const TKetjunPalkit ketjunPalkit(FKoulu, Ketju);
  // The indexes are collected before the emptying and the unallocated bar is looked up after it,
  // so that its amount is the one left by the emptying.
  TyhjennaJaksotus(Ketju);
  TPalkki* jaksottamaton = ketjunPalkit.Jaksoton();
  if (!jaksottamaton) return;
  const uint32_t jaksottamatonIdx = OlioIdx(jaksottamaton);
  // Read once, since the bar's own amount may change as the requests go on. Each period is offered
  // the full amount, not a share: with 2 and four shown periods, each request asks for 2.
  const TMurtoLuku vvt = jaksottamaton->Vvt();
  for (uint32_t jaksoIdx : JaksojenIdx(NaytettavatJaksot().get())) {
    jaksottamaton = FKoulu->FindPalkki(jaksottamatonIdx);
    if (!jaksottamaton) return;
    if (TJakso* j = EtsiJakso(FKoulu, jaksoIdx)) JaksotaJaSijoita(jaksottamaton, j, vvt, false);
  }
}

void TRyhForm::JaksotaEteenpain(TPalkkiKetju* Ketju, int Lkm, bool EstaMiinus) {
  const TKetjunPalkit ketjunPalkit(FKoulu, Ketju);
  TPalkki* jaksoPalkki = FJakso ? Ketju->JaksoPalkki(FJakso, false) : nullptr;
  // The current period's amount is the model for the coming ones and is read before the requests.
  // With no bar in the period, or an amount that is not positive, nothing is done.
  const TMurtoLuku maara = Ketju->Kesto(FJakso, TLaskentaTila::Kaikki, true, false);
  if (!jaksoPalkki || !MurtoIsPositive(maara)) return;
  const uint32_t jaksoPalkkiIdx = OlioIdx(jaksoPalkki);
  const TJakso* alku = FJakso;
  int laskettu = 0;
  bool ohi = false;
  for (uint32_t jaksoIdx : JaksojenIdx(NaytettavatJaksot().get())) {
    if (laskettu >= Lkm) break;
    TJakso* j = EtsiJakso(FKoulu, jaksoIdx);
    if (!j) continue;
    // The start is compared as a pointer only until it is met, and this loop sends no request
    // before that. If the current period is not among the shown ones, nothing is allocated.
    if (!ohi) {
      ohi = j == alku;
      continue;
    }
    // A period is counted whether or not it gets hours. With Lkm 3 and the second of the next
    // three already holding bars of the chain, only the first and third are allocated; the run
    // does not reach for a fourth.
    ++laskettu;
    jaksoPalkki = FKoulu->FindPalkki(jaksoPalkkiIdx);
    if (!jaksoPalkki) return;
    if (ketjunPalkit.Jakson(j).empty()) JaksotaJaSijoita(jaksoPalkki, j, maara, EstaMiinus);
  }
}

void TRyhForm::TeeJaksotus(TObject* Sender) {
  auto* item = dynamic_cast<TComponent*>(Sender);
  // A sender that is not a component gives -1, which the command switch turns away.
  const int komento = item ? static_cast<int>(item->Tag()) : -1;
  ValitseJaksotusKomento(komento);
}

void TRyhForm::ValitseJaksotusKomento(int Komento) {
  if (!FJaksoJarj || !FRyhCtrl) return;
  // Commands 0 and 3 start from the current period. Commands 1 and 2 go through the shown periods
  // and do not need one.
  if ((Komento == 0 || Komento == 3) && !FJakso) return;
  const QString otsikko = LocText(3228, QStringLiteral("Jaksottamattomien jaksotus?"));
  bool estaMiinus = false;
  int lkm = 0;
  switch (Komento) {
    case 0:
      // Tested before the question, because JaksotaValitulle would get an amount of 0 from such a
      // period and end without a word.
      if (MurtoIsZero(FJakso->JaksotusVaikutus(FJaksoJarj))) {
        ShowOptionMessage(LocText(30686, QStringLiteral("Et voi jaksottaa koko jaksottamatonta kestoa koeviikolle tai "
                                                        "tarjotinjaksolle.")),
                          LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, 32515, this);
        return;
      }
      // Here and in the next two cases only 0 is consent; with another answer nothing is sent.
      if (OptionRequest(Format(LocText(3229, QStringLiteral("Haluatko jaksottaa jaksottamattomat jaksolle (%s)?")),
                               {FJakso->Caption()}),
                        otsikko, nullptr, 0, 1, false, 32514, this) != 0)
        return;
      break;
    case 1:
      if (OptionRequest(LocText(3220, QStringLiteral("Haluatko jaksottaa jaksottamattomat tasaisesti kaikille jaksoille?")),
                        otsikko, nullptr, 0, 1, false, 32514, this) != 0)
        return;
      break;
    case 2:
      if (OptionRequest(LocText(3219, QStringLiteral("Haluatko tyhjätä jaksotuksen, eli siirtää kaikki tunnit "
                                                     "jaksottamattomiin?")),
                        LocText(3218, QStringLiteral("Jaksotuksen tyhjäys?")), nullptr, 0, 1, false, 32514, this) != 0)
        return;
      break;
    case 3: {
      QString teksti;
      // Asks until the text is a whole number above 0 or the user cancels, so "abc" and "0" bring
      // the dialog back. The text and the tick are declared outside the repeated part and are
      // passed to the dialog again.
      for (;;) {
        if (!AskTextWithCheck(otsikko,
                              Format(LocText(8345, QStringLiteral("Monelleko jaksolle haluat jaksottaa jaksosta (%s) "
                                                                  "eteenpäin?")),
                                     {FJakso->Caption()}),
                              LocText(6499, QStringLiteral("Estä ryhmien jaksotus miinukselle")), teksti, estaMiinus,
                              this))
          return;
        bool ok = false;
        lkm = teksti.trimmed().toInt(&ok);
        if (ok && lkm > 0) break;
      }
      break;
    }
    default: return;
  }
  TVakriHiljaa hiljaa;
  TCursorScope kursori;
  // The selection by object index: every request may replace the chains.
  std::vector<uint32_t> valitut;
  TSafeTList* v = FRyhCtrl->ValitutOliot();
  for (int i = 0; i < v->Count(); ++i) valitut.push_back(FRyhCtrl->MuistaIdx(static_cast<TObject*>(v->Items(i))));
  try {
    // A row is looked up just before its turn. One that has vanished in the meantime or is not a
    // chain is skipped.
    for (uint32_t idx : valitut)
      if (auto* k = dynamic_cast<TPalkkiKetju*>(FRyhCtrl->EtsiIdx(idx))) JaksotaKetju(Komento, k, estaMiinus, lkm);
  } catch (const Exception&) {
    // An exception ends the whole run, not just the chain at hand. Changes already made to earlier
    // chains are not taken back here.
    ShowOptionMessage(LocText(30702, QStringLiteral("Toimintoa ei voitu suorittaa loppuun.")),
                      LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, 32515, this);
  }
}

TJakso* TRyhForm::FindJaksoOlio(TVakriKoulu* EtsiKoulu) const {
  if (!FJakso || !EtsiKoulu) return nullptr;
  // Another school has period objects of its own, so the match is made by date, with the first day
  // in the period's list as the key. A period without days searches with 0.
  const int32_t pvm = FJakso->Paivat().empty() ? 0 : FJakso->Paivat().front();
  TSafeTList* jj = EtsiKoulu->JaksoJarjestelmat();
  // For a week-based system the other school's week-based systems are tried first, in list order.
  // Its default system is the fallback, also when none of those covers the day.
  if (FJaksoJarj && FJaksoJarj->IsViikkoJJarj())
    for (int i = 0; jj && i < jj->Count(); ++i) {
      auto* j = static_cast<TJaksoJarj*>(jj->Items(i));
      if (!j->IsViikkoJJarj()) continue;
      if (TJakso* loytyi = j->FindJakso(pvm)) return loytyi;
    }
  TJaksoJarj* oletus = EtsiKoulu->DefaultJaksoJarj();
  return oletus ? oletus->FindJakso(pvm) : nullptr;
}

uint32_t TRyhForm::FindJakso(TVakriKoulu* Koulu) const {
  // Without a current period the result is 0, the index that JaksotusSoluMuutettu also treats as
  // no object.
  if (!FJakso) return 0;
  return OlioIdx(FindJaksoOlio(Koulu));
}

// The teacher register's controller: the teachers' hour and task counts
// (printed by their counters) and the workload update from study records.
#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"

// The base builds its own items first and may find no window, so the form is tested after it. The
// four counting items exist only with SrvFeatureBit3 set and a print menu present. Otherwise their
// pointers are not set here, and EnabloiOikeudet has to cope with that.
void TOptRekRuutu::CreateSpecialControls() {
  TSotuRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  if (ServerFacts().SrvFeatureBit3 && FForm->TulostusMenu) {
    TMenuItem* m = FForm->TulostusMenu;
    // One handler serves all four items. TuntiLaskentaClick tells them apart by comparing the
    // sender with the stored pointers, so a new item needs its own field and its own branch there.
    auto laske = [this](TObject* S) { TuntiLaskentaClick(S); };
    UusiErotin(m);
    FOptTuntiLaskentaMenu = UusiItem(m, 5250, QStringLiteral("Laske opettajien tunnit"), laske);
    FYksikkoTuntiLaskentaMenu = UusiItem(m, 5249, QStringLiteral("Laske tunnit yksiköittäin"), laske);
    FOptOppLaskentaMenu = UusiItem(m, 5158, QStringLiteral("Opettajien oppilaat ja tehtävät"), laske);
    FOptOppTuntiLaskentaMenu = UusiItem(m, 6806, QStringLiteral("Opettajien oppilaat ja tehtävät yhteensä"), laske);
  }
  // This item depends only on the menu being there, not on the feature bit, and EnabloiOikeudet
  // below does not switch it.
  if (FForm->Lisatoiminnot) {
    UusiErotin(FForm->Lisatoiminnot);
    FHaeOppTuntiTiedot = UusiItem(FForm->Lisatoiminnot, 5180, QStringLiteral("Hae tunnit suorituksista"),
                                  [this](TObject* S) { HaeOppTuntiTiedotClick(S); });
  }
  LuoVakriSiirtoMenu();
}

void TOptRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TSotuRekRuutu::EnabloiOikeudet(Sender);
  // The four items are created together, so the first pointer stands for the whole group.
  if (!ServerFacts().SrvFeatureBit3 || !FOptTuntiLaskentaMenu) return;
  // Right 5 and a shown card are both needed. Only index 0 is refused here: a new card, -1, passes
  // as well as a saved one.
  const bool sallittu = FIndex != 0 && Oikeus(5);
  for (TMenuItem* m : {FOptTuntiLaskentaMenu, FYksikkoTuntiLaskentaMenu, FOptOppLaskentaMenu, FOptOppTuntiLaskentaMenu})
    if (m) m->SetEnabled(sallittu);
}

void TOptRekRuutu::TuntiLaskentaClick(TObject* Sender) {
  // The counters print by themselves; any other sender counts students.
  TRekAliIkkuna p;
  // The sender only picks the class name of the sub-window; the parameters after it are the same
  // for every counter.
  if (Sender && Sender == FOptTuntiLaskentaMenu)
    p.Luokka = QStringLiteral("TOptTuntiLaskija");
  else if (Sender && Sender == FYksikkoTuntiLaskentaMenu)
    p.Luokka = QStringLiteral("TYksikkoTuntiLaskija");
  else if (Sender && Sender == FOptOppTuntiLaskentaMenu)
    p.Luokka = QStringLiteral("TOptOppYhtLaskija");
  else
    p.Luokka = QStringLiteral("TOptOppLaskija");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  // The counter works on the cards selected in the window, not on the shown card alone, and gets
  // an empty list when there is no window.
  p.Data = FForm ? FForm->ValitutString() : QByteArray();
  AvaaAliIkkuna(p);
}

void TOptRekRuutu::HaeOppTuntiTiedotClick(TObject*) {
  QString alku, loppu;
  const bool alkuOk = AskText(LocText(5963, QStringLiteral("Anna alkupäivä")), alku);
  const bool loppuOk = AskText(LocText(5962, QStringLiteral("Anna loppupäivä")), loppu);
  // A cancelled prompt or an empty date ends the command silently, before the server is asked.
  if (!alkuOk || !loppuOk || alku.isEmpty() || loppu.isEmpty()) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FForm) return;
  const QByteArray vastaus = talk->LaskeOppSuoritusTyoMaarat(FForm->ValitutString(), alku, loppu, 0, 0, 0, QByteArray());
  // Only the exact reply "ok" counts as success, so an empty reply also ends in the warning and
  // leaves the card as it is shown.
  if (vastaus != "ok") {
    OptionRequest(LocText(5177, QStringLiteral("Työmäärätietoja päivitettäessä tapahtui virhe.\r\nTietoja ei "
                                               "päivitetty.")),
                  LocText(5176, QStringLiteral("Virhe päivitettäessä.")), nullptr, 0, rqOk, false, IDI_WARNING,
                  FForm);
    return;
  }
  OptionRequest(LocText(5179, QStringLiteral("Opettajien työmäärätiedot päivitetty")),
                LocText(5178, QStringLiteral("Tiedot päivitetty")), nullptr, 0, rqOk, false, IDI_INFORMATION, FForm);
  // The shown card is selected again once the server has updated the workloads. Index 0 or -1 has
  // no saved card to select.
  if (FIndex > 0) FForm->ValitseKortti(FIndex);
}

#include "vakri/exchange/VakriCliPrint.h"

#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTyypit.h"

TVakriLaskutunniteetSelkarseenTuloste::TVakriLaskutunniteetSelkarseenTuloste() {
  SetCaption(LocText(10211, QStringLiteral("Laskentatunnisteiden tuntijako")));
  SetTulosteTyyppi(ttVakriTunnisteSelkarseen);
  SetDefaultOrientation(vpoPortrait);
  SetHeaderHeightValue(2300);
  SetKoosteTuloste(true);
  SetTulArkistoEnabled(false);
  SetUseCustomJaksoJarj(true);
}

void TVakriLaskutunniteetSelkarseenTuloste::AsetaSiirronValinnat() {
  FMuutKoulut = true;
  SetTulostaTyosuhde(true);
  FTulostaJaksotettu = true;
  FTulostaSijoitettu = true;
  FTulostaKontakti = true;
}

void TVakriLaskutunniteetSelkarseenTuloste::LueValintaLomake() {
  TVakriLaskutunnisteetTuloste::LueValintaLomake();
  AsetaSiirronValinnat();
}

TVakriLaskutunniteetSelkarseenSiirto::TVakriLaskutunniteetSelkarseenSiirto()
    : FTyomaaraRivit(std::make_unique<TSafeTList>()) {
  SetTulostusKohde(TulArkisto);
  SetUpdateEnabled(false);
}

TVakriLaskutunniteetSelkarseenSiirto::~TVakriLaskutunniteetSelkarseenSiirto() { Clear(); }

void TVakriLaskutunniteetSelkarseenSiirto::Clear() {
  for (int i = 0; i < FTyomaaraRivit->Count(); ++i) delete static_cast<TKetjuTulostusRivi*>(FTyomaaraRivit->Items(i));
  FTyomaaraRivit->Clear();
  FTyomaaraJako.reset();
}

void TVakriLaskutunniteetSelkarseenSiirto::Hae(TOpettaja* Opettaja) {
  Clear();
  if (!FInitDone) {
    // Without a dialog: the periods of the report's period system and the
    // switches the dialog would set.
    AlustaJaksot();
    AsetaSiirronValinnat();
    FInitDone = true;
  }
  if (!Opettaja) return;
  TulOliot()->Clear();
  TulOliot()->Add(Opettaja);
  FYhtVetoKP = true;
  FYhtVetoKT = false;
  FYhtVetoST = false;
  FYhtVetoTA = Koulu() && Koulu()->IsTALajitToimintoKaytossa();
  std::vector<std::unique_ptr<TKetjuTulostusRivi>> rivit;
  FTyomaaraJako = LaskeLaskutunnisteTunnit(Opettaja, &rivit);
  for (auto& r : rivit) FTyomaaraRivit->Add(r.release());
}

TVakriTyosuunnitelmaSelkarseenTuloste::TVakriTyosuunnitelmaSelkarseenTuloste() { SetUseCustomJaksoJarj(true); }

void TVakriTyosuunnitelmaSelkarseenTuloste::LueValintaLomake() {
  TVakriTyosuunnitelmaTuloste::LueValintaLomake();
  FMuutKoulut = true;
}

TVakriTyomaaratSelkarseenTuloste::TVakriTyomaaratSelkarseenTuloste() {
  SetCaption(LocText(11469, QStringLiteral("Opettajan työmäärät")));
}

#include "vakri/basedata/PerusTietoLapsiIkkunat.h"
#include "vakri/basedata/VakriLisaaMuutaTyotaForm.h"
#include "vakri/basedata/VakriRyhmaOppLasnaolotForm.h"

#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "platform/StdCtrls.h"
#include "session/SkCliTalk.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"

void AvaaOppilasLasnaolotIkkuna(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas, bool Nayta) {
  // Without the command an open window only follows the grid's row.
  if (!Nayta && !(Ikkuna && Ikkuna->Visible())) return;
  AvaaOppilasLasnaolot(Ikkuna, Koulu ? Koulu : (Ryhma ? Ryhma->Koulu() : nullptr), Ryhma,
                       dynamic_cast<TOppilas*>(Oppilas), false);
}

void LisaaMuutaTyotaOpettajilleIkkunassa(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut) {
  auto* d = dynamic_cast<TLisaaMuutaTyotaDlg*>(Ikkuna);
  if (Ikkuna && !d) return;
  LisaaMuutaTyotaOpettajille(d, Koulu, Valitut);
  Ikkuna = d;
}

void LisaaMuutaTyotaIkkunassa(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso) {
  auto* d = dynamic_cast<TLisaaMuutaTyotaDlg*>(Ikkuna);
  if (Ikkuna && !d) return;
  LisaaMuutaTyota(d, Koulu, Valitut, Jakso);
  Ikkuna = d;
}

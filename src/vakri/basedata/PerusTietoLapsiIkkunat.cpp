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

namespace {


QString PtOlionNimi(void* P) {
  auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(P));
  return o ? o->Caption() : QString();
}

// A list window into Ikkuna (made on first use), re-targeted to Kohde; a
// menu command or a new window brings it up, otherwise an open window only
// follows.
void PtAvaaLista(TForm*& Ikkuna, TObject* Kohde, bool Nayta, const std::function<void(TListBox*)>& Tayta) {
  auto* w = dynamic_cast<TPerusTietoListaIkkuna*>(Ikkuna);
  const bool uusi = w == nullptr;
  if (uusi) {
    w = new TPerusTietoListaIkkuna(nullptr);
    Ikkuna = w;
  }
  w->Nayta(Kohde, Tayta);
  if (Nayta || uusi) w->Show();
}

void PtTaytaLista(TListBox* L, const TSafeTList* Oliot) {
  L->Items()->Clear();
  for (int i = 0; Oliot && i < Oliot->Count(); ++i) L->Items()->Add(PtOlionNimi(Oliot->Items(i)));
}

}  // namespace

// ---- list windows

TPerusTietoListaIkkuna::TPerusTietoListaIkkuna(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Valitse.."));
  SetTag(77);
  SetClientSize(ScaleByDpi(320), ScaleByDpi(450));
  Lista = new TListBox(this);
  Lista->SetParent(this);
  Lista->SetAlign(alClient);
}

void TPerusTietoListaIkkuna::Nayta(TObject* Kohde, const std::function<void(TListBox*)>& Tayta) {
  FKohde = Kohde;
  if (Tayta) Tayta(Lista);
}

void AvaaRyhmanPalkitIkkuna(TForm*& Ikkuna, TRyhma* Ryhma, bool Nayta) {
  PtAvaaLista(Ikkuna, Ryhma, Nayta, [Ryhma](TListBox* L) { PtTaytaLista(L, Ryhma ? Ryhma->Palkit() : nullptr); });
}

void AvaaOppilasLasnaolotIkkuna(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas, bool Nayta) {
  // Without the command an open window only follows the grid's row.
  if (!Nayta && !(Ikkuna && Ikkuna->Visible())) return;
  AvaaOppilasLasnaolot(Ikkuna, Koulu ? Koulu : (Ryhma ? Ryhma->Koulu() : nullptr), Ryhma,
                       dynamic_cast<TOppilas*>(Oppilas), false);
}

void AvaaOpettajanTALajitIkkuna(TForm*& Ikkuna, TObject* Olio, bool Nayta) {
  TResurssi* ope = dynamic_cast<TResurssi*>(Olio);
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) ope = t->Opettaja();
  PtAvaaLista(Ikkuna, Olio, Nayta, [ope](TListBox* L) { PtTaytaLista(L, ope ? ope->TALajit() : nullptr); });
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

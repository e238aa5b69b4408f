/*
 * Runs the grade-entry form modally on a fresh performance and passes the outcome back through
 * Pyynto. The performance comes from the student when there is one, otherwise it is built from the
 * cached sources; it is owned here, and the form works on it through a bare pointer. Ok is cleared
 * first and becomes true only for an accepted form, so a caller must check Ok before it reads
 * Data.
 */
#include "registry/register/ArvSyottoAvaus.h"

#include <memory>

#include "Utils/utils.h"
#include "platform/Forms.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/register/RekRuutu.h"

void AvaaArvSyottoIkkuna(TCustomRekRuutu* Ikkuna, TOpsi* Opsi, THenkEdit* HenkEdit, TRekAliIkkuna& Pyynto,
                         TArvPohja* Pohja) {
  Pyynto.Ok = false;
  if (!Ikkuna) return;
  std::unique_ptr<TSuoritus> s;
  if (Opsi) {
    s = Opsi->LuoSuoritus();
  } else {
    TOhjelmanCachet* c = OhjelmanCachet();
    // Without a student and without the caches the performance still gets a source set, an empty
    // one.
    s = std::make_unique<TSuoritus>(c ? c->Lahteet() : TSuoritusLahteet{});
  }
  auto* f = new TArvSyottoForm(Ikkuna);
  if (!Pyynto.Caption.isEmpty()) f->SetCaption(Pyynto.Caption);
  f->SetParentForm(Ikkuna);
  f->SetSuoritus(s.get());
  f->SetKurssi(Pyynto.Tag);
  f->SetOpsi(Opsi);
  f->SetOppKortti(Pyynto.Kortti);
  // The panel's unit follows the class and school when the card names none,
  // and the unit the user picked.
  if (Pohja)
    f->SetLaajuusTyyppi(Pohja->NaytettavaLaajuus());
  else if (HenkEdit)
    f->SetLaajuusTyyppi(static_cast<TLaajuusTyyppi>(VarRawToInt(HenkEdit->GetFieldData(2079))));
  // Registered with the register window while shown, also on failure.
  struct TRekisterissa {
    TCustomRekRuutu* R;
    TArvSyottoForm* F;
    ~TRekisterissa() { R->RemovePopupForm(F); }
  } rekisterissa{Ikkuna, f};
  Ikkuna->AddPopupForm(f);
  f->ShowModal();
  if (Application->Terminated()) return;
  Pyynto.Ok = f->OKPainettu();
  if (Pyynto.Ok) Pyynto.Data = s->ArvPala();
  f->Release();
}

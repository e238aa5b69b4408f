// The field-layout editor's layout files and saving to another school's
// layout.
#include "registry/cardeditor/KntEdit.h"

#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/KntTiedosto.h"
#include "registry/cardeditor/henkedit.h"

namespace {

// The open and save dialogs share four options and differ in one: saving asks before it overwrites
// a file, opening accepts only a file that exists.
TOpenOptions AsetteluDialoginValinnat(bool Tallennus) {
  TOpenOptions o{ofHideReadOnly, ofNoChangeDir, ofPathMustExist, ofEnableSizing};
  o.Include(Tallennus ? ofOverwritePrompt : ofFileMustExist);
  return o;
}

}  // namespace

// Saving to another school works by switching the layout index of the field list, saving through
// the card editor and switching back. Picking the school already in force ends in the ordinary
// save, without the replace question.
void TKenttaEditori::TallennaAsClick(TObject* Sender) {
  TSelkarKentat* kentat = SelkarKentat();
  if (!kentat || !FKanta) return;
  const int32_t oma = kentat->AsetusIndex();
  const int32_t koulu = ValitseAsetteluKoulu(this, oma);
  if (koulu <= 0) return;
  if (koulu == oma) {
    TallennaClick(Sender);
    return;
  }
  // The second button is the default, so Enter alone does not replace the other school's layout.
  if (ShowMessageBox(LocText(5828, QStringLiteral("Nykyiset asettelut korvaavat kokonaan valitsemasi koulun asettelut "
                                                  "tässä rekisterissä.#13#10Haluatko jatkaa?")),
                     LocText(5827, QStringLiteral("Asettelujen tallennus")), MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  // The card editor writes the card of the layout school in force: the
  // chosen one only for this save.
  struct TPalautus {
    // The destructor puts the old index back however the handler is left, also when SaveFields
    // throws; otherwise later saves would still go to the chosen school.
    TSelkarKentat* Kentat;
    int32_t Oma;
    ~TPalautus() { Kentat->SetAsetusIndex(Oma); }
  } palautus{kentat, oma};
  kentat->SetAsetusIndex(koulu);
  if (FHenkEdit) FHenkEdit->SaveFields(this);
}

// Both import items land here, and any sender other than TuoYksiMnu counts as a whole layout. The
// steps that can refuse come before the field list is changed, so an early return keeps the layout
// in memory as it was.
void TKenttaEditori::TuoMnuClick(TObject* Sender) {
  if (!FKanta || !FKantaKentat) return;
  const bool yksiSivu = Sender == TuoYksiMnu;
  // One page is merged into the present layout, so pending changes, seen as a checksum that
  // differs from FCrc, are settled first: Yes saves them, No goes on without saving, Cancel ends
  // the import. A whole layout gets its own question further down.
  if (yksiSivu && LaskeCrc() != FCrc) {
    const int vastaus = ShowMessageBox(LocText(3349, QStringLiteral("Tallennetaanko muutokset?")),
                                       LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL);
    if (vastaus == IDYES)
      TallennaKentat();
    else if (vastaus != IDNO)
      return;
  }
  TOpenDialog dialogi(this);
  dialogi.SetTitle(LocText(5858, QStringLiteral("Lue asettelu tiedostosta")));
  dialogi.SetOptions(AsetteluDialoginValinnat(false));
  dialogi.SetFilter(AsetteluSuodatin(yksiSivu));
  dialogi.SetFilterIndex(1);
  if (!yksiSivu) dialogi.SetFileName(AsetteluTiedostonNimi(FKanta->Nimi(), QString(), false));
  if (!dialogi.Execute() || !FileExists(dialogi.FileName())) return;
  if (!yksiSivu &&
      ShowMessageBox(LocText(5857, QStringLiteral("Tiedoston mukaiset kenttäasettelut korvaavat nykyiset. Haluatko "
                                                  "jatkaa?")),
                     LocText(5856, QStringLiteral("Nykyisten kenttäasetteluiden korvaaminen!")),
                     MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;

  std::unique_ptr<TRawStringList> rivit = LueAsetteluTiedosto(dialogi.FileName());
  if (!AsetteluKelpaa(*rivit, FKanta, yksiSivu)) return;
  if (yksiSivu) {
    // The user's choice can shorten rivit. When a file of the register name, the ONLYPAGE line and
    // one FIELD row loses that row, two lines are left and there is nothing to merge.
    if (!KysySiirrettavatKentat(*rivit, *FKantaKentat, this)) return;
    if (rivit->Count() > 2) FKantaKentat->SetAsettelutSingle(*rivit);
  } else {
    FKantaKentat->SetAsettelut(*rivit);
  }
  // The list read its sums anew: no pointer to the old ones may stay.
  FSummat.clear();
  for (int i = 0; FKantaKentat->Summat && i < FKantaKentat->Summat->Count(); ++i)
    if (auto* s = dynamic_cast<TSummaKentta*>(FKantaKentat->Summat->Items(i))) FSummat.push_back(s);

  // The register window rebuilds its card editor from the new layout once
  // this one is saved and closed.
  if (TSelkarKentat* kentat = SelkarKentat()) kentat->Recreate(FKanta);
  if (FHenkEdit) FHenkEdit->ShowFields();
  TallennaKentat();
  Close();
}

// The rows are fetched before the save dialog opens, so an empty layout or a missing active page
// ends quietly, without asking for a file name.
void TKenttaEditori::VieMnuClick(TObject* Sender) {
  if (!FKanta || !FKantaKentat) return;
  const bool yksiSivu = Sender == VieAktMenu;
  QString sivu;
  std::unique_ptr<TRawStringList> rivit;
  if (yksiSivu) {
    TTabSheet* aktiivinen = FHenkEdit ? FHenkEdit->ActivePage() : nullptr;
    if (!aktiivinen) return;
    sivu = aktiivinen->Caption();
    // The page's fields in page order, as the whole layout lists them.
    FKantaKentat->FilterAlu();
    rivit = FKantaKentat->GetAsettelutSingle(sivu);
  } else {
    rivit = FKantaKentat->GetAsettelut();
  }
  if (!rivit || rivit->Count() == 0) return;
  TSaveDialog dialogi(this);
  dialogi.SetTitle(LocText(5853, QStringLiteral("Tallenna asettelu tiedostoon")));
  dialogi.SetOptions(AsetteluDialoginValinnat(true));
  dialogi.SetFilter(AsetteluSuodatin(yksiSivu));
  dialogi.SetFilterIndex(1);
  dialogi.SetFileName(AsetteluTiedostonNimi(FKanta->Nimi(), sivu, yksiSivu));
  if (!dialogi.Execute()) return;
  KirjoitaAsetteluTiedosto(dialogi.FileName(), *rivit);
}

/*
 * Places a picture pane under the card editor and passes the register window's steps on to it:
 * loading a card, looking for changes, clearing, collecting and cloning. Overrides that call the
 * base class do so first, so the pane follows the state the base has set. The pane is created in
 * CreateSpecialControls, which is why the other methods test its pointer. A button and two menu
 * commands load, rewrite and export the picture.
 */
#include "registry/register/KuvaRuutu.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsLookup.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "registry/cardeditor/KuvaPohja.h"

namespace {

QString KuvaSuodatin() { return LocText(5308, QStringLiteral("JPEG-kuvat (*.jpg)|*.JPG")); }

}  // namespace

TKuvaRuutu::TKuvaRuutu() { FHenkEditHeight = KorttiEditorinKorkeus; }

void TKuvaRuutu::CreateSpecialControls() {
  if (!FForm) return;
  if (FHenkEdit) FHenkEdit->SetDynHeight(true);
  FKuvaPohja = new TKuvaPohja(FForm);
  FKuvaPohja->SetParent(FForm);
  // Of these bounds only the left edge lasts; ResizeSpecialControls works out the top, width and
  // height.
  FKuvaPohja->SetBounds(ScaleByDpi(3), ScaleByDpi(255), ScaleByDpi(550), ScaleByDpi(293));
  FKuvaPohja->SetHenkEdit(FHenkEdit);
  FKuvaPohja->Init();
  // The control is null when the card editor has no field 3, or a control of another kind there.
  // The pane then works without a load button.
  FKuvaNappi = FHenkEdit ? dynamic_cast<TQuorButton*>(FHenkEdit->FindControl(3)) : nullptr;
  if (FKuvaNappi) FKuvaNappi->OnClick = [this](TObject* S) { KuvaNappiClick(S); };
  if (FForm->Lisatoiminnot) {
    FKorjaaKuvaMenu = UusiItem(FForm->Lisatoiminnot, 5183, QStringLiteral("Korjaa kuva"),
                               [this](TObject* S) { KorjaaKuvaClick(S); });
    FTiedostoonMenu = UusiItem(FForm->Lisatoiminnot, 5208, QStringLiteral("Tallenna tiedostoksi..."),
                               [this](TObject* S) { TiedostoonClick(S); });
  }
}

// With the editor ending at 110 and a client height of 560, the unscaled top is 115 and the height
// 560 - 115 - 2 = 443. In a window too low for both, the height stops at 0 instead of going
// negative.
void TKuvaRuutu::ResizeSpecialControls() {
  if (!FKuvaPohja || !FHenkEdit || !FForm) return;
  const int top = FHenkEdit->Top() + FHenkEdit->Height() + ScaleByDpi(5);
  FKuvaPohja->SetBounds(FKuvaPohja->Left(), top, FHenkEdit->Width(),
                        std::max(0, FForm->ClientHeight() - top - ScaleByDpi(2)));
}

void TKuvaRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  if (FKuvaPohja) FKuvaPohja->SetIndex(Value);
  // Runs after the pane has got the new card, since the menu items depend on whether that card has
  // a picture.
  EnabloiOikeudet(nullptr);
}

void TKuvaRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  // Both commands work on the one picture shown, so they need a picture and exactly one selected
  // row.
  const bool yksi = FKuvaPohja && FKuvaPohja->KuvaExists() && FForm && FForm->ValLkm() == 1;
  if (FKorjaaKuvaMenu) FKorjaaKuvaMenu->SetEnabled(yksi);
  if (FTiedostoonMenu) FTiedostoonMenu->SetEnabled(yksi);
}

bool TKuvaRuutu::CheckSpecialMuutettu() { return FKuvaPohja && FKuvaPohja->IsChanged(); }

void TKuvaRuutu::ClearMuutokset() {
  TRekRuutu::ClearMuutokset();
  if (FKuvaPohja) FKuvaPohja->ClearMuutokset();
}

void TKuvaRuutu::GetChanges() {
  TRekRuutu::GetChanges();
  // The pane adds its change to the same FMuutokset as the card's fields, so both are saved
  // together.
  if (FKuvaPohja) FKuvaPohja->GetChanges(FMuutokset.get());
}

void TKuvaRuutu::KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) {
  TRekRuutu::KloonaaLisatiedot(Vanha, VanhaKortti);
  // The pane gets neither the old number nor the old card; it clones from what it holds itself.
  if (FKuvaPohja) FKuvaPohja->KloonaaKortista();
}

void TKuvaRuutu::KuvaNappiClick(TObject*) {
  if (!FKuvaPohja) return;
  TFileRequest req;
  req.DefaultExt = QStringLiteral("jpg");
  req.Filter = KuvaSuodatin();
  req.FileMustExist = true;
  if (!Interaction().File(req) || req.FileName.isEmpty()) return;
  FKuvaPohja->LueKuva(req.FileName);
}

void TKuvaRuutu::KorjaaKuvaClick(TObject*) {
  if (!FKuvaPohja) return;
  // Bytes the codec got no pixels out of leave nothing to repair; say so
  // rather than report a repair.
  if (!FKuvaPohja->KorjaaKuva()) {
    ShowMessageBox(LocText(4024, QStringLiteral("Kuva ei ole jpg-muotoinen tai se on rikki.")),
                   LocText(4023, QStringLiteral("Kuvan lukeminen epäonnistui!")), MB_OK | MB_ICONERROR);
    return;
  }
  ShowMessageBox(LocText(5182, QStringLiteral("Kuva on tallennettu uudelleen jpg-muotoon.")),
                 LocText(5181, QStringLiteral("Kuva korjattu")), MB_OK);
}

void TKuvaRuutu::TiedostoonClick(TObject*) {
  if (!FKuvaPohja) return;
  TFileRequest req;
  req.Save = true;
  // The card's name becomes the suggested file name: "Logo" gives "Logo.jpg". With an empty name
  // or no card editor, nothing is suggested.
  const QString nimi = FHenkEdit ? RawToStr(FHenkEdit->GetFieldData(2)) : QString();
  if (!nimi.isEmpty()) req.FileName = nimi + QStringLiteral(".jpg");
  req.DefaultExt = QStringLiteral("jpg");
  req.Filter = KuvaSuodatin();
  req.OverwritePrompt = true;
  if (!Interaction().File(req) || req.FileName.isEmpty()) return;
  FKuvaPohja->TallennaKuva(req.FileName);
}

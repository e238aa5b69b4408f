// User groups (the rights page and its printout) and user accounts (the
// password check and the archiving question).
#include "registry/register/PasswdRekRuutu.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrls.h"
#include "platform/Buttons.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "registry/register/RekRuutuPalvelut.h"

// ---------------------------------------------------------------------------
// TPasswdPohja

TPasswdPohja::TPasswdPohja(TComponent* AOwner) : TPanel(AOwner) {
  SetBevelOuter(bvLowered);
  SetCaption(QString());
}

TPasswdPohja::~TPasswdPohja() = default;

void TPasswdPohja::Init() {}

// The whole panel is enabled or disabled at once; a derived page can override this for finer
// control.
void TPasswdPohja::EnabloiOikeudet(bool Sallittu) { SetEnabled(Sallittu); }

void TPasswdPohja::GetChanges(TMuutokset*) {}

void TPasswdPohja::KloonaaKortista(int32_t) {}

void TPasswdPohja::SetKoko(bool Iso, bool Pieni) {
  // Enlarged wins over shrunk: SetKoko(true, true) gives Big only, so Big and Small are never both
  // true. Both flags are set before OnMinMax because the layout it asks for reads them.
  FBig = Iso;
  FSmall = !Iso && Pieni;
  if (OnMinMax) OnMinMax(this);
}

// ---------------------------------------------------------------------------
// TGroupRekRuutu

TGroupRekRuutu::TGroupRekRuutu() { FHenkEditHeight = 20; }

void TGroupRekRuutu::KloonaaLisatiedot(int32_t Vanha, TRekKortti*) {
  // The page gets the number of the card being copied from. It is a null pointer when the register
  // services supplied none, hence the test here and in the other methods.
  if (FPasswdPohja) FPasswdPohja->KloonaaKortista(Vanha);
}

void TGroupRekRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  // The base changes card first, then the page follows to the same index.
  if (FPasswdPohja) FPasswdPohja->SetIndex(Value);
}

// The page's edits count as unsaved changes of the card; without a page there are none to report.
bool TGroupRekRuutu::CheckSpecialMuutettu() { return FPasswdPohja && FPasswdPohja->IsChanged(); }

void TGroupRekRuutu::ClearMuutokset() {
  TRekRuutu::ClearMuutokset();
  if (FPasswdPohja) FPasswdPohja->ClearMuutokset();
}

void TGroupRekRuutu::CreateSpecialControls() {
  // Not the base's menus: only the printout and the school lists.
  if (!FForm) return;
  if (FHenkEdit) FHenkEdit->SetDynHeight(true);
  if (FForm->TulostusMenu) {
    UusiErotin(FForm->TulostusMenu);
    FTulOikMenu = UusiItem(FForm->TulostusMenu, 5159, QStringLiteral("Tulosta oikeudet"),
                           [this](TObject* S) { TulostaOikeudetClick(S); });
  }
  // The services decide which page class is used. If they return null, the register still works
  // with the card editor alone.
  FPasswdPohja = RekRuutuPalvelut().LuoPasswdPohja(FForm);
  if (FPasswdPohja) {
    FPasswdPohja->SetParent(FForm);
    FPasswdPohja->SetBounds(ScaleByDpi(3), ScaleByDpi(255), ScaleByDpi(550), ScaleByDpi(293));
    // The card editor and the layout callback are linked before Init, so that a page can use both
    // while it initialises.
    FPasswdPohja->henkedit = FHenkEdit;
    FPasswdPohja->OnMinMax = [this](TObject*) {
      if (FForm) FForm->FormResize();
    };
    FPasswdPohja->Init();
  }
  LuoAutomaattiHaut(3);
}

void TGroupRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FPasswdPohja) {
    const int valitut = FForm ? FForm->ValLkm() : 0;
    // Rights are edited for one group at a time. With three cards selected and index 12 the page
    // is disabled; with one selected and index 12 it is enabled. A new card, -1, passes whatever
    // the selection count.
    const bool yksi = (valitut == 1 && FIndex > 0) || FIndex == -1;
    FPasswdPohja->EnabloiOikeudet(Oikeus(108) && !IsReadOnly() && yksi);
  }
  // Printing depends on right 5 alone, not on the selection, because the printout is given no card
  // list.
  if (FTulOikMenu) FTulOikMenu->SetEnabled(Oikeus(5));
}

void TGroupRekRuutu::GetChanges() {
  TRekRuutu::GetChanges();
  // The page adds its changes to the same change set the base has just filled, so both travel in
  // one save.
  if (FPasswdPohja) FPasswdPohja->GetChanges(FMuutokset.get());
}

void TGroupRekRuutu::ResizeSpecialControls() {
  if (!FPasswdPohja || !FHenkEdit || !FForm) return;
  const int korkeus = FForm->ClientHeight();
  THenkEdit* h = FHenkEdit;
  // Enlarged: the page covers the client height from the top. The hidden card editor still
  // supplies the width.
  if (FPasswdPohja->Big()) {
    h->SetVisible(false);
    FPasswdPohja->SetBounds(FPasswdPohja->Left(), 0, h->Width(), korkeus);
  } else if (FPasswdPohja->Small()) {
    h->SetVisible(true);
    // Shrunk: the 30 units kept back hold a gap of 5, the page's 20 and 5 to spare. With a client
    // height of 500 and the editor at top 0, the editor gets 470 and the page runs from 475 to
    // 495.
    h->SetHeight(std::max(0, korkeus - 30));
    FPasswdPohja->SetBounds(FPasswdPohja->Left(), h->Top() + h->Height() + 5, h->Width(), 20);
  } else {
    h->SetVisible(true);
    const int top = h->Top() + h->Height() + 5;
    // Normal: the editor keeps its height and the page takes the rest. If the editor ends at 200
    // in a height of 500, the page starts at 205 and is 295 high; a window too short gives 0, not
    // a negative height.
    FPasswdPohja->SetBounds(FPasswdPohja->Left(), top, h->Width(), std::max(0, korkeus - top));
  }
  // The page arranges its own contents last, when its new bounds are known.
  FPasswdPohja->ResizeSpecialControls();
}

void TGroupRekRuutu::TulostaOikeudetClick(TObject*) {
  // A refused or failed save cancels the printout.
  if (!FForm || !FForm->Tallenna()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TOikeusTulostaja");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  AvaaAliIkkuna(p);
}

// ---------------------------------------------------------------------------
// TPasswdRekRuutu

bool TPasswdRekRuutu::CheckPakolliset() {
  if (!FHenkEdit) return true;
  const QByteArray salasana = FHenkEdit->GetFieldData(3);
  const QByteArray toisto = FHenkEdit->GetFieldData(4);
  // Field 3 is the password and field 4 its repetition. They are compared as raw bytes, so case
  // matters, and two empty fields do not pass as equal.
  bool ok = !salasana.isEmpty() && salasana == toisto;
  // A new account may leave the password to the server.
  if (!ok)
    ok = FIndex == -1 && toisto.isEmpty() && RawToStr(salasana) == QLatin1String(GeneroituSalasana);
  if (!ok) {
    ShowMessageBox(LocText(5440, QStringLiteral("Salasana ja toistettu salasana ovat erilaiset.")),
                   LocText(5439, QStringLiteral("Korttia ei tallennettu")), MB_OK);
    return false;
  }
  TCaptionControl* arkisto = FHenkEdit->FindControl(1);
  if (arkisto) {
    const QByteArray nyt = arkisto->GetData();
    // The question comes only when the archive field has changed and now holds something. Clearing
    // it, or saving a card archived earlier, asks nothing. A negative answer from the box stops
    // the save.
    if (nyt != arkisto->GetOldData() && !nyt.isEmpty())
      return OptionRequest(LocText(6801, QStringLiteral("Käyttäjätunnuksen arkistointi ei estä kirjautumista. "
                                                        "Siirretäänkö kortti kuitenkin arkistoon?")),
                           LocText(6802, QStringLiteral("Käyttäjätunnuksen arkistointi")), nullptr, 0, rqYesNo, false,
                           IDI_INFORMATION, FForm) >= 0;
  }
  return true;
}

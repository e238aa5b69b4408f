// The register window's list commands (the context menu: copying rows or
// card numbers, selecting all, the controller's own command), group e-mail
// and SMS, distributions, the field-layout editor, the change history, the
// user list, help and versions, and the document schema export.
#include <QFile>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuSkeema.h"
#include "registry/search/hakuform.h"

// Runs each time the context menu opens and readies it for what was clicked. The menu needs at
// least eight items, since fixed positions are used: 0 and 1 copy, and the last is the
// controller's own command set by AssignHakuMenu.
void TCustomRekRuutu::LuettelonPopup(TObject*) {
  TMenuItem* juuri = FPopupMenu ? FPopupMenu->Items() : nullptr;
  if (!juuri || juuri->Count() < 8) return;
  const int n = juuri->Count();
  juuri->Items(0)->SetEnabled(NimiListaBox->Count() > 0);
  juuri->Items(1)->SetEnabled(NimiListaBox->SelCount() > 0);
  // Kept in a field because ListToClipClick reads it later to decide between card numbers and row
  // texts.
  FPopupKorttiNumerot = FPopupMenu->PopupComponent() == KorttiNumCaption;
  if (FPopupKorttiNumerot) {
    juuri->Items(0)->SetCaption(LocText(9122, QStringLiteral("Kopioi korttinumerot leikepöydälle")));
    juuri->Items(1)->SetCaption(LocText(9123, QStringLiteral("Kopioi valittujen korttinumerot leikepöydälle")));
    for (int i = 2; i < n; ++i) juuri->Items(i)->SetVisible(false);
    return;
  }
  juuri->Items(0)->SetCaption(LocText(5148, QStringLiteral("Kopioi luettelo leikepöydälle")));
  juuri->Items(1)->SetCaption(LocText(3277, QStringLiteral("Kopioi valitut leikepöydälle")));
  juuri->Items(3)->SetEnabled(NimiListaBox->Count() > 0);
  // Undoes the hiding done by an earlier opening on the card numbers. With n = 8 this shows items
  // 2 to 6, and item 7 is decided separately below.
  for (int i = 2; i < n - 1; ++i) juuri->Items(i)->SetVisible(true);
  TMenuItem* oma = juuri->Items(n - 1);
  oma->SetVisible(static_cast<bool>(oma->OnClick));
  // The controller's command follows item 1, so it needs at least one selected row.
  if (oma->OnClick) oma->SetEnabled(juuri->Items(1)->Enabled());
}

// Serves both copy items: a sender whose Tag is 2 copies the selected rows, any other sender the
// whole list. Card numbers go out joined by commas, row texts one per line, each ended by CR LF.
void TCustomRekRuutu::ListToClipClick(TObject* Sender) {
  auto* c = dynamic_cast<TComponent*>(Sender);
  const bool valitut = c && c->Tag() == 2;
  TCursorScope odota;
  if (FPopupKorttiNumerot) {
    const QByteArray numerot = valitut ? NimiListaBox->GetSelectedItems(",") : NimiListaBox->GetItems(",");
    Clipboard()->SetAsText(QString::fromLatin1(numerot));
    return;
  }
  QString teksti;
  for (int i = 0; i < NimiListaBox->Count(); ++i)
    if (!valitut || NimiListaBox->Selected(i)) teksti += NimiListaBox->Items()->Strings(i) + QStringLiteral("\r\n");
  Clipboard()->SetAsText(teksti);
}

void TCustomRekRuutu::ValitseKaikki(TObject*) {
  NimiListaBox->Items()->BeginUpdate();
  NimiListaBox->SelectAll();
  NimiListaBox->Items()->EndUpdate();
  // The click handler is called by hand so that the window reacts to the new selection as it does
  // to a user's click.
  NimiListaClick(NimiListaBox);
}

// Gives the last context menu item its caption and handler. LuettelonPopup shows that item only
// while it has a handler, so an empty ClickEvent hides it at the next opening on the list.
void TCustomRekRuutu::AssignHakuMenu(const QString& Cap, TNotifyEvent ClickEvent) {
  TMenuItem* juuri = FPopupMenu ? FPopupMenu->Items() : nullptr;
  if (!juuri || juuri->Count() == 0) return;
  TMenuItem* m = juuri->Items(juuri->Count() - 1);
  m->SetCaption(Cap);
  m->OnClick = std::move(ClickEvent);
}

// The windows of other modules go through the controller, which hands the
// requests on.
void TCustomRekRuutu::SendEmailClick(TObject*) {
  // A refused save stops the command before any window opens. RestoreValitut has to come before
  // ValitutString, which packs the selection into the request.
  if (!Tallenna() || !FRekisteri) return;
  RestoreValitut();
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TRyhmaEmail");
  p.Kanta = FRekisteri->RekNimi();
  p.Data = ValitutString();
  FRekisteri->AvaaAliIkkuna(p);
}

void TCustomRekRuutu::SendSMSClick(TObject*) {
  if (!Tallenna() || !FRekisteri) return;
  RestoreValitut();
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TSmsForm");
  p.Kanta = FRekisteri->RekNimi();
  p.Data = ValitutString();
  FRekisteri->AvaaAliIkkuna(p);
}

void TCustomRekRuutu::KoosteetClick(TObject*) { AvaaJakaumaRuutu(0, QString()); }

// Knt travels in Tag and AAakkostus in HakuRivi. The menu command passes 0 and an empty string.
void TCustomRekRuutu::AvaaJakaumaRuutu(int32_t Knt, const QString& AAakkostus) {
  if (!FRekisteri) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TJakaumaForm");
  p.Kanta = FRekisteri->RekNimi();
  p.Tag = Knt;
  p.HakuRivi = AAakkostus;
  FRekisteri->AvaaAliIkkuna(p);
}

namespace {

// The card editor shows its fields again; the search dialogs read theirs
// on next use.
void PaivitaKenttaNakyma(TCustomRekRuutu* R) {
  THenkEdit* e = R->HenkEdit();
  // The visible tab: pages without fields have none.
  const int sivu = e ? e->TabIndex() : -1;
  if (e) {
    e->ShowFields();
    e->UpdateOhjeet();
  }
  if (R->Rekisteri()) R->Rekisteri()->UpdateSpecialControls();
  // The tab was read before ShowFields and is set again only now, after the fields and the special
  // controls have been renewed.
  if (e && sivu >= 0) e->ChangeTab(sivu);
  if (R->HakuRuutu()) R->HakuRuutu()->SetForceHaeKentat(true);
  if (R->AakkRuutu()) R->AakkRuutu()->SetForceHaeKentat(true);
  if (R->Rekisteri()) RekRuutuPalvelut().AliIkkunaTapahtuma(*R->Rekisteri(), TRekAliTapahtuma::KentatMuuttuivat);
}

}  // namespace

void TCustomRekRuutu::KenttaEditClick(TObject*) {
  // The shown card must be let go before its field layout may change; a refused Clear ends the
  // command.
  if (!Clear() || !FRekisteri) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TRekisteriKenttaEditori");
  p.Kanta = FRekisteri->RekNimi();
  // The editor counts the page among those with fields, as the tabs do.
  p.Tag = FHenkEdit ? FHenkEdit->TabIndex() : 0;
  p.HakuRivi = FHakuMerkkijono;
  // The window takes no input while the layout is edited, and is enabled again before the outcome
  // is looked at.
  SetEnabled(false);
  FRekisteri->AvaaAliIkkuna(p);
  SetEnabled(true);
  if (Application->Terminated()) return;
  // Ok: the editor saved the layout.
  if (p.Ok) PaivitaKenttaNakyma(this);
  LuoAukiMenu();
}

void TCustomRekRuutu::RollBackMenuClick(TObject*) {
  if (!FRekisteri) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TRollBackForm");
  p.Kanta = FRekisteri->RekNimi();
  FRekisteri->AvaaAliIkkuna(p);
  // KorttiChanged: undone changes touched the field layout.
  if (p.KorttiChanged) PaivitaKenttaNakyma(this);
  if (Application->Terminated()) return;
  // Only a card with an index above 0 has content to read again after the undo.
  if (FHenkEdit && FHenkEdit->Index() > 0) ReloadKortti();
}

void TCustomRekRuutu::KayttajaluetteloClick(TObject*) { RekRuutuPalvelut().NaytaKayttajaluettelo(this); }

void TCustomRekRuutu::VersiotiedotMnuClick(TObject*) { RekRuutuPalvelut().NaytaVersiotiedot(this); }

void TCustomRekRuutu::OhjeMnuClick(TObject* Sender) {
  auto* m = dynamic_cast<TComponent*>(Sender);
  if (m) RekRuutuPalvelut().AvaaOhje(static_cast<int32_t>(m->Tag()), this);
}

void TCustomRekRuutu::MnuLuoSkeemaClick(TObject* Sender) {
  // Language codes are 2 and 3 for the two named items and 1 for any other sender.
  const int32_t kieli = Sender == MnuSkeemaRuotsi ? 2 : Sender == MnuSkeemaEnglanti ? 3 : 1;
  const int i = NimiListaBox->ItemIndex();
  // No chosen row gives 0, which the test below treats like a row without a card number.
  const int32_t n = i >= 0 ? NimiListaBox->GetNum(i) : 0;
  if (n <= 0) {
    ShowIconMessage(LocText(107, QStringLiteral("Valitse kortti")), LocText(6955, QStringLiteral("Virhe")), IDI_ERROR,
                    this);
    return;
  }
  TSaveDialog d;
  // Options returns a set that is changed here and handed back, so the overwrite question is added
  // to the existing options.
  TOpenOptions valinnat = d.Options();
  valinnat.Include(ofOverwritePrompt);
  d.SetOptions(valinnat);
  d.SetFilter(QStringLiteral("JSON (*.json)|*.json"));
  d.SetDefaultExt(QStringLiteral("json"));
  if (!d.Execute()) return;
  // The schema is built before the file is opened, because opening truncates what the user chose
  // to overwrite.
  const nlohmann::ordered_json juuri = LuoSkeemaSolmu(RekKanta(), n, kieli);
  // A card that cannot be read leaves no file behind.
  if (juuri.is_null()) {
    ShowIconMessage(QStringLiteral("Korttia %1 ei voitu lukea.").arg(n), LocText(6955, QStringLiteral("Virhe")),
                    IDI_ERROR, this);
    return;
  }
  QFile f(d.FileName());
  // The write is tried only when the open succeeded, and errorString then describes whichever of
  // the two failed.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      f.write(QByteArray::fromStdString(juuri.dump(2))) < 0) {
    ShowIconMessage(f.errorString(), LocText(6955, QStringLiteral("Virhe")), IDI_ERROR, this);
  }
}

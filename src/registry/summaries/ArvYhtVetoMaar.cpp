// Saved summary definitions: open, save, save as, delete and their owner
// and visibility settings, kept in the student register's report store.
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Interaction.h"
#include "controls/FormUtil.h"
#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "registry/search/TulProp.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/summaries/YhtVetoRyhmat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Right 13 of a register: defining printouts, searches and sort orders.
constexpr int32_t kMaarOikeusTulosteet = 13;

// Shared by opening, saving under a name and deleting. The kind, store and sort order are set
// before SetHakuRivi, which makes the list. The dialog has no owner component, so the returned
// pointer alone holds it.
std::unique_ptr<TPickOne> MaarPicker(TCustomForm* Isa, TPickOneCaller Kutsuja, const QString& Otsikko,
                                     const QString& Varasto, bool Tallennus) {
  auto p = std::make_unique<TPickOne>(nullptr);
  p->SetCaller(Kutsuja);
  p->SetCaption(Otsikko);
  p->SetKanta(Varasto);
  p->SetHakuAakkostus(QStringLiteral("K2"));
  p->SetSaveMode(Tallennus);
  p->SetParentForm(Isa);
  // Lists the store's definitions of the kind.
  p->SetHakuRivi(QString());
  return p;
}

}  // namespace

// Save needs both a name and an owner that the user may write for; a summary not yet saved under a
// name can go only through TallennaNimella. The properties item needs the register right, and is
// disabled when there is no session.
void TCustomYhtVeto::PaivitaValikot() {
  TArvYhtForm* f = FArvYhtForm;
  f->TallennaMnu->SetEnabled(!FYhteenveto->Nimi().isEmpty() && OmistajaSallii(FYhteenveto->Numero()));
  TVuDerovuTalk* talk = SelkarTalk();
  f->OminaisuudetMnu->SetEnabled(talk && talk->Oikeudet() &&
                                 talk->Oikeudet()->KannanOikeusSallittu(FKanta, kMaarOikeusTulosteet));
}

// Refuses only when a stored card can be read and its owner is read-only for the user. An unsaved
// number, a missing store or an unreadable card gives true, as there is no owner to protect.
bool TCustomYhtVeto::OmistajaSallii(int32_t Numero) {
  if (Numero <= 0) return true;
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  if (!varasto) return true;
  TRekKortti k;
  k.SetKanta(varasto);
  if (!k.Read(Numero)) return true;
  return !TulosteVainLuku(k.GetLink(tulostevarasto::KenttaOmistaja));
}

void TCustomYhtVeto::LomakeAsetuksiin() {
  TArvYhtForm* f = FArvYhtForm;
  TYhteenveto& a = *FYhteenveto;
  const int tab = f->YhtTyyppi->TabIndex();
  QByteArray valitut;
  // The first tab stores the ticked course types, the other the chosen courses, both as packed
  // numbers in one field. The tab index saved at the end tells AsetuksetLomakkeelle which of the
  // two they are.
  if (tab == 0) {
    for (int i = 0; i < f->Tyypit->Count(); ++i)
      if (f->Tyypit->Checked(i)) valitut += IntToRaw(f->Tyypit->GetNum(i));
  } else {
    valitut = f->ValitutKurssitRaw();
  }
  a.SetValitut(valitut);
  a.SetOpiskelijaIdx(f->HakuValinta->ItemIndex());
  QString otsikko;
  // Each line gets a line break after it, the last one too: lines A and B become A, break, B,
  // break. AsetuksetLomakkeelle takes one trailing break off again, so that reopening doesn't add
  // an empty line.
  for (int i = 0; i < f->OtsikkoMemo->Lines()->Count(); ++i)
    otsikko += f->OtsikkoMemo->Lines()->Strings(i) + QStringLiteral("\r\n");
  a.SetOtsikko(otsikko);
  a.SetAllekirjoitus(f->AllekirjoitusChk->Checked());
  // A statistic leaves these two values in the record as they were instead of taking them from the
  // form.
  if (!Tilasto()) {
    a.SetTulVaakaanIdx(f->VaakaCbo->ItemIndex());
    a.SetAakkostus(f->Aakkostus());
  }
  a.SetTunnisteet(f->KokoTunChk->Checked());
  a.SetEiTyhjia(f->PoistaTyhjat->Checked());
  a.SetEiLapsia(f->EiLapsiaChk->Checked());
  a.SetYhtTyyppi(tab);
}

void TCustomYhtVeto::AsetuksetLomakkeelle() {
  TArvYhtForm* f = FArvYhtForm;
  const TYhteenveto& a = *FYhteenveto;
  QString otsikko = a.Otsikko();
  if (otsikko.endsWith(QStringLiteral("\r\n"))) otsikko.chop(2);
  f->OtsikkoMemo->SetText(otsikko);
  f->AllekirjoitusChk->SetChecked(a.Allekirjoitus());
  f->VaakaCbo->SetItemIndex(a.TulVaakaanIdx());
  QString aakk = a.Aakkostus();
  // A record without a sort order gets the register's order number 0.
  if (aakk.isEmpty() && FKanta) aakk = FKanta->Aakkostus(0);
  f->SetAakkostus(aakk);
  int kortit = a.OpiskelijaIdx();
  TRadioButton* kolmas = f->HakuValinta->Buttons(2);
  // When the third card choice is disabled in this form, a record saved with it falls back to the
  // second choice, so that no disabled button is selected.
  if (kortit == 2 && kolmas && !kolmas->Enabled()) kortit = 1;
  f->HakuValinta->SetItemIndex(kortit);
  f->KokoTunChk->SetChecked(a.Tunnisteet());
  f->PoistaTyhjat->SetChecked(a.EiTyhjia());
  f->EiLapsiaChk->SetChecked(a.EiLapsia());
  // The tab has to be switched and laid out before the selection is restored, because the code
  // below picks the list to fill by the active tab.
  f->SetActiveTab(a.YhtTyyppi());
  TabMuuttui();
  const TIntegerArray valitut = RawToIntArray(a.Valitut());
  if (f->YhtTyyppi->TabIndex() != 0) {
    if (auto* p = f->KurPaneeli()) {
      p->SetActivePageIndex(0);
      // Every row is set either way here, so earlier course selections disappear. The type list
      // below only gains ticks and relies on the Tyhjenna call in AvaaYhteenveto. Stored numbers
      // that are no longer listed are skipped.
      for (size_t i = 0; i < p->KurssiLista.Rivit.size(); ++i) {
        const bool valittu =
            std::find(valitut.begin(), valitut.end(), p->KurssiLista.Rivit[i].Numero) != valitut.end();
        p->KurssiLista.SetSelected(static_cast<int>(i), valittu);
      }
      p->PaivitaNakyma();
    }
  } else {
    for (int32_t n : valitut)
      if (const int i = f->Tyypit->FindIndex(n); i >= 0) f->Tyypit->SetChecked(i, true);
  }
}

void TCustomYhtVeto::AvaaYhteenveto() {
  const bool tilasto = Tilasto();
  auto p = MaarPicker(FArvYhtForm, PickerKutsuja(),
                      tilasto ? LocText(7649, QStringLiteral("Valitse avattava tilasto"))
                              : LocText(7634, QStringLiteral("Valitse avattava yhteenveto")),
                      TulosteVarastonNimi(FKanta), false);
  p->ShowModal();
  // If the application ended while the dialog was open, ownership is given up instead of
  // destroying the dialog here, and the method returns without touching the form. The other
  // dialogs of this class do the same.
  if (Application && Application->Terminated()) {
    (void)p.release();
    return;
  }
  const int32_t nro = p->Result();
  if (nro > 0) {
    // The form is cleared and the record emptied before the number is set and the card read, so
    // nothing of the previous summary mixes with the new one. If the read fails, the form stays
    // cleared.
    Tyhjenna();
    FYhteenveto->Tyhjaa();
    FYhteenveto->SetNumero(nro);
    if (FYhteenveto->RestoreData()) {
      AsetuksetLomakkeelle();
      OmatLomakkeelle();
      // After the tab is laid out, which shows the plain title.
      FArvYhtForm->SetCaption(OtsikkoSana() + QStringLiteral(" [") + FYhteenveto->Nimi() + QLatin1Char(']'));
    }
  }
  PaivitaValikot();
}

void TCustomYhtVeto::TallennaYhteenveto() { TallennaKouluun(0); }

// Both copies from the form must precede Tallenna, which writes what the record holds: first the
// common settings, then those of the derived summary.
void TCustomYhtVeto::TallennaKouluun(int32_t Koulu) {
  LomakeAsetuksiin();
  OmatAsetuksiin();
  FYhteenveto->Tallenna(Koulu);
}

void TCustomYhtVeto::TallennaNimella() {
  const bool tilasto = Tilasto();
  FYhteenveto->SetNimi(QString());
  const QString otsikko = tilasto ? LocText(7646, QStringLiteral("Tilaston tallennus"))
                                  : LocText(7635, QStringLiteral("Yhteenvedon tallennus"));
  auto p = MaarPicker(FArvYhtForm, PickerKutsuja(), otsikko, TulosteVarastonNimi(FKanta), true);
  p->ShowModal();
  if (Application && Application->Terminated()) {
    (void)p.release();
    return;
  }
  const QString nimi = p->FileResult();
  const int32_t nro = p->Result();
  const int32_t koulu = TallennusKoulu(*p);
  if (!nimi.isEmpty() && p->ModalResult() == mrOk) {
    // An overwrite is first checked against the owner of the chosen card, then confirmed. A new
    // name, where nro is 0, skips both steps, and so does the question when the chosen card is the
    // open summary itself.
    if (nro != 0 && !OmistajaSallii(nro)) {
      ShowMessageBox(tilasto ? LocText(7648, QStringLiteral("Et voi tallentaa valitsemasi tilaston päälle."))
                             : LocText(7637, QStringLiteral("Et voi tallentaa valitsemasi yhteenvedon päälle.")),
                     LocText(243, QStringLiteral("Tallennus kielletty!")), MB_OK);
    } else if (nro > 0 && nro != FYhteenveto->Numero() &&
               ShowMessageBox(tilasto ? LocText(7647, QStringLiteral("Haluatko korvata valitsemasi tilaston uudella?"))
                                      : LocText(7636, QStringLiteral("Haluatko korvata valitsemasi yhteenvedon uudella?")),
                              otsikko, MB_YESNO) != IDYES) {
      // Left as it was.
    } else {
      FYhteenveto->SetNimi(nimi);
      // -1 marks a summary without a card yet, so a new name isn't written over the card that was
      // open.
      FYhteenveto->SetNumero(nro > 0 ? nro : -1);
      TallennaKouluun(koulu);
      FArvYhtForm->SetCaption(OtsikkoSana() + QStringLiteral(" [") + nimi + QLatin1Char(']'));
    }
  }
  PaivitaValikot();
}

void TCustomYhtVeto::PoistaYhteenveto() {
  const bool tilasto = Tilasto();
  const QString otsikko =
      tilasto ? LocText(7642, QStringLiteral("Tilaston poisto")) : LocText(7638, QStringLiteral("Yhteenvedon poisto"));
  auto p = MaarPicker(FArvYhtForm, PickerKutsuja(), otsikko, TulosteVarastonNimi(FKanta), true);
  if (p->FTulEditCheck) p->FTulEditCheck->SetChecked(false);
  p->ShowModal();
  if (Application && Application->Terminated()) {
    (void)p.release();
    return;
  }
  const int32_t nro = p->Result();
  // A typed name that names no stored summary, or a card that cannot be
  // read, has nothing to delete: no question offers a delete that deletes
  // nothing.
  if (p->ModalResult() != mrOk || nro <= 0) return;
  // The chosen summary is read into a record of its own, so the open one and the form stay as they
  // are whether or not the deletion goes through.
  std::unique_ptr<TYhteenveto> tilapainen = UusiAsetus();
  tilapainen->SetKanta(FKanta);
  tilapainen->SetNumero(nro);
  if (!tilapainen->RestoreData()) return;
  if (tilapainen->ReadOnly()) {
    ShowMessageBox(tilasto ? LocText(7643, QStringLiteral("Sinulla on vain lukuoikeus valittuun tilastoon."))
                           : LocText(7639, QStringLiteral("Sinulla on vain lukuoikeus valittuun yhteenvetoon.")),
                   tilasto ? LocText(7644, QStringLiteral("Tilastoa ei voi poistaa"))
                           : LocText(7640, QStringLiteral("Yhteenvetoa ei voi poistaa")),
                   MB_OK);
    return;
  }
  const QString kysymys = Format(tilasto ? LocText(7645, QStringLiteral("Haluatko poistaa tilaston %s?"))
                                         : LocText(7641, QStringLiteral("Haluatko poistaa yhteenvedon %s?")),
                                 {tilapainen->Nimi()});
  if (ShowMessageBox(kysymys, otsikko, MB_YESNO) != IDYES) return;
  // When the open summary was the one deleted, Save is disabled, as its card is gone. The settings
  // stay on the form and can be saved under a name.
  if (tilapainen->Poista() && nro == FYhteenveto->Numero()) FArvYhtForm->TallennaMnu->SetEnabled(false);
}

void TCustomYhtVeto::Ominaisuudet() {
  auto f = std::make_unique<TTulostePropForm>(nullptr);
  f->SetStyle(TYhteenvetoProp);
  f->SetEsiKanta(FKanta);
  f->TulKaikkiKoulut->SetChecked(FYhteenveto->KaikkiKoulut());
  f->SetOmistajaRyhma(FYhteenveto->OikeusRyhmalla());
  f->SetOmistajaKoulu(FYhteenveto->Koulu());
  // The rights of the student register decide what may be changed; the
  // owner list is filled with the schools here.
  f->EnabloiOikeudet(FKanta ? FKanta->Nimi() : QString());
  CenterForm(f.get(), FArvYhtForm);
  f->ShowModal();
  if (Application && Application->Terminated()) {
    (void)f.release();
    return;
  }
  if (!f->OkClicked()) return;
  // The new owner and visibility go into the record in memory; the store sees them at the next
  // save.
  FYhteenveto->SetKaikkiKoulut(f->TulKaikkiKoulut->Checked());
  FYhteenveto->SetOikeusRyhmalla(f->OmistajaRyhma());
  FYhteenveto->SetKoulu(f->OmistajaKoulu());
}

/*
 * Runs a transfer inside one register as two modal wizards, one after the other. The export form
 * writes the chosen fields into a list of lines in memory; the list is copied out before that form
 * is destroyed and is handed to the import form, which reads it back against the same register.
 * Both forms reuse the general wizards and override single steps: the export ends after its card
 * step, and the import starts from step 1 with a memory loader and with new cards switched off.
 * Writer and loader are both set to csUtf and must stay in agreement.
 */
#include "registry/transfers/SiirrotRekisterinSisalla.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/transfers/Savers.h"
#include "registry/transfers/ToSelkar.h"

// ---------------------------------------------------------------------------
// The run

bool TRekisterinSisainenSiirto::Init(TCustomForm* Caller, TKanta* Kanta, TCaptionControl* Ctrl,
                                     const TIntegerArray& Valitut) {
  if (!Kanta) return false;
  QStringList rivit;
  {
    // The inner block destroys the export form before the import form is made, so the lines have
    // to be copied into rivit while vie still exists.
    auto vie = std::make_unique<TFromRekisterinSisallaForm>(nullptr);
    CenterForm(vie.get(), Caller);
    vie->SetKanta(Kanta);
    vie->SetValitut(Valitut);
    vie->SetControl(Ctrl);
    if (vie->ShowModal() != mrOk) return false;
    TSafeStringList* data = vie->SiirtoData();
    for (int i = 0; data && i < data->Count(); ++i) rivit << data->Get(i);
  }
  auto tuo = std::make_unique<TToRekisterinSisallaForm>(nullptr);
  CenterForm(tuo.get(), Caller);
  tuo->SetKanta(Kanta);
  tuo->SetSiirtoData(rivit);
  tuo->ShowModal();
  return true;
}

// ---------------------------------------------------------------------------
// The export side

TFromRekisterinSisallaForm::TFromRekisterinSisallaForm(TComponent* AOwner) : TFromSelkarForm(AOwner) {
  FRekisterinSisainen = true;
}

// Type and step are set before the base call, which shows the form in that state; the captions
// come after it so that they replace whatever the base put there.
void TFromRekisterinSisallaForm::FormShow() {
  TCustomFromSiirto* s = Siirto();
  s->SetTyyppi(0);
  s->SetVaihe(TFromSiirtoVaihe::Kentat);
  TFromSelkarForm::FormShow();
  FromSelkarFrame->SetCaption(LocText(4515, QStringLiteral("Tiedonsiirto")));
  SetCaption(LocText(11535, QStringLiteral("Siirto rekisterin sisällä")));
}

void TFromRekisterinSisallaForm::NaytaKentat() {
  // Defaults are added only to an empty list, so coming back to this step neither duplicates
  // fields nor discards the user's own choice.
  if (Siirto()->KenttaLista().empty()) LisaaOletusKentat();
  Edellinen->SetVisible(false);
  TFromSelkarForm::NaytaKentat();
}

void TFromRekisterinSisallaForm::SeuraavaClick(TObject* Sender) {
  if (Siirto()->Vaihe() != TFromSiirtoVaihe::Kortit) {
    TFromSelkarForm::SeuraavaClick(Sender);
    return;
  }
  // The order matters: nothing is written until the step's own check passes. If either part fails,
  // the form stays open on the card step and Init never sees mrOk.
  if (!Siirto()->TarkistaVaihe() || !KirjoitaMuistiin()) return;
  SetModalResult(mrOk);
  // A modal result closes only a form shown with ShowModal; otherwise the form has to be closed
  // here.
  if (!Modal()) Close();
}

void TFromRekisterinSisallaForm::LisaaOletusKentat() {
  TCustomFromSiirto* s = Siirto();
  auto numero = std::make_unique<TFrKentta>(Kanta());
  numero->SetNimi(LocText(266, QStringLiteral("Korttinumero")));
  numero->SetMaaritys(QStringLiteral("V1"));
  s->AddKentta(std::move(numero));
  TSelkarKentat* kentat = SelkarKentat();
  const int32_t f = FControl ? FControl->Kentta() : 0;
  TKenttaMaaritys* m = FControl && kentat ? kentat->Kentta(Kanta(), f) : nullptr;
  // Without a control, or when its field has no definition, the card number remains the sole
  // default field.
  if (!m) return;
  auto k = std::make_unique<TFrKentta>(Kanta());
  auto* linkki = dynamic_cast<TQuorLinkBox*>(FControl);
  // The second cast keeps a TQuorFreeLinkBox out of the link branch even if it also passes as a
  // TQuorLinkBox; it is exported like a plain field, as "K" and its number.
  if (!linkki || dynamic_cast<TQuorFreeLinkBox*>(FControl)) {
    k->SetMaaritys(QStringLiteral("K") + QString::number(f));
    k->SetNimi(FControl->Caption());
  } else {
    // The linked card's display text: every field reference of the link
    // format is reached through the link.
    // A layout entry without a format of its own shows the definition's.
    QString muoto = m->AluKentta() ? m->AluKentta()->LinkMuoto() : QString();
    if (muoto.isEmpty()) muoto = m->LinkMuoto();
    const QString eteen = QStringLiteral("K%1^").arg(f);
    QString lauseke;
    qsizetype alku = 0;
    // The loop runs one past the end so that the last piece is flushed too. With f = 12, the
    // format K3&", "&K5 splits into K3, the quoted text and K5, and becomes K12^K3&", "&K12^K5.
    // Only a piece's first character decides whether it gets the prefix.
    for (qsizetype i = 0; i <= muoto.size(); ++i) {
      if (i < muoto.size() && muoto[i] != u'&' && muoto[i] != u'+') continue;
      const QString pala = muoto.mid(alku, i - alku);
      // An empty piece gives a null character that matches no letter, so adjacent separators are
      // copied through unchanged.
      const QChar eka = pala.isEmpty() ? QChar() : pala[0].toUpper();
      if (eka == u'F' || eka == u'K' || eka == u'L' || eka == u'N' || eka == u'V')
        lauseke += eteen + pala;
      else
        lauseke += pala;
      if (i < muoto.size()) lauseke += muoto[i];
      alku = i + 1;
    }
    k->SetMaaritys(lauseke);
    k->SetNimi(KannanHakuriviAsText(Kanta(), lauseke));
  }
  s->AddKentta(std::move(k));
}

bool TFromRekisterinSisallaForm::KirjoitaMuistiin() {
  TSelkar4Saver saver;
  saver.SetSender(TiedostoNimiArvot().Koulu);
  saver.SetKentat(Siirto()->KenttaLista());
  // Clearing first keeps a repeated attempt from adding its lines after those of an earlier one.
  SiirtoData()->Clear();
  saver.SetTulosLista(SiirtoData());
  saver.SetMerkkisarja(csUtf);
  TCursorScope kursori;
  // SuoritaSiirto returns true on failure; the saver is closed here only after a successful run.
  if (SuoritaSiirto(&saver)) return false;
  saver.Sulje();
  return true;
}

// ---------------------------------------------------------------------------
// The import side

TToRekisterinSisallaForm::TToRekisterinSisallaForm(TComponent* AOwner) : TToSelkarForm(AOwner) {}

void TToRekisterinSisallaForm::Aloita() {
  SetCaption(LocText(11535, QStringLiteral("Siirto rekisterin sisällä")));
  ToSelkarFrame->SetCaption(LocText(4515, QStringLiteral("Tiedonsiirto")));
  MSarjaFrame->SetItemIndex(3);
  FFirstVaihe = 1;
  FVaihe = 0;
  // NaytaVaihe acts on the current FVaihe, so step 0 is hidden before the number changes and step
  // 1 is shown after it.
  NaytaVaihe(false);
  FVaihe = 1;
  NaytaVaihe(true);
}

void TToRekisterinSisallaForm::NaytaVaihe(bool Nayta) {
  TToSelkarForm::NaytaVaihe(Nayta);
  if (Nayta && FVaihe == 1) {
    MSarjaFrame->SetEnabled(false);
    KaikkiUutenaChk->SetVisible(false);
  }
}

void TToRekisterinSisallaForm::AlustaAsetukset() {
  if (!FSiirto) {
    FSiirto = std::make_unique<TToSelkarSiirto>();
    FSiirto->SetKanta(Kanta());
  }
  FSiirto->SetIkkuna(this);
  FSiirto->SetLoaderNum(TToSelkarSiirto::kOmaSiirtotiedosto);
  // The loader is made once and kept when the user returns to the settings, so a later
  // SetSiirtoData would not reach it.
  if (!FSiirto->Loader()) {
    auto l = std::make_unique<TFromMemoryLoader>();
    l->InitMemory(FSiirtoData);
    FSiirto->SetLoader(std::move(l));
  }
  FSiirto->Loader()->SetCharSet(csUtf);
  const TToSelkarSiirto::TSiirtoOptiot& o = FSiirto->Optiot();
  IsotPieniksi->SetChecked(o.Sisaltaa(soU2L));
  HuomioiArkisto->SetChecked(o.Sisaltaa(soArkisto));
  CaseSensitiveChk->SetChecked(o.Sisaltaa(soCaseSens));
  SailytaVanhatChk->SetChecked(o.Sisaltaa(soMonirivit));
  KaikkiUutenaChk->SetChecked(false);
  // The handler is called directly so that its effects apply even when the box was already clear.
  KaikkiUutenaChkClick(nullptr);
}

void TToRekisterinSisallaForm::AlustaKentat() {
  if (!FSiirto) return;
  // The header is read once. If it still names no fields after that, the user is told and the
  // wizard closes.
  if (FSiirto->GetKenttaLkm() == 0) {
    FSiirto->LueMaaritykset();
    TaytaKentat();
  }
  if (FSiirto->GetKenttaLkm() == 0) {
    OptionRequest(LocText(4441, QStringLiteral("Tiedonsiirtoon ei ole määritelty siirrettäviä kenttiä.")),
                  LocText(4467, QStringLiteral("Ei siirrettävää")), nullptr, 0, rqOk, false, IDI_WARNING, this);
    Sulje();
  }
}

void TToRekisterinSisallaForm::AlustaTiedot() {
  TToSelkarForm::AlustaTiedot();
  // Only existing cards change: records whose number matched no card stay
  // hidden and are never saved.
  FUudetChk->SetChecked(false);
  PaivitaNaytettavat();
  FUudetChk->SetEnabled(false);
  FUudetLbl->SetVisible(false);
}

// The base must run first, since its enabling would otherwise undo the disabling below. A checked
// box is left as the base set it.
void TToRekisterinSisallaForm::PaivitaLukumaarat() {
  TToSelkarForm::PaivitaLukumaarat();
  // Every recount (the other filters, Delete) would enable "Uusia:" again,
  // and a checked box would save the unmatched records as new cards.
  if (FVaihe == 5 && !FUudetChk->Checked()) FUudetChk->SetEnabled(false);
}

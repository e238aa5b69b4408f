/*
 * Builds a small dialog in code for choosing a period and whether a transfer covers just the
 * selected rows, and answers the exporter's calls with a notice. The caller sets mode, school and
 * selection before showing, because the setters write straight into the controls and FormShow
 * reads the mode as the dialog opens. SetKoulu fills the combo box and FJaksot row by row, and
 * ValittuJakso uses the combo's row number to find the period again. The three transfer methods at
 * the end show the same message and return false.
 */
#include "vakri/exchange/VakriPkForm.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"

namespace {

constexpr int PkIkoniInfo = 32516;

}  // namespace

TVakriPkForm::TVakriPkForm(TComponent* AOwner)
    : TForm(AOwner), FValitutRyhmat(std::make_unique<TSafeTList>()), FJaksot(std::make_unique<TSafeTList>()) {
  SetCaption(QStringLiteral("Arviointikirjojen muodostus"));
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  const int x = ScaleByDpi(8);
  const int leveys = ScaleByDpi(300);
  auto* otsikko = new TLabel(this);
  otsikko->SetParent(this);
  otsikko->SetCaption(LocText(17, QStringLiteral("Jakso")));
  otsikko->SetBounds(x, ScaleByDpi(8), leveys, ScaleByDpi(16));
  FJaksoCombo = new TComboBox(this);
  FJaksoCombo->SetParent(this);
  FJaksoCombo->SetStyle(csDropDownList);
  FJaksoCombo->SetBounds(x, ScaleByDpi(26), leveys, ScaleByDpi(24));
  FVainValitutBox = new TCheckBox(this);
  FVainValitutBox->SetParent(this);
  FVainValitutBox->SetCaption(QStringLiteral("Vain valitut"));
  FVainValitutBox->SetBounds(x, ScaleByDpi(58), leveys, ScaleByDpi(20));
  FOk = new TButton(this);
  FOk->SetParent(this);
  FOk->SetCaption(QStringLiteral("OK"));
  FOk->SetDefault(true);
  FOk->SetModalResult(mrOk);
  FOk->SetBounds(x, ScaleByDpi(90), ScaleByDpi(75), ScaleByDpi(25));
  FPeruuta = new TButton(this);
  FPeruuta->SetParent(this);
  FPeruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  FPeruuta->SetCancel(true);
  FPeruuta->SetModalResult(mrCancel);
  FPeruuta->SetBounds(x + leveys - ScaleByDpi(75), ScaleByDpi(90), ScaleByDpi(75), ScaleByDpi(25));
  SetClientSize(leveys + 2 * x, ScaleByDpi(123));
  OnShow = [this](TObject*) { FormShow(); };
}

TVakriPkForm::~TVakriPkForm() = default;

void TVakriPkForm::SetDisableValitut(bool Value) {
  FDisableValitut = Value;
  FVainValitutBox->SetEnabled(!Value);
}

bool TVakriPkForm::VainValitut() const { return FVainValitutBox->Checked(); }

void TVakriPkForm::SetVainValitut(bool Value) { FVainValitutBox->SetChecked(Value); }

// Copies the entries, so the caller's list may change or go afterwards; null leaves the selection
// empty.
void TVakriPkForm::SetValitutRyhmat(const TSafeTList* Value) {
  FValitutRyhmat->Clear();
  for (int i = 0; Value && i < Value->Count(); ++i) FValitutRyhmat->Add(Value->Items(i));
}

void TVakriPkForm::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  // The periods of the current period system, the current one chosen.
  FJaksot->Clear();
  FJaksoCombo->Items()->Clear();
  TJaksoJarj* jj = FKoulu ? FKoulu->CurrentJaksoJarj() : nullptr;
  TJakso* nykyinen = FKoulu ? FKoulu->CurrentJakso() : nullptr;
  int valittu = -1;
  for (int i = 0; jj && jj->Jaksot() && i < jj->Jaksot()->Count(); ++i) {
    auto* j = dynamic_cast<TJakso*>(VakriOlio(jj->Jaksot()->Items(i)));
    // An entry that is not a period is left out of both lists, because a row missing from just one
    // would shift the rows after it.
    if (!j) continue;
    // Taken before the add, the count is the row this period is about to get: with one period
    // already listed it gives 1, the second row.
    if (j == nykyinen) valittu = FJaksot->Count();
    FJaksot->Add(j);
    FJaksoCombo->Items()->Add(j->Caption());
  }
  // If the current period is not among those listed, the first row is chosen. With no rows at all
  // valittu stays -1 and ValittuJakso returns null.
  if (valittu < 0 && FJaksot->Count() > 0) valittu = 0;
  FJaksoCombo->SetItemIndex(valittu);
}

TJakso* TVakriPkForm::ValittuJakso() const {
  const int i = FJaksoCombo->ItemIndex();
  // The cast needs no check, since SetKoulu adds nothing but TJakso objects to FJaksot.
  return i >= 0 && i < FJaksot->Count() ? static_cast<TJakso*>(VakriOlio(FJaksot->Items(i))) : nullptr;
}

TJaksoJarj* TVakriPkForm::ValittuJJarj() const { return FKoulu ? FKoulu->CurrentJaksoJarj() : nullptr; }

void TVakriPkForm::FormShow() {
  // In rmValRyh and rmValOpp the period is shown but cannot be changed, so ValittuJakso then gives
  // the row SetKoulu chose.
  FJaksoCombo->SetEnabled(FRuutuMode == rmAjat || FRuutuMode == rmArvPk || FRuutuMode == rmArvMuuPk);
}

TVakriPkMaker::TVakriPkMaker() = default;
TVakriPkMaker::~TVakriPkMaker() = default;

void IlmoitaSiirtoEiKaytossa(TForm* Omistaja) {
  ShowOptionMessage(QStringLiteral("Siirto Selkariin ei ole vielä käytettävissä. Tietoja ei siirretty."),
                    LocText(5447, QStringLiteral("Tiedonsiirrot")), nullptr, 0, false, PkIkoniInfo, Omistaja);
}

bool TVakriPkMaker::SiirraAjat(TSafeTList*) {
  IlmoitaSiirtoEiKaytossa(FOwnerForm);
  return false;
}

bool TVakriPkMaker::PoistaValintoja(TSafeTList*, TSafeTList*, uint8_t) {
  IlmoitaSiirtoEiKaytossa(FOwnerForm);
  return false;
}

bool TVakriPkMaker::TeePk(TSafeTList*, bool) {
  IlmoitaSiirtoEiKaytossa(FOwnerForm);
  return false;
}

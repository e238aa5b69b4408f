/*
 * Runs the dialog over one number field and a two-way unit choice, where item 0 is study weeks and
 * item 1 contact-teaching hours. SetRyhmat records the starting unit that MoodiMuuttui later
 * compares with. Until FormShow sets FInit, a change of unit leaves the number alone; after that
 * TyyppiClick converts it with LahiopetusKerroin, until a key is pressed in the field. The outcome
 * is the modal result, mrYes or mrNo, with the value left in Kesto and LahiopetusOv.
 */
#include "vakri/basedata/VakriMuutaRyhmanKestoForm.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"

TMuutaRyhmanKestoDlg::TMuutaRyhmanKestoDlg(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetClientWidth(ScaleByDpi(260));
  SetClientHeight(ScaleByDpi(150));
  Tyyppi = new TRadioGroup(this);
  Tyyppi->SetParent(this);
  Tyyppi->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(244), ScaleByDpi(64));
  Tyyppi->SetCaption(QStringLiteral("Ryhmän kesto:"));
  Tyyppi->Items()->Add(LocText(2504, QStringLiteral("Opintoviikkoina")));
  Tyyppi->Items()->Add(LocText(2503, QStringLiteral("Lähiopetustunteina (h)")));
  Tyyppi->SetItemIndex(0);
  Tyyppi->OnClick = [this](TObject* S) { TyyppiClick(S); };
  Rivi = new TEdit(this);
  Rivi->SetParent(this);
  Rivi->SetBounds(ScaleByDpi(8), ScaleByDpi(80), ScaleByDpi(244), ScaleByDpi(21));
  Rivi->OnKeyPress = [this](TObject* S, QChar& K) { RiviKeyPress(S, K); };
  Ok = new TButton(this);
  Ok->SetParent(this);
  Ok->SetBounds(ScaleByDpi(8), ScaleByDpi(114), ScaleByDpi(90), ScaleByDpi(25));
  Ok->SetCaption(QStringLiteral("Ok"));
  Ok->OnClick = [this](TObject* S) { OkClick(S); };
  Hylkaa = new TButton(this);
  Hylkaa->SetParent(this);
  Hylkaa->SetBounds(ScaleByDpi(162), ScaleByDpi(114), ScaleByDpi(90), ScaleByDpi(25));
  Hylkaa->SetCaption(QStringLiteral("Hylkää"));
  Hylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };
  Hylkaa->SetCancel(true);

  // FormCreate
  SetCaption(LocText(2506, QStringLiteral("Anna ryhmän uusi kesto")));
  Tyyppi->SetCaption(LocText(2505, QStringLiteral("Ryhmän kesto ilmoitetaan:")));
  Ok->SetCaption(LocText(2502, QStringLiteral("OK")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  OnShow = [this](TObject*) { FormShow(); };
}

void TMuutaRyhmanKestoDlg::FormShow() {
  if (Rivi->CanFocus()) Rivi->SetFocus();
  // Set last, so that the item index given by SetRyhmat before showing is not taken for a user's
  // switch and does not convert the number.
  FInit = true;
}

void TMuutaRyhmanKestoDlg::SetRyhmat(TSafeTList* Value) {
  FRyhmat = Value;
  auto* eka = Value && Value->Count() > 0 ? dynamic_cast<TRyhma*>(VakriOlio(Value->Items(0))) : nullptr;
  FOrigMoodi = eka && eka->IsLahiopetus() ? 1 : 0;
  Tyyppi->SetItemIndex(FOrigMoodi);
  // One group with chained bars is enough to lock the unit choice for the whole selection; the
  // search stops at the first one found.
  bool ketjutettu = false;
  for (int i = 0; Value && i < Value->Count() && !ketjutettu; ++i)
    if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(Value->Items(i)))) ketjutettu = r->IsRyhmanPalkkejaKetjutettu();
  Tyyppi->SetEnabled(!ketjutettu);
}

TMurtoLuku TMuutaRyhmanKestoDlg::Kesto() const { return StrToMurto(Rivi->Text()); }

void TMuutaRyhmanKestoDlg::SetKesto(TMurtoLuku Value) {
  Rivi->SetText(QString());
  // Zero and negative durations leave the field blank.
  if (MurtoIsPositive(Value)) Rivi->SetText(MurtoToStr(Value));
}

bool TMuutaRyhmanKestoDlg::LahiopetusOv() const { return Tyyppi->ItemIndex() == 1; }

bool TMuutaRyhmanKestoDlg::MoodiMuuttui() const { return Tyyppi->ItemIndex() != FOrigMoodi; }

TMurtoLuku TMuutaRyhmanKestoDlg::LahiopetusKerroin() const {
  const TMurtoLuku d = FKoulu ? FKoulu->GetDefaultLaskennallinenPituus() : MurtoZero();
  TMurtoLuku tulos = d;
  // The first group has nothing to agree with: tulos still holds the default then, and comparing
  // would reject any other rate.
  bool eka = true;
  for (int i = 0; FRyhmat && i < FRyhmat->Count(); ++i) {
    auto* g = dynamic_cast<TRyhma*>(VakriOlio(FRyhmat->Items(i)));
    if (!g) continue;
    // The course type's own rate comes first, then the course's hours divided by its Vvt, then the
    // default. A course of 76 hours and Vvt 2 gives 38.
    TMurtoLuku r = g->KurssiTyyppi() ? g->KurssiTyyppi()->LahiopetusPerOv() : MurtoZero();
    if (MurtoIsZero(r) && g->Kurssi() && !MurtoIsZero(g->Kurssi()->Vvt()))
      r = MurtoDiv(g->Kurssi()->Lahiopetus(), g->Kurssi()->Vvt());
    if (MurtoIsZero(r)) r = d;
    // Compared by value: 76/2 agrees with 38.
    if (!eka && !MurtoEquals(r, tulos)) return d;
    tulos = r;
    eka = false;
  }
  return tulos;
}

void TMuutaRyhmanKestoDlg::TyyppiClick(TObject*) {
  // After a key press the number counts as typed in the unit now chosen, so switching no longer
  // converts it.
  if (!FInit || FMuokattu) return;
  TMurtoLuku v = StrToMurto(Rivi->Text());
  if (MurtoIsPositive(v)) {
    const TMurtoLuku k = LahiopetusKerroin();
    // No known rate (no default length and no group gives one): the number
    // cannot be converted, so it is kept rather than emptied by v / 0.
    if (MurtoIsPositive(k)) {
      // ItemIndex is already the new unit here. At a rate of 38, 2 weeks become 76 hours, and
      // switching back gives 76 / 38 = 2.
      v = Tyyppi->ItemIndex() == 1 ? MurtoMul(k, v) : MurtoDiv(v, k);
      Rivi->SetText(MurtoToStr(v));
    }
  } else {
    Rivi->SetText(QString());
  }
  if (Rivi->CanFocus()) Rivi->SetFocus();
}

void TMuutaRyhmanKestoDlg::RiviKeyPress(TObject*, QChar& Key) {
  const QChar k = Key;
  FMuokattu = true;
  if (k == QChar(13)) {
    // The key is consumed so that the edit field does not handle Enter as well.
    Key = QChar(0);
    Ok->Click();
  } else if (k == QChar(27)) {
    HylkaaClick(nullptr);
  }
}

void TMuutaRyhmanKestoDlg::HylkaaClick(TObject*) { SetModalResult(mrNo); }

void TMuutaRyhmanKestoDlg::OkClick(TObject*) {
  // The question concerns a change of unit with a real duration; anything else is accepted at
  // once, an empty or zero field included.
  if (!MoodiMuuttui() || !MurtoIsPositive(Kesto())) {
    SetModalResult(mrYes);
    return;
  }
  const QString viesti =
      (Tyyppi->ItemIndex() == 1
           ? LocText(2500, QStringLiteral("Olet muuttamassa ryhmän keston opintoviikoista lähiopetustunneiksi."))
           : LocText(2501, QStringLiteral("Olet muuttamassa ryhmän keston lähiopetustunneista opintoviikoiksi."))) +
      QStringLiteral("\r\n") + LocText(230, QStringLiteral("Haluatko varmasti tallentaa?"));
  if (OptionRequest(viesti, LocText(2499, QStringLiteral("Ryhmän keston muutos")), nullptr, 0, rqYesNo | rqNoDefault,
                    false, 32515, this) != -1)
    SetModalResult(mrYes);
}

#include "vakri/trays/VakriToistokaavaTarkistusDlg.h"

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"

TVakriToistokaavaTarkistusDlg::TVakriToistokaavaTarkistusDlg(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(306), ScaleByDpi(185));

  RadioGroup = new TRadioGroup(this);
  RadioGroup->SetName(QStringLiteral("RadioGroup"));
  RadioGroup->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(290), ScaleByDpi(113));
  RadioGroup->SetAnchors(TAnchors{akLeft, akTop, akRight});
  RadioGroup->SetParent(this);
  RadioGroup->OnClick = [this](TObject* s) { RadioGroupClick(s); };

  AlaKysy = new TCheckBox(this);
  AlaKysy->SetName(QStringLiteral("AlaKysy"));
  AlaKysy->SetBounds(ScaleByDpi(12), ScaleByDpi(127), ScaleByDpi(286), ScaleByDpi(17));
  AlaKysy->SetParent(this);

  Ok = new TButton(this);
  Ok->SetName(QStringLiteral("Ok"));
  Ok->SetAnchors(TAnchors{akLeft, akBottom});
  Ok->SetParent(this);
  Ok->SetDefault(true);
  Ok->OnClick = [this](TObject* s) { OkClick(s); };

  Peruuta = new TButton(this);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  Peruuta->SetAnchors(TAnchors{akRight, akBottom});
  Peruuta->SetParent(this);
  Peruuta->SetCancel(true);
  Peruuta->OnClick = [this](TObject* s) { PeruutaClick(s); };

  FLisaParams.clear();
  AlaKysy->SetVisible(false);
  SetMoodi(tmMuokkaus);
}

TVakriToistokaavaTarkistusDlg::~TVakriToistokaavaTarkistusDlg() = default;

void TVakriToistokaavaTarkistusDlg::SetMoodi(TToistoMoodi Value) {
  FMoodi = Value;
  TStrings* items = RadioGroup->Items();
  items->Clear();
  if (Value == tmMuokkaus) {
    items->Add(LocText(8222, QStringLiteral("Muokkaa vain valittua sijoitusta")));
    items->Add(LocText(8223, QStringLiteral("Muokkaa myös tulevia sijoituksia")));
    items->Add(LocText(8224, QStringLiteral("Muokkaa myös aiempia sijoituksia")));
    items->Add(LocText(8225, QStringLiteral("Muokkaa kaikkia sijoituksia")));
  } else {
    items->Add(LocText(8218, QStringLiteral("Poista vain valittu sijoitus")));
    items->Add(LocText(8219, QStringLiteral("Poista myös tulevat sijoitukset")));
    items->Add(LocText(8220, QStringLiteral("Poista myös aiemmat sijoitukset")));
    items->Add(LocText(8221, QStringLiteral("Poista kaikki sijoitukset")));
  }
  RadioGroup->SetItemIndex(0);
  AlaKysy->SetVisible(Value == tmMuokkaus);
  FLisaParams = Value == tmMuokkaus ? QStringLiteral("!") : QString();
}

bool TVakriToistokaavaTarkistusDlg::ShowDialog() const { return !(AlaKysy->Visible() && AlaKysy->Checked()); }

void TVakriToistokaavaTarkistusDlg::SetShowDialog(bool Value) { AlaKysy->SetChecked(Value); }

void TVakriToistokaavaTarkistusDlg::SetParentForm(TCustomForm* Value) {
  FParentForm = Value;
  SetPopupMode(pmExplicit);
  SetPopupParent(Value);
}

QString TVakriToistokaavaTarkistusDlg::Params() const {
  if (!FOK) return QString();
  switch (RadioGroup->ItemIndex()) {
    case 1: return QStringLiteral(">") + FLisaParams;
    case 2: return QStringLiteral("<") + FLisaParams;
    case 3: return QStringLiteral("<>") + FLisaParams;
    default: return QString();
  }
}

void TVakriToistokaavaTarkistusDlg::DoShow() {
  SetClientHeight(ScaleByDpi(AlaKysy->Visible() ? 210 : 185));
  const int napinY = ClientHeight() - ScaleByDpi(33);
  Ok->SetBounds(ScaleByDpi(8), napinY, ScaleByDpi(75), ScaleByDpi(25));
  Peruuta->SetBounds(ClientWidth() - ScaleByDpi(83), napinY, ScaleByDpi(75), ScaleByDpi(25));
  RadioGroupClick(RadioGroup);
  SetCaption(LocText(8215, QStringLiteral("Sijoitus on toistuva")));
  RadioGroup->SetCaption(LocText(8216, QStringLiteral("Mitä sijoituksia muokataan?")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  AlaKysy->SetCaption(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
  FOK = false;
  CenterForm(this, Screen ? Screen->ActiveForm() : nullptr);
  TForm::DoShow();
}

void TVakriToistokaavaTarkistusDlg::OkClick(TObject*) {
  FOK = true;
  SetModalResult(6);
}

void TVakriToistokaavaTarkistusDlg::PeruutaClick(TObject*) { SetModalResult(2); }

void TVakriToistokaavaTarkistusDlg::RadioGroupClick(TObject*) {
  AlaKysy->SetEnabled(AlaKysy->Visible() && RadioGroup->ItemIndex() == 0);
}

/*
 * Builds a fixed-border dialog from a read-only instruction text and five buttons, and passes the
 * clicks on to the transfer job given with SetSiirto. The job does the work and keeps the rows and
 * the errors; after a run the form asks for their counts and enables its buttons by them. The job
 * is borrowed and not freed here, so it must outlive the form's use of it. While no job is set,
 * the job buttons do nothing. Until a run has given a result, only the run and close buttons are
 * enabled.
 */
#include "registry/national/CustomSiirtoFrm.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "registry/national/siirto.h"

TCustomSiirtoForm::TCustomSiirtoForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("CustomSiirtoForm"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(361), ScaleByDpi(145));

  OhjeMemo = new TMemo(this);
  OhjeMemo->SetName(QStringLiteral("OhjeMemo"));
  OhjeMemo->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(345), ScaleByDpi(100));
  OhjeMemo->SetAlignment(taCenter);
  OhjeMemo->SetReadOnly(true);
  OhjeMemo->SetBorderStyle(bsNone);
  OhjeMemo->SetColor(clBtnFace);
  OhjeMemo->SetTabStop(false);
  OhjeMemo->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  OhjeMemo->SetParent(this);

  // Callers give unscaled design pixels, and the scaling to the screen's DPI happens here once.
  // The form owns the button and so frees it.
  auto nappi = [this](const char* Nimi, int Vasen, int Yla, int Leveys, TAnchors Ankkurit) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(Yla), ScaleByDpi(Leveys), ScaleByDpi(25));
    b->SetAnchors(Ankkurit);
    b->SetParent(this);
    return b;
  };
  Siirra = nappi("Siirra", 128, 84, 105, TAnchors{akLeft, akRight, akBottom});
  Siirra->OnClick = [this](TObject* s) { SiirraClick(s); };
  Virheet = nappi("Virheet", 8, 116, 81, TAnchors{akRight, akBottom});
  Virheet->OnClick = [this](TObject* s) { VirheetClick(s); };
  Tallenna = nappi("Tallenna", 96, 116, 81, TAnchors{akRight, akBottom});
  Tallenna->OnClick = [this](TObject* s) { TallennaClick(s); };
  Tulosta = nappi("Tulosta", 184, 116, 81, TAnchors{akRight, akBottom});
  Tulosta->OnClick = [this](TObject* s) { TulostaClick(s); };
  Paluu = nappi("Paluu", 272, 116, 81, TAnchors{akRight, akBottom});
  Paluu->OnClick = [this](TObject* s) { PaluuClick(s); };
  Virheet->SetEnabled(false);
  Tallenna->SetEnabled(false);
  Tulosta->SetEnabled(false);

  OnShow = [this](TObject* s) { FormShow(s); };
}

void TCustomSiirtoForm::SetOhje(const QString& Value) {
  FOhje = Value;
  OhjeMemo->SetText(Value);
}

void TCustomSiirtoForm::FormShow(TObject*) {
  Virheet->SetCaption(LocText(219, QStringLiteral("Näytä virheet")));
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Tulosta->SetCaption(LocText(20, QStringLiteral("Tulosta")));
  Paluu->SetCaption(LocText(34, QStringLiteral("Paluu")));
  Siirra->SetCaption(LocText(4498, QStringLiteral("Tee tiedonsiirto")));
  if (Siirra->CanFocus()) Siirra->SetFocus();
}

void TCustomSiirtoForm::SiirraClick(TObject* Sender) {
  if (!FSiirto) return;
  FSiirto->SiirraClick(Sender);
  // When TiedotOk is false, the three result buttons keep the state that an earlier run left them
  // in.
  if (!FSiirto->TiedotOk()) return;
  // Errors and rows are judged apart: a run with 3 errors and 0 rows enables Virheet but neither
  // Tallenna nor Tulosta.
  Virheet->SetEnabled(FSiirto->ErrorCount() > 0);
  Tallenna->SetEnabled(FSiirto->SiirtoLista()->Count() > 0);
  Tulosta->SetEnabled(Tallenna->Enabled());
}

void TCustomSiirtoForm::VirheetClick(TObject* Sender) {
  if (FSiirto) FSiirto->VirheetClick(Sender);
}

void TCustomSiirtoForm::TallennaClick(TObject* Sender) {
  if (FSiirto) FSiirto->TallennaClick(Sender);
}

void TCustomSiirtoForm::TulostaClick(TObject* Sender) {
  if (FSiirto) FSiirto->TulostaClick(Sender);
}

void TCustomSiirtoForm::PaluuClick(TObject*) { Close(); }

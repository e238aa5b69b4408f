#include "vakri/selections/ValForm.h"

#include "Utils/Locale.h"

TValForm::TValForm(TComponent* AOwner) : TVakriPaaForm(AOwner) {
  SetBounds(0, 0, 1000, 700);
  FMainMenu = new TMainMenu(this);
  FIkkunaItem = new TMenuItem(this);
  FIkkunaItem->SetCaption(IkkunanNimi());
  FMainMenu->Items()->Add(FIkkunaItem);
  SetMenu(FMainMenu);
  OnShow = [this](TObject*) { FValikot.Luo(this, FMainMenu, FIkkunaItem, kwValinnat, false); };
  OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

TValForm::~TValForm() = default;

QString TValForm::IkkunanNimi() const { return LocText(26, QStringLiteral("Valinnat")); }

void TValForm::ReleaseSubForms() {}

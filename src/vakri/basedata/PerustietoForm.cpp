#include "vakri/basedata/PerustietoForm.h"

#include "Utils/Locale.h"

TPerustietoForm::TPerustietoForm(TComponent* AOwner) : TVakriPaaForm(AOwner) {
  SetBounds(0, 0, 1000, 700);
  FMainMenu = new TMainMenu(this);
  FIkkunaItem = new TMenuItem(this);
  FIkkunaItem->SetCaption(IkkunanNimi());
  FMainMenu->Items()->Add(FIkkunaItem);
  SetMenu(FMainMenu);
  OnShow = [this](TObject*) { FValikot.Luo(this, FMainMenu, FIkkunaItem, kwPerustiedot, false); };
  OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

TPerustietoForm::~TPerustietoForm() = default;

QString TPerustietoForm::IkkunanNimi() const { return LocText(102, QStringLiteral("Perustiedot")); }

void TPerustietoForm::ReleaseSubForms() {}

#include "vakri/trays/RyhForm.h"

#include "Utils/Locale.h"

TRyhForm::TRyhForm(TComponent* AOwner) : TVakriPaaForm(AOwner) {
  SetBounds(0, 0, 1000, 700);
  FMainMenu = new TMainMenu(this);
  FIkkunaItem = new TMenuItem(this);
  FIkkunaItem->SetCaption(IkkunanNimi());
  FMainMenu->Items()->Add(FIkkunaItem);
  SetMenu(FMainMenu);
  OnShow = [this](TObject*) { FValikot.Luo(this, FMainMenu, FIkkunaItem, kwRyhmittely, false); };
  OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

TRyhForm::~TRyhForm() = default;

QString TRyhForm::IkkunanNimi() const { return LocText(69, QStringLiteral("Ryhmittely")); }

void TRyhForm::ReleaseSubForms() {}

void TRyhForm::SetValitutOliot(const QByteArray& Oliot, int) { FValitutOliot = Oliot; }

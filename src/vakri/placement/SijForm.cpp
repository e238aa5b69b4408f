#include "vakri/placement/SijForm.h"

#include "Utils/Locale.h"
#include "vakri/placement/MiniForm.h"

TSijForm::TSijForm(TComponent* AOwner) : TVakriPaaForm(AOwner) {
  SetBounds(0, 0, 1000, 700);
  FMainMenu = new TMainMenu(this);
  FIkkunaItem = new TMenuItem(this);
  FIkkunaItem->SetCaption(IkkunanNimi());
  FMainMenu->Items()->Add(FIkkunaItem);
  SetMenu(FMainMenu);
  OnShow = [this](TObject*) {
    FValikot.Luo(this, FMainMenu, FIkkunaItem, kwSijoittelu, true);
    FValikot.Uusi->PienoisJarjEnabled(!IsMiniRuutuOpen());
    FValikot.Uusi->OnAvaaPienoisJarj = [this](TForm*& Formi, TJakso*&, TPalkki*&, bool&) { Formi = this; };
  };
  OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

TSijForm::~TSijForm() = default;

QString TSijForm::IkkunanNimi() const { return LocText(103, QStringLiteral("Sijoittelu")); }

void TSijForm::ReleaseSubForms() {}

void TSijForm::SetValitutOliot(const QByteArray& Oliot) { FValitutOliot = Oliot; }

bool TSijForm::IsMiniRuutuOpen() const {
  TMiniForm* mini = FindMiniForm();
  return mini && mini->Koulu() == FKoulu;
}

/*
 * Sets up the mini-timetables window as a small tool window that frees itself on closing, and
 * finds an open one among the application's components.
 */
#include "vakri/placement/MiniForm.h"

#include "Utils/Locale.h"

TMiniForm::TMiniForm(TComponent* AOwner) : TVakriPaaForm(AOwner) {
  SetCaption(LocText(3741, QStringLiteral("Pienoistyöjärjestykset")));
  SetBorderStyle(bsSizeToolWin);
  OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

TMiniForm::~TMiniForm() = default;

QString TMiniForm::IkkunanNimi() const { return QString(); }

void TMiniForm::ReleaseSubForms() {}

void TMiniForm::VaihdaJakso(TJakso* Jakso) { FJakso = Jakso; }

void TMiniForm::Init() {}

TMiniForm* FindMiniForm() {
  TApplication* app = TApplication::Current();
  if (!app) return nullptr;
  // The search runs from the highest index down, so the last such component wins; null means none.
  for (int i = app->ComponentCount() - 1; i >= 0; --i)
    if (auto* mini = dynamic_cast<TMiniForm*>(app->Components(i))) return mini;
  return nullptr;
}

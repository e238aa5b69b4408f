/*
 * Adapts the base-data bar panel to the chooser's list interface, so that the placement window can
 * use the panel without depending on its class. The calls pass straight through to one panel made
 * in the constructor, and the adapter keeps no other state than the pointer to it.
 */
#include "vakri/mainwin/VakriValitsePalkitLista.h"

#include <memory>

#include "vakri/basedata/VakriPerustietoListaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/placement/VakriValitsePalkitDlg.h"

namespace {

class TValitsePalkitPerusLista : public TValitsePalkitLista {
 public:
  explicit TValitsePalkitPerusLista(TComponent* Owner) : FPaneeli(new TPalkkiPerustietoEdit(Owner)) {}

  TWinControl* Paneeli() const override { return FPaneeli; }
  TCustomRyhCtrl* Lista() const override { return FPaneeli->ListaCtrl(); }
  void SetKoulu(TVakriKoulu* Koulu) override { FPaneeli->SetKoulu(Koulu); }
  void SetJakso(TJakso* Jakso) override { FPaneeli->SetJakso(Jakso); }
  void SetMyosMuutJJarj(bool Value) override { FPaneeli->SetMyosMuutJJarj(Value); }
  bool MyosMuutJJarj() const override { return FPaneeli->MyosMuutJJarj(); }
  void SetShowFilter(bool Value) override { FPaneeli->SetShowFilter(Value); }
  void SetOnFilter(std::function<bool(TObject*)> Filter) override { FPaneeli->OnFilter = std::move(Filter); }
  void SetOnClick(TNotifyEvent Event) override { FPaneeli->OnClick = std::move(Event); }
  void CreateSarakkeet() override { FPaneeli->CreateSarakkeet(QString()); }
  void Paivita() override { FPaneeli->Paivita(); }
  void StartFilter() override { FPaneeli->StartFilter(); }

 private:
  // Not deleted here: the panel is created with Owner as its component owner, so this plain
  // pointer must not be used once Owner is gone.
  TPalkkiPerustietoEdit* FPaneeli;
};

}  // namespace

std::unique_ptr<TValitsePalkitLista> LuoValitsePalkitPerusLista(TComponent* Owner) {
  return std::make_unique<TValitsePalkitPerusLista>(Owner);
}

// "Värit": the timetabling colour settings window. Tabs list the program's
// colour items and the colours of the school's resources and types.
#pragma once

#include <QByteArray>
#include <array>

#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VariTiedotCtrl.h"

class TVakriKoulu;

// The form owns its buttons, panel, memo and dialog, while the grids have no owner and are freed
// in the destructor.
class TVariForm : public TForm {
 public:
  explicit TVariForm(TComponent* AOwner = nullptr);
  ~TVariForm() override;

  TTabControl* Tab = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TButton* Peruuta = nullptr;
  TButton* Palauta = nullptr;
  TCheckBox* NaytaVainMuokattavat = nullptr;
  TMemo* VariMemo = nullptr;
  TColorDialog* CDialog = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  // Only stores the pointer. The grids receive it in DoShow, so set the school before showing the
  // window.
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }

  TVariTiedotLista* FYleLista = nullptr;
  TVariTiedotLista* FOpeLista = nullptr;
  TVariTiedotLista* FHneLista = nullptr;
  TVariTiedotLista* FHloLista = nullptr;
  TVariTiedotLista* FMuuLista = nullptr;
  TVariTiedotLista* FKurLista = nullptr;
  TVariTiedotLista* FSijLista = nullptr;

  const TVakriVariLista& YleVarit() const { return FYleVarit; }
  // An index outside 0 to 6 throws std::out_of_range here, whereas AktiivinenLista returns null.
  TVariTiedotLista* Lista(int TabNo) const { return FListat.at(static_cast<size_t>(TabNo)); }
  TVariTiedotLista* AktiivinenLista() const;

  void Refresh();
  // Keeps the active grid's selection over a change of the data.
  void MuistaValinnat();
  void NaytaTab(int n);

  void TabChange(TObject* Sender);
  void PeruutaClick(TObject* Sender);
  void PalautaClick(TObject* Sender);
  void NaytaVainMuokattavatClick(TObject* Sender);
  void MuutaClick(TObject* Sender);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& action) override;

 private:
  void MuutaVari(TVariTiedotLista* Lista);
  void PaivitaYleiset();
  void PaivitaMemo();

  TVakriKoulu* FKoulu = nullptr;
  // Holds the same pointers as the seven named grid members, in tab order; adding a tab means
  // changing the size, the captions and the fill list together.
  std::array<TVariTiedotLista*, 7> FListat{};
  // Keeps alive the items that the first grid's rows point to.
  TVakriVariLista FYleVarit;
  // Selection of the grid that was active when MuistaValinnat last ran.
  QByteArray FValitutVaritBuffer;
};

// The choice grids of the grouping window's side panel: rows chosen by
// clicking them, one stored choice per tab of the host, and a lock.
#pragma once

#include <memory>

#include "Utils/SafeStringList.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"

class TValintaRyhCtrl : public TCustomRyhCtrl {
 public:
  explicit TValintaRyhCtrl(TComponent* AOwner = nullptr);
  ~TValintaRyhCtrl() override;

  virtual void CreateValintaSarakkeet();

  TRyhMoodi Moodi() const { return FValintaMoodi; }
  void SetMoodi(TRyhMoodi Value) { FValintaMoodi = Value; }
  bool Lukittu() const { return FLukittu; }

  TRawStringList* ValintaListat() override { return FValintaListat.get(); }
  TSafeTList* ValintaOlioLista(int Index) override;
  void PaivitaValintalista(int Index) override;
  void PaivitaDisabledLista(int Ohita);
  int OppilaanValinnat(TObject* Item) override;
  void RyhmaLukittuMode(bool Lukittu) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  // Adds a caption column named by the text number.
  TRyhSarake* LisaaNimiSarake(int Teksti, const QString& Oletus, int Leveys);

 private:
  bool FLukittu = false;
  std::unique_ptr<TRawStringList> FValintaListat;
  TRyhMoodi FValintaMoodi = ryhNormaali;
};

class TOppValintaRyhCtrl : public TValintaRyhCtrl {
 public:
  using TValintaRyhCtrl::TValintaRyhCtrl;
  void CreateValintaSarakkeet() override;
};

class TRyhmaJakoRyhCtrl : public TOppValintaRyhCtrl {
 public:
  using TOppValintaRyhCtrl::TOppValintaRyhCtrl;
};

class TLkValintaRyhCtrl : public TValintaRyhCtrl {
 public:
  using TValintaRyhCtrl::TValintaRyhCtrl;
  void CreateValintaSarakkeet() override;
};

class TPalValintaRyhCtrl : public TValintaRyhCtrl {
 public:
  using TValintaRyhCtrl::TValintaRyhCtrl;
  void CreateValintaSarakkeet() override;
};

// Installs the side panel's choice grid maker of the grouping grid.
void AsennaValintaRyhCtrl();

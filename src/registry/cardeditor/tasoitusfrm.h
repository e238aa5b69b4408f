// Two numbered lists side by side with arrows that move the selected items
// across: the chooser the controllers and layout files use to pick fields,
// subjects and the like, and the window that moves students with their
// study records between two assessment books.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/Forms.h"
#include "record/kentat.h"

class TBitBtn;
class TButton;
class TLabel;
class TMenuItem;
class TMuutokset;
class TNumListBox;
class TPanel;
class TPopupMenu;
class TRekKortti;

class TTasoitusForm : public TForm {
 public:
  explicit TTasoitusForm(TComponent* AOwner = nullptr);
  ~TTasoitusForm() override;

  // Empties both lists.
  void Clear();
  // Whether the window may close (the assessment-book controller asks).
  bool ConfirmClose() { return true; }

  TPanel* Otsikko1 = nullptr;
  TPanel* Otsikko2 = nullptr;
  TNumListBox* Lista1 = nullptr;
  TNumListBox* Lista2 = nullptr;
  TBitBtn* Siirra1 = nullptr;
  TBitBtn* Siirra2 = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Hylkaa = nullptr;
  TLabel* Lkm1 = nullptr;
  TLabel* Lkm2 = nullptr;
  TPopupMenu* ListaPopup = nullptr;
  TMenuItem* ValKaikkiMnu = nullptr;
  TMenuItem* ValKaantMenu = nullptr;
  TMenuItem* PoistaValMenu = nullptr;

  void SiirraClick(TObject* Sender);
  // A double click, Enter or the space bar in a list moves its selected
  // items to the other list.
  void Lista1DblClick(TObject* Sender);
  void Lista2DblClick(TObject* Sender);
  void Lista1KeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void Lista2KeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void ValKaikkiMnuClick(TObject* Sender);
  void TallennaClick(TObject*) { Hyvaksy(); }
  void HylkaaClick(TObject*) { Peru(); }
  void FormResize();

 protected:
  virtual void AlustaLomake();
  virtual void VapautaLomake() {}
  // Moves the selected items towards Lista2 (Oikealle) or Lista1.
  virtual void SiirraValitut(bool /*Oikealle*/) { PaivitaTila(); }
  virtual void Hyvaksy() {}
  virtual void Peru() { Close(); }
  virtual void PaivitaTila();
  virtual void Add(int /*Idx*/, int32_t /*kortti*/) {}
  void Resize() override;

  // Runs AlustaLomake once the subclass exists (the first call of a
  // subclass constructor).
  void Alusta();

  bool FTyhjaSallittu = false;

 private:
  bool FAlustettu = false;
};

// The modal chooser: the caller's items go into one list, the user moves
// some across, and the items of one of the lists come back.
class TSimpleTasoittaja : public TTasoitusForm {
 public:
  explicit TSimpleTasoittaja(TComponent* AOwner = nullptr);

  bool SalliTyhja() const { return FTyhjaSallittu; }
  void SetSalliTyhja(bool Value);
  int ValittavaLista() const { return FValittavaLista; }

  // The items of SiirtoLista into list DefaultList (1 or 2) and those of
  // ValitutLista into the other one; true when the user accepted, and
  // SiirtoLista then holds the items of list 2 (Kaanteinen) or list 1.
  bool KysySiirrettavat(TPikaHakuOsumat& SiirtoLista, bool Aakkosta, bool Kaanteinen, int DefaultList,
                        const TPikaHakuOsumat& ValitutLista);

 protected:
  void SiirraValitut(bool Oikealle) override;
  void Hyvaksy() override;
  void Peru() override;
  void PaivitaTila() override;

 private:
  int FValittavaLista = 1;
  bool FAakkosta = false;
};

// One side of the assessment-book window: its book, the book's study-record
// card (a field per student), the side's change set and its list.
class TTasoTiedot {
 public:
  TTasoTiedot();
  ~TTasoTiedot();

  // Moves student Num (shown as Nimi) from side Sorsa to this side.
  void Siirra(int32_t Num, const QString& Nimi, TTasoTiedot* Sorsa);

  int32_t Numero = 0;
  std::unique_ptr<TRekKortti> RekKortti;
  std::unique_ptr<TRekKortti> SuorKortti;
  std::unique_ptr<TMuutokset> Muutokset;
  TNumListBox* Lista = nullptr;
  TPanel* Otsikko = nullptr;
  // The students moved here (true) or away (false) and not yet saved.
  std::map<int32_t, bool> Siirrot;
};

class TPkTasoittaja : public TTasoitusForm {
 public:
  explicit TPkTasoittaja(TComponent* AOwner = nullptr);
  ~TPkTasoittaja() override;

  // Loads book kortti into side Idx (0 left, 1 right).
  void Add(int Idx, int32_t kortti) override;
  TTasoTiedot* Puoli(int Idx) const { return FKortit[Idx].get(); }

 protected:
  void AlustaLomake() override;
  void VapautaLomake() override;
  void SiirraValitut(bool Oikealle) override;
  // Saves both books; closes only when nothing is left unsaved.
  void Hyvaksy() override;
  void PaivitaTila() override;

 private:
  std::unique_ptr<TTasoTiedot> FKortit[2];
};

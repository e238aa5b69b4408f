// Register windows (full and small) and the register controllers. The
// controller decides what the user may do in its window, holds the open
// card's edit lock, checks the register's rules before a save and keeps the
// window's settings; the window (a stand-in until its full form is built)
// shows the name list and the card editor.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/enhctrls.h"
#include "platform/Component.h"
#include "platform/Forms.h"
#include "record/kentat.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/RekRuutuUtils.h"

class TClientOikeusNotify;
class TKanta;
class TLabel;
class TMuutokset;
class TNumCheckListBox;
class TPanel;
class TRekKortti;
class TRekRuutu;

// One line of a register window's name list: card, text, selection.
struct TNimiListaRivi {
  int32_t Numero = 0;
  QString Teksti;
  bool Valittu = false;
};
// A register window's name list and its current line (-1 none).
struct TNimiLista {
  std::vector<TNimiListaRivi> Rivit;
  int ItemIndex = -1;
};

class TCustomRekRuutu : public TForm, public TKorttiIkkuna, public THenkEditIsanta {
 public:
  explicit TCustomRekRuutu(TComponent* Owner = nullptr);
  ~TCustomRekRuutu() override;

  TRekRuutu* Rekisteri() const { return FRekisteri; }
  void SetRekisteri(TRekRuutu* Value) { FRekisteri = Value; }
  bool ForceClose() const { return FForceClose; }
  void SetForceClose(bool Value) { FForceClose = Value; }
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  bool OnKorttiEditori() const override { return FHenkEdit != nullptr; }
  const QString& RekRuutuCaption() const { return FRekRuutuCaption; }
  void SetRekRuutuCaption(const QString& Value) { FRekRuutuCaption = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }

  // The card editor's host: the read-only flag, the name list (none until
  // the window's list control is built) and opening one of its cards.
  bool IsantaReadOnly() const override { return FReadOnly; }
  TNumListBox* IsantaNimiLista() const override { return nullptr; }
  void ValitseKortti(int32_t) override {}

  // One idle tick of the window (the main screen's timer counts them).
  virtual void IncTimer();
  // Cards deleted elsewhere: the window drops them from its lists.
  virtual void KorttiPoistoEvent(const TIntegerArray& Kortit);
  // Rebuilds the window's open-windows menu.
  virtual void LuoAukiMenu();
  // Binds the window's card editor to its register (none in the base).
  virtual void InitHenkEdit() {}

  // The register of the window's controller (nil without one).
  TKanta* RekKanta() const;
  // The window's name list; the window's list control gives it once built.
  virtual TNimiLista NimiLista() const { return {}; }
  // The number of cards selected in the name list.
  virtual int ValLkm() const { return 0; }
  // The printout types last checked in the printout picker.
  QByteArray FValitutTulTyypit;

  int32_t ChangeAjastin() const { return FChangeAjastin; }
  void SetChangeAjastin(int32_t Value) { FChangeAjastin = Value; }
  // The card whose save the window confirms first (1 when the opener gave
  // none; 0 no confirmation), for the courses/curricula and for the
  // timetabling module.
  int32_t PromptOnSave = 0;
  int32_t PromptOnVakriSave = 0;
  // Listeners of KorttiPoistoEvent and LuoAukiMenu until the window is built.
  std::function<void(TCustomRekRuutu* Sender, const TIntegerArray& Kortit)> OnKorttiPoisto;
  std::function<void(TCustomRekRuutu* Sender)> OnLuoAukiMenu;

  // The controller; owned by the window's opener.
  TRekRuutu* FRekisteri = nullptr;
  bool FForceClose = false;
  // The card editor; nil while the window has none.
  THenkEdit* FHenkEdit = nullptr;
  // The window shows its cards read-only.
  bool FReadOnly = false;

 protected:
  int32_t FChangeAjastin = 0;
  QString FRekRuutuCaption;
};

// The small register window (a card shown inside another window).
class TCustomMiniRekRuutu : public TCustomRekRuutu {
 public:
  explicit TCustomMiniRekRuutu(TComponent* Owner = nullptr);
  bool IsantaPieni() const override { return true; }
  // The card its card editor shows (0 none).
  virtual int32_t NykKortti() const { return FNykKortti; }
  void SetNykKortti(int32_t Value) { FNykKortti = Value; }

 protected:
  int32_t FNykKortti = 0;
};

// The register window the controllers open until its full form is built:
// the info line on top, the name list on the left and the card editor
// beside it. Closing it frees the controller.
class TRekRuutuIkkuna : public TCustomRekRuutu {
 public:
  explicit TRekRuutuIkkuna(TComponent* Owner);
  ~TRekRuutuIkkuna() override;

  TLabel* InfoPanel = nullptr;
  TPanel* ListaPanel = nullptr;
  TNumListBox* Lista = nullptr;

  TNumListBox* IsantaNimiLista() const override { return Lista; }
  void ValitseKortti(int32_t Kortti) override;
  TNimiLista NimiLista() const override;
  int ValLkm() const override;
  void InitHenkEdit() override;

  // Lists the register's cards that match HakuRivi (every card when empty)
  // by the controller's sort order; the number of hits.
  int Hae(const QString& HakuRivi = QString());
  // The register's default search (its saved search marked as the
  // default); the number of hits.
  int HaeOletus();
  // Opens a card as a click on the list does: locks it, or shows it
  // read-only with the holder in a notification.
  void AvaaKortti(int32_t Kortti);
  // The save path: the register's rules, the controller's and the
  // editor's required fields, then the changes. False when nothing was
  // saved.
  bool Tallenna();
  // Places the card editor beside the list at the controller's height.
  void Asettele();

 protected:
  void Resize() override;

 private:
  void ListaClick(TObject* Sender);
};

// The register controller: one per register window. The public
// constructors of the classes only set start values; Avaa opens the window
// and does the rest, so that each class's own operations take part.
class TRekRuutu : public TPersistent {
 public:
  // A controller bound to an existing window; opens nothing (the small
  // windows and callers that bring their own window).
  explicit TRekRuutu(TCustomRekRuutu* Form = nullptr);
  ~TRekRuutu() override;

  // Creates a controller of class T and opens its window; a failure frees
  // what was built and passes on.
  template <class T>
  static T* Avaa(const QString& RekNimi, const QString& Caption, const QByteArray& Avattavat, uint8_t Avaaja) {
    auto* r = new T();
    try {
      r->Luo(RekNimi, Caption, Avattavat, Avaaja);
    } catch (...) {
      delete r;
      throw;
    }
    return r;
  }

  TCustomRekRuutu* Form() const { return FForm; }
  // The window is being freed and frees this controller with it.
  void IkkunaSulkeutuu() { FIkkunaMenee = true; }
  void SetForm(TCustomRekRuutu* Value);
  const QString& RekNimi() const { return FRekNimi; }
  void SetRekNimi(const QString& Value) { FRekNimi = Value.toUpper(); }
  TKanta* Kanta() const { return FKanta; }
  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  uint8_t Avaaja() const { return FAvaaja; }
  int32_t Index() const { return FIndex; }
  virtual void SetIndex(int32_t Value);
  const QString& Aakkostus() const { return FAakkostus; }
  void SetAakkostus(const QString& Value) { FAakkostus = Value; }
  const QString& InfoTieto() const { return FInfoTieto; }
  void SetInfoTieto(const QString& Value);
  virtual int32_t HenkEditHeight() const { return FHenkEditHeight; }
  void SetHenkEditHeight(int32_t Value) { FHenkEditHeight = Value; }
  bool HenkEditHeightInPix() const { return FHeightInPix; }
  int32_t LukittuKortti() const { return FLukittuKortti; }
  QString RekCaption() const { return FForm ? FForm->RekRuutuCaption() : QString(); }

  // Virtual operations the window calls at fixed points of its work.
  virtual void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti);
  virtual bool IsReadOnly() const;
  virtual bool HakuSallittu() const;
  virtual void ReadAsetukset();
  virtual bool CheckPakolliset();
  virtual bool CheckSpecialMuutettu();
  virtual void ClearMuutokset();
  virtual void CreateSpecialControls();
  virtual void DropFile(const QString& Tiedosto);
  virtual void EnabloiOikeudet(TObject* Sender);
  // Saves the window's settings; called when the controller is freed.
  virtual void WriteAsetukset();
  virtual void GetChanges();
  virtual void KloonaaKortista(int32_t Vanha, int32_t KohdeKoulu, bool FullCopy);
  virtual void KorttiValittu(TObject* Sender);
  virtual bool KysyEsiTieto(QByteArray& EsiTieto);
  virtual void VapautaKortti(int32_t Kortti);
  virtual void KorttiChanged(TObject* Sender, bool Changed);
  virtual void ResizeSpecialControls();
  virtual int32_t SaveMuutokset();
  virtual void TaytaEsiTieto(const QByteArray& EsiTieto);
  virtual void UpdateSpecialControls();
  virtual bool Clear();

  // The card's edit lock; false with the message to show when another
  // user holds it (or for no card).
  bool LukitseKortti(int32_t Kortti, QString& Viesti);
  // The register's check rules against the card as edited; false (and the
  // rule notification shown) when the card breaks any.
  bool CheckKasittelysaannot();
  // Whether the work area of Formi's monitor (of the main screen's when
  // nil) leaves room for the window's design size.
  static bool CheckRuudunKoko(TCustomForm* Formi);
  // The same for a known work area and window place (nil: none).
  static bool RuutuMahtuu(const TRect& Tyoalue, const TRect* Ikkuna);
  // The start sort order: the register's for the user's school, the last
  // saved "(oletus-multi)" sort order, else "K2".
  QString HaeOletusAakkostus();
  QString HaeInfoTieto();

  // The design size of register windows at 96 dpi.
  static constexpr int SuunnitteluLeveys = 1024;
  static constexpr int SuunnitteluKorkeus = 768;

  TCustomRekRuutu* FForm = nullptr;
  THenkEdit* FHenkEdit = nullptr;
  QString FRekNimi;
  int32_t FIndex = 0;

 protected:
  // The opening, in the order the register opener expects it.
  void Luo(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat, uint8_t AAvaaja);

  uint8_t FAvaaja = 0;
  QString FAakkostus;
  TKanta* FKanta = nullptr;
  std::unique_ptr<TMuutokset> FMuutokset;
  int32_t FHenkEditHeight = 0;
  bool FHeightInPix = false;
  std::unique_ptr<TClientOikeusNotify> FOikeusNotify;
  int32_t FLukittuKortti = 0;
  QString FInfoTieto;

 private:
  // The window was made by this controller (and goes with it).
  bool FOmaIkkuna = false;
  bool FIkkunaMenee = false;
};

// Every register without a controller of its own.
class TSimpleRekRuutu : public TRekRuutu {
 public:
  TSimpleRekRuutu() = default;
  // Opens the register's window (the window owns the controller).
  static TSimpleRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                               uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TSimpleRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
};

// Person registers with personal identity codes: the identity-code field
// and the sex field it decides.
class TSotuRekRuutu : public TRekRuutu {
 public:
  TSotuRekRuutu() = default;

 protected:
  int32_t FSotuKentta = 0;
  int32_t FSukuKentta = 0;
};

// The student-type person registers.
class TOppSotuRekRuutu : public TSotuRekRuutu {
 public:
  TOppSotuRekRuutu() = default;
};

// The student register's controller.
class TOppRekRuutu : public TOppSotuRekRuutu {
 public:
  TOppRekRuutu();
  static TOppRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                            uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TOppRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  // The surname (field 2) must be filled.
  bool CheckPakolliset() override;

  int32_t SotuKentta() const { return FSotuKentta; }
  int32_t SukuKentta() const { return FSukuKentta; }
  const QString& RemapHakuRivi() const { return FRemapHakuRivi; }

 private:
  QString FRemapHakuRivi;
  int32_t FRemapDefaults = 0;
};

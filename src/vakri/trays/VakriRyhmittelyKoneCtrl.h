// The course-tray panel of the grouping window: a tab per course tray, the
// tray surface for the current one, three info panels below it and the
// tray buttons. It fills the surface from the tray's chains, analyses the
// selected group against every chain, decides what a drop or a popup
// command means and raises one event for the grouping window to carry out.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Menus.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

// Forward declarations are enough here because the class holds these types by pointer, reference
// or unique_ptr. A source file that calls into them must include the full headers.
class TButton;
class TCheckBox;
class TInfoCtrl;
class TPalkkiKetju;
class TPanel;
class TRyhKoneHaku;
class TSafeStringList;
class TSafeTList;
class TSplitter;
class TTabControl;
class TTarjotinCtrl;
class TTarjotinAlueBox;
class TTarjotinInfoPanel;
class TTarjotinRyhInfoPanel;
class TTuntikaavioInfoPanel;
class TVakriHaku;

// A menu entry standing for one object (by its object index).
class TVakriMenuItem : public TMenuItem {
 public:
  // The owner is optional. An item built without a later SetIdx reports index 0, so set the index
  // before the item can be clicked.
  explicit TVakriMenuItem(TComponent* AOwner = nullptr) : TMenuItem(AOwner) {}
  uint32_t Idx() const { return FIdx; }
  void SetIdx(uint32_t Value) { FIdx = Value; }

 private:
  // A plain index instead of an object pointer: server updates renew the model, so a stored
  // pointer could dangle while the menu entry still exists. The code that handles a click has to
  // look the object up again from this number.
  uint32_t FIdx = 0;
};

using TTarjotinDragDropEvent = std::function<void(TObject* Sender, TTarjotin* Tarjotin, TPalkki* Palkki,
                                                  TPalkki* EmoPalkki, TPalkki* YhdKohta, int YhdLkm)>;
using TPoistaPalkkiEvent = std::function<void(TPalkki* Palkki, int PoistoTyyppi)>;
using TMuokkaaPalkkejaEvent = std::function<void(const std::vector<TPalkki*>& Palkit)>;
using TMuokkaaPalkkejaParamEvent = std::function<void(const std::vector<TPalkki*>& Palkit, int Param)>;
using TMuokkaaPalkkiEvent = std::function<void(TPalkki* Palkki)>;
using TYhdistaPalkkejaEvent = std::function<void(TPalkki* Palkki1, TPalkki* Palkki2)>;
using TSiirraTarjottimeenEvent = std::function<void(TPalkki* Palkki, TTarjotin* Tarjotin)>;
using TKiertoTuntiPositioonEvent = std::function<void(TPalkki* Palkki, TKiertoTuntiPositio* Positio)>;

// Trays, chains and the school are kept as raw pointers that belong to others, so they must
// outlive their stay in this control or be removed first. Only the two string lists are owned,
// through unique_ptr. Results leave through the public event members, which the host assigns.
class TRyhKoneCtrl : public TCustomControl {
 public:
  explicit TRyhKoneCtrl(TComponent* AOwner = nullptr);
  // Must be defined where TSafeStringList is a complete type, because destroying the unique_ptr
  // members deletes objects that are only forward declared here. Defaulting it in this header
  // would not compile.
  ~TRyhKoneCtrl() override;

  // ---- trays and chains (not owned)
  void AddTarjotin(TTarjotin* Tarjotin);
  void Add(TPalkkiKetju* Ketju);
  void Clear();
  void ClearKetjut();
  int TarjotinCount() const { return static_cast<int>(FTarjottimet.size()); }
  // Returns the live vector, not a copy. A caller that loops over it must not add or clear chains
  // meanwhile, since any change to the vector can invalidate its iterators.
  const std::vector<TPalkkiKetju*>& Ketjut() const { return FKetjut; }
  TTarjotin* ValittuTarjotin() const;
  void SetValittuTarjotin(TTarjotin* Value);

  void PaivitaRuutu(TTarjotin* ValittuTarj, bool DoRefresh);
  void UpdateKone();
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);
  void SetFilterit(const TSafeStringList* Value);
  void SetFocus() override;

  // ---- properties
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  // FJakso is a TVakriViite, and the conversion to a plain pointer happens in this return. Take
  // the pointer afresh after a model update instead of keeping it.
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value);
  TJaksoJarj* JJarj() const { return FJJarj; }
  void SetJJarj(TJaksoJarj* Value);
  // No field of this class stores the duration mode, so the getter has to take it from another
  // object; that is why it is not an inline return like its neighbours.
  TKestoMoodi KestoMode() const;
  void SetKestoMode(TKestoMoodi Value);
  bool SalliPaallekkaisyydet() const;
  void SetSalliPaallekkaisyydet(bool Value);
  bool EnableOptimointi() const { return FEnableOptimointi; }
  void SetEnableOptimointi(bool Value);
  TVakriHaku* TarjotinHaku() const { return FTarjotinHaku; }
  void SetTarjotinHaku(TVakriHaku* Value);
  // There is a getter but no setter, unlike TarjotinHaku: the host can use this search object but
  // cannot swap it for another.
  TRyhKoneHaku* RyhKoneHaku() const { return FRyhKoneHaku; }
  // This and the following getters hand out the inner controls themselves. The fields behind them
  // start as null, so the pointers are usable only once the controls have been created.
  TTarjotinCtrl* TarjotinCtrl() const { return FTarjotinCtrl; }
  TTabControl* Tabi() const { return FTabi; }
  TInfoCtrl* InfoArea() const { return FInfoArea; }
  TTarjotinInfoPanel* TarjotinInfoPanel() const { return FTarjotinInfoPanel; }
  TTarjotinRyhInfoPanel* TarjotinKetjuInfoPanel() const { return FTarjotinKetjuInfoPanel; }
  TTuntikaavioInfoPanel* TuntikaavioPanel() const { return FTuntikaavioPanel; }
  TButton* UusiButton() const { return FUusiButton; }
  TButton* PoistaButton() const { return FPoistaButton; }
  TButton* OminButton() const { return FOminButton; }
  TButton* KoneButtonSave() const { return FKoneButtonSave; }
  TCheckBox* OptimoiCheck() const { return FOptimoiCheck; }
  TPopupMenu* PalkkiPopup() const { return FPalkkiPopup; }

  // ---- what the commands act on
  TPalkki* SelectedPalkki() const;
  TPalkki* SelectedKetjuPalkki() const;
  TTarjotinAlueBox* SelectedAlue() const;

  // ---- handlers of the surface (public so the host and tests can call them)
  void TarjotinMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  // DragObject is a reference to a pointer, so the handler can put its own drag object in place of
  // the caller's.
  void TarjotinStartDrag(TObject* Sender, TDragObject*& DragObject);
  void TarjotinEndDrag(TObject* Sender, TObject* Target, int X, int Y);
  // Accept is an output: the value left in it when the handler returns is the answer to whether
  // Source may be dropped at X, Y.
  void TarjotinDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void TarjotinDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void TarjotinSelectItem(TObject* Sender);
  void TarjotinSelectKetju(TObject* Sender);
  void TabiChange(TObject* Sender);
  void PalkkiPopupPopup(TObject* Sender);

  // ---- commands
  void PopupPoistaClick(TObject* Sender);
  void PopupPuraClick(TObject* Sender);
  void PopupIrrotaClick(TObject* Sender);
  void PopupAakkostaClick(TObject* Sender);
  void PopupTallennaClick(TObject* Sender);
  void PopupListaaClick(TObject* Sender);
  void PopupPiilotaClick(TObject* Sender);
  void PopupMuutaNimiClick(TObject* Sender);
  void PopupMuutaJohtoClick(TObject* Sender);
  void PopupNaytaOppClick(TObject* Sender);
  void PopupPuuttuvatOppClick(TObject* Sender);
  void PopupAvaaSijoitteluClick(TObject* Sender);
  void PopupLukittuClick(TObject* Sender);
  void PopupOminaisuudetClick(TObject* Sender);
  void YhdistaClick(TObject* Sender);
  void SiirraTarjottimeenClick(TObject* Sender);
  // The order of the trays offered for a move: their period and name
  // captions, ordinal.
  static int VertaaTarjottimet(const TTarjotin* A, const TTarjotin* B);
  void KiertoTuntiPositioClick(TObject* Sender);
  void KoneButtonSaveClick(TObject* Sender);
  void OptimoiCheckClick(TObject* Sender);

  // ---- events for the grouping window
  TNotifyEvent OnUusiTarjotin;
  TNotifyEvent OnPoistaTarjotin;
  TNotifyEvent OnMuokkaaTarjotin;
  TNotifyEvent OnTarjotinChanged;
  TNotifyEvent OnAvaaSijoittelu;
  // A std::function that was never assigned throws std::bad_function_call when called, so each of
  // these typed events needs a test before it is raised.
  TTarjotinDragDropEvent OnTarjotinDragDrop;
  TPoistaPalkkiEvent OnPoistaTarjotinPalkki;
  // The bars arrive by const reference and are raw model pointers. A handler that sends a request
  // followed by an update must first copy the indexes it needs, because the update renews the
  // model objects.
  TMuokkaaPalkkejaEvent OnLukitseTarjotinPalkkeja;
  TMuokkaaPalkkejaEvent OnTyhjennaRyhmat;
  TMuokkaaPalkkejaParamEvent OnJarjestaPalkki;
  TMuokkaaPalkkiEvent OnIrrotaTunjeja;
  TMuokkaaPalkkiEvent OnNimeaPalkki;
  TMuokkaaPalkkiEvent OnMuutaJohtoNro;
  TYhdistaPalkkejaEvent OnYhdistaVarikkoPalkkeja;
  // Has the same type as OnYhdistaVarikkoPalkkeja, so the compiler cannot notice if the two
  // handlers are assigned the wrong way round.
  TYhdistaPalkkejaEvent OnMuutaJarj;
  TSiirraTarjottimeenEvent OnSiirraTarjottimeen;
  TKiertoTuntiPositioonEvent OnKiertoTuntiPositioon;

  // The popup's entries.
  TMenuItem* FPopupYhdista = nullptr;
  // The entries are public raw pointers that start as null; code outside the class may touch them
  // only after the popup has been built.
  TMenuItem* FPopupPoista = nullptr;
  TMenuItem* FPopupPura = nullptr;
  TMenuItem* FPopupSiirra = nullptr;
  TMenuItem* FPopupKiertoTuntiPositio = nullptr;
  TMenuItem* FPopupIrrota = nullptr;
  TMenuItem* FPopupAakkosta = nullptr;
  TMenuItem* FPopupAakkostaByNimi = nullptr;
  TMenuItem* FPopupAakkostaByLyhenne = nullptr;
  TMenuItem* FPopupAakkostaByKTyyppi = nullptr;
  TMenuItem* FPopupAakkostaBySTyyppi = nullptr;
  TMenuItem* FPopupTallenna = nullptr;
  TMenuItem* FPopupTyhjenna = nullptr;
  TMenuItem* FPopupListaa = nullptr;
  TMenuItem* FPopupPiilota = nullptr;
  TMenuItem* FPopupPiilotaKaikki = nullptr;
  TMenuItem* FPopupMuutaNimi = nullptr;
  TMenuItem* FPopupMuutaJohto = nullptr;
  TMenuItem* FPopupNaytaOpp = nullptr;
  TMenuItem* FPopupPuuttuvatOpp = nullptr;
  TMenuItem* FPopupAvaaSijoittelu = nullptr;
  TMenuItem* FPopupLukittu = nullptr;
  TMenuItem* FPopupOminaisuudet = nullptr;

 protected:
  void Show();
  void LuoInfoAlue();
  int TabIndexOf(TTarjotin* Tarjotin) const;
  void PaivitaPainikkeet();
  void TaytaTarjotinCtrl();
  void PaivitaTarjotinInfo(const TSafeStringList* Viestit);
  void PaivitaTuntikaavioInfo();
  void SeuraaEditorissa(TObject* Kohde, uint32_t Idx);
  void PaivitaPalkkiInfo(TPalkki* Palkki);
  void PaivitaKetjuInfo();
  void KorostaSamatKurssit();
  void PaivitaTuplat(TPalkki* Palkki, bool Single);
  void TarkistaKetjut(TPalkki* Palkki, bool Single);
  bool SopiiFilttereihin(const QString& Teksti) const;
  // Handler is a pointer to a member of this class, so a submenu entry can lead only to a method
  // here taking a single TObject pointer, such as YhdistaClick, SiirraTarjottimeenClick or
  // KiertoTuntiPositioClick.
  TVakriMenuItem* AddSubItem(TMenuItem* Parent, uint32_t Idx, const QString& Caption,
                             void (TRyhKoneCtrl::*Handler)(TObject*), bool Checked);
  void RakennaYhdista();
  void RakennaSiirra();
  void RakennaKiertoTuntiPositio();
  bool Oikeus() const;
  bool PoistoSallittu() const;
  bool PurkuSallittu() const;

 private:
  bool FInit = false;
  TTabControl* FTabi = nullptr;
  TPanel* FTarjPanel = nullptr;
  TPanel* FInfoPanel = nullptr;
  TPanel* FToimintoPanel = nullptr;
  TButton* FUusiButton = nullptr;
  TButton* FPoistaButton = nullptr;
  TButton* FOminButton = nullptr;
  TButton* FKoneButtonSave = nullptr;
  TCheckBox* FOptimoiCheck = nullptr;
  TTarjotinCtrl* FTarjotinCtrl = nullptr;
  // TarjotinCount is the size of this vector, so trays must enter and leave through it for the
  // count to stay right.
  std::vector<TTarjotin*> FTarjottimet;
  TPopupMenu* FPalkkiPopup = nullptr;
  std::vector<TPalkkiKetju*> FKetjut;
  // The school is a plain pointer, while the period and its arrangement below go through
  // TVakriViite. Nothing here clears this pointer by itself when the school goes away; SetKoulu
  // has to be told.
  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TJakso> FJakso;
  TVakriViite<TJaksoJarj> FJJarj;
  bool FSalliPaallekkaisyydet = false;
  TInfoCtrl* FInfoArea = nullptr;
  TTarjotinInfoPanel* FTarjotinInfoPanel = nullptr;
  TTarjotinRyhInfoPanel* FTarjotinKetjuInfoPanel = nullptr;
  TTuntikaavioInfoPanel* FTuntikaavioPanel = nullptr;
  TSplitter* FInfoSplitter = nullptr;
  TVakriHaku* FTarjotinHaku = nullptr;
  TRyhKoneHaku* FRyhKoneHaku = nullptr;
  // Members are destroyed before the TCustomControl destructor runs. Anything triggered from the
  // base destructor must therefore not reach this list, the filters or the tray and chain vectors.
  std::unique_ptr<TSafeStringList> FTempKoneViestit;
  bool FEnableOptimointi = false;
  std::unique_ptr<TSafeStringList> FFiltterit;
  // The selection is remembered by index so that it can survive a renewal of the model, where a
  // pointer would not. Both selection fields start at 0.
  uint32_t FValittuItemIdx = 0;
  uint32_t FValittuKetjuBoxIdx = 0;
  bool FUpdateKesken = false;
};

// The period choice dialog (a list of a period system's periods and,
// optionally, their mini timetables as a calendar), the period list panels
// it and the period-system manager use, and the choice of the period that
// moved placements go to, with the periods marked where the move would
// make them overlap.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Forms.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/model/VakriViite.h"

class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TLabel;
class TNumComboBox;
class TPanel;
class TTabControl;
class TTimer;
class TJakso;
class TJaksoJarj;
class TJaksoTiedotCtrl;
class TMiniKalenteriSijCtrl;
class TSafeTList;
class TSijGrid;
class TVakriBaseClass;
class TVakriKoulu;
struct TJaksoValintaPyynto;

// The periods of one period system as a list; its hide-in-web-service
// column is edited in place and saved.
class TJaksoPerusLista : public TCustomPerusTietoEdit {
 public:
  explicit TJaksoPerusLista(TComponent* AOwner = nullptr);
  ~TJaksoPerusLista() override;

  TResTiedotCtrl* LuoListaCtrl() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  // The rows: the no-period row first when asked, then the offered
  // periods (or the system's) of the period type; returns their count.
  uint32_t HaeUudetTiedot() override;
  // Refills the rows and keeps the selection.
  void Paivita() override;
  // No edit strip: only the list's click is taken.
  void LuoMuokkausPaneeli() override;
  void ListaCtrlKeyDown() override;
  TJaksoTiedotCtrl* JaksoCtrl() const;

  // Object indices (4 bytes each) of the selected rows, of all rows.
  QByteArray GetSelected() const;
  QByteArray GetSelectedAll() const;

  // Read from the school by the stored index; nullptr without a school.
  TJaksoJarj* JaksoJarj() const;
  void SetJaksoJarj(TJaksoJarj* Value);
  TJakso* Jakso() const;
  void SetJakso(TJakso* Value);
  // The row that stands for "no period" (index 0, in no school).
  TJakso* NollaJakso() const { return FNollaJakso.get(); }
  bool HaeNollaJakso() const { return FHaeNollaJakso; }
  void SetHaeNollaJakso(bool Value) { FHaeNollaJakso = Value; }
  // Not owned; nullptr offers the system's periods.
  TSafeTList* ValittavatJaksot() const { return FValittavatJaksot; }
  void SetValittavatJaksot(TSafeTList* Value) { FValittavatJaksot = Value; }

  TNotifyEvent OnListClick;
  std::function<bool(TObject* Sender)> OnListCheckChanges;

  // A click or key in the list: remembers the row and tells OnListClick.
  void ListaClick(TObject* Sender);

 protected:
  // Subclasses that make a grid of their own build it themselves.
  TJaksoPerusLista(TComponent* AOwner, bool Alusta);
  // The grid with or without its menus and cell saving.
  TJaksoTiedotCtrl* LuoJaksoCtrl(bool Muokattava);
  void KytkeLista();

 private:
  uint32_t FJaksoJarjIdx = 0;
  uint32_t FJaksoIdx = 0;
  bool FHaeNollaJakso = false;
  std::unique_ptr<TJakso> FNollaJakso;
  TSafeTList* FValittavatJaksot = nullptr;
};

// The read-only list of the choice dialog: exam weeks only while they are
// shown.
class TJaksoValintaLista : public TJaksoPerusLista {
 public:
  explicit TJaksoValintaLista(TComponent* AOwner = nullptr);
  TResTiedotCtrl* LuoListaCtrl() override;
  uint32_t HaeUudetTiedot() override;
};

class TJaksoValForm : public TForm {
 public:
  explicit TJaksoValForm(TComponent* AOwner = nullptr);
  ~TJaksoValForm() override;

  // Builds the controls from the properties; call after setting them.
  void Init();
  void Clear();
  void PiilotaJJarjValikko();

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  const QString& Otsikko() const { return FOtsikko; }
  void SetOtsikko(const QString& Value) { FOtsikko = Value; }
  TVakriBaseClass* Naytettava() const { return FNaytettava; }
  void SetNaytettava(TVakriBaseClass* Value) { FNaytettava = Value; }
  const QByteArray& ValitutBuffer() const { return FValitutBuf; }
  void SetValitutBuffer(const QByteArray& Value) { FValitutBuf = Value; }
  bool NaytaKalenteri() const { return FNaytaKalenteri; }
  void SetNaytaKalenteri(bool Value) { FNaytaKalenteri = Value; }
  bool NaytaNollaJakso() const { return FNaytaNollaJakso; }
  void SetNaytaNollaJakso(bool Value) { FNaytaNollaJakso = Value; }
  bool PiilotaMuutKoulut() const { return FPiilotaMuutKoulut; }
  void SetPiilotaMuutKoulut(bool Value) { FPiilotaMuutKoulut = Value; }
  bool KorostaTanaan() const { return FKorostaTanaan; }
  void SetKorostaTanaan(bool Value) { FKorostaTanaan = Value; }
  bool ValintaCtrl() const { return FValintaCtrl; }
  void SetValintaCtrl(bool Value) { FValintaCtrl = Value; }
  // Not owned; nullptr offers every period of the system.
  TSafeTList* Valittavat() const { return FValittavat; }
  void SetValittavat(TSafeTList* Value) { FValittavat = Value; }
  bool DblClickEnabled() const { return FDblClickEnabled; }
  void SetDblClickEnabled(bool Value) { FDblClickEnabled = Value; }
  TSijGrid* Grid() const;
  void SetGrid(TSijGrid* Value);
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  void SetJaksoJarj(TJaksoJarj* Value);
  // The first selected row's period; nullptr for the no-period row.
  TJakso* Jakso() const;
  void SetJakso(TJakso* Value);

  TJaksoValintaLista* Lista() const { return FJaksoLista; }
  TMiniKalenteriSijCtrl* MiniKalenteri() const { return FMiniKalenteri; }
  TNumComboBox* JJarjCombo() const { return FJJarjCombo; }

  // Switches to the system chosen in the combo.
  void JJarjComboChange(TObject* Sender);
  void TabiChange(TObject* Sender);
  void LblTanaanClick(TObject* Sender);
  void NaytaKoeviikotClick(TObject* Sender);
  // Marks the periods where the moved placements would overlap.
  void MerkitsePaallekkaisyydet();
  void PaivitaMiniKalenteri();

  TTabControl* Tabi = nullptr;
  TPanel* ListaPaneeli = nullptr;
  TPanel* AlaPanel = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Hylkaa = nullptr;
  TPanel* JJarjPaneeli = nullptr;
  TPanel* NaytaPanel = nullptr;
  TLabel* LblTanaan = nullptr;
  TCheckBox* chkNaytaKoeviikot = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* Enter = nullptr;
  // Ends a sizing: the mini timetables rebuild once it settles.
  TTimer* ResizeAjastin() const { return FResizeAjastin; }

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  void Resize() override;

 private:
  void AsetaAlaPaneeli();
  void ListaKlikattu(TObject* Sender);
  void MiniValinta(bool Vahvista);

  QString FOtsikko;
  TJaksoValintaLista* FJaksoLista = nullptr;
  TVakriViite<TJaksoJarj> FJaksoJarj;
  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TSijGrid> FGrid;
  TVakriViite<TVakriBaseClass> FNaytettava;
  QByteArray FValitutBuf;
  TLabel* FJJarjCap = nullptr;
  TNumComboBox* FJJarjCombo = nullptr;
  bool FNaytaNollaJakso = false;
  TSafeTList* FValittavat = nullptr;
  bool FDblClickEnabled = true;
  bool FNaytaKalenteri = false;
  bool FNaytaJJarj = true;
  bool FPiilotaMuutKoulut = false;
  TMiniKalenteriSijCtrl* FMiniKalenteri = nullptr;
  bool FOrigNaytaKoeviikot = false;
  bool FKorostaTanaan = false;
  bool FValintaCtrl = false;
  TTimer* FResizeAjastin = nullptr;
};

// The period that moved placements go to: the dialog (made into Dialogi
// when nullptr, kept by the caller) over System's periods with the
// overlapping ones disabled. Cancel returns Nykyinen; the no-period row
// returns nullptr.
TJakso* ValitseSiirtoJakso(TJaksoValForm*& Dialogi, TVakriKoulu* Koulu, TVakriBaseClass* Naytettava,
                           const QByteArray& ValitutBuf, TSijGrid* Grid, TJakso* Nykyinen, TJaksoJarj* JaksoJarj,
                           bool NaytaNollaJakso);

// The overlap reasons of moving the placements of ValitutBuf to Jakso:
// empty when none; more than five give "#MAX_5".
QString SiirronPaallekkaisyydet(TVakriKoulu* Koulu, const QByteArray& ValitutBuf, TJakso* Jakso);

// The period selector's choice dialog, made into Dialogi (owned by Owner)
// on first use and kept; true on OK with the answer in Pyynto.
bool ValitseJaksoDialogilla(TComponent* Owner, TForm*& Dialogi, TJaksoValintaPyynto& Pyynto);
// ValitseSiirtoJakso with the dialog kept in a form slot.
TJakso* ValitseSiirtoJaksoDialogilla(TComponent* Owner, TForm*& Dialogi, TVakriKoulu* Koulu,
                                     TVakriBaseClass* Naytettava, const QByteArray& ValitutBuf, TSijGrid* Grid,
                                     TJakso* Nykyinen, TJaksoJarj* JaksoJarj, bool NaytaNollaJakso);

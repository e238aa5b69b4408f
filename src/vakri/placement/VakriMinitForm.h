// The mini-timetables window: a wide, low strip that shows the small
// timetables of many resources of one school in one period, one grid per
// kind of resource, and the saved views of its resources.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Menus.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/model/VakriViite.h"

class TJakso;
class TMiniSijCtrl;
class TPalkki;
class TSafeTList;
class TSijGrid;
class TUpdateOlio;
class TVakriBaseClass;

// Kinds of resources in the window's fixed order: classes, teachers, rooms,
// staff, other resources.
constexpr int MiniLajeja = 5;
// The kind index of an object type; -1 for other types.
int MiniLajiTyypista(int32_t Tyyppi);
int32_t MiniLajinTyyppi(int Laji);

// One set of resources, split by kind. An empty list puts no restriction
// on its kind.
class TNaytaMinit : public TObject {
 public:
  TNaytaMinit();
  ~TNaytaMinit() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TSafeTList* NaytaLk() const { return Lista(0); }
  TSafeTList* NaytaOpt() const { return Lista(1); }
  TSafeTList* NaytaHne() const { return Lista(2); }
  TSafeTList* NaytaHlo() const { return Lista(3); }
  TSafeTList* NaytaMuu() const { return Lista(4); }
  TSafeTList* Lista(int Laji) const;

  void Clear();
  bool RajattuNakyma() const;
  void HandleBeforeChange();
  // Finds every remembered object again; vanished ones drop out.
  void HandleAfterChange();
  // Object indices of all five lists, each object once.
  QByteArray NaytettavatBuffer() const;

 private:
  TVakriKoulu* FKoulu = nullptr;
  std::unique_ptr<TSafeTList>& Paikka(int Laji);
  const std::unique_ptr<TSafeTList>& Paikka(int Laji) const;
  std::unique_ptr<TSafeTList> FNaytaLk, FNaytaOpt, FNaytaHne, FNaytaHlo, FNaytaMuu;
  std::array<QByteArray, MiniLajeja> FIdxStringArray;
};

// One saved view in the views submenu.
class TNakyvatMenuItem : public TMenuItem {
 public:
  explicit TNakyvatMenuItem(TComponent* AOwner = nullptr) : TMenuItem(AOwner) {}
  QByteArray NakyvatStr;
};

class TMiniForm : public TVakriPaaForm {
 public:
  explicit TMiniForm(TComponent* AOwner = nullptr);
  ~TMiniForm() override;

  // Empty: the window keeps its own caption.
  QString IkkunanNimi() const override;
  void SetKoulu(TVakriKoulu* Value) override;
  void ReleaseSubForms() override;

  void Init();
  void VaihdaJakso(TJakso* UusiJakso);
  TJakso* Jakso() const { return FJakso; }
  TSijGrid* Grid() const;
  void SetGrid(TSijGrid* Value);
  bool NaytaTuntikaavio() const { return FNaytaTuntikaavio; }
  void SetNaytaTuntikaavio(bool Value);
  bool PiilotaMuutKoulut() const { return FPiilotaMuutKoulut; }
  void SetPiilotaMuutKoulut(bool Value);
  bool NaytaPaallekkaisyydet() const { return FNaytaPaallekkaisyydet; }
  void SetNaytaPaallekkaisyydet(bool Value) { FNaytaPaallekkaisyydet = Value; }
  // The target bar: only its resources are shown, its placements selected.
  TPalkki* PaalPalkki() const { return FPaalPalkki; }
  void SetPaalPalkki(TPalkki* Palkki);
  // The bar the target bar stands for (a virtual placement's original).
  TPalkki* PaalPalkkiKohde() const;
  TForm* ActiveForm() const { return FActiveForm; }
  void SetActiveForm(TForm* Value) { FActiveForm = Value; }
  uint32_t OpenIdx() const { return FOpenIdx; }
  void SetOpenIdx(uint32_t Value) { FOpenIdx = Value; }

  // The current set: the target bar's resources while one is set.
  TNaytaMinit* Naytettavat() const;
  TNaytaMinit* Naytattavat1() const { return FNaytattavat1.get(); }
  TSafeTList* NaytaLk() const;
  TSafeTList* NaytaOpt() const;
  TSafeTList* NaytaHne() const;
  TSafeTList* NaytaHlo() const;
  TSafeTList* NaytaMuu() const;

  bool MiniVisible(int Index) const;
  TMenuItem* NaytaMenu(int Index) const;
  TSafeTList* NaytaLista(int Index) const;
  // The grid of a kind, or null when the kind is not shown.
  TMiniSijCtrl* MiniCtrl(int Index) const;
  int Lkm() const { return FLkm; }
  void AsetaNakyvat(int VainMini);
  void PaivitaRuutu(int VainMini);
  const QString& ValittuNakyma() const { return FValittuNakyma; }

  // Commands of the popup menu.
  TPopupMenu* PopMenu() const { return FPopMenu; }
  TMenuItem *LuokatMenu = nullptr, *OpettajatMenu = nullptr, *HuoneetMenu = nullptr, *HenkilotMenu = nullptr,
            *MuutMenu = nullptr, *NaytaEiTyhjat = nullptr, *ValitseNakyvat = nullptr, *NaytaKaikki = nullptr,
            *TallennaNakyma = nullptr, *ValitseNakyma = nullptr, *PoistaNakyma = nullptr, *mnuIsTopForm = nullptr,
            *Zoomaa = nullptr, *Piilota = nullptr, *AvaaSijoittelu = nullptr, *AvaaSijoitteluUusi = nullptr;
  void PopMenuPopup(TObject* Sender);
  void PopupKategoriaClick(TObject* Sender);
  void NaytaKaikkiClick(TObject* Sender);
  void mnuIsTopFormClick(TObject* Sender);
  void PiilotaClick(TObject* Sender);
  void MiniClick(TObject* Sender);
  TVakriBaseClass* Valittu() const { return FValittu; }

  // Saved views.
  void PaivitaNakymaMenu();
  void TallennaNakymaClick(TObject* Sender);
  void NakymaClick(TObject* Sender);
  void PoistaNakymaClick(TObject* Sender);
  void TyhjaaNakyma();

  // Menu settings (the school's 7-character block).
  void LataaMenuAsetukset();
  void TallennaMenuAsetukset();

  // The update timer's hooks.
  void MiniBeforeChange(TObject* Sender);
  void MiniAfterChange(TObject* Sender);

  // The school's placement windows, the active one first.
  std::vector<class TSijForm*> FindSijoitteluIkkunat() const;
  // Shows Olio in Jakso in the first placement window of the school or,
  // with Uuteen or without one, in a new placement window.
  void AvaaSijoittelussa(TJakso* Jakso, TVakriBaseClass* Olio, bool Uuteen);

  // The visible-resources dialog, made on the first request.
  void ValitseNakyvatClick(TObject* Sender);
  class TMinitOptions* OptionsForm() const { return FOptionsForm; }
  // The open dialog refills its ticks from this window.
  void PaivitaOptions();
  void SuljeOptions();
  void SuljeZoom();

  // The enlarged view, made on the first request; null before.
  class TMiniZoom* ZoomForm() const { return FZoomForm; }
  void AvaaZoom(TPoint Piste);
  void ZoomaaClick(TObject* Sender);
  void AvaaSijoitteluClick(TObject* Sender);
  void AvaaSijoitteluUusiClick(TObject* Sender);

  // The user sizes or moves the window: the grids only copy their last
  // picture until a short quiet time has passed.
  bool ResizeKesken() const { return FResizeKesken; }
  void KokoMuutosAlkoi();
  void KokoMuutosLoppui();
  class TTimer* KokoAjastin() const { return FKokoAjastin; }

 protected:
  void Resize() override;
  void Moved() override;

 private:
  void LuoMinit();
  void VapautaMinit();
  void AsetteleMinit(int VainMini);
  bool OnSijoituksia(TVakriBaseClass* O, std::vector<class TVakriHaku*>& Haut);
  // Stores a settings block; a refused store is told to the user.
  bool TallennaLohko(const QByteArray& Lohko, int32_t Moodi, const QString& Otsikko);
  QByteArray NakymaTietue(TMenuItem* Item) const;

  TVakriViite<TPalkki> FPaalPalkki;
  uint32_t FPalkkiIdx = 0, FJaksoIdx = 0, FZoomIdx = 0;
  bool FIsSijoitus = false;
  std::array<TMiniSijCtrl*, MiniLajeja> FMiniCtrls{};
  bool FMinitLuotu = false;
  int FLkm = 0;
  TVakriViite<TSijGrid> FGrid;
  TVakriViite<TJakso> FJakso;
  TUpdateOlio* FUpdateOlio = nullptr;
  TVakriViite<TVakriBaseClass> FValittu;
  uint32_t FOpenIdx = 0;
  std::array<QString, MiniLajeja + 1> FVisibleTexts;
  QString FSelfCaption;
  bool FInitDone = false;
  bool FResizeKesken = true;
  QString FValittuNakyma;
  bool FNaytaTuntikaavio = false;
  bool FPiilotaMuutKoulut = false;
  bool FNaytaPaallekkaisyydet = false;
  std::unique_ptr<TNaytaMinit> FNaytattavat1, FNaytattavat2;
  TForm* FActiveForm = nullptr;
  QByteArray FMiniNakymaBuffer;
  TPopupMenu* FPopMenu = nullptr;
  class TMiniZoom* FZoomForm = nullptr;
  class TMinitOptions* FOptionsForm = nullptr;
  class TTimer* FKokoAjastin = nullptr;
};

// The open mini-timetables strip (the last made), nullptr when none.
TMiniForm* FindMiniForm();
// The open mini-timetables windows of a school.
std::vector<TMiniForm*> FindMiniIkkunat(TVakriKoulu* Koulu);
// Forgets the last closed window's bounds, as a new run of the program.
void UnohdaMiniIkkunanPaikka();

// The grouping grid: the lesson chains of a course tray, group or resource
// with the grouping menu, the grouping modes, combining by drag, the
// registry search filter and the row colours; and the lego grid beside it.
// The grid never talks to the timetabling server: every operation ends in
// one of its events, which the hosting window answers.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"

class TForm;
class TKanta;
class TMenuItem;
class TOppilas;
class TPalkki;
class TPalkkiKetju;
class TVakriSelkarHaku;

using TOppInfoEvent = std::function<void(TObject* Sender, TOppilas* Oppilas, TPalkkiKetju* Ketju)>;

class TRyhCtrl : public TCustomRyhCtrl {
 public:
  RYH_CTRL_KOPIO(TRyhCtrl)
  explicit TRyhCtrl(TComponent* AOwner = nullptr);
  ~TRyhCtrl() override;

  // ---- events (the hosting window answers them)
  TNotifyEvent OnYhdista;
  TNotifyEvent OnJaaKahteenRyhmaan;
  TNotifyEvent OnJaaUseaanRyhmaan;
  TNotifyEvent OnErotaRyhmia;
  TNotifyEvent OnTyhjennaRyhmia;
  TNotifyEvent OnPuraPalkkeja;
  TNotifyEvent OnErotaLuokkia;
  TNotifyEvent OnErotaTuntimaara;
  TOppInfoEvent OnLegoInfo;
  TNotifyEvent OnMuutaValintoja;
  TNotifyEvent OnMuutaKestoa;
  TNotifyEvent OnPoistaNegative;
  TNotifyEvent OnAvaaRyhmittely;
  TNotifyEvent OnAvaaSijoittelu;
  TNotifyEvent OnVaihdaJJarj;
  TNotifyEvent OnVaihdaKoulu;
  TNotifyEvent OnSelkarHaku;

  // ---- properties and public operations
  TRyhCtrl* LeaderCtrl();
  void Nollaa();
  TPalkki* AktiivinenTabPalkki();
  bool CheckIfLukittu(int Index);
  bool HuomioiVainKohde() const;
  void SetHuomioiVainKohde(bool Value) { FHuomioiVainKohde = Value; }
  QString SelkarHaku() const;
  QString SelkarHakuAsText() const;
  QString SelkarHakuTarkenne() const;
  bool SelkarHakuEnabled() const;
  void SetSelkarHakuEnabled(bool Value) { FSelkarHakuEnabled = Value; }
  TKanta* SelkarKanta() const { return FSelkarKanta; }
  void SetSelkarKanta(TKanta* Value) { FSelkarKanta = Value; }
  bool FilterSelkarHaku(TPalkkiKetju* Ketju);
  void HaeZuzoderuzid();
  void AvaaSelkarsessa();
  uint32_t EdKampa() const { return FEdKampa; }
  void SetHuomautaIfNotIdentical(bool Value) { FHuomautaIfNotIdentical = Value; }

  // Builds the grouping catalogue's columns from the school's settings.
  void CreateSarakkeet(TSafeStringList* Naytettavat = nullptr);

  // ---- overrides of the grid base
  void SarakeClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) override;
  void SarakeRightClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) override;
  bool DoContextPopup(TPoint MousePos) override;
  void SarakeMouseMove(TRyhSarake* Sarake, TObject* Olio, int X, int Y) override;
  TColor GetTekstiVari(TObject* Olio) override;
  void MenuPopup(TObject* Sender) override;
  void CreateMenus() override;
  void SetValitutOliotBuffer(const QByteArray& Buffer) override;
  TSafeStringList* ValittavatSarakkeet(const QString& Naytettavat) override;

  // Dragging one chain onto another (the layer's drag from mouse events).
  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, int X, int Y) override;

  // ---- the menu items (tests and the window reach them)
  TMenuItem* MenuYhdista() const { return FMenuYhdista; }
  TMenuItem* MenuErotaRyh() const { return FMenuErotaRyh; }
  TMenuItem* MenuPuraRyh() const { return FMenuPuraRyh; }
  TMenuItem* MenuErotaLk() const { return FMenuErotaLk; }
  TMenuItem* MenuJaaKahteen() const { return FMenuJaaKahteen; }
  TMenuItem* MenuJaaUseaan() const { return FMenuJaaUseaan; }
  TMenuItem* MenuIrrotaTunteja() const { return FMenuIrrotaTunteja; }
  TMenuItem* MenuMuutaKesto() const { return FMenuMuutaKesto; }
  TMenuItem* MenuNollaaJaksottamaton() const { return FMenuNollaaJaksottamaton; }
  TMenuItem* MenuMuutaVal() const { return FMenuMuutaVal; }
  TMenuItem* MenuLisaaMuutaTyota() const { return FMenuLisaaMuutaTyota; }
  TMenuItem* MenuOminaisuudet() const { return FMenuOminaisuudet; }
  TMenuItem* MenuAvaaOpettaja() const { return FMenuAvaaOpettaja; }
  TMenuItem* MenuAvaaHuone() const { return FMenuAvaaHuone; }
  TMenuItem* MenuAvaaLuokka() const { return FMenuAvaaLuokka; }
  TMenuItem* MenuAvaaSijoittelu() const { return FMenuAvaaSijoittelu; }
  TMenuItem* MenuVaihdaJJarj() const { return FMenuVaihdaJJarj; }
  TMenuItem* MenuVaihdaKoulu() const { return FMenuVaihdaKoulu; }
  TMenuItem* MenuHaeZuzoderuzid() const { return FMenuHaeZuzoderuzid; }
  TMenuItem* MenuTyhjaaHaku() const { return FMenuTyhjaaHaku; }
  TMenuItem* MenuAvaaSelkarRek() const { return FMenuAvaaSelkarRek; }
  TMenuItem* MenuAvaaSelkarArvRek() const { return FMenuAvaaSelkarArvRek; }

 protected:
  // The side panel's choice grid may go with the panel's controls.
  void Notification(TComponent* AComponent, bool Inserted) override;
  // The unplaced bar of the chain in the selected period.
  TPalkki* JaksoPalkki(TPalkkiKetju* Ketju) const;
  void YhdistaClick(TObject* Sender);
  // "Rajaa Selkarin haulla": the query object, made on first use, asks the
  // register and the search and runs it.
  void AjaSelkarHaku();
  void ErotaRyhmiaClick(TObject* Sender);
  void ErotaLuokkiaClick(TObject* Sender);
  void JaaKahteenClick(TObject* Sender);
  void JaaUseaanClick(TObject* Sender);
  void MuutaValintojaClick(TObject* Sender);
  void NollaaEdKampat();
  void MuutaValTabChange(TObject* Sender);
  void ValintaMuuttui(TObject* Sender);
  void OminaisuudetClick(TObject* Sender);
  void PaivitaRyhmittelyMenut();
  void PaivitaJaksoMenu(TMenuItem* Item);
  // The chain under the pointer a drop would combine with; nullptr for none.
  TPalkkiKetju* YhdistettavaKohde(TObject* Source, int X, int Y, bool Pudotus);

  TMenuItem* FMenuYhdista = nullptr;
  TMenuItem* FMenuErotaRyh = nullptr;
  TMenuItem* FMenuPuraRyh = nullptr;
  TMenuItem* FMenuErotaLk = nullptr;
  TMenuItem* FMenuJaaKahteen = nullptr;
  TMenuItem* FMenuJaaUseaan = nullptr;
  TMenuItem* FMenuIrrotaTunteja = nullptr;
  TMenuItem* FMenuMuutaKesto = nullptr;
  TMenuItem* FMenuNollaaJaksottamaton = nullptr;
  TMenuItem* FMenuMuutaVal = nullptr;
  TMenuItem* FMenuLisaaMuutaTyota = nullptr;
  TMenuItem* FMenuOminaisuudet = nullptr;
  TMenuItem* FMenuAvaaOpettaja = nullptr;
  TMenuItem* FMenuAvaaHuone = nullptr;
  TMenuItem* FMenuAvaaLuokka = nullptr;
  TMenuItem* FMenuAvaaSijoittelu = nullptr;
  TMenuItem* FMenuVaihdaJJarj = nullptr;
  TMenuItem* FMenuVaihdaKoulu = nullptr;
  TMenuItem* FMenuHaeZuzoderuzid = nullptr;
  TMenuItem* FMenuTyhjaaHaku = nullptr;
  TMenuItem* FMenuAvaaSelkarRek = nullptr;
  TMenuItem* FMenuAvaaSelkarArvRek = nullptr;
  TVakriSelkarHaku* FVakriSelkarHaku = nullptr;
  bool FSelkarHakuEnabled = true;
  TKanta* FSelkarKanta = nullptr;
  TForm* FLisaaMuutaTyotaForm = nullptr;
  bool FHuomioiVainKohde = false;
  uint32_t FEdKampa = 0;
};

// The lego grid beside the chain grid: one lego column per class.
class TRyhLegoCtrl : public TRyhCtrl {
 public:
  // Its column widths are not the layout the display grids store.
  bool TallentaaLeveydet() const override { return false; }
  RYH_CTRL_KOPIO(TRyhLegoCtrl)
  explicit TRyhLegoCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  TColor OnGetSarakeBrushColor(int Index) override;
  TColor OnGetSarakeFontColor(int Index) override;
};

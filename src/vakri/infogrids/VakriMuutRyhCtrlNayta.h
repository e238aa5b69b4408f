// The display grids: resources of a school shown for looking and picking,
// each with its own stored column layout, an optional check column with
// check-all and copy/paste of the checks through a clipboard per object
// kind, and an optional in-group column.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"

class TMenuItem;
class TRastiSarake;
class TPalkki;

// The check clipboards of the program, one per object kind: the checked
// objects' indices, int32 little-endian in check order. Empty at start,
// never saved.
struct TRastiLeikepoydat {
  QByteArray Opiskelijat;
  QByteArray Opettajat;
  QByteArray Opetustilat;
  QByteArray Luokat;
  QByteArray MuutResurssit;
  QByteArray Henkilokunta;
  void Tyhjenna() { *this = TRastiLeikepoydat(); }
};
TRastiLeikepoydat& RastiLeikepoydat();

using TOnGetLukumaaraEvent = std::function<int(TObject* Olio)>;

class TNaytaTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaTiedotCtrl)
  explicit TNaytaTiedotCtrl(TComponent* AOwner = nullptr);
  bool NaytaTiedotRuudukko() const override { return true; }

  // Frees the columns (the base); the subclasses build their catalogue.
  virtual void CreateNaytaSarakkeet();
  // The check column and the check commands, when CheckEnabled.
  void NaytaValitseSarake();
  // The in-group column, appended last.
  void NaytaRyhmaSarake();
  // Checks the given objects (the paste); asks before dropping checks.
  void ChangeChecked(TSafeTList* Lista);

  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  TRyhma* AktiivinenRyhma() override;
  TObject* YksiValittu() override;
  void TyhjaaSarakkeet() override;

  // ---- commands
  void RastitaKaikkiClick(TObject* Sender);
  void KopioiRastitetutClick(TObject* Sender);
  void LiitaRastitetutClick(TObject* Sender);

  // ---- properties
  const QString& Kuvaus() const { return FKuvaus; }
  void SetKuvaus(const QString& Value) { FKuvaus = Value; }
  bool CheckEnabled() const { return FCheckEnabled; }
  void SetCheckEnabled(bool Value) { FCheckEnabled = Value; }
  const QString& CheckCaption() const { return FCheckCaption; }
  void SetCheckCaption(const QString& Value) { FCheckCaption = Value; }
  const QString& CheckHint() const { return FCheckHint; }
  void SetCheckHint(const QString& Value) { FCheckHint = Value; }
  QByteArray* CheckedClipBoard() const { return FCheckedClipBoard; }
  void SetCheckedClipBoard(QByteArray* Value) { FCheckedClipBoard = Value; }
  TRastiSarake* ChkSarake() const { return FChkSarake; }
  TRyhSarake* RyhmaSarake() const { return FRyhmaSarake; }
  TMenuItem* ChkCopyMenu() const { return FChkCopyMenu; }
  TMenuItem* ChkPasteMenu() const { return FChkPasteMenu; }
  TMenuItem* ChkAllMenu() const { return FChkAllMenu; }
  TMenuItem* UnChkAllMenu() const { return FUnChkAllMenu; }
  // The objects of the clipboard that still exist (the caller frees it).
  TSafeTList* LeikepoydanOliot() const;
  bool RastitVainLuku() const override { return !FCheckEnabled; }

 protected:
  bool CheckSarakeValitsee() const override { return FCheckEnabled; }
  // Adds a catalogue column of the display family Perhe when the school's
  // settings show it (looked up under Haku + Offset); Paikka false keeps
  // position 0, Kiintea keeps the default width and no auto-size.
  TRyhSarake* LisaaNaytaSarake(TRyhSarake* Sarake, int Perhe, int Haku, int Offset, const QString& Caption,
                               int Oletus, bool Paikka = true, bool Kiintea = false);
  // Steps 1-3 of a catalogue build: the layout string and the lookup base.
  int AloitaNaytaSarakkeet(const QByteArray& SarStr, int Perhe);
  // A fixed column appended after the catalogue (no number, never stored).
  TRyhSarake* LisaaKiinteaSarake(TRyhSarake* Sarake, const QString& Caption, int Leveys,
                                 const QString& Hint = QString());
  // Adds the objects to the check list in index order, without duplicates.
  void LisaaRastit(const std::vector<TObject*>& Oliot);
  // The sender of OnCheckClick: the check column, else the grid itself.
  TObject* RastiLahettaja() { return FChkSarake ? static_cast<TObject*>(FChkSarake) : this; }
  // The paste question; 0 keep and add, 1 replace, -1 no.
  int LiitaRastitetutKysymys();

 private:
  void LuoRastitaMenut();
  void LuoRastiLeikepoytaMenut();

  QString FKuvaus;
  bool FCheckEnabled = false;
  TRastiSarake* FChkSarake = nullptr;
  TRyhSarake* FRyhmaSarake = nullptr;
  TMenuItem* FChkCopyMenu = nullptr;
  TMenuItem* FChkPasteMenu = nullptr;
  TMenuItem* FChkAllMenu = nullptr;
  TMenuItem* FUnChkAllMenu = nullptr;
  QByteArray* FCheckedClipBoard = nullptr;
  QString FCheckCaption;
  QString FCheckHint;
};

class TNaytaResTiedotCtrl : public TNaytaTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaResTiedotCtrl)
  explicit TNaytaResTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  // clRyhTuplaValinta for an object both disabled and checked.
  TColor GetTekstiVari(TObject* Olio) override;
  // The display families' columns for the chooser: Naytettavat holds the
  // family letters (L classes, O teachers, H rooms, E staff, M other
  // resources, S students); empty lists every family.
  TSafeStringList* ValittavatSarakkeet(const QString& Naytettavat) override;
};

class TNaytaOppTiedotCtrl : public TNaytaResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaOppTiedotCtrl)
  explicit TNaytaOppTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  TColor GetTekstiVari(TObject* Olio) override;
  // The registry period of the student's choice; 0 outside a group's grid.
  virtual int GetSelkarValinnanJakso(TObject*) { return 0; }

  void RastitaRyhmanOpiskelijatClick(TObject* Sender);

  // The bars whose overlaps the overlap column shows, and the least number
  // of overlapping groups it shows.
  TSafeTList* PaalPalkit() const { return FPaalPalkit; }
  void SetPaalPalkit(TSafeTList* Value) { FPaalPalkit = Value; }
  int PaintOverLkm() const { return FPaintOverLkm; }
  void SetPaintOverLkm(int Value) { FPaintOverLkm = Value; }
  // Created here, placed and bound by the owner.
  TMenuItem* PoistoMenu() const { return FPoisto; }
  TMenuItem* ValitseRyhmaMenu() const { return FValitseRyhma; }

  bool MyosSpekuloinnit = false;
  bool NaytaVvtSarakkeet = true;
  bool NaytaPaallekkaisyysSarake = false;
  bool NaytaSelkarValinnanJaksoSarake = false;

 private:
  // The colour a bar gives the student; false when it ends the judging.
  bool OpiskelijaPalkissaVari(TPalkki* Palkki, TObject* Olio, TColor& Vari);

  TSafeTList* FPaalPalkit = nullptr;
  int FPaintOverLkm = 0;
  TMenuItem* FPoisto = nullptr;
  TMenuItem* FValitseRyhma = nullptr;
};

class TNaytaOptTiedotCtrl : public TNaytaResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaOptTiedotCtrl)
  explicit TNaytaOptTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};

class TNaytaHneTiedotCtrl : public TNaytaResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaHneTiedotCtrl)
  explicit TNaytaHneTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
  // The students marked for a room in the owner's context; the room-size
  // column shows an excess only when it is set.
  TOnGetLukumaaraEvent OnGetOppilasLkm;
};

class TNaytaLkTiedotCtrl : public TNaytaResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaLkTiedotCtrl)
  explicit TNaytaLkTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};

class TNaytaMuutTiedotCtrl : public TNaytaResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaMuutTiedotCtrl)
  explicit TNaytaMuutTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};

// ---- columns of the display grids

// A student's class in the display grids.
class TOppLkInfoSarake : public TOppLkSarake {
 public:
  RYH_SARAKE_KOPIO(TOppLkInfoSarake)
};

// The registry period of a student's choice in a group's student grid.
class TSelkarValinnanJaksoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TSelkarValinnanJaksoSarake)
  TSelkarValinnanJaksoSarake();
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
};


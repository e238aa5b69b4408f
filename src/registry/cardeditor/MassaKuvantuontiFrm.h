// The mass photo import: the JPEG files of a folder tree matched to the
// persons of a register by their names (surname, call or first name and
// class), for the user to review before the register window stores them.
// Ambiguous matches are conflicts and are not imported; persons without
// photo permission are shown in red and left out until the permission is
// granted here.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "record/kentat.h"

class TButton;
class TGroupBox;
class TImage32;
class TKanta;
class TLabel;
class TListBox;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSiirtoListBox;

// One person a file may name.
class TTunnistusHenkilo : public TObject {
 public:
  int32_t Numero = 0;
  QString Suku;
  QString Etu;
  QString Kutsu;
  QString Lk;
  bool Lupa = false;
  TKanta* Kanta = nullptr;

  QString Nimi() const { return Suku + QLatin1Char(' ') + Kutsu; }
  // Whether the prepared file name names this person (of TunnistusKanta
  // only, when given).
  bool TunnistaNimi(const QString& Kuvanimi, TKanta* TunnistusKanta) const;
};

// A file that cannot be matched reliably.
class TKonflikti : public TObject {
 public:
  QString Nimi;
  QString Polku;
  QString Tunniste;
  int32_t Numero() const { return FKorttiNro; }
  void SetNumero(int32_t Value) { FKorttiNro = Value; }

 private:
  int32_t FKorttiNro = 0;
};

class TMassaKuvantuontiRuutu : public TForm {
 public:
  explicit TMassaKuvantuontiRuutu(TComponent* AOwner = nullptr);
  ~TMassaKuvantuontiRuutu() override;

  const QString& Polku() const { return FPolku; }
  void SetPolku(const QString& Value) { FPolku = Value; }
  // Also captions the window with the register's name.
  void SetKanta(TKanta* Value);
  bool SalliLupaMuutos() const { return FSalliLupaMuutos; }
  void SetSalliLupaMuutos(bool Value) { FSalliLupaMuutos = Value; }

  bool ClickedOk() const { return FClickOk; }
  // (card, file) to import, valid after a confirmed close.
  const TPikaHakuOsumat& GetTuotavat() const { return Tuotavat; }
  int32_t Tiedostoja() const { return FTiedostoja; }
  int32_t EiLuvallisia() const { return FEiLuvallisia; }
  int32_t Konflikteja() const { return static_cast<int32_t>(Konfliktit.size()); }
  int32_t Tunnistamattomia() const { return static_cast<int32_t>(Tunnistamattomat.size() / 2); }

  // The preview's state: 0 picture or empty, -1 permission text, -2
  // missing-file text.
  int KuvaTila() const { return FKuvaTila; }

  TButton* TuoKantaanBtn = nullptr;
  TButton* CancelBtn = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TGroupBox* TunnistetutGb = nullptr;
  TSiirtoListBox* TunnistetutList = nullptr;
  TGroupBox* TiedotGroupBox = nullptr;
  TImage32* Kuva = nullptr;
  TPanel* OhjePaneeli = nullptr;
  TLabel* OhjeTeksti = nullptr;
  TGroupBox* TunnistamattomatGb = nullptr;
  TSiirtoListBox* TunnistamattomatList = nullptr;
  TLabel* OhjeTeksti2 = nullptr;
  TGroupBox* ConflictsGb = nullptr;
  TListBox* ConflictsList = nullptr;
  TLabel* OhjeTeksti3 = nullptr;
  TPopupMenu* TunnistetutMenu = nullptr;
  TPopupMenu* TunnistamattomatMenu = nullptr;
  TPopupMenu* ConflictsMenu = nullptr;

  void FormShow();
  void TuoKantaanBtnClick(TObject* Sender);
  void CancelBtnClick(TObject* Sender);
  void TunnistetutListClick(TObject* Sender);
  void TunnistamattomatListClick(TObject* Sender);
  void KuvaDblClick(TObject* Sender);
  // Grants the photo permission to the selected identified rows.
  void SalliKuvanKaytto();
  // Puts the list's entries on the clipboard (Sender: the list or its
  // menu entry).
  void KopioiLuettelo(TObject* Sender);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  void Resize() override;

 private:
  void LueHenkilot();
  void HaeKuvat();
  void EtsiUniikit();
  void EtsiKonfliktit();
  void TaytaListat();
  void TaytaTunnistetut();
  void TunnistetutPoistettu();
  void NaytaEsikatselu(bool Tunnistetut);
  void TyhjennaKuva();
  // The lists' columns by their widths.
  void AsetaSarakkeet();
  void NaytaTeksti(const QString& Teksti);
  void LataaKuva(const QString& Tiedosto);
  // The first path of Kuvatiedostot for the card; empty when none.
  QString KuvanPolku(int32_t Kortti) const;

  bool FClickOk = false;
  QString FPolku;
  TKanta* FKanta = nullptr;
  int32_t FTiedostoja = 0;
  int32_t FEiLuvallisia = 0;
  bool FSalliLupaMuutos = false;
  int FKuvaTila = 0;
  bool FHaettu = false;

  TPikaHakuOsumat Kuvatiedostot;
  TPikaHakuOsumat Tunnistetut;
  TPikaHakuOsumat UniikitTunnistetut;
  TPikaHakuOsumat UniikitKuvatiedostot;
  TPikaHakuOsumat Tuotavat;
  TPikaHakuOsumat VaaraRekisteri;
  TPikaHakuOsumat EiLupaa;
  QStringList Tunnistamattomat;
  std::vector<std::unique_ptr<TKonflikti>> Konfliktit;
  std::vector<std::unique_ptr<TTunnistusHenkilo>> FOppilaatOpettajat;
};

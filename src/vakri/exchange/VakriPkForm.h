// The options dialog of the transfers to the student registry and the
// exporter that carries them out. Only what the base-data panels set and
// read is here so far: the dialog shows the period and the "selected only"
// choice; the exporter keeps its settings and reports each run as not done.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TCheckBox;
class TComboBox;
class TJakso;
class TJaksoJarj;
class TSafeTList;
class TVakriKoulu;

enum TVakriPkRuutuMode { rmArvPk, rmArvMuuPk, rmValRyh, rmAjat, rmValOpp };

class TVakriPkForm : public TForm {
 public:
  explicit TVakriPkForm(TComponent* AOwner = nullptr);
  ~TVakriPkForm() override;

  // Written before showing.
  TVakriPkRuutuMode RuutuMode() const { return FRuutuMode; }
  void SetRuutuMode(TVakriPkRuutuMode Value) { FRuutuMode = Value; }
  bool DisableValitut() const { return FDisableValitut; }
  void SetDisableValitut(bool Value);
  // Also read after OK: the user may widen the run to all rows.
  bool VainValitut() const;
  void SetVainValitut(bool Value);
  TSafeTList* ValitutRyhmat() const { return FValitutRyhmat.get(); }
  void SetValitutRyhmat(const TSafeTList* Value);
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);

  // Read after OK.
  TJakso* ValittuJakso() const;
  TJaksoJarj* ValittuJJarj() const;
  QString KurssiTunniste() const { return FKurssiTunniste; }
  bool HuomioiValinnat() const { return FHuomioiValinnat; }
  bool KorttiNumerolla() const { return FKorttiNumerolla; }
  int TunnistaMode() const { return FTunnistaMode; }
  // Bits: 1 no choice of the course, 2 interruption, 4 recognition,
  // 8 exemption, 16 passed.
  uint8_t ValintaPoistoParams() const { return FValintaPoistoParams; }

  TComboBox* JaksoCombo() const { return FJaksoCombo; }
  TCheckBox* VainValitutBox() const { return FVainValitutBox; }
  TButton* OkButton() const { return FOk; }

 private:
  void FormShow();

  TVakriPkRuutuMode FRuutuMode = rmArvPk;
  bool FDisableValitut = false;
  std::unique_ptr<TSafeTList> FValitutRyhmat;
  std::unique_ptr<TSafeTList> FJaksot;
  TVakriKoulu* FKoulu = nullptr;
  QString FKurssiTunniste;
  bool FHuomioiValinnat = true;
  bool FKorttiNumerolla = false;
  int FTunnistaMode = 0;
  uint8_t FValintaPoistoParams = 0;
  TComboBox* FJaksoCombo = nullptr;
  TCheckBox* FVainValitutBox = nullptr;
  TButton* FOk = nullptr;
  TButton* FPeruuta = nullptr;
};

// Tells that the registry side of a transfer is not built yet.
void IlmoitaSiirtoEiKaytossa(TForm* Omistaja);

// The exporter to the student registry.
class TVakriPkMaker : public TObject {
 public:
  TVakriPkMaker();
  ~TVakriPkMaker() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TForm* OwnerForm() const { return FOwnerForm; }
  void SetOwnerForm(TForm* Value) { FOwnerForm = Value; }
  TJakso* ValittuJakso() const { return FValittuJakso; }
  void SetValittuJakso(TJakso* Value) { FValittuJakso = Value; }
  const QString& KurssiTunniste() const { return FKurssiTunniste; }
  void SetKurssiTunniste(const QString& Value) { FKurssiTunniste = Value; }
  bool HuomioiValinnat() const { return FHuomioiValinnat; }
  void SetHuomioiValinnat(bool Value) { FHuomioiValinnat = Value; }
  bool Korttinumerolla() const { return FKorttinumerolla; }
  void SetKorttinumerolla(bool Value) { FKorttinumerolla = Value; }
  int TunnistaMode() const { return FTunnistaMode; }
  void SetTunnistaMode(int Value) { FTunnistaMode = Value; }

  // The registry side of these transfers is not built yet: each tells the
  // user so and returns false, changing nothing.
  bool SiirraAjat(TSafeTList* Oppilaat);
  bool PoistaValintoja(TSafeTList* Ryhmat, TSafeTList* Oppilaat, uint8_t Params);
  bool TeePk(TSafeTList* Ryhmat, bool Opetusryhmat);

 private:
  TVakriKoulu* FKoulu = nullptr;
  TForm* FOwnerForm = nullptr;
  TVakriViite<TJakso> FValittuJakso;
  QString FKurssiTunniste;
  bool FHuomioiValinnat = true;
  bool FKorttinumerolla = false;
  int FTunnistaMode = 0;
};

// The course-type, placement-type and project panels of the base-data
// window: a small edit strip saved with the save button, some grid cells
// saved at once, new objects made with the server's create commands.
#pragma once

#include "vakri/basedata/VakriPerustietoListaRes.h"

class TQuorEdit;

// What the three share: the key field that may not be empty, the save
// pattern and the list of the school's objects of the grid's type.
class TTyyppiPerusTietoEdit : public TResPerusTietoEdit {
 public:
  TTyyppiPerusTietoEdit(TComponent* AOwner, uint8_t Tyyppi);

  uint32_t HaeUudetTiedot() override;
  void Tallenna(TObject* Sender) override;

 protected:
  // The grid of the panel's type with its cell edits and edit strip bound.
  void SidoTyyppiGrid(TResTiedotCtrl* Grid);
  // The school list the objects come from.
  virtual TSafeTList* TyyppiLista() const = 0;
  // The field that must not be empty and the message when it is.
  virtual TQuorEdit* AvainKentta() const = 0;
  virtual QString TyhjaAvainViesti() const = 0;
  // Loads the empty key field for a new item (placement types and
  // projects do, course types do not).
  virtual bool TyhjaAvainUudelle() const { return true; }
  // Another object of the school with the typed key (case ignored, Olio
  // skipped); nullptr for none or when the panel does not check.
  virtual TVakriBaseClass* ToinenAvaimella(TVakriBaseClass* Olio) const { (void)Olio; return nullptr; }
  // The fields of one object into the record; Kaikki: also the unchanged.
  virtual void LisaaKentat(TVakriMuutos& M, bool Kaikki) = 0;
  // One shown object saves every field, not only the changed ones.
  virtual bool AinaKaikki() const { return false; }
  // The create command; true when the server answered "ok".
  virtual bool Luo() = 0;
  // The workload check of the account and work-time type columns: false
  // (the user told, the field not added) for a type outside workloads.
  bool TarkistaTALaji(TObject* Olio, const QString& Data, int Teksti, const char* Oletus);

  uint8_t FTyyppi;
};

class TKurssiTyyppiPerusTietoEdit : public TTyyppiPerusTietoEdit {
 public:
  explicit TKurssiTyyppiPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  void LuoMuokkausPaneeli() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  TQuorEdit* NimiEdit() const { return KurssiTyyppi; }

 protected:
  void NaytaValittu(TObject* Sender) override;
  TSafeTList* TyyppiLista() const override;
  TQuorEdit* AvainKentta() const override { return KurssiTyyppi; }
  QString TyhjaAvainViesti() const override;
  bool TyhjaAvainUudelle() const override { return false; }
  TVakriBaseClass* ToinenAvaimella(TVakriBaseClass* Olio) const override;
  void LisaaKentat(TVakriMuutos& M, bool Kaikki) override;
  bool Luo() override;

 private:
  TQuorEdit* KurssiTyyppi = nullptr;
};

class TSijoitusTyyppiPerusTietoEdit : public TTyyppiPerusTietoEdit {
 public:
  explicit TSijoitusTyyppiPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  void LuoMuokkausPaneeli() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  TQuorEdit* NimiEdit() const { return ToteutusNimi; }
  TQuorEdit* LyhenneEdit() const { return TyyppiLyhenne; }

 protected:
  void NaytaValittu(TObject* Sender) override;
  TSafeTList* TyyppiLista() const override;
  TQuorEdit* AvainKentta() const override { return TyyppiLyhenne; }
  QString TyhjaAvainViesti() const override;
  TVakriBaseClass* ToinenAvaimella(TVakriBaseClass* Olio) const override;
  void LisaaKentat(TVakriMuutos& M, bool Kaikki) override;
  bool Luo() override;

 private:
  TQuorEdit* ToteutusNimi = nullptr;
  TQuorEdit* TyyppiLyhenne = nullptr;
};

class TProjektiPerusTietoEdit : public TTyyppiPerusTietoEdit {
 public:
  explicit TProjektiPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  void LuoMuokkausPaneeli() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  TQuorEdit* NimiEdit() const { return Nimi; }
  TQuorEdit* LyhenneEdit() const { return Lyhenne; }

 protected:
  void NaytaValittu(TObject* Sender) override;
  TSafeTList* TyyppiLista() const override;
  TQuorEdit* AvainKentta() const override { return Nimi; }
  QString TyhjaAvainViesti() const override;
  void LisaaKentat(TVakriMuutos& M, bool Kaikki) override;
  bool AinaKaikki() const override { return true; }
  bool Luo() override;

 private:
  TQuorEdit* Nimi = nullptr;
  TQuorEdit* Lyhenne = nullptr;
};

// The work-time types panel of the base-data window: a teacher's types
// with their targets. The edit strip shows the amounts net of the teacher's
// reliefs and keeps the parts and their shares consistent; the server gets
// them back gross, in minutes.
#pragma once

#include "vakri/basedata/VakriPerustietoListaRes.h"

class TQuorEdit;
class TQuorFreeNimiListaBox;
class TQuorNimiListaBox;
class TTALaji;

class TTALajiPerusTietoEdit : public TResPerusTietoEdit {
 public:
  explicit TTALajiPerusTietoEdit(TComponent* AOwner = nullptr);

  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;
  void Tallenna(TObject* Sender) override;
  void LuoMuokkausPaneeli() override;
  uint32_t HaeUudetTiedot() override;
  TResTiedotCtrl* LuoListaCtrl() override;
  void HandleAfterChange() override;
  // For 2 (teachers) the teachers of the selected types, each once.
  TSafeTList* HaeValitutOliot(int Tyyppi) override;

  bool TALajitKaikiltaKouluilta() const { return FKaikkiKoulut; }
  void SetTALajitKaikiltaKouluilta(bool Value) { FKaikkiKoulut = Value; }

  // Shows the parts by the school's work-time-mode setting; without
  // Pakota only when the setting changed.
  void AsetteleKentat(bool Pakota);
  // Recomputes the parts or shares after Sender was left.
  void LaskeOsuudet(TObject* Sender);

  TQuorFreeNimiListaBox* NimiBox() const { return Nimi; }
  TQuorNimiListaBox* OpettajaBox() const { return Opettaja; }
  TQuorEdit* TavoiteEdit() const { return Tavoite; }
  TQuorEdit* SidottuEdit() const { return Sidottu; }
  TQuorEdit* SidottuProsEdit() const { return SidottuPros; }
  TQuorEdit* SitomatonEdit() const { return Sitomaton; }
  TQuorEdit* SitomatonProsEdit() const { return SitomatonPros; }
  TQuorEdit* SaantelematonEdit() const { return Saantelematon; }

 protected:
  void NaytaValittu(TObject* Sender) override;

 private:
  // The changed amounts of the edit strip into a record of X, reliefs of X
  // added.
  void LisaaMaarat(TVakriMuutos& M, TTALaji* X);
  void TaytaListat();

  TQuorFreeNimiListaBox* Nimi = nullptr;
  TQuorEdit* Tavoite = nullptr;
  TQuorEdit* Sidottu = nullptr;
  TQuorEdit* SidottuPros = nullptr;
  TQuorEdit* Sitomaton = nullptr;
  TQuorEdit* SitomatonPros = nullptr;
  TQuorEdit* Saantelematon = nullptr;
  TQuorNimiListaBox* Opettaja = nullptr;
  bool FKaikkiKoulut = false;
};

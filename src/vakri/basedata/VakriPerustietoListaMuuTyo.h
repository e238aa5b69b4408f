// The other-tasks panel of the base-data window: teachers' work outside
// teaching, made with the server's create command and changed with one
// change record per task.
#pragma once

#include <QByteArray>

#include "vakri/basedata/VakriPerustietoListaRyhmat.h"

class TQuorEdit;
class TQuorTextMurto;
class TQuorNimiListaBox;
class TQuorValintaBox;
class TRyhma;

class TMuuTyoPerusTietoEdit : public TCustomRyhmaPerusTietoEdit {
 public:
  explicit TMuuTyoPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  void LuoMuokkausPaneeli() override;
  uint32_t HaeUudetTiedot() override;
  void Tallenna(TObject* Sender) override;
  void AsetaOletukset(bool Kopiointi) override;
  void HandleAfterChange() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  // Places the fields; without Pakota only when the mode field's
  // visibility no longer follows the school's setting.
  void AsetteleKentat(bool Pakota);
  // The content key a new task is found by after its creation.
  QByteArray MuuTyoAvain(const QString& Nimi, const QByteArray& Kesto, uint32_t Kurssi, uint32_t Projekti,
                         uint32_t Tyyppi, uint32_t Opettaja) const;

  TQuorEdit* NimiEdit() const { return Nimi; }
  TQuorTextMurto* KestoEdit() const { return Kesto; }
  TQuorNimiListaBox* OpettajaBox() const { return Opettaja; }
  TQuorNimiListaBox* KurssiBox() const { return Kurssi; }
  TQuorNimiListaBox* ProjektiBox() const { return Projekti; }
  TQuorNimiListaBox* KurssiTyyppiBox() const { return KurssiTyyppi; }
  TQuorNimiListaBox* SijoitusTyyppiBox() const { return SijoitusTyyppi; }
  TQuorValintaBox* TAMoodiBox() const { return TAMoodi; }

  // The panel's OnSetTiedot: the shown task into the fields.
  void TaytaKentat(TObject* Sender);

 protected:
  void NaytaValittu(TObject* Sender) override { TaytaKentat(Sender); }

 private:
  void TallennaMuuTyo(TRyhma* O);
  void TaytaListat();

  TQuorEdit* Nimi = nullptr;
  TQuorTextMurto* Kesto = nullptr;
  TQuorNimiListaBox* Opettaja = nullptr;
  TQuorNimiListaBox* Kurssi = nullptr;
  TQuorNimiListaBox* Projekti = nullptr;
  TQuorNimiListaBox* KurssiTyyppi = nullptr;
  TQuorNimiListaBox* SijoitusTyyppi = nullptr;
  TQuorValintaBox* TAMoodi = nullptr;
};
